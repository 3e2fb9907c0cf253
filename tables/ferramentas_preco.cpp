// The price-table tools beside the items of a price table: a percentage change of every price,
// prices from the products' cost (by the item's margin or by the table's percentage), and the
// import of the stock register. Each tool writes the whole table in one statement, so a failure
// leaves every price as it was and a second station sees either all old or all new prices.
#include "base/funcoestexto.h"
#include "platform/sql/entradatipada.h"
#include "platform/ui/censo.h"
#include "platform/sql/tipoentrada.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/funcoesform.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/trabalho.h"
#include "tables/ferramentasproduto.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <cmath>

namespace zv {

namespace {


bool Executar(const QString &sql) { return ExecutaSql(sql, Rede(), true); }

QString Numero(double valor) { return ConverterRealSql(valor); }

// The items of a price table: rows of the table code that name a product.
QString Itens(const QString &tabelaCodigo) {
    return QStringLiteral(" tabelacodigo=") + ColocarAspas(tabelaCodigo) + QStringLiteral(" and codigo<>''");
}

}  // namespace

double PercentualAjuste(QString &texto) {
    const double valor = ConverterTextoReal(texto);
    if (valor >= 0) return valor;
    texto = FormatarNumero(std::fabs(valor), 2);
    return std::fabs(valor);
}

QString SinalAjuste(const QString &texto) {
    return texto == QLatin1String("-") ? texto : QStringLiteral("+");
}

bool AjustarPrecosPercentual(const QString &tabelaCodigo, double percentual, bool subtrair) {
    return Executar(QStringLiteral("update estoquepreco set preco=preco") +
                    (subtrair ? QStringLiteral("-") : QStringLiteral("+")) + QStringLiteral("preco*") + Numero(percentual) +
                    QStringLiteral("/100 where") + Itens(tabelaCodigo));
}

bool AjustarPrecosMargem(const QString &tabelaCodigo) {
    // Items with no margin or a product with no cost keep their price.
    return Executar(QStringLiteral("update estoquepreco inner join estoque on estoquepreco.codigo=estoque.codigo and "
                                   "estoquepreco.empresa=estoque.empresa set estoquepreco.preco="
                                   "(estoquepreco.margemlucro/100+1)*estoque.precocusto where estoquepreco.tabelacodigo=") +
                    ColocarAspas(tabelaCodigo) +
                    QStringLiteral(" and estoquepreco.margemlucro>0 and estoque.precocusto is not null"));
}

bool AjustarPrecosCusto(const QString &tabelaCodigo, double percentual) {
    // An item whose product is not in stock gets 0.
    return Executar(QStringLiteral("update estoquepreco left join estoque on estoquepreco.codigo=estoque.codigo and "
                                   "estoquepreco.empresa=estoque.empresa set estoquepreco.preco="
                                   "coalesce(estoque.precocusto,0)+coalesce(estoque.precocusto,0)*") +
                    Numero(percentual) + QStringLiteral("/100 where estoquepreco.tabelacodigo=") +
                    ColocarAspas(tabelaCodigo) + QStringLiteral(" and estoquepreco.codigo<>''"));
}

bool ImportarEstoquePreco(const QString &empresa, const QString &tabelaCodigo) {
    const QString e = ColocarAspas(empresa), t = ColocarAspas(tabelaCodigo);
    return Executar(QStringLiteral("insert into estoquepreco (empresa,tabelacodigo,codigo,preco,menorpreco) "
                                   "select estoque.empresa,") +
                    t + QStringLiteral(",estoque.codigo,estoque.precovenda,estoque.precominimo from estoque where "
                                       "estoque.empresa=") +
                    e + QStringLiteral(" and not exists (select 1 from estoquepreco p where p.tabelacodigo=") + t +
                    QStringLiteral(" and p.codigo=estoque.codigo and p.empresa=") + e + QStringLiteral(")"));
}

namespace {

// A click on the label toggles its check box.
class CliqueAlterna : public QObject {
public:
    explicit CliqueAlterna(QCheckBox *caixa) : QObject(caixa), m_caixa(caixa) {}
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() == QEvent::MouseButtonRelease) m_caixa->toggle();
        return QObject::eventFilter(objeto, evento);
    }

private:
    QCheckBox *m_caixa;
};

QLineEdit *Edicao(TTabelasAdmin &e, const char *nome) { return e.findChild<QLineEdit *>(QString::fromLatin1(nome)); }

void SelecionarColuna(QTableView *grade, const QString &coluna) {
    auto *m = qobject_cast<sql::DatasetModel *>(grade->model());
    const int c = m ? m->columnOf(coluna) : -1;
    if (c >= 0) grade->setCurrentIndex(m->index(qMax(0, grade->currentIndex().row()), c));
}

// The current price table's company and code; false (with the message) when either is empty.
// The message sent to the grid ends the handler (EAbort).
bool TabelaPreenchida(TTabelasAdmin &e, bool selecionar) {
    sql::Dataset *ds = e.Dados->TabGen;
    // The user is sent to the tables' grid where it has a row to type into; else the caret goes
    // back to the input he was in.
    QWidget *grade = e.Grid1->isVisible() && e.Grid1->isEnabled() && e.Grid1->currentIndex().isValid()
                         ? static_cast<QWidget *>(e.Grid1)
                         : e.focusWidget();
    if (!ds->Active() || ds->IsEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", nenhuma tabela de preço selecionada !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho, grade);
        return false;
    }
    const struct {
        const char *coluna, *texto;
    } checagens[] = {{"Empresa", ", empresa não pode ficar em branco !!!"},
                     {"TabelaCodigo", ", código da tabela não pode ficar em branco !!!"}};
    for (const auto &c : checagens) {
        const sql::Field *f = ds->Active() ? ds->FindField(QString::fromLatin1(c.coluna)) : nullptr;
        if (f && !f->AsString().trimmed().isEmpty()) continue;
        if (selecionar) SelecionarColuna(e.Grid1, QString::fromLatin1(c.coluna));
        MostrarMensagem(ApelidoUsuario + QString::fromUtf8(c.texto), QStringLiteral("Atenção"), QStringLiteral("ERRO"),
                        Cor::Vermelho, grade);
        return false;
    }
    return true;
}

bool Perguntar(const QString &texto) {
    return MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) ==
           QLatin1String("SIM");
}

QString Coluna(TTabelasAdmin &e, const char *coluna) {
    const sql::Field *f = e.Dados->TabGen->FindField(QString::fromLatin1(coluna));
    return f ? f->AsString().trimmed() : QString();
}

// After a tool: the items read again, the focus on them.
void Concluir(TTabelasAdmin &e, bool escrito) {
    if (escrito) e.Dados->RecarregarDetalhe(*e.Dados->TabGen, true);
    FocarCampo(e.DbgQuery, QString());
}

// The percentage typed, a negative one corrected in its edit. Only a correction is written back:
// text set on the edit counts as changed, and leaving it later would run the change unasked.
// False when the edit holds what its kind refused as it was typed: no price changes on it.
bool LerPercentual(TTabelasAdmin &e, double &percentual) {
    QLineEdit *ed = Edicao(e, "EdAjustePreco");
    QString texto = ed->text(), lido, motivo;
    if (const sql::TipoEntrada *tipo = sql::TipoDe(ed); tipo && !sql::LerPeloTipo(*tipo, texto, lido, motivo))
        return false;
    percentual = PercentualAjuste(texto);
    if (texto != ed->text()) ed->setText(texto);
    return true;
}

// Leaving the percentage: the change of every price of the table.
void AjustePrecoExit(TTabelasAdmin &e) {
    double percentual = 0;
    if (!LerPercentual(e, percentual) || !TabelaPreenchida(e, false)) return;
    bool escrito = false;
    if (Perguntar(QStringLiteral(", deseja ajustar preço de venda em todos os produtos desta tabela ?")))
        escrito = AjustarPrecosPercentual(Coluna(e, "TabelaCodigo"), percentual,
                                          Edicao(e, "EdAjustePrecoSinal")->text() != QLatin1String("+"));
    Concluir(e, escrito);
}

void AjusteSigaClick(TTabelasAdmin &e) {
    double digitado = 0;
    if (!LerPercentual(e, digitado) || !TabelaPreenchida(e, true)) return;
    bool escrito = false;
    const QString tabela = Coluna(e, "TabelaCodigo");
    if (e.findChild<QCheckBox *>(QStringLiteral("CkMargemLucro"))->isChecked()) {
        if (Perguntar(QStringLiteral(", deseja ajustar preço de venda em todos os produtos em função da margem de lucro "
                                     "x o preço de custo ?")))
            escrito = AjustarPrecosMargem(tabela);
    } else if (Perguntar(QStringLiteral(", deseja ajustar preço de venda em todos os produtos calculando o preço de "
                                        "custo x % de ajuste ?"))) {
        const double percentual = ConverterTextoReal(Coluna(e, "ajustepercentual"));
        if (!(percentual > 0)) {
            SelecionarColuna(e.Grid1, QStringLiteral("ajustepercentual"));
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", % de ajuste não pode ficar em branco !!!"),
                            QStringLiteral("Responda-me"), QStringLiteral("ERRo"), Cor::Vermelho);
            FocarCampo(e.Grid1, QString());
            return;
        }
        escrito = AjustarPrecosCusto(tabela, percentual);
    }
    Concluir(e, escrito);
}

void ImportarAuxClick(TTabelasAdmin &e) {
    if (!TabelaPreenchida(e, false)) return;
    bool escrito = false;
    if (Perguntar(QStringLiteral(", deseja importar o cadastro de estoque para essa tabela ?")))
        escrito = ImportarEstoquePreco(Coluna(e, "Empresa"), Coluna(e, "TabelaCodigo"));
    Concluir(e, escrito);
}

void MontarPainelPreco(TTabelasAdmin &e) {
    auto *painel = new QWidget(e.Panel1);
    painel->setObjectName(QStringLiteral("PnAjustarPreco"));
    auto *l = new QHBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    auto *rotulo = new QLabel(QStringLiteral("% ajuste preço"), painel);
    rotulo->setObjectName(QStringLiteral("Label199"));
    auto *ajuste = new QLineEdit(QStringLiteral("0,00"), painel);
    ajuste->setObjectName(QStringLiteral("EdAjustePreco"));
    ajuste->setMaximumWidth(70);
    auto *sinal = new QLineEdit(QStringLiteral("+"), painel);
    sinal->setObjectName(QStringLiteral("EdAjustePrecoSinal"));
    sinal->setMaximumWidth(24);
    sql::DefinirTipo(ajuste, sql::TipoEntrada::Taxa(2));
    sql::DefinirTipo(sinal, sql::TipoEntrada::Lista({QStringLiteral("+"), QStringLiteral("-")}));
    // How much the prices change, not a value kept anywhere.
    ui::NaoSaoDados(ajuste);
    ui::NaoSaoDados(sinal);
    auto *margem = new QCheckBox(painel);
    margem->setObjectName(QStringLiteral("CkMargemLucro"));
    auto *lbMargem = new QLabel(QStringLiteral("em função da margem de lucro"), painel);
    lbMargem->setObjectName(QStringLiteral("LbMargemLucro"));
    auto *siga = new QPushButton(QStringLiteral("Siga"), painel);
    siga->setObjectName(QStringLiteral("BtAjusteSiga"));
    siga->setToolTip(QStringLiteral("Ajusta o preço de venda pelo % x Preço de custo"));
    for (QWidget *w : {static_cast<QWidget *>(rotulo), static_cast<QWidget *>(ajuste), static_cast<QWidget *>(sinal),
                       static_cast<QWidget *>(margem), static_cast<QWidget *>(lbMargem), static_cast<QWidget *>(siga)})
        l->addWidget(w);
    auto *importar = new QPushButton(QStringLiteral("Importar"), e.Panel1);
    importar->setObjectName(QStringLiteral("BtImportarAux"));
    importar->setToolTip(QStringLiteral("Importar cadastro de estoque"));
    auto *barra = static_cast<QHBoxLayout *>(e.Panel1->layout());
    barra->insertWidget(barra->count() - 1, painel);
    barra->insertWidget(barra->count() - 1, importar);
    // The adjustment moves the focus to the detail grid: Enter must not run it a second time.
    ui::AoConfirmar(ajuste, &e, [&e] { AjustePrecoExit(e); });
    ui::AoConfirmar(sinal, &e, [sinal, ajuste] {
        sinal->setText(SinalAjuste(sinal->text()));
        FocarCampo(ajuste, QString());
    });
    QObject::connect(siga, &QPushButton::clicked, &e, [&e] { AjusteSigaClick(e); });
    QObject::connect(importar, &QPushButton::clicked, &e, [&e] { ImportarAuxClick(e); });
    lbMargem->installEventFilter(new CliqueAlterna(margem));
}

}  // namespace

void MostrarFerramentasPreco(TTabelasAdmin &e) {
    if (!e.Panel1->findChild<QWidget *>(QStringLiteral("PnAjustarPreco"))) MontarPainelPreco(e);
    e.Panel1->findChild<QWidget *>(QStringLiteral("PnAjustarPreco"))->show();
    e.Panel1->findChild<QWidget *>(QStringLiteral("BtImportarAux"))->show();
}

}  // namespace zv
