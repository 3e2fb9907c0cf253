// The copy of a raw-material kit to another product: the clone panel of the table editor and
// the write, which leaves the destination either with all the source's components or as it was.
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/funcoesform.h"
#include "core/listas.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/entradatipada.h"
#include "platform/sql/field.h"
#include "tables/ferramentasproduto.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace zv {

// Clones the component rows of one product's kit in kitprima to another product, from a panel
// built once inside the table editor. PrepararClonarKit builds it; ClonarClick opens it for the
// current main row, ClonePesquisaClick fills in a destination through the product chooser below,
// and SigaClonarClick checks the input, asks for confirmation and calls ClonarKitPrima. The
// handlers share no variables of their own: they find the edits by object name under PnClonar and
// read the source from the current row of TabGen, so the panel must exist before any of them runs.
std::function<QString(const QString &, const QString &, const QString &, const QString &)> EscolherProdutoKit;

namespace {


QString Real(const QVariant &valor) { return ConverterRealSql(valor.toDouble()); }

}  // namespace

// Everything is read before anything is written: the source rows become finished insert statements
// and the destination's rows a list of recnos. With no source rows the write would only delete the
// destination's kit and still report success, so the caller must first see that the source has
// items, as SigaClonarClick does.
bool ClonarKitPrima(const QString &empresaOrigem, const QString &produtoOrigem, const QString &empresaDestino,
                    const QString &produtoDestino) {
    // The values are taken by position further down: 1 is codigo, 2 qtde, 3 empresabaixa and 4
    // precocusto. A column added to this select must keep those places. Sorting by recno inserts
    // the copies in the order of the source rows.
    QSqlQuery fonte;
    if (!AbreSql(fonte, Rede(),
                 QStringLiteral("select codigoproduto,codigo,qtde,empresabaixa,precocusto from kitprima  where "
                                "codigoproduto=") +
                     ColocarAspas(produtoOrigem) + QStringLiteral(" and  empresa=") + ColocarAspas(empresaOrigem) +
                     QStringLiteral(" order by recno")))
        return false;
    QStringList insercoes;
    // Only the company and the product change; they are the same for each copy, so they sit in the
    // shared prefix and the loop appends the four remaining values.
    const QString prefixo = QStringLiteral("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) "
                                           "VALUES (") +
                            ColocarAspas(empresaDestino) + QLatin1Char(',') + ColocarAspas(produtoDestino) + QLatin1Char(',');
    while (fonte.next())
        insercoes << prefixo + ColocarAspas(fonte.value(1).toString()) + QLatin1Char(',') + Real(fonte.value(2)) +
                         QLatin1Char(',') + ColocarAspas(fonte.value(3).toString()) + QLatin1Char(',') +
                         Real(fonte.value(4)) + QLatin1Char(')');
    // The destination's present rows, removed only once every copy is in: on an engine without
    // transactions a failure then leaves the old kit, never a part of the new one.
    const QString destino = QStringLiteral(" from kitprima where empresa=") + ColocarAspas(empresaDestino) +
                            QStringLiteral(" and codigoproduto=") + ColocarAspas(produtoDestino);
    // The recnos are noted before the first insert, because afterwards old and new rows carry the
    // same company and product and only recno tells them apart.
    QSqlQuery antigos;
    if (!AbreSql(antigos, Rede(), QStringLiteral("select recno") + destino)) return false;
    QStringList recnos;
    while (antigos.next()) recnos << QString::number(antigos.value(0).toLongLong());
    const QString lista = recnos.join(QLatin1Char(','));
    // Suppose the destination holds recnos 7 and 9. The inserts run first; if all succeed, the
    // last delete removes "recno in (7,9)" and the copies remain.
    return ExecutaTransacao(Rede(), [&] {
        for (const QString &sql : insercoes) {
            if (ExecutaSql(sql, Rede(), true)) continue;
            // A failed insert undoes the copies already made: with old rows 7 and 9 it deletes
            // "recno not in (7,9)". If the destination had no rows, the delete has no recno
            // condition, since each row found there is then a copy. Its own result is not looked
            // at, because the clone has failed either way.
            ExecutaSql(QStringLiteral("delete") + destino +
                           (lista.isEmpty() ? QString() : QStringLiteral(" and recno not in (") + lista + QLatin1Char(')')),
                       Rede(), true);
            return false;
        }
        // Without old rows there is nothing to remove, and an empty "in ()" would be a syntax
        // error in SQL, so the delete is skipped.
        return lista.isEmpty() ||
               ExecutaSql(QStringLiteral("delete") + destino + QStringLiteral(" and recno in (") + lista + QLatin1Char(')'),
                          Rede(), true);
    });
}

namespace {

template <typename T>
T *Filho(TTabelasAdmin &e, const char *nome) {
    // The search goes through all descendants of PnClonar and gives null for an unknown name or
    // another widget type. The callers use the result unchecked, so a name changed in
    // MontarPainelClonar must be changed in them too.
    return e.PnClonar->findChild<T *>(QString::fromLatin1(nome));
}

QString Atual(TTabelasAdmin &e, const char *coluna) {
    const sql::Field *f = e.Dados->TabGen->FindField(QString::fromLatin1(coluna));
    // A column the dataset lacks reads as an empty string, the same as an empty value.
    return f ? f->AsString() : QString();
}

bool EhKitPrima(TTabelasAdmin &e) { return TTabela::TabelaDoDataset(*e.Dados->TabGen) == QLatin1String("kitprima"); }

void Recusar(const QString &texto, const QString &titulo = QStringLiteral("Atenção")) {
    MostrarMensagem(ApelidoUsuario + texto, titulo, QStringLiteral("ERRO"), Cor::Vermelho);
}

void ClonarClick(TTabelasAdmin &e) {
    sql::Dataset *ds = e.Dados->TabGen;
    // When the grid shows a dataset other than TabGen, such as one of the other main tables, the
    // click does nothing.
    if (e.DatasetGrade() != ds) return;
    if (!ds->Active() || ds->IsEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", nao existem itens nesta tabela para clonar !!!"),
                        QStringLiteral("Informativo"), QStringLiteral("OK"), Cor::Vermelho);
        FocarCampo(e.Grid1, QString());
        return;
    }
    // The test comes after the empty-table message, so that message appears for other tables as
    // well, while the panel opens only for kitprima.
    if (!EhKitPrima(e)) return;
    // The current row's company is proposed as the destination, and the code and description of an
    // earlier clone are cleared so that they cannot be confirmed by mistake.
    Filho<QLineEdit>(e, "EdClonarEmpresa")->setText(Atual(e, "empresa"));
    Filho<QLineEdit>(e, "EdClonarCodigo")->clear();
    Filho<QLineEdit>(e, "EdClonarDescricao")->clear();
    e.MostrarFlutuante(e.PnClonar, Filho<QLineEdit>(e, "EdClonarCodigo"));
}

void ClonePesquisaClick(TTabelasAdmin &e) {
    // The chooser is a replaceable function; while none is assigned, the search button does
    // nothing.
    if (!EscolherProdutoKit) return;
    const QString empresa = Filho<QLineEdit>(e, "EdClonarEmpresa")->text();
    const QString condicao = QStringLiteral("(tipoproduto=") + ColocarAspas(QStringLiteral("Matéria Prima")) +
                             QStringLiteral(" or tipoproduto=") + ColocarAspas(QStringLiteral("Serviço")) +
                             QStringLiteral(" or tipoproduto=") + ColocarAspas(QStringLiteral("Produto")) + QLatin1Char(')');
    const QString codigo = EscolherProdutoKit(empresa, NomeModulo.text(), condicao, QStringLiteral("N"));
    // An empty code means that no product was chosen, and the edits keep what they had.
    if (codigo.isEmpty()) return;
    if (codigo == Atual(e, "CodigoProduto")) {
        Recusar(QStringLiteral(", não é possivel clonar um produto para ele mesmo !!!"));
        FocarCampo(Filho<QLineEdit>(e, "EdClonarCodigo"), QString());
        return;
    }
    Filho<QLineEdit>(e, "EdClonarCodigo")->setText(codigo);
    // The description is looked up by code and company together, the two values being joined by
    // semicolons in the same order as the two field names.
    Filho<QLineEdit>(e, "EdClonarDescricao")
        ->setText(BuscaCamposSql(QStringLiteral("estoque"), Rede(), QStringLiteral("codigo;empresa"),
                                 codigo + QLatin1Char(';') + empresa, QStringLiteral("descricao")));
}

void SigaClonarClick(TTabelasAdmin &e) {
    if (!EhKitPrima(e)) return;
    sql::Dataset *ds = e.Dados->TabGen;
    const QString descricao = Atual(e, "DescricaoVirtual");
    // AuxGen holds the detail rows, that is, the kit's components, whereas TabGen supplies the row
    // that identifies the kit.
    sql::Dataset *itens = e.Dados->AuxGen;
    if (!itens->Active() || itens->IsEmpty()) {
        Recusar(QStringLiteral(", não existem itens relacionado a [ ") + descricao + QStringLiteral(" ] para clonar !!!"));
        e.SaidaFiltrarClick();
        FocarCampo(e.DbgQuery, QString());
        return;
    }
    QLineEdit *codigo = Filho<QLineEdit>(e, "EdClonarCodigo");
    if (codigo->text().trimmed().isEmpty()) {
        Recusar(QStringLiteral(", defina primeiro o produto destino !!!"));
        FocarCampo(codigo, QString());
        return;
    }
    // A product or a company that is none is refused, in its own words, before anything is cloned.
    if (!sql::ConferirEntrada(codigo) || !sql::ConferirEntrada(Filho<QLineEdit>(e, "EdClonarEmpresa"))) return;
    const QString empresa = Filho<QLineEdit>(e, "EdClonarEmpresa")->text();
    // Both product and company must match for a refusal, so the same product can be cloned to
    // another company.
    if (codigo->text() == Atual(e, "CodigoProduto") && empresa == Atual(e, "Empresa")) {
        Recusar(QStringLiteral(", não é possivel clonar um produto para ele mesmo !!!"));
        FocarCampo(codigo, QString());
        return;
    }
    if (MostrarMensagem(ApelidoUsuario + QStringLiteral(", deseja clonar [ ") + descricao + QStringLiteral(" ] para [ ") +
                            (empresa.isEmpty() ? QStringLiteral("Todas") : empresa) + QStringLiteral(" ] ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) != QLatin1String("SIM"))
        return;
    // The panel is hidden only after the confirmation; each refusal that concerns the destination
    // leaves it open for correction.
    e.PnClonar->hide();
    // The recno is kept before the write because Refresh reloads the main rows, and Locate then
    // needs it to return to the row the user was on.
    const QVariant recno = ds->FieldByName(QStringLiteral("recno"))->Value();
    if (ClonarKitPrima(Atual(e, "Empresa"), Atual(e, "CodigoProduto"), empresa, codigo->text()))
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", clonagem para o produto realizada com sucesso!!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Verde);
    else
        Recusar(QStringLiteral(", a clonagem não foi concluída, o produto destino ficou como estava !!!"));
    ds->Refresh();
    ds->Locate(QStringLiteral("recno"), recno);
}

// Runs once per editor: a second run would add a second page and connect BtClonar twice, so that
// one click would open the panel twice.
void MontarPainelClonar(TTabelasAdmin &e) {
    auto *pagina = new QWidget(e.PnClonar);
    pagina->setObjectName(QStringLiteral("PgKitPrima"));
    auto *g = new QGridLayout(pagina);
    auto *lbCodigo = new QLabel(QStringLiteral("Código do produto que deve clonar todos os itens do kit"), pagina);
    g->addWidget(lbCodigo, 0, 0, 1, 3);
    // The object name given here is the key by which Filho finds the edit later.
    const auto edicao = [pagina](const char *nome) {
        auto *ed = new QLineEdit(pagina);
        ed->setObjectName(QString::fromLatin1(nome));
        return ed;
    };
    auto *pesquisa = new QPushButton(QStringLiteral("..."), pagina);
    pesquisa->setObjectName(QStringLiteral("BtClonePesquisa"));
    g->addWidget(pesquisa, 1, 0);
    // Each label names its edit, in the refusals too.
    const auto rotulado = [&](const char *legenda, const char *nome) {
        auto *rotulo = new QLabel(QString::fromUtf8(legenda), pagina);
        QLineEdit *ed = edicao(nome);
        rotulo->setBuddy(ed);
        return std::pair{rotulo, ed};
    };
    QLineEdit *codigo = edicao("EdClonarCodigo");
    lbCodigo->setBuddy(codigo);
    g->addWidget(codigo, 1, 1);
    const auto [lbEmpresa, empresa] = rotulado("Empresa", "EdClonarEmpresa");
    g->addWidget(lbEmpresa, 2, 0);
    g->addWidget(empresa, 2, 1);
    const auto [lbDescricao, descricao] = rotulado("Descrição do produto", "EdClonarDescricao");
    g->addWidget(lbDescricao, 3, 0);
    g->addWidget(descricao, 3, 1, 1, 2);
    // Filho already finds the edits although the page joins the layout only further down, because
    // they are children of pagina and pagina was created with PnClonar as its parent.
    Filho<QLineEdit>(e, "EdClonarDescricao")->setReadOnly(true);
    // The destination is a product of the stock and a company of the register (empty: every one).
    sql::DefinirTipo(Filho<QLineEdit>(e, "EdClonarCodigo"), ConsultaTabela(QStringLiteral("estoque"), QStringLiteral("codigo")));
    sql::DefinirTipo(Filho<QLineEdit>(e, "EdClonarEmpresa"), ConsultaTabela(QStringLiteral("empresa"), QStringLiteral("descricao")));
    sql::DefinirTipo(Filho<QLineEdit>(e, "EdClonarDescricao"), sql::TipoEntrada::Texto(80));  // the product's, shown
    auto *siga = new QPushButton(QStringLiteral("Siga"), pagina);
    siga->setObjectName(QStringLiteral("BtSigaClonar"));
    siga->setToolTip(QStringLiteral("Executar"));
    auto *saida = new QPushButton(QStringLiteral("Esc"), pagina);
    saida->setObjectName(QStringLiteral("BtSaidaClonar"));
    saida->setToolTip(QStringLiteral("Saída"));
    g->addWidget(siga, 4, 1);
    g->addWidget(saida, 4, 2);
    e.PnClonar->layout()->addWidget(pagina);
    e.LbClonar->setText(QStringLiteral(" Clonar"));
    // The editor is the context object of the four connections, so Qt drops them when it is
    // destroyed and the captured reference is not used after that.
    QObject::connect(pesquisa, &QPushButton::clicked, &e, [&e] { ClonePesquisaClick(e); });
    QObject::connect(siga, &QPushButton::clicked, &e, [&e] { SigaClonarClick(e); });
    QObject::connect(saida, &QPushButton::clicked, &e, [&e] { e.SaidaFiltrarClick(); });
    QObject::connect(e.BtClonar, &QPushButton::clicked, &e, [&e] { ClonarClick(e); });
    e.BtClonar->setToolTip(QStringLiteral("Clonar registro"));
}

}  // namespace

void PrepararClonarKit(TTabelasAdmin &e) {
    // The page's object name serves as the mark that the panel is built, which makes repeated
    // calls harmless.
    if (!e.PnClonar->findChild<QWidget *>(QStringLiteral("PgKitPrima"))) MontarPainelClonar(e);
}

}  // namespace zv
