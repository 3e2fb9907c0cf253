// The audit log: the month's table by the server clock, the row's columns, secrets kept out.
#include "ambiente.h"

#include "base/funcoestexto.h"
#include "core/zvlog.h"
#include "database/esperaservidor.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/zvdb.h"
#include "support/rele.h"

#include <QtCore/QElapsedTimer>

using namespace zv;
using namespace zv::teste;

namespace {

class Log : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 4, 1), QTime(9, 30, 5)));
        NomeModulo.setText("ZELVAR DESKTOP ZOZA FISCAL EDICAO");
        VersaoPrograma = "5.00.001-2";
        IdentificadorMaquina = "ABC123";
        EmpresaAtual = "01";
        ApelidoUsuario = "maria";
        LogDesligado.clear();
    }
    QStringList Linha(const QString &condicao = "1") {
        QSqlQuery q(banco->conexao());
        q.exec("select sistema,data,usuario,operacao,detalhe,empresa from lg042025 where " + condicao +
               " order by recno desc limit 1");
        if (!q.next()) return {};
        QStringList l;
        for (int i = 0; i < 6; ++i)
            l << (i == 1 ? q.value(i).toDateTime().toString("yyyy-MM-dd hh:mm:ss") : q.value(i).toString());
        return l;
    }
    RoteiroMensagens roteiro;
};

const QString Prefixo = QStringLiteral("[Versão:5.00.001-2] [Micro:ABC123]\r\n");

}  // namespace

TEST_F(Log, GravaNaTabelaDoMesDoServidorCriandoAQuandoFalta) {
    GravarLog("BACKUP PROGRAMADO", "  copia feita  ", "");
    EXPECT_EQ(TabelaLogMes, "lg042025");
    EXPECT_EQ(Linha(), (QStringList{"Zelvar Desktop Zoza ", "2025-04-01 09:30:05", "Maria",
                                    "Backup Programado", Prefixo + "copia feita", "01"}));
    EXPECT_EQ(Valor("select count(*) from information_schema.columns where table_schema='" + banco->nome() +
                    "' and table_name='lg042025'"),
              "7");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Log, RegrasDasColunas) {
    CriaTabelaLog();
    GravarLog("Senha", "   ", "");
    EXPECT_EQ(Valor("select count(*) from lg042025"), "0");

    GravarLog(QString(40, 'a'), "x", "");
    EXPECT_EQ(Linha().value(3), "A" + QString(29, 'a'));

    GravarLog("ERRO", "saida anormal", "joao");
    EXPECT_EQ(Linha().mid(2, 2), (QStringList{"ERRO", "ERRO"}));

    GravarLog("Aviso", "a'b%c;d\"e\\f`g h", "Pedro");
    EXPECT_EQ(Linha().value(2), "Pedro");
    EXPECT_EQ(Linha().value(4), Prefixo + "abcdefg h");
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
}

// What a user typed stays readable where the program reads the log back: accents and signs
// intact, only the characters the log leaves out are gone.
TEST_F(Log, DetalheVoltaLegivel) {
    GravarLog("Cliente", "Alteração de Conceição: nº 5, 10€ – d'água 😀", "");
    QSqlQuery q(banco->conexao());
    ASSERT_TRUE(q.exec("select detalhe from lg042025 order by recno desc limit 1") && q.next());
    EXPECT_EQ(TextoValorSql(q.value(0)), Prefixo + "Alteração de Conceição: nº 5, 10€ – dágua 😀");
}

TEST_F(Log, SenhasNaoChegamAoLog) {
    CriaTabelaLog();
    GravarLog("Executa Sql Rede", "update usuario set senha='segredo1' where login='ana'\r\nerro", "");
    GravarLog("Executa Sql Rede",
              "insert into configgrla0 (SenhaFTP,usuarioftp) VALUES ('segredo2','ana')", "");
    GravarLog("Alteração Arquivo", "Campo [senhaemail] (segredo3) ==>  (segredo4)\r\nCampo [nome] (a) ==>  (b)", "");
    const QString tudo = Valor("select group_concat(detalhe) from lg042025");
    for (const char *segredo : {"segredo1", "segredo2", "segredo3", "segredo4"})
        EXPECT_FALSE(tudo.contains(segredo)) << segredo;
    EXPECT_TRUE(tudo.contains("login=ana"));
    EXPECT_TRUE(tudo.contains("Campo [nome] (a) ==>  (b)"));
}

TEST(OcultarSegredosLog, TrocaSoOsValoresDeSenha) {
    const struct { const char *entrada, *saida; } casos[] = {
        {"update usuario set senha='x''y', nome='z'", "update usuario set senha='***', nome='z'"},
        {"where password = \"q\" and id=1", "where password = '***' and id=1"},
        {"set senhaftp=abc,x=1", "set senhaftp='***',x=1"},
        {"insert into t (a, senha, b) values ('1', 'p,(q)', 2)", "insert into t (a, senha, b) values ('1','***', 2)"},
        {"Campo [SenhaEmail] (velha) ==>  (nova)", "Campo [SenhaEmail] (***) ==>  (***)"},
        {"update empresa set NfceCSC='abc', NfceToken=\"t\" where x=1",
         "update empresa set NfceCSC='***', NfceToken='***' where x=1"},
        {"set ifood_pass='x', valorrepasse=10, xpass=y", "set ifood_pass='***', valorrepasse=10, xpass='***'"},
        {"Campo [pin] (1234) ==>  (9999)", "Campo [pin] (***) ==>  (***)"},
        {"Campo [tppint] (1) ==>  (2)", "Campo [tppint] (1) ==>  (2)"},
        {"nada a esconder", "nada a esconder"},
        // Every row of a list, a list without its columns, replace, a select, like and in.
        {"insert into t (a, senha) values ('1','s1'),( '2' ,'s2')", "insert into t (a, senha) values ('1','***'),( '2' ,'***')"},
        {"insert into vendedor values ('ANA','s1')", "insert into vendedor values ('***','***')"},
        {"REPLACE INTO t (senha) VALUES ('s')", "REPLACE INTO t (senha) VALUES ('***')"},
        {"insert into t (a, senha) select 'x', 'seg' from u", "insert into t (a, senha) select '***', '***' from u"},
        {"where senha like 'a%' or senhaftp in ('x','y') or token <> 'z'",
         "where senha like '***' or senhaftp in ('***') or token <> '***'"},
        // Cut short, as a print of a statement's start.
        {"insert into t (a, senha) values ('1', 'seg", "insert into t (a, senha) values ('1','***'"},
    };
    for (const auto &c : casos) EXPECT_EQ(OcultarSegredosLog(c.entrada), QString(c.saida)) << c.entrada;
}

TEST_F(Log, FalhaDoLogNaoEhRegistradaDeNovo) {
    // The month's table exists but cannot take the row.
    Preparar("create table lg042025 (recno int not null auto_increment primary key)");
    GravarLog("Aviso", "algo", "");
    GravarLog("ERRO", "algo", "");
    // A detail that is itself a statement names another table; the row is still the log's own
    // (logging its failure would write the log again, without end).
    GravarLog("ERRO", "select codigo from estoque where recno=1", "");
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(Valor("select count(*) from lg042025"), "0");
    EXPECT_EQ(roteiro.mostradas.size(), 1);  // the ordinary subject shows the failure; "ERRO" does not
}

TEST_F(Log, InstalarLigaOsGanchos) {
    const auto anterior = Ganchos();
    InstalarLog();
    GravarLogBanco("Executa Sql Tmp", "pelo gancho");
    RegistrarLog("Informativo Recebido", "pela mensagem");
    Ganchos().criaTabelaLog();
    Ganchos() = anterior;
    DefinirGravadorLog({});
    EXPECT_EQ(Valor("select group_concat(operacao order by recno) from lg042025"),
              FormatarPrimeiraMaiuscula("Executa Sql Tmp") + ",Informativo Recebido");
}

TEST_F(Log, LinhaDentroDeUmaUnidadeNaoCriaTabelaNoMeio) {
    // Creating the month's table inside a unit would commit its writes half-way.
    Preparar("create table tunidade (x int) engine=innodb");
    const bool ok = ExecutaTransacao(nullptr, [&] {
        ExecutaSql("insert into tunidade values (1)");
        GravarLog("Aviso", "durante a unidade", "");
        return false;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Valor("select count(*) from tunidade"), "0");
    GravarLog("Aviso", "depois da unidade", "");
    EXPECT_EQ(Valor("select group_concat(substring_index(detalhe,'\\n',-1) order by recno) from lg042025"),
              "durante a unidade,depois da unidade");
}

// A line written just after the server dropped the station's sessions (the clock's read fails,
// the insert connects again) carries the time of the write, not the last one read long before.
TEST_F(Log, HoraDaLinhaNuncaEhAntiga) {
    DefinirRelogioServidorTeste(QDateTime());
    CriaTabelaLog();
    const QString tabela = TabelaLogMes;
    const QDateTime antiga = DataHoraServidor.addSecs(-3600);
    DataHoraServidor = antiga;
    DataHoraServidorTexto = antiga.toString("dd/MM/yyyy hh:mm:ss");
    QSqlQuery sessoes(banco->conexao());
    ASSERT_TRUE(sessoes.exec("select id from information_schema.processlist where id<>connection_id() and db in ('" +
                             banco->nome() + "','" + banco->nome() + "tmp')"));
    while (sessoes.next()) {
        // A session may end on its own between the list and the kill (1094: no such thread).
        QSqlQuery kill(banco->conexao());
        if (!kill.exec("kill " + sessoes.value(0).toString()))
            ASSERT_EQ(kill.lastError().nativeErrorCode(), "1094") << kill.lastError().text().toStdString();
    }
    GravarLog("Aviso", "depois da queda", "");
    EXPECT_EQ(Valor("select count(*) from " + tabela + " where detalhe like '%depois da queda' and "
                    "abs(timestampdiff(second, data, now())) < 60"),
              "1")
        << Todas("select data, now() from " + tabela).toStdString();
}

// A line written while the server does not answer (a message of the action may be up) shows no
// wait window and asks nothing: its time is given up quietly, soon, for the station's own.
TEST_F(Log, LinhaComServidorParadoNaoMostraEspera) {
    DefinirRelogioServidorTeste(QDateTime());
    CriaTabelaLog();
    auto rele = ReleServidorTeste();
    ASSERT_TRUE(ConectarPeloRele(db->Rede, *rele)) << db->Rede.Erro().text().toStdString();
    int janelas = 0;
    DefinirMostradorEspera([&](const EsperaServidor &e) {
        ++janelas;
        e.desistir();
        while (!e.aguardar(50)) {
        }
    });
    const int leituras = rele->Vezes("localtimestamp");
    rele->Armar("localtimestamp", Rele::Acao::Calar);
    QElapsedTimer relogio;
    relogio.start();
    GravarLog("Recusa", "sem direito", "");
    const qint64 levou = relogio.elapsed();
    DefinirMostradorEspera({});
    db->Rede.Desconectar();
    EsquecerDesistencia();
    EXPECT_EQ(janelas, 0);
    EXPECT_LT(levou, EsperaAteJanelaMs);
    EXPECT_EQ(rele->Vezes("localtimestamp") - leituras, 1);
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
}
