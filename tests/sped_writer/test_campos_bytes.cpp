// The byte fields the block writers use for speed must write exactly what the text fields
// write: random values over every kind of field, option and mask, compared file to file.
#include "sped/writer/ZvTXTBytes.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <random>

using namespace zv::sped;

namespace {

QByteArray Ler(const QString &arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(CamposBytes, IguaisAosCamposTexto) {
    QTemporaryDir pasta;
    std::mt19937_64 g(7);
    // Lengths around the groups of four and eight that plain texts are copied in, with the
    // delimiter or a character beyond ASCII first, in the middle and last.
    const QStringList textos = {QString(), " ", "A", "000", "5102", " x ", "a|b", "|", QString::fromUtf8("Açaí"),
                                "abc\t", "\tabc", "1234567890", QString::fromUtf8("€uro"), "ab", "a|", QString::fromUtf8("éa"), "ab|c", "|bcd",
                                "abcdef|", QString::fromUtf8("abcdefé"), "abcdefgh", "abcdefg|",
                                QString::fromUtf8("€bcdefgh"), "abcdefghijklmno|", "abcdefghi|klmnopq",
                                QString::fromUtf8("abcdefghijklmnopé")};
    // Longer than the pending bytes hold at first: the first line grows them in its middle.
    const QString longo(70000, u'x');
    const QStringList mascaras = {QString(), "#0.00", "#0.0000", "#0.000", "#0", "#0.", "#0.0", "#0.00000",
                                  "#,##0.00", "#", "0.00", "#0.##"};
    auto valor = [&]() -> qint64 {
        switch (g() % 6) {
        case 0: return 0;
        case 1: return qint64(g() % 200001) - 100000;
        case 2: return qint64(g() % 2000000001) - 1000000000;
        case 3: return qint64(g());
        case 4: return (qint64(g() % 2000) - 1000) * 50;
        default: return std::numeric_limits<qint64>::min() + qint64(g() % 3);
        }
    };
    // Trimming, delimiter replacement and the default money mask: every combination, each
    // field on its own and a line's fields through one cursor, as the block writers write them.
    for (int rodada = 0; rodada < 16; ++rodada) {
        SCOPED_TRACE(rodada);
        const bool umCursor = rodada >= 8;
        TZvTXTClass b, t;
        for (TZvTXTClass *m : {&b, &t}) {
            m->Delimitador = QStringLiteral("|");
            m->TrimString = rodada % 2;
            m->SetReplaceDelimitador(rodada % 4 >= 2);
            m->CurMascara = rodada % 8 >= 4 ? QStringLiteral("#0.00") : QString();
            m->SetLinhasBuffer(7);
        }
        b.SetNomeArquivo(pasta.path() + QStringLiteral("/b%1.txt").arg(rodada));
        t.SetNomeArquivo(pasta.path() + QStringLiteral("/t%1.txt").arg(rodada));
        for (int l = 0; l < 2000; ++l) {
            std::optional<TZvTXTClass::TCursorBytes> cursor;
            if (umCursor) cursor.emplace(b).AbrirLinha(QStringLiteral("C170"));
            else b.IniciarLinhaBytes(QStringLiteral("C170"));
            // A field of the line, through the cursor or on its own; one that raises writes "ERRO".
            const auto bytes = [&](auto campo, auto proprio) {
                try {
                    if (cursor) campo(*cursor);
                    else proprio();
                } catch (...) {
                    if (cursor) cursor->Texto(QStringLiteral("ERRO"));
                    else b.BytesTexto(QStringLiteral("ERRO"));
                }
            };
            QString s = t.NovaLinha(QStringLiteral("C170"));
            for (int f = 0; f < 12; ++f) {
                const int tipo = l == 0 && f == 6 ? 0 : int(g() % 5);
                const bool nulo = g() % 3 == 0;
                const int tam = int(g() % 4) == 0 ? int(g() % 6) : 0;
                if (tipo == 0) {
                    const QString &x = l == 0 && f == 6 ? longo : textos[g() % textos.size()];
                    bytes([&](auto &c) { c.Texto(x, tam, u'0', nulo); }, [&] { b.BytesTexto(x, tam, u'0', nulo); });
                    t.AnexarTexto(s, x, tam, u'0', nulo);
                } else if (tipo == 1) {
                    const qint64 v = valor();
                    bytes([&](auto &c) { c.Inteiro(v, tam, nulo); }, [&] { b.BytesInteiro(v, tam, nulo); });
                    t.AnexarInteiro(s, v, tam, u'0', nulo);
                } else if (tipo == 2) {
                    const zv::Currency c = zv::Currency::fromRaw(valor() % 100000000000000000LL);
                    const QString &m = mascaras[g() % mascaras.size()];
                    const int dec = int(g() % 5);
                    bytes([&](auto &k) { k.Decimal(c, tam, dec, m, nulo); }, [&] { b.BytesDecimal(c, tam, dec, m, nulo); });
                    try { t.AnexarDecimal(s, c, tam, dec, m, u'0', nulo); } catch (...) { t.AnexarTexto(s, QStringLiteral("ERRO")); }
                } else if (tipo == 3) {
                    const double d = double(valor() % 10000000000LL) / double(1 + g() % 100000);
                    const int dec = int(g() % 7);
                    bytes([&](auto &c) { c.DecimalFixo(d, dec, nulo); }, [&] { b.BytesDecimalFixo(d, dec, nulo); });
                    try { t.AnexarDecimalFixo(s, d, dec, nulo); } catch (...) { t.AnexarTexto(s, QStringLiteral("ERRO")); }
                } else {
                    double d;
                    switch (g() % 4) {
                    case 0: d = double(qint64(g() % 3000000) - 1000000); break;
                    case 1: d = double(qint64(g() % 80000)) + double(g() % 1000) / 1000.0; break;
                    case 2: d = -double(g() % 100000) / 7.0; break;
                    default: d = double(qint64(g() % 2000000000) - 1000000000); break;
                    }
                    bytes([&](auto &c) { c.Data(d, nulo); }, [&] { b.BytesData(d, nulo); });
                    t.AnexarData(s, d, nulo);
                }
            }
            if (cursor) cursor->FecharLinha(true);
            else b.FecharLinhaBytes(true);
            t.AdicionarLinha(s, true);
        }
        b.GravarLinhas();
        t.GravarLinhas();
        const QByteArray xb = Ler(b.NomeArquivo()), xt = Ler(t.NomeArquivo());
        ASSERT_FALSE(xt.isEmpty());
        if (xb != xt) {
            qsizetype i = 0;
            while (i < xb.size() && i < xt.size() && xb[i] == xt[i]) ++i;
            FAIL() << "difere no byte " << i << ":\n" << xb.mid(qMax<qsizetype>(0, i - 100), 200).constData()
                   << "\n--\n" << xt.mid(qMax<qsizetype>(0, i - 100), 200).constData();
        }
        for (const auto &r : t.LinhasPorRegistro()) EXPECT_EQ(b.LinhasDoRegistro(r.Registro), r.Quantidade);
    }
}

// Amounts at each count of digits, under a mask that changes between fields of one writer:
// reassigned, edited in place, and back again.
TEST(CamposBytes, DinheiroEmCadaTamanhoComMascaraQueMuda) {
    QTemporaryDir pasta;
    TZvTXTClass b;
    b.Delimitador = QStringLiteral("|");
    b.SetNomeArquivo(pasta.path() + QStringLiteral("/d.txt"));
    struct Caso {
        qint64 raw;  // 1/10000
        const char *mascara;
        const char *campo;
    };
    const Caso casos[] = {
        {0, "#0.00", "|0,00"},
        {50, "#0.00", "|0,01"},
        {-50, "#0.00", "|-0,01"},
        {99999, "#0.00", "|10,00"},
        {990000, "#0.00", "|99,00"},
        {1000000, "#0.00", "|100,00"},
        {99990000, "#0.00", "|9999,00"},
        {100000000, "#0.00", "|10000,00"},
        {123456789012345678LL, "#0.00", "|12345678901234,57"},
        {-123456789012345678LL, "#0.00", "|-12345678901234,57"},
        {std::numeric_limits<qint64>::max(), "#0", "|922337203685478"},
        {12345, "#0.0000", "|1,2345"},
        {12345, "#0.000", "|1,235"},
        {12345, "#0.0", "|1,2"},
        {12345678900LL, "#,##0.00", "|1.234.567,89"},
        {12345, "#0.00", "|1,23"},
    };
    QByteArray esperado;
    b.IniciarLinhaBytes(QStringLiteral("X"));
    esperado += "|X";
    for (const Caso &c : casos) {
        b.CurMascara = QString::fromLatin1(c.mascara);
        b.BytesDecimal(zv::Currency::fromRaw(c.raw));
        esperado += c.campo;
    }
    // The same string object edited in place between two fields.
    b.CurMascara = QStringLiteral("#0.00");
    b.BytesDecimal(zv::Currency::fromRaw(12345));
    b.CurMascara.append(u'0');
    b.BytesDecimal(zv::Currency::fromRaw(12345));
    b.CurMascara.chop(3);
    b.BytesDecimal(zv::Currency::fromRaw(12345));
    esperado += "|1,23|1,235|1";
    b.FecharLinhaBytes(true);
    b.GravarLinhas();
    EXPECT_EQ(Ler(b.NomeArquivo()), esperado + "|\r\n");
}

}  // namespace
