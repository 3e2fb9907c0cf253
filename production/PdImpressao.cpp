// The production screen's print panel: the types of each view, their destinations (one copy
// each), and the routes to the A4 order, costed order and quote layouts and to the company's
// own templates.
#include "core/direitos.h"
#include "platform/sql/entradatipada.h"
#include "base/funcoesdata.h"
#include "database/consultadataset.h"
#include "core/tabelasmaquina.h"
#include "base/funcoestexto.h"
#include "core/numeracao.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "output/cabecalhoempresa.h"
#include "output/preimprimefast.h"
#include "output/preimprimenovo.h"
#include "output/rotinasimpressao.h"
#include "platform/comum/eabort.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "production/PdArq.h"
#include "production/PdInterno.h"
#include "production/PdLayoutA4.h"
#include "production/PdMov.h"
#include "platform/ui/censo.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QEvent>
#include <QtGui/QFontMetrics>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace zv {

// Set at the start of each SigaImprimirClick, before a route is chosen, so a route running from
// there finds the customer of the order on screen. It has external linkage, so a second definition
// of the name in namespace zv would clash at link time.
QString ClienteImpressao;

using namespace producao;

namespace {

TProducaoDb *Db() { return ProducaoDb; }

// The size/colour grid reports.
const QStringList &TiposGrade() {
    // SigaImprimirClick first tests membership here and then compares the same titles one by one,
    // so a title added to this list without a branch there prints nothing. The first four also
    // stand in TipoComDestinos; the two "Listagem" titles do not, so they run with the destination
    // list hidden.
    static const QStringList tipos = {"Ordem Produção Grade com Foto", "Orçamento Grade com Foto",
                                      "Ordem Produção Grade",          "Orçamento Grade",
                                      "Listagem Produção Grade",       "Listagem Orçamento Grade"};
    return tipos;
}

// The footer options of the quote layout: the memo under the totals, the whole footer at the
// foot of the last page.
void PosicionarRodape(TNotaA4 *l) {
    // Works on the layout's band before delivery and touches nothing when the layout has no
    // "Rodape" band. The two settings are independent: the first moves elements within the band,
    // the second changes the kind of band.
    relatorio::Banda *r = l->Relatorio().BuscarBanda(QStringLiteral("Rodape"));
    if (!r) return;
    if (VerificarConfigRede(QStringLiteral("producaoimprimirmemobottom"))) {
        relatorio::Elemento *memo = l->E(QStringLiteral("QrMemo1"));
        // topo ends as the smallest y and base as the lowest edge of the elements other than the
        // memo. With the memo at y 0 and totals from 10 to 30, topo is 10 and base 30, so subir is
        // 10, the totals move to 0 to 20 and the memo lands at 30 - 10 + 2 = 22.
        double topo = r->altura, base = 0;
        for (const auto &e : r->elementos)
            if (e.get() != memo) topo = std::min(topo, e->y), base = std::max(base, e->y + e->altura);
        // The totals move up into the memo's place and the memo goes below them.
        const double subir = topo - memo->y;
        // One shift is taken from all the other elements, which keeps the distances between them.
        for (const auto &e : r->elementos)
            if (e.get() != memo) e->y -= subir;
        memo->y = base - subir + 2;
    }
    if (VerificarConfigRede(QStringLiteral("producaoimprimirrodapebottom"))) {
        // A page footer that prints on the last page only, so it stands at the page's foot.
        r->tipo = relatorio::TipoBanda::RodapePagina;
        // The test below compares the page with the page total, and that total is known only after
        // a first pass over the report.
        l->Relatorio().duasPassagens = true;
        // While the total is still 0 the band is let through. With a total of 3 it is refused on
        // pages 1 and 2 and printed on page 3.
        r->antesImprimir = [](relatorio::Banda &, const relatorio::Contexto &c) {
            return c.totalPaginas == 0 || c.pagina == c.totalPaginas;
        };
    }
}

// The types whose copies go to the destinations of TipoImp.
bool TipoComDestinos(const QString &tipo) {
    // Exact titles are matched. CbTipoListagemClick passes an empty string for a registered
    // template, which matches none of them, so a template sharing one of these titles gets no
    // destination list.
    static const QStringList tipos = {
        "OP com Foto do Produto", "OP com Foto Especial",  "Orçamento com Foto", "OP com Lucratividade",
        "Orçamento",              "Ordem Produção Grade",  "Orçamento Grade",    "Ordem Produção Grade com Foto",
        "Orçamento Grade com Foto", "Ordem de Produção"};
    return tipos.contains(tipo);
}

// Watches the destination list's entry for the next copy.
class EntradaDestino : public QObject {
public:
    // The screen is the QObject parent and so deletes this filter. That is why
    // CriarPainelImpressao can create it with new and keep no pointer to it.
    EntradaDestino(TMovimentoProducao *tela) : QObject(tela), m_tela(tela) {}
    bool eventFilter(QObject *o, QEvent *e) override {
        // Focus coming to the list while ContinuaImpressao is up starts the next copy. The routes
        // in SigaImprimirClick raise the flag before building a copy and lower it afterwards, so
        // an ordinary click into the list to tick destinations prints nothing.
        if (e->type() == QEvent::FocusIn && m_tela->ContinuaImpressao)
            Seguro([this] { m_tela->ImpressaoContinua(); })();
        // The event is passed on to the base class, so the list still receives its focus as usual.
        return QObject::eventFilter(o, e);
    }

private:
    TMovimentoProducao *m_tela;
};

// What the printed order says to make: an item without a delivery time the order's deadline.
void CompletarItensImpressao(LinhasSql &itens, const QVariant &prazo) {
    // Changes the loaded rows, which the layout then prints from; nothing is written to the
    // database here.
    DetalhadaOuDescricao(itens);
    // The index is -1 when the query brought no such column, and the loop below then leaves all
    // the rows alone. An empty deadline also leaves the blank dates blank.
    const int entrega = int(itens.colunas.indexOf(QStringLiteral("dataentrega")));
    for (QVariantList &linha : itens.linhas)
        if (entrega >= 0 && DataProducaoVazia(linha[entrega]) && !DataProducaoVazia(prazo)) linha[entrega] = prazo;
}

}  // namespace

// Builds the panel once and leaves it hidden. CbTipoListagem must already exist, because it is
// moved here from its former parent and not created; the other widgets are children of the panel
// and go with it.
void TMovimentoProducao::CriarPainelImpressao() {
    PnImprimir = new ui::ZvPainel(this);
    PnImprimir->setObjectName(QStringLiteral("PnImprimir"));
    PnImprimir->setAutoFillBackground(true);
    auto *g = new QGridLayout(PnImprimir);
    auto *titulo = new QLabel(QStringLiteral("Tipo de Listagem"), PnImprimir);
    CbTipoListagem->setParent(PnImprimir);
    // Qt hides a widget when setParent gives it a new parent, so it has to be shown again
    // explicitly or the panel would open without its type list.
    CbTipoListagem->show();
    CbTipoListagem->setMinimumWidth(280);
    PnDestino = new QLabel(QStringLiteral("Destino"), PnImprimir);
    PnDestino->setObjectName(QStringLiteral("PnDestino"));
    CbDestinoListagem = new QListWidget(PnImprimir);
    CbDestinoListagem->setObjectName(QStringLiteral("CbDestinoListagem"));
    CbDestinoListagem->setMinimumHeight(110);
    CbDestinoListagem->installEventFilter(new EntradaDestino(this));
    auto *rotuloAtt = new QLabel(QStringLiteral("  Atenção de:"), PnImprimir);
    Att = new QLineEdit(PnImprimir);
    Att->setObjectName(QStringLiteral("Att"));
    sql::DefinirTipo(Att, sql::TipoEntrada::Texto(0));
    // What a print is made with is not stored anywhere: a way off the panel asks nothing (its
    // "Sim" would print the document again).
    ui::NaoSaoDados(CbDestinoListagem);
    ui::NaoSaoDados(Att);
    // The object name is given apart from the visible text, so the caption can change without
    // changing how the button is found by name.
    auto botao = [this](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QToolButton(PnImprimir);
        b->setObjectName(QLatin1String(nome));
        b->setText(texto);
        b->setToolTip(dica);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    SigaImprimir = botao("SigaImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir na Impressora"));
    SigaPreview = botao("SigaPreview", QStringLiteral("Preview"), QStringLiteral("Impressão em Tela"));
    SaidaImprimir = botao("SaidaImprimir", QStringLiteral("Esc"), QStringLiteral("Saída ( Esc )"));
    g->addWidget(titulo, 0, 0, 1, 3);
    g->addWidget(CbTipoListagem, 1, 0, 1, 3);
    g->addWidget(PnDestino, 2, 0, 1, 3);
    g->addWidget(CbDestinoListagem, 3, 0, 1, 3);
    g->addWidget(rotuloAtt, 4, 0, 1, 3);
    g->addWidget(Att, 5, 0, 1, 3);
    g->addWidget(SigaImprimir, 6, 0);
    g->addWidget(SigaPreview, 6, 1);
    g->addWidget(SaidaImprimir, 6, 2);
    PnImprimir->hide();
    // QComboBox emits activated for a choice made by the user, even of the entry already selected,
    // and not when code changes the index. Code that selects a type must call CbTipoListagemClick
    // itself, or the destination list keeps the state of the former type.
    connect(CbTipoListagem, &QComboBox::activated, this, Seguro([this] { CbTipoListagemClick(); }));
    // Both buttons share one handler, which tells printer from screen by comparing the pointer
    // passed here.
    connect(SigaImprimir, &QToolButton::clicked, this, Seguro([this] { SigaImprimirClick(SigaImprimir); }));
    connect(SigaPreview, &QToolButton::clicked, this, Seguro([this] { SigaImprimirClick(SigaPreview); }));
    connect(SaidaImprimir, &QToolButton::clicked, this, Seguro([this] { SaidaImprimirClick(); }));
}

// Ticks and the chosen type stay as they are; the panel is only hidden and the focus goes back to
// the grid, so the keyboard does not stay in a hidden widget.
void TMovimentoProducao::SaidaImprimirClick() {
    PnEntrega->hide();
    PnImprimir->hide();
    DbgProducao->setFocus();
}

// Prepares the destination list for the chosen type. Its visibility matters beyond looks:
// SigaImprimirClick demands a tick when the list is not hidden, and the grid routes ignore its
// highlighted entry when it is.
void TMovimentoProducao::CbTipoListagemClick() {
    TProducaoDb *db = Db();
    // A registered template takes no destinations, whatever its title.
    const QString tipo = CbTipoListagem->currentData().isValid() ? QString() : CbTipoListagem->currentText();
    auto mostrarDestinos = [this](bool v) {
        CbDestinoListagem->setVisible(v);
        PnDestino->setVisible(v);
    };
    if (TipoComDestinos(tipo)) {
        const QString cliente = Texto(db->Producao, "CLIENTE");
        // The nickname is looked for in cliente first and in clipot only when that gives blank, so
        // a customer held in both shows the nickname from cliente. The user can still edit Att,
        // which the quote layout prints as it stands.
        QString apelido = BuscaCamposSql(QStringLiteral("cliente"), Rede(), QStringLiteral("fantasia"), cliente,
                                         QStringLiteral("apelido"));
        if (apelido.trimmed().isEmpty())
            apelido = BuscaCamposSql(QStringLiteral("clipot"), Rede(), QStringLiteral("fantasia"), cliente,
                                     QStringLiteral("apelido"));
        Att->setText(apelido);
        mostrarDestinos(true);
        // The list is rebuilt on each choice, which drops ticks left over from an earlier one.
        CbDestinoListagem->clear();
        if (AbreSql(*db->TipoImp, Rede(), QStringLiteral("select * from TipoImp")))
            for (db->TipoImp->First(); !db->TipoImp->Eof(); db->TipoImp->Next()) {
                auto *item = new QListWidgetItem(Texto(db->TipoImp, "TIPO"), CbDestinoListagem);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // Entries start unticked here, so the user has to pick at least one destination
                // before SigaImprimirClick goes on.
                item->setCheckState(Qt::Unchecked);
            }
    } else if (tipo == QStringLiteral("OP por Empresa Baixa")) {
        // For this type the list holds companies taken from the order's raw materials instead of
        // TipoImp destinations, and its route therefore walks the list itself and does not call
        // ProximoDestino. If the query fails or brings no names, the visible empty list makes
        // SigaImprimirClick refuse.
        CbDestinoListagem->clear();
        QSqlQuery q;
        if (AbreSql(q, Rede(), "select distinct empresabaixa from " + TabelaMatPrima + " where Empresa=" +
                                   Q(Texto(db->Produtos, "Empresa")) + " and Numero=" + Q(Texto(db->Produtos, "Numero"))))
            while (q.next()) {
                const QString empresa = q.value(0).toString();
                // Raw materials without a company would otherwise give an entry with no text.
                if (empresa.trimmed().isEmpty()) continue;
                auto *item = new QListWidgetItem(empresa, CbDestinoListagem);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // These start ticked, so by default all the companies are due for printing and the
                // user unticks those not wanted.
                item->setCheckState(Qt::Checked);
            }
        mostrarDestinos(true);
    } else {
        mostrarDestinos(false);
    }
}

// Starts one more copy while a tick remains. It leaves after the first ticked entry found, because
// SigaImprimirClick picks the destination itself and a loop here would start several copies at
// once.
void TMovimentoProducao::ImpressaoContinua() {
    for (int i = 0; i < CbDestinoListagem->count(); ++i)
        if (CbDestinoListagem->item(i)->checkState() == Qt::Checked) {
            // A null sender matches no button, so a copy begun this way runs in mode "V".
            SigaImprimirClick(nullptr);
            return;
        }
    // No ticks are left: the series ends, the flag stops the focus filter from calling again, and
    // the raw materials are loaded anew.
    ContinuaImpressao = false;
    MontaMateriaPrima(OrdenacaoMatPrima);
}

// Runs one print: checks the destinations, picks the route from the template data or the title,
// and then restores the cursor, the raw materials and the focus. The copy routes print one
// destination per call and untick it, so the remaining ticks are the copies still to come.
void TMovimentoProducao::SigaImprimirClick(QObject *sender) {
    TProducaoDb *db = Db();
    ui::CursorEspera();
    ClienteImpressao = Texto(db->Producao, "CLIENTE");
    // Only the SigaImprimir button gives "P"; the preview button and a null sender both give "V".
    // EntregarLayoutA4 hands this value on.
    ModoImpressao = sender && sender == SigaImprimir ? QStringLiteral("P") : QStringLiteral("V");
    auto marcado = [this](int i) { return CbDestinoListagem->item(i)->checkState() == Qt::Checked; };
    // isHidden tells whether the list itself was hidden by CbTipoListagemClick. isVisible would
    // also turn false when a parent is hidden, and the check would then be skipped.
    if (!CbDestinoListagem->isHidden()) {
        bool algum = false;
        for (int i = 0; i < CbDestinoListagem->count() && !algum; ++i) algum = marcado(i);
        if (!algum) {
            // The cursor is put back before refusing, since the restoring line at the end of the
            // method is not reached if the call leaves by an exception.
            ui::CursorNormal();
            Recusar(QStringLiteral(", necessário definir o destino para esse tipo de listagem !!!"), Cor::Vermelho,
                    QStringLiteral("OK"), CbDestinoListagem);
        }
    }
    const QString tipo = CbTipoListagem->currentText();
    const QString cliente = Texto(db->Producao, "CLIENTE");
    const QString sqlCliente = "select * from cliente where fantasia=" + Q(cliente);
    // A template the company registered carries its file; its title decides nothing.
    const QVariant modelo = CbTipoListagem->currentData();
    if (modelo.isValid()) {
        ImprimirModeloRegistrado(modelo.toString());
    } else if (tipo == QStringLiteral("RPS - Nota de Serviço")) {
        // The question and the numbering run only for an order without an RPS number; printing it
        // again uses the number already stored.
        if (Texto(db->Producao, "rps").isEmpty()) {
            if (!Perguntar(QStringLiteral(", deseja realmente imprimir o RPS da nota fiscal de serviço ? Isso fará com "
                                          "que seja alocado um número para ") +
                           QStringLiteral(" essa ordem de Produção condicionando a impressão de nota Fiscal Eletrônica "
                                          "de Serviço num prazo máximo de 10 dias ?"))) {
                ui::CursorNormal();
                Abortar();
            }
            // Kept in a local because the dataset is refreshed after the update and has to be
            // brought back to this same order.
            const QString recno = Texto(db->Producao, "recno");
            const QString numero = GerarNumeroDocumento(Texto(db->Producao, "EMPRESA"), QStringLiteral("RPS"),
                                                        QStringLiteral("producao"), QString());
            // Only an order still without a number takes it: two stations never number it twice. The
            // number goes to the order shown, archived or not.
            QSqlQuery q(Rede()->BancoSql());
            // If another station numbered the order in the meantime, the update succeeds but
            // matches no row. The refresh below then brings that station's number, which is the
            // one printed, and the number generated here is not stored on the order.
            if (numero.isEmpty() ||
                !q.exec("update " + TabelaProducao + " set rps=" + Q(numero) + " where recno=" + Q(recno) +
                        " and (rps is null or rps='')")) {
                ui::CursorNormal();
                Recusar(", não foi possível numerar o RPS: " + q.lastError().text());
            }
            db->Producao->Refresh();
            db->Producao->Locate(QStringLiteral("recno"), recno);
        }
        TNotaA4 *l = NovoLayoutA4(int(TNotaA4::Modelo::Orcamento));
        l->DefinirTexto(QStringLiteral("QrTitulo"), Texto(db->Producao, "TITULO"));
        l->AbrirCliente(sqlCliente);
        PosicionarRodape(l);
        // Has to run before the lines below: it also fills "Numero" and "QrMemo1", with the order
        // number and the observation, and would overwrite the RPS number and text if called later.
        ColocaDadosA4OrcamentoNovo(Texto(db->TipoImp, "FINANCEIRO"));
        l->DefinirTexto(QStringLiteral("QrDocumento"), QStringLiteral("RPS"));
        l->DefinirTexto(QStringLiteral("Numero"), Texto(db->Producao, "rps"));
        for (const QString &n : {QStringLiteral("QrDocumento"), QStringLiteral("Numero")}) {
            relatorio::Elemento *e = l->E(n);
            // An element without a font of its own starts from a default one, so only the size
            // differs from what it had.
            relatorio::Fonte f = e->fonte.value_or(relatorio::Fonte{});
            f.tamanho = 20;
            e->fonte = f;
            e->altura = relatorio::MmDePixels(40);
        }
        QSqlQuery q;
        const QString rps =
            AbreSql(q, Rede(), QStringLiteral("select nfesrps from configgeral limit 0,1")) && q.next()
                ? q.value(0).toString()
                : QString();
        // Replaces the payments and observation put there by the quote data with the text from
        // configgeral, or with nothing when the query fails or has no row.
        l->DefinirTexto(QStringLiteral("QrMemo1"), rps);
        EntregarLayoutA4();
    } else if (tipo == QStringLiteral("Ordem de Produção")) {
        ContinuaImpressao = true;
        TNotaA4 *l = NovoLayoutA4(int(TNotaA4::Modelo::Producao));
        QString destino;
        // Besides giving the name, this leaves TipoImp on the chosen destination's record.
        // ColocaDadosA4ProducaoNova and CabecalhoDocumento read the observation and delivery days
        // from that record, so nothing may move TipoImp in between.
        if (ProximoDestino(destino)) {
            l->DefinirTexto(QStringLiteral("Destino"), destino);
            l->AbrirCliente(sqlCliente);
            ColocaDadosA4ProducaoNova();
            l->CabecalhoEmpresa(Texto(db->Producao, "EMPRESA"), false);
            EntregarLayoutA4();
        }
        ContinuaImpressao = false;
        // After EntregarLayoutA4 the member is null and this does nothing; when no destination was
        // found it frees the layout that was not used.
        delete LayoutA4;
        LayoutA4 = nullptr;
    } else if (tipo == QStringLiteral("OP com Lucratividade")) {
        ContinuaImpressao = true;
        TNotaA4 *l = NovoLayoutA4(int(TNotaA4::Modelo::Lucro));
        QString destino;
        if (ProximoDestino(destino)) {
            l->DefinirTexto(QStringLiteral("Destino"), destino);
            l->AbrirCliente(sqlCliente);
            // The empty company means no filter: in ColocaDadosA4Lucro that argument counts only
            // for the type "OP por Empresa Baixa".
            ColocaDadosA4Lucro(QString());
            EntregarLayoutA4();
        }
        ContinuaImpressao = false;
        delete LayoutA4;
        LayoutA4 = nullptr;
    } else if (tipo == QStringLiteral("Orçamento")) {
        // This route does not go through ProximoDestino, so the ticks stay as they were and one
        // press gives one document.
        ContinuaImpressao = false;
        TNotaA4 *l = NovoLayoutA4(int(TNotaA4::Modelo::Orcamento));
        l->DefinirTexto(QStringLiteral("QrTitulo"), Texto(db->Producao, "TITULO"));
        // When MostraProducao() is false, a customer that AbrirCliente does not get from cliente
        // is tried in clipot as well; otherwise cliente alone is used.
        if (!MostraProducao()) {
            if (!l->AbrirCliente(sqlCliente)) l->AbrirCliente("select * from clipot where fantasia=" + Q(cliente));
        } else {
            l->AbrirCliente(sqlCliente);
        }
        PosicionarRodape(l);
        ColocaDadosA4OrcamentoNovo(Texto(db->TipoImp, "FINANCEIRO"));
        EntregarLayoutA4();
    } else if (tipo == QStringLiteral("OP por Empresa Baixa")) {
        ContinuaImpressao = true;
        TNotaA4 *l = NovoLayoutA4(int(TNotaA4::Modelo::Lucro));
        for (int i = 0; i < CbDestinoListagem->count(); ++i)
            if (marcado(i)) {
                // Unticking comes before printing, so that a further run takes the next company.
                // With A, B and C ticked, the first run prints A and leaves B and C ticked for the
                // next ones.
                CbDestinoListagem->item(i)->setCheckState(Qt::Unchecked);
                l->DefinirTexto(QStringLiteral("Destino"), CbDestinoListagem->item(i)->text());
                l->AbrirCliente(sqlCliente);
                ColocaDadosA4Lucro(CbDestinoListagem->item(i)->text());
                EntregarLayoutA4();
                break;
            }
        ContinuaImpressao = false;
        delete LayoutA4;
        LayoutA4 = nullptr;
    } else if (tipo == QStringLiteral("Orçamento com Foto") || tipo == QStringLiteral("OP com Foto Especial")) {
        ListagemComFotoEspecial();
    } else if (tipo == QStringLiteral("OP com Foto do Produto")) {
        ListagemComFoto();
    } else if (tipo == QStringLiteral("Listagem") || tipo == QStringLiteral("Listagem com Valor") ||
               tipo == QStringLiteral("Listagem com Nota Fiscal") || tipo == QStringLiteral("Listagem de Produtos")) {
        ListagemProducao(tipo);
    } else if (TiposGrade().contains(tipo)) {
        // The grid routes take the highlighted destination (none: empty).
        QListWidgetItem *atual = CbDestinoListagem->currentItem();
        // The highlighted entry is used here and not the ticked ones, so the check at the top can
        // pass on a tick while another entry, or none, gives the destination.
        const QString destino = atual && !CbDestinoListagem->isHidden() ? atual->text() : QString();
        // Company and number come from the current item and fall back to the order's header when
        // blank, for instance when the order has no items. Each of the two falls back separately.
        const QString E = Texto(db->Produtos, "Empresa").isEmpty() ? Texto(db->Producao, "EMPRESA")
                                                                    : Texto(db->Produtos, "Empresa");
        const QString N = Texto(db->Produtos, "Numero").isEmpty() ? Texto(db->Producao, "NUMERO")
                                                                   : Texto(db->Produtos, "Numero");
        if (tipo == QStringLiteral("Ordem Produção Grade com Foto"))
            ImpProducaoGradeFoto(QStringLiteral("Produção"), destino, E, N);
        else if (tipo == QStringLiteral("Orçamento Grade com Foto"))
            ImpProducaoGradeFoto(QStringLiteral("Orçamento"), destino, E, N);
        else if (tipo == QStringLiteral("Ordem Produção Grade"))
            ImpProducaoGrade(QStringLiteral("Produção"), destino, E, N);
        else if (tipo == QStringLiteral("Orçamento Grade"))
            ImpProducaoGrade(QStringLiteral("Orçamento"), destino, E, N);
        else if (tipo == QStringLiteral("Listagem Produção Grade"))
            ImpProducaoGrade(QStringLiteral("Produção Listagem"), QString(), E, N);
        else if (tipo == QStringLiteral("Listagem Orçamento Grade"))
            ImpProducaoGrade(QStringLiteral("Orçamento Listagem"), QString(), E, N);
    }
    // The route came back: the raw materials again, and the type list.
    ui::CursorNormal();
    MontaMateriaPrima(OrdenacaoMatPrima);
    CbTipoListagem->setFocus();
}

// Opens the numbered queries of DbFrp for a template and hands it over. The slot numbers are the
// contract with the templates, so moving a query to another slot changes what a template finds
// there.
void TMovimentoProducao::ImprimirModeloRegistrado(const QString &nome) {
    TProducaoDb *db = Db();
    const QString cliente = Texto(db->Producao, "CLIENTE");
    // Empty: the company registered no file for it, nothing is printed.
    if (nome.trimmed().isEmpty()) return;
    showMinimized();
    // The call with "1" comes before the first use of DbFrp and the one with "0" after the report
    // has run; the queries below belong between the two.
    GerenciarDbFrp(QStringLiteral("1"));
    const QString E = Q(Texto(db->Producao, "EMPRESA")), N = Q(Texto(db->Producao, "NUMERO")),
                  C = Q(cliente);
    TDbFrp *f = DbFrp;
    // The left join keeps the order in the result even when its seller has no row in vendedor.
    AbreSql(*f->Zq(1), Rede(),
            "select * from " + TabelaProducao + " producao  left join vendedor on vendedor.nome=producao.vendedor where  producao.recno=" +
                Q(Texto(db->Producao, "RECNO")));
    // The inner join drops items whose code has no estoque row in the same company, so those do
    // not reach the template.
    AbreSql(*f->Zq(2), Rede(),
            "select *,produtos.descricao from " + TabelaProdutos + " produtos  inner join estoque on estoque.codigo=produtos.codigo  "
            "and estoque.empresa=produtos.empresa where  produtos.empresa=" +
                E + " and produtos.numero=" + N + " order by produtos." + OrdenacaoProdutos);
    // Falls back to clipot both when the query fails and when it opens without a row.
    if (!AbreSql(*f->Zq(3), Rede(), "select * from cliente where fantasia=" + C) || f->Zq(3)->IsEmpty())
        AbreSql(*f->Zq(3), Rede(), "select * from clipot where fantasia=" + C);
    // Finds the receivables whose document begins with the order number: for number 123, for
    // example, "123" and "123-1". EscaparLike is applied before the "%" is added, so the wildcard
    // itself stays active.
    AbreSql(*f->Zq(4), Rede(),
            "select * from recpag where Empresa=" + E + " and documento like " +
                Q(EscaparLike(Texto(db->Producao, "NUMERO")) + "%") + " and cliente=" + C +
                " order by datavencimento");
    AbreSql(*f->Zq(5), Rede(), "select *from empresa where descricao=" + E);
    AbreSql(*f->Zq(6), Rede(), "select *from vendedor where nome=" + Q(Texto(db->Producao, "VENDEDOR")));
    // The general logo is used when the company's query fails or its logo is empty. The second
    // column is then named empresa and not empresanomecompleto.
    if (!AbreSql(*f->Zq(7), Rede(),
                 "select logomarca,empresanomecompleto from empresa where descricao=" + E) ||
        Texto(f->Zq(7), "logomarca").isEmpty())
        AbreSql(*f->Zq(7), Rede(), QStringLiteral("select logomarca,empresa from configgeral"));
    AbreSql(*f->Zq(8), Rede(),
            QStringLiteral("select codigo,descricao,recno,id_est,peso,Localizacao from estoque limit 0,1"));
    QString l1, l2, l3;
    // The three callbacks write into locals by reference, so the header lines must be complete
    // before the next call passes them on. The empty callbacks mean those parts of the header are
    // not collected.
    MontarCabecalhoEmpresa(Texto(db->Producao, "EMPRESA"),
                           {[&](const QString &t) { l1 = t; }, [&](const QString &t) { l2 = t; },
                            [&](const QString &t) { l3 = t; }, {}},
                           {});
    // Only the file name is kept from the registered value, so a folder stored with it is ignored:
    // "modelos/pedido.fr3" becomes "pedido.fr3".
    CarregarRelatorioFast(QFileInfo(nome.trimmed()).fileName(), l1, l2, l3, CbTipoListagem, QString());
    GerenciarDbFrp(QStringLiteral("0"));
    // The window comes back maximized whatever its size was before printing.
    showMaximized();
}

// Takes the next ticked destination, in the order of TipoImp and not of the list, and unticks it
// so that it is printed once. On false, destino keeps its former value.
bool TMovimentoProducao::ProximoDestino(QString &destino) {
    TProducaoDb *db = Db();
    if (!AbreSql(*db->TipoImp, Rede(), QStringLiteral("select * from TipoImp"))) return false;
    for (db->TipoImp->First(); !db->TipoImp->Eof(); db->TipoImp->Next()) {
        const QString t = Texto(db->TipoImp, "TIPO");
        for (int i = 0; i < CbDestinoListagem->count(); ++i) {
            QListWidgetItem *item = CbDestinoListagem->item(i);
            if (item->text().trimmed() == t && item->checkState() == Qt::Checked) {
                item->setCheckState(Qt::Unchecked);
                destino = t;
                // Returning from inside the loops leaves TipoImp on the matching record, which the
                // callers depend on for that destination's own fields.
                return true;
            }
        }
    }
    return false;
}

// Gives a fresh layout and frees one left undelivered. The member owns it until EntregarLayoutA4,
// so pointers to an earlier layout still held in the member are invalid after this call.
TNotaA4 *TMovimentoProducao::NovoLayoutA4(int modelo) {
    delete LayoutA4;
    LayoutA4 = new TNotaA4(TNotaA4::Modelo(modelo));
    // The title names the file a printout to PDF is written to: the kind and the document.
    LayoutA4->Relatorio().titulo = CbTipoListagem->currentText() + QLatin1Char(' ') + Texto(Db()->Producao, "NUMERO");
    return LayoutA4;
}

// One query for the three data methods, so the layouts list the same items in the same order.
// Company and number are both needed, as the filter does not rely on the number alone;
// OrdenacaoProdutos goes in unquoted as the sort column.
QString TMovimentoProducao::SqlItensDocumento() const {
    const sql::Dataset *cabeca = Db()->Producao;
    return "select * from " + TabelaProdutos + " where Empresa=" + Q(Texto(cabeca, "EMPRESA")) + " and Numero=" +
           Q(Texto(cabeca, "NUMERO")) + " order by " + OrdenacaoProdutos;
}

// Clears the member before handing the layout over, so this class no longer deletes it. A copy
// begun while this one is still shown then makes its own layout in NovoLayoutA4 and leaves this
// one intact.
void TMovimentoProducao::EntregarLayoutA4() {
    TNotaA4 *l = LayoutA4;
    LayoutA4 = nullptr;
    ImprimirRelatorioFortes(l, &l->Relatorio(), QStringLiteral("S"), false, ModoImpressao, 1, QStringLiteral("N"),
                            QString());
}

// Fills the order layout. NovoLayoutA4, ProximoDestino and AbrirCliente must have run first, as it
// uses the layout, the current TipoImp record and the customer they leave behind.
void TMovimentoProducao::ColocaDadosA4ProducaoNova() {
    TProducaoDb *db = Db();
    TNotaA4 *l = LayoutA4;
    const bool comprimento = VerificarConfigRede(QStringLiteral("producaoprodutoscomprimento")),
               larguraAltura = VerificarConfigRede(QStringLiteral("producaoimpressaoalturalargura"));
    if (larguraAltura) {
        l->DefinirTexto(QStringLiteral("LbQtde"),
                        comprimento ? QStringLiteral("Qtde x Lar x Alt x Comp") : QStringLiteral("Qtde x Lar x Alt"));
        // With the length column shown, the quantity comes from qtde; without it, from qtdeun.
        l->E(QStringLiteral("QrQtdeUn"))->campo = comprimento ? QStringLiteral("qtde") : QStringLiteral("qtdeun");
        l->Mostrar(QStringLiteral("QrQtdeLargura"), true);
        l->Mostrar(QStringLiteral("QrQtdeAltura"), true);
        l->Mostrar(QStringLiteral("QrQtdeComprimento"), comprimento);
    }
    l->Itens.Carregar(SqlItensDocumento());
    CompletarItensImpressao(l->Itens, Db()->Producao->FieldByName(QStringLiteral("PrazoEntrega"))->Value());
    // The query text is built each time it is asked for, from the item current at that moment, so
    // the raw materials follow the items. It captures l because EntregarLayoutA4 sets LayoutA4 to
    // null before the report runs.
    l->MatPrima.sql = [this, l] {
        return "select * from " + TabelaMatPrima + " where id_produto=" + Q(l->Itens.Atual(QStringLiteral("recno")).toString()) +
               Db()->CondicaoEmpresasMatPrima() + " order by " + OrdenacaoMatPrima;
    };
    CabecalhoDocumento(l);
    QString memo = Texto(db->Producao, "OBSERVACAO");
    const QString obsDestino = Texto(db->TipoImp, "OBSERVACAO");
    // The destination's own note goes on a new line under the order's observation; without one no
    // empty line is added.
    if (!obsDestino.isEmpty()) memo += QStringLiteral("\r\n") + obsDestino;
    l->DefinirTexto(QStringLiteral("RLMemo1"), memo);
}

// Fills the heading shared by the order layout and the costed one. PreencherCliente relies on the
// customer opened by AbrirCliente in the route.
void TMovimentoProducao::CabecalhoDocumento(TNotaA4 *l) {
    TProducaoDb *db = Db();
    l->DefinirTexto(QStringLiteral("Numero"), Texto(db->Producao, "NUMERO"));
    l->DefinirTexto(QStringLiteral("QrTitulo"), Texto(db->Producao, "TITULO"));
    l->DefinirTexto(QStringLiteral("QrVendedorCab"), Texto(db->Producao, "VENDEDOR"));
    l->DefinirTexto(QStringLiteral("DataVenda"), FormatarData(Data(db->Producao, "DATA")));
    l->DefinirTexto(QStringLiteral("QrDestino"), Texto(db->Producao, "DESTINO"));
    const QDate prazo = Data(db->Producao, "PRAZOENTREGA");
    // The date depends on the destination being printed, through the delivery days in the current
    // TipoImp record, so two copies of one order can show different dates.
    const QDate entrega = EntregaDaCopia(prazo, int(Numero(db->TipoImp, "DIASENTREGA")), Hoje());
    l->DefinirTexto(QStringLiteral("QrEntrega"), "Entrega:" + FormatarDataNormalizada(entrega));
    l->PreencherCliente();
    l->DefinirTexto(QStringLiteral("CpfCnpj"), CpfCnpjCliente(Texto(db->Producao, "CLIENTE"), false));
}

// Looks in cliente, and with prospecto in clipot too. The first table that has a row decides, even
// if both of its numbers are blank.
QString TMovimentoProducao::CpfCnpjCliente(const QString &cliente, bool prospecto) {
    for (const QString &tabela : prospecto ? QStringList{"cliente", "clipot"} : QStringList{"cliente"}) {
        QSqlQuery q;
        if (AbreSql(q, Rede(), "select Cpf,cgc from " + tabela + " where fantasia=" + Q(cliente) + " limit 0,1") &&
            q.next()) {
            const QString cpf = q.value(0).toString();
            // The digits are stripped only for the test. A Cpf holding just its mask, such as "
            // .   .   -  ", counts as empty and cgc is returned; otherwise Cpf comes back with its
            // punctuation.
            return QString(cpf).remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty() ? q.value(1).toString() : cpf;
        }
    }
    // No row: only the caption shows.
    return QString();
}

QStringList TMovimentoProducao::LinhasPagamento() {
    TProducaoDb *db = Db();
    // The filter is renewed on each call, so the lines do not depend on which order RecPag was
    // last opened for.
    db->FiltrarRecPag();
    QStringList linhas;
    for (db->RecPag->First(); !db->RecPag->Eof(); db->RecPag->Next())
        linhas << LinhaPagamento(Texto(db->RecPag, "DOCUMENTO"), Data(db->RecPag, "DATAVENCIMENTO"),
                                 Numero(db->RecPag, "VALORPREVISTO"), Data(db->RecPag, "DATAPAGAMENTO"),
                                 Numero(db->RecPag, "VALORREAL"), Texto(db->RecPag, "FORMAPAGAMENTO"),
                                 Texto(db->RecPag, "NUMERODOCUMENTO"));
    // The loop ends past the last record, so the dataset is put back on the first one for whoever
    // reads it next.
    db->RecPag->First();
    return linhas;
}

// Fills the costed layout, which also serves the version per company. The type in the combo
// decides between them, and empresaBaixa then limits the raw materials and replaces the title.
void TMovimentoProducao::ColocaDadosA4Lucro(const QString &empresaBaixa) {
    TProducaoDb *db = Db();
    TNotaA4 *l = LayoutA4;
    const bool porEmpresa = CbTipoListagem->currentText() == QStringLiteral("OP por Empresa Baixa");
    // The measurement columns need modeloproducao together with at least one of the length and
    // weight settings; the version per company shows them regardless.
    const bool medidas = VerificarConfigRede(QStringLiteral("modeloproducao")) &&
                         (VerificarConfigRede(QStringLiteral("producaoprodutoscomprimento")) ||
                          VerificarConfigRede(QStringLiteral("producaomatprimapeso")));
    const bool larguraAltura = VerificarConfigRede(QStringLiteral("producaoimpressaoalturalargura"));
    // The items with their characteristics, in memory for this document.
    l->Itens.colunas = {"recno", "item", "codigo", "numero", "unidade", "qtde", "dataentrega", "detalhada",
                        "precocusto", "total", "empresa"};
    l->Itens.linhas.clear();
    QSqlQuery q;
    if (AbreSql(q, Rede(), SqlItensDocumento()))
        while (q.next()) {
            QVariantHash r;
            for (const char *c : {"recno", "item", "codigo", "numero", "unidade", "dataentrega", "precocusto", "total"})
                r.insert(QLatin1String(c), q.value(QLatin1String(c)));
            if (DataProducaoVazia(r.value(QStringLiteral("dataentrega"))))
                r.insert(QStringLiteral("dataentrega"), db->Producao->FieldByName(QStringLiteral("PrazoEntrega"))->Value());
            // The layout reads a single qtde column, so the choice between qtdeun and qtde is made
            // while the row is copied.
            r.insert(QStringLiteral("qtde"), q.value(larguraAltura ? QStringLiteral("qtdeun") : QStringLiteral("qtde")));
            QString detalhada = q.value(QStringLiteral("detalhada")).toString();
            if (detalhada.trimmed().isEmpty()) detalhada = q.value(QStringLiteral("descricao")).toString();
            // The columns run from CARACTERISTICA01 to CARACTERISTICA12 while the labels are
            // counted from 0. With the label "Cor" and the value "Azul" the description gains "
            // (Cor=Azul)"; blank characteristics add nothing.
            for (int i = 0; i < 12; ++i) {
                const QString v =
                    q.value(QStringLiteral("CARACTERISTICA%1").arg(i + 1, 2, 10, QLatin1Char('0'))).toString().trimmed();
                if (!v.isEmpty()) detalhada += " (" + LbCaracteristica[i]->text() + "=" + v + ")";
            }
            r.insert(QStringLiteral("detalhada"), detalhada);
            l->Itens.Adicionar(r);
        }
    // porEmpresa and empresaBaixa are captured by value, because the query is also asked for
    // during printing, when this method has already returned.
    l->MatPrima.sql = [this, l, porEmpresa, empresaBaixa] {
        QString s = "select * from " + TabelaMatPrima + " where id_produto=" + Q(l->Itens.Atual(QStringLiteral("recno")).toString()) +
                    Db()->CondicaoEmpresasMatPrima();
        if (porEmpresa) s += " and empresabaixa=" + Q(empresaBaixa);
        return s;
    };
    CabecalhoDocumento(l);
    l->CabecalhoEmpresa(Texto(db->Producao, "EMPRESA"), false);
    QStringList memo;
    if (medidas || porEmpresa) {
        for (const char *n : {"LbMetragem", "RlMetragem", "TotM2"}) l->Mostrar(QLatin1String(n), true);
        for (const char *n : {"LbDescricao", "QrDescricao"}) l->E(QLatin1String(n))->largura = relatorio::MmDePixels(249);
    }
    if (porEmpresa) {
        // The version per company leaves out the cost and total columns and the memo, so the text
        // given to RLMemo1 at the end does not show there.
        for (const char *n : {"LbTotProduto", "DbTotProduto", "LbCusto", "QrCusto", "LbPrecoCusto", "QrPrecoCusto",
                              "RLMemo1"})
            l->Mostrar(QLatin1String(n), false);
        // The company name takes the title's place, one unit higher and in size 16, and the title
        // is hidden so that the two do not overlap. This follows CabecalhoDocumento, which fills
        // the title.
        relatorio::Elemento *d = l->E(QStringLiteral("Destino")), *t = l->E(QStringLiteral("QrTitulo"));
        d->texto = empresaBaixa;
        relatorio::Fonte f = d->fonte.value_or(relatorio::Fonte{});
        f.tamanho = 16;
        d->fonte = f;
        d->x = t->x;
        d->y = t->y - 1;
        d->largura = t->largura;
        d->altura = 7;
        t->visivel = false;
    } else {
        memo = LinhasPagamento();
    }
    memo << Texto(db->Producao, "OBSERVACAO");
    l->DefinirTexto(QStringLiteral("RLMemo1"), memo.join(QStringLiteral("\r\n")));
}

// Fills the quote layout, also used for the RPS. The customer must already be open.
// PosicionarRodape has run before it and has set where the memo stands, so only the memo's height
// and text change here.
void TMovimentoProducao::ColocaDadosA4OrcamentoNovo(const QString &financeiro) {
    TProducaoDb *db = Db();
    TNotaA4 *l = LayoutA4;
    l->DefinirTexto(QStringLiteral("QrApelido"), Att->text());
    l->Itens.Carregar(SqlItensDocumento());
    DetalhadaOuDescricao(l->Itens);
    // Totals are summed over the items loaded for the document. Items of 200 with 10% IPI and 50
    // with 0% give ipi 20 and soma 250; the IPI is kept apart and not added to soma.
    double ipi = 0, soma = 0, qtde = 0;
    for (bool ok = l->Itens.Primeiro(); ok; ok = l->Itens.Proximo()) {
        const double total = l->Itens.Atual(QStringLiteral("TOTAL")).toDouble();
        ipi += total * l->Itens.Atual(QStringLiteral("IPI")).toDouble() / 100;
        soma += total;
        qtde += l->Itens.Atual(QStringLiteral("QTDE")).toDouble();
    }
    l->DefinirTexto(QStringLiteral("QtdeItens"), FormatarGeral(TruncarCasas(2, qtde)));
    l->DefinirTexto(QStringLiteral("Soma"), FormatarNumero(soma, 2));
    l->DefinirTexto(QStringLiteral("Ipi"), FormatarNumero(ipi, 2));
    l->Mostrar(QStringLiteral("LbItem"), true);
    l->Mostrar(QStringLiteral("QrItem"), true);
    l->DefinirTexto(QStringLiteral("DataVenda"), FormatarData(Data(db->Producao, "DATA")));
    l->DefinirTexto(QStringLiteral("Numero"), Texto(db->Producao, "NUMERO"));
    l->DefinirTexto(QStringLiteral("QrVendedor"), Texto(db->Producao, "VENDEDOR"));
    l->DefinirTexto(QStringLiteral("DescontoTotal"), FormatarNumero(Numero(db->Producao, "DESCONTOTOTAL"), 2));
    // The amount to pay is the TOTAL stored on the order, not a sum of the figures above.
    l->DefinirTexto(QStringLiteral("TotalPagar"), FormatarNumero(Numero(db->Producao, "TOTAL"), 2));
    if (VerificarConfigRede(QStringLiteral("producaoimpressaoalturalargura"))) {
        // The unit quantity is used only when the screen's item dataset has that field and shows
        // it, so the print follows the grid.
        const sql::Field *un = db->Produtos->FindField(QStringLiteral("qtdeun"));
        l->E(QStringLiteral("QrQtde"))->campo = un && un->Visible() ? QStringLiteral("qtdeun") : QStringLiteral("qtde");
        // The price and discount columns are reused for width and height, so with this setting the
        // quote shows neither price nor discount per item.
        l->DefinirTexto(QStringLiteral("LbPreco"), QStringLiteral("Largura"));
        l->E(QStringLiteral("QrPrecoVenda"))->campo = QStringLiteral("largura");
        l->DefinirTexto(QStringLiteral("LbDesconto"), QStringLiteral("Altura"));
        l->E(QStringLiteral("QrDesconto"))->campo = QStringLiteral("Altura");
    }
    l->CabecalhoEmpresa(Texto(db->Producao, "EMPRESA"), true);
    l->DefinirTexto(QStringLiteral("QrFoneVendedor"),
                    BuscaCamposSql(QStringLiteral("vendedor"), Rede(), QStringLiteral("nome"),
                                   Texto(db->Producao, "VENDEDOR"), QStringLiteral("fonecomercial")));
    l->PreencherCliente();
    // A quote can be for someone found only in clipot, so that table is searched too.
    l->DefinirTexto(QStringLiteral("CpfCnpj"), CpfCnpjCliente(Texto(db->Producao, "CLIENTE"), true));
    l->DefinirTexto(QStringLiteral("QrVersao"), VersaoPrograma);
    const QString obs = Texto(db->Producao, "OBSERVACAO");
    // Lines the observation wraps to in the memo's width.
    const QFontMetrics fm(font());
    // Counts the lines by dividing the wrapped height by the line spacing of the screen's font; an
    // empty observation counts 0. The max keeps the divisor from being 0.
    int linhasObs = obs.isEmpty() ? 0 : fm.boundingRect(QRect(0, 0, 185, 100000), Qt::TextWordWrap, obs).height() /
                                            std::max(1, fm.lineSpacing());
    QStringList memo;
    // Payments are listed for the type "Orçamento" whatever the destination says, and for other
    // types only when financeiro is "S".
    if (financeiro == QLatin1String("S") || CbTipoListagem->currentText() == QStringLiteral("Orçamento"))
        memo = LinhasPagamento();
    // Must come before the observation is added, because its lines are already in linhasObs and
    // memo.size() would count it once more. An observation of 2 lines with 3 payments gives (2 +
    // 3) * 17 = 85 pixels.
    l->E(QStringLiteral("QrMemo1"))->altura = relatorio::MmDePixels((linhasObs + memo.size()) * 17);
    memo << obs;
    l->DefinirTexto(QStringLiteral("QrMemo1"), memo.join(QStringLiteral("\r\n")));
}

}  // namespace zv
