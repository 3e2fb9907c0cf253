/*
 * Runs one file transfer at a time behind a small window that shows how far it has got. A public
 * operation stores the account through ConexaoProvedor, hands the work to Receber, Enviar or the
 * net functions, and closes the window through Fechar. During a download or upload the net layer
 * gets two callbacks: Andamento, which redraws and pumps events, and Parado, which tells it to
 * give up. The "Parar" button, the stall timer and closing the window all meet in the m_parado
 * flag. The scheme is read when the account is built, so it must be set after ConexaoProvedor and
 * before the transfer.
 */
#include "core/transferir.h"

#include "platform/ui/tela.h"

#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/arquivosbanco.h"
#include "platform/net/transferencia.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

qint64 TamanhoListagem(const QString &listagem, const QString &nomeArquivo) {
    qint64 tamanho = -1;
    // Every line contains the empty text, so without this test an empty name would match the whole
    // listing.
    if (nomeArquivo.isEmpty()) return tamanho;
    for (const QString &linha : listagem.split(QLatin1Char('\n'))) {
        if (!linha.contains(nomeArquivo)) continue;
        const qsizetype inicio = linha.indexOf(QLatin1String("size="));
        const QString trecho = linha.mid(inicio < 0 ? 0 : inicio, 20);
        // For "type=file;size=2048;" the cut starts at "size=", "=" is at 4 and ";" at 9, so 9 - 4
        // - 1 = 4 characters are read: 2048. The 20 characters leave room for 14 digits and the
        // ";"; a longer number loses its ";" and counts as 0.
        const qsizetype igual = trecho.indexOf(QLatin1Char('=')), ponto = trecho.indexOf(QLatin1Char(';'));
        bool ok = false;
        const qint64 valor = igual >= 0 && ponto > igual ? trecho.mid(igual + 1, ponto - igual - 1).toLongLong(&ok) : 0;
        tamanho = ok ? valor : 0;
    }
    return tamanho;
}

namespace {

// Keeps the final slash: "a/b/c.zip" gives "a/b/". A path without a slash gives an empty folder,
// which TamanhoRemoto turns into "/".
QString PastaDe(const QString &caminho) {
    const qsizetype barra = caminho.lastIndexOf(QLatin1Char('/'));
    return barra < 0 ? QString() : caminho.left(barra + 1);
}

// A path ending in "/" has an empty name; InternetReceber then falls back on the file name it was
// given.
QString NomeDe(const QString &caminho) { return caminho.section(QLatin1Char('/'), -1); }

// An empty folder adds no slash, so the name stays relative: "" and "x.zip" give "x.zip", while
// "a" and "x.zip" give "a/x.zip".
QString Unir(const QString &pasta, const QString &nome) {
    QString p = pasta;
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p + nome;
}

}  // namespace

// Builds the whole window by hand; Qt's parent links own the widgets, so the destructor has
// nothing to delete. The working folder of this moment is remembered at the end, and closeEvent
// goes back to it.
TTransferir::TTransferir(QWidget *pai) : QWidget(pai, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Transferir"));
    setWindowTitle(QStringLiteral("Transferir"));
    auto *ly = new QVBoxLayout(this);
    ly->setContentsMargins(0, 0, 0, 0);
    PgDownload = new QWidget(this);
    PgDownload->setObjectName(QStringLiteral("PgDownload"));
    ly->addWidget(PgDownload);
    auto *g = new QGridLayout(PgDownload);
    PnTarefa = new QLabel(PgDownload);
    PnTarefa->setObjectName(QStringLiteral("PnTarefa"));
    PnTarefa->setMinimumWidth(360);
    Progresso = new QProgressBar(PgDownload);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    // A range of 0 to 0 makes Qt draw a busy bar, which stays until a size is known.
    Progresso->setRange(0, 0);
    Etapa = new QProgressBar(PgDownload);
    Etapa->setObjectName(QStringLiteral("Etapa"));
    Etapa->hide();
    auto rotulo = [this](const char *nome) {
        auto *l = new QLabel(PgDownload);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    VelocidadeMedia = rotulo("VelocidadeMedia");
    TempoDecorrido = rotulo("TempoDecorrido");
    TempoConclusao = rotulo("TempoConclusao");
    DebugListBox = new QListWidget(PgDownload);
    DebugListBox->setObjectName(QStringLiteral("DebugListBox"));
    DebugListBox->setMaximumHeight(80);
    CancelBtn = new QPushButton(QStringLiteral("Parar"), PgDownload);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    g->addWidget(PnTarefa, 0, 0, 1, 3);
    g->addWidget(Progresso, 1, 0, 1, 3);
    g->addWidget(Etapa, 2, 0, 1, 3);
    g->addWidget(VelocidadeMedia, 3, 0);
    g->addWidget(TempoDecorrido, 3, 1);
    g->addWidget(TempoConclusao, 3, 2);
    g->addWidget(DebugListBox, 4, 0, 1, 3);
    g->addWidget(CancelBtn, 5, 2, Qt::AlignRight);
    TimerFechar = new QTimer(this);
    TimerFechar->setObjectName(QStringLiteral("TimerFechar"));
    TimerFechar->setInterval(10000);
    // Single shot: Andamento starts it again whenever the byte count moves, so it fires only after
    // a full interval without news.
    TimerFechar->setSingleShot(true);
    // The transfer ends; the window closes once its operation has said so.
    connect(TimerFechar, &QTimer::timeout, this, [this] {
        TimerFechar->stop();
        Registrar(QStringLiteral("Sem resposta do servidor"));
        m_semResposta = true;
        m_parado = true;
    });
    // The button only raises the flag. The operation itself ends when the net layer asks Parado,
    // and then closes the window.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { m_parado = true; });
    m_pastaAnterior = QDir::currentPath();
}

TTransferir::~TTransferir() = default;

// Each showing starts with clean stop flags, so a "Parar" from the previous operation cannot end
// the next one. Hidden mode returns before the move, otherwise the window would come back on
// screen.
void TTransferir::showEvent(QShowEvent *evento) {
    QWidget::showEvent(evento);
    m_parado = false;
    m_semResposta = false;
    if (m_oculto) return;
    Progresso->setValue(0);
    // Centred near the bottom of the screen the forms are laid out for.
    const QSize tela = ui::TamanhoTela();
    // On a screen 768 high a window of 200 lands at 768 - 200 - 30 = 538. The floor of 0 matters
    // beyond looks: Andamento takes a negative y for a hidden window.
    move((tela.width() - width()) / 2, qMax(0, tela.height() - height() - 30));
}

// Call it before the operation: m_oculto must be set when showEvent runs. No code here clears it
// again, so the object stays hidden for the rest of its life.
void TTransferir::ShowPrint() {
    m_oculto = true;
    m_modoProgresso = false;
    m_parado = false;
    Progresso->setValue(0);
    move(x(), -50000);
}

// Also reached when the user closes the window in the middle of a transfer, through the events
// Andamento pumps; m_parado then makes the transfer end.
void TTransferir::closeEvent(QCloseEvent *evento) {
    TimerFechar->stop();
    m_parado = true;
    if (!m_pastaAnterior.isEmpty()) QDir::setCurrent(m_pastaAnterior);
    QWidget::closeEvent(evento);
}

void TTransferir::Fechar() {
    TimerFechar->stop();
    close();
}

// The stall timer raises both flags, so the silent server has to be tested first or it would be
// reported as a stop by the user.
QString TTransferir::MotivoFalha(const QString &erro) const {
    if (m_semResposta) return net::TextoServidorSemResposta();
    if (m_parado) return QStringLiteral("transferência interrompida");
    return erro;
}

void TTransferir::Registrar(const QString &linha) {
    DebugListBox->addItem(linha);
    DebugListBox->setCurrentRow(DebugListBox->count() - 1);
}

// The text is kept in m_tarefa as well, because Andamento adds the waiting time to it and later
// needs the bare line back. The events are pumped so the line is painted before the transfer
// blocks.
void TTransferir::Tarefa(const QString &titulo, const QString &texto) {
    setWindowTitle(titulo);
    m_tarefa = texto;
    PnTarefa->setText(texto);
    QCoreApplication::processEvents();
}

// Called by the net layer while it works. A total of 0 means unknown and keeps the size already
// held. The clock starts at the first call with the window on screen, so speed and times leave out
// the preparation.
void TTransferir::Andamento(qint64 feito, qint64 total) {
    if (total > 0) m_tamanho = total;
    // Off screen (hidden mode) nothing is shown and the stall timer stays off.
    if (m_oculto || y() < 0 || !isVisible()) return;
    if (!m_inicio.isValid()) m_inicio.start();
    // m_ultimo starts at -1, so even a first report of 0 bytes counts as movement and arms the
    // stall timer.
    if (feito != m_ultimo) {
        m_ultimo = feito;
        TimerFechar->stop();
        const double decorrido = m_inicio.elapsed() / 1000.0;
        // This is the average since the start, not the present speed: 3145728 bytes after 6 s are
        // 3072 / 6 = 512 kb/s.
        if (decorrido > 0) m_velocidade = feito / 1024.0 / decorrido;
        VelocidadeMedia->setText(QString::number(m_velocidade, 'f', 2) + QStringLiteral(" kb/s"));
        if (m_modoProgresso && m_tamanho > 0) {
            // The gauge counts kibibytes, so files over 2 GiB still fit its int range.
            const int maximo = int(qMin<qint64>(m_tamanho / 1024 + 1, INT_MAX));
            if (Progresso->maximum() != maximo) Progresso->setRange(0, maximo);
            // Full only once the server confirmed the whole file (Concluir): bytes sent are not bytes kept.
            Progresso->setValue(int(qMin<qint64>(feito / 1024, maximo - 1)));
            // With 10 MiB expected, 3 MiB done and 512 kb/s, 7168 KiB remain, which gives 14 s.
            // The test keeps a speed of 0 out of the division.
            if (m_velocidade > 0)
                TempoConclusao->setText(FormatarSegundos(qint64((m_tamanho - feito) / 1024.0 / m_velocidade)));
            // 3725 s become 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, shown as 01:02:05.
            const qint64 s = qint64(decorrido);
            TempoDecorrido->setText(QStringLiteral("%1:%2:%3")
                                        .arg(s / 3600, 2, 10, QLatin1Char('0'))
                                        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                                        .arg(s % 60, 2, 10, QLatin1Char('0')));
        }
        // Not armed again after a stop, so the timer does not begin a new countdown while the
        // transfer is winding up.
        if (!m_parado) TimerFechar->start();
    } else if (!TimerFechar->isActive() && !m_parado) {
        // A repeated count starts the timer only when it is idle. Restarting a running one would
        // let a stalled transfer that keeps reporting the same count go on without end.
        TimerFechar->start();
    }
    // Nothing has moved yet: the window says it is the server it waits for, and for how long.
    const qint64 esperando = feito <= 0 ? m_inicio.elapsed() / 1000 : 0;
    const QString tarefa = esperando >= 3 ? m_tarefa + QStringLiteral(" - aguardando o servidor de arquivos há %1 s").arg(esperando)
                                          : m_tarefa;
    // The label is touched only when its text differs, which during the wait is about once a
    // second.
    if (!m_tarefa.isEmpty() && PnTarefa->text() != tarefa) {
        PnTarefa->setText(tarefa);
        // The window grows to its line rather than cut it, and stays on the screen.
        if (const int largura = sizeHint().width(); largura > width()) {
            resize(largura, height());
            // On a screen 1024 wide a window at x 700 that grows to 500 moves to min(700, 524) =
            // 524.
            move(qMax(0, qMin(x(), ui::TamanhoTela().width() - largura)), y());
        }
    }
    // "Parar" and the stall timer are seen here, while the transfer blocks the main loop.
    QCoreApplication::processEvents();
}

// Replaces m_tarefa too, so the next file's waiting text is built on this line.
void TTransferir::Passo(int feito, int total, const QString &texto) {
    Etapa->show();
    Etapa->setRange(0, total);
    Etapa->setValue(feito);
    m_tarefa = texto;
    PnTarefa->setText(texto);
    QCoreApplication::processEvents();
}

// Runs after each file, not only at the end of the operation, so it also resets the size, speed,
// last count and clock. Without that the next file of a list would inherit them.
void TTransferir::Concluir(bool ok) {
    TimerFechar->stop();
    if (ok) {
        // A maximum of 0 means the size was never known and the bar is still the busy one, so
        // there is nothing to fill.
        if (Progresso->maximum() > 0) Progresso->setValue(Progresso->maximum());
        PnTarefa->setText(QStringLiteral(" Transferência completa."));
        Registrar(QStringLiteral(" Transferência completa."));
    } else {
        // A failed transfer shows no full gauge.
        Progresso->setValue(Progresso->minimum());
        PnTarefa->setText(QStringLiteral(" Transferência não concluída."));
        Registrar(QStringLiteral(" Transferência não concluída."));
    }
    m_tamanho = 0;
    m_velocidade = 0;
    m_ultimo = -1;
    m_inicio.invalidate();
    QCoreApplication::processEvents();
}

// Sends nothing over the network: it shows the window, which clears the stop flags when it was not
// visible, and stores the account. It puts the scheme back to ftp, so the callers that want https
// set it afterwards. Only a blank host gives false.
bool TTransferir::ConexaoProvedor(const QString &host, const QString &usuario, const QString &senha) {
    if (!isVisible()) show();
    m_host = host.trimmed();
    m_usuario = usuario;
    m_senha = senha;
    m_esquema = QStringLiteral("ftp");
    if (m_host.isEmpty()) return false;
    Registrar(QStringLiteral("Conectado ao Servidor"));
    return true;
}

// The whole file is held in memory until the transfer ends, so a failure or a stop leaves the
// destination as it was. A size of 0 means unknown; Andamento sets the gauge once a total arrives.
bool TTransferir::Receber(const QString &caminhoRemoto, const QString &destino, qint64 tamanho, QString &erro) {
    m_tamanho = tamanho;
    if (tamanho > 0) Progresso->setRange(0, int(qMin<qint64>(tamanho / 1024 + 1, INT_MAX)));
    QByteArray dados;
    const net::ContaTransferencia conta{m_host, m_usuario, m_senha, m_esquema};
    const bool ok = net::ReceberArquivoRemoto(
        conta, caminhoRemoto, dados, erro, [this](qint64 f, qint64 t) { Andamento(f, t); },
        [this] { return Parado(); });
    if (!ok) {
        erro = MotivoFalha(erro);
        Concluir(false);
        return false;
    }
    // The local file is replaced only by a whole download.
    QDir().mkpath(QFileInfo(destino).absolutePath());
    if (!GravarArquivoAtomico(destino, dados)) {
        erro = QStringLiteral("não foi possível gravar ") + destino;
        Concluir(false);
        return false;
    }
    Concluir(true);
    return true;
}

// A local file that cannot be opened returns before any network call and without Concluir.
// Otherwise the content is read into memory in one go and sent.
bool TTransferir::Enviar(const QString &origem, const QString &caminhoRemoto, QString &erro) {
    QFile f(origem);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("arquivo não encontrado: ") + origem;
        return false;
    }
    if (m_modoProgresso) m_tamanho = ObterTamanhoArquivo(origem);
    const net::ContaTransferencia conta{m_host, m_usuario, m_senha, m_esquema};
    const bool ok = net::EnviarArquivoRemoto(
        conta, caminhoRemoto, f.readAll(), erro, [this](qint64 feito, qint64 t) { Andamento(feito, t); },
        [this] { return Parado(); });
    if (!ok) erro = MotivoFalha(erro);
    Concluir(ok);
    return ok;
}

bool TTransferir::TamanhoRemoto(const QString &pastaRemota, const QString &nome, qint64 &tamanho, QString &erro) {
    // An https account has no listing: the size is learnt while the file comes.
    const QString esquema = m_host.contains(QLatin1String("://")) ? m_host.section(QLatin1String("://"), 0, 0) : m_esquema;
    if (esquema.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        tamanho = 0;
        return true;
    }
    QString listagem;
    const net::ContaTransferencia conta{m_host, m_usuario, m_senha, m_esquema};
    if (!net::ListarPastaRemota(conta, pastaRemota.isEmpty() ? QStringLiteral("/") : pastaRemota, listagem, erro))
        return false;
    tamanho = TamanhoListagem(listagem, nome);
    return true;
}

bool TTransferir::ReceberListado(const QString &pastaRemota, const QString &nome, const QString &caminhoRemoto,
                                 const QString &destino, const QString &rotulo, bool mostrar) {
    QString erro;
    qint64 tamanho = -1;
    bool ok = false;
    // No line of the listing names the file: nothing to fetch.
    if (TamanhoRemoto(pastaRemota, nome, tamanho, erro) && tamanho >= 0)
        ok = Receber(caminhoRemoto, destino, tamanho, erro);
    // A file that is just not listed leaves erro empty, so the result is false with neither
    // message nor log line. With an error the log is written even when the message is switched
    // off.
    if (!erro.isEmpty()) {
        if (mostrar)
            MostrarMensagem(QLatin1Char('(') + rotulo + QStringLiteral(") ") + erro, QStringLiteral("Atenção"),
                            QStringLiteral("OK"));
        GravarLog(QStringLiteral("Download"), erro);
    }
    return ok;
}

bool TTransferir::InternetReceber(const QString &pastaLocal, const QString &caminhoRemoto,
                                  const QString &nomeArquivo, const QString &categoria, const QString &host,
                                  const QString &usuario, const QString &senha, const QString &mostrarMensagens) {
    Q_UNUSED(categoria);
    Tarefa(QStringLiteral("Donwload"), QStringLiteral("Donwload (") + nomeArquivo + QStringLiteral(")"));
    MudarDiretorio(pastaLocal);
    bool ok = false;
    const bool conectado = ConexaoProvedor(host, usuario, senha);
    m_esquema = QStringLiteral("https");  // the maker's server, as the other fetches of it
    if (!conectado) {
        MostrarMensagem(QStringLiteral("não foi possível conectar ao Servidor de Internet da Zelvar !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
    } else {
        // The name looked up comes from the remote path, while the local file is saved as
        // nomeArquivo, so the two may differ.
        const QString nome = NomeDe(caminhoRemoto).isEmpty() ? nomeArquivo : NomeDe(caminhoRemoto);
        ok = ReceberListado(PastaDe(caminhoRemoto), nome, caminhoRemoto, Unir(pastaLocal, nomeArquivo),
                            QStringLiteral("InternetReceber"), mostrarMensagens == QLatin1String("S"));
    }
    Fechar();
    return ok;
}

bool TTransferir::InternetReceberGeral(const QString &pastaLocal, const QString &pastaRemota,
                                       const QString &nomeArquivo, const QString &host, const QString &usuario,
                                       const QString &senha) {
    Tarefa(QStringLiteral("Donwload"), QStringLiteral("Donwload (") + nomeArquivo + QStringLiteral(")"));
    bool ok = false;
    if (!ConexaoProvedor(host, usuario, senha)) {
        MostrarMensagem(QStringLiteral("não foi possível conectar ") + host + QStringLiteral(" !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
    } else {
        // A folder with slashes must end in one, because what follows the last slash is dropped:
        // "/pub/zip/" stays whole, "/pub/zip" becomes "/pub/". A plain "pub" is kept.
        const QString pasta = pastaRemota.contains(QLatin1Char('/')) ? PastaDe(pastaRemota) : pastaRemota;
        const QString nome = NomeDe(nomeArquivo);
        ok = ReceberListado(pasta, nome, Unir(pasta, nomeArquivo), Unir(pastaLocal, nome),
                            QStringLiteral("InternetReceberGeral"), true);
    }
    Fechar();
    return ok;
}

bool TTransferir::InternetReceberVarios(const QStringList &caminhosRemotos, const QStringList &arquivosLocais,
                                        QProgressBar *medidor) {
    ConexaoProvedor(HostArquivosFabricante, UsuarioArquivosFabricante, SenhaArquivosFabricante);
    m_esquema = QStringLiteral("https");
    const int total = int(qMin(caminhosRemotos.size(), arquivosLocais.size()));
    if (!medidor) {
        Etapa->setRange(0, total + 1);
        Etapa->setValue(0);
        Etapa->show();
    }
    bool todos = total == caminhosRemotos.size() && total == arquivosLocais.size();
    for (int i = 0; i < total && !Parado(); ++i) {
        QString erro;
        // A failed file is logged and the loop goes on with the next; only a stop ends it early.
        // Either gauge advances for failed files as well.
        if (!Receber(caminhosRemotos.at(i), arquivosLocais.at(i), 0, erro)) {
            GravarLog(QStringLiteral("Download"), caminhosRemotos.at(i) + QStringLiteral(": ") + erro);
            todos = false;
        }
        if (medidor) medidor->setValue(medidor->value() + 1);
        else Passo(i + 1, total + 1, arquivosLocais.at(i));
    }
    Registrar(QStringLiteral("Desconectado"));
    // Must be read before Fechar: closing sets m_parado, and every list would then count as
    // interrupted.
    const bool parado = Parado();
    Fechar();
    return todos && !parado;
}

bool TTransferir::InternetEnviar(const QString &pastaLocal, const QString &pastaRemota, const QString &nomeArquivo) {
    ConexaoProvedor(HostArquivosFabricante, UsuarioArquivosFabricante, SenhaArquivosFabricante);
    m_esquema = QStringLiteral("https");
    Tarefa(QStringLiteral("Upload"), QStringLiteral("Upload (") + nomeArquivo + QStringLiteral(")"));
    QString erro;
    const bool ok = Enviar(Unir(pastaLocal, nomeArquivo), Unir(pastaRemota, nomeArquivo), erro);
    if (!ok) MostrarMensagem(QStringLiteral("(InternetEnviar) ") + erro, QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    Fechar();
    return ok;
}

bool TTransferir::InternetEnviarGeral(const QString &pastaLocal, const QString &pastaRemota,
                                      const QString &nomeArquivo, const QString &host, const QString &usuario,
                                      const QString &senha) {
    Tarefa(QStringLiteral("Upload"), QStringLiteral("Upload (") + nomeArquivo + QStringLiteral(")"));
    // Makes Enviar take the size from the local file and Andamento fill the gauge, unless
    // ShowPrint has hidden the window.
    m_modoProgresso = !m_oculto;
    bool ok = false;
    QString erro;
    if (!ConexaoProvedor(host, usuario, senha)) erro = QStringLiteral("não foi possível conectar ") + host;
    else ok = Enviar(Unir(pastaLocal, nomeArquivo), Unir(pastaRemota, nomeArquivo), erro);
    if (!ok)
        MostrarMensagem(QStringLiteral("(InternetEnviarGeral) ") + erro, QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"));
    Fechar();
    return ok;
}

bool TTransferir::InternetRemover(const QString &naoUsado, const QString &pastaRemota, const QString &nomeArquivo) {
    Q_UNUSED(naoUsado);
    ConexaoProvedor(HostArquivosFabricante, UsuarioArquivosFabricante, SenhaArquivosFabricante);
    m_esquema = QStringLiteral("https");
    QString erro;
    // Deleting has no progress or stop callback, so the stall timer is not armed and "Parar" has
    // no effect on it.
    const bool ok = net::RemoverArquivoRemoto({m_host, m_usuario, m_senha, m_esquema},
                                              Unir(pastaRemota, nomeArquivo), erro);
    if (!ok)
        MostrarMensagem(QStringLiteral("(InternetRemover) ") + erro, QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    Fechar();
    return ok;
}

bool TTransferir::InternetRemoverGeral(const QString &pastaRemota, const QString &nomeArquivo, const QString &host,
                                       const QString &usuario, const QString &senha) {
    bool ok = false;
    QString erro;
    if (!ConexaoProvedor(host, usuario, senha)) erro = QStringLiteral("não foi possível conectar ") + host;
    else ok = net::RemoverArquivoRemoto({m_host, m_usuario, m_senha, m_esquema}, Unir(pastaRemota, nomeArquivo), erro);
    if (!ok)
        MostrarMensagem(QStringLiteral("(InternetRemoverGeral) ") + erro, QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"));
    Fechar();
    return ok;
}

}  // namespace zv
