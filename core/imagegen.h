#pragma once
// The picture button of the forms: an image that shows a normal picture, another while the
// mouse is over it and, when disabled, the normal picture with a small mark in one corner. Its
// pictures are files under btn/<module folder>/ of the system folder; missing ones are fetched
// from the maker's file server, and a placeholder stands in for what cannot be had.
#include "core/direitos.h"

#include <QtGui/QImage>
#include <QtWidgets/QLabel>

namespace zv {

enum class TPicture3Pos { TopLeft, TopRight, BottomLeft, BottomRight };

class TImageGen : public QLabel, public BotaoFigura {
    Q_OBJECT
public:
    explicit TImageGen(QWidget *parent = nullptr);

    // Each picture is kept as PNG; a new normal picture shows at once.
    void setPicture1(const QImage &figura);
    void setPicture2(const QImage &figura);
    void setPicture3(const QImage &figura);
    const QImage &Picture1() const { return m_figura1; }
    const QImage &Picture2() const { return m_figura2; }
    const QImage &Picture3() const { return m_figura3; }
    TPicture3Pos Picture3Pos = TPicture3Pos::TopLeft;
    // Kept for the forms that use them; the control does not show them.
    QImage PngAlta, PngBaixa;

    // What the control shows now.
    QImage Mostrada() const { return m_mostrada; }

    // BotaoFigura
    bool TemFigura1() const override { return !m_figura1.isNull(); }
    QString Dica() const override { return toolTip(); }
    void DefinirDica(const QString &dica) override { setToolTip(dica); }
    void MostrarDica(bool mostrar) override { m_mostrarDica = mostrar; }
    void Habilitar(bool habilitado) override { setEnabled(habilitado); }
    void Exibir(bool visivel) override { setVisible(visivel); }
    void CarregarFigura3(const QString &arquivo) override;
    void LimparFigura3() override;

signals:
    void clicked();

protected:
    bool event(QEvent *e) override;
    void changeEvent(QEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void Mostrar(const QImage &figura);
    void MostrarDesabilitado();

    QImage m_figura1, m_figura2, m_figura3, m_mostrada;
    bool m_mostrarDica = true;
};

// Loads the two states of a button from the path prefix P (system folder + "/btn/" + module
// folder + "/" + name): P + "1" and P + "2" as ".bmp", ".jpg" or ".png". With baixar set the
// missing pictures are fetched first and a placeholder ("Indefinido64" for a button wider than
// 32 pixels or tamanho "64", else "Indefinido32") stands in for one still missing; with it
// clear a button without its pictures is hidden. legenda, when given, follows the button.
void CarregarImagemBotao(TImageGen *botao, const QString &prefixo, QWidget *legenda, bool baixar,
                         const QString &tamanho = QString());
// Fetches name + "1.bmp" and name + "2.bmp" of the module folder into the local folder.
void BaixarImagensBotao(const QString &pasta, const QString &nome, const QString &modulo);
// Shows one of bmp/g001.jpg .. bmp/g039.jpg in the image (nothing when the file is missing).
void MostrarImagemAleatoria(QLabel *imagem);
// The file of bmp/gNNN.jpg that MostrarImagemAleatoria shows for the drawn number (0 counts as 1).
QString ArquivoImagemAleatoria(int sorteado);

}  // namespace zv
