// The account screen's printed outputs: the print buttons of page 1 and their panels, the
// statement of the open receivables and the invoice of the marked ones.
#include "finance/VidaCliente.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/tabelastemporarias.h"
#include "core/direitos.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/consultadataset.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "finance/ComumFinanceiro.h"
#include "finance/Extrato.h"
#include "output/escolherimpressora.h"
#include "output/preimprimefast.h"
#include "output/rotinasimpressao.h"
#include "output/zvcontrato.h"
#include "platform/sql/dataset.h"
#include "platform/sql/entradatipada.h"
#include "platform/sql/field.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace zv {

using namespace financeiro;

namespace {

QPushButton *Botao(QWidget *pai, const QString &texto, const char *nome, const QString &dica = {}) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Inside a QDialog a push button is auto-default, so Enter pressed in another field could
    // click it. TeclaImpressos decides what Enter does in the panels' fields.
    b->setAutoDefault(false);
    if (!dica.isEmpty()) b->setToolTip(dica);
    return b;
}

// Builds a hidden, titled frame whose own layout is a QVBoxLayout with the title on top.
// MontarImpressos casts layout() back to that type to hang the panel's grid below the title, so
// the two must change together.
QFrame *Painel(QWidget *pai, const char *nome, const QString &titulo) {
    auto *p = new QFrame(pai);
    p->setObjectName(QLatin1String(nome));
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    // The panels are laid over the screen as direct children of the window. Without a filled
    // background the controls underneath would show through.
    p->setAutoFillBackground(true);
    auto *v = new QVBoxLayout(p);
    auto *t = new QLabel(titulo, p);
    t->setAlignment(Qt::AlignCenter);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    v->addWidget(t);
    p->hide();
    return p;
}

// The panel's Enter and Esc buttons on the right of the grid's last row.
void Botoes(QGridLayout *g, int linha, QPushButton *siga, QPushButton *saida) {
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(siga);
    botoes->addWidget(saida);
    // The span is the column count at this moment, so call this after the wide rows are in the
    // grid. Both panels have fields in columns 0 to 3 by then, which gives a span of 4; on a still
    // empty grid it would be 1.
    g->addLayout(botoes, linha, 0, 1, g->columnCount());
}

// Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are tested.
bool Enter(const QKeyEvent *tecla) { return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter; }

}  // namespace

// Needs PgDebitos and ProjetarMulta to exist already, the latter placed in the given bar. The
// datasets, buttons and panels made here are parented to the window or its children, so Qt deletes
// them with it.
void TVidaCliente::MontarImpressos(QHBoxLayout *barra) {
    Sangria = new sql::Dataset(this);
    Moviment = new sql::Dataset(this);
    ReceTmp = new sql::Dataset(this);
    FPagar = new sql::Dataset(this);
    QWidget *pg = PgDebitos;
    BtExtrato = Botao(pg, QStringLiteral("Extrato débi&To"), "BtExtrato",
                      QStringLiteral("Extrato em Impressora não Fiscal (Alt + T)"));
    BtCarne = Botao(pg, QStringLiteral("&Emite Carnê"), "BtCarne",
                    QStringLiteral("Barra de espaço sobre o débito marca para impressão (Alt + E)"));
    ImFatura = Botao(pg, QStringLiteral("Fatura"), "ImFatura");
    ImContrato = Botao(pg, QStringLiteral("Contrato"), "ImContrato");
    BtRelatorio = Botao(pg, QStringLiteral("&Relatório"), "BtRelatorio");
    // The statement, booklet and report buttons follow the user's rights. A refused right leaves
    // the button visible but disabled, so its click handler has no check of its own.
    BtExtrato->setEnabled(VerificarDireito(QStringLiteral("vidagerarextrato"), false));
    BtCarne->setEnabled(VerificarDireito(QStringLiteral("vidagerarcarne"), false));
    BtRelatorio->setEnabled(VerificarDireito(QStringLiteral("vidagerarrelatorio"), false));
    // The buttons go right after the ProjetarMulta box, in list order, because posicao grows with
    // each insert. With the box at index 3 they take 4 to 8. If the box were not in the bar,
    // indexOf would give -1 and they would start at 0.
    int posicao = barra->indexOf(ProjetarMulta) + 1;
    for (QPushButton *b : {BtExtrato, BtCarne, ImFatura, ImContrato, BtRelatorio}) barra->insertWidget(posicao++, b);

    // Booklet type and printer
    PnTipoCarne = Painel(this, "PnTipoCarne", QStringLiteral("Escolha o Tipo do Carnê"));
    {
        // The grid starts without a parent; it is adopted when it is added to the panel's layout
        // at the end of this block. The widgets are given the panel as parent from the start.
        auto *g = new QGridLayout;
        CarneEmissao = Edit(PnTipoCarne, "CarneEmissao", 90);
        CarneVenda = Edit(PnTipoCarne, "CarneVenda", 120);
        sql::DefinirTipo(CarneEmissao, sql::TipoEntrada::Data());
        sql::DefinirTipo(CarneVenda, sql::TipoEntrada::Texto(20));
        CbTipoCarne = new QComboBox(PnTipoCarne);
        CbTipoCarne->setObjectName(QStringLiteral("CbTipoCarne"));
        CbTipoCarne->addItems({QStringLiteral("Carnê Formulário Pré-Impresso Padrão Zelvar"),
                               QStringLiteral("Carnê Formulário Pré-Impresso Configuravel"),
                               QStringLiteral("Carnê Impressão Completa"),
                               QStringLiteral("Carnê completo com código de barras do cliente")});
        LbEscolhaImpressora = Rotulo(QStringLiteral("Escolha a Impressora"), PnTipoCarne);
        NomeImpressora = new QComboBox(PnTipoCarne);
        NomeImpressora->setObjectName(QStringLiteral("NomeImpressora"));
        SigaImprimeCarne = Botao(PnTipoCarne, QStringLiteral("Enter"), "SigaImprimeCarne", QStringLiteral("Executar"));
        SaidaImprimeCarne = Botao(PnTipoCarne, QStringLiteral("Esc"), "SaidaImprimeCarne", QStringLiteral("Saída "));
        g->addWidget(Rotulo(QStringLiteral("  Emissão :"), PnTipoCarne), 0, 0);
        g->addWidget(CarneEmissao, 0, 1);
        g->addWidget(Rotulo(QStringLiteral(" Venda :"), PnTipoCarne), 0, 2);
        g->addWidget(CarneVenda, 0, 3);
        g->addWidget(CbTipoCarne, 1, 0, 1, 4);
        g->addWidget(LbEscolhaImpressora, 2, 0, 1, 4);
        g->addWidget(NomeImpressora, 3, 0, 1, 4);
        Botoes(g, 4, SigaImprimeCarne, SaidaImprimeCarne);
        // The unchecked cast holds because Painel installs a QVBoxLayout on every frame it
        // returns.
        static_cast<QVBoxLayout *>(PnTipoCarne->layout())->addLayout(g);
    }
    // Purchase-history period
    PnRelatorio = Painel(this, "PnRelatorio", QStringLiteral("Histórico de Compras do Cliente"));
    {
        auto *g = new QGridLayout;
        InicioRelato = Edit(PnRelatorio, "InicioRelato", 90);
        FimRelato = Edit(PnRelatorio, "FimRelato", 90);
        for (QLineEdit *e : {InicioRelato, FimRelato}) sql::DefinirTipo(e, sql::TipoEntrada::Data());
        RelatoSiga = Botao(PnRelatorio, QStringLiteral("Enter"), "RelatoSiga");
        RelatoSaida = Botao(PnRelatorio, QStringLiteral("Esc"), "RelatoSaida");
        GaugeEtapa = new QProgressBar(PnRelatorio);
        GaugeEtapa->setObjectName(QStringLiteral("GaugeEtapa"));
        GaugeProgresso = new QProgressBar(PnRelatorio);
        GaugeProgresso->setObjectName(QStringLiteral("GaugeProgresso"));
        // A new QProgressBar stands one below its minimum, at -1 for the default range 0 to 100,
        // meaning no progress set. This puts both bars at a real 0.
        for (QProgressBar *b : {GaugeEtapa, GaugeProgresso}) b->setValue(0);
        g->addWidget(Rotulo(QStringLiteral("  Início :"), PnRelatorio), 0, 0);
        g->addWidget(InicioRelato, 0, 1);
        g->addWidget(Rotulo(QStringLiteral("  Fim :"), PnRelatorio), 0, 2);
        g->addWidget(FimRelato, 0, 3);
        g->addWidget(GaugeEtapa, 1, 0, 1, 4);
        g->addWidget(GaugeProgresso, 2, 0, 1, 4);
        Botoes(g, 3, RelatoSiga, RelatoSaida);
        static_cast<QVBoxLayout *>(PnRelatorio->layout())->addLayout(g);
    }
    // Nothing here places the panels in a layout that would size them, so each takes the size its
    // contents ask for. This has to follow the filling of both grids.
    for (QFrame *p : {PnTipoCarne, PnRelatorio}) p->adjustSize();

    // The signals are connected after the widgets are filled. Adding the items to CbTipoCarne
    // moved its index from -1 to 0, and with currentIndexChanged already connected
    // CbTipoCarneClick would have run in the middle of the construction.
    connect(BtExtrato, &QPushButton::clicked, this, Seguro(&TVidaCliente::BtExtratoClick));
    connect(BtCarne, &QPushButton::clicked, this, Seguro(&TVidaCliente::BtCarneClick));
    connect(ImFatura, &QPushButton::clicked, this, Seguro(&TVidaCliente::ImFaturaClick));
    connect(ImContrato, &QPushButton::clicked, this, Seguro(&TVidaCliente::ImContratoClick));
    connect(BtRelatorio, &QPushButton::clicked, this, Seguro(&TVidaCliente::RelatoClick));
    connect(CbTipoCarne, &QComboBox::currentIndexChanged, this, Seguro(&TVidaCliente::CbTipoCarneClick));
    connect(SigaImprimeCarne, &QPushButton::clicked, this, Seguro(&TVidaCliente::SigaImprimeCarneClick));
    connect(SaidaImprimeCarne, &QPushButton::clicked, this, Seguro(&TVidaCliente::SaidaImprimeCarneClick));
    connect(RelatoSiga, &QPushButton::clicked, this, Seguro(&TVidaCliente::RelatoSigaClick));
    // Both panels share one exit handler, which hides the two of them whichever was open.
    connect(RelatoSaida, &QPushButton::clicked, this, Seguro(&TVidaCliente::SaidaImprimeCarneClick));
}

// Returns true when the key has been dealt with and false when the widget should still receive it.
// The booklet combos come first and return on every path, so the later tests see only other
// objects.
bool TVidaCliente::TeclaImpressos(QObject *objeto, QKeyEvent *tecla) {
    const bool carne = objeto == CbTipoCarne || objeto == NomeImpressora;
    if (carne) {  // every key ends here
        if (tecla->key() == Qt::Key_Escape) SaidaImprimeCarneClick();
        else if (Enter(tecla)) {
            // isVisibleTo asks whether the printer list is hidden within the panel, whatever the
            // state of the window around it. When it is shown, Enter moves on to it; when it is
            // hidden there is nothing more to choose and Enter starts the printing at once.
            if (objeto == CbTipoCarne && NomeImpressora->isVisibleTo(PnTipoCarne)) NomeImpressora->setFocus();
            else SigaImprimeCarneClick();
        } else if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
            // Printable characters, the space included, are swallowed, so typing a letter cannot
            // jump to another booklet type or printer. Arrows carry no text and fall to the branch
            // below.
            return true;
        } else {
            return false;  // arrows still move through the list
        }
        return true;
    }
    // The rates of the balance panel share the report panel's keys.
    if ((objeto == EdMulta || objeto == EdJuros) && Enter(tecla)) {
        (objeto == EdMulta ? static_cast<QWidget *>(EdJuros) : DbgDebitos)->setFocus();
        // Enter walks from EdMulta to EdJuros and then to the debts grid. Other keys in these two
        // edits, Esc included, are left to them.
        return true;
    }
    // Enter goes from InicioRelato to FimRelato and from there runs the report. In CarneEmissao
    // and CarneVenda it is consumed without moving the focus.
    if (objeto == CarneEmissao || objeto == CarneVenda || objeto == InicioRelato || objeto == FimRelato) {
        if (tecla->key() == Qt::Key_Escape) return SaidaImprimeCarneClick(), true;
        if (Enter(tecla)) {
            if (objeto == InicioRelato) FimRelato->setFocus();
            else if (objeto == FimRelato) RelatoSigaClick();
            return true;
        }
    }
    // Catches Esc on the remaining widgets of the panels, such as the buttons. An object that is
    // not a widget becomes a null pointer in the cast, and isAncestorOf answers false for it.
    if ((PnTipoCarne->isAncestorOf(qobject_cast<QWidget *>(objeto)) ||
         PnRelatorio->isAncestorOf(qobject_cast<QWidget *>(objeto))) &&
        tecla->key() == Qt::Key_Escape)
        return SaidaImprimeCarneClick(), true;
    return false;
}

// Hides both panels without asking which one is open, as hiding a hidden frame does nothing. The
// focus is set explicitly because the widget that had it may just have disappeared.
void TVidaCliente::SaidaImprimeCarneClick() {
    PnTipoCarne->hide();
    PnRelatorio->hide();
    DbgCliente->setFocus();
}

// ---- Statement ----

void TVidaCliente::BtExtratoClick() {
    // These guards have no return after them: the rest of the method counts on Aviso and Recusar
    // not coming back. The open account is checked first, since the later messages and queries use
    // its name.
    if (!ContaAberta())
        Aviso(", defina Primeiro o [" + RotuloNome() + "] pressionando (Enter) sobre o nome !!!", DbgCliente);
    if (!RecPag->Active() || RecPag->IsEmpty())
        Recusar(", não existem débitos para este [" + RotuloNome() + "] !!!", DbgCliente, QStringLiteral("Atenção..."));
    const QString cliente = Fantasia();
    QSqlQuery q;
    // RecPag only shows that the account has entries; the rows are read again from the table, so
    // they do not depend on the grid's order or position. The parentheses around the two types are
    // needed: "and" binds tighter than "or", and without them type 2 rows of every client would
    // come in.
    AbreSql(q, Rede(),
            "select recno,cliente,documento,clienteconta,anexado,datadocumento,historico,formapagamento,"
            "datavencimento,valorprevisto,valorreal,tipo,numerodocumento,datahoraatualizado,operador,empresa from "
            "recpag where Cliente=" +
                ColocarAspas(cliente) + " and (Tipo='8' or Tipo='2') order by DataDocumento");
    DadosExtrato d;
    d.empresa = NomeEmpresaCompleto;
    d.endereco = EnderecoEmpresa1;
    d.data = DataServidorTexto;
    d.hora = HoraServidorTexto;
    d.codigo = Cliente->FieldByName(QStringLiteral("codigo"))->AsString();
    d.cliente = cliente;
    d.limite = Cliente->FieldByName(QStringLiteral("limitecredito"))->AsFloat();
    // The available balance is taken as the text on screen, while the limit comes as a number from
    // the client row. The two rates below are read from their edits, so the statement uses what is
    // typed there now.
    d.disponivel = SaldoDisponivel->text().trimmed();
    d.multa = ConverterTextoReal(EdMulta->text());
    d.juros = ConverterTextoReal(EdJuros->text());
    d.projetar = ProjetarMulta->isChecked();
    d.hoje = DataServidor;
    // A null amount becomes 0 and a null date becomes an invalid QDate, so TextoExtrato can
    // receive both. If no row matches, it gets an empty list.
    while (q.next())
        d.linhas << LinhaExtrato{q.value(QStringLiteral("documento")).toString(),
                                 q.value(QStringLiteral("datadocumento")).toDate(),
                                 q.value(QStringLiteral("datavencimento")).toDate(),
                                 q.value(QStringLiteral("valorprevisto")).toDouble()};
    const QStringList linhas = TextoExtrato(d);
    // A copy of the lines is kept in the shared variables, when they exist. MostrarMemo receives
    // the address of the local list, which is valid only until this method ends.
    if (Variaveis) Variaveis->MemoApoio = linhas;
    MostrarMemo(&linhas, QString(), QStringLiteral("C"), "Extrato financeiro de " + cliente,
                EscolherPrimeiroPreenchido(VidaExtratoPapel, CaixaPapel, precontapapel, QStringLiteral("Genérica")),
                QString(), QStringLiteral("Vida"), QStringLiteral("N"));
}

// ---- Contract ----

void TVidaCliente::ImContratoClick() {
    // Without an open client row recno stays null and AtivarContrato receives an empty string, so
    // the contract can be called up with no client chosen.
    const sql::Field *recno = Cliente->Active() && !Cliente->IsEmpty() ? Cliente->FieldByName(QStringLiteral("recno")) : nullptr;
    showMinimized();
    AtivarContrato(recno ? recno->AsString() : QString());
    // The window comes back maximized, even if it had another size before it was minimized.
    showMaximized();
}

// ---- Invoice ----

void TVidaCliente::ImFaturaClick() {
    if (!ContaAberta())
        Aviso(", defina Primeiro o [" + RotuloNome() + "] pressionando (Enter) sobre o nome !!!", DbgCliente);
    // This is a copy of the marked recnos, so the loop below is not disturbed if the shared list
    // changes meanwhile. Missing shared variables count as nothing marked.
    const QStringList marcas = Variaveis ? Variaveis->CbMarca : QStringList();
    if (marcas.isEmpty()) {
        const QString texto = QStringLiteral(", selecione primeiro os lançamentos a serem impressos !!!");
        // The text opens with a comma because the user's name goes in front of it, as in this log
        // line.
        GravarLog(QStringLiteral("Atenção"), ApelidoUsuario + texto);
        Aviso(texto, DbgCliente);
    }
    // The invoice's client comes from the current receivable row, and from Fantasia() only when
    // there is no such row.
    const QString cliente = RecPag->Active() && !RecPag->IsEmpty()
                                ? RecPag->FieldByName(QStringLiteral("cliente"))->AsString()
                                : Fantasia();
    // Has to come before any use of the DbFrp datasets; limpar makes the matching call with "0".
    GerenciarDbFrp(QStringLiteral("1"));
    const QString tabela = GerarTabelaTemporaria();
    // The station's invoice printer; a settings table without the column names none.
    ConexaoBanco *local = ConexaoPorTipo(QStringLiteral("local"));
    // The tests run left to right, so local is dereferenced only after the null check, and the
    // column is read only once it is known to exist. An empty result leaves the printer selection
    // alone further down.
    const QString impressora =
        !TabelaConfigGrl.isEmpty() && local &&
                ExisteFieldMySql(*local, TabelaConfigGrl, QStringLiteral("vidaimpressorafatura"))
            ? BuscaCamposSql(TabelaConfigGrl, local, QString(), QString(), QStringLiteral("Vidaimpressorafatura"))
            : QString();
    // The report's datasets and the scratch table go away on every way out.
    const auto limpar = [&] {
        GerenciarDbFrp(QStringLiteral("0"));
        // "if exists" is needed because limpar also runs when the create statement itself failed.
        ExecutaSql("drop table if exists " + tabela, Rede());
    };
    // The cleanup comes before Recusar, because nothing after that call is expected to run.
    const auto falhou = [&](const QString &razao) {
        limpar();
        Recusar(", " + razao, ImFatura, QStringLiteral("Atenção"));
    };
    if (!ExecutaSql("create table " + tabela + "(empresa varchar(15),nf varchar(10),documento varchar(20),"
                    "datavencimento date,valorprevisto double(14,4),valorextenso varchar(200),"
                    "recno int(11) NOT NULL auto_increment,primary key (recno),INDEX NewIndex (empresa))",
                    Rede()))
        falhou(QStringLiteral("não foi possível criar a tabela da fatura !!!"));
    for (const QString &recno : marcas) {
        QSqlQuery q;
        AbreSql(q, Rede(),
                "select empresa, nf, valorprevisto, documento, datavencimento from recpag where recno=" +
                    ColocarAspas(recno));
        // A marked entry that is no longer in recpag is skipped without a message. If this happens
        // to all of them, the scratch table stays empty and the check on Zq01 ends the job.
        if (!q.next()) continue;
        // The amount in words is written with the row rather than in a second pass over the table.
        const double valor = q.value(2).toDouble();
        // The value indexes follow the select above, not the column order of the insert: documento
        // is 3, datavencimento is 4 and valorprevisto is 2. A change to either list has to be
        // matched in the other.
        const QString insere =
            "INSERT INTO " + tabela + "(empresa, nf, documento, datavencimento, valorprevisto, valorextenso)  VALUES (" +
            ColocarAspas(q.value(0).toString()) + "," + ColocarAspas(q.value(1).toString()) + "," +
            ColocarAspas(q.value(3).toString()) + "," + DataSql(q.value(4).toDate()) + "," +
            ColocarAspas(ConverterRealSql(valor)) + "," + ColocarAspas(EscreverValorExtenso(valor)) + ")";
        if (!ExecutaSql(insere, Rede())) falhou(QStringLiteral("não foi possível gravar a fatura !!!"));
    }
    // Zq01 holds the invoice rows, Zq02 the client, Zq03 the currency mark and Zq04 the company
    // heading. They must be open before the report is loaded.
    AbreSql(*DbFrp->Zq01, Rede(), "select * from " + tabela);
    AbreSql(*DbFrp->Zq02, Rede(),
            "select fantasia,nome,endereco,bairro,cidade,numero,uf,cep,estado,inscricaoestadual,cgc,cpf from cliente "
            "where fantasia=" +
                ColocarAspas(cliente));
    // The currency is the first two characters of the sale price's name, so a name such as "R$
    // Venda" gives "R$".
    AbreSql(*DbFrp->Zq03, Rede(), QStringLiteral("select substring(nomeprecovenda,1,2) moeda from configgeral"));
    // Must come before the company is read from Zq01, which needs a row. MostrarMensagem is
    // followed by a return, so the cleanup is done here first.
    if (DbFrp->Zq01->IsEmpty()) {
        limpar();
        MostrarMensagem(QStringLiteral("Não foi encontrado registro para gerar fatura !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"));
        return;
    }
    // The heading is chosen from the one row Zq01 stands on, so marked entries of several
    // companies are printed under a single company's logo and texts.
    const QString empresa = DbFrp->Zq01->FieldByName(QStringLiteral("empresa"))->AsString();
    AbreSql(*DbFrp->Zq04, Rede(),
            "select logomarca, empresanomecompleto, vendadados, vendamensagem from empresa where descricao=" +
                ColocarAspas(empresa));
    // Without a company row, or with one that has no logo, the heading comes from configgeral
    // instead. The aliases give its columns the names used by the first query, so enderecoempresa2
    // arrives as vendadados and enderecoempresa1 as vendamensagem.
    if (DbFrp->Zq04->IsEmpty() || DbFrp->Zq04->FieldByName(QStringLiteral("logomarca"))->AsBytes().isEmpty())
        AbreSql(*DbFrp->Zq04, Rede(),
                QStringLiteral("select logomarca, (empresa) empresanomecompleto, (enderecoempresa2) vendadados, "
                               "(enderecoempresa1) vendamensagem, empresa from configgeral"));
    // A configured printer that is not found on this station is passed over, and the current
    // selection stays.
    if (!impressora.trimmed().isEmpty() && ImpressoraExiste(impressora, QStringLiteral("N"), QStringLiteral("Fatura")))
        EscolherImpressoraPorNome(impressora, -1);
    // The scratch table has to live until the report is done, as Zq01 reads from it. The handler
    // cleans up and throws the same error again, so limpar runs once whether the report succeeds
    // or fails, and the caller still learns of the failure.
    try {
        CarregarRelatorioFast(QStringLiteral("faturacliente-16022017.fr3"), NomeEmpresaCompleto, QString(), QString(),
                              ImFatura, QString());
    } catch (...) {
        limpar();
        throw;
    }
    limpar();
}

}  // namespace zv
