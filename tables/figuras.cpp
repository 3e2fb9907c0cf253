// The picture pages of the table editor: the row's picture, the tablet picture, the fast-food
// picture of groups and kits, the workplace-safety picture file and the dental symbols.
#include "tables/figuras.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/rtf/rtf.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/fieldbinder.h"
#include "shell/zvfoto.h"
#include "tables/paginastexto.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtCore/QBuffer>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlQuery>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace zv {

namespace {

// Lower-case names of the tables whose picture is the "simbolo" column. ligarFiguras uses the list
// to link that column to ImFoto, and LimparClick refuses to empty it for a table that is not here.
// The search is case-sensitive, so a name must be in lower case before it is compared.
const QStringList &TabelasDentais() {
    static const QStringList lista = {QStringLiteral("anomalia"), QStringLiteral("periodonto"), QStringLiteral("outros"),
                                      QStringLiteral("procede"),  QStringLiteral("motivo"),     QStringLiteral("periapic"),
                                      QStringLiteral("orgaodt")};
    return lista;
}

bool Editando(const sql::Dataset *ds) {
    return ds->State() == sql::DatasetState::Edit || ds->State() == sql::DatasetState::Insert;
}

// A picture column of the current row shown in a label, following the row.
class LigacaoFigura : public sql::FieldLink {
public:
    LigacaoFigura(sql::Dataset *ds, const QString &campo, QLabel *rotulo)
        : sql::FieldLink(ds, campo, rotulo), m_rotulo(rotulo) {
        setObjectName(QStringLiteral("LigacaoFigura"));
        // Draws the current row at once instead of waiting for the next row change. The call
        // belongs in this body: while the base constructor runs, a virtual call would not yet
        // reach this class's mostrar, and m_rotulo is not set.
        refresh();
    }

protected:
    void mostrar(sql::Field *f) override { MostrarFoto(m_rotulo, f ? f->Value().toByteArray() : QByteArray()); }
    void permitir(bool) override {}

private:
    QLabel *m_rotulo;
};

// Undoes what ligarFiguras set up on a label: the links found among its direct children, the
// DataField property and the picture. The links are deleted at once, not later, so that an old
// dataset cannot redraw the label after it is bound to another table. findChildren returns a list
// of its own, so deleting inside the loop does not disturb it.
void DesligarFigura(QLabel *rotulo) {
    for (sql::FieldLink *l : rotulo->findChildren<sql::FieldLink *>(Qt::FindDirectChildrenOnly)) delete l;
    rotulo->setProperty("DataField", QVariant());
    rotulo->clear();
}

QPixmap FiguraDaInstalacao(const QString &relativo) { return QPixmap(CaminhoSistema(relativo)); }

// Runs once each time the watched widget is shown.
class FiltroMostrar : public QObject {
public:
    FiltroMostrar(QObject *pai, std::function<void()> acao) : QObject(pai), m_acao(std::move(acao)) {}
    bool eventFilter(QObject *, QEvent *e) override {
        // Show comes back whenever the page is reopened, so the action must bear being repeated.
        // Returning false lets the event go on to the widget.
        if (e->type() == QEvent::Show) m_acao();
        return false;
    }

private:
    std::function<void()> m_acao;
};

// The fast-food group pictures read again into the page's list, captioned with their numbers.
void PreencherListaFast(QListWidget *lista) {
    // Runs before the null test because the shared list is also what ColocaImagem reads: it is
    // refreshed even when there is no widget to fill.
    MontaImagemGrupoFast();
    if (!lista) return;
    lista->clear();
    const QList<QByteArray> &imagens = ImagensGrupoFastFood();
    for (int i = 0; i < imagens.size(); ++i) {
        // The caption is the index in the shared list, not decoration: a click turns it back into
        // a number, which ImagemFastSelectItem stores in imfast and ColocaImagem uses to find the
        // same bytes. Bytes that do not decode leave an item without a picture.
        QPixmap px;
        px.loadFromData(imagens.at(i));
        lista->addItem(new QListWidgetItem(QIcon(px), QString::number(i)));
    }
}

// A product group of the generic dataset or a kit: the rows that carry the fast-food and
// tablet pictures. `grupo`, when given, tells which.
bool GrupoOuKit(const TTabela &dados, const sql::Dataset *ds, bool *grupo = nullptr) {
    // TabGen serves many tables, so being that dataset is not enough and the table is read from
    // its statement. For a kit the function returns true with *grupo false, which is how
    // ImagemFastSelectItem chooses the wording of its question.
    const bool ehGrupo = ds == dados.TabGen && TabelaDoSql(ds->Sql()).toLower() == QLatin1String("grupo");
    if (grupo) *grupo = ehGrupo;
    return ehGrupo || ds == dados.Kit;
}

}  // namespace

// "ImgFastFood" is lowered and gives 50, 50, true; a table such as "grupo" gets the defaults of
// RegraFigura: 400, 400, false. AdicionarImagemClick hands the three values to the import.
RegraFigura RegraFiguraTabela(const QString &tabela) {
    const QString t = tabela.toLower();
    if (t == QLatin1String("imggrupofastfood") || t == QLatin1String("imgfastfood")) return {50, 50, true};
    return {};
}

// The bytes decide the format, so a wrong file extension does not matter. A JPEG that decodes is
// returned byte for byte, without a second compression; one that does not decode gives empty, as
// do other formats and a failed conversion. The caller has to test for empty before it sets the
// field.
QByteArray FiguraParaGravar(const QByteArray &bytes) {
    const QString formato = rtf::FormatoFigura(bytes);
    if (formato == QLatin1String("jpeg")) return QImage::fromData(bytes).isNull() ? QByteArray() : bytes;
    if (formato != QLatin1String("bmp")) return {};
    const QImage bmp = QImage::fromData(bytes, "BMP");
    if (bmp.isNull()) return {};
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!bmp.save(&buffer, "JPEG", 100)) return {};
    return jpeg;
}

// The dataset is tested first, then the table, then the page. A product group has two pictures, so
// its page decides: PgImagem gives Jpeg, PgTablet gives imgtablet, another page gives empty.
// Comparisons are case-sensitive and expect the table in lower case. The dental tables give empty
// here because LimparClick empties their symbol.
QString ColunaFiguraLimpar(const QString &dataset, const QString &tabela, const QString &pagina) {
    if (dataset == QLatin1String("TabGen")) {
        if (tabela == QLatin1String("grupo")) {
            if (pagina == QLatin1String("PgImagem")) return QStringLiteral("Jpeg");
            if (pagina == QLatin1String("PgTablet")) return QStringLiteral("imgtablet");
            return {};
        }
        if (tabela == QLatin1String("imggrupofastfood") || tabela == QLatin1String("imgfastfood")) return QStringLiteral("imreal");
        if (tabela == QLatin1String("subgrupo")) return QStringLiteral("Jpeg");
        return {};
    }
    if (dataset == QLatin1String("PetRaca")) return QStringLiteral("fotoraca");
    if (dataset == QLatin1String("Kit") && pagina == QLatin1String("PgTablet")) return QStringLiteral("imgtablet");
    if (dataset == QLatin1String("SindicatoDsst")) return QStringLiteral("imagemjpg");
    return {};
}

std::function<QString(QWidget *)> &EscolheFigura() {
    static std::function<QString(QWidget *)> escolher = [](QWidget *pai) {
        return QFileDialog::getOpenFileName(pai, QStringLiteral("Escolha o Símbolo que será associado a Ocorrência Dentária"),
                                            CaminhoSistema(QStringLiteral("bmp")), QStringLiteral("*.jpg;*.jpeg;*.bmp"));
    };
    return escolher;
}

// One list for the whole program, filled by MontaImagemGrupoFast. A picture is found by its
// position, so the numbers kept in imfast are expected to run 0, 1, 2 and on without a gap.
QList<QByteArray> &ImagensGrupoFastFood() {
    static QList<QByteArray> lista;
    return lista;
}

void MontaImagemGrupoFast() {
    QList<QByteArray> &lista = ImagensGrupoFastFood();
    // Emptied before the connection is tested, so that a failed read leaves no pictures instead of
    // old ones.
    lista.clear();
    if (!ZvDb) return;
    QSqlQuery q;
    // imfast is selected for the order, which fixes the position of each picture in the list; the
    // bytes are taken from column 1, imreal.
    if (!AbreSql(q, &ZvDb->Rede, QStringLiteral("select imfast, imreal from imggrupofastfood order by imfast"))) return;
    while (q.next()) lista.append(q.value(1).toByteArray());
}

// ------------------------------------------------------------------------ the editor's pages

void TTabelasAdmin::montarPaginasFigura() {
    AdicionarImagem->setToolTip(QStringLiteral("Capturar Foto de Câmera"));
    LimparImagem->setToolTip(QStringLiteral("Apagar Foto"));
    auto *localizar = new QPushButton(QStringLiteral("Localizar Imagens"), PgImagem);
    localizar->setObjectName(QStringLiteral("ImLocalFoto"));
    localizar->setToolTip(QStringLiteral("Localizar Imagens"));
    localizar->hide();
    if (auto *barra = qobject_cast<QBoxLayout *>(DbNomeImagem->parentWidget()->layout()->itemAt(2)->layout()))
        barra->addWidget(localizar);
    ImFoto->setMinimumSize(100, 100);
    ImFoto->setAlignment(Qt::AlignCenter);
    ImFotoProduto->setAlignment(Qt::AlignCenter);
    connect(AdicionarImagem, &QPushButton::clicked, this, [this] { SemAborto([this] { AdicionarImagemClick(); }); });
    connect(LimparImagem, &QPushButton::clicked, this, [this] { SemAborto([this] { LimparImagemClick(); }); });
    connect(localizar, &QPushButton::clicked, this, [this] { SemAborto([this] { ImLocalFotoClick(); }); });
    connect(BtLimpar, &QPushButton::clicked, this, [this] { SemAborto([this] { LimparClick(); }); });
    BtLimpar->setToolTip(QStringLiteral("Limpar conteúdo de imagem"));

    // Fast-food page.
    auto *fast = static_cast<QVBoxLayout *>(PgTreeView->layout());
    auto *botoes = new QHBoxLayout;
    ImagemFastAtual = new QPushButton(QStringLiteral("Imagem Atual"), PgTreeView);
    ImagemFastAtual->setObjectName(QStringLiteral("ImagemFastAtual"));
    ImagemFastAtual->setIconSize(QSize(50, 50));
    auto *limpa = new QPushButton(QStringLiteral("Limpar Imagem"), PgTreeView);
    limpa->setObjectName(QStringLiteral("BtNewLimpa"));
    auto *alterar = new QPushButton(QStringLiteral("Alterar imagem"), PgTreeView);
    alterar->setObjectName(QStringLiteral("BtAlterarImagem"));
    auto *incluir = new QPushButton(QStringLiteral("Incluir nova imagem"), PgTreeView);
    incluir->setObjectName(QStringLiteral("NewIncluir"));
    for (QPushButton *b : {ImagemFastAtual, limpa, alterar, incluir}) botoes->addWidget(b);
    botoes->addStretch(1);
    fast->addLayout(botoes);
    auto *lista = new QListWidget(PgTreeView);
    lista->setObjectName(QStringLiteral("ImagemFast"));
    lista->setViewMode(QListView::IconMode);
    lista->setIconSize(QSize(50, 50));
    fast->addWidget(lista, 1);
    connect(limpa, &QPushButton::clicked, this, [this] { SemAborto([this] { BtLimparImagemClick(); }); });
    connect(alterar, &QPushButton::clicked, this, [this] { SemAborto([this] { BtAlterarImagemClick(); }); });
    connect(incluir, &QPushButton::clicked, this, [this] { SemAborto([this] { BtAlterarImagemClick(); }); });
    // The pictures are read when the list first shows on the screen, not for every table bound.
    lista->installEventFilter(new FiltroMostrar(lista, [lista] {
        // The pictures are read while the list is empty and kept afterwards, so changing tabs does
        // not query the database again. A change made in the picture editor reaches the list
        // through BtAlterarImagemClick, which refills it. The captured pointer stays valid because
        // the filter is a child of the list and dies with it.
        if (lista->count() == 0) SemAborto([&] { PreencherListaFast(lista); });
    }));
    connect(lista, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        SemAborto([&] { ImagemFastSelectItem(item->text().toInt()); });
    });

    // Tablet page.
    auto *tablet = static_cast<QVBoxLayout *>(PgTablet->layout());
    ImTablet = new QLabel(PgTablet);
    ImTablet->setObjectName(QStringLiteral("ImTablet"));
    ImTablet->setToolTip(QStringLiteral("Foto que deve aparecer no tablet"));
    ImTablet->setMinimumSize(100, 100);
    ImTablet->setAlignment(Qt::AlignCenter);
    tablet->addWidget(ImTablet, 1);
    auto *botoesTablet = new QHBoxLayout;
    auto *capturar = new QPushButton(QStringLiteral("Pegar Foto de Arquivo"), PgTablet);
    capturar->setObjectName(QStringLiteral("CapturarFoto1"));
    auto *apagar = new QPushButton(QStringLiteral("Apagar Foto"), PgTablet);
    apagar->setObjectName(QStringLiteral("LimparImagem1"));
    botoesTablet->addWidget(capturar);
    botoesTablet->addWidget(apagar);
    botoesTablet->addStretch(1);
    tablet->addLayout(botoesTablet);
    connect(capturar, &QPushButton::clicked, this, [this] { SemAborto([this] { CapturarFoto1Click(); }); });
    connect(apagar, &QPushButton::clicked, this, [this] { SemAborto([this] { LimparImagemClick(); }); });
}

// Rebinds the picture pages to a dataset in a fixed order: the old links and the row follower are
// removed, the columns are chosen by dataset and table, the labels are linked, and a new follower
// is connected where one is needed. A null dataset stops after the removal, which leaves both
// labels empty.
void TTabelasAdmin::ligarFiguras(sql::Dataset *ds, const QString &tabela) {
    DesligarFigura(ImFoto);
    DesligarFigura(ImTablet);
    // What follows the row: the fast-food picture of a group or kit, the safety record's file.
    delete findChild<QObject *>(QStringLiteral("SegueLinhaFiguras"), Qt::FindDirectChildrenOnly);
    if (auto *b = findChild<QPushButton *>(QStringLiteral("ImLocalFoto"))) b->hide();
    if (!ds) return;
    QString coluna, tablet;
    if (ds == Dados->TabGen) {
        if (tabela == QLatin1String("grupo")) {
            coluna = QStringLiteral("Jpeg");
            tablet = QStringLiteral("imgtablet");
        } else if (tabela == QLatin1String("subgrupo")) {
            coluna = QStringLiteral("Jpeg");
        } else if (tabela == QLatin1String("imgfastfood") || tabela == QLatin1String("imggrupofastfood")) {
            coluna = QStringLiteral("imreal");
        } else if (TabelasDentais().contains(tabela)) {
            coluna = QStringLiteral("simbolo");
        }
    } else if (ds == Dados->PetRaca) {
        coluna = QStringLiteral("fotoraca");
    } else if (ds == Dados->Kit) {
        tablet = QStringLiteral("imgtablet");
    } else if (ds == Dados->SindicatoDsst) {
        coluna = QStringLiteral("imagemjpg");
        if (auto *b = findChild<QPushButton *>(QStringLiteral("ImLocalFoto"))) b->show();
    }
    if (!coluna.isEmpty() && ds->FindField(coluna)) {
        ImFoto->setProperty("DataField", coluna);
        new LigacaoFigura(ds, coluna, ImFoto);
    }
    if (!tablet.isEmpty() && ds->FindField(tablet)) {
        ImTablet->setProperty("DataField", tablet);
        new LigacaoFigura(ds, tablet, ImTablet);
    }
    const bool fast = (ds == Dados->TabGen && tabela == QLatin1String("grupo")) || ds == Dados->Kit;
    if (!fast && ds != Dados->SindicatoDsst) return;
    // The receiver of the connection below. Deleting it on the next call also drops the
    // connection, so the lambda is not called for a dataset no longer shown; with the editor
    // itself as receiver, the handlers would pile up as tables are opened.
    auto *segue = new QObject(this);
    segue->setObjectName(QStringLiteral("SegueLinhaFiguras"));
    const auto seguir = [this, ds, fast] {
        if (!ds->Active() || ds->IsEmpty()) return;
        if (!fast) return CarregarFigura();
        // The fast-food picture follows the row only on its own page: it must not pull that page
        // in front of the one the user is on.
        if (Pg->currentWidget() != PgTreeView) return;
        const sql::Field *f = ds->FindField(QStringLiteral("imfast"));
        if (f && !f->IsNull()) ColocaImagem(f->AsString());
    };
    connect(ds, &sql::Dataset::currentChanged, segue, seguir);
    if (!fast) CarregarFigura();
}

// Imports a picture into the current row. Typed changes are posted first, while the table's own
// BeforePost is still in place, so they go through its checks; the handler is then taken off for
// the import and put back both on the normal path and on an exception.
void TTabelasAdmin::AdicionarImagemClick() {
    sql::Dataset *ds = DatasetGrade();
    if (!ds || !ds->Active()) return;
    const QString tabela = ds == Dados->TabGen ? TabelaDoSql(ds->Sql()) : ds->objectName().toLower();
    if (Editando(ds)) ds->Post();
    // The table's save checks do not stand in the way of a picture.
    const sql::DatasetHandler validacao = ds->BeforePost;
    ds->BeforePost = nullptr;
    const RegraFigura regra = RegraFiguraTabela(tabela);
    // The window state goes along without its active bit: maximized and active, 2 + 8 = 10,
    // becomes 2.
    const Qt::WindowStates estado = windowState();
    auto *importar = new TFrmZvFoto(this);
    try {
        importar->SalvarFotoBanco(this, Qt::WindowState(int(estado & ~Qt::WindowActive)), ds, ImFoto, regra.largura,
                                  regra.altura, QString(), regra.exato);
    } catch (...) {
        ds->BeforePost = validacao;
        throw;
    }
    ds->BeforePost = validacao;
}

// Serves the erase buttons of both the picture page and the tablet page, so the active page is
// part of the choice of column. An empty name or a column the table lacks ends the method before
// the row is put into edit.
void TTabelasAdmin::LimparImagemClick() {
    sql::Dataset *ds = DatasetGrade();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    const QString nome = ds == Dados->TabGen ? QStringLiteral("TabGen") : ds->objectName();
    const QString coluna =
        ColunaFiguraLimpar(nome, ds == Dados->TabGen ? TabelaDoSql(ds->Sql()).toLower() : QString(), PaginaAtiva());
    sql::Field *f = coluna.isEmpty() ? nullptr : ds->FindField(coluna);
    if (!f) return;
    ds->Edit();
    f->Clear();
    ds->Post();
}

void TTabelasAdmin::CapturarFoto1Click() {
    sql::Dataset *ds = DatasetGrade();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    if (!GrupoOuKit(*Dados, ds)) return;
    sql::Field *f = ds->FindField(QStringLiteral("imgtablet"));
    if (!f) return;
    ds->Edit();
    const QString arquivo = EscolheFigura()(this);
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) return;
    const QByteArray jpeg = FiguraParaGravar(LerArquivoFigura(arquivo));
    if (jpeg.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", esta imagem não pode ser lida (use Bmp ou Jpg) !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
        return;
    }
    f->SetValue(jpeg);
    ds->Post();
    MostrarFoto(ImTablet, jpeg);
}

// Shows picture number indice on the button. A number outside the list, such as -1, leaves the
// icon empty, but Numero still records it.
void TTabelasAdmin::ColocaImagem(const QString &indice) {
    const qint64 numero = ConverterTextoInteiro(indice);
    const QList<QByteArray> &lista = ImagensGrupoFastFood();
    QPixmap figura;
    if (numero >= 0 && numero < lista.size()) figura.loadFromData(lista.at(numero));
    ImagemFastAtual->setIcon(QIcon(figura));
    ImagemFastAtual->setProperty("Numero", numero);
    ImagemFastAtual->update();
    // The page comes to the front once the table's entry point has shown it.
    if (Pg->isTabVisible(Pg->indexOf(PgTreeView))) Pg->setCurrentWidget(PgTreeView);
}

void TTabelasAdmin::ImagemFastSelectItem(int numero) {
    sql::Dataset *ds = DatasetGrade();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    bool grupo = false;
    if (!GrupoOuKit(*Dados, ds, &grupo)) return;
    sql::Field *f = ds->FindField(QStringLiteral("imfast"));
    // Choosing the number already stored asks nothing. Null is tested apart, so that a row without
    // a picture is not taken for one that has the chosen number.
    if (!f || (!f->IsNull() && f->AsInteger() == numero)) return;
    const QString pergunta = grupo ? QStringLiteral(", deseja alterar a imagem do fast food deste produto ?")
                                   : QStringLiteral(", deseja alterar a imagem do fast food deste kit ?");
    if (MostrarMensagem(ApelidoUsuario + pergunta, QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) !=
        QLatin1String("SIM"))
        return;
    ds->Edit();
    f->SetValue(numero);
    ds->Post();
    ColocaImagem(QString::number(numero));
}

void TTabelasAdmin::BtLimparImagemClick() {
    sql::Dataset *ds = DatasetGrade();
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    if (!GrupoOuKit(*Dados, ds)) return;
    sql::Field *f = ds->FindField(QStringLiteral("imfast"));
    if (!f) return;
    ds->Edit();
    // -1 stands for no picture: ColocaImagem accepts numbers from 0, so coming back to this row
    // later shows an empty icon.
    f->SetValue(-1);
    ds->Post();
    ImagemFastAtual->setIcon(QIcon(FiguraDaInstalacao(QStringLiteral("bmp/naofumante.bmp"))));
    ImagemFastAtual->setProperty("Numero", -1);
}

void TTabelasAdmin::BtAlterarImagemClick() {
    // A second editor over the pictures; this one goes on working when it closes.
    EditarTabelaAdmin(QStringLiteral("imggrupofastfood"), QStringLiteral("M"), QString(), QString(), this);
    // Refilled because the editor just closed may have changed the pictures; this also renews the
    // shared list ColocaImagem reads.
    PreencherListaFast(findChild<QListWidget *>(QStringLiteral("ImagemFast")));
}

void TTabelasAdmin::ImLocalFotoClick() {
    sql::Dataset *ds = DatasetGrade();
    if (ds != Dados->SindicatoDsst || !ds->Active() || ds->IsEmpty()) return;
    ds->Edit();
    const QString arquivo = EscolheFigura()(this);
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) return;
    // Stores the path, not the bytes, and in absolute form so that it does not depend on the
    // program's current folder.
    ds->FieldByName(QStringLiteral("caminhoimagem"))->SetAsString(QFileInfo(arquivo).absoluteFilePath());
    ds->Post();
    CarregarFigura();
}

void TTabelasAdmin::CarregarFigura() {
    ImFotoProduto->clear();
    sql::Dataset *ds = Dados->SindicatoDsst;
    if (!ds || !ds->Active() || ds->IsEmpty()) return;
    const sql::Field *f = ds->FindField(QStringLiteral("caminhoimagem"));
    const QString caminho = f ? f->AsString().trimmed() : QString();
    // Only a regular file within the size limit; anything else leaves the picture empty.
    MostrarFoto(ImFotoProduto, LerArquivoFigura(caminho));
}

// Empties the symbol of the dental tables, which LimparImagemClick leaves alone. The dataset, the
// table and the column are all tested before Edit, so on another table the button does nothing.
void TTabelasAdmin::LimparClick() {
    sql::Dataset *ds = DatasetGrade();
    if (ds != Dados->TabGen || !ds->Active() || ds->IsEmpty()) return;
    if (!TabelasDentais().contains(TabelaDoSql(ds->Sql()).toLower())) return;
    sql::Field *f = ds->FindField(QStringLiteral("simbolo"));
    if (!f) return;
    ds->Edit();
    f->Clear();
    ds->Post();
}

}  // namespace zv
