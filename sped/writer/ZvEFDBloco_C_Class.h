#pragma once
// Writer of block C: the opening and closing registers.
#include "sped/writer/ZvEFDBloco_C.h"

namespace zv::sped {

class TZvSPEDFiscal;

class TBloco_C : public TBlocoEFD {
public:
    explicit TBloco_C(TZvSPEDFiscal *componente = nullptr);

    TZvSPEDFiscal *Componente = nullptr;  // not owned: the events and checks of block C
    ~TBloco_C() override;

    TRegistroC001 *ObterRegistroC001() const { return m_registroC001.get(); }
    TRegistroC990 *RegistroC990() const { return m_registroC990.get(); }

    void WriteRegistroC001();
    void WriteRegistroC990();

    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("C"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroC001; }
    int &QuantidadeLinhas() const override { return m_registroC990->QTD_LIN_C; }
    void WriteAbertura() override { WriteRegistroC001(); }
    void WriteEncerramento() override { WriteRegistroC990(); }

private:
    void CriarRegistros();

    std::unique_ptr<TRegistroC001> m_registroC001;
    std::unique_ptr<TRegistroC990> m_registroC990;
};

}  // namespace zv::sped
