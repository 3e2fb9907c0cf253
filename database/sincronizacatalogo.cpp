/*
 * The four routines return at once, ignoring their arguments, and leave option and rights rows
 * untouched.
 */
#include "database/sincronizacatalogo.h"

namespace zv {

void AtualizaCfBlob(bool) {}
void AtualizaCfGrlBlob() {}
void AtualizaDireitosVendedor(const QString &, const QString &, QWidget *, QProgressBar *, const QString &) {}
void CriaDireitosVendedor(const QString &, const QString &) {}

}  // namespace zv
