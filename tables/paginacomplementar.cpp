// The "Dados Complementares" page of the table editor: up to five rows of labelled data edits
// over the columns the entry point names in CamposComplementares.
#include "tables/paginacomplementar.h"

#include "base/mensagens.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/censo.h"
#include "tables/paginastexto.h"
#include "tables/tabelasadmin.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <stdexcept>

namespace zv {

namespace {

constexpr int PrimeiraDaLinha[5] = {0, 11, 21, 31, 41};
constexpr int LarguraProjeto = 30;
constexpr int LarguraLinha = 751;
// Rows wider than the page scroll sideways; a row grows to its last edit.

void DesligarEdicao(QLineEdit *edicao) {
    for (sql::FieldLink *l : edicao->findChildren<sql::FieldLink *>(Qt::FindDirectChildrenOnly)) delete l;
    edicao->clear();
}

}  // namespace

int LinhaComplementar(int k) {
    int linha = 0;
    while (linha < 4 && k >= PrimeiraDaLinha[linha + 1]) ++linha;
    return linha;
}

int EsquerdaProjetoComplementar(int k) {
    // At design the labels of a row stand 31 pixels apart from the first one at -1; the
    // ninth of a row at 246.
    const int lugar = k - PrimeiraDaLinha[LinhaComplementar(k)];
    return lugar == 0 ? -1 : lugar * 31 - 2;
}

std::array<LugarComplementar, 52> LugaresComplementares(const std::array<QString, 52> &nomes,
                                                         const std::function<int(int k)> &largura) {
    std::array<LugarComplementar, 52> lugares;
    for (int k = 0; k < 52; ++k) {
        lugares[k].esquerda = EsquerdaProjetoComplementar(k);
        lugares[k].largura = LarguraProjeto;
    }
    int fimDaLinha = 0;  // right of the last place shown in the row so far
    for (int k = 0; k < 52; ++k) {
        if (k == PrimeiraDaLinha[LinhaComplementar(k)]) fimDaLinha = 0;
        if (nomes[k].isEmpty()) continue;
        LugarComplementar &l = lugares[k];
        l.visivel = true;
        l.largura = largura(k);
        // After an empty place the design place of that one counts, but never over a wider
        // place shown before it: an edit under another cannot be reached.
        if (k != PrimeiraDaLinha[LinhaComplementar(k)])
            l.esquerda = qMax(lugares[k - 1].esquerda + lugares[k - 1].largura, fimDaLinha) + 10;
        fimDaLinha = l.esquerda + l.largura;
    }
    return lugares;
}

std::array<bool, 5> LinhasComplementares(const std::array<QString, 52> &nomes) {
    std::array<bool, 5> linhas{};
    for (int i = 0; i < 5; ++i) linhas[i] = !nomes[PrimeiraDaLinha[i]].isEmpty();
    return linhas;
}

int AlturaPaginasComplementar(const std::array<bool, 5> &linhas, int alturaJanela) {
    for (int i = 4; i >= 0; --i)
        if (linhas[i]) return (i + 2) * AlturaLinhaComplementar;
    return alturaJanela * 30 / 100;
}

void TTabelasAdmin::montarComplemento() {
    auto *rolagem = new QScrollArea(PgComplemento);
    rolagem->setObjectName(QStringLiteral("RolagemComplemento"));
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("AreaComplemento"));
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    rolagem->setWidget(area);
    PgComplemento->layout()->setContentsMargins(0, 0, 0, 0);
    PgComplemento->layout()->addWidget(rolagem);
    for (int i = 0; i < 5; ++i) {
        auto *painel = new QWidget(area);
        painel->setObjectName(QStringLiteral("Pn%1").arg(i + 1));
        painel->setFixedSize(LarguraLinha, AlturaLinhaComplementar);
        layout->addWidget(painel);
        Pn[i] = painel;
    }
    layout->addStretch(1);
    QFont fonteEdicao(QStringLiteral("Arial"));
    fonteEdicao.setPixelSize(12);
    for (int k = 0; k < 52; ++k) {
        QWidget *painel = Pn[LinhaComplementar(k)];
        auto *rotulo = new QLabel(painel);
        rotulo->setObjectName(QStringLiteral("Lb%1").arg(k));
        rotulo->setAlignment(Qt::AlignCenter);
        rotulo->setAutoFillBackground(true);
        rotulo->setStyleSheet(QStringLiteral("background-color: navy; color: white;"));
        rotulo->setGeometry(EsquerdaProjetoComplementar(k), 7, LarguraProjeto, 14);
        rotulo->hide();
        Lb[k] = rotulo;
        auto *edicao = new QLineEdit(painel);
        edicao->setObjectName(QStringLiteral("Db%1").arg(k));
        edicao->setFont(fonteEdicao);
        edicao->setGeometry(EsquerdaProjetoComplementar(k) + 1, 22, LarguraProjeto, 22);
        edicao->hide();
        edicao->installEventFilter(this);  // Enter moves on, as in every data edit
        ui::Reserva(edicao);               // an input only while a table binds it
        Db[k] = edicao;
    }
}

void TTabelasAdmin::MontaPaginaComplementar() {
    sql::Dataset *ds = DatasetGrade();
    if (!ds) return;
    std::array<QString, 52> nomes = CamposComplementares;
    // The fields first: a name the dataset lacks stops here with the dataset's own error,
    // leaving the places before it laid out.
    std::array<sql::Field *, 52> campos{};
    QString falta;
    for (int k = 0; k < 52 && falta.isEmpty(); ++k) {
        if (nomes[k].isEmpty()) continue;
        try {
            campos[k] = ds->FieldByName(nomes[k]);
        } catch (const std::invalid_argument &e) {
            falta = QString::fromUtf8(e.what());
            for (int j = k; j < 52; ++j) nomes[j].clear();
        }
    }
    const QFontMetrics medida(Lb[0]->font());
    const auto lugares = LugaresComplementares(nomes, [&](int k) {
        // The display width is taken as pixels; a label never cuts its caption.
        return qMax(campos[k]->DisplayWidth(), medida.horizontalAdvance(campos[k]->DisplayLabel()) + 6);
    });
    for (int k = 0; k < 52; ++k) {
        if (nomes[k].isEmpty()) continue;
        const LugarComplementar &l = lugares[k];
        Lb[k]->setText(campos[k]->DisplayLabel());
        Lb[k]->setGeometry(l.esquerda, 7, l.largura, 14);
        DesligarEdicao(Db[k]);
        sql::BindField(Db[k], ds, campos[k]->FieldName());
        Db[k]->setGeometry(l.esquerda, 22, l.largura, 22);
        Lb[k]->show();
        Db[k]->show();
    }
    std::array<int, 5> larguras{};
    larguras.fill(LarguraLinha);
    for (int k = 0; k < 52; ++k)
        if (!nomes[k].isEmpty())
            larguras[LinhaComplementar(k)] = qMax(larguras[LinhaComplementar(k)], lugares[k].esquerda + lugares[k].largura + 2);
    for (int i = 0; i < 5; ++i) Pn[i]->setFixedWidth(larguras[i]);
    const auto linhas = LinhasComplementares(nomes);
    for (int i = 0; i < 5; ++i) Pn[i]->setVisible(linhas[i]);
    if (linhas[0]) {
        Pg->show();
        Pg->setTabVisible(Pg->indexOf(PgComplemento), true);
    }
    Pg->setFixedHeight(AlturaPaginasComplementar(linhas, height()));
    // The grid gives the pages their room now, not at the next pass of the event loop.
    m_grid1Layout->activate();
    if (layout()) layout()->activate();
    if (!falta.isEmpty()) {
        MostrarMensagem(falta, QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        throw EAbort();
    }
}

void TTabelasAdmin::limparPaginasExtras() {
    for (int k = 0; k < 52; ++k) {
        DesligarEdicao(Db[k]);
        Lb[k]->hide();
        Db[k]->hide();
        Lb[k]->setGeometry(EsquerdaProjetoComplementar(k), 7, LarguraProjeto, 14);
        Db[k]->setGeometry(EsquerdaProjetoComplementar(k) + 1, 22, LarguraProjeto, 22);
    }
    for (QWidget *p : Pn) {
        p->hide();
        p->setFixedWidth(LarguraLinha);
    }
    DesligarTextos({DbWord1, DbWord2, DbWord3, DbWord4});
    ligarFiguras(nullptr, QString());
}

}  // namespace zv
