#pragma once
// Raw print jobs: bytes sent to a printer queue as they are, for character printers that
// take their own commands (ESC/P). CUPS receives them with the format "raw"; tests install
// a sink of their own so that nothing reaches a real queue.
#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

namespace zv::plataforma {

// One printer queue taking a raw job: open, document, page, data, and back.
class SaidaRaw {
public:
    virtual ~SaidaRaw() = default;
    virtual bool AbrirImpressora(const QString &nome) = 0;
    virtual bool IniciarDocumento(const QString &titulo) = 0;
    virtual bool IniciarPagina() = 0;
    virtual qint64 Escrever(const QByteArray &dados) = 0;  // bytes taken
    virtual bool EncerrarPagina() = 0;
    virtual bool EncerrarDocumento() = 0;
    virtual bool AbortarDocumento() = 0;
    virtual bool FecharImpressora() = 0;
};

using FabricaSaidaRaw = std::function<std::unique_ptr<SaidaRaw>()>;
// Replaces the CUPS sink (tests); an empty function restores it. Returns the previous one.
FabricaSaidaRaw DefinirFabricaSaidaRaw(FabricaSaidaRaw fabrica);
std::unique_ptr<SaidaRaw> CriarSaidaRaw();

}  // namespace zv::plataforma

namespace zv {

// The raw printer of the system. States: 0 closed, 1 printer open, 2 document started,
// 3 page started. An empty PrinterName means the program's current printer.
class TRAWPrinter : public QObject {
public:
    explicit TRAWPrinter(QObject *parent = nullptr);
    ~TRAWPrinter() override;  // aborts an open job

    QString PrinterName;
    QString DocumentTitle;
    int Estado() const { return m_estado; }

    // The program's current printer into PrinterName; true when there is one.
    bool LerImpressoraPadrao();
    // Each call goes on from the state it finds, up to an open page (state 3).
    bool IniciarDocumento();
    bool EncerrarDocumento();
    bool AbortarDocumento();
    qint64 EscreverDados(const char *dados, qint64 quantidade);
    // Text in Windows-1252; true when every byte was taken.
    bool Escrever(const QString &texto);
    // The text, then a line feed and a carriage return, in that order (as the printers
    // of the system's customers expect).
    bool EscreverLinha(const QString &texto);

private:
    std::unique_ptr<plataforma::SaidaRaw> m_saida;
    int m_estado = 0;
};

// Part before the first comma of a printer entry, blanks on the left dropped.
QString ExtrairNomeImpressora(const QString &entrada);

}  // namespace zv
