#pragma once
// What the screen walkers share: nothing a screen hands to the desktop (links, files) opens
// outside the test while they walk.
#include <QtCore/QObject>
#include <QtCore/QUrl>

namespace zv::teste {

class DesktopDeTeste : public QObject {
    Q_OBJECT
public:
    DesktopDeTeste();
    ~DesktopDeTeste() override;
public slots:
    void abrir(const QUrl &) {}
};

}  // namespace zv::teste
