/*
 * Binds this computer to a two-character workstation number, one row of maquinarede per number,
 * and prepares the tables that go with it. EscolherNumeroMaquina creates the form and Executar
 * loads the grid through AbrirLista and MontaIndice before running it modally. BtSigaClick does
 * the main work: it checks the choice, inserts the row, sets CodigoMaquina and the table names
 * derived from it, then stamps the shared tables. BtRecriarClick repeats the table building for
 * the focused row, and BtExcluirClick frees a number. Both closing paths end in FormClose, which
 * runs DefinirTabelasMaquina after CodigoMaquina may have changed.
 */
#include "core/numeroestacao.h"

#include "core/avisos.h"
#include "core/f3ajudasql.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/tabelastemporarias.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/esquema.h"
#include "core/estrutura.h"
#include "core/estruturamanutencao.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/tela.h"
#include "core/catalogoestrutura.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

// BtSigaClick walks this array in order and shows the position over a fixed "/47" in its notice,
// so adding or removing a table means changing that text too. Each table listed needs the columns
// recno and maquina, because the probe reads the first and the update writes the second.
const char *const Carimbo[] = {
    "transito", "hstconta", "movihst", "oshst", "bens", "bensdet", "dethst", "produtos", "matphst", "prochst",
    "email", "concluid", "andamhs", "atendcli", "producao", "prodhst", "lembrete", "lembreteHst", "posvenda",
    "cozinha", "radiog", "radioghst", "fotorad", "fotoradhst", "radiogdt", "radiogdthst", "prodthst", "moviment",
    "movdet", "sindicatoprocesso", "virelreceita", "grademovimento", "vendadet", "osdet", "os", "recpag", "andamat",
    "sindicatodocumento", "venda", "danfe", "serie", "seriecp", "serievn", "ittrans", "matprima", "processo",
    "osdethst"};

// "+" puts the notice up or replaces its text, and FecharAviso sends "x" to take it down. The
// answer in r is not used, as these notices ask nothing.
void Aviso(const QString &texto) {
    QString r;
    PerguntarAviso(texto, QString(), QStringLiteral("+"), Cor::Branco, Cor::Preto, 0, nullptr, 0, r);
}
void FecharAviso() {
    QString r;
    PerguntarAviso(QString(), QString(), QStringLiteral("x"), 0, 0, 0, nullptr, 0, r);
}


// Even record numbers light yellow, read-only columns silver, the focused cell yellow.
class DelegadoMaquinas : public sql::DatasetDelegate {
public:
    using sql::DatasetDelegate::DatasetDelegate;
    // Chooses the background first and then lets the base class draw the text over it. The
    // read-only test comes before the row test, so silver wins on even records, and focus
    // overrides both. Row indexes start at 0: index 3 is record 4 and turns light yellow, while
    // index 2 keeps the normal background unless its column is read-only.
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        const auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        QColor fundo;
        if (modelo && modelo->fieldAt(indice.column()) && modelo->fieldAt(indice.column())->ReadOnly())
            fundo = QColor(192, 192, 192);
        else if ((indice.row() + 1) % 2 == 0)
            fundo = QColor(255, 255, 170);
        if (opcao.state & QStyle::State_HasFocus) fundo = Qt::yellow;
        if (fundo.isValid()) p->fillRect(opcao.rect, fundo);
        QStyleOptionViewItem o(opcao);
        o.palette.setColor(QPalette::Text, Qt::black);
        o.palette.setColor(QPalette::HighlightedText, Qt::black);
        // Without the selected state the base class does not paint its highlight over the colour
        // just filled in; black is set for both text roles so the text stays readable either way.
        o.state &= ~QStyle::State_Selected;
        sql::DatasetDelegate::paint(p, o, indice);
    }
};

}  // namespace

// Gives callers a copy of the same list BtSigaClick stamps, so the two cannot drift apart.
QStringList TabelasCarimboMaquina() {
    QStringList r;
    for (const char *t : Carimbo) r.append(QString::fromLatin1(t));
    return r;
}

// Builds the widgets, binds the grid to the still closed dataset and connects the buttons. No
// query runs here; rows arrive with AbrirLista.
TFrmEscolherMaquina::TFrmEscolherMaquina(QWidget *parent)
    : ui::ZvForm(parent, Qt::WindowStaysOnTopHint), Maquinarede(std::make_unique<sql::Dataset>()) {
    setObjectName(QStringLiteral("FrmEscolherMaquina"));
    setWindowTitle(QStringLiteral("Escolher Máquina"));
    setAttribute(Qt::WA_DeleteOnClose);

    const auto botao = [this](const QString &texto, const char *nome, QStyle::StandardPixmap figura) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setIcon(style()->standardIcon(figura));
        return b;
    };
    BtSiga = botao(QStringLiteral("&Siga"), "BtSiga", QStyle::SP_ArrowRight);
    BtGravar = botao(QStringLiteral("&Salvar"), "BtGravar", QStyle::SP_DialogSaveButton);
    BtCancelar = botao(QStringLiteral("Cance&Lar"), "BtCancelar", QStyle::SP_DialogCancelButton);
    BtExcluir = botao(QStringLiteral("&Excluir"), "BtExcluir", QStyle::SP_TrashIcon);
    BtSaida = botao(QStringLiteral("Sair (esc)"), "BtSaida", QStyle::SP_DialogCloseButton);
    BtRecriar = botao(QStringLiteral("Criar tabelas temporárias para máquina em foco"), "BtRecriar",
                      QStyle::SP_ArrowRight);

    CbLetra = new QComboBox(this);
    CbLetra->setObjectName(QStringLiteral("CbLetra"));
    // The blank entry at index 0 stands for "nothing chosen": BtSigaClick tests for it, and
    // DbgGeralDblClick falls back to it when a stored number has no match.
    CbLetra->addItem(QString());
    for (char c = 'a'; c <= 'z'; ++c) CbLetra->addItem(QString(QLatin1Char(c)));
    CbNumero = new QComboBox(this);
    CbNumero->setObjectName(QStringLiteral("CbNumero"));
    CbNumero->addItem(QString());
    for (char c = '0'; c <= '9'; ++c) CbNumero->addItem(QString(QLatin1Char(c)));

    LbSerial = new QLabel(QStringLiteral("Serial deste micro"), this);
    LbSerial->setObjectName(QStringLiteral("LbSerial"));
    LbMaquina = new QLabel(QStringLiteral("Máquinas ativadas"), this);
    LbMaquina->setObjectName(QStringLiteral("LbMaquina"));
    for (QLabel *l : {LbSerial, LbMaquina}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
    }

    DbgGeral = new QTableView(this);
    DbgGeral->setObjectName(QStringLiteral("DbgGeral"));
    DbgGeral->setToolTip(QStringLiteral("Duplo click para escolher"));
    // The model returned here translates between grid columns and dataset fields, which the title
    // click, the F3 key and MontaIndice depend on. The delegate has the grid as parent and is
    // destroyed with it.
    m_modelo = sql::LigarGrade(DbgGeral, Maquinarede.get(), new DelegadoMaquinas(DbgGeral));
    DbgGeral->verticalHeader()->hide();

    auto *caixa = new QVBoxLayout(this);
    auto *escolha = new QHBoxLayout;
    escolha->addWidget(CbLetra);
    escolha->addWidget(CbNumero);
    escolha->addWidget(BtSiga);
    escolha->addStretch();
    caixa->addWidget(LbSerial);
    caixa->addLayout(escolha);
    caixa->addWidget(LbMaquina);
    caixa->addWidget(DbgGeral, 1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BtGravar, BtCancelar, BtExcluir, BtRecriar, BtSaida}) botoes->addWidget(b);
    caixa->addLayout(botoes);
    resize(720, 420);

    // Wraps a handler so that an EAbort ends just that action. Qt does not support exceptions
    // leaving a slot, so a handler that can abort must be connected through this wrapper or catch
    // the exception itself.
    const auto seguro = [](auto fn) {
        return [fn] {
            try {
                fn();
            } catch (const EAbort &) {
            }
        };
    };
    connect(BtSiga, &QPushButton::clicked, this, seguro([this] { BtSigaClick(); }));
    connect(BtGravar, &QPushButton::clicked, this, seguro([this] { BtGravarClick(); }));
    connect(BtCancelar, &QPushButton::clicked, this, seguro([this] { BtCancelarClick(); }));
    connect(BtExcluir, &QPushButton::clicked, this, seguro([this] { BtExcluirClick(); }));
    connect(BtRecriar, &QPushButton::clicked, this, seguro([this] { BtRecriarClick(); }));
    connect(BtSaida, &QPushButton::clicked, this, [this] { BtSaidaClick(); });
    connect(DbgGeral, &QTableView::doubleClicked, this, seguro([this] { DbgGeralDblClick(); }));
    connect(DbgGeral->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { DbgGeralTitleClick(coluna); });

    // Comes last because it writes to LbSerial and adjusts the finished form.
    FormCreate();
}

// Covers a form destroyed without a close event; m_fechou keeps FormClose from running a second
// time after a normal close.
TFrmEscolherMaquina::~TFrmEscolherMaquina() {
    if (!m_fechou) FormClose();
}

void TFrmEscolherMaquina::FormCreate() {
    if (MensageiroAtivo) TrazerFormularioNome(QStringLiteral("BrisolUsuario"), Qt::WindowMinimized, false);
    LbSerial->setText(QStringLiteral("Serial deste micro = ") + IdentificadorMaquina);
    AjustarResolucao(this);
}

// The label does not follow the dataset by itself, so this has to be called after the rows are
// reloaded or one is deleted.
void TFrmEscolherMaquina::AtualizarContagem() {
    LbMaquina->setText(QStringLiteral("Máquinas ativadas = ") + QString::number(Maquinarede->RecordCount()));
}

// Sets the title even without a database, then stops there if ZvDb is null. With a database it
// makes sure the table exists before MontaIndice selects from it.
void TFrmEscolherMaquina::AbrirLista(const QString &numero) {
    setWindowTitle(numero.isEmpty() ? QStringLiteral(" Definir número da máquina [ Nenhum número atualmente ]")
                                    : QStringLiteral(" Definir número da máquina.  [ Atualmente = ") + numero + " ]");
    if (!ZvDb) return;
    // The presence of the column recno stands for the whole table being there; when it is missing,
    // the catalogue creates maquinarede first.
    if (!ExisteFieldMySql(ZvDb->Rede, QStringLiteral("maquinarede"), QStringLiteral("recno")))
        ChamarCatalogo(CatalogoEstrutura().criaMaquinaRede);
    MontaIndice(QStringLiteral("maquina"));
    DbgGeral->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: #FF8000; }"));
}

// The form has WA_DeleteOnClose, so nothing may touch its members after exec() returns.
void TFrmEscolherMaquina::Executar(const QString &numero) {
    AbrirLista(numero);
    exec();
}

// Reloads the list in the order of one column and lays the columns out again. The name is joined
// to the SQL unquoted, hence the check against the dataset's fields; "maquina" is accepted by
// itself because on the first call the dataset is not open yet and may have no fields. Any other
// unknown name leaves the grid as it was.
void TFrmEscolherMaquina::MontaIndice(const QString &campo) {
    // The order comes from a column of the grid: a plain name only.
    const QString ordem = Maquinarede->FindField(campo) || campo == QLatin1String("maquina") ? campo : QString();
    if (ordem.isEmpty() || !Rede()) return;
    AbreSql(*Maquinarede, Rede(), QStringLiteral("select * from maquinarede order by ") + ordem);
    struct Coluna {
        const char *nome, *rotulo;
        int largura;
        bool leitura;
    };
    const Coluna colunas[] = {{"maquina", "Máquina", 8, true},   {"numeroserie", "numeroserie", 40, true},
                              {"Empresa", "Empresa [F3]", 15, false}, {"data", "Data", 10, true},
                              {"operador", "Usuário", 20, true}};
    // Advances only for fields that are found, so a missing column leaves no gap: without Empresa,
    // data takes position 2 and operador 3.
    int indice = 0;
    for (const Coluna &c : colunas) {
        if (sql::Field *f = Maquinarede->FindField(QString::fromLatin1(c.nome))) {
            f->SetIndex(indice++);
            f->SetDisplayLabel(QString::fromUtf8(c.rotulo));
            f->SetDisplayWidth(c.largura);
            f->SetReadOnly(c.leitura);
            if (qstrcmp(c.nome, "maquina") == 0) f->SetAlignment(Qt::AlignCenter);
            if (qstrcmp(c.nome, "data") == 0) f->SetDisplayFormat(QStringLiteral("dd/mm/yy"));
        }
    }
    // The key stays in the dataset but out of the user's view.
    if (sql::Field *f = Maquinarede->FindField(QStringLiteral("recno"))) f->SetVisible(false);
    // Marks the column that gives the order; a negative result means the field has no column in
    // the grid.
    const int coluna = m_modelo->columnOf(campo);
    if (coluna >= 0) DbgGeral->selectColumn(coluna);
    AtualizarContagem();
}

// Clicking a title sorts by that column, through the same name check in MontaIndice.
void TFrmEscolherMaquina::DbgGeralTitleClick(int coluna) {
    if (sql::Field *f = m_modelo->fieldAt(coluna)) MontaIndice(f->FieldName());
}

// Enter acts as the Siga button and is not passed on to the base class. The call goes straight to
// the handler, past the wrapper made in the constructor, so EAbort has to be caught here. F3
// counts only while the grid has the focus.
void TFrmEscolherMaquina::keyPressEvent(QKeyEvent *evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        try {
            BtSigaClick();
        } catch (const EAbort &) {
        }
        return;
    }
    if (evento->key() == Qt::Key_F3 && ControleEmFoco() == DbgGeral) {
        DbgGeralKeyDown(Qt::Key_F3);
        return;
    }
    ui::ZvForm::keyPressEvent(evento);
}

// Opens the company lookup for the focused cell, and does nothing unless that cell is in the
// Empresa column of an open list with rows. The row enters edit mode before the lookup receives
// the field and is posted straight after, so this path needs no click on Salvar.
void TFrmEscolherMaquina::DbgGeralKeyDown(int tecla) {
    if (tecla != Qt::Key_F3 || !Maquinarede->Active() || Maquinarede->IsEmpty()) return;
    sql::Field *campo = m_modelo->fieldAt(DbgGeral->currentIndex().column());
    if (!campo || campo->FieldName().compare(QLatin1String("Empresa"), Qt::CaseInsensitive) != 0) return;
    Maquinarede->Edit();
    QString resultado;
    AbrirF3Sql(QStringLiteral("empresa"), QStringLiteral("rede"), QStringLiteral("Descricao"), QString(), QString(),
               QStringLiteral("Empresas do Grupo"), 0, 0, 0, 0, campo, QStringLiteral("Descricao"), QString(), nullptr,
               QString(), false, QString(), QString(), QString(), 0, resultado);
    Maquinarede->Post();
}

// Splits the stored number into the two combos and then goes through the same checks as a choice
// made by hand. For "b7" the letter lands on index 2 and the digit on index 8, as index 0 is blank
// in both. A part that is not found gives -1, which qMax turns into the blank entry.
void TFrmEscolherMaquina::DbgGeralDblClick() {
    const QString maquina = Maquinarede->Active() && !Maquinarede->IsEmpty()
                                ? Maquinarede->FieldByName(QStringLiteral("maquina"))->AsString()
                                : QString();
    if (maquina.isEmpty()) return;
    CbLetra->setCurrentIndex(qMax(0, CbLetra->findText(maquina.left(1).toLower())));
    CbNumero->setCurrentIndex(qMax(0, CbNumero->findText(maquina.mid(1, 1))));
    BtSigaClick();
}

// Edit comes first so that Post finds the row in edit mode even when the user changed nothing.
void TFrmEscolherMaquina::BtGravarClick() {
    if (!Maquinarede->Active() || Maquinarede->IsEmpty()) return;
    Maquinarede->Edit();
    Maquinarede->Post();
}

void TFrmEscolherMaquina::BtCancelarClick() {
    if (Maquinarede->Active()) Maquinarede->Cancel();
}

void TFrmEscolherMaquina::BtSaidaClick() { close(); }

// Empty unless someone assigns it, so BtSigaClick tests it before the call. It runs between the
// checks and the insert, which is the gap where another station can take the number.
std::function<void(const QString &)> GanchoEscolhaMaquina;

namespace {

// The first number after the one given (a0 .. z9, then from a0 again) that no row holds; empty
// when every number is taken or the table cannot be read.
QString ProximaMaquinaLivre(ConexaoBanco *rede, const QString &depois) {
    // Stored numbers are read in lower case because the candidates below are built in lower case.
    QSqlQuery q;
    if (!AbreSql(q, rede, QStringLiteral("select lower(maquina) from maquinarede"))) return {};
    QSet<QString> usadas;
    while (q.next()) usadas.insert(q.value(0).toString());
    // Turns the number into a position from 0 to 259: a0 is 0, b7 is 1 * 10 + 7 = 17 and z9 is
    // 259. The argument must already be a lower-case letter followed by a digit, since both
    // characters are read without a check.
    const int inicio = (depois.at(0).unicode() - 'a') * 10 + (depois.at(1).unicode() - '0');
    // Tries the 259 other numbers once each and never the starting one. After z9 the remainder
    // brings the search back to a0: (259 + 1) % 260 = 0.
    for (int i = 1; i < 260; ++i) {
        const int n = (inicio + i) % 260;
        const QString codigo = QChar(char16_t(u'a' + n / 10)) + QString::number(n % 10);
        if (!usadas.contains(codigo)) return codigo;
    }
    return {};
}

}  // namespace

// Registers the chosen number and makes this computer use it. The checks come first and change
// nothing; after the insert the order matters, since the global code and table names must be set
// before the configuration and structure steps that work with them.
void TFrmEscolherMaquina::BtSigaClick() {
    // No return follows the calls to recusa, so stopping at a refusal depends on the message
    // raising EAbort, which the click wrapper and keyPressEvent swallow.
    const auto recusa = [](const QString &texto, QWidget *focar) {
        MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, focar);
    };
    if (CbLetra->currentText().isEmpty()) recusa(QStringLiteral(", defina primeiro a letra da máquina !!!"), CbLetra);
    if (CbNumero->currentText().isEmpty())
        recusa(QStringLiteral(", defina primeiro o número da máquina !!!"), CbNumero);
    QString maquina = CbLetra->currentText().toLower() + CbNumero->currentText();
    // The number names tables: only a letter and a digit go on.
    if (!CodigoMaquinaValido(maquina)) recusa(QStringLiteral(", defina primeiro a letra da máquina !!!"), CbLetra);
    if (!ZvDb) return;
    ConexaoBanco *rede = &ZvDb->Rede;

    {
        // First check: the number must not be registered yet. The message tells apart a number
        // held by another serial and one already held by this computer.
        QSqlQuery q;
        if (AbreSql(q, rede,
                    QStringLiteral("select recno,numeroserie,maquina from maquinarede where maquina=") +
                        ColocarAspas(maquina)) &&
            q.next()) {
            // The serial is copied before finish() because the query's values are gone afterwards;
            // finishing frees the result while the message waits for the user.
            const QString serial = q.value(1).toString();
            q.finish();
            if (serial != IdentificadorMaquina)
                recusa(QStringLiteral(", essa máquina [") + maquina + "] já está sendo utilizada " + "pelo serial [" +
                           serial + "] impossível reutilizar !!!",
                       CbLetra);
            recusa(QStringLiteral(", [") + maquina + "] já está definida para seu uso !!!", CbLetra);
        }
    }
    {
        // Second check: a serial holds one number at a time, so changing it means deleting the old
        // row first.
        QSqlQuery q;
        if (AbreSql(q, rede,
                    QStringLiteral("select recno,numeroserie,maquina from maquinarede where numeroserie=") +
                        ColocarAspas(IdentificadorMaquina)) &&
            q.next()) {
            const QString dela = q.value(2).toString();
            q.finish();
            recusa(QStringLiteral(", o serial desse micro já está ") + "utilizando a máquina [" + dela +
                       "] se quer trocar será necessário excluir primeiro para utilizar outra máquina !!!",
                   CbLetra);
        }
    }
    // Has to come before the insert, which takes the row's date from DataServidorTexto.
    LeDataServidor(rede);
    if (GanchoEscolhaMaquina) GanchoEscolhaMaquina(maquina);
    // The unique key on the number decides between two stations choosing at once: the one whose
    // insert fails takes the next free number.
    for (;;) {
        // Each pass tries one number and leaves the loop once a row is stored. If b7 was taken
        // after the checks, the insert fails, and b8 is tried next when it is free.
        if (ExecutaSql(QStringLiteral("insert into maquinarede (data, numeroserie, empresa, maquina, operador) VALUES (") +
                           FormatarDataSql(DataServidorTexto) + ", " + ColocarAspas(IdentificadorMaquina) + ", " +
                           ColocarAspas(EmpresaAtual) + ", " + ColocarAspas(maquina) + ", " +
                           ColocarAspas(ApelidoUsuario) + ")",
                       rede))
            break;
        const QString livre = ProximaMaquinaLivre(rede, maquina);
        // Tells a lost race from another failure. When no row holds the number, the insert failed
        // for some other reason, and trying further numbers could go on without end, so the user
        // gets the error and nothing else is changed.
        if (livre.isEmpty() ||
            RetornaValorSql(QStringLiteral("select count(*) from maquinarede where maquina=") + ColocarAspas(maquina),
                            rede) == QLatin1String("0")) {
            MostrarMensagem(ApelidoUsuario + ", não foi possível gravar a máquina [" + maquina + "] !!!",
                            QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho, CbLetra);
            return;
        }
        // From here on maquina may differ from what the combos show, so the steps below must use
        // the variable.
        maquina = livre;
    }

    // The list is closed and the form hidden before the long steps; it is really closed at the
    // end.
    Maquinarede->Close();
    hide();
    CodigoMaquina = maquina;

    // Dropped and created again, so maq never carries over rows from an earlier number.
    ExecutaSqlLocal(QStringLiteral("drop table if exists maq"));
    ChamarCatalogo(CatalogoEstrutura().criaMaq);
    // The number becomes the suffix: b7 gives configgrlb7, cfgrlblobb7 and marcab7. These names
    // must be in place before the check and the update below.
    TabelaConfigGrl = QStringLiteral("configgrl") + maquina;
    TabelaCfGrlBlob = QStringLiteral("cfgrlblob") + maquina;
    TabelaMarca = QStringLiteral("marca") + maquina;
    // One column stands for the whole configuration table; if it is missing, the table is built
    // before numerocaixa is written to it.
    if (!ExisteFieldMySql(ZvDb->Local, TabelaConfigGrl, QStringLiteral("enviarcaixapapel"))) {
        Aviso(QStringLiteral("Criando estrutura da configuração..."));
        ZvDb->CriaConfigMaq();
    }
    ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigGrl + " set numerocaixa=" + ColocarAspas(maquina));

    Aviso(QStringLiteral("Aguarde um instante - 01/49"));
    VerificaConfigMaquina();

    // Counts from 00 to 46, one step per table, whether or not the table exists.
    int posicao = 0;
    for (const char *t : Carimbo) {
        const QString tabela = QString::fromLatin1(t);
        Aviso(QStringLiteral("Não Interrompa - ") + QString::number(posicao++).rightJustified(2, u'0') + "/47");
        // Lets the notice repaint, since the loop otherwise keeps the interface thread busy.
        ui::ProcessarMensagens();
        // Tables this database does not have are skipped. The where clause limits the stamp to
        // rows with no machine, so rows of other stations keep theirs.
        if (ExisteArquivoMySql(*rede, QStringLiteral("select recno from ") + tabela + " limit 1"))
            ExecutaSql(QStringLiteral("update ") + tabela + " set maquina=" + ColocarAspas(maquina) +
                           " where maquina is null or maquina=''",
                       rede);
    }

    EstruturaTabelas(ZvDb->Rede.NomeBanco, QString(), QStringLiteral("maq"), QString(), 24);
    EstruturaTabelas(ZvDb->Tmp.NomeBanco, QString(), QStringLiteral("tmp"), QString(), 80);
    EstruturaTabelas(QString(), QString(), QString(), QString(), 80);
    // Takes down the notice, then close() leads through closeEvent to FormClose, which now works
    // with the new CodigoMaquina.
    FecharAviso();
    close();
}

// Deletes the focused registration and the tables of its number. As in BtSigaClick, the two
// refusals have no return and count on the message raising EAbort.
void TFrmEscolherMaquina::BtExcluirClick() {
    if (!Maquinarede->Active() || Maquinarede->IsEmpty())
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não existem dados para excluir !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, DbgGeral);
    // A supervisor may delete any row, other users just those whose operador is their own name;
    // both sides are compared in upper case.
    if (TipoUsuarioAtual.toUpper() != QLatin1String("SUPERVISOR") &&
        Maquinarede->FieldByName(QStringLiteral("operador"))->AsString().toUpper() !=
            ConverterMaiusculas(ApelidoUsuario))
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", você só tem direito a excluir máquinas com ") +
                            "seu nome de usuário. Apenas o Supervisor tem esse direito.",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Amarelo, DbgGeral);
    const QString maquina = Maquinarede->FieldByName(QStringLiteral("maquina"))->AsString();
    if (MostrarMensagem(ApelidoUsuario + QStringLiteral(", deseja excluir a máquina [") + maquina + "] ?",
                        QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) == QLatin1String("SIM")) {
        // The number suffixes table names: a stored value that is not a number drops nothing.
        if (CodigoMaquinaValido(maquina.toLower())) ApagarTabelasTemporarias(QString(), maquina.toLower());
        // The row goes after the tables, so the number stays reserved until they have been
        // dropped.
        Maquinarede->Delete();
        AtualizarContagem();
    }
    FocarCampo(DbgGeral, QStringLiteral("N"));
}

// Rebuilds the tables for the row in focus, which need not be this computer's own. With no row the
// number is empty, and CodigoMaquinaValido stops the work after the question.
void TFrmEscolherMaquina::BtRecriarClick() {
    const QString maquina = Maquinarede->Active() && !Maquinarede->IsEmpty()
                                ? Maquinarede->FieldByName(QStringLiteral("maquina"))->AsString().toLower()
                                : QString();
    if (MostrarMensagem(ApelidoUsuario + QStringLiteral(", deseja recriar todos os arquivos ") +
                            "temporários para a máquina [" + maquina + "] ?",
                        QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) != QLatin1String("SIM") ||
        !CodigoMaquinaValido(maquina) || !ZvDb) {
        FocarCampo(DbgGeral, QStringLiteral("N"));
        return;
    }
    // Must precede DefinirTabelasMaquina, so that TabelaConfigGrl and TabelaCfGrlBlob are settled
    // before the checks below read them.
    CodigoMaquina = maquina;
    Aviso(QStringLiteral("Definindo nome dos arquivos..."));
    DefinirTabelasMaquina();
    MostrarAlerta(QStringLiteral("Criando arquivos da máquina local [") + maquina + "]", 20);
    // numerocaixa is written only when the configuration was just created; an existing one keeps
    // its value, unlike in BtSigaClick.
    if (!ExisteFieldMySql(ZvDb->Local, TabelaConfigGrl, QStringLiteral("enviarcaixapapel"))) {
        Aviso(QStringLiteral("Criando estrutura da configuração..."));
        ZvDb->CriaConfigMaq();
        FecharAviso();
        ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigGrl + " set numerocaixa=" + ColocarAspas(maquina));
    }
    if (!ExisteFieldMySql(ZvDb->Local, TabelaCfGrlBlob, QStringLiteral("recno"))) ZvDb->CriaMaqCfGrlBlob();
    EstruturaTabelas(ZvDb->Rede.NomeBanco, QString(), QStringLiteral("maq"), QString(), 24);
    MostrarAlerta(QStringLiteral("Criando arquivos temporários [") + maquina + "]", 20);
    EstruturaTabelas(ZvDb->Rede.NomeBanco, QString(), QStringLiteral("tmp"), QString(), 80);
    EstruturaTabelas(QString(), QString(), QString(), QString(), 80);
    // An empty text takes the alert down; the notice opened by Aviso is separate and needs
    // FecharAviso.
    MostrarAlerta(QString(), 0);
    FecharAviso();
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", todos os arquivos para máquina [") + maquina +
                        "] foram criados !!!",
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Verde, DbgGeral);
}

// The flag is set first, so that neither closeEvent nor the destructor comes here twice.
void TFrmEscolherMaquina::FormClose() {
    m_fechou = true;
    Maquinarede->Close();
    DefinirTabelasMaquina();
}

void TFrmEscolherMaquina::closeEvent(QCloseEvent *evento) {
    if (!m_fechou) FormClose();
    ui::ZvForm::closeEvent(evento);
}

// The form has no parent and is not deleted here: WA_DeleteOnClose takes care of that, so the
// pointer must not be used after Executar.
void EscolherNumeroMaquina(const QString &numeroAtual) {
    auto *janela = new TFrmEscolherMaquina;
    janela->Executar(numeroAtual);
}

}  // namespace zv
