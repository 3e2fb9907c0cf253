// Tax classification: ICMS, IPI and PIS/COFINS situations, operation natures, CEST, IBPT.
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "schema/genericodb.h"

#include <QtCore/QRegularExpression>

namespace zv {

namespace {

// Operation natures shipped with the program, inserted as escaped rows into an empty natureza
// (nothing fetched from outside is run as SQL). None ship in this release: the users register
// their natures.
const std::initializer_list<std::initializer_list<const char *>> NaturezasIniciais = {};

// Columns that keep a CFOP, whose codes are stored without the dot (5.102 -> 5102).
constexpr const char *ColunasCfop[][2] = {
    {"natureza", "codigo"},         {"venda", "natureza"},
    {"vendadet", "natureza"},       {"os", "natureza"},
    {"osdet", "natureza"},          {"estoque", "natureza"},
    {"estoque", "naturezaentrada"}, {"configgeral", "caixacfopnfcecab"},
};

}  // namespace

// Each inner list is one row and must give its values in the order of colunas; nothing here
// compares the two counts. The table and column names are joined in as they stand, so they must be
// literals from the code. Existing rows are not looked for: the callers test TabelaVazia first, or
// a second run would insert the list again. An empty list runs no statement.
void TGenericoDb::InsereLinhasFiscal(const char *tabela, const char *colunas, LinhasSementeFiscal linhas,
                                     ConexaoBanco *conexao) {
    // This start is the same for every row, so it is built once; for tribipi it reads "insert into
    // tribipi (codigo,descricao) values (".
    const QString inicio =
        QStringLiteral("insert into ") + QLatin1String(tabela) + " (" + QLatin1String(colunas) + ") values (";
    for (const auto &linha : linhas) {
        QStringList valores;
        // The seed texts hold accented Portuguese letters and are read as UTF-8; read as Latin-1,
        // a letter such as "ç" would become two characters.
        for (const char *valor : linha)
            valores.append(ColocarAspas(QString::fromUtf8(valor)));
        // Each row is a statement of its own. The row {"02", "Entrada isenta"} ends as the shared
        // start, the two quoted values with a comma between them, and the closing bracket.
        ExecutaSql(inicio + valores.join(QLatin1Char(',')) + ")", conexao);
    }
}

// CriaArquivoSql is given no column list: it works from what DefineCampos declared just before.
// Keep the two calls together, since another DefineCampos in between would replace the columns.
// The other definitions here follow the same pattern.
void TGenericoDb::CriaTributo(ConexaoBanco *conexao) {
    // Descricao has to hold the longest seed text: "Importação Direta - Redução de Base cálculo e
    // Icms por Substituição" takes 67 of its 70 characters. The "10,4" columns keep four decimals
    // and leave six digits before them.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Codigo", "varchar", "4"},
                  {"Descricao", "varchar", "70"}, {"Reducao", "double", "10,4"}, {"ICMS", "double", "10,4"},
                  {"CodigoFiscal", "varchar", "5"}, {"tipotributo", "varchar", "1"}, {"modbcst", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("tributo"), conexao);
    // Seeding comes last because it queries the table, which on a new database exists only after
    // the call above.
    PopularTributo(conexao);
}

// Fills tributo only while it has no rows, so descriptions edited by the users and single
// deletions survive later runs. A table emptied completely gets the whole list again.
void TGenericoDb::PopularTributo(ConexaoBanco *conexao) {
    // One row of any kind blocks the whole list. A code added to the list below therefore reaches
    // new or emptied tables only, and an existing database would need its own insert.
    if (!TabelaVazia(QStringLiteral("tributo"), QStringLiteral("recno"), {}, {}, false, conexao))
        return;
    // The first digit tells the origin (0 Nacional, 1 Importação Direta, 2 Imp. Adq. Interno) and
    // the other two the situation: 110 is origin 1 with situation 10, the same situation as 010
    // and 210. The codes are text because the leading zeros count. Only code and description are
    // given; the rates, modbcst and the other columns are left to the table's defaults.
    InsereLinhasFiscal("tributo", "Codigo,descricao",
                       {
                           {"000", "Nacional - Tributada Integralmente"},
                           {"010", "Nacional - Tributada e Cobrança de Icms por Substituição"},
                           {"020", "Nacional - Redução de Base de Cálculo"},
                           {"030", "Nacional - Isenta e Cobrança de Icms por Substituição"},
                           {"040", "Nacional - Isenta ou não Tributada"},
                           {"050", "Nacional - com suspensão ou diferimento"},
                           {"060", "Nacional - Icms Cobrando antes por Substituição"},
                           {"070", "Nacional - Redução de Base cálculo e Icms por Substituição"},
                           {"090", "Nacional - Outras"},
                           {"100", "Importação Direta - Tributada Integralmente"},
                           {"110", "Importação Direta - Tributada e Cobrança de Icms por Substituição"},
                           {"120", "Importação Direta - Redução de Base de Cálculo"},
                           {"130", "Importação Direta - Isenta e Cobrança de Icms por Substituição"},
                           {"140", "Importação Direta - Isenta ou não Tributada"},
                           {"150", "Importação Direta - com suspensão ou diferimento"},
                           {"160", "Importação Direta - Icms Cobrando antes por Substituição"},
                           {"170", "Importação Direta - Redução de Base cálculo e Icms por Substituição"},
                           {"190", "Importação Direta - Outras"},
                           {"200", "Imp. Adq. Interno - Tributada Integralmente"},
                           {"210", "Imp. Adq. Interno - Tributada e Cobrança de Icms por Substituição"},
                           {"220", "Imp. Adq. Interno - Redução de Base de Cálculo"},
                           {"230", "Imp. Adq. Interno - Isenta e Cobrança de Icms por Substituição"},
                           {"240", "Imp. Adq. Interno - Isenta ou não Tributada"},
                           {"250", "Imp. Adq. Interno - com suspensão ou diferimento"},
                           {"260", "Imp. Adq. Interno - Icms Cobrando antes por Substituição"},
                           {"270", "Imp. Adq. Interno - Redução de Base cálculo e Icms por Substituição"},
                       },
                       conexao);
}

// Creates or upgrades the table on each call, but seeds it only when it is empty. The upgrade has
// to stay ahead of the early return, or a filled table would never get a new column.
void TGenericoDb::CriaTribipi(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "4"}, {"Descricao", "varchar", "70"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("Tribipi"), conexao);
    if (!TabelaVazia(QStringLiteral("tribipi"), QStringLiteral("codigo"), {}, {}, false, conexao))
        return;
    // Codes below 50 are entries and those from 50 up are exits, with 49 and 99 as the catch-all
    // of each half. The same last digit means the same case on both sides: 02 is an exempt entry
    // and 52 an exempt exit.
    InsereLinhasFiscal("tribipi", "codigo,descricao",
                       {
                           {"00", "Entrada com recuperação de crédito"},
                           {"01", "Entrada tributada com alíquota zero"},
                           {"02", "Entrada isenta"},
                           {"03", "Entrada não-Tributada"},
                           {"04", "Entrada imune"},
                           {"05", "Entrada com suspensão"},
                           {"49", "Outras entradas"},
                           {"50", "Saída tributada"},
                           {"51", "Saída tributada com alíquota zero"},
                           {"52", "Saída isenta"},
                           {"53", "Saída não-Tributada"},
                           {"54", "Saída imune"},
                           {"55", "Saída com suspensão"},
                           {"99", "Outras saídas"},
                       },
                       conexao);
}

// A table apart from tribipi, with its own column names (CodigoIpi, DescricaoIpi) and a shorter
// list, so a query written for one does not run on the other.
void TGenericoDb::CriaIpi(ConexaoBanco *conexao) {
    // CodigoIpi is exactly as wide as the two-digit codes, while tribipi allows four characters; a
    // longer code would need this column widened first.
    DefineCampos({{"Recno", "int"}, {"CodigoIpi", "varchar", "2"}, {"DescricaoIpi", "varchar", "50"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("ipi"), conexao);
    // The index is asked for before the emptiness test so that a table that already has rows, and
    // so returns early, gets it too.
    CriaIndice(NomeConexao, QStringLiteral("ipi"), QStringLiteral("CodigoIpi"), QStringLiteral("CodigoIpi"));
    if (!TabelaVazia(QStringLiteral("ipi"), QStringLiteral("recno"), {}, {}, false, conexao))
        return;
    // Compared with the tribipi list, this one leaves out 00, 49, 50 and 99: it has no entry with
    // credit recovery, no ordinary taxed exit and no "others".
    InsereLinhasFiscal("ipi", "CodigoIpi,DescricaoIpi",
                       {
                           {"01", "Entrada tributada com alíquota zero"},
                           {"02", "Entrada isenta"},
                           {"03", "Entrada não tributada"},
                           {"04", "Entrada imune"},
                           {"05", "Entrada com suspensão"},
                           {"51", "Saída tributada com alíquota zero"},
                           {"52", "Saída isenta"},
                           {"53", "Saída não tributada"},
                           {"54", "Saída imune"},
                           {"55", "Saída com suspensão"},
                       },
                       conexao);
}

// Declares the columns, creates or upgrades the table, adds the index, and only then decides
// whether to seed. Everything meant for existing databases must stand before that decision,
// because a filled table returns there.
void TGenericoDb::CriaTribpiscofins(ConexaoBanco *conexao) {
    // Descricao is wider than in tribipi because many of the seed texts run well past 70
    // characters. PIS and COFINS each have a value and a rate, and the "st" columns repeat the
    // four.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Codigo", "varchar", "4"},
                  {"Descricao", "varchar", "160"}, {"isento", "varchar", "1"}, {"valorpis", "double", "10,4"},
                  {"aliquotapis", "double", "10,4"}, {"valorcofins", "double", "10,4"},
                  {"aliquotacofins", "double", "10,4"}, {"valorpisst", "double", "10,4"},
                  {"aliquotapisst", "double", "10,4"}, {"valorcofinsst", "double", "10,4"},
                  {"aliquotacofinsst", "double", "10,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("tribpiscofins"), conexao);
    // With empresa first, this index serves searches by company or by company and code; a search
    // by Codigo alone cannot use it to narrow the rows.
    CriaIndice(NomeConexao, QStringLiteral("tribpiscofins"), QStringLiteral("empcodtrib"),
               QStringLiteral("empresa,Codigo"));
    if (!TabelaVazia(QStringLiteral("tribpiscofins"), QStringLiteral("codigo"), {}, {}, false, conexao))
        return;
    // Long descriptions are split into adjacent literals, which the compiler joins into one value.
    // A comma between two pieces would make a third value in the row, and the insert would no
    // longer match its two columns. The seeds name no empresa, so that column keeps its default.
    InsereLinhasFiscal(
        "tribpiscofins", "codigo,descricao",
        {
            {"01",
             "Operação Tributável - Base de Cálculo = valor da Operação Aliquota Normal (Culmutativo/Não "
             "Cumutativo)"},
            {"02", "Operação Tributável - Base de Cálculo = Valor da Operação (Aliquota Diferenciada)"},
            {"03",
             "Operação Tributável - Base de Cálculo = Quantidade Vendida X Aliquota por unidade de Produto"},
            {"04", "Operação Tributável - Tributação Monofásica - (Alíquota Zero)"},
            {"06", "Operação Tributável - Alíquota Zero"},
            {"07", "Operação Isenta da Contribuição"},
            {"08", "Operação sem incidência da Contribuição"},
            {"09", "Operação com suspensão da Contribuição"},
            {"49", "Outras Operações de Saída"},
            {"50",
             "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado "
             "Interno"},
            {"51",
             "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não Tributada no Mercado "
             "Interno"},
            {"52", "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação"},
            {"53",
             "Operação com Direito a Crédito - Vinculada a Receitas tributadas e Não-Tributadas no mercado "
             "Interno"},
            {"54",
             "Operação com Direito a Crédito - Vinculada a Receitas Tributadas no mercado Interno e de "
             "exportação"},
            {"55",
             "Operação com Direito a Crédito - Vinculada a Receitas Não-Tributadas no mercado interno e de "
             "Exportação"},
            {"56",
             "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado "
             "Interno, e de Exportação"},
            {"60",
             "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no "
             "Mercado Interno"},
            {"61",
             "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no "
             "Mercado Interno"},
            {"62",
             "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação"},
            {"63",
             "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no "
             "mercado interno"},
            {"64",
             "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e "
             "de Exportação"},
            {"65",
             "Crédito Presumido - Operações de Aquisição Vinculada a Receitas Não-Tributadas no mercado "
             "Interno e de exportação"},
            {"66",
             "Crédito Presumido - Operações de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no "
             "mercado Interno, e de exportação"},
            {"67", "Crédito Presumido - Outras Operações"},
            {"70", "Operação de aquisição sem Direito a Crédito"},
            {"71", "Operação de Aquisição com Isenção"},
            {"72", "Operação de Aquisição com Suspensão"},
            {"73", "Operação de Aquisição a Alíquota zero"},
            {"74", "Operações de Aquisição sem Incidência da Contribuição"},
            {"75", "Operações de Aquisição por Substituição Tributária"},
            {"98", "Outras operacões de entrada"},
            {"99", "Outras operações"},
        },
        conexao);
}

// Takes one of two ways after creating the table: an empty natureza gets the initial list, a
// filled one has the dots removed from the columns in ColunasCfop. The updates have no where
// clause and go over whole tables on every call, but a repeat changes nothing: 5.102 becomes 5102
// the first time, and 5102 has no dot left to remove.
void TGenericoDb::CriaNatureza(ConexaoBanco *conexao) {
    // Five characters are enough for a code still written with its dot, such as 5.102, so old
    // values fit until the update below shortens them to four.
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "5"}, {"Descricao", "varchar", "400"},
                  {"contanaliticacontabil", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("natureza"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("natureza"), QStringLiteral("Codigo"), QStringLiteral("codigo"));
    CriaIndice(NomeConexao, QStringLiteral("natureza"), QStringLiteral("Descricao"),
               QStringLiteral("Descricao"));
    // The return inside this branch keeps the dot removal for databases that already have natures;
    // while natureza is empty, the sales and stock columns are not touched either.
    if (TabelaVazia(QStringLiteral("natureza"), QStringLiteral("recno"), {}, {}, false, conexao)) {
        // While NaturezasIniciais is empty this inserts nothing, so the next call finds natureza
        // empty and comes through here again.
        InsereLinhasFiscal("natureza", "codigo,descricao", NaturezasIniciais, conexao);
        return;
    }
    // A missing table (no service orders, say) only leaves a line in the audit log.
    for (const auto &[tabela, coluna] : ColunasCfop)
        ExecutaSql(QStringLiteral("UPDATE %1 SET %2 = REPLACE(%2,")
                           .arg(QLatin1String(tabela), QLatin1String(coluna)) +
                       ColocarAspas(QStringLiteral(".")) + "," + ColocarAspas(QString()) + ")",
                   conexao);
}

// Two single-column indexes let the rows be found from the code or from the movement type. The
// table is created without seed rows.
void TGenericoDb::CriaNatMovi(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Codigo", "varchar", "5"}, {"TipoMovimento", "varchar", "50"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("natmovi"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("natmovi"), QStringLiteral("Codigo"), QStringLiteral("codigo"));
    CriaIndice(NomeConexao, QStringLiteral("natmovi"), QStringLiteral("TipoMovimento"),
               QStringLiteral("TipoMovimento"));
}

// The base and value columns are text of up to 255 characters, unlike the numeric rates of
// tributo. The cfop column is not listed in ColunasCfop, so the dot removal in CriaNatureza leaves
// it as stored.
void TGenericoDb::CriaImpostoFormula(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"empresa", "varchar", "15"}, {"cfop", "varchar", "6"},
                  {"baseicms", "varchar", "255"}, {"valoricms", "varchar", "255"},
                  {"baseicmsst", "varchar", "255"}, {"valoricmsst", "varchar", "255"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("impostoformula"), conexao);
}

void TGenericoDb::CriaTabCest(ConexaoBanco *conexao) {
    // ncm and descricao are blobs, which take long text but cannot be indexed in MySQL without a
    // prefix length; the indexes below keep to item and cest.
    DefineCampos({{"Recno", "int"}, {"item", "varchar", "11"}, {"cest", "varchar", "10"}, {"ncm", "blob"},
                  {"descricao", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("tabcest"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("tabcest"), QStringLiteral("cestitem"),
               QStringLiteral("item,cest"));
    // A separate index is needed because the one above starts with item and does not help a search
    // by cest alone.
    CriaIndice(NomeConexao, QStringLiteral("tabcest"), QStringLiteral("cestcest"), QStringLiteral("cest"));
}

// Has the one-parameter shape of CriaTabela, so it can stand in the catalogue; the empty suffix
// makes it build the plain "ibptax" table.
void TGenericoDb::CriaIbptax(ConexaoBanco *conexao) { CriaIbptax(conexao, QString()); }

// Unlike the other definitions here, this one drops the table and makes it anew, so every call
// loses the rows and the caller must load them again. The connection parameter is unnamed because
// the work is done in the local database whatever is passed.
void TGenericoDb::CriaIbptax(ConexaoBanco *, const QString &sufixo) {
    // The suffix becomes part of a table name: letters, digits and "_" only.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]{0,32}$"));
    // The check stands before the drop, so a refused suffix such as "a-b" leaves the existing
    // tables alone. An empty suffix passes, as the overload above needs.
    if (!valido.match(sufixo).hasMatch())
        return;
    // Lower case makes "SP" and "sp" the same table, "ibptaxsp".
    const QString tabela = QStringLiteral("ibptax") + sufixo.toLower();
    ExecutaSqlLocal(QStringLiteral("drop table if exists ") + tabela);
    DefineCampos({{"Codigo", "varchar", "20"}, {"ex", "int", "11"}, {"Tabela", "int", "11"},
                  {"Descricao", "varchar", "255"}, {"AliqNac", "double", "16,4"},
                  {"AliqImp", "double", "16,4"}, {"AliqEst", "double", "16,4"},
                  {"AliqMun", "double", "16,4"}});
    // The connection is fixed to "local" to match ExecutaSqlLocal above; with another one, the
    // drop and the creation would work on different databases.
    CriaArquivoSql(QStringLiteral("local"), tabela);
}

}  // namespace zv
