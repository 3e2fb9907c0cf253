#pragma once
// The transfer window: one FTP operation (download, upload, delete or a list of downloads)
// with its progress, speed and time left, a "Parar" button and a stall timer that gives up
// after ten seconds without a byte moving. The window stays until its operation has told the
// user how the transfer ended.
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;

namespace zv {

// The size the detailed listing gives for a file: from each line naming it, the 20 characters
// starting at "size=", the text between their first "=" and first ";" (0 when not a number);
// the last matching line wins. -1 when no line names the file.
qint64 TamanhoListagem(const QString &listagem, const QString &nomeArquivo);

class TTransferir : public QWidget {
public:
    explicit TTransferir(QWidget *pai = nullptr);
    ~TTransferir() override;

    // Caption and task line ("Donwload", "Donwload (fr3.zip)").
    void Tarefa(const QString &titulo, const QString &texto);
    // Bytes done of the expected total: gauge, speed and times, while the window is on screen.
    void Andamento(qint64 feito, qint64 total);
    // One step of a list of files (the step gauge).
    void Passo(int feito, int total, const QString &texto);
    // Marks the end: " Transferência completa." when it went well.
    void Concluir(bool ok);
    // True once "Parar" was pressed, the stall timer fired or the window closed: the running
    // transfer must end.
    bool Parado() const { return m_parado; }
    // Why a transfer of this window failed: the server fell silent (the stall timer), the user
    // stopped it, or the transfer's own reason.
    QString MotivoFalha(const QString &erro) const;
    void Registrar(const QString &linha);  // a line of the log list

    // The operations; each closes the window at its end. False when it did not do its work.
    bool ConexaoProvedor(const QString &host, const QString &usuario, const QString &senha);
    bool InternetReceber(const QString &pastaLocal, const QString &caminhoRemoto, const QString &nomeArquivo,
                         const QString &categoria, const QString &host, const QString &usuario,
                         const QString &senha, const QString &mostrarMensagens);
    bool InternetReceberGeral(const QString &pastaLocal, const QString &pastaRemota, const QString &nomeArquivo,
                              const QString &host, const QString &usuario, const QString &senha);
    bool InternetReceberVarios(const QStringList &caminhosRemotos, const QStringList &arquivosLocais,
                               QProgressBar *medidor = nullptr);
    bool InternetEnviar(const QString &pastaLocal, const QString &pastaRemota, const QString &nomeArquivo);
    bool InternetEnviarGeral(const QString &pastaLocal, const QString &pastaRemota, const QString &nomeArquivo,
                             const QString &host, const QString &usuario, const QString &senha);
    bool InternetRemover(const QString &naoUsado, const QString &pastaRemota, const QString &nomeArquivo);
    bool InternetRemoverGeral(const QString &pastaRemota, const QString &nomeArquivo, const QString &host,
                              const QString &usuario, const QString &senha);
    // Hidden mode: off screen, no progress texts and no stall timer.
    void ShowPrint();

    QWidget *PgDownload;
    QLabel *PnTarefa, *VelocidadeMedia, *TempoDecorrido, *TempoConclusao;
    QProgressBar *Progresso, *Etapa;
    QListWidget *DebugListBox;
    QPushButton *CancelBtn;
    QTimer *TimerFechar;

protected:
    void showEvent(QShowEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    bool Receber(const QString &caminhoRemoto, const QString &destino, qint64 tamanho, QString &erro);
    bool Enviar(const QString &origem, const QString &caminhoRemoto, QString &erro);
    bool ReceberListado(const QString &pastaRemota, const QString &nome, const QString &caminhoRemoto,
                        const QString &destino, const QString &rotulo, bool mostrar);
    bool TamanhoRemoto(const QString &pastaRemota, const QString &nome, qint64 &tamanho, QString &erro);
    void Fechar();

    QString m_host, m_usuario, m_senha, m_esquema;
    QString m_pastaAnterior;
    QString m_tarefa;  // the task line as given, before any word of waiting
    QElapsedTimer m_inicio;
    qint64 m_tamanho = 0, m_ultimo = -1;
    double m_velocidade = 0;
    bool m_parado = false, m_semResposta = false, m_modoProgresso = true, m_oculto = false;
};

}  // namespace zv
