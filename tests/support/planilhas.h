/*
 * Takes one member of the archive into memory with libzip, then walks its XML with a stream
 * reader. The shared strings are read before the sheet, because a text cell holds an index into
 * them and not the text itself. A member that can't be read comes back as empty bytes, so an
 * unreadable sheet gives no rows.
 */
#pragma once
// Reading back a written workbook (.xlsx): a member of its zip, and the rows of the first sheet.
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QXmlStreamReader>

#include <zip.h>

namespace zv::teste {

inline QByteArray LerDoZip(const QString &arquivo, const char *nome) {
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z) return {};
    QByteArray dados;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, nome, 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(z, nome, 0)) {
            dados.resize(qsizetype(st.size));
            const zip_int64_t lidos = zip_fread(f, dados.data(), st.size);
            // zip_fread gives -1 on failure, so the buffer is cut to what was really read.
            dados.resize(lidos < 0 ? 0 : qsizetype(lidos));
            zip_fclose(f);
        }
    }
    zip_close(z);
    return dados;
}

// Rows of the first sheet with the shared strings resolved; numbers as written ("1500").
inline QList<QStringList> LinhasPlanilha(const QString &arquivo) {
    QStringList compartilhados;
    QXmlStreamReader ss(LerDoZip(arquivo, "xl/sharedStrings.xml"));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
            compartilhados.append(ss.readElementText());
    QList<QStringList> linhas;
    QXmlStreamReader x(LerDoZip(arquivo, "xl/worksheets/sheet1.xml"));
    QString tipo;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == QLatin1String("row")) linhas.append(QStringList());
        else if (x.name() == QLatin1String("c")) tipo = x.attributes().value(QLatin1String("t")).toString();
        else if (x.name() == QLatin1String("v") && !linhas.isEmpty()) {
            const QString v = x.readElementText();
            // With t="s" a v of 2 means the third shared string; an index out of range gives an
            // empty string.
            linhas.last().append(tipo == QLatin1String("s") ? compartilhados.value(v.toInt()) : v);
        }
    }
    return linhas;
}

}  // namespace zv::teste
