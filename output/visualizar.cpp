/*
 * Shows a text in a large window and, when the caller names a destination, lets the user edit it
 * and save it back. Both VisualizarTexto overloads go through Visualizar_, which sets the
 * destination and runs the window modally. BtSalvarClick tries a target memo first, then a
 * dataset, then an SQL update. On closing, whether saved or not, AoFechar leaves the text in
 * MemoApoio and returns the focus to the calling control.
 */
#include "output/visualizar.h"

#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/buscaexata.h"
#include "database/funcoessql.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/ui/censo.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <stdexcept>

namespace zv {

// Becomes null by itself when the window is destroyed, which is how Visualizar_ knows whether to
// create a new one.
QPointer<TVisualizar> Visualizar;

TVisualizar::TVisualizar(QWidget *parent) : ZvForm(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Visualizar"));
    setAttribute(Qt::WA_DeleteOnClose);
    FocoAmarelo = false;
    MemoView = new QPlainTextEdit(this);
    MemoView->setObjectName(QStringLiteral("MemoView"));
    MemoView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(16);
    fonte.setBold(true);
    MemoView->setFont(fonte);
    QPalette p = MemoView->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 210));
    p.setColor(QPalette::Text, Qt::black);
    MemoView->setPalette(p);
    MemoView->setReadOnly(true);
    BtSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtSalvar->setObjectName(QStringLiteral("BtSalvar"));
    BtSalvar->setToolTip(QStringLiteral("Alt + S - Salvar"));
    ui::ColocarSobre(BtSalvar);  // over the text, at the top right
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(MemoView);
    connect(BtSalvar, &QPushButton::clicked, this, &TVisualizar::BtSalvarClick);
    AjustarResolucao(this);
}

// The button lies outside the layout, so it is placed again at each resize. In a window 960 wide,
// a button 80 wide goes to x = 840; raise keeps it above the memo.
void TVisualizar::resizeEvent(QResizeEvent *evento) {
    ZvForm::resizeEvent(evento);
    BtSalvar->adjustSize();
    BtSalvar->move(width() - 40 - BtSalvar->width(), 5);
    BtSalvar->raise();
}

// The order of the tests sets the priority of the destinations. The memo and dataset routes leave
// the window open after saving, while a successful SQL update closes it. Nothing happens while the
// button is hidden, which Visualizar_ does when there is no destination.
void TVisualizar::BtSalvarClick() {
    if (BtSalvar->isHidden()) return;
    if (MemoDestino) {
        MemoDestino->setPlainText(Aparar(MemoView->toPlainText()));
        return;
    }
    if (Dados) {
        try {
            // The record must be in edit state before the field is assigned, and Post stores it. A
            // failure in one of the three steps lands in the handler below.
            Dados->Edit();
            Dados->FieldByName(Campo)->SetAsString(Aparar(MemoView->toPlainText()));
            Dados->Post();
        } catch (const std::exception &erro) {
            // The dataset's own failure: the text stays here to be saved again.
            MostrarMensagem(QString::fromUtf8(erro.what()), QStringLiteral("ERRO"), QStringLiteral("ERRO"),
                            Cor::Vermelho);
        }
        return;
    }
    // Table and column names are joined into the statement unquoted, so both must pass the name
    // check first. The condition is used as given: with recno='5' the statement ends in "where
    // recno='5'", and the caller must have quoted its values. The text is stored untrimmed here,
    // unlike in the two routes above.
    if (!NomeSqlValido(Tabela) || !NomeSqlValido(Campo)) return;
    const QString sql = QStringLiteral("update ") + Tabela + QStringLiteral(" set ") + Campo + QStringLiteral("=") +
                        ColocarAspas(MemoView->toPlainText()) + QStringLiteral(" where ") + Condicao;
    if (!ExecutaSql(sql)) {
        // Closing would lose what was typed: it stays open with the reason.
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível gravar as alterações: ") +
                            UltimoErroExecutaSql(),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    // Stored: closing now drops nothing typed.
    ui::EsquecerDigitado(this);
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", alterações gravadas !!!"), QStringLiteral("Atenção"),
                    QStringLiteral("OK"), Cor::Vermelho);
    close();
}

// Esc, the close box and the end of a save all leave the text for the caller.
void TVisualizar::AoFechar() {
    // One closing can pass through both closeEvent and done; the flag keeps the second pass from
    // repeating the work.
    if (m_fechou) return;
    m_fechou = true;
    // Split at line feeds; an empty memo gives a list holding one empty line, not an empty list.
    if (Variaveis) Variaveis->MemoApoio = MemoView->toPlainText().split(QLatin1Char('\n'));
    // Controle is a guarded pointer, so a control destroyed meanwhile is skipped.
    if (Controle) FocarCampo(Controle, QStringLiteral("N"));
}

void TVisualizar::closeEvent(QCloseEvent *evento) {
    AoFechar();
    ZvForm::closeEvent(evento);
}

void TVisualizar::done(int resultado) {
    AoFechar();
    ZvForm::done(resultado);
}

namespace {

void Visualizar_(const QString &texto, const QString &titulo, QWidget *controle, const QString &tabela,
                 const QString &campo, const QString &condicao, sql::Dataset *dados, QPlainTextEdit *memo) {
    // A window that is already open is brought forward and reused, and the new text is then
    // appended to the one it holds.
    if (Visualizar) TrazerFormulario(Visualizar, Qt::WindowNoState, true);
    else Visualizar = new TVisualizar;
    TVisualizar *v = Visualizar;
    // These two are replaced on each call because they rank first when saving. The control, table,
    // column and condition keep their previous value when the argument is blank.
    v->Dados = dados;
    v->MemoDestino = memo;
    if (controle) v->Controle = controle;
    const bool salvar = dados || !tabela.isEmpty() || memo;
    v->BtSalvar->setEnabled(salvar);
    v->BtSalvar->setVisible(salvar);
    if (!tabela.isEmpty()) v->Tabela = tabela;
    if (!campo.isEmpty()) v->Campo = campo;
    if (!condicao.isEmpty()) v->Condicao = condicao;
    // The constructor makes the memo read-only; this is lifted when there is somewhere to save.
    if (salvar) v->MemoView->setReadOnly(false);
    v->MemoView->appendPlainText(Aparar(texto));
    const QSize tela = ui::TamanhoTela();
    v->resize(tela.width() / 2, tela.height() / 2);
    v->setWindowTitle(titulo);
    // Centred after the resize, since the position depends on the final size.
    ui::CentralizarNaTela(v);
    // Blocks until the window closes, which also destroys it, so v must not be used afterwards.
    v->exec();
}

}  // namespace

void VisualizarTexto(const QString &texto, const QString &titulo, QWidget *controle, const QString &tabela,
                     const QString &campo, const QString &condicao, sql::Dataset *dados) {
    Visualizar_(texto, titulo, controle, tabela, campo, condicao, dados, nullptr);
}

// The memo serves as source, as the control that regains the focus and, if editable, as the
// destination. A disabled or read-only memo passes a null destination, which hides the save
// button.
void VisualizarTexto(QPlainTextEdit *memo, const QString &titulo) {
    const bool editavel = memo->isEnabled() && !memo->isReadOnly();
    Visualizar_(memo->toPlainText(), titulo, memo, {}, {}, {}, nullptr, editavel ? memo : nullptr);
}

}  // namespace zv
