#pragma once
// Windows that tell the user what is going on without asking: the notice window of the
// start-up and login, the wait alert, the progress window, and the messenger's alert
// (opened here, built by the activities module).
#include "base/mensagens.h"
#include "platform/ui/zvform.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimer;

namespace zv {

namespace ui { class ZvPainel; class ZvGauge; }

// Notice window: borderless, gathers lines ("+"), or shows a modal notice.
class TFrmAviso : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmAviso(QWidget *parent = nullptr);

    // Adds the text as a line and shows the window (kind "+": non-modal, on the first line
    // only); other kinds wait modally. Returns the answer ("NAO" unless "&Sim" was pressed).
    QString Pergunta(const QString &texto, const QString &tipo, quint32 corFundo,
                     quint32 corTexto, int contagem);

    ui::ZvPainel *PnMensagem;
    QLabel *Exclamacao;
    QPushButton *Btx1;
    QTextEdit *MemoMensagem;
    ui::ZvPainel *PnLeft, *PnRight, *PnTop;
    ui::ZvPainel *PnResposta;
    QPushButton *BtSim, *BtNao, *BtOk;
    ui::ZvPainel *PnProDisplay;
    ui::ZvGauge *ProDisplay;
    QLineEdit *Resposta;
    QTimer *TempoResposta;
    int Segundos = 0;

    void TempoRespostaTimer();
    void BtSimClick();
    void BtNaoClick();
    void BtOkClick();
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent *evento) override;
};

// Wait alert: one for the whole run, hidden and shown again.
class TFrmAlerta : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmAlerta(QWidget *parent = nullptr);

    ui::ZvPainel *PnAlerta;
    ui::ZvPainel *Panel3;
    QLabel *Image5;
    QPushButton *BtSaida;
    QLabel *AlertaLabel;
    ui::ZvPainel *Panel1;
    QTimer *TempoExibir;

    void BtSaidaClick();  // closes: the timer's tick, the close button, an empty text
    bool JaMostrado = false;  // centred on its first showing only
};
extern TFrmAlerta *FrmAlerta;
// Creates the alert once (the settings holder does it at start-up); later calls keep it.
void CriarFrmAlerta();

// Progress window of long batch work.
class TZelvarProgresso : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TZelvarProgresso(QWidget *parent = nullptr);

    ui::ZvPainel *PnGeral;
    ui::ZvPainel *Panel3;
    QLabel *Image5;
    ui::ZvPainel *Panel2;
    QLabel *LbProgresso;
    ui::ZvGauge *AndamentoX;
    ui::ZvPainel *PnPizza;
    ui::ZvGauge *PrgPizza;
};

// The open notice window or progress window, or none.
TFrmAviso *AvisoAberto();
TZelvarProgresso *ProgressoAberto();

// Notice window: "+" adds a line (opening it), "x" closes it, "ok" replaces it by a modal
// notice with an OK button, any other kind shows it modally. Colours are Windows values.
void PerguntarAviso(const QString &texto, const QString &titulo, const QString &tipo,
                    quint32 corFundo, quint32 corTexto, int naoUsado, QWidget *focar,
                    int contagem, QString &resposta);

// The alert window of the message routine's MostrarAlerta (installed with the dialog's screen
// side): an empty text hides it; seconds >= 1 hide it by itself after that time.
void MostrarAlertaJanela(const QString &texto, int segundos);

// "fechar" (any case) as caption or text closes; otherwise opens when needed and counts one
// step (the opening call is the first step).
void AtualizarProgresso(const QString &titulo, const QString &texto, int topo, int maximo,
                        int secundario);
// Commands "criar", "andamento", "remontar", "fechar" (any case); failures are ignored.
void AtualizarProgressoSecundario(const QString &titulo, const QString &comando,
                                  const QString &texto, int numero, int segundoNumero);

// The messenger's alert window belongs to the activities module, which installs its opener.
using AbridorAlertaBrisol = std::function<void(const QString &texto, const QString &segundo,
                                               const QString &terceiro, int tag, int a, int b)>;
AbridorAlertaBrisol DefinirAlertaBrisol(AbridorAlertaBrisol abridor);
void MostrarAlertaBrisol(const QString &texto, const QString &segundo, const QString &terceiro,
                         int tag, int a, int b);

}  // namespace zv
