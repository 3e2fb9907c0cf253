/*
 * Holds three panels that work on the customer dataset handed to them: mailing labels, a file of
 * e-mail addresses, and printed listings. Each panel reads rows by number through CampoListagem or
 * passes the dataset or its SQL to the report functions, and the dataset must stay alive as long
 * as the panel. The label and e-mail panels first collect texts in a list, then write them in one
 * call, and stay open when a check or the writing fails. The print panel chooses its report by the
 * text of the selected item and keeps one preview at a time in Listagem.
 */
#include "partners/ListagensCliente.h"

#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "partners/Autoria.h"
#include "partners/ListagensParceiros.h"
#include "output/preimprime.h"
#include "output/fontedataset.h"
#include "output/generico.h"
#include "output/preimprimefast.h"
#include "output/rotinasimpressao.h"
#include "base/funcoestexto.h"
#include "database/consultadataset.h"
#include "partners/RegrasCliente.h"
#include "platform/report/relatorio.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"

#include <QtCore/QFileInfo>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <vector>

namespace zv {

namespace {

// A missing dataset or column gives an empty text, so callers can ask for columns that the current
// query may not bring.
QString CampoListagem(const sql::Dataset *d, int linha, const char *nome) {
    const sql::Field *f = d ? d->FindField(QLatin1String(nome)) : nullptr;
    return f ? d->TextAt(linha, f).trimmed() : QString();
}

// The callers create the buttons without a parent; setParent here makes the form their owner. In a
// dialog an auto-default button is pressed by Enter, so that is turned off to keep Enter in a text
// field from starting the work. The stretch comes first and pushes the buttons to the right.
QHBoxLayout *Botoes(QWidget *pai, std::initializer_list<QPushButton *> botoes) {
    auto *h = new QHBoxLayout;
    h->addStretch();
    for (QPushButton *b : botoes) {
        b->setParent(pai);
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    return h;
}

}  // namespace

// Builds one label as lines ended by a carriage return. The values come through a function, so the
// layout does not depend on where they are stored. With the main address, "Rua A" and number "10",
// the lines are the name, "Rua A, 10", the district and "Cep:12345-678 Campinas - SP". The contact
// line comes last and has no line end of its own.
QString TextoEtiquetaCliente(const std::function<QString(const char *)> &campo, bool cobranca, bool contato) {
    const QChar cr(13);
    QString t = campo("nome") + cr;
    if (cobranca) {
        t += campo("enderecocob") + cr + campo("bairrocob") + cr + QStringLiteral("Cep:") + campo("cepcob") +
             QLatin1Char(' ') + campo("cidadecob") + QStringLiteral(" - ") + campo("ufcob") + cr;
    } else {
        // The number is a separate column of the main address only; when it is blank the comma is
        // left out as well. The billing address is printed from its own columns without one.
        const QString numero = campo("numero").trimmed();
        t += campo("endereco") + (numero.isEmpty() ? QString() : QStringLiteral(", ") + numero) + cr + campo("bairro") +
             cr + QStringLiteral("Cep:") + campo("cep") + QLatin1Char(' ') + campo("cidade") + QStringLiteral(" - ") +
             campo("uf") + cr;
    }
    if (contato) t += QStringLiteral("Atenção de:") + campo("apelido");
    return t;
}

// Keeps the pointer to the customers without taking ownership. Nothing is read from them until the
// labels are generated, so the panel works on the rows the dataset holds at that moment.
TMalaDiretaCliente::TMalaDiretaCliente(sql::Dataset *clientes, QWidget *parent)
    : ui::ZvForm(parent), m_clientes(clientes) {
    setObjectName(QStringLiteral("PnMalaDireta"));
    setWindowTitle(QStringLiteral("Gerar Mala Direta"));
    auto *v = new QVBoxLayout(this);
    auto *modo = new QGridLayout;
    CkDestinatario = new QRadioButton(QStringLiteral("Para Destinatário"), this);
    CkRemetente = new QRadioButton(QStringLiteral("Para Remetente Qtde -->"), this);
    EdQuantidade = new QLineEdit(this);
    EdQuantidade->setObjectName(QStringLiteral("EdQuantidade"));
    EdQuantidade->setMaximumWidth(60);
    CkDestinatario->setChecked(true);
    modo->addWidget(CkDestinatario, 0, 0);
    modo->addWidget(CkRemetente, 1, 0);
    modo->addWidget(EdQuantidade, 1, 1);
    CkCobranca = new QCheckBox(QStringLiteral("Usar Endereço de Cobrança"), this);
    CkContato = new QCheckBox(QStringLiteral("Colocar Contato"), this);
    modo->addWidget(CkCobranca, 2, 0, 1, 2);
    modo->addWidget(CkContato, 3, 0, 1, 2);
    v->addLayout(modo);
    Gauge = new QProgressBar(this);
    Gauge->setMinimumWidth(280);
    Gauge->setValue(0);
    v->addWidget(Gauge);
    BtSiga = new QPushButton(QStringLiteral("Siga"));
    BtConfigurar = new QPushButton(QStringLiteral("Configurar"));
    BtSaida = new QPushButton(QStringLiteral("Esc"));
    v->addLayout(Botoes(this, {BtSiga, BtConfigurar, BtSaida}));
    // setFocus has two forms, and qOverload picks the one without arguments. Choosing sender
    // labels takes the user straight to the quantity those labels require.
    connect(CkRemetente, &QRadioButton::clicked, EdQuantidade, qOverload<>(&QWidget::setFocus));
    connect(BtSiga, &QPushButton::clicked, this, [this] { GerarMalaDiretaClick(); });
    connect(BtConfigurar, &QPushButton::clicked, this, &TMalaDiretaCliente::ConfigurarEtiquetaClick);
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
}

void TMalaDiretaCliente::ConfigurarEtiquetaClick() { (new TAutoria(this))->ConfigurarEtiqueta(); }

// Gives true only after the labels were written and the preview was opened. On false the panel
// stays visible with what the user typed.
bool TMalaDiretaCliente::GerarMalaDiretaClick() {
    const int total = m_clientes && m_clientes->Active() ? m_clientes->RecordCount() : 0;
    const LayoutEtiqueta layout = LerLayoutEtiqueta();
    // Held between 1 and 6 whatever the stored layout says, because it multiplies the number of
    // sender labels and sets how the texts are grouped into rows.
    const int porLinha = qBound(1, layout.colunas, 6);
    const bool cobranca = CkCobranca->isChecked(), contato = CkContato->isChecked();
    // The two check boxes are read once, before the loops, so all labels of a run have the same
    // form.
    const auto texto = [&](int linha) {
        return TextoEtiquetaCliente([&](const char *c) { return CampoListagem(m_clientes, linha, c); }, cobranca, contato);
    };
    QStringList textos;
    if (CkRemetente->isChecked()) {
        bool numero = false;
        // toInt leaves the flag false for an empty or non-numeric text, and a typed 0 is refused
        // with the same message.
        const int quantidade = EdQuantidade->text().trimmed().toInt(&numero);
        if (!numero || quantidade == 0) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", é necessário informar a quantidade de etiquetas a emitir !!!"),
                            QStringLiteral(" Informação Incompleta !!!"), QStringLiteral("OK"));
            EdQuantidade->setFocus();
            return false;
        }
        // Sender labels repeat a single address, so a list with several customers is refused:
        // there would be no telling which one is the sender.
        if (total > 1) {
            MostrarMensagem(ApelidoUsuario +
                                QStringLiteral(", Para emitir etiqueta de remetente é necessário que apenas um registro "
                                               "esteja filtrado no Arquivo que deve ser o seu endereço, portanto crie um "
                                               "Cliente com o seu nome e endereço e depois filtro apenas ele e mande "
                                               "gerar a etiqueta outra vez."),
                            QStringLiteral(" Definição Incompleta !!!"), QStringLiteral("OK"));
            EdQuantidade->setFocus();
            return false;
        }
        // The quantity is of rows, each full of the same label.
        Gauge->setMaximum(std::max(quantidade, 1));
        // A quantity of 3 with 2 labels per row makes 6 copies of the text of row 0.
        if (total == 1)
            for (int i = 0; i < quantidade * porLinha; ++i) textos << texto(0);
    } else {
        // At least 1, because a progress bar whose minimum and maximum are both 0 shows a busy
        // animation and no progress.
        Gauge->setMaximum(std::max(total, 1));
        for (int i = 0; i < total; ++i) {
            textos << texto(i);
            Gauge->setValue(i + 1);
        }
    }
    QString erro;
    // The labels are written first, since the preview call below receives only the layout and no
    // texts. A failed write ends here and no preview opens.
    if (!GravarEtiquetas(LinhasDeEtiquetas(textos, porLinha), erro)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível gravar as etiquetas: ") + erro + " !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return false;
    }
    Gauge->setValue(Gauge->maximum());
    // The preview gets this panel's parent when there is one, because the panel itself is hidden
    // just below.
    m_previa = PreverEtiquetas(parentWidget() ? parentWidget() : this, layout);
    if (m_clientes && m_clientes->Active()) m_clientes->First();
    hide();
    return true;
}

// somenteContatosDe selects the mode for the panel's whole life: with a trade name only that
// customer's contacts are exported, and when empty the whole customer list is.
TListaEmailCliente::TListaEmailCliente(sql::Dataset *clientes, const QString &somenteContatosDe, QWidget *parent)
    : ui::ZvForm(parent), m_clientes(clientes), m_contatosDe(somenteContatosDe) {
    setObjectName(QStringLiteral("PnListaEmail"));
    setWindowTitle(QStringLiteral(" Nome do Arquivo Para Gravar"));
    auto *v = new QVBoxLayout(this);
    EdListaEmail = new QLineEdit(this);
    EdListaEmail->setObjectName(QStringLiteral("EdListaEmail"));
    EdListaEmail->setMinimumWidth(240);
    connect(EdListaEmail, &QLineEdit::textEdited, EdListaEmail, [e = EdListaEmail](const QString &t) {
        // setText moves the cursor to the end, so the position is saved and put back; otherwise
        // typing a capital in the middle of the name would throw the cursor out of place.
        // textEdited reports only the user's typing, so this setText does not call the handler
        // again.
        const int pos = e->cursorPosition();
        if (t != t.toLower()) e->setText(t.toLower());
        e->setCursorPosition(pos);
    });
    v->addWidget(EdListaEmail);
    CkUmPorLinha = new QCheckBox(QStringLiteral("Um por linha"), this);
    v->addWidget(CkUmPorLinha);
    Gauge = new QProgressBar(this);
    v->addWidget(Gauge);
    BtSiga = new QPushButton(QStringLiteral("Siga"));
    BtSaida = new QPushButton(QStringLiteral("Esc"));
    v->addLayout(Botoes(this, {BtSiga, BtSaida}));
    connect(BtSiga, &QPushButton::clicked, this, [this] { SigaListaEmailClick(); });
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
}

// Checks the file name, collects the entries for the mode chosen at construction, and writes them
// in one call. The panel closes only on success; every other exit returns false and leaves it
// open.
bool TListaEmailCliente::SigaListaEmailClick() {
    const QString caminho = ArquivoListaEmail(EdListaEmail->text());
    if (caminho.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", você deve colocar um nome da Lista que será Gerada !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        EdListaEmail->setFocus();
        return false;
    }
    ConexaoBanco *rede = ConexaoPorTipo(QStringLiteral("rede"));
    // The contacts of one customer with an address: (contact, address).
    const auto contatos = [rede](const QString &fantasia) {
        // No connection, a refused one and a failed query all give an empty list, which looks the
        // same to the caller as a customer without contacts.
        QList<QPair<QString, QString>> lista;
        if (!rede || !rede->Conectar()) return lista;
        QSqlQuery q(rede->BancoSql());
        // The trade name is bound to the "?", so an apostrophe in it needs no quoting. Contacts
        // with a blank address come back too, and both users of the list drop them.
        q.prepare(QStringLiteral("select contato, email from contat where fantasia=? order by contato"));
        q.addBindValue(fantasia);
        if (q.exec())
            while (q.next()) lista.append({TextoValorSql(q.value(0)).trimmed(), TextoValorSql(q.value(1)).trimmed()});
        return lista;
    };
    QStringList entradas;
    // In this mode m_clientes is not read at all.
    if (!m_contatosDe.isEmpty()) {
        const auto lista = contatos(m_contatosDe);
        if (lista.isEmpty()) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", não existem contatos para gerar arquivo para email !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"));
            return false;
        }
        for (const auto &[nome, email] : lista)
            if (!email.isEmpty()) entradas << EntradaListaEmail(nome, email);
    } else if (m_clientes && m_clientes->Active()) {
        const int total = m_clientes->RecordCount();
        Gauge->setMaximum(std::max(total, 1));
        for (int i = 0; i < total; ++i) {
            const QString email = CampoListagem(m_clientes, i, "email");
            // The contacts are looked up only for a customer who has an address of his own; one
            // without is passed over together with them. That is one query for each customer with
            // an address. For the customer "Loja" and the contact "Ana" the second entry is named
            // "Loja + Ana".
            if (!email.isEmpty()) {
                const QString fantasia = CampoListagem(m_clientes, i, "fantasia");
                entradas << EntradaListaEmail(fantasia, email);
                for (const auto &[nome, endereco] : contatos(fantasia))
                    if (!endereco.isEmpty()) entradas << EntradaListaEmail(fantasia + QStringLiteral(" + ") + nome, endereco);
            }
            Gauge->setValue(i + 1);
        }
    }
    QString erro;
    if (!GravarListaEmail(caminho, entradas, CkUmPorLinha->isChecked(), erro)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", ") + erro + " !!!", QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), Cor::Vermelho);
        EdListaEmail->setFocus();
        return false;
    }
    Gauge->setValue(0);
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", Arquivo [") + QFileInfo(caminho).fileName() +
                        QStringLiteral("] Gerado na Pasta [") + QFileInfo(caminho).absolutePath() + QStringLiteral("] !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"));
    accept();
    return true;
}

namespace {
// These texts are both shown in the list and compared when an item is chosen, so they work as
// identifiers. Aniversariantes must stay equal to the first kind in ListagensColunas, or the
// birthday listing loses its order by date. The blank at the end of FichaIndividual belongs to the
// text.
const QString ListagemAnaliticaClientes = QStringLiteral("Listagem Analítica de Clientes");
const QString Aniversariantes = QStringLiteral("Listagem de Aniversariantes");
const QString FichaIndividual = QStringLiteral("Ficha individual com dependente e financeiro ");

// The column listings: kind, main title, columns (header, width, field, alignment 0 left,
// 1 centre, 2 right). An empty header takes the register's legal-name caption.
struct ColunaListagem {
    const char *titulo;
    int largura;
    const char *campo;
    int alinhamento;
};
// tipo is the text offered in the list and the one MontarListagem searches for, so it has to be
// unique; titulo is only printed.
struct Listagem1N {
    const char *tipo, *titulo;
    std::vector<ColunaListagem> colunas;
};
// The table is built on the first call and then kept for the program's life, which is why
// MontarListagem may hold a pointer into it.
const std::vector<Listagem1N> &ListagensColunas() {
    static const std::vector<Listagem1N> listagens = {
        {"Listagem de Aniversariantes",
         "Cadastro de Clientes com Data de Nascimento",
         {{"Nome Fantasia", 250, "Fantasia", 0},
          {"Cidade", 110, "Cidade", 0},
          {"UF", 22, "UF", 0},
          {"Nascimento", 60, "Nascimento", 1},
          {"Telefone", 70, "FoneResidencial", 0},
          {"Email", 200, "email", 0}}},
        {"Listagem Sintética com Tipo de Cliente",
         "Cadastro de Tipo de Clientes Sintético",
         {{"Nome Fantasia", 160, "fantasia", 0},
          {"Cidade", 90, "cidade", 0},
          {"UF", 18, "UF", 0},
          {"CPF", 78, "CPF", 0},
          {"CGC", 94, "CGC", 0},
          {"Insc Estadual", 72, "InscricaoEstadual", 0},
          {"Contato", 60, "Apelido", 0},
          {"Fone Comercial", 80, "FoneComercial", 0},
          {"Tipo", 50, "TipoCli", 0}}},
        {"Listagem Sintética com Plano Saúde",
         "Cadastro de Clientes Sintético com Plano Saúde",
         {{"Nome Fantasia", 180, "Fantasia", 0},
          {"Cidade", 98, "Cidade", 0},
          {"UF", 22, "UF", 0},
          {"Contato", 86, "Apelido", 0},
          {"Fone Comercial", 94, "FoneComercial", 0},
          {"Fone Res", 86, "FoneResidencial", 0},
          {"Plano Saúde", 152, "PlanoSaude", 0}}},
        {"Listagem Sintética de Clientes",
         "Cadastro de Clientes Sintético",
         {{"Nome Fantasia", 160, "Fantasia", 0},
          {"Cidade", 88, "Cidade", 0},
          {"UF", 22, "UF", 0},
          {"Contato", 86, "Apelido", 0},
          {"Fone Comercial", 80, "FoneComercial", 0},
          {"Fone Res", 80, "FoneResidencial", 0},
          {"Email", 190, "email", 0}}},
        {"Nome + Cidade + Vendedor + Limite de Crédito",
         "Cadastro de Clientes Sintético com Limite de Crédito",
         {{"Nome Fantasia", 210, "Fantasia", 0},
          {"", 200, "Nome", 0},
          {"Cidade", 100, "Cidade", 0},
          {"Vendedor", 100, "Vendedor", 0},
          {"Limite de Crédito", 90, "LimiteCredito", 2}}},
    };
    return listagens;
}
const ParCartao ParesCliente[] = {
    // The customer's own trade name: `matriz` names only the head office, empty for most.
    {"Cod/Fant:", "fantasia", 2, 5, 48, 54, 305},
    {"Contato:", "Apelido", 2, 365, 42, 408, 101},
    {"R.Social:", "Nome", 2, 515, 45, 567, 200},
    {"Identidade:", "identidade", 18, 5, 54, 60, 111},
    {"CPF:", "Cpf", 18, 181, 25, 208, 143},
    {"CNPJ:", "Cgc", 18, 365, 27, 395, 117},
    {"Insc.Est:", "InscricaoEstadual", 18, 515, 45, 560, 161},
    {"Tipo:", "TipoCli", 18, 627, 23, 652, 81},
    {"Endereço:", "Endereco", 34, 6, 51, 57, 309},
    {"Bairro:", "Bairro", 34, 365, 32, 399, 221},
    {"CEP:", "CEP", 34, 627, 21, 656, 79},
    {"Cidade:", "Cidade", 49, 5, 35, 42, 127},
    {"Estado:", "Estado", 49, 181, 31, 214, 147},
    {"Fone Com:", "FoneComercial", 49, 365, 70, 436, 101},
    {"Nascimento:", "Nascimento", 49, 587, 62, 652, 60},
    {"Email:", "Email", 65, 5, 27, 34, 141},
    {"Fax:", "Fax", 65, 181, 26, 212, 131},
    {"Fone Res:", "FoneResidencial", 65, 365, 72, 440, 138},
    {"Cli Desde:", "ClienteDesde", 65, 585, 59, 656, 100},
    {"Histórico:", "Historico", 81, 5, 39, 52, 311},
    {"Vendedor:", "Vendedor", 81, 365, 50, 413, 167},
    {"Limite:", "LimiteCredito", 81, 585, 71, 664, 55},
};
}  // namespace

// Fills the list with the fixed reports first and then with the kinds TiposImpressao returns for
// this register. Item positions carry no meaning, because the click handler goes by text; an added
// kind that repeats a fixed text would open the fixed report.
TImprimirCliente::TImprimirCliente(sql::Dataset *clientes, const QString &descricaoFiltro, QWidget *grade,
                                   QWidget *parent)
    : ui::ZvForm(parent), m_clientes(clientes), m_descricao(descricaoFiltro), m_grade(grade) {
    setObjectName(QStringLiteral("PnImprimir"));
    setWindowTitle(QStringLiteral("Imprimir Clientes"));
    auto *v = new QVBoxLayout(this);
    LbTipoImpressao = new QListWidget(this);
    LbTipoImpressao->setObjectName(QStringLiteral("LbTipoImpressao"));
    LbTipoImpressao->addItem(ListagemAnaliticaClientes);
    for (const Listagem1N &l : ListagensColunas()) LbTipoImpressao->addItem(QString::fromUtf8(l.tipo));
    LbTipoImpressao->addItem(FichaIndividual);
    LbTipoImpressao->addItems(TiposImpressao(QStringLiteral("Cadastro Cliente")));
    LbTipoImpressao->setCurrentRow(0);
    LbTipoImpressao->setMinimumWidth(320);
    v->addWidget(LbTipoImpressao);
    BtSiga = new QPushButton(QStringLiteral("Siga"));
    BtSaida = new QPushButton(QStringLiteral("Esc"));
    v->addLayout(Botoes(this, {BtSiga, BtSaida}));
    connect(BtSiga, &QPushButton::clicked, this, &TImprimirCliente::SigaImprimirClick);
    connect(LbTipoImpressao, &QListWidget::itemDoubleClicked, this, &TImprimirCliente::SigaImprimirClick);
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
}

// The body runs before the members are destroyed, so the report goes while the data source and the
// birthday dataset it reads from still exist.
TImprimirCliente::~TImprimirCliente() { delete Listagem; }

QString TImprimirCliente::TerceiroTitulo() const {
    const bool filtrado = m_clientes && m_clientes->Sql().contains(QLatin1String("where"), Qt::CaseInsensitive);
    const QString descricao = filtrado && !m_descricao.isEmpty() ? m_descricao : QStringLiteral("Todo o Arquivo");
    return descricao + QStringLiteral(", Total de Clientes ") +
           QString::number(m_clientes && m_clientes->Active() ? m_clientes->RecordCount() : 0);
}

// Tries the analytic listing, the individual sheet and the column listings in that order, and
// hands any other text to ImprimirTipoImpressao. MontarListagem doubles as the test for a column
// listing, since it gives null for a text it does not know. Choosing a column listing is the only
// path past the first check that does not hide the panel.
void TImprimirCliente::SigaImprimirClick() {
    const QListWidgetItem *item = LbTipoImpressao->currentItem();
    if (!item || !m_clientes || !m_clientes->Active()) return;
    if (item->text() == ListagemAnaliticaClientes) {
        // The preview of an earlier choice is dropped before the new one takes its place in the
        // same pointer.
        delete Listagem;
        Listagem = PreverCartoes(parentWidget() ? parentWidget() : this, m_clientes,
                                 QStringLiteral("Cadastro de Clientes Analítico"), TerceiroTitulo(), 100, ParesCliente,
                                 std::size(ParesCliente));
    } else if (item->text() == FichaIndividual) {
        FichaIndividualClick();
    } else if (TGenerico01 *rel = MontarListagem(item->text())) {
        // A column listing leaves the panel open for another choice.
        rel->Imprimir(QStringLiteral("V"));
        return;
    } else {
        ImprimirTipoImpressao(parentWidget() ? parentWidget() : this, item->text(), m_clientes->Sql(), m_grade);
    }
    hide();
}

// The current customer's record sheet with his receivables and contacts, over four queries.
void TImprimirCliente::FichaIndividualClick() {
    const sql::Field *fantasiaCampo = m_clientes->FindField(QStringLiteral("fantasia"));
    const sql::Field *empresaCampo = m_clientes->FindField(QStringLiteral("empresa"));
    // The sheet is found by the trade name, so without that column or without rows there is
    // nothing to print. The test comes before the register is minimised, so leaving here changes
    // nothing on screen.
    if (!fantasiaCampo || m_clientes->RecordCount() == 0) return;
    const QString fantasia = ColocarAspas(fantasiaCampo->AsString());
    const QString empresa = ColocarAspas(empresaCampo ? empresaCampo->AsString() : QString());
    QWidget *registro = parentWidget();
    if (registro) registro->showMinimized();
    GerenciarDbFrp(QStringLiteral("1"));
    // A template that cannot be loaded cancels the handler: the data module goes and the
    // register comes back all the same.
    struct Restaura {
        QWidget *registro;
        ~Restaura() {
            GerenciarDbFrp(QStringLiteral("0"));
            if (registro) registro->showMaximized();
        }
    } restaura{registro};
    if (DbFrp) {
        ConexaoBanco *rede = RedeCliente();
        // The customer and his receivables are limited to the company as well, while the contacts
        // are looked up by trade name alone. The receivables come in order of due date.
        AbreSql(*DbFrp->Zq01, rede, QStringLiteral(" select * from cliente where fantasia=") + fantasia +
                                        QStringLiteral(" and empresa=") + empresa);
        AbreSql(*DbFrp->Zq02, rede, QStringLiteral("select * from recpag where cliente=") + fantasia +
                                        QStringLiteral(" and empresa=") + empresa + QStringLiteral(" order by datavencimento"));
        AbreSql(*DbFrp->Zq03, rede, QStringLiteral("select * from contat where fantasia=") + fantasia);
        AbreSql(*DbFrp->Zq04, rede,
                QStringLiteral("select logomarca,empresanomecompleto from empresa where descricao=") + empresa);
        // The name has to be taken before the fallback below reopens the same dataset with a query
        // that has no name column. A blank name leaves NomeEmpresaCompleto as it was; otherwise
        // the new value outlives this method and also appears in the titles MontarListagem sets
        // later.
        const sql::Field *nome = DbFrp->Zq04->FindField(QStringLiteral("empresanomecompleto"));
        if (nome && !nome->AsString().trimmed().isEmpty()) NomeEmpresaCompleto = nome->AsString().trimmed();
        // A company without a logo of its own gets the one from the general settings.
        const sql::Field *logo = DbFrp->Zq04->FindField(QStringLiteral("logomarca"));
        if (!logo || logo->AsString().isEmpty())
            AbreSql(*DbFrp->Zq04, rede, QStringLiteral("select logomarca from configgeral"));
        CarregarRelatorioFast(QStringLiteral("fichaindividual-12062017.fr3"), NomeEmpresaCompleto, QString(), QString(),
                              m_grade, QString());
    }
}

// Builds the report and leaves showing it to the caller. The result stays owned through Listagem,
// so the caller must not delete it, and it is gone once another report is built.
TGenerico01 *TImprimirCliente::MontarListagem(const QString &tipo) {
    const Listagem1N *escolhida = nullptr;
    for (const Listagem1N &l : ListagensColunas())
        if (QString::fromUtf8(l.tipo) == tipo) escolhida = &l;
    if (!escolhida || !m_clientes || !m_clientes->Active()) return nullptr;
    sql::Dataset *dados = m_clientes;
    if (tipo == Aniversariantes) {
        // The same rows by birth date.
        m_aniversarios = std::make_unique<sql::Dataset>();
        // The current SQL is wrapped as a subquery, so the filter in force still applies and only
        // the order changes. The dataset is a member because the report reads from it after this
        // method has returned.
        AbreSql(*m_aniversarios, RedeCliente(),
                QStringLiteral("select * from (") + m_clientes->Sql() + QStringLiteral(") lista order by nascimento"));
        dados = m_aniversarios.get();
    }
    delete Listagem;
    auto *rel = new TGenerico01(this);
    // Closing the window must not delete the report: its life is decided by the delete above and
    // the one in the destructor.
    rel->setAttribute(Qt::WA_DeleteOnClose, false);
    Listagem = rel;
    auto fonte = std::make_shared<FonteDataset>(dados);
    // The report receives a plain pointer to the source, so the member has to keep the source
    // alive after the local variable ends.
    m_fonte = fonte;
    rel->DefinirFonte(fonte.get());
    rel->DefinirTitulos(QString::fromUtf8(escolhida->titulo), NomeEmpresaCompleto, TerceiroTitulo());
    // Without a loaded logo, or without that element in the report, the page keeps what it already
    // has.
    if (Variaveis && !Variaveis->LogoEmpresa.isNull())
        if (relatorio::Elemento *logo = rel->Elemento(QStringLiteral("Imagem"))) logo->imagem = Variaveis->LogoEmpresa;
    // Each column starts where the previous one ended plus a gap of 2. The birthday listing, with
    // widths 250, 110 and 22, places its first columns at 0, 252, 364 and 388.
    double esquerda = 0;
    int n = 1;
    for (const ColunaListagem &c : escolhida->colunas) {
        const QString titulo = *c.titulo ? QString::fromUtf8(c.titulo) : RotuloRazaoSocial;
        // In lower case, so that the comparison with "limitecredito" holds although the table
        // writes "LimiteCredito".
        const QString campo = QString::fromLatin1(c.campo).toLower();
        // Money in the Brazilian form with its two decimals.
        rel->DefinirColuna(n, titulo, campo, esquerda, c.largura,
                           campo == QLatin1String("limitecredito") ? QStringLiteral("#,##0.00") : QString());
        // Left alignment, 0, leaves the element as DefinirColuna set it. The number is padded to
        // two digits: the credit limit is the fifth column, so its element is "Db05" and goes to
        // the right.
        if (c.alinhamento)
            rel->Elemento(QStringLiteral("Db%1").arg(n, 2, 10, QLatin1Char('0')))->alinhamento =
                c.alinhamento == 1 ? relatorio::Alinhamento::Centro : relatorio::Alinhamento::Direita;
        esquerda += c.largura + 2;
        ++n;
    }
    return rel;
}

}  // namespace zv
