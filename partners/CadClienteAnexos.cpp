// What the register keeps beside the customer row: contacts, animals (with the animals still
// without an owner), the photo and the signature; and the clone of a customer.
#include "partners/CadCliente.h"
#include "partners/CadastroBase.h"
#include "partners/ListagensCliente.h"

#include "core/direitos.h"
#include "core/estoque.h"
#include "core/f3ajudasql.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "core/manutencao.h"
#include "base/mensagens.h"
#include "core/rede.h"
#include "core/senhaliberacao.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/travabanco.h"
#include "database/zvdb.h"
#include "partners/RegrasCliente.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {
// The text doubles as a marker: a customer row carrying this trade name is a clone not yet
// renamed. BtClienteClonarClick searches, dates and reloads the clone by it, and its refusal
// message spells the same words out in full, so both must change together.
const QString NomeClone = QStringLiteral("CLONE ALTERE AQUI O NOME FANTASIA");

// Anything but the exact answer SIM counts as no, so a question closed in another way changes
// nothing.
bool PerguntaAnexo(const QString &texto) {
    return MostrarMensagem(TextoUsuario(texto), QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) ==
           QLatin1String("SIM");
}

// A closed dataset, a column the query did not bring and a blank value all give an empty string.
// Callers can therefore ask before the list is open, and a name made only of spaces counts as
// blank in the save checks.
QString Texto(const sql::Dataset *ds, const char *campo) {
    const sql::Field *f = ds->Active() ? ds->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

// Animal grids (the customer's, the animals without owner and their consultations): rows
// alternate white and light green, a dead animal in red, bold, italic and struck through;
// the focused cell yellow.
class DelegadoAnimal : public sql::DatasetDelegate {
public:
    using sql::DatasetDelegate::DatasetDelegate;
    // The text is read for the painted row, not for the current record. The queries behind the two
    // grids of the linking panel bring no falecimento column, so there the field is not found and
    // only the stripes apply: row 0 white, row 1 green, row 2 white.
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        QStyleOptionViewItem o(opcao);
        QColor fundo = indice.row() % 2 ? QColor(193, 255, 193) : QColor(Qt::white);
        QColor texto = Qt::black;
        const auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        if (modelo)
            if (const sql::Field *f = modelo->dataset()->FindField(QStringLiteral("falecimento"));
                f && !modelo->dataset()->TextAt(indice.row(), f).trimmed().isEmpty()) {
                texto = Qt::red;
                o.font.setBold(true);
                o.font.setItalic(true);
                o.font.setStrikeOut(true);
            }
        // Yellow needs both states, so a selected cell loses it when the grid is not focused.
        if ((opcao.state & QStyle::State_HasFocus) && (opcao.state & QStyle::State_Selected)) fundo = Qt::yellow;
        p->fillRect(opcao.rect, fundo);
        // The base delegate paints over the background filled above. With the selected state left
        // on, it would draw the usual highlight and hide the stripe or the yellow; the text colour
        // goes in through the palette for the same call.
        o.state &= ~QStyle::State_Selected;
        o.palette.setColor(QPalette::Text, texto);
        sql::DatasetDelegate::paint(p, o, indice);
    }
};

// The grid gets its model from LigarGrade. Handlers later cast that model to DatasetModel without
// a check, so grids they use must be built here or bound in the same way.
QTableView *Grade(QWidget *pai, const char *nome, sql::Dataset *ds, QAbstractItemDelegate *delegado = nullptr) {
    auto *g = new QTableView(pai);
    g->setObjectName(QLatin1String(nome));
    // A Qt view does not own its delegate. Making the grid its parent frees the two together,
    // which is why callers may pass one created with a null parent.
    if (delegado) delegado->setParent(g);
    sql::LigarGrade(g, ds, delegado);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->hide();
    return g;
}

// Columns shown by a grid, in order, with their titles; the others hidden.
void Colunas(sql::Dataset *ds, std::initializer_list<std::pair<const char *, const char *>> colunas) {
    // Does nothing after a failed open, so callers can run it right behind AbreSql without testing
    // the result.
    if (!ds->Active()) return;
    for (sql::Field *f : ds->FieldList()) f->SetVisible(false);
    // The position advances only for columns that were found, so a missing one leaves no gap. In
    // the contact list setor, msg and contato take 0, 1 and 2; without msg, contato would take 1.
    int i = 0;
    for (const auto &[campo, titulo] : colunas)
        if (sql::Field *f = ds->FindField(QLatin1String(campo))) {
            f->SetVisible(true);
            f->SetIndex(i++);
            f->SetDisplayLabel(QString::fromUtf8(titulo));
        }
}

// A picture as stored: JPEG bytes, null when there is none.
QByteArray Jpeg(const QImage &imagem) {
    // A null image gives empty bytes, and empty bytes mean "no picture" all along the way:
    // GravarImagemBanco stores them as NULL and MostrarImagem shows the placeholder text.
    QByteArray bytes;
    if (imagem.isNull()) return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPG", 100);
    return bytes;
}

// A picture written by a bound statement: only the row's own column changes.
bool GravarImagemBanco(const QString &tabela, const QString &coluna, const QString &recno, const QByteArray &bytes) {
    // The result is false without a connection and otherwise tells whether the statement ran.
    // Callers show the message themselves, since only they know which customer or animal it
    // concerns.
    ConexaoBanco *rede = Rede();
    if (!rede || !rede->Conectar()) return false;
    QSqlQuery q(rede->BancoSql());
    // Table and column are joined into the text because SQL cannot bind names; callers pass fixed
    // literals for them. The picture and the recno travel as bound values, so the binary data
    // needs no quoting.
    q.prepare(QStringLiteral("update ") + tabela + " set " + coluna + "=? where recno=?");
    q.addBindValue(bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes));
    q.addBindValue(recno);
    return q.exec();
}

QByteArray LerImagemBanco(const QString &tabela, const QString &coluna, const QString &recno) {
    // A customer not yet saved has no recno, so no query is sent. That case, a failed query and a
    // missing row all return empty bytes and look the same on screen.
    if (recno.isEmpty()) return {};
    QSqlQuery q;
    if (!AbreSql(q, Rede(), QStringLiteral("select ") + coluna + " from " + tabela + " where recno=" + ColocarAspas(recno)) ||
        !q.next())
        return {};
    return q.value(0).toByteArray();
}

void MostrarImagem(QLabel *rotulo, const QByteArray &bytes) {
    QImage imagem;
    if (!bytes.isEmpty()) imagem.loadFromData(bytes);
    // Bytes that cannot be decoded as an image end here too, just as when there is no picture.
    if (imagem.isNull()) {
        rotulo->clear();
        rotulo->setText(QStringLiteral("Sem foto"));
        return;
    }
    // The picture is fitted inside the label without distortion. For the 140x120 labels an 800x600
    // photo is limited by its width and becomes 140x105, while a 300x600 one is limited by its
    // height and becomes 60x120.
    rotulo->setPixmap(QPixmap::fromImage(imagem.scaled(rotulo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
}  // namespace

// ================================================================ construction

QWidget *TCadastroCliente::MontarAnexos() {
    // With a table name the dataset can be edited and finds its rows by recno; with a null name it
    // is read-only. The animals without owner and their consultations are of the second kind and
    // are changed only by direct statements.
    auto dataset = [this](const char *nome, const char *tabela) {
        auto *ds = new sql::Dataset(this);
        ds->setObjectName(QLatin1String(nome));
        if (tabela) {
            ds->SetUpdateTable(QLatin1String(tabela));
            ds->SetKeyField(QStringLiteral("recno"));
        } else {
            ds->SetReadOnly(true);
        }
        return ds;
    };
    Contat = dataset("Contat", "contat");
    PetAnimal = dataset("PetAnimal", "petanimal");
    Animal = dataset("Animal", nullptr);
    PetConsulta = dataset("PetConsulta", nullptr);

    Contat->AfterInsert = [this](sql::Dataset &) { ContatAfterInsert(); };
    Contat->BeforePost = [this](sql::Dataset &) { ContatBeforePost(); };
    PetAnimal->AfterInsert = [this](sql::Dataset &) { PetAnimalAfterInsert(); };
    PetAnimal->BeforePost = [this](sql::Dataset &) { PetAnimalBeforePost(); };
    // These columns do not come from the table. Their names must match the ones
    // PetAnimalCalcFields fills and the ones AbrirAnimais puts in the grid.
    for (const char *c : {"habitacao", "veterinario", "idade"})
        PetAnimal->AddCalcField(QLatin1String(c), sql::FieldType::String, 60);
    PetAnimal->OnCalcFields = [this](sql::Dataset &ds) { PetAnimalCalcFields(ds); };
    PetConsulta->AddCalcField(QStringLiteral("veterinario"), sql::FieldType::String, 60);
    // The consultation stores only the professional's recno, so the name is looked up with one
    // query for each row calculated.
    PetConsulta->OnCalcFields = [](sql::Dataset &ds) {
        ds.FieldByName(QStringLiteral("veterinario"))
            ->SetValue(PrimeiroValor(QStringLiteral("select nome from dentista where recno=") +
                                     ColocarAspas(ds.FieldByName(QStringLiteral("id_veterinario"))->AsString())));
    };
    // Moving through the animals without owner reloads the consultations of the one now current.
    connect(Animal, &sql::Dataset::currentChanged, this, [this] { SemCancelar([this] { AnimalScroll(); }); });
    // The two notes are not columns of the consultation grid, so they have to be copied again each
    // time another consultation becomes current.
    connect(PetConsulta, &sql::Dataset::currentChanged, this, [this] {
        MemoObservacao->setPlainText(Texto(PetConsulta, "observacao"));
        MemoReceita->setPlainText(Texto(PetConsulta, "obsreceita"));
    });

    // A picture with its three buttons.
    auto painelImagem = [this](QWidget *pai, const char *nome, Imagem imagem) {
        auto *caixa = new QWidget(pai);
        auto *v = new QVBoxLayout(caixa);
        v->setContentsMargins(0, 0, 0, 0);
        auto *rotulo = new QLabel(caixa);
        rotulo->setObjectName(QLatin1String(nome));
        rotulo->setFixedSize(140, 120);
        rotulo->setAlignment(Qt::AlignCenter);
        rotulo->setFrameShape(QFrame::Box);
        v->addWidget(rotulo);
        auto *botoes = new QHBoxLayout;
        const struct {
            const char *sufixo, *texto, *dica;
            void (TCadastroCliente::*acao)(Imagem);
        } defs[] = {{"Capturar", "Câmera", "Capturar Foto de Câmera", &TCadastroCliente::CapturarFotoClick},
                    {"Limpar", "Apagar", "Apagar Foto", &TCadastroCliente::LimparImagemClick},
                    {"Arquivo", "Arquivo", "Pegar Foto de Arquivo", &TCadastroCliente::AdicionarImagemClick}};
        for (const auto &d : defs) {
            auto *b = new QToolButton(caixa);
            b->setObjectName(QLatin1String(nome) + QLatin1String(d.sufixo));
            b->setText(QString::fromUtf8(d.texto));
            b->setToolTip(QString::fromUtf8(d.dica));
            // The click comes long after this loop has ended, so the member pointer is copied. A
            // reference to the entry would point to a local table that is gone by then.
            const auto acao = d.acao;
            // The handlers can stop half-way through Abortar, so each click runs inside
            // SemCancelar. The inner capture by reference is fine because that lambda is called at
            // once.
            connect(b, &QToolButton::clicked, this, [this, acao, imagem] { SemCancelar([&] { (this->*acao)(imagem); }); });
            botoes->addWidget(b);
        }
        v->addLayout(botoes);
        return std::pair{caixa, rotulo};
    };

    // Contacts.
    DbgContato = Grade(PgContato, "DbgContato", Contat);
    DbgContato->installEventFilter(this);
    auto *vContato = new QVBoxLayout(PgContato);
    vContato->addWidget(DbgContato);
    // The e-mail list of this customer's contacts.
    auto *listaContatos = new QPushButton(QStringLiteral("Lista Email"), PgContato);
    listaContatos->setObjectName(QStringLiteral("BtListaEmailContato"));
    // Push buttons in a Qt dialog are auto-default unless told otherwise, and Enter could then
    // press this one.
    listaContatos->setAutoDefault(false);
    vContato->addWidget(listaContatos, 0, Qt::AlignLeft);
    connect(listaContatos, &QPushButton::clicked, this, [this] {
        auto *lista = new TListaEmailCliente(Cliente, V(QStringLiteral("fantasia")), this);
        // The dialog deletes itself when it closes, so the pointer must not be used after exec
        // returns.
        lista->setAttribute(Qt::WA_DeleteOnClose);
        lista->exec();
    });

    // Animals: the grid, the animal's photo and the link to animals without owner.
    DbgPetAnimal = Grade(PgAnimal, "DbgPetAnimal", PetAnimal, new DelegadoAnimal(nullptr));
    DbgPetAnimal->installEventFilter(this);
    auto [caixaAnimal, rotuloAnimal] = painelImagem(PgAnimal, "ImgAnimal", Imagem::Animal);
    ImgAnimal = rotuloAnimal;
    BtVincular = new QToolButton(PgAnimal);
    BtVincular->setObjectName(QStringLiteral("BtVincular"));
    BtVincular->setText(QStringLiteral("Animais sem vínculo"));
    connect(BtVincular, &QToolButton::clicked, this, [this] { SemCancelar([this] { BtVincularClick(); }); });
    {
        auto *h = new QHBoxLayout(PgAnimal);
        h->addWidget(DbgPetAnimal, 1);
        auto *direita = new QVBoxLayout;
        direita->addWidget(caixaAnimal);
        direita->addWidget(BtVincular);
        direita->addStretch(1);
        h->addLayout(direita);
    }

    // The panel of animals without owner, with their last consultations.
    PnVincular = new QFrame(this);
    PnVincular->setObjectName(QStringLiteral("PnVincular"));
    PnVincular->setFrameShape(QFrame::Box);
    PnVincular->setAutoFillBackground(true);
    ui::ColocarSobre(PnVincular);  // floats over the register while open
    PnVincular->hide();
    {
        auto *v = new QVBoxLayout(PnVincular);
        auto *titulo = new QLabel(QStringLiteral("Animais sem vínculo"), PnVincular);
        titulo->setObjectName(QStringLiteral("LbVincular"));
        v->addWidget(titulo);
        DbgAnimal = Grade(PnVincular, "DbgAnimal", Animal);
        DbgPetConsulta = Grade(PnVincular, "DbgPetConsulta", PetConsulta);
        // These grids were made without a delegate of their own, so this one replaces whatever the
        // binding left. The grid is its parent and frees it.
        DbgAnimal->setItemDelegate(new DelegadoAnimal(DbgAnimal));
        DbgPetConsulta->setItemDelegate(new DelegadoAnimal(DbgPetConsulta));
        auto *grades = new QHBoxLayout;
        grades->addWidget(DbgAnimal, 1);
        grades->addWidget(DbgPetConsulta, 1);
        v->addLayout(grades, 1);
        MemoObservacao = new QPlainTextEdit(PnVincular);
        MemoObservacao->setObjectName(QStringLiteral("MemoObservacao"));
        MemoReceita = new QPlainTextEdit(PnVincular);
        MemoReceita->setObjectName(QStringLiteral("MemoReceita"));
        auto *memos = new QHBoxLayout;
        for (QPlainTextEdit *m : {MemoObservacao, MemoReceita}) {
            m->setReadOnly(true);
            m->setFixedHeight(60);
            memos->addWidget(m);
        }
        v->addLayout(memos);
        auto *botoes = new QHBoxLayout;
        auto botao = [this, botoes](const char *nome, const QString &texto) {
            auto *b = new QPushButton(texto, PnVincular);
            b->setObjectName(QLatin1String(nome));
            botoes->addWidget(b);
            return b;
        };
        BtAnimalSiga = botao("BtAnimalSiga", QStringLiteral("Vincular"));
        NewExcluir = botao("NewExcluir", QStringLiteral("Excluir"));
        BtAnimalSaida = botao("BtAnimalSaida", QStringLiteral("Saída"));
        botoes->addStretch(1);
        v->addLayout(botoes);
        connect(BtAnimalSiga, &QPushButton::clicked, this, [this] { SemCancelar([this] { BtAnimalSigaClick(); }); });
        connect(NewExcluir, &QPushButton::clicked, this, [this] { SemCancelar([this] { NewExcluirClick(); }); });
        connect(BtAnimalSaida, &QPushButton::clicked, this, [this] { SemCancelar([this] { BtAnimalSaidaClick(); }); });
        PnVincular->resize(760, 420);
    }

    // The signature on the credit-analysis tab; the photo beside the customer grid.
    auto [caixaAssinatura, rotuloAssinatura] = painelImagem(PgAnalise, "ImgAssinatura", Imagem::Assinatura);
    ImgAssinatura = rotuloAssinatura;
    // The analysis page must already have its vertical layout when this runs. Without one the box
    // would still be created on the page but nothing would position it.
    if (auto *v = qobject_cast<QVBoxLayout *>(PgAnalise->layout())) v->insertWidget(1, caixaAssinatura, 0, Qt::AlignLeft);
    auto [caixaFoto, rotuloFoto] = painelImagem(this, "ImgFoto", Imagem::Foto);
    ImgFoto = rotuloFoto;

    // The default asks the user with a file dialog, which returns an empty string when cancelled.
    // A replacement must keep that rule, because AdicionarImagemClick takes an empty path as
    // "change nothing".
    EscolherImagem = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QCoreApplication::applicationDirPath() + "/bmp",
                                            QStringLiteral("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
                                                           "Bitmap (*.bmp)"));
    };
    return caixaFoto;
}

QLabel *TCadastroCliente::ImagemTela(Imagem imagem) const {
    switch (imagem) {
    case Imagem::Foto: return ImgFoto;
    case Imagem::Assinatura: return ImgAssinatura;
    // Animal has no case of its own, so a value added to the enumeration would also land here
    // until it gets one.
    default: return ImgAnimal;
    }
}

// ================================================================ opening with the customer

void TCadastroCliente::AbrirAnexos() {
    // The customer's two pictures are read on every call, but animals and contacts only while
    // their tab is in front. Changing the page therefore has to lead here again, or the tab would
    // keep the rows of an earlier customer.
    MostrarImagens();
    if (PageControl->currentWidget() == PgAnimal) {
        if (PetAnimal->Active()) {
            // A row still being edited gets its chance to be saved before the list is reopened for
            // the current customer. If a refusal leaves it in edit, the next line drops it, since
            // the reopening cannot keep it.
            SemCancelar([this] { PetAnimal->CheckBrowseMode(); });
            if (PetAnimal->State() != sql::DatasetState::Browse) PetAnimal->Cancel();
        }
        AbrirAnimais();
    }
    if (PageControl->currentWidget() == PgContato) {
        if (Contat->Active()) {
            SemCancelar([this] { Contat->CheckBrowseMode(); });
            if (Contat->State() != sql::DatasetState::Browse) Contat->Cancel();
        }
        // Contacts hang on the trade name and not on an id, unlike the animals. Renaming a
        // customer without carrying the new name into contat would make its contacts vanish from
        // this list.
        AbreSql(*Contat, Rede(),
                QStringLiteral("select * from contat where Fantasia=") + ColocarAspas(V(QStringLiteral("fantasia"))) +
                    " order by contato");
        PageControl->setTabText(PageControl->indexOf(PgContato), QStringLiteral("Contatos"));
        Colunas(Contat, {{"setor", "Setor [F3]"},
                         {"msg", "Maroki Conexão"},
                         {"contato", "Nome do Contato"},
                         {"cargo", "Cargo"},
                         {"aniversario", "Aniversário"},
                         {"telefone", "Telefones"},
                         {"email", "Email"},
                         {"endereco", "Endereço"},
                         {"bairro", "Bairro"},
                         {"cep", "Cep"}});
        FormatarTitulosGrade(DbgContato, 0x5C5C5C, 0xFFFFFF, -1);
        if (Contat->Active()) {
            Contat->FieldByName(QStringLiteral("aniversario"))->SetEditMask(QStringLiteral("99/99"));
            Contat->FieldByName(QStringLiteral("cep"))->SetEditMask(QStringLiteral("99999-999"));
            // The message flag is one of two letters, typed in either case.
            Contat->FieldByName(QStringLiteral("msg"))->SetTipo(sql::TipoEntrada::Lista({QStringLiteral("S"), QStringLiteral("N")}));
        }
    }
}

void TCadastroCliente::AbrirAnimais() {
    // All columns are needed, not just the visible ones. The calculated fields read id_habitacao
    // and id_veterinario, and the save and the photo need recno, id_cliente and foto.
    AbreSql(*PetAnimal, Rede(),
            QStringLiteral("select * from petanimal where id_cliente=") + ColocarAspas(V(QStringLiteral("id_cliente"))) +
                " order by nome");
    Colunas(PetAnimal, {{"nome", "Nome"},
                        {"nascimento", "Nascimento"},
                        {"idade", "Idade"},
                        {"sexo", "Sexo"},
                        {"especie", "Espécie [F3]"},
                        {"raca", "Raça [F3]"},
                        {"pelagem", "Pelagem [F3]"},
                        {"habitacao", "Habitação [F3]"},
                        {"veterinario", "Veterinário [F3]"},
                        {"chip", "Chip"},
                        {"pedigree", "Pedigree"},
                        {"codigo", "Código"},
                        {"falecimento", "Faleceu"},
                        {"atualizado", "Atualizado"}});
    // The colour is given in blue-green-red order: 0x000080 sets only the lowest byte, red at 128,
    // which makes it maroon and not navy.
    FormatarTitulosGrade(DbgPetAnimal, 0x000080, 0xFFFFFF, -1);  // maroon
    // Three of these are calculated and the fourth is the time of the last save, stamped by
    // PetAnimalBeforePost. Housing and veterinarian are changed through F3, which writes the id
    // behind the name.
    if (PetAnimal->Active())
        for (const char *c : {"habitacao", "veterinario", "idade", "atualizado"})
            PetAnimal->FieldByName(QLatin1String(c))->SetReadOnly(true);
    // Reopening puts the cursor on a row of the new list, so the photo beside the grid has to
    // follow; an empty list clears it.
    MostrarImagem(ImgAnimal, PetAnimal->Active() && !PetAnimal->IsEmpty()
                                 ? PetAnimal->FieldByName(QStringLiteral("foto"))->AsBytes()
                                 : QByteArray());
}

void TCadastroCliente::MostrarImagens() {
    const QString recno = Recno();
    // Both pictures come straight from the table by recno, not from the customer list. A picture
    // just written by ColocarImagem thus shows without reloading the list.
    MostrarImagem(ImgFoto, LerImagemBanco(QStringLiteral("cliente"), QStringLiteral("foto"), recno));
    MostrarImagem(ImgAssinatura, LerImagemBanco(QStringLiteral("cliente"), QStringLiteral("assinatura"), recno));
}

// Entering the animals saves a pending customer first: an animal belongs to a saved one.
void TCadastroCliente::DbgPetAnimalEnter() {
    if (cadastro::Pendente(*Cliente)) Cliente->Post();
}

// ================================================================ contacts

void TCadastroCliente::ContatAfterInsert() {
    // A contact belongs to a saved customer: its trade name is the link.
    const QString fantasia = Editando() ? QString() : V(QStringLiteral("fantasia"));
    // The name is deliberately left empty while the customer is being edited, so one test covers
    // both an unsaved customer and no customer at all. The new row is cancelled before Abortar
    // because nothing after Abortar runs.
    if (fantasia.isEmpty()) {
        Contat->Cancel();
        Abortar();
    }
    Contat->FieldByName(QStringLiteral("fantasia"))->SetValue(fantasia);
    // Without a default, a contact whose flag was never touched would be refused by
    // ContatBeforePost, which accepts only S or N.
    Contat->FieldByName(QStringLiteral("msg"))->SetValue(QStringLiteral("N"));
}

void TCadastroCliente::ContatBeforePost() {
    auto *modelo = static_cast<sql::DatasetModel *>(DbgContato->model());
    auto coluna = [&](const char *campo) {
        const int c = modelo->columnOf(QLatin1String(campo));
        // The column is found by name because the grid has its own order and hides fields. When
        // the current row is not in the view its index is negative, and the cursor falls on row 0
        // instead.
        if (c >= 0) DbgContato->setCurrentIndex(modelo->index(qMax(0, Contat->CurrentViewRow()), c));
        DbgContato->setFocus();
    };
    // The cursor is moved to the cell before the message appears, so the user returns from it to
    // the value that must change. The comparison is case-sensitive: a lower-case s would be
    // refused here.
    const QString msg = Texto(Contat, "msg");
    if (msg != QLatin1String("S") && msg != QLatin1String("N")) {
        coluna("msg");
        MostrarMensagem(TextoUsuario(QStringLiteral(", campo só pode ser (S=Sim) ou (N=Não) !!!")), TituloAtencao,
                        QStringLiteral("OK"));
        Abortar();
    }
    if (!ValidaEmail(Texto(Contat, "email"), false)) {
        coluna("email");
        Abortar();
    }
    if (Texto(Contat, "contato").isEmpty()) {
        coluna("contato");
        MostrarMensagem(TextoUsuario(QStringLiteral(" nome do contato nao pode ficar em branco !!!")), TituloAtencao,
                        QStringLiteral("OK"));
        Abortar();
    }
}

void TCadastroCliente::F3Contato() {
    auto *modelo = static_cast<sql::DatasetModel *>(DbgContato->model());
    const sql::Field *campo = modelo->fieldAt(DbgContato->currentIndex().column());
    // Only the sector column has a look-up; F3 on the others does nothing.
    if (!campo || campo->FieldName().compare(QLatin1String("setor"), Qt::CaseInsensitive) != 0) return;
    // The look-up writes the choice into the field, so the row must already be in edit or insert.
    if (Contat->State() == sql::DatasetState::Browse) return;
    QString resultado;
    AbrirF3Sql(QStringLiteral("setor"), QStringLiteral("rede"), QStringLiteral("Descricao"), QString(), QString(),
               QStringLiteral("Setores"), 100, 0, 0, 300, Contat->FieldByName(QStringLiteral("setor")),
               QStringLiteral("Descricao"), QString(), nullptr, QString(), true, QStringLiteral("setor"), QString(),
               QString(), 0, resultado);
}

void TCadastroCliente::ExcluirContato() {
    if (!Contat->Active() || Contat->IsEmpty()) return;
    // The question is the only barrier here: unlike ExcluirAnimal, no password release is asked
    // for.
    if (!PerguntaAnexo(QStringLiteral(", deseja excluir este contato (") + Texto(Contat, "contato") + ") ?")) return;
    Contat->Delete();
}

// ================================================================ animals

void TCadastroCliente::PetAnimalCalcFields(sql::Dataset &ds) {
    auto valor = [&ds](const char *campo) { return ds.FieldByName(QLatin1String(campo))->AsString().trimmed(); };
    // A blank id gives a blank name without a query, so animals with neither housing nor
    // veterinarian cost no look-ups.
    const QString habitacao = valor("id_habitacao"), veterinario = valor("id_veterinario");
    ds.FieldByName(QStringLiteral("habitacao"))
        ->SetValue(habitacao.isEmpty() ? QString()
                                       : PrimeiroValor(QStringLiteral("select descricao from pethabitacao where id_habitacao=") +
                                                       ColocarAspas(habitacao)));
    ds.FieldByName(QStringLiteral("veterinario"))
        ->SetValue(veterinario.isEmpty()
                       ? QString()
                       : PrimeiroValor(QStringLiteral("select nome from dentista where recno=") + ColocarAspas(veterinario)));
    const QDate nascimento = ds.FieldByName(QStringLiteral("nascimento"))->AsDate();
    QDate fim = ds.FieldByName(QStringLiteral("falecimento"))->AsDate();
    // The age of a dead animal stops at its death: born on 10 March 2015 and dead on 10 March
    // 2020, it is described as that five-year span from then on. For a living one the span ends at
    // the server's date, or at this machine's when the server's is not known.
    if (!fim.isValid()) fim = DataServidor.isValid() ? DataServidor : QDate::currentDate();
    ds.FieldByName(QStringLiteral("idade"))->SetValue(nascimento.isValid() ? DescreverPeriodo(nascimento, fim) : QString());
}

void TCadastroCliente::PetAnimalAfterInsert() {
    StatusBar1->Painel(1)->setText(QStringLiteral("Inclusão"));
    auto f = [this](const char *campo) { return PetAnimal->FieldByName(QLatin1String(campo)); };
    // This id is provisional. With 41 as the last one the new row gets 42, but another station may
    // be doing the same, so the save hands it to ReservarProximoId and stores what comes back.
    f("id_animal")->SetValue(ObterUltimoId(QStringLiteral("petanimal"), QStringLiteral("rede"), QStringLiteral("id_animal")) + 1);
    // The owner is fixed at the moment of insertion, and the save fills it in only when blank. If
    // the customer changes before the animal is saved, the animal still goes to the customer it
    // was started under.
    f("id_cliente")->SetValue(V(QStringLiteral("id_cliente")));
    if (!VeterinarioUsuario.isEmpty()) f("id_veterinario")->SetValue(VeterinarioUsuario);
    f("inclusao")->SetValue(DataHoraServidor.isValid() ? DataHoraServidor : QDateTime::currentDateTime());
    f("sexo")->SetValue(QStringLiteral("M"));
    // The code is only a proposal: the user may type another, and the save checks that no other
    // animal has it.
    f("codigo")->SetValue(GerarProximoCodigo(QStringLiteral("pet"), EmpresaAtual, QString()));
}

void TCadastroCliente::PetAnimalBeforePost() {
    auto f = [this](const char *campo) { return PetAnimal->FieldByName(QLatin1String(campo)); };
    // Refuses the save: puts the cursor on the column at fault, shows the message and leaves
    // through Abortar. It never comes back, so each check below can rely on the earlier ones
    // having passed.
    auto recusar = [this](const char *campo, const QString &texto, const QString &tipo = QStringLiteral("OK")) {
        auto *modelo = static_cast<sql::DatasetModel *>(DbgPetAnimal->model());
        const int c = modelo->columnOf(QLatin1String(campo));
        if (c >= 0) DbgPetAnimal->setCurrentIndex(modelo->index(qMax(0, PetAnimal->CurrentViewRow()), c));
        MostrarMensagem(TextoUsuario(texto), TituloAtencao, tipo,
                        tipo == QLatin1String("ERRO") ? Cor::Vermelho : 0, DbgPetAnimal);
        Abortar();
    };
    const bool inserindo = PetAnimal->State() == sql::DatasetState::Insert;
    // Empty for a new animal. The duplicate-code check below uses that to decide whether there is
    // a row of its own to leave out.
    const QString recno = inserindo ? QString() : Texto(PetAnimal, "recno");
    const QString obriga = QStringLiteral(", foi definido na configuração que ");
    // 1-3. Name, sex and species.
    if (Texto(PetAnimal, "nome").isEmpty()) recusar("nome", QStringLiteral(", nome do animal não pode ficar em branco !!!"));
    const QString sexo = f("sexo")->AsString();
    // Upper and lower case are different values here, the lower-case letters marking a castrated
    // animal. Folding the case would lose that. The value is not trimmed either, so "M " is
    // refused.
    if (!QStringList{"M", "F", "f", "m"}.contains(sexo))
        recusar("sexo", QStringLiteral(", sexo do animal tem que ser (M = macho),(m = macho castrado),(F = fêmea)ou(f = "
                                       "fêmea castrada)  !!!"));
    const QString especie = Texto(PetAnimal, "especie");
    // The species is compared with the table only if the table has at least one row; a shop that
    // keeps no species table may type anything. A blank one passes here and is refused further
    // down only if the configuration requires it.
    if (!especie.isEmpty() && !PrimeiroValor(QStringLiteral("select recno from petespecie limit 0,1")).isEmpty() &&
        PrimeiroValor(QStringLiteral("select recno from petespecie where descricao=") + ColocarAspas(especie) + " limit 0,1").isEmpty())
        recusar("especie", QStringLiteral(", espécie [") + especie +
                               "] não encontrada na tabela de espécies, verifique !!!");
    // 4. Time of the save.
    LeDataServidor(Rede());  // the clock as it is now, not as it was at the last reading
    f("atualizado")->SetValue(DataHoraServidor.isValid() ? DataHoraServidor : QDateTime::currentDateTime());
    // 5-12. What the configuration makes required, and a code of one animal only.
    if (petracaobriga && Texto(PetAnimal, "raca").isEmpty())
        recusar("raca", obriga + "a raça não pode ficar em branco !!!");
    if (petchipobriga && Texto(PetAnimal, "chip").isEmpty())
        recusar("chip", obriga + "o chip não pode ficar em branco !!!");
    const QString codigo = Texto(PetAnimal, "codigo");
    // A changed animal must not collide with itself. For recno 7 with code 120 the query looks for
    // code 120 with recno<>7, while for a new animal it looks for code 120 in any row. A blank
    // code is not checked.
    if (!codigo.isEmpty() &&
        !PrimeiroValor(QStringLiteral("select recno from petanimal where codigo=") + ColocarAspas(codigo) +
                       (recno.isEmpty() ? QString() : QStringLiteral(" and recno<>") + ColocarAspas(recno)) + " limit 0,1")
             .isEmpty())
        recusar("codigo", QStringLiteral(", este código já está relacionado a outro animal !!!"), QStringLiteral("ERRO"));
    if (petpelagemobriga && Texto(PetAnimal, "pelagem").isEmpty())
        recusar("pelagem", obriga + "a pelagem não pode ficar em branco !!!");
    if (petpedigreeobriga && Texto(PetAnimal, "pedigree").isEmpty())
        recusar("pedigree", obriga + "o pedigree não pode ficar em branco !!!");
    if (petespecieobriga && especie.isEmpty()) recusar("especie", obriga + "a especie não pode ficar em branco !!!");
    // The photo is not a column of the grid, so the cursor goes to the name instead.
    if (petfotoobriga && f("foto")->AsBytes().isEmpty()) recusar("nome", obriga + "a foto não pode ficar em branco !!!");
    if (petnascimentoobriga && !f("nascimento")->AsDate().isValid())
        recusar("nascimento", obriga + "a data de nascimento não pode ficar em branco !!!");
    // 13. The owner: the customer's id, the key the animal list is read by.
    if (Texto(PetAnimal, "id_cliente").isEmpty()) f("id_cliente")->SetValue(V(QStringLiteral("id_cliente")));
    // 14-15. The write; the photo goes by itself, so the audit of a change never holds it.
    QString gravado = recno;
    const QByteArray foto = f("foto")->AsBytes();
    bool ok = false;
    if (inserindo) {
        // The final id is settled just before the insert, replacing the provisional one given when
        // the row was started.
        f("id_animal")->SetValue(ReservarProximoId(QStringLiteral("petanimal"), QStringLiteral("rede"),
                                                   QStringLiteral("id_animal"), Texto(PetAnimal, "id_animal")));
        QSqlRecord registro = RegistroDataset(*PetAnimal);
        registro.remove(registro.indexOf(QStringLiteral("foto")));
        gravado = InsereRegistroCopia(registro, QStringLiteral("petanimal"), Rede());
        // The insert answers with the recno of the new row; an empty answer or "0" means that
        // nothing was written.
        ok = !gravado.isEmpty() && gravado != QLatin1String("0");
        if (ok && !foto.isEmpty()) ok = GravarImagemBanco(QStringLiteral("petanimal"), QStringLiteral("foto"), gravado, foto);
    } else {
        ok = GravaAlteracoesDataset(*PetAnimal, Rede(), QStringLiteral("petanimal"), recno, {QStringLiteral("foto")});
        // Only a photo changed here: another station's stands.
        if (ok && foto != f("foto")->OldValue().toByteArray())
            ok = GravarImagemBanco(QStringLiteral("petanimal"), QStringLiteral("foto"), recno, foto);
    }
    if (!ok) {
        MostrarMensagem(TextoUsuario(QStringLiteral(", não foi possível gravar o animal [") + Texto(PetAnimal, "nome") +
                                     "] !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho, DbgPetAnimal);
        Abortar();
    }
    // 16. The dataset's own post is dropped: the list shows what the table holds.
    PetAnimal->Cancel();
    // The reopening runs a new query and loses the position, so the saved row is located again by
    // recno.
    AbrirAnimais();
    PetAnimal->Locate(QStringLiteral("recno"), gravado);
    // AbrirAnimais has already shown a photo, but of the row that was current before the Locate.
    // The field is fetched by name at each use, so no pointer from before the reopening is kept.
    MostrarImagem(ImgAnimal, PetAnimal->IsEmpty() ? QByteArray() : f("foto")->AsBytes());
    StatusBar1->Painel(1)->setText(QStringLiteral("Gravado"));
    // The save can also run while another page is in front, and then the animal grid is hidden and
    // the customer grid takes the focus.
    if (PageControl->currentWidget() == PgAnimal) DbgPetAnimal->setFocus();
    else DbgCliente->setFocus();
}

void TCadastroCliente::F3Animal() {
    auto *modelo = static_cast<sql::DatasetModel *>(DbgPetAnimal->model());
    const sql::Field *campo = modelo->fieldAt(DbgPetAnimal->currentIndex().column());
    // As with the contacts, the chosen value is written to the row, so nothing opens unless it is
    // being edited or inserted.
    if (!campo || PetAnimal->State() == sql::DatasetState::Browse) return;
    // Each entry ties the grid column to the look-up table, the column returned from it and the
    // field that receives it. For veterinario the recno of dentista goes to id_veterinario and the
    // calculated field shows the name; for especie, raca and pelagem the description itself is
    // stored.
    const struct {
        const char *coluna, *tabela, *mostra, *direito, *retorno, *destino, *titulo;
        int largura;
    } defs[] = {
        {"habitacao", "pethabitacao", "descricao", "pethabitacaover", "id_habitacao", "id_habitacao",
         "Tabela de Tipos de habitação", 350},
        {"veterinario", "dentista", "nome", "petveterinariover", "recno", "id_veterinario", "Tabela de Veterinário", 250},
        {"especie", "petespecie", "Descricao", "petespeciever", "Descricao", "especie", "Espécie", 250},
        {"raca", "petraca", "Descricao", "petracaver", "Descricao", "raca", "Raça", 250},
        {"pelagem", "petpelagem", "Descricao", "petpelagemver", "Descricao", "pelagem", "Pelagem", 250},
    };
    for (const auto &d : defs) {
        if (campo->FieldName().compare(QLatin1String(d.coluna), Qt::CaseInsensitive) != 0) continue;
        QString resultado;
        AbrirF3Sql(QLatin1String(d.tabela), QStringLiteral("rede"), QLatin1String(d.mostra), QString(), QString(),
                   QString::fromUtf8(d.titulo), 100, 0, 0, d.largura, PetAnimal->FieldByName(QLatin1String(d.destino)),
                   QLatin1String(d.retorno), QString(), nullptr, QString(), true, QLatin1String(d.tabela),
                   QLatin1String(d.direito), QString(), 0, resultado);
        return;
    }
}

void TCadastroCliente::ExcluirAnimal() {
    if (!PetAnimal->Active() || PetAnimal->IsEmpty()) return;
    const QString CRLF = QStringLiteral("\r\n");
    const QString detalhe = QStringLiteral("Animal excluído:") + Texto(PetAnimal, "nome") + CRLF + "código:" +
                            Texto(PetAnimal, "codigo") + CRLF + "chip:" + Texto(PetAnimal, "chip") + CRLF +
                            "Proprietário: Id [" + Texto(PetAnimal, "id_cliente") + "] " + V(QStringLiteral("fantasia")) +
                            CRLF;
    const quint32 cor = Variaveis ? Variaveis->CorSolida.cor : 0;
    // The text names the animal, its code, chip and owner, so whoever releases the deletion sees
    // what is going. A refusal leaves the row, and any edit in progress, as it was.
    if (!LiberarComSenha(QStringLiteral("Exclusão de Animal"), QStringLiteral("petanimalexcluir"), detalhe, false, cor))
        return;
    if (PetAnimal->State() != sql::DatasetState::Browse) PetAnimal->Cancel();
    if (Texto(PetAnimal, "recno").isEmpty()) return;
    PetAnimal->Delete();
    // After the deletion another row may be current, or none, and the photo on screen belonged to
    // the deleted animal.
    MostrarImagem(ImgAnimal, PetAnimal->IsEmpty() ? QByteArray() : PetAnimal->FieldByName(QStringLiteral("foto"))->AsBytes());
}

// ---- Animals without owner ----

void TCadastroCliente::BtVincularClick() {
    // Without owner means a NULL id_cliente. The same condition is repeated in the statements that
    // link and delete, and the three must agree.
    AbreSql(*Animal, Rede(), QStringLiteral("select nome,raca,id_animal from petanimal where id_cliente is null order by nome"));
    Colunas(Animal, {{"nome", "Nome"}, {"raca", "Raça"}, {"id_animal", "Id"}});
    // Called directly so that the consultations and notes are also brought up to date when the
    // list comes back empty.
    AnimalScroll();
    MostrarPainel(PnVincular, DbgAnimal, width(), height(), true, QStringLiteral("N"));
}

void TCadastroCliente::AnimalScroll() {
    // With no current animal the consultations and notes of the previous one must go, or they
    // would seem to belong to something on the list.
    if (!Animal->Active() || Animal->IsEmpty()) {
        PetConsulta->Close();
        MemoObservacao->clear();
        MemoReceita->clear();
        return;
    }
    // Newest first, so the notes filled in below are those of the latest consultation. The column
    // id_veterinario has to stay in the select because the calculated name depends on it.
    AbreSql(*PetConsulta, Rede(),
            QStringLiteral("select data,id_animal,id_veterinario,obsreceita,observacao from petconsulta where id_animal=") +
                ColocarAspas(Texto(Animal, "id_animal")) + " order by data desc");
    Colunas(PetConsulta, {{"data", "Data"}, {"veterinario", "Veterinário"}});
    MemoObservacao->setPlainText(Texto(PetConsulta, "observacao"));
    MemoReceita->setPlainText(Texto(PetConsulta, "obsreceita"));
}

void TCadastroCliente::BtAnimalSigaClick() {
    // An unsaved customer has no recno and cannot become an owner yet.
    if (!Animal->Active() || Animal->IsEmpty() || Recno().isEmpty()) return;
    const QString nome = Texto(Animal, "nome"), id = Texto(Animal, "id_animal");
    const QString idCliente = V(QStringLiteral("id_cliente"));
    if (PerguntaAnexo(QStringLiteral(", deseja criar vínculo entre o animal [") + nome + "] e o cliente [" +
                 V(QStringLiteral("fantasia")) + "] ?")) {
        // Another station may have linked the animal meanwhile: only an animal still without
        // owner takes this one.
        ExecutaSql(QStringLiteral("update petanimal set id_cliente=") + ColocarAspas(idCliente) + " where id_animal=" + ColocarAspas(id) +
                       " and id_cliente is null",
                   Rede(), true);
        // An update that matches no row is not an error, so the owner is read back. If this
        // customer is 15 and another station linked the animal to 12 a moment earlier, the read
        // gives 12 and the user is told that the link was not made.
        if (PrimeiroValor(QStringLiteral("select id_cliente from petanimal where id_animal=") + ColocarAspas(id) + " limit 0,1") !=
            idCliente)
            MostrarMensagem(TextoUsuario(QStringLiteral(", o animal [") + nome + "] não foi vinculado, verifique !!!"),
                            QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        // The same query is run again, so an animal that now has an owner drops off the list,
        // whichever station linked it.
        AbreSql(*Animal, Rede(), Animal->Sql());
        AnimalScroll();
        // The customer's own animal grid is reloaded only when its tab is in front; otherwise it
        // is read when AbrirAnexos next runs with that tab current.
        if (PageControl->currentWidget() == PgAnimal) AbrirAnexos();
    }
    DbgAnimal->setFocus();
}

void TCadastroCliente::NewExcluirClick() {
    if (!Animal->Active() || Animal->IsEmpty()) return;
    const QString nome = Texto(Animal, "nome"), id = Texto(Animal, "id_animal");
    if (PerguntaAnexo(QStringLiteral(", deseja excluir o animal [") + nome + "] ?")) {
        // The extra condition spares an animal that received an owner after this list was loaded.
        ExecutaSql(QStringLiteral("delete from petanimal where id_animal=") + ColocarAspas(id) + " and id_cliente is null", Rede(), true);
        AbreSql(*Animal, Rede(), Animal->Sql());
        AnimalScroll();
    }
    DbgAnimal->setFocus();
}

void TCadastroCliente::BtAnimalSaidaClick() {
    PnVincular->hide();
    // BtVincularClick queries again at each opening, so nothing is lost by closing the datasets
    // here.
    Animal->Close();
    PetConsulta->Close();
    DbgCliente->setFocus();
}

// ================================================================ pictures

QByteArray TCadastroCliente::ImagemJpeg(const QString &arquivo) {
    if (!QFileInfo::exists(arquivo)) return {};
    QImageReader leitor(arquivo);
    // The format is taken from the content and not from the extension, so a PNG file named .jpg is
    // still read. Whatever comes in is encoded again as JPEG; an unreadable file gives a null
    // image and so an empty result.
    leitor.setDecideFormatFromContent(true);
    return Jpeg(leitor.read());
}

// The picture reaches the table at once: the customer's by a statement of its own (the row's
// other columns stay as they are), the animal's through the animal save.
void TCadastroCliente::ColocarImagem(Imagem imagem, const QByteArray &jpeg) {
    if (imagem == Imagem::Animal) {
        if (!PetAnimal->Active()) return;
        // With no animal on the list a new one is started for the picture; an existing one is put
        // in edit, and a row already being edited is used as it is.
        if (PetAnimal->IsEmpty() && PetAnimal->State() != sql::DatasetState::Insert) PetAnimal->Append();
        else if (PetAnimal->State() == sql::DatasetState::Browse) PetAnimal->Edit();
        PetAnimal->FieldByName(QStringLiteral("foto"))->SetValue(jpeg.isEmpty() ? QVariant() : QVariant(jpeg));
        // The post runs every check of PetAnimalBeforePost, so a picture can be refused for
        // reasons unrelated to it: an animal started just above has no name yet and is stopped
        // there.
        PetAnimal->Post();
        return;
    }
    const QString recno = Recno();
    // Without a saved row there is nowhere to put the picture, and the call ends without a
    // message.
    if (recno.isEmpty()) return;
    const QString coluna = imagem == Imagem::Foto ? QStringLiteral("foto") : QStringLiteral("assinatura");
    if (!GravarImagemBanco(QStringLiteral("cliente"), coluna, recno, jpeg)) {
        MostrarMensagem(TextoUsuario(QStringLiteral(", não foi possível gravar a imagem do cliente [") +
                                     V(QStringLiteral("fantasia")) + "] !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        Abortar();
    }
    MostrarImagens();
}

void TCadastroCliente::CapturarFotoClick(Imagem imagem) {
    // The picture captured is the one on the clipboard; when the clipboard holds no image, nothing
    // changes.
    const QImage copiada = QGuiApplication::clipboard()->image();
    if (copiada.isNull()) return;
    ColocarImagem(imagem, Jpeg(copiada));
}

void TCadastroCliente::LimparImagemClick(Imagem imagem) {
    // A customer in edit is saved first because its picture is written directly by recno, which a
    // new customer does not have before the save. An animal needs no such step: its picture goes
    // into the row being edited and is saved with it.
    if (imagem != Imagem::Animal && Editando()) GravarClick();
    ColocarImagem(imagem, QByteArray());
}

void TCadastroCliente::AdicionarImagemClick(Imagem imagem) {
    const bool cliente = imagem != Imagem::Animal;
    if (cliente) {
        if (Editando()) GravarClick();
        // For a customer picture the register gets out of the way of the file dialog and comes
        // back maximized as soon as the dialog returns, before any early exit below.
        showMinimized();
    }
    const QString arquivo = EscolherImagem ? EscolherImagem() : QString();
    if (cliente) showMaximized();
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) return;
    const QByteArray jpeg = ImagemJpeg(arquivo);
    if (jpeg.isEmpty()) {
        MostrarMensagem(TextoUsuario(QStringLiteral(", não foi possível ler a imagem [") + arquivo + "] !!!"), TituloAtencao,
                        QStringLiteral("OK"));
        return;
    }
    // The picture also goes to the clipboard, replacing what was there, so the capture button can
    // then put the same picture somewhere else. This happens only once the file has been read
    // successfully.
    QGuiApplication::clipboard()->setImage(QImage::fromData(jpeg));
    ColocarImagem(imagem, jpeg);
}

// ================================================================ cloning

void TCadastroCliente::BtClienteClonarClick() {
    if (DatasetAtual() == Cliente && Editando()) GravarClick();
    if (Cliente->IsEmpty()) {
        DbgCliente->setFocus();
        return;
    }
    // The table is asked and not the list on screen, so a pending clone is found even when the
    // filter hides it or another station made it.
    auto pendente = [] {
        return !PrimeiroValor(QStringLiteral("select recno from cliente where fantasia=") + ColocarAspas(NomeClone) + " limit 0,1")
                    .isEmpty();
    };
    auto recusarPendente = [this] {
        MostrarMensagem(TextoUsuario(QStringLiteral(", Existe um Clone gerado pendente de alteração no nome Fantasia, só será "
                                                    "possível fazer outro clone depois que essa alteração for feita, procure "
                                                    "pelo Cliente de Nome Fantasia [CLONE ALTERE AQUI O NOME FANTASIA] e faça a "
                                                    "alteração então volte a tentar fazer novos clones !!!")),
                        TituloAtencao, QStringLiteral("OK"));
        Cliente->Locate(QStringLiteral("fantasia"), NomeClone);
        DbgCliente->setFocus();
    };
    if (pendente()) {
        recusarPendente();
        return;
    }
    if (!PerguntaAnexo(QStringLiteral(", deseja clonar este Cliente ?"))) return;
    {
        // Two stations cloning at once would make two clones of one name.
        TravaBanco trava(QStringLiteral("zvcliente"));
        // The lock lasts to the end of this block, covering the second check, the copy and the
        // date. It is gone before the list is reloaded and the success message waits for an
        // answer, so other stations are not held up by it.
        if (!trava.ObtidaOuAvisa(QStringLiteral("clonagem de cliente"))) Abortar();
        // The first check ran before the question, and another station may have cloned while it
        // was open. Only this one, made under the lock, settles the matter.
        if (pendente()) {
            recusarPendente();
            return;
        }
        // A commit whose reply was lost: the list below shows whether the clone landed.
        if (!ClonarRegistro(*Cliente, Rede(), QStringLiteral("cliente"), NomeClone, NomeClone, QString(), QString(),
                            QStringLiteral("update"), QStringLiteral("1")) &&
            !UltimaUnidadeIncerta()) {
            MostrarMensagem(TextoUsuario(QStringLiteral(", não foi possível clonar o cliente !!!")),
                            QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho, DbgCliente);
            Abortar();
        }
        // The copy carries the original's customer-since date, so it is replaced by today's, read
        // afresh from the server; 5 March 2024 is written as 2024-03-05. Finding the row by name
        // is enough because only one pending clone may exist.
        LeDataServidor(Rede());
        ExecutaSql(QStringLiteral("update cliente set clientedesde=") +
                       ColocarAspas((DataServidor.isValid() ? DataServidor : QDate::currentDate()).toString(QStringLiteral("yyyy-MM-dd"))) +
                       " where fantasia=" + ColocarAspas(NomeClone),
                   Rede(), true);
    }
    // The list now shows only the clone, ready to be renamed. The query is kept in m_sqlLista so
    // that the stored text of the list matches what is on screen.
    m_sqlLista = QStringLiteral("select * from cliente where fantasia=") + ColocarAspas(NomeClone);
    AbreSql(*Cliente, Rede(), m_sqlLista);
    LigarCampos();
    // This is the final proof of the cloning. When the outcome of the commit was uncertain, the
    // row being there or not decides between the success message and the error.
    if (Cliente->IsEmpty()) {
        MostrarMensagem(TextoUsuario(QStringLiteral(", não foi possível clonar o cliente !!!")), QStringLiteral("ERRO"),
                        QStringLiteral("ERRO"), Cor::Vermelho, DbgCliente);
        Abortar();
    }
    setWindowTitle(QString::number(Cliente->RecordCount()) + QStringLiteral(" Cliente(s)"));
    MostrarMensagem(TextoUsuario(QStringLiteral(", Clone Gerado com Sucesso !!!")), TituloAtencao, QStringLiteral("OK"));
    DbgCliente->setFocus();
}

}  // namespace zv
