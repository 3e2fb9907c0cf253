#pragma once
// A letter on the company's letterhead: one A4 page with the top and bottom logos of the
// configuration and a text between them. The form only hosts the report; the report window
// shows it and closes it.
#include "platform/ui/zvform.h"

#include <QtGui/QImage>

#include <memory>

namespace zv {

namespace relatorio {
class Relatorio;
}

class TPapelTimbrado : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TPapelTimbrado(QWidget *parent = nullptr);  // FormCreate: reads the logos
    ~TPapelTimbrado() override;

    relatorio::Relatorio &PrPapelTimbrado() const { return *m_relatorio; }
    // The body of the letter (RlTexto), one item of text.
    void DefinirTexto(const QString &texto);
    QImage Topo, Rodape;  // sindicatologotop, sindicatologobot

private:
    std::unique_ptr<relatorio::Relatorio> m_relatorio;
};

}  // namespace zv
