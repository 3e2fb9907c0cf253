// The filter panel of the customer register: criteria typed there become the list's
// condition (built by MontarFiltroCliente) and its readable summary.
#include "partners/CadCliente.h"

#include "core/direitos.h"
#include "core/mensagens.h"
#include "core/variaveis.h"
#include "partners/FiltroCliente.h"
#include "partners/RegrasCliente.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/tela.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {
struct CriterioPainel {
    const char *nome, *rotulo;
    QString CriteriosCliente::*valor;
};
const CriterioPainel CriteriosPainel[] = {
    {"id", "Id", &CriteriosCliente::id},
    {"fantasia", "Nome Fantasia", &CriteriosCliente::fantasia},
    {"nome", "Razão Social", &CriteriosCliente::nome},
    {"tipocli", "Tipo do Cliente", &CriteriosCliente::tipocli},
    {"ativo", "Ativo S/N", &CriteriosCliente::ativo},
    {"contato", "Contato", &CriteriosCliente::contato},
    {"cpf", "CPF", &CriteriosCliente::cpf},
    {"facebook", "Facebook", &CriteriosCliente::facebook},
    {"whatsapp", "WhatsApp", &CriteriosCliente::whatsapp},
    {"twitter", "Twitter", &CriteriosCliente::twitter},
    {"planosaude", "Plano Saúde", &CriteriosCliente::planosaude},
    {"zona", "Zona", &CriteriosCliente::zona},
    {"codigo", "Código", &CriteriosCliente::codigo},
    {"extra1", "Extra 1", &CriteriosCliente::extra1},
    {"extra2", "Extra 2", &CriteriosCliente::extra2},
    {"fone", "Fone comer/residencial", &CriteriosCliente::fone},
    {"cgc", "C.N.P.J.", &CriteriosCliente::cgc},
    {"bairro", "Bairro", &CriteriosCliente::bairro},
    {"email", "Email", &CriteriosCliente::email},
    {"vendedor", "Vendedor", &CriteriosCliente::vendedor},
    {"indicacao", "Indicação", &CriteriosCliente::indicacao},
    {"midia", "Mídia indicação", &CriteriosCliente::midia},
    {"atividade", "Atividade", &CriteriosCliente::atividade},
    {"cidade", "Cidade", &CriteriosCliente::cidade},
    {"uf", "Sigla do Estado", &CriteriosCliente::uf},
};
}  // namespace

void TCadastroCliente::MontarPainelFiltro() {
    PnFiltro = new QFrame(this);
    PnFiltro->setObjectName(QStringLiteral("PnFiltro"));
    PnFiltro->setFrameShape(QFrame::Box);
    PnFiltro->setAutoFillBackground(true);
    auto *vertical = new QVBoxLayout(PnFiltro);
    auto *titulo = new QLabel(QStringLiteral("Filtrar cliente"), PnFiltro);
    titulo->setAlignment(Qt::AlignCenter);
    vertical->addWidget(titulo);
    auto *grade = new QGridLayout;
    const int linhas = (int(std::size(CriteriosPainel)) + 1) / 2;
    int i = 0;
    for (const CriterioPainel &c : CriteriosPainel) {
        auto *rotulo = new QLabel(QString::fromUtf8(c.rotulo), PnFiltro);
        rotulo->setObjectName(QStringLiteral("LbFt") + QLatin1String(c.nome));
        auto *edit = new QLineEdit(PnFiltro);
        edit->setObjectName(QStringLiteral("EdFt") + QLatin1String(c.nome));
        rotulo->setBuddy(edit);
        EdFiltro.insert(QLatin1String(c.nome), edit);
        connect(edit, &QLineEdit::returnPressed, this, [this, edit] { FiltrarEnter(edit); });
        const int coluna = (i / linhas) * 2;
        grade->addWidget(rotulo, i % linhas, coluna);
        grade->addWidget(edit, i % linhas, coluna + 1);
        ++i;
    }
    EdFiltro.value(QStringLiteral("ativo"))->setMaxLength(1);
    EdFiltro.value(QStringLiteral("uf"))->setMaxLength(2);
    vertical->addLayout(grade);

    CkFisica = new QCheckBox(QStringLiteral("Pessoa Física"), PnFiltro);
    CkJuridica = new QCheckBox(QStringLiteral("Pessoa Jurídica"), PnFiltro);
    auto data = [this](const char *nome, const QString &mascara) {
        auto *e = new QLineEdit(PnFiltro);
        e->setObjectName(QLatin1String(nome));
        e->setInputMask(mascara);
        connect(e, &QLineEdit::returnPressed, this, [this, e] { FiltrarEnter(e); });
        return e;
    };
    EdAniversarioInicio = data("EdAniversarioInicio", QStringLiteral("99/99"));
    EdAniversarioFim = data("EdAniversarioFim", QStringLiteral("99/99"));
    EdDesdeInicio = data("EdDesdeInicio", QStringLiteral("99/99/9999"));
    EdDesdeFim = data("EdDesdeFim", QStringLiteral("99/99/9999"));
    auto *datas = new QGridLayout;
    datas->addWidget(CkFisica, 0, 0);
    datas->addWidget(CkJuridica, 0, 1);
    datas->addWidget(new QLabel(QStringLiteral("Aniversário de"), PnFiltro), 1, 0);
    datas->addWidget(EdAniversarioInicio, 1, 1);
    datas->addWidget(new QLabel(QStringLiteral("até"), PnFiltro), 1, 2);
    datas->addWidget(EdAniversarioFim, 1, 3);
    datas->addWidget(new QLabel(QStringLiteral("Cliente desde"), PnFiltro), 2, 0);
    datas->addWidget(EdDesdeInicio, 2, 1);
    datas->addWidget(new QLabel(QStringLiteral("até"), PnFiltro), 2, 2);
    datas->addWidget(EdDesdeFim, 2, 3);
    auto *empresas = new QVBoxLayout;
    empresas->addWidget(new QLabel(QStringLiteral("Empresas"), PnFiltro));
    CbEmpresa = new QListWidget(PnFiltro);
    CbEmpresa->setObjectName(QStringLiteral("CbEmpresa"));
    CbEmpresa->setMaximumHeight(80);
    empresas->addWidget(CbEmpresa);
    auto *meio = new QHBoxLayout;
    meio->addLayout(datas);
    meio->addLayout(empresas);
    vertical->addLayout(meio);

    auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, PnFiltro);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    BtSigaFiltro = botao("BtSigaFiltro", QStringLiteral("Filtrar"));
    BtLimpaCampos = botao("BtLimpaCampos", QStringLiteral("Limpar"));
    BtCancelarFiltro = botao("BtCancelarFiltro", QStringLiteral("Cancelar"));
    BtSaidaFiltrar = botao("BtSaidaFiltrar", QStringLiteral("Esc"));
    BtSigaFiltro->setEnabled(false);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BtSigaFiltro, BtLimpaCampos, BtCancelarFiltro, BtSaidaFiltrar}) botoes->addWidget(b);
    vertical->addLayout(botoes);
    connect(BtSigaFiltro, &QPushButton::clicked, this, [this] { SemCancelar([this] { SigaFiltro(true); }); });
    connect(BtLimpaCampos, &QPushButton::clicked, this, [this] { SemCancelar([this] { LimpaCamposClick(); }); });
    connect(BtCancelarFiltro, &QPushButton::clicked, this, [this] { SemCancelar([this] { BtCancelarFiltroClick(); }); });
    connect(BtSaidaFiltrar, &QPushButton::clicked, this, [this] { SemCancelar([this] { SaidaFiltrarClick(); }); });
    PreencherEmpresasFiltro();
    PnFiltro->adjustSize();
    PnFiltro->hide();
}

// The companies the user may see, all checked.
void TCadastroCliente::PreencherEmpresasFiltro() {
    CbEmpresa->clear();
    if (!Variaveis) return;
    for (const QString &e : Variaveis->EmpresaVisivel) {
        auto *item = new QListWidgetItem(e, CbEmpresa);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

// Enter moves on to the next criterion; from the last date back to the first.
void TCadastroCliente::FiltrarEnter(QWidget *edit) {
    if (edit == EdDesdeFim) {
        EdFiltro.value(QStringLiteral("fantasia"))->setFocus();
        return;
    }
    focusNextChild();
}

void TCadastroCliente::BtFiltroClick() {
    BtFiltro->setEnabled(false);
    BtSigaFiltro->setEnabled(true);
    PnFiltro->adjustSize();
    MostrarPainel(PnFiltro, EdFiltro.value(QStringLiteral("fantasia")), width(), height(), true, QString());
}

void TCadastroCliente::SaidaFiltrarClick() {
    BtFiltro->setEnabled(true);
    BtSigaFiltro->setEnabled(false);
    DbgCliente->setEnabled(true);
    PnFiltro->hide();
    DbgCliente->setFocus();
    BtGravar->setEnabled(true);
}

// Without a sender (opening, Cancelar) only the condition and summary are rebuilt; the
// Filtrar button also reloads the list.
void TCadastroCliente::SigaFiltroClick() { SigaFiltro(false); }

void TCadastroCliente::SigaFiltro(bool recarregar) {
    // A user who may not see other sellers' customers filters on his own name, always.
    QLineEdit *vendedor = EdFiltro.value(QStringLiteral("vendedor"));
    if (!VerificarDireito(QStringLiteral("cliveroutrovendedor"), false)) {
        vendedor->setText(NomeUsuarioAtual);
        vendedor->setReadOnly(true);
    }
    CriteriosCliente c;
    for (const CriterioPainel &p : CriteriosPainel) c.*p.valor = EdFiltro.value(QLatin1String(p.nome))->text().trimmed();
    c.rotuloExtra1 = findChild<QLabel *>(QStringLiteral("LbFtextra1"))->text();
    c.rotuloExtra2 = findChild<QLabel *>(QStringLiteral("LbFtextra2"))->text();
    c.fisica = CkFisica->isChecked();
    c.juridica = CkJuridica->isChecked();
    c.aniversarioInicio = EdAniversarioInicio->text();
    c.aniversarioFim = EdAniversarioFim->text();
    c.desdeInicio = EdDesdeInicio->text();
    c.desdeFim = EdDesdeFim->text();
    bool todas = CbEmpresa->count() > 0;
    for (int i = 0; i < CbEmpresa->count(); ++i)
        if (CbEmpresa->item(i)->checkState() == Qt::Checked)
            c.empresas << CbEmpresa->item(i)->text();
        else
            todas = false;
    if (Variaveis) {
        c.empresasVisiveis = int(Variaveis->EmpresaVisivel.size());
        c.empresasGrupo = int(Variaveis->EmpresaGrupo.size());
    }
    // Every company of the group checked selects nothing: no company part, so the
    // unfiltered list keeps its cap.
    if (todas && c.empresasVisiveis >= c.empresasGrupo) c.empresas.clear();
    const FiltroCliente f = MontarFiltroCliente(c);
    if (f.fisicaJuridicaLimpas) {
        CkFisica->setChecked(false);
        CkJuridica->setChecked(false);
    }
    if (!f.erro.isEmpty())
        MostrarMensagem(TextoUsuario(f.erro), QStringLiteral("Atenção"), QStringLiteral("OK"), 0, EdAniversarioFim);
    CondicaoFiltro = f.condicao;
    DescricaoFiltro = f.descricao;
    BtFiltro->setToolTip(CondicaoFiltro.isEmpty() ? QStringLiteral("Filtrar clientes") : QStringLiteral("Filtro ativo"));
    if (recarregar) {
        ui::CursorEspera();
        if (sql::Field *campo = m_modelo->fieldAt(ColunaOrdem)) CampoOrdem = campo->FieldName();
        MontaIndice(CampoOrdem);
        ui::CursorNormal();
    }
    SaidaFiltrarClick();
}

void TCadastroCliente::LimpaCamposClick() {
    PreencherEmpresasFiltro();
    for (QLineEdit *e : std::as_const(EdFiltro))
        if (!e->isReadOnly()) e->clear();
    for (QLineEdit *e : {EdAniversarioInicio, EdAniversarioFim, EdDesdeInicio, EdDesdeFim}) e->clear();
    CkFisica->setChecked(false);
    CkJuridica->setChecked(false);
}

void TCadastroCliente::BtCancelarFiltroClick() {
    LimpaCamposClick();
    CondicaoFiltro.clear();
    OrdemAdicional.clear();
    SigaFiltro(false);
    if (sql::Field *campo = m_modelo->fieldAt(ColunaOrdem)) CampoOrdem = campo->FieldName();
    MontaIndice(CampoOrdem);
    SaidaFiltrarClick();
}

}  // namespace zv
