/*
 * Runs a phone book dialog over seven tables, one per source button, which lists names on the left
 * and the details of the current row on the right. FormShow reads the user's rights and picks a
 * first source. Escolher then adapts the fields and tabs to that table, Abrir reads its records
 * into m_linhas, and MostrarLinha copies the current one to the fields. Row n of DbgLista must
 * stay record n of m_linhas, because showing, saving and deleting find the record by the list's
 * current row. While m_carregando is set, changes made by the code itself are not taken for the
 * user's.
 */
#include "partners/AgendaTelefone.h"
#include "core/listas.h"
#include "platform/ui/censo.h"
#include "platform/sql/entradatipada.h"

#include "core/direitos.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "partners/CadCliente.h"
#include "database/zvdb.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtSql/QSqlError>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

constexpr int TamanhoNome = 40;  // amigos.Nome

// The name cell's editor stops at the column's length.
class NomeNaLista : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The stock delegate gives a line edit for text cells, and only that kind takes a length
    // limit. An editor of another kind is returned untouched.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (auto *linha = qobject_cast<QLineEdit *>(editor)) linha->setMaxLength(TamanhoNome);
        return editor;
    }
};

// One row describes one source. `palavra` is what Tabela receives, `tabela` is the name used in
// SQL, `colunaNome` fills the list and `contato` is the column behind the tenth field (empty for
// indica, which has none). `botao` and `titulo` may hold accents and are read with fromUtf8, while
// the other strings are plain ASCII.
struct DadosFonte {
    const char *botao, *palavra, *tabela, *sql, *colunaNome, *contato, *titulo;
};
// In the order of TAgenda::Fonte.
const DadosFonte DadosFontes[] = {
    {"&Cliente", "cliente", "cliente", "select * from cliente order by fantasia limit 0,50", "Fantasia", "Apelido",
     " Clientes"},
    {"&Fornecedor", "fornec", "fornec", "select * from fornec order by fantasia limit 0,50", "Fantasia", "Contato",
     " Fornecedores"},
    {"F&uncionarios", "vendedor", "vendedor", "select * from vendedor order by nome", "Nome", "Apelido",
     "  Funcionários"},
    {"Parceiros", "amigo", "amigos", "select * from amigos order by nome", "Nome", "Nascimento", " Parceiros"},
    {"&Potencial", "clipot", "clipot", "select * from clipot order by fantasia limit 0,50", "Fantasia", "Apelido",
     " Clientes Potenciais"},
    {"&Indicador", "indicador", "indica", "select * from indica order by Indicacao", "Indicacao", "",
     " Parceiro Indicador"},
    {"Revendas", "revenda", "revenda", "select * from revenda order by fantasia", "Fantasia", "Contato", "  Revenda"},
};
// Positions matter: Escolher and GravarClick treat index 2 (Fax) and 6 (UF) specially for
// employees, and index 9 of Campos, one past this array, is the contact field. Reordering the
// names means changing those numbers too.
const char *const ColunasDados[] = {"FoneComercial", "FoneResidencial", "Fax", "Endereco", "Bairro",
                                    "Cidade",        "UF",              "CEP", "Email"};
// Parallel to ColunasDados: caption i belongs to column i.
const char *const RotulosDados[] = {"Fone Comercial", "Fone Residencial", "Fax", "Endereço", "Bairro",
                                    "Cidade",         "UF",               "Cep", "Email"};


// The seven tables do not share all columns, so one that is missing gives an invalid value, which
// Texto shows as blank. The lookup ignores case, so "Fantasia" also finds a column named
// "fantasia".
QVariant Valor(const QSqlRecord &r, const QString &coluna) {
    const int i = r.indexOf(coluna);
    return i < 0 ? QVariant() : r.value(i);
}

// Dates are written as dd/MM/yyyy, the same format GravarClick parses for a partner's birthday, so
// the two must change together. A date with time loses its time here.
QString Texto(const QVariant &v) {
    if (v.isNull()) return QString();
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    return TextoValorSql(v);
}

}  // namespace

// Only builds and connects the widgets; no record is read until FormShow or a source button calls
// Escolher. The form deletes itself when closed, so a pointer to it must not be used after that.
TAgenda::TAgenda(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("TAgenda"));
    setWindowTitle(QStringLiteral("Agenda "));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(DadosFontes[i].botao), this);
        b->setObjectName(QStringLiteral("BtFonte%1").arg(i));
        // Buttons in a dialog are auto-default unless told otherwise, and Enter in a field could
        // then press one of them.
        b->setAutoDefault(false);
        // Another source drops the row shown: a phone typed there is asked about first.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (ResolverDigitados()) Escolher(Fonte(i));
        });
        barra->addWidget(b);
        Fontes[size_t(i)] = b;
    }
    raiz->addLayout(barra);

    auto *pesquisa = new QFormLayout;
    NomePesquisa = new QLineEdit(this);
    NomePesquisa->setObjectName(QStringLiteral("NomePesquisa"));
    // textEdited comes only from the user's typing, so the setText below does not call this again.
    // setText sends the cursor to the end, hence the saved position: an "a" typed after "JO" in
    // "JOO" gives "JOAO" with the cursor still at 3.
    connect(NomePesquisa, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = NomePesquisa->cursorPosition();
        NomePesquisa->setText(t.toUpper());
        NomePesquisa->setCursorPosition(pos);
        Pesquisar(NomePesquisa->text());
    });
    pesquisa->addRow(QStringLiteral(" Nome para Pesquisa:"), NomePesquisa);
    raiz->addLayout(pesquisa);

    auto *corpo = new QHBoxLayout;
    DbgLista = new QTableWidget(0, 1, this);
    DbgLista->setObjectName(QStringLiteral("DbgLista"));
    DbgLista->setHorizontalHeaderLabels({QStringLiteral("Nome")});
    DbgLista->horizontalHeader()->setStretchLastSection(true);
    DbgLista->verticalHeader()->hide();
    DbgLista->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgLista->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgLista->setMinimumWidth(260);
    DbgLista->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: yellow; color: black; }"));
    // Also fires while the list is being rebuilt; MostrarLinha ignores those calls through
    // m_carregando.
    connect(DbgLista, &QTableWidget::currentCellChanged, this, [this] { MostrarLinha(); });
    // A partner's name is typed in the list: no more than its column keeps.
    DbgLista->setItemDelegate(new NomeNaLista(DbgLista));
    ui::EspecieEntrada nomes;
    nomes.especie = ui::Especie::Grade;
    nomes.colunas << QStringLiteral("Nome: ") + ui::DescreverEspecie({.especie = ui::Especie::Texto, .tamanho = TamanhoNome});
    ui::DefinirEspecie(DbgLista, nomes);
    corpo->addWidget(DbgLista, 1);

    Paginas = new QTabWidget(this);
    PgDados = new QWidget(Paginas);
    auto *dados = new QFormLayout(PgDados);
    // Nine fields are tied to fixed columns. The tenth changes column with the source, so it has a
    // neutral object name and gets its row after the loop, with a label whose text can be changed.
    for (int i = 0; i < 10; ++i) {
        auto *e = new QLineEdit(PgDados);
        e->setObjectName(i < 9 ? QLatin1String(ColunasDados[i]) : QStringLiteral("EdContato"));
        if (i < 9) dados->addRow(QString::fromUtf8(RotulosDados[i]), e);
        Campos[size_t(i)] = e;
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (!m_carregando && !PodeEditar()) MostrarLinha();  // the refused edit is dropped
        });
        // Lets eventFilter handle Esc, Tab and Enter in these fields as well.
        e->installEventFilter(this);
    }
    LbContato = new QLabel(QStringLiteral("Contato"), PgDados);
    dados->addRow(LbContato, Campos[9]);
    Paginas->addTab(PgDados, QStringLiteral("Dados Cadastrais"));
    PgContato = new QWidget(Paginas);
    auto *vContato = new QVBoxLayout(PgContato);
    DbgContato = new QTableWidget(0, 0, PgContato);
    DbgContato->setObjectName(QStringLiteral("DbgContato"));
    DbgContato->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgContato->verticalHeader()->hide();
    DbgContato->setStyleSheet(QStringLiteral("QHeaderView::section { background: maroon; color: white; }"));
    vContato->addWidget(DbgContato);
    Paginas->addTab(PgContato, QStringLiteral("Contato Comercial"));
    PgIndicador = new QWidget(Paginas);
    auto *fIndica = new QFormLayout(PgIndicador);
    const char *const rotulosIndica[] = {"Nome", "Telefone", "Email", "Aniversário Mês / Ano"};
    for (int i = 0; i < 4; ++i) {
        auto *e = new QLineEdit(PgIndicador);
        e->setReadOnly(true);
        Indica[size_t(i)] = e;
        fIndica->addRow(QString::fromUtf8(rotulosIndica[i]), e);
    }
    // The form layout made this label itself in addRow, so it can only be fetched after the row
    // exists. Escolher hides it together with its field.
    LbIndicaNome = qobject_cast<QLabel *>(fIndica->labelForField(Indica[0]));
    for (QLineEdit *e : Indica) sql::DefinirTipo(e, sql::TipoEntrada::Texto(0));
    Paginas->addTab(PgIndicador, QStringLiteral("Indicador"));
    corpo->addWidget(Paginas, 2);
    raiz->addLayout(corpo, 1);

    auto *email = new QHBoxLayout;
    email->addWidget(new QLabel(QStringLiteral("A quem pertence esse email ?"), this));
    EdEmail = new QLineEdit(this);
    EdEmail->setObjectName(QStringLiteral("EdEmail"));
    ui::NaoSaoDados(EdEmail);  // whose address it is: a search
    email->addWidget(EdEmail, 1);
    BtSiga = new QPushButton(QStringLiteral("Siga"), this);
    email->addWidget(BtSiga);
    raiz->addLayout(email);

    auto *acoes = new QHBoxLayout;
    Gravar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtIncluir = new QPushButton(QStringLiteral("&Incluir"), this);
    BtExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    Saida = new QPushButton(QStringLiteral("( Esc )"), this);
    acoes->addStretch();
    for (QPushButton *b : {Gravar, BtIncluir, BtExcluir, Saida, BtSiga}) b->setAutoDefault(false);
    for (QPushButton *b : {Gravar, BtIncluir, BtExcluir, Saida}) acoes->addWidget(b);
    raiz->addLayout(acoes);
    connect(Gravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    connect(BtIncluir, &QPushButton::clicked, this, &TAgenda::BtIncluirClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TAgenda::BtExcluirClick);
    connect(Saida, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtSiga, &QPushButton::clicked, this, &TAgenda::BtSigaClick);
    for (QWidget *w : {static_cast<QWidget *>(NomePesquisa), static_cast<QWidget *>(EdEmail),
                       static_cast<QWidget *>(DbgLista)})
        w->installEventFilter(this);
    // Another name is another record: what is typed for the one shown is asked about first.
    ui::PerguntarAoSairDaLinha(DbgLista);
    // Until a source is chosen only the registration tab shows; Escolher sets all three.
    Paginas->setTabVisible(1, false);
    Paginas->setTabVisible(2, false);
    resize(900, 480);
}

// Rights to change are kept in the m_pode members and tested later by PodeEditar, while rights to
// see disable the source button at once. The first enabled source in the order below is opened
// directly, without ResolverDigitados.
void TAgenda::FormShow() {
    m_podeVendedor = VerificarDireito(QStringLiteral("VendedorAlterar"), false);
    m_podeCliente = VerificarDireito(QStringLiteral("AeiAlterarCliente"), false);
    m_podeFornec = VerificarDireito(QStringLiteral("AeiAlterarFornec"), false);
    Fontes[size_t(Cliente)]->setEnabled(VerificarDireito(QStringLiteral("AeiVerCliente"), false));
    Fontes[size_t(Revenda)]->setEnabled(VerificarDireito(QStringLiteral("revendaver"), false));
    Fontes[size_t(Fornecedor)]->setEnabled(VerificarDireito(QStringLiteral("FornecedorVer"), false));
    if (Fontes[size_t(Cliente)]->isEnabled()) Escolher(Cliente);
    else if (Fontes[size_t(Fornecedor)]->isEnabled()) Escolher(Fornecedor);
    else if (Fontes[size_t(Vendedor)]->isEnabled()) Escolher(Vendedor);
    else Escolher(Amigo);
    // Centred across the screen but 45 pixels below the vertical centre: on a screen 1080 high, a
    // form 480 high goes to (1080 + 90 - 480) / 2 = 345 instead of 300.
    if (QScreen *s = QGuiApplication::primaryScreen())
        move((s->geometry().width() - width()) / 2, (s->geometry().height() + 90 - height()) / 2);
    NomePesquisa->setFocus();
}

// Depends on m_fonte. For Indicador the name is empty, no column matches it, and the value reads
// as blank.
QString TAgenda::ColunaContato() const { return QLatin1String(DadosFontes[m_fonte].contato); }

// Does not ask about typed values, so a caller that may have some must call ResolverDigitados
// first. m_fonte is set before anything else because ColunaContato, Abrir and MostrarLinha all
// read it.
void TAgenda::Escolher(Fonte fonte) {
    m_fonte = fonte;
    Tabela = QLatin1String(DadosFontes[fonte].palavra);
    // The fields take what the chosen table's columns hold (a partner's birthday is a date).
    const QHash<QString, sql::TipoEntrada> colunas = TiposDaTabela(QLatin1String(DadosFontes[fonte].tabela));
    for (int i = 0; i < 10; ++i) {
        const QString coluna = i < 9 ? QLatin1String(ColunasDados[i]) : ColunaContato();
        // The lookup key is in lower case, so "FoneComercial" is searched as "fonecomercial". A
        // column the table lacks falls back to plain text.
        sql::DefinirTipo(Campos[size_t(i)], colunas.value(coluna.toLower(), sql::TipoEntrada::Texto(0)));
        // Where the save writes it (a seller's two own columns it leaves alone).
        const bool gravada = fonte != Vendedor || (i != 2 && i != 6);
        // The table name is left empty for an employee's Fax and UF, matching the columns
        // GravarClick skips. The function passed last reads the record number of the row current
        // when it is called, so it follows the cursor and need not be set again for each row.
        sql::DefinirDestino(Campos[size_t(i)],
                            {gravada ? QLatin1String(DadosFontes[fonte].tabela) : QString(), coluna, QStringLiteral("recno"),
                             [this] {
                                 const int l = DbgLista->currentRow();
                                 return l >= 0 && size_t(l) < m_linhas.size() ? Valor(m_linhas[size_t(l)], QStringLiteral("recno"))
                                                                              : QVariant();
                             }});
    }
    // Customers get all three tabs, Indicador only the third, and the other sources only the
    // first.
    Paginas->setTabVisible(0, fonte != Indicador);
    Paginas->setTabVisible(1, fonte == Cliente);
    Paginas->setTabVisible(2, fonte == Cliente || fonte == Indicador);
    Paginas->setCurrentIndex(fonte == Indicador ? 2 : 0);
    // For Indicador the name already stands in the list, so its field and caption are hidden.
    LbIndicaNome->setVisible(fonte != Indicador);
    Indica[0]->setVisible(fonte != Indicador);
    // Only partners are added, deleted and named in the list.
    const bool amigo = fonte == Amigo;
    BtIncluir->setVisible(amigo);
    BtExcluir->setVisible(amigo);
    BtIncluir->setEnabled(amigo);
    BtExcluir->setEnabled(amigo);
    DbgLista->setEditTriggers(amigo ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    LbContato->setText(amigo ? QStringLiteral("Nascimento") : QStringLiteral("Contato"));
    // Employees have no fax nor state: the whole row goes, its caption with its field.
    if (auto *dados = qobject_cast<QFormLayout *>(PgDados->layout()))
        for (int i : {2, 6}) dados->setRowVisible(Campos[size_t(i)], fonte != Vendedor);
    // Comes after the fields are set up, because Abrir ends by filling them for the new source.
    Abrir(QLatin1String(DadosFontes[fonte].sql));
    setWindowTitle(QString::fromUtf8(DadosFontes[fonte].titulo));
    NomePesquisa->setFocus();
}

// Replaces the whole list. `valores` are bound in order to the question marks of `sql`. If the
// connection or the query fails, the list ends up empty and does not keep the rows of the previous
// source. Whole records are kept, so moving through the list needs no new query for the main
// fields.
void TAgenda::Abrir(const QString &sql, const QVariantList &valores) {
    m_linhas.clear();
    if (Rede() && Rede()->Conectar()) {
        QSqlQuery q(Rede()->BancoSql());
        q.prepare(sql);
        for (const QVariant &v : valores) q.addBindValue(v);
        if (q.exec())
            while (q.next()) m_linhas.push_back(q.record());
    }
    // Emptying and refilling the table can move the current cell, and MostrarLinha would then run
    // on a half-built list.
    m_carregando = true;
    DbgLista->setRowCount(0);
    DbgLista->setRowCount(int(m_linhas.size()));
    const QString coluna = QLatin1String(DadosFontes[m_fonte].colunaNome);
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        auto *item = new QTableWidgetItem(Texto(Valor(m_linhas[size_t(i)], coluna)));
        // Rows with an even record number are light blue.
        if (Valor(m_linhas[size_t(i)], QStringLiteral("recno")).toInt() % 2 == 0) item->setBackground(QColor(0xDF, 0xEF, 0xFF));
        DbgLista->setItem(i, 0, item);
    }
    m_carregando = false;
    if (!m_linhas.empty()) DbgLista->setCurrentCell(0, 0);
    // An empty list signals no change of cell, so this call is what blanks the fields then.
    MostrarLinha();
}

// Returns a copy, or an empty record when no row is current. Each column of an empty record reads
// as blank, so MostrarLinha needs no special case for it.
QSqlRecord TAgenda::Linha() const {
    const int i = DbgLista->currentRow();
    return i >= 0 && i < int(m_linhas.size()) ? m_linhas[size_t(i)] : QSqlRecord();
}

// Writes the current record over the fields, discarding whatever was typed in them; the refusal of
// an edit relies on that. For a customer it also queries the indicator and the contacts, so each
// move in that list goes to the database.
void TAgenda::MostrarLinha() {
    if (m_carregando) return;
    m_carregando = true;
    const QSqlRecord r = Linha();
    const bool comDados = m_fonte != Indicador;
    for (int i = 0; i < 9; ++i) Campos[size_t(i)]->setText(comDados ? Texto(Valor(r, QLatin1String(ColunasDados[i]))) : QString());
    Campos[9]->setText(comDados ? Texto(Valor(r, ColunaContato())) : QString());
    m_carregando = false;
    // The row itself is an indica record here, so its values are shown without another query.
    if (m_fonte == Indicador) {
        for (int i = 0; i < 4; ++i)
            Indica[size_t(i)]->setText(
                Texto(Valor(r, QLatin1String(std::array{"Indicacao", "Telefone", "Email", "Aniversario"}[size_t(i)]))));
        return;
    }
    if (m_fonte != Cliente) return;
    // The customer holds the indicator's name, not a record number, and LerIndicador searches by
    // that name.
    LerIndicador(Texto(Valor(r, QStringLiteral("indicacao"))));
    // The customer's contacts.
    DbgContato->clear();
    // Rows and columns are dropped before the early returns below, so a customer without a name,
    // or a failed query, does not leave the previous customer's contacts on show.
    DbgContato->setRowCount(0);
    DbgContato->setColumnCount(0);
    const QString fantasia = Texto(Valor(r, QStringLiteral("Fantasia")));
    if (fantasia.isEmpty() || !Rede()) return;
    QSqlQuery q(Rede()->BancoSql());
    q.prepare(QStringLiteral("select * from contat where Fantasia=? order by contato"));
    q.addBindValue(fantasia);
    if (!q.exec()) return;
    // Field names are known once the query has run, even with no rows, so a customer without
    // contacts still gets the headings.
    const QSqlRecord campos = q.record();
    QStringList titulos;
    for (int c = 0; c < campos.count(); ++c) titulos << campos.fieldName(c);
    DbgContato->setColumnCount(int(titulos.size()));
    DbgContato->setHorizontalHeaderLabels(titulos);
    while (q.next()) {
        const int linha = DbgContato->rowCount();
        DbgContato->insertRow(linha);
        for (int c = 0; c < campos.count(); ++c) DbgContato->setItem(linha, c, new QTableWidgetItem(Texto(q.value(c))));
    }
}

// Clears first, so that an empty name, a failed query or no match leaves blanks and not the
// previous indicator. The selected columns are in the order of Indica, and only the first match is
// used.
void TAgenda::LerIndicador(const QString &indicacao) {
    for (QLineEdit *e : Indica) e->clear();
    if (indicacao.isEmpty() || !Rede()) return;
    QSqlQuery q(Rede()->BancoSql());
    q.prepare(QStringLiteral("select Indicacao, Telefone, Email, Aniversario from indica where Indicacao=?"));
    q.addBindValue(indicacao);
    if (q.exec() && q.next())
        for (int i = 0; i < 4; ++i) Indica[size_t(i)]->setText(Texto(q.value(i)));
}

// Runs at each typed change and works in two ways. Employees and partners were read in full, so
// only the cursor moves. The other sources are queried again by the beginning of the name, without
// the 50-row limit some have on opening.
void TAgenda::Pesquisar(const QString &digitado) {
    // The search moves to another record: what is typed for the one shown is asked about first.
    if (!ResolverDigitados()) return;
    // These characters are dropped for both kinds of search, so "SIL%" is looked up as "SIL".
    QString texto = digitado;
    for (QChar c : {QLatin1Char('\''), QLatin1Char('%'), QLatin1Char(';'), QLatin1Char('"'), QLatin1Char('\\'),
                    QLatin1Char('`')})
        texto.remove(c);
    if (m_fonte == Vendedor || m_fonte == Amigo) {
        // The cursor moves; the list is not read again.
        for (int i = 0; i < int(m_linhas.size()); ++i)
            if (Texto(Valor(m_linhas[size_t(i)], QStringLiteral("Nome"))).startsWith(texto, Qt::CaseInsensitive)) {
                // The first name that begins with the text wins, whatever its case. With no match
                // the cursor stays where it is, and an empty text goes to the first row, since
                // every name begins with it.
                DbgLista->setCurrentCell(i, 0);
                break;
            }
        return;
    }
    // Only the end is open: "SIL" becomes "SIL%" and finds names that begin with it, not names
    // that contain it. An empty text becomes "%" and lists every row that has a name.
    const QString padrao = EscaparLike(texto) + QLatin1Char('%');
    if (m_fonte == Indicador)
        Abrir(QStringLiteral("select * from indica where Indicacao like ? order by Indicacao"), {padrao});
    else
        Abrir(QStringLiteral("select * from ") + QLatin1String(DadosFontes[m_fonte].tabela) +
                  QStringLiteral(" where Fantasia like ? order by fantasia"),
              {padrao});
}

// Besides answering, it shows a message when the right is missing, so call it only in reply to a
// user's action. Sources outside the table below need no right, except Indicador, which is refused
// without a message.
bool TAgenda::PodeEditar() {
    const struct {
        Fonte fonte;
        bool pode;
        const char *quem;
    } regras[] = {{Cliente, m_podeCliente, "Cliente"}, {Fornecedor, m_podeFornec, "Fornecedor"},
                  {Vendedor, m_podeVendedor, "Vendedor"}};
    for (const auto &r : regras)
        if (r.fonte == m_fonte && !r.pode) {
            MostrarMensagem(QStringLiteral("Você não tem direito a Alterar ") + QLatin1String(r.quem) +
                                QStringLiteral(". Fale com o Supervisor do Sistema !!!"),
                            QStringLiteral("Atenção..."), QStringLiteral("ERRO"));
            return false;
        }
    return m_fonte != Indicador;
}

// Returns true only once the database has accepted the row. On any failure the record in m_linhas
// stays as it was and the typed values stay in the fields, so the user can try again.
bool TAgenda::GravarClick() {
    const int linha = DbgLista->currentRow();
    if (linha < 0 || linha >= int(m_linhas.size()) || !PodeEditar() || !Rede() || !Rede()->Conectar()) return false;
    // A value its field cannot hold (a date that is no day) is refused in the field, not stored empty.
    if (!sql::ConferirEntradas(this)) return false;
    // A reference into the vector: m_linhas must not grow or shrink while it is in use.
    QSqlRecord &r = m_linhas[size_t(linha)];
    QStringList colunas;
    QVariantList valores;
    // Keeps names and values in step and skips columns the record does not have, so the same code
    // serves tables with different columns. The names go into the SQL text and come from this
    // file; the values are bound.
    const auto poe = [&](const QString &coluna, const QVariant &valor) {
        if (r.indexOf(coluna) < 0) return;
        colunas << coluna;
        valores << valor;
    };
    if (m_fonte == Amigo) {
        // A partner's name is edited in the list cell, so it is taken from there and not from a
        // field.
        const QString nome = DbgLista->item(linha, 0) ? DbgLista->item(linha, 0)->text().trimmed() : QString();
        if (nome.isEmpty()) {
            MostrarMensagem(QStringLiteral("O Nome não pode Ficar em Branco !!!"), QStringLiteral("Atenção..."),
                            QStringLiteral("ERRO"));
            return false;
        }
        poe(QStringLiteral("Nome"), nome);
    }
    for (int i = 0; i < 9; ++i)
        if (m_fonte != Vendedor || (i != 2 && i != 6)) poe(QLatin1String(ColunasDados[i]), Campos[size_t(i)]->text().trimmed());
    if (m_fonte == Amigo) {
        // An empty birthday gives no valid date and is stored as a null of date type, not as empty
        // text.
        const QDate d = QDate::fromString(Campos[9]->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
        poe(ColunaContato(), d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)));
    } else {
        poe(ColunaContato(), Campos[9]->text().trimmed());
    }
    const QString tabela = QLatin1String(DadosFontes[m_fonte].tabela);
    // Zero marks a row added by BtIncluirClick and not yet saved, since its cleared record number
    // is null.
    const int recno = Valor(r, QStringLiteral("recno")).toInt();
    QSqlQuery grava(Rede()->BancoSql());
    // With the columns Nome and Fax, the insert reads "insert into amigos (Nome,Fax) values
    // (?,?)", as ",?" is repeated 2 - 1 times. The update reads "update amigos set Nome=?,Fax=?
    // where recno=?", where the join puts "=?," between names and the last "=?" is added by hand.
    if (recno == 0)
        grava.prepare(QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + colunas.join(QLatin1Char(',')) +
                      QStringLiteral(") values (?") + QStringLiteral(",?").repeated(int(colunas.size()) - 1) +
                      QStringLiteral(")"));
    else
        grava.prepare(QStringLiteral("update ") + tabela + QStringLiteral(" set ") + colunas.join(QStringLiteral("=?,")) +
                      QStringLiteral("=? where recno=?"));
    for (const QVariant &v : valores) grava.addBindValue(v);
    // Bound last because its question mark stands in the where clause, after those of the columns.
    if (recno) grava.addBindValue(recno);
    if (!grava.exec()) {
        // Given up under the wait's window, whose message already said what became of it.
        if (!DesistiuDeConectar())
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível gravar: ") + grava.lastError().text(),
                            QStringLiteral("Atenção..."), QStringLiteral("ERRO"));
        return false;
    }
    // The record in memory takes the saved values, so returning to this row shows them without
    // reading the table again.
    for (qsizetype i = 0; i < colunas.size(); ++i) r.setValue(colunas[i], valores[i]);
    // With the new number in place, a second save updates this row and does not insert it twice.
    if (recno == 0) r.setValue(QStringLiteral("recno"), grava.lastInsertId());
    return true;
}

// Adds the row only in memory; the table changes when GravarClick saves it.
void TAgenda::BtIncluirClick() {
    // The new partner's row takes the place of the one shown: what is typed there is asked about.
    if (m_fonte != Amigo || !ResolverDigitados()) return;
    // The new record needs the table's columns, because saving skips names the record lacks. An
    // existing row serves as the pattern, or the table's description when the list is empty, and
    // clearValues then empties the values but keeps the columns.
    QSqlRecord novo = m_linhas.empty() ? QSqlRecord() : m_linhas.front();
    if (novo.isEmpty() && Rede()) novo = Rede()->BancoSql().record(QStringLiteral("amigos"));
    novo.clearValues();
    // Must come before the list grows: setCurrentCell triggers MostrarLinha, which looks for this
    // record at the same index.
    m_linhas.push_back(novo);
    const int linha = DbgLista->rowCount();
    DbgLista->insertRow(linha);
    DbgLista->setItem(linha, 0, new QTableWidgetItem);
    DbgLista->setCurrentCell(linha, 0);
    DbgLista->setFocus();
}

void TAgenda::BtExcluirClick() {
    // This copy stays valid after the record is erased from m_linhas below.
    const QSqlRecord r = Linha();
    if (m_fonte != Amigo || r.isEmpty()) return;
    const QString nome = Texto(Valor(r, QStringLiteral("Nome")));
    if (MostrarMensagem(ApelidoUsuario + QStringLiteral(", Deseja Excluir [") + nome + QStringLiteral("] ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?")) == QLatin1String("SIM")) {
        const int recno = Valor(r, QStringLiteral("recno")).toInt();
        bool ok = recno == 0;  // a row never saved only leaves the list
        if (recno) {
            QSqlQuery apaga(Rede()->BancoSql());
            apaga.prepare(QStringLiteral("delete from amigos where recno=?"));
            apaga.addBindValue(recno);
            ok = apaga.exec();
            // Only a deletion the database accepted is logged; a row that was never saved leaves
            // no entry.
            if (ok) GravarLog(QStringLiteral("Exclusão"), QStringLiteral("Exclusão em Amigos:") + nome);
            else
                MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível excluir [") + nome + QStringLiteral("] !!!"),
                                QStringLiteral("Atenção..."), QStringLiteral("ERRO"));
        }
        if (ok) {
            const int linha = DbgLista->currentRow();
            m_linhas.erase(m_linhas.begin() + linha);
            DbgLista->removeRow(linha);
            // While a row is removed, the list may signal the next one under its old number.
            // Deleting row 1 of 0 to 2 can announce row 2 when m_linhas holds only two records,
            // which shows blanks. Showing the row again after both have shrunk puts the right
            // record in the fields.
            MostrarLinha();
        }
    }
    DbgLista->setFocus();
}

// Searches customers whatever source is open, by the beginning of either address column, and
// offers only the first match. Blank text stops here, as its pattern "%" would match any customer
// with an address. When nothing is found, nothing is shown.
void TAgenda::BtSigaClick() {
    const QString texto = EdEmail->text().trimmed();
    if (texto.isEmpty() || !Rede() || !Rede()->Conectar()) return;
    const QString padrao = EscaparLike(texto) + QLatin1Char('%');
    QSqlQuery q(Rede()->BancoSql());
    q.prepare(QStringLiteral("select fantasia from cliente where email like ? or email1 like ?"));
    q.addBindValue(padrao);
    q.addBindValue(padrao);
    if (!q.exec() || !q.next()) return;
    const QString fantasia = TextoValorSql(q.value(0));
    if (MostrarMensagem(ApelidoUsuario + QStringLiteral(" foi encontrado esse email em [") + fantasia +
                            QStringLiteral("] deseja acessar o cliente ?"),
                        QStringLiteral("Responda-me..."), QStringLiteral("?")) == QLatin1String("SIM"))
        AbrirCadastroCliente(fantasia, EmpresaAtual, QStringLiteral("M"), QString(), nullptr);
}

// Sees the keys of the fields, the two search boxes and the list before they do. Returning true
// consumes the key, so Enter moves to the next field and never reaches the dialog's own handling
// of it.
bool TAgenda::eventFilter(QObject *alvo, QEvent *evento) {
    if (evento->type() != QEvent::KeyPress) return ui::ZvForm::eventFilter(alvo, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (tecla == Qt::Key_Down && (alvo == NomePesquisa || alvo == EdEmail)) {
        DbgLista->setFocus();
        return true;
    }
    // On the first row, or with no current row (-1), Up has nowhere to go in the list and returns
    // to the search box. On lower rows the list handles it.
    if (tecla == Qt::Key_Up && alvo == DbgLista && DbgLista->currentRow() <= 0) {
        NomePesquisa->setFocus();
        return true;
    }
    // Shift+Tab arrives as a different key, Key_Backtab, so it is not caught here and still moves
    // backwards.
    if (tecla == Qt::Key_Tab || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    return false;
}

}  // namespace zv
