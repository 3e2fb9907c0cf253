#pragma once
// The pictures of the table editor's rows: the size rule of the picture import, the tablet
// picture taken from a file (a bitmap stored as JPEG, in memory), and the list of fast-food
// group pictures.
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class QWidget;

namespace zv {

// The import's size rule for a table: the fast-food pictures 50 x 50 (a bitmap exactly, a JPEG
// at most), every other table at most 400 x 400.
struct RegraFigura {
    int largura = 400, altura = 400;
    bool exato = false;
};
RegraFigura RegraFiguraTabela(const QString &tabela);

// A picture file as stored: a JPEG as it is, a bitmap converted to JPEG of quality 100, by
// their bytes, never through a file. Empty for anything else or an unreadable file.
QByteArray FiguraParaGravar(const QByteArray &bytes);

// The column "Apagar Foto" empties: by the dataset or table shown and the active page; empty
// when nothing applies.
QString ColunaFiguraLimpar(const QString &dataset, const QString &tabela, const QString &pagina);

// The picture dialog of the rows ("*.jpg;*.jpeg;*.bmp", starting in bmp); a test replaces it.
std::function<QString(QWidget *pai)> &EscolheFigura();

// The fast-food group pictures in the order of their number.
QList<QByteArray> &ImagensGrupoFastFood();
void MontaImagemGrupoFast();  // reads them again from imggrupofastfood

}  // namespace zv
