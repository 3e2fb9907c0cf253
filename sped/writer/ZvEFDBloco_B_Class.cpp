/*
 * Turns the block B tree into text lines and keeps a counter per register. WriteRegistroB001
 * decides from the UF in block 0 whether the registers are written at all, so the 0000 record must
 * be filled before it runs. WriteRegistros then emits each parent line followed by its children
 * and adds to the counters, and ContarRegistros passes the register codes on for the 9900 entries.
 * ReiniciarRegistros brings tree, counters and pending lines back to the start for another file.
 */
#include "sped/writer/ZvEFDBloco_B_Class.h"

#include "sped/writer/ZvEFDBloco_0_Class.h"

namespace zv::sped {

TBloco_B::TBloco_B() { CriarRegistros(); }

TBloco_B::~TBloco_B() = default;

void TBloco_B::CriarRegistros() {
    m_registroB001 = std::make_unique<TRegistroB001>();
    m_registroB990 = std::make_unique<TRegistroB990>();
    // Zeroed along with the new records because WriteRegistros only adds to them; a second file
    // would otherwise carry the first one's totals.
    RegistroB020Count = RegistroB025Count = RegistroB030Count = RegistroB035Count = RegistroB350Count = 0;
    RegistroB420Count = RegistroB440Count = RegistroB460Count = RegistroB470Count = RegistroB500Count = 0;
    RegistroB510Count = 0;
}

// New objects replace the old ones, so pointers taken from ObterRegistroB001 or RegistroB990
// before this call are no longer valid.
void TBloco_B::ReiniciarRegistros() {
    m_registroB001.reset();
    m_registroB990.reset();
    DescartarLinhasPendentes();
    ZerarContagem();
    CriarRegistros();
}

void TBloco_B::WriteRegistroB001() {
    // Only the Federal District keeps its ISS in this file.
    const bool distritoFederal = Bloco_0->ObterRegistro0000()->UF == u"DF";
    // Overrides whatever the caller set, so the opening line and ContarRegistros both treat the
    // block as empty even if its lists have entries.
    if (!distritoFederal) m_registroB001->IND_MOV = imSemDados;
    // Done only while the block has no accepted line, so a repeated call does not write a second
    // B001.
    if (LinhasAceitas() == 0) EscreverLinhaAbertura();
    if (distritoFederal && ComDados()) WriteRegistros();
    // The entries go together with their B025 and B035 children, so a later call does not write
    // them again.
    m_registroB001->RegistroB020.Clear();
    m_registroB001->RegistroB030.Clear();
}

QString TBloco_B::ValoresB025(const TRegistroB025 &r) const {
    return CampoDecimal(r.VL_CONT_P) + CampoDecimal(r.VL_BC_ISS_P) + CampoDecimal(r.ALIQ_ISS) +
           CampoDecimal(r.VL_ISS_P) + CampoDecimal(r.VL_ISNT_ISS_P) + CampoTexto(r.COD_SERV);
}

// Child lines carry no key of their parent. The link is their position, so the B025 lines must
// follow their own B020 and come before the next one.
void TBloco_B::WriteRegistros() {
    const TRegistroB001 &b001 = *m_registroB001;
    for (const TRegistroB020 &r : b001.RegistroB020) {
        QString l = CampoTexto(QStringLiteral("B020")) + CampoInteiro(r.IND_OPER) + CampoInteiro(r.IND_EMIT) +
                    CampoTexto(r.COD_PART) + CampoTexto(r.COD_MOD) + CampoTexto(TextoDoisDigitos(r.COD_SIT)) +
                    CampoTexto(r.SER) + CampoTexto(r.NUM_DOC) + CampoTexto(r.CHV_NFE) + CampoData(r.DT_DOC) +
                    CampoTexto(r.COD_MUN_SERV);
        for (Currency v : {r.VL_CONT, r.VL_MAT_TERC, r.VL_SUB, r.VL_ISNT_ISS, r.VL_DED_BC, r.VL_BC_ISS, r.VL_BC_ISS_RT,
                           r.VL_ISS_RT, r.VL_ISS})
            l += CampoDecimal(v);
        Linha(l + CampoTexto(r.COD_INF_OBS));
        for (const TRegistroB025 &c : r.RegistroB025) Linha(CampoTexto(QStringLiteral("B025")) + ValoresB025(c));
        // Two B020 records with 3 and 1 children add 3 + 1 = 4 here, and 2 to RegistroB020Count
        // after the loop.
        RegistroB025Count += r.RegistroB025.Count();
    }
    RegistroB020Count += b001.RegistroB020.Count();

    for (const TRegistroB030 &r : b001.RegistroB030) {
        QString l = CampoTexto(QStringLiteral("B030")) + CampoTexto(r.COD_MOD) + CampoTexto(r.SER) +
                    CampoTexto(r.NUM_DOC_INI) + CampoTexto(r.NUM_DOC_FIN) + CampoData(r.DT_DOC) +
                    CampoDecimalFixo(r.QTD_CANC, 0);
        // All four are required: a zero is written "0,00".
        for (Currency v : {r.VL_CONT, r.VL_ISNT_ISS, r.VL_BC_ISS, r.VL_ISS}) l += CampoDecimal(v);
        Linha(l + CampoTexto(r.COD_INF_OBS));
        for (const TRegistroB035 &c : r.RegistroB035) Linha(CampoTexto(QStringLiteral("B035")) + ValoresB025(c));
        RegistroB035Count += r.RegistroB035.Count();
    }
    RegistroB030Count += b001.RegistroB030.Count();

    for (const TRegistroB350 &r : b001.RegistroB350)
        Linha(CampoTexto(QStringLiteral("B350")) + CampoTexto(r.COD_CTD) + CampoTexto(r.CTA_ISS) +
              CampoTexto(r.CTA_COSIF, 8) + CampoDecimalFixo(r.QTD_OCOR, 0) + CampoTexto(r.COD_SERV, 4) +
              CampoDecimal(r.VL_CONT) + CampoDecimal(r.VL_BC_ISS) + CampoDecimal(r.ALIQ_ISS) + CampoDecimal(r.VL_ISS) +
              CampoTexto(r.COD_INF_OBS));
    RegistroB350Count += b001.RegistroB350.Count();

    for (const TRegistroB420 &r : b001.RegistroB420)
        Linha(CampoTexto(QStringLiteral("B420")) + CampoDecimal(r.VL_CONT) + CampoDecimal(r.VL_BC_ISS) +
              CampoDecimal(r.ALIQ_ISS) + CampoDecimal(r.VL_ISNT_ISS) + CampoDecimal(r.VL_ISS) +
              CampoTexto(r.COD_SERV));
    RegistroB420Count += b001.RegistroB420.Count();

    for (const TRegistroB440 &r : b001.RegistroB440)
        Linha(CampoTexto(QStringLiteral("B440")) + CampoTexto(TextoOrdinal(r.IND_OPER)) + CampoTexto(r.COD_PART) +
              CampoDecimal(r.VL_CONT_RT) + CampoDecimal(r.VL_BC_ISS_RT) + CampoDecimal(r.VL_ISS_RT));
    RegistroB440Count += b001.RegistroB440.Count();

    // IND_DED and IND_PROC share one table, where 3 gives "9"; IND_OBR uses the shorter one that
    // ends at "2".
    for (const TRegistroB460 &r : b001.RegistroB460)
        Linha(CampoTexto(QStringLiteral("B460")) + CampoTexto(TextoZeroUmDoisNove(r.IND_DED)) +
              CampoDecimal(r.VL_DED) + CampoTexto(r.NUM_PROC) + CampoTexto(TextoZeroUmDoisNove(r.IND_PROC)) +
              CampoTexto(r.PROC) + CampoTexto(r.COD_INF_OBS) + CampoTexto(TextoZeroUmDois(r.IND_OBR)));
    RegistroB460Count += b001.RegistroB460.Count();

    for (const TRegistroB470 &r : b001.RegistroB470) {
        QString l = CampoTexto(QStringLiteral("B470"));
        for (Currency v : r.VALORES) l += CampoDecimal(v);
        Linha(l);
    }
    RegistroB470Count += b001.RegistroB470.Count();

    for (const TRegistroB500 &r : b001.RegistroB500) {
        Linha(CampoTexto(QStringLiteral("B500")) + CampoDecimal(r.VL_REC) + CampoDecimalFixo(r.QTD_PROF, 0) +
              CampoDecimal(r.VL_OR));
        for (const TRegistroB510 &p : r.RegistroB510)
            Linha(CampoTexto(QStringLiteral("B510")) + CampoTexto(p.IND_PROF) + CampoTexto(p.IND_ESC) +
                  CampoTexto(p.IND_SOC) + CampoTexto(p.CPF) + CampoTexto(p.NOME));
        RegistroB510Count += r.RegistroB510.Count();
    }
    RegistroB500Count += b001.RegistroB500.Count();
}

// The qualified call is needed: a plain WriteEncerramento() would reach this class's override,
// which calls this method again without end.
void TBloco_B::WriteRegistroB990() { TBlocoEFD::WriteEncerramento(); }

// Stops after the base part when the block has no data, so a company outside the Federal District
// gets no entries for the registers listed below.
void TBloco_B::ContarRegistros(TZvContagem9900 &c) const {
    TBlocoEFD::ContarRegistros(c);
    if (!ComDados()) return;
    ContarLinhas(c, {"B020", "B025", "B030", "B035", "B350", "B420", "B440", "B460", "B470", "B500", "B510"});
}

}  // namespace zv::sped
