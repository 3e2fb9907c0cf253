/*
 * Turns the G001 tree into register lines, parent before child, and keeps one counter per register
 * type. COD_VER of record 0000 is read once per write and picks which records and fields appear,
 * so block 0 must be filled before WriteRegistroG001 runs. WriteRegistroG125 handles one good with
 * all its children. The counters only grow while writing, so a second write needs
 * ReiniciarRegistros first to start from zero.
 */
#include "sped/writer/ZvEFDBloco_G_Class.h"

#include "sped/writer/ZvEFDBloco_0_Class.h"

namespace zv::sped {

TBloco_G::TBloco_G() { CriarRegistros(); }

TBloco_G::~TBloco_G() = default;

void TBloco_G::CriarRegistros() {
    m_registroG001 = std::make_unique<TRegistroG001>();
    m_registroG990 = std::make_unique<TRegistroG990>();
    RegistroG110Count = RegistroG125Count = RegistroG130Count = RegistroG140Count = RegistroG126Count = 0;
}

// Destroys the whole tree, so pointers taken from ObterRegistroG001 or RegistroG990 dangle
// afterwards. CriarRegistros must come last: until then RegistroAbertura and QuantidadeLinhas have
// no object to refer to.
void TBloco_G::ReiniciarRegistros() {
    m_registroG001.reset();
    m_registroG990.reset();
    DescartarLinhasPendentes();
    ZerarContagem();
    CriarRegistros();
}

// Layouts "001" and "002" have no G110 or G125 line; those records are neither written nor
// counted, while the documents below them are.
void TBloco_G::WriteRegistroG001() {
    EscreverLinhaAbertura();
    if (!ComDados()) return;
    const TZvVersaoLeiaute versao = Bloco_0->ObterRegistro0000()->COD_VER;
    for (const TRegistroG110 &r : m_registroG001->RegistroG110) {
        if (versao >= vl003) {
            QString l = CampoTexto(QStringLiteral("G110")) + CampoData(r.DT_INI) + CampoData(r.DT_FIN);
            // Layout "003" alone puts MODO_CIAP before SALDO_IN_ICMS and SALDO_FN_ICMS after it;
            // the order of these calls is the field order of the line.
            if (versao == vl003) l += CampoTexto(r.MODO_CIAP) + CampoDecimal(r.SALDO_IN_ICMS) + CampoDecimal(r.SALDO_FN_ICMS);
            else l += CampoDecimal(r.SALDO_IN_ICMS);
            l += CampoDecimal(r.SOM_PARC) + CampoDecimal(r.VL_TRIB_EXP) + CampoDecimal(r.VL_TOTAL) +
                 CampoDecimalFixo(r.IND_PER_SAI, 8) + CampoDecimal(r.ICMS_APROP) + CampoDecimal(r.SOM_ICMS_OC);
            Linha(l);
            ++RegistroG110Count;
        }
        for (const TRegistroG125 &bem : r.RegistroG125) WriteRegistroG125(bem, versao);
    }
}

void TBloco_G::WriteRegistroG125(const TRegistroG125 &r, TZvVersaoLeiaute versao) {
    if (versao >= vl003) {
        QString l = CampoTexto(QStringLiteral("G125")) + CampoTexto(r.COD_IND_BEM) + CampoData(r.DT_MOV) +
                    CampoTexto(TextoTIPO_MOV(r.TIPO_MOV)) + CampoDecimal(r.VL_IMOB_ICMS_OP) +
                    CampoDecimal(r.VL_IMOB_ICMS_ST) + CampoDecimal(r.VL_IMOB_ICMS_FRT) +
                    CampoDecimal(r.VL_IMOB_ICMS_DIF) + CampoInteiro(r.NUM_PARC, 3) + CampoDecimal(r.VL_PARC_PASS);
        if (versao == vl003) l += CampoDecimal(r.VL_PARC_APROP);
        Linha(l);
        ++RegistroG125Count;
    }

    // Layout "003" goods have a G125 line but no G126; their VL_PARC_APROP goes at the end of the
    // G125 line instead.
    if (versao >= vl004) {
        for (const TRegistroG126 &p : r.RegistroG126)
            Linha(CampoTexto(QStringLiteral("G126")) + CampoData(p.DT_INI) + CampoData(p.DT_FIN) +
                  CampoInteiro(p.NUM_PARC, 3) + CampoDecimal(p.VL_PARC_PASS) + CampoDecimal(p.VL_TRIB_OC) +
                  CampoDecimal(p.VL_TOTAL) + CampoDecimalFixo(p.IND_PER_SAI, 8) + CampoDecimal(p.VL_PARC_APROP));
        // Lists are counted whole after their loop: two goods with 2 and 3 records add 2, then 3,
        // giving 5.
        RegistroG126Count += r.RegistroG126.Count();
    }

    // From "014" on G130 gains NUM_DA, and G140 gains the quantity, the unit and four ICMS values.
    const bool formaCompleta = versao >= vl014;
    // Bound once by reference, as the G140 items of this good are looked up in the same list when
    // checks are active.
    const TRegistro0200List &itens = Bloco_0->ObterRegistro0001()->Registro0200;
    for (const TRegistroG130 &d : r.RegistroG130) {
        QString l = CampoTexto(QStringLiteral("G130")) + CampoInteiro(d.IND_EMIT) + CampoTexto(d.COD_PART) +
                    CampoTexto(d.COD_MOD) + CampoTexto(d.SERIE) + CampoTexto(d.NUM_DOC) + CampoTexto(d.CHV_NFE_CTE) +
                    CampoData(d.DT_DOC);
        if (formaCompleta) l += CampoTexto(d.NUM_DA);
        Linha(l);
        for (const TRegistroG140 &i : d.RegistroG140) {
            // The item search runs only when someone hears its answer.
            if (VerificacoesAtivas())
                VerificarFmt(itens.ContemCodItem(i.COD_ITEM),
                             QStringLiteral("(G-G140) ITENS: O código do item \"%s\" não existe no registro "
                                            "0200!"),
                             i.COD_ITEM);
            QString li = CampoTexto(QStringLiteral("G140")) + CampoTexto(i.NUM_ITEM, 3) + CampoTexto(i.COD_ITEM);
            if (formaCompleta)
                li += CampoDecimalFixo(i.QTDE, 5) + CampoTexto(i.UNID) + CampoDecimal(i.VL_ICMS_OP_APLICADO) +
                      CampoDecimal(i.VL_ICMS_ST_APLICADO) + CampoDecimal(i.VL_ICMS_FRT_APLICADO) +
                      CampoDecimal(i.VL_ICMS_DIF_APLICADO);
            Linha(li);
        }
        RegistroG140Count += d.RegistroG140.Count();
    }
    RegistroG130Count += r.RegistroG130.Count();
}

void TBloco_G::WriteRegistroG990() { TBlocoEFD::WriteEncerramento(); }

void TBloco_G::ContarRegistros(TZvContagem9900 &c) const {
    TBlocoEFD::ContarRegistros(c);
    // Without data no G110 tree was written, so only what the base class adds is counted.
    if (!ComDados()) return;
    ContarLinhas(c, {"G110", "G125", "G126", "G130", "G140"});
}

}  // namespace zv::sped
