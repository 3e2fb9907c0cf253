#pragma once
// Writer of block 1: the opening and closing registers.
#include "sped/writer/ZvEFDBloco_1.h"

namespace zv::sped {

class TBloco_1 : public TBlocoEFD {
public:
    TBloco_1();
    ~TBloco_1() override;

    TRegistro1001 *ObterRegistro1001() const { return m_registro1001.get(); }
    TRegistro1990 *Registro1990() const { return m_registro1990.get(); }

    void WriteRegistro1001();
    void WriteRegistro1990();

    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("1"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registro1001; }
    int &QuantidadeLinhas() const override { return m_registro1990->QTD_LIN_1; }
    void WriteAbertura() override { WriteRegistro1001(); }
    void WriteEncerramento() override { WriteRegistro1990(); }

private:
    void CriarRegistros();

    std::unique_ptr<TRegistro1001> m_registro1001;
    std::unique_ptr<TRegistro1990> m_registro1990;
};

}  // namespace zv::sped
