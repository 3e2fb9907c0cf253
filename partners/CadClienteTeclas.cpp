// The customer register worked from the keyboard: entry colours and drop-down look-ups, the
// F3 look-ups of the grid, the labels that open look-up tables, and the keys of the form.
#include "partners/CadCliente.h"

#include <QtCore/QPointer>

#include "core/direitos.h"
#include "core/editartabela.h"
#include "core/f3ajudasql.h"
#include "core/f3combosql.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/tabelasmaquina.h"
#include "partners/CadastroBase.h"
#include "partners/RegrasCliente.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/entradacampo.h"
#include "platform/ui/zvform.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace zv {

namespace {

using cadastro::DefDropDown;

// Drop-down look-ups opened on entering an edit.
constexpr DefDropDown DropDowns[] = {
    {"email1pergunta1", "emailpergunta", "pergunta", "email1resposta1", 7},
    {"email1pergunta2", "emailpergunta", "pergunta", "email1resposta2", 5},
    {"email1pergunta3", "emailpergunta", "pergunta", "email1resposta3", 4},
    {"tipocli", "tipocli", "tipo", "vendedor", 7},
    {"ciente", "ciente", "descricao", "pai", 4},
    {"logradouro", "logradouro", "logradouro", "bairro", 7},
    {"bairro", "bairro", "bairro", "cidade", 7},
    {"pais", "pais", "pais", "matriz", 5},
    {"cidade", "cidade", "cidade", "uf", 7},
    {"uf", "estado", "codigo", "estado", 5},
    {"estado", "estado", "descricao", "referencia", 5},
    {"ufcob", "estado", "codigo", "cepcob", 4},
    {"civil", "civil", "descricao", "indicacao", 6},
    {"indicacao", "Indica", "Indicacao", "diaspagar1", 6},
    {"formapagamento", "formapag", "descricao", "id_convenio", 6},
    {"vendedor", "", "nome", "foneresidencial", 7},
};

// Labels that open the editor of a look-up table.
struct DefTabela {
    // The label's name is the key; table, mode and right are handed to EditarTabela as they are.
    // The last one is the customer field whose edit is passed along as the focus; when it is empty
    // the customer grid takes that part.
    const char *rotulo, *tabela, *modo, *direito, *campo;
    // Set for the tables after which the customer list is read again and put back on the same
    // record.
    bool relocaliza;
};
// Searched from the top by AbrirTabelaRotulo, which stops at the first match, so a label may
// appear only once. A new label needs just a row here, unless it also has a combo to refill.
constexpr DefTabela TabelasRotulo[] = {
    {"LbCivil", "civil", "M", "civilver", "civil", true},
    {"ImTipoCliente", "tipocli", "M", "tipocliver", "tipocli", true},
    {"LbOrigemIndicacao", "origemindicacao", "M", "origemindicacaover", "ciente", true},
    {"ImLogradouro", "logradouro", "M", "logradourover", "logradouro", false},
    {"LbIndicacao", "indicacao", "M", "indicacaover", "indicacao", false},
    {"LbCep", "cep", "M", "cepver", "cep", false},
    {"LbBairro", "bairro", "M", "bairrover", "bairro", false},
    {"LbEstado", "estado", "M", "estadover", "estado", false},
    {"LbCidade", "cidade", "M", "cidadever", "cidade", false},
    {"ImPais", "pais", "M", "paisver", "pais", false},
    {"ImPergunta1", "emailpergunta", "M", "sitevostinemailperguntaver", "email1pergunta1", false},
    {"ImPergunta2", "emailpergunta", "M", "sitevostinemailperguntaver", "email1pergunta2", false},
    {"ImPergunta3", "emailpergunta", "M", "sitevostinemailperguntaver", "email1pergunta3", false},
    {"LbPlanoSaude", "planosaude", "M", "conveniover", "planosaude", true},
    {"LbProfissao", "funcao", "M", "parlivoorganizerfuncaover", "profissao", true},
    {"L20", "estoquepreco", "M", "estoquemultiplover", "tabelapreco", false},
    {"L21", "descconvenio", "M", "conveniodescontover", "id_convenio", false},
    {"LbFormaPagamento", "formapag", "", "formapagamentover", "formapagamento", false},
    {"BtAtividade", "atividad", "M", "clienteveratividadetipocli", "", false},
};


// Money edits where a typed point becomes the decimal comma.
bool CampoMoeda(const QString &campo) {
    // Built on the first call and kept. The comparison minds the case, so the names must be
    // written just as the controls were registered.
    static const QStringList campos = {QStringLiteral("limitecredito"), QStringLiteral("multa"), QStringLiteral("juros"),
                                       QStringLiteral("salarioliquido"), QStringLiteral("salariobruto")};
    return campos.contains(campo);
}

}  // namespace

// ---- Look-up tables ----

void TCadastroCliente::AbrirTabelaRotulo(const QString &rotulo) {
    // Opens the editor of the table behind a label and, when it returns, brings the customer
    // screen up to date. A label without a row in the table does nothing.
    for (const DefTabela &t : TabelasRotulo) {
        if (rotulo != QLatin1String(t.rotulo)) continue;
        const QString campo = QLatin1String(t.campo);
        // Without a field the focus target is the grid. Otherwise it starts out null and the loop
        // below looks for the edit.
        QWidget *foco = campo.isEmpty() ? static_cast<QWidget *>(DbgCliente) : nullptr;
        // The first page that holds the field wins, and once foco is set the other pages are no
        // longer asked. If none of these six has it, a null focus is passed on.
        for (QWidget *p : {Endereco, Complemento, PgCondicaoComercial, PgEmail, PgAnalise, PgClinica})
            if (!foco && !campo.isEmpty()) foco = Controle(p, campo);
        const QString recno = Recno();
        // Remembered before the editor opens, since this is the record to come back to afterwards.
        if (t.relocaliza) RecnoMarcado = recno;
        // For these three tables the form is minimized while the editor is open and maximized
        // again when the call returns.
        const bool minimiza = rotulo == QLatin1String("L20") || rotulo == QLatin1String("L21") ||
                              rotulo == QLatin1String("LbFormaPagamento");
        if (minimiza) showMinimized();
        EditarTabela(QLatin1String(t.tabela), QLatin1String(t.modo), QLatin1String(t.direito), 0, QString(), foco);
        if (minimiza) showMaximized();
        // The list is not read again while a customer is being typed, because moving to another
        // record would disturb the open edit. The combos below are then not refilled either.
        if (t.relocaliza && !Editando()) {
            Relocalizar(RecnoMarcado);
            // The combo holds a copy of the table's values, so an entry just added in the editor
            // would not be offered until it is filled again. The same holds for the two combos
            // below.
            if (rotulo == QLatin1String("ImTipoCliente"))
                PreencherComboDistinto(TipoClienteGourmet, nullptr, QStringLiteral("tipocli"), QStringLiteral("tipo"), QString(), true);
            if (rotulo == QLatin1String("LbPlanoSaude"))
                PreencherComboDistinto(CbPlanoSaude, nullptr, QStringLiteral("Convenio"), QStringLiteral("PlanoSaude"), QString(), true);
            if (rotulo == QLatin1String("LbProfissao"))
                PreencherComboDistinto(CbProfissao, nullptr, QStringLiteral("Funcao"), QStringLiteral("Descricao"), QString(), true);
        }
        return;
    }
}

// Checks in order: the right to see the table, then a sellers' window that is already open, and
// only then opens the editor on the seller of the current customer.
void TCadastroCliente::LbVendedorClick() {
    if (!VerificarDireito(QStringLiteral("vendedorver"), false)) {
        MostrarMensagem(TextoUsuario(QStringLiteral(", Você não tem direito a ver a tabela de vendedor !!!")),
                        QStringLiteral("Atenção"), QStringLiteral("Erro"), Cor::Vermelho, DbgCliente);
        Abortar();
    }
    // When the window is found there is nothing more to do, so a second one is not opened.
    if (LocalizarFormulario(QStringLiteral("Funcionário(s)"), Qt::WindowNoState, false, QStringLiteral("S"))) return;
    const auto &editar = ServicosCadastroCliente().EditarFuncionario;
    // The screen is reached through a function that the program registers. It may be empty, and
    // calling an empty std::function would throw, hence the test and the notice.
    if (!editar) {
        TelaNaoDisponivel(QStringLiteral("TCadastroVendedor"));
        return;
    }
    editar(V(QStringLiteral("vendedor")));
}

void TCadastroCliente::LbDoutorClick() {
    const auto &editar = ServicosCadastroCliente().EditarDentista;
    if (!editar) {
        TelaNaoDisponivel(QStringLiteral("TTabelaDentista"));
        return;
    }
    // The position is saved before the editor runs, because the list may be read again afterwards.
    RecnoMarcado = Recno();
    editar();
    // Skipped during an edit, as with the other look-up tables; the combo below is refilled in
    // both cases.
    if (!Editando()) Relocalizar(RecnoMarcado);
    PreencherComboDistinto(CbDentista, nullptr, QStringLiteral("Dentista"), QStringLiteral("Nome"), QString(), true);
    // Refilling the combo can change the text it shows, so the customer's value is put back from
    // the field. This must stay after the fill.
    CbDentista->setCurrentText(V(QStringLiteral("dentista")));
}

void TCadastroCliente::LbCnpjClick() {
    QLineEdit *edit = Edit(Complemento, QStringLiteral("cgc"));
    // The look-up needs the internet, so this is tested before the service is asked for; the
    // message returns the user to the CNPJ edit.
    if (!InternetDisponivel) {
        MostrarMensagem(TextoUsuario(QStringLiteral(", podemos pesquisar no site na Receita Federal os dados desse cliente a "
                                                    "partir do CNPJ, mas você precisa estar conectado a internet !!!")),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), 0, edit);
        Abortar();
    }
    const auto &consultar = ServicosCadastroCliente().ConsultarCnpj;
    if (!consultar) {
        TelaNaoDisponivel(QStringLiteral("TFormConsultaCnpj"));
        return;
    }
    // The number comes from the edit, so it is the one on the screen even if it has not reached
    // the field yet. The dataset goes along by reference, which lets the look-up work on the
    // record that is open.
    consultar(edit->text(), *Cliente);
}

// ---- Drop-down look-ups on entering an edit ----

void TCadastroCliente::AbrirDropDown(QLineEdit *edit, QWidget *pagina, const QString &campo) {
    // Finds the field in the table of look-ups, adjusts the cases that depend on the page, and
    // opens the list below the edit. A field without a row there opens nothing.
    for (const DefDropDown &d : DropDowns) {
        if (campo != QLatin1String(d.campo)) continue;
        // The Cindora district goes on to the reference; the sellers come from the work table.
        QString tabela = QLatin1String(d.tabela), proximoCampo = QLatin1String(d.proximo), tipo = QStringLiteral("rede");
        // Stays empty except for the payment form; the look-up then runs without a condition of
        // its own.
        QString clausula;
        // The same field exists on two pages with different neighbours: "cidade" follows it on the
        // ordinary page, "referencia" on this one.
        if (campo == QLatin1String("bairro") && pagina == PgCindora) proximoCampo = QStringLiteral("referencia");
        if (campo == QLatin1String("vendedor")) {
            // Sellers are offered on this page only. The test comes before the work table is
            // built, so the other pages don't pay for it.
            if (pagina != Complemento) return;
            MontarTabelaRevendaVendedor(QString());
            // The name is read after the table has been built, and the list is opened on "tmp"
            // instead of "rede". An empty name means there is no table to show.
            tabela = TabelaVenTp;
            tipo = QStringLiteral("tmp");
            if (tabela.isEmpty()) return;
        }
        if (campo == QLatin1String("formapagamento")) {
            if (pagina != PgCondicaoComercial) return;
            const QString empresa = ColocarAspas(V(QStringLiteral("empresa")));
            // Offers forms that belong to no company or to the customer's own. In SQL a null is
            // not "different from 'N'", so a row with usarvenda or ativo null is left out as well.
            // The grouping shows a description once even if several rows carry it.
            clausula = QStringLiteral(" where (empresa='' or empresa is null or empresa=") + empresa +
                       ") and usarvenda<>'N' and ativo<>'N' group by descricao order by descricao";
        }
        // Looked up on the page the edit is on, so the control named in the table must exist on
        // that same page to be found.
        QWidget *proximo = Controle(pagina, proximoCampo);
        // The lower left corner of the edit, converted to the form's coordinates, so the list
        // hangs right below it whichever page or panel it sits in.
        const QPoint p = edit->mapTo(this, QPoint(0, edit->height()));
        SemCancelar([&] {
            // The height is a multiple of the edit's own: an edit 24 pixels high with 7 in the
            // table gets a list of 168. It thus grows with the font.
            AbrirF3Combo(tabela, tipo, QLatin1String(d.coluna), clausula, edit->width(), p.x(), p.y(),
                         edit->height() * d.alturas, edit, true, Cliente->FindField(campo), edit->font().pointSize(),
                         proximo, 0, QString(), edit, true);
        });
        return;
    }
}

// ---- Events of the controls ----

bool TCadastroCliente::eventFilter(QObject *objeto, QEvent *evento) {
    // All the watched controls come through here before they handle the event themselves.
    // Returning true swallows the event; a break hands it to ZvForm at the end, so the ordinary
    // behaviour goes on.
    auto *w = qobject_cast<QWidget *>(objeto);
    if (!w) return ZvForm::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn: {
        // The edits take the entry colour; the grids keep their painting. One given back with the
        // window keeps its caret where the typing left it.
        if (!qobject_cast<QTableView *>(w))
            ui::ColorirEdicao(true, w, ui::ZvForm::CorEntrada(), ui::ZvForm::CorSaida(), QColor(), QColor(),
                              !ui::DevolvidoComAJanela(w, evento));
        // The customer grid and the pages of the customer's own fields make it the current list.
        if (w == DbgCliente || Complemento->isAncestorOf(w) || Endereco->isAncestorOf(w) ||
            PgCondicaoComercial->isAncestorOf(w))
            SemCancelar([this] { DbgClienteEnter(); });
        if (w == DbgPetAnimal) SemCancelar([this] { DbgPetAnimalEnter(); });
        auto *e = qobject_cast<QLineEdit *>(w);
        const auto motivo = static_cast<QFocusEvent *>(evento)->reason();
        // Only a move made by the user with Tab, Shift+Tab or the mouse opens a list. Focus set by
        // code, or given back when the window becomes active again, carries another reason;
        // without this test a list would open again as soon as the one before it closed.
        if (e && !e->isReadOnly() && (motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason ||
                                      motivo == Qt::MouseFocusReason)) {
            // The controls are stored by page and then by field, so finding out which field an
            // edit belongs to means walking through all of them.
            for (auto p = m_controles.cbegin(); p != m_controles.cend(); ++p)
                for (auto c = p->cbegin(); c != p->cend(); ++c)
                    if (c.value() == e) {
                        // Page and field are copied, because the queued call runs after this loop
                        // has ended and its iterators are gone.
                        QWidget *pagina = p.key();
                        const QString campo = c.key();
                        // Not when a refusal took the caret back meanwhile (a grid cell left by this click).
                        QMetaObject::invokeMethod(this, [this, e = QPointer<QLineEdit>(e), pagina, campo] {
                            // By the time the call runs, the edit may have been destroyed or lost
                            // the focus. The QPointer turns null in the first case and hasFocus
                            // covers the second.
                            if (e && e->hasFocus()) AbrirDropDown(e, pagina, campo);
                        }, Qt::QueuedConnection);
                    }
        }
        break;
    }
    case QEvent::FocusOut:
        // The counterpart of the colouring on entry. The grids are left out on both sides, so a
        // control is never given back a colour it did not receive.
        if (!qobject_cast<QTableView *>(w)) ui::ColorirEdicao(false, w, ui::ZvForm::CorEntrada(), ui::ZvForm::CorSaida());
        break;
    case QEvent::MouseButtonPress:
        // The filter panel's labels: ordering, companies, calendars.
        if (auto *l = qobject_cast<QLabel *>(w); l && PnFiltro->isAncestorOf(l)) {
            // The labels made for ordering are known by their "ordem" property and not by name.
            // The other three are told apart one by one.
            if (l->property("ordem").isValid()) SemCancelar([this, l] { DefnirOrdem(l); });
            else if (l == LbFt14) LbFt14Click();
            else if (l->objectName() == QLatin1String("LbFt22")) AbrirCalendarioDesde(EdDesdeInicio);
            else if (l->objectName() == QLatin1String("LbFt23")) AbrirCalendarioDesde(EdDesdeFim);
            else break;
            // The press is used up here. A label that matched nothing has left the switch through
            // the break above and gets its normal handling.
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        // Double clicking the date, not the name, confirms the e-mail. The event is swallowed so
        // that the edit doesn't select a word as well.
        if (w == Controle(PgEmail, QStringLiteral("emailconfirmadoquando"))) {
            SemCancelar([this] { ConfirmarEmail(false); });
            return true;
        }
        if (w == Controle(PgEmail, QStringLiteral("email1confirmadoquando"))) {
            SemCancelar([this] { ConfirmarEmail(true); });
            return true;
        }
        break;
    case QEvent::KeyRelease:
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // These four address edits move on by themselves when they overflow: with a field size
            // of 40, the release of the key that brings the text to 41 characters goes to the next
            // control. A field without a size is skipped.
            for (const char *c : {"cidade", "referencia", "bairro", "endereco"})
                if (w == Controle(Endereco, QLatin1String(c))) {
                    const sql::Field *f = Cliente->FindField(QLatin1String(c));
                    if (f && f->Size() > 0 && e->text().size() > f->Size()) focusNextChild();
                }
        }
        break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        bool consumida = false;
        // The form's own keys are tried first, and what they use up never reaches the control. The
        // result comes out through the captured variable, which starts as false.
        SemCancelar([&] { consumida = TeclaPressionada(w, k->key(), k->modifiers()); });
        if (consumida) return true;
        // A point typed into a money edit is the decimal comma.
        if (k->text() == QLatin1String(".")) {
            for (auto p = m_controles.cbegin(); p != m_controles.cend(); ++p)
                for (auto c = p->cbegin(); c != p->cend(); ++c)
                    if (c.value() == w && CampoMoeda(c.key())) {
                        // The insert replaces a selection just as typing would, and returning true
                        // keeps the point itself out of the edit. Typing 12.5 thus gives 12,5.
                        if (auto *e = qobject_cast<QLineEdit *>(w)) e->insert(QStringLiteral(","));
                        return true;
                    }
        }
        break;
    }
    default: break;
    }
    return ZvForm::eventFilter(objeto, evento);
}

// Esc: a panel shown closes, not the form; otherwise the window closes, but never over a list
// still being typed.
void TCadastroCliente::TeclaEsc() {
    // One press closes one thing, in this order, so the form closes only when no panel is open.
    // PnVincular is tested for null first, since the panel may not exist yet.
    if (PnFiltro->isVisible()) SaidaFiltrarClick();
    else if (PnPesquisar->isVisible()) SaidaPesquisarClick();
    else if (PnVincular && PnVincular->isVisible()) BtAnimalSaidaClick();
    else cadastro::FecharSemPendencia(this, {Cliente, Contat, PetAnimal});
}

// Returns true when the key was used up. The order of the tests matters: Alt shortcuts, then the
// filter, then the grids, and the plain edits last.
bool TCadastroCliente::TeclaPressionada(QWidget *origem, int tecla, Qt::KeyboardModifiers modificadores) {
    // Keeps only Alt, Ctrl and Shift. Enter on the numeric keypad comes with a modifier of its
    // own, and without this mask it would not count as a plain Enter below.
    const Qt::KeyboardModifiers mods = modificadores & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    if (mods == Qt::ControlModifier && tecla == Qt::Key_Delete) Abortar();
    if (mods == Qt::AltModifier)
        return cadastro::ExecutarAtalho(tecla, {{Qt::Key_N, BtClienteClonar, [this] { BtClienteClonarClick(); }},
                                                {Qt::Key_R, nullptr, [this] { RefreshClick(); }},
                                                // Alt+F runs an open filter as its Filtrar button does: the list is read again.
                                                {Qt::Key_F, nullptr,
                                                 [this] { PnFiltro->isVisible() ? SigaFiltro(true) : BtFiltroClick(); }},
                                                {Qt::Key_P, BtImprimir, [this] { ImprimirClick(); }},
                                                {Qt::Key_S, BtGravar, [this] { GravarClick(); }},
                                                {Qt::Key_L, BtCancelar, [this] { CancelarClick(); }},
                                                {Qt::Key_B, nullptr, [this] { PesquisarClick(); }},
                                                {Qt::Key_E, BtExcluir, [this] { ExcluirClick(); }}});
    // Keys with Ctrl, Shift or a mixture go on to the control, so copying or selecting with Shift
    // works as usual. Everything below can rely on a plain key.
    if (mods != Qt::NoModifier) return false;
    // Asked before the grid and edit rules, which would otherwise take the Enter typed in the
    // filter.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FiltrarEnter(origem)) return true;
    if (cadastro::ExecutarAtalho(tecla, {{Qt::Key_Insert, BtIncluir, [this] { IncluirClick(); }}})) return true;
    if (tecla == Qt::Key_F3 && origem == DbgContato) {
        F3Contato();
        return true;
    }
    if (tecla == Qt::Key_F3 && origem == DbgPetAnimal) {
        F3Animal();
        return true;
    }
    if (tecla == Qt::Key_F3 && origem == DbgCliente) {
        const sql::Field *campo = m_modelo->fieldAt(DbgCliente->currentIndex().column());
        // F3 counts as used up even when the column is unknown or no customer list is open, and
        // also in columns without a look-up, so it does not reach the grid.
        if (!campo || !Cliente->Active()) return true;
        QString resultado;
        if (campo->FieldName().compare(QLatin1String("atividade"), Qt::CaseInsensitive) == 0) {
            // The look-up writes its choice straight into the field, so the record must be in edit
            // before it opens. The company column below does the same.
            if (!Editando()) Cliente->Edit();
            AbrirF3Sql(QStringLiteral("Atividad"), QStringLiteral("rede"), QStringLiteral("Atividade"), QString(), QString(),
                       QStringLiteral("Tabela de Atividade"), 100, 0, 0, 400, F(QStringLiteral("atividade")),
                       QStringLiteral("Atividade"), QString(), nullptr, QString(), true, QStringLiteral("atividad"),
                       QStringLiteral("clienteveratividadetipocli"), QString(), 0, resultado);
        } else if (campo->FieldName().compare(QLatin1String("empresa"), Qt::CaseInsensitive) == 0) {
            if (!Editando()) Cliente->Edit();
            AbrirF3Sql(TabelaTempEmpresaV, QStringLiteral("tmp"), QStringLiteral("Descricao"), QString(), QString(),
                       QStringLiteral("Empresas do Grupo"), 100, 0, 0, 400, F(QStringLiteral("empresa")),
                       QStringLiteral("Descricao"), QString(), nullptr, QString(), true, QString(), QString(), QString(), 0,
                       resultado);
        }
        return true;
    }
    // Enter in the contacts and animals: the next column; on the last one the row is posted and
    // starts over (the animal's details have no edit of their own here, so a new animal too).
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && (origem == DbgContato || origem == DbgPetAnimal)) {
        // The cast holds because the condition above has already limited origem to the two grids;
        // the dataset is picked to match.
        cadastro::EnterDetalhe(static_cast<QTableView *>(origem), origem == DbgContato ? *Contat : *PetAnimal);
        return true;
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && origem == DbgCliente) {
        // While there is a next column Enter just moves on. After the last one it leaves the grid
        // for the first edit of the page that is in use.
        if (cadastro::ColunaSeguinte(DbgCliente)) return true;
        if (PaginaVisivel(PgCindora)) {
            PageControl->setCurrentWidget(PgCindora);
            TipoClienteGourmet->setFocus();
        } else {
            PageControl->setCurrentWidget(Complemento);
            Controle(Complemento, QStringLiteral("tipocli"))->setFocus();
        }
        return true;
    }
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && origem == CbVendedorAdicional) {
        const QString nome = CbVendedorAdicional->currentText().trimmed();
        // With nothing typed the key is not used up and goes on to the combo.
        if (nome.isEmpty()) return false;
        if (!Editando()) Cliente->Edit();
        QString atual = V(QStringLiteral("vendedoradicional"));
        F(QStringLiteral("vendedoradicional"))->SetValue(atual + nome + QStringLiteral("\r\n"));
        return true;
    }
    // Enter in an edit is special only at the end of a page, where it jumps to the next page or
    // finishes the record. The other edits fall through to false and keep their usual behaviour.
    // The casts in the lambdas below rely on the type test in this condition.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && qobject_cast<QLineEdit *>(origem)) {
        // Goes back to the first column of the same row, or to row 0 when there was no current
        // one. A grid without columns has no cell to select and gets the focus only.
        auto voltarGrade = [this] {
            DbgCliente->setFocus();
            if (m_modelo->columnCount() > 0)
                DbgCliente->setCurrentIndex(m_modelo->index(qMax(0, DbgCliente->currentIndex().row()), 0));
        };
        auto gravar = [this, origem] {
            // Enter is handled here before the edit sees it, so the edit would not announce its
            // text as finished. Emitting the signal by hand lets the last typed value reach the
            // field before the Post.
            Q_EMIT static_cast<QLineEdit *>(origem)->editingFinished();
            // With nothing pending there is nothing to save, and no Post is made.
            if (cadastro::Pendente(*Cliente)) Cliente->Post();
        };
        auto irPara = [this](QWidget *pagina, const QString &campo) {
            PageControl->setCurrentWidget(pagina);
            if (QWidget *c = Controle(pagina, campo)) c->setFocus();
        };
        // These two edits end the typing but do not save: the text is handed over and the caret
        // returns to the grid, with the record still open.
        if (origem == Controle(Endereco, QStringLiteral("email")) || origem == Controle(PgCobranca, QStringLiteral("celularcob"))) {
            Q_EMIT static_cast<QLineEdit *>(origem)->editingFinished();
            voltarGrade();
        } else if (origem == Controle(Complemento, QStringLiteral("zona"))) {
            irPara(Endereco, QStringLiteral("cep"));
        } else if (origem == Controle(PgCondicaoComercial, QStringLiteral("tabelapreco"))) {
            irPara(PgAnalise, QStringLiteral("salariobruto"));
        } else if (origem == Controle(PgAnalise, QStringLiteral("cepcomercial"))) {
            // The page is turned before the save and not after it, because a refusal turns to the
            // page of the faulty field and that choice must stand.
            PageControl->setCurrentWidget(Complemento);
            gravar();
            voltarGrade();
        } else if (origem == Controle(PgCindora, QStringLiteral("clientedesde"))) {
            gravar();
            voltarGrade();
        } else {
            // An ordinary edit: the key was not used up here.
            return false;
        }
        return true;
    }
    return false;
}

}  // namespace zv
