// Block C, documents outside the C100 family: coupon item summaries (C495), supply bills
// (C500/C590) and consumer sales notes (C350/C370/C390 in profile A, C300/C320/C321 otherwise).
#include "sped/GeracaoSpedBlocoC_p.h"
#include "sped/GeracaoSpedSql.h"

#include "core/avisos.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "platform/comum/diasdata.h"

#include <QtCore/QCoreApplication>

namespace zv::blococ {

namespace {


// Item summary of the fiscal-printer sales (Bahia, before 2014).
void ResumoItensCupom(Contexto &c, const QString &empresa) {
    TGeracaoSpedFiscal &g = *c.geracao;
    sped::TBloco_C *bloco = g.Escritor->Bloco_C();
    QSqlQuery q;
    // Rows are keyed by product code and rate, so a product sold at 7 and at 18 gives two C495
    // records. The loop reads the columns by position, so a column added anywhere but at the end
    // shifts every index after it.
    if (!Abrir(q, "select d.codigo,d.descricao,d.unidade,d.icms,sum(d.vlacrescimo),sum(d.vldesconto),sum(d.total),"
                  "sum(d.qtde) from venda v join vendadet d on d.numero=v.numero and d.empresa=v.empresa where "
                  "v.data>=" +
                      FormatarDataSql(g.Opcoes.Inicio) + " and v.data<=" + FormatarDataSql(g.Opcoes.Fim) +
                      " and v.cupomfiscal<>'' and v.empresa=" + ColocarAspas(empresa) +
                      " group by d.codigo,d.icms"))
        return;
    {
        // The coupons the summary covers.
        QSqlQuery n;
        // These conditions repeat the summary's own filter. Change one without the other and the
        // documents registered would no longer be the ones whose items were added up.
        if (Abrir(n, "select distinct v.numero from venda v join vendadet d on d.numero=v.numero and "
                     "d.empresa=v.empresa where v.data>=" +
                         FormatarDataSql(g.Opcoes.Inicio) + " and v.data<=" + FormatarDataSql(g.Opcoes.Fim) +
                         " and v.cupomfiscal<>'' and v.empresa=" + ColocarAspas(empresa)))
            while (n.next()) g.DocumentoRegistrado(QStringLiteral("V"), Txt(n.value(0)));
    }
    // Qt returns -1 as the size when the driver cannot tell it, so the maximum is held at zero or
    // above.
    g.DefinirProgresso(0, qMax(0, q.size()));
    int n = 0;
    while (q.next()) {
        sped::TRegistroC495 *r = bloco->CriarRegistroC495();
        const QString codigo = Txt(q.value(0)), unidade = Txt(q.value(2));
        g.AdicionarProduto(codigo, unidade, g.Bloco0);
        r->ALIQ_ICMS = Moeda(Num(q.value(3)));
        r->COD_ITEM = codigo;
        r->QTD = Num(q.value(7));
        // Cancelled quantity and value are fixed at zero because the query reads no cancellation
        // column.
        r->QTD_CANC = 0;
        r->UNID = UnidadeCodigo(c, unidade);
        r->VL_ITEM = Moeda(Num(q.value(6)));
        r->VL_DESC = Moeda(Num(q.value(5)));
        r->VL_CANC = Currency();
        r->VL_ACMO = Moeda(Num(q.value(4)));
        g.DefinirProgresso(++n);
    }
}

// Electricity, water and gas bills bought in the period.
void ContasConsumo(Contexto &c, const QString &empresa) {
    TGeracaoSpedFiscal &g = *c.geracao;
    sped::TBloco_C *bloco = g.Escritor->Bloco_C();
    QSqlQuery q;
    // Only type 2 movements of the three bill models are taken, and each must have an invoice
    // number or a coupon number. The period is tested on data, not on emissao, so a bill issued on
    // 28 January and entered on 3 February falls in February.
    if (!Abrir(q, "select modelo,acrescimototal,cliente,importacao,empresa,numero,natureza,serie,nf,data,emissao,"
                  "total,ValorBCIcms,ValorIcms from venda where empresa=" +
                      ColocarAspas(empresa) + " and data>=" + FormatarDataSql(g.Opcoes.Inicio) +
                      " and data<=" + FormatarDataSql(g.Opcoes.Fim) +
                      " and tipo='2' and " + sql_sped::Contido(QStringLiteral("modelo"), QStringLiteral("06,28,29")) +
                      " and ((nf<>'' and nf is not null) or "
                      "(cupomfiscal<>'' and cupomfiscal is not null)) order by recno"))
        return;
    g.DefinirProgresso(0, qMax(0, q.size()));
    int linha = 0;
    while (q.next()) {
        // Set inside the loop so that a period with no matching bill leaves the block's indicator
        // as it was. Repeating it on later rows changes nothing.
        bloco->ObterRegistroC001()->IND_MOV = sped::imComDados;
        // The row is copied into a Documento because the analytic reading, the sharing out of
        // amounts and the ST totals below all take the whole document rather than single columns.
        Documento d;
        d.modelo = Txt(q.value(0));
        d.acrescimototal = Num(q.value(1));
        d.cliente = Txt(q.value(2));
        d.importacao = Num(q.value(3));
        d.empresa = Txt(q.value(4));
        d.numero = Txt(q.value(5));
        d.natureza = Txt(q.value(6));
        d.serie = Txt(q.value(7));
        d.nf = Txt(q.value(8));
        d.data = q.value(9).toDate();
        d.emissao = q.value(10).toDate();
        d.total = Num(q.value(11));
        const double bc = Num(q.value(12)), vl = Num(q.value(13));
        // The query also lets through rows that have only a coupon number. Those write no C500 and
        // are not registered, but they still advance the progress at the end of the loop.
        if (!d.nf.isEmpty()) {
            sped::TRegistroC500 *r = bloco->CriarRegistroC500();
            g.DocumentoRegistrado(QStringLiteral("V"), d.numero);
            // The supplier is found by its trade name, which is what the movement stores in
            // cliente. When there is no match, COD_PART keeps its initial value, and that value is
            // what the participant call below receives.
            QSqlQuery f;
            if (Abrir(f, "select codigoparticipante from fornec where fantasia=" + ColocarAspas(d.cliente) +
                             " limit 1") &&
                f.next())
                r->COD_PART = Txt(f.value(0));
            // The lookup uses the trimmed name, so a supplier with several bills in the period is
            // added only if it is not yet among the participants. This has to come after the
            // COD_PART lookup, since the code found there is passed on.
            if (!g.Participantes.contains(d.cliente.trimmed()))
                g.AdicionarParticipante(d.cliente, empresa, QStringLiteral(" fornec "), g.Participantes, QString(),
                                        r->COD_PART);
            r->IND_OPER = sped::ioEntrada;
            r->IND_EMIT = sped::ieTerceiros;
            r->COD_MOD = d.modelo;
            r->COD_SIT = sped::sdRegular;
            r->SER = d.serie;
            r->NUM_DOC = d.nf;
            // The document date comes from the issue date and the entry date from the movement's
            // own date, the one that the period filter tests.
            r->DT_DOC = DiasDeData(d.emissao);
            r->DT_E_S = DiasDeData(d.data);
            r->VL_DOC = Moeda(d.total);
            r->VL_FORN = Moeda(d.total);
            // With no ICMS base, both fields keep their initial values, so a tax value is never
            // written without the base it belongs to.
            if (bc > 0) {
                r->VL_BC_ICMS = Moeda(bc);
                r->VL_ICMS = Moeda(vl);
            }
            QSqlQuery s;
            // PIS and COFINS are not on the bill's header, so they are summed from its items,
            // leaving out type R lines. Items with a null company are accepted as well, because a
            // plain equality would drop them.
            if (Abrir(s, "select sum(pisvpis),sum(cofvcofins) from vendadet where tipo<>'R' and numero=" +
                             ColocarAspas(d.numero) + " and (empresa=" + ColocarAspas(d.empresa) +
                             " or empresa is null)") &&
                s.next()) {
                r->VL_PIS = Moeda(Num(s.value(0)));
                r->VL_COFINS = Moeda(Num(s.value(1)));
            }
            QSqlQuery a;
            if (Abrir(a, AnaliticoSql(ColocarAspas(d.numero), ColocarAspas(empresa), true, g.ExisteTabela(QStringLiteral("movdet"))))) {
                // Every line is read before any is written, because the document's amounts are
                // shared out over the complete list.
                QList<LinhaAnalitica> linhas;
                while (a.next()) linhas.append(LerAnalitica(c, LinhaDe(a), d));
                // partes runs parallel to linhas: partes[i] is the share of line i. Sorting or
                // filtering linhas after this call would put shares on the wrong lines. In VL_OPR
                // below, a line of 100.00 with IPI of 5.00, ST of 3.00 and a share of 2.00 gives
                // 110.00.
                const QList<double> partes = PartesDoDocumento(d, linhas);
                g.IniciarDetalhe(int(linhas.size()));
                for (qsizetype i = 0; i < linhas.size(); ++i) {
                    g.AvancarDetalhe();
                    const LinhaAnalitica &la = linhas[i];
                    sped::TRegistroC590 *l = bloco->CriarRegistroC590();
                    l->CST_ICMS = la.cst;
                    l->CFOP = la.cfop;
                    l->ALIQ_ICMS = la.icms.ALIQ_ICMS;
                    l->VL_BC_ICMS = la.icms.VL_BC_ICMS;
                    l->VL_ICMS = la.icms.VL_ICMS;
                    l->VL_BC_ICMS_ST = la.icms.VL_BC_ICMS_ST;
                    l->VL_ICMS_ST = la.icms.VL_ICMS_ST;
                    // No freight on a bill's line.
                    l->VL_OPR = Moeda(la.total + la.vlipi + l->VL_ICMS_ST.toDouble() + partes[i]);
                    l->VL_RED_BC = Moeda(la.reducaovalor);
                    l->COD_OBS.clear();
                    SomarTotaisSt(c, d, l->VL_ICMS_ST);
                }
            }
        }
        g.DefinirProgresso(++linha);
    }
}

// Profile A: one C350 per model-02 note with its items and its own analytic lines.
void NotasConsumidor(Contexto &c, const QString &empresa) {
    TGeracaoSpedFiscal &g = *c.geracao;
    sped::TBloco_C *bloco = g.Escritor->Bloco_C();
    const QString empresaSql = ColocarAspas(empresa);
    // The series is found in "D1,02" ("D", "1", "2", blank...); the model is 02, as the daily
    // summaries take it, so that an NF-e of series 1 is not also a consumer note.
    auto notas = [&](const QString &tabela, const char *origem, int ordem) {
        // The origin letter travels with the row and later tells DocumentoRegistrado which kind of
        // document it is, while ordem exists only for sorting. The ifnull around tiponota matters:
        // a null compared with 'E' is neither true nor false in SQL, and such notes would drop
        // out.
        return "select numero,cliente,data,total,nf,natureza,'" + QString::fromLatin1(origem) + "' as origem," +
               QString::number(ordem) + " as ordem,recno from " + tabela +
               " where " +
               sql_sped::Contido(QStringLiteral("tipo"), g.TiposMovimento) +
               " and ifnull(cupomfiscal,'')='' and " + g.CondicaoPeriodoIni +
               " and " + g.CondicaoPeriodoFim + " and ifnull(tiponota,'')<>'E' and " +
               sql_sped::Preenchido(QStringLiteral("nf")) + " and " +
               sql_sped::Contido(QStringLiteral("serie"), QStringLiteral("D1,02")) + " and modelo=2" + g.CondicaoEmpresa;
    };
    MostrarAlerta(QStringLiteral("Verificando registros..."), 0);
    QSqlQuery q;
    // Sales, then service orders, each in the order entered, whichever way the server finds them.
    const bool aberto =
        Abrir(q, notas("venda", "V", 0) + " union all " + notas("os", "O", 1) + " order by ordem,recno");
    // The message is cleared before the result is tested, so that a failed query does not leave it
    // on screen.
    MostrarAlerta(QString(), 0);
    if (!aberto) return;
    if (q.size() > 0) g.DefinirProgresso(0, q.size());
    int linha = 0;
    while (q.next()) {
        const QString numero = Txt(q.value(0)), cliente = Txt(q.value(1));
        QSqlQuery x;
        // Presence in danfe under the same number and company is enough to skip the note. The
        // progress is advanced before the continue, otherwise the count would fall behind the
        // number of rows read.
        if (Abrir(x, "select recno from danfe where numero=" + ColocarAspas(numero) + " and empresa=" + empresaSql +
                         " limit 1") &&
            x.next()) {
            g.DefinirProgresso(++linha);
            continue;  // an NF-e, not a consumer note
        }
        sped::TRegistroC350 *r = bloco->CriarRegistroC350();
        // This comes after the danfe test, so a period holding nothing but NF-e does not flag the
        // block as having data.
        bloco->ObterRegistroC001()->IND_MOV = sped::imComDados;
        g.DocumentoRegistrado(Txt(q.value(6)), numero);
        // Values go in last, by plain concatenation: a number holding "%1" stays what it is.
        // Items in a fixed order, sale items first, by code: no engine gives an order by itself.
        auto itens = [&](const QString &tabela, const char *origem) {
            return "select codigo,qtde,total,vldesconto,unidade," + QString::fromLatin1(origem) +
                   " origem,recno from " + tabela + " where tipo<>'R' and numero=" + ColocarAspas(numero) +
                   g.CondicaoEmpresa;
        };
        // Both sums start again for each note and end up in its C350, which was created before its
        // items but gets its totals only after they have been read.
        double somaItens = 0, somaDesc = 0;
        if (Abrir(x, "select * from (" + itens(QStringLiteral("vendadet"), "0") + " union all " +
                         itens(QStringLiteral("osdet"), "1") + ") i order by origem,codigo,recno")) {
            int n = 1;
            while (x.next()) {
                sped::TRegistroC370 *i = bloco->CriarRegistroC370();
                const QString codigo = Txt(x.value(0)), unidade = Txt(x.value(4));
                g.AdicionarProduto(codigo, unidade, g.Bloco0);
                // Item numbers restart at 1 for each note and are padded to three digits: 7
                // becomes 007, while 1000 would keep its four digits.
                i->NUM_ITEM = QStringLiteral("%1").arg(n++, 3, 10, QLatin1Char('0'));
                i->COD_ITEM = codigo;
                i->QTD = Num(x.value(1));
                i->VL_ITEM = Moeda(Num(x.value(2)));
                i->UNID = UnidadeCodigo(c, unidade);
                // The discount is kept per unit.
                const double desconto = Num(x.value(3));
                // A discount of 0.50 on a quantity of 4 gives 2.00. Zero or negative discounts are
                // written as zero, so they cannot raise or lower the note's discount total.
                i->VL_DESC = desconto > 0 ? Moeda(desconto * i->QTD) : Currency();
                // The sums use the values already written to the C370 rather than the raw columns,
                // so the note's totals agree with its item records.
                somaDesc += i->VL_DESC.toDouble();
                somaItens += i->VL_ITEM.toDouble();
            }
        }
        // The series is written as 02 whichever of the accepted forms the note has stored.
        r->SER = QStringLiteral("02");
        r->SUB_SER.clear();
        r->NUM_DOC = Txt(q.value(4));
        r->DT_DOC = DiasDeData(q.value(2).toDate());
        QString cpf, cgc;
        // x is reused for each query of the note in turn, so its rows must be finished with before
        // the next Abrir. If the customer is not found, cpf and cgc both stay empty.
        if (Abrir(x, "select cpf,cgc from cliente where fantasia=" + ColocarAspas(cliente) + " and empresa=" +
                         empresaSql + " limit 1") &&
            x.next()) {
            cpf = Txt(x.value(0));
            cgc = Txt(x.value(1));
        }
        // The CPF is preferred, and the CGC is used only when the CPF is blank or just spaces.
        r->CNPJ_CPF = FiltrarDigitos(cpf.trimmed().isEmpty() ? cgc : cpf, 0);
        r->VL_MERC = Moeda(somaItens);
        // The document value is the total stored on the note, while the goods value above is the
        // sum of the items, so the two may differ.
        r->VL_DOC = Moeda(Num(q.value(3)));
        r->VL_DESC = Moeda(somaDesc);
        r->VL_PIS = Currency();
        r->VL_COFINS = Currency();
        r->COD_CTA.clear();

        // The note's own analytic lines: its items by CST, nature and rate.
        const QString natDoc = ColocarAspas(Txt(q.value(5)));
        auto linhas = [&](const QString &tabela) {
            // An item with no nature of its own takes the note's, which is put into the query as a
            // quoted literal. The reduction is a percentage of the item's total: 200.00 with a
            // reducaobase of 40 gives 80.00.
            return "select sittrib,if(trim(ifnull(natureza,''))=''," + natDoc +
                   ",natureza) as natureza,ifnull(icms,0) as icms,total,if(reducaobase>0,"
                   "total*reducaobase/100,0) as reducaovalor from " + tabela + " where tipo<>'R' and numero=" +
                   ColocarAspas(numero) + g.CondicaoEmpresa;
        };
        // Grouping happens outside the union, so items from both tables that share CST, nature and
        // rate end up in one C390. It works on the filled-in nature and rate, which puts a null
        // rate together with a rate of zero.
        if (Abrir(x, "select sittrib,natureza,icms,sum(total),sum(reducaovalor) from (" +
                         linhas(QStringLiteral("vendadet")) + " union all " + linhas(QStringLiteral("osdet")) +
                         ") x group by sittrib,natureza,icms")) {
            while (x.next()) {
                sped::TRegistroC390 *a = bloco->CriarRegistroC390();
                const QString sittrib = Txt(x.value(0));
                const double icms = Num(x.value(2)), total = Num(x.value(3));
                a->CST_ICMS = sittrib;
                a->CFOP = FiltrarDigitos(Txt(x.value(1)), 0);
                a->ALIQ_ICMS = Moeda(icms);
                a->VL_OPR = Moeda(total);
                // Only a three-character code is tested, by its last two digits: 060 gives 60,
                // which is in the list, so its base is zero. With 000 the base is the full total.
                const bool semBase = sittrib.size() == 3 && Ocorre(sittrib.right(2), QStringLiteral("30,40,41,50,60"));
                a->VL_BC_ICMS = semBase ? Currency() : Moeda(total);
                // The tax is worked out here from the grouped total, not read from the items:
                // 150.00 at 18 gives 27.00.
                a->VL_ICMS = Moeda(total * icms / 100);
                // This total is never reset here, so it adds up over all the notes processed.
                g.Totais.TotalDebitosC390 += a->VL_ICMS.toDouble();
                a->VL_RED_BC = Moeda(Num(x.value(4)));
                a->COD_OBS.clear();
            }
        }
        g.DefinirProgresso(++linha);
        Processar();
    }
}

// Other profiles: daily summaries of the model-02 notes by series and day.
void ResumosDiarios(Contexto &c, const QString &empresa) {
    TGeracaoSpedFiscal &g = *c.geracao;
    sped::TBloco_C *bloco = g.Escritor->Bloco_C();
    const QString empresaSql = ColocarAspas(empresa);
    // The period terms name the document's date column.
    const QString periodo = " and v." + g.CondicaoPeriodoIni.trimmed() + " and v." + g.CondicaoPeriodoFim.trimmed();
    // Builds the select for one pair of header and item tables, with v as the header and d as the
    // items. The text in extra is added at the very end of the where clause, so it must be empty
    // or begin with " and ", and it can use only the v and d columns, not the output names. The
    // <=> in the join treats two null machines as equal, where = would lose those items.
    auto itens = [&](const QString &doc, const QString &det, const QString &extra) {
        return QStringLiteral("select ") + QLatin1String(doc == u"os" ? "'O'" : "'V'") +
               " as origem,v.numero,v.data,v.serie,v.nf,if(trim(ifnull(d.natureza,''))='',v.natureza,d.natureza) "
               "as natureza,d.sittrib,ifnull(d.icms,0) as icms,d.codigo,d.unidade,d.qtde,d.total,"
               "if(d.reducaobase>0,d.total*d.reducaobase/100,0) as reducaovalor,ifnull(d.valorbcicms,0) as "
               "valorbcicms,ifnull(d.valoricms,0) as valoricms,ifnull(d.pisvpis,0) as pisvpis,"
               "ifnull(d.cofvcofins,0) as cofvcofins,ifnull(d.vldesconto,0) as vldesconto from " +
               doc + " v join " + det +
               " d on d.numero=v.numero and d.empresa=v.empresa and d.maquina<=>v.maquina where "
               "ifnull(v.cupomfiscal,'')=''" +
               periodo + " and ifnull(v.tiponota,'')<>'E' and " + sql_sped::Preenchido(QStringLiteral("v.nf")) +
               " and " +
               sql_sped::Contido(QStringLiteral("v.serie"), QStringLiteral("D1,02")) + " and "
               "v.modelo=2 and v.empresa=" + empresaSql + extra;
    };
    auto uniao = [&](const QString &extra) {
        // All queries of this method read from this union, which keeps summary, analytic lines and
        // items on the same set of rows. It must stay union all: a plain union would merge two
        // identical item lines and lose one of their values.
        return "(" + itens("venda", "vendadet", extra) + " union all " + itens("os", "osdet", extra) + ") x";
    };
    MostrarAlerta(QStringLiteral("Verificando registros para registro C300..."), 0);
    QSqlQuery q;
    // The numbers are cast before min and max because text order would put 10 before 9, giving a
    // wrong first and last note. Each combination of series and day gives one C300.
    const bool aberto = Abrir(q, "select data,serie,min(cast(nf as unsigned)),max(cast(nf as unsigned)),sum(pisvpis),"
                                 "sum(cofvcofins),sum(total) from " +
                                     uniao(QString()) + " group by serie,data");
    MostrarAlerta(QString(), 0);
    if (!aberto) return;
    // The notes the summaries cover: the same rows, so none when there is no summary.
    if (q.size() != 0) {
        // An unknown size of -1 also leads here. For an empty period the query then returns no
        // rows and nothing is registered.
        QSqlQuery n;
        if (Abrir(n, "select distinct origem,numero from " + uniao(QString())))
            while (n.next()) g.DocumentoRegistrado(Txt(n.value(0)), Txt(n.value(1)));
    }
    if (q.size() > 0) g.DefinirProgresso(0, q.size());
    int linha = 0;
    while (q.next()) {
        sped::TRegistroC300 *r = bloco->CriarRegistroC300();
        bloco->ObterRegistroC001()->IND_MOV = sped::imComDados;
        const QDate dia = q.value(0).toDate();
        // The stored series is kept because the day's filter below must match the rows by it. The
        // fixed 02 written to SER would not find notes stored under another accepted form.
        const QString serie = Txt(q.value(1));
        r->COD_MOD = QStringLiteral("2");
        r->SER = QStringLiteral("02");
        r->SUB.clear();
        r->NUM_DOC_INI = Txt(q.value(2));
        r->NUM_DOC_FIN = Txt(q.value(3));
        r->DT_DOC = DiasDeData(dia);
        r->VL_DOC = Moeda(Num(q.value(6)));
        r->VL_PIS = Moeda(Num(q.value(4)));
        r->VL_COFINS = Moeda(Num(q.value(5)));
        r->COD_CTA.clear();

        // Only the notes of this day and this series.
        const QString doDia = " and v.data=" + ColocarAspas(dia.toString(QStringLiteral("yyyy-MM-dd"))) +
                              " and v.serie=" + ColocarAspas(serie);
        QSqlQuery a;
        // Base and ICMS are sums of the values stored on the items, unlike profile A, where they
        // are worked out from the total and the rate.
        if (Abrir(a, "select natureza,sittrib,icms,sum(total),sum(reducaovalor),sum(valorbcicms),sum(valoricms) from " +
                         uniao(doDia) + " group by natureza,sittrib,icms")) {
            g.IniciarDetalhe(a.size());
            while (a.next()) {
                g.AvancarDetalhe();
                sped::TRegistroC320 *l = bloco->CriarRegistroC320();
                const QString natureza = Txt(a.value(0)), sittrib = Txt(a.value(1));
                const double icms = Num(a.value(2));
                l->CST_ICMS = sittrib;
                l->CFOP = FiltrarDigitos(natureza, 0);
                l->ALIQ_ICMS = Moeda(icms);
                l->VL_OPR = Moeda(Num(a.value(3)));
                l->VL_BC_ICMS = Moeda(Num(a.value(5)));
                l->VL_ICMS = Moeda(Num(a.value(6)));
                // Only a positive ICMS is added to the debit total. The C320 itself gets the value
                // either way.
                if (l->VL_ICMS > Currency()) g.Totais.TotalDebitosC320 += l->VL_ICMS.toDouble();
                l->VL_RED_BC = Moeda(Num(a.value(4)));
                QSqlQuery i;
                // Selects again exactly the items of the current group, so each condition has to
                // mirror the grouping expressions. A null sittrib needs "is null", since = never
                // matches null. An item with a blank nature on a note with 5102 was grouped under
                // 5102, so the same if() is repeated here to find it.
                const QString doGrupo = doDia + " and d.sittrib" +
                                        (a.value(1).isNull() ? QStringLiteral(" is null") : "=" + ColocarAspas(sittrib)) +
                                        " and if(trim(ifnull(d.natureza,''))='',v.natureza,d.natureza)=" +
                                        ColocarAspas(natureza) + " and ifnull(d.icms,0)=" + ConverterRealSql(icms);
                // Each product gives one C321 within the group, whatever units its items use.
                // max() picks the unit: with CX and UN, UN is written.
                if (Abrir(i, "select codigo,max(unidade),sum(qtde),sum(total),sum(valorbcicms),sum(valoricms),"
                             "sum(pisvpis),sum(cofvcofins),sum(vldesconto) from " +
                                 uniao(doGrupo) + " group by codigo")) {
                    while (i.next()) {
                        sped::TRegistroC321 *t = bloco->CriarRegistroC321();
                        const QString codigo = Txt(i.value(0)), unidade = Txt(i.value(1));
                        g.AdicionarProduto(codigo, unidade, g.Bloco0);
                        t->COD_ITEM = codigo;
                        t->QTD = Num(i.value(2));
                        t->UNID = UnidadeCodigo(c, unidade);
                        t->VL_ITEM = Moeda(Num(i.value(3)));
                        // The columns are not read in the order of the fields: the discount is the
                        // last one selected, hence index 8.
                        t->VL_DESC = Moeda(Num(i.value(8)));
                        t->VL_BC_ICMS = Moeda(Num(i.value(4)));
                        t->VL_ICMS = Moeda(Num(i.value(5)));
                        t->VL_PIS = Moeda(Num(i.value(6)));
                        t->VL_COFINS = Moeda(Num(i.value(7)));
                        Processar();
                    }
                }
                Processar();
            }
        }
        g.DefinirProgresso(++linha);
        Processar();
    }
}

}  // namespace

// Runs the parts of the block in a fixed order for the company and period in the options: coupon
// summary, supply bills, then consumer notes. Each part opens its own queries and simply returns
// if its main one fails, so the parts after it still run.
void OutrosDocumentos(Contexto &c) {
    TGeracaoSpedFiscal &g = *c.geracao;
    const QString empresa = g.Opcoes.Empresa.trimmed();
    const QDate inicio = ConverterTextoData(g.Opcoes.Inicio);
    // Only the start of the period decides, so one running from December 2013 into January 2014
    // still gets the summary. Comparing the years as text works because both have four digits. An
    // unreadable start date skips this part.
    if (g.UfEmpresa == u"BA" && inicio.isValid() && QString::number(inicio.year()) < QStringLiteral("2014"))
        ResumoItensCupom(c, empresa);
    // Supply bills are type 2 movements, so they are written only when that type is among those
    // chosen for the file.
    if (g.TiposMovimento.contains(QLatin1Char('2'))) ContasConsumo(c, empresa);
    // Exactly one of the two runs. Both read the model 02 notes of the same period, so running
    // both would declare the same sales twice.
    if (g.Opcoes.PerfilA)
        NotasConsumidor(c, empresa);
    else
        ResumosDiarios(c, empresa);
    Processar();
}

}  // namespace zv::blococ
