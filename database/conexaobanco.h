#pragma once
// One connection of the data module over Qt's MySQL driver. Its settings take effect at
// the next connect; every connect sets the session's character set, sql_mode and storage engine.
#include <QtCore/QElapsedTimer>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

#include <functional>

namespace zv {

class ConexaoBanco {
public:
    explicit ConexaoBanco(const QString &nome);
    ~ConexaoBanco();
    ConexaoBanco(const ConexaoBanco &) = delete;
    ConexaoBanco &operator=(const ConexaoBanco &) = delete;

    const QString &Nome() const { return m_nome; }

    // An empty host, or "localhost", is this machine's server, reached at HostLocal.
    QString Host;
    QString NomeBanco;
    QString Usuario;
    QString Senha;
    QString Protocolo = QStringLiteral("mysql-4.1");
    int Porta = 3306;
    QString HostLocal = QStringLiteral("localhost");
    bool SomenteLeitura = false;  // kept for the callers; the layer does not write through it
    std::function<void()> AfterConnect;

    // True when connected; at once when it already is. A failure keeps its error.
    bool Conectar();
    void Desconectar();
    bool Conectado() const;
    const QSqlError &Erro() const { return m_erro; }
    // Which opening of the connection is in use: another value after every reconnect, 0 before
    // the first. Tells a session lost and opened again without asking the server.
    quint64 Abertura() const { return m_abertura; }

    // The handle queries and datasets are opened on.
    QSqlDatabase BancoSql() const;
    // The host actually reached.
    QString HostEfetivo() const;

    // When the layer last saw the connection work: after a long pause the server may have
    // dropped it without the client knowing.
    void MarcarUso() { m_uso.start(); }
    qint64 TempoOciosa() const;  // milliseconds; very large when never used

private:
    QString m_nome, m_idConexao;
    QSqlError m_erro;
    QElapsedTimer m_uso;
    quint64 m_abertura = 0;
};

// Work the schema engine holds back (a table it makes together with its indexes) is done before
// anything else reaches a server: the next BancoSql() of any connection runs it, once.
void AntesDoProximoUso(std::function<void()> trabalho);

// The storage engine of engene.ini, written with "innodb" (tables that roll back) when missing;
// an existing file is kept; "myisam" when its first line is blank or not an engine name.
QString LerMotorTabelas();

}  // namespace zv
