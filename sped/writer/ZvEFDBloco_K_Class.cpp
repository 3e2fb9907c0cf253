/*
 * Turns the K001 tree into register lines, checking dates, document codes and quantities on the
 * way and throwing at the first bad value. WriteRegistroK001 goes through the K100 periods; for
 * each, WriteRegistroK100 writes the stock, then WriteProducao and WriteCorrecoesEConjunta add the
 * rest in register order. Layout and period dates decide decimals, optional fields and detail
 * registers, so they must be set first. A check runs before its own line but after earlier lines
 * were handed to Linha, so an exception leaves a partly written block, which ReiniciarRegistros
 * clears along with the records.
 */
#include "sped/writer/ZvEFDBloco_K_Class.h"
#include "sped/writer/ZvEFDBloco_0_Class.h"

#include <QtCore/QDate>

namespace zv::sped {

namespace {

// Checks marked "general" raise the standard class; the K210 ones the fiscal exception.
void Exigir(bool condicao, const char *mensagem) {
    if (!condicao) throw std::runtime_error(mensagem);
}

void ExigirFiscal(bool condicao, const QString &mensagem) {
    if (!condicao) throw EZvSPEDFiscalException(mensagem);
}

// Both ends count: for 1 to 31 January, the 1st and the 31st pass. A date left at zero fails for a
// real period.
bool Dentro(TDateTime data, TDateTime inicio, TDateTime fim) { return data >= inicio && data <= fim; }

// Shared by K220, K250 and K300, whose dates must fall in their own K100 period rather than just
// in the file's.
const char *const kForaDoK100 =
    "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100";

void ExigirQuantidadePositiva(double qtd, const char *registro) {
    // The negated test refuses zero, negatives and NaN alike.
    if (!(qtd > 0))
        throw std::runtime_error(
            QStringLiteral("Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do "
                           "Registro %1")
                .arg(QLatin1String(registro))
                .toStdString());
}

}  // namespace

TBloco_K::TBloco_K() { CriarRegistros(); }

TBloco_K::~TBloco_K() = default;

void TBloco_K::CriarRegistros() {
    m_registroK001 = std::make_unique<TRegistroK001>();
    m_registroK990 = std::make_unique<TRegistroK990>();
    RegistroK100Count = RegistroK200Count = RegistroK210Count = RegistroK215Count = RegistroK220Count = 0;
    RegistroK230Count = RegistroK235Count = RegistroK250Count = RegistroK255Count = RegistroK260Count = 0;
    RegistroK265Count = RegistroK270Count = RegistroK275Count = RegistroK280Count = RegistroK290Count = 0;
    RegistroK291Count = RegistroK292Count = RegistroK300Count = RegistroK301Count = RegistroK302Count = 0;
}

// Frees the tree, so records returned by the creators must not be used after this. The new roots
// come last, with the counters at zero.
void TBloco_K::ReiniciarRegistros() {
    m_registroK001.reset();
    m_registroK990.reset();
    DescartarLinhasPendentes();
    ZerarContagem();
    CriarRegistros();
}

TRegistroK100 *TBloco_K::CriarRegistroK100() { return m_registroK001->RegistroK100.CriarItem(); }

TRegistroK200 *TBloco_K::CriarRegistroK200() {
    // The record goes under the K100 created last, so create a period, fill it, then create the
    // next one.
    return UltimoPai(m_registroK001->RegistroK100, "K200", "K100").RegistroK200.CriarItem();
}

TRegistroK280 *TBloco_K::CriarRegistroK280() {
    return UltimoPai(m_registroK001->RegistroK100, "K280", "K100").RegistroK280.CriarItem();
}

// Up to layout "012" quantities have three decimals, later six. K200 and K280 do not use this and
// stay at three.
QString TBloco_K::Quantidade(double valor) const {
    return CampoDecimalFixo(valor, Bloco_0->ObterRegistro0000()->COD_VER <= vl012 ? 3 : 6);
}

// The flag given to CampoDecimalFixo is true for zero and negative corrections alike, so only
// positive amounts are passed with it off.
QString TBloco_K::Correcao(double valor, int decimais) const { return CampoDecimalFixo(valor, decimais, !(valor > 0)); }

// Before "018" the K010 indicator is not looked at and details are always written: layout "017"
// with tlSimplificado still gives K215 and K235. From "018" on just tlCompleto gives them; the
// other two kinds are treated alike.
bool TBloco_K::LeiauteCompleto() const {
    return Bloco_0->ObterRegistro0000()->COD_VER < vl018 || m_registroK001->RegistroK010.IND_TP_LEIAUTE == tlCompleto;
}

void TBloco_K::WriteRegistroK001() {
    EscreverLinhaAbertura();
    if (!ComDados()) return;
    // K010 comes once, ahead of the periods, and is written one layout before its indicator starts
    // to filter registers.
    if (Bloco_0->ObterRegistro0000()->COD_VER >= vl017)
        Linha(CampoTexto(QStringLiteral("K010")) + CampoInteiro(m_registroK001->RegistroK010.IND_TP_LEIAUTE));
    const TRegistroK100List &periodos = m_registroK001->RegistroK100;
    for (const TRegistroK100 &k100 : periodos) WriteRegistroK100(k100);
    RegistroK100Count += periodos.Count();
}

void TBloco_K::WriteRegistroK100(const TRegistroK100 &k100) {
    const TDateTime inicio = Bloco_0->DT_INI, fim = Bloco_0->DT_FIN;
    Exigir(Dentro(k100.DT_INI, inicio, fim), "A data inicial está fora do periodo do EFD!");
    Exigir(Dentro(k100.DT_FIN, inicio, fim), "A data final está fora do periodo do EFD!");
    Linha(CampoTexto(QStringLiteral("K100")) + CampoData(k100.DT_INI) + CampoData(k100.DT_FIN));

    for (const TRegistroK200 &r : k100.RegistroK200) {
        // Exact equality: for a K100 of 1 to 31 January only stock of the 31st is accepted.
        Exigir(r.DT_EST == k100.DT_FIN,
               "A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro K100");
        // Stock held by or belonging to a third party needs a participant, and one made only of
        // spaces counts as missing.
        Exigir(!((r.IND_EST == ieInformanteEmTerceiros || r.IND_EST == ieTerceirosEmPoderInformante) &&
                 r.COD_PART.trimmed().isEmpty()),
               "O campo COD_PART será obrigatório conforme informação do campo IND_EST");
        Linha(CampoTexto(QStringLiteral("K200")) + CampoData(r.DT_EST) + CampoTexto(r.COD_ITEM) +
              CampoDecimalFixo(r.QTD, 3) + CampoInteiro(r.IND_EST) + CampoTexto(r.COD_PART));
    }
    // Raised after the loop, so a throw halfway leaves this counter unchanged though some K200
    // lines were passed on.
    RegistroK200Count += k100.RegistroK200.Count();

    WriteProducao(k100);
    WriteCorrecoesEConjunta(k100);
}

void TBloco_K::WriteProducao(const TRegistroK100 &k100) {
    const bool completo = LeiauteCompleto();

    if (completo) {
        for (const TRegistroK210 &r : k100.RegistroK210) {
            // The first two checks tie the fields together: without a document both dates must be
            // empty, and with one the start is required.
            ExigirFiscal(!((!r.COD_DOC_OS.isEmpty() || r.DT_FIN_OS > 0) && !(r.DT_INI_OS > 0)),
                         QStringLiteral("O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou "
                                        "DT_FIN_OS"));
            ExigirFiscal(!(r.DT_INI_OS > 0 && r.COD_DOC_OS.isEmpty()),
                         QStringLiteral("O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS."));
            // Already implied by the two checks after it; being ahead of them, it gives a late
            // start its own message.
            ExigirFiscal(r.COD_DOC_OS.isEmpty() || r.DT_INI_OS <= k100.DT_FIN,
                         QStringLiteral("O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100."));
            ExigirFiscal(r.COD_DOC_OS.isEmpty() || Dentro(r.DT_FIN_OS, k100.DT_INI, k100.DT_FIN),
                         QStringLiteral("O campo DT_FIN_OS deve estar compreendido no período de apuração do "
                                        "Registro K100"));
            // Holds for a record without a document too, as both dates are then zero.
            ExigirFiscal(r.DT_INI_OS <= r.DT_FIN_OS,
                         QStringLiteral("O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS"));
            Linha(CampoTexto(QStringLiteral("K210")) + CampoData(r.DT_INI_OS) + CampoData(r.DT_FIN_OS) +
                  CampoTexto(r.COD_DOC_OS) + CampoTexto(r.COD_ITEM_ORI) + Quantidade(r.QTD_ORI));
            for (const TRegistroK215 &c : r.RegistroK215)
                Linha(CampoTexto(QStringLiteral("K215")) + CampoTexto(c.COD_ITEM_DES) + Quantidade(c.QTD_DES));
            RegistroK215Count += r.RegistroK215.Count();
        }
        RegistroK210Count += k100.RegistroK210.Count();
    }

    // The destination quantity depends on the start of the period, not on the layout version.
    const bool comQtdDestino = DT_INI >= DiasDeData(QDate(2018, 1, 1));
    for (const TRegistroK220 &r : k100.RegistroK220) {
        Exigir(Dentro(r.DT_MOV, k100.DT_INI, k100.DT_FIN), kForaDoK100);
        QString l = CampoTexto(QStringLiteral("K220")) + CampoData(r.DT_MOV) + CampoTexto(r.COD_ITEM_ORI) +
                    CampoTexto(r.COD_ITEM_DEST) + Quantidade(r.QTD_ORI);
        if (comQtdDestino) l += Quantidade(r.QTD_DEST);
        Linha(l);
    }
    RegistroK220Count += k100.RegistroK220.Count();

    for (const TRegistroK230 &r : k100.RegistroK230) {
        // Unlike K210, an order may lack an end date: COD_DOC_OP and DT_INI_OP go together, and an
        // end date demands both.
        Exigir(!((!r.COD_DOC_OP.isEmpty() || r.DT_FIN_OP > 0) && !(r.DT_INI_OP > 0)),
               "O campo DT_INI_OS será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP");
        Exigir(!((r.DT_INI_OP > 0 || r.DT_FIN_OP > 0) && r.COD_DOC_OP.isEmpty()),
               "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OS ou DT_FIN_OS");
        Linha(CampoTexto(QStringLiteral("K230")) + CampoData(r.DT_INI_OP) + CampoData(r.DT_FIN_OP) +
              CampoTexto(r.COD_DOC_OP) + CampoTexto(r.COD_ITEM) + Quantidade(r.QTD_ENC));
        // The K230 line is written in every kind of layout; only its K235 children depend on
        // completo.
        if (completo) {
            for (const TRegistroK235 &c : r.RegistroK235) {
                // Only the lower bound is tested. Under a K230 without an order DT_INI_OP is zero,
                // so an ordinary date passes.
                Exigir(c.DT_SAIDA >= r.DT_INI_OP,
                       "A data de saída deve ser igual ou posterior ao início da produção, informado em DT_INI_OP do "
                       "Registro K230");
                Linha(CampoTexto(QStringLiteral("K235")) + CampoData(c.DT_SAIDA) + CampoTexto(c.COD_ITEM) +
                      Quantidade(c.QTD) + CampoTexto(c.COD_INS_SUBST));
            }
            RegistroK235Count += r.RegistroK235.Count();
        }
    }
    RegistroK230Count += k100.RegistroK230.Count();

    for (const TRegistroK250 &r : k100.RegistroK250) {
        Exigir(Dentro(r.DT_PROD, k100.DT_INI, k100.DT_FIN), kForaDoK100);
        Linha(CampoTexto(QStringLiteral("K250")) + CampoData(r.DT_PROD) + CampoTexto(r.COD_ITEM) + Quantidade(r.QTD));
        if (completo) {
            for (const TRegistroK255 &c : r.RegistroK255)
                Linha(CampoTexto(QStringLiteral("K255")) + CampoData(c.DT_CONS) + CampoTexto(c.COD_ITEM) +
                      Quantidade(c.QTD) + CampoTexto(c.COD_INS_SUBST));
            RegistroK255Count += r.RegistroK255.Count();
        }
    }
    RegistroK250Count += k100.RegistroK250.Count();

    // K260 is dropped as a whole, parent and K265 children, whereas K230 and K250 lose just their
    // children.
    if (completo) {
        for (const TRegistroK260 &r : k100.RegistroK260) {
            // No lower bound, so goods that left in an earlier period are accepted.
            Exigir(r.DT_SAIDA <= k100.DT_FIN, "A data de saída deve ser menor ou igual a DT_FIN do Registro K100");
            Linha(CampoTexto(QStringLiteral("K260")) + CampoTexto(r.COD_OP_OS) + CampoTexto(r.COD_ITEM) +
                  CampoData(r.DT_SAIDA) + Quantidade(r.QTD_SAIDA) + CampoData(r.DT_RET) + Quantidade(r.QTD_RET));
            for (const TRegistroK265 &c : r.RegistroK265)
                Linha(CampoTexto(QStringLiteral("K265")) + CampoTexto(c.COD_ITEM) + Quantidade(c.QTD_CONS) +
                      Quantidade(c.QTD_RET));
            RegistroK265Count += r.RegistroK265.Count();
        }
        RegistroK260Count += k100.RegistroK260.Count();
    }
}

void TBloco_K::WriteCorrecoesEConjunta(const TRegistroK100 &k100) {
    const bool completo = LeiauteCompleto();
    // Same rule as Quantidade, worked out once here because Correcao takes the number of decimals.
    const int decimais = Bloco_0->ObterRegistro0000()->COD_VER <= vl012 ? 3 : 6;

    for (const TRegistroK270 &r : k100.RegistroK270) {
        Linha(CampoTexto(QStringLiteral("K270")) + CampoData(r.DT_INI_AP) + CampoData(r.DT_FIN_AP) +
              CampoTexto(r.COD_OP_OS) + CampoTexto(r.COD_ITEM) + Correcao(r.QTD_COR_POS, decimais) +
              Correcao(r.QTD_COR_NEG, decimais) + CampoTexto(r.ORIGEM));
        if (completo) {
            for (const TRegistroK275 &c : r.RegistroK275)
                Linha(CampoTexto(QStringLiteral("K275")) + CampoTexto(c.COD_ITEM) + Correcao(c.QTD_COR_POS, decimais) +
                      Correcao(c.QTD_COR_NEG, decimais) + CampoTexto(c.COD_INS_SUBST));
            RegistroK275Count += r.RegistroK275.Count();
        }
    }
    RegistroK270Count += k100.RegistroK270.Count();

    for (const TRegistroK280 &r : k100.RegistroK280) {
        // Strictly earlier: with a K100 starting 1 February, 31 January passes and 1 February
        // throws.
        Exigir(r.DT_EST < k100.DT_INI,
               "A data do estoque que está sendo corrigido deve ser anterior à data informada no campo DT_INI do "
               "Registro K100");
        Linha(CampoTexto(QStringLiteral("K280")) + CampoData(r.DT_EST) + CampoTexto(r.COD_ITEM) +
              Correcao(r.QTD_COR_POS, 3) + Correcao(r.QTD_COR_NEG, 3) + CampoInteiro(r.IND_EST) +
              CampoTexto(r.COD_PART));
    }
    RegistroK280Count += k100.RegistroK280.Count();

    for (const TRegistroK290 &r : k100.RegistroK290) {
        // Same pairing as K230: document and start date together or neither, the end date
        // optional.
        Exigir(!((!r.COD_DOC_OP.isEmpty() || r.DT_FIN_OP > 0) && !(r.DT_INI_OP > 0)),
               "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP");
        Exigir(!((r.DT_INI_OP > 0 || r.DT_FIN_OP > 0) && r.COD_DOC_OP.isEmpty()),
               "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP");
        Linha(CampoTexto(QStringLiteral("K290")) + CampoData(r.DT_INI_OP) + CampoData(r.DT_FIN_OP) +
              CampoTexto(r.COD_DOC_OP));
        for (const TRegistroK291 &c : r.RegistroK291) {
            ExigirQuantidadePositiva(c.QTD, "K291");
            Linha(CampoTexto(QStringLiteral("K291")) + CampoTexto(c.COD_ITEM) + Quantidade(c.QTD));
        }
        RegistroK291Count += r.RegistroK291.Count();
        // K291 is written in any layout kind, while K292 waits for the complete one and its
        // quantities go unchecked otherwise. The K301 and K302 pair below works the same way.
        if (completo) {
            for (const TRegistroK292 &c : r.RegistroK292) {
                ExigirQuantidadePositiva(c.QTD, "K292");
                Linha(CampoTexto(QStringLiteral("K292")) + CampoTexto(c.COD_ITEM) + Quantidade(c.QTD));
            }
            RegistroK292Count += r.RegistroK292.Count();
        }
    }
    RegistroK290Count += k100.RegistroK290.Count();

    for (const TRegistroK300 &r : k100.RegistroK300) {
        Exigir(Dentro(r.DT_PROD, k100.DT_INI, k100.DT_FIN), kForaDoK100);
        Linha(CampoTexto(QStringLiteral("K300")) + CampoData(r.DT_PROD));
        for (const TRegistroK301 &c : r.RegistroK301) {
            ExigirQuantidadePositiva(c.QTD, "K301");
            Linha(CampoTexto(QStringLiteral("K301")) + CampoTexto(c.COD_ITEM) + Quantidade(c.QTD));
        }
        RegistroK301Count += r.RegistroK301.Count();
        if (completo) {
            for (const TRegistroK302 &c : r.RegistroK302) {
                ExigirQuantidadePositiva(c.QTD, "K302");
                Linha(CampoTexto(QStringLiteral("K302")) + CampoTexto(c.COD_ITEM) + Quantidade(c.QTD));
            }
            RegistroK302Count += r.RegistroK302.Count();
        }
    }
    RegistroK300Count += k100.RegistroK300.Count();
}

void TBloco_K::WriteRegistroK990() { TBlocoEFD::WriteEncerramento(); }

void TBloco_K::ContarRegistros(TZvContagem9900 &c) const {
    TBlocoEFD::ContarRegistros(c);
    // Without data nothing below K001 was written, so the names are skipped. A register added to
    // the writer needs its name here as well.
    if (!ComDados()) return;
    ContarLinhas(c, {"K010", "K100", "K200", "K210", "K215", "K220", "K230", "K235", "K250", "K255", "K260", "K265",
                     "K270", "K275", "K280", "K290", "K291", "K292", "K300", "K301", "K302"});
}

}  // namespace zv::sped
