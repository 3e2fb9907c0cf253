#include "shell/intercambio.h"

#include "core/avisos.h"
#include "core/backupdados.h"
#include "core/estoque.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "base/segredos.h"
#include "core/transferencia.h"
#include "platform/net/transferencia.h"
#include "core/transferir.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/arquivosbanco.h"
#include "database/buscaexata.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/travabanco.h"
#include "database/zvdb.h"
#include "platform/comum/cp1252.h"
#include "platform/cripto/resumo.h"
#include "platform/zip/compactacao.h"
#include "shell/antena.h"
#include "shell/frames.h"
#include "shell/informacoes.h"

#include <QtCore/QSet>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QStringDecoder>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace zv {

namespace {

const QString kManifesto = QStringLiteral("conteudo.sha256");
const QString kAutenticacao = QStringLiteral("conteudo.hmac");
const QString kTrava = QLatin1String(TravaIntercambio);
constexpr int kLinhasPorInsert = 200;


QString SemChave(const QString &filial) {
    return QStringLiteral("sem chave de intercâmbio da filial; o suporte a define com \"zelvar --chave-intercambio ") +
           filial + QStringLiteral("\"");
}
bool Exec(const QString &sql) { return ExecutaSql(sql, Rede()); }

QString Data(const QDate &d) { return ColocarAspas(d.toString(QStringLiteral("yyyy-MM-dd"))); }
QString DataHora(const QDate &d, const char *hora) {
    return ColocarAspas(d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + QLatin1String(hora));
}
QString Br(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Database and table names come from settings and archives: only plain names pass.
bool NomeSimples(const QString &nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return re.match(nome).hasMatch();
}

QString T(const QString &banco, const QString &tabela) { return banco + QLatin1Char('.') + tabela; }

// A column of a table as the server describes it.
struct Coluna {
    QString nome;     // lower case
    QString tipo;     // data_type, lower case
    bool anulavel = false;
    bool temPadrao = false;
    QString padrao;   // column_default as the server gives it ("NULL" for a null default)
};

// The table's columns in their order; empty when the table is missing or the read failed.
QList<Coluna> Descrever(const QString &banco, const QString &tabela) {
    QList<Coluna> r;
    QSqlQuery q;
    if (!AbreSql(q, Rede(),
                 QStringLiteral("select lower(column_name),lower(data_type),is_nullable='YES',column_default from "
                                "information_schema.columns where table_schema=") +
                     ColocarAspas(banco.toLower()) + QStringLiteral(" and table_name=") +
                     ColocarAspas(tabela.toLower()) + QStringLiteral(" order by ordinal_position")))
        return r;
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() != 0, !q.isNull(3),
                  q.value(3).toString()});
    return r;
}

QStringList Colunas(const QString &banco, const QString &tabela) {
    QStringList r;
    for (const Coluna &c : Descrever(banco, tabela)) r << c.nome;
    return r;
}

bool Existe(const QString &banco, const QString &tabela) { return !Colunas(banco, tabela).isEmpty(); }

bool TemLinhas(const QString &tabelaQualificada, const QString &condicao = QString()) {
    QSqlQuery q;
    return AbreSql(q, Rede(), QStringLiteral("select 1 from ") + tabelaQualificada +
                                  (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao) +
                                  QStringLiteral(" limit 0,1")) &&
           q.next();
}

// The target's columns (recno left out) that the source also has.
QString Comuns(const QString &bancoDestino, const QString &destino, const QString &bancoOrigem,
               const QString &origem) {
    const QStringList fonte = Colunas(bancoOrigem, origem);
    QStringList r;
    for (const QString &c : Colunas(bancoDestino, destino))
        if (c != QLatin1String("recno") && fonte.contains(c)) r << c;
    return r.join(QLatin1Char(','));
}

// insert into destino (comuns) select comuns from origem [where condicao]
bool Copiar(const QString &bancoDestino, const QString &destino, const QString &bancoOrigem, const QString &origem,
            const QString &condicao = QString()) {
    const QString campos = Comuns(bancoDestino, destino, bancoOrigem, origem);
    if (campos.isEmpty()) return false;
    return Exec(QStringLiteral("insert into ") + T(bancoDestino, destino) + QStringLiteral(" (") + campos +
                QStringLiteral(") select ") + campos + QStringLiteral(" from ") + T(bancoOrigem, origem) +
                (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao));
}

qint64 MaiorRecno(const QString &tabelaQualificada) {
    QSqlQuery q;
    if (!AbreSql(q, Rede(), QStringLiteral("select ifnull(max(recno),0) from ") + tabelaQualificada) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// "a.c<=>b.c and ..." over `colunas` of the table: null equals null, and text compares byte for
// byte, so a change of case, accent or trailing space is a change.
QString ColunasIguais(const QString &banco, const QString &tabela, const QStringList &colunas, const QString &a,
                      const QString &b) {
    QHash<QString, QString> tipos;
    for (const Coluna &c : Descrever(banco, tabela)) tipos.insert(c.nome, c.tipo);
    static const QStringList textos{QStringLiteral("char"),     QStringLiteral("varchar"),  QStringLiteral("text"),
                                    QStringLiteral("tinytext"), QStringLiteral("mediumtext"), QStringLiteral("longtext"),
                                    QStringLiteral("enum"),     QStringLiteral("set")};
    QStringList r;
    for (const QString &c : colunas) {
        if (!NomeSimples(c) || !tipos.contains(c)) return QString();
        r << (textos.contains(tipos.value(c))
                  ? QStringLiteral("binary(") + a + '.' + c + QStringLiteral(")<=>binary(") + b + '.' + c + ')'
                  : a + '.' + c + QStringLiteral("<=>") + b + '.' + c);
    }
    return r.isEmpty() ? QStringLiteral("1") : r.join(QStringLiteral(" and "));
}

qint64 ContarLinhas(const QString &tabelaQualificada) {
    QSqlQuery q;
    if (!AbreSql(q, Rede(), QStringLiteral("select count(*) from ") + tabelaQualificada) || !q.next()) return -1;
    return q.value(0).toLongLong();
}

// Makes `tabela` by `sql` (a create ... select) and tells its rows, as the server counted them
// while writing (a count would read the table again); -1 when it failed.
qint64 Criar(const QString &sql, const QString &tabela) {
    if (!Exec(sql)) return -1;
    const qint64 linhas = LinhasAfetadasExecutaSql();
    return linhas >= 0 ? linhas : ContarLinhas(tabela);
}

// How a merge pairs the copy's rows with the target's (see Substituir).
struct Pareamento {
    QString grupo;                          // columns that gather rows: a document's number
    const QStringList *escritas = nullptr;  // the copy's columns its load wrote; the rest hold their default
};

// The columns the archive's load wrote into `tabela`, when it was loaded from one.
const QStringList *EscritasDe(const QHash<QString, QStringList> *escritas, const QString &tabela) {
    if (!escritas) return nullptr;
    const auto it = escritas->constFind(tabela);
    return it == escritas->constEnd() ? nullptr : &*it;
}

// Replaces the target's rows of `condicaoAntigas` with the copied ones, in one transaction: the
// new rows go in first and the old ones (keys up to the largest before the copy) go only when
// the copy ran, so a failure half-way leaves the target as it was. The old rows are the target's
// (as `t`) joined by `juncaoAntigas` when given: a join finds them by an index, where a
// condition with a sub-select would read the whole target, its history included. Secrets never travel in an
// archive: with `chave`, a new row takes the secret columns of the old row of the same key.
// With `grupo` (columns that gather rows, a document's number), a period sent again rewrites only
// what changed: an old row equal in every column to the copied row of the same group and place in
// it (by key order) stays as it is, and the copy is not inserted; a group where any row changed,
// came or went is rewritten whole, so its rows keep their order.
bool Substituir(const QString &bancoDestino, const QString &destino, const QString &condicaoAntigas,
                const QString &bancoOrigem, const QString &origem, const QString &condicaoNovas,
                const QString &chave = QString(), const QString &juncaoAntigas = QString(),
                const Pareamento &pares = {}) {
    const QString alvo = T(bancoDestino, destino), fonte = T(bancoOrigem, origem);
    const QString novas = T(bancoOrigem, QStringLiteral("zvnovas")), velhas = T(bancoOrigem, QStringLiteral("zvvelhas")),
                  mantidas = T(bancoOrigem, QStringLiteral("zvmantidas")),
                  mudados = T(bancoOrigem, QStringLiteral("zvmudados"));
    const QString temporarias = novas + ',' + velhas + ',' + mantidas + ',' + mudados;
    const QString campos = Comuns(bancoDestino, destino, bancoOrigem, origem);
    const QStringList colunasGrupo = pares.grupo.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!colunasGrupo.isEmpty() && campos.isEmpty()) return false;
    auto lista = [&](const QString &prefixo) {
        QStringList r;
        for (const QString &c : colunasGrupo) r << prefixo + c;
        return r.join(QLatin1Char(','));
    };
    auto juntar = [&](const QString &a, const QString &b) {
        QStringList r;
        for (const QString &c : colunasGrupo) r << a + '.' + c + QStringLiteral("<=>") + b + '.' + c;
        return r.join(QStringLiteral(" and "));
    };
    const QString condicao = condicaoAntigas.isEmpty() ? QString() : QStringLiteral(" and (") + condicaoAntigas + ')';
    const bool ok = ExecutaTransacao(Rede(), [&] {
        const qint64 ultimo = MaiorRecno(alvo);
        if (ultimo < 0) return false;
        const QString ultimoTexto = QString::number(ultimo);
        qint64 mantida = 0, nova = -1, velha = -1;
        // Old rows to pair with: none (the period's first merge) is a plain copy. Each side's rows
        // go to a narrow table with their group, place in it and the columns not null in every
        // copied row (a wide table's copy is mostly such columns, and reading wide rows back is
        // most of the cost); the old rows with whether those columns are null in them too.
        bool parear = false;
        QStringList colunas, nulas;
        QString levadas;
        const QString onde = condicaoNovas.isEmpty() ? QString() : QStringLiteral(" where ") + condicaoNovas;
        if (!colunasGrupo.isEmpty()) {
            colunas = campos.split(QLatin1Char(','));
            QSqlQuery q;
            if (pares.escritas) {
                // What the load did not write holds the column's default: null where that is null.
                const QList<Coluna> descritas = Descrever(bancoOrigem, origem);
                if (descritas.isEmpty()) return false;
                for (const Coluna &c : descritas)
                    if (c.anulavel && (!c.temPadrao || c.padrao == QLatin1String("NULL")) && colunas.contains(c.nome) &&
                        !pares.escritas->contains(c.nome))
                        nulas << c.nome;
            } else {
                QStringList contagens;
                for (const QString &c : colunas) contagens << QStringLiteral("count(") + c + ')';
                if (!AbreSql(q, Rede(), QStringLiteral("select ") + contagens.join(QLatin1Char(',')) +
                                            QStringLiteral(" from ") + fonte + onde) ||
                    !q.next())
                    return false;
                for (int i = 0; i < colunas.size(); ++i)
                    if (q.value(i).toLongLong() == 0) nulas << colunas[i];
            }
            QStringList nulasNaVelha{QStringLiteral("1")};
            for (const QString &c : colunas) {
                if (nulas.contains(c)) nulasNaVelha << QStringLiteral("t.") + c + QStringLiteral(" is null");
                else if (!colunasGrupo.contains(c)) levadas += QStringLiteral(",") + c;
            }
            QString levadasVelha = levadas;
            levadasVelha.replace(QLatin1Char(','), QStringLiteral(",t."));
            if (!Exec(QStringLiteral("drop temporary table if exists ") + temporarias) ||
                (velha = Criar(QStringLiteral("create temporary table ") + velhas +
                                   QStringLiteral(" (primary key (recno), index (") + lista(QString()) +
                                   QStringLiteral(",zvlugar)) select t.recno,") + lista(QStringLiteral("t.")) +
                                   QStringLiteral(",row_number() over (partition by ") + lista(QStringLiteral("t.")) +
                                   QStringLiteral(" order by t.recno) as zvlugar") + levadasVelha + ',' +
                                   nulasNaVelha.join(QStringLiteral(" and ")) + QStringLiteral(" as zvnulas from ") +
                                   alvo + QStringLiteral(" t") + juncaoAntigas + QStringLiteral(" where t.recno<=") +
                                   ultimoTexto + condicao,
                               velhas)) < 0)
                return false;
            parear = velha > 0;
        }
        if (parear) {
            QStringList comparadas;
            for (const QString &c : colunas)
                if (!nulas.contains(c)) comparadas << c;
            const QString iguais =
                ColunasIguais(bancoDestino, destino, comparadas, QStringLiteral("v"), QStringLiteral("n"));
            if (iguais.isEmpty() ||
                (nova = Criar(QStringLiteral("create temporary table ") + novas +
                                  QStringLiteral(" (primary key (recno)) select recno,") + lista(QString()) +
                                  QStringLiteral(",row_number() over (partition by ") + lista(QString()) +
                                  QStringLiteral(" order by recno) as zvlugar") + levadas + QStringLiteral(" from ") +
                                  fonte + onde,
                              novas)) < 0 ||
                (mantida = Criar(QStringLiteral("create temporary table ") + mantidas +
                                     QStringLiteral(" (primary key (novo), unique (velho), index (") + lista(QString()) +
                                     QStringLiteral(")) select n.recno as novo,v.recno as velho,") +
                                     lista(QStringLiteral("n.")) + QStringLiteral(" from ") + novas +
                                     QStringLiteral(" n join ") + velhas + QStringLiteral(" v on ") +
                                     juntar(QStringLiteral("v"), QStringLiteral("n")) +
                                     QStringLiteral(" and v.zvlugar=n.zvlugar where v.zvnulas and ") + iguais,
                                 mantidas)) < 0)
                return false;
            if (mantida == nova && mantida == velha)
                return Exec(QStringLiteral("drop temporary table if exists ") + temporarias);
            // A group with any row that changed, came or went is rewritten whole.
            if (mantida > 0 &&
                (!Exec(QStringLiteral("create temporary table ") + mudados + QStringLiteral(" select distinct ") +
                       lista(QStringLiteral("n.")) + QStringLiteral(" from ") + novas + QStringLiteral(" n left join ") +
                       mantidas + QStringLiteral(" m on m.novo=n.recno where m.novo is null")) ||
                 !Exec(QStringLiteral("insert into ") + mudados + QStringLiteral(" select distinct ") +
                       lista(QStringLiteral("v.")) + QStringLiteral(" from ") + velhas + QStringLiteral(" v left join ") +
                       mantidas + QStringLiteral(" m on m.velho=v.recno where m.velho is null")) ||
                 !Exec(QStringLiteral("delete m from ") + mantidas + QStringLiteral(" m join ") + mudados +
                       QStringLiteral(" d on ") + juntar(QStringLiteral("d"), QStringLiteral("m")))))
                return false;
            if (mantida > 0) {
                const qint64 saidas = LinhasAfetadasExecutaSql();
                mantida = saidas >= 0 ? mantida - saidas : ContarLinhas(mantidas);
                if (mantida < 0) return false;
            }
        }
        if (!parear) {
            if (!Copiar(bancoDestino, destino, bancoOrigem, origem, condicaoNovas)) return false;
        } else if (mantida < nova) {
            QString camposO;
            for (const QString &c : campos.split(QLatin1Char(','))) camposO += (camposO.isEmpty() ? "o." : ",o.") + c;
            if (!Exec(QStringLiteral("insert into ") + alvo + QStringLiteral(" (") + campos + QStringLiteral(") select ") +
                      camposO + QStringLiteral(" from ") + novas + QStringLiteral(" n straight_join ") + fonte +
                      QStringLiteral(" o on o.recno=n.recno left join ") + mantidas +
                      QStringLiteral(" m on m.novo=n.recno where m.novo is null order by n.recno")))
                return false;
        }
        if (!chave.isEmpty()) {
            QStringList segredos;
            for (const QString &c : Colunas(bancoDestino, destino))
                if (ColunaSecreta(c) && NomeSimples(c)) segredos << QStringLiteral("n.") + c + QStringLiteral("=o.") + c;
            if (!segredos.isEmpty() &&
                !Exec(QStringLiteral("update ") + alvo + QStringLiteral(" n join ") + alvo + QStringLiteral(" o on o.") +
                      chave + QStringLiteral("=n.") + chave + QStringLiteral(" and o.recno<=") + ultimoTexto +
                      QStringLiteral(" set ") + segredos.join(QLatin1Char(',')) + QStringLiteral(" where n.recno>") +
                      ultimoTexto))
                return false;
        }
        if (colunasGrupo.isEmpty())
            return Exec(QStringLiteral("delete t from ") + alvo + QStringLiteral(" t") + juncaoAntigas +
                        QStringLiteral(" where t.recno<=") + ultimoTexto + condicao);
        return (!parear || mantida == velha ||
                Exec(QStringLiteral("delete t from ") + alvo + QStringLiteral(" t join ") + velhas +
                     QStringLiteral(" v on v.recno=t.recno left join ") + mantidas +
                     QStringLiteral(" m on m.velho=v.recno where m.velho is null"))) &&
               Exec(QStringLiteral("drop temporary table if exists ") + temporarias);
    });
    if (!ok && !colunasGrupo.isEmpty()) Exec(QStringLiteral("drop temporary table if exists ") + temporarias);
    return ok;
}

// ------------------------------------------------------------ archive files

QByteArray Escapar(const QString &texto) {
    QByteArray r;
    for (const char c : texto.toUtf8()) {
        switch (c) {
        case '\\': r += "\\\\"; break;
        case '\t': r += "\\t"; break;
        case '\n': r += "\\n"; break;
        case '\r': r += "\\r"; break;
        default: r += c;
        }
    }
    return r;
}

QByteArray CampoIntercambio(const QVariant &v) {
    // The driver gives NULL as a null variant; a zero date is a non-null invalid date.
    if (v.isNull()) return "\\N";
    switch (v.typeId()) {
    case QMetaType::QByteArray: return "\\B" + v.toByteArray().toBase64();
    case QMetaType::QDate:
        return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1() : "0000-00-00";
    case QMetaType::QDateTime:
        return v.toDateTime().isValid() ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1()
                                        : "0000-00-00 00:00:00";
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss")).toLatin1();
    default: return Escapar(v.toString());
    }
}

// Appends a field of a line as an SQL value, in UTF-8: null, a blob from its base64, or a text
// literal with the file's escapes undone and the literal's made (quote, backslash, NUL), as
// ColocarAspas makes them.
void AcrescentarValor(QByteArray &sql, QByteArrayView campo) {
    if (campo == QByteArrayView("\\N")) {
        sql += "null";
        return;
    }
    const bool blob = campo.startsWith("\\B");
    if (blob) {
        sql += "from_base64(";
        campo = campo.sliced(2);
    }
    sql += '\'';
    // Runs of plain characters go in whole; a field is mostly one such run.
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        char c = campo[i];
        if (c != '\\' && c != '\'' && c != '\0') continue;
        sql.append(campo.sliced(inicio, i - inicio));
        if (!blob && c == '\\' && i + 1 < campo.size()) {
            c = campo[++i];
            c = c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        }
        switch (c) {
        case '\'': sql += "\\'"; break;
        case '\\': sql += "\\\\"; break;
        case '\0': sql += "\\0"; break;
        default: sql += c;
        }
        inicio = i + 1;
    }
    sql.append(campo.sliced(inicio));
    sql += '\'';
    if (blob) sql += ')';
}

bool ExportarTabela(const QString &banco, const QString &tabela, const QString &arquivo, QString &erro) {
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!AbreSql(q, Rede(), QStringLiteral("select * from ") + T(banco, tabela))) {
        erro = QStringLiteral("não foi possível ler a tabela ") + tabela;
        return false;
    }
    const QSqlRecord reg = q.record();
    // Passwords, digests and tokens stay where they are.
    QList<int> levadas;
    for (int i = 0; i < reg.count(); ++i)
        if (!ColunaSecreta(reg.fieldName(i))) levadas << i;
    QByteArray dados;
    for (const int i : levadas) dados += (i == levadas.first() ? "" : "\t") + reg.fieldName(i).toLower().toUtf8();
    dados += '\n';
    while (q.next()) {
        for (const int i : levadas) dados += (i == levadas.first() ? "" : "\t") + CampoIntercambio(q.value(i));
        dados += '\n';
    }
    if (GravarArquivoAtomico(arquivo, dados, 0600)) return true;
    erro = QStringLiteral("não foi possível gravar ") + arquivo;
    return false;
}

QByteArray Resumo(const QString &arquivo) { return cripto::ResumoSha256Arquivo(arquivo); }

// The line of `conteudo` at `pos` cut into views of its fields (never copied); `pos` moves to the
// next line. False at the end.
bool CortarLinha(const QByteArray &conteudo, qsizetype &pos, QList<QByteArrayView> &campos) {
    if (pos >= conteudo.size()) return false;
    qsizetype fim = conteudo.indexOf('\n', pos);
    if (fim < 0) fim = conteudo.size();
    const QByteArrayView linha = QByteArrayView(conteudo).sliced(pos, fim - pos);
    pos = fim + 1;
    campos.clear();
    for (qsizetype de = 0;;) {
        const qsizetype ate = linha.indexOf('\t', de);
        campos << linha.sliced(de, (ate < 0 ? linha.size() : ate) - de);
        if (ate < 0) break;
        de = ate + 1;
    }
    return true;
}

bool CarregarTabela(const QString &arquivo, const QString &bancoDestino, const QString &tabela,
                    const QString &bancoModelo, const QString &modelo, QString &erro, QStringList &escritas) {
    escritas.clear();
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        erro = QStringLiteral("não foi possível ler ") + tabela;
        return false;
    }
    const QList<QByteArray> cabecalho = f.readLine().trimmed().split('\t');
    if (!Exec(QStringLiteral("create or replace table ") + T(bancoDestino, tabela) + QStringLiteral(" like ") +
              T(bancoModelo, modelo))) {
        erro = QStringLiteral("não foi possível criar a tabela ") + tabela;
        return false;
    }
    // A scratch table is written once and read by its key or whole: only the key and the unique
    // indexes (they refuse rows the target would refuse) are worth keeping up while it loads, and
    // it needs no undo of its own (a failed load drops it), so it is a MyISAM table.
    QStringList indices{QStringLiteral("engine=MyISAM")};
    QSqlQuery q;
    if (AbreSql(q, Rede(), QStringLiteral("select distinct index_name from information_schema.statistics where "
                                          "table_schema=") +
                               ColocarAspas(bancoDestino.toLower()) + QStringLiteral(" and table_name=") +
                               ColocarAspas(tabela.toLower()) + QStringLiteral(" and non_unique=1")))
        while (q.next())
            if (NomeSimples(q.value(0).toString())) indices << QStringLiteral("drop index ") + q.value(0).toString();
    if (!Exec(QStringLiteral("alter table ") + T(bancoDestino, tabela) + QLatin1Char(' ') + indices.join(QLatin1Char(',')))) {
        erro = QStringLiteral("não foi possível criar a tabela ") + tabela;
        return false;
    }
    // Columns the sender has and this server lacks are left out, and so are secrets an older or
    // forged archive may still carry.
    const QStringList aqui = Colunas(bancoDestino, tabela);
    QList<int> posicoes;
    QStringList nomes;
    for (int i = 0; i < cabecalho.size(); ++i) {
        const QString nome = QString::fromUtf8(cabecalho[i]);
        if (aqui.contains(nome) && NomeSimples(nome) && !ColunaSecreta(nome)) {
            posicoes << i;
            nomes << nome;
        }
    }
    // The rows, read once: each line is cut into views of its fields, never copied.
    const QByteArray conteudo = f.readAll();
    // A column holding in every row what the table would put there by itself (null, or the very
    // text of its default) is left to the default: wide tables are mostly such columns, and every
    // value sent is a value the server parses.
    {
        QList<QByteArrayView> mesmo(posicoes.size()), campos;
        QList<qsizetype> iguais;  // the columns still the same in every row so far
        bool primeira = true;
        qsizetype pos = 0;
        while (CortarLinha(conteudo, pos, campos)) {
            if (campos.size() != cabecalho.size()) break;  // refused below
            if (primeira) {
                for (qsizetype i = 0; i < posicoes.size(); ++i) {
                    mesmo[i] = campos[posicoes[i]];
                    iguais << i;
                }
                primeira = false;
                continue;
            }
            iguais.removeIf([&](qsizetype i) { return campos[posicoes[i]] != mesmo[i]; });
            if (iguais.isEmpty()) break;
        }
        QHash<QString, QString> padroes;
        if (!iguais.isEmpty())
            for (const Coluna &c : Descrever(bancoDestino, tabela))
                if (c.temPadrao || c.anulavel) padroes.insert(c.nome, c.temPadrao ? c.padrao : QStringLiteral("NULL"));
        // One column stays, so that every row still makes a row.
        for (qsizetype k = iguais.size() - 1; k >= 0 && posicoes.size() > 1; --k) {
            const qsizetype i = iguais[k];
            if (!padroes.contains(nomes[i])) continue;
            const QString padrao = padroes.value(nomes[i]);
            const QByteArrayView valor = mesmo[i];
            const QString texto = QString::fromUtf8(valor);
            const bool semEscape = !valor.contains('\\') && !valor.contains('\'');
            // A null default is matched by a null only: the text NULL is a value of its own.
            if ((valor == QByteArrayView("\\N") && padrao == QLatin1String("NULL")) ||
                (semEscape && !valor.isEmpty() && padrao != QLatin1String("NULL") && padrao == texto) ||
                (semEscape && padrao == QLatin1Char('\'') + texto + QLatin1Char('\''))) {
                posicoes.removeAt(i);
                nomes.removeAt(i);
            }
        }
    }
    escritas = nomes;
    if (nomes.isEmpty()) return true;
    const QByteArray inicio = (QStringLiteral("insert into ") + T(bancoDestino, tabela) + QStringLiteral(" (") +
                               nomes.join(QLatin1Char(',')) + QStringLiteral(") values "))
                                  .toUtf8();
    // Each batch is built as one text (a table of wide rows is hundreds of thousands of fields),
    // on a thread of its own while the server runs the batch before it.
    struct Lote {
        QByteArray sql;
        qint64 primeira = 0, ultima = 0;  // its lines
        bool invalida = false;            // the line after it is not a row of the table
    };
    // The table's rows in one unit: one commit, not one a batch.
    return ExecutaTransacao(Rede(), [&] {
        std::mutex trava;
        std::condition_variable mudou;
        std::deque<Lote> prontos;
        bool acabou = false, desistir = false;
        std::thread montador([&] {
            qsizetype de = 0;
            QList<QByteArrayView> linha;
            Lote lote;
            qint64 lidas = 0;
            auto entregar = [&](bool invalida) {
                lote.invalida = invalida;
                std::unique_lock<std::mutex> t(trava);
                // Two batches ahead at most: memory stays a few batches whatever the table's size.
                mudou.wait(t, [&] { return desistir || prontos.size() < 2; });
                if (desistir) return false;
                if (!lote.sql.isEmpty() || invalida) prontos.push_back(std::move(lote));
                lote = Lote();
                mudou.notify_all();
                return !invalida;
            };
            bool seguir = true;
            while (seguir && CortarLinha(conteudo, de, linha)) {
                ++lidas;
                if (linha.size() != cabecalho.size()) {
                    seguir = entregar(true);
                    break;
                }
                if (lote.sql.isEmpty()) {
                    lote.sql = inicio;
                    lote.primeira = lidas;
                } else {
                    lote.sql += ',';
                }
                lote.sql += '(';
                for (qsizetype i = 0; i < posicoes.size(); ++i) {
                    if (i > 0) lote.sql += ',';
                    AcrescentarValor(lote.sql, linha[posicoes[i]]);
                }
                lote.sql += ')';
                lote.ultima = lidas;
                if (lote.ultima - lote.primeira + 1 >= kLinhasPorInsert) seguir = entregar(false);
            }
            if (seguir) entregar(false);
            std::lock_guard<std::mutex> t(trava);
            acabou = true;
            mudou.notify_all();
        });
        const auto parar = qScopeGuard([&] {
            {
                std::lock_guard<std::mutex> t(trava);
                desistir = true;
                mudou.notify_all();
            }
            montador.join();
        });
        for (;;) {
            Lote lote;
            {
                std::unique_lock<std::mutex> t(trava);
                mudou.wait(t, [&] { return acabou || !prontos.empty(); });
                if (prontos.empty()) return true;
                lote = std::move(prontos.front());
                prontos.pop_front();
                mudou.notify_all();
            }
            if (lote.invalida) {
                erro = QStringLiteral("linha inválida na tabela ") + tabela;
                return false;
            }
            // A batch the server refuses fails the whole table, with its rows and the server's reason.
            if (!Exec(QString::fromUtf8(lote.sql))) {
                erro = QStringLiteral("não foi possível carregar a tabela ") + tabela +
                       QStringLiteral(" (linhas %1 a %2): ").arg(lote.primeira).arg(lote.ultima) +
                       UltimoErroExecutaSql();
                return false;
            }
        }
    });
}

// ------------------------------------------------------------ exchange database

// The scratch databases belong to one installation (its company database's name comes first),
// so two installations on one server never touch each other's.
QString CriarBancoIntercambio(const QString &bancoEmpresa) {
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        const QString nome = bancoEmpresa + QStringLiteral("_ftp%1").arg(QRandomGenerator::global()->bounded(99), 2, 10,
                                                                         QLatin1Char('0'));
        QSqlQuery q;
        if (AbreSql(q, Rede(), QStringLiteral("select schema_name from information_schema.schemata where schema_name=") +
                                   ColocarAspas(nome)) &&
            q.next())
            continue;
        if (Exec(QStringLiteral("create database ") + nome)) return nome;
    }
    return {};
}

bool CriarBancoCaptura(const QString &bancoEmpresa) {
    const QString nome = NomeBancoCaptura(bancoEmpresa);
    Exec(QStringLiteral("drop database if exists ") + nome);
    return Exec(QStringLiteral("create database ") + nome);
}

void DerrubarBanco(const QString &nome) {
    if (NomeSimples(nome)) Exec(QStringLiteral("drop database if exists ") + nome);
}

// Copies a table of the company database into the exchange database under the "ftp" name.
bool CopiarParaIntercambio(const QString &bancoEmpresa, const QString &banco, const QString &tabela) {
    const QString destino = T(banco, QStringLiteral("ftp") + tabela);
    return Exec(QStringLiteral("drop table if exists ") + destino) &&
           Exec(QStringLiteral("create table ") + destino + QStringLiteral(" like ") + T(bancoEmpresa, tabela)) &&
           Exec(QStringLiteral("insert into ") + destino + QStringLiteral(" select * from ") + T(bancoEmpresa, tabela));
}

QString NomeTabelaLog(const QDate &d) { return QStringLiteral("lg") + d.toString(QStringLiteral("MMyyyy")); }

bool PerguntarVendasVazias() {
    return MostrarMensagem(QStringLiteral("Não existe Movimento no Arquivo de Vendas, Gostaria de Enviar o Arquivo ") +
                               QStringLiteral("para a Matriz em Branco?"),
                           QStringLiteral("Atenção"), QStringLiteral("?"), Cor::Amarelo) == QLatin1String("SIM");
}

// Items of the sales (or orders) kept in the exchange copy, read again from the company table.
bool CompletarItens(const QString &bancoEmpresa, const QString &banco, const QString &cabecalho,
                    const QString &itens) {
    if (!Existe(banco, QStringLiteral("ftp") + itens) || !Existe(banco, QStringLiteral("ftp") + cabecalho)) return true;
    return Exec(QStringLiteral("delete from ") + T(banco, QStringLiteral("ftp") + itens)) &&
           Exec(QStringLiteral("insert into ") + T(banco, QStringLiteral("ftp") + itens) + QStringLiteral(" select d.* from ") +
                T(bancoEmpresa, itens) + QStringLiteral(" d inner join ") + T(banco, QStringLiteral("ftp") + cabecalho) +
                QStringLiteral(" v on d.empresa=v.empresa and d.numero=v.numero"));
}

struct EntradaMatriz {
    const char *entrada, *rotulo;
    QStringList tabelas;
};

const QList<EntradaMatriz> &EntradasMatriz() {
    static const QList<EntradaMatriz> e = {
        {"Movimento Financeiro", "[RecPag]", {QStringLiteral("recpag")}},
        {"Cliente", "[Cliente]", {QStringLiteral("cliente")}},
        {"Fornecedor", "[Fornecedor]", {QStringLiteral("fornec")}},
        {"Estoque", "[Estoque]", {QStringLiteral("estoque")}},
        {"Forma de Pagamento", "[Forma de Pagamento]", {QStringLiteral("formapag")}},
        {"Vendedor", "[Vendedor]", {QStringLiteral("vendedor")}},
        {"Alteração de Preço", "[Preços]", {QStringLiteral("precos")}},
        {"Grupo de Estoque", "[Grupo de Estoque]", {QStringLiteral("grupo")}},
        {"Sub-Grupo de Estoque", "[Sub Grupo de Estoque]", {QStringLiteral("subgrupo")}},
        {"Movimento de Estoque", "[Moviemento de Estoque]", {QStringLiteral("venda"), QStringLiteral("vendadet")}},
    };
    return e;
}

// The exchange databases this station's work is using. The work shows its steps, which lets
// the window system run: another exchange started meanwhile (the same lock is this station's
// already) cleans the leftovers of earlier runs, and must not take these from under it.
QSet<QString> &BancosIntercambioEmUso() {
    static QSet<QString> emUso;
    return emUso;
}

// Runs the work with an exchange database of its own, dropped at the end.
template <typename R, typename F>
R ComBancoIntercambio(const QString &bancoEmpresa, QString &erro, R falha, F trabalho) {
    const QString banco = CriarBancoIntercambio(bancoEmpresa);
    if (banco.isEmpty()) {
        erro = QStringLiteral("não foi possível criar o banco de intercâmbio");
        return falha;
    }
    BancosIntercambioEmUso().insert(banco.toLower());
    struct Fim {
        const QString &banco;
        ~Fim() {
            BancosIntercambioEmUso().remove(banco.toLower());
            DerrubarBanco(banco);
        }
    } fim{banco};
    auto r = trabalho(banco);
    // The notice of the last step goes with the work, however it ended (a "Não" too).
    MostrarAlerta(QString(), 0);
    return r;
}

void Recontar(const QString &bancoOrigem, const QString &itens, const QString &empresa, const QDate &inicio,
              const QDate &fim) {
    const QDateTime comeco = QDateTime::currentDateTime();
    MostrarAlerta(QStringLiteral("Contando Estoque de [") + empresa + ']', 0);
    const QString texto = QStringLiteral("Contando Estoque da Empresa=") + empresa + QStringLiteral(" Início=") +
                          Br(inicio) + QStringLiteral(" Fim=") + Br(fim);
    GravarLog(QStringLiteral("Capturar Internet"), texto);
    QSqlQuery q;
    QStringList codigos;
    if (AbreSql(q, Rede(), QStringLiteral("select distinct codigo from ") + T(bancoOrigem, itens) +
                               QStringLiteral(" where empresa=") + ColocarAspas(empresa) +
                               QStringLiteral(" and data>=") + Data(inicio) + QStringLiteral(" and data<=") + Data(fim)))
        while (q.next()) codigos << q.value(0).toString();
    if (!codigos.isEmpty()) RecontagemIntercambio()(codigos, empresa);
    GravarLog(QStringLiteral("Capturar Internet"),
              texto + QStringLiteral(" ( Duração=") + DescreverTempoDecorrido(comeco) + ')');
}

// A sale (or service order) of the period replaces the head office's one of the same number
// and company, with all its items. `prefixo` names the copies ("ftp" or none); `extra`
// narrows the sales and their items (the kinds of movement).
bool IncorporarMovimento(const QString &bancoEmpresa, const QString &captura, const QString &cabecalho,
                         const QString &itens, const QString &x, const QDate &inicio, const QDate &fim,
                         const QString &prefixo = QStringLiteral("ftp"), const QString &extra = QString(),
                         const QHash<QString, QStringList> *escritas = nullptr) {
    const QString ftpCab = prefixo + cabecalho, ftpItens = prefixo + itens;
    const QString periodo = QStringLiteral("empresa=") + ColocarAspas(x) + QStringLiteral(" and data>=") +
                            Data(inicio) + QStringLiteral(" and data<=") + Data(fim) + extra;
    if (!Existe(captura, ftpCab) || !Existe(captura, ftpItens) || !TemLinhas(T(captura, ftpCab), periodo)) return true;
    // The numbers of the period, as a sub-select on the branch's copy; the old rows join them.
    const QString numeros = QStringLiteral("numero in (select numero from ") + T(captura, ftpCab) +
                            QStringLiteral(" where ") + periodo + ')';
    const QString daEmpresa = QStringLiteral("empresa=") + ColocarAspas(x) + QStringLiteral(" and ");
    const QString antigas = QStringLiteral("t.empresa=") + ColocarAspas(x);
    const QString juncao = QStringLiteral(" join (select distinct numero as numerocopia from ") + T(captura, ftpCab) +
                           QStringLiteral(" where ") + periodo + QStringLiteral(") n on n.numerocopia=t.numero");
    // Items and heads together: never the new items under the old heads.
    const bool ok = ExecutaTransacao(Rede(), [&] {
        const auto pares = [&](const QString &tabela) {
            return Pareamento{QStringLiteral("numero"), EscritasDe(escritas, tabela)};
        };
        return Substituir(bancoEmpresa, itens, antigas, captura, ftpItens, daEmpresa + numeros + extra, QString(),
                          juncao, pares(ftpItens)) &&
               Substituir(bancoEmpresa, cabecalho, antigas, captura, ftpCab, periodo, QString(), juncao,
                          pares(ftpCab));
    });
    if (ok) Recontar(captura, ftpItens, x, inicio, fim);
    return ok;
}

// The branch's receivables and payables of `periodo`, a set at a time. Each looks up the head
// office's first row (lowest key) of the same document (trimmed, without the characters a
// statement must not carry), document date, customer and company: with none it goes in, an
// unpaid one gives way to it, a paid one stays and the branch's row is not taken. Branch rows
// of the same document, date and customer go in rounds, one each a round in the order of their
// keys, so each finds what the ones before it left, as when they went one by one. All of them
// or none.
bool IncorporarFinanceiro(const QString &bancoEmpresa, const QString &captura, const QString &x,
                          const QString &periodo) {
    const QString origem = T(captura, QStringLiteral("ftprecpag")), alvo = T(bancoEmpresa, QStringLiteral("recpag"));
    const QString rodadas = T(captura, QStringLiteral("rodadarecpag"));
    QString documento = QStringLiteral("trim(b.documento)");
    for (const QChar c : QStringLiteral("'%;\"\\`"))
        documento = QStringLiteral("replace(") + documento + QLatin1Char(',') + ColocarAspas(c) + QStringLiteral(",'')");
    // The table of rounds is made before the unit: a table made inside one would commit it.
    if (!Exec(QStringLiteral("create or replace table ") + rodadas +
              QStringLiteral(" (origem int primary key, rodada int not null, sozinha tinyint not null, alvo int, ") +
              QStringLiteral("pago tinyint, igual tinyint not null default 0, index (rodada))")) ||
        !Exec(QStringLiteral("insert into ") + rodadas + QStringLiteral(" (origem,rodada,sozinha) select recno,row_number() ") +
              QStringLiteral("over (partition by cliente,datadocumento,documento order by recno),count(*) over ") +
              QStringLiteral("(partition by cliente,datadocumento,documento)=1 from (select ") +
              QStringLiteral("b.recno,b.cliente,b.datadocumento,") + documento + QStringLiteral(" as documento from ") +
              origem + QStringLiteral(" b where ") + periodo + QStringLiteral(") b")))
        return false;
    const int ultima = RetornaValorSql(QStringLiteral("select ifnull(max(rodada),0) from ") + rodadas, Rede()).toInt();
    const QString campos = Comuns(bancoEmpresa, QStringLiteral("recpag"), captura, QStringLiteral("ftprecpag"));
    if (campos.isEmpty()) return false;
    QString camposB;
    for (const QString &c : campos.split(QLatin1Char(','))) camposB += (camposB.isEmpty() ? "b." : ",b.") + c;
    const QString iguais = ColunasIguais(bancoEmpresa, QStringLiteral("recpag"), campos.split(QLatin1Char(',')),
                                         QStringLiteral("t"), QStringLiteral("b"));
    if (iguais.isEmpty()) return false;
    // A payment date counts when it is a date: a zero one is no payment.
    const QString pago = QStringLiteral("(t.datapagamento is not null and year(t.datapagamento)>0 and ") +
                         QStringLiteral("month(t.datapagamento)>0 and dayofmonth(t.datapagamento)>0)");
    return ExecutaTransacao(Rede(), [&] {
        for (int r = 1; r <= ultima; ++r) {
            const QString rodada = QStringLiteral(" c.rodada=") + QString::number(r);
            if (!Exec(QStringLiteral("update ") + rodadas + QStringLiteral(" c join ") + origem +
                      QStringLiteral(" b on b.recno=c.origem set c.alvo=(select min(t.recno) from ") + alvo +
                      QStringLiteral(" t where t.documento=") + documento +
                      QStringLiteral(" and t.datadocumento<=>b.datadocumento and t.cliente=b.cliente and t.empresa=") +
                      x + QStringLiteral("),c.pago=null where") + rodada) ||
                // The only row of its document that the head office already has as it is, unpaid,
                // stays: a period sent again rewrites only what changed. With more rows of the
                // document, each round must find what the one before it left.
                !Exec(QStringLiteral("update ") + rodadas + QStringLiteral(" c join ") + origem +
                      QStringLiteral(" b on b.recno=c.origem join ") + alvo + QStringLiteral(" t on t.recno=c.alvo set c.pago=") +
                      pago + (r == 1 ? QStringLiteral(",c.igual=coalesce(c.sozinha and not ") + pago +
                                           QStringLiteral(" and ") + iguais + QStringLiteral(",0)")
                                     : QString()) +
                      QStringLiteral(" where") + rodada) ||
                !Exec(QStringLiteral("insert into ") + alvo + QStringLiteral(" (") + campos + QStringLiteral(") select ") +
                      camposB + QStringLiteral(" from ") + rodadas + QStringLiteral(" c straight_join ") + origem +
                      QStringLiteral(" b on b.recno=c.origem where") + rodada +
                      QStringLiteral(" and (c.alvo is null or not c.pago) and not c.igual order by c.origem")) ||
                !Exec(QStringLiteral("delete t from ") + alvo + QStringLiteral(" t join ") + rodadas +
                      QStringLiteral(" c on c.alvo=t.recno where") + rodada + QStringLiteral(" and not c.pago and not c.igual")))
                return false;
        }
        return true;
    });
}

// Cash closings of the period, closing by closing: the target's closing of the same operator,
// date, till and company gives way, with its details, to the copied one. `alguma` tells whether
// the copy had any.
bool IncorporarApuracao(const QString &bancoEmpresa, const QString &captura, const QString &prefixo,
                        const QString &x, const QDate &inicio, const QDate &fim, bool &alguma) {
    alguma = false;
    const QString c = ColocarAspas(x), cab = prefixo + QStringLiteral("apurado"), det = prefixo + QStringLiteral("apuradodet");
    QSqlQuery q;
    AbreSql(q, Rede(), "select recno,operador,data,numerocaixa from " + T(captura, cab) + " where empresa=" + c +
                           " and data>=" + Data(inicio) + " and data<=" + Data(fim));
    bool ok = true;
    while (ok && q.next()) {
        alguma = true;
        const QString mesmo = "operador=" + ColocarAspas(q.value(1).toString()) + " and data=" +
                              Data(q.value(2).toDate()) + " and NumeroCaixa=" + ColocarAspas(q.value(3).toString()) +
                              " and Empresa=" + c;
        ok = ExecutaTransacao(Rede(), [&] {
            return Substituir(bancoEmpresa, "apurado", mesmo, captura, cab, "recno=" + ColocarAspas(q.value(0).toString())) &&
                   (!Existe(captura, det) || Substituir(bancoEmpresa, "apuradodet", mesmo, captura, det, mesmo));
        });
    }
    return ok;
}

}  // namespace

std::function<void(const QStringList &, const QString &)> &RecontagemIntercambio() {
    static std::function<void(const QStringList &, const QString &)> f = [](const QStringList &codigos,
                                                                            const QString &empresa) {
        RecontarProdutos(codigos, empresa);
    };
    return f;
}

QString NomeArquivoIntercambio(const QString &nome) {
    return Aparar(FormatarPrimeiraMaiuscula(nome)) + QStringLiteral(".zip");
}

namespace {

// The name a branch is matched by: capitals, blanks as "_" (a name cannot carry "_"), so
// "Loja 1" and "Loja1" stay two branches and a list of sums still splits at its first blank.
QString FilialNormalizada(const QString &filial) {
    QString f = filial.simplified().toUpper();
    f.replace(QLatin1Char(' '), QLatin1Char('_'));
    return f;
}

// The keys file as written: the name as typed, then its key. UTF-8; a file of an earlier
// version in Windows-1252 is still read.
// Lines that hold no key of 64 hex digits go to `estranhas`: they are kept as they are when the
// file is rewritten, and named by the support command, never dropped unseen.
QList<std::pair<QString, QByteArray>> LerLinhasChaves(QStringList *estranhas = nullptr) {
    QList<std::pair<QString, QByteArray>> linhas;
    const QString arquivo = ArquivoChavesIntercambio();
    QByteArray bytes;
    if (!LerArquivoReservado(arquivo, Reserva::LeituraEEscrita, bytes)) return linhas;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError()) texto = DeCp1252(bytes);
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        linha = linha.trimmed();
        if (linha.isEmpty()) continue;
        const qsizetype igual = linha.lastIndexOf(QLatin1Char('='));
        const QString valor = igual > 0 ? linha.mid(igual + 1).trimmed() : QString();
        if (igual > 0 && hex.match(valor).hasMatch())
            linhas.append({linha.left(igual).simplified(), QByteArray::fromHex(valor.toLatin1())});
        else if (estranhas)
            *estranhas << linha;
    }
    return linhas;
}

QHash<QString, QByteArray> LerChavesIntercambio() {
    QHash<QString, QByteArray> chaves;
    for (const auto &[nome, chave] : LerLinhasChaves()) chaves.insert(FilialNormalizada(nome), chave);
    return chaves;
}

// The name the branch's key is kept under: its own, or the one an earlier version wrote for it
// (capitals, blanks removed) when the file has no other; signing and checking both go by it.
QString FilialDaChave(const QString &filial) {
    const QString nome = FilialNormalizada(filial);
    QString antigo = filial.simplified().toUpper();
    antigo.remove(QLatin1Char(' '));
    bool achouAntigo = false;
    for (const auto &[escrito, chave] : LerLinhasChaves()) {
        if (FilialNormalizada(escrito) == nome) return nome;
        // The earlier version wrote every name so; one typed now keeps its own letter case.
        achouAntigo = achouAntigo || (escrito == antigo && escrito == escrito.toUpper());
    }
    return achouAntigo ? antigo : nome;
}

// The code of one branch over the list of sums; who wrote it is part of what is signed, so a
// branch's own archive never passes as the head office's.
QByteArray CodigoAutenticacao(const QByteArray &chave, bool matriz, const QString &filial, const QByteArray &manifesto) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, chave);
    mac.addData(matriz ? "matriz\n" : "filial\n");
    mac.addData(FilialDaChave(filial).toUtf8() + '\n');
    mac.addData(manifesto);
    return mac.result().toHex();
}

// The archive's date and sequence head its list of sums, so the key signs them too. The
// sequence never goes back at the sender (the clock in milliseconds, or one past the last one
// written when the clock is behind it); each receiver keeps the last one it merged from each
// sender, and an archive not newer than that one is an old one sent again.
const QByteArray kData = "# data ";
const QByteArray kSequencia = "# sequencia ";

QString ArquivoSequencias() { return PastaInicial() + QStringLiteral("/sequenciasintercambio.ini"); }

QHash<QString, qint64> LerSequencias() {
    QHash<QString, qint64> r;
    // Read through the descriptor that was checked: the file read is the file trusted.
    QByteArray texto;
    if (!LerArquivoReservado(ArquivoSequencias(), Reserva::SoEscrita, texto)) return r;
    for (QString linha : DeCp1252(texto).split(QLatin1Char('\n'))) {
        if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0) r.insert(linha.left(igual), linha.mid(igual + 1).trimmed().toLongLong());
    }
    return r;
}

bool GravarSequencia(const QString &quem, qint64 valor) {
    QHash<QString, qint64> todas = LerSequencias();
    todas.insert(quem, valor);
    QStringList linhas;
    for (auto it = todas.cbegin(); it != todas.cend(); ++it) linhas << it.key() + QLatin1Char('=') + QString::number(it.value());
    linhas.sort();
    return GravarArquivoReservado(ArquivoSequencias(), linhas);
}

const QString kEnviado = QStringLiteral("enviado");

// Who sent an archive, as the receiver keeps it: the head office for a branch, or the branch.
QString Remetente(const AutenticacaoIntercambio &a) {
    return (a.matriz ? QStringLiteral("matriz.") : QStringLiteral("filial.")) + FilialNormalizada(a.filiais.value(0));
}

// "# data ...", "# sequencia ..." from the head of the list; false when either is missing.
bool LerCabecalho(const QByteArray &manifesto, QDateTime &data, qint64 &sequencia) {
    data = {};
    sequencia = 0;
    for (const QByteArray &linha : manifesto.split('\n')) {
        if (linha.startsWith(kData))
            data = QDateTime::fromString(QString::fromLatin1(linha.mid(kData.size()).trimmed()), Qt::ISODate);
        else if (linha.startsWith(kSequencia))
            sequencia = linha.mid(kSequencia.size()).trimmed().toLongLong();
    }
    return data.isValid() && sequencia > 0;
}

}  // namespace

QString ArquivoChavesIntercambio() { return PastaInicial() + QStringLiteral("/chavesintercambio.ini"); }

QByteArray ChaveIntercambio(const QString &filial) { return LerChavesIntercambio().value(FilialDaChave(filial)); }

QStringList FiliaisComChave() {
    QStringList filiais = LerChavesIntercambio().keys();
    filiais.sort();
    return filiais;
}

bool MarcarArquivoIncorporado(const AutenticacaoIntercambio &autenticacao) {
    if (autenticacao.sequencia <= 0) return false;
    if (GravarSequencia(Remetente(autenticacao), autenticacao.sequencia)) return true;
    GravarLog(QStringLiteral("Capturar Internet"),
              QStringLiteral("não foi possível gravar ") + ArquivoSequencias());
    return false;
}

QString MotivoFilialRecusada(const QString &filial) {
    const QString nome = filial.simplified();
    if (nome.isEmpty()) return QStringLiteral("o nome da filial não pode ficar vazio");
    for (const QChar c : nome)
        if (!c.isLetterOrNumber() && c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return QStringLiteral("o nome da filial tem o caractere \"") + c +
                   QStringLiteral("\"; são aceitos letras (com acento), números, espaço, \"-\" e \".\"");
    // The station reads its branch's name cut to this size, so a longer one is never matched.
    if (nome.size() > TamanhoNomeFilial)
        return QStringLiteral("o nome da filial tem mais de %1 caracteres; a estação usa só os %1 primeiros")
            .arg(TamanhoNomeFilial);
    return {};
}

QStringList LinhasEstranhasChavesIntercambio() {
    QStringList estranhas;
    LerLinhasChaves(&estranhas);
    return estranhas;
}

bool GravarChaveIntercambio(const QString &filial, const QByteArray &chave) {
    const QString nome = filial.simplified();
    if (!MotivoFilialRecusada(nome).isEmpty() || (!chave.isEmpty() && chave.size() != 32)) return false;
    // A file that cannot be read as trusted is never rewritten: the other branches' keys are in it.
    const QString arquivo = ArquivoChavesIntercambio();
    if (QFileInfo::exists(arquivo) && !ArquivoReservado(arquivo)) return false;
    const QString dobrado = FilialNormalizada(nome);
    QStringList estranhas;
    QList<std::pair<QString, QByteArray>> chaves = LerLinhasChaves(&estranhas);
    chaves.removeIf([&](const auto &par) { return FilialNormalizada(par.first) == dobrado; });
    if (!chave.isEmpty()) chaves.append({nome, chave});
    QStringList linhas;
    for (const auto &[n, c] : chaves) linhas << n + QLatin1Char('=') + QString::fromLatin1(c.toHex());
    linhas.sort();
    linhas << estranhas;
    return GravarArquivoAtomico(ArquivoChavesIntercambio(), (linhas.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(),
                                0600);
}

bool GravarArquivoTabelas(const QString &banco, const QStringList &tabelas, const QString &arquivoZip,
                          QString &erro, const AutenticacaoIntercambio *autenticacao) {
    QTemporaryDir pasta;
    if (!pasta.isValid() || !NomeSimples(banco)) {
        erro = QStringLiteral("pasta temporária indisponível");
        return false;
    }
    QStringList arquivos;
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    const qint64 sequencia = qMax(agora.toMSecsSinceEpoch(), LerSequencias().value(kEnviado) + 1);
    if (!GravarSequencia(kEnviado, sequencia)) {
        erro = QStringLiteral("não foi possível gravar ") + ArquivoSequencias();
        return false;
    }
    QByteArray manifesto = kData + agora.toString(Qt::ISODate).toLatin1() + '\n' + kSequencia +
                           QByteArray::number(sequencia) + '\n';
    for (const QString &t : tabelas) {
        const QString tabela = t.toLower();
        if (!NomeSimples(tabela) || !Existe(banco, tabela)) continue;
        const QString arquivo = pasta.filePath(tabela + QStringLiteral(".tsv"));
        if (!ExportarTabela(banco, tabela, arquivo, erro)) return false;
        manifesto += Resumo(arquivo) + "  " + QFileInfo(arquivo).fileName().toUtf8() + '\n';
        arquivos << arquivo;
    }
    const QString lista = pasta.filePath(kManifesto);
    if (!GravarArquivoAtomico(lista, manifesto, 0600)) {
        erro = QStringLiteral("não foi possível gravar ") + kManifesto;
        return false;
    }
    arquivos << lista;
    if (autenticacao) {
        QByteArray codigos;
        for (const QString &filial : autenticacao->filiais) {
            const QByteArray chave = ChaveIntercambio(filial);
            if (chave.isEmpty()) {
                erro = SemChave(filial);
                return false;
            }
            codigos += FilialDaChave(filial).toUtf8() + ' ' +
                       CodigoAutenticacao(chave, autenticacao->matriz, filial, manifesto) + '\n';
        }
        const QString arquivo = pasta.filePath(kAutenticacao);
        if (codigos.isEmpty() || !GravarArquivoAtomico(arquivo, codigos, 0600)) {
            erro = codigos.isEmpty() ? QStringLiteral("nenhuma filial tem chave de intercâmbio")
                                     : QStringLiteral("não foi possível gravar ") + kAutenticacao;
            return false;
        }
        arquivos << arquivo;
    }
    // Built beside the target and renamed: a failed run never leaves half an archive.
    // Owner only: the rows of users and customers travel in it.
    const QString parcial = arquivoZip + QStringLiteral(".parcial");
    QFile::remove(parcial);
    const QString pastaArquivo = QFileInfo(arquivoZip).absolutePath();
    constexpr auto SoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!CriarPastaReservada(pastaArquivo) || !QFile::setPermissions(pastaArquivo, SoDono | QFileDevice::ExeOwner)) {
        erro = QStringLiteral("não foi possível preparar a pasta ") + pastaArquivo;
        return false;
    }
    if (!zip::AdicionarArquivos(parcial, arquivos, erro) || !QFile::setPermissions(parcial, SoDono)) {
        if (erro.isEmpty()) erro = QStringLiteral("não foi possível proteger ") + parcial;
        QFile::remove(parcial);
        return false;
    }
    QFile::remove(arquivoZip);
    if (QFile::rename(parcial, arquivoZip)) return true;
    erro = QStringLiteral("não foi possível gravar ") + arquivoZip;
    return false;
}

bool CarregarArquivoTabelas(const QString &arquivoZip, const QString &bancoDestino, const QString &bancoModelo,
                            const QString &prefixo, QStringList &carregadas, QString &erro,
                            const AutenticacaoIntercambio *autenticacao, QHash<QString, QStringList> *escritas) {
    carregadas.clear();
    if (escritas) escritas->clear();
    erro.clear();  // the archive reader reports only through it
    if (!NomeSimples(bancoDestino) || !NomeSimples(bancoModelo)) {
        erro = QStringLiteral("nome de banco inválido");
        return false;
    }
    static const QRegularExpression nomeValido(QStringLiteral("^[a-z0-9_]{1,64}\\.tsv$"));
    const QStringList nomes = zip::NomesArquivo(arquivoZip, erro);
    if (!erro.isEmpty()) return false;
    for (const QString &n : nomes) {
        if (n != kManifesto && n != kAutenticacao && !nomeValido.match(n).hasMatch()) {
            erro = QStringLiteral("arquivo recusado: entrada inválida (") + n + ')';
            return false;
        }
    }
    if (nomes.count(kManifesto) != 1 || QStringList(nomes).removeDuplicates() > 0) {
        erro = QStringLiteral("arquivo recusado: sem a lista de conferência");
        return false;
    }
    // The list and its codes are read first, from the archive itself, and the branch's code
    // checked before any table is written out: an archive no branch made writes nothing.
    const auto lerEntrada = [&](const QString &nome, QByteArray &texto) {
        zip::LeitorEntrada entrada;
        if (!entrada.Abrir(arquivoZip, nome, erro)) return false;
        // A list of a few hundred tables is a few tens of kilobytes.
        if (entrada.Tamanho() > (4 << 20)) {
            erro = QStringLiteral("arquivo recusado: ") + nome + QStringLiteral(" grande demais");
            return false;
        }
        texto.resize(entrada.Tamanho());
        qint64 lidos = 0;
        for (qint64 n; lidos < texto.size() && (n = entrada.Ler(texto.data() + lidos, texto.size() - lidos, erro)) != 0;) {
            if (n < 0) return false;
            lidos += n;
        }
        texto.resize(lidos);
        return true;
    };
    QByteArray manifesto;
    if (!lerEntrada(kManifesto, manifesto)) return false;
    if (autenticacao) {
        // The one branch named: its key, and the archive's code for it.
        const QString filial = autenticacao->filiais.value(0);
        const QByteArray chave = ChaveIntercambio(filial);
        if (chave.isEmpty()) {
            erro = QStringLiteral("arquivo recusado: ") + SemChave(filial);
            return false;
        }
        QByteArray codigos, recebido;
        if (nomes.contains(kAutenticacao) && !lerEntrada(kAutenticacao, codigos)) return false;
        for (const QByteArray &linha : codigos.split('\n'))
                if (linha.startsWith(FilialDaChave(filial).toUtf8() + ' ')) recebido = linha.mid(linha.indexOf(' ') + 1).trimmed();
        const QByteArray esperado = CodigoAutenticacao(chave, autenticacao->matriz, filial, manifesto);
        // Compared in full whatever differs first.
        unsigned diferenca = recebido.size() == esperado.size() ? 0u : 1u;
        for (qsizetype i = 0; i < qMin(recebido.size(), esperado.size()); ++i)
            diferenca |= unsigned(uchar(recebido[i]) ^ uchar(esperado[i]));
        if (diferenca != 0) {
            erro = QStringLiteral("arquivo recusado: não autenticado pela chave da filial ") + filial;
            return false;
        }
    }
    if (autenticacao) {
        QDateTime data;
        qint64 sequencia = 0;
        if (!LerCabecalho(manifesto, data, sequencia)) {
            erro = QStringLiteral("arquivo recusado: sem data e sequência de envio");
            return false;
        }
        if (sequencia <= LerSequencias().value(Remetente(*autenticacao))) {
            erro = QStringLiteral("arquivo recusado: o arquivo de ") + data.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
                   QStringLiteral(" não é mais novo que o último já incorporado de ") +
                   (autenticacao->matriz ? QStringLiteral("matriz") : autenticacao->filiais.value(0));
            return false;
        }
        autenticacao->sequencia = sequencia;
    }
    QHash<QString, QByteArray> resumos;
    for (const QByteArray &linha : manifesto.split('\n')) {
        if (linha.trimmed().isEmpty() || linha.startsWith("# ")) continue;
        const qsizetype sep = linha.indexOf("  ");
        if (sep != 64) {
            erro = QStringLiteral("arquivo recusado: lista de conferência inválida");
            return false;
        }
        resumos.insert(QString::fromUtf8(linha.mid(sep + 2)), linha.left(sep));
    }
    for (const QString &n : nomes) {
        if (n != kManifesto && n != kAutenticacao && !resumos.contains(n)) {
            erro = QStringLiteral("arquivo recusado: conferência do conteúdo falhou (") + n + ')';
            return false;
        }
    }
    for (auto r = resumos.cbegin(); r != resumos.cend(); ++r) {
        if (!nomes.contains(r.key())) {
            erro = QStringLiteral("arquivo recusado: falta ") + r.key() + QStringLiteral(", da lista de conferência");
            return false;
        }
    }
    // Only the tables the list names; each no larger than the archive records for it.
    QTemporaryDir pasta;
    if (!pasta.isValid() ||
        (!resumos.isEmpty() &&
         !zip::ExtrairPlano(arquivoZip, pasta.path(), erro, [&](const QString &n) { return resumos.contains(n); }))) {
        if (erro.isEmpty()) erro = QStringLiteral("pasta temporária indisponível");
        return false;
    }
    QStringList tabelas;
    for (const QString &n : nomes) {
        if (n == kManifesto || n == kAutenticacao) continue;
        if (resumos.value(n) != Resumo(pasta.filePath(n))) {
            erro = QStringLiteral("arquivo recusado: conferência do conteúdo falhou (") + n + ')';
            return false;
        }
        tabelas << n.chopped(4);
    }
    if (resumos.size() != tabelas.size()) {
        erro = QStringLiteral("arquivo recusado: falta arquivo da lista de conferência");
        return false;
    }
    for (const QString &tabela : tabelas) {
        if (!prefixo.isEmpty() && !tabela.startsWith(prefixo)) continue;
        const QString modelo = tabela.mid(prefixo.size());
        if (!Existe(bancoModelo, modelo)) {
            GravarLog(QStringLiteral("Capturar Internet"),
                      QStringLiteral("Tabela [") + modelo + QStringLiteral("] inexistente, ") + tabela +
                          QStringLiteral(" não carregada"));
            continue;
        }
        QStringList colunas;
        if (!CarregarTabela(pasta.filePath(tabela + QStringLiteral(".tsv")), bancoDestino, tabela, bancoModelo,
                            modelo, erro, colunas))
            return false;
        carregadas << tabela;
        if (escritas) escritas->insert(tabela, colunas);
    }
    return true;
}

void LimparDiretorio(const QString &bancoEmpresa) {
    if (!NomeSimples(bancoEmpresa)) return;
    QSqlQuery q;
    if (!AbreSql(q, Rede(), QStringLiteral("select schema_name from information_schema.schemata where schema_name "
                                           "like ") +
                                ColocarAspas(EscaparLike(bancoEmpresa + QStringLiteral("_ftp")) + QStringLiteral("__"))))
        return;
    const QRegularExpression re(QStringLiteral("^") + bancoEmpresa + QStringLiteral("_ftp[0-9]{2}$"),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList nomes;
    while (q.next())
        if (re.match(q.value(0).toString()).hasMatch() && !BancosIntercambioEmUso().contains(q.value(0).toString().toLower()))
            nomes << q.value(0).toString();
    for (const QString &n : nomes) DerrubarBanco(n);
}

ResultadoIntercambio MontarEnvioMatriz(const QString &bancoEmpresa, const QStringList &entradas, const QDate &inicio,
                                       const QDate &fim, const QString &arquivoZip, QString &lista, QString &erro) {
    // One exchange at a time on a server: the exchange and capture databases are the server's.
    TravaBanco trava(kTrava);
    if (!trava.ObtidaOuAvisa(QStringLiteral("o intercâmbio de arquivos"))) {
        erro = QStringLiteral("outro intercâmbio em andamento");
        return ResultadoIntercambio::Falhou;
    }
    lista.clear();
    if (!NomeSimples(bancoEmpresa)) {
        erro = QStringLiteral("nome de banco inválido");
        return ResultadoIntercambio::Falhou;
    }
    if (FiliaisComChave().isEmpty()) {
        erro = SemChave(QStringLiteral("<filial>"));
        return ResultadoIntercambio::Falhou;
    }
    return ComBancoIntercambio(bancoEmpresa, erro, ResultadoIntercambio::Falhou, [&](const QString &banco) {
        MostrarAlerta(QStringLiteral("Criando Arquivos que serão Enviados para Filiais"), 0);
        for (const EntradaMatriz &e : EntradasMatriz()) {
            if (!entradas.contains(QString::fromUtf8(e.entrada))) continue;
            for (const QString &t : e.tabelas) {
                if (!Existe(bancoEmpresa, t)) continue;
                if (!CopiarParaIntercambio(bancoEmpresa, banco, t)) {
                    erro = QStringLiteral("não foi possível copiar a tabela ") + t;
                    return ResultadoIntercambio::Falhou;
                }
            }
            lista += QString::fromUtf8(e.rotulo);
        }
        MostrarAlerta(QStringLiteral("Apagando os Registros fora do Período Específicado"), 0);
        if (Existe(banco, QStringLiteral("ftpvenda"))) {
            Exec(QStringLiteral("delete from ") + T(banco, QStringLiteral("ftpvenda")) + QStringLiteral(" where Data>") +
                 Data(fim) + QStringLiteral(" or Data<") + Data(inicio));
            if (!TemLinhas(T(banco, QStringLiteral("ftpvenda")))) {
                if (!PerguntarVendasVazias()) return ResultadoIntercambio::Cancelado;
                Exec(QStringLiteral("delete from ") + T(banco, QStringLiteral("ftpvendadet")));
            } else {
                MostrarAlerta(QStringLiteral("Preparando Produtos Vendidos para Enviar para Filial"), 0);
                if (!CompletarItens(bancoEmpresa, banco, QStringLiteral("venda"), QStringLiteral("vendadet"))) {
                    erro = QStringLiteral("não foi possível preparar os itens das vendas");
                    return ResultadoIntercambio::Falhou;
                }
            }
        }
        if (Existe(banco, QStringLiteral("ftprecpag"))) {
            auto entre = [&](const char *c) {
                return QStringLiteral("ifnull(") + QLatin1String(c) + QStringLiteral(" between ") + Data(inicio) +
                       QStringLiteral(" and ") + Data(fim) + QStringLiteral(",0)");
            };
            Exec(QStringLiteral("delete from ") + T(banco, QStringLiteral("ftprecpag")) + QStringLiteral(" where not (") +
                 entre("datadocumento") + QStringLiteral(" or ") + entre("datavencimento") + QStringLiteral(" or ") +
                 entre("datapagamento") + ')');
        }
        MostrarAlerta(QStringLiteral("Comprimindo Arquivos"), 0);
        const QStringList ordem = {"ftpcliente", "ftpformapag", "ftpprecos",   "ftpestoque",  "ftpgrupo", "ftpsubgrupo",
                                   "ftpvendedor", "ftpfornec",  "ftpvenda",    "ftpvendadet", "ftprecpag"};
        const AutenticacaoIntercambio autenticacao{true, FiliaisComChave()};
        const bool ok = GravarArquivoTabelas(banco, ordem, arquivoZip, erro, &autenticacao);
        MostrarAlerta(QString(), 0);
        return ok ? ResultadoIntercambio::Feito : ResultadoIntercambio::Falhou;
    });
}

ResultadoIntercambio MontarEnvioFilial(const QString &bancoEmpresa, const QString &filial, const QDate &inicio,
                                       const QDate &fim, const QString &arquivoZip, QString &erro) {
    // One exchange at a time on a server: the exchange and capture databases are the server's.
    TravaBanco trava(kTrava);
    if (!trava.ObtidaOuAvisa(QStringLiteral("o intercâmbio de arquivos"))) {
        erro = QStringLiteral("outro intercâmbio em andamento");
        return ResultadoIntercambio::Falhou;
    }
    if (!NomeSimples(bancoEmpresa)) {
        erro = QStringLiteral("nome de banco inválido");
        return ResultadoIntercambio::Falhou;
    }
    const AutenticacaoIntercambio autenticacao{false, {filial}};
    if (ChaveIntercambio(filial).isEmpty()) {
        erro = SemChave(filial);
        return ResultadoIntercambio::Falhou;
    }
    const QString log = NomeTabelaLog(DataServidor.isValid() ? DataServidor : QDate::currentDate());
    return ComBancoIntercambio(bancoEmpresa, erro, ResultadoIntercambio::Falhou, [&](const QString &banco) {
        MostrarAlerta(QStringLiteral("Criando Arquivos que serão Enviados para Matriz"), 0);
        for (const QString &t : {log, QStringLiteral("venda"), QStringLiteral("vendadet"), QStringLiteral("recpag"),
                                 QStringLiteral("cliente"), QStringLiteral("apurado"), QStringLiteral("apuradodet"),
                                 QStringLiteral("caixa"), QStringLiteral("danfe"), QStringLiteral("os"),
                                 QStringLiteral("osdet")}) {
            if (!Existe(bancoEmpresa, t)) continue;
            if (!CopiarParaIntercambio(bancoEmpresa, banco, t)) {
                erro = QStringLiteral("não foi possível copiar a tabela ") + t;
                return ResultadoIntercambio::Falhou;
            }
        }
        const QString f = ColocarAspas(filial), s = Data(inicio), e = Data(fim);
        const struct {
            const char *aviso, *tabela;
            QString condicao;
        } cortes[] = {
            {"1/7 - Preparando Vendas para Enviar para Matriz", "ftpvenda",
             "Empresa<>" + f + " or Data<" + s + " or Data>" + e},
            {"2/7 - Preparando Contas a Receber para Enviar para Matriz", "ftprecpag",
             "(DataDocumento<" + s + " or DataDocumento>" + e + " or DataDocumento is null) and (DataPagamento<" + s +
                 " or DataPagamento>" + e + " or DataPagamento is null)"},
            {"3/7 - Preparando Cliente para Enviar para Matriz", "ftpcliente", "Empresa<>" + f},
            {"4/7 - Preparando Apuração de Caixa para Enviar para Matriz", "ftpapurado",
             "Empresa<>" + f + " or Data<" + s + " or Data>" + e},
            {"Preparando Danfe para Enviar para Matriz", "ftpdanfe",
             "Empresa<>" + f + " or Datahora<" + DataHora(inicio, "00:00:01") + " or Datahora>" +
                 DataHora(fim, "23:59:59")},
            {"5/7 - Preparando Detalhe da Apuração de Caixa para Enviar para Matriz", "ftpapuradodet",
             "Empresa<>" + f + " or Data<" + s + " or Data>" + e},
            {"6/7 - Preparando Movimento do Caixa para Enviar para Matriz", "ftpcaixa",
             "Empresa<>" + f + " or DataEmissao<" + s + " or DataEmissao>" + e},
            {"7/7 - Preparando Ordem de Serviço para Enviar para Matriz", "ftpos",
             "Empresa<>" + f + " or Data<" + s + " or Data>" + e},
        };
        for (const auto &c : cortes) {
            if (!Existe(banco, QString::fromLatin1(c.tabela))) continue;
            MostrarAlerta(QString::fromUtf8(c.aviso), 0);
            if (!Exec(QStringLiteral("delete from ") + T(banco, QString::fromLatin1(c.tabela)) +
                      QStringLiteral(" where ") + c.condicao)) {
                erro = QStringLiteral("não foi possível preparar ") + QString::fromLatin1(c.tabela);
                return ResultadoIntercambio::Falhou;
            }
        }
        if (Existe(banco, QStringLiteral("ftpvenda")) && !TemLinhas(T(banco, QStringLiteral("ftpvenda"))) &&
            !PerguntarVendasVazias())
            return ResultadoIntercambio::Cancelado;
        MostrarAlerta(QStringLiteral("Preparando Produtos Vendidos para Enviar para Matriz"), 0);
        bool ok = CompletarItens(bancoEmpresa, banco, QStringLiteral("venda"), QStringLiteral("vendadet"));
        MostrarAlerta(QStringLiteral("Preparando Serviços para Enviar para Matriz"), 0);
        ok = ok && CompletarItens(bancoEmpresa, banco, QStringLiteral("os"), QStringLiteral("osdet"));
        MostrarAlerta(QStringLiteral("Comprimindo Arquivos"), 0);
        ok = ok && GravarArquivoTabelas(banco,
                                        {"ftpcliente", "ftpvenda", "ftpapurado", "ftpapuradodet", "ftpvendadet", "ftpos",
                                         "ftposdet", "ftprecpag", "ftpcaixa", "ftpdanfe", "ftp" + log},
                                        arquivoZip, erro, &autenticacao);
        MostrarAlerta(QString(), 0);
        if (!ok && erro.isEmpty()) erro = QStringLiteral("não foi possível preparar o arquivo");
        return ok ? ResultadoIntercambio::Feito : ResultadoIntercambio::Falhou;
    });
}

bool IncorporarMatriz(const QString &bancoEmpresa, const QString &filial, const QString &arquivoZip,
                      QString &lista, QString &erro) {
    // One exchange at a time on a server: the exchange and capture databases are the server's.
    TravaBanco trava(kTrava);
    if (!trava.ObtidaOuAvisa(QStringLiteral("o intercâmbio de arquivos"))) {
        erro = QStringLiteral("outro intercâmbio em andamento");
        return false;
    }
    lista.clear();
    if (!NomeSimples(bancoEmpresa)) {
        erro = QStringLiteral("nome de banco inválido");
        return false;
    }
    return ComBancoIntercambio(bancoEmpresa, erro, false, [&](const QString &banco) {
        MostrarAlerta(QStringLiteral("Descompactando Arquivos Recebidos"), 0);
        QStringList carregadas;
        // The head office's archive, authenticated for this branch.
        const AutenticacaoIntercambio autenticacao{true, {filial}};
        if (!CarregarArquivoTabelas(arquivoZip, banco, bancoEmpresa, QStringLiteral("ftp"), carregadas, erro,
                                    &autenticacao))
            return false;
        const QString f = ColocarAspas(filial);
        const struct {
            const char *tabela, *destino;
            QString condicaoNovas, condicaoAntigas;
            const char *rotulo;
            const char *chave = "";  // keeps the branch's secrets of the same row
        } cadastros[] = {
            // Products: only this company's rows are replaced, the other companies' stay.
            {"ftpestoque", "estoque", "Empresa=" + f, "Empresa=" + f, "[Estoque]"},
            {"ftpcliente", "cliente", {}, {}, "[Cliente]"},
            {"ftpformapag", "formapag", {}, {}, "[Forma de Pagamento]"},
            {"ftpgrupo", "grupo", {}, {}, "[Grupo de Estoque]"},
            {"ftpprecos", "precos", {}, {}, "[Preços]"},
            {"ftpsubgrupo", "subgrupo", {}, {}, "[SubGrupo de Estoque]"},
            {"ftpvendedor", "vendedor", "Empresa=" + f, {}, "[Vendedor]", "apelido"},
            {"ftpfornec", "fornec", {}, {}, "[Fornecedor]"},
        };
        // A table emptied whole and refilled from rows of this branch only: an archive with rows
        // but none of them the branch's would leave it empty (no users at all), so it is refused
        // before anything changes.
        for (const auto &c : cadastros) {
            const QString tabela = QString::fromLatin1(c.tabela);
            if (c.condicaoAntigas.isEmpty() && !c.condicaoNovas.isEmpty() && carregadas.contains(tabela) &&
                TemLinhas(T(banco, tabela)) && !TemLinhas(T(banco, tabela), c.condicaoNovas)) {
                erro = QStringLiteral("arquivo recusado: ") + QString::fromUtf8(c.rotulo) +
                       QStringLiteral(" sem nenhuma linha da empresa ") + filial + QStringLiteral(", nada foi alterado");
                return false;
            }
        }
        // Every register, the financial rows and the movement land together or not at all: a
        // branch never keeps half of what the head office sent.
        const bool feito = ExecutaTransacao(Rede(), [&] {
            lista.clear();
            for (const auto &c : cadastros) {
                const QString tabela = QString::fromLatin1(c.tabela);
                if (!carregadas.contains(tabela) || !TemLinhas(T(banco, tabela))) continue;
                lista += QString::fromUtf8(c.rotulo);
                if (!Substituir(bancoEmpresa, QString::fromLatin1(c.destino), c.condicaoAntigas, banco, tabela,
                                c.condicaoNovas, QString::fromLatin1(c.chave))) {
                    erro = QStringLiteral("não foi possível incorporar ") + QString::fromUtf8(c.rotulo) +
                           QStringLiteral(": ") + UltimoErroExecutaSql();
                    return false;
                }
            }
            if (carregadas.contains(QStringLiteral("ftprecpag"))) {
                QSqlQuery q;
                AbreSql(q, Rede(), QStringLiteral("select recno,documento,cliente,historico,empresa from ") +
                                       T(banco, QStringLiteral("ftprecpag")) + QStringLiteral(" where Empresa=") + f);
                while (q.next()) {
                    lista += QStringLiteral("[Financeiro]");
                    const QString mesmo = QStringLiteral("Documento=") + ColocarAspas(q.value(1).toString()) +
                                          QStringLiteral(" and Cliente=") + ColocarAspas(q.value(2).toString()) +
                                          QStringLiteral(" and Historico=") + ColocarAspas(q.value(3).toString()) +
                                          QStringLiteral(" and Empresa=") + ColocarAspas(q.value(4).toString());
                    const QString antigo = RetornaValorSql(QStringLiteral("select recno from ") +
                                                               T(bancoEmpresa, QStringLiteral("recpag")) +
                                                               QStringLiteral(" where ") + mesmo + QStringLiteral(" limit 0,1"),
                                                           Rede());
                    const bool ok = ExecutaTransacao(Rede(), [&] {
                        if (!Copiar(bancoEmpresa, QStringLiteral("recpag"), banco, QStringLiteral("ftprecpag"),
                                    QStringLiteral("recno=") + ColocarAspas(q.value(0).toString())))
                            return false;
                        return antigo.isEmpty() ||
                               Exec(QStringLiteral("delete from ") + T(bancoEmpresa, QStringLiteral("recpag")) +
                                    QStringLiteral(" where recno=") + ColocarAspas(antigo));
                    });
                    if (!ok) {
                        erro = QStringLiteral("não foi possível incorporar o financeiro");
                        return false;
                    }
                }
            }
            if (carregadas.contains(QStringLiteral("ftpvenda"))) {
                lista += QStringLiteral("[Compra, Entrada Interna, Saída Interna]");
                const QString vendas = QStringLiteral("Empresa=") + f + QStringLiteral(" and tipo in ('2','4','5')");
                const QString numeros = QStringLiteral("numero in (select numero from ") + T(banco, QStringLiteral("ftpvenda")) +
                                        QStringLiteral(" where ") + vendas + ')';
                const QString daEmpresa = QStringLiteral("Empresa=") + f + QStringLiteral(" and ") + numeros;
                const bool ok = ExecutaTransacao(Rede(), [&] {
                    return (!carregadas.contains(QStringLiteral("ftpvendadet")) ||
                            Substituir(bancoEmpresa, QStringLiteral("vendadet"), daEmpresa, banco,
                                       QStringLiteral("ftpvendadet"), daEmpresa)) &&
                           Substituir(bancoEmpresa, QStringLiteral("venda"), daEmpresa, banco, QStringLiteral("ftpvenda"),
                                      vendas);
                });
                if (!ok) {
                    erro = QStringLiteral("não foi possível incorporar as compras e movimentos internos");
                    return false;
                }
            }
            return true;
        });
        MostrarAlerta(QString(), 0);
        if (feito) MarcarArquivoIncorporado(autenticacao);
        return feito;
    });
}

bool IncorporarFilial(const QString &bancoEmpresa, const QString &filial, const QDate &inicio, const QDate &fim,
                      const QString &arquivoZip, QString &erro) {
    // One exchange at a time on a server: the exchange and capture databases are the server's.
    TravaBanco trava(kTrava);
    if (!trava.ObtidaOuAvisa(QStringLiteral("o intercâmbio de arquivos"))) {
        erro = QStringLiteral("outro intercâmbio em andamento");
        return false;
    }
    if (!NomeSimples(bancoEmpresa)) {
        erro = QStringLiteral("nome de banco inválido");
        return false;
    }
    const QString captura = NomeBancoCaptura(bancoEmpresa);
    if (!CriarBancoCaptura(bancoEmpresa)) {
        erro = QStringLiteral("não foi possível criar o banco captura");
        return false;
    }
    QStringList carregadas;
    // This branch's own archive, authenticated by its key.
    const AutenticacaoIntercambio autenticacao{false, {filial}};
    QHash<QString, QStringList> escritas;
    bool ok = CarregarArquivoTabelas(arquivoZip, captura, bancoEmpresa, QStringLiteral("ftp"), carregadas, erro,
                                     &autenticacao, &escritas);
    const QString x = ColocarAspas(filial), s = Data(inicio), e = Data(fim), s1 = DataHora(inicio, "00:00:01"),
                  e1 = DataHora(fim, "23:59:59");
    auto tem = [&](const char *t) { return carregadas.contains(QString::fromLatin1(t)); };
    // The step's log lines: "Captura da Empresa=... Arquivo [area]", then the same with its duration.
    const QString captura_ = QStringLiteral("Captura da Empresa=") + filial + QStringLiteral(" Início=") + Br(inicio) +
                             QStringLiteral(" Fim=") + Br(fim) + QStringLiteral(" Arquivo [");
    auto passo = [&](const char *aviso, const char *tabela, const char *destino, const QString &condicaoNovas,
                     const QString &condicaoAntigas, const char *area, const QString &grupo = QString()) {
        if (!ok || !tem(tabela)) return;
        if (!TemLinhas(T(captura, QString::fromLatin1(tabela)), condicaoNovas)) {
            GravarLog(QStringLiteral("Capturar Internet"), QStringLiteral("Arquivo Origem Vazio, ") + captura_ +
                                                               QString::fromUtf8(area) + ']');
            return;
        }
        const QDateTime etapa = QDateTime::currentDateTime();
        MostrarAlerta(QString::fromUtf8(aviso), 0);
        GravarLog(QStringLiteral("Capturar Internet"), captura_ + QString::fromUtf8(area) + ']');
        const QString copia = QString::fromLatin1(tabela);
        ok = Substituir(bancoEmpresa, QString::fromLatin1(destino), condicaoAntigas, captura, copia, condicaoNovas,
                        QString(), QString(),
                        {grupo, EscritasDe(&escritas, copia)});
        if (!ok) erro = QStringLiteral("não foi possível incorporar ") + QString::fromLatin1(destino);
        else
            GravarLog(QStringLiteral("Capturar Internet"), captura_ + QString::fromUtf8(area) +
                                                               QStringLiteral("] ( Duração=") +
                                                               DescreverTempoDecorrido(etapa) + ')');
    };
    const QString caixa = "empresa=" + x + " and DataEmissao>=" + s + " and DataEmissao<=" + e;
    passo("Incorporando Movimento de Caixa", "ftpcaixa", "caixa", caixa, caixa, "Caixa");
    const QString log = NomeTabelaLog(DataServidor.isValid() ? DataServidor : QDate::currentDate());
    const QString periodoLog = "empresa=" + x + " and data>=" + s1 + " and data<=" + e1;
    if (ok && tem(("ftp" + log).toLatin1().constData()) && Existe(bancoEmpresa, log) &&
        TemLinhas(T(captura, "ftp" + log), periodoLog)) {
        MostrarAlerta(QStringLiteral("Incorporando Log [") + log + ']', 0);
        ok = Substituir(bancoEmpresa, log, periodoLog, captura, "ftp" + log, periodoLog);
    }
    // Receivables and payables: a paid row of the head office stays; an unpaid one gives way.
    if (ok && tem("ftprecpag")) {
        MostrarAlerta(QStringLiteral("Incorporando Financeiro"), 0);
        ok = IncorporarFinanceiro(bancoEmpresa, captura, x,
                                  "Empresa=" + x + " and ((datadocumento>=" + s + " and datadocumento<=" + e +
                                      ") or (datapagamento>=" + s + " and datapagamento<=" + e + "))");
        if (!ok) erro = QStringLiteral("não foi possível incorporar o financeiro: ") + UltimoErroExecutaSql();
    }
    if (ok && tem("ftpcliente")) Exec("delete from " + T(captura, "ftpcliente") + " where fantasia is null");
    passo("Incorporando Clientes", "ftpcliente", "cliente", "empresa=" + x, "Empresa=" + x, "Clientes",
          QStringLiteral("fantasia"));
    passo("Incorporando Fornecedores", "ftpfornec", "fornec", "empresa=" + x, "Empresa=" + x, "Fornecedor",
          QStringLiteral("fantasia"));
    if (ok && !tem("ftpdanfe")) {
        MostrarMensagem("Arquivo [ ftpdanfe ] da empresa [" + filial + "] não encontrado na pasta [ " + captura + " ] !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    } else if (ok) {
        const QString danfe = "empresa=" + x + " and datahora>=" + s1 + " and datahora<=" + e1;
        if (!TemLinhas(T(captura, "ftpdanfe"), danfe))
            MostrarMensagem("Arquivo Movimento de danfe da empresa [" + filial + "] está vazio !!!",
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Amarelo);
        passo("Incorporando Danfe", "ftpdanfe", "danfe", danfe, danfe, "Danfe");
    }
    if (ok) {
        MostrarAlerta(QStringLiteral("Incorporando Vendas"), 0);
        ok = IncorporarMovimento(bancoEmpresa, captura, "venda", "vendadet", filial, inicio, fim,
                                 QStringLiteral("ftp"), QString(), &escritas);
    }
    if (ok && tem("ftpos")) {
        MostrarAlerta(QStringLiteral("Incorporando Ordem de Serviço"), 0);
        ok = IncorporarMovimento(bancoEmpresa, captura, "os", "osdet", filial, inicio, fim,
                                 QStringLiteral("ftp"), QString(), &escritas);
    }
    if (ok && tem("ftpapurado")) {
        MostrarAlerta(QStringLiteral("Incorporando Apuração de Caixa"), 0);
        bool alguma = false;
        ok = IncorporarApuracao(bancoEmpresa, captura, QStringLiteral("ftp"), filial, inicio, fim, alguma);
        if (!ok) erro = QStringLiteral("não foi possível incorporar a apuração de caixa");
    }
    MostrarAlerta(QString(), 0);
    DerrubarBanco(captura);
    if (ok) MarcarArquivoIncorporado(autenticacao);
    if (!ok && erro.isEmpty()) erro = QStringLiteral("não foi possível incorporar o arquivo");
    return ok;
}

// ------------------------------------------------------------ capture from local archives

namespace {

bool Falhou(const QString &erro) {
    MostrarMensagem(erro, QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    return false;
}

const char *const kAreas[] = {"Apuração de Caixa",
                              "Cadastro de Estoque",
                              "Cliente",
                              "Danfe",
                              "Fornecedor",
                              "Log de Atividades",
                              "Movimento de Estoque",
                              "Movimento de Estoque ( Entrada Interna + Compra )",
                              "Movimento do Frente de Caixa",
                              "Movimento Financeiro",
                              "Ordem de Serviço e Orçamento",
                              "Produtos com Alterações Cadastrais"};

const QString kVendas = QStringLiteral("Movimento de Estoque");
const QString kCompras = QStringLiteral("Movimento de Estoque ( Entrada Interna + Compra )");

// The notice of an archive that could not be extracted: the areas with a text of their own say
// it, the others give the extraction's own words.
QString TextoNaoDescompactou(const QString &area, const QString &arquivo, const QString &erro) {
    QString qual;
    if (area == QStringLiteral("Ordem de Serviço e Orçamento")) qual = QStringLiteral("Ordem de Serviço");
    else if (arquivo == QLatin1String("apurado.zip")) qual = QStringLiteral("[Apurado]");
    else if (arquivo == QLatin1String("apuradodet.zip")) qual = QStringLiteral("[ApuradoDet]");
    else if (area == kVendas || area == kCompras) qual = QStringLiteral("Vendas");
    if (qual.isEmpty()) return erro.isEmpty() ? QStringLiteral("Não foi possível descompactar ") + arquivo : erro;
    // The check that refused the archive goes with the area's text, which names neither.
    return QStringLiteral("Não foi possível descompactar o arquivo de ") + qual + QStringLiteral(". Verifique !!!") +
           (erro.isEmpty() ? QString() : QStringLiteral(" (") + erro + QLatin1Char(')'));
}

void AvisarVazio(const QString &tipo, const QString &c) {
    MostrarMensagem(QStringLiteral("Arquivo ") + tipo + QStringLiteral(" da empresa [") + c +
                        QStringLiteral("] está vazio !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Amarelo);
}

}  // namespace

QString PastaCapturaLocal() { return CaminhoSistema(QStringLiteral("internet/local")) + QLatin1Char('/'); }

const QStringList &AreasCaptura() {
    static const QStringList areas = [] {
        QStringList r;
        for (const char *a : kAreas) r << QString::fromUtf8(a);
        return r;
    }();
    return areas;
}

QStringList ArquivosAreaCaptura(const QString &area, const QDate &inicio) {
    static const QHash<QString, QStringList> arquivos = {
        {QStringLiteral("Cadastro de Estoque"), {QStringLiteral("estoque")}},
        {QStringLiteral("Apuração de Caixa"), {QStringLiteral("apurado"), QStringLiteral("apuradodet")}},
        {QStringLiteral("Cliente"), {QStringLiteral("cliente")}},
        {QStringLiteral("Danfe"), {QStringLiteral("danfe")}},
        {QStringLiteral("Fornecedor"), {QStringLiteral("fornec")}},
        {QStringLiteral("Movimento do Frente de Caixa"), {QStringLiteral("caixa")}},
        {QStringLiteral("Movimento Financeiro"), {QStringLiteral("recpag")}},
        {QStringLiteral("Ordem de Serviço e Orçamento"), {QStringLiteral("os"), QStringLiteral("osdet")}},
        {QStringLiteral("Produtos com Alterações Cadastrais"), {QStringLiteral("precos")}},
        {kVendas, {QStringLiteral("venda"), QStringLiteral("vendadet")}},
        {kCompras, {QStringLiteral("venda"), QStringLiteral("vendadet")}},
    };
    QStringList r = area == QLatin1String("Log de Atividades") ? QStringList{NomeTabelaLog(inicio)} : arquivos.value(area);
    for (QString &n : r) n += QStringLiteral(".zip");
    return r;
}

QStringList ConferirAreasCaptura(const QStringList &marcadas, const QDate &inicio) {
    QStringList ficam = marcadas;
    for (const QString &area : marcadas) {
        if (area == QLatin1String("Danfe")) continue;  // its archive is looked for when it runs
        for (const QString &arquivo : ArquivosAreaCaptura(area, inicio)) {
            if (QFileInfo::exists(PastaCapturaLocal() + arquivo)) continue;
            MostrarMensagem(QStringLiteral("Não foi encontrado o Arquivo [") + PastaCapturaLocal() + arquivo +
                                QStringLiteral(" não será possível capturar !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
            ficam.removeAll(area);
            // Sales and their items go together: one missing clears both kinds of movement.
            if (area == kVendas || area == kCompras) {
                ficam.removeAll(kVendas);
                ficam.removeAll(kCompras);
            }
        }
    }
    if (ficam.contains(QStringLiteral("Produtos com Alterações Cadastrais")) &&
        ficam.contains(QStringLiteral("Cadastro de Estoque"))) {
        MostrarMensagem(QStringLiteral("Não tem sentido capturar [Cadastro de Estoque] e [Produtos com Alteração] ") +
                            QStringLiteral("pois o segunda já está contido no Primeiro !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
        ficam.removeAll(QStringLiteral("Produtos com Alterações Cadastrais"));
    }
    if (ficam.contains(kVendas) && ficam.contains(kCompras)) {
        MostrarMensagem(QStringLiteral("Não é possível ter marcado dois tipos de captura de Movimento escolha ") +
                            QStringLiteral("apenas (1) !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
        ficam.removeAll(kVendas);
        ficam.removeAll(kCompras);
    }
    return ficam;
}

bool CapturarWinchester(const QString &empresa, const QDate &inicio, const QDate &fim, const QStringList &areas) {
    if (empresa.trimmed().isEmpty()) {
        MostrarMensagem(QStringLiteral("Defina a Empresa a Capturar !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), Cor::Vermelho);
        return false;
    }
    const QString banco = NomeBancoEmpresa();
    if (!NomeSimples(banco)) return Falhou(QStringLiteral("nome de banco inválido"));
    TravaBanco trava(kTrava);
    if (!trava.ObtidaOuAvisa(QStringLiteral("a captura de arquivos"))) return false;
    const QString captura = NomeBancoCaptura(banco);
    if (!CriarBancoCaptura(banco)) return Falhou(QStringLiteral("não foi possível criar o banco captura"));
    ContaBackup conta = ContaDaConexao(ZvDb->Rede);
    conta.banco = captura;
    QTemporaryDir trabalho;
    const QDateTime comeco = QDateTime::currentDateTime();
    const QString c = ColocarAspas(empresa), s = Data(inicio), e = Data(fim), s1 = DataHora(inicio, "00:00:01"),
                  e1 = DataHora(fim, "23:59:59");
    bool todas = true;
    // Loads the area's archives into captura; false (with the reason shown) when one fails.
    auto carregar = [&](const QString &area) {
        const QStringList arquivos = ArquivosAreaCaptura(area, inicio);
        // An archive gone since the list was ticked: the area is skipped without a message, and
        // the end no longer says "com Sucesso".
        for (const QString &a : arquivos) {
            if (QFileInfo::exists(PastaCapturaLocal() + a)) continue;
            todas = false;
            return false;
        }
        for (const QString &a : arquivos) {
            QString erro;
            if (!RestauraTabela(conta, PastaCapturaLocal() + a, trabalho.path(), erro)) {
                GravarLog(QStringLiteral("Capturar HD"), QStringLiteral("Não foi possível descompactar ") +
                                                             PastaCapturaLocal() + a + QStringLiteral(": ") + erro);
                MostrarMensagem(TextoNaoDescompactou(area, a, erro), QStringLiteral("Atenção"), QStringLiteral("ERRO"),
                                Cor::Amarelo);
                todas = false;
                return false;
            }
        }
        return true;
    };
    auto apagarArquivos = [&](const QString &area) {
        for (const QString &a : ArquivosAreaCaptura(area, inicio)) QFile::remove(PastaCapturaLocal() + a);
    };
    auto registrar = [&](const QString &area, bool fim_, const QDateTime &inicioEtapa) {
        const QString texto = QStringLiteral("Captura da Empresa=") + empresa + QStringLiteral(" Início=") + Br(inicio) +
                              QStringLiteral(" Fim=") + Br(fim) + QStringLiteral(" Arquivo [") + area + ']';
        GravarLog(QStringLiteral("Capturar HD"),
                  fim_ ? texto + QStringLiteral(" ( Duração=") + DescreverTempoDecorrido(inicioEtapa) + ')' : texto);
    };
    // Replace-style areas: probe, then the company's rows of the condition give way to the copies.
    const struct {
        const char *area, *tabela, *tipo, *aviso;
        QString condicao;
        bool substituir;
    } simples[] = {
        {"Cadastro de Estoque", "estoque", "Estoque", "Incorporando Estoque", "empresa=" + c, true},
        {"Produtos com Alterações Cadastrais", "precos", "Alteração Preços", "Incorporando Alteração de Preços",
         "empresa=" + c, false},
        {"Movimento do Frente de Caixa", "caixa", "Movimento de Caixa", "Incorporando Movimento de Caixa",
         "empresa=" + c + " and DataEmissao>=" + s + " and DataEmissao<=" + e, true},
        {"Cliente", "cliente", "Clientes", "Incorporando Clientes", "empresa=" + c, true},
        {"Fornecedor", "fornec", "Fornecedor", "Incorporando Fornecedores", "empresa=" + c, true},
    };
    for (const auto &a : simples) {
        const QString area = QString::fromUtf8(a.area), tabela = QString::fromLatin1(a.tabela);
        if (!areas.contains(area) || !carregar(area)) continue;
        const QDateTime etapa = QDateTime::currentDateTime();
        if (tabela == QLatin1String("cliente")) Exec("delete from " + T(captura, tabela) + " where fantasia is null");
        if (!TemLinhas(T(captura, tabela), a.condicao)) {
            AvisarVazio(QString::fromUtf8(a.tipo), empresa);
        } else {
            MostrarAlerta(QString::fromUtf8(a.aviso), 0);
            registrar(area, false, etapa);
            const bool ok = a.substituir ? Substituir(banco, tabela, a.condicao, captura, tabela, a.condicao)
                                         : Copiar(banco, tabela, captura, tabela, a.condicao);
            if (!ok) {
                todas = false;
                continue;  // the archive stays for another try
            }
            registrar(area, true, etapa);
        }
        apagarArquivos(area);
    }
    if (areas.contains(QStringLiteral("Danfe")) && carregar(QStringLiteral("Danfe"))) {
        QSqlQuery q;
        AbreSql(q, Rede(), "select d.recno,d.numero from " + T(captura, "danfe") + " d inner join " + T(banco, "venda") +
                               " v on v.empresa=d.empresa and v.numero=d.numero and v.emissao>=" + s1 +
                               " and v.emissao<=" + e1 + " where d.empresa=" + c);
        bool alguma = false;
        while (q.next()) {
            alguma = true;
            if (!Substituir(banco, "danfe", "empresa=" + c + " and numero=" + ColocarAspas(q.value(1).toString()),
                            captura, "danfe", "recno=" + ColocarAspas(q.value(0).toString())))
                todas = false;
        }
        if (!alguma) AvisarVazio(QStringLiteral("Movimento de danfe"), empresa);
        apagarArquivos(QStringLiteral("Danfe"));
    }
    if (areas.contains(QStringLiteral("Movimento Financeiro")) && carregar(QStringLiteral("Movimento Financeiro"))) {
        QSqlQuery q;
        AbreSql(q, Rede(), "select recno,documento,datadocumento,cliente from " + T(captura, "recpag") + " where Empresa=" + c +
                               " and datadocumento>=" + s + " and datadocumento<=" + e);
        bool alguma = false;
        while (q.next()) {
            alguma = true;
            QSqlQuery alvo;
            AbreSql(alvo, Rede(), "select recno,valorreal from " + T(banco, "recpag") + " where Documento=" +
                                      ColocarAspas(RemoverCaracteresSql(q.value(1).toString().trimmed())) +
                                      " and datadocumento=" + Data(q.value(2).toDate()) + " and Cliente=" +
                                      ColocarAspas(q.value(3).toString()) + " and Empresa=" + c + " limit 0,1");
            const bool existe = alvo.next();
            if (existe && alvo.value(1).toDouble() != 0) continue;  // paid at the target: left alone
            const QString antigo = existe ? alvo.value(0).toString() : QString();
            const bool ok = ExecutaTransacao(Rede(), [&] {
                return Copiar(banco, "recpag", captura, "recpag", "recno=" + ColocarAspas(q.value(0).toString())) &&
                       (antigo.isEmpty() ||
                        Exec("delete from " + T(banco, "recpag") + " where recno=" + ColocarAspas(antigo)));
            });
            if (!ok) todas = false;
        }
        if (!alguma) AvisarVazio(QStringLiteral("Financeiro"), empresa);
        apagarArquivos(QStringLiteral("Movimento Financeiro"));
    }
    if (areas.contains(QStringLiteral("Log de Atividades")) && carregar(QStringLiteral("Log de Atividades"))) {
        const QString log = NomeTabelaLog(inicio), periodo = "empresa=" + c + " and data>=" + s1 + " and data<=" + e1;
        if (!TemLinhas(T(captura, log), periodo)) AvisarVazio(log, empresa);
        else if (!Existe(banco, log) || !Substituir(banco, log, periodo, captura, log, periodo)) todas = false;
        apagarArquivos(QStringLiteral("Log de Atividades"));
    }
    if (areas.contains(QStringLiteral("Ordem de Serviço e Orçamento")) &&
        carregar(QStringLiteral("Ordem de Serviço e Orçamento"))) {
        MostrarAlerta(QStringLiteral("Incorporando Ordem de Serviço"), 0);
        if (!IncorporarMovimento(banco, captura, "os", "osdet", empresa, inicio, fim, QString())) todas = false;
        apagarArquivos(QStringLiteral("Ordem de Serviço e Orçamento"));
    }
    if (areas.contains(QStringLiteral("Apuração de Caixa")) && carregar(QStringLiteral("Apuração de Caixa"))) {
        MostrarAlerta(QStringLiteral("Incorporando Apuração de Caixa"), 0);
        bool alguma = false;
        if (!IncorporarApuracao(banco, captura, QString(), empresa, inicio, fim, alguma)) todas = false;
        if (!alguma) AvisarVazio(QStringLiteral("Apuração de Caixa"), empresa);
        apagarArquivos(QStringLiteral("Apuração de Caixa"));
    }
    for (const QString &area : {kCompras, kVendas}) {
        if (!areas.contains(area) || !carregar(area)) continue;
        MostrarAlerta(area == kCompras ? QStringLiteral("Incorporando Entrada Interna e Compra")
                                       : QStringLiteral("Incorporando Vendas"),
                      0);
        if (!IncorporarMovimento(banco, captura, "venda", "vendadet", empresa, inicio, fim, QString(),
                                 area == kCompras ? QStringLiteral(" and (tipo=2 or tipo=4)") : QString())) {
            todas = false;
            MostrarMensagem(QStringLiteral("Existem erros reportados no Log, filtrar operação (Executa Sql Captura). ") +
                                QStringLiteral("Verifique !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Amarelo);
            continue;
        }
        apagarArquivos(area);
    }
    MostrarAlerta(QString(), 0);
    DerrubarBanco(captura);
    // "com Sucesso" only when every area that ran was merged.
    MostrarMensagem(QStringLiteral("Captura concluída") + (todas ? QStringLiteral(" com Sucesso") : QString()) +
                        QStringLiteral(" Duracao = ") + DescreverTempoDecorrido(comeco) + QStringLiteral(" !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Amarelo);
    return todas;
}

// ------------------------------------------------------------ the panel's operations

namespace {

QString PastaEnviar() { return CaminhoSistema(QStringLiteral("internet/enviar")) + QLatin1Char('/'); }
QString PastaRecebido() { return CaminhoSistema(QStringLiteral("internet/recebido")) + QLatin1Char('/'); }

void Marcador(const QString &nome) {
    QDir().mkpath(PastaRecebido());
    GravarArquivoAtomico(PastaRecebido() + nome + QStringLiteral(".db"), QByteArray());
}

// "Não" to sending without sales: the send stops and says so.
bool EnvioInterrompido(const QString &destino) {
    MostrarMensagem(QStringLiteral("Envio interrompido: nada foi enviado para ") + destino + QLatin1Char('.'),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
    return false;
}

bool Enviar(const QString &arquivo) {
    if (EnviarArquivoNuvem(PastaEnviar(), QStringLiteral("/"), arquivo, EnderecoFTP, UsuarioFTP, SenhaFTP)) {
        MostrarMensagem(QStringLiteral("Envio concluído: o arquivo ") + arquivo +
                            QStringLiteral(" está no servidor FTP."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Verde);
        return true;
    }
    MostrarMensagem(QStringLiteral("Não foi possível enviar, verifique!"), QStringLiteral("Atenção"),
                    QStringLiteral("OK"), Cor::Vermelho);
    return false;
}

}  // namespace

bool MatrizEnviarFilial(const QStringList &entradas, const QDate &inicio, const QDate &fim) {
    TravaBanco trava(kTrava);
    if (!trava.ObtidaOuAvisa(QStringLiteral("o intercâmbio de arquivos"))) return false;
    LimparDiretorio(NomeBancoEmpresa());
    const QString arquivo = NomeArquivoIntercambio(FilialFTP);
    QString lista, erro;
    const auto r = MontarEnvioMatriz(NomeBancoEmpresa(), entradas, inicio, fim, PastaEnviar() + arquivo, lista, erro);
    if (r == ResultadoIntercambio::Cancelado) return EnvioInterrompido(QStringLiteral("as Filiais"));
    if (r == ResultadoIntercambio::Falhou) return Falhou(erro);
    GravarLog(QStringLiteral("Matriz Enviar"), QStringLiteral("Enviando Início=") + Br(inicio) + QStringLiteral(" Fim=") +
                                                   Br(fim) + QStringLiteral(" Arquivos FTP ") + lista);
    return Enviar(arquivo);
}

bool FilialEnviarMatriz(const QDate &inicio, const QDate &fim) {
    TravaBanco trava(kTrava);
    if (!trava.ObtidaOuAvisa(QStringLiteral("o intercâmbio de arquivos"))) return false;
    LimparDiretorio(NomeBancoEmpresa());
    const QString filial = Aparar(FormatarPrimeiraMaiuscula(FilialFTP));
    const QString arquivo = NomeArquivoIntercambio(filial);
    QString erro;
    const auto r = MontarEnvioFilial(NomeBancoEmpresa(), filial, inicio, fim, PastaEnviar() + arquivo, erro);
    if (r == ResultadoIntercambio::Cancelado) return EnvioInterrompido(QStringLiteral("a Matriz"));
    if (r == ResultadoIntercambio::Falhou) return Falhou(erro);
    return Enviar(arquivo);
}

bool FilialReceberMatriz(const QDate &inicio, const QDate &fim) {
    TravaBanco trava(kTrava);
    if (!trava.ObtidaOuAvisa(QStringLiteral("o intercâmbio de arquivos"))) return false;
    LimparDiretorio(NomeBancoEmpresa());
    const QString arquivo = NomeArquivoIntercambio(MatrizFTP);
    QFile::remove(PastaRecebido() + MatrizFTP + QStringLiteral(".zip"));
    QFile::remove(PastaRecebido() + arquivo);
    Marcador(MatrizFTP);
    if (!ReceberArquivoNuvem(PastaRecebido(), QStringLiteral("/"), arquivo, EnderecoFTP, UsuarioFTP, SenhaFTP) ||
        !QFileInfo::exists(PastaRecebido() + arquivo)) {
        MostrarAlerta(QStringLiteral("Operação abortada"), 5);
        return false;
    }
    QString lista, erro;
    if (!IncorporarMatriz(NomeBancoEmpresa(), FilialFTP, PastaRecebido() + arquivo, lista, erro)) {
        MostrarMensagem(QStringLiteral("Operação mal Sucedida, tente outra vez.") +
                            (erro.isEmpty() ? QString() : QStringLiteral(" (") + erro + ')'),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return false;
    }
    GravarLog(QStringLiteral("Filial Receber"), QStringLiteral("Filial Recebido FTP Início=") + Br(inicio) +
                                                    QStringLiteral(" Fim=") + Br(fim) + QStringLiteral(" Arquivos=") +
                                                    lista);
    MostrarMensagem(QStringLiteral("Sucesso na Recepção dos Arquivos Vindo da Matriz !!!"), QStringLiteral("Atenção"),
                    QStringLiteral("ERRO"), Cor::Verde);
    Marcador(QStringLiteral("Sucesso"));
    return true;
}

bool MatrizReceberFilial(const QStringList &filiais, const QDate &inicio, const QDate &fim) {
    if (filiais.isEmpty()) {
        MostrarMensagem(QStringLiteral("Você não definiu a Empresa que vai receber os Dados Verifique."),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return false;
    }
    TravaBanco trava(kTrava);
    if (!trava.ObtidaOuAvisa(QStringLiteral("o intercâmbio de arquivos"))) return false;
    LimparDiretorio(NomeBancoEmpresa());
    Marcador(QStringLiteral("Control"));
    const QDateTime comeco = QDateTime::currentDateTime();
    bool todas = true;
    QStringList incorporadas;
    for (const QString &d : filiais) {
        const QString arquivo = Aparar(Aparar(FormatarPrimeiraMaiuscula(d)).left(8)) + QStringLiteral(".zip");
        QFile::remove(PastaRecebido() + arquivo);
        QString motivo;
        if (!ReceberArquivoNuvem(PastaRecebido(), QStringLiteral("/"), arquivo, EnderecoFTP, UsuarioFTP, SenhaFTP,
                                 &motivo)) {
            // The settings are incomplete (already told): nothing can come.
            if (motivo.isEmpty()) return false;
            if (net::FalhaArquivoAusente(motivo)) {
                MostrarMensagem(QStringLiteral("Arquivo da Filial [ ") + d + QStringLiteral(" ] não encontrado."),
                                QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
                todas = false;
                continue;
            }
            // Cut short (or refused): the capture stops here and says so, once.
            MostrarMensagem(QStringLiteral("Captura Internet interrompida: o download do arquivo da Filial [ ") + d +
                                QStringLiteral(" ] foi interrompido (") + motivo +
                                QStringLiteral("). Nada dele foi incorporado; faça a captura de novo."),
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
            return false;
        }
        MostrarAlerta(QStringLiteral("Descompactando Arquivos Recebidos"), 0);
        QString erro;
        if (!IncorporarFilial(NomeBancoEmpresa(), d, inicio, fim, PastaRecebido() + arquivo, erro)) {
            // By its cause: an archive merged before (receiving it again cannot help), one
            // refused for what it holds, or one that could not be read.
            static const QString recusado = QStringLiteral("arquivo recusado: ");
            QString texto;
            if (erro.contains(QStringLiteral(" já incorporado de ")))
                texto = QStringLiteral("já foi incorporado antes: nada foi alterado. (") + erro.mid(recusado.size()) + ')';
            else if (erro.startsWith(recusado))
                texto = QStringLiteral("recusado, nada foi alterado: ") + erro.mid(recusado.size()) + '.';
            else
                texto = QStringLiteral("corrompido, será necessário ou a filial reenviar ou receber ") +
                        QStringLiteral("de novo o arquivo. (") + erro + ')';
            MostrarMensagem(QStringLiteral("Arquivo da Filial [ ") + d + QStringLiteral(" ] ") + texto,
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
            todas = false;
            continue;
        }
        QFile::remove(PastaRecebido() + arquivo);
        incorporadas << d;
    }
    // "concluída" only when every branch was merged; the failures were reported one by one, and
    // the end says what came in.
    const QString duracao = QStringLiteral(" Duracao = ") + DescreverTempoDecorrido(comeco) + QStringLiteral(" !!!");
    if (todas)
        MostrarMensagem(QStringLiteral("Captura Internet concluída com Sucesso") + duracao, QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), Cor::Verde);
    else if (incorporadas.isEmpty())
        MostrarMensagem(QStringLiteral("Captura Internet sem dados: nenhum arquivo das filiais foi incorporado.") +
                            duracao,
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    else
        MostrarMensagem(QStringLiteral("Captura Internet parcial: incorporado somente o arquivo da Filial [ ") +
                            incorporadas.join(QStringLiteral(", ")) +
                            QStringLiteral(" ]; as demais filiais não foram incorporadas.") + duracao,
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Amarelo);
    return todas;
}

// ------------------------------------------------------------ registration

namespace {

TTransferir *NovaJanelaTransferencia() {
    auto *janela = new TTransferir(FormPrincipal);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->show();
    return janela;
}

}  // namespace

void RegistrarIntercambio() {
    RegistrarAntena();
    FormulariosModulos().insert(QStringLiteral("TTransferir"), [] { NovaJanelaTransferencia(); });
    DefinirReceptorArquivoFabricante([](const QString &origem, const QString &destino) {
        const QFileInfo info(destino);
        NovaJanelaTransferencia()->InternetReceber(info.absolutePath(), origem, info.fileName(), QString(),
                                                   HostArquivosFabricante, UsuarioArquivosFabricante,
                                                   SenhaArquivosFabricante, QStringLiteral("S"));
        return QFileInfo::exists(destino);
    });
}

}  // namespace zv
