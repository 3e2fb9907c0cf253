#include "core/conexaobruta.h"

#include "core/backupdados.h"

#include <QtCore/QList>

#include <mysql.h>

namespace zv {

namespace {
MYSQL *M(void *p) { return static_cast<MYSQL *>(p); }
}  // namespace

ConexaoBruta::~ConexaoBruta() {
    if (m_mysql) mysql_close(M(m_mysql));
}

bool ConexaoBruta::Abrir(const ContaBackup &conta, QString &erro) {
    MYSQL *m = mysql_init(nullptr);
    if (!m) {
        erro = QStringLiteral("sem memória para a conexão");
        return false;
    }
    const unsigned int espera = 10;
    const unsigned int nao = 0;
    mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &espera);
    mysql_options(m, MYSQL_OPT_LOCAL_INFILE, &nao);
    mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // The client takes packets as large as the server may send.
    const unsigned long pacote = 1024UL * 1024 * 1024;
    mysql_options(m, MYSQL_OPT_MAX_ALLOWED_PACKET, &pacote);
    const QByteArray host = conta.host.toUtf8(), usuario = conta.usuario.toUtf8(), senha = conta.senha.toUtf8();
    if (!mysql_real_connect(m, host.isEmpty() ? nullptr : host.constData(), usuario.constData(), senha.constData(),
                            nullptr, static_cast<unsigned int>(conta.porta), nullptr, 0)) {
        erro = QString::fromUtf8(mysql_error(m));
        mysql_close(m);
        return false;
    }
    m_mysql = m;
    if (!Executar("SET SESSION sql_mode=''")) {
        erro = Texto();
        mysql_close(m);
        m_mysql = nullptr;
        return false;
    }
    if (const auto linha = Linha(SqlIdentidadeSessao().toUtf8()); linha && linha->size() == 4) {
        m_identidade.id = linha->at(0).toULongLong();
        m_identidade.usuario = QString::fromUtf8(linha->at(1));
        m_identidade.hostCliente = QString::fromUtf8(linha->at(2));
        m_identidade.inicioServidor = linha->at(3).toLongLong();
    }
    return true;
}

bool ConexaoBruta::Chamar(const std::function<void()> &chamada) {
    if (!m_mysql || m_desistida) return false;
    if (!m_espera) {
        chamada();
        return true;
    }
    m_desistida = !m_espera(chamada);
    return !m_desistida;
}

bool ConexaoBruta::Executar(const QByteArray &sql) {
    bool ok = false;
    const bool voltou = Chamar([&] {
        if (mysql_real_query(M(m_mysql), sql.constData(), static_cast<unsigned long>(sql.size())) != 0) return;
        // A statement that returns rows has them read and let go.
        if (MYSQL_RES *r = mysql_store_result(M(m_mysql))) mysql_free_result(r);
        ok = mysql_errno(M(m_mysql)) == 0;
    });
    return voltou && ok;
}

std::optional<QList<QList<QByteArray>>> ConexaoBruta::Linhas(const QByteArray &sql, bool primeiraSo) {
    std::optional<QList<QList<QByteArray>>> linhas;
    const bool voltou = Chamar([&] {
        if (mysql_real_query(M(m_mysql), sql.constData(), static_cast<unsigned long>(sql.size())) != 0) return;
        MYSQL_RES *r = mysql_store_result(M(m_mysql));
        if (!r) return;
        linhas.emplace();
        while (MYSQL_ROW linha = mysql_fetch_row(r)) {
            const unsigned long *tamanhos = mysql_fetch_lengths(r);
            QList<QByteArray> valores;
            for (unsigned int i = 0; i < mysql_num_fields(r); ++i)
                valores << (linha[i] ? QByteArray(linha[i], qsizetype(tamanhos[i])) : QByteArray());
            *linhas << valores;
            if (primeiraSo) break;
        }
        mysql_free_result(r);
    });
    return voltou ? linhas : std::nullopt;
}

std::optional<QList<QByteArray>> ConexaoBruta::Coluna(const QByteArray &sql) {
    const auto linhas = Linhas(sql, false);
    if (!linhas) return std::nullopt;
    QList<QByteArray> valores;
    for (const QList<QByteArray> &l : *linhas) valores << l.value(0);
    return valores;
}

std::optional<QList<QByteArray>> ConexaoBruta::Linha(const QByteArray &sql) {
    const auto linhas = Linhas(sql, true);
    if (!linhas || linhas->isEmpty()) return std::nullopt;
    return linhas->first();
}

int ConexaoBruta::Socket() const { return m_mysql ? int(mysql_get_socket(M(m_mysql))) : -1; }
quint64 ConexaoBruta::Sessao() const { return m_mysql ? quint64(mysql_thread_id(M(m_mysql))) : 0; }

std::optional<QByteArray> ConexaoBruta::Valor(const QByteArray &sql) {
    const auto valores = Coluna(sql);
    if (!valores || valores->isEmpty()) return std::nullopt;
    return valores->first();
}

int ConexaoBruta::Codigo() const { return m_mysql && !m_desistida ? int(mysql_errno(M(m_mysql))) : 2006; }

QString ConexaoBruta::Texto() const {
    if (m_desistida) return QStringLiteral("abandonada (Desistir) antes que o servidor respondesse");
    return m_mysql ? QString::fromUtf8(mysql_error(M(m_mysql))) : QStringLiteral("sem conexão");
}

}  // namespace zv
