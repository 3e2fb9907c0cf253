/*
 * Answers desktop questions by Linux means: lock keys from the brightness files of the keyboard
 * LEDs, sounds through a separate player process. Nothing is cached, so a call reports the state
 * of that moment.
 */
#include "platform/ui/areatrabalho.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace zv::ui {

namespace {
bool ledAceso(const QString &sufixo) {
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList nomes = leds.entryList({QLatin1Char('*') + sufixo}, QDir::Dirs | QDir::System);
    for (const QString &nome : nomes) {
        QFile brilho(leds.filePath(nome + QStringLiteral("/brightness")));
        // One lit LED is enough when several keyboards are present. A file that cannot be opened
        // or holds no number counts as dark.
        if (brilho.open(QIODevice::ReadOnly) && brilho.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}
}  // namespace

bool CapsLockLigado() { return ledAceso(QStringLiteral("capslock")); }

bool NumLockLigado() { return ledAceso(QStringLiteral("numlock")); }

bool TocarArquivoSom(const QString &arquivo) {
    if (!QFileInfo(arquivo).isFile()) return false;
    // Arguments are passed as a list: no shell reads the file name.
    return QProcess::startDetached(QStringLiteral("aplay"), {QStringLiteral("-q"), arquivo});
}

bool ExistePlanilhaAutomatizavel() { return true; }

}  // namespace zv::ui
