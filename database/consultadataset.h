#pragma once
// The buffered dataset as the caller's dataset of AbreSql and ExecutaSql.
#include "database/funcoessql.h"
#include "platform/sql/dataset.h"

#include <functional>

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
// The same row as it was read, before this edit changed it.
QSqlRecord RegistroLidoDataset(const sql::Dataset &dataset);

// The label a screen shows beside a dataset's field, looked up among the open forms (the runtime
// installs the lookup); none: the field's own label names it.
using RotuloCampoTela = std::function<QString(const sql::Dataset *dataset, const QString &campo)>;
RotuloCampoTela DefinirRotuloCampoTela(RotuloCampoTela rotulo);  // returns the one it replaces

// A register's save of the row being edited (GravaAlteracoesRegistro of the row as read and as
// edited), leaving out the columns named. A field another station changed too is told to the
// user by its label and the save is cancelled silently, the edit kept; so is a server that does
// not answer. False when the write failed otherwise.
bool GravaAlteracoesDataset(sql::Dataset &dataset, ConexaoBanco *conexao, const QString &tabela,
                            const QString &recno, const QStringList &fora = {});
// Tells the user, in plain words, that the row was not saved because the server does not answer
// and that what was typed stays on the screen.
void AvisarRegistroNaoGravado();

}  // namespace zv
