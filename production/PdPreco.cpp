// The price panel of the production screen: the sale price of the current item from its
// costs and the percentages kept with its product, and the roll-up door page that writes the
// door's measures into the item's detailed description.
#include "core/calculadora.h"
#include "platform/sql/entradatipada.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/censo.h"
#include "platform/ui/controles.h"
#include "production/PdArq.h"
#include "production/PdCalculo.h"
#include "production/PdInterno.h"
#include "production/PdMov.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

using namespace producao;

namespace {
// Numbers as the panel reads them: "." is a thousands mark, "," the decimal one.
double Ler(const QLineEdit *e) {
    QString t = e->text();
    // The marks go before the conversion, so "1.234,50" becomes "1234,50" and reads as 1234.5. For
    // the same reason a point typed as a decimal mark is lost: "12.5" reads as 125.
    t.remove(QLatin1Char('.'));
    return ConverterTextoReal(t);
}
// The panel's edits are also its working storage: the "Siga" handler reads these texts back
// through Ler. The places given here are therefore the precision it computes with, four for the
// two costs and two for the percentages.
void Mostrar(QLineEdit *e, double v, int casas = 2) { e->setText(FormatarNumero(v, casas)); }
}  // namespace

// Builds the hidden button and the panel with its two pages. The widget members have no initial
// value in the class, so this must run before any handler that uses them. Qt parents own
// everything created here, and no signal is connected in this method.
void TMovimentoProducao::CriarCalculadoraPreco() {
    BtCalcularPrecoVenda = new QToolButton(this);
    BtCalcularPrecoVenda->setObjectName(QStringLiteral("BtCalcularPrecoVenda"));
    BtCalcularPrecoVenda->setText(QStringLiteral("Calcular"));
    BtCalcularPrecoVenda->setToolTip(QStringLiteral("Calcular preço de venda"));
    // Kept off the tool bar and hidden: no rule of the screen shows it.
    BtCalcularPrecoVenda->hide();

    // A direct child of the form that is put in none of its layouts, so it floats over the screen.
    // Without the filled background the controls under it would show through.
    PnCalcularPreco = new ui::ZvPainel(this);
    PnCalcularPreco->setObjectName(QStringLiteral("PnCalcularPreco"));
    PnCalcularPreco->setAutoFillBackground(true);
    auto *raiz = new QVBoxLayout(PnCalcularPreco);
    auto *LbPreco = new QLabel(QStringLiteral("Calcular Preço"), PnCalcularPreco);
    LbPreco->setObjectName(QStringLiteral("LbPreco"));
    LbPreco->setAlignment(Qt::AlignCenter);
    raiz->addWidget(LbPreco);
    PgCalcularPreco = new QTabWidget(PnCalcularPreco);
    PgCalcularPreco->setObjectName(QStringLiteral("PgCalcularPreco"));
    raiz->addWidget(PgCalcularPreco);

    // The page is created without a parent because addTab hands it to the tab widget, which then
    // owns it.
    auto pagina = [this](const char *nome, const QString &titulo) {
        auto *w = new QWidget;
        w->setObjectName(QLatin1String(nome));
        PgCalcularPreco->addTab(w, titulo);
        return w;
    };
    // One logical column takes two grid columns, the label first and the edit after it: column 0
    // uses grid columns 0 and 1, column 1 uses 2 and 3. Edits passed as not editable are filled by
    // the handlers only.
    auto edit = [](QWidget *pai, QGridLayout *l, int linha, int coluna, const char *nome, const QString &rotulo,
                   bool editavel) {
        auto *e = new QLineEdit(pai);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(!editavel);
        e->setAlignment(Qt::AlignRight);
        auto *r = new QLabel(rotulo, pai);
        l->addWidget(r, linha, coluna * 2);
        l->addWidget(e, linha, coluna * 2 + 1);
        return e;
    };

    PgPreco = pagina("PgPreco", QStringLiteral("Preço"));
    auto *lp = new QGridLayout(PgPreco);
    // The read-only edits of this page are the two costs, the seller's commission and the
    // resulting price. The percentages that belong to the product can be typed.
    EdCustoMateriaPrima = edit(PgPreco, lp, 0, 0, "EdCustoMateriaPrima", QStringLiteral("Matéria Prima"), false);
    EdCustoProcesso = edit(PgPreco, lp, 1, 0, "EdCustoProcesso", QStringLiteral("Processos"), false);
    EdCustoComissaoOR = edit(PgPreco, lp, 2, 0, "EdCustoComissaoOR", QStringLiteral("% Comissão Vendedor"), false);
    EdPrecoVenda = edit(PgPreco, lp, 3, 0, "EdPrecoVenda", QStringLiteral("Preço Venda"), false);
    EdCustoOperacional = edit(PgPreco, lp, 0, 1, "EdCustoOperacional", QStringLiteral("% Margem contribuição"), true);
    EdCustoFrete = edit(PgPreco, lp, 1, 1, "EdCustoFrete", QStringLiteral("% Comissão Representante"), true);
    EdCustoDebitoIcms = edit(PgPreco, lp, 2, 1, "EdCustoDebitoIcms", QStringLiteral("% Desconto"), true);
    EdCustoImposto = edit(PgPreco, lp, 3, 1, "EdCustoImposto", QStringLiteral("% Impostos"), true);
    EdCustoCreditoIcms = edit(PgPreco, lp, 4, 0, "EdCustoCreditoIcms", QStringLiteral("% Crédito Icms"), true);
    EdCustoMargemLucroCliente =
        edit(PgPreco, lp, 4, 1, "EdCustoMargemLucroCliente", QStringLiteral("% Margem Lucro"), true);
    EdCustoIpi = edit(PgPreco, lp, 5, 0, "EdCustoIpi", QStringLiteral("% IPI"), true);
    // Kept with the product but not shown: the last two rows.
    for (int i = 0; i < lp->count(); ++i) {
        int linha = 0, coluna = 0, a = 0, b = 0;
        lp->getItemPosition(i, &linha, &coluna, &a, &b);
        // Rows 4 and 5 hold the ICMS credit, the profit margin and the IPI. Hiding them does not
        // take them out of the calculation: they are still loaded from the product, added to the
        // sum of percentages and written back. Every item of this grid is a widget placed by the
        // lambda above, so widget() is not null here.
        if (linha >= 4) lp->itemAt(i)->widget()->hide();
    }
    // Row 6 is the first empty one and takes the spare height, which keeps the fields together at
    // the top.
    lp->setRowStretch(6, 1);

    PgPorta = pagina("PgPorta", QStringLiteral("Dimensões da Porta (mm)"));
    auto *ld = new QGridLayout(PgPorta);
    EdHr = edit(PgPorta, ld, 0, 0, "EdHr", QStringLiteral("HR = Altura do Rolo"), true);
    EdHva = edit(PgPorta, ld, 1, 0, "EdHva", QStringLiteral("HVA = Altura da Porta"), true);
    EdLva = edit(PgPorta, ld, 2, 0, "EdLva", QStringLiteral("LVA = Largura da porta"), true);
    EdHpl = edit(PgPorta, ld, 3, 0, "EdHpl", QStringLiteral("HPL = altura do piso a laje"), true);
    EdHg = edit(PgPorta, ld, 4, 0, "EdHg", QStringLiteral("HG = altura da guia"), true);
    EdRg = edit(PgPorta, ld, 5, 0, "EdRg", QStringLiteral("RG = Ressalto da Guia"), true);
    CbPosicaoRolo = new QComboBox(PgPorta);
    CbPosicaoRolo->setObjectName(QStringLiteral("CbPosicaoRolo"));
    // BtSigaCalcularPrecoClick compares these texts literally, and those of the profile below.
    // Changing one here without changing it there would silently switch the calculation to the
    // other case. The first entry is the one selected at the start.
    CbPosicaoRolo->addItems({QStringLiteral("Fora do vão"), QStringLiteral("Dentro do vão")});
    CbPerfil = new QComboBox(PgPorta);
    CbPerfil->setObjectName(QStringLiteral("CbPerfil"));
    CbPerfil->addItems({QStringLiteral("Transvision"), QStringLiteral("Fechado")});
    // The lambda makes line edits only, so the two combos are placed by hand in rows 6 and 7, and
    // the edits continue from row 8.
    ld->addWidget(new QLabel(QStringLiteral("Posição do Rolo"), PgPorta), 6, 0);
    ld->addWidget(CbPosicaoRolo, 6, 1);
    ld->addWidget(new QLabel(QStringLiteral("Perfil"), PgPorta), 7, 0);
    ld->addWidget(CbPerfil, 7, 1);
    EdPortinhola = edit(PgPorta, ld, 8, 0, "EdPortinhola", QStringLiteral("Portinhola"), true);
    EdMotor = edit(PgPorta, ld, 9, 0, "EdMotor", QStringLiteral("Motor"), true);
    EdAcessorios = edit(PgPorta, ld, 10, 0, "EdAcessorios", QStringLiteral("Acessórios"), true);
    EdPintura = edit(PgPorta, ld, 11, 0, "EdPintura", QStringLiteral("Pintura"), true);
    // These four take free text, not measures, so they undo the right alignment the lambda gives.
    for (QLineEdit *e : {EdPortinhola, EdMotor, EdAcessorios, EdPintura}) e->setAlignment(Qt::AlignLeft);
    // Results of the door calculation, filled when "Siga" is clicked on this page.
    EdCp = edit(PgPorta, ld, 0, 1, "EdCp", QStringLiteral("CP = Comp Perfil"), false);
    EdCr = edit(PgPorta, ld, 1, 1, "EdCr", QStringLiteral("CR = Comp Rolo"), false);
    EdCs = edit(PgPorta, ld, 2, 1, "EdCs", QStringLiteral("CS = Comp Soleira"), false);
    EdCg = edit(PgPorta, ld, 3, 1, "EdCg", QStringLiteral("CG = Comp da Guia"), false);
    EdQp = edit(PgPorta, ld, 4, 1, "EdQp", QStringLiteral("QP = Qtde de Perfis"), false);
    EdA = edit(PgPorta, ld, 5, 1, "EdA", QStringLiteral("A = Área da Porta"), false);
    EdP = edit(PgPorta, ld, 6, 1, "EdP", QStringLiteral("P = Peso da Porta"), false);
    EdxQp = edit(PgPorta, ld, 7, 1, "EdxQp", QStringLiteral("CP x QP"), false);
    ld->setRowStretch(12, 1);
    // Costs and the price in money, the shares in percent, the door's measures in millimetres.
    for (QLineEdit *e : {EdCustoMateriaPrima, EdCustoProcesso, EdPrecoVenda}) sql::DefinirTipo(e, sql::TipoEntrada::Valor(2));
    for (QLineEdit *e : {EdCustoComissaoOR, EdCustoOperacional, EdCustoFrete, EdCustoDebitoIcms, EdCustoImposto,
                         EdCustoCreditoIcms, EdCustoMargemLucroCliente, EdCustoIpi})
        sql::DefinirTipo(e, sql::TipoEntrada::Taxa());
    for (QLineEdit *e : {EdHr, EdHva, EdLva, EdHpl, EdHg, EdRg, EdCp, EdCr, EdCs, EdCg, EdA, EdP, EdxQp})
        sql::DefinirTipo(e, sql::TipoEntrada::Quantidade());
    sql::DefinirTipo(EdQp, sql::TipoEntrada::Inteiro());
    for (QLineEdit *e : {EdPortinhola, EdMotor, EdAcessorios, EdPintura}) sql::DefinirTipo(e, sql::TipoEntrada::Texto(0));

    BtSigaCalcularPreco = new QToolButton(PnCalcularPreco);
    BtSigaCalcularPreco->setObjectName(QStringLiteral("BtSigaCalcularPreco"));
    BtSigaCalcularPreco->setText(QStringLiteral("Siga"));
    BtSaidaCalcularPreco = new QToolButton(PnCalcularPreco);
    BtSaidaCalcularPreco->setObjectName(QStringLiteral("BtSaidaCalcularPreco"));
    BtSaidaCalcularPreco->setText(QStringLiteral("Esc"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtSigaCalcularPreco);
    botoes->addWidget(BtSaidaCalcularPreco);
    raiz->addLayout(botoes);
    // No layout of the form sizes the panel, so it takes its size from its own contents once they
    // are all in place.
    PnCalcularPreco->adjustSize();
    PnCalcularPreco->hide();
    // Its only way in is the hidden button above: present, but no user reaches it.
    ui::OcultaPorque(PnCalcularPreco, QStringLiteral("só o botão Calcular o abre, e ele fica oculto"));
}

// Opens the general calculator; it has nothing to do with the price panel below.
void TMovimentoProducao::CalcularClick() { AbrirCalculadora(QStringLiteral("N")); }

// Fills both pages from the current item, its product and the head, then shows the panel. It
// remembers which product row the percentages came from, so that "Siga" can write them back there.
void TMovimentoProducao::BtCalcularPrecoVendaClick() {
    TProducaoDb *db = ProducaoDb;
    // The callers have no return after this, so they count on Abortar leaving by exception. If it
    // came back, the code below would read a query without a row.
    auto voltar = [this](const QString &texto) {
        Avisar(texto);
        PgSuperior->setCurrentIndex(0);
        DbgProdutos->setFocus();
        Abortar();
    };
    // The record number is required because the raw materials are found by it; an item without one
    // is not stored yet. The dataset is tested for being active before its fields are read.
    if (!db->Produtos->Active() || db->Produtos->IsEmpty() || Texto(db->Produtos, "Recno").isEmpty())
        voltar(QStringLiteral(", necessário salvar um produto no orçamento antes de solicitar calcular de preço !!!"));
    const QString codigo = Texto(db->Produtos, "Codigo");
    QSqlQuery q;
    // The values are read by position below, so the order of this column list matters. A failed
    // query and a product that is not registered end in the same message.
    if (!AbreSql(q, Rede(), "select CustoOperacional,CustoFrete,CreditoIcms,DebitoIcms,Impostos,IPI,recno,MargemLucro "
                            "from estoque where empresa=" + Q(Texto(db->Produtos, "Empresa")) + " and codigo=" + Q(codigo)) ||
        !q.next())
        voltar(", não foi encontrato esse ítem [" + codigo + "] no cadastro de estoque !!!");
    // Clears the price left by an earlier calculation, which may belong to another item.
    EdPrecoVenda->setText(QStringLiteral("0,00"));
    const struct {
        QLineEdit *e;
        int coluna;
    } percentuais[] = {{EdCustoOperacional, 0}, {EdCustoFrete, 1}, {EdCustoCreditoIcms, 2}, {EdCustoDebitoIcms, 3},
                       {EdCustoImposto, 4},     {EdCustoIpi, 5},   {EdCustoMargemLucroCliente, 7}};
    // A percentage that is null in the table converts to 0.
    for (const auto &p : percentuais) Mostrar(p.e, q.value(p.coluna).toDouble());
    m_recnoEstoquePreco = q.value(6).toString();
    const QString item = Q(Texto(db->Produtos, "Recno"));
    // Materials are linked to the item by its record number.
    Mostrar(EdCustoMateriaPrima,
            PrimeiroValor("select sum(total) from " + TabelaMatPrima + " where id_produto=" + item).toDouble(), 4);
    // Processes are matched by company, document number and product code, not by the item's
    // record, so items with the same code in one document get the same sum.
    Mostrar(EdCustoProcesso,
            PrimeiroValor("select sum(custo) from " + TabelaProcesso + " where Empresa=" + Q(Texto(db->Producao, "Empresa")) +
                          " and Numero=" + Q(Texto(db->Producao, "Numero")) + " and Codigo=" + Q(codigo))
                .toDouble(),
            4);
    // The commission comes from the head of the document, not from the product, which is why
    // "Siga" adds it to the sum but does not store it with the percentages.
    Mostrar(EdCustoComissaoOR, Numero(db->Producao, "Comissao"));
    // The door page reads back what it wrote.
    const QMap<QString, double> medidas = LerMedidasPorta(Texto(db->Produtos, "Detalhada"));
    const struct {
        const char *marca;
        QLineEdit *e;
    } portas[] = {{"HR", EdHr}, {"HVA", EdHva}, {"LVA", EdLva}, {"HPL", EdHpl}, {"HG", EdHg}, {"RG", EdRg}};
    for (const auto &p : portas)
        if (medidas.contains(QLatin1String(p.marca)))
            p.e->setText(FormatarNumero(medidas.value(QLatin1String(p.marca)), 2, true, 9));
    // Shown last, so a check that aborts above does not open the panel.
    MostrarNoCentro(PnCalcularPreco, EdCustoMateriaPrima);
}

// The visible tab decides the work: the price page calculates and posts the item's price and keeps
// the percentages, while the door page calculates the cuts and rewrites the item's detailed
// description. Neither path hides the panel.
void TMovimentoProducao::BtSigaCalcularPrecoClick() {
    TProducaoDb *db = ProducaoDb;
    const QString item = Texto(db->Produtos, "Recno");
    if (PgCalcularPreco->currentWidget() == PgPreco) {
        // Refused percentages are not kept in the product either.
        const double custo = Ler(EdCustoMateriaPrima) + Ler(EdCustoProcesso);
        // All eight percentages count, the three hidden ones included. With 30, 5, 2, 0, 10, 0, 18
        // and 5 in this order the sum is 70, which leaves room for a price; a sum of 100 or more
        // is refused.
        const double soma = Ler(EdCustoOperacional) + Ler(EdCustoComissaoOR) + Ler(EdCustoFrete) +
                            Ler(EdCustoCreditoIcms) + Ler(EdCustoMargemLucroCliente) + Ler(EdCustoDebitoIcms) +
                            Ler(EdCustoImposto) + Ler(EdCustoIpi);
        double preco = 0;
        // Nothing returns after Recusar, here or further down, so it has to leave by exception;
        // otherwise a price of 0 would go on to the item.
        if (!CalcularPrecoVenda(custo, soma, preco))
            Recusar(QStringLiteral(", a soma dos percentuais chega a 100% ou mais, não há preço de venda que a cubra, "
                                   "verifique !!!"),
                    Cor::Vermelho, QStringLiteral("OK"), EdCustoOperacional);
        // The price goes to the item through its own rules (a sold or concluded order keeps it), and
        // to the row shown; a refused price keeps the percentages as they were too.
        if (!db->Produtos->Active() || db->Produtos->IsEmpty() || item.isEmpty()) Abortar();
        // An edit already under way is continued, not restarted. The Cancel calls below then drop
        // its other pending changes along with the price.
        if (!sql::EmEdicao(db->Produtos)) db->Produtos->Edit();
        // Setting the text runs the field's own rules, which may throw. The row is restored and
        // the exception passed on, so the product's percentages below are not touched.
        try {
            db->Produtos->FieldByName(QStringLiteral("PrecoVenda"))->SetText(FormatarNumero(preco, 4, false));
        } catch (...) {
            db->Produtos->Cancel();
            throw;
        }
        // Runs after the price was accepted and before the post, so a failure here can still
        // cancel the item's change. The row is the one remembered when the panel was filled.
        if (!ExecutaSql("update estoque set custooperacional=" + Q(Ler(EdCustoOperacional)) + ", custofrete=" +
                            Q(Ler(EdCustoFrete)) + ", CreditoIcms=" + Q(Ler(EdCustoCreditoIcms)) + ", DebitoIcms=" +
                            Q(Ler(EdCustoDebitoIcms)) + ", MargemLucro=" + Q(Ler(EdCustoMargemLucroCliente)) +
                            ", Impostos=" + Q(Ler(EdCustoImposto)) + ", IPI=" + Q(Ler(EdCustoIpi)) +
                            " where recno=" + Q(m_recnoEstoquePreco),
                        Rede())) {
            // Cancelled before the message, because Recusar does not come back.
            db->Produtos->Cancel();
            Recusar(QStringLiteral(" não foi possível gravar os percentuais do produto, verifique !!!"), Cor::Vermelho,
                    QStringLiteral("ERRO"));
        }
        // The panel shows two places, while the item received the price with four.
        Mostrar(EdPrecoVenda, preco);
        // The post computes the item's total as every item total is: quantity, price, discount.
        db->Produtos->Post();
        return;
    }
    MedidasPorta m;
    m.hr = Ler(EdHr), m.hva = Ler(EdHva), m.lva = Ler(EdLva), m.hpl = Ler(EdHpl), m.hg = Ler(EdHg), m.rg = Ler(EdRg);
    // Any other text counts as inside the opening, and likewise any other profile as closed.
    m.foraDoVao = CbPosicaoRolo->currentText() == QStringLiteral("Fora do vão");
    m.transvision = CbPerfil->currentText() == QStringLiteral("Transvision");
    const CortesPorta c = CalcularPorta(m);
    // The cuts are only shown. The description below is built from the measures typed, not from
    // these results.
    Mostrar(EdCp, c.cpM);
    Mostrar(EdCr, c.crM);
    Mostrar(EdCs, c.csM);
    Mostrar(EdCg, c.cgM);
    Mostrar(EdQp, c.qp);
    Mostrar(EdA, c.area);
    Mostrar(EdP, c.peso);
    Mostrar(EdxQp, c.cpXqp);
    if (!Editando(db->Produtos)) db->Produtos->Edit();
    // The detailed text is built anew from the item's description and the panel, and what it held
    // before is not carried over. LerMedidasPorta reads the measures back from it when the panel
    // is opened again, so the two formats must change together.
    Valor(db->Produtos, "Detalhada",
          DetalhadaPorta(Texto(db->Produtos, "Descricao"), m, CbPosicaoRolo->currentText(), EdMotor->text(),
                         EdPortinhola->text(), EdPintura->text(), EdAcessorios->text()));
    db->Produtos->Post();
}

// Leaves without saving or undoing anything: what "Siga" posted stays, and percentages typed but
// not confirmed are replaced from the product at the next opening. The focus is set after hiding,
// so it ends on the list of documents.
void TMovimentoProducao::BtSaidaCalcularPrecoClick() {
    PnCalcularPreco->hide();
    DbgProducao->setFocus();
}

}  // namespace zv
