/*
 * Shows the current user the list of activities assigned to them, marks those that have a
 * procedure document and opens that document on a double click. The constructor builds the widgets
 * and connects the signals, while the queries for the list and its totals wait for the first show.
 * From then on each move of the dataset's current row reloads the summary text below the grid. A
 * document is fetched as a zip, its PDF is extracted to a local folder and the path goes to a
 * replaceable opener function. Two small windows with fixed titles complete the code.
 */
#include "crm/ZvAtividade.h"

#include "core/avisos.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/transferencia.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "output/visualizar.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QPainter>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {


// Holds the one opener used by AbrirProcedimento. The function-local static is created on the
// first call, so it is ready whatever the initialization order of other units, and the reference
// returned lets DefinirAbridorDocumento replace it in place.
AbridorDocumento &abridor() {
    static AbridorDocumento a = [](const QString &arquivo) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
    };
    return a;
}

// Rows alternate white and light blue; the procedure column shows a mark instead of its text.
class PinturaAtividade : public sql::DatasetDelegate {
public:
    using sql::DatasetDelegate::DatasetDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        // The cast gives null when the grid is on another kind of model; campo is then null too
        // and the cell is painted as ordinary text.
        auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        sql::Field *campo = modelo ? modelo->fieldAt(indice.column()) : nullptr;
        const bool procedimento =
            campo && campo->FieldName().compare(QLatin1String("linknuvempdf"), Qt::CaseInsensitive) == 0;
        // Rows count from 0, so the first is white and the second light blue. The focused cell
        // turns yellow, and as this is settled before the branch below, it applies to the mark
        // column as well.
        QColor fundo = indice.row() % 2 == 0 ? QColor(Qt::white) : QColor(220, 235, 255);
        if (opcao.state & QStyle::State_HasFocus) fundo = Qt::yellow;
        if (!procedimento) {
            PintarComFundo(p, opcao, indice, fundo);
            return;
        }
        // The view hands the same painter to one cell after another, so the brush, pen and
        // antialiasing set here must be undone before returning.
        p->save();
        p->fillRect(opcao.rect, fundo);
        // Text made of spaces counts as no procedure, the same test DbgAtividadeDblClick makes, so
        // a grey mark matches the rows that get the message instead of a document.
        const bool tem = !indice.data().toString().trimmed().isEmpty();
        // A 12 pixel circle, 20 pixels in from the left and centred vertically: in a cell with top
        // 0 and height 24 the centre is y 11, so the mark covers y 5 to 16.
        const QRect marca(opcao.rect.left() + 20, opcao.rect.center().y() - 6, 12, 12);
        p->setRenderHint(QPainter::Antialiasing);
        p->setBrush(tem ? QColor(0, 150, 0) : QColor(190, 190, 190));
        p->setPen(Qt::NoPen);
        p->drawEllipse(marca);
        p->restore();
    }
};

}  // namespace

QString ResumoProcedimentos(int quantidade, int comProcedimento) {
    // The cast comes before the division, since integers would truncate to 0: 3 of 8 gives 0.375
    // and then 37.5. An empty list gives 0 instead of dividing by zero.
    const double percentual = quantidade > 0 ? double(comProcedimento) / quantidade * 100.0 : 0.0;
    return QStringLiteral(" Qtde =") + QString::number(quantidade) + QStringLiteral(" com Procedimento =") +
           QString::number(comProcedimento) + QStringLiteral(" Concluído = ") + FormatarNumero(percentual, 2) +
           QStringLiteral(" %");
}

// Returns the opener that was in place so the caller can put it back later. An empty function is
// accepted; AbrirProcedimento then returns false at its last step.
AbridorDocumento DefinirAbridorDocumento(AbridorDocumento novo) {
    AbridorDocumento antigo = abridor();
    abridor() = std::move(novo);
    return antigo;
}

// Fetches, unpacks and opens the procedure of one activity. Each step depends on the one before,
// and the first that fails ends the call with false; true means the opener itself reported
// success.
bool AbrirProcedimento(const QString &idAtividade) {
    // Only a record number names a file.
    bool numero = false;
    const qint64 id = idAtividade.toLongLong(&numero);
    if (!numero || id < 0) return false;
    // The name is rebuilt from the parsed number, not from the text received: "0042" gives pdf42,
    // and text with letters or path separators has already been refused.
    const QString nome = QStringLiteral("pdf") + QString::number(id);
    const QString pasta = CaminhoSistema(QStringLiteral("procedimentos/pdf"));
    QDir().mkpath(pasta);
    // The copy is fetched again every time: the procedure may have changed.
    QFile::remove(QDir(pasta).filePath(nome + QStringLiteral(".zip")));
    if (!BaixarArquivoInternet(pasta, QStringLiteral("/public/procedimentos/pdf/") + nome + QStringLiteral(".zip"),
                               nome + QStringLiteral(".zip")))
        return false;
    // Only the procedure's own document comes out of the download.
    const QString arquivo = nome + QStringLiteral(".pdf");
    if (!DescompactarArquivo(pasta, nome + QStringLiteral(".zip"), pasta, nullptr,
                             [&arquivo](const QString &base) { return base.compare(arquivo, Qt::CaseInsensitive) == 0; }))
        return false;
    const QString pdf = QDir(pasta).filePath(arquivo);
    // The order matters: the file must exist before it is handed over, and the opener is tested
    // because calling an empty std::function throws.
    return QFile::exists(pdf) && abridor() && abridor()(pdf);
}

TFrmZvAtividade::TFrmZvAtividade(QWidget *parent) : ui::ZvForm(parent) {
    // This notice stays past the constructor; Montar replaces it with an empty one when the list
    // is ready.
    MostrarAlerta(QStringLiteral("Montando atividades"), 0);
    setObjectName(QStringLiteral("FrmZvAtividade"));
    setWindowTitle(QStringLiteral(" Atividades com procedimentos de ") + ApelidoUsuario);
    // Closing the window destroys it, so it must be created with new, and pointers kept to it are
    // invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QGridLayout(this);
    ImFoto = new QLabel;
    ImFoto->setObjectName(QStringLiteral("ImFoto"));
    ImFoto->setFixedSize(64, 64);
    ImFoto->setScaledContents(true);
    PnNome = new QLabel(FormatarPrimeiraMaiuscula(ApelidoUsuario));
    PnNome->setObjectName(QStringLiteral("PnNome"));
    QFont negrito = PnNome->font();
    negrito.setBold(true);
    PnNome->setFont(negrito);
    PnTexto = new QLabel(QStringLiteral(
        "Aqui estão suas atividades com os procedimentos definidos pra cada uma delas, esteja atento(a) para ver "
        "clikando no icone ao lado da atividade pra ver como proceder."));
    PnTexto->setObjectName(QStringLiteral("PnTexto"));
    PnTexto->setWordWrap(true);
    raiz->addWidget(ImFoto, 0, 0, 2, 1);
    raiz->addWidget(PnNome, 0, 1);
    raiz->addWidget(PnTexto, 1, 1);
    DbgAtividade = new QTableView;
    DbgAtividade->setObjectName(QStringLiteral("DbgAtividade"));
    DbgAtividade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgAtividade->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgAtividade->verticalHeader()->setVisible(false);
    DbgAtividade->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(DbgAtividade, 2, 0, 1, 2);
    auto *resumo = new QGridLayout;
    MemoResumo = new QPlainTextEdit;
    MemoResumo->setObjectName(QStringLiteral("MemoResumo"));
    MemoResumo->setReadOnly(true);
    MemoResumo->setMaximumHeight(110);
    ImLupa = new QToolButton;
    ImLupa->setObjectName(QStringLiteral("ImLupa"));
    ImLupa->setText(QStringLiteral("Visualizar ampliado"));
    ImLupa->setToolTip(QStringLiteral("Visualizar ampliado"));
    resumo->addWidget(MemoResumo, 0, 0);
    resumo->addWidget(ImLupa, 0, 1, Qt::AlignTop);
    raiz->addLayout(resumo, 3, 0, 1, 2);
    PnResumo = new QLabel;
    PnResumo->setObjectName(QStringLiteral("PnResumo"));
    raiz->addWidget(PnResumo, 4, 0, 1, 2);

    Atividade = new sql::Dataset(this);
    Atividade->SetReadOnly(true);
    m_modelo = sql::LigarGrade(DbgAtividade, Atividade, new PinturaAtividade(this));
    // Connected before the dataset is opened, so AtividadeScroll has to cope with a closed or
    // empty dataset, which it checks first.
    connect(Atividade, &sql::Dataset::currentChanged, this, [this] { AtividadeScroll(); });
    connect(DbgAtividade, &QTableView::doubleClicked, this, [this] { DbgAtividadeDblClick(); });
    connect(ImLupa, &QToolButton::clicked, this, [this] { ImLupaClick(); });

    QSqlQuery q;
    QPixmap foto;
    // A failed query, a user with no row or bytes that are not an image all leave the pixmap null,
    // and the photo label then stays blank.
    if (AbreSql(q, Rede(), QStringLiteral("select foto from vendedor where apelido=") + ColocarAspas(ApelidoUsuario)) &&
        q.next())
        foto.loadFromData(q.value(0).toByteArray());
    if (!foto.isNull()) ImFoto->setPixmap(foto);
    AjustarResolucao(this);
    resize(640, 520);
}

TFrmZvAtividade::~TFrmZvAtividade() = default;

// Show events come again whenever the window is hidden and shown; m_montado limits the loading to
// the first.
void TFrmZvAtividade::showEvent(QShowEvent *evento) {
    ui::ZvForm::showEvent(evento);
    if (!m_montado) Montar();
}

void TFrmZvAtividade::Montar() {
    // Raised before the queries, so a show event arriving during the load does not start a second
    // one.
    m_montado = true;
    // The count and the listing share this clause so that both describe the same rows. The inner
    // join leaves out assignments whose activity no longer exists in icatividade.
    const QString base = QStringLiteral(" from vendedoratividade inner join icatividade on "
                                        "vendedoratividade.id_atividade=icatividade.recno where "
                                        "vendedoratividade.id_vendedor=") +
                         ColocarAspas(IdVendedorUsuario);
    // The server does this count. Rows with a null linknuvempdf are left out, because comparing
    // with null is not true in SQL.
    const int comProcedimento =
        RetornaValorSql(QStringLiteral("select count(*)") + base + " and linknuvempdf<>" + ColocarAspas(QString()),
                        Rede())
            .toInt();
    AbreSql(*Atividade, Rede(),
            QStringLiteral("select vendedoratividade.recno,vendedoratividade.id_atividade,vendedoratividade.id_vendedor,"
                           "icatividade.linknuvempdf,icatividade.nomeatividade") +
                base + " order by icatividade.nomeatividade");
    const struct {
        const char *campo, *titulo;
    } titulos[] = {{"linknuvempdf", "PDF nuvens"}, {"nomeatividade", "Nome Atividade"}};
    // FindField may give null, as when the query did not open, so each field is tested before use.
    for (const auto &t : titulos)
        if (sql::Field *f = Atividade->FindField(QString::fromLatin1(t.campo))) f->SetDisplayLabel(QString::fromUtf8(t.titulo));
    // Hidden from the grid but still needed in the query: id_atividade is the key for the summary
    // and for the document's name.
    for (const char *oculto : {"recno", "id_atividade", "id_vendedor"})
        if (sql::Field *f = Atividade->FindField(QString::fromLatin1(oculto))) f->SetVisible(false);
    // A dataset that did not open counts as 0 rows, which also makes the percentage 0.
    PnResumo->setText(ResumoProcedimentos(Atividade->Active() ? Atividade->RecordCount() : 0, comProcedimento));
    // Called directly so the summary matches the current row even if opening the dataset gave no
    // signal.
    AtividadeScroll();
    MostrarAlerta(QString(), 0);
}

// The description is read one activity at a time, by id_atividade, because the listing does not
// carry that column. With no current row the summary is cleared.
void TFrmZvAtividade::AtividadeScroll() {
    if (!Atividade->Active() || Atividade->IsEmpty()) {
        MemoResumo->clear();
        return;
    }
    QSqlQuery q;
    if (AbreSql(q, Rede(),
                QStringLiteral("select descricaoatividade from icatividade where recno=") +
                    ColocarAspas(Atividade->FieldByName(QStringLiteral("id_atividade"))->AsString())) &&
        q.next())
        MemoResumo->setPlainText(TextoValorSql(q.value(0)));
}

void TFrmZvAtividade::DbgAtividadeDblClick() {
    if (!Atividade->Active() || Atividade->IsEmpty()) return;
    const QString nome = Atividade->FieldByName(QStringLiteral("nomeatividade"))->AsString();
    if (Atividade->FieldByName(QStringLiteral("linknuvempdf"))->AsString().trimmed().isEmpty()) {
        MostrarMensagem(ApelidoUsuario + " não existe Procedimento para [" + nome + "] cobre o gestor de qualidade !!!",
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        // Gives the keyboard back to the grid after the message, so the user can go on through the
        // list.
        DbgAtividade->setFocus();
        return;
    }
    AbrirProcedimento(Atividade->FieldByName(QStringLiteral("id_atividade"))->AsString());
}

void TFrmZvAtividade::ImLupaClick() {
    // The button also works on an empty list: the name is then blank and the title is just its
    // fixed part. The text comes from the memo, so no new query is made.
    const QString nome =
        Atividade->Active() && !Atividade->IsEmpty() ? Atividade->FieldByName(QStringLiteral("nomeatividade"))->AsString()
                                                     : QString();
    VisualizarTexto(MemoResumo->toPlainText(), QStringLiteral("Resumo de ") + nome, MemoResumo, QString(), QString(),
                    QString(), nullptr);
}

// Qt::Window makes this a separate window even when a parent is given, and the hint keeps it above
// the others.
TParlivoOrganizerGestaoResumoPessoal::TParlivoOrganizerGestaoResumoPessoal(QWidget *parent)
    : ui::ZvForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ParlivoOrganizerGestaoResumoPessoal"));
    setWindowTitle(QStringLiteral("Resumo pessoal estatistico das atividades"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The summary itself has no content in this version: the window says so instead of
    // opening blank.
    LbAusente = new QLabel(ApelidoUsuario + QStringLiteral(", a tela ") + windowTitle() +
                               QStringLiteral(" ainda não faz parte desta versão do sistema !!!"),
                           this);
    LbAusente->setObjectName(QStringLiteral("LbAusente"));
    LbAusente->setWordWrap(true);
    LbAusente->setAlignment(Qt::AlignCenter);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(LbAusente);
    resize(480, 320);
}

TParlivoOrganizerGraficoSelecao::TParlivoOrganizerGraficoSelecao(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("ParlivoOrganizerGraficoSelecao"));
    setWindowTitle(QStringLiteral("Compatibilidade"));
    resize(420, 280);
}

}  // namespace zv
