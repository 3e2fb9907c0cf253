#include "core/conferedump.h"

#include <QtCore/QList>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QStringDecoder>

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

enum class Conjunto { Utf8, Latin1, Binario };

// Tokens a statement may have (an insert of the dump tool has well under a million).
constexpr qsizetype LimiteValoresComando = 4 * 1024 * 1024;

bool Digito(int c) { return c >= '0' && c <= '9'; }
bool LetraPalavra(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || Digito(c) || c == '_' || c == '$' || c == '@' ||
           c >= 0x80;
}
// What the server takes for blank, also after "--": form feed, vertical tab and CR among them.
bool Espaco(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

QString Hex(const QByteArray &b) { return QStringLiteral("X'") + QString::fromLatin1(b.toHex()) + QLatin1Char('\''); }

// A text value as a literal of ours: the bytes read in the export's character set, escaped for
// the server; bytes that are no text in that set (a binary column) go as hex, byte for byte.
QString LiteralTexto(const QByteArray &b, Conjunto conjunto) {
    QString s;
    if (conjunto == Conjunto::Latin1) {
        s = QString::fromLatin1(b);
    } else if (conjunto == Conjunto::Utf8) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        s = utf8(b);
        if (utf8.hasError()) return Hex(b);
    } else {
        return Hex(b);
    }
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('\''), QLatin1String("\\'"))
        .replace(QChar(0), QLatin1String("\\0"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString NomeSql(const QByteArray &nome) {
    return QLatin1Char('`') + QString::fromUtf8(nome).replace(QLatin1Char('`'), QLatin1String("``")) + QLatin1Char('`');
}

bool NumeroValido(const QByteArray &n) {
    static const QRegularExpression valido(QStringLiteral("^(([0-9]+\\.?[0-9]*|\\.[0-9]+)(E[+-]?[0-9]+)?|0X[0-9A-F]+|0B[01]+)$"));
    return valido.match(QString::fromLatin1(n)).hasMatch();
}

// Character set introducers a value may carry; its bytes are then sent as hex under it.
bool Introdutor(const QByteArray &palavra) {
    static const QSet<QByteArray> Aceitos = {"_BINARY", "_LATIN1", "_UTF8", "_UTF8MB3", "_UTF8MB4"};
    return Aceitos.contains(palavra);
}

class Leitor {
public:
    Leitor(const Comando &c, const QByteArray &tabela) : m_c(c), m_tabela(tabela) {}
    bool Fim() const { return m_i >= m_c.size(); }
    qsizetype Indice() const { return m_i; }
    bool Palavra(const char *p) {
        if (Fim() || m_c[m_i].tipo != Tipo::Palavra || m_c.Valor(m_i) != p) return false;
        ++m_i;
        return true;
    }
    bool Sinal(char s) {
        if (Fim() || m_c[m_i].tipo != Tipo::Sinal || m_c.Valor(m_i) != QByteArray(1, s)) return false;
        ++m_i;
        return true;
    }
    // The expected table, bare or back-quoted, never qualified by a database.
    bool Tabela() {
        if (Fim()) return false;
        const Token &t = m_c[m_i];
        if ((t.tipo != Tipo::Nome && t.tipo != Tipo::Palavra) || m_c.Valor(m_i).toLower() != m_tabela) return false;
        ++m_i;
        return Fim() || m_c[m_i].tipo != Tipo::Sinal || m_c.Valor(m_i) != ".";
    }
    // A plain value, written anew: a text (with an optional character set), a number, NULL, a
    // hex or bit value.
    bool Valor(Conjunto conjunto, QString &saida) {
        saida = Sinal('-') ? QStringLiteral("-") : QString();
        if (Fim()) return false;
        const Token &t = m_c[m_i];
        const QByteArray valor = m_c.Valor(m_i);
        if (t.tipo == Tipo::Texto) return saida += LiteralTexto(valor, conjunto), ++m_i, true;
        if (t.tipo == Tipo::Numero) {
            if (!NumeroValido(valor)) return false;
            return saida += QString::fromLatin1(valor), ++m_i, true;
        }
        if (t.tipo != Tipo::Palavra) return false;
        if (valor == "NULL") return saida += QStringLiteral("NULL"), ++m_i, true;
        if (m_i + 1 >= m_c.size() || m_c[m_i + 1].tipo != Tipo::Texto) return false;
        const QByteArray texto = m_c.Valor(m_i + 1);
        static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})*$")), bits(QStringLiteral("^[01]*$"));
        if (valor == "X" && hex.match(QString::fromLatin1(texto)).hasMatch())
            saida += QStringLiteral("X'") + QString::fromLatin1(texto) + QLatin1Char('\'');
        else if (valor == "B" && bits.match(QString::fromLatin1(texto)).hasMatch())
            saida += QStringLiteral("b'") + QString::fromLatin1(texto) + QLatin1Char('\'');
        else if (Introdutor(valor))
            saida += QString::fromLatin1(valor) + QLatin1Char(' ') + Hex(texto);
        else
            return false;
        m_i += 2;
        return true;
    }
    const Token *Atual() const { return Fim() ? nullptr : &m_c[m_i]; }
    QByteArray ValorAtual() const { return Fim() ? QByteArray() : m_c.Valor(m_i); }
    QByteArray BrutoAtual() const { return Fim() ? QByteArray() : m_c.Bruto(m_i); }
    void Avancar() { ++m_i; }

private:
    const Comando &m_c;
    QByteArray m_tabela;
    qsizetype m_i = 0;
};

bool Insercao(Leitor &l, Conjunto conjunto, const QString &destino, QString &saida, qint64 &linhas) {
    if (!l.Palavra("INTO") || !l.Tabela()) return false;
    saida = QStringLiteral("INSERT INTO ") + destino;
    if (l.Sinal('(')) {
        QStringList colunas;
        do {
            const Token *t = l.Atual();
            if (!t || (t->tipo != Tipo::Nome && t->tipo != Tipo::Palavra)) return false;
            colunas << NomeSql(l.BrutoAtual());
            l.Avancar();
        } while (l.Sinal(','));
        if (!l.Sinal(')')) return false;
        saida += QStringLiteral(" (") + colunas.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (!l.Palavra("VALUES")) return false;
    saida += QStringLiteral(" VALUES ");
    qint64 aqui = 0;
    QString valor;
    do {
        if (!l.Sinal('(')) return false;
        saida += aqui ? QStringLiteral(",(") : QStringLiteral("(");
        bool primeiro = true;
        do {
            if (!l.Valor(conjunto, valor)) return false;
            if (!primeiro) saida += QLatin1Char(',');
            saida += valor;
            primeiro = false;
        } while (l.Sinal(','));
        if (!l.Sinal(')')) return false;
        saida += QLatin1Char(')');
        ++aqui;
    } while (l.Sinal(','));
    if (!l.Fim()) return false;
    linhas += aqui;
    return true;
}

// Session settings of the dump: a known variable, or a user variable, set to a plain value or
// to another variable. No expressions. Only what changes how the values read is kept, for the
// restore's own session: the character set, the time zone and the modes that keep a 0 key.
bool Ajuste(Leitor &l, Conjunto &conjunto, QString &saida) {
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
        const QByteArray nome = l.ValorAtual().toUpper();
        if (nome == "UTF8MB4" || nome == "UTF8" || nome == "UTF8MB3") conjunto = Conjunto::Utf8;
        else if (nome == "LATIN1") conjunto = Conjunto::Latin1;
        else if (nome == "BINARY") conjunto = Conjunto::Binario;
        else return false;
        l.Avancar();
        if (l.Palavra("COLLATE")) {
            t = l.Atual();
            if (!t || (t->tipo != Tipo::Palavra && t->tipo != Tipo::Texto)) return false;
            l.Avancar();
        }
        return l.Fim();
    }
    static const QRegularExpression fuso(QStringLiteral("^[+-][0-9]{2}:[0-9]{2}$"));
    static const QSet<QString> Modos = {
        QStringLiteral("NO_AUTO_VALUE_ON_ZERO"), QStringLiteral("NO_ENGINE_SUBSTITUTION"),
        QStringLiteral("STRICT_TRANS_TABLES"),   QStringLiteral("STRICT_ALL_TABLES"),
        QStringLiteral("ERROR_FOR_DIVISION_BY_ZERO"), QStringLiteral("NO_ZERO_DATE"),
        QStringLiteral("NO_ZERO_IN_DATE"),       QStringLiteral("NO_AUTO_CREATE_USER")};
    QStringList mantidos;
    do {
        const Token *alvo = l.Atual();
        const QByteArray variavel = l.ValorAtual();
        if (!alvo || alvo->tipo != Tipo::Palavra || !nomeVariavel(variavel)) return false;
        l.Avancar();
        if (!l.Sinal('=')) return false;
        const Token *v = l.Atual();
        const QByteArray valor = l.ValorAtual();
        if (v && v->tipo == Tipo::Palavra && (valor.startsWith('@') ? nomeVariavel(valor) : valor != "NULL")) {
            l.Avancar();
            continue;
        }
        if (v && v->tipo == Tipo::Texto) {
            const QString texto = QString::fromLatin1(valor).toUpper();
            if (variavel == "TIME_ZONE" && fuso.match(texto).hasMatch())
                mantidos << QStringLiteral("time_zone='") + texto + QLatin1Char('\'');
            if (variavel == "SQL_MODE") {
                const QStringList modos = texto.split(QLatin1Char(','), Qt::SkipEmptyParts);
                for (const QString &m : modos)
                    if (!Modos.contains(m)) return false;
                mantidos << QStringLiteral("sql_mode='") + modos.join(QLatin1Char(',')) + QLatin1Char('\'');
            }
        }
        QString ignorado;
        if (!l.Valor(conjunto, ignorado)) return false;
    } while (l.Sinal(','));
    if (!l.Fim()) return false;
    if (!mantidos.isEmpty()) saida = QStringLiteral("SET SESSION ") + mantidos.join(QStringLiteral(", "));
    return true;
}

// The table's definition: columns, keys and table options; nothing read from elsewhere, no
// file of the server's named. Written anew token by token, for the table the caller names.
bool Criacao(const Comando &c, Leitor &l, Conjunto conjunto, const QString &destino, QString &saida) {
    if (!l.Palavra("TABLE") || !l.Tabela() || !l.Sinal('(')) return false;
    static const QSet<QByteArray> Proibidas = {"SELECT",   "UNION",     "DIRECTORY", "CONNECTION", "TRIGGER",
                                               "INTO",     "OUTFILE",   "DUMPFILE",  "LOAD_FILE",  "REFERENCES",
                                               "SLEEP",    "BENCHMARK", "SYS_EXEC",  "SYS_EVAL",   "PARTITION",
                                               "SOCKET",   "PASSWORD"};
    static const QSet<QByteArray> Motores = {"INNODB", "MYISAM", "ARIA", "MEMORY"};
    static const QByteArray Operadores = "<>=!&|";
    static const QByteArray Sinais = "(),=+-*/<>!%&|^~:";
    static const QRegularExpression palavra(QStringLiteral("^[A-Za-z0-9_$]+$"));
    QString texto;
    qsizetype anterior = -1;
    for (qsizetype i = 0; i < c.size(); ++i) {
        const Token &t = c[i];
        const QByteArray valor = c.Valor(i);
        if (t.tipo == Tipo::Palavra && Proibidas.contains(valor)) return false;
        if (t.tipo == Tipo::Sinal && valor == ".") return false;
        if (t.tipo == Tipo::Palavra && valor == "ENGINE") {
            qsizetype j = i + 1;
            if (j < c.size() && c[j].tipo == Tipo::Sinal && c.Valor(j) == "=") ++j;
            if (j >= c.size() || !Motores.contains(c.Valor(j).toUpper())) return false;
        }
        if (i < l.Indice()) continue;
        QString parte;
        switch (t.tipo) {
        case Tipo::Palavra:
            if (!palavra.match(QString::fromLatin1(c.Bruto(i))).hasMatch()) return false;
            parte = QString::fromLatin1(c.Bruto(i));
            break;
        case Tipo::Texto:
            parte = anterior >= 0 && c[anterior].tipo == Tipo::Palavra && Introdutor(c.Valor(anterior))
                        ? Hex(valor)
                        : LiteralTexto(valor, conjunto);
            break;
        case Tipo::Nome:
            parte = NomeSql(valor);
            break;
        case Tipo::Numero:
            if (!NumeroValido(valor)) return false;
            parte = QString::fromLatin1(valor);
            break;
        case Tipo::Sinal:
            if (valor.size() != 1 || !Sinais.contains(valor[0])) return false;
            parte = QString::fromLatin1(valor);
            break;
        }
        const bool junto = anterior >= 0 && c[anterior].tipo == Tipo::Sinal && t.tipo == Tipo::Sinal &&
                           Operadores.contains(c.Valor(anterior)[0]) && Operadores.contains(valor[0]);
        texto += (junto ? QString() : QStringLiteral(" ")) + parte;
        anterior = i;
    }
    saida = QStringLiteral("CREATE TABLE ") + destino + QStringLiteral(" (") + texto;
    return true;
}

QString Resumo(const Comando &c) {
    QByteArray texto;
    for (qsizetype i = 0; i < qMin<qsizetype>(c.size(), 6); ++i) texto += (texto.isEmpty() ? "" : " ") + c.Valor(i).left(40);
    return QString::fromUtf8(texto);
}

}  // namespace

struct LeitorExportacao::Dados {
    Fonte fonte;
    QByteArray tabela;
    QString destino;
    // The unread part of the source: buffer[0] is byte `base` of the export.
    QByteArray buffer;
    qint64 base = 0, pos = 0, marca = 0, inicioComando = 0;
    bool fimFonte = false, falhouFonte = false, grande = false;
    QString erroFonte;
    int condicionais = 0;
    Conjunto conjunto = Conjunto::Utf8;
    qint64 linhas = 0;
    bool criou = false;

    static constexpr qint64 Bloco = 1 << 20;

    // The byte at `i`, reading on as needed; -1 at the end, on a failure, or past the size a
    // statement may have. What lies before `marca` is never read again and is let go.
    int Car(qint64 i) {
        if (i - inicioComando > LimiteComandoExportacao) {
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
};

LeitorExportacao::Dados::Lido LeitorExportacao::Dados::Ler(Comando &atual, QString &erro) {
    atual.clear();
    const auto falha = [&](const QString &motivo) {
        if (falhouFonte) return erro = erroFonte, Lido::Fonte;
        erro = grande ? QStringLiteral("comando grande demais") : motivo;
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
                    valor += char(d);
                    ++i;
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
        if (atual.size() > LimiteValoresComando) return falha(QStringLiteral("comando grande demais"));
        if (grande || falhouFonte) return falha(QString());
    }
}

LeitorExportacao::LeitorExportacao(Fonte fonte, const QString &tabela, const QString &destino)
    : d(std::make_unique<Dados>()) {
    d->fonte = std::move(fonte);
    d->tabela = tabela.toLower().toUtf8();
    d->destino = destino;
}

LeitorExportacao::~LeitorExportacao() = default;

qint64 LeitorExportacao::Linhas() const { return d->linhas; }
bool LeitorExportacao::Criou() const { return d->criou; }

LeitorExportacao::Passo LeitorExportacao::Proximo(QString &comando, QString &erro) {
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
        comando.clear();
        bool aceito = false;
        // What runs never sits in a conditional comment: the server may skip what was counted.
        if (l.Palavra("CREATE")) {
            aceito = !condicional && !d->criou && Criacao(c, l, d->conjunto, d->destino, comando);
            d->criou = d->criou || aceito;
        } else if (l.Palavra("INSERT")) {
            aceito = !condicional && d->criou && Insercao(l, d->conjunto, d->destino, comando, d->linhas);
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
            aceito = Ajuste(l, d->conjunto, comando);
        }
        if (!aceito) {
            erro = QStringLiteral("comando não permitido: ") + Resumo(c);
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
        tabela, QStringLiteral("`") + tabela + QLatin1Char('`'));
    QString comando;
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
