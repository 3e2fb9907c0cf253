#pragma once
// Pictures of forms for review: screens/<name>.png under the build folder.
#include <QtCore/QDir>
#include <QtWidgets/QWidget>

namespace zv::teste {

inline void SalvarTela(QWidget *w, const QString &nome) {
    QString pasta = qEnvironmentVariable("ZV_SCREENS_DIR");
    if (pasta.isEmpty()) pasta = QDir::current().filePath(QStringLiteral("screens"));
    QDir().mkpath(pasta);
    w->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

}  // namespace zv::teste
