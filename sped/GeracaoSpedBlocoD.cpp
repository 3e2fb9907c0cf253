// Block D gathering: communication bills bought (models 21 and 22) and transport documents.
#include "sped/GeracaoSpedBlocoC_p.h"
#include "sped/GeracaoSpedFiscal.h"
#include "sped/GeracaoSpedCampos.h"
#include "sped/GeracaoSpedSql.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "core/manutencao.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/comum/diasdata.h"
#include "sped/writer/ZvEFDBloco_0_Class.h"
#include "sped/writer/ZvEFDBloco_D_Class.h"

#include <QtCore/QCoreApplication>

#include <cmath>

namespace zv {

namespace {

using sped::imComDados;

using namespace campos_sped;

// A value that did not come out as a number (a division by zero) is kept as 0.
Currency Dinheiro(double valor) { return Currency::fromDouble(std::isfinite(valor) ? valor : 0.0); }

// Runs the application's pending events between records, so the progress set during the gathering
// can show on screen. Handlers of other events may run in the middle of GerarBlocoD as well.
void ProcessarMensagens() { QCoreApplication::processEvents(); }

// The items of the batch's documents in analytic lines, each led by its number (chave),
// grouped by tax situation, nature and rate. The D190 lines read a missing rate as 0 and take
// a longer list of tax situations.
QString SqlLinhasItens(const QString &empresa, bool transporte, bool comMovdet) {
    // These tax situations, and the six written out in the condition below, let an item in even
    // when it has neither a rate nor ICMS ST. Any other situation needs one of the two: an item at
    // '040' with rate 0 gives a line, one at '020' with rate 0 and no ST gives none.
    const QString situacoes =
        transporte ? QStringLiteral("100,030,040,041,060,070,090,130,140,141,160,170,190,230,240,241,260,270,290,"
                                    "330,340,341,360,370,390,430,440,441,460,470,490,530,540,541,560,570,590,630,"
                                    "640,641,660,670,690,730,740,741,760,770,790")
                   : QStringLiteral("100,140,170,240,540,160,260,340,360,560");
    // SQL groups null apart from 0, so with ifnull the items without a rate and those at rate 0
    // fall into one D190 line. In the communication bills they stay two groups.
    const QString icms = transporte ? QStringLiteral("ifnull(icms,0)") : QStringLiteral("icms");
    QStringList selects;
    for (const char *tabela : {"vendadet", "osdet", "movdet"}) {
        // GerarBlocoD passes comMovdet only when the table exists; naming a missing table in the
        // union would make the whole statement fail, and the lines of the other two tables would
        // be lost with it.
        if (!comMovdet && qstrcmp(tabela, "movdet") == 0) continue;
        // Reduction and reduced base are worked out item by item, before the grouping. An item of
        // 1000 with reducaobase 40 gives reducaovalor 400 and valorbaseicms 600; with a zero or
        // null reducaobase it gives 0 and 1000.
        selects << QStringLiteral("select k.numero as chave,ifnull(natureza,'') as natureza,sittrib,") + icms +
                       QStringLiteral(" as icms,reducaobase,icmssubstituicao,reducaoicmssubstituicao,valorfrete,"
                                      "ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST,total,vlipi,ipi,mva,"
                                      "if(reducaobase>0,total*reducaobase/100,0) as reducaovalor,"
                                      "if(reducaobase>0,total-(total*reducaobase/100),total) as valorbaseicms from ") +
                       blococ::kTabelaLote + " k join " + QLatin1String(tabela) +
                       QStringLiteral(" d on d.numero=k.numero where tipo<>'R' and empresa=") + ColocarAspas(empresa) +
                       QStringLiteral(" and (icms>0 or icmssubstituicao>0 or sittrib in "
                                      "('040','041','090','060','050','030') or ") +
                       sql_sped::Contido(QStringLiteral("sittrib"), situacoes) +
                       QStringLiteral(")");
    }
    // The selects are joined by "union all" because a plain union would merge two identical items
    // and leave one out of the sums. Within a group reducaobase and ipi are the largest of the
    // items, while reducaovalor and valorbaseicms add up what each item gave by its own
    // percentage.
    return QStringLiteral("select chave,natureza,sittrib,icms,max(reducaobase) as reducaobase,max(ipi) as ipi,"
                          "sum(ValorBCIcms) as ValorBCIcms,sum(ValorIcms) as ValorIcms,"
                          "sum(ValorBCIcmsST) as ValorBCIcmsST,sum(ValorIcmsST) as ValorIcmsST,"
                          "sum(valorfrete) as valorfrete,sum(total) as total,sum(vlipi) as vlipi,"
                          "sum(reducaovalor) as reducaovalor,sum(valorbaseicms) as valorbaseicms from (") +
           selects.join(QStringLiteral(" union all ")) + QStringLiteral(") as x group by chave,sittrib,natureza,icms");
}

// What a bill needs besides its own row: item sums and analytic lines.
struct FatosConta {
    // A communication bill fills pis and cofins, a transport document only desconto; what was not
    // read stays 0.
    double pis = 0, cofins = 0, desconto = 0;
    QList<QSqlRecord> linhas;
};

// Reads the facts of the bills numbered `numeros` (communication bills, or transport documents
// with `transporte`) into `fatos`, keyed by the number as the batch table holds it.
void LerFatosContas(const QStringList &numeros, const QString &empresa, bool transporte, bool comMovdet,
                    QHash<QString, FatosConta> &fatos) {
    // With no batch table nothing is added to `fatos`. For a batch read ahead this is not the end:
    // fatosDe finds no entry and tries each number again on its own.
    if (!blococ::PrepararLote(numeros)) return;
    QSqlQuery q;
    // The common tail of both sum statements, each of which completes the condition on the
    // company. Only vendadet counts in these sums, while the analytic lines also come from osdet
    // and, when present, movdet.
    const QString sumario = blococ::kTabelaLote + " k join vendadet d on d.numero=k.numero where d.tipo<>'R' and ";
    // A communication bill's items may carry no company.
    if (transporte ? blococ::Abrir(q, "select k.numero,sum(vldesconto) from " + sumario +
                                          "d.empresa=" + ColocarAspas(empresa) + " group by k.numero")
                   : blococ::Abrir(q, "select k.numero,sum(pisvpis),sum(cofvcofins) from " + sumario + "(d.empresa=" +
                                          ColocarAspas(empresa) + " or d.empresa is null) group by k.numero"))
        while (q.next()) {
            // The entry is made by the first row that names the document, here or in the reading
            // of the lines below. A document with no row in either statement gets no entry at all,
            // which is how fatosDe comes to read it again.
            FatosConta &f = fatos[TextoValorSql(q.value(0))];
            // As a sum read on its own: through its text.
            auto soma = [&](int i) { return ConverterTextoReal(TextoValorSql(q.value(i))); };
            if (transporte) {
                f.desconto = soma(1);
            } else {
                f.pis = soma(1);
                f.cofins = soma(2);
            }
        }
    if (blococ::Abrir(q, SqlLinhasItens(empresa, transporte, comMovdet)))
        while (q.next()) fatos[TextoValorSql(q.value(0))].linhas.append(q.record());
    // Both statements join the batch table, so it can go only now. What was read stays usable,
    // since `fatos` holds copies of the values and records.
    blococ::DescartarLote();
}

QString CstIcms(const QSqlRecord &linha) {
    // Passing through an integer brings the spellings of one situation together: '40' and '040'
    // are both 40 and give the same code.
    return FormatarZeros(3, ConverterTextoInteiro(Texto(linha, "sittrib")));
}

// The document's surcharge over its analytic lines by their goods value, and its import amount
// (part of the document's value, as in the tax base) by their goods and IPI.
QList<double> PartesDoDocumento(double acrescimo, double importacao, const QList<QSqlRecord> &linhas) {
    // Both lists follow the order of `linhas`, and so does the result: callers take partes[i] for
    // line i. A surcharge of 10 over goods of 300 and 100 gives 7.50 and 2.50; over three lines of
    // equal value it gives 3.33, 3.33 and 3.34.
    QList<double> mercadorias, comIpi;
    mercadorias.reserve(linhas.size());
    comIpi.reserve(linhas.size());
    for (const QSqlRecord &l : linhas) {
        mercadorias.append(Real(l, "total"));
        comIpi.append(Real(l, "total") + Real(l, "vlipi"));
    }
    return blococ::SomarPartes(blococ::Repartir(acrescimo, mercadorias), blococ::Repartir(importacao, comIpi));
}

// The line's nature of operation, or the document's when the line has none; its digits as a number.
QString Cfop(const QSqlRecord &linha, const QString &naturezaDocumento) {
    // Both natures are trimmed before the test, so one made of spaces counts as missing and the
    // document's takes its place. With neither, the CFOP stays empty instead of becoming "0".
    QString natureza = Aparar(Texto(linha, "natureza"));
    if (natureza.isEmpty()) natureza = Aparar(naturezaDocumento);
    if (natureza.isEmpty()) return {};
    return ConverterInteiroTexto(ConverterTextoInteiro(FiltrarDigitos(natureza, 6)));
}

QString CondicaoPeriodoData(const OpcoesGeracaoSped &opcoes) {
    // Both ends of the period are included. The text starts with " and", so it can only follow
    // another condition. The date tested is `data`, not the issue date: a document issued on 30
    // January with `data` 2 February belongs to February.
    return QStringLiteral(" and data>=") + FormatarDataSql(opcoes.Inicio) + QStringLiteral(" and data<=") +
           FormatarDataSql(opcoes.Fim);
}

}  // namespace

// Gathers the communication bills (type '2') first and the transport documents (type 'S') after
// them, each kind only when TiposMovimento holds its letter. Both go the same way: porLotes reads
// a batch ahead, fatosDe hands over the facts of one document, and the records are filled row by
// row. Without the BlocoD option or a database nothing is done.
void TGeracaoSpedFiscal::GerarBlocoD() {
    if (!BlocoD || !ZvDb) return;
    ProcessarMensagens();
    sped::TBloco_D *blocoD = Escritor->Bloco_D();
    // Obtained before any document is looked for. IND_MOV is changed only once documents turn up;
    // with none it keeps the value it came with.
    sped::TRegistroD001 *d001 = blocoD->ObterRegistroD001();
    const QString empresa = Opcoes.Empresa;

    // Registers the partner for block 0 and gives its participant code; `uf` and `cidade`
    // receive the partner's state and city.
    // Each name, city and nature is read once a run.
    QHash<QString, QStringList> fornecedores;
    // The row is cached under the name as the document has it, while Participantes is checked by
    // the trimmed name, so a partner is registered once however many documents name it. The code
    // returned is the supplier row's own codigoparticipante.
    auto participante = [&](const QString &cliente, QString *uf, QString *cidade) {
        auto it = fornecedores.constFind(cliente);
        if (it == fornecedores.constEnd()) {
            // The supplier's row read with the batch, or on its own; the name is matched whole.
            QSqlRecord p;
            if (!ParceiroLido(QStringLiteral("fornec"), cliente, p)) {
                QSqlQuery um;
                if (AbreSql(um, &ZvDb->Rede,
                            QStringLiteral("select * from fornec where fantasia=") + ColocarAspas(cliente) +
                                QStringLiteral(" limit 1")) &&
                    um.next())
                    p = um.record();
            }
            const auto campo = [&p](const char *coluna) {
                const int i = p.indexOf(QLatin1String(coluna));
                return i < 0 ? QString() : TextoValorSql(p.value(i)).trimmed();
            };
            // A supplier that was not found is cached too, with three empty texts, because a
            // column absent from the record reads as empty. The search is therefore not repeated
            // for its other documents.
            it = fornecedores.insert(cliente, {campo("codigoparticipante"), campo("uf"), campo("cidade")});
        }
        const QString codigo = it->at(0);
        if (uf) *uf = it->at(1);
        if (cidade) *cidade = it->at(2);
        const QString nome = Aparar(cliente);
        if (!Participantes.contains(nome))
            AdicionarParticipante(nome, empresa, QStringLiteral(" fornec "), Participantes, QString(), QString());
        return codigo;
    };

    // The facts of the bills, a batch at a time; a number the batch gave under another
    // spelling is read on its own.
    const bool comMovdet = ExisteTabela(QStringLiteral("movdet"));
    // `fatos` holds the current batch, `proprios` the one document that had to be read alone.
    QHash<QString, FatosConta> fatos, proprios;
    // The reference returned points into one of these two tables, or to an empty set of facts when
    // nothing was read. It holds until the next number missing from the batch or the next batch,
    // so use it up within the document and do not keep it.
    auto fatosDe = [&](const QString &numero, bool transporte) -> const FatosConta & {
        auto it = fatos.constFind(numero);
        if (it != fatos.constEnd()) return *it;
        proprios.clear();
        LerFatosContas({numero}, empresa, transporte, comMovdet, proprios);
        // The one number's rows, whatever spelling they came under.
        static const FatosConta nenhum;
        return proprios.isEmpty() ? nenhum : *proprios.constBegin();
    };
    // Runs `gerar` on each row of `docs`, reading the facts of a batch of rows ahead.
    auto porLotes = [&](QSqlQuery &docs, bool transporte, const std::function<void(QSqlQuery &)> &gerar) {
        // A batch is also the portion handed to the writer.
        const int lote = qBound(1, DocumentosPorPorcao, 2000);
        // Each round goes over its rows twice: once to collect numbers and names, then, after a
        // seek back, to produce the records. The query must therefore be able to move backwards.
        // With a batch of 500, a month of 1200 documents runs as 500, 500 and 200, and a fourth
        // round finds no row and returns. The lower bound of 1 matters: a batch of 0 would collect
        // nothing and end the loop at once.
        for (;;) {
            const int antes = docs.at();
            QStringList numeros, nomes;
            while (numeros.size() < lote && docs.next()) {
                numeros << Texto(docs, "numero");
                nomes << Texto(docs, "cliente");
            }
            if (numeros.isEmpty()) return;
            // The lines are appended to whatever entry exists, so a number met again in a later
            // batch would get its lines twice if the table were not emptied.
            fatos.clear();
            LerFatosContas(numeros, empresa, transporte, comMovdet, fatos);
            LerParceiros(nomes, QStringLiteral("fornec"));
            // In the first round `antes` is the place before the first row, later it is the last
            // row of the previous batch; either way the next() that follows lands on the first row
            // collected.
            docs.seek(antes);
            // The count is tested before next(), so the cursor stops on the batch's last row,
            // where the next round starts. In the other order each batch would step over one row
            // that nobody processes.
            for (qsizetype i = 0; i < numeros.size() && docs.next(); ++i) gerar(docs);
            // The batch's records go to the writer: a month holds one batch of them at a time.
            if (Escritor->PodeEscreverPorcoes()) Escritor->EscreverPorcaoBlocoD();
        }
    };

    // One communication bill and its analytic lines.
    auto gerarD500 = [&](const QSqlQuery &doc) {
        const QString numero = Texto(doc, "numero");
        // The D590 records below are created without naming their bill, so the D500 has to come
        // before them.
        sped::TRegistroD500 *d500 = blocoD->CriarRegistroD500();
        DocumentoRegistrado(QStringLiteral("V"), numero);
        d500->IND_EMIT = 1;
        d500->COD_PART = participante(Texto(doc, "cliente"), nullptr, nullptr);
        d500->COD_MOD = Texto(doc, "modelo");
        d500->COD_SIT = 0;
        d500->SER = Texto(doc, "serie");
        d500->NUM_DOC = Texto(doc, "nf");
        d500->DT_DOC = Dia(doc, "emissao");
        d500->DT_A_P = Dia(doc, "data");
        d500->VL_DOC = Dinheiro(Real(doc, "total"));
        // Base and tax go in together or not at all: without a positive base both keep their
        // initial values, whatever ValorIcms holds.
        if (Real(doc, "ValorBCIcms") > 0) {
            d500->VL_BC_ICMS = Dinheiro(Real(doc, "ValorBCIcms"));
            d500->VL_ICMS = Dinheiro(Real(doc, "ValorIcms"));
        }
        const FatosConta &f = fatosDe(numero, false);
        d500->VL_PIS = Dinheiro(f.pis);
        d500->VL_COFINS = Dinheiro(f.cofins);

        const QString natureza = Texto(doc, "natureza");
        const double acrescimo = Real(doc, "acrescimototal");
        const double totalDocumento = Real(doc, "total");
        const double importacao = Real(doc, "importacao");
        // The share of the import is taken over the rest of the document: with nothing else in
        // it there is no share to take.
        const double semImportacao = totalDocumento - importacao;
        // The criticism does not hold the bill back. With total and import both 500, the lines
        // still come out and VL_OPR still carries the import amount through `partes`; only the tax
        // base goes without it.
        if (importacao > 0 && semImportacao == 0)
            AdicionarCritica(QStringLiteral("Documento ") + numero +
                             QStringLiteral(": total igual ao valor de importação; "
                                            "a importação não entra na base do ICMS."));
        const QList<double> partes = PartesDoDocumento(acrescimo, importacao, f.linhas);
        IniciarDetalhe(int(f.linhas.size()));
        for (qsizetype i = 0; i < f.linhas.size(); ++i) {
            const QSqlRecord &linhas = f.linhas[i];
            AvancarDetalhe();
            sped::TRegistroD590 *d590 = blocoD->CriarRegistroD590();
            const double total = Real(linhas, "total"), vlipi = Real(linhas, "vlipi");
            const double icms = Real(linhas, "icms");
            d590->CST_ICMS = CstIcms(linhas);
            d590->CFOP = Cfop(linhas, natureza);
            d590->VL_OPR = Dinheiro(total + vlipi + partes[i]);
            d590->VL_RED_BC = Dinheiro(Real(linhas, "reducaovalor"));
            // Example: total 1200, import 200, so the rest is 1000. A line of 500 without IPI
            // takes half, 100, which makes 600. At a rate of 20 the base is 600 / 80 * 100 = 750
            // and the ICMS 150, and 750 less 150 is the 600 again.
            if (importacao > 0) {
                // The line takes its share of the import amount and the ICMS is added to the base.
                const double parte =
                    semImportacao != 0 ? importacao * ((total + vlipi) / semImportacao * 100) / 100 : 0.0;
                // The reduction is taken from the goods alone; the IPI and the import share enter
                // whole.
                const double montante = total + vlipi + parte - total * Real(linhas, "reducaobase") / 100;
                double base = montante;
                // At 100 the divisor would be zero and above it negative: a rate of 120 would turn
                // 600 into a base of -3000. Such a line keeps the amount without the tax added.
                if (icms < 100)
                    base = montante / (100 - icms) * 100;
                else
                    AdicionarCritica(QStringLiteral("Documento ") + numero +
                                     QStringLiteral(": alíquota de ICMS de 100% ou mais; base do ICMS sem o imposto."));
                d590->VL_BC_ICMS = Dinheiro(base);
                d590->ALIQ_ICMS = Dinheiro(TruncarCasas(2, icms));
                // Worked out from the base and rate already set on the record, the rate cut to two
                // places, so that the three fields of the line agree with each other.
                d590->VL_ICMS = Dinheiro(ArredondarDuasCasas(d590->VL_BC_ICMS.toDouble() *
                                                             d590->ALIQ_ICMS.toDouble() / 100));
            } else if (icms > 0 && (Real(linhas, "ValorBCIcms") > 0 || Real(linhas, "ValorIcms") > 0)) {
                // The items carry their own ICMS values, and one of the two sums above 0 is enough
                // to come here. The tax is the stored sum, not base times rate.
                d590->VL_BC_ICMS = Dinheiro(Real(linhas, "ValorBCIcms"));
                d590->ALIQ_ICMS = Dinheiro(TruncarCasas(2, icms));
                d590->VL_ICMS = Dinheiro(ArredondarDuasCasas(Real(linhas, "ValorIcms")));
            } else if (icms > 0) {
                // A rate but no stored values: the base is the goods less their reduction, so 1000
                // reduced by 40% at 18 gives 600 and 108. A line with rate 0 and no import reaches
                // none of these branches and keeps the initial base, rate and tax.
                d590->VL_BC_ICMS = Dinheiro(Real(linhas, "valorbaseicms"));
                d590->ALIQ_ICMS = Dinheiro(TruncarCasas(2, icms));
                d590->VL_ICMS = Dinheiro(ArredondarDuasCasas(d590->VL_BC_ICMS.toDouble() *
                                                             d590->ALIQ_ICMS.toDouble() / 100));
            }
        }
    };

    // Communication services bought.
    if (TiposMovimento.contains(QLatin1Char('2'))) {
        QSqlQuery docs;
        // The model is compared whole: an empty or partial model is not a communication bill.
        const QString sql =
            QStringLiteral("select modelo,tipo,acrescimototal,cliente,importacao,empresa,numero,natureza,serie,nf,"
                           "data,emissao,total,descontototal,frete,ValorBCIcms,ValorIcms from venda where empresa=") +
            ColocarAspas(empresa) + CondicaoPeriodoData(Opcoes) +
            QStringLiteral(" and venda.tipo=") + ColocarAspas(QStringLiteral("2")) +
            QStringLiteral(" and locate(concat(',',venda.modelo,','),") + ColocarAspas(QStringLiteral(",22,21,")) +
            QStringLiteral(")>0 and ((nf<>'' and nf is not null) or (cupomfiscal<>'' and cupomfiscal is not null)) "
                           "order by recno");
        if (AbreSql(docs, &ZvDb->Rede, sql)) {
            // Qt gives -1 when the driver cannot tell the number of rows. The documents are still
            // processed then, which is why IND_MOV is set again on each row.
            const int quantidade = docs.size();
            if (quantidade > 0) {
                MostrarStatus(QStringLiteral("Gerando Bloco D"));
                DefinirProgresso(0, quantidade);
                d001->IND_MOV = imComDados;
            }
            int posicao = 0;
            porLotes(docs, false, [&](QSqlQuery &doc) {
                d001->IND_MOV = imComDados;
                // A document known only by its coupon number gives no D500.
                if (!Texto(doc, "nf").isEmpty()) gerarD500(doc);
                DefinirProgresso(++posicao);
                ProcessarMensagens();
            });
        }
    }

    // Transport documents.
    if (TiposMovimento.contains(QLatin1Char('S'))) {
        QSqlQuery docs;
        const QString sql =
            QStringLiteral("select danfe,modelo,tipo,acrescimototal,cliente,importacao,empresa,numero,natureza,serie,"
                           "nf,data,emissao,total,descontototal,frete,ValorBCIcms,ValorIcms from venda where empresa=") +
            ColocarAspas(empresa) + QStringLiteral(" and tipo=") + ColocarAspas(QStringLiteral("S")) +
            CondicaoPeriodoData(Opcoes) + QStringLiteral(" and locate(concat(',',venda.modelo,','),") +
            ColocarAspas(QStringLiteral(",07,08,09,10,11,26,27,57,")) +
            QStringLiteral(")>0 and ") + sql_sped::Preenchido(QStringLiteral("nf")) + QStringLiteral(" order by recno");
        // A failed query can end the method here, as nothing follows this part; a failure among
        // the communication bills only skips them and lets the transport documents run.
        if (!AbreSql(docs, &ZvDb->Rede, sql)) return;
        const int quantidade = docs.size() > 0 ? docs.size() : 0;
        if (quantidade > 0) {
            MostrarStatus(QStringLiteral("Gerando Bloco D"));
            DefinirProgresso(0, quantidade);
            d001->IND_MOV = imComDados;
        }
        AvancarEtapa();
        DefinirProgresso(0, quantidade);
        // Register 0000 must already be filled when block D is gathered: its municipality becomes
        // the destination of each D100.
        const QString municipioEmpresa = QString::number(Escritor->Bloco_0()->ObterRegistro0000()->COD_MUN);
        int posicao = 0;
        QHash<QString, QString> cidades, contas;
        // `docs` in here is the same query as outside, placed on the row by porLotes. Moving it
        // inside this function would upset the count of the batch.
        porLotes(docs, true, [&](QSqlQuery &docs) {
            d001->IND_MOV = imComDados;
            const QString numero = Texto(docs, "numero");
            const QString natureza = Texto(docs, "natureza");
            sped::TRegistroD100 *d100 = blocoD->CriarRegistroD100();
            DocumentoRegistrado(QStringLiteral("V"), numero);
            // The first character of the nature decides: "5353" gives 1 (outgoing), "1353" gives
            // 0, and so does an empty nature.
            d100->IND_OPER = natureza.size() > 0 && QStringLiteral(",5,6,7,").contains(
                                                         QLatin1Char(',') + natureza.left(1) + QLatin1Char(','))
                                 ? 1
                                 : 0;
            d100->IND_EMIT = 1;
            QString uf, cidade;
            d100->COD_PART = participante(Texto(docs, "cliente"), &uf, &cidade);
            const QString chaveCidade = uf + QLatin1Char('|') + cidade;
            auto cidadeLida = cidades.constFind(chaveCidade);
            if (cidadeLida == cidades.constEnd()) {
                QString codigoCidade;
                cidadeLida = cidades.insert(chaveCidade, ObterCodigoCidade(uf, cidade, codigoCidade));
            }
            d100->COD_MUN_ORIG = *cidadeLida;
            d100->COD_MUN_DEST = municipioEmpresa;
            d100->COD_MOD = Texto(docs, "modelo");
            d100->COD_SIT = 0;
            d100->SER = Texto(docs, "serie");
            d100->NUM_DOC = Texto(docs, "nf");
            d100->CHV_CTE = Texto(docs, "danfe");
            d100->DT_DOC = Dia(docs, "emissao");
            d100->DT_A_P = Dia(docs, "data");
            d100->VL_DOC = Dinheiro(Real(docs, "total") + Real(docs, "acrescimototal"));
            const FatosConta &f = fatosDe(numero, true);
            d100->VL_DESC = Dinheiro(f.desconto);
            d100->IND_FRT = 5;
            d100->VL_SERV = Currency();
            d100->VL_BC_ICMS = Dinheiro(Real(docs, "ValorBCIcms"));
            d100->VL_ICMS = Dinheiro(Real(docs, "ValorIcms"));
            d100->VL_NT = Currency();
            auto conta = contas.constFind(natureza);
            if (conta == contas.constEnd())
                conta = contas.insert(natureza, BuscaCamposSql(QStringLiteral("natureza"), &ZvDb->Rede,
                                                               QStringLiteral("codigo"), natureza,
                                                               QStringLiteral("contanaliticacontabil")));
            d100->COD_CTA = *conta;

            const double acrescimo = Real(docs, "acrescimototal");
            {
                // Only the surcharge is shared here; the import amount is passed as 0. Goods of
                // 300 and 100 with a surcharge of 10 give VL_OPR 307.50 and 102.50, which add up
                // to the D100's VL_DOC of 400 + 10.
                const QList<double> partes = PartesDoDocumento(acrescimo, 0, f.linhas);
                IniciarDetalhe(int(f.linhas.size()));
                for (qsizetype i = 0; i < f.linhas.size(); ++i) {
                    const QSqlRecord &linhas = f.linhas[i];
                    AvancarDetalhe();
                    sped::TRegistroD190 *d190 = blocoD->CriarRegistroD190();
                    d190->CST_ICMS = CstIcms(linhas);
                    d190->CFOP = Cfop(linhas, natureza);
                    d190->VL_OPR = Dinheiro(Real(linhas, "total") + Real(linhas, "vlipi") + partes[i]);
                    // Rate, base and tax are taken as the items hold them, with no calculation for
                    // lines that lack stored values, unlike the D590.
                    d190->ALIQ_ICMS = Dinheiro(Real(linhas, "icms"));
                    d190->VL_BC_ICMS = Dinheiro(Real(linhas, "ValorBCIcms"));
                    d190->VL_ICMS = Dinheiro(Real(linhas, "ValorIcms"));
                    // Adds up over all the transport documents. This method only adds to the total
                    // and does not reset it.
                    if (d190->VL_ICMS > Currency()) Totais.TotalCreditosD190 += d190->VL_ICMS.toDouble();
                    d190->VL_RED_BC = Dinheiro(Real(linhas, "reducaovalor"));
                    ProcessarMensagens();
                }
            }
            DefinirProgresso(++posicao);
            ProcessarMensagens();
        });
    }
}

}  // namespace zv
