#pragma once
// The service speed statistics window: period, "&Siga" computes every figure from the
// activities, progress rows and archive, shown as charts and grids on four pages.
#include "crm/EstatisticaVelocidade.h"

#include <QtWidgets/QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace zv {

// Whole days between two "dd/mm/yyyy hh:mm:ss" texts; 0 when either is no date-time.
int DiasInteirosPeriodo(const QString &inicio, const QString &fim);

class TZvVelocidade : public QWidget {
public:
    explicit TZvVelocidade(QWidget *parent = nullptr);

    void FormShow();       // default period, first page
    void SigaGraficoClick();

    QLineEdit *GraficoInicio, *GraficoFim;
    QPushButton *SigaGrafico, *Saida;
    QWidget *PnEvolucao;
    QProgressBar *Evolucao;  // rows of the average-time figure
    QTabWidget *Paginas;
    QLabel *PnMedia;
    QTableWidget *DbgMedia, *DbgFuncionario, *DbgAtendimento, *DbgVelocidade;
    // Charts by name ("GraficoNaoCiente", ...), each a chart view.
    QWidget *Grafico(const QString &nome) const;

    // Results of the last run.
    ContagemPessoa NaoCiente, NaoVisto, Pendente, Concluido, Pontos, Criacao, Atividades, Maroki;
    std::vector<DuracaoAtividade> Duracoes;
    std::vector<LinhaRanking> Ranking;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void MostrarContagem(const QString &grafico, const QString &titulo, const ContagemPessoa &dados, bool pizza);
    void MostrarTempoMedio(const QString &d1, const QString &d2);
    void MediaAtendimentoAfterScroll();
    void DbgAtendimentoDblClick(int linha);
    QWidget *m_paginaMedia = nullptr;
    // Duration rows: number, customer, company, responsible, opening, close, seconds.
    std::vector<std::array<QString, 7>> m_detalhe;
};

}  // namespace zv
