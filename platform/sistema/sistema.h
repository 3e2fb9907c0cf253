#pragma once
// Answers to the Windows-only questions the system asks of its host.
#include <QtCore/QString>

namespace zv::plataforma {

// The Windows folder. Linux has none; the system only read shared settings and fonts
// there, so the answer is the folder of system-wide settings, "/etc".
QString PastaWindows();

// The folder the system was started from: $ZELVAR_HOME when set, else the executable's
// folder; absolute, without a trailing "/". Every file of the system lives under it.
QString PastaInicial();

// Why a file could not be opened for reading, in Portuguese ("o arquivo não existe", "sem
// permissão de leitura", ...): the system's own texts are in English.
QString MotivoLeituraArquivo(const QString &caminho);

}  // namespace zv::plataforma
