// The detail rows of the editor's current main row (survey questions, price-table items, the
// raw materials and processes of a kit, the account plans of a centre, the programmes of an
// inspection): reloaded when the main row changes, guarded and seeded when a row is added, and
// tidied after a kit's detail row is saved or deleted.
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/ganchosbanco.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace zv {

QString OrdemCampoDetalhe = QStringLiteral("secundario");
int OrdemColunaDetalhe = 0;

namespace {

QString Texto(const sql::Dataset *ds, const char *coluna) {
    const sql::Field *f = ds && ds->Active() ? ds->FindField(QString::fromUtf8(coluna)) : nullptr;
    return f ? f->AsString() : QString();
}

void Definir(sql::Dataset &ds, const char *coluna, const QVariant &valor) {
    if (sql::Field *f = ds.FindField(QString::fromUtf8(coluna))) f->SetValue(valor);
}

// Columns of prisec the account plans may be ordered by: its own, or the calculated accounting
// code, which is ccustos' code of the plan.
QString OrdemPrisec() {
    static const QStringList colunas{QStringLiteral("recno"), QStringLiteral("principal"), QStringLiteral("secundario"),
                                     QStringLiteral("id_centroresultado"), QStringLiteral("id_planoconta"),
                                     QStringLiteral("empresa")};
    const QString campo = OrdemCampoDetalhe.toLower();
    if (campo == QLatin1String("codigocontabil")) return QStringLiteral("ccustos.codigo");
    return QStringLiteral("prisec.") + (colunas.contains(campo) ? campo : QStringLiteral("secundario"));
}

}  // namespace

// The detail statement of the main row, or none when the dataset has no detail.
QString TTabela::SqlDetalhe(sql::Dataset &principal, sql::Dataset *&destino) const {
    const auto q = [&principal](const char *coluna) { return ColocarAspas(Texto(&principal, coluna)); };
    destino = AuxGen;
    if (&principal == TabGen) {
        const QString tabela = TabelaDoDataset(principal);
        if (tabela == QLatin1String("pesquisaper"))
            return QStringLiteral("select * from pesquisaperdet where id_pergunta=") + q("recno") +
                   QStringLiteral(" order by recno");
        if (tabela == QLatin1String("estoquepreco"))
            return QStringLiteral("select *,descricao as descricaoestoque from estoquepreco where tabelacodigo=") +
                   q("tabelacodigo") + QStringLiteral(" and codigo<>''");
        if (tabela == QLatin1String("kitprima") || tabela == QLatin1String("kitprocesso"))
            return QStringLiteral("select * from ") + tabela + QStringLiteral(" where  codigoproduto=") +
                   q("codigoproduto") + QStringLiteral(" and  empresa=") + q("empresa") +
                   (tabela == QLatin1String("kitprocesso") ? QStringLiteral(" and qtde is not null") : QString());
        return QString();
    }
    if (&principal == SindicatoDsst) {
        destino = SindicatoDstPrg;
        return QStringLiteral("select * from sindicatodsstprg where dsst=") + q("recno");
    }
    if (&principal == ccustop) {
        destino = AuxPrisec;
        // The plans of this centre only, also when ordered by their accounting code.
        return QStringLiteral("select prisec.* from prisec left join ccustos on ccustos.descricao=prisec.secundario "
                              "where prisec.principal=") +
               q("descricao") + QStringLiteral(" order by ") + OrdemPrisec();
    }
    return QString();
}

void TTabela::RecarregarDetalhe(sql::Dataset &principal, bool sempre) {
    if (!principal.Active() || principal.State() == sql::DatasetState::Inactive) return;
    sql::Dataset *destino = nullptr;
    QString sql = SqlDetalhe(principal, destino);
    if (sql.isEmpty() || !destino || !ZvDb) return;
    if (principal.IsEmpty()) sql += QStringLiteral(" limit 0");  // no main row, no details
    // Before and after a scroll within the same main row the detail stays as it is.
    if (!sempre && destino->Active() && destino->Sql() == sql) return;
    if (sql::EmEdicao(destino)) destino->Cancel();
    if (!AbreSql(*destino, &ZvDb->Rede, sql)) return;
    if (!Editor || !Editor->DbgQuery || Editor->DatasetDetalhe() != destino) return;
    Editor->FormatarTitulosTema(Editor->DbgQuery, destino == AuxPrisec ? OrdemColunaDetalhe : 0);
}

void TTabela::AuxAntesIncluir(sql::Dataset &ds) {
    if (!Editor || Editor->BtIncluirAux->isHidden() || !Editor->BtIncluirAux->isEnabled()) Abortar();
    if (&ds == AuxGen && TabelaDoDataset(ds) == QLatin1String("kitprima") && !ds.IsEmpty() &&
        Texto(&ds, "empresabaixa").trimmed().isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" empresa não pode ficar em branco !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("OK"), Cor::Vermelho, Editor->DbgQuery);
        Abortar();
    }
}

// A detail row changes and goes only with the right its button shows, whatever key or click
// started it (a cell typed into, Enter, Delete).
void TTabela::AuxAntesEditar(sql::Dataset &) {
    if (Editor && !Editor->BtAlterarAux->isHidden() && Editor->BtAlterarAux->isEnabled()) return;
    MostrarMensagem(ApelidoUsuario + QStringLiteral(" você não tem direito a alterar este arquivo, operação abortada !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, Editor ? Editor->DbgQuery : nullptr);
    Abortar();
}

void TTabela::AuxAntesExcluir(sql::Dataset &) {
    if (Editor && !Editor->BtExcluirAux->isHidden() && Editor->BtExcluirAux->isEnabled()) return;
    MostrarMensagem(ApelidoUsuario + QStringLiteral(" você não tem direito a excluir este arquivo, operação abortada !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, Editor ? Editor->DbgQuery : nullptr);
    Abortar();
}

void TTabela::AuxDepoisIncluir(sql::Dataset &ds) {
    if (&ds == AuxPrisec) {
        if (Editor && Editor->DatasetGrade() == ccustop) {
            Definir(ds, "principal", Texto(ccustop, "descricao"));
            Definir(ds, "id_centroresultado", Texto(ccustop, "id_centroresultado"));
        }
        return;
    }
    const QString tabela = TabelaDoDataset(ds);
    if (tabela == QLatin1String("pesquisaperdet")) {
        Definir(ds, "id_pergunta", Texto(TabGen, "recno"));
        // The question is typed in its memo; the row stays open for it.
        if (Editor && Editor->MemoAux1) Editor->MemoAux1->setFocus();
        Abortar();
    } else if (tabela == QLatin1String("estoquepreco")) {
        Definir(ds, "tabelacodigo", Texto(TabGen, "tabelacodigo"));
        Definir(ds, "empresa", Texto(TabGen, "empresa"));
    } else if (tabela == QLatin1String("kitprima")) {
        Definir(ds, "empresa", Texto(TabGen, "empresa"));
        Definir(ds, "codigoproduto", Texto(TabGen, "codigoproduto"));
        Definir(ds, "empresabaixa",
                UltimaEmpresaBaixa.trimmed().isEmpty() ? Texto(TabGen, "empresa") : UltimaEmpresaBaixa);
    } else if (tabela == QLatin1String("kitprocesso")) {
        Definir(ds, "empresa", Texto(TabGen, "empresa"));
        Definir(ds, "codigoproduto", Texto(TabGen, "codigoproduto"));
        Definir(ds, "qtde", 1);
    }
}

void TTabela::AuxDepoisExcluir(sql::Dataset &ds) { Gravado(ds); }

// After a kit's detail row is saved or deleted: the kit's own rows without a raw material (or
// process quantity) go, such as the row that started the kit in the main grid. Only this kit's:
// other stations may be starting kits of their own at the same time.
void TTabela::GravadoKit(sql::Dataset &ds, const QString &tabela) {
    const bool principalDoKit = TabelaDoDataset(*TabGen) == tabela && TabGen->Active() && !TabGen->IsEmpty();
    const sql::Dataset *kit = principalDoKit ? TabGen : &ds;
    const QString empresa = Texto(kit, "empresa"), produto = Texto(kit, "codigoproduto");
    if (tabela == QLatin1String("kitprima") && ds.Active() && !ds.IsEmpty())
        UltimaEmpresaBaixa = Texto(&ds, "empresabaixa");
    if (!ZvDb || produto.isEmpty()) return;
    const QString vazio = tabela == QLatin1String("kitprima") ? QStringLiteral("codigo='' or codigo is null")
                                                              : QStringLiteral("qtde is null");
    QSqlQuery q(ZvDb->Rede.BancoSql());
    q.prepare(QStringLiteral("delete from ") + tabela + QStringLiteral(" where codigoproduto=? and empresa=? and (") +
              vazio + QLatin1Char(')'));
    q.addBindValue(produto);
    q.addBindValue(empresa);
    if (!q.exec()) {
        GravarLogBanco(QStringLiteral("Kit"), tabela + QStringLiteral(" ") + empresa + QStringLiteral(" ") + produto +
                                                 QStringLiteral(": ") + q.lastError().text());
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o item foi gravado, mas a linha sem código do kit não pôde ser "
                                                        "removida: ") +
                            q.lastError().text(),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    }
    if (!principalDoKit) return;
    // The main grid again, on the same kit (its starting row may be the one just removed), and
    // the detail on the row just written.
    const QVariant item = ds.Active() && !ds.IsEmpty() && ds.FindField(QStringLiteral("recno"))
                              ? ds.FindField(QStringLiteral("recno"))->Value()
                              : QVariant();
    if (!TabGen->Refresh()) return;
    if (Texto(TabGen, "empresa") != empresa || Texto(TabGen, "codigoproduto") != produto)
        TabGen->Locate(QStringLiteral("empresa;codigoproduto"), QVariantList{empresa, produto});
    RecarregarDetalhe(*TabGen, true);
    if (item.isValid() && AuxGen->Active() && !AuxGen->IsEmpty()) AuxGen->Locate(QStringLiteral("recno"), item);
}

}  // namespace zv
