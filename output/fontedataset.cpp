/*
 * Walks a dataset for a report without owning it: moving to a row answers false when there is no
 * dataset, when it is closed or when the rows have ended, and a field it lacks reads as an empty
 * value.
 */
#include "output/fontedataset.h"

#include "platform/sql/dataset.h"
#include "platform/sql/field.h"

namespace zv {

bool FonteDataset::Primeiro() {
    if (!m_dataset || !m_dataset->Active()) return false;
    m_dataset->First();
    return !m_dataset->Eof();
}

bool FonteDataset::Proximo() {
    if (!m_dataset || !m_dataset->Active()) return false;
    m_dataset->Next();
    return !m_dataset->Eof();
}

QVariant FonteDataset::Valor(const QString &campo) const {
    if (!m_dataset) return {};
    const sql::Field *f = m_dataset->FindField(campo);
    return f ? f->Value() : QVariant();
}

QStringList FonteDataset::Campos() const {
    QStringList nomes;
    if (m_dataset)
        for (const sql::Field *f : m_dataset->FieldList()) nomes.append(f->FieldName());
    return nomes;
}

}  // namespace zv
