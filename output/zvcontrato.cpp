/*
 * Prints one of four contract models for a customer. AtivarContrato loads the customer and opens
 * the form; the chosen list item decides the model, and model 4 also needs a sale number.
 * BtSigaClick checks that what the model needs exists, opens the datasets the report reads in
 * DbFrp, and Mostrar runs the template with the logo. Models 1 to 3 take their clauses from
 * configsumavia, while model 4 adds the sale's items and its receivables. The datasets stay open
 * until the report has returned, and GerenciarDbFrp is called before and after.
 */
#include "output/zvcontrato.h"

#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "output/escolherimpressora.h"
#include "output/preimprimefast.h"
#include "platform/ui/censo.h"
#include "platform/sql/dataset.h"
#include "platform/sql/entradatipada.h"
#include "platform/sql/field.h"

#include <QtGui/QImage>

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

// First row of a statement on the shared database, by column name (lower case); empty
// when there is none.
QHash<QString, QString> Linha(const QString &sql) {
    QSqlQuery q;
    QHash<QString, QString> linha;
    // A failed statement and a result without rows look the same to the caller: an empty hash,
    // from which value() gives blank strings.
    if (!AbreSql(q, nullptr, sql) || !q.next()) return linha;
    const QSqlRecord r = q.record();
    // Keys are lower-cased because hash lookups are case-sensitive. Contrato1nome is found as
    // "contrato1nome", so callers must ask in lower case.
    for (int i = 0; i < r.count(); ++i) linha.insert(r.fieldName(i).toLower(), q.value(i).toString());
    return linha;
}

}  // namespace

// Maps the model number to its template file; numbers outside 1 to 4 give an empty name.
QString TZelvarContrato::ModeloContrato(int modelo) {
    switch (modelo) {
    case 1: return QStringLiteral("contratocab1-20012023.fr3");
    case 2: return QStringLiteral("contrato2-20012023.fr3");
    case 3: return QStringLiteral("contrato3-17012017.fr3");
    case 4: return QStringLiteral("contrato4-17022017.fr3");
    default: return {};
    }
}

TZelvarContrato::TZelvarContrato(QWidget *parent)
    : ZvForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("ZelvarContrato"));
    setWindowTitle(QStringLiteral("Impressão de Contrato"));
    setAttribute(Qt::WA_DeleteOnClose);

    PnContrato = new QFrame(this);
    PnContrato->setObjectName(QStringLiteral("PnContrato"));
    LbTitulo = new QLabel(QStringLiteral("Escolha o Contrato"), PnContrato);
    LbTitulo->setObjectName(QStringLiteral("LbTitulo"));
    CbTipoListagem = new QComboBox(PnContrato);
    CbTipoListagem->setObjectName(QStringLiteral("CbTipoListagem"));
    CbTipoListagem->setMinimumWidth(300);
    LbTituloDoc = new QLabel(QStringLiteral("Documento "), PnContrato);
    LbTituloDoc->setObjectName(QStringLiteral("LbTituloDoc"));
    DocumentoNumero = new QLineEdit(PnContrato);
    DocumentoNumero->setObjectName(QStringLiteral("DocumentoNumero"));
    DocumentoNumero->setToolTip(QStringLiteral("Último documento"));
    sql::DefinirTipo(DocumentoNumero, sql::TipoEntrada::Texto(20));
    // The sale whose contract is printed: a parameter of the print, kept nowhere.
    ui::NaoSaoDados(DocumentoNumero);
    // textEdited fires for typing but not for setText, so changing the text here does not call the
    // handler again. The cursor is saved and restored because setText moves it to the end, which
    // would disturb typing in the middle.
    connect(DocumentoNumero, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int cursor = DocumentoNumero->cursorPosition();
        DocumentoNumero->setText(t.toUpper());
        DocumentoNumero->setCursorPosition(cursor);
    });
    BtDefineImpressora = new QPushButton(QStringLiteral("Setup"), PnContrato);
    BtDefineImpressora->setObjectName(QStringLiteral("BtDefineImpressora"));
    BtDefineImpressora->setToolTip(QStringLiteral("Escolher Impressora"));
    BtSiga = new QPushButton(QStringLiteral("Siga"), PnContrato);
    BtSiga->setObjectName(QStringLiteral("BtSiga"));
    BtSiga->setToolTip(QStringLiteral("Executar"));
    BtSaida = new QPushButton(QStringLiteral("Esc"), PnContrato);
    BtSaida->setObjectName(QStringLiteral("BtSaida"));
    BtSaida->setToolTip(QStringLiteral("Saída ( Esc )"));

    auto *documento = new QHBoxLayout;
    documento->addWidget(LbTituloDoc);
    documento->addWidget(DocumentoNumero, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BtDefineImpressora);
    botoes->addStretch();
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSaida);
    auto *l = new QVBoxLayout(PnContrato);
    l->addWidget(LbTitulo);
    l->addWidget(CbTipoListagem);
    l->addLayout(documento);
    l->addLayout(botoes);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PnContrato);
    // The document row belongs to model 4. It starts hidden because the list opens on the first
    // item, and CbTipoListagemClick shows it when needed.
    LbTituloDoc->hide();
    DocumentoNumero->hide();

    const QHash<QString, QString> nomes =
        Linha(QStringLiteral("select Contrato1nome,Contrato2nome,Contrato3nome, Contrato4nome from configsumavia limit 0,1"));
    // The items read like " 2 - name". The "2 -" part is more than decoration: CbTipoListagemClick
    // and BtSigaClick recognise the model by it, so changing this format means changing both
    // searches.
    for (int n = 1; n <= 4; ++n) {
        const QString nome = nomes.value(QStringLiteral("contrato%1nome").arg(n));
        CbTipoListagem->addItem(QStringLiteral(" %1 - ").arg(n) +
                                EscolherPrimeiroPreenchido(nome, QStringLiteral(" configure nome"), {}, {}));
    }
    CbTipoListagem->setCurrentIndex(0);

    // activated is sent for a choice made by the user, not for setCurrentIndex, so filling the
    // list runs no query on venda.
    connect(CbTipoListagem, &QComboBox::activated, this, &TZelvarContrato::CbTipoListagemClick);
    connect(BtSiga, &QPushButton::clicked, this, &TZelvarContrato::BtSigaClick);
    connect(BtDefineImpressora, &QPushButton::clicked, this, &TZelvarContrato::BtDefineImpressoraClick);
    connect(BtSaida, &QPushButton::clicked, this, &TZelvarContrato::BtSaidaClick);
    AjustarResolucao(this);
}

void TZelvarContrato::showEvent(QShowEvent *evento) {
    ZvForm::showEvent(evento);
    CbTipoListagem->setFocus();
}

// Reads the customer before the window opens, since later steps work from the three fields set
// here. An unknown recno leaves them blank. With mostrar false the form is filled and sized but
// not shown.
void TZelvarContrato::AtivarContrato(const QString &recno, bool mostrar) {
    const QHash<QString, QString> cliente =
        Linha(QStringLiteral("select cgc,fantasia,empresa from  cliente where recno=") + ColocarAspas(recno));
    Cgc = cliente.value(QStringLiteral("cgc"));
    Empresa = cliente.value(QStringLiteral("empresa"));
    Fantasia = cliente.value(QStringLiteral("fantasia"));
    PnContrato->adjustSize();
    // Sized to the panel as it is now, with the document row hidden, plus 30 pixels of height.
    resize(PnContrato->width(), PnContrato->height() + 30);
    if (mostrar) exec();
}

// Decides by the presence of a digit: "12.345" gives "CGC" at its first character, while a blank
// field or one holding just letters gives "CPF". The result goes to the report in Mostrar.
QString TZelvarContrato::TipoPessoa() const {
    for (QChar c : Cgc)
        if (c.isDigit()) return QStringLiteral("CGC");
    return QStringLiteral("CPF");
}

// Choosing model 4 fills in the customer's highest sale number, replacing what was typed before.
// Without a sale, the field stays blank. The other models hide the row and run no query.
void TZelvarContrato::CbTipoListagemClick() {
    const bool documento = CbTipoListagem->currentText().contains(QLatin1String("4 -"));
    LbTituloDoc->setVisible(documento);
    DocumentoNumero->setVisible(documento);
    if (!documento) return;
    DocumentoNumero->clear();
    DocumentoNumero->setText(Linha(QStringLiteral("select empresa, cliente, numero from venda where  cliente=") +
                                   ColocarAspas(Fantasia) + QStringLiteral(" order by numero desc limit 1"))
                                 .value(QStringLiteral("numero")));
}

void TZelvarContrato::BtSigaClick() {
    const QString item = CbTipoListagem->currentText();
    int modelo = 0;
    // Stops at the first number whose mark occurs in the item, so " 3 - name" gives 3. Without a
    // match, modelo stays 0 and the click does nothing.
    for (int n = 1; n <= 4 && !modelo; ++n)
        if (item.contains(QStringLiteral("%1 -").arg(n))) modelo = n;
    if (!modelo) return;

    QString empresaVenda, numero;
    if (modelo < 4) {
        // The column name is built in lower case so that it also serves as the key in the hash
        // Linha returns.
        const QString coluna = QStringLiteral("modelocontrato%1").arg(modelo);
        const QString clausulas =
            Linha(QStringLiteral("select ") + coluna + QStringLiteral(" from configsumavia limit 0,1")).value(coluna);
        // Blank clauses, a missing row and a failed query all end here, before DbFrp is touched.
        if (clausulas.trimmed().isEmpty()) {
            // No screen of this edition edits the clauses: the refusal says where they are kept.
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", defina primeiro as cláusulas do ") +
                                QStringLiteral("contrato modelo %1 !!! Nenhuma tela desta edição as define: elas são "
                                               "gravadas no próprio banco de dados, tabela configsumavia, coluna %2 "
                                               "(fale com o responsável pelo sistema).")
                                    .arg(modelo)
                                    .arg(coluna),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, CbTipoListagem);
            return;
        }
    } else {
        numero = DocumentoNumero->text().trimmed();
        if (numero.isEmpty()) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", necessário preencher campo documento !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, DocumentoNumero);
            return;
        }
        // The sale is searched by number and customer together, so a number belonging to another
        // customer is refused. The row also supplies the company that the later queries need.
        const QHash<QString, QString> venda =
            Linha(QStringLiteral("select empresa, cliente, numero from venda where  numero=") + ColocarAspas(numero) +
                  QStringLiteral(" and ") + QStringLiteral(" cliente=") + ColocarAspas(Fantasia) +
                  QStringLiteral(" order by numero desc limit 1"));
        if (venda.isEmpty()) {
            const QString texto = ApelidoUsuario + QStringLiteral(", documento não encontrado em ") +
                                  QStringLiteral("movimentação de estoque  !!!");
            GravarLog(QStringLiteral("Contrato"), texto);
            MostrarMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, DocumentoNumero);
            return;
        }
        // The number as stored replaces the typed one, on screen and in the queries that follow.
        numero = venda.value(QStringLiteral("numero"));
        DocumentoNumero->setText(numero);
        empresaVenda = venda.value(QStringLiteral("empresa"));
    }

    // From here to the matching "0" call there must be no early return. A failed query is carried
    // in aberto instead, so the closing call still runs.
    GerenciarDbFrp(QStringLiteral("1"));
    // The && chain stops at the first statement that fails, and a false result skips both the
    // remaining queries and the report.
    bool aberto = AbreSql(*DbFrp->Zq01, nullptr,
                          QStringLiteral("select modelocontrato%1, logocontrato%1, contrato1tipocabecalho from "
                                         "configsumavia limit 0,1")
                              .arg(modelo)) &&
                  AbreSql(*DbFrp->Zq02, nullptr,
                          QStringLiteral("select * from cliente where fantasia=") + ColocarAspas(Fantasia));
    if (aberto && modelo < 4) {
        aberto = AbreSql(*DbFrp->Zq03, nullptr,
                         QStringLiteral("select logomarca,empresanomecompleto from empresa where descricao=") +
                             ColocarAspas(Empresa));
        // Falls back to the general configuration when the company has no row or no logo. IsEmpty
        // is tested first, so the field is not read from an empty result.
        if (aberto && (DbFrp->Zq03->IsEmpty() || DbFrp->Zq03->FieldByName(QStringLiteral("logomarca"))->AsString().isEmpty()))
            aberto = AbreSql(*DbFrp->Zq03, nullptr, QStringLiteral("select logomarca,empresa from configgeral"));
    } else if (aberto) {
        // For model 4, Zq03 holds the sale's items, and the company moves to Zq05; Logotipo
        // depends on this difference. Receivables are matched by prefix: number 1234 searches for
        // 1234%, which finds 1234-1 and 1234-2. EscaparLike runs before the % is added, so
        // wildcards within the number itself stay literal.
        aberto = AbreSql(*DbFrp->Zq03, nullptr,
                         QStringLiteral("select * from vendadet where Empresa=") + ColocarAspas(empresaVenda) +
                             QStringLiteral(" and numero= ") + ColocarAspas(numero)) &&
                 AbreSql(*DbFrp->Zq04, nullptr,
                         QStringLiteral("select * from recpag where Empresa=") + ColocarAspas(empresaVenda) +
                             QStringLiteral(" and documento like ") + ColocarAspas(EscaparLike(numero) + QStringLiteral("%")) +
                             QStringLiteral(" and cliente=") + ColocarAspas(Fantasia) +
                             QStringLiteral(" order by datavencimento")) &&
                 AbreSql(*DbFrp->Zq05, nullptr,
                         QStringLiteral("select * from empresa where descricao=") + ColocarAspas(empresaVenda));
    }
    // Must run before the "0" call below, because the logo is read from the datasets opened above.
    if (aberto) Mostrar(modelo);
    GerenciarDbFrp(QStringLiteral("0"));
}

QImage TZelvarContrato::Logotipo(int modelo) const {
    // The model's own logo, else the company's.
    const auto figura = [](sql::Dataset *q, const QString &coluna) {
        // A null, closed or empty dataset, or one without the column, gives a null image instead
        // of an error.
        const sql::Field *f = q && q->Active() && !q->IsEmpty() ? q->FindField(coluna) : nullptr;
        // Bytes that do not decode as a picture also give a null image, so the caller moves on to
        // the next source.
        return f ? QImage::fromData(f->AsBytes()) : QImage();
    };
    const QImage proprio = figura(DbFrp->Zq01, QStringLiteral("logocontrato%1").arg(modelo));
    if (!proprio.isNull()) return proprio;
    // The company row is in Zq03 for models 1 to 3 and in Zq05 for model 4.
    return figura(modelo < 4 ? DbFrp->Zq03 : DbFrp->Zq05, QStringLiteral("logomarca"));
}

bool TZelvarContrato::Mostrar(int modelo) {
    const bool visivel = isVisible();
    // The form is set to stay on top, so it is minimised while the report runs and restored
    // afterwards. When it was not visible to begin with, its state is left alone.
    if (visivel) showMinimized();
    QHash<QString, QVariant> valores;
    const QImage logo = Logotipo(modelo);
    // The value is left out when neither source gives a picture, so the template receives no empty
    // image.
    if (!logo.isNull()) valores.insert(QStringLiteral("LogoContrato"), logo);
    const bool ok = CarregarRelatorioFast(ModeloContrato(modelo), NomeEmpresaCompleto,
                                          CidadeEmpresa + QStringLiteral(", ") + EscreverDataExtenso(DataServidor),
                                          TipoPessoa(), CbTipoListagem, QString(), {}, 1, valores);
    if (visivel) showNormal();
    return ok;
}

void TZelvarContrato::BtDefineImpressoraClick() { MostrarEscolhaImpressora(); }

void TZelvarContrato::BtSaidaClick() { close(); }

// The form has no owner here; it deletes itself when it closes.
void AtivarContrato(const QString &recno) { (new TZelvarContrato)->AtivarContrato(recno); }

}  // namespace zv
