/*
 * Holds the organizer's two entry dialogs, one for a new activity and one for a progress entry or
 * forward. Each checks its fields in a fixed order, fills a plain struct and leaves the writing to
 * CriarAtividade or GravarAndamento. A refused field shows a message and throws EAbort, so a
 * handler that goes on can rely on the checks before it. In the new-activity dialog the partner is
 * checked on leaving the field and again at "Siga" unless that same name has passed, and the
 * number is drawn only after the checks. Followers are read from the list of names, into which
 * ticked sectors are translated first.
 */
#include "crm/InclusaoAtividade.h"
#include "platform/sql/entradatipada.h"

#include "core/calendario.h"
#include "core/direitos.h"
#include "core/f3ajudasql.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/numeracao.h"
#include "core/variaveis.h"
#include "crm/FiltroAtividade.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "finance/VidaCliente.h"
#include "platform/ui/censo.h"
#include "platform/ui/trabalho.h"
#include "shell/cadvendedor.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

// Runs `acao` once the mouse button now held is let go and its click delivered: a question put
// up in the middle of a click would take its release, and the click would be lost. A list the
// click opened (a drop-down) is the user's until it closes.
class DepoisDoClique : public QObject {
public:
    // The filter sits on the application because the release may go to any widget. The object
    // frees itself after the action; if the context dies first it goes too, and the action does
    // not run.
    DepoisDoClique(QObject *contexto, std::function<void()> acao) : QObject(contexto), m_acao(std::move(acao)) {
        qApp->installEventFilter(this);
    }
    // Two events set the action off: the first mouse release, and later the hiding of the list
    // that Rodar found open. It returns false in each case, so the click still reaches its target.
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if ((evento->type() == QEvent::MouseButtonRelease && !m_soltou) ||
            (evento->type() == QEvent::Hide && m_lista && objeto == m_lista)) {
            m_soltou = true;
            m_lista = nullptr;
            // The filter sees the release before the widget does. Queuing lets the click be
            // delivered first; a direct call would put the question up too early.
            QMetaObject::invokeMethod(this, [this] { Rodar(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Rodar() {
        // With a list open the action is put off again. m_soltou stays true, so releases inside
        // the list do nothing and only its hiding brings control back here.
        if (QWidget *lista = QApplication::activePopupWidget()) {
            m_lista = lista;
            return;
        }
        // Taken off before the action, because a message runs its own event loop and those events
        // need not pass through here any more.
        qApp->removeEventFilter(this);
        // The call comes from the event loop, which no exception may cross. EAbort just ends the
        // action, and the object is freed all the same.
        try {
            m_acao();
        } catch (const EAbort &) {
        }
        deleteLater();
    }
    std::function<void()> m_acao;
    // A QPointer, so a list destroyed meanwhile leaves null and not a dangling address.
    QPointer<QWidget> m_lista;
    // Set by the first release; from then on only the closing of the list counts.
    bool m_soltou = false;
};

// The check's message after the nickname; the focus goes to the field and the handler stops.
void Recusar(const QString &texto, QWidget *campo, const QString &tipo = QStringLiteral("OK")) {
    // The nickname is put directly before the text, so the callers' texts begin with their own
    // comma or blank.
    MostrarMensagem(ApelidoUsuario + texto, TituloAtencao, tipo, 0, campo);
    throw EAbort();  // a field that cannot take the focus now still stops the handler
}

QListWidget *ListaMarcavel(const QStringList &itens, const QString &nome) {
    auto *l = new QListWidget;
    l->setObjectName(nome);
    for (const QString &i : itens) {
        auto *item = new QListWidgetItem(i, l);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The flag alone shows no box in Qt: the item needs a check state as well, even an
        // unticked one.
        item->setCheckState(Qt::Unchecked);
    }
    return l;
}

// Names come out in the order of the list, not in the order they were ticked.
QStringList Marcados(const QListWidget *l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked) r << l->item(i)->text();
    return r;
}

// The excepted item is skipped, not unticked, so it keeps the state it had. Names are compared
// without regard to case.
void MarcarLista(QListWidget *l, bool marcar, const QString &exceto = QString()) {
    for (int i = 0; i < l->count(); ++i)
        if (exceto.isEmpty() || ConverterMaiusculas(l->item(i)->text()) != ConverterMaiusculas(exceto))
            l->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

// Ticked sectors replace the names ticked by hand: every user of those sectors who is listed.
void MarcarSetores(QListWidget *nomes, const QStringList &setores, const QString &condicao) {
    MarcarLista(nomes, false);
    for (const QString &setor : setores) {
        QSqlQuery q;
        // The condition is added as it stands and must begin with " and" when not empty. A sector
        // whose query fails is passed over; the others are still ticked.
        if (!AbreSql(q, nullptr, QStringLiteral("select apelido from vendedor where setor=") + ColocarAspas(setor) + condicao))
            continue;
        // Matching is exact, case included. A user who is not in the list finds no item and is
        // ignored.
        while (q.next())
            for (QListWidgetItem *i :
                 nomes->findItems(q.value(0).toString(), Qt::MatchFixedString | Qt::MatchCaseSensitive))
                i->setCheckState(Qt::Checked);
    }
}

// The followers' pages "Por Nome" and "Por Setor".
QTabWidget *PaginasAcompanhamento(const QStringList &nomes, const QStringList &setores, const QString &prefixo,
                                  QListWidget *&listaNomes, QListWidget *&listaSetores) {
    auto *paginas = new QTabWidget;
    listaNomes = ListaMarcavel(nomes, prefixo + QStringLiteral("Nome"));
    listaSetores = ListaMarcavel(setores, prefixo + QStringLiteral("Setor"));
    // The names must stay the first page: MarcarPagina takes index 0 for them when it spares the
    // user.
    paginas->addTab(listaNomes, QStringLiteral("Por Nome"));
    paginas->addTab(listaSetores, QStringLiteral("Por Setor"));
    return paginas;
}

// "Todos" ticks every sector, or every name but the user's; "Nenhum" unticks the page shown.
void MarcarPagina(QTabWidget *paginas, bool marcar) {
    // The cast holds because both pages are list widgets; a page of another kind would break it.
    auto *lista = static_cast<QListWidget *>(paginas->currentWidget());
    // The user is spared only when names are being ticked. On the sector page, and whenever
    // unticking, no one is excepted.
    MarcarLista(lista, marcar, marcar && paginas->currentIndex() == 0 ? ApelidoUsuario : QString());
}

// The contact proposed from the customer's row: its two parts joined by "-"; with both empty,
// nothing, so what the user types is the contact, not a text after a lone "-".
QString Contato(const QString &primeiro, const QString &segundo) {
    if (Aparar(primeiro).isEmpty() && Aparar(segundo).isEmpty()) return {};
    // The hyphen is put in even when one part is empty: "123" and "Ana" give "123-Ana", "123" and
    // nothing give "123-".
    return primeiro + "-" + segundo;
}

// A failed query counts as not found. The table name goes into the statement as it is, so pass
// only fixed names, as the calls here do.
bool Existe(const QString &tabela, const QString &nome) {
    QSqlQuery q;
    return AbreSql(q, nullptr,
                   QStringLiteral("select recno from ") + tabela + " where fantasia=" + ColocarAspas(nome) +
                       " limit 0,1") &&
           q.next();
}

}  // namespace

// The ordinary table lookup with its own text for an empty table, which tells the user where
// activities are registered.
sql::TipoEntrada ConsultaAtividades(const QString &condicao) {
    sql::TipoEntrada tipo = ConsultaTabela(QStringLiteral("icatividade"), QStringLiteral("nomeatividade"), condicao);
    tipo.semValores = QStringLiteral("não há atividade cadastrada; cadastre primeiro as atividades na tabela de "
                                     "atividades (clique em \"Atividade\" no organizador de atividades)");
    return tipo;
}

TFrmInclusaoAtividade::TFrmInclusaoAtividade(const QStringList &nomes, const QStringList &setores, QWidget *parent)
    : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("TFrmInclusaoAtividade"));
    setWindowTitle(QStringLiteral("Inclusão de Atividade"));
    auto *raiz = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    raiz->addLayout(form);

    const bool obrigatorio = VerificarConfigRede(QStringLiteral("parlivoclienteobrigatorio"));
    LbIncluirCliente = new QLabel(obrigatorio
                                      ? QStringLiteral("[F3] Cliente ou Cliente Potencial, [F4] Fornecedor, [F5] Revenda")
                                      : QStringLiteral("Atividade ou [F3-Cliente] [F4-Cliente Potencial] [F5-Revenda] "
                                                       "[F6-Fornecedor]"));
    IncluirCliente = new QLineEdit;
    CkPrivado = new QCheckBox(QStringLiteral("Privado - Apenas envolvidos"));
    // Each of the three goes in at position 0, so the last one ends on top: label, partner field,
    // private tick, then the form.
    raiz->insertWidget(0, CkPrivado);
    raiz->insertWidget(0, IncluirCliente);
    raiz->insertWidget(0, LbIncluirCliente);

    IncluirProblema = new QComboBox;
    IncluirProblema->setEditable(true);
    PreencherListaTabela(IncluirProblema, nullptr, QStringLiteral("icatividade"), QStringLiteral("nomeatividade"),
                         QString(), QString(), true, true);
    IncluirAssunto = new QComboBox;
    IncluirAssunto->setEditable(true);
    PreencherListaTabela(IncluirAssunto, nullptr, QStringLiteral("assunto"), QStringLiteral("assunto"), QString(),
                         QString(), true, true);
    IncluirPrioridade = new QComboBox;
    PreencherListaTabela(IncluirPrioridade, nullptr, QStringLiteral("priori"), QStringLiteral("prioridade"),
                         QString(), QString(), true, true);
    IncluirContato = new QLineEdit;
    IncluirResponsavel = new QComboBox;
    // The blank first entry leaves the responsible unset at the start. IncluirResponsavelChange
    // falls back to this index 0 after a refusal.
    IncluirResponsavel->addItem(QString());
    IncluirResponsavel->addItems(nomes);
    IncluirPrazo = new QLineEdit;
    // With a mask, an untouched field still returns its separators, so isEmpty() cannot tell
    // whether a deadline was typed. The checks convert the text to a date-time instead.
    IncluirPrazo->setInputMask(QStringLiteral("99/99/9999 99:99"));
    IncluirValor = new QLineEdit(QStringLiteral("0,00"));
    sql::DefinirTipo(IncluirValor, sql::TipoEntrada::Valor(2));
    IncluirDocumento = new QLineEdit;
    IncluirDocumento->setReadOnly(true);
    // What the activity's columns hold; its activity and subject only a row of their tables.
    sql::DefinirTipo(IncluirCliente, sql::TipoEntrada::Texto(60));
    sql::DefinirTipo(IncluirContato, sql::TipoEntrada::Texto(40));
    sql::DefinirTipo(IncluirDocumento, sql::TipoEntrada::Texto(20));
    sql::DefinirTipo(IncluirProblema, ConsultaAtividades());
    sql::DefinirTipo(IncluirAssunto, ConsultaTabela(QStringLiteral("assunto"), QStringLiteral("assunto")));
    IncluirDescricaoProblema = new QPlainTextEdit;
    sql::DefinirTipo(IncluirDescricaoProblema, sql::TipoEntrada::Texto(0));
    sql::DefinirTipo(IncluirPrazo, sql::TipoEntrada::DataHora());
    sql::DefinirTipo(IncluirPrioridade, ConsultaTabela(QStringLiteral("priori"), QStringLiteral("prioridade")));
    sql::DefinirTipo(IncluirResponsavel, sql::TipoEntrada::Lista(nomes));
    // Kept in the activity the last "Siga" wrote, by its number.
    for (const auto &[campo, coluna] :
         {std::pair<QWidget *, const char *>{IncluirCliente, "cliente"}, {IncluirContato, "contato"}, {IncluirValor, "total"},
          {IncluirProblema, "resumoproblema"}, {IncluirAssunto, "assunto"}, {IncluirPrioridade, "prioridade"},
          {IncluirResponsavel, "responsavel"}, {IncluirPrazo, "prazoconclusao"}, {IncluirDescricaoProblema, "problema"}})
        sql::DefinirDestino(campo, {QStringLiteral("atendcli"), QLatin1String(coluna), QStringLiteral("Numero"),
                                    [this] { return Numero.isEmpty() ? QVariant() : QVariant(Numero); }});

    // Read once and kept: ProximoDoEnter and SigaInclusaoClick use these flags to pass over hidden
    // fields. A check on a hidden field would block the user with no way to answer it.
    m_assuntoVisivel = VerificarConfigRede(QStringLiteral("parlivoassuntoespecificovisivel"));
    m_prioridadeVisivel = VerificarConfigRede(QStringLiteral("parlivoprioridadevisivel"));
    m_contatoVisivel = VerificarConfigRede(QStringLiteral("parlivocontatovisivel"));
    const bool valorVisivel = VerificarConfigRede(QStringLiteral("parlivovalorvisivel"));

    form->addRow(QStringLiteral("Atividade"), IncluirProblema);
    if (m_assuntoVisivel) form->addRow(QStringLiteral("Assunto :"), IncluirAssunto);
    else IncluirAssunto->hide();
    if (m_prioridadeVisivel) form->addRow(QStringLiteral("Prioridade"), IncluirPrioridade);
    else IncluirPrioridade->hide();
    if (m_contatoVisivel) form->addRow(QStringLiteral("Contato"), IncluirContato);
    else IncluirContato->hide();
    form->addRow(QStringLiteral("Responsável"), IncluirResponsavel);
    form->addRow(QStringLiteral("Prazo"), ComCalendario(IncluirPrazo, ImIncluirPrazo, QStringLiteral("IncluirPrazo")));
    // When hidden, the value keeps its initial "0,00", and that is what SigaInclusaoClick passes
    // on.
    if (valorVisivel) form->addRow(QStringLiteral("Valor"), IncluirValor);
    else IncluirValor->hide();
    form->addRow(QStringLiteral("Documento"), IncluirDocumento);
    form->addRow(QStringLiteral("Descrição"), IncluirDescricaoProblema);

    PgAcompanhamento = PaginasAcompanhamento(nomes, setores, QStringLiteral("IncluirAcompanhamento"),
                                             IncluirAcompanhamentoNome, IncluirAcompanhamentoSetor);
    raiz->addWidget(PgAcompanhamento);

    auto *botoes = new QHBoxLayout;
    MarcarTodos = new QPushButton(QStringLiteral("Todos"));
    DesmarcarTodos = new QPushButton(QStringLiteral("Nenhum"));
    SigaInclusao = new QPushButton(QStringLiteral("&Siga"));
    SaidaInclusao = new QPushButton(QStringLiteral("Esc"));
    for (QPushButton *b : {MarcarTodos, DesmarcarTodos, SigaInclusao, SaidaInclusao}) botoes->addWidget(b);
    raiz->addLayout(botoes);

    connect(MarcarTodos, &QPushButton::clicked, this, [this] { MarcarTodosClick(); });
    connect(DesmarcarTodos, &QPushButton::clicked, this, [this] { DesmarcarTodosClick(); });
    connect(SaidaInclusao, &QPushButton::clicked, this, [this] { reject(); });
    // Its inputs have no "Gravar": "Siga" (GravarDigitados) stores them, so they are data.
    ui::SaoDadosDe(this);
    // Accepts only after the activity was written. A refusal leaves through EAbort before
    // accept(), so the dialog stays open with its entries.
    connect(SigaInclusao, &QPushButton::clicked, this, [this] {
        if (SigaInclusaoClick()) accept();
    });
    // Its questions and log lines come once for an Enter that also moves on; a click on
    // "Siga" runs the same checks itself, so they are not asked twice.
    ui::AoConfirmar(IncluirCliente, this, [this] {
        // Leaving for "Esc" is leaving the panel, as the Esc key does: nothing is checked.
        if (QApplication::focusWidget() == SigaInclusao || QApplication::focusWidget() == SaidaInclusao) return;
        // Left by a click: its questions wait for the click to end.
        if (QApplication::mouseButtons() != Qt::NoButton) {
            // Owned by the dialog and freed by itself after running, so the pointer is not kept.
            new DepoisDoClique(this, [this] { IncluirClienteExit(); });
            return;
        }
        IncluirClienteExit();
    });
    // Watched on the field itself, so the function keys F3 to F6 act only while the partner is
    // being typed.
    IncluirCliente->installEventFilter(this);
    connect(IncluirProblema, &QComboBox::currentTextChanged, this, [this] { IncluirProblemaChange(); });
    // The subject runs the same handler, which looks the activity up again. A deadline typed by
    // hand is therefore cleared when the subject changes, unless the activity sets its own.
    connect(IncluirAssunto, &QComboBox::currentTextChanged, this, [this] { IncluirProblemaChange(); });
    // textActivated comes only from the user's choice, so the handler can set the index back
    // without calling itself. A responsible set any other way is caught at "Siga".
    connect(IncluirResponsavel, &QComboBox::textActivated, this, [this] { IncluirResponsavelChange(); });
    // The logged user's own row is his creator's row; ticking him is a choice.
    IncluirCliente->setFocus();
}

// The dialog hides as it is destroyed: the partner field losing the focus then must not run
// its checks on members already gone.
TFrmInclusaoAtividade::~TFrmInclusaoAtividade() {
    // Done in the body because the children are still alive here; the base class deletes them
    // afterwards.
    for (QLineEdit *e : findChildren<QLineEdit *>()) e->blockSignals(true);
}

bool TFrmInclusaoAtividade::eventFilter(QObject *objeto, QEvent *evento) {
    // A key the handler used ends here; any other goes on to the field as usual.
    if (objeto == IncluirCliente && evento->type() == QEvent::KeyPress &&
        IncluirClienteKeyDown(static_cast<QKeyEvent *>(evento)->key()))
        return true;
    return ui::ZvForm::eventFilter(objeto, evento);
}

void TFrmInclusaoAtividade::keyPressEvent(QKeyEvent *evento) {
    // The keypad flag is masked out, so both Enter keys act alike, while Shift or Ctrl with Enter
    // keeps its normal meaning. With no fixed successor, or a disabled one, the base class
    // decides.
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
        if (QWidget *proximo = ProximoDoEnter(focusWidget()); proximo && proximo->isEnabled()) {
            // A widget on a page that is not shown cannot take the focus, so its page is raised
            // first.
            if (proximo == IncluirAcompanhamentoNome) PgAcompanhamento->setCurrentWidget(IncluirAcompanhamentoNome);
            proximo->setFocus(Qt::TabFocusReason);
            return;
        }
    ui::ZvForm::keyPressEvent(evento);
}

// The same path as "Siga" for a caller that needs to know whether the data was stored. On false
// the dialog stays open and the entries are kept; the typed state is forgotten only after a
// successful write.
bool TFrmInclusaoAtividade::GravarDigitados() {
    if (!SigaInclusaoClick()) return false;
    ui::EsquecerDigitado(this);
    accept();
    return true;
}

// Enter goes from partner to activity, then to the subject if shown, then to the description. A
// second chain goes from priority to the contact if shown, to the responsible and to the names. A
// new optional field needs a branch here and a flag like the two used below.
QWidget *TFrmInclusaoAtividade::ProximoDoEnter(const QWidget *campo) const {
    if (campo == IncluirCliente) return IncluirProblema;
    if (campo == IncluirProblema)
        return m_assuntoVisivel ? static_cast<QWidget *>(IncluirAssunto) : IncluirDescricaoProblema;
    if (campo == IncluirAssunto) return IncluirDescricaoProblema;
    if (campo == IncluirPrioridade) return m_contatoVisivel ? static_cast<QWidget *>(IncluirContato) : IncluirResponsavel;
    if (campo == IncluirContato) return IncluirResponsavel;
    if (campo == IncluirResponsavel) return IncluirAcompanhamentoNome;
    return nullptr;  // the next field
}

// Wraps the field and its button in one widget that fits a single form row. The button also goes
// back through `figura`, so that the caller can disable it together with the field. With `abrir`
// false the button is made without a click action.
QWidget *ComCalendario(QLineEdit *edicao, QToolButton *&figura, const QString &nome, bool abrir) {
    auto *caixa = new QWidget;
    auto *h = new QHBoxLayout(caixa);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edicao, 1);
    figura = new QToolButton;
    figura->setObjectName(QStringLiteral("Im") + nome);
    figura->setText(QStringLiteral("..."));
    figura->setToolTip(QStringLiteral("Calendário"));
    h->addWidget(figura);
    // `figura` is a reference to the caller's variable, which may be gone or changed when the
    // click comes. The lambda captures this copy of the pointer instead.
    QToolButton *b = figura;
    if (abrir) QObject::connect(figura, &QToolButton::clicked, edicao, [edicao, b] { AbrirCalendarioSob(edicao, b); });
    return caixa;
}

bool EscolherClienteNaConta(int tecla, const QString &nome, QWidget *atras) {
    // The window behind steps aside while the customer account screen is up.
    if (atras) atras->showMinimized();
    // Has to be set before the account screen opens. F4 leaves the key alone; after F3 it is given
    // the fixed text below.
    if (tecla == Qt::Key_F3) ChaveLiberacao = QStringLiteral("contratovoverarover");
    AbrirVidaCliente(nome, QString(), QStringLiteral("SIM"), QString());
    if (tecla == Qt::Key_F3) ChaveLiberacao = QStringLiteral("Supervisor");
    if (atras) atras->showMaximized();
    // The account screen hands its choice back in globals; an empty name means nothing was chosen,
    // and the caller then keeps what was typed.
    return !ClienteEscolhido.isEmpty();
}

// True tells the event filter to swallow the key, which happens for F3 to F6 even when nothing was
// chosen. The focus goes back to the field each time.
bool TFrmInclusaoAtividade::IncluirClienteKeyDown(int tecla) {
    QString escolhido;
    if (tecla == Qt::Key_F3 || tecla == Qt::Key_F4) {
        if (EscolherClienteNaConta(tecla, Aparar(IncluirCliente->text()),
                                   parentWidget() ? parentWidget()->window() : nullptr)) {
            // Setting the text does not mark the name as checked. At the latest "Siga" sees that
            // it differs from m_parceiroConferido and runs the checks.
            IncluirCliente->setText(ClienteEscolhido);
            // F3 proposes phone and nickname joined by a hyphen, F4 the nickname alone.
            IncluirContato->setText(tecla == Qt::Key_F3 ? Contato(FoneClienteEscolhido, ApelidoClienteEscolhido)
                                                        : ApelidoClienteEscolhido);
        }
        IncluirCliente->setFocus();
        return true;
    }
    // Only resellers without a demissao are offered; a date before 1900 counts as none.
    if (tecla == Qt::Key_F5)
        AbrirF3Sql(QStringLiteral("Revenda"), QStringLiteral("rede"), QStringLiteral("Fantasia"),
                   QStringLiteral("RazaoSocial"), QStringLiteral("Estado"), QStringLiteral("Relação de Revendedor"), 200,
                   200, 40, 500, nullptr, QStringLiteral("Fantasia"),
                   QStringLiteral(" where (demissao is null or demissao<'1900-01-01')"), nullptr, QString(), true,
                   QString(), QString(), QString(), 0, escolhido);
    else if (tecla == Qt::Key_F6)
        AbrirF3Sql(QStringLiteral("fornec"), QStringLiteral("rede"), QStringLiteral("Fantasia"), QStringLiteral("nome"),
                   QStringLiteral("Estado"), QStringLiteral("Relação de Fornecedores"), 200, 200, 40, 500, nullptr,
                   QStringLiteral("Fantasia"), QString(), nullptr, QString(), true, QStringLiteral("fornec"),
                   QStringLiteral("FornecedorVer"), QString(), 0, escolhido);
    else
        return false;
    // Empty means the list was closed without a choice, so the typed text stays.
    if (!escolhido.isEmpty()) IncluirCliente->setText(escolhido);
    IncluirCliente->setFocus();
    return true;
}

// Goes from blank name to registration, customer's notice and existing activities, and marks the
// name as checked only at the end. Each refusal throws, so a name that failed anywhere is asked
// about again at "Siga".
void TFrmInclusaoAtividade::IncluirClienteExit() {
    const QString nome = Aparar(IncluirCliente->text());
    if (nome.isEmpty()) Recusar(QStringLiteral(", nome do cliente não pode ficar em branco !!!"), IncluirCliente);
    // The four tables are asked one after the other, and the first hit ends the search. With the
    // option off, a free name is accepted.
    if (VerificarConfigRede(QStringLiteral("parlivoclienteobrigatorio")) && !Existe(QStringLiteral("cliente"), nome) &&
        !Existe(QStringLiteral("clipot"), nome) && !Existe(QStringLiteral("revenda"), nome) &&
        !Existe(QStringLiteral("fornec"), nome))
        Recusar(QStringLiteral(", esse nome [") + nome +
                    "] não foi encontrado em cliente, cliente potencial, fornecedor e revenda, você pode definir na "
                    "configuração global rede se deve ser obrigatório preencher esse campo exclusivamente com "
                    "clientes cadastrados !!!",
                IncluirCliente);
    QSqlQuery q;
    if (AbreSql(q, nullptr,
                QStringLiteral("select apelido,fonecomercial,historico from cliente where fantasia=") +
                    ColocarAspas(nome) + " limit 0,1") &&
        q.next()) {
        // Replaces whatever contact was there, nickname first and then phone. It runs before
        // "Siga" tests the contact, so a registered customer can fill a blank one.
        IncluirContato->setText(Contato(TextoValorSql(q.value(0)), TextoValorSql(q.value(1))));
        const QString nota = TextoValorSql(q.value(2));
        if (!Aparar(nota).isEmpty()) {
            // Any answer but "SIM" keeps the user on the field, and only the acceptance is logged.
            // Without the throw the remaining checks would go on and accept the name.
            if (MostrarMensagem(ApelidoUsuario + ", " + nota + ", Tecle em (SIM) para estar Ciente !!!",
                                QStringLiteral("Aviso Importante, Responda !!!"), QStringLiteral("?")) !=
                QLatin1String("SIM")) {
                IncluirCliente->setFocus();
                throw EAbort();
            }
            RegistrarLog(QStringLiteral("Aviso"), nota);
        }
    }
    QSqlQuery aberto;
    if (AbreSql(aberto, nullptr,
                QStringLiteral("select recno from atendcli where cliente=") + ColocarAspas(nome) + " limit 0,1") &&
        aberto.next() &&
        MostrarMensagem(ApelidoUsuario + ", já existe atendimento aberta para este cliente gostaria de criar mesmo "
                                         "assim ?",
                        QStringLiteral("Responda-me"), QStringLiteral("?")) != QLatin1String("SIM")) {
        // Cleared so that the declined name cannot stay: the blank field fails the first check the
        // next time.
        IncluirCliente->clear();
        IncluirCliente->setFocus();
        throw EAbort();
    }
    // Reached only when nothing was refused. The name is kept trimmed, as "Siga" compares it with
    // the trimmed text.
    m_parceiroConferido = nome;
}

void TFrmInclusaoAtividade::IncluirProblemaChange() {
    // The activity's own deadline in days. Zero, or a value that is no number, means it has none
    // and the user types it.
    const int dias = RetornaValorSql(QStringLiteral("select prazo from icatividade where nomeatividade=") +
                                         ColocarAspas(IncluirProblema->currentText()) + " limit 0,1",
                                     nullptr)
                         .toInt();
    if (dias > 0) {
        // Refreshes DataHoraServidor first; otherwise the days would be counted from an older
        // reading. With a prazo of 3 the field shows the server's present time three days ahead.
        LeDataServidor(nullptr);
        IncluirPrazo->setText(DataHoraServidor.addDays(dias).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        IncluirPrazo->setEnabled(false);
        // The button is locked along with the field, since the calendar would otherwise still
        // change a deadline the activity dictates.
        ImIncluirPrazo->setEnabled(false);
    } else {
        IncluirPrazo->setEnabled(true);
        ImIncluirPrazo->setEnabled(true);
        // Emptied so that a deadline computed for the previously chosen activity does not pass for
        // one the user typed.
        IncluirPrazo->clear();
    }
}

void TFrmInclusaoAtividade::IncluirResponsavelChange() {
    // A copy, because the combo is set back below while the refused name is still needed for the
    // message and the register.
    const QString responsavel = IncluirResponsavel->currentText();
    if (responsavel.isEmpty()) return;
    // The sector is read twice, now and after the register was open, so the query is kept in one
    // place.
    const auto setorDe = [&responsavel] {
        return RetornaValorSql(
            QStringLiteral("select setor from vendedor where apelido=") + ColocarAspas(responsavel) + " limit 0,1", nullptr);
    };
    QString setor = setorDe();
    if (Aparar(setor).isEmpty()) {
        // The refused choice goes back to the one accepted before (or none).
        IncluirResponsavel->setCurrentIndex(qMax(0, IncluirResponsavel->findText(m_responsavelAceito)));
        // The first user of a new company has no sector, and the register where it is set is in
        // no menu of every edition: the refusal names it and, to whoever may set it, opens it.
        const QString recusa =
            QStringLiteral(", o setor do responsável está vazio no arquivo de senhas e direitos do usuário, não "
                           "será possível definir [") +
            responsavel +
            "] como Responsável !!! O setor de um usuário é definido no cadastro \"Vendedor e Direitos\", aba "
            "\"Operacional\", campo \"Setor\".";
        // All four rights are needed before the register is offered. Lacking one, the user only
        // gets the message, and Recusar ends the handler there.
        const bool podeDefinir = VerificarDireito(QStringLiteral("vendedorver"), false) &&
                                 VerificarDireito(QStringLiteral("vendedoralterar"), false) &&
                                 VerificarDireito(QStringLiteral("vendedoroperacionalver"), false) &&
                                 VerificarDireito(QStringLiteral("vendedoroperacionalalterar"), false);
        if (!podeDefinir)
            Recusar(recusa + QStringLiteral(" Peça a quem tem direito a esse cadastro."), IncluirResponsavel,
                    QStringLiteral("Ok"));
        if (MostrarMensagem(ApelidoUsuario + recusa + QStringLiteral(" Deseja abrir esse cadastro agora ?"),
                            QStringLiteral("Responda-me"), QStringLiteral("?"), 0, IncluirResponsavel) !=
            QLatin1String("SIM"))
            throw EAbort();
        (new TCadastroVendedor(this))->EditarSetor(responsavel);  // frees itself when closed
        // Read again straight after the call, which relies on EditarSetor coming back only when
        // the register is closed.
        setor = setorDe();
        // Closed without a sector: the combo already shows the earlier choice, so stopping here
        // leaves nothing half accepted.
        if (Aparar(setor).isEmpty()) {
            IncluirResponsavel->setFocus();
            throw EAbort();
        }
        // Set there, the responsible is taken as if chosen now.
        IncluirResponsavel->setCurrentIndex(IncluirResponsavel->findText(responsavel));
        IncluirResponsavel->setFocus();
    }
    // Both are set only once a sector is known. "Siga" compares the combo with
    // m_responsavelAceito, so setting that name any earlier would let a responsible without a
    // sector through.
    SetorResponsavel = setor;
    m_responsavelAceito = responsavel;
}

void TFrmInclusaoAtividade::MarcarTodosClick() { MarcarPagina(PgAcompanhamento, true); }

void TFrmInclusaoAtividade::DesmarcarTodosClick() { MarcarPagina(PgAcompanhamento, false); }

// The zv:: is needed because this member hides the free function of the same name.
QStringList TFrmInclusaoAtividade::Marcados() const { return zv::Marcados(IncluirAcompanhamentoNome); }

// True only when the activity was written. Refused fields leave by EAbort; a false comes with the
// dialog still open. The order matters: the partner check may fill the contact, so it runs before
// the contact is tested.
bool TFrmInclusaoAtividade::SigaInclusaoClick() {
    // The partner field may never have been left: its checks run here unless this name passed them.
    if (m_parceiroConferido.isEmpty() || Aparar(IncluirCliente->text()) != m_parceiroConferido) IncluirClienteExit();
    // The optional fields are tested only when they are shown.
    if (m_contatoVisivel && Aparar(IncluirContato->text()).isEmpty())
        Recusar(QStringLiteral(", Nome do Contato não pode ficar em branco !!!"), IncluirContato);
    if (m_prioridadeVisivel && Aparar(IncluirPrioridade->currentText()).isEmpty())
        Recusar(QStringLiteral(", Prioridade não pode ficar em branco !!!"), IncluirPrioridade);
    if (m_assuntoVisivel && Aparar(IncluirAssunto->currentText()).isEmpty())
        Recusar(QStringLiteral(", Assunto não pode ficar em branco !!!"), IncluirAssunto);
    if (Aparar(IncluirProblema->currentText()).isEmpty())
        Recusar(QStringLiteral(", Atividade não pode ficar em branco !!!"), IncluirProblema);
    if (!ConverterTextoDataHora(IncluirPrazo->text()).isValid())
        Recusar(QStringLiteral(" a data do Prazo está Incorreta, por favor Verifique."), IncluirPrazo);
    if (Aparar(IncluirDescricaoProblema->toPlainText()).isEmpty())
        Recusar(QStringLiteral(", Descrição da Atividade não pode ficar em branco !!!"), IncluirDescricaoProblema);
    if (Aparar(IncluirResponsavel->currentText()).isEmpty())
        Recusar(QStringLiteral(", Responsável não pode ficar em branco !!!"), IncluirResponsavel);
    // The value as its kind takes it: no letter stored as 0, no negative.
    if (!sql::ConferirEntradas(this)) return false;
    // A list's text made its value just now is a change of the activity, which may have emptied
    // the deadline: it is asked for again, never stored empty.
    if (!ConverterTextoDataHora(IncluirPrazo->text()).isValid())
        Recusar(QStringLiteral(" a data do Prazo está Incorreta, por favor Verifique."), IncluirPrazo);
    // A responsible never accepted here (chosen without the list's choice) is checked now.
    if (IncluirResponsavel->currentText() != m_responsavelAceito) IncluirResponsavelChange();

    // Drawn after the checks, so a refused entry uses up no number. Numero is also the key under
    // which the fields' stored values are looked up. Another "Siga" after a failed write draws a
    // new number.
    Numero = GerarNumeroDocumento(EmpresaAtual, QStringLiteral("AT"), QStringLiteral("concluid"), QString());
    if (Numero.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + ", não foi possível numerar a atividade !!!", TituloAtencao, QStringLiteral("ERRO"));
        return false;
    }

    // Ticked sectors replace the names ticked by hand.
    const QStringList setores = zv::Marcados(IncluirAcompanhamentoSetor);
    // Sectors count only while their page is the one shown; with none ticked there, the names
    // ticked by hand stand. The condition leaves out users with a demissao set and those whose
    // direitosenha is null.
    if (PgAcompanhamento->currentWidget() == IncluirAcompanhamentoSetor && !setores.isEmpty())
        MarcarSetores(IncluirAcompanhamentoNome, setores,
                      QStringLiteral(" and (demissao is null or demissao=0) and direitosenha is not null"));
    // The page shown decides the source of the followers. After a failed write the user sees the
    // ticked names and can correct them, and the next "Siga" takes them without expanding the
    // sectors again.
    PgAcompanhamento->setCurrentWidget(IncluirAcompanhamentoNome);

    // sistema, versao, perfil and situacao are not asked for in this dialog and stay empty.
    NovaAtividade d;
    d.cliente = Aparar(IncluirCliente->text());
    d.contato = Aparar(IncluirContato->text());
    d.assunto = Aparar(IncluirAssunto->currentText());
    d.prioridade = Aparar(IncluirPrioridade->currentText());
    // Not trimmed: it has to be exactly the text that was accepted as responsible.
    d.responsavel = IncluirResponsavel->currentText();
    d.atividade = Aparar(IncluirProblema->currentText());
    // Trimming served only the test for blank; the description is passed on just as typed.
    d.descricao = IncluirDescricaoProblema->toPlainText();
    d.prazo = IncluirPrazo->text();
    d.valor = IncluirValor->text();
    d.documento = IncluirDocumento->text();
    d.privado = CkPrivado->isChecked();
    d.seguidores = Marcados();
    d.replicarPrazo = VerificarConfigRede(QStringLiteral("parlivoreplicarprazo"));
    if (!CriarAtividade(d, Numero)) {
        MostrarMensagem(ApelidoUsuario + ", não foi possível gravar a atividade [" + Numero + "] !!!", TituloAtencao,
                        QStringLiteral("ERRO"));
        return false;
    }
    return true;
}

// One dialog for two uses: with `encaminhar` the responsible is asked for, otherwise its combo is
// hidden. The activity's number, present responsible, archive flag and finished flag are not
// filled here; they must be set before "Envolvidos" or "Siga" is used.
TFrmNovoAndamento::TFrmNovoAndamento(const QStringList &nomes, const QStringList &setores, bool encaminhar,
                                     QWidget *parent)
    : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("TFrmNovoAndamento"));
    setWindowTitle(encaminhar ? QStringLiteral("Responsabilizar") : QStringLiteral("Acompanhamento"));
    auto *raiz = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    raiz->addLayout(form);
    CbResponsavel = new QComboBox;
    CbResponsavel->addItem(QString());
    CbResponsavel->addItems(nomes);
    // The combo's hidden state is also the mode: SigaNovoAndamentoClick reads it back to tell a
    // forward from a plain entry. Hiding it for any other reason would turn a forward into an
    // entry.
    if (encaminhar) form->addRow(QStringLiteral("Responsável"), CbResponsavel);
    else CbResponsavel->hide();
    PrazoAcompanhamento = new QLineEdit;
    PrazoAcompanhamento->setInputMask(QStringLiteral("99/99/9999 99:99"));
    form->addRow(QStringLiteral("Prazo"), ComCalendario(PrazoAcompanhamento, ImPrazoAndamento, QStringLiteral("PrazoAndamento")));
    MemoAndamento = new QPlainTextEdit;
    raiz->addWidget(MemoAndamento);
    PgAcompanhamento = PaginasAcompanhamento(nomes, setores, QStringLiteral("CbAcompanhamento"), CbAcompanhamentoNome,
                                             CbAcompanhamentoSetor);
    raiz->addWidget(PgAcompanhamento);
    auto *botoes = new QHBoxLayout;
    MarcarAndamentoEnvolvido = new QPushButton(QStringLiteral("Envolvidos"));
    MarcarTodos = new QPushButton(QStringLiteral("Todos"));
    DesmarcarTodos = new QPushButton(QStringLiteral("Nenhum"));
    SigaNovoAndamento = new QPushButton(QStringLiteral("Siga"));
    SaidaNovoAndamento = new QPushButton(QStringLiteral("Esc"));
    for (QPushButton *b : {MarcarAndamentoEnvolvido, MarcarTodos, DesmarcarTodos, SigaNovoAndamento, SaidaNovoAndamento})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    connect(MarcarAndamentoEnvolvido, &QPushButton::clicked, this, [this] { MarcarAndamentoEnvolvidoClick(); });
    connect(MarcarTodos, &QPushButton::clicked, this, [this] { MarcarPagina(PgAcompanhamento, true); });
    connect(DesmarcarTodos, &QPushButton::clicked, this, [this] { MarcarPagina(PgAcompanhamento, false); });
    connect(SaidaNovoAndamento, &QPushButton::clicked, this, [this] { reject(); });
    // Closes only after the entry was handed over; a refusal throws before accept() and keeps the
    // typed text on screen.
    connect(SigaNovoAndamento, &QPushButton::clicked, this, [this] {
        if (SigaNovoAndamentoClick()) accept();
    });
    if (encaminhar) CbResponsavel->setFocus();
    else MemoAndamento->setFocus();
}

// Ticks the people already taking part: those who have a progress row of this activity, read from
// the live or the archived table according to Arquivo. The ticks go to the list of names even when
// the sectors are shown.
void TFrmNovoAndamento::MarcarAndamentoEnvolvidoClick() {
    QListWidget *lista = static_cast<QListWidget *>(PgAcompanhamento->currentWidget());
    MarcarLista(lista, false);
    QSqlQuery q;
    if (!AbreSql(q, nullptr,
                 QStringLiteral("select atendente from ") + TabelaAndamentoView(Arquivo) + " where numero=" +
                     ColocarAspas(Numero)))
        return;
    const QString eu = ConverterMaiusculas(ApelidoUsuario);
    while (q.next()) {
        const QString nome = q.value(0).toString();
        // The user himself and names holding a fixed fragment are left out, both without regard to
        // case.
        if (nome.contains(QLatin1String("MAROKI"), Qt::CaseInsensitive) || ConverterMaiusculas(nome) == eu) continue;
        // A participant who is no longer in the list finds no item and is passed over.
        for (QListWidgetItem *i : CbAcompanhamentoNome->findItems(nome, Qt::MatchFixedString | Qt::MatchCaseSensitive))
            i->setCheckState(Qt::Checked);
    }
}

bool TFrmNovoAndamento::SigaNovoAndamentoClick() {
    // isHidden() tells only whether the combo itself was hidden, not whether it is on screen at
    // this moment, so it is reliable as the mode.
    const bool encaminhar = !CbResponsavel->isHidden();
    if (encaminhar && CbResponsavel->currentText().isEmpty())
        Recusar(QStringLiteral(", defina o Responsável !!!"), CbResponsavel);
    const bool porSetor = PgAcompanhamento->currentWidget() == CbAcompanhamentoSetor;
    const QStringList setores = zv::Marcados(CbAcompanhamentoSetor);
    // A forward on the names page may go without followers, as the new responsible receives it. A
    // plain entry there needs at least one name. On the sector page a sector is required in both
    // cases.
    if ((!encaminhar && !porSetor && zv::Marcados(CbAcompanhamentoNome).isEmpty()) || (porSetor && setores.isEmpty()))
        Recusar(QStringLiteral(", defina o Acompanhamento !!!"), PgAcompanhamento->currentWidget());
    if (Aparar(MemoAndamento->toPlainText()).isEmpty())
        Recusar(QStringLiteral(", defina o Descrição do Andamento !!!"), MemoAndamento);
    // No extra condition, unlike in the new-activity dialog: each listed user of the ticked
    // sectors is taken. Must come before the names are collected below.
    if (porSetor) MarcarSetores(CbAcompanhamentoNome, setores, QString());
    PgAcompanhamento->setCurrentWidget(CbAcompanhamentoNome);

    EntradaAndamento e;
    e.numero = Numero;
    e.texto = MemoAndamento->toPlainText();
    // Not checked here: a deadline is optional in an entry, and the mask's bare separators count
    // as none.
    e.prazo = PrazoAcompanhamento->text();
    // An empty responsible is what marks a plain entry for GravarAndamento.
    e.responsavel = encaminhar ? CbResponsavel->currentText() : QString();
    e.responsavelAnterior = ResponsavelAtual;
    e.atividadeConcluida = AtividadeConcluida;
    e.participantes = zv::Marcados(CbAcompanhamentoNome);
    e.arquivo = Arquivo;
    // Gives no result back, so the true below says that the checks passed and the entry was handed
    // over.
    GravarAndamento(e);
    return true;
}

}  // namespace zv
