/*
 * Lets a buffered dataset be opened through the layer's AbreSql and saves its edited row after
 * comparing it with the row as read. A save takes two records from the dataset, old values and
 * current ones, and hands both to GravaAlteracoesRegistro, which names a conflicting field when
 * there is one. A conflict or a server that does not answer ends in a message and Abortar; other
 * failures return false. After a conflict, a watcher left on the dataset rereads the stored row
 * once the edit ends.
 */
#include "database/consultadataset.h"

#include "base/mensagens.h"
#include "base/variaveisbase.h"
#include "database/zvdb.h"
#include "base/funcoestexto.h"
#include "database/funcoessql.h"
#include "platform/sql/field.h"

#include <QtCore/QPointer>
#include <QtSql/QSqlQuery>

#include <QtSql/QSqlField>
#include <QtSql/QSqlRecord>

namespace zv {

void ConsultaDataset::Fechar() { m_dataset.Close(); }

// Read again in place: a read given up keeps the rows on the screen.
bool ConsultaDataset::Abrir(const QSqlDatabase &banco, const QString &sql) { return m_dataset.Reopen(banco, sql); }

QSqlError ConsultaDataset::ErroSql() const { return m_dataset.LastError(); }

// The row is looked for only when the refresh worked and a key field was given; the key is matched
// without regard to case.
void ConsultaDataset::Atualizar(const QString &campoChave, const QString &valorChave) {
    if (m_dataset.Refresh() && !campoChave.isEmpty())
        m_dataset.Locate(campoChave, valorChave, sql::LocateCaseInsensitive);
}

// The adapter lives only for this call; the rows stay in the caller's dataset, which it holds by
// reference.
bool AbreSql(sql::Dataset &dataset, ConexaoBanco *conexao, const QString &sql) {
    ConsultaDataset consulta(dataset);
    return AbreSql(consulta, conexao, sql);
}

namespace {
// Field types without a case here travel as text. The type belongs to the field itself, so a null
// value still has one.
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
// Both variants walk the same fields in the same order, so the row as read and the row as edited
// line up column by column.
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

// Works on its own copy, and names the record does not have are skipped. indexOf ignores case, as
// the exclusion test in RelerAoCancelar does.
QSqlRecord Sem(QSqlRecord registro, const QStringList &fora) {
    for (const QString &c : fora)
        if (const int i = registro.indexOf(c); i >= 0) registro.remove(i);
    return registro;
}
}  // namespace

QSqlRecord RegistroDataset(const sql::Dataset &dataset) { return Registro(dataset, false); }

QSqlRecord RegistroLidoDataset(const sql::Dataset &dataset) { return Registro(dataset, true); }

namespace {
// After a refusal the row as read is behind the table: once the edit ends (Cancelar), the row
// shows what is stored, and the next change is compared with that.
void RelerAoCancelar(sql::Dataset &dataset, ConexaoBanco *conexao, const QString &tabela, const QString &recno,
                     const QStringList &fora) {
    static const char *marca = "zvRelerAoCancelar";
    // One watcher per dataset is enough: a second refused save in the same edit finds the first by
    // its object name.
    if (dataset.findChild<QObject *>(QLatin1String(marca), Qt::FindDirectChildrenOnly)) return;
    auto *vigia = new QObject(&dataset);
    vigia->setObjectName(QLatin1String(marca));
    QPointer<sql::Dataset> ds(&dataset);
    QObject::connect(&dataset, &sql::Dataset::stateChanged, vigia, [=] {
        if (!ds || ds->State() == sql::DatasetState::Edit || ds->State() == sql::DatasetState::Insert) return;
        vigia->deleteLater();
        // deleteLater acts only when control returns to the event loop, so the watcher is
        // disconnected now; otherwise a further state change could run this again.
        QObject::disconnect(ds, nullptr, vigia, nullptr);
        const sql::Field *chave = ds->FindField(QStringLiteral("recno"));
        // The edit may have ended by closing the dataset or moving to another row; the stored
        // values belong only to the row with this recno.
        if (ds->State() != sql::DatasetState::Browse || !chave || chave->AsString() != recno) return;
        QSqlQuery q;
        if (!AbreSql(q, conexao, QStringLiteral("select * from ") + tabela + " where recno=" + ColocarAspas(recno)) ||
            !q.next())
            return;
        const QSqlRecord r = q.record();
        QVariantMap valores;
        for (const sql::Field *f : ds->FieldList()) {
            const int i = r.indexOf(f->FieldName());
            // Columns left out of the save are left out here too, and fields the table does not
            // return keep their value.
            if (f->Calculated() || i < 0 || fora.contains(f->FieldName(), Qt::CaseInsensitive)) continue;
            valores.insert(f->FieldName(), r.value(i));
        }
        ds->AssumirGravados(valores);
    });
}
}  // namespace

namespace {
// Created at first use, so a lookup can be installed at any moment; an empty function means none
// is installed.
RotuloCampoTela &rotuloCampoTela() {
    static RotuloCampoTela r;
    return r;
}
}  // namespace

RotuloCampoTela DefinirRotuloCampoTela(RotuloCampoTela novo) {
    RotuloCampoTela antigo = rotuloCampoTela();
    rotuloCampoTela() = std::move(novo);
    return antigo;
}

bool GravaAlteracoesDataset(sql::Dataset &dataset, ConexaoBanco *conexao, const QString &tabela,
                            const QString &recno, const QStringList &fora) {
    QString conflito;
    // conflito is filled only when another station changed a field; left empty, it means the write
    // failed for some other reason, sorted out below.
    if (GravaAlteracoesRegistro(Sem(RegistroLidoDataset(dataset), fora), Sem(RegistroDataset(dataset), fora), conexao,
                                tabela, recno, &conflito))
        return true;
    if (conflito.isEmpty()) {
        ConexaoBanco *c = conexao ? conexao : ZvDb ? &ZvDb->Rede : nullptr;
        // Given up by the user: the runner told what became of it; the edit stays on the screen.
        if (c && c->Desistida()) Abortar();
        // Still connected and not given up means the failure was not a lost server: false leaves
        // it to the caller. With no connection at all the answer is the same.
        if (!c || (c->Conectado() && !DesistiuDeConectar())) return false;
        // The server is away (or the user stopped asking for it): the edit stays on the screen
        // for a later Gravar, and the user is told why in plain words.
        AvisarRegistroNaoGravado();
        Abortar();
    }
    const sql::Field *f = dataset.FindField(conflito);
    // The name shown falls back in steps: the label on the screen, then the field's own label,
    // then the bare column name.
    QString rotulo = rotuloCampoTela() ? rotuloCampoTela()(&dataset, conflito) : QString();
    if (rotulo.isEmpty()) rotulo = f ? f->DisplayLabel() : conflito;
    // Set up before Abortar, which ends the save here with the row still being edited; the reread
    // then waits for that edit to end.
    RelerAoCancelar(dataset, conexao, tabela, recno, fora);
    MostrarMensagem(ApelidoUsuario + ", o campo [" + rotulo +
                        "] foi alterado em outra estação depois que este registro foi lido, nada foi gravado. "
                        "Cancele para ver o que está gravado e altere de novo !!!",
                    QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    Abortar();
}

void AvisarRegistroNaoGravado() {
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", o registro não foi gravado: o servidor de banco de dados não "
                                                    "responde. O que foi digitado continua na tela, grave de novo "
                                                    "quando o servidor voltar !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
}

}  // namespace zv
