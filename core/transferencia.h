#pragma once
// File transfer and compression routines: fetch what the program lacks from the maker's file
// server, move activity attachments to and from the customer's own FTP area, pack and unpack
// zip archives. A fetched file replaces the local one only after a complete download; a zip is
// also opened and checked before it is kept.
#include "platform/zip/compactacao.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QProgressBar;
class QWidget;

namespace zv {

// The result of the last transfer: empty while it runs, "S" done, "N" failed.
extern QString ResultadoTransferencia;

// The downloads of a start (pictures, report templates, fiscal schemas) run in batches. Inside
// one, a file the file server did not give is noted (reason in the log), not told on its own,
// and is not asked for again until the program starts again. A batch that tells, at its
// outermost end, names in one notice that closes itself every noted file not told yet.
class LoteDownloads {
public:
    explicit LoteDownloads(bool avisarAoFim);
    ~LoteDownloads();
    LoteDownloads(const LoteDownloads &) = delete;
    LoteDownloads &operator=(const LoteDownloads &) = delete;

private:
    bool m_avisar;
};
// Inside a batch: this file already failed in this start (it is not tried again).
bool DownloadJaFalhou(const QString &caminhoRemoto);
// A failed download: inside a batch it is noted and true comes back (nothing to show); outside,
// false, and the caller tells it.
bool AnotarDownloadFalho(const QString &caminhoRemoto, const QString &erro);
// Tests: a new start.
void EsquecerDownloadsFalhos();

bool BaixarArquivoInternet(const QString &pastaLocal, const QString &caminhoRemoto, const QString &nomeArquivo,
                           const QString &baixar, const QString &mostrarErros, bool visivel,
                           QProgressBar *medidor, QWidget *controleExtra, const QString &apagarAntes,
                           QWidget *focar);
// The common call: fetch when missing, show errors, keep an existing file.
bool BaixarArquivoInternet(const QString &pastaLocal, const QString &caminhoRemoto, const QString &nomeArquivo);
// 1 when the maker's file server has the file, else 0. Failing to reach the server, or an error
// of the server, is told to the user; a file the server does not have is not. With mostrar a
// notice stands while the server is asked.
int ExisteArquivoInternet(const QString &caminhoRemoto, bool mostrar);

void GarantirDescompactador();
// `somente`: only the files it accepts are unpacked (an archive without any of them fails).
bool DescompactarArquivo(const QString &pasta, const QString &arquivoZip, const QString &destino,
                         QWidget *controle = nullptr, const zip::FiltroNome &somente = {});
// Each call adds to the archive, so one archive can collect several calls' files.
bool CompactarArquivos(const QString &especificacao, const QString &arquivoZip);

bool EnviarArquivoFtp(const QString &pastaLocal, const QString &pastaRemota, const QString &nomeArquivo,
                      const QString &naoUsado, const QString &modoExibicao);
bool ReceberVariosArquivosFtp(const QStringList &caminhosRemotos, const QStringList &caminhosLocais,
                              QProgressBar *medidor = nullptr);

bool EnviarArquivoNuvem(const QString &pastaLocal, const QString &pastaRemota, const QString &nomeArquivo,
                        const QString &host, const QString &login, const QString &senha);
// With `motivo` the caller tells the user: a failed download's cause goes there (empty when the
// settings are incomplete, which is told here), and nothing else is shown.
bool ReceberArquivoNuvem(const QString &pastaLocal, const QString &pastaRemota, const QString &nomeArquivo,
                         const QString &host, const QString &login, const QString &senha, QString *motivo = nullptr);
bool RemoverArquivoNuvem(const QString &pastaRemota, const QString &nomeArquivo, const QString &host,
                         const QString &login, const QString &senha);

}  // namespace zv
