/*
 * Builds the descriptions of what an input can store and checks typed text against them. A factory
 * fills a TipoEntrada; LerPeloTipo then takes the finished text and gives back either the text to
 * store or the reason for refusing it, while PodeSerDoTipo judges half-typed text by looser
 * patterns. The meaning of a lone point is settled in one place, PontoDeMilhar, from the decimals
 * the kind keeps, and both readers rely on it. LerTexto makes the final conversion to a date, time
 * or number. Nothing is kept between calls but the compiled patterns.
 */
#include "platform/sql/tipoentrada.h"

#include "platform/sql/formatocampo.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QVariant>

#include <cmath>

namespace zv::sql {

namespace {
// tamanho stays 0, which means no limit of digits; Inteiro sets it afterwards.
TipoEntrada numero(Especie e, int casas, bool negativo) {
    TipoEntrada t;
    t.especie = e;
    t.casas = casas;
    t.negativo = negativo;
    return t;
}

TipoEntrada so(Especie e) {
    TipoEntrada t;
    t.especie = e;
    return t;
}

// Empty text gives false, so a caller that goes on to split the text by position knows it has
// characters.
bool digitos(const QString &s) {
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return !s.isEmpty();
}

// A single point with three digits after it groups thousands where the column keeps fewer
// than three decimals ("1.234" is a thousand there); elsewhere a single point is the decimal
// comma typed with the point key.
bool PontoDeMilhar(const QString &s, int casas) {
    // Beside a comma, or when there are two or more, points can be nothing but grouping: "1.234,5"
    // and "1.234.567" give true. "1234" has no point and gives false.
    if (s.contains(QLatin1Char(',')) || s.count(QLatin1Char('.')) != 1) return s.contains(QLatin1Char('.'));
    // With casas 2, "1.234" is 1234 but "1.23" is a decimal. With casas -1 (free) or 3 and up,
    // "1.234" is one and a fraction.
    return casas >= 0 && casas < 3 && s.size() - s.indexOf(QLatin1Char('.')) - 1 == 3;
}

// The number in plain Brazilian form ("-1234,56"): thousands' points gone, the decimal point a
// comma; empty when the text is no number or its points do not group thousands ("1.23,5").
QString NumeroSimples(const QString &s, int casas) {
    static const QRegularExpression forma(QStringLiteral("^-?[\\d.]*(,\\d*)?$"));
    // The second test is needed because the pattern also matches "-", "." and "," with no digit in
    // them. A point after the comma, as in "1,234.56", fails the first.
    if (!forma.match(s).hasMatch() || !s.contains(QRegularExpression(QStringLiteral("\\d")))) return QString();
    // At this stage the text has no point, or a single one and no comma, so the result holds at
    // most one comma: "12.5" becomes "12,5".
    if (!PontoDeMilhar(s, casas)) return QString(s).replace(QLatin1Char('.'), QLatin1Char(','));
    const qsizetype virgula = s.indexOf(QLatin1Char(','));
    const QString inteira = virgula < 0 ? s : s.left(virgula);
    // The first group has one to three digits and the following ones exactly three. "1234.567"
    // with casas 2 comes here as grouped, fails and is refused instead of being read as 1234567.
    static const QRegularExpression milhar(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
    if (!milhar.match(inteira).hasMatch()) return QString();
    return QString(s).remove(QLatin1Char('.'));
}

// Decimals a number typed in Brazilian or plain form carries.
int casasDigitadas(const QString &s, int casas) {
    // Counts places as typed, trailing zeros included: "1,500" has three. It needs the original
    // text, since casas decides whether a lone point starts decimals ("1.5" has one) or groups
    // thousands ("1.234" has none when casas is 2).
    const qsizetype virgula = s.lastIndexOf(QLatin1Char(','));
    if (virgula >= 0) return int(s.size() - virgula - 1);
    if (PontoDeMilhar(s, casas)) return 0;
    const qsizetype ponto = s.indexOf(QLatin1Char('.'));
    return ponto < 0 ? 0 : int(s.size() - ponto - 1);
}
}  // namespace

TipoEntrada TipoEntrada::Texto(int tamanho) {
    TipoEntrada t = so(Especie::Texto);
    t.tamanho = tamanho;
    return t;
}
TipoEntrada TipoEntrada::TextoSem(int tamanho, const QString &proibidos) {
    TipoEntrada t = Texto(tamanho);
    t.proibidos = proibidos;
    return t;
}
// Here tamanho counts digits, so the sign and the grouping points do not use it up.
TipoEntrada TipoEntrada::Inteiro(bool negativo, int digitos) {
    TipoEntrada t = numero(Especie::Inteiro, 0, negativo);
    t.tamanho = digitos;
    return t;
}
namespace {
// forma is written without anchors, because LerPeloTipo anchors it as a whole. nome is read as
// UTF-8 since it may carry accents, as "dia/mês" does.
TipoEntrada comForma(int tamanho, const char *forma, const char *nome) {
    TipoEntrada t = TipoEntrada::Texto(tamanho);
    t.forma = QString::fromLatin1(forma);
    t.nomeForma = QString::fromUtf8(nome);
    return t;
}
}  // namespace
TipoEntrada TipoEntrada::Email(int tamanho) { return comForma(tamanho, "[^@\\s;,]+@[^@\\s;,]+\\.[^@\\s;,]+", "e-mail"); }
TipoEntrada TipoEntrada::Cep() { return comForma(9, "\\d{5}-?\\d{3}", "CEP"); }
TipoEntrada TipoEntrada::Cpf() {
    TipoEntrada t = comForma(14, "\\d{3}\\.?\\d{3}\\.?\\d{3}-?\\d{2}", "CPF");
    // Called after forma has matched, so DigitosConferem gets a text with the right number of
    // digits. A lambda without captures is required, as conferir is a plain function pointer.
    t.conferir = [](const QString &s) { return DigitosConferem(s, false); };
    t.recusaConferir = QStringLiteral("dígito verificador do CPF incorreto");
    return t;
}
TipoEntrada TipoEntrada::Cnpj() {
    TipoEntrada t = comForma(18, "\\d{2}\\.?\\d{3}\\.?\\d{3}/?\\d{4}-?\\d{2}", "CNPJ");
    t.conferir = [](const QString &s) { return DigitosConferem(s, true); };
    t.recusaConferir = QStringLiteral("dígito verificador do CNPJ incorreto");
    return t;
}
TipoEntrada TipoEntrada::DiaMes() {
    // Three branches by day: 01 to 29 in any month, 30 in all but February, 31 in the seven months
    // that have it. So "29/02" passes and "31/04" does not. The branches are safe from partial
    // matches only while the pattern is anchored as one group.
    return comForma(5, "(0[1-9]|[12]\\d)/(0[1-9]|1[0-2])|30/(0[13-9]|1[0-2])|31/(0[13578]|1[02])", "dia/mês");
}
TipoEntrada TipoEntrada::MesAno() {
    // The mask turns "122026" into "12/2026" before forma is tried. The month needs both digits,
    // so "1/2026" is refused, and the year runs from 1000 to 9999.
    TipoEntrada t = comForma(7, "(0[1-9]|1[0-2])/[1-9]\\d{3}", "mês (mm/aaaa)");
    t.mascara = QStringLiteral("99/9999");
    return t;
}
TipoEntrada TipoEntrada::Valor(int casas, bool negativo) { return numero(Especie::Valor, casas, negativo); }
TipoEntrada TipoEntrada::Quantidade(int casas, bool negativo) { return numero(Especie::Quantidade, casas, negativo); }
TipoEntrada TipoEntrada::Taxa(int casas, bool negativo) { return numero(Especie::Taxa, casas, negativo); }
TipoEntrada TipoEntrada::Numero(int casas) { return numero(Especie::Numero, casas, true); }
TipoEntrada TipoEntrada::Data() { return so(Especie::Data); }
TipoEntrada TipoEntrada::Hora() { return so(Especie::Hora); }
TipoEntrada TipoEntrada::DataHora() { return so(Especie::DataHora); }
TipoEntrada TipoEntrada::Marca() { return so(Especie::Marca); }
TipoEntrada TipoEntrada::Lista(const QStringList &valores) {
    TipoEntrada t = so(Especie::Lista);
    t.valores = valores;
    return t;
}
// listar is kept and called again at each Valores, so whatever it captures by reference must
// outlive the copies of this description.
TipoEntrada TipoEntrada::Consulta(std::function<QStringList()> listar, const QString &tabela,
                                  const QString &coluna) {
    TipoEntrada t = so(Especie::Consulta);
    t.listar = std::move(listar);
    t.tabela = tabela;
    t.coluna = coluna;
    return t;
}

bool TipoEntrada::Numerico() const {
    switch (especie) {
    case Especie::Inteiro:
    case Especie::Valor:
    case Especie::Quantidade:
    case Especie::Taxa:
    case Especie::Numero: return true;
    default: return false;
    }
}

QStringList TipoEntrada::Valores() const {
    // A Consulta built without listar falls back to valores, which is empty unless someone filled
    // it.
    if (especie == Especie::Consulta && listar) return listar();
    return valores;
}

namespace {
// Modulo 11: remainders 0 and 1 give 0, since 11 - r would be 11 or 10 and not fit one digit. A
// sum of 162 leaves 8 and gives 3.
int digitoVerificador(int soma) {
    const int r = soma % 11;
    return (r == 0 || r == 1) ? 0 : 11 - r;
}
}  // namespace

// Each digit before the last two weighs by its place; a character that is no digit counts 0.
bool DigitosConferem(const QString &documento, bool cnpj) {
    int soma1 = 0, soma2 = 0, k = 0;
    // The last two characters are the typed check digits and stay out of the sums. A text shorter
    // than three characters skips the loop.
    for (qsizetype i = 0; i + 2 < documento.size(); ++i) {
        const QChar c = documento.at(i);
        if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.')) continue;
        ++k;
        const int d = c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.digitValue() : 0;
        // k counts places from 1, separators left out. For the first sum a CPF weighs 10 down to
        // 2; a CNPJ weighs 5 to 2 over four places and then 9 to 2 over eight. The second sum
        // shifts this by one place: 11 to 3, or 6 to 2 and then 9 to 3.
        soma1 += d * (cnpj ? (k <= 4 ? 6 - k : 14 - k) : 11 - k);
        soma2 += d * (cnpj ? (k <= 5 ? 7 - k : 15 - k) : 12 - k);
    }
    const int d1 = digitoVerificador(soma1);
    // The first check digit is itself part of the second sum, with weight 2. The calculated one is
    // used, so a wrong first digit is caught by the comparison below.
    const int d2 = digitoVerificador(soma2 + 2 * d1);
    return QString::number(d1) + QString::number(d2) == documento.right(2);
}

QString DescreverTipo(const TipoEntrada &tipo) {
    QString r;
    // Kinds that return here have no sign to speak of; the numeric ones break out to share the
    // "sem negativo" ending.
    switch (tipo.especie) {
    case Especie::Nenhuma: return QString();
    case Especie::Texto:
        if (!tipo.forma.isEmpty()) return QStringLiteral("%1 de %2").arg(tipo.nomeForma).arg(tipo.tamanho);
        return tipo.tamanho > 0 ? QStringLiteral("texto de %1").arg(tipo.tamanho) : QStringLiteral("texto longo");
    case Especie::Inteiro:
        r = tipo.tamanho > 0 ? QStringLiteral("inteiro de %1 dígitos").arg(tipo.tamanho) : QStringLiteral("inteiro");
        break;
    case Especie::Valor: r = QStringLiteral("valor"); break;
    case Especie::Quantidade: r = QStringLiteral("quantidade"); break;
    case Especie::Taxa: r = QStringLiteral("taxa"); break;
    case Especie::Numero: r = QStringLiteral("número"); break;
    case Especie::Data: return QStringLiteral("data");
    case Especie::Hora: return QStringLiteral("hora");
    case Especie::DataHora: return QStringLiteral("data e hora");
    case Especie::Lista: return QStringLiteral("lista (") + tipo.valores.join(QStringLiteral(", ")) + QLatin1Char(')');
    case Especie::Consulta:
        return tipo.tabela.isEmpty() ? QStringLiteral("consulta") : QStringLiteral("consulta (%1.%2)").arg(tipo.tabela, tipo.coluna);
    case Especie::Marca: return QStringLiteral("marca");
    }
    if (!tipo.negativo) r += QStringLiteral(" sem negativo");
    return r;
}

// The exact pass covers the whole list before prefixes are tried, so with "SPX" listed before
// "SP", typing "sp" names "SP". Empty text leaves between the passes, because an empty prefix
// would fit the first item.
QString ValorDaLista(const QStringList &lista, const QString &digitado) {
    for (const QString &v : lista)
        if (v.compare(digitado, Qt::CaseInsensitive) == 0) return v;
    if (digitado.isEmpty()) return QString();
    for (const QString &v : lista)
        if (v.startsWith(digitado, Qt::CaseInsensitive)) return v;
    return QString();
}

namespace {
bool TemProibido(const TipoEntrada &tipo, const QString &texto) {
    for (QChar c : tipo.proibidos)
        if (texto.contains(c)) return true;
    return false;
}
// Only the digits typed: the mask's separators put in where it has them; else the text as it is.
QString PelaMascara(const TipoEntrada &tipo, const QString &texto) {
    // The digits must fill the places of the mask exactly. This also keeps the index below within
    // the text, as it advances once for each '9'.
    if (tipo.mascara.isEmpty() || !digitos(texto) || texto.size() != tipo.mascara.count(QLatin1Char('9'))) return texto;
    QString r;
    qsizetype i = 0;
    for (QChar m : tipo.mascara) r += m == QLatin1Char('9') ? texto.at(i++) : m;
    return r;
}
// A masked text takes nothing but digits and the mask's separators.
bool CabeNaMascara(const TipoEntrada &tipo, const QString &texto) {
    for (QChar c : texto)
        if (!c.isDigit() && !c.isSpace() && (c == QLatin1Char('9') || !tipo.mascara.contains(c))) return false;
    return true;
}
QString ListaProibidos(const TipoEntrada &tipo) {
    QStringList l;
    for (QChar c : tipo.proibidos) l << QString(c);
    return l.join(QLatin1Char(' '));
}
}  // namespace

QString TextoRecusado(const TipoEntrada &tipo, const QString &digitado, const QString &nome, const QString &motivo) {
    const QString lido = tipo.especie == Especie::Texto ? digitado : digitado.trimmed();
    // The three-argument arg replaces the markers in one pass, so a "%2" inside the typed text is
    // shown as typed and not filled in.
    return QStringLiteral("'%1' não é um valor válido para %2: %3.").arg(lido, nome, motivo);
}

bool LerPeloTipo(const TipoEntrada &tipo, const QString &digitado, QString &aGravar, QString &motivo) {
    // After a false return aGravar is not a value to store: depending on the kind it may hold the
    // raw text, the masked text or nothing.
    aGravar = digitado;
    motivo.clear();
    const QString t = digitado.trimmed();
    switch (tipo.especie) {
    case Especie::Nenhuma:
    case Especie::Marca: return true;
    case Especie::Texto:
        // Measured before trimming, because the blanks of a text are stored with it.
        if (tipo.tamanho > 0 && digitado.size() > tipo.tamanho) {
            motivo = QStringLiteral("cabem no máximo %1 caracteres").arg(tipo.tamanho);
            return false;
        }
        if (TemProibido(tipo, digitado)) {
            motivo = QStringLiteral("não aceita os caracteres %1").arg(ListaProibidos(tipo));
            return false;
        }
        // A mask's blanks and separators alone are nothing typed.
        static const QRegularExpression algo(QStringLiteral("[\\p{L}\\p{N}]"));
        if (!tipo.mascara.isEmpty() && t.contains(algo)) aGravar = PelaMascara(tipo, t);
        // forma and conferir look at aGravar, not at the raw text, so they judge the form with the
        // mask's separators already in.
        if (!tipo.forma.isEmpty() && t.contains(algo) &&
            !QRegularExpression(QRegularExpression::anchoredPattern(tipo.forma)).match(aGravar.trimmed()).hasMatch()) {
            motivo = QStringLiteral("não é um %1 válido").arg(tipo.nomeForma);
            return false;
        }
        if (tipo.conferir && t.contains(algo) && !tipo.conferir(aGravar.trimmed())) {
            motivo = tipo.recusaConferir;
            return false;
        }
        return true;
    case Especie::Lista:
    case Especie::Consulta: {
        // Blank text is accepted before the list is read, so clearing the input does not call
        // listar.
        if (t.isEmpty()) {
            aGravar = QString();
            return true;
        }
        const QStringList lista = tipo.Valores();
        aGravar = ValorDaLista(lista, t);
        if (!aGravar.isEmpty()) return true;
        // The words tell a value missing from the list apart from a list that has nothing to
        // choose; for the latter, semValores wins where the screen gave one.
        motivo = !lista.isEmpty()              ? QStringLiteral("não está na lista")
                 : tipo.semValores.isEmpty() ? QStringLiteral("a lista não tem valores")
                                             : tipo.semValores;
        return false;
    }
    default: break;
    }
    QVariant v;
    // Nothing typed, or only the blanks and separators of a mask: empty.
    // A whole date of zeros ("00/00/0000") is the forms' blank date; a few zeros are no date.
    static const QRegularExpression zeros(QStringLiteral("^[0/: ]+$")), digito(QStringLiteral("\\d"));
    // "00/00/0000" has eight zeros and is blank; "00/00" has four and goes on to be judged as a
    // date. The test is limited to date kinds, so that 0 stays a number and "00:00" stays a time.
    const bool dataZerada = (tipo.especie == Especie::Data || tipo.especie == Especie::DataHora) &&
                            zeros.match(t).hasMatch() && (t.count(digito) == 0 || t.count(digito) >= 8);
    if (t.isEmpty() || dataZerada || (LerTexto(t, FieldType::Date, v) && v.isNull())) {
        aGravar = QString();
        return true;
    }
    if (tipo.Numerico()) {
        // A whole number passes 0 whatever casas holds, so "1.234" is 1234 there. "1.5" comes back
        // as "1,5", and its comma brings the refusal about whole numbers.
        const QString simples = NumeroSimples(t, tipo.especie == Especie::Inteiro ? 0 : tipo.casas);
        const bool ok = !simples.isEmpty() &&
                        (tipo.especie == Especie::Inteiro ? !simples.contains(QLatin1Char(',')) && LerTexto(simples, FieldType::LargeInt, v)
                                                          : LerTexto(simples, FieldType::Float, v));
        if (!ok || v.isNull()) {
            // A decimal in a whole number is told as such: its digits would not be one number.
            motivo = tipo.especie == Especie::Inteiro && simples.contains(QLatin1Char(','))
                         ? QStringLiteral("só aceita números inteiros")
                         : QStringLiteral("não é um número");
            return false;
        }
        if (!tipo.negativo && v.toDouble() < 0) {
            motivo = QStringLiteral("não aceita valor negativo");
            return false;
        }
        // Counted on the plain form, leading zeros included: "007" takes three digits.
        if (tipo.especie == Especie::Inteiro && tipo.tamanho > 0 && simples.count(QRegularExpression(QStringLiteral("\\d"))) > tipo.tamanho) {
            motivo = QStringLiteral("cabem no máximo %1 dígitos").arg(tipo.tamanho);
            return false;
        }
        // Too many decimals are refused, not rounded. With casas 2, "1,234" is refused while
        // "1.234" passes as 1234.
        if (tipo.casas >= 0 && tipo.especie != Especie::Inteiro && casasDigitadas(t, tipo.casas) > tipo.casas) {
            motivo = QStringLiteral("cabem no máximo %1 casas decimais").arg(tipo.casas);
            return false;
        }
        // Stored by its value: the plain form reads back as the same number whatever the points meant.
        aGravar = simples;
        return true;
    }
    if (tipo.especie == Especie::Data) {
        if (!LerTexto(t, FieldType::Date, v) || v.isNull()) {
            motivo = QStringLiteral("não é uma data válida");
            return false;
        }
        aGravar = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return true;
    }
    if (tipo.especie == Especie::Hora) {
        QString h = t;
        // "0830" becomes "08:30" and "083015" becomes "08:30:15". Digits of another length go to
        // LerTexto as they are.
        if (digitos(h) && (h.size() == 4 || h.size() == 6)) h = h.left(2) + QLatin1Char(':') + h.mid(2, 2) + (h.size() == 6 ? QLatin1Char(':') + h.mid(4) : QString());
        if (!LerTexto(h, FieldType::Time, v) || v.isNull()) {
            motivo = QStringLiteral("não é uma hora válida");
            return false;
        }
        aGravar = v.toTime().toString(v.toTime().second() ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
        return true;
    }
    // Date and time: the date as above, then the time.
    QString dh = t;
    // "011220260830" becomes "01122026 08:30"; the eight digits of the date are left together for
    // LerTexto.
    if (digitos(dh) && dh.size() == 12) dh = dh.left(8) + QLatin1Char(' ') + dh.mid(8, 2) + QLatin1Char(':') + dh.mid(10);
    if (!LerTexto(dh, FieldType::DateTime, v) || v.isNull()) {
        motivo = QStringLiteral("não é uma data e hora válida");
        return false;
    }
    const QDateTime d = v.toDateTime();
    // Midnight is stored as the date alone.
    aGravar = d.toString(d.time() == QTime(0, 0) ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("dd/MM/yyyy hh:mm"));
    return true;
}

bool PodeSerDoTipo(const TipoEntrada &tipo, const QString &texto) {
    switch (tipo.especie) {
    case Especie::Texto:
        // forma and conferir are not tried here: a half-typed e-mail or CPF cannot match them yet.
        return (tipo.tamanho <= 0 || texto.size() <= tipo.tamanho) && !TemProibido(tipo, texto) &&
               (tipo.mascara.isEmpty() || CabeNaMascara(tipo, texto));
    case Especie::Lista: {
        if (texto.isEmpty()) return true;
        for (const QString &v : tipo.valores)
            if (v.startsWith(texto, Qt::CaseInsensitive)) return true;
        return false;
    }
    case Especie::Data: {
        // Ten characters are the length of dd/mm/yyyy. "99/99" passes while typing; LerPeloTipo is
        // what refuses it.
        static const QRegularExpression re(QStringLiteral("^[\\d/]{0,10}$"));
        return re.match(texto.trimmed()).hasMatch();
    }
    case Especie::Hora: {
        static const QRegularExpression re(QStringLiteral("^[\\d:]{0,8}$"));
        return re.match(texto.trimmed()).hasMatch();
    }
    case Especie::DataHora: {
        static const QRegularExpression re(QStringLiteral("^[\\d/: ]{0,19}$"));
        return re.match(texto.trimmed()).hasMatch();
    }
    default: break;
    }
    // Kinds without a rule here, Consulta among them, are not judged while typing, so listar is
    // not called at each key.
    if (!tipo.Numerico()) return true;
    const QString t = texto.trimmed();
    if (tipo.especie == Especie::Inteiro) {
        static const QRegularExpression re(QStringLiteral("^-?[\\d.]*$"));
        static const QRegularExpression digito(QStringLiteral("\\d"));
        return re.match(t).hasMatch() && (tipo.tamanho <= 0 || t.count(digito) <= tipo.tamanho);
    }
    static const QRegularExpression re(QStringLiteral("^-?[\\d.]*(,\\d*)?$"));
    // Decimals are limited after a comma but not after a point: "1.234" may be on its way to
    // "1.234.567". LerPeloTipo counts those once the text is finished.
    if (!re.match(t).hasMatch()) return false;
    // More decimals than kept would be rounded away: the field takes no more.
    return tipo.casas < 0 || !t.contains(QLatin1Char(',')) || casasDigitadas(t, tipo.casas) <= tipo.casas;
}

}  // namespace zv::sql
