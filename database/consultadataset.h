#pragma once
// The buffered dataset as the caller's dataset of AbreSql and ExecutaSql.
#include "database/funcoessql.h"
#include "platform/sql/dataset.h"

namespace zv {

class ConsultaDataset final : public ConsultaSql {
public:
    explicit ConsultaDataset(sql::Dataset &dataset) : m_dataset(dataset) {}
    void Fechar() override;
    bool Abrir(const QSqlDatabase &banco, const QString &sql) override;
    QSqlError ErroSql() const override;
    void Atualizar(const QString &campoChave, const QString &valorChave) override;

private:
    sql::Dataset &m_dataset;
};

// Opens the dataset on the connection with the statement (see AbreSql of funcoessql.h).
bool AbreSql(sql::Dataset &dataset, ConexaoBanco *conexao, const QString &sql);

// The current row (the one being typed while editing) as a record for the shared write
// routines (InsereRegistroCopia, GravaAlteracoesRegistro); calculated fields are left out.
QSqlRecord RegistroDataset(const sql::Dataset &dataset);

}  // namespace zv
