/*
 * Writes the lines of block 9 from records that are filled from outside. The calls have to follow
 * the order 9001, 9900, 9990, 9999, because the 9990 total is taken from the lines accepted up to
 * that moment.
 */
#include "sped/writer/ZvEFDBloco_9_Class.h"

namespace zv::sped {

TBloco_9::TBloco_9() { CriarRegistros(); }

TBloco_9::~TBloco_9() = default;

void TBloco_9::CriarRegistros() {
    m_registro9001 = std::make_unique<TRegistro9001>();
    m_registro9900 = std::make_unique<TRegistro9900List>();
    m_registro9990 = std::make_unique<TRegistro9990>();
    m_registro9999 = std::make_unique<TRegistro9999>();
}

// Replaces all four records, so pointers obtained from the getters before this call are dangling
// afterwards.
void TBloco_9::ReiniciarRegistros() {
    m_registro9001.reset();
    m_registro9900.reset();
    m_registro9990.reset();
    m_registro9999.reset();
    DescartarLinhasPendentes();
    ZerarContagem();
    CriarRegistros();
}

void TBloco_9::WriteRegistro9001() {
    AdicionarLinha(CampoTexto(QStringLiteral("9001")) + CampoInteiro(m_registro9001->IND_MOV), true);
}

void TBloco_9::WriteRegistro9900() {
    const QString codigo = CampoTexto(QStringLiteral("9900"));
    for (const TRegistro9900 &r : *m_registro9900)
        AdicionarLinha(codigo + CampoTexto(r.REG_BLC) + CampoInteiro(r.QTD_REG_BLC), true);
}

// With 9001 and 20 lines of 9900 accepted, QTD_LIN_9 becomes 21 + 2 = 23.
void TBloco_9::WriteRegistro9990() {
    // The lines so far, and 9990 and 9999.
    m_registro9990->QTD_LIN_9 = LinhasAceitas() + 2;
    AdicionarLinha(CampoTexto(QStringLiteral("9990")) + CampoInteiro(m_registro9990->QTD_LIN_9), true);
}

// QTD_LIN is written as found; the caller sets it first.
void TBloco_9::WriteRegistro9999() {
    AdicionarLinha(CampoTexto(QStringLiteral("9999")) + CampoInteiro(m_registro9999->QTD_LIN), true);
}

}  // namespace zv::sped
