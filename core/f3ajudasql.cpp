/*
 * Runs a modal search window over one database table and hands the chosen value to a control, a
 * dataset field or the caller's string. VerTabelaNovoSql stores what the caller asked for, opens
 * the first list and blocks until the window closes. Meanwhile eventFilter turns focus and keys
 * into box calls, which put a new statement in the one shared Query and have MontaTelaSql lay the
 * window out again. A choice ends in DbgF3DblClick, where the Aceitar flag decides between the
 * text of the first box and the query's current row. The free functions at the top read and write
 * controls and cut or quote pieces of SQL for these statements.
 */
#include "core/f3ajudasql.h"

#include "platform/ui/focovisivel.h"
#include "core/teclado.h"

#include "core/direitos.h"
#include "core/editartabela.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/censo.h"
#include "platform/ui/controles.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

namespace zv {

using sql::Field;

// Tries each supported control type in turn; a null pointer or another kind of widget fails every
// cast and gives an empty string.
QString TextoControle(const QWidget *controle) {
    if (auto *e = qobject_cast<const QLineEdit *>(controle)) return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(controle)) return c->currentText();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(controle)) return t->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(controle)) return t->toPlainText();
    if (auto *l = qobject_cast<const QLabel *>(controle)) return l->text();
    return {};
}

// Works on a copy, so the edit itself is not changed. With "abc" in the box, the cursor after "a"
// and the key "x" the result is "axbc"; with "bc" selected it is "ax".
QString TextoComTecla(const QLineEdit *edit, const QString &tecla) {
    QString texto = edit->text();
    if (edit->hasSelectedText()) return texto.replace(edit->selectionStart(), edit->selectedText().size(), tecla);
    return texto.insert(edit->cursorPosition(), tecla);
}

// The counterpart of TextoControle: a null or unsupported control is left alone without notice.
// For a combo only the edit line is written, which needs an editable combo; no item is selected.
void DefinirTextoControle(QWidget *controle, const QString &texto) {
    if (auto *e = qobject_cast<QLineEdit *>(controle)) e->setText(texto);
    else if (auto *c = qobject_cast<QComboBox *>(controle)) c->setEditText(texto);
    else if (auto *t = qobject_cast<QPlainTextEdit *>(controle)) t->setPlainText(texto);
    else if (auto *t = qobject_cast<QTextEdit *>(controle)) t->setPlainText(texto);
    else if (auto *l = qobject_cast<QLabel *>(controle)) l->setText(texto);
}

// The order matters: the typed text is escaped first and the "%" added afterwards, so that this
// "%" is the only one acting as a wildcard. Typing abc gives 'abc%', quotes included.
QString PadraoComeco(const QString &texto) { return ColocarAspas(EscaparLike(texto) + QLatin1Char('%')); }

// Walks the text once, with aspa holding the quote character that is open, or null outside quotes.
// The pattern is tried only at the current position, never further on, so it cannot jump into a
// quoted value. In where a='order by' order by b the words inside the quotes are passed over and
// the result is 19, the start of the second pair.
qsizetype PosicaoForaDeAspas(const QString &texto, const QRegularExpression &palavras) {
    QChar aspa;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (!aspa.isNull()) {
            // Inside quotes a backslash takes the next character with it, so an escaped quote does
            // not end the value.
            if (c == QLatin1Char('\\')) ++i;
            else if (c == aspa) aspa = QChar();  // a doubled quote closes and opens again
            continue;
        }
        // While one kind of quote is open the other two are plain characters; only the same
        // character closes it.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) aspa = c;
        else if (palavras.match(texto, i, QRegularExpression::NormalMatch,
                                QRegularExpression::AnchorAtOffsetMatchOption)
                     .hasMatch())
            return i;
    }
    return -1;
}

// A value of the clause may hold the words: only its own order clause counts.
QString ClausulaSemOrdem(const QString &clausula) {
    static const QRegularExpression ordem(QStringLiteral("\\border\\s+by\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    // The cut takes everything from the order on, a limit behind it included: "where a=1 order by
    // b limit 5" becomes "where a=1 ". A clause without an order comes back unchanged, which
    // VerTabelaNovoSql uses as its test for one.
    const qsizetype i = PosicaoForaDeAspas(clausula, ordem);
    return i < 0 ? clausula : clausula.left(i);
}

namespace {

// Any name not recognised here means the Rede connection. The result points into ZvDb, which keeps
// ownership, and is null while ZvDb is not set.
ConexaoBanco *ConexaoF3(const QString &tipo) {
    if (!ZvDb) return nullptr;
    const QString t = tipo.toLower();
    if (t == QLatin1String("tmp")) return &ZvDb->Tmp;
    if (t == QLatin1String("local") || t == QLatin1String("zelvarlocal")) return &ZvDb->Local;
    return &ZvDb->Rede;
}

// The lowest byte is red and the third one blue, the reverse of the usual RRGGBB: 0xFF8000 gives
// red 0, green 128, blue 255.
QColor CorWindows(quint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The parent owns the panel. The object name is more than a label: style sheet selectors such as
// #PnRodape find the panel by it.
QFrame *Painel(QWidget *pai, const QString &nome) {
    auto *p = new QFrame(pai);
    p->setObjectName(nome);
    return p;
}

}  // namespace

// Builds every widget once, with the main panel and all four search boxes hidden; VerTabelaNovoSql
// later shows only the boxes that have a field. All are children of the window and go with it.
TF3AjudaSql::TF3AjudaSql(QWidget *pai) : ZvForm(pai, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("F3AjudaSql"));
    setWindowTitle(QStringLiteral("F3"));
    // Closing frees the window, so it has to be created with new and must not be touched after
    // exec() has returned.
    setAttribute(Qt::WA_DeleteOnClose);
    FocoAmarelo = true;

    PnF2 = Painel(this, QStringLiteral("PnF2"));
    PnF2->hide();
    Panel2 = Painel(PnF2, QStringLiteral("Panel2"));
    PnRodape = Painel(PnF2, QStringLiteral("PnRodape"));
    PnRodape->setAutoFillBackground(true);
    PnRodape->setStyleSheet(QStringLiteral("#PnRodape { background: rgb(255,255,198); }"));
    BordaEsquerda = Painel(PnF2, QStringLiteral("BordaEsquerda"));
    Panel3 = Painel(PnF2, QStringLiteral("Panel3"));
    Panel4 = Painel(PnF2, QStringLiteral("Panel4"));
    ui::ColocarSobre(Panel4);  // the bottom border, over the footer's last pixels

    // Four parallel arrays, so one loop can fill the separate label and box members. Index i here
    // is box number i + 1 in the methods.
    QLabel **rotulos[] = {&Label1, &Label2, &Label3, &Label4};
    QLineEdit **caixas[] = {&EditF2, &EditF2Aux, &EditF2Aux1, &EditF2Aux2};
    const char *nomesRotulo[] = {"Label1", "Label2", "Label3", "Label4"};
    const char *nomesCaixa[] = {"EditF2", "EditF2Aux", "EditF2Aux1", "EditF2Aux2"};
    for (int i = 0; i < 4; ++i) {
        *rotulos[i] = new QLabel(Panel2);
        (*rotulos[i])->setObjectName(QLatin1String(nomesRotulo[i]));
        (*rotulos[i])->setStyleSheet(QStringLiteral("color: rgb(255,177,100);"));
        (*rotulos[i])->hide();
        *caixas[i] = new QLineEdit(Panel2);
        (*caixas[i])->setObjectName(QLatin1String(nomesCaixa[i]));
        (*caixas[i])->hide();
        ui::NaoSaoDados(*caixas[i]);  // the look-up's searches
        (*caixas[i])->installEventFilter(this);
        // A search erased, however (Backspace, Delete, a cut), lists every row again.
        connect(*caixas[i], &QLineEdit::textEdited, this, [this, i](const QString &texto) {
            // textEdited comes from the user's editing and not from setText, so filling a box from
            // code starts no search. The true says that the box is empty by now.
            if (texto.isEmpty()) ApagarCaixa(i + 1, true);
        });
    }

    // One dataset serves the grid and all the boxes, so the grid's current row and the row read on
    // a transfer are the same.
    Query = new sql::Dataset(this);
    DsQuery = new sql::DatasetModel(Query, this);
    DbgF3 = new QTableView(PnF2);
    DbgF3->setObjectName(QStringLiteral("DbgF3"));
    sql::LigarGrade(DbgF3, DsQuery);
    DbgF3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgF3->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgF3->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgF3->verticalHeader()->hide();
    DbgF3->installEventFilter(this);
    connect(DbgF3, &QTableView::doubleClicked, this, [this] { DbgF3DblClick(); });
    // The grid is on the clicked row, and so is the query.
    connect(DbgF3, &QTableView::clicked, this, [this] {
        // Only the first box shows the picked value; the list is not narrowed by it and nothing is
        // transferred yet.
        if (Field *f = Query->FindField(m_campoRetorno)) EditF2->setText(f->AsString());
    });

    auto botao = [this](const QString &nome, const QString &texto, const QString &dica) {
        auto *b = new QPushButton(texto, PnRodape);
        b->setObjectName(nome);
        b->setToolTip(dica);
        b->setFlat(true);
        // A click on a button leaves the focus where it was. If the button took it, its return to
        // a box would run EntrarCaixa and replace the narrowed list.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    BtSiga = botao(QStringLiteral("BtSiga"), QStringLiteral("&Siga"),
                   QStringLiteral("Transfere o mais parecido em foco (Alt + S ou Enter)"));
    BtAceitar = botao(QStringLiteral("BtAceitar"), QStringLiteral("&Aceite"),
                      QStringLiteral("Aceitar o que foi digitado (Alt + A)"));
    BtEditar = botao(QStringLiteral("BtEditar"), QStringLiteral("&Editar"), QStringLiteral("Editar tableta (Alt + E)"));
    BtSaida = botao(QStringLiteral("BtSaida"), QStringLiteral("Esc"), QStringLiteral("Abortar e Sair (Esc)"));
    connect(BtSiga, &QPushButton::clicked, this, [this] { DbgF3DblClick(); });
    connect(BtAceitar, &QPushButton::clicked, this, [this] { BtAceitarClick(); });
    connect(BtEditar, &QPushButton::clicked, this, [this] { BtEditarClick(); });
    // Leaves without setting Resultado, so the caller gets an empty string and no destination is
    // written.
    connect(BtSaida, &QPushButton::clicked, this, [this] {
        PnF2->hide();
        reject();
    });
}

// Query is a child object, deleted only after this body has run, so it can still be closed here.
TF3AjudaSql::~TF3AjudaSql() { Query->Close(); }

// Box numbers run from 1 to 4 and are not checked; the same holds for Rotulo and CampoDaCaixa.
QLineEdit *TF3AjudaSql::Caixa(int caixa) const {
    QLineEdit *const caixas[] = {EditF2, EditF2Aux, EditF2Aux1, EditF2Aux2};
    return caixas[caixa - 1];
}

QLabel *TF3AjudaSql::Rotulo(int caixa) const {
    QLabel *const rotulos[] = {Label1, Label2, Label3, Label4};
    return rotulos[caixa - 1];
}

// Every list goes through here and replaces the one before it. m_conexao must already be chosen,
// so VerTabelaNovoSql comes before any box method. The callers ignore the result; later steps ask
// Query->Active() instead.
bool TF3AjudaSql::Abrir(const QString &sqlTexto) {
    Query->Close();
    return AbreSql(*Query, m_conexao, sqlTexto);
}

// Stores the request, prepares one statement per box, opens the first list and then waits in
// exec(). campoDestino and controleDestino stay the caller's property and must live until the
// window closes.
void TF3AjudaSql::VerTabelaNovoSql(const QString &tabela, const QString &tipoConexao, const QString &campo1,
                                   const QString &campo2, const QString &campo3, const QString &titulo, int parte1,
                                   int parte2, int parte3, int largura, sql::Field *campoDestino,
                                   const QString &campoRetorno, const QString &clausula, QWidget *controleDestino,
                                   const QString &campoExtra, bool duploClique, const QString &editar,
                                   const QString &direito, const QString &campo4, int parte4, QString &resultado) {
    m_tabela = tabela.toLower();
    // Qualified with the table, the name stays clear when the clause brings in another table with
    // the same column.
    m_campoExtra = campoExtra.isEmpty() ? QString() : m_tabela + QLatin1Char('.') + campoExtra;
    // Without the connection a double click only picks the row; Enter and the BtSiga button still
    // transfer it.
    if (!duploClique) disconnect(DbgF3, &QTableView::doubleClicked, this, nullptr);
    m_conexao = ConexaoF3(tipoConexao);

    // Editing needs the right as well as the caller's wish.
    const bool podeEditar = !editar.isEmpty() && VerificarDireito(direito, false);
    // The enabled state is also the guard for the Alt+E key, which BtEditarClick checks for
    // itself.
    BtEditar->setEnabled(podeEditar);
    BtEditar->setToolTip(podeEditar ? titulo : QStringLiteral("Acesso a Tabela"));
    m_direitoEditar = podeEditar ? direito : QString();

    m_campos[0] = campo1;
    m_campos[1] = campo2;
    m_campos[2] = campo3;
    m_campos[3] = campo4;
    m_partes[0] = parte1;
    m_partes[1] = parte2;
    m_partes[2] = parte3;
    m_partes[3] = parte4;
    m_largura = largura;
    m_clausula = clausula;
    m_campoRetorno = campoRetorno;
    m_campoDestino = campoDestino;
    m_controleDestino = controleDestino;

    // campo1 always comes first, so Fields(0) of any list is campo1; the starting text and the
    // table editor rely on that. Empty fields are left out of the list.
    m_listaCampos = campo1;
    for (int k = 2; k <= 4; ++k)
        if (!m_campos[k - 1].isEmpty()) m_listaCampos += QStringLiteral(", ") + m_campos[k - 1];
    if (!m_campoExtra.isEmpty()) m_listaCampos += QStringLiteral(", ") + m_campoExtra;

    const QString base = QStringLiteral("select ") + m_listaCampos + " from " + m_tabela + " " + clausula;
    // The caller's own order wins over the one of the box, since a second order by would not
    // parse.
    const bool temOrdem = ClausulaSemOrdem(clausula) != clausula;
    for (int k = 1; k <= 4; ++k) {
        Rotulo(k)->clear();
        if (m_campos[k - 1].isEmpty()) continue;
        Rotulo(k)->setText(m_campos[k - 1]);
        Rotulo(k)->show();
        Caixa(k)->show();
        if (k == 1) continue;
        const bool semOrdem = temOrdem || (k == 4 && clausula.contains(QLatin1String("group by"), Qt::CaseInsensitive));
        // Boxes 2 to 4 get a list sorted by their own field and without a row limit; box 1 has no
        // entry here because it uses SqlInicial. A fourth box over a clause with "group by" gets
        // no order added.
        m_sqlCaixa[k - 1] = semOrdem ? base : base + " order by " + m_campos[k - 1];
    }
    // With campo1 "codigo", campo2 "nome", table "produtos" and no clause this asks for codigo,
    // nome from produtos order by codigo, the first 50 rows only.
    SqlInicial = temOrdem ? base + " limit 0,50" : base + " order by " + campo1 + " limit 0,50";
    Abrir(SqlInicial);
    setWindowTitle(titulo);

    // With both destinations given, the field supplies the starting text here, while DbgF3DblClick
    // writes to the control alone.
    if (campoDestino) {
        // A field whose text converts to a number above 0 is not shown itself: the box starts with
        // campo1 of the first row, provided there is one. Any other content is shown as it stands.
        if (ConverterTextoInteiro(campoDestino->AsString()) > 0 && !Query->IsEmpty()) {
            Query->First();
            EditF2->setText(Query->Fields(0)->AsString());
        } else {
            EditF2->setText(campoDestino->AsString());
        }
    } else if (controleDestino) {
        EditF2->setText(TextoControle(controleDestino));
    }

    // Comes after the box is filled, because an empty first box makes MontaTelaSql go to the first
    // row.
    MontaTelaSql(0);
    // The window frees itself when it closes: the choice is handed over as it closes.
    resultado = Resultado;
    // finished is emitted on accept and reject alike, before the window is freed. Capturing
    // resultado by reference holds because the caller is still waiting in exec().
    connect(this, &QDialog::finished, this, [this, &resultado] { resultado = Resultado; });
    // Closed however (a choice, Esc, Ctrl+A), the keys typed next go to the field it served.
    const QPointer<QWidget> volta(controleDestino ? controleDestino : QApplication::focusWidget());
    // The object no longer exists after this line, so only locals may be used. volta is a QPointer
    // and turns null if its widget was destroyed in the meantime.
    exec();
    if (volta && volta->window()->isVisible() && ui::ControleVisivel(volta)) volta->setFocus(Qt::PopupFocusReason);
}

// Derives all positions from m_largura and runs again after each new list, since column widths,
// the hidden field and the highlighted cell belong to the list just opened. colunaDestacada counts
// from 0, one less than the box number.
void TF3AjudaSql::MontaTelaSql(int colunaDestacada) {
    // For m_largura 500 the grid is 550 wide, the panel 596 and the window 616, with the grid
    // starting at (596 - 550) / 2 = 23.
    const int larguraGrade = m_largura + 50;
    const int larguraPainel = m_largura + 96;
    const int margem = 10;
    Panel2->setGeometry(0, 0, larguraPainel, 41);
    const int alturaGrade = 300;
    const int esquerdaGrade = (larguraPainel - larguraGrade) / 2;
    DbgF3->setGeometry(esquerdaGrade, 41, larguraGrade, alturaGrade);
    BordaEsquerda->setGeometry(0, 41, margem, alturaGrade);
    Panel3->setGeometry(larguraPainel - margem, 41, margem, alturaGrade);
    PnRodape->setGeometry(0, 41 + alturaGrade, larguraPainel, 65);
    Panel4->setGeometry(0, 41 + alturaGrade + 65 - margem, larguraPainel, margem);
    const int alturaPainel = 41 + alturaGrade + 65;
    PnF2->setGeometry(0, 0, larguraPainel, alturaPainel);

    const int larguraJanela = larguraPainel + 20, alturaJanela = alturaPainel + 30;
    resize(larguraJanela, alturaJanela);
    if (QScreen *tela = QGuiApplication::primaryScreen()) {
        const QRect r = tela->availableGeometry();
        // Centred across the screen, but vertically only within what lies below the top 100
        // pixels: a height of 1080 and a window of 436 give (1080 - 100 - 436) / 2 + 100 = 372.
        move((r.width() - larguraJanela) / 2, (r.height() - 100 - alturaJanela) / 2 + 100);
    }

    // Four equal buttons under the grid: with a grid of 550 each is 550 / 4 - 1 = 136 wide in
    // whole numbers.
    const int larguraBotao = larguraGrade / 4 - 1;
    QPushButton *const botoes[] = {BtSiga, BtAceitar, BtEditar, BtSaida};
    for (int i = 0; i < 4; ++i) botoes[i]->setGeometry(esquerdaGrade + i * larguraBotao, 10, larguraBotao, 40);

    PnF2->show();
    if (EditF2->text().isEmpty() && Query->Active()) Query->First();
    // The extra field is fetched but not listed. The result names its column without the table, so
    // only the part after the dot is looked up.
    if (!m_campoExtra.isEmpty())
        if (Field *f = Query->FindField(m_campoExtra.section(QLatin1Char('.'), 1))) f->SetVisible(false);

    for (int k = 1; k <= 4; ++k) {
        if (m_campos[k - 1].isEmpty()) continue;
        // The parts are percentages of m_largura: 30 of 500 makes a column 150 wide. A field the
        // result does not contain has a negative column and is skipped.
        const int coluna = DsQuery->columnOf(m_campos[k - 1]);
        if (coluna >= 0) DbgF3->setColumnWidth(coluna, m_partes[k - 1] * m_largura / 100);
    }
    int esquerda = esquerdaGrade + margem;
    for (int k = 1; k <= 4; ++k) {
        if (m_campos[k - 1].isEmpty()) continue;
        // Each box is as wide as its column, and a single box takes the whole grid width. With
        // columns of 150 and 350 the boxes start at 33 and at 33 + 150 + 13 = 196.
        int larguraCaixa = DbgF3->columnWidth(k - 1);
        if (k == 1 && m_campos[1].isEmpty()) larguraCaixa = larguraGrade;
        Caixa(k)->setGeometry(esquerda, 16, larguraCaixa, 22);
        Rotulo(k)->setGeometry(esquerda, 0, larguraCaixa, 16);
        esquerda += larguraCaixa + 13;
    }

    // Titles in the theme colour, the searched column standing out.
    const QColor tema = Variaveis ? CorWindows(Variaveis->CorSolida.cor) : QColor(Qt::darkBlue);
    DbgF3->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    DbgF3->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: white; }").arg(tema.name()));
    // The highlighted row is the query's; the searched column is the current one.
    if (Query->RecNo() > 0 && colunaDestacada < DsQuery->columnCount())
        DbgF3->setCurrentIndex(DsQuery->index(Query->RecNo() - 1, colunaDestacada));
}

void TF3AjudaSql::showEvent(QShowEvent *evento) {
    ZvForm::showEvent(evento);
    // The focus reaches EntrarCaixa(1) through eventFilter. SqlInicial is still the open statement
    // at that point, so the list is laid out again but not queried twice.
    if (PnF2->isVisible()) EditF2->setFocus();
    // Active is asked first so that a statement that failed to open is not reported as an empty
    // table. The window stays open after the message.
    if (Query->Active() && Query->IsEmpty())
        MostrarMensagem(QStringLiteral("Não existem Itens neste arquivo para selecionar, é necessário que primeiro "
                                       "você cadastre os dados nele."),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Amarelo);
}

// Entering a box drops the search made in another one, even though that box keeps its text: box 1
// goes back to the first list, boxes 2 to 4 to the list in their own order.
void TF3AjudaSql::EntrarCaixa(int caixa) {
    if (caixa == 1) {
        // Reopened only when another statement is in place, so coming back to an unchanged list
        // costs no query.
        if (Query->Sql().toLower() != SqlInicial.toLower()) Abrir(SqlInicial);
    } else {
        Abrir(m_sqlCaixa[caixa - 1]);
    }
    MontaTelaSql(caixa - 1);
}


// texto has to be the complete search text, the key just pressed included, since the box does not
// hold that key yet.
void TF3AjudaSql::DigitarCaixa(int caixa, const QString &texto) {
    const QString campo = CampoDaCaixa(caixa);
    const QString filtro = campo + " like " + PadraoComeco(texto) + " Order by " + campo + " limit 0,50";
    const QString clausula = ClausulaSemOrdem(m_clausula);
    const QString inicio = QStringLiteral("select ") + m_listaCampos + " from " + m_tabela;
    // A clause that is not blank must already contain its where, because the filter is joined with
    // "and". From "where ativo='S' order by nome" and ab typed in the nome box comes where
    // ativo='S' and nome like 'ab%' Order by nome, up to 50 rows.
    Abrir(clausula.trimmed().isEmpty() ? inicio + " where " + filtro : inicio + " " + clausula + " and " + filtro);
    MontaTelaSql(caixa - 1);
}

// Reached twice: from the Backspace key, before the box has handled it, and from textEdited, after
// any edit that empties the box. While text remains it does nothing and the list stays as it is.
void TF3AjudaSql::ApagarCaixa(int caixa, bool estavaVazia) {
    if (!estavaVazia) return;
    const QString clausula = ClausulaSemOrdem(m_clausula);
    const QString inicio = QStringLiteral("select ") + m_listaCampos + " from " + m_tabela;
    Abrir((clausula.trimmed().isEmpty() ? inicio : inicio + " " + clausula) + " Order by " + CampoDaCaixa(caixa) +
          " limit 0,50");
    MontaTelaSql(caixa - 1);
}

// Searches again first, because the list may not match the box after a Backspace or a paste. With
// no match Transferir returns at once and the window stays open.
void TF3AjudaSql::EnterCaixa(int caixa) {
    DigitarCaixa(caixa, Caixa(caixa)->text());
    Transferir();
}

// Enter: the current row's value, whatever was typed.
void TF3AjudaSql::Transferir() {
    if (!Query->Active() || Query->IsEmpty()) return;
    // With Aceitar set DbgF3DblClick reads the first box, so the row's value has to be put there
    // before the call. If the list lacks the return field, the text already in the box is what
    // goes.
    Aceitar = true;
    if (Field *f = Query->FindField(m_campoRetorno)) EditF2->setText(f->AsString());
    DbgF3DblClick();
}

// The common end of every choice. The value goes to the control if there is one, else to the
// field, and in either case to Resultado; the early returns leave the window open for another try.
void TF3AjudaSql::DbgF3DblClick() {
    QString valor;
    if (Aceitar) {
        valor = EditF2->text();
    } else if (Query->Active() && !Query->IsEmpty()) {
        if (Field *f = Query->FindField(m_campoRetorno)) valor = f->AsString();
    }
    if (m_controleDestino) {
        DefinirTextoControle(m_controleDestino, valor);
    } else if (m_campoDestino) {
        sql::Dataset *ds = m_campoDestino->DataSet();
        // A read-only field may still be filled while its row is being inserted; in any other
        // state, or without a dataset, the choice is refused.
        if (m_campoDestino->ReadOnly() && (!ds || ds->State() != sql::DatasetState::Insert)) {
            MostrarMensagem(ApelidoUsuario + " o campo [" + m_campoDestino->DisplayLabel() +
                                "] está definido pra não permitir alteração, sua solicitação não será efetivada.",
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
            DbgF3->setFocus();
            return;
        }
        // What was typed is accepted only where the field takes any text: a look-up's field
        // stores a row of its list, and the look-up stays open on a name it does not have.
        if (const sql::TipoEntrada tipo = m_campoDestino->Tipo(); Aceitar && tipo.Listado()) {
            QString listado, motivo;
            if (!sql::LerPeloTipo(tipo, valor, listado, motivo)) {
                // Cleared so that the next double click takes the row picked and not the refused
                // text again.
                Aceitar = false;
                sql::ReportError(sql::TextoRecusado(tipo, valor, m_campoDestino->DisplayLabel(), motivo));
                EditF2->setFocus();
                return;
            }
            // The form LerPeloTipo returned replaces the typed one, both in the field and in
            // Resultado.
            valor = listado;
        }
        try {
            // A dataset that is only browsing has to enter edit state before the write; one
            // already inserting or editing is left as it is.
            if (ds && ds->State() == sql::DatasetState::Browse) ds->Edit();
            m_campoDestino->SetAsString(valor);
        } catch (...) {
            // With Aceitar set an exception from the edit or the write ends here, and the value
            // still goes out through Resultado. Otherwise it passes on and the window does not
            // close.
            if (!Aceitar) throw;
        }
    }
    // Must be set before accept(), whose finished signal copies it to the caller's variable.
    Resultado = valor;
    m_transferiu = true;
    PnF2->hide();
    accept();
}

void TF3AjudaSql::BtAceitarClick() {
    Aceitar = true;
    // A row highlighted is what the user accepts: it is chosen, as Enter chooses it.
    if (DbgF3->currentIndex().isValid() && DbgF3->selectionModel()->isRowSelected(DbgF3->currentIndex().row()))
        Transferir();
}

void TF3AjudaSql::BtEditarClick() {
    // Alt+E arrives here even when the button is disabled, so the right is enforced at this point
    // too.
    if (!BtEditar->isEnabled()) return;
    // The look-up stays open under the table's editor, which is its child: hiding a modal
    // window would end its loop, and the caller would get no choice.
    if (m_tabela.contains(QLatin1String("senhagr"))) {
        // For these tables the editor is given the recno of the current row, or an empty string
        // when the list has no such column.
        const Field *recno = Query->FindField(QStringLiteral("recno"));
        EditarTabela(m_tabela, QString(), m_direitoEditar, 0, recno ? recno->AsString() : QString(), DbgF3);
    } else {
        // For fornec the text of the first box is passed on; for other tables campo1 of the
        // current row, empty when nothing is listed.
        const QString valor = m_tabela == QLatin1String("fornec")
                                  ? EditF2->text()
                                  : (Query->FieldCount() > 0 && !Query->IsEmpty() ? Query->Fields(0)->AsString() : QString());
        EditarTabela(m_tabela, QStringLiteral("M"), m_direitoEditar, 0, valor, DbgF3);
    }
    // Back to the look-up, with the rows the editor added or changed.
    raise();
    activateWindow();
    Query->Refresh();
}

// Watches the four boxes and the grid, and sees each event before the widget does, so a box still
// holds its text from before the key. Returning true keeps the event from the widget; false lets
// it go on.
bool TF3AjudaSql::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() == QEvent::FocusIn) {
        for (int k = 1; k <= 4; ++k)
            if (objeto == Caixa(k)) EntrarCaixa(k);
        return false;
    }
    // On a touch screen a tap on the first box brings the numeric pad; what it confirms is searched as typed.
    if (evento->type() == QEvent::MouseButtonPress && objeto == EditF2 &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        if (AbrirTeclado(EditF2, 0, 0, QStringLiteral("N"), QString(), QString())) DigitarCaixa(1, EditF2->text());
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const int t = tecla->key();
    // Compared for equality and not as a bit test: Ctrl+Alt+E counts as neither. These shortcuts
    // come before the split by widget, so they work from the boxes and the grid alike.
    const bool alt = tecla->modifiers() == Qt::AltModifier, ctrl = tecla->modifiers() == Qt::ControlModifier;
    if (alt && t == Qt::Key_S) return DbgF3DblClick(), true;
    if (alt && t == Qt::Key_A) return BtAceitarClick(), true;
    if (alt && t == Qt::Key_E) return BtEditarClick(), true;
    // This key and the next two leave without a choice: Resultado stays empty and no destination
    // is written.
    if (ctrl && t == Qt::Key_A) return Aceitar = true, reject(), true;
    if (ctrl && t == Qt::Key_S) return PnF2->hide(), reject(), true;
    if (t == Qt::Key_Escape) return PnF2->hide(), reject(), true;

    if (objeto == DbgF3) {
        if (t == Qt::Key_Return || t == Qt::Key_Enter) return Transferir(), true;
        // Up from the first row returns to box 1, where EntrarCaixa brings back the first list if
        // a search had narrowed it.
        if (t == Qt::Key_Up && Query->RecNo() <= 1) return EditF2->setFocus(), true;
        return false;
    }
    for (int k = 1; k <= 4; ++k) {
        if (objeto != Caixa(k)) continue;
        if (t == Qt::Key_Down) return DbgF3->setFocus(), true;
        if (t == Qt::Key_Return || t == Qt::Key_Enter) return EnterCaixa(k), true;
        if (t == Qt::Key_Tab) {
            // Box 1 chooses its own next stop, the grid when there is no second box. From the
            // other boxes Tab keeps its normal behaviour.
            if (k == 1) (m_campos[1].isEmpty() ? static_cast<QWidget *>(DbgF3) : EditF2Aux)->setFocus();
            return k == 1;
        }
        // The text is still the one before the deletion, so this relists only for a box that was
        // already empty; the deletion that empties it arrives through textEdited.
        if (t == Qt::Key_Backspace) return ApagarCaixa(k, Caixa(k)->text().isEmpty()), false;
        // The search runs on the text the box is about to hold, and the false returned next lets
        // the box insert the key, so the two agree.
        if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint()) DigitarCaixa(k, TextoComTecla(Caixa(k), tecla->text()));
        return false;
    }
    return false;
}

void AbrirF3Sql(const QString &tabela, const QString &tipoConexao, const QString &campo1, const QString &campo2,
                const QString &campo3, const QString &titulo, int parte1, int parte2, int parte3, int largura,
                sql::Field *campoDestino, const QString &campoRetorno, const QString &clausula,
                QWidget *controleDestino, const QString &campoExtra, bool duploClique, const QString &editar,
                const QString &direito, const QString &campo4, int parte4, QString &resultado) {
    // Has to come from new: the window deletes itself at the end of exec(), inside the call below,
    // and janela must not be used after that.
    auto *janela = new TF3AjudaSql;
    janela->VerTabelaNovoSql(tabela, tipoConexao, campo1, campo2, campo3, titulo, parte1, parte2, parte3, largura,
                             campoDestino, campoRetorno, clausula, controleDestino, campoExtra, duploClique, editar,
                             direito, campo4, parte4, resultado);
}

}  // namespace zv
