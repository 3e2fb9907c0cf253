// The editor's fixed-layout listings: a listing key chooses, by exact comparison, which rows
// are printed and which column slots of the portrait (TGenerico01) or landscape (TGenerico05)
// layout show which field. The listing opens the report window and ends the calling command.
#include "tables/listagens.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/buscaexata.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "output/fontedataset.h"
#include "output/generico.h"
#include "output/preimprimenovo.h"
#include "platform/report/relatorio.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/ui/tela.h"

#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

#include <memory>
#include <vector>

namespace zv {

using relatorio::MmDePixels;

namespace {

// Builds printed listings from static tables that tie a key to a row source, a set of columns and
// optional extra fields. The portrait and landscape methods follow one path: create the layout
// form, set its source through DefinirFonteMontagem, place the columns with Montagem::Colunas,
// adjust titles and totals for the key, and finish in MostrarListagem. Montagem carries the form,
// the source and the column positions between these steps. The source has to be set before the
// columns, which check its fields, and the columns before the totals and captions, which read
// their positions. ImpressaoGenerica2 stands apart and shows titles over an empty source.
enum Marca : unsigned { Direita = 1, Centro = 2, Dinheiro = 4, Auto = 8 };

// One printed column. The slot picks the layout element, while the place in the vector decides the
// order from left to right. The texts are bare pointers kept by static tables, so they must point
// at literals or other storage that lasts.
struct ColunaListagem {
    int slot;
    const char *titulo;
    const char *campo;
    // Width in pixels; it is turned into millimetres where an element is placed.
    int largura;
    // Marca values joined with "|": Direita | Dinheiro is 1 | 4 = 5, a right-aligned number with
    // two decimals.
    unsigned marcas = 0;
    int fonte = 0;  // point size of the cell; 0 keeps the report's
};

// Which dataset gives the rows: the grid's own, the work table Dados->ImpTab, or Dados->Geral.
// ImpressaoGenerica does the switching; the landscape method prints from the grid without looking
// at this value.
enum class Linhas { Grade, Trabalho, Geral };

// One listing. The key is matched with its exact case, and the two optional fields, when null,
// leave their memo elements as the layout has them.
struct Layout {
    const char *chave;
    Linhas linhas;
    std::vector<ColunaListagem> colunas;
    const char *detalhe = nullptr;  // MbDetalhada
    const char *rico = nullptr;     // MbRich
};

// Four entries to a line of the work table, with their captions.
std::vector<ColunaListagem> Quatro(const char *a, const char *b, const char *c, const char *d, int primeira = 174) {
    // With the default width and the portrait gap of 4 pixels the columns start at 0, 178, 352 and
    // 526. A wider first column pushes the other three to the right.
    return {{1, a, "CustoSecundario1", primeira}, {2, b, "CustoSecundario2", 170},
            {3, c, "CustoSecundario3", 170},      {4, d, "CustoSecundario4", 170}};
}

// The parameter is the width of the second description. The columns before it end so that it
// starts at 500, which puts the cost column at 674 for a width of 170 and at 684 for 180.
std::vector<ColunaListagem> ColunasKitPrima(int largura6) {
    return {{1, "Empresa", "CustoSecundario1", 80},          {2, "Código do Produto", "CustoSecundario2", 100},
            {3, "Descrição", "varstring1", 150},             {4, "Cod Mat Prima", "CustoSecundario3", 100},
            {5, "Qtde", "Vardouble1", 50, Direita},          {6, "Descrição", "varstring2", largura6},
            {7, "Preço Custo", "Vardouble2", 70, Direita}};
}

// The table is built once, on the first call, and isn't changed afterwards, so the pointers
// BuscarLayout hands out stay valid for the whole run.
const std::vector<Layout> &LayoutsRetrato() {
    static const std::vector<Layout> tabela = [] {
        std::vector<Layout> t;
        const auto G = Linhas::Grade, W = Linhas::Trabalho;
        // Shorthands for the commonest pairs: RM is a right-aligned amount, CA a centred text that
        // may run past its cell without being cut.
        const unsigned RM = Direita | Dinheiro, CA = Centro | Auto;
        t.push_back({"Tabela de Preços", G,
                     {{1, "Módulo", "modulo", 160}, {2, "Migração", "migracao", 54, RM},
                      {3, "R$ adesão", "adesao", 56, RM}, {4, "Telecurso", "treinamentoremoto", 56, RM},
                      {5, "Presencial", "treinamentopresencial", 56, RM}, {6, "1 maq", "precoaluguel", 48, RM},
                      {7, "2 maq", "precomes01", 48, RM}, {8, "3 maq", "precomes02", 48, RM},
                      {9, "4 maq", "precomes03", 48, RM}, {10, "Semestre 10%", "precosemestral01", 76, RM},
                      {11, "Anual 20%", "precoanual01", 60, RM}}});
        // The text after the columns is the fourth member, "detalhe", so "instalador" is the field
        // printed by the MbDetalhada memo below the row's columns.
        t.push_back({"Download versão", G,
                     {{1, "Módulo", "modulo", 200}, {2, "Versão", "versao", 70, Centro},
                      {3, "Data da versão", "data", 80, Centro}, {4, "Download versão atual", "link", 500}},
                     "instalador"});
        t.push_back({"codorigfornec", G,
                     {{1, "Empresa", "empresa", 60}, {2, "Código", "codigo", 90}, {3, "Códig Fornec", "codigobarra", 90},
                      {4, "Descricão", "descricaofornec", 200, Auto}, {5, "Cnpj Fornecedor", "fornecedor", 110},
                      {6, "Cst", "cst", 50}, {7, "Und", "unidade", 40}, {8, "NCM", "ncm", 80}}});
        t.push_back({"PetRaca", G, {{1, "Nome da Raça", "descricao", 200}}});
        t.push_back({"vendedorgruposalario", G,
                     {{1, "Grupo", "grupo", 50}, {2, "Salário inicial", "salarioinicial", 100, Dinheiro},
                      {3, "Qtde nível", "qtdenivel", 80, Auto}},
                     "funcao"});
        t.push_back({"bomba", G,
                     {{1, "Nome", "nome", 60, Centro}, {2, "tanque", "tanque", 100}, {3, "Preço", "preco", 70, Direita},
                      {4, "Status", "status", 40, Centro}, {5, "Tipo Bomba", "bombamecanica", 60, Centro},
                      {6, "Tipo medição", "tipo_medicao", 80, Centro},
                      {7, "Encerrante Inicial", "encerranteinicial", 100, Direita},
                      {8, "Encerrante Final", "encerrantefinal", 100, Direita},
                      {9, "Última Leitura", "marcalitros", 100, Direita}}});
        t.push_back({"mesas", G,
                     {{1, "Empresa", "empresa", 100}, {2, "Mesa", "mesanumero", 100}, {3, "Garçom", "garcompadrao", 100},
                      {4, "Com %", "comissaoper", 40, Direita}, {5, "Com R$", "comissaoRs", 40, Direita},
                      {6, "Cobrar 10%", "cobrarservicos", 80, Centro}, {7, "Fumante", "fumante", 80, Centro},
                      {8, "Setor", "setor", 100, Direita}}});
        t.push_back({"PrecoCliente", G,
                     {{1, "Nome do Cliente", "Cliente", 450}, {2, "Preço", "Preco", 100, Direita},
                      {3, "% Desconto", "Desconto", 100, Direita}}});
        t.push_back({"Indica", G,
                     {{1, "Nome", "Indicacao", 160}, {2, "% Com", "Comissao", 36, Direita},
                      {3, "Conta Depósito", "ContaDeposito", 100}, {4, "Telefone", "Telefone", 100},
                      {5, "Aniversário", "Aniversario", 100}, {6, "Email", "Email", 180}}});
        t.push_back({"ContaBancaria", G,
                     {{1, "Nome da Conta", "ClienteConta", 170}, {2, "Nome do Banco", "NomeBanco", 206},
                      {3, "Número da Conta", "NumeroConta", 90}, {4, "Agência", "Agencia", 104},
                      {5, "Limite", "Limite", 60, Direita}, {6, "Lastro", "Lastro", 60, Direita}}});
        t.push_back({"Unidade", G,
                     {{1, "Descrição", "descricao", 160}, {2, "Relação", "relacao", 36, Direita},
                      {3, "Unidade Relacionada", "unidade", 100}}});
        t.push_back({"Saldo", G,
                     {{1, "Conta Corrente", "ClienteConta", 80}, {2, "Entrada", "Entrada", 60, Direita},
                      {3, "Saída", "Saida", 70, RM}, {4, "Ent.Conc", "EntradaConciliada", 80, Direita},
                      {5, "Saí.Conc", "SaidaConciliada", 80, Direita}, {6, "Realizado", "SaldoRealizado", 70, Direita},
                      {7, "Conciliado", "Saldo", 70, Direita}, {8, "Conci+Limite", "SaldoRealComLimite", 70, RM},
                      {9, "Futuro", "SaldoNaoConciliado", 70, Direita},
                      {10, "Fut + Lim", "SaldoFuturoComLimite", 60, Direita}}});
        // The last number is the point size, smaller here to fit fourteen columns. A column
        // without flags still has to write 0 ahead of it, as "Bruto" does. The net value in slot
        // 13 is calculated by ImpressaoGenerica.
        t.push_back({"Sint60A", G,
                     {{1, "Data", "Emissao", 44, Centro, 7}, {2, "7 %", "Imp7", 56, Direita, 7},
                      {3, "12 %", "Imp12", 56, RM, 7}, {4, "17 %", "Imp17", 56, Direita, 7},
                      {5, "Substit", "ImpSubs", 56, Direita, 7}, {6, "Isento", "ImpIsento", 36, Direita, 7},
                      {7, "N.Incid", "ImpNaoIncidente", 36, Direita, 7}, {8, "Desc", "ImpDesconto", 36, RM, 7},
                      {9, "Cancel", "ImpCancelamento", 38, Direita, 7}, {10, "Pri Cup", "PrimeiroCupom", 48, Direita, 7},
                      {11, "Ult Cup", "UltimoCupom", 40, Direita, 7}, {12, "Bruto", "VendaBruta", 60, 0, 7},
                      {13, "Líquido", "", 60, RM, 7}, {14, "Total", "TotalizadorGeral", 60, Direita, 7}}});
        t.push_back({"SindicatoComunicacao", G,
                     {{1, "Data", "data", 60}, {2, "Ano", "ano", 40}, {3, "Número", "numero", 50},
                      {4, "Assunto", "assunto", 220}, {5, "Impresso", "impresso", 50}, {6, "Qtde", "qtde", 24},
                      {7, "Valor", "valor", 80}, {8, "Autorizado", "autorizado", 60, Auto},
                      {9, "Funcionário", "funcionario", 80}}});
        // The nullptr skips "detalhe" so that the field named after it lands in "rico" and is
        // printed by the MbRich memo.
        t.push_back({"SindicatoDsstSintetico", G,
                     {{1, "Núm", "recno", 30, Direita}, {2, "Sede", "sede", 70, Auto}, {3, "Data", "data", 50, Auto},
                      {4, "Empresa", "empresa", 100, Auto}, {5, "Local da Obra", "local", 100, Auto},
                      {6, "Responsável", "responsavel", 70}, {7, "Trabalhador", "funcionario", 70, 0, 7}},
                     nullptr, "solicitacao"});
        t.push_back({"SindicatoDespesa", G,
                     {{1, "Sede", "sede", 80, Auto}, {2, "Nome", "nome", 180, Auto}, {3, "Empresa", "Empresa", 130, Auto},
                      {4, "Data", "data", 60, Centro}, {5, "Tipo", "tipo", 60, Auto}, {6, "Situação", "situacao", 60, Auto},
                      {7, "Descrição", "descricao", 130, Auto}}});
        t.push_back({"SindicatoBeneficio", G,
                     {{1, "Sede", "sede", 80}, {2, "Trabalhador", "Trabalhador", 180, Auto},
                      {3, "Empresa", "Empresa", 150, Auto}, {4, "Dependente", "Dependente", 180, Auto},
                      {5, "Parentesco", "Parentesco", 60}, {6, "Núm Dep", "numerodependente", 50}},
                     nullptr, "motivo"});
        t.push_back({"SindicatoCipa", G,
                     {{1, "Sede", "sede", 100}, {2, "Cargo", "cargo", 100, Auto},
                      {3, "Trabalhador", "Trabalhador", 230, Auto}, {4, "Empresa", "empresa", 150, Auto},
                      {5, "Mandato", "mandato", 70, CA}, {6, "Fim Mandato", "fimmandato", 70, Centro}},
                     nullptr, "livre"});
        t.push_back({"SindicatoViagem", G,
                     {{1, "Sede", "sede", 80}, {2, "Funcionário", "funcionario", 100}, {3, "Origem", "origem", 80, Auto},
                      {4, "Destino", "destino", 80, Auto}, {5, "Data", "data", 50, Centro}, {6, "Km", "km", 50},
                      {7, "Ticket", "ticket", 80, Direita}, {8, "R$ Ticket", "valorticket", 60, RM},
                      {9, "Veículo", "veiculo", 60}, {10, "Placa", "placa", 50}}});
        // Shared by the two document listings, which differ only in the rich text the analytic one
        // adds. A change to a column here shows in both.
        const std::vector<ColunaListagem> documento = {
            {1, "Número", "numero", 60, Direita}, {2, "Sede", "sede", 100, Auto},  {3, "Pauta", "pauta", 150, Auto},
            {4, "Empresa", "empresa", 150, Auto}, {5, "Prazo", "prazo", 50},        {6, "Tipo", "tipo", 50},
            {7, "Data", "data", 50, 0, 7},        {8, "Status", "status", 100, Auto}};
        t.push_back({"SindicatoDocumentoSintetico", G, documento});
        t.push_back({"SindicatoDocumentoAnalitico", G, documento, nullptr, "texto"});
        t.push_back({"SindicatoBase", G,
                     {{1, "Sede", "sede", 70}, {2, "Cidade", "cidade", 70, Auto}, {3, "rodovia", "rodovia", 150, Auto},
                      {4, "Ditância em Km", "km", 100, Auto}, {5, "Observacao", "observacao", 150, Auto}}});
        t.push_back({"SindicatoJuridico", G,
                     {{1, "Número", "recno", 30, Direita}, {2, "Sede", "sede", 70, Auto},
                      {3, "Trabalhador", "Trabalhador", 150, Auto}, {4, "Empresa", "empresa", 140, Auto},
                      {5, "advogado", "advogado", 80, Auto}, {6, "Situação", "situacao", 70},
                      {7, "Data Hora", "datahora", 70, 0, 7}, {8, "Local", "local", 100, Auto}},
                     nullptr, "observacao"});
        t.push_back({"SindicatoProcesso", G,
                     {{1, "Número", "numero", 100, Direita}, {2, "Sede", "sede", 70, Auto}, {3, "Autor", "Autor", 120, Auto},
                      {4, "Empresa", "empresa", 120, Auto}, {5, "advogado", "advogado", 70, Auto},
                      {6, "Andamento", "andamento", 60}, {7, "Data Hora", "datahora", 70, 0, 7},
                      {8, "Local", "local", 90, Auto}},
                     nullptr, "pauta"});
        t.push_back({"SindicatoTriagem", G,
                     {{1, "Número", "recno", 30, Direita}, {2, "Sede", "sede", 70, Auto},
                      {3, "Trabalhador", "trabalhador", 150, Auto}, {4, "Atendente", "atendente", 100, Auto},
                      {5, "Tipo", "tipo", 80, Auto}, {6, "Situação", "situacao", 70},
                      {7, "Data Hora", "datahora", 70, 0, 7}, {8, "Local", "local", 100, Auto}},
                     nullptr, "texto"});
        // These keys print the same four-column list of descriptions. The loop's array is
        // temporary, but the keys are literals, so the stored pointers stay good.
        for (const char *chave : {"Grupo", "SubGrupo", "Extra1", "CustoPrincipal", "Funcao", "Banco", "Atividade",
                                  "EstadoCivil", "ccustos", "TipoCliente"})
            t.push_back({chave, W, Quatro("Descrição", "Descrição", "Descrição", "Descrição")});
        t.push_back({"PetEspecie", W, Quatro("Espécie", "Espécie", "Espécie", "Espécie")});
        t.push_back({"PetPelagem", W, Quatro("Pelagem", "Pelagem", "Pelagem", "Pelagem")});
        // Here a printed line holds two records of two values each, which is why the captions come
        // in repeated pairs.
        t.push_back({"ProdAtiv", W, Quatro("Atividade", "Duração(min)", "Atividade", "Duração(min)")});
        t.push_back({"Estado", W, Quatro("Estado", "Imposto", "Estado", "Imposto")});
        t.push_back({"Dolar", W, Quatro("Data", "Valor", "Data", "Valor")});  // the currency symbol is added
        t.push_back({"FormaPag", W,
                     Quatro("Descrição", "Tx Serviço + Dias Pagamento", "Descrição", "Tx Serviço + Dias Pagamento", 176)});
        t.push_back({"Natureza", W,
                     {{1, "Código", "CustoSecundario1", 60}, {2, "Descrição", "CustoSecundario2", 250},
                      {3, "Código", "CustoSecundario3", 60}, {4, "Descrição", "CustoSecundario4", 250}}});
        // The beginning of these keys matters: ImpressaoGenerica tests for "KitPrima" to decide
        // whether the grid goes back to its first record, so a new key starting this way is
        // treated as a recipe too.
        t.push_back({"KitPrima", W, ColunasKitPrima(170)});
        t.push_back({"KitPrimaReceitaListagem", W, ColunasKitPrima(170)});
        t.push_back({"KitPrimaReceituario", W, ColunasKitPrima(180)});
        // Company and finished product have no columns, because ImpressaoGenerica writes them once
        // in the title. The wider cells leave room for the 12 point type.
        t.push_back({"KitPrimaReceitaUnica", W,
                     {{1, "Código ítem relacionado", "CustoSecundario3", 150, 0, 12}, {2, "Descrição", "varstring2", 350, 0, 12},
                      {3, "Qtde", "Vardouble1", 100, Direita, 12}, {4, "Preço Custo", "Vardouble2", 100, RM, 12}}});
        // The rows come from Dados->Geral, whose columns serve other uses as well, so caption and
        // field don't match by name: the animal is in "codigo", the telephone in "Vendedor" and
        // the dose in "placa".
        t.push_back({"PetDoseVacina", Linhas::Geral,
                     {{1, "Data", "data", 70, Centro}, {2, "Cliente", "cliente", 190}, {3, "Animal", "codigo", 120},
                      {4, "telefone", "Vendedor", 110}, {5, "Vacina", "Produto", 200}, {6, "Dose", "placa", 40}}});
        return t;
    }();
    return tabela;
}

// Columns for a kit of procedures, printed straight from the grid's rows. The two kit sets stay
// out of LayoutsRetrato because the choice between them is made at run time, from a field's label.
const std::vector<ColunaListagem> &KitProcedimentos() {
    static const std::vector<ColunaListagem> c = {{1, "Kit Código", "kitcodigo", 120},
                                                  {2, "Sequência", "sequencia", 60},
                                                  {3, "Procedimento", "CodigoProduto", 280},
                                                  {4, "Qtde", "KitQtde", 60, Direita},
                                                  {5, "Descrição do kit", "Descricao", 210}};
    return c;
}

// Columns for a kit of products. Their field names are the general ones of the work table, so this
// set only fits rows read from Dados->ImpTab.
const std::vector<ColunaListagem> &KitProdutos() {
    static const std::vector<ColunaListagem> c = {{1, "Kit Código", "custosecundario1", 70},
                                                  {2, "Código Produto", "custosecundario2", 70},
                                                  {3, "Descrição do Produto", "varstring1", 250},
                                                  {4, "Qtde", "Vardouble1", 60, Direita},
                                                  {5, "Nome do Kit", "varstring2", 200},
                                                  {6, "Valor", "Vardouble2", 70, Direita}};
    return c;
}

// Built once like the portrait table. Each entry uses the grid's rows, the one source the
// landscape method sets.
const std::vector<Layout> &LayoutsPaisagem() {
    static const std::vector<Layout> tabela = [] {
        std::vector<Layout> t;
        const auto G = Linhas::Grade;
        std::vector<ColunaListagem> salario = {{1, "Nível", "nivel", 20}};
        // Static because the columns keep these pointers after the lambda has returned.
        static const char *const grupos[] = {"grupo01", "grupo02", "grupo03", "grupo04", "grupo05",
                                             "grupo06", "grupo07", "grupo08", "grupo09", "grupo10",
                                             "grupo11", "grupo12", "grupo13", "grupo14"};
        // Level takes slot 1, so group i goes to slot i + 2: i = 0 is grupo01 in slot 2 and i = 13
        // is grupo14 in slot 15. The first five are 60 pixels wide, the next six 80 and the last
        // three 70; with the level and fourteen gaps of 5 the line takes 1080 pixels.
        for (int i = 0; i < 14; ++i)
            salario.push_back({i + 2, grupos[i], grupos[i], i < 5 ? 60 : i < 11 ? 80 : 70, Direita | Dinheiro});
        t.push_back({"vendedorsalario", G, salario});
        t.push_back({"SindicatoTrabalhador", G,
                     {{1, "Sede", "sede", 100}, {2, "Trabalhador", "nome", 150, Auto}, {3, "Empresa", "companhia", 150, Auto},
                      {4, "Identidade", "identidade", 60, Auto}, {5, "Função", "funcao", 80, Auto},
                      {6, "Fone. Res.", "foneresidencial", 70}, {7, "Demissão", "demissao", 70},
                      {8, "Email", "email", 270, Auto}, {9, "Salário", "salario", 80, Direita}}});
        t.push_back({"SindicatoLicitacao", G,
                     {{1, "Edital", "edital", 100}, {2, "Sede", "subsede", 100, Auto}, {3, "Categoria", "categoria", 100, Auto},
                      {4, "Empresa", "empresa", 200, Auto}, {5, "Data", "data", 50}, {6, "Tipo Obra", "tipoobra", 100, Auto},
                      {7, "Local Obra", "localobra", 150}, {8, "Orgão", "orgao", 100, Auto},
                      {9, "Valor", "valor", 70, Direita | Dinheiro}, {10, "Valor Adit", "valoraditivo", 50, Direita | Dinheiro}},
                     nullptr, "enderecoobra"});
        t.push_back({"SindicatoHomologacao", G,
                     {{1, "Sede", "sede", 100}, {2, "Trabalhador", "trabalhador", 190, Auto}, {3, "Função", "funcao", 60},
                      {4, "Situação", "situacao", 120, Auto}, {5, "Empresa", "empresa", 160, Auto}, {6, "Tipo", "tipo", 60},
                      {7, "Data", "data", 80, Centro}, {8, "Local", "local", 100, Auto}, {9, "Assistente", "atendente", 80},
                      {10, "Valor", "valor", 80, Direita}},
                     "observacao"});
        return t;
    }();
    return tabela;
}

// The first entry with the key wins. Null means no table has it: the calling method then places no
// columns but still shows the listing with its titles.
const Layout *BuscarLayout(const std::vector<Layout> &tabela, const QString &chave) {
    for (const Layout &l : tabela)
        if (QString::fromUtf8(l.chave) == chave) return &l;
    return nullptr;
}

// Layout elements are numbered with two digits: slot 3 gives "Db03" and slot 12 gives "Db12".
QString Slot(const char *prefixo, int n) { return QString::fromLatin1(prefixo) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The listing under construction: the layout form, the source it prints and where each
// printed column stands.
struct Montagem {
    // Must be set before any method is called, since e() uses it without a test.
    TGenerico *rel = nullptr;
    std::shared_ptr<relatorio::FonteDados> fonte;
    // An empty list means the fields aren't known, and TemCampo then accepts any name instead of
    // blanking the columns.
    QStringList campos;  // fields of the source, lower case
    // Filled by Colunas and read by Total and Rotulo, which is what lets the summary band line up
    // with the columns.
    QHash<int, double> esquerda, largura;  // slot -> pixels
    // Gap between columns in pixels: 4 in the portrait listings, 5 in the landscape ones.
    int separador = 4;

    relatorio::Elemento *e(const QString &nome) const { return rel->Elemento(nome); }
    bool TemCampo(const QString &campo) const { return campos.isEmpty() || campos.contains(campo.toLower()); }

    // Places the columns from left to right, adding up widths and gaps. Widths of 200, 70, 80 and
    // 500 with a gap of 4 start at 0, 204, 278 and 362. A caption in "titulos" takes the place of
    // the column's own.
    void Colunas(const std::vector<ColunaListagem> &colunas, const QStringList &titulos = {}) {
        double x = 0;
        bool primeira = true;
        for (const ColunaListagem &c : colunas) {
            // The gap goes in front of each column but the first, so the listing starts exactly at
            // the left edge.
            if (!primeira) x += separador;
            primeira = false;
            // The list of captions counts from 0 and the slots from 1. Slots past its end fall
            // back to the fixed caption, so a listing without special captions can pass nothing.
            const QString titulo = titulos.value(c.slot - 1, QString::fromUtf8(c.titulo));
            const QString campo = QString::fromUtf8(c.campo);
            const QString formato = (c.marcas & Dinheiro) ? QStringLiteral("#,##0.00") : QString();
            rel->DefinirColuna(c.slot, titulo, campo, x, c.largura, formato);
            relatorio::Elemento *db = e(Slot("Db", c.slot));
            // Memo columns skip the number format and the blank for a missing field; the
            // alignment, cutting and font below apply to both kinds.
            if (!rel->ColunaMemo(c.slot)) {
                if (!formato.isEmpty()) db->formato = formato;
                // A field the rows lack prints empty rather than failing the report.
                if (!campo.isEmpty() && !TemCampo(campo)) db->aoObterTexto = [](const relatorio::Contexto &) { return QString(); };
            }
            if (c.marcas & Direita) db->alinhamento = relatorio::Alinhamento::Direita;
            // Comes after the right alignment, so a column with both flags ends up centred.
            if (c.marcas & Centro) db->alinhamento = relatorio::Alinhamento::Centro;
            if (c.marcas & Auto) db->cortarTexto = false;
            if (c.fonte) {
                // The font is optional on an element. Starting from the one in force, or else the
                // report's default, keeps the typeface and changes only the size.
                relatorio::Fonte f = db->fonte.value_or(rel->Relatorio().fontePadrao);
                f.tamanho = c.fonte;
                db->fonte = f;
            }
            // Kept by slot and not by place in the vector, because the totals name the slot they
            // stand under.
            esquerda.insert(c.slot, x);
            largura.insert(c.slot, c.largura);
            x += c.largura;
        }
    }
    // A total of the field standing under a column (shift in pixels from the column's left).
    void Total(int n, const QString &campo, int slot, double deslocamento = 0) {
        // "n" is the number of the Soma element, not a slot. The slot must have been placed by
        // Colunas: for one that wasn't, both look-ups give 0 and the total gets no width.
        relatorio::Elemento *s = e(QStringLiteral("Soma%1").arg(n));
        s->campo = campo;
        s->x = MmDePixels(esquerda.value(slot) + deslocamento);
        s->largura = MmDePixels(largura.value(slot));
    }
    // A caption of the summary band: at `x` pixels, or ending at `fim` when `x` is negative.
    relatorio::Elemento *Rotulo(int n, const QString &texto, double x, double fim = 0) {
        relatorio::Elemento *l = e(QStringLiteral("SomaLabel%1").arg(n));
        l->texto = texto;
        // The element's own width is in millimetres already, so it is subtracted only after "fim"
        // has been converted. With fim at 168 pixels the caption's right edge stands at the left
        // of a column starting there. An x of 0 is a real position; only a negative one selects
        // this branch.
        if (x < 0) l->x = MmDePixels(fim) - l->largura;
        else l->x = MmDePixels(x);
        return l;
    }
    // The summary band without a total of its own: an empty first total opens it.
    void SoRotulos() {
        relatorio::Elemento *s = e(QStringLiteral("Soma1"));
        // Both steps are needed: without a field there is nothing to add up, and the callback
        // makes the element print as blank.
        s->campo.clear();
        s->aoObterTexto = [](const relatorio::Contexto &) { return QString(); };
    }
};

// Where the listings keep the report of the last listing and its source while the window shows it.
void Guardar(TGenerico *rel, std::shared_ptr<relatorio::FonteDados> fonte) {
    // The empty lambda does its work by capture: it holds a share of the source for as long as the
    // connection exists. Destroying the form ends the connection and releases that share. The form
    // was given only a bare pointer, so without this the rows would be gone while the window still
    // shows them.
    QObject::connect(rel, &QObject::destroyed, [fonte] {});
}

// Lower case, to match the comparison in TemCampo. A null dataset gives an empty list, which
// TemCampo reads as fields unknown.
QStringList CamposDataset(const sql::Dataset *ds) {
    QStringList c;
    if (ds)
        for (const sql::Field *f : ds->FieldList()) c << f->FieldName().toLower();
    return c;
}

// Sets source, field list and form together so that they can't disagree. A listing may call it a
// second time to replace the grid by another dataset, but it must do so before Colunas, which
// judges missing fields by this list.
void DefinirFonteMontagem(Montagem &m, sql::Dataset *ds) {
    m.fonte = std::make_shared<FonteDataset>(ds);
    m.campos = CamposDataset(ds);
    m.rel->DefinirFonte(m.fonte.get());
}

// Without a loaded logo, or in a layout without the element, the image is left as it is.
void Logotipo(TGenerico *rel) {
    if (Variaveis && !Variaveis->LogoEmpresa.isNull())
        if (relatorio::Elemento *logo = rel->Elemento(QStringLiteral("Imagem"))) logo->imagem = Variaveis->LogoEmpresa;
}

// Reads the current record, so the result depends on where the dataset stands. A missing dataset
// or field gives an empty text, which the titles print as a blank.
QString TextoCampo(sql::Dataset *ds, const char *campo) {
    const sql::Field *f = ds ? ds->FindField(QString::fromUtf8(campo)) : nullptr;
    return f ? f->AsString() : QString();
}

// Changes only the size of the third title and keeps its typeface. The layout must have this
// element, as it isn't tested for.
void FonteTitulo(TGenerico *rel, int tamanho) {
    relatorio::Elemento *t = rel->Elemento(QStringLiteral("TituloTerciario"));
    relatorio::Fonte f = t->fonte.value_or(rel->Relatorio().fontePadrao);
    f.tamanho = tamanho;
    t->fonte = f;
}

}  // namespace

// The locale is fixed to Brazil, so 1234.5 with two decimals prints as "1.234,50" whatever the
// machine's settings are.
QString NumeroListagem(double valor, int decimais) {
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return brasil.toString(valor, 'f', decimais);
}

// Has the database add up an expression over the rows the current filter selects. Any failure
// gives 0, which the caller can't tell from a true sum of zero. The expression goes into the
// statement as written, so it has to be fixed text, as in both calls here; only the table name is
// checked.
double SomaComFiltro(const QString &expressao, const QString &tabela) {
    if (!ZvDb || !NomeSqlValido(tabela) || !ZvDb->Rede.Conectar()) return 0;
    QSqlQuery q(ZvDb->Rede.BancoSql());
    // FiltroAtual is added as it stands, with no keyword put in front, so it must already be a
    // complete clause such as "where ..." or a join.
    q.prepare(QStringLiteral("select sum(") + expressao + QStringLiteral(") from ") + tabela + QLatin1Char(' ') + FiltroAtual);
    // The filter's text holds only parameter names; their values are kept in the editor window. A
    // name stored without its colon gets one, so "f1" and ":f1" both bind to ":f1".
    if (TabelasAdmin && !FiltroAtual.trimmed().isEmpty())
        for (const auto &v : TabelasAdmin->ValoresFiltro)
            q.bindValue(v.first.startsWith(QLatin1Char(':')) ? v.first : QLatin1Char(':') + v.first, v.second);
    if (!q.exec() || !q.next()) return 0;
    // A sum over no rows is null in SQL and becomes 0 here.
    return q.value(0).toDouble();
}

// ------------------------------------------------------------------------ portrait

void TTabelasAdmin::ImpressaoGenerica(const QString &chave) {
    // Prints one listing in portrait. The common part sets titles, logo and source, the layout
    // table gives the columns, and the chain of keys further down adds what a table can't express:
    // calculated cells, totals and special titles.
    sql::Dataset *grade = DatasetGrade();
    auto *rel = new TGenerico01(this);
    Montagem m;
    m.rel = rel;
    m.separador = 4;
    relatorio::Relatorio &r = rel->Relatorio();
    r.fontePadrao.tamanho = 8;
    rel->DefinirTitulos(TituloListagem, NomeEmpresaCompleto, DescricaoFiltro);
    Logotipo(rel);
    // The grid is the starting source; listings of the work table or of Dados->Geral replace it
    // before their columns are placed.
    DefinirFonteMontagem(m, grade);

    const Layout *layout = BuscarLayout(LayoutsRetrato(), chave);
    auto principal = [&](const QString &t) { rel->Elemento(QStringLiteral("TituloPrincipal"))->texto = t; };
    auto terciario = [&](const QString &t) { rel->Elemento(QStringLiteral("TituloTerciario"))->texto = t; };
    if (chave == QLatin1String("kit")) {
        // The field's label tells the two kinds of kit apart, and it is compared whole. Changing
        // that label elsewhere would send procedure kits down the product branch.
        const sql::Field *codigo = Dados->Kit->FindField(QStringLiteral("codigoproduto"));
        if (codigo && codigo->DisplayLabel() == QStringLiteral("Código do Procedimento [ F3 ]")) {
            m.Colunas(KitProcedimentos());
        } else {
            // The product kits read back the work table the print command filled.
            if (ZvDb) AbreSql(*Dados->ImpTab, &ZvDb->Tmp,
                              QStringLiteral("select * from ") + TabelaTempImpTab + QStringLiteral(" order by custosecundario1"));
            // Set after the table is opened, so that the field list is read from the columns it
            // has now.
            DefinirFonteMontagem(m, Dados->ImpTab);
            m.Colunas(KitProdutos());
        }
    } else if (layout) {
        if (layout->linhas == Linhas::Trabalho) DefinirFonteMontagem(m, Dados->ImpTab);
        if (layout->linhas == Linhas::Geral) DefinirFonteMontagem(m, Dados->Geral);
        QStringList titulos;
        if (chave == QLatin1String("Dolar")) {
            const QString valor = QStringLiteral("Valor ") + SimboloMoeda;
            // One caption for each of the four slots; the currency symbol is known only at run
            // time, so the fixed table can't hold these.
            titulos = {QStringLiteral("Data"), valor, QStringLiteral("Data"), valor};
        }
        if (chave == QLatin1String("PrecoCliente") || chave == QLatin1String("PetDoseVacina")) r.fontePadrao.tamanho = 10;
        m.Colunas(layout->colunas, titulos);
        if (layout->detalhe) rel->Elemento(QStringLiteral("MbDetalhada"))->campo = QString::fromUtf8(layout->detalhe);
        if (layout->rico) rel->Elemento(QStringLiteral("MbRich"))->campo = QString::fromUtf8(layout->rico);
    }

    sql::Dataset *trabalho = Dados->ImpTab;
    if (chave == QStringLiteral("Tabela de Preços")) {
        relatorio::Elemento *rodape = rel->Elemento(QStringLiteral("QrMemo1"));
        // Cleared first, so the footer stays blank when the settings can't be read or neither
        // option is marked.
        rodape->texto.clear();
        QSqlQuery q;
        QString nuvens, desktop;
        if (ZvDb && ZvDb->Rede.Conectar()) {
            q = QSqlQuery(ZvDb->Rede.BancoSql());
            // One row of settings. Columns 0 and 2 are used, and the comma joins both assignments
            // into one statement under the "if". On failure both texts stay empty.
            if (q.exec(QStringLiteral("select RodapePreconuvens,RodapePrecoweb,RodapePrecodesktop from configmaroki limit 0,1")) &&
                q.next())
                nuvens = q.value(0).toString(), desktop = q.value(2).toString();
        }
        if (RbNuvens->isChecked()) {
            rodape->texto = nuvens;
            principal(QStringLiteral("Tabela de preços Viravo"));
        } else if (RbDesktop->isChecked()) {
            rodape->texto = desktop;
            principal(QStringLiteral("Tabela de preços Desktop"));
        }
    } else if (chave == QStringLiteral("Download versão")) {
        principal(QStringLiteral("Módulos para download tecnologia (") + FiltroTecnologia + QLatin1Char(')'));
    } else if (chave == QLatin1String("PetRaca")) {
        relatorio::Elemento *foto = rel->Elemento(QStringLiteral("DbImagem"));
        foto->campo = QStringLiteral("fotoraca");
        // The photo stands against the right margin: its left edge is the usable width less its
        // own 74 pixels.
        foto->x = r.LarguraUtil() - MmDePixels(74);
        foto->largura = MmDePixels(74);
        foto->altura = MmDePixels(41);
        // Two pixels taller than the photo, so the pictures of neighbouring rows don't touch.
        r.BuscarBanda(QStringLiteral("BandaDados"))->altura = MmDePixels(43);
    } else if (chave == QLatin1String("Saldo")) {
        principal(QStringLiteral("Acompanhamento de Conta Corrente"));
        terciario(windowTitle());
    } else if (chave == QLatin1String("Sint60A")) {
        principal(QStringLiteral("Arquivo Sintegra Tipo 60 A"));
        // Any of these edits may be missing from the filter panel; its part of the title is then
        // left empty.
        const QLineEdit *empresa = EdicaoFiltro(QStringLiteral("EdEmpresa"));
        const QLineEdit *inicio = EdicaoFiltro(QStringLiteral("EdInicio"));
        const QLineEdit *fim = EdicaoFiltro(QStringLiteral("EdFim"));
        rel->Elemento(QStringLiteral("TituloSecundario"))->texto = empresa ? empresa->text() : QString();
        terciario(QStringLiteral("Período de ") + (inicio ? inicio->text() : QString()) + QStringLiteral(" até ") +
                  (fim ? fim->text() : QString()));
        relatorio::Elemento *liquido = rel->Elemento(QStringLiteral("Db13"));
        liquido->campo.clear();
        // The net value isn't a field of the table, so it is worked out for each row from the
        // context: gross 1000, discount 50 and cancelled 20 print as "930,00".
        liquido->aoObterTexto = [](const relatorio::Contexto &ctx) {
            auto n = [&](const char *c) { return ctx.Valor(QString::fromLatin1(c)).toDouble(); };
            return NumeroListagem((n("VendaBruta") - n("ImpDesconto")) - n("ImpCancelamento"), 2);
        };
        // The totals stand under the 17 %, substitution and gross columns. The last is moved 5
        // pixels to the left of its column.
        m.Total(1, QStringLiteral("Imp17"), 4);
        m.Total(2, QStringLiteral("ImpSubs"), 5);
        m.Total(3, QStringLiteral("VendaBruta"), 12, -5);
        m.Rotulo(1, QStringLiteral("Total...:"), -1, m.esquerda.value(4));
        // With no field to total, the net sum comes from the database, using the same subtraction
        // as the rows. It agrees with the printed rows as long as FiltroAtual selects the same
        // ones.
        relatorio::Elemento *net = m.Rotulo(2, NumeroListagem(SomaComFiltro(
                                                     QStringLiteral("vendabruta-ImpDesconto-ImpCancelamento"),
                                                     QStringLiteral("sint60a")), 2),
                                            m.esquerda.value(13));
        net->largura = MmDePixels(m.largura.value(13));
        net->alinhamento = relatorio::Alinhamento::Direita;
        // Takes over the 7 point font that Colunas gave the cells, so the sum matches the column
        // above it.
        net->fonte = liquido->fonte;
    } else if (chave == QLatin1String("SindicatoViagem")) {
        m.Total(1, QStringLiteral("km"), 6);
        m.Total(2, QStringLiteral("ticket"), 7);
        m.Total(3, QStringLiteral("valorticket"), 8);
        // Ends where column 6 begins, right in front of the first total.
        m.Rotulo(1, QStringLiteral("Total...:"), -1, m.esquerda.value(6));
    } else if (chave == QLatin1String("KitPrimaReceituario")) {
        // The recipe's own product is read from the work table's current record and printed once
        // as the title, ahead of the list of materials.
        terciario(QStringLiteral("Produto :") + TextoCampo(trabalho, "custosecundario2") + QLatin1Char(' ') +
                  TextoCampo(trabalho, "varstring1"));
        FonteTitulo(rel, 12);
        m.Total(1, QStringLiteral("Vardouble2"), 7);
        m.Rotulo(1, QStringLiteral("Total...:"), 50);
    } else if (chave == QLatin1String("KitPrimaReceitaUnica")) {
        // Read before the loop below moves the work table, so title and price look-up both refer
        // to the record it stood on.
        const QString empresa = TextoCampo(trabalho, "custosecundario1");
        const QString produto = TextoCampo(trabalho, "custosecundario2");
        terciario(QStringLiteral("Empresa: ") + empresa + QStringLiteral("  Produto:") + produto + QLatin1Char(' ') +
                  TextoCampo(trabalho, "varstring1"));
        FonteTitulo(rel, 12);
        rel->Elemento(QStringLiteral("Db01"))->altura = MmDePixels(24);
        double custo = 0;
        if (trabalho && trabalho->Active()) {
            // Adding up the cost walks the whole table, so the position is noted and restored. A
            // number of 0 or less has no record to go back to.
            const int linha = trabalho->RecNo();
            for (trabalho->First(); !trabalho->Eof(); trabalho->Next())
                custo += trabalho->FieldByName(QStringLiteral("Vardouble2"))->AsFloat();
            if (linha > 0) trabalho->SetRecNo(linha);
        }
        std::array<QString, 16> achados;
        // Looks up the sale price by company and product code together, since the code alone
        // doesn't name the row. The answer comes back as text and is converted below.
        BuscaExata(achados, QStringLiteral("estoque"), ZvDb ? &ZvDb->Rede : nullptr, {QStringLiteral("empresa"), QStringLiteral("codigo")},
                   {empresa, produto}, QStringLiteral("PrecoVenda"));
        const double venda = ConverterTextoReal(achados[1]);
        // Cost, sale and profit are shown as one line of text in the caption, so the band needs no
        // total. A sale of 30 against a cost of 12.5 gives a profit of "17,50"; a cost above the
        // sale prints as a negative profit.
        m.SoRotulos();
        relatorio::Elemento *resumo =
            m.Rotulo(1,
                     QStringLiteral("   Custo Total =") + NumeroListagem(custo, 2) + QStringLiteral("                Venda R$ ") +
                         NumeroListagem(venda, 2) + QStringLiteral("                Lucro R$ ") +
                         NumeroListagem(venda - custo, 2),
                     50);
        // The caption is widened from its position to the right margin to hold the long line.
        // Rotulo has to set x first, as the width is counted from it.
        resumo->largura = r.LarguraUtil() - resumo->x;
        resumo->alinhamento = relatorio::Alinhamento::Esquerda;
        relatorio::Fonte f = resumo->fonte.value_or(r.fontePadrao);
        f.tamanho = 12;
        resumo->fonte = f;
    } else if (chave == QLatin1String("PetDoseVacina")) {
        FonteTitulo(rel, 10);
    }

    // The recipe listings leave the grid on the kit it stood on.
    MostrarListagem(rel, m.fonte, !chave.startsWith(QLatin1String("KitPrima")));
}

// ------------------------------------------------------------------------ landscape

void TTabelasAdmin::ImpressaoGenericaPaisagem(const QString &chave) {
    // Prints one listing in landscape, with the grid as its only source. The steps follow the
    // portrait method, with wider gaps and no description of the filter in the titles.
    sql::Dataset *grade = DatasetGrade();
    auto *rel = new TGenerico05(this);
    Montagem m;
    m.rel = rel;
    m.separador = 5;
    rel->Relatorio().fontePadrao.tamanho = 8;
    rel->DefinirTitulos(TituloListagem, NomeEmpresaCompleto, QString());
    Logotipo(rel);
    DefinirFonteMontagem(m, grade);
    if (const Layout *layout = BuscarLayout(LayoutsPaisagem(), chave)) {
        QStringList titulos;
        if (chave == QLatin1String("vendedorsalario")) {
            // The salary groups are captioned by their fields' labels.
            titulos << QStringLiteral("Nível");
            // "Nível" is entry 0, so groups 1 to 14 fall on entries 1 to 14, which Colunas reads
            // for slots 2 to 15. A group the grid doesn't have is captioned by its field name.
            for (int g = 1; g <= 14; ++g) {
                const QString nome = QStringLiteral("grupo%1").arg(g, 2, 10, QLatin1Char('0'));
                const sql::Field *f = grade ? grade->FindField(nome) : nullptr;
                titulos << (f ? f->DisplayLabel() : nome);
            }
        }
        m.Colunas(layout->colunas, titulos);
        if (layout->detalhe) rel->Elemento(QStringLiteral("MbDetalhada"))->campo = QString::fromUtf8(layout->detalhe);
        if (layout->rico) rel->Elemento(QStringLiteral("MbRich"))->campo = QString::fromUtf8(layout->rico);
    }
    if (chave == QLatin1String("SindicatoHomologacao")) {
        // A closed dataset counts as no rows. The count comes from the dataset and the amount from
        // the database under FiltroAtual, so the two match only while both cover the same rows.
        const int linhas = Dados->SindicatoHomologacao->Active() ? Dados->SindicatoHomologacao->RecordCount() : 0;
        m.SoRotulos();
        // Starts under the assistant's column: the eight columns before slot 9 take 870 pixels and
        // their gaps 40, which puts it at 910. From there it is widened to the right margin.
        relatorio::Elemento *resumo =
            m.Rotulo(1,
                     QStringLiteral("Qtde= ") + QString::number(linhas) + QStringLiteral(" Total = ") +
                         NumeroListagem(SomaComFiltro(QStringLiteral("valor"), QStringLiteral("sindicatohomologacao")), 2),
                     m.esquerda.value(9));
        resumo->largura = rel->Relatorio().LarguraUtil() - resumo->x;
        resumo->alinhamento = relatorio::Alinhamento::Esquerda;
    }
    MostrarListagem(rel, m.fonte, true);
}

// The common end of both listing methods: secure the source, give the screen back to the user,
// place the grid, open the window.
void TTabelasAdmin::MostrarListagem(TGenerico *rel, std::shared_ptr<relatorio::FonteDados> fonte, bool primeira) {
    // Must come before the window opens. The caller's Montagem holds the other share of the source
    // and lets go of it when that method ends.
    Guardar(rel, std::move(fonte));
    ui::CursorNormal();
    if (sql::Dataset *ds = DatasetGrade()) {
        // Grid updates may have been switched off by the calling command; they are switched on
        // again before the window appears.
        if (ds->ControlsDisabled()) ds->EnableControls();
        // The recipe listings pass false so that the user finds the same kit on return. The same
        // flag also sets one of the report call's arguments below.
        if (primeira && ds->Active()) ds->First();
    }
    // The report window stays open on its own; the calling command ends here.
    ImprimirRelatorioFortes(rel, &rel->Relatorio(), QStringLiteral("S"), false, QString(), 1,
                            primeira ? QString() : QStringLiteral("N"), QString());
}

// ------------------------------------------------------------------------ statement listing

void TTabelasAdmin::ImpressaoGenerica2(const QString &chave) {
    // Prepares the grouped layout with its partial sums. Only "PetDoseVacina" gets titles, columns
    // and sums; another key shows the bare layout with the logo.
    auto *rel = new TGenerico02(this);
    Logotipo(rel);
    if (chave == QLatin1String("PetDoseVacina")) {
        rel->DefinirTitulos(chave, NomeEmpresaCompleto, QString());
        // The master line's caption (LbGrupo in our layout).
        relatorio::Elemento *master = rel->Elemento(QStringLiteral("MasterLabel"));
        if (!master) master = rel->Elemento(QStringLiteral("LbGrupo"));
        if (master) master->texto = QStringLiteral("Empresa :");
        const struct {
            const char *titulo, *campo;
            int largura;
        } colunas[] = {{"Documento", "documento", 76}, {"Histórico", "historico", 530}, {"Data Pag", "datapagamento", 60},
                       {"Valor", "pago", 60}};
        double x = 0;
        int n = 1;
        for (const auto &c : colunas) {
            // Each column starts 4 pixels after the one before it ends, at 0, 80, 614 and 678. No
            // number format is passed here.
            rel->DefinirColuna(n, QString::fromUtf8(c.titulo), QString::fromUtf8(c.campo), x, c.largura);
            x += c.largura + 4;
            ++n;
        }
        // Column elements are reached by their two-digit names: Db03 is the payment date and Db04
        // the amount.
        rel->Elemento(QStringLiteral("Db03"))->alinhamento = relatorio::Alinhamento::Centro;
        rel->Elemento(QStringLiteral("Db04"))->alinhamento = relatorio::Alinhamento::Direita;
        const struct {
            const char *rotulo;
            int xRotulo;
            const char *campo;
            int xValor;
        } parciais[] = {{"Despesas:", 250, "pago", 250}, {"Receitas:", 400, "vendas", 400}, {"Saldo = ", 550, "comissao", 600}};
        // The entries count from 0 and the elements from 1, so entry 0 fills SomaParcialLabel1 and
        // SomaParcial1. Both are tested, as a layout may lack either.
        for (int i = 0; i < 3; ++i) {
            if (relatorio::Elemento *l = rel->Elemento(QStringLiteral("SomaParcialLabel%1").arg(i + 1))) {
                l->texto = QString::fromUtf8(parciais[i].rotulo);
                l->x = MmDePixels(parciais[i].xRotulo);
            }
            if (relatorio::Elemento *s = rel->Elemento(QStringLiteral("SomaParcial%1").arg(i + 1))) {
                s->campo = QString::fromUtf8(parciais[i].campo);
                s->x = MmDePixels(parciais[i].xValor);
                // All three sums get the same width, so the first one runs from 250 to 370 pixels.
                s->largura = MmDePixels(120);
                relatorio::Fonte f = s->fonte.value_or(rel->Relatorio().fontePadrao);
                f.tamanho = 9;
                s->fonte = f;
            }
        }
    }
    // No rows are given: the window shows the titles alone.
    auto vazia = std::make_shared<relatorio::TabelaDados>();
    // Rows and detail share the one empty table. The form receives bare pointers, and Guardar
    // below keeps the table alive until the form is destroyed.
    rel->DefinirFonte(vazia.get());
    rel->DefinirFonteDetalhe(vazia.get());
    Guardar(rel, vazia);
    ImprimirRelatorioFortes(rel, &rel->Relatorio(), QString(), false, QStringLiteral("V"), 1, QString(), QString());
}

}  // namespace zv
