#pragma once
// What the screen walkers share: the program run to the first user's login and, from there,
// the registered screens of one group walked by the walker's own hands; nothing a screen hands
// to the desktop (links, files) opens outside the test while they walk.
#include "pastaprograma.h"

#include "base/mensagens.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <functional>

namespace zv::ui { class ZvForm; }

namespace zv::teste {

class DesktopDeTeste : public QObject {
    Q_OBJECT
public:
    DesktopDeTeste();
    ~DesktopDeTeste() override;
public slots:
    void abrir(const QUrl &) {}
};

// What a walker brings to the walk.
struct Andanca {
    std::function<QString(const PedidoMensagem &)> mensagem;  // every message after the login
    std::function<int(ui::ZvForm *)> modal;                  // every modal form after the login
    std::function<void()> desbloquear;  // every 100 ms: what would wait for a person outside them
    std::function<void(const QString &)> tela;  // one registered screen, walked
    // What is walked, when not the registered screens alone (asked after the program installed).
    std::function<QStringList()> telas;
};

// The screens are split into `grupos` groups (every `grupos`-th by name), each its own process.
class PercursoDasTelas : public PastaPrograma, public ::testing::WithParamInterface<int> {
protected:
    // The program installed once per run (a copy of it made for this group) and started to the
    // first user's login; then `preparo` (rows the walk
    // needs) and each screen of the group given to the walker, the screen printed first, so a
    // crash names where. ZV_PERCURSO_TELAS=A,B walks only those screens (in the groups they fall
    // in), to look into one screen without walking the rest. Fails when the walk did not end.
    void Percorrer(int grupos, const QString &preparo, const Andanca &andanca);
};

}  // namespace zv::teste
