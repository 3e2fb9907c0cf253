#include "core/conferedump.h"

#include <QtCore/QList>
#include <QtCore/QSet>

namespace zv {

namespace {

enum class Tipo { Palavra, Texto, Nome, Numero, Sinal };

struct Token {
    Tipo tipo;
    QByteArray valor;  // words upper-cased; names and texts without their quotes
};

using Comando = QList<Token>;

bool Digito(char c) { return c >= '0' && c <= '9'; }
bool LetraPalavra(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || Digito(c) || c == '_' || c == '$' || c == '@' ||
           uchar(c) >= 0x80;
}

// Splits the text into statements of tokens. Conditional comments ("/*!40101 ... */",
// "/*M!100616 ... */") count as code, as the server runs them; plain comments are dropped. A
// backslash outside a quoted text is refused: it is how a client command begins.
bool Separar(const QByteArray &t, QList<Comando> &comandos, QString &erro) {
    Comando atual;
    int condicionais = 0;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n;) {
        const char c = t[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '#' || (c == '-' && i + 2 < n && t[i + 1] == '-' && (t[i + 2] == ' ' || t[i + 2] == '\t'))) {
            while (i < n && t[i] != '\n') ++i;
        } else if (c == '/' && i + 1 < n && t[i + 1] == '*') {
            const bool condicional = i + 2 < n && (t[i + 2] == '!' || (t[i + 2] == 'M' && i + 3 < n && t[i + 3] == '!'));
            if (condicional) {
                // The dump tool's own first line, which asks a client to refuse file commands.
                static const QByteArray Sandbox = "/*M!999999\\- enable the sandbox mode */";
                if (t.mid(i, Sandbox.size()) == Sandbox) {
                    i += Sandbox.size();
                    continue;
                }
                i += t[i + 2] == '!' ? 3 : 4;
                while (i < n && Digito(t[i])) ++i;
                ++condicionais;
            } else {
                const qsizetype fim = t.indexOf("*/", i + 2);
                if (fim < 0) return erro = QStringLiteral("comentário sem fim"), false;
                if (t.mid(i, fim - i).contains('\\')) return erro = QStringLiteral("barra invertida em comentário"), false;
                i = fim + 2;
            }
        } else if (c == '*' && i + 1 < n && t[i + 1] == '/' && condicionais > 0) {
            --condicionais;
            i += 2;
        } else if (c == '\'' || c == '"' || c == '`') {
            QByteArray valor;
            ++i;
            bool fechado = false;
            while (i < n) {
                const char d = t[i];
                if (d == '\\' && c != '`' && i + 1 < n) {
                    valor += t.mid(i, 2);
                    i += 2;
                } else if (d == c) {
                    if (i + 1 < n && t[i + 1] == c) {
                        valor += d;
                        i += 2;
                    } else {
                        ++i;
                        fechado = true;
                        break;
                    }
                } else {
                    valor += d;
                    ++i;
                }
            }
            if (!fechado) return erro = QStringLiteral("texto sem fim"), false;
            atual << Token{c == '`' ? Tipo::Nome : Tipo::Texto, valor};
        } else if (Digito(c) || (c == '.' && i + 1 < n && Digito(t[i + 1]))) {
            const qsizetype inicio = i;
            while (i < n && (LetraPalavra(t[i]) || t[i] == '.' ||
                             ((t[i] == '+' || t[i] == '-') && (t[i - 1] == 'e' || t[i - 1] == 'E'))))
                ++i;
            atual << Token{Tipo::Numero, t.mid(inicio, i - inicio).toUpper()};
        } else if (LetraPalavra(c)) {
            const qsizetype inicio = i;
            while (i < n && LetraPalavra(t[i])) ++i;
            atual << Token{Tipo::Palavra, t.mid(inicio, i - inicio).toUpper()};
        } else if (c == ';') {
            if (condicionais > 0) return erro = QStringLiteral("comando dentro de comentário condicional"), false;
            if (!atual.isEmpty()) comandos << atual;
            atual.clear();
            ++i;
        } else if (c == '\\') {
            return erro = QStringLiteral("comando do cliente (barra invertida)"), false;
        } else {
            atual << Token{Tipo::Sinal, QByteArray(1, c)};
            ++i;
        }
    }
    if (condicionais > 0) return erro = QStringLiteral("comentário condicional sem fim"), false;
    if (!atual.isEmpty()) comandos << atual;
    return true;
}

class Leitor {
public:
    Leitor(const Comando &c, const QByteArray &tabela) : m_c(c), m_tabela(tabela) {}
    bool Fim() const { return m_i >= m_c.size(); }
    bool Palavra(const char *p) {
        if (Fim() || m_c[m_i].tipo != Tipo::Palavra || m_c[m_i].valor != p) return false;
        ++m_i;
        return true;
    }
    bool Sinal(char s) {
        if (Fim() || m_c[m_i].tipo != Tipo::Sinal || m_c[m_i].valor != QByteArray(1, s)) return false;
        ++m_i;
        return true;
    }
    // The expected table, bare or back-quoted, never qualified by a database.
    bool Tabela() {
        if (Fim()) return false;
        const Token &t = m_c[m_i];
        if ((t.tipo != Tipo::Nome && t.tipo != Tipo::Palavra) || t.valor.toLower() != m_tabela) return false;
        ++m_i;
        return Fim() || m_c[m_i].tipo != Tipo::Sinal || m_c[m_i].valor != ".";
    }
    // A plain value: a text (with an optional character set), a number, NULL, a hex or bit value.
    bool Valor() {
        Sinal('-');
        if (Fim()) return false;
        const Token &t = m_c[m_i];
        if (t.tipo == Tipo::Texto || t.tipo == Tipo::Numero) return ++m_i, true;
        if (t.tipo != Tipo::Palavra) return false;
        if (t.valor == "NULL") return ++m_i, true;
        if ((t.valor.startsWith('_') || t.valor == "X" || t.valor == "B") && m_i + 1 < m_c.size() &&
            m_c[m_i + 1].tipo == Tipo::Texto)
            return m_i += 2, true;
        return false;
    }
    const Token *Atual() const { return Fim() ? nullptr : &m_c[m_i]; }
    void Avancar() { ++m_i; }

private:
    const Comando &m_c;
    QByteArray m_tabela;
    qsizetype m_i = 0;
};

bool Insercao(Leitor &l, qint64 &linhas) {
    if (!l.Palavra("INTO") || !l.Tabela()) return false;
    if (l.Sinal('(')) {
        do {
            const Token *t = l.Atual();
            if (!t || (t->tipo != Tipo::Nome && t->tipo != Tipo::Palavra)) return false;
            l.Avancar();
        } while (l.Sinal(','));
        if (!l.Sinal(')')) return false;
    }
    if (!l.Palavra("VALUES")) return false;
    do {
        if (!l.Sinal('(')) return false;
        do {
            if (!l.Valor()) return false;
        } while (l.Sinal(','));
        if (!l.Sinal(')')) return false;
        ++linhas;
    } while (l.Sinal(','));
    return l.Fim();
}

// Session settings of the dump: a known variable, or a user variable, set to a plain value or
// to another variable. No expressions.
bool Ajuste(Leitor &l) {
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
        if (!t || (t->tipo != Tipo::Palavra && t->tipo != Tipo::Texto)) return false;
        l.Avancar();
        if (l.Palavra("COLLATE")) {
            t = l.Atual();
            if (!t || (t->tipo != Tipo::Palavra && t->tipo != Tipo::Texto)) return false;
            l.Avancar();
        }
        return l.Fim();
    }
    do {
        const Token *alvo = l.Atual();
        if (!alvo || alvo->tipo != Tipo::Palavra || !nomeVariavel(alvo->valor)) return false;
        l.Avancar();
        if (!l.Sinal('=')) return false;
        const Token *v = l.Atual();
        if (v && v->tipo == Tipo::Palavra && (v->valor.startsWith('@') ? nomeVariavel(v->valor) : v->valor != "NULL")) {
            l.Avancar();
        } else if (!l.Valor()) {
            return false;
        }
    } while (l.Sinal(','));
    return l.Fim();
}

// The table's definition: columns, keys and table options; nothing read from elsewhere.
bool Criacao(const Comando &c, Leitor &l) {
    if (!l.Palavra("TABLE") || !l.Tabela() || !l.Sinal('(')) return false;
    static const QSet<QByteArray> Proibidas = {"SELECT", "UNION",  "DIRECTORY", "CONNECTION", "TRIGGER",
                                               "INTO",   "OUTFILE", "DUMPFILE", "LOAD_FILE",  "REFERENCES"};
    static const QSet<QByteArray> Motores = {"INNODB", "MYISAM", "ARIA", "MEMORY"};
    for (qsizetype i = 0; i < c.size(); ++i) {
        const Token &t = c[i];
        if (t.tipo == Tipo::Palavra && Proibidas.contains(t.valor)) return false;
        if (t.tipo == Tipo::Sinal && t.valor == ".") return false;
        if (t.tipo == Tipo::Palavra && t.valor == "ENGINE") {
            qsizetype j = i + 1;
            if (j < c.size() && c[j].tipo == Tipo::Sinal && c[j].valor == "=") ++j;
            if (j >= c.size() || !Motores.contains(c[j].valor.toUpper())) return false;
        }
    }
    return true;
}

bool ComandoPermitido(const Comando &c, const QByteArray &tabela, bool &cria, qint64 &linhas) {
    Leitor l(c, tabela);
    if (l.Palavra("DROP")) return l.Palavra("TABLE") && l.Palavra("IF") && l.Palavra("EXISTS") && l.Tabela() && l.Fim();
    if (l.Palavra("CREATE")) return (cria = Criacao(c, l));
    if (l.Palavra("LOCK")) return l.Palavra("TABLES") && l.Tabela() && l.Palavra("WRITE") && l.Fim();
    if (l.Palavra("UNLOCK")) return l.Palavra("TABLES") && l.Fim();
    if (l.Palavra("INSERT")) return Insercao(l, linhas);
    if (l.Palavra("ALTER"))
        return l.Palavra("TABLE") && l.Tabela() && (l.Palavra("DISABLE") || l.Palavra("ENABLE")) && l.Palavra("KEYS") &&
               l.Fim();
    if (l.Palavra("SET")) return Ajuste(l);
    return false;
}

QString Resumo(const Comando &c) {
    QByteArray texto;
    for (const Token &t : c.mid(0, 6)) texto += (texto.isEmpty() ? "" : " ") + t.valor.left(40);
    return QString::fromUtf8(texto);
}

}  // namespace

bool ConferirExportacaoTabela(const QByteArray &texto, const QString &tabela, QString &erro, qint64 *linhas) {
    QList<Comando> comandos;
    if (!Separar(texto, comandos, erro)) return false;
    const QByteArray nome = tabela.toLower().toUtf8();
    bool cria = false;
    qint64 contadas = 0;
    for (const Comando &c : comandos) {
        bool criaEste = false;
        if (!ComandoPermitido(c, nome, criaEste, contadas)) {
            erro = QStringLiteral("comando não permitido: ") + Resumo(c);
            return false;
        }
        cria = cria || criaEste;
    }
    if (!cria) {
        erro = QStringLiteral("a exportação não cria a tabela ") + tabela;
        return false;
    }
    if (linhas) *linhas = contadas;
    return true;
}

bool ExportacaoTerminaComoDump(const QByteArray &texto) {
    // The dump tool's last statement puts back the notes setting it turned off on its first.
    return texto.trimmed().endsWith("/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */;");
}

}  // namespace zv
