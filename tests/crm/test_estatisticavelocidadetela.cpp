// The statistics window: every figure read from the activity tables for the period.
#include "atividades.h"

#include "base/funcoesdata.h"
#include "crm/EstatisticaVelocidadeTela.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTableWidget>

#include <memory>

using namespace zv;
using namespace zv::teste;

namespace {

TEST(DiasInteirosPeriodo, CountsWholeDaysOnly) {
    const struct {
        const char *inicio, *fim;
        int dias;
    } casos[] = {
        {"01/03/2025 00:00:01", "14/03/2025 08:00:00", 13},
        {"14/03/2025 00:00:01", "14/03/2025 23:59:59", 0},  // inside one day: no ranking
        {"14/03/2025 08:00:00", "01/03/2025 08:00:00", -13},
        {"  /  /       :  :  ", "14/03/2025 08:00:00", 0},
    };
    for (const auto &c : casos) EXPECT_EQ(DiasInteirosPeriodo(c.inicio, c.fim), c.dias) << c.inicio;
}

class TelaVelocidade : public AtividadesZv {
protected:
    void SetUp() override {
        AtividadesZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("insert into icatividade (nomeatividade,pontuacao) values ('SUPORTE',10),('VISITA',4)");
        // Archived in the period: ANA 2 (14 points), BIA 1; a MAROKI one and one closed before the period.
        Preparar("insert into concluid (numero,atendente,responsavel,resumoproblema,empresa,inicio,retornocliente) "
                 "values (1,'BIA','ANA','SUPORTE','LOJA','2025-03-02 08:00:00','2025-03-02 09:00:00'),"
                 "(2,'BIA','ANA','VISITA','LOJA','2025-03-03 08:00:00','2025-03-03 08:30:00'),"
                 "(3,'ANA','BIA','SEM PONTOS','BAR','2025-03-04 08:00:00','2025-03-04 08:01:00'),"
                 "(4,'MAROKI1','MAROKI1','SUPORTE','LOJA','2025-03-05 08:00:00','2025-03-05 10:00:00'),"
                 "(5,'ANA','BIA','SUPORTE','LOJA','2025-02-01 08:00:00','2025-02-01 10:00:00')");
        // Open: one from long ago counts in the averages, an informative one does not.
        Preparar("insert into atendcli (numero,atendente,responsavel,resumoproblema,empresa,inicio) values "
                 "(10,'ANA','BIA','SUPORTE','BAR','2024-01-01 08:00:00'),"
                 "(11,'MAROKI2','ANA','Informativo','BAR','2025-03-06 08:00:00')");
        Preparar("insert into andamat (numero,atendente,ciente,lido) values (10,'BIA',null,null),"
                 "(10,'ANA','2025-03-06 08:00:00',null),(11,'MAROKI2',null,'2025-03-06 08:00:00')");
    }
};

TEST_F(TelaVelocidade, FiguresLeaveMarokiOutAndRankByPointsPerDay) {
    auto tela = std::make_unique<TZvVelocidade>();
    Mostrar(tela.get());
    DigitarNoCampo(tela->GraficoInicio, "01/03/2025 00:00:01");
    DigitarNoCampo(tela->GraficoFim, "11/03/2025 00:00:01");
    ClicarBotao(tela.get(), "SigaGrafico");

    const auto como = [](const ContagemPessoa &c) {
        QStringList l;
        for (const auto &[n, v] : c) l << n + "=" + QString::number(v);
        return l.join(",");
    };
    EXPECT_EQ(como(tela->NaoCiente), "BIA=1,MAROKI2=1");
    EXPECT_EQ(como(tela->NaoVisto), "ANA=1,BIA=1");
    EXPECT_EQ(como(tela->Pendente), "ANA=1,BIA=1");
    EXPECT_EQ(como(tela->Concluido), "ANA=2,BIA=1");
    EXPECT_EQ(como(tela->Pontos), "ANA=14,BIA=0");
    EXPECT_EQ(como(tela->Criacao), "BIA=2,ANA=1");  // MAROKI1 and the February one out
    EXPECT_EQ(tela->Maroki.size(), 1);
    EXPECT_EQ(tela->Maroki.value(0).first, "Suporte");

    // Durations: 1 h and 30 min for LOJA, the open one of 2024 for BAR; the 1-minute one cut.
    ASSERT_EQ(tela->Duracoes.size(), 3u);
    // The gauge went through the four rows read (three archived, one open) before the cut.
    EXPECT_EQ(tela->Evolucao->maximum(), 4);
    EXPECT_EQ(tela->Evolucao->value(), 4);
    // The switched-off series are back on with their figure.
    for (const char *nome : {"GraficoNaoCiente", "GraficoConclusao", "GraficoPendente"}) {
        auto *vista = qobject_cast<QChartView *>(tela->Grafico(nome));
        ASSERT_TRUE(vista && !vista->chart()->series().isEmpty()) << nome;
        EXPECT_TRUE(vista->chart()->series().constFirst()->isVisible()) << nome;
    }
    ASSERT_EQ(tela->DbgMedia->rowCount(), 2);
    EXPECT_EQ(tela->DbgMedia->item(0, 0)->text(), "BAR");
    EXPECT_EQ(tela->DbgMedia->item(1, 2)->text(), FormatarDuracao(2700));
    EXPECT_EQ(tela->DbgFuncionario->item(0, 0)->text(), "BIA");
    EXPECT_EQ(tela->DbgAtendimento->rowCount(), 1);
    EXPECT_EQ(tela->DbgAtendimento->item(0, 0)->text(), "10");
    // Under "Abertura" the opening time; the open activity has no "Fechamento" yet.
    EXPECT_EQ(tela->DbgAtendimento->horizontalHeaderItem(3)->text(), "Abertura");
    EXPECT_EQ(tela->DbgAtendimento->item(0, 2)->text(), "BAR");
    EXPECT_EQ(tela->DbgAtendimento->item(0, 3)->text(), "01/01/2024 08:00:00");
    EXPECT_EQ(tela->DbgAtendimento->item(0, 4)->text(), "");

    // 14 points over 10 days; ANA's own row is orange.
    ASSERT_EQ(tela->Ranking.size(), 1u);
    EXPECT_EQ(tela->Ranking[0].apelido, "ANA");
    EXPECT_DOUBLE_EQ(tela->Ranking[0].mediageral, 1.4);
    EXPECT_EQ(tela->DbgVelocidade->item(0, 1)->background().color(), QColor(255, 128, 0));
    SalvarTela(tela.get(), "TZvVelocidade.png");

    // A period inside one day ranks nobody.
    DigitarNoCampo(tela->GraficoInicio, "03/03/2025 00:00:01");
    DigitarNoCampo(tela->GraficoFim, "03/03/2025 23:00:00");
    ClicarBotao(tela.get(), "SigaGrafico");
    EXPECT_TRUE(tela->Ranking.empty());
    EXPECT_EQ(tela->DbgVelocidade->rowCount(), 0);
}

// An impossible period is the window's only pending thing: Esc (and its "Esc" button) still
// closes it, with no refusal, whether or not "Siga" refused it first.
TEST_F(TelaVelocidade, DataImpossivelNaoPrendeAJanela) {
    for (const bool sigaAntes : {false, true})
        for (const bool botao : {false, true}) {
            SCOPED_TRACE(std::string(sigaAntes ? "Siga first, " : "") + (botao ? "button" : "key"));
            auto *tela = new TZvVelocidade;
            QPointer<TZvVelocidade> viva(tela);
            Mostrar(tela);
            DigitarNoCampo(tela->GraficoInicio, "31/02/2025 00:00:01");
            RoteiroMensagens roteiro;
            if (sigaAntes) {
                ClicarBotao(tela, "SigaGrafico");
                EXPECT_TRUE(tela->isVisible());
                ASSERT_FALSE(roteiro.mostradas.isEmpty());
                Clicar(tela->GraficoInicio);
            }
            const int antes = roteiro.mostradas.size();
            if (botao) ClicarBotao(tela, "Saida");
            else Esc(tela);
            Processar();
            EXPECT_TRUE(viva.isNull() || !viva->isVisible());
            EXPECT_EQ(roteiro.mostradas.size(), antes) << roteiro.ultimoTexto().toStdString() << " / "
                                                        << roteiro.mostradas.value(0).texto.toStdString();
            delete viva.data();
        }
}

// The gauge that appears while it works moves no button: a second click of an impatient
// double click lands on "Siga" again (dropped while it works), never on "Esc".
TEST_F(TelaVelocidade, SigaDuasVezesNaoFechaAJanela) {
    auto *tela = new TZvVelocidade;
    QPointer<TZvVelocidade> viva(tela);
    Mostrar(tela);
    DigitarNoCampo(tela->GraficoInicio, "01/03/2025 00:00:01");
    DigitarNoCampo(tela->GraficoFim, "11/03/2025 00:00:01");
    const QRect siga = tela->SigaGrafico->geometry(), saida = tela->Saida->geometry();
    ClicarDuasVezes(tela->SigaGrafico);
    ASSERT_FALSE(viva.isNull());
    EXPECT_TRUE(tela->isVisible());
    EXPECT_TRUE(tela->PnEvolucao->isVisible());
    EXPECT_EQ(tela->SigaGrafico->geometry(), siga);
    EXPECT_EQ(tela->Saida->geometry(), saida);
    delete tela;
}

}  // namespace
