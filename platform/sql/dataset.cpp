/*
 * Runs a SELECT, keeps its whole result in memory as compact encoded rows, and lets callers walk,
 * filter, edit and write those rows back one at a time. Stored rows are in linhas; while a filter
 * is in use, vis maps the visible rows to them, and edicao holds the decoded values of the row in
 * edit. Fields read through the leitura selector, so one Field object can answer for the current
 * row, the buffer or another stored row. Statements pass through replaceable process-wide hooks,
 * and the buffer becomes a stored row only after the server accepted the write.
 */
#include "platform/sql/dataset.h"

#include "platform/comum/avisos.h"
#include "platform/sql/textorecusado.h"

#include "platform/comum/eabort.h"
#include "platform/sql/filtro.h"
#include "platform/sql/formatocampo.h"

#include <utility>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zv::sql {

// ---------------------------------------------------------------------------------------
// Error reporter

namespace {
// A function-local static is built on first use, so a reporter can be installed during another
// unit's static initialisation without depending on which unit starts first. The other hooks below
// are held the same way.
ErrorReporter &relator() {
    static ErrorReporter r;
    return r;
}
}  // namespace

// Hands back the reporter that was installed, so a caller can put its own in for a while and
// restore the earlier one afterwards. An empty reporter is accepted: ReportError then writes to
// the log.
ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    ErrorReporter antigo = std::move(relator());
    relator() = std::move(reporter);
    return antigo;
}

namespace {
// Dynamic property that carries the refusal mark on the dataset object. A dataset that was never
// marked has no such property, which reads as false.
constexpr const char *PropRecusado = "zvTextoRecusado";
}

void MarcarTextoRecusado(Dataset *dataset, bool recusado) {
    if (dataset) dataset->setProperty(PropRecusado, recusado);
}

bool TextoRecusado(const Dataset *dataset) { return dataset && dataset->property(PropRecusado).toBool(); }

namespace {
std::function<void(Dataset *, Field *)> &mostrarEmBranco() {
    static std::function<void(Dataset *, Field *)> m;
    return m;
}
}  // namespace

// Does nothing when no function is installed, so Post calls it without checking first.
void MostrarCampoEmBranco(Dataset *dataset, Field *campo) {
    if (mostrarEmBranco()) mostrarEmBranco()(dataset, campo);
}

MostradorCampoEmBranco DefinirMostrarCampoEmBranco(MostradorCampoEmBranco mostrar) {
    return std::exchange(mostrarEmBranco(), std::move(mostrar));
}

void ReportError(const QString &texto) {
    // A refusal is a notice on the way, whoever shows it (a control that stored reads the count).
    ++AvisosMostrados();
    // The log call passes the text as an argument of "%s", so a percent sign in a message is not
    // taken as a format.
    if (relator()) relator()(texto);
    else qWarning("%s", qPrintable(texto));
}

namespace {
ConflictPolicy &politicaConflito() {
    static ConflictPolicy p;
    return p;
}
}  // namespace

ConflictPolicy SetConflictPolicy(ConflictPolicy politica) {
    ConflictPolicy antiga = std::move(politicaConflito());
    politicaConflito() = std::move(politica);
    return antiga;
}

namespace {
// Run by Post and Delete just before their first statement, when set. An exception from it stops
// the write while the rows in memory are still as they were.
WriteConnectionCheck &verificacaoEscrita() {
    static WriteConnectionCheck v;
    return v;
}
WriteRunner &executorEscrita() {
    static WriteRunner e;
    return e;
}
ReadRunner &executorLeitura() {
    static ReadRunner e;
    return e;
}
// Set by the runner of the call under way when the user gave it up; cleared as each call starts.
bool chamadaDesistida = false;
}  // namespace

void MarkCallGivenUp() { chamadaDesistida = true; }

ReadRunner SetReadRunner(ReadRunner executar) { return std::exchange(executorLeitura(), std::move(executar)); }

WriteConnectionCheck SetWriteConnectionCheck(WriteConnectionCheck verificar) {
    return std::exchange(verificacaoEscrita(), std::move(verificar));
}

WriteRunner SetWriteRunner(WriteRunner executar) { return std::exchange(executorEscrita(), std::move(executar)); }

namespace {
// A call of a write that reaches the server (a prepare is one: the server parses it), through
// the runner.
bool PelaEscrita(const QSqlDatabase &db, const std::function<bool()> &chamada) {
    chamadaDesistida = false;
    // The runner gets the connection and the call, and its return value stands for the call's own.
    // It must have run the call before it returns, because the lambdas passed here hold references
    // to local variables of the caller.
    return executorEscrita() ? executorEscrita()(db, chamada) : chamada();
}
bool PelaLeitura(const QSqlDatabase &db, const std::function<bool()> &chamada) {
    chamadaDesistida = false;
    return executorLeitura() ? executorLeitura()(db, chamada) : chamada();
}
// The user was told already; the server's words go to the log only.
bool DesistidaRegistrada(const QString &oQue, const QSqlError &erro) {
    // The mark belongs to the latest call only, so this has to be asked right after a failure,
    // before another statement clears it.
    if (!chamadaDesistida) return false;
    qWarning("%s abandonada (Desistir): %s", qUtf8Printable(oQue), qUtf8Printable(erro.text()));
    return true;
}
bool Preparar(const QSqlDatabase &db, QSqlQuery &q, const QString &sql) {
    return PelaEscrita(db, [&q, &sql] { return q.prepare(sql); });
}
bool Executar(const QSqlDatabase &db, QSqlQuery &q) {
    return PelaEscrita(db, [&q] { return q.exec(); });
}
}  // namespace

namespace {

// ---------------------------------------------------------------------------------------
// Row buffer: [null bits][fixed-size values][end offsets of the variable values][bytes].
// Text is kept as Latin-1 when it fits (one byte a character), else as UTF-16 (flag bit).

constexpr quint32 kUtf16 = 0x80000000u;

// A result of 0 is what tells montar and variavel that the value lives in the variable area. The
// sizes must match the lengths copied in codificar and decodificar, or neighbouring values would
// overwrite each other.
int tamanhoFixo(FieldType t) {
    switch (t) {
    case FieldType::Integer:
    case FieldType::Date:
    case FieldType::Time: return 4;
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::DateTime: return 8;
    case FieldType::Boolean: return 1;
    default: return 0;  // variable
    }
}

// Tells where each data slot sits in an encoded row. For Integer, String and Float, bytesNulos is
// 1, bytesFixos 12 and nVar 1: the fixed area starts at byte 1, the end offset of the text at byte
// 13, and inicioVar is 17. pos is then 0, 0 and 4, the middle 0 being an index among the variable
// values and not an offset.
struct Layout {
    int bytesNulos = 0, bytesFixos = 0, nVar = 0, inicioVar = 0;
    std::vector<FieldType> tipos;
    std::vector<int> pos;  // offset in the fixed area, or index among the variable values

    void montar(std::vector<FieldType> t) {
        tipos = std::move(t);
        const int n = int(tipos.size());
        // One bit a slot, rounded up to whole bytes: 8 fields take 1 byte, 9 take 2.
        bytesNulos = (n + 7) / 8;
        bytesFixos = 0;
        nVar = 0;
        pos.assign(n, 0);
        for (int i = 0; i < n; ++i) {
            const int tam = tamanhoFixo(tipos[i]);
            // Values are packed with no alignment, which is why they are read and written with
            // memcpy and not through typed pointers.
            if (tam) { pos[i] = bytesFixos; bytesFixos += tam; }
            else pos[i] = nVar++;
        }
        inicioVar = bytesNulos + bytesFixos + 4 * nVar;
    }
    bool variavel(int s) const { return tamanhoFixo(tipos[s]) == 0; }
};

// Points at the string inside the variant, which saves a copy for each text value; the pointer is
// good only while that variant lives unchanged. Any other type gives null, and codificar then
// converts the value into textos.
const QString *comoTexto(const QVariant &v) {
    return v.metaType().id() == QMetaType::QString ? static_cast<const QString *>(v.constData()) : nullptr;
}

// UTF-16 units up to 0xFF have the same number in Latin-1, so the narrow form loses nothing. A
// single unit above that, such as 0x20AC for the euro sign, sends the whole text to UTF-16.
bool cabeLatin1(const QString &s) {
    const ushort *p = s.utf16();
    for (qsizetype i = 0, n = s.size(); i < n; ++i)
        if (p[i] > 0xff) return false;
    return true;
}

// Values must already be of the slot's kind (or convertible by QVariant).
QByteArray codificar(const Layout &L, const QVariant *v, std::vector<QString> &textos) {
    const int n = int(L.tipos.size());
    textos.resize(n);
    // First pass: count the bytes of the variable values so the row is allocated once at its final
    // size. Texts converted here stay in textos for the second pass. Both passes must measure a
    // value alike, or the copies below would run past the allocation.
    qsizetype bytesVar = 0;
    for (int s = 0; s < n; ++s) {
        if (!L.variavel(s) || v[s].isNull()) continue;
        if (L.tipos[s] == FieldType::Blob) {
            bytesVar += v[s].toByteArray().size();
        } else {
            const QString *t = comoTexto(v[s]);
            if (!t) { textos[s] = v[s].toString(); t = &textos[s]; }
            bytesVar += cabeLatin1(*t) ? t->size() : 2 * t->size();
        }
    }
    // Left uninitialised because each part is written below: memset covers the null bits and the
    // fixed area, and the loop stores an end offset for each variable slot and all of the variable
    // bytes.
    QByteArray linha(L.inicioVar + bytesVar, Qt::Uninitialized);
    char *p = linha.data();
    std::memset(p, 0, L.bytesNulos + L.bytesFixos);
    char *fixo = p + L.bytesNulos;
    char *fins = fixo + L.bytesFixos;
    char *dados = p + L.inicioVar;
    quint32 cursor = 0;
    for (int s = 0; s < n; ++s) {
        const QVariant &x = v[s];
        // A date, time or date-time that is invalid, or a value that does not convert to one, has
        // no number to store; the cases below then set this flag and the slot ends as a null.
        bool nulo = x.isNull();
        if (!nulo) {
            char *alvo = fixo + L.pos[s];
            switch (L.tipos[s]) {
            case FieldType::Integer: { const qint32 i = x.toInt(); std::memcpy(alvo, &i, 4); break; }
            case FieldType::LargeInt: { const qint64 i = x.toLongLong(); std::memcpy(alvo, &i, 8); break; }
            case FieldType::Float: { const double f = x.toDouble(); std::memcpy(alvo, &f, 8); break; }
            case FieldType::Boolean: *alvo = x.toBool() ? 1 : 0; break;
            case FieldType::Date: {
                const QDate d = x.toDate();
                if (!d.isValid()) { nulo = true; break; }
                const qint32 j = qint32(d.toJulianDay());
                std::memcpy(alvo, &j, 4);
                break;
            }
            case FieldType::Time: {
                const QTime t = x.toTime();
                if (!t.isValid()) { nulo = true; break; }
                const qint32 ms = t.msecsSinceStartOfDay();
                std::memcpy(alvo, &ms, 4);
                break;
            }
            case FieldType::DateTime: {
                const QDateTime dt = x.toDateTime();
                if (!dt.isValid()) { nulo = true; break; }
                // Day number and milliseconds of the day, four bytes each. Only the calendar date
                // and clock time are kept, and decodificar builds a local-time value from them.
                const qint32 par[2] = {qint32(dt.date().toJulianDay()), dt.time().msecsSinceStartOfDay()};
                std::memcpy(alvo, par, 8);
                break;
            }
            case FieldType::Blob: {
                const QByteArray b = x.toByteArray();
                std::memcpy(dados + cursor, b.constData(), size_t(b.size()));
                cursor += quint32(b.size());
                break;
            }
            default: {
                const QString *t = comoTexto(x);
                if (!t) t = &textos[s];
                const ushort *u = t->utf16();
                const qsizetype tam = t->size();
                if (cabeLatin1(*t)) {
                    char *q = dados + cursor;
                    for (qsizetype i = 0; i < tam; ++i) q[i] = char(u[i]);
                    cursor += quint32(tam);
                } else {
                    std::memcpy(dados + cursor, u, size_t(tam) * 2);
                    cursor += quint32(tam * 2);
                    // The top bit of an end offset says that the text is UTF-16, which leaves 31
                    // bits for the offset. With 3 bytes already written, a text of one euro sign
                    // ends at 5 and is stored as 0x80000005.
                    const quint32 fim = cursor | kUtf16;
                    std::memcpy(fins + 4 * L.pos[s], &fim, 4);
                    // Skips the plain end offset stored below, which would overwrite the flagged
                    // one.
                    continue;
                }
                break;
            }
            }
        }
        // Slot 10, for example, sets bit 2 of byte 1.
        if (nulo) p[s >> 3] |= char(1 << (s & 7));
        // A null variable value stores its end too, equal to the previous end, because the next
        // value takes its start from here.
        if (L.variavel(s)) std::memcpy(fins + 4 * L.pos[s], &cursor, 4);
    }
    // The scratch vector lives in the dataset and serves the next row, so converted texts are
    // dropped while its size stays.
    for (int s = 0; s < n; ++s) textos[s].clear();
    return linha;
}

// Reads one slot without going through the others: a fixed value sits at a known place, and a
// variable one lies between the previous end offset and its own. A null comes back as an untyped
// QVariant; paraVincular gives it a type when it has to be bound.
QVariant decodificar(const Layout &L, const QByteArray &linha, int s) {
    const char *p = linha.constData();
    if (p[s >> 3] & (1 << (s & 7))) return QVariant();
    const char *alvo = p + L.bytesNulos + L.pos[s];
    switch (L.tipos[s]) {
    case FieldType::Integer: { qint32 i; std::memcpy(&i, alvo, 4); return i; }
    case FieldType::LargeInt: { qint64 i; std::memcpy(&i, alvo, 8); return i; }
    case FieldType::Float: { double f; std::memcpy(&f, alvo, 8); return f; }
    case FieldType::Boolean: return bool(*alvo);
    case FieldType::Date: { qint32 j; std::memcpy(&j, alvo, 4); return QDate::fromJulianDay(j); }
    case FieldType::Time: { qint32 ms; std::memcpy(&ms, alvo, 4); return QTime::fromMSecsSinceStartOfDay(ms); }
    case FieldType::DateTime: {
        qint32 par[2];
        std::memcpy(par, alvo, 8);
        return QDateTime(QDate::fromJulianDay(par[0]), QTime::fromMSecsSinceStartOfDay(par[1]));
    }
    default: break;
    }
    const char *fins = p + L.bytesNulos + L.bytesFixos;
    const int k = L.pos[s];
    quint32 fim, ini = 0;
    std::memcpy(&fim, fins + 4 * k, 4);
    // The first variable value starts at 0. The neighbour's end may carry the UTF-16 flag, which
    // must be masked off before it serves as a start.
    if (k > 0) { std::memcpy(&ini, fins + 4 * (k - 1), 4); ini &= ~kUtf16; }
    const bool utf16 = fim & kUtf16;
    fim &= ~kUtf16;
    const char *dados = p + L.inicioVar + ini;
    const qsizetype tam = qsizetype(fim - ini);
    if (L.tipos[s] == FieldType::Blob) return QByteArray(dados, tam);
    if (!utf16) return QString::fromLatin1(dados, tam);
    // tam counts bytes, two to a unit. The bytes may begin at an odd address, so they are copied
    // and not read in place as UTF-16 units.
    QString t(tam / 2, Qt::Uninitialized);
    std::memcpy(t.data(), dados, size_t(tam));
    return t;
}

// Two nulls are equal and a null differs from any value. An update therefore treats a null
// replaced by an empty text as a change and writes it.
bool iguais(const QVariant &a, const QVariant &b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a == b;
}

QMetaType tipoQt(FieldType t) {
    switch (t) {
    case FieldType::Integer: return QMetaType(QMetaType::Int);
    case FieldType::LargeInt: return QMetaType(QMetaType::LongLong);
    case FieldType::Float: return QMetaType(QMetaType::Double);
    case FieldType::Date: return QMetaType(QMetaType::QDate);
    case FieldType::Time: return QMetaType(QMetaType::QTime);
    case FieldType::DateTime: return QMetaType(QMetaType::QDateTime);
    case FieldType::Boolean: return QMetaType(QMetaType::Bool);
    case FieldType::Blob: return QMetaType(QMetaType::QByteArray);
    default: return QMetaType(QMetaType::QString);
    }
}

// A null bound with its type, so the driver sends a typed NULL.
QVariant paraVincular(const QVariant &v, FieldType t) { return v.isNull() ? QVariant(tipoQt(t)) : v; }

FieldType tipoDoResultado(const QSqlField &f) {
    switch (f.metaType().id()) {
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int: return FieldType::Integer;
    // An unsigned 32-bit number reaches 4294967295, past what the 4-byte signed Integer slot
    // holds, so it takes the 8-byte one.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return FieldType::LargeInt;
    case QMetaType::Double:
    case QMetaType::Float: return FieldType::Float;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QTime: return FieldType::Time;
    case QMetaType::QDateTime: return FieldType::DateTime;
    case QMetaType::Bool: return FieldType::Boolean;
    case QMetaType::QByteArray: return FieldType::Blob;
    default: {
        // The server's text blob types (TINY/MEDIUM/LONG/BLOB) carry the TEXT columns.
        const int nativo = f.typeID();
        return (nativo >= 249 && nativo <= 252) ? FieldType::Memo : FieldType::String;
    }
    }
}

// Plain identifier: letters, digits, underscore.
bool identificadorValido(const QString &nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]+$"));
    return re.match(nome).hasMatch();
}

// Adds the quotes without escaping anything, so the name must have passed identificadorValido
// before: tables do in SetUpdateTable and tabelaDaConsulta, the key in SetKeyField, and the other
// columns in escreverLinha.
QString citar(const QString &nome) { return QLatin1Char('`') + nome + QLatin1Char('`'); }

// The single table of the FROM clause; empty when the statement reads several tables,
// a sub-query, a union, groups or distinct rows.
QString tabelaDaConsulta(const QString &sql) {
    // Only tokens outside parentheses are collected: nivel hides the inside of sub-queries and
    // function calls, so a FROM or comma there is not mistaken for the statement's own. nome tells
    // a word or backquoted identifier from punctuation and string literals.
    struct Tok { QString t; bool nome; };
    QList<Tok> toks;
    int nivel = 0;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql[i];
        if (c.isSpace()) { ++i; continue; }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // The literal becomes a single quote token, so words inside it are not seen as SQL. A
            // backslash takes the next character with it, which keeps an escaped quote from ending
            // the literal; a doubled quote ends one literal and opens another, adding just one
            // more placeholder.
            ++i;
            while (i < sql.size() && sql[i] != c) i += (sql[i] == QLatin1Char('\\')) ? 2 : 1;
            ++i;
            if (nivel == 0) toks.append({QStringLiteral("'"), false});
            continue;
        }
        if (c == QLatin1Char('`')) {
            const qsizetype fim = sql.indexOf(QLatin1Char('`'), i + 1);
            // An unclosed backquote takes the rest of the text as the name, so the scan still
            // ends.
            const qsizetype ate = fim < 0 ? sql.size() : fim;
            if (nivel == 0) toks.append({sql.mid(i + 1, ate - i - 1), true});
            i = ate + 1;
            continue;
        }
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.') || c == QLatin1Char('$')) {
            // Dots stay inside the word, so an unquoted db.table is one token. identificadorValido
            // refuses it further down, and the result is then empty.
            const qsizetype ini = i;
            while (i < sql.size() && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_') ||
                                      sql[i] == QLatin1Char('.') || sql[i] == QLatin1Char('$')))
                ++i;
            if (nivel == 0) toks.append({sql.mid(ini, i - ini), true});
            continue;
        }
        if (c == QLatin1Char('(')) {
            if (nivel == 0) toks.append({QStringLiteral("("), false});
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            --nivel;
        } else if (nivel == 0) {
            toks.append({QString(c), false});
        }
        ++i;
    }
    auto palavra = [&](int k, const char *p) {
        return k < toks.size() && toks[k].nome && toks[k].t.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    };
    int from = -1;
    for (int k = 0; k < toks.size(); ++k) {
        // Under these words a result row need not stand for one stored row, so a key could not say
        // which row to write.
        if (palavra(k, "union") || palavra(k, "distinct") || palavra(k, "group")) return QString();
        if (from < 0 && palavra(k, "from")) from = k;
    }
    if (from < 0 || from + 1 >= toks.size() || !toks[from + 1].nome) return QString();
    const QString tabela = toks[from + 1].t;
    if (!identificadorValido(tabela)) return QString();
    // Words that close the table list. Other words after the table, such as an alias, are passed
    // over, while a comma, parenthesis or join met before one of these means several sources.
    // "from cliente c where id=1" gives cliente; "from cliente c, pedido p" gives an empty name.
    static const char *fimDoFrom[] = {"where", "order", "limit", "having", "procedure", "for", "lock", "window", "into"};
    for (int k = from + 2; k < toks.size(); ++k) {
        bool fim = false;
        for (const char *f : fimDoFrom) fim = fim || palavra(k, f);
        if (fim || toks[k].t == QLatin1String(";")) break;
        if (toks[k].t == QLatin1String(",") || toks[k].t == QLatin1String("(") || palavra(k, "join") ||
            palavra(k, "straight_join"))
            return QString();
    }
    return tabela;
}

}  // namespace

// ---------------------------------------------------------------------------------------

struct Dataset::Dados {
    QSqlDatabase db;
    QString sql;
    QList<QPair<QString, QVariant>> parametros;
    // tabela() prefers the explicit name to the one found in the SQL. With both empty, CanModify
    // refuses every write.
    QString tabelaExplicita, tabelaSql, chave = QStringLiteral("Recno");
    bool somenteLeitura = false;

    DatasetState estado = DatasetState::Inactive;
    QSqlError erro;

    // Owns the fields. porNome, dados and calc hold bare pointers to the same objects, so they
    // have to be rebuilt whenever fields are dropped, as vincularCampos and Close do.
    std::vector<std::unique_ptr<Field>> campos;  // Index order
    QHash<QString, Field *> porNome;             // lower-case name
    // A field's m_slot is its position in one of these lists: dados for values that come from the
    // query, in the same order as the layout's slots, and calc for calculated ones.
    std::vector<Field *> dados, calc;            // by slot
    Layout layout;

    std::vector<QByteArray> linhas;
    // Runs parallel to linhas when there are calculated fields, so a row inserted into or erased
    // from one must be inserted into or erased from the other at the same index.
    std::vector<std::vector<QVariant>> calcCache;  // by stored row; empty = not computed
    // Ascending indexes into linhas. Post and Delete renumber the later entries when a stored row
    // is inserted or removed.
    std::vector<int> vis;                          // stored rows that pass the filter
    // Kept apart from vis being empty: a filter that matches nothing has this true and no rows,
    // while false means that all stored rows are visible.
    bool usaVis = false;

    int cur = -1;  // row of the view (with the insert slot while inserting)
    bool eof = true, bof = true;
    // View position of the row being inserted, -1 when there is none. nVis does not count that row
    // until Post has stored it.
    int insPos = -1;
    // edicao and calcEdicao are the buffers of the row in edit. calcTemp receives the values while
    // OnCalcFields runs and is then copied to the cache or to calcEdicao.
    std::vector<QVariant> edicao, calcEdicao, calcTemp;
    bool modificado = false;
    int leitura = -1;  // row the fields read: -1 current, -2 edit buffer, else stored row

    QString filtro;
    std::unique_ptr<ExpressaoFiltro> expr;
    bool filtrado = false;
    unsigned opcoesFiltro = 0;

    // A nesting count and not a flag: each DisableControls needs its own EnableControls before the
    // views are told of changes again.
    int desligados = 0;

    std::vector<std::pair<QPointer<QObject>, ControleLigado>> controles;
    bool entregando = false;

    // The column list is kept until the connection, the statement or the update table changes;
    // each of those setters clears this.
    bool colunasLidas = false;
    QHash<QString, QString> colunas;  // lower-case -> name as the server gives it
    QString autoInc;

    std::vector<QString> textos;  // scratch of the encoder

    bool editando() const { return estado == DatasetState::Edit || estado == DatasetState::Insert; }
    int nVis() const { return usaVis ? int(vis.size()) : int(linhas.size()); }
    // Turns a view row into a stored-row index; v must lie from 0 to nVis() - 1.
    int arm(int v) const { return usaVis ? vis[size_t(v)] : v; }
    int armAtual() const {
        // While inserting, the view row at cur has no stored row yet. Without this test the caller
        // would get the row whose place it took.
        if (cur < 0 || estado == DatasetState::Insert) return -1;
        return cur < nVis() ? arm(cur) : -1;
    }
    QString tabela() const { return tabelaExplicita.isEmpty() ? tabelaSql : tabelaExplicita; }
};

namespace {
// Points the fields at another row for a while.
class Leitura {
public:
    Leitura(int &alvo, int linha) : m_alvo(alvo), m_antes(alvo) { alvo = linha; }
    // Puts back the value found at construction and not a plain -1, so one reading can nest inside
    // another, as when a filter reads a calculated field. It also runs when a handler throws.
    ~Leitura() { m_alvo = m_antes; }
    Leitura(const Leitura &) = delete;
    Leitura &operator=(const Leitura &) = delete;

private:
    int &m_alvo;
    int m_antes;
};

// Holds the dataset in CalcFields while a handler runs. valorCampo and gravarCampo then use
// calcTemp for calculated fields, and an assignment to a data field is only logged. The earlier
// state returns even when the handler throws.
class EstadoCalculo {
public:
    EstadoCalculo(DatasetState &e) : m_e(e), m_antes(e) { e = DatasetState::CalcFields; }
    ~EstadoCalculo() { m_e = m_antes; }
    EstadoCalculo(const EstadoCalculo &) = delete;
    EstadoCalculo &operator=(const EstadoCalculo &) = delete;

private:
    DatasetState &m_e;
    DatasetState m_antes;
};
}  // namespace

Dataset::Dataset(QObject *parent) : QObject(parent), d(std::make_unique<Dados>()) {}

Dataset::Dataset(const QSqlDatabase &conexao, QObject *parent) : Dataset(parent) { d->db = conexao; }

// Defined here because the unique_ptr can destroy Dados only where that type is complete.
Dataset::~Dataset() = default;

// ---------------------------------------------------------------------------------------
// Statement and target

QSqlDatabase Dataset::Connection() const { return d->db; }

void Dataset::SetConnection(const QSqlDatabase &conexao) {
    // Closing first lets pending text and the close handlers run while the old connection is still
    // in place.
    Close();
    d->db = conexao;
    d->colunasLidas = false;
}

const QString &Dataset::Sql() const { return d->sql; }

void Dataset::SetSql(const QString &sql) {
    Close();
    d->sql = sql;
    // Worked out again at each change of statement, so the update table follows the SQL unless an
    // explicit one was set.
    d->tabelaSql = tabelaDaConsulta(sql);
    d->colunasLidas = false;
}

void Dataset::SetParam(const QString &nome, const QVariant &valor) {
    // Names are kept with their colon, so "id" and ":id" are the same parameter; a second value
    // for a name replaces the first.
    const QString n = nome.startsWith(QLatin1Char(':')) ? nome : QLatin1Char(':') + nome;
    for (auto &p : d->parametros)
        if (p.first == n) { p.second = valor; return; }
    d->parametros.append({n, valor});
}

void Dataset::ClearParams() { d->parametros.clear(); }

QString Dataset::UpdateTable() const { return d->tabela(); }

bool Dataset::SetUpdateTable(const QString &tabela) {
    // An empty name is accepted and returns to the table found in the SQL.
    if (!tabela.isEmpty() && !identificadorValido(tabela)) return false;
    d->tabelaExplicita = tabela;
    d->colunasLidas = false;
    return true;
}

const QString &Dataset::KeyField() const { return d->chave; }

bool Dataset::SetKeyField(const QString &campo) {
    if (!identificadorValido(campo)) return false;
    d->chave = campo;
    return true;
}

bool Dataset::ReadOnly() const { return d->somenteLeitura; }
void Dataset::SetReadOnly(bool somenteLeitura) { d->somenteLeitura = somenteLeitura; }

// Update and delete address a row by its key, so the key must be among the query's data fields.
// After Close only declared fields are left, and an undeclared key makes this false until the next
// opening.
bool Dataset::CanModify() const {
    if (d->somenteLeitura || d->tabela().isEmpty()) return false;
    const Field *k = FindField(d->chave);
    return k && !k->Calculated();
}

// ---------------------------------------------------------------------------------------
// Opening

bool Dataset::Active() const { return d->estado != DatasetState::Inactive; }
DatasetState Dataset::State() const { return d->estado; }
const QSqlError &Dataset::LastError() const { return d->erro; }

// By value: a handler may rebind or clear its own event while it runs.
void Dataset::disparar(DatasetHandler h) {
    if (h) h(*this);
}

void Dataset::verificarAtivo() const {
    if (d->estado == DatasetState::Inactive) {
        ReportError(QStringLiteral("Operação em uma consulta fechada."));
        throw EAbort();
    }
}

// Does not return. The text goes to LastError and to the reporter, so whoever catches the EAbort
// has no message left to show.
void Dataset::falhar(const QString &texto) {
    d->erro = QSqlError(QString(), texto, QSqlError::UnknownError);
    ReportError(texto);
    throw EAbort();
}

bool Dataset::Open() { return abrir(nullptr); }

bool Dataset::Reopen(const QSqlDatabase &conexao, const QString &sql) {
    // Reading ahead is done only for an open dataset without parameters that stays on the same
    // connection. In other cases it is closed, rebound and opened the ordinary way.
    if (!Active() || !d->parametros.isEmpty() || conexao.connectionName() != d->db.connectionName()) {
        SetConnection(conexao);
        SetSql(sql);
        return Open();
    }
    const QString anterior = d->sql;
    d->sql = sql;
    QSqlQuery q(conexao);
    const bool lida = lerConsulta(q);
    // Close and its handlers run with the statement their rows came from; SetSql then installs the
    // new one and derives its table.
    d->sql = anterior;
    Close();
    SetSql(sql);
    // The executed query is handed on, so the statement is not sent twice. After a failed read the
    // dataset stays closed with the new SQL set and the reason in LastError.
    if (lida) return abrir(&q);
    d->erro = q.lastError();
    return false;
}

// lida is a query that was already executed, or null to send the statement from here. An open
// dataset returns true at once without reading again. When the query fails, the result is false
// and BeforeOpen is the only event that has run.
bool Dataset::abrir(QSqlQuery *lida) {
    if (Active()) return true;
    disparar(BeforeOpen);
    if (!executarConsulta(false, lida)) return false;
    // State and cursor are settled before the signals go out, because listeners may read values as
    // soon as they hear one.
    d->estado = DatasetState::Browse;
    d->cur = d->nVis() > 0 ? 0 : -1;
    d->bof = true;
    d->eof = d->nVis() == 0;
    // Fields were replaced: views hear of it even with the controls off.
    Q_EMIT reset();
    Q_EMIT stateChanged();
    Q_EMIT currentChanged(d->cur);
    disparar(AfterOpen);
    if (!IsEmpty()) disparar(AfterScroll);
    return true;
}

// The statement sent; a read the user gave up ends the handler, the dataset untouched.
bool Dataset::lerConsulta(QSqlQuery &q) {
    // The rows are copied into linhas in one pass, so the driver need not be able to step back.
    q.setForwardOnly(true);
    // The whole result comes in the call: the rows are read afterwards without the server.
    const bool ok = PelaLeitura(d->db, [&] {
        // Without parameters the text is executed as it stands, and a colon in it is not taken for
        // a placeholder.
        if (d->parametros.isEmpty()) return q.exec(d->sql);
        if (!q.prepare(d->sql)) return false;
        for (const auto &p : d->parametros) q.bindValue(p.first, p.second);
        return q.exec();
    });
    // Only a call marked as given up throws. Any other failure returns false and leaves the
    // message to the caller.
    if (!ok && DesistidaRegistrada(QStringLiteral("Leitura"), q.lastError())) throw EAbort();
    return ok;
}

// With manterCampos, as Refresh asks, the Field objects and the layout stay and only the rows
// change. Rows are gathered in a local vector and moved into place at the end, so a read that
// fails halfway leaves the earlier ones there.
bool Dataset::executarConsulta(bool manterCampos, QSqlQuery *lida) {
    d->erro = QSqlError();
    if (!d->db.isValid()) {
        d->erro = QSqlError(QString(), QStringLiteral("Consulta sem conexão."), QSqlError::ConnectionError);
        return false;
    }
    QSqlQuery propria(d->db);
    QSqlQuery &q = lida ? *lida : propria;
    if (!lida && !lerConsulta(q)) {
        d->erro = q.lastError();
        return false;
    }
    if (!q.isSelect()) {
        d->erro = QSqlError(QString(), QStringLiteral("A instrução não devolve linhas."), QSqlError::StatementError);
        return false;
    }
    const QSqlRecord registro = q.record();
    // Columns of the data fields, checked before anything changes.
    if (manterCampos) {
        for (Field *f : d->dados)
            if (registro.indexOf(f->m_nome) < 0) {
                d->erro = QSqlError(QString(), QStringLiteral("Campo '%1' não encontrado.").arg(f->m_nome),
                                    QSqlError::StatementError);
                return false;
            }
    } else {
        for (const auto &f : d->campos)
            if (f->m_declarado && !f->m_calculado && registro.indexOf(f->m_nome) < 0) {
                d->erro = QSqlError(QString(), QStringLiteral("Campo '%1' não encontrado.").arg(f->m_nome),
                                    QSqlError::StatementError);
                return false;
            }
        vincularCampos(registro);
    }
    std::vector<int> coluna(d->dados.size());
    // Columns are found by name once, before the rows are read, because declared fields may follow
    // another order than the query's columns.
    for (size_t s = 0; s < d->dados.size(); ++s) coluna[s] = registro.indexOf(d->dados[s]->m_nome);

    std::vector<QByteArray> linhas;
    // size() is -1 when the driver cannot tell the number of rows; the rows are then stored
    // without a reservation.
    if (q.size() > 0) linhas.reserve(size_t(q.size()));
    std::vector<QVariant> valores(d->dados.size());
    const size_t n = valores.size();
    while (q.next()) {
        for (size_t s = 0; s < n; ++s) valores[s] = q.value(coluna[s]);
        linhas.push_back(codificar(d->layout, valores.data(), d->textos));
    }
    // next() returns false at the end and on a failure alike; only the error tells a complete
    // result from one cut short.
    if (q.lastError().isValid()) {
        d->erro = q.lastError();
        return false;
    }
    d->linhas = std::move(linhas);
    d->calcCache.clear();
    // One empty entry a row: the values are computed by calcularLinha when a row is first read.
    if (!d->calc.empty()) d->calcCache.resize(d->linhas.size());
    d->insPos = -1;
    d->edicao.clear();
    d->modificado = false;
    aplicarFiltro();
    return true;
}

// Settles the field list of this opening. With no declared data field, each distinct column name
// gets a field, placed ahead of the declared calculated ones; with at least one declared, only
// declared fields are used. Slots, the name lookup and the layout are then rebuilt from that list.
void Dataset::vincularCampos(const QSqlRecord &registro) {
    // Fields of the previous opening that were not declared go; declared ones stay.
    std::vector<std::unique_ptr<Field>> ficam;
    bool declarouDados = false;
    for (auto &f : d->campos)
        if (f->m_declarado) {
            declarouDados = declarouDados || !f->m_calculado;
            ficam.push_back(std::move(f));
        }
    d->campos.clear();
    if (!declarouDados) {
        for (int i = 0; i < registro.count(); ++i) {
            const QSqlField c = registro.field(i);
            bool repetido = false;
            // Compared without case because the keys of porNome are in lower case. Of two columns
            // with the same name the first gets the field, and a declared calculated field hides a
            // column of its name.
            for (const auto &f : ficam) repetido = repetido || f->m_nome.compare(c.name(), Qt::CaseInsensitive) == 0;
            for (const auto &f : d->campos) repetido = repetido || f->m_nome.compare(c.name(), Qt::CaseInsensitive) == 0;
            if (repetido) continue;
            const FieldType tipo = tipoDoResultado(c);
            int tamanho = 0;
            // Only a text column has a length in characters: a time or a number read as text does not.
            static const QList<int> colunasTexto{15 /* varchar */, 252 /* text, blob */, 253 /* var string */,
                                                 254 /* char */};
            if ((tipo == FieldType::String || tipo == FieldType::Memo) &&
                (c.typeID() < 0 || colunasTexto.contains(c.typeID()))) {
                // Lengths come in bytes of the connection's character set (up to 4 a character).
                tamanho = c.length() > 0 ? int(c.length() / 4) : 0;
                // A length under 4 bytes divides to 0 and is kept as it came: 200 bytes give 50, 3
                // bytes give 3.
                if (tamanho == 0 && c.length() > 0) tamanho = int(c.length());
            }
            d->campos.push_back(std::unique_ptr<Field>(new Field(this, c.name(), tipo, tamanho, false)));
            // The driver hands a time column over as text (its range passes a day's); what is
            // typed there is still a time of day, not any text.
            if (tipo == FieldType::String && c.typeID() == 11 /* time */) d->campos.back()->SetTipo(TipoEntrada::Hora());
        }
    }
    for (auto &f : ficam) d->campos.push_back(std::move(f));
    // Declared data fields of unknown type take the column's.
    d->porNome.clear();
    d->dados.clear();
    d->calc.clear();
    std::vector<FieldType> tipos;
    for (auto &f : d->campos) {
        d->porNome.insert(f->m_nome.toLower(), f.get());
        if (f->m_calculado) {
            f->m_slot = int(d->calc.size());
            d->calc.push_back(f.get());
            continue;
        }
        f->m_coluna = registro.indexOf(f->m_nome);
        // A type declared as something else stays, and codificar converts the column's values to
        // it.
        if (f->m_tipo == FieldType::Unknown && f->m_coluna >= 0) f->m_tipo = tipoDoResultado(registro.field(f->m_coluna));
        // The decimals a number column keeps (a double reports none it keeps).
        if (f->m_tipo == FieldType::Float && f->m_coluna >= 0) {
            const int casas = registro.field(f->m_coluna).precision();
            f->m_casas = casas >= 0 && casas <= 30 ? casas : -1;
        }
        // The slot is the position in dados, and tipos is filled in step with it. The layout and
        // the encoded rows depend on both having the same order.
        f->m_slot = int(d->dados.size());
        d->dados.push_back(f.get());
        tipos.push_back(f->m_tipo);
    }
    // Rows encoded under an earlier layout could not be decoded after this. Fields are bound only
    // while opening, when no rows are stored.
    d->layout.montar(std::move(tipos));
}

void Dataset::Close() {
    if (!Active()) return;
    EntregarTextoPendente();
    disparar(BeforeClose);
    // Close does not post a row in edit: its buffer is cleared with the rest, so whoever wants it
    // saved must Post before. BeforeClose was the last event with the rows still present.
    d->estado = DatasetState::Inactive;
    d->linhas.clear();
    d->linhas.shrink_to_fit();
    d->calcCache.clear();
    d->vis.clear();
    d->usaVis = false;
    d->edicao.clear();
    d->calcEdicao.clear();
    d->insPos = -1;
    d->cur = -1;
    d->eof = d->bof = true;
    d->modificado = false;
    // Undeclared fields are destroyed here, so a pointer to one of them, from FindField or Fields,
    // must not be used past Close.
    std::vector<std::unique_ptr<Field>> ficam;
    for (auto &f : d->campos)
        if (f->m_declarado) ficam.push_back(std::move(f));
    d->campos = std::move(ficam);
    d->porNome.clear();
    d->dados.clear();
    d->calc.clear();
    for (auto &f : d->campos) d->porNome.insert(f->m_nome.toLower(), f.get());
    Q_EMIT reset();
    Q_EMIT stateChanged();
    disparar(AfterClose);
}

// Reads the rows again and returns to the same record by its key or, when that is not found, to
// the same position. An edit with changes is posted first. Signals go out as for a reset, but no
// scroll handler is called.
bool Dataset::Refresh() {
    verificarAtivo();
    CheckBrowseMode();
    const Field *k = FindField(d->chave);
    QVariant chave;
    // Decoded before the query runs, because executarConsulta replaces the rows the key is read
    // from.
    if (k && !k->m_calculado && d->armAtual() >= 0) chave = decodificar(d->layout, d->linhas[size_t(d->armAtual())], k->m_slot);
    const int antes = d->cur;
    if (!executarConsulta(true)) {
        ReportError(QStringLiteral("Não foi possível reler os dados: ") + d->erro.text());
        return false;
    }
    int novo = -1;
    if (!chave.isNull())
        for (int v = 0; v < d->nVis(); ++v)
            if (iguais(decodificar(d->layout, d->linhas[size_t(d->arm(v))], k->m_slot), chave)) { novo = v; break; }
    // The old position is limited to the last row: from row 12, with 10 rows now read, the cursor
    // goes to 9. A position of -1 becomes 0 when rows have appeared.
    if (novo < 0) novo = qMin(antes, d->nVis() - 1);
    d->cur = d->nVis() > 0 ? qMax(novo, 0) : -1;
    d->eof = d->bof = d->nVis() == 0;
    if (!d->desligados) {
        Q_EMIT reset();
        Q_EMIT currentChanged(d->cur);
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Fields

Field *Dataset::AddField(const QString &nome, FieldType tipo, int tamanho) {
    // A name that exists gives back its field unchanged: type and size are ignored, and a field
    // made by an opening does not become a declared one.
    if (Field *f = FindField(nome)) return f;
    auto f = std::unique_ptr<Field>(new Field(this, nome, tipo, tamanho, false));
    // Declared fields survive Close, and once a data field is declared the next opening makes no
    // automatic ones. A field added while open gets its slot at that next opening.
    f->m_declarado = true;
    Field *r = f.get();
    // Declared data fields go before the calculated ones.
    auto pos = d->campos.end();
    for (auto it = d->campos.begin(); it != d->campos.end(); ++it)
        if ((*it)->m_calculado) { pos = it; break; }
    d->campos.insert(pos, std::move(f));
    d->porNome.insert(nome.toLower(), r);
    campoMudou();
    return r;
}

Field *Dataset::AddCalcField(const QString &nome, FieldType tipo, int tamanho) {
    if (Field *f = FindField(nome)) return f;
    auto f = std::unique_ptr<Field>(new Field(this, nome, tipo, tamanho, true));
    f->m_declarado = true;
    Field *r = f.get();
    d->campos.push_back(std::move(f));
    d->porNome.insert(nome.toLower(), r);
    if (Active()) {
        // Added to an open dataset: values are computed from now on.
        r->m_slot = int(d->calc.size());
        d->calc.push_back(r);
        // Rows computed before lack the new field's value, so the whole cache is emptied and
        // filled again as rows are read.
        d->calcCache.assign(d->linhas.size(), {});
        // The buffer has to grow as well, since gravarCampo indexes it by slot.
        if (d->editando()) calcularEdicao();
        if (!d->desligados) Q_EMIT reset();
    } else {
        campoMudou();
    }
    return r;
}

Field *Dataset::FindField(const QString &nome) const { return d->porNome.value(nome.toLower(), nullptr); }

// For names the code cannot do without: throws where FindField would return null.
Field *Dataset::FieldByName(const QString &nome) const {
    Field *f = FindField(nome);
    if (!f) throw std::invalid_argument(QStringLiteral("Campo '%1' não encontrado.").arg(nome).toStdString());
    return f;
}

Field *Dataset::Fields(int indice) const {
    return indice >= 0 && indice < int(d->campos.size()) ? d->campos[size_t(indice)].get() : nullptr;
}

int Dataset::FieldCount() const { return int(d->campos.size()); }

QList<Field *> Dataset::FieldList() const {
    QList<Field *> r;
    for (const auto &f : d->campos) r << f.get();
    return r;
}

int Dataset::indiceCampo(const Field *f) const {
    for (size_t i = 0; i < d->campos.size(); ++i)
        if (d->campos[i].get() == f) return int(i);
    return -1;
}

// Changes only the order in campos. Slots, layout and rows stay where they are, so a field can be
// moved while the dataset is open. The position is clamped to the list, and a field of another
// dataset is ignored.
void Dataset::moverCampo(Field *f, int indice) {
    const int atual = indiceCampo(f);
    if (atual < 0) return;
    indice = qBound(0, indice, int(d->campos.size()) - 1);
    if (indice == atual) return;
    auto p = std::move(d->campos[size_t(atual)]);
    d->campos.erase(d->campos.begin() + atual);
    // The position counts in the list after the removal, so the field ends exactly there: moving A
    // from 0 to 2 in A, B, C gives B, C, A.
    d->campos.insert(d->campos.begin() + indice, std::move(p));
    campoMudou();
}

void Dataset::campoMudou() {
    if (!d->desligados) Q_EMIT fieldsChanged();
}

// ---------------------------------------------------------------------------------------
// Values

QVariant Dataset::valorCampo(const Field &f) const {
    // A row read while opening (the filter of the rows) has values before the state is set.
    if (f.m_slot < 0 || (d->estado == DatasetState::Inactive && d->leitura < 0)) return QVariant();
    // An explicit stored row wins even during an edit, so filters and searches see stored values.
    // -2 asks for the buffer, and -1 means the current row, which is the buffer while editing.
    const bool buffer = d->leitura == -2 || (d->leitura == -1 && d->editando());
    if (f.m_calculado) {
        // Gives back what the running handler has assigned so far, so one calculated field can
        // build on another set before it.
        if (d->estado == DatasetState::CalcFields) return d->calcTemp[size_t(f.m_slot)];
        if (buffer) return size_t(f.m_slot) < d->calcEdicao.size() ? d->calcEdicao[size_t(f.m_slot)] : QVariant();
        const int r = d->leitura >= 0 ? d->leitura : d->armAtual();
        if (r < 0) return QVariant();
        calcularLinha(r);
        return d->calcCache[size_t(r)][size_t(f.m_slot)];
    }
    if (buffer) return d->edicao[size_t(f.m_slot)];
    const int r = d->leitura >= 0 ? d->leitura : d->armAtual();
    if (r < 0) return QVariant();
    return decodificar(d->layout, d->linhas[size_t(r)], f.m_slot);
}

// The value as last read or stored, whatever the buffer holds; a row being inserted has none and
// gives null. Calculated fields keep no earlier value and give the present one.
QVariant Dataset::valorAntigo(const Field &f) const {
    if (f.m_calculado || f.m_slot < 0) return valorCampo(f);
    if (d->estado == DatasetState::Insert) return QVariant();
    const int r = d->armAtual();
    return r < 0 ? QVariant() : decodificar(d->layout, d->linhas[size_t(r)], f.m_slot);
}

// Computes a row once and remembers the result; emptying the row's cache entry forces a new run.
// Merely reading a field can lead here, hence a const method and the cast for the handler.
void Dataset::calcularLinha(int r) const {
    if (!d->calcCache[size_t(r)].empty()) return;
    auto *eu = const_cast<Dataset *>(this);
    d->calcTemp.assign(d->calc.size(), QVariant());
    if (const DatasetHandler calcular = OnCalcFields) {
        // Points the data fields at the row being computed, which need not be the current one.
        Leitura l(d->leitura, r);
        EstadoCalculo e(d->estado);
        try {
            calcular(*eu);
        } catch (const EAbort &) {
        } catch (const std::exception &ex) {
            qWarning("OnCalcFields: %s", ex.what());
        }
    }
    // Stored even when the handler threw or none is set, so a failing handler runs once for a row
    // and not at each read.
    d->calcCache[size_t(r)] = d->calcTemp;
}

// The same run for the edit buffer, read through -2. It is repeated after each stored value,
// because any data field may feed a calculated one.
void Dataset::calcularEdicao() {
    d->calcTemp.assign(d->calc.size(), QVariant());
    const DatasetHandler calcular = OnCalcFields;
    if (calcular && !d->calc.empty()) {
        Leitura l(d->leitura, -2);
        EstadoCalculo e(d->estado);
        try {
            calcular(*this);
        } catch (const EAbort &) {
        } catch (const std::exception &ex) {
            qWarning("OnCalcFields: %s", ex.what());
        }
    }
    d->calcEdicao = d->calcTemp;
}

// Converts the value to the field's type, refusing with a message what cannot be converted, and
// then stores it in calcTemp, among the calculated values or in the edit buffer, by state and kind
// of field. OnValidate and OnChange run only for the edit buffer.
void Dataset::gravarCampo(Field &f, const QVariant &valor) {
    verificarAtivo();
    QVariant v;
    if (!ConverterValor(valor, f.m_tipo, v))
        falhar(QStringLiteral("'%1' não é um valor válido para %2.").arg(valor.toString(), f.DisplayLabel()));
    // Tested ahead of the editing states, because EstadoCalculo has replaced Edit or Insert while
    // the handler runs.
    if (d->estado == DatasetState::CalcFields) {
        // Computing calculated values: stored data is never changed from here.
        if (f.m_calculado) d->calcTemp[size_t(f.m_slot)] = v;
        else qWarning("OnCalcFields tried to change the data field %s", qPrintable(f.m_nome));
        return;
    }
    // A calculated field can be set outside OnCalcFields without starting an edit; the value lasts
    // until the row is next computed.
    if (f.m_calculado) {
        if (d->editando()) {
            d->calcEdicao[size_t(f.m_slot)] = v;
        } else if (d->armAtual() >= 0) {
            calcularLinha(d->armAtual());
            d->calcCache[size_t(d->armAtual())][size_t(f.m_slot)] = v;
        }
        emitirMudanca(d->cur);
        return;
    }
    // Assigning to a data field starts the edit by itself. With no rows, Edit begins a new one; a
    // dataset that cannot be modified ends here with EAbort.
    if (d->estado == DatasetState::Browse) Edit();
    if (!d->editando()) return;
    const size_t s = size_t(f.m_slot);
    // The handlers run with the new value already in the buffer, so they read it through the
    // field; this copy puts the earlier one back if they refuse it.
    const QVariant anterior = d->edicao[s];
    d->edicao[s] = v;
    d->modificado = true;
    try {
        if (const auto validar = f.OnValidate) validar(f);
        if (const auto mudou = f.OnChange) mudou(f);
    } catch (...) {
        // Refused: the typed value goes, unless the handler stored another one.
        if (d->editando() && iguais(d->edicao[s], v)) d->edicao[s] = anterior;
        if (d->editando()) {
            calcularEdicao();
            emitirMudanca(d->cur);
        }
        throw;
    }
    // A handler may have posted or cancelled the row, and the buffer is then gone.
    if (d->editando()) {
        calcularEdicao();
        emitirMudanca(d->cur);
    }
}

// With the controls off no single row is announced, because EnableControls resets the views as a
// whole.
void Dataset::emitirMudanca(int linha) {
    if (!d->desligados && linha >= 0) Q_EMIT rowChanged(linha);
}

// ---------------------------------------------------------------------------------------
// Navigation

bool Dataset::Eof() const { return d->eof; }
bool Dataset::Bof() const { return d->bof; }
int Dataset::RecordCount() const { return Active() ? d->nVis() : 0; }
// A row being inserted keeps the dataset from being empty, though RecordCount does not include it
// yet.
bool Dataset::IsEmpty() const { return RecordCount() == 0 && d->estado != DatasetState::Insert; }
int Dataset::RecNo() const { return d->cur + 1; }

void Dataset::mover(int v, bool eventos) {
    if (eventos) disparar(BeforeScroll);
    d->cur = v;
    if (!d->desligados) Q_EMIT currentChanged(v);
    if (eventos) disparar(AfterScroll);
}

void Dataset::First() {
    verificarAtivo();
    CheckBrowseMode();
    disparar(BeforeScroll);
    d->cur = d->nVis() > 0 ? 0 : -1;
    d->bof = true;
    d->eof = d->nVis() == 0;
    if (!d->desligados) Q_EMIT currentChanged(d->cur);
    disparar(AfterScroll);
}

void Dataset::Last() {
    verificarAtivo();
    CheckBrowseMode();
    disparar(BeforeScroll);
    d->cur = d->nVis() - 1;
    d->eof = true;
    d->bof = d->nVis() == 0;
    if (!d->desligados) Q_EMIT currentChanged(d->cur);
    disparar(AfterScroll);
}

// Returns the rows really moved. Eof and Bof are set only by a step that goes past an edge: with 5
// rows and cur at 3, MoveBy(1) lands on 4, returns 1 and leaves Eof false, while MoveBy(4) lands
// on 4 as well, returns 1 and sets Eof.
int Dataset::MoveBy(int distancia) {
    verificarAtivo();
    CheckBrowseMode();
    disparar(BeforeScroll);
    int movido = 0;
    const int n = d->nVis();
    // At Eof a further step ahead moves nothing and only fires the scroll events; a step back is
    // still taken.
    if ((distancia > 0 && !d->eof) || (distancia < 0 && !d->bof)) {
        d->eof = d->bof = false;
        const int alvo = d->cur + distancia;
        if (alvo >= n) { movido = n - 1 - d->cur; d->cur = n - 1; d->eof = true; }
        else if (alvo < 0) { movido = -d->cur; d->cur = n > 0 ? 0 : -1; d->bof = true; }
        else { movido = distancia; d->cur = alvo; }
        if (n == 0) d->eof = d->bof = true;
        if (movido && !d->desligados) Q_EMIT currentChanged(d->cur);
    }
    disparar(AfterScroll);
    return movido;
}

void Dataset::Next() { MoveBy(1); }
void Dataset::Prior() { MoveBy(-1); }

void Dataset::SetRecNo(int recno) {
    verificarAtivo();
    CheckBrowseMode();
    const int v = qBound(0, recno - 1, d->nVis() - 1);
    // Asking for the row that is already current fires no event and leaves Eof and Bof as they
    // were.
    if (d->nVis() == 0 || v == d->cur) return;
    d->eof = d->bof = false;
    mover(v, true);
}

namespace {
// Compares one field with one sought value. Text fields, and any field under LocatePartialKey, are
// compared as text; for the others the sought value is first converted to the field's type. A null
// target matches only a null field, and a target that cannot be converted matches nothing.
bool confere(const Field *f, const QVariant &valor, const QVariant &alvo, unsigned opcoes) {
    if (alvo.isNull()) return valor.isNull();
    const FieldType t = f->DataType();
    const bool texto = t == FieldType::String || t == FieldType::Memo || t == FieldType::Unknown;
    if (texto || (opcoes & LocatePartialKey)) {
        const QString s = TextoValor(valor, t);
        const QString a = alvo.toString();
        const Qt::CaseSensitivity cs = (opcoes & LocateCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return (opcoes & LocatePartialKey) ? s.startsWith(a, cs) : s.compare(a, cs) == 0;
    }
    if (valor.isNull()) return false;
    QVariant tipado;
    if (!ConverterValor(alvo, t, tipado) || tipado.isNull()) return false;
    if (t == FieldType::Float || t == FieldType::Integer || t == FieldType::LargeInt)
        return valor.toDouble() == tipado.toDouble();
    return valor == tipado;
}
}  // namespace

bool Dataset::Locate(const QString &campos, const QVariant &valor, unsigned opcoes) {
    if (valor.metaType().id() == QMetaType::QVariantList) return Locate(campos, valor.toList(), opcoes);
    return Locate(campos, QVariantList{valor}, opcoes);
}

// Searches the visible rows from the first one, wherever the cursor is, and moves only when all
// the named fields match. A value missing from the list counts as null, and an unknown field name
// throws from FieldByName.
bool Dataset::Locate(const QString &campos, const QVariantList &valores, unsigned opcoes) {
    verificarAtivo();
    CheckBrowseMode();
    QList<Field *> fs;
    for (const QString &n : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) fs << FieldByName(n.trimmed());
    disparar(BeforeScroll);
    int achada = -1;
    for (int v = 0; achada < 0 && v < d->nVis(); ++v) {
        // Points the fields at the candidate without touching cur, so the views do not follow the
        // search.
        Leitura l(d->leitura, d->arm(v));
        bool ok = true;
        for (int i = 0; ok && i < fs.size(); ++i) ok = confere(fs[i], fs[i]->Value(), valores.value(i), opcoes);
        if (ok) achada = v;
    }
    if (achada < 0) return false;
    d->eof = d->bof = false;
    d->cur = achada;
    if (!d->desligados) Q_EMIT currentChanged(achada);
    disparar(AfterScroll);
    return true;
}

// Finds a row as Locate does, on whole values and with case, but leaves the cursor, any edit and
// the events alone. One result field gives its value and several give a list. No match gives a
// null, the same answer as a matching row whose value is null.
QVariant Dataset::Lookup(const QString &campos, const QVariantList &valores, const QString &campoResultado) const {
    if (!Active()) return QVariant();
    QList<Field *> fs;
    for (const QString &n : campos.split(QLatin1Char(';'), Qt::SkipEmptyParts)) fs << FieldByName(n.trimmed());
    QList<Field *> rs;
    for (const QString &n : campoResultado.split(QLatin1Char(';'), Qt::SkipEmptyParts)) rs << FieldByName(n.trimmed());
    for (int v = 0; v < d->nVis(); ++v) {
        Leitura l(d->leitura, d->arm(v));
        bool ok = true;
        for (int i = 0; ok && i < fs.size(); ++i) ok = confere(fs[i], fs[i]->Value(), valores.value(i), 0);
        if (!ok) continue;
        if (rs.size() == 1) return rs[0]->Value();
        QVariantList r;
        for (Field *f : rs) r << f->Value();
        return r;
    }
    return QVariant();
}

// ---------------------------------------------------------------------------------------
// Editing

bool Dataset::Modified() const { return d->modificado; }

// Run before moves, filters and rereads, so the buffer does not outlive its row: a changed row is
// posted, an untouched one cancelled. Post may throw EAbort, which stops the command that called.
void Dataset::CheckBrowseMode() {
    verificarAtivo();
    // Comes first because text still in a control can start an edit or set the modified flag
    // tested below.
    EntregarTextoPendente();
    if (!d->editando()) return;
    if (d->modificado) Post();
    else Cancel();
}

void Dataset::Insert() { inserirNovo(false); }
void Dataset::Append() { inserirNovo(true); }

void Dataset::inserirNovo(bool noFim) {
    verificarAtivo();
    CheckBrowseMode();
    if (!CanModify()) falhar(QStringLiteral("Esta consulta não permite incluir registros."));
    disparar(BeforeInsert);
    disparar(BeforeScroll);
    const int n = d->nVis();
    const int antes = d->cur;
    // Insert takes the current row's place and pushes that row down in the view; Append, or a
    // dataset without a current row, puts the new one after the last. With 5 rows and cur at 2,
    // that is position 2 for Insert and 5 for Append.
    d->insPos = (noFim || n == 0 || d->cur < 0) ? n : d->cur;
    d->edicao.assign(d->dados.size(), QVariant());
    d->calcEdicao.assign(d->calc.size(), QVariant());
    d->estado = DatasetState::Insert;
    d->cur = d->insPos;
    d->eof = d->bof = false;
    if (!d->desligados) {
        Q_EMIT rowInserted(d->insPos);
        Q_EMIT stateChanged();
        Q_EMIT currentChanged(d->cur);
    }
    try {
        disparar(OnNewRecord);
    } catch (...) {
        // The views were already told of the new row, so a refusal has to withdraw it at the same
        // position before the exception goes on.
        const int pos = d->insPos;
        d->estado = DatasetState::Browse;
        d->insPos = -1;
        d->edicao.clear();
        d->cur = antes;
        d->eof = d->bof = d->nVis() == 0;
        if (!d->desligados) {
            Q_EMIT rowRemoved(pos);
            Q_EMIT stateChanged();
            Q_EMIT currentChanged(d->cur);
        }
        throw;
    }
    // Values set by OnNewRecord do not count as a change, so CheckBrowseMode cancels a new row
    // that nobody touched and does not post it.
    d->modificado = false;
    calcularEdicao();
    emitirMudanca(d->cur);
    disparar(AfterInsert);
    disparar(AfterScroll);
}

void Dataset::Edit() {
    verificarAtivo();
    if (d->editando()) return;
    // There is no row to edit, so a new one is started.
    if (d->nVis() == 0) {
        Insert();
        return;
    }
    if (!CanModify()) falhar(QStringLiteral("Esta consulta não permite alterar registros."));
    disparar(BeforeEdit);
    // Taken after BeforeEdit, so the row copied into the buffer is the one current once the
    // handler has run.
    const int r = d->armAtual();
    if (r < 0) return;
    d->edicao.resize(d->dados.size());
    for (size_t s = 0; s < d->dados.size(); ++s) d->edicao[s] = decodificar(d->layout, d->linhas[size_t(r)], int(s));
    if (!d->calc.empty()) {
        calcularLinha(r);
        d->calcEdicao = d->calcCache[size_t(r)];
    }
    d->estado = DatasetState::Edit;
    d->modificado = false;
    if (!d->desligados) Q_EMIT stateChanged();
    disparar(AfterEdit);
}

void Dataset::Cancel() {
    verificarAtivo();
    // Comes before the test for an edit, because a control can hold typed text, or a refusal mark
    // can be left over, while the row is still in Browse.
    DescartarTextoPendente();
    MarcarTextoRecusado(this, false);
    if (!d->editando()) return;
    disparar(BeforeCancel);
    // The handler may have ended the edit itself.
    if (!d->editando()) return;
    const bool inserindo = d->estado == DatasetState::Insert;
    const int pos = d->insPos;
    d->estado = DatasetState::Browse;
    d->edicao.clear();
    d->calcEdicao.clear();
    d->insPos = -1;
    d->modificado = false;
    if (inserindo) {
        const int n = d->nVis();
        // The row whose place the slot had taken becomes current again. With 5 rows, a slot at 2
        // leaves the cursor on 2, and one appended at 5 leaves it on 4.
        d->cur = n == 0 ? -1 : qMin(pos, n - 1);
        d->eof = d->bof = n == 0;
    }
    if (!d->desligados) {
        if (inserindo) Q_EMIT rowRemoved(pos);
        else emitirMudanca(d->cur);
        Q_EMIT stateChanged();
        if (inserindo) Q_EMIT currentChanged(d->cur);
    }
    disparar(AfterCancel);
}

// Checks, writes and only then stores the row in memory, so a throw before the server has accepted
// leaves the dataset in edit with its buffer.
void Dataset::Post() {
    verificarAtivo();
    // A control whose text was refused on the way (its notice shown) keeps the row unwritten:
    // the user is back in that control, and nothing is stored past the refusal.
    const int avisos = AvisosMostrados();
    EntregarTextoPendente();
    if ((AvisosMostrados() != avisos || TextoRecusado(this)) && d->editando()) {
        MarcarTextoRecusado(this, false);  // once: a value left refused and dropped does not block
        throw EAbort();
    }
    if (!d->editando()) return;
    // Runs before BeforePost, so a required value that handler would fill in comes too late for
    // this check. Text made only of blanks counts as empty.
    for (Field *f : d->dados)
        if (f->Required() && f->AsString().trimmed().isEmpty()) {
            MostrarCampoEmBranco(this, f);
            ReportError(f->DisplayLabel() + QStringLiteral(" não pode ficar em branco !!!"));
            throw EAbort();
        }
    disparar(BeforePost);
    if (!d->editando()) return;  // the handler ended the row itself
    if (verificacaoEscrita()) verificacaoEscrita()(d->db);
    escreverLinha();

    // Written: the buffer becomes the stored row.
    MarcarTextoRecusado(this, false);
    // Encoded after escreverLinha, which may have put the generated key and the values kept by the
    // server into the buffer.
    QByteArray linha = codificar(d->layout, d->edicao.data(), d->textos);
    int removida = -1;
    if (d->estado == DatasetState::Insert) {
        const int pos = d->insPos;
        // The new row goes before the stored row now visible at that position, or at the end. With
        // vis 1, 4, 6 and pos 1, r is 4: the old rows 4 and 6 become 5 and 7, and vis ends as 1,
        // 4, 5, 7 if the new row passes the filter.
        const int r = pos < d->nVis() ? d->arm(pos) : int(d->linhas.size());
        d->linhas.insert(d->linhas.begin() + r, std::move(linha));
        if (!d->calc.empty()) d->calcCache.insert(d->calcCache.begin() + r, d->calcEdicao);
        if (d->usaVis) {
            for (int &x : d->vis)
                if (x >= r) ++x;
            // Set before the filter runs, so OnFilterRecord meets the dataset in Browse and not
            // still in Insert.
            d->estado = DatasetState::Browse;
            if (passaFiltro(r, FilterHandler(OnFilterRecord))) d->vis.insert(d->vis.begin() + pos, r);
            else removida = pos;
        }
        d->cur = pos;
    } else {
        const int r = d->armAtual();
        d->linhas[size_t(r)] = std::move(linha);
        if (!d->calc.empty()) d->calcCache[size_t(r)] = d->calcEdicao;
        d->estado = DatasetState::Browse;
        // An edited row may stop matching the filter; it then leaves the view but stays in linhas.
        if (d->usaVis && !passaFiltro(r, FilterHandler(OnFilterRecord))) {
            removida = d->cur;
            d->vis.erase(d->vis.begin() + d->cur);
        }
    }
    d->estado = DatasetState::Browse;
    d->insPos = -1;
    d->edicao.clear();
    d->calcEdicao.clear();
    d->modificado = false;
    // When the row left the view, the one that took its place becomes current, or the last one.
    if (removida >= 0) {
        const int n = d->nVis();
        d->cur = n == 0 ? -1 : qMin(removida, n - 1);
        d->eof = d->bof = n == 0;
    }
    if (!d->desligados) {
        if (removida >= 0) Q_EMIT rowRemoved(removida);
        else emitirMudanca(d->cur);
        Q_EMIT stateChanged();
        Q_EMIT currentChanged(d->cur);
    }
    disparar(AfterPost);
}

// Changes the current stored row in memory only, with no edit, statement or event handler; the
// caller answers for the values being what the table holds. Does nothing during an edit, and
// passes over unknown names, calculated fields and values that cannot be converted.
void Dataset::AssumirGravados(const QVariantMap &valores) {
    verificarAtivo();
    const int r = d->armAtual();
    if (d->editando() || r < 0) return;
    std::vector<QVariant> linha(d->dados.size());
    for (size_t s = 0; s < linha.size(); ++s) linha[s] = decodificar(d->layout, d->linhas[size_t(r)], int(s));
    for (auto i = valores.cbegin(); i != valores.cend(); ++i) {
        Field *f = FindField(i.key());
        QVariant v;
        if (!f || f->m_calculado || !ConverterValor(i.value(), f->m_tipo, v)) continue;
        linha[size_t(f->m_slot)] = v;
    }
    // A text of another length shifts the bytes after it, so the whole row is encoded again.
    d->linhas[size_t(r)] = codificar(d->layout, linha.data(), d->textos);
    if (!d->calc.empty()) d->calcCache[size_t(r)].clear();
    emitirMudanca(d->cur);
}

// A single statement refused by a conflict left nothing behind, so it can go again.
bool Dataset::executarEscrita(QSqlQuery &q) {
    // There is no limit on attempts here: the policy gets the count, starting at 1, and must
    // return false at some point to end the loop.
    for (int tentativa = 1;; ++tentativa) {
        if (Executar(d->db, q)) return true;
        QSqlError erro = q.lastError();
        if (!politicaConflito() || !politicaConflito()(d->db, erro, tentativa)) {
            d->erro = erro;
            return false;
        }
    }
}

// Does not return. The failure goes to the delete or post handler, or to the reporter when none is
// set, and EAbort follows. A write the user gave up throws with no further message.
void Dataset::falharEscrita(const QSqlError &erro, bool exclusao) {
    d->erro = erro;
    const DatasetErrorHandler h = exclusao ? OnDeleteError : OnPostError;
    if (DesistidaRegistrada(exclusao ? QStringLiteral("Exclusão") : QStringLiteral("Gravação"), erro)) throw EAbort();
    if (h) {
        h(*this, erro);
    } else {
        ReportError((exclusao ? QStringLiteral("Não foi possível excluir o registro: ")
                              : QStringLiteral("Não foi possível gravar o registro: ")) +
                    erro.text());
    }
    throw EAbort();
}

void Dataset::lerColunas() {
    if (d->colunasLidas) return;
    QSqlQuery q(d->db);
    // The first read of a save reaches the server as its write does, and is waited for the same way.
    const QString sql = QStringLiteral("show columns from ") + citar(d->tabela());
    if (!PelaEscrita(d->db, [&q, &sql] { return q.exec(sql); })) falharEscrita(q.lastError(), false);
    d->colunas.clear();
    d->autoInc.clear();
    while (q.next()) {
        const QString nome = q.value(0).toString();
        d->colunas.insert(nome.toLower(), nome);
        // Column 0 of the answer is the name and column 5 the Extra text, where the server notes
        // auto_increment.
        if (q.value(5).toString().contains(QLatin1String("auto_increment"), Qt::CaseInsensitive)) d->autoInc = nome;
    }
    // Set only after the list was taken, so a read that failed is tried again at the next write.
    d->colunasLidas = true;
}

// Sends the buffer as an update of the changed columns or as an insert of the non-null ones, then
// reads the row back. It must run while the state is still Edit or Insert, since that picks the
// statement; the rows in memory are left to Post.
void Dataset::escreverLinha() {
    if (!CanModify()) falhar(QStringLiteral("Esta consulta não permite gravar registros."));
    const QString tabela = d->tabela();
    lerColunas();
    // CanModify has just made sure that this field exists and is not calculated.
    Field *chave = FindField(d->chave);
    const QString colChave = d->colunas.value(chave->m_nome.toLower());
    if (colChave.isEmpty())
        falhar(QStringLiteral("A chave %1 não é uma coluna de %2.").arg(d->chave, tabela));

    // Data fields that are columns of the table (aliases and expressions are not).
    std::vector<std::pair<Field *, QString>> gravaveis;
    for (Field *f : d->dados) {
        const QString c = d->colunas.value(f->m_nome.toLower());
        if (c.isEmpty()) continue;
        if (!identificadorValido(c)) falhar(QStringLiteral("Nome de coluna inválido: %1").arg(c));
        gravaveis.emplace_back(f, c);
    }
    const size_t sk = size_t(chave->m_slot);
    QSqlQuery q(d->db);
    if (d->estado == DatasetState::Edit) {
        const int r = d->armAtual();
        // The row is addressed by its key as stored and not as typed, so an edit that changes the
        // key itself still finds it.
        const QVariant chaveAntiga = decodificar(d->layout, d->linhas[size_t(r)], chave->m_slot);
        if (chaveAntiga.isNull()) falhar(QStringLiteral("Registro sem chave: não pode ser gravado."));
        QStringList sets;
        QVariantList valores;
        for (const auto &[f, c] : gravaveis) {
            const QVariant &novo = d->edicao[size_t(f->m_slot)];
            // Columns left as they were are not sent, so a change another station made to them is
            // not overwritten. With none changed, no update goes out.
            if (iguais(novo, decodificar(d->layout, d->linhas[size_t(r)], f->m_slot))) continue;
            sets << citar(c) + QStringLiteral("=?");
            valores << paraVincular(novo, f->m_tipo);
        }
        if (!sets.isEmpty()) {
            // A prepare that failed (a lost session, a wait given up) says why; its statement is not run.
            if (!Preparar(d->db, q, QStringLiteral("update ") + citar(tabela) + QStringLiteral(" set ") +
                                        sets.join(QLatin1Char(',')) + QStringLiteral(" where ") + citar(colChave) +
                                        QStringLiteral("=?")))
                falharEscrita(q.lastError(), false);
            for (const QVariant &v : valores) q.addBindValue(v);
            q.addBindValue(chaveAntiga);
            if (!executarEscrita(q)) falharEscrita(d->erro, false);
            // No row changed: either it holds these values already or another station deleted it.
            if (q.numRowsAffected() == 0) {
                QSqlQuery existe(d->db);
                if (!Preparar(d->db, existe, QStringLiteral("select 1 from ") + citar(tabela) + QStringLiteral(" where ") +
                                                 citar(colChave) + QStringLiteral("=?")))
                    falharEscrita(existe.lastError(), false);
                existe.addBindValue(chaveAntiga);
                if (!Executar(d->db, existe)) falharEscrita(existe.lastError(), false);
                if (!existe.next())
                    falharEscrita(QSqlError(QString(), QStringLiteral("O registro foi alterado ou excluído por outro usuário."),
                                            QSqlError::UnknownError),
                                  false);
            }
        }
    } else {
        QStringList cols, marcas;
        QVariantList valores;
        for (const auto &[f, c] : gravaveis) {
            const QVariant &v = d->edicao[size_t(f->m_slot)];
            if (v.isNull()) continue;  // the column's default applies
            cols << citar(c);
            marcas << QStringLiteral("?");
            valores << v;
        }
        if (!Preparar(d->db, q, QStringLiteral("insert into ") + citar(tabela) + QStringLiteral(" (") +
                                    cols.join(QLatin1Char(',')) + QStringLiteral(") values (") +
                                    marcas.join(QLatin1Char(',')) + QStringLiteral(")")))
            falharEscrita(q.lastError(), false);
        for (const QVariant &v : valores) q.addBindValue(v);
        if (!executarEscrita(q)) falharEscrita(d->erro, false);
        // The generated id is taken only for a key left null, and only when the key is the
        // auto_increment column; otherwise the id would belong to another column.
        if (d->edicao[sk].isNull()) {
            QVariant id = q.lastInsertId();
            QVariant tipado;
            if (id.isValid() && colChave.compare(d->autoInc, Qt::CaseInsensitive) == 0 &&
                ConverterValor(id, chave->m_tipo, tipado))
                d->edicao[sk] = tipado;
        }
    }
    // Read the stored row back: defaults, conversions and truncation show as kept.
    const QVariant chaveNova = d->edicao[sk];
    // Without a key the row cannot be found again, so the buffer stays as it was sent.
    if (chaveNova.isNull() || gravaveis.empty()) return;
    QStringList cols;
    for (const auto &[f, c] : gravaveis) cols << citar(c);
    QSqlQuery r(d->db);
    Preparar(d->db, r, QStringLiteral("select ") + cols.join(QLatin1Char(',')) + QStringLiteral(" from ") + citar(tabela) +
              QStringLiteral(" where ") + citar(colChave) + QStringLiteral("=?"));
    r.addBindValue(chaveNova);
    // The write has already succeeded by now, so a failed read here is no error: the row keeps the
    // values that were sent.
    if (!Executar(d->db, r) || !r.next()) return;
    for (size_t i = 0; i < gravaveis.size(); ++i) {
        QVariant v;
        if (ConverterValor(r.value(int(i)), gravaveis[i].first->m_tipo, v)) d->edicao[size_t(gravaveis[i].first->m_slot)] = v;
    }
    // Post stores calcEdicao in the cache, so it has to follow the values just read back.
    if (!d->calc.empty()) calcularEdicao();
}

// Deletes on the server first and in memory only once that has succeeded. A row still being
// inserted was never sent, so it is just cancelled.
void Dataset::Delete() {
    verificarAtivo();
    EntregarTextoPendente();
    if (d->estado == DatasetState::Insert) {
        Cancel();
        return;
    }
    if (d->nVis() == 0) return;
    if (!CanModify()) falhar(QStringLiteral("Esta consulta não permite excluir registros."));
    disparar(BeforeDelete);
    disparar(BeforeScroll);
    const int r = d->armAtual();
    if (r < 0) return;
    if (verificacaoEscrita()) verificacaoEscrita()(d->db);
    lerColunas();
    Field *chave = FindField(d->chave);
    const QString colChave = d->colunas.value(chave->m_nome.toLower());
    if (colChave.isEmpty()) falhar(QStringLiteral("A chave %1 não é uma coluna de %2.").arg(d->chave, d->tabela()));
    const QVariant valorChave = decodificar(d->layout, d->linhas[size_t(r)], chave->m_slot);
    if (valorChave.isNull()) falhar(QStringLiteral("Registro sem chave: não pode ser excluído."));
    QSqlQuery q(d->db);
    if (!Preparar(d->db, q, QStringLiteral("delete from ") + citar(d->tabela()) + QStringLiteral(" where ") +
                                citar(colChave) + QStringLiteral("=?")))
        falharEscrita(q.lastError(), true);
    q.addBindValue(valorChave);
    if (!executarEscrita(q)) falharEscrita(d->erro, true);

    const int pos = d->cur;
    // The cache loses the same index, and later entries of vis drop by one: deleting stored row 4
    // from vis 1, 4, 6 leaves 1, 5.
    d->linhas.erase(d->linhas.begin() + r);
    if (!d->calc.empty()) d->calcCache.erase(d->calcCache.begin() + r);
    if (d->usaVis) {
        d->vis.erase(d->vis.begin() + pos);
        for (int &x : d->vis)
            if (x > r) --x;
    }
    // An edit open on the deleted row ends with it, and only then has the state changed for the
    // views.
    const bool editava = d->estado == DatasetState::Edit;
    d->estado = DatasetState::Browse;
    d->edicao.clear();
    d->calcEdicao.clear();
    d->modificado = false;
    const int n = d->nVis();
    d->cur = n == 0 ? -1 : qMin(pos, n - 1);
    d->eof = d->bof = n == 0;
    if (!d->desligados) {
        Q_EMIT rowRemoved(pos);
        if (editava) Q_EMIT stateChanged();
        Q_EMIT currentChanged(d->cur);
    }
    disparar(AfterDelete);
    disparar(AfterScroll);
}

// ---------------------------------------------------------------------------------------
// Filter

const QString &Dataset::Filter() const { return d->filtro; }
bool Dataset::Filtered() const { return d->filtrado; }
unsigned Dataset::FilterOptions() const { return d->opcoesFiltro; }

// The text is parsed before anything is stored, so an invalid one throws with the earlier filter
// still in force. A blank text leaves no expression.
void Dataset::SetFilter(const QString &filtro) {
    if (filtro == d->filtro) return;
    std::unique_ptr<ExpressaoFiltro> e;
    if (!filtro.trimmed().isEmpty()) {
        QString erro;
        e = ExpressaoFiltro::Ler(filtro, erro);
        if (!e) falhar(QStringLiteral("Filtro inválido (%1): %2").arg(erro, filtro));
    }
    d->filtro = filtro;
    d->expr = std::move(e);
    if (Active() && d->filtrado) Refilter();
}

void Dataset::SetFiltered(bool filtrado) {
    if (filtrado == d->filtrado) return;
    d->filtrado = filtrado;
    if (Active()) Refilter();
}

void Dataset::SetFilterOptions(unsigned opcoes) {
    if (opcoes == d->opcoesFiltro) return;
    d->opcoesFiltro = opcoes;
    if (Active() && d->filtrado) Refilter();
}

// The filter setters call this themselves. After a change to OnFilterRecord, or to something it
// depends on, the rows are tested again only at this call or at a new read. The first visible row
// becomes current, with no scroll handler called.
void Dataset::Refilter() {
    if (!Active()) return;
    // The edit has to end before vis is rebuilt, because cur and the insert slot are positions in
    // the old view.
    CheckBrowseMode();
    aplicarFiltro();
    d->cur = d->nVis() > 0 ? 0 : -1;
    d->bof = true;
    d->eof = d->nVis() == 0;
    if (!d->desligados) {
        Q_EMIT reset();
        Q_EMIT currentChanged(d->cur);
    }
}

void Dataset::aplicarFiltro() {
    d->vis.clear();
    // Turned on with neither an expression nor a handler, the filter lets all rows be seen.
    d->usaVis = d->filtrado && (d->expr || OnFilterRecord);
    if (!d->usaVis) return;
    const FilterHandler predicado = OnFilterRecord;
    if (d->expr) {
        QString faltando;
        // The names are resolved again at each run, because an opening may have replaced the Field
        // objects.
        if (!d->expr->Vincular([this](const QString &n) { return FindField(n); }, faltando)) {
            // A filter naming a missing column lets no row through.
            qWarning("Filter names a missing field: %s", qPrintable(faltando));
            return;
        }
    }
    for (int r = 0; r < int(d->linhas.size()); ++r)
        if (passaFiltro(r, predicado)) d->vis.push_back(r);
}

// Both conditions must hold, and the handler runs only for rows the expression let through. A
// handler that throws EAbort or a standard exception keeps the row visible.
bool Dataset::passaFiltro(int r, const FilterHandler &predicado) const {
    Leitura l(d->leitura, r);
    if (d->expr && !d->expr->Avaliar(d->opcoesFiltro)) return false;
    if (predicado) {
        try {
            return predicado(*const_cast<Dataset *>(this));
        } catch (const EAbort &) {
            return true;
        } catch (const std::exception &ex) {
            qWarning("OnFilterRecord: %s", ex.what());
            return true;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Linked controls and views

void Dataset::LigarControle(QObject *controle, ControleLigado ligacao) {
    if (!controle) return;
    DesligarControle(controle);
    d->controles.emplace_back(QPointer<QObject>(controle), std::move(ligacao));
}

void Dataset::DesligarControle(QObject *controle) {
    auto &c = d->controles;
    // Links whose control has been destroyed go out on the same pass, since QPointer turns null by
    // itself.
    c.erase(std::remove_if(c.begin(), c.end(), [controle](const auto &e) { return !e.first || e.first == controle; }),
            c.end());
}

bool Dataset::TextoPendente() const {
    for (const auto &[controle, ligacao] : d->controles)
        if (controle && ligacao.Pendente && ligacao.Pendente()) return true;
    return false;
}

void Dataset::EntregarTextoPendente() { passarControles(false); }
void Dataset::DescartarTextoPendente() { passarControles(true); }

void Dataset::passarControles(bool descartar) {
    // A handover itself edits the row (Edit, SetText): those commands must not start another.
    if (d->entregando || d->controles.empty()) return;
    // Clears the flag on every way out, an exception from a control included; if it stayed set, no
    // later handover would run.
    struct Guarda {
        bool &b;
        ~Guarda() { b = false; }
    } guarda{d->entregando = true};
    const auto lista = d->controles;  // a handover may bind or free controls
    for (const auto &[controle, ligacao] : lista) {
        // Tested at each step because an earlier handover may have destroyed this control; the
        // QPointer in the copied list still notices.
        if (!controle) continue;
        const auto &acao = descartar ? ligacao.Descartar : ligacao.Entregar;
        if (acao) acao();
    }
}

void Dataset::DisableControls() { ++d->desligados; }

// A call without a matching DisableControls does nothing. Row changes made meanwhile sent no
// signal, so the views are reset in full when the count returns to 0.
void Dataset::EnableControls() {
    if (d->desligados == 0 || --d->desligados > 0) return;
    Q_EMIT reset();
    Q_EMIT stateChanged();
    Q_EMIT currentChanged(d->cur);
}

bool Dataset::ControlsDisabled() const { return d->desligados > 0; }

// Includes the slot of a row being inserted, which RecordCount leaves out.
int Dataset::ViewRowCount() const {
    if (!Active()) return 0;
    return d->nVis() + (d->estado == DatasetState::Insert ? 1 : 0);
}

int Dataset::CurrentViewRow() const { return Active() ? d->cur : -1; }

bool Dataset::IsEditingRow(int linha) const { return d->editando() && linha == d->cur; }

// Turns a row as the views number it into a value for leitura: -2 for the buffer, -3 for out of
// range, else a stored row. Rows after an insert slot stand one position lower among the visible
// ones: with insPos at 2, row 3 of the view is visible row 2.
int Dataset::armazenadaDaVisivel(int linha) const {
    if (linha < 0 || linha >= ViewRowCount()) return -3;
    if (IsEditingRow(linha)) return -2;
    if (d->estado == DatasetState::Insert && linha > d->insPos) --linha;
    return d->arm(linha);
}

// Reads any row through the field without moving the cursor, so a view can draw all its rows.
// Calculated values are computed on the way if needed.
QVariant Dataset::ValueAt(int linha, const Field *campo) const {
    const int r = armazenadaDaVisivel(linha);
    if (r == -3 || !campo) return QVariant();
    Leitura l(d->leitura, r);
    return campo->Value();
}

QString Dataset::TextAt(int linha, const Field *campo) const {
    const int r = armazenadaDaVisivel(linha);
    if (r == -3 || !campo) return QString();
    Leitura l(d->leitura, r);
    return campo->Text();
}

QString Dataset::DisplayTextAt(int linha, const Field *campo) const {
    const int r = armazenadaDaVisivel(linha);
    if (r == -3 || !campo) return QString();
    Leitura l(d->leitura, r);
    return campo->DisplayText();
}

}  // namespace zv::sql
