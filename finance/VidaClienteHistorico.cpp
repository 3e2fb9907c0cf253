// The customer's purchase history for a period: treatments and documents with their items and
// payments gathered into this station's work tables, then previewed.
#include "finance/VidaCliente.h"

#include "core/credito.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "core/funcoesform.h"
#include "finance/ComumFinanceiro.h"
#include "finance/RelatoriosVida.h"
#include "output/preimprime.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>

namespace zv {

using namespace financeiro;

namespace {

// An invalid or null date formats as an empty string here, and that empty string is what gets
// quoted. AdicionaPagamento writes its dates through DataSql instead.
QString Num(double v) { return ConverterRealSql(v); }
QString Data(const QVariant &v) { return ColocarAspas(v.toDate().toString(QStringLiteral("yyyy-MM-dd"))); }

}  // namespace

// The panel is fitted to its contents first, so that it already has its new size when
// MostrarPainel gets it.
void TVidaCliente::RelatoClick() {
    PnRelatorio->adjustSize();
    MostrarPainel(PnRelatorio, InicioRelato, width(), height(), true, QString());
}

// The panels are hidden after the report call returns, so an exception thrown on the way leaves
// them on screen with the dates still typed in.
void TVidaCliente::RelatoSigaClick() {
    ValidarData(InicioRelato->text(), QStringLiteral("Início do Relatório"), InicioRelato);
    ValidarData(FimRelato->text(), QStringLiteral("Fim do Relatório"), FimRelato);
    RelMovimentoGeralAnalitico();
    PnRelatorio->hide();
    PnTipoCarne->hide();
}

// Copies the payments of one document into the work tables and adds them to two running totals:
// one per payment method and one on the master row named by RecnoHistorico. That master row must
// therefore be inserted before this call. The history table hstconta is consulted only when recpag
// returns no row.
void TVidaCliente::AdicionaPagamento(const QString &cliente, const QString &documento, const QString &nf,
                                     const QString &empresa) {
    // The condition ends in an open "order by", which each query below completes with its own
    // column. The % is appended after EscaparLike so that it remains a wildcard: document 123 is
    // searched as 123%.
    QString condicao = " and Empresa=" + ColocarAspas(empresa) + " and ";
    // An empty nf needs its own branch, because in the "or" form it would become a bare % and
    // match whatever the customer has in this company.
    if (nf.isEmpty())
        condicao += "Documento like " + ColocarAspas(EscaparLike(documento) + "%") + " order by ";
    else
        condicao += "(Documento like " + ColocarAspas(EscaparLike(documento) + "%") + " or  Documento like " +
                    ColocarAspas(EscaparLike(nf) + "%") + ") order by ";
    // The loop reads these columns by position, from 0 for recno to 6 for valorprevisto, so a
    // change in their order must be carried into the q.value calls.
    const QString colunas =
        QStringLiteral("select recno,Datapagamento,valorreal,formapagamento,clienteconta,datavencimento,valorprevisto from ");
    QSqlQuery q;
    QString tabela = QStringLiteral("recpag");
    AbreSql(q, Rede(), colunas + tabela + " where Cliente=" + ColocarAspas(cliente) + condicao + "datavencimento");
    if (!q.first()) {
        // From here on tabela names the table the rows really came from, since the fee calculation
        // below receives it together with recno.
        tabela = QStringLiteral("hstconta");
        AbreSql(q, Rede(), colunas + tabela + " where Cliente=" + ColocarAspas(cliente) + condicao + "datapagamento");
        if (!q.first()) return;
    }
    const QString tipo = TextoCampo(Sangria, QStringLiteral("tipo"));
    // With no document number the pattern is a bare %, so such a call goes on only for the listed
    // values of tipo. The isEmpty test is needed as well, because contains() is true for an empty
    // string.
    if (documento.isEmpty() && (tipo.isEmpty() || !QStringLiteral("012346").contains(tipo))) return;
    // The query already stands on its first row after first(), so the body runs before next() is
    // called; a plain while (q.next()) would skip that payment.
    do {
        const QString forma = q.value(3).toString(), recno = q.value(0).toString();
        const double previsto =
            CalcularTaxaFormaPagamento(forma, QStringLiteral("rede"), recno, q.value(6).toDouble(), tabela);
        const QDate pagamento = q.value(1).toDate();
        // A payment without a valid payment date counts as 0 in the realised sums, whatever
        // valorreal holds.
        const double real =
            pagamento.isValid() ? CalcularTaxaFormaPagamento(forma, QStringLiteral("rede"), recno, q.value(2).toDouble(), tabela)
                                : 0;
        // Each payment method gets one row, created with zeros at its first appearance so that the
        // update below has something to add to. Payments of 100 and 50 in one method take Entrada
        // from 0 to 100 and then to 150.
        if (RetornaValorSql("select count(*) from " + TabelaTempFormaPagar + " where FormaPagamento=" + ColocarAspas(forma),
                            Tmp())
                .toInt() == 0)
            ExecutaSqlTmp("insert into " + TabelaTempFormaPagar + " (FormaPagamento,Entrada,Saida) values (" +
                              ColocarAspas(forma) + ",0,0)",
                          false, true);
        // In this table Entrada accumulates the expected amounts and Saida the realised ones, both
        // as returned by the fee calculation.
        ExecutaSqlTmp("update " + TabelaTempFormaPagar + " set Entrada=ifnull(Entrada,0)+" + Num(previsto) +
                          ",Saida=ifnull(Saida,0)+" + Num(real) + " where FormaPagamento=" + ColocarAspas(forma),
                      false, true);
        // CustoPrincipal holds the document number, which the report later uses to find the
        // payments of the current master row. An unpaid entry stores null in ValorReal, although
        // it adds 0 to the sums.
        ExecutaSqlTmp("insert into " + TabelaTempReceber +
                          " (CustoPrincipal,FormaPagamento,ClienteConta,Data,ValorPrevisto,DataPagamento,ValorReal) "
                          "values (" +
                          ColocarAspas(documento) + "," + ColocarAspas(forma) + "," + ColocarAspas(q.value(4).toString()) +
                          "," + DataSql(q.value(5).toDate()) + "," + Num(previsto) + "," + DataSql(pagamento) + "," +
                          (pagamento.isValid() ? Num(real) : QStringLiteral("null")) + ")",
                      false, true);
        if (!RecnoHistorico.isEmpty())
            ExecutaSqlTmp("update " + TabelaTempSangria + " set TotalPagamentosPrevisto=ifnull(TotalPagamentosPrevisto,0)+" +
                              Num(previsto) + ",TotalPagamentosRealizado=ifnull(TotalPagamentosRealizado,0)+" + Num(real) +
                              " where recno=" + RecnoHistorico,
                          false, true);
    } while (q.next());
}

// Works in a fixed order: empty the work tables, copy treatments, copy the four document table
// pairs, add the grand total of payment methods, then open the master dataset and print. Each
// source row goes in as master, then items, then payments, because the last two update the master
// through RecnoHistorico.
void TVidaCliente::RelMovimentoGeralAnalitico() {
    ValidarData(InicioRelato->text(), QStringLiteral("a data de Início"), InicioRelato);
    ValidarData(FimRelato->text(), QStringLiteral("a data do Fim"), FimRelato);
    const QString cliente = Fantasia();
    // Both dates are joined to the SQL without quotes further down, so FormatarDataSql has to
    // return a complete literal. The period includes both end dates.
    const QString inicio = FormatarDataSql(InicioRelato->text()), fim = FormatarDataSql(FimRelato->text());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on each way out, exceptions included; every
    // setOverrideCursor needs one matching restore, or the wait cursor would stay.
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    SubTituloHistorico = "(Cliente=" + cliente + ")(Venda)(O.S.)(Ped.Cli.)(Data>=" + InicioRelato->text() +
                         ")(Data<=" + FimRelato->text() + ")";
    // Rows left from an earlier run would otherwise be printed again and counted in the totals.
    for (const QString &t : {TabelaTempFormaPagar, TabelaTempReceber, TabelaTempMoviment, TabelaTempSangria})
        LimpaTabelaTemp(t, QStringLiteral("tmp"));
    // Steps 1 to 4 are the document table pairs, 5 the payment totals and 6 the printing. Another
    // pair would require raising this maximum and the two fixed steps.
    GaugeEtapa->setMaximum(6);
    double vendas = 0, ordens = 0, pedidos = 0, orcamentos = 0, devolucoes = 0, tratamentos = 0;
    // The values must follow the order of the column list passed with them. Both payment totals
    // start at 0 and are raised by AdicionaPagamento.
    const auto inserirMestre = [this](const QString &valores, const QString &colunas) {
        ExecutaSqlTmp("insert into " + TabelaTempSangria + " (" + colunas + ",TotalPagamentosPrevisto,"
                      "TotalPagamentosRealizado) VALUES (" + valores + ",0,0)", false, true);
        // Fetched right after the insert, before items and payments are written, so that it
        // identifies this master row in the updates that follow.
        RecnoHistorico = UltimoRecnoMySql(Tmp());
    };
    const auto inserirItem = [](const QString &codigo, const QString &descricao, const QString &documento, double qtde,
                                double entrada, double saida, double desconto, double acrescimo) {
        ExecutaSqlTmp("insert into " + TabelaTempMoviment +
                          " (codigo,descricao,documento,QTDEENTRADA,VALORENTRADA,VALORSAIDA,DESCONTO,ACRESCIMO) values (" +
                          ColocarAspas(codigo) + "," + ColocarAspas(descricao) + "," + ColocarAspas(documento) + "," +
                          Num(qtde) + "," + Num(entrada) + "," + Num(saida) + "," + Num(desconto) + "," + Num(acrescimo) + ")",
                      false, true);
    };
    // Treatments
    {
        QSqlQuery q;
        AbreSql(q, Rede(),
                "select tipo,total,numero,cliente,data,descontototal,dentista,empresa from radiog where Cliente=" +
                    ColocarAspas(cliente) + " and Data>=" + inicio + " and Data<=" + fim);
        // size() is 0 for an empty result and -1 when the driver cannot tell, and a progress bar
        // whose range is 0 to 0 shows a busy indicator; hence the minimum of 1.
        GaugeProgresso->setMaximum(qMax(1, q.size()));
        int n = 0;
        while (q.next()) {
            GaugeProgresso->setValue(++n);
            const QString tipo = q.value(0).toString(), numero = q.value(2).toString();
            // Treatments of other types enter neither sum but are still listed with their items
            // and payments.
            if (tipo == QLatin1String("1")) orcamentos += q.value(1).toDouble();
            else if (tipo == QLatin1String("2")) tratamentos += q.value(1).toDouble();
            inserirMestre(ColocarAspas(numero) + "," + ColocarAspas(q.value(3).toString()) + "," + Data(q.value(4)) + "," +
                              Num(q.value(5).toDouble()) + "," + Num(q.value(1).toDouble()) + "," +
                              ColocarAspas(q.value(6).toString()),
                          QStringLiteral("documento,cliente,data,descontos,total,vendedor"));
            QSqlQuery dt;
            AbreSql(dt, Rede(), "select * from radiogdt where Numero=" + ColocarAspas(numero));
            while (dt.next()) {
                const double desconto = dt.value(QStringLiteral("Desconto")).toDouble(),
                             total = dt.value(QStringLiteral("Total")).toDouble();
                ExecutaSqlTmp("update " + TabelaTempSangria + " set descontos=descontos+" + Num(desconto) +
                                  " where recno=" + RecnoHistorico,
                              false, true);
                // The quantity of a treatment item is the number of non-blank fields among Dente0
                // to Dente15: three filled fields give 3.
                int dentes = 0;
                for (int i = 0; i <= 15; ++i)
                    dentes += !dt.value(QStringLiteral("Dente%1").arg(i)).toString().trimmed().isEmpty();
                // Total is taken as net of discount, so the gross value is rebuilt: total 90 with
                // discount 10 is stored as 100 in VALORENTRADA and 90 in VALORSAIDA. Desconto is
                // an amount here, not a percentage as in the document items.
                inserirItem(dt.value(QStringLiteral("PlanoSaude")).toString(), dt.value(QStringLiteral("Ocorrencia")).toString(),
                            numero, dentes, total + desconto, total, desconto, 0);
            }
            AdicionaPagamento(q.value(3).toString(), numero, QString(), q.value(7).toString());
        }
    }
    // Documents
    const struct {
        // Each header table stands beside the table holding its items. The names go into the SQL
        // unquoted, so they must remain fixed literals.
        const char *cabecalho, *itens;
    } pares[] = {{"movihst", "dethst"}, {"oshst", "osdethst"}, {"venda", "vendadet"}, {"os", "osdet"}};
    int etapa = 0;
    for (const auto &par : pares) {
        GaugeEtapa->setValue(++etapa);
        QSqlQuery q;
        AbreSql(q, Rede(),
                "select * from " + QLatin1String(par.cabecalho) + " where Cliente=" + ColocarAspas(cliente) +
                    " and (Tipo=1 or Tipo=0 or Tipo=6 or tipo=7)  and Data>=" + inicio + " and Data<=" + fim);
        GaugeProgresso->setMaximum(qMax(1, q.size()));
        int n = 0;
        while (q.next()) {
            GaugeProgresso->setValue(++n);
            const QString tipo = q.value(QStringLiteral("tipo")).toString(), numero = q.value(QStringLiteral("numero")).toString(),
                          empresa = q.value(QStringLiteral("empresa")).toString();
            const double total = q.value(QStringLiteral("total")).toDouble();
            // Returns are summed separately and are not subtracted from sales.
            if (tipo == QLatin1String("0")) ordens += total;
            else if (tipo == QLatin1String("1")) vendas += total;
            else if (tipo == QLatin1String("6")) pedidos += total;
            else if (tipo == QLatin1String("3")) orcamentos += total;
            else if (tipo == QLatin1String("7")) devolucoes += total;
            inserirMestre(ColocarAspas(numero) + "," + ColocarAspas(q.value(QStringLiteral("nf")).toString()) + "," +
                              ColocarAspas(q.value(QStringLiteral("cliente")).toString()) + "," +
                              Data(q.value(QStringLiteral("data"))) + "," +
                              Num(q.value(QStringLiteral("acrescimototal")).toDouble()) + "," +
                              Num(q.value(QStringLiteral("descontototal")).toDouble()) + "," + Num(total) + "," +
                              ColocarAspas(q.value(QStringLiteral("vendedor")).toString()) + "," +
                              ColocarAspas(q.value(QStringLiteral("serie")).toString()),
                          QStringLiteral("documento,notafiscal,cliente,data,acrescimo,descontos,total,vendedor,serie"));
            QSqlQuery it;
            // Items are matched by company as well as number, so equal numbers in two companies do
            // not mix their items.
            AbreSql(it, Rede(),
                    "select codigo,descricao,numero,qtde,precovenda,total,desconto,acrescimo from " +
                        QLatin1String(par.itens) + " where Empresa=" + ColocarAspas(empresa) +
                        " and Numero=" + ColocarAspas(numero));
            while (it.next()) {
                const double preco = it.value(4).toDouble();
                // Discount and surcharge are percentages of precovenda: a price of 200 with
                // desconto 10 gives 20. Null counts as 0.
                const double desconto = it.value(6).isNull() ? 0 : it.value(6).toDouble() * preco / 100;
                const double acrescimo = it.value(7).isNull() ? 0 : it.value(7).toDouble() * preco / 100;
                // The master starts with the header's own discount and surcharge, and the amounts
                // of each item are added on top.
                ExecutaSqlTmp("update " + TabelaTempSangria + " set descontos=descontos+" + Num(desconto) +
                                  ",acrescimo=acrescimo+" + Num(acrescimo) + " where recno=" + RecnoHistorico,
                              false, true);
                inserirItem(it.value(0).toString(), it.value(1).toString(), numero, it.value(3).toDouble(), preco,
                            it.value(5).toDouble(), desconto, acrescimo);
            }
            AdicionaPagamento(cliente, numero, q.value(QStringLiteral("nf")).toString(), empresa);
        }
    }
    GaugeEtapa->setValue(5);
    // The sums are taken before the "Total Geral" row is inserted, so that it does not count
    // itself. Methods with 100/80 and 50/50 give a total row of 150/130.
    AbreSql(*FPagar, Tmp(), "select * from " + TabelaTempFormaPagar);
    double entrada = 0, saida = 0;
    for (FPagar->First(); !FPagar->Eof(); FPagar->Next()) {
        entrada += FPagar->FieldByName(QStringLiteral("entrada"))->AsFloat();
        saida += FPagar->FieldByName(QStringLiteral("saida"))->AsFloat();
    }
    ExecutaSqlTmp("insert into " + TabelaTempFormaPagar + " (FormaPagamento,Entrada,Saida) values (" +
                      ColocarAspas(QStringLiteral("Total Geral")) + "," + Num(entrada) + "," + Num(saida) + ")",
                  false, true);
    // Opened again so that the dataset handed to the report includes the total row just inserted.
    AbreSql(*FPagar, Tmp(), "select * from " + TabelaTempFormaPagar);

    TRelVidaCliente rel(Sangria, Moviment, ReceTmp, FPagar);
    const auto figura = [](double v) { return FormatarNumero(v, 2, true, 10); };
    rel.QrOrdemServico->texto = figura(ordens);
    rel.QrVendas->texto = figura(vendas);
    rel.QrPedidos->texto = figura(pedidos);
    rel.QrOrcamento->texto = figura(orcamentos);
    rel.QrTratamento->texto = figura(tratamentos);
    rel.QrDevolucao->texto = figura(devolucoes);
    rel.Empresa->texto = NomeEmpresaCompleto;
    rel.SubTitulo->texto = SubTituloHistorico;
    if (Variaveis) rel.Imagem->imagem = Variaveis->LogoEmpresa;
    // Each document brings its items and payments along.
    const auto carregar = [this](sql::Dataset &) {
        // An empty master has no document to look up, so the detail datasets are left as they are.
        if (Sangria->Eof() && Sangria->IsEmpty()) return;
        const QString documento = ColocarAspas(Sangria->FieldByName(QStringLiteral("documento"))->AsString());
        AbreSql(*Moviment, Tmp(), "select * from " + TabelaTempMoviment + " where Documento=" + documento);
        AbreSql(*ReceTmp, Tmp(), "select * from " + TabelaTempReceber + " where CustoPrincipal=" + documento);
    };
    // Both handlers are set before Sangria opens, so that the first document also gets its
    // details; later ones are loaded as the report scrolls through the master.
    Sangria->AfterScroll = carregar;
    Sangria->AfterOpen = carregar;
    AbreSql(*Sangria, Tmp(), "select * from " + TabelaTempSangria);
    GaugeEtapa->setValue(6);
    ImprimirQuickRep(this, &rel.QuickRep, rel.Titulo, rel.Empresa, rel.SubTitulo, QStringLiteral("V"));
    // The handlers are detached once printing returns and before the datasets close, so that a
    // later use of Sangria does not run these detail queries.
    Sangria->AfterScroll = nullptr;
    Sangria->AfterOpen = nullptr;
    for (sql::Dataset *ds : {Moviment, Sangria, FPagar, ReceTmp}) ds->Close();
    GaugeEtapa->setValue(0);
    GaugeProgresso->setValue(0);
}

}  // namespace zv
