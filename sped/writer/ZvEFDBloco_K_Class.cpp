#include "sped/writer/ZvEFDBloco_K_Class.h"
#include "sped/writer/ZvEFDBloco_0_Class.h"

namespace zv::sped {

TBloco_K::TBloco_K() { CriarRegistros(); }

TBloco_K::~TBloco_K() = default;

void TBloco_K::CriarRegistros() {
    m_registroK001 = std::make_unique<TRegistroK001>();
    m_registroK990 = std::make_unique<TRegistroK990>();
}

void TBloco_K::ReiniciarRegistros() {
    m_registroK001.reset();
    m_registroK990.reset();
    LinhasPendentes.clear();
    CriarRegistros();
}

void TBloco_K::WriteRegistroK001() { EscreverLinhaAbertura(); }

void TBloco_K::WriteRegistroK990() { TBlocoEFD::WriteEncerramento(); }

void TBloco_K::ContarRegistros(TZvContagem9900 &contagem) const {
    TBlocoEFD::ContarRegistros(contagem);
    if (!ComDados()) return;
    if (Bloco_0 && Bloco_0->ObterRegistro0000()->COD_VER > vl016) contagem.Adicionar(QStringLiteral("K010"), 1);
}

}  // namespace zv::sped
