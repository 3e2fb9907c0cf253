#include "database/consultadataset.h"

#include "core/mensagens.h"
#include "core/variaveis.h"
#include "platform/sql/field.h"

#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>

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

namespace {
QMetaType TipoDoCampo(const sql::Field *f) {
    switch (f->DataType()) {
    case sql::FieldType::Integer: return QMetaType(QMetaType::Int);
    case sql::FieldType::LargeInt: return QMetaType(QMetaType::LongLong);
    case sql::FieldType::Float: return QMetaType(QMetaType::Double);
    case sql::FieldType::Date: return QMetaType(QMetaType::QDate);
    case sql::FieldType::Time: return QMetaType(QMetaType::QTime);
    case sql::FieldType::DateTime: return QMetaType(QMetaType::QDateTime);
    case sql::FieldType::Blob: return QMetaType(QMetaType::QByteArray);
    default: return QMetaType(QMetaType::QString);
    }
}
}  // namespace

namespace {
QSqlRecord Registro(const sql::Dataset &dataset, bool lido) {
    QSqlRecord r;
    for (sql::Field *f : dataset.FieldList()) {
        if (f->Calculated()) continue;
        QSqlField campo(f->FieldName(), TipoDoCampo(f));
        campo.setValue(lido ? f->OldValue() : f->Value());
        r.append(campo);
    }
    return r;
}

QSqlRecord Sem(QSqlRecord registro, const QStringList &fora) {
    for (const QString &c : fora)
        if (const int i = registro.indexOf(c); i >= 0) registro.remove(i);
    return registro;
}
}  // namespace

QSqlRecord RegistroDataset(const sql::Dataset &dataset) { return Registro(dataset, false); }

QSqlRecord RegistroLidoDataset(const sql::Dataset &dataset) { return Registro(dataset, true); }

bool GravaAlteracoesDataset(const sql::Dataset &dataset, ConexaoBanco *conexao, const QString &tabela,
                            const QString &recno, const QStringList &fora) {
    QString conflito;
    if (GravaAlteracoesRegistro(Sem(RegistroLidoDataset(dataset), fora), Sem(RegistroDataset(dataset), fora), conexao,
                                tabela, recno, &conflito))
        return true;
    if (conflito.isEmpty()) return false;
    const sql::Field *f = dataset.FindField(conflito);
    MostrarMensagem(ApelidoUsuario + ", o campo [" + (f ? f->DisplayLabel() : conflito) +
                        "] foi alterado em outra estação depois que este registro foi lido, nada foi gravado. "
                        "Cancele para ver o que está gravado e altere de novo !!!",
                    QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    Abortar();
}

}  // namespace zv
