#pragma once
// A connection of the database client library itself, for the restore: a statement goes to the
// server as the bytes given, so values keep every byte in the character set the session names
// (Qt's driver sends text as UTF-8 only).
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include "database/conexaobanco.h"

#include <functional>
#include <optional>

namespace zv {

struct ContaBackup;

class ConexaoBruta {
public:
    ConexaoBruta() = default;
    ~ConexaoBruta();
    ConexaoBruta(const ConexaoBruta &) = delete;
    ConexaoBruta &operator=(const ConexaoBruta &) = delete;

    // In utf8mb4, with an empty sql_mode and no local file reads.
    bool Abrir(const ContaBackup &conta, QString &erro);
    bool Aberta() const { return m_mysql != nullptr; }
    bool Executar(const QByteArray &sql);
    // The first column of the first row; nothing on a failure.
    std::optional<QByteArray> Valor(const QByteArray &sql);
    // Every first column of a query's rows; nothing on a failure.
    std::optional<QList<QByteArray>> Coluna(const QByteArray &sql);
    // Every column of the first row; nothing on a failure or with no row.
    std::optional<QList<QByteArray>> Linha(const QByteArray &sql);
    // The server's error of the last statement.
    int Codigo() const;
    QString Texto() const;

    // How each call is waited for: it runs `chamada` and tells whether it returned (false: the
    // user gave it up and the connection was cut under it). None: the call blocks.
    using Espera = std::function<bool(const std::function<void()> &chamada)>;
    void DefinirEspera(Espera espera) { m_espera = std::move(espera); }
    // A call was given up: every later one fails at once.
    bool Desistida() const { return m_desistida; }
    // What cuts a call from another thread: the socket, and the session's id on the server.
    int Socket() const;
    quint64 Sessao() const;
    // Read when it opened: a cut kills the session only while the server still lists it so.
    const IdentidadeSessao &Identidade() const { return m_identidade; }

private:
    bool Chamar(const std::function<void()> &chamada);
    std::optional<QList<QList<QByteArray>>> Linhas(const QByteArray &sql, bool primeiraSo);
    void *m_mysql = nullptr;
    Espera m_espera;
    bool m_desistida = false;
    IdentidadeSessao m_identidade;
};

}  // namespace zv
