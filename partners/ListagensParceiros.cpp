// E-mail list files and label rows of the partner registers.
#include "partners/ListagensParceiros.h"

#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "platform/comum/cp1252.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace zv {

QString ArquivoListaEmail(const QString &nome) {
    // A typed path never leaves the folder.
    QString base = nome.trimmed();
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = QFileInfo(base).fileName().trimmed();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")) return {};
    if (!base.contains(QLatin1String(".txt"), Qt::CaseInsensitive)) base += QStringLiteral(".txt");
    return CaminhoSistema(QStringLiteral("txt/") + base);
}

QString EntradaListaEmail(const QString &nome, const QString &email) {
    return nome + QLatin1Char('<') + email + QStringLiteral(">;");
}

bool GravarListaEmail(const QString &caminho, const QStringList &entradas, bool umPorLinha, QString &erro) {
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(pasta)) {
        erro = QStringLiteral("não foi possível criar a pasta ") + pasta;
        return false;
    }
    QByteArray bytes;
    for (const QString &e : entradas) {
        AnexarCp1252(bytes, e);
        if (umPorLinha) bytes += "\r\n";
    }
    if (!GravarArquivoAtomico(caminho, bytes)) {
        erro = QStringLiteral("não foi possível gravar ") + caminho;
        return false;
    }
    return true;
}

QList<QStringList> LinhasDeEtiquetas(const QStringList &etiquetas, int porLinha) {
    porLinha = qBound(1, porLinha, 6);
    QList<QStringList> linhas;
    for (qsizetype i = 0; i < etiquetas.size(); i += porLinha) {
        QStringList linha = etiquetas.mid(i, porLinha);
        while (linha.size() < porLinha) linha.append(QString());
        linhas.append(linha);
    }
    return linhas;
}

}  // namespace zv
