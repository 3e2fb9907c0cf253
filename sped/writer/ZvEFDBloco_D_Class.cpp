#include "sped/writer/ZvEFDBloco_D_Class.h"

namespace zv::sped {

TBloco_D::TBloco_D() { CriarRegistros(); }

TBloco_D::~TBloco_D() = default;

void TBloco_D::CriarRegistros() {
    m_registroD001 = std::make_unique<TRegistroD001>();
    m_registroD990 = std::make_unique<TRegistroD990>();
}

void TBloco_D::ReiniciarRegistros() {
    m_registroD001.reset();
    m_registroD990.reset();
    LinhasPendentes.clear();
    CriarRegistros();
}

void TBloco_D::WriteRegistroD001() { EscreverLinhaAbertura(); }

void TBloco_D::WriteRegistroD990() { TBlocoEFD::WriteEncerramento(); }

}  // namespace zv::sped
