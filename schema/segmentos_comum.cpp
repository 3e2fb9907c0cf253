// Shared steps of the delivery, workshop, cost, contract, project, dental, veterinary and
// union tables.
#include "schema/genericodb.h"

#include "platform/comum/cp1252.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "platform/sql/dataset.h"

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace zv {

// Creates a table, adds its indexes and writes its starting rows for the segment tables. The
// columns are not passed in: callers queue them with DefineCampos first, and CriaArquivoSql builds
// the table from that queue. SemeiaTextos seeds through SQL text, while SemeiaSimbolos goes
// through a dataset so that the picture drawn by SimboloDental is stored as bytes. Neither looks
// for existing rows, so callers test for an empty table first or the rows would be duplicated.
void TGenericoDb::CriaTabelaSegmento(const char *tabela, ConexaoBanco *conexao,
                                     std::initializer_list<IndiceSegmento> indices) {
    CriaArquivoSql(NomeConexao, QString::fromUtf8(tabela), conexao);
    IndexaSegmento(tabela, indices);
}

// Separate from table creation so that rows can be repaired between the two steps, as dentista,
// drvatividade and clicont do. One index may span several columns, written as in "Dentista,Data".
void TGenericoDb::IndexaSegmento(const char *tabela, std::initializer_list<IndiceSegmento> indices) {
    for (const IndiceSegmento &i : indices)
        CriaIndice(NomeConexao, QString::fromUtf8(tabela), QString::fromUtf8(i.nome),
                   QString::fromUtf8(i.campos));
}

void TGenericoDb::SemeiaTextos(const char *tabela, const char *coluna, ConexaoBanco *conexao,
                               std::initializer_list<const char *> textos) {
    const QString inicio = QStringLiteral("insert into %1 (%2) VALUES (")
                               .arg(QString::fromUtf8(tabela), QString::fromUtf8(coluna));
    for (const char *t : textos)
        ExecutaSql(inicio + ColocarAspas(QString::fromUtf8(t)) + QLatin1Char(')'), conexao);
}

bool TGenericoDb::SemeiaSimbolos(const char *tabela, ConexaoBanco *conexao,
                                 std::initializer_list<const char *> descricoes,
                                 std::initializer_list<double> valores) {
    const bool comValor = valores.size() > 0;
    sql::Dataset ds;
    // The valor column is selected only when values were given, because lists such as periodonto
    // have no such column and the query would fail.
    const QString sql = QStringLiteral("select recno,descricao,simbolo") +
                        (comValor ? QStringLiteral(",valor") : QString()) + " from " +
                        QString::fromUtf8(tabela);
    if (!AbreSql(ds, conexao, sql)) return false;
    const QByteArray simbolo = SimboloDental();
    const double *valor = valores.begin();
    try {
        for (const char *d : descricoes) {
            ds.Append();
            ds.FieldByName(QStringLiteral("descricao"))->SetValue(QString::fromUtf8(d));
            ds.FieldByName(QStringLiteral("simbolo"))->SetValue(simbolo);
            // Values pair with descriptions by position: in procede the second description gets
            // 1900. If the values run out first, the remaining rows are posted without one.
            if (comValor && valor != valores.end())
                ds.FieldByName(QStringLiteral("valor"))->SetValue(*valor++);
            ds.Post();
        }
    } catch (const EAbort &) {
        // The failure was reported by the dataset; the next run tries the rows still missing.
        return false;
    }
    return true;
}

// Writes the text as a hex literal of its cp1252 bytes, so quotes and accents need no escaping:
// "ção" becomes X'e7e36f'. Empty text becomes a plain pair of quotes.
QString TGenericoDb::TextoBlobSegmento(const QString &texto) {
    const QByteArray bytes = ParaCp1252(texto);
    return bytes.isEmpty() ? QStringLiteral("''") : "X'" + QString::fromLatin1(bytes.toHex()) + "'";
}

QByteArray TGenericoDb::SimboloDental() {
    // Drawn once, on the first call, and shared by every later seed row.
    static const QByteArray bmp = [] {
        // A small tooth: crown and two roots, outlined on white.
        QImage img(23, 35, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            // The inner scope ends the painter before the image is saved.
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(240, 240, 240));
            QPainterPath dente;
            dente.moveTo(3, 4);
            dente.cubicTo(6, 0, 9, 3, 11.5, 3);
            dente.cubicTo(14, 3, 17, 0, 20, 4);
            dente.cubicTo(22, 9, 20, 14, 18, 16);
            dente.lineTo(17, 31);
            dente.lineTo(14, 32);
            dente.lineTo(12.5, 20);
            dente.lineTo(10.5, 20);
            dente.lineTo(9, 32);
            dente.lineTo(6, 31);
            dente.lineTo(5, 16);
            dente.cubicTo(3, 14, 1, 9, 3, 4);
            p.drawPath(dente);
        }
        QByteArray dados;
        QBuffer buffer(&dados);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "BMP");
        return dados;
    }();
    return bmp;
}

}  // namespace zv
