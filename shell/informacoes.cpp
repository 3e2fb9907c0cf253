/*
 * Builds two modal forms, a panel of program and workstation facts and a window with the
 * support-telephone picture, and puts an opener for both in the shell's table while the program is
 * still starting. The panel's constructor fills its combos from the globals EmpresaAtual and
 * TipoPrecoAtual, and its change handlers write the user's choice back there. The telephone form
 * first tries the local picture file, then offers a download through an installable receiver, and
 * is shown whichever way that ends. Both forms are created with new by their openers and free
 * themselves on closing.
 */
#include "shell/informacoes.h"

#include "core/listas.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "shell/frames.h"

#include <QtCore/QFileInfo>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace zv {

// ---------------------------------------------------------------- system information

namespace {
// Both columns of the panel come from here: captions raised on blue, values sunken on white. The
// parent owns the label, so callers never delete it.
QLabel *Painel(const QString &nome, QWidget *pai, bool legenda) {
    auto *l = new QLabel(pai);
    l->setObjectName(nome);
    l->setMinimumHeight(24);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(legenda ? QFrame::Raised : QFrame::Sunken);
    l->setStyleSheet(legenda ? QStringLiteral("background:#1e4f91;color:white;font-weight:bold;padding-left:4px")
                             : QStringLiteral("background:white;color:black;padding-left:2px"));
    return l;
}
}  // namespace

// The order matters: the value widgets exist before `par` places them, the combos are filled
// before a selection is made, and the change signals are connected last.
TGeralInfoSistema::TGeralInfoSistema(QWidget *dono)
    : ui::ZvForm(dono, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("GeralInfoSistema"));
    setAttribute(Qt::WA_DeleteOnClose);
    MenuGeral = new QWidget(this);
    MenuGeral->setObjectName(QStringLiteral("MenuGeral"));
    auto *fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(MenuGeral);
    auto *grade = new QGridLayout(MenuGeral);
    grade->setSpacing(2);

    int linha = 0;
    // Places one caption and value pair on the current row and moves `linha` on, so the order of
    // the calls is the order on screen. `rotulo` hands back the caption for the rows whose caption
    // is changed later.
    auto par = [&](const QString &legenda, QWidget *valor, QLabel **rotulo = nullptr) {
        QLabel *l = Painel(QString(), MenuGeral, true);
        l->setText(legenda);
        l->setMinimumWidth(180);
        if (rotulo) *rotulo = l;
        grade->addWidget(l, linha, 0);
        grade->addWidget(valor, linha, 1);
        ++linha;
    };
    NomeModulo = Painel(QStringLiteral("NomeModulo"), MenuGeral, false);
    VersaoSistema = Painel(QStringLiteral("VersaoSistema"), MenuGeral, false);
    NomeUsuario = Painel(QStringLiteral("NomeUsuario"), MenuGeral, false);
    NumeroSerie = Painel(QStringLiteral("NumeroSerie"), MenuGeral, false);
    NumeroCaixa = Painel(QStringLiteral("NumeroCaixa"), MenuGeral, false);
    NomeVendedor = Painel(QStringLiteral("NomeVendedor"), MenuGeral, false);
    NomeCliente = Painel(QStringLiteral("NomeCliente"), MenuGeral, false);
    CbTipoPreco = new QComboBox(MenuGeral);
    CbTipoPreco->setObjectName(QStringLiteral("CbTipoPreco"));
    CbEmpresa = new QComboBox(MenuGeral);
    CbEmpresa->setObjectName(QStringLiteral("CbEmpresa"));
    VersaoMySql = Painel(QStringLiteral("VersaoMySql"), MenuGeral, false);
    IpCliente = Painel(QStringLiteral("IpCliente"), MenuGeral, false);
    IpServidor = Painel(QStringLiteral("IpServidor"), MenuGeral, false);
    Horario = Painel(QStringLiteral("Horario"), MenuGeral, false);
    for (QLabel *v : {NomeModulo, VersaoSistema, NomeUsuario, NumeroSerie, NumeroCaixa, NomeVendedor, NomeCliente,
                      VersaoMySql, IpCliente, IpServidor, Horario})
        v->setMinimumWidth(300);

    par(QStringLiteral("Nome do módulo"), NomeModulo);
    par(QStringLiteral("Versão"), VersaoSistema);
    par(QStringLiteral("Usuário / Operador"), NomeUsuario);
    par(QStringLiteral("Serial"), NumeroSerie);
    par(QStringLiteral("Caixa"), NumeroCaixa);
    par(QStringLiteral("Vendedor"), NomeVendedor);
    par(QStringLiteral("Cliente"), NomeCliente);
    par(QStringLiteral("Tipo R$"), CbTipoPreco, &LbUsar);
    LbUsar->setObjectName(QStringLiteral("LbUsar"));
    // The buddy makes the "&" in the caption PreencherInfo writes work as an Alt+U shortcut to the
    // combo; without it the label would show the "&" as plain text.
    LbUsar->setBuddy(CbTipoPreco);
    par(QStringLiteral("Empresa"), CbEmpresa);
    par(QStringLiteral("Versão MySql"), VersaoMySql);
    par(QStringLiteral("Ip cliente"), IpCliente);
    par(QStringLiteral("Ip servidor"), IpServidor, &LbIpServidor);
    LbIpServidor->setObjectName(QStringLiteral("LbIpServidor"));
    par(QStringLiteral("Data e Hora"), Horario);

    BtInfoSaida = new QToolButton(MenuGeral);
    BtInfoSaida->setObjectName(QStringLiteral("BtInfoSaida"));
    BtInfoSaida->setText(QStringLiteral("Esc"));
    BtInfoSaida->setToolTip(QStringLiteral("Saída"));
    BtInfoSaida->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The thirteen pairs took rows 0 to 12, so `linha` is 13 here and the button gets a row of its
    // own.
    grade->addWidget(BtInfoSaida, linha, 1, Qt::AlignRight);
    connect(BtInfoSaida, &QToolButton::clicked, this, [this] { close(); });

    // 1.
    BtInfoSaida->setIcon(FiguraShell(QStringLiteral("Saida32"), QSize(24, 24)));
    // 2. The point of sale's seller and customer: nothing sets them in this edition.
    NomeVendedor->setText(QStringLiteral(" "));
    NomeCliente->setText(QStringLiteral(" "));
    NumeroCaixa->setText(CodigoMaquina);
    // 3. Companies the user may see.
    if (ZvDb)
        PreencherListaTabela(CbEmpresa, &ZvDb->Tmp, QStringLiteral("tempempresav") + CodigoMaquina.toLower(),
                             QStringLiteral("descricao"), QString(), QString(), false, true);
    // A company that is not in the list gives index -1 and an empty selection. EmpresaAtual keeps
    // its value, as the change handler is not connected yet.
    CbEmpresa->setCurrentIndex(CbEmpresa->findText(EmpresaAtual));
    // 4. The item index is the price-list number (0 = all).
    CbTipoPreco->addItems({QStringLiteral("Todos"), NomePrecoVenda, NomePrecoPromocao, NomePrecoRevenda,
                           NomePrecoPromocaoRevenda});
    // 5.
    escolherPreco();
    // The index CbTipoPrecoChange goes back to when it refuses a change, so it is taken after the
    // initial choice is settled.
    m_precoAnterior = CbTipoPreco->currentIndex();

    // Connected only now: while the lists are being filled, a change signal could overwrite
    // EmpresaAtual with the first company, or run the check for a sale in progress.
    connect(CbTipoPreco, &QComboBox::currentIndexChanged, this, [this] { CbTipoPrecoChange(); });
    connect(CbEmpresa, &QComboBox::currentIndexChanged, this, [this] { CbEmpresaChange(); });
    adjustSize();
}

// Needs the combo already filled, because the index is clamped to its items. With the five items,
// "3" selects item 3 and locks, "7" is clamped to item 4 and locks, and "0" or text that is no
// number selects item 0 and leaves the combo free.
void TGeralInfoSistema::escolherPreco() {
    // A choice already made holds, locked when it names a list.
    if (!TipoPrecoAtual.trimmed().isEmpty()) {
        const int indice = TipoPrecoAtual.trimmed().toInt();
        CbTipoPreco->setCurrentIndex(qBound(0, indice, CbTipoPreco->count() - 1));
        CbTipoPreco->setEnabled(indice <= 0);
        return;
    }
    // Else the machine's setting: the smallest digit present decides and locks.
    const QString ajuste = TipoPrecoAplicar.trimmed();
    if (ajuste.isEmpty() || ajuste == QLatin1String("1")) {
        CbTipoPreco->setCurrentIndex(0);
        CbTipoPreco->setEnabled(true);
    }
    // Runs from the largest digit to the smallest without stopping, so the last match wins;
    // reordering the table changes the result. For "25", '5' selects item 4 and then '2' selects
    // item 1, which stays. The item is the digit less one.
    static constexpr struct {
        char digito;
        int item;
    } Digitos[] = {{'5', 4}, {'4', 3}, {'3', 2}, {'2', 1}};
    for (const auto &d : Digitos) {
        if (!ajuste.contains(QLatin1Char(d.digito))) continue;
        CbTipoPreco->setCurrentIndex(d.item);
        CbTipoPreco->setEnabled(false);
    }
    // Stored so that the next opening takes the first branch above and no longer reads the
    // machine's setting. qMax turns the -1 of a combo without selection into 0.
    TipoPrecoAtual = QString::number(qMax(0, CbTipoPreco->currentIndex()));
}

// Removes just the "-beta" mark; other suffixes stay, and an empty version stays empty.
QString TextoVersaoMySql(QString versao) { return versao.remove(QStringLiteral("-beta")); }

void TGeralInfoSistema::PreencherInfo() {
    // Inside the class the bare name is the label, so the program's own value needs the zv::
    // prefix; the same goes for IpServidor below.
    NomeModulo->setText(QStringLiteral(" ") + zv::NomeModulo.text());
    VersaoSistema->setText(VersaoPrograma);
    NomeUsuario->setText(QStringLiteral(" ") + ApelidoUsuario);
    NumeroSerie->setText(IdentificadorMaquina);
    LbUsar->setText(QStringLiteral("&Usar ") + SimboloMoeda + QStringLiteral(" tipo de preço"));
    const QString servidor = zv::IpServidor.trimmed();
    IpServidor->setText(servidor);
    // Caption and value are hidden together, so that no caption is left without a value when there
    // is no server address.
    LbIpServidor->setVisible(!servidor.isEmpty());
    IpServidor->setVisible(!servidor.isEmpty());
    IpCliente->setText(EnderecoIpLocal);
    VersaoMySql->setText(TextoVersaoMySql(ZvDb ? LeInfoServidor(&ZvDb->Local, QStringLiteral("versao")) : QString()));
    // Written once per fill: nothing in this form moves the time on while the panel is open.
    Horario->setText(QStringLiteral(" ") + DataHoraServidorTexto);
}

// The values go in before exec(), which blocks until the panel closes. The form deletes itself on
// closing, so nothing may use it after that call.
void TGeralInfoSistema::MostrarInfo() {
    PreencherInfo();
    setFocus();
    exec();
}

// Accepts a new price list only while this station's sale table, named after the lower-case
// machine code, has no items. With items in it, a change from 1 to 3 goes back to 1 and
// TipoPrecoAtual is not touched.
void TGeralInfoSistema::CbTipoPrecoChange() {
    const int novo = CbTipoPreco->currentIndex();
    if (novo == m_precoAnterior) return;
    // The sale in progress was priced with the list it started with.
    if (!TabelaVaziaTipo(QStringLiteral("itbalcao") + CodigoMaquina.toLower(), QStringLiteral("local"),
                         QStringLiteral("recno"))) {
        {
            // The combo goes back without sending another change signal. The inner braces end the
            // blocking before the message opens.
            const QSignalBlocker bloqueio(CbTipoPreco);
            CbTipoPreco->setCurrentIndex(m_precoAnterior);
        }
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não é possível alterar o tipo de preço uma vez já "
                                                        "iniciada a venda de produtos !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, CbTipoPreco);
        return;
    }
    m_precoAnterior = novo;
    TipoPrecoAtual = QString::number(novo);
}

// Keeps the text and not the index, since the constructor finds the company again by its text.
void TGeralInfoSistema::CbEmpresaChange() { EmpresaAtual = CbEmpresa->currentText(); }

// Enter stops here and never reaches the base form. Alt+U goes to the price combo, and the other
// keys, Esc included, are left to the base form.
void TGeralInfoSistema::keyPressEvent(QKeyEvent *evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) return;
    if (evento->key() == Qt::Key_U && (evento->modifiers() & Qt::AltModifier)) {
        CbTipoPreco->setFocus();
        return;
    }
    ui::ZvForm::keyPressEvent(evento);
}

// ---------------------------------------------------------------- support telephones

namespace {
// A static inside a function is built on first use, so a receiver can be installed from another
// unit's start-up code whatever the order of initialisation. It stays empty until then.
ReceptorArquivoFabricante &Receptor() {
    static ReceptorArquivoFabricante receptor;
    return receptor;
}
}  // namespace

// Returns the receiver it replaces, so a caller can put it back later. Installing an empty one
// makes the update button open the transfer form instead.
ReceptorArquivoFabricante DefinirReceptorArquivoFabricante(ReceptorArquivoFabricante receptor) {
    ReceptorArquivoFabricante anterior = Receptor();
    Receptor() = std::move(receptor);
    return anterior;
}

// The loading step reads this path and the download writes to it, so the two must keep sharing it.
QString TFrmTelefonesZelvar::ArquivoTelefone() { return PastaInicial() + QStringLiteral("/telefonezelvar.bmp"); }

TFrmTelefonesZelvar::TFrmTelefonesZelvar(QWidget *dono)
    : ui::ZvForm(dono, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FrmTelefonesZelvar"));
    setWindowTitle(QStringLiteral("Telefones Zelvar"));
    setAttribute(Qt::WA_DeleteOnClose);
    PnTelefoneZelvar = new QWidget(this);
    PnTelefoneZelvar->setObjectName(QStringLiteral("PnTelefoneZelvar"));
    // Created before its siblings, so it lies beneath the contact picture and the buttons as their
    // background; scaled contents stretch it to the panel.
    ImTelefoneZelvar = new QLabel(PnTelefoneZelvar);
    ImTelefoneZelvar->setObjectName(QStringLiteral("ImTelefoneZelvar"));
    ImTelefoneZelvar->setScaledContents(true);
    ImContatoZelvar = new QLabel(PnTelefoneZelvar);
    ImContatoZelvar->setObjectName(QStringLiteral("ImContatoZelvar"));
    BtAtualizarTelefone = new QToolButton(PnTelefoneZelvar);
    BtAtualizarTelefone->setObjectName(QStringLiteral("BtAtualizarTelefone"));
    BtAtualizarTelefone->setText(QStringLiteral("Atualizar"));
    BtAtualizarTelefone->setToolTip(QStringLiteral("Atualiza telefone via internet"));
    BtAtualizarTelefone->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BtAtualizarTelefone->setIcon(FiguraShell(QStringLiteral("Siga48"), QSize(24, 24)));
    BtAtualizarTelefone->resize(110, 36);
    BtTelefoneZelvarSaida = new QToolButton(PnTelefoneZelvar);
    BtTelefoneZelvarSaida->setObjectName(QStringLiteral("BtTelefoneZelvarSaida"));
    BtTelefoneZelvarSaida->setText(QStringLiteral("Saída"));
    BtTelefoneZelvarSaida->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    BtTelefoneZelvarSaida->setIcon(FiguraShell(QStringLiteral("Saida32"), QSize(24, 24)));
    BtTelefoneZelvarSaida->resize(110, 36);
    connect(BtAtualizarTelefone, &QToolButton::clicked, this, [this] { BtAtualizarTelefoneClick(); });
    connect(BtTelefoneZelvarSaida, &QToolButton::clicked, this, [this] { close(); });
    PnTelefoneZelvar->resize(300, 200);
    // Side by side until the contact picture sets the real places.
    BtAtualizarTelefone->move(10, 154);
    BtTelefoneZelvarSaida->move(180, 154);
    resize(320, 230);
}

// Can run again after a download, as it works out the whole layout anew from the picture's size. A
// missing file and one that does not load give the same notice and leave the layout as it was.
bool TFrmTelefonesZelvar::CarregarTelefone() {
    const QString arquivo = ArquivoTelefone();
    QPixmap figura;
    if (!QFileInfo::exists(arquivo) || !figura.load(arquivo)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não encontrei o arquivo de contatos da Zelvar !!!"),
                        QStringLiteral("Falta de arquivo"), QStringLiteral("ERRO"), Cor::Amarelo);
        return false;
    }
    if (Variaveis && !Variaveis->DegradeePadrao.isNull())
        ImTelefoneZelvar->setPixmap(QPixmap::fromImage(Variaveis->DegradeePadrao));
    else
        ImTelefoneZelvar->setPixmap(FiguraShell(QStringLiteral("BaseAzul1"), QSize(64, 64)));
    ImContatoZelvar->setPixmap(figura);
    // Never narrower than the two buttons side by side.
    const int largura =
        std::max(figura.width() + 30, BtAtualizarTelefone->width() + BtTelefoneZelvarSaida->width() + 30);
    // For a 200 x 100 picture and the 110 x 36 buttons, the width is max(230, 250) = 250 and the
    // height 100 + 36 + 20 = 156. The buttons sit at y 110, the exit one at x 130, and the window
    // becomes 270 x 186.
    const int altura = figura.height() + BtAtualizarTelefone->height() + 20;
    PnTelefoneZelvar->setGeometry(0, 0, largura, altura);
    ImTelefoneZelvar->setGeometry(0, 0, largura, altura);
    ImContatoZelvar->setGeometry(10, 10, figura.width(), figura.height());
    BtAtualizarTelefone->move(10, figura.height() + 10);
    BtTelefoneZelvarSaida->move(largura - 10 - BtTelefoneZelvarSaida->width(), figura.height() + 10);
    setFixedSize(largura + 20, altura + 30);
    // With the window's size now fixed, panel and background are stretched over all of it, so the
    // extra 20 and 30 pixels are covered too.
    PnTelefoneZelvar->setGeometry(rect());
    ImTelefoneZelvar->setGeometry(rect());
    return true;
}

void TFrmTelefonesZelvar::BtAtualizarTelefoneClick() {
    // Asked again after every failed fetch, until the user says no.
    for (;;) {
        if (MostrarMensagem(ApelidoUsuario + QStringLiteral(", deseja atualizar o telefones da Zelvar via internet ?"),
                            QStringLiteral("Atualização de Contatos"), QStringLiteral("?"), Cor::Amarelo) !=
            QLatin1String("SIM"))
            return;
        // The receiver's own result is not used: whether the picture loads afterwards decides if
        // the loop ends.
        if (Receptor())
            Receptor()(QStringLiteral("/public/util/telefonezelvar.bmp"), ArquivoTelefone());
        else
            AbrirFormularioModulo(QStringLiteral("TTransferir"));
        if (CarregarTelefone()) return;
    }
}

// A refused or failed update does not stop the form from opening: it then shows the buttons in
// their provisional places, and the update can be tried again from there.
void TFrmTelefonesZelvar::AtivarTelefone(QWidget *foco) {
    m_foco = foco;
    if (!CarregarTelefone()) BtAtualizarTelefoneClick();
    exec();
}

void TFrmTelefonesZelvar::done(int resultado) {
    ui::ZvForm::done(resultado);
    // Runs after the base class has closed the form, so that the focus is not taken away again.
    // `m_foco` may be null; otherwise the widget must outlive the form, as only a plain pointer is
    // kept.
    if (m_foco && m_foco->isVisible() && m_foco->isEnabled()) m_foco->setFocus();
}

void RegistrarInformacoes() {
    // Inserting under the same name replaces the entry, so repeated calls do no harm.
    // FormPrincipal is read when the form is opened and not here, because registration runs before
    // the main form exists.
    FormulariosModulos().insert(QStringLiteral("TGeralInfoSistema"),
                                [] { (new TGeralInfoSistema(FormPrincipal))->MostrarInfo(); });
    // The focused widget is asked for at opening time, before the new form is shown and takes the
    // focus itself.
    FormulariosModulos().insert(QStringLiteral("TFrmTelefonesZelvar"),
                                [] { (new TFrmTelefonesZelvar(FormPrincipal))->AtivarTelefone(QApplication::focusWidget()); });
}

namespace {
// Installed as soon as this unit is linked in.
const bool Registrado = (RegistrarInformacoes(), true);
}  // namespace

}  // namespace zv
