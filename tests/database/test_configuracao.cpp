// Loading the network, company and machine configuration into the globals.
#include "ambiente.h"

#include "core/configuracao.h"
#include "core/senhasseladas.h"
#include "platform/cripto/cofre.h"
#include "database/arquivosbanco.h"

#include <QtCore/QFile>

#include <functional>
#include "core/zvlog.h"
#include "core/tabelasmaquina.h"
#include "core/variaveis.h"

using namespace zv;
using namespace zv::teste;

namespace {

// Seeds one small network, with a general row, two companies, a user and the options, so that each
// load can be checked against known values. The loaded values are globals, and a test that loads
// twice sees what the first load left.
class Configuracao : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // A fixed server clock, so that whatever depends on the date gives the same result on any
        // day.
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(8, 0)));
        holder = std::make_unique<TVariaveis>();
        CodigoMaquina = "a0";
        // Emptied because these globals may still hold what an earlier test loaded.
        TabelaCfBalcao.clear();
        EmpresaAtual.clear();
        // The starting symbol matters: a country without a currency of its own in the load keeps
        // whatever symbol stands here.
        SimboloMoeda = "R$";
        NomeModulo.setText("Zelvar Desktop Zoza Fiscal");
        Preparar("create table configgeral (recno int auto_increment primary key, Empresa varchar(60), "
                 "EnderecoEmpresa1 varchar(60), EnderecoEmpresa2 varchar(60), CidadeEmpresa varchar(40), "
                 "TipoClinica varchar(20), FormatoData varchar(12), AtividadeBloqueio varchar(40), "
                 "VidaExibirTipoCliente varchar(10), NomeExtra1 varchar(20), NomeExtra2 varchar(20), "
                 "NomeExtra3 varchar(20), NomePrecoVenda varchar(20), NomePrecoPromocao varchar(20), "
                 "NomePrecoRevenda varchar(20), NomePrecoPromocaoRevenda varchar(20), DescontoMaximo double, "
                 "metodoaproximacao char(1), PontoSerial text, pais varchar(20))");
        // Values chosen to be corrected or filled in: method "X" is not accepted, the country is
        // blank and the serial ports end in a line break. The columns left out are null, which
        // makes the load use its defaults.
        Preparar("insert into configgeral (Empresa,EnderecoEmpresa1,EnderecoEmpresa2,FormatoData,NomePrecoVenda,"
                 "DescontoMaximo,metodoaproximacao,PontoSerial,pais) values ('Loja Geral','Rua A','Centro',"
                 "'dd/mm/yy','Preço Cheio',10,'X','COM1\\r\\nCOM2\\r\\n','')");
        Preparar("create table vendedor (recno int auto_increment primary key, apelido varchar(20), "
                 "empresa varchar(15), descontopercentual double)");
        // The user's limit of 15 is above the general 10, so the tests can tell which of the two
        // was used.
        Preparar("insert into vendedor (apelido,empresa,descontopercentual) values ('Ana','FILIAL',15)");
        Preparar("create table empresa (recno int auto_increment primary key, id_empresa int, descricao varchar(15), "
                 "empresanomecompleto varchar(60), vendamensagem varchar(60), vendadados varchar(60), "
                 "siglaestado char(2), razaosocial varchar(60), fantasia varchar(60))");
        // MATRIZ has a full name and an address. FILIAL leaves those blank but has a legal and a
        // trade name, which the name test falls back on.
        Preparar("insert into empresa (id_empresa,descricao,empresanomecompleto,vendamensagem,vendadados,siglaestado,"
                 "razaosocial,fantasia) values (1,'MATRIZ','Matriz Ltda','','Av. B','BA','',''),"
                 "(2,'FILIAL','','','','SP','Filial Comercio Ltda','Filial')");
        Preparar("create table configsumavia (recno int auto_increment primary key, cartaoprincipal varchar(20), "
                 "cartaosecundario varchar(20), AngolaNif varchar(10), ClienteExtra1 varchar(20), "
                 "ClienteExtra2 varchar(20), VendaCustoPrincipal varchar(20), VendaCustoSecundario varchar(20), "
                 "VendaFormaPagamento varchar(20), VendaContaCliente varchar(20), parcela1 varchar(5), "
                 "parcela2 varchar(5), parcela3 varchar(5), parcela4 varchar(5), parcela5 varchar(5), "
                 "parcela6 varchar(5), parcela7 varchar(5), multaatraso varchar(10), JurosMora varchar(10), "
                 "DiasAtrasoBloqueio varchar(10), VendaVendedor varchar(20), CompraVendedor varchar(20))");
        // Text in number columns: "2,5" has a decimal comma, while "abc" and "x" are no numbers
        // and must load as 0.
        Preparar("insert into configsumavia (cartaoprincipal,parcela1,parcela2,multaatraso,JurosMora,"
                 "DiasAtrasoBloqueio,VendaVendedor) values ('Visa','1','30','2,5','abc','x','JOAO SILVA')");
        Preparar("create table formapag (recno int auto_increment primary key, Descricao varchar(30), "
                 "administracao double, tarifa double, dias int, avistaouparcelado char(1), "
                 "tipopagamento varchar(20), ativo char(1), usarvenda char(1))");
        // One row per option. An option without a row loads as false, just like one with "F".
        Preparar("create table cfblob (recno int auto_increment primary key, nome varchar(60), status char(1))");
        Preparar("insert into cfblob (nome,status) values ('EstoqueNegativo','T'),('ClienteCpfObriga','T'),"
                 "('numeracaomultiempresa','T'),('mudadiautil','F')");
        Preparar("create table estoqueunidade (recno int auto_increment primary key, unidade varchar(6))");
        Preparar("create table configmaroki (recno int auto_increment primary key, FtpEndereco varchar(40), "
                 "FtpPasta varchar(40), FtpUsuario varchar(20), FTPSenha varchar(20))");
        Preparar("insert into configmaroki (FtpEndereco,FtpPasta,FtpUsuario,FTPSenha) "
                 "values ('ftp.exemplo.com.br','/dados','cliente','s3')");
        ServicosConfig().CarregarIbpTax = [this](const QString &uf) { ibptax.append(uf); };
        ServicosConfig().InstalarDllsFiscais = [this] { ++instalacoes; };
    }
    void TearDown() override {
        ServicosConfig() = {};
        holder.reset();
        TabelaConfigGrl.clear();
        TabelaCfGrlBlob.clear();
        CodigoMaquina.clear();
        NomeModulo.clear();
        BancoZv::TearDown();
    }
    // The machine's tables, as the structure pass leaves them.
    void CriarTabelasMaquina() {
        // The names are set first because the two calls below take no argument and can know the
        // tables only through the globals.
        TabelaConfigGrl = "configgrla0";
        TabelaCfGrlBlob = "cfgrlbloba0";
        CriaTabelaLog();
        db->CriaConfigMaq();
    }

    std::unique_ptr<TVariaveis> holder;
    QStringList ibptax;
    int instalacoes = 0;
    RoteiroMensagens roteiro;
};

}  // namespace

// One full load checked value by value, then a second one to show what is worked out again and
// what is done just once.
TEST_F(Configuracao, CarregaConfiguracaoGeralDaRede) {
    EmpresaAtual = "MATRIZ";
    // The name follows the machine code "a0". Its single row starts with p1 = 9 to show that the
    // load overwrites it.
    Preparar("create table cfbalcaoa0 (recno int auto_increment primary key, p1 int, p2 int, p3 int, p4 int, "
             "p5 int, p6 int, p7 int)");
    Preparar("insert into cfbalcaoa0 (p1) values (9)");
    holder->SetConfiguracaoGlobal();

    // The three sets share no character, so a movement type belongs to at most one of them.
    EXPECT_EQ(TiposEntradaEstoque, "247BFZ");
    EXPECT_EQ(TiposSaidaEstoque, "01568AHLPU");
    EXPECT_EQ(TiposSemEstoque, "39CDEGISNMRTXVYKJW");
    EXPECT_EQ(TipoSupervisor, "Supervisor");
    EXPECT_EQ(PaisSistema, "BRASIL");
    EXPECT_EQ(SimboloMoeda, "R$");
    // The company's own row wins where it is filled.
    EXPECT_EQ(NomeEmpresaCompleto, "Matriz Ltda");
    EXPECT_EQ(EnderecoEmpresa1, "Av. B");
    // The second line of the address still comes from the general row, so the company's row
    // replaces values one by one and not as a block.
    EXPECT_EQ(EnderecoEmpresa2, "Centro");
    // No seeded row names a city or a kind of clinic. This value and the next are the load's own
    // defaults.
    EXPECT_EQ(CidadeEmpresa, "Salvador");
    EXPECT_EQ(TipoClinica, "Dentária");
    EXPECT_EQ(FormatoDataSistema, "dd/mm/yy");
    // The break after "COM2" does not add an empty third port.
    EXPECT_EQ(holder->ListPontoSerial, QStringList({"COM1", "COM2"}));
    EXPECT_EQ(NomePrecoVenda, "Preço Cheio");
    // Only the sale price has a name in the table. The other labels are made from the currency
    // symbol and a fixed text.
    EXPECT_EQ(NomePrecoPromocao, "R$ Promoção");
    EXPECT_EQ(NomePrecoRevenda, "R$ Revenda");
    EXPECT_EQ(NomePrecoPromocaoRevenda, "R$ Prom Revenda");
    // The larger of the general limit, 10, and the user's own, 15.
    EXPECT_DOUBLE_EQ(DescontoMaximo, 15);
    EXPECT_EQ(MetodoAproximacao, "A");
    // The corrected method is also written back to the table, so the stored "X" is gone after one
    // load.
    EXPECT_EQ(Valor("select metodoaproximacao from configgeral"), "A");

    EXPECT_EQ(cartaoprincipal, "Visa");
    EXPECT_EQ(AngolaNif, "NIF");
    EXPECT_DOUBLE_EQ(multaatraso, 2.5);
    EXPECT_DOUBLE_EQ(JurosMora, 0);
    EXPECT_EQ(DiasAtrasoBloqueio, 0);
    EXPECT_EQ(VendaVendedor, "Joao Silva");
    // The instalments "1" and "30" replace the 9, and the blank ones are stored as 0. concat_ws
    // skips nulls, so the zeros in the result show that real numbers were written.
    EXPECT_EQ(Valor("select concat_ws(',',p1,p2,p3,p7) from cfbalcaoa0"), "1,30,0,0");

    // Three ways to reach a value: a row with "T", a row with "F" and, for ExibirSaldo, no row at
    // all.
    EXPECT_TRUE(EstoqueNegativo);
    EXPECT_FALSE(mudadiautil);
    EXPECT_FALSE(ExibirSaldo);
    EXPECT_TRUE(xmlignoraunidrelacionada);  // no unit rows
    Preparar("insert into estoqueunidade (unidade) values ('CX')");
    // This second load turns the flag off now that a unit exists, so the flag is worked out afresh
    // at each load. It also gives the exchange method a second chance to be inserted, which the
    // count of 1 below rules out.
    holder->SetConfiguracaoGlobal();
    EXPECT_FALSE(xmlignoraunidrelacionada);

    // The exchange payment method is created once.
    EXPECT_EQ(Valor("select concat(count(*),'|',max(tipopagamento),'|',max(ativo),max(usarvenda),'|',"
                    "max(avistaouparcelado)) from formapag where descricao='TROCA'"),
              "1|OUTRAS|SS|P");
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}

// A new installation's "Configure ..." name gives way to the name the company's row has.
TEST_F(Configuracao, NomeDaEmpresaEmLugarDoTextoDeConfigurar) {
    // The order of choice: the company's full name, then a real general name, then the legal name,
    // then the trade name. When the company has none of them, the "Configure" text stays, as in
    // the fourth case.
    const struct {
        const char *geral, *empresa, *razao, *fantasia, *nome;
    } casos[] = {
        {"Configure Nome da Sua Empresa", "FILIAL", "Filial Comercio Ltda", "Filial", "Filial Comercio Ltda"},
        {"Configure Nome da Sua Empresa", "FILIAL", "", "Filial", "Filial"},
        {"", "FILIAL", "Filial Comercio Ltda", "", "Filial Comercio Ltda"},
        {"Configure Nome da Sua Empresa", "FILIAL", "", "", "Configure Nome da Sua Empresa"},
        {"Loja Geral", "FILIAL", "Filial Comercio Ltda", "", "Loja Geral"},
        {"Configure Nome da Sua Empresa", "MATRIZ", "", "", "Matriz Ltda"},
    };
    for (const auto &c : casos) {
        Preparar(QString("update configgeral set Empresa='%1'").arg(c.geral));
        // Touches FILIAL alone. The MATRIZ case therefore still has its seeded full name, which
        // wins over the general text.
        Preparar(QString("update empresa set razaosocial='%1',fantasia='%2' where descricao='FILIAL'")
                     .arg(QString::fromUtf8(c.razao), QString::fromUtf8(c.fantasia)));
        EmpresaAtual = c.empresa;
        holder->SetConfiguracaoGlobal();
        EXPECT_EQ(NomeEmpresaCompleto, QString::fromUtf8(c.nome)) << c.geral << "/" << c.razao;
    }
}

TEST_F(Configuracao, PaisMoedaEMetodoDeAproximacao) {
    // The cases run in order on the same globals. BRASIL comes last so that the symbol is "R$"
    // again when the country without a currency is tried below.
    const struct {
        const char *pais, *metodo, *simbolo, *singular, *plural, *promocao, *metodoFinal;
    } casos[] = {
        {"", "T", "R$", "REAL", "REAIS", "R$ Promoção", "T"},
        {"ANGOLA", "A", "Kz", "KWANZA", "KWANZAS", "Kz Promoção", "A"},
        {"JAPÃO", "", "\u00a5", "YEN", "YENS", "\u00a5 Promoção", "A"},
        {"BRASIL", "Z", "R$", "REAL", "REAIS", "R$ Promoção", "A"},
    };
    for (const auto &c : casos) {
        Preparar(QString("update configgeral set pais='%1', metodoaproximacao='%2'").arg(c.pais, c.metodo));
        holder->SetConfiguracaoGlobal();
        EXPECT_EQ(PaisSistema, QString(c.pais).isEmpty() ? QString("BRASIL") : QString(c.pais));
        EXPECT_EQ(SimboloMoeda, c.simbolo) << c.pais;
        EXPECT_EQ(MoedaSingular, c.singular) << c.pais;
        EXPECT_EQ(MoedaPlural, c.plural) << c.pais;
        // The label carries the symbol of the same load, so the currency has to be settled before
        // the price names are built.
        EXPECT_EQ(NomePrecoPromocao, c.promocao) << c.pais;
        // "T" and "A" are accepted and stay. The blank and the "Z" are both replaced by "A" in the
        // table itself.
        EXPECT_EQ(Valor("select metodoaproximacao from configgeral"), c.metodoFinal) << c.pais;
    }
    // Another country keeps the currency reached so far.
    Preparar("update configgeral set pais='PORTUGAL'");
    holder->SetConfiguracaoGlobal();
    EXPECT_EQ(PaisSistema, "PORTUGAL");
    EXPECT_EQ(SimboloMoeda, "R$");
}

// An existing exchange method is put right in place when its type is wrong, and is then also made
// active and usable in sales. With the right type, in whatever case, the row keeps its "N" marks.
TEST_F(Configuracao, FormaPagamentoTrocaCorrigida) {
    const struct {
        const char *tipo, *esperado;
    } casos[] = {{"DINHEIRO", "OUTRAS|S|S"}, {"outras", "outras|N|N"}};
    for (const auto &c : casos) {
        // Removes the row of the case before. The load would otherwise find two methods of that
        // name and the single-row query below would not hold.
        Preparar("delete from formapag");
        Preparar(QString("insert into formapag (Descricao,tipopagamento,ativo,usarvenda) values ('TROCA','%1','N','N')")
                     .arg(c.tipo));
        holder->SetConfiguracaoGlobal();
        EXPECT_EQ(Valor("select concat(tipopagamento,'|',ativo,'|',usarvenda) from formapag"), c.esperado) << c.tipo;
        EXPECT_EQ(Valor("select count(*) from formapag"), "1");
    }
}

// The machine's company comes first and the user's is the fallback. The freshly created machine
// table names no company, so the first call gives Ana's FILIAL.
TEST_F(Configuracao, EmpresaPadraoDaMaquinaOuDoUsuario) {
    CriarTabelasMaquina();
    holder->DefineEmpresaPadrao();
    EXPECT_EQ(TabelaConfigGrl, "configgrla0");
    EXPECT_EQ(EmpresaAtual, "FILIAL");

    Preparar("update configgrla0 set empresalocal='MATRIZ'");
    holder->DefineEmpresaPadrao();
    EXPECT_EQ(EmpresaAtual, "MATRIZ");

    // A machine code out of form never reaches a table name.
    CodigoMaquina = "a0 union select 'X'";
    holder->DefineEmpresaPadrao();
    // Back to the user's company, although configgrla0 still says MATRIZ: with a malformed code
    // the machine's row is not read, and the value of the call before does not linger.
    EXPECT_EQ(EmpresaAtual, "FILIAL");
}

TEST_F(Configuracao, ApelidoComCuringaLeSoALinhaDoUsuario) {
    // "A%" and "_na" are nicknames as typed, never patterns that reach Ana's row.
    Preparar("insert into vendedor (apelido,empresa,descontopercentual) values ('A%','MATRIZ',2),('_na','MATRIZ',3)");
    const struct {
        const char *apelido, *empresa;
        double desconto;
    } casos[] = {{"A%", "MATRIZ", 2}, {"_na", "MATRIZ", 3}, {"Ana", "FILIAL", 15}, {"%", "", 0}};
    // "%" is nobody's nickname, so it finds no company and no discount. Read as a pattern it would
    // match every user.
    for (const auto &c : casos) {
        ApelidoUsuario = c.apelido;
        // The test creates no tables for machine "zz", so the company can come only from the
        // user's row.
        CodigoMaquina = "zz";
        holder->DefineEmpresaPadrao();
        EXPECT_EQ(EmpresaAtual, c.empresa) << c.apelido;
        // Set again because the "%" case has just left it empty, and the load below should run
        // with the same company each time.
        EmpresaAtual = "MATRIZ";
        holder->SetConfiguracaoGlobal();
        // The limits 2, 3 and 0 all give 10, and Ana's gives 15. A 15 for "A%" or "_na" would mean
        // that her row was read.
        EXPECT_DOUBLE_EQ(DescontoMaximo, qMax(c.desconto, 10.0)) << c.apelido;  // 10: the general limit
    }
}

TEST_F(Configuracao, ConjuntosDeOpcoes) {
    CarregarOpcoesModulo("TODOS");
    EXPECT_EQ(NomeBancoRede, banco->nome());
    // The final dot is part of the value, so a table name can be put straight after it.
    EXPECT_EQ(NomeBancoTemp, banco->nome() + "tmp.");
    EXPECT_EQ(FtpEndereco, "ftp.exemplo.com.br");
    EXPECT_EQ(FTPSenha, "s3");
    EXPECT_TRUE(numeracaomultiempresa);
    EXPECT_FALSE(baixausarvalorprevisto);
    // This load sets the standard four-digit year whatever the company uses. SetConfiguracaoGlobal
    // therefore has to come after it, as below, for the company's "dd/mm/yy" to hold.
    EXPECT_EQ(FormatoDataSistema, "dd/mm/yyyy");
    EXPECT_EQ(FormatoValor, "#,##0.00");
    // The network load that follows at login leaves the company's own date format.
    holder->SetConfiguracaoGlobal();
    EXPECT_EQ(FormatoDataSistema, "dd/mm/yy");

    // This option is read from the machine's list and not from cfblob, which has no row for it.
    holder->ListaConfigLocal = {"paisvidatitular"};
    CarregarOpcoesModulo("cliente");
    EXPECT_TRUE(ClienteCpfObriga);
    EXPECT_FALSE(ClienteCnpjObriga);
    EXPECT_TRUE(paisvidatitular);
}

// The file server's password, stored sealed, reaches the transfers opened; the clear one of an
// earlier version still does (above), and a seal this station cannot open gives no password.
TEST_F(Configuracao, SenhaDoFtpSeladaChegaAbertaAoUso) {
    // The key file is one line of 64 hexadecimal digits, which stand for 32 bytes, and its mode
    // lets just the owner read and write it.
    ASSERT_TRUE(GravarArquivoAtomico(ArquivoChaveSenhas(), QByteArray(64, '7') + '\n', 0600));
    QString selada, erro;
    ASSERT_TRUE(SelarSenha("S3nha-do-FTP", false, "configmaroki", "FTPSenha", selada, erro)) << erro.toStdString();
    // The column was made for 20 characters, and the sealed text is much longer than the password
    // inside it.
    Preparar("alter table configmaroki modify FTPSenha varchar(255)");
    Preparar("update configmaroki set FTPSenha='" + selada + "'");
    CarregarOpcoesModulo("TODOS");
    EXPECT_EQ(FTPSenha, "S3nha-do-FTP");
    // Another key takes the place of the one that made the seal. The global still holds the
    // password opened before, so the empty result also shows that a failed opening clears it.
    ASSERT_TRUE(GravarArquivoAtomico(ArquivoChaveSenhas(), QByteArray(64, '8') + '\n', 0600));
    CarregarOpcoesModulo("TODOS");
    EXPECT_EQ(FTPSenha, "");
    // Removed so that a later test does not start with this station's key.
    QFile::remove(ArquivoChaveSenhas());
}

// A seal opens only in the column, and for a company's row only in the row, it was made for:
// the certificate's password pasted into the file server's opens to nothing there, so it is
// never sent to a host of someone's choosing, nor does one company's open in another's row. A
// seal of an earlier version bound to nothing opens nowhere; the first start of a station with
// the key seals it again where it stands, bound.
TEST_F(Configuracao, SeloSoAbreNaSuaColunaELinha) {
    // Kept in a variable as well as in the file, because further down the test makes a seal of the
    // older form directly with the same key.
    const QByteArray chave(32, '\x37');
    ASSERT_TRUE(GravarArquivoAtomico(ArquivoChaveSenhas(), chave.toHex() + '\n', 0600));
    QString selada, senha, erro;
    EXPECT_FALSE(SelarSenha("Certificado#1", false, "configfiscal", "senha", selada, erro));  // whose row?
    ASSERT_TRUE(SelarSenha("Certificado#1", false, "configfiscal", "senha", selada, erro, "1")) << erro.toStdString();
    // The place is the table, the column and the row together. Case does not matter in the first
    // two, but another row, a missing row, another column or another table each keep the seal
    // shut.
    const struct {
        const char *tabela, *coluna, *linha;
        bool abre;
    } casos[] = {
        {"configfiscal", "senha", "1", true},       {"CONFIGFISCAL", "Senha", "1", true},
        {"configfiscal", "senha", "2", false},      {"configfiscal", "senha", "", false},
        {"configmaroki", "FTPSenha", "", false},    {"configfiscal", "senha2", "1", false},
        {"vendedor", "senharede", "1", false},      {"configgrl", "SenhaFTP", "", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna + "#" + c.linha);
        // Emptied before each case, so that the password of a case that opened cannot be taken for
        // the result of the next.
        senha.clear();
        EXPECT_EQ(AbrirSenha(selada, c.tabela, c.coluna, senha, erro, c.linha), c.abre) << erro.toStdString();
        EXPECT_EQ(senha, c.abre ? "Certificado#1" : "");
    }
    // Pasted into the file server's password: the transfers get none.
    Preparar("alter table configmaroki modify FTPSenha varchar(255)");
    Preparar("update configmaroki set FTPSenha='" + selada + "'");
    CarregarOpcoesModulo("TODOS");
    EXPECT_EQ(FTPSenha, "");
    // A per-machine table's seal is bound to its base name: the same setting on any station.
    const QString tabelaAntes = TabelaConfigGrl;
    // The global names the current station's table. The seal made for configgrla0 opens under the
    // base name, and under configgrlb1 once that is the current table, since both reduce to
    // "configgrl".
    TabelaConfigGrl = "configgrla0";
    ASSERT_TRUE(SelarSenha("Ftp-Local", false, "configgrla0", "SenhaFTP", selada, erro)) << erro.toStdString();
    EXPECT_TRUE(AbrirSenha(selada, "configgrl", "SenhaFTP", senha, erro) && senha == "Ftp-Local") << erro.toStdString();
    TabelaConfigGrl = "configgrlb1";  // the same setting of another station
    EXPECT_TRUE(AbrirSenha(selada, "configgrlb1", "SenhaFTP", senha, erro) && senha == "Ftp-Local") << erro.toStdString();
    TabelaConfigGrl = tabelaAntes;

    // An earlier seal, bound to nothing: read anywhere it opens to nothing, and the file server
    // gets no password from it; the start seals it again where it stands, bound, and it works on.
    QByteArray antigo;
    // Made without a place, which gives the older form. SelarSenha would bind the seal to its
    // column, so it cannot be used here.
    ASSERT_TRUE(cripto::Selar(chave, "velha", antigo, erro));
    const QString guardadaAntiga = "ZVS1:" + QString::fromLatin1(antigo.toBase64());
    senha.clear();
    EXPECT_FALSE(AbrirSenha(guardadaAntiga, "configmaroki", "FTPSenha", senha, erro));
    EXPECT_EQ(senha, "");
    Preparar("update configmaroki set FTPSenha='" + guardadaAntiga + "'");
    CarregarOpcoesModulo("TODOS");
    EXPECT_EQ(FTPSenha, "");
    // Opens the old seal with the key and stores a new one in the same column. Until this has run,
    // the load above gives an empty password.
    ResselarSelosAntigos(db->Rede);  // the first start of a station with the key
    const QString nova = Valor("select FTPSenha from configmaroki");
    // configmaroki has no row number in its seals, so the new one carries "ZVS2:". A seal tied to
    // a user's row gets "ZVS3:", as the next test shows.
    EXPECT_TRUE(nova.startsWith("ZVS2:")) << nova.toStdString();
    EXPECT_TRUE(AbrirSenha(nova, "configmaroki", "FTPSenha", senha, erro) && senha == "velha") << erro.toStdString();
    EXPECT_FALSE(AbrirSenha(nova, "configmaroki", "SmtpSenha", senha, erro));
    CarregarOpcoesModulo("TODOS");
    EXPECT_EQ(FTPSenha, "velha");
    QFile::remove(ArquivoChaveSenhas());
}

// Last round's seals are sealed again once, where they stand, by the first start of a station
// with the key, and work on. After that an old seal pasted into another row (another user's)
// opens nowhere, before and after a login or another start, and none of them seals it there.
TEST_F(Configuracao, SeloAntigoResseladoUmaVezOndeEstaENaoViaja) {
    const QByteArray chave(32, '\x37');
    ASSERT_TRUE(GravarArquivoAtomico(ArquivoChaveSenhas(), chave.toHex() + '\n', 0600));
    // Builds a stored value of an older form: the prefix, then the sealed bytes in Base64. lugar
    // is the text the seal is bound to, and an empty one binds it to nothing.
    const auto antigo = [&](const char *prefixo, const QByteArray &senha, const QByteArray &lugar) {
        QByteArray selado;
        QString erro;
        EXPECT_TRUE(cripto::Selar(chave, senha, selado, erro, lugar)) << erro.toStdString();
        return QString::fromLatin1(prefixo) + QString::fromLatin1(selado.toBase64());
    };
    // User 3's e-mail password bound to its column only, and the mail server's bound to nothing.
    const QString doTres = antigo("ZVS2:", "Email-do-3", "zelvar:vendedor.emailsenha");
    const QString smtp = antigo("ZVS1:", "Smtp-velha", QByteArray());
    // The fixture's table has neither a user number nor an e-mail password. Ana's row keeps both
    // null, and the test works with the two users added below.
    Preparar("alter table vendedor add id_vendedor int, add emailsenha varchar(255)");
    Preparar("insert into vendedor (apelido,id_vendedor,emailsenha) values ('Tres',3,'" + doTres + "'),('Nove',9,'')");
    Preparar("alter table configmaroki add SmtpSenha varchar(255)");
    Preparar("update configmaroki set SmtpSenha='" + smtp + "'");
    QString senha, erro;
    EXPECT_FALSE(AbrirSenha(doTres, "vendedor", "emailsenha", senha, erro, "9"));
    EXPECT_FALSE(AbrirSenha(doTres, "vendedor", "emailsenha", senha, erro, "3"));  // not even in its own row

    ResselarSelosAntigos(db->Rede);
    const QString tres = Valor("select emailsenha from vendedor where id_vendedor=3");
    // The prefix changes from "ZVS2:" to "ZVS3:", because the new seal also holds the user's
    // number. That is why it opens for "3" and not for "9".
    EXPECT_TRUE(tres.startsWith("ZVS3:")) << tres.toStdString();
    EXPECT_TRUE(AbrirSenha(tres, "vendedor", "emailsenha", senha, erro, "3") && senha == "Email-do-3") << erro.toStdString();
    EXPECT_FALSE(AbrirSenha(tres, "vendedor", "emailsenha", senha, erro, "9"));
    const QString servidor = Valor("select SmtpSenha from configmaroki");
    EXPECT_TRUE(AbrirSenha(servidor, "configmaroki", "SmtpSenha", senha, erro) && senha == "Smtp-velha")
        << erro.toStdString();

    // Run in this order on the same stored value: as pasted, after the sealing done at a login,
    // and after another start. Each step is checked before the next begins.
    const struct {
        const char *caso;
        std::function<void()> depois;
    } momentos[] = {
        {"colada", [] {}},
        {"depois de um login", [&] { SelarSenhasUsuarios(db->Rede); }},
        {"depois de outra partida", [&] { ResselarSelosAntigos(db->Rede); }},
    };
    // Both older forms are tried, the one bound to the column and the one bound to nothing. The
    // update puts the pasted text into user 9's row before the three moments run.
    for (const QString &colada : {doTres, smtp}) {
        Preparar("update vendedor set emailsenha='" + colada + "' where id_vendedor=9");
        for (const auto &m : momentos) {
            SCOPED_TRACE(colada.left(4).toStdString() + " " + m.caso);
            m.depois();
            const QString guardada = Valor("select emailsenha from vendedor where id_vendedor=9");
            // The stored text is the same to the letter. Neither call made a new seal for user 9
            // from it, nor sealed the pasted text again as if it were a password typed in clear.
            EXPECT_EQ(guardada, colada);
            senha.clear();
            EXPECT_FALSE(AbrirSenha(guardada, "vendedor", "emailsenha", senha, erro, "9"));
            EXPECT_EQ(senha, "");
        }
    }
    // User 3's new seal is untouched by the repeated passes: once in the current form, a seal is
    // not made again.
    EXPECT_EQ(Valor("select emailsenha from vendedor where id_vendedor=3"), tres);
    QFile::remove(ArquivoChaveSenhas());
}

// Starts without the machine's tables. A single local load has to name them from the code "a0",
// create them and fill in the 97 default options before it reads any of them.
TEST_F(Configuracao, MaquinaNovaGanhaSuasTabelasEOpcoesPadrao) {
    EmpresaAtual = "FILIAL";
    holder->SetConfiguracaoLocal();
    EXPECT_EQ(TabelaConfigGrl, "configgrla0");
    EXPECT_EQ(TabelaCfGrlBlob, "cfgrlbloba0");
    EXPECT_EQ(Valor("select count(*) from cfgrlbloba0"), "97");
    EXPECT_TRUE(holder->ListaConfigLocal.contains("backupautomatico"));
    EXPECT_TRUE(BackupNaSaida);
    EXPECT_TRUE(ImprimeAmarelo);
    EXPECT_TRUE(MensageiroAtivo);
    // A blank machine company keeps the company chosen at login.
    EXPECT_EQ(EmpresaAtual, "FILIAL");
    // The state is that of FILIAL's row, the company in force, and the load was asked for once.
    EXPECT_EQ(ibptax, QStringList{"SP"});  // no tax-table file yet
    EXPECT_EQ(instalacoes, 1);

    // The options are unchanged from the load before, so the name of the edition alone turns this
    // flag off.
    NomeModulo.setText("Zelvar Relatório");
    holder->SetConfiguracaoLocal();
    EXPECT_FALSE(MensageiroAtivo);
}

// The same load with tables that already hold values: the machine's own settings must come
// through, cut or trimmed where needed.
TEST_F(Configuracao, ValoresDaMaquinaETabelaDeImpostos) {
    CriarTabelasMaquina();
    // Some values are longer or looser than what is kept: the ten digits of matrizftp are cut to
    // the first eight, and " 80mm " loses its blanks. The blank tipocaixa is there for the last
    // check.
    Preparar("update configgrla0 set backupprogramado='22:00', empresalocal='MATRIZ', matrizftp='0123456789', "
             "caixapapel='A4', precontapapel=' 80mm ', enderecoftp='ftp.filial', tipoprecoaplicar='P2', tipocaixa=''");
    // Both options are "T" by default. Turning them off is what makes MensageiroAtivo and
    // BackupNaSaida false below.
    Preparar("update cfgrlbloba0 set status='F' where nome in ('brisolativo','backupautomatico')");
    Preparar("update cfgrlbloba0 set status='T' where nome='usotouchscreen'");
    EmpresaAtual = "FILIAL";
    holder->SetConfiguracaoLocal();
    EXPECT_EQ(TextoBackupProgramado, "( Backup Programado 22:00 ) ");
    EXPECT_EQ(EmpresaAtual, "MATRIZ");
    EXPECT_EQ(MatrizFTP, "01234567");
    EXPECT_EQ(CaixaPapel, "A4");
    EXPECT_EQ(precontapapel, "80mm");
    EXPECT_EQ(EnderecoFTP, "ftp.filial");
    EXPECT_EQ(TipoPrecoAplicar, "P2");
    EXPECT_FALSE(MensageiroAtivo);
    EXPECT_FALSE(BackupNaSaida);

    // The company is in "BA": the tax table loads only when the file names another state.
    const struct {
        const char *arquivo;
        bool carrega;
    } casos[] = {{"ba", false}, {"BA", false}, {"SP", true}};
    for (const auto &c : casos) {
        // Emptied for each case, so that the list shows just the request made by this load.
        ibptax.clear();
        QDir().mkpath(pasta + "/nuv");
        // The file names the state whose table is in use. It is compared with the company's "BA"
        // without regard to case, so "ba" asks for no load and "SP" does.
        Escrever("nuv/esttax.txt", {c.arquivo});
        holder->SetConfiguracaoLocal();
        EXPECT_EQ(ibptax, c.carrega ? QStringList{"BA"} : QStringList{}) << c.arquivo;
    }
    // Still the state read from the file in the last case. The load asked for "BA", but the
    // recorder put in by SetUp brings no table and leaves the file as it was.
    EXPECT_EQ(EstadoTabelaIbpt, "SP");

    // The counter-sale edition sets the kind of business; blank gives "Loja".
    NomeModulo.setText("Zelvar Caixa");
    // With this edition's name the load also fills TipoNegocio. The machine's tipocaixa was left
    // blank above, so the default is what appears.
    holder->SetConfiguracaoLocal();
    EXPECT_EQ(holder->TipoNegocio.text(), "Loja");
}
