// The visit agenda: the week, the weekly grid, the writes of one visit and its activity, the
// cancellation with its receivables, the listings, and the window.
#include "atividades.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "crm/Agenda.h"
#include "core/f3combosql.h"
#include "crm/AgendaVisita.h"
#include "database/funcoessql.h"
#include "database/travabanco.h"
#include "output/generico.h"
#include "output/preimprimenovo.h"
#include "output/visualizar.h"
#include "platform/report/documento.h"
#include "platform/report/relatorio.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "platform/sql/dataset.h"
#include "support/roteiro.h"
#include "support/usuario.h"
#include "support/documentos.h"
#include "support/telas.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTabWidget>

using namespace zv;
using namespace zv::teste;

namespace {

TEST(InicioSemanaAgenda, MondayToSaturdayKeepTheWeekSundayGoesToTheNext) {
    const struct {
        QDate dia, segunda;
    } casos[] = {
        {QDate(2025, 3, 10), QDate(2025, 3, 10)},  // Monday
        {QDate(2025, 3, 14), QDate(2025, 3, 10)},  // Friday
        {QDate(2025, 3, 15), QDate(2025, 3, 10)},  // Saturday: five days back
        {QDate(2025, 3, 16), QDate(2025, 3, 17)},  // Sunday: the week after it
        {QDate(2025, 1, 1), QDate(2024, 12, 30)},  // across the year
    };
    for (const auto &c : casos) EXPECT_EQ(InicioSemanaAgenda(c.dia), c.segunda) << c.dia.toString().toStdString();
}

TEST(CorCelulaAgenda, LaterRulesWin) {
    const QColor par = ui::CorWindows(0xFFEFDF), impar = ui::CorWindows(0xD5FFFF), lima(0, 255, 0);
    const struct {
        int linha, coluna;
        bool confirmado, concluido;
        const char *texto;
        bool focada;
        QColor fundo, letra;
    } casos[] = {
        {1, 3, false, false, "ACME", false, impar, Qt::black},
        {2, 3, false, false, "ACME", false, par, Qt::black},
        {2, 0, false, false, "ANA", false, QColor(192, 192, 192), Qt::black},
        {1, 4, true, false, "ACME", false, Qt::blue, Qt::white},
        {1, 4, true, false, "", false, impar, Qt::black},       // confirmed but blank: not blue
        {1, 4, true, true, "ACME", false, lima, Qt::black},     // concluded wins over confirmed
        {1, 1, true, true, "09:00", false, impar, Qt::black},   // the time column takes no state
        {1, 4, true, true, "ACME", true, Qt::yellow, Qt::black},
    };
    for (const auto &c : casos) {
        const CorAgenda cor = CorCelulaAgenda(c.linha, c.coluna, c.confirmado, c.concluido, c.texto, c.focada);
        EXPECT_EQ(cor.fundo, c.fundo) << c.linha << "/" << c.coluna << c.texto;
        EXPECT_EQ(cor.texto, c.letra) << c.linha << "/" << c.coluna << c.texto;
    }
}

// Employees: Ana (Norte), Jo O'Hara (Sul), one hidden from the agenda, one dismissed, and one of
// each sector without visits. The clock is Friday 14/03/2025 08:00; its week begins 10/03.
class AgendaVisitas : public AtividadesZv {
protected:
    void SetUp() override {
        AtividadesZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        EmpresaAtual = "Loja";
        for (auto cria : {&TGenericoDb::CriaAgenda, &TGenericoDb::CriaCliente, &TGenericoDb::CriaCliPot,
                          &TGenericoDb::CriaVenda, &TGenericoDb::CriaOs, &TGenericoDb::CriaRevenda,
                          &TGenericoDb::CriaTmpRelMkt, &TGenericoDb::CriaTmpTotalMkt})
            (catalogo.get()->*cria)(nullptr);
        Preparar("create table contador (recno int auto_increment primary key, anoatual varchar(2), Maroki int)");
        Preparar("insert into contador (anoatual,Maroki) values ('25',6)");
        Preparar("create table setor (recno int auto_increment primary key, descricao varchar(30))");
        Preparar("insert into setor (descricao) values ('Norte'), ('Sul')");
        Preparar("delete from vendedor");
        Preparar("insert into vendedor (nome,apelido,setor,empresa,exibiragendavisita,demissao,direitosenha) values "
                 "('Ana Souza','ANA','Norte','Loja',null,null,'x'), ('Jo O''Hara','JOH','Sul','Filial','S',null,'x'), "
                 "('Oculto','OCU','Norte','Loja','N',null,'x'), ('Demitido','DEM','Sul','Loja',null,'2024-01-01','x'), "
                 "('Norte Livre','NOL','Norte','Loja',null,null,'x'), ('Sul Livre','SUL','Sul','Loja',null,null,'x')");
        Preparar("insert into icatividade (nomeatividade,ativo) values ('Agendamento de Visita','S')");
        Preparar("insert into cliente (fantasia,endereco,bairro,fonecomercial) values "
                 "('ACME','Rua A, 10','Centro','3333-0001'), ('D''AVILA','Rua B','Sé','3333-0002')");
        Preparar("insert into clipot (fantasia,endereco,bairro,fonecomercial) values ('BETA','Av. C','Farol','9999-0003')");
        Preparar("insert into venda (numero) values ('VN000123')");
        Preparar("insert into agenda (vendedor,fantasia,datainicio,datahoraconfirmado,datafim,observacao,vendagerada) "
                 "values ('Ana Souza','ACME','2025-03-10 09:00:00',null,null,'','VN000123'), "
                 "('Ana Souza','D''AVILA','2025-03-13 09:00:00','2025-03-12 10:00:00',null,'',''), "
                 "('Ana Souza','BETA','2025-03-10 09:30:00','2025-03-09 10:00:00','2025-03-10 10:00:00','',''), "
                 "('Ana Souza','ZERO','2025-03-10 00:00:00',null,null,'',''), "
                 "('Oculto','XIS','2025-03-11 11:00:00',null,null,'',''), "
                 "('Jo O''Hara','GAMA','2025-03-12 14:00:00',null,null,'',''), "
                 "('Ana Souza','OUTRA SEMANA','2025-03-17 09:00:00',null,null,'','')");
        // Through the program's own connection, as its texts are stored.
        ExecutaSql("update agenda set observacao='levar catálogo' where fantasia='ACME'", &db->Rede);
        direitos = std::make_unique<TVariaveis>();
        direitos->ListaDireitos = {"agendavisitaincluir", "agendavisitaalterar", "agendavisitaexcluir",
                                   "agendavisitaalteradoc"};
    }
    void TearDown() override {
        direitos.reset();
        AtividadesZv::TearDown();
    }
    // The grid rows as "employee hora: Seg|Ter|...".
    QStringList Grade(const QString &vendedor, const QString &setor) {
        const QString tabela = "tmpgradeteste";
        EXPECT_TRUE(MontarGradeAgenda(&db->Rede, tabela, QDate(2025, 3, 10), vendedor, setor, false));
        return Valor("select group_concat(concat(vendedor,' ',ifnull(hora,''),': ',concat_ws('|',ifnull(CliSeg,''),"
                     "ifnull(CliTer,''),ifnull(CliQua,''),ifnull(CliQui,''),ifnull(CliSex,''),ifnull(CliSab,''),"
                     "ifnull(CliDom,''))) order by vendedor,hora separator ' / ') from " + tabela)
            .split(" / ");
    }
    VisitaAgenda Nova() {
        VisitaAgenda v;
        v.fantasia = "D'AVILA";
        v.vendedor = "Ana Souza";
        v.contato = "Zé";
        v.observacao = "apresentar a linha nova";
        v.valor = 1234.5;
        v.inicio = QDateTime(QDate(2025, 3, 18), QTime(14, 37, 12));
        return v;
    }
    std::unique_ptr<TVariaveis> direitos;
};

TEST_F(AgendaVisitas, WeekGridRowsPerEmployeeAndTime) {
    // Every employee's visits; empty rows only for listed employees; Monday 00:00:00 is out.
    EXPECT_EQ(Grade("", ""), (QStringList{"Ana Souza 09:00:00: ACME|||D'AVILA|||", "Ana Souza 09:30:00: BETA||||||",
                                          "Jo O'Hara 14:00:00: ||GAMA||||", "Norte Livre : ||||||",
                                          "Oculto 11:00:00: |XIS|||||", "Sul Livre : ||||||"}));
    EXPECT_EQ(Valor("select concat_ws(',',date_format(confirmadoqui,'%d/%m %H:%i'),ifnull(confirmadoseg,'-')) from "
                    "tmpgradeteste where vendedor='Ana Souza' and hora='09:00:00'"),
              "12/03 10:00,-");
    EXPECT_EQ(Valor("select concat_ws(',',date_format(concluidoseg,'%d/%m %H:%i'),ifnull(concluidoqui,'-')) from "
                    "tmpgradeteste where hora='09:30:00'"),
              "10/03 10:00,-");
    // A sector adds empty rows only for its employees, but every visit stays.
    EXPECT_EQ(Grade("", "Sul"), (QStringList{"Ana Souza 09:00:00: ACME|||D'AVILA|||", "Ana Souza 09:30:00: BETA||||||",
                                             "Jo O'Hara 14:00:00: ||GAMA||||", "Oculto 11:00:00: |XIS|||||",
                                             "Sul Livre : ||||||"}));
    EXPECT_EQ(Grade("Jo O'Hara", ""), QStringList{"Jo O'Hara 14:00:00: ||GAMA||||"});
    EXPECT_EQ(Grade("Sul Livre", ""), QStringList{"Sul Livre : ||||||"});
}

TEST_F(AgendaVisitas, BookingOpensTheActivityOnceWithTheVisitValue) {
    VisitaAgenda v = Nova();
    ASSERT_EQ(IncluirVisita(&db->Rede, v), ResultadoAgenda::Gravado);
    EXPECT_TRUE(v.documento.startsWith("AT-")) << v.documento.toStdString();
    EXPECT_EQ(Valor("select concat_ws('|',fantasia,vendedor,vendagerada,quemmarcou,datahoramarcou,datainicio,valor) "
                    "from agenda where recno=" + QString::number(v.recno)),
              "D'AVILA|Ana Souza|" + v.documento + "|ANA|2025-03-14 08:00:00|2025-03-18 14:37:12|1234.5000");
    EXPECT_EQ(Valor("select concat_ws('|',resumoproblema,cliente,responsavel,prazoconclusao,total,empresa,problema) "
                    "from atendcli where numero='" + v.documento + "'"),
              "Agendamento de Visita|D'AVILA|ANA|2025-03-18 14:37:12|1234.5000|Loja|apresentar a linha nova");

    // An activity of the kind for the party at midnight of the day already exists: no other one.
    Preparar("insert into atendcli (numero,resumoproblema,cliente,prazoconclusao) values "
             "('AT-00000099/25','Agendamento de Visita','ACME','2025-03-19 00:00:00')");
    VisitaAgenda outra = Nova();
    outra.fantasia = "ACME";
    outra.inicio = QDateTime(QDate(2025, 3, 19), QTime(10, 0));
    ASSERT_EQ(IncluirVisita(&db->Rede, outra), ResultadoAgenda::Gravado);
    EXPECT_EQ(outra.documento, "");
    EXPECT_EQ(Valor("select count(*) from atendcli"), "2");
}

TEST_F(AgendaVisitas, SaveRefusals) {
    const auto com = [this](auto muda) {
        VisitaAgenda v = Nova();
        muda(v);
        return v;
    };
    const struct {
        const char *caso;
        VisitaAgenda visita;
        ResultadoAgenda esperado;
    } casos[] = {
        {"no employee", com([](VisitaAgenda &v) { v.vendedor = " "; }), ResultadoAgenda::SemFuncionario},
        {"three years ahead", com([](VisitaAgenda &v) { v.inicio = QDateTime(QDate(2028, 1, 3), QTime(9, 0)); }),
         ResultadoAgenda::AnoDistante},
        {"no observation", com([](VisitaAgenda &v) { v.observacao = "  "; }), ResultadoAgenda::SemObservacao},
        {"same employee and start",
         com([](VisitaAgenda &v) { v.inicio = QDateTime(QDate(2025, 3, 10), QTime(9, 0)); }), ResultadoAgenda::Duplicado},
        {"concluded without conclusion",
         com([](VisitaAgenda &v) { v.fim = QDateTime(QDate(2025, 3, 18), QTime(16, 0)); }),
         ResultadoAgenda::SemConclusaoAtendimento},
    };
    for (const auto &c : casos) {
        VisitaAgenda v = c.visita;
        EXPECT_EQ(IncluirVisita(&db->Rede, v), c.esperado) << c.caso;
        EXPECT_FALSE(MensagemAgenda(c.esperado, v).isEmpty()) << c.caso;
    }
    EXPECT_EQ(Valor("select count(*) from agenda"), "7");
    EXPECT_EQ(Valor("select count(*) from atendcli"), "0");

    // Two years ahead is still taken; a concluded visit with its conclusion opens no activity.
    VisitaAgenda dois = com([](VisitaAgenda &v) { v.inicio = QDateTime(QDate(2027, 12, 31), QTime(9, 0)); });
    EXPECT_EQ(IncluirVisita(&db->Rede, dois), ResultadoAgenda::Gravado);
    VisitaAgenda feita = com([](VisitaAgenda &v) {
        v.fim = QDateTime(QDate(2025, 3, 18), QTime(16, 0));
        v.conclusao = "pedido fechado";
    });
    EXPECT_EQ(IncluirVisita(&db->Rede, feita), ResultadoAgenda::Gravado);
    EXPECT_EQ(Valor("select count(*) from atendcli"), "1");
    EXPECT_EQ(Valor("select concat_ws('|',datafim,conclusao,ifnull(quemmarcou,'-')) from agenda where fantasia="
                    "'D''AVILA' and datafim is not null"),
              "2025-03-18 16:00:00|pedido fechado|-");
}

TEST_F(AgendaVisitas, BookingWaitsForAnotherStationsBooking) {
    // Another station is between its duplicate check and its insert.
    QSqlQuery outra(banco->conexao());
    const QString trava = ColocarAspas(db->Rede.NomeBanco + ".agenda");
    ASSERT_TRUE(outra.exec("select get_lock(" + trava + ",10)"));
    const int espera = TravaBanco::Espera;
    TravaBanco::Espera = 1;
    VisitaAgenda v = Nova();
    EXPECT_EQ(IncluirVisita(&db->Rede, v), ResultadoAgenda::Falha);
    EXPECT_EQ(Valor("select count(*) from agenda where fantasia='D''AVILA'"), "1");
    EXPECT_EQ(Valor("select count(*) from atendcli"), "0");
    outra.exec("do release_lock(" + trava + ")");
    TravaBanco::Espera = espera;
    EXPECT_EQ(IncluirVisita(&db->Rede, v), ResultadoAgenda::Gravado);
}

TEST_F(AgendaVisitas, MedicalSettingListsDoctors) {
    Preparar("update vendedor set tipo='medico' where nome in ('Jo O''Hara','Oculto','Demitido')");
    const QList<FuncionarioAgenda> medicos = FuncionariosAgenda(&db->Rede, true);
    ASSERT_EQ(medicos.size(), 1);
    EXPECT_EQ(medicos[0].nome, "Jo O'Hara");
    EXPECT_EQ(FuncionariosAgenda(&db->Rede, false).size(), 4);
    TipoClinica = "Médica";
    auto *tela = new TAgendaVisita;
    TipoClinica.clear();
    EXPECT_EQ(tela->windowTitle(), " Marcação Consulta");
    EXPECT_EQ(tela->PgDados->tabText(2), "Receituário");
    tela->close();
}

TEST_F(AgendaVisitas, ResellersEditionListsResellersAndSellers) {
    EXPECT_EQ(NomesAgenda(&db->Rede, false), (QStringList{"Ana Souza", "Jo O'Hara", "Norte Livre", "Sul Livre"}));
    Preparar("drop table if exists `" + banco->nome() + "tmp`.ventpa0");
    Preparar("create table `" + banco->nome() + "tmp`.ventpa0 (id varchar(10), nome varchar(40))");
    Preparar("insert into revenda (id_revenda,nome,exibiragendavisita) values (7,'REVENDA NORTE',null), "
             "(8,'REVENDA OCULTA','N')");
    Preparar("update vendedor set id_vendedor=recno");
    const QString modulo = NomeModulo.text();
    NomeModulo.setText("Zelvar Viravo Reruderezo");
    const QStringList nomes = NomesAgenda(&db->Rede, false);
    NomeModulo.setText(modulo);
    EXPECT_TRUE(nomes.contains(FormatarPrimeiraMaiuscula("REVENDA NORTE")));
    EXPECT_TRUE(nomes.contains(FormatarPrimeiraMaiuscula("Ana Souza")));
    EXPECT_FALSE(nomes.contains(FormatarPrimeiraMaiuscula("REVENDA OCULTA")));
    EXPECT_FALSE(nomes.contains(FormatarPrimeiraMaiuscula("Oculto")));
}

TEST_F(AgendaVisitas, ChangeChecksDuplicatesAgainstOtherVisitsOnly) {
    VisitaAgenda acme;
    ASSERT_TRUE(LerVisita(&db->Rede, Valor("select recno from agenda where fantasia='ACME'").toLongLong(), acme));
    EXPECT_EQ(AlterarVisita(&db->Rede, acme), ResultadoAgenda::Gravado);  // unchanged
    acme.inicio = QDateTime(QDate(2025, 3, 13), QTime(9, 0));             // D'AVILA's start
    EXPECT_EQ(AlterarVisita(&db->Rede, acme), ResultadoAgenda::Duplicado);
    acme.inicio = QDateTime(QDate(2025, 3, 13), QTime(11, 0));
    acme.contato = "O'Brien";
    EXPECT_EQ(AlterarVisita(&db->Rede, acme), ResultadoAgenda::Gravado);
    EXPECT_EQ(Valor("select concat_ws('|',datainicio,contato,ifnull(datafim,'-')) from agenda where fantasia='ACME'"),
              "2025-03-13 11:00:00|O'Brien|-");
    // Concluding without a conclusion writes nothing, not even the new start.
    acme.inicio = QDateTime(QDate(2025, 3, 13), QTime(15, 0));
    acme.fim = QDateTime(QDate(2025, 3, 13), QTime(16, 0));
    EXPECT_EQ(AlterarVisita(&db->Rede, acme), ResultadoAgenda::SemConclusao);
    EXPECT_EQ(Valor("select cast(datainicio as char) from agenda where fantasia='ACME'"), "2025-03-13 11:00:00");

    // A visit cancelled meanwhile elsewhere is not reported as saved.
    Preparar("delete from agenda where fantasia='ACME'");
    acme.fim = {};
    EXPECT_EQ(AlterarVisita(&db->Rede, acme), ResultadoAgenda::Falha);
    EXPECT_FALSE(ConfirmarVisita(&db->Rede, acme));
}

TEST_F(AgendaVisitas, ConclusionConfirmationAndCancelReachTheActivity) {
    VisitaAgenda v = Nova();
    ASSERT_EQ(IncluirVisita(&db->Rede, v), ResultadoAgenda::Gravado);
    const QString doc = v.documento;
    Preparar("insert into andamat (numero,atendente,fim,andamento) values ('" + doc + "','JOH','2025-03-14 07:00:00',"
             "'visto'), ('" + doc + "','MAROKI-SUP','2025-03-14 07:00:00','x')");

    ASSERT_TRUE(ConfirmarVisita(&db->Rede, v));
    EXPECT_EQ(Valor("select concat_ws('|',quemconfirmou,datahoraconfirmado) from agenda where recno=" +
                    QString::number(v.recno)),
              "ANA|2025-03-14 08:00:00");
    EXPECT_TRUE(Valor("select andamento from andamat where atendente='JOH'").endsWith("\r\n<- Confirmada Visita por ANA ->"));

    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 18), QTime(17, 5)));
    v.fim = QDateTime(QDate(2025, 3, 18), QTime(17, 5));
    v.conclusao = "cliente comprou";
    v.valor = 99.9;
    ASSERT_EQ(AlterarVisita(&db->Rede, v), ResultadoAgenda::Gravado);
    EXPECT_EQ(Valor("select concat_ws('|',fim,retornocliente,solucao,total) from atendcli where numero='" + doc + "'"),
              "2025-03-18 17:05:00|2025-03-18 17:05:00|cliente comprou|99.9000");
    EXPECT_EQ(Valor("select concat_ws('|',ifnull(fim,'aberta'),inicio) from andamat where atendente='JOH'"),
              "aberta|2025-03-18 17:05:00");
    EXPECT_TRUE(Valor("select andamento from andamat where atendente='JOH'").endsWith("<- Visita Concluída por ANA ->"));
    EXPECT_EQ(Valor("select concat_ws('|',fim,andamento) from andamat where atendente='MAROKI-SUP'"),
              "2025-03-14 07:00:00|x");

    // Of three open instalments only the first goes with the cancellation; the others, the paid
    // one, another activity's and the activity itself stay.
    Preparar("insert into recpag (documento,tipo) values ('" + doc + "-1',2), ('" + doc + "-2',2), ('" + doc +
             "-3',2), ('" + doc + "-4',1), ('AT-99999999/25-1',2)");
    bool financeiro = false;
    ASSERT_TRUE(CancelarVisita(&db->Rede, v, financeiro));
    EXPECT_TRUE(financeiro);
    EXPECT_EQ(Valor("select group_concat(documento order by documento) from recpag"),
              doc + "-2," + doc + "-3," + doc + "-4,AT-99999999/25-1");
    EXPECT_EQ(Valor("select count(*) from agenda where recno=" + QString::number(v.recno)), "0");
    EXPECT_EQ(Valor("select count(*) from atendcli where numero='" + doc + "'"), "1");

    // Without an activity nothing financial is touched.
    VisitaAgenda acme;
    ASSERT_TRUE(LerVisita(&db->Rede, Valor("select recno from agenda where fantasia='ACME'").toLongLong(), acme));
    ASSERT_TRUE(CancelarVisita(&db->Rede, acme, financeiro));
    EXPECT_FALSE(financeiro);
    EXPECT_EQ(Valor("select count(*) from recpag"), "4");
}

TEST_F(AgendaVisitas, ListingsOpenVisitsOfOneEmployee) {
    // In the period: ACME (customer), D'AVILA (customer), ZERO (neither); BETA is concluded.
    const QString tmp = BancoDoTipo("tmp") + ".";
    ASSERT_EQ(MontarListagemAgenda("Ana Souza", QDateTime(QDate(2025, 3, 1), QTime(0, 0, 1)),
                                   QDateTime(QDate(2025, 3, 14), QTime(23, 59, 59)), false),
              3);
    EXPECT_EQ(Valor("select group_concat(concat_ws('|',cliente,endereco,bairro,telefone,date_format(data,'%d/%m %H:%i'))"
                    " order by data separator ' / ') from " + tmp + "tempmkta0"),
              "ZERO||||10/03 00:00 / ACME|Rua A, 10|Centro|3333-0001|10/03 09:00 / "
              "D'AVILA|Rua B|Sé|3333-0002|13/03 09:00");
    EXPECT_EQ(Valor("select concat(vendedor,'=',qtde) from " + tmp + "temptotalmkta0"), "Ana Souza=3");

    // The second listing: document and observation; an open period takes every open visit.
    ASSERT_EQ(MontarListagemAgenda("Ana Souza", {}, {}, true), 4);
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromHex(
                  Valor("select hex(observacao) from " + tmp + "tempmkta0 where cliente='ACME'").toLatin1())),
              "levar catálogo");
    EXPECT_EQ(Valor("select endereco from " + tmp + "tempmkta0 where cliente='ACME'"), "VN000123");
    EXPECT_EQ(Valor("select count(*) from " + tmp + "temptotalmkta0"), "1");

    std::unique_ptr<TGenerico02> rel(MontarRelatorioAgenda(nullptr, true));
    ASSERT_TRUE(rel);
    EXPECT_EQ(rel->Elemento("TituloPrincipal")->texto, "Clientes Agendados");
    EXPECT_EQ(rel->Elemento("Lb02")->texto, "Atendimento");
    EXPECT_EQ(rel->Elemento("Mbx")->campo, "observacao");
    rel->AntesImprimir();
    relatorio::Documento doc;
    QString erro;
    ASSERT_TRUE(rel->Relatorio().Preparar(doc, &erro)) << erro.toStdString();
    // The observation's column has its title, and the visit's date and time show whole.
    const QStringList textos = TextosDocumento(doc);
    EXPECT_TRUE(textos.contains("Observação")) << textos.join('|').toStdString();
    EXPECT_FALSE(textos.contains("Lb06"));
    EXPECT_TRUE(textos.contains("10/03/25 09:00")) << textos.join('|').toStdString();
}

class TelaAgenda : public AgendaVisitas {
protected:
    void SetUp() override {
        AgendaVisitas::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        form = new TAgendaVisita;
        form->AgendaExecutar("Ana Souza");
        form->DataInicial->setText("14/03/2025");
        Mostrar(form);
        Clicar(form->BtMontar);
        ClicarTitulo(form->DbgAgenda, 1);  // by time: the 09:00 row first
    }
    void TearDown() override {
        if (form) form->close();
        AgendaVisitas::TearDown();
    }
    QPointer<TAgendaVisita> form;
};

TEST_F(TelaAgenda, WeekTitlesAndBookingFromAFreeCell) {
    EXPECT_EQ(form->windowTitle(), " Agendamento");
    auto *m = form->DbgAgenda->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Vendedor / Funcionário");
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), "Seg 10/03/2025");
    EXPECT_EQ(m->headerData(7, Qt::Horizontal).toString(), "Sáb 15/03/2025");
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 2).data().toString(), "ACME");
    EXPECT_EQ(m->index(0, 5).data().toString(), "D'AVILA");
    EXPECT_EQ(m->index(0, 1).data().toString(), "09:00");
    SalvarTela(form, "TAgendaVisita");

    // A free Tuesday cell of the 09:00 row at 14:37: the start is the day at the current time.
    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(14, 37, 12)));
    ClicarDuasVezes(form->DbgAgenda, 0, 3);
    EXPECT_TRUE(form->PnDados->isVisible());
    EXPECT_EQ(form->PnTitulo->text(), "  Inclusão de agenda");
    EXPECT_EQ(form->EdVendedor->text(), "Ana Souza");
    EXPECT_EQ(form->DbHoraInicio->text(), "11/03/2025 14:37");
    form->EdCliente->setText("D'AVILA");
    form->EdObservacao->setPlainText("levar amostras");
    SalvarTela(form->PnDados, "PnDadosAgenda");
    mensagens->respostas = {"SIM"};
    Clicar(form->SigaDados);
    EXPECT_EQ(Valor("select concat_ws('|',vendedor,datainicio,left(vendagerada,3)) from agenda where fantasia="
                    "'D''AVILA' and observacao='levar amostras'"),
              "Ana Souza|2025-03-11 14:37:12|AT-")
        << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(form->Status->Painel(0)->text(), "Gravado");
    EXPECT_FALSE(form->PnDados->isVisible());
    EXPECT_EQ(form->DbgAgenda->model()->index(0, 3).data().toString(), "");  // 09:00 row untouched
}

// Esc closes the panel on top through its "Esc", and only then the agenda: a visit being typed
// is not lost with the window.
TEST_F(TelaAgenda, EscFechaOPainelAntesDaAgenda) {
    ClicarDuasVezes(form->DbgAgenda, 0, 3);  // a free Tuesday cell
    ASSERT_TRUE(form->PnDados->isVisible());
    AbrirPaginasDe(form->EdObservacao);
    Clicar(form->EdObservacao);
    Digitar(form, "levar");
    Esc(form);
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->PnDados->isVisible());
    EXPECT_FALSE(form->Fechada());
    form->setAttribute(Qt::WA_DeleteOnClose, false);  // closed, still there to be asked
    Esc(form);
    EXPECT_TRUE(form->Fechada());
}

// A comment typed in its panel is asked about before Esc closes the panel on it: "Não" drops
// it, "Sim" adds it to the visit's notes, as the panel's "Siga" does; the visit then asks for
// its notes before it closes.
TEST_F(TelaAgenda, EscNoComentarioPerguntaAntes) {
    for (const char *resposta : {"NAO", "SIM"}) {
        SCOPED_TRACE(resposta);
        ClicarDuasVezes(form->DbgAgenda, 0, 3);
        ASSERT_TRUE(form->PnDados->isVisible());
        AbrirPaginasDe(form->EdObservacao);
        Clicar(form->EdObservacao);
        Tecla(form, Qt::Key_A, Qt::ControlModifier);
        Digitar(form, "levar");
        Tecla(form, Qt::Key_Return);
        ASSERT_TRUE(form->PnAndamento->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), form->DadosObservacao);
        Digitar(form, "amostras");
        const qsizetype antes = mensagens->mostradas.size();
        mensagens->respostas = {resposta};
        Esc(form);
        ASSERT_EQ(mensagens->mostradas.size(), antes + 1);
        EXPECT_TRUE(mensagens->ultimoTexto().contains("os dados digitados não foram gravados"))
            << mensagens->ultimoTexto().toStdString();
        EXPECT_FALSE(form->PnAndamento->isVisible());
        EXPECT_TRUE(form->PnDados->isVisible());
        EXPECT_EQ(form->EdObservacao->toPlainText(), QString(resposta) == "SIM" ? "levar\namostras" : "levar");
        // The notes are what the user typed, the comment added included: leaving the visit asks.
        const qsizetype depois = mensagens->mostradas.size();
        mensagens->respostas = {"NAO"};
        Esc(form);
        ASSERT_EQ(mensagens->mostradas.size(), depois + 1);
        EXPECT_TRUE(mensagens->ultimoTexto().contains("os dados digitados não foram gravados"));
        EXPECT_FALSE(form->PnDados->isVisible());
    }
}

// The drop-down list a field of the visit opens goes with the window: left open, it would give
// the focus back to a control that no longer exists.
TEST_F(TelaAgenda, ListaSuspensaFechaComAAgenda) {
    ClicarDuasVezes(form->DbgAgenda, 0, 3);
    QPointer<QWidget> lista;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "F3ComboSql" && w->isVisible()) lista = w;
    ASSERT_TRUE(lista);
    Clicar(form->BtSaida);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(lista.isNull() || !lista->isVisible());
}

// The look-ups take the first name that begins with what was typed; a text nobody's name begins
// with is refused and never stored. Letters in the value are refused by the field's name.
TEST_F(TelaAgenda, ListasTomamOPrimeiroNomeERecusamOQueNaoExiste) {
    const auto listaAberta = []() -> TF3ComboSql * {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<TF3ComboSql *>(w); l && l->isVisible()) return l;
        return nullptr;
    };
    ClicarDuasVezes(form->DbgAgenda, 0, 3);  // a free Tuesday cell: the customer list opens
    QPointer<TF3ComboSql> clientes = listaAberta();
    ASSERT_TRUE(clientes);
    DigitarNoCampo(clientes->EditF2, "ZZ");
    Tecla(clientes, Qt::Key_Return);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, [ZZ] não foi encontrado, escolha um item da lista !!!");
    EXPECT_EQ(form->EdCliente->text(), "");
    ASSERT_EQ(listaAberta(), clientes);
    DigitarNoCampo(clientes->EditF2, "AC");
    Tecla(clientes, Qt::Key_Return);
    EXPECT_EQ(form->EdCliente->text(), "ACME");

    // The employee's list opens on a click into his field.
    Mostrar(form);
    Clicar(form->EdVendedor);
    QPointer<TF3ComboSql> funcionarios = listaAberta();
    ASSERT_TRUE(funcionarios && funcionarios != clientes);
    DigitarNoCampo(funcionarios->EditF2, "Jo");
    Tecla(funcionarios, Qt::Key_Return);
    EXPECT_EQ(form->EdVendedor->text(), "Jo O'Hara");

    // The value takes no letter while typed; a negative is refused by the field's name, nothing stored.
    RecusasComoMensagens recusas;
    AbrirPaginasDe(form->DbValor);
    DigitarNoCampo(form->DbValor, "abc-5");
    EXPECT_EQ(form->DbValor->text(), "-5");
    form->EdObservacao->setPlainText("levar amostras");
    const QString antes = Valor("select count(*) from agenda");
    Clicar(form->SigaDados);
    EXPECT_EQ(mensagens->ultimoTexto(), "'-5' não é um valor válido para Valor: não aceita valor negativo.");
    EXPECT_EQ(Valor("select count(*) from agenda"), antes);
    EXPECT_EQ(QApplication::focusWidget(), form->DbValor);
    // Contact and place take as many characters as their columns keep, and no more.
    const QString longo = QStringLiteral("Contato de nome bem comprido");
    DigitarNoCampo(form->DbContato, longo);
    DigitarNoCampo(form->DbLocal, longo);
    EXPECT_EQ(form->DbContato->text(), longo.left(20));
    EXPECT_EQ(form->DbLocal->text(), longo.left(20));

    DigitarNoCampo(form->DbValor, "1.234,50");
    mensagens->respostas = {"SIM"};
    Clicar(form->SigaDados);
    EXPECT_EQ(Valor("select concat_ws('|',fantasia,vendedor,valor,contato,local) from agenda where "
                    "observacao='levar amostras'"),
              "ACME|Jo O'Hara|1234.5000|" + longo.left(20) + "|" + longo.left(20))
        << mensagens->ultimoTexto().toStdString();
}

// "Incluir" opens the customer list at once, also when the agenda was not the active window
// before that click (the window manager activates the window clicked). A part typed takes
// the first name it begins; the employee's list then opens by itself and Enter takes its
// highlighted row. A name of nobody typed past the list is refused and never stored.
TEST_F(TelaAgenda, IncluirAbreAsListasETomaONomeEscolhido) {
    ExecutaSql("insert into cliente (fantasia) values ('Padaria São João')", &db->Rede);
    const auto listaAberta = []() -> TF3ComboSql * {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<TF3ComboSql *>(w); l && l->isVisible()) return l;
        return nullptr;
    };
    // The window system makes the agenda active again when its list has closed.
    const auto voltarAAgenda = [this, &listaAberta] {
        if (!listaAberta() && QApplication::activeWindow() != form) Mostrar(form);
    };
    QWidget outra;
    Mostrar(&outra);
    ASSERT_FALSE(form->isActiveWindow());
    Clicar(form->BtIncluirAgenda);
    QPointer<TF3ComboSql> clientes = listaAberta();
    ASSERT_TRUE(clientes);
    DigitarNoCampo(clientes->EditF2, "Pad");
    Tecla(clientes, Qt::Key_Return);
    EXPECT_EQ(form->EdCliente->text(), "Padaria São João");
    voltarAAgenda();
    QPointer<TF3ComboSql> funcionarios = listaAberta();
    ASSERT_TRUE(funcionarios);
    // The agenda's own employee is proposed; its list opens on that name.
    EXPECT_EQ(funcionarios->EditF2->text(), "Ana Souza");
    Tecla(funcionarios, Qt::Key_Return);
    EXPECT_EQ(form->EdVendedor->text(), "Ana Souza");
    voltarAAgenda();
    EXPECT_FALSE(listaAberta());
    form->EdObservacao->setPlainText("levar paes");
    mensagens->respostas = {"SIM"};
    Clicar(form->SigaDados);
    EXPECT_EQ(Valor("select concat_ws('|',fantasia,vendedor) from agenda where observacao='levar paes'"),
              "Padaria São João|Ana Souza")
        << mensagens->ultimoTexto().toStdString();

    // The list left with Esc gives the field back without opening again; a name of nobody typed
    // there is refused as the field is left, and the visit is not stored with it.
    Clicar(form->BtIncluirAgenda);
    clientes = listaAberta();
    ASSERT_TRUE(clientes);
    Esc(clientes);
    voltarAAgenda();
    EXPECT_FALSE(listaAberta());
    EXPECT_EQ(QApplication::focusWidget(), form->EdCliente);
    Digitar(form, "Ninguem");
    Tecla(form, Qt::Key_Tab);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, [Ninguem] não foi encontrado, escolha um item da lista !!!");
    // The name stays as typed, selected, with the caret, for the user to mend.
    EXPECT_EQ(form->EdCliente->text(), "Ninguem");
    EXPECT_EQ(form->EdCliente->selectedText(), "Ninguem");
    EXPECT_EQ(QApplication::focusWidget(), form->EdCliente);
    // A click into the field brings its list back.
    for (int i = 0; i < 3 && listaAberta(); ++i) Esc(listaAberta());
    voltarAAgenda();
    Clicar(form->EdCliente);
    EXPECT_TRUE(listaAberta());
    EXPECT_EQ(Valor("select count(*) from agenda where fantasia like 'Ninguem%'"), "0");
}

// The sub-menu only brings an open agenda to the front; the organizer and the prospects run it
// again on the logged user.
TEST_F(TelaAgenda, OrganizerRunsTheOpenAgendaAgainOnTheUser) {
    const QString usuario = NomeUsuarioAtual;
    NomeUsuarioAtual = "Ana Souza";
    Escolher(form->CbVendedor, "");
    AbrirAgendaVisita();
    EXPECT_EQ(TAgendaVisita::Instancia(), form.data());
    EXPECT_EQ(form->CbVendedor->currentText(), "");
    AbrirAgendaVisitaNoUsuario();
    EXPECT_EQ(TAgendaVisita::Instancia(), form.data());
    EXPECT_EQ(form->CbVendedor->currentText(), "Ana Souza");
    NomeUsuarioAtual = usuario;
}

TEST_F(TelaAgenda, OpeningAVisitConfirmingAndRefusals) {
    // "Incluir" with no employee chosen on the agenda proposes none, and the save refuses.
    Escolher(form->CbVendedor, "");
    ClicarCelula(form->DbgAgenda, 0, 0);
    Clicar(form->BtIncluirAgenda);
    EXPECT_EQ(form->EdVendedor->text(), "");
    form->EdCliente->setText("ACME");
    form->EdObservacao->setPlainText("x");
    mensagens->respostas = {"SIM"};
    Clicar(form->SigaDados);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, Nome do Funcionário não pode ficar em Branco !!!");
    EXPECT_TRUE(form->PnDados->isVisible());
    Clicar(form->SaidaDados);

    // An existing visit opens for change with its data.
    ClicarDuasVezes(form->DbgAgenda, 0, 2);
    EXPECT_EQ(form->PnTitulo->text(), "  Alteração de Visita");
    EXPECT_EQ(form->EdCliente->text(), "ACME");
    EXPECT_EQ(form->DbDocumento->text(), "VN000123");
    EXPECT_EQ(form->ClienteDisplay.value("endereco")->text(), "Rua A, 10");
    EXPECT_TRUE(form->BtExcluir->isEnabled());
    // Its sale would open the sales screen, which this edition lacks: the user is told which.
    Clicar(form->LbDocumento);
    EXPECT_FALSE(ui::ProcurarFormulario("EstoqueSaida"));
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, a tela TEstoqueSaida ainda não faz parte desta versão do sistema !!!");
    EXPECT_FALSE(form->isMinimized());
    Clicar(form->BtConfirmado);
    EXPECT_EQ(Valor("select quemconfirmou from agenda where fantasia='ACME'"), "ANA");

    // Without the right to save: the rights message, nothing written.
    ClicarDuasVezes(form->DbgAgenda, 0, 2);
    direitos->ListaDireitos = {};
    form->DbContato->setText("novo");
    Clicar(form->SigaDados);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA você não tem direito a inluir Agendamento !!!");
    EXPECT_EQ(Valor("select ifnull(contato,'') from agenda where fantasia='ACME'"), "");
    EXPECT_NE(form->Status->Painel(0)->text(), "Gravado");

    // The filter panel keeps nothing from the grid: cleared and closed.
    Clicar(form->SaidaDados);
    Clicar(form->BtFiltro);
    EXPECT_TRUE(form->PnFiltro->isVisible());
    form->FtNomeCliente->setText("ACME");
    form->CkSemVendedor->setChecked(true);
    SalvarTela(form->PnFiltro, "PnFiltroAgenda");
    Clicar(form->LimparCampos);
    EXPECT_EQ(form->FtNomeCliente->text(), "");
    EXPECT_FALSE(form->CkSemVendedor->isChecked());
    Clicar(form->SaidaFiltrar);
    EXPECT_FALSE(form->PnFiltro->isVisible());
    EXPECT_FALSE(form->SigaFiltro->isEnabled());
}

// "Incluir" proposes the employee whose agenda is shown and today when the week shown holds it
// (a past Monday otherwise); saved without touching either, the visit has them.
TEST_F(TelaAgenda, IncluirPropoeOFuncionarioDaAgendaEHoje) {
    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(10, 15, 0)));
    ClicarCelula(form->DbgAgenda, 0, 0);
    Clicar(form->BtIncluirAgenda);
    EXPECT_EQ(form->EdVendedor->text(), "Ana Souza");
    EXPECT_EQ(form->DbHoraInicio->text(), "14/03/2025 10:15");
    for (QWidget *w : {static_cast<QWidget *>(form->EdVendedor), static_cast<QWidget *>(form->DbHoraInicio)})
        EXPECT_TRUE(w->isEnabled());
    form->EdCliente->setText("ACME");
    form->EdObservacao->setPlainText("nova visita");
    mensagens->respostas = {"SIM"};
    Clicar(form->SigaDados);
    EXPECT_EQ(Valor("select concat_ws('|',vendedor,datainicio) from agenda where observacao='nova visita'"),
              "Ana Souza|2025-03-14 10:15:00")
        << mensagens->ultimoTexto().toStdString();
}

// A name left in the employee field that no employee of the agenda has (typed after its list
// closed) is refused and never stored; a part of a name takes the first employee it begins.
TEST_F(TelaAgenda, FuncionarioQueNinguemTemERecusado) {
    ClicarCelula(form->DbgAgenda, 0, 0);
    Clicar(form->BtIncluirAgenda);
    form->EdCliente->setText("ACME");
    form->EdObservacao->setPlainText("visita x");
    form->EdVendedor->setText("levar catalogo");
    form->EdVendedor->setModified(true);  // as typed
    mensagens->respostas = {"SIM"};
    Clicar(form->SigaDados);
    EXPECT_TRUE(mensagens->ultimoTexto().contains("[levar catalogo] não foi encontrado"))
        << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select count(*) from agenda where observacao='visita x'"), "0");
    form->EdVendedor->setText("Norte");
    form->EdVendedor->setModified(true);
    mensagens->respostas = {"SIM"};
    Clicar(form->SigaDados);
    EXPECT_EQ(Valor("select vendedor from agenda where observacao='visita x'"), "Norte Livre")
        << mensagens->ultimoTexto().toStdString();
}

TEST_F(TelaAgenda, ConcludingAndBookingAgainFromAVisit) {
    ClicarDuasVezes(form->DbgAgenda, 0, 2);
    ClicarDuasVezes(form->DbDataConclusao);
    EXPECT_EQ(form->DbDataConclusao->text(), "14/03/2025 08:00");
    Clicar(form->SigaDados);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, não é possível concluir um agendamento sem descrever a Conclusão !!!");
    EXPECT_EQ(form->PgDados->currentIndex(), 2);
    EXPECT_EQ(Valor("select ifnull(datafim,'aberta') from agenda where fantasia='ACME'"), "aberta");
    form->DbConclusao->setPlainText("pedido 77");
    Clicar(form->SigaDados);
    EXPECT_EQ(Valor("select concat_ws('|',datafim,conclusao) from agenda where fantasia='ACME'"),
              "2025-03-14 08:00:00|pedido 77");

    // A concluded visit opens with its fields off; "Incluir Novo" books its data at a new start.
    ClicarDuasVezes(form->DbgAgenda, 0, 2);
    EXPECT_FALSE(form->EdCliente->isEnabled());
    EXPECT_TRUE(form->IncluirNovo->isEnabled());
    form->DbHoraInicio->setText("20/03/2025 10:00");
    form->DbDataConclusao->setProperty("fim", QDateTime());
    mensagens->respostas = {"SIM"};
    Clicar(form->IncluirNovo);
    EXPECT_EQ(Valor("select count(*) from agenda where fantasia='ACME'"), "2");
    EXPECT_EQ(Valor("select concat_ws('|',ifnull(datafim,'aberta'),observacao) from agenda where fantasia='ACME' and "
                    "datainicio='2025-03-20 10:00:00'"),
              "aberta|levar catálogo");
}

// The "..." beside a memo shows its text large; an edited text goes back to the memo, which the
// visit's save then stores. A concluded visit's memo is only shown.
TEST_F(TelaAgenda, TextoAmpliadoVoltaAoCampoDaVisita) {
    const auto anterior = ui::ZvForm::DefinirExecutorModal([](ui::ZvForm *f) {
        if (auto *v = qobject_cast<TVisualizar *>(f)) {
            EXPECT_EQ(v->MemoView->toPlainText(), "levar catálogo");
            EXPECT_FALSE(v->BtSalvar->isHidden());
            EXPECT_FALSE(v->MemoView->isReadOnly());
            Mostrar(v);
            Clicar(v->MemoView);
            Tecla(v, Qt::Key_End, Qt::ControlModifier);
            Digitar(v, " e tabela");
            Clicar(v->BtSalvar);
        }
        return int(QDialog::Rejected);
    });
    ClicarDuasVezes(form->DbgAgenda, 0, 2);
    AbrirPaginasDe(form->ImVerObs);
    Clicar(form->ImVerObs);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form->EdObservacao->toPlainText(), "levar catálogo e tabela");
    Clicar(form->SigaDados);
    EXPECT_EQ(Valor("select observacao from agenda where fantasia='ACME'"), "levar catálogo e tabela")
        << mensagens->ultimoTexto().toStdString();

    Preparar("update agenda set datafim='2025-03-14 08:00:00', conclusao='pedido 77' where fantasia='ACME'");
    ClicarDuasVezes(form->DbgAgenda, 0, 2);
    ASSERT_FALSE(form->DbConclusao->isEnabled());
    ui::ZvForm::DefinirExecutorModal([](ui::ZvForm *f) {
        if (auto *v = qobject_cast<TVisualizar *>(f)) {
            EXPECT_EQ(v->MemoView->toPlainText(), "pedido 77");
            EXPECT_TRUE(v->BtSalvar->isHidden());
            EXPECT_TRUE(v->MemoView->isReadOnly());
        }
        return int(QDialog::Rejected);
    });
    AbrirPaginasDe(form->ImVerConclusao);
    Clicar(form->ImVerConclusao);
    ui::ZvForm::DefinirExecutorModal(anterior);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(TelaAgenda, CancelAsksAndTellsAboutTheReceivables) {
    Preparar("update agenda set vendagerada='AT-00000007/25' where fantasia='ACME'");
    Preparar("insert into recpag (documento,tipo) values ('AT-00000007/25-1',2), ('AT-00000007/25-2',2)");
    ClicarDuasVezes(form->DbgAgenda, 0, 2);
    mensagens->respostas = {"NAO"};
    Clicar(form->BtExcluir);
    EXPECT_EQ(Valor("select count(*) from agenda where fantasia='ACME'"), "1");
    mensagens->respostas = {"SIM"};
    Clicar(form->BtExcluir);
    EXPECT_EQ(mensagens->ultimoTexto(),
              "ANA, Exclusão de Agendamento realizado com sucesso inclusive Financeiro associado.");
    EXPECT_EQ(Valor("select count(*) from agenda where fantasia='ACME'"), "0");
    // Only the first open instalment goes with the visit.
    EXPECT_EQ(Valor("select group_concat(documento) from recpag"), "AT-00000007/25-2");
    EXPECT_EQ(form->DbgAgenda->model()->index(0, 2).data().toString(), "");
    EXPECT_EQ(form->DbgAgenda->model()->index(1, 2).data().toString(), "BETA");

    // The listing proposes the agenda's employee, and needs one.
    Clicar(form->BtImprimir);
    EXPECT_EQ(form->CbVendedorImpressao->currentText(), "Ana Souza");
    Escolher(form->CbVendedorImpressao, "");
    Clicar(form->SigaImprimir);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, é necessário definir o nome do Vendedor !!!");
    SalvarTela(form->PnImprimir, "PnImprimirAgenda");

    // A date that does not exist lists nothing: the panel stays, the caret in the date.
    Escolher(form->CbVendedorImpressao, "Ana Souza");
    DigitarNoCampo(form->DataFimImp, "31/02/2025 09:00");
    Clicar(form->SigaImprimir);
    // The date is named as its label reads, not by the label's markup.
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA Fim está Incorreta, por favor Verifique.");
    EXPECT_TRUE(form->PnImprimir->isVisible());

    // The listing of Ana's open visits in the period, previewed.
    Escolher(form->CbVendedorImpressao, "Ana Souza");
    DigitarNoCampo(form->DataInicioImp, "01/03/2025 00:00");
    DigitarNoCampo(form->DataFimImp, "13/03/2025 09:00");
    Escolher(form->CbTipoListagem, form->CbTipoListagem->itemText(1));
    Clicar(form->SigaImprimir);
    EXPECT_FALSE(form->PnImprimir->isVisible());
    const QString tmp = BancoDoTipo("tmp") + ".";
    EXPECT_EQ(Valor("select group_concat(cliente order by data) from " + tmp + "tempmkta0"), "ZERO,D'AVILA");
    ASSERT_TRUE(PreImprimeNovo);
    EXPECT_TRUE(PreImprimeNovo->isVisible());
    PreImprimeNovo->close();
}

}  // namespace
