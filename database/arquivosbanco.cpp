#include "database/arquivosbanco.h"

#include "platform/comum/cp1252.h"
#include "core/variaveis.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstdio>

namespace zv {

QStringList LerLinhasArquivo(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList linhas = DeCp1252(f.readAll()).split(QLatin1Char('\n'));
    for (QString &l : linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

QString LerPrimeiraLinha(const QString &caminho) {
    const QStringList linhas = LerLinhasArquivo(caminho);
    return linhas.isEmpty() ? QString() : linhas.first();
}

namespace {
QByteArray Conteudo(const QStringList &linhas) {
    QByteArray bytes;
    for (const QString &l : linhas) bytes += ParaCp1252(l) + "\r\n";
    return bytes;
}
}  // namespace

bool GravarArquivoTexto(const QString &caminho, const QStringList &linhas) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = Conteudo(linhas);
    return f.write(bytes) == bytes.size();
}

bool GravarArquivoReservado(const QString &caminho, const QStringList &linhas) {
    // A new file created 0600 and renamed over the old one: no moment in which another
    // user could open it, whatever the old file's mode was.
    const QString novo = caminho + QStringLiteral(".novo");
    QFile::remove(novo);
    QFile f(novo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const QByteArray bytes = Conteudo(linhas);
    const bool escreveu = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    if (!escreveu || std::rename(QFile::encodeName(novo).constData(),
                                 QFile::encodeName(caminho).constData()) != 0) {
        QFile::remove(novo);
        return false;
    }
    return true;
}

// code c -> (7c + 101) mod 1000; 143 is the inverse of 7 modulo 1000.
QString CodificarSenhaSql(const QString &texto) {
    QString r;
    for (const char c : ParaCp1252(texto)) {
        const int codigo = static_cast<unsigned char>(c);
        r += QStringLiteral("%1").arg((codigo * 7 + 101) % 1000, 3, 10, QLatin1Char('0'));
    }
    return r;
}

QString DecodificarSenhaSql(const QString &texto) {
    QByteArray bytes;
    for (qsizetype i = 0; i < texto.size(); i += 3) {
        const int grupo = texto.mid(i, 3).toInt();
        const int codigo = (((grupo - 101) % 1000 + 1000) % 1000) * 143 % 1000;
        bytes.append(static_cast<char>(codigo & 0xFF));
    }
    return DeCp1252(bytes);
}

bool GravarZelsqlIni(const QString &senha, const QString &usuario) {
    return GravarArquivoReservado(CaminhoSistema(QStringLiteral("zelsql.ini")),
                                  {QStringLiteral("senha:") + CodificarSenhaSql(senha),
                                   QStringLiteral("usuario:") + CodificarSenhaSql(usuario)});
}

QString NomeBancoEmpresa() {
    QString pasta = PastaSistema.mid(1);
    if (PastaSistema.isEmpty()) pasta = QFileInfo(PastaInicial()).fileName();
    QString nome;
    for (const QChar c : pasta.toLower())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'))
            nome += c;
    return nome.left(30);
}

QString NomeBancoTemporario() { return NomeBancoEmpresa() + QStringLiteral("tmp"); }

}  // namespace zv
