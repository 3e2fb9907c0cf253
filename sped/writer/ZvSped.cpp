/*
 * Lifecycle and event steps shared by block writers; event text passes through AdicionarLinha, so
 * it is tallied like other lines.
 */
#include "sped/writer/ZvSped.h"

namespace zv::sped {

EZvSPEDException::EZvSPEDException(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
EZvSPEDFiscalException::EZvSPEDFiscalException(const QString &mensagem) : EZvSPEDException(mensagem) {}

void TZvSPED::ReiniciarRegistros() {
    // Old records, pending lines and tallies go first, so MontarRegistros starts from a clean
    // state.
    DescartarRegistros();
    DescartarLinhasPendentes();
    ZerarContagem();
    MontarRegistros();
}

void TZvSPED::LinhaDeEvento(const TWriteRegistroEvent &evento) {
    if (!evento) return;
    QString linha;
    evento(linha);
    if (!linha.isEmpty()) AdicionarLinha(std::move(linha), true);
}

void TZvSPED::AdicionarRegistro(QString linha, const TWriteRegistroEvent &evento) {
    if (evento) evento(linha);
    AdicionarLinha(std::move(linha), true);
}

}  // namespace zv::sped
