#pragma once
// A name that other tables keep as text (a customer's trade name, a seller's name, a lookup
// description) carried into all of them in one unit, with a truthful account when it fails.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace zv {

class ConexaoBanco;

struct AlvoTrocaNome {
    QString tabela, coluna;
    QString condicao;  // fixed text of the code added to the where clause, e.g. " and (Tipo=5 or Tipo=6)"
};

struct PassoTrocaNome {
    QString aviso;  // the notice while the step runs; empty: none
    std::vector<AlvoTrocaNome> alvos;
};

struct ResultadoTrocaNome {
    bool ok = true;
    QString falha;          // the target that failed, with the server's reason
    QString tabelaFalha;    // its table
    QStringList trocadas;   // tables already renamed when it failed
    bool desfeita = true;   // the failure took back every change (the tables roll back)
    // What the other tables hold after a failure, as the messages say it.
    QString Situacao() const;
};

// Renames `antigo` to `novo` in every target, in one transaction on the connection. A target
// whose table or column this installation lacks holds no name and is skipped. Where the
// tables cannot roll back (MyISAM) the targets renamed before the failure keep the new name,
// and the result names them.
ResultadoTrocaNome TrocarNomeEmTabelas(ConexaoBanco *conexao, const std::vector<PassoTrocaNome> &passos,
                                       const QString &antigo, const QString &novo);

}  // namespace zv
