#pragma once
// Writer of block E: the opening and closing registers.
#include "sped/writer/ZvEFDBloco_E.h"

namespace zv::sped {

class TBloco_E : public TBlocoEFD {
public:
    TBloco_E();
    ~TBloco_E() override;

    TRegistroE001 *ObterRegistroE001() const { return m_registroE001.get(); }
    TRegistroE990 *RegistroE990() const { return m_registroE990.get(); }

    void WriteRegistroE001();
    void WriteRegistroE990();

    // Line counters read for the 9900 entries.
    int RegistroE100Count = 0;
    int RegistroE110Count = 0;

    void ContarRegistros(TZvContagem9900 &contagem) const override;
    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("E"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroE001; }
    int &QuantidadeLinhas() const override { return m_registroE990->QTD_LIN_E; }
    void WriteAbertura() override { WriteRegistroE001(); }
    void WriteEncerramento() override { WriteRegistroE990(); }

private:
    void CriarRegistros();

    std::unique_ptr<TRegistroE001> m_registroE001;
    std::unique_ptr<TRegistroE990> m_registroE990;
};

}  // namespace zv::sped
