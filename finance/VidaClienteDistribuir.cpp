// The account screen's distribution of a payment: several marked receivables settled at once, or
// one receivable replaced by rows of its own due dates, payment dates and methods.
#include "finance/BaixaReceber.h"
#include "finance/ComumFinanceiro.h"
#include "finance/VidaCliente.h"
#include "core/listas.h"
#include "platform/sql/entradatipada.h"

#include "core/credito.h"
#include "core/direitos.h"
#include "core/f3ajudasql.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/consultadataset.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "core/funcoesform.h"
#include "database/gravacaoconjunta.h"
#include "database/travabanco.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/ui/controles.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <optional>

namespace zv {

using namespace financeiro;

namespace {

// The checks in this file rely on this not returning: they have no return after it, and the code
// below them assumes the condition was met. Recusar has to leave by an exception.
[[noreturn]] void RecusarLinha(const QString &texto, QWidget *foco = nullptr) {
    financeiro::Recusar(texto, foco, QStringLiteral("Atenção..."));
}

// The position in this list is the column number in the grid. The titles in ArrumarPagarTmp and
// the numbers in PagarTmpBeforePost and TeclaDistribuir (1 and 3 for values, 4 for the method, 6
// for the account) follow it, so a change of order must reach all of them.
const char *const ColunasGrade[] = {"datavencimento", "valorprevisto", "datapagamento", "valorreal",
                                    "formapagamento", "numerodocumento", "clienteconta"};

}  // namespace

namespace {

// A point typed in a value cell of the distribution is the decimal comma.
class DelegadoDistribuir : public sql::DatasetDelegate {
public:
    using sql::DatasetDelegate::DatasetDelegate;

protected:
    // The delegate's parent is the grid, and through its model the current column leads to the
    // field. In a column whose field name starts with "valor" the key is replaced and swallowed,
    // so "12.5" becomes "12,5"; anything else goes on to the base class.
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        auto *editor = qobject_cast<QLineEdit *>(objeto);
        auto *grade = qobject_cast<QAbstractItemView *>(parent());
        if (editor && grade && evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(evento)->text() == QLatin1String(".")) {
            const auto *modelo = qobject_cast<const sql::DatasetModel *>(grade->model());
            const sql::Field *f = modelo ? modelo->fieldAt(grade->currentIndex().column()) : nullptr;
            if (f && f->FieldName().startsWith(QLatin1String("valor"), Qt::CaseInsensitive)) {
                editor->insert(QStringLiteral(","));
                return true;
            }
        }
        return sql::DatasetDelegate::eventFilter(objeto, evento);
    }
};

}  // namespace

// Builds the panel once and leaves it hidden. BaixaMultipla and DistribuirClick later fill the
// header fields and open PagarTmp, whose events, set at the end here, carry the rules of the
// distribution.
void TVidaCliente::MontarDistribuir() {
    PagarTmp = new sql::Dataset(this);
    PagarTmp->setObjectName(QStringLiteral("PagarTmp"));
    PnDistribuir = new ui::ZvPainel(this);
    PnDistribuir->setObjectName(QStringLiteral("PnDistribuir"));
    PnDistribuir->DefinirBorda(QFrame::Raised);
    PnDistribuir->setAutoFillBackground(true);
    // Its rows are distributed by "Siga" when the user leaves it answering "Sim".
    DeclararPainel(PnDistribuir, [this] { SigaDistribuirClick(); });
    auto *v = new QVBoxLayout(PnDistribuir);
    auto *titulo = Rotulo(QStringLiteral("Distribuir Recebimento"), PnDistribuir);
    titulo->setAlignment(Qt::AlignCenter);
    v->addWidget(titulo);
    auto *topo = new QHBoxLayout;
    DtValorAtual = Edit(PnDistribuir, "DtValorAtual", 90);
    DtValorDistribuir = Edit(PnDistribuir, "DtValorDistribuir", 90);
    // The four details of a single receivable share one container, so that BaixaMultipla can hide
    // them together and DistribuirClick show them again.
    DtReceber = new QWidget(PnDistribuir);
    auto *receber = new QGridLayout(DtReceber);
    receber->setContentsMargins(0, 0, 0, 0);
    DtValorPrevisto = Edit(DtReceber, "DtValorPrevisto", 90);
    DtVencimento = Edit(DtReceber, "DtVencimento", 90);
    DtDocumento = Edit(DtReceber, "DtDocumento", 120);
    DtForma = Edit(DtReceber, "DtForma", 140);
    const QList<QPair<QString, QLineEdit *>> leitura = {{QStringLiteral("Valor Previsto"), DtValorPrevisto},
                                                         {QStringLiteral("Vencimento"), DtVencimento},
                                                         {QStringLiteral("Documento"), DtDocumento},
                                                         {QStringLiteral("Forma de Pagamento"), DtForma}};
    for (int i = 0; i < leitura.size(); ++i) {
        receber->addWidget(Rotulo(leitura[i].first, DtReceber), 0, i);
        receber->addWidget(leitura[i].second, 1, i);
    }
    // Read-only, because two of these texts are working values: RestoDistribuir reads the total
    // back from DtValorAtual, and PagarTmpAfterInsert reads what is left from DtValorDistribuir.
    for (QLineEdit *e : {DtValorAtual, DtValorDistribuir, DtValorPrevisto, DtVencimento, DtDocumento, DtForma})
        e->setReadOnly(true);
    for (QLineEdit *e : {DtValorAtual, DtValorDistribuir, DtValorPrevisto}) sql::DefinirTipo(e, sql::TipoEntrada::Valor(2));
    sql::DefinirTipo(DtVencimento, sql::TipoEntrada::Data());
    sql::DefinirTipo(DtDocumento, sql::TipoEntrada::Texto(20));
    sql::DefinirTipo(DtForma, ConsultaTabela(QStringLiteral("formapag"), QStringLiteral("descricao")));
    auto *valores = new QGridLayout;
    valores->addWidget(Rotulo(QStringLiteral("Valor Atual"), PnDistribuir), 0, 0);
    valores->addWidget(DtValorAtual, 1, 0);
    valores->addWidget(Rotulo(QStringLiteral("Distribuir Valor"), PnDistribuir), 0, 1);
    valores->addWidget(DtValorDistribuir, 1, 1);
    topo->addLayout(valores);
    topo->addWidget(DtReceber, 1);
    v->addLayout(topo);
    DbgPagarTmp = new QTableView(PnDistribuir);
    DbgPagarTmp->setObjectName(QStringLiteral("DbgPagarTmp"));
    sql::LigarGrade(DbgPagarTmp, PagarTmp, new DelegadoDistribuir(DbgPagarTmp));
    DbgPagarTmp->verticalHeader()->setDefaultSectionSize(20);
    DbgPagarTmp->setMinimumSize(760, 160);
    DbgPagarTmp->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DbgPagarTmp->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: teal; color: white; }"));
    v->addWidget(DbgPagarTmp, 1);
    auto *botoes = new QHBoxLayout;
    Incluir = new QPushButton(QStringLiteral("Ins"), PnDistribuir);
    Gravar = new QPushButton(QStringLiteral("&Gravar"), PnDistribuir);
    Cancelar = new QPushButton(QStringLiteral("Cance&Lar"), PnDistribuir);
    Excluir = new QPushButton(QStringLiteral("&Excluir"), PnDistribuir);
    SigaDistribuir = new QPushButton(QStringLiteral("&Siga"), PnDistribuir);
    SaidaDistribuir = new QPushButton(QStringLiteral("Esc"), PnDistribuir);
    const QList<QPair<QPushButton *, const char *>> nomes = {{Incluir, "Incluir"}, {Gravar, "Gravar"},
                                                             {Cancelar, "Cancelar"}, {Excluir, "Excluir"},
                                                             {SigaDistribuir, "SigaDistribuir"},
                                                             {SaidaDistribuir, "SaidaDistribuir"}};
    for (const auto &b : nomes) {
        b.first->setObjectName(QLatin1String(b.second));
        // Keeps Enter from pressing a button; in the grid it moves from column to column, see
        // TeclaDistribuir.
        b.first->setAutoDefault(false);
        botoes->addWidget(b.first);
    }
    v->addLayout(botoes);
    PnDistribuir->hide();

    connect(Incluir, &QPushButton::clicked, this, Seguro(&TVidaCliente::IncluirClick));
    connect(Gravar, &QPushButton::clicked, this, Seguro(&TVidaCliente::GravarClick));
    connect(Cancelar, &QPushButton::clicked, this, Seguro(&TVidaCliente::CancelarClick));
    connect(Excluir, &QPushButton::clicked, this, Seguro(&TVidaCliente::ExcluirClick));
    connect(SigaDistribuir, &QPushButton::clicked, this, Seguro(&TVidaCliente::SigaDistribuirClick));
    connect(SaidaDistribuir, &QPushButton::clicked, this, Seguro(&TVidaCliente::SaidaDistribuirClick));
    PagarTmp->AfterInsert = [this](sql::Dataset &) { PagarTmpAfterInsert(); };
    PagarTmp->BeforePost = [this](sql::Dataset &) { PagarTmpBeforePost(); };
    PagarTmp->AfterPost = [this](sql::Dataset &) { PagarTmpAfterPost(); };
    // A deletion changes what remains just as a stored row does, so both events share one handler.
    PagarTmp->AfterDelete = [this](sql::Dataset &) { PagarTmpAfterPost(); };
    PagarTmp->AfterOpen = [this](sql::Dataset &) { ArrumarPagarTmp(); };
}

// Runs after each opening of PagarTmp and turns its fields into the seven grid columns. It also
// ties the payment date and the paid value together, so that a row has either both or neither.
void TVidaCliente::ArrumarPagarTmp() {
    const QStringList titulos = {QStringLiteral("Vencimento"),
                                 QStringLiteral("Valor Previsto"),
                                 QStringLiteral("Pagamento"),
                                 QStringLiteral("Valor Pago"),
                                 QStringLiteral("Forma Pagamento [ F3 ]"),
                                 QStringLiteral("Che, Car, Ban, Agê"),
                                 QStringLiteral("Conta [ F3 ]")};
    // Everything is hidden first; fields outside ColunasGrade, such as recno, documento and
    // taxacartao, stay usable by the code without showing in the grid.
    for (sql::Field *f : PagarTmp->FieldList()) f->SetVisible(false);
    for (int i = 0; i < 7; ++i) {
        sql::Field *f = PagarTmp->FindField(QLatin1String(ColunasGrade[i]));
        if (!f) continue;
        f->SetIndex(i);
        f->SetVisible(true);
        f->SetDisplayLabel(titulos[i]);
        if (i == 0 || i == 2) f->SetDisplayFormat(QStringLiteral("dd/mm/yy"));
        if (i == 1 || i == 3) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    // The method and the account come from their F3 lists only.
    for (const char *f3 : {"formapagamento", "clienteconta"})
        PagarTmp->FieldByName(QLatin1String(f3))->OnSetText = [](sql::Field &, const QString &) {
            MostrarMensagem(ApelidoUsuario + ", para alterar este campo use [ F3 ] !!!", QStringLiteral("Atenção"),
                            QStringLiteral("OK"));
        };
    sql::Field *pagamento = PagarTmp->FieldByName(QStringLiteral("datapagamento"));
    sql::Field *real = PagarTmp->FieldByName(QStringLiteral("valorreal"));
    sql::Field *previsto = PagarTmp->FieldByName(QStringLiteral("valorprevisto"));
    // An empty or blank-led text clears the date, which reopens the row. An invalid date or a year
    // before 1900 leaves the old value, while a future date clears the field and puts the cursor
    // back on it. Today passes; earlier days are refused later by PagarTmpBeforePost.
    pagamento->OnSetText = [this](sql::Field &f, const QString &texto) {
        if (texto.isEmpty() || texto.at(0) == QLatin1Char(' ')) return f.Clear();
        const QDate data = ConverterTextoData(texto);
        if (!data.isValid() || data.year() < 1900) {
            MostrarMensagem(QStringLiteral("Data Invalida !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"));
            return;
        }
        if (data > DataServidor) {
            f.Clear();
            MostrarMensagem(ApelidoUsuario + ", a Data do Pagamento não pode ser maior que a data de hoje !!!",
                            QStringLiteral("Atenção"), QStringLiteral("OK"));
            DbgPagarTmp->setCurrentIndex(DbgPagarTmp->model()->index(PagarTmp->CurrentViewRow(), 2));
            return;
        }
        f.SetValue(data);
    };
    // Clearing the date clears the paid value, and a date on a row without a paid value proposes
    // the forecast: with 100 forecast, typing today's date fills in 100. A paid value already
    // there is kept.
    pagamento->OnValidate = [real, previsto](sql::Field &f) {
        if (f.IsNull()) {
            if (!real->IsNull()) real->Clear();
        } else if (real->AsFloat() == 0) real->SetValue(previsto->AsFloat());
    };
    // The counterpart of the date's rule: a positive value without a date gets the server's date,
    // and zero or less takes the date away. The null checks stop the two rules from setting each
    // other off again and again.
    real->OnValidate = [this, pagamento, previsto](sql::Field &f) {
        const double valor = f.AsFloat();
        if (valor > 0 && pagamento->IsNull()) pagamento->SetValue(DataServidor);
        // Money received above the forecast is change to give back: 100 against a forecast of 80
        // shows 20. The value itself is brought down to 80 by TeclaDistribuir at the next key.
        if (valor > previsto->AsFloat())
            MostrarMensagem(" Troco = " + Numero(valor - previsto->AsFloat()), QStringLiteral("Troco..."),
                            QStringLiteral("ERRO"));
        if (valor <= 0 && !pagamento->IsNull()) pagamento->Clear();
        DbgPagarTmp->setFocus();
    };
}

// ---- Opening ----

void TVidaCliente::BaixaMultipla() {
    // TotalBaixa is the sum and also the mode of the panel. Other than 0, PagarTmpAfterInsert
    // proposes paid rows and SigaDistribuirClick settles the marked receivables; at 0, as
    // DistribuirClick leaves it, one receivable is replaced.
    TotalBaixa = 0;
    if (Variaveis)
        for (const QString &recno : Variaveis->CbMarca) {
            // A mark whose receivable can no longer be located adds nothing to the total. The
            // search moves RecPag, so after the loop it stands on the last one found, whose data
            // the new rows will use.
            if (!LocalizarRecPag(recno)) continue;
            // One rule for the total and the settlement: the customer's grace days count in both.
            TotalBaixa += ValorAtualDe(RecPag->FieldByName(QStringLiteral("valorprevisto"))->AsFloat(),
                                       RecPag->FieldByName(QStringLiteral("datavencimento"))->AsDate());
        }
    DtValorAtual->setText(Numero(TotalBaixa));
    DtValorDistribuir->setText(Numero(TotalBaixa));
    DtReceber->hide();
    LimpaTabelaTemp(TabelaTempPagar, QStringLiteral("tmp"));
    // Stays off until PagarTmpAfterPost finds that the stored rows make up the total exactly.
    SigaDistribuir->setEnabled(false);
    AbreSql(*PagarTmp, Tmp(), "select * from " + TabelaTempPagar);
    DbgPagarTmp->setEnabled(true);
    PnDistribuir->adjustSize();
    MostrarPainel(PnDistribuir, DbgPagarTmp, width(), height(), true, QString());
}

// Opens the panel for a single receivable, the first marked one. It checks the amount and any
// issued boleto first, while the settlement panel is still open and can take the focus back.
void TVidaCliente::DistribuirClick() {
    if (!LocalizarRecPag(PrimeiraMarca())) Abortar();
    // The receivable gives way to rows of this value: more than it is due would be a new debt.
    const double distribuir = ConverterTextoReal(EdValorReal->text());
    // Compared in whole cents, so that binary fractions do not count: 100.004 against 100.00 is
    // 10000 on both sides and passes, 100.01 is 10001 and is refused.
    if (qRound64(distribuir * 100) > qRound64(ValorAtual * 100))
        RecusarLinha(", o valor a distribuir [" + Numero(distribuir) + "] passa o valor atual do débito [" +
                         Numero(ValorAtual) + "] em " + Numero(distribuir - ValorAtual) + " !!!",
                     EdValorReal);
    // The distribution deletes the receivable: one whose boleto went out is given up only on purpose.
    const QString nossoNumero = RecPag->FieldByName(QStringLiteral("numerodocumento"))->AsString().trimmed();
    if (!nossoNumero.isEmpty() &&
        !Perguntar(", o documento [" + RecPag->FieldByName(QStringLiteral("documento"))->AsString() +
                   "] tem boleto emitido com nosso número [" + nossoNumero + "] na conta [" +
                   RecPag->FieldByName(QStringLiteral("clienteconta"))->AsString() +
                   "], ao distribuir ele será substituído pelos novos registros e o boleto precisa ser baixado no "
                   "banco. Deseja distribuir assim mesmo ?")) {
        EdValorReal->setFocus();
        Abortar();
    }
    DtValorPrevisto->setText(DbValorPrevisto->text());
    DtVencimento->setText(FormatarData(RecPag->FieldByName(QStringLiteral("datavencimento"))->AsDate()));
    DtDocumento->setText(RecPag->FieldByName(QStringLiteral("documento"))->AsString());
    DtForma->setText(RecPag->FieldByName(QStringLiteral("formapagamento"))->AsString());
    DtReceber->show();
    DbgDebitos->setFocus();  // not passed on by the hiding to the search field, which closes the account
    PnBaixa->hide();
    // FecharDistribuir enables this panel again, so each way out of the distribution has to go
    // through it.
    PnBaixa->setEnabled(false);
    TotalBaixa = 0;
    LimpaTabelaTemp(TabelaTempPagar, QStringLiteral("tmp"));
    // The rows have to add up to the value typed in EdValorReal, which may be below the current
    // value of the debt: with 90 typed on a debt of 100, the rows share out 90.
    DtValorAtual->setText(EdValorReal->text());
    DtValorDistribuir->setText(EdValorReal->text());
    SigaDistribuir->setEnabled(false);
    AbreSql(*PagarTmp, Tmp(), "select * from " + TabelaTempPagar);
    DbgPagarTmp->setEnabled(true);
    PnDistribuir->adjustSize();
    MostrarPainel(PnDistribuir, DbgPagarTmp, width(), height(), true, QString());
}

// Leaves the panel open when the question about its rows is not resolved; with no rows there is
// nothing to ask.
void TVidaCliente::SaidaDistribuirClick() {
    // Its grid's rows are the panel's data too: asked about before the panel drops them.
    if (DistribuicaoPendente() && !ResolverDigitados()) return;
    SairDoPainel(PnDistribuir);
}

// A row still being typed counts as much as stored ones, since closing the panel drops both.
bool TVidaCliente::DistribuicaoPendente() const {
    return DistribuicaoAberta() && (LinhaDigitada(PagarTmp) || PagarTmp->RecordCount() > 0);
}

// Adds the panel's rows to what the base form already watches, so that leaving the form asks about
// them too.
bool TVidaCliente::DadosDigitados() const { return ZvForm::DadosDigitados() || DistribuicaoPendente(); }

// SigaDistribuirClick closes the panel when it has recorded. A panel still open means that the
// user answered no, so false is returned and the rows are kept.
bool TVidaCliente::GravarDigitados() {
    if (DistribuicaoPendente()) {
        SigaDistribuirClick();
        if (DistribuicaoAberta()) return false;
    }
    return ZvForm::GravarDigitados();
}

// Closing the panel is what discards its rows: FecharDistribuir cancels the one being typed and
// closes the dataset.
void TVidaCliente::DescartarDigitados() {
    ZvForm::DescartarDigitados();
    if (DistribuicaoAberta()) FecharDistribuir();
}

// The two panels with state of their own are closed by their own methods; the rest is left to the
// base form.
void TVidaCliente::FecharPainel(QWidget *painel) {
    if (painel == PnBaixa) {
        FecharBaixa();
    } else if (painel == PnDistribuir) {
        FecharDistribuir();
        DbgCliente->setFocus();
    } else {
        ZvForm::FecharPainel(painel);
    }
}

// Undoes what opening the panel changed, and may be called with the dataset already closed. The
// row being typed is cancelled before the close, so it does not go through the checks of
// PagarTmpBeforePost.
void TVidaCliente::FecharDistribuir() {
    PnDistribuir->hide();
    PnDistribuir->setEnabled(true);
    PnBaixa->setEnabled(true);
    BtCarne->setEnabled(VerificarDireito(QStringLiteral("vidagerarcarne"), false));
    if (PagarTmp->Active()) {
        if (PagarTmp->State() != sql::DatasetState::Browse) PagarTmp->Cancel();
        PagarTmp->Close();
    }
}

// ---- Grid ----

bool TVidaCliente::DistribuicaoAberta() const { return PagarTmp->Active() && !PnDistribuir->isHidden(); }

// Each "Ins" adds a row: the one being typed is stored first, and a user who asks for another
// row is not yet done, so it does not record the distribution by itself.
void TVidaCliente::IncluirClick() {
    if (!DistribuicaoAberta()) return;
    if (sql::EmEdicao(PagarTmp)) {
        m_incluindo = true;
        // Resets the flag on every way out, also when PagarTmpBeforePost refuses the row by an
        // exception. Left set, it would keep later rows from recording the distribution by
        // themselves.
        struct Fim {
            bool &f;
            ~Fim() { f = false; }
        } fim{m_incluindo};
        PagarTmp->Post();
    }
    if (DistribuicaoAberta()) PagarTmp->Append();
}

// Storing the row runs PagarTmpBeforePost and PagarTmpAfterPost, so when it is the one that
// completes the total, this already leads to the recording.
void TVidaCliente::GravarClick() {
    if (DistribuicaoAberta() && sql::EmEdicao(PagarTmp)) PagarTmp->Post();
}

void TVidaCliente::CancelarClick() {
    if (DistribuicaoAberta() && sql::EmEdicao(PagarTmp)) PagarTmp->Cancel();
}

void TVidaCliente::ExcluirClick() {
    if (DistribuicaoAberta() && !PagarTmp->IsEmpty()) PagarTmp->Delete();
}

// Proposes the whole remainder for the new row: with 300 to distribute and a stored row of 100,
// the next one starts at 200.
void TVidaCliente::PagarTmpAfterInsert() {
    const double resto = ConverterTextoReal(DtValorDistribuir->text());
    const auto campo = [this](const char *nome) { return PagarTmp->FieldByName(QLatin1String(nome)); };
    campo("datavencimento")->SetValue(DataServidor);
    campo("valorprevisto")->SetValue(resto);
    // With several receivables the money is being received now, so the row starts as paid today.
    // For a single one it starts as an open debt with the method and account of the receivable it
    // replaces.
    if (TotalBaixa != 0) {
        campo("datapagamento")->SetValue(DataServidor);
        campo("valorreal")->SetValue(resto);
    } else {
        campo("formapagamento")->SetValue(RecPag->FieldByName(QStringLiteral("formapagamento"))->AsString());
        campo("clienteconta")->SetValue(RecPag->FieldByName(QStringLiteral("clienteconta"))->AsString());
    }
    campo("tipolancamento")->SetValue(QStringLiteral("NORMAL"));
    campo("documento")->SetValue(RecPag->FieldByName(QStringLiteral("documento"))->AsString());
    // Once the grid has the new row: moving before would post it at once.
    QTimer::singleShot(0, DbgPagarTmp, [this] {
        // By the time this runs the row may have been stored or the panel closed, so the state is
        // checked again. Column 3 is the paid value, and qMax covers a view row of -1.
        if (PagarTmp->Active() && PagarTmp->State() == sql::DatasetState::Insert)
            DbgPagarTmp->setCurrentIndex(DbgPagarTmp->model()->index(qMax(0, PagarTmp->CurrentViewRow()), 3));
    });
}

// Each check puts the cursor on the offending column and then refuses by an exception, which stops
// the post and leaves the row open for correction. The sum is tested before the dates, account and
// method.
void TVidaCliente::PagarTmpBeforePost() {
    const auto campo = [this](const char *nome) { return PagarTmp->FieldByName(QLatin1String(nome)); };
    const auto focar = [this](int coluna) {
        DbgPagarTmp->setCurrentIndex(DbgPagarTmp->model()->index(qMax(0, PagarTmp->CurrentViewRow()), coluna));
    };
    const QDate vencimento = campo("datavencimento")->AsDate();
    const QDate pagamento = campo("datapagamento")->AsDate();
    const QString conta = campo("clienteconta")->AsString().trimmed();
    const QString forma = campo("formapagamento")->AsString().trimmed();
    if (campo("valorprevisto")->AsFloat() <= 0) focar(1), RecusarLinha(", Valor Previsto não pode ser <= Zero !!!", DbgPagarTmp);
    // The rows never pass the total: what they pass would be a debt no sale made.
    {
        const bool paga = pagamento.isValid();
        // A row being edited is already in the table with its old value, so that one is left out
        // by its recno. With rows of 60 and 40, changing the 40 to 30 gives 60 + 30 = 90, not 130.
        // A new row has no stored version to leave out.
        const double soma =
            SomaDistribuida(PagarTmp->State() == sql::DatasetState::Edit ? campo("recno")->AsString() : QString()) +
            campo(paga ? "valorreal" : "valorprevisto")->AsFloat();
        if (RestoDistribuir(soma) < 0) focar(paga ? 3 : 1), RecusarExcesso(soma, DbgPagarTmp);
    }
    if (!vencimento.isValid()) focar(0), RecusarLinha(", Data de Vencimento não pode ficar em Branco !!!", DbgPagarTmp);
    if (vencimento < DataServidor)
        focar(0), RecusarLinha(", Data de Vencimento não pode ser " + QStringLiteral("menor que a data de hoje !!!"), DbgPagarTmp);
    // An open row may go without an account: SigaDistribuirClick gives it that of the replaced
    // receivable, if there is one.
    if (pagamento.isValid() && conta.isEmpty())
        focar(6), RecusarLinha(", é necessário definir a conta " + QStringLiteral("Corrente para Registros com Valor Pago !!!"),
                          DbgPagarTmp);
    // Together with the refusal of future dates in ArrumarPagarTmp, this leaves today as the
    // payment date a typed row can have.
    if (pagamento.isValid() && pagamento < DataServidor)
        focar(2), RecusarLinha(", a data de Pagamento não pode " + QStringLiteral("ser menor que a data de hoje  !!!"),
                          DbgPagarTmp);
    if (!conta.isEmpty() && RetornaValorSql("select recno from conta where clienteconta=" + ColocarAspas(conta) +
                                                " limit 0,1",
                                            Rede())
                                .isEmpty())
        focar(6), RecusarLinha(", Conta de Depósito não encontrada !!!", DbgPagarTmp);
    if (forma.isEmpty()) focar(4), RecusarLinha(", Forma de Pagamento não pode " + QStringLiteral("ficar em Branco !!!"), DbgPagarTmp);
    const DadosFormaPagamento fp = LerFormaPagamento(forma);
    if (!fp.achou) {
        campo("taxacartao")->SetValue(0);
        focar(4), RecusarLinha(", Forma de Pagamento [" + forma + "] não encontrada !!!", DbgPagarTmp);
    }
    // The fee is a percentage of the paid value: 200 at 2.5 gives 5. An open row has no paid value
    // and so gets 0. SigaDistribuirClick later takes this fee off the value it writes.
    campo("taxacartao")->SetValue(campo("valorreal")->AsFloat() * fp.administracao / 100);
}

// Runs after a row is stored or deleted. It splits a row whose method has instalments, works out
// the remainder again from the table, and starts the recording when nothing is left.
void TVidaCliente::PagarTmpAfterPost() {
    if (!PagarTmp->Active()) return;
    if (!PagarTmp->IsEmpty()) {
        const auto campo = [this](const char *nome) { return PagarTmp->FieldByName(QLatin1String(nome)); };
        const DadosFormaPagamento fp = LerFormaPagamento(campo("formapagamento")->AsString());
        if (!fp.achou) {
            DbgPagarTmp->setCurrentIndex(DbgPagarTmp->model()->index(qMax(0, PagarTmp->CurrentViewRow()), 4));
            RecusarLinha(QStringLiteral(", Forma de Pagamento não encontrada !!!"), DbgPagarTmp);
        }
        // A method paid in instalments: the row becomes one paid row per offset.
        if (fp.qtdeDiv > 1) {
            const double previsto = campo("valorprevisto")->AsFloat();
            // Fee and value are divided evenly: 300 at 3 percent in 3 parts gives rows of 100 with
            // a fee of 3 each. The parts add up to the row when the method has as many positive
            // offsets as qtdeDiv.
            const double taxa = previsto * fp.administracao / 100 / fp.qtdeDiv;
            const double parcela = previsto / fp.qtdeDiv;
            const QDate vencimento = campo("datavencimento")->AsDate();
            const QString recno = campo("recno")->AsString();
            const QString documento = campo("documento")->AsString(), forma = campo("formapagamento")->AsString(),
                          numero = campo("numerodocumento")->AsString();
            bool ok = true;
            for (int k = 0; k < 6 && ok; ++k) {
                // Offsets of 0 or less are unused places among the six. The others count from the
                // row's due date, and each gives both the due and the payment date of its
                // instalment.
                if (fp.prazos[k] <= 0) continue;
                const QString data = DataSql(vencimento.addDays(fp.prazos[k]));
                // Written straight to the table, so the dataset's events do not run for the
                // instalments and their later payment dates are not refused.
                ok = ExecutaSqlTmp("insert into " + TabelaTempPagar +
                                   " (documento,datavencimento,datapagamento,valorprevisto,valorreal,Formapagamento,"
                                   "tipolancamento,clienteconta,numerodocumento,taxacartao) VALUES (" +
                                   ColocarAspas(documento) + "," + data + "," + data + "," + ConverterRealSql(parcela) +
                                   "," + ConverterRealSql(parcela) + "," + ColocarAspas(forma) + ",'Normal'," +
                                   ColocarAspas(fp.clienteConta) + "," + ColocarAspas(numero) + "," +
                                   ConverterRealSql(taxa) + ")");
            }
            // The row goes only once its instalments are there.
            if (ok) ExecutaSqlTmp("delete from " + TabelaTempPagar + " where recno=" + ColocarAspas(recno));
            // The dataset does not know of rows changed by direct statements, so it has to read
            // them again.
            PagarTmp->Refresh();
        }
    }
    // What remains; below 0 it shows by how much the rows pass the total.
    const double resto = RestoDistribuir(SomaDistribuida());
    DtValorDistribuir->setText(TextoValorSimples(resto));
    SigaDistribuir->setEnabled(resto == 0);
    // The row that completes the total starts the recording without a click. IncluirClick
    // suppresses this through m_incluindo, and an empty grid has nothing to record.
    if (resto == 0 && !PagarTmp->IsEmpty() && !m_incluindo) SigaDistribuirClick();
}

// A paid row is written with its paid value, an open one with its forecast: counting an open
// row's paid value (0 once typed) would leave room for a debt no one owes.
double TVidaCliente::SomaDistribuida(const QString &exceto) const {
    // Summed from the table, so a row still being typed is not included; PagarTmpBeforePost adds
    // its value by itself. A query that does not open gives 0.
    double soma = 0;
    QSqlQuery q;
    if (AbreSql(q, Tmp(),
                "select if(datapagamento is null,valorprevisto,valorreal) from " + TabelaTempPagar +
                    (exceto.isEmpty() ? QString() : " where recno<>" + ColocarAspas(exceto))))
        while (q.next()) soma += q.value(0).toDouble();
    return soma;
}

double TVidaCliente::RestoDistribuir(double soma) const {
    return double(qRound64((ConverterTextoReal(DtValorAtual->text()) - soma) * 10000)) / 10000;
}

// The remainder is negative here, so its sign is turned for the message: rows of 120 on a total of
// 100 show an excess of 20.
void TVidaCliente::RecusarExcesso(double soma, QWidget *foco) {
    RecusarLinha(", a soma das linhas [" + Numero(soma) + "] passa o valor a distribuir [" + DtValorAtual->text() +
                     "] em " + Numero(-RestoDistribuir(soma)) + ", nada foi gravado !!!",
                 foco);
}

// Handles the grid's own keys and returns true for those it has used up; false lets the key go on
// to its normal handling.
bool TVidaCliente::TeclaDistribuir(QKeyEvent *tecla) {
    const int t = tecla->key();
    const int coluna = DbgPagarTmp->currentIndex().column();
    if (PagarTmp->Active() && !PagarTmp->IsEmpty()) {
        sql::Field *real = PagarTmp->FieldByName(QStringLiteral("valorreal"));
        const double previsto = PagarTmp->FieldByName(QStringLiteral("valorprevisto"))->AsFloat();
        // Any key first brings a paid value above the forecast down to it, as the surplus was
        // shown as change. A row that is only being viewed must enter editing before its field can
        // be set.
        if (real->AsFloat() > previsto) {
            if (PagarTmp->State() == sql::DatasetState::Browse) PagarTmp->Edit();
            real->SetValue(previsto);
        }
    }
    if (t == Qt::Key_Insert) return IncluirClick(), true;
    if (t == Qt::Key_Escape) return SaidaDistribuirClick(), true;
    if (t == Qt::Key_F3 && (coluna == 4 || coluna == 6)) {
        const bool forma = coluna == 4;
        QString resultado;
        AbrirF3Sql(forma ? QStringLiteral("FormaPag") : QStringLiteral("Conta"), QStringLiteral("rede"),
                   forma ? QStringLiteral("Descricao") : QStringLiteral("ClienteConta"), QString(), QString(),
                   forma ? QStringLiteral("Formas de Pagamento") : QStringLiteral("Conta Depósito"), 100, 0, 0, 400,
                   nullptr, forma ? QStringLiteral("Descricao") : QStringLiteral("ClienteConta"), QString(), nullptr,
                   QString(), true, QString(), QString(), QString(), 0, resultado);
        // Leaving the list without a choice gives an empty result and keeps the old value. The
        // cursor still moves on a column, or stays when it is on the last one.
        if (!resultado.isEmpty()) {
            if (PagarTmp->State() == sql::DatasetState::Browse) PagarTmp->Edit();
            PagarTmp->FieldByName(forma ? QStringLiteral("formapagamento") : QStringLiteral("clienteconta"))
                ->SetValue(resultado);
        }
        DbgPagarTmp->setCurrentIndex(DbgPagarTmp->model()->index(DbgPagarTmp->currentIndex().row(), coluna + 1 < 7 ? coluna + 1 : coluna));
        return true;
    }
    if (t == Qt::Key_Return || t == Qt::Key_Enter) {
        // Enter on the last column stores the row and returns to the first column; elsewhere it
        // moves one column to the right.
        if (coluna >= 6) {
            GravarClick();
            DbgPagarTmp->setCurrentIndex(DbgPagarTmp->model()->index(DbgPagarTmp->currentIndex().row(), 0));
        } else {
            DbgPagarTmp->setCurrentIndex(DbgPagarTmp->model()->index(DbgPagarTmp->currentIndex().row(), coluna + 1));
        }
        return true;
    }
    return false;
}

// ---- Recording ----

void TVidaCliente::SigaDistribuirClick() {
    // Reached from the button, from PagarTmpAfterPost when nothing remains, and when the user
    // leaves and agrees to keep the rows; a panel already closed has nothing to record.
    if (!DistribuicaoAberta()) return;
    if (sql::EmEdicao(PagarTmp)) {
        // The row being typed counts: stored, it records the distribution when nothing remains.
        // An empty one that "Ins" added is dropped.
        if (PagarTmp->FieldByName(QStringLiteral("valorprevisto"))->AsFloat() == 0) {
            // Cancelled instead of posted, because PagarTmpBeforePost would refuse a forecast of 0
            // and stop the recording of the other rows.
            PagarTmp->Cancel();
        } else {
            PagarTmp->Post();
            // Stored with nothing left, the row has recorded the distribution or been asked to.
            if (!DistribuicaoAberta() || RestoDistribuir(SomaDistribuida()) == 0) return;
        }
    }
    // Only rows that make up the total exactly are recorded, whichever way this was reached.
    const double soma = SomaDistribuida();
    const double falta = RestoDistribuir(soma);
    if (falta < 0) RecusarExcesso(soma, DbgPagarTmp);
    if (falta > 0)
        RecusarLinha(", ainda falta distribuir " + Numero(falta) + " de [" + DtValorAtual->text() +
                         "], nada foi gravado !!!",
                     DbgPagarTmp);
    // Emptied before anything is added, so that the receipt lists just the rows of this
    // distribution.
    LimpaTabelaTemp(TabelaTempRecPag, QStringLiteral("tmp"));
    // On a no, the panel stays open with its rows; GravarDigitados recognises the refusal by that.
    if (!Perguntar(QStringLiteral(", Deseja distribuir os valores agora ? "))) return;
    // The mode and the receivable's keys are copied now, because TotalBaixa is reset and RecPag is
    // loaded again before this method ends.
    const bool multipla = TotalBaixa != 0;
    const QString recno = RecPag->FieldByName(QStringLiteral("recno"))->AsString();
    const QString documento = RecPag->FieldByName(QStringLiteral("documento"))->AsString();
    const QString cliente = Fantasia();
    const QDate hoje = DataServidor;
    QSqlQuery rec;
    // The receivable is read again from the server, since the grid may show one that is already
    // gone. With several marked, RecPag's current row supplies the company, costs and history for
    // all the new rows.
    if (!AbreSql(rec, Rede(),
                 "select empresa,datapagamento,valorreal,custoprincipal,datadocumento,valorprevisto,custosecundario,"
                 "historico,datavencimento,formapagamento,clienteconta,numerodocumento from recpag where recno=" +
                     ColocarAspas(recno)) ||
        !rec.next())
        RecusarLinha(", o débito não foi encontrado, talvez outra estação já o baixou !!!");
    const QString empresa = rec.value(0).toString();
    QString historicoReceber = TextoValorSql(rec.value(7));
    const QDate emissaoReceber = rec.value(4).toDate();
    const double valorReceber = rec.value(5).toDouble();
    // The rows that replace a receivable keep its account, so that they can still be charged by boleto.
    const QString contaReceber = multipla ? QString() : rec.value(10).toString().trimmed();
    QString H = "Venc:" + FormatarData(rec.value(8).toDate()) + " Vl:" + Numero(valorReceber) + " Doc:" + documento +
                " Forma:" + rec.value(9).toString() + "\r\n";
    // A boleto already issued for the receivable stays findable from the rows that replace it.
    const QString nossoNumero = multipla ? QString() : rec.value(11).toString().trimmed();
    // The note goes both into the history of the new rows and into the log text H.
    if (!nossoNumero.isEmpty()) {
        const QString nota = NotaBoletoSubstituido(documento, nossoNumero, contaReceber);
        historicoReceber = historicoReceber.isEmpty() ? nota : historicoReceber + "\r\n" + nota;
        H += nota + "\r\n";
    }

    struct Linha {
        QDate vencimento, pagamento;
        double previsto, real, taxa;
        QString forma, conta, numero, tipo;
    };
    QList<Linha> linhas;
    QSqlQuery q;
    // Read into memory in the order of recno, because position n ties each row to its new document
    // in the inserts and again in the extension receipt.
    if (AbreSql(q, Tmp(),
                "select datavencimento,datapagamento,valorprevisto,valorreal,taxacartao,formapagamento,clienteconta,"
                "numerodocumento,tipolancamento from " +
                    TabelaTempPagar + " order by recno"))
        while (q.next())
            linhas.append({q.value(0).toDate(), q.value(1).toDate(), q.value(2).toDouble(), q.value(3).toDouble(),
                           q.value(4).toDouble(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                           q.value(8).toString()});
    double pagoTotal = 0;
    bool prorrogou = false;
    struct LinhaRecibo {
        QString documento;
        QDate emissao, vencimento;
        QString valor, tipo;
    };
    QList<LinhaRecibo> recibos;
    struct Caixa {
        QString documento, historico, valor, forma;
    };
    QList<Caixa> caixas;
    // The new documents are chosen and written under one lock, so that two stations never give
    // the same one; each keeps the number and the instalment it came from.
    std::optional<TravaBanco> trava;
    // Held in an optional so that it can be released before the messages and receipts below; an
    // exception on the way releases it as well.
    trava.emplace(QStringLiteral("recpagdistribuir"));
    if (!trava->ObtidaOuAvisa(QStringLiteral("distribuição de valores"))) Abortar();
    const QStringList documentos = DocumentosDistribuidos(documento, int(linhas.size()));
    if (documentos.size() < linhas.size())
        RecusarLinha(", não há documento livre para distribuir [" + documento + "], nada foi gravado !!!", DbgPagarTmp);
    // The statements are only collected here and run later inside g.Executar, so a refusal up to
    // that point leaves the receivables as they were.
    QStringList inserir;
    for (int n = 1; n <= linhas.size(); ++n) {
        Linha &l = linhas[n - 1];
        const QString doc = documentos[n - 1];
        if (l.conta.trimmed().isEmpty()) l.conta = contaReceber;
        // The payment date alone decides whether a row is paid: it then gets tipo 4 and a paid
        // value, otherwise tipo 2 and null.
        const bool pago = l.pagamento.isValid();
        if (pago) {
            H += " Venc:" + FormatarData(l.vencimento) + "   Vl:" + Numero(l.previsto) + "  Doc:" + doc +
                 "  Pag:" + FormatarData(l.pagamento) + " Vl  :" + Numero(l.real) + " Forma:" + l.forma + "\r\n";
            // The total for the receipt counts the full paid values, without taking off the card
            // fee.
            pagoTotal += l.real;
        } else {
            H += " Venc:" + FormatarData(l.vencimento) + "   Vl:" + Numero(l.previsto) + "  Doc:" + doc +
                 " Forma:" + l.forma + "\r\n";
            prorrogou = true;
        }
        // A blank or "NORMAL" type, in any letter case, becomes DISTRIBUIDOR when several
        // receivables are settled and NORMAL when one is replaced; another type is kept.
        QString tipoLancamento = multipla ? QStringLiteral("DISTRIBUIDOR") : QStringLiteral("NORMAL");
        if (!l.tipo.isEmpty() && l.tipo.toUpper() != QLatin1String("NORMAL")) tipoLancamento = l.tipo;
        // An open row with the same forecast as the original receivable keeps its issue date.
        // Other rows keep it only when ManterDataDocumento is set and otherwise get today's.
        const QDate emissao = !pago && l.previsto == valorReceber ? emissaoReceber
                              : ManterDataDocumento              ? emissaoReceber
                                                                 : hoje;
        inserir << "insert into recpag (empresa,custosecundario,custoprincipal,historico,tipolancamento,tipo,documento,"
                   "datadocumento,formapagamento,clienteconta,cliente,conciliado,datavencimento,valorprevisto,"
                   "datapagamento,valorreal,operador,datahoraatualizado,numerodocumento) VALUES (" +
                       ColocarAspas(empresa) + "," + ColocarAspas(rec.value(6).toString()) + "," +
                       ColocarAspas(rec.value(3).toString()) + "," + ColocarAspas(historicoReceber) + "," +
                       ColocarAspas(tipoLancamento) + "," + ColocarAspas(pago ? QStringLiteral("4") : QStringLiteral("2")) +
                       "," + ColocarAspas(doc) + "," + DataSql(emissao) + "," + ColocarAspas(l.forma) + "," +
                       ColocarAspas(l.conta) + "," + ColocarAspas(cliente) + "," + ColocarAspas(QStringLiteral("NÃO")) +
                       "," + DataSql(l.vencimento) + "," + ConverterRealSql(l.previsto) + "," + DataSql(l.pagamento) +
                       "," + (pago ? ConverterRealSql(l.real - l.taxa) : QStringLiteral("null")) + "," + ColocarAspas(UsuarioMaquina) + "," +
                       FormatarDataHoraSql(DataHoraServidorTexto) + "," + ColocarAspas(l.numero) + ")";
        // The receipt shows the value less the card fee, the same that goes into recpag, while the
        // cash entry gets the full one: a payment of 200 with a fee of 5 gives 195 and 200.
        if (l.real > 0) {
            recibos.append({doc, hoje, l.vencimento, TextoValorSimples(l.real - l.taxa), QStringLiteral("DISTRIBUIDOR")});
            caixas.append({doc, cliente + " (" + doc + ")", TextoValorSimples(l.real), l.forma});
        }
    }
    // The marked receivables, settled with the same amount due that made the total.
    const QString aberto = QStringLiteral("tipo in ('2','8')");
    struct Baixa {
        QString recno, sql;
    };
    QList<Baixa> baixar;
    QString H2;
    if (multipla && Variaveis)
        for (const QString &marca : Variaveis->CbMarca) {
            QSqlQuery m;
            if (!AbreSql(m, Rede(),
                         "select documento,datavencimento,datadocumento,valorprevisto from recpag where recno=" +
                             ColocarAspas(marca)) ||
                !m.next())
                continue;
            const double valor = m.value(3).toDouble();
            // Worked out again from the row as it is on the server now, not from what the grid
            // showed when the panel opened; a mark whose row is gone is skipped.
            const double devido = ValorAtualDe(valor, m.value(1).toDate());
            recibos.append({m.value(0).toString(), m.value(2).toDate(), m.value(1).toDate(), TextoValorSimples(devido),
                            QStringLiteral("DISTRIBUIDO")});
            baixar.append({marca, "update recpag set datapagamento=" + DataSql(hoje) +
                                      ",valorreal=" + ConverterRealSql(devido) + ",tipo=4,tipolancamento=" +
                                      ColocarAspas(QStringLiteral("DISTRIBUIDO")) + ",operador=" +
                                      ColocarAspas(UsuarioMaquina) + ",datahoraatualizado=" +
                                      FormatarDataHoraSql(DataHoraServidorTexto) + " where recno=" +
                                      ColocarAspas(marca) + " and " + aberto});
            H2 += "Documento:" + m.value(0).toString() + " Vencimento:" + FormatarData(m.value(1).toDate()) +
                  " Previsto:" + Numero(valor) + " Real:" + Numero(devido) + "\r\n";
        }

    // The receivables it settles or replaces are taken first, by writes that only open rows accept:
    // a station that settled one meanwhile wins, and nothing of this one is written.
    GravacaoConjunta g;
    const bool gravou = g.Executar([&] {
        // These are the columns that the updates below change, handed to GuardarLinha before each
        // row is touched; a column added to those updates belongs here too.
        const QString colunas = QStringLiteral("tipo,tipolancamento,datapagamento,valorreal,operador,datahoraatualizado");
        for (const Baixa &b : baixar)
            if (!g.GuardarLinha(QStringLiteral("recpag"), b.recno, colunas) ||
                !g.Tomar(b.sql, QStringLiteral("recpag"), b.recno, aberto))
                return false;
        // This update changes just the operator and the time. Its purpose is the condition that
        // the row is still open, which claims the receivable before its replacements are inserted.
        if (!multipla && (!g.GuardarLinha(QStringLiteral("recpag"), recno, colunas) ||
                          !g.Tomar("update recpag set operador=" + ColocarAspas(UsuarioMaquina) +
                                       ",datahoraatualizado=" + FormatarDataHoraSql(DataHoraServidorTexto) +
                                       " where recno=" + ColocarAspas(recno) + " and " + aberto,
                                   QStringLiteral("recpag"), recno, aberto)))
            return false;
        for (const QString &s : inserir)
            if (!g.Inserir(s)) return false;
        for (int n = 1; n <= linhas.size(); ++n) {
            const Linha &l = linhas[n - 1];
            if (l.real > 0 && !cartaoprincipal.isEmpty() && l.taxa > 0) {
                LancarTaxaCartao(documento, empresa, cliente, l.forma, FormatarData(l.vencimento), l.conta,
                                 TextoValorSimples(l.taxa), TextoValorSimples(l.real), false);
                // LancarTaxaCartao is not given g, unlike LancarRecebimento below, so the
                // statement that removes its entry is noted in g separately.
                g.Anotar(QStringLiteral("recpag"),
                         "delete from recpag where documento=" + ColocarAspas(documento) + " and operador=" +
                             ColocarAspas(ApelidoUsuario) + " and datahoraatualizado=" +
                             FormatarDataHoraSql(DataHoraServidorTexto) + " and conciliado='SIM'");
            }
        }
        for (const Caixa &c : caixas)
            if (!LancarRecebimento(c.documento, c.historico, c.valor, c.forma, &g)) return false;
        // Last, so that an engine without rollback never loses the row before its replacement is in.
        return multipla || g.Sql("delete from recpag where recno=" + ColocarAspas(recno));
    });
    // Released as soon as the writing is over, so that other stations do not wait while this one
    // shows a message or prints.
    trava.reset();
    if (!gravou) {
        if (g.Perdeu()) BaixadoPorOutraEstacao("o documento [" + documento + "] ou outro dos marcados");
        // The refusal comes before the panel is closed, so the typed rows are still there for
        // another try.
        RecusarLinha(TextoFalhaGravacao(g, QStringLiteral(", a distribuição não foi gravada")), DbgPagarTmp);
    }
    // Receipt rows are made only once the recording has succeeded, so no receipt can show a
    // payment that was not written.
    for (const LinhaRecibo &r : recibos) MontaRecPagTp(r.documento, r.emissao, r.vencimento, r.valor, r.tipo);
    Prorrogacao = prorrogou;
    GravarLog(QStringLiteral("Distribuir"), H);
    if (!H2.isEmpty()) GravarLog(QStringLiteral("Baixa Pagamento"), H2 + "Cliente:" + cliente);
    TotalBaixa = 0;
    DbgDebitos->setFocus();  // not passed on by the hiding to the search field, which closes the account
    PnDistribuir->hide();
    AnalisaCredito(RecPag);
    const QString desistiu = " por desistência do operador";
    if (pagoTotal > 0) {
        // Printing is optional, but declining it is logged, here and for the extension receipt
        // below.
        if (Perguntar(QStringLiteral(", Deseja Imprimir Recibo de Pagamento ? "))) ImprimirReciboTotal(pagoTotal);
        else
            GravarLog(QStringLiteral("Prorrogação Impressão"),
                      "Não imprimiu Recibo de Pagamento do Cliente = " + cliente + desistiu);
    }
    if (Prorrogacao) {
        if (Perguntar(QStringLiteral(", deseja imprimir recibo de prorrogação de Pagamento ? "))) {
            // The table still holds the rows of the payment receipt; it is emptied so that the
            // extension receipt lists just the rows left open, under the documents they were
            // recorded with.
            LimpaTabelaTemp(TabelaTempRecPag, QStringLiteral("tmp"));
            for (int n = 1; n <= linhas.size(); ++n)
                if (linhas[n - 1].real <= 0)
                    MontaRecPagTp(documentos[n - 1], hoje, linhas[n - 1].vencimento,
                                  TextoValorSimples(linhas[n - 1].previsto), QStringLiteral("DISTRIBUIDOR"));
            ImprimirReciboProrrogacaoDistribuido();
        } else {
            GravarLog(QStringLiteral("Prorrogação Impressão"),
                      "Não imprimiu Recibo de Prorrogação do Cliente = " + cliente + desistiu);
        }
    }
    // Back to the customer's list as it now is, not to the customers.
    FecharDistribuir();
    ReverConta();
}

}  // namespace zv
