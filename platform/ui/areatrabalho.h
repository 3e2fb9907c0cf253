#pragma once
// Desktop facts that the system read from Windows, with their Linux answers.
#include <QtCore/QString>

namespace zv::ui {

// Caps Lock and Num Lock: the keyboard LEDs the kernel exposes under /sys/class/leds
// (any keyboard's "capslock"/"numlock" LED that is lit); false when none can be read.
bool CapsLockLigado();
bool NumLockLigado();

// Plays a sound file with the desktop's ALSA player ("aplay"), detached; false when the
// file is missing or no player could be started. Nothing waits for the sound to end.
bool TocarArquivoSom(const QString &arquivo);

// Windows: an automation server for spreadsheets ("Excel.Application") is registered.
// Here spreadsheets are written by the program's own xlsx writer, so one is always at hand.
bool ExistePlanilhaAutomatizavel();

}  // namespace zv::ui
