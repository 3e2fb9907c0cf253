#pragma once
// The hidden form of the installation: lays out the folder tree under the system folder and
// writes the program's stock pictures into bmp/, from where the forms load them.
#include "platform/ui/zvform.h"

#include <span>

namespace zv {

class TFrmIcones : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmIcones(QWidget *parent = nullptr);

    // Creates the whole tree (missing folders only; names in lower case).
    void CriarSubPasta();
    // Writes the stock pictures into bmp/: most at every call; bmp/oficina.bmp only when
    // missing; bmp/gNNN.jpg only when bmp/gNNN.bmp is missing. A failed write raises.
    void CriarIcones();

    // The folders of the tree, under the system folder, in the order created (a folder named
    // twice is found the second time). The database folders come apart.
    static std::span<const char *const> Pastas();
    // The bitmaps written into bmp/, each as name + ".bmp", in the order written.
    static std::span<const char *const> Figuras();
};

}  // namespace zv
