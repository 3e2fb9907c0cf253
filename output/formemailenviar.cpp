/*
 * Composes and sends one e-mail in a window that also holds the SMTP settings and an address book
 * as panels. CriarEmail and CriarEmailUnico put the body in MemoEmail and open the window, or send
 * at once with mode "N". GravarCorpo writes that body to email.htm for the sending routine.
 * BtEnviarClick runs Enviar, which checks the fields, picks the account and calls EnviarEmail, and
 * a send that worked closes the form. AssimilaConfigEmail loads the settings in the constructor
 * and again after a save; attachments reach the sender through the function left in
 * AnexosFormularioEmail.
 */
#include "output/formemailenviar.h"
#include "platform/sql/entradatipada.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "output/configemail.h"
#include "output/internetenviaremail.h"
#include "output/rotinasimpressao.h"
#include "platform/comum/cp1252.h"
#include "platform/ui/censo.h"
#include "platform/ui/controles.h"
#include "core/avisos.h"
#include "core/funcoesform.h"
#include "platform/ui/trabalho.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QCloseEvent>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextBrowser>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {


// Push buttons in a QDialog become auto-default, and Enter in a text field would then press one of
// them. Here that could send the message halfway through typing.
QPushButton *Botao(const QString &texto, QWidget *pai) {
    auto *b = new QPushButton(texto, pai);
    b->setAutoDefault(false);
    return b;
}

// One whole row at a time and no editing in place, so the current row is the record that the
// transfer buttons act on.
QTableWidget *Grade(QWidget *pai) {
    auto *g = new QTableWidget(pai);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Fills a grid with the rows of a query; the columns keep the query's names unless titles
// are given.
void PreencherGrade(QTableWidget *grade, const QString &sql, const QStringList &titulos) {
    grade->clearContents();
    grade->setRowCount(0);
    QSqlQuery q;
    const bool abriu = AbreSql(q, nullptr, sql);
    // A query that fails still leaves a proper empty grid: the columns are then counted from the
    // titles, so three titles give three headings and no rows, and the query's record is not read.
    const int colunas = abriu ? q.record().count() : int(titulos.size());
    grade->setColumnCount(colunas);
    QStringList cab;
    for (int c = 0; c < colunas; ++c) cab.append(c < titulos.size() ? titulos[c] : q.record().fieldName(c));
    grade->setHorizontalHeaderLabels(cab);
    if (!abriu) return;
    while (q.next()) {
        const int linha = grade->rowCount();
        grade->insertRow(linha);
        for (int c = 0; c < colunas; ++c) grade->setItem(linha, c, new QTableWidgetItem(q.value(c).toString()));
    }
    // Celula reads the current row, so the first record is made current at once. With an empty
    // result there is no current row and Celula gives empty text.
    if (grade->rowCount() > 0) grade->selectRow(0);
}

// No current row, a column beyond the grid or a cell without an item all give empty text, so
// callers only test for an empty string.
QString Celula(QTableWidget *grade, int coluna) {
    const int linha = grade->currentRow();
    if (linha < 0 || coluna >= grade->columnCount()) return {};
    const QTableWidgetItem *item = grade->item(linha, coluna);
    return item ? item->text() : QString();
}

// The files are in Windows-1252, the coding GravarCorpo writes. A missing file gives no lines, the
// same as an empty one.
QStringList LerLinhas(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString texto = DeCp1252(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // The line break that ends the file is not a line of its own: a file with "a" and "b", each
    // followed by CR LF, splits into "a", "b" and an empty piece, and the last one is dropped.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

// One kind of address book entry. In the query, %1 receives the quoted search pattern; the name
// must be the first column and the e-mail the last, because Scroll and the transfer buttons find
// them by those positions.
struct TipoAgendaInfo {
    const char *tipo, *legenda, *sql;
    const char *titulo;  // of the name column
};
// The queries of the address book: the name columns, then the e-mail.
const TipoAgendaInfo TiposAgenda[] = {
    {"cliente", "Nome para pesquisa de Cliente", "select fantasia,email from cliente where fantasia like %1 order by fantasia",
     "Nome Fantasia"},
    {"amigos", "Nome para pesquisa de Parceiro", "select nome,email from amigos where nome like %1 order by nome", "Nome"},
    {"fornec", "Nome para pesquisa de Fornecedor", "select fantasia,email from fornec where fantasia like %1 order by fantasia",
     "Nome Fantasia"},
    {"vendedor", "Nome para pesquisa de Vendedor", "select nome,email from vendedor where nome like %1 order by nome", "Nome"},
    {"clipot", "Nome para pesquisa de Potencial", "select fantasia,email from clipot where fantasia like %1 order by fantasia",
     "Nome Fantasia"},
    {"indica", "Nome para pesquisa de Indicador", "select indicacao,email from indica where Indicacao like %1 order by Indicacao",
     "Indicação"},
    {"contat", "Nome para pesquisa de Contato",
     "select fantasia,contato,email from contat where fantasia like %1 order by fantasia", "Nome Fantasia"},
};

// An unknown or still empty type falls back to the first entry, the clients, so the result is not
// null and can be used without a test.
const TipoAgendaInfo *InfoAgenda(const QString &tipo) {
    for (const auto &t : TiposAgenda)
        if (tipo == QLatin1String(t.tipo)) return &t;
    return &TiposAgenda[0];
}

}  // namespace

// Builds the main panel, then the two panels laid over it, then the connections. FormCreate comes
// last because it fills fields, suggestions and attachments, and needs those widgets to exist.
TFormEmailEnviar::TFormEmailEnviar(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("FormEmailEnviar"));
    setWindowTitle(QStringLiteral("Enviar Email"));

    PnPrincipal = new QFrame(this);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(PnPrincipal);
    auto *g = new QGridLayout(PnPrincipal);
    LbTitulo = new QLabel(QStringLiteral("Enviar Email"), PnPrincipal);
    QFont grande = LbTitulo->font();
    // A font set in pixels has a point size of -1, so it is enlarged in pixels instead. A title of
    // 9 points becomes 13.
    if (grande.pointSize() > 0) grande.setPointSize(grande.pointSize() + 4);
    else grande.setPixelSize(grande.pixelSize() + 6);
    grande.setBold(true);
    LbTitulo->setFont(grande);
    g->addWidget(LbTitulo, 0, 0, 1, 3);
    const auto rotulo = [&](const QString &texto, int linha) {
        g->addWidget(new QLabel(texto, PnPrincipal), linha, 0);
    };
    EdFoco = new QLineEdit(PnPrincipal);
    EdFoco->setReadOnly(true);
    EdDestino = new QLineEdit(PnPrincipal);
    EdCopia = new QLineEdit(PnPrincipal);
    EdAssunto = new QLineEdit(PnPrincipal);
    EdAssinatura = new QLineEdit(PnPrincipal);
    ListaDestino = new QComboBox(PnPrincipal);
    ListaCopia = new QComboBox(PnPrincipal);
    for (QLineEdit *e : {EdFoco, EdDestino, EdCopia, EdAssunto, EdAssinatura}) sql::DefinirTipo(e, sql::TipoEntrada::Texto(0));
    for (QComboBox *c : {ListaDestino, ListaCopia}) {
        // Suggestions: what is picked goes into the destination or the copy, typed there.
        ui::NaoSaoDados(c);
        c->setMinimumWidth(260);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    rotulo(QStringLiteral("Cliente em foco"), 1);
    g->addWidget(EdFoco, 1, 1, 1, 2);
    rotulo(QStringLiteral("Email Principal"), 2);
    g->addWidget(EdDestino, 2, 1);
    g->addWidget(ListaDestino, 2, 2);
    rotulo(QStringLiteral("Cópia"), 3);
    g->addWidget(EdCopia, 3, 1);
    g->addWidget(ListaCopia, 3, 2);
    rotulo(QStringLiteral("Assunto"), 4);
    g->addWidget(EdAssunto, 4, 1, 1, 2);
    rotulo(QStringLiteral("Assinatura"), 5);
    g->addWidget(EdAssinatura, 5, 1, 1, 2);
    rotulo(QStringLiteral("Anexos"), 6);
    lstAnexos = new QListWidget(PnPrincipal);
    lstAnexos->setMaximumHeight(80);
    g->addWidget(lstAnexos, 6, 1);
    auto *anexos = new QVBoxLayout;
    btnIncluirAnexo = Botao(QStringLiteral("Anexar"), PnPrincipal);
    btnExcluirAnexo = Botao(QStringLiteral("Apagar"), PnPrincipal);
    anexos->addWidget(btnIncluirAnexo);
    anexos->addWidget(btnExcluirAnexo);
    anexos->addStretch();
    g->addLayout(anexos, 6, 2);
    WebBrowser1 = new QTextBrowser(PnPrincipal);
    WebBrowser1->setMinimumHeight(160);
    // A preview, not an editor: the body is the report's page or the installation's template.
    WebBrowser1->setPlaceholderText(QStringLiteral("Visualização do corpo do e-mail: a página do relatório ou o "
                                                   "modelo email.htm. O corpo não é digitado aqui."));
    g->addWidget(WebBrowser1, 7, 0, 1, 3);
    g->setRowStretch(7, 1);
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    BtSiga = Botao(QStringLiteral("Enviar"), PnPrincipal);
    BtLista = Botao(QStringLiteral("Lista de Emails"), PnPrincipal);
    BtConfig = Botao(QStringLiteral("Configuração"), PnPrincipal);
    BtSaida = Botao(QStringLiteral("Sair"), PnPrincipal);
    LbStatus = new QLabel(PnPrincipal);
    for (QPushButton *b : {BtSiga, BtLista, BtConfig, BtSaida}) botoes->addWidget(b);
    botoes->addWidget(LbStatus, 1);
    g->addLayout(botoes, 8, 0, 1, 3);

    // Settings panel, laid over the window when opened.
    PnConfig = new ui::ZvPainel(this);
    PnConfig->setFrameShape(QFrame::Box);
    PnConfig->setAutoFillBackground(true);
    auto *gc = new QGridLayout(PnConfig);
    EdServidor = new QLineEdit(PnConfig);
    EdConta = new QLineEdit(PnConfig);
    EdSenha = new QLineEdit(PnConfig);
    EdSenha->setEchoMode(QLineEdit::Password);
    EdPorta = new QLineEdit(PnConfig);
    CbSsl = new QComboBox(PnConfig);
    // What the settings' columns hold; the password is stored sealed, not as typed.
    for (QLineEdit *e : {EdServidor, EdConta}) sql::DefinirTipo(e, sql::TipoEntrada::Texto(60));
    sql::DefinirTipo(EdSenha, sql::TipoEntrada::Texto(0));
    sql::DefinirTipo(EdPorta, sql::TipoEntrada::Inteiro());
    // These texts are also the stored values: GravarClick saves the current text and BtConfigClick
    // looks the saved one up again. Rewording an entry would make settings already saved fall back
    // to the first one.
    CbSsl->addItems({QStringLiteral("Não usar"), QStringLiteral("Implicit (TLS Connection)"),
                     QStringLiteral("Explicit (STARTTLS)")});
    sql::DefinirTipo(CbSsl, sql::TipoEntrada::Lista({CbSsl->itemText(0), CbSsl->itemText(1), CbSsl->itemText(2)}));
    // The settings are kept in the general configuration's row (its first one is what is read).
    const auto configuracao = [] {
        const QString recno = RetornaValorSql(QStringLiteral("select recno from configgeral order by recno limit 1"),
                                              ConexaoPorTipo(QStringLiteral("rede")));
        // The lookup is handed over as a function, so the row is not searched for here. An empty
        // table gives an empty value, not row 0.
        return recno.isEmpty() ? QVariant() : QVariant(recno.toLongLong());
    };
    // EdSenha is left out on purpose: its column holds sealed text, so the password goes through
    // GravarConfigEmail.
    for (const auto &[campo, coluna] : {std::pair<QWidget *, const char *>{EdServidor, "servidor"}, {EdConta, "conta"},
                                        {EdPorta, "emailporta"}, {CbSsl, "emailprotocolossl"}})
        sql::DefinirDestino(campo, {QStringLiteral("configgeral"), QLatin1String(coluna), QStringLiteral("recno"), configuracao});
    const QStringList rotulosConfig{QStringLiteral("Servidor SMTP"), QStringLiteral("Conta"), QStringLiteral("Senha"),
                                    QStringLiteral("Porta"), QStringLiteral("Protocolo SSL")};
    // Labels and fields are matched by position, so both lists must change together. The five of
    // them take rows 0 to 4, and the account note and the buttons sit at fixed rows 5 and 6; a
    // sixth field would need those moved down.
    const QList<QWidget *> camposConfig{EdServidor, EdConta, EdSenha, EdPorta, CbSsl};
    for (int i = 0; i < camposConfig.size(); ++i) {
        gc->addWidget(new QLabel(rotulosConfig[i], PnConfig), i, 0);
        gc->addWidget(camposConfig[i], i, 1);
    }
    EdServidor->setMinimumWidth(280);
    Gravar = Botao(QStringLiteral("Salvar configuração"), PnConfig);
    BtConfigSair = Botao(QStringLiteral("Sair"), PnConfig);
    auto *bc = new QHBoxLayout;
    bc->addWidget(Gravar);
    bc->addWidget(BtConfigSair);
    LbContaEnvio = new QLabel(PnConfig);
    LbContaEnvio->setObjectName(QStringLiteral("LbContaEnvio"));
    LbContaEnvio->setWordWrap(true);
    LbContaEnvio->setMaximumWidth(420);
    gc->addWidget(LbContaEnvio, 5, 0, 1, 2);
    gc->addLayout(bc, 6, 0, 1, 2);
    PnConfig->adjustSize();
    PnConfig->hide();
    ui::ColocarSobre(PnConfig);
    // Settings typed in it are stored by "Salvar configuração" when the user leaves it with "Sim".
    DeclararPainel(PnConfig, [this] { GravarClick(); });

    // Address book panel.
    PnLista = new ui::ZvPainel(this);
    PnLista->setFrameShape(QFrame::Box);
    PnLista->setAutoFillBackground(true);
    auto *gl = new QVBoxLayout(PnLista);
    auto *tituloLista = new QLabel(QStringLiteral("Agenda de E-mails"), PnLista);
    tituloLista->setStyleSheet(QStringLiteral("background: rgb(0,51,102); color: white; font-weight: bold; padding: 3px"));
    gl->addWidget(tituloLista);
    auto *tipos = new QHBoxLayout;
    BtCliente = Botao(QStringLiteral("Cliente"), PnLista);
    BtParceiro = Botao(QStringLiteral("Parceiro"), PnLista);
    BtFornecedor = Botao(QStringLiteral("Fornecedor"), PnLista);
    BtVendedor = Botao(QStringLiteral("Vendedor"), PnLista);
    BtPotencial = Botao(QStringLiteral("Potencial"), PnLista);
    BtIndicador = Botao(QStringLiteral("Indicador"), PnLista);
    for (QPushButton *b : {BtCliente, BtParceiro, BtFornecedor, BtVendedor, BtPotencial, BtIndicador})
        tipos->addWidget(b);
    gl->addLayout(tipos);
    LbPesquisa = new QLabel(QStringLiteral("Nome para pesquisa de Cliente"), PnLista);
    NomePesquisa = new QLineEdit(PnLista);
    ui::NaoSaoDados(NomePesquisa);
    // The message typed in the window has no "Gravar": sending it (GravarDigitados) stores it.
    ui::SaoDadosDe(PnPrincipal);
    gl->addWidget(LbPesquisa);
    gl->addWidget(NomePesquisa);
    DBGrid1 = Grade(PnLista);
    DBGridContatos = Grade(PnLista);
    DBGrid1->setMinimumSize(420, 160);
    DBGridContatos->setMinimumHeight(90);
    gl->addWidget(DBGrid1, 2);
    DbEmail = new QLabel(PnLista);
    gl->addWidget(DbEmail);
    gl->addWidget(new QLabel(QStringLiteral("Contatos do Cliente"), PnLista));
    gl->addWidget(DBGridContatos, 1);
    auto *tr = new QGridLayout;
    Transfere = Botao(QStringLiteral("Email Principal"), PnLista);
    TransfereCopia = Botao(QStringLiteral("Cópia"), PnLista);
    TransfereContato = Botao(QStringLiteral("Contato: Email Principal"), PnLista);
    TransfereContatoCopia = Botao(QStringLiteral("Contato: Cópia"), PnLista);
    Saida = Botao(QStringLiteral("Sair"), PnLista);
    tr->addWidget(Transfere, 0, 0);
    tr->addWidget(TransfereCopia, 0, 1);
    tr->addWidget(TransfereContato, 1, 0);
    tr->addWidget(TransfereContatoCopia, 1, 1);
    tr->addWidget(Saida, 0, 2, 2, 1);
    gl->addLayout(tr);
    PnLista->adjustSize();
    PnLista->hide();
    ui::ColocarSobre(PnLista);

    // Sending lets window events run until the server answers: a second click or the exit waits.
    connect(BtSiga, &QPushButton::clicked, this, ui::EmTrabalho(this, [this] { BtEnviarClick(); }));
    connect(BtConfig, &QPushButton::clicked, this, [this] { BtConfigClick(); });
    connect(Gravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    // textEdited comes only from the user's typing, not from setText, so filling the field in
    // BtConfigClick does not mark the password as changed.
    connect(EdSenha, &QLineEdit::textEdited, this, [this] { SenhaEditada = true; });
    connect(BtConfigSair, &QPushButton::clicked, this, [this] { BtConfigSairClick(); });
    connect(BtLista, &QPushButton::clicked, this, [this] { BtListaClick(); });
    connect(Saida, &QPushButton::clicked, this, [this] { SaidaClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { BtSaidaClick(); });
    // "Sair" answers during a send too: the close waits for the send, which it gives up.
    ui::LivreDuranteTrabalho(BtSaida);
    connect(btnIncluirAnexo, &QPushButton::clicked, this, [this] { btnIncluirAnexoClick(); });
    connect(btnExcluirAnexo, &QPushButton::clicked, this, [this] { btnExcluirAnexoClick(); });
    connect(Transfere, &QPushButton::clicked, this, [this] { TransfereClick(); });
    connect(TransfereCopia, &QPushButton::clicked, this, [this] { TransfereCopiaClick(); });
    connect(TransfereContato, &QPushButton::clicked, this, [this] { TransfereContatoClick(); });
    connect(TransfereContatoCopia, &QPushButton::clicked, this, [this] { TransfereContatoCopiaClick(); });
    // activated comes when the user picks an item, the same one twice included, and not when
    // PreencherSugestoes refills the list. With an index-change signal, filling the list would put
    // an address in the field by itself.
    connect(ListaDestino, &QComboBox::activated, this, [this] { ListaDestinoChange(); });
    connect(ListaCopia, &QComboBox::activated, this, [this] { ListaCopiaChange(); });
    // BtTipoClick clears this field without causing a search here, which is why it runs the search
    // itself afterwards.
    connect(NomePesquisa, &QLineEdit::textEdited, this, [this] { NomePesquisaKeyPress(); });
    // Follows the current row by mouse or keyboard, so the address shown and the contacts belong
    // to the row that would be transferred.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { Scroll(); });
    // The texts are keys of TiposAgenda; a key that is not there would silently search the
    // clients.
    const QList<QPair<QPushButton *, QString>> botoesTipo{{BtCliente, "cliente"}, {BtParceiro, "amigos"},
                                                          {BtFornecedor, "fornec"}, {BtVendedor, "vendedor"},
                                                          {BtPotencial, "clipot"}, {BtIndicador, "indica"}};
    // Each handler keeps its own copy of the type, since the list of buttons is gone once the
    // constructor ends.
    for (const auto &[botao, tipo] : botoesTipo)
        connect(botao, &QPushButton::clicked, this, [this, tipo = tipo] { BtTipoClick(tipo); });

    // The open window's attachments go with every e-mail sent while it is open.
    AnexosFormularioEmail() = [this] {
        QStringList lista;
        for (int i = 0; i < lstAnexos->count(); ++i) lista.append(lstAnexos->item(i)->text());
        return lista;
    };
    FormCreate();
}

TFormEmailEnviar::~TFormEmailEnviar() {
    // The function set by the constructor reads this form's attachment list, so it must not
    // outlive the form.
    AnexosFormularioEmail() = nullptr;
}

// Copies whatever could be read, even on failure, and keeps the reason in ErroConfig. A password
// that cannot be opened on this station is therefore no obstacle to opening the form: Enviar and
// BtConfigClick tell it when it matters.
void TFormEmailEnviar::AssimilaConfigEmail() {
    ConfigEmail c;
    ErroConfig.clear();
    const bool lida = LerConfigEmail(c, ErroConfig);
    Conta = c.conta;
    Senha = c.senha;
    Servidor = c.servidor;
    Porta = c.porta;
    Ssl = c.protocolo;
    // A failed read with neither server nor account means there is nothing to complete, so no port
    // is written. When only the password could not be opened, the other settings are there and the
    // work goes on.
    if (!lida && c.servidor.isEmpty() && c.conta.isEmpty()) return;
    // 25 is the standard SMTP port. An empty port is written back to the table as 25, while one
    // made only of blanks becomes 25 just for this form.
    if (Porta.isEmpty()) ExecutaSql(QStringLiteral("update configgeral set emailporta=") + ColocarAspas(QStringLiteral("25")));
    if (Porta.trimmed().isEmpty()) Porta = QStringLiteral("25");
}

void TFormEmailEnviar::FormCreate() {
    AssimilaConfigEmail();
    // Enviar reads this state too: when settings are missing, an enabled button means the user can
    // fill them in, a disabled one that the supervisor must.
    BtConfig->setEnabled(TipoUsuarioAtual == QLatin1String("SUPERVISOR"));
    EdFoco->setText(ClienteEmail);
    PreencherSugestoes(EdFoco->text());
    const QString pdf = CaminhoSistema(QStringLiteral("pdfrel.pdf"));
    // The report's PDF goes along only when it was asked for and the file is there.
    if (emailenviarpdf && QFileInfo::exists(pdf)) lstAnexos->addItem(pdf);
    if (Variaveis)
        for (const QString &a : Variaveis->MemoEmail)
            if (!a.isEmpty()) lstAnexos->addItem(a);
}

// Offers the addresses related to the client in focus, the same lines in both lists. The client's
// record is tried first, then clipot, then fornec, and the first that serves ends the search, so
// the sources are not mixed.
void TFormEmailEnviar::PreencherSugestoes(const QString &foco) {
    ListaDestino->clear();
    ListaCopia->clear();
    if (foco.isEmpty()) return;
    const auto adicionar = [this](const QString &nome, const QString &rotulo, const QString &email) {
        if (email.isEmpty()) return;
        // EscolhaSugestao takes the address back from between the angle brackets, so every label
        // must end with the opening one and the line with the closing one.
        const QString linha = FormatarPrimeiraMaiuscula(nome) + rotulo + ConverterMinusculas(email) + QStringLiteral(" >");
        ListaDestino->addItem(linha);
        ListaCopia->addItem(linha);
    };
    const auto linhas = [](const QString &sql) {
        QList<QStringList> saida;
        QSqlQuery q;
        if (!AbreSql(q, nullptr, sql)) return saida;
        while (q.next()) {
            QStringList l;
            for (int c = 0; c < q.record().count(); ++c) l.append(q.value(c).toString());
            saida.append(l);
        }
        return saida;
    };
    const QString rEmail = QStringLiteral(" [email principal] < ");
    const QString rIndicador = QStringLiteral(" [Indicador] < ");
    // Columns are used by position: here c[0] is the name, c[1] the e-mail, c[2] the seller and
    // c[3] the indicator. The later queries put the e-mail first.
    const QList<QStringList> cliente =
        linhas(QStringLiteral("select fantasia,email,vendedor,indicacao from cliente where fantasia=") + ColocarAspas(foco));
    // The other sources are tried only for a name that has a client record, so a name without one
    // gets no suggestions.
    if (cliente.isEmpty()) return;
    const QStringList c = cliente.first();
    // A seller is enough: a client without an e-mail of its own still offers the addresses of the
    // seller, the contacts and the indicator.
    if (!c[1].isEmpty() || !c[2].isEmpty()) {
        adicionar(c[0], rEmail, c[1]);
        for (const QStringList &v : linhas(QStringLiteral("select email,nome from vendedor where nome=") + ColocarAspas(c[2])))
            adicionar(v[1], QStringLiteral(" [vendedor cad cliente] < "), v[0]);
        // The client's seller may be registered as a reseller, so the same name is looked up in
        // both tables.
        for (const QStringList &r : linhas(QStringLiteral("select email,fantasia from revenda where fantasia=") + ColocarAspas(c[2])))
            adicionar(r[1], QStringLiteral(" [Revenda] < "), r[0]);
        for (const QStringList &k :
             linhas(QStringLiteral("select email,contato,setor,fantasia from contat where fantasia=") + ColocarAspas(foco)))
            adicionar(k[1] + QStringLiteral(" - ") + k[2], QStringLiteral(" [Contato Cliente] < "), k[0]);
        for (const QStringList &i : linhas(QStringLiteral("select email,indicacao from indica where indicacao=") + ColocarAspas(c[3])))
            adicionar(i[1], rIndicador, i[0]);
        return;
    }
    const QList<QStringList> prospecto =
        linhas(QStringLiteral("select email,vendedor,indicacao,fantasia from clipot where fantasia=") + ColocarAspas(foco));
    // Without an e-mail in the first clipot row, the name is tried as a supplier.
    if (!prospecto.isEmpty() && !prospecto.first()[0].isEmpty()) {
        const QStringList p = prospecto.first();
        adicionar(p[3], rEmail, p[0]);
        for (const QStringList &v : linhas(QStringLiteral("select email,nome from vendedor where nome=") + ColocarAspas(p[1])))
            adicionar(v[1], QStringLiteral(" [vendedor] < "), v[0]);
        for (const QStringList &i : linhas(QStringLiteral("select email,indicacao from indica where indicacao=") + ColocarAspas(p[2])))
            adicionar(i[1], rIndicador, i[0]);
        return;
    }
    for (const QStringList &f : linhas(QStringLiteral("select email,fantasia from fornec where fantasia=") + ColocarAspas(foco)))
        adicionar(f[1], rEmail, f[0]);
}

// A page that cannot be read shows an empty preview, because LerLinhas then gives no lines.
void TFormEmailEnviar::MostrarPagina(const QString &pagina) { MostrarHtml(LerLinhas(pagina).join(QLatin1Char('\n'))); }

void TFormEmailEnviar::MostrarHtml(QString html) {
    // The report's pages are pictures of a whole sheet: shown at their size only their white
    // margin would be seen, so they are fitted to the preview's width.
    const int largura = WebBrowser1->viewport()->width() > 300 ? WebBrowser1->viewport()->width() - 24 : 600;
    // Matches an img tag, in capitals or not, that has no width of its own before the tag ends;
    // pictures that carry a width keep it. In a preview 624 wide each matched picture gets a width
    // of 600. A preview 300 wide or less, as before the window is laid out, uses 600 as well.
    static const QRegularExpression semLargura(QStringLiteral("<img (?![^>]*\\bwidth=)"),
                                                QRegularExpression::CaseInsensitiveOption);
    html.replace(semLargura, QStringLiteral("<img width=\"%1\" ").arg(largura));
    WebBrowser1->setHtml(html);
}

void TFormEmailEnviar::GravarCorpo() {
    // The body becomes the installation's email.htm: the sending routine takes it as the
    // template of an e-mail without pictures.
    QByteArray dados;
    // Written in Windows-1252 with CR LF after each line, which LerLinhas undoes when the preview
    // reads the file back.
    for (const QString &l : MemoEmail) dados += ParaCp1252(l) + "\r\n";
    // A failed write is told but does not stop the form: the preview below then shows the file
    // that was there before, if there is one.
    if (!GravarArquivoAtomico(CaminhoSistema(QStringLiteral("email.htm")), dados))
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não consegui gravar o arquivo email.htm !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
    // When estoque/email.htm exists, the preview shows that file and not the one just written.
    const QString estoque = CaminhoSistema(QStringLiteral("estoque/email.htm"));
    MostrarPagina(QFileInfo::exists(estoque) ? estoque : CaminhoSistema(QStringLiteral("email.htm")));
}

// Takes the paths of two files, the body and the page to preview. With mode "N" it sends at once
// with the account given and opens no window; otherwise it opens the window and returns when the
// user leaves it. ImageFilesMemo must be set before the call, since it decides what is previewed.
void TFormEmailEnviar::CriarEmailUnico(const QString &corpo, const QString &pagina, const QString &modo,
                                       const QString &conta, const QString &senha, const QString &servidor,
                                       const QString &porta, const QString &ssl) {
    MemoEmail = LerLinhas(corpo);
    // Without pictures the send takes the installation's template: that is what is shown.
    if (ImageFilesMemo.isEmpty()) MostrarHtml(MontarHtmlEmail(QString(), 0).join(QLatin1Char('\n')));
    else MostrarPagina(pagina);
    if (modo == QLatin1String("N")) {
        // These replace the company's settings for this form alone, nothing is stored. Enviar
        // still puts the user's own account first when the login set one with its password.
        Conta = conta;
        Senha = senha;
        Servidor = servidor;
        Porta = porta;
        Ssl = ssl;
        // Enviar refuses an empty signature, so the account fills it. The global changes too and
        // keeps this account after the form is gone.
        EdAssinatura->setText(conta);
        AssinaturaEmailUsuarioAtual = conta;
        GravarCorpo();
        // Nothing on this path fills the destination, so EdDestino must already hold one or Enviar
        // refuses the send.
        BtEnviarClick();
        return;
    }
    // Keeps showEvent from running FormShow, whose GravarCorpo would overwrite email.htm and
    // replace the page just put in the preview.
    m_mostrarAoAbrir = false;
    EdAssinatura->setText(AssinaturaEmailUsuarioAtual);
    setWindowTitle(QStringLiteral("Enviar E-mail"));
    EdDestino->setFocus();
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

// Of the parameters only the title, the client and the mode have an effect. The body is put
// together here and reaches email.htm through FormShow when the window appears, so MemoEmail must
// be complete before exec().
void TFormEmailEnviar::CriarEmail(const QString &tabela, const QString &, const QString &, const QString &,
                                  const QString &titulo, const QString &, const QString &cliente,
                                  const QString &modo) {
    Q_UNUSED(tabela);
    if (!cliente.isEmpty()) {
        ClienteEmail = cliente;
        EdFoco->setText(cliente);
        // The constructor filled the suggestions for the previous client in focus, so they are
        // built again.
        PreencherSugestoes(cliente);
    }
    const QString pdf = CaminhoSistema(QStringLiteral("pdfrel.pdf"));
    // This message carries its text in the body. A report's PDF left on disk may have been
    // attached by FormCreate, so both the file and its entry are removed; deleting the item takes
    // it out of the list.
    if (QFile::exists(pdf)) {
        QFile::remove(pdf);
        for (QListWidgetItem *i : lstAnexos->findItems(pdf, Qt::MatchExactly)) delete i;
    }
    MemoEmail = {QStringLiteral("<html>"), QStringLiteral("<head>"),
                 QStringLiteral("<title>") + (titulo.isEmpty() ? QStringLiteral("Nota Simples") : titulo) +
                     QStringLiteral("</title>"),
                 QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"),
                 QStringLiteral("</head>"), QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\">")};
    if (modo == QLatin1String("Direto")) {
        MemoEmail << QStringLiteral("<table border=\"1\" width=\"632\"><tr><td><font face=\"Arial\" size=\"2\"><b>--</b>");
        const QStringList texto = Variaveis ? Variaveis->MemoX : QStringList();
        // The text is escaped so that it shows as written: "a & b" becomes "a &amp; b" and is not
        // read as HTML. Each line gets its own break, as HTML ignores line ends.
        for (const QString &l : texto) MemoEmail << l.toHtmlEscaped() + QStringLiteral("<br>");
        MemoEmail << QStringLiteral("</font></td></tr></table>");
    }
    MemoEmail << QStringLiteral("<table><tr><td><font face=\"Arial\" size=\"1\">Enviado pelo Zelvar</font></td></tr></table>")
              << QStringLiteral("</body>") << QStringLiteral("</html>");
    setWindowTitle(QStringLiteral("Enviar Email"));
    exec();
}

void TFormEmailEnviar::showEvent(QShowEvent *evento) {
    ui::ZvForm::showEvent(evento);
    // Show events also arrive when the window comes back from being minimized, as after
    // btnIncluirAnexoClick. The flag lets FormShow run only once; running again, it would undo a
    // signature typed by the user and write email.htm anew.
    if (m_mostrarAoAbrir) FormShow();
}

void TFormEmailEnviar::FormShow() {
    m_mostrarAoAbrir = false;
    EdAssinatura->setText(AssinaturaEmailUsuarioAtual);
    GravarCorpo();
    EdDestino->setFocus();
}

void TFormEmailEnviar::closeEvent(QCloseEvent *evento) {
    FormClose();
    ui::ZvForm::closeEvent(evento);
}

void TFormEmailEnviar::FormClose() {
    // A close can be asked for more than once, so the work is done the first time only.
    if (m_fechado) return;
    m_fechado = true;
    // FormCreate attaches the files in this list, so leaving them would add them to the next
    // e-mail too.
    if (Variaveis) Variaveis->MemoEmail.clear();
}

// Joins addresses with a semicolon: "a" with "b" gives "a;b", and a field that is empty or holds
// only blanks takes the new address alone.
QString TFormEmailEnviar::AnexarEndereco(const QString &atual, const QString &endereco) {
    const QString t = atual.trimmed();
    return t.isEmpty() ? endereco : t + QLatin1Char(';') + endereco;
}

// Gives the text between the angle brackets of a suggestion line. Without an opening bracket the
// result is empty and the callers change nothing; without a closing one the rest of the line is
// taken.
QString TFormEmailEnviar::EscolhaSugestao(const QString &linha) {
    const int ini = linha.indexOf(QLatin1Char('<'));
    if (ini < 0) return {};
    const int fim = linha.indexOf(QLatin1Char('>'), ini + 1);
    return fim < 0 ? linha.mid(ini + 1) : linha.mid(ini + 1, fim - ini - 1);
}

void TFormEmailEnviar::ListaDestinoChange() {
    const QString e = EscolhaSugestao(ListaDestino->currentText());
    if (e.isEmpty()) return;
    // Done as typing, as in Transferir, since a picked address is something the user entered. It
    // is added after the addresses already there and does not replace them.
    ui::MudarComoDigitado(EdDestino, [&] {
        EdDestino->setText(EdDestino->text().isEmpty() ? e : EdDestino->text() + QLatin1Char(';') + e);
    });
}

void TFormEmailEnviar::ListaCopiaChange() {
    const QString e = EscolhaSugestao(ListaCopia->currentText());
    if (e.isEmpty()) return;
    ui::MudarComoDigitado(EdCopia, [&] {
        EdCopia->setText(EdCopia->text().isEmpty() ? e : EdCopia->text() + QLatin1Char(';') + e);
    });
}

void TFormEmailEnviar::BtEnviarClick() {
    // A refused or failed send leaves the window open with what was typed, for another try.
    if (!Enviar()) return;
    // Sent: nothing typed is left to ask about as the form closes.
    ui::EsquecerDigitado(this);
    close();
}

bool TFormEmailEnviar::GravarDigitados() {
    // The message typed in the window is kept by sending it, as "Enviar" does; a refused send
    // keeps the window with what was typed. The settings panel has its own save.
    if (!ui::HaDigitado(PnPrincipal, true)) return ZvForm::GravarDigitados();
    BtEnviarClick();
    // BtEnviarClick closes the form only after a send that worked, so a closed form is the sign
    // that the message was kept.
    return Fechada();
}

// Checks what can be checked locally first, then asks about a repeated send, and only then
// contacts the server. It gives true only when the message went and the form was not asked to
// close meanwhile; BtEnviarClick closes the form on that answer.
bool TFormEmailEnviar::Enviar() {
    if (EdDestino->text().trimmed().isEmpty()) {
        MostrarMensagem(QStringLiteral("o destino deve ser preenchido !!!"), TituloAtencao, QStringLiteral("ERRO"));
        return false;
    }
    // An empty subject is only warned about: unlike the checks around it, this one does not stop
    // the send.
    if (EdAssunto->text().trimmed().isEmpty())
        MostrarMensagem(QStringLiteral("O Assunto deve ser Preenchido !!!"), TituloAtencao, QStringLiteral("ERRO"));
    if (EdAssinatura->text().isEmpty()) {
        MostrarMensagem(QStringLiteral("Você tem que definir em direitos do usuário o email de retorno em caso do "
                                       "destinatário do email queira retornar [assinatura do email], fale com seu "
                                       "supervisor !!!"),
                        TituloAtencao, QStringLiteral("ERRO"));
        return false;
    }
    // Gives the exact reason why the company's password could not be opened, in place of the
    // general request for settings further down. A user with a password of their own does not need
    // the company's, so the reason is not shown then.
    if (Senha.isEmpty() && !ErroConfig.isEmpty() && SenhaEmailUsuarioAtual.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", ") + ErroConfig + QStringLiteral(" !!!"), TituloAtencao,
                        QStringLiteral("ERRO"));
        return false;
    }
    // The user's own account, when the login set one with its password, goes in place of the
    // company's; an account and a password always go together, never one's with the other's.
    QString conta = Conta, senha = Senha;
    if (!EmailUsuarioAtual.isEmpty() && !SenhaEmailUsuarioAtual.isEmpty()) {
        conta = EmailUsuarioAtual;
        senha = SenhaEmailUsuarioAtual;
    }
    // Server and port come from the company's settings even with the user's own account, so a
    // complete user account is still refused while Servidor is empty.
    if (conta.isEmpty() || senha.isEmpty() || Servidor.isEmpty() ||
        EdAssinatura->text().isEmpty() || Porta.isEmpty()) {
        const QString texto = ApelidoUsuario +
                              QStringLiteral(" você tem que cadastrar os dados da configuração do email [servidor SMTP, "
                                             "conta, porta e senha de acesso ao provedor de email global ou do usuário "
                                             "em direitos] antes de Enviar");
        // Only a supervisor has this button enabled: the settings panel opens under the message.
        // Others are sent to their supervisor.
        if (BtConfig->isEnabled()) {
            BtConfigClick();
            MostrarMensagem(texto + QStringLiteral(" !!!"), TituloAtencao, QStringLiteral("ERRO"));
        } else {
            MostrarMensagem(texto + QStringLiteral(" , fale com seu supervisor !!!"), TituloAtencao, QStringLiteral("ERRO"));
        }
        return false;
    }
    // Asked last, so the question does not come up for a message that the checks above would
    // refuse anyway.
    if (!ConfirmarReenvio()) return false;
    LbStatus->setText(QStringLiteral(" Enviando...."));
    // The form waits under its guard; this window, its own and kept above it, shows the work
    // and lets the user give up a server that does not answer. It is not modal: "Sair" and
    // closing the form stay live and give the send up, then the form closes.
    QProgressDialog andamento(QStringLiteral("Enviando o e-mail para ") + EdDestino->text() + QStringLiteral("..."),
                              QStringLiteral("Desistir"), 0, 0, this, Qt::Tool | Qt::WindowStaysOnTopHint);
    andamento.setObjectName(QStringLiteral("AndamentoEnvio"));
    andamento.setWindowTitle(QStringLiteral("E-mail"));
    andamento.setWindowModality(Qt::NonModal);
    // Qt would otherwise wait some seconds before showing the window, and the way to give up must
    // be there from the start.
    andamento.setMinimumDuration(0);
    andamento.show();
    QString motivo;
    bool talvezEnviado = false;
    const bool enviado = EnviarEmail(ImageFilesMemo, QString(), EdDestino->text(), EdCopia->text(), EdAssunto->text(),
                                     conta, senha, Servidor, Porta, Ssl, QString(), QString(), {},
                                     [this, &andamento] {
                                         // This function runs during the send, and answering true
                                         // gives it up, either by "Desistir" or because the form
                                         // was asked to close. A window hidden without being
                                         // cancelled is shown again, so that the user keeps a way
                                         // out.
                                         if (!andamento.isVisible() && !andamento.wasCanceled()) andamento.show();
                                         return andamento.wasCanceled() || ui::TrabalhoEmCurso::FechamentoPedido(this);
                                     },
                                     &motivo, EdAssinatura->text(), &talvezEnviado);
    andamento.close();
    // Left with "Sair" during the send: whatever question the way off asks next, its Enter must
    // not send it again.
    const bool saiu = ui::TrabalhoEmCurso::FechamentoPedido(this);
    // Remembers how the send ended, for ConfirmarReenvio. A message that may have gone counts as
    // uncertain even when the user also left, because a second copy is the greater risk. A plain
    // failure, such as a refused password, leaves no mark, so the next try goes without a
    // question.
    m_envioAnterior = enviado         ? EnvioAnterior::Nenhum
                      : talvezEnviado ? EnvioAnterior::Incerto
                      : saiu          ? EnvioAnterior::Interrompido
                                      : EnvioAnterior::Nenhum;
    if (ui::TrabalhoEmCurso::FechamentoPedido(this)) return false;  // the form closes once the work ends
    if (!enviado) {
        // What was typed stays, for another try.
        LbStatus->setText(QStringLiteral(" Erro. Envio cancelado. ") + motivo);
        return false;
    }
    LbStatus->setText(QStringLiteral("Envio completado !"));
    // A word that it went, which goes by itself; the form closes.
    MostrarAlerta(QStringLiteral("e-mail enviado para ") + EdDestino->text() + QStringLiteral(" !!!"), 3);
    return true;
}

// Guards against sending the same message twice by accident. It asks only when the last send ended
// uncertain or interrupted, and any answer but "SIM" keeps the mark, so the next try asks again.
bool TFormEmailEnviar::ConfirmarReenvio() {
    if (m_envioAnterior == EnvioAnterior::Nenhum) return true;
    // A plain question: its focus, and so Enter, is on "Não".
    const QString texto =
        m_envioAnterior == EnvioAnterior::Incerto
            ? QStringLiteral("o e-mail anterior pode ter sido enviado, confira com o destinatário antes de enviar de "
                             "novo. Deseja enviar de novo ?")
            : QStringLiteral("o envio anterior deste e-mail foi interrompido. Deseja enviar de novo ?");
    if (MostrarMensagem(ComApelido(texto), TituloAtencao, QStringLiteral("?"), Cor::Vermelho) !=
        QLatin1String("SIM")) {
        LbStatus->setText(QStringLiteral(" Não enviado de novo."));
        return false;
    }
    // The user has decided, so the old mark is cleared; the send that follows sets it anew from
    // its own result.
    m_envioAnterior = EnvioAnterior::Nenhum;
    return true;
}

// Shows the settings as last loaded into the form, so whatever was typed and not saved in an
// earlier opening is gone.
void TFormEmailEnviar::BtConfigClick() {
    EdServidor->setText(Servidor);
    EdConta->setText(Conta);
    EdSenha->setText(Senha);
    // A password this station cannot open stays stored unless one is typed here.
    EdSenha->setPlaceholderText(Senha.isEmpty() && !ErroConfig.isEmpty()
                                    ? QStringLiteral("(gravada; não pode ser aberta nesta estação)")
                                    : QString());
    // Each opening starts with the password unchanged. While this stays false, GravarConfigEmail
    // keeps the stored password, whatever the field shows.
    SenhaEditada = false;
    EdPorta->setText(Porta);
    // The send takes the user's own account when the login set one: the panel says so.
    LbContaEnvio->setText(EmailUsuarioAtual.isEmpty()
                              ? QStringLiteral("Os envios usam esta conta da empresa.")
                              : QStringLiteral("Os envios de ") + ApelidoUsuario + QStringLiteral(" usam a conta ") +
                                    EmailUsuarioAtual +
                                    QStringLiteral(" do usuário (em direitos do usuário), neste servidor; "
                                                   "a conta acima vale para quem não tem conta própria."));
    const int i = CbSsl->findText(Ssl);
    // A stored protocol that is empty or not in the list selects the first entry, "Não usar".
    CbSsl->setCurrentIndex(i < 0 ? 0 : i);
    PnConfig->adjustSize();
    MostrarPainel(PnConfig, EdServidor, width(), height(), true, QString());
}

void TFormEmailEnviar::GravarClick() {
    // The password goes sealed; a failure is told by its reason alone, never with the
    // statement and never into the audit log.
    if (!EdPorta->text().trimmed().isEmpty() && !PortaValida(EdPorta->text())) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a Porta [") + EdPorta->text().trimmed() +
                            QStringLiteral("] não é válida: use um número de 1 a 65535 !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, EdPorta);
        return;
    }
    // The values follow the order of the fields in ConfigEmail: account, password, server, port,
    // protocol. All are strings, so two of them swapped would compile without a warning.
    ConfigEmail c{EdConta->text(), EdSenha->text(), EdServidor->text(), EdPorta->text(), CbSsl->currentText()};
    QString motivo;
    // Without the edited mark, a password that this station cannot open would be lost here: its
    // field is empty, and saving the port alone would store that empty text.
    if (!GravarConfigEmail(c, SenhaEditada, motivo)) {
        if (motivo.isEmpty()) return;  // given up: told already
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não consegui gravar a configuração do email: ") + motivo +
                            QStringLiteral(" !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    // Read back so that the next send uses what is stored and ErroConfig is renewed. A failed save
    // returns before this point and leaves the panel open with what was typed.
    AssimilaConfigEmail();
    PnConfig->hide();
}

void TFormEmailEnviar::BtConfigSairClick() {
    PnConfig->hide();
    EdDestino->setFocus();
}

void TFormEmailEnviar::BtListaClick() {
    PnLista->adjustSize();
    // Its grids would make it taller than the window: the list scrolls inside the window instead.
    const QSize cabe = PnLista->size().boundedTo(size() - QSize(4, 4)).expandedTo(PnLista->minimumSizeHint());
    // In a window of 800 by 600, a panel of 700 by 650 is cut to 700 by 596. It does not go below
    // its minimum size hint, even when that is larger than the window.
    if (cabe != PnLista->size()) PnLista->resize(cabe);
    MostrarPainel(PnLista, NomePesquisa, width(), height(), true, QString());
    // Every opening starts over with the clients and an empty search.
    BtTipoClick(QStringLiteral("cliente"));
}

void TFormEmailEnviar::SaidaClick() {
    PnLista->hide();
    EdDestino->setFocus();
}

void TFormEmailEnviar::BtTipoClick(const QString &tipo) {
    NomePesquisa->clear();
    DBGridContatos->hide();
    // Set before the search, since NomePesquisaKeyPress and Scroll both read the type from here.
    TipoAgenda = tipo;
    LbPesquisa->setText(QString::fromUtf8(InfoAgenda(tipo)->legenda));
    // Only clients have contacts to list; for the other types Scroll leaves this grid alone and it
    // stays hidden.
    if (tipo == QLatin1String("cliente")) DBGridContatos->show();
    NomePesquisaKeyPress();
}

void TFormEmailEnviar::NomePesquisaKeyPress() {
    const TipoAgendaInfo *info = InfoAgenda(TipoAgenda);
    // Typed text is matched as text: the prefix keeps every character the user typed.
    const QString prefixo = NomePesquisa->text().toUpper();
    // Typing "ana" searches for names that begin with ANA, and an empty field lists the whole
    // table. The text is escaped first and the wildcard added after it, so a percent sign typed by
    // the user is not taken as a wildcard.
    const QString sql = QString::fromUtf8(info->sql).arg(ColocarAspas(EscaparLike(prefixo) + QLatin1Char('%')));
    QStringList titulos{QString::fromUtf8(info->titulo)};
    // The contact query has one more column before the e-mail, so it needs one more title to keep
    // "Email" over the last column.
    if (TipoAgenda == QLatin1String("contat")) titulos << QStringLiteral("Contato");
    titulos << QStringLiteral("Email");
    PreencherGrade(DBGrid1, sql, titulos);
    // The address is shown under the grid by Scroll; the hidden column still holds it for Scroll
    // and the transfer buttons.
    DBGrid1->setColumnHidden(DBGrid1->columnCount() - 1, true);
    // A search without rows has no new current row to report, so the address and the contacts of
    // the previous one are cleared by this direct call.
    Scroll();
}

void TFormEmailEnviar::Scroll() {
    DbEmail->setText(Celula(DBGrid1, DBGrid1->columnCount() - 1));
    if (TipoAgenda != QLatin1String("cliente")) return;
    // Contacts are tied to a client by its name, which is the first column of the client query.
    PreencherGrade(DBGridContatos,
                   QStringLiteral("select contato,email,fantasia from contat where fantasia=") +
                       ColocarAspas(Celula(DBGrid1, 0)),
                   {QStringLiteral("Contato"), QStringLiteral("Email"), QStringLiteral("Nome Fantasia")});
}

// Adds the address in the given column of the current row to a field. With no row selected or no
// address in it, the user is told and the field stays as it is.
void TFormEmailEnviar::Transferir(QTableWidget *grade, int colunaEmail, QLineEdit *campo) {
    const QString email = Celula(grade, colunaEmail).trimmed();
    if (email.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não existe email para Transferir !!!"), TituloAtencao,
                        QStringLiteral("ERRO"));
        return;
    }
    // The address taken from the book is the user's typing in the field.
    ui::MudarComoDigitado(campo, [&] { campo->setText(AnexarEndereco(campo->text(), email)); });
}

void TFormEmailEnviar::TransfereClick() { Transferir(DBGrid1, DBGrid1->columnCount() - 1, EdDestino); }
void TFormEmailEnviar::TransfereCopiaClick() { Transferir(DBGrid1, DBGrid1->columnCount() - 1, EdCopia); }
// In the contacts grid the e-mail is column 1, between the contact and the client's name; the main
// grid has it last.
void TFormEmailEnviar::TransfereContatoClick() { Transferir(DBGridContatos, 1, EdDestino); }
void TFormEmailEnviar::TransfereContatoCopiaClick() { Transferir(DBGridContatos, 1, EdCopia); }

void TFormEmailEnviar::btnIncluirAnexoClick() {
    showMinimized();
    const QStringList arquivos = QFileDialog::getOpenFileNames(this, QStringLiteral("Anexar"), CaminhoSistema());
    // A path already in the list is not added a second time, so the same file is not sent twice.
    // Cancelling the choice gives no files and only brings the window back.
    for (const QString &a : arquivos)
        if (lstAnexos->findItems(a, Qt::MatchExactly).isEmpty()) lstAnexos->addItem(a);
    showNormal();
}

// Deleting the item takes it out of the list, and the file itself stays on disk. With nothing
// selected the pointer is null and the delete does nothing.
void TFormEmailEnviar::btnExcluirAnexoClick() { delete lstAnexos->currentItem(); }

void TFormEmailEnviar::BtSaidaClick() { close(); }

// Makes the form available to the rest of the program in two ways: as the service that mails a
// page with its pictures, and by its name in the table of forms.
void InstalarEmail(QHash<QString, std::function<void()>> &formularios) {
    ServicosDeSaida().criarEmailUnico = [](const QString &corpo, const QString &previa, const QStringList &imagens) {
        auto *form = new TFormEmailEnviar;
        form->setAttribute(Qt::WA_DeleteOnClose);
        // Set before CriarEmailUnico, which chooses the preview by whether there are pictures. The
        // empty mode passed below opens the window and does not send at once, and the form frees
        // itself on closing.
        form->ImageFilesMemo = imagens;
        form->CriarEmailUnico(corpo, previa, QString(), QString(), QString(), QString(), QString(), QString());
    };
    // Opened by name, the form takes the same route with fixed files and no pictures, so the
    // preview shows the installation's template and not webxml.htm.
    formularios.insert(QStringLiteral("TFormEmailEnviar"), [] {
        ServicosDeSaida().criarEmailUnico(CaminhoSistema(QStringLiteral("webmail.htm")),
                                          CaminhoSistema(QStringLiteral("webxml.htm")), {});
    });
}

}  // namespace zv
