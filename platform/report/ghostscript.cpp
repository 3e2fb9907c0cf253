/*
 * Turns PDF pages into JPEG files by running Ghostscript inside the process, with the arguments
 * its command line would take. The request is checked before the library is touched, so a bad
 * resolution or file name costs no load. An instance then goes through a fixed sequence: create,
 * redirect the streams, set the argument encoding, run, exit, delete. Messages collect in a byte
 * array that serves as the instance's caller handle.
 */
#include "platform/report/ghostscript.h"
#include "platform/report/medidas.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>
#include <QtCore/QRegularExpression>

#include <ghostscript/gserrors.h>
#include <ghostscript/iapi.h>

#include <mutex>
#include <type_traits>
#include <vector>

namespace zv::relatorio {

namespace {

// Ghostscript's own messages (it writes its errors to both streams) go into the failure text.
int GSDLLCALL Entrada(void *, char *, int) { return 0; }
// The text comes with a length and no terminating zero, so the size has to be passed on. Returning
// the whole size tells Ghostscript that nothing is left to write.
int GSDLLCALL Saida(void *mensagens, const char *texto, int tamanho) {
    static_cast<QByteArray *>(mensagens)->append(texto, tamanho);
    return tamanho;
}

// libgs and the sixty libraries under it are loaded on the first conversion, not at every start
// of the program: most sessions never convert a page.
struct Interpretador {
    decltype(&gsapi_new_instance) novo = nullptr;
    decltype(&gsapi_set_stdio) entradaSaida = nullptr;
    decltype(&gsapi_set_arg_encoding) codificacao = nullptr;
    decltype(&gsapi_init_with_args) executar = nullptr;
    decltype(&gsapi_exit) sair = nullptr;
    decltype(&gsapi_delete_instance) apagar = nullptr;
    QString erro;
};

// The static is filled once, and concurrent first calls wait for it. A failed load is kept too, so
// it is not retried until the program restarts. Destroying the QLibrary does not unload libgs,
// which keeps the resolved pointers valid.
const Interpretador &Carregar() {
    static const Interpretador gs = [] {
        Interpretador i;
        QLibrary biblioteca(QStringLiteral(ZV_LIBGS));
        if (!biblioteca.load()) {
            i.erro = QStringLiteral("O Ghostscript (%1) não está instalado: %2")
                         .arg(QStringLiteral(ZV_LIBGS), biblioteca.errorString());
            return i;
        }
        const auto achar = [&biblioteca, &i](auto &funcao, const char *nome) {
            funcao = reinterpret_cast<std::remove_reference_t<decltype(funcao)>>(biblioteca.resolve(nome));
            if (!funcao && i.erro.isEmpty())
                i.erro = QStringLiteral("O Ghostscript (%1) não tem %2.").arg(QStringLiteral(ZV_LIBGS), QLatin1String(nome));
        };
        achar(i.novo, "gsapi_new_instance");
        achar(i.entradaSaida, "gsapi_set_stdio");
        achar(i.codificacao, "gsapi_set_arg_encoding");
        achar(i.executar, "gsapi_init_with_args");
        achar(i.sair, "gsapi_exit");
        achar(i.apagar, "gsapi_delete_instance");
        return i;
    }();
    return gs;
}

}  // namespace

bool ConverterPdfEmJpeg(const QString &pdf, const QString &padraoSaida, const QString &resolucao, QString *erro) {
    static const QRegularExpression resolucaoValida(QStringLiteral("^\\d{1,4}(x\\d{1,4})?$"));
    if (!resolucaoValida.match(resolucao).hasMatch())
        return Falha(erro, QStringLiteral("Resolução inválida: %1.").arg(resolucao));
    const QFileInfo entrada(pdf);
    if (!entrada.isFile()) return Falha(erro, QStringLiteral("Arquivo inexistente: %1.").arg(pdf));
    // Without a page number the pages would all go to one file name. "p%03d.jpg" passes; a number
    // in the folder alone does not, since the test looks at the file name.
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
    // Ghostscript takes writable char pointers. data() detaches each copy from the shared list,
    // and the vector no longer grows once the pointers are taken, so they hold until the run ends.
    std::vector<QByteArray> copias(argumentos.begin(), argumentos.end());
    std::vector<char *> argv;
    for (QByteArray &a : copias) argv.push_back(a.data());

    // One interpreter at a time: libgs keeps global state.
    static std::mutex exclusivo;
    const std::lock_guard<std::mutex> trava(exclusivo);
    const Interpretador &gs = Carregar();
    if (!gs.erro.isEmpty()) return Falha(erro, gs.erro);
    QByteArray mensagens;
    void *instancia = nullptr;
    int codigo = gs.novo(&instancia, &mensagens);
    if (codigo < 0 || !instancia)
        return Falha(erro, QStringLiteral("Impossivel criar instancia do Ghostscript. Erro: %1").arg(codigo));
    // Both settings must precede the run, which already writes messages and reads the UTF-8
    // arguments.
    gs.entradaSaida(instancia, Entrada, Saida, Saida);
    gs.codificacao(instancia, GS_ARG_ENCODING_UTF8);
    codigo = gs.executar(instancia, int(argv.size()), argv.data());
    // Exit is due even after a failed run, and before the deletion. Its code counts when the run
    // gave 0 or Quit, the normal end: a run of -100 stays -100, while a run of 0 with an exit of
    // -100 reports -100.
    const int fim = gs.sair(instancia);
    if (codigo == 0 || codigo == gs_error_Quit) codigo = fim;
    gs.apagar(instancia);
    if (codigo != 0 && codigo != gs_error_Quit) {
        // Its "Error: ..." line says what went wrong; the stack dump after it does not.
        const QStringList linhas = QString::fromUtf8(mensagens).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The last line serves when none starts with "Error:"; without output the message just
        // ends in a full stop.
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
