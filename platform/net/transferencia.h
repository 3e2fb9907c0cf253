#pragma once
// File transfer over libcurl: fetch, send and delete one file on an FTP or HTTPS server.
// Only TLS is spoken to a server (https, ftps, or ftp upgraded with AUTH TLS, which is then
// required); certificates are always checked. file:// names a local folder standing in for a
// server (a mounted share or a copy of the maker's area).
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

namespace zv::net {

struct ContaTransferencia {
    QString host;  // "host", "host:porta" or a base URL
    QString usuario;
    QString senha;
    QString esquemaPadrao = QStringLiteral("https");  // for a host given without a scheme
};

// The URL of a remote path ("/public/x.zip") under the account's host; empty with the reason
// in erro when the host is empty or names a scheme without TLS.
QString UrlTransferencia(const ContaTransferencia &conta, const QString &caminhoRemoto, QString &erro);

// A failed transfer's cause in Portuguese, by libcurl's result code (and the server's reply
// code for HTTP): login refused, server not answering, TLS refused, file missing... Every
// routine here reports through it; it never holds the account's password.
QString TextoFalhaTransferencia(int codigoCurl, long respostaServidor = 0);
// The cause of a server that accepted the connection and then said nothing.
QString TextoServidorSemResposta();
// True when that cause is a file the server does not have (as opposed to a transfer cut short
// or refused).
bool FalhaArquivoAusente(const QString &erro);

// Bytes done and expected (0 while unknown), reported while a transfer runs; a send counts the
// bytes the server acknowledged, not those still in this station's buffers.
using AndamentoTransferencia = std::function<void(qint64 feito, qint64 total)>;
// Asked while a transfer runs; true ends it as failed ("Parar", a stalled line).
using PararTransferencia = std::function<bool()>;
// Whole file into memory (at most 256 MiB); false with the reason on any failure.
bool ReceberArquivoRemoto(const ContaTransferencia &conta, const QString &caminhoRemoto, QByteArray &dados,
                          QString &erro, const AndamentoTransferencia &andamento = {},
                          const PararTransferencia &parar = {});
// Creates missing remote folders. On an FTP server the file is written under a temporary name
// in the same folder and renamed when complete: a failed send leaves the earlier file as it was.
bool EnviarArquivoRemoto(const ContaTransferencia &conta, const QString &caminhoRemoto, const QByteArray &dados,
                         QString &erro, const AndamentoTransferencia &andamento = {},
                         const PararTransferencia &parar = {});
// The detailed listing of a remote folder, one line per entry with its facts
// ("type=file;size=1048576; nome.zip"), as an FTP server answers MLSD.
bool ListarPastaRemota(const ContaTransferencia &conta, const QString &pastaRemota, QString &listagem,
                       QString &erro);
bool RemoverArquivoRemoto(const ContaTransferencia &conta, const QString &caminhoRemoto, QString &erro);

// Whether the server has the file, by its size answer (FTP SIZE, HTTP HEAD); erro says why for
// the last two.
enum class ExistenciaRemota { Existe, NaoExiste, SemConexao, Falha };
ExistenciaRemota ExisteArquivoRemoto(const ContaTransferencia &conta, const QString &caminhoRemoto, QString &erro);

// Whether the server answers at all: connects and greets within `segundos` (a server that answers
// and refuses the login, TLS or its certificate is there: the transfer then says why it cannot be
// used); a file:// folder must exist. Nothing is transferred; erro says why not.
bool ServidorResponde(const ContaTransferencia &conta, int segundos, QString &erro);

}  // namespace zv::net
