/*
 * Turns a dataset's current values into a QSqlRecord, each column typed after its dataset field,
 * so that routines built on Qt's records can take it.
 */
#include "partners/RegistroDataset.h"

#include "platform/sql/dataset.h"

#include <QtSql/QSqlField>

namespace zv {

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
    // Field types without a case of their own travel as text.
    default: return QMetaType(QMetaType::QString);
    }
}
}  // namespace

QSqlRecord RegistroDoDataset(const sql::Dataset &ds) {
    QSqlRecord r;
    for (sql::Field *f : ds.FieldList()) {
        // Skipped columns shift the positions of those after them, so look up the record by name.
        if (f->Calculated()) continue;
        QSqlField campo(f->FieldName(), TipoDoCampo(f));
        campo.setValue(f->Value());
        r.append(campo);
    }
    return r;
}

}  // namespace zv
