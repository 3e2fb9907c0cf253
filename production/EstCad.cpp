/*
 * Builds the stock-registration window and opens it on one product. AbrirEstoqueCadastro creates
 * the form under FormPrincipal, puts the code and record number into the filters, has
 * MarcarEmpresa tick the company, and only then calls FiltroSigaClick and exec. The constructor
 * lays out the widgets and loads both company lists from Variaveis, so Variaveis must be filled
 * before the form is built. The form deletes itself on closing, so nothing may touch it after
 * exec.
 */
#include "production/EstCad.h"

#include "core/variaveis.h"
#include "shell/frames.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

TEstoqueCadastro::TEstoqueCadastro(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("EstoqueCadastro"));
    setWindowTitle(QStringLiteral("Estoque Cadastro"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    Incluir = new QToolButton(this);
    Incluir->setObjectName(QStringLiteral("Incluir"));
    Incluir->setText(QStringLiteral("Incluir"));
    // A frameless window needs a way out besides Esc.
    BtFechar = new QToolButton(this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    BtFechar->setText(QStringLiteral("Fechar"));
    ImEmpresaEstoque = new QLabel(this);
    ImEmpresaEstoque->setObjectName(QStringLiteral("ImEmpresaEstoque"));
    ImEmpresaEstoque->setMinimumSize(32, 32);
    LbEmpresaFiltro = new QLabel(QStringLiteral("Empresa"), this);
    LbMetodo = new QLabel(this);
    PnFiltro = new QWidget(this);
    PnFiltro->setObjectName(QStringLiteral("PnFiltro"));
    RecnoFiltro = new QLineEdit(PnFiltro);
    RecnoFiltro->setObjectName(QStringLiteral("RecnoFiltro"));
    CodigoFiltro = new QLineEdit(PnFiltro);
    CodigoFiltro->setObjectName(QStringLiteral("CodigoFiltro"));
    auto *filtro = new QGridLayout(PnFiltro);
    filtro->addWidget(new QLabel(QStringLiteral("Registro"), PnFiltro), 0, 0);
    filtro->addWidget(RecnoFiltro, 0, 1);
    filtro->addWidget(new QLabel(QStringLiteral("Código"), PnFiltro), 1, 0);
    filtro->addWidget(CodigoFiltro, 1, 1);
    PgCadastro = new QTabWidget(this);
    // Created without a parent because addTab hands it to the tab widget.
    PgFiscal = new QWidget;
    PgFiscal->setObjectName(QStringLiteral("PgFiscal"));
    PgCadastro->addTab(PgFiscal, QStringLiteral("Fiscal"));
    LbEmpresas = new QListWidget(this);
    LbEmpresas->setObjectName(QStringLiteral("LbEmpresas"));
    CkEmpresas = new QListWidget(this);
    CkEmpresas->setObjectName(QStringLiteral("CkEmpresas"));
    CkEmpresas->setSortingEnabled(true);
    // Without Variaveis both lists start empty. LbEmpresas keeps the order of EmpresaGrupo while
    // CkEmpresas sorts itself, so the same row number can mean different companies in the two.
    if (Variaveis)
        for (const QString &e : Variaveis->EmpresaGrupo) {
            LbEmpresas->addItem(e);
            auto *item = new QListWidgetItem(e, CkEmpresas);
            // Setting a state is what makes the check box appear; an item without one shows only
            // its text.
            item->setCheckState(Qt::Unchecked);
        }
    StatusBar = new QStatusBar(this);
    // Three empty panels; the numbers are their minimum widths in pixels.
    for (int largura : {70, 180, 50}) {
        auto *painel = new QLabel(StatusBar);
        painel->setAlignment(Qt::AlignCenter);
        painel->setMinimumWidth(largura);
        StatusBar->addWidget(painel);
    }
    auto *topo = new QHBoxLayout;
    topo->addWidget(ImEmpresaEstoque);
    topo->addWidget(LbEmpresaFiltro);
    topo->addWidget(LbMetodo, 1);
    topo->addWidget(Incluir);
    topo->addWidget(BtFechar);
    auto *meio = new QHBoxLayout;
    meio->addWidget(PnFiltro);
    meio->addWidget(PgCadastro, 1);
    meio->addWidget(LbEmpresas);
    meio->addWidget(CkEmpresas);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addLayout(meio, 1);
    raiz->addWidget(StatusBar);
    resize(760, 360);
    connect(BtFechar, &QToolButton::clicked, this, &QWidget::close);
}

// The match is on the whole text and its case, so a name written differently is added as a second
// entry instead of ticking the first.
void TEstoqueCadastro::MarcarEmpresa(const QString &empresa) {
    const auto achados = CkEmpresas->findItems(empresa, Qt::MatchExactly);
    QListWidgetItem *item = achados.isEmpty() ? new QListWidgetItem(empresa, CkEmpresas) : achados.first();
    item->setCheckState(Qt::Checked);
}

void TEstoqueCadastro::keyPressEvent(QKeyEvent *evento) {
    // close answers a bool; the cast to void allows it in the return of a void method.
    if (evento->key() == Qt::Key_Escape) return void(close());
    ui::ZvForm::keyPressEvent(evento);
}

void AbrirEstoqueCadastro(const QString &codigo, const QString &recno, const QString &empresa) {
    auto *cadastro = new TEstoqueCadastro(FormPrincipal);
    // The form must come from new: with this attribute Qt deletes it on closing.
    cadastro->setAttribute(Qt::WA_DeleteOnClose);
    cadastro->CodigoFiltro->setText(codigo);
    cadastro->RecnoFiltro->setText(recno);
    cadastro->MarcarEmpresa(empresa);
    cadastro->FiltroSigaClick();
    cadastro->exec();
}

}  // namespace zv
