/*
 * Carries out the support commands as functions that return an exit code and text, leaving the
 * printing to the caller. Each one turns down bad input, ends early with code 0 when there is
 * nothing to remove, and then makes a single write through a Gravar function. Removal uses that
 * same write with an empty value, so a value that is empty by mistake must be refused before it
 * gets there.
 */
#include "shell/comandossuporte.h"

#include "core/atualizacao.h"
#include "platform/cripto/assinatura.h"
#include "platform/sistema/sistema.h"
#include "core/senhas.h"
#include "database/arquivosbanco.h"
#include "shell/intercambio.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

namespace zv {

namespace {
// The braces fill codigo, avisos and saida by position, so the order of the struct's fields
// matters. saida stays empty, and a script that reads it gets nothing from a refusal.
ResultadoSuporte Recusa(const QString &texto) { return {1, texto + QLatin1Char('\n'), {}}; }
ResultadoSuporte Feito(const QString &texto) { return {0, texto + QLatin1Char('\n'), {}}; }
}  // namespace

ResultadoSuporte ComandoSenhaMestra(const QString &senha, const QString &repetida) {
    // Two empty entries agree and pass on as a request to remove the password.
    if (senha != repetida) return Recusa(QStringLiteral("As senhas digitadas não conferem; nada foi alterado."));
    const QString arquivo = ArquivoSenhaMestra();
    const bool havia = QFileInfo::exists(arquivo);
    // Removing what is not there counts as done, so a repeated removal still gives code 0.
    if (senha.isEmpty() && !havia)
        return Feito(QStringLiteral("Não havia senha mestra (") + arquivo + QStringLiteral("); nada foi alterado."));
    if (!GravarSenhaMestra(senha))
        return Recusa(QStringLiteral("Não foi possível gravar ") + arquivo + QStringLiteral("; nada foi alterado."));
    if (senha.isEmpty()) return Feito(QStringLiteral("Senha mestra removida (") + arquivo + QStringLiteral(")."));
    return Feito(QStringLiteral("Senha mestra gravada em ") + arquivo + QStringLiteral(" (modo 0600)."));
}

// pem ends up empty only on the "-" path, since a blank file is refused below. That is what lets
// the last lines take an empty pem as a removal.
ResultadoSuporte ComandoChaveAtualizacao(const QString &arquivo) {
    const QString destino = ArquivoChaveAtualizacao();
    QByteArray pem;
    if (arquivo != QLatin1String("-")) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return Recusa(QStringLiteral("Não foi possível ler ") + arquivo + QStringLiteral(" (") +
                          plataforma::MotivoLeituraArquivo(arquivo) +
                          QStringLiteral("); nada foi alterado."));
        // Reads at most 65,536 bytes, so a huge file is never loaded whole. Only what was read is
        // checked and stored.
        pem = f.read(64 * 1024);
        // The trim serves this test alone; the key is stored with its whitespace as read.
        if (pem.trimmed().isEmpty()) return Recusa(arquivo + QStringLiteral(" está vazio; nada foi alterado."));
        if (!cripto::ChavePublicaValida(pem))
            return Recusa(arquivo + QStringLiteral(" não é uma chave pública (PEM); nada foi alterado."));
    } else if (!QFileInfo::exists(destino)) {
        return Feito(QStringLiteral("Não havia chave de atualização (") + destino +
                     QStringLiteral("); nada foi alterado."));
    }
    if (!GravarChaveAtualizacao(pem))
        return Recusa(QStringLiteral("Não foi possível gravar ") + destino + QStringLiteral("; nada foi alterado."));
    if (pem.isEmpty()) return Feito(QStringLiteral("Chave de atualização removida (") + destino + QStringLiteral(")."));
    return Feito(QStringLiteral("Chave de atualização gravada em ") + destino + QStringLiteral(" (modo 0600)."));
}

// The checks run from the name to the key file to the key itself, so nobody is asked for a key
// that could not be stored.
ResultadoSuporte ComandoChaveIntercambio(const QString &filial, const std::function<QString()> &lerChave) {
    // Outer spaces go and inner runs shrink to one: "  Loja   2 " becomes "Loja 2". That form is
    // checked and stored, while a refusal quotes the name as typed.
    const QString nome = filial.simplified();
    if (const QString motivo = MotivoFilialRecusada(nome); !motivo.isEmpty())
        return Recusa(QStringLiteral("Filial \"") + filial + QStringLiteral("\" recusada: ") + motivo +
                      QStringLiteral("; nada foi alterado."));
    const QString arquivo = ArquivoChavesIntercambio();
    // A file that does not exist yet skips this check, so the first key can be set.
    if (QFileInfo::exists(arquivo))
        if (const QString motivo = MotivoArquivoNaoReservado(arquivo); !motivo.isEmpty())
            return Recusa(QStringLiteral("As chaves das filiais não podem ser lidas: ") + motivo +
                          QStringLiteral("; nada foi alterado."));
    // Without a lerChave the answer is empty, which draws a new key just as an empty reply does.
    const QString resposta = lerChave ? lerChave().trimmed() : QString();
    QByteArray chave;
    if (resposta == QLatin1String("-")) {
        if (ChaveIntercambio(nome).isEmpty())
            return Feito(QStringLiteral("A filial ") + nome + QStringLiteral(" não tinha chave em ") + arquivo +
                         QStringLiteral("; nada foi alterado."));
    } else if (resposta.isEmpty()) {
        // 32 bytes are filled as 8 words of 4 bytes; the two numbers must change together. The
        // resize comes first because fillRange writes straight into the buffer.
        chave.resize(32);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(chave.data()), 8);
    } else {
        // fromHex skips characters that are not hex digits, so the size alone proves little: "zz"
        // before 64 good digits still gives 32 bytes. Turning the bytes back into text and
        // comparing exposes the extra characters. The answer is lowered first because toHex writes
        // small letters.
        chave = QByteArray::fromHex(resposta.toLatin1());
        if (chave.size() != 32 || chave.toHex() != resposta.toLower().toLatin1())
            return Recusa(QStringLiteral("A chave deve ter 64 dígitos hexadecimais; nada foi alterado."));
    }
    if (!GravarChaveIntercambio(nome, chave))
        return Recusa(QStringLiteral("Não foi possível gravar ") + arquivo + QStringLiteral("; nada foi alterado."));
    // codigo keeps its default of 0, so the notices added below do not turn a finished command
    // into a refusal.
    ResultadoSuporte r;
    if (chave.isEmpty()) {
        r.avisos = QStringLiteral("Chave da filial ") + nome + QStringLiteral(" removida de ") + arquivo + QStringLiteral(".\n");
        return r;
    }
    r.avisos = QStringLiteral("Chave da filial ") + nome + QStringLiteral(" gravada em ") + arquivo +
               QStringLiteral(" (modo 0600).\n");
    // Only the part before "=" is shown, "Loja 2" for "Loja 2=12", so that key material does not
    // reach the messages. A line without "=" is not quoted at all, since any of it might be a key.
    for (const QString &linha : LinhasEstranhasChavesIntercambio())
        r.avisos += QStringLiteral("Linha sem chave válida mantida em ") + arquivo + QStringLiteral(": ") +
                    (linha.contains(QLatin1Char('=')) ? linha.section(QLatin1Char('='), 0, 0)
                                                      : QStringLiteral("(linha sem \"=\")")) +
                    QStringLiteral("\n");
    // A drawn key is shown, to be set the same at the other side.
    if (resposta.isEmpty()) r.saida = QString::fromLatin1(chave.toHex()) + QLatin1Char('\n');
    return r;
}

}  // namespace zv
