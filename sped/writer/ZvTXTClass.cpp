/*
 * Builds lines of delimited fields, encodes them in code page 1252 and appends them to a file with
 * CR LF endings. Lines wait in two stores: LinhasPendentes holds text, m_pendentes holds bytes
 * that are already encoded. Descarregar writes the bytes first and the text after them, so waiting
 * text lines must be moved into the bytes before a byte line is opened, or the lines would change
 * order. A line is counted under its first field when it is accepted, not when it reaches the
 * file. Decimal fields are written from integers scaled by a power of ten, and a value that does
 * not fit throws. The file name must be set before the first flush.
 */
#include "sped/writer/ZvTXTClass.h"

#include "sped/writer/ZvTXTBytes.h"

#include "platform/comum/cp1252.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>

namespace zv::sped {

namespace {


// Characters of code 32 or lower leave both ends.
QStringView Aparar(QStringView v) {
    qsizetype ini = 0, fim = v.size();
    while (ini < fim && v[ini].unicode() <= 32) ++ini;
    while (fim > ini && v[fim - 1].unicode() <= 32) --fim;
    // The result is a view into the caller's characters and lives no longer than they do. A text
    // of blanks only ends with ini == fim and gives an empty view.
    return v.mid(ini, fim - ini);
}

using bytes::Absoluto;
using bytes::EscreverDigitos;
using bytes::EscreverInteiro;
using bytes::kPares;
using bytes::kPotencias;

// value / 10^casas rounded half away from zero.
qint64 DividirArredondando(qint64 valor, int casas) {
    if (casas <= 0) return valor;
    const qint64 d = kPotencias[casas];
    const qint64 q = valor / d, r = valor % d;
    // The remainder carries the sign of valor, so its magnitude is compared. With casas 2, 12345
    // leaves 45 and gives 123, 12350 leaves 50 and gives 124, and -12350 gives -124.
    if (2 * (r < 0 ? -r : r) >= d) return valor < 0 ? q - 1 : q + 1;
    return q;
}

// A value held with casasDe decimals, brought to casasPara decimals.
bool Reescalar(qint64 valor, int casasDe, int casasPara, qint64 &resultado) {
    // Fewer decimals can lose digits but cannot overflow: 12345 held with 4 decimals becomes 123
    // with 2. More decimals multiply, and the result is false when the product would not fit;
    // resultado is then left untouched.
    if (casasPara <= casasDe) {
        resultado = DividirArredondando(valor, casasDe - casasPara);
        return true;
    }
    const int sobe = casasPara - casasDe;
    // Ten to the 19th is beyond qint64, so zero is the one value that can still be scaled this
    // far.
    if (sobe > 18) return valor == 0 ? (resultado = 0, true) : false;
    const qint64 f = kPotencias[sobe];
    // Tested by division before multiplying, because a signed overflow is undefined and could not
    // be detected afterwards.
    if (valor > std::numeric_limits<qint64>::max() / f || valor < std::numeric_limits<qint64>::min() / f)
        return false;
    resultado = valor * f;
    return true;
}

// The two overloads of Anexar16 let the templates below write the same characters to a QString or
// to the byte buffer, chosen by the type of the destination.
void Anexar16(QString &destino, const char16_t *p, qsizetype n) {
    destino.append(reinterpret_cast<const QChar *>(p), n);
}

// Digits, signs and separators only: ASCII, one byte each.
void Anexar16(TZvTXTClass::TBytes &destino, const char16_t *p, qsizetype n) {
    // Reservar gives the place to write to; the bytes belong to the buffer's content only after
    // Avancar.
    char *d = destino.Reservar(n);
    for (qsizetype i = 0; i < n; ++i) d[i] = char(p[i]);
    destino.Avancar(n);
}

// Numbers are built right to left in a small buffer and appended in one step: large files
// have tens of millions of them.
class Digitos {
public:
    // Puts the number in front of what the buffer already holds, so the parts of a field are added
    // from last to first. The minimum counts this number's digits alone, measured from fim: 7 with
    // a minimum of 4 gives "0007". The do loop writes one digit even for zero.
    void Numero(quint64 valor, int minimo = 1) {
        const int fim = m_inicio;
        do { m_buf[--m_inicio] = char16_t(u'0' + valor % 10); valor /= 10; } while (valor);
        while (fim - m_inicio < minimo && m_inicio > 0) m_buf[--m_inicio] = u'0';
    }
    void Caractere(char16_t c) { m_buf[--m_inicio] = c; }
    template <class Destino>
    void AnexarEm(Destino &destino) const {
        Anexar16(destino, m_buf + m_inicio, kTamanho - m_inicio);
    }

private:
    static constexpr int kTamanho = 48;
    char16_t m_buf[kTamanho];
    // Index of the first character in use; kTamanho means that nothing has been written yet.
    int m_inicio = kTamanho;
};

void AnexarNumero(QString &destino, quint64 valor, int minimoDigitos = 1) {
    Digitos d;
    d.Numero(valor, minimoDigitos);
    d.AnexarEm(destino);
}

// "-1234,56": a value held with casas decimals, written with them after a comma.
template <class Destino>
void AnexarFixo(Destino &destino, qint64 escalado, int casas) {
    Digitos d;
    // Digits are taken from the unsigned magnitude, since the lowest qint64 has no positive
    // counterpart of its own type.
    quint64 abs = Absoluto(escalado);
    if (casas > 0) {
        const quint64 p = quint64(kPotencias[casas]);
        // The fraction is padded to casas digits, or its leading zeros would vanish: -5 with 2
        // decimals splits into 0 and 5 and is written as "-0,05".
        d.Numero(abs % p, casas);
        d.Caractere(u',');
        abs /= p;
    }
    d.Numero(abs);
    if (escalado < 0) d.Caractere(u'-');
    d.AnexarEm(destino);
}

// Day count from 1970-01-01 to a civil date of the proleptic Gregorian calendar.
void DataCivil(qint64 dias, int &ano, int &mes, int &dia) {
    // Moves the origin from 1970-01-01 to 0000-03-01. With years that begin in March, the leap day
    // is the last day of its year and needs no special case in the month arithmetic.
    dias += 719468;
    // An era is 400 years, or 146097 days. The adjustment for negative counts turns the truncating
    // division into one that rounds down, which keeps doe between 0 and 146096.
    const qint64 era = (dias >= 0 ? dias : dias - 146096) / 146097;
    const qint64 doe = dias - era * 146097;
    // The year within the era, with the leap days taken out before dividing by 365. For
    // 1970-01-01, doe is 135080 and yoe is 369, with doy 306 on the next line.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months are numbered from March as 0, and (153 * mp + 2) / 5 is the number of days before
    // month mp. A doy of 306 gives mp 10, with 306 days before it, so the day is 1.
    const qint64 mp = (5 * doy + 2) / 153;
    dia = int(doy - (153 * mp + 2) / 5 + 1);
    mes = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February close a year that began in March, so they belong to the next civil
    // year: 369 + 4 * 400 + 1 = 1970.
    ano = int(yoe + era * 400 + (mes <= 2));
}

// A lone "#" counts as no mask, and the value is then written with implied decimals.
bool SemMascara(const QString &m) { return m.isEmpty() || (m.size() == 1 && m.front() == u'#'); }

// Our subset of a number mask: "0" digit, "#" optional digit, "." decimal point, "," thousands.
// The file always takes "," as decimal separator and "." for thousands.
template <class Destino>
void AnexarMascara(Destino &saida, qint64 valor4, QStringView m) {
    // The first section of the mask is the one used; whatever follows a semicolon is ignored, and
    // the sign is handled below.
    const qsizetype secao = m.indexOf(u';');
    if (secao >= 0) m = m.left(secao);
    int minimoInteiro = 0, obrigatorias = 0, opcionais = 0;
    bool milhar = false, fracao = false;
    // Zeros set minimums on both sides of the point. A "#" adds an optional decimal after the
    // point and has no effect before it. Characters not tested here are skipped, not copied to the
    // output.
    for (QChar c : m) {
        if (c == u'.') fracao = true;
        else if (fracao) {
            if (c == u'0') ++obrigatorias;
            else if (c == u'#') ++opcionais;
        } else if (c == u'0') ++minimoInteiro;
        else if (c == u',') milhar = true;
    }
    // Ten to the 18th is the largest power of ten that a qint64 can hold.
    const int casas = qMin(obrigatorias + opcionais, 18);
    qint64 escalado = 0;
    if (!Reescalar(valor4, 4, casas, escalado))
        throw EZvTXTClassErro(QStringLiteral("Valor fora da faixa da máscara \"%1\".").arg(m.toString()));
    const quint64 abs = Absoluto(escalado);
    quint64 inteiro = abs / quint64(kPotencias[casas]);
    quint64 frac = abs % quint64(kPotencias[casas]);

    // Built from the right: decimals, comma, integer digits with their thousands points, sign.
    char16_t buf[64];
    // Worked example: 12345600 (four decimals) with "#,##0.00##" has casas 4, inteiro 1234 and
    // frac 5600. The two optional zeros go, "56" and the comma are written, then 4, 3, 2, a point
    // and 1, which reads "1.234,56".
    int p = 64;
    int mostradas = casas;
    // Trailing zeros are dropped down to the required decimals. If none remain, the comma is left
    // out as well.
    while (mostradas > obrigatorias && frac % 10 == 0) { frac /= 10; --mostradas; }
    for (int k = 0; k < mostradas; ++k) { buf[--p] = char16_t(u'0' + frac % 10); frac /= 10; }
    if (mostradas > 0) buf[--p] = u',';
    int digitos = 0;
    // With no "0" before the point of the mask, a value below one has no integer digit: 0.5 with
    // "#.00" gives ",50".
    while (inteiro != 0 || digitos < minimoInteiro) {
        if (milhar && digitos > 0 && digitos % 3 == 0) buf[--p] = u'.';
        buf[--p] = char16_t(u'0' + inteiro % 10);
        inteiro /= 10;
        ++digitos;
    }
    // The sign follows the rounded value, so a small negative that rounds to zero is written
    // without a minus.
    if (escalado < 0) buf[--p] = u'-';
    Anexar16(saida, buf + p, 64 - p);
}

// Digits with implied decimals: 1250 with 2 decimals stays "1250", 5 gives "005".
QString TextoImplicito(qint64 escalado, int decimais) {
    QString r;
    if (escalado < 0) r.append(u'-');
    // One digit more than the decimals is required, so that at least one stands before the implied
    // point. The sign is not counted in that minimum.
    AnexarNumero(r, Absoluto(escalado), decimais > 0 ? decimais + 1 : 1);
    return r;
}

// "0.000" with "," as separator, rounded half away from zero.
QString TextoFixo(qint64 escalado, int decimais) {
    QString r;
    AnexarFixo(r, escalado, qMax(decimais, 0));
    return r;
}

// A register code of 1 to 7 plain ASCII characters as one word, its length in the top byte; 0
// for any other code.
quint64 ChaveCodigo(const char *codigo, qsizetype n) {
    // Seven characters is the limit because the eighth byte of the word holds the length. As the
    // length is at least 1, a real key is never 0.
    if (n < 1 || n > 7) return 0;
    char palavra[8] = {};
    memcpy(palavra, codigo, size_t(n));
    // Read as little endian on any machine, so the first character is in the lowest byte, the same
    // layout that ChaveLinha produces. "C100" becomes 0x30303143, and 0x0400000030303143 with its
    // length.
    const quint64 chave = qFromLittleEndian<quint64>(palavra);
    if (chave & 0x0080808080808080ULL) return 0;
    return chave | quint64(n) << 56;
}

// The key of the code that begins a line (up to the delimiter d), read as one word; 0 when the
// line is shorter than a word or its code is not a short plain one.
quint64 ChaveLinha(const char *linha, qsizetype tamanho, char d) {
    // Eight bytes are read at once, which a shorter line does not have. A result of 0 sends the
    // caller to the search by text.
    if (tamanho < 8) return 0;
    const quint64 palavra = qFromLittleEndian<quint64>(linha);
    // The first byte equal to d: the lowest high bit of a byte of palavra ^ d...d that is zero.
    constexpr quint64 kUns = 0x0101010101010101ULL;
    // Bytes equal to the delimiter become zero here. The subtraction below then flags zero bytes;
    // a borrow can flag a wrong byte only above the first true one, and the first is the only one
    // used.
    const quint64 x = palavra ^ (kUns * static_cast<unsigned char>(d));
    const quint64 zeros = (x - kUns) & ~x & (kUns << 7);
    if (zeros == 0) return 0;  // a code of eight or more
    // The flag is bit 7 of its byte, so the division by 8 gives the byte's position. For "C100|"
    // the delimiter is byte 4, the flag is bit 39, and n is 4.
    const int n = qCountTrailingZeroBits(zeros) / 8;
    if (n == 0) return 0;
    // Clears the delimiter and what follows it, leaving the code alone with zeros above, as in
    // ChaveCodigo. With n at most 7, the shift stays below 64.
    const quint64 codigo = palavra & ((quint64(1) << (8 * n)) - 1);
    if (codigo & 0x0080808080808080ULL) return 0;
    return codigo | quint64(n) << 56;
}

// Makes the key from a code held as text. Each character is checked before it is narrowed, since
// the cast to char would otherwise turn a wider character into an unrelated byte.
quint64 ChaveCodigo(QStringView codigo) {
    const qsizetype n = codigo.size();
    if (n < 1 || n > 7) return 0;
    char c[7];
    for (qsizetype i = 0; i < n; ++i) {
        if (codigo[i].unicode() >= 0x80) return 0;
        c[i] = char(codigo[i].unicode());
    }
    return ChaveCodigo(c, n);
}

bool VarianteVazia(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Goes by the stored type, not by the content: a string of digits or a bool gives false.
// CampoVariante then tries to read the text as a number, while CampoVarianteDecimal refuses it.
bool VarianteNumerica(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::SChar: case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

}  // namespace

namespace bytes {

// Writes v in decimal at p and returns the position after its last digit. Twenty bytes are copied
// whatever the length, so p needs room for 20 even when v is 7.
char *EscreverInteiroLongo(char *p, quint64 v) {
    // Built from the right in a buffer of its own and copied in one fixed-size step.
    char buf[60];  // the digits end at 40; the 20 bytes copied from their start stay inside
    char *const fim = buf + 40;
    char *q = fim;
    while (v >= 100) {
        q -= 2;
        memcpy(q, kPares + 2 * (v % 100), 2);
        v /= 100;
    }
    // The last one or two digits are handled apart from the loop, so that no leading zero appears:
    // 12345 is written as 45, then 23, then a single 1.
    if (v >= 10) {
        q -= 2;
        memcpy(q, kPares + 2 * v, 2);
    } else {
        *--q = char('0' + v);
    }
    memcpy(p, q, 20);  // at most 20 digits: q is at or after buf + 20
    return p + (fim - q);
}

// Callers count on this throw to stop them, as they use the scaled value right after the range
// test.
void ErroForaDaFaixa() { throw EZvTXTClassErro(QStringLiteral("Valor fora da faixa de um campo decimal.")); }

// Turns a number of decimals known at run time into the template argument. A value outside 0 to 3
// takes the version with four decimals.
char *EscreverDinheiroOutras(char *p, qint64 raw, int casas) {
    switch (casas) {
    case 0: return EscreverDinheiro<0>(p, raw);
    case 1: return EscreverDinheiro<1>(p, raw);
    case 2: return EscreverDinheiro<2>(p, raw);
    case 3: return EscreverDinheiro<3>(p, raw);
    default: return EscreverDinheiro<4>(p, raw);
    }
}

// Recognizes "#0" followed by a point and up to four zeros, and returns the number of decimals: 0
// for "#0", 2 for "#0.00", 4 for "#0.0000". Any other mask gives -1.
int CasasDaMascaraOutras(const QString &m) {
    const qsizetype n = m.size();
    if (n < 2 || n > 7) return -1;
    const char16_t *u = reinterpret_cast<const char16_t *>(m.constData());
    if (u[0] != u'#' || u[1] != u'0') return -1;
    if (n == 2) return 0;
    if (u[2] != u'.') return -1;
    for (qsizetype i = 3; i < n; ++i)
        if (u[i] != u'0') return -1;
    return int(n - 3);
}

}  // namespace bytes

EZvTXTClassErro::EZvTXTClassErro(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
EZvArquivoErro::EZvArquivoErro(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}

// Reverses toStdString in the constructors above, which stores the message as UTF-8, so accented
// letters survive the trip through what().
QString MensagemErro(const std::exception &e) { return QString::fromUtf8(e.what()); }

QString TextoDataBr(TDateTime dias) { return DataDeDias(dias).toString(QStringLiteral("dd/MM/yyyy")); }

// Appends the content of origem to destino and then deletes origem. The removal comes after the
// last write and the flush, so a failure throws with origem still in place, although destino may
// already have received part of it.
void AnexarArquivo(const QString &origem, const QString &destino) {
    QFile de(origem), para(destino);
    const auto falhou = [&] {
        throw EZvArquivoErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(destino));
    };
    if (!de.open(QIODevice::ReadOnly) || !para.open(QIODevice::WriteOnly | QIODevice::Append)) falhou();
    QByteArray pedaco;
    // Reads one mebibyte at a time. An empty piece means either the end or a read error, which is
    // why the error state is tested after the loop.
    while (!(pedaco = de.read(1 << 20)).isEmpty())
        if (para.write(pedaco) != pedaco.size()) falhou();
    if (de.error() != QFileDevice::NoError || !para.flush()) falhou();
    de.close();
    para.close();
    QFile::remove(origem);
}

// --- lines and file -------------------------------------------------------------------------

void TZvTXTClass::SetLinhasBuffer(int quantidade) { m_linhasBuffer = qMax(quantidade, 0); }

TZvTXTClass::TZvTXTClass() = default;
TZvTXTClass::~TZvTXTClass() = default;

// Closes the file in use but leaves the pending lines alone, so they go to the new file at the
// next flush. Setting the same name again keeps the file open.
void TZvTXTClass::SetNomeArquivo(const QString &nome) {
    if (nome == m_nomeArquivo) return;
    FecharArquivo();
    m_nomeArquivo = nome;
}

// Returns the position of the line among the pending ones, or -1 for a line that is empty after
// the optional trimming; such a line is neither stored nor counted.
int TZvTXTClass::AdicionarLinha(QString linha, bool fecha) {
    if (TrimString) {
        const QStringView aparada = Aparar(linha);
        if (aparada.size() != linha.size()) linha = aparada.toString();
    }
    if (linha.isEmpty()) return -1;
    ContarLinha(linha);
    if (fecha) linha.append(Delimitador);
    LinhasPendentes.append(std::move(linha));
    // Taken before the flush, which may empty the stores. After an automatic flush, the index
    // tells where the line was, not where it can be found.
    const int indice = QuantidadePendentes() - 1;
    if (m_linhasBuffer > 0 && QuantidadePendentes() >= m_linhasBuffer) Descarregar();
    return indice;
}

void TZvTXTClass::ContarLinha(QStringView linha) {
    ++m_linhasAceitas;
    // The code is the first field: after a leading delimiter, up to the next one.
    const QStringView d(Delimitador);
    if (!d.isEmpty() && linha.startsWith(d)) linha = linha.mid(d.size());
    // Without a further delimiter the whole line is the code.
    const qsizetype fim = d.isEmpty() ? -1 : linha.indexOf(d);
    const QStringView codigo = fim < 0 ? linha : linha.left(fim);
    // Consecutive lines often share a code, so the last one matched is tried before the search.
    // The size test covers the empty list, where m_ultimoRegistro is 0 and points at nothing.
    if (m_ultimoRegistro < m_linhasPorRegistro.size() && m_linhasPorRegistro[m_ultimoRegistro].Registro == codigo) {
        ++m_linhasPorRegistro[m_ultimoRegistro].Quantidade;
        return;
    }
    for (size_t i = 0; i < m_linhasPorRegistro.size(); ++i)
        if (m_linhasPorRegistro[i].Registro == codigo) {
            ++m_linhasPorRegistro[i].Quantidade;
            m_ultimoRegistro = i;
            return;
        }
    // The key is stored with the code so that ContarLinhaBytes can find the same entry without
    // building a text. It is 0 for codes that do not fit in a key.
    m_linhasPorRegistro.push_back({codigo.toString(), 1, ChaveCodigo(codigo)});
    m_ultimoRegistro = m_linhasPorRegistro.size() - 1;
}

// Gives 0 for a code that has not been counted. Lines still pending are included, as counting
// happens on acceptance.
int TZvTXTClass::LinhasDoRegistro(QStringView registro) const {
    for (const TLinhasRegistro &r : m_linhasPorRegistro)
        if (r.Registro == registro) return r.Quantidade;
    return 0;
}

void TZvTXTClass::ZerarContagem() {
    m_linhasPorRegistro.clear();
    m_ultimoRegistro = 0;
    m_linhasAceitas = 0;
}

void TZvTXTClass::GravarLinhas() {
    Descarregar();
    FecharArquivo();
}

// Writes the encoded lines and then the text lines to the end of the file, opening it if needed.
// If a write fails, the file is closed and the exception leaves the lines pending, though some of
// their bytes may already be in the file.
void TZvTXTClass::Descarregar() {
    if (m_nomeArquivo.isEmpty()) throw EZvTXTClassErro(QStringLiteral("\"NomeArquivo\" não especificado"));
    // The text lines come after the encoded ones: a byte line first moves them over.
    QByteArray &texto = m_bytes;
    // Empties the block but keeps its memory for the next flush.
    texto.resize(0);
    if (!LinhasPendentes.isEmpty()) {
        qsizetype tamanho = 0;
        // One byte for each character, as the code page is single-byte, plus two for CR LF.
        for (const QString &l : LinhasPendentes) tamanho += l.size() + 2;
        texto.reserve(tamanho);
        for (const QString &l : LinhasPendentes) {
            AnexarCp1252(texto, l);
            texto.append("\r\n", 2);
        }
    }
    // Unbuffered: the bytes are already one block, a second copy would only cost. Appending, so
    // whatever else wrote to the file meanwhile stays before these lines.
    if (!m_arquivo) {
        auto arquivo = std::make_unique<QFile>(m_nomeArquivo);
        if (!arquivo->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            throw EZvArquivoErro(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                                     .arg(m_nomeArquivo, arquivo->errorString()));
        // Stored only once it is open. After a failed open m_arquivo stays null, so the next flush
        // tries again.
        m_arquivo = std::move(arquivo);
    }
    QFile &arquivo = *m_arquivo;
    const auto falhou = [&] {
        // The message is composed first because FecharArquivo destroys the QFile that holds the
        // error text.
        const QString mensagem = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                     .arg(m_nomeArquivo, arquivo.errorString());
        FecharArquivo();
        throw EZvArquivoErro(mensagem);
    };
    const auto gravar = [&](const char *dados, qsizetype n) {
        if (n > 0 && arquivo.write(dados, n) != n) falhou();
    };
    // The encoded bytes are older than the lines still held as text, so they must be written
    // first.
    gravar(m_pendentes.Dados(), m_pendentes.Tamanho());
    gravar(texto.constData(), texto.size());
    if (!arquivo.flush()) falhou();
    if (texto.capacity() > (qsizetype(1) << 22)) texto = QByteArray();  // a whole file at once: not kept
    // Without a buffer limit the written lines remain pending, and another Descarregar would write
    // them again unless they are discarded in between.
    if (m_linhasBuffer > 0) LimparPendentes();
}

void TZvTXTClass::FecharArquivo() {
    if (!m_arquivo) return;
    m_arquivo->close();
    m_arquivo.reset();
}

// Drops the waiting lines without writing them. The counts are not reduced; ZerarContagem does
// that separately.
void TZvTXTClass::DescartarLinhasPendentes() {
    LimparPendentes();
    FecharArquivo();
}

void TZvTXTClass::LimparPendentes() {
    LinhasPendentes.clear();
    m_pendentes.Truncar(0);
    m_linhasEmBytes = 0;
    // A start of -1 means that no byte line is open.
    m_inicioLinha = -1;
    // Blocks above 4 MiB are given back instead of being kept for the next lines.
    if (m_pendentes.Capacidade() > (qsizetype(1) << 22)) m_pendentes.Liberar();
}

void TZvTXTClass::ReiniciarArquivo() {
    // Closes the file before it is deleted below; some systems refuse to remove a file that is
    // still open.
    DescartarLinhasPendentes();
    ZerarContagem();
    if (!m_nomeArquivo.isEmpty() && QFile::exists(m_nomeArquivo)) {
        // A file left in place would receive the new lines after the old ones.
        QFile arquivo(m_nomeArquivo);
        if (!arquivo.remove())
            throw EZvArquivoErro(QStringLiteral("Não foi possível apagar o arquivo \"%1\": %2")
                                     .arg(m_nomeArquivo, arquivo.errorString()));
    }
}

// --- byte lines ------------------------------------------------------------------------------

void TZvTXTClass::TBytes::Crescer(qsizetype n) {
    // At least doubles, so that many small appends cost few copies, and starts at 64 KiB. When
    // doubling is not enough for n, the exact need is taken. The old block is released below,
    // which makes pointers into it invalid.
    const qsizetype nova = qMax(qMax(m_capacidade * 2, m_usados + n), qsizetype(1) << 16);
    std::unique_ptr<char[]> dados(new char[size_t(nova)]);
    if (m_usados > 0) memcpy(dados.get(), m_dados.get(), size_t(m_usados));
    m_dados = std::move(dados);
    m_capacidade = nova;
}

// Encodes the waiting text lines behind the bytes already there, which keeps the order in which
// they were added. Each goes from one store to the other, and they are not counted again because
// AdicionarLinha already did so.
void TZvTXTClass::MoverPendentesParaBytes() {
    for (const QString &l : LinhasPendentes) {
        BytesCp1252(l);
        m_pendentes.Anexar("\r\n", 2);
        ++m_linhasEmBytes;
    }
    LinhasPendentes.clear();
}

void TZvTXTClass::BytesCp1252(QStringView texto) {
    const char16_t *u = texto.utf16();
    const qsizetype n = texto.size();
    char *d = m_pendentes.Reservar(n);
    qsizetype i = 0;
    // Most of a typical text is ASCII and can be narrowed directly. The copy stops at the first
    // character beyond it, and Avancar then takes in only what was written.
    for (; i < n && u[i] < 0x80; ++i) d[i] = char(u[i]);
    m_pendentes.Avancar(i);
    if (i == n) return;
    // The rest through the code page's own conversion.
    QByteArray resto;
    AnexarCp1252(resto, texto.mid(i));
    m_pendentes.Anexar(resto.constData(), resto.size());
}

void TZvTXTClass::IniciarLinhaBytes(const QString &registro) {
    TCursorBytes c(*this);
    c.AbrirLinha(registro);
    c.Confirmar();
}

// The padding and cut of AnexarTexto for a value already clean of delimiters and blanks.
void TZvTXTClass::BytesPreenchido(QStringView texto, const char *ascii, qsizetype n, int tamanho, QChar preenche) {
    // The text comes either as n bytes in ascii or, when that is null, as texto with n characters.
    // A cut keeps the left part and the fill goes in front: width 5 with "0" turns "123" into
    // "00123" and "1234567" into "12345". A width of 0 changes nothing.
    if (tamanho > 0 && n > tamanho) n = tamanho;
    if (tamanho > 0 && n < tamanho) {
        if (preenche.unicode() < 0x80) {
            const qsizetype enche = tamanho - n;
            memset(m_pendentes.Reservar(enche), char(preenche.unicode()), size_t(enche));
            m_pendentes.Avancar(enche);
        } else {
            // A fill character beyond ASCII has to pass through the code page, one at a time.
            for (qsizetype enche = tamanho - n; enche > 0; --enche) BytesCp1252(QStringView(&preenche, 1));
        }
    }
    if (ascii) m_pendentes.Anexar(ascii, n);
    else BytesCp1252(texto.left(n));
}

// Each field on its own goes through a cursor of its own, so it reads the options as they are.
void TZvTXTClass::BytesTexto(const QString &valor, int tamanho, QChar preenche, bool nulo) {
    TCursorBytes c(*this);
    c.Texto(valor, tamanho, preenche, nulo);
    c.Confirmar();
}

void TZvTXTClass::BytesInteiro(qint64 valor, int tamanho, bool nulo) {
    TCursorBytes c(*this);
    c.Inteiro(valor, tamanho, nulo);
    c.Confirmar();
}

void TZvTXTClass::BytesDecimal(Currency valor, int tamanho, int decimais, const QString &mascara, bool nulo) {
    TCursorBytes c(*this);
    c.Decimal(valor, tamanho, decimais, mascara, nulo);
    c.Confirmar();
}

void TZvTXTClass::BytesDecimalFixo(double valor, int decimais, bool nulo) {
    TCursorBytes c(*this);
    c.DecimalFixo(valor, decimais, nulo);
    c.Confirmar();
}

void TZvTXTClass::BytesData(TDateTime valor, bool nulo) {
    TCursorBytes c(*this);
    c.Data(valor, nulo);
    c.Confirmar();
}

// The field arrives complete, with its own delimiter, as the Campo functions return it, so nothing
// is put in front.
void TZvTXTClass::BytesCampo(const QString &campo) { BytesCp1252(campo); }

// --- the cursor's less usual cases -----------------------------------------------------------

void TZvTXTClass::TCursorBytes::MoverPendentes() {
    // Adding bytes can replace the block of m_pendentes, so this runs through PeloMotor and not
    // directly beside the cursor's own pointer.
    PeloMotor([&] { m_txt.MoverPendentesParaBytes(); });
}

void TZvTXTClass::TCursorBytes::Crescer(qsizetype n) {
    PeloMotor([&] { m_txt.m_pendentes.Reservar(n); });
}

// After the delimiter: a text that needs its delimiters removed, trimming, padding or a cut, or
// has characters beyond ASCII. The rules of AnexarTexto.
void TZvTXTClass::TCursorBytes::TextoOutros(const QString &valor, int tamanho, QChar preenche) {
    PeloMotor([&] {
        // Declared outside the test because v may point into it until the end of the block.
        QString semDelimitador;
        QStringView v(valor);
        if (m_txt.m_replaceDelimitador && valor.contains(m_txt.Delimitador)) {
            semDelimitador = valor;
            semDelimitador.remove(m_txt.Delimitador);
            v = semDelimitador;
        }
        // Trimming follows the removal, so blanks that stood behind a delimiter go as well: with
        // "|" as delimiter, "| A" becomes " A" and then "A".
        if (m_apara) v = Aparar(v);
        m_txt.BytesPreenchido(v, nullptr, v.size(), tamanho, preenche);
    });
}

void TZvTXTClass::TCursorBytes::InteiroPreenchido(qint64 valor, int tamanho) {
    // Filled from index 23 downwards, which leaves the text at digitos + 24 - n. A qint64 has at
    // most 19 digits and a sign, so 24 places are enough.
    char digitos[24];
    int n = 0;
    quint64 abs = Absoluto(valor);
    do { digitos[23 - n++] = char('0' + abs % 10); abs /= 10; } while (abs);
    if (valor < 0) digitos[23 - n++] = '-';
    PeloMotor([&] { m_txt.BytesPreenchido(QStringView(), digitos + 24 - n, n, tamanho, u'0'); });
}

void TZvTXTClass::TCursorBytes::DecimalOutros(Currency valor, int tamanho, int decimais, const QString &mascara,
                                               bool nulo) {
    PeloMotor([&] {
        const QString &emUso = m_txt.MascaraEmUso(mascara);
        // Without a mask, CampoDecimal returns the field with its delimiter. AnexarMascara writes
        // the number alone, so the masked path below adds the delimiter itself.
        if (SemMascara(emUso)) {
            m_txt.BytesCampo(m_txt.CampoDecimal(valor, tamanho, decimais, mascara, u'0', nulo));
            return;
        }
        m_txt.m_pendentes.Anexar(m_delimitador);
        AnexarMascara(m_txt.m_pendentes, valor.raw(), emUso);
    });
}

void TZvTXTClass::TCursorBytes::Data(TDateTime valor, bool nulo) {
    char *p = Espaco(32);
    *p++ = m_delimitador;
    // Set before the null test, so a null date still leaves its delimiter in the line.
    m_p = p;
    if (nulo && valor == 0) return;
    // Years 1 to 9999 by arithmetic (the base day 30/12/1899 is day -25569 of 1970); the rest,
    // with its invalid and negative years, through QDate.
    constexpr double kPrimeiroDia = -693593, kUltimoDia = 2958465;  // 01/01/0001, 31/12/9999
    // Drops the time of day; the day number alone decides the text and is the key of the kept
    // date.
    const double inteiro = std::trunc(valor);
    int ano = 0, mes = 0, dia = 0;
    if (inteiro >= kPrimeiroDia && inteiro <= kUltimoDia) {
        // A month's documents share a few dates: the last one is kept written.
        if (inteiro != m_txt.m_diaEmTexto) {
            // The offset changes the base from 30/12/1899 to 1970. Day 45292 becomes 19723, which
            // is 01/01/2024, and the text kept is "01012024".
            DataCivil(qint64(inteiro) - 25569, ano, mes, dia);
            char *t = m_txt.m_textoDoDia;
            memcpy(t, kPares + 2 * dia, 2);
            memcpy(t + 2, kPares + 2 * mes, 2);
            EscreverDigitos(t + 4, quint64(ano), 4);
            m_txt.m_diaEmTexto = inteiro;
        }
        memcpy(p, m_txt.m_textoDoDia, 8);
        m_p = p + 8;
        return;
    }
    static const QDate base = DataBaseDias();
    base.addDays(qint64(inteiro)).getDate(&ano, &mes, &dia);
    // Digitos grows to the left, so adding year, month and day in this order reads as day, month,
    // year.
    Digitos d;
    d.Numero(quint64(qAbs(ano)), 4);
    d.Numero(quint64(mes), 2);
    d.Numero(quint64(dia), 2);
    PeloMotor([&] { d.AnexarEm(m_txt.m_pendentes); });
}

void TZvTXTClass::TCursorBytes::Campo(const QString &campo) {
    PeloMotor([&] { m_txt.BytesCp1252(campo); });
}

// Ends the line that began at m_inicioLinha and returns its index, or -1 when nothing is left of
// it. A line must be open. It follows the rules of AdicionarLinha, but works in place on the
// bytes.
int TZvTXTClass::FecharLinhaBytes(bool fecha) {
    qsizetype inicio = m_inicioLinha;
    m_inicioLinha = -1;
    char *p = m_pendentes.Dados();
    qsizetype fim = m_pendentes.Tamanho();
    if (TrimString) {
        // Bytes up to 32 are exactly the characters up to 32.
        qsizetype ini = inicio;
        while (ini < fim && static_cast<unsigned char>(p[ini]) <= 32) ++ini;
        while (fim > ini && static_cast<unsigned char>(p[fim - 1]) <= 32) --fim;
        // The line is moved down over its leading blanks, since it must start where the previous
        // one ended. With inicio 100, fim 110, two blanks in front and one behind, 7 bytes move to
        // 100 and fim becomes 107.
        if (ini > inicio) memmove(p + inicio, p + ini, size_t(fim - ini));
        fim -= ini - inicio;
        m_pendentes.Truncar(fim);
    }
    if (fim == inicio) return -1;
    // Must come before the appends below: they may move the buffer to a new block, and p would
    // then point into the old one. The closing delimiter is also not yet part of the line here.
    ContarLinhaBytes(p + inicio, fim - inicio);
    if (fecha) m_pendentes.Anexar(DelimitadorByte());
    m_pendentes.Anexar("\r\n", 2);
    ++m_linhasEmBytes;
    const int indice = QuantidadePendentes() - 1;
    if (m_linhasBuffer > 0 && QuantidadePendentes() >= m_linhasBuffer) Descarregar();
    return indice;
}

// Cuts the buffer back to the start of the open line; the lines before it stay. No count has to be
// undone, because counting happens on closing.
void TZvTXTClass::DescartarLinhaBytes() {
    if (m_inicioLinha < 0) return;
    m_pendentes.Truncar(m_inicioLinha);
    m_inicioLinha = -1;
}

void TZvTXTClass::ContarLinhaBytes(const char *linha, qsizetype tamanho) {
    // As ContarLinha: the code is the first field, after the leading delimiter.
    const char d = DelimitadorByte();
    if (tamanho > 0 && linha[0] == d) { ++linha; --tamanho; }
    // A short plain code, as nearly every line has, is found by its word: most lines have the
    // code of the line before.
    if (const quint64 chave = ChaveLinha(linha, tamanho, d)) {
        if (m_ultimoRegistro < m_linhasPorRegistro.size() && m_linhasPorRegistro[m_ultimoRegistro].Chave == chave) {
            // The total is raised only where a key matches. The fallback at the end goes through
            // ContarLinha, which raises it itself, so raising it earlier would count such lines
            // twice.
            ++m_linhasAceitas;
            ++m_linhasPorRegistro[m_ultimoRegistro].Quantidade;
            return;
        }
        for (size_t i = 0; i < m_linhasPorRegistro.size(); ++i)
            if (m_linhasPorRegistro[i].Chave == chave) {
                ++m_linhasAceitas;
                ++m_linhasPorRegistro[i].Quantidade;
                m_ultimoRegistro = i;
                return;
            }
    }
    // Reached by codes without a key and by the first line of a new code. The code alone is
    // decoded and passed on, and ContarLinha creates the entry with the key that later lines will
    // match.
    qsizetype fim = 0;
    while (fim < tamanho && linha[fim] != d) ++fim;
    ContarLinha(DeCp1252(QByteArray(linha, fim)));
}

void TZvTXTClass::Verificar(bool condicao, const QString &mensagem) const {
    if (!condicao) NotificarErro(mensagem);
}

// Replaces "%s" and "%d" alike with the next argument, already given as text, and "%%" with a
// percent sign. "%s: 100%%" with "C100" gives "C100: 100%". A placeholder without an argument
// writes nothing, and any other "%" is copied as it is.
QString TZvTXTClass::Formatar(const QString &formato, const QStringList &argumentos) {
    QString r;
    r.reserve(formato.size() + 32);
    qsizetype proximo = 0;
    for (qsizetype i = 0; i < formato.size(); ++i) {
        const QChar c = formato[i];
        if (c == u'%' && i + 1 < formato.size()) {
            const QChar t = formato[i + 1];
            if (t == u'%') { r.append(u'%'); ++i; continue; }
            if (t == u's' || t == u'd') {
                if (proximo < argumentos.size()) r.append(argumentos[proximo]);
                ++proximo;
                ++i;
                continue;
            }
        }
        r.append(c);
    }
    return r;
}

// Reports through the handler and returns normally; without a handler the message is dropped.
void TZvTXTClass::NotificarErro(const QString &mensagem) const {
    if (OnError) OnError(mensagem);
}

// --- field formatters -----------------------------------------------------------------------

void TZvTXTClass::AnexarTexto(QString &linha, const QString &valor, int tamanho, QChar preenche, bool nulo) const {
    linha.append(Delimitador);
    if (nulo && valor.isEmpty()) return;  // before trimming: "   " is not null
    QString semDelimitador;
    QStringView v(valor);
    // The test for an empty delimiter is needed because every string contains the empty one.
    if (m_replaceDelimitador && !Delimitador.isEmpty() && valor.contains(Delimitador)) {
        semDelimitador = valor;
        semDelimitador.remove(Delimitador);
        v = semDelimitador;
    }
    // Trimmed before the cut, so that blanks do not use up the width.
    if (TrimString) v = Aparar(v);
    if (tamanho > 0 && v.size() > tamanho) v = v.left(tamanho);
    // The count is zero or negative when the text fills the width or no width is given, and the
    // loop then does nothing. The fill goes before the text.
    for (qsizetype enche = tamanho - v.size(); enche > 0; --enche) linha.append(preenche);
    linha.append(v);
}

void TZvTXTClass::AnexarInteiro(QString &linha, qint64 valor, int tamanho, QChar preenche, bool nulo) const {
    if (nulo && valor == 0) {
        linha.append(Delimitador);
        return;
    }
    char16_t digitos[24];
    int n = 0;
    quint64 abs = Absoluto(valor);
    do { digitos[23 - n++] = char16_t(u'0' + abs % 10); abs /= 10; } while (abs);
    if (valor < 0) digitos[23 - n++] = u'-';
    // fromRawData does not copy, so texto is valid only while digitos exists, which covers the
    // call below.
    const QString texto = QString::fromRawData(reinterpret_cast<const QChar *>(digitos + 24 - n), n);
    // A zero to be left empty was handled above, so nulo is passed as false.
    AnexarTexto(linha, texto, tamanho, preenche, false);
}

QString TZvTXTClass::NovaLinha(const QString &registro, qsizetype reserva) const {
    QString linha;
    linha.reserve(reserva);
    // The line starts with the delimiter and then the code, the form in which ContarLinha looks
    // for the first field.
    AnexarTexto(linha, registro);
    return linha;
}

QString TZvTXTClass::CampoTexto(const QString &valor, int tamanho, QChar preenche, bool nulo) const {
    QString r;
    r.reserve(Delimitador.size() + qMax<qsizetype>(tamanho, valor.size()));
    AnexarTexto(r, valor, tamanho, preenche, nulo);
    return r;
}

QString TZvTXTClass::CampoInteiro(qint64 valor, int tamanho, QChar preenche, bool nulo) const {
    QString r;
    r.reserve(Delimitador.size() + qMax(tamanho, 20));
    AnexarInteiro(r, valor, tamanho, preenche, nulo);
    return r;
}

QString TZvTXTClass::CampoMascara(qint64 valor4, const QString &mascara) const {
    QString r;
    r.reserve(Delimitador.size() + 32);
    r.append(Delimitador);
    AnexarMascara(r, valor4, mascara);
    return r;
}

QString TZvTXTClass::CampoImplicito(qint64 escalado, int tamanho, int decimais, QChar preenche, bool nulo) const {
    // All zeros (a value that rounds to 0 at these decimals) is an empty field when nulo.
    if (nulo) return CampoInteiro(escalado, tamanho, preenche, true);
    return CampoTexto(TextoImplicito(escalado, decimais), tamanho, preenche, false);
}

QString TZvTXTClass::CampoDecimal(double valor, int tamanho, int decimais, const QString &mascara, QChar preenche,
                                  bool nulo) const {
    const QString &emUso = MascaraEmUso(mascara);
    if (nulo && valor == 0) return Delimitador;
    qint64 escalado = 0;
    if (!SemMascara(emUso)) {
        // AnexarMascara takes its value with four decimals, so the double is brought to that scale
        // before the mask's own decimals apply.
        if (!EscalarDecimal(valor, 4, escalado)) bytes::ErroForaDaFaixa();
        return CampoMascara(escalado, emUso);
    }
    if (!EscalarDecimal(valor, qMax(decimais, 0), escalado)) bytes::ErroForaDaFaixa();
    return CampoImplicito(escalado, tamanho, decimais, preenche, nulo);
}

QString TZvTXTClass::CampoDecimal(Currency valor, int tamanho, int decimais, const QString &mascara, QChar preenche,
                                  bool nulo) const {
    const QString &emUso = MascaraEmUso(mascara);
    if (nulo && valor.raw() == 0) return Delimitador;
    if (!SemMascara(emUso)) return CampoMascara(valor.raw(), emUso);
    qint64 escalado = 0;
    // Integer arithmetic from end to end, with no double in between: 12,3456 is held as 123456,
    // and with 2 decimals becomes 1235.
    if (!Reescalar(valor.raw(), 4, qMax(decimais, 0), escalado)) bytes::ErroForaDaFaixa();
    return CampoImplicito(escalado, tamanho, decimais, preenche, nulo);
}

void TZvTXTClass::AnexarDecimal(QString &linha, Currency valor, int tamanho, int decimais, const QString &mascara,
                                QChar preenche, bool nulo) const {
    static const QString kDinheiro = QStringLiteral("#0.00");  // most fields of a large file
    if (nulo && valor.raw() == 0) {
        linha.append(Delimitador);
        return;
    }
    const QString &emUso = MascaraEmUso(mascara);
    if (SemMascara(emUso)) {
        // CampoDecimal returns the delimiter too, so this has to come before the append below.
        linha += CampoDecimal(valor, tamanho, decimais, mascara, preenche, nulo);
        return;
    }
    linha.append(Delimitador);
    // Gives the same text as the general mask code without parsing the mask: 12345600 becomes
    // 123456 and is written as "1234,56".
    if (emUso == kDinheiro) AnexarFixo(linha, DividirArredondando(valor.raw(), 2), 2);
    else AnexarMascara(linha, valor.raw(), emUso);
}

void TZvTXTClass::AnexarDecimalFixo(QString &linha, double valor, int decimais, bool nulo) const {
    linha.append(Delimitador);
    if (nulo && valor == 0) return;
    const int casas = qMax(decimais, 0);
    qint64 escalado = 0;
    if (!EscalarDecimal(valor, casas, escalado)) bytes::ErroForaDaFaixa();
    AnexarFixo(linha, escalado, casas);
}

void TZvTXTClass::AnexarData(QString &linha, TDateTime valor, bool nulo) const {
    linha.append(Delimitador);
    if (nulo && valor == 0) return;
    int ano = 0, mes = 0, dia = 0;
    // The day number counts from 30/12/1899 and its fraction, the time of day, is dropped. The
    // result has no separators: 45292 gives "01012024".
    DataBaseDias().addDays(qint64(std::trunc(valor))).getDate(&ano, &mes, &dia);
    Digitos d;
    d.Numero(quint64(qAbs(ano)), 4);
    d.Numero(quint64(mes), 2);
    d.Numero(quint64(dia), 2);
    d.AnexarEm(linha);
}

QString TZvTXTClass::CampoDecimalFixo(double valor, int decimais, bool nulo) const {
    if (nulo && valor == 0) return Delimitador;
    const int casas = qMax(decimais, 0);
    qint64 escalado = 0;
    if (!EscalarDecimal(valor, casas, escalado)) bytes::ErroForaDaFaixa();
    return Delimitador + TextoFixo(escalado, casas);
}

// Works from the raw value with four decimals, so it needs no conversion to double, unlike the
// overload above.
QString TZvTXTClass::CampoDecimalFixo(Currency valor, int decimais, bool nulo) const {
    if (nulo && valor.raw() == 0) return Delimitador;
    const int casas = qMax(decimais, 0);
    qint64 escalado = 0;
    if (!Reescalar(valor.raw(), 4, casas, escalado)) bytes::ErroForaDaFaixa();
    return Delimitador + TextoFixo(escalado, casas);
}

QString TZvTXTClass::CampoVariante(const QVariant &valor, int decimais) const {
    if (VarianteVazia(valor)) return Delimitador;
    bool ok = VarianteNumerica(valor);
    // The text is read with a point as decimal separator, whatever the system's locale: "12.5" is
    // accepted and "12,5" is not.
    double numero = ok ? valor.toDouble() : valor.toString().toDouble(&ok);
    if (!ok) throw EZvTXTClassErro(QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
    // An empty variant has already returned, so a zero here is a real value and is written.
    return CampoDecimalFixo(numero, decimais, false);
}

QString TZvTXTClass::CampoVarianteDecimal(const QVariant &valor, int tamanho, int decimais, const QString &mascara,
                                          QChar preenche) const {
    if (VarianteVazia(valor)) return Delimitador;
    if (!VarianteNumerica(valor))
        throw EZvTXTClassErro(QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
    return CampoDecimal(valor.toDouble(), tamanho, decimais, mascara, preenche, false);
}

QString TZvTXTClass::CampoData(TDateTime valor, const QString &mascara, bool nulo) const {
    if (nulo && valor == 0) return Delimitador;
    const QDate data = DataBaseDias().addDays(qint64(std::trunc(valor)));
    QString r;
    r.reserve(Delimitador.size() + mascara.size() + 2);
    r.append(Delimitador);
    // Tokens: d dd m mm yy yyyy hh nn ss; anything else is copied.
    const double fracao = std::fabs(valor - std::trunc(valor));
    const qint64 segundos = qint64(std::llround(fracao * 86400.0)) % 86400;
    for (qsizetype i = 0; i < mascara.size();) {
        const QChar c = mascara[i].toLower();
        // Takes a run of the same letter, in either case, as one token. Its length chooses the
        // form: "d" writes 5 and "dd" writes 05.
        qsizetype n = 1;
        while (i + n < mascara.size() && mascara[i + n].toLower() == c) ++n;
        switch (c.unicode()) {
        case u'd': AnexarNumero(r, quint64(data.day()), n >= 2 ? 2 : 1); break;
        case u'm': AnexarNumero(r, quint64(data.month()), n >= 2 ? 2 : 1); break;
        case u'y':
            // Three or more letters give the year with four digits, fewer give its last two. The
            // sign of a year before year 1 is not written.
            if (n >= 3) AnexarNumero(r, quint64(qAbs(data.year())), 4);
            else AnexarNumero(r, quint64(qAbs(data.year()) % 100), 2);
            break;
        case u'h': AnexarNumero(r, quint64(segundos / 3600), n >= 2 ? 2 : 1); break;
        case u'n': AnexarNumero(r, quint64(segundos / 60 % 60), n >= 2 ? 2 : 1); break;
        case u's': AnexarNumero(r, quint64(segundos % 60), n >= 2 ? 2 : 1); break;
        // Copied from the mask itself, not from the lowered character, so its letter case is kept.
        // Minutes are "n"; an "m" is always the month, even next to hours.
        default: r.append(QStringView(mascara).mid(i, n)); break;
        }
        i += n;
    }
    return r;
}

}  // namespace zv::sped
