// FEBRABAN bar code and typeable line, and the bar codes drawn through libzint: the boleto's
// Interleaved 2 of 5 and Code 128.
#include "platform/boleto/boleto.h"

#include <QtGui/QPainter>

#include <zint.h>

namespace zv::boleto {

namespace {
// ASCII digits only: a digit of another script counts as none.
int Digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0; }
}  // namespace

// Weights alternate 2, 1 from the rightmost digit, and a product above 9 counts as the sum of its
// digits. For "123" the sum is 6 + 2 + 2 = 10, which the outer % 10 turns into digit 0.
QString Modulo10(const QString &numero) {
    int soma = 0, peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        int p = Digito(numero[i]) * peso;
        soma += p > 9 ? p / 10 + p % 10 : p;
        peso = peso == 2 ? 1 : 2;
    }
    return QString::number((10 - soma % 10) % 10);
}

// Weights climb from 2 to `base`, right to left, then start over. The bare remainder is returned
// because callers map 11 minus it differently when that gives 10 or 11.
int RestoModulo11(const QString &numero, int base) {
    int soma = 0, peso = 2;
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        soma += Digito(numero[i]) * peso;
        peso = peso == base ? 2 : peso + 1;
    }
    return soma % 11;
}

QString DigitoGeralCodigoBarras(const QString &codigo43) {
    // The remainder is 0 to 10, so d is 1 to 11; with 10 and 11 sent to 1, the result is one digit
    // and never 0.
    const int d = 11 - RestoModulo11(codigo43);
    return QString::number(d == 0 || d == 10 || d == 11 ? 1 : d);
}

int FatorVencimento(const QDate &vencimento) {
    if (!vencimento.isValid()) return 0;
    // From day 1000 on the factor cycles through 1000 to 9999 to stay within four digits: day 9999
    // gives 9999, day 10000 gives 1000 again.
    const qint64 dias = QDate(1997, 10, 7).daysTo(vencimento);
    if (dias < 1000) return int(dias < 0 ? 0 : dias);
    return int((dias - 1000) % 9000 + 1000);
}

QString MontarCodigoBarras(int banco, const QDate &vencimento, qint64 valor, const QString &campoLivre) {
    const QString semDigito = Num(QString::number(banco), 3) + "9" +
                              Num(QString::number(FatorVencimento(vencimento)), 4) + Valor(valor, 10) + campoLivre;
    // The digit is computed over the other digits before it is inserted as the fifth. The free
    // field must have 25 digits, as 3 + 1 + 4 + 10 + 25 = 43.
    return semDigito.left(4) + DigitoGeralCodigoBarras(semDigito) + semDigito.mid(4);
}

QString MontarLinhaDigitavel(const QString &c) {
    if (c.size() != 44) return {};
    const QString c1 = c.left(4) + c.mid(19, 5), c2 = c.mid(24, 10), c3 = c.mid(34, 10);
    auto campo = [](const QString &s) {
        const QString d = s + Modulo10(s);
        return d.left(5) + "." + d.mid(5);
    };
    return campo(c1) + " " + campo(c2) + " " + campo(c3) + " " + c.mid(4, 1) + " " + c.mid(5, 14);
}

QImage ImagemCodigoBarras(const QString &codigoBarras, int alturaPixels, int modulo) {
    const QByteArray dados = codigoBarras.toLatin1();
    zint_symbol *s = ZBarcode_Create();
    if (!s) return {};
    s->symbology = BARCODE_C25INTER;
    s->show_hrt = 0;
    s->height = float(alturaPixels) / float(modulo);
    s->scale = 1;
    QImage imagem;
    if (ZBarcode_Encode_and_Buffer_Vector(s, reinterpret_cast<const unsigned char *>(dados.constData()),
                                          int(dados.size()), 0) < ZINT_ERROR &&
        s->vector) {
        imagem = QImage(int(s->vector->width * modulo), alturaPixels, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        QPainter p(&imagem);
        const double escalaY = double(alturaPixels) / double(s->vector->height);
        for (zint_vector_rect *r = s->vector->rectangles; r; r = r->next)
            p.fillRect(QRectF(r->x * modulo, r->y * escalaY, r->width * modulo, r->height * escalaY), Qt::black);
    }
    ZBarcode_Delete(s);
    return imagem;
}

QImage ImagemCode128(const QString &texto) {
    const QByteArray dados = texto.toUtf8();
    if (dados.isEmpty()) return {};
    zint_symbol *s = ZBarcode_Create();
    if (!s) return {};
    s->symbology = BARCODE_CODE128;
    s->show_hrt = 0;
    s->scale = 1;
    QImage imagem;
    if (ZBarcode_Encode_and_Buffer(s, reinterpret_cast<const unsigned char *>(dados.constData()), int(dados.size()), 0) <
            ZINT_ERROR &&
        s->bitmap) {
        // The QImage only wraps libzint's buffer, which ZBarcode_Delete frees, so the deep copy
        // must come first. The row length is passed because these rows are not padded to 32 bits.
        imagem = QImage(s->bitmap, s->bitmap_width, s->bitmap_height, s->bitmap_width * 3, QImage::Format_RGB888).copy();
    }
    ZBarcode_Delete(s);
    return imagem;
}

}  // namespace zv::boleto
