// Entry points of the finance tables other than the bank accounts: banks, the balance view,
// the chart of accounts and the result centres, apportionment, borderô, payment methods,
// collection occurrences, the dollar rate and the cash envelopes.
#include "core/direitos.h"
#include "base/funcoestexto.h"
#include "core/tabelasmaquina.h"
#include "platform/sql/ligacaograde.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "tables/entradas_financeiro.h"
#include "tables/ferramentas_admin.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtCore/QEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

namespace zv {

namespace {

// Opens the finance tables in the shared admin window and supplies small steps that the fiscal
// entry points also use. An entry function calls Geral first, sets buttons, pages and filter
// sheet, then binds a dataset to the grid. The plain tables do this through AbrirPrincipal on the
// general dataset TabGen; the balance, the result centres, the apportionment and the borderô call
// DefineTabela with datasets of their own. What the window must show from the start has to be set
// before that call, because a modal window holds it until closed.
const QString M = QStringLiteral("M");

void EditarBanco(TTabelasAdmin &e) {
    e.Geral();
    BotoesPorDireitos(e, {{'E', "CprExcluirBanco"}, {'I', "CprIncluirBanco"}, {'P', "CprImprimirBanco"},
                          {'A', "CprAlterarBanco"}});
    PaginaMemo(e, e.PgMemo, e.DbMemo, QStringLiteral("Observação para Boleto"), QStringLiteral("instrucao"));
    e.AlinharPaginas(false, 20);
    // The mode is fixed to M: this function receives none, since the registration drops the
    // caller's.
    AbrirPrincipal(e, QStringLiteral("select * from banco order by descricao"), QStringLiteral("Tabela de bancos"), M,
                   QStringLiteral("banco"));
}

// The station's balance work table, as something else filled it; read only.
void EditarSaldo(TTabelasAdmin &e, const QString &titulo) {
    e.Geral();
    // The save button goes off with the other three, and NoEditTriggers below also stops the user
    // from typing straight into a cell.
    for (QPushButton *b : {e.BtExcluir, e.BtIncluir, e.BtEditar, e.BtGravar}) b->setEnabled(false);
    e.BtImprimir->setEnabled(VerificarDireito(QStringLiteral("CprImprimirSaldo"), false));
    e.Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    e.PintorGrade = QStringLiteral("DrawSaldo");
    // The work table's name is the station's own; anything else never reaches the statement.
    const QString tabela = NomeSqlValido(TabelaTempSaldo) ? TabelaTempSaldo : QStringLiteral("tempsaldo");
    // A table name cannot be a bound parameter, so it is joined into the text; this is why it must
    // pass the name check first or give way to tempsaldo.
    e.Dados->Saldo->SetSql(QStringLiteral("select * from ") + tabela + QStringLiteral(" order by clienteconta"));
    // For this key the string argument is the end of the title and not a mode: "Maio" gives "Saldo
    // de Conta Bancária Maio".
    e.DefineTabela(e.Dados->Saldo, e.Fonte(e.Dados->Saldo), QStringLiteral("Saldo de Conta Bancária ") + titulo, M,
                   QString(), QString(), 0);
}

void EditarCcustoS(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    BotoesPorDireitos(e, {{'E', "CprExcluirCSecundario"}, {'I', "CprIncluirCSecundario"},
                          {'P', "CprImprimirCSecundario"}, {'A', "CprAlterarcSecundario"}});
    e.BtFiltro->setEnabled(true);
    e.CbTipoListagem->addItems({QStringLiteral("Listagem Plano de Contas"), QStringLiteral("Listagem Plano de Contas(Analítica)")});
    e.CbTipoListagem->setCurrentIndex(0);
    MostrarFolhaFiltro(e, QStringLiteral("PgPlanoConta"));
    e.ColunaOrdenada = 2;
    // "max" fills the optional last argument, the window state, so it travels with the opening
    // call instead of being set after it.
    AbrirPrincipal(e, QStringLiteral("select * from ccustos order by descricao"), QStringLiteral("Plano de contas"), modo,
                   QStringLiteral("ccustos"), QStringLiteral("max"));
}

void EditarCcustoP(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    e.CbTipoListagem->addItems(
        {QStringLiteral("Listagem Centro de Resultados"), QStringLiteral("Listagem Centro de Resultados(Analítica)")});
    e.CbTipoListagem->setCurrentIndex(0);
    e.BtFiltro->setEnabled(true);
    BotoesPorDireitos(e, {{'E', "CprExcluirCPrincipal"}, {'I', "CprIncluirCPrincipal"}, {'P', "CprImprimirCPrincipal"},
                          {'A', "CprAlterarcPrincipal"}});
    e.BtIncluirAux->setEnabled(VerificarDireito(QStringLiteral("CprIncluirPriSec"), false));
    e.BtExcluirAux->setEnabled(VerificarDireito(QStringLiteral("CprExcluirPriSec"), false));
    e.BtAlterarAux->setEnabled(VerificarDireito(QStringLiteral("CprAlterarPriSec"), false));
    // Reads the state the lines above have just set, so it must follow them. Saving serves both
    // inserting and changing: either right enables it, while the right to delete alone does not.
    e.BtSalvarAux->setEnabled(e.BtIncluirAux->isEnabled() || e.BtAlterarAux->isEnabled());
    e.Pg->setTabText(e.Pg->indexOf(e.PgQuery), QStringLiteral("Plano de Contas"));
    // These two are not members of the window: they keep their values after it closes, until
    // something sets them again.
    OrdemCampoDetalhe = QStringLiteral("secundario");
    OrdemColunaDetalhe = 0;
    sql::LigarGrade(e.DbgQuery, e.Fonte(e.Dados->AuxPrisec));
    e.AlinharPaginas(true, 35);
    MostrarFolhaFiltro(e, QStringLiteral("PgCentroResultado"));
    e.ColunaOrdenada = 2;
    // No statement is set here; ccustop is bound with the one it already carries. The key argument
    // is empty too.
    e.DefineTabela(e.Dados->ccustop, e.Fonte(e.Dados->ccustop), QStringLiteral("Centro de Resultado"), modo, QString(),
                   QString(), 0);
    // Only an opening with an empty mode is maximised; with any other, such as M, the function
    // ends here.
    if (!modo.isEmpty()) return;
    e.setWindowState(Qt::WindowMaximized);
}

void EditarMaster(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    // This member takes one right key and a string of button letters, whereas the free function
    // BotoesPorDireitos takes a separate right for each button.
    e.BotoesPorDireito(QStringLiteral("master"), "EIA");
    e.BtFiltro->setEnabled(true);
    AbrirPrincipal(e, QStringLiteral("select * from master order by descricao"), QStringLiteral("Centro Resultado Master"),
                   modo, QStringLiteral("master"));
}

// Deleting an apportionment follows "verrateio", as the finance screens grant it.
void EditarRateio(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    // There is no 'P' pair, so the print button stays as Geral left it.
    BotoesPorDireitos(e, {{'E', "verrateio"}, {'I', "incluirrateio"}, {'A', "alterarrateio"}});
    e.Dados->Rateio->SetSql(QStringLiteral("select * from rateio"));
    e.DefineTabela(e.Dados->Rateio, e.Fonte(e.Dados->Rateio), QStringLiteral("Rateio de Plano de Contas"), modo,
                   QString(), QString(), 0);
}

void EditarBordero(TTabelasAdmin &e) {
    e.Geral();
    e.BtExcluir->setEnabled(true);
    e.BtIncluir->setEnabled(true);
    e.BtImprimir->setEnabled(true);
    e.BtFiltro->setEnabled(true);
    e.BtEditar->setEnabled(true);
    // The size is changed on a copy of the grid's font, then set on both the grid and its header
    // so that the two match at 7 points.
    QFont fonte = e.Grid1->font();
    fonte.setPointSize(7);
    e.Grid1->setFont(fonte);
    e.Grid1->horizontalHeader()->setFont(fonte);
    MostrarFolhaFiltro(e, QStringLiteral("PgBordero"));
    e.Dados->bordero->SetSql(QStringLiteral("select * from bordero"));
    e.DefineTabela(e.Dados->bordero, e.Fonte(e.Dados->bordero), QStringLiteral("Borderô de Recebimentos Parcelados"),
                   QString(), QString(), QString(), 0);
}

void EditarFormaPag(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    BotoesPorDireitos(e, {{'E', "CprExcluirFPagamento"}, {'I', "CprIncluirFPagamento"}, {'P', "CprImprimirFPagamento"},
                          {'A', "CprAlterarFPagamento"}});
    // The instalment split is kept out of the grid; it is edited on the complementary page.
    const std::pair<int, const char *> campos[] = {{0, "qtdediv"}, {1, "p1"}, {2, "p2"}, {3, "p3"},
                                                   {4, "p4"},      {5, "p5"}, {6, "p6"}};
    // The bank accounts use keys 0 to 6 for other columns (0 is qtdediv here, nomecedente there),
    // so the map must be filled at each opening, before the page is laid out.
    for (const auto &[k, nome] : campos) CamposComplementares[k] = QString::fromLatin1(nome);
    // The page needs the open dataset, and a modal window returns only once closed: it is laid
    // out when the window first shows, maximised.
    AoMostrar(e, [&e] {
        e.MontaPaginaComplementar();
        e.setWindowState(Qt::WindowMaximized);
    });
    // The step above must be waiting before this call, which shows the window. Its lambda holds
    // only a reference to the window, but the object carrying it is the window's child and cannot
    // outlive it.
    AbrirPrincipal(e, QStringLiteral("select * from formapag order by descricao"), QStringLiteral("Forma de Pagamento"),
                   modo, QStringLiteral("formapag"));
}

void EditarTabOco(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    for (QPushButton *b : {e.BtExcluir, e.BtIncluir, e.BtImprimir, e.BtEditar}) b->setEnabled(true);
    AbrirPrincipal(e, QStringLiteral("select * from taboco order by ocorrencia"),
                   QStringLiteral("Tabela de Ocorrência de Cobrança"), modo, QStringLiteral("taboco"));
}

void EditarTabOcor(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    e.BotoesPorDireito(QStringLiteral("tabelaocorrencia"), "IEA");
    AbrirPrincipal(e, QStringLiteral("select * from tabocor order by ocorrencia"), QStringLiteral("Tabela de Ocorrência"),
                   modo, QStringLiteral("tabocor"));
}

// The last hundred collection contacts, for reading.
void EditarOcorreuHst(TTabelasAdmin &e) {
    e.Geral();
    PaginaMemo(e, e.PgMemo1, e.DBMemo1, QStringLiteral("Observação"), QStringLiteral("Observacao"));
    e.AlinharPaginas(false, 30);
    // Descending recno with the limit keeps the highest hundred: with records 1 to 250, the grid
    // lists 250 down to 151.
    AbrirPrincipal(e, QStringLiteral("select * from ocorreuhst order by recno desc limit 0,100"),
                   QStringLiteral("Registro de cobranças"), QString(), QStringLiteral("ocorreuhst"));
    e.setWindowState(Qt::WindowMaximized);
}

void EditarDolar(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    BotoesPorDireitos(e, {{'E', "DolarExcluir"}, {'I', "DolarIncluir"}, {'P', "DolarImprimir"}, {'A', "DolarAlterar"}});
    AbrirPrincipal(e, QStringLiteral("select * from dolar order by data desc"), QStringLiteral("Dolar diário"), modo,
                   QStringLiteral("dolar"));
}

}  // namespace

void RegistrarEntradasFinanceiro(QHash<QString, EntradaTabela> &entradas) {
    // Adapts a function without a mode to the two-argument entry type. The pointer is captured by
    // value because f itself is gone once sem returns, while the entry is called much later.
    const auto sem = [](void (*f)(TTabelasAdmin &)) {
        return [f](TTabelasAdmin &e, const QString &) { f(e); };
    };
    // insert replaces the value of a key already in the hash, so each key must be unique across
    // the registering functions that fill the same one.
    entradas.insert(QStringLiteral("banco"), sem(EditarBanco));
    entradas.insert(QStringLiteral("ccustos"), EditarCcustoS);
    entradas.insert(QStringLiteral("centroresultados"), EditarCcustoP);
    entradas.insert(QStringLiteral("master"), EditarMaster);
    entradas.insert(QStringLiteral("formapag"), EditarFormaPag);
    entradas.insert(QStringLiteral("tabocor"), EditarTabOcor);
    // Not in the editable list: reached from the program's openers only.
    entradas.insert(QStringLiteral("saldo"), EditarSaldo);
    entradas.insert(QStringLiteral("rateio"), EditarRateio);
    entradas.insert(QStringLiteral("bordero"), sem(EditarBordero));
    entradas.insert(QStringLiteral("taboco"), EditarTabOco);
    entradas.insert(QStringLiteral("ocorreuhst"), sem(EditarOcorreuHst));
    entradas.insert(QStringLiteral("dolar"), EditarDolar);
    entradas.insert(QStringLiteral("envelope"), sem(::zv::EditarEnvelope));  // its numbering lives with the tools
}

}  // namespace zv

// ------------------------------------------------------------------ shared steps

namespace zv {

namespace {

// Event filter that runs one step at the target's first Show event after installation, then
// disposes of itself.
class UmaVezAoMostrar : public QObject {
public:
    // The target becomes the parent, so a window that is destroyed without ever being shown takes
    // the filter and its pending step with it.
    UmaVezAoMostrar(QObject *alvo, std::function<void()> passo) : QObject(alvo), m_passo(std::move(passo)) {
        alvo->installEventFilter(this);
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() == QEvent::Show && objeto == parent()) {
            // Removed before the step runs, so a Show event raised by the step itself cannot start
            // it again.
            objeto->removeEventFilter(this);
            auto passo = std::move(m_passo);
            // Deletion is deferred because this method is still running on the object; the step
            // was moved to a local first and no longer depends on it.
            deleteLater();
            if (passo) passo();
        }
        // False lets the event go on to the window, which therefore handles its Show after the
        // step has run.
        return false;
    }

private:
    std::function<void()> m_passo;
};

}  // namespace

// Buttons whose letter is not in the list keep their present state, so a caller may leave some out
// on purpose. The pair {'A', "CprAlterarBanco"} ties the edit button to that right.
void BotoesPorDireitos(TTabelasAdmin &e, std::initializer_list<std::pair<char, const char *>> botoes) {
    for (const auto &[letra, direito] : botoes) {
        QPushButton *b = letra == 'E'   ? e.BtExcluir
                         : letra == 'I' ? e.BtIncluir
                         : letra == 'A' ? e.BtEditar
                         : letra == 'P' ? e.BtImprimir
                                        : nullptr;
        // An unknown letter gave a null button and is passed over without any message.
        if (b) b->setEnabled(VerificarDireito(QString::fromLatin1(direito), false));
    }
}

void AbrirPrincipal(TTabelasAdmin &e, const QString &sql, const QString &titulo, const QString &modo,
                    const QString &chave, const QString &estadoJanela) {
    e.Dados->TabGen->SetSql(sql);
    // Mind the order: DefineTabela takes the window state before the key, the reverse of this
    // function's parameters. Both are strings, so the compiler would not notice a swap.
    e.DefineTabela(e.Dados->TabGen, e.Fonte(e.Dados->TabGen), titulo, modo, estadoJanela, chave, 0);
}

// The bare new is not a leak: the filter is a child of the window and also deletes itself after
// the step.
void AoMostrar(TTabelasAdmin &e, std::function<void()> passo) { new UmaVezAoMostrar(&e, std::move(passo)); }

}  // namespace zv
