// Document numbers: formats, limits, the in-use walk, previews, company counters, and two
// workstations drawing from the same counter at once.
#include "ambiente.h"

#include "core/numeracao.h"

#include <QtCore/QSet>

#include <thread>

using namespace zv;
using namespace zv::teste;

namespace {

// Each test starts from one contador row, with NULL counters and year 24, two companies and empty
// document tables. CodigoMaquina and numeracaomultiempresa are program globals, so SetUp sets both
// anew.
class Numeracao : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        // A fatal failure or a skip in the base SetUp only leaves that function, so without this
        // check the statements below would still run.
        if (HasFatalFailure() || IsSkipped()) return;
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(8, 0)));
        CodigoMaquina = "a0";
        numeracaomultiempresa = false;
        Preparar("create table contador (recno int auto_increment primary key, anoatual varchar(2), Maroki int, "
                 "Atendimento int, Venda int, Parlivo int, RateioAutomatico int, NumNotaFiscalEletronica int, "
                 "NumMDFe int, cobranca int, Orcamento int, ProducaoOrcamento int, Reserva int, "
                 "reservacancelada int, pesquisa int)");
        Preparar("insert into contador (anoatual) values ('24')");
        Preparar("create table empresa (recno int auto_increment primary key, descricao varchar(15), "
                 "numeroreserva int, NumMDFe int)");
        Preparar("insert into empresa (descricao, numeroreserva, NumMDFe) values ('Loja', 10, 41), ('Outra', 0, 0)");
        for (const char *t : {"concluid", "atendcli", "venda"})
            Preparar(QString("create table %1 (recno int auto_increment primary key, Empresa varchar(15), "
                             "Numero varchar(20))").arg(t));
        Preparar("create table os (recno int auto_increment primary key, Empresa varchar(15), Numero varchar(11))");
        Preparar("create table danfe (recno int auto_increment primary key, Empresa varchar(15), "
                 "notafiscal varchar(10), danfe varchar(44), tiponfcnfe varchar(3))");
        Preparar("create table danfemdfe (recno int auto_increment primary key, empresa varchar(15), nf varchar(10))");
    }
    void TearDown() override {
        // Left true, this global would switch later tests in the same process to company counters.
        numeracaomultiempresa = false;
        BancoZv::TearDown();
    }
    // The column text goes into the select as it is, so an expression such as concat(...) works
    // too. With no filter, it relies on contador holding one row.
    QString Contador(const QString &coluna) { return Valor("select " + coluna + " from contador"); }
};

TEST_F(Numeracao, FormatosLimitesEContadores) {
    // The type and the table choose the counter together: AT draws from Maroki with concluid but
    // from Atendimento with atendcli. The case of the table name matters for OR, where producao
    // and Producao have separate counters, but not for concluid.
    struct Caso {
        // Column inicio is the stored value before the draw and guardado the one after it. Parlivo
        // at 99999999 and RateioAutomatico at 99999 wrap to 1, while NumNotaFiscalEletronica
        // passes 999999 and grows to seven digits.
        const char *coluna, *inicio, *tipo, *tabela, *numero, *guardado;
    } casos[] = {
        {"Maroki", "0", "AT", "concluid", "AT-00000001/a0", "1"},
        {"Maroki", "7", "AT", "Concluid", "AT-00000008/a0", "8"},
        {"Atendimento", "2", "AT", "atendcli", "AT-00000003/a0", "3"},
        {"Parlivo", "99999999", "XQ", "venda", "XQ-00000001/a0", "1"},
        {"RateioAutomatico", "99999", "RTA", "x", "RTA-00001/a0", "1"},
        {"NumNotaFiscalEletronica", "999999", "NFE", "danfe", "1000000", "1000000"},
        {"NumMDFe", "41", "MDFE", "danfemdfe", "00000042", "42"},
        {"cobranca", "0", "CO", "recpag", "-00000001", "1"},
        {"Orcamento", "3", "OR", "producao", "OR-00000004/a0", "4"},
        {"ProducaoOrcamento", "5", "OR", "Producao", "OR-00000006/a0", "6"},
        {"pesquisa", "9", "XX", "pesquisa", "PESQ-00000010/a0", "10"},
    };
    for (const Caso &c : casos) {
        Preparar(QString("update contador set %1=%2").arg(c.coluna, c.inicio));
        EXPECT_EQ(GerarNumeroDocumento("", c.tipo, c.tabela, ""), QString(c.numero)) << c.tipo << " " << c.tabela;
        EXPECT_EQ(Contador(c.coluna), QString(c.guardado)) << c.tipo << " " << c.tabela;
    }
    EXPECT_EQ(GerarNumeroDocumento("", "ZZ", "venda", ""), "");
    // Types are matched with their case, so "at" gives an empty string just like the unknown ZZ.
    EXPECT_EQ(GerarNumeroDocumento("", "at", "concluid", ""), "");
}

TEST_F(Numeracao, NumerosEmUsoSaoPulados) {
    Preparar("update contador set Maroki=4");
    // The draw below names concluid, yet this number sits in atendcli, which is searched too. From
    // 4 the walk finds 5 taken and returns 6, and 6 is what the counter keeps.
    Preparar("insert into atendcli (Numero) values ('AT-00000005/a0')");
    EXPECT_EQ(GerarNumeroDocumento("", "AT", "concluid", ""), "AT-00000006/a0");
    EXPECT_EQ(Contador("Maroki"), "6");

    // A fiscal note counts as used only for its own model.
    Preparar("update contador set NumNotaFiscalEletronica=10");
    // From 10 the walk skips 11, held by an NFE row without a key. The key stored for 12 has 65 in
    // digits 21 and 22, where an access key carries its model, so that row does not block 12.
    Preparar("insert into danfe (notafiscal, danfe, tiponfcnfe) values "
             "('00000011', null, 'NFE'), ('00000012', '12345678901234567890650000', 'NFE')");
    EXPECT_EQ(GerarNumeroDocumento("", "NFE", "danfe", ""), "000012");
}

TEST_F(Numeracao, PreviaNaoMudaNada) {
    Preparar("update contador set Venda=41");
    // The "S" asks for the next number without drawing it: the counter stays at 41 and the real
    // draw below gets the same 42. A preview reserves nothing.
    EXPECT_EQ(GerarNumeroDocumento("", "VN", "venda", "S"), "VN-00000042/a0");
    EXPECT_EQ(Contador("Venda"), "41");
    EXPECT_EQ(GerarNumeroDocumento("", "VN", "venda", ""), "VN-00000042/a0");
}

TEST_F(Numeracao, SemCodigoDeMaquinaOAnoDoServidor) {
    CodigoMaquina.clear();
    DefinirRelogioServidorTeste(QDateTime(QDate(2026, 1, 2), QTime(9, 0)));
    DataServidor = QDate();
    // With no machine code the suffix is the server's two-digit year. The count goes on from 100
    // to 101 although anoatual moves from 24 to 26, so a new year does not restart it.
    Preparar("update contador set Venda=100");
    EXPECT_EQ(GerarNumeroDocumento("", "VN", "venda", ""), "VN-00000101/26");
    EXPECT_EQ(Contador("anoatual"), "26");
    CodigoMaquina = "a0";
}

TEST_F(Numeracao, MultiEmpresa) {
    numeracaomultiempresa = true;
    Preparar("update contador set Reserva=0, NumMDFe=0");
    EXPECT_EQ(GerarNumeroDocumento("Loja", "RS", "venda", ""), "RS-00000011/a0");
    // RS and RC share the company's numeroreserva, hence 11 and then 12.
    EXPECT_EQ(GerarNumeroDocumento("Loja", "RC", "venda", ""), "RC-00000012/a0");
    EXPECT_EQ(GerarNumeroDocumento("Loja", "MDFE", "danfemdfe", ""), "000042");
    EXPECT_EQ(Valor("select concat(numeroreserva,'/',NumMDFe) from empresa where descricao='Loja'"), "12/42");
    EXPECT_EQ(Contador("concat(Reserva,'/',NumMDFe)"), "0/0");

    // An unknown company has no counter: numbering walks over the stored numbers.
    Preparar("insert into venda (Empresa, Numero) values ('Nova', 'VN-00000001/a0')");
    EXPECT_EQ(GerarNumeroDocumento("Nova", "VN", "venda", ""), "VN-00000002/a0");
    // A company name cannot reach the statement unescaped.
    EXPECT_EQ(GerarNumeroDocumento("x' or '1'='1", "RS", "venda", ""), "RS-00000001/a0");
    // Unescaped, the or '1'='1' would have matched both companies and moved their counters.
    EXPECT_EQ(Valor("select group_concat(numeroreserva order by recno) from empresa"), "12,0");
}

// Two stations draw 500 numbers each at once, from a counter at 0 and, through the reservation
// that creates a missing row, from an empty contador.
TEST_F(Numeracao, DuasEstacoesNuncaTiramOMesmoNumero) {
    using Tirar = qint64 (*)(QSqlDatabase &, const QString &, const QString &, qint64, const QString &, QSqlError *);
    const struct {
        const char *preparar;
        Tirar tirar;
    } casos[] = {{"update contador set Venda=0", &AvancarContador}, {"delete from contador", &ReservarContador}};
    for (const auto &c : casos) {
        Preparar(c.preparar);
        QList<qint64> a, b;
        auto tirar = [this, &c](const QString &nome, QList<qint64> &saida) {
            {
                // A Qt connection may be used only in the thread that created it, so each station
                // opens its own. The inner block destroys the handle before removeDatabase, which
                // needs the connection unused. The this-> is needed because the new local already
                // hides the member banco here.
                QSqlDatabase banco = AbrirConexaoTeste(nome, this->banco->nome());
                for (int i = 0; i < 500; ++i) saida << c.tirar(banco, "contador", "Venda", 99999999, QString(), nullptr);
            }
            QSqlDatabase::removeDatabase(nome);
        };
        // std::thread copies its arguments, so std::ref is what lets each station fill the
        // caller's list. The lists are read only after both joins.
        std::thread t1(tirar, QStringLiteral("estacao1"), std::ref(a));
        std::thread t2(tirar, QStringLiteral("estacao2"), std::ref(b));
        t1.join();
        t2.join();
        QSet<qint64> todos;
        for (qint64 v : a + b) todos.insert(v);
        EXPECT_EQ(todos.size(), 1000) << c.preparar;
        // A single -1 would still count as one distinct value, so failed draws are checked apart
        // from the size.
        EXPECT_FALSE(todos.contains(-1)) << c.preparar;
        EXPECT_EQ(Valor("select concat(count(*),'/',max(Venda)) from contador"), "1/1000") << c.preparar;
    }
}

// From an empty contador the row is created once and every number is reserved: the second
// station's whole draw runs where the first found no row.
TEST_F(Numeracao, ContadorAusenteECriadoUmaVezEONumeroReservado) {
    Preparar("delete from contador");
    qint64 daOutra = -1;
    GanchoContadorAusente = [&] {
        GanchoContadorAusente = nullptr;
        QSqlDatabase outra = AbrirConexaoTeste("estacaob", banco->nome());
        daOutra = ReservarContador(outra, "contador", "Venda", 99999999);
    };
    // This draw finds no row, and the hook then lets the other station create it and take 1, which
    // leaves 2 for this one.
    const QString numero = GerarNumeroDocumento("", "VN", "venda", "");
    // If the draw never reached the hook it would still be set, holding references to this test's
    // locals.
    GanchoContadorAusente = nullptr;
    QSqlDatabase::removeDatabase("estacaob");
    EXPECT_EQ(daOutra, 1);
    EXPECT_EQ(numero, "VN-00000002/a0");
    EXPECT_EQ(Valor("select concat(count(*),'/',max(Venda)) from contador"), "1/2");
}

}  // namespace
