/*
 * Checks that raw jobs reach a printer queue with the right bytes and in the right order, and that
 * printers are found by name with their paper size. A job opens the printer, then a document, then
 * a page; it closes them in reverse, or aborts if destroyed while open. The fixture plugs in a
 * false output that records those steps and bytes in a queue owned by the fixture, so they can be
 * read after the job is gone.
 */
#include "platform/printers/impressaoraw.h"
#include "platform/printers/impressoras.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv::plataforma;

namespace {

// A queue that keeps what it was sent; the printers it knows are given by the test.
struct Fila {
    QStringList conhecidas;
    QByteArray bytes;
    QStringList passos;
};

class SaidaFalsa : public SaidaRaw {
public:
    explicit SaidaFalsa(Fila *fila) : m_fila(fila) {}
    // The attempt is recorded even when the name is unknown and the opening fails.
    bool AbrirImpressora(const QString &nome) override {
        m_fila->passos << "abrir " + nome;
        return m_fila->conhecidas.contains(nome);
    }
    // The comma operator records the step and then returns true, so from here on no step of this
    // output fails.
    bool IniciarDocumento(const QString &titulo) override { return m_fila->passos << "doc " + titulo, true; }
    bool IniciarPagina() override { return m_fila->passos << "pagina", true; }
    // Reports the full size as written. Bytes are kept apart from the steps, so the order of steps
    // can be compared without the writes.
    qint64 Escrever(const QByteArray &dados) override { return m_fila->bytes += dados, dados.size(); }
    bool EncerrarPagina() override { return m_fila->passos << "fim pagina", true; }
    bool EncerrarDocumento() override { return m_fila->passos << "fim doc", true; }
    bool AbortarDocumento() override { return m_fila->passos << "abortar", true; }
    bool FecharImpressora() override { return m_fila->passos << "fechar", true; }

private:
    // Not owned: the job destroys its output, while the record has to stay for the test to read.
    Fila *m_fila;
};

class ImpressaoRaw : public ::testing::Test {
protected:
    void SetUp() override {
        fila.conhecidas = {"Epson LX"};
        DefinirFonteImpressoras([] {
            // Names, default and paper sizes in millimetres; Epson LX is left without a size on
            // purpose, to reach the A4 fallback.
            return ImpressorasSistema{{"HP LaserJet", "Epson LX"}, "Epson LX", {{"HP LaserJet", QSizeF(215.9, 279.4)}}};
        });
        // Each output made is a new object, but all of them record into the same queue.
        DefinirFabricaSaidaRaw([this] { return std::make_unique<SaidaFalsa>(&fila); });
        DefinirImpressoraAtual(QString());
    }
    void TearDown() override {
        DefinirFabricaSaidaRaw({});
        DefinirFonteImpressoras({});
        DefinirImpressoraAtual(QString());
    }
    Fila fila;
};

TEST_F(ImpressaoRaw, ALineGoesOutAsItsBytesThenLineFeedAndCarriageReturn) {
    zv::TRAWPrinter raw;
    ASSERT_TRUE(raw.IniciarDocumento());
    EXPECT_EQ(raw.PrinterName, "Epson LX");  // the program's current printer
    // A second start without an end keeps the open page.
    EXPECT_TRUE(raw.IniciarDocumento());
    // The state is 3 with the page open and returns to 0 once the job has ended.
    EXPECT_EQ(raw.Estado(), 3);
    EXPECT_TRUE(raw.EscreverLinha("abc"));
    EXPECT_EQ(fila.bytes, QByteArray::fromHex("6162630a0d"));
    EXPECT_TRUE(raw.EscreverLinha("ação"));  // Windows-1252 bytes
    // The first line took five bytes, three letters and two line ends, so the second starts at 5.
    // Each accented letter is one byte, e7 and e3, where UTF-8 would send two.
    EXPECT_EQ(fila.bytes.mid(5), QByteArray::fromHex("61e7e36f0a0d"));
    EXPECT_TRUE(raw.EncerrarDocumento());
    EXPECT_EQ(raw.Estado(), 0);
    // A single opening is recorded, so the second start did not reach the queue. The title was not
    // given, hence nothing after doc.
    EXPECT_EQ(fila.passos, QStringList({"abrir Epson LX", "doc ", "pagina", "fim pagina", "fim doc", "fechar"}));
}

TEST_F(ImpressaoRaw, NothingIsWrittenWithoutAnOpenPage) {
    zv::TRAWPrinter raw;
    // Without a page the count written is 0.
    EXPECT_EQ(raw.EscreverDados("x", 1), 0);
    raw.PrinterName = "Sumida";  // unknown to the queue
    EXPECT_FALSE(raw.IniciarDocumento());
    EXPECT_EQ(raw.Estado(), 0);
    raw.PrinterName = "PDF";  // takes pages, not printer commands
    EXPECT_FALSE(raw.IniciarDocumento());
    EXPECT_TRUE(fila.bytes.isEmpty());
}

TEST_F(ImpressaoRaw, DestroyingAnOpenJobAbortsIt) {
    {
        // The inner block destroys the job while its page is open, and the queue is checked after
        // that.
        zv::TRAWPrinter raw;
        ASSERT_TRUE(raw.IniciarDocumento());
    }
    EXPECT_TRUE(fila.passos.contains("abortar"));
    EXPECT_EQ(fila.passos.last(), "fechar");
}

// Positions count through the printer list, where PDF comes last: HP LaserJet 0, Epson LX 1, PDF
// 2. Blanks around the name are ignored, and an unknown or empty name gives -1.
TEST_F(ImpressaoRaw, PrintersAreFoundInAnyCaseAndKnowTheirPaper) {
    const struct { const char *nome; int indice; } casos[] = {
        {"hp laserjet", 0}, {"  EPSON LX ", 1}, {"pdf", 2}, {"Canon", -1}, {"", -1},
    };
    for (const auto &c : casos) EXPECT_EQ(IndiceImpressoraLista(c.nome), c.indice) << c.nome;
    EXPECT_EQ(NomeImpressoraLista("epson lx"), "Epson LX");
    // 215.9 by 279.4 millimetres, times ten.
    EXPECT_EQ(PapelImpressora("HP LaserJet"), QSizeF(2159, 2794));  // tenths of a millimetre
    EXPECT_EQ(PapelImpressora("Epson LX"), QSizeF(2100, 2970));     // not told: A4
    EXPECT_EQ(PapelImpressora("PDF"), QSizeF(2100, 2970));
    // The name is the part before the first comma, without the blanks around it.
    EXPECT_EQ(zv::ExtrairNomeImpressora("  Epson LX,winspool,Ne00:"), "Epson LX");
}

}  // namespace
