/*
 * Splits the total of a document into payment lines and posts them to recpag, with cash rows in
 * caixa. PrepararPagamento loads the document and the partner's defaults, SigaPagamentoClick turns
 * the shown page into lines of a temporary work table, the user corrects them in the grid, and
 * EnviarParaContasClick checks and writes them together. PagarTmp, the dataset over that table, is
 * the shared state: its hooks validate a line before it is posted and refresh the total
 * afterwards. m_lancamento remembers which line a typed field made, so the field can be matched
 * with its recpag row once the posting is done. A refusal travels as EAbort, which the slots, the
 * event filter and the key handler stop.
 */
#include "finance/Pagar.h"
#include "core/calendario.h"
#include "core/configuracao.h"

#include "core/credito.h"
#include "core/direitos.h"
#include "core/f3ajudasql.h"
#include "core/f3combosql.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/senhaliberacao.h"
#include "core/variaveis.h"
#include "database/buscaexata.h"
#include "database/consultadataset.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/gravacaoconjunta.h"
#include "database/travabanco.h"
#include "finance/ComumFinanceiro.h"
#include "finance/RegrasPagamento.h"
#include "output/rotinasimpressao.h"
#include "platform/ui/censo.h"
#include "platform/ui/entradacampo.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/entradatipada.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "shell/login.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace zv {

using namespace financeiro;

namespace {


// Gives an invalid date for anything that is not a full dd/MM/yyyy, an unfilled mask included;
// callers test isValid or validate the text beforehand.
QDate LerData(const QString &texto) { return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// Amounts shown in the edits and messages go through here, so they carry two decimals; values
// meant for SQL go through SqlValor or ConverterRealSql.
QString Moeda(double valor) { return FormatarNumero(valor, 2); }

QString Dois(qint64 n) { return FormatarZeros(2, n); }

// Takes ten-thousandths, the unit DezMilesimos gives: 123400 is written as 12.34.
QString SqlValor(qint64 dezMilesimos) { return ConverterRealSql(double(dezMilesimos) / 10000.0); }

// A value of one formapag row by its description; empty when there is none.
QString ColunaForma(const QString &forma, const QString &coluna) {
    // A blank method cannot name a row, so the table is not asked and the answer is the same empty
    // text as for an unknown method.
    if (forma.trimmed().isEmpty()) return QString();
    // The column name is joined to the statement as it is, so it must be a fixed name from the
    // code; the description is quoted.
    return RetornaValorSql(QStringLiteral("select ") + coluna + " from formapag where descricao=" +
                               ColocarAspas(forma) + " limit 0,1",
                           Rede());
}

// The look-up gives numbers as text with the decimal comma.
double ValorForma(const QString &forma, const QString &coluna) { return ConverterTextoReal(ColunaForma(forma, coluna)); }

// The history blob holds the text as the connection sent it, in UTF-8.
QString TextoHistorico(const sql::Field *h) {
    // AsString is used when the driver gives the column as text; a blob is decoded by hand so that
    // accented letters survive.
    return h->DataType() == sql::FieldType::Blob ? QString::fromUtf8(h->AsBytes()) : h->AsString();
}

// One entry of the grid's layout. The position in CamposGrade becomes the field's index, and the
// title "Valor " with its trailing blank is a marker: ConfigurarCampos compares it exactly and
// adds the currency symbol.
struct CampoGrade {
    const char *nome, *titulo;
    bool visivel;
};
// The work table's fields in the order the pages fill them.
const CampoGrade CamposGrade[] = {
    {"cliente", "Cliente / Fornecedor [ F3 ]", true}, {"datavencimento", "Vencimento", true},
    {"valorprevisto", "Valor ", true},                {"datapagamento", "Pagamento", true},
    {"valorreal", "Valor ", true},                    {"formapagamento", "Forma Pagamento [ F3 ]", true},
    {"documento", "Documento", false},                {"conciliado", "Conc", true},
    {"clienteconta", "Conta Corrente [ F3 ]", true},  {"numerodocumento", "Chq / Banco / Agência / Cartão", true},
    {"historico", "", false},                         {"custoprincipal", "Plano de Contas [F3]", true},
    {"custosecundario", "Centro Resultado [F3]", true}, {"nf", "", false},
    {"recno", "", false},                             {"taxacartao", "", false},
};

// What F3 lists for a column of the grid (a customer or supplier, a method, a centre, an account).
struct BuscaColuna {
    // clausula is either empty or begins with " where ", because ConfigurarCampos cuts those six
    // characters off to get the bare condition. An empty direito means the look-up opens without
    // naming a right.
    QString tabela, campo, titulo, clausula, direito;
};
// Serves both F3Grade and ConfigurarCampos, so what F3 lists for a column and what the column
// accepts when typed come from one place. A name that is not tested here falls to the current
// account at the end.
BuscaColuna BuscaDaColuna(const QString &nome, bool receber) {
    // Receiving leaves out the rows marked D and paying those marked R; a row with another mark is
    // offered on both sides.
    const QString tipox = receber ? QStringLiteral(" where Tipox<>'D'") : QStringLiteral(" where Tipox<>'R'");
    if (nome == QLatin1String("cliente"))
        return receber ? BuscaColuna{"Cliente", "Fantasia", "Relação de Clientes", QString(), "aeivercliente"}
                       : BuscaColuna{"Fornec", "Fantasia", "Relação de Fornecedores", QString(), QString()};
    if (nome == QLatin1String("formapagamento")) return {"FormaPag", "Descricao", "Formas de Pagamento", QString(), QString()};
    if (nome == QLatin1String("custoprincipal")) return {"ccustop", "Descricao", "Centro de Resultados", tipox, QString()};
    if (nome == QLatin1String("custosecundario")) return {"ccustos", "Descricao", "Plano de Contas", tipox, QString()};
    return {"Conta", "ClienteConta", "Conta Corrente", " where tipo<>'I' and ativa<>'N' and ativavendas<>'N'", QString()};
}

// Lines with an even record number pale blue, read-only columns grey, the focused cell
// yellow; black text throughout.
class DelegadoPagar : public sql::DatasetDelegate {
public:
    using sql::DatasetDelegate::DatasetDelegate;
    // The background is chosen in two steps, the stripe and then the grey, and the later one wins.
    // With neither, an invalid colour is handed to PintarComFundo.
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        const auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        const sql::Field *campo = modelo ? modelo->fieldAt(indice.column()) : nullptr;
        QColor fundo;
        if (modelo) {
            const sql::Dataset *ds = modelo->dataset();
            const sql::Field *recno = ds->FindField(QStringLiteral("recno"));
            // The stripe follows the record number of the painted row, not its position or the
            // current record: recno 4 is blue and recno 5 is not, wherever they stand in the grid.
            if (recno && ds->ValueAt(indice.row(), recno).toLongLong() % 2 == 0) fundo = QColor(0xDF, 0xEF, 0xFF);
        }
        // Set after the stripe so that a read-only column stays grey on blue lines too.
        if (campo && campo->ReadOnly()) fundo = QColor(0xC8, 0xC8, 0xC8);
        PintarComFundo(p, opcao, indice, fundo);
    }

    // Tab stays the cell editor's key: the grid's Tab rule is offered it here.
    std::function<bool(const QKeyEvent *)> tecla;

protected:
    // Qt's delegate would take Tab to move to the next cell. The grid's rule is asked first, and
    // true ends the event here; if the rule declines, or none was set, the usual handling goes on.
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() == QEvent::KeyPress && tecla && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Tab &&
            tecla(static_cast<QKeyEvent *>(evento)))
            return true;
        return sql::DatasetDelegate::eventFilter(objeto, evento);
    }
};

// A picture file of the program's folder: the first of the extensions that exists.
QString ArquivoFigura(const QString &base) {
    // The order is the preference: with both a .bmp and a .png present, the .bmp is used.
    for (const char *extensao : {".bmp", ".jpg", ".png"}) {
        const QString arquivo = CaminhoSistema(base + QLatin1String(extensao));
        if (QFile::exists(arquivo)) return arquivo;
    }
    // An empty name makes a null QPixmap, which is what the callers test to keep the caption.
    return QString();
}

// A tool button's two pictures (normal and under the mouse) from btn/<name>1 and btn/<name>2.
// Without them the button keeps its caption.
void FiguraBotao(QToolButton *botao, const QString &nome) {
    // The name is lowered before the search, so PeqSair looks for btn/peqsair1.bmp and its
    // alternatives; the files must be named in lower case where the file system tells case apart.
    const QString base = QStringLiteral("btn/") + nome.toLower();
    const QPixmap normal(ArquivoFigura(base + QLatin1Char('1')));
    // Leaving before any change keeps the caption visible, since the icon-only style is set
    // further down.
    if (normal.isNull()) return;
    QIcon icone(normal);
    const QPixmap sobre(ArquivoFigura(base + QLatin1Char('2')));
    // The second picture is optional; without it QIcon derives the hover look from the normal one.
    if (!sobre.isNull()) icone.addPixmap(sobre, QIcon::Active);
    botao->setIcon(icone);
    botao->setIconSize(QSize(32, 32));
    // The caption disappears with the icon-only style, so it is moved to the tooltip first.
    botao->setToolTip(botao->text());
    botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// A push button's glyph from the program's bmp folder, beside its caption.
void GlifoBotao(QPushButton *botao, const char *arquivo) {
    const QPixmap glifo(CaminhoSistema(QStringLiteral("bmp/") + QLatin1String(arquivo)));
    // A missing file leaves the button with its caption alone.
    if (!glifo.isNull()) botao->setIcon(QIcon(glifo));
}

}  // namespace

// Memory of the last distribution and of its posting. It is held through a shared pointer, and the
// closures given to DefinirDestino keep copies of that pointer, so they can still find the rows
// after the form has closed.
struct TPagamentoVenda::Lancamento {
    QVariant documento;    // the document row's recno
    QList<qint64> recnos;  // the recpag rows of the last posting, line by line
    int entrada = -1;      // the line of the entry payment (its amount, date and method); -1 none
    // The line whose due date a field of days made, and the date they were counted from.
    struct Prazo {
        // -1 means that the field made no line. QHash::value returns such a default entry for a
        // field that is not in prazos, and Linha turns it into an empty value.
        int linha = -1;
        QDate inicio;
        qint64 dias = 0;
    };
    // Keyed by the edit itself, for the P and CartaoP fields alike. SigaPagamentoClick clears it
    // before every new distribution.
    QHash<const QWidget *, Prazo> prazos;
    QSet<int> segunda;  // the lines whose weekend due date the user moved to the Monday
    // An index outside the posted rows gives an empty QVariant. That covers -1, a payment without
    // entry, and the time before anything has been posted.
    QVariant Linha(int i) const { return i >= 0 && i < recnos.size() ? QVariant(recnos[i]) : QVariant(); }
};

TPagamentoVenda::TPagamentoVenda(QWidget *parent) : ZvForm(parent), m_lancamento(std::make_shared<Lancamento>()) {
    setObjectName(QStringLiteral("PagamentoVenda"));
    // The form frees itself when it closes. LancarRecebimentosProducao creates it with new and
    // does not touch it again after the payment was shown.
    setAttribute(Qt::WA_DeleteOnClose);
    // The datasets come before MontarTela because the grid and the history memo are bound to
    // PagarTmp there. As children of the form they go with it.
    Os = new sql::Dataset(this);
    Os->setObjectName(QStringLiteral("Os"));
    PagarTmp = new sql::Dataset(this);
    PagarTmp->setObjectName(QStringLiteral("PagarTmp"));
    // The supervisor's release is a function member, so a caller can put another in its place.
    // Variaveis may still be null, in which case colour 0 is passed.
    Liberar = [](const QString &titulo, const QString &direito, const QString &texto) {
        return LiberarComSenha(titulo, direito, texto, false, Variaveis ? Variaveis->CorSolida.cor : 0);
    };
    MontarTela();
    PagarTmp->AfterInsert = [this](sql::Dataset &) { PagarTmpAfterInsert(); };
    PagarTmp->AfterEdit = [this](sql::Dataset &) { Painel[0]->setText(QStringLiteral("Alteração")); };
    PagarTmp->AfterCancel = [this](sql::Dataset &) { Painel[0]->clear(); };
    // A refusal in this hook raises EAbort inside Post, so the line is not written;
    // PagarTmpAfterPost runs for lines that were accepted.
    PagarTmp->BeforePost = [this](sql::Dataset &) { PagarTmpBeforePost(); };
    PagarTmp->AfterPost = [this](sql::Dataset &) { PagarTmpAfterPost(); };
    // Deleting changes the total just as posting does, so both share one handler. It leaves early
    // when the last line has gone.
    PagarTmp->AfterDelete = [this](sql::Dataset &) { PagarTmpAfterPost(); };
    AjustarResolucao(this);
}

TPagamentoVenda::~TPagamentoVenda() = default;

// Builds the widgets from top to bottom, then connects the slots, declares what the edits take and
// installs the event filter. The order matters at the end: the filter and the declarations need
// the widgets to exist.
void TPagamentoVenda::MontarTela() {
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);

    // Header: total, emission date, discount in money and in percent, the customer's best day.
    auto *cabecalho = new QGridLayout;
    ValorTotal = Edit(this, "ValorTotal", 110);
    ValorTotal->setReadOnly(true);
    DataEmissao = Edit(this, "DataEmissao", 90);
    // With this mask an empty edit still returns its slashes. That is why the code asks
    // VerificarDataVazia or LerData about a date and does not test the text for being empty.
    DataEmissao->setInputMask(QStringLiteral("99/99/9999"));
    DbDesconto = Edit(this, "DbDesconto", 90);
    DescontoPercentual = Edit(this, "DescontoPercentual", 70);
    LbMelhorDia = Rotulo(QStringLiteral("Melhor Dia"), this);
    MelhorDia = Rotulo(QString(), this);
    MelhorDia->setMinimumWidth(40);
    cabecalho->addWidget(Rotulo(QStringLiteral("Valor Total ") + SimboloMoeda, this), 0, 0);
    cabecalho->addWidget(Rotulo(QStringLiteral("Data Emissão"), this), 0, 1);
    cabecalho->addWidget(Rotulo(QStringLiteral("Desconto em ") + SimboloMoeda, this), 0, 2);
    cabecalho->addWidget(Rotulo(QStringLiteral("Desconto %"), this), 0, 3);
    cabecalho->addWidget(LbMelhorDia, 0, 4);
    cabecalho->addWidget(ValorTotal, 1, 0);
    cabecalho->addWidget(DataEmissao, 1, 1);
    cabecalho->addWidget(DbDesconto, 1, 2);
    cabecalho->addWidget(DescontoPercentual, 1, 3);
    cabecalho->addWidget(MelhorDia, 1, 4);
    cabecalho->setColumnStretch(5, 1);
    // Tool panel: calculator, help and exit.
    auto ferramenta = [this](const char *nome, const QString &texto) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        // Without focus of their own, these buttons can be clicked while a field is in use: the
        // field does not lose the focus and SaidaCampo does not run for it.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    Calculadora = ferramenta("Calculadora", QStringLiteral("Calculadora"));
    BtHelp = ferramenta("BtHelp", QStringLiteral("Ajuda F1"));
    SaidaPagamento = ferramenta("SaidaPagamento", QStringLiteral("Sair"));
    auto *ferramentas = new QHBoxLayout;
    ferramentas->addWidget(Calculadora);
    ferramentas->addWidget(BtHelp);
    ferramentas->addWidget(SaidaPagamento);
    cabecalho->addLayout(ferramentas, 0, 6, 2, 1, Qt::AlignTop);
    connect(Calculadora, &QToolButton::clicked, this, [] {
        // The calculator is a service that may not be installed; the button then does nothing.
        if (ServicosDeSaida().abrirCalculadora) ServicosDeSaida().abrirCalculadora();
    });
    connect(BtHelp, &QToolButton::clicked, this, [this] {
        // Help is asked for through an F1 event made here. As the button takes no focus, the
        // control the user was in is still the focused one when the event is handled.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        ZvForm::keyPressEvent(&f1);
    });
    connect(SaidaPagamento, &QToolButton::clicked, this, &QDialog::reject);
    raiz->addLayout(cabecalho);

    TSForma = new QTabWidget(this);
    TSForma->setObjectName(QStringLiteral("TSForma"));
    auto pagina = [this](const char *nome, const QString &titulo) {
        auto *p = new QWidget(TSForma);
        p->setObjectName(QLatin1String(nome));
        TSForma->addTab(p, titulo);
        return p;
    };
    // The captions name the keys that keyPressEvent maps to these pages, and MostrarPagina lists
    // the pages in this same order, 0 to 3. A change in one place has to be made in the others.
    PgaVista = pagina("PgaVista", QStringLiteral("F2 - A Vista"));
    PgPreDatado = pagina("PgPreDatado", QStringLiteral("F3 - A Prazo"));
    PgCartaoPre = pagina("PgCartaoPre", QStringLiteral("F4 - Cartão a Vista / Pré-Datado"));
    PgContaCliente = pagina("PgContaCliente", QStringLiteral("F5 - Conta Cliente"));

    {  // Cash
        auto *g = new QGridLayout(PgaVista);
        CbForma = Edit(PgaVista, "CbForma", 200);
        ChequeBanco = Edit(PgaVista, "ChequeBanco", 200);
        g->addWidget(Rotulo(QStringLiteral("Forma de Pagamento"), PgaVista), 0, 0);
        g->addWidget(Rotulo(QStringLiteral("No. Cheque / Nome Banco"), PgaVista), 0, 1);
        g->addWidget(CbForma, 1, 0);
        g->addWidget(ChequeBanco, 1, 1);
        g->setRowStretch(2, 1);
        g->setColumnStretch(2, 1);
    }
    {  // Instalments
        auto *g = new QGridLayout(PgPreDatado);
        DataEntrada = Edit(PgPreDatado, "DataEntrada", 90);
        DataEntrada->setInputMask(QStringLiteral("99/99/9999"));
        Entrada = Edit(PgPreDatado, "Entrada", 90);
        CbFormaEntrada = Edit(PgPreDatado, "CbFormaEntrada", 170);
        DataContagem = Edit(PgPreDatado, "DataContagem", 90);
        DataContagem->setInputMask(QStringLiteral("99/99/9999"));
        EdFrequencia = Edit(PgPreDatado, "EdFrequencia", 60);
        EdQtdeParcelas = Edit(PgPreDatado, "EdQtdeParcelas", 60);
        IncrementarMes = new QCheckBox(QStringLiteral("Incrementar Mês"), PgPreDatado);
        IncrementarMes->setObjectName(QStringLiteral("IncrementarMes"));
        juros = Edit(PgPreDatado, "juros", 60);
        juros->setToolTip(QStringLiteral("Acrescentar este % em Cada Parcela"));
        CbFormaParcela = Edit(PgPreDatado, "CbFormaParcela", 170);
        LbFrequencia = Rotulo(QStringLiteral(" Frequência"), PgPreDatado);
        g->addWidget(Rotulo(QStringLiteral("Data"), PgPreDatado), 0, 0);
        g->addWidget(Rotulo(QStringLiteral("Valor ") + SimboloMoeda, PgPreDatado), 0, 1);
        g->addWidget(Rotulo(QStringLiteral("Forma de pagamento entrada"), PgPreDatado), 0, 2, 1, 3);
        g->addWidget(Rotulo(QStringLiteral("Data inicial contagem"), PgPreDatado), 0, 5, 1, 2);
        g->addWidget(DataEntrada, 1, 0);
        g->addWidget(Entrada, 1, 1);
        g->addWidget(CbFormaEntrada, 1, 2, 1, 3);
        g->addWidget(DataContagem, 1, 5);
        Image8 = new QToolButton(PgPreDatado);
        Image8->setObjectName(QStringLiteral("Image8"));
        Image8->setText(QStringLiteral("..."));
        Image8->setToolTip(QStringLiteral("Calendário"));
        Image8->setFocusPolicy(Qt::NoFocus);
        g->addWidget(Image8, 1, 6, Qt::AlignLeft);
        connect(Image8, &QToolButton::clicked, this, &TPagamentoVenda::Image8Click);
        auto *prazos = new QHBoxLayout;
        for (int i = 0; i < 7; ++i) {
            // The array counts from zero and the names from one: P[0] is the field P1. The
            // messages and PrazosPreenchidos positions have to be read with that shift.
            P[i] = Edit(PgPreDatado, QStringLiteral("P%1").arg(i + 1).toLatin1().constData(), 36);
            prazos->addWidget(Rotulo(QStringLiteral("P%1").arg(i + 1), PgPreDatado));
            prazos->addWidget(P[i]);
        }
        prazos->addStretch(1);
        g->addLayout(prazos, 2, 0, 1, 8);
        g->addWidget(LbFrequencia, 3, 0);
        g->addWidget(Rotulo(QStringLiteral(" Qtde parcelas"), PgPreDatado), 3, 1);
        g->addWidget(Rotulo(QStringLiteral("% Juros nas Parcelas"), PgPreDatado), 3, 3);
        g->addWidget(Rotulo(QStringLiteral("Forma de pag parcelas"), PgPreDatado), 3, 4, 1, 3);
        g->addWidget(EdFrequencia, 4, 0);
        g->addWidget(EdQtdeParcelas, 4, 1);
        g->addWidget(IncrementarMes, 4, 2);
        g->addWidget(juros, 4, 3);
        g->addWidget(CbFormaParcela, 4, 4, 1, 3);
        g->setColumnStretch(7, 1);
        // Monthly steps make the days between instalments meaningless: PagamentoPreDatado takes
        // the due dates from VencimentoMensal when the box is ticked. The hidden edit keeps its
        // text and counts again once the box is cleared.
        connect(IncrementarMes, &QCheckBox::toggled, this, [this](bool marcado) {
            LbFrequencia->setVisible(!marcado);
            EdFrequencia->setVisible(!marcado);
        });
    }
    {  // Card
        auto *g = new QGridLayout(PgCartaoPre);
        ValorEntradaCartao = Edit(PgCartaoPre, "ValorEntradaCartao", 90);
        DataEntradaCartao = Edit(PgCartaoPre, "DataEntradaCartao", 90);
        DataEntradaCartao->setInputMask(QStringLiteral("99/99/9999"));
        CartaoPreEntrada = Edit(PgCartaoPre, "CartaoPreEntrada", 170);
        NomeCartaoPre = Edit(PgCartaoPre, "NomeCartaoPre", 170);
        NumeroCartaoPre = Edit(PgCartaoPre, "NumeroCartaoPre", 170);
        DataContagemCartao = Edit(PgCartaoPre, "DataContagemCartao", 90);
        DataContagemCartao->setInputMask(QStringLiteral("99/99/9999"));
        g->addWidget(Rotulo(QStringLiteral("Valor ") + SimboloMoeda, PgCartaoPre), 0, 0);
        g->addWidget(Rotulo(QStringLiteral("Data"), PgCartaoPre), 0, 1);
        g->addWidget(Rotulo(QStringLiteral("Forma de pagamento entrada"), PgCartaoPre), 0, 2);
        g->addWidget(Rotulo(QStringLiteral("Nome do Cartão"), PgCartaoPre), 0, 3);
        g->addWidget(ValorEntradaCartao, 1, 0);
        g->addWidget(DataEntradaCartao, 1, 1);
        g->addWidget(CartaoPreEntrada, 1, 2);
        g->addWidget(NomeCartaoPre, 1, 3);
        g->addWidget(Rotulo(QStringLiteral("No. Cartão / Validade"), PgCartaoPre), 2, 0, 1, 2);
        g->addWidget(Rotulo(QStringLiteral("Data Inicial da Contagem"), PgCartaoPre), 2, 2);
        g->addWidget(NumeroCartaoPre, 3, 0, 1, 2);
        g->addWidget(DataContagemCartao, 3, 2);
        auto *prazos = new QHBoxLayout;
        // The card page has six day fields where the instalments page has seven, so loops over the
        // two arrays cannot share a fixed bound.
        for (int i = 0; i < 6; ++i) {
            CartaoP[i] = Edit(PgCartaoPre, QStringLiteral("CartaoP%1").arg(i + 1).toLatin1().constData(), 36);
            prazos->addWidget(Rotulo(QStringLiteral("P%1").arg(i + 1), PgCartaoPre));
            prazos->addWidget(CartaoP[i]);
        }
        prazos->addStretch(1);
        g->addLayout(prazos, 4, 0, 1, 5);
        g->setColumnStretch(4, 1);
    }
    {  // Customer account
        auto *g = new QGridLayout(PgContaCliente);
        CbFormaCc = Edit(PgContaCliente, "CbFormaCc", 200);
        NomeContaCliente = Rotulo(QString(), PgContaCliente);
        SaldoContaCliente = Rotulo(QStringLiteral("0"), PgContaCliente);
        SaldoContaCliente->setObjectName(QStringLiteral("SaldoContaCliente"));
        LimiteContaCliente = Rotulo(QString(), PgContaCliente);
        DiaContaCliente = Rotulo(QString(), PgContaCliente);
        for (QLabel *l : {NomeContaCliente, SaldoContaCliente, LimiteContaCliente, DiaContaCliente})
            l->setMinimumWidth(90);
        g->addWidget(Rotulo(QStringLiteral("Forma de Pagamento"), PgContaCliente), 0, 0);
        g->addWidget(Rotulo(QStringLiteral("Cliente"), PgContaCliente), 0, 1);
        g->addWidget(Rotulo(QStringLiteral("Saldo"), PgContaCliente), 0, 2);
        g->addWidget(Rotulo(QStringLiteral("Limite de Crédito"), PgContaCliente), 0, 3);
        g->addWidget(Rotulo(QStringLiteral("Dia Pagamento"), PgContaCliente), 0, 4);
        g->addWidget(CbFormaCc, 1, 0);
        g->addWidget(NomeContaCliente, 1, 1);
        g->addWidget(SaldoContaCliente, 1, 2);
        g->addWidget(LimiteContaCliente, 1, 3);
        g->addWidget(DiaContaCliente, 1, 4);
        g->setRowStretch(2, 1);
        g->setColumnStretch(5, 1);
    }
    raiz->addWidget(TSForma);

    auto *classificacao = new QGridLayout;
    CbPrincipal = Edit(this, "CbPrincipal", 160);
    CbSecundario = Edit(this, "CbSecundario", 160);
    CbConta = Edit(this, "CbConta", 160);
    classificacao->addWidget(Rotulo(QStringLiteral("Centro de Resultado"), this), 0, 0);
    classificacao->addWidget(Rotulo(QStringLiteral("Plano de Contas"), this), 0, 1);
    classificacao->addWidget(Rotulo(QStringLiteral("Conta Corrente"), this), 0, 2);
    classificacao->addWidget(CbPrincipal, 1, 0);
    classificacao->addWidget(CbSecundario, 1, 1);
    classificacao->addWidget(CbConta, 1, 2);
    raiz->addLayout(classificacao);

    auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        // Push buttons in a QDialog are auto-default, and Enter in an edit would press one of
        // them. It is switched off because Enter has its own meaning in this form.
        b->setAutoDefault(false);
        return b;
    };
    Incluir = botao("Incluir", QStringLiteral("Ins"));
    ExcluirPagar = botao("ExcluirPagar", QStringLiteral("&Excluir"));
    GravarPagar = botao("GravarPagar", QStringLiteral("&Salvar"));
    // "Salvar" keeps the grid's line; the payment is kept by posting it (F8, or the question's "Sim").
    ui::NaoGravaAJanela(GravarPagar);
    ui::SaoDadosDe(this);
    RealizarPagar = botao("RealizarPagar", QStringLiteral("Realizar"));
    SigaPagamento = botao("SigaPagamento", QStringLiteral("F7 Distribuir"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {Incluir, ExcluirPagar, GravarPagar, RealizarPagar}) botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(SigaPagamento);
    raiz->addLayout(botoes);

    DbgPagar = new QTableView(this);
    DbgPagar->setObjectName(QStringLiteral("DbgPagar"));
    DbgPagar->setToolTip(QStringLiteral("Pré-Distribuição"));
    auto *delegado = new DelegadoPagar(DbgPagar);
    // While a cell is being edited the keys go to its editor and not to the grid, so the same
    // method is given to the delegate as well.
    delegado->tecla = [this](const QKeyEvent *tecla) { return TeclaGrade(tecla); };
    m_modelo = sql::LigarGrade(DbgPagar, PagarTmp, delegado);
    DbgPagar->verticalHeader()->setDefaultSectionSize(20);
    // The titles name the F3 look-ups: each column is as wide as its title or contents.
    DbgPagar->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DbgPagar->setMinimumHeight(150);
    DbgPagar->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: white; color: teal; }"));
    raiz->addWidget(DbgPagar, 1);

    auto *rodape = new QHBoxLayout;
    Historico = new QPlainTextEdit(this);
    Historico->setObjectName(QStringLiteral("Historico"));
    Historico->setFixedHeight(48);
    Total = Edit(this, "Total", 110);
    Total->setReadOnly(true);
    rodape->addWidget(Historico, 1);
    rodape->addWidget(Rotulo(QStringLiteral("Total"), this));
    rodape->addWidget(Total);
    raiz->addLayout(rodape);

    EnviarParaContas = botao("EnviarParaContas", QStringLiteral("F8 - Distribua os Valores acima para Contas Pagar / Receber..."));
    raiz->addWidget(EnviarParaContas);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    // Painel[0] shows the state of the current line, set by the dataset hooks; the last panel
    // takes the width left over.
    for (int i = 0; i < 4; ++i) {
        Painel[i] = new QLabel(StatusBar1);
        Painel[i]->setMinimumWidth(90);
        StatusBar1->addWidget(Painel[i], i == 3 ? 1 : 0);
    }
    raiz->addWidget(StatusBar1);

    // The discounted settlement of one line, shown over the form.
    PnDesconto = new QFrame(this);
    PnDesconto->setObjectName(QStringLiteral("PnDesconto"));
    PnDesconto->setFrameShape(QFrame::Box);
    PnDesconto->setAutoFillBackground(true);
    {
        auto *v = new QVBoxLayout(PnDesconto);
        v->addWidget(Rotulo(QStringLiteral("Pagamento com Desconto"), PnDesconto));
        HistoricoDesconto = new QPlainTextEdit(PnDesconto);
        HistoricoDesconto->setReadOnly(true);
        v->addWidget(HistoricoDesconto);
        auto *h = new QHBoxLayout;
        PercentualDescontoLinha = Edit(PnDesconto, "PercentualDescontoLinha", 70);
        PagamentoDescontoSiga = new QPushButton(QStringLiteral("Siga"), PnDesconto);
        PagamentoDescontoSiga->setObjectName(QStringLiteral("PagamentoDescontoSiga"));
        PagamentoDescontoSaida = new QPushButton(QStringLiteral("Esc"), PnDesconto);
        PagamentoDescontoSaida->setObjectName(QStringLiteral("PagamentoDescontoSaida"));
        h->addWidget(Rotulo(QStringLiteral("Desconto %"), PnDesconto));
        h->addWidget(PercentualDescontoLinha);
        h->addWidget(PagamentoDescontoSiga);
        h->addWidget(PagamentoDescontoSaida);
        v->addLayout(h);
    }
    // The panel belongs to no layout, so it needs a size of its own here. RealizarPagarClick
    // centres it over the form when it is shown.
    PnDesconto->resize(360, 180);
    PnDesconto->hide();

    // Wraps a method so that EAbort ends in the slot. Qt does not support an exception leaving a
    // slot through the signal that called it, and a refused check is a normal outcome here. Other
    // exceptions are not caught.
    auto seguro = [this](void (TPagamentoVenda::*metodo)()) {
        return [this, metodo] {
            try {
                (this->*metodo)();
            } catch (const EAbort &) {
            }
        };
    };
    connect(Incluir, &QPushButton::clicked, this, seguro(&TPagamentoVenda::IncluirClick));
    connect(ExcluirPagar, &QPushButton::clicked, this, seguro(&TPagamentoVenda::ExcluirPagarClick));
    connect(GravarPagar, &QPushButton::clicked, this, seguro(&TPagamentoVenda::GravarPagarClick));
    connect(RealizarPagar, &QPushButton::clicked, this, seguro(&TPagamentoVenda::RealizarPagarClick));
    connect(SigaPagamento, &QPushButton::clicked, this, seguro(&TPagamentoVenda::SigaPagamentoClick));
    connect(EnviarParaContas, &QPushButton::clicked, this, seguro(&TPagamentoVenda::EnviarParaContasClick));
    connect(PagamentoDescontoSiga, &QPushButton::clicked, this, seguro(&TPagamentoVenda::PagamentoDescontoSigaClick));
    connect(PagamentoDescontoSaida, &QPushButton::clicked, this,
            seguro(&TPagamentoVenda::PagamentoDescontoSaidaClick));
    connect(TSForma, &QTabWidget::currentChanged, this, seguro(&TPagamentoVenda::TSFormaChange));
    // Keeps the memo on the history of the current line as the grid moves. With a closed or empty
    // table the text is cleared and LiberarHistorico locks the memo.
    connect(PagarTmp, &sql::Dataset::currentChanged, this, [this] {
        const sql::Field *h = PagarTmp->Active() ? PagarTmp->FindField(QStringLiteral("historico")) : nullptr;
        Historico->setPlainText(h && !PagarTmp->IsEmpty() ? TextoHistorico(h) : QString());
        LiberarHistorico();
    });
    // Runs after every edit has been created, as it goes over them by name, and before the filter
    // below starts to deliver their events.
    DefinirTipos();
    // The edits' keys, focus and lists, the grid's moves and a right click on any control (its help).
    for (QWidget *w : findChildren<QWidget *>()) w->installEventFilter(this);
    CarregarFiguras();
}

// What each edit takes: amounts, rates and days as numbers, methods, result centres and
// accounts from their tables.
void TPagamentoVenda::DefinirTipos() {
    using sql::TipoEntrada;
    for (QLineEdit *e : {ValorTotal, DbDesconto, Total, Entrada, ValorEntradaCartao})
        sql::DefinirTipo(e, TipoEntrada::Valor(2));
    // Percentages are declared as rates and not as amounts, apart from the money fields above,
    // since they are kept with their own number of decimals.
    for (QLineEdit *e : {DescontoPercentual, PercentualDescontoLinha, juros}) sql::DefinirTipo(e, TipoEntrada::Taxa(4));
    for (QLineEdit *e : {EdFrequencia, EdQtdeParcelas}) sql::DefinirTipo(e, TipoEntrada::Inteiro());
    for (QLineEdit *e : P) sql::DefinirTipo(e, TipoEntrada::Inteiro());
    for (QLineEdit *e : CartaoP) sql::DefinirTipo(e, TipoEntrada::Inteiro());
    for (QLineEdit *e : {ChequeBanco, NumeroCartaoPre}) sql::DefinirTipo(e, TipoEntrada::Texto(30));
    // A look-up lists what its list shows now (the accounts of the chosen centre).
    const auto consulta = [this](QLineEdit *e, const char *tabela, const char *coluna) {
        // The rows are fetched when the list is needed and not when the type is declared, so
        // CbSecundario follows whatever CbPrincipal holds at that moment.
        sql::DefinirTipo(e, TipoEntrada::Consulta(
                                [this, e] {
                                    ListaCampo l;
                                    if (!ListaDoCampo(e, l)) return QStringList();
                                    QString clausula = l.clausula.trimmed();
                                    // ValoresTabela takes the bare condition: " where tipo<>'I'"
                                    // is trimmed and loses its first six characters, leaving
                                    // "tipo<>'I'".
                                    if (clausula.startsWith(QLatin1String("where "))) clausula = clausula.mid(6);
                                    return ValoresTabela(Rede(), l.tabela, l.campo, clausula);
                                },
                                QLatin1String(tabela), QLatin1String(coluna)));
    };
    for (QLineEdit *e : {CbForma, CbFormaCc, CbFormaEntrada, CbFormaParcela, CartaoPreEntrada, NomeCartaoPre})
        consulta(e, "formapag", "descricao");
    consulta(CbPrincipal, "ccustop", "descricao");
    consulta(CbSecundario, "ccustos", "descricao");
    consulta(CbConta, "conta", "clienteconta");
    for (QLineEdit *e : {DataEmissao, DataEntrada, DataEntradaCartao, DataContagem})
        sql::DefinirTipo(e, TipoEntrada::Data());
    DefinirDestinos();
}

// Declares for the typed fields the recpag column and row where their content ends up. The rows do
// not exist yet, so the closures look them up in m_lancamento when they are asked. Where the
// stored value differs from the typed one, guardado converts it before the two are compared.
void TPagamentoVenda::DefinirDestinos() {
    // A due date the user chose to move off the weekend is kept as the Monday.
    const auto naSegunda = [](const Lancamento &l, int linha, const QDate &vencimento) {
        // The lambda captures nothing and is copied into closures that outlive this method; a date
        // outside segunda passes unchanged. For a marked line, a Saturday goes two days on and a
        // Sunday one.
        return l.segunda.contains(linha) ? vencimento.addDays(DiasAteSegunda(vencimento)) : vencimento;
    };
    // The posting writes the lines to recpag and closes the form: the header and a single
    // payment are in the first line, the entry's fields in the entry's line, the instalments'
    // method and card in the last.
    enum Linha { Primeira, DaEntrada, Ultima };
    // Several fields share a destination, as CbForma and CbFormaCc do, because they belong to
    // different pages and a distribution uses the fields of one page.
    const struct {
        QWidget *entrada;
        const char *coluna;
        Linha linha;
    } destinos[] = {
        {DataEmissao, "datadocumento", Primeira},     {CbPrincipal, "custoprincipal", Primeira},
        {CbSecundario, "custosecundario", Primeira},  {CbConta, "clienteconta", Primeira},
        {CbForma, "formapagamento", Primeira},        {ChequeBanco, "numerodocumento", Primeira},
        {CbFormaCc, "formapagamento", Primeira},      {DataEntrada, "datavencimento", DaEntrada},
        {Entrada, "valororiginal", DaEntrada},        {CbFormaEntrada, "formapagamento", DaEntrada},
        {ValorEntradaCartao, "valororiginal", DaEntrada}, {DataEntradaCartao, "datavencimento", DaEntrada},
        {CartaoPreEntrada, "formapagamento", DaEntrada}, {CbFormaParcela, "formapagamento", Ultima},
        {NomeCartaoPre, "formapagamento", Ultima},    {NumeroCartaoPre, "numerodocumento", Ultima},
    };
    // An entry is a line of its own only when days split the rest, and its date and method are
    // kept only with an amount.
    const QHash<QWidget *, QList<QPointer<QWidget>>> juntos = {
        {Entrada, {P[0]}},
        {DataEntrada, {Entrada, P[0]}},
        {CbFormaEntrada, {Entrada, P[0]}},
        {ValorEntradaCartao, {CartaoP[0]}},
        {DataEntradaCartao, {ValorEntradaCartao, CartaoP[0]}},
        {CartaoPreEntrada, {ValorEntradaCartao, CartaoP[0]}},
    };
    for (const auto &d : destinos) {
        const Linha qual = d.linha;
        sql::DestinoEntrada destino{QStringLiteral("recpag"), QLatin1String(d.coluna), QStringLiteral("recno"),
                                    [l = m_lancamento, qual]() -> QVariant {
                                        // With a single line, first and last are the same row.
                                        // With nothing posted the last index is -1 and Linha
                                        // answers with an empty value.
                                        if (qual == Primeira) return l->Linha(0);
                                        if (qual == Ultima) return l->Linha(int(l->recnos.size()) - 1);
                                        return l->Linha(l->entrada);
                                    }};
        destino.depoisDeFechar = true;
        if (d.entrada == DataEntrada || d.entrada == DataEntradaCartao)
            destino.guardado = [l = m_lancamento, naSegunda](const QVariant &digitado) -> QVariant {
                return naSegunda(*l, l->entrada, digitado.toDate());
            };
        // For a field without an entry in juntos, value gives an empty list, so it depends on no
        // other field.
        destino.junto = juntos.value(d.entrada);
        sql::DefinirDestino(d.entrada, destino);
    }
    // Days are kept as the due date of the line they made: counted from the start date.
    QList<QLineEdit *> dias(std::begin(P), std::end(P));
    for (QLineEdit *e : CartaoP) dias << e;
    for (QLineEdit *e : dias) {
        sql::DestinoEntrada destino{QStringLiteral("recpag"), QStringLiteral("datavencimento"), QStringLiteral("recno"),
                                    [l = m_lancamento, e] { return l->Linha(l->prazos.value(e).linha); }};
        // The row number appears with the posting, which closes the form, so the comparison has to
        // wait until then.
        destino.depoisDeFechar = true;
        destino.guardado = [l = m_lancamento, e, naSegunda](const QVariant &digitado) -> QVariant {
            const Lancamento::Prazo p = l->prazos.value(e);
            // No valid start date means that this field made no line in the last distribution, so
            // there is no due date to give.
            if (!p.inicio.isValid()) return {};
            // With a start on the 1st and 15 typed, the stored due date is the 16th, or the Monday
            // after it if the user had that line moved.
            return naSegunda(*l, p.linha, p.inicio.addDays(digitado.toLongLong()));
        };
        sql::DefinirDestino(e, destino);
    }
    // The start date is kept as the due date of the first instalment counted from it.
    sql::DestinoEntrada contagem{QStringLiteral("recpag"), QStringLiteral("datavencimento"), QStringLiteral("recno"),
                                 [l = m_lancamento, p1 = P[0]] { return l->Linha(l->prazos.value(p1).linha); }};
    contagem.depoisDeFechar = true;
    contagem.guardado = [l = m_lancamento, p1 = P[0], naSegunda](const QVariant &digitado) -> QVariant {
        // Only P1 is consulted, as its line is the first one counted from the start date. With 10
        // days in P1, a start typed as the 5th must be found in recpag as the 15th.
        const Lancamento::Prazo p = l->prazos.value(p1);
        if (!p.inicio.isValid()) return {};
        return naSegunda(*l, p.linha, digitado.toDate().addDays(p.dias));
    };
    // Without days in P1 no line carries the start date plus its days, so the date is tied to that
    // field.
    contagem.junto = {P[0]};
    sql::DefinirDestino(DataContagem, contagem);
}

// Records which line the filled day fields are about to make. It must be called before those lines
// are appended, because it numbers them from the present count.
void TPagamentoVenda::MarcarPrazos(QLineEdit *const *campos, const QList<int> &posicoes, const QDate &inicio) {
    const int primeira = PagarTmp->RecordCount();
    for (int j = 0; j < posicoes.size(); ++j) {
        QLineEdit *campo = campos[posicoes[j]];
        m_lancamento->prazos[campo] = {primeira + j, inicio, ConverterTextoInteiro(campo->text())};
    }
}

// Called just before the entry is appended: the count at that moment is the zero-based index the
// new line will have.
void TPagamentoVenda::MarcarEntrada() { m_lancamento->entrada = PagarTmp->RecordCount(); }

// The pictures are optional. A control whose file is missing keeps the text it was given in
// MontarTela.
void TPagamentoVenda::CarregarFiguras() {
    FiguraBotao(SaidaPagamento, QStringLiteral("PeqSair"));
    FiguraBotao(Calculadora, QStringLiteral("Peqcalculo"));
    FiguraBotao(BtHelp, QStringLiteral("PeqHelpF1"));
    const QPixmap calendario(ArquivoFigura(QStringLiteral("bmp/calendario")));
    if (!calendario.isNull()) Image8->setIcon(QIcon(calendario));
    for (QPushButton *b : {SigaPagamento, PagamentoDescontoSiga, EnviarParaContas}) GlifoBotao(b, "siga.bmp");
    GlifoBotao(PagamentoDescontoSaida, "saida.bmp");
    GlifoBotao(ExcluirPagar, "excluir.bmp");
    GlifoBotao(Incluir, "incluir.bmp");
    GlifoBotao(GravarPagar, "gravar.bmp");
}

void TPagamentoVenda::Socorro(QObject *controle) {
    // A cell area answers for its grid.
    if (controle->objectName() == QLatin1String("qt_scrollarea_viewport") && controle->parent())
        controle = controle->parent();
    // The help is opened with the control's object name, so the names set in MontarTela are more
    // than labels: renaming a control changes what is asked for.
    if (ServicosEntrada().abrirAjuda) ServicosEntrada().abrirAjuda(controle->objectName(), QString());
}

void TPagamentoVenda::Image8Click() { AbrirCalendarioSob(DataContagem, Image8); }

// The grid's own rule for Enter and Tab, reached from the form's event filter and from the cell
// editor. True means the key was used up; false lets the caller pass it on.
bool TPagamentoVenda::TeclaGrade(const QKeyEvent *tecla) {
    const QModelIndex atual = DbgPagar->currentIndex();
    // Enter on the numeric keypad carries KeypadModifier, so that one is masked out; with Shift,
    // Ctrl or Alt the key is left to the usual handling.
    if ((tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !atual.isValid()) return false;
    // One more than the model's index, which makes it the index of the next column too: from index
    // 3, coluna is 4 and Enter moves to index 4.
    const int coluna = atual.column() + 1;  // as the user counts them
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        // From the eleventh column on, or when there is no next column, Enter goes to the memo.
        // Leaving the memo posts the line and returns to the first column.
        if (coluna > 10 || coluna >= m_modelo->columnCount()) {
            Historico->setFocus();
        } else {
            DbgPagar->setCurrentIndex(m_modelo->index(atual.row(), coluna));
            DbgPagar->setFocus();
        }
        return true;
    }
    if (tecla->key() == Qt::Key_Tab && coluna == 9) {
        // The text still in the cell editor is handed to the dataset before the current cell
        // changes and the focus leaves the grid.
        PagarTmp->EntregarTextoPendente();
        DbgPagar->setCurrentIndex(m_modelo->index(atual.row(), 0));
        DataEmissao->setFocus();
        return true;
    }
    return false;
}

// The list behind a look-up edit: its table, column and clause, the control after a choice,
// its height in rows and the field's caption. False for an edit without a list.
bool TPagamentoVenda::ListaDoCampo(QLineEdit *edit, ListaCampo &l) const {
    // The same split by side as in BuscaDaColuna, so the edits and the grid columns offer the same
    // centres.
    const QString tipox = m_receber ? QStringLiteral(" where Tipox<>'D'") : QStringLiteral(" where Tipox<>'R'");
    // Starts from the defaults, so nothing of an earlier use of the structure remains in a field
    // that a branch does not set.
    l = ListaCampo();
    // Most of the look-ups here are payment methods; the branches for the centres and the account
    // replace the table.
    l.tabela = QStringLiteral("formapag"), l.campo = QStringLiteral("descricao");
    if (edit == CbForma) l.proximo = ChequeBanco, l.rotulo = QStringLiteral("Forma de Pagamento");
    else if (edit == CbFormaCc) l.proximo = CbPrincipal, l.rotulo = QStringLiteral("Forma de Pagamento");
    else if (edit == CbFormaEntrada) l.proximo = DataContagem, l.linhas = 8, l.rotulo = QStringLiteral("Forma de pagamento entrada");
    else if (edit == CbFormaParcela) l.proximo = CbPrincipal, l.linhas = 8, l.rotulo = QStringLiteral("Forma de pag parcelas");
    else if (edit == CartaoPreEntrada) l.proximo = NomeCartaoPre, l.rotulo = QStringLiteral("Forma de pagamento entrada");
    else if (edit == NomeCartaoPre) l.proximo = NumeroCartaoPre, l.rotulo = QStringLiteral("Nome do Cartão");
    else if (edit == CbPrincipal)
        l.tabela = QStringLiteral("ccustop"), l.clausula = tipox, l.proximo = CbSecundario,
        l.rotulo = QStringLiteral("Centro de Resultado");
    else if (edit == CbSecundario) {
        l.proximo = CbConta;
        l.rotulo = QStringLiteral("Plano de Contas");
        QSqlQuery q;
        // One row of prisec is enough to know that the chosen centre has its own plan. The list is
        // then narrowed to that centre; with no row, or a failed query, the whole ccustos of this
        // side is offered.
        if (AbreSql(q, Rede(), "select secundario from prisec where principal=" + ColocarAspas(CbPrincipal->text()) +
                                   " limit 0,1") &&
            q.next())
            l.tabela = QStringLiteral("prisec"), l.campo = QStringLiteral("secundario"),
            l.clausula = " where principal=" + ColocarAspas(CbPrincipal->text());
        else
            l.tabela = QStringLiteral("ccustos"), l.clausula = tipox;
    } else if (edit == CbConta) {
        l.tabela = QStringLiteral("conta"), l.campo = QStringLiteral("clienteconta");
        // The same condition PagarTmpBeforePost applies to a line's account, so an account chosen
        // from this list is not refused there for its state.
        l.clausula = QStringLiteral(" where tipo<>'I' and ativa<>'N' and ativavendas<>'N'");
        l.proximo = SigaPagamento;
        l.rotulo = QStringLiteral("Conta Corrente");
    } else {
        // The caller must not use the structure in this case, although it already holds the
        // default table.
        return false;
    }
    return true;
}

void TPagamentoVenda::AbrirLista(QLineEdit *edit) {
    ListaCampo l;
    if (!ListaDoCampo(edit, l)) return;
    // The list is placed in screen coordinates with its corner under the edit, as wide as the edit
    // and as high as linhas times its height.
    const QPoint embaixo = edit->mapToGlobal(QPoint(0, edit->height()));
    AbrirF3Combo(l.tabela, QStringLiteral("rede"), l.campo, l.clausula, edit->width(), embaixo.x(), embaixo.y(),
                 edit->height() * l.linhas, edit, true, nullptr, edit->font().pointSize(), l.proximo, 0, QString(),
                 edit, false);
}

// A method typed past its list (its list closed, or none to open) is still one of its rows.
void TPagamentoVenda::ConferirLista(QLineEdit *edit) {
    ListaCampo l;
    // Limited to payment methods: a centre or an account typed by hand is not checked here. For
    // the account that happens when a line is posted.
    if (ListaDoCampo(edit, l) && l.tabela == QLatin1String("formapag"))
        ConferirEscolhaLista(edit, l.rotulo, l.tabela, l.campo, l.clausula);
}

// Receives the events of every child found in MontarTela. Right clicks, grid keys and the decimal
// point may end here; focus changes do their work and then still go on to the base class.
bool TPagamentoVenda::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton) {
        Socorro(objeto);
        return true;
    }
    // The rule comes first; keys it declines go to the base filter, and the grid receives them if
    // that one lets them through.
    if (objeto == DbgPagar && evento->type() == QEvent::KeyPress)
        return TeclaGrade(static_cast<QKeyEvent *>(evento)) || ZvForm::eventFilter(objeto, evento);
    // A point typed anywhere is the decimal comma.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->text() == QLatin1String(".")) {
        if (auto *e = qobject_cast<QLineEdit *>(objeto)) {
            // insert writes at the cursor and replaces a selection, as typing would. Returning
            // true drops the original key, so the point does not appear as well.
            e->insert(QStringLiteral(","));
            return true;
        }
    }
    // Entering a look-up edit of the shown form opens its list under it, also when the focus
    // arrives with the window; the focus coming back from its own list does not open it again.
    if (isVisible() && ui::EntrouNoCampo(objeto, evento)) {
        if (auto *e = qobject_cast<QLineEdit *>(objeto)) {
            // An abort while the list opens must not escape from an event filter. The focus event
            // itself goes on to the base class either way.
            try {
                AbrirLista(e);
            } catch (const EAbort &) {
            }
        }
    }
    // Leaving a control for another window or a pop-up list is not leaving it.
    const auto saida = evento->type() == QEvent::FocusOut ? static_cast<QFocusEvent *>(evento)->reason()
                                                          : Qt::ActiveWindowFocusReason;
    // Events other than FocusOut were given the active-window reason above, so this one test
    // leaves out both them and the changes of window.
    if (saida != Qt::ActiveWindowFocusReason && saida != Qt::PopupFocusReason) {
        // A refused value raises EAbort after its message; it is stopped here so that the focus
        // change can finish.
        try {
            SaidaCampo(objeto);
        } catch (const EAbort &) {
        }
    }
    return ZvForm::eventFilter(objeto, evento);
}

// What leaving a control does.
void TPagamentoVenda::SaidaCampo(QObject *campo) {
    // Done for every edit before its own rule; ConferirLista ignores the edits without a method
    // list.
    if (auto *e = qobject_cast<QLineEdit *>(campo)) ConferirLista(e);
    if (campo == DbDesconto) {
        DbDescontoExit();
    } else if (campo == DescontoPercentual) {
        DescontoPercentualExit();
    } else if (campo == DataEmissao) {
        ValidarDataEntrada();
    } else if (campo == ValorEntradaCartao) {
        Entrada->setText(Moeda(ConverterTextoReal(ValorEntradaCartao->text())));
    } else if (campo == Entrada) {
        // Rewrites the amount in the usual form: "12,5" comes back as "12,50".
        Entrada->setText(Moeda(ConverterTextoReal(Entrada->text())));
    } else if (campo == Historico) {
        HistoricoExit();
    }
}

// Leaving the memo posts the line with its history and goes back to the grid's first column.
void TPagamentoVenda::HistoricoExit() {
    // An empty table that is in insertion does have a line, the one being typed, so its history is
    // kept; otherwise there is nothing to post.
    if (!PagarTmp->Active() || (PagarTmp->IsEmpty() && PagarTmp->State() != sql::DatasetState::Insert)) return;
    sql::Field *h = PagarTmp->FieldByName(QStringLiteral("historico"));
    // The line goes into edition when the text really differs, so passing through the memo does
    // not reopen an untouched line.
    if (TextoHistorico(h) != Historico->toPlainText()) {
        if (PagarTmp->State() == sql::DatasetState::Browse) PagarTmp->Edit();
        h->SetValue(Historico->toPlainText());
    }
    // Also posts what was typed in the grid before the memo was entered, with the checks of
    // PagarTmpBeforePost; a refusal leaves the method before the cursor is moved.
    if (PagarTmp->State() != sql::DatasetState::Browse) PagarTmp->Post();
    if (PagarTmp->CurrentViewRow() >= 0)
        DbgPagar->setCurrentIndex(m_modelo->index(PagarTmp->CurrentViewRow(), 0));
}

// ---- Opening ----

void TPagamentoVenda::PagamentoMostrar(const QString &empresa, const QString &numero, const QString &principal,
                                       const QString &secundario, const QString &conta, const QString &forma,
                                       const QString &, const QString &, const QString &paginas,
                                       const QString &cliente, const QString &vendedor, const QDate &data, double,
                                       double baseDesconto, const QString &empresaAlternativa,
                                       const QString &maquina) {
    // The loading is separate from the showing, so the form can be prepared without being opened.
    // exec returns when the form has closed.
    PrepararPagamento(empresa, numero, principal, secundario, conta, forma, paginas, cliente, vendedor, data,
                      baseDesconto, empresaAlternativa, maquina);
    exec();
}

void TPagamentoVenda::PrepararPagamento(const QString &empresa, const QString &numero, const QString &principal,
                                        const QString &secundario, const QString &conta, const QString &forma,
                                        const QString &paginas, const QString &cliente, const QString &vendedor,
                                        const QDate &data, double baseDesconto, const QString &empresaAlternativa,
                                        const QString &maquina) {
    m_maquina = maquina;
    m_empresaAlternativa = empresaAlternativa;
    m_baseDesconto = baseDesconto;
    m_empresa = empresa;
    m_vendedor = vendedor;
    m_cliente = cliente;
    DataEmissao->setText(FormatarData(data));

    // The text names the pages to show: "Vista-Pre" leaves cash and instalments and hides the
    // other two. An empty text leaves the tabs as they are.
    if (!paginas.isEmpty()) {
        const struct {
            QWidget *pagina;
            const char *palavra;
        } chaves[] = {{PgaVista, "Vista"}, {PgPreDatado, "Pre"}, {PgCartaoPre, "Cartao"}, {PgContaCliente, "Conta"}};
        for (const auto &c : chaves)
            TSForma->setTabVisible(TSForma->indexOf(c.pagina), paginas.contains(QLatin1String(c.palavra)));
    }
    const QString padrao[7] = {parcela1, parcela2, parcela3, parcela4, parcela5, parcela6, parcela7};
    // The program's default days go in first and blank ones are skipped. The partner's own days,
    // read further down, take their place when the partner is found.
    for (int i = 0; i < 7; ++i)
        if (!padrao[i].isEmpty()) P[i]->setText(padrao[i]);
    CbPrincipal->setText(principal);
    CbSecundario->setText(secundario);
    CbConta->setText(conta);
    CbForma->setText(forma);
    CbFormaParcela->setText(forma);

    // The server's date and time are read before anything below uses them as the starting date.
    LeDataServidor(Rede());
    // The caller has to set SqlOs beforehand. Without it Os stays closed, the document's fields
    // read as empty and its total as 0.
    if (!SqlOs.isEmpty()) AbreSql(*Os, Rede(), SqlOs);
    // Reads a field of the document as text, giving an empty text for a closed or empty dataset
    // and for a column the caller's table does not have.
    auto doc = [this](const char *campo) -> QString {
        const sql::Field *f = Os->Active() && !Os->IsEmpty() ? Os->FindField(QLatin1String(campo)) : nullptr;
        return f ? f->AsString() : QString();
    };
    // The number in the document's own row wins over the one passed in, which serves when no
    // document was read.
    m_numero = doc("numero").isEmpty() ? numero : doc("numero");
    m_tipoDocumento = doc("tipo");
    m_nf = doc("nf");
    const double desconto = ConverterTextoReal(doc("descontototal"));
    // The stored total is already net of the discount: 90 with a discount of 10 gives a gross of
    // 100. Later discounts start from this fixed figure, so they do not add up on one another.
    m_totalBruto = TotalDocumento() + desconto;
    // The discount is kept in the document's own row, in the caller's table.
    static const QRegularExpression de(QStringLiteral("\\bfrom\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    // Takes the first word after "from" in the caller's statement: "select * from producao where
    // ..." gives producao. Another shape of statement leaves it empty, and the discount then gets
    // no destination.
    const QString tabelaDocumento = de.match(SqlOs).captured(1);
    if (!doc("recno").isEmpty() && NomeSqlValido(tabelaDocumento)) {
        m_lancamento->documento = doc("recno");
        sql::DestinoEntrada destino{tabelaDocumento, QStringLiteral("descontototal"), QStringLiteral("recno"),
                                    [l = m_lancamento] { return l->documento; }};
        destino.depoisDeFechar = true;
        sql::DefinirDestino(DbDesconto, destino);
        // The percentage is kept as the amount it makes of the gross total.
        destino.guardado = [bruto = m_totalBruto](const QVariant &p) { return QVariant(p.toDouble() * bruto / 100); };
        sql::DefinirDestino(DescontoPercentual, destino);
    }
    ValorTotal->setText(Moeda(TotalDocumento()));
    DbDesconto->setText(Moeda(desconto));
    // The percentage refers to the gross total, 10 of 100 being 10,00. A document worth nothing
    // shows zero, which avoids the division.
    DescontoPercentual->setText(Moeda(m_totalBruto > 0 ? desconto * 100 / m_totalBruto : 0));

    // The caption of EnviarParaContas is one of the inputs, so a caller must set it before this
    // call, as LancarRecebimentosProducao does. The result steers the lists, the rights, the
    // checks and the type written in recpag.
    m_receber = DecideReceber(SqlOs, cliente, m_tipoDocumento, EnviarParaContas->text());
    NomeContaCliente->setText(cliente);
    QSqlQuery q;
    if (m_receber) {
        setWindowTitle(QStringLiteral("Lançar Recebimentos [") + m_numero + "]" + " [" + empresa + "]");
        if (AbreSql(q, Rede(),
                    "select DiasPagar1,DiasPagar2,DiasPagar3,DiasPagar4,DiasPagar5,DiasPagar6,DiasPagar7,"
                    "FormaPagamento,Historico,Vencimento,LimiteCredito from cliente where fantasia=" +
                        ColocarAspas(cliente)) &&
            q.next()) {
            // All seven fields are overwritten, so a blank day of the customer also clears the
            // program's default in that place.
            for (int i = 0; i < 7; ++i) P[i]->setText(q.value(i).toString());
            const QString formaCliente = q.value(7).toString();
            // A method on the customer's record takes precedence over the one the caller passed,
            // on both the cash and the instalments page; an empty one changes nothing.
            if (!formaCliente.isEmpty()) {
                CbForma->setText(formaCliente);
                CbFormaParcela->setText(formaCliente);
            }
            HistoricoDesconto->setPlainText(q.value(8).toString());
            // A tinyint: read as a number, not as a character.
            const QString dia = q.value(9).isNull() ? QString() : QString::number(q.value(9).toInt());
            MelhorDia->setText(dia);
            DiaContaCliente->setText(dia);
            // Used by TSFormaChange to colour the balance and by EnviarParaContasClick to decide
            // whether the credit is checked. Zero switches both off.
            m_limiteCredito = q.value(10).toDouble();
            LimiteContaCliente->setText(Moeda(m_limiteCredito));
        }
    } else {
        // The best day belongs to customers; the supplier query does not read one.
        LbMelhorDia->hide();
        MelhorDia->hide();
        setWindowTitle(QStringLiteral("Lançar Pagamento [") + m_numero + "]" + " [" + empresa + "]");
        if (AbreSql(q, Rede(),
                    "select DiasPagar1,DiasPagar2,DiasPagar3,DiasPagar4,DiasPagar5,DiasPagar6,DiasPagar7,Historico "
                    "from fornec where fantasia=" +
                        ColocarAspas(cliente)) &&
            q.next()) {
            // As with customers, blank days clear the defaults. The caller's method is left in
            // place.
            for (int i = 0; i < 7; ++i) P[i]->setText(q.value(i).toString());
            HistoricoDesconto->setPlainText(q.value(7).toString());
        }
    }

    QString dataInicial;
    // Documents of these two tables count from today's server date, whatever date they carry; the
    // first ten characters are the date without the time.
    if (SqlOs.contains(QLatin1String("atendcli")) || SqlOs.contains(QLatin1String("concluid"))) {
        dataInicial = DataHoraServidorTexto.left(10);
    } else {
        const QDate d = Os->Active() && !Os->IsEmpty() && Os->FindField(QStringLiteral("data"))
                            ? Os->FieldByName(QStringLiteral("data"))->AsDate()
                            : QDate();
        // A missing date or one before the year 2000 is taken as unfilled and the server's date is
        // used in its place.
        dataInicial = d.isValid() && d.year() >= 2000 ? FormatarData(d) : DataServidorTexto;
    }
    DataEntrada->setText(dataInicial);
    DataContagem->setText(dataInicial);
    DataEntradaCartao->setText(dataInicial);
    DataContagemCartao->setText(dataInicial);
    Entrada->setText(QStringLiteral("0,00"));
    ValorEntradaCartao->setText(QStringLiteral("0,00"));

    // The page change empties the table; it must not run before the table is open.
    const QSignalBlocker bloqueio(TSForma);
    // Cash is the page shown first; when the caller hid it, the instalments page is.
    TSForma->setCurrentWidget(TSForma->isTabVisible(TSForma->indexOf(PgaVista)) ? PgaVista : PgPreDatado);
    // Does by hand what the blocked page change would have done: the work table is emptied and
    // opened with its fields set up.
    LimparTrabalho();
}

double TPagamentoVenda::TotalDocumento() const {
    // Reads the dataset and not an edit, so a discount just applied to the document is already
    // taken off. With no document the total is 0.
    const sql::Field *f = Os->Active() && !Os->IsEmpty() ? Os->FindField(QStringLiteral("total")) : nullptr;
    return f ? f->AsFloat() : 0;
}

QString TPagamentoVenda::Empresa() const {
    const sql::Field *f = Os->Active() && !Os->IsEmpty() ? Os->FindField(QStringLiteral("empresa")) : nullptr;
    // The order of preference is the alternative company, then the one in the document's row, then
    // the one given by the caller. An empty field in the document counts as missing.
    return EscolherPrimeiroPreenchido(m_empresaAlternativa, f && !f->AsString().isEmpty() ? f->AsString() : m_empresa,
                                      QString(), QString());
}

// ---- The work table ----

void TPagamentoVenda::LimparTrabalho() {
    // An open edit is cancelled before closing, so a half-typed line is dropped without going
    // through the checks of a posting.
    if (PagarTmp->Active()) {
        if (PagarTmp->State() != sql::DatasetState::Browse) PagarTmp->Cancel();
        PagarTmp->Close();
    }
    LimpaTabelaTemp(TabelaTempPagar, QStringLiteral("tmp"));
    // The dataset is opened again on the emptied table, so callers can append lines straight away.
    AbrirTrabalho();
}

// Opening, setting up the fields and showing the total belong together: ConfigurarCampos needs the
// dataset active and the total has to match what was just read.
void TPagamentoVenda::AbrirTrabalho() {
    AbreSql(*PagarTmp, Tmp(), QStringLiteral("Select * from ") + TabelaTempPagar);
    ConfigurarCampos();
    AtualizarTotal();
}

void TPagamentoVenda::ConfigurarCampos() {
    // FieldByName is used further down, so a failed opening must leave before any field is
    // touched.
    if (!PagarTmp->Active()) return;
    int indice = 0;
    for (const CampoGrade &c : CamposGrade) {
        sql::Field *f = PagarTmp->FindField(QLatin1String(c.nome));
        if (!f) continue;
        // The index grows only for fields that were found, so a missing column leaves no gap in
        // the order.
        f->SetIndex(indice++);
        QString titulo = QString::fromUtf8(c.titulo);
        // The trailing blank tells the amount columns apart from other titles, and the symbol goes
        // right behind it.
        if (titulo == QLatin1String("Valor ")) titulo += SimboloMoeda;
        f->SetDisplayLabel(titulo);
        f->SetVisible(c.visivel);
    }
    // Columns the work table has for its own needs and that are not in CamposGrade; they are
    // looked up without assuming they exist.
    for (const char *oculto : {"empresa", "valororiginal", "tipolancamento"})
        if (sql::Field *f = PagarTmp->FindField(QLatin1String(oculto))) f->SetVisible(false);
    for (const char *data : {"datavencimento", "datapagamento"})
        if (sql::Field *f = PagarTmp->FindField(QLatin1String(data))) f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    for (const char *valor : {"valorprevisto", "valorreal"})
        if (sql::Field *f = PagarTmp->FindField(QLatin1String(valor))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // The centres are chosen with F3 and not typed. F3Grade and AcrescentarLinha still fill them
    // by SetValue, and DelegadoPagar paints them grey.
    for (const char *somenteF3 : {"custoprincipal", "custosecundario"})
        if (sql::Field *f = PagarTmp->FindField(QLatin1String(somenteF3))) f->SetReadOnly(true);
    // The F3 columns take only what their look-ups list (the account and the customer refuse or
    // ignore any typing by their own rules: F3 chooses them).
    for (const char *nome : {"formapagamento", "custoprincipal", "custosecundario"})
        if (sql::Field *f = PagarTmp->FindField(QLatin1String(nome))) {
            const BuscaColuna b = BuscaDaColuna(QLatin1String(nome), m_receber);
            // mid(6) cuts the leading "where " from the trimmed clause: " where Tipox<>'D'"
            // becomes "Tipox<>'D'". The methods have no clause, and mid on an empty text stays
            // empty.
            f->SetTipo(ConsultaTabela(b.tabela.toLower(), b.campo, b.clausula.trimmed().mid(6)));
        }
    // When receiving, the cheque or card number can be changed by users who hold this right; when
    // paying it is open to everyone.
    if (sql::Field *f = PagarTmp->FindField(QStringLiteral("numerodocumento")))
        f->SetReadOnly(m_receber && !VerificarDireito(QStringLiteral("movimentoPagAlteraDocumento"), false));

    // Typed input of the fields.
    PagarTmp->FieldByName(QStringLiteral("cliente"))->OnSetText = [](sql::Field &, const QString &) {};
    // Typing a payment date settles the line in full by copying the expected value to the paid
    // one; erasing the date takes the paid value back to 0. A partial value has to be typed after
    // the date, or the date would overwrite it.
    PagarTmp->FieldByName(QStringLiteral("datapagamento"))->OnSetText = [this](sql::Field &f, const QString &t) {
        // An empty text or one beginning with a blank counts as no date.
        if (!t.isEmpty() && t.at(0) != QLatin1Char(' ')) {
            f.SetAsString(t);
            PagarTmp->FieldByName(QStringLiteral("valorreal"))
                ->SetValue(PagarTmp->FieldByName(QStringLiteral("valorprevisto"))->Value());
        } else {
            f.Clear();
            PagarTmp->FieldByName(QStringLiteral("valorreal"))->SetAsFloat(0);
        }
    };
    // PagarTmpBeforePost compares with SIM, NÃO and DINHEIRO in capitals, so what is typed is
    // raised first.
    for (const char *maiusculas : {"formapagamento", "conciliado"})
        PagarTmp->FieldByName(QLatin1String(maiusculas))->OnSetText = [](sql::Field &f, const QString &t) {
            f.SetAsString(ConverterMaiusculas(t));
        };
    PagarTmp->FieldByName(QStringLiteral("clienteconta"))->OnSetText = [](sql::Field &f, const QString &t) {
        if (!t.trimmed().isEmpty()) Aviso(QStringLiteral(", use a tecla F3 para escolher !!!."));
        f.Clear();
    };
}

void TPagamentoVenda::AtualizarTotal() {
    // The sum is made by the database over the whole work table, so an edit not yet posted is not
    // in it.
    const double soma = SomarCampo(TabelaTempPagar, QStringLiteral("ValorPrevisto"), QStringLiteral("1=1"),
                                   QStringLiteral("tmp"));
    Total->setText(Moeda(soma));
    LiberarHistorico();
}

// The memo is the current line's history: with no line there is nothing for it to keep.
void TPagamentoVenda::LiberarHistorico() {
    // An insertion counts as a line, although the table may still be empty at that time.
    Historico->setReadOnly(!PagarTmp->Active() ||
                           (PagarTmp->IsEmpty() && PagarTmp->State() != sql::DatasetState::Insert));
}

// Sets the defaults of a new line. The lines made by AcrescentarLinha pass through here too and
// then have these values overwritten by that method's own.
void TPagamentoVenda::PagarTmpAfterInsert() {
    LiberarHistorico();
    Painel[0]->setText(QStringLiteral("Inclusão"));
    PagarTmp->FieldByName(QStringLiteral("conciliado"))->SetValue(QStringLiteral("NÃO"));
    PagarTmp->FieldByName(QStringLiteral("cliente"))->SetValue(m_cliente);
    // m_ultimoDocumento was read by IncluirClick before the append; here the current line is
    // already the new one and has no document to continue from.
    PagarTmp->FieldByName(QStringLiteral("documento"))->SetValue(ProximoDocumentoLinha(m_ultimoDocumento));
}

void TPagamentoVenda::SelecionarColuna(const QString &campo) {
    const int coluna = m_modelo->columnOf(campo);
    // The cell is selected when the column is shown and there is a current line; the grid takes
    // the focus in either case.
    if (coluna >= 0 && PagarTmp->CurrentViewRow() >= 0)
        DbgPagar->setCurrentIndex(m_modelo->index(PagarTmp->CurrentViewRow(), coluna));
    DbgPagar->setFocus();
}

// Shows the reason, puts the cursor on the field at fault and aborts. The code after a call can
// count on the condition having been met.
void TPagamentoVenda::Recusar(const QString &texto, const QString &campo) {
    MostrarMensagem(ApelidoUsuario + texto, TituloAtencao, QStringLiteral("OK"));
    SelecionarColuna(campo);
    Abortar();
}

// Runs before a line is written, whether typed by the user or made by a page. It refuses
// incomplete lines first and afterwards completes the others with payment, card fee and linked
// account.
void TPagamentoVenda::PagarTmpBeforePost() {
    auto campo = [this](const char *nome) { return PagarTmp->FieldByName(QLatin1String(nome)); };
    const QString conta = campo("clienteconta")->AsString().trimmed();
    // A blank account is accepted at this point; EnviarParaContasClick asks for one on the lines
    // that are already paid.
    if (!conta.isEmpty()) {
        std::array<QString, 16> achados;
        QSqlQuery q;
        if (!AbreSql(q, Rede(),
                     "select clienteconta from conta where clienteconta=" + ColocarAspas(conta) +
                         " and tipo<>'I' and ativa<>'N' and ativavendas<>'N' limit 0,1") ||
            !q.next())
            Recusar(QStringLiteral(", conta corrente não cadastrada !!!"), QStringLiteral("clienteconta"));
    }
    // The comparison is exact. Typed text was raised to capitals by the field, and new lines start
    // with NÃO.
    const QString conciliado = campo("conciliado")->AsString();
    if (conciliado != QLatin1String("SIM") && conciliado != QStringLiteral("NÃO"))
        Recusar(QStringLiteral(", conciliado tem que ser (Sim ou Não) !!!"), QStringLiteral("conciliado"));
    if (conciliado == QLatin1String("SIM") && campo("datapagamento")->IsNull())
        Recusar(QStringLiteral(", conciliado (Sim) tem que ter data de pagamento !!!"), QStringLiteral("conciliado"));
    const QString forma = campo("formapagamento")->AsString();
    const QDate vencimento = campo("datavencimento")->AsDate();
    // Cash due today or earlier is taken as received on its due date and for its full value: 50,00
    // due yesterday becomes 50,00 paid yesterday. Cash due tomorrow stays open.
    if (forma == QLatin1String("DINHEIRO") && vencimento.isValid() && vencimento <= DataServidor) {
        campo("datapagamento")->SetAsDate(vencimento);
        campo("valorreal")->SetValue(campo("valorprevisto")->Value());
    }
    if (!vencimento.isValid())
        Recusar(QStringLiteral(", a data de vencimento não pode ficar em branco !!!"), QStringLiteral("datavencimento"));
    // A zero line is refused before the fee below is worked out from this value.
    if (campo("valorprevisto")->AsFloat() == 0)
        Recusar(QStringLiteral(", o valor previsto não pode ficar zerado !!!"), QStringLiteral("valorprevisto"));
    if (!cartaoprincipal.isEmpty()) {
        const double administracao = ValorForma(forma, QStringLiteral("administracao"));
        // The fee is kept as an amount: 3% on 200,00 stores 6,00 in taxacartao. The posting reads
        // it to launch the card fee. A method without a rate leaves the field as it is.
        if (administracao > 0)
            campo("taxacartao")->SetAsFloat(administracao * campo("valorprevisto")->AsFloat() / 100);
    }
    // With this setting on, a method that has an account of its own puts it on the line in place
    // of the one chosen; a method without one keeps the chosen account.
    if (contacorrenteviculada) {
        const QString vinculada = ColunaForma(forma, QStringLiteral("clienteconta"));
        if (!vinculada.trimmed().isEmpty()) campo("clienteconta")->SetValue(vinculada);
    }
}

// Serves posting and deletion. The weekend question comes after the total, so the total is right
// even when the user declines the change.
void TPagamentoVenda::PagarTmpAfterPost() {
    Painel[0]->setText(QStringLiteral("Gravado"));
    AtualizarTotal();
    if (!mudadiautil || PagarTmp->IsEmpty()) return;
    const QDate vencimento = PagarTmp->FieldByName(QStringLiteral("datavencimento"))->AsDate();
    // 0 stands for a weekday, 1 for a Sunday and 2 for a Saturday, which is how the text below
    // picks the name of the day.
    const int dias = DiasAteSegunda(vencimento);
    if (dias == 0) return;
    const QString dia = dias == 1 ? QStringLiteral("Domingo") : QStringLiteral("Sábado");
    if (!Perguntar(", A data de Vencimento ficou definidade para um " + dia +
                   ". Gostaria que eu mudasse para a Segunda ?, você pode definir na configuração Global se não "
                   "quer mais que faça esse tipo de Pergunta !!!"))
        return;
    // Kept before the refresh, to find the same line again afterwards.
    const QString recno = PagarTmp->FieldByName(QStringLiteral("recno"))->AsString();
    // Written straight to the table and not through the dataset, so the posting hooks do not run
    // again and the question is not repeated.
    if (!ExecutaSqlTmp("update " + TabelaTempPagar + " set datavencimento=" +
                           FormatarDataSql(FormatarData(vencimento.addDays(dias))) + " where recno=" +
                           ColocarAspas(recno),
                       true))
        return;
    // RecNo counts from one and segunda from zero. The mark lets a typed date and the stored
    // Monday be recognised as the same thing.
    m_lancamento->segunda.insert(PagarTmp->RecNo() - 1);
    // The dataset still shows the old date. Reading it again loses the position, so the line is
    // located by its record number.
    PagarTmp->Refresh();
    PagarTmp->Locate(QStringLiteral("recno"), recno);
}

void TPagamentoVenda::AcrescentarLinha(const QDate &vencimento, double valor, const QDate &pagamento,
                                       double valorReal, const QString &forma, const QString &documento,
                                       const QString &numeroDocumento, const QString &historico) {
    // Adds and posts one line for the pages. Customer, centres and account come from the form, the
    // rest from the parameters. Post runs the checks, and EAbort reaches the caller if the line is
    // refused.
    PagarTmp->Append();
    auto campo = [this](const char *nome) { return PagarTmp->FieldByName(QLatin1String(nome)); };
    campo("cliente")->SetValue(m_cliente);
    campo("datavencimento")->SetAsDate(vencimento);
    campo("valorprevisto")->SetAsFloat(valor);
    // An invalid payment date means the line is still open, and valorReal is then ignored. Callers
    // rely on that when they pass an amount for an entry dated in the future.
    if (pagamento.isValid()) {
        campo("datapagamento")->SetAsDate(pagamento);
        campo("valorreal")->SetAsFloat(valorReal);
    }
    // Set without typing, so the field's own conversion does not run; the capitals are needed for
    // the comparison with DINHEIRO.
    campo("formapagamento")->SetValue(ConverterMaiusculas(forma));
    campo("documento")->SetValue(documento);
    campo("conciliado")->SetValue(QStringLiteral("NÃO"));
    campo("clienteconta")->SetValue(CbConta->text());
    campo("numerodocumento")->SetValue(numeroDocumento);
    campo("historico")->SetValue(historico);
    campo("custoprincipal")->SetValue(CbPrincipal->text());
    campo("custosecundario")->SetValue(CbSecundario->text());
    campo("nf")->SetValue(m_nf);
    try {
        PagarTmp->Post();
    } catch (const EAbort &) {
        // A refused line stops the page; the lines before it stay.
        if (PagarTmp->State() == sql::DatasetState::Insert) PagarTmp->Cancel();
        // Passed on so that a page's loop ends and the remaining instalments are not added.
        throw;
    }
}

void TPagamentoVenda::IncluirClick() {
    // Read before Append, because afterwards the current line is the new, empty one. With no lines
    // the text is empty and PagarTmpAfterInsert starts from nothing.
    m_ultimoDocumento = PagarTmp->Active() && !PagarTmp->IsEmpty()
                            ? PagarTmp->FieldByName(QStringLiteral("documento"))->AsString()
                            : QString();
    PagarTmp->Append();
    SelecionarColuna(QStringLiteral("cliente"));
}

void TPagamentoVenda::ExcluirPagarClick() {
    // A line still being inserted is not in the table yet, so excluding it means cancelling;
    // deletion is for lines already posted.
    if (PagarTmp->State() == sql::DatasetState::Insert) PagarTmp->Cancel();
    else if (PagarTmp->Active() && !PagarTmp->IsEmpty()) PagarTmp->Delete();
}

void TPagamentoVenda::GravarPagarClick() {
    if (!PagarTmp->Active() || (PagarTmp->IsEmpty() && PagarTmp->State() != sql::DatasetState::Insert)) return;
    // A line that is not being edited is opened first, so that Post runs its checks and
    // completions even when nothing was changed.
    if (PagarTmp->State() == sql::DatasetState::Browse) PagarTmp->Edit();
    PagarTmp->Post();
}

// ---- Pages ----

void TPagamentoVenda::TSFormaChange() {
    // Lines belong to the page that made them, so changing the page discards the distribution.
    LimparTrabalho();
    SaldoContaCliente->setText(QStringLiteral("0"));
    if (TSForma->currentWidget() == PgContaCliente) {
        QSqlQuery q;
        double saldo = 0;
        bool algum = false;
        if (AbreSql(q, Rede(),
                    "select recno,documento,valorreal,valorprevisto,tipo,cliente from recpag where Cliente=" +
                        ColocarAspas(m_cliente) + " and Tipo=" + ColocarAspas(QStringLiteral("2"))))
            while (q.next()) {
                algum = true;
                // The balance adds what is still open on the account: rows with the document
                // C.CLIENTE, no paid value and type 2. These are the rows EnviarParaContasClick
                // writes for this page, and their null valorreal reads as 0.
                if (q.value(1).toString() == QLatin1String("C.CLIENTE") && q.value(2).toDouble() == 0 &&
                    q.value(4).toString() == QLatin1String("2"))
                    saldo += q.value(3).toDouble();
            }
        SaldoContaCliente->setText(algum ? Moeda(saldo) : QStringLiteral("0,00"));
        // A limit of zero means that none was set, so the balance is not shown in red.
        const bool estourou = m_limiteCredito > 0 && saldo > m_limiteCredito;
        SaldoContaCliente->setStyleSheet(estourou ? QStringLiteral("color: red;") : QStringLiteral("color: lime;"));
    }
    DataEmissao->setFocus();
}

// pagina runs from 0 to 3 and is used as an index without a check; keyPressEvent passes fixed
// numbers.
void TPagamentoVenda::MostrarPagina(int pagina) {
    QWidget *paginas[] = {PgaVista, PgPreDatado, PgCartaoPre, PgContaCliente};
    const int indice = TSForma->indexOf(paginas[pagina]);
    // Done here as well because the page may already be the current one, and then no change signal
    // comes to clean the table.
    LimparTrabalho();
    // A page the caller hid cannot be reached by its key; the distribution is discarded all the
    // same.
    if (TSForma->isTabVisible(indice) && TSForma->currentIndex() != indice) TSForma->setCurrentIndex(indice);
}

// Distributes the document over the shown page. Any earlier lines are dropped first, the common
// fields are checked and the page's own method appends the lines.
void TPagamentoVenda::SigaPagamentoClick() {
    m_ultimoDocumento.clear();
    LimparTrabalho();
    // These indexes refer to the lines just discarded. Left in place, they would tie fields to the
    // wrong rows of the next posting.
    m_lancamento->entrada = -1;
    m_lancamento->prazos.clear();
    m_lancamento->segunda.clear();
    if (CbPrincipal->text().trimmed().isEmpty())
        Aviso(QStringLiteral(", centro de resultado não pode ficar em branco."), CbPrincipal);
    // A blank plan or account is allowed once the user confirms it; a "no" goes back to the field
    // and ends the distribution.
    if (CbSecundario->text().trimmed().isEmpty() &&
        !Perguntar(QStringLiteral(", plano de contas está em branco isto está correto ?"))) {
        CbSecundario->setFocus();
        Abortar();
    }
    if (CbConta->text().trimmed().isEmpty() &&
        !Perguntar(QStringLiteral(", conta corrente está em Branco isto está correto ?"))) {
        CbConta->setFocus();
        Abortar();
    }
    QWidget *pagina = TSForma->currentWidget();
    // Checks the methods of the shown page, since a key such as F7 distributes without the focus
    // leaving the field. Fields of other pages are left alone.
    for (QLineEdit *e : pagina->findChildren<QLineEdit *>()) ConferirLista(e);
    if (pagina == PgaVista) PagamentoAVista();
    else if (pagina == PgPreDatado) PagamentoPreDatado();
    else if (pagina == PgCartaoPre) PagamentoCartaoPre();
    else PagamentoContaCliente();
    PagarTmp->First();
    DbgPagar->setFocus();
}

// One line for the whole total, due and paid on the server's date, so it reaches the posting
// already settled.
void TPagamentoVenda::PagamentoAVista() {
    if (CbForma->text().trimmed().isEmpty())
        Aviso(QStringLiteral(", você não definiu a Forma de Pagamento, Por Favor Verifique !!!"), CbForma);
    const double total = TotalDocumento();
    AcrescentarLinha(DataServidor, total, DataServidor, total, CbForma->text(), m_numero + "-F01",
                     ChequeBanco->text(), "Pg a Vista Ref.:" + m_numero);
}

void TPagamentoVenda::PagamentoContaCliente() {
    if (CbFormaCc->text().trimmed().isEmpty())
        Aviso(QStringLiteral(", você não definiu a Forma de Pagamento, Por Favor Verifique !!!"), CbFormaCc);
    // The fixed document C.CLIENTE marks the line as belonging to the customer's running account,
    // and the invalid date leaves it open. TSFormaChange finds such rows by that mark.
    AcrescentarLinha(DataServidor, TotalDocumento(), QDate(), 0, CbFormaCc->text(), QStringLiteral("C.CLIENTE"),
                     ChequeBanco->text(), "Pag. Conta Cliente, Ref.:" + m_numero);
}

// An optional entry comes first and the rest is split over the filled day fields. An entry equal
// to the total is a plain card payment and needs no days.
void TPagamentoVenda::PagamentoCartaoPre() {
    const double total = TotalDocumento();
    const double entrada = ConverterTextoReal(ValorEntradaCartao->text());
    // The entry uses number F01, so with one the instalments start at F02.
    const int h = entrada > 0 ? 1 : 0;
    if (entrada > 0) {
        if (CartaoPreEntrada->text().trimmed().isEmpty())
            Aviso(QStringLiteral(", você não definiu a forma de pagamento da entrada, por favor verifique !!!"),
                  CartaoPreEntrada);
        if (entrada > total)
            Aviso(QStringLiteral(", o valor da entrada não pode ser maior que o valor Total. Por Favor Verifique !!!"),
                  ValorEntradaCartao);
        if (VerificarDataVazia(DataEntradaCartao->text()))
            Aviso(QStringLiteral(", Preencha a data do primeiro pagamento pois existe um valor de entrada !!!"),
                  DataEntradaCartao);
        ValidarData(DataEntradaCartao->text(), QStringLiteral("a data do Primeiro Pagamento"), DataEntradaCartao);
        ValorEntradaCartao->setText(TextoValorSimples(entrada));
        if (NumeroCartaoPre->text().trimmed().isEmpty())
            Aviso(QStringLiteral(", informe o Número e o Vencimento do Cartão !!!"), NumeroCartaoPre);
        const QDate dataEntrada = LerData(DataEntradaCartao->text());
        // A partial entry is a line of its own with its own date and method, while the full amount
        // in the other branch is treated as a card sale.
        if (entrada != total) {
            // An entry dated after today is left open; one dated today or earlier is recorded as
            // paid on its date.
            const bool futura = dataEntrada > DataServidor;
            MarcarEntrada();
            AcrescentarLinha(dataEntrada, entrada, futura ? QDate() : dataEntrada, entrada, CartaoPreEntrada->text(),
                             m_numero + "-F01", QString(), "Ent Ct Pré Ref.:" + m_numero);
        } else {
            const int dias = int(ConverterTextoInteiro(ColunaForma(CartaoPreEntrada->text(), QStringLiteral("dias"))));
            const double administracao =
                ValorForma(CartaoPreEntrada->text(), QStringLiteral("administracao"));
            // The line falls due after the method's days and carries the net value: 200,00 with a
            // 3% rate gives 194,00. This is why the posting does not compare the card page with
            // the document's total.
            AcrescentarLinha(DataServidor.addDays(dias), total * (1 - administracao / 100), QDate(), 0,
                             CartaoPreEntrada->text(), m_numero + "-F01", NumeroCartaoPre->text(),
                             "Pg Cartão Ref.:" + m_numero);
        }
    }
    QList<int> prazos, posicoes;
    // The days matter when something is left after the entry. When they are skipped, prazos stays
    // empty and no instalment is made.
    if (total > entrada) {
        QStringList campos;
        for (QLineEdit *e : CartaoP) campos << e->text();
        QString invalido;
        // prazos holds the days and posicoes the fields they came from, in parallel; MarcarPrazos
        // needs the second because blanks in between are skipped.
        prazos = PrazosPreenchidos(campos, &invalido, &posicoes);
        if (!invalido.isEmpty())
            Aviso(", o prazo [" + invalido + "] não é um número inteiro de dias !!!", CartaoP[0],
                  QStringLiteral("ERRO"));
    }
    const int m = int(prazos.size());
    if (m > 0) {
        if (NomeCartaoPre->text().trimmed().isEmpty())
            Aviso(QStringLiteral(", informe o nome do Cartão  !!!"), NomeCartaoPre);
        if (VerificarDataVazia(DataContagemCartao->text()))
            Aviso(QStringLiteral(", a data inicial da contagem não pode ficar em branco !!!"), DataContagemCartao);
        double administracao = 0;
        // An unknown card is reported but does not stop the distribution; the rate stays at 0.
        if (ColunaForma(NomeCartaoPre->text(), QStringLiteral("recno")).isEmpty())
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", Nome de Cartão Não Encontrado, Por Favor Verifique !!!"),
                            TituloAtencao, QStringLiteral("OK"));
        else
            administracao = ValorForma(NomeCartaoPre->text(), QStringLiteral("administracao"));
        const QList<double> valores = ValoresCartao(total, entrada, m, administracao);
        const QDate inicio = LerData(DataContagemCartao->text());
        // Must come before the loop: the line numbers are taken from the count of lines already in
        // the table.
        MarcarPrazos(CartaoP, posicoes, inicio);
        // i counts from one for the document numbers and the lists from zero. With an entry, two
        // instalments get F02 and F03; without one, F01 and F02.
        for (int i = 1; i <= m; ++i)
            AcrescentarLinha(inicio.addDays(prazos[i - 1]), valores[i - 1], QDate(), 0, NomeCartaoPre->text(),
                             m_numero + "-F" + Dois(i + h), NumeroCartaoPre->text(),
                             "Ct Pré Parcela " + Dois(i + h) + "/" + Dois(m) + " Ref.:" + m_numero);
    } else if (total > entrada) {
        MostrarMensagem(ApelidoUsuario +
                            QStringLiteral(", o valor da Entrada está menor que o do Total da Compra, e não existe "
                                           "dados em P1,P2,P3... para distribuir o restante, Verifique !!!"),
                        TituloAtencao, QStringLiteral("OK"));
        // An entry may already have been appended. It is removed as well, so that an incomplete
        // distribution is not left ready to be posted.
        LimparTrabalho();
        CartaoP[0]->setFocus();
        Abortar();
    }
}

// Splits the total in one of three ways: a number of instalments at a fixed step, the days typed
// in P1 to P7, or a single line when neither is given. The checks come first, so that a missing
// method or date is reported before any line exists.
void TPagamentoVenda::PagamentoPreDatado() {
    const double total = TotalDocumento();
    ValidarDataEntrada();
    if (!juros->text().trimmed().isEmpty()) ValidarValor(juros->text(), QStringLiteral("o Valor do Juros"), juros);
    double entrada = ConverterTextoReal(Entrada->text());
    if (entrada > 0 && CbFormaEntrada->text().trimmed().isEmpty())
        Aviso(QStringLiteral(", você não definiu a forma de pagamento da entrada, por favor verifique !!!"),
              CbFormaEntrada);
    if (CbFormaParcela->text().trimmed().isEmpty())
        Aviso(QStringLiteral(", você não definiu a forma de pagamento das parcelas, por favor verifique !!!"),
              CbFormaParcela);
    Entrada->setText(TextoValorSimples(entrada));
    // Shifts the numbering by one when the entry takes F01.
    const int h = entrada > 0 ? 1 : 0;
    if (entrada > total)
        Aviso(QStringLiteral(", o valor do primeiro pagamento está maior que o valor Total, verifique."), Entrada);
    const QDate dataEntrada = LerData(DataEntrada->text());
    if (entrada > 0 && !dataEntrada.isValid())
        Aviso(QStringLiteral(", Preencha a data do Primeiro Pagamento pois existe um Valor de Entrada !!!"),
              DataEntrada);

    const int n = int(ConverterTextoInteiro(EdQtdeParcelas->text()));
    // Counting needs a number of instalments and a step, in days or monthly. When it applies, the
    // days typed in P1 to P7 are not read.
    const bool contado = n > 0 && (ConverterTextoInteiro(EdFrequencia->text()) > 0 || IncrementarMes->isChecked());
    if (contado) {
        const QDate inicio = LerData(DataContagem->text());
        if (!inicio.isValid())
            ValidarData(DataContagem->text(), QStringLiteral("a data Inicial da Contagem"), DataContagem);
        // The instalments share what the entry leaves: with a total of 300,00 and an entry of
        // 60,00, the 240,00 is what gets split.
        const QList<double> valores = ValoresContados(total - entrada, n);
        if (entrada > 0) {
            const bool futura = dataEntrada > DataServidor;
            // Marked before the line is appended, as the index is the count at that moment. An
            // entry dated after today is then added without a payment date and stays open.
            MarcarEntrada();
            AcrescentarLinha(dataEntrada, entrada, futura ? QDate() : dataEntrada, entrada, CbFormaEntrada->text(),
                             m_numero + "-F01", QString(),
                             (futura ? "Pag. entrada, Ref.:" : "Pag. entrada Ref.:") + m_numero);
        }
        const int frequencia = int(ConverterTextoInteiro(EdFrequencia->text()));
        for (int i = 1; i <= n; ++i) {
            // With a step of 30 the due dates fall 30, 60 and 90 days after the start, so the
            // first instalment is one step away from it; monthly dates are worked out from the
            // start date and the instalment's number.
            const QDate vencimento =
                IncrementarMes->isChecked() ? VencimentoMensal(inicio, i) : inicio.addDays(qint64(i) * frequencia);
            AcrescentarLinha(vencimento, valores[i - 1], QDate(), 0, CbFormaParcela->text(),
                             m_numero + "-F" + Dois(i + h), QString(),
                             "Pag. Pré, Prestação " + Dois(i + h) + "/" + Dois(n + h) + " Ref.:" + m_numero);
        }
    } else {
        QList<int> prazos, posicoes;
        // An entry that covers the total leaves nothing to split, so the days are ignored and the
        // single line below is made.
        if (entrada < total) {
            QStringList campos;
            for (QLineEdit *e : P) campos << e->text();
            QString invalido;
            prazos = PrazosPreenchidos(campos, &invalido, &posicoes);
            if (!invalido.isEmpty())
                Aviso(", o prazo [" + invalido + "] não é um número inteiro de dias !!!", P[0], QStringLiteral("ERRO"));
        }
        const int k = int(prazos.size());
        // Without days the single line carries the whole total, even when a smaller entry was
        // typed. A typed entry decides the method and, if its date is not in the future, makes the
        // line paid.
        if (k == 0) {
            const bool futura = dataEntrada > DataServidor;
            if (entrada > 0) MarcarEntrada();
            if (entrada > 0 && !futura)
                AcrescentarLinha(dataEntrada, total, dataEntrada, total, CbFormaEntrada->text(), m_numero + "-F01",
                                 QString(), "Pag. à vista Ref.:" + m_numero);
            else if (entrada > 0)
                AcrescentarLinha(dataEntrada, total, QDate(), 0, CbFormaEntrada->text(), m_numero + "-F01", QString(),
                                 "Pag. pré datado Ref.:" + m_numero);
            else
                AcrescentarLinha(dataEntrada, total, QDate(), 0,
                                 EscolherPrimeiroPreenchido(CbFormaParcela->text(), CbFormaEntrada->text(), QString(), QString()),
                                 m_numero + "-F01", QString(), "Pag. pré datado Ref.:" + m_numero);
        } else {
            // What the day fields share. With 300,00, an entry of 100,00 and days in P1 and P2,
            // the entry is F01 and the remaining 200,00 goes to F02 and F03, described as 02/03
            // and 03/03.
            const double resto = entrada > 0 ? total - entrada : total;
            // An entry dated later is still to be received, as in the counted mode.
            if (entrada > 0) MarcarEntrada();
            if (entrada > 0 && dataEntrada > DataServidor)
                AcrescentarLinha(dataEntrada, entrada, QDate(), 0, CbFormaEntrada->text(), m_numero + "-F01",
                                 QString(), "Pag. entrada, Ref.:" + m_numero);
            else if (entrada > 0)
                AcrescentarLinha(dataEntrada, entrada, dataEntrada, entrada, CbFormaEntrada->text(), m_numero + "-F01",
                                 QString(), "Pag. à vista entrada Ref.:" + m_numero);
            if (juros->text().trimmed().isEmpty()) juros->setText(QStringLiteral("0"));
            // Checked here because the start date is needed in this branch alone among those that
            // do not count instalments.
            ValidarData(DataContagem->text(), QStringLiteral("a data Inicial da Contagem"), DataContagem);
            const QDate inicio = LerData(DataContagem->text());
            const QList<double> valores = ValoresPrazos(resto, k);
            // Before the loop and after the entry was appended, so that P1 is matched with the
            // first instalment and not with the entry.
            MarcarPrazos(P, posicoes, inicio);
            for (int i = 1; i <= k; ++i)
                AcrescentarLinha(inicio.addDays(prazos[i - 1]), valores[i - 1], QDate(), 0, CbFormaParcela->text(),
                                 m_numero + "-F" + Dois(i + h), QString(),
                                 "Pag. Pré, Prestação " + Dois(i + h) + "/" + Dois(k + h) + " Ref.:" + m_numero);
        }
    }
    const double taxa = ConverterTextoReal(juros->text());
    // Interest is applied at the end over the finished lines, so the split itself is made on the
    // plain total.
    if (taxa > 0) AplicarJuros(taxa);
}

// The entry date of the instalments page, when one is typed, must be a date.
void TPagamentoVenda::ValidarDataEntrada() {
    const QString data = DataEntrada->text();
    // A blank date is accepted here; the caller asks for one when there is an entry amount.
    if (VerificarDataVazia(data)) return;
    ValidarData(data, QStringLiteral("a data do Primeiro Pagamento"), DataEntrada);
}

// Raises the value of the lines still open, according to their due date and the server's date.
// Paid lines are left out by the query, so an entry already received bears no interest.
void TPagamentoVenda::AplicarJuros(double taxa) {
    QSqlQuery q;
    if (!AbreSql(q, Tmp(), "select recno,valorprevisto,datavencimento from " + TabelaTempPagar +
                               " where datapagamento is null"))
        return;
    while (q.next()) {
        const double valor = ValorComJuros(q.value(1).toDouble(), q.value(2).toDate(), DataServidor, taxa);
        // Direct updates do not run the dataset's checks or ask the weekend question once more.
        // That is also why the refresh and the total have to be done by hand below.
        if (!ExecutaSqlTmp("update " + TabelaTempPagar + " set valorprevisto=" + ConverterRealSql(valor) +
                               " where recno=" + ColocarAspas(q.value(0).toString()),
                           true))
            Abortar();
    }
    PagarTmp->Refresh();
    PagarTmp->First();
    AtualizarTotal();
}

// ---- Discounts ----

void TPagamentoVenda::SalvarDocumento() {
    // Writes the document's row with its new discount and total. With no document there is nothing
    // to save, and the shown total stays.
    if (!Os->Active() || Os->IsEmpty()) return;
    // Post is reached in an editing state even if the caller changed nothing.
    if (Os->State() == sql::DatasetState::Browse) Os->Edit();
    Os->Post();
    ValorTotal->setText(Moeda(TotalDocumento()));
}

// A discount above the configured maximum needs the supervisor once: a discount up to the
// amount released is not asked again.
bool TPagamentoVenda::LiberarDesconto(double d, QWidget *campo) {
    // Beyond what the document is worth the total would go below zero.
    if (DezMilesimos(d) > DezMilesimos(m_totalBruto))
        Aviso(QStringLiteral(", o desconto não pode ser maior que o valor total do documento !!!"), campo);
    // Compared as whole ten-thousandths, so the noise of a double does not ask for the password
    // again over the same discount.
    if (DezMilesimos(d) <= DezMilesimos(m_descontoLiberado)) return true;
    const double percentual = PercentualDesconto(d, m_baseDesconto, TotalDocumento());
    // The limit applies to documents whose first two letters occur in this text, and a configured
    // maximum of zero switches it off. A discount equal to the maximum still passes.
    if (m_numero.size() < 2 || !QStringLiteral("VNOSPDPP").contains(m_numero.left(2)) || DescontoMaximo <= 0 ||
        percentual <= DescontoMaximo)
        return true;
    MostrarMensagem(ApelidoUsuario + " Desconto superior ao máximo permitido na configuração que é de (" +
                        Moeda(DescontoMaximo) +
                        " %). Será necessário entrar com a Senha do Supervisor ou desistir da Operação. Tecle "
                        "(Enter) !!!",
                    QStringLiteral("Liberação de Desconto !!!"), QStringLiteral("OK"));
    const QString cliente =
        Os->FindField(QStringLiteral("cliente")) ? Os->FieldByName(QStringLiteral("cliente"))->AsString() : m_cliente;
    // The text goes with the release and names the customer, the document and the percentage
    // granted.
    if (!Liberar(QStringLiteral("Liberação de Desconto"), QStringLiteral("Supervisor"),
                 "Liberada desconto superior ao configurado o Cliente(a) " + cliente + " Número:" + m_numero +
                     " Desconto de " + Moeda(percentual)))
        return false;
    // The amount is remembered and not the percentage, so the next comparison needs no new
    // calculation. A larger discount asks again.
    m_descontoLiberado = d;
    return true;
}

// Applies a typed discount to the document in memory; the caller saves it. A refused or negative
// discount leaves both fields as they were.
void TPagamentoVenda::OSDescontoTotalSetText(const QString &texto) {
    if (!Os->Active() || Os->IsEmpty()) return;
    sql::Field *total = Os->FieldByName(QStringLiteral("total"));
    sql::Field *desconto = Os->FieldByName(QStringLiteral("descontototal"));
    const double d = ConverterTextoReal(texto);
    const double t = total->AsFloat(), s = desconto->AsFloat();
    if (d > 0) {
        if (!LiberarDesconto(d, DbDesconto)) return;
    } else {
        // Text that converts to zero without being a plain "0" is validated, so that a mistyped
        // amount is not taken as the removal of the discount.
        if (!texto.trimmed().isEmpty() && d == 0 && texto.trimmed() != QLatin1String("0"))
            ValidarValor(texto, QStringLiteral("Valor Desconto"), DbDesconto);
        if (d < 0) return;
    }
    if (Os->State() == sql::DatasetState::Browse) Os->Edit();
    // The old discount is given back before the new one is taken: a total of 90 with 10 off,
    // changed to 15, gives 90 + 10 - 15 = 85.
    if (d != s) total->SetAsFloat(t + s - d);
    desconto->SetAsFloat(d);
}

// Runs on leaving the amount: applies it, brings the percentage in line and saves the document.
void TPagamentoVenda::DbDescontoExit() {
    if (!Os->Active() || Os->IsEmpty()) return;
    OSDescontoTotalSetText(DbDesconto->text());
    sql::Field *total = Os->FieldByName(QStringLiteral("total"));
    sql::Field *desconto = Os->FieldByName(QStringLiteral("descontototal"));
    if (Os->State() == sql::DatasetState::Browse) Os->Edit();
    if (desconto->AsFloat() > 0) {
        // Discount plus net total is the gross value: 15 off a net of 85 shows 15,00.
        DescontoPercentual->setText(Moeda(desconto->AsFloat() * 100 / (desconto->AsFloat() + total->AsFloat())));
        // Set again from the fixed gross value, so leaving the field repeatedly gives the same
        // total.
        total->SetAsFloat(m_totalBruto - desconto->AsFloat());
    } else {
        total->SetAsFloat(m_totalBruto);
        DescontoPercentual->setText(QStringLiteral("0,00"));
    }
    SalvarDocumento();
    // Shows what the document holds and not what was typed, so a refused discount goes back to the
    // previous amount.
    DbDesconto->setText(Moeda(desconto->AsFloat()));
}

// The counterpart of DbDescontoExit: the percentage is turned into an amount of the gross total,
// and that amount is what the document keeps.
void TPagamentoVenda::DescontoPercentualExit() {
    if (!Os->Active() || Os->IsEmpty()) return;
    const double p = ConverterTextoReal(DescontoPercentual->text());
    sql::Field *total = Os->FieldByName(QStringLiteral("total"));
    sql::Field *desconto = Os->FieldByName(QStringLiteral("descontototal"));
    if (Os->State() == sql::DatasetState::Browse) Os->Edit();
    if (p > 0) {
        // The percentage asks for the same release as the amount.
        if (!LiberarDesconto(p * m_totalBruto / 100, DescontoPercentual)) {
            // The release was denied, so the edit returns to the percentage of the discount still
            // in force.
            DescontoPercentual->setText(
                Moeda(m_totalBruto > 0 ? desconto->AsFloat() * 100 / m_totalBruto : 0));
            return;
        }
        // 5% on a gross of 200,00 stores 10,00 and leaves a total of 190,00.
        desconto->SetAsFloat(p * m_totalBruto / 100);
        total->SetAsFloat(m_totalBruto - desconto->AsFloat());
    } else if (desconto->AsFloat() == 0) {
        total->SetAsFloat(m_totalBruto);
    }
    SalvarDocumento();
    DbDesconto->setText(Moeda(desconto->AsFloat()));
}

void TPagamentoVenda::RealizarPagarClick() {
    // Centred at every opening, as the form may have been resized since the last one.
    PnDesconto->move((width() - PnDesconto->width()) / 2, (height() - PnDesconto->height()) / 2);
    PnDesconto->show();
    PnDesconto->raise();
    PercentualDescontoLinha->setFocus();
}

// Settles the current line on its own due date for the discounted value. The expected value is not
// changed, so the difference remains visible on the line.
void TPagamentoVenda::PagamentoDescontoSigaClick() {
    if (!PagarTmp->Active() || PagarTmp->IsEmpty())
        Aviso(QStringLiteral(", Você precisa Distribuir os Pagamento com [ F7 ] antes de Realizar a Baixa com "
                             "Desconto !!!"),
              SigaPagamento);
    const double percentual = ConverterTextoReal(PercentualDescontoLinha->text());
    if (PagarTmp->State() == sql::DatasetState::Browse) PagarTmp->Edit();
    sql::Field *previsto = PagarTmp->FieldByName(QStringLiteral("valorprevisto"));
    PagarTmp->FieldByName(QStringLiteral("datapagamento"))
        ->SetValue(PagarTmp->FieldByName(QStringLiteral("datavencimento"))->Value());
    PagarTmp->FieldByName(QStringLiteral("valorreal"))->SetAsFloat(ValorComDesconto(previsto->AsFloat(), percentual));
    // Goes through the same checks as any other line; a refusal ends the method here and the panel
    // stays open.
    PagarTmp->Post();
    PnDesconto->hide();
    DbgPagar->setFocus();
}

void TPagamentoVenda::PagamentoDescontoSaidaClick() {
    PnDesconto->hide();
    DbgPagar->setFocus();
}

// ---- Posting ----

bool TPagamentoVenda::ExisteParceiro(const QString &nome) const {
    // The name may be in any of the three tables; the search stops at the first that has it.
    std::array<QString, 16> achados;
    for (const char *tabela : {"cliente", "clipot", "revenda"})
        if (BuscaExata(achados, QLatin1String(tabela), Rede(), {QStringLiteral("fantasia")}, {nome},
                       QStringLiteral("recno")) == ResultadoBusca::Achou)
            return true;
    return false;
}

namespace {
// A flag set for the time of a call, however the call ends.
struct Durante {
    // Refers to the caller's flag, which must live longer than this object. The destructor sets
    // false and does not restore an earlier value, so two guards on one flag must not be nested.
    bool &flag;
    explicit Durante(bool &f) : flag(f) { flag = true; }
    ~Durante() { flag = false; }
};
}  // namespace

// Posts the distribution in three stages: the credit and the total are checked, the lines are read
// once and checked one by one, and then all rows are written in a joint run. A refusal in the
// first two stages leaves recpag untouched.
void TPagamentoVenda::EnviarParaContasClick() {
    // A line still being typed is posted, so that the sums below, made by the database, include
    // it.
    if (PagarTmp->State() != sql::DatasetState::Browse) PagarTmp->Post();
    else if (!PagarTmp->IsEmpty()) {
        // The current line is posted again even if unchanged, so it passes the checks of
        // PagarTmpBeforePost once more.
        PagarTmp->Edit();
        PagarTmp->Post();
    }
    PagarTmp->First();

    // The expected value of the lines without payment; together with pago below it makes up the
    // distributed amount. Both are whole ten-thousandths, so they can be added without rounding
    // noise.
    const qint64 aberto = DezMilesimos(SomarCampo(TabelaTempPagar, QStringLiteral("valorprevisto"),
                                                  QStringLiteral("where (valorreal=0 or valorreal is null)"),
                                                  QStringLiteral("tmp")));
    const qint64 pago =
        DezMilesimos(SomarCampo(TabelaTempPagar, QStringLiteral("valorreal"), QStringLiteral("1=1"), QStringLiteral("tmp")));

    // Credit matters only when a limit is set and something remains to be paid later; a fully paid
    // sale is not held back.
    if (m_limiteCredito > 0 && aberto > 0) {
        QString resumo;
        // CreditoDisponivel is read after this call, not before it.
        VerificarLimiteCredito(m_cliente, resumo);
        const double disponivel = ConverterTextoReal(CreditoDisponivel);
        // Using the credit up exactly also needs the release: 100,00 available and 100,00 open
        // gives zero.
        if (DezMilesimos(disponivel) - aberto <= 0) {
            const QString compras = Moeda(double(aberto) / 10000);
            MostrarMensagem(ApelidoUsuario + ", a soma do(s) Pagamento(s) [" + compras +
                                "] estoura o limite de crédito disponível [" + Moeda(disponivel) +
                                "] !!! será ncessário entrar com Senha de Liberação !!!",
                            QStringLiteral("Limite Estourado !!!"), QStringLiteral("OK"));
            if (!Liberar(QStringLiteral("Libera Limite Estourado"), QStringLiteral("caixaliberalimite"),
                         "Liberação de Limite estourado para Cliente " + m_cliente + ", Valor Total das Compras :" +
                             compras))
                Abortar();
        }
    }
    const bool contaCliente = TSForma->currentWidget() == PgContaCliente;
    // The card page is left out because its lines may be net of the card's rate and so add up to
    // less than the document.
    if (TSForma->currentWidget() != PgCartaoPre) {
        // Compared in whole cents, as the two-decimal roundings give them.
        auto centavos = [](double v) { return std::llround(ArredondarDuasCasas(v) * 100); };
        // Less than the total is refused and more is accepted. Three lines of 33,33 make 9999
        // cents against 10000 and do not pass.
        if (centavos(double(aberto) / 10000) + centavos(double(pago) / 10000) < centavos(TotalDocumento())) {
            MostrarMensagem(ApelidoUsuario + " O valor a ser distribuído para contas a pagar/receber é =" +
                                Moeda(double(aberto + pago) / 10000) +
                                " e está menor do que o valor total da nota que é = " + ValorTotal->text() +
                                ". Verifique !!!",
                            TituloAtencao, QStringLiteral("OK"), 0, DbgPagar);
            Abortar();
        }
    }

    // The lines as they stand, read once.
    struct Linha {
        QString cliente, documento, vencimento, pagamento, forma, conta, conciliado, principal, secundario,
            numeroDocumento, nf, historico;
        double previsto = 0, real = 0, taxa = 0;
    };
    QList<Linha> linhas;
    QSqlQuery q;
    if (!AbreSql(q, Tmp(),
                 "select cliente,documento,datavencimento,datapagamento,formapagamento,clienteconta,conciliado,"
                 "custoprincipal,custosecundario,numerodocumento,nf,historico,valorprevisto,valorreal,taxacartao from " +
                     TabelaTempPagar + " order by recno"))
        Abortar();
    while (q.next()) {
        Linha l;
        l.cliente = q.value(0).toString();
        l.documento = q.value(1).toString();
        // The dates are kept as text from here on. An empty payment text is how the rest of the
        // method recognises an open line.
        l.vencimento = FormatarData(q.value(2).toDate());
        l.pagamento = FormatarData(q.value(3).toDate());
        l.forma = q.value(4).toString();
        l.conta = q.value(5).toString();
        l.conciliado = q.value(6).toString();
        l.principal = q.value(7).toString();
        l.secundario = q.value(8).toString();
        l.numeroDocumento = q.value(9).toString();
        l.nf = q.value(10).toString();
        l.historico = q.value(11).toString();
        l.previsto = q.value(12).toDouble();
        l.real = q.value(13).toDouble();
        l.taxa = q.value(14).toDouble();
        linhas << l;
        if (contaCliente) break;  // only the first line is posted there
    }

    // All lines are checked before the first is written, so an error in the last one does not
    // leave the others posted.
    if (!contaCliente) {
        for (int i = 0; i < linhas.size(); ++i) {
            const Linha &l = linhas[i];
            auto recusar = [&](const QString &texto, const QString &campo, const QString &tipo) {
                // The list counts from zero and the dataset from one. The cursor goes to the
                // offending line before the message names the problem.
                PagarTmp->SetRecNo(i + 1);
                MostrarMensagem(ApelidoUsuario + texto, TituloAtencao, tipo);
                SelecionarColuna(campo);
                Abortar();
            };
            // A payment already made has to leave or enter some account; an open line may still be
            // without one.
            if (!l.pagamento.isEmpty() && l.conta.trimmed().isEmpty())
                recusar(QStringLiteral(", conta corrente deve ser preenchida para pagamentos a vista."),
                        QStringLiteral("clienteconta"), QStringLiteral("OK"));
            if (m_receber) {
                // When receiving, the name must be known as a customer, a potential customer or a
                // reseller, since recpag refers to it by name.
                if (!ExisteParceiro(l.cliente))
                    recusar(", O Cliente [" + l.cliente +
                                "] não foi encontrado no cadastro de Clientes nem Cliente Potencial, operação abortada.",
                            QStringLiteral("cliente"), QStringLiteral("OK"));
            } else if (m_tipoDocumento == QLatin1String("2") &&
                       !(SqlOs.contains(QLatin1String("atendcli")) && !SqlOs.contains(QLatin1String("concluid")))) {
                std::array<QString, 16> achados;
                if (BuscaExata(achados, QStringLiteral("fornec"), Rede(), {QStringLiteral("fantasia")}, {l.cliente},
                               QStringLiteral("recno")) != ResultadoBusca::Achou)
                    recusar(", O Fornecedor [" + l.cliente + "] não foi encontrado, operação abortada.",
                            QStringLiteral("cliente"), QStringLiteral("ERRO"));
            }
        }
    }

    // The clock is read again just before writing, so that the rows carry the time of the posting
    // and not that of the form's opening.
    LeDataServidor(Rede());
    const QString empresa = Empresa();
    // Unlike Empresa, this leaves the document's own company out: the cash row goes to the
    // alternative company or to the caller's.
    const QString empresaCaixa = EscolherPrimeiroPreenchido(m_empresaAlternativa, m_empresa, QString(), QString());
    const QString agora = FormatarDataHoraSql(DataHoraServidorTexto);
    const QString emissao = FormatarDataSql(DataEmissao->text());
    const sql::Field *descontoDoc =
        Os->Active() && !Os->IsEmpty() ? Os->FindField(QStringLiteral("descontototal")) : nullptr;
    const QString desconto = ConverterRealSql(descontoDoc ? descontoDoc->AsFloat() : 0);
    // A caller that allows one payment per document checks it again here, under its lock, at
    // the moment of writing: the check made when the form opened may be minutes old.
    std::unique_ptr<TravaBanco> trava;
    if (!TravaLancamento.isEmpty()) {
        // Declared outside the block, so the lock is held until the method ends and covers both
        // the new check and the writing.
        trava = std::make_unique<TravaBanco>(TravaLancamento, 30);
        if (!trava->ObtidaOuAvisa(QStringLiteral("o lançamento deste documento"))) Abortar();
    }
    if (ConferirAntesDeGravar && !ConferirAntesDeGravar()) {
        {
            // Paid elsewhere meanwhile: the lines can never be posted, and go without a question.
            Durante postando(m_postando);
            // With m_postando set, DadosDigitados no longer counts the lines as unsaved work.
            reject();
        }
        Abortar();
    }

    GravacaoConjunta g;
    QList<qint64> recnos;
    const bool ok = g.Executar([&]() -> bool {
        // Emptied at the start of the run, so that the list holds the numbers of this run and no
        // other.
        recnos.clear();
        for (const Linha &l : linhas) {
            const double taxaForma = ValorForma(l.forma, QStringLiteral("administracao"));
            const QString documento = contaCliente ? QStringLiteral("C.CLIENTE") : l.documento;
            // The type follows the paid value; the paid value is written only with its date.
            const qint64 real = l.pagamento.isEmpty() ? 0 : DezMilesimos(l.real);
            const QString tipo =
                contaCliente ? QStringLiteral("2") : TipoLancamentoLinha(m_receber, m_numero, DezMilesimos(l.real));
            // Types 2 and 4 are also the ones that get a cash row further down. The fee is the
            // amount PagarTmpBeforePost stored on the line.
            if ((tipo == QLatin1String("2") || tipo == QLatin1String("4")) && l.taxa > 0) {
                LancarTaxaCartao(documento, empresa, l.cliente, l.forma, l.vencimento, l.conta,
                                 TextoValorSimples(l.taxa), TextoValorSimples(l.previsto), true);
                g.Anotar(QStringLiteral("recpag"),
                         "delete from recpag where documento=" + ColocarAspas(documento) + " and operador=" +
                             ColocarAspas(ApelidoUsuario) + " and datahoraatualizado=" +
                             FormatarDataHoraSql(DataHoraServidorTexto) + " and conciliado='SIM'");
            }
            qint64 previsto = DezMilesimos(l.previsto), pagoLinha = real;
            // The expected and paid values are written net of the method's rate: 200,00 at 3%
            // becomes 194,00, while valororiginal keeps the 200,00. The card page is excluded, as
            // it took the rate off when the lines were made.
            if (m_receber && TSForma->currentWidget() != PgCartaoPre && taxaForma > 0) {
                previsto = DezMilesimos(l.previsto * (1 - taxaForma / 100));
                pagoLinha = l.pagamento.isEmpty() ? 0 : DezMilesimos(l.real * (1 - taxaForma / 100));
            }
            // An open line has null and not zero as its paid value.
            const QString valorReal = contaCliente || pagoLinha <= 0 ? QStringLiteral("null") : SqlValor(pagoLinha);
            // The values below follow the order of these columns one by one, so a column added
            // here needs its value at the same place in the list.
            const QString sqlA =
                "insert into recpag  (Empresa,cliente,Documento,DataDocumento,DataVencimento,datapagamento,"
                "ValorPrevisto,valororiginal,ValorReal,Conciliado,Tipo,CustoSecundario,CustoPrincipal,FormaPagamento,"
                "ClienteConta,TipoLancamento,Operador,maquina,DataHoraAtualizado,numerodocumento,nf,Historico)  VALUES (" +
                QStringList{ColocarAspas(empresa),
                            ColocarAspas(l.cliente),
                            ColocarAspas(documento),
                            emissao,
                            FormatarDataSql(l.vencimento),
                            contaCliente ? QStringLiteral("null") : FormatarDataSql(l.pagamento),
                            SqlValor(previsto),
                            SqlValor(DezMilesimos(l.previsto)),
                            valorReal,
                            ColocarAspas(contaCliente ? QStringLiteral("NÃO") : l.conciliado),
                            ColocarAspas(tipo),
                            ColocarAspas(l.secundario),
                            ColocarAspas(l.principal),
                            ColocarAspas(l.forma),
                            ColocarAspas(l.conta),
                            ColocarAspas(QStringLiteral("NORMAL")),
                            ColocarAspas(ApelidoUsuario),
                            ColocarAspas(m_maquina),
                            agora,
                            ColocarAspas(l.numeroDocumento),
                            ColocarAspas(l.nf),
                            ColocarAspas(l.historico)}
                    .join(QLatin1Char(',')) +
                ")";
            // Returning false ends the run as failed, and the message after it tells the user.
            if (!g.Inserir(sqlA)) return false;
            // Read right after its own insert: the insert into caixa below would change the last
            // number.
            recnos << UltimoIdInserido(Rede());
            // Lines of other types have no cash row, so the loop goes on to the next line.
            if (tipo != QLatin1String("2") && tipo != QLatin1String("4")) continue;
            const QString sqlC =
                "insert into caixa (NumeroCaixa,NumeroDocumento,DataEmissao,Empresa,FormaPagamento,cliente,Documento,"
                "Valor,Operador,Desconto,DataHoraEmissao,vendedor)   VALUES (" +
                QStringList{ColocarAspas(CodigoMaquina),
                            ColocarAspas(QStringLiteral("PRODUTO")),
                            emissao,
                            ColocarAspas(empresaCaixa),
                            ColocarAspas(l.forma),
                            ColocarAspas(l.cliente),
                            ColocarAspas(documento),
                            SqlValor(DezMilesimos(l.previsto)),
                            ColocarAspas(ApelidoUsuario),
                            desconto,
                            agora,
                            ColocarAspas(m_vendedor)}
                    .join(QLatin1Char(',')) +
                ")";
            if (!g.Inserir(sqlC)) return false;
        }
        return true;
    });
    // Published after success only. The destinations declared in DefinirDestinos read this list to
    // find the rows of the typed fields.
    if (ok) m_lancamento->recnos = recnos;
    if (!ok) {
        MostrarMensagem(ApelidoUsuario + TextoFalhaGravacao(g, QStringLiteral(", os pagamentos não foram lançados")),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        Abortar();
    }
    // The method of the last line becomes the customer's usual one. This update is outside the
    // joint run, so the payments stand whatever its outcome.
    if (m_receber && atualizarformapagcliente && !linhas.isEmpty() && !linhas.last().cliente.isEmpty())
        ExecutaSql("update cliente set formapagamento=" + ColocarAspas(linhas.last().forma) +
                       " where fantasia=" + ColocarAspas(linhas.last().cliente),
                   Rede(), true);
    // Sets the result to Accepted, which GravarDigitados and DadosDigitados read to know that the
    // lines were posted.
    accept();
}

// Besides typed fields, distributed lines that were not posted count as unsaved work. They stop
// counting during a posting, after an accepted one, and while Esc deals with a single line.
bool TPagamentoVenda::DadosDigitados() const {
    if (ZvForm::DadosDigitados()) return true;
    return !m_soALinha && !m_postando && result() != QDialog::Accepted && PagarTmp->Active() && !PagarTmp->IsEmpty();
}

bool TPagamentoVenda::GravarDigitados() {
    // Not for Esc, where m_soALinha is set: then just the line is saved and nothing is
    // distributed.
    if (!m_soALinha && (!PagarTmp->Active() || PagarTmp->IsEmpty()) && ui::HaDigitado(this, true)) {
        // Only a page was typed (instalments, method): it is distributed as F7 does first, and
        // the lines then posted.
        SigaPagamentoClick();
        // The distribution made no line, so there is nothing to post and the saving has failed.
        if (!PagarTmp->Active() || PagarTmp->IsEmpty()) return false;
        // The typed fields have become lines; without this they would still count as unsaved
        // beside them.
        ui::EsquecerDigitado(this);
    }
    if (!ZvForm::GravarDigitados()) return false;
    if (m_soALinha || !PagarTmp->Active() || PagarTmp->IsEmpty()) return true;
    {
        // Keeps the lines from being reported as unsaved while the posting closes the form; the
        // flag falls again even if the posting aborts.
        Durante postando(m_postando);
        EnviarParaContasClick();
    }
    // The posting can end without closing the form, so success is judged by the dialog's result.
    return result() == QDialog::Accepted;
}

void TPagamentoVenda::DescartarDigitados() {
    ZvForm::DescartarDigitados();
    // Giving up the form also drops the distributed lines; with Esc on a single line they stay.
    if (!m_soALinha) LimparTrabalho();
}

void TPagamentoVenda::TeclaEsc() {
    // The base class is asked directly, which leaves distributed lines out of the answer. With
    // nothing typed, Esc closes the form.
    if (!ZvForm::DadosDigitados()) {
        reject();
        return;
    }
    // While the flag is set, saving or discarding concerns the typed data and not the whole
    // distribution.
    Durante soALinha(m_soALinha);
    ResolverDigitados();
}

// ---- Keys ----

void TPagamentoVenda::keyPressEvent(QKeyEvent *evento) {
    // A break leads to the emission date at the end of the switch, while a return leaves the focus
    // where the action put it. EAbort stops here, since it must not leave an event handler.
    try {
        const bool naGrade = ControleEmFoco() == DbgPagar;  // a cell being typed counts as the grid
        switch (evento->key()) {
        case Qt::Key_Insert:
            IncluirClick();
            return;
        case Qt::Key_F3:
            // F3 has two meanings: on a column with a look-up it opens that list, and anywhere
            // else it shows the instalments page.
            if (naGrade) {
                const sql::Field *f = m_modelo->fieldAt(DbgPagar->currentIndex().column());
                const QString nome = f ? f->FieldName().toLower() : QString();
                if (nome == QLatin1String("cliente") || nome == QLatin1String("formapagamento") ||
                    nome == QLatin1String("custoprincipal") || nome == QLatin1String("custosecundario") ||
                    nome == QLatin1String("clienteconta")) {
                    F3Grade();
                    return;
                }
            }
            MostrarPagina(1);
            break;
        case Qt::Key_F2: MostrarPagina(0); break;
        case Qt::Key_F4: MostrarPagina(2); break;
        case Qt::Key_F5:
            if (naGrade) return;  // F5 to F8 on the grid go no further
            MostrarPagina(3);
            break;
        case Qt::Key_F7:
            // The distribution leaves the focus on the grid; pressed from elsewhere, the key then
            // moves on to the emission date.
            SigaPagamentoClick();
            if (naGrade) return;
            break;
        case Qt::Key_F8:
            EnviarParaContasClick();
            if (naGrade) return;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The classification edits keep Enter: their lists choose with it.
            if (focusWidget() == CbPrincipal || focusWidget() == CbSecundario) return;
            ZvForm::keyPressEvent(evento);
            return;
        default:
            ZvForm::keyPressEvent(evento);
            return;
        }
        DataEmissao->setFocus();
    } catch (const EAbort &) {
    }
}

// Opens the look-up of the current column and writes the choice to the line. The line stays in
// edition, so its checks wait for the posting.
void TPagamentoVenda::F3Grade() {
    const sql::Field *f = m_modelo->fieldAt(DbgPagar->currentIndex().column());
    if (!f) return;
    const QString nome = f->FieldName().toLower();
    if (PagarTmp->IsEmpty()) return;
    // What is typed in the cell goes to the line first; the look-up's choice replaces it.
    PagarTmp->EntregarTextoPendente();
    if (PagarTmp->State() == sql::DatasetState::Browse) PagarTmp->Edit();
    const BuscaColuna b = BuscaDaColuna(nome, m_receber);
    QString resultado;
    AbrirF3Sql(b.tabela, QStringLiteral("rede"), b.campo, QString(), QString(), b.titulo, 100, 0, 0, 400, nullptr,
               b.campo, b.clausula, nullptr, QString(), true, b.direito.isEmpty() ? QString() : QStringLiteral("S"),
               b.direito, QString(), 0, resultado);
    // An empty result means that nothing was chosen and the field keeps its value. The choice goes
    // in by SetValue because the customer column ignores typed text and the centres are read-only.
    if (!resultado.isEmpty()) PagarTmp->FieldByName(nome)->SetValue(resultado);
    // Moves on one column so that the user can continue along the line; on the last column the
    // cell stays.
    const int proxima = DbgPagar->currentIndex().column() + 1;
    if (proxima < m_modelo->columnCount())
        DbgPagar->setCurrentIndex(m_modelo->index(DbgPagar->currentIndex().row(), proxima));
    DbgPagar->setFocus();
}

// ---- Callers ----

void LancarRecebimentosProducao(const QString &numero, const QString &empresa, const QString &cliente,
                                const QString &vendedor) {
    // SqlOs and the caption of the posting button are set before PagamentoMostrar, because
    // PrepararPagamento reads both to load the document and to decide between receiving and
    // paying.
    auto *form = new TPagamentoVenda;
    form->SqlOs = "select * from producao where Numero=" + ColocarAspas(numero) + " and Empresa=" + ColocarAspas(empresa);
    form->EnviarParaContas->setText(QStringLiteral("F8 - Distribua os Valores acima para Contas a Receber / Recebidas"));
    form->PagamentoMostrar(empresa, numero, VendaCustoPrincipal, VendaCustoSecundario, ContaRecebimentoVenda(),
                           VendaFormaPagamento, QString(), QString(), QStringLiteral("Vista-Pre-Cartao-Conta"), cliente,
                           vendedor, DataServidor, 0, 0, QString(), QString());
}

}  // namespace zv
