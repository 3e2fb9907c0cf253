#pragma once
// Small controls the shared dialogs need: a coloured panel, a gauge, a status bar with
// numbered panels, and the colouring of edit fields on entry and exit.
#include <QtGui/QColor>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>

class QLabel;

namespace zv::ui {

// A panel with a colour of its own and an optional bevel. One that is hidden and shown over its
// window, with an exit button of its own, is a panel of the input census (platform/ui/censo.h):
// its ways off ask before they drop what was typed in it (the form base's rule), and what was
// typed in it is forgotten once it is hidden.
class ZvPainel : public QFrame {
    Q_OBJECT
public:
    explicit ZvPainel(QWidget *parent = nullptr, const QColor &cor = QColor());
    void DefinirCor(const QColor &cor);
    void DefinirBorda(QFrame::Shadow sombra, int largura = 1);
    void setVisible(bool visivel) override;
    bool FechadoAlgumaVez() const { return m_fechado; }

private:
    bool m_fechado = false;
};

// Push button whose caption wraps onto more lines when it does not fit.
class ZvBotao : public QPushButton {
    Q_OBJECT
public:
    explicit ZvBotao(const QString &texto, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *) override;
};

// Gauge: horizontal or vertical bar, or a pie, with the percentage written on it.
class ZvGauge : public QWidget {
    Q_OBJECT
public:
    enum class Tipo { Horizontal, Vertical, Pizza };
    explicit ZvGauge(Tipo tipo = Tipo::Horizontal, QWidget *parent = nullptr);

    int Maximo() const { return m_maximo; }
    int Posicao() const { return m_posicao; }
    void DefinirMaximo(int maximo);
    void DefinirPosicao(int posicao);  // kept between 0 and the maximum
    void Avancar(int passo = 1) { DefinirPosicao(m_posicao + passo); }
    int Percentual() const;

    QColor CorFundo = Qt::white;
    QColor CorFrente = QColor(0, 0, 128);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Tipo m_tipo;
    int m_maximo = 100;
    int m_posicao = 0;
};

// Status bar whose panels are reached by number, as the forms address them.
class ZvBarraStatus : public QStatusBar {
    Q_OBJECT
public:
    explicit ZvBarraStatus(QWidget *parent = nullptr);
    QLabel *Painel(int indice);  // created on first use, left to right
private:
    QList<QLabel *> m_paineis;
};

// A control that the form lays over its siblings on purpose (a panel over a page): the
// layout check of the pictures lets it overlap them.
void ColocarSobre(QWidget *controle);
bool ColocadoSobre(const QWidget *controle);

// Read-only state as the edit colours see it: a grid that edits nothing, or any control
// with a true "readOnly" property.
bool SomenteLeitura(const QWidget *controle);

// Entry (true) or exit colour of an edit field; an invalid read-only entry colour means the
// entry colour, an invalid read-only exit colour means silver. Edit boxes entered get all their
// text selected (`selecionar`), grids do not.
void ColorirEdicao(bool entrada, QWidget *controle, const QColor &corEntrada,
                   const QColor &corSaida, const QColor &corLeituraEntrada = QColor(),
                   const QColor &corLeituraSaida = QColor(), bool selecionar = true);

}  // namespace zv::ui
