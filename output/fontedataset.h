#pragma once
// A report's rows read from a dataset, so the output windows can put the dataset's cursor
// back where the caller wants it when they close.
#include "platform/report/relatorio.h"

namespace zv::sql { class Dataset; }

namespace zv {

class FonteDataset : public relatorio::FonteDados {
public:
    explicit FonteDataset(sql::Dataset *dataset) : m_dataset(dataset) {}
    sql::Dataset *Dataset() const { return m_dataset; }
    bool Primeiro() override;
    bool Proximo() override;
    QVariant Valor(const QString &campo) const override;
    QStringList Campos() const override;

private:
    sql::Dataset *m_dataset;
};

}  // namespace zv
