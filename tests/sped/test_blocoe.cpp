// Block E gathering on a fixture period (March 2025): the ICMS assessment from the period
// totals, the obligations kept by the user, the ICMS-ST and DIFAL/FCP assessments per state and
// the IPI assessment of an industrial company, checked on the written file.
#include "test_blocod_apoio.h"

#include "sped/writer/ZvEFDBloco_E_Class.h"

#include "base/funcoestexto.h"

#include <QtCore/QRegularExpression>

using namespace zv;
using namespace zv::teste;

namespace {

// Block E cases set the run's totals, scratch rows or user tables, call GerarBlocoE and then look
// at the records in memory, the written lines or the criticisms. Records in memory have to be read
// before Gravar, since writing resets them.
class BlocoESped : public BlocosDE {
protected:
    void SetUp() override {
        BlocosDE::SetUp();
        // The return in the base SetUp leaves only that function, so a failed or skipped setup has
        // to be caught again here before the run's objects are used.
        if (HasFatalFailure() || IsSkipped()) return;
        geracao->BlocoE = true;
    }
    // Adds one obligation as the user would keep it. The month is given as 03/2025 and comes out
    // as 032025, the padded note comes out trimmed, and of indProc only the leading digit is
    // written ("9- Outros" gives 9).
    void Obrigacao(const QString &tabela, const QString &empresa, const QString &mes, double valor,
                   const QString &vencimento, const QString &indProc, const QString &uf = {}) {
        // The uf column is named only when a state is given, so the same helper serves
        // registroe116, filled without one, and registroe250, kept per state.
        Preparar("insert into " + tabela + " (empresa,mes_ref,vl_or,dt_vcto,cod_or,cod_rec,num_proc,ind_proc,proc," +
                 "txt_compl" + (uf.isEmpty() ? "" : ",uf") + ") values ('" + empresa + "','" + mes + "'," +
                 QString::number(valor) + ",'" + vencimento + "','000','1000-1','77','" + indProc +
                 "','P1','  nota  '" + (uf.isEmpty() ? "" : ",'" + uf + "'") + ")");
    }
    // Generates and writes in one go, so the records can no longer be inspected afterwards; cases
    // that need them call GerarBlocoE and Gravar separately.
    QStringList GerarE() {
        geracao->GerarBlocoE();
        return Bloco(Gravar(), "|E");
    }
};

TEST_F(BlocoESped, ApuracaoDoIcmsComObrigacoesDaEmpresa) {
    // Debits are 900 + 60 + 40 = 1000,00 and credits 350 + 50 = 400,00, which leaves 600,00 to
    // collect. Each total has a different amount, so one left out of the sum shows in E110.
    geracao->Totais.TotalDebitosC190 = 900;
    geracao->Totais.TotalDebitosC390 = 60;
    geracao->Totais.TotalDebitosC320 = 40;
    geracao->Totais.TotalCreditosC190 = 350;
    geracao->Totais.TotalCreditosD190 = 50;
    geracao->Opcoes.RegistroE116 = true;
    // Due-date order, up to the amount to collect (600,00): 500 and 100 pay it all.
    Obrigacao("registroe116", "LOJA", "03/2025", 700, "2025-04-20", "");
    // The 700 row due on the 20th went in first, so insertion order would give it the whole
    // 600,00. By due date this one comes first and the 700 finds nothing left.
    Obrigacao("registroe116", "LOJA", "03/2025", 500, "2025-04-10", "9- Outros");
    Obrigacao("registroe116", "LOJA", "03/2025", 100, "2025-04-15", "2- Justiça Estadual");
    // Another company's row and another month's: not this run's.
    Obrigacao("registroe116", "OUTRA", "03/2025", 800, "2025-04-11", "9- Outros");
    Obrigacao("registroe116", "LOJA", "02/2025", 800, "2025-03-11", "9- Outros");

    // E990 counts the block's lines with itself included: E001, E100, E110, two E116 and E990 make
    // 6.
    EXPECT_EQ(GerarE(),
              QStringList({"|E001|0|", "|E100|01032025|31032025|",
                           "|E110|1000,00|0,00|0,00|0,00|400,00|0,00|0,00|0,00|0,00|600,00|0,00|600,00|0,00|0,00|",
                           "|E116|000|500,00|10042025|1000-1|77|9|P1|nota|032025|",
                           "|E116|000|100,00|15042025|1000-1|77|2|P1|nota|032025|", "|E990|6|"}));
}

// The obligations add up to the amount to collect (600,00), whatever the user kept: each row
// its own amount while it fits, the last row the rest, none beyond what is due.
TEST_F(BlocoESped, ObrigacoesSomamOValorARecolher) {
    // With 600 due, {400, 400, 100} writes 400, cuts the second row to the remaining 200 and drops
    // the third. In {200, 300} the last row is raised to 400 to close the sum. A row of 0 is not
    // written, so {0, 100, 100} gives 100 and 500.
    const struct {
        QList<double> mantidos;   // the user's rows, in due-date order
        QList<qint64> gravados;   // VL_OR of the E116 rows, in reais
    } casos[] = {
        {{200, 300}, {200, 400}},
        {{700, 100}, {600}},
        {{100, 200, 250}, {100, 200, 300}},
        {{400, 400, 100}, {400, 200}},
        {{0, 100, 100}, {100, 500}},
        {{700}, {600}},
    };
    geracao->Opcoes.RegistroE116 = true;
    for (const auto &c : casos) {
        // The user's rows and the block's records both outlive a case; without clearing them here
        // and below, the next case would also count the previous one's obligations.
        Preparar("delete from registroe116");
        for (int i = 0; i < c.mantidos.size(); ++i)
            Obrigacao("registroe116", "LOJA", "03/2025", c.mantidos[i], QStringLiteral("2025-04-%1").arg(10 + i), "9");
        escritor->Bloco_E()->ReiniciarRegistros();
        geracao->Totais.TotalDebitosC190 = 1000;
        geracao->Totais.TotalCreditosC190 = 400;
        geracao->GerarBlocoE();
        const sped::TRegistroE110 *e110 = escritor->Bloco_E()->ObterRegistroE110();
        QList<qint64> gravados;
        Currency soma;
        for (int i = 0; i < e110->RegistroE116.Count(); ++i) {
            // raw() is in ten-thousandths, so dividing by 10000 gives whole reais and drops any
            // cents. The exact comparison of soma below catches a difference in cents that this
            // list would hide.
            gravados << e110->RegistroE116.ObterItem(i)->VL_OR.raw() / 10000;
            soma += e110->RegistroE116.ObterItem(i)->VL_OR;
        }
        EXPECT_EQ(gravados, c.gravados) << c.mantidos.size();
        // What the rows must add up to includes the special debits, not just the ICMS to collect.
        EXPECT_EQ(soma, e110->VL_ICMS_RECOLHER + e110->DEB_ESP);
    }
}

TEST_F(BlocoESped, SemValorARecolherNaoHaObrigacoes) {
    // In turn: nothing due; credits above debits, where the 50,00 left goes to the carried-over
    // field and nothing is collected; a credit under one cent, which still leaves 100,00 written
    // and one obligation; and an amount due with the E116 option off.
    const struct { double debitos, creditos; bool marcado; const char *e110; int e116; } casos[] = {
        {0, 0, true, "|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|", 0},
        {100, 150, true, "|E110|100,00|0,00|0,00|0,00|150,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|50,00|0,00|", 0},
        {100, 0.004, true, "|E110|100,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|100,00|0,00|100,00|0,00|0,00|", 1},
        {100, 0, false, "|E110|100,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|100,00|0,00|100,00|0,00|0,00|", 0},
    };
    // One row of 10,00 stays for every case, so a count of 0 comes from the amount due or from the
    // option, not from a lack of obligations.
    Obrigacao("registroe116", "LOJA", "03/2025", 10, "2025-04-10", "0");
    for (const auto &c : casos) {
        escritor->Bloco_E()->ReiniciarRegistros();
        geracao->Totais.TotalDebitosC190 = c.debitos;
        geracao->Totais.TotalCreditosC190 = c.creditos;
        geracao->Opcoes.RegistroE116 = c.marcado;
        geracao->GerarBlocoE();
        const sped::TRegistroE110 *e110 = escritor->Bloco_E()->ObterRegistroE110();
        // Counted before Gravar, which resets the records.
        EXPECT_EQ(e110->RegistroE116.Count(), c.e116) << c.e110;
        const QStringList linhas = Bloco(Gravar(), "|E");
        EXPECT_EQ(linhas.filter("|E110|"), QStringList{QString::fromLatin1(c.e110)});
        // No ICMS-ST or DIFAL rows were put in the scratch tables, so no state's E200 or E300 may
        // be opened.
        EXPECT_TRUE(linhas.filter("|E200|").isEmpty() && linhas.filter("|E300|").isEmpty());
    }
}

TEST_F(BlocoESped, SubstituicaoTributariaPorEstadoComObrigacoes) {
    // The period's returns and refunds are all SP's: PR's assessment takes none of them.
    geracao->Totais.TotalDevolucaoSt = 2.5;
    geracao->Totais.TotalRessarcimentoSt = 1.5;
    geracao->Opcoes.RegistroE250 = true;
    // SP owes 100 less its entries 10, returns 2,50 and refunds 1,50, that is 86,00. If the period
    // totals above were charged to each state, PR's E210 would show the 2,50 and 1,50 too.
    ExecutaSqlLocal("insert into icmssttemp (uf,vlentrada,vlsaida,vldevolucao,vlressarcimento) values "
                    "('SP',10,100,2.5,1.5),('PR',10.005,4,0,0)");
    Obrigacao("registroe250", "LOJA", "03/2025", 96, "2025-04-09", "9- Outros", "SP");  // 86,00 is due
    Obrigacao("registroe250", "OUTRA", "03/2025", 50, "2025-04-09", "9- Outros", "SP");
    // RS has no ICMS-ST in the period, hence no E200 to hang this obligation on, and it must not
    // reach SP or PR.
    Obrigacao("registroe250", "LOJA", "03/2025", 30, "2025-04-09", "1", "RS");

    // PR: credits 10,005 above 4,00 by 6,005, carried over cut to 6,00.
    geracao->GerarBlocoE();
    // SP comes first here, so item 1 is PR. It is read before Gravar empties the records.
    const sped::TRegistroE210 *pr =
        escritor->Bloco_E()->ObterRegistroE001()->RegistroE200.ObterItem(1)->RegistroE210.ObterItem(0);
    // The credit keeps its third decimal in memory (10,0050) and is rounded to 10,01 only in the
    // file, while the balance carried over is already cut to 6,00 in the record.
    EXPECT_EQ(pr->VL_OUT_CRED_ST.raw(), 100050);
    EXPECT_EQ(pr->VL_SLD_CRED_ST_TRANSPORTAR.raw(), 60000);
    // Skips E001, E100 and E110 and takes the five lines of the two states.
    EXPECT_EQ(Bloco(Gravar(), "|E").mid(3, 5),
              QStringList({"|E200|SP|01032025|31032025|",
                           "|E210|1|0,00|2,50|1,50|10,00|0,00|100,00|0,00|0,00|86,00|0,00|86,00|0,00|0,00|",
                           "|E250|000|86,00|09042025|1000-1|77|9|P1|nota|032025|",
                           "|E200|PR|01032025|31032025|",
                           "|E210|1|0,00|0,00|0,00|10,01|0,00|4,00|0,00|0,00|0,00|0,00|0,00|6,00|0,00|"}));
    // The message must give both amounts, typed 96,00 and written 86,00. It is looked for among
    // the criticisms, so others beside it do not fail the test.
    EXPECT_TRUE(criticas.contains("Registro E250 da UF SP de vencimento 09/04/2025: valor digitado 96,00, valor "
                                  "escrito 86,00 (ICMS-ST a recolher da UF no período 86,00; os registros E250 somam o "
                                  "ICMS-ST a recolher)"))
        << criticas.join("\n").toStdString();
}

// Each state's E250 rows add up to the ICMS-ST its E210 says is due, as the E116 rows do for
// E110; every row written otherwise than typed, or left out, is named on "Obs".
TEST_F(BlocoESped, ObrigacoesE250SomamOIcmsStDaUf) {
    // With 7,20 due: 7,20 and 5 leave nothing for the second row, which is reported as not
    // written; 5 and 5 cut the second to 2,20; 3 and 4,20 fit exactly and say nothing; a lone 2 is
    // raised to 7,20 and reported.
    const struct {
        QList<double> mantidos;  // the user's SP rows, in due-date order
        QStringList e250;        // VL_OR written
        QStringList obs;         // what "Obs" says of them
    } casos[] = {
        {{7.2, 5}, {"7,20"}, {"vencimento 10/04/2025: valor digitado 5,00, não escrito"}},
        {{5, 5}, {"5,00", "2,20"}, {"vencimento 10/04/2025: valor digitado 5,00, valor escrito 2,20"}},
        {{3, 4.2}, {"3,00", "4,20"}, {}},
        {{2}, {"7,20"}, {"vencimento 09/04/2025: valor digitado 2,00, valor escrito 7,20"}},
    };
    geracao->Opcoes.RegistroE250 = true;
    // Filled once, outside the loop: generating does not use the row up, and each case finds the
    // same 7,20 due.
    ExecutaSqlLocal("insert into icmssttemp (uf,vlentrada,vlsaida,vldevolucao,vlressarcimento) values "
                    "('SP',0,7.2,0,0)");
    for (const auto &c : casos) {
        Preparar("delete from registroe250");
        // The first date is built as 2025-04-9, with a one-digit day, and is expected back as
        // 09/04/2025. The order must follow the date: as text it would sort after 2025-04-10 and
        // the rows would swap amounts.
        for (int i = 0; i < c.mantidos.size(); ++i)
            Obrigacao("registroe250", "LOJA", "03/2025", c.mantidos[i], QStringLiteral("2025-04-%1").arg(9 + i),
                      "9", "SP");
        // Without this, ObterItem(0) below would still be the first case's SP record.
        escritor->Bloco_E()->ReiniciarRegistros();
        // The whole list is compared at the end of the case, so messages of earlier cases have to
        // go.
        criticas.clear();
        geracao->GerarBlocoE();
        const sped::TRegistroE210 *e210 =
            escritor->Bloco_E()->ObterRegistroE001()->RegistroE200.ObterItem(0)->RegistroE210.ObterItem(0);
        EXPECT_EQ(e210->VL_ICMS_RECOL_ST.raw(), 72000);
        QStringList e250;
        for (int i = 0; i < e210->RegistroE250.Count(); ++i)
            e250 << FormatarNumero(e210->RegistroE250.ObterItem(i)->VL_OR.toDouble(), 2);
        EXPECT_EQ(e250, c.e250) << c.mantidos.size();
        QStringList obs;
        for (const QString &o : c.obs)
            obs << "Registro E250 da UF SP de " + o +
                       " (ICMS-ST a recolher da UF no período 7,20; os registros E250 somam o ICMS-ST a recolher)";
        EXPECT_EQ(criticas, obs);
    }
}

// An obligation written without its code or its revenue code, or due before the period ends, is
// named on "Obs".
TEST_F(BlocoESped, ObrigacaoSemCodigoOuVencidaAntesDoFimENomeada) {
    geracao->Totais.TotalDebitosC190 = 100;
    geracao->Opcoes.RegistroE116 = true;
    // The first row has an empty cod_or and a cod_rec of one blank, and both count as missing. The
    // amounts 40 + 60 meet the 100,00 due, so no message about changed amounts mixes in.
    Preparar("insert into registroe116 (empresa,mes_ref,vl_or,dt_vcto,cod_or,cod_rec,ind_proc) values "
             "('LOJA','03/2025',40,'2025-03-01','',' ','9- Outros'),"
             "('LOJA','03/2025',60,'2025-04-10','000','1000-1','9- Outros')");
    geracao->GerarBlocoE();
    const sped::TRegistroE110 *e110 = escritor->Bloco_E()->ObterRegistroE110();
    ASSERT_EQ(e110->RegistroE116.Count(), 2);
    // Qt compares a null and an empty string as equal, so this accepts either.
    EXPECT_EQ(e110->RegistroE116.ObterItem(0)->COD_OR, QString());
    EXPECT_EQ(e110->RegistroE116.ObterItem(0)->VL_OR.raw(), 400000);
    // The faulty row is still written, with one message per fault, and the complete second row
    // gets none.
    EXPECT_EQ(criticas, QStringList({"Registro E116 de vencimento 01/03/2025: escrito sem o código da obrigação a "
                                     "recolher",
                                     "Registro E116 de vencimento 01/03/2025: escrito sem o código de receita",
                                     "Registro E116 de vencimento 01/03/2025: vencimento antes do fim do período "
                                     "(31/03/2025)"}));
}

TEST_F(BlocoESped, DifalEFcpPorEstado) {
    // SP's three rows are summed: DIFAL 10 + 20 + 0,50 = 30,50 and FCP 1 + 2 + 0,25 = 3,25. BA's
    // null FCP counts as 0,00, and BA is written first although SP was inserted first.
    ExecutaSqlLocal("insert into difalpiscofins (uf,valor,fcpvalor) values "
                    "('SP',10,1),('BA',5,null),('SP',20,2),('SP',0.5,0.25)");
    // DIFAL in the debit, balance and amount to collect; FCP likewise; every other amount 0.
    auto e310 = [](const QString &d, const QString &f) {
        const QString z = QStringLiteral("0,00");
        // Twenty amounts follow the indicator 1: the DIFAL stands in the 2nd, 6th and 8th, the FCP
        // in the 12th, 16th and 18th.
        return "|E310|1|" + QStringList({z, d, z, z, z, d, z, d, z, z, z, f, z, z, z, f, z, f, z, z}).join('|') + "|";
    };
    EXPECT_EQ(GerarE().filter(QRegularExpression("^\\|E3")),
              QStringList({"|E300|BA|01032025|31032025|", e310("5,00", "0,00"), "|E300|SP|01032025|31032025|",
                           e310("30,50", "3,25")}));
}

// Adds what the IPI assessment depends on: the E520/E530 table, the industrial activity option and
// movement type 1 ticked. Cases add their own assessments, adjustments and documents, and take
// away one condition when they test its absence.
class BlocoEIpi : public BlocoESped {
protected:
    void SetUp() override {
        BlocoESped::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaSpedE520_E530(nullptr);
        geracao->Opcoes.AtividadeIndustrial = true;
        geracao->TiposMovimento = QStringLiteral("1");
    }
    // The fixed amounts 1 to 6 all differ, so two swapped columns would show in the E520 line;
    // saldo tells which row was taken.
    void Apuracao(const QString &empresa, const QString &data, double saldo) {
        Preparar("insert into spedE520_E530 (registro,Empresa,Data,VL_SD_ANT_IPI,VL_DEB_IPI,VL_CRED_IPI,VL_OD_IPI,"
                 "VL_OC_IPI,VL_SC_IPI,VL_SD_IPI) values ('E520','" + empresa + "','" + data + "',1,2,3,4,5,6," +
                 QString::number(saldo) + ")");
    }
    // indAj and indDoc go into the SQL unquoted, so they must be numbers in text form. An
    // adjustment carries no link to its assessment except the company and the date.
    void Ajuste(const QString &data, const QString &indAj, const QString &indDoc, const QString &num) {
        Preparar("insert into spedE520_E530 (registro,Empresa,Data,IND_AJ,VL_AJ,COD_AJ,IND_DOC,NUM_DOC,DESCR_AJ) "
                 "values ('E530','LOJA','" + data + "'," + indAj + ",7.5,'001'," + indDoc + ",'" + num +
                 "','Ajuste')");
    }
};

TEST_F(BlocoEIpi, ApuracaoDoIpiDeEmpresaIndustrial) {
    Preparar("insert into venda (numero,maquina,empresa,tipo,nf,natureza,data,total) values "
             "('V1','01','LOJA','1','10','5101','2025-03-05',300),('V2','01','LOJA','1','','5101','2025-03-05',90),"
             "('V3','01','OUTRA','1','12','5101','2025-03-05',90)");
    // V1's item without nature takes the document's 5101 and joins the 5101 item: 200,00 with IPI
    // 20,00. The 6101 item makes its own line and the one without ipicst is left out, as are V2,
    // which has no fiscal number, and V3, of another company.
    Preparar("insert into vendadet (numero,maquina,empresa,natureza,ipicst,total,vlipi) values "
             "('V1','01','LOJA','','50',100,10),('V1','01','LOJA','6101','50',100,5),"
             "('V1','01','LOJA','5101','50',100,10),('V1','01','LOJA','5101','',100,10),"
             "('V2','01','LOJA','5101','50',100,10),('V3','01','OUTRA','5101','50',100,10)");
    Preparar("insert into os (numero,maquina,empresa,tipo,nf,natureza,data,total) values "
             "('O1','01','LOJA','1','20','5933','2025-03-06',40)");
    // Service order items are gathered too: this one takes nature 5933 from its document, and an
    // IPI of zero still makes a line.
    Preparar("insert into osdet (numero,maquina,empresa,ipicst,total,vlipi) values ('O1','01','LOJA','99',40,0)");
    // Of the three assessments only the one with balance 9 belongs to this company and period.
    Apuracao("LOJA", "2025-03-31", 9);
    Apuracao("OUTRA", "2025-03-31", 8);
    Apuracao("LOJA", "2025-02-28", 7);
    Ajuste("2025-03-31", "0", "9", "N1");
    // An IND_DOC of 3 is written as 0, while the 9 above goes through unchanged.
    Ajuste("2025-03-31", "1", "3", "N2");
    // No assessment has this date, so N3 must not appear under the E520 of the 31st.
    Ajuste("2025-03-30", "1", "1", "N3");

    EXPECT_EQ(GerarE().filter(QRegularExpression("^\\|E5")),
              QStringList({"|E500|0|01032025|31032025|", "|E510|5101|50|200,00|200,00|20,00|",
                           "|E510|5933|99|40,00|40,00|0,00|", "|E510|6101|50|100,00|100,00|5,00|",
                           "|E520|1,00|2,00|3,00|4,00|5,00|6,00|9,00|", "|E530|0|7,50|001|9|N1|Ajuste|",
                           "|E530|1|7,50|001|0|N2|Ajuste|"}));
}

// E510 takes the CFOP as the other registers do (the digits of the nature), and items whose
// document has no workstation code are summed like the others; a type not ticked is left out.
TEST_F(BlocoEIpi, CfopDoItemESemCodigoDeEstacao) {
    // In SQL null = null is not true, so joining items to documents by plain equality of maquina
    // would lose V1. V2 is of type 2, not ticked here; were it taken, 5102 would show 20,00 of IPI
    // instead of 10,00.
    Preparar("insert into venda (numero,maquina,empresa,tipo,nf,natureza,data,total) values "
             "('V1',null,'LOJA','1','10','5.102','2025-03-05',300),('V2','01','LOJA','2','11','5102','2025-03-05',9)");
    Preparar("insert into vendadet (numero,maquina,empresa,natureza,ipicst,total,vlipi) values "
             "('V1',null,'LOJA','','50',100,10),('V1',null,'LOJA','6.405','50',50,5),"
             "('V2','01','LOJA','','50',100,10)");
    geracao->GerarBlocoE();
    ASSERT_EQ(escritor->Bloco_E()->ObterRegistroE001()->RegistroE500.Count(), 1);
    const sped::TRegistroE500 *e500 = escritor->Bloco_E()->ObterRegistroE001()->RegistroE500.ObterItem(0);
    QStringList linhas;
    for (int i = 0; i < e500->RegistroE510.Count(); ++i) {
        const sped::TRegistroE510 *r = e500->RegistroE510.ObterItem(i);
        linhas << r->CFOP + "|" + QString::number(r->VL_IPI.raw());
    }
    EXPECT_EQ(linhas, QStringList({"5102|100000", "6405|50000"}));
}

// Rows of the period the file leaves out are named on the criticisms with the reason: one
// without company (as typed in the editor before it gave one), an adjustment with no
// assessment of its date, and a row of the company without any date, which belongs to no
// period. Other companies' rows are theirs, not an omission.
TEST_F(BlocoEIpi, LinhasDeixadasDeForaSaoCriticadas) {
    Apuracao("LOJA", "2025-03-31", 9);
    Apuracao("OUTRA", "2025-03-30", 8);
    // Row 50 has an E520 on its date but no company. Row 51's date has only the other company's
    // E520, which does not serve it. Row 52 is of February and is passed over without a message.
    // Fixed recno values let the messages be compared whole.
    Preparar("insert into spedE520_E530 (recno,registro,Empresa,Data,IND_AJ,VL_AJ,COD_AJ,IND_DOC,NUM_DOC,DESCR_AJ) "
             "values (50,'E530',null,'2025-03-31',0,7.5,'001',0,'N1','Ajuste'),"
             "(51,'E530','LOJA','2025-03-30',0,7.5,'001',0,'N2','Ajuste'),"
             "(52,'E530','LOJA','2025-02-28',0,7.5,'001',0,'N3','Ajuste')");
    // A zero date counts as no date, like null; row 54 has none either, but belongs to another
    // company and is not reported.
    Preparar("insert into spedE520_E530 (recno,registro,Empresa,Data) values "
             "(53,'E520','LOJA',null),(54,'E530','OUTRA',null),(55,'E530','LOJA','0000-00-00')");
    geracao->GerarBlocoE();
    ASSERT_EQ(escritor->Bloco_E()->ObterRegistroE001()->RegistroE500.Count(), 1);
    const sped::TRegistroE500 *e500 = escritor->Bloco_E()->ObterRegistroE001()->RegistroE500.ObterItem(0);
    ASSERT_EQ(e500->RegistroE520.Count(), 1);
    EXPECT_EQ(e500->RegistroE520.ObterItem(0)->RegistroE530.Count(), 0);
    // Undated rows come first, then the others by date, so 30/03 (Recno 51) stands before 31/03
    // (Recno 50).
    EXPECT_EQ(criticas, QStringList({"Registro E520 (Recno 53) não gerado: sem data.",
                                     "Registro E530 (Recno 55) não gerado: sem data.",
                                     "Registro E530 de 30/03/2025 (Recno 51) não gerado: sem registro E520 na mesma data.",
                                     "Registro E530 de 31/03/2025 (Recno 50) não gerado: sem empresa."}));
}

// E520 is a child of E500, so an assessment without a single item line still has to open the E500.
TEST_F(BlocoEIpi, ApuracaoSemLinhasDeIpiAbreOE500) {
    Apuracao("LOJA", "2025-03-31", 9);
    EXPECT_EQ(GerarE().filter(QRegularExpression("^\\|E5")),
              QStringList({"|E500|0|01032025|31032025|", "|E520|1,00|2,00|3,00|4,00|5,00|6,00|9,00|"}));
}

TEST_F(BlocoEIpi, OutrasAtividadesNaoApuramIpiETabelaAusenteECriada) {
    Preparar("drop table spedE520_E530");
    geracao->GerarBlocoE();
    // The count can be read only if generating created the dropped table again; it must come back
    // empty.
    EXPECT_EQ(Valor("select count(*) from spedE520_E530"), QStringLiteral("0"));
    EXPECT_EQ(escritor->Bloco_E()->ObterRegistroE001()->RegistroE500.Count(), 0);

    // A valid assessment is in place before the option is turned off, so the missing E5 lines are
    // due to the option and not to a lack of data.
    Apuracao("LOJA", "2025-03-31", 9);
    escritor->Bloco_E()->ReiniciarRegistros();
    geracao->Opcoes.AtividadeIndustrial = false;
    EXPECT_TRUE(GerarE().filter(QRegularExpression("^\\|E5")).isEmpty());
}

}  // namespace
