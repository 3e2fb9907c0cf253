#include "sped/writer/ZvEFDBloco_H_Class.h"

namespace zv::sped {

TBloco_H::TBloco_H() { CriarRegistros(); }

TBloco_H::~TBloco_H() = default;

void TBloco_H::CriarRegistros() {
    m_registroH001 = std::make_unique<TRegistroH001>();
    m_registroH990 = std::make_unique<TRegistroH990>();
}

void TBloco_H::ReiniciarRegistros() {
    m_registroH001.reset();
    m_registroH990.reset();
    LinhasPendentes.clear();
    CriarRegistros();
}

void TBloco_H::WriteRegistroH001() { EscreverLinhaAbertura(); }

void TBloco_H::WriteRegistroH990() { TBlocoEFD::WriteEncerramento(); }

}  // namespace zv::sped
