/*
 * Issues bank slips for the titles in the scratch table TabelaTempBoleto and settles receivables
 * from a bank's return file. On the first show, FormShow opens the two datasets and loads the
 * bank's free text, or has a timer close the form when the titles span several accounts.
 * SigaBoletoClick saves that text and hands it to GerarBoletoZv for a slip or a batch.
 * BtLerRetornoClick checks its fields before LerRetornoBaixa takes a lock, matches the file's
 * titles to recpag and reports to the memo and the log. Scroll must run before SalvarInstrucao,
 * which compares against the copy Scroll keeps in m_instrucao.
 */
#include "finance/CprBoleto.h"

#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "core/listas.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/numeracao.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/gravacaoconjunta.h"
#include "database/travabanco.h"
#include "finance/Boleto.h"
#include "finance/ComumFinanceiro.h"
#include "output/escolherimpressora.h"
#include "output/rotinasimpressao.h"
#include "platform/boleto/boleto.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/entradatipada.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/trabalho.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace zv {

using financeiro::Rede;
using financeiro::Tmp;

namespace {

// ASCII digits only: a digit of another script counts as none.
int Digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0; }
// Amounts from the return file are whole ten-thousandths, so 1234500 becomes 123.45 and is shown
// with two decimals. Keep every amount passed here in that unit.
QString Moeda(qint64 valor) { return FormatarNumero(double(valor) / 10000.0, 2); }

// Due dates before today red, after it green, today black.
class DelegadoBoleto : public sql::DatasetDelegate {
public:
    using sql::DatasetDelegate::DatasetDelegate;
    // Takes the due date of the row being painted through ValueAt, so the dataset's current row
    // does not matter and is not moved. A missing column or an invalid date leaves the text black,
    // the same as a title due today.
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        // The cast gives null for a model of another class; the cell is then painted black instead
        // of reading a dataset that is not there.
        const auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        QColor texto = Qt::black;
        if (modelo) {
            const sql::Dataset &ds = *modelo->dataset();
            const sql::Field *f = ds.FindField(QStringLiteral("DataVencimento"));
            const QDate venc = f ? ds.ValueAt(indice.row(), f).toDate() : QDate();
            if (venc.isValid() && venc < DataServidor) texto = Qt::red;
            else if (venc.isValid() && venc > DataServidor) texto = QColor(0, 128, 0);
        }
        PintarComFundo(p, opcao, indice, Qt::white, texto);
    }
};

}  // namespace

// Builds the three tabs and wires them, but runs no query of its own on the titles: that waits for
// FormShow. Datasets, timer and widgets are parented to the form or to its children, so Qt
// destroys them with it and the destructor has nothing to do.
TBoletoBancario::TBoletoBancario(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("TBoletoBancario"));
    setWindowTitle(QStringLiteral(" Emitir Boleto e Lote para o banco"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    Banco = new sql::Dataset(this);
    ArqBoleto = new sql::Dataset(this);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    PnBoleto = new QFrame(this);
    PnBoleto->setObjectName(QStringLiteral("PnBoleto"));
    raiz->addWidget(PnBoleto);
    auto *v = new QVBoxLayout(PnBoleto);
    LbTitulo = new QLabel(QStringLiteral("Emissão bancária"), PnBoleto);
    LbTitulo->setObjectName(QStringLiteral("LbTitulo"));
    QFont fonte = LbTitulo->font();
    fonte.setBold(true);
    fonte.setPointSize(12);
    LbTitulo->setFont(fonte);
    v->addWidget(LbTitulo);
    Pg = new QTabWidget(PnBoleto);
    Pg->setObjectName(QStringLiteral("Pg"));
    v->addWidget(Pg, 1);

    PgBoletoEmitir = new QWidget(Pg);
    PgBoletoEmitir->setObjectName(QStringLiteral("PgBoletoEmitir"));
    Pg->addTab(PgBoletoEmitir, QStringLiteral("Emitir Boleto"));
    {
        auto *e = new QVBoxLayout(PgBoletoEmitir);
        LbBanco = new QLabel(QStringLiteral(" Descrição livre no boleto do banco "), PgBoletoEmitir);
        LbBanco->setObjectName(QStringLiteral("LbBanco"));
        DbObservacaoBanco = new QPlainTextEdit(PgBoletoEmitir);
        DbObservacaoBanco->setObjectName(QStringLiteral("DbObservacaoBanco"));
        DbObservacaoBanco->setMinimumSize(460, 120);
        CkBoletoLazer = new QCheckBox(QStringLiteral("Gerar Boleto"), PgBoletoEmitir);
        CkBoletoLazer->setObjectName(QStringLiteral("CkBoletoLazer"));
        CkLote = new QCheckBox(QStringLiteral("Gerar Arquivo de Lote"), PgBoletoEmitir);
        CkLote->setObjectName(QStringLiteral("CkLote"));
        // Starts hidden, yet SigaBoletoClick tests whether it is checked, not whether it is
        // visible, so checking it from code still selects the batch.
        CkLote->setVisible(false);
        e->addWidget(LbBanco);
        e->addWidget(DbObservacaoBanco, 1);
        auto *h = new QHBoxLayout;
        h->addWidget(CkBoletoLazer);
        h->addWidget(CkLote);
        h->addStretch(1);
        e->addLayout(h);
    }
    PgBoletoRelacao = new QWidget(Pg);
    PgBoletoRelacao->setObjectName(QStringLiteral("PgBoletoRelacao"));
    Pg->addTab(PgBoletoRelacao, QStringLiteral("Relação de Boletos"));
    {
        auto *r = new QVBoxLayout(PgBoletoRelacao);
        DbgRecPag = NovaGrade(PgBoletoRelacao, "DbgRecPag");
        // The delegate is a child of the grid and reads the DataVencimento column by name, so the
        // query behind ArqBoleto has to keep returning that column for the colours to work.
        sql::LigarGrade(DbgRecPag, ArqBoleto, new DelegadoBoleto(DbgRecPag));
        DbgRecPag->setEditTriggers(QAbstractItemView::NoEditTriggers);
        DbgRecPag->setSelectionBehavior(QAbstractItemView::SelectRows);
        DbCliente = financeiro::Edit(PgBoletoRelacao, "DbCliente");
        DbCliente->setReadOnly(true);
        sql::DefinirTipo(DbCliente, sql::TipoEntrada::Texto(60));
        r->addWidget(DbgRecPag, 1);
        r->addWidget(DbCliente);
    }
    PgRetorno = new QWidget(Pg);
    PgRetorno->setObjectName(QStringLiteral("PgRetorno"));
    Pg->addTab(PgRetorno, QStringLiteral("Retorno Bancário"));
    {
        auto *g = new QGridLayout(PgRetorno);
        EdContaRetorno = financeiro::Edit(PgRetorno, "EdContaRetorno", 130);
        EdArquivoRetorno = financeiro::Edit(PgRetorno, "EdArquivoRetorno", 260);
        BtArquivoRetorno = new QPushButton(QStringLiteral("..."), PgRetorno);
        BtArquivoRetorno->setObjectName(QStringLiteral("BtArquivoRetorno"));
        EdJurosPrincipal = financeiro::Edit(PgRetorno, "EdJurosPrincipal", 130);
        EdJurosSecundario = financeiro::Edit(PgRetorno, "EdJurosSecundario", 130);
        EdTarifaPrincipal = financeiro::Edit(PgRetorno, "EdTarifaPrincipal", 130);
        EdTarifaSecundario = financeiro::Edit(PgRetorno, "EdTarifaSecundario", 130);
        CkDataCredito = new QCheckBox(QStringLiteral("Baixar pela data de crédito"), PgRetorno);
        CkDataCredito->setObjectName(QStringLiteral("CkDataCredito"));
        CkDetalhado = new QCheckBox(QStringLiteral("Relatório detalhado"), PgRetorno);
        CkDetalhado->setObjectName(QStringLiteral("CkDetalhado"));
        CkDetalhado->setChecked(true);
        BtLerRetorno = new QPushButton(QStringLiteral("&Ler Retorno"), PgRetorno);
        BtLerRetorno->setObjectName(QStringLiteral("BtLerRetorno"));
        MemoRetorno = new QPlainTextEdit(PgRetorno);
        MemoRetorno->setObjectName(QStringLiteral("MemoRetorno"));
        MemoRetorno->setReadOnly(true);
        g->addWidget(financeiro::Rotulo(QStringLiteral("Conta"), PgRetorno), 0, 0);
        g->addWidget(EdContaRetorno, 0, 1);
        g->addWidget(financeiro::Rotulo(QStringLiteral("Arquivo de retorno"), PgRetorno), 1, 0);
        g->addWidget(EdArquivoRetorno, 1, 1, 1, 2);
        g->addWidget(BtArquivoRetorno, 1, 3);
        g->addWidget(financeiro::Rotulo(QStringLiteral("Juros: centro principal / secundário"), PgRetorno), 2, 0);
        g->addWidget(EdJurosPrincipal, 2, 1);
        g->addWidget(EdJurosSecundario, 2, 2);
        g->addWidget(financeiro::Rotulo(QStringLiteral("Tarifa: centro principal / secundário"), PgRetorno), 3, 0);
        g->addWidget(EdTarifaPrincipal, 3, 1);
        g->addWidget(EdTarifaSecundario, 3, 2);
        g->addWidget(CkDataCredito, 4, 0);
        g->addWidget(CkDetalhado, 4, 1);
        g->addWidget(BtLerRetorno, 4, 2, 1, 2);
        g->addWidget(MemoRetorno, 5, 0, 1, 4);
        g->setRowStretch(5, 1);
        // The account and the centres are written into the settlements: only a registered one.
        sql::DefinirTipo(EdContaRetorno, ConsultaTabela(QStringLiteral("conta"), QStringLiteral("clienteconta")));
        for (QLineEdit *e : {EdJurosPrincipal, EdTarifaPrincipal})
            sql::DefinirTipo(e, ConsultaTabela(QStringLiteral("ccustop"), QStringLiteral("descricao")));
        for (QLineEdit *e : {EdJurosSecundario, EdTarifaSecundario})
            sql::DefinirTipo(e, ConsultaTabela(QStringLiteral("ccustos"), QStringLiteral("descricao")));
        sql::DefinirTipo(EdArquivoRetorno, sql::TipoEntrada::Texto(0));
    }

    auto *barra = new QHBoxLayout;
    DefineImpressora = new QPushButton(QStringLiteral("&Impressora"), PnBoleto);
    DefineImpressora->setObjectName(QStringLiteral("DefineImpressora"));
    SigaBoleto = new QPushButton(QStringLiteral("&Siga"), PnBoleto);
    SigaBoleto->setObjectName(QStringLiteral("SigaBoleto"));
    SaidaBoleto = new QPushButton(QStringLiteral("Esc"), PnBoleto);
    SaidaBoleto->setObjectName(QStringLiteral("SaidaBoleto"));
    // In a dialog an auto-default button can be pressed by Enter typed in a field. These buttons
    // issue slips, read files or close the form, so they react only when they are chosen
    // themselves.
    for (QPushButton *b : {DefineImpressora, SigaBoleto, SaidaBoleto, BtArquivoRetorno, BtLerRetorno}) b->setAutoDefault(false);
    barra->addWidget(DefineImpressora);
    barra->addStretch(1);
    barra->addWidget(SigaBoleto);
    barra->addWidget(SaidaBoleto);
    v->addLayout(barra);

    TimerSaida = new QTimer(this);
    // Used only when FormShow refuses the list: half a second later TimerSaidaTimer closes the
    // form, once showEvent has long returned.
    TimerSaida->setInterval(500);
    TimerSaida->setSingleShot(false);
    connect(TimerSaida, &QTimer::timeout, this, &TBoletoBancario::TimerSaidaTimer);
    // A double click issues once: the second click lands while the first still prints.
    connect(SigaBoleto, &QPushButton::clicked, this, ui::EmTrabalho(this, [this] { SigaBoletoClick(); }));
    connect(SaidaBoleto, &QPushButton::clicked, this, &TBoletoBancario::SaidaBoletoClick);
    connect(DefineImpressora, &QPushButton::clicked, this, &TBoletoBancario::DefineImpressoraClick);
    connect(BtLerRetorno, &QPushButton::clicked, this, &TBoletoBancario::BtLerRetornoClick);
    connect(BtArquivoRetorno, &QPushButton::clicked, this, &TBoletoBancario::BtArquivoRetornoClick);
    connect(CkBoletoLazer, &QCheckBox::toggled, this, [this] { Check(CkBoletoLazer); });
    connect(CkLote, &QCheckBox::toggled, this, [this] { Check(CkLote); });
    // Keeps the client's name under the grid in step with the current row. TextoCampo gives an
    // empty text when there is no row, which also clears the name. FormShow calls this same
    // function by hand after opening the dataset.
    ArqBoleto->AfterScroll = [this](sql::Dataset &ds) {
        DbCliente->setText(financeiro::TextoCampo(&ds, QStringLiteral("Cliente")));
    };
    // On these three widgets the filter turns Escape into closing the form, and on the text box it
    // also follows the focus to change the background.
    for (QWidget *w : {static_cast<QWidget *>(DbObservacaoBanco), static_cast<QWidget *>(CkBoletoLazer),
                       static_cast<QWidget *>(CkLote)})
        w->installEventFilter(this);
    // The five look-ups go through the same filter but take its first branch, which checks the
    // entry when focus leaves and returns before the Escape test.
    for (QLineEdit *e : ListasDoRetorno()) e->installEventFilter(this);
    FocoAmarelo = false;
    AjustarResolucao(this);
}

TBoletoBancario::~TBoletoBancario() = default;

// Serves two groups of widgets. The look-ups of the return tab are checked on FocusOut and then
// passed to the base class; the widgets of the issue tab get the Escape and colour handling below.
// A new look-up needs to be in ListasDoRetorno to be checked here.
bool TBoletoBancario::eventFilter(QObject *objeto, QEvent *evento) {
    // A look-up is checked as it is left for another field; leaving it for a message or a list
    // is not leaving it.
    if (auto *e = qobject_cast<QLineEdit *>(objeto); e && ListasDoRetorno().contains(e)) {
        if (evento->type() == QEvent::FocusOut) {
            const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
                // Qt does not support exceptions leaving an event handler, so an EAbort from the
                // check has to end here and the focus change carries on.
                try {
                    sql::ConferirEntrada(e);
                } catch (const EAbort &) {  // the server was given up: the user was told
                }
            }
        }
        return ui::ZvForm::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Escape) {
        SaidaBoletoClick();
        // Returning true stops the key here, so the base class does not handle the same Escape a
        // second time after the form has been closed.
        return true;
    }
    if (objeto == DbObservacaoBanco && evento->type() == QEvent::FocusIn) CorEntrada();
    if (objeto == DbObservacaoBanco && evento->type() == QEvent::FocusOut) CorSaida();
    return ui::ZvForm::eventFilter(objeto, evento);
}

// A form can be shown more than once, for example after being minimized, so m_ativado lets the
// loading run on the first show only; otherwise the user's unsaved text would be replaced by the
// stored one.
void TBoletoBancario::showEvent(QShowEvent *evento) {
    ui::ZvForm::showEvent(evento);
    if (!m_ativado) {
        m_ativado = true;
        FormShow();
        // FormActivate waits for the event loop because focus is best set after the show is
        // handled. It is skipped while the closing timer runs, since it would move the refused
        // form back onto the screen.
        if (!TimerSaida->isActive()) QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

// The text is saved first because SalvarInstrucao needs Banco open and on its row to know which
// recno to update. After Banco->Close() it would return without writing.
void TBoletoBancario::closeEvent(QCloseEvent *evento) {
    SalvarInstrucao();
    ExecutaSqlTmp("delete from " + TabelaMarca);
    Banco->Close();
    ArqBoleto->Close();
    ui::ZvForm::closeEvent(evento);
}

// Returns one account out of the list, the first group. It stands for the whole list only while
// ContasDaRelacao gives 1, which is why the callers check for a second account.
QString TBoletoBancario::ContaDaRelacao() const {
    return RetornaValorSql("select clienteconta from " + TabelaTempBoleto + " group by clienteconta limit 0,1", Tmp());
}

// Goes across two databases: the account comes from the scratch table in Tmp(), the bank's name
// from conta in Rede(), so one joined query would not do.
QString TBoletoBancario::BancoDaRelacao() const {
    return RetornaValorSql("select nomebanco from conta where clienteconta=" + ColocarAspas(ContaDaRelacao()), Rede());
}

// The grouping yields one row per account, so the row count is the number of different accounts:
// five titles on accounts A, A, A, B and B give 2, and an empty list gives 0.
int TBoletoBancario::ContasDaRelacao() const {
    return ContaRegistrosSql("select clienteconta from " + TabelaTempBoleto + " group by clienteconta", Tmp()).toInt();
}

// Loads the form in a fixed order: account check, datasets, grid columns, bank row, then Scroll
// for the text. Returning early leaves both datasets closed, a state SalvarInstrucao tests for
// when the timer closes the form.
void TBoletoBancario::FormShow() {
    if (ContasDaRelacao() >= 2) {
        MostrarMensagem(ApelidoUsuario +
                            " existem mais de uma conta bancária na seleção de boletos e para emissão só pode ter uma única "
                            "conta bancária por geração, você pode marcar apenas os registros que quer gerar boleto/lote "
                            "dando duplo click sobre eles !!!",
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        // Moves the form far above the screen rather than closing it, because this runs inside
        // showEvent. The timer does the closing, and its being active tells showEvent not to call
        // FormActivate.
        move(x(), -50000);
        TimerSaida->start();
        return;
    }
    AbreSql(*Banco, Rede(), QStringLiteral("select recno,codigo,descricao,emitirlocal,instrucao from banco order by descricao"));
    AbreSql(*ArqBoleto, Tmp(), "select * from " + TabelaTempBoleto + " order by documento");
    // The query is a select *, so every column is hidden first and only those in the table below
    // are shown again.
    for (sql::Field *f : ArqBoleto->FieldList()) f->SetVisible(false);
    const struct {
        const char *campo, *titulo, *formato;
    } colunas[] = {{"Documento", "Documento", ""},           {"DataDocumento", "Emissão", "dd/mm/yy"},
                   {"DataVencimento", "Vencimento", "dd/mm/yy"}, {"ValorPrevisto", "Valor", "#,##0.00"},
                   {"ClienteConta", "Conta", ""},            {"NumeroDocumento", "Número Boleto", ""}};
    int indice = 0;
    // The position advances only for a column that exists, so a missing one leaves no gap: without
    // DataDocumento, DataVencimento takes index 1 instead of 2. An empty format string leaves the
    // field's own format alone.
    for (const auto &c : colunas)
        if (sql::Field *f = ArqBoleto->FindField(QLatin1String(c.campo))) {
            f->SetIndex(indice++);
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(c.titulo));
            if (*c.formato) f->SetDisplayFormat(QLatin1String(c.formato));
        }
    FormatarTitulosGrade(DbgRecPag, Cor::Marinho, Cor::Branco, -1);
    const QString nomeBanco = BancoDaRelacao();
    // Puts Banco on the row of the list's bank. Scroll reads the current row and SalvarInstrucao
    // later updates that same row, so this has to come before Scroll and nothing should move the
    // cursor afterwards.
    if (!nomeBanco.isEmpty()) Banco->Locate(QStringLiteral("descricao"), nomeBanco, sql::LocateCaseInsensitive);
    if (ArqBoleto->AfterScroll) ArqBoleto->AfterScroll(*ArqBoleto);
    // Only a starting value: the return tab reads whatever account is in the field when the button
    // is pressed, whether or not it belongs to the listed titles.
    EdContaRetorno->setText(ContaDaRelacao());
    Scroll();
}

void TBoletoBancario::FormActivate() {
    move(x(), 0);
    Pg->setCurrentWidget(PgBoletoEmitir);
    FocarCampo(DbObservacaoBanco, QStringLiteral("N"));
}

// Copies the current bank's text into the editor and into m_instrucao, the reference for detecting
// an edit. With no bank row both become empty, so closing an untouched form writes nothing.
void TBoletoBancario::Scroll() {
    const bool temBanco = Banco->Active() && !Banco->IsEmpty();
    LbBanco->setText(" Descrição livre no boleto do banco " +
                     (temBanco ? FormatarPrimeiraMaiuscula(Banco->FieldByName(QStringLiteral("descricao"))->AsString()) : QString()));
    // The column is read as bytes and decoded as UTF-8 here, so accented text does not depend on
    // how the field would convert itself to a string.
    m_instrucao = temBanco ? QString::fromUtf8(Banco->FieldByName(QStringLiteral("instrucao"))->AsBytes()) : QString();
    DbObservacaoBanco->setPlainText(m_instrucao);
}

// Writes only when the text differs from m_instrucao and a bank row is at hand. It is called both
// by SigaBoletoClick and by closeEvent, so it must stay harmless when repeated.
void TBoletoBancario::SalvarInstrucao() {
    if (DbObservacaoBanco->toPlainText() == m_instrucao || !Banco->Active() || Banco->IsEmpty()) return;
    // The reference copy moves before the update, so the close that follows SigaBoletoClick finds
    // equal texts and does not send the same update again.
    m_instrucao = DbObservacaoBanco->toPlainText();
    if (!ExecutaSql("update banco set instrucao=" + ColocarAspas(DbObservacaoBanco->toPlainText()) +
                        " where recno=" + ColocarAspas(Banco->FieldByName(QStringLiteral("recno"))->AsString()),
                    Rede()))
        MostrarMensagem(ApelidoUsuario + ", não foi possível gravar a descrição livre do banco !!!", QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"));
}

// Makes the two options exclude each other while still allowing neither: checking one clears the
// other, and unchecking one returns at once without touching the other.
void TBoletoBancario::Check(QCheckBox *marcada) {
    if (!marcada->isChecked()) return;
    QCheckBox *outra = marcada == CkBoletoLazer ? CkLote : CkBoletoLazer;
    // Without the blocker, clearing the other box would emit its toggled signal and call Check
    // again from inside this call.
    const QSignalBlocker bloqueio(outra);
    outra->setChecked(false);
}

void TBoletoBancario::CorEntrada() {
    QPalette p = DbObservacaoBanco->palette();
    p.setColor(QPalette::Base, ui::ZvForm::CorEntrada());
    DbObservacaoBanco->setPalette(p);
    // SigaBoletoClick disables the button; putting the focus back in the text enables it again, so
    // the user can retry after a message.
    SigaBoleto->setEnabled(true);
}

void TBoletoBancario::CorSaida() {
    QPalette p = DbObservacaoBanco->palette();
    p.setColor(QPalette::Base, ui::ZvForm::CorSaida());
    DbObservacaoBanco->setPalette(p);
}

void TBoletoBancario::TimerSaidaTimer() {
    // The timer is not single-shot, so it has to be stopped or it would fire again every 500 ms,
    // even while close() is still at work.
    TimerSaida->stop();
    close();
}

void TBoletoBancario::SaidaBoletoClick() { close(); }

void TBoletoBancario::DefineImpressoraClick() { MostrarEscolhaImpressora(); }

// Saves the text, then picks batch, slip or a request to choose, in that order. The two generating
// branches differ in the first two flags given to GerarBoletoZv: false, true for the batch and
// true, false for the slip. Both pass the text as it stands in the editor, not the copy in the
// database.
void TBoletoBancario::SigaBoletoClick() {
    SalvarInstrucao();
    SigaBoleto->setEnabled(false);
    // Moving the focus off the text fires its FocusOut, which restores the colour. It also means a
    // later return to the text is a real FocusIn, the event that enables the button again.
    CkBoletoLazer->setFocus();
    // An empty or closed list, or one without the Cliente column, leaves ClienteEmail with its
    // former value.
    const sql::Field *cliente = ArqBoleto->Active() && !ArqBoleto->IsEmpty() ? ArqBoleto->FindField(QStringLiteral("Cliente")) : nullptr;
    if (cliente) ClienteEmail = cliente->AsString();
    const QString instrucao = DbObservacaoBanco->toPlainText();
    if (CkLote->isChecked()) {
        if (ContasDaRelacao() >= 2)
            MostrarMensagem(QStringLiteral("Existe mais de uma conta bancária na seleção de boletos pra emitir lote, Verifique !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), 0, DbObservacaoBanco);
        const QString nomeBanco = BancoDaRelacao();
        m_codigoBanco = RetornaValorSql("select codigo from banco where descricao=" + ColocarAspas(nomeBanco), Rede()).trimmed();
        // One batch a day for the banks whose file is named by date; the generation itself
        // names the file with its batch number as well.
        const QString semLote = NomeArquivoRemessa(m_codigoBanco, -1, DataServidor);
        // Only a name that does not begin with Remessa is looked up in the txt folder, as the
        // other names carry no date to tell one day from the next.
        const QString completo = QDir(CaminhoSistema(QStringLiteral("txt"))).filePath(semLote);
        if (!semLote.startsWith(QLatin1String("Remessa")) && QFileInfo::exists(completo))
            MostrarMensagem(ApelidoUsuario + " já foi gerado Lote com a data de hoje [ " + completo +
                                " ] não é possível Gerar dois lotes por dia !!!",
                            QStringLiteral("Atenção"), QStringLiteral("OK"), 0, DbObservacaoBanco);
        GerarBoletoZv(false, true, false, QString(), instrucao);
        close();
    } else if (CkBoletoLazer->isChecked()) {
        // The form stays on top of other windows, so it is minimized to keep it from covering what
        // the generation shows.
        showMinimized();
        GerarBoletoZv(true, false, false, QString(), instrucao);
        close();
    } else {
        MostrarMensagem(ApelidoUsuario + " é necessário marcar uma das opções (Gerar Boleto ou Gerar arquivo de Lote) !!!",
                        QStringLiteral("Atenção"), QStringLiteral("OK"), 0, CkBoletoLazer);
    }
}

// Fills b with the data of the account and reports success. On false the user has already seen the
// reason, so the caller just returns. It also keeps the bank code in m_codigoBanco.
bool TBoletoBancario::PreenncherDadosBanco(const QString &conta, boleto::ZvBoleto &b) {
    if (ContasDaRelacao() > 1) {
        MostrarMensagem(ApelidoUsuario + " existe mais de uma conta bancária na seleção de boletos pra emitir lote, Verifique !!!",
                        QStringLiteral("Atenção"), QStringLiteral("OK"), 0, DbObservacaoBanco);
        return false;
    }
    DadosContaBoleto d;
    QString erro;
    // Taken before ConfigurarBoleto, which receives b and may change this value; afterwards there
    // would be nothing left to restore.
    const boleto::TipoCobranca anterior = b.BancoTipoCobranca;
    if (!ConfigurarBoleto(conta, b, d, &erro)) {
        MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        return false;
    }
    m_codigoBanco = d.codigoBanco;
    // Compared as a number so leading zeros do not matter: "004" and "4" both give 4. For codes 4
    // and 422 the collection type b had on entry is put back; for other codes the configured one
    // stays.
    const int numero = d.codigoBanco.toInt();
    if (numero == 4 || numero == 422) b.BancoTipoCobranca = anterior;
    b.Cedente.CaracTitulo = boleto::TCaracTitulo::tcSimples;
    b.NomeArqRemessa = NomeArquivoRemessa(d.codigoBanco, -1, DataServidor);
    return true;
}

// Reads the file in one go, then handles its titles one by one: find the row in recpag, settle it
// or explain in memo why not, and go on to the next. A title that cannot be settled never stops
// the loop. arquivo is the bare file name and pasta its folder. Failures before the loop are shown
// as messages and leave nothing written.
void TBoletoBancario::LerRetornoBaixa(const QString &arquivo, const QString &pasta, const QString &conta,
                                      const QString &jurosPrincipal, const QString &jurosSecundario,
                                      const QString &tarifaPrincipal, const QString &tarifaSecundario, QPlainTextEdit *memo,
                                      bool usarDataCredito, bool detalhado) {
    // Serves twice: it decides which occurrence codes are counted and fixes the order of the
    // totals at the end. A code outside the list is still processed, but does not appear in the
    // totals.
    static const char *const codigos[] = {"02", "03", "04", "05", "06", "09", "11", "12", "13", "14", "15", "17",
                                          "19", "20", "23", "24", "25", "26", "27", "28", "29", "30", "44", "50"};
    // Two stations reading return files at once would settle a title twice.
    TravaBanco trava(QStringLiteral("retornobancario"));
    if (!trava.ObtidaOuAvisa(QStringLiteral("baixa por arquivo de retorno"))) return;
    boleto::ZvBoleto b;
    b.LeCedenteRetorno = true;
    b.DirArqRetorno = pasta;
    b.NomeArqRetorno = arquivo;
    if (!PreenncherDadosBanco(conta, b)) return;
    std::vector<boleto::TituloRetorno> titulos;
    QString erro;
    if (!b.LerRetorno(titulos, &erro)) {
        MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        return;
    }
    // An extra row needs both cost centres. With only one of the two filled in, the interest or
    // the charge counts as not configured and no separate row is written for it.
    const bool juros = !jurosPrincipal.trimmed().isEmpty() && !jurosSecundario.trimmed().isEmpty();
    const bool tarifa = !tarifaPrincipal.trimmed().isEmpty() && !tarifaSecundario.trimmed().isEmpty();
    QHash<QString, int> contagem;
    const auto linha = [memo](const QString &t) { memo->appendPlainText(t); };
    // Adds the bank's occurrence and reasons, in the detailed report only. Line breaks inside the
    // reasons are dropped so they stay on a single memo line.
    const auto detalhes = [&](const boleto::TituloRetorno &t) {
        if (!detalhado) return;
        linha(" [" + t.DescricaoOcorrencia + "]");
        linha(" Código Ocorrência banco: " + t.CodigoOcorrencia);
        const QString motivos = t.DescricaoMotivo.join(QString()).remove('\r').remove('\n');
        if (!motivos.trimmed().isEmpty()) linha(" Descrição motivo: " + motivos);
    };
    // Dates the charge and interest rows. The receivable itself takes its payment date from the
    // file, so the two can differ when a file is read some days later.
    const QString hoje = FormatarDataSql(DataServidorTexto);
    for (const boleto::TituloRetorno &t : titulos) {
        const QString codigo = t.CodigoOcorrencia;
        if (detalhado && std::find(std::begin(codigos), std::end(codigos), codigo) != std::end(codigos)) ++contagem[codigo];
        // Going through an integer drops the zeros the bank pads with: 00000123 in the file
        // becomes 123, the form numerodocumento is compared with.
        const QString n = QString::number(ConverterTextoInteiro(t.NossoNumero));
        // Only types 2 and 4 are searched: 2 is a receivable still open, 4 one already settled, as
        // the update further down shows. Including 4 lets the report tell a settled title from an
        // unknown one.
        QSqlQuery q;
        const bool achou =
            AbreSql(q, Rede(),
                    "select recno,documento,conciliado,empresa,cliente,clienteconta,tipo,datapagamento,valorprevisto,valorreal "
                    "from recpag where numerodocumento = " +
                        ColocarAspas(n) + " and clienteconta=" + ColocarAspas(conta) + " and (tipo=2 or tipo=4)") &&
            q.next();
        const auto campo = [&q](const char *c) { return q.value(QLatin1String(c)).toString(); };
        // Decides between trying to settle and only reporting. A title with nothing received
        // enters only when baixausarvalorprevisto is on, and then at its expected value. Code 02
        // is kept out for bank number 1 whatever the amount.
        if ((t.ValorRecebido > 0 || baixausarvalorprevisto) && !(codigo == QLatin1String("02") && b.BancoNumeroRetorno == 1)) {
            if (!achou) {
                linha(" Não localizado boleto número " + n);
                detalhes(t);
                linha(QStringLiteral(" "));
                continue;
            }
            // Makes reading the same file again harmless for titles already settled: they are
            // listed and skipped before any write.
            if (campo("tipo") == QLatin1String("4")) {
                linha(" Título encontra-se baixado número:" + n);
                linha(" Documento :" + campo("documento"));
                linha(" Cliente :" + campo("cliente"));
                detalhes(t);
                linha(QString());
                continue;
            }
            if (campo("tipo") != QLatin1String("2")) continue;
            linha(" Localizado Boleto número:" + n);
            linha("    Documento: " + campo("documento"));
            detalhes(t);
            // The value is rounded to four decimals and turned into whole ten-thousandths, so
            // 150.25 becomes 1502500 and can be compared exactly with the file's amount, which a
            // double could not promise.
            const qint64 previsto = qRound64(ConverterTextoReal(FormatarNumero(q.value("valorprevisto").toDouble(), 4, false)) * 10000);
            if (t.ValorRecebido > 0 && t.ValorRecebido != previsto)
                linha("    Valor recebido diferente do previsto: " + Moeda(t.ValorRecebido));
            linha(QString());
            // With the interest booked apart, the receivable is settled at its expected value.
            qint64 valor = previsto;
            if (!(juros && t.ValorMoraJuros > 0) && t.ValorRecebido > 0) valor = t.ValorRecebido;
            else if (!(juros && t.ValorMoraJuros > 0)) linha("    Utilizado o valor previsto [" + Moeda(previsto) + "], pois o campo valor recebido no arquivo está 0");
            const QDate data = usarDataCredito ? t.DataCredito : t.DataOcorrencia;
            // Created anew for each title, so a failure undoes or reports that title alone and
            // those settled before it stay.
            GravacaoConjunta g;
            // Inserts a row already paid and reconciled, with the same amount as expected and real
            // value, copying company, client and account from the receivable. It returns the
            // result of the insert so that the chain in Executar can stop on a failure.
            const auto lancar = [&](qint64 quantia, const QString &tipo, const QString &secundario, const QString &principal,
                                    const QString &historico) {
                const QString documento = GerarNumeroDocumento(EmpresaAtual, QStringLiteral("DC"), QStringLiteral("recpag"), QString());
                const QString v = ConverterRealSql(double(quantia) / 10000.0);
                return g.Inserir("insert into recpag (Empresa,cliente,Documento,DataDocumento,DataVencimento,DataPagamento,"
                                  "ValorPrevisto,ValorReal,Conciliado,Tipo,CustoSecundario,CustoPrincipal,FormaPagamento,"
                                  "operador,datahoraatualizado,ClienteConta,TipoLancamento,NumeroDocumento,Historico)  VALUES (" +
                                      ColocarAspas(campo("empresa")) + "," + ColocarAspas(campo("cliente")) + "," + ColocarAspas(documento) + "," + hoje + "," +
                                      hoje + "," + hoje + "," + ColocarAspas(v) + "," + ColocarAspas(v) + ",'SIM'," + ColocarAspas(tipo) + "," + ColocarAspas(secundario) +
                                      "," + ColocarAspas(principal) + ",'DINHEIRO'," + ColocarAspas(ApelidoUsuario) + "," +
                                      FormatarDataHoraSql(DataHoraServidorTexto) + "," + ColocarAspas(campo("clienteconta")) +
                                      ",'NORMAL'," + ColocarAspas(n) + "," + ColocarAspas(historico) + ")");
            };
            // The settlement and its charge and interest rows land together or not at all; the
            // receivable is taken only while still open, so a station that settled it meanwhile wins.
            const QString recno = campo("recno");
            const bool gravou = g.Executar([&] {
                // The columns named to GuardarLinha are the ones the update sets; keep the two
                // lists equal and this call ahead of the update. The chain stops at the first
                // false. In each optional step, the negated condition makes a charge or interest
                // that does not apply count as success.
                return g.GuardarLinha(QStringLiteral("recpag"), recno, QStringLiteral("tipo,datapagamento,conciliado,valorreal")) &&
                       g.Tomar("update recpag set tipo=4,datapagamento=" + FormatarDataSql(FormatarDataNormalizada(data)) +
                                   ",conciliado='SIM',valorreal=" + ConverterRealSql(double(valor) / 10000.0) +
                                   " where recno=" + ColocarAspas(recno) + " and tipo=2",
                               QStringLiteral("recpag"), recno, QStringLiteral("tipo=2")) &&
                       (!(tarifa && t.ValorDespesaCobranca > 0) ||
                        lancar(t.ValorDespesaCobranca, QStringLiteral("3"), tarifaSecundario, tarifaPrincipal,
                               QStringLiteral("Tarifa Bancária lançada por Baixa Automática"))) &&
                       (!(juros && t.ValorMoraJuros > 0) ||
                        lancar(t.ValorMoraJuros, QStringLiteral("4"), jurosSecundario, jurosPrincipal,
                               QStringLiteral("Juros pago por cliente lançada por Baixa Automática")));
            });
            // Perdeu() separates a title another station settled first from a write that failed;
            // the second case carries the server's reason. Either way the loop goes on.
            if (!gravou)
                linha(g.Perdeu() ? "    Título baixado por outra estação durante a leitura, nada foi gravado por "
                                   "esta: número " + n
                                 : "    " + financeiro::TextoFalhaGravacao(g, "A baixa do boleto número " + n +
                                                                              " não foi gravada"));
            continue;
        }
        // Reached by titles the test above kept from settlement. Nothing is written to recpag
        // here; the memo only sets the file's number beside what the system holds, when a row was
        // found.
        linha(QStringLiteral(" VALOR RECEBIDO ZERADO"));
        linha(" Título no arquivo de retorno número : " + n);
        detalhes(t);
        if (!achou) {
            linha(QStringLiteral(" Título não encontrado no contas a receber / recebido"));
        } else {
            linha(" Documento no sistema :" + campo("documento"));
            linha(" Valor previsto no sistema :" + campo("valorprevisto"));
            linha(" Cliente :" + campo("cliente"));
        }
        linha(QStringLiteral(" OBS: para qualquer dúvida, verifique a situação com o seu banco!"));
        linha(QStringLiteral(" "));
    }
    // Codes that did not occur are left out. value() gives 0 for a missing key without adding it
    // to the hash.
    if (detalhado) {
        linha(QStringLiteral("------------------------------------------"));
        linha(QStringLiteral("Totais por ocorrências:"));
        linha(QString());
        for (const char *c : codigos)
            if (contagem.value(QLatin1String(c))) linha(QLatin1String(c) + QStringLiteral(" = ") + QString::number(contagem.value(QLatin1String(c))));
    }
    // Logs the entire memo, not just the lines of this run, so the caller has to clear it
    // beforehand.
    if (!memo->toPlainText().isEmpty())
        GravarLog(QStringLiteral("Baixa Banco Automática"), "Arquivo:" + arquivo + "\r\n" + memo->toPlainText());
}

void TBoletoBancario::BtArquivoRetornoClick() {
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Arquivo de retorno"), CaminhoSistema(QStringLiteral("txt")));
    // A cancelled dialog returns an empty path, and the file chosen earlier is then kept.
    if (!arquivo.isEmpty()) EdArquivoRetorno->setText(arquivo);
}

// The one list of look-ups shared by the constructor, which installs the filter, and eventFilter,
// which recognizes them. The file path is left out because it is free text, not a registered
// value.
QList<QLineEdit *> TBoletoBancario::ListasDoRetorno() const {
    return {EdContaRetorno, EdJurosPrincipal, EdJurosSecundario, EdTarifaPrincipal, EdTarifaSecundario};
}

// Checks the look-ups before any text is read, since the account and the centres end up in the
// rows LerRetornoBaixa writes. The path is then split into name and folder, which that method
// takes separately.
void TBoletoBancario::BtLerRetornoClick() {
    if (!sql::ConferirEntradas(PgRetorno)) return;
    const QFileInfo info(EdArquivoRetorno->text().trimmed());
    if (EdArquivoRetorno->text().trimmed().isEmpty())
        MostrarMensagem(ApelidoUsuario + ", informe o arquivo de retorno do banco !!!", QStringLiteral("Atenção"),
                        QStringLiteral("OK"), 0, EdArquivoRetorno);
    const QString conta = EdContaRetorno->text().trimmed();
    if (conta.isEmpty())
        MostrarMensagem(ApelidoUsuario + ", informe a conta do arquivo de retorno !!!", QStringLiteral("Atenção"),
                        QStringLiteral("OK"), 0, EdContaRetorno);
    // LerRetornoBaixa appends to the memo and logs all of it, so text left from an earlier file
    // would be logged again under this one's name.
    MemoRetorno->clear();
    LerRetornoBaixa(info.fileName(), info.absolutePath(), conta, EdJurosPrincipal->text().trimmed(),
                    EdJurosSecundario->text().trimmed(), EdTarifaPrincipal->text().trimmed(),
                    EdTarifaSecundario->text().trimmed(), MemoRetorno, CkDataCredito->isChecked(), CkDetalhado->isChecked());
}

// Weighted sum over four parts, modulo 10: 4 digits of agencia, 2 of campo2, 7 of campo3 and the
// number padded to 7. Shorter texts are weighted from the left, and a character that is not a
// digit adds 0 but still uses up its position.
void CalculoDigitoVerificador(const QString &agencia, const QString &campo2, const QString &campo3, qint64 numero,
                              QString &digito) {
    // The lengths match the cuts below, 4, 2 and 7, which is what keeps the loops inside the
    // tables. Widen a cut only together with its table.
    static const int pa[] = {0, 1, 9, 7}, pb[] = {3, 1}, pc[] = {9, 7, 3, 1, 9, 7, 3};
    const QString a = agencia.left(4), b = campo2.left(2), c = campo3.left(7);
    // Padding and then cutting gives exactly seven characters: 42 becomes 0000042, and a longer
    // number keeps its last seven digits.
    const QString d = QString::number(numero).rightJustified(7, '0').right(7);
    int soma = 0;
    for (int i = 0; i < a.size(); ++i) soma += Digito(a[i]) * pa[i];
    for (int i = 0; i < b.size(); ++i) soma += Digito(b[i]) * pb[i];
    for (int i = 0; i < c.size(); ++i) soma += Digito(c[i]) * pc[i];
    // The last digit of campo3 is added once more, on top of its weight. In 0012345 the final 5
    // counts 5 x 3 + 5 = 20.
    if (!c.isEmpty()) soma += Digito(c.back());
    for (int i = 0; i < d.size(); ++i) soma += Digito(d[i]) * pc[i];
    // Example: 1234, 19, 0012345 and number 42 give 57 + 12 + 80 + 34 = 183, and 10 - 3 = 7. The
    // outer modulo turns the 10 from a sum ending in 0 into 0, so the result is one digit.
    digito = QString::number((10 - soma % 10) % 10);
}

// The same modulo 10 idea over a single string, prefix and number joined, with one weight per
// position. Unlike the function above, a number longer than seven digits is not shortened on its
// own; only the joined string is cut.
void CalculoDigitoVerificadorLoteBradescoRural(const QString &prefixo, qint64 numero, QString &digito) {
    static const QString pesos = QStringLiteral("019731973197319731973");
    QString s = prefixo + QString::number(numero).rightJustified(7, '0');
    // Hyphens go before the weights are applied, because one left in would shift the digits after
    // it to other weights. Cutting at the length of pesos, 21 characters, keeps the index in
    // range.
    s = s.remove('-').left(pesos.size());
    int soma = 0;
    for (int i = 0; i < s.size(); ++i) soma += Digito(s[i]) * Digito(pesos[i]);
    // Example: prefix 1234 and number 42 make 12340000042, whose sum is 2 + 27 + 28 + 4 + 18 = 79,
    // so the digit is 10 - 9 = 1. A sum ending in 0 is handled apart, as the subtraction would
    // give 10.
    digito = soma % 10 == 0 ? QStringLiteral("0") : QString::number(10 - soma % 10);
}

void CalculoDigitoVerificadorBradesco(const QString &, const QString &, QString &) {}

}  // namespace zv
