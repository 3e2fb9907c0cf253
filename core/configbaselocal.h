#pragma once
// The machine-option catalogue: one line per option of a workstation,
// "[module]<group>(text)|detail!{key}/default\  &mark".
#include <QtCore/QStringList>

namespace zv {

QStringList CatalogoConfigBaseLocal();

}  // namespace zv
