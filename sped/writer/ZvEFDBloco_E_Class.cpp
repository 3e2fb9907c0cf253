#include "sped/writer/ZvEFDBloco_E_Class.h"

namespace zv::sped {

TBloco_E::TBloco_E() { CriarRegistros(); }

TBloco_E::~TBloco_E() = default;

void TBloco_E::CriarRegistros() {
    m_registroE001 = std::make_unique<TRegistroE001>();
    m_registroE990 = std::make_unique<TRegistroE990>();
    RegistroE100Count = RegistroE110Count = 0;
}

void TBloco_E::ReiniciarRegistros() {
    m_registroE001.reset();
    m_registroE990.reset();
    LinhasPendentes.clear();
    CriarRegistros();
}

void TBloco_E::WriteRegistroE001() { EscreverLinhaAbertura(); }

void TBloco_E::WriteRegistroE990() { TBlocoEFD::WriteEncerramento(); }

void TBloco_E::ContarRegistros(TZvContagem9900 &contagem) const {
    TBlocoEFD::ContarRegistros(contagem);
    if (!ComDados()) return;
    // The period assessment is always declared, even with no line.
    contagem.Adicionar(QStringLiteral("E100"), RegistroE100Count);
    contagem.Adicionar(QStringLiteral("E110"), RegistroE110Count);
}

}  // namespace zv::sped
