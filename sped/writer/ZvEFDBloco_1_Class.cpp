#include "sped/writer/ZvEFDBloco_1_Class.h"

namespace zv::sped {

TBloco_1::TBloco_1() { CriarRegistros(); }

TBloco_1::~TBloco_1() = default;

void TBloco_1::CriarRegistros() {
    m_registro1001 = std::make_unique<TRegistro1001>();
    m_registro1990 = std::make_unique<TRegistro1990>();
}

void TBloco_1::ReiniciarRegistros() {
    m_registro1001.reset();
    m_registro1990.reset();
    LinhasPendentes.clear();
    CriarRegistros();
}

void TBloco_1::WriteRegistro1001() { EscreverLinhaAbertura(); }

void TBloco_1::WriteRegistro1990() { TBlocoEFD::WriteEncerramento(); }

}  // namespace zv::sped
