// Production look-ups: operators, machines, activities, the process kit of a product, the
// complexity surcharges, destinations, projects, print types, the characteristic lists and
// the production settings.
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "schema/genericodb.h"

namespace zv {

// Has to run before CriaKitProcesso and CriaProcesso, which turn operator names into the ids given
// out here.
void TGenericoDb::CriaOperador(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("operador");
    DefineCampos({{"Recno", "int"}, {"id_operador", "int"}, {"Operador", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    // Rows without an id take their record number: recno 7 with a null or zero id becomes id 7.
    // Ids already set are kept, so links from other tables survive repeated runs.
    ExecutaSql(QStringLiteral("update operador set id_operador=recno where id_operador is null or "
                              "id_operador=0"));
    CriaIndice(NomeConexao, t, "id_operador", "id_operador");
    CriaIndice(NomeConexao, t, "Operador", "Operador");
}

// The machine name is what old process rows are matched on, so a name changed before those rows
// are converted would no longer find them.
void TGenericoDb::CriaMaquina(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("maquina");
    DefineCampos({
        {"Recno", "int"}, {"id_maquina", "int"}, {"Maquina", "varchar", "30"},
        {"Produtividade", "double", "16,4"}, {"Relacao", "varchar", "3"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    // The ids must be filled before any conversion joins this table; otherwise a null or zero
    // would be copied into the process rows and their text column dropped afterwards.
    ExecutaSql(QStringLiteral("update maquina set id_maquina=recno where id_maquina is null or "
                              "id_maquina=0"));
    CriaIndice(NomeConexao, t, "id_maquina", "id_maquina");
    CriaIndice(NomeConexao, t, "maquina", "maquina");
}

void TGenericoDb::CriaProdAtiv(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("prodativ");
    DefineCampos({
        {"Recno", "int"}, {"id_prodativ", "int"}, {"Atividade", "varchar", "30"}, {"Duracao", "int"},
        {"Custo", "double", "16,4"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    // Same fill as for operators and machines, and needed just as early, because kitprocesso and
    // processo copy id_prodativ from here.
    ExecutaSql(QStringLiteral("update prodativ set id_prodativ=recno where id_prodativ is null or "
                              "id_prodativ=0"));
    CriaIndice(NomeConexao, t, "id_prodativ", "id_prodativ");
    CriaIndice(NomeConexao, t, "Atividade", "Atividade");
}

// Stores the steps of a product's process as ids of activity, machine and operator. The three
// look-up tables must exist and have their ids before this runs, since the conversions join them
// by name. CriaArquivoSql must also come first, as it supplies the id columns that the conversions
// fill.
void TGenericoDb::CriaKitProcesso(ConexaoBanco *conexao) {
    const QString t = QStringLiteral("kitprocesso");
    DefineCampos({
        {"Recno", "int"}, {"Empresa", "varchar", "15"}, {"codigoproduto", "varchar", "11"},
        {"id_prodativ", "int"}, {"id_maquina", "int"}, {"id_operador", "int"}, {"Qtde", "double", "16,4"},
        {"Custo", "double", "16,4"}, {"Observacao", "blob"}});
    CriaArquivoSql(NomeConexao, t, conexao);
    CriaIndice(NomeConexao, t, "CodEmp", "codigoproduto,empresa");
    // Old text columns become ids by name.
    RelinkaColunaProducao(t, QStringLiteral("operador"),
                          QStringLiteral("update kitprocesso inner join operador on "
                                         "operador.operador=kitprocesso.operador set "
                                         "kitprocesso.id_operador=operador.id_operador"),
                          false);
    // For example, a row with the text "Torno" takes the id_maquina of the machine named "Torno".
    // The inner join touches only rows whose name is found, so the others keep the id they had.
    RelinkaColunaProducao(t, QStringLiteral("maquina"),
                          QStringLiteral("update kitprocesso inner join maquina on "
                                         "maquina.maquina=kitprocesso.maquina set "
                                         "kitprocesso.id_maquina=maquina.id_maquina"),
                          false);
    // The old column is called Atividade but the id that replaces it is id_prodativ, after the
    // look-up table.
    RelinkaColunaProducao(t, QStringLiteral("atividade"),
                          QStringLiteral("update kitprocesso inner join prodativ on "
                                         "prodativ.Atividade=kitprocesso.Atividade set "
                                         "kitprocesso.id_prodativ=prodativ.id_prodativ"),
                          false);
    // The kit code was never used: nothing to carry over.
    ConexaoBanco *rede = ConexaoPorTipo(NomeConexao);
    // The existence test keeps the drop from failing on tables that no longer have the column, and
    // a null connection skips the step.
    if (rede && ExisteFieldMySql(*rede, t, QStringLiteral("codigokit")))
        ExecutaSql(QStringLiteral("alter table kitprocesso drop codigokit"), nullptr, true);
}

void TGenericoDb::CriaProdComplexidade(ConexaoBanco *conexao) {
    // A surcharge can be held as a percentage, up to 999999.99, and as an amount in reais.
    DefineCampos({
        {"Recno", "int"}, {"qtprocesso", "int", "0"}, {"qtproduzir", "int", "0"},
        {"acrescimopercentual", "double", "8,2"}, {"acrescimoreais", "double", "10,2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("prodcomplexidade"), conexao);
}

void TGenericoDb::CriaDestino(ConexaoBanco *conexao) {
    // Twenty characters, the same width as the Destino text in producao, produtos and their
    // history tables; widen them together or longer names will not fit there.
    DefineCampos({{"Recno", "int"}, {"Destino", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("destino"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("destino"), "Destino", "Destino");
}

void TGenericoDb::CriaProdProjeto(ConexaoBanco *conexao) {
    // Matches the forty characters of Projeto in producao and prodhst, which store the name itself
    // and not an id.
    DefineCampos({{"Recno", "int"}, {"Projeto", "varchar", "40"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("prodprojeto"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("prodprojeto"), "prodprojeto", "Projeto");
}

void TGenericoDb::CriaTipoImp(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Tipo", "varchar", "30"}, {"Financeiro", "varchar", "1"}, {"DiasEntrega", "int"},
        {"Observacao", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("tipoimp"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("tipoimp"), "Tipo", "Tipo");
    // The defaults go in only when the table is empty. An edited list is left alone, but deleting
    // every type brings the six back on the next run.
    if (!TabelaVazia(QStringLiteral("tipoimp"), QStringLiteral("Tipo"))) return;
    // Each pair is the type name and its Financeiro flag. The names hold accented letters in
    // UTF-8, so they must be read with fromUtf8; Latin-1 would turn each accented letter into two
    // characters.
    static const char *const tipos[][2] = {{"Administração", "S"}, {"Cliente", "S"}, {"Criação", "N"},
                                           {"Embalagem", "N"},     {"Revelação", "N"}, {"Silk", "N"}};
    for (const auto &tipo : tipos)
        ExecutaSql("insert into tipoimp (Tipo,Financeiro,DiasEntrega) VALUES (" +
                   ValoresAspas({QString::fromUtf8(tipo[0]), QString::fromUtf8(tipo[1])}) + ",0)");
}

void TGenericoDb::CriaConfigProducao(ConexaoBanco *conexao) {
    DefineCampos({
        {"Recno", "int"}, {"Titulo01", "varchar", "25"}, {"Titulo02", "varchar", "25"},
        {"Titulo03", "varchar", "25"}, {"Titulo04", "varchar", "25"}, {"Titulo05", "varchar", "25"},
        {"Titulo06", "varchar", "25"}, {"Titulo07", "varchar", "25"}, {"Titulo08", "varchar", "25"},
        {"Titulo09", "varchar", "25"}, {"Titulo10", "varchar", "25"}, {"Titulo11", "varchar", "25"},
        {"Titulo12", "varchar", "25"}, {"ObservacaoProducao", "blob"},
        {"ObservacaoOrcamentoProducao", "blob"}, {"TipoServicoPadraoProducao", "varchar", "20"},
        {"TempoEntregaPadraoProducao", "int"}, {"PagamentoClienteProducao", "varchar", "60"},
        {"PagamentoPrincipalProducao", "varchar", "30"}, {"PagamentoSecundarioProducao", "varchar", "30"},
        {"PagamentoFormaProducao", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("configproducao"), conexao);
    // Seeds a single settings row when there is none; titles the user has changed are never
    // overwritten here.
    if (!TabelaVazia(QStringLiteral("configproducao"), QStringLiteral("recno"))) return;
    QString titulos;
    // The loop must yield as many values as the insert lists title columns, in the same order.
    // Another title needs the column, the insert list and this limit changed together.
    for (int n = 1; n <= 12; ++n) {
        if (n > 1) titulos += QLatin1Char(',');
        // The number is padded to two digits, so 1 gives "Titulo 01" and 12 gives "Titulo 12".
        titulos += ColocarAspas(QStringLiteral("Titulo %1").arg(n, 2, 10, QLatin1Char('0')));
    }
    // Only the titles are given values; the remaining settings take their column defaults.
    ExecutaSql("insert into configproducao (titulo01,titulo02,titulo03,titulo04,titulo05,titulo06,titulo07,"
               "titulo08,titulo09,titulo10,titulo11,titulo12) VALUES (" + titulos + ")",
               nullptr, true);
}

// Gives the twelve lists one shared layout, so a change here reaches all of them. Descricao has
// the same twenty characters as the Caracteristica columns of produtos.
void TGenericoDb::CriaTituloProducao(const char *tabela, ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Descricao", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QString::fromLatin1(tabela), conexao);
}

// These wrappers differ only in the table name and offer the same connection-only signature as the
// other table methods.
void TGenericoDb::CriaTitulo01(ConexaoBanco *conexao) { CriaTituloProducao("Titulo01", conexao); }
void TGenericoDb::CriaTitulo02(ConexaoBanco *conexao) { CriaTituloProducao("Titulo02", conexao); }
void TGenericoDb::CriaTitulo03(ConexaoBanco *conexao) { CriaTituloProducao("Titulo03", conexao); }
void TGenericoDb::CriaTitulo04(ConexaoBanco *conexao) { CriaTituloProducao("Titulo04", conexao); }
void TGenericoDb::CriaTitulo05(ConexaoBanco *conexao) { CriaTituloProducao("Titulo05", conexao); }
void TGenericoDb::CriaTitulo06(ConexaoBanco *conexao) { CriaTituloProducao("Titulo06", conexao); }
void TGenericoDb::CriaTitulo07(ConexaoBanco *conexao) { CriaTituloProducao("Titulo07", conexao); }
void TGenericoDb::CriaTitulo08(ConexaoBanco *conexao) { CriaTituloProducao("Titulo08", conexao); }
void TGenericoDb::CriaTitulo09(ConexaoBanco *conexao) { CriaTituloProducao("Titulo09", conexao); }
void TGenericoDb::CriaTitulo10(ConexaoBanco *conexao) { CriaTituloProducao("Titulo10", conexao); }
void TGenericoDb::CriaTitulo11(ConexaoBanco *conexao) { CriaTituloProducao("Titulo11", conexao); }
void TGenericoDb::CriaTitulo12(ConexaoBanco *conexao) { CriaTituloProducao("Titulo12", conexao); }

}  // namespace zv
