/*
 * Runs the activity window: a tree of sectors and responsibles on the left, the pages of the
 * chosen activity on the right and a filter panel floating over both. The filter goes from
 * BtFiltroSigaClick through MontaTree to LerArvore; a chosen tree line goes through
 * LinhaDaArvoreMudou and TreeAtividadeChange to AbrirAtividade, which opens AtendCli and fills the
 * controls. Those controls are not bound to the dataset: accepted edits wait in Editados, with the
 * loaded texts in m_exibido, until MostrarAtividade shows a stored row again. Arquivo chooses
 * between the open and the concluded view, and the table names must change together with it.
 * Saving, inserting and similar operations are looked up by name in OperacoesOrganizer.
 */
#include "crm/QaGestaoAtividade.h"
#include "platform/sql/entradatipada.h"
#include "platform/sql/teclasretidas.h"

#include "crm/AcompanhamentoAtividade.h"
#include "crm/AgendaVisita.h"
#include "crm/AnexoAtividade.h"
#include "crm/EdicaoAtividade.h"
#include "crm/GravacaoAtividade.h"
#include "crm/InclusaoAtividade.h"
#include "crm/NavegadorDocumento.h"

#include "core/avisos.h"
#include "core/f3ajudasql.h"
#include "core/calendario.h"
#include "core/direitos.h"
#include "core/editartabela.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/tabelastemporarias.h"
#include "core/temporizadores.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/esperaservidor.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "finance/VidaCliente.h"
#include "platform/comum/eabort.h"
#include "platform/ui/censo.h"
#include "platform/sql/dataset.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"
#include "shell/frames.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtSql/QSqlQuery>

#include <algorithm>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <tuple>

namespace zv {

// The map is a static inside the function, so it is built on the first call and can be filled even
// by code that runs before main. The reference returned is to the one shared map: what a caller
// inserts here is what Operacao later finds by name.
QHash<QString, OperacaoOrganizer> &OperacoesOrganizer() {
    static QHash<QString, OperacaoOrganizer> operacoes;
    return operacoes;
}

namespace {

// The window created last. A QPointer turns null by itself when its object is destroyed, so
// Instancia gives null rather than a dangling pointer once the window is gone.
QPointer<TParlivoOrganizerGestaoAtividade> g_instancia;


// The pictures of the tree lines, by index: 4 sector, 5 responsible, 6 on time, 7 overdue,
// 8 private, 9 concluded.
QIcon FiguraArvore(int indice) {
    // Six colours for the indexes 4 to 9, stored from position 0, which is why the brush below
    // subtracts 4. A new picture index needs a colour here and a wider limit in qBound.
    static const QColor cores[] = {QColor(0, 84, 147), QColor(90, 90, 90), QColor(46, 125, 50),
                                   QColor(198, 40, 40), QColor(123, 31, 162), QColor(0, 150, 136)};
    QPixmap p(14, 14);
    // A new QPixmap holds undefined pixels; without this fill the area around the shape would show
    // them.
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    // The index is brought into 4 to 9 before it is used as a position: 7 gives position 3, the
    // red; 2 becomes 4 and gives position 0; 12 becomes 9 and gives position 5. No index can read
    // outside the table.
    pintor.setBrush(cores[qBound(4, indice, 9) - 4]);
    pintor.setPen(Qt::NoPen);
    // Sector and responsible, the grouping lines, are drawn as rectangles; 6 to 9 are drawn as
    // circles, and so is the overdue group, which uses 7.
    if (indice <= 5) pintor.drawRect(1, 2, 12, 10);
    else pintor.drawEllipse(1, 1, 12, 12);
    return QIcon(p);
}

// True for a null and also for a value that does not convert to a valid date and time. The tree
// pictures, the duration, the seen mark and the conclusion check rely on it, so an unusable date
// counts as a date not filled in.
bool DataVazia(const QVariant &v) { return v.isNull() || !v.toDateTime().isValid(); }

// The follow-up grid's colours: the state of each row, and who its participant is.
class PinturaAndamento : public sql::DatasetDelegate {
public:
    explicit PinturaAndamento(TParlivoOrganizerGestaoAtividade *form) : sql::DatasetDelegate(form), m_form(form) {}

    // Draws the whole cell itself, background, mark and text. It gathers the facts of the row and
    // of the open activity in a SituacaoCelula, lets CorCelulaAndamento choose the colours and the
    // mark, and then paints them. With a model of another kind the row's texts stay empty instead
    // of failing.
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        // Reads another column of the row being painted, through the model. The dataset's current
        // record will not do here, because the view paints many rows while the dataset stands on
        // one. A column that is missing gives an empty text.
        const auto texto = [&](const char *campo) {
            const int coluna = modelo ? modelo->columnOf(QString::fromLatin1(campo)) : -1;
            return coluna < 0 ? QString() : modelo->index(indice.row(), coluna).data().toString().trimmed();
        };
        // Reads the open activity, which is the same for the whole grid, unlike the lambda above
        // that depends on the row. A closed dataset or a missing field gives an empty text.
        const auto atividade = [this](const char *campo) {
            sql::Field *f = m_form->AtendCli->Active() ? m_form->AtendCli->FindField(QString::fromLatin1(campo)) : nullptr;
            return f ? f->AsString() : QString();
        };
        SituacaoCelula s;
        const QString participante = texto("atendente");
        // For the seen and concluded states it is enough that the column shows some text; the date
        // itself is not examined.
        s.lido = !texto("lido").isEmpty();
        s.fim = !texto("fim").isEmpty();
        // The user's own row is found without regard to case, as in MarcarMinhaLinha, so the row
        // coloured as the user's is the one that gets marked as seen. The comparisons with
        // creator, responsible and filter below are exact.
        s.minha = ConverterMaiusculas(participante) == ConverterMaiusculas(ApelidoUsuario);
        // State_HasFocus belongs to the one cell with the focus, while the selection of this grid
        // covers the whole row.
        s.selecionada = (opcao.state & QStyle::State_HasFocus) != 0;
        sql::Field *campo = modelo ? modelo->fieldAt(indice.column()) : nullptr;
        s.colunaResponsavel = campo && campo->FieldName().compare(QLatin1String("atendente"), Qt::CaseInsensitive) == 0;
        s.criador = participante == atividade("atendente");
        s.responsavel = participante == atividade("responsavel");
        // Takes the participant now written in the filter panel, even before the filter is run.
        s.filtro = participante == m_form->FtAcompanhamento->currentText();
        const CoresCelula c = CorCelulaAndamento(s);
        // The same painter goes on to the next cells; save and restore keep the pen changed here
        // from reaching them.
        p->save();
        p->fillRect(opcao.rect, c.fundo);
        p->setPen(c.texto);
        QRect area = opcao.rect.adjusted(3, 0, -3, 0);
        if (c.figura != FiguraCelula::Nenhuma) {
            // A small mark at the top left: creator or responsible.
            const QRect marca(opcao.rect.topLeft() + QPoint(1, 1), QSize(7, 7));
            p->fillRect(marca, c.figura == FiguraCelula::Criador ? QColor(0, 128, 0) : QColor(255, 128, 0));
            // The mark is 7 pixels wide and starts 1 pixel in, so moving the text 8 pixels keeps
            // it clear of the mark.
            area.setLeft(area.left() + 8);
        }
        p->drawText(area, int(Qt::AlignVCenter | Qt::AlignLeft), indice.data().toString());
        p->restore();
    }

private:
    TParlivoOrganizerGestaoAtividade *m_form;
};

// A null becomes the bare word null and other values are quoted. It is meant for MySQL's <=>
// operator, which treats two nulls as equal: "setor<=>null" finds the activities without a sector,
// where "setor=null" would find none.
QString Literal(const QVariant &v) { return v.isNull() ? QStringLiteral("null") : ColocarAspas(v.toString()); }

// With an input mask QLineEdit keeps the separators in text(), so a date nobody typed reads "//"
// and not an empty string. Code that reads these fields must treat that as no date.
QLineEdit *Data(const QString &nome, const QString &mascara = QStringLiteral("99/99/9999")) {
    auto *e = new QLineEdit;
    e->setObjectName(nome);
    e->setInputMask(mascara);
    return e;
}

// The month calendar next to a date field: the chosen day goes into the field (its time, when
// the mask has one, is kept).
QToolButton *Calendario(QLineEdit *campo) {
    // The button is named after its field, "Im" before the field's name, so the field must have
    // its name already when it gets here.
    auto *b = new QToolButton;
    b->setObjectName(QStringLiteral("Im") + campo->objectName());
    b->setText(QStringLiteral("..."));
    QObject::connect(b, &QToolButton::clicked, campo, [campo, b] {
        // A new popup calendar is made for each click and deletes itself when closed. The handlers
        // use the field as their context object, so they are disconnected if the field is
        // destroyed first.
        auto *c = new QCalendarWidget;
        c->setAttribute(Qt::WA_DeleteOnClose);
        c->setWindowFlags(Qt::Popup);
        const QDate atual = ConverterTextoData(ExtrairDataTexto(campo->text()));
        // Text that gives no valid date, or one in year 1, is taken as empty, and the calendar
        // opens on the server's date instead.
        c->setSelectedDate(atual.isValid() && atual.year() > 1 ? atual : DataServidor);
        QObject::connect(c, &QCalendarWidget::clicked, campo, [campo, c](const QDate &d) {
            // "dd/mm/yyyy" takes 10 characters, so what follows is the time: from "05/03/2024
            // 14:30" this keeps " 14:30" and puts it behind the new day. In a field that holds
            // just a date there is nothing after position 10 and nothing is added.
            const QString hora = campo->text().mid(10);
            campo->setText(FormatarData(d) + hora);
            c->close();
        });
        c->move(b->mapToGlobal(QPoint(b->width(), 0)));
        c->show();
    });
    return b;
}

// A button of a row: named, never the default button, placed at the end of the row.
void Botao(QPushButton *&b, QBoxLayout *linha, const char *nome, const QString &texto) {
    b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    // Push buttons inside a dialog are auto-default unless told otherwise, and Enter typed in a
    // field could then press one of them.
    b->setAutoDefault(false);
    linha->addWidget(b);
}

// Editable unless told otherwise, so a criterion may be typed freely besides being picked. A combo
// created with false has no edit text to set and must be changed by index, as LimpaCamposClick
// does for the priority.
QComboBox *Combo(const QString &nome, bool editavel = true) {
    auto *c = new QComboBox;
    c->setObjectName(nome);
    c->setEditable(editavel);
    // The width follows a fixed count of 14 characters and not the longest entry; one long subject
    // or activity name would otherwise stretch the whole filter panel.
    c->setMinimumContentsLength(14);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

}  // namespace

TParlivoOrganizerGestaoAtividade *TParlivoOrganizerGestaoAtividade::Instancia() { return g_instancia; }

// The order inside matters. The controls are built first, then closed for typing and opened again
// field by field, then connected; FormCreate comes after that because it hides controls, gives
// them types and walks m_editaveis. The event filter goes in at the end so that it reaches the
// children created on the way.
TParlivoOrganizerGestaoAtividade::TParlivoOrganizerGestaoAtividade(QWidget *parent)
    : ui::ZvForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    g_instancia = this;
    setObjectName(QStringLiteral("ParlivoOrganizerGestaoAtividade"));
    setWindowTitle(QStringLiteral("Registro de Atividades"));
    // Looked up once, when the window is built: a report file copied in later is noticed when the
    // window is created again.
    OrdemServicoExterna = QFileInfo::exists(CaminhoSistema(QStringLiteral("fastreport/brevan.fr3")));

    AtendCli = new sql::Dataset(this);
    Andamento = new sql::Dataset(this);
    RecPag = new sql::Dataset(this);
    AtendAnexo = new sql::Dataset(this);
    for (sql::Dataset *ds : {AtendCli, Andamento, RecPag, AtendAnexo}) {
        // Activities are written by statements of their own operations, never through the controls.
        ds->SetReadOnly(true);
        ds->BeforeInsert = [](sql::Dataset &) { Abortar(); };
    }
    // The follow-up rows refuse editing as well. The one change made to a loaded row here goes
    // through AssumirGravados in MarcarMinhaLinha, which takes over values already written in the
    // table.
    Andamento->BeforeEdit = [](sql::Dataset &) { Abortar(); };
    // Tempo is worked out for each row and does not exist in the follow-up table, so
    // DbgAcompanhamentoTitleClick must refuse to sort by it.
    Andamento->AddCalcField(QStringLiteral("Tempo"), sql::FieldType::String, 20)
        ->SetDisplayLabel(QStringLiteral("Tempo"));
    // Needs the columns inicio and fim, so both must stay in the select of MontaAndamento. An
    // empty date is handed over as an invalid QDateTime, and the server's time goes along as the
    // present moment.
    Andamento->OnCalcFields = [](sql::Dataset &ds) {
        const auto data = [&ds](const char *campo) {
            const QVariant v = ds.FieldByName(QString::fromLatin1(campo))->Value();
            return DataVazia(v) ? QDateTime() : v.toDateTime();
        };
        ds.FieldByName(QStringLiteral("Tempo"))->SetValue(TempoAndamento(data("inicio"), data("fim"), DataHoraServidor));
    };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);

    // Tool bar.
    auto *barra = new QHBoxLayout;
    const auto botao = [barra](QPushButton *&b, const char *nome, const QString &texto) {
        Botao(b, barra, nome, texto);
    };
    botao(BtSalvar, "BtSalvar", QStringLiteral("Salvar"));
    botao(BtCancelar, "BtCancelar", QStringLiteral("Cance&lar"));
    botao(Incluir, "Incluir", QStringLiteral("Insert"));
    botao(Excluir, "Excluir", QStringLiteral("&Excluir"));
    botao(FiltroOff, "FiltroOff", QStringLiteral("&Filtro"));
    botao(FiltroOn, "FiltroOn", QStringLiteral("&Filtro"));
    botao(Refresh, "Refresh", QStringLiteral("&Refresh"));
    botao(BtPreview, "BtPreview", QStringLiteral("&Preview"));
    // The caption of this button is also the state of the view: BtAtivoClick reads it to decide
    // what to open next. Starting with "Atendimento" makes the first click open the view of open
    // activities, so changing the text here changes the behaviour.
    botao(BtAtivo, "BtAtivo", QStringLiteral("Atendimento"));
    botao(BtAgenda, "BtAgenda", QStringLiteral("Telefone"));
    botao(BtVisita, "BtVisita", QStringLiteral("Visita"));
    botao(Velocidade, "Velocidade", QStringLiteral("Rapidez"));
    botao(BtMenuVoveraro, "BtMenuVoveraro", QStringLiteral("Contratos"));
    barra->addStretch();
    botao(BtSair, "BtSair", QStringLiteral("Esc"));
    // FiltroOn and FiltroOff carry the same caption and open the same panel. One of the two is
    // shown at a time, the red one while a filter is in force, and BtFiltroEscClick swaps them.
    FiltroOn->setVisible(false);
    FiltroOn->setStyleSheet(QStringLiteral("color: rgb(192,0,0); font-weight: bold"));
    BtMenuVoveraro->setEnabled(false);
    raiz->addLayout(barra);

    // Tree on the left, pages on the right.
    auto *divisor = new QSplitter(Qt::Horizontal, this);
    divisor->setObjectName(QStringLiteral("PnTela"));
    auto *esquerda = new QWidget(divisor);
    auto *le = new QVBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    TreeAtividade = new QTreeWidget(esquerda);
    TreeAtividade->setObjectName(QStringLiteral("TreeAtividade"));
    TreeAtividade->setHeaderHidden(true);
    TreeAtividade->installEventFilter(this);
    le->addWidget(TreeAtividade);
    Gauge = new ui::ZvGauge(ui::ZvGauge::Tipo::Horizontal, esquerda);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setFixedHeight(16);
    Gauge->setVisible(false);
    le->addWidget(Gauge);

    auto *direita = new QSplitter(Qt::Vertical, divisor);
    direita->setObjectName(QStringLiteral("PnDireita"));
    PgDireita = new QTabWidget(direita);
    PgDireita->setObjectName(QStringLiteral("PgDireita"));
    PgInferior = new QTabWidget(direita);
    PgInferior->setObjectName(QStringLiteral("PgInferior"));
    divisor->setStretchFactor(0, 2);
    divisor->setStretchFactor(1, 3);
    raiz->addWidget(divisor, 1);

    // Creates the control and stores it in the member given by reference. It has no parent yet;
    // the layout of its page adopts it, so a field created here must be put into a layout.
    const auto campo = [](QLineEdit *&e, const char *nome) {
        e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    const auto memo = [](QPlainTextEdit *&m, const char *nome) {
        m = new QPlainTextEdit;
        m->setObjectName(QString::fromLatin1(nome));
        m->setReadOnly(true);
        return m;
    };
    const auto pagina = [](QTabWidget *abas, QWidget *&p, const char *nome, const QString &titulo) {
        p = new QWidget;
        p->setObjectName(QString::fromLatin1(nome));
        abas->addTab(p, titulo);
        return p;
    };

    // "&1 Atividade".
    {
        auto *g = new QGridLayout(pagina(PgDireita, PgAtividade, "PgAtividade", QStringLiteral("&1 Atividade")));
        // The label is named "Lb" followed by the control's name. FormCreate finds the label of a
        // hidden field by that name, and eventFilter recognises by it a click on a label that
        // opens a table.
        const auto linha = [g](int l, int c, const QString &rotulo, QWidget *w, int vao = 1) {
            auto *lb = new QLabel(rotulo);
            lb->setObjectName(QStringLiteral("Lb") + w->objectName());
            g->addWidget(lb, l, c);
            g->addWidget(w, l, c + 1, 1, vao);
        };
        // A field with its lookup picture; the label keeps the field's name.
        const auto comFigura = [&](int l, const QString &rotulo, QLineEdit *&e, const char *nome, QToolButton *&b,
                                   const char *figura) {
            auto *caixa = new QWidget;
            caixa->setObjectName(QString::fromLatin1(nome));
            auto *h = new QHBoxLayout(caixa);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(campo(e, nome), 1);
            b = new QToolButton;
            b->setObjectName(QString::fromLatin1(figura));
            b->setText(QStringLiteral("..."));
            h->addWidget(b);
            linha(l, 0, rotulo, caixa, 3);
            // The box carries the field's name just while linha builds the label, which so becomes
            // for example "LbDbAssunto". Renamed earlier, the box would give "LbPnDbAssunto" and
            // the lookups by label name would find nothing; left unrenamed, box and field would
            // share one name.
            caixa->setObjectName(QStringLiteral("Pn") + QString::fromLatin1(nome));
        };
        comFigura(0, QStringLiteral("Cliente :"), DbCliente, "DbCliente", CapturarCliente, "CapturarCliente");
        comFigura(1, QStringLiteral("Atividade :"), DbResumoProblema, "DbResumoProblema", CapturarAtividade,
                  "CapturarAtividade");
        comFigura(2, QStringLiteral("Assunto :"), DbAssunto, "DbAssunto", CapturarAssunto, "CapturarAssunto");
        linha(3, 0, QStringLiteral("Contato :"), campo(DbContato, "DbContato"));
        linha(3, 2, QStringLiteral("Avisos :"), campo(DbAvisos, "DbAvisos"));
        {
            // The linked document's field with its link picture.
            auto *documento = new QWidget;
            documento->setObjectName(QStringLiteral("DbObjeto"));
            auto *h = new QHBoxLayout(documento);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(campo(DbObjeto, "DbObjeto"), 1);
            ImDocumentoAssociado = new QToolButton;
            ImDocumentoAssociado->setObjectName(QStringLiteral("ImDocumentoAssociado"));
            ImDocumentoAssociado->setText(QStringLiteral("..."));
            ImDocumentoAssociado->setToolTip(QStringLiteral("Documento Associado"));
            h->addWidget(ImDocumentoAssociado);
            linha(4, 0, QStringLiteral("Documento :"), documento);
            // The same exchange of names as in comFigura: the label is already "LbDbObjeto", and
            // now the box gives the name back to the field.
            documento->setObjectName(QStringLiteral("PnDbObjeto"));
        }
        linha(4, 2, QStringLiteral("Prioridade :"), campo(DbPrioridade, "DbPrioridade"));
        g->addWidget(memo(DBMemo1, "DBMemo1"), 5, 0, 1, 4);
        g->setRowStretch(5, 1);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }
    // "&2 Descrição da Atividade".
    {
        auto *v = new QVBoxLayout(
            pagina(PgDireita, PgDescricao, "PgDescricao", QStringLiteral("&2 Descrição da Atividade")));
        v->addWidget(memo(DbProblema, "DbProblema"), 1);
        auto *h = new QHBoxLayout;
        h->addWidget(new QLabel(QStringLiteral("Documento :")));
        h->addWidget(campo(DbObjeto2, "DbObjeto2"), 1);
        v->addLayout(h);
    }
    new QVBoxLayout(pagina(PgDireita, PgAndamento, "PgAndamento", QStringLiteral("&3 Acompanhamento")));
    PgAndamento->layout()->addWidget(memo(RicAndamento, "RicAndamento"));
    new QVBoxLayout(pagina(PgDireita, PgSolucao, "PgSolucao", QStringLiteral("&4 Solução")));
    PgSolucao->layout()->addWidget(memo(DbSolucao, "DbSolucao"));
    // "&5 Prazos e Tempos".
    {
        auto *g = new QGridLayout(pagina(PgDireita, PgPrazos, "PgPrazos", QStringLiteral("&5 Prazos e Tempos")));
        int n = 0;
        // Places two label and field pairs on each grid row. The pair number n goes to row n / 2
        // and starts in column 0 or 2: the sixth item has n = 5 and lands on row 2, in columns 2
        // and 3. When the field sits in a box with its button, the box is placed but the label is
        // still named after the field.
        const auto item = [g, &n](const QString &rotulo, QLineEdit *e, QWidget *caixa = nullptr) {
            auto *lb = new QLabel(rotulo);
            lb->setObjectName(QStringLiteral("Lb") + e->objectName());
            g->addWidget(lb, n / 2, (n % 2) * 2);
            g->addWidget(caixa ? caixa : e, n / 2, (n % 2) * 2 + 1);
            ++n;
        };
        item(QStringLiteral("Valor :"), campo(DbTotal, "DbTotal"));
        item(QStringLiteral("Sistema :"), campo(DbSistema, "DbSistema"));
        item(QStringLiteral("Versão :"), campo(DbVersao, "DbVersao"));
        item(QStringLiteral("Perfil :"), campo(DbPerfil, "DbPerfil"));
        item(QStringLiteral("Criador :"), campo(DbAtendente, "DbAtendente"));
        item(QStringLiteral("Responsável :"), campo(DbResponsavel, "DbResponsavel"));
        item(QStringLiteral("Previsão :"), campo(DbPrevisao, "DbPrevisao"));
        item(QStringLiteral("Abertura :"), campo(DbInicio, "DbInicio"));
        item(QStringLiteral("Setor :"), campo(DbEmpresa, "DbEmpresa"));
        item(QStringLiteral("Número :"), campo(DbNumero, "DbNumero"));
        // Created in a statement of its own because C++ does not fix the order in which the
        // arguments of one call are evaluated; DbPrazo must exist before it is handed to
        // ComCalendario.
        campo(DbPrazo, "DbPrazo");
        item(QStringLiteral("Prazo :"), DbPrazo, ComCalendario(DbPrazo, ImDbPrazo, QStringLiteral("DbPrazo"), false));
        item(QStringLiteral("Concluído :"), campo(DbFim, "DbFim"));
        item(QStringLiteral("Retorno Cliente :"), campo(DbRetorno, "DbRetorno"));
        item(QStringLiteral("Alerta :"), campo(DbAlerta, "DbAlerta"));
        item(QStringLiteral("Duração :"), campo(DbTempo, "DbTempo"));
        // The 15 items fill rows 0 to 7, and 15 / 2 + 1 = 8 is the first empty row. It takes the
        // spare height, which keeps the fields together at the top.
        g->setRowStretch(n / 2 + 1, 1);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        DbNumero->setMaxLength(15);
    }
    {
        auto *v = new QVBoxLayout(pagina(PgDireita, PgAnexo, "PgAnexo", QStringLiteral("Anexo nuvem")));
        DbgAnexo = new QTableView;
        DbgAnexo->setObjectName(QStringLiteral("DbgAnexo"));
        v->addWidget(DbgAnexo);
        MemoObsAnexo = new QPlainTextEdit;
        MemoObsAnexo->setObjectName(QStringLiteral("MemoObsAnexo"));
        MemoObsAnexo->setMaximumHeight(60);
        v->addWidget(MemoObsAnexo);
        auto *botoesAnexo = new QHBoxLayout;
        for (auto [b, nome, texto] : {std::tuple{&BtAtendAnexoEnviar, "BtAtendAnexoEnviar", "Enviar"},
                                      std::tuple{&BtAtendAnexoTrazer, "BtAtendAnexoTrazer", "Trazer"},
                                      std::tuple{&BtAtendAnexoExcluir, "BtAtendAnexoExcluir", "Remover"}}) {
            *b = new QPushButton(QString::fromLatin1(texto));
            (*b)->setObjectName(QString::fromLatin1(nome));
            botoesAnexo->addWidget(*b);
        }
        botoesAnexo->addStretch();
        v->addLayout(botoesAnexo);
    }
    // Closes the line edits of the right side in one go, after the pages are complete. The fields
    // that accept typing are opened again further down, so a field added to a page stays read only
    // until it is listed in m_editaveis.
    for (QLineEdit *e : PgDireita->findChildren<QLineEdit *>()) e->setReadOnly(true);

    // Lower pages.
    {
        auto *v = new QVBoxLayout(pagina(PgInferior, TsAcompanhamento, "TsAcompanhamento",
                                         QStringLiteral("Acompanhamento")));
        auto *h = new QHBoxLayout;
        const auto b = [h](QPushButton *&bt, const char *nome, const QString &texto) { Botao(bt, h, nome, texto); };
        b(BtNovoAcompanhamento, "BtNovoAcompanhamento", QStringLiteral("Acompanhamento"));
        b(BtEncaminhar, "BtEncaminhar", QStringLiteral("Responsabilizar"));
        b(BtCapturar, "BtCapturar", QStringLiteral("Capturar"));
        b(BtExcluir, "BtExcluir", QStringLiteral("Excluir"));
        h->addStretch();
        v->addLayout(h);
        DbgAcompanhamento = new QTableView;
        DbgAcompanhamento->setObjectName(QStringLiteral("DbgAcompanhamento"));
        DbgAcompanhamento->installEventFilter(this);
        v->addWidget(DbgAcompanhamento, 1);
    }
    new QVBoxLayout(pagina(PgInferior, TsAcompanhamentoCompleto, "TsAcompanhamentoCompleto",
                           QStringLiteral("Acompanhamento Completo")));
    TsAcompanhamentoCompleto->layout()->addWidget(memo(MemoCompleto, "MemoCompleto"));
    new QVBoxLayout(pagina(PgInferior, TsPerfil, "TsPerfil", QStringLiteral("Perfil")));
    TsPerfil->layout()->addWidget(memo(MemoPerfil, "MemoPerfil"));
    {
        auto *v = new QVBoxLayout(pagina(PgInferior, TsPagamento, "TsPagamento", QStringLiteral("Pagamento")));
        auto *h = new QHBoxLayout;
        Botao(BtPagamento, h, "BtPagamento", QStringLiteral("Pagamento"));
        Botao(BtBoleto, h, "BtBoleto", QStringLiteral("Boleto"));
        h->addStretch();
        v->addLayout(h);
        DbgPagamento = new QTableView;
        DbgPagamento->setObjectName(QStringLiteral("DbgPagamento"));
        v->addWidget(DbgPagamento, 1);
    }
    // The profile page is never reached.
    PgInferior->setTabVisible(PgInferior->indexOf(TsPerfil), false);
    for (QTableView *g : {DbgAcompanhamento, DbgPagamento, DbgAnexo}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->verticalHeader()->setVisible(false);
    }
    m_modeloAndamento = sql::LigarGrade(DbgAcompanhamento, Andamento, new PinturaAndamento(this));
    m_modeloPagamento = sql::LigarGrade(DbgPagamento, RecPag);
    m_modeloAnexo = sql::LigarGrade(DbgAnexo, AtendAnexo);
    PrepararGradeAnexo(this);

    // The filter panel, floating over the screen.
    PnFiltro = new ui::ZvPainel(this, QColor(236, 236, 236));
    PnFiltro->setObjectName(QStringLiteral("PnFiltro"));
    PnFiltro->DefinirBorda(QFrame::Raised, 2);
    ui::ColocarSobre(PnFiltro);
    {
        auto *v = new QVBoxLayout(PnFiltro);
        LbTituloFiltro = new QLabel(QStringLiteral("  Filtrar Atividade"), PnFiltro);
        LbTituloFiltro->setObjectName(QStringLiteral("LbTituloFiltro"));
        LbTituloFiltro->setStyleSheet(
            QStringLiteral("background: rgb(0,51,102); color: white; font-weight: bold; padding: 3px"));
        LbTituloFiltro->installEventFilter(this);
        v->addWidget(LbTituloFiltro);

        auto *g = new QGridLayout;
        const auto rot = [](const QString &texto) { return new QLabel(texto); };
        // A label and its field at a place of the grid.
        const auto par = [g, rot](int l, int c, const QString &rotulo, QWidget *w, int vao = 1) {
            g->addWidget(rot(rotulo), l, c);
            g->addWidget(w, l, c + 1, 1, vao);
        };
        // A criterion without a visible place in the panel. Criterios reads it, and
        // BtFiltroSigaClick empties it after use, so a record number put here narrows one run of
        // the filter and not the following ones.
        FtRecno = new QLineEdit(PnFiltro);
        FtRecno->setObjectName(QStringLiteral("FtRecno"));
        FtRecno->setVisible(false);
        par(0, 0, QStringLiteral("  Cliente / Assunto :"), campo(FtCliente, "FtCliente"), 3);
        auto *marcas = new QHBoxLayout;
        const auto marca = [marcas](QCheckBox *&ck, const char *nome, const QString &texto) {
            ck = new QCheckBox(texto);
            ck->setObjectName(QString::fromLatin1(nome));
            marcas->addWidget(ck);
        };
        marca(CkAtraso, "CkAtraso", QStringLiteral("Atraso na Execução"));
        marca(CkNaoConcluido, "CkNaoConcluido", QStringLiteral("Não Concluído"));
        marca(CkFiltrar50, "CkFiltrar50", QStringLiteral("Exibir 50"));
        marcas->addStretch();
        g->addLayout(marcas, 1, 1, 1, 3);
        par(2, 0, QStringLiteral("          Atividade :"), FtResumoProblema = Combo(QStringLiteral("FtResumoProblema")), 3);
        FtAssunto = Combo(QStringLiteral("FtAssunto"));
        auto *lbAssunto = rot(QStringLiteral("          Assunto :"));
        lbAssunto->setObjectName(QStringLiteral("LbFtAssunto"));
        g->addWidget(lbAssunto, 3, 0);
        g->addWidget(FtAssunto, 3, 1, 1, 3);
        par(4, 0, QStringLiteral("Criador"), FtOperador = Combo(QStringLiteral("FtOperador")));
        par(4, 2, QStringLiteral("Responsável"), CbTecnico = Combo(QStringLiteral("CbTecnico")));
        par(5, 0, QStringLiteral("Número"), campo(FtNumero, "FtNumero"));
        par(5, 2, QStringLiteral("Prioridade"), FtPrioridade = Combo(QStringLiteral("FtPrioridade"), false));
        par(6, 0, QStringLiteral("Setor Responsável"), FtSetor = Combo(QStringLiteral("FtSetor")));
        par(6, 2, QStringLiteral("Documento"), campo(FtDocumento, "FtDocumento"));
        par(7, 0, QStringLiteral("Contato"), campo(FtContato, "FtContato"));
        par(7, 2, QStringLiteral("Avisos"), campo(FtAviso, "FtAviso"));
        par(8, 0, QStringLiteral(" Empresa:"), campo(FtEmpresa, "FtEmpresa"));
        v->addLayout(g);

        SecaoSistema = new QWidget(PnFiltro);
        SecaoSistema->setObjectName(QStringLiteral("SecaoSistema"));
        {
            auto *h = new QHBoxLayout(SecaoSistema);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(new QLabel(QStringLiteral("Sistema")));
            h->addWidget(campo(FtSistema, "FtSistema"));
            h->addWidget(new QLabel(QStringLiteral("Versão")));
            h->addWidget(campo(FtVersao, "FtVersao"));
        }
        v->addWidget(SecaoSistema);

        auto *periodos = new QGridLayout;
        const auto periodo = [&](int l, const QString &titulo, QLineEdit *&ini, const char *nIni, QLineEdit *&fim,
                                 const char *nFim) {
            ini = Data(QString::fromLatin1(nIni));
            fim = Data(QString::fromLatin1(nFim));
            periodos->addWidget(rot(titulo), l, 0);
            periodos->addWidget(ini, l, 1);
            periodos->addWidget(Calendario(ini), l, 2);
            periodos->addWidget(fim, l, 3);
            periodos->addWidget(Calendario(fim), l, 4);
        };
        periodo(0, QStringLiteral(" Período da Abertura  "), InicioAbertura, "InicioAbertura", FimAbertura,
                "FimAbertura");
        periodo(1, QStringLiteral(" Período da Conclusão "), InicioConclusao, "InicioConclusao", FimConclusao,
                "FimConclusao");
        periodo(2, QStringLiteral(" Período do Prazo"), InicioPrazo, "InicioPrazo", FimPrazo, "FimPrazo");
        periodos->setColumnStretch(5, 1);
        v->addLayout(periodos);

        auto *grupo = new QGroupBox(QStringLiteral("Acompanhamento"), PnFiltro);
        grupo->setObjectName(QStringLiteral("GbAcompanhamento"));
        auto *ga = new QGridLayout(grupo);
        FtAcompanhamento = Combo(QStringLiteral("FtAcompanhamento"));
        ga->addWidget(FtAcompanhamento, 0, 0, 1, 3);
        const auto radio = [grupo](QRadioButton *&r, const char *nome, const QString &texto) {
            r = new QRadioButton(texto, grupo);
            r->setObjectName(QString::fromLatin1(nome));
            r->setAutoExclusive(false);  // the group may be left with none ticked
            return r;
        };
        ga->addWidget(radio(NaoVisto, "NaoVisto", QStringLiteral("Não Visto")), 1, 0);
        ga->addWidget(radio(PendenteConclusao, "PendenteConclusao", QStringLiteral("Pendente de Conclusão")), 1, 1);
        ga->addWidget(radio(NaoCiente, "NaoCiente", QStringLiteral("Não Ciente")), 1, 2);
        ga->addWidget(radio(Concluido, "Concluido", QStringLiteral("Concluído")), 2, 0);
        ga->addWidget(radio(NaoConcluido, "NaoConcluido", QStringLiteral("Não Concluído")), 2, 1);
        // One of the five at most.
        const QList<QRadioButton *> estados = {NaoVisto, PendenteConclusao, NaoCiente, Concluido, NaoConcluido};
        for (QRadioButton *r : estados)
            connect(r, &QRadioButton::toggled, this, [r, estados](bool marcado) {
                // Unticking the others makes them send toggled(false), which ends here. Without
                // this test that signal would run the loop too and untick the button just chosen.
                if (!marcado) return;
                for (QRadioButton *outro : estados)
                    if (outro != r) outro->setChecked(false);
            });
        Inicioalerta = Data(QStringLiteral("Inicioalerta"), QStringLiteral("99/99/9999 99:99"));
        FimAlerta = Data(QStringLiteral("FimAlerta"), QStringLiteral("99/99/9999 99:99"));
        auto *alertas = new QHBoxLayout;
        alertas->addWidget(new QLabel(QStringLiteral("  Início alerta :")));
        alertas->addWidget(Inicioalerta);
        alertas->addWidget(Calendario(Inicioalerta));
        alertas->addWidget(new QLabel(QStringLiteral(" Fim alerta :")));
        alertas->addWidget(FimAlerta);
        alertas->addWidget(Calendario(FimAlerta));
        alertas->addStretch();
        ga->addLayout(alertas, 3, 0, 1, 3);
        v->addWidget(grupo);

        auto *botoes = new QHBoxLayout;
        const auto bf = [botoes](QPushButton *&b, const char *nome, const QString &texto) {
            Botao(b, botoes, nome, texto);
        };
        botoes->addStretch();
        bf(BtFiltroSiga, "BtFiltroSiga", QStringLiteral("&Filtrar"));
        bf(LimpaCampos, "LimpaCampos", QStringLiteral("&Limpar"));
        bf(CancelaFiltro, "CancelaFiltro", QStringLiteral("&Anular"));
        bf(BtFiltroEsc, "BtFiltroEsc", QStringLiteral("Esc"));
        v->addLayout(botoes);
    }
    PnFiltro->setVisible(false);
    // The filter's criteria choose what is listed: they are not data to store.
    for (QWidget *w : PnFiltro->findChildren<QWidget *>())
        if (ui::EhEntrada(w)) ui::NaoSaoDados(w);
    // The filter can be run from the panel only while it is open: FiltroOffClick enables this
    // button and BtFiltroEscClick disables it again.
    BtFiltroSiga->setEnabled(false);

    connect(BtAtivo, &QPushButton::clicked, this, [this] { BtAtivoClick(); });
    connect(FiltroOff, &QPushButton::clicked, this, [this] { FiltroOffClick(); });
    connect(FiltroOn, &QPushButton::clicked, this, [this] { FiltroOffClick(); });
    connect(BtFiltroSiga, &QPushButton::clicked, this, [this] { BtFiltroSigaClick(); });
    connect(LimpaCampos, &QPushButton::clicked, this, [this] { LimpaCamposClick(); });
    connect(CancelaFiltro, &QPushButton::clicked, this, [this] { CancelaFiltroClick(); });
    connect(BtFiltroEsc, &QPushButton::clicked, this, [this] { BtFiltroEscClick(); });
    connect(Refresh, &QPushButton::clicked, this, [this] { RefreshClick(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { BtSairClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
    connect(BtAgenda, &QPushButton::clicked, this, [this] { BtAgendaClick(); });
    connect(Velocidade, &QPushButton::clicked, this, [this] { VelocidadeClick(); });
    connect(BtVisita, &QPushButton::clicked, this, [this] { BtVisitaClick(); });
    // Ties buttons to operations by name. The name is looked up at the moment of the click, so an
    // operation may be registered after the window was built, and one that is not there ends in
    // the message of Operacao.
    const struct {
        QPushButton *botao;
        const char *operacao;
    } operacoes[] = {
        {Incluir, "IncluirClick"},
        {BtSalvar, "BtSalvarClick"},
        {Excluir, "ExcluirClick"},
        {BtPreview, "BtPreviewClick"},
        {BtNovoAcompanhamento, "BtNovoAcompanhamentoClick"},
        {BtEncaminhar, "BtEncaminharClick"},
        {BtCapturar, "BtCapturarClick"},
        {BtExcluir, "BtExcluirClick"},
        {BtBoleto, "BtBoletoClick"},
        {BtPagamento, "BtPagamentoClick"},
        {BtAtendAnexoEnviar, "BtAtendAnexoEnviarClick"},
        {BtAtendAnexoTrazer, "BtAtendAnexoTrazerClick"},
        {BtAtendAnexoExcluir, "BtAtendAnexoExcluirClick"},
    };
    for (const auto &o : operacoes) {
        const QString nome = QString::fromLatin1(o.operacao);
        connect(o.botao, &QPushButton::clicked, this, [this, nome] { Operacao(nome); });
    }
    connect(TreeAtividade, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *atual, QTreeWidgetItem *anterior) { LinhaDaArvoreMudou(atual, anterior); });
    connect(PgInferior, &QTabWidget::currentChanged, this, [this] { PgInferiorChange(); });
    // Attachments are read when their page comes to the front, not with each activity. Since this
    // signal needs a change of page, AbrirAtividade sends it by hand when the page is already in
    // front.
    connect(PgDireita, &QTabWidget::currentChanged, this, [this] {
        if (PgDireita->currentWidget() == PgAnexo) MontaAnexo();
    });

    // The follow-up grid: its row and the dataset's follow each other; a new row updates the
    // buttons and the row text, and the user's own row is marked seen on arriving.
    connect(m_modeloAndamento, &sql::DatasetModel::userRowChanged, this, [this] {
        // After the view is done with its own signal: the mark re-reads the rows.
        QTimer::singleShot(0, this, [this] { MarcarMinhaLinha(); });
    });
    connect(Andamento, &sql::Dataset::currentChanged, this, [this] { ScrollAndamento(this); });
    connect(DbgAcompanhamento->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { DbgAcompanhamentoTitleClick(coluna); });
    connect(DbgAcompanhamento, &QTableView::doubleClicked, this, [this](const QModelIndex &indice) {
        sql::Field *campo = m_modeloAndamento->fieldAt(indice.column());
        DbgAcompanhamentoDblClick(this, campo ? campo->FieldName() : QString());
    });
    connect(ImDbPrazo, &QToolButton::clicked, this, [this] { ImDbPrazoClick(); });
    // The picture does the same as F3 typed in the field, including the checks of
    // DbClienteKeyDown.
    connect(CapturarCliente, &QToolButton::clicked, this, [this] {
        DbClienteKeyDown(Qt::Key_F3);
    });
    connect(CapturarAssunto, &QToolButton::clicked, this, [this] {
        CapturaF3(DbAssunto, QStringLiteral("assunto"), QStringLiteral("assunto"), QStringLiteral("Relação de Assunto"),
                  QString());
    });
    // The clause asks for null separately because in SQL a null compared by <> is neither true nor
    // false: "visivel<>'N'" alone would leave out the activities whose visivel was not filled in.
    connect(CapturarAtividade, &QToolButton::clicked, this, [this] {
        CapturaF3(DbResumoProblema, QStringLiteral("icatividade"), QStringLiteral("nomeatividade"),
                  QStringLiteral("Relação de Atividades"), QStringLiteral(" where visivel is null or visivel<>'N'"));
    });
    connect(ImDocumentoAssociado, &QToolButton::pressed, this, [this] { LancaModulo(this, QCursor::pos()); });
    // DbFim takes typing so that it can be emptied. DbFimChange accepts the emptied field, outside
    // the archive, and puts the old text back for what else is typed.
    DbFim->setReadOnly(false);
    connect(DbFim, &QLineEdit::editingFinished, this, [this] { DbFimChange(); });
    // The data fields that take typing; the grey ones stay read only.
    m_editaveis = {{"cliente", DbCliente},   {"resumoproblema", DbResumoProblema}, {"assunto", DbAssunto},
                   {"contato", DbContato},   {"prioridade", DbPrioridade},         {"sistema", DbSistema},
                   {"versao", DbVersao},     {"perfil", DbPerfil},                 {"empresa", DbEmpresa},
                   {"total", DbTotal},       {"prazoconclusao", DbPrazo},          {"retornocliente", DbRetorno}};
    sql::DefinirTipo(DbTotal, sql::TipoEntrada::Valor(2));
    // The keys are the column names of the activity table. The same name is the key in Editados
    // and m_exibido, the column in DefinirDestinos and the field given to RegraCampoAtividade.
    // CapturaF3 and BtCancelarClick search from control to key, so a control must appear once.
    for (auto i = m_editaveis.cbegin(); i != m_editaveis.cend(); ++i) {
        const QString campo = i.key();
        QLineEdit *e = i.value();
        e->setReadOnly(false);
        // textEdited comes from the user's typing and not from setText, so putting the text back
        // does not call this again. When the edit is not allowed, the field returns to the last
        // accepted value or, without one, to the stored text.
        connect(e, &QLineEdit::textEdited, this, [this, campo, e] {
            if (!PodeEditar()) e->setText(Editados.value(campo, m_exibido.value(campo)));
        });
        connect(e, &QLineEdit::editingFinished, this, [this, campo] { CampoEditado(campo); });
    }
    // Double clicks that conclude the activity or give its return to the customer.
    for (QLineEdit *e : {DbResumoProblema, DbFim, DbContato, DbAvisos, DbObjeto, DbObjeto2, DbPrioridade, DbTotal,
                         DbSistema, DbVersao, DbAtendente, DbResponsavel, DbEmpresa, DbPrazo, DbRetorno, DbAlerta})
        e->installEventFilter(this);
    for (QPlainTextEdit *m : {DbProblema, DbSolucao}) {
        m->setReadOnly(false);
        // The two memos have no rule to pass: a change goes straight into Editados, without
        // waiting for the focus to leave. m_validando keeps out the text that MostrarAtividade
        // loads, which would otherwise count as typed.
        connect(m, &QPlainTextEdit::textChanged, this, [this, m] {
            if (!m_validando && m->document()->isModified())
                Editados.insert(m == DbProblema ? QStringLiteral("problema") : QStringLiteral("solucao"),
                                m->toPlainText());
        });
    }

    FormCreate();
    AjustarResolucao(this);
    // Mouse movement over any control restarts the messenger's idle timer.
    for (QWidget *w : findChildren<QWidget *>()) {
        // Without tracking, a widget reports mouse movement only while a button is held down, and
        // the idle timer would not notice the pointer passing over.
        w->setMouseTracking(true);
        // Some of these controls already have this filter. Qt keeps one registration of the same
        // filter for an object and moves it to the end, so eventFilter still runs once for an
        // event.
        w->installEventFilter(this);
    }
}

void TParlivoOrganizerGestaoAtividade::closeEvent(QCloseEvent *evento) {
    MostrarAlerta(QStringLiteral("Transferindo para Concluído"), 0);
    AtendCli->Close();
    Andamento->Close();
    RecPag->Close();
    MostrarAlerta(QString(), 0);
    ui::ZvForm::closeEvent(evento);
}

TParlivoOrganizerGestaoAtividade::~TParlivoOrganizerGestaoAtividade() {
    // The dialog hides itself only after this class's members are gone, and a field losing the
    // focus then would still report its edit here.
    for (QLineEdit *e : findChildren<QLineEdit *>()) disconnect(e, nullptr, this, nullptr);
    AtendCli->Close();
    // A window created later may have taken g_instancia; the test keeps the end of the older one
    // from erasing it.
    if (g_instancia == this) g_instancia = nullptr;
}

// Each field takes what its column holds.
void TParlivoOrganizerGestaoAtividade::DefinirTipos() {
    const QHash<QString, sql::TipoEntrada> colunas = TiposDaTabela(TabelaAtividade);
    // A column that the table does not report falls back to plain text with length 0 instead of
    // leaving the control without a type.
    const auto daColuna = [&colunas](const char *campo) {
        return colunas.value(QLatin1String(campo), sql::TipoEntrada::Texto(0));
    };
    const std::pair<QLineEdit *, const char *> textos[] = {
        {DbCliente, "cliente"},     {DbContato, "contato"},   {DbAvisos, "cobradomaroki"}, {DbObjeto, "objeto"},
        {DbPrioridade, "prioridade"}, {DbObjeto2, "objeto"}, {DbSistema, "sistema"},       {DbVersao, "versao"},
        {DbPerfil, "perfil"},       {DbAtendente, "atendente"}, {DbResponsavel, "responsavel"}, {DbEmpresa, "empresa"},
        {DbNumero, "numero"}};
    for (const auto &[e, campo] : textos) sql::DefinirTipo(e, daColuna(campo));
    for (QLineEdit *e : {DbInicio, DbFim, DbPrevisao, DbRetorno, DbPrazo, DbAlerta})
        sql::DefinirTipo(e, sql::TipoEntrada::DataHora());
    // The subject and the activity's name take what is typed, as the other texts (their lists help).
    sql::DefinirTipo(DbAssunto, daColuna("assunto"));
    sql::DefinirTipo(DbResumoProblema, daColuna("resumoproblema"));
    // A priority is one of the table's: its rule refuses any other.
    sql::DefinirTipo(DbPrioridade, ConsultaTabela(QStringLiteral("priori"), QStringLiteral("prioridade")));
    sql::DefinirTipo(DbTempo, sql::TipoEntrada::Texto(0));
    for (QPlainTextEdit *m : {DbProblema, DbSolucao}) sql::DefinirTipo(m, sql::TipoEntrada::Texto(0));
}

// "Salvar" keeps the typed fields in the view's activity table, in the row of the number shown.
void TParlivoOrganizerGestaoAtividade::DefinirDestinos() {
    // Handed over as a function and not as a value: the number is read when it is asked for, so
    // the destination follows the activity on the screen. With no activity open it gives an empty
    // value.
    const auto numero = [this] { return TemAtividade() ? AtendCli->FieldByName(QStringLiteral("numero"))->Value() : QVariant(); };
    QHash<QString, QWidget *> campos;
    for (auto i = m_editaveis.cbegin(); i != m_editaveis.cend(); ++i) campos.insert(i.key(), i.value());
    // The conclusion date and the two memos are not in m_editaveis because their edits take other
    // paths, but they are stored in the same row, so they are added here.
    campos.insert(QStringLiteral("fim"), DbFim);
    campos.insert(QStringLiteral("problema"), DbProblema);
    campos.insert(QStringLiteral("solucao"), DbSolucao);
    for (auto i = campos.cbegin(); i != campos.cend(); ++i)
        sql::DefinirDestino(i.value(), {TabelaAtividade, i.key(), QStringLiteral("numero"), numero});
}

void TParlivoOrganizerGestaoAtividade::FormCreate() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor when the function is left, by whatever exit, an exception included.
    // Override cursors are stacked in Qt, so each one set needs exactly one restore.
    struct Cursor {
        ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
    } cursor;
    TabelaAnexo = QStringLiteral("atendclianexo");
    {
        QSqlQuery q;
        AbreSql(q, Rede(), QStringLiteral("select recno from atendcli limit 0,0"));
        AbreSql(q, Rede(), QStringLiteral("select recno from andamat limit 0,0"));
    }
    // When this option is on, TreeAtividadeEnter brings the page PgAtividade to the front for a
    // chosen activity; when off, it brings PgDescricao.
    DescricaoPrimeiro = VerificarConfigRede(QStringLiteral("parlivodireitaatividade"));

    // Sections the installation does not use.
    TsPerfil->setVisible(false);
    SecaoSistema->setVisible(false);
    for (QWidget *w : {static_cast<QWidget *>(DbSistema), static_cast<QWidget *>(DbVersao)}) {
        w->setVisible(false);
        ui::OcultaPorque(w, QStringLiteral("sistema e versão não se usam nesta edição"));
        if (auto *lb = PgPrazos->findChild<QLabel *>(QStringLiteral("Lb") + w->objectName())) lb->setVisible(false);
    }

    // Starts in the view of open activities. The table names come before DefinirTipos and
    // DefinirDestinos because both read TabelaAtividade.
    FiltroAtividade.clear();
    Arquivo = false;
    TabelaAtividade = TabelaAtividadeView(false);
    TabelaAndamento = TabelaAndamentoView(false);
    DefinirTipos();
    DefinirDestinos();

    // Activity names, subjects.
    FtResumoProblema->clear();
    // The empty first entry stands for no criterion and lets the user take a choice back.
    FtResumoProblema->addItem(QString());
    {
        QSqlQuery q;
        if (AbreSql(q, Rede(), QStringLiteral("select nomeatividade from icatividade order by nomeatividade")))
            while (q.next()) FtResumoProblema->addItem(FormatarPrimeiraMaiuscula(q.value(0).toString()));
    }
    PreencherListaTabela(FtAssunto, Rede(), QStringLiteral("assunto"), QStringLiteral("assunto"), QString(),
                         QString(), true, true);

    // Sections hidden by the network options.
    const auto esconder = [](QWidget *w) {
        w->setVisible(false);
        w->setMaximumHeight(0);
    };
    // Gives null when no label bears the name, which is why the callers test the result. FtAssunto
    // is not built by the lambda that names labels, so its label received the name "LbFtAssunto"
    // by hand to be found here.
    const auto rotulo = [this](QWidget *w) -> QWidget * {
        return findChild<QLabel *>(QStringLiteral("Lb") + w->objectName());
    };
    if (!VerificarConfigRede(QStringLiteral("parlivoassuntoespecificovisivel"))) {
        for (QWidget *w : {static_cast<QWidget *>(DbAssunto), static_cast<QWidget *>(FtAssunto)}) {
            esconder(w);
            if (QWidget *lb = rotulo(w)) esconder(lb);
        }
    }
    if (!VerificarConfigRede(QStringLiteral("parlivosolucaovisivel"))) {
        // With the solution turned off the page goes together with the conclusion and return
        // fields, which otherwise would stay on the deadlines page.
        PgDireita->setTabVisible(PgDireita->indexOf(PgSolucao), false);
        for (QWidget *w : {static_cast<QWidget *>(DbFim), static_cast<QWidget *>(DbRetorno)}) {
            esconder(w);
            if (QWidget *lb = rotulo(w)) esconder(lb);
        }
    }
    const struct {
        const char *opcao;
        QLineEdit *campo;
    } opcoes[] = {{"parlivovalorvisivel", DbTotal},
                  {"parlivoprioridadevisivel", DbPrioridade},
                  {"parlivocontatovisivel", DbContato}};
    for (const auto &o : opcoes)
        if (!VerificarConfigRede(QString::fromLatin1(o.opcao))) {
            esconder(o.campo);
            if (QWidget *lb = rotulo(o.campo)) esconder(lb);
        }

    CarregarUsuarios();
    PreencherListaTabela(FtPrioridade, Rede(), QStringLiteral("priori"), QStringLiteral("prioridade"), QString(),
                         QString(), true, true);

    Excluir->setEnabled(VerificarDireito(QStringLiteral("parlivoexcluir"), false));
    // The labels of the lookup tables open them.
    for (const char *nome : {"LbDbResumoProblema", "LbDbAssunto", "LbFtAssunto", "LbDbPrioridade", "LbDbPerfil"})
        if (auto *lb = findChild<QLabel *>(QString::fromLatin1(nome))) {
            lb->installEventFilter(this);
            lb->setCursor(Qt::PointingHandCursor);
        }
    if (auto *lb = findChild<QLabel *>(QStringLiteral("LbDbResumoProblema")))
        lb->setToolTip(QStringLiteral("Click aqui para editar a tabela de atividade"));
    for (const char *nome : {"LbDbAssunto", "LbFtAssunto"})
        if (auto *lb = findChild<QLabel *>(QString::fromLatin1(nome)))
            lb->setToolTip(QStringLiteral("Click aqui para Editar a Tabela de Assunto"));
    EsconderPaginas();
}

// Serves two labels: the one of the activity passes an empty text, the one of the filter passes
// the subject now chosen there. The right is checked before the table opens, and the filter's list
// is read again afterwards because the subjects may have changed.
void TParlivoOrganizerGestaoAtividade::LbAssuntoClick(const QString &assunto) {
    if (!VerificarDireito(QStringLiteral("parlivoassuntover"), false)) {
        MostrarMensagem(ApelidoUsuario +
                            QStringLiteral(", você não tem direito a ver a tabela de assuntos, fale com seu SUPERVISOR !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
        return;
    }
    EditarTabela(QStringLiteral("assunto"), QStringLiteral("M"), QStringLiteral("parlivoassuntover"), 0,
                 Aparar(assunto), this);
    PreencherListaTabela(FtAssunto, Rede(), QStringLiteral("assunto"), QStringLiteral("assunto"), QString(),
                         QString(), true, true);
}

void TParlivoOrganizerGestaoAtividade::LbPrioridadeClick() {
    if (!VerificarDireito(QStringLiteral("parlivoprioridadever"), false)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Você não tem Direito de Ver a Tabela de Prioridade !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, DbPrioridade);
        return;
    }
    EditarTabela(QStringLiteral("priori"), QStringLiteral("M"), QStringLiteral("parlivoprioridadever"), 0, QString(),
                 this);
}

// Fills the names and sectors that the filter offers. The server's date is read first because it
// decides who is on holiday today, whatever the clock of this computer says.
void TParlivoOrganizerGestaoAtividade::CarregarUsuarios() {
    NomesUsuarios.clear();
    Setores.clear();
    LeDataServidor(Rede());
    const QDate hoje = DataServidor;
    QSqlQuery q;
    if (AbreSql(q, Rede(),
                QStringLiteral("select apelido,feriasinicio,feriasfim,setor from vendedor where apelido not like "
                               "'MAROKI%' and (demissao is null or demissao=0) and (direitosenha is not null)"))) {
        while (q.next()) {
            const QString setor = q.value(3).toString();
            // The sector is collected before the holiday test, so a sector stays on the list even
            // while the people in it are away. Blank sectors are skipped and repeated ones enter
            // once.
            if (!Aparar(setor).isEmpty() && !Setores.contains(setor)) Setores << setor;
            const QDate inicio = q.value(1).toDate(), fim = q.value(2).toDate();
            // Both ends count as holiday: from the 10th to the 20th, a user is left out on the
            // 20th and listed again on the 21st. If either date is missing, the user is taken as
            // present.
            const bool ferias = fim.isValid() && inicio.isValid() && fim >= hoje && inicio <= hoje;
            if (!ferias) NomesUsuarios << q.value(0).toString();
        }
    }
    FtSetor->clear();
    FtSetor->addItem(QString());
    FtSetor->addItems(Setores);
    for (QComboBox *c : {FtOperador, FtAcompanhamento, CbTecnico}) {
        // clear() also erases what is written in an editable combo, so the text is kept aside and
        // put back after the new names are in.
        const QString atual = c->currentText();
        c->clear();
        c->addItem(QString());
        c->addItems(NomesUsuarios);
        c->setEditText(atual);
    }
    // The logged user may always follow and be responsible.
    if (!ApelidoUsuario.isEmpty() && !NomesUsuarios.contains(ApelidoUsuario)) NomesUsuarios << ApelidoUsuario;
}

void TParlivoOrganizerGestaoAtividade::showEvent(QShowEvent *evento) {
    // The minimum size is set before the base class handles the event, so the window already has
    // room for the filter panel when it appears.
    CaberFiltro();
    ui::ZvForm::showEvent(evento);
    BtVisita->setEnabled(VerificarDireito(QStringLiteral("agendavisitaver"), false));
}

// Back from another screen (the customer account settles and replaces receivables): the payment
// page shows the activity's receivables as they now are.
void TParlivoOrganizerGestaoAtividade::changeEvent(QEvent *evento) {
    ui::ZvForm::changeEvent(evento);
    // This event comes both when the window gains and when it loses activation; isActiveWindow
    // leaves just the gain. The receivables are read again only if their page is the one in front.
    if (evento->type() != QEvent::ActivationChange || !isActiveWindow() || PgInferior->currentWidget() != TsPagamento)
        return;
    // An abort raised by the reading stops here: Qt does not support exceptions passing through
    // its event handling.
    try {
        MontaPagamento(this);
    } catch (const EAbort &) {
    }
}

// Brings the window up in a known state: first lower page, default order, panel closed.
// BtAtivoClick then chooses the view and runs the filter, so the tree is already read when the
// window is maximised.
void TParlivoOrganizerGestaoAtividade::MostraTela() {
    PgInferior->setCurrentIndex(0);
    OrdemAndamento = QStringLiteral("Lido");
    // The position in the select of MontaAndamento, counted from 0: recno, atendente, inicio,
    // lido, so lido is 3. It places the sort arrow and must agree with OrdemAndamento on the line
    // above.
    ColunaAndamento = 3;
    PnFiltro->setVisible(false);
    BtAtivoClick();
    BtVisita->setEnabled(VerificarDireito(QStringLiteral("agendavisitaver"), false));
    showMaximized();
    raise();
    activateWindow();
}

// Reads the tree again with the filter already in force; criteria changed in the panel but not run
// are not taken. A false from ResolverDigitados means that the typed data is still pending, and
// the tree stays as it is.
void TParlivoOrganizerGestaoAtividade::RefreshClick() {
    if (!ResolverDigitados()) return;
    MontaTree();
}

void TParlivoOrganizerGestaoAtividade::BtAtivoClick() {
    // The other view rebuilds the tree: what was typed into the activity shown is asked first.
    if (!ResolverDigitados()) return;
    // The caption names the view that this click opens, and is then changed to the other one. From
    // "Atendimento" Arquivo becomes false and the caption "Concluído"; the next click finds
    // "Concluído", makes Arquivo true and puts "Atendimento" back.
    Arquivo = BtAtivo->text() == QStringLiteral("Concluído");
    // The three table names change together, and DefinirDestinos comes after them because it
    // copies the name of the activity table. A table left out here would mix rows of the two views
    // on the screen.
    TabelaAtividade = TabelaAtividadeView(Arquivo);
    TabelaAndamento = TabelaAndamentoView(Arquivo);
    TabelaAnexo = TabelaAnexoView(Arquivo);
    DefinirDestinos();
    if (Arquivo) {
        // The concluded view starts with the "Exibir 50" mark ticked, before BtFiltroSigaClick
        // reads the criteria below.
        CkFiltrar50->setChecked(true);
        BtAtivo->setText(QStringLiteral("Atendimento"));
    } else {
        BtAtivo->setText(QStringLiteral("Concluído"));
    }
    // The Insert key follows this too, because keyPressEvent checks that the button is enabled.
    Incluir->setEnabled(!Arquivo);
    BtFiltroSigaClick();
}

// Copies the panel as it stands, with no trimming and no checks; dates nobody typed go along as
// the bare separators of their mask. Interpreting them is left to MontarFiltroAtividade.
CriteriosAtividade TParlivoOrganizerGestaoAtividade::Criterios() const {
    CriteriosAtividade c;
    c.Recno = FtRecno->text();
    c.Cliente = FtCliente->text();
    c.Contato = FtContato->text();
    c.Documento = FtDocumento->text();
    c.Prioridade = FtPrioridade->currentText();
    c.Versao = FtVersao->text();
    c.Numero = FtNumero->text();
    c.Operador = FtOperador->currentText();
    c.Aviso = FtAviso->text();
    c.Tecnico = CbTecnico->currentText();
    c.ResumoProblema = FtResumoProblema->currentText();
    c.Assunto = FtAssunto->currentText();
    c.Sistema = FtSistema->text();
    c.Setor = FtSetor->currentText();
    c.Empresa = FtEmpresa->text();
    c.InicioAbertura = InicioAbertura->text();
    c.FimAbertura = FimAbertura->text();
    c.InicioConclusao = InicioConclusao->text();
    c.FimConclusao = FimConclusao->text();
    c.InicioPrazo = InicioPrazo->text();
    c.FimPrazo = FimPrazo->text();
    c.InicioAlerta = Inicioalerta->text();
    c.FimAlerta = FimAlerta->text();
    c.Atraso = CkAtraso->isChecked();
    c.NaoConcluido = CkNaoConcluido->isChecked();
    c.Filtrar50 = CkFiltrar50->isChecked();
    c.Acompanhamento = FtAcompanhamento->currentText();
    using E = EstadoAcompanhamento;
    // The first ticked button in this order decides. The handlers in the constructor keep at most
    // one ticked, and none ticked gives Nenhum.
    c.Estado = NaoVisto->isChecked()            ? E::NaoVisto
               : PendenteConclusao->isChecked() ? E::PendenteConclusao
               : NaoCiente->isChecked()         ? E::NaoCiente
               : Concluido->isChecked()         ? E::Concluido
               : NaoConcluido->isChecked()      ? E::NaoConcluido
                                                : E::Nenhum;
    return c;
}

// Turns the panel into the clause that LerArvore appends to its select, then reads the tree and
// closes the panel. The server's time is read before the context is filled, because x.Agora takes
// the text it leaves behind.
void TParlivoOrganizerGestaoAtividade::BtFiltroSigaClick() {
    if (!ResolverDigitados()) return;
    LeDataServidor(Rede());
    ContextoFiltroAtividade x;
    x.Arquivo = Arquivo;
    x.Usuario = ApelidoUsuario;
    x.Supervisor = TipoUsuarioAtual == QLatin1String("SUPERVISOR");
    x.Agora = DataHoraServidorTexto;
    const ResultadoFiltroAtividade f = MontarFiltroAtividade(Criterios(), x);
    FiltroAtividade = f.Clausula;
    DescricaoFiltro = f.Descricao;
    TextoFiltro = f.Texto;
    // Emptied as soon as the clause is built, so the next run is not tied to the same record.
    FtRecno->clear();
    MontaTree();
    // Must come after FiltroAtividade has its new value: besides closing the panel, this decides
    // by it which of the two filter buttons is shown.
    BtFiltroEscClick();
}

void TParlivoOrganizerGestaoAtividade::FiltroOffClick() {
    // Both buttons stay off while the panel is open, so it cannot be opened twice;
    // BtFiltroEscClick turns the right one on again.
    FiltroOff->setEnabled(false);
    FiltroOn->setEnabled(false);
    BtFiltroSiga->setEnabled(true);
    // Sections may have been hidden by the options, so the panel is fitted to what it now holds
    // before the window is measured against it.
    PnFiltro->adjustSize();
    CaberFiltro();
    MostrarPainel(PnFiltro, FtCliente, qMax(width(), minimumWidth()), qMax(height(), minimumHeight()), true,
                  QStringLiteral("N"));
}

// The filter panel floats over the window, centred: a window smaller than the panel (a restored
// one, sized by its tree and pages) would leave the panel's edges, and its buttons, outside it.
// The window never gets smaller than the panel.
void TParlivoOrganizerGestaoAtividade::CaberFiltro() {
    // Works from the size the panel asks for, not the one it has, and only raises the minimum:
    // with a minimum of 800 and a panel of 900 it becomes 900, while a panel of 700 leaves it at
    // 800.
    const QSize painel = PnFiltro->sizeHint();
    if (minimumWidth() < painel.width()) setMinimumWidth(painel.width());
    if (minimumHeight() < painel.height()) setMinimumHeight(painel.height());
}

// Changes the panel alone. The tree and the clause in force stay the same until the filter is run.
void TParlivoOrganizerGestaoAtividade::LimpaCamposClick() {
    for (QLineEdit *e : {FtCliente, FtContato, FtDocumento, FtNumero, FtVersao, FtSistema, FtAviso, InicioAbertura,
                         FimAbertura, InicioConclusao, FimConclusao})
        e->clear();
    for (QComboBox *c : {FtOperador, CbTecnico, FtResumoProblema, FtAssunto, FtAcompanhamento}) c->setEditText(QString());
    // This combo is not editable, so it has no text to erase; the blank is reached by choosing the
    // empty entry of its list.
    FtPrioridade->setCurrentIndex(FtPrioridade->findText(QString()));
    for (QRadioButton *r : {NaoVisto, PendenteConclusao, NaoCiente, Concluido, NaoConcluido}) r->setChecked(false);
}

// The filter is not just dropped but run again: BtFiltroSigaClick builds a new clause from the
// emptied criteria together with the user and the view.
void TParlivoOrganizerGestaoAtividade::CancelaFiltroClick() {
    LimpaCamposClick();
    FiltroAtividade.clear();
    BtFiltroSigaClick();
}

// Leaves the panel without running the filter, and what was typed in it remains for the next
// opening. The buttons follow the clause in force, not the criteria on the panel, which is why it
// also serves as the last step of BtFiltroSigaClick.
void TParlivoOrganizerGestaoAtividade::BtFiltroEscClick() {
    PnFiltro->setVisible(false);
    BtFiltroSiga->setEnabled(false);
    const bool ativo = !FiltroAtividade.isEmpty();
    FiltroOn->setVisible(ativo);
    FiltroOn->setEnabled(ativo);
    FiltroOff->setVisible(!ativo);
    FiltroOff->setEnabled(!ativo);
    TreeAtividade->setFocus();
}

void TParlivoOrganizerGestaoAtividade::BtSairClick() {
    // The close asks about what was typed: "Sim" saves it ("Salvar"), "Não" cancels it.
    close();
}

// After the base class has done its part, the stored activity is shown again, so the fields do not
// go on displaying what was given up.
void TParlivoOrganizerGestaoAtividade::DescartarDigitados() {
    ZvForm::DescartarDigitados();
    BtCancelarClick();
}

// Lets the user leave an activity only after what was typed is settled. With nothing typed the new
// line opens at once. Otherwise the old line is made current again, the question is asked, and the
// line wanted is then searched for and selected.
void TParlivoOrganizerGestaoAtividade::LinhaDaArvoreMudou(QTreeWidgetItem *atual, QTreeWidgetItem *anterior) {
    // setCurrentItem sends its signal before it returns, so this method is entered again by its
    // own calls. The flag marks those as moves of the program and not choices of the user.
    if (m_voltandoLinha) return;
    if (!anterior || anterior == atual || !TemAtividade() || !DadosDigitados()) {
        TreeAtividadeChange(atual);
        return;
    }
    // The activity asked about is the one shown: its line is the current one while the question
    // is up and while "Sim" saves it.
    const QString destino = atual ? atual->text(0) : QString();
    {
        const QScopedValueRollback<bool> voltando(m_voltandoLinha, true);
        TreeAtividade->setCurrentItem(anterior);
    }
    bool resolvido = false;
    // An abort during the question or the save counts as not settled, so the user stays on the
    // activity with the typed data intact.
    try {
        resolvido = ResolverDigitados();
    } catch (const EAbort &) {
    }
    if (!resolvido) {
        // The click selects its line after this returns: the kept one is selected again then.
        QTimer::singleShot(0, this, [this] {
            if (!TreeAtividade->currentItem()) return;
            const QScopedValueRollback<bool> voltando(m_voltandoLinha, true);
            TreeAtividade->setCurrentItem(TreeAtividade->currentItem());
        });
        return;
    }
    // A save may have rebuilt or trimmed the tree: the line clicked is found again by its text.
    QTreeWidgetItem *alvo = destino.isEmpty()
                                ? nullptr
                                : TreeAtividade->findItems(destino, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    // The flag is off by now, so this sends the signal and enters the method again; with nothing
    // left pending it goes straight to TreeAtividadeChange. If the line no longer exists, the
    // current one remains.
    if (alvo) TreeAtividade->setCurrentItem(alvo);
}

void TParlivoOrganizerGestaoAtividade::BtCancelarClick() {
    if (sql::EmEdicao(AtendCli)) AtendCli->Cancel();
    // The fields are not bound: what was typed is dropped by showing the stored activity again.
    const bool digitado = std::any_of(m_editaveis.cbegin(), m_editaveis.cend(), [this](QLineEdit *e) {
        return e->text() != m_exibido.value(m_editaveis.key(e));
    });
    if (!Editados.isEmpty() || digitado) MostrarAtividade();
}

void TParlivoOrganizerGestaoAtividade::BtAgendaClick() { AbrirFormularioModulo(QStringLiteral("TAgenda")); }
void TParlivoOrganizerGestaoAtividade::VelocidadeClick() { AbrirFormularioModulo(QStringLiteral("TZvVelocidade")); }
void TParlivoOrganizerGestaoAtividade::BtVisitaClick() {
    // Asked again at the click, since the state of the button dates from the last time the window
    // was shown.
    if (!VerificarDireito(QStringLiteral("agendavisitaver"), false)) return;
    AbrirAgendaVisitaNoUsuario();
}

// A name without an entry gives an empty operation, which is reported to the user by name instead
// of being called. A registered one receives the window and works on its public members.
void TParlivoOrganizerGestaoAtividade::Operacao(const QString &nome) {
    const OperacaoOrganizer op = OperacoesOrganizer().value(nome);
    if (!op) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", esta operação (") + nome +
                            QStringLiteral(") ainda não faz parte desta versão do sistema !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
        return;
    }
    op(this);
}

// ---------------------------------------------------------------- tree

// The pages' side is hidden as a whole. Hiding the two pages inside it would leave a splitter
// within a splitter with nothing shown, which caps its own width at nothing and lifts the cap only
// later: the pages shown again would then keep no room.
void TParlivoOrganizerGestaoAtividade::EsconderPaginas() { PgDireita->parentWidget()->setVisible(false); }

void TParlivoOrganizerGestaoAtividade::MostrarPaginas() {
    auto *direita = PgDireita->parentWidget();
    // isHidden tells whether this side itself was hidden. isVisible would also be false when the
    // window as a whole is not on the screen, and the shares would be judged at the wrong moment.
    if (direita->isHidden()) {
        // The first time the side has no share of its own yet (the window may have been shown while
        // it was hidden): it gets 3/5 of the width. Given while the side is still hidden, the shares
        // take effect when the splitter lays it out, after the click that opened an activity, so the
        // tree does not narrow under the pointer in the middle of that click. Later the side keeps
        // its share, also one the user dragged.
        if (auto *tela = qobject_cast<QSplitter *>(direita->parentWidget()); tela && !m_paginasRepartidas) {
            const int total = tela->width();
            // Two fifths for the tree and the remainder for the pages: 1000 pixels give 400 and
            // 600. Subtracting, instead of computing 3/5 apart, loses no pixel to rounding: 1001
            // gives 400 and 601.
            tela->setSizes({total * 2 / 5, total - total * 2 / 5});
            m_paginasRepartidas = true;
        }
        direita->setVisible(true);
    }
    AjustarAlturaInferior();
}

// Divides the height between the upper and lower pages by the percentage given for the lower one:
// with 600 pixels and 70, 420 go below and 180 above.
void TParlivoOrganizerGestaoAtividade::AjustarAlturaInferior(int porcento) {
    if (auto *divisor = qobject_cast<QSplitter *>(PgInferior->parentWidget())) {
        // A splitter not laid out yet may have no height, and two sizes of 0 would carry no
        // proportion. With at least 100 the percentage still has a meaning.
        const int total = qMax(100, divisor->height());
        divisor->setSizes({total - total * porcento / 100, total * porcento / 100});
    }
}

// Replaces the tree using the clause in force. The pages are hidden first because the line of the
// activity they show is about to go; they return when AbrirAtividade opens another.
void TParlivoOrganizerGestaoAtividade::MontaTree() {
    EsconderPaginas();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
    } cursor;
    // The lines go with the tree: no activity is left for another here.
    const auto limpar = [this] {
        // Clearing takes the current line away, which can send the signal of a changed line. The
        // flag makes LinhaDaArvoreMudou ignore it, so no question is asked and no page opened.
        const QScopedValueRollback<bool> voltando(m_voltandoLinha, true);
        TreeAtividade->clear();
    };
    if (!ZvDb) {
        limpar();
        return;
    }
    // The tree is built aside and takes the place of the one shown once it was read whole: a read
    // given up (or lost with the server) leaves the tree the user saw.
    std::unique_ptr<QTreeWidgetItem> raiz;
    QString titulo;
    try {
        TarefaServidor tarefa;
        raiz = LerArvore(titulo);
    } catch (const ETarefaAbandonada &e) {
        // A read that was given up leaves LerArvore by an exception, before the line there that
        // hides the gauge, so it is hidden here.
        Gauge->setVisible(false);
        MostrarMensagem(ComApelido(MotivoAbandono(e, QStringLiteral("a leitura das atividades")) +
                                   QStringLiteral(": a lista continua como estava.")),
                        TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    limpar();
    // Null means that the first temporary table could not be created. The old lines are already
    // gone by then, so the tree stays empty and the window keeps its previous title.
    if (!raiz) return;
    setWindowTitle(titulo);
    // From here the tree owns the item, and release gives up the unique_ptr's hold so that it is
    // not deleted twice. Expanding comes after the insertion, because an item outside a tree has
    // no expanded state to set.
    TreeAtividade->addTopLevelItem(raiz.get());
    raiz.release()->setExpanded(true);
    TreeAtividade->setFocus();
}

// Reads the activities and returns the finished root without touching the tree on the screen. It
// works with three temporary tables: the activities of the filter, the totals by sector and the
// totals by responsible. The window's title is returned in titulo, and a null result means that
// the first table failed.
std::unique_ptr<QTreeWidgetItem> TParlivoOrganizerGestaoAtividade::LerArvore(QString &titulo) {
    // Temporary tables on a connection of the tree's own: they vanish with it.
    ConexaoBanco conexao(QStringLiteral("ArvoreAtividade"));
    CopiaConexaoRede(conexao);
    LeDataServidor(Rede());
    // Read once, so the lines are judged against the same moment however long the reading takes.
    const QDateTime agora = DataHoraServidor;
    const QString agoraSql = FormatarDataHoraSql(DataHoraServidorTexto);
    const QString t = TabelaAtividade;
    const QString t1 = GerarTabelaTemporaria(), t2 = GerarTabelaTemporaria(), t3 = GerarTabelaTemporaria();
    // FiltroAtividade is appended directly to the table name, so it must be empty or bring its own
    // leading space. The clause may name other tables, which is why the columns setor, recno, fim,
    // numero and inicio carry the table name.
    if (!ExecutaSql(QStringLiteral("create temporary Table ") + t1 + QStringLiteral(" select distinct ") + t +
                        QStringLiteral(".setor,") + t + QStringLiteral(".recno,") + t + QStringLiteral(".fim,responsavel,") +
                        t + QStringLiteral(".numero,") + t +
                        QStringLiteral(".inicio,privado,prazoconclusao,resumoproblema,cliente,") + t +
                        QStringLiteral(".recno as qtde from ") + t + FiltroAtividade,
                    &conexao, true))
        return nullptr;
    const QString total = ContaSql(QStringLiteral("select count(recno) from ") + t1, &conexao);
    titulo = QStringLiteral(" ") + total + QStringLiteral(" Atividade(s) ") + DescricaoFiltro;
    // qtde was created as a copy of recno just to have a numeric column. Set to 1, its sum is a
    // count: records 501 and 502 of one sector become 1 and 1, and the sector shows 2.
    ExecutaSql(QStringLiteral("update ") + t1 + QStringLiteral(" set qtde=1"), &conexao);
    ExecutaSql(QStringLiteral("create temporary Table ") + t2 + QStringLiteral(" select setor,sum(qtde) as qtde from ") +
                   t1 + QStringLiteral(" group by setor"),
               &conexao);
    ExecutaSql(QStringLiteral("create temporary Table ") + t3 +
                   QStringLiteral(" select responsavel,setor,sum(qtde) as qtde from ") + t1 +
                   QStringLiteral(" group by responsavel"),
               &conexao);

    auto raiz = std::make_unique<QTreeWidgetItem>(QStringList{QStringLiteral("Setor")});
    const auto figura = [](QTreeWidgetItem *item, int indice) {
        item->setIcon(0, FiguraArvore(indice));
        // The index is stored beside the picture, since an icon cannot be asked afterwards which
        // state it stands for.
        item->setData(0, PapelFigura, indice);
    };
    figura(raiz.get(), 4);
    // With no activities the total is 0, and a gauge needs a maximum above that to have a range.
    Gauge->DefinirMaximo(qMax(1, total.toInt()));
    Gauge->DefinirPosicao(0);
    Gauge->setVisible(true);

    // Adds the line of one activity: number, customer and time since the opening.
    // TreeAtividadeChange cuts the number out of this text again, so the number must stay in it
    // unchanged.
    const auto atividade = [&](QTreeWidgetItem *pai, const QSqlQuery &q, bool atrasados) {
        const QDateTime inicio = q.value(QStringLiteral("inicio")).toDateTime();
        // An opening later than the server's time counts as 0 instead of giving a negative
        // duration; a missing one also gives 0.
        const qint64 segundos = inicio.isValid() ? qMax<qint64>(0, inicio.secsTo(agora)) : 0;
        auto *item = new QTreeWidgetItem(
            pai, {q.value(QStringLiteral("numero")).toString() + QStringLiteral(" - ") +
                  FormatarPrimeiraMaiuscula(q.value(QStringLiteral("cliente")).toString()) + QStringLiteral(" ( ") +
                  FormatarDuracao(segundos) + QStringLiteral(" )")});
        const QVariant prazo = q.value(QStringLiteral("prazoconclusao"));
        // The first state that applies wins: private, concluded, overdue, on time. A private
        // activity past its deadline therefore shows 8 and not 7. A deadline equal to the present
        // moment, or none at all, is on time.
        int indice;
        if (q.value(QStringLiteral("privado")).toString() == QLatin1String("T")) indice = 8;
        else if (!DataVazia(q.value(QStringLiteral("fim")))) indice = 9;
        else if (atrasados) indice = 7;
        else indice = DataVazia(prazo) || prazo.toDateTime() >= agora ? 6 : 7;
        figura(item, indice);
    };

    QSqlQuery setores(conexao.BancoSql());
    // The sectors are still being read while the queries inside the loop run, so they need objects
    // of their own. linhas serves the overdue activities and then those of each responsible, one
    // after the other.
    QSqlQuery linhas(conexao.BancoSql()), responsaveis(conexao.BancoSql());
    int posicao = 0;
    if (AbreSql(setores, &conexao, QStringLiteral("select setor,qtde from ") + t2 + QStringLiteral(" order by setor"))) {
        while (setores.next()) {
            const QVariant setor = setores.value(0);
            auto *noSetor = new QTreeWidgetItem(raiz.get(), {setor.toString() + QStringLiteral(" ( ") +
                                                       QString::number(setores.value(1).toLongLong()) +
                                                       QStringLiteral(" )")});
            figura(noSetor, 4);
            // Overdue: a deadline set and already past.
            if (AbreSql(linhas, &conexao,
                        QStringLiteral("select * from ") + t1 + QStringLiteral(" where setor<=>") + Literal(setor) +
                            QStringLiteral(" and prazoconclusao<") + agoraSql + QStringLiteral(" and ") +
                            DataPreenchidaSql(QStringLiteral("prazoconclusao")) + QStringLiteral(" order by inicio desc"))) {
                // The group is created before its activities, because they need a parent; its text
                // waits for the count and is set after the loop.
                auto *noAtraso = new QTreeWidgetItem(noSetor);
                figura(noAtraso, 7);
                int n = 0;
                while (linhas.next()) {
                    atividade(noAtraso, linhas, true);
                    ++n;
                }
                noAtraso->setText(0, QStringLiteral("Atrasado ( ") + QString::number(n) + QStringLiteral(" )"));
            }
            if (AbreSql(responsaveis, &conexao,
                        QStringLiteral("select responsavel,qtde from ") + t3 + QStringLiteral(" where setor<=>") +
                            Literal(setor) + QStringLiteral(" order by responsavel"))) {
                while (responsaveis.next()) {
                    const QVariant responsavel = responsaveis.value(0);
                    auto *noResponsavel = new QTreeWidgetItem(
                        noSetor, {FormatarPrimeiraMaiuscula(responsavel.toString()) + QStringLiteral(" ( ") +
                                  QString::number(responsaveis.value(1).toLongLong()) + QStringLiteral(" )")});
                    figura(noResponsavel, 5);
                    if (AbreSql(linhas, &conexao,
                                QStringLiteral("select * from ") + t1 + QStringLiteral(" where responsavel<=>") +
                                    Literal(responsavel) + QStringLiteral(" order by inicio")))
                        while (linhas.next()) atividade(noResponsavel, linhas, false);
                }
            }
            // The gauge advances by the activities of each finished sector. The sector totals add
            // up to the total used as its maximum, so the last sector brings it to the end.
            posicao += int(setores.value(1).toLongLong());
            Gauge->DefinirPosicao(posicao);
        }
    }
    setores.finish();
    linhas.finish();
    responsaveis.finish();
    Gauge->setVisible(false);
    return raiz;
}

// Tells activities from grouping lines by their text. A line without "AT-", such as a sector,
// hides the pages, and so does one with "XQ-". Otherwise the number is the 14 characters from
// "AT-" on, the prefix and 11 more, so a change in the length of the number must be made here too.
void TParlivoOrganizerGestaoAtividade::TreeAtividadeChange(QTreeWidgetItem *item) {
    const QString texto = item ? item->text(0) : QString();
    const int pos = texto.indexOf(QLatin1String("AT-"));
    if (pos < 0 || texto.contains(QLatin1String("XQ-"))) {
        EsconderPaginas();
        return;
    }
    AbrirAtividade(texto.mid(pos, 14));
}

// Opens the activity and refreshes what depends on it. AtendCli comes first, since the other steps
// read it, and the follow-up rows come before MostrarAtividade, which ends by updating what
// depends on the current one. The pages appear last, already filled.
void TParlivoOrganizerGestaoAtividade::AbrirAtividade(const QString &numero) {
    AbreSql(*AtendCli, Rede(),
            QStringLiteral("select * from ") + TabelaAtividade + QStringLiteral(" where numero=") + ColocarAspas(numero));
    MontaAndamento();
    MostrarAtividade();
    // QTabWidget reports a page when it changes, and here the attachment page is already in front.
    // Sending the signal by hand makes it read the attachments of the new activity.
    if (PgDireita->currentWidget() == PgAnexo) emit PgDireita->currentChanged(PgDireita->currentIndex());
    TreeAtividadeEnter();
    MostrarPaginas();
    // The follow-up rows were read above, so the other lower pages are the ones that still hold
    // the previous activity.
    if (PgInferior->currentWidget() != TsAcompanhamento) PgInferiorChange();
}

// Fills the controls from the stored row, or empties them when no activity is open, and takes the
// result as the new starting point for edits. What was in Editados is lost, so it is also how
// BtCancelarClick undoes the typing.
void TParlivoOrganizerGestaoAtividade::MostrarAtividade() {
    const bool tem = TemAtividade();
    // Long texts arrive as Blob and go through TextoValorSql; the others are read directly. A
    // column missing from the table gives an empty text, not an error.
    const auto texto = [this, tem](const char *campo) -> QString {
        if (!tem) return QString();
        sql::Field *f = AtendCli->FindField(QString::fromLatin1(campo));
        if (!f) return QString();
        return f->DataType() == sql::FieldType::Blob ? TextoValorSql(f->Value()) : f->AsString();
    };
    const auto dataHora = [this, tem](const char *campo) -> QString {
        if (!tem) return QString();
        sql::Field *f = AtendCli->FindField(QString::fromLatin1(campo));
        if (!f || DataVazia(f->Value())) return QString();
        // DbFimChange turns the stored conclusion into text with this same format to see whether
        // the user changed it. If the two differed, leaving the field untouched would look like an
        // edit.
        return f->AsDateTime().toString(QStringLiteral("dd/MM/yy hh:mm"));
    };
    const struct {
        QLineEdit *e;
        const char *campo;
    } textos[] = {{DbCliente, "cliente"},       {DbResumoProblema, "resumoproblema"}, {DbAssunto, "assunto"},
                  {DbContato, "contato"},       {DbAvisos, "cobradomaroki"},      {DbObjeto, "objeto"},
                  {DbPrioridade, "prioridade"}, {DbObjeto2, "objeto"},            {DbSistema, "sistema"},
                  {DbVersao, "versao"},         {DbPerfil, "perfil"},             {DbAtendente, "atendente"},
                  {DbResponsavel, "responsavel"}, {DbEmpresa, "empresa"},         {DbNumero, "numero"}};
    for (const auto &c : textos) c.e->setText(texto(c.campo));
    const struct {
        QLineEdit *e;
        const char *campo;
    } datas[] = {{DbInicio, "inicio"}, {DbFim, "fim"}, {DbPrevisao, "previsaoconclusao"},
                 {DbRetorno, "retornocliente"}, {DbPrazo, "prazoconclusao"}, {DbAlerta, "alerta"}};
    for (const auto &c : datas) c.e->setText(dataHora(c.campo));
    DbTotal->setText(tem ? FormatarNumero(AtendCli->FieldByName(QStringLiteral("total"))->AsFloat(), 2) : QString());
    // Time since the opening: to now while open, to the return in the archive.
    QString tempo;
    if (tem) {
        const QDateTime inicio = AtendCli->FieldByName(QStringLiteral("inicio"))->AsDateTime();
        const QVariant retorno = AtendCli->FieldByName(QStringLiteral("retornocliente"))->Value();
        // In the archive the time stops at the return to the customer; an archived activity
        // without that date is still measured up to the server's time, as an open one is.
        const QDateTime fim = Arquivo && !DataVazia(retorno) ? retorno.toDateTime() : DataHoraServidor;
        if (inicio.isValid()) tempo = FormatarDuracao(qMax<qint64>(0, inicio.secsTo(fim)));
    }
    DbTempo->setText(tempo);
    // Covers the loading of the memos, whose textChanged would otherwise put the stored texts into
    // Editados as if typed.
    m_validando = true;
    DBMemo1->setPlainText(texto("problema"));
    DbProblema->setPlainText(texto("problema"));
    DbSolucao->setPlainText(texto("solucao"));
    m_validando = false;
    // What is shown now is the stored activity: nothing typed is pending.
    Editados.clear();
    m_exibido.clear();
    // The reference is taken from the controls and not from the dataset, because a control may
    // display a value in its own form. Later comparisons are then made between texts of the same
    // kind.
    for (auto i = m_editaveis.cbegin(); i != m_editaveis.cend(); ++i) m_exibido.insert(i.key(), i.value()->text());
    ScrollAndamento(this);
}

void TParlivoOrganizerGestaoAtividade::MontaAnexo() {
    if (!TemAtividade()) return;
    // Attachments are tied to the activity by its recno, while the follow-up rows are tied by
    // numero.
    AbreSql(*AtendAnexo, Rede(),
            QStringLiteral("select atendente,arquivotipo,arquivoatualizado,arquivocaminho,obs,recno,id_atendimento from ") +
                TabelaAnexo + QStringLiteral(" where id_atendimento=") +
                ColocarAspas(AtendCli->FieldByName(QStringLiteral("recno"))->AsString()) + QStringLiteral(" order by recno"));
    PrepararColunasAnexo(this);
    MostrarObsAnexo(this);
}

void TParlivoOrganizerGestaoAtividade::TreeAtividadeEnter() {
    PgDireita->setCurrentWidget(DescricaoPrimeiro ? PgAtividade : PgDescricao);
}

// Loads the lower page that came to the front, so the others cost nothing until they are seen.
// With no activity open the pages keep what they have.
void TParlivoOrganizerGestaoAtividade::PgInferiorChange() {
    // Gives the lower pages their usual height again after the full history enlarged them. It
    // comes before the loading below, where MontaAcompanhamento may ask for its 70 percent.
    if (PgInferior->isVisible()) AjustarAlturaInferior();
    if (!TemAtividade()) return;
    QWidget *pagina = PgInferior->currentWidget();
    const QString numero = AtendCli->FieldByName(QStringLiteral("numero"))->AsString();
    if (pagina == TsAcompanhamento) MontaAndamento();
    else if (pagina == TsAcompanhamentoCompleto) MontaAcompanhamento(numero);
    else if (pagina == TsPagamento) MontaPagamento(this);
    else if (pagina == TsPerfil) MontaPerfil(false);
}

// Takes the first profile that is not blank among the customer's contacts, in the order of recno.
// The customer comes from ValorAtividade, so one just typed counts before it is saved. The warning
// is asked for when the activity's name is changed, not when the page is merely shown.
void TParlivoOrganizerGestaoAtividade::MontaPerfil(bool avisarSemPerfil) {
    QString perfil;
    QSqlQuery q;
    if (AbreSql(q, Rede(),
                QStringLiteral("select perfil from clicont where cliente=") +
                    ColocarAspas(ValorAtividade(QStringLiteral("cliente"))) + QStringLiteral(" order by recno")))
        while (perfil.trimmed().isEmpty() && q.next()) perfil = TextoValorSql(q.value(0));
    // The loop may end on a profile made of blanks; it is reduced to nothing so that the page and
    // the warning agree that there is none.
    if (perfil.trimmed().isEmpty()) perfil.clear();
    MemoPerfil->setPlainText(perfil);
    if (avisarSemPerfil && perfil.isEmpty())
        MostrarMensagem(QStringLiteral("Cliente não tem Perfil, Informe a Gerente !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"));
}

void TParlivoOrganizerGestaoAtividade::MontaAndamento() {
    if (!TemAtividade()) return;
    // The order goes into the statement as a bare name, where quoting would turn it into a
    // constant. It must therefore pass as a valid SQL name, and otherwise the default order is
    // used.
    const QString ordem = NomeSqlValido(OrdemAndamento) ? OrdemAndamento : QStringLiteral("Lido");
    AbreSql(*Andamento, Rede(),
            QStringLiteral("select recno,atendente,inicio,lido,ciente,fim,prazo,alerta,andamento from ") +
                TabelaAndamento + QStringLiteral(" where numero=") +
                ColocarAspas(AtendCli->FieldByName(QStringLiteral("numero"))->AsString()) +
                QStringLiteral(" order by ") + ordem);
    const struct {
        const char *campo, *titulo;
    } titulos[] = {{"atendente", "Responsável"}, {"inicio", "Início"}, {"lido", "Visto"},
                   {"ciente", "Ciente"},            {"fim", "Conclusão"}, {"prazo", "Prazo"},
                   {"alerta", "Alerta"}};
    for (const auto &t : titulos)
        if (sql::Field *f = Andamento->FindField(QString::fromLatin1(t.campo))) {
            f->SetDisplayLabel(QString::fromUtf8(t.titulo));
            if (f->DataType() == sql::FieldType::DateTime) f->SetDisplayFormat(QStringLiteral("dd/mm/yy hh:nn"));
        }
    for (const char *oculto : {"recno", "andamento"})
        if (sql::Field *f = Andamento->FindField(QString::fromLatin1(oculto))) f->SetVisible(false);
    DbgAcompanhamento->horizontalHeader()->setSortIndicatorShown(true);
    // Just places the arrow in the heading; the rows come in order from the statement above.
    DbgAcompanhamento->horizontalHeader()->setSortIndicator(ColunaAndamento, Qt::AscendingOrder);
    // The user's own row is the current one.
    if (Andamento->Active()) Andamento->Locate(QStringLiteral("atendente"), ApelidoUsuario, sql::LocateCaseInsensitive);
    ScrollAndamento(this);
}

// Sorting is done by reading the rows again, in ascending order. A calculated column is refused
// because it is not in the table and the statement could not order by it.
void TParlivoOrganizerGestaoAtividade::DbgAcompanhamentoTitleClick(int coluna) {
    sql::Field *campo = m_modeloAndamento->fieldAt(coluna);
    if (!campo || campo->Calculated()) return;
    OrdemAndamento = campo->FieldName();
    ColunaAndamento = coluna;
    MontaAndamento();
}

void TParlivoOrganizerGestaoAtividade::MarcarMinhaLinha() {
    // The user's own row is marked seen; the archive's rows stay as they were.
    if (Arquivo || !Andamento->Active() || Andamento->IsEmpty()) return;
    // Runs after the user changes rows, so on another participant's row it simply leaves: nobody
    // marks a row as seen in someone else's name.
    if (ConverterMaiusculas(Andamento->FieldByName(QStringLiteral("atendente"))->AsString()) !=
        ConverterMaiusculas(ApelidoUsuario))
        return;
    const qint64 recno = Andamento->FieldByName(QStringLiteral("recno"))->AsLargeInt();
    // The date is tested first, so a row already seen is not marked again. When MarcarVisto
    // reports false nothing is taken over, and the grid goes on showing the row as not seen.
    if (!DataVazia(Andamento->FieldByName(QStringLiteral("lido"))->Value()) || !MarcarVisto(recno)) return;
    // Written into the row where it stands: reading the rows again would reorder them under the
    // mouse, and the second click of a double click would land on another participant's row.
    QSqlQuery q;
    // The values are read back from the table and not assumed here, so the grid shows the time and
    // the text that were really stored.
    if (AbreSql(q, Rede(),
                QStringLiteral("select lido,andamento from ") + TabelaAndamento +
                    QStringLiteral(" where recno=") + QString::number(recno)) &&
        q.next())
        Andamento->AssumirGravados({{QStringLiteral("lido"), q.value(0)}, {QStringLiteral("andamento"), q.value(1)}});
    ScrollAndamento(this);
}

// Open activities may be edited; concluded ones need the right for it. While m_validando is on the
// answer is yes, because the changes then come from the program itself.
bool TParlivoOrganizerGestaoAtividade::PodeEditar() {
    if (!Arquivo || m_validando) return true;
    if (VerificarDireito(QStringLiteral("parlivoalterarconcluido"), false)) return true;
    // The message takes the focus away, and the field then reports its edit as finished. With the
    // flag on, CampoEditado ignores that.
    m_validando = true;
    MostrarMensagem(ApelidoUsuario + QStringLiteral(" Atendimentos Concluídos não podem ser alterados !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"));
    // Still refusing: leaving the field must not take the refused key as an edit.
    TreeAtividade->setFocus();
    m_validando = false;
    return false;
}

// Takes the text of a field that was left through three steps: the last accepted value, what the
// field's type can hold, and the rule of RegraCampoAtividade. Accepted values go into Editados
// under the column name; refused ones are put back or emptied, with the message of the rule.
void TParlivoOrganizerGestaoAtividade::CampoEditado(const QString &campo) {
    QLineEdit *e = m_editaveis.value(campo);
    if (!e || m_validando || !TemAtividade()) return;
    const QString anterior = Editados.value(campo, m_exibido.value(campo));
    // editingFinished also comes when the user just passes through a field. Comparing with the
    // last accepted value stops that here, without checks or messages.
    if (e->text() == anterior) return;
    // A listed field (the priority) takes the value its first letters name; a name off its list
    // is refused by the field's own rule, in its own words.
    const sql::TipoEntrada *tipo = sql::TipoDe(e);
    if (tipo && tipo->Listado()) {
        // When the list gives no value for the typed text, the field is left as it is and goes on
        // to the rule below with that text.
        const QString valor = sql::ValorDaLista(tipo->Valores(), e->text().trimmed());
        if (!valor.isEmpty()) e->setText(valor);
    } else {
        // What the field's kind cannot hold stays typed in it, refused, and is never saved.
        m_validando = true;
        // The check may show a message and so move the focus; the flag keeps the resulting end of
        // editing from starting this method again.
        const bool aceito = sql::ConferirEntrada(e);
        m_validando = false;
        if (!aceito) return;
    }
    // Gathers what the rule needs, so that it does not have to know the window. The solution and
    // the conclusion are taken from the controls, which may hold text not saved yet; the creator
    // and the responsible come from the stored row.
    ContextoEdicao c;
    c.arquivo = Arquivo;
    c.usuario = ApelidoUsuario;
    c.tipoUsuario = TipoUsuarioAtual;
    c.criador = AtendCli->FieldByName(QStringLiteral("atendente"))->AsString();
    c.responsavel = AtendCli->FieldByName(QStringLiteral("responsavel"))->AsString();
    c.direitoAlterarAtividade = VerificarDireito(QStringLiteral("parlivoalteraratividade"), false);
    c.direitoAlterarPrazo = VerificarDireito(QStringLiteral("parlivoalterarprazo"), false);
    c.solucao = DbSolucao->toPlainText();
    c.fimPreenchido = !DbFim->text().trimmed().isEmpty();
    const ResultadoCampo r = RegraCampoAtividade(campo, e->text(), c);
    m_validando = true;  // the message takes the focus: leaving the field again is not a new edit
    if (r.recusa.isEmpty()) {
        // The rule may return the value in another form than it was typed. The field and Editados
        // receive the same text, so leaving the field again finds no difference.
        e->setText(r.valor);
        Editados.insert(campo, r.valor);
        if (campo == QLatin1String("resumoproblema")) MontaPerfil(true);
    } else {
        // A refusal either empties the field, and the blank then counts as an edit to be stored,
        // or brings back the previous value and leaves Editados as it was.
        e->setText(r.limpar ? QString() : anterior);
        if (r.limpar) Editados.insert(campo, QString());
        // Messages that begin with a comma or a blank continue a sentence that starts with the
        // user's nickname: for a user ANA, ", texto" is shown as "ANA, texto". The others are
        // shown as they are.
        const bool comApelido = r.recusa.startsWith(QLatin1Char(',')) || r.recusa.startsWith(QLatin1Char(' '));
        MostrarMensagem((comApelido ? ApelidoUsuario : QString()) + r.recusa, QStringLiteral("Atenção"),
                        QStringLiteral("OK"));
        if (r.foco != ResultadoCampo::Foco::Campo) PgDireita->setCurrentWidget(PgSolucao);
        if (r.foco == ResultadoCampo::Foco::Solucao) DbSolucao->setFocus();
        else if (r.foco == ResultadoCampo::Foco::Fim) DbFim->setFocus();
        else e->setFocus();
    }
    m_validando = false;
}

// Two conditions before the calendar opens: the user must be the activity's creator, compared
// without regard to case, and editing must be allowed in this view.
void TParlivoOrganizerGestaoAtividade::ImDbPrazoClick() {
    if (!TemAtividade()) return;
    const QString criador = AtendCli->FieldByName(QStringLiteral("atendente"))->AsString();
    if (ConverterMaiusculas(criador) != ConverterMaiusculas(ApelidoUsuario)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" só quem pode alterar o prazo é o criador [") + criador +
                            QStringLiteral("] !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        DbgAcompanhamento->setFocus();
        return;
    }
    if (!PodeEditar()) return;
    AbrirCalendarioSob(DbPrazo, ImDbPrazo);
    // Text set by the program does not make the field report a finished edit, so the chosen date
    // is handed to the field's rule here.
    CampoEditado(QStringLiteral("prazoconclusao"));
}

// The result says whether the key was used, and eventFilter then keeps it from the field. F3 and
// F4 count as used even when there is no activity or no permission, so they do nothing else; other
// keys go on to the field.
bool TParlivoOrganizerGestaoAtividade::DbClienteKeyDown(int tecla) {
    if (tecla != Qt::Key_F3 && tecla != Qt::Key_F4) return false;
    if (!TemAtividade() || !PodeEditar()) return true;
    if (EscolherClienteNaConta(tecla, Aparar(DbCliente->text()), this)) {
        DbCliente->setText(ClienteEscolhido);
        // The customer was set by the program, so the field's rule has to be called here, as after
        // typing.
        CampoEditado(QStringLiteral("cliente"));
    }
    DbCliente->setFocus();
    return true;
}

// The column of the lookup table and that of the activity may differ: nomeatividade is chosen,
// resumoproblema is filled. For this reason the column for the rule is found from the control,
// which must be in m_editaveis; with another control the value would be shown but not recorded.
void TParlivoOrganizerGestaoAtividade::CapturaF3(QLineEdit *destino, const QString &tabela, const QString &coluna,
                                                 const QString &titulo, const QString &clausula) {
    if (!TemAtividade() || !PodeEditar()) return;
    QString escolhido;
    AbrirF3Sql(tabela, QStringLiteral("rede"), coluna, QString(), QString(), titulo, 400, 0, 0, 400, nullptr, coluna,
               clausula, nullptr, QString(), true, QString(), QString(), QString(), 0, escolhido);
    if (!escolhido.isEmpty()) {
        destino->setText(escolhido);
        // The chosen value goes through the field's own rule, as if typed.
        CampoEditado(m_editaveis.key(destino));
    }
    destino->setFocus();
}

// An open dataset without rows is not an activity. The methods that use FieldByName ask this
// first.
bool TParlivoOrganizerGestaoAtividade::TemAtividade() const { return AtendCli->Active() && !AtendCli->IsEmpty(); }

// The value as the user sees it: an edit not saved yet comes before the stored one. The name is
// put in lower case because the keys of Editados are; a column that does not exist gives an empty
// text.
QString TParlivoOrganizerGestaoAtividade::ValorAtividade(const QString &campoDado) const {
    const QString campo = campoDado.toLower();
    if (Editados.contains(campo)) return Editados.value(campo);
    if (!TemAtividade()) return {};
    sql::Field *f = AtendCli->FindField(campo);
    if (!f) return {};
    return f->DataType() == sql::FieldType::Blob ? TextoValorSql(f->Value()) : f->AsString();
}

// Decides by the text that was there before. Unchanged text is ignored; an emptied field either
// takes back a conclusion not yet saved or reopens a concluded activity; the rest is refused and
// the earlier text returns. With 05/03/24 14:30 stored, typing another day brings 05/03/24 14:30
// back.
void TParlivoOrganizerGestaoAtividade::DbFimChange() {
    if (!TemAtividade()) return;
    const QVariant fim = AtendCli->FieldByName(QStringLiteral("fim"))->Value();
    // A conclusion the double click filled, not yet saved, is the field's value: not typed by hand.
    const QString antes = Editados.contains(QStringLiteral("fim"))
                              ? Editados.value(QStringLiteral("fim")).trimmed()
                              : DataVazia(fim) ? QString() : fim.toDateTime().toString(QStringLiteral("dd/MM/yy hh:mm"));
    const QString agora = DbFim->text().trimmed();
    if (agora == antes) return;
    // Nothing is stored as conclusion, so there is nothing to reopen: forgetting the pending value
    // is enough.
    if (agora.isEmpty() && DataVazia(fim)) {
        Editados.remove(QStringLiteral("fim"));  // the unsaved conclusion taken back
        return;
    }
    // In the archive an emptied date does not enter here; it goes on to the refusal below and the
    // date is put back.
    if (agora.isEmpty() && !antes.isEmpty() && !Arquivo) {
        DbFimApagado(this);  // blanking the concluded date reopens the activity
        return;
    }
    // Refused where it was typed: the caret stays there, the text selected for what is typed next.
    DbFim->setText(antes);
    sql::VoltarAoCampo(DbFim, {});
    MostrarMensagem(ApelidoUsuario + QStringLiteral(" os Campos em Cinza não podem ser Alterados !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), 0, DbFim);
}

// Entering the grid shows the participants' text on the right and moves to the user's own row. In
// the archive, or when the user does not take part, nothing is marked as seen.
void TParlivoOrganizerGestaoAtividade::DbgAcompanhamentoEnter() {
    PgDireita->setCurrentWidget(PgAndamento);
    if (Arquivo || !Andamento->Active() ||
        !Andamento->Locate(QStringLiteral("atendente"), ApelidoUsuario, sql::LocateCaseInsensitive))
        return;
    MarcarMinhaLinha();
}

// Joins the entries of the participants in the order they were recorded, each under its name
// between brackets and followed by an empty line. The page is filled even with no entries, which
// clears the history of the activity seen before.
void TParlivoOrganizerGestaoAtividade::MontaAcompanhamento(const QString &numero) {
    // The whole history needs room: the tab area grows while it is shown.
    if (PgInferior->isVisible()) AjustarAlturaInferior(70);
    QSqlQuery q;
    QString texto;
    if (AbreSql(q, Rede(),
                QStringLiteral("select atendente,andamento from ") + TabelaAndamento +
                    QStringLiteral(" where numero=") + ColocarAspas(numero) + QStringLiteral(" order by recno")))
        while (q.next())
            texto += QStringLiteral("[ ") + q.value(0).toString() + QStringLiteral(" ]\r\n") +
                     TextoValorSql(q.value(1)) + QStringLiteral("\r\n\r\n");
    MemoCompleto->setPlainText(texto);
}

// ---------------------------------------------------------------- keys and panel drag

void TParlivoOrganizerGestaoAtividade::keyPressEvent(QKeyEvent *evento) {
    // The comparison is exact, so Ctrl together with Shift or Alt still goes on to the switch.
    if (evento->modifiers() == Qt::ControlModifier) return;  // Ctrl with any key does nothing
    switch (evento->key()) {
    case Qt::Key_Escape:
        // The filter panel is left alone, by its own way out; the next Esc closes the screen.
        if (PnFiltro->isVisible()) SairDoPainel(PnFiltro);
        else BtSairClick();
        return;
    case Qt::Key_Insert:
        // The key does no more than the button could: with the button hidden or disabled, as in
        // the archive, it has no effect.
        if (Incluir->isVisible() && Incluir->isEnabled()) Operacao(QStringLiteral("IncluirClick"));
        return;
    default:
        ui::ZvForm::keyPressEvent(evento);
    }
}

// Sees the events of the window's controls before they do. Returning true ends the event here;
// what is not handled goes to the base class. The branches form one chain, so a control that fits
// an earlier test does not reach the later ones.
bool TParlivoOrganizerGestaoAtividade::eventFilter(QObject *objeto, QEvent *evento) {
    // Does not end the event: the movement goes on, and is needed below to drag the filter panel.
    if (evento->type() == QEvent::MouseMove && ZvTempo && ZvTempo->TimerSaidaBrisolAlerta)
        ZvTempo->TimerSaidaBrisolAlerta->start();  // start() restarts a running timer
    if (objeto == DbCliente && evento->type() == QEvent::KeyPress &&
        DbClienteKeyDown(static_cast<QKeyEvent *>(evento)->key()))
        return true;
    // Ctrl combinations are kept from the tree as they are kept from the window. The Down key is
    // stopped on the last line so that it does not go beyond the tree's own handling.
    if (objeto == TreeAtividade && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        if (tecla->modifiers() == Qt::ControlModifier) return true;
        if (tecla->key() == Qt::Key_Down) {
            QTreeWidgetItem *atual = TreeAtividade->currentItem();
            if (atual && !TreeAtividade->itemBelow(atual)) return true;  // the last line stays
        }
    } else if (objeto == TreeAtividade && evento->type() == QEvent::FocusIn) {
        TreeAtividadeEnter();
    } else if (objeto == DbgAcompanhamento && evento->type() == QEvent::FocusIn) {
        DbgAcompanhamentoEnter();
    } else if (objeto == DbgAcompanhamento && evento->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(evento)->modifiers() == Qt::ControlModifier) {
        return true;
    } else if (evento->type() == QEvent::MouseButtonDblClick &&
               (objeto == DbProblema || objeto == DBMemo1 || objeto == DbProblema->viewport() ||
                objeto == DBMemo1->viewport())) {
        DbProblemaDblClick(this);
        return true;
    } else if (evento->type() == QEvent::MouseButtonDblClick && (objeto == DbResumoProblema || objeto == DbFim)) {
        DbConcluidoDblClick(this);
        return true;
    } else if (evento->type() == QEvent::MouseButtonDblClick && QList<QObject *>({DbContato, DbAvisos, DbObjeto, DbObjeto2, DbPrioridade, DbTotal, DbSistema, DbVersao,
                                DbAtendente, DbResponsavel, DbEmpresa, DbPrazo, DbRetorno, DbAlerta})
                   .contains(objeto)) {
        DbRetornoClienteDblClick(this);
        return true;
    } else if (evento->type() == QEvent::MouseButtonDblClick &&
               (objeto == RicAndamento || objeto == RicAndamento->viewport())) {
        DbAndamentoDblClick(this);
        return true;
    } else if (evento->type() == QEvent::MouseButtonPress && objeto != LbTituloFiltro &&
               qobject_cast<QLabel *>(objeto)) {
        const QString nome = objeto->objectName();
        if (nome == QLatin1String("LbDbAssunto")) LbAssuntoClick(QString());
        else if (nome == QLatin1String("LbFtAssunto")) LbAssuntoClick(FtAssunto->currentText());
        else if (nome == QLatin1String("LbDbPrioridade")) LbPrioridadeClick();
        else if (nome == QLatin1String("LbDbResumoProblema"))
            EditarTabela(QStringLiteral("icatividade"), QStringLiteral("M"), QString(), 0, QString(), this);
        else if (nome == QLatin1String("LbDbPerfil"))
            EditarTabela(QStringLiteral("perfilbase"), QStringLiteral("M"), QString(), 0, QString(), this);
        else return ui::ZvForm::eventFilter(objeto, evento);
        return true;
    } else if (objeto == LbTituloFiltro) {
        // Dragging the panel by its title.
        static QPoint origem;
        auto *m = static_cast<QMouseEvent *>(evento);
        if (evento->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            origem = m->globalPosition().toPoint() - PnFiltro->pos();
            return true;
        }
        // With mouse tracking on, movements also arrive with no button held; the test of the left
        // button keeps the panel from following a pointer that just passes over it.
        if (evento->type() == QEvent::MouseMove && (m->buttons() & Qt::LeftButton)) {
            PnFiltro->move(m->globalPosition().toPoint() - origem);
            return true;
        }
    }
    return ui::ZvForm::eventFilter(objeto, evento);
}

}  // namespace zv
