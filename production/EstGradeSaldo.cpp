/*
 * Adds up a grid row's movements with two SQL sums, one for what came in and one for what went
 * out, and lists the differences in a modal window. MontaGrade is the way in: Preencher checks
 * that the product has grid movements, loads its grid rows and totals them, and the window opens
 * if that succeeds. Preencher also leaves the company and code in members, from which
 * BtRelatorioClick later opens the movement editor. Balances are read while the window is being
 * filled, so using the editor does not recalculate them.
 */
#include "production/EstGradeSaldo.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "platform/comum/eabort.h"
#include "platform/ui/tela.h"
#include "tables/ferramentasproduto.h"
#include "tables/tabelasadmin.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {
// The inner quotes belong to the value, since it is pasted into the SQL as a string literal for
// locate. A type found in it goes out: '5' gives position 3. An empty type gives position 1 and so
// goes out too.
const QString kSaidas = QStringLiteral("'0158AP6MU'");

// A sum over no rows is NULL and comes back as 0, and so does a query that cannot be opened, so
// callers can subtract the results without checking them.
double Soma(const QString &sql) {
    QSqlQuery q;
    if (!AbreSql(q, nullptr, sql) || !q.next()) return 0;
    // The sum stays a number: 2,5 units are 2,5.
    return q.value(0).toDouble();
}
}  // namespace

// With a concluded Z of 10, an open Z of 4, a type 1 of 3 and a type 3 of 5, the row has 10 in and
// 3 out, so its balance is 7. A row whose type is NULL fails the comparisons in both sums and
// counts in neither.
double SaldoGrade(const QString &grade) {
    const QString g = ColocarAspas(grade);
    // The left join keeps movements that have no production item. The conclusion date is asked of
    // type Z alone, so the other incoming types count without a matching produtos row.
    const double entrada =
        Soma("select sum(grademovimento.qtde) from grademovimento left join produtos on "
             "produtos.recno=grademovimento.id_vendadet where (produtos.dataconclusao is not null and "
             "grademovimento.tipo='Z' and grademovimento.id_grade=" +
             g + ") or (grademovimento.tipo<>'Z' and grademovimento.tipo<>'3' and locate(grademovimento.tipo," +
             kSaidas + ")=0 and grademovimento.id_grade=" + g + ")");
    const double saida =
        Soma("select sum(qtde) from grademovimento where tipo<>'3' and locate(tipo," + kSaidas + ")>0 and id_grade=" + g);
    return entrada - saida;
}

TEstoqueGradeSaldo::TEstoqueGradeSaldo(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("EstoqueGradeSaldo"));
    setWindowTitle(QStringLiteral("Saldo de grade"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint);
    LbEmpresa = new QLabel(this);
    LbEmpresa->setObjectName(QStringLiteral("LbEmpresa"));
    LbDescricao = new QLabel(this);
    LbDescricao->setObjectName(QStringLiteral("LbDescricao"));
    LbSaldo = new QLabel(this);
    LbSaldo->setObjectName(QStringLiteral("LbSaldo"));
    DbgGradeNovo = new QTableWidget(0, 3, this);
    DbgGradeNovo->setObjectName(QStringLiteral("DbgGradeNovo"));
    DbgGradeNovo->setHorizontalHeaderLabels({QStringLiteral("Descrição 1"), QStringLiteral("Descrição 2"),
                                             QStringLiteral("Saldo")});
    DbgGradeNovo->verticalHeader()->hide();
    DbgGradeNovo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgGradeNovo->horizontalHeader()->setStretchLastSection(true);
    DbgGradeNovo->setColumnWidth(0, 220);
    DbgGradeNovo->setColumnWidth(1, 220);
    auto botao = [this](const char *nome, const QString &texto, QStyle::StandardPixmap figura) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setIcon(style()->standardIcon(figura));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return b;
    };
    BtRelatorio = botao("BtRelatorio", QStringLiteral("Executar"), QStyle::SP_DialogApplyButton);
    PreContaSaida = botao("PreContaSaida", QStringLiteral("Saída"), QStyle::SP_DialogCloseButton);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(LbSaldo, 1);
    botoes->addWidget(BtRelatorio);
    botoes->addWidget(PreContaSaida);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(LbEmpresa);
    raiz->addWidget(LbDescricao);
    raiz->addWidget(DbgGradeNovo, 1);
    raiz->addLayout(botoes);
    resize(620, 420);
    // BtRelatorioClick passes on what the editor throws. An abort ends here quietly, because an
    // exception must not leave a slot and travel into Qt's event loop.
    connect(BtRelatorio, &QToolButton::clicked, this, [this] {
        try {
            BtRelatorioClick();
        } catch (const EAbort &) {
        }
    });
    connect(PreContaSaida, &QToolButton::clicked, this, [this] { PreContaSaidaClick(); });
}

bool TEstoqueGradeSaldo::Preencher(const QString &recno, const QString &empresa, const QString &codigo,
                                   const QString &descricao, const QString &saldo) {
    Empresa = empresa.trimmed();
    Codigo = codigo.trimmed();
    SaldoProduto = saldo;
    const QString nomeEmpresa = FormatarPrimeiraMaiuscula(Empresa), nome = FormatarPrimeiraMaiuscula(descricao.trimmed());
    // One row is enough to prove there is movement. The test runs before the labels and the table
    // are touched, so a refusal leaves whatever they showed before.
    if (RetornaValorSql("select 1 from grademovimento where codigo=" + ColocarAspas(Codigo) + " and empresa=" +
                        ColocarAspas(Empresa) + " limit 0,1")
            .isEmpty()) {
        MostrarMensagem(ApelidoUsuario + ", não movimentação de grade para (" + nomeEmpresa + " - " + Codigo + ")(" +
                            nome + ") !!!",
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
        return false;
    }
    LbEmpresa->setText(nomeEmpresa + " - " + Codigo);
    LbDescricao->setText(nome);
    // The second description column is hidden when the gradedesc2 table is empty, whichever
    // product is shown.
    const bool segunda = !RetornaValorSql(QStringLiteral("select 1 from gradedesc2 limit 0,1")).isEmpty();
    DbgGradeNovo->setColumnHidden(1, !segunda);
    QSqlQuery q;
    DbgGradeNovo->setRowCount(0);
    TotalGrade = 0;
    if (AbreSql(q, nullptr,
                "select grade.recno,d1.gradedesc1,d2.gradedesc2 from grade left join gradedesc1 d1 on "
                "d1.recno=grade.id_gradedesc1 left join gradedesc2 d2 on d2.recno=grade.id_gradedesc2 where "
                "grade.id_estoque=" +
                    ColocarAspas(recno) + " order by grade.id_gradedesc1,grade.id_gradedesc2"))
        while (q.next()) {
            const int linha = DbgGradeNovo->rowCount();
            DbgGradeNovo->insertRow(linha);
            // SaldoGrade runs two queries for each grid row, so filling time grows with the number
            // of variants.
            const double s = SaldoGrade(q.value(0).toString());
            TotalGrade += s;
            auto *saldoItem = new QTableWidgetItem(FormatarGeral(s));
            saldoItem->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            saldoItem->setBackground(QColor(192, 192, 192));
            // The items must be in the table before the shading below, which fetches them back
            // with item(). The shading covers the two description columns and leaves the balance
            // its grey.
            DbgGradeNovo->setItem(linha, 0, new QTableWidgetItem(q.value(1).toString()));
            DbgGradeNovo->setItem(linha, 1, new QTableWidgetItem(q.value(2).toString()));
            DbgGradeNovo->setItem(linha, 2, saldoItem);
            // Even rows light blue.
            if (linha % 2 == 1)
                for (int c = 0; c < 2; ++c) DbgGradeNovo->item(linha, c)->setBackground(QColor(0xDF, 0xF0, 0xFF));
        }
    LbSaldo->setText("Saldo Produto = " + SaldoProduto + "     Saldo grade = " + FormatarGeral(TotalGrade));
    DbgGradeNovo->setFocus();
    return true;
}

bool TEstoqueGradeSaldo::MontaGrade(const QString &recno, const QString &empresa, const QString &codigo,
                                    const QString &descricao, const QString &saldo) {
    if (!Preencher(recno, empresa, codigo, descricao, saldo)) {
        // Closing matters even though the window was not shown: with WA_DeleteOnClose set, as
        // InstalarProducao does, it frees the window.
        close();
        return false;
    }
    // Nothing of the window is touched after exec, since one set to delete itself on closing may
    // already be on its way out.
    exec();
    return true;
}

void TEstoqueGradeSaldo::BtRelatorioClick() {
    ui::CursorEspera();
    // The movements of this product only.
    auto *editor = new TTabelasAdmin(this);
    // The editor may be destroyed while it is in use, so later tests go through this guarded
    // pointer, which turns null by itself.
    const QPointer<TTabelasAdmin> guarda(editor);
    try {
        EditarGradeMovimento(*editor, Empresa, Codigo, QStringLiteral("M"));
    } catch (...) {
        ui::CursorNormal();
        if (guarda && !guarda->isVisible()) guarda->deleteLater();
        throw;
    }
    // An editor still on the screen must survive this method. One that is neither visible nor
    // marked ModalMostrada is released here instead of waiting for its parent window to go.
    if (guarda && !guarda->isVisible() && !guarda->ModalMostrada) guarda->deleteLater();
    ui::CursorNormal();
}

void TEstoqueGradeSaldo::PreContaSaidaClick() { close(); }

void TEstoqueGradeSaldo::keyPressEvent(QKeyEvent *evento) {
    if (evento->key() == Qt::Key_Escape) return PreContaSaidaClick();
    ui::ZvForm::keyPressEvent(evento);
}

}  // namespace zv
