// Session rows of the users in the shared table usuario, seen from two machines.
#include "ambiente.h"

#include "core/sessoes.h"

#include <QtCore/QFile>

using namespace zv;
using namespace zv::teste;

namespace {

// None of the lists filled in SetUp holds this name; the fiscal list has the shorter Zelvar
// Desktop Zoza. It is therefore known only as the running module, the case the last test covers
// with ModuloConhecido's second argument.
const QString Modulo = QStringLiteral("Zelvar Desktop Zoza Fiscal");

class SessoesUsuario : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        // A fatal failure or a skip inside BancoZv::SetUp returns from that function only, so
        // without this check the tables would be created on a database that is not ready.
        if (HasFatalFailure() || IsSkipped()) return;
        // The columns the sessions use; the full table belongs to the schema catalogue.
        Preparar("create table usuario (recno int auto_increment primary key, usuario varchar(15), "
                 "login varchar(15), sistema varchar(60), micro varchar(60), serial varchar(100), "
                 "maquina varchar(2), empresa varchar(15), versao varchar(20), data datetime, "
                 "dataatividade datetime, logoff datetime, parada char(1), qtde int, setor varchar(30), "
                 "sexo varchar(1), tipo varchar(20), id_vendedor int, Foto longblob, Foto48x48 longblob, "
                 "Foto32x32 longblob, Foto22x22 longblob)");
        Preparar("create table vendedor (recno int auto_increment primary key, apelido varchar(15), "
                 "Foto longblob, Foto48x48 longblob, Foto32x32 longblob, Foto22x22 longblob)");
        // The apelido equals the user name ANA. Foto48x48 is left null on purpose of the expected
        // row, where it shows as a hyphen between the two photos that are set.
        Preparar("insert into vendedor (apelido,Foto,Foto22x22) values ('ANA','foto-grande','foto-22')");
        NomeModulo.setText(Modulo);
        ListaSistemasFiscais = "(Zelvar Desktop Zoza),(Zelvar Desktop Sintegra)";
        ListaSistemasFinanceiros = "(Zelvar Desktop Financeiro)";
        ListaSistemasComerciais = "(Zelvar Desktop Estoque),(Zelvar Desktop Caixa)";
        CodigoMaquina = "a0";
        EmpresaUsuario = "LOJA1";
        VersaoPrograma = "5.00.001-2";
        // The only vendedor row has recno 1, so the photos expected in the session row cannot come
        // from a lookup by this id.
        IdVendedorUsuario = "7";
        SetorUsuario = "VENDAS";
        SexoUsuario = "F";
        TipoCadastroUsuario = "VENDEDOR";
        Entrar("ANA", "MICRO-A", "SERIAL-A", QTime(8, 0));
    }
    // These are globals that outlive the fixture, so values left here would reach the next test of
    // the same program.
    void TearDown() override {
        NomeModulo.clear();
        ListaSistemasFiscais.clear();
        ListaSistemasFinanceiros.clear();
        ListaSistemasComerciais.clear();
        for (QString *g : {&CodigoMaquina, &EmpresaUsuario, &IdVendedorUsuario, &SetorUsuario, &SexoUsuario,
                           &TipoCadastroUsuario, &NomeComputador, &IdentificadorMaquina})
            g->clear();
        BancoZv::TearDown();
    }
    // The user on a machine at a time of the server clock.
    void Entrar(const QString &usuario, const QString &micro, const QString &serial, QTime hora) {
        // Tests age a session by calling this again with a later hour instead of waiting, and
        // switch machine by changing the name and serial together.
        ApelidoUsuario = usuario;
        NomeComputador = micro;
        IdentificadorMaquina = serial;
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), hora));
    }
    // One session row as a single text. concat_ws skips nulls, so the columns that may be null go
    // through ifnull; otherwise a null would drop its field and shift the rest. The condition is
    // pasted into the SQL as it stands.
    QString Linha(const QString &onde) {
        return Valor("select concat_ws('|',usuario,sistema,micro,serial,maquina,empresa,versao,data,"
                     "ifnull(dataatividade,'-'),ifnull(logoff,'-'),parada,qtde,setor,sexo,tipo,id_vendedor,"
                     "ifnull(Foto,'-'),ifnull(Foto48x48,'-'),ifnull(Foto22x22,'-')) from usuario where " + onde);
    }
    // Collects the messages shown, so the refusal can be checked by count, title and text.
    RoteiroMensagens roteiro;
};

TEST_F(SessoesUsuario, OutraMaquinaRecusadaNaVidaDaSessaoMesmaMaquinaAceita) {
    ASSERT_TRUE(AbrirSessaoUsuario(Modulo));
    // After the two dates come the null logoff as a hyphen, parada N and qtde 1. The last three
    // fields are Foto, Foto48x48 and Foto22x22.
    const QString ativa = "ANA|" + Modulo +
                          "|MICRO-A|SERIAL-A|a0|LOJA1|5.00.001-2|2025-03-14 08:00:00|2025-03-14 08:00:00|-|N|1|"
                          "VENDAS|F|VENDEDOR|7|foto-grande|-|foto-22";
    EXPECT_EQ(Linha("usuario='ANA'"), ativa);

    // Same machine a minute later: accepted, the row is reused.
    Entrar("ANA", "MICRO-A", "SERIAL-A", QTime(8, 1));
    EXPECT_TRUE(AbrirSessaoUsuario(Modulo));
    EXPECT_EQ(Valor("select count(*) from usuario"), "1");

    // Machine B, on a connection of its own, two minutes later: refused, the row left as it was.
    const QString antes = Linha("usuario='ANA'");
    // Setting up a second TZvDb repoints the global ZvDb, as the ASSERT_EQ below checks, so
    // machine A's object is remembered and put back at the end.
    TZvDb *maquinaA = ZvDb;
    auto maquinaB = std::make_unique<TZvDb>();
    maquinaB->DefinirServidor(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"),
                              qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
    maquinaB->CarregaSenha();
    ASSERT_EQ(ZvDb, maquinaB.get());
    Entrar("ANA", "MICRO-B", "SERIAL-B", QTime(8, 3));
    EXPECT_FALSE(AbrirSessaoUsuario(Modulo));
    // The refusal also empties the current user, which is why Entrar has to name ANA again before
    // the next attempt.
    EXPECT_TRUE(ApelidoUsuario.isEmpty());
    EXPECT_EQ(Linha("usuario='ANA'"), antes);
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    const PedidoMensagem &m = roteiro.mostradas[0];
    EXPECT_EQ(m.titulo, "Atenção");
    EXPECT_EQ(m.tipo, "STOP");
    EXPECT_EQ(m.cor, 187u);
    // The micro and serial in the text are those of the machine holding the session, not of the
    // one asking.
    EXPECT_EQ(m.texto,
              "ANA, o usuário [ANA] está ativado no micro [MICRO-A] serial [SERIAL-A] módulo [" + Modulo +
                  "] não é possível ativa-lo em outra máquina por motivo de segurança de registro de atividades  "
                  "(LOG) !!! isso pode ter acontecido se o usuário saiu do módulo (" + Modulo +
                  ") na máquina informada ou ainda está ativo nesse módulo nessa máquina então para resolver "
                  "será necessário fazer um desses 2 passos a seguir:\r\n"
                  "1 - Entrar nessa mesma máquina informada com o usuário informado e sair de forma normal do "
                  "sistema para que a transação de uso seja encerrada.\r\n"
                  "2 - Se o passo anterior não for possível de ser realizado entre em qualquer outro módulo "
                  "nessa máquina ou em qualquer outra e aguarde 5 minutos que o sistema entenderá que existem "
                  "usuários inativos que fecharam o módulo de forma anormal e vai liberar o usuário que está "
                  "preso em alguma transação do módulo (" + Modulo + ").");

    // Past 0.0021 day the row is released and machine B takes it over.
    Entrar("ANA", "MICRO-B", "SERIAL-B", QTime(8, 4, 5));
    // 0.0021 day is 181.44 seconds. The refusal at 08:03 is inside the limit even counted from
    // 08:00 (180 s), and 08:04:05 is outside it even counted from the second opening at 08:01 (185
    // s).
    EXPECT_TRUE(AbrirSessaoUsuario(Modulo));
    EXPECT_EQ(Valor("select count(*) from usuario"), "1");
    EXPECT_EQ(Valor("select concat(micro,'|',dataatividade,'|',ifnull(logoff,'-')) from usuario"),
              "MICRO-B|2025-03-14 08:04:05|-");
    // ZvDb still refers to B's object until the next line, so it must go back to A's before
    // TearDown uses the database.
    maquinaB.reset();
    ZvDb = maquinaA;
}

TEST_F(SessoesUsuario, LimpezasAntesDeAbrir) {
    // Rows without an activity time and without a module: two of the user who is about to open and
    // one of somebody else.
    Preparar("insert into usuario (usuario,sistema,dataatividade) values "
             "('ANA','',null),('ANA',null,null),('BIA','',null)");
    // At 08:00 CAIO has been idle for 183 seconds and DANI for 180, one on each side of the 181.44
    // second limit. CAIO's module is written in lower case and must still count as a listed one,
    // or the row would be deleted like BIA's instead of closed.
    Preparar("insert into usuario (usuario,sistema,micro,dataatividade) values "
             "('BIA','Outro Sistema','M','2025-03-14 07:59:00'),"
             "('CAIO','zelvar desktop estoque','M','2025-03-14 07:56:57'),"
             "('DANI','Zelvar Desktop Caixa','M','2025-03-14 07:57:00')");
    // The user's module-less active row is taken over by the opening.
    Preparar("insert into usuario (usuario,sistema,micro,dataatividade) values ('ANA','','VELHO','2025-03-14 07:59:00')");
    ASSERT_TRUE(AbrirSessaoUsuario(Modulo));
    // Closing an idle session nulls dataatividade and stamps logoff with the server clock, but
    // keeps the row. ANA's row shows MICRO-A instead of VELHO because the opening rewrote it.
    EXPECT_EQ(Valor("select group_concat(usuario,':',ifnull(sistema,'-'),':',micro,':',ifnull(dataatividade,'-'),"
                    "':',ifnull(logoff,'-') order by usuario) from usuario where usuario<>'BIA'"),
              "ANA:" + Modulo + ":MICRO-A:2025-03-14 08:00:00:-,"
              "CAIO:zelvar desktop estoque:M:-:2025-03-14 08:00:00,"
              "DANI:Zelvar Desktop Caixa:M:2025-03-14 07:57:00:-");
    // Another user's module-less row stays; the unknown module's row goes.
    EXPECT_EQ(Valor("select group_concat(ifnull(sistema,'-')) from usuario where usuario='BIA'"), "");
}

TEST_F(SessoesUsuario, FecharEncerraALinhaEApagaAMarca) {
    // The mark's file name is the module name in lower case with the spaces taken out.
    const QString marca = pasta + "/zelvardesktopzozafiscal.txt";
    ASSERT_TRUE(GravarArquivoTexto(marca, {"x"}));
    // Closing without a session must still remove the mark, and must not insert a row just to
    // close it.
    FecharSessaoUsuario(Modulo);  // no row of the user yet
    EXPECT_FALSE(QFile::exists(marca));
    EXPECT_EQ(Valor("select count(*) from usuario"), "0");

    ASSERT_TRUE(AbrirSessaoUsuario(Modulo));
    Entrar("ANA", "MICRO-A", "SERIAL-A", QTime(9, 30));
    FecharSessaoUsuario(Modulo);
    // The null dataatividade is what frees the user: at 09:31 the logoff is only a minute old, so
    // the time limit alone would not let machine B in.
    EXPECT_EQ(Valor("select concat(ifnull(dataatividade,'-'),'|',logoff,'|',parada) from usuario"),
              "-|2025-03-14 09:30:00|N");
    // Closed on A, so B may enter at once.
    Entrar("ANA", "MICRO-B", "SERIAL-B", QTime(9, 31));
    EXPECT_TRUE(AbrirSessaoUsuario(Modulo));
}

// Needs no database, hence no fixture. It fills one of the global lists and clears it again at the
// end.
TEST(ModulosConhecidos, ListasEModuloEmExecucao) {
    ListaSistemasComerciais = "(Zelvar Desktop Estoque)";
    for (const char *s : {"Zelvar Desktop Estoque", "zelvar desktop estoque", "ZELVAR DESKTOP ESTOQUE"})
        EXPECT_TRUE(ModuloConhecido(s, {})) << s;
    // Part of a listed name is not enough, and neither is an empty name.
    EXPECT_FALSE(ModuloConhecido("Zelvar Desktop", {}));
    EXPECT_FALSE(ModuloConhecido("", {}));
    EXPECT_FALSE(ModuloConhecido(Modulo, {}));
    // A module outside the lists is accepted when it is the running one, with blanks around that
    // name ignored.
    EXPECT_TRUE(ModuloConhecido(Modulo, " " + Modulo + " "));
    ListaSistemasComerciais.clear();
}

}  // namespace
