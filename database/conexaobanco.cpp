#include "database/conexaobanco.h"

#include "core/variaveis.h"
#include "database/arquivosbanco.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

#include <limits>

namespace zv {

namespace {
QString MotorValido(const QString &motor) {
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,63}$"));
    const QString m = motor.trimmed();
    return nome.match(m).hasMatch() ? m.toLower() : QStringLiteral("myisam");
}
}  // namespace

QString LerMotorTabelas() {
    const QString caminho = CaminhoSistema(QStringLiteral("engene.ini"));
    if (!QFile::exists(caminho)) GravarArquivoTexto(caminho, {QStringLiteral("innodb")});
    return MotorValido(LerPrimeiraLinha(caminho));
}

ConexaoBanco::ConexaoBanco(const QString &nome) : m_nome(nome) {
    static QAtomicInt serie;
    m_idConexao = QStringLiteral("zv_%1_%2").arg(nome).arg(serie.fetchAndAddRelaxed(1));
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_idConexao);
}

ConexaoBanco::~ConexaoBanco() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_idConexao, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_idConexao);
}

QSqlDatabase ConexaoBanco::BancoSql() const { return QSqlDatabase::database(m_idConexao, false); }

QString ConexaoBanco::HostEfetivo() const {
    const QString h = Host.trimmed();
    return (h.isEmpty() || h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) ? HostLocal
                                                                                             : h;
}

bool ConexaoBanco::Conectado() const { return BancoSql().isOpen(); }

qint64 ConexaoBanco::TempoOciosa() const {
    return m_uso.isValid() ? m_uso.elapsed() : std::numeric_limits<qint64>::max();
}

bool ConexaoBanco::Conectar() {
    QSqlDatabase db = BancoSql();
    if (db.isOpen()) return true;
    m_erro = QSqlError();
    db.setHostName(HostEfetivo());
    db.setPort(Porta);
    db.setDatabaseName(NomeBanco);
    db.setUserName(Usuario);
    db.setPassword(Senha);
    // A server that does not answer must not hold the program for minutes.
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
    if (!db.open()) {
        m_erro = db.lastError();
        if (!m_erro.isValid())
            m_erro = QSqlError(QStringLiteral("não foi possível conectar"), {},
                               QSqlError::ConnectionError);
        db.close();
        return false;
    }
    if (MotorTabelas.trimmed().isEmpty()) MotorTabelas = LerMotorTabelas();
    QSqlQuery q(db);
    // Text literals escape with backslashes, right only while NO_BACKSLASH_ESCAPES is off:
    // a session whose mode cannot be set is not used.
    if (!q.exec(QStringLiteral("set sql_mode=''"))) {
        m_erro = QSqlError(QStringLiteral("não foi possível definir o sql_mode da sessão"), q.lastError().text(),
                           QSqlError::ConnectionError);
        db.close();
        return false;
    }
    // Wide tables (configgrl has 199 columns) pass the worst-case row-size check of
    // InnoDB's strict mode only as a warning; MyISAM has no such check.
    q.exec(QStringLiteral("set innodb_strict_mode=0"));
    const QString motor = MotorValido(MotorTabelas);
    if (!q.exec(QStringLiteral("set default_storage_engine=") + motor))
        qWarning("engene.ini: the server refused the engine %s", qUtf8Printable(motor));
    MarcarUso();
    if (AfterConnect) AfterConnect();
    return true;
}

void ConexaoBanco::Desconectar() { BancoSql().close(); }

}  // namespace zv
