// Settings, users and company tables: what their definitions do beyond the columns.
#include "catalogo.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "core/tabelasmaquina.h"

using namespace zv;
using namespace zv::teste;

namespace {

// Checks the rows that the settings, user and company definitions seed, repair or leave alone,
// typically by calling a definition, altering its table by hand and calling it again. SetUp puts a
// small option catalogue in ConfigBase, from which cfblob is filled; tests change that list before
// a call to steer the result. The rule behind many checks is that a repeated call fills what is
// blank and keeps what is set. Tests that set the machine code or the file account reset those
// globals at the end.
class Configuracao : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        // A skip or fatal failure in the base SetUp does not end this method by itself, so it has
        // to leave here before building on a set-up that did not complete.
        if (HasFatalFailure() || IsSkipped()) return;
        variaveis = std::make_unique<TVariaveis>();
        variaveis->ConfigBase = {
            QStringLiteral("[Todos os Módulos]<Geral>(Na contagem de estoque não atualizar a numeração de NFe ou "
                           "NFCe){naocontarnumeracaonfenfce}/T\\"),
            QStringLiteral("   "),
            QStringLiteral("[Vendas]<Pedido>(Exigir vendedor)|No fechamento!{exigirvendedor}/F\\ &vendedorobrigatorio"),
        };
        // The seeded price titles start with this symbol, as in "R$ Venda" and "R$ Prom Revenda".
        SimboloMoeda = QStringLiteral("R$");
    }
    void TearDown() override {
        variaveis.reset();
        CatalogoZv::TearDown();
    }
    // The rows of a query, one line each, columns joined by "|".
    QStringList Linhas(const QString &sql) { return Todas(sql).split('\n', Qt::SkipEmptyParts); }

    RoteiroMensagens roteiro;
    // Tests edit ConfigBase through this pointer between calls, and the next CriaCfBlob works from
    // the edited list without being handed it.
    std::unique_ptr<TVariaveis> variaveis;
};

TEST_F(Configuracao, ConfigGeralNovaSemeiaLinhaEOpcoesDoCatalogo) {
    catalogo->CriaConfigGeral();

    EXPECT_EQ(Linhas("select pais,empresa,titulovendedor,decimais,VendedorMovelDiasManterRegistro,nomeprecovenda,"
                     "nomeprecopromocaorevenda,titulodevfornecedor,Rodape2,DiasValidade,metodocustomedio,modeloNfe "
                     "from configgeral"),
              QStringList{"BRASIL|Configure Nome da Sua Empresa|Responsável / Vendedor|2|60|R$ Venda|R$ Prom "
                          "Revenda|Devolução pro Fornecedor|Configure dados para o Rodapé (2)|30|Aritmética|"
                          "(55)(65)(01)(02)|"});
    // cfblob came from the catalogue with the catalogue's default statuses; the blank line is skipped.
    EXPECT_EQ(Linhas("select nome,principal,secundario,terciario,quaternario,mobile,status,id_cfblob=recno "
                     "from cfblob order by recno"),
              QStringList({"naocontarnumeracaonfenfce|Todos os Módulos|Geral|Na contagem de estoque não atualizar "
                           "a numeração de NFe ou NFCe|||T|1|",
                           "exigirvendedor|Vendas|Pedido|Exigir vendedor|No fechamento|vendedorobrigatorio|F|1|"}));
    // The whole source line is kept beside its parsed parts, with the status and the mobile name
    // still in it.
    EXPECT_EQ(Valor("select configuracao from cfblob where nome='exigirvendedor'"), variaveis->ConfigBase.at(2));
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
}

// With cfblob gone but text in configgeral.configuracao, the new table must take its options from
// that text, since the on marks are found there and nowhere else.
TEST_F(Configuracao, CfBlobNovaLeTextoAntigoDaConfigGeral) {
    catalogo->CriaConfigGeral();
    Preparar("drop table cfblob");
    // An older version kept the options as text: "[T]" marks an option that is on. The
    // catalogue holds the same lines without statuses, so the sync that follows keeps them.
    const QStringList antigo{"[Estoque]<Geral>(Bloquear estoque negativo){estoquenegativo}[T]",
                             "[Estoque]<Geral>(Exibir custo){exibircusto}", "",
                             "[Caixa]<Fechamento>(Imprimir resumo){imprimirresumo} [T] &" + QString(60, 'm')};
    variaveis->ConfigBase = antigo;
    // The lines are joined by CRLF with one more at the end. Neither that nor the empty third line
    // may make a row, so four lines give three.
    Preparar("update configgeral set configuracao=" + ColocarAspas(antigo.join("\r\n") + "\r\n"));
    catalogo->CriaCfBlob();

    // "[T]" gives status T with or without a blank before it, and a line without the mark gives F.
    // The 60 letters of the last mobile name are cut to 50.
    EXPECT_EQ(Linhas("select nome,status,length(mobile) from cfblob order by recno"),
              QStringList({"estoquenegativo|T|0|", "exibircusto|F|0|", "imprimirresumo|T|50|"}));
}

TEST_F(Configuracao, CfBlobNovaGuardaCadaNomeUmaVezNaOrdemDasLinhas) {
    catalogo->CriaConfigGeral();
    const auto linha = [](const QString &nome, const char *status) {
        return QStringLiteral("[Vendas]<Pedido>(Opção %1){%1}/%2\\").arg(nome, QLatin1String(status));
    };
    struct Caso {
        const char *nome;
        QStringList extras;  // after 450 plain options
        QStringList esperado;  // the last rows: nome|status|
    } casos[] = {
        // The first line of a name wins, whatever its case or trailing blanks.
        {"sem acento", {linha("OPCAO7", "F"), linha("dupla", "T"), linha("DUPLA ", "F")}, {"dupla|T|"}},
        // An accented name is its own: "ç" is not "c".
        {"com acento", {linha("opção", "T"), linha("opcao", "F"), linha("opção", "F")}, {"opção|T|", "opcao|F|"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // An empty table makes CriaCfBlob fill it again from ConfigBase. Deleting does not restart
        // auto_increment, so the checks rely on the order of recno and not on its value.
        Preparar("delete from cfblob");
        variaveis->ConfigBase.clear();
        // Odd numbers start as T and even ones as F, so opcao7 is T. The extra OPCAO7 of the first
        // case is F and would show if a later line replaced an earlier one.
        for (int i = 0; i < 450; ++i) variaveis->ConfigBase << linha(QStringLiteral("opcao%1").arg(i), i % 2 ? "T" : "F");
        variaveis->ConfigBase << c.extras;
        catalogo->CriaCfBlob();
        // The first case gives 450 + 1, since OPCAO7 and "DUPLA " repeat earlier names. The second
        // gives 450 + 2, since only the repeated "opção" is left out.
        EXPECT_EQ(Valor("select count(*) from cfblob"), QString::number(450 + c.esperado.size()));
        EXPECT_EQ(Valor("select concat(nome,'|',status) from cfblob where nome='opcao7'"), "opcao7|T");
        EXPECT_EQ(Valor("select count(*) from cfblob where id_cfblob=recno"), Valor("select count(*) from cfblob"));
        const QStringList linhas = Linhas("select nome,status from cfblob order by recno");
        // A wrong size must stop the test here, because at(449) below needs that row to exist.
        ASSERT_EQ(linhas.size(), 450 + c.esperado.size());
        EXPECT_EQ(linhas.first(), "opcao0|F|");
        EXPECT_EQ(linhas.at(449), "opcao449|T|");
        EXPECT_EQ(linhas.mid(450), c.esperado);
    }
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
}

TEST_F(Configuracao, CfBlobPreenchidaNaoRecebeLinhas) {
    catalogo->CriaConfigGeral();
    // Two of the three lines in ConfigBase became rows, the other being blank. This fourth line
    // comes too late: a cfblob that has rows is not filled again, so the count stays 2.
    variaveis->ConfigBase << QStringLiteral("[Vendas]<Pedido>(Nova opção){novaopcao}/T\\");
    catalogo->CriaCfBlob();
    EXPECT_EQ(Valor("select count(*) from cfblob"), "2");
}

// Empty text, null and a lone blank all count as not set and take the default, as the first case
// shows with one of each. The second case sets all three columns and must get them back untouched.
TEST_F(Configuracao, ConfigGeralPreencheSoOsVazios) {
    catalogo->CriaConfigGeral();
    const struct {
        const char *atribuicao, *esperado;
    } casos[] = {
        {"pais='',metodocustomedio=null,modeloNfe=' '", "BRASIL|Aritmética|(55)(65)(01)(02)|"},
        {"pais='ANGOLA',metodocustomedio='Ponderada',modeloNfe='(55)'", "ANGOLA|Ponderada|(55)|"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.atribuicao);
        Preparar(QStringLiteral("update configgeral set ") + c.atribuicao);
        catalogo->CriaConfigGeral();
        EXPECT_EQ(Valor("select concat(pais,'|',metodocustomedio,'|',modeloNfe,'|') from configgeral"), c.esperado);
    }
    // Without a seller title the adjustment layout and the clinic kind go back to their defaults.
    Preparar("update configgeral set titulovendedor='',ajustecodigocomprimento='9',tipoclinica=null");
    catalogo->CriaConfigGeral();
    EXPECT_EQ(Linhas("select titulovendedor,ajustecodigoposicao,ajustecodigocomprimento,ajusteqtdeposicao,"
                     "ajusteqtdecomprimento,tipoclinica from configgeral"),
              QStringList{"Responsável / Vendedor|1|14|15|6|Dentária|"});
    // After four calls there is still one row: a repeated call updates the settings and does not
    // add to them.
    EXPECT_EQ(Valor("select count(*) from configgeral"), "1");
}

TEST_F(Configuracao, ConfigSumaviaTextosPadraoSoOndeVazios) {
    catalogo->CriaConfigSumavia();
    EXPECT_EQ(Linhas("select ClienteExtra1,clienteextra2,angolanif from configsumavia"),
              QStringList{"Extra1 Configure|Extra2 Configure|NIF|"});
    // Paragraphs are stored with CRLF between them, so the split must give three parts. The ASSERT
    // guards the indexes used next.
    const QStringList carta = Valor("select textocarta1 from configsumavia").split("\r\n");
    ASSERT_EQ(carta.size(), 3);
    EXPECT_TRUE(carta[0].startsWith("  Gentileza entrar em contato através dos números (XX)"));
    EXPECT_TRUE(carta[1].startsWith("Caso já tenha efetuado o pagamento"));
    EXPECT_TRUE(carta[2].endsWith("serviço de proteção ao crédito."));
    const QStringList instrucao = Valor("select instrucaodeposito from configsumavia").split("\r\n");
    ASSERT_EQ(instrucao.size(), 4);
    EXPECT_EQ(instrucao[2], "3 - Juros de X,XXX % ao dia.");
    EXPECT_TRUE(instrucao[3].startsWith("4 - Nosso financeiro."));

    // One text is set and the other emptied in the same row, which shows that the defaults are
    // applied column by column.
    Preparar("update configsumavia set textocarta1='Pague até sexta.',instrucaodeposito=''");
    catalogo->CriaConfigSumavia();
    EXPECT_EQ(Valor("select textocarta1 from configsumavia"), "Pague até sexta.");
    EXPECT_TRUE(Valor("select instrucaodeposito from configsumavia").startsWith("1 - Sempre identifique"));
}

TEST_F(Configuracao, TabelasDeUmaLinha) {
    catalogo->CriaConfigMaroki();
    catalogo->CriaConfigTablet();
    // count(datapontobatido) skips nulls, so "1|0" means one row with that date unset.
    EXPECT_EQ(Valor("select concat(count(*),'|',count(datapontobatido)) from configmaroki"), "1|0");
    // concat with a null gives null, so "1|" shows that pastausotablet holds empty text and not
    // null.
    EXPECT_EQ(Valor("select concat(count(*),'|',pastausotablet) from configtablet"), "1|");
}

TEST_F(Configuracao, DadosFtpUsaAContaDasConfiguracoes) {
    HostArquivosFabricante = QStringLiteral("arquivos.exemplo.com.br");
    UsuarioArquivosFabricante = QStringLiteral("zelvar");
    // The apostrophe has to come back unchanged, which fails if the value is put into the insert
    // without escaping.
    SenhaArquivosFabricante = QStringLiteral("s3gr'edo");
    catalogo->CriaDadosFtp();
    // Each call adds a row, unlike CriaMaq below, so two calls leave two equal rows.
    catalogo->CriaDadosFtp();
    EXPECT_EQ(Linhas("select ftphost,ftpuser,ftpsenha from dadosftp"),
              QStringList({"arquivos.exemplo.com.br|zelvar|s3gr'edo|", "arquivos.exemplo.com.br|zelvar|s3gr'edo|"}));
    // These globals outlive the test. The check above is an EXPECT, so the clearing runs even when
    // it fails.
    HostArquivosFabricante.clear();
    UsuarioArquivosFabricante.clear();
    SenhaArquivosFabricante.clear();
}

TEST_F(Configuracao, MaqGuardaONumeroUmaVez) {
    CodigoMaquina = QStringLiteral("b3");
    catalogo->CriaMaq();
    // The second call finds the number already stored and must add nothing.
    catalogo->CriaMaq();
    EXPECT_EQ(Linhas("select numero from maq"), QStringList{"b3|"});
    CodigoMaquina = QStringLiteral("a0");
}

// ---------------------------------------------------------------- users

TEST_F(Configuracao, VendedorNovoTemDoisExemplosSemSenha) {
    catalogo->CriaVendedor();
    // The examples are seeded only while the table has no rows, so this call must leave two and
    // not four.
    catalogo->CriaVendedor();
    EXPECT_EQ(Linhas("select empresa,tipo,nome=apelido,id_vendedor=recno,direitosenha is null from vendedor "
                     "order by recno"),
              QStringList({"Empresa|VENDEDOR|1|1|1|", "Empresa|GARÇOM|1|1|1|"}));
}

TEST_F(Configuracao, VendedorCopiaIdESoDigitosNoCelular) {
    catalogo->CriaVendedor();
    Preparar("delete from vendedor");
    // Brackets, blanks, hyphens, slashes, backslashes and dots are stripped, but a leading "+"
    // stays. In the fourth case the C++ literal yields two backslashes, which MySQL reads as one.
    // The ids cover 0 and null, which must be replaced, and set values, which must be kept.
    const struct {
        const char *id, *celular, *esperado;
    } casos[] = {
        {"0", "(71) 9988-7766", "7199887766"},   {"null", "71 99887766", "7199887766"},
        {"55", "71/9988-7766", "7199887766"},    {"56", "71\\\\9988.7766", "7199887766"},
        {"57", "7199887766", "7199887766"},      {"58", "+5571999887766", "+5571999887766"},
        {"59", "71.9988.7766 ", "7199887766"},
    };
    for (const auto &c : casos)
        Preparar(QStringLiteral("insert into vendedor (nome,id_vendedor,fonecelular) values ('x',%1,'%2')")
                     .arg(c.id, c.celular));
    catalogo->CriaVendedor();
    int linha = 0;
    // Rows come back in insertion order, so the n-th row belongs to the n-th case.
    for (const QString &r : Linhas("select recno,id_vendedor,fonecelular from vendedor order by recno")) {
        const auto &c = casos[linha++];
        const QStringList v = r.split('|');
        SCOPED_TRACE(c.celular);
        // An id of 0 or null must have become the row's own recno, read from v[0] because
        // numbering goes on after the deleted examples.
        EXPECT_EQ(v[1], QString(c.id) == "0" || QString(c.id) == "null" ? v[0] : QString(c.id));
        EXPECT_EQ(v[2], c.esperado);
    }
    // Without this count the loop would also pass on an empty result.
    EXPECT_EQ(linha, 7);
}

// CriaVendedor also brings vensenblob up to date: the two-column table grows to 12 columns and its
// row survives.
TEST_F(Configuracao, VendedorCompletaVenSenBlobAntiga) {
    Preparar("create table vensenblob (recno int auto_increment primary key, nome varchar(80))");
    Preparar("insert into vensenblob (nome) values ('vender')");
    catalogo->CriaVendedor();
    EXPECT_EQ(Colunas("vensenblob"), 12);
    EXPECT_EQ(Valor("select nome from vensenblob"), "vender");
}

// ---------------------------------------------------------------- company

TEST_F(Configuracao, EmpresaNovaComPadroesDaNFe) {
    // This test also reads empresalocal from configgrla0; the other tests that call CriaEmpresa
    // leave this step out and do not read that table.
    db->CriaConfigMaq();
    catalogo->CriaEmpresa();
    EXPECT_EQ(Linhas("select descricao,ativo,id_empresa=recno,NFeMargemDireita,NFeMargemEsquerda,NFeVisualizar,"
                     "nfeCasasDecimaisQtde,nfeCasasDecimaisValor,nfeTentativasReenviar,nfeAguardarReenviar,"
                     "MigracaoIniNfe,NfeAjusteAguardaRetorno from empresa"),
              QStringList{"Empresa|S|1|0|-1|F|0|2|5|0|N|F|"});
    EXPECT_EQ(Valor("select nfeLocalGravacaoHd from empresa"), CaminhoSistema("nfe"));
    EXPECT_EQ(Valor("select empresalocal from configgrla0"), "Empresa");
    // configgeral was missing, so it was defined too.
    EXPECT_EQ(Valor("select count(*) from configgeral"), "1");
}

TEST_F(Configuracao, EmpresaReparaIdEAtivo) {
    catalogo->CriaEmpresa();
    Preparar("delete from empresa");
    // A and B cover both unset forms of each column, 0 and null for the id, null and empty for
    // ativo. C has both set and must keep 9 and "N".
    Preparar("insert into empresa (descricao,id_empresa,ativo) values ('A',0,null),('B',null,''),('C',9,'N')");
    catalogo->CriaEmpresa();
    // For A and B the middle column is the test id_empresa=recno, which prints 1 when true; for C
    // it is the stored id.
    EXPECT_EQ(Linhas("select descricao,if(descricao='C',id_empresa,id_empresa=recno),ativo from empresa "
                     "order by descricao"),
              QStringList({"A|1|S|", "B|1|S|", "C|9|N|"}));
}

// Only companies that have not set a tax flag take the network option's value.
TEST_F(Configuracao, EmpresaFlagsFiscaisSoOndeNulos) {
    // A configgeral that exists, even with a single column, keeps CriaEmpresa from defining it, so
    // the cfblob written by hand on the next lines is the one consulted.
    Preparar("create table configgeral (recno int auto_increment primary key)");
    Preparar("create table cfblob (recno int auto_increment primary key, nome varchar(80), status varchar(1))");
    Preparar("insert into cfblob (nome,status) values ('empresasimplesnacional','T'),('calcularicmsretido','F')");
    catalogo->CriaEmpresa();
    Preparar("delete from empresa");
    // A takes both options (T and F), B keeps its opposite values, and C keeps T and takes only
    // the second. No option row exists for nfebasecalculocomfrete, which ends as F for all three.
    Preparar("insert into empresa (descricao,empresasimplesnacional,calcularicmsretido) values "
             "('A',null,null),('B','F','T'),('C','T',null)");
    catalogo->CriaEmpresa();
    EXPECT_EQ(Linhas("select descricao,empresasimplesnacional,calcularicmsretido,nfebasecalculocomfrete "
                     "from empresa order by descricao"),
              QStringList({"A|T|F|F|", "B|F|T|F|", "C|T|F|F|"}));
    // An existing configgeral, even empty, is not defined again.
    EXPECT_EQ(Colunas("configgeral"), 1);
    EXPECT_EQ(Valor("select count(*) from configgeral"), "0");
}

TEST_F(Configuracao, GradeMovimentoVaziaRecriadaComLinhasSoAtualizada) {
    Preparar("create table grademovimento (recno int auto_increment primary key, sobra int)");
    catalogo->CriaGradeMovimento();
    EXPECT_EQ(Colunas("grademovimento"), 9);  // the empty table was rebuilt

    Preparar("alter table grademovimento add sobra int");
    // Stands for the sale lines from which grademovimento fetches its company, number, machine and
    // code. Its only row gets recno 1, the value both id_vendadet below point to.
    Preparar("create table vendadet (recno int auto_increment primary key, empresa varchar(15), numero varchar(20), "
             "maquina varchar(2), codigo varchar(11))");
    Preparar("insert into vendadet (empresa,numero,maquina,codigo) values ('E1','VN-1','a0','P1')");
    Preparar("insert into grademovimento (id_vendadet,qtde,sobra) values ('1',2,7),('1',3,8)");
    Preparar("update grademovimento set numero='VN-9',empresa='E9' where qtde=3");
    catalogo->CriaGradeMovimento();
    // The nine defined columns plus sobra: with rows present the table is altered in place, so the
    // extra column and its values 7 and 8 survive.
    EXPECT_EQ(Colunas("grademovimento"), 10);
    EXPECT_EQ(Linhas("select empresa,numero,maquina,codigo,sobra from grademovimento order by recno"),
              QStringList({"E1|VN-1|a0|P1|7|", "E9|VN-9|||8|"}));
}

// ---------------------------------------------------------------- pick lists

TEST_F(Configuracao, ListasDaMaquinaRecriadasVazias) {
    // Pairs each definition with the table it makes. The names are variables copied here, so they
    // must already be set when the test body starts.
    const struct {
        CriaTabela cria;
        QString tabela;
    } listas[] = {{&TGenericoDb::CriaMaqVenTp, TabelaVenTp},
                  {&TGenericoDb::CriaTmpEmpresaV, TabelaTempEmpresaV},
                  {&TGenericoDb::CriaTmpMarca, TabelaMarca}};
    for (const auto &l : listas) {
        SCOPED_TRACE(l.tabela.toStdString());
        (catalogo.get()->*l.cria)(nullptr);
        // Leaves a row behind so that the second call has something to remove; without it an
        // untouched table would pass too.
        Preparar("insert into `" + BancoDoTipo("tmp") + "`." + l.tabela + " (recno) values (null)");
        (catalogo.get()->*l.cria)(nullptr);
        EXPECT_EQ(Valor("select count(*) from `" + BancoDoTipo("tmp") + "`." + l.tabela), "0");
    }
}

}  // namespace
