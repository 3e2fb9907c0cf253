#pragma once
// The structure and index pass window "Verificação de Integridade dos arquivos": the server
// pass, the station pass, the work-table pass and the date-gated update run in it, and the
// schema engine writes the table it is working on into it.
#include "platform/ui/zvform.h"

#include <QtCore/QStringList>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace zv {

struct PasseEstrutura;
namespace ui { class ZvGauge; }

class TFormIndexa : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFormIndexa(QWidget *parent = nullptr);
    ~TFormIndexa() override;

    QLabel *LogoZelvarMenu;
    QLabel *LbEtapa1;
    ui::ZvGauge *Ga01;
    QLabel *LbNomeArquivo;
    QPushButton *SigaIndexa;
    QPushButton *SaidaIndexa;
    QCheckBox *CkRede, *CkLocal, *CkTmp, *CkEstrutura;
    QTimer *TimerRefresh;
    QStringList EtapasMostradas;  // the step texts of the current run, in order

    void FormCreate();
    void FormShow();
    void FormClose();
    void CkEstruturaClick();
    void CkRedeClick();
    void CkLocalClick();
    void CkTmpClick();
    void TimerRefreshTimer();
    void SaidaIndexaClick();
    // doBotao: pressed by the user (asks first); false when the start-up runs it.
    void SigaIndexaClick(bool doBotao);
    // "R1": server pass; "R2": station pass.
    void IndexarAgora(const QString &rotina);
    // Tables the pass could not bring up to their definition: the version is then not
    // recorded, so the next start runs the pass again.
    QStringList TabelasNaoCriadas;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void Etapa(const QString &texto);
    void GravarVersao(bool rede);
    void MensagemFinal();
    // Takes the tables the last step could not create or change.
    void Coletar();
    // After a pass: false, with the tables named to the user and in the log, when one failed.
    bool PasseCompleto();
    bool m_fechou = false;
};

// The open pass window, its gauge, or none.
TFormIndexa *JanelaIndexacao();
ui::ZvGauge *MedidorJanelaIndexacao();
// The schema engine's report while the window runs a pass: the table name and one step.
void AnalisandoTabelaJanela(const QString &tabela);

// Moves the tables the schema engine could not create or change (ArquivoNaoCriado) into
// `falhas`, once each.
void JuntarTabelasNaoCriadas(QStringList &falhas);
// "tabelas não atualizadas: a, b"; and the same told to the user ("ERRO") and logged.
QString TextoTabelasNaoCriadas(const QStringList &tabelas);
void AvisarTabelasNaoCriadas(const QStringList &tabelas);

// One pass, as the configuration-version check asks it: the ticked boxes; unattended runs
// hide the buttons, run "Siga" without a question and close the window.
void ExecutarPasseEstrutura(const PasseEstrutura &passe);

// Routines of later units that the station pass runs; skipped until installed.
struct ServicosIndexacao {
    std::function<void()> repararIdsDuplicados;  // duplicated customer ids renumbered
};
ServicosIndexacao &ServicosFormIndexa();

}  // namespace zv
