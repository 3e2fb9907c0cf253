#include "database/travabanco.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtCore/QHash>
#include <QtSql/QSqlQuery>

namespace zv {

int TravaBanco::Espera = 600;

namespace {

// Locks held in this program, by station and name, with how many holders share them.
QHash<QString, int> &TravasAbertas() {
    static QHash<QString, int> travas;
    return travas;
}

}  // namespace

TravaBanco::TravaBanco(const QString &nome, int espera) {
    if (!ZvDb) return;
    // Lock names are server-wide: the database keeps two installations on one server apart.
    m_nome = ZvDb->Rede.NomeBanco + QLatin1Char('.') + nome;
    m_chave = QString::number(quintptr(ZvDb)) + QLatin1Char('/') + m_nome;
    int &abertas = TravasAbertas()[m_chave];
    if (abertas > 0) {
        ++abertas;
        m_obtida = true;
        return;
    }
    m_conexao = std::make_unique<ConexaoBanco>(QStringLiteral("Trava"));
    CopiaConexaoRede(*m_conexao);
    QSqlQuery q;
    m_respondeu = AbreSql(q, m_conexao.get(), QStringLiteral("select get_lock(") + ColocarAspas(m_nome) + "," +
                                                  QString::number(espera) + ")") &&
                  q.next();
    m_obtida = m_respondeu && q.value(0).toInt() == 1;
    if (m_obtida) {
        ++abertas;
        m_dona = true;
    } else {
        TravasAbertas().remove(m_chave);
        m_conexao->Desconectar();
        m_conexao.reset();
    }
}

TravaBanco::~TravaBanco() {
    if (!m_obtida) return;
    int &abertas = TravasAbertas()[m_chave];
    if (--abertas > 0 && !m_dona) return;
    TravasAbertas().remove(m_chave);
    if (m_conexao) {
        // The user gave up waiting on the server: the release would wait on it again, and the
        // end of the lock's session frees the lock anyway.
        if (!DesistiuDeConectar())
            ExecutaSql(QStringLiteral("do release_lock(") + ColocarAspas(m_nome) + ")", m_conexao.get());
        m_conexao->Desconectar();
    }
}

bool TravaBanco::ObtidaOuAvisa(const QString &tarefa) const {
    if (m_obtida) return true;
    // The user gave up waiting for the server and was told so already.
    if (!m_respondeu && DesistiuDeConectar()) return false;
    MostrarMensagem(m_respondeu ? QStringLiteral("Outra estação está executando ") + tarefa +
                                      ".\nAguarde que ela termine e tente de novo."
                                : QStringLiteral("O servidor não respondeu ao pedido de exclusividade para ") + tarefa +
                                      ".\nTente de novo.",
                    QStringLiteral("ERRO"), QStringLiteral("ERRO"));
    return false;
}

}  // namespace zv
