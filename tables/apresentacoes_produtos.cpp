// Column presentation of the product, stock, price and restaurant tables.
#include "tables/montatabela.h"

namespace zv {

// Registers how the grids of products, prices, tables of a restaurant and production kits look,
// one keyed call per table, in no order that the calls themselves depend on. Simple lookups give
// hidden fields and visible columns; the larger ones also declare field types, and three of them
// describe a second, detail grid next to the main one. The designated members must keep the order
// used here, since C++ requires the order of the struct. Rules, options and hidden fields are
// names inside strings, so a wrong one compiles. Titles in braces, as in the kitprima prices, are
// placeholders and not final text.
void RegistrarApresentacoesProdutos() {
    using T = TipoColuna;
    // Main and detail grids split one set of fields. The main one hides codigo, preco and
    // margemlucro, which the detail shows, and the detail hides empresa and tabelacodigo, which
    // the main one shows; a field moved between them needs both hidden lists changed. The Calc
    // types mark precocusto and descricaoestoque as computed, which is why both are leitura. The
    // size in a declaration is separate from the number in a column entry: descricaoestoque is
    // declared with 80 and presented with 50. In kitprima the name precocusto is a plain Real, so
    // types cannot be copied across tables by name.
    RegistrarApresentacao(
        QStringLiteral("estoquepreco"),
        {.declaradasDetalhe = {{"recno", T::Inteiro},
                               {"empresa", T::Texto, 15},
                               {"codigo", T::Texto, 11},
                               {"preco", T::Real},
                               {"menorpreco", T::Real},
                               {"margemlucro", T::Real},
                               {"precocusto", T::CalcReal},
                               {"descricaoestoque", T::CalcTexto, 80},
                               {"tabelacodigo", T::Inteiro}},
         .declaradas = {{"recno", T::Inteiro},
                        {"empresa", T::Texto, 15},
                        {"tabelacodigo", T::Inteiro},
                        {"descricao", T::Texto, 15},
                        {"ajustepercentual", T::Real},
                        {"codigo", T::Texto, 11},
                        {"preco", T::Real},
                        {"margemlucro", T::Real}},
         .ocultas = "recno, margemlucro, preco, codigo",
         .colunas = {{"empresa", "Empresa [F3]", "0", 10, "regra PriMaiuscula"},
                     {"tabelacodigo", "Código tabela", "1", 1, "leitura"},
                     {"descricao", "Descrição", "2", 15},
                     {"ajustepercentual", "% ajuste", "3", 1, "formato #,##0.00"}},
         .ocultasDetalhe = "recno, empresa, tabelacodigo",
         .colunasDetalhe = {{"codigo", "Código [F3]", "0", 10},
                            {"preco", "Preço", "1", 10, "formato #,##0.00; valor"},
                            {"menorpreco", "Menor preço", "2", 10, "formato #,##0.00; valor"},
                            {"margemlucro", "Margem Lucro %", "3", 10, "formato #,##0.00"},
                            {"precocusto", "Preço custo", "4", 10, "leitura; formato #,##0.00"},
                            {"descricaoestoque", "Descrição", "5", 50, "leitura"}}});
    // Prices per customer keep four decimals where estoquepreco uses two: 0.1234 stays 0.1234 here
    // and would show as 0.12 with the other pattern. The discount is marked taxa and the price
    // valor, so a percentage and an amount are told apart by option as well as by title.
    RegistrarApresentacao(QStringLiteral("preco"),
                          {.ocultas = "recno",
                           .colunas = {{"cliente", "Cliente [F3]", "", 40},
                                       {"preco", "Preço", "", -1, "formato #,##0.0000; valor"},
                                       {"desconto", "Desconto %", "", -1, "formato #,##0.00; taxa"}}});
    // Image fields and the margin are hidden by name, which leaves the description as the one
    // column described. A new image or internal field in this table should be added to ocultas as
    // well, because being absent from colunas is not the same as being listed as hidden.
    RegistrarApresentacao(QStringLiteral("grupo"),
                          {.ocultas = "recno, jpeg, margemlucro, imfast, codimgtablet, imgtablet",
                           .colunas = {{"descricao", "Descrição", "", -1, "regra PriMaiuscula"}}});
    // The description is presented exactly as in grupo, but the hidden list is shorter. The two
    // calls share no constant, so a change to the title or rule of one has to be repeated in the
    // other.
    RegistrarApresentacao(QStringLiteral("subgrupo"),
                          {.ocultas = "recno, jpeg", .colunas = {{"descricao", "Descrição", "", -1, "regra PriMaiuscula"}}});
    // Joins a group to a subgroup, so both columns get the same size and the [F3] hint in the
    // title. The positions put the group first, which reads from the general to the particular.
    RegistrarApresentacao(QStringLiteral("grusub"), {.ocultas = "recno",
                                                     .colunas = {{"grupo", "Grupo [F3]", "0", 30},
                                                                 {"subgrupo", "SubGrupo [F3]", "1", 30}}});
    // Here the key does double duty: it names the table and also its single visible column, so
    // gradedesc1 is registered with a column gradedesc1. QStringLiteral accepts only a literal,
    // hence fromLatin1 for the loop variable; the keys are plain ASCII, so nothing is lost in the
    // conversion. A key added to the list must belong to a table whose column has the same name.
    for (const char *chave : {"gradedesc1", "gradedesc2"})
        RegistrarApresentacao(QString::fromLatin1(chave),
                              {.ocultas = "recno", .colunas = {{chave, "Descrição", "", -1, "regra PriMaiuscula"}}});
    // The hidden field unidade has the same name as the table, so do not take it for the key. What
    // the user sees as the standard unit is descricao, put in capitals by its rule, while
    // descricaounidade is the longer wording and has no rule.
    RegistrarApresentacao(QStringLiteral("unidade"),
                          {.ocultas = "recno, relacao, unidade",
                           .colunas = {{"descricao", "Unidade padrão ( A )", "0", -1, "regra Maiusculas"},
                                       {"descricaounidade", "Descritiva da unidade", "1"}}});
    // Both image tables get one identical presentation. Unlike the gradedesc loop, the key names
    // only the table and the column is fixed as imfast, so a table added here must have both
    // imfast and imreal.
    for (const char *chave : {"imgfastfood", "imggrupofastfood"})
        RegistrarApresentacao(QString::fromLatin1(chave),
                              {.ocultas = "recno, imreal", .colunas = {{"imfast", "Número", "", -1, "leitura"}}});
    // Names and ids that belong to the running sale are hidden, while the fixed settings of a
    // table remain visible. The two time columns work differently: they sit in colunas with the
    // option oculta, so title, position and date pattern remain defined for them while hidden,
    // which a plain entry in ocultas would not give. Their pattern has no year, so 5 March at
    // 14:30 reads 05/03 14:30:00 and two years cannot be told apart. The S,N lists hold capitals,
    // which is why the upper-case rule goes with them. The commission percentage is marked taxa
    // and its amount in reais valor.
    RegistrarApresentacao(
        QStringLiteral("mesas"),
        {.ocultas = "recno, imagem, cliente, garcom, total, semcomissaotmp, id_venda, id_garcom, id_garcompadrao, "
                    "id_cliente, id_empresa",
         .colunas = {{"mesa", "Mesa", "", -1, "leitura"},
                     {"mesanumero", "Núm Mesa", "0", -1, "editavel"},
                     {"catracaNumero", "Núm catraca", "1", 10, "editavel"},
                     {"empresa", "Empresa [ F3 ]", "2"},
                     {"garcompadrao", "Garçom padrão [ F3 ]", "3", 20, "regra Maiusculas"},
                     {"comissaoper", "Comissão %", "4", 10, "formato 0.00; taxa"},
                     {"comissaors", "Comissão R$", "5", 10, "formato #,##0.00; valor"},
                     {"numerovenda", "Venda", "6"},
                     {"situacao", "Situação", "7", 6, "leitura; centro"},
                     {"fumante", "Fumante [S/N]", "8", 7, "centro; regra Maiusculas; lista S,N"},
                     {"cobrarservicos", "Cobrar 10%", "9", 8, "centro; regra Maiusculas"},
                     {"Setor", "Setor", "10", 9, "regra Maiusculas"},
                     {"precopromocao", "Usar R$ promoção", "11", 10, "centro; regra Maiusculas; lista S,N"},
                     {"abertura", "Abertura da Mesa", "12", 150, "oculta; centro; formato dd/mm hh:mm:ss"},
                     {"ultimopedido", "Horário do Último Pedido", "13", 150,
                      "oculta; centro; formato dd/mm hh:mm:ss; regra DataHoraValida"}}});
    RegistrarApresentacao(QStringLiteral("obscoz"), {.ocultas = "recno",
                                                     .colunas = {{"codigo", "Código", "0", 10},
                                                                 {"descricao", "Descrição", "1", 30}}});
    // A margin band and the commission percentage that goes with it. All three share the
    // two-decimal pattern and carry neither valor nor taxa, so this entry sets their display and
    // nothing about their range.
    RegistrarApresentacao(QStringLiteral("margem"),
                          {.ocultas = "recno",
                           .colunas = {{"margeminicio", "Margem Início", "", -1, "formato #,##0.00"},
                                       {"margemfim", "Margem Fim", "", -1, "formato #,##0.00"},
                                       {"comissao", "% Comissão", "", -1, "formato #,##0.00"}}});
    // Links an item as the supplier's XML names it to the company's own product. The columns from
    // the XML are leitura, so the user fills in the internal side: codigo and cfop, both with the
    // UseF3 rule. Two names mislead: codigobarra is titled as the supplier's code, not as a
    // barcode, and there are two descriptions, descricaofornec, stored from the supplier, and
    // descricaoproduto, which is calculated and therefore leitura.
    RegistrarApresentacao(QStringLiteral("codorigfornec"),
                          {.declaradas = {{"recno", T::Inteiro},
                                          {"empresa", T::Texto, 15},
                                          {"qtderelacionada", T::Real},
                                          {"unidade", T::Texto, 15},
                                          {"codigo", T::Texto, 11},
                                          {"codigobarra", T::Texto, 60},
                                          {"descricaofornec", T::Texto, 80},
                                          {"cst", T::Texto, 5},
                                          {"cfop", T::Texto, 5},
                                          {"fornecedor", T::Texto, 18},
                                          {"ncm", T::Texto, 15},
                                          {"descricaoproduto", T::CalcTexto, 80}},
                           .ocultas = "recno",
                           .colunas = {{"fornecedor", "Cnpj fornecedor xml", "0", 15, "leitura"},
                                       {"codigobarra", "Código fornecedor xml", "1", 15, "leitura"},
                                       {"descricaofornec", "Descrição xml", "2", 30, "leitura"},
                                       {"empresa", "Empresa", "3", 10, "leitura"},
                                       {"codigo", "Código Interno [ F3 ]", "4", 15, "regra UseF3"},
                                       {"cfop", "Natureza [ F3 ]", "5", 10, "regra UseF3"},
                                       {"cst", "Situação tributária", "6", 10},
                                       {"ncm", "NCM", "7", 15},
                                       {"descricaoproduto", "Descrição", "8", 15, "leitura"}}});
    // The production lookups.
    RegistrarApresentacao(QStringLiteral("prodativ"), {.ocultas = "recno",
                                                       .colunas = {{"atividade", "Atividade", "0", 30},
                                                                   {"duracao", "Duração (min)", "1"},
                                                                   {"custo", "R$ Custo", "2", -1, "formato #,##0.00; valor"},
                                                                   {"id_prodativ", "ID", "3", -1, "leitura"}}});
    // The id_operador shown here is the field that kitprocesso declares as an integer and hides
    // behind the operator's name. It is leitura because a hand-typed ID would break that link.
    RegistrarApresentacao(QStringLiteral("operador"), {.ocultas = "recno",
                                                       .colunas = {{"operador", "Operador", "", -1, "regra FirstUpper"},
                                                                   {"id_operador", "ID", "0, 1", -1, "leitura"}}});
    // Like operador, this lookup shows its ID as leitura, and kitprocesso uses the same pair of
    // names, id_maquina and maquina. Renaming either field means changing both registrations.
    RegistrarApresentacao(QStringLiteral("maquina"),
                          {.ocultas = "recno, relacao",
                           .colunas = {{"maquina", "Máquina", "0", -1, "regra FirstUpper"},
                                       {"produtividade", "Produtividade", "1", -1, "formato #,##0.00"},
                                       {"id_maquina", "ID", "2", -1, "leitura"}}});
    RegistrarApresentacao(QStringLiteral("prodprojeto"),
                          {.ocultas = "recno", .colunas = {{"projeto", "Projeto", "0", -1, "mostra"}}});
    // Two quantities and two surcharges, one in percent and one in reais. Both surcharges use the
    // same number pattern, so the title is what tells the user which one a figure is. The
    // quantities need no options and stop after the title; the surcharges pass an empty position
    // and -1 to reach the option text.
    RegistrarApresentacao(QStringLiteral("prodcomplexidade"),
                          {.ocultas = "recno",
                           .colunas = {{"qtprocesso", "Qtde processos"},
                                       {"qtproduzir", "Qtde produzir"},
                                       {"acrescimopercentual", "% Acréscimo", "", -1, "formato #,##0.00"},
                                       {"acrescimoreais", "R$ Acréscimo", "", -1, "formato #,##0.00"}}});
    // As with the gradedesc tables, the key and the visible column are the same word, here written
    // out twice. Only the second one names a field.
    RegistrarApresentacao(QStringLiteral("destino"),
                          {.ocultas = "recno", .colunas = {{"destino", "Destino", "", -1, "regra FirstUpper"}}});
    // The S/N column combines three options: centred, put in capitals and limited to the list S,N.
    // Delivery days are marked inteiro, so they are handled as whole days and not as an amount
    // with decimals.
    RegistrarApresentacao(QStringLiteral("tipoimp"), {.ocultas = "recno, observacao",
                                                      .colunas = {{"tipo", "Tipo de Impressão", "0", 30},
                                                                  {"financeiro", "Financeiro (S/N)", "1", 1,
                                                                   "centro; regra Maiusculas; lista S,N"},
                                                                  {"diasentrega", "Dias para Entrega", "2", 10, "inteiro"}}});
    // Registers twelve tables that differ only in number. The arguments 2, 10 and '0' mean at
    // least two digits, base ten, filled with zeros, so 1 gives titulo01 and 12 gives titulo12.
    // Without the fill the first nine keys would be titulo1 to titulo9 and no longer match names
    // written with two digits.
    for (int i = 1; i <= 12; ++i)
        RegistrarApresentacao(QStringLiteral("titulo%1").arg(i, 2, 10, QLatin1Char('0')),
                              {.ocultas = "recno", .colunas = {{"descricao", "Descrição", "", -1, "regra FirstUpper"}}});
    // The raw-material and process kits: one row per product, its items in the detail grid.
    // Height and width of a raw material stay hidden.
    RegistrarApresentacao(
        QStringLiteral("kitprima"),
        {.declaradasDetalhe = {{"recno", T::Inteiro},           {"empresabaixa", T::Texto, 15},
                               {"codigo", T::Texto, 11},         {"DescricaoRelacionada", T::CalcTexto, 80},
                               {"qtde", T::Real},                {"Altura", T::Real},
                               {"Largura", T::Real},             {"precocusto", T::Real},
                               {"CustoEstoque", T::CalcReal},    {"perdapercentual", T::Real},
                               {"empresa", T::Texto, 15},        {"codigoproduto", T::Texto, 11},
                               {"totalcusto", T::CalcReal}},
         .declaradas = {{"recno", T::Inteiro},          {"empresa", T::Texto, 15},      {"codigoproduto", T::Texto, 11},
                        {"descricaovirtual", T::CalcTexto, 80}, {"custo", T::CalcReal}, {"precovenda", T::CalcReal},
                        {"precopromocao", T::CalcReal}, {"precorevenda", T::CalcReal},  {"codigo", T::Texto, 11},
                        {"qtde", T::Real},              {"empresabaixa", T::Texto, 15}, {"precocusto", T::Real},
                        {"perdapercentual", T::Real}},
         .ocultas = "recno, codigo, qtde, empresabaixa, precocusto, perdapercentual",
         .colunas = {{"empresa", "Empresa [F3]", "0", 10},
                     {"codigoproduto", "Código Prod/Serv [F3]", "1", 15,
                      "regra Maiusculas; regra KitPrimaCODIGOPRODUTOValidate"},
                     {"descricaovirtual", "Descrição", "2", 25},
                     {"custo", "Custo", "3", 8, "leitura; formato #,##0.00"},
                     {"precovenda", "{TituloPrecoVenda}", "4", 6, "leitura"},
                     {"precopromocao", "{TituloPrecoPromocao}", "5", 6, "leitura"},
                     {"precorevenda", "{TituloPrecoRevenda}", "6", 5, "leitura"}},
         .ocultasDetalhe = "recno, empresa, codigoproduto",
         .colunasDetalhe = {{"empresabaixa", "Empresa Baixa [F3]", "0", 15},
                            {"codigo", "Código Mat Prima [F3]", "1", 15},
                            {"DescricaoRelacionada", "Descrição", "2", 17, "leitura"},
                            {"qtde", "Qtde", "3", 6, "centro; regra AuxGenkitPrimaqtdeSetText"},
                            {"Altura", "Altura", "4", 10, "medidaproducao"},
                            {"Largura", "Largura", "5", 10, "medidaproducao"},
                            {"precocusto", "R$ Custo", "6", 5, "formato #,##0.00; valor"},
                            {"CustoEstoque", "R$ Estoque", "7", 10, "leitura; formato #,##0.00"},
                            {"totalcusto", "Tot custo", "8", 10, "leitura; formato #,##0.00"},
                            {"perdapercentual", "% Perda", "9", 10}}});
    // A step keeps its activity, machine and operator as integer ids, which are hidden, and shows
    // their names through calculated text fields. The names carry the [F3] hint, so each visible
    // column depends on a hidden partner: operador on id_operador, for instance, and dropping the
    // id would leave the name without a stored value. The detail also hides empresa and
    // codigoproduto, since the main row already shows them. A step's custo is a plain Real, while
    // custototal above is calculated and so leitura. The product code has its own validation rule,
    // distinct from the one kitprima names.
    RegistrarApresentacao(
        QStringLiteral("kitprocesso"),
        {.declaradasDetalhe = {{"recno", T::Inteiro},         {"empresa", T::Texto, 15},    {"codigoproduto", T::Texto, 11},
                               {"id_prodativ", T::Inteiro},    {"atividade", T::CalcTexto, 30},
                               {"id_maquina", T::Inteiro},     {"maquina", T::CalcTexto, 30},
                               {"id_operador", T::Inteiro},    {"operador", T::CalcTexto, 30},
                               {"qtde", T::Real},              {"custo", T::Real}},
         .declaradas = {{"recno", T::Inteiro}, {"empresa", T::Texto, 15}, {"codigoproduto", T::Texto, 11},
                        {"descricaovirtual", T::CalcTexto, 80}, {"custototal", T::CalcReal}},
         .ocultas = "recno",
         .colunas = {{"empresa", "Empresa [F3]", "0", 10},
                     {"codigoproduto", "Código Prod/Serv [F3]", "1", 15,
                      "regra Maiusculas; regra KitProcessoCODIGOPRODUTOValidate"},
                     {"descricaovirtual", "Descrição", "2", 35},
                     {"custototal", "Custo total", "3", 5, "leitura; formato #,##0.00"}},
         .ocultasDetalhe = "recno, empresa, codigoproduto, id_prodativ, id_maquina, id_operador",
         .colunasDetalhe = {{"qtde", "Qtde", "0", 5},
                            {"atividade", "Atividade [F3]", "1", 20},
                            {"maquina", "Máquina [F3]", "2", 20},
                            {"operador", "Operador [F3]", "3", 20},
                            {"custo", "R$ Custo", "4", 10, "formato #,##0.00"}}});
}

}  // namespace zv
