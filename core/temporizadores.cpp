/*
 * Runs the program's periodic background work from one object that owns the timers and their
 * handlers. Some handlers call functions that other modules place in ServicosTemporizadores,
 * others work directly on the shared server. The timers also drive each other: ReativaTimer
 * switches the Pocket and Android ones according to the configuration, and TmUsuario starts
 * BloqueioAtualizacao when the user has been blocked, which ends the program 50 seconds later.
 */
#include "core/temporizadores.h"

#include "core/avisos.h"
#include "core/direitos.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/sessoes.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/funcoessql.h"
#include "database/ganchosbanco.h"
#include "database/zvdb.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTime>
#include <QtCore/QTimer>

#include <malloc.h>

namespace zv {

TZvTempo *ZvTempo = nullptr;

// One shared set, built at the first call, so a module can fill in its functions whatever the
// order in which static objects are built.
ServicosTempo &ServicosTemporizadores() {
    static ServicosTempo s;
    return s;
}

namespace {


// The user queries and the session close take the module name from here, so they all look for the
// same spelling.
QString ModuloAparado() { return NomeModulo.text().trimmed(); }

// Calling an empty std::function throws, so a service nobody has filled in is simply passed over.
void Chamar(const std::function<void()> &f) {
    if (f) f();
}

// The marker's name is the module name in lower case without spaces, so "Frente Caixa" gives
// frentecaixa.txt. Both forced exits delete the file through this function and so agree on it.
QString MarcaExecucao() {
    QString marca = NomeModulo.text().toLower();
    marca.remove(QLatin1Char(' '));
    return CaminhoSistema(marca + QStringLiteral(".txt"));
}

}  // namespace

TZvTempo::TZvTempo(QObject *parent) : QObject(parent) {
    setObjectName(QStringLiteral("ZvTempo"));
    // Every timer is declared switched off, with the interval of the data module.
    const struct {
        QTimer *TZvTempo::*membro;
        const char *nome;
        // In milliseconds. The largest, 14 hours, is 50400000 and fits an int.
        int intervalo;
        void (TZvTempo::*tratador)();
    } timers[] = {
        {&TZvTempo::TimerAndroidGourmet, "TimerAndroidGourmet", 1000, &TZvTempo::TimerAndroidGourmetTimer},
        {&TZvTempo::TimerPocketGourmet, "TimerPocketGourmet", 1000, &TZvTempo::TimerPocketGourmetTimer},
        {&TZvTempo::ReativaTimer, "ReativaTimer", 30000, &TZvTempo::ReativaTimerTimer},
        {&TZvTempo::NFCeReenvioX, "NFCeReenvioX", 30000, &TZvTempo::NFCeReenvioXTimer},
        {&TZvTempo::BloqueioAtualizacao, "BloqueioAtualizacao", 50000, &TZvTempo::BloqueioAtualizacaoTimer},
        {&TZvTempo::TimerBrisol, "TimerBrisol", 3000, &TZvTempo::TimerBrisolTimer},
        {&TZvTempo::TempoAlerta, "TempoAlerta", 300000, &TZvTempo::TempoAlertaTimer},
        {&TZvTempo::TmRelogio, "TmRelogio", 60000, &TZvTempo::TmRelogioTimer},
        {&TZvTempo::TimerSaidaBrisolAlerta, "TimerSaidaBrisolAlerta", 250000,
         &TZvTempo::TimerSaidaBrisolAlertaTimer},
        {&TZvTempo::TempoMemoria, "TempoMemoria", 30000, &TZvTempo::TempoMemoriaTimer},
        {&TZvTempo::TmUsuario, "TmUsuario", 60000, &TZvTempo::TmUsuarioTimer},
        {&TZvTempo::tempofilme, "tempofilme", 1, nullptr},
        {&TZvTempo::Tm14, "Tm14", 14 * 60 * 60 * 1000, &TZvTempo::Tm14Timer},
    };
    for (const auto &t : timers) {
        // The parent owns the timer and deletes it, so the destructor need not.
        QTimer *timer = new QTimer(this);
        timer->setObjectName(QLatin1String(t.nome));
        timer->setInterval(t.intervalo);
        // tempofilme has no handler in the table and stays unconnected.
        if (t.tratador) connect(timer, &QTimer::timeout, this, t.tratador);
        this->*t.membro = timer;
        RegistrarTimer(timer);
    }
    TempoAlerta->setProperty("tag", 300000);
    ZvTempo = this;
}

TZvTempo::~TZvTempo() {
    DataModuleDestroy();
    // Cleared only while it still points here, so that destroying an older object does not hide a
    // newer one.
    if (ZvTempo == this) ZvTempo = nullptr;
}

void TZvTempo::DataModuleCreate() {
    TimerPocketGourmet->stop();
    TimerAndroidGourmet->stop();
    ReativaTimer->stop();
}

void TZvTempo::TimerAndroidGourmetTimer() {
    Chamar(ServicosTemporizadores().processarTablet);
    Chamar(ServicosTemporizadores().processarTabletDb);
}

void TZvTempo::TimerPocketGourmetTimer() { Chamar(ServicosTemporizadores().processarPocket); }

// Reads the settings again at each tick, so a changed option takes effect within 30 seconds while
// this timer runs. Either of two options is enough for the Pocket timer. Calling start on a
// running timer only restarts its one-second wait.
void TZvTempo::ReativaTimerTimer() {
    GravarLog(QStringLiteral("Reativar tablet"), QStringLiteral("reativou timer"));
    if (VerificarConfigLocal(QStringLiteral("tecnologiawireless")) ||
        VerificarConfigLocal(QStringLiteral("precontaip")))
        TimerPocketGourmet->start();
    else
        TimerPocketGourmet->stop();
    if (VerificarConfigLocal(QStringLiteral("tecnologiawirelessandroid")))
        TimerAndroidGourmet->start();
    else
        TimerAndroidGourmet->stop();
}

void TZvTempo::NFCeReenvioXTimer() { Chamar(ServicosTemporizadores().iniciarReenvioNFCe); }

// Frees the user's record for this module and leaves the program. The filter on usuario and
// sistema keeps the same user's records in other modules as they are. The exit comes last because
// the marker and the record have to be dealt with first.
void TZvTempo::BloqueioAtualizacaoTimer() {
    QFile::remove(MarcaExecucao());
    ExecutaSql(QStringLiteral("update usuario set qtde=0,versao=") + ColocarAspas(QString()) +
                   ",micro=" + ColocarAspas(QString()) + ",serial=" + ColocarAspas(QString()) +
                   ",setor=" + ColocarAspas(QString()) + ",sistema=" + ColocarAspas(QString()) +
                   ",dataatividade=null,parada=" + ColocarAspas(QStringLiteral("N")) +
                   ",empresa=" + ColocarAspas(EmpresaUsuario) + " where usuario=" + ColocarAspas(ApelidoUsuario) +
                   " and sistema=" + ColocarAspas(ModuloAparado()),
               Rede());
    EncerrarPrograma(0);
}

void TZvTempo::TimerBrisolTimer() {
    if (!MensageiroAtivo) return;
    // Stopping first makes the alert a single one, with no further tick until the timer is started
    // again. While the messenger is off the timer keeps running and looks again at the next tick.
    TimerBrisol->stop();
    MostrarAlertaBrisol(QStringLiteral("Mensagem"), QStringLiteral("de"), QString(),
                        TimerBrisol->property("tag").toInt(), 0, 0);
}

void TZvTempo::TmRelogioTimer() {
    // 1-3. Server clock, then the host cache of the shared server; a server that does not
    // answer leaves the clock as it was, without a pause or a question.
    {
        // The braces end the life of fundo before the schedule is checked, so the backup does not
        // run under it.
        ConsultaDeFundo fundo;
        LeDataServidor(Rede());
        // Leaves the whole handler, so in cloud mode the scheduled backup below is not considered
        // either.
        if (!ModoNuvem.isEmpty()) return;
        // Needs the server-wide RELOAD right, which only the server's own account has: a
        // workstation's login would be refused, and the refusal logged, every minute.
        if (TipoEstacao.compare(QLatin1String("ESTACAO"), Qt::CaseInsensitive) != 0 && Rede() && Rede()->Conectado())
            ExecutaSql(QStringLiteral("flush hosts"), Rede());
    }

    // 4-6. The scheduled time of day, against the server's time of day.
    if (HoraBackupProgramado.trimmed().isEmpty()) return;
    const QTime agenda = QTime::fromString(HoraBackupProgramado.trimmed().left(5), QStringLiteral("hh:mm"));
    // Skips ten characters of date and one separator to reach the eight of the time. An empty
    // server text gives an invalid time, and the next line gives up.
    const QTime agora = QTime::fromString(DataHoraServidorTexto.mid(11, 8), QStringLiteral("hh:mm:ss"));
    // Only an earlier time of day is turned away, so a backup set for 12:00 still runs at 15:00 if
    // the program was closed at noon.
    if (!agenda.isValid() || !agora.isValid() || agenda > agora) return;

    // 7. Today's backup is done.
    const QDate hoje = ServicosTemporizadores().dataComputador ? ServicosTemporizadores().dataComputador()
                                                               : QDate::currentDate();
    if (!DataUltimoBackup.isEmpty()) {
        const qsizetype doisPontos = DataUltimoBackup.indexOf(QLatin1Char(':'));
        // Cuts the time off at the two hour digits before the first colon: in "dd/mm/yyyy 22:30"
        // the colon is at 13, so 11 characters stay and the blank is trimmed. Text without a colon
        // gives -1 and is taken whole.
        const QString dia = doisPontos < 2 ? DataUltimoBackup : DataUltimoBackup.left(doisPontos - 2);
        if (ConverterTextoData(dia.trimmed()) == hoje) return;
    }

    // 8. The backup window is already open (this tick and the ones while it runs).
    if (ServicosTemporizadores().backupAberto && ServicosTemporizadores().backupAberto()) return;

    // 9-10. The backup rewrites UltimoBackup and DataUltimoBackup when it ends. One that was
    // not made is neither recorded nor asked for again every minute of the day.
    if (m_backupNaoFeito == hoje) return;
    // An uninstalled service counts as a backup not made. The day is kept only in memory, so the
    // next day or a restart of the program allows another attempt.
    if (!ServicosTemporizadores().backupGenerico || !ServicosTemporizadores().backupGenerico(6, CaminhoSistema())) {
        m_backupNaoFeito = hoje;
        return;
    }
    GravarLog(QStringLiteral("BACKUP PROGRAMADO"),
              QStringLiteral("Backup Programado Micro:") + NomeComputador + QStringLiteral("  IP=") + EnderecoIpLocal);
}

void TZvTempo::TimerSaidaBrisolAlertaTimer() {
    if (!MensageiroAtivo) return;
    TimerSaidaBrisolAlerta->stop();
    try {
        Chamar(ServicosTemporizadores().fecharAlertaBrisol);
    } catch (...) {
        // A window that cannot be closed any more is gone already.
    }
}

void TZvTempo::TempoMemoriaTimer() { ReduzirMemoria(); }

// Records that this user is still active, using the server's time rather than the local clock, and
// then checks whether the user has been blocked.
void TZvTempo::TmUsuarioTimer() {
    LiberarSessoesInativas();
    if (!DataHoraServidorTexto.isEmpty() && !ApelidoUsuario.isEmpty())
        ExecutaSql(QStringLiteral("update usuario set dataatividade=") + FormatarDataHoraSql(DataHoraServidorTexto) +
                       ",empresa=" + ColocarAspas(EmpresaUsuario) + ",maquina=" + ColocarAspas(CodigoMaquina) +
                       " where usuario=" + ColocarAspas(ApelidoUsuario) + " and  sistema=" +
                       ColocarAspas(ModuloAparado()),
                   Rede());
    // Not limited to this module, so a block on any of the user's records is noticed here. An
    // empty result means there is nothing to do.
    const QString bloqueado =
        RetornaValorSql(QStringLiteral("select usuario from usuario where usuario=") + ColocarAspas(ApelidoUsuario) +
                            " and bloqueio=" + ColocarAspas(QStringLiteral("S")) + " limit 1",
                        Rede());
    if (bloqueado.isEmpty()) return;
    // Started before the message, so the 50 seconds run even if nobody answers it. The 60-second
    // interval of TmUsuario is longer than that; a shorter one would restart the countdown at each
    // tick and put off the exit.
    BloqueioAtualizacao->start();
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", O Supervisor iniciou processo de manutenção ") +
                        "do Sistema, você tem 50 segundos pra salvar seu trabalho. " +
                        "O sistema será desligado automaticamente !!!",
                    QStringLiteral("Urgente !!!"), QStringLiteral("ERRO"), Cor::Vermelho);
}

void TZvTempo::Tm14Timer() {
    // The orderly close of the exit, without its questions (nobody may be there to answer):
    // every timer off, the user's session closed and the run marker gone.
    DesligarTimers();
    // Comes after the timers are off, so that TmUsuario cannot mark the user active again once the
    // session is closed.
    if (ZvDb && !ApelidoUsuario.isEmpty()) FecharSessaoUsuario(ModuloAparado());
    QFile::remove(MarcaExecucao());
    EncerrarPrograma(0);
}

void ReduzirMemoria() {
    try {
        // A glibc call that hands free heap memory back to the system; 0 keeps no spare room at
        // the top of the heap.
        malloc_trim(0);
    } catch (...) {
    }
    // Pending events run inside this call, other timers' handlers among them, so a caller must not
    // be halfway through a change they could disturb.
    QCoreApplication::processEvents();
}

}  // namespace zv
