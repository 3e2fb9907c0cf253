#include "platform/net/transferencia.h"

#include "platform/net/smtp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSaveFile>
#include <QtCore/QUrl>

#include <curl/curl.h>

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zv::net {

namespace {

// A file:// source without the file.
QString TextoArquivoAusente() { return QStringLiteral("arquivo não encontrado: "); }

constexpr qsizetype kLimite = 256 * 1024 * 1024;
// Seconds a server has to connect, greet and take the login: one that accepts the connection
// and says nothing is given up as soon by a send as by a fetch.
constexpr long kEsperaResposta = 10;

// The server is not there to talk to (or the user gave up waiting for it): nothing more is
// asked of it in this transfer.
bool SemResposta(CURLcode r) {
    return r == CURLE_COULDNT_CONNECT || r == CURLE_OPERATION_TIMEDOUT || r == CURLE_GOT_NOTHING ||
           r == CURLE_COULDNT_RESOLVE_HOST || r == CURLE_ABORTED_BY_CALLBACK;
}

size_t Receber(char *dados, size_t tamanho, size_t quantidade, void *destino) {
    auto *bytes = static_cast<QByteArray *>(destino);
    const size_t total = tamanho * quantidade;
    if (bytes->size() + qsizetype(total) > kLimite) return 0;  // ends the transfer as failed
    bytes->append(dados, qsizetype(total));
    return total;
}

struct Leitura {
    const QByteArray *dados;
    qsizetype posicao = 0;
};

size_t Enviar(char *buffer, size_t tamanho, size_t quantidade, void *origem) {
    auto *l = static_cast<Leitura *>(origem);
    const qsizetype n = qMin(qsizetype(tamanho * quantidade), l->dados->size() - l->posicao);
    memcpy(buffer, l->dados->constData() + l->posicao, size_t(n));
    l->posicao += n;
    return size_t(n);
}

struct Acompanhamento {
    AndamentoTransferencia andamento;
    PararTransferencia parar;
    curl_socket_t dados = CURL_SOCKET_BAD;  // the connection opened last: a send's data
    bool encerrada = false;                 // the library is done with it; closed once drained
    void Fechar() {
        if (encerrada) close(dados);
        dados = CURL_SOCKET_BAD;
        encerrada = false;
    }
};

// Bytes handed to the system and not yet acknowledged by the server.
qint64 AindaNaEstacao(curl_socket_t s) {
    int pendentes = 0;
    return s != CURL_SOCKET_BAD && ioctl(s, SIOCOUTQ, &pendentes) == 0 && pendentes > 0 ? pendentes : 0;
}

int AnotarConexao(void *destino, curl_socket_t s, curlsocktype) {
    static_cast<Acompanhamento *>(destino)->dados = s;
    return CURL_SOCKOPT_OK;
}

// The data connection is only shut for writing when the library lets it go: the server still
// gets its end after the last byte, and what is on its way can still be counted.
int FecharConexao(void *destino, curl_socket_t s) {
    auto *a = static_cast<Acompanhamento *>(destino);
    if (a->dados != s || a->encerrada) return close(s);
    a->encerrada = true;
    return shutdown(s, SHUT_WR);
}

int ProgressoTransferencia(void *destino, curl_off_t baixar, curl_off_t baixado, curl_off_t enviar, curl_off_t enviado) {
    auto *a = static_cast<Acompanhamento *>(destino);
    if (a->andamento) {
        // What the library wrote may still sit in the station's buffers: the gauge counts what
        // the server has.
        if (enviar > 0 || enviado > 0) {
            const qint64 naEstacao = AindaNaEstacao(a->dados);
            if (a->encerrada && naEstacao == 0) a->Fechar();
            a->andamento(qMax<qint64>(0, qint64(enviado) - naEstacao), qint64(enviar));
        } else {
            a->andamento(qint64(baixado), qint64(baixar));
        }
    }
    return a->parar && a->parar() ? 1 : 0;  // non-zero aborts the transfer
}

QString Esquema(const QString &url) { return url.section(QLatin1String("://"), 0, 0).toLower(); }

// A local stand-in for the server: the path under the folder the file:// URL names.
QString CaminhoLocal(const QString &url) { return QUrl(url).toLocalFile(); }

class SessaoTransferencia {
public:
    SessaoTransferencia(const ContaTransferencia &conta, const QString &url) : m_curl(curl_easy_init()) {
        if (!m_curl) return;
        m_url = url.toUtf8();
        m_usuario = conta.usuario.toUtf8();
        m_senha = conta.senha.toUtf8();
        curl_easy_setopt(m_curl, CURLOPT_URL, m_url.constData());
        curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, "https,ftps,ftp");
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(m_curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(m_curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(m_curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, kEsperaResposta);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(m_curl, CURLOPT_LOW_SPEED_TIME, 60L);
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_mensagem);
        m_ca = ArquivoCa().toUtf8();
        if (!m_ca.isEmpty()) curl_easy_setopt(m_curl, CURLOPT_CAINFO, m_ca.constData());
        if (!m_usuario.isEmpty()) {
            curl_easy_setopt(m_curl, CURLOPT_USERNAME, m_usuario.constData());
            curl_easy_setopt(m_curl, CURLOPT_PASSWORD, m_senha.constData());
        }
    }
    ~SessaoTransferencia() {
        if (m_lista) curl_slist_free_all(m_lista);
        if (m_curl) curl_easy_cleanup(m_curl);
        m_acompanhamento.Fechar();
    }
    CURL *curl() const { return m_curl; }
    void Acompanhar(const AndamentoTransferencia &andamento, const PararTransferencia &parar) {
        if (!m_curl || (!andamento && !parar)) return;
        m_acompanhamento = {andamento, parar};
        curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &ProgressoTransferencia);
        curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, &m_acompanhamento);
        curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_curl, CURLOPT_SOCKOPTFUNCTION, &AnotarConexao);
        curl_easy_setopt(m_curl, CURLOPT_SOCKOPTDATA, &m_acompanhamento);
        curl_easy_setopt(m_curl, CURLOPT_CLOSESOCKETFUNCTION, &FecharConexao);
        curl_easy_setopt(m_curl, CURLOPT_CLOSESOCKETDATA, &m_acompanhamento);
    }
    void Comando(const QByteArray &c) { m_lista = curl_slist_append(m_lista, c.constData()); }
    curl_slist *Comandos() const { return m_lista; }
    bool Executar(QString &erro) { return Codigo(erro) == CURLE_OK; }
    // The library's own text names hosts and server replies in English: the person reads the
    // cause in Portuguese; the detail, never holding the password, goes to the program's output.
    CURLcode Codigo(QString &erro) {
        if (!m_curl) {
            erro = QStringLiteral("libcurl indisponível");
            return CURLE_FAILED_INIT;
        }
        const CURLcode r = curl_easy_perform(m_curl);
        if (r != CURLE_OK) {
            long resposta = 0;
            curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &resposta);
            erro = TextoFalhaTransferencia(int(r), resposta);
            QByteArray detalhe = m_mensagem[0] ? QByteArray(m_mensagem) : QByteArray(curl_easy_strerror(r));
            if (!m_senha.isEmpty()) detalhe.replace(m_senha, "****");
            qWarning("zelvar: transferência falhou (%d): %s", int(r), detalhe.constData());
        }
        return r;
    }

private:
    CURL *m_curl;
    QByteArray m_url, m_usuario, m_senha, m_ca;
    curl_slist *m_lista = nullptr;
    Acompanhamento m_acompanhamento;
    char m_mensagem[CURL_ERROR_SIZE] = {0};
};

// Commands run after the login at the folder of `url`'s file; the first the server refuses
// stops the rest. No body is fetched.
bool ComandosNaPasta(const ContaTransferencia &conta, const QString &url, const QList<QByteArray> &comandos,
                     QString &erro) {
    SessaoTransferencia s(conta, url.left(url.lastIndexOf(QLatin1Char('/')) + 1));
    for (const QByteArray &c : comandos) s.Comando(c);
    if (s.curl()) {
        curl_easy_setopt(s.curl(), CURLOPT_POSTQUOTE, s.Comandos());
        curl_easy_setopt(s.curl(), CURLOPT_NOBODY, 1L);
    }
    return s.Executar(erro);
}

QString NomeProvisorio(const QString &nome) {
    return nome + QStringLiteral(".%1.parcial").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// Some servers refuse RNTO onto a name that exists. The earlier file is moved aside under a
// name the next send of this name clears, the new one takes the name, and only then the earlier
// one goes; when the new one cannot take it, the earlier one is put back.
bool SubstituirRemoto(const ContaTransferencia &conta, const QString &url, const QString &provisorio,
                      const QString &nome, QString &erro) {
    const QString aparte = NomeProvisorio(nome);
    QString motivo;
    const QString recusa = QStringLiteral("o servidor recusou dar ao arquivo enviado o nome ") + nome;
    if (!ComandosNaPasta(conta, url, {"RNFR " + nome.toUtf8(), "RNTO " + aparte.toUtf8()}, motivo)) {
        erro = recusa + QStringLiteral(" (nem renomeando o arquivo anterior); o arquivo anterior foi mantido");
        return false;
    }
    if (!ComandosNaPasta(conta, url, {"RNFR " + provisorio.toUtf8(), "RNTO " + nome.toUtf8()}, motivo)) {
        const bool reposto = ComandosNaPasta(conta, url, {"RNFR " + aparte.toUtf8(), "RNTO " + nome.toUtf8()}, motivo);
        erro = recusa + (reposto ? QStringLiteral("; o arquivo anterior foi mantido")
                                 : QStringLiteral("; o arquivo anterior ficou no servidor como ") + aparte);
        return false;
    }
    ComandosNaPasta(conta, url, {"DELE " + aparte.toUtf8()}, motivo);
    return true;
}

// Remote names travel inside FTP commands and URLs: no control characters, no ".." step.
bool CaminhoAceitavel(const QString &caminho) {
    for (const QChar c : caminho)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return !caminho.split(QLatin1Char('/')).contains(QLatin1String(".."));
}

CURLcode Listar(const ContaTransferencia &conta, const QString &pastaRemota, QString &listagem, QString &erro,
                const AndamentoTransferencia &andamento, const PararTransferencia &parar) {
    listagem.clear();
    QString pasta = pastaRemota;
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    const QString url = UrlTransferencia(conta, pasta, erro);
    if (url.isEmpty()) return CURLE_URL_MALFORMAT;
    const QString esquema = Esquema(url);
    if (esquema == QLatin1String("file")) {
        const QDir dir(CaminhoLocal(url));
        if (!dir.exists()) {
            erro = QStringLiteral("pasta não encontrada: ") + pastaRemota;
            return CURLE_REMOTE_FILE_NOT_FOUND;
        }
        for (const QFileInfo &f : dir.entryInfoList(QDir::Files, QDir::Name))
            listagem += QStringLiteral("type=file;size=%1; %2\r\n").arg(f.size()).arg(f.fileName());
        return CURLE_OK;
    }
    if (esquema == QLatin1String("https")) {
        erro = QStringLiteral("listagem só em servidor FTP");
        return CURLE_UNSUPPORTED_PROTOCOL;
    }
    QByteArray dados;
    SessaoTransferencia s(conta, url);
    s.Acompanhar(andamento, parar);
    if (s.curl()) {
        curl_easy_setopt(s.curl(), CURLOPT_CUSTOMREQUEST, "MLSD");
        curl_easy_setopt(s.curl(), CURLOPT_WRITEFUNCTION, &Receber);
        curl_easy_setopt(s.curl(), CURLOPT_WRITEDATA, &dados);
    }
    const CURLcode r = s.Codigo(erro);
    if (r == CURLE_OK) listagem = QString::fromUtf8(dados);
    return r;
}

}  // namespace

bool FalhaArquivoAusente(const QString &erro) {
    return erro == TextoFalhaTransferencia(CURLE_REMOTE_FILE_NOT_FOUND) || erro.startsWith(TextoArquivoAusente());
}

QString TextoServidorSemResposta() { return QStringLiteral("o servidor não responde"); }

QString TextoFalhaTransferencia(int codigo, long resposta) {
    switch (codigo) {
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("o servidor recusou o usuário ou a senha");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("o endereço do servidor não foi encontrado");
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_GOT_NOTHING:
        return TextoServidorSemResposta();
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_WEIRD_SERVER_REPLY:
        return QStringLiteral("a conexão com o servidor caiu durante a transferência");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("o servidor não aceita conexão segura (TLS); o servidor de arquivos precisa falar TLS");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("não foi possível abrir a conexão segura (TLS) com o servidor");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return QStringLiteral("o certificado do servidor não é válido");
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_FILE_COULDNT_READ_FILE:
        return QStringLiteral("arquivo não encontrado no servidor");
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_DISK_FULL:
        return QStringLiteral("o servidor recusou gravar o arquivo");
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("o servidor recusou o comando de arquivo (renomear ou apagar)");
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("transferência interrompida");
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
        return QStringLiteral("arquivo grande demais ou gravação interrompida");
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("endereço do servidor inválido");
    case CURLE_HTTP_RETURNED_ERROR:
        if (resposta == 401 || resposta == 403) return QStringLiteral("o servidor recusou o usuário ou a senha");
        if (resposta == 404 || resposta == 410) return QStringLiteral("arquivo não encontrado no servidor");
        return QStringLiteral("o servidor recusou o pedido (HTTP %1)").arg(resposta);
    case CURLE_OK:
        return QStringLiteral("a transferência não foi concluída");
    default:
        return QStringLiteral("falha na transferência (código %1)").arg(codigo);
    }
}

QString UrlTransferencia(const ContaTransferencia &conta, const QString &caminhoRemoto, QString &erro) {
    QString host = conta.host.trimmed();
    if (host.isEmpty()) {
        erro = QStringLiteral("endereço do servidor de arquivos não configurado");
        return {};
    }
    if (!CaminhoAceitavel(caminhoRemoto) || !CaminhoAceitavel(host)) {
        erro = QStringLiteral("caminho remoto inválido: ") + caminhoRemoto;
        return {};
    }
    if (!host.contains(QLatin1String("://"))) host = conta.esquemaPadrao + QStringLiteral("://") + host;
    const QString esquema = Esquema(host);
    if (esquema != QLatin1String("https") && esquema != QLatin1String("ftps") && esquema != QLatin1String("ftp") &&
        esquema != QLatin1String("file")) {
        erro = QStringLiteral("endereço de arquivos sem TLS recusado: ") + esquema;
        return {};
    }
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    QString caminho = caminhoRemoto;
    if (!caminho.startsWith(QLatin1Char('/'))) caminho.prepend(QLatin1Char('/'));
    // Blanks and accents are percent-encoded; the "/" separators stay.
    return host + QString::fromLatin1(QUrl::toPercentEncoding(caminho, "/"));
}

bool ReceberArquivoRemoto(const ContaTransferencia &conta, const QString &caminhoRemoto, QByteArray &dados,
                          QString &erro, const AndamentoTransferencia &andamento,
                          const PararTransferencia &parar) {
    dados.clear();
    const QString url = UrlTransferencia(conta, caminhoRemoto, erro);
    if (url.isEmpty()) return false;
    if (Esquema(url) == QLatin1String("file")) {
        QFile f(CaminhoLocal(url));
        if (!f.open(QIODevice::ReadOnly) || f.size() > kLimite) {
            erro = TextoArquivoAusente() + caminhoRemoto;
            return false;
        }
        dados = f.readAll();
        if (andamento) andamento(dados.size(), dados.size());
        return true;
    }
    SessaoTransferencia s(conta, url);
    s.Acompanhar(andamento, parar);
    if (s.curl()) {
        curl_easy_setopt(s.curl(), CURLOPT_WRITEFUNCTION, &Receber);
        curl_easy_setopt(s.curl(), CURLOPT_WRITEDATA, &dados);
    }
    if (s.Executar(erro)) return true;
    dados.clear();
    return false;
}

bool EnviarArquivoRemoto(const ContaTransferencia &conta, const QString &caminhoRemoto, const QByteArray &dados,
                         QString &erro, const AndamentoTransferencia &andamento,
                         const PararTransferencia &parar) {
    const QString url = UrlTransferencia(conta, caminhoRemoto, erro);
    if (url.isEmpty()) return false;
    if (Esquema(url) == QLatin1String("file")) {
        const QString destino = CaminhoLocal(url);
        QDir().mkpath(QFileInfo(destino).absolutePath());
        QSaveFile f(destino);
        if (f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size() && f.commit()) {
            if (andamento) andamento(dados.size(), dados.size());
            return true;
        }
        erro = f.errorString();
        return false;
    }
    // On an FTP server the file goes up under a name of its own and takes its real name only
    // when all of it is there, so a send that fails leaves the earlier file whole.
    const bool ftp = Esquema(url) != QLatin1String("https");
    const QString nome = caminhoRemoto.section(QLatin1Char('/'), -1);
    const QString provisorio = NomeProvisorio(nome);
    const QString pastaRemota = caminhoRemoto.left(caminhoRemoto.size() - nome.size());
    const QString caminhoProvisorio = pastaRemota + provisorio;
    const QString urlEnvio = ftp ? UrlTransferencia(conta, caminhoProvisorio, erro) : url;
    if (urlEnvio.isEmpty()) return false;
    if (ftp) {
        // Pieces of earlier sends of this name that the server kept when their line went down.
        // A server that does not answer here is not waited for a second time by the send itself.
        QString listagem, ignorado;
        // The window stays live and its stall timer runs; its gauge is the file's, not the listing's.
        const AndamentoTransferencia esperando = [&andamento](qint64, qint64) {
            if (andamento) andamento(0, 0);
        };
        const CURLcode lista = Listar(conta, pastaRemota.isEmpty() ? QStringLiteral("/") : pastaRemota, listagem,
                                      ignorado, esperando, parar);
        if (SemResposta(lista)) {
            erro = ignorado;
            return false;
        }
        if (lista == CURLE_OK)
            for (const QString &linha : listagem.split(QLatin1Char('\n'))) {
                const QString arquivo = linha.trimmed().section(QStringLiteral("; "), -1);
                if (arquivo.startsWith(nome + QLatin1Char('.')) && arquivo.endsWith(QLatin1String(".parcial")) &&
                    !arquivo.contains(QLatin1Char('/')))
                    RemoverArquivoRemoto(conta, pastaRemota + arquivo, ignorado);
            }
    }
    // The session ends (and leaves the server) before any command that follows it.
    const CURLcode r = [&] {
        SessaoTransferencia s(conta, urlEnvio);
        s.Acompanhar(andamento, parar);
        Leitura leitura{&dados};
        if (s.curl()) {
            curl_easy_setopt(s.curl(), CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(s.curl(), CURLOPT_READFUNCTION, &Enviar);
            curl_easy_setopt(s.curl(), CURLOPT_READDATA, &leitura);
            curl_easy_setopt(s.curl(), CURLOPT_INFILESIZE_LARGE, curl_off_t(dados.size()));
            curl_easy_setopt(s.curl(), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
            if (ftp) {
                s.Comando("RNFR " + provisorio.toUtf8());
                s.Comando("RNTO " + nome.toUtf8());
                curl_easy_setopt(s.curl(), CURLOPT_POSTQUOTE, s.Comandos());
            }
        }
        return s.Codigo(erro);
    }();
    if (r == CURLE_OK) return true;
    // All of it is there; only the rename onto the name was refused.
    if (ftp && r == CURLE_QUOTE_ERROR && SubstituirRemoto(conta, url, provisorio, nome, erro)) {
        erro.clear();
        return true;
    }
    if (ftp && !SemResposta(r)) {
        // What reached the server under the temporary name is of no use. A server that does not
        // answer is not waited for again: the next send of this name clears the piece.
        QString ignorado;
        RemoverArquivoRemoto(conta, caminhoProvisorio, ignorado);
    }
    return false;
}

bool ListarPastaRemota(const ContaTransferencia &conta, const QString &pastaRemota, QString &listagem,
                       QString &erro) {
    return Listar(conta, pastaRemota, listagem, erro, {}, {}) == CURLE_OK;
}

bool RemoverArquivoRemoto(const ContaTransferencia &conta, const QString &caminhoRemoto, QString &erro) {
    const QString url = UrlTransferencia(conta, caminhoRemoto, erro);
    if (url.isEmpty()) return false;
    const QString esquema = Esquema(url);
    if (esquema == QLatin1String("file")) {
        if (QFile::remove(CaminhoLocal(url))) return true;
        erro = QStringLiteral("não foi possível remover ") + caminhoRemoto;
        return false;
    }
    if (esquema == QLatin1String("https")) {
        erro = QStringLiteral("remoção só em servidor FTP");
        return false;
    }
    return ComandosNaPasta(conta, url, {"DELE " + caminhoRemoto.section(QLatin1Char('/'), -1).toUtf8()}, erro);
}

ExistenciaRemota ExisteArquivoRemoto(const ContaTransferencia &conta, const QString &caminhoRemoto, QString &erro) {
    const QString url = UrlTransferencia(conta, caminhoRemoto, erro);
    if (url.isEmpty()) return ExistenciaRemota::SemConexao;
    if (Esquema(url) == QLatin1String("file"))
        return QFileInfo(CaminhoLocal(url)).isFile() ? ExistenciaRemota::Existe : ExistenciaRemota::NaoExiste;
    SessaoTransferencia s(conta, url);
    if (s.curl()) curl_easy_setopt(s.curl(), CURLOPT_NOBODY, 1L);
    switch (s.Codigo(erro)) {
    case CURLE_OK: {
        curl_off_t tamanho = -1;
        curl_easy_getinfo(s.curl(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamanho);
        return tamanho >= 0 ? ExistenciaRemota::Existe : ExistenciaRemota::NaoExiste;
    }
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_HTTP_RETURNED_ERROR:
        erro.clear();
        return ExistenciaRemota::NaoExiste;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_USE_SSL_FAILED:
        return ExistenciaRemota::SemConexao;
    default:
        return ExistenciaRemota::Falha;
    }
}

bool ServidorResponde(const ContaTransferencia &conta, int segundos, QString &erro) {
    const QString url = UrlTransferencia(conta, QStringLiteral("/"), erro);
    if (url.isEmpty()) return false;
    if (Esquema(url) == QLatin1String("file")) {
        if (QFileInfo(CaminhoLocal(url)).isDir()) return true;
        erro = QStringLiteral("pasta não encontrada: ") + CaminhoLocal(url);
        return false;
    }
    SessaoTransferencia s(conta, url);
    if (s.curl()) {
        // The protocol's own connect (greeting, TLS, login) and nothing more.
        curl_easy_setopt(s.curl(), CURLOPT_CONNECT_ONLY, 1L);
        curl_easy_setopt(s.curl(), CURLOPT_CONNECTTIMEOUT, long(segundos));
        curl_easy_setopt(s.curl(), CURLOPT_TIMEOUT, long(segundos));
    }
    switch (s.Codigo(erro)) {
    case CURLE_OK:
    // It answered and refused (the login, TLS, its certificate): it is there, and the transfer
    // itself says why it cannot be used.
    case CURLE_LOGIN_DENIED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_REMOTE_ACCESS_DENIED:
        return true;
    default:
        return false;
    }
}

}  // namespace zv::net
