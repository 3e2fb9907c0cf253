// The NFC-e resend: which documents are picked up and counted, the status text, and the worker
// started by the timer tick (its own connection, no window, one at a time).
#include "ambiente_sped.h"

#include "core/configuracao.h"
#include "core/temporizadores.h"
#include "sped/RotinasFiscais.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace zv;
using namespace zv::teste;

namespace {

// Runs the resend of consumer notes on rows put straight into the test database, with a fake in
// place of the component that sends them. The fixture installs a factory that builds the fake. The
// resend loads a document into it and then sends or recreates it, and the fake notes each call in
// this record for the tests to compare with the status text and the stored attempts. The record is
// shared by reference and guarded by its mutex, because the timer test has the fake built and used
// on a worker thread.
struct Chamadas {
    std::mutex m;
    QStringList enviados, recriados, consultas;
    int criados = 0;
    bool foraDaThreadPrincipal = false;
};

class NFCeFalsa : public OperacoesNFCe {
public:
    NFCeFalsa(Chamadas &c, bool servico, bool envia) : m_c(c), m_servico(servico), m_envia(envia) {
        std::lock_guard l(m_c.m);
        ++m_c.criados;
        // Each construction overwrites the flag, so it tells only of the latest instance; the
        // timer test also checks that there was just one.
        m_c.foraDaThreadPrincipal = QThread::currentThread() != QCoreApplication::instance()->thread();
    }
    bool StatusServicoNfce(bool, int) override { return m_servico; }
    void CarregarMovimento(const QString &, const QString &, const QString &numero, const QString &,
                           const QString &) override {
        // Kept because EnviarLote and btnCriarEnviarClick receive no document number and can
        // record only what was loaded before them.
        m_numero = numero;
        EdtNumeroDocumento = numero;
    }
    bool EnviarLote(int) override {
        std::lock_guard l(m_c.m);
        m_c.enviados << m_numero;
        return m_envia;
    }
    void ConsultarXml(const QString &recno, const QString &) override {
        std::lock_guard l(m_c.m);
        m_c.consultas << recno;
    }
    void btnCriarEnviarClick() override {
        std::lock_guard l(m_c.m);
        m_c.recriados << m_numero;
    }

private:
    Chamadas &m_c;
    bool m_servico, m_envia;
    QString m_numero;
};

class ReenvioNFCe : public BancoSped {
protected:
    void SetUp() override {
        BancoSped::SetUp();
        // A fatal failure or a skip inside the base SetUp returns only from that call, so it has
        // to be tested here before going on.
        if (HasFatalFailure() || IsSkipped()) return;
        EmpresaAtual = QStringLiteral("LOJA");
        CodigoMaquina = QStringLiteral("a0");
        // The lambda reads servico when the fake is built, not now, so a test can still set it to
        // false after SetUp. The factory replaced is kept for TearDown.
        m_fabrica = DefinirFabricaNFCe([this] { return std::make_unique<NFCeFalsa>(chamadas, servico, true); });
    }
    void TearDown() override {
        // The installed lambda captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        DefinirFabricaNFCe(m_fabrica);
        BancoSped::TearDown();
    }
    // One document and its sale.
    void Documento(const QString &numero, const char *autorizacao, const char *tentou = "null",
                   const char *maquina = "a0", const char *tipo = "NFC", const char *ambiente = "Produção") {
        Preparar("insert into venda (empresa,numero,cliente,nf) values ('LOJA','" + numero + "','Cliente','" + numero +
                 "')");
        // The attempts (%4) go in without quotes, so that "null" becomes an SQL null and "4" a
        // number; the other values are quoted text.
        Preparar(QStringLiteral("insert into danfe (empresa,numero,maquina,autorizacao,qttentou,tiponfcnfe,ambiente,"
                                "xmlx) values ('LOJA','%1','%2','%3',%4,'%5','%6','<nfe/>')")
                     .arg(numero, QLatin1String(maquina), QString::fromUtf8(autorizacao), QLatin1String(tentou),
                          QLatin1String(tipo), QString::fromUtf8(ambiente)));
    }
    QString Tentativas() {
        // Rows come in insertion order, each ending in a line break that turns into a space:
        // documents 1 and 2 with 0 and 2 attempts read "1|0| 2|2| ".
        return Todas("select numero,coalesce(qttentou,0) from danfe order by recno").replace('\n', ' ');
    }
    QString Enviar() {
        QString status;
        EnviarNFCeContingencia(QStringLiteral("LOJA"), status, DadosConexaoRede(), QStringLiteral("a0"),
                               [this](const QString &op, const QString &d) { registros << op + ": " + d; });
        return status;
    }

    Chamadas chamadas;
    bool servico = true;
    QStringList registros;

private:
    FabricaOperacoesNFCe m_fabrica;
};

TEST_F(ReenvioNFCe, DocumentosEscolhidosEContados) {
    for (int i = 1; i <= 6; ++i) Documento(QString::number(i), "NFCEOFFLINE");  // 6 contingency
    Documento("7", "NFCEOFFLINE", "null", "b1");                               // other workstation
    Documento("8", "NFCEOFFLINE", "null", "a0", "NFE");                        // not an NFC-e
    Documento("9", "Pendente Autorização", "4");                               // last try
    Documento("10", "Pendente Autorização");                                   // null counts as 0
    Documento("11", "Pendente Autorização", "5");                              // done with
    Documento("12", "Autorizado");                                             // not resent

    // The counts are wider than what is sent. All 6 contingency notes count though five go out,
    // and the 3 pending ones are 9, 10 and 11, though 11 has used up its attempts. Documents 7 and
    // 8 enter neither count.
    EXPECT_EQ(Enviar(), QStringLiteral("ONON : Nota(s) contingência 6 Nota(s) pendente autorização 3"));
    EXPECT_EQ(chamadas.enviados, QStringList({"6", "5", "4", "3", "2"}));  // the five newest
    EXPECT_EQ(chamadas.recriados, QStringList({"10", "9"}));
    // Only what was tried gains an attempt: 9 goes from 4 to 5, 10 from null to 1, while 1, left
    // out by the limit of five, stays at 0.
    EXPECT_EQ(Tentativas(), "1|0| 2|1| 3|1| 4|1| 5|1| 6|1| 7|0| 8|0| 9|5| 10|1| 11|5| 12|0| ");
    EXPECT_TRUE(registros.isEmpty()) << registros.join('\n').toStdString();

    // The next run no longer picks the pending one that reached 5 attempts.
    chamadas.recriados.clear();
    Enviar();
    EXPECT_EQ(chamadas.recriados, QStringList({"10"}));
}

TEST_F(ReenvioNFCe, ServicoForaDoAr) {
    Documento("1", "NFCEOFFLINE");
    Documento("2", "Pendente Autorização", "2");
    servico = false;
    // With the service down the documents are still counted, but none is tried, so document 2
    // keeps its 2 attempts.
    EXPECT_EQ(Enviar(), QStringLiteral("OFF : Nota(s) contingência 1 Nota(s) pendente autorização 1"));
    EXPECT_EQ(Tentativas(), "1|0| 2|2| ");
}

TEST_F(ReenvioNFCe, ErroDoLoteRegistradoEContado) {
    Documento("1", "NFCEOFFLINE");
    DefinirFabricaNFCe({});  // this edition's component: nothing loaded to send
    EXPECT_EQ(Enviar(), QStringLiteral(" : Nota(s) contingência 1 Nota(s) pendente autorização 0"));
    ASSERT_EQ(registros.size(), 1);
    EXPECT_TRUE(registros.first().startsWith("EnviarNFCeContingência: erro dentro desta rotina(EnviarNFCeContingencia), "
                                             "verifique: \nEmpresa: LOJA  Número: 1\n "));
    // A send that ends in an error uses up an attempt as well: null becomes 1.
    EXPECT_EQ(Tentativas(), "1|1| ");
}

// The tick: nothing eligible starts nothing; an eligible document starts one worker, off the
// main thread and without windows, and a tick while it runs starts no other.
TEST_F(ReenvioNFCe, TickDoTemporizador) {
    TZvTempo tempo;
    EXPECT_FALSE(tempo.NFCeReenvioX->isActive());
    EXPECT_EQ(tempo.NFCeReenvioX->interval(), 30000);
    // Installing the routines changes these program-wide hooks, so both are copied first and put
    // back at the end for the tests that follow.
    const auto anterior = ServicosTemporizadores().iniciarReenvioNFCe;
    const ServicosConfiguracao config = ServicosConfig();
    InstalarRotinasFiscais();
    EXPECT_TRUE(ServicosConfig().CarregarIbpTax && ServicosConfig().InstalarDllsFiscais);
    ASSERT_TRUE(ServicosTemporizadores().iniciarReenvioNFCe);

    // Five attempts already used make this document ineligible, so the tick has no reason to start
    // a worker.
    Documento("1", "Pendente Autorização", "5");
    tempo.NFCeReenvioXTimer();  // the timer's tick
    EXPECT_FALSE(ReenvioNFCeEmAndamento());
    EXPECT_EQ(chamadas.criados, 0);

    Documento("2", "NFCEOFFLINE");
    std::mutex m;
    std::condition_variable cv;
    bool liberar = false;
    // Holds the worker inside the factory until liberar is set, so the second tick surely comes
    // while the first run is still going. The mutex, condition and flag are locals captured by
    // reference, so the worker must have left the factory before the test returns.
    DefinirFabricaNFCe([&]() -> std::unique_ptr<OperacoesNFCe> {
        std::unique_lock l(m);
        cv.wait(l, [&] { return liberar; });
        return std::make_unique<NFCeFalsa>(chamadas, true, true);
    });
    const int janelas = QApplication::allWidgets().size();
    tempo.NFCeReenvioXTimer();
    EXPECT_TRUE(ReenvioNFCeEmAndamento());
    tempo.NFCeReenvioXTimer();  // while the first runs
    {
        // Set under the mutex so that the change cannot fall between the worker's test of the flag
        // and its wait, which would lose the notification.
        std::lock_guard l(m);
        liberar = true;
    }
    cv.notify_all();
    // The wait keeps the main thread's events running, and its limit of 20 seconds keeps a stuck
    // worker from hanging the test.
    QElapsedTimer espera;
    espera.start();
    while (ReenvioNFCeEmAndamento() && espera.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ReenvioNFCeEmAndamento());
    // One instance for two ticks shows that the second started nothing.
    EXPECT_EQ(chamadas.criados, 1);
    EXPECT_TRUE(chamadas.foraDaThreadPrincipal);
    EXPECT_EQ(QApplication::allWidgets().size(), janelas);
    EXPECT_EQ(Tentativas(), "1|5| 2|1| ");
    ServicosTemporizadores().iniciarReenvioNFCe = anterior;
    ServicosConfig() = config;
}

}  // namespace
