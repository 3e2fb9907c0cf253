#pragma once
// A raw printer that keeps what it was sent.
#include "platform/printers/impressaoraw.h"

namespace zv::teste {

struct SaidaRawMemoria : plataforma::SaidaRaw {
    explicit SaidaRawMemoria(QByteArray *bytes) : b(bytes) {}
    QByteArray *b;
    bool AbrirImpressora(const QString &) override { return true; }
    bool IniciarDocumento(const QString &) override { return true; }
    bool IniciarPagina() override { return true; }
    qint64 Escrever(const QByteArray &d) override { return *b += d, d.size(); }
    bool EncerrarPagina() override { return true; }
    bool EncerrarDocumento() override { return true; }
    bool AbortarDocumento() override { return true; }
    bool FecharImpressora() override { return true; }
};

// Raw jobs go into `bytes` until the next call with none.
inline void GuardarSaidaRaw(QByteArray *bytes) {
    if (!bytes) {
        plataforma::DefinirFabricaSaidaRaw({});
        return;
    }
    plataforma::DefinirFabricaSaidaRaw([bytes] { return std::make_unique<SaidaRawMemoria>(bytes); });
}

}  // namespace zv::teste
