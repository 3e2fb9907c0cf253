/*
 * Sends raw bytes to a printer queue as one job with one open page. TRAWPrinter keeps its progress
 * in m_estado: 0 closed, 1 printer open, 2 document started, 3 page started. Starting climbs these
 * steps and ending descends them, each step counting only once the output object accepts it, so a
 * repeated call resumes where the last one stopped. Data passes only in state 3, converted to
 * CP1252 when it comes as text. The output object comes from a replaceable factory, or is a CUPS
 * job when none is set.
 */
#include "platform/printers/impressaoraw.h"

#include "platform/comum/cp1252.h"
#include "platform/printers/impressoras.h"

#include <cups/cups.h>

namespace zv::plataforma {

namespace {

// A raw job on a CUPS queue; pages mean nothing to CUPS, so they only pass.
class SaidaCups : public SaidaRaw {
public:
    ~SaidaCups() override {
        // A job id still held here means the job was neither finished nor aborted, so it is
        // cancelled.
        if (m_job > 0) AbortarDocumento();
    }
    bool AbrirImpressora(const QString &nome) override {
        m_nome = nome.toUtf8();
        // The lookup only proves that the queue exists; the later calls address it by m_nome, so
        // the destination is freed at once.
        cups_dest_t *destino = cupsGetNamedDest(CUPS_HTTP_DEFAULT, m_nome.constData(), nullptr);
        if (!destino) return false;
        cupsFreeDests(1, destino);
        return true;
    }
    bool IniciarDocumento(const QString &titulo) override {
        const QByteArray t = titulo.toUtf8();
        m_job = cupsCreateJob(CUPS_HTTP_DEFAULT, m_nome.constData(), t.constData(), 0, nullptr);
        if (m_job <= 0) return false;
        // The raw format keeps CUPS from converting the printer commands, and the final 1 marks
        // this as the job's last document. Any answer but CONTINUE means no data can follow, so
        // the job just created is cancelled.
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, m_nome.constData(), m_job, t.constData(), CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE) {
            AbortarDocumento();
            return false;
        }
        return true;
    }
    bool IniciarPagina() override { return m_job > 0; }
    // All or nothing: returns the full size when CUPS takes the block, otherwise 0, never a
    // partial count.
    qint64 Escrever(const QByteArray &dados) override {
        if (m_job <= 0) return 0;
        if (dados.isEmpty()) return 0;
        return cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size())) == HTTP_STATUS_CONTINUE
                   ? dados.size()
                   : 0;
    }
    bool EncerrarPagina() override { return m_job > 0; }
    bool EncerrarDocumento() override {
        if (m_job <= 0) return false;
        m_job = 0;
        return cupsFinishDocument(CUPS_HTTP_DEFAULT, m_nome.constData()) == IPP_STATUS_OK;
    }
    bool AbortarDocumento() override {
        if (m_job <= 0) return false;
        // The id is cleared first so that a second abort, or the destructor, does nothing. The
        // open document request is closed before the cancel, and only the cancel decides the
        // result.
        const int job = m_job;
        m_job = 0;
        cupsFinishDocument(CUPS_HTTP_DEFAULT, m_nome.constData());
        return cupsCancelJob2(CUPS_HTTP_DEFAULT, m_nome.constData(), job, 0) == IPP_STATUS_OK;
    }
    bool FecharImpressora() override { return true; }

private:
    QByteArray m_nome;
    int m_job = 0;
};

FabricaSaidaRaw &Fabrica() {
    static FabricaSaidaRaw fabrica;
    return fabrica;
}

}  // namespace

// Returns the previous factory so that a caller can put it back; an empty one restores the CUPS
// output.
FabricaSaidaRaw DefinirFabricaSaidaRaw(FabricaSaidaRaw fabrica) {
    FabricaSaidaRaw anterior = std::move(Fabrica());
    Fabrica() = std::move(fabrica);
    return anterior;
}

std::unique_ptr<SaidaRaw> CriarSaidaRaw() {
    if (Fabrica()) return Fabrica()();
    return std::make_unique<SaidaCups>();
}

}  // namespace zv::plataforma

namespace zv {

// Skips leading spaces and cuts at the first comma: "  Caixa 1,abc" gives "Caixa 1". Spaces before
// the comma stay.
QString ExtrairNomeImpressora(const QString &entrada) {
    QString s = entrada;
    int i = 0;
    while (i < s.size() && s[i].isSpace()) ++i;
    s = s.mid(i);
    const int virgula = s.indexOf(QLatin1Char(','));
    return virgula < 0 ? s : s.left(virgula);
}

TRAWPrinter::TRAWPrinter(QObject *parent) : QObject(parent) {}

TRAWPrinter::~TRAWPrinter() {
    if (m_estado > 0) AbortarDocumento();
}

bool TRAWPrinter::LerImpressoraPadrao() {
    try {
        // The program's current printer stands for the system default of the original.
        PrinterName = ExtrairNomeImpressora(plataforma::ImpressoraAtual().left(79));
    } catch (const std::exception &) {
        return false;
    }
    return !PrinterName.isEmpty();
}

bool TRAWPrinter::IniciarDocumento() {
    if (m_estado == 0) {
        if (PrinterName.isEmpty()) LerImpressoraPadrao();
        // "PDF" takes pages, not printer commands: a raw job has no queue there.
        if (PrinterName.isEmpty() || plataforma::EhImpressoraPdf(PrinterName)) return false;
        m_saida = plataforma::CriarSaidaRaw();
        if (!m_saida || !m_saida->AbrirImpressora(PrinterName)) {
            m_saida.reset();
            return false;
        }
        m_estado = 1;
    }
    // A refusal here leaves the printer open in state 1, so the next call retries without looking
    // up the name again.
    if (m_estado == 1) {
        if (!m_saida->IniciarDocumento(DocumentTitle)) return false;
        m_estado = 2;
    }
    if (m_estado == 2) {
        if (!m_saida->IniciarPagina()) return false;
        m_estado = 3;
    }
    return m_estado == 3;
}

bool TRAWPrinter::EncerrarDocumento() {
    if (m_estado == 3) {
        if (!m_saida->EncerrarPagina()) return false;
        m_estado = 2;
    }
    if (m_estado == 2) {
        if (!m_saida->EncerrarDocumento()) return false;
        m_estado = 1;
    }
    if (m_estado == 1) {
        if (!m_saida->FecharImpressora()) return false;
        m_saida.reset();
        m_estado = 0;
    }
    return m_estado == 0;
}

bool TRAWPrinter::AbortarDocumento() {
    if (m_estado > 1) {
        if (!m_saida->AbortarDocumento()) return false;
        m_estado = 1;
    }
    if (m_estado == 1) {
        if (!m_saida->FecharImpressora()) return false;
        m_saida.reset();
        m_estado = 0;
    }
    return m_estado == 0;
}

// Returns the bytes accepted, 0 when no page is open.
qint64 TRAWPrinter::EscreverDados(const char *dados, qint64 quantidade) {
    if (m_estado != 3 || quantidade <= 0) return 0;
    return m_saida->Escrever(QByteArray(dados, quantidade));
}

// The comparison uses the converted bytes, not the characters of texto. Empty text compares 0 with
// 0 and returns true in any state.
bool TRAWPrinter::Escrever(const QString &texto) {
    const QByteArray bytes = ParaCp1252(texto);
    return EscreverDados(bytes.constData(), bytes.size()) == bytes.size();
}

bool TRAWPrinter::EscreverLinha(const QString &texto) { return Escrever(texto + QStringLiteral("\n\r")); }

}  // namespace zv
