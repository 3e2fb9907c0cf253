// The filter panel of the customer register: criteria typed there become the list's
// condition (built by MontarFiltroCliente) and its readable summary.
#include "partners/CadCliente.h"

#include "core/direitos.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/funcoesform.h"
#include "partners/FiltroCliente.h"
#include "partners/RegrasCliente.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"

#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <iterator>

namespace zv {

namespace {
// One criterion of the panel. nome is the key in EdFiltro and the tail of the object names
// ("EdFt", "LbFt" and "LbOrdem" plus nome), and valor is the member of CriteriosCliente that
// receives the text, so SigaFiltro can copy the criteria in one loop.
struct CriterioPainel {
    const char *nome, *rotulo;
    QString CriteriosCliente::*valor;
    const char *ordem;  // the columns its ordering label adds
};
// DefnirOrdem compares a label's style sheet with Verde to learn its state, so labels have to be
// coloured with these two constants and not with another spelling of the same colour.
const QString Verde = QStringLiteral("color: green;"), Cinza = QStringLiteral("color: gray;");
// The order of the rows is the order on screen, down the left half and then the right. The keys
// fantasia, ativo, uf, vendedor, extra1 and extra2 are also written out in the methods below, so
// renaming one here leaves those look-ups without a widget. The ordering columns need not match
// the key: contato orders by apelido, midia by ciente, and fone by two columns.
const CriterioPainel CriteriosPainel[] = {
    {"id", "Id", &CriteriosCliente::id, "id_cliente"},
    {"fantasia", "Nome Fantasia", &CriteriosCliente::fantasia, "fantasia"},
    {"nome", "Razão Social", &CriteriosCliente::nome, "nome"},
    {"tipocli", "Tipo do Cliente", &CriteriosCliente::tipocli, "tipocli"},
    {"ativo", "Ativo S/N", &CriteriosCliente::ativo, "ativo"},
    {"contato", "Contato", &CriteriosCliente::contato, "apelido"},
    {"cpf", "CPF", &CriteriosCliente::cpf, "cpf"},
    {"facebook", "Facebook", &CriteriosCliente::facebook, "facebook"},
    {"whatsapp", "WhatsApp", &CriteriosCliente::whatsapp, "whatsapp"},
    {"twitter", "Twitter", &CriteriosCliente::twitter, "twitter"},
    {"planosaude", "Plano Saúde", &CriteriosCliente::planosaude, "planosaude"},
    {"zona", "Zona", &CriteriosCliente::zona, "zona"},
    {"codigo", "Código", &CriteriosCliente::codigo, "codigo"},
    {"extra1", "Extra 1", &CriteriosCliente::extra1, "extra1"},
    {"extra2", "Extra 2", &CriteriosCliente::extra2, "extra2"},
    {"fone", "Fone comer/residencial", &CriteriosCliente::fone, "fonecomercial,foneresidencial"},
    {"cgc", "C.N.P.J.", &CriteriosCliente::cgc, "cgc"},
    {"bairro", "Bairro", &CriteriosCliente::bairro, "bairro"},
    {"email", "Email", &CriteriosCliente::email, "email"},
    {"vendedor", "Vendedor", &CriteriosCliente::vendedor, "vendedor"},
    {"indicacao", "Indicação", &CriteriosCliente::indicacao, "indicacao"},
    {"midia", "Mídia indicação", &CriteriosCliente::midia, "ciente"},
    {"atividade", "Atividade", &CriteriosCliente::atividade, "atividade"},
    {"cidade", "Cidade", &CriteriosCliente::cidade, "cidade"},
    {"uf", "Sigla do Estado", &CriteriosCliente::uf, "uf"},
};
}  // namespace

// Creates the widgets that the other filter methods use without testing for null, so it has to run
// before them. The panel stays hidden until BtFiltroClick shows it.
void TCadastroCliente::MontarPainelFiltro() {
    PnFiltro = new QFrame(this);
    PnFiltro->setObjectName(QStringLiteral("PnFiltro"));
    PnFiltro->setFrameShape(QFrame::Box);
    PnFiltro->setAutoFillBackground(true);
    ui::ColocarSobre(PnFiltro);  // floats over the list while open
    auto *vertical = new QVBoxLayout(PnFiltro);
    auto *titulo = new QLabel(QStringLiteral("Filtrar cliente"), PnFiltro);
    titulo->setAlignment(Qt::AlignCenter);
    vertical->addWidget(titulo);
    auto *grade = new QGridLayout;
    // Rounds up so that an odd count still fits in two halves: 25 criteria give (25 + 1) / 2 = 13
    // rows, with 13 on the left and 12 on the right.
    const int linhas = (int(std::size(CriteriosPainel)) + 1) / 2;
    int i = 0;
    for (const CriterioPainel &c : CriteriosPainel) {
        auto *rotulo = new QLabel(QString::fromUtf8(c.rotulo), PnFiltro);
        rotulo->setObjectName(QStringLiteral("LbFt") + QLatin1String(c.nome));
        auto *edit = new QLineEdit(PnFiltro);
        edit->setObjectName(QStringLiteral("EdFt") + QLatin1String(c.nome));
        rotulo->setBuddy(edit);
        // From here on the edits are reached by key through EdFiltro, not through a member for
        // each one.
        EdFiltro.insert(QLatin1String(c.nome), edit);
        // Each half takes three grid columns: label, edit and ordering label. The criterion at
        // index 15 (fone) gives 15 / 13 = 1, hence column 3, and row 15 % 13 = 2.
        const int coluna = (i / linhas) * 3;
        grade->addWidget(rotulo, i % linhas, coluna);
        grade->addWidget(edit, i % linhas, coluna + 1);
        grade->addWidget(RotuloOrdem(QStringLiteral("LbOrdem") + QLatin1String(c.nome), QLatin1String(c.ordem)), i % linhas,
                         coluna + 2);
        ++i;
    }
    // This has to follow the loop, since value() gives a null pointer for a key that is not in the
    // map yet.
    EdFiltro.value(QStringLiteral("ativo"))->setMaxLength(1);
    EdFiltro.value(QStringLiteral("uf"))->setMaxLength(2);
    vertical->addLayout(grade);

    CkFisica = new QCheckBox(QStringLiteral("Pessoa Física"), PnFiltro);
    CkJuridica = new QCheckBox(QStringLiteral("Pessoa Jurídica"), PnFiltro);
    // An edit with an input mask keeps its separators in text(): an empty date reads "/" or "//",
    // not an empty string. Code that reads these edits cannot use isEmpty() to find out whether a
    // date was typed.
    auto data = [this](const char *nome, const QString &mascara) {
        auto *e = new QLineEdit(PnFiltro);
        e->setObjectName(QLatin1String(nome));
        e->setInputMask(mascara);
        return e;
    };
    EdAniversarioInicio = data("EdAniversarioInicio", QStringLiteral("99/99"));
    EdAniversarioFim = data("EdAniversarioFim", QStringLiteral("99/99"));
    EdDesdeInicio = data("EdDesdeInicio", QStringLiteral("99/99/9999"));
    EdDesdeFim = data("EdDesdeFim", QStringLiteral("99/99/9999"));
    auto *datas = new QGridLayout;
    datas->addWidget(CkFisica, 0, 0);
    datas->addWidget(CkJuridica, 0, 1);
    datas->addWidget(new QLabel(QStringLiteral("Aniversário de"), PnFiltro), 1, 0);
    datas->addWidget(EdAniversarioInicio, 1, 1);
    datas->addWidget(RotuloOrdem(QStringLiteral("LbOrdemAniversarioInicio"), QStringLiteral("Nascimento")), 1, 2);
    datas->addWidget(new QLabel(QStringLiteral("até"), PnFiltro), 1, 3);
    datas->addWidget(EdAniversarioFim, 1, 4);
    datas->addWidget(RotuloOrdem(QStringLiteral("LbOrdemAniversarioFim"), QStringLiteral("Nascimento")), 1, 5);
    // The customer-since labels open the calendar for their date.
    auto rotuloData = [this](const char *nome, const QString &texto) {
        auto *l = new QLabel(texto, PnFiltro);
        // AbrirCalendarioDesde finds the start label by this object name to place its window, so
        // "LbFt22" must stay the same in both places.
        l->setObjectName(QLatin1String(nome));
        l->setToolTip(QStringLiteral("Calendário"));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        return l;
    };
    datas->addWidget(rotuloData("LbFt22", QStringLiteral("Cliente desde")), 2, 0);
    datas->addWidget(EdDesdeInicio, 2, 1);
    datas->addWidget(rotuloData("LbFt23", QStringLiteral("até")), 2, 3);
    datas->addWidget(EdDesdeFim, 2, 4);
    auto *empresas = new QVBoxLayout;
    LbFt14 = new QLabel(PnFiltro);
    LbFt14->setObjectName(QStringLiteral("LbFt14"));
    LbFt14->setCursor(Qt::PointingHandCursor);
    LbFt14->installEventFilter(this);
    // The label must exist before this call, which writes its text and its state.
    // PreencherEmpresasFiltro at the end of this method calls it again.
    MarcarTodasEmpresas(true);
    empresas->addWidget(LbFt14);
    CbEmpresa = new QListWidget(PnFiltro);
    CbEmpresa->setObjectName(QStringLiteral("CbEmpresa"));
    CbEmpresa->setMaximumHeight(80);
    empresas->addWidget(CbEmpresa);
    auto *meio = new QHBoxLayout;
    meio->addLayout(datas);
    meio->addLayout(empresas);
    vertical->addLayout(meio);

    auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, PnFiltro);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    BtSigaFiltro = botao("BtSigaFiltro", QStringLiteral("Filtrar"));
    BtLimpaCampos = botao("BtLimpaCampos", QStringLiteral("Limpar"));
    BtCancelarFiltro = botao("BtCancelarFiltro", QStringLiteral("Cancelar"));
    BtSaidaFiltrar = botao("BtSaidaFiltrar", QStringLiteral("Esc"));
    // Filtrar is enabled only while the panel is open: BtFiltroClick turns it on and
    // SaidaFiltrarClick turns it off.
    BtSigaFiltro->setEnabled(false);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BtSigaFiltro, BtLimpaCampos, BtCancelarFiltro, BtSaidaFiltrar}) botoes->addWidget(b);
    vertical->addLayout(botoes);
    // The only call that passes true, so this button is the one that makes SigaFiltro itself
    // reload the list.
    connect(BtSigaFiltro, &QPushButton::clicked, this, [this] { SemCancelar([this] { SigaFiltro(true); }); });
    connect(BtLimpaCampos, &QPushButton::clicked, this, [this] { SemCancelar([this] { LimpaCamposClick(); }); });
    connect(BtCancelarFiltro, &QPushButton::clicked, this, [this] { SemCancelar([this] { BtCancelarFiltroClick(); }); });
    connect(BtSaidaFiltrar, &QPushButton::clicked, this, [this] { SemCancelar([this] { SaidaFiltrarClick(); }); });
    // Needs both CbEmpresa and LbFt14, so it comes after they are created. The size is adjusted
    // next, once the contents are in place, and the panel is hidden last.
    PreencherEmpresasFiltro();
    PnFiltro->adjustSize();
    PnFiltro->hide();
}

// An ordering label: a click adds its columns to the list's order.
QLabel *TCadastroCliente::RotuloOrdem(const QString &nome, const QString &colunas) {
    auto *l = new QLabel(QStringLiteral("Ordem"), PnFiltro);
    l->setObjectName(nome);
    // The label carries its own columns, so DefnirOrdem needs nothing but the clicked label to
    // know what to add.
    l->setProperty("ordem", colunas);
    l->setStyleSheet(Cinza);
    l->setToolTip(QStringLiteral("Ordenar por ") + colunas);
    l->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal; the click reaches the form through its event filter.
    l->installEventFilter(this);
    return l;
}

// Every click appends (a column may come twice); only Cancelar empties the order.
void TCadastroCliente::DefnirOrdem(QLabel *rotulo) {
    rotulo->setStyleSheet(rotulo->styleSheet() == Verde ? Cinza : Verde);
    // Each addition ends in a comma, so clicks on fone and then cgc leave
    // "fonecomercial,foneresidencial,cgc,". Code that uses the text has to allow for that last
    // comma.
    OrdemAdicional += rotulo->property("ordem").toString() + QLatin1Char(',');
    // The main column stays as it was; the index is rebuilt so that the added columns take effect.
    MontaIndice(CampoOrdem);
}

void TCadastroCliente::DbgClienteTitleClick(int coluna) {
    if (Editando())
        MostrarMensagem(TextoUsuario(QStringLiteral(" Você está em modo de Inclusão não é possível redefinir order de "
                                                    "exibição !!!")),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), 0, DbgCliente);
    sql::Field *campo = m_modelo->fieldAt(coluna);
    // A header position without a field leaves the current order untouched.
    if (!campo) return;
    // The column number is kept as well as the field name, because SigaFiltro and
    // BtCancelarFiltroClick look the field up again from the number.
    ColunaOrdem = coluna;
    CampoOrdem = campo->FieldName();
    MontaIndice(CampoOrdem);
}

// The company label: all checked shows picture 30, none picture 29; a click turns them over.
void TCadastroCliente::LbFt14Click() {
    // The label's own state decides, not the boxes. If it shows all checked and the user has
    // cleared one box by hand, the click clears the rest instead of checking that one again.
    const bool marcar = LbFt14->property("imagem").toInt() == 29;
    for (int i = 0; i < CbEmpresa->count(); ++i) CbEmpresa->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    MarcarTodasEmpresas(marcar);
}

// Changes the label only; the caller sets the boxes to match. The picture number is also the state
// that LbFt14Click reads back.
void TCadastroCliente::MarcarTodasEmpresas(bool todas) {
    LbFt14->setProperty("imagem", todas ? 30 : 29);
    LbFt14->setText(todas ? QStringLiteral("☑ Empresas") : QStringLiteral("☐ Empresas"));
    LbFt14->setToolTip(todas ? QStringLiteral("Desmarcar todas") : QStringLiteral("Marcar todas"));
}

// The calendar for a customer-since date, 10 pixels below the top of the panel, at the left
// of the start label.
void TCadastroCliente::AbrirCalendarioDesde(QLineEdit *edicao) {
    // A popup closes when the user clicks outside it, and WA_DeleteOnClose then frees it together
    // with the calendar, so no pointer to it is kept.
    auto *janela = new QWidget(this, Qt::Popup);
    janela->setObjectName(QStringLiteral("CalendarioDesde"));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    auto *calendario = new QCalendarWidget(janela);
    (new QVBoxLayout(janela))->addWidget(calendario);
    // An empty or half-typed date does not parse, and the calendar then stays on its default,
    // today.
    const QDate atual = QDate::fromString(edicao->text(), QStringLiteral("dd/MM/yyyy"));
    if (atual.isValid()) calendario->setSelectedDate(atual);
    // The popup is the context object, so the connection goes away with it. The day is written
    // back as dd/MM/yyyy, the same layout as the edit's mask.
    connect(calendario, &QCalendarWidget::clicked, janela, [edicao, janela](const QDate &dia) {
        edicao->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
        janela->close();
    });
    // The window opens at the same place for both dates; edicao decides only which edit is read
    // and filled.
    const QWidget *inicio = findChild<QWidget *>(QStringLiteral("LbFt22"));
    janela->move(QPoint(inicio->mapToGlobal(QPoint(0, 0)).x(), PnFiltro->mapToGlobal(QPoint(0, 10)).y()));
    janela->show();
}

// The companies the user may see, all checked.
void TCadastroCliente::PreencherEmpresasFiltro() {
    // Emptying the list first lets this run again, as Limpar does, without listing a company
    // twice.
    CbEmpresa->clear();
    // Without the global variables the list stays empty, and SigaFiltro tries to fill it again
    // when it finds no items.
    if (!Variaveis) return;
    for (const QString &e : Variaveis->EmpresaVisivel) {
        auto *item = new QListWidgetItem(e, CbEmpresa);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // The boxes were just checked, so the label has to say so too, whatever it showed before.
    MarcarTodasEmpresas(true);
}

// Enter in the last criterion goes back to the first: the form's rule moves on from the others.
bool TCadastroCliente::FiltrarEnter(QWidget *edit) {
    // False tells the caller that the key was not handled here.
    if (edit != EdDesdeFim) return false;
    // The same edit that has the focus when BtFiltroClick opens the panel.
    EdFiltro.value(QStringLiteral("fantasia"))->setFocus();
    return true;
}

// The button that opens the panel is disabled while the panel is open. SaidaFiltrarClick undoes
// this, so closing the panel some other way would leave it disabled.
void TCadastroCliente::BtFiltroClick() {
    BtFiltro->setEnabled(false);
    BtSigaFiltro->setEnabled(true);
    PnFiltro->adjustSize();
    MostrarPainel(PnFiltro, EdFiltro.value(QStringLiteral("fantasia")), width(), height(), true, QString());
}

// Each line sets a fixed state and toggles nothing, so the method can run with the panel already
// closed or twice in a row, as happens in BtCancelarFiltroClick.
void TCadastroCliente::SaidaFiltrarClick() {
    BtFiltro->setEnabled(true);
    BtSigaFiltro->setEnabled(false);
    DbgCliente->setEnabled(true);
    PnFiltro->hide();
    DbgCliente->setFocus();
    BtGravar->setEnabled(true);
}

// Without a sender (opening, Cancelar) only the condition and summary are rebuilt; the
// Filtrar button also reloads the list.
void TCadastroCliente::SigaFiltroClick() { SigaFiltro(false); }

void TCadastroCliente::SigaFiltro(bool recarregar) {
    // A user who may not see other sellers' customers filters on his own name, always.
    QLineEdit *vendedor = EdFiltro.value(QStringLiteral("vendedor"));
    // This must come before the edits are read below, so that the user's name is part of the
    // criteria. Read-only also protects the name from LimpaCamposClick, which skips such edits.
    if (!VerificarDireito(QStringLiteral("cliveroutrovendedor"), false)) {
        vendedor->setText(NomeUsuarioAtual);
        vendedor->setReadOnly(true);
    }
    // Covers a panel that was built before the company list was available.
    if (CbEmpresa->count() == 0) PreencherEmpresasFiltro();
    CriteriosCliente c;
    // The pointer to member picks the target field, so a new row in CriteriosPainel is read here
    // without further code.
    for (const CriterioPainel &p : CriteriosPainel) c.*p.valor = EdFiltro.value(QLatin1String(p.nome))->text().trimmed();
    // The captions are read from the labels as they stand, so MontarFiltroCliente gets the text
    // the user sees on the panel.
    c.rotuloExtra1 = findChild<QLabel *>(QStringLiteral("LbFtextra1"))->text();
    c.rotuloExtra2 = findChild<QLabel *>(QStringLiteral("LbFtextra2"))->text();
    c.fisica = CkFisica->isChecked();
    c.juridica = CkJuridica->isChecked();
    // The dates go over with their mask separators, so one left empty arrives as "/" or "//".
    c.aniversarioInicio = EdAniversarioInicio->text();
    c.aniversarioFim = EdAniversarioFim->text();
    c.desdeInicio = EdDesdeInicio->text();
    c.desdeFim = EdDesdeFim->text();
    // An empty list does not count as all checked; otherwise a single cleared box makes this
    // false.
    bool todas = CbEmpresa->count() > 0;
    for (int i = 0; i < CbEmpresa->count(); ++i)
        if (CbEmpresa->item(i)->checkState() == Qt::Checked)
            c.empresas << CbEmpresa->item(i)->text();
        else
            todas = false;
    if (Variaveis) {
        c.empresasVisiveis = int(Variaveis->EmpresaVisivel.size());
        c.empresasGrupo = int(Variaveis->EmpresaGrupo.size());
    }
    // Every company of the group checked selects nothing: no company part, so the
    // unfiltered list keeps its cap.
    if (todas && c.empresasVisiveis >= c.empresasGrupo) {
        c.empresas.clear();
        c.empresasVisiveis = c.empresasGrupo;
    }
    const FiltroCliente f = MontarFiltroCliente(c);
    // MontarFiltroCliente can drop the person type choice; the boxes are cleared to show what was
    // really applied.
    if (f.fisicaJuridicaLimpas) {
        CkFisica->setChecked(false);
        CkJuridica->setChecked(false);
    }
    if (!f.erro.isEmpty())
        MostrarMensagem(TextoUsuario(f.erro), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, EdAniversarioFim);
    // Kept in members because the list is rebuilt from several places, such as a click on a column
    // title, and the filter has to outlast the panel.
    CondicaoFiltro = f.condicao;
    DescricaoFiltro = f.descricao;
    BtFiltro->setToolTip(CondicaoFiltro.isEmpty() ? QStringLiteral("Filtrar clientes") : QStringLiteral("Filtro ativo"));
    if (recarregar) {
        ui::CursorEspera();
        // The field is looked up again from the remembered column; if that column has no field
        // now, the previous CampoOrdem stays in use.
        if (sql::Field *campo = m_modelo->fieldAt(ColunaOrdem)) CampoOrdem = campo->FieldName();
        MontaIndice(CampoOrdem);
        ui::CursorNormal();
    }
    // Applying the filter also closes the panel, including when this runs without a reload.
    SaidaFiltrarClick();
    // The current record may be another one after the reload, so these two combos are set from it
    // again. With the list not open there is no record to read.
    if (Cliente->Active()) {
        TipoClienteGourmet->setCurrentText(V(QStringLiteral("tipocli")));
        CbProfissao->setCurrentText(V(QStringLiteral("profissao")));
    }
}

void TCadastroCliente::LimpaCamposClick() {
    PreencherEmpresasFiltro();
    // Read-only edits keep their text, which is how a seller's name set by SigaFiltro survives
    // Limpar and Cancelar. as_const keeps the loop from detaching the Qt container.
    for (QLineEdit *e : std::as_const(EdFiltro))
        if (!e->isReadOnly()) e->clear();
    for (QLineEdit *e : {EdAniversarioInicio, EdAniversarioFim, EdDesdeInicio, EdDesdeFim}) e->clear();
    CkFisica->setChecked(false);
    CkJuridica->setChecked(false);
}

// The panel is emptied first, since SigaFiltro builds the condition from what the edits hold. For
// a user tied to his own name the result is that condition again, not an empty one.
void TCadastroCliente::BtCancelarFiltroClick() {
    LimpaCamposClick();
    CondicaoFiltro.clear();
    // Must be emptied before MontaIndice runs below, or the list would come back with the added
    // columns still in its order.
    OrdemAdicional.clear();
    // False avoids a second reload: MontaIndice below does it once, with both the condition and
    // the order already reset.
    SigaFiltro(false);
    if (sql::Field *campo = m_modelo->fieldAt(ColunaOrdem)) CampoOrdem = campo->FieldName();
    MontaIndice(CampoOrdem);
    SaidaFiltrarClick();
}

// ================================================================ quick search

void TCadastroCliente::MontarPainelPesquisa() {
    PnPesquisar = new QFrame(this);
    PnPesquisar->setObjectName(QStringLiteral("PnPesquisar"));
    PnPesquisar->setFrameShape(QFrame::Box);
    PnPesquisar->setAutoFillBackground(true);
    ui::ColocarSobre(PnPesquisar);
    auto *grade = new QGridLayout(PnPesquisar);
    auto *titulo = new QLabel(QStringLiteral("Pesquisar Cliente"), PnPesquisar);
    titulo->setAlignment(Qt::AlignCenter);
    grade->addWidget(titulo, 0, 0, 1, 2);
    auto edit = [this, grade](const char *nome, const QString &rotulo, const QString &mascara) {
        auto *e = new QLineEdit(PnPesquisar);
        e->setObjectName(QLatin1String(nome));
        if (!mascara.isEmpty()) e->setInputMask(mascara);
        // rowCount() is the next free row: the title takes row 0, so the four edits land on rows 1
        // to 4 and the buttons on row 5.
        const int linha = grade->rowCount();
        grade->addWidget(new QLabel(rotulo, PnPesquisar), linha, 0);
        grade->addWidget(e, linha, 1);
        // textEdited fires for typing only, not for clear() from code. With textChanged, the
        // clearing in BuscaChange would call BuscaChange again for the emptied edits and wipe what
        // the user typed.
        connect(e, &QLineEdit::textEdited, this, [this, e] { BuscaChange(e); });
        return e;
    };
    EdBuscaFantasia = edit("EdBuscaFantasia", QStringLiteral("Nome Fantasia"), QString());
    EdBuscaNome = edit("EdBuscaNome", QStringLiteral("Razão Social"), QString());
    EdBuscaCpf = edit("EdBuscaCpf", QStringLiteral("CPF"), QStringLiteral("999.999.999-99"));
    EdBuscaCnpj = edit("EdBuscaCnpj", QStringLiteral("CNPJ"), QStringLiteral("99999999/9999-99"));
    for (QLineEdit *e : {EdBuscaFantasia, EdBuscaNome, EdBuscaCpf})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(EdBuscaCnpj, &QLineEdit::returnPressed, this, [this] { SemCancelar([this] { SigaPesquisarClick(); }); });
    BtSigaPesquisar = new QPushButton(QStringLiteral("Enter"), PnPesquisar);
    BtSigaPesquisar->setObjectName(QStringLiteral("BtSigaPesquisar"));
    BtSaidaPesquisar = new QPushButton(QStringLiteral("Esc"), PnPesquisar);
    BtSaidaPesquisar->setObjectName(QStringLiteral("BtSaidaPesquisar"));
    const int linha = grade->rowCount();
    grade->addWidget(BtSigaPesquisar, linha, 0);
    grade->addWidget(BtSaidaPesquisar, linha, 1);
    connect(BtSigaPesquisar, &QPushButton::clicked, this, [this] { SemCancelar([this] { SigaPesquisarClick(); }); });
    connect(BtSaidaPesquisar, &QPushButton::clicked, this, [this] { SaidaPesquisarClick(); });
    PnPesquisar->adjustSize();
    PnPesquisar->hide();
}

void TCadastroCliente::PesquisarClick() {
    PnPesquisar->adjustSize();
    MostrarPainel(PnPesquisar, EdBuscaFantasia, width(), height(), true, QString());
}

void TCadastroCliente::SaidaPesquisarClick() {
    PnPesquisar->hide();
    // Keeps the row, which after a search is the customer just found, and goes back to its first
    // column. Without a current row there is nothing to move.
    if (m_modelo->columnCount() > 0 && DbgCliente->currentIndex().isValid())
        DbgCliente->setCurrentIndex(m_modelo->index(DbgCliente->currentIndex().row(), 0));
    DbgCliente->setFocus();
}

// One search edit at a time: typing in one empties the others.
void TCadastroCliente::BuscaChange(QLineEdit *editado) {
    for (QLineEdit *e : {EdBuscaFantasia, EdBuscaNome, EdBuscaCpf, EdBuscaCnpj})
        if (e != editado) e->clear();
}

// Moves the list to the customer asked for; CPF and CNPJ are looked up in the whole table and
// the list moves to that trade name.
void TCadastroCliente::SigaPesquisarClick() {
    // rodou tells "nothing was asked" from "nothing was found": with every edit empty the panel
    // closes without a message.
    bool rodou = false, achou = false;
    auto procurar = [&](const QString &campo, const QString &texto) {
        rodou = true;
        // A partial key is enough and case does not matter, so "mar" can stop at "Maria".
        achou = Cliente->Locate(campo, texto, sql::LocateCaseInsensitive | sql::LocatePartialKey);
    };
    auto documento = [&](const QString &coluna, const QString &texto) {
        // The document has to match in full, with the dots, dash and slash that the mask puts in
        // the text, so it is found only if it is stored in the same layout.
        const QString fantasia =
            PrimeiroValor(QStringLiteral("select fantasia from cliente where ") + coluna + "=" + ColocarAspas(texto));
        rodou = true;
        // An empty name means that no customer has the document, and the list is then not
        // searched, since an empty partial key could match any row. A customer that is in the
        // table but not in the list, for example because of the filter, also counts as not found.
        achou = !fantasia.isEmpty() &&
                Cliente->Locate(QStringLiteral("fantasia"), fantasia, sql::LocateCaseInsensitive | sql::LocatePartialKey);
    };
    // BuscaChange leaves one edit filled, so as a rule one of these four lines runs. If several
    // did, the last would decide both the row and the result.
    if (!EdBuscaFantasia->text().trimmed().isEmpty()) procurar(QStringLiteral("fantasia"), EdBuscaFantasia->text().trimmed());
    if (!EdBuscaNome->text().trimmed().isEmpty()) procurar(QStringLiteral("nome"), EdBuscaNome->text().trimmed().toUpper());
    // An untouched masked edit still returns its separators, "..-" for the CPF and "/-" for the
    // CNPJ, so a text that starts with a separator is taken as empty.
    if (!EdBuscaCpf->text().trimmed().startsWith(QLatin1Char('.'))) documento(QStringLiteral("cpf"), EdBuscaCpf->text());
    if (!EdBuscaCnpj->text().trimmed().startsWith(QLatin1Char('/'))) documento(QStringLiteral("cgc"), EdBuscaCnpj->text());
    // The panel closes before the message, whether or not something was found, and the focus goes
    // back to the list.
    SaidaPesquisarClick();
    if (rodou && !achou)
        MostrarMensagem(TextoUsuario(QStringLiteral(", não foi localizado nada parecido com o que você solicitou na Busca !!!")),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
}

}  // namespace zv
