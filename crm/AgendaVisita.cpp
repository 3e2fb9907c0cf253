/*
 * Runs the weekly appointment window: a grid whose rows carry an employee and a time and whose
 * last seven columns are the days of one week, with floating panels over it for entering,
 * commenting, filtering and printing visits. BtMontarClick works out the days and has a temporary
 * table filled, then MontaPrincipal opens that table and caches the state of its cells for the
 * painter. A double click leads to DbgAgendaDblClick, which loads the data panel and RecnoVisita.
 * The panel's buttons collect the fields through VisitaDoPainel, pass them to the database
 * functions and rebuild the grid after a save or a cancellation. The event filter drives the
 * look-up lists, the name checks, the calendars and the special keys.
 */
#include "crm/AgendaVisita.h"
#include "platform/sql/entradatipada.h"
#include "platform/ui/censo.h"
#include "core/listas.h"

#include "core/ajuda.h"
#include "core/calendario.h"
#include "core/direitos.h"
#include "core/f3combosql.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/tabelastemporarias.h"
#include "core/temporizadores.h"
#include "core/variaveis.h"
#include "crm/InclusaoAtividade.h"
#include "crm/QaGestaoAtividade.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "output/fontedataset.h"
#include "output/generico.h"
#include "output/visualizar.h"
#include "platform/ui/entradacampo.h"
#include "platform/comum/eabort.h"
#include "platform/report/relatorio.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "shell/frames.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace zv {

// The rules run from weakest to strongest, and a later one replaces what an earlier one chose: row
// stripe, grey employee column, confirmed, concluded, focus. A cell in column 2 of row 1 that is
// confirmed and concluded first gets the odd row's stripe, then blue with white text, and ends
// green with black text. Confirmed needs a text in the cell, concluded does not. Changing the
// order of the lines changes which state the user sees.
CorAgenda CorCelulaAgenda(int linha, int coluna, bool confirmado, bool concluido, const QString &texto,
                          bool focada) {
    CorAgenda c{linha % 2 == 0 ? ui::CorWindows(0xFFEFDF) : ui::CorWindows(0xD5FFFF), Qt::black};
    if (coluna == 0) c.fundo = QColor(192, 192, 192);
    if (coluna >= 2 && confirmado && !texto.isEmpty()) c = {Qt::blue, Qt::white};
    if (coluna >= 2 && concluido) c = {QColor(0, 255, 0), Qt::black};
    if (focada) c = {Qt::yellow, Qt::black};
    return c;
}

namespace {

// The constructor puts the window here, and QPointer turns null by itself when the window is
// destroyed, so nobody has to reset it. A window closed with WA_DeleteOnClose is deleted a little
// later, which is why the openers below also ask Fechada() before they reuse it.
QPointer<TAgendaVisita> VisitaAberta;

// Mouse movement restarts the idle timer.
void ReiniciarFilme() {
    // Both the holder and its timer are tested, because the mouse can move while either of them is
    // null.
    if (ZvTempo && ZvTempo->tempofilme) {
        ZvTempo->tempofilme->stop();
        ZvTempo->tempofilme->start();
    }
}



// The text is joined directly to the user's nickname, so a caller has to begin it with its own
// separator, such as ", " or a space. The widget passed as foco is the one the message is about.
void Aviso(const QString &texto, QWidget *foco = nullptr) {
    MostrarMensagem(ApelidoUsuario + texto, TituloAtencao, QStringLiteral("OK"), Cor::Vermelho, foco);
}

// The answer comes back as text. The callers here go on only when it equals "SIM" and treat any
// other answer as a refusal. As in Aviso, the text follows the nickname without a separator of its
// own.
QString Pergunta(const QString &texto) {
    return MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Responda-me"), QStringLiteral("?"));
}

// Needed because a QLineEdit with an input mask is not empty when nothing was typed: text() still
// returns the separators, for example "//" for a date mask. Looking for a digit tells an untouched
// field from one that was filled in.
bool TemDigito(const QString &texto) {
    for (QChar c : texto)
        if (c.isDigit()) return true;
    return false;
}

// A masked date or date-time field: invalid when it holds no digit.
QDateTime LerDataHora(const QLineEdit *campo) {
    const QString t = campo->text().trimmed();
    // The null result stands for an empty field, but a wrongly typed date is invalid too. A caller
    // that must tell the two apart combines TemDigito with isValid(), as SigaImprimirClick does.
    if (!TemDigito(t)) return {};
    return ConverterTextoDataHora(t);
}

// The widget separates lines with a line feed, while the stored text uses carriage return plus
// line feed. Two lines "a" and "b" leave the field as "a\nb" and are handed on as "a\r\nb".
QString Memo(const QPlainTextEdit *m) {
    return m->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}
// The way back from the stored form: carriage returns are removed from a copy of the text, so that
// the next reading by the overload above starts from bare line feeds and does not double them.
void Memo(QPlainTextEdit *m, const QString &texto) { m->setPlainText(QString(texto).remove(QLatin1Char('\r'))); }

// The weekday grid cells: state colours over the alternating rows. The states are read once
// per build, so painting never moves the dataset.
class PintorAgenda : public sql::DatasetDelegate {
public:
    // The painter keeps the address of the vector and not a copy. MontaPrincipal can therefore
    // refill the states in place without telling the painter, but the vector object itself must
    // stay where it is as long as the grid may paint.
    PintorAgenda(const std::vector<quint8> *estados, QObject *pai) : DatasetDelegate(pai), m_estados(estados) {}
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        const int coluna = indice.column();
        // The states lie in one flat vector, seven to a row. Row 2, column 4 is entry 2 * 7 + 2 =
        // 16. For the two leading columns the subtraction is negative and the unsigned sum
        // misleads: row 1, column 0 would give 5, a cell of the row above.
        const size_t celula = size_t(indice.row()) * 7 + size_t(coluna - 2);
        // The column is tested before the index is used, for the reason just given. The size test
        // covers a paint that comes while the vector is shorter than the grid, since
        // MontaPrincipal reopens the table before it refills the states; such a cell counts as
        // neither confirmed nor concluded.
        const quint8 estado = coluna >= 2 && coluna <= 8 && celula < m_estados->size() ? (*m_estados)[celula] : 0;
        const bool focada = (opcao.state & QStyle::State_HasFocus) && (opcao.state & QStyle::State_Selected);
        // The model counts rows from 0 and the colour rule from 1, hence the added one. Bit 1 of
        // the state means confirmed and bit 2 concluded, so a state of 3 passes both as true.
        const CorAgenda c = CorCelulaAgenda(indice.row() + 1, coluna, estado & 1, estado & 2, indice.data().toString(),
                                            focada);
        PintarComFundo(p, opcao, indice, c.fundo, c.texto);
    }

private:
    const std::vector<quint8> *m_estados;
};

// The drop-down lists of the panel's look-up fields, under the field.
void AbrirLista(QLineEdit *edit, const QString &tabela, const QString &campo, const QString &clausula, int linhas,
                QWidget *proximo, const QString &tipo = QStringLiteral("rede")) {
    // The list is placed in screen coordinates, at the lower left corner of the field and as wide
    // as the field. Its height is given in field heights: nine lines under a field 24 pixels high
    // make 216 pixels. The widget in proximo is handed on as the next one in the entry order.
    const QPoint embaixo = edit->mapToGlobal(QPoint(0, edit->height()));
    // Left without a choice, the list gives the focus back to its field, which it does not open again.
    AbrirF3Combo(tabela, tipo, campo, clausula, edit->width(), embaixo.x(), embaixo.y(), edit->height() * linhas,
                 edit, true, nullptr, edit->font().pointSize(), proximo, 0, QString(), edit, false);
}

// A floating panel of the window: hidden, raised, with its title bar on top.
ui::ZvPainel *NovoPainel(QWidget *pai, const char *nome, const QString &titulo, QLabel *&rotulo, QVBoxLayout *&v) {
    // Gives back three things: the panel, its title label and the layout, the last two through the
    // reference parameters. The title is already the first row of the layout, so what the caller
    // adds to v appears below it. The panel stays hidden until Mostrar is called for it.
    auto *painel = new ui::ZvPainel(pai, QColor(236, 236, 236));
    // The panel is grey; the fields in it keep the window's white, so they read as editable.
    QPalette paleta = painel->palette();
    paleta.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    painel->setPalette(paleta);
    painel->setObjectName(QString::fromLatin1(nome));
    painel->DefinirBorda(QFrame::Raised, 2);
    ui::ColocarSobre(painel);
    painel->hide();
    v = new QVBoxLayout(painel);
    rotulo = new QLabel(titulo, painel);
    rotulo->setStyleSheet(QStringLiteral("background: rgb(0,51,102); color: white; font-weight: bold; padding: 3px"));
    v->addWidget(rotulo);
    return painel;
}

// A row of buttons at the right.
QHBoxLayout *LinhaBotoes(std::initializer_list<QPushButton *> botoes) {
    auto *h = new QHBoxLayout;
    h->addStretch();
    for (QPushButton *b : botoes) h->addWidget(b);
    return h;
}

}  // namespace

// Null when no agenda exists. A window that is closed but not yet deleted can still be returned,
// so the caller has to test Fechada() as well.
TAgendaVisita *TAgendaVisita::Instancia() { return VisitaAberta.data(); }

// Keeps to one agenda at a time. An open window is raised as it is, with its week, employee and
// panels untouched; otherwise a new one is built for the current user. The new pointer is not
// stored here, because the constructor registers the window in VisitaAberta and the window deletes
// itself on closing.
void AbrirAgendaVisita() {
    // An open agenda only comes to the front.
    if (TAgendaVisita *aberta = TAgendaVisita::Instancia(); aberta && !aberta->Fechada()) {
        TrazerFormulario(aberta, Qt::WindowMaximized, true);
        return;
    }
    (new TAgendaVisita(FormPrincipal))->AgendaExecutar(NomeUsuarioAtual);
}

// Differs from AbrirAgendaVisita when a window is already open: that window is also reset to the
// current user and the server's date through AgendaExecutar, and its week is built again if the
// user is among the listed employees. Without an open window both functions do the same.
void AbrirAgendaVisitaNoUsuario() {
    TAgendaVisita *aberta = TAgendaVisita::Instancia();
    if (!aberta || aberta->Fechada()) return AbrirAgendaVisita();
    aberta->AgendaExecutar(NomeUsuarioAtual);
    TrazerFormulario(aberta, Qt::WindowMaximized, true);
}

TAgendaVisita::TAgendaVisita(QWidget *parent) : ZvForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("AgendaVisita"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    VisitaAberta = this;
    // Read before any widget is created, because captions throughout the constructor, as well as
    // the lists of sectors and employees, depend on it.
    Medica = AgendaMedica();
    setWindowTitle(Medica ? QStringLiteral(" Marcação Consulta") : QStringLiteral(" Agendamento"));

    const auto nome = [](QWidget *w, const char *n) {
        w->setObjectName(QString::fromLatin1(n));
        return w;
    };
    const auto botao = [this, &nome](QPushButton *&b, const char *n, const QString &texto, QWidget *pai) {
        b = new QPushButton(texto, pai);
        nome(b, n);
        // Inside a dialog an auto-default button reacts to Enter pressed in another field. Enter
        // has its own uses here, such as opening the comment panel from the notes, so the buttons
        // must not take it.
        b->setAutoDefault(false);
    };
    const auto edicao = [&nome](QLineEdit *&e, const char *n, QWidget *pai, const QString &mascara = {}) {
        e = new QLineEdit(pai);
        nome(e, n);
        // Once a field has a mask, an empty text can no longer be recognised with isEmpty();
        // LerDataHora and TemDigito are there for such fields.
        if (!mascara.isEmpty()) e->setInputMask(mascara);
    };

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    // Header
    auto *cabecalho = new ui::ZvPainel(this, QColor(0, 51, 102));
    nome(cabecalho, "PnCabecalho");
    ImIcones = new QLabel(cabecalho);
    nome(ImIcones, "ImIcones");
    ui::ColocarSobre(ImIcones);
    // The label belongs to no layout. It is kept behind the header's controls, and resizeEvent
    // stretches it over the header whenever the window changes size.
    ImIcones->lower();
    auto *h = new QHBoxLayout(cabecalho);
    botao(BtSaida, "BtSaida", QStringLiteral("Esc"), cabecalho);
    botao(BtIncluirAgenda, "BtIncluirAgenda", QStringLiteral("Incluir"), cabecalho);
    botao(BtImprimir, "BtImprimir", QStringLiteral("&Imprimir"), cabecalho);
    botao(BtMontar, "BtMontar", QStringLiteral("Montar"), cabecalho);
    botao(BtRefresh, "BtRefresh", QStringLiteral("Refresh"), cabecalho);
    botao(BtFiltro, "BtFiltro", QStringLiteral("Filtro"), cabecalho);
    const QString branco = QStringLiteral("color: white");
    LbSetor = new QLabel(Medica ? QStringLiteral("Especialidade") : QStringLiteral("Setor"), cabecalho);
    LbVendedor = new QLabel(Medica ? QStringLiteral("Médico") : QStringLiteral("Vendedor / Funcionário"), cabecalho);
    LbEscolherDia = new QLabel(QStringLiteral("Escolher dia"), cabecalho);
    for (QLabel *l : {LbSetor, LbVendedor, LbEscolherDia}) l->setStyleSheet(branco);
    nome(LbEscolherDia, "LbEscolherDia");
    LbEscolherDia->setCursor(Qt::PointingHandCursor);
    // A QLabel has no signal for a click. The labels that act like links are therefore watched by
    // eventFilter, which recognises them by their pointer.
    LbEscolherDia->installEventFilter(this);
    CbSetor = new QComboBox(cabecalho);
    nome(CbSetor, "CbSetor");
    CbVendedor = new QComboBox(cabecalho);
    nome(CbVendedor, "CbVendedor");
    CbVendedor->setMinimumContentsLength(24);
    CbSetor->setMinimumContentsLength(14);
    edicao(DataInicial, "DataInicial", cabecalho, QStringLiteral("99/99/9999"));
    // The sample text has one digit more than a date, so the minimum width is measured for eleven
    // characters and the ten of a full date are not cut off.
    DataInicial->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    DataInicial->setStyleSheet(QStringLiteral("background: white; color: black"));
    LbConfirmado = new QLabel(QStringLiteral(" Confirmado "), cabecalho);
    LbConfirmado->setStyleSheet(QStringLiteral("background: blue; color: white"));
    LbConcluido = new QLabel(QStringLiteral(" Concluído "), cabecalho);
    LbConcluido->setStyleSheet(QStringLiteral("background: lime; color: black"));
    for (QWidget *w : std::initializer_list<QWidget *>{BtSaida, BtIncluirAgenda, BtImprimir, BtMontar, BtRefresh,
                                                        BtFiltro, LbSetor, CbSetor, LbVendedor, CbVendedor,
                                                        LbEscolherDia, DataInicial, LbConfirmado, LbConcluido})
        h->addWidget(w);
    h->addStretch();
    v->addWidget(cabecalho);

    // Grid: what is typed in it would never reach the agenda, so it takes no typing.
    AgendaTmp = new sql::Dataset(this);
    AgendaTmp->SetReadOnly(true);
    DbgAgenda = new QTableView(this);
    nome(DbgAgenda, "DbgAgenda");
    // The painter receives the address of m_estados, still empty at this point; MontaPrincipal
    // fills it each time the grid is opened.
    m_modelo = sql::LigarGrade(DbgAgenda, AgendaTmp, new PintorAgenda(&m_estados, DbgAgenda));
    DbgAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgAgenda->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgAgenda->setSelectionBehavior(QAbstractItemView::SelectItems);
    DbgAgenda->verticalHeader()->hide();
    DbgAgenda->setStyleSheet(QStringLiteral("QTableView { background: #FFFFD5 }"));
    v->addWidget(DbgAgenda, 1);
    Status = new ui::ZvBarraStatus(this);
    for (int i = 0; i < 4; ++i) Status->Painel(i);
    v->addWidget(Status);

    // Data panel
    QVBoxLayout *pv = nullptr;
    // The title label does more than decorate. DbgAgendaDblClick writes a text with "Inclusão" or
    // "Alteração" into it, and SigaDadosClick and DireitoAlterar search for those words to learn
    // which mode the panel is in. Changing the wording of a title means changing those tests too.
    PnDados = NovoPainel(this, "PnDados", QStringLiteral("Dados da Marcação"), PnTitulo, pv);
    nome(PnTitulo, "PnTitulo");
    {
        auto *g = new QGridLayout;
        LbCliente = new QLabel(Medica ? QStringLiteral("Digite nome do paciente + (Enter)")
                                      : QStringLiteral("Digite nome Cliente + (Enter)"));
        LbClientePotencial = new QLabel(Medica ? QStringLiteral("Digite nome do paciente potencial + (Enter)")
                                               : QStringLiteral("Digite o nome do Cliente Potencial + (Enter)"));
        LbFuncionario = new QLabel(Medica ? QStringLiteral("Médico") : QStringLiteral("Vendedor / Funcionário"));
        LbDataHoraInicio = new QLabel(QStringLiteral("Data / Hora Ínicio"));
        nome(LbDataHoraInicio, "LbDataHoraInicio");
        LbDataHoraInicio->setCursor(Qt::PointingHandCursor);
        LbDataHoraInicio->installEventFilter(this);
        LbFim = new QLabel(Medica ? QStringLiteral("Fim consulta ( Duplo click )") : QStringLiteral("Fim Visita ( Duplo Click )"));
        edicao(EdCliente, "EdCliente", PnDados);
        edicao(EdClientePotencial, "EdClientePotencial", PnDados);
        edicao(EdVendedor, "EdVendedor", PnDados);
        edicao(DbHoraInicio, "DbHoraInicio", PnDados, QStringLiteral("99/99/9999 99:99"));
        edicao(DbDataConclusao, "DbDataConclusao", PnDados);
        // The end of a visit is not typed. DbDataConclusaoDblClick stamps it, and the exact moment
        // is kept in the field's "fim" property while the text shows it to the minute.
        DbDataConclusao->setReadOnly(true);
        sql::DefinirTipo(DbDataConclusao, sql::TipoEntrada::DataHora());
        // The parties are checked by the screen's own rule (ConferirParte): a name of nobody is
        // refused. The visited party and the employee are kept in the shown visit's row.
        for (const auto &[e, tabela, coluna, guarda] :
             {std::tuple{EdCliente, "cliente", "fantasia", "fantasia"},
              std::tuple{EdClientePotencial, "clipot", "fantasia", "fantasia"},
              std::tuple{EdVendedor, "vendedor", "nome", "vendedor"}}) {
            // The resellers' edition lists a scratch table of its own, which is not checked.
            if (e == EdVendedor && AgendaDeRevendas()) {
                ui::EspecieEntrada consulta;
                consulta.especie = ui::Especie::Consulta;
                consulta.tabela = QLatin1String(tabela);
                consulta.coluna = QLatin1String(coluna);
                ui::DefinirEspecie(e, consulta);
                // Leaves before the two declarations below, so in this edition the employee field
                // gets neither the table check nor a destination column in the agenda row.
                continue;
            }
            // The employee gets the same condition here as in its drop-down list and in
            // ConferirParte. The three have to agree, or a name offered in one place would be
            // refused in another.
            sql::DefinirTipo(e, ConsultaTabela(QLatin1String(tabela), QLatin1String(coluna),
                                               e == EdVendedor ? FuncionariosDaAgenda() : QString()));
            // The key is asked for through the function at the moment it is needed, not when the
            // window is built, so it follows RecnoVisita from visit to visit. An empty QVariant
            // tells that the visit shown has no row yet. The customer and the prospect share the
            // column fantasia, since a visit has one party.
            sql::DefinirDestino(e, {QStringLiteral("agenda"), QLatin1String(guarda), QStringLiteral("recno"),
                                    [this] { return RecnoVisita ? QVariant(RecnoVisita) : QVariant(); }});
        }
        DbDataConclusao->installEventFilter(this);
        g->addWidget(LbCliente, 0, 0);
        g->addWidget(EdCliente, 0, 1);
        g->addWidget(LbClientePotencial, 1, 0);
        g->addWidget(EdClientePotencial, 1, 1);
        g->addWidget(LbFuncionario, 2, 0);
        g->addWidget(EdVendedor, 2, 1);
        g->addWidget(LbDataHoraInicio, 3, 0);
        g->addWidget(DbHoraInicio, 3, 1);
        g->addWidget(LbFim, 4, 0);
        g->addWidget(DbDataConclusao, 4, 1);
        pv->addLayout(g);

        PgDados = new QTabWidget(PnDados);
        nome(PgDados, "PgDados");
        auto *complemento = new QWidget;
        {
            auto *cg = new QGridLayout(complemento);
            LbDocumento = new QLabel(QStringLiteral("<u>Documento Associado</u>"));
            nome(LbDocumento, "LbDocumento");
            LbDocumento->setCursor(Qt::PointingHandCursor);
            LbDocumento->installEventFilter(this);
            edicao(DbDocumento, "DbDocumento", complemento);
            edicao(DbValor, "DbValor", complemento);
            edicao(DbContato, "DbContato", complemento);
            edicao(DbLocal, "DbLocal", complemento);
            sql::DefinirTipo(DbValor, sql::TipoEntrada::Valor(2));
            sql::DefinirTipo(DbContato, sql::TipoEntrada::Texto(20));
            sql::DefinirTipo(DbLocal, sql::TipoEntrada::Texto(20));
            sql::DefinirTipo(DbDocumento, sql::TipoEntrada::Texto(15));
            // Kept in the shown visit's row; a new one has none until it is saved.
            for (const auto &[campo, coluna] : {std::pair{DbValor, "valor"}, std::pair{DbContato, "contato"},
                                                std::pair{DbLocal, "local"}, std::pair{DbDocumento, "vendagerada"}})
                sql::DefinirDestino(campo, {QStringLiteral("agenda"), QLatin1String(coluna), QStringLiteral("recno"),
                                            [this] { return RecnoVisita ? QVariant(RecnoVisita) : QVariant(); }});
            Marcou = new QLabel;
            nome(Marcou, "Marcou");
            Confirmou = new QLabel;
            nome(Confirmou, "Confirmou");
            cg->addWidget(LbDocumento, 0, 0);
            cg->addWidget(DbDocumento, 0, 1);
            cg->addWidget(new QLabel(QStringLiteral("Valor")), 1, 0);
            cg->addWidget(DbValor, 1, 1);
            cg->addWidget(new QLabel(QStringLiteral("Contato")), 2, 0);
            cg->addWidget(DbContato, 2, 1);
            cg->addWidget(new QLabel(QStringLiteral("Local")), 3, 0);
            cg->addWidget(DbLocal, 3, 1);
            cg->addWidget(new QLabel(QStringLiteral("Marcou")), 4, 0);
            cg->addWidget(Marcou, 4, 1);
            cg->addWidget(new QLabel(QStringLiteral("Confirmou")), 5, 0);
            cg->addWidget(Confirmou, 5, 1);
        }
        PgDados->addTab(complemento, QStringLiteral("Complemento"));
        auto *observacao = new QWidget;
        {
            auto *ov = new QHBoxLayout(observacao);
            EdObservacao = new QPlainTextEdit;
            nome(EdObservacao, "EdObservacao");
            EdObservacao->installEventFilter(this);
            botao(ImVerObs, "ImVerObs", QStringLiteral("..."), observacao);
            ov->addWidget(EdObservacao, 1);
            ov->addWidget(ImVerObs, 0, Qt::AlignTop);
        }
        PgDados->addTab(observacao, Medica ? QStringLiteral("Objetivo") : QStringLiteral("Observação"));
        auto *conclusao = new QWidget;
        {
            auto *cv = new QHBoxLayout(conclusao);
            DbConclusao = new QPlainTextEdit;
            nome(DbConclusao, "DbConclusao");
            DBMemo1 = new QPlainTextEdit;
            nome(DBMemo1, "DBMemo1");
            DBMemo1->hide();  // the same column as DbConclusao
            botao(ImVerConclusao, "ImVerConclusao", QStringLiteral("..."), conclusao);
            cv->addWidget(DbConclusao, 1);
            cv->addWidget(ImVerConclusao, 0, Qt::AlignTop);
            // The mirror runs in one direction, from DbConclusao to the hidden memo. The
            // comparison avoids setting a text that is already there.
            connect(DbConclusao, &QPlainTextEdit::textChanged, this, [this] {
                if (DBMemo1->toPlainText() != DbConclusao->toPlainText()) DBMemo1->setPlainText(DbConclusao->toPlainText());
            });
        }
        PgDados->addTab(conclusao, Medica ? QStringLiteral("Receituário") : QStringLiteral("Conclusão da Visita"));
        auto *parlivo = new QWidget;
        {
            auto *lg = new QGridLayout(parlivo);
            edicao(DbAtendimento, "DbAtendimento", parlivo);
            DbAtendimento->setReadOnly(true);
            sql::DefinirTipo(DbAtendimento, sql::TipoEntrada::Texto(15));
            edicao(DbAtividade, "DbAtividade", parlivo);
            edicao(DbAssunto, "DbAssunto", parlivo);
            sql::DefinirTipo(DbAtividade, ConsultaAtividades(QStringLiteral("visivel<>'N'")));
            sql::DefinirTipo(DbAssunto, ConsultaTabela(QStringLiteral("assunto"), QStringLiteral("assunto")));
            // Shown for the visit's activity; no save of the visit keeps them.
            ui::NaoSaoDados(DbAtividade);
            ui::NaoSaoDados(DbAssunto);
            lg->addWidget(new QLabel(QStringLiteral("Atendimento")), 0, 0);
            lg->addWidget(DbAtendimento, 0, 1);
            lg->addWidget(new QLabel(QStringLiteral("Atividade")), 1, 0);
            lg->addWidget(DbAtividade, 1, 1);
            lg->addWidget(new QLabel(QStringLiteral("Assunto")), 2, 0);
            lg->addWidget(DbAssunto, 2, 1);
        }
        PgDados->addTab(parlivo, QStringLiteral("Parlivo"));
        sql::DefinirTipo(DbHoraInicio, sql::TipoEntrada::DataHora());
        for (QPlainTextEdit *m : {EdObservacao, DbConclusao}) sql::DefinirTipo(m, sql::TipoEntrada::Texto(0));
        // These three inputs follow the same rule as the fields above: their column in the agenda
        // row is reached through RecnoVisita at the time of use.
        for (const auto &[campo, coluna] : {std::pair<QWidget *, const char *>{DbHoraInicio, "datainicio"},
                                            {EdObservacao, "observacao"}, {DbConclusao, "conclusao"}})
            sql::DefinirDestino(campo, {QStringLiteral("agenda"), QLatin1String(coluna), QStringLiteral("recno"),
                                        [this] { return RecnoVisita ? QVariant(RecnoVisita) : QVariant(); }});
        pv->addWidget(PgDados);

        GbCliente = new QGroupBox(Medica ? QStringLiteral(" Dados do Paciente ") : QStringLiteral(" Dados do Cliente "),
                                  PnDados);
        nome(GbCliente, "GbCliente");
        {
            auto *cg = new QGridLayout(GbCliente);
            // The first word of each pair is at once the column of the customer or prospect table,
            // the key in ClienteDisplay and the end of both labels' object names. MostrarCliente
            // fills the labels by that key, and the captions replaced further down are found by
            // that name, so a renamed entry must be followed in those places.
            const char *const campos[][2] = {{"apelido", "Contato"},     {"endereco", "Endereço"},
                                             {"fonecomercial", "Fone Com."}, {"foneresidencial", "Fone Res."},
                                             {"bairro", "Bairro"},      {"fax", "Fax"},
                                             {"cidade", "Cidade"},      {"email", "E-mail"},
                                             {"estado", "UF"},          {"atividade", "Atividade"},
                                             {"tipocli", "Tipo"},       {"referencia", "Referência"},
                                             {"identidade", "Identidade"}, {"extra1", "Extra 1"},
                                             {"extra2", "Extra 2"},     {"codigo", "Código"}};
            int i = 0;
            for (const auto &c : campos) {
                auto *valor = new QLabel;
                valor->setObjectName(QStringLiteral("Cli") + QString::fromLatin1(c[0]));
                valor->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('X')) * 14);
                auto *rotulo = new QLabel(QString::fromUtf8(c[1]));
                rotulo->setObjectName(QStringLiteral("LbCli") + QString::fromLatin1(c[0]));
                // Two caption and value pairs share a grid row. Entry 5, for example, lands in row
                // 2, with its caption in column 2 and its value in column 3.
                cg->addWidget(rotulo, i / 2, (i % 2) * 2);
                cg->addWidget(valor, i / 2, (i % 2) * 2 + 1);
                ClienteDisplay.insert(QString::fromLatin1(c[0]), valor);
                ++i;
            }
        }
        pv->addWidget(GbCliente);
        // The customer's extra fields carry the captions the company gave them.
        if (QLabel *l = GbCliente->findChild<QLabel *>(QStringLiteral("LbCliextra1")); l && !ClienteExtra1.isEmpty())
            l->setText(ClienteExtra1);
        if (QLabel *l = GbCliente->findChild<QLabel *>(QStringLiteral("LbCliextra2")); l && !ClienteExtra2.isEmpty())
            l->setText(ClienteExtra2);
        if (Medica && PaisSistema == QLatin1String("ANGOLA"))
            if (QLabel *l = GbCliente->findChild<QLabel *>(QStringLiteral("LbCliidentidade")))
                l->setText(AngolaNif.isEmpty() ? QStringLiteral("NIF") : AngolaNif);

        botao(BtConfirmado, "BtConfirmado", QStringLiteral("&Confirmado"), PnDados);
        botao(IncluirNovo, "IncluirNovo", QStringLiteral("&Incluir Novo"), PnDados);
        botao(SigaDados, "SigaDados", QStringLiteral("&Gravar"), PnDados);
        botao(SaidaDados, "SaidaDados", QStringLiteral("Esc"), PnDados);
        botao(BtExcluir, "BtExcluir", QStringLiteral("&Excluir"), PnDados);
        pv->addLayout(LinhaBotoes({BtConfirmado, IncluirNovo, SigaDados, SaidaDados, BtExcluir}));
    }

    // Comment panel
    QVBoxLayout *av = nullptr;
    PnAndamento = NovoPainel(this, "PnAndamento", QStringLiteral("Comentários"), TituloAndamento, av);
    nome(TituloAndamento, "TituloAndamento");
    DadosObservacao = new QPlainTextEdit(PnAndamento);
    nome(DadosObservacao, "DadosObservacao");
    DadosObservacao->installEventFilter(this);
    av->addWidget(DadosObservacao);
    botao(SigaAndamento, "SigaAndamento", QStringLiteral("Siga"), PnAndamento);
    botao(SaidaAndamento, "SaidaAndamento", QStringLiteral("Esc"), PnAndamento);
    av->addLayout(LinhaBotoes({SigaAndamento, SaidaAndamento}));

    // Filter panel
    QVBoxLayout *fv = nullptr;
    QLabel *titulo = nullptr;
    PnFiltro = NovoPainel(this, "PnFiltro", QStringLiteral(" Filtrar Agenda"), titulo, fv);
    {
        auto *g = new QGridLayout;
        const QString mascara = QStringLiteral("99/99/9999 99:99");
        int l = 0;
        // Caption and input go into the same row; l moves on only when the input is placed. The
        // widgets added after these calls go on using l, so it has to hold the next free row.
        const auto par = [&](const QString &rotulo, QLineEdit *&e, const char *n, const QString &m = {}) {
            edicao(e, n, PnFiltro, m);
            g->addWidget(new QLabel(rotulo), l, 0);
            g->addWidget(e, l++, 1);
        };
        par(QStringLiteral("Vendedor"), FtVendedor, "FtVendedor");
        par(QStringLiteral("Atividade"), FtAtividade, "FtAtividade");
        par(QStringLiteral("Nome Cliente"), FtNomeCliente, "FtNomeCliente");
        par(QStringLiteral("Bairro"), FtBairro, "FtBairro");
        par(QStringLiteral("Cidade"), FtCidade, "FtCidade");
        par(QStringLiteral("Situação"), FtSituacao, "FtSituacao");
        CkSemVendedor = new QCheckBox(Medica ? QStringLiteral("Agenda sem médico") : QStringLiteral("Agenda sem Vendedor"),
                                      PnFiltro);
        nome(CkSemVendedor, "CkSemVendedor");
        g->addWidget(CkSemVendedor, l++, 1);
        // A label that opens the month calendar for its field.
        const auto calendario = [this](QLineEdit *campo, const QString &texto) {
            auto *l = new QLabel(QStringLiteral("<u>") + texto + "</u>");
            l->setObjectName(QStringLiteral("Lb") + campo->objectName());
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
            // eventFilter looks up the clicked object in this map to find which field the calendar
            // writes to. A further date label for the filter needs only a call of this function,
            // with no new branch there.
            m_calendarios.insert(l, campo);
            return l;
        };
        auto *agendado = new QGroupBox(QStringLiteral(" Período Agendado"), PnFiltro);
        auto *ag = new QGridLayout(agendado);
        edicao(AgendadoInicio, "AgendadoInicio", agendado, mascara);
        edicao(AgendadoFim, "AgendadoFim", agendado, mascara);
        ag->addWidget(calendario(AgendadoInicio, QStringLiteral("Início")), 0, 0);
        ag->addWidget(AgendadoInicio, 0, 1);
        ag->addWidget(calendario(AgendadoFim, QStringLiteral("Fim")), 1, 0);
        ag->addWidget(AgendadoFim, 1, 1);
        auto *visitado = new QGroupBox(QStringLiteral(" Período Visitado "), PnFiltro);
        auto *vg = new QGridLayout(visitado);
        edicao(VisitadoInicio, "VisitadoInicio", visitado, mascara);
        edicao(VisitadoFim, "VisitadoFim", visitado, mascara);
        vg->addWidget(calendario(VisitadoInicio, QStringLiteral("Início")), 0, 0);
        vg->addWidget(VisitadoInicio, 0, 1);
        vg->addWidget(calendario(VisitadoFim, QStringLiteral("Fim")), 1, 0);
        vg->addWidget(VisitadoFim, 1, 1);
        for (QLineEdit *e : {AgendadoInicio, AgendadoFim, VisitadoInicio, VisitadoFim})
            e->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:000")) + 12);
        g->addWidget(agendado, l++, 0, 1, 2);
        g->addWidget(visitado, l++, 0, 1, 2);
        fv->addLayout(g);
        botao(CancelaFiltro, "CancelaFiltro", QStringLiteral("Cancelar Filtro"), PnFiltro);
        botao(LimparCampos, "LimparCampos", QStringLiteral("Limpar Campos"), PnFiltro);
        botao(SigaFiltro, "SigaFiltro", QStringLiteral("Siga"), PnFiltro);
        botao(SaidaFiltrar, "SaidaFiltrar", QStringLiteral("Esc"), PnFiltro);
        fv->addLayout(LinhaBotoes({CancelaFiltro, LimparCampos, SigaFiltro, SaidaFiltrar}));
    }

    // Print panel
    QVBoxLayout *iv = nullptr;
    PnImprimir = NovoPainel(this, "PnImprimir", QStringLiteral("Imprimir Agenda"), titulo, iv);
    {
        auto *g = new QGridLayout;
        CbVendedorImpressao = new QComboBox(PnImprimir);
        nome(CbVendedorImpressao, "CbVendedorImpressao");
        CbVendedorImpressao->setMinimumContentsLength(24);
        edicao(DataInicioImp, "DataInicioImp", PnImprimir, QStringLiteral("99/99/9999 99:99"));
        edicao(DataFimImp, "DataFimImp", PnImprimir, QStringLiteral("99/99/9999 99:99"));
        for (QLineEdit *e : {DataInicioImp, DataFimImp})
            e->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:000")) + 12);
        CbTipoListagem = new QComboBox(PnImprimir);
        nome(CbTipoListagem, "CbTipoListagem");
        CbTipoListagem->addItem(QStringLiteral("Listagem Sintética de Clientes Agendados"));
        LbImpressaoInicio = new QLabel(QStringLiteral("<u>Início</u>"));
        LbImpressaoFim = new QLabel(QStringLiteral("<u>Fim</u>"));
        nome(LbImpressaoInicio, "LbImpressaoInicio");
        nome(LbImpressaoFim, "LbImpressaoFim");
        for (QLabel *l : {LbImpressaoInicio, LbImpressaoFim}) {
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
        }
        g->addWidget(new QLabel(Medica ? QStringLiteral("Médico") : QStringLiteral("Vendedor")), 0, 0);
        g->addWidget(CbVendedorImpressao, 0, 1, 1, 3);
        g->addWidget(LbImpressaoInicio, 1, 0);
        g->addWidget(DataInicioImp, 1, 1);
        g->addWidget(LbImpressaoFim, 1, 2);
        g->addWidget(DataFimImp, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Listagem")), 2, 0);
        g->addWidget(CbTipoListagem, 2, 1, 1, 3);
        iv->addLayout(g);
        // What the listing covers is asked for the print only and kept nowhere.
        for (QWidget *w : std::initializer_list<QWidget *>{CbVendedorImpressao, DataInicioImp, DataFimImp, CbTipoListagem})
            ui::NaoSaoDados(w);
        botao(SigaImprimir, "SigaImprimir", QStringLiteral("Siga"), PnImprimir);
        botao(SaidaImprimir, "SaidaImprimir", QStringLiteral("Esc"), PnImprimir);
        iv->addLayout(LinhaBotoes({SigaImprimir, SaidaImprimir}));
    }

    // Handlers
    connect(BtSaida, &QPushButton::clicked, this, &QWidget::close);
    connect(BtMontar, &QPushButton::clicked, this, [this] { BtMontarClick(); });
    connect(BtIncluirAgenda, &QPushButton::clicked, this, [this] { BtIncluirAgendaClick(); });
    connect(BtImprimir, &QPushButton::clicked, this, [this] { BtImprimirClick(); });
    connect(BtFiltro, &QPushButton::clicked, this, [this] { BtFiltroClick(); });
    connect(DbgAgenda, &QTableView::doubleClicked, this, [this] { DbgAgendaDblClick(true); });
    connect(DbgAgenda->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { DbgAgendaTitleClick(c); });
    connect(SigaDados, &QPushButton::clicked, this, [this] { SigaDadosClick(false); });
    // The same save with the flag set: the panel's contents become a new visit even when an
    // existing one is being shown.
    connect(IncluirNovo, &QPushButton::clicked, this, [this] { SigaDadosClick(true); });
    connect(SaidaDados, &QPushButton::clicked, this, [this] { SairDoPainel(PnDados); });
    // A visit typed on the panel is asked about before any way off drops it.
    DeclararPainel(PnDados, [this] { SigaDadosClick(false); });
    connect(BtConfirmado, &QPushButton::clicked, this, [this] { BtConfirmadoClick(); });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { BtExcluirClick(); });
    // The visit being edited lives in the panel's fields until it is saved: the viewer saves there.
    connect(ImVerObs, &QPushButton::clicked, this,
            [this] { VisualizarTexto(EdObservacao, QStringLiteral("Observações do agendamento")); });
    connect(ImVerConclusao, &QPushButton::clicked, this,
            [this] { VisualizarTexto(DbConclusao, QStringLiteral("Conclusão do agendamento")); });
    connect(SigaAndamento, &QPushButton::clicked, this, [this] { SigaAndamentoClick(); });
    connect(SaidaAndamento, &QPushButton::clicked, this, [this] { SaidaAndamentoClick(); });
    connect(CancelaFiltro, &QPushButton::clicked, this, [this] { PnFiltro->hide(); });
    connect(LimparCampos, &QPushButton::clicked, this, [this] { LimparCamposClick(); });
    connect(SaidaFiltrar, &QPushButton::clicked, this, [this] { SaidaFiltrarClick(); });
    connect(SigaImprimir, &QPushButton::clicked, this, [this] { SigaImprimirClick(); });
    connect(SaidaImprimir, &QPushButton::clicked, this, [this] { SaidaImprimirClick(); });
    // These widgets pass their events through eventFilter, which depends on it for Delete in the
    // two combos, the look-up lists on entry, the name checks on leaving, Enter in FtSituacao,
    // Escape in the filter's inputs and help on the right button. A new field that needs one of
    // these has to be added to the list.
    for (QWidget *w : std::initializer_list<QWidget *>{CbSetor, CbVendedor, DbgAgenda, EdCliente, EdClientePotencial,
                                                        EdVendedor, DbHoraInicio, DbAtividade, DbAssunto, DbDocumento,
                                                        DbValor, DbContato, DbLocal, FtVendedor, FtAtividade,
                                                        FtNomeCliente, FtBairro, FtCidade, FtSituacao, DataInicial})
        w->installEventFilter(this);
    // Without tracking, Qt reports mouse movement only while a button is held down, and plain
    // movement over the window would not restart the idle timer.
    setMouseTracking(true);

    // Creation: the print period is this month up to today.
    LeDataServidor(Rede());
    const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
    // On the 17th of a month the period runs from the 1st at 00:00 to the 17th at 23:59. Both
    // texts must fit the fields' mask of date and time to the minute.
    DataInicioImp->setText(QStringLiteral("01/") + hoje.toString(QStringLiteral("MM/yyyy")) + " 00:00");
    DataFimImp->setText(FormatarData(hoje) + " 23:59");
    // Only who may change the document types it.
    const bool alteraDoc = VerificarDireito(QStringLiteral("agendavisitaalteradoc"), false);
    DbDocumento->setReadOnly(!alteraDoc);
    if (!alteraDoc) DbDocumento->setStyleSheet(QStringLiteral("background: silver"));
    // Has to stay the second item of the list: SigaImprimirClick takes index 1 as the listing with
    // observations.
    CbTipoListagem->addItem(QStringLiteral("Listagem Sintética de Clientes - com observação"));
    CbTipoListagem->setCurrentIndex(0);
    CbSetor->addItems(SetoresAgenda(Rede(), Medica));
    resize(1100, 700);
}

TAgendaVisita::~TAgendaVisita() = default;

// The dataset is closed before its table is dropped, because it still reads from that table. The
// name goes straight into the SQL text and is therefore checked first. Clearing it afterwards
// makes MontaPrincipal do nothing and keeps a second close from dropping the table again.
void TAgendaVisita::closeEvent(QCloseEvent *evento) {
    AgendaTmp->Close();
    if (!TabelaGrade.isEmpty() && NomeSqlValido(TabelaGrade)) ExecutaSql(QStringLiteral("drop table if exists ") + TabelaGrade, Rede());
    TabelaGrade.clear();
    ZvForm::closeEvent(evento);
}

// Gives the label behind the header the window's full width and the header's height, since no
// layout does it.
void TAgendaVisita::resizeEvent(QResizeEvent *evento) {
    ZvForm::resizeEvent(evento);
    if (QWidget *pai = ImIcones->parentWidget()) ImIcones->setGeometry(0, 0, width(), pai->height());
}

// Prepares the window for one employee and shows it. It can also be called on a window that is
// already open, which is why the combo is emptied first and the date is set back to the server's.
void TAgendaVisita::AgendaExecutar(const QString &vendedor) {
    CbVendedor->clear();
    CbVendedor->addItem(QString());
    CbVendedor->addItems(NomesAgenda(Rede(), Medica));
    // The match is exact and the list begins with a blank entry at 0. An empty or unknown name
    // gives -1, which leaves the combo without a choice; the test at the end then builds no week,
    // and the user chooses an employee and presses the button.
    const int i = vendedor.isEmpty() ? -1 : CbVendedor->findText(vendedor, Qt::MatchExactly);
    CbVendedor->setCurrentIndex(i);
    LeDataServidor(Rede());
    DataInicial->setText(DataServidorTexto);
    BtImprimir->setEnabled(true);
    showMaximized();
    // A preselected employee gets the week at once.
    if (i > 0) BtMontarClick();
}

// Columns 0 and 1 hold the employee and the time, so column 2 is Dias[0] and column 8 is Dias[6].
// Any other column, including -1 for no current cell, gives a null date.
QDate TAgendaVisita::DiaDaColuna(int coluna) const {
    const int visivel = coluna - 2;
    return visivel >= 0 && visivel < 7 ? Dias[visivel] : QDate();
}

// Builds the week that holds the date in the header, for the chosen employee and sector. It is
// also the way to refresh: the grid shows a copy made at this moment, so the save and the
// cancellation call it to bring their change into view.
void TAgendaVisita::BtMontarClick() {
    const QDate segunda = InicioSemanaAgenda(ConverterTextoData(DataInicial->text()));
    // With an unreadable date the seven days are emptied as well, so that no day of the week shown
    // before is left behind for a new visit.
    for (int d = 0; d < 7; ++d) Dias[d] = segunda.isValid() ? segunda.addDays(d) : QDate();
    // The dataset must let go of the old table before the drop. Each build then works in a newly
    // generated table name.
    AgendaTmp->Close();
    if (!TabelaGrade.isEmpty()) ExecutaSql(QStringLiteral("drop table if exists ") + TabelaGrade, Rede());
    TabelaGrade = GerarTabelaTemporaria();
    // A wrong date ends the build here, with the grid closed. The drops use "if exists", so they
    // also cope with a name for which no table was made.
    if (!segunda.isValid()) return;
    MontarGradeAgenda(Rede(), TabelaGrade, segunda, CbVendedor->currentText(), CbSetor->currentText(), Medica);
    // The print panel lists the same employees.
    CbVendedorImpressao->clear();
    // The entries are copied in the same order, blank one included, which is what lets the index
    // of one combo be used in the other.
    for (int i = 0; i < CbVendedor->count(); ++i) CbVendedorImpressao->addItem(CbVendedor->itemText(i));
    // The employee whose agenda is shown is the one the listing proposes.
    CbVendedorImpressao->setCurrentIndex(CbVendedor->currentIndex());
    MontaPrincipal();
}

void TAgendaVisita::MontaPrincipal() {
    // Nothing is opened until BtMontarClick has given the grid a table. The name is checked
    // because it becomes part of the SQL text.
    if (TabelaGrade.isEmpty() || !NomeSqlValido(TabelaGrade)) return;
    if (!AbreSql(*AgendaTmp, Rede(), QStringLiteral("select * from ") + TabelaGrade + " order by " + Ordem)) return;
    // Everything is hidden first and the wanted columns are shown one by one. Helper fields such
    // as hora and the confirmed and concluded marks stay out of sight, yet DbgAgendaDblClick and
    // the scan below can still read them.
    for (sql::Field *f : AgendaTmp->FieldList()) f->SetVisible(false);
    // Shows a field under a title and at a fixed position, and returns null if the table lacks it.
    // The positions matter beyond the looks: the painter, DiaDaColuna and the double click take 0
    // as the employee, 1 as the time and 2 to 8 as the weekdays.
    const auto mostrar = [this](const QString &campo, const QString &titulo, int indice) {
        if (sql::Field *f = AgendaTmp->FindField(campo)) {
            f->SetVisible(true);
            f->SetDisplayLabel(titulo);
            f->SetIndex(indice);
            return f;
        }
        return static_cast<sql::Field *>(nullptr);
    };
    mostrar(QStringLiteral("vendedor"), Medica ? QStringLiteral("Médico") : QStringLiteral("Vendedor / Funcionário"), 0);
    if (sql::Field *hora = mostrar(QStringLiteral("datainicio"), QStringLiteral("Hora"), 1)) {
        hora->SetDisplayFormat(QStringLiteral("hh:mm"));
        hora->SetAlignment(Qt::AlignCenter);
    }
    for (int d = 0; d < 7; ++d)
        if (sql::Field *f = mostrar(QString::fromLatin1(ColunasDiaAgenda[d]),
                                    QString::fromUtf8(AbreviaturaDiaAgenda[d]) + " " + FormatarData(Dias[d]), d + 2))
            f->SetDisplayWidth(20);
    // Confirmed (1) and concluded (2) per row and weekday, for the painting.
    m_estados.clear();
    // A mark is a date and time: a null or invalid one means that the visit in the cell has not
    // reached that state.
    const auto marcada = [this](const char *campo) {
        sql::Field *f = AgendaTmp->FindField(QString::fromLatin1(campo));
        return f && !f->IsNull() && f->AsDateTime().isValid();
    };
    // Walks the rows in the order of the query, which is also the order of the grid, and adds
    // seven entries for each. Ten rows give 70 entries, and a cell both confirmed and concluded
    // gets 1 | 2 = 3. The painter's index depends on this order.
    for (AgendaTmp->First(); !AgendaTmp->Eof(); AgendaTmp->Next())
        for (int d = 0; d < 7; ++d)
            m_estados.push_back(quint8((marcada(ConfirmadoDiaAgenda[d]) ? 1 : 0) | (marcada(ConcluidoDiaAgenda[d]) ? 2 : 0)));
    // The scan leaves the dataset behind its last row; it goes back to the first for the grid.
    AgendaTmp->First();
    FormatarTitulosGrade(DbgAgenda, 2631680, 0xFFFFFF, ColunaDestacada);
    // Each column as wide as its title and cells; the weekdays at least 20 characters.
    DbgAgenda->resizeColumnsToContents();
    const int vinte = DbgAgenda->fontMetrics().horizontalAdvance(QLatin1Char('X')) * 20;
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        int largura = qMax(DbgAgenda->columnWidth(c), DbgAgenda->horizontalHeader()->sectionSizeHint(c) + 16);
        if (c >= 2) largura = qMax(largura, vinte);
        DbgAgenda->setColumnWidth(c, largura);
    }
}

// Sorts by the clicked column by reading the temporary table again in the new order, without
// building the week anew. The highlighted column is stored first, because MontaPrincipal passes it
// to the title formatting. A field name that is not valid SQL leaves the former order in place, as
// the order is joined to the query text.
void TAgendaVisita::DbgAgendaTitleClick(int coluna) {
    ColunaDestacada = coluna;
    if (coluna == 0) Ordem = QStringLiteral("vendedor,datainicio");
    else if (coluna == 1) Ordem = QStringLiteral("hora");
    else if (sql::Field *f = m_modelo->fieldAt(coluna); f && NomeSqlValido(f->FieldName())) Ordem = f->FieldName();
    MontaPrincipal();
}

// With index -1 the combo's text is empty, so the next build receives no employee or no sector.
// The Delete key leads here.
void TAgendaVisita::DelCombo(QComboBox *lista) { lista->setCurrentIndex(-1); }

// ---------------------------------------------------------------- data panel

QString TAgendaVisita::Parte() const {
    // The customer comes before the prospect, so if both fields are filled the customer is the
    // visited party. CorEntrada uses an empty result to tell that no party was entered yet.
    return EscolherPrimeiroPreenchido(EdCliente->text().trimmed(), EdClientePotencial->text().trimmed(), QString(), QString());
}

// Takes the visit from the panel's fields as they stand, without checking them; SigaDadosClick
// does its checks of the typed value and entries before the call. A recno of 0 marks a visit
// without a row.
VisitaAgenda TAgendaVisita::VisitaDoPainel() const {
    VisitaAgenda v;
    v.recno = RecnoVisita;
    v.fantasia = Parte();
    v.vendedor = EdVendedor->text().trimmed();
    v.contato = DbContato->text();
    v.documento = DbDocumento->text().trimmed();
    v.observacao = Memo(EdObservacao);
    v.conclusao = Memo(DbConclusao);
    v.local = DbLocal->text();
    v.valor = ConverterTextoReal(DbValor->text());
    v.inicio = LerDataHora(DbHoraInicio);
    // The field shows minutes: the seconds of the start it was filled with are kept.
    const QDateTime carregado = DbHoraInicio->property("inicio").toDateTime();
    // Compares the two moments to the minute. A visit loaded with 10:15:42 shows 10:15 and is read
    // back as 10:15:00; the minutes agree, so 10:15:42 is restored. If the user types 10:20, the
    // minutes differ and 10:20:00 stands.
    if (v.inicio.isValid() && carregado.isValid() &&
        v.inicio.toString(QStringLiteral("yyyyMMddHHmm")) == carregado.toString(QStringLiteral("yyyyMMddHHmm")))
        v.inicio = carregado;
    // Taken from the property and not from the text, which keeps the seconds and gives an invalid
    // date for a visit not yet concluded.
    v.fim = DbDataConclusao->property("fim").toDateTime();
    return v;
}

// Fills the customer box from the first matching row of the given table. The labels are emptied
// beforehand, so a name that is not found leaves no data of the previous customer. With parte the
// name may be just the beginning, and EscaparLike handles what the user typed before the closing %
// is added.
void TAgendaVisita::MostrarCliente(const QString &tabela, const QString &fantasia, bool parte) {
    for (QLabel *l : ClienteDisplay) l->clear();
    QSqlQuery q;
    const QString onde = parte ? QStringLiteral(" where fantasia like ") + ColocarAspas(EscaparLike(fantasia) + "%")
                               : QStringLiteral(" where fantasia=") + ColocarAspas(fantasia);
    if (!AbreSql(q, Rede(), QStringLiteral("select * from ") + tabela + onde + " order by fantasia limit 0,1") ||
        !q.next())
        return;
    // The labels are keyed by column name, and the two tables need not have the same columns: a
    // column the row lacks leaves its label empty.
    for (auto it = ClienteDisplay.begin(); it != ClienteDisplay.end(); ++it)
        if (ExisteCampoQuery(q, it.key())) it.value()->setText(q.value(it.key()).toString());
}

// The panel takes its final size before it is placed in the window, and is raised last so that it
// lies above the grid and a panel already open.
void TAgendaVisita::Mostrar(ui::ZvPainel *painel, QWidget *foco) {
    painel->adjustSize();
    MostrarPainel(painel, foco, width(), height() + 27, true, QStringLiteral("N"));
    painel->raise();
}

// Opens the data panel in one of two modes. A double click on a filled weekday cell loads that
// visit for change; on an empty one it proposes a new visit for the row's employee. With daGrade
// false, from the button, the result is a new visit for the employee in the header, even when the
// current cell is filled.
void TAgendaVisita::DbgAgendaDblClick(bool daGrade) {
    PgDados->setCurrentIndex(0);
    const int coluna = DbgAgenda->currentIndex().isValid() ? DbgAgenda->currentIndex().column() : -1;
    const bool diaSemana = coluna >= 2 && coluna <= 8;
    // The day comes from the current weekday cell, for the button as well. Without such a cell the
    // first day of the week is used, which the next step may replace with today.
    DiaEscolhido = diaSemana ? DiaDaColuna(coluna) : Dias[0];
    // "Incluir" on a week that holds today proposes today, not a day already gone.
    if (!daGrade && !diaSemana) {
        const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
        if (Dias[0].isValid() && hoje >= Dias[0] && hoje <= Dias[0].addDays(6)) DiaEscolhido = hoje;
    }
    // Reads the server's clock right before its time goes into the proposed start.
    LeDataServidor(Rede());
    // A new visit starts at the current time of the chosen day, not at the row's time.
    InicioProposto = QDateTime(DiaEscolhido, DataHoraServidor.time());
    // These three buttons act on an existing visit. They are switched off first and come back only
    // in the branch that shows one.
    IncluirNovo->setEnabled(false);
    BtConfirmado->setEnabled(false);
    BtExcluir->setEnabled(false);
    Marcou->clear();
    Confirmou->clear();
    EdCliente->clear();
    EdClientePotencial->clear();
    // A double click on the employee or the time column stops here, before a panel is shown.
    if (!diaSemana && daGrade) return;

    const bool temLinha = AgendaTmp->Active() && !AgendaTmp->IsEmpty() && DbgAgenda->currentIndex().isValid();
    // The grid counts its rows from 0 and the dataset from 1. The dataset must stand on the
    // clicked row, because the field reads that follow take the current record.
    if (temLinha) AgendaTmp->SetRecNo(DbgAgenda->currentIndex().row() + 1);
    const QString vendedorLinha = temLinha ? AgendaTmp->FieldByName(QStringLiteral("vendedor"))->AsString() : QString();
    const QString nomeCelula =
        temLinha && diaSemana ? AgendaTmp->FieldByName(QString::fromLatin1(ColunasDiaAgenda[coluna - 2]))->AsString()
                              : QString();
    for (QLineEdit *e : {EdVendedor, DbDocumento, DbValor, DbContato, DbLocal, DbAtendimento, DbAtividade, DbAssunto})
        e->clear();
    EdObservacao->clear();
    DbConclusao->clear();
    DbDataConclusao->clear();
    // Clearing the text is not enough: VisitaDoPainel reads the end from this property, and
    // without the reset the end of the visit shown before would pass to the next one.
    DbDataConclusao->setProperty("fim", QDateTime());
    RecnoVisita = 0;
    for (QLabel *l : ClienteDisplay) l->clear();

    if (daGrade && !nomeCelula.isEmpty()) {
        PnTitulo->setText(Medica ? QStringLiteral("  Alteração de Consulta") : QStringLiteral("  Alteração de Visita"));
        BtExcluir->setEnabled(VerificarDireito(QStringLiteral("agendavisitaexcluir"), false));
        IncluirNovo->setEnabled(true);
        BtConfirmado->setEnabled(true);
        // The cell holds just a name, which may belong to a customer or to a prospect. The name
        // goes into the customer field if the customer table has it and otherwise into the
        // prospect field, so a name found in both counts as a customer.
        const bool cliente = RetornaValorSql(QStringLiteral("select count(*) from cliente where fantasia=") +
                                                 ColocarAspas(nomeCelula),
                                             Rede()) != QLatin1String("0");
        (cliente ? EdCliente : EdClientePotencial)->setText(nomeCelula);
        MostrarCliente(cliente ? QStringLiteral("cliente") : QStringLiteral("clipot"), nomeCelula, false);
        const QString hora = AgendaTmp->FieldByName(QStringLiteral("hora"))->AsString();
        QSqlQuery q;
        // The row in the grid carries no key for its seven days, so the visit is found by
        // employee, party and exact start, put together from the column's day and the row's hora.
        // That text has to equal the stored start, seconds included.
        if (AbreSql(q, Rede(),
                    QStringLiteral("select recno from agenda where vendedor=") + ColocarAspas(vendedorLinha) +
                        " and fantasia=" + ColocarAspas(nomeCelula) + " and datainicio=" +
                        ColocarAspas(DiaEscolhido.toString(QStringLiteral("yyyy-MM-dd")) + " " + hora) + " limit 0,1") &&
            q.next()) {
            VisitaAgenda v;
            LerVisita(Rede(), q.value(0).toLongLong(), v);
            RecnoVisita = v.recno;
            EdVendedor->setText(v.vendedor);
            DbHoraInicio->setText(v.inicio.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
            DbHoraInicio->setProperty("inicio", v.inicio);
            if (v.fim.isValid()) DbDataConclusao->setText(v.fim.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
            DbDataConclusao->setProperty("fim", v.fim);
            DbDocumento->setText(v.documento);
            DbValor->setText(FormatarNumero(v.valor, 2));
            DbContato->setText(v.contato);
            DbLocal->setText(v.local);
            Memo(EdObservacao, v.observacao);
            Memo(DbConclusao, v.conclusao);
            // The names and times of who booked and who confirmed go to labels for display and are
            // read directly from the row. A missing or invalid time leaves its label empty.
            QSqlQuery m;
            if (AbreSql(m, Rede(),
                        QStringLiteral("select quemmarcou,datahoramarcou,quemconfirmou,datahoraconfirmado from agenda "
                                       "where recno=") +
                            QString::number(v.recno)) &&
                m.next()) {
                if (!m.value(1).isNull() && m.value(1).toDateTime().isValid())
                    Marcou->setText(FormatarDiaMesHora(m.value(1).toDateTime()) + " " + m.value(0).toString());
                if (!m.value(3).isNull() && m.value(3).toDateTime().isValid())
                    Confirmou->setText(FormatarDiaMesHora(m.value(3).toDateTime()) + " " + m.value(2).toString());
            }
            // A visit that already has an end is shown locked. The lock includes the end field
            // itself, so it cannot be stamped again, and the panel then opens without a field to
            // focus.
            HabilitaCampos(!v.fim.isValid());
        } else {
            HabilitaCampos(true);
        }
        Mostrar(PnDados, DbDataConclusao->isEnabled() ? DbDataConclusao : nullptr);
        return;
    }
    // Reached with an empty cell or from the button: RecnoVisita is 0 by now, and the word
    // "Inclusão" in the title makes the save insert a row.
    PnTitulo->setText(Medica ? QStringLiteral("  Inclusão de Consulta") : QStringLiteral("  Inclusão de agenda"));
    // The employee whose agenda is shown is the one a new visit is for; the user may change it.
    EdVendedor->setText(daGrade ? vendedorLinha : CbVendedor->currentText().trimmed());
    DbHoraInicio->setText(InicioProposto.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    // The proposed start has the server's seconds, which the field does not show. Kept here, they
    // survive the save unless the user changes the minutes.
    DbHoraInicio->setProperty("inicio", InicioProposto);
    HabilitaCampos(true);
    Mostrar(PnDados, EdCliente);
}

void TAgendaVisita::BtIncluirAgendaClick() { DbgAgendaDblClick(false); }

// Locks or frees the visit's inputs together. The buttons are not touched; DbgAgendaDblClick
// decides on those separately.
void TAgendaVisita::HabilitaCampos(bool sim) {
    for (QWidget *w : std::initializer_list<QWidget *>{EdCliente, EdClientePotencial, EdVendedor, DbHoraInicio,
                                                        DbDataConclusao, DbDocumento, DbValor, DbContato, DbLocal,
                                                        EdObservacao, DbConclusao, DbAtividade, DbAssunto})
        w->setEnabled(sim);
}

// Closes the data panel without saving. The fields are freed here because a concluded visit leaves
// them locked.
void TAgendaVisita::SaidaDadosClick() {
    HabilitaCampos(true);
    // Must come before the focus change: when the grid receives the focus while this panel is
    // visible, eventFilter calls this method again.
    PnDados->hide();
    DbgAgenda->setFocus();
}

// Asks for the right to change only when the panel's title says that an existing visit is shown;
// during an inclusion the answer is true. Confirming, stamping the end and adding a comment all
// pass through here.
bool TAgendaVisita::DireitoAlterar() {
    if (PnTitulo->text().contains(QStringLiteral("Alteração")) &&
        !VerificarDireito(QStringLiteral("agendavisitaalterar"), false)) {
        Aviso(QStringLiteral(" você não tem direito a alterar Agendanento !!!"), DbHoraInicio);
        return false;
    }
    return true;
}

void TAgendaVisita::PintarRodape(const QString &texto) { Status->Painel(0)->setText(texto); }

// Saves the panel as a new visit or as a change. The checks run from the cheap ones on the fields
// to those that query the database, then the row is written, the grid rebuilt and the panel
// closed. A refusal returns with the panel still open and the typed data in place.
void TAgendaVisita::SigaDadosClick(bool incluirNovo) {
    if (!VerificarDireito(QStringLiteral("agendavisitaincluir"), false)) {
        Aviso(QStringLiteral(" você não tem direito a inluir Agendamento !!!"), DataInicial);
        return;
    }
    // Has to run before VisitaDoPainel reads the fields, since a typed beginning of a name is
    // replaced here by the full name that will be stored.
    ConferirParte(EdCliente);
    ConferirParte(EdClientePotencial);
    ConferirParte(EdVendedor);
    // Letters in the value are refused by the field's name, never stored as 0.
    if (!ValorDigitadoValido(DbValor->text())) {
        PgDados->setCurrentIndex(0);
        MostrarMensagem(QStringLiteral("'%1' não é um valor válido para Valor.").arg(DbValor->text().trimmed()),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), 0, DbValor);
        return;
    }
    if (!sql::ConferirEntradas(PnDados)) return;
    // The button for a new visit wins over the title: with an existing visit on the panel and
    // incluirNovo true, a second row is written and the first keeps its values.
    const bool incluir = incluirNovo || PnTitulo->text().contains(QStringLiteral("Inclusão"));
    VisitaAgenda v = VisitaDoPainel();
    // Translates a refusal into a message and the field to mend. The tab that holds the field is
    // brought forward first, because a field on a hidden page cannot take the focus: page 0 has
    // the document, 1 the notes and 2 the conclusion. A failed write has its own error text, and
    // Gravado shows nothing.
    const auto recusar = [this, &v](ResultadoAgenda r) {
        QWidget *foco = nullptr;
        switch (r) {
        case ResultadoAgenda::SemFuncionario: foco = EdVendedor; break;
        case ResultadoAgenda::AnoDistante: foco = DbHoraInicio; break;
        case ResultadoAgenda::Duplicado: PgDados->setCurrentIndex(0); foco = DbDocumento; break;
        case ResultadoAgenda::SemObservacao: PgDados->setCurrentIndex(1); foco = EdObservacao; break;
        case ResultadoAgenda::SemConclusao:
        case ResultadoAgenda::SemConclusaoAtendimento: PgDados->setCurrentIndex(2); foco = DbConclusao; break;
        case ResultadoAgenda::Falha:
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível gravar o Agendamento !!!"),
                            QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
            return;
        case ResultadoAgenda::Gravado: return;
        }
        Aviso(MensagemAgenda(r, v), foco);
    };
    if (VerificaExisteAgendamento(Rede(), v, incluir)) return recusar(ResultadoAgenda::Duplicado);
    // The duplicate was ruled out above, so the question is put only for a visit that can still be
    // included. Any answer but "SIM" goes back to the panel, with the focus on the start.
    if (incluir && Pergunta(QStringLiteral(", deseja incluir Novo Agendamento de [") + v.fantasia + "] ?") !=
                       QLatin1String("SIM")) {
        FocarCampo(DbHoraInicio, QStringLiteral("N"));
        return;
    }
    if (PnDados->isVisible() && v.vendedor.isEmpty()) return recusar(ResultadoAgenda::SemFuncionario);
    // The linked sale or service order must exist.
    if (!DocumentoAgendaExiste(Rede(), v.documento)) {
        PgDados->setCurrentIndex(0);
        Aviso(QStringLiteral(", não foi encontrado Movimento com o número [") + v.documento + "]", DbDocumento);
        return;
    }
    const ResultadoAgenda r = incluir ? IncluirVisita(Rede(), v) : AlterarVisita(Rede(), v);
    if (r != ResultadoAgenda::Gravado) return recusar(r);
    RecnoVisita = v.recno;  // the row just written is the visit the panel showed
    PintarRodape(QStringLiteral("Gravado"));
    // The grid holds a copy of the week, so the written visit appears, under its new day or time,
    // once that copy is made again.
    BtMontarClick();
    SaidaDadosClick();
}

// Confirms the visit shown, with what the panel holds at that moment. A failure leaves the panel
// open so the user can try again; success writes the time and nickname into the label and closes
// it.
void TAgendaVisita::BtConfirmadoClick() {
    if (!DireitoAlterar()) return;
    const VisitaAgenda v = VisitaDoPainel();
    if (!ConfirmarVisita(Rede(), v)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível confirmar o Agendamento !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    Confirmou->setText(FormatarDiaMesHora(DataHoraServidor) + " " + ApelidoUsuario);
    SaidaDadosClick();
}

// Stamps the visit's end with the server's time, in the panel only; the agenda row gets it when
// the visit is saved. A disabled field means that the visit was already concluded, and nothing
// happens.
void TAgendaVisita::DbDataConclusaoDblClick() {
    if (!DbDataConclusao->isEnabled() || !DireitoAlterar()) return;
    LeDataServidor(Rede());
    DbDataConclusao->setProperty("fim", DataHoraServidor);
    DbDataConclusao->setText(DataHoraServidor.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

void TAgendaVisita::BtExcluirClick() {
    const VisitaAgenda v = VisitaDoPainel();
    if (Pergunta(QStringLiteral(", tem certeza que deseja cancelar o Agendamento de [") + v.fantasia + "] ?") !=
        QLatin1String("SIM"))
        return;
    // CancelarVisita reports through this flag, and the closing message mentions the linked
    // financial entries when it comes back true.
    bool financeiro = false;
    if (!CancelarVisita(Rede(), v, financeiro)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível cancelar o Agendamento !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    MostrarMensagem(ApelidoUsuario + (financeiro ? QStringLiteral(", Exclusão de Agendamento realizado com sucesso "
                                                                  "inclusive Financeiro associado.")
                                                 : QStringLiteral(", Exclusão de Agendamento realizado com sucesso.")),
                    TituloAtencao, QStringLiteral("OK"));
    BtMontarClick();
    SaidaDadosClick();
}

// Opens what the visit's document number refers to. A number containing "AT" goes to the activity
// manager, which is reused if one exists and is otherwise created to delete itself on closing.
// Other numbers lead to the sales screen, and an empty field does nothing.
void TAgendaVisita::DocumentoAssociadoClick() {
    const QString documento = DbDocumento->text().trimmed();
    if (documento.isEmpty()) return;
    if (documento.contains(QLatin1String("AT"))) {
        auto *organizer = TParlivoOrganizerGestaoAtividade::Instancia();
        if (!organizer) {
            organizer = new TParlivoOrganizerGestaoAtividade(FormPrincipal);
            organizer->setAttribute(Qt::WA_DeleteOnClose);
        }
        organizer->FtNumero->setText(documento);
        organizer->NaoConcluido->setChecked(true);
        organizer->MostraTela();
        return;
    }
    ExigirNumeroCaixa();
    // The sales screen comes from the module that registers it; without it the user is told so.
    if (!FormulariosModulos().contains(QStringLiteral("TEstoqueSaida"))) {
        AbrirFormularioModulo(QStringLiteral("TEstoqueSaida"));
        return;
    }
    // The agenda is created with the flag that keeps it above other windows, so it is minimised or
    // it would cover the sales screen. A sales screen that is already there is not opened a second
    // time.
    showMinimized();
    if (!ui::ProcurarFormulario(QStringLiteral("EstoqueSaida"))) AbrirFormularioModulo(QStringLiteral("TEstoqueSaida"));
}

// ---------------------------------------------------------------- comments

void TAgendaVisita::AbrirComentario() {
    // The panel starts empty each time: it takes one further comment, while the notes already
    // written stay in EdObservacao until SigaAndamentoClick adds to them.
    TituloAndamento->setText(QStringLiteral("Observação"));
    DadosObservacao->clear();
    Mostrar(PnAndamento, DadosObservacao);
}

// Adds the comment to the notes as a new last line, so "a" followed by a comment "b" becomes two
// lines. Nothing reaches the database here; the notes are stored when the visit is saved.
void TAgendaVisita::SigaAndamentoClick() {
    if (!DireitoAlterar()) return;
    // The comment is the user's typing, now in the visit's notes: leaving the visit asks for it.
    ui::MudarComoDigitado(EdObservacao, [this] {
        EdObservacao->setPlainText(EdObservacao->toPlainText() + "\n" + DadosObservacao->toPlainText());
    });
    PnAndamento->hide();
    FocarCampo(DbHoraInicio, QStringLiteral("N"));
}

// Leaves without taking the comment over. Its text stays in the hidden field until AbrirComentario
// clears it.
void TAgendaVisita::SaidaAndamentoClick() {
    PnAndamento->hide();
    FocarCampo(DbHoraInicio, QStringLiteral("N"));
}

// ---------------------------------------------------------------- filter and print panels

void TAgendaVisita::BtFiltroClick() {
    SigaFiltro->setEnabled(true);
    Mostrar(PnFiltro, FtNomeCliente);
}

void TAgendaVisita::LimparCamposClick() {
    for (QLineEdit *e : {FtVendedor, FtAtividade, FtNomeCliente, FtBairro, FtCidade, FtSituacao, AgendadoInicio,
                         AgendadoFim, VisitadoInicio, VisitadoFim})
        e->clear();
    CkSemVendedor->setChecked(false);
}

void TAgendaVisita::SaidaFiltrarClick() {
    PnFiltro->hide();
    SigaFiltro->setEnabled(false);
}

// The order is the stacking order: the comment panel opens on top of the data panel, so it has to
// be found first and closed before it. isHidden() looks at the panel's own state and does not
// depend on whether the window itself is on screen.
QWidget *TAgendaVisita::PainelAberto() const {
    for (ui::ZvPainel *p : {PnAndamento, PnFiltro, PnImprimir, PnDados})
        if (!p->isHidden()) return p;
    return nullptr;
}

// Sends each panel to its own way out, because they differ in where the focus goes and in what
// they reset. Whatever is not one of the three named panels is treated as the data panel.
void TAgendaVisita::FecharPainel(QWidget *painel) {
    if (painel == PnAndamento) SaidaAndamentoClick();
    else if (painel == PnFiltro) SaidaFiltrarClick();
    else if (painel == PnImprimir) SaidaImprimirClick();
    else SaidaDadosClick();
}

void TAgendaVisita::BtImprimirClick() { Mostrar(PnImprimir, CbVendedorImpressao); }

void TAgendaVisita::SaidaImprimirClick() {
    PnImprimir->hide();
    DbgAgenda->setFocus();
}

namespace {

// The visits of the master row's employee, read again for every master row.
class DetalheVendedor : public relatorio::FonteDados {
public:
    // The datasets are borrowed, and m_fonte reads the same detail dataset that Primeiro reopens.
    // Both must outlive this object, which Listagem sees to.
    DetalheVendedor(sql::Dataset *master, sql::Dataset *detalhe, QString tabela)
        : m_master(master), m_detalhe(detalhe), m_fonte(detalhe), m_tabela(std::move(tabela)) {}
    // The link between master and detail: the employee is taken from the master's current row, so
    // the master has to be placed before the detail is started. Each start opens the detail query
    // again for that employee, in date order. A missing field or a failed query counts as no
    // detail rows.
    bool Primeiro() override {
        sql::Field *v = m_master->FindField(QStringLiteral("vendedor"));
        if (!v || !AbreSql(*m_detalhe, EscolheConexao(&ZvDb->Tmp, &ZvDb->Rede),
                           QStringLiteral("select * from ") + m_tabela + " where vendedor=" + ColocarAspas(v->AsString()) +
                               " order by data"))
            return false;
        return m_fonte.Primeiro();
    }
    bool Proximo() override { return m_fonte.Proximo(); }
    QVariant Valor(const QString &campo) const override { return m_fonte.Valor(campo); }
    QStringList Campos() const override { return m_fonte.Campos(); }

private:
    sql::Dataset *m_master, *m_detalhe;
    FonteDataset m_fonte;
    QString m_tabela;
};

// Keeps together what a listing reads for as long as its report exists. The datasets are declared
// first because members are destroyed in reverse order: the sources that point to them go before
// them.
struct Listagem {
    sql::Dataset total, rel;
    std::unique_ptr<FonteDataset> master;
    std::unique_ptr<DetalheVendedor> detalhe;
};

}  // namespace

// Builds the report over the two working tables but does not fill them; MontarListagemAgenda must
// have run before with the same comObservacao. Returns null without a database or when the master
// query fails. The caller owns the result, besides the parent given to it.
TGenerico02 *MontarRelatorioAgenda(QWidget *pai, bool comObservacao) {
    if (!ZvDb) return nullptr;
    auto *dados = new Listagem;
    auto *rel = new TGenerico02(pai);
    // Ties the data to the report's life. The signal comes from the last stage of the report's
    // destruction, so its sources are still there while the report itself is taken apart. It also
    // covers the failure below, where deleting the report frees the data too.
    QObject::connect(rel, &QObject::destroyed, [dados] { delete dados; });
    ConexaoBanco *tmp = EscolheConexao(&ZvDb->Tmp, &ZvDb->Rede);
    if (!AbreSql(dados->total, tmp, QStringLiteral("select * from ") + TabelaTotalMkt() + " order by vendedor")) {
        delete rel;
        return nullptr;
    }
    dados->master = std::make_unique<FonteDataset>(&dados->total);
    dados->detalhe = std::make_unique<DetalheVendedor>(&dados->total, &dados->rel, TabelaRelMkt());
    rel->DefinirFonte(dados->master.get());
    rel->DefinirFonteDetalhe(dados->detalhe.get());
    rel->DefinirTitulos(QStringLiteral("Clientes Agendados"), NomeEmpresaCompleto, QStringLiteral("Todo o Arquivo"));
    if (Variaveis && !Variaveis->LogoEmpresa.isNull())
        if (relatorio::Elemento *logo = rel->Elemento(QStringLiteral("Imagem"))) logo->imagem = Variaveis->LogoEmpresa;
    rel->Elemento(QStringLiteral("LbGrupo"))->texto = QStringLiteral("Vendedor");
    rel->Elemento(QStringLiteral("MasterDb"))->campo = QStringLiteral("Vendedor");
    struct Coluna {
        const char *titulo, *campo;
        double largura;
    };
    // The two listings read the same fields in different roles: with observations, Endereco
    // appears under "Atendimento" and Telefone under "Técnico". That is why the choice made here
    // must be the one with which the tables were filled.
    const QList<Coluna> colunas =
        comObservacao ? QList<Coluna>{{"Data Visita", "Data", 70}, {"Atendimento", "Endereco", 70},
                                      {"Nome Cliente", "cliente", 200}, {"Técnico", "Telefone", 50}}
                      : QList<Coluna>{{"Data Visita", "Data", 70}, {"Endereço", "Endereco", 250},
                                      {"Bairro", "Bairro", 100}, {"Nome Cliente", "cliente", 200},
                                      {"Telefone", "Telefone", 100}};
    double esquerda = 0;
    int n = 1;
    // Places the columns from left to right with a gap of 2 between them. With observations they
    // start at 0, 72, 144 and 346, and esquerda ends at 398, where the observation goes. Without
    // them the starts are 0, 72, 324, 426 and 628.
    for (const Coluna &c : colunas) {
        rel->DefinirColuna(n, QString::fromUtf8(c.titulo), QLatin1String(c.campo), esquerda, c.largura,
                           n == 1 ? QStringLiteral("dd/mm/yy hh:mm") : QString());
        ++n;
        esquerda += c.largura + 2;
    }
    // The observation grows with its text: the layout's memo, under the sixth column's title.
    if (comObservacao) {
        // Only the title is wanted from this column, so its field stays empty; the text itself is
        // printed by the memo element set next.
        rel->DefinirColuna(6, QStringLiteral("Observação"), QString(), esquerda, 200, QString());
        rel->Elemento(QStringLiteral("Mbx"))->campo = QStringLiteral("observacao");
    }
    rel->Elemento(QStringLiteral("Db01"))->alinhamento = relatorio::Alinhamento::Centro;
    rel->Elemento(QStringLiteral("Db01"))->formato = QStringLiteral("dd/MM/yy hh:mm");
    // The partial sum carries the count but is not printed.
    relatorio::Elemento *parcial = rel->Elemento(QStringLiteral("SomaParcial1"));
    parcial->campo = QStringLiteral("qtde");
    parcial->cor = Qt::white;
    parcial->largura = 0;
    rel->Elemento(QStringLiteral("SomaParcialLabel1"))->texto.clear();
    return rel;
}

// Checks the period and the employee, has the working tables filled and shows the report. The
// panel is hidden only after the input has passed, so a refused entry can be corrected in place.
void TAgendaVisita::SigaImprimirClick() {
    // A field without digits gives an invalid moment and is let through as an open limit; the loop
    // below refuses just what was typed and cannot be read as a date.
    const QDateTime inicio = LerDataHora(DataInicioImp), fim = LerDataHora(DataFimImp);
    // A date typed that does not exist lists nothing: refused, the caret back in it.
    for (QLineEdit *campo : {DataInicioImp, DataFimImp})
        if (TemDigito(campo->text()) && !LerDataHora(campo).isValid()) {
            Aviso(QLatin1Char(' ') + RotuloDoControle(campo) + QStringLiteral(" está Incorreta, por favor Verifique."), campo);
            return;
        }
    const QString vendedor = CbVendedorImpressao->currentText().trimmed();
    if (vendedor.isEmpty()) {
        Aviso(QStringLiteral(", é necessário definir o nome do Vendedor !!!"), CbVendedorImpressao);
        return;
    }
    PnImprimir->hide();
    const bool comObservacao = CbTipoListagem->currentIndex() == 1;
    // The fields show minutes: the end takes its whole minute.
    if (MontarListagemAgenda(vendedor, inicio, fim.isValid() ? fim.addSecs(59) : fim, comObservacao) < 0) {
        // A negative result means failure. Zero is not an error and still leads to the preview.
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível montar a listagem !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    // The preview belongs to the report form: the last one lives until the next listing.
    delete m_listagem.data();
    TGenerico02 *rel = MontarRelatorioAgenda(this, comObservacao);
    if (!rel) return;
    // The report must outlast the call that shows it, so it does not delete itself on closing. Its
    // parent is this window, which frees it at the latest when the agenda goes.
    rel->setAttribute(Qt::WA_DeleteOnClose, false);
    m_listagem = rel;
    rel->Imprimir(QStringLiteral("V"));
}

// ---------------------------------------------------------------- keys and look-ups

void TAgendaVisita::CorEntrada(QWidget *campo) {
    // Runs when a field of the data panel is entered and opens its look-up list. It also keeps the
    // order of entry: party, employee, start. Each list receives the field that follows it.
    if (campo == EdCliente) {
        AbrirLista(EdCliente, QStringLiteral("cliente"), QStringLiteral("fantasia"), {}, 9, EdClientePotencial);
    } else if (campo == EdClientePotencial) {
        // One visit has one party: with a customer filled in, the prospect field is skipped and
        // the focus moves on to the employee.
        if (!EdCliente->text().trimmed().isEmpty()) {
            EdVendedor->setFocus();
            return;
        }
        AbrirLista(EdClientePotencial, QStringLiteral("clipot"), QStringLiteral("fantasia"), {}, 9, EdVendedor);
    } else if (campo == EdVendedor) {
        // The employee is not asked for before there is a customer or a prospect; the focus
        // returns to the customer.
        if (Parte().isEmpty()) {
            EdCliente->setFocus();
            return;
        }
        if (AgendaDeRevendas() && NomeSqlValido(TabelaVenTp))
            AbrirLista(EdVendedor, TabelaVenTp, QStringLiteral("nome"), {}, 9, DbHoraInicio, QStringLiteral("tmp"));
        else
            AbrirLista(EdVendedor, QStringLiteral("vendedor"), QStringLiteral("nome"),
                       QStringLiteral(" where ") + FuncionariosDaAgenda(), 9, DbHoraInicio);
    } else if (campo == DbHoraInicio) {
        // A start without an employee sends the focus back; otherwise the first page is brought
        // forward, ready for the fields that follow.
        if (EdVendedor->text().trimmed().isEmpty()) EdVendedor->setFocus();
        else PgDados->setCurrentIndex(0);
    } else if (campo == DbAtividade) {
        AbrirLista(DbAtividade, QStringLiteral("icatividade"), QStringLiteral("nomeatividade"),
                   QStringLiteral(" where visivel<>'N'"), 8, DbAssunto);
    } else if (campo == DbAssunto) {
        AbrirLista(DbAssunto, QStringLiteral("assunto"), QStringLiteral("assunto"), {}, 8, DbAtendimento);
    }
}

// Checks a name when its field is left, and ignores an empty one. ConferirParte comes first
// because it may replace the text by the full name, which the customer box is then looked up with:
// exactly for a customer, by its beginning for a prospect.
void TAgendaVisita::CorSaida(QWidget *campo) {
    if (campo == EdVendedor && !EdVendedor->text().trimmed().isEmpty()) {
        ConferirParte(EdVendedor);
    } else if (campo == EdCliente && !EdCliente->text().trimmed().isEmpty()) {
        ConferirParte(EdCliente);
        MostrarCliente(QStringLiteral("cliente"), EdCliente->text().trimmed(), false);
    } else if (campo == EdClientePotencial && !EdClientePotencial->text().trimmed().isEmpty()) {
        ConferirParte(EdClientePotencial);
        MostrarCliente(QStringLiteral("clipot"), EdClientePotencial->text().trimmed(), true);
    }
}

// The employees the agenda offers: shown in it and not dismissed.
QString TAgendaVisita::FuncionariosDaAgenda() {
    // Each condition allows null separately, since in SQL a comparison with null is not true and
    // employees without a value would vanish from the list. Both are in parentheses and there is
    // no "where", so callers can put their own words before and after it.
    return QStringLiteral("(exibiragendavisita<>") + ColocarAspas(QStringLiteral("N")) +
           " or exibiragendavisita is null) and (demissao=" + ColocarAspas(QString()) + " or demissao is null)";
}

// A name typed into a party or employee field (not taken from its list) stands for the first
// customer, prospect or employee whose name begins with it; a name of nobody is refused, never
// stored.
void TAgendaVisita::ConferirParte(QLineEdit *campo) {
    const QString texto = campo->text().trimmed();
    // isModified() is true for what the user typed and false after setText, so names filled in by
    // the program are not looked up again. The flag m_conferindoParte stops a second run while the
    // refusal below is being shown.
    if (m_conferindoParte || !campo->isModified() || texto.isEmpty()) return;
    // The resellers' edition lists a scratch table of its own; its names are not checked here.
    if (campo == EdVendedor && AgendaDeRevendas()) return;
    const QString tabela = campo == EdCliente     ? QStringLiteral("cliente")
                           : campo == EdVendedor ? QStringLiteral("vendedor")
                                                 : QStringLiteral("clipot");
    const QString coluna = campo == EdVendedor ? QStringLiteral("nome") : QStringLiteral("fantasia");
    const QString filtro = campo == EdVendedor ? FuncionariosDaAgenda() + QStringLiteral(" and ") : QString();
    QSqlQuery q;
    const QString base = "select " + coluna + " from " + tabela + " where " + filtro + coluna;
    // The exact name is tried first and the beginning only if that finds no row. Typing "Sola"
    // where "Solar" exists gives "Solar", while an entry named just "Sola" would win over it.
    const bool achou = (AbreSql(q, Rede(), base + "=" + ColocarAspas(texto) + " limit 0,1") && q.next()) ||
                       (AbreSql(q, Rede(), base + " like " + ColocarAspas(EscaparLike(texto) + "%") +
                                               " order by " + coluna + " limit 0,1") &&
                        q.next());
    if (!achou) {
        // The name stays as typed, selected, for the user to mend; the focus the message takes
        // is no leaving of the field.
        if (campo != EdVendedor)
            for (QLabel *l : ClienteDisplay) l->clear();
        // The message takes the focus from the field, which eventFilter reports to CorSaida and so
        // to this method again. The guard is set just for that time and falls back when the block
        // is left, by an exception too.
        const QScopedValueRollback<bool> conferindo(m_conferindoParte, true);
        Aviso(", [" + texto + "] não foi encontrado, escolha um item da lista !!!", campo);
        if (campo) campo->selectAll();
        return;
    }
    // Besides writing the full name, setText clears the modified mark, so leaving the field again
    // asks no further query. After a refusal the mark remains and the next leaving checks the name
    // once more.
    campo->setText(q.value(0).toString());
}

// Sees the events of the watched widgets before they do. Returning true ends an event here; the
// rest goes on to the base class, also after a list or a calendar was opened for it.
bool TAgendaVisita::eventFilter(QObject *objeto, QEvent *evento) {
    try {
        switch (evento->type()) {
        case QEvent::MouseMove:
            ReiniciarFilme();
            break;
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(evento);
            // The right button asks for help under the widget's object name, which is why the
            // names given in the constructor matter. The grid is left out and keeps its own
            // handling of that button.
            if (m->button() == Qt::RightButton && objeto->isWidgetType() && objeto != DbgAgenda) {
                AbrirAjuda(objeto->objectName(), {});
                return true;
            }
            if (m->button() != Qt::LeftButton) break;
            // A click into a look-up field whose list was closed opens it again.
            if ((objeto == EdCliente || objeto == EdClientePotencial || objeto == EdVendedor || objeto == DbAtividade ||
                 objeto == DbAssunto) &&
                PnDados->isVisible() && ui::EntrouNoCampo(objeto, evento))
                CorEntrada(static_cast<QWidget *>(objeto));
            if (objeto == LbDocumento) DocumentoAssociadoClick();
            else if (objeto == LbEscolherDia) AbrirCalendarioSob(DataInicial, LbEscolherDia);
            else if (objeto == LbDataHoraInicio) AbrirCalendarioSob(DbHoraInicio, LbDataHoraInicio);
            else if (objeto == LbImpressaoInicio) AbrirCalendarioSob(DataInicioImp, LbImpressaoInicio);
            else if (objeto == LbImpressaoFim) AbrirCalendarioSob(DataFimImp, LbImpressaoFim);
            else if (QLineEdit *campo = m_calendarios.value(objeto)) AbrirCalendarioSob(campo, static_cast<QWidget *>(objeto));
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (objeto == DbDataConclusao) {
                DbDataConclusaoDblClick();
                // The double click ends here, so the text field does not also use it to select a
                // word.
                return true;
            }
            break;
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(evento);
            if (k->key() == Qt::Key_Delete && (objeto == CbSetor || objeto == CbVendedor)) {
                DelCombo(static_cast<QComboBox *>(objeto));
                return true;
            }
            // The comment typed is asked about before the panel closes on it.
            if (k->key() == Qt::Key_Escape && objeto == DadosObservacao) {
                SairDoPainel(PnAndamento);
                return true;
            }
            // Enter does not break the line in the notes. With the notes empty it moves to the
            // next widget; otherwise it opens the comment panel, whose text is added as a new
            // line.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && objeto == EdObservacao) {
                if (EdObservacao->toPlainText().trimmed().isEmpty()) focusNextChild();
                else AbrirComentario();
                return true;
            }
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && objeto == FtSituacao) {
                FtNomeCliente->setFocus();
                return true;
            }
            // Closes just the filter panel. Returning true matters, as the key would otherwise
            // travel on and could be taken as Escape for something else.
            if (k->key() == Qt::Key_Escape && PnFiltro->isVisible() && PnFiltro->isAncestorOf(qobject_cast<QWidget *>(objeto))) {
                SaidaFiltrarClick();
                return true;
            }
            break;
        }
        case QEvent::FocusIn: {
            // The grid taking the focus closes the data panel.
            if (objeto == DbgAgenda && PnDados->isVisible()) {
                SaidaDadosClick();
                break;
            }
            if (isVisible() && PnDados->isVisible() && ui::EntrouNoCampo(objeto, evento))
                CorEntrada(qobject_cast<QWidget *>(objeto));
            break;
        }
        case QEvent::FocusOut:
            // While the data panel is hidden nothing is checked, so the focus changes of its
            // closing raise no message about a name.
            if (PnDados->isVisible()) CorSaida(qobject_cast<QWidget *>(objeto));
            break;
        default:
            break;
        }
    } catch (const EAbort &) {
        // An EAbort thrown by one of the actions above ends that action quietly. It has to be
        // caught here because Qt does not support exceptions leaving an event handler, and the
        // event counts as handled.
        return true;
    }
    return ZvForm::eventFilter(objeto, evento);
}

// Covers the window's own surface; movement over the watched widgets is caught by eventFilter.
void TAgendaVisita::mouseMoveEvent(QMouseEvent *evento) {
    ReiniciarFilme();
    ZvForm::mouseMoveEvent(evento);
}

}  // namespace zv
