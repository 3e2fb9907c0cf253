/*
 * Turns the records held in memory into the text lines of block 0. WriteAbertura writes 0000 and
 * then 0001, which calls the private writers in file order; WriteRegistro0990 has to come last
 * because it carries the line count. The writers join the fields in layout order, with checks
 * where a register has them, and pass each line to the base class. Which registers and fields go
 * out depends on the period start, the layout version and whether the block has data.
 * ReiniciarRegistros puts back empty records and zero counters for another run.
 */
#include "sped/writer/ZvEFDBloco_0_Class.h"

#include "sped/writer/ZvTXTUtils.h"

#include <QtCore/QDate>

namespace zv::sped {

TBloco_0::TBloco_0() { CriarRegistros(); }

TBloco_0::~TBloco_0() = default;

// Shared by the constructor and ReiniciarRegistros, so both start from the same state: default
// records and zero counters. A new counter has to be zeroed here too, because its initializer in
// the class runs only once and the writers add to what they find.
void TBloco_0::CriarRegistros() {
    m_registro0000 = std::make_unique<TRegistro0000>();
    m_registro0001 = std::make_unique<TRegistro0001>();
    m_registro0002 = std::make_unique<TRegistro0002>();
    m_registro0990 = std::make_unique<TRegistro0990>();
    Registro0005Count = Registro0015Count = Registro0150Count = Registro0175Count = Registro0190Count = 0;
    Registro0200Count = Registro0205Count = Registro0206Count = Registro0210Count = Registro0220Count = 0;
    Registro0221Count = Registro0400Count = Registro0300Count = Registro0305Count = Registro0450Count = 0;
    Registro0460Count = Registro0500Count = Registro0600Count = 0;
}

// Pointers obtained earlier from the Obter and Criar methods dangle after this call and must be
// fetched again. RegistroAbertura and QuantidadeLinhas dereference the record pointers, so they
// must not be used between the resets and CriarRegistros. Installed event handlers are members of
// the block, not of the records, and stay in place.
void TBloco_0::ReiniciarRegistros() {
    m_registro0000.reset();
    m_registro0001.reset();
    m_registro0002.reset();
    m_registro0990.reset();
    DescartarLinhasPendentes();
    ZerarContagem();
    CriarRegistros();
}

// The date is the block's own DT_INI, not the DT_INI field of register 0000, so the caller has to
// keep the two in step. A period starting on 31/12/2019 gives no 0002; one starting on 01/01/2020
// does if IND_ATIV is industrial, which is also its default.
bool TBloco_0::Escreve0002() const {
    return DT_INI >= Dias(2020, 1, 1) && m_registro0000->IND_ATIV == iaIndustrial;
}

// Looks only at the period start: 31/12/2010 leaves out 0300, 0500 and 0600 with their children
// even if their lists are filled, and 01/01/2011 lets them through.
bool TBloco_0::EscreveContasEBens() const { return DT_INI >= Dias(2011, 1, 1); }

void TBloco_0::WriteAbertura() {
    WriteRegistro0000();
    WriteRegistro0001();
}

void TBloco_0::WriteRegistro0000() {
    // The event comes before the checks, so a value that a handler changes in the record is the
    // one checked and written.
    LinhaDeEvento(OnBeforeWriteRegistro0000);
    const TRegistro0000 &r = *m_registro0000;
    const QString entidade = QStringLiteral("(0-0000) ENTIDADE: ");
    VerificarFmt(ValidarCNPJ(r.CNPJ), entidade + QStringLiteral("O CNPJ \"%s\" digitado é inválido!"), r.CNPJ);
    VerificarFmt(ValidarCPF(r.CPF), entidade + QStringLiteral("O CPF \"%s\" digitado é inválido!"), r.CPF);
    VerificarFmt(ValidarUF(r.UF), entidade + QStringLiteral("A UF \"%s\" digitada é inválido!"), r.UF);
    VerificarFmt(ValidarIE(r.IE, r.UF), entidade + QStringLiteral("A inscrição estadual \"%s\" digitada é inválida!"),
                 r.IE);
    VerificarFmt(ValidarCodMunicipio(r.COD_MUN),
                 entidade + QStringLiteral("O código do município \"%s\" digitado é inválido!"),
                 QString::number(r.COD_MUN));

    // The order of the appends is the field order of the line; moving one shifts the meaning of
    // every field after it. COD_FIN and IND_ATIV go out as their enum numbers, so renumbering
    // those enums would change the file, while COD_VER and IND_PERFIL go through text functions.
    QString l = CampoTexto(QStringLiteral("0000"));
    l += CampoTexto(TextoCOD_VER(r.COD_VER));
    l += CampoInteiro(r.COD_FIN, 1);
    l += CampoData(r.DT_INI);
    l += CampoData(r.DT_FIN);
    l += CampoTexto(r.NOME);
    l += CampoTexto(r.CNPJ);
    l += CampoTexto(r.CPF);
    l += CampoTexto(r.UF);
    l += CampoTexto(r.IE);
    l += CampoInteiro(r.COD_MUN, 7);
    l += CampoTexto(r.IM);
    l += CampoTexto(r.SUFRAMA);
    l += CampoTexto(TextoIND_PERFIL(r.IND_PERFIL));
    l += CampoInteiro(r.IND_ATIV, 1);
    AdicionarRegistro(std::move(l), OnWriteRegistro0000);
    LinhaDeEvento(OnAfterWriteRegistro0000);
}

void TBloco_0::WriteRegistro0001() {
    Linha(CampoTexto(QStringLiteral("0001")) + CampoInteiro(m_registro0001->IND_MOV));

    // The classification of an industrial establishment goes whatever IND_MOV says.
    if (Escreve0002()) {
        const TRegistro0002 &r = *m_registro0002;
        Verificar(!r.CLAS_ESTAB_IND.isEmpty(),
                  QStringLiteral("(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser informada a "
                                 "classificação do estabelecimento conforme tabela 4.5.5!"));
        Linha(CampoTexto(QStringLiteral("0002")) + CampoTexto(r.CLAS_ESTAB_IND));
    }

    // Without data the block opening ends here, after 0001 and possibly 0002. With data the calls
    // below fix the order of the registers in the file. For a period in 2010 the sequence is 0005,
    // 0015, 0100, 0150, 0190, 0200, 0400, 0450 and 0460; from 2011 0300 comes in before 0400, and
    // 0500 and 0600 close it.
    if (!ComDados()) return;
    WriteRegistro0005();
    WriteRegistro0015();
    WriteRegistro0100();
    WriteRegistro0150();
    WriteRegistro0190();
    WriteRegistro0200();
    if (EscreveContasEBens()) WriteRegistro0300();
    WriteRegistro0400();
    WriteRegistro0450();
    WriteRegistro0460();
    if (EscreveContasEBens()) {
        WriteRegistro0500();
        WriteRegistro0600();
    }
}

void TBloco_0::WriteRegistro0005() {
    const TRegistro0005 &r = m_registro0001->Registro0005;
    // Register 0005 has no state of its own, so the postal code is checked against the UF of
    // register 0000, which must be filled by then.
    const QString &uf = m_registro0000->UF;
    VerificarFmt(ValidarCEP(r.CEP, uf),
                 QStringLiteral("(0-0005) COMPLEMENTO DA ENTIDADE \"%s\": O CEP \"%s\" digitada é inválido para a "
                                "unidade de federação \"%s\"!"),
                 r.FANTASIA, r.CEP, uf);
    QString l = CampoTexto(QStringLiteral("0005"));
    l += CampoTexto(r.FANTASIA);
    l += CampoTexto(r.CEP, 8);
    l += CampoTexto(r.END);
    l += CampoTexto(r.NUM);
    l += CampoTexto(r.COMPL);
    l += CampoTexto(r.BAIRRO);
    l += CampoTexto(r.FONE);
    l += CampoTexto(r.FAX);
    l += CampoTexto(r.EMAIL);
    Linha(std::move(l));
    // Assigned, not added: there is one 0005 per block, so writing it again leaves 1, whereas the
    // list counters grow with each call until the records are reset.
    Registro0005Count = 1;
}

void TBloco_0::WriteRegistro0015() {
    const TRegistro0015List &lista = m_registro0001->Registro0015;
    for (const TRegistro0015 &r : lista) {
        VerificarFmt(ValidarUF(r.UF_ST),
                     QStringLiteral("(0-0015) CONTRIBUINTE SUBSTITUTO: A UF \"%s\" digitada é inválido!"), r.UF_ST);
        // The registration is checked by the rules of the state it belongs to, UF_ST, not by those
        // of the company's own UF.
        VerificarFmt(ValidarIE(r.IE_ST, r.UF_ST),
                     QStringLiteral("(0-0015) CONTRIBUINTE SUBSTITUTO: A Inscrição Estadual \"%s\" digitada é "
                                    "inválida!"),
                     r.IE_ST);
        Linha(CampoTexto(QStringLiteral("0015")) + CampoTexto(r.UF_ST) + CampoTexto(r.IE_ST));
    }
    // The whole list is added at once after the loop. That is right only while the loop writes one
    // line per entry; a condition that skips entries would need a count per line, as 0305 has.
    Registro0015Count += lista.Count();
}

void TBloco_0::WriteRegistro0100() {
    const TRegistro0100 &r = m_registro0001->Registro0100;
    // Empty CPF and CNPJ values go to the validators as well, unlike in 0150, where they are
    // skipped. The messages name the accountant by NOME, which may itself be empty, since its own
    // check comes last.
    VerificarFmt(ValidarCPF(r.CPF), QStringLiteral("(0-0100) CONTADOR: %s, o CPF \"%s\" digitado é inválido!"),
                 r.NOME, r.CPF);
    VerificarFmt(ValidarCNPJ(r.CNPJ), QStringLiteral("(0-0100) CONTADOR: %s, o CNPJ \"%s\" digitado é inválido!"),
                 r.NOME, r.CNPJ);
    VerificarFmt(ValidarCodMunicipio(r.COD_MUN),
                 QStringLiteral("(0-0100) CONTADOR: %s, o código do município \"%s\" digitado é inválido!"),
                 r.NOME, QString::number(r.COD_MUN));
    Verificar(!r.NOME.isEmpty(), QStringLiteral("(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!"));
    QString l = CampoTexto(QStringLiteral("0100"));
    l += CampoTexto(r.NOME);
    l += CampoTexto(r.CPF);
    l += CampoTexto(r.CRC);
    l += CampoTexto(r.CNPJ);
    l += CampoTexto(r.CEP, 8);
    l += CampoTexto(r.END);
    l += CampoTexto(r.NUM);
    l += CampoTexto(r.COMPL);
    l += CampoTexto(r.BAIRRO);
    l += CampoTexto(r.FONE);
    l += CampoTexto(r.FAX);
    l += CampoTexto(r.EMAIL);
    l += CampoInteiro(r.COD_MUN, 7);
    Linha(std::move(l));
}

void TBloco_0::WriteRegistro0150() {
    const TRegistro0150List &lista = m_registro0001->Registro0150;
    const QString codigo0150 = QStringLiteral("0150");
    for (const TRegistro0150 &r : lista) {
        // A participant is normally identified by one of the two documents, so an empty one is not
        // an error. Testing the switch first also avoids running the validator and building the
        // message arguments for long participant lists when checks are off.
        if (VerificacoesAtivas() && !r.CNPJ.isEmpty())
            VerificarFmt(ValidarCNPJ(r.CNPJ), QStringLiteral("(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!"),
                         r.COD_PART, r.NOME, r.CNPJ);
        if (VerificacoesAtivas() && !r.CPF.isEmpty())
            VerificarFmt(ValidarCPF(r.CPF), QStringLiteral("(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!"),
                         r.COD_PART, r.NOME, r.CPF);
        // This test and the next do not look at VerificacoesAtivas here, unlike the two above.
        // Joining CNPJ and CPF shows whichever is filled: with an empty CNPJ the text is just the
        // CPF.
        if (r.NOME.isEmpty())
            NotificarErro(QStringLiteral("(0-0150) O nome do participante com CPF/CNPJ %1 é obrigatório!")
                              .arg(r.CNPJ + r.CPF));
        // The three values go in one arg() call, which replaces all markers in a single pass.
        // Chained calls could take a "%2" inside a participant's name for a marker.
        if (r.END.isEmpty())
            NotificarErro(QStringLiteral("(0-150) O Endereço do participante \"%1 - %2 - CPF/CNPJ %3\" é obrigatório!")
                              .arg(r.COD_PART, r.NOME, r.CNPJ + r.CPF));
        QString l = NovaLinha(codigo0150, 256);
        AnexarTexto(l, r.COD_PART);
        AnexarTexto(l, r.NOME);
        AnexarTexto(l, r.COD_PAIS);
        AnexarTexto(l, r.CNPJ);
        AnexarTexto(l, r.CPF);
        AnexarTexto(l, r.IE);
        // A participant abroad has no municipality.
        if (PaisBrasil(r.COD_PAIS)) AnexarInteiro(l, r.COD_MUN, 7);
        else AnexarTexto(l, QStringLiteral("9999999"));
        AnexarTexto(l, r.SUFRAMA);
        AnexarTexto(l, r.END);
        AnexarTexto(l, r.NUM);
        AnexarTexto(l, r.COMPL);
        AnexarTexto(l, r.BAIRRO);
        Linha(std::move(l));

        // The changes must follow directly after their participant, because a 0175 line carries no
        // COD_PART and belongs to the 0150 above it.
        for (const TRegistro0175 &a : r.Registro0175) {
            // Both ends of the period are allowed: with 01/03 to 31/03 a change on either date
            // passes. A DT_ALT left at 0 lies before any real period and is reported.
            if (a.DT_ALT < DT_INI || a.DT_ALT > DT_FIN)
                NotificarErro(QStringLiteral("(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da "
                                             "alteração deve estar no intervalo de: %1 a %2!")
                                  .arg(TextoDataBr(DT_INI), TextoDataBr(DT_FIN)));
            Linha(CampoTexto(QStringLiteral("0175")) + CampoData(a.DT_ALT) + CampoTexto(a.NR_CAMPO, 2) +
                  CampoTexto(a.CONT_ANT));
        }
        Registro0175Count += r.Registro0175.Count();
    }
    Registro0150Count += lista.Count();
}

void TBloco_0::WriteRegistro0190() {
    const TRegistro0190List &lista = m_registro0001->Registro0190;
    for (const TRegistro0190 &r : lista)
        Linha(CampoTexto(QStringLiteral("0190")) + CampoTexto(r.UNID) + CampoTexto(r.DESCR));
    Registro0190Count += lista.Count();
}

void TBloco_0::WriteRegistro0200() {
    // Not const, unlike the lists in the other writers, because COD_GEN is rewritten in the record
    // below.
    TRegistro0200List &lista = m_registro0001->Registro0200;
    // Two separate inputs decide the layout of an item: the block's DT_INI for CEST, and COD_VER
    // for the 0220 and 0221 parts. The caller has to set them to match the same period.
    const bool comCest = DT_INI >= Dias(2017, 1, 1);
    // Both version tests are strict and compare enum order, so the enumerators must stay in
    // ascending version order. At vl016 a 0220 line has COD_BARRA but there is still no 0221; the
    // next version has both.
    const bool barra0220 = m_registro0000->COD_VER > vl015;
    const bool escreve0221 = m_registro0000->COD_VER > vl016;
    const QString codigo0200 = QStringLiteral("0200");
    LinhaDeEvento(OnBeforeWriteRegistro0200);
    for (TRegistro0200 &r : lista) {
        if (!r.COD_GEN.isEmpty()) {
            // The completed code is stored back, so the check, its message and the line all see
            // the same value, and so does anyone who reads the record afterwards. An empty code is
            // left empty and unchecked.
            r.COD_GEN = CompletarZeros(r.COD_GEN, 2);
            VerificarFmt(ValidarCodigoDoisDigitos(r.COD_GEN),
                         QStringLiteral("(0-0200) O código do gênero \"%s\" digitado é inválido! Produto %s %s"),
                         r.COD_GEN, r.COD_BARRA, r.DESCR_ITEM);
        }
        QString l = NovaLinha(codigo0200, 256);
        AnexarTexto(l, r.COD_ITEM);
        AnexarTexto(l, r.DESCR_ITEM);
        AnexarTexto(l, r.COD_BARRA);
        AnexarTexto(l, r.COD_ANT_ITEM);
        AnexarTexto(l, r.UNID_INV);
        AnexarTexto(l, TextoTipoItem(r.TIPO_ITEM));
        AnexarTexto(l, r.COD_NCM);
        AnexarTexto(l, r.EX_IPI);
        AnexarTexto(l, r.COD_GEN);
        AnexarTexto(l, r.COD_LST);
        // The field is a variant so that a rate not informed stays distinct from a rate of 0;
        // converting it to double first would lose that.
        l += CampoVarianteDecimal(r.ALIQ_ICMS, 0, 2);
        // The field is left out altogether, not written empty: an item line has 12 fields,
        // counting the register code, before 2017 and 13 from then on.
        if (comCest) AnexarTexto(l, r.CEST);
        AdicionarRegistro(std::move(l), OnWriteRegistro0200);

        for (const TRegistro0205 &a : r.Registro0205)
            Linha(CampoTexto(QStringLiteral("0205")) + CampoTexto(a.DESCR_ANT_ITEM) + CampoData(a.DT_INI) +
                  CampoData(a.DT_FIM) + CampoTexto(a.COD_ANT_ITEM));
        Registro0205Count += r.Registro0205.Count();

        // Fires once per item, even when the item has no 0206 entries, while the 0200 events
        // around the loop fire once for the whole list.
        LinhaDeEvento(OnBeforeWriteRegistro0206);
        for (const TRegistro0206 &c : r.Registro0206) {
            AdicionarRegistro(CampoTexto(QStringLiteral("0206")) + CampoTexto(c.COD_COMB), OnWriteRegistro0206);
        }
        Registro0206Count += r.Registro0206.Count();
        LinhaDeEvento(OnAfterWriteRegistro0206);

        for (const TRegistro0210 &c : r.Registro0210)
            Linha(CampoTexto(QStringLiteral("0210")) + CampoTexto(c.COD_ITEM_COMP) + CampoDecimalFixo(c.QTD_COMP, 6) +
                  CampoDecimalFixo(c.PERDA, 4));
        Registro0210Count += r.Registro0210.Count();

        for (const TRegistro0220 &c : r.Registro0220) {
            QString lc = CampoTexto(QStringLiteral("0220")) + CampoTexto(c.UNID_CONV) + CampoDecimalFixo(c.FAT_CONV, 6);
            if (barra0220) lc += CampoTexto(c.COD_BARRA);
            Linha(std::move(lc));
        }
        Registro0220Count += r.Registro0220.Count();

        // The counter sits inside the condition with the loop, so entries filled for an older
        // version are neither written nor counted.
        if (escreve0221) {
            for (const TRegistro0221 &c : r.Registro0221)
                Linha(CampoTexto(QStringLiteral("0221")) + CampoTexto(c.COD_ITEM_ATOMICO) +
                      CampoDecimalFixo(c.QTD_CONTIDA, 6));
            Registro0221Count += r.Registro0221.Count();
        }
    }
    Registro0200Count += lista.Count();
    LinhaDeEvento(OnAfterWriteRegistro0200);
}

void TBloco_0::WriteRegistro0300() {
    const TRegistro0300List &lista = m_registro0001->Registro0300;
    for (const TRegistro0300 &r : lista) {
        QString l = CampoTexto(QStringLiteral("0300"));
        l += CampoTexto(r.COD_IND_BEM);
        l += CampoInteiro(r.IDENT_MERC, 1);
        l += CampoTexto(r.DESCR_ITEM);
        l += CampoTexto(r.COD_PRNC);
        l += CampoTexto(r.COD_CTA);
        l += CampoDecimalFixo(r.NR_PARC, 0);
        Linha(std::move(l));
        const TRegistro0305 &u = r.Registro0305;
        // The child is a plain member and exists for every asset, so its two text fields decide
        // whether there is anything to write. It is counted line by line for that reason: three
        // assets, one without FUNC, add 3 to the 0300 counter and 2 to the 0305 counter.
        if (!u.COD_CCUS.isEmpty() && !u.FUNC.isEmpty()) {
            Linha(CampoTexto(QStringLiteral("0305")) + CampoTexto(u.COD_CCUS) + CampoTexto(u.FUNC) +
                  CampoDecimalFixo(u.VIDA_UTIL, 0));
            ++Registro0305Count;
        }
    }
    Registro0300Count += lista.Count();
}

void TBloco_0::WriteRegistro0400() {
    const TRegistro0400List &lista = m_registro0001->Registro0400;
    for (const TRegistro0400 &r : lista)
        Linha(CampoTexto(QStringLiteral("0400")) + CampoTexto(r.COD_NAT) + CampoTexto(r.DESCR_NAT));
    Registro0400Count += lista.Count();
}

void TBloco_0::WriteRegistro0450() {
    const TRegistro0450List &lista = m_registro0001->Registro0450;
    for (const TRegistro0450 &r : lista)
        Linha(CampoTexto(QStringLiteral("0450")) + CampoTexto(r.COD_INF) + CampoTexto(r.TXT));
    Registro0450Count += lista.Count();
}

void TBloco_0::WriteRegistro0460() {
    const TRegistro0460List &lista = m_registro0001->Registro0460;
    for (const TRegistro0460 &r : lista)
        Linha(CampoTexto(QStringLiteral("0460")) + CampoTexto(r.COD_OBS) + CampoTexto(r.TXT));
    Registro0460Count += lista.Count();
}

void TBloco_0::WriteRegistro0500() {
    const TRegistro0500List &lista = m_registro0001->Registro0500;
    LinhaDeEvento(OnBeforeWriteRegistro0500);
    // The code needs its own empty test, because contains() is true for an empty string and would
    // let a missing code pass.
    for (const TRegistro0500 &r : lista) {
        // A substring test, as the layout's code list is written.
        VerificarFmt(!r.COD_NAT_CC.isEmpty() && QStringLiteral("01,02,03,04,05,09,10,99").contains(r.COD_NAT_CC),
                     QStringLiteral("(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é "
                                    "inválido!"),
                     r.COD_NAT_CC);
        // The comparison is exact, so a lowercase "s" or "a" is reported.
        VerificarFmt(r.IND_CTA == u"S" || r.IND_CTA == u"A",
                     QStringLiteral("(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!"),
                     r.IND_CTA);
        QString l = CampoTexto(QStringLiteral("0500"));
        l += CampoData(r.DT_ALT);
        l += CampoTexto(r.COD_NAT_CC, 2);
        l += CampoTexto(r.IND_CTA, 1);
        l += CampoTexto(r.NIVEL);
        l += CampoTexto(r.COD_CTA);
        l += CampoTexto(r.NOME_CTA);
        AdicionarRegistro(std::move(l), OnWriteRegistro0500);
    }
    Registro0500Count += lista.Count();
    LinhaDeEvento(OnAfterWriteRegistro0500);
}

void TBloco_0::WriteRegistro0600() {
    const TRegistro0600List &lista = m_registro0001->Registro0600;
    LinhaDeEvento(OnBeforeWriteRegistro0600);
    for (const TRegistro0600 &r : lista) {
        AdicionarRegistro(CampoTexto(QStringLiteral("0600")) + CampoData(r.DT_ALT) + CampoTexto(r.COD_CCUS) +
                              CampoTexto(r.CCUS),
                          OnWriteRegistro0600);
    }
    Registro0600Count += lista.Count();
    LinhaDeEvento(OnAfterWriteRegistro0600);
}

void TBloco_0::WriteRegistro0990() {
    // The line count is read only after this event has run, and is already part of the line when
    // the after event fires. Lines of the block added later would not be in the total, so nothing
    // else may be written after this register.
    LinhaDeEvento(OnBeforeWriteRegistro0990);
    AdicionarRegistro(CampoTexto(QStringLiteral("0990")) + CampoInteiro(LinhasDoEncerramento()), OnWriteRegistro0990);
    LinhaDeEvento(OnAfterWriteRegistro0990);
}

// Passes register codes, not the counter fields, and covers 0002 and 0100, which have no such
// field. The list names registers that the period or version may leave out as well. A new register
// needs its code here besides its writer; 0990 is not in the list.
void TBloco_0::ContarRegistros(TZvContagem9900 &c) const {
    ContarLinhas(c, {"0000", "0001", "0002", "0005", "0015", "0100", "0150", "0175", "0190", "0200", "0205", "0206",
                     "0210", "0220", "0221", "0300", "0305", "0400", "0450", "0460", "0500", "0600"});
}

}  // namespace zv::sped
