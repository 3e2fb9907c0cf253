#pragma once
// Another station on a connection and a thread of its own, so that a test can force an
// interleaving with the layer's connection: its statements run in the order given, while the
// test goes on with the layer.
#include "support/testdb.h"

#include <QtCore/QStringList>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace zv::teste {

class OutraEstacao {
public:
    explicit OutraEstacao(const QString &banco, const QString &nome = QStringLiteral("outraestacao"))
        : m_nome(nome), m_thread([this, banco] { Laco(banco); }) {}
    ~OutraEstacao() {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_fim = true;
        }
        m_cv.notify_all();
        m_thread.join();
        QSqlDatabase::removeDatabase(m_nome);
    }
    OutraEstacao(const OutraEstacao &) = delete;
    OutraEstacao &operator=(const OutraEstacao &) = delete;

    // Queued; runs when the statements before it have run.
    void Enviar(const QString &sql) {
        {
            std::lock_guard<std::mutex> l(m_mutex);
            m_fila.push_back(sql);
        }
        m_cv.notify_all();
    }
    // Waits until every statement given has run; the errors met, one per failed statement.
    QStringList Aguardar() {
        std::unique_lock<std::mutex> l(m_mutex);
        m_cv.wait(l, [this] { return m_fila.empty() && !m_ocupada; });
        return std::exchange(m_erros, {});
    }
    QStringList Rodar(const QString &sql) {
        Enviar(sql);
        return Aguardar();
    }

private:
    void Laco(const QString &banco) {
        {
            QSqlDatabase c = AbrirConexaoTeste(m_nome, banco);
            for (;;) {
                QString sql;
                {
                    std::unique_lock<std::mutex> l(m_mutex);
                    m_cv.wait(l, [this] { return m_fim || !m_fila.empty(); });
                    if (m_fila.empty()) break;
                    sql = m_fila.front();
                    m_fila.pop_front();
                    m_ocupada = true;
                }
                QSqlQuery q(c);
                const bool ok = q.exec(sql);
                {
                    std::lock_guard<std::mutex> l(m_mutex);
                    if (!ok) m_erros << q.lastError().nativeErrorCode();
                    m_ocupada = false;
                }
                m_cv.notify_all();
            }
            QSqlQuery(c).exec(QStringLiteral("rollback"));
            c.close();
        }
    }

    QString m_nome;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<QString> m_fila;
    QStringList m_erros;
    bool m_ocupada = false, m_fim = false;
    std::thread m_thread;
};

}  // namespace zv::teste
