// The account screen's settlement of receivables: marking, the settlement panel with its four
// outcomes (discount, postponement, partial, full), the fine and interest rates, the projection
// of the fine and the receipts.
#include "finance/BaixaReceber.h"
#include "finance/ComumFinanceiro.h"
#include "finance/Recibos.h"
#include "finance/VidaCliente.h"

#include "core/calendario.h"
#include "core/configuracao.h"
#include "core/direitos.h"
#include "core/f3combosql.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/credito.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/gravacaoconjunta.h"
#include "core/tabelasmaquina.h"
#include "database/transacao.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/entradatipada.h"
#include "platform/sql/field.h"
#include "platform/ui/censo.h"
#include "platform/ui/controles.h"

#include <QtCore/QTime>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace zv {

using namespace financeiro;

namespace {

// Whole cents, so that 0,01 of tolerance is not lost to the floating point.
qint64 Centavos(double valor) { return qRound64(valor * 100); }

// The text comes from the server-time global, not from a clock read here, so repeated calls give
// the same literal while that global stays the same. SigaBaixaClick depends on this when it
// matches the card fee rows by the time they were written.
QString Agora() { return FormatarDataHoraSql(DataHoraServidorTexto); }

// A null column, or a name the query did not select, comes back as an empty string instead of
// failing.
QString TextoColuna(QSqlQuery &q, const char *nome) { return q.value(QLatin1String(nome)).toString(); }

}  // namespace

// ---- The panel ----

void TVidaCliente::MontarBaixa() {
    // Builds the settlement panel hidden. Baixa, DbgDebitos, the two bonus grids, ProjetarMulta
    // and RecPag must exist before this runs, because the connections below use them and nothing
    // here creates them. What depends on the receivable is filled in by BaixaUnica at each
    // opening.
    PnBaixa = new ui::ZvPainel(this);
    PnBaixa->setObjectName(QStringLiteral("PnBaixa"));
    PnBaixa->DefinirBorda(QFrame::Raised);
    PnBaixa->setAutoFillBackground(true);
    // What is typed in it is settled by "Executar" when the user leaves it answering "Sim".
    DeclararPainel(PnBaixa, [this] { SigaBaixaClick(); });
    auto *v = new QVBoxLayout(PnBaixa);
    auto *titulo = Rotulo(QStringLiteral("Baixa de Pagamento"), PnBaixa);
    titulo->setAlignment(Qt::AlignCenter);
    v->addWidget(titulo);
    auto *g = new QGridLayout;
    DbValorPrevisto = Edit(PnBaixa, "DbValorPrevisto", 90);
    DbValorPrevisto->setReadOnly(true);
    EdBaixaDesconto = Edit(PnBaixa, "EdBaixaDesconto", 90);
    EdDataVencimento = Edit(PnBaixa, "EdDataVencimento", 90);
    EdDataPagamento = Edit(PnBaixa, "EdDataPagamento", 90);
    EdBaixaDocumento = Edit(PnBaixa, "EdBaixaDocumento", 120);
    EdForma = Edit(PnBaixa, "EdForma", 160);
    EdQtde = Edit(PnBaixa, "EdQtde", 40);
    EdValorReal = Edit(PnBaixa, "EdValorReal", 90);
    EdBaixaDesconto->setText(QStringLiteral("0,00"));
    EdQtde->setText(QStringLiteral("1"));
    // The entry types tell the form how to read and check each field. SigaBaixaClick relies on
    // them when it passes the date fields through ConferirEntrada before reading them.
    for (QLineEdit *e : {DbValorPrevisto, EdBaixaDesconto, EdValorReal}) sql::DefinirTipo(e, sql::TipoEntrada::Valor(2));
    for (QLineEdit *e : {EdDataVencimento, EdDataPagamento}) sql::DefinirTipo(e, sql::TipoEntrada::Data());
    sql::DefinirTipo(EdBaixaDocumento, sql::TipoEntrada::Texto(20));
    sql::DefinirTipo(EdForma, ConsultaTabela(QStringLiteral("formapag"), QStringLiteral("descricao")));
    sql::DefinirTipo(EdQtde, sql::TipoEntrada::Inteiro());
    // What "Executar" writes into the receivable being settled.
    const auto marcada = [this] {
        // Evaluated when the destination is asked for, not when the panel is built, so the key
        // follows whichever receivable is marked at that moment. With nothing marked it gives an
        // invalid value instead of an empty key.
        const QString recno = PrimeiraMarca();
        return recno.isEmpty() ? QVariant() : QVariant(recno);
    };
    const QList<QPair<QLineEdit *, const char *>> destinos = {{EdDataPagamento, "datapagamento"},
                                                             {EdBaixaDocumento, "numerodocumento"},
                                                             {EdForma, "formapagamento"},
                                                             {EdValorReal, "valorreal"},
                                                             {EdDataVencimento, "datavencimento"}};
    for (const auto &[campo, coluna] : destinos)
        sql::DefinirDestino(campo, {QStringLiteral("recpag"), QLatin1String(coluna), QStringLiteral("recno"), marcada});
    LbBaixaDesconto = Rotulo(QStringLiteral("Desconto R$"), PnBaixa);
    auto *lbPagamento = Rotulo(QStringLiteral("Pagamento"), PnBaixa);
    lbPagamento->setObjectName(QStringLiteral("LbDataPagamento"));
    const QList<QPair<QLabel *, QLineEdit *>> campos = {
        {Rotulo(QStringLiteral("Valor Previsto"), PnBaixa), DbValorPrevisto},
        {LbBaixaDesconto, EdBaixaDesconto},
        {LbVencimento = Rotulo(QStringLiteral("Vencimento"), PnBaixa), EdDataVencimento},
        {lbPagamento, EdDataPagamento},
        {Rotulo(QStringLiteral("Documento"), PnBaixa), EdBaixaDocumento},
        {Rotulo(QStringLiteral("Forma de Pagamento"), PnBaixa), EdForma},
        {Rotulo(QStringLiteral("Qtde"), PnBaixa), EdQtde},
        {Rotulo(QStringLiteral("Valor Atual"), PnBaixa), EdValorReal}};
    // Four fields to a row, each label directly above its field. Index 5 (Forma de Pagamento)
    // gives 5 / 4 = 1 and 5 % 4 = 1, so its label goes to grid row 2, column 1, and its field to
    // row 3, column 1.
    for (int i = 0; i < campos.size(); ++i) {
        g->addWidget(campos[i].first, (i / 4) * 2, i % 4);
        g->addWidget(campos[i].second, (i / 4) * 2 + 1, i % 4);
    }
    v->addLayout(g);
    GrDiferenca = new QGroupBox(QStringLiteral(" Pagamento da Diferença "), PnBaixa);
    GrDiferenca->setObjectName(QStringLiteral("GrDiferenca"));
    {
        auto *d = new QGridLayout(GrDiferenca);
        DbFormaPagamentoDiferenca = new QComboBox(GrDiferenca);
        DbFormaPagamentoDiferenca->setObjectName(QStringLiteral("DbFormaPagamentoDiferenca"));
        DbFormaPagamentoDiferenca->setMinimumWidth(160);
        EdDataPagamentoDiferenca = Edit(GrDiferenca, "EdDataPagamentoDiferenca", 90);
        sql::DefinirTipo(EdDataPagamentoDiferenca, sql::TipoEntrada::Data());
        d->addWidget(Rotulo(QStringLiteral("Forma de Pagamento"), GrDiferenca), 0, 0);
        d->addWidget(DbFormaPagamentoDiferenca, 1, 0);
        LbDataPrevista = Rotulo(QStringLiteral("Data  Prevista para Pagamento"), GrDiferenca);
        d->addWidget(LbDataPrevista, 0, 1);
        d->addWidget(EdDataPagamentoDiferenca, 1, 1);
    }
    // The group keeps its room while hidden: shown when the value is left, it must not move the
    // buttons under the click that left the value.
    QSizePolicy lugar = GrDiferenca->sizePolicy();
    lugar.setRetainSizeWhenHidden(true);
    GrDiferenca->setSizePolicy(lugar);
    GrDiferenca->hide();
    v->addWidget(GrDiferenca);
    auto *botoes = new QHBoxLayout;
    BtSigaBaixa = new QPushButton(QStringLiteral("Executar"), PnBaixa);
    BtSigaBaixa->setObjectName(QStringLiteral("BtSigaBaixa"));
    BtDistribuir = new QPushButton(QStringLiteral("Distribuir valores"), PnBaixa);
    BtDistribuir->setObjectName(QStringLiteral("BtDistribuir"));
    BtSaidaBaixa = new QPushButton(QStringLiteral("Saída ( esc )"), PnBaixa);
    BtSaidaBaixa->setObjectName(QStringLiteral("BtSaidaBaixa"));
    for (QPushButton *b : {BtSigaBaixa, BtDistribuir, BtSaidaBaixa}) {
        // In a dialog an auto-default button answers to Enter, which is the key TeclaBaixa uses to
        // walk the fields.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    v->addLayout(botoes);
    PnBaixa->adjustSize();
    PnBaixa->hide();

    // The handlers leave early by throwing EAbort. Seguro ends that cancel inside the slot, since
    // an exception must not travel out through Qt's event dispatch.
    connect(Baixa, &QPushButton::clicked, this, Seguro(&TVidaCliente::BaixaClick));
    connect(BtSigaBaixa, &QPushButton::clicked, this, Seguro(&TVidaCliente::SigaBaixaClick));
    connect(BtSaidaBaixa, &QPushButton::clicked, this, Seguro(&TVidaCliente::SaidaBaixaClick));
    connect(BtDistribuir, &QPushButton::clicked, this, Seguro(&TVidaCliente::DistribuirClick));
    // textEdited fires for typing and not for setText, so filling the date in BaixaUnica, or
    // putting it back after a refusal, does not ask about a postponement. EdDataVencimentoChange
    // ends by aborting whichever way the question is answered, hence the catch.
    connect(EdDataVencimento, &QLineEdit::textEdited, this, [this] {
        if (!m_vencimentoLigado || PnBaixa->isHidden()) return;
        try {
            EdDataVencimentoChange();
        } catch (const EAbort &) {
        }
    });
    // These exits also run from TeclaBaixa on Enter and from SigaBaixaClick, so one entry can pass
    // through them more than once. They must give the same result when repeated.
    connect(EdBaixaDesconto, &QLineEdit::editingFinished, this, Seguro(&TVidaCliente::EdBaixaDescontoExit));
    connect(EdValorReal, &QLineEdit::editingFinished, this, Seguro(&TVidaCliente::EdValorRealExit));
    connect(EdForma, &QLineEdit::editingFinished, this, Seguro(&TVidaCliente::EdFormaExit));
    connect(DbgDebitos, &QTableView::doubleClicked, this, Seguro(&TVidaCliente::DbgDebitosDblClick));
    for (QTableView *g : {DbgBonus, DbgBonusUtilizado})
        connect(g, &QTableView::doubleClicked, this, Seguro(&TVidaCliente::DbgDebitosDblClick));
    // Unticking the box does nothing. CkProjetarClick relies on that when it clears the tick
    // itself after refusing a missing fine.
    connect(ProjetarMulta, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!marcado) return;
        try {
            CkProjetarClick();
        } catch (const EAbort &) {
        }
    });

    // The receivable's situation, for the grid.
    RecPag->AddCalcField(QStringLiteral("situacao"), sql::FieldType::String, 20)->SetDisplayLabel(QStringLiteral("Situação"));
    // Type 8 wins over the date. The other rows are classed by the due date against the server's
    // date: due yesterday is "Vencido", due today "Vence Hoje", due tomorrow "A Vencer".
    RecPag->OnCalcFields = [](sql::Dataset &ds) {
        const QDate vencimento = ds.FieldByName(QStringLiteral("datavencimento"))->AsDate();
        ds.FieldByName(QStringLiteral("situacao"))
            ->SetValue(ds.FieldByName(QStringLiteral("tipo"))->AsString() == QLatin1String("8")
                           ? QStringLiteral("Lista Negra")
                       : vencimento > DataServidor  ? QStringLiteral("A Vencer")
                       : vencimento == DataServidor ? QStringLiteral("Vence Hoje")
                                                    : QStringLiteral("Vencido"));
    };
}

// ---- Marking ----

bool TVidaCliente::LocalizarRecPag(const QString &recno) {
    // Moves the cursor of RecPag as a side effect, and callers read the fields of the row right
    // afterwards. The result is false when the dataset is closed or the row is not in the list.
    return RecPag->Active() && RecPag->Locate(QStringLiteral("recno"), recno);
}

// The first mark in list order, or an empty string when nothing is marked or the shared variables
// do not exist. Callers treat the empty string as "no receivable".
QString TVidaCliente::PrimeiraMarca() const {
    return Variaveis && !Variaveis->CbMarca.isEmpty() ? Variaveis->CbMarca.first() : QString();
}

// Toggles the mark of the current receivable and, in the same gesture, its booklet flag in the
// database, then shows the new total of the marked rows.
void TVidaCliente::DbgDebitosDblClick() {
    if (m_marcando || !RecPag->Active() || RecPag->IsEmpty()) return;
    // Blocks a second entry while the mark is being changed. The small guard object resets the
    // flag when the method ends, also when it ends by an exception; otherwise marking would stay
    // blocked until the form was recreated.
    m_marcando = true;
    struct Fim {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_marcando};
    // The key is read before the refresh below, because it is what brings the cursor back to the
    // same row afterwards.
    const QString recno = RecPag->FieldByName(QStringLiteral("recno"))->AsString();
    if (ProcurarMarca(recno) >= 0) DesmarcarItem(recno);
    else MarcarItem(recno);
    // The booklet mark goes the other way.
    const bool carne = RecPag->FieldByName(QStringLiteral("anexado"))->AsString() == QLatin1String("C");
    // The new flag is worked out from the value stored in the row, not from the mark: a row
    // holding C is emptied, and a row with another value or none receives C.
    ExecutaSql("update recpag set anexado=" + ColocarAspas(carne ? QString() : QStringLiteral("C")) +
                   " where recno=" + ColocarAspas(recno),
               Rede(), true);
    RecPag->Refresh();
    LocalizarRecPag(recno);
    TotalSelecionado->setText(SomaMarca());
}

// Reads the forecast of each marked row from the database, one query per mark, so marks outside
// the displayed list still count. Fine and interest are not part of it: marks with forecasts
// 100.00 and 50.25 add up to 150.25. Without marks the sum is zero.
QString TVidaCliente::SomaMarca() const {
    double soma = 0;
    if (Variaveis)
        for (const QString &recno : Variaveis->CbMarca)
            soma += ConverterTextoReal(
                RetornaValorSql("select valorprevisto from recpag where recno=" + ColocarAspas(recno), Rede()));
    return Numero(soma);
}

// The customer's grace days, or 0 when the dataset is closed, has no row or lacks the column.
// FindField is used with a null test because the column may be absent from the customer query.
int TVidaCliente::DiasJurosCliente() const {
    const sql::Field *f = Cliente->Active() && !Cliente->IsEmpty() ? Cliente->FindField(QStringLiteral("diasjuros")) : nullptr;
    return f ? f->AsInteger() : 0;
}

// The rates are taken from the text of EdMulta and EdJuros, so a change in those fields affects
// the next call at once. The dates are measured against the server's date, not that of the
// workstation.
double TVidaCliente::ValorAtualDe(double valor, const QDate &vencimento) const {
    return ValorAtualReceber(valor, vencimento, DataServidor, ConverterTextoReal(EdMulta->text()),
                             ConverterTextoReal(EdJuros->text()), DiasJurosCliente());
}

// ---- Opening ----

void TVidaCliente::BaixaClick() {
    // The debts grid is hidden until a customer is opened, so its visibility stands here for "an
    // account is open".
    if (DbgDebitos->isHidden())
        Aviso(", defina Primeiro o [" + RotuloNome() + "]" + " pressionando (Enter) sobre o nome !!!", DbgCliente);
    if (!RecPag->Active() || RecPag->IsEmpty()) return;
    if (!Variaveis) return;
    // With nothing marked, the row under the cursor is marked on the user's behalf. The panels can
    // then work from CbMarca alone: exactly one mark opens BaixaUnica, more open BaixaMultipla.
    if (Variaveis->CbMarca.isEmpty()) {
        const QString recno = RecPag->FieldByName(QStringLiteral("recno"))->AsString();
        MarcarItem(recno);
        ExecutaSqlTmp("insert into " + TabelaMarca + " (marca) values (" + ColocarAspas(recno) + ")");
    }
    if (Variaveis->CbMarca.size() == 1) BaixaUnica();
    else BaixaMultipla();
}

// Opens the settlement panel for the single marked receivable. The panel is reused, so everything
// an earlier postponement or discount changed (hidden payment date, locked fields, grey
// background, Prorrogacao) is put back before the new values are shown.
void TVidaCliente::BaixaUnica() {
    LocalizarRecPag(PrimeiraMarca());
    m_vencimentoLigado = true;
    Prorrogacao = false;
    m_valorProrrogado = 0;
    EdDataPagamento->show();
    PnBaixa->findChild<QLabel *>(QStringLiteral("LbDataPagamento"))->show();
    EdBaixaDesconto->setReadOnly(false);
    EdBaixaDesconto->setStyleSheet(QString());
    EdDataVencimento->setText(FormatarData(RecPag->FieldByName(QStringLiteral("datavencimento"))->AsDate()));
    // Checked before the panel appears, because the receipt needs an account to be booked in.
    if (ContaRecebimentoVenda().trimmed().isEmpty())
        Recusar(", não existe conta corrente definida para onde vai o " +
                    QStringLiteral("recebimento, verifique na configuração deste Módulo."),
                DbgCliente, QStringLiteral("Operação Abortada..."));
    GrDiferenca->hide();
    const double previsto = RecPag->FieldByName(QStringLiteral("valorprevisto"))->AsFloat();
    // ValorAtual keeps the amount due now for the whole settlement. EdValorRealExit and
    // SigaBaixaClick compare the amount paid with it, not with the forecast, to tell a partial
    // payment from a full one.
    ValorAtual = ValorAtualDe(previsto, RecPag->FieldByName(QStringLiteral("datavencimento"))->AsDate());
    DbValorPrevisto->setText(Numero(previsto));
    EdValorReal->setText(Numero(ValorAtual));
    EdForma->setText(RecPag->FieldByName(QStringLiteral("formapagamento"))->AsString());
    PreencherListaTabela(DbFormaPagamentoDiferenca, Rede(), QStringLiteral("formapag"), QStringLiteral("descricao"),
                         QString(), QString(), false, true);
    // The rest is offered with the receivable's own method. When that method is not in the list,
    // findText gives -1 and nothing is selected; the blank choice is refused on confirming if
    // there is a rest to pay.
    DbFormaPagamentoDiferenca->setCurrentIndex(DbFormaPagamentoDiferenca->findText(EdForma->text()));
    EdBaixaDocumento->clear();
    EdDataPagamento->setText(DataServidorTexto);
    EdDataPagamentoDiferenca->clear();
    EdQtde->setText(QStringLiteral("1"));
    EdValorReal->setReadOnly(false);
    EdDataVencimento->setReadOnly(false);
    {
        // A method that splits by itself fixes the quantity; a card one lets it be typed.
        const DadosFormaPagamento forma = LerFormaPagamento(EdForma->text().trimmed());
        // Three cases: qtdeDiv 3 shows 3 and locks the field; qtdeDiv 0 on a known method with an
        // administration fee leaves 1 and lets it be typed; the others keep 1, locked.
        if (forma.qtdeDiv > 0) EdQtde->setText(QString::number(forma.qtdeDiv));
        const bool digitavel = forma.qtdeDiv <= 0 && forma.achou && forma.administracao > 0;
        EdQtde->setReadOnly(!digitavel);
        EdQtde->setStyleSheet(digitavel ? QString() : QStringLiteral("background-color: silver"));
    }
    EdBaixaDesconto->setText(QStringLiteral("0,00"));
    // The right decides whether the field can be typed in, overriding the unlock done earlier in
    // this method. EdBaixaDescontoExit checks the right again before accepting a discount.
    const bool desconto = VerificarDireito(QStringLiteral("vidabaixareceberdesconto"), false);
    LbBaixaDesconto->setToolTip(desconto ? QStringLiteral("desconto no pagamento")
                                         : QStringLiteral("usuário sem direito a fornecer desconto"));
    EdBaixaDesconto->setReadOnly(!desconto);
    PnBaixa->adjustSize();
    MostrarPainel(PnBaixa, EdDataPagamento, width(), height(), true, QString());
}

// Leaves through the form's common panel exit, which can offer to settle what was typed.
// FecharBaixa is the exit that asks nothing.
void TVidaCliente::SaidaBaixaClick() { SairDoPainel(PnBaixa); }

// Closes the panel without a question. It is used after a settlement was written and when another
// station got there first, where asking about typed data would make no sense.
void TVidaCliente::FecharBaixa() {
    // An edit left pending on the receivables is dropped, so the dataset is back in browse state
    // for whatever reads it next.
    if (RecPag->Active() && RecPag->State() != sql::DatasetState::Browse) RecPag->Cancel();
    // The focus leaves the panel before it hides: passed on by the hiding it would reach the
    // search field, and entering that closes the account.
    DbgDebitos->setFocus();
    PnBaixa->hide();
    // Off while the panel is closed. BaixaUnica arms the postponement question again at the next
    // opening.
    m_vencimentoLigado = false;
}

// ---- Entry rules ----

void TVidaCliente::EdBaixaDescontoExit() {
    // Runs on leaving the discount, on Enter and again on confirming. A hidden panel or a closed
    // list means there is no settlement to check.
    if (PnBaixa->isHidden() || !RecPag->Active()) return;
    const double desconto = ConverterTextoReal(EdBaixaDesconto->text());
    const double previsto = RecPag->FieldByName(QStringLiteral("valorprevisto"))->AsFloat();
    // Compared in whole cents, so a residue such as 0.004 counts as no discount.
    if (Centavos(desconto) == 0) {
        // A sign typed without digits reads as 0 too: a negative, not "no discount" to settle on.
        if (EdBaixaDesconto->text().contains(QLatin1Char('-'))) {
            EdBaixaDesconto->setText(QStringLiteral("0,00"));
            Aviso(QStringLiteral(", desconto negativo não é permitido !!!"), EdBaixaDesconto);
        }
        EdBaixaDesconto->setText(Numero(0));
        // Taking the discount away gives back the two fields that a discount locks. During a
        // postponement they are left as they are, since EdDataVencimentoChange governs the panel
        // then.
        if (!Prorrogacao) {
            EdDataVencimento->setReadOnly(false);
            EdValorReal->setReadOnly(false);
        }
        return;
    }
    // For the refusals that also wipe the entry: the field goes back to zero before the message
    // and then receives the focus.
    auto zerar = [this](const QString &texto) {
        EdBaixaDesconto->setText(QStringLiteral("0,00"));
        Aviso(texto, EdBaixaDesconto);
    };
    if (!VerificarDireito(QStringLiteral("vidabaixareceberdesconto"), false))
        zerar(QStringLiteral(", usuário não tem direito a conceder desconto !!!"));
    if (desconto < 0) zerar(QStringLiteral(", desconto negativo não é permitido !!!"));
    if (DescontoMaximo == 0)
        zerar(QStringLiteral(", não foi definido limite de descontos nem na configuração nem no direito do usuário !!!"));
    // The ceiling is a percentage of the forecast, compared in cents. With a forecast of 200.00
    // and a maximum of 5, the limit is 10.00: a discount of 10.00 passes and 10.01 does not.
    if (Centavos(desconto) > Centavos(previsto * DescontoMaximo / 100))
        Aviso(QStringLiteral(", o desconto está maior que o % definido na configuracao / direito do usuário [") +
                  QString::number(DescontoMaximo) + QStringLiteral("%] na configuração nem no direito do usuário !!!"),
              EdBaixaDesconto);
    // Shown as money, it is still what the user typed.
    ui::MudarComoDigitado(EdBaixaDesconto, [&] { EdBaixaDesconto->setText(Numero(desconto)); });
    // In a postponement the value field shows the debt being carried forward, which a discount
    // must not replace.
    if (Prorrogacao) return;
    // A discount fixes what is paid and the due date.
    EdValorReal->setText(Numero(previsto - desconto));
    // The value just shown starts from the forecast, not from ValorAtual: a forecast of 100.00
    // with a discount of 10.00 gives 90.00. Locking it keeps value and discount consistent, and
    // TeclaBaixa takes the lock as a sign that quantity is the last field.
    EdValorReal->setReadOnly(true);
    EdDataVencimento->setReadOnly(true);
}

// Entering the method opens the list of methods under it; the choice moves on to the quantity.
void TVidaCliente::AbrirListaForma() {
    // The list is placed in screen coordinates, at the lower left corner of the field.
    const QPoint embaixo = EdForma->mapToGlobal(QPoint(0, EdForma->height()));
    // Kept to tell a real choice from a list closed without change.
    const QString antes = EdForma->text();
    // The list stays open after the call, which leaves by EAbort. The open window is therefore
    // looked up among the top-level widgets, and its destruction is used as the moment when the
    // choice is known.
    try {
        AbrirF3Combo(QStringLiteral("formapag"), QStringLiteral("rede"), QStringLiteral("descricao"), QString(),
                     EdForma->width(), embaixo.x(), embaixo.y(), EdForma->height() * 12, EdForma, false, nullptr,
                     EdForma->font().pointSize(), EdQtde, 0, QString(), nullptr, false);
    } catch (const EAbort &) {
        // The list writes the method chosen and hands the focus on to the quantity: the field is
        // never left with the new method, so its instalments follow when the list closes.
        for (QWidget *janela : QApplication::topLevelWidgets())
            if (auto *lista = qobject_cast<TF3ComboSql *>(janela); lista && lista->isVisible())
                connect(lista, &QObject::destroyed, this, [this, antes] {
                    // Choosing the same method again keeps a quantity already typed. With the form
                    // as context object, the connection disappears if the form is destroyed before
                    // the list.
                    if (EdForma->text() != antes) EdFormaExit();
                });
        // Passed on so that the key or focus handler that opened the list is cancelled as well.
        throw;
    }
}

// Replaces the quantity by the method's own split: a method with qtdeDiv 3 shows 3, and one
// without a split goes back to 1. An empty method or a hidden panel changes nothing.
void TVidaCliente::EdFormaExit() {
    const QString forma = EdForma->text().trimmed();
    if (forma.isEmpty() || PnBaixa->isHidden()) return;
    const int qtde = LerFormaPagamento(forma).qtdeDiv;
    EdQtde->setText(QString::number(qtde > 0 ? qtde : 1));
}

// Keys of the settlement panel: "." is the decimal comma, Enter walks the fields, the labels of
// the dates open their calendars.
bool TVidaCliente::TeclaBaixa(QObject *campo, QKeyEvent *tecla) {
    // insert works at the cursor and replaces a selection, like ordinary typing. Returning true
    // tells the caller that the key was used up, so the dot itself does not reach the field as
    // well.
    if (tecla->text() == QLatin1String(".") && (campo == EdValorReal || campo == EdBaixaDesconto)) {
        static_cast<QLineEdit *>(campo)->insert(QStringLiteral(","));
        return true;
    }
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) return false;
    QWidget *proximo = nullptr;
    bool executar = false;
    if (campo == EdDataVencimento) {
        // A postponement hides the payment date, so the walk has to go around it.
        proximo = EdDataPagamento->isHidden() ? EdBaixaDocumento : EdDataPagamento;
    } else if (campo == EdBaixaDesconto) {
        // The exit rules run before the text is read, since they may reset the discount to zero.
        // With a discount the due date is locked and the walk goes on to the payment date; without
        // one it goes to the due date.
        EdBaixaDescontoExit();
        proximo = ConverterTextoReal(EdBaixaDesconto->text()) > 0 ? EdDataPagamento : EdDataVencimento;
        if (proximo->isHidden()) proximo = EdBaixaDocumento;
    } else if (campo == EdDataPagamento) {
        proximo = EdBaixaDocumento;
    } else if (campo == EdBaixaDocumento) {
        proximo = EdForma;
    } else if (campo == EdForma) {
        EdFormaExit();
        proximo = EdQtde;
    } else if (campo == EdQtde) {
        // A read-only value means a discount already fixed it, so there is nothing more to type
        // and Enter on the quantity confirms.
        executar = EdValorReal->isReadOnly();
        proximo = EdValorReal;
    } else if (campo == EdValorReal) {
        const double pago = ConverterTextoReal(EdValorReal->text());
        // A postponement, or a payment of exactly what is due, needs no group for the rest.
        // Otherwise EdValorRealExit decides whether to show it.
        if (Prorrogacao || Centavos(pago) == Centavos(ValorAtual)) GrDiferenca->hide();
        else if (!EdValorReal->isReadOnly()) EdValorRealExit();
        // Due 110.00 and paid 110.00: the group is hidden and Enter confirms. Due 110.00 and paid
        // 60.00: the group has just appeared, so the focus goes to the method of the rest instead.
        executar = GrDiferenca->isHidden();
        proximo = DbFormaPagamentoDiferenca;
    } else if (campo == DbFormaPagamentoDiferenca) {
        proximo = EdDataPagamentoDiferenca;
    } else if (campo == EdDataPagamentoDiferenca) {
        executar = true;
    } else {
        return false;
    }
    if (executar) SigaBaixaClick();
    else if (proximo) proximo->setFocus();
    return true;
}

// Paying less than is due leaves a rest, whose method and date the group asks for.
void TVidaCliente::EdValorRealExit() {
    // A postponement or a discount leaves no rest to agree on. A group already on screen is not
    // rebuilt, so a date typed in it survives further passes through this method.
    if (Prorrogacao || ConverterTextoReal(EdBaixaDesconto->text()) > 0 || !GrDiferenca->isHidden()) return;
    const double pago = ConverterTextoReal(EdValorReal->text());
    // One cent of difference is tolerated. With 100.00 due, 99.99 counts as paid in full and 99.98
    // opens the group. SigaBaixaClick uses the same threshold for a partial payment, and the two
    // must stay equal.
    if (Centavos(ValorAtual) - Centavos(pago) <= 1) return;
    GrDiferenca->setTitle(" Pagamento da Diferença = " + Numero(ValorAtual - pago) + " ");
    EdDataPagamentoDiferenca->clear();
    GrDiferenca->show();
    DbFormaPagamentoDiferenca->setFocus();
}

// Called at the first keystroke in the due date. Refusing puts the stored date back and leaves the
// question armed for the next attempt. Accepting turns the panel into a postponement, with no
// payment date and no discount.
void TVidaCliente::EdDataVencimentoChange() {
    const QString vencimento = FormatarData(RecPag->FieldByName(QStringLiteral("datavencimento"))->AsDate());
    if (!Perguntar(", você está alterando a data de vencimento isso caracteriza Prorrogação de pagamento, " +
                   QStringLiteral("dessa forma a data de pagamento nao pode ser preenchida e o valor pago tambem. "
                                  "Confirma ?"))) {
        EdDataVencimento->setText(vencimento);
        EdDataVencimento->setFocus();
        Abortar();
    }
    EdBaixaDesconto->setReadOnly(true);
    EdBaixaDesconto->setStyleSheet(QStringLiteral("background-color: silver"));
    Prorrogacao = true;
    // Disarmed once accepted, so the remaining keystrokes of the new date do not ask again.
    m_vencimentoLigado = false;
    // The fine and interest join the debt; the row is written when the postponement is confirmed.
    m_valorProrrogado = qMax(RecPag->FieldByName(QStringLiteral("valorprevisto"))->AsFloat(), ValorAtual);
    // The larger of forecast and amount due is carried forward, so a postponement does not lower
    // the debt: forecast 100.00 with 110.00 due now gives 110.00.
    EdValorReal->setText(Numero(m_valorProrrogado));
    EdDataPagamento->clear();
    EdDataPagamento->hide();
    PnBaixa->findChild<QLabel *>(QStringLiteral("LbDataPagamento"))->hide();
    Abortar();
}

// ---- Confirming ----

void TVidaCliente::SigaBaixaClick() {
    // Confirming runs in three stages: the checks, one joint write for the database changes, and
    // then the log, the receipts and the reload of the list. The checks come first because a
    // refusal must leave the database as it was.
    const QString forma = EdForma->text().trimmed();
    if (forma.isEmpty()) Recusar(", a forma de pagamento não pode ficar em branco !!!", EdForma);
    const qint64 parcelas = ConverterTextoInteiro(EdQtde->text());
    if (parcelas < 1) Recusar(", a quantidade de parcelas tem que ser maior ou igual a 1 !!!", EdQtde);
    // A date typed as its digits is that date: the field shows it as the date rules below read it.
    for (QLineEdit *data : {EdDataVencimento, EdDataPagamento, EdDataPagamentoDiferenca})
        if (data->isVisibleTo(PnBaixa) && !sql::ConferirEntrada(data)) Abortar();
    // The receivable is the marked one, which need not be the row under the cursor, so it is
    // located again before its fields are read.
    const QString recno = PrimeiraMarca();
    if (!LocalizarRecPag(recno)) Abortar();
    // A postponed value is not in the row yet, so it comes from m_valorProrrogado. Without a
    // postponement the comparison uses the stored forecast: a forecast of 100.00 with 110.00
    // shown, fine included, asks for confirmation.
    const double previsto =
        Prorrogacao ? m_valorProrrogado : RecPag->FieldByName(QStringLiteral("valorprevisto"))->AsFloat();
    if (Centavos(ConverterTextoReal(EdValorReal->text())) > Centavos(previsto) &&
        !Perguntar(", o valor que esta sendo pago é maior que o valor previsto. Confirma ?")) {
        EdValorReal->setFocus();
        Abortar();
    }
    const QString documento = RecPag->FieldByName(QStringLiteral("documento"))->AsString();
    // Cuts an instalment suffix off the document: 1234-F02 becomes 1234, and a document without
    // "-F" is used whole. The partial payment looks for the cash entry by this base.
    const qsizetype fimBase = documento.indexOf(QLatin1String("-F"));
    const QString base = fimBase < 0 ? documento : documento.left(fimBase);
    LimpaTabelaTemp(TabelaTempRecPag, QStringLiteral("tmp"));
    // Both rules run again here because confirming does not guarantee that the fields were left
    // first. They may rewrite fields or show the group for the rest, so the amounts are read after
    // them.
    EdBaixaDescontoExit();
    EdValorRealExit();
    ValidarData(EdDataVencimento->text(), QStringLiteral("a data do Vencimento"), EdDataVencimento);
    const double pago = ConverterTextoReal(EdValorReal->text());
    const double desconto = ConverterTextoReal(EdBaixaDesconto->text());
    const bool diaPagamento = !VerificarDataVazia(EdDataPagamento->text());
    const QDate pagamento = ConverterTextoData(EdDataPagamento->text());
    // A payment date with nothing paid is contradictory. A postponement has its date cleared and
    // so passes this test.
    if (pago == 0 && diaPagamento)
        Recusar(", a data do pagamento está preenchida então o valor " + QStringLiteral("pago não pode ficar zerado !!!"),
                EdValorReal);
    // Today is accepted; a payment cannot be dated ahead of the server's date.
    if (diaPagamento && pagamento > DataServidor)
        Recusar(", a data do pagamento não pode ser maior " + QStringLiteral("que a data de hoje [") + DataServidorTexto +
                    "] verifique !!!",
                EdDataPagamento);
    if (!Prorrogacao) ValidarData(EdDataPagamento->text(), QStringLiteral("a data do Pagamento"), EdDataPagamento);
    // When the group is showing, the rest needs a valid date and a method, because both are
    // written into the new receivable. A date in the past is allowed after a confirmation.
    const bool diferenca = !GrDiferenca->isHidden() && !Prorrogacao;
    if (diferenca) {
        ValidarData(EdDataPagamentoDiferenca->text(), QStringLiteral("a data do pagamento da diferença"),
                    EdDataPagamentoDiferenca);
        if (ConverterTextoData(EdDataPagamentoDiferenca->text()) < DataServidor &&
            !Perguntar(", a data de pagamento da diferença está " +
                       QStringLiteral("menor que a data de hoje isto está correto ? ")))
            Recusar(", a data do pagamento não pode ser " + QStringLiteral("menor que a data de hoje !!!"),
                    EdDataPagamentoDiferenca);
        if (DbFormaPagamentoDiferenca->currentText().trimmed().isEmpty())
            Recusar(", a forma de pagamento não pode ficar em branco !!!", DbFormaPagamentoDiferenca);
    }
    // Sorts the settlement into one of four outcomes: discount, postponement, partial or full.
    // With 110.00 due and no discount, 60.00 paid is partial and leaves 50.00, while 109.99 is a
    // full settlement.
    const bool parcial = !Prorrogacao && desconto <= 0 && Centavos(ValorAtual) - Centavos(pago) > 1;
    const DadosFormaPagamento fp = LerFormaPagamento(forma);
    // A full settlement stores the method's account, days and fee: an unknown method has none.
    if (desconto <= 0 && !Prorrogacao && !parcial && !fp.achou)
        Recusar(", Forma de Pagamento [" + forma + "] não encontrada !!!", EdForma);
    // Shown again in the money format, because the text read just below goes to the cash entry,
    // the log and the receipts.
    if (!Prorrogacao) EdValorReal->setText(Numero(pago));

    const QString valorTexto = EdValorReal->text();
    const QString cliente = Fantasia();
    const QDate vencimentoAntigo = RecPag->FieldByName(QStringLiteral("datavencimento"))->AsDate();
    const QDate vencimentoNovo = ConverterTextoData(EdDataVencimento->text());
    const QDate emissao = RecPag->FieldByName(QStringLiteral("datadocumento"))->AsDate();
    const QString hoje = FormatarDataSql(DataServidorTexto);
    const QString r = ColocarAspas(recno);
    const QDate diferencaData = ConverterTextoData(EdDataPagamentoDiferenca->text());
    const double resto = ValorAtual - pago;
    // Shared by the row for the rest, the card fee rows and the numbering of further instalments.
    const QString documentoResto = documento + "D";

    // Everything the settlement writes in the shared database lands together. The receivable is
    // taken first, by a write that only an open row accepts: a station that settled it meanwhile
    // wins, and nothing of this one is written.
    const QString aberto = QStringLiteral("tipo in ('2','8')");
    const QString onde = " where recno=" + r + " and " + aberto;
    GravacaoConjunta g;
    const bool gravou = g.Executar([&]() -> bool {
        // The list holds the columns of this row that the branches below change. A branch that
        // starts writing another column must add it here too.
        if (!g.GuardarLinha(QStringLiteral("recpag"), recno,
                            QStringLiteral("tipo,valorprevisto,valorreal,datapagamento,datavencimento,datadocumento,"
                                           "clienteconta,formapagamento,numerodocumento,operador,datahoraatualizado,"
                                           "anexado,historico")))
            return false;
        // Gives false when the row is no longer open. Each branch calls it before its other
        // writes, so losing the row stops the branch at once.
        const auto tomar = [&](const QString &texto) {
            return g.Tomar(texto, QStringLiteral("recpag"), recno, aberto);
        };
        // Books the receipt in the cash as part of the same joint write. It is called after the
        // row was taken, so a lost receivable leaves no cash entry.
        const auto caixa = [&] {
            return LancarRecebimento(documento, cliente + " (" + documento + ")", valorTexto, forma, &g);
        };
        // With a discount the receivable is closed as type 4 at the reduced value, and no rest is
        // created. The note goes in front of the existing history; ifnull is needed because concat
        // with a null argument gives null.
        if (desconto > 0) {
            return tomar("update recpag set datapagamento=" + FormatarDataSql(EdDataPagamento->text()) +
                         ",valorreal=" + ConverterRealSql(pago) + ",tipo=" + ColocarAspas(QStringLiteral("4")) +
                         ",historico=concat(" +
                         ColocarAspas("[ " + DataHoraServidorTexto + " - " + ApelidoUsuario + " ] " +
                                      "desconto de R$ " + Numero(desconto) + "\r\n") +
                         ",ifnull(historico,'')),formapagamento=" + ColocarAspas(forma) + onde) &&
                   caixa();
        }
        // A postponement keeps the row's type, so it remains an open receivable under the new
        // date. Methods with an administration fee stop at the first update. The others also get
        // today as document date and a paid value of zero; that second update needs no open-row
        // condition, since the first one already took the row.
        if (Prorrogacao) {
            return tomar("update recpag set datavencimento=" + FormatarDataSql(EdDataVencimento->text()) +
                         ",formapagamento=" + ColocarAspas(forma) + ",valorprevisto=" +
                         ConverterRealSql(m_valorProrrogado) + ",operador=" + ColocarAspas(UsuarioMaquina) +
                         ",datahoraatualizado=" + Agora() + onde) &&
                   (fp.administracao > 0 ||
                    g.Sql("update recpag set numerodocumento=" + ColocarAspas(EdBaixaDocumento->text()) +
                          ",clienteconta=" + ColocarAspas(VendaContaCliente) + ",datadocumento=" + hoje +
                          ",valorprevisto=" + ConverterRealSql(ConverterTextoReal(valorTexto)) +
                          ",valorreal=0,anexado=" + ColocarAspas(CodigoMaquina) + ",operador=" +
                          ColocarAspas(UsuarioMaquina) + ",DataHoraAtualizado=" + Agora() + " where recno=" + r));
        }
        // The company, cost centres and history are read from the table itself, to be copied into
        // the rows created below. A row that cannot be read fails the whole write.
        QSqlQuery q;
        if (!AbreSql(q, Rede(),
                     "select recno,empresa,custoprincipal,custosecundario,historico,documento,datavencimento,"
                     "datadocumento from recpag where recno=" + r) ||
            !q.next())
            return false;
        const QString empresa = TextoColuna(q, "empresa");
        // A partial payment prefers the sale's account and a full one the method's account. The
        // other of the two is the fallback when the preferred one is blank.
        const QString conta = parcial ? EscolherPrimeiroPreenchido(VendaContaCliente, fp.clienteConta, {}, {})
                                      : EscolherPrimeiroPreenchido(fp.clienteConta, VendaContaCliente, {}, {});
        // The card fee is deducted and the result cut, not rounded, to cents: 33.33 with a fee of
        // 2.5 gives 32.49675 and is stored as 32.49. Without a fee the amount paid is used, cut in
        // the same way.
        const double liquido = TruncarDuasCasas(fp.administracao > 0 ? pago * (1 - fp.administracao / 100) : pago);
        // The payment is dated when the money is expected: with 30 days, a payment made on 10
        // January is recorded for 9 February.
        const QString comum = ",clienteconta=" + ColocarAspas(conta) + ",formapagamento=" + ColocarAspas(forma) +
                              ",datapagamento=" + DataSql(pagamento.addDays(fp.dias)) +
                              ",numerodocumento=" + ColocarAspas(EdBaixaDocumento->text()) +
                              ",operador=" + ColocarAspas(UsuarioMaquina) + ",datahoraatualizado=" + Agora() +
                              ",anexado=" + ColocarAspas(CodigoMaquina);
        // 100.00 with a fee of 2.5 in 3 instalments is 97.50 net, so each instalment carries
        // 32.50.
        const double parcela = liquido / parcelas;
        const QString historico = parcial ? "Diferença Doc:" + documento + " [" + DataServidorTexto + "]"
                                          : TextoValorSql(q.value(QStringLiteral("historico"))) +
                                                " [" + DataServidorTexto + "]";
        // A partial payment puts its whole net amount in this row. A full one puts the first
        // instalment here, and the loop at the end adds the remaining ones.
        if (!tomar("update recpag set valorreal=" + ColocarAspas(ConverterRealSql(parcial ? liquido : parcela)) +
                   comum + ",historico=" + ColocarAspas(historico) + ",tipo='4'" + onde) ||
            !caixa())
            return false;
        // One fee entry per instalment, calculated on the gross amount: 100.00 in 3 with a fee of
        // 2.5 gives about 0.83 each, dated one more period of fp.dias every time. Nothing is
        // posted when the method has no fee or no main card is configured.
        if (fp.administracao > 0 && !cartaoprincipal.isEmpty())
            for (int i = 1; i <= parcelas; ++i) {
                LancarTaxaCartao(documentoResto, empresa, cliente, forma, FormatarData(pagamento.addDays(fp.dias * i)),
                                 conta, TextoValorSimples(pago / parcelas * fp.administracao / 100), valorTexto, false);
                // The fee rows carry the document, the user and the server time they were written at.
                g.Anotar(QStringLiteral("recpag"),
                         "delete from recpag where documento=" + ColocarAspas(documentoResto) + " and operador=" +
                             ColocarAspas(ApelidoUsuario) + " and datahoraatualizado=" + Agora() +
                             " and conciliado='SIM'");
            }
        if (parcial) {
            // The cash the document's posting booked today gives way to what is paid now.
            QSqlQuery c;
            // Takes the earliest entry of today, by recno, whose document starts with the base
            // number. EscaparLike makes the document's own wildcard characters match literally.
            if (!AbreSql(c, Rede(),
                         "select recno,valor from caixa where empresa=" + ColocarAspas(EmpresaAtual) +
                             " and documento like " + ColocarAspas(EscaparLike(base) + "%") + " and dataemissao=" +
                             hoje + " order by recno limit 1"))
                return false;
            // Finding no cash entry is normal and not an error; a receivable from an earlier day
            // may have none.
            if (c.next()) {
                const QString recnoCaixa = ColocarAspas(c.value(0).toString());
                // The value is changed relative to what the table holds, and the opposite
                // statement is noted beside it to take it back. An entry of 110.00 with 60.00 paid
                // becomes 50.00.
                if (!g.Sql("update caixa set valor=valor-" + ConverterRealSql(pago) + " where recno=" + recnoCaixa))
                    return false;
                g.Anotar(QStringLiteral("caixa"),
                         "update caixa set valor=valor+" + ConverterRealSql(pago) + " where recno=" + recnoCaixa);
            }
            // The rest becomes a new open receivable of type 2 with the agreed date and method:
            // 110.00 due less 60.00 paid is a forecast of 50.00. The return here keeps a partial
            // payment out of the instalment loop.
            return g.Inserir(
                "insert into recpag (empresa,custosecundario,custoprincipal,historico,tipolancamento,tipo,documento,"
                "datadocumento,formapagamento,cliente,conciliado,datavencimento,valorprevisto,operador,"
                "datahoraatualizado,anexado) VALUES (" +
                ColocarAspas(empresa) + "," + ColocarAspas(TextoColuna(q, "custosecundario")) + "," +
                ColocarAspas(TextoColuna(q, "custoprincipal")) + "," + ColocarAspas(historico) + ",'NORMAL','2'," +
                ColocarAspas(documentoResto.left(20)) + "," + hoje + "," +
                ColocarAspas(DbFormaPagamentoDiferenca->currentText()) + "," + ColocarAspas(cliente) + "," +
                ColocarAspas(QStringLiteral("NÃO")) + "," + DataSql(diferencaData) + "," + ConverterRealSql(resto) +
                "," + ColocarAspas(UsuarioMaquina) + "," + Agora() + "," + ColocarAspas(CodigoMaquina) + ")");
        }
        // Full settlement: one more paid row per card instalment.
        QString inicio = documentoResto;
        // For card methods under this setting, the first two characters of the document give way
        // to CC: 1234D becomes CC34D.
        if (fp.administracao > 0 && VerificarConfigRede(QStringLiteral("vidaclientebaixacartaovalorcheio")))
            inicio = QStringLiteral("CC") + inicio.mid(2);
        // Starts at 2 because the receivable itself is already the first instalment. With 30 days,
        // the second is dated 60 days after the payment and the third 90.
        for (int i = 2; i <= parcelas; ++i) {
            const QString data = DataSql(pagamento.addDays(fp.dias * i));
            // Seventeen characters of the document leave room for F and the instalment number.
            // These rows are created already paid, with forecast and paid value both equal to one
            // instalment.
            if (!g.Inserir(
                    "insert into recpag (empresa,custosecundario,custoprincipal,historico,tipolancamento,tipo,documento,"
                    "datadocumento,formapagamento,cliente,conciliado,datavencimento,valorprevisto,datapagamento,valorreal,"
                    "operador,datahoraatualizado,clienteconta,anexado) VALUES (" +
                    ColocarAspas(empresa) + "," + ColocarAspas(TextoColuna(q, "custosecundario")) + "," +
                    ColocarAspas(TextoColuna(q, "custoprincipal")) + "," + ColocarAspas(historico) + ",'NORMAL','4'," +
                    ColocarAspas(inicio.left(17) + "F" + FormatarZeros(2, i)) + "," + hoje + "," + ColocarAspas(forma) +
                    "," + ColocarAspas(cliente) + "," + ColocarAspas(QStringLiteral("NÃO")) + "," + data + "," +
                    ConverterRealSql(parcela) + "," + data + "," + ConverterRealSql(parcela) + "," +
                    ColocarAspas(UsuarioMaquina) + "," + Agora() + "," + ColocarAspas(conta) + "," +
                    ColocarAspas(CodigoMaquina) + ")"))
                return false;
        }
        return true;
    });
    // Two kinds of failure are told apart. When the row was lost to another station, the screen is
    // reloaded, as what it shows is out of date. For other failures the panel stays open, so the
    // user can try again.
    if (!gravou) {
        if (g.Perdeu()) BaixadoPorOutraEstacao("o documento [" + documento + "]");
        Recusar(TextoFalhaGravacao(g, QStringLiteral(", a baixa não foi gravada")), BtSigaBaixa,
                QStringLiteral("ERRO"));
    }

    // From here on the settlement is already stored. Declining a receipt is recorded in the log
    // and takes nothing back.
    const QString desistiu = " por desistência do operador";
    if (desconto > 0) {
        GravarLog(QStringLiteral("Baixa Pagamento"),
                  "Empresa=" + RecPag->FieldByName(QStringLiteral("empresa"))->AsString() + " Documento " + documento +
                      " Pagamento=" + EdDataPagamento->text() + " Valor Pago=" + valorTexto + "  Cliente:" + cliente +
                      "\r\n Houve desconto de R$ " + EdBaixaDesconto->text());
        // The receipt data is prepared with the due date the receivable had before; the
        // postponement below uses the new date instead.
        MontaRecPagTp(documento, emissao, vencimentoAntigo, valorTexto, QStringLiteral("NORMAL"));
        if (Perguntar(QStringLiteral(", Deseja imprimir recibo de pagamento ?  "))) ImprimirReciboTotal(pago);
        else
            GravarLog(QStringLiteral("Recibo de pagamento"),
                      "Não imprimiu recibo de pagamento do cliente = " + cliente + desistiu);
    } else if (Prorrogacao) {
        GravarLog(QStringLiteral("Prorrogação"), "Prorrogado " + documento + " de Vencimento=" +
                                                     FormatarData(vencimentoAntigo) + " para Vencimento=" +
                                                     EdDataVencimento->text() + "  Cliente:" + cliente);
        if (Perguntar(QStringLiteral(", Deseja imprimir recibo de prorrogação de pagamento ? "))) {
            MontaRecPagTp(documento, emissao, vencimentoNovo, valorTexto, QStringLiteral("NORMAL"));
            ImprimirReciboProrrogacaoUnico();
        } else {
            GravarLog(QStringLiteral("Prorrogação Impressão"),
                      "Não imprimiu recibo de prorrogação do Cliente = " + cliente + desistiu + ".");
        }
    } else {
        GravarLog(QStringLiteral("Baixa Pagamento"), "Documento " + documento + " Pagamento=" + EdDataPagamento->text() +
                                                         " Valor Pago=" + valorTexto + "  Cliente:" + cliente);
        MontaRecPagTp(documento, emissao, vencimentoAntigo, valorTexto,
                      parcial ? QStringLiteral("DISTRIBUIDO") : QStringLiteral("NORMAL"));
        if (Perguntar(parcial ? QStringLiteral(", Deseja imprimir recibo de pagamento ?  ")
                              : QStringLiteral(", Deseja imprimir recibo de pagamento ? "))) {
            if (!parcial) AnalisaCredito(nullptr);
            ImprimirReciboTotal(pago);
        } else {
            GravarLog(QStringLiteral("Prorrogação Impressão"),
                      (parcial ? "Não imprimiu Recibo de Pagamento do Cliente = " : "Não imprimiu recibo de pagamento do cliente = ") +
                          cliente + desistiu);
        }
        if (parcial) {
            if (Perguntar(QStringLiteral(", Deseja imprimir recibo de prorrogação de pagamento ? "))) {
                // The rest gets a receipt of its own, with the document ending in D, issued today
                // and due on the agreed date.
                MontaRecPagTp(documentoResto, DataServidor, diferencaData, Numero(resto), QStringLiteral("NORMAL"));
                ImprimirReciboProrrogacaoUnico();
            } else {
                GravarLog(QStringLiteral("Prorrogação Impressão"),
                          "Não imprimiu Recibo de Prorrogação do Cliente = " + cliente + desistiu);
            }
        }
    }
    // The panel is closed without a question before the list is reloaded, because its contents
    // have just been recorded.
    FecharBaixa();
    ReverConta();
}

// Used when the joint write lost its row. It closes whichever of the two panels is up, reloads
// balances and open receivables by passing an origin to AnalisaCredito, and then aborts the
// handler that called it.
void TVidaCliente::BaixadoPorOutraEstacao(const QString &documentos) {
    MostrarMensagem(ApelidoUsuario + ", " + documentos + " já foi baixado por outra estação, nada foi gravado por esta !!!",
                    QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"));
    if (!PnBaixa->isHidden()) FecharBaixa();
    if (!PnDistribuir->isHidden()) FecharDistribuir();
    AnalisaCredito(RecPag);
    Abortar();
}

// ---- Fine and interest ----

void TVidaCliente::EdMultaExit() {
    const double nova = ConverterTextoReal(EdMulta->text());
    // Leaving the field unchanged asks for no release.
    if (nova == MultaAnterior) return;
    if (Liberar(QStringLiteral("Liberação de Multa"), QStringLiteral("LiberaJuros"),
                "Alteração do % da Multa de [" + Numero(MultaAnterior) + "] para [" + Numero(nova) +
                    "] para Cliente " + Fantasia())) {
        // The released rate becomes the new reference before the balances are recalculated, so
        // leaving the field again with the same rate does not ask for another release.
        MultaAnterior = nova;
        AnalisaCredito(EdMulta);
        EdMulta->setFocus();
        return;
    }
    // Without the release the old rate is restored, because ValorAtualDe reads its rates straight
    // from these fields.
    EdMulta->setText(Numero(MultaAnterior));
    DbgDebitos->setFocus();
}

// Follows the fine's rule under the same right, LiberaJuros, and also tells the user when the
// interest was not changed.
void TVidaCliente::EdJurosExit() {
    const double novo = ConverterTextoReal(EdJuros->text());
    if (novo == JurosAnterior) return;
    if (Liberar(QStringLiteral("Liberação de Juros"), QStringLiteral("LiberaJuros"),
                "Alteração do % de Juros de [" + Numero(JurosAnterior) + "] para [" + Numero(novo) + "] Cliente " +
                    Fantasia())) {
        JurosAnterior = novo;
        AnalisaCredito(EdMulta);
        EdJuros->setFocus();
        return;
    }
    MostrarMensagem(ApelidoUsuario + ", Juros não foi alterado !!!", QStringLiteral("Atenção..."), QStringLiteral("ERRO"));
    EdJuros->setText(Numero(JurosAnterior));
    DbgDebitos->setFocus();
}

// The fine (and the interest of overdue rows) written into every open receivable of the list.
void TVidaCliente::CkProjetarClick() {
    // A zero fine cannot be projected. The tick is removed before the message, so the box does not
    // suggest that a projection took place.
    const double multa = ConverterTextoReal(EdMulta->text());
    if (multa == 0) {
        ProjetarMulta->setChecked(false);
        MostrarMensagem(ApelidoUsuario + ", Para projetar multa é necessário colocar a Multa !!! Operação Abortada !!! ",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, EdMulta);
        Abortar();
    }
    const QString cliente = Fantasia();
    if (!Perguntar(QStringLiteral(", deseja que projete a multa direto no Financeiro ?"))) {
        GravarLog(QStringLiteral("Projeção de Multa"), "Não projetou Multa no Financeiro para o Cliente = " + cliente);
        return;
    }
    GravarLog(QStringLiteral("Projeção de Multa"), "Projetado Multa no Financeiro para o Cliente = " + cliente);
    const double juros = ConverterTextoReal(EdJuros->text());
    // The fields are fetched once and the rows read by index through ValueAt, so the loop does not
    // move the cursor of the grid.
    const sql::Field *recno = RecPag->FieldByName(QStringLiteral("recno"));
    const sql::Field *valor = RecPag->FieldByName(QStringLiteral("valorprevisto"));
    const sql::Field *vencimento = RecPag->FieldByName(QStringLiteral("datavencimento"));
    // The rows are written in one transaction. The first update that fails returns false, and the
    // user is told that the fine was not projected.
    const bool gravou = ExecutaTransacao(Rede(), [&] {
        for (int i = 0; i < RecPag->RecordCount(); ++i) {
            const double v = RecPag->ValueAt(i, valor).toDouble();
            const qint64 dias = RecPag->ValueAt(i, vencimento).toDate().daysTo(DataServidor);
            // The fine applies to rows not yet due as well; interest is simple, per day overdue,
            // on the same base. A forecast of 100.00 with a fine of 2, interest of 0.1 and 10 days
            // overdue becomes 100 + 2 + 1 = 103.00. The result replaces the forecast, which is the
            // base of the next projection.
            double novo = multa * v / 100 + v;
            if (dias > 0) novo += juros * v / 100 * dias;
            if (!ExecutaSql("update recpag set valorprevisto=" + ConverterRealSql(novo) + ",operador=" +
                                ColocarAspas(UsuarioMaquina) + ",datahoraatualizado=" + Agora() +
                                " where recno=" + ColocarAspas(RecPag->ValueAt(i, recno).toString()),
                            Rede()))
                return false;
        }
        return true;
    });
    if (!gravou)
        Recusar(", a multa não foi projetada, verifique a conexão com o servidor !!!", DbgDebitos, QStringLiteral("ERRO"));
    RecPag->Refresh();
    RecPag->First();
}

// ---- Receipts ----

DadosRecibo TVidaCliente::Recibo() {
    // Gathers what a receipt prints. Debt and limit are read from the labels on the screen, so
    // AnalisaCredito has to run before this, and the work table must already hold the instalments.
    // The date is the server's, while the hour comes from the workstation clock.
    DadosRecibo d;
    d.empresa = NomeEmpresaCompleto;
    d.endereco = EnderecoEmpresa1;
    d.cidade = CidadeEmpresa;
    d.data = DataServidorTexto;
    d.hora = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    d.apelido = ApelidoUsuario;
    d.maquina = CodigoMaquina;
    d.cliente = Fantasia();
    d.simbolo = SimboloMoeda;
    d.debito = Saldo->text().trimmed();
    d.valorDebito = ConverterTextoReal(d.debito);
    d.limite = LimiteCredito->text().trimmed();
    d.valorLimite = ConverterTextoReal(d.limite);
    d.parcelas = LerParcelasRecibo();
    return d;
}

void TVidaCliente::ImprimirReciboTotal(double pago) {
    if (Page->currentWidget() != PgAnimal) EsconderConta();
    AnalisaCredito(nullptr);
    // The lines are composed before the work table is emptied, because Recibo reads the
    // instalments from it. Both copies print from these same lines.
    const QStringList linhas = TextoReciboTotal(Recibo(), pago, TotalBaixa);
    if (Variaveis) Variaveis->MemoApoio = linhas;
    LimpaTabelaTemp(TabelaTempRecPag, QStringLiteral("tmp"));
    DesmarcarItem(QStringLiteral("e"));
    const bool bematech = CaixaPapel.trimmed() == QLatin1String("BEMATECH - MP4200");
    // Two copies; when the first cannot be printed, the second is not attempted.
    for (int via = 0; via < 2; ++via)
        if (!ImprimirRecibo()(linhas, bematech ? QStringLiteral("Bematech - MP4200TH") : QStringLiteral("generica"),
                              bematech ? 7 : 10))
            break;
}

namespace {
void ProrrogacaoDuasVias(const DadosRecibo &d, bool distribuido) {
    // The receipt data arrives already collected in d, so emptying the work table between the
    // copies does not affect the second one.
    const bool impresso = ImprimirRecibo()(TextoReciboProrrogacao(d, false, distribuido), QStringLiteral("generica"), 10);
    // A one-instalment receipt empties the work table before the cashier copy, a distributed one after it.
    if (!distribuido) {
        LimpaTabelaTemp(TabelaTempRecPag, QStringLiteral("tmp"));
        DesmarcarItem(QStringLiteral("e"));
    }
    // The cashier copy is printed when the customer's copy came out. The clearing after it runs in
    // either case, so the next receipt starts from an empty table.
    if (impresso) ImprimirRecibo()(TextoReciboProrrogacao(d, true, distribuido), QStringLiteral("generica"), 10);
    LimpaTabelaTemp(TabelaTempRecPag, QStringLiteral("tmp"));
    DesmarcarItem(QStringLiteral("e"));
}
}  // namespace

void TVidaCliente::ImprimirReciboProrrogacaoUnico() {
    if (Page->currentWidget() != PgAnimal) EsconderConta();
    // Called without an origin, this recalculates the balances and leaves the list of receivables
    // alone. Recibo then finds current figures in the labels.
    AnalisaCredito(nullptr);
    ProrrogacaoDuasVias(Recibo(), false);
}

// The counterpart for a distributed payment: the same steps, but with the distributed wording and
// the work table kept until both copies are done.
void TVidaCliente::ImprimirReciboProrrogacaoDistribuido() {
    if (Page->currentWidget() != PgAnimal) EsconderConta();
    AnalisaCredito(nullptr);
    ProrrogacaoDuasVias(Recibo(), true);
}

}  // namespace zv
