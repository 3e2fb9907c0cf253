#pragma once
// The application timers (TZvTempo): every periodic task of the program on the main
// thread's event loop: the 60-second clock (server time, "flush hosts", the daily
// scheduled backup), the 30-second memory trim, the 14-hour end and the timers of the
// messenger, terminals, NFC-e resend, heartbeat and maintenance lock.
#include <QtCore/QDate>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QTimer;

namespace zv {

// Services of later units that the timers call; each is skipped until installed.
struct ServicosTempo {
    // The backup window: TBackupArq.BackupGenerico(mode, destination folder), run in a new form;
    // true when a backup was made. Unset: no backup is made.
    std::function<bool(int modo, const QString &destino)> backupGenerico;
    // True when the backup window is open (asked without bringing it to the front).
    std::function<bool()> backupAberto;
    std::function<void()> processarTablet, processarTabletDb, processarPocket;  // terminals
    std::function<void()> iniciarReenvioNFCe;
    std::function<void()> fecharAlertaBrisol;  // the messenger alert kept for the exit timer
    // The computer's own date (the clock compares the last backup's day with it).
    std::function<QDate()> dataComputador;
};
ServicosTempo &ServicosTemporizadores();

class TZvTempo : public QObject {
public:
    explicit TZvTempo(QObject *parent = nullptr);
    ~TZvTempo() override;

    void DataModuleCreate();
    void DataModuleDestroy() {}

    // Handlers, in the data module's order; tests call them directly.
    void TimerAndroidGourmetTimer();
    void TimerPocketGourmetTimer();
    void ReativaTimerTimer();
    void NFCeReenvioXTimer();
    void BloqueioAtualizacaoTimer();
    void TimerBrisolTimer();
    void TempoAlertaTimer() {}
    void TmRelogioTimer();
    void TimerSaidaBrisolAlertaTimer();
    void TempoMemoriaTimer();
    void TmUsuarioTimer();
    void Tm14Timer();

    QTimer *TimerAndroidGourmet, *TimerPocketGourmet, *ReativaTimer, *NFCeReenvioX, *BloqueioAtualizacao,
        *TimerBrisol, *TempoAlerta, *TmRelogio, *TimerSaidaBrisolAlerta, *TempoMemoria, *TmUsuario,
        *tempofilme, *Tm14;

private:
    // The day a scheduled backup was due and not made: the clock does not ask again that day.
    QDate m_backupNaoFeito;
};

extern TZvTempo *ZvTempo;

// Gives the process's free memory back to the system, then lets pending events run.
void ReduzirMemoria();

}  // namespace zv
