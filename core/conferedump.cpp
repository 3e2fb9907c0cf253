#include "core/conferedump.h"

#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <limits>

namespace zv {

namespace {

enum class Tipo { Palavra, Texto, Nome, Numero, Sinal };

// A statement's tokens point into one buffer of its text, so a statement of many values costs
// little more than its text.
struct Token {
    Tipo tipo;
    bool condicional;  // read inside a conditional comment
    qint32 inicio, tamanho;
};

struct Comando {
    QByteArray texto;     // names and texts without quotes, escapes undone; words as written
    QList<Token> tokens;
    qsizetype size() const { return tokens.size(); }
    bool isEmpty() const { return tokens.isEmpty(); }
    void clear() {
        texto.clear();
        tokens.clear();
    }
    const Token &operator[](qsizetype i) const { return tokens[i]; }
    QByteArray Bruto(qsizetype i) const { return texto.mid(tokens[i].inicio, tokens[i].tamanho); }
    QByteArrayView Vista(qsizetype i) const { return QByteArrayView(texto).sliced(tokens[i].inicio, tokens[i].tamanho); }
    // Words and numbers upper-cased.
    QByteArray Valor(qsizetype i) const {
        const QByteArray v = Bruto(i);
        return tokens[i].tipo == Tipo::Palavra || tokens[i].tipo == Tipo::Numero ? v.toUpper() : v;
    }
    void Incluir(Tipo tipo, const QByteArray &valor, bool condicional) {
        tokens << Token{tipo, condicional, qint32(texto.size()), qint32(valor.size())};
        texto += valor;
    }
};

// The character sets an export may be written in; its bytes are passed on under the same set.
enum class Conjunto { Utf8, Latin1, Binario };

QByteArray NomeConjunto(Conjunto c) {
    return c == Conjunto::Latin1 ? "latin1" : c == Conjunto::Binario ? "binary" : "utf8mb4";
}

bool LerConjunto(const QByteArray &nome, Conjunto &c) {
    const QByteArray n = nome.toUpper();
    if (n == "UTF8MB4" || n == "UTF8" || n == "UTF8MB3") c = Conjunto::Utf8;
    else if (n == "LATIN1") c = Conjunto::Latin1;
    else if (n == "BINARY") c = Conjunto::Binario;
    else return false;
    return true;
}

// Tokens a statement may have (an insert of the dump tool, a megabyte or so, has well under one
// million): they take memory apart from the text.
constexpr qsizetype LimiteValoresComando = 1024 * 1024;
// The rows of an insert go to the server in statements of about this size (a row larger than it
// goes alone): the server's memory for a statement grows with its rows, not only its bytes.
constexpr qint64 LoteEnvio = 1LL << 20;
// A hex value longer than this goes as a binary text, half its size (only a binary column holds one).
constexpr qsizetype HexComoTexto = 64 * 1024;

bool Digito(int c) { return c >= '0' && c <= '9'; }
bool LetraPalavra(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || Digito(c) || c == '_' || c == '$' || c == '@' ||
           c >= 0x80;
}
// What the server takes for blank, also after "--": form feed, vertical tab and CR among them.
bool Espaco(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A text value as a literal of ours: its bytes exactly as read, escaped for the server, which
// reads them in the character set the export declared (a binary column keeps them as they are).
void AnexarTexto(QByteArray &saida, QByteArrayView b) {
    saida.reserve(saida.size() + b.size() + b.size() / 32 + 2);
    saida += '\'';
    // Runs between the bytes to escape go at once (a value may be many megabytes).
    qsizetype de = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (c != '\\' && c != '\'' && c != '\0') continue;
        saida.append(b.data() + de, i - de);
        saida += c == '\0' ? QByteArrayView("\\0") : c == '\\' ? QByteArrayView("\\\\") : QByteArrayView("\\'");
        de = i + 1;
    }
    saida.append(b.data() + de, b.size() - de);
    saida += '\'';
}

QByteArray NomeSql(const QByteArray &nome) { return '`' + QByteArray(nome).replace('`', "``") + '`'; }

bool NumeroValido(const QByteArray &n) {
    static const QRegularExpression valido(QStringLiteral("^(([0-9]+\\.?[0-9]*|\\.[0-9]+)(E[+-]?[0-9]+)?|0X[0-9A-F]+|0B[01]+)$"));
    return valido.match(QString::fromLatin1(n)).hasMatch();
}

// Character set introducers a value may carry.
bool Introdutor(const QByteArray &palavra) {
    static const QSet<QByteArray> Aceitos = {"_BINARY", "_LATIN1", "_UTF8", "_UTF8MB3", "_UTF8MB4"};
    return Aceitos.contains(palavra);
}

bool SoHex(const QByteArray &t) {
    if (t.size() % 2) return false;
    for (const char c : t)
        if (!isxdigit(uchar(c))) return false;
    return true;
}

class Leitor {
public:
    Leitor(const Comando &c, const QByteArray &tabela) : m_c(c), m_tabela(tabela) {}
    bool Fim() const { return m_i >= m_c.size(); }
    qsizetype Indice() const { return m_i; }
    bool EhPalavra(const char *p, qsizetype adiante = 0) const {
        const qsizetype i = m_i + adiante;
        return i < m_c.size() && m_c[i].tipo == Tipo::Palavra && m_c.Valor(i) == p;
    }
    bool EhSinal(char s) const {
        return !Fim() && m_c[m_i].tipo == Tipo::Sinal && m_c.Bruto(m_i) == QByteArray(1, s);
    }
    bool Palavra(const char *p) {
        if (!EhPalavra(p)) return false;
        ++m_i;
        return true;
    }
    bool Sinal(char s) {
        if (!EhSinal(s)) return false;
        ++m_i;
        return true;
    }
    bool Tipo_(Tipo t) const { return !Fim() && m_c[m_i].tipo == t; }
    // A plain name: back-quoted, or a word of letters, digits and "_".
    bool Nome() {
        if (Tipo_(Tipo::Nome)) return ++m_i, true;
        static const QRegularExpression simples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!Tipo_(Tipo::Palavra) || !simples.match(QString::fromLatin1(m_c.Bruto(m_i))).hasMatch()) return false;
        ++m_i;
        return true;
    }
    // One of the given words.
    bool UmaDe(const QSet<QByteArray> &palavras) {
        if (!Tipo_(Tipo::Palavra) || !palavras.contains(m_c.Valor(m_i))) return false;
        ++m_i;
        return true;
    }
    bool Numero() {
        if (!Tipo_(Tipo::Numero) || !NumeroValido(m_c.Valor(m_i))) return false;
        ++m_i;
        return true;
    }
    // The expected table, bare or back-quoted, never qualified by a database.
    bool Tabela() {
        if (Fim()) return false;
        const Token &t = m_c[m_i];
        if ((t.tipo != Tipo::Nome && t.tipo != Tipo::Palavra) || m_c.Valor(m_i).toLower() != m_tabela) return false;
        ++m_i;
        return !EhSinal('.');
    }
    // A literal: a text (with an optional character set), a number, NULL, a hex or bit value;
    // with `saida`, written anew.
    bool Literal(QByteArray *saida) {
        QByteArray sinal;
        if (EhSinal('-') || EhSinal('+')) sinal = m_c.Bruto(m_i++);
        if (Fim()) return false;
        const Token &t = m_c[m_i];
        if (t.tipo == Tipo::Texto) {
            if (!sinal.isEmpty()) return false;
            if (saida) AnexarTexto(*saida, m_c.Vista(m_i));
            return ++m_i, true;
        }
        const QByteArray valor = m_c.Valor(m_i);
        if (t.tipo == Tipo::Numero) {
            if (!NumeroValido(valor)) return false;
            const QByteArray bruto = m_c.Bruto(m_i++);
            if (!saida) return true;
            // "0x" and "0b" as written in lower case: "0X" would read as a name.
            if (valor.startsWith("0X") && sinal.isEmpty() && valor.size() - 2 > HexComoTexto)
                return AnexarHex(*saida, (valor.size() % 2 ? "0" : "") + bruto.mid(2)), true;
            if (valor.startsWith("0X") || valor.startsWith("0B"))
                return *saida += sinal + '0' + char(valor[1] | 0x20) + bruto.mid(2), true;
            return *saida += sinal + bruto, true;
        }
        if (!sinal.isEmpty()) return false;
        if (t.tipo != Tipo::Palavra) return false;
        if (valor == "NULL" || valor == "TRUE" || valor == "FALSE") {
            if (saida) *saida += valor;
            return ++m_i, true;
        }
        if (m_i + 1 >= m_c.size() || m_c[m_i + 1].tipo != Tipo::Texto) return false;
        const QByteArray texto = m_c.Valor(m_i + 1);
        static const QRegularExpression bits(QStringLiteral("^[01]*$"));
        if (valor == "X" && SoHex(texto)) {
            if (saida) AnexarHex(*saida, texto);
        } else if (valor == "B" && bits.match(QString::fromLatin1(texto)).hasMatch()) {
            if (saida) *saida += "b'" + texto + '\'';
        } else if (Introdutor(valor)) {
            if (saida) *saida += valor.toLower(), AnexarTexto(*saida, texto);
        } else {
            return false;
        }
        m_i += 2;
        return true;
    }
    const Token *Atual() const { return Fim() ? nullptr : &m_c[m_i]; }
    QByteArray ValorAtual() const { return Fim() ? QByteArray() : m_c.Valor(m_i); }
    QByteArray BrutoAtual() const { return Fim() ? QByteArray() : m_c.Bruto(m_i); }
    void Avancar() { ++m_i; }

private:
    // Hex as hex; a long one as the same bytes in a binary text, so a value fits the packet.
    static void AnexarHex(QByteArray &saida, const QByteArray &hex) {
        if (hex.size() <= HexComoTexto) {
            saida += "X'" + hex + '\'';
            return;
        }
        saida += "_binary";
        AnexarTexto(saida, QByteArray::fromHex(hex));
    }
    const Comando &m_c;
    QByteArray m_tabela;
    qsizetype m_i = 0;
};

// The rows of one insert, each written anew; handed on in statements that fit the packet.
bool Insercao(Leitor &l, const QByteArray &destino, QList<QByteArray> &linhasLidas, QByteArray &cabeca) {
    if (!l.Palavra("INTO") || !l.Tabela()) return false;
    cabeca = "INSERT INTO " + destino;
    if (l.Sinal('(')) {
        QList<QByteArray> colunas;
        do {
            const Token *t = l.Atual();
            if (!t || (t->tipo != Tipo::Nome && t->tipo != Tipo::Palavra)) return false;
            colunas << NomeSql(l.BrutoAtual());
            l.Avancar();
        } while (l.Sinal(','));
        if (!l.Sinal(')')) return false;
        cabeca += " (" + colunas.join(',') + ')';
    }
    if (!l.Palavra("VALUES")) return false;
    cabeca += " VALUES ";
    do {
        if (!l.Sinal('(')) return false;
        QByteArray linha = "(";
        bool primeiro = true;
        do {
            if (!primeiro) linha += ',';
            if (!l.Literal(&linha)) return false;
            primeiro = false;
        } while (l.Sinal(','));
        if (!l.Sinal(')')) return false;
        linha += ')';
        linhasLidas << linha;
    } while (l.Sinal(','));
    return l.Fim();
}

// Session settings of the dump: a known variable, or a user variable, set to a plain value or
// to another variable. No expressions. Only what changes how the values read is kept, for the
// restore's own session: the character set, the time zone and the modes that keep a 0 key.
bool Ajuste(Leitor &l, Conjunto &nomes, Conjunto &cliente, QByteArray &saida) {
    static const QSet<QByteArray> Variaveis = {
        "CHARACTER_SET_CLIENT", "CHARACTER_SET_RESULTS", "COLLATION_CONNECTION", "TIME_ZONE",   "SQL_MODE",
        "FOREIGN_KEY_CHECKS",   "UNIQUE_CHECKS",         "SQL_NOTES",            "NOTE_VERBOSITY", "SQL_QUOTE_SHOW_CREATE"};
    const auto nomeVariavel = [](const QByteArray &v) {
        QByteArray nome = v;
        if (nome.startsWith("@@")) nome = nome.mid(2);
        else if (nome.startsWith('@')) return nome.size() > 1 && !nome.mid(1).contains('@');
        return Variaveis.contains(nome);
    };
    if (l.Palavra("NAMES")) {
        const Token *t = l.Atual();
        if (!t || (t->tipo != Tipo::Palavra && t->tipo != Tipo::Texto) || !LerConjunto(l.ValorAtual(), nomes))
            return false;
        cliente = nomes;
        l.Avancar();
        if (l.Palavra("COLLATE")) {
            t = l.Atual();
            if (!t || (t->tipo != Tipo::Palavra && t->tipo != Tipo::Texto)) return false;
            l.Avancar();
        }
        saida = "SET NAMES " + NomeConjunto(nomes);
        return l.Fim();
    }
    static const QRegularExpression fuso(QStringLiteral("^[+-][0-9]{2}:[0-9]{2}$"));
    static const QSet<QString> Modos = {
        QStringLiteral("NO_AUTO_VALUE_ON_ZERO"), QStringLiteral("NO_ENGINE_SUBSTITUTION"),
        QStringLiteral("STRICT_TRANS_TABLES"),   QStringLiteral("STRICT_ALL_TABLES"),
        QStringLiteral("ERROR_FOR_DIVISION_BY_ZERO"), QStringLiteral("NO_ZERO_DATE"),
        QStringLiteral("NO_ZERO_IN_DATE"),       QStringLiteral("NO_AUTO_CREATE_USER")};
    QList<QByteArray> mantidos;
    do {
        const Token *alvo = l.Atual();
        const QByteArray variavel = l.ValorAtual();
        if (!alvo || alvo->tipo != Tipo::Palavra || !nomeVariavel(variavel)) return false;
        l.Avancar();
        if (!l.Sinal('=')) return false;
        const Token *v = l.Atual();
        const QByteArray valor = l.ValorAtual();
        const bool clienteMuda = variavel == "CHARACTER_SET_CLIENT" || variavel == "@@CHARACTER_SET_CLIENT";
        if (v && v->tipo == Tipo::Palavra && (valor.startsWith('@') ? nomeVariavel(valor) : valor != "NULL")) {
            if (clienteMuda) {
                // The dump reads its table's creation in utf8 and then goes back to its own set.
                Conjunto c = nomes;
                if (!valor.startsWith('@') && !LerConjunto(valor, c)) return false;
                cliente = c;
                mantidos << "character_set_client=" + NomeConjunto(c);
            }
            l.Avancar();
            continue;
        }
        if (v && v->tipo == Tipo::Texto) {
            const QByteArray texto = valor.toUpper();
            if (clienteMuda) {
                if (!LerConjunto(texto, cliente)) return false;
                mantidos << "character_set_client=" + NomeConjunto(cliente);
            }
            if (variavel == "TIME_ZONE" && fuso.match(QString::fromLatin1(texto)).hasMatch())
                mantidos << "time_zone='" + texto + '\'';
            if (variavel == "SQL_MODE") {
                const QList<QByteArray> modos = texto.split(',');
                QList<QByteArray> aceitos;
                for (const QByteArray &m : modos) {
                    if (m.isEmpty()) continue;
                    if (!Modos.contains(QString::fromLatin1(m))) return false;
                    aceitos << m;
                }
                // Whatever the export asks, a value that does not fit is refused, never cut,
                // and a table is never made with an engine other than the one named.
                for (const char *m : {"STRICT_ALL_TABLES", "NO_ENGINE_SUBSTITUTION"})
                    if (!aceitos.contains(m)) aceitos << QByteArray(m);
                mantidos << "sql_mode='" + aceitos.join(',') + '\'';
            }
        }
        if (!l.Literal(nullptr)) return false;
    } while (l.Sinal(','));
    if (!l.Fim()) return false;
    if (!mantidos.isEmpty()) saida = "SET SESSION " + mantidos.join(", ");
    return true;
}

// The table's definition, read as columns and keys only: each column a name, a type and its
// plain attributes (defaults as literals); each key a list of columns; then the table's plain
// options. Nothing that computes (no expression, function call, generated column, check, query),
// reads from elsewhere or names a file of the server's passes.
class Definicao {
public:
    explicit Definicao(Leitor &l) : l(l) {}

    // The columns in order, so a refused value can be named by its column.
    QList<QByteArray> colunas;
    // An engine the system does not use, named in the refusal.
    QByteArray motorRecusado;

    bool Tabela() {
        if (!l.Sinal('(')) return false;
        do {
            if (!(EhChave() ? Chave() : Coluna())) return false;
        } while (l.Sinal(','));
        if (!l.Sinal(')')) return false;
        while (!l.Fim()) {
            if (!OpcaoTabela()) return false;
            l.Sinal(',');
        }
        return true;
    }

private:
    Leitor &l;

    bool Igual() { return l.Sinal('='), true; }
    bool NomeConjunto() { return l.Nome() || (l.Tipo_(Tipo::Texto) && (l.Avancar(), true)); }

    bool EhChave() const {
        for (const char *p : {"PRIMARY", "UNIQUE", "KEY", "INDEX", "FULLTEXT", "SPATIAL", "CONSTRAINT"})
            if (l.EhPalavra(p)) return true;
        return false;
    }

    bool Tipo() {
        static const QSet<QByteArray> Numericos = {"TINYINT", "SMALLINT", "MEDIUMINT", "INT",     "INTEGER",
                                                   "BIGINT",  "DECIMAL",  "DEC",       "NUMERIC", "FLOAT",
                                                   "DOUBLE",  "REAL",     "BIT",       "BOOL",    "BOOLEAN"};
        static const QSet<QByteArray> Textos = {"CHAR",     "VARCHAR",    "BINARY",   "VARBINARY", "TINYBLOB",
                                                "BLOB",     "MEDIUMBLOB", "LONGBLOB", "TINYTEXT",  "TEXT",
                                                "MEDIUMTEXT", "LONGTEXT", "DATE",     "TIME",      "DATETIME",
                                                "TIMESTAMP", "YEAR"};
        if (l.Palavra("ENUM") || l.Palavra("SET")) {
            if (!l.Sinal('(')) return false;
            do {
                if (!l.Tipo_(Tipo::Texto)) return false;
                l.Avancar();
            } while (l.Sinal(','));
            if (!l.Sinal(')')) return false;
        } else if (l.Palavra("DOUBLE")) {
            l.Palavra("PRECISION");
            if (!Tamanho()) return false;
        } else if (l.UmaDe(Numericos) || l.UmaDe(Textos)) {
            if (!Tamanho()) return false;
        } else {
            return false;
        }
        while (l.Palavra("UNSIGNED") || l.Palavra("SIGNED") || l.Palavra("ZEROFILL")) {}
        return true;
    }
    // An optional "(n)" or "(n,m)".
    bool Tamanho() {
        if (!l.Sinal('(')) return true;
        if (!l.Numero()) return false;
        if (l.Sinal(',') && !l.Numero()) return false;
        return l.Sinal(')');
    }
    // The current time, as a timestamp's default or update: the one call a definition holds.
    bool Agora() {
        if (!l.Palavra("CURRENT_TIMESTAMP")) return false;
        if (l.Sinal('(')) {
            if (l.Tipo_(Tipo::Numero) && !l.Numero()) return false;
            return l.Sinal(')');
        }
        return true;
    }

    bool Coluna() {
        const QByteArray nome = l.BrutoAtual();
        if (!l.Nome() || !Tipo()) return false;
        colunas << nome;
        while (!l.Fim() && !l.EhSinal(',') && !l.EhSinal(')')) {
            bool ok;
            if (l.Palavra("NOT")) ok = l.Palavra("NULL");
            else if (l.Palavra("NULL") || l.Palavra("AUTO_INCREMENT") || l.Palavra("BINARY")) ok = true;
            else if (l.Palavra("DEFAULT")) ok = Agora() || l.Literal(nullptr);
            else if (l.Palavra("ON")) ok = l.Palavra("UPDATE") && Agora();
            else if (l.Palavra("UNIQUE")) ok = (l.Palavra("KEY"), true);
            else if (l.Palavra("PRIMARY")) ok = l.Palavra("KEY");
            else if (l.Palavra("KEY")) ok = true;
            else if (l.Palavra("COMMENT")) ok = l.Tipo_(Tipo::Texto) && (l.Avancar(), true);
            else if (l.Palavra("CHARACTER")) ok = l.Palavra("SET") && NomeConjunto();
            else if (l.Palavra("CHARSET") || l.Palavra("COLLATE")) ok = NomeConjunto();
            else ok = false;
            if (!ok) return false;
        }
        return true;
    }

    bool Chave() {
        if (l.Palavra("CONSTRAINT") && !l.EhPalavra("PRIMARY") && !l.EhPalavra("UNIQUE") && !l.Nome()) return false;
        if (l.Palavra("PRIMARY")) {
            if (!l.Palavra("KEY")) return false;
        } else if (l.Palavra("UNIQUE") || l.Palavra("FULLTEXT") || l.Palavra("SPATIAL")) {
            if (!l.Palavra("KEY")) l.Palavra("INDEX");
            if (!l.EhSinal('(') && !l.EhPalavra("USING") && !l.Nome()) return false;
        } else if (l.Palavra("KEY") || l.Palavra("INDEX")) {
            if (!l.EhSinal('(') && !l.EhPalavra("USING") && !l.Nome()) return false;
        } else {
            return false;
        }
        if (!Uso()) return false;
        if (!l.Sinal('(')) return false;
        do {
            if (!l.Nome() || !Tamanho()) return false;
            if (!l.Palavra("ASC")) l.Palavra("DESC");
        } while (l.Sinal(','));
        if (!l.Sinal(')')) return false;
        while (!l.Fim() && !l.EhSinal(',') && !l.EhSinal(')')) {
            if (l.EhPalavra("USING")) {
                if (!Uso()) return false;
            } else if (l.Palavra("COMMENT")) {
                if (!l.Tipo_(Tipo::Texto)) return false;
                l.Avancar();
            } else if (l.Palavra("KEY_BLOCK_SIZE")) {
                if (!Igual() || !l.Numero()) return false;
            } else {
                return false;
            }
        }
        return true;
    }
    bool Uso() {
        static const QSet<QByteArray> Metodos = {"BTREE", "HASH", "RTREE"};
        return !l.Palavra("USING") || l.UmaDe(Metodos);
    }

    bool OpcaoTabela() {
        static const QSet<QByteArray> Motores = {"INNODB", "MYISAM", "ARIA", "MEMORY"};
        static const QSet<QByteArray> Numericas = {
            "AUTO_INCREMENT", "AVG_ROW_LENGTH", "CHECKSUM",          "TABLE_CHECKSUM",  "DELAY_KEY_WRITE",
            "KEY_BLOCK_SIZE", "MAX_ROWS",       "MIN_ROWS",          "PAGE_CHECKSUM",   "STATS_AUTO_RECALC",
            "STATS_PERSISTENT", "STATS_SAMPLE_PAGES", "TRANSACTIONAL", "PACK_KEYS"};
        static const QSet<QByteArray> Formatos = {"DEFAULT", "DYNAMIC", "FIXED", "COMPRESSED", "REDUNDANT", "COMPACT", "PAGE"};
        l.Palavra("DEFAULT");
        if (l.Palavra("CHARACTER")) return l.Palavra("SET") && Igual() && NomeConjunto();
        if (l.Palavra("CHARSET") || l.Palavra("COLLATE")) return Igual() && NomeConjunto();
        if (l.Palavra("ENGINE")) {
            if (!Igual()) return false;
            if (l.UmaDe(Motores)) return true;
            motorRecusado = l.BrutoAtual().left(40);
            return false;
        }
        if (l.Palavra("COMMENT")) return Igual() && l.Tipo_(Tipo::Texto) && (l.Avancar(), true);
        if (l.Palavra("ROW_FORMAT")) return Igual() && l.UmaDe(Formatos);
        if (l.UmaDe(Numericas)) return Igual() && (l.Numero() || l.Palavra("DEFAULT"));
        return false;
    }
};

// The definition written anew, token by token, for the table the caller names.
bool Criacao(const Comando &c, Leitor &l, const QByteArray &destino, QByteArray &saida, QList<QByteArray> &colunas,
             QString &motivo) {
    if (!l.Palavra("TABLE") || !l.Tabela()) return false;
    const qsizetype inicio = l.Indice();
    Definicao definicao(l);
    if (!definicao.Tabela()) {
        if (!definicao.motorRecusado.isEmpty())
            motivo = QStringLiteral("o motor ") + QString::fromUtf8(definicao.motorRecusado) +
                     QStringLiteral(" não é um dos que o sistema usa (InnoDB, MyISAM, Aria)");
        return false;
    }
    colunas = definicao.colunas;
    static const QByteArray Operadores = "<>=!&|";
    static const QRegularExpression palavra(QStringLiteral("^[A-Za-z0-9_$]+$"));
    saida = "CREATE TABLE " + destino;
    qsizetype anterior = -1;
    for (qsizetype i = inicio; i < c.size(); ++i) {
        const Token &t = c[i];
        const QByteArray valor = c.Valor(i);
        QByteArray parte;
        switch (t.tipo) {
        case Tipo::Palavra:
            if (!palavra.match(QString::fromLatin1(c.Bruto(i))).hasMatch()) return false;
            parte = c.Bruto(i);
            break;
        case Tipo::Texto: AnexarTexto(parte, valor); break;
        case Tipo::Nome: parte = NomeSql(valor); break;
        case Tipo::Numero:
            if (!NumeroValido(valor)) return false;
            parte = c.Bruto(i);
            break;
        case Tipo::Sinal: parte = valor; break;
        }
        // A text after an introducer or a hex/bit letter stays joined to it.
        const bool junto = anterior >= 0 &&
                           ((c[anterior].tipo == Tipo::Sinal && t.tipo == Tipo::Sinal &&
                             Operadores.contains(c.Valor(anterior)[0]) && Operadores.contains(valor[0])) ||
                            (t.tipo == Tipo::Texto && c[anterior].tipo == Tipo::Palavra));
        saida += (junto ? QByteArray() : QByteArray(" ")) + parte;
        anterior = i;
    }
    return true;
}

// The command's words up to its table, never its values: a message or a log line names what
// was refused without showing a row (a password column's among them).
QString Resumo(const Comando &c) {
    QByteArray texto;
    for (qsizetype i = 0; i < qMin<qsizetype>(c.size(), 6); ++i) {
        const QByteArray v = c.Valor(i);
        const QByteArray palavra = v.toUpper();
        // A text's quotes are gone by now: its kind tells it is a value.
        if (c[i].tipo == Tipo::Texto || c[i].tipo == Tipo::Numero) break;
        if (v.isEmpty() || v.startsWith('(') || v.startsWith('\'') || v.startsWith('"') ||
            (v.at(0) >= '0' && v.at(0) <= '9') || palavra == "VALUES" || palavra == "SET" || palavra == "SELECT")
            break;
        texto += (texto.isEmpty() ? "" : " ") + v.left(40);
    }
    return QString::fromUtf8(texto);
}

}  // namespace

struct LeitorExportacao::Dados {
    Fonte fonte;
    QByteArray tabela;
    QByteArray destino;
    // The unread part of the source: buffer[0] is byte `base` of the export.
    QByteArray buffer;
    qint64 base = 0, pos = 0, marca = 0, inicioComando = 0;
    bool fimFonte = false, falhouFonte = false, grande = false;
    QString erroFonte;
    int condicionais = 0;
    // The set of the export's SET NAMES, and the one its statements are read in at this point.
    Conjunto nomes = Conjunto::Utf8, cliente = Conjunto::Utf8;
    qint64 linhas = 0;
    bool criou = false;
    qint64 pacote = 0, limiteComando = 0;
    // Statements written and not yet handed on (an insert split to fit the packet), with the
    // number of each one's first row in the export; that of the statement last handed on.
    QList<QByteArray> pendentes;
    QList<qint64> primeiras;
    qint64 primeiraEntregue = 0;
    // The table's columns as the export creates them.
    QList<QByteArray> colunas;
    bool inicioVisto = false, valorGrande = false;

    static constexpr qint64 Bloco = 1 << 20;

    // The byte at `i`, reading on as needed; -1 at the end, on a failure, or past the size a
    // statement may have. What lies before `marca` is never read again and is let go.
    int Car(qint64 i) {
        if (i - inicioComando > limiteComando) {
            grande = true;
            return -1;
        }
        while (i - base >= buffer.size()) {
            if (fimFonte) return -1;
            if (marca - base > 4 * Bloco) {
                buffer.remove(0, qsizetype(marca - base));
                base = marca;
            }
            const qsizetype antes = buffer.size();
            if (buffer.capacity() < antes + Bloco) buffer.reserve(qMax<qsizetype>(antes + Bloco, buffer.capacity() * 2));
            buffer.resize(antes + Bloco);
            const qint64 n = fonte(buffer.data() + antes, Bloco, erroFonte);
            buffer.resize(antes + qMax<qint64>(n, 0));
            if (n <= 0) {
                fimFonte = true;
                falhouFonte = n < 0;
            }
        }
        return uchar(buffer[qsizetype(i - base)]);
    }

    enum class Lido { Comando, Fim, Erro, Fonte };
    Lido Ler(Comando &atual, QString &erro);
    QString Grande(const Comando &atual, bool porValores);
};

// What passed the bound, in words: for an insert, the row and column of the value being read.
QString LeitorExportacao::Dados::Grande(const Comando &c, bool porValores) {
    const QString mb = QString::number(limiteComando >> 20);
    const QString limite =
        limiteComando < LimiteComandoRestauracao
            ? QStringLiteral(", mais do que o servidor de banco de dados aceita (max_allowed_packet de %1 MB)")
                  .arg(pacote >> 20)
            : QStringLiteral(", o limite de um comando na restauração");
    if (porValores) return QStringLiteral("um comando com mais de %1 valores").arg(LimiteValoresComando) + limite;
    qsizetype valores = -1;
    QList<QByteArray> nomes;
    for (qsizetype i = 0; i < c.size(); ++i) {
        if (c[i].tipo == Tipo::Palavra && c.Valor(i) == "VALUES") {
            valores = i;
            break;
        }
        if (c[i].tipo == Tipo::Nome && i > 0 && (c.Bruto(i - 1) == "(" || c.Bruto(i - 1) == ",")) nomes << c.Bruto(i);
    }
    if (c.isEmpty() || c.Valor(0) != "INSERT" || valores < 0)
        return QStringLiteral("um comando de mais de %1 MB").arg(mb) + limite;
    if (nomes.isEmpty()) nomes = colunas;
    qint64 linha = 0;
    qsizetype coluna = 0;
    int nivel = 0;
    for (qsizetype i = valores + 1; i < c.size(); ++i) {
        if (c[i].tipo != Tipo::Sinal) continue;
        const char s = c.texto[c[i].inicio];
        if (s == '(' && ++nivel == 1) ++linha, coluna = 0;
        else if (s == ')') --nivel;
        else if (s == ',' && nivel == 1) ++coluna;
    }
    valorGrande = true;
    const QByteArray nome = nomes.value(coluna);
    return QStringLiteral("a linha %1 tem ").arg(linhas + qMax<qint64>(linha, 1)) +
           (nome.isEmpty() ? QStringLiteral("na coluna %1").arg(coluna + 1)
                           : QStringLiteral("na coluna ") + QString::fromUtf8(nome)) +
           QStringLiteral(" um valor de mais de %1 MB").arg(mb) + limite;
}

LeitorExportacao::Dados::Lido LeitorExportacao::Dados::Ler(Comando &atual, QString &erro) {
    atual.clear();
    const auto falha = [&](const QString &motivo) {
        if (falhouFonte) return erro = erroFonte, Lido::Fonte;
        erro = grande ? Grande(atual, false) : motivo;
        return Lido::Erro;
    };
    for (;;) {
        marca = pos;
        if (atual.isEmpty()) inicioComando = pos;
        const int c = Car(pos);
        if (c < 0) {
            if (falhouFonte || grande) return falha(QString());
            if (condicionais > 0) return falha(QStringLiteral("comentário condicional sem fim"));
            if (!atual.isEmpty()) return falha(QStringLiteral("comando sem fim: ") + Resumo(atual));
            return Lido::Fim;
        }
        if (Espaco(c)) {
            ++pos;
        } else if (c == '#' || (c == '-' && Car(pos + 1) == '-' && (Car(pos + 2) < 0 || Espaco(Car(pos + 2))))) {
            int d;
            while ((d = Car(pos)) >= 0 && d != '\n') marca = ++pos;
            if (grande || falhouFonte) return falha(QString());
        } else if (c == '/' && Car(pos + 1) == '*') {
            // The dump tool's own first line, which asks a client to refuse file commands.
            static const QByteArray Sandbox = "/*M!999999\\- enable the sandbox mode */";
            qsizetype k = 0;
            while (k < Sandbox.size() && Car(pos + k) == uchar(Sandbox[k])) ++k;
            if (k == Sandbox.size()) {
                pos += k;
                continue;
            }
            const int c2 = Car(pos + 2);
            if (c2 == '!' || (c2 == 'M' && Car(pos + 3) == '!')) {
                pos += c2 == '!' ? 3 : 4;
                while (Digito(Car(pos))) ++pos;
                ++condicionais;
                continue;
            }
            pos += 2;
            for (;;) {
                const int d = Car(pos);
                if (d < 0) return falha(QStringLiteral("comentário sem fim"));
                if (d == '*' && Car(pos + 1) == '/') break;
                marca = ++pos;
            }
            pos += 2;
        } else if (c == '*' && Car(pos + 1) == '/' && condicionais > 0) {
            --condicionais;
            pos += 2;
        } else if (c == '\'' || c == '"' || c == '`') {
            QByteArray valor;
            qint64 i = pos + 1;
            bool fechado = false;
            for (;;) {
                const int d = Car(i);
                if (d < 0) break;
                if (d == '\\' && c != '`') {
                    const int e = Car(i + 1);
                    if (e < 0) break;
                    switch (e) {
                    case '0': valor += '\0'; break;
                    case 'b': valor += '\b'; break;
                    case 'n': valor += '\n'; break;
                    case 'r': valor += '\r'; break;
                    case 't': valor += '\t'; break;
                    case 'Z': valor += '\x1a'; break;
                    case '%': valor += "\\%"; break;
                    case '_': valor += "\\_"; break;
                    default: valor += char(e);
                    }
                    i += 2;
                } else if (d == c) {
                    if (Car(i + 1) == c) {
                        valor += char(c);
                        i += 2;
                    } else {
                        ++i;
                        fechado = true;
                        break;
                    }
                } else {
                    // A run of plain bytes at once, up to the next quote or backslash in
                    // what is read (a value of many megabytes is mostly such a run).
                    const qsizetype de = qsizetype(i - base);
                    const qsizetype ate = qMin<qsizetype>(buffer.size(), qsizetype(inicioComando + limiteComando - base));
                    const char *dados = buffer.constData();
                    qsizetype fimRun = de + 1;
                    while (fimRun < ate && dados[fimRun] != char(c) && dados[fimRun] != '\\') ++fimRun;
                    valor.append(dados + de, fimRun - de);
                    i = base + fimRun;
                }
                marca = i;
            }
            if (!fechado) return falha(QStringLiteral("texto sem fim"));
            pos = i;
            atual.Incluir(c == '`' ? Tipo::Nome : Tipo::Texto, valor, condicionais > 0);
        } else if (Digito(c) || (c == '.' && Digito(Car(pos + 1)))) {
            QByteArray valor;
            for (int d; (d = Car(pos)) >= 0 && (LetraPalavra(d) || d == '.' ||
                                                ((d == '+' || d == '-') && (valor.endsWith('e') || valor.endsWith('E'))));
                 ++pos)
                valor += char(d);
            atual.Incluir(Tipo::Numero, valor, condicionais > 0);
        } else if (LetraPalavra(c)) {
            QByteArray valor;
            for (int d; (d = Car(pos)) >= 0 && LetraPalavra(d); ++pos) valor += char(d);
            atual.Incluir(Tipo::Palavra, valor, condicionais > 0);
        } else if (c == ';') {
            ++pos;
            if (condicionais > 0) return falha(QStringLiteral("comando dentro de comentário condicional"));
            if (!atual.isEmpty()) return Lido::Comando;
        } else if (c == '\\') {
            return falha(QStringLiteral("comando do cliente (barra invertida)"));
        } else if (c > ' ' && c < 0x7f) {
            atual.Incluir(Tipo::Sinal, QByteArray(1, char(c)), condicionais > 0);
            ++pos;
        } else {
            return falha(QStringLiteral("caractere inválido fora de um texto (código %1)").arg(c));
        }
        if (atual.size() > LimiteValoresComando) return falha(Grande(atual, true));
        if (grande || falhouFonte) return falha(QString());
    }
}

LeitorExportacao::LeitorExportacao(Fonte fonte, const QString &tabela, const QByteArray &destino, qint64 pacote)
    : d(std::make_unique<Dados>()) {
    d->fonte = std::move(fonte);
    d->tabela = tabela.toLower().toUtf8();
    d->destino = destino;
    d->pacote = qMax<qint64>(pacote, 64 * 1024);
    // A value the packet holds may be written in hex, twice its size; a statement's tokens
    // are placed by 32-bit offsets.
    d->limiteComando = qMin<qint64>(2 * d->pacote + (1 << 20), LimiteComandoRestauracao);
}

LeitorExportacao::~LeitorExportacao() = default;

qint64 LeitorExportacao::Linhas() const { return d->linhas; }
qint64 LeitorExportacao::PrimeiraLinha() const { return d->primeiraEntregue; }
bool LeitorExportacao::ValorGrande() const { return d->valorGrande; }
bool LeitorExportacao::Criou() const { return d->criou; }

LeitorExportacao::Passo LeitorExportacao::Proximo(QByteArray &comando, QString &erro) {
    comando.clear();
    d->primeiraEntregue = 0;
    if (!d->pendentes.isEmpty()) {
        comando = d->pendentes.takeFirst();
        d->primeiraEntregue = d->primeiras.takeFirst();
        return Passo::Executar;
    }
    if (!d->inicioVisto) {
        d->inicioVisto = true;
        // An editor's mark at the start: the dump tool never writes one.
        const int a = d->Car(0), b = d->Car(1), t = d->Car(2);
        QString marca;
        if (a == 0xEF && b == 0xBB && t == 0xBF) marca = QStringLiteral("EF BB BF (UTF-8)");
        else if (a == 0xFF && b == 0xFE) marca = QStringLiteral("FF FE (UTF-16)");
        else if (a == 0xFE && b == 0xFF) marca = QStringLiteral("FE FF (UTF-16)");
        if (!marca.isEmpty()) {
            erro = QStringLiteral("começa com a marca de ordem de bytes (BOM) ") + marca +
                   QStringLiteral(", que a exportação do banco de dados não grava: o arquivo foi editado ou é de "
                                  "outra origem");
            return Passo::Recusado;
        }
    }
    Comando c;
    for (;;) {
        switch (d->Ler(c, erro)) {
        case Dados::Lido::Fim:
            if (!d->criou) {
                erro = QStringLiteral("a exportação não cria a tabela ") + QString::fromUtf8(d->tabela);
                return Passo::Recusado;
            }
            return Passo::Fim;
        case Dados::Lido::Erro: return Passo::Recusado;
        case Dados::Lido::Fonte: return Passo::Danificado;
        case Dados::Lido::Comando: break;
        }
        Leitor l(c, d->tabela);
        bool condicional = false;
        for (const Token &t : c.tokens) condicional = condicional || t.condicional;
        bool aceito = false;
        QString porque;
        // What runs never sits in a conditional comment: the server may skip what was counted.
        if (l.Palavra("CREATE")) {
            aceito = !condicional && !d->criou && Criacao(c, l, d->destino, comando, d->colunas, porque);
            d->criou = d->criou || aceito;
        } else if (l.Palavra("INSERT")) {
            QList<QByteArray> linhas;
            QByteArray cabeca;
            aceito = !condicional && d->criou && Insercao(l, d->destino, linhas, cabeca);
            if (aceito) {
                c.clear();
                // Rows go in statements of a bounded size; a larger row alone, when the
                // server's packet takes it.
                const qint64 orcamento = d->pacote - 1024;
                const qint64 lote = qMin(orcamento, LoteEnvio);
                QByteArray atual;
                qint64 numero = d->linhas;
                for (QByteArray &linha : linhas) {
                    ++numero;
                    if (cabeca.size() + linha.size() > orcamento) {
                        d->pendentes.clear();
                        d->primeiras.clear();
                        erro = QStringLiteral("a linha %1 tem %2 MB e passa do limite de %3 MB do servidor "
                                              "(max_allowed_packet)")
                                   .arg(numero)
                                   .arg(double(linha.size()) / (1 << 20), 0, 'f', 1)
                                   .arg(double(d->pacote) / (1 << 20), 0, 'f', 1);
                        return Passo::Recusado;
                    }
                    if (!atual.isEmpty() && atual.size() + 1 + linha.size() > lote) {
                        d->pendentes << atual;
                        atual.clear();
                    }
                    if (atual.isEmpty()) {
                        atual = cabeca;
                        d->primeiras << numero;
                    } else {
                        atual += ',';
                    }
                    atual += linha;
                    linha.clear();
                }
                d->linhas = numero;
                d->pendentes << atual;
                comando = d->pendentes.takeFirst();
                d->primeiraEntregue = d->primeiras.takeFirst();
            }
        } else if (l.Palavra("DROP")) {
            aceito = l.Palavra("TABLE") && l.Palavra("IF") && l.Palavra("EXISTS") && l.Tabela() && l.Fim();
        } else if (l.Palavra("LOCK")) {
            aceito = l.Palavra("TABLES") && l.Tabela() && l.Palavra("WRITE") && l.Fim();
        } else if (l.Palavra("UNLOCK")) {
            aceito = l.Palavra("TABLES") && l.Fim();
        } else if (l.Palavra("ALTER")) {
            aceito = l.Palavra("TABLE") && l.Tabela() && (l.Palavra("DISABLE") || l.Palavra("ENABLE")) &&
                     l.Palavra("KEYS") && l.Fim();
        } else if (l.Palavra("SET")) {
            aceito = Ajuste(l, d->nomes, d->cliente, comando);
        }
        if (!aceito) {
            comando.clear();
            QString resumo = Resumo(c);
            // Nothing to name by its words: what it starts with, never the value itself.
            if (resumo.isEmpty())
                resumo = c[0].tipo == Tipo::Texto    ? QStringLiteral("um comando que começa com um texto")
                         : c[0].tipo == Tipo::Numero ? QStringLiteral("um comando que começa com um número")
                         : c[0].tipo == Tipo::Sinal  ? QStringLiteral("um comando que começa com \"%1\"").arg(QString::fromLatin1(c.Bruto(0)))
                                                     : QStringLiteral("um comando que começa com bytes que não são texto");
            erro = QStringLiteral("comando não permitido: ") + resumo +
                   (porque.isEmpty() ? QString() : QStringLiteral(": ") + porque);
            return Passo::Recusado;
        }
        if (!comando.isEmpty()) return Passo::Executar;
    }
}

bool ConferirExportacaoTabela(const QByteArray &texto, const QString &tabela, QString &erro, qint64 *linhas) {
    qint64 lido = 0;
    LeitorExportacao leitor(
        [&](char *destino, qint64 maximo, QString &) {
            const qint64 n = qMin(maximo, qint64(texto.size()) - lido);
            memcpy(destino, texto.constData() + lido, size_t(n));
            lido += n;
            return n;
        },
        tabela, '`' + tabela.toUtf8() + '`');
    QByteArray comando;
    for (;;) {
        switch (leitor.Proximo(comando, erro)) {
        case LeitorExportacao::Passo::Executar: continue;
        case LeitorExportacao::Passo::Fim:
            if (linhas) *linhas = leitor.Linhas();
            return true;
        default: return false;
        }
    }
}

bool ExportacaoTerminaComoDump(const QByteArray &texto) {
    // The dump tool's last statement puts back the notes setting it turned off on its first.
    return texto.trimmed().endsWith("/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */;");
}

}  // namespace zv
