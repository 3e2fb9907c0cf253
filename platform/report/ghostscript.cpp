#include "platform/report/ghostscript.h"
#include "platform/report/medidas.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <ghostscript/gserrors.h>
#include <ghostscript/iapi.h>

#include <mutex>
#include <vector>

namespace zv::relatorio {

namespace {

// Ghostscript's own messages (it writes its errors to both streams) go into the failure text.
int GSDLLCALL Entrada(void *, char *, int) { return 0; }
int GSDLLCALL Saida(void *mensagens, const char *texto, int tamanho) {
    static_cast<QByteArray *>(mensagens)->append(texto, tamanho);
    return tamanho;
}

}  // namespace

bool ConverterPdfEmJpeg(const QString &pdf, const QString &padraoSaida, const QString &resolucao, QString *erro) {
    static const QRegularExpression resolucaoValida(QStringLiteral("^\\d{1,4}(x\\d{1,4})?$"));
    if (!resolucaoValida.match(resolucao).hasMatch())
        return Falha(erro, QStringLiteral("Resolução inválida: %1.").arg(resolucao));
    const QFileInfo entrada(pdf);
    if (!entrada.isFile()) return Falha(erro, QStringLiteral("Arquivo inexistente: %1.").arg(pdf));
    static const QRegularExpression numeroPagina(QStringLiteral("%\\d*d"));
    if (!numeroPagina.match(QFileInfo(padraoSaida).fileName()).hasMatch())
        return Falha(erro, QStringLiteral("O nome das figuras não tem o número da página: %1.").arg(padraoSaida));
    // Absolute paths: a name starting with "-" must never read as an option.
    const QFileInfo saida(padraoSaida);
    QDir().mkpath(saida.absolutePath());

    const QList<QByteArray> argumentos = {
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath().toUtf8() : QByteArray("gs"),
        "-q",
        "-dNOPAUSE",
        "-dBATCH",
        "-dSAFER",
        "-sDEVICE=jpeg",
        "-r" + resolucao.toUtf8(),
        // Only the file name carries the page number: a "%" of the folder is taken literally.
        "-sOutputFile=" + (QString(saida.absolutePath()).replace(QLatin1Char('%'), QLatin1String("%%")) +
                           QLatin1Char('/') + saida.fileName()).toUtf8(),
        "-f",
        entrada.absoluteFilePath().toUtf8(),
    };
    std::vector<QByteArray> copias(argumentos.begin(), argumentos.end());
    std::vector<char *> argv;
    for (QByteArray &a : copias) argv.push_back(a.data());

    // One interpreter at a time: libgs keeps global state.
    static std::mutex exclusivo;
    const std::lock_guard<std::mutex> trava(exclusivo);
    QByteArray mensagens;
    void *instancia = nullptr;
    int codigo = gsapi_new_instance(&instancia, &mensagens);
    if (codigo < 0 || !instancia)
        return Falha(erro, QStringLiteral("Impossivel criar instancia do Ghostscript. Erro: %1").arg(codigo));
    gsapi_set_stdio(instancia, Entrada, Saida, Saida);
    gsapi_set_arg_encoding(instancia, GS_ARG_ENCODING_UTF8);
    codigo = gsapi_init_with_args(instancia, int(argv.size()), argv.data());
    const int fim = gsapi_exit(instancia);
    if (codigo == 0 || codigo == gs_error_Quit) codigo = fim;
    gsapi_delete_instance(instancia);
    if (codigo != 0 && codigo != gs_error_Quit) {
        // Its "Error: ..." line says what went wrong; the stack dump after it does not.
        const QStringList linhas = QString::fromUtf8(mensagens).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QString detalhe = linhas.isEmpty() ? QString() : linhas.last().trimmed();
        for (const QString &l : linhas)
            if (l.trimmed().startsWith(QLatin1String("Error:"))) {
                detalhe = l.trimmed();
                break;
            }
        return Falha(erro, QStringLiteral("O Ghostscript não converteu %1 (erro %2)%3")
                               .arg(pdf)
                               .arg(codigo)
                               .arg(detalhe.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + detalhe));
    }
    return true;
}

}  // namespace zv::relatorio
