/*
 * Turns the H001 tree into register lines, each inventory followed by its items and each item by
 * its own children. Both the layout and the period dates decide which registers and fields appear,
 * so block 0 and the period must be set before WriteRegistroH001 runs. CriarRegistroH005 and
 * CriarRegistroH010 fill the tree beforehand, and the counters keep growing until
 * ReiniciarRegistros clears them.
 */
#include "sped/writer/ZvEFDBloco_H_Class.h"

#include "sped/writer/ZvEFDBloco_0_Class.h"

#include <QtCore/QDate>

namespace zv::sped {

TBloco_H::TBloco_H() { CriarRegistros(); }

TBloco_H::~TBloco_H() = default;

void TBloco_H::CriarRegistros() {
    m_registroH001 = std::make_unique<TRegistroH001>();
    m_registroH990 = std::make_unique<TRegistroH990>();
    RegistroH005Count = RegistroH010Count = RegistroH020Count = RegistroH011Count = RegistroH030Count = 0;
}

// Frees the tree, so pointers returned by the creators are no longer valid after this call. Fresh
// roots come last, once pending lines and counts are gone.
void TBloco_H::ReiniciarRegistros() {
    m_registroH001.reset();
    m_registroH990.reset();
    DescartarLinhasPendentes();
    ZerarContagem();
    CriarRegistros();
}

TRegistroH005 *TBloco_H::CriarRegistroH005() { return m_registroH001->RegistroH005.CriarItem(); }

TRegistroH010 *TBloco_H::CriarRegistroH010() {
    // Create each H005 before its items: the parent is picked by position in the list, not by
    // date.
    return UltimoPai(m_registroH001->RegistroH005, "H010", "H005").RegistroH010.CriarItem();
}

QString TBloco_H::LinhaH005(const TRegistroH005 &r) const {
    const TRegistro0000 &r0000 = *Bloco_0->ObterRegistro0000();
    QString l = CampoTexto(QStringLiteral("H005")) + CampoData(r.DT_INV) + CampoDecimal(r.VL_INV);
    if (r0000.COD_VER <= vl004) {
        // The early layouts knew a reason only for profile D, always "05".
        if (r0000.IND_PERFIL == ipPerfilD) l += CampoTexto(QStringLiteral("05"));
    } else if (DT_FIN >= Dias(2012, 7, 1)) {
        // Ordinal 0 becomes "01" and 5 becomes "06"; a value beyond the enum falls back to "01".
        // In layout "005" or later with a period ending before July 2012 the line has no reason
        // field.
        l += CampoTexto(r.MOT_INV <= miControleST ? TextoDoisDigitos(r.MOT_INV + 1) : QStringLiteral("01"));
    }
    return l;
}

void TBloco_H::WriteRegistroH001() {
    EscreverLinhaAbertura();
    if (!ComDados()) return;

    const TZvVersaoLeiaute versao = Bloco_0->ObterRegistro0000()->COD_VER;
    const bool comValorIR = DT_INI >= Dias(2015, 1, 1);
    // This tests the start of the period while LinhaH005 tests its end: 15 June to 15 July 2012 in
    // layout "005" writes the reason but no H011 or H020.
    const bool escreveH011 = DT_INI >= Dias(2012, 7, 1);
    const bool escreveH020 = versao >= vl005 && escreveH011;

    const TRegistroH005List &inventarios = m_registroH001->RegistroH005;
    for (const TRegistroH005 &inv : inventarios) {
        Linha(LinhaH005(inv));
        for (const TRegistroH010 &r : inv.RegistroH010) {
            QString l = CampoTexto(QStringLiteral("H010"));
            l += CampoTexto(r.COD_ITEM);
            l += CampoTexto(r.UNID);
            l += CampoDecimalFixo(r.QTD, 3);
            l += CampoDecimalFixo(r.VL_UNIT, 6);
            l += CampoDecimal(r.VL_ITEM);
            l += CampoInteiro(r.IND_PROP);
            l += CampoTexto(r.COD_PART);
            l += CampoTexto(r.TXT_COMPL);
            l += CampoTexto(r.COD_CTA);
            if (comValorIR) l += CampoDecimal(r.VL_ITEM_IR);
            Linha(l);

            if (escreveH011) {
                for (const TRegistroH011 &c : r.RegistroH011)
                    Linha(CampoTexto(QStringLiteral("H011")) + CampoTexto(c.TEXTO));
                // Counted inside the test, so records left out of the file stay out of the total
                // as well.
                RegistroH011Count += r.RegistroH011.Count();
            }
            if (escreveH020) {
                for (const TRegistroH020 &c : r.RegistroH020)
                    Linha(CampoTexto(QStringLiteral("H020")) + CampoTexto(c.CST_ICMS) + CampoDecimal(c.BC_ICMS) +
                          CampoDecimal(c.VL_ICMS));
                RegistroH020Count += r.RegistroH020.Count();
            }
            if (RegistroNoPeriodo("H030", 2020, !r.RegistroH030.isEmpty())) {
                for (const TRegistroH030 &c : r.RegistroH030)
                    Linha(CampoTexto(QStringLiteral("H030")) + CampoDecimalFixo(c.VL_ICMS_OP, 6) +
                          CampoDecimalFixo(c.VL_BC_ICMS_ST, 6) + CampoDecimalFixo(c.VL_ICMS_ST, 6) +
                          CampoDecimalFixo(c.VL_FCP, 6));
                RegistroH030Count += r.RegistroH030.Count();
            }
        }
        RegistroH010Count += inv.RegistroH010.Count();
    }
    RegistroH005Count += inventarios.Count();
}

void TBloco_H::WriteRegistroH990() { TBlocoEFD::WriteEncerramento(); }

void TBloco_H::ContarRegistros(TZvContagem9900 &c) const {
    TBlocoEFD::ContarRegistros(c);
    if (!ComDados()) return;
    ContarLinhas(c, {"H005", "H010", "H020", "H011", "H030"});
}

}  // namespace zv::sped
