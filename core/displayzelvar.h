#pragma once
// The modal message form: a message with Sim/Não or OK buttons, or a status card with a
// face, a title strip and OK. One instance per call of MostrarMensagem.
#include "base/mensagens.h"
#include "platform/ui/zvform.h"

#include <QtCore/QPointer>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace zv {

namespace ui { class ZvPainel; }
namespace sql { class TeclasSobMensagem; }

class TDisplayZelvar : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TDisplayZelvar(QWidget *parent = nullptr);
    ~TDisplayZelvar() override;

    // A key never answers a message the user has not seen: one that comes up while he is typing
    // (a key within JanelaDigitacao ms before it, or text typed under it since) takes a key as
    // its answer only once it has been on the screen MomentoResposta ms; until then Enter, Esc
    // and Alt+letter do nothing and the text keys are held for the input beneath. A key typed
    // before it was shown (the program busy) never answers it, whatever the delay. A click
    // always answers.
    static inline int JanelaDigitacao = 500;
    static inline int MomentoResposta = 400;
    // Notes the moment of every key typed, from the start of the program.
    static void VigiarDigitacao();

    // Prepares the dialog for the call and shows it modally; the answer is then in Resposta.
    void Pergunta(const QString &texto, const QString &titulo, const QString &tipo,
                  int codigoEspecial, quint32 cor, int contagem, int largura, int topo);
    // The preparation alone, without showing (Pergunta runs it first).
    void Preparar(const QString &texto, const QString &titulo, const QString &tipo,
                  int codigoEspecial, quint32 cor, int contagem, int largura, int topo);

    // The presenter that MostrarMensagem uses in the running program.
    static QString Apresentar(const PedidoMensagem &pedido);

    // Message layout
    ui::ZvPainel *PnMensagem;
    QLabel *Interrogacao;
    QLabel *Exclamacao;
    QPlainTextEdit *MemoMensagem;
    QWidget *Borda;
    ui::ZvPainel *PnResposta;
    QPushButton *BtSim;
    QPushButton *BtNao;
    QPushButton *BtOk;
    QPushButton *BtCancelar;  // the question before typed data goes only
    QLabel *Lb;
    QLineEdit *Resposta;
    // Status card
    ui::ZvPainel *PnBase;
    ui::ZvPainel *PnTopo;
    ui::ZvPainel *PnStatus;
    QLabel *ImStatus;
    QLabel *LbTitulo;
    QPlainTextEdit *MemoInfo;
    ui::ZvPainel *Panel1;
    QPushButton *BtNovoSim;
    QPushButton *BtNovoNao;
    QPushButton *BtNovoOk;
    QTimer *TempoResposta;

    int Segundos = 0;  // seconds left of the countdown

    void TempoRespostaTimer();
    void PararContagem();  // the countdown ends without answering; the user answers
    void BtSimClick();
    void BtNaoClick();
    void BtOkClick();
    void FormShow();
    void FormClose();

    void done(int resultado) override;
    void reject() override;

protected:
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;
    bool event(QEvent *evento) override;
    // The second click of a double click that answered the message before is no answer to this one.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void PrepararMensagem(const QString &texto, const QString &titulo, const QString &tipo,
                          int codigoEspecial, quint32 cor, int contagem, int largura, int topo);
    void PrepararCartao(const QString &texto, const QString &titulo, const QString &tipo,
                        quint32 cor, int contagem);
    // `carimbo`: the window system's stamp of the key.
    bool RespostaPorTeclaVale(quint64 carimbo) const;
    bool m_focarSim = false;
    bool m_contar = false;  // a countdown waits for the window to be shown
    bool m_comCancelar = false;
    bool m_ignorandoClique = false;
    bool m_sobDigitacao = false;
    qint64 m_mostradaEm = 0;
    long long m_retidasAoMostrar = 0;
    std::unique_ptr<sql::TeclasSobMensagem> m_teclas;  // keys typed while it is up
    QPointer<QWidget> m_teclado;  // the window that held the keyboard before it took it
    bool m_encaminhando = false;
};

// Installs what the message routine does on the screen: the normal cursor, the form in front,
// the focus control, the wait alert's window, and the labels of bound fields that the data
// layer's messages name. Tests install it under their scripts.
void InstalarTelaMensagem();
// Installs TDisplayZelvar as the presenter of the message routine, with its screen side.
void InstalarDisplayZelvar();

}  // namespace zv
