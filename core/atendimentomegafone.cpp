/*
 * Shows a frameless dialog that stays on top, takes a title, a responsible and a description and
 * stores them as an urgent activity. The constructor builds the widgets and then hooks an event
 * filter on them, which opens the list of users when the responsible field gains focus, moves on
 * at Enter in the description and restarts the exit-alert timer on mouse movement.
 * SigaInclusaoClick checks the fields, obtains a number and the server time, and writes one
 * atendcli row and two andamat rows in one transaction. Success empties the fields or closes the
 * dialog, while failure keeps what was typed.
 */
#include "core/atendimentomegafone.h"

#include "core/atendimento.h"
#include "core/direitos.h"
#include "core/f3combosql.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/numeracao.h"
#include "core/temporizadores.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/zvdb.h"
#include "core/listas.h"
#include "platform/sql/entradatipada.h"
#include "platform/ui/controles.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtGui/QScreen>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {


// Takes the text of either kind of edit, so one loop can check all the mandatory fields; another
// widget would read as blank.
QString Texto(const QWidget *w) {
    if (auto *e = qobject_cast<const QLineEdit *>(w)) return e->text();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w)) return m->toPlainText();
    return {};
}

}  // namespace

TZelvarMegafone::TZelvarMegafone(QWidget *parent)
    : ZvForm(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ZelvarMegafone"));
    // close() also deletes the dialog, so it has to be created with new, and a pointer kept
    // elsewhere is dead after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Inclusão de Atividade"));

    PnGeral = new ui::ZvPainel(this);
    PnGeral->setObjectName(QStringLiteral("PnGeral"));
    PnGeral->DefinirBorda(QFrame::Raised, 1);

    // Title bar: the program's gradient behind the caption, and a close button that does nothing.
    PnTitulo = new ui::ZvPainel(PnGeral);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setFixedHeight(26);
    PnTitulo->setAutoFillBackground(true);
    // The picture is stretched to 480 by 26, the panel width set further down and the bar height
    // above; a change to either needs a change here. Without the picture the bar turns plain navy
    // blue.
    if (Variaveis && !Variaveis->DegradeePadrao.isNull()) {
        QPalette p = PnTitulo->palette();
        p.setBrush(QPalette::Window, QBrush(Variaveis->DegradeePadrao.scaled(480, 26)));
        PnTitulo->setPalette(p);
    } else {
        PnTitulo->DefinirCor(QColor(0, 0, 128));
    }
    LbTituloForm = new QLabel(QStringLiteral("Inclusão de Atividade"), PnTitulo);
    LbTituloForm->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    BtFechar = new QToolButton(PnTitulo);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    BtFechar->setAutoRaise(true);
    BtFechar->setText(QStringLiteral("x"));
    BtFechar->setFocusPolicy(Qt::NoFocus);
    auto *titulo = new QHBoxLayout(PnTitulo);
    titulo->setContentsMargins(6, 0, 2, 0);
    titulo->addWidget(LbTituloForm, 1);
    titulo->addWidget(BtFechar);

    LbTitulo = new QLabel(QStringLiteral("Título da Atividade"), PnGeral);
    TituloAtividade = new QLineEdit(PnGeral);
    TituloAtividade->setObjectName(QStringLiteral("TituloAtividade"));
    LbResponsavel = new QLabel(QStringLiteral("Responsável"), PnGeral);
    IncluirResponsavel = new QLineEdit(PnGeral);
    IncluirResponsavel->setObjectName(QStringLiteral("IncluirResponsavel"));
    // Who answers is chosen from the list its Enter opens.
    sql::DefinirTipo(IncluirResponsavel, ConsultaTabela(QStringLiteral("vendedor"), QStringLiteral("apelido"),
                                                        QStringLiteral("apelido not like 'MAROKI%'")));
    LbDescricao = new QLabel(QStringLiteral("Descrição"), PnGeral);
    IncluirDescricaoProblema = new QPlainTextEdit(PnGeral);
    IncluirDescricaoProblema->setObjectName(QStringLiteral("IncluirDescricaoProblema"));
    IncluirDescricaoProblema->setTabChangesFocus(true);
    CkPrivado = new QCheckBox(QStringLiteral("Privado - Apenas envolvidos"), PnGeral);
    CkPrivado->setObjectName(QStringLiteral("CkPrivado"));
    CkPrivado->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    CkPrivado->setFocusPolicy(Qt::ClickFocus);

    SigaInclusao = new QPushButton(QStringLiteral("&Siga"), PnGeral);
    SigaInclusao->setObjectName(QStringLiteral("SigaInclusao"));
    SigaInclusao->setToolTip(QStringLiteral("Filtrar"));
    SaidaInclusao = new QPushButton(QStringLiteral("Esc"), PnGeral);
    SaidaInclusao->setObjectName(QStringLiteral("SaidaInclusao"));
    SaidaInclusao->setToolTip(QStringLiteral("Sair de Filtro"));
    for (QPushButton *b : {SigaInclusao, SaidaInclusao}) {
        // Keeps Enter in a field from pressing a button, as a dialog does with its auto-default
        // ones.
        b->setAutoDefault(false);
        b->setMinimumSize(75, 30);
    }
    SigaInclusao->setIcon(QPixmap(CaminhoSistema(QStringLiteral("bmp/siga.bmp"))));
    SaidaInclusao->setIcon(QPixmap(CaminhoSistema(QStringLiteral("bmp/saida.bmp"))));

    auto *campos = new QVBoxLayout;
    campos->setContentsMargins(10, 6, 10, 10);
    campos->addWidget(LbTitulo);
    campos->addWidget(TituloAtividade);
    campos->addWidget(LbResponsavel);
    campos->addWidget(IncluirResponsavel);
    campos->addWidget(LbDescricao);
    campos->addWidget(IncluirDescricaoProblema, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(CkPrivado);
    rodape->addStretch();
    rodape->addWidget(SigaInclusao);
    rodape->addWidget(SaidaInclusao);
    campos->addLayout(rodape);
    auto *geral = new QVBoxLayout(PnGeral);
    geral->setContentsMargins(0, 0, 0, 0);
    geral->setSpacing(0);
    geral->addWidget(PnTitulo);
    geral->addLayout(campos, 1);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PnGeral);

    setTabOrder(TituloAtividade, IncluirResponsavel);
    setTabOrder(IncluirResponsavel, IncluirDescricaoProblema);
    setTabOrder(IncluirDescricaoProblema, SigaInclusao);
    setTabOrder(SigaInclusao, SaidaInclusao);

    // The button passed as Sender is what keeps the dialog open after saving; a null Sender closes
    // it.
    connect(SigaInclusao, &QPushButton::clicked, this, [this] { SigaInclusaoClick(SigaInclusao); });
    connect(SaidaInclusao, &QPushButton::clicked, this, [this] { SaidaInclusaoClick(); });

    // Any mouse movement over the dialog keeps the messenger's exit alert away.
    setMouseTracking(true);
    // Runs after all the widgets exist, because findChildren returns those present at the call.
    // Without tracking, Qt reports moves only while a mouse button is held. The search is
    // recursive, so the inner viewport of the description is covered too.
    for (QWidget *w : findChildren<QWidget *>()) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    // The form takes the size of its inner panel, centred on the screen.
    PnGeral->setFixedSize(480, 320);
    // The dialog copies the panel's size, so the panel is fixed first; centring comes last because
    // it works from the final rect().
    setFixedSize(PnGeral->size());
    AjustarResolucao(this);
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

// Watches the child widgets; Enter in the description is the one event it swallows, and the rest
// goes on to ZvForm.
bool TZelvarMegafone::eventFilter(QObject *objeto, QEvent *evento) {
    switch (evento->type()) {
    case QEvent::MouseMove: ReiniciarAlertaSaida(); break;
    case QEvent::FocusIn:
        // Focus handed back by a closing popup is left out, or closing a list would open it again.
        if (objeto == IncluirResponsavel && static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason)
            // After the focus has settled: the list takes it over.
            QTimer::singleShot(0, this, [this] {
                // By the time the timer fires the focus can have moved on, and the list would open
                // for a field the user has left.
                if (IncluirResponsavel->hasFocus()) IncluirResponsavelEnter();
            });
        break;
    case QEvent::KeyPress:
        // Enter in the description moves on, as in the edits.
        if (objeto == IncluirDescricaoProblema) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                focusNextChild();
                // Returning true consumes the key, so no line break is typed; modifiers are not
                // looked at, so Shift+Enter moves on as well.
                return true;
            }
        }
        break;
    default: break;
    }
    return ZvForm::eventFilter(objeto, evento);
}

// The event filter sits on the children, so moves over the dialog's own surface arrive here.
void TZelvarMegafone::mouseMoveEvent(QMouseEvent *evento) {
    ReiniciarAlertaSaida();
    ZvForm::mouseMoveEvent(evento);
}

void TZelvarMegafone::ReiniciarAlertaSaida() {
    if (!ZvTempo || !ZvTempo->TimerSaidaBrisolAlerta) return;
    // Begins the wait anew; a timer that was idle is running afterwards.
    ZvTempo->TimerSaidaBrisolAlerta->stop();
    ZvTempo->TimerSaidaBrisolAlerta->start();
}

void TZelvarMegafone::IncluirResponsavelEnter() {
    // The field's lower left corner in screen coordinates, so that the list can open right under
    // it. Ten times the field's height is passed along as well, 240 for a field 24 pixels high.
    const QPoint embaixo = IncluirResponsavel->mapToGlobal(QPoint(0, IncluirResponsavel->height()));
    try {
        AbrirF3Combo(QStringLiteral("vendedor"), QStringLiteral("rede"), QStringLiteral("apelido"),
                     QStringLiteral(" where apelido not like 'MAROKI%'"), IncluirResponsavel->width(), embaixo.x(),
                     embaixo.y(), IncluirResponsavel->height() * 10, IncluirResponsavel, true, nullptr,
                     IncluirResponsavel->font().pointSize(), IncluirDescricaoProblema, 0, QString(), nullptr, false);
    } catch (const EAbort &) {
        // The list is open and has the focus; nothing else to do here.
    }
}

// Reads the fields into locals, so both tables get the same texts, and takes the number before the
// transaction starts; another try after a failure asks for a number again. A null Sender means the
// dialog is to close after saving.
void TZelvarMegafone::SigaInclusaoClick(QObject *Sender) {
    const QString privado = CkPrivado->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
    // The order of the table is the order of the checks, and each field goes along with its
    // warning. The texts are plain char arrays in UTF-8, hence fromUtf8 below.
    const struct {
        QWidget *campo;
        const char *aviso;
    } obrigatorios[] = {
        {TituloAtividade, ", Título da atividade não pode ficar em branco !!!"},
        {IncluirResponsavel, ", Responsável não pode Ficar em Branco !!!"},
        {IncluirDescricaoProblema, ", Descrição não pode ficar em Branco !!!"},
    };
    for (const auto &o : obrigatorios)
        if (Aparar(Texto(o.campo)).isEmpty())
            MostrarMensagem(ApelidoUsuario + QString::fromUtf8(o.aviso), TituloAtencao, QStringLiteral("OK"), Cor::Vermelho,
                            o.campo);
    if (!ZvDb) return;
    ConexaoBanco *rede = &ZvDb->Rede;

    const QString titulo = TituloAtividade->text();
    const QString responsavel = IncluirResponsavel->text();
    // Prepared once here; the same text goes into problema and both step rows.
    const QString descricao = RemoverCaracteresSql(Aparar(IncluirDescricaoProblema->toPlainText()));
    // A responsible not found in vendedor gives an empty sector, and the activity is stored with
    // it.
    const QString setor = SetorDoUsuario(responsavel);
    const QString numero = GerarNumeroDocumento(QString(), QStringLiteral("AT"), QStringLiteral("Concluid"), QString());
    // No number reserved: nothing is written, and the fields stay for another try.
    if (numero.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível numerar a atividade, nada foi gravado !!!"),
                        TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    // One reading of the server's clock serves every timestamp of the three rows.
    LeDataServidor(rede);
    const QString agora = FormatarDataHoraSql(DataHoraServidorTexto);

    // Matches the first sixteen columns of the insert into atendcli, in order. The title lands in
    // cliente, the user's nickname in Atendente and, cut to 40 characters, in contato; "Fast job"
    // fills both assunto and resumoproblema, and the description goes to problema.
    QStringList textos{numero,
                       setor,
                       EmpresaAtual,
                       privado,
                       ApelidoUsuario,
                       titulo,
                       ApelidoUsuario.left(40),
                       QString(),
                       QStringLiteral("Fast job"),
                       QString(),
                       QStringLiteral("Urgente"),
                       responsavel,
                       QStringLiteral("Fast job"),
                       descricao,
                       QString(),
                       QString()};
    for (QString &t : textos) t = ColocarAspas(t);
    // The activity and its two progress rows land together; a failure is told and leaves the
    // fields for another try.
    const QString aviso = ColocarAspas(QStringLiteral("<- Responsável Atenção -> \r\n") + descricao);
    // The && chain stops at the first insert that fails, and that false is the result
    // ExecutaTransacao receives.
    const bool ok = ExecutaTransacao(rede, [&] {
        // Start, deadline and forecast all take the same moment. The creator's row repeats it five
        // times, for Inicio, Lido, ciente, Fim and prazo, so it starts out read and finished. The
        // responsible's row leaves Lido, ciente and Fim out and gets a prazo just when
        // parlivoreplicarprazo is on.
        return ExecutaSql(QStringLiteral("insert into atendcli (Numero,setor,Empresa,Privado,Atendente,cliente,contato,"
                                         "sistema,assunto,versao,prioridade,responsavel,resumoproblema,problema,situacao,"
                                         "Objeto,Inicio,PrazoConclusao,Previsaoconclusao,cobradomaroki,total)  VALUES (") +
                              textos.join(QLatin1Char(',')) + "," + agora + "," + agora + "," + agora + "," +
                              ColocarAspas(QStringLiteral("1")) + "," + ColocarAspas(QStringLiteral("0")) + ")",
                          rede, true) &&
               ExecutaSql(QStringLiteral("insert into andamat (Atendente,Inicio,Lido,ciente,Fim,prazo,Andamento,Numero)  "
                                         "VALUES (") +
                              ColocarAspas(ApelidoUsuario) + "," + QStringList(5, agora).join(QLatin1Char(',')) + "," +
                              ColocarAspas(QStringLiteral("<- Criador -> \r\n") + descricao) + "," +
                              ColocarAspas(numero) + ")",
                          rede, true) &&
               (VerificarConfigRede(QStringLiteral("parlivoreplicarprazo"))
                    ? ExecutaSql(QStringLiteral("insert into andamat (Atendente,Inicio,prazo,Andamento,Numero)  VALUES (") +
                                     ColocarAspas(responsavel) + "," + agora + "," + agora + "," + aviso + "," +
                                     ColocarAspas(numero) + ")",
                                 rede, true)
                    : ExecutaSql(QStringLiteral("insert into andamat (Atendente,Inicio,Andamento,Numero)  VALUES (") +
                                     ColocarAspas(responsavel) + "," + agora + "," + aviso + "," + ColocarAspas(numero) +
                                     ")",
                                 rede, true));
    });
    if (!ok) {
        // Tables that cannot roll back may keep the activity without its steps, so the text says
        // that nothing was written just when TabelasDesfazem confirms it for both tables.
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível registrar a atividade ") + numero +
                            (TabelasDesfazem(rede, {QStringLiteral("atendcli"), QStringLiteral("andamat")})
                                 ? QStringLiteral(", nada foi gravado !!!")
                                 : QStringLiteral(", ela pode ter ficado sem os andamentos, confira !!!")),
                        TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }

    // A call without a button gets no success message, just the closed dialog.
    if (!Sender) {
        close();
        return;
    }
    // CkPrivado is not reset, so its state carries over to the next activity.
    TituloAtividade->clear();
    IncluirResponsavel->clear();
    IncluirDescricaoProblema->clear();
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", Atividade Registrada !!!"), TituloAtencao, QStringLiteral("OK"),
                    Cor::Verde);
}

void TZelvarMegafone::SaidaInclusaoClick() { close(); }

}  // namespace zv
