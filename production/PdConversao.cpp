// Concluding and reopening heads, items and raw materials by double click, marking items for
// a partial conversion, converting a quote into a production order, and the expense of an
// order.
#include "core/direitos.h"
#include "platform/sql/entradatipada.h"
#include "database/consultadataset.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/gravacaoconjunta.h"
#include "database/travabanco.h"
#include "platform/comum/eabort.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "production/EstCad.h"
#include "production/PdArq.h"
#include "production/PdInterno.h"
#include "production/PdMov.h"
#include "production/ProdCx.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace zv {

using namespace producao;

namespace {

TProducaoDb *Db() { return ProducaoDb; }

// May be null, which ConsultaMarcas takes as no marks.
ConexaoBanco *Temporario() { return ConexaoPorTipo(QStringLiteral("tmp")); }

// One answer from this station's marks table; a missing table is made again and holds nothing.
bool ConsultaMarcas(const QString &condicao) {
    // Without the connection or a table name the answer is "no marks", so callers need no test of
    // their own before asking.
    ConexaoBanco *c = Temporario();
    if (!c || TabelaMarca.isEmpty()) return false;
    QSqlQuery q(c->BancoSql());
    if (q.exec("select 1 from " + TabelaMarca + condicao + " limit 0,1")) return q.next();
    // The table is rebuilt after a failed query so that the next mark has somewhere to go. False
    // is then the right answer, since a table just made again is empty.
    LimpaTabelaTemp(TabelaMarca, QStringLiteral("tmp"));
    return false;
}
bool Marcado(const QString &recno) { return ConsultaMarcas(" where marca=" + Q(recno)); }
// The company's items (of the table shown) lose their marks and this station's marks table is emptied.
void Desmarcar(const QString &tabela, const QString &empresa) {
    // The condition on marca keeps the update to rows that carry a mark. It covers every document
    // of the company, not only the one on screen, and does not ask which station set the mark.
    ExecutaSql("update " + tabela + " set marca=null where Empresa=" + Q(empresa) + " and marca=" + Q(QStringLiteral("*")),
               Rede());
    LimpaTabelaTemp(TabelaMarca, QStringLiteral("tmp"));
}

// The lower-case field name of the grid's current cell, or an empty string when the grid has no
// such model or no current cell. Callers must therefore compare with lower-case names, and an
// empty result matches none of them.
QString CampoAtual(const QTableView *grade) {
    const auto *m = qobject_cast<const sql::DatasetModel *>(grade->model());
    const sql::Field *f = m && grade->currentIndex().isValid() ? m->fieldAt(grade->currentIndex().column()) : nullptr;
    return f ? f->FieldName().toLower() : QString();
}

// The open receivable of a converted document, when the network option asks for it.
bool LancarReceberProducao(const TMovimentoProducao *tela, const QString &empresa, const QString &numeroQuote,
                           const QString &cliente, const QString &numero, const QDate &prazo, double valor) {
    // True here means that there is nothing to do. The conversion treats false as a failed write
    // and takes everything back, so the switched-off option must not return false.
    if (!VerificarConfigRede(QStringLiteral("pagamentoautomaticoproducao"))) return true;
    const QString hoje = Q(Hoje().toString(QStringLiteral("yyyy-MM-dd")));
    // The document is the new order number with "-F0" added: OP-120 gives OP-120-F0. The
    // conversion's undo deletes the row by that same text, so both places must change together.
    // The quote number survives only in the history text, in brackets before the client.
    return ExecutaSql(
        "insert into recpag (Empresa,CustoSecundario,CustoPrincipal,operador,datahoraatualizado,Historico,"
        "FormaPagamento,Documento,Tipo,DataDocumento,Cliente,DataVencimento,ValorPrevisto,TipoLancamento,Conciliado) "
        "values (" +
            Q(empresa) + "," + Q(tela->PagamentoSecundarioProducao) + "," + Q(tela->PagamentoPrincipalProducao) + "," +
            Q(ApelidoUsuario) + "," + DataHoraSql(Agora()) + "," + Q("(" + numeroQuote + ") " + cliente) + "," +
            Q(tela->PagamentoFormaProducao) + "," + Q(numero + "-F0") + ",'2'," + hoje + "," + Q(cliente) + "," +
            Q(prazo.toString(QStringLiteral("yyyy-MM-dd"))) + "," + Q(valor) + "," + Q(QStringLiteral("NORMAL")) + "," +
            Q(QStringLiteral("NÃO")) + ")",
        Rede());
}

// The raw materials of the items selected by the condition leave the stock, each from its stock
// company, and follow the new number as exits (a quote's raw materials move no stock).
bool BaixarMateriasPrimas(const QString &itens, const QString &numero, GravacaoConjunta &desfazer) {
    // The condition is placed in a join of matprima (m) and produtos (p), so callers must prefix
    // their columns with "p."; recno, for one, exists in both tables. Because of the inner join, a
    // raw material whose item is not found is not read here and moves no stock.
    QSqlQuery mp;
    if (!AbreSql(mp, Rede(),
                 "select m.recno,m.codigo,m.empresa,m.empresabaixa,m.qtde from matprima m inner join produtos p on "
                 "p.recno=m.id_produto where " +
                     itens))
        return false;
    // Each raw material is taken from the stock and then given the order's number. The first
    // failure ends the loop with false and leaves the earlier rows changed, so this may run only
    // inside the caller's joint write, which holds the undo.
    while (mp.next()) {
        if (!MoverSaldo(BuscarProduto(mp.value(1).toString(),
                                      EmpresaEstoque(mp.value(3).toString(), mp.value(2).toString())),
                        QStringLiteral("-"), mp.value(4).toDouble(), &desfazer) ||
            !ExecutaSql("update matprima set numero=" + Q(numero) + ",tipo=" + Q(QStringLiteral("1")) +
                            " where recno=" + Q(mp.value(0).toString()),
                        Rede()))
            return false;
    }
    return true;
}

}  // namespace

// Builds the convert button and the two hidden panels, then connects them and the double clicks.
// It uses the payments page, the grids, the view selector and the module's datasets, so all of
// these must exist before the call.
void TMovimentoProducao::CriarEntregaEDespesa() {
    auto botao = [](QWidget *pai, const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QToolButton(pai);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setToolTip(dica);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    BtConverter = new QToolButton(this);
    BtConverter->setObjectName(QStringLiteral("BtConverter"));
    BtConverter->setText(QStringLiteral("Converter"));
    BtConverter->setToolTip(QStringLiteral("Converter o Orçamento em Ordem de Produção"));
    BtConverter->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    BtConverter->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    BtConverter->setAutoRaise(true);
    BtConverter->setVisible(false);

    PnEntrega = new ui::ZvPainel(this);
    PnEntrega->setObjectName(QStringLiteral("PnEntrega"));
    PnEntrega->setAutoFillBackground(true);
    auto *entrega = new QGridLayout(PnEntrega);
    auto *titulo = new QLabel(QStringLiteral("Data da Entrega"), PnEntrega);
    titulo->setAlignment(Qt::AlignCenter);
    EdEntrega = new QLineEdit(PnEntrega);
    EdEntrega->setObjectName(QStringLiteral("EdEntrega"));
    // The mask keeps the text in the day/month/year form that ValidarData and QDate::fromString
    // are given when the user goes on. A change of form must be made in all of these places.
    EdEntrega->setInputMask(QStringLiteral("99/99/9999;_"));
    EntregaSiga = botao(PnEntrega, "EntregaSiga", QStringLiteral("Siga"), QStringLiteral("Gerar Email"));
    EntregaSaida = botao(PnEntrega, "EntregaSaida", QStringLiteral("Esc"), QStringLiteral("Sair"));
    entrega->addWidget(titulo, 0, 0, 1, 2);
    entrega->addWidget(EdEntrega, 1, 0, 1, 2);
    entrega->addWidget(EntregaSiga, 2, 0);
    entrega->addWidget(EntregaSaida, 2, 1);
    PnEntrega->hide();

    PnPagarDespesa = new ui::ZvPainel(this);
    PnPagarDespesa->setObjectName(QStringLiteral("PnPagarDespesa"));
    PnPagarDespesa->setAutoFillBackground(true);
    auto *despesa = new QGridLayout(PnPagarDespesa);
    auto *tituloDespesa = new QLabel(QStringLiteral("Lançamento de Despesa"), PnPagarDespesa);
    tituloDespesa->setAlignment(Qt::AlignCenter);
    FornecedorDespesa = new QComboBox(PnPagarDespesa);
    FornecedorDespesa->setObjectName(QStringLiteral("FornecedorDespesa"));
    FornecedorDespesa->setMinimumWidth(260);
    ValorDespesa = new QLineEdit(PnPagarDespesa);
    ValorDespesa->setObjectName(QStringLiteral("ValorDespesa"));
    HistoricoDespesa = new QLineEdit(PnPagarDespesa);
    HistoricoDespesa->setObjectName(QStringLiteral("HistoricoDespesa"));
    sql::DefinirTipo(ValorDespesa, sql::TipoEntrada::Valor(2));
    sql::DefinirTipo(HistoricoDespesa, sql::TipoEntrada::Texto(0));
    SigaDespesa = botao(PnPagarDespesa, "SigaDespesa", QStringLiteral("Siga"), QStringLiteral("Executar"));
    SaidaDespesa = botao(PnPagarDespesa, "SaidaDespesa", QStringLiteral("Esc"), QStringLiteral("Sair de Doc"));
    despesa->addWidget(tituloDespesa, 0, 0, 1, 2);
    despesa->addWidget(new QLabel(QStringLiteral("Fornecedor [ Nome Fantasia ]"), PnPagarDespesa), 1, 0, 1, 2);
    despesa->addWidget(FornecedorDespesa, 2, 0, 1, 2);
    despesa->addWidget(new QLabel(QStringLiteral("Valor"), PnPagarDespesa), 3, 0, 1, 2);
    despesa->addWidget(ValorDespesa, 4, 0, 1, 2);
    despesa->addWidget(new QLabel(QStringLiteral("Histórico da Despesa"), PnPagarDespesa), 5, 0, 1, 2);
    despesa->addWidget(HistoricoDespesa, 6, 0, 1, 2);
    despesa->addWidget(SigaDespesa, 7, 0);
    despesa->addWidget(SaidaDespesa, 7, 1);
    PnPagarDespesa->hide();
    // What the panels store, for the check of what is typed against what is kept: the delivery
    // date in the quote's head (the whole conversion keeps its row), the expense in its new row.
    sql::DefinirTipo(EdEntrega, sql::TipoEntrada::Data());
    sql::DefinirTipo(FornecedorDespesa, ConsultaTabela(QStringLiteral("fornec"), QStringLiteral("Fantasia")));
    // The row id is asked for through a function because it is not known yet: ConverterClick
    // stores it each time the panel opens. Until then the function answers with a null value.
    sql::DefinirDestino(EdEntrega, {QStringLiteral("producao"), QStringLiteral("prazoentrega"), QStringLiteral("recno"),
                                    [this] { return m_recnoEntrega.isEmpty() ? QVariant() : QVariant(m_recnoEntrega); }});
    // The three fields belong to one recpag row, whose id exists only after SigaDespesaClick has
    // inserted it. DespesaClick clears the id, so a new expense is not compared with the row of
    // the previous one.
    for (const auto &[campo, coluna] : {std::pair<QWidget *, const char *>{FornecedorDespesa, "cliente"},
                                        {ValorDespesa, "valorprevisto"}, {HistoricoDespesa, "historico"}})
        sql::DefinirDestino(campo, {QStringLiteral("recpag"), QLatin1String(coluna), QStringLiteral("recno"),
                                    [this] { return m_recnoDespesa.isEmpty() ? QVariant() : QVariant(m_recnoDespesa); }});
    // Enter in the history goes back to the supplier.
    connect(HistoricoDespesa, &QLineEdit::returnPressed, FornecedorDespesa, [this] { FornecedorDespesa->setFocus(); });

    LbClienteReceita = new QLabel(PgPagamentos);
    LbClienteReceita->setObjectName(QStringLiteral("LbClienteReceita"));
    if (auto *g = qobject_cast<QGridLayout *>(PgPagamentos->layout())) g->addWidget(LbClienteReceita, 3, 0, 1, 2);
    // The label is the context object of the connection, so Qt drops the connection when the label
    // is destroyed. The dataset belongs to the module, which outlives the screen; without that
    // context a later change of row would call into a screen that is gone.
    connect(Db()->RecPag, &sql::Dataset::currentChanged, LbClienteReceita, [this] {
        LbClienteReceita->setText(QStringLiteral("Cliente ") + Texto(ProducaoDb->RecPag, "CLIENTE"));
    });

    // The stock register on the current raw material's or item's product.
    connect(BtEstoque, &QToolButton::clicked, this, Seguro([this] {
                // The raw material counts only when its dataset is the active one and its row has
                // a code; otherwise the current item is used. A raw material opens the register
                // for its stock company, worked out by EmpresaEstoque from the two company fields,
                // while an item opens it for the head's company.
                TProducaoDb *db = Db();
                const bool materia = DatasetAtivo == db->MatPrima && !Texto(db->MatPrima, "Codigo").isEmpty();
                sql::Dataset *ds = materia ? db->MatPrima : db->Produtos;
                const QString empresa = materia ? EmpresaEstoque(Texto(ds, "EmpresaBaixa"), Texto(ds, "Empresa"))
                                                : Texto(db->Producao, "Empresa");
                AbrirEstoqueCadastro(Texto(ds, "Codigo"), QString(), empresa);
            }));
    // The handlers leave through Recusar or Abortar, EntregaSigaClick even after a successful
    // conversion, so the slots are wrapped in Seguro. Connect a new handler in the same way.
    connect(BtConverter, &QToolButton::clicked, this, Seguro([this] { ConverterClick(); }));
    connect(EntregaSiga, &QToolButton::clicked, this, Seguro([this] { EntregaSigaClick(); }));
    connect(EntregaSaida, &QToolButton::clicked, this, Seguro([this] { EntregaSaidaClick(); }));
    connect(Despesa, &QToolButton::clicked, this, Seguro([this] { DespesaClick(); }));
    connect(SigaDespesa, &QToolButton::clicked, this, Seguro([this] { SigaDespesaClick(); }));
    connect(SaidaDespesa, &QToolButton::clicked, this, Seguro([this] { SaidaDespesaClick(); }));
    for (QTableView *g : {DbgProducao, DbgProdutos, DbgMateriaPrima})
        connect(g, &QTableView::doubleClicked, this, [this, g] { Seguro([this, g] { DuploClick(g); })(); });
    connect(DbgProducao, &QTableView::clicked, this, Seguro([this] { DbgProducaoCellClick(); }));
    // Products are chosen in the product search.
    EscolherProduto = [](const QString &empresa, const QString &modulo, const QString &condicao) {
        return EscolherProdutoCaixa(empresa, modulo, condicao, QString());
    };
    // The conversion is offered in the live quote view only.
    auto conversao = [this] { BtConverter->setVisible(MostraOrcamento() && !Historico()); };
    // Qt runs the slots of a signal in the order of their connection. Whatever switches the view
    // on these signals must therefore be connected earlier, or the button would follow the state
    // before the click.
    connect(CbTipo, &QComboBox::currentIndexChanged, BtConverter, conversao);
    for (QToolButton *b : {BtHistorico, BtAtivo}) connect(b, &QToolButton::clicked, BtConverter, conversao);
    // No signal has been sent yet at this point, so the first state of the button is set by hand.
    conversao();
}

// ---- Double click -------------------------------------------------------------------------

void TMovimentoProducao::DuploClick(QTableView *grade) {
    // Acts on the column of the current cell: a conclusion date is set or cleared, the search
    // columns open the F3 help, and any other column of the items switches the item's mark. The
    // code after each Recusar counts on it not returning; otherwise a refused change would still
    // be carried out.
    TProducaoDb *db = Db();
    const QString campo = CampoAtual(grade);
    const QDateTime agora = Agora();
    // Archived orders are shown read-only: a conclusion there has nothing to change.
    if (Historico() && !ListaEditavel &&
        ((grade == DbgMateriaPrima && campo == QLatin1String("dataconclusao")) ||
         (grade == DbgProducao && campo == QLatin1String("conclusao")) ||
         (grade == DbgProdutos && campo == QLatin1String("dataconclusao"))))
        Recusar(QStringLiteral(", esta operação não é possível no Histórico !!!"), Cor::Vermelho, QStringLiteral("OK"),
                grade);
    if (grade == DbgMateriaPrima && campo == QLatin1String("dataconclusao")) {
        sql::Dataset *ds = db->MatPrima;
        if (!ds->Active() || ds->IsEmpty()) return;
        sql::Field *f = ds->FieldByName(QStringLiteral("dataconclusao"));
        // The test is DataProducaoVazia and not a null test, because a stored date before that
        // function's limit also counts as empty. A double click on such a row concludes it instead
        // of asking for the right to reopen it.
        const bool concluido = !DataProducaoVazia(f->Value());
        // The right is asked for only when reopening; concluding needs no right here.
        if (concluido && !VerificarDireito(QStringLiteral("materiaprimadesconcluir"), false))
            Recusar(QStringLiteral(", você não tem direito a desconcluir um lançamento !!!"));
        // The edit guard refuses concluded rows: it stands aside while the date is changed.
        auto guarda = ds->BeforeEdit;
        ds->BeforeEdit = nullptr;
        try {
            if (!Editando(ds)) ds->Edit();
            concluido ? f->Clear() : f->SetValue(agora);
            ds->Post();
        } catch (...) {
            // The guard goes back on the failure path too. The dataset is shared through the
            // module, so a guard lost here would leave concluded raw materials open to editing
            // afterwards.
            ds->BeforeEdit = guarda;
            throw;
        }
        ds->BeforeEdit = guarda;
    } else if (grade == DbgProducao && campo == QLatin1String("conclusao")) {
        sql::Dataset *ds = db->Producao;
        if (!ds->Active() || ds->IsEmpty()) return;
        sql::Field *f = ds->FieldByName(QStringLiteral("Conclusao"));
        const bool concluido = !DataProducaoVazia(f->Value());
        if (concluido && !VerificarDireito(QStringLiteral("producaodesconcluir"), false))
            Recusar(QStringLiteral(", você não tem direito a desconcluir OP !!!"), Cor::Vermelho, QStringLiteral("OK"),
                    DbgProducao);
        // Unlike the raw material above, the head is not posted here. The date waits in the open
        // edit and is stored when the head is posted, with the rules of that moment; cancelling
        // the edit drops it.
        if (!Editando(ds)) ds->Edit();
        concluido ? f->Clear() : f->SetValue(agora);
    } else if (grade == DbgProdutos && campo == QLatin1String("dataconclusao")) {
        sql::Dataset *ds = db->Produtos;
        if (!ds->Active() || ds->IsEmpty()) return;
        const bool concluido = !DataProducaoVazia(ds->FieldByName(QStringLiteral("DataConclusao"))->Value());
        if (concluido && !VerificarDireito(QStringLiteral("produtosdesconcluir"), false))
            Recusar(QStringLiteral(", você não tem direito a desconcluir um produto !!!"));
        // What is being typed in the item is saved first, because the conclusion below works from
        // the row's Recno and table name and the Refresh then reads the rows again.
        if (sql::EmEdicao(ds)) ds->Post();
        // The guards of an item's edit hold for its conclusion.
        db->ProdutosBeforeEdit();
        const QString recno = Texto(ds, "Recno");
        // An empty time reopens the item and the present time concludes it. A negative result is
        // the failure sign; zero or more goes on to the refresh.
        if (MudarConclusaoItem(recno, concluido ? QDateTime() : agora, nullptr, TabelaProdutos) < 0)
            Recusar(" não foi possível concluir o produto [" + Texto(ds, "Descricao") + "], verifique !!!",
                    Cor::Vermelho, QStringLiteral("ERRO"), DbgProdutos);
        ds->Refresh();
        ds->Locate(QStringLiteral("Recno"), recno);
        DbgProdutos->setFocus();
        // The items have been read again and the cursor put back, so the common refresh at the end
        // of the method is skipped.
        return;
    } else if ((grade == DbgProducao && (campo == QLatin1String("empresa") || campo == QLatin1String("cliente") ||
                                         campo == QLatin1String("vendedor"))) ||
               (grade == DbgMateriaPrima && (campo == QLatin1String("descricao") || campo == QLatin1String("codigo")))) {
        AjudaF3(grade);
    } else if (grade == DbgProdutos) {
        sql::Dataset *ds = db->Produtos;
        // An item still being inserted has no stored row that the update by recno could mark.
        if (!ds->Active() || ds->IsEmpty() || ds->State() == sql::DatasetState::Insert) return;
        const QString recno = Texto(ds, "Recno");
        // A mark lives in two places: the station's temporary table, which Marcado reads to decide
        // the direction of the switch, and the marca column of the item, which the conversion
        // reads. Both must change together. The && skips the column when the temporary table could
        // not be written.
        const bool ok = Marcado(recno)
                            ? ExecutaSqlTmp("delete from " + TabelaMarca + " where marca=" + Q(recno)) &&
                                  ExecutaSql("update " + TabelaProdutos + " set marca=" + Q(QString()) +
                                                 " where recno=" + Q(recno),
                                             Rede())
                            : ExecutaSqlTmp("insert into " + TabelaMarca + " (marca) VALUES (" + Q(recno) + ")") &&
                                  ExecutaSql("update " + TabelaProdutos + " set marca=" + Q(QStringLiteral("*")) +
                                                 " where recno=" + Q(recno),
                                             Rede());
        if (!ok) Recusar(QStringLiteral(" não foi possível marcar o produto, verifique !!!"), Cor::Vermelho,
                         QStringLiteral("ERRO"));
    } else {
        return;
    }
    sql::Dataset *itens = db->Produtos;
    // Items being edited are left alone, since reading the rows again would disturb what is being
    // typed.
    if (!itens->Active() || Editando(itens)) return;
    const QString recno = Texto(itens, "Recno");
    itens->Refresh();
    // Refresh may move the cursor, so the row noted before it is looked up again.
    if (!recno.isEmpty()) itens->Locate(QStringLiteral("Recno"), recno);
}

// ---- Marks --------------------------------------------------------------------------------

void TMovimentoProducao::LimparMarcas() {
    // An empty condition asks whether this station holds any mark at all. If it holds none, the
    // update over the company's items is spared.
    if (TabelaMarca.isEmpty() || !ConsultaMarcas(QString())) return;
    Desmarcar(TabelaProdutos, Texto(Db()->Producao, "Empresa"));
}

void TMovimentoProducao::DbgProducaoCellClick() {
    if (TabelaMarca.isEmpty()) return;
    const QString item = Texto(Db()->Produtos, "Recno");
    // A click in the heads keeps the marks while the current item is one of the marked ones. When
    // the click has led to an unmarked item, or to a document without items, the marks are
    // dropped, so that marks set in one quote do not linger while another is worked on.
    if (!item.isEmpty() && Marcado(item)) return;
    Desmarcar(TabelaProdutos, Texto(Db()->Producao, "Empresa"));
}

// ---- Quote conversion ---------------------------------------------------------------------

void TMovimentoProducao::ConverterClick() {
    // First half of the conversion: it checks the quote, saves what is being typed and opens the
    // delivery date panel. Nothing is converted until EntregaSigaClick runs.
    TProducaoDb *db = Db();
    if (!db->Producao->Active() || db->Producao->IsEmpty() || Texto(db->Producao, "Tipo") != QLatin1String("3"))
        Recusar(QStringLiteral(", não há Orçamento selecionado para converter !!!"), Cor::Amarelo,
                QStringLiteral("OK"), DbgProducao);
    // A new item left untouched is dropped, as Down leaves it, not converted as an empty item.
    // Raw materials and steps being typed are saved first; an untouched new one is dropped.
    for (sql::Dataset *ds : {db->MatPrima, db->Processo})
        if (sql::EmEdicao(ds)) ds->CheckBrowseMode();
    if (db->Produtos->State() == sql::DatasetState::Insert && LinhaNovaVazia(DbgProdutos)) db->Produtos->Cancel();
    else if (sql::EmEdicao(db->Produtos)) db->Produtos->Post();
    // The conversion reads and changes the tables by SQL and not through the datasets, so values
    // still in an open edit would be missing from the order.
    if (sql::EmEdicao(db->Producao)) db->Producao->Post();
    // Asked after the saving and dropping above, so an item just typed counts and an untouched new
    // one does not.
    RecusarOrcamentoSemProdutos();
    m_recnoEntrega = Texto(db->Producao, "Recno");
    // Today is both the proposal and the earliest date that EntregaSigaClick accepts.
    EdEntrega->setText(Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    MostrarNoCentro(PnEntrega, EdEntrega);
}

void TMovimentoProducao::RecusarOrcamentoSemProdutos() {
    // An order made of nothing has nothing to produce and no total.
    const sql::Dataset *head = Db()->Producao;
    const QString N = Texto(head, "NUMERO");
    // The count is taken from the table and not from the grid's dataset, so the answer also holds
    // when another station has changed the items since they were read.
    if (PrimeiroValor("select count(*) from produtos where Numero=" + Q(N) + " and Empresa=" + Q(Texto(head, "EMPRESA")))
            .toLongLong() == 0)
        Recusar(", o Orçamento [ " + N + " ] não tem produtos, não é possível converter em Ordem de Produção !!!",
                Cor::Amarelo, QStringLiteral("ERRO"), DbgProducao);
}

void TMovimentoProducao::EntregaSaidaClick() {
    PnEntrega->hide();
    DbgProducao->setFocus();
}

// Second half of the conversion. It checks the date, takes the lock and reads the quote again from
// the tables. With no marked item the whole quote becomes the order; otherwise only the marked
// items move to a new head. Either way the writes run as one joint write that is taken back when a
// step fails.
void TMovimentoProducao::EntregaSigaClick() {
    TProducaoDb *db = Db();
    sql::Dataset *head = db->Producao;
    // Copies, because the head is refreshed near the end and may then stand on another row, while
    // the undo, the log and the messages still need the quote's own values.
    const QString E = Texto(head, "EMPRESA"), C = Texto(head, "CLIENTE"), N = Texto(head, "NUMERO");
    const double T = Numero(head, "TOTAL");
    // The panel has been open since ConverterClick made its tests, and the view or the current row
    // may have changed meanwhile. The state is therefore tested again here.
    if (Historico())
        Recusar(QStringLiteral(", esta operação não é possível no Histórico !!!"), Cor::Vermelho, QStringLiteral("OK"),
                DbgProducao);
    if (!head->Active() || head->IsEmpty() || Texto(head, "Tipo") != QLatin1String("3")) {
        PnEntrega->hide();
        DbgProducao->setFocus();
        Abortar();
    }
    ValidarData(EdEntrega->text(), QStringLiteral("a data do Entrega"), EdEntrega);
    const QDate D = QDate::fromString(EdEntrega->text(), QStringLiteral("dd/MM/yyyy"));
    const QDate hoje = Hoje();
    // A delivery today is accepted; only an earlier day is refused.
    if (D < hoje)
        Recusar(QStringLiteral(", o prazo de entrega não pode ser menor que a data de hoje !!!"), Cor::Vermelho,
                QStringLiteral("ERRO"), EdEntrega);
    PnEntrega->hide();
    // One station converts at a time, and only what is still a quote.
    TravaBanco trava(QStringLiteral("producaoconversao"));
    // The lock object has to live to the end of the method, so that the new number, the writes and
    // a possible undo all fall under it.
    if (!trava.ObtidaOuAvisa(QStringLiteral("a conversão de orçamentos"))) Abortar();
    const QString doc = " where Numero=" + Q(N) + " and Empresa=" + Q(E);
    // Read from the table under the lock, since the dataset may still show a quote that another
    // station has converted. A whole conversion also changes the number, so the old one then finds
    // no row; an empty answer differs from "3" and is refused as well.
    if (PrimeiroValor("select tipo from producao" + doc) != QLatin1String("3"))
        Recusar(", o Orçamento [ " + N + " ] já foi convertido !!!", Cor::Vermelho, QStringLiteral("ERRO"),
                DbgProducao);
    // Asked a second time because the items could have been removed between the opening of the
    // panel and the lock.
    RecusarOrcamentoSemProdutos();
    const QString marcados = doc + " and marca=" + Q(QStringLiteral("*"));
    QSqlQuery q;
    double parcial = 0;
    // Kept apart from the sum: marked items whose totals add up to 0 must still lead to a partial
    // conversion, which parcial alone could not tell.
    bool algum = false;
    if (AbreSql(q, Rede(), "select Total from produtos" + marcados))
        while (q.next()) algum = true, parcial += q.value(0).toDouble();
    // Items without a price make an order that is worth less than it holds: the user is told which.
    QStringList semPreco;
    // Only the items that will move are examined: the marked ones if there are any, otherwise all
    // those of the quote. This is a warning; the conversion goes on afterwards.
    if (AbreSql(q, Rede(), "select item from produtos" + (algum ? marcados : doc) +
                               " and (precovenda is null or precovenda<=0) order by item"))
        while (q.next()) semPreco << q.value(0).toString().trimmed();
    if (!semPreco.isEmpty())
        Avisar(", o Orçamento [ " + N + " ] tem produto sem preço (Ítem " + semPreco.join(QStringLiteral(", ")) +
                   "), a Ordem de Produção não terá valor para ele !!!",
               Cor::Amarelo);
    const QString prazo = Q(D.toString(QStringLiteral("yyyy-MM-dd")));
    // The items are delivered by the order's deadline, as when the deadline is changed on the order.
    const QString entrega = ",dataentrega=" + Q(D.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:01"));
    // One time for the whole conversion, so the operator and update fields of the new head agree
    // with each other.
    const QString agora = DataHoraSql(Agora());
    const QString dataHoje = Q(hoje.toString(QStringLiteral("yyyy-MM-dd")));
    QString NN;
    bool ok = false;
    // What the conversion changes is kept, to be put back by hand where the tables cannot roll back.
    GravacaoConjunta desfazer;
    // Has to run before the first write, since it keeps the rows as they are now. Each condition
    // covers the rows that the updates below change; a table or condition added there needs its
    // counterpart here, or those rows cannot be put back.
    auto guardar = [&] {
        bool guardou = true;
        for (const char *t : {"producao", "produtos", "matprima", "processo"})
            guardou = guardou && desfazer.Guardar(QLatin1String(t), doc);
        return guardou &&
               desfazer.Guardar(QStringLiteral("grademovimento"), " where numero=" + Q(N) + " and empresa=" + Q(E)) &&
               desfazer.Guardar(QStringLiteral("atendcli"), " where objeto=" + Q(N));
    };
    // The receivable the conversion may add is taken back by its document.
    auto receber = [&](double valor) {
        // NN is captured by reference and is still empty when this function is defined; both
        // branches fill it before calling. The undo is noted only after the insert has reported
        // success.
        if (!LancarReceberProducao(this, E, N, C, NN, D, valor)) return false;
        desfazer.Anotar(QStringLiteral("recpag"),
                        "delete from recpag where Empresa=" + Q(E) + " and Documento=" + Q(NN + "-F0"),
                        "conta a receber [" + NN + "-F0]");
        return true;
    };
    if (!algum) {
        if (!Perguntar(", Deseja Realmente Converter o Orçamento [ " + N + " ] em Ordem de Produção ?")) {
            DbgProducao->setFocus();
            Abortar();
        }
        // The number is taken after the question, so a refusal uses none up.
        NN = NumeroNovoProducao(E, false);
        // An empty number or a failed guardar stops the chain before anything is changed. Inside,
        // the first false skips the remaining statements and reaches the common failure branch
        // below.
        ok = !NN.isEmpty() && guardar() && desfazer.Executar([&] {
            // The raw materials go first because this condition finds them through items that
            // still carry the quote's number; after the update of produtos it would find none. The
            // later update of matprima gives the new number to those without a matching item,
            // which leave no stock. The head's update also requires type 3 and exactly one
            // affected row, so a head that is no longer a quote makes the whole conversion fail.
            const QString itens = "p.Numero=" + Q(N) + " and p.Empresa=" + Q(E);
            // The head is written last: until then the quote does not look converted.
            return BaixarMateriasPrimas(itens, NN, desfazer) &&
                   ExecutaSql("update produtos set Numero=" + Q(NN) + ",tipo=" + Q(QStringLiteral("Z")) + entrega + doc, Rede()) &&
                   ExecutaSql("update matprima set Numero=" + Q(NN) + ",tipo=" + Q(QStringLiteral("1")) + doc, Rede()) &&
                   ExecutaSql("update processo set Numero=" + Q(NN) + doc, Rede()) &&
                   ExecutaSql("update grademovimento set numero=" + Q(NN) + ",tipo=" + Q(QStringLiteral("Z")) +
                                  " where numero=" + Q(N) + " and empresa=" + Q(E),
                              Rede()) &&
                   receber(T) && ExecutaSql("update atendcli set objeto=" + Q(NN) + " where objeto=" + Q(N), Rede()) &&
                   Afetadas("update producao set Data=" + dataHoje + ",tipo=" + Q(QStringLiteral("Z")) +
                            ",PrazoEntrega=" + prazo + ",operadoratualizado=" + Q(ApelidoUsuario) +
                            ",datahoraatualizado=" + agora + ",orcamentoorigem=" + Q(N) + ",numero=" + Q(NN) + doc +
                            " and tipo=" + Q(QStringLiteral("3"))) == 1;
        });
    } else {
        if (!Perguntar(", Deseja Realmente Converter Parcial o Orçamento [ " + N + " ] em Ordem de Produção ?")) {
            DbgProducao->setFocus();
            Abortar();
        }
        NN = NumeroNovoProducao(E, false);
        // The quote keeps its own head, number and unmarked items, and its atendcli rows stay with
        // it. What moves are the marked items with their raw materials, steps and grid movements,
        // under a new head.
        ok = !NN.isEmpty() && guardar() && desfazer.Executar([&] {
            QSqlQuery it;
            // The user may have taken a while to answer the question, so the marked rows are read
            // again here.
            if (!AbreSql(it, Rede(), "select recno from produtos" + marcados)) return false;
            QStringList recnos;
            while (it.next()) recnos << Q(it.value(0).toString());
            if (recnos.isEmpty()) return false;  // unmarked meanwhile
            // The ids are fixed in one list before any update: recnos 12 and 15 give a list of
            // these two. The raw materials, steps and grid movements are chosen by it, so those of
            // the unmarked items stay with the quote.
            const QString lista = "(" + recnos.join(',') + ")";
            // The converted items' steps and grid movements go with them.
            if (!BaixarMateriasPrimas("p.recno in " + lista, NN, desfazer) ||
                !ExecutaSql("update processo set numero=" + Q(NN) + doc + " and id_produto in " + lista, Rede()) ||
                !ExecutaSql("update grademovimento set numero=" + Q(NN) + ",tipo=" + Q(QStringLiteral("Z")) +
                                " where numero=" + Q(N) + " and empresa=" + Q(E) + " and id_vendadet in " + lista,
                            Rede()) ||
                !ExecutaSql("update produtos set numero=" + Q(NN) + ",empresa=" + Q(E) + ",marca=" + Q(QString()) +
                                ",tipo=" + Q(QStringLiteral("Z")) + entrega + marcados,
                            Rede(), true) ||
                !receber(parcial))
                return false;
            // Last, the new head: a copy of the quote whose operator is the user who converts.
            const int n = Afetadas(
                "insert into producao (Empresa,Data,Cliente,Vendedor,Comissao,Destino,Titulo,DescontoTotal,"
                "Observacao,AcrescimoTotal,Ocorrencia,Responsavel,NF,PrazoEntrega,Total,orcamentoorigem,Tipo,"
                "Numero,operador,operadoratualizado,datahoraatualizado) select Empresa," +
                dataHoje + ",Cliente,Vendedor,Comissao,Destino,Titulo,DescontoTotal,Observacao,AcrescimoTotal,"
                           "Ocorrencia,Responsavel,NF," +
                prazo + "," + Q(parcial) + "," + Q(N) + "," + Q(QStringLiteral("Z")) + "," + Q(NN) + "," +
                Q(ApelidoUsuario) + "," + Q(ApelidoUsuario) + "," + agora + " from producao" + doc +
                " and tipo=" + Q(QStringLiteral("3")) + " limit 1");
            // The new head did not exist when guardar ran, so its undo is a delete and not a kept
            // row. It goes by company and new number, which NumeroNovoProducao gives only when no
            // head holds it.
            if (n > 0)
                desfazer.Anotar(QStringLiteral("producao"),
                                "delete from producao where Empresa=" + Q(E) + " and Numero=" + Q(NN),
                                "Ordem de Produção [" + NN + "]");
            return n == 1;
        });
        // The moved items lost their mark in the update above; this empties the station's own
        // table to match. After a failure the marks stay, so the user can try again without
        // marking anew.
        if (ok && !TabelaMarca.isEmpty()) LimpaTabelaTemp(TabelaMarca, QStringLiteral("tmp"));
    }
    // Desfazer is part of the message's argument, so the undo has finished before the message
    // appears, and FicouFeito adds its result to the text.
    if (!ok)
        Recusar(" não foi possível converter o Orçamento [" + N + "]" + FicouFeito(desfazer.Desfazer()) +
                    ", verifique !!!",
                Cor::Vermelho, QStringLiteral("ERRO"), DbgProducao);
    GravarLog(QStringLiteral("Conversão"), "Orçamento [" + N + "] convertido na Ordem de Produção [" + NN + "]");
    // After a partial conversion the quote is still listed and is found again. After a whole one
    // its row has type Z and leaves the list of quotes, so Locate may find nothing.
    const QString recno = Texto(head, "Recno");
    head->Refresh();
    head->Locate(QStringLiteral("Recno"), recno);
    // The last quote converted leaves an empty list, which scrolls nowhere: its items go here.
    if (head->IsEmpty()) db->AfterScrollProducao();
    MostrarMensagem(ApelidoUsuario + ", Ordem de Produção Gerada [ " + NN + " ]", QStringLiteral("Atenção"),
                    QStringLiteral("ERRO"), Cor::Verde);
    DbgProducao->setFocus();
    // Leaves by Abortar after success too, so code that calls this method does not get control
    // back in the normal way.
    Abortar();
}

// ---- Expense ------------------------------------------------------------------------------

void TMovimentoProducao::DespesaClick() {
    TProducaoDb *db = Db();
    if (Historico())
        Recusar(QStringLiteral(", esta operação não é possível no Histórico !!!"), Cor::Vermelho, QStringLiteral("OK"),
                DbgProducao);
    if (Texto(db->Produtos, "TIPO") == QLatin1String("Y"))
        Recusar(QStringLiteral(" não é possível alterar Produtos de ") + "uma Ordem de Produção Cancelada.");
    // The id of the last expense is forgotten before the fields are filled, since the panel now
    // stands for a row that does not exist yet.
    m_recnoDespesa.clear();
    FornecedorDespesa->clear();
    // The list is read at each opening, so suppliers registered since the last one appear.
    if (AbreSql(*db->Fornec, Rede(), QStringLiteral("select * from fornec order by Fantasia")))
        for (db->Fornec->First(); !db->Fornec->Eof(); db->Fornec->Next())
            FornecedorDespesa->addItem(Texto(db->Fornec, "Fantasia"));
    // Qt selects the first entry when items are added to an empty combo box. Without this line the
    // first supplier would count as chosen, and the test for a missing one in SigaDespesaClick
    // would not catch it.
    FornecedorDespesa->setCurrentIndex(-1);
    // A value left at zero is refused by SigaDespesaClick, so the user has to type one.
    ValorDespesa->setText(QStringLiteral("0,00"));
    HistoricoDespesa->clear();
    MostrarNoCentro(PnPagarDespesa, FornecedorDespesa);
}

void TMovimentoProducao::SigaDespesaClick() {
    TProducaoDb *db = Db();
    const QString fornecedor = FornecedorDespesa->currentIndex() < 0 ? QString() : FornecedorDespesa->currentText().trimmed();
    if (fornecedor.isEmpty())
        Recusar(QStringLiteral(", o Fornecedor não pode ficar em Branco !!!"), Cor::Vermelho, QStringLiteral("ERRO"),
                FornecedorDespesa);
    const double valor = ConverterTextoReal(ValorDespesa->text());
    // Written as a negation so that a value that is not a number is refused along with zero and
    // negative ones.
    if (!(valor > 0))
        Recusar(QStringLiteral(", o Valor está Incorreto !!!"), Cor::Vermelho, QStringLiteral("ERRO"), ValorDespesa);
    const QString historico = HistoricoDespesa->text().trimmed();
    if (historico.isEmpty())
        Recusar(QStringLiteral(", o Histórico não pode ficar em Branco !!!"), Cor::Vermelho, QStringLiteral("ERRO"),
                HistoricoDespesa);
    const QString hoje = Q(Hoje().toString(QStringLiteral("yyyy-MM-dd")));
    // The expense is bound to the order by company and by the plain order number as its document,
    // without the "-F0" of the conversion's receivable. It has type 1 where the receivable has
    // type 2, and today is both its document date and its due date.
    if (!ExecutaSql("insert into recpag (EMPRESA,operador,datahoraatualizado,CLIENTE,DATAVENCIMENTO,DATADOCUMENTO,"
                    "VALORPREVISTO,historico,TIPO,TIPOLANCAMENTO,CONCILIADO,DOCUMENTO) values (" +
                        Q(Texto(db->Producao, "EMPRESA")) + "," + Q(ApelidoUsuario) + "," + DataHoraSql(Agora()) + "," +
                        Q(fornecedor) + "," + hoje + "," + hoje + "," + Q(valor) + "," + Q(historico) + ",'1'," +
                        Q(QStringLiteral("NORMAL")) + "," + Q(QStringLiteral("NÃO")) + "," +
                        Q(Texto(db->Producao, "NUMERO")) + ")",
                    Rede()))
        Recusar(QStringLiteral(" não foi possível gravar a Despesa, verifique !!!"), Cor::Vermelho,
                QStringLiteral("ERRO"), HistoricoDespesa);
    // Must follow the insert directly: another insert on the same connection would change the last
    // id. From here on the panel's fields refer to the stored row.
    m_recnoDespesa = UltimoRecnoMySql(Rede());
    // Reads the head's receipts and expenses again, so the new one shows at once.
    db->FiltrarRecPag();
    PnPagarDespesa->hide();
    DbgProducao->setFocus();
}

// The typed values stay in the hidden panel; DespesaClick resets them at the next opening.
void TMovimentoProducao::SaidaDespesaClick() {
    PnPagarDespesa->hide();
    DbgProducao->setFocus();
}

}  // namespace zv
