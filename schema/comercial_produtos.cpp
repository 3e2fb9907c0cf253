// Product register: products, units, groups, families, extra bar codes, alternative units,
// the size/colour grid and kits.
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "schema/genericodb.h"

namespace zv {

// Creates or upgrades the tables of the product register, then seeds and repairs their rows. Each
// table method leaves a column list with DefineCampos, and CriaArquivoSql builds the table from
// it; the list is not passed as an argument, so no other table may be defined between the two
// calls. Indexes, updates and starter rows come afterwards because they need the columns to exist.
// The methods can run again on a filled database: starter rows go in only where the table is empty
// or the row is absent. CriaEstoqueUnidade joins estoque, which must exist before it runs.
void TGenericoDb::CriaEstoque(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("estoque");
    // Mva carries seven decimals where the other amounts mostly carry four. A new precision typed
    // into this list does not reach a table that already exists, so it also needs its own
    // AlterarTipoColuna call, as Mva has below. Company, supplier, group and subgroup are each
    // held twice, as an id and as text, and a change to one does not move the other.
    DefineCampos({
        {"Recno", "int"}, {"id_Est", "int"}, {"Codigo", "varchar", "11"}, {"Descricao", "varchar", "80"},
        {"CodigoFornecedor", "varchar", "22"}, {"Detalhada", "blob"}, {"id_Empresa", "int"},
        {"Empresa", "varchar", "15"}, {"minimo", "double", "16,4"}, {"Saldo", "double", "16,4"},
        {"reservado", "double", "16,4"}, {"Unidade", "varchar", "3"}, {"id_Fornecedor", "int"},
        {"Fornecedor", "varchar", "60"}, {"id_Grupo", "int"}, {"Grupo", "varchar", "30"},
        {"id_SubGrupo", "int"}, {"SubGrupo", "varchar", "30"}, {"Localizacao", "varchar", "15"},
        {"PrecoCompra", "double", "16,4"}, {"PrecoDolar", "double", "16,4"}, {"PrecoVenda", "double", "16,4"},
        {"CobrarIcms", "char", "1"}, {"CobrarIcmsSN", "char", "1"}, {"dificmscusto", "char", "1"},
        {"CobrarIcmsSubstituicao", "char", "1"}, {"TributarApenasSaida", "char", "1"},
        {"Tributaria", "varchar", "4"}, {"TributariaConsumidor", "varchar", "4"}, {"cest", "varchar", "7"},
        {"Tributariasimples", "varchar", "4"}, {"Natureza", "varchar", "5"},
        {"NaturezaEntrada", "varchar", "5"}, {"Atualizado", "date"}, {"AtualizadoDataHora", "datetime"},
        {"Validade", "date"}, {"ValidadeDias", "int"}, {"EstoqueExtra1", "varchar", "70"},
        {"EstoqueExtra2", "varchar", "70"}, {"EstoqueExtra3", "varchar", "70"}, {"CodBarra", "int"},
        {"PrecoCusto", "double", "16,4"}, {"CustoMedio", "double", "16,4"}, {"IPI", "double", "16,4"},
        {"codigoIpi", "varchar", "2"}, {"MargemLucro", "double", "16,4"},
        {"MargemLucroRevenda", "double", "16,4"}, {"TipoProduto", "varchar", "15"},
        {"Embalagem", "varchar", "15"}, {"bloco0200tipoprod", "int"}, {"cbenef", "varchar", "10"},
        {"ComissaoProduto", "double", "16,4"}, {"ComissaoValorProduto", "double", "16,4"},
        {"Observacao", "varchar", "70"}, {"PrecoRevenda", "double", "16,4"},
        {"PrecoPromocao", "double", "16,4"}, {"PrecoPromocaoRevenda", "double", "16,4"},
        {"Largura", "double", "16,4"}, {"espessura", "double", "16,4"}, {"comprimento", "double", "16,4"},
        {"Area", "double", "16,4"}, {"Peso", "double", "16,4"}, {"PesoLiquido", "double", "16,4"},
        {"CustoOperacional", "double", "16,4"}, {"CustoFrete", "double", "16,4"},
        {"CreditoIcms", "double", "16,4"}, {"Mva", "double", "16,7"}, {"DebitoIcms", "double", "16,4"},
        {"Impostos", "double", "16,4"}, {"ValorAdicional", "double", "16,4"}, {"Pesavel", "varchar", "1"},
        {"Ativo", "varchar", "1"}, {"EmpresaBaixa", "varchar", "15"}, {"PrecoMinimo", "double", "16,4"},
        {"ClassificacaoFiscal", "varchar", "10"}, {"PrecoCustoAntigo", "double", "16,4"},
        {"PrecoVendaAntigo", "double", "16,4"}, {"PromocaoInicio", "datetime"}, {"PromocaoFim", "datetime"},
        {"duracao", "int"}, {"DescricaoEtiqueta", "varchar", "40"}, {"CodigoImpFiscal", "varchar", "3"},
        {"FotoProduto", "longblob"}, {"LocalFotoProduto", "varchar", "150"},
        {"CodigoServico", "varchar", "5"}, {"codigocnae", "varchar", "7"}, {"Pontuacao", "double", "16,4"},
        {"ReducaoBase", "double", "16,4"}, {"Reducaoicmssubstituicao", "double", "16,4"},
        {"BaseCalculoIcmsFixa", "double", "16,4"}, {"Icms", "double", "16,4"}, {"Iss", "double", "16,4"},
        {"Pis", "double", "16,4"}, {"Cofins", "double", "16,4"}, {"Irpj", "double", "16,4"},
        {"SaldoTmp", "double", "16,4"}, {"reservadoTmp", "double", "16,4"},
        {"Saldohistorico", "double", "16,4"}, {"Suframa", "double", "16,4"}, {"cssl", "double", "16,4"},
        {"uea", "double", "16,4"}, {"fmpes", "double", "16,4"}, {"creditoestimulo", "double", "16,4"},
        {"imp_fti", "double", "16,4"}, {"imp_ext01", "double", "16,4"}, {"imp_ext02", "double", "16,4"},
        {"imp_ext03", "double", "16,4"}, {"imp_ext04", "double", "16,4"}, {"Tempoduracaoservico", "int"},
        {"sngpc", "char", "1"}, {"CodigoAbcFarma", "varchar", "13"}, {"codigodcb", "varchar", "16"},
        {"indicacao", "longblob"}, {"imprimeprecocozinha", "char", "1"}, {"viasimpressao", "int"},
        {"codimgtablet", "varchar", "3"}, {"imgtablet", "longblob"}, {"ImpressoraGourmet", "varchar", "50"},
        {"ImpressoraGourmetRede", "varchar", "50"}, {"TempoPreparo", "int"},
        {"ImpressoraGourmetPapel", "varchar", "60"}, {"imfast", "int"}, {"cindoraimpticket", "char", "1"},
        {"Resumo", "blob"}, {"Descritiva", "blob"}, {"Ncm", "varchar", "15"},
        {"CodigoFabricanteImportacao", "varchar", "60"}, {"md5", "varchar", "255"},
        {"indic_arredondamento", "varchar", "1"}, {"CodigoAnterior", "varchar", "11"},
        {"PisGeneroItem", "varchar", "2"}, {"COFCST", "varchar", "4"}, {"PISCST", "varchar", "4"},
        {"COFCSTCompra", "varchar", "4"}, {"PISCSTCompra", "varchar", "4"}, {"codigoanp", "varchar", "22"},
        {"codexipi", "varchar", "3"}, {"irrf", "double", "7,2"}, {"csll", "double", "7,2"},
        {"indic_producao", "varchar", "1"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    // The indexes pair the search column with Empresa because a product code is looked up within
    // one company, as CriarProdutosServico does; the same code can stand in the rows of two
    // companies.
    CriaIndice(NomeConexao, t, "codigoemp", "codigo,Empresa");
    CriaIndice(NomeConexao, t, "descricaoemp", "Descricao,Empresa");
    CriaIndice(NomeConexao, t, "codigofornecedoremp", "CodigoFornecedor,Empresa");
    // The upgrade never compares the precision of a double column.
    AlterarTipoColuna(QStringLiteral("estoque"), QStringLiteral("mva"), QStringLiteral("DOUBLE(16,7)"));
    // Starter rows go in only while estoque has no rows at all. They come before the updates
    // below, so columns that the inserts leave null, such as imprimeprecocozinha, are filled in
    // the same run.
    if (TabelaVazia(t, QStringLiteral("recno"))) {
        const QString teste = QStringLiteral("Teste de Produto");
        // The seven texts from ValoresAspas fill the columns from empresa to Ativo in that order.
        // The numbers 10 and 0 follow unquoted for precovenda and imfast, and the last text goes
        // to Pesavel. A column added to the list needs its value at the same position.
        ExecutaSql("insert into estoque (empresa,codigo,descricao,detalhada,tipoproduto,unidade,Ativo,"
                   "precovenda,imfast,Pesavel)   VALUES (" +
                   ValoresAspas({QStringLiteral("Empresa"), QStringLiteral("00001"), teste, teste,
                                 QStringLiteral("Produto"), QStringLiteral("UND"), QStringLiteral("S")}) +
                   ",10,0," + ColocarAspas(QStringLiteral("N")) + ")");
        // Runs only on this first seeding, so a database that already holds products does not get
        // the service items from here.
        CriarProdutosServico(QStringLiteral("empresa"));
    }
    // These run on every call, and each one picks only rows whose target is still null or empty,
    // so values entered later are kept. The company id is found by matching the name in estoque
    // with empresa.descricao; a product whose name matches no company stays null and is tried
    // again on the next run. A date copied into atualizadodatahora gets midnight as its time, so
    // 2020-05-10 becomes 2020-05-10 00:00:00.
    for (const char *sql : {
             "update estoque set Ativo='S' where (Ativo is null) or (Ativo='')",
             "update estoque set imprimeprecocozinha='N' where imprimeprecocozinha is null",
             "update estoque set imfast=0 where imfast is null",
             "update estoque inner join empresa on estoque.empresa=empresa.descricao set "
             "estoque.id_empresa=empresa.id_empresa where estoque.id_empresa is null",
             "update estoque set detalhada=descricao where detalhada='' or detalhada is null",
             "update estoque set atualizadodatahora=atualizado where atualizadodatahora is null",
         })
        ExecutaSql(QString::fromLatin1(sql));
}

// Builds the inside of a VALUES list by passing each text through ColocarAspas and joining the
// results with commas. The order of the arguments must match the column list of the insert.
// Numbers and SQL expressions do not belong here, since they would be treated as text; callers
// append those themselves.
QString TGenericoDb::ValoresAspas(std::initializer_list<QString> valores) {
    QString lista;
    for (const QString &valor : valores) {
        // The test looks at the text built so far, not at the current value, so an empty value in
        // the middle still gets its comma and keeps the later values in their columns.
        if (!lista.isEmpty()) lista += QLatin1Char(',');
        lista += ColocarAspas(valor);
    }
    return lista;
}

// Adds the four service items and the table BLC for one company, checking each row by itself. If
// COUVERT is already there, for example, only the other three items are inserted, so a repeated
// call makes no duplicates. It both reads and writes mesas, so that table must exist by then.
void TGenericoDb::CriarProdutosServico(const QString &empresa) {
    // The comparison is case-sensitive, and a module whose name lacks this text leaves both
    // estoque and mesas untouched.
    if (!NomeModulo.text().contains(QLatin1String("Cindora"))) return;
    // The first text is the product code, which has to fit the 11 characters of estoque.Codigo.
    // The second serves as both Descricao and detalhada. It holds accented letters, so it is read
    // as UTF-8; Latin-1 would split each of them into two wrong characters.
    static const char *const servicos[][2] = {{"TXSERVICO", "TAXA DE SERVIÇOS"},
                                              {"TXENTREGA", "TAXA DE ENTREGA"},
                                              {"COUVERT", "COUVERT"},
                                              {"REPIQUE", "REPIQUE"}};
    // Starts with "and" because it is appended to a where clause that already has a condition, for
    // estoque in the loop and for mesas after it.
    const QString daEmpresa = " and Empresa=" + ColocarAspas(empresa);
    for (const auto &servico : servicos) {
        const QString codigo = QString::fromUtf8(servico[0]), descricao = QString::fromUtf8(servico[1]);
        if (ContaSql("select count(*) from estoque where Codigo=" + ColocarAspas(codigo) + daEmpresa).toInt())
            continue;
        ExecutaSql("insert into estoque (Empresa,Codigo,CodigoFornecedor,Descricao,detalhada,Unidade,Ativo,"
                   "pesavel,TipoProduto)   VALUES (" +
                   ValoresAspas({empresa, codigo, QString(), descricao, descricao, QStringLiteral("UND"),
                                 QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("Serviço")}) +
                   ")");
    }
    // MesaNumero is not set here. CriaMesas gives such a row the number 0 when it next runs,
    // because BLC has no numeric value.
    if (!ContaSql("select count(*) from mesas where mesa='BLC'" + daEmpresa).toInt())
        ExecutaSql("insert into mesas (Empresa,mesa,situacao)   VALUES (" +
                   ValoresAspas({empresa, QStringLiteral("BLC"), QStringLiteral("L")}) + ")");
}

// Creates the units and clears conversions that make no sense. A row with relacao 1000 towards
// another unit is kept, while one with relacao 1 or 0.5 ends with relacao 0 and an empty unidade,
// which is also how the starter rows begin. The cleanup runs on every call, so a factor below 1
// cannot be stored for long; the conversion has to be entered from the larger unit instead.
void TGenericoDb::CriaUnidade(ConexaoBanco *conexao) {
    // Recno goes through DefineCampo because it takes a fourth argument, which the lists given to
    // DefineCampos do not use. Both calls describe the same table and must precede CriaArquivoSql.
    DefineCampo(QStringLiteral("Recno"), QStringLiteral("int"), QString(), QStringLiteral("s"));
    DefineCampos({
        {"descricao", "varchar", "3"}, {"Relacao", "double", "10,4"},
        {"Unidade", "varchar", "3"}, {"descricaoUnidade", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("unidade"), conexao);
    if (TabelaVazia(QStringLiteral("unidade"), QStringLiteral("descricao"))) {
        static const char *const unidades[][2] = {{"L", "Litro"}, {"G", "Grama"},     {"KG", "Kilo"},
                                                  {"CX", "Caixa"}, {"TON", "Tonelada"}, {"UND", "Unidade"}};
        // The column order here is descricao, Relacao, descricaoUnidade, Unidade, so the row for
        // KG holds the code KG, the factor 0, the name Kilo and an empty target unit.
        for (const auto &u : unidades)
            ExecutaSql("insert into unidade (descricao,Relacao,descricaoUnidade,Unidade) VALUES (" +
                       ColocarAspas(QString::fromUtf8(u[0])) + ",0," +
                       ValoresAspas({QString::fromUtf8(u[1]), QString()}) + ")");
    }
    // A unit never converts into itself, nor by a factor of 1 or less.
    ExecutaSql(
        QStringLiteral("update unidade set relacao=0,unidade='' where descricao=unidade or relacao<=1"));
}

void TGenericoDb::CriaGrupo(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"descricao", "varchar", "30"}, {"JPEG", "longblob"},
        {"MargemLucro", "double", "16,4"}, {"imfast", "integer"}, {"codimgtablet", "varchar", "3"},
        {"imgtablet", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("grupo"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("grupo"), "Descricao", "Descricao");
}

void TGenericoDb::CriaSubGrupo(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"descricao", "varchar", "30"}, {"JPEG", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("subgrupo"), conexao);
}

// Pairs groups with subgroups by their names, not by ids. The 30 characters match descricao in
// grupo and subgrupo and the two text columns in estoque, so these widths must change together,
// and a renamed group keeps its old name here until this table is updated too.
void TGenericoDb::CriaGruSub(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"grupo", "varchar", "30"}, {"subgrupo", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("grusub"), conexao);
}

void TGenericoDb::CriaFamilia(ConexaoBanco *conexao) {
    DefineCampos({
        {"recno", "int"}, {"familia", "varchar", "50"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("familia"), conexao);
    // The check covers the table as a whole: with one family left, none of the three is added
    // again. The names are read as UTF-8 because of the accent in the second one.
    if (TabelaVazia(QStringLiteral("familia"), QStringLiteral("recno")))
        for (const char *familia : {"Linha Popular", "Linha Intermediária", "Linha Premium"})
            ExecutaSql("insert into familia (familia) VALUES (" + ColocarAspas(QString::fromUtf8(familia)) +
                       ")");
}

// Holds further bar codes in rows of their own, so a product can have several without more columns
// in estoque. One index serves the way from product to codes, the other the way from a scanned
// code to the product.
void TGenericoDb::CriaEstoqueReferencia(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("estoquereferencia");
    DefineCampos({
        {"Recno", "int"}, {"id_estoque", "int"}, {"CodigoBarra", "varchar", "22"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    CriaIndice(NomeConexao, t, "refestoque", "id_estoque");
    CriaIndice(NomeConexao, t, "codigobarra", "codigobarra");
}

// Keeps a product's other units with their own quantity, code and prices. Here id_estoque holds
// estoque.recno, as the join below shows, and not estoque.id_Est. The company is copied again on
// every call, so a different value typed into this table is overwritten; a row whose product no
// longer exists falls out of the inner join and keeps the company it had.
void TGenericoDb::CriaEstoqueUnidade(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("estoqueunidade");
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"id_estoque", "int"}, {"Unidade", "varchar", "3"},
        {"qtde", "double", "16,4"}, {"CodigoFornecedor", "varchar", "22"}, {"Descricao", "varchar", "80"},
        {"PrecoVenda", "double", "16,4"}, {"PrecoRevenda", "double", "16,4"},
        {"PrecoPromocao", "double", "16,4"}, {"PrecoPromocaoRevenda", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    // An alternative unit follows its product to another company.
    ExecutaSql(QStringLiteral("update estoqueunidade inner join estoque on estoqueunidade.id_estoque="
                              "Estoque.recno set estoqueunidade.empresa=estoque.empresa"));
    CriaIndice(NomeConexao, t, "id_estoque", "id_estoque");
    CriaIndice(NomeConexao, t, "id_estUnd", "id_estoque,unidade");
    // Company and code together find a unit by its own code without going through estoque, which
    // is why the empresa column has to be kept in step above.
    CriaIndice(NomeConexao, t, "estundfornecedor", "empresa,CodigoFornecedor");
}

void TGenericoDb::CriaGradeDesc1(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"GradeDesc1", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("GradeDesc1"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("GradeDesc1"), "GradeDesc1", "GradeDesc1");
}

void TGenericoDb::CriaGradeDesc2(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"GradeDesc2", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("GradeDesc2"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("GradeDesc2"), "GradeDesc2", "GradeDesc2");
}

// A row stands for one combination of a product with an entry from each of the two description
// lists, and has its own CodigoFornecedor. A product with three entries from the first list and
// two from the second can need up to six rows. The code is as wide as the one in estoque, 22
// characters.
void TGenericoDb::CriaGrade(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"id_estoque", "int"}, {"id_GradeDesc1", "int"}, {"id_GradeDesc2", "int"},
        {"CodigoFornecedor", "varchar", "22"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("Grade"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("Grade"), "id_estoque", "id_estoque");
    CriaIndice(NomeConexao, QStringLiteral("Grade"), "CodigoFornecedor", "CodigoFornecedor");
}

// Holds the quantity twice, as the whole number Kitqtde and as KitDoubleQtde with four decimals.
void TGenericoDb::CriaKit(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"KitCodigo", "varchar", "10"}, {"CodigoProduto", "varchar", "60"},
        {"Kitqtde", "int"}, {"KitDoubleQtde", "double", "16,4"}, {"TipoPreco", "varchar", "30"},
        {"Descricao", "varchar", "30"}, {"Valor", "double", "16,4"}, {"Empresa", "varchar", "15"},
        {"Sequencia", "varchar", "10"}, {"imfast", "integer"}, {"codimgtablet", "varchar", "3"},
        {"imgtablet", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("kit"), conexao);
    // Rows that have only the whole number get it copied, so 2 becomes 2.0000. A fractional
    // quantity such as 1.5 is not null and is left alone, and a later change to KitQtde is not
    // carried over.
    ExecutaSql(QStringLiteral("update kit set KitDoubleQtde=KitQtde where KitDoubleQtde is null"));
    CriaIndice(NomeConexao, QStringLiteral("kit"), "kitcodigo", "KitCodigo");
    CriaIndice(NomeConexao, QStringLiteral("kit"), "kitcodigoemp", "KitCodigo,empresa");
}

// Each row names two companies, Empresa and EmpresaBaixa, both as text and as id. The two indexes
// start with the same product code and differ in the company, so rows can be found quickly by
// either one.
void TGenericoDb::CriaKitPrima(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"id_empresa", "int"}, {"CodigoProduto", "varchar", "11"},
        {"Codigo", "varchar", "11"}, {"Qtde", "double", "16,4"}, {"id_empresaBaixa", "int"},
        {"Altura", "double", "16,4"}, {"Largura", "double", "16,4"}, {"PrecoCusto", "double", "16,4"},
        {"PerdaPercentual", "double", "10,4"}, {"Empresa", "varchar", "15"},
        {"EmpresaBaixa", "varchar", "15"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("kitprima"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("kitprima"), "CodEmp", "codigoproduto,empresa");
    CriaIndice(NomeConexao, QStringLiteral("kitprima"), "CodEmpBx", "codigoproduto,EmpresaBaixa");
}

}  // namespace zv
