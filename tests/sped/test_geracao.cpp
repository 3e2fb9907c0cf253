// The generation run and the block 0 builders on a fixture company database.
#include "ambiente_sped.h"
#include "referencia_arquivo.h"

#include "core/variaveis.h"
#include "platform/comum/cp1252.h"
#include "support/qtprint.h"
#include "support/roteiro.h"

#include <QtCore/QFile>

#include <algorithm>

using namespace zv;
using namespace zv::teste;

namespace {

// A file that can't be opened gives an empty list, the same as an empty file. Tests that compare
// two readings must first make sure that one of them holds lines.
QStringList LerLinhas(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return DeCp1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QString Registro(const QString &linha) { return linha.section(QLatin1Char('|'), 1, 1); }

// Keeps the order of the file, so value(0) on the result is the first line of that register, or an
// empty string when there is none.
QStringList DoRegistro(const QStringList &linhas, const QString &registro) {
    QStringList r;
    for (const QString &l : linhas)
        if (Registro(l) == registro) r << l;
    return r;
}

// One company (LOJA, Curitiba) with its accountant, a customer whose name and city hold an
// apostrophe, and a sale of March 2025 to her.
class GeracaoSped : public BancoSped {
protected:
    void SetUp() override {
        BancoSped::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The accountant's data go in with punctuation and outer spaces on purpose. The 0100 line
        // expects '123.456.789-09' as 12345678909, '(41) 3222-1111' as 4132221111 and the e-mail
        // trimmed.
        Preparar("update empresa set SpedContadorNome='Joao Contador',SpedContadorCpf='123.456.789-09',"
                 "SpedContadorCrc='PR012345',SpedContadorCep='80010-000',SpedContadorEndereco='Rua X',"
                 "SpedContadorNum='5',spedcontadorbairro='Centro',SpedContadorfone='(41) 3222-1111',"
                 "SpedContadorEmail=' joao@ex.com.br ',SpedContadorCidadecodigo='4106902',spedcod_cta='1.1.01'");
        // The records carry the city's code, not its name. It is found here by name, so a name
        // with an apostrophe must survive the quoting both on insert and in the look-up.
        Preparar("insert into cidade (cidade,cidadecodigo) values ('Curitiba','4106902'),"
                 "(" + ColocarAspas("Herval d'Oeste") + ",'4207007')");
        Cliente("Maria D'Avila", "7", "11.222.333/0001-81", "", "SC", "Herval d'Oeste");
        Venda("1", "1", "Maria D'Avila", "2025-03-10 10:00:00");
        geracao->Opcoes.Empresa = QStringLiteral("LOJA");
        geracao->Opcoes.Inicio = QStringLiteral("01/03/2025");
        geracao->Opcoes.Fim = QStringLiteral("31/03/2025");
        geracao->Opcoes.TiposMarcados = {QStringLiteral("Venda")};
        // Blocks C, D, E, H and 1 stay unmarked, which is why their opening lines are expected to
        // say there is no data.
        geracao->Opcoes.BlocosMarcados = {QStringLiteral("Bloco 0"), QStringLiteral("Bloco 9")};
        geracao->Opcoes.PerfilA = true;
        geracao->Opcoes.AtividadeOutros = true;
        // Makes the period go by the emissao column, with a time of day. When it is off, the data
        // column is used instead.
        geracao->Opcoes.Emissao = true;
        // Where the run is expected to write. Tests read this path rather than the returned one,
        // so they can also look at the file after a run that stopped.
        arquivo = CaminhoSistema(QStringLiteral("txt/SpedFiscal.txt"));
    }
    // The address fields are fixed, so tests can expect them in the 0150 line. The table can be
    // changed to fornec for a supplier, which has the same columns.
    void Cliente(const QString &nome, const QString &codigo, const QString &cgc, const QString &cpf, const QString &uf,
                 const QString &cidade, const QString &tabela = QStringLiteral("cliente")) {
        Preparar("insert into " + tabela +
                 " (fantasia,empresa,codigoparticipante,cgc,cpf,inscricaoestadual,uf,cidade,endereco,numero,"
                 "referencia,bairro,pais) values (" + ColocarAspas(nome) + ",'LOJA'," + ColocarAspas(codigo) + "," +
                 ColocarAspas(cgc) + "," + ColocarAspas(cpf) + ",'ISENTO'," + ColocarAspas(uf) + "," +
                 ColocarAspas(cidade) + ",'Rua A','10','Casa','Centro','BRASIL')");
    }
    // The data column gets the first ten characters of the emission: "2025-03-10 10:00:00" gives
    // "2025-03-10". Numbers aren't checked, so a test can insert the same one twice to make a
    // duplicate.
    void Venda(const QString &numero, const QString &tipo, const QString &cliente, const QString &emissao,
               const QString &tabela = QStringLiteral("venda"), const QString &nf = QStringLiteral("123")) {
        Preparar("insert into " + tabela + " (numero,empresa,tipo,cliente,data,emissao,nf,modelo) values (" +
                 ColocarAspas(numero) + ",'LOJA'," + ColocarAspas(tipo) + "," + ColocarAspas(cliente) + "," +
                 ColocarAspas(emissao.left(10)) + "," + ColocarAspas(emissao) + "," + ColocarAspas(nf) + ",'55')");
    }
    // The generation routine, as the SPED screen's "Siga" runs it.
    QString Executar() {
        QString caminho;
        // Expects a run that reaches its end. Tests of a run that must stop call
        // geracao->Executar() directly inside Cancelou.
        EXPECT_FALSE(Cancelou([&] { caminho = geracao->Executar(); }));
        if (!caminho.isEmpty()) ConferirReferencia(caminho);
        return caminho;
    }

    QString arquivo;
};

TEST_F(GeracaoSped, Bloco0EscreveCabecalhoParticipanteEContagens) {
    RoteiroMensagens roteiro;
    // Shows up in the 0000 line as the 1 after the layout version.
    geracao->Opcoes.RemessaSubstituta = true;
    EXPECT_EQ(Executar(), arquivo);
    const QStringList linhas = LerLinhas(arquivo);
    ASSERT_FALSE(linhas.isEmpty());

    // The fixture's data as they must come out: March 2025 gives layout 019, dates lose their
    // separators, BRASIL becomes country 1058 and Herval d'Oeste becomes city 4207007.
    const QStringList inicio = {
        "|0000|019|1|01032025|31032025|Loja Modelo Ltda|12345678000195||PR|123456789110|4106902|||A|1|",
        "|0001|0|",
        "|0005|Loja Modelo Ltda|80010000|Rua das Flores|100||Centro|4133334444|||",
        "|0100|Joao Contador|12345678909|PR012345||80010000|Rua X|5||Centro|4132221111||joao@ex.com.br|4106902|",
        "|0150|7|Maria D'Avila|1058|11222333000181||ISENTO|4207007||Rua A|10|Casa|Centro|",
    };
    EXPECT_EQ(linhas.mid(0, inicio.size()), inicio);
    EXPECT_EQ(DoRegistro(linhas, "0150").size(), 1);
    // The sale has no item rows, so no product is declared.
    EXPECT_TRUE(DoRegistro(linhas, "0200").isEmpty());
    // Counts by prefix, so the 0990 line itself is part of the total it reports.
    const auto bloco0 = std::count_if(linhas.begin(), linhas.end(), [](const QString &l) { return l.startsWith("|0"); });
    EXPECT_EQ(DoRegistro(linhas, "0990").value(0), QStringLiteral("|0990|%1|").arg(bloco0));
    // The later blocks open without data.
    for (const char *abertura : {"C001", "D001", "E001", "H001", "1001"})
        EXPECT_EQ(DoRegistro(linhas, abertura).value(0), QStringLiteral("|%1|1|").arg(abertura)) << abertura;

    // 9900 counts every register written, 9990 the block 9 lines, 9999 every line.
    QMap<QString, int> contagem;
    for (const QString &l : linhas) ++contagem[Registro(l)];
    QMap<QString, int> informado;
    for (const QString &l : DoRegistro(linhas, "9900")) informado[l.section('|', 2, 2)] = l.section('|', 3, 3).toInt();
    // Has to come before the sum below: reading a missing key with [] adds it to the map with zero
    // and would spoil this comparison.
    EXPECT_EQ(informado, contagem);
    EXPECT_EQ(DoRegistro(linhas, "9990").value(0),
              QStringLiteral("|9990|%1|").arg(contagem["9001"] + contagem["9900"] + contagem["9990"] + contagem["9999"]));
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
    // From here on the checks are on what the run leaves in the object: the company's data without
    // punctuation and the SQL conditions built from the options.
    EXPECT_EQ(geracao->CnpjEmpresa, QStringLiteral("12345678000195"));
    EXPECT_EQ(geracao->UfEmpresa, QStringLiteral("PR"));
    EXPECT_EQ(geracao->ContaContabil, QStringLiteral("1.1.01"));
    // The typed 01/03/2025 turns into the database's date order, with midnight added because
    // emissao holds a time.
    EXPECT_EQ(geracao->CondicaoPeriodoIni, QStringLiteral("emissao>='2025-03-01 00:00:00'"));
    EXPECT_EQ(geracao->CondicaoEmpresa, QStringLiteral(" and empresa='LOJA' "));
    // The two work tables must exist and be empty at the end, as this month has nothing to put in
    // them.
    EXPECT_EQ(Valor("select count(*) from icmssttemp"), QStringLiteral("0"));
    EXPECT_EQ(Valor("select count(*) from difalpiscofins"), QStringLiteral("0"));
}

TEST_F(GeracaoSped, SegundaExecucaoNaoAcumulaEFalhaMantemArquivo) {
    RoteiroMensagens roteiro;
    Executar();
    const QStringList primeiro = LerLinhas(arquivo);
    // Without this, two runs that wrote nothing would compare as equal. It also gives the later
    // cases a real file to preserve.
    ASSERT_FALSE(primeiro.isEmpty());
    Executar();
    EXPECT_EQ(LerLinhas(arquivo), primeiro);  // nothing of the first run carried over

    // Each stop: its message, nothing written, the last good file kept.
    const struct {
        // Several cases break two rules at once, which fixes the order of the checks. Block H with
        // no types marked complains about the inventory date first; only with a real date,
        // 31/03/2025, does the message about the types appear. A company made of spaces counts as
        // none.
        QStringList tipos, blocos;
        QString empresa, inventario, mensagem;
    } casos[] = {
        {{"Venda"}, {"Bloco 0"}, "  ", "", "Selecione uma empresa para continuar!"},
        {{}, {"Bloco 0"}, "LOJA", "", "Selecione pelo menos um dos Dados a Processar!"},
        {{}, {"Bloco H"}, "LOJA", "  /  /    ", "Informe a data do inventário para continuar!"},
        {{}, {"Bloco H"}, "LOJA", "//", "Informe a data do inventário para continuar!"},  // the empty mask
        {{}, {"Bloco H"}, "LOJA", "31/02/2026", "Informe a data do inventário para continuar!"},  // no such day
        {{}, {"Bloco H"}, "LOJA", "31/03/2025", "Selecione pelo menos um dos Dados a Processar!"},
    };
    for (const auto &c : casos) {
        // A new script for each case, so that its list of shown messages starts empty and must
        // hold exactly one.
        RoteiroMensagens r;
        geracao->Opcoes.TiposMarcados = c.tipos;
        geracao->Opcoes.BlocosMarcados = c.blocos;
        geracao->Opcoes.Empresa = c.empresa;
        geracao->Opcoes.DataInventario = c.inventario;
        EXPECT_TRUE(Cancelou([&] { geracao->Executar(); })) << c.mensagem.toStdString();
        ASSERT_EQ(r.mostradas.size(), 1) << c.mensagem.toStdString();
        EXPECT_EQ(r.mostradas[0].texto, c.mensagem);
        EXPECT_EQ(r.mostradas[0].titulo, QStringLiteral("ERRO"));
        // The content is compared, not just the file's existence: a run that opened the file
        // before checking the options would have emptied it.
        EXPECT_EQ(LerLinhas(arquivo), primeiro) << c.mensagem.toStdString();
    }
}

TEST_F(GeracaoSped, SemBloco0AEmpresaFicaSemDados) {
    RoteiroMensagens roteiro;
    geracao->Opcoes.BlocosMarcados = {QStringLiteral("Bloco 9")};
    // With emission off, both limits below are on the data column and have no time of day.
    geracao->Opcoes.Emissao = false;
    Executar();
    EXPECT_EQ(geracao->CondicaoPeriodoIni, QStringLiteral("data>='2025-03-01'"));
    EXPECT_EQ(geracao->CondicaoPeriodoFim, QStringLiteral("data<='2025-03-31'"));
    const QStringList linhas = LerLinhas(arquivo);
    // Without block 0 even the layout version keeps the record's first value.
    EXPECT_EQ(DoRegistro(linhas, "0000").value(0), QStringLiteral("|0000|001|0|01032025|31032025||||||0000000|||A|0|"));
    EXPECT_EQ(DoRegistro(linhas, "0001").value(0), QStringLiteral("|0001|1|"));
    EXPECT_TRUE(DoRegistro(linhas, "0150").isEmpty());
    // The company's data are read for block 0. Without it they stay empty, as do the name, CNPJ
    // and city in the 0000 line above.
    EXPECT_TRUE(geracao->CnpjEmpresa.isEmpty());
}

TEST_F(GeracaoSped, CidadeDaEmpresaComApostrofo) {
    // The company's own city goes through the same look-up by name as a participant's, so it needs
    // the apostrophe tried as well.
    Preparar("update empresa set Cidade=" + ColocarAspas("Herval d'Oeste") + ",SiglaEstado='SC'");
    RoteiroMensagens roteiro;
    Executar();
    // Section 11 is the city code: section 0 is the empty text before the first bar, and section 1
    // is the register.
    EXPECT_EQ(DoRegistro(LerLinhas(arquivo), "0000").value(0).section('|', 11, 11), QStringLiteral("4207007"));
    EXPECT_EQ(geracao->UfEmpresa, QStringLiteral("SC"));
}

TEST_F(GeracaoSped, DuplicidadesSaoListadasEPerguntadas) {
    // Same company and number as the sale from SetUp, so the pair LOJA - 1 is there twice. The
    // different date doesn't make it another record.
    Venda("1", "1", "Maria D'Avila", "2025-03-11 09:00:00");
    {
        // Answering NAO lets the run go on to write the file, with the duplicates only listed
        // among the criticisms.
        RoteiroMensagens roteiro({QStringLiteral("NAO")});
        Executar();
        EXPECT_TRUE(criticas.contains(QStringLiteral("Arquivo VENDA")));
        EXPECT_TRUE(criticas.contains(QStringLiteral("duplicidade de registro: LOJA - 1 Repete 2 vezes")));
        // Looks for the question by its type rather than its position, since other messages may be
        // shown before it.
        const auto pergunta = std::find_if(roteiro.mostradas.begin(), roteiro.mostradas.end(),
                                           [](const PedidoMensagem &m) { return m.tipo == u"?"; });
        ASSERT_NE(pergunta, roteiro.mostradas.end());
        EXPECT_EQ(pergunta->titulo, QStringLiteral("Responda"));
        EXPECT_TRUE(pergunta->texto.startsWith(QStringLiteral("foram encontrados registros duplicados no arquivo de venda")));
        EXPECT_FALSE(LerLinhas(arquivo).isEmpty());
    }
    // The first run left a file. It must go, or the last check couldn't tell whether the second
    // run wrote one.
    QFile::remove(arquivo);
    // Answering SIM stops the run: it opens the validation page, cancels and writes nothing.
    RoteiroMensagens roteiro({QStringLiteral("SIM")});
    bool paginaObs = false;
    geracao->MostrarPaginaValidacao = [&] { paginaObs = true; };
    EXPECT_TRUE(Cancelou([&] { geracao->Executar(); }));
    EXPECT_TRUE(paginaObs);
    EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(GeracaoSped, ParticipantesDoPeriodo) {
    // Sales and a service order of the same customer (name in another case): one 0150.
    Venda("2", "0", "MARIA D'AVILA", "2025-03-12 10:00:00", QStringLiteral("os"));
    // A customer abroad keeps no CNPJ or CPF; one with both gets a criticism.
    Cliente("Export Co", "8", "11.222.333/0001-81", "", "ex", "Miami");
    Venda("3", "1", "Export Co", "2025-03-12 11:00:00");
    Cliente("Joao Duplo", "9", "11.222.333/0001-81", "529.982.247-25", "PR", "Curitiba");
    Venda("4", "1", "Joao Duplo", "2025-03-12 12:00:00");
    // A purchase is the supplier's; outside the period or without a number: no participant.
    Cliente("Fornecedor Sul", "10", "11.444.777/0001-61", "", "PR", "Curitiba", QStringLiteral("fornec"));
    // Two purchases from the same supplier, one inside the period and one in April. The first
    // alone is enough to declare the supplier.
    Preparar("insert into moviment (numero,empresa,tipo,cliente,data,nf) values "
             "('5','LOJA','2','Fornecedor Sul','2025-03-05','900'),('6','LOJA','2','Fornecedor Sul','2025-04-05','901')");
    Cliente("Meia Noite", "11", "", "", "PR", "Curitiba");
    Venda("7", "1", "Meia Noite", "2025-03-01 00:00:00");  // midnight of the first day counts
    Cliente("Abril", "13", "", "", "PR", "Curitiba");
    // The first moment after the period. Together with the midnight of 1 March above, it tests
    // both ends of the emission range.
    Venda("9", "1", "Abril", "2025-04-01 00:00:00");
    Cliente("Sem Nota", "12", "", "", "PR", "Curitiba");
    // The null string leaves the note number blank, and a sale without one brings no participant
    // even though its date fits.
    Venda("8", "1", "Sem Nota", "2025-03-15 10:00:00", QStringLiteral("venda"), QString());
    // The types decide which tables are searched: the service order and the purchase count here
    // because their types are marked along with the sale.
    geracao->Opcoes.TiposMarcados = {QStringLiteral("Venda"), QStringLiteral("Ordem de Serviço"), QStringLiteral("Compra")};

    RoteiroMensagens roteiro;
    Executar();
    QStringList nomes;
    for (const QString &l : DoRegistro(LerLinhas(arquivo), "0150")) nomes << l.section('|', 3, 3);
    // Sorted because the test is about who is declared, not in what order.
    nomes.sort();
    EXPECT_EQ(nomes, QStringList({"Export Co", "Fornecedor Sul", "Joao Duplo", "Maria D'Avila", "Meia Noite"}));
    const QStringList linhas = LerLinhas(arquivo);
    for (const QString &l : DoRegistro(linhas, "0150")) {
        if (l.contains("Export Co")) {
            // Sections 5 and 6 are CNPJ and CPF, returned with the bar between them. A lone bar
            // therefore means both are empty, even though this customer has a CNPJ on record.
            EXPECT_EQ(l.section('|', 5, 6), QStringLiteral("|")) << l.toStdString();
        } else if (l.contains("Joao Duplo")) {
            // Having both documents doesn't drop either: both are written, and the criticism below
            // reports it.
            EXPECT_EQ(l.section('|', 5, 6), QStringLiteral("11222333000181|52998224725"));
        }
    }
    // Compared as a whole string, so the spelling and the space at the end count.
    EXPECT_TRUE(criticas.contains(
        QStringLiteral("Joao Duplo - Registro com CPF(52998224725) e CNPJ(11222333000181) preeenchido ")));
}

// Calls the builders directly, without a run, and reads the records they leave in the writer's
// memory; no file is written.
TEST_F(GeracaoSped, ProdutosUnidadesENaturezas) {
    Preparar("insert into unidade (descricao) values ('UN'),('un'),('KG')");
    // Each product tries one thing: A'1 has an apostrophe in its code and a line break in its
    // description, B2 has an explicit item type of 0, C3 belongs to another company and D4 has a
    // unit of its own, KG.
    Preparar("insert into estoque (empresa,codigo,codigofornecedor,descricao,unidade,tipoproduto,bloco0200tipoprod,"
             "ncm,cest,icms) values ('LOJA','A''1','789','Caneta\\r\\nAzul ','UN','Serviço',null,'96081000','1900100','18'),"
             "('LOJA','B2','','Lapis','un','Serviço',0,'96091000','',''),"
             "('OUTRA','C3','','Borracha','UN','Produto',null,'40169200','',''),"
             "('LOJA','D4','','Cola','KG','Produto',null,'35069190','','')");
    Preparar("insert into natureza (codigo,descricao) values ('51021','Venda especial'),('5102','Venda')");
    // The table holds both 'UN' and 'un'. A comparison that ignores case would match either row,
    // so binary is needed to get the code of the first.
    const QString un = Valor("select recno from unidade where binary descricao='UN'");
    geracao->Opcoes.Empresa = QStringLiteral("LOJA");
    geracao->AdicionarProduto(QStringLiteral("A'1"), QStringLiteral("UN"), true);
    geracao->AdicionarProduto(QStringLiteral("a'1"), QStringLiteral("UN"), true);  // same code, any case
    geracao->AdicionarProduto(QStringLiteral("B2"), QStringLiteral("un"), false);
    geracao->AdicionarProduto(QStringLiteral("C3"), QStringLiteral("UN"), true);   // another company's
    geracao->AdicionarProduto(QStringLiteral("D4"), QStringLiteral("un"), true);   // sold by another unit
    // The dot is dropped from the code written, giving 51021, but the description is looked up
    // with "5102.1", which the table doesn't have.
    geracao->AdicionarNatureza(QStringLiteral("5102.1"), true);
    geracao->AdicionarNatureza(QStringLiteral("5102"), true);
    geracao->AdicionarNatureza(QStringLiteral("5102"), true);
    // Passed with false, this code gets no 0400 record, which is why two are counted below.
    geracao->AdicionarNatureza(QStringLiteral("6102"), false);

    const sped::TRegistro0001 &r = *escritor->Bloco_0()->ObterRegistro0001();
    // Five calls give three records: A'1 is added once despite its two spellings, and C3 isn't
    // found under LOJA.
    ASSERT_EQ(r.Registro0200.Count(), 3);
    const sped::TRegistro0200 &a = *r.Registro0200.ObterItem(0);
    EXPECT_EQ(a.COD_ITEM, QStringLiteral("A'1"));
    // The line break and the trailing space are gone. A break left inside the text would split the
    // record over two lines of the file.
    EXPECT_EQ(a.DESCR_ITEM, QStringLiteral("CanetaAzul"));
    EXPECT_EQ(a.COD_BARRA, QStringLiteral("789"));
    // The unit is referred to by its recno in the unit table, not by its description, and must
    // match a UNID in 0190.
    EXPECT_EQ(a.UNID_INV, un);
    EXPECT_EQ(a.TIPO_ITEM, sped::tiServicos);
    // The first two digits of the NCM: 96081000 gives 96.
    EXPECT_EQ(a.COD_GEN, QStringLiteral("96"));
    EXPECT_EQ(a.ALIQ_ICMS.toDouble(), 18.0);
    EXPECT_EQ(a.CEST, QStringLiteral("1900100"));
    // A field that holds 0 is not the same as one that holds null: A'1 has null and takes its type
    // from the word "Serviço", while B2 takes the 0.
    EXPECT_EQ(r.Registro0200.ObterItem(1)->TIPO_ITEM, sped::tiMercadoriaRevenda);  // 0 wins over "Serviço"
    // C3 has no record, but its code is remembered all the same.
    EXPECT_TRUE(geracao->Itens.contains(QStringLiteral("C3")));                   // not read again
    // "UN" and "un" find one unit code: one 0190. The product's own unit, which its 0200 refers
    // to, is declared too.
    ASSERT_EQ(r.Registro0190.Count(), 2);
    EXPECT_EQ(r.Registro0190.ObterItem(0)->UNID, un);
    EXPECT_EQ(r.Registro0190.ObterItem(0)->DESCR, QStringLiteral("UN"));
    // D4 was passed with 'un' but is kept in KG. Its 0200 names KG, so a 0190 for KG must exist or
    // the reference would point nowhere.
    EXPECT_EQ(r.Registro0190.ObterItem(1)->UNID, r.Registro0200.ObterItem(2)->UNID_INV);
    EXPECT_EQ(r.Registro0190.ObterItem(1)->DESCR, QStringLiteral("KG"));
    ASSERT_EQ(r.Registro0400.Count(), 2);  // 51021 and 5102: whole codes
    EXPECT_EQ(r.Registro0400.ObterItem(0)->COD_NAT, QStringLiteral("51021"));
    EXPECT_EQ(r.Registro0400.ObterItem(0)->DESCR_NAT, QString());  // looked up by the code as passed
    EXPECT_EQ(r.Registro0400.ObterItem(1)->COD_NAT, QStringLiteral("5102"));
    EXPECT_EQ(r.Registro0400.ObterItem(1)->DESCR_NAT, QStringLiteral("Venda"));

    // A unit the unit table lacks goes without a code: named once, with the item it came with.
    EXPECT_TRUE(criticas.isEmpty()) << criticas.join("\n").toStdString();
    Preparar("insert into estoque (empresa,codigo,descricao,unidade,tipoproduto) values "
             "('LOJA','E5','Fardo','FD','Produto'),('LOJA','F6','Pacote','FD','Produto')");
    geracao->AdicionarProduto(QStringLiteral("E5"), QStringLiteral("FD"), true);
    geracao->AdicionarProduto(QStringLiteral("F6"), QStringLiteral("FD"), true);
    // E5 and F6 share the missing unit FD, yet there is one message, naming E5, the first to bring
    // it.
    EXPECT_EQ(criticas, QStringList({"Registros 0190 (campo UNID) e 0200 (campo UNID_INV): a unidade [FD] do item E5 "
                                     "não está na tabela de unidades e sai sem código"}));
}

TEST_F(GeracaoSped, ParticipanteAvulso) {
    // Registered without a CNPJ, so the one found in the record below can only be the one passed
    // in the call.
    Cliente("Cartoes SA", "55", "", "", "SP", "Sao Paulo", QStringLiteral("fornec"));
    zv::ListaSemCaixa lista;
    // The outer spaces in the name and the table are part of the test. With formapag as the
    // source, the person is found among the suppliers, and the code 55 and the address come from
    // there.
    geracao->AdicionarParticipante(QStringLiteral(" Cartoes SA "), QStringLiteral("LOJA"), QStringLiteral(" formapag "),
                                   lista, QStringLiteral("01.027.058/0001-91"), QString());
    // In no table at all, yet with formapag as the source a record is still made, with Brazil's
    // 1058 as the country.
    geracao->AdicionarParticipante(QStringLiteral("Ninguem"), QStringLiteral("LOJA"), QStringLiteral(" formapag "), lista,
                                   QString(), QString());
    // With cliente as the source, an unknown name gives neither a record nor a place in the list,
    // unlike the call above.
    geracao->AdicionarParticipante(QStringLiteral("Nao Cadastrado"), QStringLiteral("LOJA"), QStringLiteral(" cliente "),
                                   lista, QString(), QString());
    geracao->AdicionarParticipante(QStringLiteral("Maria D'Avila"), QStringLiteral("LOJA"), QStringLiteral(" CLIENTE "),
                                   lista, QString(), QString());
    // Names are kept trimmed, in the order of the calls. The list and the 0150 records must agree,
    // with three in each.
    EXPECT_EQ(lista.Lista(), QStringList({"Cartoes SA", "Ninguem", "Maria D'Avila"}));
    const sped::TRegistro0150List &r = escritor->Bloco_0()->ObterRegistro0001()->Registro0150;
    ASSERT_EQ(r.Count(), 3);
    EXPECT_EQ(r.ObterItem(0)->COD_PART, QStringLiteral("55"));
    // The document passed in the call is reduced to its digits.
    EXPECT_EQ(r.ObterItem(0)->CNPJ, QStringLiteral("01027058000191"));
    EXPECT_EQ(r.ObterItem(0)->COMPL, QString());  // logradouro, not referencia
    // The supplier's address, not what the country's look-up left behind.
    EXPECT_EQ(r.ObterItem(0)->END, QStringLiteral("Rua A"));
    EXPECT_EQ(r.ObterItem(0)->NUM, QStringLiteral("10"));
    EXPECT_EQ(r.ObterItem(0)->BAIRRO, QStringLiteral("Centro"));
    EXPECT_EQ(r.ObterItem(1)->COD_PAIS, QStringLiteral("1058"));
    EXPECT_EQ(r.ObterItem(2)->COD_MUN, 4207007);
}

// Needs no database: IndiceVersao is called on the class and TextoCOD_VER turns its result into
// the three digits written in the 0000 line.
TEST(GeracaoSpedTabelas, VersaoDoLeiautePeloPeriodo) {
    // The rows sit around the changes of layout. December 2024 gives 018 and January 2025 gives
    // 019, while 2012 changes in the middle of the year, with 005 in March and 006 in July. A
    // period before 2008 doesn't get the oldest version: 2007 gives 010. After the last change the
    // version stays, so 2027 still gives 020.
    const struct {
        QDate inicio, fim;
        const char *versao;
    } casos[] = {
        {{2008, 1, 1}, {2008, 1, 31}, "001"},   {{2011, 5, 1}, {2011, 5, 31}, "004"},
        {{2012, 3, 1}, {2012, 3, 31}, "005"},   {{2012, 7, 1}, {2012, 7, 31}, "006"},
        {{2013, 1, 1}, {2013, 1, 31}, "007"},   {{2014, 6, 1}, {2014, 6, 30}, "008"},
        {{2015, 2, 1}, {2015, 2, 28}, "009"},   {{2016, 1, 1}, {2016, 1, 31}, "010"},
        {{2007, 1, 1}, {2007, 1, 31}, "010"},   {{2017, 1, 1}, {2017, 1, 31}, "011"},
        {{2019, 12, 1}, {2019, 12, 31}, "013"}, {{2020, 1, 1}, {2020, 1, 31}, "014"},
        {{2021, 4, 1}, {2021, 4, 30}, "015"},   {{2022, 4, 1}, {2022, 4, 30}, "016"},
        {{2023, 4, 1}, {2023, 4, 30}, "017"},   {{2024, 4, 1}, {2024, 4, 30}, "018"},
        {{2024, 12, 1}, {2024, 12, 31}, "018"}, {{2025, 1, 1}, {2025, 1, 31}, "019"},
        {{2025, 12, 1}, {2025, 12, 31}, "019"}, {{2026, 1, 1}, {2026, 1, 31}, "020"},
        {{2027, 3, 1}, {2027, 3, 31}, "020"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(sped::TextoCOD_VER(TGeracaoSpedFiscal::IndiceVersao(c.inicio, c.fim)), QLatin1String(c.versao))
            << c.inicio.toString("dd/MM/yyyy").toStdString();
}

// Also free of the database. The fourteen names must each match letter for letter, accents
// included.
TEST(GeracaoSpedTabelas, LetrasDosTipos) {
    const QStringList todos = {"Venda", "Compra", "Compra consignada", "Consignação", "Consumo", "Devolução Cliente",
                               "Devolução Fornecedor", "Entrada Interna", "Frete/Remessa", "Nota Fiscal Cancelada",
                               "Ordem de Serviço", "Perdas", "Pré-Pedido", "Saída Interna"};
    // The result has its own fixed order, not that of the list passed in: Venda comes first there,
    // but its letter 1 is second here.
    EXPECT_EQ(TGeracaoSpedFiscal::LetrasTipos(todos), QStringLiteral("F1287450SCAUPD"));
    // The match is on the whole name and minds case. "venda" in lower case and the unknown "Bloco
    // K" add nothing and raise no error, and "Compra" doesn't bring in the letter of "Compra
    // consignada".
    EXPECT_EQ(TGeracaoSpedFiscal::LetrasTipos({"Compra", "venda", "Bloco K"}), QStringLiteral("2"));
}

}  // namespace
