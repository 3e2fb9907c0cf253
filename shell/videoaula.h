#pragma once
// The video-lesson catalogue: the maker's training videos, read from its central database,
// listed by subject with the newest first, and played in the desktop's browser. Also the
// module frame that opens it.
#include "platform/ui/zvform.h"
#include "shell/frames.h"

#include <QtCore/QUrl>
#include <QtWidgets/QStyledItemDelegate>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolButton;

namespace zv {

namespace sql {
class Dataset;
class DatasetModel;
}  // namespace sql
class ConexaoBanco;

// Where the catalogue lives: fabricante.ini under the start-up folder, keys "videoaulahost",
// "videoaulaporta", "videoaulabanco", "videoaulausuario", "videoaulasenha". Without a host
// the catalogue counts as unreachable.
struct ContaVideoAula {
    QString host, banco, usuario, senha;
    int porta = 3306;
};
ContaVideoAula LerContaVideoAula();

// How a lesson's link reaches the desktop (QDesktopServices); tests record it instead.
using AbridorLink = std::function<bool(const QUrl &)>;
AbridorLink DefinirAbridorLink(AbridorLink abridor);  // returns the previous one
// Only web links leave the program: http or https with a host.
bool LinkWebValido(const QString &texto);

// A lesson's video file on this machine: an existing file of a video format, named by path
// (relative to the start-up folder) or by file: link; empty for anything else.
QString VideoLocal(const QString &link);
// Plays a lesson's video file; the activities module installs its media window.
std::function<void(const QString &arquivo)> &ReprodutorVideoLocal();

// Light-yellow even rows; the focused selected cell yellow with black text.
class DelegadoVideoAula : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QColor CorLinha(int linha);  // 0-based view row; invalid colour = as usual
    void paint(QPainter *pintor, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;
};

class TFrmMestre : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmMestre(QWidget *dono = nullptr);
    ~TFrmMestre() override;

    // False when the catalogue could not be reached: the message was shown and the form
    // should not be shown.
    bool Conectado() const { return m_conectado; }

    void FormShow();
    void CbModuloChange();
    void TituloClick(int coluna);
    void BtPlayClick();
    void FormClose();
    void done(int resultado) override;

    QWidget *PnGeral;
    QComboBox *CbModulo;
    QLabel *LbAulas;
    QTableView *DbgGeral;
    QLineEdit *DbLocal;
    QPlainTextEdit *MemoDescricao;
    QToolButton *BtPlay, *BtSaida;
    QToolButton *BtIncluir, *BtCancelar, *BtSalvar, *BtExcluir;
    QLineEdit *DbModulo;
    sql::Dataset *Zq01;
    sql::DatasetModel *ModeloAulas;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void abrirAulas(const QString &ordem);
    void mostrarAtual();
    void ajustarGrade(int destaque);

    ConexaoBanco *m_net = nullptr;
    bool m_conectado = false;
    bool m_mostrada = false;
};

// Opens the catalogue modally, minimising the main form meanwhile; nothing is shown when
// the catalogue is unreachable.
void AbrirVideoAula();

class TFrameMenuVideoAula : public TFrameMenuUmBotao {
    Q_OBJECT
public:
    explicit TFrameMenuVideoAula(QWidget *dono = nullptr);
    void MontaMenu() override;
    void BtVideoAulaClick();

    QToolButton *BtVideoAula;
};

// Installs "TFrmMestre" and "TFrameMenuVideoAula" in the shell's tables (idempotent).
void RegistrarVideoAula();

}  // namespace zv
