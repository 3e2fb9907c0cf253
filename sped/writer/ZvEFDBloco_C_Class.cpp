#include "sped/writer/ZvEFDBloco_C_Class.h"

namespace zv::sped {

TBloco_C::TBloco_C(TZvSPEDFiscal *componente) : Componente(componente) { CriarRegistros(); }

TBloco_C::~TBloco_C() = default;

void TBloco_C::CriarRegistros() {
    m_registroC001 = std::make_unique<TRegistroC001>();
    m_registroC990 = std::make_unique<TRegistroC990>();
}

void TBloco_C::ReiniciarRegistros() {
    m_registroC001.reset();
    m_registroC990.reset();
    LinhasPendentes.clear();
    CriarRegistros();
}

void TBloco_C::WriteRegistroC001() {
    // A block written in portions has its opening line once.
    if (m_registroC990->QTD_LIN_C == 0) EscreverLinhaAbertura();
}

void TBloco_C::WriteRegistroC990() { TBlocoEFD::WriteEncerramento(); }

}  // namespace zv::sped
