/*
 * Tells whether an item code is already in the list, by scanning it.
 */
#include "sped/writer/ZvEFDBloco_0.h"

namespace zv::sped {

bool TRegistro0200List::ContemCodItem(const QString &codItem) const {
    for (const TRegistro0200 &item : *this)
        if (item.COD_ITEM == codItem) return true;
    return false;
}

}  // namespace zv::sped
