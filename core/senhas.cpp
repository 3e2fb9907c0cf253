/*
 * Turns typed passwords into salted digests, checks typed text against them, and stores them in
 * the user's database row or, for the master password, in a reserved file. Both writers go through
 * CodificarSenha, and ConferirSenha takes the rounds and the salt back out of the stored text, so
 * a stored form carries all that its check needs. CodificarSenhaAntiga stands apart: its result
 * has no salt and no prefix, ConferirSenha refuses it, and it can only be compared by building it
 * again.
 */
#include "core/senhas.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "platform/comum/eabort.h"
#include "database/arquivosbanco.h"
#include "database/buscaexata.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtCore/QCryptographicHash>
#include <QtNetwork/QPasswordDigestor>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <cstdio>

namespace zv {

namespace {
// Written into each new form. Changing it leaves stored passwords valid, since ConferirSenha
// derives with the count it finds in them.
constexpr int Rodadas = 60000;
// Width of vendedor.DireitoSenha that holds the stored password form.
constexpr int TamanhoColunaSenha = 128;
}  // namespace

// The password is encoded as it comes, with no upper-casing here, so a later check must use the
// same case.
QString GravarSenhaVendedor(const QString &recno, const QString &senha) {
    ConexaoBanco *rede = ZvDb ? &ZvDb->Rede : nullptr;
    if (!rede || recno.isEmpty()) return QStringLiteral("usuário sem cadastro no banco de dados");
    // With the present constants the form has 89 characters: 13 of prefix, 5 of rounds, 24 of
    // salt, 44 of digest and three separators.
    const QString forma = CodificarSenha(senha, 20);
    if (!GarantirTamanhoColuna(*rede, QStringLiteral("vendedor"), QStringLiteral("DireitoSenha"),
                               qMax<int>(TamanhoColunaSenha, forma.size()))) {
        // A failed widening alone does not stop the save: a column of 100 still holds the 89
        // characters, one of 64 does not.
        const int tamanho = TamanhoColuna(*rede, QStringLiteral("vendedor"), QStringLiteral("DireitoSenha"));
        if (tamanho < forma.size())
            return QStringLiteral("a coluna DireitoSenha da tabela vendedor guarda %1 caracteres e a senha "
                                  "codificada tem %2; não foi possível alargá-la")
                .arg(tamanho)
                .arg(forma.size());
    }
    if (!ExecutaSql(QStringLiteral("update vendedor set direitosenha=") + ColocarAspas(forma) +
                        QStringLiteral(" where recno=") + ColocarAspas(recno),
                    rede)) {
        const QString erro = UltimoErroExecutaSql();
        return erro.isEmpty() ? QStringLiteral("o servidor não gravou a senha") : erro;
    }
    // Read back: a value the server cut or did not store is not a password.
    if (RetornaValorSql(QStringLiteral("select direitosenha from vendedor where recno=") + ColocarAspas(recno), rede) !=
        forma)
        return QStringLiteral("a senha gravada no banco de dados não confere com a enviada");
    return {};
}

namespace {
// Neither the prefix nor base64 contains '$', so splitting a stored form at it gives exactly four
// parts.
const QLatin1String Prefixo("pbkdf2-sha256");

QByteArray Derivar(const QString &senha, const QByteArray &sal, int rodadas) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha.toUtf8(), sal, rodadas, 32);
}
}  // namespace

QString CodificarSenha(const QString &senha, int) {
    // Left uninitialised because the next line fills it as four 32-bit words; a size that is not a
    // multiple of 4 would leave its last bytes unset.
    QByteArray sal(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(sal.data()), sal.size() / 4);
    return Prefixo + QLatin1Char('$') + QString::number(Rodadas) + QLatin1Char('$') +
           QString::fromLatin1(sal.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(Derivar(senha, sal, Rodadas).toBase64());
}

bool ConferirSenha(const QString &senha, const QString &guardada) {
    const QStringList partes = guardada.trimmed().split(QLatin1Char('$'));
    if (partes.size() != 4 || partes[0] != Prefixo) return false;
    bool ok = false;
    const int rodadas = partes[1].toInt(&ok);
    // The work grows with the rounds, so the limit keeps a damaged count from holding up the
    // check.
    if (!ok || rodadas < 1 || rodadas > 10'000'000) return false;
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(partes[3].toLatin1());
    const QByteArray obtido = Derivar(senha, sal, rodadas);
    // The loop below indexes both arrays by the size of the derived digest, so equal sizes must be
    // settled first.
    if (esperado.size() != obtido.size() || esperado.isEmpty()) return false;
    // Compared in constant time.
    unsigned char diferenca = 0;
    for (qsizetype i = 0; i < obtido.size(); ++i) diferenca |= uchar(obtido[i] ^ esperado[i]);
    return diferenca == 0;
}

// Looks at the prefix only: a form damaged after it still gives true here and is refused by
// ConferirSenha.
bool SenhaEmResumo(const QString &guardada) {
    return guardada.trimmed().startsWith(Prefixo + QLatin1Char('$'));
}

QString CodificarSenhaAntiga(const QString &senha, int tamanho) {
    QString digitos;
    for (const QChar c : senha) digitos += QString::number(c.unicode());
    // Short passwords go round their digits again, so the form always has the full length.
    QString forma;
    // "AB" gives the digits 6566. Position 0 is 6*7 = 42, 42 % 26 = 16, so 'Q'; position 4 is back
    // at the first digit, 42 + 12 + 1 = 55, 55 % 26 = 3, so 'D'. An empty password gives an empty
    // form.
    for (int i = 0; !digitos.isEmpty() && i < tamanho; ++i)
        forma += QChar(char16_t(u'A' + (digitos[i % digitos.size()].digitValue() * 7 + i * 3 + i / digitos.size()) % 26));
    return forma;
}

QString ArquivoSenhaMestra() { return PastaInicial() + QStringLiteral("/senhamestra.ini"); }

QString LerSenhaMestra() {
    const QString caminho = ArquivoSenhaMestra();
    // A digest others could read or replace is not trusted; support is told where it looks.
    // Read through the descriptor that was checked: the file read is the file trusted.
    QByteArray texto;
    if (!LerArquivoReservado(caminho, Reserva::LeituraEEscrita, texto)) {
        // A missing file is the normal case without a master password and stays silent; only a
        // file that exists but was refused is reported.
        if (QFileInfo(caminho).isFile()) {
            const QString texto = caminho + QStringLiteral(" ignorado: outros usuários podem lê-lo ou alterá-lo; ") +
                                  QStringLiteral("a senha mestra só vale com o arquivo em modo 0600 (chmod 600 ") +
                                  caminho + QStringLiteral(").");
            std::fprintf(stderr, "zelvar: %s\n", texto.toUtf8().constData());
            // The log is secondary: an abort raised while writing it must not stop the caller, who
            // just gets no master password.
            try {
                if (ZvDb) GravarLog(QStringLiteral("Senha mestra"), texto);
            } catch (const EAbort &) {
            }
        }
        return {};
    }
    const QString linha = QString::fromLatin1(texto.left(texto.indexOf('\n'))).trimmed();
    return SenhaEmResumo(linha) ? linha : QString();
}

bool GravarSenhaMestra(const QString &senha) {
    const QString caminho = ArquivoSenhaMestra();
    // Removing a file that is not there counts as success.
    if (senha.isEmpty()) return !QFileInfo::exists(caminho) || QFile::remove(caminho);
    // The login field upper-cases what is typed.
    return GravarArquivoReservado(caminho, {CodificarSenha(senha.toUpper())});
}

}  // namespace zv
