// Block E gathering: the ICMS assessment and its obligations, the ICMS-ST and DIFAL/FCP
// assessments per state and, for an industrial company, the IPI assessment.
#include "sped/GeracaoSpedFiscal.h"
#include "sped/GeracaoSpedBlocoC_p.h"
#include "sped/GeracaoSpedCampos.h"
#include "sped/GeracaoSpedSql.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/comum/diasdata.h"
#include "schema/genericodb.h"
#include "sped/writer/ZvEFDBloco_E_Class.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace zv {

namespace {

using sped::TZvOrigemProcessoApuracao;

using namespace campos_sped;

// Amounts take the same route as the text columns: Real turns the column's text into a double, and
// only then does it become Currency.
Currency DinheiroCampo(const QSqlQuery &q, const char *campo) { return Currency::fromDouble(Real(q, campo)); }

// The first of "0", "1", "2", "3", "9" found anywhere in the text decides, in that order.
TZvOrigemProcessoApuracao OrigemProcesso(const QString &texto) {
    // The position in this array is cast straight to the enum, so the order here must match the
    // order of its first five values. "9" gives index 4, not 9.
    const char codigos[] = {'0', '1', '2', '3', '9'};
    // The outer order is that of the codes, not of the text: "10" yields index 0, because '0' is
    // looked for first. The limit 5 must follow the size of the array.
    for (int i = 0; i < 5; ++i)
        if (texto.contains(QLatin1Char(codigos[i]))) return TZvOrigemProcessoApuracao(i);
    // Reached when none of the five digits occurs, which includes an empty text.
    return sped::opaNenhum;
}

// An obligation to pay (E116 or E250) from a row of the user's table; VL_OR is set by the caller.
template <class R>
void PreencherObrigacao(R *r, const QSqlQuery &q) {
    // R may be either record because both carry these same field names. Everything needed from the
    // row is copied here, so the caller may move the query on afterwards.
    r->COD_OR = Texto(q, "cod_or");
    // A null date arrives as 0, the value PagarObrigacoes and DataBr take as "no due date".
    r->DT_VCTO = Dia(q, "dt_vcto");
    r->COD_REC = Texto(q, "cod_rec");
    r->NUM_PROC = Texto(q, "num_proc");
    r->IND_PROC = OrigemProcesso(Texto(q, "ind_proc"));
    r->PROC = Texto(q, "proc");
    r->TXT_COMPL = Aparar(Texto(q, "txt_compl"));
    // The table holds the month as mm/yyyy and the record takes its digits alone: "03/2024"
    // becomes 032024.
    r->MES_REF = FiltrarDigitos(Texto(q, "mes_ref"), 6);
}

// Lets the Qt event loop run during the long gathering, so the window keeps repainting. Handlers
// of pending events can therefore run in the middle of GerarBlocoE.
void ProcessarEventos() { QCoreApplication::processEvents(); }

// Serves the messages to the user; the records receive the Currency itself, not this text.
QString Valor(Currency valor) { return FormatarNumero(valor.toDouble(), 2); }
// Day count 0 stands for a missing date and gives an empty text instead of a day near the epoch.
QString DataBr(sped::TDateTime dias) { return dias ? DataDeDias(dias).toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The obligations kept by the user for one assessment (E116 for the own ICMS, E250 for a state's
// ICMS-ST). Together they pay exactly what the assessment says is due: in due-date order each row
// pays its own amount while that fits in what is still due, the last row pays the rest, and a row
// that would pay nothing is left out. A row written with another amount than the one typed, or
// left out, is named on "Obs", as is one without its obligation or revenue code or due before the
// period ends: the user sees why the file differs from the screen. Returns what no row pays.
template <class R, class Criar, class Critica>
Currency PagarObrigacoes(QSqlQuery &q, Currency devido, const QString &nome, const QString &porque,
                         sped::TDateTime fimPeriodo, Criar criar, Critica critica) {
    // Counts down from the amount due. With no rows the loop is skipped and the whole amount is
    // returned, which the callers report as tax without an obligation.
    Currency restante = devido;
    for (bool temLinha = q.next(); temLinha;) {
        // The typed amount has to be read before the query moves on below, since it belongs to the
        // current row.
        const Currency proprio = DinheiroCampo(q, "vl_or");
        R linha;
        PreencherObrigacao(&linha, q);
        // Looks one row ahead to learn whether this one is the last. From here on q stands on the
        // next row, so only linha and proprio may be used for the current one.
        temLinha = q.next();
        const QString qual = nome + QStringLiteral(" de vencimento ") + DataBr(linha.DT_VCTO);
        // Stays at zero when nothing is left to pay, which drops the row further down.
        Currency valor;
        // With 100.00 due and rows of 60.00 and 70.00, the first pays 60.00 and the last 40.00.
        // With rows of 30.00 and 20.00, the last pays 70.00, so the sum still reaches 100.00.
        if (restante > Currency()) valor = temLinha ? std::min(proprio, restante) : restante;
        if (valor != proprio)
            critica(qual + QStringLiteral(": valor digitado ") + Valor(proprio) +
                    (valor > Currency() ? QStringLiteral(", valor escrito ") + Valor(valor)
                                        : QStringLiteral(", não escrito")) +
                    porque);
        // Leaves before the record is created, so an unpaid row puts nothing in the writer. The
        // checks below then concern written rows only.
        if (valor <= Currency()) continue;
        if (linha.COD_OR.trimmed().isEmpty())
            critica(qual + QStringLiteral(": escrito sem o código da obrigação a recolher"));
        if (linha.COD_REC.trimmed().isEmpty())
            critica(qual + QStringLiteral(": escrito sem o código de receita"));
        if (!linha.DT_VCTO)
            critica(nome + QStringLiteral(" de valor ") + Valor(valor) + QStringLiteral(": escrito sem vencimento"));
        else if (linha.DT_VCTO < fimPeriodo)
            critica(qual + QStringLiteral(": vencimento antes do fim do período (") + DataBr(fimPeriodo) +
                    QStringLiteral(")"));
        // The writer gets its record only now that the row is known to be written.
        R *r = criar();
        *r = std::move(linha);
        // Must follow the assignment above, which replaces the whole record, and linha never had
        // its VL_OR filled.
        r->VL_OR = valor;
        restante -= valor;
    }
    // Zero once a last row has taken the rest. An amount due of zero or less comes back unchanged,
    // and the callers react only to a positive one.
    return restante;
}

// Rows whose "Mês Referência" is no month (mm/aaaa) are taken by no period: each is named, so
// that the user mends it.
template <class Critica>
void NomearMesesInvalidos(const QString &tabela, const QString &nome, const QString &empresa, Critica critica) {
    // The uf column is asked for, and shown in the message, for this table alone.
    const bool comUf = tabela == QLatin1String("registroe250");
    QSqlQuery q;
    // Null is tested on its own because "not regexp" on null is not true in SQL. "3/2024" and
    // "13/2024" are caught, while "03/2024" passes, with or without trailing spaces.
    if (!AbreSql(q, &ZvDb->Rede,
                 QStringLiteral("select mes_ref,vl_or,dt_vcto") + (comUf ? QStringLiteral(",uf") : QString()) +
                     QStringLiteral(" from ") + tabela + QStringLiteral(" where empresa=") + ColocarAspas(empresa) +
                     QStringLiteral(" and (mes_ref is null or mes_ref not regexp '^(0[1-9]|1[0-2])/[0-9]{4} *$') "
                                    "order by dt_vcto,recno")))
        return;
    while (q.next())
        critica(nome + (comUf ? QStringLiteral(" da UF ") + Texto(q, "uf") : QString()) + QStringLiteral(" de valor ") +
                Valor(DinheiroCampo(q, "vl_or")) + QStringLiteral(" e vencimento ") + DataBr(Dia(q, "dt_vcto")) +
                QStringLiteral(" não escrito: Mês Referência \"") + Texto(q, "mes_ref") +
                QStringLiteral("\" não é um mês (mm/aaaa)"));
}

}  // namespace

// Builds the block from totals and work tables that must be complete beforehand: Totais for the
// own ICMS, icmssttemp for ICMS-ST and difalpiscofins for the rate difference. The Criar calls
// name no parent record, so the order of calls matters: each parent is made first and its children
// directly after it, before the next parent. Without a database or with the block switched off
// nothing is written.
void TGeracaoSpedFiscal::GerarBlocoE() {
    if (!BlocoE || !ZvDb) return;
    MostrarStatus(QStringLiteral("Gerando Bloco E"));
    ProcessarEventos();

    sped::TBloco_E *blocoE = Escritor->Bloco_E();
    const QString empresa = Opcoes.Empresa;
    // The writer takes day counts, while the queries further down format the original option texts
    // for SQL.
    const sped::TDateTime inicio = DiasDeData(ConverterTextoData(Opcoes.Inicio));
    const sped::TDateTime fim = DiasDeData(ConverterTextoData(Opcoes.Fim));
    // From "31/03/2024" this takes "03/2024", the same form as mes_ref in the users' tables. The
    // end date decides, so a period across two months uses the obligations of the later one.
    const QString mesReferencia = Opcoes.Fim.mid(3, 7);  // mm/yyyy

    // The company's own ICMS.
    blocoE->ObterRegistroE001()->IND_MOV = sped::imComDados;
    sped::TRegistroE100 *e100 = blocoE->CriarRegistroE100();
    e100->DT_INI = inicio;
    e100->DT_FIN = fim;

    sped::TRegistroE110 *e110 = blocoE->ObterRegistroE110();
    // The parts are added as doubles and converted once. They were accumulated while the other
    // blocks were gathered, so this section has to run after them.
    e110->VL_TOT_DEBITOS =
        Currency::fromDouble(Totais.TotalDebitosC190 + Totais.TotalDebitosC390 + Totais.TotalDebitosC320);
    // No adjustments or reversals are gathered here. The fields are set to zero explicitly and
    // still take part in the balance below, so filling one later changes the result accordingly.
    e110->VL_AJ_DEBITOS = e110->VL_TOT_AJ_DEBITOS = e110->VL_ESTORNOS_CRED = Currency();
    e110->VL_TOT_CREDITOS = Currency::fromDouble(Totais.TotalCreditosC190 + Totais.TotalCreditosD190);
    e110->VL_AJ_CREDITOS = e110->VL_TOT_AJ_CREDITOS = e110->VL_ESTORNOS_DEB = e110->VL_SLD_CREDOR_ANT =
        e110->VL_TOT_DED = Currency();
    // Debits minus credits. Debits of 1000.00 and credits of 750.00 give 250.00 to collect;
    // credits of 1200.00 give -200.00, carried forward as a credit of 200.00.
    const Currency saldo =
        (e110->VL_TOT_DEBITOS + e110->VL_AJ_DEBITOS + e110->VL_TOT_AJ_DEBITOS + e110->VL_ESTORNOS_CRED) -
        (e110->VL_TOT_CREDITOS + e110->VL_AJ_CREDITOS + e110->VL_TOT_AJ_CREDITOS + e110->VL_ESTORNOS_DEB +
         e110->VL_SLD_CREDOR_ANT);
    // A balance of exactly zero takes this branch and leaves both fields at zero. At most one of
    // them is ever positive.
    if (saldo >= Currency()) {
        e110->VL_SLD_APURADO = saldo.arredondado(2);
        e110->VL_SLD_CREDOR_TRANSPORTAR = Currency();
    } else {
        e110->VL_SLD_APURADO = Currency();
        e110->VL_SLD_CREDOR_TRANSPORTAR = -saldo;  // exact, not rounded
    }
    // Deductions come off after the balance is rounded, so the amount to collect starts from the
    // figure written in E110.
    e110->VL_ICMS_RECOLHER = e110->VL_SLD_APURADO - e110->VL_TOT_DED;
    e110->DEB_ESP = Currency();
    // The target that the E116 records have to add up to, and the figure quoted in the messages.
    const Currency valorRecolher = e110->VL_ICMS_RECOLHER + e110->DEB_ESP;

    // Obligations of the month kept by the user, this company's only; they pay what E110 says is
    // due (the amount to collect plus the extra-appraisal debits).
    const auto critica = [this](const QString &l) { AdicionarCritica(l); };
    // Starts at the full amount, so with the option off, or the query not opened, the whole tax is
    // reported as having no obligation.
    Currency semE116 = valorRecolher;
    if (Opcoes.RegistroE116) {
        QSqlQuery q;
        // The sort by due date is what PagarObrigacoes relies on: it decides which rows keep their
        // own amount and which one is last.
        const QString sql = QStringLiteral("select * from registroe116 where mes_ref=") + ColocarAspas(mesReferencia) +
                            QStringLiteral(" and empresa=") + ColocarAspas(empresa) +
                            QStringLiteral(" order by dt_vcto");
        if (AbreSql(q, &ZvDb->Rede, sql))
            semE116 = PagarObrigacoes<sped::TRegistroE116>(
                q, valorRecolher, QStringLiteral("Registro E116"),
                QStringLiteral(" (ICMS a recolher do período ") + Valor(valorRecolher) +
                    QStringLiteral("; os registros E116 somam o ICMS a recolher)"),
                fim, [&] { return blocoE->CriarRegistroE116(); }, critica);
    }
    // Tax to pay with no obligation for it: the validator refuses such a file.
    if (semE116 > Currency())
        AdicionarCritica(QStringLiteral("ICMS a recolher do período ") + Valor(semE116) +
                         QStringLiteral(" sem registro E116: ") +
                         (Opcoes.RegistroE116 ? QStringLiteral("nenhuma obrigação da empresa do mês ") + mesReferencia +
                                                    QStringLiteral(" na página \"Registro E116 - Arquivo local\"")
                                              : QStringLiteral("marque \"Inserir Registro E116\" e informe a "
                                                               "obrigação do mês ") +
                                                    mesReferencia));
    // Stands outside the test for uncovered tax, so a row with a bad month is named even when
    // nothing is due. It can also explain the message above, since such a row matches no month.
    if (Opcoes.RegistroE116)
        NomearMesesInvalidos(QStringLiteral("registroe116"), QStringLiteral("Registro E116"), empresa, critica);

    // ICMS by tax substitution, one assessment per state.
    {
        // The work table is in the local database and the users' obligations in the network one,
        // hence the two connections in this loop.
        QSqlQuery estados;
        if (AbreSql(estados, &ZvDb->Local, QStringLiteral("select * from icmssttemp order by recno"))) {
            while (estados.next()) {
                const QString uf = Texto(estados, "uf");
                // E200, then E210, then the E250 rows: the sequence is repeated for every state so
                // that each obligation falls under its own assessment.
                sped::TRegistroE200 *e200 = blocoE->CriarRegistroE200();
                e200->UF = uf;
                e200->DT_INI = inicio;
                e200->DT_FIN = fim;

                sped::TRegistroE210 *e210 = blocoE->CriarRegistroE210();
                e210->IND_MOV_ST = 1;
                e210->VL_SLD_CRED_ANT_ST = Currency();
                // Returns and refunds of this state's own documents only.
                e210->VL_DEVOL_ST = DinheiroCampo(estados, "vldevolucao");
                e210->VL_RESSARC_ST = DinheiroCampo(estados, "vlressarcimento");
                // ICMS-ST of the state's entries counts as a credit, and that of its outgoing
                // documents, below, as the tax withheld.
                e210->VL_OUT_CRED_ST = DinheiroCampo(estados, "vlentrada");
                e210->VL_AJ_CREDITOS_ST = Currency();
                e210->VL_RETENCAO_ST = DinheiroCampo(estados, "vlsaida");
                e210->VL_OUT_DEB_ST = e210->VL_AJ_DEBITOS_ST = Currency();
                // With 500.00 withheld, 50.00 returned and 120.00 on entries, 330.00 is owed. If
                // the entries were 620.00, the result would be -170.00, a credit to carry over.
                const Currency devedor =
                    (e210->VL_RETENCAO_ST + e210->VL_OUT_DEB_ST + e210->VL_AJ_DEBITOS_ST) -
                    (e210->VL_SLD_CRED_ANT_ST + e210->VL_DEVOL_ST + e210->VL_RESSARC_ST + e210->VL_OUT_CRED_ST +
                     e210->VL_AJ_CREDITOS_ST);
                // Holds the balance before deductions, despite its name's resemblance to the
                // previous credit VL_SLD_CRED_ANT_ST. A credit balance counts as zero here and
                // goes to the carried-over field instead.
                e210->VL_SLD_DEV_ANT_ST = devedor >= Currency() ? devedor : Currency();
                e210->VL_DEDUCOES_ST = Currency();
                e210->VL_ICMS_RECOL_ST = e210->VL_SLD_DEV_ANT_ST - e210->VL_DEDUCOES_ST;
                // The credit carried over is cut, not rounded, to two decimals.
                e210->VL_SLD_CRED_ST_TRANSPORTAR = devedor < Currency() ? (-devedor).truncado(2) : Currency();
                e210->DEB_ESP_ST = Currency();

                // The state's obligations pay what its E210 says is due, as E116 does for E110.
                const Currency devido = e210->VL_ICMS_RECOL_ST + e210->DEB_ESP_ST;
                // As with semE116, the full amount stands until the rows have paid it.
                Currency semE250 = devido;
                if (Opcoes.RegistroE250) {
                    QSqlQuery q;
                    // The state is part of the filter, so each E210 is paid only by rows typed for
                    // its own state.
                    const QString sql = QStringLiteral("select * from registroe250 where mes_ref=") +
                                        ColocarAspas(mesReferencia) + QStringLiteral(" and uf=") + ColocarAspas(uf) +
                                        QStringLiteral(" and empresa=") + ColocarAspas(empresa) +
                                        QStringLiteral(" order by dt_vcto");
                    if (AbreSql(q, &ZvDb->Rede, sql))
                        semE250 = PagarObrigacoes<sped::TRegistroE250>(
                            q, devido, QStringLiteral("Registro E250 da UF ") + uf,
                            QStringLiteral(" (ICMS-ST a recolher da UF no período ") + Valor(devido) +
                                QStringLiteral("; os registros E250 somam o ICMS-ST a recolher)"),
                            fim, [&] { return blocoE->CriarRegistroE250(); }, critica);
                }
                // Not reached by a state with a credit balance, whose amount due is zero.
                if (semE250 > Currency())
                    AdicionarCritica(
                        QStringLiteral("ICMS-ST a recolher da UF ") + uf + QStringLiteral(" no período ") +
                        Valor(semE250) + QStringLiteral(" sem registro E250: ") +
                        (Opcoes.RegistroE250 ? QStringLiteral("nenhuma obrigação da empresa para a UF do mês ") +
                                                   mesReferencia +
                                                   QStringLiteral(" na página \"Registro E250 - Arquivo local\"")
                                             : QStringLiteral("marque \"Inserir Registro E250\" e informe a "
                                                              "obrigação da UF do mês ") +
                                                   mesReferencia));
            }
        }
    }

    // E250 hangs under its state's E210, made only for states with ICMS-ST in the period.
    if (Opcoes.RegistroE250) {
        // Collects the states that received an E210 above, already quoted for the SQL list.
        QStringList ufs;
        QSqlQuery estados;
        if (AbreSql(estados, &ZvDb->Local, QStringLiteral("select uf from icmssttemp")))
            while (estados.next()) ufs << ColocarAspas(Texto(estados, "uf"));
        QString sql = QStringLiteral("select uf,vl_or,dt_vcto from registroe250 where mes_ref=") +
                      ColocarAspas(mesReferencia) + QStringLiteral(" and empresa=") + ColocarAspas(empresa);
        // An empty list would make "not in ()", which MySQL rejects; without the clause every row
        // of the month is named, as no state has an E210. Null is tested separately because null
        // "not in" a list is not true and the row would vanish silently.
        if (!ufs.isEmpty()) sql += QStringLiteral(" and (uf is null or uf not in (") + ufs.join(u',') + QStringLiteral("))");
        QSqlQuery q;
        if (AbreSql(q, &ZvDb->Rede, sql + QStringLiteral(" order by uf,dt_vcto")))
            while (q.next())
                AdicionarCritica(QStringLiteral("Registro E250 da UF ") + Texto(q, "uf") + QStringLiteral(" de valor ") +
                                 Valor(DinheiroCampo(q, "vl_or")) + QStringLiteral(" e vencimento ") +
                                 DataBr(Dia(q, "dt_vcto")) +
                                 QStringLiteral(" não escrito: sem ICMS-ST da UF no período (sem registro E210)"));
        // Called after the loop over the states, so each bad row is named once and not once per
        // state.
        NomearMesesInvalidos(QStringLiteral("registroe250"), QStringLiteral("Registro E250"), empresa, critica);
    }

    // Rate difference and poverty fund, one assessment per state.
    {
        QSqlQuery estados;
        // The grouping yields each state once, however many rows the work table has for it; the
        // amounts are summed per state further down.
        if (AbreSql(estados, &ZvDb->Local, QStringLiteral("select uf from difalpiscofins group by uf"))) {
            while (estados.next()) {
                const QString uf = Texto(estados, "uf");
                sped::TRegistroE300 *e300 = blocoE->CriarRegistroE300();
                e300->UF = uf;
                e300->DT_INI = inicio;
                e300->DT_FIN = fim;
                QSqlQuery soma;
                if (!AbreSql(soma, &ZvDb->Local,
                             QStringLiteral("select sum(valor) as valor,sum(fcpvalor) fcpvalor from difalpiscofins "
                                            "where uf=") +
                                 ColocarAspas(uf)))
                    continue;
                // A sum without grouping returns one row even when nothing matches, so this is
                // only a guard for the fetch.
                if (!soma.next()) continue;
                const Currency difal = DinheiroCampo(soma, "valor"), fcp = DinheiroCampo(soma, "fcpvalor");
                sped::TRegistroE310 *e310 = blocoE->CriarRegistroE310();
                e310->IND_MOV_FCP_DIFAL = 1;
                // No credits, previous balance or deductions enter here, so the same sum is at
                // once the debits, the balance and the amount to collect. Rows of 30.00 and 12.50
                // for a state put 42.50 in all three.
                e310->VL_TOT_DEBITOS_DIFAL = e310->VL_SLD_DEV_ANT_DIFAL = e310->VL_RECOL_DIFAL = difal;
                e310->VL_TOT_DEB_FCP = e310->VL_SLD_DEV_ANT_FCP = e310->VL_RECOL_FCP = fcp;
            }
        }
    }

    // IPI, for an industrial company.
    if (!Opcoes.AtividadeIndustrial) return;
    // Everything from here on, including the user's E520 and E530 rows, is reached for an
    // industrial company only.
    AvancarEtapa();

    // Builds one half of the union for a document table and its item table; both halves must
    // return the same columns in the same order. The item's natureza wins over the document's when
    // it is filled. The null-safe <=> lets documents and items without a maquina still match,
    // which a plain = would lose.
    auto metade = [&](const QString &documento, const QString &itens) {
        const QString d = documento + QLatin1Char('.');
        return QStringLiteral("select ") + itens + ".precovenda," + itens + ".qtde," + itens + ".total," + itens +
               ".ipi," + itens + ".vlipi," + itens + ".ipicst,if(" + itens + ".natureza<>'' and " + itens +
               ".natureza is not null," + itens + ".natureza," + d + "natureza) as natureza from " + itens +
               " inner join " + documento + " on " + d + "numero=" + itens + ".numero and " + d + "maquina<=>" +
               itens + ".maquina and " + sql_sped::Contido(d + "tipo", TiposMovimento) + " and (" + d +
               "serie<>'D1' or " + d + "serie is null or " + d + "serie<>'2' or " + d + "serie<>'02') and " + d +
               CondicaoPeriodoIni + " and " + d + CondicaoPeriodoFim + " and " + d + "empresa=" +
               ColocarAspas(empresa) + " and " + d + "nf<>'' and " + d + "nf is not null where " + itens +
               ".ipicst is not null and " + itens + ".ipicst<>''";
    };
    // "union all" keeps identical item lines, which a plain union would merge and so drop from the
    // sums. The grouping gives one E510 for each pair of natureza and ipicst, across sales and
    // service orders.
    const QString sqlIpi =
        QStringLiteral("select precovenda,sum(qtde) as qtde,sum(total) as total,natureza,ipi,sum(vlipi) as vlipi,"
                       "ipicst from (") +
        metade(QStringLiteral("venda"), QStringLiteral("vendadet")) + QStringLiteral(" union all ") +
        metade(QStringLiteral("os"), QStringLiteral("osdet")) + QStringLiteral(" ) as x group by natureza,ipicst ");
    // Shared by the item lines and the user's assessments: whichever comes first opens the E500,
    // and with neither of them none is written.
    sped::TRegistroE500 *e500 = nullptr;
    auto criarE500 = [&] {
        e500 = blocoE->CriarRegistroE500();
        e500->IND_APUR = 0;
        e500->DT_INI = inicio;
        e500->DT_FIN = fim;
    };
    {
        QSqlQuery linhas;
        if (AbreSql(linhas, &ZvDb->Rede, sqlIpi)) {
            // Qt gives -1 when the driver cannot tell the number of rows; the progress bar then
            // gets 0.
            const int quantidade = std::max(linhas.size(), 0);
            DefinirProgresso(0, quantidade);
            int posicao = 0;
            while (linhas.next()) {
                // Opened on the first row rather than before the query, so an empty result leaves
                // no E500 behind.
                if (!e500) criarE500();
                sped::TRegistroE510 *e510 = blocoE->CriarRegistroE510();
                e510->CFOP = blococ::CfopDe(Texto(linhas, "natureza"));
                e510->CST_IPI = Texto(linhas, "ipicst");
                e510->VL_CONT_IPI = DinheiroCampo(linhas, "total");
                e510->VL_BC_IPI = DinheiroCampo(linhas, "total");
                e510->VL_IPI = DinheiroCampo(linhas, "vlipi");
                DefinirProgresso(++posicao);
                ProcessarEventos();
            }
        }
    }

    // Probes the users' table and creates it when the probe fails. This has to come before the
    // queries below, which all read it.
    if (!ExisteArquivoMySql(ZvDb->Rede, QStringLiteral("select recno from spedE520_E530 limit 0,1")) && GenericoDb)
        GenericoDb->CriaSpedE520_E530();

    // Rows of the period the file cannot take are named, so the user can mend them.
    QSqlQuery fora;
    // Picks two kinds of row: those without a usable date, where a zero date counts as missing,
    // and those dated in the period that lack a company or are an E530 without an E520 of the same
    // company and date. The message code reads columns 1, 3 and 4 by position, so the order of the
    // select list must be kept.
    if (AbreSql(fora, &ZvDb->Rede,
                QStringLiteral("select a.registro,a.data,a.recno,coalesce(a.empresa,'')='' sem_empresa, "
                               "(a.data is null or a.data<'1000-01-01') sem_data from spedE520_E530 a where "
                               "((a.data is null or a.data<'1000-01-01') and (coalesce(a.empresa,'')='' or a.empresa=") +
                    ColocarAspas(empresa) + QStringLiteral(")) or (a.data>=") + FormatarDataSql(Opcoes.Inicio) +
                    QStringLiteral(" and a.data<=") + FormatarDataSql(Opcoes.Fim) +
                    QStringLiteral(" and (coalesce(a.empresa,'')='' or (a.empresa=") + ColocarAspas(empresa) +
                    QStringLiteral(" and a.registro='E530' and not exists (select 1 from spedE520_E530 b where "
                                   "b.registro='E520' and b.empresa=a.empresa and b.data=a.data)))) "
                                   "order by a.data,a.recno")))
        while (fora.next()) {
            // A row without date belongs to no period: it is named in every run of its company.
            const bool semData = fora.value(4).toInt() != 0;
            // A row can have several defects but gets one reason: the missing date comes first,
            // then the missing company, then the missing E520.
            AdicionarCritica(QStringLiteral("Registro ") + Texto(fora, "registro") +
                             (semData ? QString()
                                      : QStringLiteral(" de ") +
                                            fora.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy"))) +
                             QStringLiteral(" (Recno ") + Texto(fora, "recno") + QStringLiteral(") não gerado: ") +
                             (semData                      ? QStringLiteral("sem data.")
                              : fora.value(3).toInt() != 0 ? QStringLiteral("sem empresa.")
                                                           : QStringLiteral("sem registro E520 na mesma data.")));
        }

    QSqlQuery apuracoes;
    // Used for both the E520 and the E530 query, so adjustments come from the same company as
    // their assessment.
    const QString condicaoEmpresa = QStringLiteral(" and empresa=") + ColocarAspas(empresa);
    if (!AbreSql(apuracoes, &ZvDb->Rede,
                 QStringLiteral("select * from spedE520_E530 where registro='E520' and data>=") +
                     FormatarDataSql(Opcoes.Inicio) + QStringLiteral(" and data<=") + FormatarDataSql(Opcoes.Fim) +
                     condicaoEmpresa))
        return;
    DefinirProgresso(0, std::max(apuracoes.size(), 0));
    int posicao = 0;
    while (apuracoes.next()) {
        // The assessment hangs under an E500: a period with no IPI line still carries the user's
        // assessment, so the E500 is opened for it.
        if (!e500) criarE500();
        sped::TRegistroE520 *e520 = blocoE->CriarRegistroE520();
        // The amounts are taken as the user typed them; nothing is recalculated from the E510
        // lines or compared with them.
        e520->VL_SD_ANT_IPI = DinheiroCampo(apuracoes, "VL_SD_ANT_IPI");
        e520->VL_DEB_IPI = DinheiroCampo(apuracoes, "VL_DEB_IPI");
        e520->VL_CRED_IPI = DinheiroCampo(apuracoes, "VL_CRED_IPI");
        e520->VL_OD_IPI = DinheiroCampo(apuracoes, "VL_OD_IPI");
        e520->VL_OC_IPI = DinheiroCampo(apuracoes, "VL_OC_IPI");
        e520->VL_SC_IPI = DinheiroCampo(apuracoes, "VL_SC_IPI");
        e520->VL_SD_IPI = DinheiroCampo(apuracoes, "VL_SD_IPI");

        QSqlQuery ajustes;
        // Date and company are the only link between an assessment and its adjustments, so the
        // date of the current E520 selects its E530 rows.
        const QString data = FormatarDataSql(Texto(apuracoes, "Data"));
        if (AbreSql(ajustes, &ZvDb->Rede,
                    QStringLiteral("select * from spedE520_E530 where registro='E530' and data=") + data +
                        condicaoEmpresa)) {
            while (ajustes.next()) {
                sped::TRegistroE530 *e530 = blocoE->CriarRegistroE530();
                // Only the exact text "0" gives 0; anything else, an empty column included,
                // becomes 1.
                e530->IND_AJ = Texto(ajustes, "IND_AJ") == QLatin1String("0") ? 0 : 1;
                e530->VL_AJ = DinheiroCampo(ajustes, "VL_AJ");
                e530->COD_AJ = Texto(ajustes, "COD_AJ");
                const QString documento = Texto(ajustes, "IND_DOC");
                // Compares the whole text, unlike OrigemProcesso, which searches inside it. "0",
                // an empty column and unknown codes end up as opaSefaz, so opaNenhum is not used
                // here.
                e530->IND_DOC = documento == QLatin1String("1")   ? sped::opaJusticaFederal
                                : documento == QLatin1String("2") ? sped::opaJusticaEstadual
                                : documento == QLatin1String("9") ? sped::opaOutros
                                                                  : sped::opaSefaz;
                e530->NUM_DOC = Texto(ajustes, "NUM_DOC");
                e530->DESCR_AJ = Texto(ajustes, "DESCR_AJ");
            }
        }
        // Advances per assessment, matching the maximum set from the E520 query; the adjustments
        // are not counted.
        DefinirProgresso(++posicao);
        ProcessarEventos();
    }
}

}  // namespace zv
