#include "sped/writer/ZvEFDBloco_B_Class.h"

namespace zv::sped {

TBloco_B::TBloco_B() { CriarRegistros(); }

TBloco_B::~TBloco_B() = default;

void TBloco_B::CriarRegistros() {
    m_registroB001 = std::make_unique<TRegistroB001>();
    m_registroB990 = std::make_unique<TRegistroB990>();
}

void TBloco_B::ReiniciarRegistros() {
    m_registroB001.reset();
    m_registroB990.reset();
    LinhasPendentes.clear();
    CriarRegistros();
}

void TBloco_B::WriteRegistroB001() { EscreverLinhaAbertura(); }

void TBloco_B::WriteRegistroB990() { TBlocoEFD::WriteEncerramento(); }

}  // namespace zv::sped
