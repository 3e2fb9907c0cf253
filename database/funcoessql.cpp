#include "database/funcoessql.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "base/segredos.h"
#include "platform/comum/cp1252.h"
#include "base/variaveisbase.h"
#include "database/buscaexata.h"
#include "database/errossql.h"
#include "database/esperaservidor.h"
#include "database/ganchosbanco.h"
#include "database/transacao.h"
#include "database/zvdb.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlField>

namespace zv {

Q_LOGGING_CATEGORY(zvSql, "zv.sql")

int LimiteOciosidadeConexao = 5000;

std::array<QString, 16> CamposBusca;
std::array<QString, 16> CamposBuscaB;

namespace {

// Rows changed by the last statement that ran through the retry loop on this thread.
thread_local qint64 linhasAfetadas = -1;


QDateTime &relogioTeste() {
    static QDateTime r;
    return r;
}

ConexaoBanco *ConexaoOuRede(ConexaoBanco *conexao) {
    if (conexao) return conexao;
    Q_ASSERT(ZvDb);
    return ZvDb ? &ZvDb->Rede : nullptr;
}

// A task gets no answer from a server it cannot reach: it ends there.
bool Conectar(ConexaoBanco &conexao, const QString &rotulo, const QString &sql = QString()) {
    if (ConectarParaAcao(conexao, rotulo, sql)) return true;
    AbandonarTarefa(DesistiuDeConectar());
    return false;
}

// A statement of a task lost with its connection, not sent again: the task ends. Inside a unit
// its runner decides first (it may run the unit again whole).
bool PerdidaNaTarefa(ConexaoBanco &conexao, const QSqlError &erro) {
    if (!EmTransacao(&conexao) && (ClassificarErroSql(erro) == ClasseErroSql::ConexaoPerdida || !conexao.Conectado()))
        AbandonarTarefa(DesistiuDeConectar());
    return false;
}

namespace {

// The statement's first word, lower-cased, read without copying the statement: a batch insert
// may be megabytes long.
QString PrimeiraPalavra(const QString &sql) {
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n && sql.at(i).isSpace()) ++i;
    const qsizetype inicio = i;
    while (i < n && !sql.at(i).isSpace() && i - inicio < 16) ++i;
    return sql.mid(inicio, i - inicio).toLower();
}

}  // namespace

// "drop table x" runs as "drop table if exists x", so a missing table is no failure. Only a
// statement that is itself a drop table: the words inside a value of another statement stay.
QString ReescreverDropTable(const QString &sql) {
    if (PrimeiraPalavra(sql) != QLatin1String("drop")) return sql;
    static const QRegularExpression drop(QStringLiteral("^\\s*drop\\s+table\\s+(?!if\\s+exists\\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = drop.match(sql);
    if (!m.hasMatch()) return sql;
    return QStringLiteral("drop table if exists ") + sql.mid(m.capturedEnd());
}

// A statement that may run twice with the same outcome.
bool SqlRepetivel(const QString &sql) {
    const QString primeira = PrimeiraPalavra(sql);
    static const QStringList leitura{
        QStringLiteral("select"), QStringLiteral("show"),    QStringLiteral("set"),
        QStringLiteral("describe"), QStringLiteral("desc"),  QStringLiteral("explain"),
        QStringLiteral("repair"), QStringLiteral("check"),   QStringLiteral("analyze"),
        QStringLiteral("optimize"), QStringLiteral("flush"), QStringLiteral("use")};
    if (leitura.contains(primeira)) return true;
    if (primeira == QLatin1String("drop")) return sql.contains(QLatin1String("if exists"), Qt::CaseInsensitive);
    if (primeira == QLatin1String("create")) return sql.contains(QLatin1String("if not exists"), Qt::CaseInsensitive);
    return false;
}

// Inside a unit that met a conflict or lost its connection nothing more is sent: it would land
// outside the unit.
bool Recusada(ConexaoBanco &conexao, QSqlError &erro) {
    // A unit's session closed under it is lost as well: it is not opened again for the unit.
    if (EmTransacao(&conexao) && !conexao.Conectado())
        NotarErroUnidade(&conexao, QSqlError(QString(), QString(), QSqlError::ConnectionError,
                                             QString::number(ErroMySql::ServidorAusente)));
    if (!UnidadeInterrompida(&conexao)) return false;
    erro = UnidadePerdida(&conexao)
               ? QSqlError(QString(), QStringLiteral("a conexão com o servidor de banco de dados caiu no meio da gravação"),
                           QSqlError::ConnectionError, QString::number(ErroMySql::ServidorAusente))
               : QSqlError(QString(), QStringLiteral("unidade interrompida"), QSqlError::TransactionError,
                           QString::number(ErroMySql::Impasse));
    return true;
}

// A lost connection inside a unit fails the unit: it is not opened again here, where the
// unit's later statements would autocommit on a new session. True when that is the case.
bool PerdidaNaUnidade(ConexaoBanco &conexao, const QSqlError &erro) {
    if (!EmTransacao(&conexao)) return false;
    NotarErroUnidade(&conexao, erro);
    conexao.Desconectar();
    return true;
}

// A statement lost on the way may still run on the server under the old session: on the
// connection opened again that session is ended first, so nothing runs twice. False when it
// cannot be known gone; then nothing is sent again.
bool CopiaAnteriorEncerrada(ConexaoBanco &conexao, quint64 idAntigo) {
    return EncerrarSessaoServidor(conexao, idAntigo);
}

// A read cut by the client's own read limit would only run into it again.
bool LimiteDeLeitura(const ConexaoBanco &conexao, const QElapsedTimer &relogio) {
    return relogio.elapsed() >= conexao.EsperaLeitura * 1000LL - 250;
}

// A deadlock or a lock wait: inside a unit it interrupts the unit, whose runner tries it all
// again (false); a statement outside a unit is a unit of its own, tried again here up to the
// same bound (true: try once more).
bool Conflito(ConexaoBanco &conexao, const QSqlError &erro, int &conflitos) {
    if (ClassificarErroSql(erro) != ClasseErroSql::Conflito) return false;
    if (EmTransacao(&conexao)) {
        NotarErroUnidade(&conexao, erro);
        return false;
    }
    if (++conflitos >= TentativasUnidade) return false;
    ++ConflitosUnidades().repeticoes;
    PausaConflito(conflitos);
    return true;
}

// Runs a statement with up to `tentativas` tries. Only a lost connection is tried again, after
// reconnecting, and only when the server cannot have run the statement or running it twice
// does no harm: an insert the server may have run is never sent a second time.
bool ExecutarComTentativas(ConexaoBanco &conexao, const QString &sql, int tentativas,
                           const QString &rotulo, QSqlError &erro, QSqlQuery *resultado = nullptr) {
    const bool repetivel = SqlRepetivel(sql);
    if (Recusada(conexao, erro)) return false;
    if (!repetivel && conexao.TempoOciosa() >= LimiteOciosidadeConexao) {
        // A lost session shows only when something is sent: find out with a harmless probe.
        QSqlQuery sonda(conexao.BancoSql());
        if (!ExecutarAguardando(sonda, conexao, QStringLiteral("select 1"), erro) &&
            ClassificarErroSql(erro) == ClasseErroSql::ConexaoPerdida) {
            if (PerdidaNaUnidade(conexao, erro)) return false;
            conexao.Desconectar();
            if (!Conectar(conexao, rotulo)) return false;
        }
    }
    int conflitos = 0;
    for (int tentativa = 1; tentativa <= tentativas; ++tentativa) {
        QSqlQuery q(conexao.BancoSql());
        QElapsedTimer relogio;
        relogio.start();
        if (ExecutarAguardando(q, conexao, sql, erro)) {
            conexao.MarcarUso();
            linhasAfetadas = q.numRowsAffected();
            if (resultado) *resultado = q;
            return true;
        }
        if (Conflito(conexao, erro, conflitos)) {
            --tentativa;  // a statement of its own, undone whole by the server: once more
            continue;
        }
        if (ClassificarErroSql(erro) != ClasseErroSql::ConexaoPerdida) return false;
        if (PerdidaNaUnidade(conexao, erro)) return false;
        const quint64 anterior = conexao.IdServidor();
        conexao.Desconectar();  // the next use connects again
        if (!ErroAntesDoServidor(erro) && !repetivel) return false;
        if (tentativa == tentativas || LimiteDeLeitura(conexao, relogio)) {
            // Not sent again; a read left running would still hold the server.
            if (repetivel && Conectar(conexao, rotulo)) CopiaAnteriorEncerrada(conexao, anterior);
            return false;
        }
        if (!Conectar(conexao, rotulo) || !CopiaAnteriorEncerrada(conexao, anterior)) return false;
    }
    return false;
}

// The audit log's own insert carries failed statements in its text, whose "from" would name
// another table: it is known by the table it writes into.
bool TabelaDeLog(const QString &sql) {
    static const QRegularExpression insercao(QStringLiteral("^\\s*insert\\s+into\\s+`?lg"),
                                             QRegularExpression::CaseInsensitiveOption);
    return insercao.match(sql).hasMatch() || TabelaDoSql(sql).startsWith(QLatin1String("lg"));
}

QString AssuntoConexao(const ConexaoBanco *conexao) {
    if (ZvDb && conexao == &ZvDb->Rede) return QStringLiteral("Executa Sql Rede");
    if (ZvDb && conexao == &ZvDb->Tmp) return QStringLiteral("Executa Sql Tmp");
    return QStringLiteral("Executa Sql Temporary");
}

void Aviso(const QString &texto, const QString &titulo, const QString &tipo, int contagem = 0) {
    QString resposta;
    MostrarMensagem(texto, titulo, tipo, 0, Cor::Vermelho, contagem, 0, nullptr, false, nullptr,
                    nullptr, 0, QStringLiteral("SIM"), resposta);
}

bool Inteiro(const QVariant &v) {
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool Numerico(const QMetaType &tipo) {
    return Inteiro(QVariant(tipo)) || tipo.id() == QMetaType::Double ||
           tipo.id() == QMetaType::Float;
}

// A number for a statement: integers whole, others through the Brazilian text.
QString NumeroSql(const QVariant &valor, const QString &texto) {
    if (Inteiro(valor)) return QString::number(valor.toLongLong());
    if (valor.metaType().id() == QMetaType::Double || valor.metaType().id() == QMetaType::Float)
        return ConverterRealSql(valor.toDouble());
    return ConverterRealSql(ConverterTextoReal(texto));
}

// Bytes of a blob column go as they are, whatever the connection's character set.
QString BytesSql(const QByteArray &bytes) {
    return bytes.isEmpty() ? QStringLiteral("''")
                           : QStringLiteral("X'") + QString::fromLatin1(bytes.toHex()) + "'";
}

// A column value as a literal for the column type `tipo`.
QString ValorSql(const QMetaType &tipo, const QVariant &valor, const QString &texto) {
    switch (tipo.id()) {
    case QMetaType::QDate: return FormatarDataSql(texto);
    case QMetaType::QTime: return FormatarHoraSql(texto);
    case QMetaType::QDateTime: return FormatarDataHoraSql(texto);
    case QMetaType::QByteArray:
        if (valor.metaType().id() == QMetaType::QByteArray) return BytesSql(valor.toByteArray());
        return ColocarAspas(texto);
    default:
        if (Numerico(tipo)) return QLatin1Char('\'') + NumeroSql(valor, texto) + QLatin1Char('\'');
        return ColocarAspas(texto);
    }
}

QString BuscaCamposEm(std::array<QString, 16> &destino, const QString &tabela,
                      ConexaoBanco *conexao, const QString &campoChave, const QString &valor,
                      const QString &campos, const QString &condicaoDada) {
    const bool temChave = !campoChave.trimmed().isEmpty();
    QString condicao = condicaoDada;
    if (!condicao.trimmed().isEmpty())
        condicao = (temChave ? QStringLiteral(" and ") : QStringLiteral(" where ")) + condicao;
    destino.fill(QString());
    const QString t = tabela.toLower();
    const QStringList nomes = campos.split(QLatin1Char(',')).mid(0, 11);
    const QString inicio = QStringLiteral("select ") + campos + " from " + t;
    const QString fim = QLatin1Char(' ') + condicao + QStringLiteral(" limit 0,1");
    QString sql;
    if (!temChave) {
        sql = inicio + QLatin1Char(' ') + condicao + QStringLiteral(" limit 0,1");
    } else if (valor.contains(QLatin1Char('%'))) {
        sql = inicio + " where " + campoChave + " like " + ColocarAspas(valor) + fim;
    } else if (!campoChave.contains(QLatin1Char(';'))) {
        sql = inicio + " where " + campoChave + "=" + ColocarAspas(valor) + fim;
    } else {
        const qsizetype pc = campoChave.indexOf(QLatin1Char(';'));
        const QString chave1 = campoChave.left(pc), chave2 = campoChave.mid(pc + 1).left(40);
        const qsizetype pv = valor.indexOf(QLatin1Char(';'));
        const QString valor1 = pv < 0 ? valor : valor.left(pv);
        const QString valor2 = pv < 0 ? QString() : valor.mid(pv + 1).left(100);
        auto vazio = [](const QString &chave) {
            return QStringLiteral(" and (") + chave + "=" + ColocarAspas(QString()) + " or " + chave +
                   " is null)";
        };
        if (!valor1.isEmpty() && !valor2.isEmpty())
            sql = inicio + " where " + chave1 + "=" + ColocarAspas(valor1) + " and " + chave2 + "=" +
                  ColocarAspas(valor2) + fim;
        else if (!valor1.isEmpty())
            sql = inicio + " where " + chave1 + "=" + ColocarAspas(valor1) + vazio(chave2) + fim;
        else if (!valor2.isEmpty())
            sql = inicio + " where " + chave2 + "=" + ColocarAspas(valor2) + vazio(chave1) + fim;
    }
    QSqlQuery q;
    if (sql.isEmpty() || !AbreSql(q, conexao, sql)) return {};
    if (!q.next()) return {};
    const QSqlRecord registro = q.record();
    for (int i = 0; i < nomes.size(); ++i) {
        int indice = registro.indexOf(nomes[i].trimmed());
        if (indice < 0) indice = i;  // an expression: its place in the list
        destino[i + 1] = TextoValorSql(q.value(indice)).trimmed();
    }
    return TextoValorSql(q.value(0)).trimmed();
}

}  // namespace

// ---- Datasets ----

void ConsultaQuery::Fechar() { m_consulta.finish(); }

bool ConsultaQuery::Abrir(const QSqlDatabase &banco, const QString &sql) {
    m_consulta = QSqlQuery(banco);
    return m_consulta.exec(sql);
}

QSqlError ConsultaQuery::ErroSql() const { return m_consulta.lastError(); }

void ConsultaQuery::Atualizar(const QString &campoChave, const QString &valorChave) {
    if (!m_consulta.exec(m_consulta.lastQuery())) return;
    const int indice = m_consulta.record().indexOf(campoChave);
    if (indice >= 0)
        while (m_consulta.next())
            if (TextoValorSql(m_consulta.value(indice)).compare(valorChave, Qt::CaseInsensitive) == 0)
                return;
    m_consulta.first();
}

// ---- Opening and executing ----

namespace {
// A plain query waits as the statements do; a dataset tied to a screen opens here, on the main
// thread, and waits for its read itself.
bool AbrirAguardando(ConsultaSql &dataset, ConexaoBanco &conexao, const QString &sql) {
    const QSqlDatabase banco = conexao.BancoSql();
    if (!NaLinhaPrincipal() || !dynamic_cast<ConsultaQuery *>(&dataset)) return dataset.Abrir(banco, sql);
    bool aberto = false;
    AguardarAvisando(conexao, EmTransacao(&conexao) ? OQueGravacao() : OQueConsulta(),
                     [&] { aberto = dataset.Abrir(banco, sql); });
    return aberto;
}
}  // namespace

bool AbreSql(ConsultaSql &dataset, ConexaoBanco *conexaoDada, const QString &sql) {
    // An open dataset is closed by its reading (Abrir), which a given-up read leaves as it was;
    // so does an action the user gave up before it could read.
    const auto falhou = [&dataset] {
        if (!DesistiuDeConectar()) dataset.Fechar();
        return false;
    };
    ConexaoBanco *conexao = ConexaoOuRede(conexaoDada);
    QSqlError recusa;
    if (!conexao || conexao->EmEspera() || Recusada(*conexao, recusa)) return falhou();
    if (!Conectar(*conexao, QStringLiteral("Abrir arquivo ma 1"), sql)) return falhou();
    const QString tabela = TabelaDoSql(sql);
    int conflitos = 0;
    for (int tentativa = 1; tentativa <= 9; ++tentativa) {
        QElapsedTimer relogio;
        relogio.start();
        if (AbrirAguardando(dataset, *conexao, sql)) {
            conexao->MarcarUso();
            return true;
        }
        const QSqlError erro = dataset.ErroSql();
        if (ClassificarErroSql(erro) == ClasseErroSql::Conflito) {
            if (!Conflito(*conexao, erro, conflitos)) return false;
            continue;
        }
        const QString mensagem = TextoErroSql(erro);
        ClasseErroSql classe = ClassificarErroSql(erro);
        if (!conexao->Conectado()) classe = ClasseErroSql::ConexaoPerdida;
        switch (classe) {
        case ClasseErroSql::ConexaoPerdida: {
            if (PerdidaNaUnidade(*conexao, erro)) return false;
            const quint64 anterior = conexao->IdServidor();
            conexao->Desconectar();
            if (LimiteDeLeitura(*conexao, relogio)) {
                // A long read: sent again it would only be cut again, and each copy would go on
                // reading on the server. The copy is ended there and the user told.
                if (Conectar(*conexao, QStringLiteral("Abrir arquivo ma 2"), sql))
                    CopiaAnteriorEncerrada(*conexao, anterior);
                PerdidaNaTarefa(*conexao, erro);
                if (!EmConsultaDeFundo())
                    Aviso(ApelidoUsuario + QStringLiteral(", o servidor de banco de dados não terminou em ") +
                              QString::number(conexao->EsperaLeitura) + " segundos a leitura do arquivo (" + tabela +
                              "); ela foi cancelada no servidor, tente de novo com menos dados !!!",
                          QStringLiteral("Atenção"), QStringLiteral("ERRO"));
                return false;
            }
            if (Conectar(*conexao, QStringLiteral("Abrir arquivo ma 2"), sql)) {
                if (!CopiaAnteriorEncerrada(*conexao, anterior)) return PerdidaNaTarefa(*conexao, erro);
                break;
            }
            if (DesistiuDeConectar() || EmConsultaDeFundo()) return false;
            QString resposta;
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível abrir o ") +
                                "arquivo (" + tabela + ") com o retorno:" + CRLF + mensagem + CRLF +
                                "Atenção !!! Devo continuar tentando ?",
                            QStringLiteral("Muito importante (2) !!!"), QStringLiteral("?"), 0,
                            Cor::Vermelho, ContagemReconexao(), 0, nullptr, false, nullptr, nullptr, 0,
                            QStringLiteral("SIM"), resposta);
            if (resposta != QLatin1String("SIM")) {
                AbandonarTarefa(true);
                return false;
            }
            break;
        }
        case ClasseErroSql::TipoIncompativel:
            // The fields do not fit the table: the dataset did not open, so it is no success.
            Aviso(ApelidoUsuario + QStringLiteral(" o arquivo [") + tabela + "] " +
                      "está com estrututa incorreta verifique a mensagem original " +
                      "abaixo e veja com o suporte técnico como corrigir esse problema !!!" + CRLF +
                      sql + CRLF + mensagem,
                  QStringLiteral("Muito importante (4) !!!"), QStringLiteral("ERRO"));
            return false;
        case ClasseErroSql::TabelaDanificada:
            if (tentativa < 9) {
                ExecutaSql(QStringLiteral("repair Table ") + tabela, conexao);
                break;
            }
            GravarLogBanco(QStringLiteral("Arquivo crashed"),
                           QStringLiteral("Arquivo [") + tabela + "] danificado " + "com a sintaxe " +
                               sql + CRLF + mensagem);
            Aviso(ApelidoUsuario + QStringLiteral(" o arquivo [") + tabela + "] " +
                      "está corrompido, tentei reparar mas não tive sucesso " +
                      "provavelmente será necessário restaurar backup desse arquivo " +
                      "não será possível continuar o sistema será encerrado, " +
                      "comunique ao suporte técnico da Zelvar !!!" + CRLF + sql + CRLF + mensagem,
                  QStringLiteral("Muito importante (5) !!!"), QStringLiteral("ERRO"));
            EncerrarPrograma();
        case ClasseErroSql::TabelaAusente:
            if (tabela.startsWith(QLatin1String("lg"))) CriaTabelaLogBanco();
            if (tentativa < 9) break;
            GravarLogBanco(QStringLiteral("Arquivo ausente") + tabela, sql + CRLF + mensagem);
            Aviso(ApelidoUsuario + QStringLiteral(" o arquivo [") + tabela + "] " +
                      "está ausente, tentei criar mas não tive sucesso " +
                      "provavelmente será necessário recriar esse arquivo, " +
                      "não será possível continuar o sistema será encerrado !!!" + CRLF + sql + CRLF +
                      mensagem,
                  QStringLiteral("Muito importante (6) !!!"), QStringLiteral("ERRO"));
            EncerrarPrograma();
        default:
            break;  // silently, the next attempt
        }
    }
    return false;
}

bool AbreSql(QSqlQuery &dataset, ConexaoBanco *conexao, const QString &sql) {
    ConsultaQuery consulta(dataset);
    return AbreSql(consulta, conexao, sql);
}

namespace {
thread_local QString ultimoErroExecuta;
}  // namespace

QString UltimoErroExecutaSql() { return ultimoErroExecuta; }
qint64 LinhasAfetadasExecutaSql() { return linhasAfetadas; }

bool ExecutaSql(const QString &sqlDado, ConexaoBanco *conexaoDada, bool mostrarMensagem,
                bool gravarFalhas, bool rastro, ConsultaSql *dataset, const QString &campoChave,
                const QString &valorChave) {
    const QString sql = ReescreverDropTable(sqlDado);
    ConexaoBanco *conexao = ConexaoOuRede(conexaoDada);
    ultimoErroExecuta = QStringLiteral("sem conexão com o banco de dados");
    linhasAfetadas = -1;
    if (!conexao) return false;
    bool executou = false;
    QSqlError recusa;
    if (Recusada(*conexao, recusa)) {
        ultimoErroExecuta = ClassificarErroSql(recusa) == ClasseErroSql::Conflito ? TextoConflito(recusa)
                                                                                  : TextoErroSql(recusa);
    } else if (Conectar(*conexao, QStringLiteral("ExecutaSql"))) {
        QSqlError erro;
        executou = ExecutarComTentativas(*conexao, sql, 4, QStringLiteral("ExecutaSql"), erro);
        if (!executou) PerdidaNaTarefa(*conexao, erro);
        const bool conflito = !executou && ClassificarErroSql(erro) == ClasseErroSql::Conflito;
        ultimoErroExecuta = executou ? QString() : conflito ? TextoConflito(erro) : TextoErroSql(erro);
        // A conflict inside a unit is the runner's to try again: nothing to tell or log yet.
        if (!executou && !(conflito && EmTransacao(conexao))) {
            const QString mensagem = conflito ? ultimoErroExecuta : TextoErroSql(erro);
            // A failed write into the audit log is not logged into it again.
            const bool registrar = !TabelaDeLog(sql);
            if (!registrar) qCWarning(zvSql, "%s: %s", qUtf8Printable(OcultarSegredosLog(sql)), qUtf8Printable(mensagem));
            if (mensagem.isEmpty()) {
                if (gravarFalhas && registrar) GravarLogBanco(AssuntoConexao(conexao), sql);
            } else if (CodigoErroSql(erro) == ErroMySql::TabelaInexistente) {
                // Logged as the system always did, but reported as not run.
                if (registrar) GravarLogBanco(QStringLiteral("Executa update"), sql + CRLF + mensagem);
            } else if (ClassificarErroSql(erro) == ClasseErroSql::ConexaoPerdida) {
                // The server went away: plain words, once, and none for a timer's work. Whether
                // it ran the statement cannot be known, so nothing is claimed either way.
                ultimoErroExecuta = QStringLiteral("a conexão com o servidor de banco de dados caiu");
                qCWarning(zvSql, "%s: %s", qUtf8Printable(OcultarSegredosLog(sql).left(300)), qUtf8Printable(mensagem));
                // Inside a unit the unit's runner tells what became of it.
                if (mostrarMensagem && !EmConsultaDeFundo() && !DesistiuDeConectar() && !EmTransacao(conexao))
                    Aviso(QStringLiteral("(ExecutaSql) A conexão com o servidor de banco de dados caiu durante a "
                                         "operação; confira se ela foi feita antes de repeti-la."),
                          QStringLiteral("Atenção"), QStringLiteral("OK"), 10);
            } else {
                if (registrar) GravarLogBanco(AssuntoConexao(conexao), sql + CRLF + mensagem);
                if (mostrarMensagem && !EmConsultaDeFundo())
                    Aviso(QStringLiteral("(ExecutaSql) ") + mensagem, QStringLiteral("Atenção"),
                          QStringLiteral("OK"), 10);
            }
        }
    }
    if (rastro) GravarLogBanco(QStringLiteral("Executa Sql rastro"), sql);
    if (executou && dataset) dataset->Atualizar(campoChave, valorChave);
    return executou;
}

bool LeituraSql(QSqlQuery &q, ConexaoBanco &conexao, const QString &sql, QSqlError &erro) {
    return ExecutarComTentativas(conexao, sql, 9, QStringLiteral("LeituraSql"), erro, &q) ||
           PerdidaNaTarefa(conexao, erro);
}

bool ExecutaSqlLocal(const QString &sqlDado) {
    const QString sql = ReescreverDropTable(sqlDado);
    ConexaoBanco &local = ZvDb->Local;
    ultimoErroExecuta = QStringLiteral("sem conexão com o banco de dados local");
    if (!Conectar(local, QStringLiteral("ESL"))) return false;
    QSqlError erro;
    const bool executou = ExecutarComTentativas(local, sql, 9, QStringLiteral("ESL"), erro);
    ultimoErroExecuta = executou ? QString() : TextoErroSql(erro);
    return executou;
}

bool ExecutaSqlTmp(const QString &sql, bool mostrarMensagem, bool gravarFalhas) {
    return ExecutaSql(sql, &ZvDb->Tmp, mostrarMensagem, gravarFalhas);
}

bool ExecutaSqlCaptura(const QString &sql) {
    ConexaoBanco &captura = ZvDb->ArqCaptura;
    if (!captura.Conectar()) ReconectaConexaoBanco(captura);
    QSqlQuery q(captura.BancoSql());
    if (captura.Conectado() && q.exec(sql)) return true;
    const QSqlError erro = captura.Conectado() ? q.lastError() : captura.Erro();
    // Dropping a table that is not there leaves things as the caller wanted them.
    if (sql.contains(QLatin1String("drop")) && CodigoErroSql(erro) == ErroMySql::TabelaDesconhecida)
        return true;
    GravarLogBanco(QStringLiteral("Executa Sql Captura"), sql + CRLF + TextoErroSql(erro));
    return false;
}

ConexaoBanco *EscolheConexao(ConexaoBanco *primeira, ConexaoBanco *segunda) {
    return ModoNuvem.isEmpty() ? primeira : segunda;
}

ConexaoBanco *ConexaoPorTipo(const QString &tipo) {
    if (!ZvDb) return nullptr;
    const QString t = tipo.trimmed().toLower();
    if (t == QLatin1String("tmp")) return &ZvDb->Tmp;
    if (t == QLatin1String("local")) return &ZvDb->Local;
    if (t == QLatin1String("redetmp")) return &ZvDb->RedeTmp;
    if (t == QLatin1String("captura")) return &ZvDb->ArqCaptura;
    return &ZvDb->Rede;
}

// ---- Look-ups ----

namespace {
// Opens a private query; on failure re-establishes the connection and tries once more.
bool AbrirPrivada(QSqlQuery &q, ConexaoBanco &conexao, const QString &sql) {
    QSqlError erro;
    if (Recusada(conexao, erro)) return false;
    int conflitos = 0;
    auto abrir = [&] {
        if (!conexao.Conectar()) return false;
        for (;;) {
            q = QSqlQuery(conexao.BancoSql());
            if (ExecutarAguardando(q, conexao, sql, erro)) break;
            if (!Conflito(conexao, erro, conflitos)) return false;
        }
        conexao.MarcarUso();
        return true;
    };
    QElapsedTimer relogio;
    relogio.start();
    if (abrir()) return true;
    // A conflict is no broken session: reconnecting would only lose the unit.
    if (ClassificarErroSql(erro) == ClasseErroSql::Conflito) return false;
    if (ClassificarErroSql(erro) == ClasseErroSql::ConexaoPerdida) {
        if (PerdidaNaUnidade(conexao, erro)) return false;
        const quint64 anterior = conexao.IdServidor();
        conexao.Desconectar();
        if (LimiteDeLeitura(conexao, relogio)) {
            if (conexao.Conectar()) CopiaAnteriorEncerrada(conexao, anterior);
            return PerdidaNaTarefa(conexao, erro);
        }
        ReconectaConexaoBanco(conexao);
        return (CopiaAnteriorEncerrada(conexao, anterior) && abrir()) || PerdidaNaTarefa(conexao, erro);
    }
    // Reconnecting would end the unit's session.
    if (EmTransacao(&conexao)) return false;
    ReconectaConexaoBanco(conexao);
    return abrir();
}

// One try on a private query; the error of the query or of the connect.
bool AbrirUmaVez(QSqlQuery &q, ConexaoBanco &conexao, const QString &sql, QSqlError &erro) {
    if (Recusada(conexao, erro)) return false;
    if (!conexao.Conectar()) {
        erro = conexao.Erro();
        return false;
    }
    q = QSqlQuery(conexao.BancoSql());
    if (ExecutarAguardando(q, conexao, sql, erro)) {
        conexao.MarcarUso();
        return true;
    }
    NotarErroUnidade(&conexao, erro);
    if (ClassificarErroSql(erro) == ClasseErroSql::ConexaoPerdida) conexao.Desconectar();
    return false;
}

qint64 ContarLinhas(QSqlQuery &q) {
    if (q.size() >= 0) return q.size();
    qint64 n = 0;
    if (q.first()) do ++n; while (q.next());
    return n;
}
}  // namespace

QString RetornaValorSql(const QString &sql, ConexaoBanco *conexaoDada) {
    ConexaoBanco *conexao = ConexaoOuRede(conexaoDada);
    QSqlQuery q;
    // Sent as written: a quoted value or a date pattern ('%H') means what its letters say.
    if (!conexao || !AbrirPrivada(q, *conexao, sql) || !q.next()) return {};
    return TextoValorSql(q.value(0));
}

QString ContaRegistrosSql(const QString &sql, ConexaoBanco *conexaoDada) {
    ConexaoBanco *conexao = ConexaoOuRede(conexaoDada);
    QSqlQuery q;
    if (!conexao || !AbrirPrivada(q, *conexao, sql)) return {};
    return QString::number(ContarLinhas(q));
}

QString ContaSql(const QString &sql, ConexaoBanco *conexaoDada) {
    ConexaoBanco *conexao = ConexaoOuRede(conexaoDada);
    if (!conexao) return QStringLiteral("0");
    QSqlQuery q;
    QSqlError erro;
    if (!AbrirUmaVez(q, *conexao, sql, erro)) {
        Aviso(QStringLiteral("(ContaSql) ") + TextoErroSql(erro), QStringLiteral("Atenção"),
              QStringLiteral("OK"));
        return QStringLiteral("0");
    }
    const QString texto = q.next() ? TextoValorSql(q.value(0)) : QString();
    return texto.isEmpty() ? QStringLiteral("0") : texto;
}

QString UltimoRecnoMySql(ConexaoBanco *conexaoDada) {
    ConexaoBanco *conexao = ConexaoOuRede(conexaoDada);
    if (!conexao) return {};
    QSqlQuery q;
    QSqlError erro;
    if (!AbrirUmaVez(q, *conexao, QStringLiteral("select LAST_INSERT_ID()"), erro)) {
        Aviso(QStringLiteral("(UltimoRecnoMySql) ") + TextoErroSql(erro), QStringLiteral("Atenção"),
              QStringLiteral("OK"));
        return {};
    }
    return q.next() ? TextoValorSql(q.value(0)) : QString();
}

qint64 UltimoValorSql(QSqlQuery &dataset, const QString &tabela, const QString &coluna,
                      ConexaoBanco *conexao) {
    if (!tabela.isEmpty()) {
        if (!AbreSql(dataset, conexao,
                     QStringLiteral("select ") + coluna + " from " + tabela + " order by " + coluna +
                         " desc limit 0,1") ||
            !dataset.next())
            return 0;
        return dataset.value(0).toLongLong();
    }
    if (dataset.isActive()) {
        const qint64 n = ContarLinhas(dataset);
        dataset.first();
        return n;
    }
    if (!dataset.exec(dataset.lastQuery())) return 0;
    const qint64 n = ContarLinhas(dataset);
    dataset.finish();
    return n;
}

QString BuscaCamposSql(const QString &tabela, ConexaoBanco *conexao, const QString &campoChave,
                       const QString &valor, const QString &campos, const QString &condicao) {
    return BuscaCamposEm(CamposBusca, tabela, conexao, campoChave, valor, campos, condicao);
}

QString BuscaCamposSql2(const QString &tabela, ConexaoBanco *conexao, const QString &campoChave,
                        const QString &valor, const QString &campos, const QString &condicao) {
    return BuscaCamposEm(CamposBuscaB, tabela, conexao, campoChave, valor, campos, condicao);
}

ResultadoBusca BuscaExata(std::array<QString, 16> &destino, const QString &tabela, ConexaoBanco *conexao,
                          const QStringList &chaves, const QStringList &valores, const QString &campos) {
    destino.fill(QString());
    QStringList partes;
    for (qsizetype i = 0; i < chaves.size(); ++i)
        partes << chaves[i] + QLatin1Char('=') + ColocarAspas(valores.value(i));
    if (partes.isEmpty()) return ResultadoBusca::Nenhuma;
    QSqlQuery q;
    if (!AbreSql(q, conexao, QStringLiteral("select ") + campos + " from " + tabela.toLower() + " where " +
                                 partes.join(QStringLiteral(" and ")) + QStringLiteral(" limit 0,1")))
        return ResultadoBusca::Erro;
    if (!q.next()) return ResultadoBusca::Nenhuma;
    const QStringList nomes = campos.split(QLatin1Char(',')).mid(0, 15);
    for (int i = 0; i < nomes.size(); ++i) destino[i + 1] = TextoValorSql(q.value(i)).trimmed();
    return ResultadoBusca::Achou;
}

bool LocalizaSql(QSqlQuery &dataset, ConexaoBanco *conexao, const QString &tabela,
                 const QString &camposChave, const QString &valoresChave, const QString &camposDados,
                 const QString &condicaoDada, const QString &ordemDada) {
    QString ordem = ordemDada;
    if (!ordem.trimmed().isEmpty() && !ordem.contains(QLatin1String("order"), Qt::CaseInsensitive))
        ordem = QStringLiteral("order by ") + ordem;
    const QString t = tabela.toLower();
    const QString campos = camposDados.trimmed().isEmpty() ? QStringLiteral("*") : camposDados;

    // "a", "a;b" or "a;b|c", the values alike.
    auto separar = [](const QString &texto) {
        const qsizetype p = texto.indexOf(QLatin1Char(';'));
        if (p < 0) return QStringList{texto};
        const QString resto = texto.mid(p + 1);
        const qsizetype b = resto.indexOf(QLatin1Char('|'));
        if (b < 0) return QStringList{texto.left(p), resto.trimmed()};
        return QStringList{texto.left(p), resto.left(b).trimmed(), resto.mid(b + 1).trimmed()};
    };
    const QStringList chaves = camposChave.trimmed().isEmpty() ? QStringList() : separar(camposChave);
    const QStringList valores = separar(valoresChave);
    QStringList partes;
    for (int i = 0; i < chaves.size(); ++i)
        if (!chaves[i].isEmpty())
            partes << chaves[i] + QLatin1Char('=') + ColocarAspas(valores.value(i));
    const QString clausula = partes.join(QStringLiteral(" and "));

    QString condicao = condicaoDada;
    if (!condicao.trimmed().isEmpty() && !condicao.contains(QLatin1String("where"), Qt::CaseInsensitive))
        condicao = QStringLiteral(" where ") + condicao;
    const QString inicio = QStringLiteral("select ") + campos + " from " + t;
    QString sql;
    if (!clausula.isEmpty() && !condicao.trimmed().isEmpty())
        sql = inicio + " " + condicao + " and " + clausula + " " + ordem;
    else if (!clausula.isEmpty())
        sql = inicio + " where " + clausula + " " + ordem;
    else
        sql = inicio + " " + condicao + " " + ordem;
    return AbreSql(dataset, conexao, sql) && dataset.first();
}

// ---- Server ----

void DefinirRelogioServidorTeste(const QDateTime &agora) { relogioTeste() = agora; }

namespace {
QVariant InfoServidor(ConexaoBanco *conexaoDada, const QString &palavraDada, const QString &clausula) {
    ConexaoBanco *conexao = ConexaoOuRede(conexaoDada);
    if (!conexao || !Conectar(*conexao, QStringLiteral("P"))) return {};
    const QString palavra = palavraDada.toLower();
    QString sql;
    if (palavra == QLatin1String("datahora") || palavra == QLatin1String("hora") ||
        palavra == QLatin1String("data")) {
        if (relogioTeste().isValid()) return relogioTeste();
        sql = QStringLiteral("select localtimestamp");
    } else if (palavra == QLatin1String("versao")) {
        sql = QStringLiteral("select version()");
    } else if (palavra == QLatin1String("contagem")) {
        sql = QStringLiteral("select count(recno) ") + clausula;
    } else {
        return {};
    }
    QSqlQuery q;
    QSqlError erro;
    if (!AbrirUmaVez(q, *conexao, sql, erro) || !q.next()) return {};
    return q.value(0);
}
}  // namespace

QString LeInfoServidor(ConexaoBanco *conexao, const QString &palavra, const QString &clausula) {
    return TextoValorSql(InfoServidor(conexao, palavra, clausula));
}

QString LeDataServidor(ConexaoBanco *conexao) {
    const QDateTime agora = InfoServidor(conexao, QStringLiteral("datahora"), QString()).toDateTime();
    if (!agora.isValid()) return DataServidorTexto;
    const QString data = agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (agora.date() > QDate(1900, 1, 1)) {
        DataServidor = agora.date();
        DataServidorTexto = data;
        DataHoraServidor = agora;
        DataHoraServidorTexto = agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        HoraServidorTexto = agora.toString(QStringLiteral("hh:mm"));
    }
    return data;
}

QString TabelaDoSql(const QString &sql) {
    const QString s = sql.toLower();
    QString resto;
    for (const QString &chave : {QStringLiteral("from "), QStringLiteral("into "), QStringLiteral("update ")}) {
        const qsizetype p = s.indexOf(chave);
        if (p >= 0) {
            resto = s.mid(p + chave.size(), 1000).trimmed();
            break;
        }
    }
    for (qsizetype i = 0; i < resto.size(); ++i)
        if (resto[i].isSpace()) {
            resto.truncate(i);
            break;
        }
    return FiltrarCaracteresPermitidos(resto);
}

bool ExisteCampoQuery(const QSqlRecord &registro, const QString &campo) {
    return registro.indexOf(campo) >= 0;
}

bool ExisteCampoQuery(const QSqlQuery &dataset, const QString &campo) {
    return ExisteCampoQuery(dataset.record(), campo);
}

// ---- Writing rows, column lists ----

namespace {
// The time of a row's last save: each save sets it, so two stations always both change it; it
// only moves forward and is never a conflict.
bool ColunaDeCarimbo(const QString &nome) { return nome.compare(QLatin1String("atualizado"), Qt::CaseInsensitive) == 0; }

bool CarimboNaoAvanca(const QVariant &armazenado, const QVariant &novo) {
    const QDateTime a = armazenado.toDateTime(), n = novo.toDateTime();
    return a.isValid() && n.isValid() && a >= n;
}
}  // namespace

bool GravaAlteracoesRegistro(const QSqlRecord &lido, const QSqlRecord &registro, ConexaoBanco *conexaoDada,
                             const QString &tabelaDada, const QString &recno, QString *conflito) {
    if (conflito) conflito->clear();
    ConexaoBanco *conexao = ConexaoOuRede(conexaoDada);
    if (!conexao) return false;
    const QString tabela = tabelaDada.toLower();
    if (!conexao->Conectar()) ReconectaConexaoBanco(*conexao);
    QStringList linhas;
    QString emConflito;
    bool semLinha = false;
    // The row is read and written as one unit, its read locking it, so a station saving between
    // the comparison and the update waits instead of being overwritten.
    const bool ok = ExecutaTransacao(conexao, [&] {
        linhas.clear();
        emConflito.clear();
        semLinha = false;
        QSqlQuery q;
        if (!AbreSql(q, conexao,
                     QStringLiteral("select * from ") + tabela + " where recno=" + ColocarAspas(recno) + " for update"))
            return false;
        if (!q.next()) {
            semLinha = true;
            return false;
        }
        const QSqlRecord armazenado = q.record();
        QStringList atribuicoes;
        for (int i = 0; i < armazenado.count(); ++i) {
            const QString nome = armazenado.fieldName(i);
            const int j = registro.indexOf(nome), k = lido.indexOf(nome);
            if (j < 0 || k < 0) continue;
            QVariant valor = registro.value(j);
            QString novo = TextoValorSql(valor);
            const QString comoLido = TextoValorSql(lido.value(k));
            const QString antigo = TextoValorSql(armazenado.value(i));
            // Only what this screen changed; what another station wrote meanwhile stands.
            if (novo == comoLido || novo == antigo) continue;
            const bool carimbo = ColunaDeCarimbo(nome) && armazenado.field(i).metaType().id() == QMetaType::QDateTime;
            // The time of the save is the server's now, not a clock the screen read earlier
            // (before an outage and a reconnection).
            const QVariant agora = carimbo ? InfoServidor(conexao, QStringLiteral("datahora"), {}) : QVariant();
            if (carimbo && agora.toDateTime().isValid()) {
                valor = agora;
                novo = TextoValorSql(valor);
            }
            const QString valorSql = ValorSql(armazenado.field(i).metaType(), valor, novo);
            if (carimbo) {
                if (CarimboNaoAvanca(armazenado.value(i), valor)) continue;
                const QString quando = "cast(" + valorSql + " as datetime)";
                atribuicoes << nome + "=greatest(coalesce(" + nome + "," + quando + ")," + quando + ")";
            } else {
                if (antigo != comoLido) {
                    emConflito = nome;
                    return false;
                }
                atribuicoes << nome + QLatin1Char('=') + valorSql;
            }
            // Secrets stay out of the audit log.
            const bool secreto = ColunaSecreta(nome);
            linhas << QStringLiteral("Campo [") + nome + "] (" + (secreto ? QStringLiteral("***") : antigo) +
                          ") ==> " + " (" + (secreto ? QStringLiteral("***") : novo) + ")";
        }
        if (atribuicoes.isEmpty()) return true;
        return ExecutaSql(QStringLiteral("update ") + tabela + " set " + atribuicoes.join(QLatin1Char(',')) +
                              " where recno=" + ColocarAspas(recno),
                          conexao, false, true);
    });
    if (!emConflito.isEmpty()) {
        if (conflito) *conflito = emConflito;
        return false;
    }
    if (!ok || semLinha) return false;
    if (linhas.isEmpty()) return true;
    // The audit entry tells what was changed: only an update that ran is logged.
    linhas << QStringLiteral("Alteração ") + FormatarPrimeiraMaiuscula(tabela) + " (Registro=" + recno + ")";
    GravarLogBanco(QStringLiteral("Alteração Arquivo"), linhas.join(CRLF));
    return true;
}

QString InsereRegistroCopia(const QSqlRecord &registro, const QString &tabela,
                            ConexaoBanco *conexaoDada) {
    ConexaoBanco *conexao = ConexaoOuRede(conexaoDada);
    if (!conexao || !Conectar(*conexao, QStringLiteral("ExecutaSql"))) return QStringLiteral("0");
    const QSqlRecord destino = conexao->BancoSql().record(tabela);
    QStringList colunas, valores;
    for (int i = 0; i < registro.count(); ++i) {
        const QString nome = registro.fieldName(i).toLower();
        if (nome == QLatin1String("recno") || destino.indexOf(nome) < 0 || !registro.isGenerated(i))
            continue;
        const QVariant valor = registro.value(i);
        colunas << nome;
        valores << ValorSql(registro.field(i).metaType(), valor, TextoValorSql(valor));
    }
    if (colunas.isEmpty()) return QStringLiteral("0");
    if (!ExecutaSql(QStringLiteral("insert into ") + tabela + " (" + colunas.join(QLatin1Char(',')) +
                        ") VALUES (" + valores.join(QLatin1Char(',')) + ")",
                    conexao, true))
        return QStringLiteral("0");
    return UltimoRecnoMySql(conexao);
}

QString ListaCamposQuery(const QSqlRecord &registro, bool incluirRecno, const QString &prefixo) {
    QStringList nomes;
    for (int i = 0; i < registro.count(); ++i) {
        const QString nome = registro.fieldName(i);
        if (!incluirRecno && nome.compare(QLatin1String("recno"), Qt::CaseInsensitive) == 0) continue;
        nomes << prefixo + nome;
    }
    return nomes.join(QLatin1Char(','));
}

QString MontaListaCampos(const QString &tabela, const QString &tipo, bool incluirRecno,
                         bool recnoNulo, const QString &filtro) {
    ConexaoBanco *conexao = ConexaoPorTipo(tipo);
    if (!conexao) return {};
    if (!conexao->Conectar()) ReconectaConexaoBanco(*conexao);
    QSqlQuery q;
    QSqlError erro;
    if (!AbrirUmaVez(q, *conexao, (QStringLiteral("select * from ") + tabela + " limit 0,1").toLower(),
                     erro))
        return {};
    const QSqlRecord registro = q.record();
    QStringList itens;
    for (int i = 0; i < registro.count(); ++i) {
        const QString nome = registro.fieldName(i);
        if (nome.compare(QLatin1String("recno"), Qt::CaseInsensitive) == 0) {
            if (incluirRecno)
                itens << nome;
            else if (recnoNulo)
                itens << QStringLiteral("null");
            continue;
        }
        if (!filtro.isEmpty() && !filtro.contains(nome, Qt::CaseInsensitive))
            itens << QStringLiteral(" null");
        else
            itens << QLatin1Char(' ') + nome.toLower() + QLatin1Char(' ');
    }
    return itens.join(QLatin1Char(','));
}

void ServidorSemVersao() {}

QString TextoValorSql(const QVariant &valor) {
    if (!valor.isValid() || valor.isNull()) return {};
    switch (valor.metaType().id()) {
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime: return valor.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float: return FormatarGeral(valor.toDouble());
    case QMetaType::QByteArray: return TextoDeBytes(valor.toByteArray());
    default: return valor.toString();
    }
}

void CriaTabelaLogMinima() {
    if (!ZvDb) return;
    LeDataServidor(&ZvDb->Rede);
    if (!DataServidor.isValid()) return;  // no server clock, no month to name
    TabelaLogMes = QStringLiteral("lg") + DataServidor.toString(QStringLiteral("MMyyyy"));
    ExecutaSql(QStringLiteral("create table if not exists ") + TabelaLogMes +
                   " (Recno int not null auto_increment, Sistema varchar(20), Data datetime,"
                   " Usuario varchar(40), Operacao varchar(30), Detalhe blob, empresa varchar(15),"
                   " primary key (Recno))",
               &ZvDb->Rede);
    LeDataServidor(&ZvDb->Rede);
}

}  // namespace zv
