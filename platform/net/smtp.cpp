/*
 * Builds the MIME text of an e-mail and delivers a ready message through libcurl. The two halves
 * are independent: MontarMensagemMime nests text, pictures and attachments into one byte array,
 * and EnviarSmtp takes such an array with its own sender and recipient list. During a delivery the
 * libcurl callbacks share one Sessao on the stack of EnviarSmtp, which feeds the message, counts
 * what goes out and carries the caller's wish to stop. Failures of a delivery come back in
 * ResultadoSmtp, while an unreadable file throws as the message is built. DefinirArquivoCa must
 * run before the deliveries it should affect.
 */
#include "platform/net/smtp.h"

#include "platform/comum/cp1252.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QRandomGenerator>

#include <curl/curl.h>

#include <chrono>
#include <cstring>
#include <mutex>

namespace zv::net {

namespace {

const QByteArray Crlf = QByteArrayLiteral("\r\n");

// A line break inside a header value would end that header and begin another, so each CR and each
// LF becomes a blank; a CRLF pair leaves two.
QString SemQuebras(QString texto) {
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto;
}

// Control characters, the tab among them, count as not plain and send the text to the encoded
// form. Empty text is plain.
bool SoAscii(const QString &texto) {
    for (QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

// A header text: as it is when plain ASCII, else one encoded word.
QByteArray PalavraCabecalho(const QString &texto) {
    const QString limpo = SemQuebras(texto);
    if (SoAscii(limpo)) return limpo.toLatin1();
    // Base64 carries bytes outside ASCII through a header: the single byte E9 becomes "6Q==",
    // giving "=?windows-1252?B?6Q==?=".
    return "=?windows-1252?B?" + ParaCp1252(limpo).toBase64() + "?=";
}

// A display name: quoted when plain ASCII, else an encoded word.
QByteArray NomeExibicao(const QString &nome) {
    const QString limpo = SemQuebras(nome);
    if (!SoAscii(limpo)) return PalavraCabecalho(limpo);
    QByteArray q = limpo.toLatin1();
    // Backslashes are doubled before quotes are escaped; in the other order the backslash added
    // for a quote would be doubled too and the quote would end the name early.
    q.replace('\\', "\\\\");
    q.replace('"', "\\\"");
    return '"' + q + '"';
}

QByteArray Endereco(const QString &endereco) { return SemQuebras(endereco).trimmed().toLatin1(); }

QByteArray QuotedPrintable(const QByteArray &dados) {
    // Line breaks of any kind become CRLF; each line is encoded and softly broken at 76.
    QByteArray normal = dados;
    // CRLF must be reduced before the lone CR, or each CRLF would turn into two line breaks.
    normal.replace("\r\n", "\n");
    normal.replace('\r', '\n');
    const QList<QByteArray> linhas = normal.split('\n');
    static const char hex[] = "0123456789ABCDEF";
    QByteArray saida;
    for (int l = 0; l < linhas.size(); ++l) {
        const QByteArray &linha = linhas[l];
        QByteArray atual;
        for (int i = 0; i < linha.size(); ++i) {
            const uchar c = uchar(linha[i]);
            const bool ultimo = i == linha.size() - 1;
            QByteArray pedaco;
            // A blank or tab at the end of a line is encoded, as "=20" or "=09", because mail
            // servers may strip trailing white space. The equals sign itself becomes "=3D", since
            // it opens every escape.
            if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !ultimo))
                pedaco = QByteArray(1, char(c));
            else
                pedaco = QByteArray("=") + hex[c >> 4] + hex[c & 15];
            // Room is kept for the "=" of the soft break: 75 characters plus it make 76. With 73
            // characters waiting, a three-character escape would reach 76, so the line is broken
            // first and the escape moves whole to the next one.
            if (atual.size() + pedaco.size() > 75) {
                saida += atual + "=" + Crlf;
                atual.clear();
            }
            atual += pedaco;
        }
        saida += atual;
        // The last line gets no break here; ParteTexto adds the one that closes the part.
        if (l < linhas.size() - 1) saida += Crlf;
    }
    return saida;
}

// Every line ends in CRLF, the last one too, as Multiparte needs. 100 bytes become 136 characters,
// written as lines of 76 and 60. Empty data gives no line at all.
QByteArray Base64Linhas(const QByteArray &dados) {
    const QByteArray b = dados.toBase64();
    QByteArray saida;
    for (int i = 0; i < b.size(); i += 76) saida += b.mid(i, 76) + Crlf;
    return saida;
}

// The "=_" at the start cannot occur in quoted-printable or base64 text, so no encoded body can
// contain the boundary; the random digits tell nested multiparts apart. It has at most 29
// characters, under the MIME limit of 70.
QByteArray Fronteira() {
    return "=_zv_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) +
           QByteArray::number(QRandomGenerator::global()->generate(), 16);
}

// Returns a part with its own headers, the empty line and the body. The final CRLF lets the next
// boundary start on a line of its own.
QByteArray ParteTexto(const QString &texto, const char *subtipo) {
    return QByteArray("Content-Type: text/") + subtipo + "; charset=windows-1252" + Crlf +
           "Content-Transfer-Encoding: quoted-printable" + Crlf + Crlf + QuotedPrintable(ParaCp1252(texto)) + Crlf;
}

// Each part must bring its own headers and end in CRLF, because the boundary is written right
// after it. The result follows the same rule, so it can be a part of another multipart. The extra
// text continues the Content-Type header after the boundary parameter and must bring its own ";".
QByteArray Multiparte(const QByteArray &tipo, const QList<QByteArray> &partes, const QByteArray &extra = {}) {
    const QByteArray f = Fronteira();
    QByteArray saida = "Content-Type: multipart/" + tipo + ";" + Crlf + " boundary=\"" + f + '"' + extra + Crlf + Crlf;
    for (const QByteArray &p : partes) saida += "--" + f + Crlf + p;
    saida += "--" + f + "--" + Crlf;
    return saida;
}

// Decided by the last suffix alone, in any letter case; the content is not looked at. An unlisted
// or absent suffix gives the generic binary type.
QByteArray TipoArquivo(const QString &arquivo) {
    const QString ext = QFileInfo(arquivo).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return "image/jpeg";
    if (ext == QLatin1String("png")) return "image/png";
    if (ext == QLatin1String("gif")) return "image/gif";
    if (ext == QLatin1String("bmp")) return "image/bmp";
    if (ext == QLatin1String("pdf")) return "application/pdf";
    if (ext == QLatin1String("htm") || ext == QLatin1String("html")) return "text/html";
    if (ext == QLatin1String("txt")) return "text/plain";
    if (ext == QLatin1String("xml")) return "application/xml";
    return "application/octet-stream";
}

// Loads the whole file into memory and returns it as a finished part for Multiparte. An empty
// contentId leaves out the Content-ID header, as for attachments.
QByteArray ParteArquivo(const QString &arquivo, const QByteArray &disposicao, const QByteArray &contentId) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroArquivoMensagem("arquivo não encontrado: " + arquivo.toStdString());
    const QByteArray dados = f.readAll();
    // readAll returns what it got even when the reading fails midway, so the error state is
    // checked before a cut file could go into the message.
    if (f.error() != QFileDevice::NoError)
        throw ErroArquivoMensagem("arquivo ilegível: " + arquivo.toStdString());
    QByteArray nome = PalavraCabecalho(QFileInfo(arquivo).fileName());
    // The name stands between double quotes in both headers; one of its own would close the value
    // early.
    nome.replace('"', "'");
    QByteArray saida = "Content-Type: " + TipoArquivo(arquivo) + "; name=\"" + nome + '"' + Crlf +
                       "Content-Transfer-Encoding: base64" + Crlf;
    if (!contentId.isEmpty()) saida += "Content-ID: <" + contentId + '>' + Crlf;
    saida += "Content-Disposition: " + disposicao + "; filename=\"" + nome + '"' + Crlf + Crlf;
    return saida + Base64Linhas(dados);
}

// Blanks and control characters would break the SMTP command line, and angle brackets would clash
// with those EnviarSmtp puts around the address. Characters above ASCII pass, and the presence of
// an "@" is not checked.
bool EnderecoAceitavel(const QString &e) {
    if (e.isEmpty()) return false;
    for (QChar c : e)
        if (c.unicode() < 0x21 || c.unicode() == 0x7f || c == QLatin1Char('<') || c == QLatin1Char('>'))
            return false;
    return true;
}

// The name is placed straight into the URL, so characters that have a meaning there, such as ":",
// "/", "@" or "%", are refused. This also leaves out IPv6 addresses written with colons.
bool ServidorAceitavel(const QString &s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('_'))
            return false;
    return true;
}

// Read once per delivery by EnviarSmtp, so a change reaches the next delivery and not one already
// running.
QString &CaGlobal() {
    static QString arquivo;
    return arquivo;
}

// libcurl's global setup must come before its handles are created; call_once keeps it to a single
// run even when threads send their first messages together.
void IniciarCurl() {
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State shared by the callbacks of one delivery. It owns none of the objects it points to: they
// must outlive the curl handle, which EnviarSmtp releases before returning.
struct Sessao {
    const QByteArray *mensagem = nullptr;
    qint64 lido = 0;
    ResultadoSmtp *resultado = nullptr;
    const ContinuarSmtp *continuar = nullptr;
    bool parou = false;
    qint64 dadosEnviados = 0;  // of the message, after DATA
    QString destinatario;      // of the last RCPT sent
    std::chrono::steady_clock::time_point ultimaPergunta{};

    // The caller is asked at most every 50 ms; once it said stop, the answer stays.
    bool Continuar() {
        if (parou) return false;
        // An empty function means the caller does not want to be asked, and the session goes on to
        // its end.
        if (!continuar || !*continuar) return true;
        const auto agora = std::chrono::steady_clock::now();
        if (agora - ultimaPergunta < std::chrono::milliseconds(50)) return true;
        ultimaPergunta = agora;
        parou = !(*continuar)();
        return !parou;
    }
};

// libcurl waits for some replies (the one after the message, the one to QUIT) inside its own
// loop; this keeps the caller asked there too.
int Progresso(void *dados, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes libcurl end the transfer; the loop in EnviarSmtp then finds the
    // reason in parou.
    return static_cast<Sessao *>(dados)->Continuar() ? 0 : 1;
}

// Hands out the message in pieces as libcurl asks: with 100 bytes and a buffer of 64 it gives 64,
// then 36, then 0, which marks the end.
size_t LerMensagem(char *destino, size_t tamanho, size_t quantos, void *dados) {
    auto *s = static_cast<Sessao *>(dados);
    const qint64 resta = s->mensagem->size() - s->lido;
    const qint64 n = qMin<qint64>(resta, qint64(tamanho * quantos));
    if (n > 0) std::memcpy(destino, s->mensagem->constData() + s->lido, size_t(n));
    s->lido += n;
    return size_t(n);
}

// Counts what goes out and remembers the last command word; the lines themselves (an AUTH
// line carries the credentials) are never kept.
int Depurar(CURL *, curl_infotype tipo, char *dados, size_t tamanho, void *usuario) {
    auto *s = static_cast<Sessao *>(usuario);
    if (tipo == CURLINFO_HEADER_OUT) {
        s->resultado->bytesEnviados += qint64(tamanho);
        // Sixteen bytes are enough for the longest word compared, STARTTLS, and avoid copying the
        // rest of the line.
        QByteArray palavra(dados, int(qMin<size_t>(tamanho, 16)));
        // The word ends at the first blank or, for a command without arguments, at the CR: "MAIL
        // FROM:<a@x>" gives "MAIL" and "DATA" comes out of its line end.
        const int fim = palavra.indexOf(' ') >= 0 ? palavra.indexOf(' ') : palavra.indexOf('\r');
        if (fim > 0) palavra.truncate(fim);
        const QByteArray maiuscula = palavra.toUpper();
        static const char *comandos[] = {"EHLO", "HELO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA", "QUIT"};
        for (const char *c : comandos)
            if (maiuscula == c && maiuscula != "QUIT") s->resultado->comando = QString::fromLatin1(c);
        if (maiuscula == "RCPT") {
            const QByteArray linha(dados, int(tamanho));
            const int abre = linha.indexOf('<'), fecha = linha.indexOf('>', abre + 1);
            if (abre >= 0 && fecha > abre) s->destinatario = QString::fromUtf8(linha.mid(abre + 1, fecha - abre - 1));
        }
    } else if (tipo == CURLINFO_DATA_OUT) {
        s->resultado->bytesEnviados += qint64(tamanho);
        s->dadosEnviados += qint64(tamanho);
    }
    return 0;
}

// What failed, in the user's words: the library's own texts are English and name internals.
QString MotivoFalha(CURLcode codigo, const ContaSmtp &conta, long resposta, const QString &comando) {
    // The chained arg calls rely on ServidorAceitavel having refused "%" in the name; otherwise
    // part of the name could be taken for a placeholder.
    const QString servidor = QStringLiteral("[%1:%2]").arg(conta.servidor).arg(conta.porta);
    const QString tls = conta.seguranca == SegurancaSmtp::Implicita ? QStringLiteral("Implicit (TLS Connection)")
                                                                     : QStringLiteral("Explicit (STARTTLS)");
    QString texto;
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
        texto = QStringLiteral("o endereço do servidor ") + servidor + QStringLiteral(" não foi encontrado");
        break;
    case CURLE_COULDNT_CONNECT:
        texto = QStringLiteral("o servidor ") + servidor + QStringLiteral(" recusou a conexão ou não está ativo");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        texto = QStringLiteral("o servidor ") + servidor + QStringLiteral(" não respondeu");
        break;
    case CURLE_USE_SSL_FAILED:
        texto = QStringLiteral("o servidor ") + servidor + QStringLiteral(" não oferece STARTTLS (conexão segura)");
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        texto = QStringLiteral("a conexão segura (TLS, ") + tls + QStringLiteral(") com o servidor ") + servidor +
                QStringLiteral(" falhou: o servidor não aceita TLS nesta porta ou seu certificado não é válido");
        break;
    case CURLE_LOGIN_DENIED:
        texto = QStringLiteral("o servidor recusou a conta ou a senha do e-mail");
        break;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_WEIRD_SERVER_REPLY:
        // A server that hangs up when TLS starts at the first byte may be expecting plain text on
        // that port, so this case tells the user to check it.
        texto = conta.seguranca == SegurancaSmtp::Implicita
                    ? QStringLiteral("o servidor ") + servidor +
                          QStringLiteral(" encerrou a conexão segura (TLS, Implicit (TLS Connection)); verifique se "
                                         "ele aceita TLS nesta porta")
                    : QStringLiteral("o servidor ") + servidor + QStringLiteral(" encerrou a conexão");
        break;
    default:
        texto = QStringLiteral("o servidor ") + servidor + QStringLiteral(" recusou o envio");
        break;
    }
    // Zero means no reply code was received. With 550 after MAIL the text ends in " (resposta 550
    // ao comando MAIL)".
    if (resposta > 0)
        texto += QStringLiteral(" (resposta %1%2)")
                     .arg(resposta)
                     .arg(comando.isEmpty() ? QString() : QStringLiteral(" ao comando ") + comando);
    return texto;
}

}  // namespace

// "a@x; ;b@y" gives two addresses. Their form is not checked here; EnviarSmtp does that.
QStringList SepararEnderecos(const QString &texto) {
    QStringList saida;
    for (const QString &e : texto.split(QLatin1Char(';'))) {
        const QString t = e.trimmed();
        if (!t.isEmpty()) saida.append(t);
    }
    return saida;
}

// Writes the headers, then wraps the body from the inside out: alternative holds the texts,
// related adds the pictures, mixed adds the attachments, and a layer with nothing to add is left
// out. Recipients given to EnviarSmtp but absent from para and copia do not appear in the headers.
QByteArray MontarMensagemMime(const MensagemSmtp &m, const QDateTime &data) {
    QByteArray cab;
    // Mail dates need English day and month names, so the C locale is used whatever the station's
    // language. The format ends in a blank, which separates the offset.
    cab += "Date: " + QLocale::c().toString(data, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1();
    // The sign is taken apart from the digits: an offset of -10800 seconds gives -180 minutes and
    // "-0300", and 19800 gives 330 and "+0530".
    const int minutos = data.offsetFromUtc() / 60;
    cab += QStringLiteral("%1%2%3")
               .arg(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(qAbs(minutos) / 60, 2, 10, QLatin1Char('0'))
               .arg(qAbs(minutos) % 60, 2, 10, QLatin1Char('0'))
               .toLatin1() +
           Crlf;
    cab += "From: ";
    if (!m.nomeRemetente.trimmed().isEmpty())
        cab += NomeExibicao(m.nomeRemetente) + Crlf + " <" + Endereco(m.enderecoRemetente) + '>';
    else cab += Endereco(m.enderecoRemetente);
    cab += Crlf;
    if (!m.responderPara.trimmed().isEmpty()) cab += "Reply-To: " + Endereco(m.responderPara) + Crlf;
    auto lista = [](const QStringList &enderecos) {
        QByteArrayList l;
        for (const QString &e : enderecos) l.append(Endereco(e));
        return l.join(", ");
    };
    if (!m.para.isEmpty()) cab += "To: " + lista(m.para) + Crlf;
    if (!m.copia.isEmpty()) cab += "Cc: " + lista(m.copia) + Crlf;
    cab += "Subject: " + PalavraCabecalho(m.assunto) + Crlf;
    // The identifier joins a random number, the date in milliseconds and the sender's domain,
    // taken after the last "@"; a fixed word stands in when there is none.
    QByteArray dominio = Endereco(m.enderecoRemetente);
    dominio = dominio.contains('@') ? dominio.mid(dominio.lastIndexOf('@') + 1) : QByteArray("zelvar");
    cab += "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + '.' +
           QByteArray::number(data.toMSecsSinceEpoch()) + '@' + dominio + '>' + Crlf;
    cab += "MIME-Version: 1.0" + Crlf;
    cab += "X-Mailer: Zelvar" + Crlf;

    QByteArray corpo;
    // Without HTML nothing could refer to the pictures, so imagens is ignored and their files are
    // not opened.
    if (m.html.isEmpty()) {
        corpo = ParteTexto(m.texto, "plain");
    } else {
        // Readers show the last alternative they can handle, so the plain text has to come before
        // the HTML.
        corpo = Multiparte("alternative", {ParteTexto(m.texto, "plain"), ParteTexto(m.html, "html")});
        if (!m.imagens.isEmpty()) {
            QList<QByteArray> partes{corpo};
            // The numbering starts at 1 and follows the list: the first picture answers to
            // "cid:IMAGE1". Changing the order of imagens changes which picture the HTML shows.
            for (int n = 0; n < m.imagens.size(); ++n)
                partes.append(ParteArquivo(m.imagens[n], "inline", "IMAGE" + QByteArray::number(n + 1)));
            // The type parameter names the kind of the first part, the one that refers to the
            // others.
            corpo = Multiparte("related", partes, ";" + Crlf + " type=\"multipart/alternative\"");
        }
    }
    if (!m.anexos.isEmpty()) {
        QList<QByteArray> partes{corpo};
        for (const QString &a : m.anexos) partes.append(ParteArquivo(a, "attachment", {}));
        corpo = Multiparte("mixed", partes);
    }
    // No empty line goes between them: corpo begins with its own Content-Type header, which still
    // belongs to the message headers.
    return cab + corpo;
}

void DefinirArquivoCa(const QString &arquivo) { CaGlobal() = arquivo; }
QString ArquivoCa() { return CaGlobal(); }

// Checks the arguments, sets up one libcurl session, drives it while asking the caller whether to
// go on, then turns the outcome into r. It blocks until the session ends, and mensagem must stay
// unchanged meanwhile because it is read in place.
ResultadoSmtp EnviarSmtp(const ContaSmtp &conta, const QString &remetente, const QStringList &destinatarios,
                         const QByteArray &mensagem, const ContinuarSmtp &continuar) {
    ResultadoSmtp r;
    if (!ServidorAceitavel(conta.servidor) || conta.porta <= 0 || conta.porta > 65535) {
        r.erro = QStringLiteral("servidor ou porta inválidos");
        return r;
    }
    if (!EnderecoAceitavel(remetente)) {
        r.erro = QStringLiteral("remetente inválido");
        return r;
    }
    if (destinatarios.isEmpty()) {
        r.erro = QStringLiteral("nenhum destinatário");
        return r;
    }
    // One unacceptable address refuses the whole delivery, before any connection is made.
    for (const QString &d : destinatarios)
        if (!EnderecoAceitavel(d)) {
            r.erro = QStringLiteral("destinatário inválido: ") + SemQuebras(d);
            return r;
        }

    IniciarCurl();
    CURL *e = curl_easy_init();
    CURLM *multi = curl_multi_init();
    if (!e || !multi) {
        if (e) curl_easy_cleanup(e);
        if (multi) curl_multi_cleanup(multi);
        r.erro = QStringLiteral("sem memória para a sessão SMTP");
        return r;
    }
    Sessao s;
    s.mensagem = &mensagem;
    s.resultado = &r;
    s.continuar = &continuar;
    char erro[CURL_ERROR_SIZE] = {0};
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(conta.seguranca == SegurancaSmtp::Implicita ? QStringLiteral("smtps")
                                                                                : QStringLiteral("smtp"))
                               .arg(conta.servidor)
                               .arg(conta.porta)
                               .toLatin1();
    const QByteArray de = '<' + remetente.toUtf8() + '>';
    curl_slist *rcpt = nullptr;
    // The list copies each string, so the temporaries may go, but the handle only borrows the
    // list: it has to stay until the handle is released.
    for (const QString &d : destinatarios) rcpt = curl_slist_append(rcpt, ('<' + d.toUtf8() + '>').constData());
    const QByteArray usuario = conta.usuario.toUtf8(), senha = conta.senha.toUtf8();
    // "*" lets libcurl choose among the mechanisms the server offers; a name such as LOGIN
    // restricts it to that one.
    const QByteArray opcoesLogin = "AUTH=" + (conta.mecanismo.isEmpty() ? QByteArray("*") : conta.mecanismo.toLatin1());
    const QByteArray ca = QFile::encodeName(CaGlobal());

    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    // Keeps libcurl from using signals, which would disturb a program with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_READFUNCTION, LerMensagem);
    curl_easy_setopt(e, CURLOPT_READDATA, &s);
    curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(mensagem.size()));
    // Depurar is called only in verbose mode, and the byte counts, the last command and the
    // refused recipient all come from it. Having a debug function also keeps the trace off the
    // error output.
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, Depurar);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, &s);
    // Progress calls are off by default; without this Progresso would not run.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, Progresso);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &s);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    // A login never crosses the network in clear: without a chosen security it takes STARTTLS,
    // and a server that does not offer it gets no password.
    const bool comLogin = !conta.usuario.isEmpty() && !conta.senha.isEmpty();
    const bool semTls = conta.seguranca == SegurancaSmtp::Nenhuma && !comLogin;
    // CURLUSESSL_ALL makes the session fail when TLS cannot be had, where a weaker setting would
    // go on in clear. No TLS is required only when neither security nor login was set; a login
    // with Nenhuma still requires STARTTLS.
    curl_easy_setopt(e, CURLOPT_USE_SSL, semTls ? long(CURLUSESSL_NONE) : long(CURLUSESSL_ALL));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the server's name, besides coming from a known
    // authority.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!ca.isEmpty()) curl_easy_setopt(e, CURLOPT_CAINFO, ca.constData());
    if (!conta.usuario.isEmpty() && !conta.senha.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, senha.constData());
        curl_easy_setopt(e, CURLOPT_LOGIN_OPTIONS, opcoesLogin.constData());
    }

    // The multi interface returns between steps, which gives this thread the chance to ask the
    // caller; a plain curl_easy_perform would hold it until the end.
    curl_multi_add_handle(multi, e);
    int ativos = 1;
    while (ativos) {
        if (curl_multi_perform(multi, &ativos) != CURLM_OK) break;
        // The end is tested before the caller is asked, so a stop given at that point cannot turn
        // a finished delivery into an aborted one.
        if (!ativos) break;
        if (!s.Continuar()) break;
        // Waits for network activity, at most 50 ms, so a silent server does not delay the next
        // question to the caller.
        curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
    // This value stays when the loop ends with no completion message, so such a session is not
    // taken for a success.
    CURLcode codigo = CURLE_ABORTED_BY_CALLBACK;
    r.abortado = s.parou;
    if (!r.abortado) {
        int restam = 0;
        while (CURLMsg *msg = curl_multi_info_read(multi, &restam))
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == e) codigo = msg->data.result;
    }
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &r.respostaServidor);
    r.codigoCurl = int(codigo);
    r.enviado = codigo == CURLE_OK && !r.abortado;
    r.loginRecusado = codigo == CURLE_LOGIN_DENIED;
    // Set only when the caller chose no security but gave a login. With STARTTLS chosen, the same
    // failure is explained by MotivoFalha.
    r.semTls = codigo == CURLE_USE_SSL_FAILED && comLogin && conta.seguranca == SegurancaSmtp::Nenhuma;
    r.mensagemInteira = !mensagem.isEmpty() && s.dadosEnviados >= mensagem.size();
    // A refused recipient is named: the others of the list were not the reason.
    if (!r.enviado && !r.abortado && r.comando == QLatin1String("RCPT") && r.respostaServidor >= 400)
        r.destinatarioRecusado = s.destinatario;
    // The most specific reason comes first: the caller's stop, then the refused recipient, then
    // the missing TLS for a login, and last the text drawn from the libcurl code.
    if (!r.enviado)
        r.erro = r.abortado ? QStringLiteral("envio interrompido")
                 : !r.destinatarioRecusado.isEmpty()
                     ? QStringLiteral("o servidor [%1:%2] recusou o destinatário %3 (resposta %4)")
                           .arg(conta.servidor)
                           .arg(conta.porta)
                           .arg(r.destinatarioRecusado)
                           .arg(r.respostaServidor)
                 : r.semTls ? QStringLiteral("o servidor não oferece STARTTLS e a senha da conta não é enviada sem "
                                      "criptografia; escolha \"Explicit (STARTTLS)\" ou \"Implicit (TLS "
                                      "Connection)\" com um servidor que aceite")
                           : MotivoFalha(codigo, conta, r.respostaServidor, r.comando);
    // The order matters: the handle leaves the multi before being released, and the recipient list
    // goes last because the handle was pointing to it.
    curl_multi_remove_handle(multi, e);
    curl_easy_cleanup(e);
    curl_multi_cleanup(multi);
    curl_slist_free_all(rcpt);
    return r;
}

}  // namespace zv::net
