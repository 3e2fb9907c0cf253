#include "core/senhas.h"

#include <QtCore/QCryptographicHash>
#include <QtNetwork/QPasswordDigestor>
#include <QtCore/QRandomGenerator>

namespace zv {

namespace {
constexpr int Rodadas = 60000;
const QLatin1String Prefixo("pbkdf2-sha256");

QByteArray Derivar(const QString &senha, const QByteArray &sal, int rodadas) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha.toUtf8(), sal, rodadas, 32);
}
}  // namespace

QString CodificarSenha(const QString &senha, int) {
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
    if (!ok || rodadas < 1 || rodadas > 10'000'000) return false;
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(partes[3].toLatin1());
    const QByteArray obtido = Derivar(senha, sal, rodadas);
    if (esperado.size() != obtido.size() || esperado.isEmpty()) return false;
    // Compared in constant time.
    unsigned char diferenca = 0;
    for (qsizetype i = 0; i < obtido.size(); ++i) diferenca |= uchar(obtido[i] ^ esperado[i]);
    return diferenca == 0;
}

bool SenhaEmResumo(const QString &guardada) {
    return guardada.trimmed().startsWith(Prefixo + QLatin1Char('$'));
}

QString CodificarSenhaAntiga(const QString &senha, int tamanho) {
    QString digitos;
    for (const QChar c : senha) digitos += QString::number(c.unicode());
    // Short passwords go round their digits again, so the form always has the full length.
    QString forma;
    for (int i = 0; !digitos.isEmpty() && i < tamanho; ++i)
        forma += QChar(char16_t(u'A' + (digitos[i % digitos.size()].digitValue() * 7 + i * 3 + i / digitos.size()) % 26));
    return forma;
}

}  // namespace zv
