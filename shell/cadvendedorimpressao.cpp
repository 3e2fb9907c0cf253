// Printing from the employee register: the analytic and synthetic listings of the current
// list, the two labour-cost reports over the active employees with a salary, and the text
// file of e-mail addresses of the listed employees.
#include "core/direitos.h"
#include "platform/sql/entradatipada.h"
#include "platform/ui/censo.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/funcoesform.h"
#include "database/arquivosbanco.h"
#include "output/fontedataset.h"
#include "output/generico.h"
#include "output/preimprime.h"
#include "output/preimprimefast.h"
#include "platform/comum/cp1252.h"
#include "platform/report/relatorio.h"
#include "platform/ui/controles.h"
#include "shell/cadvendedor.h"
#include "shell/cadvendedorinterno.h"

#include <QtCore/QDir>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace zv {

using namespace cadvendedor;

namespace {


// The salary columns of the labour-cost reports; the monthly one shows the yearly charges as 0.
const char *const ColunasDespesa[] = {"Salario",  "fgts",     "inss",     "alimentacao",  "decimoterceiro",
                                      "bonificacao", "transporte", "saude", "bonustecnico", "dentista",
                                      "ferias",   "anuenio"};
// Tells which cost columns count only in the yearly report. The comparison is case-sensitive, so
// the names must be spelled exactly as in ColunasDespesa.
bool SoAnual(const QString &coluna) {
    return coluna == QLatin1String("fgts") || coluna == QLatin1String("inss") ||
           coluna == QLatin1String("decimoterceiro") || coluna == QLatin1String("ferias") ||
           coluna == QLatin1String("anuenio");
}

}  // namespace

// Builds the query for both labour-cost reports. Every column keeps its own alias in either mode,
// so the report layout finds the same fields. In the monthly query fgts becomes "coalesce(0,0)
// fgts" and stays out of the sum, while saude becomes "coalesce(saude,0) saude" and is added. The
// monthly total thus sums 7 columns and the yearly one all 12.
QString SqlDespesasTrabalhistas(bool mensal) {
    QStringList colunas, soma;
    for (const char *c : ColunasDespesa) {
        const QString coluna = QLatin1String(c);
        const bool zero = mensal && SoAnual(coluna);
        // Null amounts must turn into 0, here and in the sum, because a single null term would
        // make the whole total null.
        colunas << QStringLiteral("coalesce(%1,0) %2").arg(zero ? QStringLiteral("0") : coluna, coluna);
        if (!zero) soma << QStringLiteral("coalesce(%1,0)").arg(coluna);
    }
    // The dismissal column counts as open both when null and when an empty string, so either form
    // keeps the employee in. The sort uses the computed alias, highest cost first.
    return QStringLiteral("select nome, ") + colunas.join(QLatin1Char(',')) + QStringLiteral(",(") +
           soma.join(QLatin1Char('+')) +
           QStringLiteral(") total from vendedor where salario>0 and (demissao is null or demissao='') order by "
                          "total desc");
}

// A supervisor passes on the user type alone; for other users the right "vendedorsalariover"
// decides. It guards both the salary column of the synthetic listing and the labour-cost reports,
// so a change here affects both.
bool VeSalarios() {
    return TipoUsuarioAtual == QLatin1String("SUPERVISOR") ||
           VerificarDireito(QStringLiteral("vendedorsalariover"), false);
}

// "lista" becomes "lista.txt", and a name that already contains ".txt" stays as it is. The test is
// case-sensitive, which fits the lower-casing of what is typed into EdNomeLista.
QString NomeArquivoListaEmail(const QString &nome) {
    return nome.contains(QLatin1String(".txt")) ? nome : nome + QStringLiteral(".txt");
}

// Creates the two overlay panels once and leaves them hidden; BtImprimirClick and
// BtListaEmailClick show them later through MostrarPainel. The Esc buttons only hide their panel,
// so the report list or file name behind it is not acted on.
void TCadastroVendedor::MontarPaineisImpressao() {
    PnImpressao = new ui::ZvPainel(this);
    PnImpressao->setObjectName(QStringLiteral("PnImpressao"));
    {
        auto *titulo = new QLabel(QStringLiteral(" Impressão "), PnImpressao);
        titulo->setObjectName(QStringLiteral("LbTituloImpressao"));
        LbRelatorios = new QListWidget(PnImpressao);
        LbRelatorios->setObjectName(QStringLiteral("LbRelatorios"));
        LbRelatorios->setMinimumWidth(260);
        BtImpressaoSiga = new QPushButton(QStringLiteral("Siga"), PnImpressao);
        BtImpressaoSiga->setObjectName(QStringLiteral("BtImpressaoSiga"));
        BtImpressaoEsc = new QPushButton(QStringLiteral("Esc"), PnImpressao);
        BtImpressaoEsc->setObjectName(QStringLiteral("BtImpressaoEsc"));
        auto *ly = new QGridLayout(PnImpressao);
        ly->addWidget(titulo, 0, 0, 1, 2);
        ly->addWidget(LbRelatorios, 1, 0, 1, 2);
        ly->addWidget(BtImpressaoSiga, 2, 0);
        ly->addWidget(BtImpressaoEsc, 2, 1);
        PnImpressao->hide();
        ui::ColocarSobre(PnImpressao);
        connect(BtImpressaoSiga, &QPushButton::clicked, this, Seguro([this] { BtImpressaoSigaClick(); }));
        // A double click on a report does the same as choosing it and pressing Siga.
        connect(LbRelatorios, &QListWidget::itemDoubleClicked, this, Seguro([this] { BtImpressaoSigaClick(); }));
        connect(BtImpressaoEsc, &QPushButton::clicked, PnImpressao, &QWidget::hide);
    }
    PnListaEmail = new ui::ZvPainel(this);
    PnListaEmail->setObjectName(QStringLiteral("PnListaEmail"));
    {
        EdNomeLista = new QLineEdit(PnListaEmail);
        EdNomeLista->setObjectName(QStringLiteral("EdNomeLista"));
        sql::DefinirTipo(EdNomeLista, sql::TipoEntrada::Texto(0));  // a file name
        ui::NaoSaoDados(EdNomeLista);  // the name of the file the list is written to, kept nowhere
        EdNomeLista->setMinimumWidth(220);
        // The name is typed in lower case.
        connect(EdNomeLista, &QLineEdit::textEdited, EdNomeLista, [this](const QString &t) {
            // setText does not emit textEdited, so this handler does not call itself. It does move
            // the cursor to the end, hence the saved position: typing "B" between "a" and "c"
            // gives "abc" with the cursor still after the "b".
            if (t != t.toLower()) {
                const int pos = EdNomeLista->cursorPosition();
                EdNomeLista->setText(t.toLower());
                EdNomeLista->setCursorPosition(pos);
            }
        });
        BtListaSiga = new QPushButton(QStringLiteral("Siga"), PnListaEmail);
        BtListaSiga->setObjectName(QStringLiteral("BtListaSiga"));
        BtListaEsc = new QPushButton(QStringLiteral("Esc"), PnListaEmail);
        BtListaEsc->setObjectName(QStringLiteral("BtListaEsc"));
        auto *ly = new QGridLayout(PnListaEmail);
        ly->addWidget(new QLabel(QStringLiteral(" Nome do Arquivo Para Gravar"), PnListaEmail), 0, 0, 1, 2);
        ly->addWidget(EdNomeLista, 1, 0, 1, 2);
        ly->addWidget(BtListaSiga, 2, 0);
        ly->addWidget(BtListaEsc, 2, 1);
        PnListaEmail->hide();
        ui::ColocarSobre(PnListaEmail);
        connect(BtListaSiga, &QPushButton::clicked, this, Seguro([this] { BtListaSigaClick(); }));
        // Enter in the name field runs the same checks and export as the button.
        connect(EdNomeLista, &QLineEdit::returnPressed, this, Seguro([this] { BtListaSigaClick(); }));
        connect(BtListaEsc, &QPushButton::clicked, PnListaEmail, &QWidget::hide);
    }
}

// Fills the report list and shows the panel with the first entry selected. The enabled test also
// holds back calls that do not come from a click on the button itself.
void TCadastroVendedor::BtImprimirClick() {
    if (!BtImprimir->isEnabled()) return;
    if (auto *titulo = PnImpressao->findChild<QLabel *>(QStringLiteral("LbTituloImpressao")))
        titulo->setText(QStringLiteral("  Imprimir Funcionário"));
    LbRelatorios->clear();
    // The order of these entries is a contract with the switch in BtImpressaoSigaClick, which goes
    // by row number and not by text. A new report must be added at the same position in both.
    LbRelatorios->addItems({QStringLiteral("Listagem Analítica"), QStringLiteral("Listagem Sintética"),
                            QStringLiteral("Despesas trabalhistas mensal"),
                            QStringLiteral("Despesas trabalhistas com funcionário")});
    LbRelatorios->setCurrentRow(0);
    MostrarPainel(PnImpressao, LbRelatorios, width(), height(), true, QString());
}

// Runs the report of the selected row. Row 2 is the monthly cost report and row 3 the yearly one,
// told apart only by the flag. With nothing selected currentRow is -1, which falls to the default
// branch and just closes the panel.
void TCadastroVendedor::BtImpressaoSigaClick() {
    const int escolhido = LbRelatorios->currentRow();
    PnImpressao->hide();
    switch (escolhido) {
    case 0: ListagemAnalitica(); break;
    case 1: ListagemSintetica(); break;
    case 2: DespesasTrabalhistas(true); break;
    case 3: DespesasTrabalhistas(false); break;
    default: break;
    }
}

// Prepares the analytic report over the open register and returns it without printing, or null
// when the register is closed. The report is a child of this form and is also kept in m_listagem,
// so callers must not delete it.
TImpGenerico03 *TCadastroVendedor::MontarListagemAnalitica() {
    if (!Vendedor->Active()) return nullptr;
    // The previous report goes first, because it holds a plain pointer to the source in
    // m_fonteListagem, which is replaced a few lines below. Deleting a null pointer on the first
    // run does nothing.
    delete m_listagem.data();
    auto *rel = new TImpGenerico03(this);
    // Closing the report window must not destroy it: ListagemAnalitica and m_listagem still hold
    // it. It lives until the next listing is built or the form goes.
    rel->setAttribute(Qt::WA_DeleteOnClose, false);
    m_listagem = rel;
    Vendedor->DisableControls();
    m_fonteListagem = std::make_unique<FonteDataset>(Vendedor);
    rel->QuickRep.DefinirFonte(m_fonteListagem.get());
    // The default is written into the member itself, so it stays in effect for later uses of
    // m_descricao too.
    if (m_descricao.isEmpty()) m_descricao = QStringLiteral("Todo o Arquivo");
    rel->TituloPrincipal->texto = QStringLiteral("Cadastro de Vendedores");
    rel->TituloSecundario->texto = NomeEmpresaCompleto;
    rel->TituloTerciario->texto = QLatin1Char('(') + m_descricao + QStringLiteral(") (Total de Vendedores ") +
                                  QString::number(Vendedor->RecordCount()) + QLatin1Char(')');
    // The lowest pairs start at pixel 49, so a band of 70 leaves 21 pixels for them. Moving a row
    // further down means raising this height as well.
    rel->BandaDados->altura = relatorio::MmDePixels(70);
    // Label and field pairs: caption, label left/top/width, field, field left/width (screen pixels).
    static const struct {
        const char *rotulo;
        int lx, y, lw;
        const char *campo;
        int dx, dw;
    } pares[] = {{"Nome", 5, 2, 28, "nome", 36, 295},
                 {"Identidade", 337, 2, 47, "Identidade", 392, 113},
                 {"CPF:", 513, 2, 21, "Cpf", 540, 103},
                 {"Nascimento", 647, 2, 52, "Aniversario", 702, 33},
                 {"Endereço:", 5, 18, 42, "Endereco", 52, 279},
                 {"Bairro:", 337, 18, 28, "Bairro", 372, 135},
                 {"Estado:", 513, 18, 31, "Estado", 548, 93},
                 {"CEP:", 647, 18, 21, "Cep", 672, 63},
                 {"Cidade:", 5, 34, 31, "Cidade", 42, 133},
                 {"Email:", 179, 34, 27, "Email", 208, 160},
                 {"Telefones", 370, 34, 67, "FoneComercial", 458, 145},
                 {"", 513, 34, 72, "FoneResidencial", 590, 145},
                 {"Histórico:", 5, 49, 39, "Historico", 46, 283},
                 {"% Comissão:", 337, 49, 51, "Percentual", 394, 45},
                 {"Valor Fixo:", 513, 49, 45, "ValorFixo", 564, 41},
                 {"Admissão:", 647, 49, 24, "Admissao", 690, 60}};
    // Walks the report's Lb and Db elements in step with the table: entry 0 sets Lb[0] and Db[0],
    // and the 16 entries end at index 15. The report must therefore offer at least 16 of each, and
    // a longer table needs more.
    size_t i = 0;
    for (const auto &p : pares) {
        relatorio::Elemento *lb = rel->Lb[i], *db = rel->Db[i];
        ++i;
        lb->texto = QString::fromUtf8(p.rotulo);
        lb->x = relatorio::MmDePixels(p.lx);
        // Label and value share one y, so a pair always sits on the same line.
        lb->y = db->y = relatorio::MmDePixels(p.y);
        lb->largura = relatorio::MmDePixels(p.lw);
        db->campo = QLatin1String(p.campo);
        db->x = relatorio::MmDePixels(p.dx);
        db->largura = relatorio::MmDePixels(p.dw);
        // Captions and values keep their whole text, as the listing's own labels size to it.
        lb->cortarTexto = db->cortarTexto = false;
    }
    Vendedor->EnableControls();
    // Comes after the controls are enabled again, so the grid follows the move to the first row,
    // where the report is to start reading.
    Vendedor->First();
    if (Variaveis && !Variaveis->LogoEmpresa.isNull()) rel->Imagem->imagem = Variaveis->LogoEmpresa;
    return rel;
}

// Builds the report and prints it, doing nothing when the register is closed.
void TCadastroVendedor::ListagemAnalitica() {
    TImpGenerico03 *rel = MontarListagemAnalitica();
    if (!rel) return;
    // The report reads the list row by row: the grid and the tabs do not follow it.
    Vendedor->DisableControls();
    // An exception from printing must not leave the register's controls disabled, so they are
    // enabled before it is passed on. In that case the cursor stays where the report left it.
    try {
        ImprimirQuickRep(this, &rel->QuickRep, rel->TituloPrincipal, rel->TituloSecundario, rel->TituloTerciario,
                         QStringLiteral("V"));
    } catch (...) {
        Vendedor->EnableControls();
        throw;
    }
    // Moves to the first row while the controls are still off, so they refresh once, on the final
    // position. The row that was current before printing is not restored.
    Vendedor->First();
    Vendedor->EnableControls();
}

// Prepares the one-line-per-employee listing, with the same ownership and null result as
// MontarListagemAnalitica. Its columns are numbered and placed at run time because their set
// depends on VeSalarios.
TGenerico01 *TCadastroVendedor::MontarListagemSintetica() {
    if (!Vendedor->Active()) return nullptr;
    // As in the analytic listing, the old report must go before the source it points to is
    // replaced; both listings share m_listagem and m_fonteListagem, so only one exists at a time.
    delete m_listagem.data();
    auto *rel = new TGenerico01(this);
    rel->setAttribute(Qt::WA_DeleteOnClose, false);
    m_listagem = rel;
    m_fonteListagem = std::make_unique<FonteDataset>(Vendedor);
    rel->DefinirFonte(m_fonteListagem.get());
    rel->DefinirTitulos(QStringLiteral("Listagem Sintética de Funcionário"), NomeEmpresaCompleto, m_condicao);
    if (Variaveis && !Variaveis->LogoEmpresa.isNull())
        if (relatorio::Elemento *logo = rel->Elemento(QStringLiteral("Imagem"))) logo->imagem = Variaveis->LogoEmpresa;
    struct Coluna {
        const char *titulo, *campo;
        double largura;
        const char *formato;
    };
    // These first five columns are the same for everyone. Titles are UTF-8 text, and the widths
    // decide where each following column begins.
    QList<Coluna> colunas = {{"Nome", "nome", 150, ""},
                             {"Admissão", "admissao", 54, ""},
                             {"Função", "tipo", 80, ""},
                             {"Nascimento", "aniversario", 58, ""},
                             {"Dados Bancários", "dadosbancarios", 84, ""}};
    // Salaries only for whoever may see them.
    if (VeSalarios())
        colunas << Coluna{"Salário", "salario", 60, ""} << Coluna{"Telefone", "foneresidencial", 90, ""}
                << Coluna{"Endereco", "endereco", 120, ""};
    else
        colunas << Coluna{"Telefone", "foneresidencial", 90, ""} << Coluna{"Endereco", "endereco", 130, ""};
    // Each column starts 2 units after the end of the one before: Nome at 0 with width 150,
    // Admissão at 152, Função at 208. Telefone begins at 498 with the salary column and at 436
    // without it. The last column then ends at 710 or 658, which is the figure to watch when a
    // width changes.
    double esquerda = 0;
    int n = 1;
    for (const Coluna &c : colunas) {
        rel->DefinirColuna(n, QString::fromUtf8(c.titulo), QLatin1String(c.campo), esquerda, c.largura,
                           QLatin1String(c.formato));
        // The element name is the column number padded to two digits. The birthday column is the
        // fourth, so its value element is "Db04".
        if (QLatin1String(c.campo) == QLatin1String("aniversario"))
            rel->Elemento(QStringLiteral("Db%1").arg(n, 2, 10, QLatin1Char('0')))->alinhamento =
                relatorio::Alinhamento::Centro;
        // Salário, when present, is column 6 and so "Db06". Amounts are aligned right to keep
        // their decimals under each other.
        if (QLatin1String(c.campo) == QLatin1String("salario")) {
            relatorio::Elemento *db = rel->Elemento(QStringLiteral("Db%1").arg(n, 2, 10, QLatin1Char('0')));
            db->alinhamento = relatorio::Alinhamento::Direita;
            db->formato = QStringLiteral("#,##0.00");  // a plain column: the marker has no rule here
        }
        // Runs for every column, after the position has been used, so a column left out leaves no
        // gap.
        esquerda += c.largura + 2;
        ++n;
    }
    return rel;
}

// Same sequence as ListagemAnalitica, but the report prints through its own Imprimir method.
void TCadastroVendedor::ListagemSintetica() {
    TGenerico01 *rel = MontarListagemSintetica();
    if (!rel) return;
    // The report reads the list row by row: the grid and the tabs do not follow it.
    Vendedor->DisableControls();
    try {
        rel->Imprimir(QStringLiteral("V"));
    } catch (...) {
        // Controls are enabled on the failure path too, then the exception goes on to the caller.
        Vendedor->EnableControls();
        throw;
    }
    // The cursor is put on the first row before the controls wake up, which keeps the walk of the
    // report out of sight.
    Vendedor->First();
    Vendedor->EnableControls();
}

// Opens the cost query in the shared dataset DbFrp->Zq01 and then loads the report layout that
// reads it. Both modes use the same layout and title; only the query differs.
void TCadastroVendedor::DespesasTrabalhistas(bool mensal) {
    // Every salary of the company: only for whoever may see salaries.
    if (!VeSalarios()) {
        // The right is checked here and not when the list is filled, so the entries are visible to
        // everyone but the report stops with a message. The window has not been minimised yet, so
        // a plain return is enough.
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", você não tem direito a ver salários !!!"), TituloAtencao,
                        QStringLiteral("OK"), Cor::Vermelho);
        return;
    }
    showMinimized();
    // This call and the one with "0" bracket the use of DbFrp, which is why the pointer is tested
    // only after it.
    GerenciarDbFrp(QStringLiteral("1"));
    // When DbFrp is missing or the query fails the report is skipped, yet the closing
    // GerenciarDbFrp call and the return to a maximised window still run.
    if (DbFrp && AbreSql(*DbFrp->Zq01, Rede(), SqlDespesasTrabalhistas(mensal)))
        CarregarRelatorioFast(QStringLiteral("despesafuncionario23022016.fr3"),
                              QStringLiteral("Despesas com Funcionarios"), QString(), QString(), DbgVendedor,
                              QString());
    GerenciarDbFrp(QStringLiteral("0"));
    showMaximized();
}

// Starts with an empty name each time, so the name of an earlier export is not reused by accident.
void TCadastroVendedor::BtListaEmailClick() {
    EdNomeLista->clear();
    MostrarPainel(PnListaEmail, EdNomeLista, width(), height(), true, QString());
}

// Checks the file name, gathers the addresses of the listed employees and writes them to the txt
// folder. The panel is hidden only at the very end, so after a failed check or write it stays open
// with the typed name for another try.
void TCadastroVendedor::BtListaSigaClick() {
    const QString nome = EdNomeLista->text().trimmed();
    if (nome.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", você deve colocar um nome da Lista que será Gerada !!!"),
                        TituloAtencao, QStringLiteral("OK"), Cor::Vermelho, EdNomeLista);
        // Abortar must leave the method here, or the extension would be added to an empty name.
        Abortar();
    }
    // A name is a file of the txt folder, never a path.
    const QString arquivo = NomeArquivoListaEmail(nome);
    // The test runs on the finished name, extension included. "a/b" is refused for the slash, and
    // ".txt" typed alone is refused for its leading dot, as are names beginning with "..".
    if (arquivo.contains(QLatin1Char('/')) || arquivo.contains(QLatin1Char('\\')) || arquivo.startsWith(QLatin1Char('.'))) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", nome de arquivo inválido [") + arquivo + QStringLiteral("] !!!"),
                        TituloAtencao, QStringLiteral("OK"), Cor::Vermelho, EdNomeLista);
        Abortar();
    }
    if (!Vendedor->Active()) return;
    QString texto;
    // Remembers the current row for the return after the loop. An empty list has no row to read,
    // so the value stays invalid and the search is skipped.
    const QVariant recno = Vendedor->IsEmpty() ? QVariant() : Vendedor->FieldByName(QStringLiteral("recno"))->Value();
    Vendedor->DisableControls();
    // Goes through the rows of the list as currently filtered, from the first one, whatever row
    // was selected. Employees with a blank e-mail are left out. Entries follow one another on a
    // single line as name, address in angle brackets and a semicolon.
    for (Vendedor->First(); !Vendedor->Eof(); Vendedor->Next()) {
        const QString email = Vendedor->FieldByName(QStringLiteral("email"))->AsString().trimmed();
        if (!email.isEmpty())
            texto += Vendedor->FieldByName(QStringLiteral("nome"))->AsString() + QLatin1Char('<') + email +
                     QStringLiteral(">;");
    }
    // The return to the remembered row happens before the controls are enabled, so the user does
    // not see the cursor travel through the list.
    if (recno.isValid()) Vendedor->Locate(QStringLiteral("recno"), recno);
    Vendedor->EnableControls();
    // The folder may not exist yet. The result is not tested here because a folder that could not
    // be created shows up as a failed write just below.
    QDir().mkpath(CaminhoSistema(QStringLiteral("txt")));
    // The text is turned into Windows-1252 bytes before writing. A list without addresses gives
    // empty text, which is still written and reported as done.
    if (!GravarArquivoAtomico(CaminhoSistema(QStringLiteral("txt/")) + arquivo, ParaCp1252(texto))) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível gravar o arquivo [") + arquivo +
                            QStringLiteral("] !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho, EdNomeLista);
        Abortar();
    }
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", Arquivo [") + arquivo + QStringLiteral("] Gerado na Pasta [") +
                        CaminhoSistema() + QStringLiteral("/txt] !!!"),
                    TituloAtencao, QStringLiteral("OK"), Cor::Verde);
    PnListaEmail->hide();
}

}  // namespace zv
