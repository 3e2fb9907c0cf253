#pragma once
// Text-line engine of the tax file: typed values become delimited fields, fields become
// lines, lines are appended to the output file in Windows-1252 with CRLF.
// The writer depends on QtCore and the standard library only.
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include "platform/comum/currency.h"
#include "platform/comum/diasdata.h"

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QDate;
class QFile;

namespace zv::sped {

// Day-count date: whole part = days since 30/12/1899, fraction = time of day; 0 = no date.
// Conversions and the fixed-point money of the records (zv::Currency) are the common layer's.
using TDateTime = double;
using zv::Currency;
using zv::DataDeDias;
using zv::DiasDeData;

// The day count of a civil date (what DiasDeData gives), worked out at compile time: the layout's
// period checks run once per record.
constexpr TDateTime Dias(int ano, int mes, int dia) {
    const int y = ano - (mes <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int anoDaEra = y - era * 400;
    const int diaDoAno = (153 * (mes > 2 ? mes - 3 : mes + 9) + 2) / 5 + dia - 1;
    const int diaDaEra = anoDaEra * 365 + anoDaEra / 4 - anoDaEra / 100 + diaDoAno;
    return double(era * 146097 + diaDaEra - 719468 + 25569);
}
static_assert(Dias(1899, 12, 30) == 0 && Dias(2012, 1, 1) == 40909 && Dias(2013, 10, 1) == 41548);

QString TextoDataBr(TDateTime dias);  // dd/MM/yyyy

// Every exception of the writer is a std::runtime_error whose what() is the message in UTF-8.
class EZvTXTClassErro : public std::runtime_error {
public:
    explicit EZvTXTClassErro(const QString &mensagem);
};

// The file could not be created, opened, written or put in place.
class EZvArquivoErro : public std::runtime_error {
public:
    explicit EZvArquivoErro(const QString &mensagem);
};

QString MensagemErro(const std::exception &e);  // what() back as text

// The bytes of the file `origem` appended to `destino`, then `origem` removed; EZvArquivoErro
// when either cannot be read or written.
void AnexarArquivo(const QString &origem, const QString &destino);

using TErrorEvent = std::function<void(const QString &MsnError)>;

class TZvTXTClass {
public:
    TZvTXTClass();
    virtual ~TZvTXTClass();  // pending lines are dropped, never written
    TZvTXTClass(const TZvTXTClass &) = delete;
    TZvTXTClass &operator=(const TZvTXTClass &) = delete;

    int LinhasBuffer() const { return m_linhasBuffer; }
    void SetLinhasBuffer(int quantidade);
    QString NomeArquivo() const { return m_nomeArquivo; }
    void SetNomeArquivo(const QString &nome);
    bool ReplaceDelimitador() const { return m_replaceDelimitador; }
    void SetReplaceDelimitador(bool valor) { m_replaceDelimitador = valor; }

    TErrorEvent OnError;
    QString Delimitador;
    bool TrimString = false;
    QString CurMascara;
    QStringList LinhasPendentes;

    // Lines and file. The flushes that a full buffer makes keep the file open for the next one;
    // GravarLinhas, DescartarLinhasPendentes, ReiniciarArquivo and a new name close it.
    int AdicionarLinha(QString linha, bool fecha);
    void GravarLinhas();
    void ReiniciarArquivo();
    // Drops every pending line, the ones already encoded included.
    void DescartarLinhasPendentes();
    int QuantidadePendentes() const { return m_linhasEmBytes + int(LinhasPendentes.size()); }

    // Byte lines: the hot registers of large files write their fields straight into the pending
    // Windows-1252 bytes, with the same rules as the text fields below. Only one line is open at
    // a time; trimming, counting and the closing delimiter are those of AdicionarLinha.
    // Available when the delimiter is one plain ASCII sign (the usual "|"). The fields below
    // each go through a cursor of their own; a writer of many lines keeps one per line
    // (ZvTXTBytes.h).
    class TCursorBytes;
    bool LinhaEmBytesDisponivel() const {
        if (Delimitador.size() != 1) return false;
        // A sign that never takes part in a number or a date, so the fields come out the same.
        const char16_t c = Delimitador.constData()->unicode();
        return c > 32 && c < 127 && !(c >= u'0' && c <= u'9') && c != u'-' && c != u',' && c != u'.';
    }
    void IniciarLinhaBytes(const QString &registro);
    void BytesTexto(const QString &valor, int tamanho = 0, QChar preenche = u'0', bool nulo = false);
    void BytesInteiro(qint64 valor, int tamanho = 0, bool nulo = false);
    void BytesDecimal(Currency valor, int tamanho = 0, int decimais = 2, const QString &mascara = QString(),
                      bool nulo = false);
    void BytesDecimalFixo(double valor, int decimais, bool nulo = false);
    void BytesData(TDateTime valor, bool nulo = true);
    void BytesCampo(const QString &campo);  // a field a formatter built, delimiter included
    int FecharLinhaBytes(bool fecha);       // as AdicionarLinha: -1 when the line came out empty
    void DescartarLinhaBytes();             // the open line, when building it failed

    // Encoded lines: a buffer of its own, grown by doubling and reused from one flush to the next.
    class TBytes {
    public:
        char *Reservar(qsizetype n) {
            if (m_usados + n > m_capacidade) Crescer(n);
            return m_dados.get() + m_usados;
        }
        void Avancar(qsizetype n) { m_usados += n; }
        void Anexar(char c) { *Reservar(1) = c; ++m_usados; }
        void Anexar(const char *p, qsizetype n) {
            if (n <= 0) return;
            memcpy(Reservar(n), p, size_t(n));
            m_usados += n;
        }
        const char *Dados() const { return m_dados.get(); }
        char *Dados() { return m_dados.get(); }
        qsizetype Tamanho() const { return m_usados; }
        void Truncar(qsizetype n) { m_usados = n; }
        void Liberar() { m_dados.reset(); m_capacidade = m_usados = 0; }
        qsizetype Capacidade() const { return m_capacidade; }

    private:
        void Crescer(qsizetype n);
        std::unique_ptr<char[]> m_dados;
        qsizetype m_capacidade = 0, m_usados = 0;
    };

    // The lines accepted since the last reset, per register code (the line's first field), in the
    // order each code first appeared. Whatever a write event did, these are the lines that go to
    // the file, so the closing counts and the 9900 entries are taken from them.
    struct TLinhasRegistro {
        QString Registro;
        int Quantidade = 0;
        quint64 Chave = 0;  // a code of 1 to 7 plain ASCII characters as one word; 0 for any other
    };
    const std::vector<TLinhasRegistro> &LinhasPorRegistro() const { return m_linhasPorRegistro; }
    int LinhasDoRegistro(QStringView registro) const;
    int LinhasAceitas() const { return m_linhasAceitas; }
    void ZerarContagem();

    // Checks: a false condition reaches OnError (when assigned) and nothing else.
    void Verificar(bool condicao, const QString &mensagem) const;
    // "%s" in the format takes the next argument, "%%" is a percent sign. The message is built
    // only when it goes somewhere.
    template <class... Argumentos>
    void VerificarFmt(bool condicao, const QString &formato, const Argumentos &...argumentos) const {
        if (!condicao && OnError) NotificarErro(Formatar(formato, QStringList{argumentos...}));
    }
    static QString Formatar(const QString &formato, const QStringList &argumentos);
    // The checks of a register are worth running only when someone hears them.
    bool VerificacoesAtivas() const { return bool(OnError); }
    void NotificarErro(const QString &mensagem) const;

    // Field formatters: each returns Delimitador followed by the field's text.
    QString CampoTexto(const QString &valor, int tamanho = 0, QChar preenche = u'0', bool nulo = false) const;
    QString CampoInteiro(qint64 valor, int tamanho = 0, QChar preenche = u'0', bool nulo = false) const;
    QString CampoDecimal(double valor, int tamanho = 0, int decimais = 2, const QString &mascara = QString(),
                         QChar preenche = u'0', bool nulo = false) const;
    // Money: formatted from the integer value, never through a binary float.
    QString CampoDecimal(Currency valor, int tamanho = 0, int decimais = 2, const QString &mascara = QString(),
                         QChar preenche = u'0', bool nulo = false) const;
    QString CampoDecimalFixo(double valor, int decimais, bool nulo = false) const;
    // The layout's own decimals for an amount held as money (quantities, rates, counts): no mask.
    QString CampoDecimalFixo(Currency valor, int decimais, bool nulo = false) const;
    QString CampoVariante(const QVariant &valor, int decimais) const;
    QString CampoVarianteDecimal(const QVariant &valor, int tamanho, int decimais, const QString &mascara = QString(),
                                 QChar preenche = u'0') const;
    QString CampoData(TDateTime valor, const QString &mascara = QStringLiteral("ddmmyyyy"), bool nulo = true) const;

    // The same fields appended to a line being built, without a string of their own: the hot
    // registers of large files are built this way.
    void AnexarTexto(QString &linha, const QString &valor, int tamanho = 0, QChar preenche = u'0',
                     bool nulo = false) const;
    void AnexarInteiro(QString &linha, qint64 valor, int tamanho = 0, QChar preenche = u'0', bool nulo = false) const;
    void AnexarDecimal(QString &linha, Currency valor, int tamanho = 0, int decimais = 2,
                       const QString &mascara = QString(), QChar preenche = u'0', bool nulo = false) const;
    void AnexarDecimalFixo(QString &linha, double valor, int decimais, bool nulo = false) const;
    void AnexarData(QString &linha, TDateTime valor, bool nulo = true) const;  // "ddmmyyyy"
    // A line begun with its register code, room reserved for its fields.
    QString NovaLinha(const QString &registro, qsizetype reserva = 128) const;

private:
    const QString &MascaraEmUso(const QString &mascara) const { return mascara.isEmpty() ? CurMascara : mascara; }
    QString CampoMascara(qint64 valor4, const QString &mascara) const;
    QString CampoImplicito(qint64 escalado, int tamanho, int decimais, QChar preenche, bool nulo) const;

    char DelimitadorByte() const { return char(Delimitador.constData()->unicode()); }  // byte lines only
    void Descarregar();  // the pending lines to the file, which stays open
    void FecharArquivo();
    void LimparPendentes();
    void ContarLinha(QStringView linha);
    void ContarLinhaBytes(const char *linha, qsizetype tamanho);
    void MoverPendentesParaBytes();
    void BytesCp1252(QStringView texto);
    void BytesPreenchido(QStringView texto, const char *ascii, qsizetype n, int tamanho, QChar preenche);

    std::vector<TLinhasRegistro> m_linhasPorRegistro;
    size_t m_ultimoRegistro = 0;  // lines of one code come in runs
    int m_linhasAceitas = 0;
    int m_linhasBuffer = 0;
    QString m_nomeArquivo;
    QByteArray m_bytes;
    std::unique_ptr<QFile> m_arquivo;  // open between the flushes of a full buffer
    TBytes m_pendentes;         // lines already encoded, before those of LinhasPendentes
    int m_linhasEmBytes = 0;
    qsizetype m_inicioLinha = -1;  // the open byte line
    double m_diaEmTexto = -1e300;  // the day count whose "ddmmyyyy" m_textoDoDia holds
    char m_textoDoDia[8] = {};
    bool m_replaceDelimitador = false;
};

}  // namespace zv::sped
