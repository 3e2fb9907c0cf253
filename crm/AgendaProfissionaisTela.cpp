/*
 * Register window of the professionals: a list on top, and below it tabs with the personal data,
 * the weekly hours and the generated slots. Selecting a row reads it from `dentista` by its
 * `recno` into the fields. An empty `Modo` means browsing; "Inclusão" or "Alteração" unlocks the
 * fields and keeps a row change from reloading them. A save turns the widgets into column and
 * value pairs with Gravadas, inserts or updates, carries a changed name into the slots and reads
 * the list again. Slots are tied to a professional by name, so the slot pages and the generation
 * work only outside an edit, on the name shown.
 */
#include "crm/AgendaProfissionaisTela.h"

#include "core/avisos.h"
#include "core/direitos.h"
#include "core/f3ajudasql.h"
#include "core/listas.h"
#include "core/rede.h"
#include "base/funcoesdata.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "crm/AgendaProfissionais.h"
#include "database/conexaobanco.h"
#include "database/zvdb.h"
#include "platform/comum/eabort.h"
#include "platform/sql/entradatipada.h"
#include "platform/ui/censo.h"
#include "shell/frames.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QTime>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

// The day arrays share one index, 0 for Monday to 6 for Sunday, and the tabs of `Semana` and the
// arrays `Agenda` and `Horario` use it too. These names are joined into SQL text, so they must
// stay fixed table names in this order.
const char *const Tabelas[] = {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"};
// An hours column is named by day, period and suffix: "Seg" + "Man" + "Ini" gives "SegManIni", the
// start of Monday morning. The same string is the widget's object name and the column of
// `dentista`, so changing one entry changes what is read and written.
const char *const Prefixos[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
const char *const NomesDia[] = {"Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado", "Domingo"};
const char *const PeriodosCol[] = {"Man", "Tar", "Noi"};
const char *const NomesPeriodo[] = {"Manhã", "Tarde", "Noite"};
// The position carries the meaning: 0 and 1 are times, 2 is the interval and 3 the chairs. The
// loops over `s` test these numbers directly.
const char *const Sufixos[] = {"Ini", "Fim", "Int", "Cad"};


// Register fields by kind: text, state code, date "dd/mm/yyyy", number with a decimal comma.
void MostrarValor(QWidget *controle, int tipo, const QVariant &valor) {
    if (auto *uf = qobject_cast<QComboBox *>(controle)) {
        const QString codigo = valor.toString();
        // A stored code that the state list lacks is added to it, so the row shows what it holds
        // and a later save does not replace it with another state.
        if (uf->findText(codigo) < 0) uf->addItem(codigo);
        uf->setCurrentIndex(uf->findText(codigo));
        return;
    }
    // The cast rests on `linha` in the constructor, which registers either a combo box or a line
    // edit and nothing else.
    auto *e = static_cast<QLineEdit *>(controle);
    // Kinds 2 and 3 are the date and the number, in the order of the note above, and Campo::Tipo
    // has to keep to them. The number is formatted in the Brazilian way and then loses its
    // thousands points: 1234.5 becomes "1.234,50" and is shown as "1234,50".
    if (valor.isNull()) e->clear();
    else if (tipo == 2) e->setText(valor.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    else if (tipo == 3) e->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor.toDouble(), 'f', 2).remove(QLatin1Char('.')));
    else e->setText(valor.toString());
}

// The way back from MostrarValor: the text of a control becomes the value bound to its column.
// MostrarValor and this function must agree on each kind, or a field that was only displayed would
// count as changed.
QVariant ValorCampo(QWidget *controle, int tipo) {
    if (auto *uf = qobject_cast<QComboBox *>(controle)) return uf->currentText();
    const QString t = static_cast<QLineEdit *>(controle)->text().trimmed();
    if (tipo == 2) {
        // An incomplete or impossible date becomes a null of date type, so the column is emptied
        // instead of receiving odd text.
        const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
    }
    // Points are dropped as thousands separators before the comma becomes the decimal point:
    // "1.234,50" turns into "1234.50" and so 1234.5. Text that is no number, an empty field
    // included, gives 0 and not null.
    if (tipo == 3) return QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return t;
}

// The window deletes itself on closing, and QPointer then turns null by itself. That is how
// EditarDentista knows whether to reuse the open window or create one.
QPointer<TTabelaDentista> Aberta;

}  // namespace

// Picks captions, names of rights and the refusal text by the module name, compared without regard
// to case. The window keeps the result in `Edicao`; EditarDentista calls this on its own because
// it needs the viewing right before any window exists.
EdicaoProfissionais EdicaoAtualProfissionais() {
    EdicaoProfissionais e;
    if (NomeModulo.text().compare(QLatin1String("DENTALZELVAR"), Qt::CaseInsensitive) == 0) {
        // The values are matched by position, so their order must follow the members of
        // EdicaoProfissionais. The closing `true` is `cadeiras`, which turns on the chairs column
        // and the zero checks; the other branch does not set it and relies on the struct's
        // default.
        e = {QStringLiteral("Destista"), QStringLiteral("Destistas"), QStringLiteral("DentistaVer"),
             QStringLiteral("DentistaIncluir"), QStringLiteral("DentistaAlterar"), QStringLiteral("DentistaExcluir"),
             QStringLiteral("CRO"), QStringLiteral(", você não tem direito a ver a tabela de dentistas !!!"), true};
        return e;
    }
    e.um = QStringLiteral("Doutor");
    e.varios = QStringLiteral("Doutores");
    e.ver = QStringLiteral("doutorver");
    e.incluir = QStringLiteral("DoutorIncluir");
    e.alterar = QStringLiteral("DoutorAlterar");
    e.excluir = QStringLiteral("DoutorExcluir");
    e.conselho = NomeModulo.text().toLower().contains(QLatin1String("otica")) ? QStringLiteral("CRM") : QStringLiteral("Doc");
    e.recusaVer = QStringLiteral(", você não tem direito a ver a tabela de médicos !!!");
    return e;
}

// Builds the window in code. The order matters towards the end: the loops that install event
// filters and destinations go over `m_campos` and `Horario`, so both pages must be complete by
// then, and the state lists need their combo boxes to exist.
TTabelaDentista::TTabelaDentista(QWidget *parent) : ui::ZvForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TTabelaDentista"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Read before any widget is made, since headings, labels, the chairs column and the rights
    // below all depend on it.
    Edicao = EdicaoAtualProfissionais();
    auto *raiz = new QVBoxLayout(this);
    auto *botoes = new QHBoxLayout;
    // Takes the member pointer by reference, so one call creates the button, names it and stores
    // it in its member.
    const auto botao = [&](QPushButton *&b, const char *nome, const QString &texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        botoes->addWidget(b);
    };
    botao(Saida, "Saida", QStringLiteral("Sair"));
    botao(Montar, "Montar", QStringLiteral("Montar Agenda"));
    botao(Gravar, "Gravar", QStringLiteral("Gravar"));
    botao(Incluir, "Incluir", QStringLiteral("Incluir"));
    botao(ImEditar, "ImEditar", QStringLiteral("Editar"));
    botao(Cancelar, "Cancelar", QStringLiteral("Cancelar"));
    botao(Excluir, "Excluir", QStringLiteral("Excluir"));
    botao(Imprimir, "Imprimir", QStringLiteral("Imprimir"));
    botao(Pesquisar, "Pesquisar", QStringLiteral("Pesquisar"));
    botoes->addStretch();
    raiz->addLayout(botoes);
    connect(Saida, &QPushButton::clicked, this, &QWidget::close);
    connect(Montar, &QPushButton::clicked, this, &TTabelaDentista::MontarClick);
    connect(Gravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    connect(Incluir, &QPushButton::clicked, this, &TTabelaDentista::IncluirClick);
    connect(ImEditar, &QPushButton::clicked, this, &TTabelaDentista::ImEditarClick);
    connect(Cancelar, &QPushButton::clicked, this, &TTabelaDentista::CancelarClick);
    connect(Excluir, &QPushButton::clicked, this, &TTabelaDentista::ExcluirClick);
    connect(Imprimir, &QPushButton::clicked, this, &TTabelaDentista::ImprimirClick);
    connect(Pesquisar, &QPushButton::clicked, this, &TTabelaDentista::PesquisarClick);

    DbgCliente = new QTableWidget(0, 4, this);
    DbgCliente->setObjectName(QStringLiteral("DbgCliente"));
    DbgCliente->setHorizontalHeaderLabels(
        {QStringLiteral("Registro"), QStringLiteral("Nome"), Edicao.conselho, QStringLiteral("Especialidade [F3]")});
    DbgCliente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgCliente->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgCliente->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgCliente->verticalHeader()->hide();
    DbgCliente->setMinimumHeight(120);
    DbgCliente->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    raiz->addWidget(DbgCliente, 1);
    // While something is being typed, moving in the list must not load another row over it. The
    // signal also fires when only the column changes, so walking along one row reads that row
    // again.
    connect(DbgCliente, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (Modo.isEmpty()) MostrarRegistro(linha);
    });

    Abas = new QTabWidget(this);
    raiz->addWidget(Abas, 2);
    auto *dados = new QWidget(Abas);
    auto *gDados = new QHBoxLayout(dados);
    // Creates the control of one column and adds it to the form. It returns a plain QWidget;
    // callers cast it by the kind they asked for, a combo box for Uf and a line edit for the rest.
    const auto linha = [&](QFormLayout *form, const char *coluna, const QString &rotulo, Campo::Tipo tipo) {
        QWidget *c = nullptr;
        if (tipo == Campo::Uf) {
            auto *uf = new QComboBox(dados);
            uf->setEditable(false);
            c = uf;
        } else {
            auto *e = new QLineEdit(dados);
            if (tipo == Campo::Data) {
                e->setInputMask(QStringLiteral("99/99/9999"));
                sql::DefinirTipo(e, sql::TipoEntrada::Data());
                connect(e, &QLineEdit::editingFinished, this, [this, e] { DataNula(e); });
            }
            c = e;
        }
        c->setObjectName(QLatin1String(coluna));
        form->addRow(rotulo, c);
        // Whatever is registered here is loaded, emptied, locked and saved by the loops over
        // `m_campos` with no further code. The name therefore has to be a real column of
        // `dentista`.
        m_campos.push_back({QLatin1String(coluna), c, tipo});
        return c;
    };
    // A text takes no more than its column holds.
    const auto texto = [&](QFormLayout *form, const char *coluna, const QString &rotulo, int tamanho) {
        auto *e = static_cast<QLineEdit *>(linha(form, coluna, rotulo, Campo::Texto));
        sql::DefinirTipo(e, sql::TipoEntrada::Texto(tamanho));
        return e;
    };
    auto *principal = new QFormLayout;
    Nome = texto(principal, "Nome", QStringLiteral("Nome"), 50);
    sql::DefinirTipo(Nome, sql::TipoEntrada::TextoSem(50, QStringLiteral("'")));  // the save refuses an apostrophe
    Cro = texto(principal, "CRO", Edicao.conselho, 13);
    Especialidade = texto(principal, "Especialidade", QStringLiteral("Especialidade [F3]"), 22);
    sql::DefinirTipo(Especialidade, ConsultaTabela(QStringLiteral("espdente"), QStringLiteral("Descricao")));
    Cpf = texto(principal, "Cpf", QStringLiteral("CPF"), 20);
    Cpf->setInputMask(QStringLiteral("999.999.999-99"));
    sql::DefinirTipo(Cpf, sql::TipoEntrada::Cpf());
    Identidade = texto(principal, "Identidade", QStringLiteral("Identidade"), 20);
    Email = texto(principal, "email", QStringLiteral("E-mail"), 100);
    sql::DefinirTipo(Email, TipoEmailValido(100));
    Nascimento = static_cast<QLineEdit *>(linha(principal, "Nascimento", QStringLiteral("Nascimento"), Campo::Data));
    Comissao = static_cast<QLineEdit *>(linha(principal, "Comissao", QStringLiteral("Comissão %"), Campo::Numero));
    sql::DefinirTipo(Comissao, sql::TipoEntrada::Taxa(4));
    Demissao = static_cast<QLineEdit *>(linha(principal, "Demissao", QStringLiteral("Demissão"), Campo::Data));
    gDados->addLayout(principal, 1);
    // Both address blocks are built by this one function, with column names made of prefix and
    // suffix: "Residencial" + "Cep" gives "ResidencialCep". A suffix added here needs a column for
    // each of the two prefixes.
    const auto endereco = [&](const char *prefixo, const QString &titulo, QLineEdit *&rua, QLineEdit *&bairro,
                              QLineEdit *&cidade, QComboBox *&uf, QLineEdit *&cep, QLineEdit *&fone, QLineEdit *&fax) {
        auto *grupo = new QGroupBox(titulo, dados);
        auto *form = new QFormLayout(grupo);
        const QString p = QLatin1String(prefixo);
        // Returns bytes that live until the end of the statement that uses them. That is long
        // enough for the call they are passed to, but the name must be copied there and not held
        // as a pointer.
        const auto col = [&](const char *sufixo) { return (p + QLatin1String(sufixo)).toLatin1(); };
        rua = texto(form, col("Endereco").constData(), QStringLiteral("Endereço"), 60);
        bairro = texto(form, col("Bairro").constData(), QStringLiteral("Bairro"), 40);
        cidade = texto(form, col("Cidade").constData(), QStringLiteral("Cidade"), 40);
        uf = static_cast<QComboBox *>(linha(form, col("Uf").constData(), QStringLiteral("UF"), Campo::Uf));
        cep = texto(form, col("Cep").constData(), QStringLiteral("CEP"), 10);
        sql::DefinirTipo(cep, sql::TipoEntrada::Cep());
        fone = texto(form, col("Telefone").constData(), QStringLiteral("Telefone"), 40);
        fax = texto(form, col("Fax").constData(), QStringLiteral("Fax"), 40);
        gDados->addWidget(grupo, 1);
    };
    endereco("Residencial", QStringLiteral("Residencial"), ResidencialEndereco, ResidencialBairro, ResidencialCidade,
             ResidencialUf, ResidencialCep, ResidencialTelefone, ResidencialFax);
    endereco("Comercial", QStringLiteral("Comercial"), ComercialEndereco, ComercialBairro, ComercialCidade, ComercialUf,
             ComercialCep, ComercialTelefone, ComercialFax);
    Abas->addTab(dados, QStringLiteral("Dados Complementares"));

    auto *horario = new QWidget(Abas);
    auto *grade = new QGridLayout(horario);
    for (int p = 0; p < 3; ++p)
        grade->addWidget(new QLabel(QLatin1String(NomesPeriodo[p]) +
                                        (Edicao.cadeiras ? QStringLiteral(" (Início, Fim, Int., Cad.)")
                                                         : QStringLiteral(" (Início, Fim, Int.)")),
                                    horario),
                         0, 1 + p * 4, 1, 4);
    // Seven days by three periods by four values. Row 0 holds the period captions and column 0 the
    // day names, which is why the positions below start at 1.
    for (int d = 0; d < 7; ++d) {
        grade->addWidget(new QLabel(QLatin1String(NomesDia[d]), horario), d + 1, 0);
        for (int p = 0; p < 3; ++p)
            for (int s = 0; s < 4; ++s) {
                // For Wednesday afternoon's interval, d = 2, p = 1 and s = 2: the field is named
                // "QuaTarInt" and lands in row 3, column 1 + 4 + 2 = 7.
                auto *c = new QLineEdit(horario);
                c->setObjectName(QLatin1String(Prefixos[d]) + QLatin1String(PeriodosCol[p]) + QLatin1String(Sufixos[s]));
                c->setMaximumWidth(60);
                if (s < 2) {
                    c->setInputMask(QStringLiteral("99:99"));
                    sql::DefinirTipo(c, sql::TipoEntrada::Hora());
                    connect(c, &QLineEdit::editingFinished, this, [this, c] { HoraBranca(c); });
                } else {
                    sql::DefinirTipo(c, sql::TipoEntrada::Inteiro());  // minutes of a slot, chairs
                }
                // Without chairs the field is hidden but still created and stored in `Horario`.
                // The loops that load, lock and save go over the full grid and would meet a null
                // pointer if it were left out.
                if (s == 3) {
                    c->setToolTip(QStringLiteral("Cadeiras"));
                    c->setVisible(Edicao.cadeiras);
                    if (!Edicao.cadeiras) ui::OcultaPorque(c, QStringLiteral("cadeiras só na edição odontológica"));
                }
                Horario[size_t(d)][size_t(p)][size_t(s)] = c;
                grade->addWidget(c, d + 1, 1 + p * 4 + s);
            }
    }
    Abas->addTab(horario, QStringLiteral("Hórario de Atendimento"));

    Semana = new QTabWidget(Abas);
    // One page per weekday, added in the order of `Tabelas`. The tab index is used directly as the
    // day index, so the pages cannot be reordered or made movable on their own.
    for (int d = 0; d < 7; ++d) {
        auto *pagina = new QWidget(Semana);
        auto *v = new QVBoxLayout(pagina);
        auto *lista = new QTableWidget(0, 4, pagina);
        lista->setObjectName(QStringLiteral("Agenda") + QLatin1String(NomesDia[d]));
        lista->setHorizontalHeaderLabels({QStringLiteral("Data e Hora da Consulta"), QStringLiteral("Paciente Marcado"),
                                          QStringLiteral("Quem Gerou"), QStringLiteral("Data Hora Gerou")});
        lista->setEditTriggers(QAbstractItemView::NoEditTriggers);  // slots are read-only here
        lista->setSelectionBehavior(QAbstractItemView::SelectRows);
        lista->verticalHeader()->hide();
        Agenda[size_t(d)] = lista;
        v->addWidget(lista);
        auto *exclui = new QPushButton(QStringLiteral("Excluir"), pagina);
        // The seven buttons share one slot, which finds the day from the current tab and not from
        // the button pressed.
        connect(exclui, &QPushButton::clicked, this, &TTabelaDentista::ExcluirAgenda);
        v->addWidget(exclui, 0, Qt::AlignLeft);
        Semana->addTab(pagina, QLatin1String(NomesDia[d]));
    }
    Abas->addTab(Semana, QStringLiteral("Agenda Total"));
    // Connected only after the pages are added: the first addTab on `Abas` already changes its
    // current tab, at a moment when `Semana` does not exist yet and SemanaChange would use it.
    connect(Abas, &QTabWidget::currentChanged, this, &TTabelaDentista::SemanaChange);
    connect(Semana, &QTabWidget::currentChanged, this, &TTabelaDentista::SemanaChange);

    PnMontar = new QWidget(this);
    PnMontar->setObjectName(QStringLiteral("PnMontar"));
    auto *montar = new QHBoxLayout(PnMontar);
    LbMontar = new QLabel(PnMontar);
    montar->addWidget(LbMontar);
    montar->addWidget(new QLabel(QStringLiteral("Início"), PnMontar));
    MontarInicio = new QLineEdit(PnMontar);
    MontarInicio->setInputMask(QStringLiteral("99/99/9999"));
    montar->addWidget(MontarInicio);
    montar->addWidget(new QLabel(QStringLiteral("Fim"), PnMontar));
    MontarFim = new QLineEdit(PnMontar);
    MontarFim->setInputMask(QStringLiteral("99/99/9999"));
    montar->addWidget(MontarFim);
    auto *siga = new QPushButton(QStringLiteral("Enter"), PnMontar);
    auto *esc = new QPushButton(QStringLiteral("Esc"), PnMontar);
    montar->addWidget(siga);
    montar->addWidget(esc);
    connect(siga, &QPushButton::clicked, this, [this] { SigaMontagemClick(); });
    connect(esc, &QPushButton::clicked, PnMontar, &QWidget::hide);
    PnMontar->hide();
    raiz->addWidget(PnMontar);

    PnPesquisar = new QWidget(this);
    PnPesquisar->setObjectName(QStringLiteral("PnPesquisar"));
    auto *pesquisa = new QHBoxLayout(PnPesquisar);
    pesquisa->addWidget(new QLabel(QStringLiteral("Nome"), PnPesquisar));
    EdCliente = new QLineEdit(PnPesquisar);
    EdCliente->setObjectName(QStringLiteral("EdCliente"));
    // textEdited reports typing only, so the setText inside does not call this again. setText also
    // moves the caret to the end; putting it back lets the user correct letters in the middle of
    // the text.
    connect(EdCliente, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = EdCliente->cursorPosition();
        EdCliente->setText(t.toUpper());
        EdCliente->setCursorPosition(pos);
    });
    pesquisa->addWidget(EdCliente, 1);
    auto *sigaPesquisa = new QPushButton(QStringLiteral("Enter"), PnPesquisar);
    auto *escPesquisa = new QPushButton(QStringLiteral("Esc"), PnPesquisar);
    pesquisa->addWidget(sigaPesquisa);
    pesquisa->addWidget(escPesquisa);
    connect(sigaPesquisa, &QPushButton::clicked, this, &TTabelaDentista::SigaPesquisarClick);
    connect(escPesquisa, &QPushButton::clicked, this, &TTabelaDentista::SaidaPesquisarClick);
    PnPesquisar->hide();
    raiz->addWidget(PnPesquisar);

    PnImprimir = new QWidget(this);
    PnImprimir->setObjectName(QStringLiteral("PnImprimir"));
    auto *imprimir = new QHBoxLayout(PnImprimir);
    auto *tipo = new QGroupBox(QStringLiteral(" Tipo da Impressão "), PnImprimir);
    auto *tipos = new QHBoxLayout(tipo);
    CkAnalitico = new QRadioButton(QStringLiteral("Listagem Analítica de Pacientes"), tipo);
    CkSintetico = new QRadioButton(QStringLiteral("Listagem Sintética de Pacientes"), tipo);
    CkSintetico->setObjectName(QStringLiteral("CkSintetico"));
    // One listing is chosen from the start, so the group is never without an answer, and
    // ImprimirClick has a checked button to give the focus to.
    CkSintetico->setChecked(true);
    tipos->addWidget(CkAnalitico);
    tipos->addWidget(CkSintetico);
    imprimir->addWidget(tipo, 1);
    auto *sigaImprimir = new QPushButton(QStringLiteral("&Siga"), PnImprimir);
    auto *escImprimir = new QPushButton(QStringLiteral("Esc"), PnImprimir);
    imprimir->addWidget(sigaImprimir);
    imprimir->addWidget(escImprimir);
    connect(sigaImprimir, &QPushButton::clicked, this, &TTabelaDentista::SigaImprimirClick);
    connect(escImprimir, &QPushButton::clicked, PnImprimir, &QWidget::hide);
    PnImprimir->hide();
    raiz->addWidget(PnImprimir);

    Status = new QLabel(this);
    raiz->addWidget(Status);
    // All three groups of controls, and the hours after them, pass their keys through eventFilter,
    // which gives Enter, F3 and Esc their meaning in this window.
    DbgCliente->installEventFilter(this);
    EdCliente->installEventFilter(this);
    for (const Campo &c : m_campos) c.controle->installEventFilter(this);
    // Every field is kept in the shown professional's row.
    for (const Gravada &g : Gravadas())
        sql::DefinirDestino(g.controle, {QStringLiteral("dentista"), g.coluna, QStringLiteral("recno"),
                                         [this] { return m_recno ? QVariant(m_recno) : QVariant(); }});
    for (auto &dia : Horario)
        for (auto &periodo : dia)
            for (QLineEdit *c : periodo) c->installEventFilter(this);
    LerEstados();

    // The rights are looked up once, when the window is built, and the state of the button then
    // stands for the right. IncluirClick, ImEditarClick and ExcluirClick test isEnabled() again,
    // because the keyboard can reach the first two without a click on the button.
    Incluir->setEnabled(VerificarDireito(Edicao.incluir, false));
    ImEditar->setEnabled(VerificarDireito(Edicao.alterar, false));
    Excluir->setEnabled(VerificarDireito(Edicao.excluir, false));
    for (QPushButton *b : {Incluir, ImEditar, Excluir})
        if (!b->isEnabled()) b->setToolTip(b->text() + QStringLiteral(" [você não tem direito]"));
    // The window opens in browsing state, with the fields locked; `Modo` is still empty at this
    // point.
    Editavel(false);
    resize(1100, 700);
}

// Entry point of the window. The viewing right is checked before anything is created, and an
// already open window is reused: its list is read again and it is brought to the front.
void TTabelaDentista::EditarDentista() {
    const EdicaoProfissionais edicao = EdicaoAtualProfissionais();
    if (!VerificarDireito(edicao.ver, false)) {
        MostrarMensagem(ApelidoUsuario + edicao.recusaVer, QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        return;
    }
    if (!Aberta) Aberta = new TTabelaDentista(FormPrincipal);
    Aberta->LerLista();
    Aberta->show();
    Aberta->raise();
    Aberta->DbgCliente->setFocus();
}

// Fills both state boxes from the `estado` table. The list starts with an empty code so that a
// state can be left blank; when the connection or the query fails, that blank is all there is, and
// MostrarValor adds the code a row holds when it shows it.
void TTabelaDentista::LerEstados() {
    QStringList codigos{QString()};
    if (Rede() && Rede()->Conectar()) {
        QSqlQuery q(Rede()->BancoSql());
        if (q.exec(QStringLiteral("select codigo from estado order by Codigo")))
            while (q.next()) codigos << q.value(0).toString();
    }
    for (QComboBox *uf : {ResidencialUf, ComercialUf}) {
        uf->clear();
        uf->addItems(codigos);
        sql::DefinirTipo(uf, sql::TipoEntrada::Lista(codigos));
    }
}

// The search and print panels exclude each other: opening one hides the other.
void TTabelaDentista::PesquisarClick() {
    PnImprimir->hide();
    PnPesquisar->show();
    EdCliente->setFocus();
}

// Goes to the first row whose name begins with the typed text, ignoring case. The search starts at
// the top each time, so repeating it finds the same row; an empty text matches the first row, and
// no match leaves the selection where it was. Changing the cell is what loads the record, through
// the list's signal.
void TTabelaDentista::SigaPesquisarClick() {
    const QString procurado = EdCliente->text().trimmed();
    for (int i = 0; i < DbgCliente->rowCount(); ++i)
        if (DbgCliente->item(i, 1) && DbgCliente->item(i, 1)->text().startsWith(procurado, Qt::CaseInsensitive)) {
            DbgCliente->setCurrentCell(i, 1);
            return;
        }
}

void TTabelaDentista::SaidaPesquisarClick() {
    PnPesquisar->hide();
    // A search leaves the current cell in the name column; this puts it back in the first one,
    // where Enter begins its walk through the columns.
    if (DbgCliente->currentRow() >= 0) DbgCliente->setCurrentCell(DbgCliente->currentRow(), 0);
    DbgCliente->setFocus();
}

void TTabelaDentista::ImprimirClick() {
    PnPesquisar->hide();
    PnImprimir->show();
    CkSintetico->setFocus();
}

// Neither listing has a report in this edition: the panel only closes.
void TTabelaDentista::SigaImprimirClick() {
    PnImprimir->hide();
    DbgCliente->setFocus();
}

// Cleans a date when the caret leaves it. A field whose first position is blank counts as not
// filled in and is emptied without a word; anything else must be a real date, so "31/02/2024" or a
// half typed "1 /  /    " brings the message and is then cleared.
void TTabelaDentista::DataNula(QLineEdit *campo) {
    // While browsing, the fields show what is stored, and nothing in them may be refused or
    // emptied.
    if (Modo.isEmpty()) return;
    // displayText keeps the mask's blanks as spaces, whereas text() drops them. The test of the
    // first character below needs the spaces.
    const QString mostrado = campo->displayText();
    if (mostrado.startsWith(QLatin1Char(' '))) {
        campo->clear();
        return;
    }
    if (!QDate::fromString(mostrado, QStringLiteral("dd/MM/yyyy")).isValid()) {
        MostrarMensagem(QStringLiteral("Data Invalida !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"));
        campo->clear();
    }
}

void TTabelaDentista::EspecialidadeF3() {
    // Choosing a speciality is a change, so browsing turns into editing first. The second test is
    // needed because ImEditarClick may decline, for want of the right or of a record, and then
    // leaves `Modo` empty.
    if (Modo.isEmpty()) ImEditarClick();
    if (Modo.isEmpty()) return;
    QString escolhida;
    AbrirF3Sql(QStringLiteral("espdente"), QStringLiteral("rede"), QStringLiteral("Descricao"), QString(), QString(),
               QStringLiteral("Especialidades"), 100, 0, 0, 400, nullptr, QStringLiteral("Descricao"), QString(),
               nullptr, QString(), true, QString(),
               Edicao.cadeiras ? QStringLiteral("especialidadever") : QStringLiteral("especialidadepetver"), QString(), 0,
               escolhida);
    // Nothing chosen leaves the field as it was. The choice is only put in the field; it reaches
    // the table with GravarClick.
    if (!escolhida.isEmpty()) Especialidade->setText(escolhida);
}

// Gives the keys their meaning before the controls see them. Returning true swallows the key, and
// returning false lets the control handle it as usual.
bool TTabelaDentista::eventFilter(QObject *alvo, QEvent *evento) {
    if (evento->type() == QEvent::FocusOut) {
        // A date left half typed gives no editingFinished (its mask is not filled): leaving it
        // must still empty or refuse it.
        for (const Campo &c : m_campos)
            if (c.controle == alvo && c.tipo == Campo::Data)
                if (auto *e = static_cast<QLineEdit *>(c.controle); !e->hasAcceptableInput()) DataNula(e);
    }
    // Other events, the loss of focus just checked among them, continue to the base class, so the
    // control still receives them.
    if (evento->type() != QEvent::KeyPress) return ui::ZvForm::eventFilter(alvo, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // Enter and Esc are swallowed here. A line edit does not use Esc itself, so it would travel up
    // to keyPressEvent, which closes the window while browsing.
    if (alvo == EdCliente) {
        if (enter) SigaPesquisarClick();
        else if (tecla == Qt::Key_Escape) SaidaPesquisarClick();
        return enter || tecla == Qt::Key_Escape;
    }
    // F3 works both in the speciality field and on the list's fourth column, index 3, whose
    // heading announces it.
    if (tecla == Qt::Key_F3 && (alvo == Especialidade || (alvo == DbgCliente && DbgCliente->currentColumn() == 3))) {
        EspecialidadeF3();
        return true;
    }
    // In the list, Enter walks the columns from left to right, and from the last one it goes to
    // the birth date on the first tab. With no current row (-1) it uses row 0.
    if (alvo == DbgCliente) {
        const int ultima = DbgCliente->columnCount() - 1;
        if (enter) {
            if (DbgCliente->currentColumn() < ultima)
                DbgCliente->setCurrentCell(std::max(DbgCliente->currentRow(), 0), DbgCliente->currentColumn() + 1);
            else {
                Abas->setCurrentIndex(0);
                Nascimento->setFocus();
            }
            return true;
        }
        // By default Tab would go on to the next cell of the table. On the last column it leaves
        // the list for the next control instead.
        if (tecla == Qt::Key_Tab && DbgCliente->currentColumn() == ultima) {
            focusNextChild();
            return true;
        }
        return false;
    }
    if (!enter) return false;
    // The e-mail field is where Enter saves instead of moving on. While browsing the key is
    // swallowed with no effect.
    if (alvo == Email) {
        if (!Modo.isEmpty()) GravarClick();
        return true;
    }
    // In the other fields, hours included, Enter moves on as Tab would.
    focusNextChild();
    return true;
}

// Locks or unlocks the fields along with Gravar and Cancelar. It does not touch `Modo`, so callers
// set both, and it leaves Incluir, ImEditar and Excluir alone because their state stands for the
// user's rights. Line edits become read-only, so their text can still be selected; a combo box has
// no such state and is disabled.
void TTabelaDentista::Editavel(bool sim) {
    for (const Campo &c : m_campos) {
        if (auto *e = qobject_cast<QLineEdit *>(c.controle)) e->setReadOnly(!sim);
        else c.controle->setEnabled(sim);
    }
    for (auto &dia : Horario)
        for (auto &periodo : dia)
            for (QLineEdit *c : periodo) c->setReadOnly(!sim);
    Gravar->setEnabled(sim);
    Cancelar->setEnabled(sim);
}

// Lists each column with its control and the value a save would write: the registered fields
// first, then the 7 x 3 x 4 = 84 hours columns. ImEditarClick takes this list before the typing
// and GravarClick after it. Both pass through the same conversions, so an untouched field compares
// equal.
std::vector<TTabelaDentista::Gravada> TTabelaDentista::Gravadas() const {
    std::vector<Gravada> gravadas;
    for (const Campo &c : m_campos) gravadas.push_back({c.coluna, c.controle, ValorCampo(c.controle, c.tipo)});
    for (const auto &dia : Horario)
        for (const auto &periodo : dia)
            for (size_t s = 0; s < 4; ++s) {
                // Empty values differ by position. A time that HoraAceita rejects is written as
                // null, while an empty interval or number of chairs is written as 0. An untouched
                // time mask reads as ":", has no hours and so becomes null.
                const QString t = s < 2 ? HoraAceita(periodo[s]->text()) : periodo[s]->text().trimmed();
                gravadas.push_back({periodo[s]->objectName(), periodo[s],
                                    t.isEmpty() ? (s < 2 ? QVariant() : QVariant(0)) : QVariant(t)});
            }
    return gravadas;
}

// Reads the list anew and keeps the position, not the person: after an insertion the same row may
// hold somebody else. GravarClick therefore looks up the saved row itself afterwards.
void TTabelaDentista::LerLista() {
    const int atual = DbgCliente->currentRow();
    DbgCliente->setRowCount(0);
    QSqlQuery q;
    if (Rede() && Rede()->Conectar()) {
        q = QSqlQuery(Rede()->BancoSql());
        if (q.exec(QStringLiteral("select recno, id_dentista, Nome, CRO, Especialidade from dentista order by nome")))
            while (q.next()) {
                const int linha = DbgCliente->rowCount();
                DbgCliente->insertRow(linha);
                // The first column of the query is `recno`, which is not displayed; cell c takes
                // value c + 1, so cell 0 shows id_dentista.
                for (int c = 0; c < 4; ++c) DbgCliente->setItem(linha, c, new QTableWidgetItem(q.value(c + 1).toString()));
                // The row's key travels hidden in its first cell. MostrarRegistro takes `m_recno`
                // from here, and updates and deletions use that.
                DbgCliente->item(linha, 0)->setData(Qt::UserRole, q.value(0));
            }
    }
    const int n = DbgCliente->rowCount();
    // Zero and one both take the singular, as in "1 Doutor"; from two on it is the plural.
    setWindowTitle(QString::number(n) + QLatin1Char(' ') + (n < 2 ? Edicao.um : Edicao.varios));
    // The old position is brought into the new range: -1 becomes 0, and 9 in a list that now has 9
    // rows becomes 8.
    if (n > 0) DbgCliente->setCurrentCell(std::clamp(atual, 0, n - 1), 0);
    // With an empty list the row is -1, which blanks the fields and sets `m_recno` to 0.
    MostrarRegistro(DbgCliente->currentRow());
}

// Loads one row of the list into all the controls. A `recno` of 0 stands for no record and skips
// the query; that case, a failed read and a row no longer in the table all show empty fields.
void TTabelaDentista::MostrarRegistro(int linha) {
    m_recno = linha >= 0 && DbgCliente->item(linha, 0) ? DbgCliente->item(linha, 0)->data(Qt::UserRole).toInt() : 0;
    QSqlQuery q(Rede() ? Rede()->BancoSql() : QSqlDatabase());
    // All columns are fetched because the fields look up their values by name, from `m_campos` and
    // from the object names of the hours controls. A new field needs no change here.
    q.prepare(QStringLiteral("select * from dentista where recno=?"));
    q.addBindValue(m_recno);
    const bool achou = m_recno && q.exec() && q.next();
    for (const Campo &c : m_campos)
        MostrarValor(c.controle, c.tipo, achou ? q.value(c.coluna) : QVariant());
    for (size_t d = 0; d < 7; ++d)
        for (size_t p = 0; p < 3; ++p)
            for (size_t s = 0; s < 4; ++s) {
                QLineEdit *c = Horario[d][p][s];
                const QVariant v = achou ? q.value(c->objectName()) : QVariant();
                // Null times are shown empty, the others as hours and minutes, the form HoraAceita
                // works on.
                c->setText(s < 2 ? (v.isNull() ? QString() : v.toTime().toString(QStringLiteral("HH:mm"))) : v.toString());
            }
    // Has to come after the fields are filled: the slots are looked up by the text now in `Nome`.
    SemanaChange();
}

// Reads the slots of the weekday whose tab is current, and of that one only; the other tables are
// read when their tab is opened.
void TTabelaDentista::SemanaChange() {
    const int d = Semana->currentIndex();
    if (d < 0 || d > 6) return;
    QTableWidget *lista = Agenda[size_t(d)];
    // Emptied before the tests below, so that leaving early does not keep another professional's
    // slots on the page. During an edit the list stays empty, since the typed name may not yet be
    // the one the slots carry.
    lista->setRowCount(0);
    if (!Rede() || Nome->text().isEmpty() || !Modo.isEmpty()) return;
    QSqlQuery q(Rede()->BancoSql());
    // A table name cannot be a bound parameter, so it comes from the fixed array by index; the
    // name, which is user data, is bound.
    q.prepare(QStringLiteral("select recno, Data, Paciente, QuemGerou, DataHoraGerou from ") + QLatin1String(Tabelas[d]) +
              QStringLiteral(" where Dentista=? order by data"));
    q.addBindValue(Nome->text());
    if (!q.exec()) return;
    while (q.next()) {
        const int linha = lista->rowCount();
        lista->insertRow(linha);
        lista->setItem(linha, 0, new QTableWidgetItem(q.value(1).toDateTime().toString(QStringLiteral("dd/MM/yy HH:mm"))));
        // The slot's key, which ExcluirAgenda reads back to delete this very row.
        lista->item(linha, 0)->setData(Qt::UserRole, q.value(0));
        lista->setItem(linha, 1, new QTableWidgetItem(q.value(2).toString()));
        lista->setItem(linha, 2, new QTableWidgetItem(q.value(3).toString()));
        lista->setItem(linha, 3, new QTableWidgetItem(q.value(4).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
    }
}

// Checks a time when the caret leaves it, and gives false only for a refused end. The field is
// found by comparing pointers, which also gives the start and end it belongs with. With a start of
// 08:00, an end of 08:00 or 07:30 is refused and 12:00 is kept; without a start there is nothing
// to compare with.
bool TTabelaDentista::HoraBranca(QLineEdit *campo) {
    if (Modo.isEmpty()) return true;
    for (auto &dia : Horario)
        for (auto &periodo : dia) {
            if (campo != periodo[0] && campo != periodo[1]) continue;
            const QString aceita = HoraAceita(campo->text());
            // A rejected time is removed from the screen as well, so what is shown agrees with the
            // null Gravadas would write.
            if (aceita.isEmpty()) campo->clear();
            if (campo == periodo[0]) {
                if (aceita.isEmpty()) periodo[1]->clear();  // no start, no end
                return true;
            }
            if (!aceita.isEmpty() && FimNaoPosteriorAoInicio(periodo[0]->text(), aceita)) {
                // The refused end stays typed, the caret back in it.
                try {
                    // An EAbort raised by the message is caught here because this runs from a Qt
                    // signal, and an exception must not pass through Qt's signal handling.
                    MostrarMensagem(ApelidoUsuario + QStringLiteral(", A Hora Fim não Pose ser menor ou igual a Inicial !!!"),
                                    QStringLiteral("Erro"), QStringLiteral("OK"), 0, campo);
                } catch (const EAbort &) {
                }
                return false;
            }
            return true;
        }
    return true;
}

// Starts a new record. `Modo` is set before the fields are emptied, and `m_recno` becomes 0 so the
// fields no longer point at the row shown before. `m_lidos` may still hold values from an earlier
// change; GravarClick does not consult it for an insertion.
void TTabelaDentista::IncluirClick() {
    if (!Incluir->isEnabled()) return;
    Modo = QStringLiteral("Inclusão");
    m_recno = 0;
    m_nomeAntes.clear();
    for (const Campo &c : m_campos) MostrarValor(c.controle, c.tipo, QVariant());
    for (auto &dia : Horario)
        for (auto &periodo : dia)
            for (QLineEdit *c : periodo) c->clear();
    Editavel(true);
    Status->setText(Modo);
    Nome->setFocus();
}

// Starts a change of the record shown. Without the right it says so; without a record it returns
// silently and `Modo` stays empty, which EspecialidadeF3 relies on.
void TTabelaDentista::ImEditarClick() {
    if (!ImEditar->isEnabled()) {
        MostrarMensagem(QStringLiteral(" Você não tem Direito a Alterar este arquivo, operação Abortada !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return;
    }
    if (!m_recno) return;
    Modo = QStringLiteral("Alteração");
    // The name the slots carry at this moment. GravarClick compares it with the saved one to
    // decide whether they must be renamed.
    m_nomeAntes = Nome->text();
    m_lidos.clear();
    // A snapshot of the values before any typing, keyed by column. If just the e-mail is edited
    // afterwards, it is the one column that differs and the one that is updated.
    for (const Gravada &g : Gravadas()) m_lidos.insert(g.coluna, g.valor);
    Editavel(true);
    Status->setText(Modo);
}

// Dropping what was typed must also end the edit, or the fields would stay unlocked with `Modo`
// still set.
void TTabelaDentista::DescartarDigitados() {
    ui::ZvForm::DescartarDigitados();
    if (!Modo.isEmpty()) CancelarClick();
}

// `Modo` is cleared before the record is shown again, because SemanaChange leaves the slots empty
// while an edit is on. Reading the selected row also brings back `m_recno`, which an insertion had
// set to 0.
void TTabelaDentista::CancelarClick() {
    Modo.clear();
    Editavel(false);
    Status->clear();
    MostrarRegistro(DbgCliente->currentRow());
}

// Checks, collects, writes, renames and reloads, in that order. A refusal returns false with
// `Modo` unchanged, so the typed data stays on the screen for correction; true means the
// professional's row is saved.
bool TTabelaDentista::GravarClick() {
    if (Modo.isEmpty() || !Rede() || !Rede()->Conectar()) return false;
    if (!ValidaEmail(Email->text(), false)) {  // it shows its own message
        Abas->setCurrentIndex(0);
        Email->setFocus();
        return false;
    }
    QSqlDatabase banco = Rede()->BancoSql();
    // A speciality typed by its first letters is the one of the table they name.
    const QString nomeada = sql::ValorDaLista(ValoresTabela(Rede(), QStringLiteral("espdente"), QStringLiteral("Descricao")),
                                              Especialidade->text().trimmed());
    const bool especialidade = !nomeada.isEmpty();
    // The completed name is put back in the field because Gravadas, further down, reads its values
    // from the controls.
    if (especialidade) Especialidade->setText(nomeada);
    CampoDentista campo = CampoDentista::Nome;
    const QString mensagem = ConferirDentista(ApelidoUsuario, Nome->text(), especialidade, Cpf->text(), &campo);
    if (!mensagem.isEmpty()) {
        // The caret goes to the field the message is about, its page shown.
        QWidget *recusado = campo == CampoDentista::Especialidade ? Especialidade : campo == CampoDentista::Cpf ? Cpf : Nome;
        try {
            // An EAbort from the message ends here, so the refusal still reaches the `return
            // false` below and no exception leaves a button's signal.
            MostrarMensagem(mensagem, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, recusado);
        } catch (const EAbort &) {
        }
        return false;
    }
    // A CEP or an e-mail not of its form is refused with a word, never stored as something else.
    for (QWidget *conferida : {static_cast<QWidget *>(Email), static_cast<QWidget *>(ResidencialCep),
                               static_cast<QWidget *>(ComercialCep)})
        if (!sql::ConferirEntrada(conferida)) return false;
    const bool inclusao = Modo == QStringLiteral("Inclusão");
    QStringList colunas;
    QVariantList valores;
    for (const Gravada &g : Gravadas()) {
        // A change writes only what was changed here: another station may have changed the rest.
        if (!inclusao && m_lidos.contains(g.coluna) && m_lidos.value(g.coluna) == g.valor) continue;
        // The two lists grow together: value i belongs to column i, for the insertion as well as
        // for the update.
        colunas << g.coluna;
        valores << g.valor;
    }
    bool gravou = false;
    qint64 id = 0;
    if (inclusao) {
        id = IncluirDentista(Rede(), colunas, valores);
        // A negative number means the user has already been told about the lock, so no second
        // message follows. A 0 goes on to the general failure message below.
        if (id < 0) return false;
        gravou = id > 0;
    } else if (colunas.isEmpty()) {
        // With nothing changed there is nothing to write, and an update without columns would not
        // be valid SQL. It counts as saved, so the edit ends normally.
        gravou = true;
    } else {
        QSqlQuery grava(banco);
        // The separator carries the placeholders: Nome and Cpf join to "Nome=?,Cpf", and the piece
        // after it supplies the last "=?". The values are bound by position, so `recno` has to be
        // bound after all of them.
        grava.prepare(QStringLiteral("update dentista set ") + colunas.join(QStringLiteral("=?,")) +
                      QStringLiteral("=? where recno=?"));
        for (const QVariant &v : valores) grava.addBindValue(v);
        grava.addBindValue(m_recno);
        // An update that touches no row still counts as done; what fails is an error or a count Qt
        // reports as -1, meaning it is not known.
        gravou = grava.exec() && grava.numRowsAffected() >= 0;
    }
    if (!gravou) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível gravar o registro."), QStringLiteral("Erro"),
                        QStringLiteral("OK"));
        return false;
    }
    // Trimmed because ValorCampo trims too: this is the name as it was written, and the slots must
    // carry exactly the same one.
    const QString novo = Nome->text().trimmed();
    if (Modo == QStringLiteral("Alteração") && !m_nomeAntes.isEmpty() && m_nomeAntes != novo) {
        MostrarAlerta(QStringLiteral("Alterando Nome do Dentistas nos Agendamentos, Aguarde..."), 0);
        // By now the professional's row is written. If the renaming fails the user is told, but
        // the save stands and the function still returns true.
        const bool ok = RenomearDentista(Rede(), m_nomeAntes, novo);
        MostrarAlerta(QString(), 0);
        if (!ok)
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", o nome não pôde ser trocado em todos os agendamentos."),
                            QStringLiteral("Erro"), QStringLiteral("OK"));
    }
    // Copied first, because LerLista shows a row and thereby overwrites `m_recno`.
    const int recno = m_recno;
    // Has to be cleared before the list is read: with a mode still set, changing rows would not
    // load the record and the slots would stay empty.
    Modo.clear();
    Editavel(false);
    LerLista();
    // The row saved, by its number: another professional may have the same name.
    for (int i = 0; i < DbgCliente->rowCount(); ++i)
        if (inclusao ? DbgCliente->item(i, 0)->text() == QString::number(id)
                     : DbgCliente->item(i, 0)->data(Qt::UserRole).toInt() == recno)
            DbgCliente->setCurrentCell(i, 0);
    Status->setText(QStringLiteral("Gravado"));
    return true;
}

// Goes from the cheap tests to the final one: the right, a record to delete, the user's
// confirmation, then the look-up for slots. Nothing is removed until all of them have passed.
void TTabelaDentista::ExcluirClick() {
    if (!Excluir->isEnabled()) return;
    if (DbgCliente->rowCount() == 0 || !m_recno) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Impossível Excluir, Arquivo Vazio !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return;
    }
    if (MostrarMensagem(ApelidoUsuario + QStringLiteral(", Deseja Excluir este Registro ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?")) != QLatin1String("SIM"))
        return;
    // Slots refer to the professional by name, so deleting the record first would leave them
    // belonging to nobody in the register.
    if (DentistaTemAgenda(Rede(), Nome->text())) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Impossível Excluir, Pois existem dados em Marcação de Agenda, "
                                                        "exclua primeiro estes depois volte e exclua !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return;
    }
    QSqlQuery apaga(Rede()->BancoSql());
    apaga.prepare(QStringLiteral("delete from dentista where recno=?"));
    apaga.addBindValue(m_recno);
    if (!apaga.exec()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível excluir o registro."), QStringLiteral("Erro"),
                        QStringLiteral("OK"));
        return;
    }
    // The list keeps its position, so the next professional takes the place of the deleted one, or
    // the previous one if it was the last row.
    LerLista();
}

// Deletes the selected slot of the weekday on show, after a confirmation. It goes by the slot's
// `recno` alone, so a booked slot is removed in the same way as a free one.
void TTabelaDentista::ExcluirAgenda() {
    const int d = Semana->currentIndex();
    if (d < 0 || d > 6) return;
    QTableWidget *lista = Agenda[size_t(d)];
    const int linha = lista->currentRow();
    if (linha < 0 || !lista->item(linha, 0)) return;
    if (MostrarMensagem(ApelidoUsuario + QStringLiteral(", Deseja Excluir este Registro ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?")) != QLatin1String("SIM"))
        return;
    QSqlQuery apaga(Rede()->BancoSql());
    apaga.prepare(QStringLiteral("delete from ") + QLatin1String(Tabelas[d]) + QStringLiteral(" where recno=?"));
    apaga.addBindValue(lista->item(linha, 0)->data(Qt::UserRole));
    if (!apaga.exec())
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível excluir o registro."), QStringLiteral("Erro"),
                        QStringLiteral("OK"));
    // The page is read again whether or not the deletion worked, so it shows what the table now
    // holds.
    SemanaChange();
}

// Opens the generation panel with today as both start and end, so confirming at once generates a
// single day. The server's date is preferred, and the workstation's is used when there is none.
void TTabelaDentista::MontarClick() {
    const QString hoje = (DataServidor.isValid() ? DataServidor : QDate::currentDate()).toString(QStringLiteral("dd/MM/yyyy"));
    MontarInicio->setText(hoje);
    MontarFim->setText(hoje);
    LbMontar->setText(QStringLiteral("Dentista: ") + Nome->text());
    PnMontar->show();
    MontarInicio->setFocus();
}

// Generates the slots for the typed period. It returns true only when the generation succeeded,
// and the panel stays open in that case.
bool TTabelaDentista::SigaMontagemClick() {
    const QDate inicio = QDate::fromString(MontarInicio->text(), QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(MontarFim->text(), QStringLiteral("dd/MM/yyyy"));
    // When both dates are wrong the message names the start; the end is named only if the start is
    // valid.
    if (!inicio.isValid() || !fim.isValid()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", ") +
                            (inicio.isValid() ? QStringLiteral("a data Fim") : QStringLiteral("a data Início")) +
                            QStringLiteral(" não é uma data válida !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return false;
    }
    // GerarAgenda receives the name and the dates but not the hours on the screen, so the
    // generation is declined while hours may be typed and not yet saved.
    if (Nome->text().trimmed().isEmpty() || !Modo.isEmpty()) return false;
    QString zero;
    // Gets the offending field as the result and the text of the message in `zero`. The panel is
    // hidden and the hours page, tab 1, is brought up first, so the field is visible when the
    // message points to it.
    if (QLineEdit *zerado = IntervaloOuCadeiraZerada(zero)) {
        PnMontar->hide();
        Abas->setCurrentIndex(1);
        try {
            MostrarMensagem(zero, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, zerado);
        } catch (const EAbort &) {
        }
        zerado->setFocus();
        return false;
    }
    if (!GerarAgenda(Rede(), Nome->text(), inicio, fim, ApelidoUsuario)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a geração da agenda falhou."), QStringLiteral("Erro"),
                        QStringLiteral("OK"));
        return false;
    }
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", Geração de Agenda realizada com Sucesso !!!"),
                    QStringLiteral("Sucesso"), QStringLiteral("OK"));
    // The generation replaced the free slots of the period, so the rows on the page may be gone
    // and have to be read again.
    SemanaChange();
    DbgCliente->setFocus();
    return true;
}

// Looks for a period in use whose interval or number of chairs is zero, and returns that field or
// null. Editions without chairs skip the check altogether; there GerarAgenda's own minimums apply,
// 1 minute and 1 chair.
QLineEdit *TTabelaDentista::IntervaloOuCadeiraZerada(QString &mensagem) const {
    if (!Edicao.cadeiras) return nullptr;
    static const char *const DiasIntervalo[] = {"segunda", "terça", "quarta", "quinta", "sexta", "sabado", "domingo"};
    static const char *const PeriodosIntervalo[] = {"manhã", "tarde", "noite"};
    static const char *const DiasCadeiras[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sabado", "Domingo"};
    // Morning Monday..Sunday, afternoon, night: the intervals first, then the chairs; the last
    // zero found is the one told.
    QLineEdit *zerado = nullptr;
    for (size_t s : {size_t(2), size_t(3)})
        for (size_t p = 0; p < 3; ++p)
            for (size_t d = 0; d < 7; ++d) {
                const auto &periodo = Horario[d][p];
                // A period without an accepted start is not in use and is passed over. toInt gives
                // 0 for blank or unreadable text, so a start of 08:00 with an empty interval is
                // reported just like one with "0".
                if (HoraAceita(periodo[0]->text()).isEmpty() || periodo[s]->text().trimmed().toInt() != 0) continue;
                zerado = periodo[s];
                mensagem = s == 2 ? ApelidoUsuario + QStringLiteral(" intervalo ") + QString::fromUtf8(DiasIntervalo[d]) +
                                        QLatin1Char(' ') + QString::fromUtf8(PeriodosIntervalo[p]) +
                                        QStringLiteral(" não pode ser igual a Zero.")
                                  : ApelidoUsuario + QStringLiteral(" Quantidade de Cadeiras de ") +
                                        QString::fromUtf8(DiasCadeiras[d]) + QLatin1Char(' ') + QString::fromUtf8(NomesPeriodo[p]) +
                                        QStringLiteral(" não pode ser igual a Zero.");
            }
    return zerado;
}

// Esc closes one layer at a time: first the print and generation panels, then, while browsing, the
// window itself. During an edit it asks about typed data, and does nothing if there is none. The
// search box handles its own Esc in eventFilter.
void TTabelaDentista::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        if (PnImprimir->isVisible() || PnMontar->isVisible()) {
            PnImprimir->hide();
            PnMontar->hide();
            return;
        }
        if (Modo.isEmpty()) close();
        // A row being typed stays; what is typed is asked about, and dropped on "Não".
        else if (DadosDigitados()) {
            try {
                // An EAbort from the question is caught, since an exception must not leave an
                // event handler, and the window stays open.
                ResolverDigitados();
            } catch (const EAbort &) {
            }
        }
        return;
    }
    // The Insert key does the same as the button; IncluirClick checks the right itself, so only
    // visibility is tested here.
    if (e->key() == Qt::Key_Insert && Incluir->isVisible()) {
        IncluirClick();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace zv
