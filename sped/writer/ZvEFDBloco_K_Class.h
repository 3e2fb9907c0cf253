#pragma once
// Writer of block K: the opening and closing registers.
#include "sped/writer/ZvEFDBloco_K.h"

namespace zv::sped {

class TBloco_K : public TBlocoEFD {
public:
    TBloco_K();
    ~TBloco_K() override;

    TRegistroK001 *ObterRegistroK001() const { return m_registroK001.get(); }
    TRegistroK990 *RegistroK990() const { return m_registroK990.get(); }

    void WriteRegistroK001();
    void WriteRegistroK990();

    void ContarRegistros(TZvContagem9900 &contagem) const override;
    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("K"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroK001; }
    int &QuantidadeLinhas() const override { return m_registroK990->QTD_LIN_K; }
    void WriteAbertura() override { WriteRegistroK001(); }
    void WriteEncerramento() override { WriteRegistroK990(); }

private:
    void CriarRegistros();

    std::unique_ptr<TRegistroK001> m_registroK001;
    std::unique_ptr<TRegistroK990> m_registroK990;
};

}  // namespace zv::sped
