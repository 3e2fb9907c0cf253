/*
 * Parses a textual filter condition into a tree and evaluates it against the current values of a
 * dataset's fields. Ler drives a recursive-descent parser over a one-token reader, with "or"
 * binding loosest, then "and", then "not" and parentheses. The tree first holds field names only;
 * Vincular turns them into Field pointers through the caller's lookup, and Avaliar then reads
 * those fields live. The order is therefore Ler, Vincular, Avaliar, and Avaliar can be repeated as
 * the current row changes. Parse errors travel in the reader's erro, where the first precise
 * message is generally kept.
 */
#include "platform/sql/filtro.h"

#include "platform/sql/dataset.h"
#include "platform/sql/formatocampo.h"

#include <QtCore/QDateTime>

namespace zv::sql {

namespace {

enum class Op { Igual, Diferente, Menor, Maior, MenorIgual, MaiorIgual };

// One side of a comparison. For a field, campo stays nullptr until vincular fills it, and comparar
// and avaliar use that pointer, not ehCampo, to choose between field and literal.
struct Operando {
    bool ehCampo = false;
    QString nome;
    Field *campo = nullptr;
    QVariant literal;  // QString or double
};

struct Token {
    enum Tipo { Fim, Nome, Texto, Numero, Simbolo } tipo = Fim;
    QString texto;
    double numero = 0;
};

// Holds one token of lookahead. The constructor already reads the first token, so erro can be set
// before any parsing starts. After an error the current token is Fim, which makes the parser's
// loops stop.
class Leitor {
public:
    explicit Leitor(const QString &t) : m_t(t) { avancar(); }
    const Token &atual() const { return m_atual; }
    QString erro;

    void avancar() {
        while (m_p < m_t.size() && m_t[m_p].isSpace()) ++m_p;
        m_atual = Token();
        if (m_p >= m_t.size()) return;
        const QChar c = m_t[m_p];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString s;
            ++m_p;
            for (;;) {
                if (m_p >= m_t.size()) { erro = QStringLiteral("texto sem aspas de fechamento"); return; }
                if (m_t[m_p] == c) {
                    // A doubled quote stands for one quote character inside the text: 'd''agua' is
                    // read as d'agua. The other kind of quote needs no doubling.
                    if (m_p + 1 < m_t.size() && m_t[m_p + 1] == c) { s += c; m_p += 2; continue; }
                    ++m_p;
                    break;
                }
                s += m_t[m_p++];
            }
            m_atual = {Token::Texto, s, 0};
        } else if (c == QLatin1Char('[')) {
            // Brackets let a name contain spaces or symbols: [Data Nota] becomes the single name
            // Data Nota.
            const qsizetype fim = m_t.indexOf(QLatin1Char(']'), m_p);
            if (fim < 0) { erro = QStringLiteral("nome sem ]"); return; }
            m_atual = {Token::Nome, m_t.mid(m_p + 1, fim - m_p - 1).trimmed(), 0};
            m_p = fim + 1;
        } else if (c.isDigit() || (c == QLatin1Char('-') && m_p + 1 < m_t.size() && m_t[m_p + 1].isDigit())) {
            const qsizetype ini = m_p++;
            while (m_p < m_t.size() && (m_t[m_p].isDigit() || m_t[m_p] == QLatin1Char('.'))) ++m_p;
            bool ok = false;
            const double v = m_t.mid(ini, m_p - ini).toDouble(&ok);
            if (!ok) { erro = QStringLiteral("número inválido"); return; }
            m_atual = {Token::Numero, m_t.mid(ini, m_p - ini), v};
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype ini = m_p;
            while (m_p < m_t.size() && (m_t[m_p].isLetterOrNumber() || m_t[m_p] == QLatin1Char('_'))) ++m_p;
            m_atual = {Token::Nome, m_t.mid(ini, m_p - ini), 0};
        } else {
            // Tried before the single characters; otherwise <= would come out as < followed by =,
            // and the parser would find a symbol where it expects the right operand.
            static const char *duplos[] = {"<>", "<=", ">=", "!="};
            for (const char *d : duplos)
                if (m_t.mid(m_p, 2) == QLatin1String(d)) {
                    m_atual = {Token::Simbolo, QLatin1String(d), 0};
                    m_p += 2;
                    return;
                }
            if (QStringLiteral("=<>()").contains(c)) {
                m_atual = {Token::Simbolo, QString(c), 0};
                ++m_p;
            } else {
                erro = QStringLiteral("caractere inesperado ") + c;
            }
        }
    }

    // Keywords are not a token type of their own: they are names matched without regard to case.
    // Quoted text is Texto, so 'and' in quotes stays a value.
    bool palavra(const char *p) const {
        return m_atual.tipo == Token::Nome && m_atual.texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }
    bool simbolo(const char *s) const {
        return m_atual.tipo == Token::Simbolo && m_atual.texto == QLatin1String(s);
    }

private:
    QString m_t;
    qsizetype m_p = 0;
    Token m_atual;
};

}  // namespace

// Which members count depends on tipo: E and Ou use a and b, Nao uses only a, Nulo uses esq and
// negado, Comparacao uses esq, op and dir.
struct ExpressaoFiltro::No {
    enum Tipo { E, Ou, Nao, Comparacao, Nulo } tipo = Comparacao;
    std::unique_ptr<No> a, b;
    Operando esq, dir;
    Op op = Op::Igual;
    bool negado = false;  // "is not null"
};

namespace {

using No = ExpressaoFiltro::No;

// Declared ahead because fator calls it for the contents of parentheses.
std::unique_ptr<No> expressao(Leitor &l);

bool operando(Leitor &l, Operando &o) {
    // A copy, since avancar replaces the reader's current token.
    const Token t = l.atual();
    if (t.tipo == Token::Nome) { o.ehCampo = true; o.nome = t.texto; }
    else if (t.tipo == Token::Texto) o.literal = t.texto;
    else if (t.tipo == Token::Numero) o.literal = t.numero;
    else { if (l.erro.isEmpty()) l.erro = QStringLiteral("esperado campo ou valor"); return false; }
    l.avancar();
    return l.erro.isEmpty();
}

// "not" applies to the next factor only: not a = 1 and b = 2 means (not a = 1) and b = 2.
std::unique_ptr<No> fator(Leitor &l) {
    if (l.palavra("not")) {
        l.avancar();
        auto n = std::make_unique<No>();
        n->tipo = No::Nao;
        n->a = fator(l);
        return n->a ? std::move(n) : nullptr;
    }
    if (l.simbolo("(")) {
        l.avancar();
        auto n = expressao(l);
        if (!n) return nullptr;
        if (!l.simbolo(")")) { if (l.erro.isEmpty()) l.erro = QStringLiteral("esperado )"); return nullptr; }
        l.avancar();
        return n;
    }
    auto n = std::make_unique<No>();
    if (!operando(l, n->esq)) return nullptr;
    if (l.palavra("is")) {
        l.avancar();
        n->tipo = No::Nulo;
        if (l.palavra("not")) { n->negado = true; l.avancar(); }
        if (!l.palavra("null")) { l.erro = QStringLiteral("esperado null"); return nullptr; }
        l.avancar();
        return n;
    }
    static const struct { const char *s; Op op; } ops[] = {
        {"=", Op::Igual},      {"<>", Op::Diferente}, {"!=", Op::Diferente}, {"<", Op::Menor},
        {">", Op::Maior},      {"<=", Op::MenorIgual}, {">=", Op::MaiorIgual},
    };
    bool achou = false;
    for (const auto &o : ops)
        if (l.simbolo(o.s)) { n->op = o.op; achou = true; break; }
    if (!achou) { if (l.erro.isEmpty()) l.erro = QStringLiteral("esperado operador de comparação"); return nullptr; }
    l.avancar();
    if (!operando(l, n->dir)) return nullptr;
    return n;
}

// Builds to the left, each finished pair becoming the left child of the next. Since expressao
// takes whole terms, a = 1 or b = 2 and c = 3 groups as a = 1 or (b = 2 and c = 3).
std::unique_ptr<No> termo(Leitor &l) {
    auto a = fator(l);
    while (a && l.palavra("and")) {
        l.avancar();
        auto n = std::make_unique<No>();
        n->tipo = No::E;
        n->a = std::move(a);
        n->b = fator(l);
        // A missing right side discards the tree built so far, so a returned E or Ou node has both
        // children, which avaliar dereferences unchecked.
        if (!n->b) return nullptr;
        a = std::move(n);
    }
    return a;
}

std::unique_ptr<No> expressao(Leitor &l) {
    auto a = termo(l);
    while (a && l.palavra("or")) {
        l.avancar();
        auto n = std::make_unique<No>();
        n->tipo = No::Ou;
        n->a = std::move(a);
        n->b = termo(l);
        if (!n->b) return nullptr;
        a = std::move(n);
    }
    return a;
}

void nomes(const No *n, QStringList &r) {
    if (!n) return;
    if (n->esq.ehCampo) r << n->esq.nome;
    if (n->dir.ehCampo) r << n->dir.nome;
    nomes(n->a.get(), r);
    nomes(n->b.get(), r);
}

// Stops at the first name not found, leaving earlier operands bound. The tree keeps plain pointers
// it does not own: the fields must outlive its use or be bound again.
bool vincular(No *n, const std::function<Field *(const QString &)> &achar, QString &faltando) {
    if (!n) return true;
    for (Operando *o : {&n->esq, &n->dir})
        if (o->ehCampo && !(o->campo = achar(o->nome))) {
            faltando = o->nome;
            return false;
        }
    return vincular(n->a.get(), achar, faltando) && vincular(n->b.get(), achar, faltando);
}

bool resultado(Op op, int cmp) {
    switch (op) {
    case Op::Igual: return cmp == 0;
    case Op::Diferente: return cmp != 0;
    case Op::Menor: return cmp < 0;
    case Op::Maior: return cmp > 0;
    case Op::MenorIgual: return cmp <= 0;
    case Op::MaiorIgual: return cmp >= 0;
    }
    return false;
}

bool comparaComoTexto(FieldType t) {
    return t == FieldType::String || t == FieldType::Memo || t == FieldType::Unknown || t == FieldType::Blob;
}

bool comparar(const No &n, unsigned opcoes) {
    // The field decides how both sides are compared; with a field on each side, the left one's
    // type is used.
    const Field *campo = n.esq.campo ? n.esq.campo : n.dir.campo;
    const FieldType tipo = campo ? campo->DataType() : FieldType::String;
    QVariant a = n.esq.campo ? n.esq.campo->Value() : n.esq.literal;
    QVariant b = n.dir.campo ? n.dir.campo->Value() : n.dir.literal;
    if (comparaComoTexto(tipo) || (!n.esq.campo && !n.dir.campo)) {
        // A null becomes empty text here, so a null text field equals '', unlike the typed
        // comparison below.
        QString sa = a.toString(), sb = b.toString();
        const Qt::CaseSensitivity cs = (opcoes & FilterCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // A literal ending in * compares a prefix.
        if (!(opcoes & FilterNoPartialCompare) && (n.op == Op::Igual || n.op == Op::Diferente)) {
            // Only a literal on the right can be a prefix. For nome = 'Mar*' the star is cut and
            // Maria matches; with <> the same row is rejected.
            const bool parcial = !n.dir.campo && sb.endsWith(QLatin1Char('*'));
            if (parcial) return sa.startsWith(sb.chopped(1), cs) == (n.op == Op::Igual);
        }
        return resultado(n.op, QString::compare(sa, sb, cs));
    }
    // Typed comparison: literals take the field's type.
    auto tipado = [&](const QVariant &v, bool ehLiteral) {
        QVariant r;
        if (!ehLiteral) return v;
        // A bare number is not converted for dates, times or Booleans; it becomes null, as does a
        // literal that fails conversion, and follows the null rule below.
        if (v.metaType().id() == QMetaType::Double && tipo != FieldType::Float &&
            tipo != FieldType::Integer && tipo != FieldType::LargeInt)
            return QVariant();
        return ConverterValor(v, tipo, r) ? r : QVariant();
    };
    a = tipado(a, !n.esq.campo);
    b = tipado(b, !n.dir.campo);
    // Two nulls are equal, one null differs from a value, and an ordering test with a null is
    // false. This is two-valued logic, not SQL's: valor < 10 rejects a null row, while not (valor
    // < 10) accepts it.
    if (a.isNull() || b.isNull()) {
        const bool iguais = a.isNull() && b.isNull();
        return n.op == Op::Igual ? iguais : n.op == Op::Diferente ? !iguais : false;
    }
    int cmp = 0;
    switch (tipo) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float: {
        const double x = a.toDouble(), y = b.toDouble();
        cmp = x < y ? -1 : x > y ? 1 : 0;
        break;
    }
    case FieldType::Date: cmp = a.toDate() < b.toDate() ? -1 : a.toDate() > b.toDate() ? 1 : 0; break;
    case FieldType::Time: cmp = a.toTime() < b.toTime() ? -1 : a.toTime() > b.toTime() ? 1 : 0; break;
    case FieldType::DateTime:
        cmp = a.toDateTime() < b.toDateTime() ? -1 : a.toDateTime() > b.toDateTime() ? 1 : 0;
        break;
    default: cmp = int(a.toBool()) - int(b.toBool()); break;
    }
    return resultado(n.op, cmp);
}

bool avaliar(const No *n, unsigned opcoes) {
    switch (n->tipo) {
    case No::E: return avaliar(n->a.get(), opcoes) && avaliar(n->b.get(), opcoes);
    case No::Ou: return avaliar(n->a.get(), opcoes) || avaliar(n->b.get(), opcoes);
    case No::Nao: return !avaliar(n->a.get(), opcoes);
    case No::Nulo: {
        const QVariant v = n->esq.campo ? n->esq.campo->Value() : n->esq.literal;
        // On a null value, "is null" gives true != false, hence true; "is not null" gives true !=
        // true, hence false.
        return v.isNull() != n->negado;
    }
    case No::Comparacao: return comparar(*n, opcoes);
    }
    return false;
}

}  // namespace

// Defined here, where No is a complete type, as destroying the owned tree requires.
ExpressaoFiltro::~ExpressaoFiltro() = default;

// Returns nullptr and fills erro on failure; on success erro is left untouched. Empty text is a
// failure too, because an operand is expected, so a caller treats "no filter" separately.
std::unique_ptr<ExpressaoFiltro> ExpressaoFiltro::Ler(const QString &texto, QString &erro) {
    Leitor l(texto);
    auto raiz = l.erro.isEmpty() ? expressao(l) : nullptr;
    // A valid beginning is not enough: a = 1 b stops after the comparison with b still unread, and
    // is refused.
    if (raiz && l.erro.isEmpty() && l.atual().tipo != Token::Fim) l.erro = QStringLiteral("texto sobrando: ") + l.atual().texto;
    if (!raiz || !l.erro.isEmpty()) {
        erro = l.erro.isEmpty() ? QStringLiteral("filtro inválido") : l.erro;
        return nullptr;
    }
    std::unique_ptr<ExpressaoFiltro> e(new ExpressaoFiltro);
    e->m_raiz = std::move(raiz);
    return e;
}

// Works before Vincular. Names come as written, and a field used twice is listed twice.
QStringList ExpressaoFiltro::Campos() const {
    QStringList r;
    nomes(m_raiz.get(), r);
    return r;
}

// On false, faltando holds the missing name and the expression is not ready for Avaliar.
bool ExpressaoFiltro::Vincular(const std::function<Field *(const QString &)> &achar, QString &faltando) {
    return vincular(m_raiz.get(), achar, faltando);
}

// Requires a successful Vincular: an unbound field would be read as its unset literal, a null.
bool ExpressaoFiltro::Avaliar(unsigned opcoes) const { return avaliar(m_raiz.get(), opcoes); }

}  // namespace zv::sql
