#pragma once
// Writer of block 9: the 9900 list that the component fills while it writes the other blocks,
// and the lines 9001, 9900, 9990 and 9999.
#include "sped/writer/ZvEFDBloco_9.h"

namespace zv::sped {

class TBloco_9 : public TZvSPED {
public:
    TBloco_9();
    ~TBloco_9() override;

    TRegistro9001 *ObterRegistro9001() const { return m_registro9001.get(); }
    TRegistro9900List *Registro9900() const { return m_registro9900.get(); }
    TRegistro9990 *Registro9990() const { return m_registro9990.get(); }
    TRegistro9999 *Registro9999() const { return m_registro9999.get(); }

    void WriteRegistro9001();
    void WriteRegistro9900();
    void WriteRegistro9990();
    void WriteRegistro9999();

    void ReiniciarRegistros() override;

private:
    void CriarRegistros();

    std::unique_ptr<TRegistro9001> m_registro9001;
    std::unique_ptr<TRegistro9900List> m_registro9900;
    std::unique_ptr<TRegistro9990> m_registro9990;
    std::unique_ptr<TRegistro9999> m_registro9999;
};

}  // namespace zv::sped
