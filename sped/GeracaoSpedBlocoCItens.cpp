// Block C: item lines C170 (C171 for fuel) and analytic lines C190 of one goods document, with
// the import, ST and retained-ICMS rules, and the four period totals they feed.
#include "sped/GeracaoSpedBlocoC_p.h"
#include "sped/GeracaoSpedSql.h"

#include "base/funcoestexto.h"

#include <QtSql/QSqlRecord>

#include <bit>

namespace zv::blococ {

namespace {

// TalvezC170 and ItensEAnaliticos both test the document type against this list, so a type added
// here opens C170 lines in the early guess and in the real pass alike.
const QString kTiposComItens = QStringLiteral("0,1,2,3,4,5,7,8,S,P");
// Tax situations for which CalcularSt leaves ST base and value at zero, even when the item carries
// an ST rate.
const QString kCstSemSt = QStringLiteral("020,040,041,050,051,060");
// With neither an ICMS nor an ST rate, an item still reaches the C190 groups when its sittrib is
// listed here or in the short fixed list inside AnaliticoSql. The supply-bill form uses a shorter
// list of its own.
const QString kCstAnalitico = QStringLiteral(
    "200,100,030,040,041,050,060,070,090,130,140,141,150,160,170,190,230,240,241,250,260,270,290,330,340,341,350,"
    "360,370,390,430,440,441,450,460,470,490,530,540,541,550,560,570,590,630,640,641,650,660,670,690,730,740,741,"
    "750,760,770,790");
// Natures whose ST goes to the returns total. 1603 and 2603 are left out on purpose, since
// SomarTotaisSt books them as reimbursement instead.
const QStringList kNatDevolucaoSt = {"1410", "1411", "1414", "1415", "1660", "1661", "1662",
                                     "2410", "2411", "2414", "2415", "2660", "2661", "2662"};


// The nature an item's account comes from: the item's own, or its document's when the item has
// none. The account itself is looked up once a run for each nature (ContaDaNatureza).
QString NaturezaContaSql(const QString &alias, const QString &tabelaDoc) {
    // The limit keeps the subquery to one value, as a scalar subquery must be. With no matching
    // document it yields null, which ContaDaNatureza turns into an empty account.
    return "if(trim(ifnull(" + alias + ".natureza,''))='',(select v.natureza from " + tabelaDoc + " v where v.numero=" +
           alias + ".numero and v.empresa=" + alias + ".empresa limit 1)," + alias + ".natureza)";
}

// Gives fifteen columns, which land at positions 5 to 19 of the item row that ItensEAnaliticos
// reads by number. Changing the order here means changing the indexes there.
QString ColunasItem(const QString &a) {
    QStringList c{a + ".natureza", a + ".sittrib"};
    for (const char *n : {"icms", "ipi", "vldesconto", "ReducaoBase", "ValorBCIcms", "ValorIcms", "ValorBCIcmsST",
                          "ValorIcmsST", "icmssubstituicao", "reducaoicmssubstituicao", "mva", "vlipi"})
        c << NumeroComoTexto(a + "." + QLatin1String(n));
    c << a + ".ipicst";
    return c.join(QLatin1Char(','));
}

// There is a single quantity because the C170 uses the same one as the base for PIS and for
// COFINS.
struct PisCofins {
    QString piscst, cofcst;
    double pisvbc = 0, pisppis = 0, qtde = 0, pisvaliqprod = 0, pisvpis = 0, cofvbc = 0, cofpcofins = 0,
           cofvaliqprod = 0, cofvcofins = 0;
};

// A line without its own nature takes the document's. C170 uses this for its CFOP and C190 for
// choosing between credit and debit.
QString NaturezaDaLinha(const QString &item, const QString &documento) {
    return item.trimmed().isEmpty() ? documento.trimmed() : item.trimmed();
}

}  // namespace

// Rebuilds the ICMS base of an import with the tax inside its own base. Document 1100 with import
// 100, item 500, no IPI or reduction, rate 18: the share is 100 * 500 / 1000 = 50, and 550 / 82 *
// 100 gives 670.73. ICMS on that is 120.73, which leaves the 550 again.
double ImportacaoBase(Contexto &c, const QString &nf, double importacao, double totalDocumento, double total,
                      double vlipi, double reducaoBase, double icms) {
    // The document total already contains the import amount, so it is taken out before the item's
    // weight is worked out. If nothing is left, the share stays 0 and a message is recorded
    // instead of dividing by zero.
    const double divisorParte = totalDocumento - importacao;
    double parte = 0;
    if (divisorParte != 0)
        parte = importacao * (total + vlipi) / divisorParte;
    else
        c.geracao->AdicionarCritica(QStringLiteral("NF ") + nf +
                                    QStringLiteral(": total igual ao valor de importação, parte da importação 0"));
    // The reduction is a percentage of the goods value alone; IPI and the import share enter the
    // base whole.
    const double base = total + vlipi + parte - total * reducaoBase / 100;
    // At a rate of 100 no finite base can contain its own tax, so the function reports it and
    // returns 0.
    const double divisorBase = 100 - icms;
    if (divisorBase == 0) {
        c.geracao->AdicionarCritica(QStringLiteral("NF ") + nf +
                                    QStringLiteral(": alíquota de ICMS 100% na importação, base de cálculo 0"));
        return 0;
    }
    return base / divisorBase * 100;
}

// Works out the ST of one line, stored amounts first. The line's own VL_ICMS must be set before
// the call, because the last step may subtract it. Total 1000, mva 0.4, no reduction, ST rate 18:
// base 1400, ST 252; with own ICMS of 180 and calcularIcmsRetido on, 72 remains.
void CalcularSt(const Contexto &c, IcmsLinha &l, double icmsSubst, const QString &sittrib, double bcSt,
                double vlSt, double total, double mva, double reducaoSt) {
    // Only base and value are cleared. ALIQ_ST keeps whatever it held when the line has no ST,
    // which is why both callers hand over a new IcmsLinha.
    l.VL_BC_ICMS_ST = Currency();
    l.VL_ICMS_ST = Currency();
    if (icmsSubst > 0 && !Ocorre(sittrib, kCstSemSt)) {
        l.ALIQ_ST = Moeda(icmsSubst);
        // One positive stored amount is enough for both to be taken from the table, even if the
        // other is zero; stored and calculated figures are not mixed.
        if (bcSt > 0 || vlSt > 0) {
            l.VL_BC_ICMS_ST = Moeda(bcSt);
            l.VL_ICMS_ST = Moeda(vlSt);
        } else {
            // The margin is a multiplier (0.4 for 40 %); the reduction a percentage.
            l.VL_BC_ICMS_ST = Moeda(total + total * mva - total * reducaoSt / 100);
            l.VL_ICMS_ST = Moeda(icmsSubst * l.VL_BC_ICMS_ST.toDouble() / 100);
        }
    }
    // Own ICMS comes off only when the table gave no ST base. A stored base leaves the stored ST
    // value as it is.
    if (c.calcularIcmsRetido && l.VL_ICMS_ST > Currency() && bcSt == 0) l.VL_ICMS_ST -= l.VL_ICMS;
}

// Model 65 gets no item lines at all, and model 55 gets them only when a third party issued the
// document.
bool PodeC170(const QString &codMod, sped::TZvIndEmitente emitente) {
    return !Ocorre(codMod, QStringLiteral(",65,")) &&
           (emitente == sped::ieTerceiros || !Ocorre(codMod, QStringLiteral(",55,")));
}

// Builds one query for a whole batch; `lote` must supply the alias k with a numero column. Past
// that number, the reader expects code, quantity, unit, total, fuel mark, the fifteen item
// columns, the account's nature, two tank columns, two ordering columns, the item and PIS marks
// and ten PIS and COFINS columns.
QString ItensSql(TGeracaoSpedFiscal &g, const QString &lote) {
    // Values go in last, by plain concatenation: a number holding "%1" stays what it is.
    const QString empresa = ColocarAspas(g.Opcoes.Empresa.trimmed());
    const QString item = "d.tipo<>'R' and d.empresa=" + empresa;
    const QString junta = " on d.numero=k.numero and " + item;
    // A query that names a missing table fails as a whole, so the fuel part is joined on only when
    // its three tables exist.
    const bool combustivel = g.ExisteTabela(QStringLiteral("movdet")) && g.ExisteTabela(QStringLiteral("tanque")) &&
                             g.ExisteTabela(QStringLiteral("moviment"));
    // The sale items' PIS and COFINS come in the same pass: a sale row is an item, a PIS line
    // (every row of the company's, whatever its kind), or both.
    const QString pis = "1" + g.CondicaoEmpresa;
    // Marks a row as an item without PIS and fills the ten tax columns with nulls, because each
    // branch of a union must have the same number of columns.
    const QString semPis = QStringLiteral(",1,0,null,null,null,null,null,null,null,null,null,null");
    // The two columns after the account give the order of the lines: item table, then entry (the
    // order of the items on the document); the stock movements as they come.
    const QString qtdeTotal = "," + NumeroComoTexto("d.qtde") + ",d.unidade," + NumeroComoTexto("d.total");
    QString valoresPis;
    for (const char *n : {"piscst", "pisvbc", "pisppis", "pisvaliqprod", "pisvpis", "cofcst", "cofvbc", "cofpcofins",
                          "cofvaliqprod", "cofvcofins"}) {
        // The two cst columns are codes, so they skip the conversion that the amounts go through.
        const QString coluna = "d." + QLatin1String(n);
        valoresPis += "," + (coluna.endsWith(QLatin1String("cst")) ? coluna : NumeroComoTexto(coluna));
    }
    // The ifnull around each condition turns an unknown comparison into a plain 0 mark. The
    // branches use union all because a plain union would merge two identical items of one document
    // into one. In the fuel branch the left joins keep a movement whose tank or product is not
    // found.
    return "select k.numero,d.codigo" + qtdeTotal + ",'N'," + ColunasItem("d") + "," +
           NaturezaContaSql("d", "venda") + ",0,0,1,d.recno,ifnull(" + item + ",0),ifnull(" + pis + ",0)" +
           valoresPis + " from " + lote + " join vendadet d on d.numero=k.numero where (" + item + ") or (" + pis +
           ") union all select k.numero,d.codigo" + qtdeTotal + ",'N'," + ColunasItem("d") + "," +
           NaturezaContaSql("d", "os") + ",0,0,2,d.recno" + semPis + " from " + lote + " join osdet d" + junta +
           // Fuel: the product is the one the named tank holds.
           (combustivel ? " union all select k.numero,t.codigo," + NumeroComoTexto("d.qtde") + ",e.unidade," +
                              NumeroComoTexto("d.total") + ",'S'," + ColunasItem("d") + "," +
                              NaturezaContaSql("d", "moviment") + ",t.recno," + NumeroComoTexto("t.capacidade") +
                              ",3,0" + semPis + " from " + lote + " join movdet d" + junta +
                              " left join tanque t on t.nome=d.tanque and t.empresa=d.empresa left join estoque e on "
                              "e.codigo=t.codigo and e.empresa=d.empresa"
                        : QString());
}

QString ContaDaNatureza(Contexto &c, const QVariant &natureza) {
    if (natureza.isNull()) return QString();
    const QString codigo = natureza.toString();
    auto it = c.contas.constFind(codigo);
    if (it != c.contas.constEnd()) return *it;
    QSqlQuery q;
    QString conta;
    if (Abrir(q, "select contanaliticacontabil from natureza where codigo=" + ColocarAspas(codigo) + " limit 1") &&
        q.next())
        conta = Txt(q.value(0));
    // An empty result is stored too, so a nature without an account, or one whose query failed, is
    // not asked for again.
    c.contas.insert(codigo, conta);
    return conta;
}

// An early guess made from the document alone, before its C100 exists. ItensEAnaliticos repeats
// the test with the final model and issuer. Model 55 with nature 5102 counts as own issue and
// gives false; with 1102 it counts as a third party's and gives true.
bool TalvezC170(const TGeracaoSpedFiscal &g, const Documento &d) {
    if (!Ocorre(d.tipo, kTiposComItens) || g.Opcoes.PerfilC) return false;
    // A blank model or a filled cupomfiscal settles nothing about the final COD_MOD, so the answer
    // is yes and the later test decides.
    if (d.modelo.trimmed().isEmpty() || !d.cupomfiscal.trimmed().isEmpty()) return true;
    // Who issued an entry is not known yet: the permissive answer.
    const sped::TZvIndEmitente emitente =
        Ocorre(d.natureza.left(1), QStringLiteral("567")) ? sped::ieEmissaoPropria : sped::ieTerceiros;
    return PodeC170(d.modelo.trimmed(), emitente);
}

// Fills the C170 and C190 lists of a C100 whose COD_MOD and IND_EMIT must already be set. It also
// adds to the run's totals, so a second call for the same document would count it twice.
void ItensEAnaliticos(Contexto &c, const Documento &d, const Fatos &f, sped::TRegistroC100 &c100) {
    TGeracaoSpedFiscal &g = *c.geracao;
    const bool importacao = d.importacao > 0;

    // Items: only where a C170 may come out.
    if (Ocorre(d.tipo, kTiposComItens) && !g.Opcoes.PerfilC && PodeC170(c100.COD_MOD, c100.IND_EMIT)) {
        if (!f.itens.isEmpty()) {
            // PIS and COFINS of the sale item of the same code, whatever table the item came from.
            QHash<QString, PisCofins> pis;
            for (const QVariantList &p : f.pis) {
                const QString codigo = Txt(p.value(0));
                // The first row of a code wins; without this test, insert would replace it with
                // the last one.
                if (pis.contains(codigo)) continue;
                PisCofins v;
                v.piscst = Txt(p.value(1));
                v.pisvbc = Num(p.value(2));
                v.pisppis = Num(p.value(3));
                v.qtde = Num(p.value(4));
                v.pisvaliqprod = Num(p.value(5));
                v.pisvpis = Num(p.value(6));
                v.cofcst = Txt(p.value(7));
                v.cofvbc = Num(p.value(8));
                v.cofpcofins = Num(p.value(9));
                v.cofvaliqprod = Num(p.value(10));
                v.cofvcofins = Num(p.value(11));
                pis.insert(codigo, v);
            }
            // The larger of the invoice and coupon numbers goes into the description, padded to
            // nine digits: 1234 and 0 give "NF000001234 -> ITEM ".
            const qint64 numeroNota = MaximoInteiro(ConverterTextoInteiro(d.nf), ConverterTextoInteiro(d.cupomfiscal));
            const QString prefixo =
                QStringLiteral("NF") + QStringLiteral("%1").arg(numeroNota, 9, 10, QLatin1Char('0')) + " -> ITEM ";
            int n = 1;
            g.IniciarDetalhe(int(f.itens.size()));
            for (const QVariantList &q : f.itens) {
                g.AvancarDetalhe();
                // The indexes from here on follow the select list of ItensSql, counted from the
                // product code as 0.
                const QString codigo = Txt(q.value(0));
                const double qtde = Num(q.value(1)), total = Num(q.value(3));
                const QString unidade = Txt(q.value(2));
                const bool combustivel = Txt(q.value(4)) == u"S";
                const QString natItem = Txt(q.value(5)), sittrib = Txt(q.value(6));
                const double icms = Num(q.value(7)), ipi = Num(q.value(8)), vldesconto = Num(q.value(9)),
                             reducaoBase = Num(q.value(10)), bc = Num(q.value(11)), vl = Num(q.value(12)),
                             bcSt = Num(q.value(13)), vlSt = Num(q.value(14)), icmsSubst = Num(q.value(15)),
                             reducaoSt = Num(q.value(16)), mva = Num(q.value(17)), vlipi = Num(q.value(18));
                const QString ipicst = Txt(q.value(19)), conta = ContaDaNatureza(c, q.value(20));

                sped::TRegistroC170 *r = c100.RegistroC170.CriarItem();
                // Numbering restarts at 001 for each document. The width only pads, so item 1000
                // is written with four digits.
                r->NUM_ITEM = QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
                r->COD_ITEM = codigo;
                r->DESCR_COMPL = prefixo + codigo;
                r->QTD = qtde;
                r->UNID = UnidadeCodigo(c, unidade);
                r->VL_ITEM = Moeda(total);
                r->VL_DESC = Moeda(vldesconto);
                r->IND_MOV = sped::mfNao;
                r->CST_ICMS = sittrib;
                // Product, unit and nature are passed to block 0 while the item is written, since
                // codes used in a C170 need their entries there.
                g.AdicionarProduto(codigo, unidade, g.Bloco0);
                const QString natureza = NaturezaDaLinha(natItem, d.natureza);
                g.AdicionarNatureza(natureza, g.Bloco0);
                r->CFOP = r->COD_NAT = CfopDe(natureza);

                IcmsLinha l;
                // For an import the base is always rebuilt, and stored ICMS amounts are ignored.
                // Otherwise a line with a zero rate keeps base, rate and value at their initial
                // state.
                if (importacao) {
                    l.VL_BC_ICMS = Moeda(ImportacaoBase(c, d.nf, d.importacao, d.total, total, vlipi, reducaoBase, icms));
                    l.ALIQ_ICMS = Moeda(icms);
                    l.VL_ICMS = Moeda(l.VL_BC_ICMS.toDouble() * l.ALIQ_ICMS.toDouble() / 100);
                } else if (icms > 0) {
                    l.ALIQ_ICMS = Moeda(icms);
                    // As with ST, one stored amount is enough to use both. Without them, total
                    // 1000, reduction 30 and rate 18 give base 700 and ICMS 126.
                    if (bc > 0 || vl > 0) {
                        l.VL_BC_ICMS = Moeda(bc);
                        l.VL_ICMS = Moeda(vl);
                    } else {
                        l.VL_BC_ICMS = Moeda(total - total * reducaoBase / 100);
                        l.VL_ICMS = Moeda(l.VL_BC_ICMS.toDouble() * l.ALIQ_ICMS.toDouble() / 100);
                    }
                }
                // This has to follow the ICMS block above, since the retained-ICMS rule subtracts
                // l.VL_ICMS.
                CalcularSt(c, l, icmsSubst, sittrib, bcSt, vlSt, total, mva, reducaoSt);
                r->VL_BC_ICMS = l.VL_BC_ICMS;
                r->ALIQ_ICMS = l.ALIQ_ICMS;
                r->VL_ICMS = l.VL_ICMS;
                r->VL_BC_ICMS_ST = l.VL_BC_ICMS_ST;
                r->ALIQ_ST = l.ALIQ_ST;
                r->VL_ICMS_ST = l.VL_ICMS_ST;

                r->IND_APUR = sped::apDecendial;
                r->CST_IPI = ipicst;
                // The IPI situation code is written for every item, but base, rate and value only
                // when there is IPI to declare.
                if (vlipi > 0) {
                    r->COD_ENQ.clear();
                    r->VL_BC_IPI = Moeda(total);
                    r->ALIQ_IPI = Moeda(ipi);
                    r->VL_IPI = Moeda(vlipi);
                }
                auto it = pis.constFind(codigo);
                // An item whose code has no PIS row leaves its PIS and COFINS fields untouched.
                if (it != pis.constEnd()) {
                    r->CST_PIS = it->piscst;
                    r->VL_BC_PIS = Moeda(it->pisvbc);
                    r->ALIQ_PIS = Moeda(it->pisppis);
                    r->QUANT_BC_PIS = it->qtde;
                    r->ALIQ_PIS_QUANT = it->pisvaliqprod;
                    r->VL_PIS = Moeda(it->pisvpis);
                    r->CST_COFINS = it->cofcst;
                    r->VL_BC_COFINS = Moeda(it->cofvbc);
                    r->ALIQ_COFINS = Moeda(it->cofpcofins);
                    r->QUANT_BC_COFINS = it->qtde;
                    r->ALIQ_COFINS_QUANT = it->cofvaliqprod;
                    r->VL_COFINS = Moeda(it->cofvcofins);
                }
                r->COD_CTA = conta;
                if (combustivel) {
                    sped::TRegistroC171 *t = r->RegistroC171.CriarItem();
                    t->NUM_TANQUE = Txt(q.value(21));
                    t->QTDE = Num(q.value(22));
                }
                ProcessarDeTempoEmTempo();
                ++n;
            }
        }
    }

    // Analytic lines, for every document.
    QList<LinhaAnalitica> linhas;
    linhas.reserve(f.analiticos.size());
    for (const QVariantList &a : f.analiticos) linhas.append(LerAnalitica(c, a, d));
    // The shares depend on the sum over all groups, so every line is read before the first C190 is
    // created. The result has one entry per line in the same order, which makes partes[i] valid
    // below.
    const QList<double> partes = PartesDoDocumento(d, linhas);
    g.IniciarDetalhe(int(linhas.size()));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        g.AvancarDetalhe();
        sped::TRegistroC190 *r = c100.RegistroC190.CriarItem();
        const LinhaAnalitica &la = linhas[i];
        r->CST_ICMS = la.cst;
        r->CFOP = la.cfop;
        r->ALIQ_ICMS = la.icms.ALIQ_ICMS;
        r->VL_BC_ICMS = la.icms.VL_BC_ICMS;
        r->VL_ICMS = la.icms.VL_ICMS;
        r->VL_BC_ICMS_ST = la.icms.VL_BC_ICMS_ST;
        r->VL_ICMS_ST = la.icms.VL_ICMS_ST;
        // The operation value adds goods, IPI, ST, freight and the line's share of surcharge and
        // import. Goods 500, IPI 25, no ST, freight 10 and share 50 give 585. The ST used is the
        // one left after any retained-ICMS subtraction.
        r->VL_OPR = Moeda(la.total + la.vlipi + r->VL_ICMS_ST.toDouble() + la.valorfrete + partes[i]);
        r->VL_RED_BC = Moeda(la.reducaovalor);
        r->VL_IPI = Moeda(la.vlipi);
        r->COD_OBS.clear();
        // The ST totals go by the document's nature, whereas the credit and debit totals below go
        // by the line's own nature when it has one.
        SomarTotaisSt(c, d, r->VL_ICMS_ST);
        const QString nat = NaturezaDaLinha(la.natureza, d.natureza);
        // A first digit of 1 to 3 counts as credit and 5 to 7 as debit; another digit adds to
        // neither total.
        if (Ocorre(nat.left(1), QStringLiteral("1,2,3"))) g.Totais.TotalCreditosC190 += r->VL_ICMS.toDouble();
        if (Ocorre(nat.left(1), QStringLiteral("5,6,7"))) g.Totais.TotalDebitosC190 += r->VL_ICMS.toDouble();
    }
}

// Builds the grouped query in three forms: one document, a batch keyed by `chave`, or a batch that
// also carries sums. `numero` and `empresa` are inserted as they come, so they must arrive as
// finished SQL literals. The columns after `chave` must keep the order LerAnalitica reads.
QString AnaliticoSql(const QString &numero, const QString &empresa, bool contas, bool comMovdet,
                     const QString &lote, const QString &condicaoSomas) {
    // contas: the supply-bill form (items of type C kept, rate and freight as stored).
    const QString cstTexto = contas ? QStringLiteral("100,140,170,240,540,160,260,340,360,560") : kCstAnalitico;
    // Since the rate is a group key, ifnull puts null and 0 into one group; in the supply-bill
    // form they stay apart.
    const QString icms = contas ? QStringLiteral("icms") : QStringLiteral("ifnull(icms,0)");
    const QString frete = contas ? QStringLiteral("valorfrete") : QStringLiteral("ifnull(valorfrete,0)");
    const QString tipos = contas ? QStringLiteral("tipo<>'R'") : QStringLiteral("tipo<>'R' and tipo<>'C'");
    const bool emLote = !lote.isEmpty();
    // Sums exist only in the batch form; for a single document `condicaoSomas` is ignored.
    const bool comSomas = emLote && !condicaoSomas.isEmpty();
    // Values go in last, by plain concatenation: a number holding "%1" stays what it is.
    const QString analitica = tipos + " and empresa=" + empresa +
                              " and (icms>0 or icmssubstituicao>0 or sittrib in ('040','041','090','060','050','030') or " +
                              sql_sped::Contido(QStringLiteral("sittrib"), cstTexto) + ")";
    // With the sums: every item of the document that is not of type R and meets `condicaoSomas`
    // comes too, marked apart; the analytic groups are those marked 1, as without the sums.
    const QString somada = "tipo<>'R' and (" + condicaoSomas + ")";
    // `lado` is 0 for vendadet, 1 for osdet and 2 for movdet. Only the first two feed the sums;
    // movdet supplies fixed marks and nulls so that the union keeps its column count.
    auto linhas = [&](const QString &tabela, int lado) {
        const bool soma = comSomas && lado < 2;
        return "select " + (emLote ? QStringLiteral("k.numero as chave,") : QString()) +
               "ifnull(natureza,'') as natureza,sittrib," + icms + " as icms,reducaobase,icmssubstituicao,"
               "reducaoicmssubstituicao," + frete + " as valorfrete,ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST,"
               "total,vlipi,ipi,mva,if(reducaobase>0,total*reducaobase/100,0) as reducaovalor,"
               "if(reducaobase>0,total-total*reducaobase/100,total) as valorbaseicms" +
               (!comSomas ? QString()
                : soma    ? ",ifnull(" + analitica + ",0) as analitica,ifnull(" + somada + ",0) as somada," +
                             QString::number(lado) +
                             " as lado,vldesconto as somadesconto,VlIpi as somaipi,pisvpis as somapis,cofvcofins as "
                             "somacofins,pisstvpis as somapisst,cofstvcofins as somacofinsst"
                          : QStringLiteral(",1 as analitica,0 as somada,2 as lado,null,null,null,null,null,null")) +
               " from " +
               (emLote ? lote + " join " + tabela + " d on d.numero=k.numero where "
                       : tabela + " where numero=" + numero + " and ") +
               (soma ? "((" + analitica + ") or (" + somada + "))" : analitica);
    };
    // The if yields null for rows that do not count, so a sum with no such row comes out null and
    // not 0. Each sum covers one group only: a document's figure is the total over all its groups,
    // those marked 0 included.
    QString somas;
    if (comSomas)
        for (const int lado : {0, 1})
            for (const char *coluna : {"somadesconto", "somaipi", "somapis", "somacofins", "somapisst", "somacofinsst"})
                somas += "," + NumeroComoTexto("sum(if(somada and lado=" + QString::number(lado) + "," +
                                               QLatin1String(coluna) + ",null))");
    QString valores = NumeroComoTexto(QStringLiteral("icms"));
    // Rates other than icms are not group keys, so the highest stands for the group, while amounts
    // are added. Reductions are applied row by row before adding: 100 with 10 % off and 100 with
    // none give a base of 190.
    for (const char *valor :
         {"max(reducaobase)", "max(icmssubstituicao)", "max(reducaoicmssubstituicao)", "max(ipi)", "max(mva)",
          "sum(ValorBCIcms)", "sum(ValorIcms)", "sum(ValorBCIcmsST)", "sum(ValorIcmsST)", "sum(valorfrete)",
          "sum(total)", "sum(vlipi)", "sum(reducaovalor)", "sum(valorbaseicms)"})
        valores += "," + NumeroComoTexto(QLatin1String(valor));
    return "select " + (emLote ? QStringLiteral("chave,") : QString()) + "natureza,sittrib," + valores +
           (comSomas ? ",analitica" + somas : QString()) + " from (" +
           linhas(QStringLiteral("vendadet"), 0) + " union all " + linhas(QStringLiteral("osdet"), 1) +
           (comMovdet ? " union all " + linhas(QStringLiteral("movdet"), 2) : QString()) + ") x group by " +
           (emLote ? QStringLiteral("chave,") : QString()) + (comSomas ? QStringLiteral("analitica,") : QString()) +
           "sittrib,natureza,icms";
}

// Copies a query row from column `desde` on. `colunas` is the query's full column count, not how
// many to take; a negative value makes it ask the record. Bit 0 of `numeros` stands for column
// `desde`, so with `desde` 1 the mask 4 converts column 3. Nulls stay null.
QVariantList LinhaDe(const QSqlQuery &q, int desde, int colunas, quint64 numeros) {
    QVariantList r;
    const int n = colunas < 0 ? q.record().count() : colunas;
    r.reserve(qMax(0, n - desde));
    for (int i = desde; i < n; ++i) {
        QVariant v = q.value(i);
        // Shifting a 64-bit value by 64 or more is undefined, so columns past the mask are copied
        // unconverted.
        if (i - desde < 64 && (numeros >> (i - desde) & 1) && !v.isNull()) v = Num(v);
        r.append(std::move(v));
    }
    return r;
}

namespace {
// The system's roundings go through text; a month repeats few rates and amounts, so each value
// is rounded once a run.
template <typename F>
double Lembrado(QHash<quint64, double> &memoria, double valor, F arredondar) {
    // The key is the exact bit pattern, so only identical doubles share a result and no tolerance
    // comes into play.
    const quint64 chave = std::bit_cast<quint64>(valor);
    auto it = memoria.constFind(chave);
    if (it != memoria.constEnd()) return *it;
    const double r = arredondar(valor);
    memoria.insert(chave, r);
    return r;
}
// Rates are truncated and amounts rounded, each with its own memory. The key holds the value
// alone, so a shared memory could return a truncated figure where a rounded one is due.
double Aliquota(Contexto &c, double icms) {
    return Lembrado(c.truncadas, icms, [](double v) { return TruncarCasas(2, v); });
}
double DuasCasas(Contexto &c, double valor) { return Lembrado(c.arredondadas, valor, ArredondarDuasCasas); }
}  // namespace

// Turns one grouped row into a C190 line. Positions follow AnaliticoSql without `chave`, which has
// to be removed first; position 6, the IPI rate, is not used.
LinhaAnalitica LerAnalitica(Contexto &c, const QVariantList &a, const Documento &d) {
    LinhaAnalitica la;
    la.natureza = Txt(a.value(0));
    const QString sittrib = Txt(a.value(1));
    const double icms = Num(a.value(2)), reducaoBase = Num(a.value(3)), icmsSubst = Num(a.value(4)),
                 reducaoSt = Num(a.value(5)), mva = Num(a.value(7)), bc = Num(a.value(8)), vl = Num(a.value(9)),
                 bcSt = Num(a.value(10)), vlSt = Num(a.value(11));
    la.valorfrete = Num(a.value(12));
    la.total = Num(a.value(13));
    la.vlipi = Num(a.value(14));
    la.reducaovalor = Num(a.value(15));
    const double valorBase = Num(a.value(16));
    // Pads the situation code to three digits, so 60 becomes 060.
    la.cst = QStringLiteral("%1").arg(ConverterTextoInteiro(sittrib), 3, 10, QLatin1Char('0'));
    if (!la.natureza.isEmpty())
        la.cfop = CfopDe(la.natureza);
    else if (!d.natureza.isEmpty())
        la.cfop = CfopDe(d.natureza);
    IcmsLinha &l = la.icms;
    // Same choice as for the items, but on group sums: the rate is truncated first and the ICMS
    // rounded once for the whole group.
    if (d.importacao > 0) {
        l.VL_BC_ICMS = Moeda(ImportacaoBase(c, d.nf, d.importacao, d.total, la.total, la.vlipi, reducaoBase, icms));
        l.ALIQ_ICMS = Moeda(Aliquota(c, icms));
        l.VL_ICMS = Moeda(DuasCasas(c, l.VL_BC_ICMS.toDouble() * l.ALIQ_ICMS.toDouble() / 100));
    } else if (icms > 0) {
        l.ALIQ_ICMS = Moeda(Aliquota(c, icms));
        if (bc > 0 || vl > 0) {
            l.VL_BC_ICMS = Moeda(bc);
            l.VL_ICMS = Moeda(DuasCasas(c, vl));
        } else {
            // The query has already taken the reduction off this base, so it must not be applied
            // again here.
            l.VL_BC_ICMS = Moeda(valorBase);
            l.VL_ICMS = Moeda(DuasCasas(c, l.VL_BC_ICMS.toDouble() * l.ALIQ_ICMS.toDouble() / 100));
        }
    }
    CalcularSt(c, l, icmsSubst, sittrib, bcSt, vlSt, la.total, mva, reducaoSt);
    return la;
}

// The surcharge is spread over goods value alone, the import amount over goods plus IPI, the same
// weight ImportacaoBase uses.
QList<double> PartesDoDocumento(const Documento &d, const QList<LinhaAnalitica> &linhas) {
    QList<double> mercadorias, comIpi;
    mercadorias.reserve(linhas.size());
    comIpi.reserve(linhas.size());
    for (const LinhaAnalitica &la : linhas) {
        mercadorias.append(la.total);
        comIpi.append(la.total + la.vlipi);
    }
    return SomarPartes(Repartir(d.acrescimototal, mercadorias), Repartir(d.importacao, comIpi));
}

// Works on its own copy of the first list; if the second is shorter, the remaining entries stay
// unchanged.
QList<double> SomarPartes(QList<double> a, const QList<double> &b) {
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i) a[i] += b[i];
    return a;
}

// Splits an amount in whole cents so that the parts add up to it exactly. 100 over three equal
// bases gives 33.33, 33.33 and 33.34. No bases give an empty list, and a single base takes
// everything.
QList<double> Repartir(double valor, const QList<double> &bases) {
    QList<double> partes;
    const qsizetype n = bases.size();
    if (n == 0) return partes;
    partes.reserve(n);
    double soma = 0;
    for (double b : bases) soma += b;
    const qint64 centavos = qRound64(valor * 100);
    qint64 dados = 0;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // When the bases add up to zero there is no proportion to follow, so the cents are split
        // evenly.
        const qint64 parte = soma != 0 ? qRound64(double(centavos) * bases[i] / soma) : centavos / n;
        dados += parte;
        partes.append(double(parte) / 100);
    }
    // The last part is what remains, so it absorbs the rounding of all the others.
    partes.append(double(centavos - dados) / 100);
    return partes;
}

// Covers both groups of natures that SomarTotaisSt counts, so the two tests must change together.
bool NaturezaDevolucaoSt(const QString &natureza) {
    const QString nat = natureza.trimmed();
    return kNatDevolucaoSt.contains(nat) || nat == u"1603" || nat == u"2603";
}

// Books ST under returns or reimbursement, by the document's nature; any other nature leaves the
// totals alone.
void SomarTotaisSt(Contexto &c, const Documento &d, Currency vlIcmsSt) {
    const QString nat = d.natureza.trimmed();
    const bool devolucao = kNatDevolucaoSt.contains(nat), ressarcimento = nat == u"1603" || nat == u"2603";
    if (!devolucao && !ressarcimento) return;
    TotaisApuracao &t = c.geracao->Totais;
    (devolucao ? t.TotalDevolucaoSt : t.TotalRessarcimentoSt) += vlIcmsSt.toDouble();
    // A zero amount would change nothing, so the participant's state is not looked up and no
    // per-state sum is touched.
    if (vlIcmsSt != Currency())
        SomarIcmsSt(UfParticipante(c, d.cliente), vlIcmsSt.toDouble(),
                    devolucao ? QStringLiteral("vldevolucao") : QStringLiteral("vlressarcimento"));
}

}  // namespace zv::blococ
