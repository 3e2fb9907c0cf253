// Texts the system shows (fiscal-check messages, help tips, proverbs, print layouts, an e-mail
// queue) and the tables that describe the system itself (modules, versions, profiles).
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"

namespace zv {

namespace {

// The fiscal-check messages of Brazil, in the order of their error numbers; line breaks are
// stored as CR LF.
struct MensagemSistema {
    // Number of the message, counted from 1. CriaSysMsg writes it to both Recno and id_erro, so it
    // has to stay unique, and a number already in use should keep its meaning: rows stored in a
    // database are not renumbered when this table changes.
    int erro;
    // Pointers to string literals, which live as long as the program, so nothing here is owned or
    // freed. The bytes are decoded as UTF-8 when the rows are written, so the accented letters
    // depend on this source staying in UTF-8. resumo lands in a varchar of 100 and must fit it;
    // the other two go to blob columns and may run longer.
    const char *resumo, *explicacao, *solucao;
};
// Seed data for sysmsg, read only by CriaSysMsg. That method uses the erro field and not the array
// position, so a new entry may stand anywhere, though keeping the order makes gaps easy to spot.
// Some entries share their long texts on purpose of content: 6 and 7 differ only in number and
// summary, as do 8 and 12, so a wording change in one usually belongs in the other too.
const MensagemSistema MensagensSistema[] = {
    {1, "Código tributário vazio no cadastro estoque",
     "Código tributário vazio no cadastro estoque. Este código refere-se ao código que identifica a "
     "situação tributária de cada item e usado também para direcionar o indice do ítem na impressora "
     "fiscal, na emissão de documentos fiscais e para a geração do Sintegra e SPEDs",
     "Deve ir no menu principal, Estoque e depois estoque e localizar o item desejado usando o filtro. E "
     "na aba 2 - Fiscal ir no campo Cód Tributário e preencher com o código respectivo ao item, em caso de "
     "dúvida o contador deve ser consultado!"},
    {2, "Código tributário sem código impressora fiscal",
     "Código tributário sem código impressora fiscal, refere-se ao indice de um tributo equivalente ao "
     "movimento dentro do sistema.\r\nEm posse de uma leitura X ou Z localize o grupo referente ao item "
     "exemplo ICMS, e veja as aliquotas cadastradas ex: 7, 18 e etc.\r\nPara itens não tribuados os "
     "indices são: FF, II e NN",
     "Vá no menu principal , estoque e acesse o Tributo, localize o código que estiver sem o indice que "
     "representa o tributo na impressora fiscal no campo (Código Fiscal) e preencha.\r\nO sistema quando a "
     "impressora estiver configurada na máquina disponibiliza os indices disponiveis na impressora de "
     "forma o usuário poder escolher em um combo ou preencha, não esquecendo de salvar após a alteração!"},
    {3, "Código NCM vazio no cadastro estoque",
     "NCM significa (Nomenclatura Comum do Mercosul) e trata-se de um código de oito dígitos estabelecido "
     "pelo Governo Brasileiro para identificar a natureza das mercadorias e promover o desenvolvimento do "
     "comércio internacional, \r\nalém de facilitar a coleta e análise das estatísticas do comércio "
     "exterior.\r\neste código é imprescindível para a geração de documentos fiscais de forma eletrônica "
     "ou manual tanto paraa sua identificação quanto para o cálculo aproximado do tributo",
     "Deve ir no menu principal, Estoque e depois estoque e localizar o item desejado usando o filtro. E "
     "na aba 2 - Fiscal ir no campo NCM e preencher com o código respectivo ao item, em caso de dúvida o "
     "contador deve ser consultado!"},
    {4, "Código Tributário Pis vazio no cadastro estoque",
     "Os contribuintes das contribuições para o PIS/Pasep e para a Cofins obrigados à Escrituração Fiscal "
     "Digital (EFD), comumente chamada de Zoza-Fiscal, e à emissão de Nota Fiscal Eletrônica (NF-e), "
     "deverão informar nos campos próprios dos respectivos arquivos XML, \r\no Código de Situação "
     "Tributária (CST) dessas contribuições nas operações que realizarem.",
     "Deve ir no menu principal, Estoque e depois estoque e localizar o item desejado usando o filtro. E "
     "na aba 2 - Fiscal ir no campo PIS e preencher com o código respectivo ao item, em caso de dúvida o "
     "contador deve ser consultado!"},
    {5, "Código Tributário Cofins vazio no cadastro estoque",
     "Os contribuintes das contribuições para o PIS/Pasep e para a Cofins obrigados à Escrituração Fiscal "
     "Digital (EFD), comumente chamada de Zoza-Fiscal, e à emissão de Nota Fiscal Eletrônica (NF-e), "
     "deverão informar nos campos próprios dos respectivos arquivos XML, \r\no Código de Situação "
     "Tributária (CST) dessas contribuições nas operações que realizarem.",
     "Deve ir no menu principal, Estoque e depois estoque e localizar o item desejado usando o filtro. E "
     "na aba 2 - Fiscal ir no campo Cofins e preencher com o código respectivo ao item, em caso de dúvida "
     "o contador deve ser consultado!"},
    {6, "CFOP vazio no movimento com nota",
     "O CFOP(Natureza) será interpretado de acordo com as Notas Explicativas, e visam aglutinar em grupos "
     "homogêneos nos documentos e livros fiscais, nas guias de informação e em todas as análises de dados, "
     "as operações e prestações realizadas pelos contribuintes do imposto.",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e no "
     "campo Natureza faça a alteração ou preenchimento do mesmo, se necessário faça o mesmo nos itens."},
    {7, "CFOP invertida no movimento com nota",
     "O CFOP(Natureza) será interpretado de acordo com as Notas Explicativas, e visam aglutinar em grupos "
     "homogêneos nos documentos e livros fiscais, nas guias de informação e em todas as análises de dados, "
     "as operações e prestações realizadas pelos contribuintes do imposto.",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e no "
     "campo Natureza faça a alteração ou preenchimento do mesmo, se necessário faça o mesmo nos itens."},
    {8, "Modelo de documento errado",
     "Refere-se a identificação do documento fiscal emitido um exemplo: NFCe = 65, NFe=55, Cupom Fiscal=2D",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e no "
     "campo modelo faça a alteração ou preenchimento do mesmo."},
    {9, "Movimento sem tipo do tributo",
     "Referente a identificação do movimento quanto a seu tributo: tributado, não tributado, substituição "
     "e etc.",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e o "
     "seu item no campo tipo Tributo faça a alteração ou preenchimento do mesmo."},
    {10, "CFOP não existe na tabela de natureza",
     "O CFOP(Natureza) será interpretado de acordo com as Notas Explicativas, e visam aglutinar em grupos "
     "homogêneos nos documentos e livros fiscais, nas guias de informação e em todas as análises de dados, "
     "as operações e prestações realizadas pelos contribuintes do imposto.",
     "Vá no menu principal , estoque e acesse Natureza e clique em incluir o código para a natureza não "
     "existente"},
    {11, "CFOP sem sem conta contábil",
     "O CFOP(Natureza) será interpretado de acordo com as Notas Explicativas, e visam aglutinar em grupos "
     "homogêneos nos documentos e livros fiscais, nas guias de informação e em todas as análises de dados, "
     "as operações e prestações realizadas pelos contribuintes do imposto.",
     "Vá no menu principal , estoque e acesse Natureza e localize o código indicado e preencha a conta "
     "contábil"},
    {12, "Modelo de documento em branco",
     "Refere-se a identificação do documento fiscal emitido um exemplo: NFCe = 65, NFe=55, Cupom Fiscal=2D",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e no "
     "campo modelo faça a alteração ou preenchimento do mesmo."},
    {13, "Série da nota em branco",
     "A numeração utilizada pela NF-e será distinta e independente da numeração utilizada pela nota fiscal "
     "em papel. Ressalte-se que a NF-e é uma nova espécie de documento fiscal: o modelo da NF-e é (55) e "
     "os modelos das Notas Fiscais em papel correspondentes são (1, 1A ou 4).\r\nIndependentemente do tipo "
     "de operação, a numeração da NF-e será sequencial de 1 a 999.999.999, por estabelecimento e por "
     "série, devendo ser reiniciada quando atingido este limite. \r\nO contribuinte poderá adotar séries "
     "distintas para a emissão da NF-e, mediante lavratura de termo no livro Registro de Utilização de "
     "Documentos Fiscais e Termos de Ocorrência - RUDFTO (modelo 6).",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e no "
     "campo Série e faça a alteração ou preenchimento do mesmo."},
    {14, "Movimento de impressora fiscal sem Redução Z",
     "Refere-se ao resumo diário feito com a impressora fiscal.\r\nCada impressora deverá ter um registro "
     "para cada data de movimento, ou seja, realizou movimento na impressora em uma determinada data deve "
     "ter um(1) regsitro para totalizar seu movimento !\r\nSerá utilizado para Zoza e Sintegra. ",
     "Vá na tela principal do sistema acesse o menu Estoque, Sintegra 60 e inclua o registro para a data "
     "de movimento da impressora faltante!"},
    {15, "Movimento com código que tributário requer valor de alíquota de icms",
     "Exite regras para utilização de códigos tributários um exemplo é 000 que requer alíquota de ICMS, "
     "neste caso quando não preenchido o icms o mesmo irá ser criticado. ",
     "Vá na tela principal do sistema, Estoque e movimento em seguida localize o movimento indicado e o "
     "seu item no campo tipo Tributo ou icms e faça a alteração ou preenchimento do mesmo. \r\nIsso é "
     "regra da sefaz verifique com seu contador o código tributário para ou aliquota adequada"},
    {16, "Forma de pagamento cadastrada sem o código de referência da impressora fiscal",
     "Este código é uma referência a descrição da forma de pagamento na impressora fiscal!",
     "Vá na tela principal do sistema, Tabelas e Forma pagamento em seguida localize o a forma de "
     "pagamento indicada e preencha o seu código de indice na impressora fiscal. "},
};

}  // namespace

// Creates the table of message types and fills it once with four fixed rows. The steps depend on
// each other: the columns are defined first, the table is created from them, the index needs the
// table, and the emptiness test has to query a table that exists. The other methods here follow
// the same pattern, most of them without the seeding.
void TGenericoDb::CriaSysTip(ConexaoBanco *conexao) {
    // Each entry gives a column name, its type and, where the type needs one, its size as text.
    // CriaArquivoSql is not handed this list, so the definitions reach it through state kept
    // between the two calls. Another table's definitions must therefore never be placed between
    // them.
    DefineCampos({{"Recno", "int"}, {"Id_SysTip", "int"}, {"Descricao", "varchar", "15"},
                  {"explicativo", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("systip"), conexao);
    // The third argument names the index and the fourth lists its columns; here both happen to be
    // Id_SysTip. In the methods below they often differ, so do not swap them.
    CriaIndice(NomeConexao, QStringLiteral("systip"), QStringLiteral("Id_SysTip"),
               QStringLiteral("Id_SysTip"));
    // Seeds only an empty table, which lets the method run again without doubling the rows and
    // leaves edited texts alone. The price is that a type added below does not appear in a
    // database that already has rows; that needs its own insert or update.
    if (!TabelaVazia(QStringLiteral("systip"), {}, {}, {}, false, conexao)) return;
    // The position fixes the id: the loop stores tipos[id - 1] under id, so Crítico is 1 and Dica
    // is 4. Append new types at the end, since inserting one in the middle would shift the ids
    // after it. Each name must fit the 15 characters of Descricao.
    const char *tipos[] = {"Crítico", "Importante", "Aviso", "Dica"};
    // The bound 4 is the length of tipos and has to change with it. For id 3 the statement stores
    // 3 with tipos[2], which is Aviso. The insert names its two columns, so Recno and explicativo
    // are left to whatever the table gives them by default.
    for (int id = 1; id <= 4; ++id)
        ExecutaSql(QStringLiteral("insert into systip (Id_SysTip,descricao) VALUES (") +
                       ColocarAspas(QString::number(id)) + "," +
                       ColocarAspas(QString::fromUtf8(tipos[id - 1])) + ")",
                   conexao);
}

// Creates the table of fiscal-check messages and copies MensagensSistema into it when it is empty,
// one insert for each entry. After that first fill the database holds its own copy, so correcting
// a text in the array alone changes nothing for installations that already have the rows.
void TGenericoDb::CriaSysMsg(ConexaoBanco *conexao) {
    // The order of these seven columns is a contract with the insert below, which names no
    // columns. Adding, removing or moving one here requires the same change in the list of values,
    // or texts and numbers land in the wrong column or the statement fails.
    DefineCampos({{"Recno", "int"}, {"Id_pais", "int"}, {"id_erro", "int"}, {"id_tipoErro", "int"},
                  {"descricaoresumidaerro", "varchar", "100"}, {"descricaodetalhadaerro", "blob"},
                  {"descricaodetalhadasolucao", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("sysmsg"), conexao);
    // Id_pais leads the index, so a search should give the country first and then the error
    // number. A search by id_erro alone cannot make good use of it, because an index is ordered by
    // its leftmost column.
    CriaIndice(NomeConexao, QStringLiteral("sysmsg"), QStringLiteral("idIndices"),
               QStringLiteral("Id_pais,id_erro,id_tipoErro"));
    if (!TabelaVazia(QStringLiteral("sysmsg"), {}, {}, {}, false, conexao)) return;
    // Every column in table order; Recno is the error number, so the fiscal check finds a
    // message by either.
    for (const MensagemSistema &m : MensagensSistema) {
        // Turned into text once because the same number is used twice in the row, as Recno and as
        // id_erro.
        const QString erro = QString::number(m.erro);
        // The values follow the column order exactly: Recno, Id_pais, id_erro, id_tipoErro,
        // summary, explanation, solution. Entry 8 thus begins 8, 1, 8, 1 and then carries its
        // three texts. The first fixed 1 is the country shared by all these messages; the second
        // is the message type, the id that CriaSysTip gives to Crítico.
        const QStringList valores{ColocarAspas(erro),
                                  ColocarAspas(QStringLiteral("1")),
                                  ColocarAspas(erro),
                                  ColocarAspas(QStringLiteral("1")),
                                  ColocarAspas(QString::fromUtf8(m.resumo)),
                                  ColocarAspas(QString::fromUtf8(m.explicacao)),
                                  ColocarAspas(QString::fromUtf8(m.solucao))};
        // Without a column list, SQL matches values to columns purely by position and expects one
        // for every column of the table. That is why even Recno is supplied here, while the insert
        // in CriaSysTip can leave it out.
        ExecutaSql(QStringLiteral("INSERT INTO sysmsg VALUES(") + valores.join(QStringLiteral(", ")) + ");",
                   conexao);
    }
}

// Creates the log of problems found, with no starting rows. Each row can tie an error to a
// company, a machine, a screen and a record, while the wording for an error number is kept in
// sysmsg instead of being repeated here.
void TGenericoDb::CriaSysInt(ConexaoBanco *conexao) {
    // datahora and datahorasolucao are separate columns, so the time of the solution can be
    // recorded without losing the time of the entry. SysTipMsg is text of 15, the same width as
    // Descricao in systip, whereas sysmsg keeps the type as a number; the two cannot be compared
    // directly. The spelling indentidademaquina is the real column name, and queries have to use
    // it as it stands.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"datahora", "datetime"},
                  {"datahorasolucao", "datetime"}, {"indentidademaquina", "varchar", "30"},
                  {"id_registro", "int"}, {"descricaotela", "varchar", "60"},
                  {"SysTipMsg", "varchar", "15"}, {"id_erro", "int"}, {"detalheerro", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("sysint"), conexao);
    // Suits a search that starts from a company and a screen and narrows down to one error on one
    // record. datahorasolucao comes last so that the solution time can be tested within that small
    // group straight from the index.
    CriaIndice(NomeConexao, QStringLiteral("sysint"), QStringLiteral("sysinttela"),
               QStringLiteral("empresa,descricaotela,id_erro,id_registro,datahorasolucao"));
    // Covers the other way in, by company, message type and error, whatever the screen. The index
    // above cannot serve it well, because there descricaotela stands between the company and the
    // error number.
    CriaIndice(NomeConexao, QStringLiteral("sysint"), QStringLiteral("sysinterro"),
               QStringLiteral("Empresa,SysTipMsg,id_erro,datahorasolucao"));
}

// Creates the table of help tips. Unlike the other tables here, this one passes through
// AposCriarTabela after its creation and before its index is built; keep that order, since the
// call refers to a table that must already exist.
void TGenericoDb::CriaDicas(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Contexto", "varchar", "60"}, {"Modulo", "varchar", "20"},
                  {"Data", "date"}, {"Topico", "varchar", "60"}, {"Master", "varchar", "60"},
                  {"Descricao", "blob"}, {"VejaTambem", "blob"}, {"curso", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("dicas"), conexao);
    AposCriarTabela(NomeConexao, QStringLiteral("dicas"));
    CriaIndice(NomeConexao, QStringLiteral("dicas"), QStringLiteral("Contexto"), QStringLiteral("Contexto"));
}

// Creates the table of proverbs, with just a number and a text. Recno is defined by a separate
// DefineCampo call because it carries the extra argument S, which the list entries do not have.
// The following DefineCampos adds to that definition, so Recno remains the first column.
void TGenericoDb::CriaBiblia(ConexaoBanco *conexao) {
    DefineCampo(QStringLiteral("Recno"), QStringLiteral("int"), {}, QStringLiteral("S"));
    DefineCampos({{"Descricao", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("Biblia"), conexao);
}

// Creates the table of print layouts, defining Recno on its own in the same way as CriaBiblia. No
// index is requested, so a search by module or form name has none from this method to lean on.
void TGenericoDb::CriaImpressaoTipo(ConexaoBanco *conexao) {
    DefineCampo(QStringLiteral("Recno"), QStringLiteral("int"), {}, QStringLiteral("S"));
    // descricao is a longblob while shorter texts elsewhere use blob: in MySQL a blob ends at
    // 65,535 bytes, and a longblob can reach about 4 GB. Narrowing it could make large contents
    // impossible to store. SintaxeSql, by contrast, has room for only 50 characters.
    DefineCampos({{"Modulo", "varchar", "30"}, {"versao", "varchar", "5"},
                  {"versaocompleta", "varchar", "15"}, {"NomeResumido", "varchar", "15"},
                  {"SintaxeSql", "varchar", "50"}, {"tituloformulario", "varchar", "50"},
                  {"nomeformulario", "varchar", "50"}, {"ativo", "varchar", "1"}, {"descricao", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("impressaotipo"), conexao);
}

// Creates the e-mail queue. Recebido, Enviar and Enviado are three separate times, so the stages
// of a message can be recorded side by side in one row without one overwriting another.
void TGenericoDb::CriaPtEmailEnviar(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"objeto", "varchar", "100"}, {"Origem", "varchar", "70"},
                  {"Email", "varchar", "150"}, {"Email2", "varchar", "150"}, {"Nome", "varchar", "100"},
                  {"Assunto", "varchar", "60"}, {"Recebido", "datetime"}, {"Enviar", "datetime"},
                  {"Enviado", "datetime"}, {"LocalArq", "varchar", "100"}, {"NomeArq", "varchar", "100"},
                  {"marca", "varchar", "20"}, {"capturado", "varchar", "80"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("ptemailenviar"), conexao);
    // The only index asked for is on capturado, so picking rows by that column stays quick as the
    // queue grows. Filtering on Enviar or Enviado alone gets no help from it.
    CriaIndice(NomeConexao, QStringLiteral("ptemailenviar"), QStringLiteral("capturado"),
               QStringLiteral("capturado"));
}

// Creates the list of modules together with their prices. visivel and ativo are one-character
// texts, not numbers, so conditions on them should compare with text.
void TGenericoDb::CriaModulos(ConexaoBanco *conexao) {
    // The size 16,2 means sixteen digits in all with two after the point, leaving fourteen before
    // it; MySQL would store 1234.567 as 1234.57. The type is still a binary double, so sums of
    // many prices should be rounded before they are compared. Localvoveraro is the column's actual
    // spelling.
    DefineCampos({{"recno", "int"}, {"Modulo", "varchar", "30"}, {"visivel", "varchar", "1"},
                  {"ativo", "varchar", "1"}, {"sigla", "varchar", "20"}, {"tech", "varchar", "20"},
                  {"versao", "varchar", "12"}, {"Localvoveraro", "blob"}, {"instalador", "varchar", "140"},
                  {"link", "varchar", "70"}, {"dominio", "varchar", "70"}, {"data", "date"},
                  {"funcao", "blob"}, {"nomedownload", "varchar", "30"}, {"adesao", "double", "16,2"},
                  {"Migracao", "double", "16,2"}, {"treinamentoRemoto", "double", "16,2"},
                  {"treinamentoPresencial", "double", "16,2"}, {"precoaluguel", "double", "16,2"},
                  {"PrecoMes01", "double", "16,2"}, {"PrecoMes02", "double", "16,2"},
                  {"PrecoMes03", "double", "16,2"}, {"PrecoSemestral01", "double", "16,2"},
                  {"PrecoAnual01", "double", "16,2"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("modulos"), conexao);
}

// Creates the table of module versions. DataPrimeiraVersao is a plain date, but DataVersaoAtual
// also keeps the time, which tells two updates on the same day apart. versao takes 5 characters
// and versaocompleta 15, the same widths as in impressaotipo.
void TGenericoDb::CriaVersao(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Modulo", "varchar", "30"}, {"versao", "varchar", "5"},
                  {"versaocompleta", "varchar", "15"}, {"NomeResumido", "varchar", "15"},
                  {"DataPrimeiraVersao", "date"}, {"DataVersaoAtual", "datetime"},
                  {"link", "varchar", "100"}, {"exibir", "varchar", "1"}, {"so", "varchar", "10"},
                  {"local", "varchar", "10"}, {"descricao", "longblob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("versao"), conexao);
}

// Creates the table of beta versions. Modulo has room for 100 characters here but for 30 in
// modulos and versao, so a name meant to match across these tables has to stay within 30.
void TGenericoDb::CriaBeta(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Modulo", "varchar", "100"}, {"versaocompleta", "varchar", "15"},
                  {"NomeResumido", "varchar", "15"}, {"DataHoraAtualizacao", "datetime"},
                  {"click", "varchar", "10"}, {"link", "varchar", "100"}, {"Funcao", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("beta"), conexao);
}

// Creates the table of approved versions. Its widths are its own: Modulo takes 50 characters and
// versaocompleta 5, against 100 and 15 in beta, so check the lengths before copying a row from
// there.
void TGenericoDb::CriaHomologada(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Modulo", "varchar", "50"}, {"versaocompleta", "varchar", "5"},
                  {"DataVersaoAtual", "datetime"}, {"click", "varchar", "10"}, {"link", "varchar", "100"},
                  {"estado", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("homologada"), conexao);
}

// Creates the table of manuals, with the columns of beta except versaocompleta and NomeResumido. A
// row therefore belongs to a module as a whole and cannot say which version it describes.
void TGenericoDb::CriaManual(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Modulo", "varchar", "100"}, {"DataHoraAtualizacao", "datetime"},
                  {"click", "varchar", "10"}, {"link", "varchar", "100"}, {"Funcao", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("manual"), conexao);
}

// Creates the table of video lessons. localweb holds a location of up to 200 characters and there
// is no column for the video itself; the index on modulo serves listing the lessons of one module.
void TGenericoDb::CriaVideoAula(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"modulo", "varchar", "50"}, {"titulo", "varchar", "100"},
                  {"datahora", "datetime"}, {"resumo", "longblob"}, {"localweb", "varchar", "200"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("videoaula"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("videoaula"), QStringLiteral("videoaula"),
               QStringLiteral("modulo"));
}

// Creates the table of notices. Id_Aviso is kept apart from Recno, so a notice can carry a number
// that does not depend on its row.
void TGenericoDb::CriaZelvarAviso(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Id_Aviso", "int"}, {"Tipo", "varchar", "40"},
                  {"DataHoraAviso", "datetime"}, {"Descritiva", "longblob"}, {"localweb", "varchar", "200"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("zelvaraviso"), conexao);
}

// Creates the table of profiles, then repairs old rows with an update. Unlike the seeding above,
// the update has no emptiness test and runs at every call; its own condition limits what it
// touches.
void TGenericoDb::CriaPerfilBase(ConexaoBanco *conexao) {
    // The long list repeats one pattern for business rule, debug script, installation manual and
    // operation manual: the content, its log, and links to pdf, doc and avi. Only the business
    // rule adds a web link and a photo. Contents and logs are longblob while links stop at 200
    // characters, so a new section should follow the same split.
    DefineCampos({{"Recno", "int"}, {"idc_perfil", "varchar", "15"}, {"Descricao", "varchar", "80"},
                  {"criacao", "datetime"}, {"criacaoquem", "varchar", "40"}, {"Versao", "varchar", "15"},
                  {"Modulo", "varchar", "30"}, {"id_modulo", "int"}, {"id_grupo", "int"},
                  {"tipo", "varchar", "20"}, {"regranegocio", "longblob"}, {"regranegociolog", "longblob"},
                  {"regranegociolinkpdf", "varchar", "200"}, {"regranegociolinkdoc", "varchar", "200"},
                  {"regranegociolinkavi", "varchar", "200"}, {"regranegociolinkweb", "varchar", "200"},
                  {"regrafotoweb", "varchar", "15"}, {"scriptdebug", "longblob"},
                  {"scriptdebuglog", "longblob"}, {"scriptdebuglinkpdf", "varchar", "200"},
                  {"scriptdebuglinkdoc", "varchar", "200"}, {"scriptdebuglinkavi", "varchar", "200"},
                  {"manualinstalacao", "longblob"}, {"manualinstalacaolog", "longblob"},
                  {"manualinstalacaolinkpdf", "varchar", "200"},
                  {"manualinstalacaolinkdoc", "varchar", "200"},
                  {"manualinstalacaolinkavi", "varchar", "200"}, {"manualoperacao", "longblob"},
                  {"manualoperacaolog", "longblob"}, {"manualoperacaolinkpdf", "varchar", "200"},
                  {"manualoperacaolinkdoc", "varchar", "200"}, {"manualoperacaolinkavi", "varchar", "200"},
                  {"ProcedureCodigo", "longblob"}, {"ProcedureLog", "longblob"}, {"FotoTmp", "longblob"},
                  {"concluido", "date"}, {"Versaocontempla", "blob"}, {"Modulocontempla", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("perfilBase"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("perfilBase"), QStringLiteral("descricao"),
               QStringLiteral("descricao"));
    // Has to come after CriaArquivoSql, since both the table and the column must exist. Only rows
    // whose regranegociolog is null are rewritten, so logs already stored stay as they are. The
    // condition uses is null because in SQL a comparison with = never matches null.
    ExecutaSql(QStringLiteral("update perfilbase set regranegociolog=") + ColocarAspas(QString()) +
                   " where regranegociolog is null",
               conexao, true);
}

// Creates the table of scheduled activities. HoraExecutar is a full datetime, so it carries a day
// as well as an hour, and UltimaAtividade is stored separately beside it, which keeps the planned
// and the last time both available.
void TGenericoDb::CriaNucleoPerfil(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"NomeNucleo", "varchar", "40"}, {"NomeAtividade", "varchar", "70"},
                  {"Periodicidade", "varchar", "20"}, {"HoraExecutar", "datetime"}, {"Simbolo", "blob"},
                  {"ativo", "char", "1"}, {"SimboloConclusao", "blob"}, {"DescricaoAtividade", "blob"},
                  {"UltimaAtividade", "datetime"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("nucleoperfil"), conexao);
    // Serves a search by nomenucleo alone or by nomenucleo with nomeatividade. A search by
    // nomeatividade alone would need its own index, because that column only orders the rows
    // within one nomenucleo.
    CriaIndice(NomeConexao, QStringLiteral("nucleoperfil"), QStringLiteral("nucleoperfil"),
               QStringLiteral("nomenucleo,nomeatividade"));
}

}  // namespace zv
