#include "sped/writer/ZvEFDBloco_G_Class.h"

namespace zv::sped {

TBloco_G::TBloco_G() { CriarRegistros(); }

TBloco_G::~TBloco_G() = default;

void TBloco_G::CriarRegistros() {
    m_registroG001 = std::make_unique<TRegistroG001>();
    m_registroG990 = std::make_unique<TRegistroG990>();
}

void TBloco_G::ReiniciarRegistros() {
    m_registroG001.reset();
    m_registroG990.reset();
    LinhasPendentes.clear();
    CriarRegistros();
}

void TBloco_G::WriteRegistroG001() { EscreverLinhaAbertura(); }

void TBloco_G::WriteRegistroG990() { TBlocoEFD::WriteEncerramento(); }

}  // namespace zv::sped
