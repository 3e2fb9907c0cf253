#pragma once
// Values that break statements built as text when a layer treats data as code: placeholders of
// QString::arg, the words the statement layer looks for, a quote with an order clause, and a
// word holding "order".
#include <QtCore/QStringList>

namespace zv::teste {

inline QStringList ValoresHostis() {
    return {QStringLiteral("%1"), QStringLiteral("%2 %1"), QStringLiteral("não drop table"),
            QStringLiteral("x' order by 1 --"), QStringLiteral("RECORDER")};
}

}  // namespace zv::teste
