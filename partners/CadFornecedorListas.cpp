// The supplier register's listings: the print panel (the card listing and the print types
// kept in impressaotipo) and the e-mail list file. Both cover the suppliers in the list.
#include "partners/CadFornecedor.h"
#include "platform/sql/entradatipada.h"
#include "platform/ui/censo.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "output/fontedataset.h"
#include "output/preimprime.h"
#include "output/preimprimefast.h"
#include "output/rotinasimpressao.h"
#include "partners/ListagensParceiros.h"
#include "partners/RegrasCliente.h"
#include "platform/sql/dataset.h"
#include "platform/ui/controles.h"

#include <QtCore/QFileInfo>
#include <QtSql/QSqlQuery>

#include <tuple>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {
// Prints or exports the suppliers now in the list: cards, print types, mailing labels and an
// e-mail file. MontarPaineisListagem builds three hidden panels and must run before the other
// methods, which use its widgets. A toolbar button shows a panel, and its "Siga" button does the
// work, inside SemCancelar because the handlers may stop with Abortar. Labels and e-mails read the
// rows of Fornec by number, while print types start from the list's SQL and the grid.
const QString ListagemAnaliticaTitulo = QStringLiteral("Listagem Analítica");

// The card listing's pairs: label, field, top, label left and width, field left and width, in
// the layout units of the card (a page about 780 wide).
const ParCartao ParesListagem[] = {
    {"Nome", "nome", 2, 5, 8, 38, 323},
    {"Contato:", "Contato", 2, 369, 40, 413, 169},
    {"FAX:", "Fax", 2, 587, 24, 618, 115},
    {"Endereço:", "Endereco", 18, 5, 50, 58, 311},
    {"Bairro:", "Bairro", 18, 369, 32, 403, 177},
    {"CEP:", "Cep", 18, 587, 21, 616, 115},
    {"Cidade:", "Cidade", 33, 5, 35, 47, 111},
    {"Estado:", "Estado", 33, 161, 35, 200, 166},
    {"CNPJ:", "Cgc", 33, 369, 35, 410, 124},
    {"Insc.Est:", "InscricaoEstadual", 33, 587, 40, 630, 101},
    {"Fone Comercial:", "FoneComercial", 49, 5, 80, 85, 163},
    {"Fornec. Desde:", "ClienteDesde", 49, 243, 62, 308, 55},
    {"Email:", "Email", 49, 369, 27, 400, 179},
    {"Qualidade:", "TipoCli", 49, 587, 44, 638, 96},
    {"Fone Residêncial:", "FoneResidencial", 65, 5, 90, 97, 181},
    {"Historico:", "Historico", 65, 267, 45, 313, 275},
    {"D.Bancários:", "dadosbancarios", 65, 587, 70, 655, 120},
};

// Makes a framed panel that starts hidden and hands its layout back through corpo, so the caller
// can add widgets below the title. The parent owns the frame, so nobody deletes it by hand.
QFrame *Painel(QWidget *pai, const char *nome, const QString &titulo, QVBoxLayout *&corpo) {
    auto *p = new QFrame(pai);
    p->setObjectName(QLatin1String(nome));
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    corpo = new QVBoxLayout(p);
    corpo->addWidget(new QLabel(titulo, p));
    p->hide();
    ui::ColocarSobre(p);
    return p;
}
}  // namespace

// The same corpo variable serves the three panels in turn, so each panel's widgets must be added
// before the next call to Painel. The toolbar buttons connected at the end must already exist.
void TCadastroFornecedor::MontarPaineisListagem() {
    QVBoxLayout *corpo;
    PnImprimir = Painel(this, "PnImprimir", QStringLiteral("Imprimir Fornecedor"), corpo);
    LbTipoImpressao = new QListWidget(PnImprimir);
    LbTipoImpressao->setObjectName(QStringLiteral("LbTipoImpressao"));
    LbTipoImpressao->setMinimumSize(320, 160);
    // The filter sends the list's keys to the form, where Enter does the same as "Siga".
    LbTipoImpressao->installEventFilter(this);
    corpo->addWidget(LbTipoImpressao);
    auto *sigaImprimir = new QPushButton(QStringLiteral("Siga"), PnImprimir);
    sigaImprimir->setObjectName(QStringLiteral("BtSigaImprimir"));
    corpo->addWidget(sigaImprimir);
    connect(sigaImprimir, &QPushButton::clicked, this, [this] { SemCancelar([this] { SigaImprimirClick(); }); });
    connect(LbTipoImpressao, &QListWidget::itemDoubleClicked, this,
            [this] { SemCancelar([this] { SigaImprimirClick(); }); });

    PnListaEmail = Painel(this, "PnListaEmail", QStringLiteral(" Nome do Arquivo Para Gravar"), corpo);
    auto *linha = new QHBoxLayout;
    EdListaEmail = new QLineEdit(PnListaEmail);
    EdListaEmail->setObjectName(QStringLiteral("EdListaEmail"));
    sql::DefinirTipo(EdListaEmail, sql::TipoEntrada::Texto(0));  // a file name
    ui::NaoSaoDados(EdListaEmail);  // the name of the file the list is written to, kept nowhere
    EdListaEmail->setMinimumWidth(240);
    // As with the print list, Enter in this edit reaches the form through the filter and starts
    // the export.
    EdListaEmail->installEventFilter(this);
    connect(EdListaEmail, &QLineEdit::textEdited, EdListaEmail, [e = EdListaEmail](const QString &t) {
        // The position is kept because setText moves the caret to the end; without it, typing a
        // capital in the middle of the name would make the caret jump. setText doesn't emit
        // textEdited, so this handler isn't called again by its own change.
        const int pos = e->cursorPosition();
        if (t != t.toLower()) e->setText(t.toLower());
        e->setCursorPosition(pos);
    });
    linha->addWidget(EdListaEmail);
    auto *sigaLista = new QPushButton(QStringLiteral("Siga"), PnListaEmail);
    sigaLista->setObjectName(QStringLiteral("BtSigaListaEmail"));
    linha->addWidget(sigaLista);
    corpo->addLayout(linha);
    connect(sigaLista, &QPushButton::clicked, this, [this] { SemCancelar([this] { SigaListaEmailClick(); }); });

    PnMalaDireta = Painel(this, "PnMalaDireta", QStringLiteral("Gerar Mala Direta"), corpo);
    GaugeMala = new QProgressBar(PnMalaDireta);
    GaugeMala->setObjectName(QStringLiteral("GaugeMala"));
    GaugeMala->setMinimumWidth(280);
    corpo->addWidget(GaugeMala);
    auto *sigaMala = new QPushButton(QStringLiteral("Siga"), PnMalaDireta);
    sigaMala->setObjectName(QStringLiteral("BtSigaMalaDireta"));
    corpo->addWidget(sigaMala);
    connect(sigaMala, &QPushButton::clicked, this, [this] { SemCancelar([this] { GerarMalaDiretaClick(); }); });

    connect(BtMala, &QToolButton::clicked, this, [this] { SemCancelar([this] { BotaoMalaDiretaClick(); }); });
    connect(BtImprimir, &QToolButton::clicked, this, [this] { SemCancelar([this] { ImprimirClick(); }); });
    connect(BtListaEmail, &QToolButton::clicked, this, [this] { SemCancelar([this] { ListaEmailClick(); }); });
}

// The built-in kind, then the active print types of the register.
void TCadastroFornecedor::CarregarTiposImpressao() {
    LbTipoImpressao->clear();
    LbTipoImpressao->addItem(ListagemAnaliticaTitulo);
    LbTipoImpressao->addItems(TiposImpressao(QStringLiteral("Cadastro Fornecedor")));
    // The built-in listing, always at row 0, is preselected, so "Siga" has something to print
    // straight away.
    LbTipoImpressao->setCurrentRow(0);
}

namespace {
// The size is adjusted before the position is worked out from it. In a form 800 wide a panel of
// 320 goes to x = 240; in one 300 wide the result would be -10, and qMax holds it at 0 so the left
// edge stays visible.
void MostrarNoCentro(QWidget *form, QFrame *painel) {
    painel->adjustSize();
    painel->move(qMax(0, (form->width() - painel->width()) / 2), qMax(0, (form->height() - painel->height()) / 2));
    painel->show();
    painel->raise();
}
}  // namespace

void TCadastroFornecedor::ImprimirClick() {
    MostrarNoCentro(this, PnImprimir);
    LbTipoImpressao->setFocus();
}

void TCadastroFornecedor::SigaImprimirClick() {
    const QListWidgetItem *item = LbTipoImpressao->currentItem();
    // The title is copied before the panels are closed. With no item chosen it stays empty, and
    // nothing is printed.
    const QString tipo = item ? item->text() : QString();
    FecharPaineis();
    // The choice is made by title, so a stored print type with the same title as the built-in one
    // would open the card listing.
    if (tipo == ListagemAnaliticaTitulo) ListagemAnalitica();
    else if (!tipo.isEmpty()) ImprimirTipo(tipo);
    DbgFornecedor->setFocus();
}

void TCadastroFornecedor::ListagemAnalitica() {
    if (!Fornec->Active()) return;
    delete m_listagem;
    if (DescricaoFiltro.isEmpty()) DescricaoFiltro = QStringLiteral("Todo o Arquivo");
    m_listagem = PreverCartoes(this, Fornec, QStringLiteral("Cadastro de Fornecedor Analítico"),
                               QStringLiteral("(") + DescricaoFiltro + ") (Total de Fornecedores " +
                                   QString::number(Fornec->RecordCount()) + ")",
                               83, ParesListagem, std::size(ParesListagem));
}

// A print type: its template over the rows of the list as the grid shows them.
void TCadastroFornecedor::ImprimirTipo(const QString &titulo) {
    ImprimirTipoImpressao(this, titulo, m_sqlLista, DbgFornecedor);
}

// ---- mailing labels ----

void TCadastroFornecedor::BotaoMalaDiretaClick() {
    // The bar goes back to zero here, so a second run doesn't open showing the end of the first.
    GaugeMala->setValue(0);
    MostrarNoCentro(this, PnMalaDireta);
}

// One label per supplier of the list, in its order, laid out as this workstation says.
void TCadastroFornecedor::GerarMalaDiretaClick() {
    if (!Fornec->Active()) return;
    const int total = Fornec->RecordCount();
    // A maximum of 0 would turn the progress bar into an endless busy indicator, so an empty list
    // uses 1.
    GaugeMala->setMaximum(qMax(1, total));
    QStringList textos;
    // Reads a field by row number, so the loop doesn't have to move the current record.
    auto texto = [this](int linha, const char *campo) { return Fornec->TextAt(linha, F(QLatin1String(campo))).trimmed(); };
    const QChar cr(13);
    for (int i = 0; i < total; ++i) {
        // Each label has five lines: name, address, district, "city - state" and "Cep:" with the
        // code. An empty field leaves its line blank or partly filled instead of removing it, so
        // the labels keep the same height.
        textos << texto(i, "nome") + cr + texto(i, "endereco") + cr + texto(i, "bairro") + cr + texto(i, "cidade") +
                      " - " + texto(i, "uf") + cr + "Cep:" + texto(i, "cep");
        // Counting from i + 1 brings the bar to its maximum at the last supplier: with 3 rows it
        // shows 1, 2 and 3.
        GaugeMala->setValue(i + 1);
    }
    // The layout is read once and used for both the file and the preview, so the column count
    // can't differ between them.
    const LayoutEtiqueta layout = LerLayoutEtiqueta();
    QString erro;
    // On failure the panel is still open, because it is hidden only after the labels have been
    // written.
    if (!GravarEtiquetas(LinhasDeEtiquetas(textos, layout.colunas), erro)) {
        MostrarMensagem(TextoUsuario(QStringLiteral(", não foi possível gravar as etiquetas: ") + erro + " !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho, DbgFornecedor);
        Abortar();
    }
    PnMalaDireta->hide();
    m_etiquetas = PreverEtiquetas(this, layout);
    Fornec->First();
    DbgFornecedor->setFocus();
}

// ---- e-mail list ----

void TCadastroFornecedor::ListaEmailClick() {
    MostrarNoCentro(this, PnListaEmail);
    EdListaEmail->setFocus();
}

void TCadastroFornecedor::SaidaListaEmailClick() {
    PnListaEmail->hide();
    DbgFornecedor->setFocus();
}

void TCadastroFornecedor::SigaListaEmailClick() {
    const QString caminho = ArquivoListaEmail(EdListaEmail->text());
    // An empty path means that no usable name was typed; the panel stays open with the edit as the
    // message's control.
    if (caminho.isEmpty()) {
        MostrarMensagem(TextoUsuario(QStringLiteral(", você deve colocar um nome da lista que será Gerada !!!")),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), 0, EdListaEmail);
        Abortar();
    }
    QStringList entradas;
    // A closed list isn't an error here: the entries stay empty and go on to the write as they
    // are.
    if (Fornec->Active()) {
        const sql::Field *fantasia = F(QStringLiteral("fantasia")), *email = F(QStringLiteral("email"));
        for (int i = 0; i < Fornec->RecordCount(); ++i) {
            const QString endereco = Fornec->TextAt(i, email).trimmed();
            // Suppliers whose e-mail is empty or only spaces are left out: of three suppliers with
            // one blank address, two entries are made. The trade name goes in beside the address.
            if (!endereco.isEmpty()) entradas << EntradaListaEmail(Fornec->TextAt(i, fantasia).trimmed(), endereco);
        }
    }
    QString erro;
    // A write error leaves the panel open and shows the reason that was returned in erro.
    if (!GravarListaEmail(caminho, entradas, false, erro)) {
        MostrarMensagem(TextoUsuario(QStringLiteral(", ") + erro + " !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), Cor::Vermelho, EdListaEmail);
        Abortar();
    }
    MostrarMensagem(TextoUsuario(QStringLiteral(", Arquivo [") + QFileInfo(caminho).fileName() + "] Gerado na Pasta [" +
                                 CaminhoSistema(QStringLiteral("txt")) + "] !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"));
    PnListaEmail->hide();
    DbgFornecedor->setFocus();
    Abortar();
}

}  // namespace zv
