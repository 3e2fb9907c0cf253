// Presentations of the finance tables and of the SPED credit registers.
#include "tables/montatabela.h"

namespace zv {

// Registers the lists of the finance tables, the tax tables and the SPED registers, giving
// RegistrarApresentacao one description per key. Attribute texts that recur are kept in local
// constants, and each constant is declared shortly before its first use, so earlier entries spell
// the same text out. Most lists are written in place. Those of sped1200, sped1210 and sped1 are
// first built as vectors, because they share columns or repeat a pattern, and are then handed
// over. The calls return nothing that is used here and don't depend on each other.
void RegistrarApresentacoesFinancas() {
    using T = TipoColuna;
    // Despite its name this text holds a number pattern alone, without the attribute valor that
    // credito further down adds. Columns using it get two decimals and nothing more. Adding an
    // attribute here would reach every column that uses the constant, in formapag as well as in
    // the SPED registers.
    constexpr const char *valor = "formato #,##0.00";
    // Both rates ask for three decimals, so 5.25 reads as 5.250. The field named valor has nothing
    // to do with the constant of that name above; its pattern is written out because it differs.
    // The date has a rule, DataValida, besides its pattern.
    RegistrarApresentacao(QStringLiteral("dolar"),
                          {.ocultas = "recno",
                           .colunas = {
                               {"data", "Data", "", -1, "centro; formato dd/mm/yyyy; regra DataValida"},
                               {"valor", "{SimboloMoeda} Paralelo", "", -1, "formato #,##0.000"},
                               {"valoroficial", "{SimboloMoeda} Oficial", "", -1, "formato #,##0.000"},
                           }});
    // The hidden names form one text joined by the compiler from several literals. Each piece but
    // the last must end in a comma and a space: without them ChequeExtensoTop and
    // ChequeExtensoLeft, which sit on either side of a break, would merge into one unknown name.
    // The field names keep their mixed case.
    RegistrarApresentacao(
        QStringLiteral("banco"),
        {.ocultas = "recno, instrucao, EmitirLocal, ChequeValorTop, ChequeValorLeft, ChequeExtensoTop, "
                    "ChequeExtensoLeft, ChequeNominalTop, ChequeNominalLeft, ChequeCidadeTop, ChequeCidadeLeft, "
                    "ChequeDiaTop, ChequeDiaLeft, ChequeMesTop, ChequeMesLeft, ChequeAnoTop, ChequeAnoLeft, "
                    "ChequeExtenso2Top, ChequeExtenso2Left, ChequeExtensoWidth",
         .colunas = {
             {"codigo", "Código", "", -1, "regra BrancoNao"},
             {"descricao", "Descrição", "", -1, "regra FirstUpper"},
         }});
    // The boleto settings are hidden and keep a title and a width (pixels) for the complementary page.
    RegistrarApresentacao(QStringLiteral("conta"),
                          {.ocultas = "DirecionamentoCobranca, PodeRealizar, recno",
                           .colunas = {
                               {"nomecedente", "Nome Cedente", "", 100, "oculta"},
                               {"tipoconta", "Tipo Conta", "", 80, "oculta"},
                               {"codigocedente", "Cód Cedente+Cód Cart+Cód Prod+Var Carteira", "", 280, "oculta"},
                               {"digitocodigocedente", "Dígito Código Cedente", "", 140, "oculta"},
                               {"especie", "Especie", "", 80, "oculta"},
                               {"aceite", "Aceite", "", 80, "oculta; regra Maiusculas"},
                               {"cip", "Cip", "", 60, "oculta; regra Maiusculas"},
                               {"carteira", "Carteira", "", 80, "oculta"},
                               {"carteiraprotesto", "Carteira Protesto", "", 110, "oculta"},
                               {"diasprotesto", "Dias Protesto", "", 90, "oculta"},
                               {"jurosmora", "% Juros Mora", "", 90, "oculta; formato #,##0.00"},
                               {"multa", "% Multa", "", 80, "oculta; formato #,##0.00"},
                               {"carteiraprotestocodigo", "Cód Carteira Protesto", "", 135, "oculta"},
                               {"convenio", "Convênio", "", 80, "oculta"},
                               {"sacadoravalista", "Sacador Avalista", "", 100, "oculta"},
                               {"empresaavalista", "Conta Empresa Avalista", "", 150, "oculta"},
                               {"convenioprotesto", "Convênio Protesto", "", 110, "oculta"},
                               {"nossonumero", "Nosso Número", "", 100, "oculta"},
                               {"nossonumeroprotesto", "Nosso Número Protesto", "", 150, "oculta"},
                               {"cpfcnpj", "CPF / CNPJ", "", 80, "oculta"},
                               {"numerolote", "Número do Lote", "", 110, "oculta"},
                               {"localpagamento", "Local Pagamento", "", 120, "oculta"},
                               {"modalidadecobrancaoutros", "Cód carteira/caract Título", "", 180, "oculta"},
                               {"modalidadecobrancacedente", "Variação / Modalidade", "", 140, "oculta"},
                               {"operacaodeposito", "Operação depósito", "", 110, "oculta"},
                               {"id_ContaCorrente", "Id", "0", 5, "leitura"},
                               {"empresa", "Empresa [ F3 ]", "1", 10},
                               {"clienteconta", "Nome da Conta", "1", 15, "regra BrancoNao"},
                               {"nomebanco", "Nome do Banco [ F3 ]", "2", 20, "regra UseF3"},
                               {"numeroconta", "Número da Conta", "3", 15},
                               {"agencia", "Agência", "4", 10},
                               {"lastro", "Lastro", "5", 10, "formato #,##0.00; valor"},
                               {"limite", "Limite", "6", 10, "formato #,##0.00; valor"},
                               {"juroschequeespecial", "% Ch especial", "7", 10, "formato #,##0.00; taxa"},
                               {"qtdediasjuros", "Dias sem juros", "8", 10},
                               {"tipo", "Tipo (C/I)", "9", 9, "centro; regra BrancoNao"},
                               {"layoutboleto", "Layout Boleto", "10", 10, "regra ExigePickup"},
                               {"layoutcnab", "CNAB", "11", 5, "regra ExigePickup"},
                               {"ativavendas", "Ativa vendas (S/N)", "12", 5, "centro; regra contaativavendasChange; lista S,N"},
                               {"ativa", "Ativa (S/N)", "13", 5, "centro; regra contaativaChange; regra Maiusculas; lista S,N"},
                               {"tipoinscricao", "Tipo (F/J)", "14", 5, "centro; regra Maiusculas; lista F,J"},
                               {"codinstrucao1", "Cod. Instrução 1", "", 110, "oculta"},
                               {"codinstrucao2", "Cod. Instrução 2", "", 110, "oculta"},
                               {"diaslimiteretorno", "Dias baixa/devolução", "", 120, "oculta"},
                           }});
    // Centres the text and applies the rule Maiusculas, without limiting which letters are
    // accepted. The flags of formapag that use it, such as usarvenda, thus have no S,N list in
    // their description.
    constexpr const char *maiuscula = "centro; regra Maiusculas";
    // The same text as maiuscula with the list S,N added. The list is written in capitals, which
    // is also what the rule Maiusculas produces, so the two parts belong together.
    constexpr const char *simNao = "centro; regra Maiusculas; lista S,N";
    // The val, per and par fields run from 01 to 12, thirty-six names in all, and are hidden along
    // with p1 to p6. qtdediv is hidden in the other way, by the attribute oculta on a column, so
    // that it keeps a title. The visible columns are numbered from 0 to 20 without a gap;
    // inserting one in the middle means renumbering those after it. The mask of cgc takes fourteen
    // digits, split as eight, four and two.
    RegistrarApresentacao(
        QStringLiteral("formapag"),
        {.ocultas = "recno, id_formapag, pagarsoweb, comissao, codparticipante, desconto, acrescimo, valorcontemplado, "
                    "exibirinternet, codigoformapagamento, p1, p2, p3, p4, p5, p6, x, val01, per01, par01, val02, "
                    "per02, par02, val03, per03, par03, val04, per04, par04, val05, per05, par05, val06, per06, par06, "
                    "val07, per07, par07, val08, per08, par08, val09, per09, par09, val10, per10, par10, val11, per11, "
                    "par11, val12, per12, par12",
         .colunas = {
             {"qtdediv", "Qtde parcelas", "", -1, "oculta"},
             {"empresa", "Empresa [F3]", "0", 10},
             {"descricao", "Descrição", "1", 20},
             {"ativo", "Ativo (S/N)", "2", 1, simNao},
             {"usarvenda", "Usar Venda", "3", 1, maiuscula},
             {"usarboleto", "Usar emitir boleto", "4", 1, maiuscula},
             {"avistaouparcelado", "(A=avista P=prazo", "5", 1, "centro; regra Maiusculas; lista A,P"},
             {"Tarifa", "Tarifa", "6", 1, "formato #,##0.00; valor"},
             {"administracao", "% Adm Cartão", "7", 1, "formato 0.00; taxa"},
             {"dias", "Dias p/ Receber", "8", 1, "inteiro"},
             {"clienteconta", "Conta Corrente [ F3 ]", "9", 1},
             {"tefredecartao", "Rede do Cartão", "10", 1, "regra ExigePickup"},
             {"maxdias", "Max Dias", "11", 1},
             {"tipopagamento", "Tipo Pagamento NFCe,Zoza", "12", 1, "regra ExigePickup"},
             {"debitarlimitecreditocliente", "Debitar limite cliente", "13", 1, maiuscula},
             {"percentualpreco", "% sobre o preço", "14", 1, valor},
             {"avista", "Usar a vista", "15", 1, maiuscula},
             {"promocao", "Usar Promoção", "16", 1, maiuscula},
             {"Revenda", "Usar Revenda", "17", 1, maiuscula},
             {"promocaorevenda", "Usar Promoção Revenda", "18", 1, maiuscula},
             {"nomeoperadora", "Operadora cartão", "19", 20},
             {"cgc", "CNPJ operadora", "20", 18, "mascara 99999999/9999-99"},
         }});
    // The mask of tipox admits one character and turns it into a capital, to fit the D, R or A
    // named in its title. ind_cta has a list of its own, S,A, which must not be swapped for
    // simNao. dt_alt spells out the same text as the constant data, which is declared further down
    // and can't be used yet. id_PlanoConta has no title, and nullptr fills that slot.
    RegistrarApresentacao(QStringLiteral("ccustos"),
                          {.ocultas = "recno",
                           .colunas = {
                               {"id_PlanoConta", nullptr, "0", 5, "mostra; leitura"},
                               {"empresa", "Empresa [ F3 ]", "1"},
                               {"descricao", "Descrição", "2", -1, "regra PriMaiuscula"},
                               {"tipox", "(D)espesa (R)eceita (A)mbos", "3", -1, "centro; mascara >A<"},
                               {"codigo", "Código contabil", "4"},
                               {"ativo", "Ativo (S/N)", "5", -1, simNao},
                               {"dt_alt", "Data Inc/Alt", "6", -1, "centro; formato dd/mm/yyyy; mascara 99/99/9999"},
                               {"cod_nat_cc", "cod_nat_cc", "7"},
                               {"ind_cta", "ind_cta", "8", -1, "lista S,A"},
                               {"nivel", "nivel", "9"},
                               {"cod_cta", "cod_cta", "10", 15},
                           }});
    // Just the description is shown, with an empty position text, since a single column needs no
    // ordering.
    RegistrarApresentacao(QStringLiteral("master"),
                          {.ocultas = "recno", .colunas = {{"descricao", "Descrição", "", -1, "regra FirstUpper"}}});
    // Thirteen fields are declared, of which six are hidden and seven have columns, so none is
    // left out. The ids of client, occurrence and seller are hidden, and a CalcTexto field beside
    // each supplies the visible name. The position text is independent of the declaration order:
    // apelidovendedor is declared last and has position 0. Declared size and column width differ
    // too, as with nomecliente, 60 against 20.
    RegistrarApresentacao(QStringLiteral("ocorreuhst"),
                          {.declaradas = {{"recno", T::Inteiro},
                                          {"Empresa", T::Texto, 15},
                                          {"Documento", T::Texto, 20},
                                          {"Tipo", T::Texto, 1},
                                          {"DataHoraContato", T::DataHora},
                                          {"Contato", T::Texto, 20},
                                          {"Observacao", T::TextoLongo},
                                          {"id_cliente", T::Inteiro},
                                          {"nomecliente", T::CalcTexto, 60},
                                          {"id_ocorrencia", T::Inteiro},
                                          {"nomeocorrencia", T::CalcTexto, 40},
                                          {"id_vendedor", T::Inteiro},
                                          {"apelidovendedor", T::CalcTexto, 40}},
                           .ocultas = "recno, id_cliente, id_ocorrencia, id_vendedor, Observacao, Tipo",
                           .colunas = {
                               {"apelidovendedor", "Vendedor", "0", 20},
                               {"Empresa", "Empresa", "1", 15},
                               {"Documento", "Documento", "2", 20},
                               {"nomecliente", "Cliente", "3", 20},
                               {"DataHoraContato", "Data hora", "4", 20, "centro; formato dd/mm/yyyy hh:mm"},
                               {"Contato", "Contato", "5", 20},
                               {"nomeocorrencia", "Ocorrência", "6", 25},
                           }});
    // Both tables name their text field ocorrencia, not descricao, and give it a title alone.
    // QLatin1String wraps the plain pointer, which is enough because the keys are ASCII.
    for (const char *t : {"taboco", "tabocor"})
        RegistrarApresentacao(QLatin1String(t), {.ocultas = "recno", .colunas = {{"ocorrencia", "Ocorrência"}}});
    // The title "Nome" belongs to the field numero. Besides the flag usado, which takes S or N
    // through simNao, the table holds one number for the quote and one for the sale, each in a
    // column of its own.
    RegistrarApresentacao(QStringLiteral("envelope"), {.ocultas = "recno",
                                                       .colunas = {
                                                           {"numero", "Nome", "0", 10},
                                                           {"usado", "Utilizado (S/N)", "1", 1, simNao},
                                                           {"numeroorcamento", "Número do Orçamento", "2", 15, "centro"},
                                                           {"numerovenda", "Número da Venda", "3", 15, "centro"},
                                                       }});
    // The ICMS credit registers share one table; their lists are taken by position. Their
    // amounts are credits: none is negative.
    constexpr const char *credito = "formato #,##0.00; valor";
    // Builds the seven columns common to both registers; the callers supply just the titles of the
    // fifth, sixth and seventh. Nothing is captured: credito can be read inside because it is
    // constexpr and only its value is needed. If it became an ordinary variable, the lambda would
    // have to capture it.
    const auto registro = [](const char *quarta, const char *quinta, const char *sexta) {
        // The names "#0" to "#6" match the indexes of the vector, and the code below relies on
        // that when it reaches a column by number. A column inserted here would shift both the
        // names and those indexes. Just "#6" gets credito at this point, as the sixth column is an
        // amount in one register and a document number in the other.
        std::vector<ColunaApresentacao> c{
            {"#0", "Recno", "", 10, "leitura; mascara"},
            {"#1", "EMPRESA [F3]", "", 16, "consulta empresa.descricao; obrigatoria"},
            {"#2", "Registro", "", 16, "leitura"},
            {"#3", "Data", "", 12, "formato dd/mm/yyyy"},
            {"#4", quarta, "", 12},
            {"#5", quinta, "", 12},
            {"#6", sexta, "", 12, credito},
        };
        // Returned by value, so each call gives a list of its own, and the changes made to r1200
        // below can't leak into sped1210.
        return c;
    };
    // Kept in a variable that is not const, since this register needs three more columns and a
    // change to an existing one. The other register is passed on directly.
    auto r1200 = registro("COD_AJ_APUR", "SLD_CRED", "CRED_APR");
    // Index 5 is the column "#5", titled SLD_CRED here and so an amount. In sped1210 the same
    // place holds NR_DOC, which must not be formatted as money; that is why the attribute is set
    // here and not in the shared list.
    r1200[5].outros = credito;
    // The vector holds seven entries at this point, so the new ones land at indexes 7, 8 and 9,
    // the same numbers as in their names. Their titles are left as nullptr for the moment, and the
    // three lines below fill them in.
    for (const char *col : {"#7", "#8", "#9"}) r1200.push_back({col, nullptr, "", 12, credito});
    // The indexes are fixed numbers, valid just after the loop above has run; before it, index 7
    // would lie past the end of the vector. A column added to registro would move these titles
    // onto the wrong columns.
    r1200[7].titulo = "CRED_RECEB";
    r1200[8].titulo = "CRED_UTIL";
    r1200[9].titulo = "SLD_CRED_FIM";
    // The vector is copied into the description, so r1200 itself stays as it was. It has ten
    // columns by now, "#0" to "#9". There is no hidden list: even recno, at "#0", is shown, marked
    // leitura.
    RegistrarApresentacao(QStringLiteral("sped1200"), {.colunas = r1200});
    // Uses the seven shared columns unchanged, so the only amount is the last, VL_CRED_UTIL, which
    // gets credito from the shared list.
    RegistrarApresentacao(QStringLiteral("sped1210"), {.colunas = registro("TIPO_UTIL", "NR_DOC", "VL_CRED_UTIL")});

    // ---- The tax tables and the SPED registers kept by hand
    RegistrarApresentacao(QStringLiteral("tabelarelacaoxmlentrada"), {.colunas = {
                                                                         {"crt", "CRT Empresa", "", 8},
                                                                         {"cfopxml", "CFOP XML", "", 10},
                                                                         {"sittribxml", "SIT. TRIB. XML", "", 10},
                                                                         {"cfopmovimento", "CFOP USAR MOV.", "", 10},
                                                                         {"sittribcadastro", "SIT TRIB Cadastro", "", 10},
                                                                         {"cfopcadastrosaida", "CFOP Cadastro Saída", "", 10},
                                                                         {"recno", nullptr, "", -1, "leitura"},
                                                                     }});
    // Nothing is hidden, and the four rate columns carry a title and a width but no pattern, so
    // this description does not fix how many decimals they show.
    RegistrarApresentacao(QStringLiteral("ibptax"), {.colunas = {
                                                        {"codigo", "Código", "", 10},
                                                        {"ex", "Ex", "", 5},
                                                        {"tabela", "Tabela", "", 5},
                                                        {"descricao", "Descrição", "", 35},
                                                        {"aliqnac", "Aliq Nac", "", 8},
                                                        {"aliqimp", "Aliq Imp", "", 8},
                                                        {"aliqest", "Aliq Est", "", 8},
                                                        {"aliqmun", "Aliq Mun", "", 8},
                                                    }});
    {
        // The six identifying columns take positions 0 to 5; the amounts that follow are appended
        // from 6 on. The surrounding braces keep the name c and the two arrays local to this
        // register. The month mask is written out, since mesAno is declared just below.
        std::vector<ColunaApresentacao> c{{"empresa", "Empresa", "0"},
                                          {"mesano", "Mês / Ano", "1", -1, "mascara 99/9999"},
                                          {"per_apu_cred", "per_apu_cred", "2"},
                                          {"orig_cred", "orig_cred", "3"},
                                          {"cnpj_suc", "cnpj_suc", "4"},
                                          {"cod_cred", "cod_cred", "5"}};
        // Each name serves both as the field and as the title of its column, so correcting a
        // spelling for display would also change which field is looked up. The order here decides
        // which position each amount gets.
        static const char *const valores[] = {"vl_cred_apu", "vl_cred_ext_apu", "vl_tot_cred_apu", "vl_cred_desc_pa_ant",
                                              "vl_cred_per_pa_ant", "vl_cred_dcomp_pa_ant", "sd_cred_disp_efd",
                                              "vl_cred_desc_efd", "vl_cred_per_efd", "vl_cred_dcomp_efd",
                                              "vl_cred_trans", "vl_cred_out", "sld_cred_fim"};
        // Positions are texts, not numbers, because the column takes them in that form. They are
        // paired by index with the names above: entry 0 is "6", the first position free after the
        // six fixed columns. As literals they live as long as the program.
        static const char *const posicoes[] = {"6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18"};
        // The bound 13 is the length of both arrays and isn't derived from them. With i = 0 the
        // column is vl_cred_apu at position 6, with i = 12 it is sld_cred_fim at 18. A new amount
        // needs an entry in each array and a higher bound; raising the bound alone would read past
        // their ends.
        for (int i = 0; i < 13; ++i) c.push_back({valores[i], valores[i], posicoes[i], -1, valor});
        // By now c holds nineteen columns, six fixed and thirteen generated, with positions 0 to
        // 18. The list is copied into the description.
        RegistrarApresentacao(QStringLiteral("sped1"), {.ocultas = "recno", .colunas = c});
    }
    // Joins two separate things: formato describes how a stored date is shown, mascara how it is
    // typed. They have to agree on two digits, two digits and four.
    constexpr const char *data = "centro; formato dd/mm/yyyy; mascara 99/99/9999";
    // A mask for two digits, a slash and four digits, for periods that have no day. It brings no
    // formato, so it suits fields that are handled as typed text and not as dates.
    constexpr const char *mesAno = "mascara 99/9999";
    // The description of the property is hidden along with recno, while its identifier
    // ident_bem_imob keeps a column. Most titles repeat the field name as it stands, so title and
    // field have to be told apart by their place in the braces.
    RegistrarApresentacao(QStringLiteral("spedf120"),
                          {.ocultas = "recno, desc_bem_imob",
                           .colunas = {
                               {"empresa", "Empresa", "0"},
                               {"mesano", "Mês / Ano", "1", -1, mesAno},
                               {"nat_bc_cred", "nat_bc_cred", "2"},
                               {"ident_bem_imob", "ident_bem_imob", "3"},
                               {"ind_orig_cred", "ind_orig_cred", "4"},
                               {"ind_util_bem_imob", "ind_util_bem_imob", "5"},
                               {"vl_oper_dep", "vl_oper_dep", "6", -1, valor},
                               {"parc_oper_nao_bc_cred", "parc_oper_nao_bc_cred", "7", -1, valor},
                               {"cst_pis", "cst_pis", "8"},
                               {"vl_bc_pis", "vl_bc_pis", "9", -1, valor},
                               {"aliq_pis", "aliq_pis", "10"},
                               {"vl_pis", "vl_pis", "11", -1, valor},
                               {"cst_cofins", "cst_cofins", "12"},
                               {"vl_bc_cofins", "vl_bc_cofins", "13", -1, valor},
                               {"aliq_cofins", "aliq_cofins", "14", -1, valor},
                               {"vl_cofins", "vl_cofins", "15", -1, valor},
                               {"cod_cta", "cod_cta", "16"},
                               {"cod_ccus", "cod_ccus", "17"},
                           }});
    // Close to spedf120 but not interchangeable with it. There is no vl_oper_dep,
    // parc_oper_nao_bc_cred moves up to 6, vl_bc_cred takes 7 and ind_nr_parc is added at 8. From
    // cst_pis on, each position is therefore one higher than in spedf120: cst_pis goes from 8 to 9
    // and cod_ccus from 17 to 18.
    RegistrarApresentacao(QStringLiteral("spedf130"),
                          {.ocultas = "recno, desc_bem_imob",
                           .colunas = {
                               {"empresa", "Empresa", "0"},
                               {"mesano", "Mês / Ano", "1", -1, mesAno},
                               {"nat_bc_cred", "nat_bc_cred", "2"},
                               {"ident_bem_imob", "ident_bem_imob", "3"},
                               {"ind_orig_cred", "ind_orig_cred", "4"},
                               {"ind_util_bem_imob", "ind_util_bem_imob", "5"},
                               {"parc_oper_nao_bc_cred", "parc_oper_nao_bc_cred", "6", -1, valor},
                               {"vl_bc_cred", "vl_bc_cred", "7", -1, valor},
                               {"ind_nr_parc", "ind_nr_parc", "8"},
                               {"cst_pis", "cst_pis", "9"},
                               {"vl_bc_pis", "vl_bc_pis", "10", -1, valor},
                               {"aliq_pis", "aliq_pis", "11"},
                               {"vl_pis", "vl_pis", "12", -1, valor},
                               {"cst_cofins", "cst_cofins", "13"},
                               {"vl_bc_cofins", "vl_bc_cofins", "14", -1, valor},
                               {"aliq_cofins", "aliq_cofins", "15", -1, valor},
                               {"vl_cofins", "vl_cofins", "16", -1, valor},
                               {"cod_cta", "cod_cta", "17"},
                               {"cod_ccus", "cod_ccus", "18"},
                           }});
    RegistrarApresentacao(QStringLiteral("spedf600"), {.ocultas = "recno",
                                                       .colunas = {
                                                           {"empresa", "Empresa", "0"},
                                                           {"dt_ret", "Data Operação", "1", -1, data},
                                                           {"ind_nat_ret", "ind_nat_ret", "2"},
                                                           {"vl_bc_ret", "vl_bc_ret", "5", -1, valor},
                                                           {"vl_ret", "vl_ret", "5", -1, valor},
                                                           {"cod_rec", "cod_rec", "3"},
                                                           {"ind_nat_rec", "ind_nat_rec", "4"},
                                                           {"cnpj", "cnpj", "5"},
                                                           {"vl_ret_pis", "vl_ret_pis", "6", -1, valor},
                                                           {"vl_ret_cofins", "vl_ret_cofins", "8", -1, valor},
                                                           {"ind_dec", "ind_dec", "9"},
                                                       }});
    // Two decimals more than the constant valor: an amount of 0.1234 keeps all its digits, where
    // the other pattern would show 0.12.
    constexpr const char *quatro = "formato #,##0.0000";
    // The two deductions and the calculation base use the four-decimal pattern, unlike the amounts
    // of the neighbouring registers. Replacing it with valor would hide the last two digits on
    // display.
    RegistrarApresentacao(QStringLiteral("spedf700"), {.ocultas = "recno",
                                                       .colunas = {
                                                           {"empresa", "Empresa", "0"},
                                                           {"mesano", "Mês / Ano", "1", -1, mesAno},
                                                           {"ind_ori_ded", "Ind origem dedução", "2"},
                                                           {"ind_nat_ded", "Ind natureza dedução", "3"},
                                                           {"vl_ded_pis", "R$ dedução Pis", "4", -1, quatro},
                                                           {"vl_ded_cofins", "R$ dedução Cofins", "5", -1, quatro},
                                                           {"vl_bc_oper", "R$ Base calculo operação", "6", -1, quatro},
                                                           {"cnpj", "CNPJ", "7"},
                                                           {"inf_comp", "Informação complementar", "8", 40},
                                                       }});
    // The period pa_cont_cred has a month and a year and so uses mesAno, while dt_even is a full
    // date and uses data. The credits go back to two decimals.
    RegistrarApresentacao(QStringLiteral("spedf800"), {.ocultas = "recno",
                                                       .colunas = {
                                                           {"empresa", "Empresa", "0"},
                                                           {"dt_even", "Data", "1", -1, data},
                                                           {"ind_nat_even", "Ind natureza evento", "2"},
                                                           {"pa_cont_cred", "pa_cont_cred", "3", -1, mesAno},
                                                           {"cnpj_suced", "cnpj_suced", "4"},
                                                           {"cod_cred", "cod_cred", "5"},
                                                           {"vl_cred_pis", "R$ Credito Pis", "6", -1, valor},
                                                           {"vl_cred_cofins", "R$ Credito Cofins", "6", -1, valor},
                                                           {"per_cred_cis", "per_cred_cis", "7", -1, valor},
                                                       }});
    // Five code tables with the same two fields share one description. They state no rule, width
    // or position, so those members keep their defaults. A table joins this loop only if its
    // fields are really called codigo and descricao.
    for (const char *t : {"piscredito", "pisanp", "generoitem", "pisretencao", "pisservico"})
        RegistrarApresentacao(QLatin1String(t),
                              {.ocultas = "recno", .colunas = {{"codigo", "Código"}, {"descricao", "Descrição"}}});
    // The exemption flag and the plain PIS and COFINS fields each name a Validate rule of their
    // own, whose name contains the field name, as in TribPisCofinsisentoValidate. The four fields
    // ending in st carry a pattern and a mark but no such rule. isento has two rules, written one
    // after the other as separate attributes. Amounts are marked valor and percentages taxa, and
    // the percentage pattern has no thousands grouping.
    RegistrarApresentacao(
        QStringLiteral("tribpiscofins"),
        {.ocultas = "recno",
         .colunas = {
             {"empresa", "Empresa [ F3 ]", "0"},
             {"codigo", "Código", "1", -1, "regra BrancoNao"},
             {"descricao", "Descrição", "2", 80, "regra BrancoNao"},
             {"isento", "Isento [S/N]", "3", -1, "centro; regra Maiusculas; regra TribPisCofinsisentoValidate"},
             {"valorpis", "R$ pis", "4", 6, "formato #,##0.00; valor; regra TribPisCofinsvalorpisValidate"},
             {"aliquotapis", "% pis", "5", 6, "formato 0.00; taxa; regra TribPisCofinsaliquotapisValidate"},
             {"valorcofins", "R$ cofins", "6", 6, "formato #,##0.00; valor; regra TribPisCofinsvalorcofinsValidate"},
             {"aliquotacofins", "% cofins", "7", 6, "formato 0.00; taxa; regra TribPisCofinsaliquotacofinsValidate"},
             {"valorpisst", "R$ pisSt", "8", 6, "formato #,##0.00; valor"},
             {"aliquotapisst", "% pisSt", "9", 6, "formato 0.00; taxa"},
             {"valorcofinsst", "R$ cofinsSt", "10", 6, "formato #,##0.00; valor"},
             {"aliquotacofinsst", "% cofinsSt", "11", 6, "formato 0.00; taxa"},
         }});
    // The position text and the order of the list are separate: icms comes before codigofiscal
    // here, yet has position 5 against 4. codigofiscal and tipotributo are marked oculta but still
    // hold positions 4 and 6, so the numbers from 0 to 7 are all taken and a new column needs the
    // next one.
    RegistrarApresentacao(QStringLiteral("tributo"), {.ocultas = "recno",
                                                      .colunas = {
                                                          {"empresa", "Empresa [ F3 ]", "0"},
                                                          {"codigo", "Código", "1", -1, "regra BrancoNao"},
                                                          {"descricao", "Descrição", "2", -1, "regra BrancoNao"},
                                                          {"reducao", "% Redução base cálculo", "3", -1, "formato #,##0.00; taxa"},
                                                          {"icms", "Icms/Iss %", "5", -1, "formato #,##0.00; taxa"},
                                                          {"codigofiscal", "Código Fiscal", "4", -1, "oculta"},
                                                          {"tipotributo", "Tipo tributo", "6", -1, "oculta"},
                                                          {"modbcst", "Modalidade BC ICMS", "7", -1, "regra BrancoNao"},
                                                      }});
    // Has a third field, the accounting code, and sets widths, so it can't join the loop of the
    // code tables above.
    RegistrarApresentacao(QStringLiteral("natureza"), {.ocultas = "recno",
                                                       .colunas = {
                                                           {"codigo", "Código", "", 8},
                                                           {"descricao", "Descrição", "", 80},
                                                           {"contanaliticacontabil", "Conta contábil", "", 20},
                                                       }});
    // The fields end in ipi, codigoipi and descricaoipi, which is why this table has an entry of
    // its own in spite of its familiar titles.
    RegistrarApresentacao(QStringLiteral("ipi"), {.ocultas = "recno",
                                                  .colunas = {{"codigoipi", "Código"}, {"descricaoipi", "Descrição"}}});
    // Gives a hidden list and no columns at all, so colunas stays empty. The three names are
    // fields to hide; titles for the remaining fields are not set here.
    RegistrarApresentacao(QStringLiteral("tabcest"), {.ocultas = "recno, ncm, descricao"});
    // The two asset group tables differ just in their key. Unlike the code tables above they have
    // no codigo column, and their description carries the rule PriMaiuscula.
    for (const char *t : {"grupobens", "subgrupobens"})
        RegistrarApresentacao(QLatin1String(t),
                              {.ocultas = "recno", .colunas = {{"descricao", "Descrição", "", -1, "regra PriMaiuscula"}}});
}

}  // namespace zv
