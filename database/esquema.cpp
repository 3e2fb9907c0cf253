#include "database/esquema.h"
#include "database/tabelascriadas.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "base/variaveisbase.h"
#include "database/arquivosbanco.h"
#include "database/buscaexata.h"
#include "database/conexaobanco.h"
#include "database/errossql.h"
#include "database/funcoessql.h"
#include "database/ganchosbanco.h"
#include "database/zvdb.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <limits>
#include <utility>

namespace zv {

namespace {


QList<DefinicaoCampo> g_definicao;
bool g_excedeu = false;  // a 601st column was declared

// The working connections serve one definition at a time. A definition started while another
// runs (a message of the first one writing the audit log into a missing table) is refused
// instead of re-pointing the connections under the first.
int g_ocupado = 0;
struct Ocupado {
    Ocupado() { ++g_ocupado; }
    ~Ocupado() { --g_ocupado; }
    Ocupado(const Ocupado &) = delete;
    Ocupado &operator=(const Ocupado &) = delete;
};

// A column of the existing table.
struct CampoVivo {
    QString nome;        // lower case
    QString classe;      // "string", "integer", "float", "memo", "blob", "date", ...
    int tamanho = 0;     // declared length of character columns, 0 for the others
    QString tipoColuna;  // the server's full type, "varchar(40)"
};

// Where a working connection points.
struct Alvo {
    QString host, hostLocal, usuario, senha, banco;
    int porta = 3306;
};

Alvo AlvoDe(const ConexaoBanco &c) {
    return {c.Host, c.HostLocal, c.Usuario, c.Senha, c.NomeBanco, c.Porta};
}

// Re-points a connection; it is reconnected only when something changed, so that checking
// hundreds of tables on one database costs no connect each.
void Apontar(ConexaoBanco &c, const Alvo &a) {
    if (c.Host == a.host && c.HostLocal == a.hostLocal && c.Usuario == a.usuario &&
        c.Senha == a.senha && c.NomeBanco == a.banco && c.Porta == a.porta)
        return;
    c.Desconectar();
    c.Host = a.host;
    c.HostLocal = a.hostLocal;
    c.Usuario = a.usuario;
    c.Senha = a.senha;
    c.NomeBanco = a.banco;
    c.Porta = a.porta;
}

bool Desistiu(const QString &resposta) { return resposta == QLatin1String("erro"); }

bool ConectarCriacao(ConexaoBanco &c, const QString &rotulo) { return ConectarParaAcao(c, rotulo); }

bool Executar(ConexaoBanco &c, const QString &sql, QSqlError &erro) {
    QSqlQuery q(c.BancoSql());
    if (q.exec(sql)) {
        c.MarcarUso();
        return true;
    }
    erro = q.lastError();
    if (ClassificarErroSql(erro) == ClasseErroSql::ConexaoPerdida) c.Desconectar();
    return false;
}

bool TextoContem(const QSqlError &erro, const char *parte) {
    return TextoErroSql(erro).contains(QLatin1String(parte), Qt::CaseInsensitive);
}

// Failures of a column change that leave the table as declared.
bool IgnoravelAlteracao(const QSqlError &erro) {
    switch (CodigoErroSql(erro)) {
    case ErroMySql::ColunaDuplicada:
    case ErroMySql::TabelaInexistente:
    case 1072:  // key column doesn't exist
        return true;
    case 0:
        return TextoContem(erro, "Duplicate column") || TextoContem(erro, "doesn");
    default:
        return false;
    }
}

bool IgnoravelCriacao(const QSqlError &erro) {
    switch (CodigoErroSql(erro)) {
    case ErroMySql::TabelaJaExiste:
    case ErroMySql::ColunaDuplicada:
        return true;
    case 0:
        return TextoContem(erro, "already exists") || TextoContem(erro, "Duplicate column");
    default:
        return false;
    }
}

bool TabelaAusente(const QSqlError &erro) {
    switch (CodigoErroSql(erro)) {
    case ErroMySql::TabelaInexistente:
    case 1017:  // can't find file
    case 1049:  // unknown database
        return true;
    case 0:
        return TextoContem(erro, "t exist") || TextoContem(erro, "find file");
    default:
        return false;
    }
}

void Aviso(const QString &texto, int contagem, bool gravarLog) {
    QString resposta;
    MostrarMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, Cor::Vermelho, contagem,
                    0, nullptr, gravarLog, nullptr, nullptr, 0, QStringLiteral("SIM"), resposta);
}

// Table names reach statements as they are: only plain identifiers are accepted (machine codes
// come from data).
bool NomeTabelaValido(const QString &tabela) {
    static const QRegularExpression nome(QStringLiteral("^[a-z0-9_$]{1,64}$"));
    if (nome.match(tabela).hasMatch()) return true;
    Aviso(QStringLiteral("Nome de tabela inválido: [") + tabela + "]. Verifique.", 0, true);
    return false;
}

bool DefinicaoAceita(const QString &tabela, bool excedeu) {
    if (!excedeu) return NomeTabelaValido(tabela);
    Aviso(QStringLiteral("A definição do arquivo ") + tabela + " passa de " +
              QString::number(MaximoCamposDefinicao) + " campos e não foi aplicada. Verifique.",
          0, true);
    return false;
}

int TamanhoInteiro(const QString &tamanho) {
    bool ok = false;
    const int n = tamanho.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool TipoGrande(const QString &tipo) {
    return tipo == QLatin1String("blob") || tipo == QLatin1String("longblob") ||
           tipo == QLatin1String("text");
}

QString ClasseDoTipo(const QString &tipo) {
    static const QHash<QString, QString> classes{
        {"char", "string"},        {"varchar", "string"},    {"tinyint", "smallint"},
        {"smallint", "smallint"},  {"mediumint", "integer"}, {"int", "integer"},
        {"integer", "integer"},    {"bigint", "largeint"},   {"float", "float"},
        {"double", "float"},       {"decimal", "float"},     {"numeric", "float"},
        {"tinytext", "memo"},      {"text", "memo"},         {"mediumtext", "memo"},
        {"longtext", "memo"},      {"tinyblob", "blob"},     {"blob", "blob"},
        {"mediumblob", "blob"},    {"longblob", "blob"},     {"binary", "bytes"},
        {"varbinary", "varbytes"}, {"date", "date"},         {"datetime", "datetime"},
        {"timestamp", "datetime"}, {"time", "time"},         {"year", "smallint"}};
    return classes.value(tipo, tipo);
}

// Live columns in one metadata query. False when the query did not run.
bool LerCamposVivos(ConexaoBanco &c, const QString &tabela, QList<CampoVivo> &vivos) {
    vivos.clear();
    QSqlQuery q;
    QSqlError erro;
    if (!LeituraSql(q, c,
                    QStringLiteral("select column_name,data_type,character_maximum_length,column_type "
                                   "from information_schema.columns where table_schema=database() "
                                   "and table_name=") +
                        ColocarAspas(tabela) + QStringLiteral(" order by ordinal_position"),
                    erro))
        return false;
    while (q.next()) {
        CampoVivo v;
        v.nome = q.value(0).toString().toLower();
        v.classe = ClasseDoTipo(q.value(1).toString().toLower());
        if (v.classe == QLatin1String("string")) v.tamanho = q.value(2).toInt();
        v.tipoColuna = q.value(3).toString().toLower();
        vivos.append(v);
    }
    return true;
}

// The live columns through the table itself, when the metadata shows none: a missing table
// is recorded as not created.
void LerCamposPelaTabela(ConexaoBanco &c, const QString &tabela) {
    QSqlQuery q;
    QSqlError erro;
    if (LeituraSql(q, c, QStringLiteral("select * from ") + tabela + " limit 0", erro)) return;
    if (TextoContem(erro, "doesn") || CodigoErroSql(erro) == ErroMySql::TabelaInexistente)
        if (!ArquivoNaoCriado.contains(tabela)) ArquivoNaoCriado.append(tabela);
}

// Indexes already on a table: read once per table while its definition runs.
struct CacheIndices {
    QString chave;
    QSet<QString> nomes;  // lower case; "primary" for the primary key
    bool nova = false;    // the table was made just now, by its definition running
} g_indices;

void EsquecerIndices() {
    g_indices.chave.clear();
    g_indices.nomes.clear();
    g_indices.nova = false;
}

QString ChaveIndices(const ConexaoBanco &c, const QString &tabela, const QString &banco = QString()) {
    return c.HostEfetivo() + QLatin1Char(':') + QString::number(c.Porta) + QLatin1Char('/') +
           (banco.isEmpty() ? c.NomeBanco : banco).toLower() + QLatin1Char('.') + tabela;
}

// Tables this start created, each with the columns it was made from and the indexes added to
// it since: the structure pass that follows a first start has nothing to compare on them.
// Kept only while a start runs (LembrarTabelasCriadas), since later work may drop a table.
struct TabelaFeita {
    QList<DefinicaoCampo> definicao;
    QSet<QString> indices;  // lower case; "primary" for the primary key
    bool esvaziada = false;  // emptied where its definition dropped it: another definition drops it still
};
bool g_lembrar = false;
QHash<QString, TabelaFeita> g_feitas;

bool MesmaDefinicao(const QList<DefinicaoCampo> &a, const QList<DefinicaoCampo> &b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].nome != b[i].nome || a[i].tipo != b[i].tipo || a[i].tamanho != b[i].tamanho) return false;
    return true;
}

// False when the metadata could not be read (then the index is simply tried).
bool LerIndices(ConexaoBanco &c, const QString &tabela) {
    const QString chave = ChaveIndices(c, tabela);
    if (g_indices.chave == chave) return true;
    EsquecerIndices();
    QSqlQuery q;
    QSqlError erro;
    if (!LeituraSql(q, c,
                    QStringLiteral("select distinct index_name from information_schema.statistics "
                                   "where table_schema=database() and table_name=") +
                        ColocarAspas(tabela),
                    erro))
        return false;
    while (q.next()) g_indices.nomes.insert(q.value(0).toString().toLower());
    g_indices.chave = chave;
    return true;
}

Alvo AlvoLocal(const QString &banco) {
    Alvo a = AlvoDe(ZvDb->Local);
    a.banco = banco;
    return a;
}

// The database a kind names, for comparing and creating.
Alvo AlvoPorTipo(const QString &tipo, ConexaoBanco *conexao) {
    TZvDb &db = *ZvDb;
    if (tipo == QLatin1String("rede")) return AlvoDe(conexao ? *conexao : db.Rede);
    if (tipo == QLatin1String("redetmp")) return AlvoDe(db.RedeTmp);
    if (tipo == QLatin1String("tmp")) {
        db.Tmp.NomeBanco = NomeBancoTemporario();
        return AlvoDe(db.Tmp);
    }
    if (tipo == QLatin1String("local")) return AlvoDe(db.Local);
    return AlvoLocal(tipo);
}

void MostrarAnalise(const QString &texto, const QString &tabela) {
    if (Passes().analisandoTabela) Passes().analisandoTabela(texto, tabela);
}

// While the catalogue is made (AgruparIndices) a table its definition makes is held, and so are
// the indexes the definition adds to it: they go to the server as one statement when the
// definition moves on to another table or reaches the server otherwise. Each change of a table's
// structure costs the server the same synced writes, one index or several.
struct Adiados {
    QString chave, tabela;
    Alvo alvo;
    bool criar = false;                 // the table itself waits to be made
    QList<DefinicaoCampo> definicao;    // its columns, when it waits
    QStringList nomes, clausulas;       // lower-case names; "ADD INDEX nome (campos)"
} g_adiados;
bool g_agrupar = false;

void AplicarAdiados();

// Held work waits while the engine itself runs (it is the definition's own index that comes
// next); any other statement finds the table made.
void AplicarAoUsar() {
    if (g_ocupado > 0) AntesDoProximoUso(AplicarAoUsar);
    else AplicarAdiados();
}

// Only a lost connection is worth another try; anything else fails the same way again.
bool ExecutarIndice(ConexaoBanco &c, const QString &sql) {
    for (int tentativa = 1; tentativa <= 9; ++tentativa) {
        if (!c.Conectar() && Desistiu(ConectaMySql(c, QStringLiteral("Indexa")))) return false;
        QSqlError erro;
        if (Executar(c, sql, erro)) return true;
        if (ClassificarErroSql(erro) != ClasseErroSql::ConexaoPerdida) return false;
    }
    return false;
}

void IndiceFeito(const QString &chave, const QString &indice) {
    if (g_indices.chave == chave) g_indices.nomes.insert(indice);
    if (auto f = g_feitas.find(chave); f != g_feitas.end()) f->indices.insert(indice);
}

// "create table" with every column at once, and the indexes given ("INDEX nome (campos)").
QString SqlCriacao(const QString &tabela, const QList<DefinicaoCampo> &definicao, const QStringList &indices) {
    const DefinicaoCampo &primeiro = definicao.first();
    const QString &n = primeiro.nome;
    const bool chave = n == QLatin1String("recno");
    QString colunas = chave ? n + " " + primeiro.tipo + "(0) DEFAULT NULL AUTO_INCREMENT"
                            : n + " " + (primeiro.tamanho.isEmpty() ? primeiro.tipo
                                                                    : primeiro.tipo + "(" + primeiro.tamanho + ")") +
                                  " DEFAULT NULL";
    for (int i = 1; i < definicao.size(); ++i) {
        const DefinicaoCampo &d = definicao[i];
        const bool semTamanho = d.tamanho.isEmpty() || d.tipo == QLatin1String("blob") ||
                                d.tipo == QLatin1String("longblob");
        colunas += ", " + d.nome + " " + (semTamanho ? d.tipo : d.tipo + "(" + d.tamanho + ")");
    }
    if (chave) colunas += ", PRIMARY KEY (" + n + ")";
    for (const QString &indice : indices) colunas += ", " + indice;
    QString sql = QStringLiteral("create table ") + tabela + " (" + colunas + ")";
    if (!chave) {
        const QString motor = MotorTabelas.trimmed().isEmpty() ? LerMotorTabelas() : MotorTabelas;
        sql += " ENGINE = " + ColocarAspas(motor);
    }
    return sql;
}

bool CriaNovoSqlEm(const QString &tabela, const Alvo &alvo, const QList<DefinicaoCampo> &definicao) {
    ConexaoBanco &criar = ZvDb->zCriar;
    // While a start creates its tables one after the other the connection stays open between
    // them (re-pointed only when the database changes): a connect per table was a good part
    // of a first start.
    struct Fim {
        ConexaoBanco &c;
        ~Fim() {
            if (!g_lembrar) c.Desconectar();
        }
    } fim{criar};
    EsquecerIndices();
    if (!g_lembrar) criar.Desconectar();
    Apontar(criar, alvo);
    // Nothing was created when the server could not be reached: that is no success.
    if (!ConectarCriacao(criar, QStringLiteral("CriaNovoSql=1"))) return false;
    if (definicao.isEmpty()) return false;

    const QString banco = criar.NomeBanco.toLower();
    const DefinicaoCampo &primeiro = definicao.first();
    const QString &n = primeiro.nome;
    QSqlError erro;

    // Every column in one statement: a table of a hundred columns is made at once instead of
    // one change at a time. The same table results; on any failure, the column-by-column way.
    {
        const bool chave = n == QLatin1String("recno");
        // Its indexes are known: the definition's own that follow need no look-up.
        const auto feita = [&] {
            g_indices.chave = ChaveIndices(criar, tabela);
            g_indices.nomes = chave ? QSet<QString>{QStringLiteral("primary")} : QSet<QString>{};
            g_indices.nova = true;
            if (g_lembrar) g_feitas.insert(g_indices.chave, {definicao, g_indices.nomes});
        };
        if (g_agrupar) {
            // Made with the indexes that follow, before anything else reaches the server.
            feita();
            g_adiados = {g_indices.chave, tabela, alvo, true, definicao, {}, {}};
            AntesDoProximoUso(AplicarAoUsar);
            return true;
        }
        ConectarCriacao(criar, QStringLiteral("CriaNovoSql=2"));
        if (Executar(criar, SqlCriacao(tabela, definicao, {}), erro)) {
            feita();
            return true;
        }
    }

    bool criou;
    if (n == QLatin1String("recno")) {
        ConectarCriacao(criar, QStringLiteral("CriaNovoSql=2"));
        criou = Executar(criar,
                         QStringLiteral("create table ") + tabela + " (" + n + " " + primeiro.tipo +
                             "(0) DEFAULT NULL " + "AUTO_INCREMENT, PRIMARY KEY (" + n + "))",
                         erro);
        if (!criou && !IgnoravelCriacao(erro)) {
            ConectarCriacao(criar, QStringLiteral("CriaNovoSql=3"));
            criou = Executar(criar,
                             QStringLiteral("create table ") + tabela + " (" + n + " " + primeiro.tipo +
                                 "(0) DEFAULT 0 " + "AUTO_INCREMENT, PRIMARY KEY (" + n + "))",
                             erro);
        }
        if (!criou && !IgnoravelCriacao(erro)) {
            Aviso(QStringLiteral("1 - Não foi possível criar ") + criar.HostEfetivo() + "\\mysql\\data\\" +
                      banco + "\\" + tabela + " " + CRLF + TextoErroSql(erro) + CRLF + ". Verifique.",
                  5, false);
            return false;
        }
    } else {
        // A type without a size is written without parentheses ("date", not "date()").
        const QString tipo = primeiro.tamanho.isEmpty()
                                 ? primeiro.tipo
                                 : primeiro.tipo + "(" + primeiro.tamanho + ")";
        const QString motor = MotorTabelas.trimmed().isEmpty() ? LerMotorTabelas() : MotorTabelas;
        ConectarCriacao(criar, QStringLiteral("CriaNovoSql=4"));
        criou = Executar(criar,
                         QStringLiteral("create table ") + tabela + " (" + n + " " + tipo +
                             " DEFAULT NULL ) ENGINE = " + ColocarAspas(motor),
                         erro);
        if (!criou && !IgnoravelCriacao(erro)) {
            ConectarCriacao(criar, QStringLiteral("CriaNovoSql=5"));
            criou = Executar(criar,
                             QStringLiteral("create table ") + tabela + " (" + n + " " + tipo +
                                 " DEFAULT 0 ) ",
                             erro);
        }
        if (!criou && !IgnoravelCriacao(erro)) {
            Aviso(QStringLiteral("2. Não foi Possível Criar ") + UnidadeSistema + "\\mysql\\data\\" +
                      banco + "\\" + tabela + " " + CRLF + TextoErroSql(erro) + CRLF + ". Verifique.",
                  5, false);
            return false;  // no table to add the other columns to
        }
    }

    bool resultado = true;
    for (int i = 1; i < definicao.size(); ++i) {
        const DefinicaoCampo &d = definicao[i];
        QString sql;
        if (d.tamanho.isEmpty())
            sql = QStringLiteral("alter table ") + tabela + " ADD ( " + d.nome + " " + d.tipo + " )";
        else if (d.tipo == QLatin1String("blob") || d.tipo == QLatin1String("longblob"))
            sql = QStringLiteral("alter table ") + tabela + " ADD " + d.nome + " " + d.tipo;
        else
            sql = QStringLiteral("alter table ") + tabela + " ADD ( " + d.nome + " " + d.tipo + "(" +
                  d.tamanho + ") )";
        ConectarCriacao(criar, QStringLiteral("CriaNovoSql=6"));
        if (Executar(criar, sql, erro) || IgnoravelCriacao(erro)) continue;
        ConectarCriacao(criar, QStringLiteral("CriaNovoSql=7"));
        if (Executar(criar, sql, erro) || IgnoravelCriacao(erro)) continue;
        resultado = false;
        Aviso(QStringLiteral("3 - Não foi Possível Criar ") + UnidadeSistema + "\\mysql\\data\\" + banco +
                  "\\" + tabela + CRLF + TextoErroSql(erro) + CRLF + ". Verifique.",
              5, false);
    }
    return resultado;
}

void AplicarAdiados() {
    if (g_adiados.tabela.isEmpty()) return;
    const Adiados a = std::exchange(g_adiados, {});
    if (!ZvDb) return;
    // What is done here is done now, not held again.
    struct SemAgrupar {
        bool antes = std::exchange(g_agrupar, false);
        ~SemAgrupar() { g_agrupar = antes; }
    } semAgrupar;
    ConexaoBanco &c = ZvDb->zCriar;
    Apontar(c, a.alvo);
    QStringList soltos = a.clausulas;  // the indexes still to make, one by one
    if (a.criar) {
        QStringList juntos;
        for (const QString &clausula : a.clausulas) juntos << clausula.mid(4);  // "ADD INDEX ..." -> "INDEX ..."
        QSqlError erro;
        if (ConectarCriacao(c, QStringLiteral("CriaNovoSql=2")) && Executar(c, SqlCriacao(a.tabela, a.definicao, juntos), erro)) {
            soltos.clear();
        } else if (!CriaNovoSqlEm(a.tabela, a.alvo, a.definicao)) {
            // Not made: the definitions after it and the structure passes know it as any other.
            g_feitas.remove(a.chave);
            if (g_indices.chave == a.chave) EsquecerIndices();
            if (!ArquivoNaoCriado.contains(a.tabela)) ArquivoNaoCriado.append(a.tabela);
            return;
        }
        Apontar(c, a.alvo);
    } else if (!soltos.isEmpty() &&
               ExecutarIndice(c, QStringLiteral("alter table ") + a.tabela + QLatin1Char(' ') +
                                     soltos.join(QStringLiteral(", ")))) {
        soltos.clear();
    }
    // One that cannot be made keeps none of the others out: each on its own, as asked.
    for (qsizetype i = 0; i < a.clausulas.size(); ++i) {
        if (soltos.isEmpty() ||
            ExecutarIndice(c, QStringLiteral("alter table ") + a.tabela + QLatin1Char(' ') + a.clausulas[i]))
            IndiceFeito(a.chave, a.nomes[i]);
        else if (g_indices.chave == a.chave)
            g_indices.nomes.remove(a.nomes[i]);
    }
}

// The texts of an "alter" failure.
void AvisoAlteracao(const QString &tabela, const QSqlError &erro, const QString &sql) {
    Aviso(QStringLiteral("2 - Não foi Possível Alterar a Estrutura do arquivo ") + tabela + " " + CRLF +
              TextoErroSql(erro) + CRLF + " comando Sql:" + sql + " Verifique.",
          0, true);
}

// Runs a change, once more after reconnecting; false when it failed for a reason that matters.
bool AlterarColuna(ConexaoBanco &c, const QString &tabela, const QString &sql, const QString &rotulo,
                   bool tentarDeNovo) {
    QSqlError erro;
    ConectarCriacao(c, rotulo);
    if (Executar(c, sql, erro)) return true;
    if (tentarDeNovo && !IgnoravelAlteracao(erro)) {
        ConectarCriacao(c, rotulo);
        if (Executar(c, sql, erro)) return true;
    }
    if (IgnoravelAlteracao(erro)) return true;
    AvisoAlteracao(tabela, erro, sql);
    return false;
}

// A change whose target is the column's current type would rebuild the table for nothing.
bool MesmoTipo(const CampoVivo &vivo, const QString &alvo) {
    QString a = alvo;
    a.remove(QLatin1Char(' '));
    QString v = vivo.tipoColuna;
    v.remove(QLatin1Char(' '));
    return a == v;
}

}  // namespace

PassesEstrutura &Passes() {
    static PassesEstrutura p;
    return p;
}

void LembrarTabelasCriadas(bool lembrar) {
    if (!lembrar && g_ocupado == 0) AplicarAdiados();
    g_lembrar = lembrar;
    if (!lembrar) g_feitas.clear();
}

void AgruparIndices(bool agrupar) {
    if (!agrupar && g_ocupado == 0) AplicarAdiados();
    g_agrupar = agrupar;
}

bool ApagaTabelaTrabalho(ConexaoBanco &conexao, const QString &tabelaDada) {
    const QString nome = tabelaDada.trimmed().toLower();
    const QString banco = nome.section(QLatin1Char('.'), 0, -2), tabela = nome.section(QLatin1Char('.'), -1);
    if (g_lembrar && g_ocupado == 0) {
        AplicarAdiados();
        if (auto f = g_feitas.find(ChaveIndices(conexao, tabela, banco)); f != g_feitas.end()) {
            if (ExecutaSql(QStringLiteral("delete from ") + nome, &conexao)) {
                f->esvaziada = true;
                return true;
            }
            g_feitas.erase(f);
        }
    }
    return ExecutaSql(QStringLiteral("drop table if exists ") + nome, &conexao);
}

QStringList ArquivoNaoCriado, CamposAntesNome, CamposAntesQtde;

// ---- Column list ----

void DefineCampo(const QString &nome, const QString &tipo, const QString &tamanho,
                 const QString &limpar, const QString & /*naoUsado*/) {
    if (limpar.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0) LimpaDefinicaoCampos();
    if (g_definicao.size() >= MaximoCamposDefinicao) {
        g_excedeu = true;
        return;
    }
    g_definicao.append({nome.trimmed().toLower(), tipo.trimmed().toLower(), tamanho.trimmed()});
}

void DefineCampos(std::initializer_list<Campo> campos) {
    for (const Campo &c : campos)
        DefineCampo(QString::fromUtf8(c.nome), QString::fromUtf8(c.tipo), QString::fromUtf8(c.tamanho));
}

const QList<DefinicaoCampo> &ListaDefinicaoCampos() { return g_definicao; }

void LimpaDefinicaoCampos() {
    g_definicao.clear();
    g_excedeu = false;
}

// ---- Creating and upgrading ----

namespace {

bool CriarOuAlterar(const QString &tipoDado, const QString &tabelaDada, ConexaoBanco *conexao,
                    const QString &chaveDada) {
    QString tabela = tabelaDada.trimmed().toLower();
    // "banco.tabela": the table of that database on the same server.
    const QString bancoNomeado = tabela.section(QLatin1Char('.'), 0, -2);
    if (!bancoNomeado.isEmpty()) tabela = tabela.section(QLatin1Char('.'), -1);
    const QString tipo = tipoDado.trimmed().toLower();
    const QString chave = chaveDada.trimmed().isEmpty() ? QStringLiteral("recno") : chaveDada.trimmed();
    // The declared columns are taken out of the list: the list is empty again from here on.
    const bool excedeu = g_excedeu;
    const QList<DefinicaoCampo> definicao = std::exchange(g_definicao, {});
    LimpaDefinicaoCampos();
    if (!ZvDb || g_ocupado > 0 || !DefinicaoAceita(tabela, excedeu) ||
        (!bancoNomeado.isEmpty() && !NomeTabelaValido(bancoNomeado)))
        return false;
    Ocupado ocupado;
    AplicarAdiados();
    EsquecerIndices();

    const bool compartilhada = tipo == QLatin1String("rede") || tipo == QLatin1String("redetmp");
    ConexaoBanco &cmp = ZvDb->zComparador;
    // Compared where it is created: the connection given for "rede" is used throughout.
    Alvo alvo = AlvoPorTipo(tipo, conexao);
    if (!bancoNomeado.isEmpty()) alvo.banco = bancoNomeado;
    Apontar(cmp, alvo);

    bool conectou =
        ConectarCriacao(cmp, compartilhada ? QStringLiteral("CriaArquivoSql=1") : QStringLiteral("CriaArquivoSql=2"));
    if (!conectou && compartilhada) conectou = ConectarCriacao(cmp, QStringLiteral("CriaArquivoSql=3"));
    if (!conectou) return false;  // nothing could be checked, nothing was changed

    // Made by this start from the same columns, and still there (a definition may drop its
    // work table to have it made again): nothing to compare.
    const QString feita = ChaveIndices(cmp, tabela);
    if (const auto f = g_feitas.constFind(feita); f != g_feitas.constEnd()) {
        const bool esvaziada = f->esvaziada;
        if (MesmaDefinicao(f->definicao, definicao) &&
            ExisteArquivoMySql(cmp, QStringLiteral("select ") + chave + " from " + tabela + " limit 0")) {
            CamposAntesNome.clear();
            CamposAntesQtde.clear();
            for (const DefinicaoCampo &d : definicao) {
                CamposAntesNome.append(d.nome);
                CamposAntesQtde.append(QString::number(ClasseDoTipo(d.tipo) == QLatin1String("string")
                                                           ? TamanhoInteiro(d.tamanho)
                                                           : 0));
            }
            g_indices.chave = feita;
            g_indices.nomes = f->indices;
            MostrarAnalise(QStringLiteral("Analisando Desktop "), tabela);
            return true;
        }
        g_feitas.remove(feita);  // gone, or another definition of it: looked at as any other
        // Emptied where its definition dropped it, and now declared otherwise: dropped after all,
        // so it is made with exactly the columns declared.
        QSqlError erro;
        if (esvaziada) Executar(cmp, QStringLiteral("drop table if exists ") + tabela, erro);
    }

    // A missing table is told by a probe of its own, far cheaper for the server than reading the
    // metadata, which a first start would do for every table it is about to make.
    if (!ExisteArquivoMySql(cmp, QStringLiteral("select ") + chave + " from " + tabela + " limit 0")) {
        if (!compartilhada) MostrarAnalise(QStringLiteral("Criando Arquivo "), tabela);
        return CriaNovoSqlEm(tabela, alvo, definicao);  // just made as declared: nothing to compare
    }
    QList<CampoVivo> vivos;
    bool lido = LerCamposVivos(cmp, tabela, vivos);

    MostrarAnalise(QStringLiteral("Analisando Desktop "), tabela);
    if (!lido) {
        ConectarCriacao(cmp, QStringLiteral("CriaArquivoSql=3"));
        lido = LerCamposVivos(cmp, tabela, vivos);
    }
    if (vivos.isEmpty()) LerCamposPelaTabela(cmp, tabela);

    QHash<QString, int> porNome;
    porNome.reserve(vivos.size());
    for (int i = 0; i < vivos.size(); ++i) porNome.insert(vivos[i].nome, i);
    CamposAntesNome.clear();
    CamposAntesQtde.clear();
    for (const CampoVivo &v : vivos) {
        CamposAntesNome.append(v.nome);
        CamposAntesQtde.append(QString::number(v.tamanho));
    }

    bool resultado = true;
    QList<int> memo, tamanho;  // indexes into the declared list
    for (int i = 0; i < definicao.size(); ++i) {
        const DefinicaoCampo &d = definicao[i];
        const auto achado = porNome.constFind(d.nome);
        if (achado == porNome.constEnd()) {
            QSqlError erro;
            ConectarCriacao(cmp, QStringLiteral("CriaArquivoSql=4"));
            if (d.nome != QLatin1String("recno")) {
                const QString sql =
                    d.tamanho.isEmpty()
                        ? QStringLiteral("alter table ") + tabela + " ADD (" + d.nome + " " + d.tipo + ")"
                        : QStringLiteral("alter table ") + tabela + " ADD ( " + d.nome + " " + d.tipo + "(" +
                              d.tamanho + " ))";
                if (!Executar(cmp, sql, erro) && !IgnoravelAlteracao(erro)) {
                    resultado = false;
                    AvisoAlteracao(tabela, erro, sql);
                }
            } else {
                QString sql = QStringLiteral("alter table ") + tabela + " ADD(" + d.nome + " " + d.tipo +
                              "(0) DEFAULT 0 " + "AUTO_INCREMENT, PRIMARY KEY (" + d.nome + ") )";
                if (!Executar(cmp, sql, erro) && !IgnoravelAlteracao(erro)) {
                    ConectarCriacao(cmp, QStringLiteral("CriaArquivoSql=5"));
                    sql = QStringLiteral("alter table ") + tabela + " ADD " + d.nome + " " + d.tipo +
                          " DEFAULT NULL AUTO_INCREMENT, ADD PRIMARY KEY(" + d.nome + ")";
                    if (!Executar(cmp, sql, erro) && !IgnoravelAlteracao(erro)) {
                        resultado = false;
                        Aviso(QStringLiteral("1 - Não foi Possível Alterar a Estrutura do arquivo ") + tabela +
                                  " " + CRLF + TextoErroSql(erro) + CRLF + "Verifique.",
                              0, true);
                        Aviso(QStringLiteral("1 -") + sql, 0, true);
                    }
                }
            }
            continue;
        }
        const CampoVivo &v = vivos[*achado];
        if (TamanhoInteiro(d.tamanho) != v.tamanho && d.nome != QLatin1String("recno")) tamanho.append(i);
        if (v.classe == QLatin1String("memo") && d.tipo != v.classe && TipoGrande(d.tipo)) memo.append(i);
    }

    for (int i : memo) {
        const DefinicaoCampo &d = definicao[i];
        if (MesmoTipo(vivos[porNome.value(d.nome)], d.tipo)) continue;
        const QString sql = QStringLiteral("alter table ") + tabela + " change " + d.nome + "  " + d.nome +
                            " " + d.tipo;
        if (!AlterarColuna(cmp, tabela, sql, QStringLiteral("CriaArquivoSql=6"), true)) resultado = false;
    }

    for (int i : tamanho) {
        const DefinicaoCampo &d = definicao[i];
        const CampoVivo &v = vivos[porNome.value(d.nome)];
        const QString alvoTipo = TipoGrande(d.tipo) || d.tamanho.isEmpty()
                                     ? d.tipo
                                     : d.tipo + "(" + d.tamanho + ")";
        if (MesmoTipo(v, alvoTipo)) continue;
        const int declarado = TamanhoInteiro(d.tamanho);
        if (v.classe == QLatin1String("string") && !TipoGrande(d.tipo) && declarado < v.tamanho) {
            // Never cut stored text: a narrower size waits until the data fits.
            const QString maior = RetornaValorSql(QStringLiteral("select max(char_length(") + d.nome +
                                                      ")) from " + tabela,
                                                  &cmp);
            if (maior.isEmpty() || maior.toInt() > declarado) {
                GravarLogBanco(QStringLiteral("Alteração Arquivo"),
                               QStringLiteral("Campo ") + d.nome + " de " + tabela + " mantido em " +
                                   v.tipoColuna + ": há dados com " +
                                   (maior.isEmpty() ? QStringLiteral("?") : maior) +
                                   " caracteres, mais que os " + d.tamanho + " declarados");
                continue;
            }
        }
        const QString sql = QStringLiteral("alter table ") + tabela + " change " + d.nome + "  " + d.nome +
                            " " + alvoTipo;
        if (!AlterarColuna(cmp, tabela, sql, QStringLiteral("CriaArquivoSql=7"), false)) resultado = false;
    }
    return resultado;
}

}  // namespace

bool CriaArquivoSql(const QString &tipo, const QString &tabela, ConexaoBanco *conexao, const QString &chave) {
    if (CriarOuAlterar(tipo, tabela, conexao, chave)) return true;
    // A table not brought up to its definition is named to the structure passes, which then
    // do not record the version, so the next start tries it again.
    const QString nome = tabela.trimmed().toLower().section(QLatin1Char('.'), -1);
    if (!ArquivoNaoCriado.contains(nome)) ArquivoNaoCriado.append(nome);
    return false;
}

bool CriaNovoSql(const QString &tabelaDada, const QString &banco, const QString &tipoDado) {
    const QString tabela = tabelaDada.trimmed().toLower();
    const QString tipo = tipoDado.trimmed().toLower();
    const bool excedeu = g_excedeu;
    const QList<DefinicaoCampo> definicao = std::exchange(g_definicao, {});
    LimpaDefinicaoCampos();
    if (!ZvDb || g_ocupado > 0 || !DefinicaoAceita(tabela, excedeu)) return false;
    Ocupado ocupado;
    AplicarAdiados();
    TZvDb &db = *ZvDb;
    Alvo alvo;
    if (tipo == QLatin1String("redetmp"))
        alvo = AlvoDe(db.RedeTmp);
    else if (tipo == QLatin1String("tmp"))
        alvo = AlvoDe(db.Tmp);
    else if (tipo == QLatin1String("rede"))
        alvo = AlvoDe(db.Rede);
    else
        alvo = AlvoDe(db.Local);
    if (!banco.trimmed().isEmpty()) alvo.banco = banco.trimmed().toLower();
    return CriaNovoSqlEm(tabela, alvo, definicao);
}

void AposCriarTabela(const QString &, const QString &) {}

void CriaIndice(const QString &tipoDado, const QString &tabelaDada, const QString &nomeIndice,
                const QString &campos, ConexaoBanco *conexao) {
    if (!ZvDb || g_ocupado > 0) return;
    Ocupado ocupado;
    TZvDb &db = *ZvDb;
    const QString tipo = tipoDado.trimmed().toLower();
    const QString tabela = tabelaDada.trimmed().toLower();
    static const QRegularExpression nome(QStringLiteral("^[a-z0-9_$]{1,64}$"));
    if (!nome.match(tabela).hasMatch()) return;
    if (tipo == QLatin1String("nuvens")) return;  // cloud mode is not part of this program
    // Indexes held for another table go first: they re-point the working connection.
    if (g_adiados.tabela != tabela) AplicarAdiados();
    ConexaoBanco *c = conexao ? conexao : &db.zCriar;
    const QString banco = NomeBancoEmpresa();
    const auto apontar = [&] {
        if (tipo == QLatin1String("rede")) {
            Alvo a = AlvoDe(db.Rede);
            a.banco = banco;
            a.usuario = UsuarioArquivoSql.isEmpty() ? QStringLiteral("root") : UsuarioArquivoSql;
            a.senha = SenhaArquivoSql;
            Apontar(*c, a);
        } else if (tipo == QLatin1String("redetmp")) {
            c = &db.RedeTmp;
        } else if (tipo == QLatin1String("tmp")) {
            c = &db.Tmp;
            if (c->NomeBanco != NomeBancoTemporario()) {
                c->Desconectar();
                c->NomeBanco = NomeBancoTemporario();
            }
        } else if (tipo == QLatin1String("local")) {
            Apontar(*c, AlvoLocal(banco));
        } else if (tipo == QLatin1String("temporary")) {
            Alvo a = AlvoDe(*c);
            a.banco = banco;
            Apontar(*c, a);
        } else {
            Apontar(*c, AlvoLocal(tipo));
        }
        return c->Conectar() || !Desistiu(ConectaMySql(*c, QStringLiteral("Indexa")));
    };
    if (!apontar()) return;
    const QString chave = ChaveIndices(*c, tabela);
    if (!g_adiados.chave.isEmpty() && g_adiados.chave != chave) {
        AplicarAdiados();
        if (!apontar()) return;
    }

    const bool primaria = campos.trimmed().toLower() == QLatin1String("primary");
    const QString indice = primaria ? QStringLiteral("primary") : nomeIndice.trimmed().toLower();
    if (LerIndices(*c, tabela) && g_indices.nomes.contains(indice)) return;
    const QString clausula = primaria ? QStringLiteral("ADD Primary Key (") + nomeIndice + ")"
                                      : QStringLiteral("ADD INDEX ") + nomeIndice + " (" + campos + ")";
    if (g_agrupar && !primaria && g_indices.nova && g_indices.chave == chave) {
        if (g_adiados.tabela.isEmpty()) {
            g_adiados.chave = chave;
            g_adiados.tabela = tabela;
            g_adiados.alvo = AlvoDe(*c);
        }
        g_adiados.nomes << indice;
        g_adiados.clausulas << clausula;
        g_indices.nomes.insert(indice);
        return;
    }
    // What is held for this table is made before this index, in the order it was asked.
    if (!g_adiados.tabela.isEmpty()) {
        AplicarAdiados();
        if (!apontar()) return;
    }
    if (ExecutarIndice(*c, QStringLiteral("alter table ") + tabela + QLatin1Char(' ') + clausula)) IndiceFeito(chave, indice);
}

// ---- Probes ----

bool ExisteArquivoMySql(ConexaoBanco &conexao, const QString &sql) {
    if (!ConectarCriacao(conexao, QStringLiteral("ExisteArquivoMySql"))) return true;
    QSqlQuery q;
    QSqlError erro;
    if (LeituraSql(q, conexao, sql, erro)) return true;
    // Without the server it cannot be told missing: it is not made over what may be there.
    return ClassificarErroSql(erro) == ClasseErroSql::ConexaoPerdida || !TabelaAusente(erro);
}

int TamanhoColuna(ConexaoBanco &conexao, const QString &tabela, const QString &coluna) {
    QSqlQuery q;
    if (!AbreSql(q, &conexao,
                 QStringLiteral("select data_type,character_maximum_length from information_schema.columns "
                                "where table_schema=database() and table_name=") +
                     ColocarAspas(tabela.toLower()) + QStringLiteral(" and column_name=") + ColocarAspas(coluna)) ||
        !q.next())
        return -1;
    const QString tipo = q.value(0).toString().toLower();
    if (tipo.contains(QLatin1String("char")) || tipo.contains(QLatin1String("text")))
        return static_cast<int>(qMin<qint64>(q.value(1).toLongLong(), std::numeric_limits<int>::max()));
    return tipo.contains(QLatin1String("blob")) ? std::numeric_limits<int>::max() : 0;
}

bool GarantirTamanhoColuna(ConexaoBanco &conexao, const QString &tabela, const QString &coluna, int tamanho) {
    const int atual = TamanhoColuna(conexao, tabela, coluna);
    if (atual >= tamanho) return true;
    if (atual < 0) return false;
    // A varchar narrower than the value written to it (a text type of any width is long enough).
    ExecutaSql(QStringLiteral("alter table ") + tabela.toLower() + QStringLiteral(" modify ") + coluna +
                   QStringLiteral(" varchar(") + QString::number(tamanho) + QLatin1Char(')'),
               &conexao);
    return TamanhoColuna(conexao, tabela, coluna) >= tamanho;
}

bool AlterarTipoColuna(const QString &tabela, const QString &coluna, const QString &tipo, ConexaoBanco *conexao) {
    // The change also gives the column the name as written here: a name of other letter case
    // is changed still.
    const auto semEspacos = [](QString t) { return t.remove(QLatin1Char(' ')).toLower(); };
    const QString atual = RetornaValorSql(
        QStringLiteral("select concat(column_name,' ',column_type) from information_schema.columns where "
                       "table_schema=database() and table_name=") +
            ColocarAspas(tabela.toLower()) + QStringLiteral(" and column_name=") + ColocarAspas(coluna),
        conexao);
    if (!atual.isEmpty() && atual.section(QLatin1Char(' '), 0, 0) == coluna &&
        semEspacos(atual.section(QLatin1Char(' '), 1)) == semEspacos(tipo))
        return true;
    return ExecutaSql(QStringLiteral("alter table ") + tabela + QStringLiteral(" CHANGE ") + coluna + QLatin1Char(' ') +
                          coluna + QLatin1Char(' ') + tipo,
                      conexao);
}

bool ExisteFieldMySql(ConexaoBanco &conexao, const QString &tabela, const QString &campo) {
    if (!ConectarCriacao(conexao, QStringLiteral("ExisteFieldMySql"))) return false;
    const QString sql = QStringLiteral("select ") + campo + " from " + tabela + " limit 0,1";
    QSqlQuery q;
    QSqlError erro;
    if (LeituraSql(q, conexao, sql, erro)) return true;
    if (ClassificarErroSql(erro) == ClasseErroSql::ConexaoPerdida) return false;
    if (ClassificarErroSql(erro) == ClasseErroSql::TabelaAusente || TabelaAusente(erro)) return false;
    Aviso(QStringLiteral("existe field retorno ") + TextoErroSql(erro), 0, false);
    return true;
}

int VerificaCampoTabela(ConexaoBanco &conexao, const QString &tabela, const QString &campo) {
    const QString sql = QStringLiteral("select ") + campo + " from " + tabela + " limit 0,1";
    while (!conexao.Conectar()) {
        QString resposta;
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível conectar ao ") +
                            "MySql com o retorno:" + CRLF + TextoErroSql(conexao.Erro()) + CRLF +
                            "Atenção !!! Devo continuar tentando ?",
                        QStringLiteral("Importante (B) !!!"), QStringLiteral("?"), 0, Cor::Vermelho, ContagemReconexao(), 0,
                        nullptr, false, nullptr, nullptr, 0, QStringLiteral("SIM"), resposta);
        if (resposta != QLatin1String("SIM")) break;
    }
    QSqlQuery q(conexao.BancoSql());
    if (q.exec(sql)) return 2;
    return TextoErroSql(q.lastError()).toLower().contains(QLatin1String("t exist")) ||
                   CodigoErroSql(q.lastError()) == ErroMySql::TabelaInexistente
               ? 0
               : 1;
}

bool TabelaVazia(const QString &tabelaDada, const QString &chaveDada, const QString &,
                 const QString &tipoDado, bool, ConexaoBanco *conexao) {
    if (!ZvDb) return false;
    const QString tabela = tabelaDada.trimmed().toLower();
    const QString chave = chaveDada.trimmed().isEmpty() ? QStringLiteral("recno") : chaveDada.trimmed();
    const QString tipo = tipoDado.trimmed().toLower();
    ConexaoBanco *c = conexao;
    if (!c) {
        if (tipo == QLatin1String("redetmp"))
            c = &ZvDb->RedeTmp;
        else if (tipo == QLatin1String("tmp"))
            c = &ZvDb->Tmp;
        else
            c = &ZvDb->Rede;
    }
    if (!ExisteFieldMySql(*c, tabela, chave) && !ExisteFieldMySql(*c, tabela, QStringLiteral("*")))
        return false;
    QSqlQuery q;
    if (!AbreSql(q, c, QStringLiteral("select * from ") + tabela + " limit 0,1")) return false;
    return !q.next();
}

bool TabelaVaziaTipo(const QString &tabela, const QString &tipoDado, const QString &chaveDada) {
    if (!ZvDb) return false;
    const QString tipo = tipoDado.trimmed().toLower();
    const QString chave = chaveDada.trimmed().isEmpty() ? QStringLiteral("recno") : chaveDada.trimmed();
    ConexaoBanco *c = &ZvDb->Local;
    if (tipo == QLatin1String("rede"))
        c = &ZvDb->Rede;
    else if (tipo == QLatin1String("tmp"))
        c = &ZvDb->Tmp;
    else if (tipo == QLatin1String("captura"))
        c = &ZvDb->ArqCaptura;
    QSqlQuery q;
    if (!AbreSql(q, c, (QStringLiteral("select ") + chave + " from " + tabela + " limit 0,1").toLower()))
        return false;
    return !q.next();
}

void LimpaTabelaTemp(const QString &tabelaDada, const QString &tipoDado) {
    if (!ZvDb) return;
    const QString tabela = tabelaDada.trimmed().toLower();
    const QString tipo = tipoDado.trimmed().toLower();
    if (tipo == QLatin1String("tmp")) {
        if (ExisteArquivoMySql(ZvDb->Tmp, QStringLiteral("select recno from ") + tabela)) {
            ExecutaSqlTmp(QStringLiteral("delete from ") + tabela, true, true);
        } else if (Passes().criarTabelas) {
            Passes().criarTabelas(ZvDb->Tmp.NomeBanco, QStringLiteral("tmp"), tabela, 1,
                                  QStringLiteral("criação individual"));
            Passes().criarTabelas(QString(), QString(), QString(), 80, QString());
        }
        return;
    }
    if (ExisteArquivoMySql(ZvDb->Local, QStringLiteral("select recno from ") + tabela))
        ExecutaSqlLocal(QStringLiteral("delete from ") + tabela);
    else if (Passes().estruturaTabelasLocais)
        Passes().estruturaTabelasLocais();
}

qint64 UltimoIdInserido(ConexaoBanco *conexao) { return UltimoRecnoMySql(conexao).toLongLong(); }

}  // namespace zv
