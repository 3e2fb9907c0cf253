// Entry points of the tax tables and of the SPED registers kept by hand.
#include "core/direitos.h"
#include "database/funcoessql.h"
#include "platform/sql/dataset.h"
#include "tables/entradas_financeiro.h"
#include "tables/montatabela.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtCore/QPointer>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace zv {

namespace {

// Opens the tax code tables, the CST, CEST and IBPT tables and the hand-kept SPED registers in the
// shared admin window. Tables that differ only in their texts are rows of two constant arrays,
// each served by one function; the others have a function of their own. RegistrarEntradasFiscais
// puts them in the common hash by key. InstalarEntradasFiscais fills two other registries, for the
// IBPT table, which creates its own window, and for the credit registers, whose string argument
// picks the register.
const QString ModoM = QStringLiteral("M");

// The tax code tables: a right key for E I A, the statement, the title and the table key.
struct TabelaCodigos {
    // The right and the key are separate fields because they can differ: subgrupobens is governed
    // by the right benssubgrupo, and grupobens by bensgrupo.
    const char *chave, *direito, *sql, *titulo;
};
// A new row is enough to add a code table, since the registration walks this array. The statement
// should name its order, as nothing later adds one.
constexpr TabelaCodigos kCodigos[] = {
    {"pisservico", "pisservico", "select * from pisservico order by codigo", "Código de serviço"},
    {"pisanp", "pisanp", "select * from pisanp order by codigo", "Código de combustivel e solvente"},
    {"piscredito", "piscredito", "select * from piscredito order by codigo", "Código de crédito base de cálculo"},
    {"pisretencao", "pisretencao", "select * from pisretencao order by codigo", "Código de Retenção Pis e Cofins"},
    {"generoitem", "generoitem", "select * from generoitem order by codigo", "Gênero do ítem Pis Cofins"},
    {"subgrupobens", "benssubgrupo", "select * from subgrupobens order by descricao", "Sub Grupo de Bens"},
    {"grupobens", "bensgrupo", "select * from grupobens order by descricao", "Grupo de Bens"},
};

void EditarCodigos(TTabelasAdmin &e, const TabelaCodigos &t) {
    e.Geral();
    e.BotoesPorDireito(QString::fromLatin1(t.direito), "EIA");
    // The titles hold accented letters and are read as UTF-8; read as Latin-1, the "ó" of "Código"
    // would turn into two characters. The other fields are plain ASCII, where both readings agree.
    AbrirPrincipal(e, QString::fromLatin1(t.sql), QString::fromUtf8(t.titulo), ModoM, QString::fromLatin1(t.chave));
}

void EditarTributo(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    e.BotoesPorDireito(QStringLiteral("tributo"), "EIA");
    AbrirPrincipal(e, QStringLiteral("select * from tributo order by empresa,codigo"),
                   QStringLiteral("Situação Tributária"), modo, QStringLiteral("tributo"));
}

void EditarTribPisCofins(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    e.BotoesPorDireito(QStringLiteral("piscofins"), "EIA");
    AbrirPrincipal(e, QStringLiteral("select * from tribpiscofins order by empresa,codigo"), QStringLiteral("Pis e Cofins"),
                   modo, QStringLiteral("tribpiscofins"));
    e.setWindowState(Qt::WindowMaximized);
}

void EditarIpi(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    e.BotoesPorDireito(QStringLiteral("ipi"), "AEI");
    AbrirPrincipal(e, QStringLiteral("select * from ipi order by codigoipi"), QStringLiteral("Código cst de Ipi"), modo,
                   QStringLiteral("ipi"));
}

void EditarTabCEST(TTabelasAdmin &e) {
    e.Geral();
    for (QPushButton *b : {e.BtIncluir, e.BtEditar, e.BtExcluir, e.BtFiltro}) b->setEnabled(true);
    e.BtImprimir->setEnabled(false);
    // Each memo needs its own page and editor pair: PgMemo with DbMemo for the description,
    // PgMemo1 with DBMemo1 for the NCM list. Using one pair twice would make the second call take
    // over the first.
    PaginaMemo(e, e.PgMemo, e.DbMemo, QStringLiteral("Descrição"), QStringLiteral("descricao"));
    PaginaMemo(e, e.PgMemo1, e.DBMemo1, QStringLiteral("Alguns NCM associados"), QStringLiteral("ncm"));
    MostrarFolhaFiltro(e, QStringLiteral("PgCest"));
    AbrirPrincipal(e, QStringLiteral("select * from tabcest order by item"),
                   QStringLiteral("Código Especificador da Substituição Tributária – CEST"), ModoM, QStringLiteral("tabcest"));
}

void EditarNatureza(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    for (QPushButton *b : {e.BtIncluir, e.BtImprimir, e.BtExcluir, e.BtEditar}) b->setEnabled(true);
    AbrirPrincipal(e, QStringLiteral("select * from natureza order by codigo"), QStringLiteral("Natureza da Operação"), modo,
                   QStringLiteral("natureza"));
}

// The IBPT rates come with the program and live on the workstation: read only.
void EditarIbpTax(TTabelasAdmin &e, const QString &versao) {
    e.Geral();
    for (QPushButton *b : {e.BtEditar, e.BtExcluir, e.BtIncluir, e.BtGravar, e.BtCancelar}) b->setEnabled(false);
    // A dynamic property on the dataset, set before AbrirPrincipal so that it is already there
    // when the statement is given and the table bound.
    e.Dados->TabGen->setProperty("conexaolocal", true);
    // The version only ends the title: "7" gives "Tabela Ibptax 7". It does not filter the rows.
    AbrirPrincipal(e, QStringLiteral("select * from ibptax"), QStringLiteral("Tabela Ibptax ") + versao, ModoM,
                   QStringLiteral("ibptax"));
}

void EditarRelacaoEntradaXML(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    for (QPushButton *b : {e.BtIncluir, e.BtExcluir, e.BtEditar}) b->setEnabled(true);
    AbrirPrincipal(e,
                   QStringLiteral("select * from tabelarelacaoxmlentrada order by crt,cfopxml,sittribxml,cfopmovimento,"
                                  "sittribcadastro,cfopcadastrosaida"),
                   QStringLiteral("Relação para entrada de XML"), modo, QStringLiteral("tabelarelacaoxmlentrada"));
}

void EditarSint60A(TTabelasAdmin &e) {
    e.Geral();
    for (QPushButton *b : {e.BtExcluir, e.BtIncluir, e.BtEditar, e.BtImprimir, e.BtFiltro}) b->setEnabled(true);
    const std::pair<int, const char *> campos[] = {
        {0, "imp4"},         {1, "imp5"},          {2, "imp7"},           {3, "imp12"},          {4, "imp13"},
        {5, "imp17"},        {6, "imp18"},         {7, "imp19"},          {8, "imp20"},          {9, "imp25"},
        {10, "imp27"},       {11, "impsubs"},      {12, "ImpIsento"},     {13, "ImpNaoIncidente"}, {14, "ImpDesconto"},
        {15, "ImpISS"},      {16, "ImpCancelamento"}, {20, "PrimeiroCupom"}, {21, "UltimoCupom"}, {22, "ContadorZ"},
        {30, "ContadorReinicio"}, {31, "VendaBruta"}, {32, "TotalizadorGeral"}};
    // Keys run 0 to 16, 20 to 22 and 30 to 32; the gaps are not written. The bank accounts share
    // this map, where 20 means sacadoravalista instead of PrimeiroCupom, so it is filled before
    // the page is built.
    for (const auto &[k, nome] : campos) CamposComplementares[k] = QString::fromLatin1(nome);
    MostrarFolhaFiltro(e, QStringLiteral("PgSintegra"));
    e.Dados->Sint60A->SetSql(QStringLiteral("select * from sint60a order by emissao"));
    e.DefineTabela(e.Dados->Sint60A, e.Fonte(e.Dados->Sint60A), QStringLiteral("Arquivo Sintegra Tipo 60 A"), QString(),
                   QString(), QString(), 0);
    if (e.Pg->count() > 0) e.Pg->setCurrentIndex(0);
    e.setWindowState(Qt::WindowMaximized);
    // Comes after DefineTabela because the complementary page needs the open dataset.
    e.MontaPaginaComplementar();
}

// The SPED PIS and COFINS registers kept by hand: table, order, title and the memo page's column.
struct RegistroSped {
    // An empty memo means the register gets no memo page. The field must never be null, because
    // EditarRegistroSped reads its first character.
    const char *tabela, *ordem, *titulo, *memo;
};
constexpr RegistroSped kRegistros[] = {
    {"spedf100", "empresa,dt_oper", "Registro F100", "desc_doc_oper"},
    {"spedf120", "empresa,mesano", "Registro F120", "desc_bem_imob"},
    {"spedf130", "empresa,mesano", "Registro F130", "desc_bem_imob"},
    {"spedf600", "empresa,dt_ret", "Registro F600", ""},
    {"spedf700", "empresa,mesano", "Registro F700", ""},
    {"spedf800", "empresa,dt_even", "Registro F800", ""},
    {"sped1", "empresa,mesano", "Registro 1", ""},
};

void EditarRegistroSped(TTabelasAdmin &e, const RegistroSped &r) {
    e.Geral();
    const QString tabela = QString::fromLatin1(r.tabela);
    // The table name serves as the right key here and as the grid key below, so renaming a table
    // in the array also changes which right governs it.
    e.BotoesPorDireito(tabela, "EIA");
    const bool bens = tabela == QLatin1String("spedf120") || tabela == QLatin1String("spedf130");
    if (*r.memo) PaginaMemo(e, e.PgMemo, e.DbMemo, QStringLiteral("Descrição detalhada"), QString::fromLatin1(r.memo));
    // Built from the array's constants only: spedf100 gives "select * from spedf100 order by
    // empresa,dt_oper".
    AbrirPrincipal(e,
                   QStringLiteral("select * from ") + tabela + QStringLiteral(" order by ") + QLatin1String(r.ordem),
                   QString::fromUtf8(r.titulo), QString(), tabela);
    // F120 and F130 alone get the complementary page, which is built after the opening call
    // because it works on the bound dataset.
    if (bens) {
        e.MontaPaginaComplementar();
        e.AlinharPaginas(false, 55);
    }
    // F120, F130 and F700 are maximised; the other registers keep the size they opened with.
    if (bens || tabela == QLatin1String("spedf700")) e.setWindowState(Qt::WindowMaximized);
}

// The ICMS credit control: both registers share one table, told apart by `registro`.
void EditarSpedF1200(TTabelasAdmin &e, const QString &registro) {
    e.Geral();
    // Any other register ends here, with the window prepared but no table bound. The check also
    // limits what can reach the right key, title and grid key below.
    if (registro != QLatin1String("1200") && registro != QLatin1String("1210")) return;
    const bool r1200 = registro == QLatin1String("1200");
    e.BotoesPorDireito(QStringLiteral("sped") + registro, "EIA");
    // The columns are spelled out because the table holds those of both registers, and each grid
    // should show only its own.
    const QString sql = r1200 ? QStringLiteral("select recno,empresa,registro,data,COD_AJ_APUR , SLD_CRED, CRED_APR,"
                                               "cred_receb,CRED_UTIL, SLD_CRED_FIM from Sped1200_1210 where registro='1200'")
                              : QStringLiteral("select recno,empresa,registro,data,  TIPO_UTIL, NR_DOC, VL_CRED_UTIL "
                                               "from Sped1200_1210 where registro='1210'");
    // For "1210" the title is "Registro 1210" and the key "sped1210", although the rows come from
    // Sped1200_1210.
    AbrirPrincipal(e, sql, QStringLiteral("Registro ") + registro, ModoM, QStringLiteral("sped") + registro);
}

}  // namespace

void RegistrarEntradasFiscais(QHash<QString, EntradaTabela> &entradas) {
    // Capturing t by reference is valid after this function returns, because the loop variable
    // refers to an element of kCodigos, which lives as long as the program. The same holds for
    // kRegistros below.
    for (const TabelaCodigos &t : kCodigos)
        entradas.insert(QString::fromLatin1(t.chave), [&t](TTabelasAdmin &e, const QString &) { EditarCodigos(e, t); });
    entradas.insert(QStringLiteral("tributo"), EditarTributo);
    entradas.insert(QStringLiteral("tribpiscofins"), EditarTribPisCofins);
    entradas.insert(QStringLiteral("ipi"), EditarIpi);
    entradas.insert(QStringLiteral("tabcest"), [](TTabelasAdmin &e, const QString &) { EditarTabCEST(e); });
    entradas.insert(QStringLiteral("natureza"), EditarNatureza);
    // A second key for the same function: both open the table natureza, so a change to
    // EditarNatureza shows under either.
    entradas.insert(QStringLiteral("naturezaoperacao"), EditarNatureza);
    // Not in the editable list: reached from the program's openers only.
    entradas.insert(QStringLiteral("tabelarelacaoxmlentrada"), EditarRelacaoEntradaXML);
    entradas.insert(QStringLiteral("sint60a"), [](TTabelasAdmin &e, const QString &) { EditarSint60A(e); });
    for (const RegistroSped &r : kRegistros)
        entradas.insert(QString::fromLatin1(r.tabela), [&r](TTabelasAdmin &e, const QString &) { EditarRegistroSped(e, r); });
}

void InstalarEntradasFiscais() {
    // The IBPT table takes the caller's value as the version in its title.
    AbridoresRegistros().insert(QStringLiteral("ibptax"), [](const QString &valor, const QString &) {
        // The window has no parent to free it. QPointer becomes null if the window is destroyed
        // during the call below, so the test after it never touches a dead object.
        QPointer<TTabelasAdmin> editor(new TTabelasAdmin(nullptr));
        EditarIbpTax(*editor, valor);
        // Discards the window only if it still exists, is not visible and was not shown as modal;
        // a window open on the screen must be left alone.
        if (editor && !editor->isVisible() && !editor->ModalMostrada) editor->deleteLater();
    });
    // The SPED screen opens the credit registers with the register as the mode.
    EntradasDiretas().insert(QStringLiteral("sped1200_1210"), EditarSpedF1200);
}

}  // namespace zv
