/*
 * Runs an electronic time clock with two pages over the same table of working days. On the first
 * page a person gives a password, the server's time is put into the next free slot of the day, and
 * a second click writes it. On the second page a period is opened twice, once as the timesheet
 * with planned and punched times and once as the corrections, and the totals and a printed report
 * are worked out from it. Both pages share the Ponto dataset, so opening one replaces what the
 * other had loaded. CalcularDiaPonto does the arithmetic for the grid, the totals and the report,
 * and refusals travel as EAbort, which the button wrappers and event handlers stop.
 */
#include "shell/zvponto.h"
#include "platform/sql/entradatipada.h"
#include "platform/ui/censo.h"

#include "core/direitos.h"
#include "core/editartabela.h"
#include "core/f3ajudasql.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/ponto.h"
#include "core/senhas.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "output/preimprimenovo.h"
#include "platform/comum/eabort.h"
#include "platform/report/relatorio.h"
#include "platform/sql/dataset.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/ajustetela.h"
#include "platform/ui/tela.h"
#include "shell/frames.h"
#include "shell/login.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {



// Column names of the four times of a day: entry 1, exit 1, entry 2, exit 2.
const char *const ColunasBatidas[4] = {"Entradaturnoum", "Saidaturnoum", "Entradaturnodois", "Saidaturnodois"};
// The three arrays share one index, 2 * shift + (0 for entry, 1 for exit), so index 3 is the exit
// of the second shift in each. Loops over the four slots rely on this order.
const char *const ColunasPrevistas[4] = {"EntradaPrevistaturnoum", "SaidaPrevistaturnoum",
                                         "EntradaPrevistaturnodois", "SaidaPrevistaturnodois"};
// A correction does not overwrite the punch in the table; the calculation prefers it when it is
// filled in.
const char *const ColunasCorrecoes[4] = {"CorrecaoEntradaturnoum", "CorrecaoSaidaturnoum",
                                         "CorrecaoEntradaturnodois", "CorrecaoSaidaturnodois"};

// Light blue of the even rows ($FFEFDF), silver of read-only columns.
const QColor AzulClaro(0xDF, 0xEF, 0xFF);
const QColor Prata(192, 192, 192);

// Never returns: Abortar throws. Callers count on this and go on without an else, so code after a
// call may assume that the condition was met.
[[noreturn]] void Recusar(const QString &texto, QWidget *focar = nullptr) {
    MostrarMensagem(texto, TituloAtencao, QStringLiteral("OK"), Cor::Vermelho, focar);
    if (focar) focar->setFocus();
    Abortar();
}

// A handler connected to a control: a refusal has already told the user.
template <class F> auto Seguro(F fn) {
    // Exceptions must not leave a slot called by Qt. Only EAbort is swallowed here; any other
    // exception still passes through.
    return [fn] {
        try {
            fn();
        } catch (const EAbort &) {
        }
    };
}

// Empty text means no time at all. Midnight gives "00:00", which is not empty, so a punch at
// midnight still counts as a punch.
QString HoraCampo(const sql::Field *f) {
    if (!f || f->IsNull()) return QString();
    const QTime t = f->AsTime();
    return t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString();
}

QString HoraValor(const QVariant &v) {
    if (v.isNull()) return QString();
    // A driver may deliver the time as a time or as text. From text only the first five characters
    // are read, so "08:05:00" gives "08:05".
    const QTime t = v.typeId() == QMetaType::QTime ? v.toTime() : QTime::fromString(v.toString().left(5), "hh:mm");
    return t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString();
}

// Typed text not stored yet counts: "&Salvar" by its key, the cell still open, saves it.
bool Editando(const sql::Dataset *ds) { return sql::EmEdicao(ds); }

QLabel *Rotulo(const QString &texto, QWidget *pai) {
    auto *l = new QLabel(texto, pai);
    l->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    return l;
}

QPushButton *Botao(const char *nome, const QString &texto, const char *figura, QWidget *pai) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    const QPixmap p(CaminhoSistema(QStringLiteral("bmp/") + QLatin1String(figura)));
    // A missing picture file leaves a button with text only.
    if (!p.isNull()) b->setIcon(QIcon(p));
    // In a dialog an auto-default button would be pressed by Enter. Here Enter belongs to the
    // event filter, which moves the focus or checks the password.
    b->setAutoDefault(false);
    return b;
}

QLineEdit *EditHora(const char *nome, QWidget *pai) {
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // The box only displays. Punches get here through CarimbarPonto and MostrarDia, never by
    // typing.
    e->setReadOnly(true);
    sql::DefinirTipo(e, sql::TipoEntrada::Hora());
    e->setAlignment(Qt::AlignCenter);
    e->setMinimumWidth(60);
    e->setMaximumWidth(80);
    return e;
}

// Titles centred, navy with white letters.
void FormatarTitulos(QTableView *grade) {
    grade->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: navy; color: white; }"));
    grade->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

// The grids' colours: even rows light blue, read-only columns silver, the focused cell
// yellow; on the timesheet a day with a balance has "Prev." aqua, "Real" light yellow and a
// negative "Saldo" red with white text, and Sundays are written in blue.
class DelegadoPonto : public sql::DatasetDelegate {
public:
    DelegadoPonto(bool folha, QObject *pai) : sql::DatasetDelegate(pai), m_folha(folha) {}
    // Each rule overwrites the one before it, so the order is the priority: even row, read-only
    // column, balance colours, and the focused cell last. A read-only "Prev" cell on an even row
    // goes from light blue to silver and ends aqua when the day has a balance.
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        const auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        sql::Field *f = modelo ? modelo->fieldAt(indice.column()) : nullptr;
        sql::Dataset *ds = modelo ? modelo->dataset() : nullptr;
        QColor fundo = Qt::white, texto = Qt::black;
        if ((indice.row() + 1) % 2 == 0) fundo = AzulClaro;
        if (f && !f->CanModify()) fundo = Prata;
        if (m_folha && f && ds) {
            const QString nome = f->FieldName().toLower();
            // The text is read for the row being painted, not for the dataset's current record. It
            // is empty for future days and for days with no times, which therefore keep the plain
            // colours.
            const QString saldo = ds->DisplayTextAt(indice.row(), ds->FindField(QStringLiteral("Saldo")));
            if (!saldo.isEmpty()) {
                if (nome == QLatin1String("prev")) fundo = Qt::cyan;
                else if (nome == QLatin1String("real")) fundo = QColor(0xFF, 0xFF, 0xA4);
                else if (nome == QLatin1String("saldo") && saldo.startsWith(QLatin1Char('-'))) {
                    fundo = Qt::red;
                    texto = Qt::white;
                }
            }
            const QVariant data = ds->ValueAt(indice.row(), ds->FindField(QStringLiteral("data")));
            // Day 7 is Sunday. The test for black keeps the white text of a negative balance,
            // which would be hard to read in blue on red.
            if (data.toDate().isValid() && data.toDate().dayOfWeek() == 7 && texto == Qt::black) texto = Qt::blue;
        }
        if ((opcao.state & QStyle::State_HasFocus) && (opcao.state & QStyle::State_Selected)) fundo = Qt::yellow;
        p->fillRect(opcao.rect, fundo);
        QStyleOptionViewItem o(opcao);
        o.palette.setColor(QPalette::Text, texto);
        // Both text colours are set and the selected flag is removed, so the base class neither
        // paints its highlight over the chosen background nor changes the colour of the text.
        o.palette.setColor(QPalette::HighlightedText, texto);
        o.state &= ~QStyle::State_Selected;
        sql::DatasetDelegate::paint(p, o, indice);
    }

private:
    bool m_folha;
};

// The holder of a printed timesheet: the preview closes it when it closes, and it frees the
// report and its rows then.
class TImpressaoPonto : public QWidget {
public:
    explicit TImpressaoPonto(QWidget *pai) : QWidget(pai) {
        setAttribute(Qt::WA_DeleteOnClose);
        hide();
    }
    relatorio::Relatorio Relatorio;
    // The report holds a pointer to these rows, so the two are kept in one object and live equally
    // long.
    relatorio::TabelaDados Dados;
};

}  // namespace

// ------------------------------------------------------------------ calculation

int MinutosTurno(const QString &entrada, const QString &saida) {
    // A shift counts only with both ends. An entry without its exit adds nothing to the day.
    if (entrada.trimmed().isEmpty() || saida.trimmed().isEmpty()) return 0;
    const int e = int(ConverterHoraMinutos(entrada)), s = int(ConverterHoraMinutos(saida));
    // An exit earlier than the entry belongs to the next day. From 22:00 to 06:00 is 1320 to 360,
    // so 1440 - 1320 + 360 = 480 minutes. Equal times give 0, not a full day.
    return e > s ? 1440 - e + s : s - e;
}

// Adds planned and worked minutes over both shifts, taking each correction before its punch, slot
// by slot. Planned 08:00-12:00 and 13:00-17:00 make 480; punches 08:10-12:00 and 13:00-17:30 make
// 230 + 270 = 500, a balance of +20. If the first entry is corrected to 08:00, the day has 510
// minutes and the balance is +30.
CalculoDia CalcularDiaPonto(const DiaPonto &dia, const QDate &hoje) {
    CalculoDia c;
    for (int turno = 0; turno < 2; ++turno) {
        const int e = 2 * turno, s = e + 1;
        c.previstos += MinutosTurno(dia.previsto[e], dia.previsto[s]);
        const QString entrada = dia.correcao[e].isEmpty() ? dia.batido[e] : dia.correcao[e];
        const QString saida = dia.correcao[s].isEmpty() ? dia.batido[s] : dia.correcao[s];
        c.trabalhados += MinutosTurno(entrada, saida);
    }
    // A future day keeps its sums but gets no balance, or its planned hours would already show as
    // a debt. Today does count, even while the shift is still running.
    if (dia.data.isValid() && hoje.isValid() && dia.data > hoje) return c;
    // A day with neither planned nor worked time has no balance, which differs from a balance of
    // zero.
    c.comSaldo = c.previstos != 0 || c.trabalhados != 0;
    if (c.comSaldo) c.saldo = c.trabalhados - c.previstos;
    return c;
}

bool ConferirSenhaPonto(const QString &digitada, const QString &senha, const QString &direitoSenha) {
    // The person's own password is tried first, either as a digest or as stored text, according to
    // the form it has. If it is empty or does not match, the login's check against the other
    // stored value decides.
    const QString guardada = senha.trimmed();
    if (!guardada.isEmpty()) {
        if (SenhaEmResumo(guardada)) {
            if (ConferirSenha(digitada, guardada)) return true;
        } else if (guardada == digitada) {
            return true;
        }
    }
    // The login's own check, limited to the digest and the old stored form of length 20.
    return TFrameSenhaEntrada::ConferirSenhaUsuario(digitada, direitoSenha, false, QString()) !=
           TFrameSenhaEntrada::Senha::Recusada;
}

// ------------------------------------------------------------------ form

TPontoEletronico::TPontoEletronico(QWidget *parent)
    : ZvForm(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("PontoEletronico"));
    setWindowTitle(QStringLiteral("Ponto Eletrônico"));

    // The datasets are made before the pages because the grids, the bound detail field and the
    // signals are tied to them while the pages are built.
    Ponto = new sql::Dataset(this);
    Ponto->setObjectName(QStringLiteral("Ponto"));
    DbPontoAjustado = new sql::Dataset(this);
    DbPontoAjustado->setObjectName(QStringLiteral("DbPontoAjustado"));
    Vendedor = new sql::Dataset(this);
    Vendedor->setObjectName(QStringLiteral("Vendedor"));
    ImpPonto = new sql::Dataset(this);
    ImpPonto->setObjectName(QStringLiteral("ImpPonto"));
    Vendedor->SetReadOnly(true);
    ImpPonto->SetReadOnly(true);
    // Calculated columns are declared once, ahead of any query, and are filled row by row in
    // CalcularCampos. They do not exist in the table, so the SQL never names them.
    Ponto->AddCalcField(QStringLiteral("Dia"), sql::FieldType::String, 3)->SetDisplayLabel(QStringLiteral("Dia"));
    Ponto->AddCalcField(QStringLiteral("Prev"), sql::FieldType::String, 5)->SetDisplayLabel(QStringLiteral("Prev."));
    Ponto->AddCalcField(QStringLiteral("Real"), sql::FieldType::String, 5)->SetDisplayLabel(QStringLiteral("Real"));
    Ponto->AddCalcField(QStringLiteral("ForaHor"), sql::FieldType::String, 5)
        ->SetDisplayLabel(QStringLiteral("Fora hor"));
    sql::Field *saldo = Ponto->AddCalcField(QStringLiteral("Saldo"), sql::FieldType::String, 6);
    saldo->SetDisplayLabel(QStringLiteral("Saldo"));
    saldo->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DbPontoAjustado->AddCalcField(QStringLiteral("Dia"), sql::FieldType::String, 3)
        ->SetDisplayLabel(QStringLiteral("Dia"));
    Ponto->OnCalcFields = [this](sql::Dataset &ds) { CalcularCampos(ds); };
    DbPontoAjustado->OnCalcFields = [this](sql::Dataset &ds) { CalcularCampos(ds); };
    // Rows come from the schedule only: nothing is inserted through the form.
    Ponto->BeforeInsert = [](sql::Dataset &) { Abortar(); };
    DbPontoAjustado->BeforeInsert = [](sql::Dataset &) { Abortar(); };
    // Runs on each Post of the timesheet. SigaClick writes with its own SQL and calls the same
    // check by hand.
    Ponto->BeforePost = [this](sql::Dataset &) { AntesGravarPonto(); };
    DbPontoAjustado->BeforePost = [this](sql::Dataset &) { AntesGravarCorrecao(); };
    DbPontoAjustado->AfterPost = [this](sql::Dataset &) { DepoisGravarCorrecao(); };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    MontarPaginaRegistro();
    MontarPaginaAcesso();
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->addWidget(PageControl1);
    // Adding the tabs also changes the current page, so the signal is connected only afterwards.
    // The flag then keeps LayoutPaginas from running before FormShow has filled the lists and
    // dates.
    connect(PageControl1, &QTabWidget::currentChanged, this, Seguro([this] {
                if (m_mostrado) LayoutPaginas();
            }));

    // Creation: the rights, then the common set-up.
    AplicarDireitos();
    AjustarResolucao(this);
}

TPontoEletronico::~TPontoEletronico() = default;

QString TPontoEletronico::TabelaImpressao() { return QStringLiteral("imphora"); }

void TPontoEletronico::MontarPaginaRegistro() {
    TsRegistro = new QWidget;
    TsRegistro->setObjectName(QStringLiteral("TsRegistro"));
    PageControl1->addTab(TsRegistro, QStringLiteral("Registro de Ponto"));

    Nome = new QComboBox(TsRegistro);
    Nome->setObjectName(QStringLiteral("Nome"));
    Nome->setMinimumWidth(220);
    Nome->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    DataPonto = new QLineEdit(TsRegistro);
    DataPonto->setObjectName(QStringLiteral("DataPonto"));
    DataPonto->setReadOnly(true);
    sql::DefinirTipo(DataPonto, sql::TipoEntrada::Data());
    DataPonto->setMaximumWidth(110);
    Senha = new QLineEdit(TsRegistro);
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    Senha->setStyleSheet(QStringLiteral("lineedit-password-character: 35;"));  // "#"
    Senha->setMaximumWidth(160);
    connect(Senha, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const int cursor = Senha->cursorPosition();
        // setText sends the cursor to the end, so its place is saved and put back for someone
        // typing in the middle. It does not emit textEdited, so the handler does not call itself.
        // The password is therefore always compared in capitals.
        Senha->setText(texto.toUpper());
        Senha->setCursorPosition(cursor);
    });
    Foto = new QLabel(TsRegistro);
    Foto->setObjectName(QStringLiteral("Foto"));
    Foto->setFixedSize(120, 140);
    Foto->setFrameShape(QFrame::Box);
    Foto->setAlignment(Qt::AlignCenter);

    const char *nomesBatidas[4] = {"Entrada1", "Saida1", "Entrada2", "Saida2"};
    const char *nomesPrevistos[4] = {"PrevEntrada1", "PrevSaida1", "PrevEntrada2", "PrevSaida2"};
    const char *nomesSiga[4] = {"BtSigaEntrada1", "BtSigaSaida1", "BtSigaEntrada2", "BtSigaSaida2"};
    auto grupo = [&](const char *nome, const QString &titulo, int turno) {
        auto *g = new QGroupBox(titulo, TsRegistro);
        g->setObjectName(QLatin1String(nome));
        auto *l = new QGridLayout(g);
        l->addWidget(Rotulo(QStringLiteral("Entrada"), g), 0, 1, Qt::AlignCenter);
        l->addWidget(Rotulo(QStringLiteral("Saída"), g), 0, 2, Qt::AlignCenter);
        l->addWidget(Rotulo(QStringLiteral("Previsto"), g), 1, 0);
        l->addWidget(Rotulo(QStringLiteral("Registro"), g), 2, 0);
        l->setColumnStretch(3, 1);
        l->setRowStretch(4, 1);
        for (int k = 0; k < 2; ++k) {
            // Shift 1 with k = 0 gives 2, the second entry; this matches the order of the column
            // arrays, which MostrarDia uses to fill these boxes.
            const int i = 2 * turno + k;
            Previstos[i] = EditHora(nomesPrevistos[i], g);
            Batidas[i] = EditHora(nomesBatidas[i], g);
            BtSiga[i] = Botao(nomesSiga[i], QStringLiteral("&Siga"), "siga.bmp", g);
            // Stays disabled until CarimbarPonto has put a time into this very slot, so there is
            // at most one punch to confirm.
            BtSiga[i]->setEnabled(false);
            l->addWidget(Previstos[i], 1, k + 1);
            l->addWidget(Batidas[i], 2, k + 1);
            l->addWidget(BtSiga[i], 3, k + 1);
            connect(BtSiga[i], &QPushButton::clicked, this, Seguro([this] { SigaClick(); }));
        }
        return g;
    };
    GbManha = grupo("GbManha", QStringLiteral(" Manhã "), 0);
    GbTarde = grupo("GbTarde", QStringLiteral(" Tarde "), 1);
    BtEscRegistro = Botao("BtEscRegistro", QStringLiteral("Esc"), "saida.bmp", TsRegistro);
    connect(BtEscRegistro, &QPushButton::clicked, this, [this] { close(); });

    auto *campos = new QGridLayout;
    campos->addWidget(Rotulo(QStringLiteral("Nome"), TsRegistro), 0, 0);
    campos->addWidget(Nome, 0, 1);
    campos->addWidget(Rotulo(QStringLiteral("Data"), TsRegistro), 1, 0);
    campos->addWidget(DataPonto, 1, 1, Qt::AlignLeft);
    campos->addWidget(Rotulo(QStringLiteral("Senha"), TsRegistro), 2, 0);
    campos->addWidget(Senha, 2, 1, Qt::AlignLeft);
    campos->setColumnStretch(2, 1);
    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(campos);
    esquerda->addWidget(GbManha);
    esquerda->addWidget(GbTarde);
    esquerda->addStretch(1);
    auto *direita = new QVBoxLayout;
    direita->addWidget(Foto);
    direita->addStretch(1);
    direita->addWidget(BtEscRegistro);
    auto *l = new QHBoxLayout(TsRegistro);
    l->addLayout(esquerda, 1);
    l->addLayout(direita);

    // The name box loads and clears data when the focus comes and goes, and Enter in the password
    // box starts the punch; both are handled in eventFilter.
    Nome->installEventFilter(this);
    Senha->installEventFilter(this);
}

void TPontoEletronico::MontarPaginaAcesso() {
    TsAcesso = new QWidget;
    TsAcesso->setObjectName(QStringLiteral("TsAcesso"));
    PageControl1->addTab(TsAcesso, QStringLiteral("Acesso Completo"));

    Funcionario = new QComboBox(TsAcesso);
    Funcionario->setObjectName(QStringLiteral("Funcionario"));
    Funcionario->setMinimumWidth(180);
    auto mascarado = [this](const char *nome, const QString &mascara, int largura) {
        auto *e = new QLineEdit(TsAcesso);
        e->setObjectName(QLatin1String(nome));
        // The mask keeps the slashes in the text, so the date readers get them without further
        // work, and an unfinished entry simply fails to parse.
        e->setInputMask(mascara);
        e->setFixedWidth(largura);
        return e;
    };
    MesAno = mascarado("MesAno", QStringLiteral("99/9999"), 70);
    DataInicio = mascarado("DataInicio", QStringLiteral("99/99/9999"), 90);
    DataFim = mascarado("DataFim", QStringLiteral("99/99/9999"), 90);
    auto calendario = [this](const char *nome, QLineEdit *alvo) {
        auto *b = new QToolButton(TsAcesso);
        b->setObjectName(QLatin1String(nome));
        b->setText(QStringLiteral("..."));
        connect(b, &QToolButton::clicked, this, [this, alvo] {
            // The window lives on the stack and exec() blocks until it closes, so the lambda below
            // may hold a reference to it.
            ui::ZvForm janela(this);
            janela.setWindowTitle(QStringLiteral("Calendário"));
            auto *cal = new QCalendarWidget(&janela);
            const QDate d = ConverterTextoData(alvo->text());
            // An empty or unreadable field leaves the calendar on today's date.
            if (d.isValid() && d.year() > 1) cal->setSelectedDate(d);
            auto *l = new QVBoxLayout(&janela);
            l->addWidget(cal);
            connect(cal, &QCalendarWidget::activated, &janela, [&janela, alvo](const QDate &escolhida) {
                alvo->setText(FormatarData(escolhida));
                janela.accept();
            });
            janela.exec();
        });
        return b;
    };
    BtCalendarioInicio = calendario("BtCalendarioInicio", DataInicio);
    BtCalendarioFim = calendario("BtCalendarioFim", DataFim);
    BtMontar = Botao("BtMontar", QStringLiteral("Montar"), "siga.bmp", TsAcesso);
    BtImprimir = Botao("BtImprimir", QStringLiteral("Imprimir"), "preview.bmp", TsAcesso);
    BtOcorrencia = Botao("BtOcorrencia", QStringLiteral("Ocorrência"), "modulo.bmp", TsAcesso);
    BtSalvar = Botao("BtSalvar", QStringLiteral("&Salvar"), "gravar.bmp", TsAcesso);
    BtCancelar = Botao("BtCancelar", QStringLiteral("Cance&Lar"), "cancelar.bmp", TsAcesso);
    BtEscAcesso = Botao("BtEscAcesso", QStringLiteral("Esc"), "saida.bmp", TsAcesso);
    connect(BtMontar, &QPushButton::clicked, this, Seguro([this] { MontarClick(); }));
    connect(BtImprimir, &QPushButton::clicked, this, Seguro([this] { ImprimirClick(); }));
    connect(BtOcorrencia, &QPushButton::clicked, this, Seguro([this] { OcorrenciaClick(); }));
    connect(BtSalvar, &QPushButton::clicked, this, Seguro([this] { SalvarClick(); }));
    connect(BtCancelar, &QPushButton::clicked, this, Seguro([this] { CancelarClick(); }));
    connect(BtEscAcesso, &QPushButton::clicked, this, [this] { close(); });
    FotoAcesso = new QLabel(TsAcesso);
    FotoAcesso->setObjectName(QStringLiteral("FotoAcesso"));
    FotoAcesso->setFixedSize(60, 70);
    FotoAcesso->setFrameShape(QFrame::Box);
    FotoAcesso->setAlignment(Qt::AlignCenter);

    auto grade = [this](const char *nome, sql::Dataset *ds, sql::DatasetModel *&modelo, bool folha) {
        auto *g = new QTableView(TsAcesso);
        g->setObjectName(QLatin1String(nome));
        // The model comes back through the reference parameter. The event filter and the checks
        // before a Post need it later to turn a field name into a column.
        modelo = sql::LigarGrade(g, ds, new DelegadoPonto(folha, g));
        // Single cells are selected because the times are edited cell by cell.
        g->setSelectionBehavior(QAbstractItemView::SelectItems);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->setDefaultSectionSize(20);
        g->verticalHeader()->hide();
        g->installEventFilter(this);
        FormatarTitulos(g);
        return g;
    };
    DbgPonto = grade("DbgPonto", Ponto, m_modeloPonto, true);
    DbgAjustado = grade("DbgAjustado", DbPontoAjustado, m_modeloAjustado, false);
    EdtOcorrencia = new QLineEdit(TsAcesso);
    EdtOcorrencia->setObjectName(QStringLiteral("EdtOcorrencia"));
    // The field is bound by name, so the binding can be made while the dataset is still closed.
    sql::BindField(EdtOcorrencia, DbPontoAjustado, QStringLiteral("Ocorrencia"));
    // Its dataset opens only when a correction is asked for: the census knows the column's kind before.
    {
        ui::EspecieEntrada ocorrencia;
        ocorrencia.especie = ui::Especie::Texto;
        ocorrencia.tamanho = 100;
        ui::DefinirEspecie(EdtOcorrencia, ocorrencia);
    }
    LbUsuarioOcorrencia = new QLabel(TsAcesso);
    LbUsuarioOcorrencia->setObjectName(QStringLiteral("LbUsuarioOcorrencia"));
    LbUsuarioOcorrencia->setMinimumWidth(120);
    // The label follows the current correction. Code that opens or posts this dataset also emits
    // the signal by hand, because the current row may be the same while its content is new.
    connect(DbPontoAjustado, &sql::Dataset::currentChanged, this, [this] {
        const sql::Field *f = DbPontoAjustado->Active() && !DbPontoAjustado->IsEmpty()
                                  ? DbPontoAjustado->FindField(QStringLiteral("usuarioocorrencia"))
                                  : nullptr;
        LbUsuarioOcorrencia->setText(f ? f->AsString() : QString());
    });

    auto total = [this](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, TsAcesso);
        l->setObjectName(QLatin1String(nome));
        l->setMinimumWidth(50);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    LbPrevisto = total("LbPrevisto", QString());
    LbRealizado = total("LbRealizado", QString());
    LbDebito = total("LbDebito", QString());
    LbCredito = total("LbCredito", QString());
    LbAjustes = total("LbAjustes", QStringLiteral("0"));
    LbAjustesPercentual = total("LbAjustesPercentual", QStringLiteral("0%"));
    LbFaltas = total("LbFaltas", QString());
    LbForaHorario = total("LbForaHorario", QString());

    auto *topo = new QHBoxLayout;
    topo->addWidget(Rotulo(QStringLiteral("Funcionário"), TsAcesso));
    topo->addWidget(Funcionario);
    topo->addWidget(Rotulo(QStringLiteral(" Mês / Ano"), TsAcesso));
    topo->addWidget(MesAno);
    topo->addWidget(Rotulo(QStringLiteral("De"), TsAcesso));
    topo->addWidget(DataInicio);
    topo->addWidget(BtCalendarioInicio);
    topo->addWidget(Rotulo(QStringLiteral("Até"), TsAcesso));
    topo->addWidget(DataFim);
    topo->addWidget(BtCalendarioFim);
    topo->addStretch(1);
    topo->addWidget(FotoAcesso);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BtMontar, BtImprimir, BtOcorrencia, BtSalvar, BtCancelar}) botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(BtEscAcesso);
    auto *gbPonto = new QGroupBox(QStringLiteral("Registro de Frequência Real"), TsAcesso);
    (new QVBoxLayout(gbPonto))->addWidget(DbgPonto);
    auto *gbAjustado = new QGroupBox(QStringLiteral("Horários Ajustados"), TsAcesso);
    (new QVBoxLayout(gbAjustado))->addWidget(DbgAjustado);
    auto *detalhe = new QHBoxLayout;
    detalhe->addWidget(Rotulo(QStringLiteral(" Detalhe Ocorrência :"), TsAcesso));
    detalhe->addWidget(EdtOcorrencia, 1);
    detalhe->addWidget(Rotulo(QStringLiteral(" Usuário Ocorrência :"), TsAcesso));
    detalhe->addWidget(LbUsuarioOcorrencia);
    auto *totais = new QHBoxLayout;
    const std::pair<const char *, QLabel *> rotulos[] = {
        {"Previsto", LbPrevisto}, {"Realizado", LbRealizado}, {"Débito", LbDebito},
        {"Crédito", LbCredito},   {"Ajustes", LbAjustes},     {nullptr, LbAjustesPercentual},
        {"Faltas", LbFaltas},     {"Fora horário", LbForaHorario}};
    for (const auto &[texto, rotulo] : rotulos) {
        // The percentage has no caption of its own and stands right after the count of adjusted
        // days.
        if (texto) totais->addWidget(Rotulo(QString::fromUtf8(texto), TsAcesso));
        totais->addWidget(rotulo);
    }
    totais->addStretch(1);
    auto *l = new QVBoxLayout(TsAcesso);
    l->addLayout(topo);
    l->addLayout(botoes);
    l->addWidget(gbPonto, 3);
    l->addWidget(gbAjustado, 2);
    l->addLayout(detalhe);
    l->addLayout(totais);

    Funcionario->installEventFilter(this);
    MesAno->installEventFilter(this);
}

// Runs in the constructor and again in FormShow. The flags are read later: planned times need
// m_alterarPrevisto, while corrections need both m_administracao and m_alterarAjuste.
// ConfigurarCampos applies them each time a period is opened, so a changed flag reaches the
// columns only at the next opening.
void TPontoEletronico::AplicarDireitos() {
    BtOcorrencia->setEnabled(VerificarDireito(QStringLiteral("pontoeletronicoocorrenciaver"), false));
    m_alterarPrevisto = VerificarDireito(QStringLiteral("pontoeletronicoalterarprevisto"), false);
    m_alterarAjuste = VerificarDireito(QStringLiteral("pontoeletronicoadministracaoalterar"), false);
    m_administracao = VerificarDireito(QStringLiteral("pontoeletronicoadministracao"), false);
    // Without the administration right the corrections are read only and the employee is
    // always the logged user.
    DbgAjustado->setEditTriggers(m_administracao ? QAbstractItemView::AllEditTriggers
                                                 : QAbstractItemView::NoEditTriggers);
    EdtOcorrencia->setEnabled(m_administracao);
    Funcionario->setEnabled(m_administracao);
}

// ------------------------------------------------------------------ opening

void TPontoEletronico::showEvent(QShowEvent *evento) {
    ZvForm::showEvent(evento);
    // A window may be shown more than once in its life; the lists, the period and the page must be
    // set up only the first time.
    if (m_mostrado) return;
    // A refusal during the set-up has already told the user, and no exception may escape into Qt's
    // event delivery.
    try {
        FormShow();
    } catch (const EAbort &) {
    }
}

void TPontoEletronico::PreencherListas() {
    QStringList nomes;
    QSqlQuery q;
    if (AbreSql(q, Rede(),
                QStringLiteral("select apelido from vendedor where (Demissao<") + ColocarAspas(QStringLiteral("1867-10-01")) +
                    " or demissao is null) and registrapontoeletronico=" + ColocarAspas(QStringLiteral("S"))))
        while (q.next()) {
            const QString apelido = q.value(0).toString();
            // Blank and repeated nicknames are dropped, because the rest of the form finds a
            // person by this text alone.
            if (!apelido.trimmed().isEmpty() && !nomes.contains(apelido)) nomes << apelido;
        }
    nomes.sort(Qt::CaseInsensitive);
    Nome->clear();
    Nome->addItems(nomes);
    Funcionario->clear();
    Funcionario->addItems(nomes);
    // The logged user always sees his own timesheet, registered for punching or not.
    if (!ApelidoUsuario.isEmpty() && Funcionario->findText(ApelidoUsuario) < 0) Funcionario->addItem(ApelidoUsuario);
}

void TPontoEletronico::FormShow() {
    // Set before the rest, since the messages and focus changes below bring further events that
    // must find the form marked as shown.
    m_mostrado = true;
    PreencherListas();
    // A user who is not in the list gives index -1, which leaves the box empty instead of showing
    // somebody else.
    Nome->setCurrentIndex(Nome->findText(ApelidoUsuario));
    // The workstation check.
    const QStringList estacoes = Variaveis ? Variaveis->ListPontoSerial : QStringList();
    // An empty list means that each workstation may punch. As soon as it has one entry, only the
    // listed machines see the register page.
    m_registroVisivel = estacoes.isEmpty() || estacoes.contains(IdentificadorMaquina);
    if (!m_registroVisivel) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Este Micro não está Cadastrado para Lançamento de Ponto !!!"),
                        TituloAtencao, QStringLiteral("OK"), Cor::Vermelho);
        PageControl1->setTabVisible(PageControl1->indexOf(TsRegistro), false);
    }
    // The period: this month by the server's clock.
    LeDataServidor(Rede());
    // Hoje() reads the date that LeDataServidor has just fetched, so the two lines must stay in
    // this order.
    const QDate hoje = Hoje();
    DataPonto->setText(FormatarData(hoje));
    MesAno->setText(hoje.toString(QStringLiteral("MM/yyyy")));
    // Turns the month just written into the first and last day, which Inicio() and Fim() read from
    // then on.
    MesAnoExit();
    NomeExit();
    AplicarDireitos();
    Funcionario->setCurrentIndex(Funcionario->findText(ApelidoUsuario));
    // Without the blocker a change of page would call LayoutPaginas through the signal and then
    // again below, and the access page would build its whole timesheet twice.
    const QSignalBlocker bloqueio(PageControl1);
    PageControl1->setCurrentWidget(m_registroVisivel ? TsRegistro : TsAcesso);
    LayoutPaginas();
}

void TPontoEletronico::LayoutPaginas() {
    const QSize tela = ui::TamanhoTela();
    // Only the page shown counts for the form's size.
    for (QWidget *pagina : {TsRegistro, TsAcesso}) {
        const bool atual = pagina == PageControl1->currentWidget();
        // An ignored size policy takes the hidden page out of the tab widget's size hint, so the
        // small register page is not stretched to the width of the grids.
        pagina->setSizePolicy(atual ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                              atual ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    if (PageControl1->currentWidget() == TsAcesso) {
        // Below the top margin: a window as tall as nine tenths of the screen would leave its
        // totals past the bottom where nothing maximises it.
        const QSize pagina(tela.width() * 9 / 10, qMin(tela.height() * 9 / 10 + 20, tela.height() - MargemSuperior));
        // On a screen of 1920 by 1080 this asks for 1728 by 992, or less in height when the top
        // margin leaves less room.
        resize(pagina);
        move((tela.width() - width()) / 2, MargemSuperior + (tela.height() - MargemSuperior - height()) / 2);
        ui::CaberNaTela(this);
        // The period is opened here first, so the grids have their columns even if MontarClick
        // refuses the dates or the name.
        AbrirPeriodo();
        if (!m_alterarPrevisto) MesAno->setFocus();
        else Funcionario->setFocus();
        // A refusal must not stop the layout: the page is still maximised afterwards and the user
        // can correct the fields.
        try {
            MontarClick();
        } catch (const EAbort &) {
        }
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    setWindowState(windowState() & ~Qt::WindowMaximized);
    // The size is measured once and kept, so the register page returns to the same size after each
    // visit to the other page.
    if (!m_tamanhoRegistro.isValid()) {
        layout()->activate();
        m_tamanhoRegistro = minimumSizeHint().expandedTo(sizeHint());
    }
    resize(m_tamanhoRegistro);
    move((tela.width() - width()) / 2, MargemSuperior + (tela.height() - MargemSuperior - height()) / 2);
    // Below the top margin a tall register would reach past the bottom of the screen.
    ui::CaberNaTela(this);
    if (Nome->currentText().isEmpty()) Nome->setFocus();
    else Senha->setFocus();
}

void TPontoEletronico::MesAnoExit() {
    // The day is put in front to make a full date: "03/2025" becomes 01/03/2025, and the period
    // runs to 31/03/2025. An incomplete or impossible month leaves the period as it was.
    const QDate mes = QDate::fromString(QStringLiteral("01/") + MesAno->text(), QStringLiteral("dd/MM/yyyy"));
    if (!mes.isValid()) return;
    DataInicio->setText(FormatarData(mes));
    DataFim->setText(FormatarData(CalcularUltimoDiaMes(mes)));
}

// The server's date comes first, so that a wrong clock on the workstation does not move the day.
// The local date is used only until a valid one has been read.
QDate TPontoEletronico::Hoje() const { return DataServidor.isValid() ? DataServidor : AgoraLocal().date(); }
QDate TPontoEletronico::Inicio() const { return ConverterTextoData(DataInicio->text()); }
QDate TPontoEletronico::Fim() const { return ConverterTextoData(DataFim->text()); }
QString TPontoEletronico::Empregado() const { return Funcionario->currentText().trimmed(); }

// ------------------------------------------------------------------ punch

void TPontoEletronico::NomeEnter() {
    // Going back to the name drops a stamp not yet confirmed, so it cannot be saved for the next
    // person. The dataset is closed too, and MostrarDia then empties the eight time boxes.
    if (Editando(Ponto)) Ponto->Cancel();
    Ponto->Close();
    for (QPushButton *b : BtSiga) b->setEnabled(false);
    MostrarDia();
}

void TPontoEletronico::AbrirVendedor(const QString &apelido) {
    AbreSql(*Vendedor, Rede(),
            QStringLiteral("select foto,apelido,senha,direitosenha from vendedor where apelido=") + ColocarAspas(apelido));
    // Remembers whose row is loaded. SenhaEnter compares it with the name on screen before it
    // checks a password.
    m_nomeCarregado = apelido;
    MostrarFoto();
}

void TPontoEletronico::MostrarFoto() {
    QPixmap foto;
    if (Vendedor->Active() && !Vendedor->IsEmpty())
        foto.loadFromData(Vendedor->FieldByName(QStringLiteral("foto"))->AsBytes());
    // Both pages show the same person. When there is no picture the labels are cleared, so the
    // previous face does not stay beside a new name.
    for (QLabel *l : {Foto, FotoAcesso}) {
        if (foto.isNull()) l->clear();
        else l->setPixmap(foto.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

void TPontoEletronico::NomeExit() {
    const QString nome = Nome->currentText().trimmed();
    if (nome.isEmpty()) return;
    AbrirVendedor(nome);
    // The focus moves to the password only on the register page; on the other page this method
    // merely loads the person.
    if (m_mostrado && PageControl1->currentWidget() == TsRegistro) Senha->setFocus();
}

// Leaves Ponto open on that single day and tells whether a row exists. Whatever Ponto held before
// is gone, including a timesheet; LayoutPaginas opens the period again when the other page is
// shown.
bool TPontoEletronico::AbrirDia(const QString &apelido, const QDate &data) {
    if (!AbreSql(*Ponto, Rede(),
                 QStringLiteral("select * from ponto where usuario=") + ColocarAspas(apelido) +
                     " and data=" + FormatarDataSql(FormatarData(data))))
        return false;
    return !Ponto->IsEmpty();
}

void TPontoEletronico::MostrarDia() {
    const bool comLinha = Ponto->Active() && !Ponto->IsEmpty();
    for (int i = 0; i < 4; ++i) {
        // Reads the record buffer and not the table, so a stamp that CarimbarPonto has set but not
        // stored appears as well.
        Batidas[i]->setText(comLinha ? HoraCampo(Ponto->FindField(QLatin1String(ColunasBatidas[i]))) : QString());
        Previstos[i]->setText(comLinha ? HoraCampo(Ponto->FindField(QLatin1String(ColunasPrevistas[i]))) : QString());
    }
}

void TPontoEletronico::SenhaEnter() {
    // The checks go from cheap to costly: blank password, blank name, then the person's row and
    // the password itself. Each refusal puts the focus on the field to correct. Only when all of
    // them pass is the time stamped.
    const QString senha = Senha->text();
    if (senha.trimmed().isEmpty()) Recusar(QStringLiteral("Senha em Branco !!!"), Senha);
    const QString nome = Nome->currentText().trimmed();
    if (nome.isEmpty()) Recusar(QStringLiteral("Nome não pode ficar em branco !!!"), Nome);
    // The person whose name is shown, even when the name field was never left.
    if (nome != m_nomeCarregado || !Vendedor->Active()) AbrirVendedor(nome);
    const bool temLinha = Vendedor->Active() && !Vendedor->IsEmpty();
    // The row is tested first; without one there would be no stored password to read.
    if (!temLinha || !ConferirSenhaPonto(senha, Vendedor->FieldByName(QStringLiteral("senha"))->AsString(),
                                         Vendedor->FieldByName(QStringLiteral("direitosenha"))->AsString()))
        Recusar(QStringLiteral("Senha Incorreta para [") + nome + QStringLiteral("] !!!"), Senha);
    CarimbarPonto();
}

void TPontoEletronico::CarimbarPonto() {
    const QString nome = Nome->currentText().trimmed();
    for (QPushButton *b : BtSiga) b->setEnabled(false);
    // A value of -1 means that no slot waits for confirmation, and SigaClick then does nothing.
    m_vaga = -1;
    if (Editando(Ponto)) Ponto->Cancel();
    // The time as the server tells it now, not the workstation's clock.
    LeDataServidor(Rede());
    const QDate hoje = Hoje();
    // A shift across midnight begun yesterday and not yet closed takes this punch.
    bool ontem = false;
    // Looks at yesterday first. With a planned shift from 22:00 to 06:00, an entry punched and no
    // exit, a punch at 06:03 today closes yesterday's row. If no such shift is open, Ponto is
    // opened again on today below.
    if (AbrirDia(nome, hoje.addDays(-1))) {
        const DiaPonto d = LerDia(*Ponto);
        for (int turno = 0; turno < 2 && !ontem; ++turno) {
            const int e = 2 * turno, s = e + 1;
            const bool cruza = !d.previsto[e].isEmpty() && !d.previsto[s].isEmpty() &&
                               ConverterHoraMinutos(d.previsto[e]) > ConverterHoraMinutos(d.previsto[s]);
            // Only a shift that was begun: a night missed yesterday does not swallow tonight's entry.
            ontem = cruza && !d.batido[e].isEmpty() && d.batido[s].isEmpty();
        }
    }
    if (!ontem) {
        bool temDia = AbrirDia(nome, hoje);
        bool temPrevisto = false;
        if (temDia) {
            const DiaPonto d = LerDia(*Ponto);
            // One planned time is enough. A row without any has no slot that could take a punch.
            for (const QString &p : d.previsto) temPrevisto = temPrevisto || !p.isEmpty();
        }
        if (!temDia || !temPrevisto) {
            // The day has no row or no planned times yet, so the registration is asked for them
            // and the day is read again. If there is still no row, the punch is refused.
            RegistrarPontoEletronico(nome, QStringLiteral("1"), Inicio(), Fim());
            temDia = AbrirDia(nome, hoje);
        }
        if (!temDia) {
            MostrarDia();
            Recusar(QStringLiteral("não existe registro de ponto para [") + nome + QStringLiteral("] Data [ ") +
                        FormatarData(hoje) + QStringLiteral(" ] !!!"),
                    Nome);
        }
    }
    MostrarDia();
    const DiaPonto d = LerDia(*Ponto);
    for (int i = 0; i < 4; ++i) {
        // The first slot that has a planned time and no punch takes the stamp. With 08:00, 12:00,
        // 13:00 and 17:00 planned and only the first punched, that is slot 1, the exit before
        // lunch. Slots without a planned time are passed over, so a person with one shift never
        // fills the second.
        if (!d.batido[i].isEmpty() || d.previsto[i].isEmpty()) continue;
        // Minutes are the finest unit kept; SigaClick compares the stored time in the same hh:mm
        // form.
        const QString hora = ExtrairHoraTexto(DataHoraServidorTexto).left(5);
        // The time is only placed in the edit buffer. Nothing reaches the table until SigaClick,
        // and leaving the form or returning to the name discards it.
        Ponto->Edit();
        m_vaga = i;
        Ponto->FieldByName(QLatin1String(ColunasBatidas[i]))->SetValue(QTime::fromString(hora, QStringLiteral("hh:mm")));
        MostrarDia();
        BtSiga[i]->setEnabled(true);
        Batidas[i]->setFocus();
        return;
    }
    // Gets here when no slot is left for the day. Nothing is being edited and the buttons stay
    // disabled.
    Nome->setFocus();
}

void TPontoEletronico::SigaClick() {
    if (!Editando(Ponto) || m_vaga < 0) return;
    // The update below does not go through Post, so the check that normally runs before a Post is
    // called directly. It throws when a planned entry has no exit.
    AntesGravarPonto();
    // Written only into a slot still empty: the same person punching on another station at
    // the same moment keeps the punch that came first.
    const QString coluna = QLatin1String(ColunasBatidas[m_vaga]);
    // The time and the row number are taken from the buffer now, because Cancel further down
    // throws the edit away.
    const QString hora = HoraCampo(Ponto->FieldByName(coluna));
    const QString recno = QString::number(Ponto->FieldByName(QStringLiteral("Recno"))->AsLargeInt());
    const bool gravou = ExecutaSql(QStringLiteral("update ponto set ") + coluna + "=" + ColocarAspas(hora) + " where recno=" +
                                       recno + " and " + coluna + " is null",
                                   Rede(), true, true);
    // The statement can succeed without changing a row, namely when the slot was filled in the
    // meantime. Reading the value back shows whose time is really stored.
    const QString guardada =
        HoraValor(RetornaValorSql(QStringLiteral("select ") + coluna + " from ponto where recno=" + recno, Rede()));
    // The row has been written by SQL, so the local edit has done its work and must not be posted
    // as well.
    Ponto->Cancel();
    // If another station stored 08:01 and this one holds 08:02, the punch is refused and the
    // message shows 08:01. Two punches in the same minute look alike and pass.
    if (!gravou || guardada != hora) {
        m_vaga = -1;
        for (QPushButton *b : BtSiga) b->setEnabled(false);
        Recusar(ApelidoUsuario + QStringLiteral(", este horário já foi registrado [") + guardada +
                    QStringLiteral("], bata o ponto novamente !!!"),
                Nome);
    }
    accept();
}

// Refuses a planned entry that has no planned exit, for either shift. The opposite case, an exit
// without an entry, is let through. As this runs before a Post, the exception also stops the
// record from being saved.
void TPontoEletronico::AntesGravarPonto() {
    for (int turno = 0; turno < 2; ++turno) {
        sql::Field *entrada = Ponto->FindField(QLatin1String(ColunasPrevistas[2 * turno]));
        sql::Field *saida = Ponto->FindField(QLatin1String(ColunasPrevistas[2 * turno + 1]));
        if (!entrada || !saida || entrada->IsNull() || !saida->IsNull()) continue;
        MostrarMensagem(QStringLiteral("Horário não pode ficar em Branco !!!"), TituloAtencao, QStringLiteral("OK"),
                        Cor::Vermelho);
        const int coluna = m_modeloPonto->columnOf(saida->FieldName());
        // Record numbers start at 1 and view rows at 0, hence the subtraction. The cell to be
        // filled in becomes the current one.
        if (coluna >= 0 && Ponto->RecNo() > 0) DbgPonto->setCurrentIndex(m_modeloPonto->index(Ponto->RecNo() - 1, coluna));
        Abortar();
    }
}

// ------------------------------------------------------------------ timesheet

DiaPonto TPontoEletronico::LerDia(const sql::Dataset &ds) const {
    DiaPonto d;
    // A closed or empty dataset gives a day with an invalid date and no times, for which
    // CalcularDiaPonto finds no balance.
    if (!ds.Active() || ds.IsEmpty()) return d;
    if (const sql::Field *f = ds.FindField(QStringLiteral("data"))) d.data = f->AsDate();
    for (int i = 0; i < 4; ++i) {
        // All times come out as hh:mm text, and a column that the query did not bring counts as
        // empty.
        d.batido[i] = HoraCampo(ds.FindField(QLatin1String(ColunasBatidas[i])));
        d.previsto[i] = HoraCampo(ds.FindField(QLatin1String(ColunasPrevistas[i])));
        d.correcao[i] = HoraCampo(ds.FindField(QLatin1String(ColunasCorrecoes[i])));
    }
    return d;
}

void TPontoEletronico::CalcularCampos(sql::Dataset &ds) {
    const DiaPonto d = LerDia(ds);
    if (sql::Field *f = ds.FindField(QStringLiteral("Dia"))) f->SetValue(ObterDiaSemana(d.data).left(3));
    // Both datasets share this handler, but only Ponto has the remaining calculated columns. The
    // corrections stop after the weekday.
    if (&ds != Ponto) return;
    const CalculoDia c = CalcularDiaPonto(d, Hoje());
    // Zero minutes are left blank in these two columns, while a balance of zero is written out.
    // The grid's colours depend on that, since an empty "Saldo" means a day without a balance.
    ds.FieldByName(QStringLiteral("Prev"))->SetValue(c.previstos ? FormatarMinutos(c.previstos) : QString());
    ds.FieldByName(QStringLiteral("Real"))->SetValue(c.trabalhados ? FormatarMinutos(c.trabalhados) : QString());
    ds.FieldByName(QStringLiteral("Saldo"))->SetValue(c.comSaldo ? FormatarMinutos(c.saldo) : QString());
}

void TPontoEletronico::ValidarHorario(sql::Field &campo, const QString &texto) {
    QString t = texto;
    // The edit mask may leave blanks and underscores in the text. What remains of an untouched
    // mask is ":", which clears the field, so a time can be removed by emptying its cell.
    t.remove(QLatin1Char(' ')).remove(QLatin1Char('_'));
    if (t.isEmpty() || t == QLatin1String(":")) {
        campo.Clear();
        return;
    }
    QTime hora = QTime::fromString(t, QStringLiteral("hh:mm"));
    // The second pattern takes an hour of one digit: "_8:30" arrives here as "8:30".
    if (!hora.isValid()) hora = QTime::fromString(t, QStringLiteral("h:mm"));
    if (!hora.isValid()) {
        // An impossible time such as 25:00 is cleared before the message, and the exception then
        // ends the edit of the cell.
        campo.Clear();
        MostrarMensagem(QStringLiteral("Horário Invalido !!!"), TituloAtencao, QStringLiteral("OK"), Cor::Vermelho);
        Abortar();
    }
    campo.SetValue(hora);
}

// Works in three passes: hide and lock each column, show those in ordem at their positions, then
// unlock the four times in horas if alterar allows it. The order matters, since the first pass
// would undo the others. The two lists run in parallel, so rotulos needs a title for each name in
// ordem.
void TPontoEletronico::ConfigurarCampos(sql::Dataset *ds, const QStringList &ordem, const QStringList &rotulos,
                                        const char *const (&horas)[4], bool alterar) {
    for (sql::Field *f : ds->FieldList()) {
        f->SetVisible(false);
        f->SetReadOnly(true);
    }
    for (int i = 0; i < ordem.size(); ++i) {
        sql::Field *f = ds->FindField(ordem[i]);
        // A name the query did not bring is skipped, and the other columns still find their place.
        if (!f) continue;
        f->SetIndex(i);
        f->SetVisible(true);
        f->SetDisplayLabel(rotulos[i]);
    }
    // Times read as hh:mm whatever type the driver gives a time column.
    for (const auto *colunas : {&ColunasBatidas, &ColunasPrevistas, &ColunasCorrecoes})
        for (const char *nome : *colunas)
            if (sql::Field *f = ds->FindField(QLatin1String(nome)))
                f->OnGetText = [](sql::Field &campo, QString &texto, bool) { texto = HoraCampo(&campo); };
    if (sql::Field *f = ds->FindField(QStringLiteral("data"))) f->SetDisplayFormat(QStringLiteral("dd/mm/yy"));
    // The times a user may type, checked as times.
    for (const char *nome : horas) {
        sql::Field *f = ds->FindField(QLatin1String(nome));
        if (!f) continue;
        f->SetReadOnly(!alterar);
        f->SetEditMask(QStringLiteral("99:99;1;_"));
        // Typed text goes through ValidarHorario instead of straight into the field, so an invalid
        // time never gets stored.
        f->OnSetText = [this](sql::Field &campo, const QString &texto) { ValidarHorario(campo, texto); };
    }
}

void TPontoEletronico::ConfigurarCamposPonto() {
    ConfigurarCampos(Ponto,
                     {"Dia", "data", "Entradaturnoum", "Saidaturnoum", "Entradaturnodois", "Saidaturnodois",
                      "EntradaPrevistaturnoum", "SaidaPrevistaturnoum", "EntradaPrevistaturnodois",
                      "SaidaPrevistaturnodois", "Prev", "Real", "ForaHor", "Saldo"},
                     {"Dia", "Data", "Entrada 1", "Saída 1", "Entrada 2", "Saída 2", "Prev - Ent 1", "Prev - Saí 1",
                      "Prev - Ent  2", "Prev - Saí 2", "Prev.", "Real", "Fora hor", "Saldo"},
                     ColunasPrevistas, m_alterarPrevisto);
}

void TPontoEletronico::ConfigurarCamposAjustado() {
    // Both rights are required: administration opens the page for other employees, and the second
    // one allows their times to be changed.
    const bool alterar = m_administracao && m_alterarAjuste;
    ConfigurarCampos(DbPontoAjustado,
                     {"Dia", "data", "CorrecaoEntradaturnoum", "CorrecaoSaidaturnoum", "CorrecaoEntradaturnodois",
                      "CorrecaoSaidaturnodois", "motivo"},
                     {"Dia", "Data", "Entrada 1", "Saída 1", "Entrada 2", "Saída 2", "Motivo Ocorrência [ F3 ]"},
                     ColunasCorrecoes, alterar);
    // The reason comes from the lookup; the detail is typed below the grid.
    if (sql::Field *f = DbPontoAjustado->FindField(QStringLiteral("motivo"))) f->SetReadOnly(!alterar);
    if (sql::Field *f = DbPontoAjustado->FindField(QStringLiteral("Ocorrencia"))) f->SetReadOnly(!alterar);
}

// Opens the same rows twice, so planned times and corrections can be edited in separate grids. The
// columns are set up again after each opening. A change saved through one dataset shows in the
// other only after a refresh, which DepoisGravarCorrecao does for the timesheet.
void TPontoEletronico::AbrirPeriodo() {
    const QString sql = QStringLiteral("select * from ponto where usuario=") + ColocarAspas(Empregado()) +
                        " and data>=" + FormatarDataSql(FormatarData(Inicio())) +
                        " and data<=" + FormatarDataSql(FormatarData(Fim())) + " order by data";
    AbreSql(*Ponto, Rede(), sql);
    ConfigurarCamposPonto();
    AbreSql(*DbPontoAjustado, Rede(), sql);
    ConfigurarCamposAjustado();
    Q_EMIT DbPontoAjustado->currentChanged(DbPontoAjustado->CurrentViewRow());
}

// Fills the arrays behind the totals, indexed by day of the month, from the rows already in Ponto.
// Everything is zeroed first, so days without a row or without a balance count as nothing.
void TPontoEletronico::PercorrerDias() {
    MinutosPrevistos.fill(0);
    MinutosTrabalhados.fill(0);
    MinutosForaHorario.fill(0);
    SaldoDia.fill(QString());
    if (!Ponto->Active()) return;
    const QDate hoje = Hoje();
    // The walk moves the dataset's cursor, so the record is noted here and restored at the end;
    // otherwise the user would lose his place after saving a correction.
    const int atual = Ponto->RecNo();
    for (Ponto->First(); !Ponto->Eof(); Ponto->Next()) {
        const DiaPonto d = LerDia(*Ponto);
        if (!d.data.isValid() || d.data > hoje) continue;
        const CalculoDia c = CalcularDiaPonto(d, hoje);
        if (!c.comSaldo) continue;
        const int dia = d.data.day();
        SaldoDia[dia] = FormatarMinutos(c.saldo);
        MinutosPrevistos[dia] = c.previstos;
        if (c.trabalhados) MinutosTrabalhados[dia] = c.trabalhados;
    }
    if (atual > 0) Ponto->SetRecNo(atual);
    else Ponto->First();
}

// Checks the input, has the period's days registered, opens them and works out the totals. Each
// check throws, so nothing is registered or opened for an invalid period.
void TPontoEletronico::MontarClick() {
    const QString empregado = Empregado();
    if (empregado.isEmpty()) Recusar(QStringLiteral("Nome não pode ficar em branco !!!"), Funcionario);
    ValidarData(DataInicio->text(), QStringLiteral("Data Início"), DataInicio);
    ValidarData(DataFim->text(), QStringLiteral("Data Fim"), DataFim);
    const QDate inicio = Inicio(), fim = Fim();
    // A period needs at least two different days; the same date at both ends is refused.
    if (inicio >= fim) Recusar(QStringLiteral("a data fim não pode ser menor ou igual a data início !!!"), DataInicio);
    // The count is the difference between the dates: 01/03 to 31/03 gives 30 and passes.
    if (inicio.daysTo(fim) > 31)
        Recusar(ApelidoUsuario + QStringLiteral(", o período não pode passar de 31 dias !!!"), DataInicio);
    ui::CursorEspera();
    try {
        // The days are registered before the period is opened, so that the query below can already
        // find the new rows.
        RegistrarPontoEletronico(empregado, QStringLiteral("1"), inicio, fim);
        AbrirVendedor(empregado);
        LbAjustes->setText(QStringLiteral("0"));
        LbAjustesPercentual->setText(QStringLiteral("0%"));
        // The timesheet grid is held still while its dataset is closed and opened again; the
        // handler below must release it if something fails in between.
        Ponto->DisableControls();
        AbrirPeriodo();
        Ponto->EnableControls();
        for (QTableView *g : {DbgPonto, DbgAjustado}) g->resizeColumnsToContents();
        // This call only counts the adjusted days. It also clears the arrays of planned minutes
        // and balances, so PercorrerDias has to come after it and CalcularTotais last.
        Imprimir(false);
        PercorrerDias();
        Ponto->First();
        CalcularTotais();
    } catch (...) {
        // Undoes the two things left open, the disabled controls and the wait cursor, and passes
        // the exception on. Button clicks stop an EAbort in Seguro, and LayoutPaginas has its own
        // catch.
        if (Ponto->ControlsDisabled()) Ponto->EnableControls();
        ui::CursorNormal();
        throw;
    }
    ui::CursorNormal();
}

void TPontoEletronico::CalcularTotais() {
    const QDate hoje = Hoje();
    QDate mes = QDate::fromString(QStringLiteral("01/") + MesAno->text(), QStringLiteral("dd/MM/yyyy"));
    if (!mes.isValid()) mes = Inicio();
    int dias = 31;
    if (mes.isValid()) {
        // In the current month the totals stop at today, so on the 14th only days 1 to 14 are
        // added. Any other month runs to its last day.
        dias = mes.year() == hoje.year() && mes.month() == hoje.month() ? hoje.day() : ContarDiasMes(mes);
    }
    int previstos = 0, trabalhados = 0, fora = 0;
    // The second condition keeps the index within the arrays, which are used by day from 1 to 31.
    for (int d = 1; d <= dias && d < 32; ++d) {
        previstos += MinutosPrevistos[d];
        trabalhados += MinutosTrabalhados[d];
        fora += MinutosForaHorario[d];
    }
    LbPrevisto->setText(QStringLiteral(" ") + FormatarMinutos(previstos));
    LbRealizado->setText(QStringLiteral(" ") + FormatarMinutos(trabalhados));
    LbForaHorario->setText(QStringLiteral(" ") + FormatarMinutos(fora));
    // Only one of the two labels is filled, and the report relies on that to pick the balance.
    // With 480 planned and 450 worked the debit is -30 minutes; with 500 worked the credit is
    // worked out as -20 and shown without its minus sign. Equal sums count as a credit of zero.
    if (previstos > trabalhados) {
        LbDebito->setText(QStringLiteral(" ") + FormatarMinutos(trabalhados - previstos - fora));
        LbCredito->clear();
    } else {
        LbCredito->setText(QStringLiteral(" ") + FormatarMinutos(previstos - trabalhados - fora).remove(QLatin1Char('-')));
        LbDebito->clear();
    }
}

// ------------------------------------------------------------------ corrections

void TPontoEletronico::AntesGravarCorrecao() {
    // The row is noted at the start, so that each failed check can put the user back on the cell
    // in question.
    const int linha = DbPontoAjustado->RecNo() - 1;
    auto selecionar = [this, linha](const QString &campo) {
        const int coluna = m_modeloAjustado->columnOf(campo);
        if (coluna >= 0 && linha >= 0) DbgAjustado->setCurrentIndex(m_modeloAjustado->index(linha, coluna));
        DbgAjustado->setFocus();
    };
    const QString motivo = DbPontoAjustado->FieldByName(QStringLiteral("motivo"))->AsString().trimmed();
    if (motivo.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Ocorrência não pode ficar em Branco !!!"), TituloAtencao,
                        QStringLiteral("OK"), Cor::Vermelho);
        selecionar(QStringLiteral("motivo"));
        Abortar();
    }
    // The reason must match an entry of the table of occurrences. This catches text that was typed
    // by hand and not taken from the F3 list.
    if (ContaSql(QStringLiteral("select count(*) from pontooco where descricao=") + ColocarAspas(motivo), Rede()).toInt() == 0) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Ocorrência incorreta !!!"), TituloAtencao, QStringLiteral("OK"),
                        Cor::Vermelho);
        selecionar(QStringLiteral("motivo"));
        Abortar();
    }
    if (DbPontoAjustado->FieldByName(QStringLiteral("Ocorrencia"))->AsString().trimmed().isEmpty())
        Recusar(ApelidoUsuario + QStringLiteral(", Detalhe da Ocorrência não pode ficar em ") + QStringLiteral("branco !!!"),
                EdtOcorrencia);
    bool algumHorario = false;
    for (const char *nome : ColunasCorrecoes) algumHorario = algumHorario || !DbPontoAjustado->FieldByName(QLatin1String(nome))->IsNull();
    // A correction without times is allowed, for instance to record only a reason, but the user
    // has to confirm it. Any answer other than "SIM" stops the save.
    if (!algumHorario &&
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi definido nenhum horário, confirma ?"), TituloAtencao,
                        QStringLiteral("?"), Cor::Amarelo) != QLatin1String("SIM")) {
        selecionar(QLatin1String(ColunasCorrecoes[0]));
        Abortar();
    }
    // Set after all checks and still before the Post, so the name of the user is stored in the
    // same write as the correction.
    DbPontoAjustado->FieldByName(QStringLiteral("usuarioocorrencia"))->SetValue(ApelidoUsuario);
}

void TPontoEletronico::DepoisGravarCorrecao() {
    GravarLog(QStringLiteral("Ponto Ocorrência"), QStringLiteral("Funcionário = ") + Empregado());
    // The record is the same but its user has just changed, so the label beside the detail has to
    // be told.
    Q_EMIT DbPontoAjustado->currentChanged(DbPontoAjustado->CurrentViewRow());
    // The timesheet shows the same rows: its worked hours and balances take the correction.
    if (Ponto->Active() && !Editando(Ponto)) {
        // Skipped while a planned time is being edited, since a refresh would put that edit at
        // risk. PercorrerDias then brings the arrays up to date before the totals are added again.
        Ponto->Refresh();
        PercorrerDias();
    }
    CalcularTotais();
}

void TPontoEletronico::SalvarClick() {
    // The Post runs AntesGravarCorrecao first and DepoisGravarCorrecao afterwards. If a check
    // refuses, the record stays in edit and the typed text is kept.
    if (Editando(DbPontoAjustado)) DbPontoAjustado->Post();
}

void TPontoEletronico::CancelarClick() {
    if (Editando(Ponto)) Ponto->Cancel();
    if (Editando(DbPontoAjustado)) DbPontoAjustado->Cancel();
}

void TPontoEletronico::OcorrenciaClick() {
    ui::CursorEspera();
    try {
        // The cursor is restored on both ways out, by the handler below or after the call.
        EditarTabela(QStringLiteral("pontooco"), QStringLiteral("M"), QString(), 0, QString(), this);
    } catch (...) {
        ui::CursorNormal();
        throw;
    }
    ui::CursorNormal();
}

void TPontoEletronico::MotivoF3() {
    // The lookup writes into the field of the current record, so it needs the rights and a record
    // to write to.
    if (!m_administracao || !m_alterarAjuste || !DbPontoAjustado->Active() || DbPontoAjustado->IsEmpty()) return;
    // The record goes into edit before the lookup opens, because the chosen description is put
    // straight into the field.
    DbPontoAjustado->Edit();
    QString resultado;
    AbrirF3Sql(QStringLiteral("pontooco"), QStringLiteral("rede"), QStringLiteral("descricao"), QString(), QString(),
               QStringLiteral("Tabela de Ocorrências"), 100, 0, 0, 300,
               DbPontoAjustado->FieldByName(QStringLiteral("motivo")), QStringLiteral("descricao"), QString(), nullptr,
               QString(), true, QString(), QString(), QString(), 0, resultado);
}

// ------------------------------------------------------------------ print

void TPontoEletronico::Imprimir(bool mostrar) {
    // Serves two purposes. With mostrar false it works out the number and percentage of adjusted
    // days for the labels and drops its table again; with true it goes on to build and show the
    // report. In both cases the work is done on a temporary copy, so the real punches are not
    // touched.
    MinutosPrevistos.fill(0);
    SaldoDia.fill(QString());
    const QString tabela = TabelaImpressao();
    const QString empregado = Empregado();
    // A temporary table of this connection: two stations printing the same person never meet.
    ExecutaSql(QStringLiteral("drop temporary table if exists ") + tabela, Rede(), false, true);
    // The extra columns borrow their types from existing ones: the copies of recno hold minutes
    // and the copies of ocorrencia hold text. Their copied content means nothing and is cleared by
    // the next statement.
    ExecutaSql(QStringLiteral("create temporary table ") + tabela +
                   " select data,entradaprevistaturnoum,entradaturnoum,saidaprevistaturnoum,recno,saidaturnoum,"
                   "correcaoentradaturnoum,correcaoentradaturnodois,correcaosaidaturnoum,correcaosaidaturnodois,"
                   "entradaprevistaturnodois,entradaturnodois,saidaprevistaturnodois,saidaturnodois,ocorrencia,"
                   "recno as trab,recno as devida,recno as saldo,ocorrencia as imptrab,"
                   "ocorrencia as impdescartado,ocorrencia as impsaldo from ponto where usuario=" +
                   ColocarAspas(empregado) + " and data>=" + FormatarDataSql(FormatarData(Inicio())) +
                   " and data<=" + FormatarDataSql(FormatarData(Fim())) + " order by data",
               Rede(), false, true);
    // If this fails the copied numbers would be printed as hours, so the work stops here.
    if (!ExecutaSql(QStringLiteral("update ") + tabela +
                        " set trab=0,devida=0,saldo=0,imptrab='',impdescartado='',impsaldo=''",
                    Rede(), true, true))
        Abortar();
    // In the copy each correction replaces its punch, so the report shows the times that count.
    // The correction columns stay as they are and are used below to recognise an adjusted day.
    for (int i = 0; i < 4; ++i)
        ExecutaSql(QStringLiteral("update ") + tabela + " set " + QLatin1String(ColunasBatidas[i]) + "=" +
                       QLatin1String(ColunasCorrecoes[i]) + " where " + QLatin1String(ColunasCorrecoes[i]) +
                       " is not null",
                   Rede(), false, true);
    QSqlQuery q;
    int corrigidos = 0, linhas = 0;
    if (AbreSql(q, Rede(), QStringLiteral("select * from ") + tabela + " order by data")) {
        const QDate hoje = Hoje();
        while (q.next()) {
            ++linhas;
            DiaPonto d;
            d.data = q.value(QStringLiteral("data")).toDate();
            bool corrigido = false;
            // The correction slots of the day are left empty on purpose: the punches read here
            // already contain them.
            for (int i = 0; i < 4; ++i) {
                d.previsto[i] = HoraValor(q.value(QLatin1String(ColunasPrevistas[i])));
                d.batido[i] = HoraValor(q.value(QLatin1String(ColunasBatidas[i])));
                corrigido = corrigido || !q.value(QLatin1String(ColunasCorrecoes[i])).isNull();
            }
            if (corrigido) ++corrigidos;
            LbAjustes->setText(QString::number(corrigidos));
            // The row is counted before the division, so there is never a division by zero. With 3
            // adjusted days among 20 rows it shows 15 %, rounded down. Future days take part in
            // the count because they are skipped only afterwards.
            LbAjustesPercentual->setText(QString::number(corrigidos * 100 / linhas) + QStringLiteral(" %"));
            if (!d.data.isValid() || d.data > hoje) continue;
            const CalculoDia c = CalcularDiaPonto(d, hoje);
            const int saldo = c.trabalhados - c.previstos;
            const QString trab = FormatarMinutos(c.trabalhados);
            // The minutes go into the number columns, and the printable text beside them is left
            // empty for zero, so such cells print blank.
            ExecutaSql(QStringLiteral("update ") + tabela + " set devida=" + QString::number(c.previstos) +
                           ",trab=" + QString::number(c.trabalhados) + ",saldo=" + QString::number(saldo) +
                           ",imptrab=" + ColocarAspas(trab == QLatin1String("00:00") ? QString() : trab) +
                           ",impsaldo=" + ColocarAspas(saldo ? FormatarMinutos(saldo) : QString()) +
                           " where recno=" + QString::number(q.value(QStringLiteral("recno")).toLongLong()),
                       Rede(), false, true);
        }
    }
    LbCredito->setText(LbCredito->text().remove(QLatin1Char('-')));
    if (!mostrar) {
        // The dataset lets go of the temporary table before it is dropped.
        ImpPonto->Close();
        ExecutaSql(QStringLiteral("drop temporary table if exists ") + tabela, Rede(), false, true);
        return;
    }
    // On this path the table stays behind; the next run or the closing of the form drops it.
    AbreSql(*ImpPonto, Rede(), QStringLiteral("select * from ") + tabela + " order by data");

    // The generic list layout: titles, logo, thirteen columns, totals and the signatures.
    auto *holder = new TImpressaoPonto(this);
    relatorio::Relatorio &rel = holder->Relatorio;
    rel.titulo = QStringLiteral("Horas Trabalhadas");
    rel.fontePadrao.tamanho = 7;
    const QString mes = MesAno->text();
    struct Coluna {
        const char *titulo, *campo;
        bool previsto, centro;
    };
    // One table drives both the copying of the rows and the layout: the title, the column it comes
    // from, whether it is a planned time, printed in grey, and whether it is centred. A new column
    // is added here, and the last entry takes the remaining width.
    const Coluna colunas[] = {
        {"Data", "data", false, false},
        {"Ent.Pv(1)", "entradaprevistaturnoum", true, false},
        {"Ent.Re(1)", "entradaturnoum", false, false},
        {"Sai.Pv(1)", "saidaprevistaturnoum", true, false},
        {"Sai.Re(1)", "saidaturnoum", false, false},
        {"Ent.Pv(2)", "entradaprevistaturnodois", true, true},
        {"Ent.Re(2)", "entradaturnodois", false, true},
        {"Sai.Pv(2)", "saidaprevistaturnodois", true, false},
        {"Sai.Re(2)", "saidaturnodois", false, true},
        {"Fora Hor", "impdescartado", false, true},
        {"Total Hr", "imptrab", false, true},
        {"Saldo", "impsaldo", false, true},
        {"Ocorrência", "ocorrencia", false, false},
    };
    QStringList campos;
    for (const Coluna &c : colunas) campos << QLatin1String(c.campo);
    holder->Dados = relatorio::TabelaDados(campos);
    // The rows are copied as ready text into the holder, so the preview does not depend on
    // ImpPonto staying open.
    for (ImpPonto->First(); !ImpPonto->Eof(); ImpPonto->Next()) {
        QVariantList linha;
        for (const Coluna &c : colunas) {
            const sql::Field *f = ImpPonto->FindField(QLatin1String(c.campo));
            if (!f) linha << QString();
            else if (f->DataType() == sql::FieldType::Date) linha << FormatarData(f->AsDate());
            else if (QLatin1String(c.campo).contains(QLatin1String("turno"))) linha << HoraCampo(f);
            else linha << f->AsString();
        }
        holder->Dados.AdicionarLinha(linha);
    }
    // The report gets a pointer and not a copy, so the rows must not be replaced or freed while it
    // is in use.
    rel.DefinirFonte(&holder->Dados);

    using relatorio::MmDePixels;
    const double largura = rel.LarguraUtil();
    relatorio::Banda &titulo = rel.AdicionarBanda(relatorio::TipoBanda::CabecalhoPagina, QStringLiteral("Cabecalho"), 22);
    relatorio::Elemento &logo = titulo.Adicionar(relatorio::TipoElemento::Imagem, QStringLiteral("Imagem"), 0, 0, 30, 15);
    if (Variaveis) logo.imagem = Variaveis->LogoEmpresa;
    // The month is taken apart by position: "03/2025" gives "03" from the first two characters and
    // "2025" from the fourth on.
    relatorio::Elemento &principal = titulo.AdicionarTexto(
        QStringLiteral("TituloPrincipal"),
        QStringLiteral("Horas Trabalhadas de ") + empregado + QStringLiteral(" Mês/Ano=") + mes.left(2) + "/" + mes.mid(3),
        32, 0, largura - 32, 6);
    principal.fonte = relatorio::Fonte{QStringLiteral("Arial"), 11, true};
    titulo.AdicionarTexto(QStringLiteral("TituloSecundario"), NomeEmpresaCompleto, 32, 7, largura - 32, 5);
    titulo.AdicionarTexto(QStringLiteral("TituloTerciario"), QStringLiteral("Pv=Previsto Re=Real (1)=Turno"), 32, 13,
                          largura - 32, 5);
    titulo.AdicionarSistema(QStringLiteral("Pagina"), relatorio::CampoSistema::PaginaDeTotal, largura - 30, 17, 30, 4,
                            QStringLiteral("Pág. %1/%2"))
        .alinhamento = relatorio::Alinhamento::Direita;
    // The page label shows the total number of pages, which is known only after the whole report
    // has been laid out once.
    rel.duasPassagens = true;
    relatorio::Banda &cabecalho = rel.AdicionarBanda(relatorio::TipoBanda::CabecalhoColunas, QStringLiteral("Colunas"), 5);
    relatorio::Banda &detalhe = rel.AdicionarBanda(relatorio::TipoBanda::Detalhe, QStringLiteral("Detalhe"), 4);
    double x = 0;
    int n = 1;
    for (const Coluna &c : colunas) {
        const bool ultima = &c == &colunas[std::size(colunas) - 1];
        // The first twelve columns are 50 pixels wide. The last one, the occurrence, gets what is
        // left of the page but at least 100 pixels.
        const double w = ultima ? std::max(MmDePixels(100), largura - x) : MmDePixels(50);
        // Numbers are padded to two digits, so the names run from Lb01 and Db01 in the order of
        // the columns.
        const QString numero = QStringLiteral("%1").arg(n++, 2, 10, QLatin1Char('0'));
        relatorio::Elemento &rotulo = cabecalho.AdicionarTexto(QStringLiteral("Lb") + numero,
                                                               QString::fromUtf8(c.titulo), x, 0, w, 4.5);
        rotulo.fonte = relatorio::Fonte{QStringLiteral("Arial"), 7, true};
        rotulo.bordas = relatorio::BordaBase;
        relatorio::Elemento &campo = detalhe.AdicionarCampo(QStringLiteral("Db") + numero, QLatin1String(c.campo), x, 0, w, 4);
        if (c.previsto) {
            campo.fonte = relatorio::Fonte{QStringLiteral("Arial"), 7, false, true};
            campo.cor = Qt::gray;
        }
        if (c.centro) rotulo.alinhamento = campo.alinhamento = relatorio::Alinhamento::Centro;
        // The text of the occurrence may be longer than its column and is not cut off.
        if (ultima) campo.cortarTexto = false;
        x += w;
    }
    relatorio::Banda &sumario = rel.AdicionarBanda(relatorio::TipoBanda::Sumario, QStringLiteral("Sumario"), 16);
    // CalcularTotais leaves one of the two labels empty, so the filled one is the balance to
    // print.
    const QString saldo = LbCredito->text().trimmed().isEmpty() ? LbDebito->text() : LbCredito->text();
    sumario.AdicionarLinha(QStringLiteral("Linha"), 0, 0.5, largura, 0);
    // The sums are taken from the labels on screen, not from the printed rows, so they are those
    // of the last calculation.
    sumario.AdicionarTexto(QStringLiteral("SomaLabel1"), QStringLiteral("Horas Devidas = ") + LbPrevisto->text(),
                           MmDePixels(50), 1.5, MmDePixels(190), 4);
    sumario.AdicionarTexto(QStringLiteral("SomaLabel2"), QStringLiteral("Horas Trabalhadas = ") + LbRealizado->text(),
                           MmDePixels(250), 1.5, MmDePixels(190), 4);
    sumario.AdicionarTexto(QStringLiteral("SomaLabel3"), QStringLiteral("Saldo = ") + saldo, MmDePixels(450), 1.5,
                           std::min(MmDePixels(190), largura - MmDePixels(450)), 4);
    sumario.AdicionarTexto(QStringLiteral("QrMemo1"),
                           QStringLiteral("Ass: ") + empregado +
                               QStringLiteral("__________________           Ass: Gerente ______________________"),
                           0, 10, largura, 4);

    // Over the modal time clock the preview is modal by the form base's rule.
    if (!PreImprimeNovo) PreImprimeNovo = new TPreImprimeNovo;
    // The holder goes along with the report, so that closing the preview frees both together with
    // the rows.
    ImprimirRelatorioFortes(holder, &rel, QStringLiteral("S"), false, QString(), 1, QStringLiteral("N"), QString());
}

void TPontoEletronico::ImprimirClick() {
    if (Empregado().isEmpty()) Recusar(QStringLiteral("Nome não pode ficar em branco !!!"), Funcionario);
    Imprimir(true);
}

// ------------------------------------------------------------------ keys and closing

bool TPontoEletronico::eventFilter(QObject *objeto, QEvent *evento) {
    // The handlers below may refuse with EAbort, which must not pass through Qt's event delivery.
    // The refused event then counts as handled.
    try {
        if (evento->type() == QEvent::FocusIn && objeto == Nome) NomeEnter();
        // The flag keeps focus changes from loading a person before the form has been set up.
        if (evento->type() == QEvent::FocusOut && objeto == Nome && m_mostrado) NomeExit();
        if (evento->type() == QEvent::FocusOut && objeto == MesAno) MesAnoExit();
        if (evento->type() == QEvent::KeyPress) {
            auto *tecla = static_cast<QKeyEvent *>(evento);
            const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
            // Enter in the password box is what starts a punch; there is no separate button for
            // it. The focus then lands on the slot that was filled or on the field that was
            // refused.
            if (enter && objeto == Senha) {
                SenhaEnter();
                return true;
            }
            if (enter && objeto == Nome) {
                Senha->setFocus();
                return true;
            }
            if (enter && objeto == Funcionario) {
                MesAno->setFocus();
                return true;
            }
            // Ctrl+Delete is swallowed in both grids, so no day can be removed from the table
            // through them.
            if ((objeto == DbgPonto || objeto == DbgAjustado) && tecla->key() == Qt::Key_Delete &&
                (tecla->modifiers() & Qt::ControlModifier))
                return true;
            // The lookup opens only from the reason column, which is recognised by its field and
            // not by its position.
            if (objeto == DbgAjustado && tecla->key() == Qt::Key_F3 &&
                m_modeloAjustado->fieldAt(DbgAjustado->currentIndex().column()) ==
                    DbPontoAjustado->FindField(QStringLiteral("motivo"))) {
                MotivoF3();
                return true;
            }
        }
    } catch (const EAbort &) {
        return true;
    }
    return ZvForm::eventFilter(objeto, evento);
}

void TPontoEletronico::closeEvent(QCloseEvent *evento) {
    // A stamp not confirmed with "&Siga" is dropped.
    if (Editando(Ponto)) Ponto->Cancel();
    // Open edits are cancelled before the datasets are closed, so closing the form never saves
    // anything by itself.
    if (Editando(DbPontoAjustado)) DbPontoAjustado->Cancel();
    Ponto->Close();
    Vendedor->Close();
    ImpPonto->Close();
    // A temporary table lasts as long as its connection, which does not belong to this form, so it
    // is dropped here by hand.
    ExecutaSql(QStringLiteral("drop temporary table if exists ") + TabelaImpressao(), Rede(), false, true);
    ZvForm::closeEvent(evento);
}

void InstalarPontoEletronico() {
    // The tool bar minimises the main form around it; a new form each time, freed on close.
    FormulariosModulos().insert(QStringLiteral("TPontoEletronico"), [] {
        // The form is created for a single use: exec() returns after it has closed, and the
        // pointer must not be used from then on.
        auto *form = new TPontoEletronico(FormPrincipal);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->exec();
    });
}

}  // namespace zv
