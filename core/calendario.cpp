/*
 * Shows a pop-up calendar and writes the chosen date into a line edit or a database field. The
 * opening functions work out a screen position and run the window modally; month buttons and the
 * year box move the selection through `MoverPara`, and confirming goes through `BtOkClick`, which
 * formats the date and closes. The current date and time come from the server values shared by the
 * program. The window deletes itself on closing, so callers keep no pointer to it.
 */
#include "core/calendario.h"

#include "base/funcoesdata.h"
#include "core/variaveis.h"
#include "platform/sql/field.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

const char *const kMeses[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
const char *const kNomes[12] = {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho",
                                "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

// Falls back to the station's clock while no valid server date is known.
QDate Hoje() { return DataServidor.isValid() ? DataServidor : QDate::currentDate(); }

}  // namespace

// The edit wins when both targets are given: the field is then dropped, so a date goes to one
// place.
TCalendario::TCalendario(QLineEdit *edicao, sql::Field *campo, QWidget *pai)
    : ui::ZvForm(pai, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_edicao(edicao),
      m_campo(edicao ? nullptr : campo) {
    setObjectName(QStringLiteral("Calendario"));
    setWindowTitle(QStringLiteral("Calendário"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *geral = new QVBoxLayout(this);
    geral->setContentsMargins(0, 0, 0, 0);
    PnCalendario = new QWidget(this);
    PnCalendario->setObjectName(QStringLiteral("PnCalendario"));
    geral->addWidget(PnCalendario);
    auto *linha = new QHBoxLayout(PnCalendario);
    CalendarioData = new QCalendarWidget(PnCalendario);
    CalendarioData->setObjectName(QStringLiteral("CalendarioData"));
    CalendarioData->setMinimumSize(211, 180);
    CalendarioData->installEventFilter(this);
    linha->addWidget(CalendarioData, 1);

    auto *lado = new QVBoxLayout;
    AnoCalendario = new QSpinBox(PnCalendario);
    AnoCalendario->setObjectName(QStringLiteral("AnoCalendario"));
    AnoCalendario->setRange(0, 3000);
    if (auto *texto = AnoCalendario->findChild<QLineEdit *>()) texto->setReadOnly(true);  // stepped, never typed
    AnoCalendario->setStyleSheet(QStringLiteral("QSpinBox { color: navy; font-weight: bold; }"));
    lado->addWidget(AnoCalendario);
    auto *grade = new QGridLayout;
    for (int i = 0; i < 12; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(kMeses[i]), PnCalendario);
        b->setObjectName(QString::fromLatin1(kNomes[i]));
        // Months are numbered from 1, because an object without this property reads as 0 and the
        // event filter uses that to tell month buttons from other widgets.
        b->setProperty("Tag", i + 1);
        b->setToolTip(QStringLiteral("Duplo Click Transfere Data"));
        b->setFocusPolicy(Qt::NoFocus);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, i] { MudaMes(i + 1); });
        // Two columns of six: July, with i = 6, lands in row 0 of column 1.
        grade->addWidget(b, i % 6, i / 6);
        Meses[i] = b;
    }
    lado->addLayout(grade);
    auto *botoes = new QHBoxLayout;
    BtOk = new QPushButton(QStringLiteral("Siga"), PnCalendario);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtEsc = new QPushButton(QStringLiteral("Esc"), PnCalendario);
    BtEsc->setObjectName(QStringLiteral("BtEsc"));
    botoes->addWidget(BtOk);
    botoes->addWidget(BtEsc);
    lado->addLayout(botoes);
    linha->addLayout(lado);
    connect(BtOk, &QPushButton::clicked, this, [this] { BtOkClick(); });
    connect(BtEsc, &QPushButton::clicked, this, &QDialog::reject);

    // Opens on the server's date, whatever the field holds.
    const QDate hoje = Hoje();
    // Date and year are set before `MudaMes`, which reads the selected day and the year box to
    // build its target.
    CalendarioData->setSelectedDate(hoje);
    AnoCalendario->setValue(hoje.year());
    MudaMes(hoje.month());
    // Connected last, so that setting the opening year above does not run the year handler.
    connect(AnoCalendario, &QSpinBox::valueChanged, this, [this](int ano) { AnoCalendarioChange(ano); });
}

QDate TCalendario::Data() const { return CalendarioData->selectedDate(); }

// Keeps the selected day where the month has it and otherwise takes the month's last day: from 31
// January, February 2023 gives the 28th. The shortened day then stays, so going on to March gives
// the 28th too. A year without a valid date, such as 0, changes nothing.
void TCalendario::MoverPara(int mes, int ano) {
    const QDate primeiro(ano, mes, 1);
    if (!primeiro.isValid()) return;
    const int dia = qMin(CalendarioData->selectedDate().day(), primeiro.daysInMonth());
    const QDate d(ano, mes, dia);
    CalendarioData->setSelectedDate(d.isValid() ? d : primeiro);
    // Brings the page back to the month even when the selected date did not change but another
    // month was being browsed.
    CalendarioData->setCurrentPage(ano, mes);
}

// Marks the month's button, clears the others and moves the calendar, using the year now in the
// box.
void TCalendario::MudaMes(int mes) {
    for (QPushButton *b : Meses) {
        const bool escolhido = b->property("Tag").toInt() == mes;
        b->setStyleSheet(escolhido ? QStringLiteral("QPushButton { background: navy; color: #FFFF80; "
                                                    "border-style: inset; border-width: 2px; }")
                                   : QString());
        b->setDown(false);
        b->setProperty("escolhido", escolhido);
    }
    MoverPara(mes, AnoCalendario->value());
}

void TCalendario::AnoCalendarioChange(int ano) { MoverPara(Hoje().month(), ano); }

void TCalendario::BtOkClick() {
    const QString d = FormatarData(Data());
    if (m_edicao) {
        // A date-and-time edit gets the server's time as well.
        m_edicao->setText(m_edicao->text().contains(QLatin1Char(':')) ? d + QLatin1Char(' ') + HoraServidorTexto : d);
    } else if (m_campo) {
        // Tries date and time first; if the field ends up null or without a valid date-time, it is
        // given the date alone. This lets the same code serve fields with and without a time.
        m_campo->SetAsString(d + QLatin1Char(' ') + HoraServidorTexto);
        if (m_campo->IsNull() || !m_campo->AsDateTime().isValid()) m_campo->SetAsString(d);
    }
    accept();
}

bool TCalendario::eventFilter(QObject *objeto, QEvent *evento) {
    // A double click on a month picks it and confirms at once, keeping the selected day within
    // that month.
    if (evento->type() == QEvent::MouseButtonDblClick && objeto->property("Tag").toInt() >= 1) {
        MudaMes(objeto->property("Tag").toInt());
        BtOkClick();
        return true;
    }
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return ui::ZvForm::eventFilter(objeto, evento);
}

// Accepting and rejecting both end here, so the edit gets the focus back either way.
void TCalendario::done(int resultado) {
    if (m_edicao) m_edicao->setFocus();
    ui::ZvForm::done(resultado);
}

// A `topo` of 0 asks for the centre of the screen. Otherwise the panel is pulled back inside when
// it would run over an edge: on 1024 x 768, a 300 x 220 panel asked for at top 600, left 800 goes
// to y = 768 - 220 - 25 = 523 and x = 1024 - 300 - 5 = 719.
QPoint PosicaoCalendario(const QSize &tela, const QSize &painel, int topo, int esquerda) {
    if (topo == 0)
        return {(tela.width() - painel.width()) / 2, (tela.height() - painel.height()) / 2};
    const int y = tela.height() < topo + painel.height() + 20 ? tela.height() - painel.height() - 25 : topo;
    const int x = tela.width() < esquerda + painel.width() ? tela.width() - painel.width() - 5 : esquerda + 5;
    return {x, y};
}

void AbrirCalendario(QLineEdit *edicao, sql::Field *campo, int topo, int esquerda) {
    if (edicao) edicao->setFocus();
    auto *janela = new TCalendario(edicao, campo, edicao ? edicao->window() : nullptr);
    // The window has not been shown yet, so it must take its layout's size before that size is
    // used to place it.
    janela->adjustSize();
    const QScreen *tela = QGuiApplication::primaryScreen();
    const QSize tamanhoTela = tela ? tela->geometry().size() : QSize(1024, 768);
    janela->move(PosicaoCalendario(tamanhoTela, janela->size(), topo, esquerda));
    janela->exec();
}

// Opens just below `junto`, or below the edit when there is none; the date still goes to the edit.
void AbrirCalendarioSob(QLineEdit *edicao, QWidget *junto) {
    QWidget *base = junto ? junto : edicao;
    const QPoint p = base ? base->mapToGlobal(QPoint(0, base->height())) : QPoint();
    // The top is kept at 1 or more because 0 would mean "centre"; 0 is passed on purpose when
    // there is no widget to sit under.
    AbrirCalendario(edicao, nullptr, base ? qMax(1, p.y()) : 0, p.x());
}

}  // namespace zv
