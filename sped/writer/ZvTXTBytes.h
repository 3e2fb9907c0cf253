#pragma once
// Byte lines written in place: the number writers of the hot fields, and the cursor through
// which a line's fields go straight into the pending Windows-1252 bytes. A large file has tens
// of millions of fields, so the usual case of each one is a few inline steps.
#include "sped/writer/ZvTXTClass.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The hot field writers are inlined into each register's line, whatever the compiler would
// choose for functions of their size.
#if defined(__GNUC__)
#define ZV_SEMPRE_INLINE [[gnu::always_inline]] inline
#else
#define ZV_SEMPRE_INLINE inline
#endif

namespace zv::sped {

namespace bytes {

inline constexpr qint64 kPotencias[] = {1,
                                        10,
                                        100,
                                        1000,
                                        10000,
                                        100000,
                                        1000000,
                                        10000000,
                                        100000000,
                                        1000000000,
                                        10000000000,
                                        100000000000,
                                        1000000000000,
                                        10000000000000,
                                        100000000000000,
                                        1000000000000000,
                                        10000000000000000,
                                        100000000000000000,
                                        1000000000000000000};

// Two digits at a time.
inline constexpr char kPares[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline quint64 Absoluto(qint64 v) { return v < 0 ? quint64(0) - quint64(v) : quint64(v); }

// Exactly n digits of v (v < 10^n; the pairs of a smaller v give the zeros on the left).
ZV_SEMPRE_INLINE char *EscreverDigitos(char *p, quint64 v, int n) {
    char *const fim = p + n;
    char *q = fim;
    for (; n > 2; n -= 2) {
        q -= 2;
        memcpy(q, kPares + 2 * (v % 100), 2);
        v /= 100;
    }
    if (n == 2) memcpy(q - 2, kPares + 2 * v, 2);  // what is left is under 100
    else if (n == 1) q[-1] = char('0' + v);
    return fim;
}

// EscreverInteiro from five digits on; the caller has 20 bytes of room.
char *EscreverInteiroLongo(char *p, quint64 v);

// The digits of v, no zeros on the left; returns the end. Money is mostly under five digits.
ZV_SEMPRE_INLINE char *EscreverInteiro(char *p, quint64 v) {
    if (v < 100) {
        if (v < 10) {
            *p = char('0' + v);
            return p + 1;
        }
        memcpy(p, kPares + 2 * v, 2);
        return p + 2;
    }
    if (v < 10000) {
        const quint64 alto = v / 100, baixo = v - alto * 100;
        if (v < 1000) {
            *p = char('0' + alto);
            memcpy(p + 1, kPares + 2 * baixo, 2);
            return p + 3;
        }
        memcpy(p, kPares + 2 * alto, 2);
        memcpy(p + 2, kPares + 2 * baixo, 2);
        return p + 4;
    }
    return EscreverInteiroLongo(p, v);
}

// "-1234,56": a value held with casas decimals, written with them after a comma; the caller has
// 22 bytes of room and the decimals' (sign, 20 for the digits before the comma, comma). Inline,
// so that a field's decimals known where it is written make the divisions constant.
ZV_SEMPRE_INLINE char *EscreverFixo(char *p, qint64 escalado, int casas) {
    const quint64 abs = Absoluto(escalado);
    if (escalado < 0) *p++ = '-';
    if (casas <= 0) return EscreverInteiro(p, abs);
    const quint64 fator = quint64(kPotencias[casas]);
    const quint64 inteiro = abs / fator;
    p = EscreverInteiro(p, inteiro);
    *p++ = ',';
    return EscreverDigitos(p, abs - inteiro * fator, casas);
}

[[noreturn]] void ErroForaDaFaixa();  // "Valor fora da faixa de um campo decimal."

// Money held in 1/10000 written with C decimals, rounded half away from zero; the caller has 32
// bytes of room.
template <int C>
ZV_SEMPRE_INLINE char *EscreverDinheiro(char *p, qint64 raw) {
    if (raw == 0) {  // many amounts of a document: "0,00" in one store
        static constexpr char kZero[8] = {'0', ',', '0', '0', '0', '0', '0', '0'};
        memcpy(p, kZero, sizeof kZero);
        return p + (C > 0 ? C + 2 : 1);
    }
    // Half away from zero is half up on the absolute value; |raw| + d/2 cannot overflow.
    constexpr quint64 d = quint64(kPotencias[4 - C]);
    const quint64 abs = (Absoluto(raw) + d / 2) / d;
    if (raw < 0 && abs != 0) *p++ = '-';
    constexpr quint64 fator = quint64(kPotencias[C]);
    const quint64 inteiro = abs / fator;
    p = EscreverInteiro(p, inteiro);
    if constexpr (C > 0) {
        *p++ = ',';
        p = EscreverDigitos(p, abs - inteiro * fator, C);
    }
    return p;
}

// Any count of decimals from 0 to 4 (more are written as 4).
char *EscreverDinheiroOutras(char *p, qint64 raw, int casas);
ZV_SEMPRE_INLINE char *EscreverDinheiro(char *p, qint64 raw, int casas) {
    if (casas == 2) return EscreverDinheiro<2>(p, raw);  // the usual "#0.00"
    if (casas == 4) return EscreverDinheiro<4>(p, raw);  // the rates of an item, "#0.0000"
    return EscreverDinheiroOutras(p, raw, casas);
}

// The decimals of a mask "#0" or "#0." with up to four zeros (the fixed text with that many
// decimals, no thousands); -1 for any other mask.
int CasasDaMascaraOutras(const QString &m);
ZV_SEMPRE_INLINE int CasasDaMascara(const QString &m) {
    // "#0.00", nearly every field, and the rates' "#0.000" and "#0.0000": one word and the rest.
    const qsizetype n = m.size();
    if (n >= 5 && n <= 7) {
        const char16_t *u = reinterpret_cast<const char16_t *>(m.constData());
        quint64 inicio, esperado;
        memcpy(&inicio, u, sizeof inicio);
        memcpy(&esperado, u"#0.0", sizeof esperado);
        if (inicio == esperado && u[4] == u'0' && (n < 6 || u[5] == u'0') && (n < 7 || u[6] == u'0'))
            return int(n - 3);
    }
    return CasasDaMascaraOutras(m);
}

// n UTF-16 units (one or more) written as bytes at d (room for n); false when one of them is not
// plain ASCII or is `proibido` (0xFFFF: nothing else forbidden), and then what was written means
// nothing.
ZV_SEMPRE_INLINE bool CopiarAscii(char *d, const char16_t *u, qsizetype n, char16_t proibido) {
    if (n < 4) {
        // One to three units, as most codes: the first, the middle and the last are all of them.
        const char16_t a = u[0], b = u[n / 2], c = u[n - 1];
        d[0] = char(a);
        d[n / 2] = char(b);
        d[n - 1] = char(c);
        return (a | b | c) < 0x80 && a != proibido && b != proibido && c != proibido;
    }
#if defined(__SSE2__)
    // Eight units (or four) at a time; the last group again over the tail.
    const __m128i alto = _mm_set1_epi16(short(0xFF80)), vedado = _mm_set1_epi16(short(proibido));
    __m128i ruim = _mm_setzero_si128();
    const auto marcar = [&](__m128i x) {
        ruim = _mm_or_si128(ruim, _mm_or_si128(_mm_and_si128(x, alto), _mm_cmpeq_epi16(x, vedado)));
        return _mm_packus_epi16(x, x);
    };
    if (n >= 8) {
        const auto oito = [&](qsizetype i) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i));
            _mm_storel_epi64(reinterpret_cast<__m128i *>(d + i), marcar(x));
        };
        qsizetype i = 0;
        for (; i + 8 <= n; i += 8) oito(i);
        if (i < n) oito(n - 8);
    } else {
        const auto quatro = [&](qsizetype i) {
            const __m128i x = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(u + i));
            const int b = _mm_cvtsi128_si32(marcar(x));
            memcpy(d + i, &b, 4);
        };
        quatro(0);
        quatro(n - 4);
    }
    // Only the four low units are loaded by a group of four: the high ones are zero.
    return _mm_movemask_epi8(ruim) == 0;
#else
    char16_t bits = 0;
    bool vedado = false;
    for (qsizetype i = 0; i < n; ++i) {
        bits |= u[i];
        vedado |= u[i] == proibido;
        d[i] = char(u[i]);
    }
    return bits < 0x80 && !vedado;
#endif
}

}  // namespace bytes

// Fields written in place at the end of the pending bytes of the open byte line. What is written
// becomes pending with Confirmar (or when the cursor needs more room); a cursor dropped before
// leaves the pending bytes as they were. The options are read when the cursor is made, and the
// money mask when first needed: one line's fields never change them.
class TZvTXTClass::TCursorBytes {
public:
    explicit TCursorBytes(TZvTXTClass &txt)
        : m_txt(txt), m_delimitador(txt.DelimitadorByte()),
          m_vedado(txt.m_replaceDelimitador ? char16_t(txt.Delimitador.constData()->unicode()) : char16_t(0xFFFF)),
          m_apara(txt.TrimString) {
        Retomar();
    }
    TCursorBytes(const TCursorBytes &) = delete;
    TCursorBytes &operator=(const TCursorBytes &) = delete;

    ZV_SEMPRE_INLINE void Texto(const QString &valor, int tamanho = 0, QChar preenche = u'0', bool nulo = false) {
        const qsizetype n = valor.size();
        char *p = Espaco(n + 1);
        *p++ = m_delimitador;
        m_p = p;
        if (n == 0 && (nulo || tamanho <= 0)) return;  // before trimming: "   " is not null
        // Most values are plain ASCII that needs no trimming, padding or cut: copied as they are.
        if (n > 0 && (tamanho <= 0 || n == tamanho)) {
            const char16_t *u = reinterpret_cast<const char16_t *>(valor.constData());
            if ((!m_apara || (u[0] > 32 && u[n - 1] > 32)) && bytes::CopiarAscii(p, u, n, m_vedado)) {
                m_p = p + n;
                return;
            }
        }
        TextoOutros(valor, tamanho, preenche);
    }

    ZV_SEMPRE_INLINE void Inteiro(qint64 valor, int tamanho = 0, bool nulo = false) {
        char *p = Espaco(24);
        *p++ = m_delimitador;
        if (nulo && valor == 0) {
            m_p = p;
            return;
        }
        if (tamanho > 0) {
            m_p = p;
            InteiroPreenchido(valor, tamanho);
            return;
        }
        if (valor < 0) *p++ = '-';
        m_p = bytes::EscreverInteiro(p, bytes::Absoluto(valor));
    }

    ZV_SEMPRE_INLINE void Decimal(Currency valor, int tamanho = 0, int decimais = 2,
                                  const QString &mascara = QString(), bool nulo = false) {
        char *p = Espaco(32);
        if (nulo && valor.raw() == 0) {
            *p = m_delimitador;
            m_p = p + 1;
            return;
        }
        const int casas = mascara.isEmpty() ? CasasCurMascara() : bytes::CasasDaMascara(mascara);
        if (casas < 0) {
            DecimalOutros(valor, tamanho, decimais, mascara, nulo);
            return;
        }
        *p++ = m_delimitador;
        m_p = bytes::EscreverDinheiro(p, valor.raw(), casas);
    }

    // The line begun with its register code, and closed: IniciarLinhaBytes and FecharLinhaBytes
    // of the engine. A line is begun on a new cursor.
    ZV_SEMPRE_INLINE void AbrirLinha(const QString &registro) {
        if (!m_txt.LinhasPendentes.isEmpty()) MoverPendentes();
        m_txt.m_inicioLinha = m_txt.m_pendentes.Tamanho();
        Texto(registro);
    }
    int FecharLinha(bool fecha) {
        Confirmar();
        return m_txt.FecharLinhaBytes(fecha);
    }
    void DescartarLinha() { m_txt.DescartarLinhaBytes(); }  // the line, when building it failed

    ZV_SEMPRE_INLINE void DecimalFixo(double valor, int decimais, bool nulo = false) {
        char *p = Espaco(48);
        *p++ = m_delimitador;
        m_p = p;
        if (nulo && valor == 0) return;
        const int casas = decimais > 0 ? decimais : 0;
        qint64 escalado = 0;
        if (!EscalarDecimal(valor, casas, escalado)) bytes::ErroForaDaFaixa();
        m_p = bytes::EscreverFixo(p, escalado, casas);
    }
    void Data(TDateTime valor, bool nulo = true);
    void Campo(const QString &campo);  // a field a formatter built, delimiter included

    void Confirmar() {
        TBytes &b = m_txt.m_pendentes;
        b.Avancar(m_p - (b.Dados() + b.Tamanho()));
    }

private:
    static constexpr int kCasasPorLer = -2;

    void Retomar() {
        TBytes &b = m_txt.m_pendentes;
        m_p = b.Dados() + b.Tamanho();
        m_fim = b.Dados() + b.Capacidade();
    }
    ZV_SEMPRE_INLINE char *Espaco(qsizetype n) {
        if (m_fim - m_p < n) Crescer(n);
        return m_p;
    }
    [[gnu::noinline]] void Crescer(qsizetype n);
    // The engine appends to the pending bytes itself; the cursor then goes on after what it
    // appended, also when it raised.
    template <class Acao>
    void PeloMotor(Acao &&acao) {
        Confirmar();
        struct Retomada {
            TCursorBytes &cursor;
            ~Retomada() { cursor.Retomar(); }
        } retomada{*this};
        acao();
    }
    ZV_SEMPRE_INLINE int CasasCurMascara() {
        if (m_casasCur == kCasasPorLer) m_casasCur = bytes::CasasDaMascara(m_txt.CurMascara);
        return m_casasCur;
    }
    [[gnu::noinline]] void MoverPendentes();  // text lines added before come first
    // The less usual cases, through the engine's own byte fields.
    [[gnu::noinline]] void TextoOutros(const QString &valor, int tamanho, QChar preenche);
    [[gnu::noinline]] void InteiroPreenchido(qint64 valor, int tamanho);
    [[gnu::noinline]] void DecimalOutros(Currency valor, int tamanho, int decimais, const QString &mascara,
                                         bool nulo);

    TZvTXTClass &m_txt;
    char *m_p = nullptr, *m_fim = nullptr;
    const char m_delimitador;
    const char16_t m_vedado;  // the delimiter when texts lose it, else 0xFFFF
    const bool m_apara;
    int m_casasCur = kCasasPorLer;
};

}  // namespace zv::sped
