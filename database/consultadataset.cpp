#include "database/consultadataset.h"

namespace zv {

void ConsultaDataset::Fechar() { m_dataset.Close(); }

bool ConsultaDataset::Abrir(const QSqlDatabase &banco, const QString &sql) {
    m_dataset.SetConnection(banco);
    m_dataset.SetSql(sql);
    return m_dataset.Open();
}

QSqlError ConsultaDataset::ErroSql() const { return m_dataset.LastError(); }

void ConsultaDataset::Atualizar(const QString &campoChave, const QString &valorChave) {
    if (m_dataset.Refresh() && !campoChave.isEmpty())
        m_dataset.Locate(campoChave, valorChave, sql::LocateCaseInsensitive);
}

bool AbreSql(sql::Dataset &dataset, ConexaoBanco *conexao, const QString &sql) {
    ConsultaDataset consulta(dataset);
    return AbreSql(consulta, conexao, sql);
}

}  // namespace zv
