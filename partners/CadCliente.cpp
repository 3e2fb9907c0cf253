/*
 * Keeps the customer register: one dataset on the table cliente feeds a grid, twelve tab pages of
 * bound controls and the rules attached to its fields. The constructor builds the screen, joins
 * the dataset's events and lets FormCreate choose pages and captions by module; PrepararEdicao
 * then opens a list, one customer or a new row. Each opening is followed by LigarCampos, because
 * the fields are made anew and lose their rules. Moving to another row runs Scroll, which
 * refreshes what isn't bound. A rule refuses a value with a message and then Abortar, and the code
 * counts on nothing after that call being run.
 */
#include "partners/CadCliente.h"
#include "core/rede.h"
#include "platform/sql/entradatipada.h"

#include "core/configuracao.h"
#include "core/direitos.h"
#include "core/editartabela.h"
#include "core/estoque.h"
#include "core/f3ajudasql.h"
#include "core/f3combosql.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "core/manutencao.h"
#include "core/credito.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/travabanco.h"
#include "database/zvdb.h"
#include "partners/CadastroBase.h"
#include "partners/ListagensCliente.h"
#include "partners/RegrasCliente.h"
#include "platform/ui/censo.h"
#include "platform/sql/dataset.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

QString Primeiro(const QString &sql) { return PrimeiroValor(sql); }
// The leading blank parts it from the count placed before it in the window title, as in "250
// Cliente(s)".
const QString TituloLista = QStringLiteral(" Cliente(s)");

using cadastro::Pergunta;
using cadastro::RotuloClicavel;
using cadastro::Seguro;

// An inactive customer ("ativo" N) is painted red.
bool ClienteInativo(sql::Dataset *ds, int linha) {
    // A list opened without this column, or a row where it is empty, counts as active: just the
    // exact text "N" paints the row.
    sql::Field *ativo = ds->FindField(QStringLiteral("ativo"));
    return ativo && ds->TextAt(linha, ativo) == QLatin1String("N");
}

// Kinds of controls the pages hold.
enum class Tipo { Edit, Data, Combo, Memo, Leitura };

// One label and control pair of a page. The column name must be in lower case, since Controle
// lowers the name it looks for while the map keeps the name as given here. An empty label name
// asks for a generated one; a given name is what FormCreate and the click handlers look for.
struct DefCampo {
    const char *campo, *rotulo, *nomeRotulo;
    Tipo tipo = Tipo::Edit;
};

}  // namespace

// ================================================================ construction

TCadastroCliente::TCadastroCliente(QWidget *parent) : ZvForm(parent) {
    setObjectName(QStringLiteral("CadastroCliente"));
    setWindowTitle(QStringLiteral("Cadastro de Clientes"));
    // The form deletes itself on closing, after exec as well as after a plain close, so a caller
    // needs a guarded pointer, as AbrirCadastroCliente has.
    setAttribute(Qt::WA_DeleteOnClose);
    FocoAmarelo = false;  // CorEntrada/CorSaida colour the fields
    Cliente = new sql::Dataset(this);
    Cliente->setObjectName(QStringLiteral("Cliente"));
    // Another record asks first about a change typed here, as leaving the screen does.
    ui::PerguntarAoSairDaLinha(Cliente);
    Cliente->SetUpdateTable(QStringLiteral("cliente"));
    Cliente->SetKeyField(QStringLiteral("recno"));
    MontarTela();
    MontarPainelFiltro();
    MontarPainelPesquisa();
    // The keys of the form reach it from the panels' controls too (Alt+F runs the filter).
    for (QFrame *painel : {PnFiltro, PnPesquisar})
        for (QWidget *w : painel->findChildren<QWidget *>()) w->installEventFilter(this);

    cadastro::LigarEventos(*Cliente, this, &TCadastroCliente::AborteInclusao, &TCadastroCliente::Inclusao,
                           &TCadastroCliente::AntesEditar, &TCadastroCliente::Alteracao, &TCadastroCliente::AntesGravar,
                           &TCadastroCliente::Cancelado, &TCadastroCliente::AntesDeletar, &TCadastroCliente::Deletado);
    connect(Cliente, &sql::Dataset::currentChanged, this, Seguro([this] { Scroll(); }));
    // This comes last because it sets captions and visibility on controls of the pages and of the
    // filter panel, all of which must exist by then.
    FormCreate();
}

TCadastroCliente::~TCadastroCliente() = default;

QWidget *TCadastroCliente::Controle(QWidget *pagina, const QString &campo) const {
    // The page is part of the key because the same column sits on several pages: celular has one
    // control on PgCindora and another on Complemento. An unknown page or column gives null.
    return m_controles.value(pagina).value(campo.toLower());
}

QLineEdit *TCadastroCliente::Edit(QWidget *pagina, const QString &campo) const {
    // Also null when the control exists but is a combo or a memo, so callers must ask for a column
    // that is a plain edit on that page.
    return qobject_cast<QLineEdit *>(Controle(pagina, campo));
}

// Gives null for an unknown name. When two pages use one label name, the first label built is the
// one found.
QLabel *TCadastroCliente::Rotulo(const QString &nome) const { return m_rotulos.value(nome); }

void TCadastroCliente::MontarTela() {
    auto botao = [this](const char *nome, const QString &texto, const QString &dica = QString()) {
        return cadastro::BotaoCadastro(this, nome, texto, dica);
    };
    BtIncluir = botao("BtIncluir", QStringLiteral("Incluir"), QStringLiteral("Insert"));
    BtGravar = botao("BtGravar", QStringLiteral("Gravar"), QStringLiteral("Alt+S"));
    BtCancelar = botao("BtCancelar", QStringLiteral("Cancelar"), QStringLiteral("Alt+L"));
    BtExcluir = botao("BtExcluir", QStringLiteral("Excluir"), QStringLiteral("Alt+E"));
    BtRefresh = botao("BtRefresh", QStringLiteral("Atualizar"), QStringLiteral("Alt+R"));
    BtFiltro = botao("BtFiltro", QStringLiteral("Filtro"), QStringLiteral("Filtrar clientes"));
    BtPesquisar = botao("BtPesquisar", QStringLiteral("Busca"), QStringLiteral("Alt+B"));
    BtImprimir = botao("BtImprimir", QStringLiteral("Preview"), QStringLiteral("Alt+P"));
    BtMalaDireta = botao("BtMalaDireta", QStringLiteral("Mala Direta"));
    BtContrato = botao("BtContrato", QStringLiteral("Contratos"));
    BtListaEmail = botao("BtListaEmail", QStringLiteral("Lista Email"));
    BtAtividade = botao("BtAtividade", QStringLiteral("Atividade"));
    BtClienteClonar = botao("BtClienteClonar", QStringLiteral("Clonar"), QStringLiteral("Alt+N"));
    BtSaida = botao("BtSaida", QStringLiteral("Saída"), QStringLiteral("Esc"));
    auto *barra = new QHBoxLayout;
    for (QToolButton *b : {BtIncluir, BtGravar, BtCancelar, BtExcluir, BtRefresh, BtFiltro, BtPesquisar,
                           BtImprimir, BtMalaDireta, BtContrato, BtListaEmail, BtAtividade, BtClienteClonar})
        barra->addWidget(b);
    barra->addStretch(1);
    barra->addWidget(BtSaida);

    DbgCliente = NovaGrade(this, "DbgCliente");
    DbgCliente->setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate gets ClienteInativo as its test, which is what paints inactive customers red.
    // The model is kept because MontaIndice asks it which field stands in a column.
    m_modelo = sql::LigarGrade(DbgCliente, Cliente, new cadastro::DelegadoCadastro(DbgCliente, true, ClienteInativo));
    DbgCliente->setMinimumHeight(150);
    DbgCliente->installEventFilter(this);

    PageControl = cadastro::CriarPageControl(this);
    auto pagina = [this](const char *nome, const QString &titulo) { return cadastro::NovaPagina(PageControl, nome, titulo); };
    PgCindora = pagina("PgCindora", QStringLiteral("Cindora"));
    Complemento = pagina("Complemento", QStringLiteral("Dados Complementares"));
    Endereco = pagina("Endereco", QStringLiteral("Endereço"));
    PgCondicaoComercial = pagina("PgCondicaoComercial", QStringLiteral("Condições Comerciais"));
    PgContato = pagina("PgContato", QStringLiteral("Contatos / Dependentes"));
    PgRedeSocial = pagina("PgRedeSocial", QStringLiteral("Redes Sociais"));
    PgAnimal = pagina("PgAnimal", QStringLiteral("Animal"));
    PgClinica = pagina("PgClinica", QStringLiteral("Clínica"));
    PgAnalise = pagina("PgAnalise", QStringLiteral("Análise de Crédito"));
    PgEmail = pagina("PgEmail", QStringLiteral("E-mail"));
    PgFiscal = pagina("PgFiscal", QStringLiteral("Fiscal"));
    PgCobranca = pagina("PgCobranca", QStringLiteral("Cobrança"));

    // Each page: pairs of label and control, three pairs a row.
    auto preencher = [this](QWidget *p, std::initializer_list<DefCampo> campos, int colunas = 3) {
        // Builds a page from its table of pairs and returns the grid layout, so that a caller can
        // add rows of its own below, as the commercial conditions page does.
        auto *grade = new QGridLayout;
        for (const DefCampo &c : campos) {
            const QString campo = QLatin1String(c.campo);
            auto *rot = new RotuloClicavel(QString::fromUtf8(c.rotulo), p);
            // The generated name is "Lb", the page and the column: celular on Complemento becomes
            // "LbComplementocelular". Scroll and FormCreate look labels up by such names, so
            // renaming a page or a column here breaks those searches.
            rot->setObjectName(c.nomeRotulo && *c.nomeRotulo ? QString::fromUtf8(c.nomeRotulo)
                                                              : QStringLiteral("Lb") + p->objectName() + campo);
            // The first label keeps the name. A later page using the same one still gets its label
            // on screen, but Rotulo won't find it and the loop that assigns the clicks passes it
            // by.
            if (!m_rotulos.contains(rot->objectName())) m_rotulos.insert(rot->objectName(), rot);
            QWidget *w = nullptr;
            switch (c.tipo) {
            case Tipo::Combo: {
                auto *cb = new QComboBox(p);
                // Editable, so a stored value that isn't in the list can still be shown. The
                // combos for price and sex turn this off again further down.
                cb->setEditable(true);
                cb->setMinimumContentsLength(12);
                w = cb;
                break;
            }
            case Tipo::Memo: {
                auto *m = new QPlainTextEdit(p);
                m->setFixedHeight(54);
                w = m;
                break;
            }
            default: {
                auto *e = new QLineEdit(p);
                e->setMinimumWidth(c.tipo == Tipo::Data ? 90 : 130);
                if (c.tipo == Tipo::Leitura) e->setReadOnly(true);
                w = e;
                break;
            }
            }
            w->setObjectName(QStringLiteral("Db") + p->objectName() + campo);
            // Key presses and focus changes of each control pass through the form's eventFilter.
            w->installEventFilter(this);
            // This map is what LigarCampos walks to bind the controls: a control left out of it
            // stays without a column.
            m_controles[p].insert(campo, w);
            PorParNaGrade(grade, rot, w, colunas);
        }
        FecharPaginaCampos(p, grade, colunas);
        return grade;
    };
    // Many columns here appear on other pages too. Each control binds to the one field of the
    // dataset, so the rules set in LigarCampos hold whichever page the value is typed on.
    preencher(PgCindora, {{"celular", "Celular", ""},
                          {"foneresidencial", "Fone casa", ""},
                          {"fonecomercial", "Fone comercial", ""},
                          {"endereco", "Endereço", ""},
                          {"bairro", "Bairro", "LbBairroCindora"},
                          {"cep", "CEP", ""},
                          {"referencia", "Referência", ""},
                          {"email", "Email", ""},
                          {"clientedesde", "Cliente desde", "", Tipo::Data},
                          {"formapagamento", "Forma de pagamento", "", Tipo::Combo},
                          {"tipocli", "Qualificação", "", Tipo::Combo},
                          {"vendedor", "Vendedor", "LbVendedorCindora", Tipo::Combo},
                          {"enderecocob", "Endereço cobrança", ""},
                          {"historico", "Obs.:", "", Tipo::Memo}});
    // The named labels are the ones other code reaches: FormCreate renames LbExtra1 and LbExtra2,
    // hides some of the document labels by country and sets hints on others. Here tipocli and
    // vendedor are plain edits, while PgCindora shows them as combos.
    preencher(Complemento, {{"foneresidencial", "Fone residencial", ""},
                            {"fonecomercial", "Fone comercial", ""},
                            {"celular", "Celular", ""},
                            {"nascimento", "Nascimento", "", Tipo::Data},
                            {"fax", "Fax", ""},
                            {"identidade", "Identidade", "LbIdentidade"},
                            {"cpf", "CPF", "LbCpf"},
                            {"cgc", "CNPJ", "LbCgc"},
                            {"inscricaoestadual", "Inscrição Estadual", "LbInscricaoEstadual"},
                            {"inscricaomunicipal", "Inscrição Municipal", "LbInscricaoMunicipal"},
                            {"extra1", "Extra 1", "LbExtra1"},
                            {"extra2", "Extra 2", "LbExtra2"},
                            {"zona", "Zona", ""},
                            {"pai", "Pai", ""},
                            {"mae", "Mãe", ""},
                            {"codigo", "Código", "LbCodigo"},
                            {"tipocli", "Qualificação", "ImTipoCliente"},
                            {"vendedor", "Vendedor", "LbVendedor"},
                            {"ciente", "Mídia de Indicação", "LbOrigemIndicacao"},
                            {"historico", "Obs.:", "", Tipo::Memo}});
    preencher(Endereco, {{"endereco", "Endereço + Número", ""},
                         {"numero", "Número", ""},
                         {"logradouro", "Logradouro", "ImLogradouro"},
                         {"bairro", "Bairro", "LbBairro"},
                         {"cidade", "Cidade", "LbCidade"},
                         {"uf", "UF", ""},
                         {"estado", "Estado", "LbEstado"},
                         {"pais", "País", "ImPais"},
                         {"cep", "CEP", "LbCep"},
                         {"email", "Email", ""},
                         {"referencia", "Referência", ""},
                         {"matriz", "Empresa Matriz", ""}});
    // The returned layout is kept because this page gets two more rows that aren't simple pairs of
    // label and column.
    QGridLayout *cond = preencher(PgCondicaoComercial, {{"limitecredito", "Limite de Crédito", "LbLimiteCredito"},
                                                        {"juros", "Juros dia", ""},
                                                        {"multa", "Multa", ""},
                                                        {"vencimento", "Vencimento", ""},
                                                        {"clientedesde", "Cliente desde", "", Tipo::Data},
                                                        {"diasbloqueio", "Dias bloqueio", ""},
                                                        {"diasjuros", "Dias juros", ""},
                                                        {"preco", "Preço", "", Tipo::Combo},
                                                        {"agencia", "Agência", ""},
                                                        {"conta", "Conta", ""},
                                                        {"tabelapreco", "Tabela de preço", "L20"},
                                                        {"id_convenio", "Tabela de convênio", "L21"},
                                                        {"indicacao", "Indicação", "LbIndicacao"},
                                                        {"civil", "Estado Civil", "LbCivil"},
                                                        {"precohora", "Valor hora técnica", ""},
                                                        {"formapagamento", "Forma de pagamento", "LbFormaPagamento"},
                                                        {"atualizado", "Atualizado", "", Tipo::Leitura},
                                                        {"diaspagar1", "P1", ""},
                                                        {"diaspagar2", "P2", ""},
                                                        {"diaspagar3", "P3", ""},
                                                        {"diaspagar4", "P4", ""},
                                                        {"diaspagar5", "P5", ""},
                                                        {"diaspagar6", "P6", ""},
                                                        {"diaspagar7", "P7", ""}});
    {
        // Taken after the pairs are laid out, so the names and the ICMS box land on the first free
        // row and the extra sellers on the one after it.
        const int linha = cond->rowCount();
        LbNomeTabelaPreco = new QLabel(PgCondicaoComercial);
        LbNomeTabelaPreco->setObjectName(QStringLiteral("LbNomeTabelaPreco"));
        LbNomeConvenio = new QLabel(PgCondicaoComercial);
        LbNomeConvenio->setObjectName(QStringLiteral("LbNomeConvenio"));
        CkContribuinte = new QCheckBox(QStringLiteral("Contribuinte que paga ICMS"), PgCondicaoComercial);
        CkContribuinte->setObjectName(QStringLiteral("CkContribuinte"));
        cond->addWidget(LbNomeTabelaPreco, linha, 0, 1, 2);
        cond->addWidget(LbNomeConvenio, linha, 2, 1, 2);
        cond->addWidget(CkContribuinte, linha, 4, 1, 2);
        auto *vend = new QHBoxLayout;
        auto *lb = new QLabel(QStringLiteral("Vendedores adicionais"), PgCondicaoComercial);
        CbVendedorAdicional = new QComboBox(PgCondicaoComercial);
        CbVendedorAdicional->setObjectName(QStringLiteral("CbVendedorAdicional"));
        CbVendedorAdicional->setEditable(true);
        // Typed names are held to what the seller table lists. The box isn't bound to a column:
        // Incluir22Click moves its text to the list.
        sql::DefinirTipo(CbVendedorAdicional, ConsultaTabela(QStringLiteral("vendedor"), QStringLiteral("Nome")));
        CbVendedorAdicional->setMinimumContentsLength(15);
        CbVendedorAdicional->installEventFilter(this);
        Incluir22 = new QToolButton(PgCondicaoComercial);
        Incluir22->setObjectName(QStringLiteral("Incluir22"));
        Incluir22->setText(QStringLiteral("+"));
        Excluir22 = new QToolButton(PgCondicaoComercial);
        Excluir22->setObjectName(QStringLiteral("Excluir22"));
        Excluir22->setText(QStringLiteral("-"));
        LbxVendedores = new QListWidget(PgCondicaoComercial);
        LbxVendedores->setObjectName(QStringLiteral("LbxVendedores"));
        LbxVendedores->setFixedHeight(60);
        vend->addWidget(lb);
        vend->addWidget(CbVendedorAdicional);
        vend->addWidget(Incluir22);
        vend->addWidget(Excluir22);
        vend->addWidget(LbxVendedores, 1);
        cond->addLayout(vend, linha + 1, 0, 1, 6);
    }
    // The position in this list is the stored value, so free text is turned off. LigarCampos
    // leaves the combo unbound: the activated handler below writes the column and Scroll reads it
    // back.
    CbPreco = qobject_cast<QComboBox *>(Controle(PgCondicaoComercial, QStringLiteral("preco")));
    CbPreco->setEditable(false);
    preencher(PgRedeSocial, {{"facebook", "Facebook", ""}, {"whatsapp", "WhatsApp", ""}, {"twitter", "Twitter", ""}});
    preencher(PgClinica, {{"carteiraplano", "Carteira", ""},
                          {"carteiravalidade", "Validade", "", Tipo::Data},
                          {"sexo", "Sexo", "", Tipo::Combo},
                          {"dentista", "Dentista", "LbDoutor", Tipo::Combo},
                          {"planosaude", "Plano de Saúde", "LbPlanoSaude", Tipo::Combo}});
    preencher(PgAnalise, {{"salariobruto", "Salário bruto", ""},
                          {"salarioliquido", "Salário líquido", ""},
                          {"empresatrabalho", "Empresa onde trabalha", ""},
                          {"dataadmissao", "Admissão", "", Tipo::Data},
                          {"enderecocomercial", "Endereço comercial", ""},
                          {"complementocomercial", "Complemento", ""},
                          {"bairrocomercial", "Bairro", ""},
                          {"cidadecomercial", "Cidade", ""},
                          {"cepcomercial", "CEP", ""},
                          {"fonecomercial", "Fone comercial", ""},
                          {"identificaestrangeiro", "Id. estrangeiro", ""},
                          {"profissao", "Profissão", "LbProfissao", Tipo::Combo},
                          {"historicocomercial", "Histórico comercial", "", Tipo::Memo}});
    // The main e-mail on the left, the alternative one on the right.
    preencher(PgEmail, {{"email", "Email", ""},
                        {"email1", "Email alternativo", ""},
                        {"emailconfirmadoquem", "Confirmado por", "", Tipo::Leitura},
                        {"email1confirmadoquem", "Confirmado por", "", Tipo::Leitura},
                        {"emailconfirmadoquando", "Confirmado em", "", Tipo::Leitura},
                        {"email1confirmadoquando", "Confirmado em", "", Tipo::Leitura},
                        {"email1pergunta1", "Pergunta 1", "ImPergunta1"},
                        {"email1resposta1", "Resposta 1", ""},
                        {"email1pergunta2", "Pergunta 2", "ImPergunta2"},
                        {"email1resposta2", "Resposta 2", ""},
                        {"email1pergunta3", "Pergunta 3", "ImPergunta3"},
                        {"email1resposta3", "Resposta 3", ""}},
              2);
    preencher(PgFiscal, {{"suframa", "SUFRAMA", ""}, {"codigoparticipante", "Código participante", ""}});
    preencher(PgCobranca, {{"enderecocob", "Endereço", ""},
                           {"complementocobranca", "Complemento", ""},
                           {"bairrocob", "Bairro", ""},
                           {"cidadecob", "Cidade", ""},
                           {"ufcob", "UF", ""},
                           {"cepcob", "CEP", ""},
                           {"fonecobranca", "Fone cobrança", ""},
                           {"email1", "Email cobrança", ""},
                           {"celularcob", "Celular cobrança", ""}});
    QWidget *colunaFoto = MontarAnexos();

    DbCodigo = Edit(Complemento, QStringLiteral("codigo"));
    // Changing the object name doesn't disturb Controle or Edit, which find the control by page
    // and column and not by its name.
    DbCodigo->setObjectName(QStringLiteral("DbCodigo"));
    TipoClienteGourmet = qobject_cast<QComboBox *>(Controle(PgCindora, QStringLiteral("tipocli")));
    TipoClienteGourmet->setObjectName(QStringLiteral("TipoClienteGourmet"));
    CbFormaPagamentoCindora = qobject_cast<QComboBox *>(Controle(PgCindora, QStringLiteral("formapagamento")));
    CbVendedorCindora = qobject_cast<QComboBox *>(Controle(PgCindora, QStringLiteral("vendedor")));
    CbProfissao = qobject_cast<QComboBox *>(Controle(PgAnalise, QStringLiteral("profissao")));
    CbDentista = qobject_cast<QComboBox *>(Controle(PgClinica, QStringLiteral("dentista")));
    CbPlanoSaude = qobject_cast<QComboBox *>(Controle(PgClinica, QStringLiteral("planosaude")));
    auto *sexo = qobject_cast<QComboBox *>(Controle(PgClinica, QStringLiteral("sexo")));
    // A closed list, with the empty entry first so that the field can be cleared again.
    sexo->setEditable(false);
    sexo->addItems({QString(), QStringLiteral("M"), QStringLiteral("F")});
    LbVendedor = Rotulo(QStringLiteral("LbVendedor"));
    LbDoutor = Rotulo(QStringLiteral("LbDoutor"));
    LbPlanoSaude = Rotulo(QStringLiteral("LbPlanoSaude"));
    // Never shown on this form: it is built hidden, and ImprimirClick passes its text on to the
    // print panel.
    LbRazaoSocial = new QLabel(QStringLiteral("Razão Social"), this);  // caption of the search panel
    LbRazaoSocial->setObjectName(QStringLiteral("LbRazaoSocial"));
    LbRazaoSocial->hide();
    LbCnpj = new RotuloClicavel(QStringLiteral("Pesquisar CNPJ"), Complemento);
    LbCnpj->setObjectName(QStringLiteral("LbCnpj"));
    // The cast relies on the page having a vertical box as its layout. Position 1 puts the label
    // right after the first item of that box.
    static_cast<QVBoxLayout *>(Complemento->layout())->insertWidget(1, LbCnpj);
    static_cast<RotuloClicavel *>(LbCnpj)->AoClicar = [this] { LbCnpjClick(); };

    // Clicks of the labels that open look-up tables, and of the seller and doctor labels.
    for (auto it = m_rotulos.cbegin(); it != m_rotulos.cend(); ++it) {
        // The name is copied into the lambda, so the click doesn't depend on the loop's iterator,
        // which is gone by then.
        const QString nome = it.key();
        if (auto *r = dynamic_cast<RotuloClicavel *>(it.value())) r->AoClicar = [this, nome] { AbrirTabelaRotulo(nome); };
    }
    // This label has its own name because "LbBairro" belongs to the Endereco page. Its click opens
    // the same table, so it passes that name instead of its own.
    if (auto *r = dynamic_cast<RotuloClicavel *>(Rotulo(QStringLiteral("LbBairroCindora"))))
        r->AoClicar = [this] { AbrirTabelaRotulo(QStringLiteral("LbBairro")); };
    // These replace the clicks the loop above has just assigned and must come after it; set
    // earlier, they would be overwritten by the general table editor.
    for (const char *nome : {"LbVendedor", "LbVendedorCindora"})
        if (auto *r = dynamic_cast<RotuloClicavel *>(Rotulo(QLatin1String(nome)))) r->AoClicar = [this] { LbVendedorClick(); };
    static_cast<RotuloClicavel *>(LbDoutor)->AoClicar = [this] { LbDoutorClick(); };

    // Panel 1 tells the mode, Inclusão or Alteração, and panel 4 carries the note on an inactive
    // customer, which is why it gets a wider minimum.
    StatusBar1 = new ui::ZvBarraStatus(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i <= 4; ++i) StatusBar1->Painel(i);
    StatusBar1->Painel(4)->setMinimumWidth(260);

    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(barra);
    auto *topo = new QHBoxLayout;
    topo->addWidget(DbgCliente, 1);
    topo->addWidget(colunaFoto);
    raiz->addLayout(topo, 1);
    raiz->addWidget(PageControl, 2);
    raiz->addWidget(StatusBar1);
    resize(1100, 720);

    cadastro::LigarBotoesComuns(this);
    connect(BtPesquisar, &QToolButton::clicked, this, Seguro([this] { PesquisarClick(); }));
    connect(BtImprimir, &QToolButton::clicked, this, Seguro([this] { ImprimirClick(); }));
    // exec returns with the panel already deleted, because of the attribute set on it, so nothing
    // but the form's own grid is touched afterwards.
    connect(BtMalaDireta, &QToolButton::clicked, this, Seguro([this] {
        auto *mala = new TMalaDiretaCliente(Cliente, this);
        mala->setAttribute(Qt::WA_DeleteOnClose);
        mala->exec();
        DbgCliente->setFocus();
    }));
    connect(BtListaEmail, &QToolButton::clicked, this, Seguro([this] { ListaEmailClick(); }));
    connect(BtContrato, &QToolButton::clicked, this, Seguro([this] { BtContratoClick(); }));
    connect(BtAtividade, &QToolButton::clicked, this, Seguro([this] { BtAtividadeClick(); }));
    connect(BtClienteClonar, &QToolButton::clicked, this, Seguro([this] { BtClienteClonarClick(); }));
    connect(Incluir22, &QToolButton::clicked, this, Seguro([this] { Incluir22Click(); }));
    connect(Excluir22, &QToolButton::clicked, this, Seguro([this] { Excluir22Click(); }));
    connect(PageControl, &QTabWidget::currentChanged, this, Seguro([this] { PaginaChange(); }));
    DbgCliente->horizontalHeader()->setSectionsClickable(true);
    connect(DbgCliente->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { SemCancelar([this, coluna] { DbgClienteTitleClick(coluna); }); });
    // The signal activated comes from a choice of the user and not from setCurrentIndex, so Scroll
    // can set the combo on each move without writing to the record. Entry 0 clears the column;
    // entry 3 stores "3".
    connect(CbPreco, qOverload<int>(&QComboBox::activated), this, Seguro([this] {
                const int i = CbPreco->currentIndex();
                if (!Cliente->Active()) return;
                F(QStringLiteral("preco"))->SetText(i <= 0 ? QString() : QString::number(i));
            }));
}

// ================================================================ fields and bindings

sql::Field *TCadastroCliente::F(const QString &nome) const { return Cliente->FieldByName(nome); }

QString TCadastroCliente::V(const QString &nome) const { return cadastro::ValorCampo(*Cliente, nome); }

bool TCadastroCliente::Editando() const { return cadastro::Editando(*Cliente); }

QString TCadastroCliente::Recno() const {
    // Empty when the dataset is closed or the list has no row. A new row in an otherwise empty
    // list is let through, so its own value is returned while it is being inserted.
    if (!Cliente->Active() || (Cliente->IsEmpty() && Cliente->State() != sql::DatasetState::Insert)) return {};
    return V(QStringLiteral("recno"));
}

bool TCadastroCliente::PaginaVisivel(QWidget *pagina) const {
    return PageControl->isTabVisible(PageControl->indexOf(pagina));
}

// Only the animal page's button opens the unowned-animals panel: without that page no user reaches it.
void TCadastroCliente::MarcarVincularOculto() {
    ui::OcultaPorque(PnVincular, PaginaVisivel(PgAnimal) ? QString()
                                                         : QStringLiteral("só a página Animal o abre, e ela é só do módulo Pet"));
}

// Binds every control to its column and gives the fields their rules; after every opening,
// since an opening makes the fields anew.
void TCadastroCliente::LigarCampos() {
    for (auto p = m_controles.cbegin(); p != m_controles.cend(); ++p)
        for (auto c = p->cbegin(); c != p->cend(); ++c) {
            // LigarCampos runs after each opening but a control must be bound just once, and the
            // property remembers that. The binding takes the column's name, not a field object,
            // while the field rules below are set again each time.
            if (c.value()->property("ligado").toBool()) continue;
            if (auto *e = qobject_cast<QLineEdit *>(c.value())) sql::BindField(e, Cliente, c.key());
            else if (auto *m = qobject_cast<QPlainTextEdit *>(c.value())) sql::BindField(m, Cliente, c.key());
            else if (auto *cb = qobject_cast<QComboBox *>(c.value()); cb && cb != CbPreco) sql::BindField(cb, Cliente, c.key());
            c.value()->setProperty("ligado", true);
        }
    if (!CkContribuinte->property("ligado").toBool()) {
        // The box stands for the texts T and F, and Inclusao starts a new customer with T.
        sql::BindField(CkContribuinte, Cliente, QStringLiteral("contribuinte"), QStringLiteral("T"), QStringLiteral("F"));
        CkContribuinte->setProperty("ligado", true);
    }

    // The grid: the visible columns with their titles.
    const struct {
        const char *campo, *titulo;
        int largura;
    } colunas[] = {{"id_cliente", "Id", 6},         {"empresa", "Empresa (F3)", 10}, {"fantasia", "Nome Fantasia", 30},
                   {"nome", "Razão Social", 30},    {"ativo", "Ativo [S/N]", 5},      {"apelido", "Nome Contato", 15},
                   {"atividade", "Atividade [ F3 ]", 15}};
    // All columns are hidden first, so one added to the table later doesn't turn up in the grid by
    // itself. The table above then brings back its seven, in its own order.
    for (sql::Field *f : Cliente->FieldList()) f->SetVisible(false);
    int i = 0;
    for (const auto &c : colunas) {
        sql::Field *f = Cliente->FindField(QLatin1String(c.campo));
        if (!f) continue;
        f->SetVisible(true);
        // The counter moves on for columns that exist, so a missing one leaves no gap: without
        // empresa, fantasia takes index 1 instead of 2.
        f->SetIndex(i++);
        f->SetDisplayLabel(QString::fromUtf8(c.titulo));
        f->SetDisplayWidth(c.largura);
    }
    // In this setting fantasia holds the patient's name and nome the holder's. Just the titles
    // change; rules and queries keep using the same columns.
    if (paisvidatitular) {
        F(QStringLiteral("fantasia"))->SetDisplayLabel(QStringLiteral("Nome Paciente"));
        F(QStringLiteral("nome"))->SetDisplayLabel(QStringLiteral("Nome Titular"));
    }
    // The number comes from Inclusao and isn't typed by the user.
    F(QStringLiteral("id_cliente"))->SetReadOnly(true);
    // The grid's F3 columns take only what their look-ups list.
    F(QStringLiteral("empresa"))->SetTipo(ConsultaEmpresasVisiveis());
    F(QStringLiteral("atividade"))->SetTipo(ConsultaTabela(QStringLiteral("atividad"), QStringLiteral("Atividade")));
    // The addresses, the participant code, the CEP and the documents as their save checks them, refused while typed.
    for (const char *c : {"email", "email1"}) F(QLatin1String(c))->SetTipo(TipoEmailValido(F(QLatin1String(c))->Size()));
    F(QStringLiteral("codigoparticipante"))->SetTipo(sql::TipoEntrada::Inteiro());
    F(QStringLiteral("cep"))->SetTipo(sql::TipoEntrada::Cep());
    // What the save looks up: a price table of the stock, a payment method usable in a sale, a customer.
    F(QStringLiteral("tabelapreco"))->SetTipo(ConsultaTabela(QStringLiteral("estoquepreco"), QStringLiteral("tabelacodigo")));
    // The condition matches the use in sales: a method that is switched off, or not meant for
    // sales, isn't accepted for the customer.
    F(QStringLiteral("formapagamento"))
        ->SetTipo(ConsultaTabela(QStringLiteral("formapag"), QStringLiteral("descricao"), QStringLiteral("ativo>'N' and usarvenda>'N'")));
    F(QStringLiteral("matriz"))->SetTipo(ConsultaTabela(QStringLiteral("cliente"), QStringLiteral("fantasia")));
    // The check digits belong to Brazilian documents. ValidarCpfCnpj makes the same country test,
    // so both must agree.
    if (PaisSistema == QLatin1String("BRASIL")) {
        F(QStringLiteral("cpf"))->SetTipo(sql::TipoEntrada::Cpf());
        F(QStringLiteral("cgc"))->SetTipo(sql::TipoEntrada::Cnpj());
    }
    for (const char *c : {"emailconfirmadoquem", "email1confirmadoquem", "emailconfirmadoquando", "email1confirmadoquando",
                          "atualizado"})
        F(QLatin1String(c))->SetReadOnly(true);
    // Shown with two digits, so day 5 reads "05"; the stored value doesn't change.
    if (sql::Field *f = Cliente->FindField(QStringLiteral("vencimento"))) f->SetDisplayFormat(QStringLiteral("00"));

    // Field rules.
    auto protegido = [this](sql::Field &f, const QString &texto) {
        // Without the right ClienteAlterarCampos, both names can be typed on a new customer but
        // not changed later, while the credit limit is closed in both cases. Typing a limit during
        // an insertion is therefore refused, and the limit that Inclusao puts in stays.
        const bool inserindo = Cliente->State() == sql::DatasetState::Insert;
        const bool limite = f.FieldName().compare(QLatin1String("limitecredito"), Qt::CaseInsensitive) == 0;
        if (!PodeAlterarCampos && (limite || !inserindo)) {
            MostrarMensagem(TextoUsuario(QStringLiteral(", Você não direito de Alterar este campo !!!")),
                            QStringLiteral("Atenção !!!"), QStringLiteral("OK"));
            // The assignment below is reached by accepted text alone because Abortar doesn't come
            // back. If it did, the refused text would be stored after the message.
            Abortar();
        }
        f.SetAsString(texto.trimmed());
    };
    F(QStringLiteral("fantasia"))->OnSetText = protegido;
    F(QStringLiteral("nome"))->OnSetText = protegido;
    F(QStringLiteral("limitecredito"))->OnSetText = protegido;
    // On a new customer an empty company name takes the trade name, so typing one fills both. A
    // name already typed is kept, and later edits of the trade name leave the other alone.
    F(QStringLiteral("fantasia"))->OnValidate = [this](sql::Field &f) {
        if (Cliente->State() == sql::DatasetState::Insert && V(QStringLiteral("nome")).isEmpty())
            F(QStringLiteral("nome"))->SetValue(f.AsString());
    };
    for (const char *c : {"nascimento", "clientedesde", "carteiravalidade", "dataadmissao"})
        F(QLatin1String(c))->OnSetText = cadastro::DataNula;
    // The save drops these characters from an address: they are refused where they are typed.
    for (const char *c : {"endereco", "bairro", "cidade", "referencia", "cidadecob", "complementocobranca"}) {
        sql::Field *f = F(QLatin1String(c));
        // The type stops the characters at the keyboard with the same list the setter strips by.
        // The setter below still cleans whatever text is assigned to the field.
        f->SetTipo(sql::TipoEntrada::TextoSem(f->Size(), CaracteresRemovidosSql()));
        f->OnSetText = [](sql::Field &f, const QString &texto) { f.SetAsString(TirarCaracterSql(texto)); };
    }
    // The code's rule drops the same characters: refused where they are typed, not lost at the save.
    F(QStringLiteral("codigo"))->SetTipo(sql::TipoEntrada::TextoSem(F(QStringLiteral("codigo"))->Size(), CaracteresRemovidosSql()));
    // The code is stored in normalised form, so what the field holds after leaving it may differ
    // from what was typed.
    F(QStringLiteral("codigo"))->OnSetText = [](sql::Field &f, const QString &texto) {
        f.SetAsString(NormalizarCodigoCliente(texto));
    };
    // When no digits are left after filtering, the column becomes null instead of keeping stray
    // punctuation, and such rows don't look like documents.
    F(QStringLiteral("cgc"))->OnSetText = [](sql::Field &f, const QString &texto) {
        if (FiltrarDigitos(texto, 0).isEmpty()) f.Clear();
        else f.SetAsString(texto);
    };
    // The message gives the range as 1 to 31, with blank for no due day. Recusar gets the page as
    // well as the control, because the control may be on a tab that isn't in front.
    F(QStringLiteral("vencimento"))->OnValidate = [this](sql::Field &f) {
        if (!DiaVencimentoValido(f.AsString()))
            Recusar(PgCondicaoComercial, Edit(PgCondicaoComercial, QStringLiteral("vencimento")),
                    QStringLiteral(", dia do vencimento não pode ser menor ou igual a Zero e não pode ser maior que 31, "
                                   "coloque branco se quizer anular o campo !!!"),
                    QStringLiteral("ERRO"));
    };
    // State name and code fill each other. Typing a name finds its code, and setting the code runs
    // the rule below, which looks the name up again. Each side does nothing when the other already
    // agrees, and that is what ends the exchange. A name missing from the table leaves the code as
    // it was.
    F(QStringLiteral("estado"))->OnValidate = [this](sql::Field &f) {
        const QString codigo = Primeiro(QStringLiteral("select codigo from estado where descricao=") + ColocarAspas(f.AsString()));
        if (codigo.isEmpty() || codigo == V(QStringLiteral("uf"))) return;
        if (!Editando()) Cliente->Edit();
        F(QStringLiteral("uf"))->SetValue(codigo);
    };
    F(QStringLiteral("uf"))->OnValidate = [this](sql::Field &f) {
        const QString nome = Primeiro(QStringLiteral("select descricao from estado where codigo=") + ColocarAspas(f.AsString()));
        // The return on an equal name is the other half of that stop. An unknown code leaves the
        // state name untouched.
        if (nome.isEmpty() || nome == V(QStringLiteral("estado"))) return;
        F(QStringLiteral("estado"))->SetValue(nome);
    };
    F(QStringLiteral("atividade"))->OnValidate = [this](sql::Field &f) {
        // Changes to a customer being edited are logged, and a first activity given during an
        // insertion is not.
        if (Cliente->State() == sql::DatasetState::Edit)
            GravarLog(QStringLiteral("Alteração de Atividade"),
                      QStringLiteral("Alteração de Atividade cliente ") + V(QStringLiteral("fantasia")) + " para " +
                          f.AsString());
    };
    F(QStringLiteral("codigoparticipante"))->OnValidate = [this](sql::Field &f) {
        if (!cadastro::AceitarCodigoParticipante(f))
            Recusar(PgFiscal, Edit(PgFiscal, QStringLiteral("codigoparticipante")),
                    QStringLiteral(", o código do participante só pode ser numerico inteiro !!!"));
    };
    F(QStringLiteral("tabelapreco"))->OnValidate = [this](sql::Field &f) {
        // The text is turned into a number first, so the query compares against plain digits
        // whatever was typed. Scroll fetches the same caption when the record changes; this rule
        // covers the change made while editing.
        const qint64 n = ConverterTextoInteiro(f.AsString());
        if (!f.AsString().trimmed().isEmpty())
            LbNomeTabelaPreco->setText(Primeiro(QStringLiteral("select descricao from estoquepreco where tabelacodigo=") +
                                                ColocarAspas(QString::number(n)) + " and descricao<>'' and descricao is not null"));
    };
    F(QStringLiteral("id_convenio"))->OnValidate = [this](sql::Field &f) {
        // Works as the price table above does, for the agreement's name.
        const qint64 n = ConverterTextoInteiro(f.AsString());
        if (!f.AsString().trimmed().isEmpty())
            LbNomeConvenio->setText(Primeiro(QStringLiteral("select descricao from descconvenio where id_convenio=") +
                                             ColocarAspas(QString::number(n)) + " and descricao<>'' and descricao is not null"));
    };
    F(QStringLiteral("cpf"))->OnValidate = [this](sql::Field &f) { ValidarCpfCnpj(f, false); };
    F(QStringLiteral("cgc"))->OnValidate = [this](sql::Field &f) { ValidarCpfCnpj(f, true); };
    // Typing a postal code does more than store it: PreencherCep may fill the address and moves
    // the user to the address page.
    F(QStringLiteral("cep"))->OnSetText = [this](sql::Field &f, const QString &texto) { PreencherCep(f, texto); };
}

// Memos are bound by hand: shown on every move, written when they lose the focus.
// ---- CPF / CNPJ ----

void TCadastroCliente::ValidarCpfCnpj(sql::Field &campo, bool cnpj) {
    const QString numero = campo.AsString();
    // A blank document is accepted and outside Brazil nothing is checked, so neither the check
    // digits nor the search for duplicates runs in those cases.
    if (!DocumentoPreenchido(numero) || PaisSistema != QLatin1String("BRASIL")) return;
    QLineEdit *edit = Edit(Complemento, cnpj ? QStringLiteral("cgc") : QStringLiteral("cpf"));
    if (!(cnpj ? ValidarCnpj(numero) : ValidarCpf(numero)))
        Recusar(Complemento, edit,
                cnpj ? QStringLiteral(", Dígito Verificador do CNPJ Incorreto. Verifique !!!")
                     : QStringLiteral(", dígito Verificador do CPF Incorreto. Verifique !!!"));
    // The current record's own key is passed along so that it can be left out of the search;
    // otherwise a saved customer would clash with itself.
    const QString outro = OutroClienteComDocumento(cnpj ? QStringLiteral("cgc") : QStringLiteral("cpf"), numero, Recno());
    if (outro.isEmpty()) return;
    // CPF and CNPJ each have their own setting. Where duplicates aren't permitted the value is
    // refused outright; where they are, the user must still confirm.
    const bool permite = cnpj ? clientepermitecnpjigual : clientepermitecpfigual;
    if (!permite) {
        MostrarMensagem(TextoUsuario((cnpj ? QStringLiteral(", CNPJ de Número [ ") : QStringLiteral(", CPF de Número [ ")) +
                                     numero + " ] já existe para o Cliente [ " + outro + " ] impossível duplicar !!!"),
                        TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho);
        PageControl->setCurrentWidget(Complemento);
        // Page and focus are set before Abortar, as nothing after it runs. The page comes first
        // because a control on a hidden tab can't take the focus.
        FocarCampo(edit, QStringLiteral("N"));
        Abortar();
    }
    const QString pergunta = cnpj ? QStringLiteral(", CNPJ de Número [ ") + numero + " ]  já existe para o Cliente [" +
                                        outro + " ] Gostria de criar mesmo assim ?"
                                  : QStringLiteral(", CPF de Número [ ") + numero + " ] já existe para o Cliente [ " +
                                        outro + " ] confirma ?";
    // Answering no has the same effect as a forbidden duplicate: back to the field and the
    // operation stops.
    if (!Pergunta(pergunta)) {
        PageControl->setCurrentWidget(Complemento);
        FocarCampo(edit, QStringLiteral("N"));
        Abortar();
    }
    // Reached after a yes. A confirmed CNPJ duplicate leaves a trace in the log; a confirmed CPF
    // one does not.
    if (cnpj)
        GravarLog(QStringLiteral("Duplicidade Cadastro"),
                  QStringLiteral("O usuário ") + ApelidoUsuario + " confirmou a duplicidade do CNPJ[" + numero + "] ");
}

// ---- CEP: the address of a known postal code ----

void TCadastroCliente::PreencherCep(sql::Field &campo, const QString &texto) {
    const EnderecoCep achado = ProcurarCep(texto);
    // The code is stored whether or not it was found, so one missing from the table doesn't keep
    // the user from going on; the message just asks for it to be registered.
    campo.SetAsString(texto);
    if (achado.achou) {
        bool preencher = true;
        const QString endereco = V(QStringLiteral("endereco"));
        // The question is asked when another address would be lost. An empty address, or one equal
        // to the street found, is filled in without asking. With "Rua A" stored and "Rua B" found,
        // the user chooses.
        if (!endereco.isEmpty() && endereco != achado.logradouro)
            preencher = Pergunta(QStringLiteral(", já existe um endereço cadastrado [") + endereco +
                                 "] deseja substitur por [" + achado.logradouro + "] ?");
        if (preencher) cadastro::PreencherEnderecoCep(*Cliente, achado);
    } else {
        MostrarMensagem(TextoUsuario(QStringLiteral(", não encontrei o CEP [") + texto +
                                     "] na tabela de CEP assim que for possível faça o cadastro desse novo CEP !!!"),
                        TituloAtencao, QStringLiteral("OK"));
    }
    PageControl->setCurrentWidget(Endereco);
    // With a street in place the house number is what remains to be typed; without one the user
    // starts at the street.
    QWidget *foco = V(QStringLiteral("endereco")).isEmpty() ? Controle(Endereco, QStringLiteral("endereco"))
                                                             : Controle(Endereco, QStringLiteral("numero"));
    // The focus is still moving away from the postal code field at this moment, so the change
    // waits for the next turn of the event loop. Passing the control as context drops the call if
    // it has been destroyed by then.
    QTimer::singleShot(0, foco, [foco] { foco->setFocus(); });
}

// ================================================================ creation and opening

void TCadastroCliente::FormCreate() {
    // The messenger window is put away while the register is open, and FormClose brings it back
    // under the same condition.
    if (MensageiroAtivo)
        if (QWidget *m = ui::ProcurarFormulario(QStringLiteral("BrisolUsuario"))) m->showMinimized();
    CarregarOpcoesModulo(QStringLiteral("cliente"));
    if (NomeModulo.text().contains(QStringLiteral("Relatório"))) TipoModulo = QStringLiteral("producao");
    VendedoresAlterados = false;

    // Pages by module.
    PageControl->setCurrentIndex(PageControl->indexOf(Complemento));
    // The three pages tied to a module start hidden and the branches below show the ones that
    // apply. Other code asks PaginaVisivel about these tabs, so this must be settled before the
    // combos, the filter captions and MarcarVincularOculto.
    for (QWidget *p : {PgCindora, PgAnimal, PgClinica}) PageControl->setTabVisible(PageControl->indexOf(p), false);
    const QString modulo = NomeModulo.text();
    // Tabs can be given another title here, because the clinic page serves several modules under
    // different names.
    auto mostrar = [this](QWidget *p, const QString &titulo = QString()) {
        const int i = PageControl->indexOf(p);
        PageControl->setTabVisible(i, true);
        if (!titulo.isEmpty()) PageControl->setTabText(i, titulo);
    };
    // The first match decides. Some modules are recognised by a word inside the name and two by
    // the whole name, and a module that matches none keeps all three pages hidden.
    if (modulo.contains(QStringLiteral("Cindora"))) {
        mostrar(PgCindora);
        PageControl->setCurrentWidget(PgCindora);
    } else if (modulo.contains(QStringLiteral("Dravos"))) {
        mostrar(PgClinica, QStringLiteral("Dravos"));
        LbDoutor->setText(QStringLiteral("Advogado"));
    } else if (modulo == ModuloClinica) {
        mostrar(PgClinica, QStringLiteral("Clínica"));
        LbDoutor->setText(QStringLiteral("Médico"));
    } else if (modulo == ModuloDental) {
        LbVendedor->setText(QStringLiteral("Atendente"));
        if (sql::Field *f = Cliente->FindField(QStringLiteral("nome"))) f->SetDisplayWidth(20);
        mostrar(PgClinica);
    } else if (modulo.contains(QStringLiteral("Pet"))) {
        // The pet module borrows the clinic page, with the doctor's label turned into the vet's,
        // and adds the animal page.
        mostrar(PgClinica, QStringLiteral("Pet"));
        mostrar(PgAnimal);
        LbDoutor->setText(QStringLiteral("Veterinário"));
    }
    DbCodigo->setVisible(VerificarDireito(QStringLiteral("aeiclientevercodigo"), false));
    // isVisibleTo asks whether the control would show along with its page. Plain isVisible would
    // be false here, since the form isn't on screen yet, and the label would be hidden even for
    // users with the right.
    Rotulo(QStringLiteral("LbCodigo"))->setVisible(DbCodigo->isVisibleTo(Complemento));
    MarcarVincularOculto();

    PreencherCombos();
    // Finds the record whose name equals the current user's, and just where animals are handled.
    // It stays empty for a user who isn't in that table.
    if (PaginaVisivel(PgAnimal))
        VeterinarioUsuario = Primeiro(QStringLiteral("select recno from dentista where nome=") + ColocarAspas(NomeUsuarioAtual) +
                                      " limit 0,1");
    ColunaOrdem = 1;
    // Read once for the life of the form: Inclusao gives this limit to each new customer.
    LimiteInicialCliente = ConverterTextoReal(Primeiro(QStringLiteral("select LimiteInicialCliente from configsumavia limit 0,1")));

    // The configured captions of the extra fields, on the page and in the filter.
    for (const auto &[numero, rotulo] : {std::pair{"1", &ClienteExtra1}, std::pair{"2", &ClienteExtra2}}) {
        // Without a configured caption the label falls back to "Extra 1" or "Extra 2". The page
        // and the filter get the same text, so the user meets one name in both places.
        const QString texto = rotulo->isEmpty() ? QStringLiteral("Extra ") + QLatin1String(numero) : *rotulo;
        Rotulo(QStringLiteral("LbExtra") + QLatin1String(numero))->setText(texto);
        if (auto *l = PnFiltro->findChild<QLabel *>(QStringLiteral("LbFtextra") + QLatin1String(numero))) l->setText(texto);
    }
    // The health-plan criterion only where the clinic tab is.
    const bool clinica = PaginaVisivel(PgClinica);
    EdFiltro.value(QStringLiteral("planosaude"))->setHidden(!clinica);
    for (const char *nome : {"LbFtplanosaude", "LbOrdemplanosaude"})
        if (auto *l = PnFiltro->findChild<QLabel *>(QLatin1String(nome))) l->setHidden(!clinica);
    // Built from the label's text, so it has to follow the module branches that may have changed
    // "Dentista" to another profession.
    LbDoutor->setToolTip(QStringLiteral("Click aqui para Editar a Tabela de ") + LbDoutor->text());
    LbPlanoSaude->setToolTip(QStringLiteral("Click aqui para Editar a Tabela de Plano de Saúde"));
    LbVendedor->setToolTip(QStringLiteral("Click aqui para Editar a Tabela de Vendedor"));
    Rotulo(QStringLiteral("ImTipoCliente"))->setToolTip(QStringLiteral("Click aqui para Editar a Tabela de qualificação de Cliente"));
    Rotulo(QStringLiteral("LbProfissao"))->setToolTip(QStringLiteral("Click aqui para Editar a Tabela de Profissão"));
    for (const char *p : {"ImPergunta1", "ImPergunta2", "ImPergunta3"})
        Rotulo(QLatin1String(p))->setToolTip(QStringLiteral("Click aqui para editar a tabela de perguntas"));

    // In Angola the identity field carries the tax number under its own caption, and the four
    // Brazilian document fields are hidden along with their labels. They are disabled as well, and
    // the CNPJ search goes with them.
    if (PaisSistema == QLatin1String("ANGOLA")) {
        Rotulo(QStringLiteral("LbIdentidade"))->setText(AngolaNif.isEmpty() ? QStringLiteral("NIF") : AngolaNif);
        Rotulo(QStringLiteral("LbCep"))->setText(QStringLiteral("C.P."));
        Rotulo(QStringLiteral("LbPgCobrancacepcob"))->setText(QStringLiteral("C.P.Cobrança"));
        Rotulo(QStringLiteral("LbLimiteCredito"))->setText(QStringLiteral("Limite de Crédito Kz"));
        for (const char *c : {"cpf", "cgc", "inscricaoestadual", "inscricaomunicipal"}) {
            Controle(Complemento, QLatin1String(c))->hide();
            Edit(Complemento, QLatin1String(c))->setEnabled(false);
        }
        for (const char *r : {"LbCpf", "LbCgc", "LbInscricaoEstadual", "LbInscricaoMunicipal"}) Rotulo(QLatin1String(r))->hide();
        LbCnpj->hide();
    }

    // The leading number must equal the position, because the position is what gets stored: "3 - "
    // stands at index 3. Inserting an entry in the middle would change the meaning of saved
    // customers.
    CbPreco->clear();
    CbPreco->addItems({QStringLiteral("0 - Todos"), QStringLiteral("1 - ") + NomePrecoVenda,
                       QStringLiteral("2 - ") + NomePrecoPromocao, QStringLiteral("3 - ") + NomePrecoRevenda,
                       QStringLiteral("4 - ") + NomePrecoPromocaoRevenda});
    // Adds the maximised state to the flags already set instead of replacing them.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TCadastroCliente::PreencherCombos() {
    ConexaoBanco *rede = Rede();
    // The clinic lists are read just where that page is shown, which is why FormCreate sorts out
    // the tabs before calling this.
    if (PaginaVisivel(PgClinica)) {
        PreencherComboDistinto(CbPlanoSaude, rede, QStringLiteral("convenio"), QStringLiteral("PlanoSaude"), QString(), true);
        PreencherComboDistinto(CbDentista, rede, QStringLiteral("dentista"), QStringLiteral("Nome"), QString(), true);
    }
    PreencherComboDistinto(CbProfissao, rede, QStringLiteral("funcao"), QStringLiteral("Descricao"), QString(), true);
    PreencherComboDistinto(TipoClienteGourmet, rede, QStringLiteral("tipocli"), QStringLiteral("Tipo"), QString(), true);
    PreencherComboDistinto(CbVendedorAdicional, rede, QStringLiteral("vendedor"), QStringLiteral("Nome"),
                           QStringLiteral("tipo like '%VENDEDOR%'"), true);
}

bool TCadastroCliente::PrepararEdicao(const QString &Nome, const QString &Empresa, const QString &Modo,
                                      const QString &Fone, QWidget *Foco) {
    // Clears out rows with no usable trade name, that is empty, null or "0", before the list is
    // read. FormClose runs the same statement when the form goes.
    ExecutaSql(QStringLiteral("delete from cliente where Fantasia='' or fantasia is null or fantasia='0'"), Rede());
    PreencherComboDistinto(CbFormaPagamentoCindora, Rede(), QStringLiteral("formapag"), QStringLiteral("Descricao"),
                           QStringLiteral(" usarvenda<>'N' and ativo<>'N'"), true);
    // These hold the values from before an edit. An opening starts without any, so nothing from an
    // earlier record can be taken for the old name, limit or due day.
    FantasiaAnterior.clear();
    LimiteAnterior.clear();
    VencimentoAnterior.clear();
    BtAtividade->setEnabled(VerificarDireito(QStringLiteral("clienteveratividadetipocli"), false));
    BtExcluir->setEnabled(VerificarDireito(QStringLiteral("AeiExcluirCliente"), false));
    // One right covers both the preview and the mailing, and in the same way the right to include
    // covers cloning.
    const bool imprimir = VerificarDireito(QStringLiteral("AeiImprimirCliente"), false);
    BtImprimir->setEnabled(imprimir);
    BtMalaDireta->setEnabled(imprimir);
    const bool incluir = VerificarDireito(QStringLiteral("AeiIncluirCliente"), false);
    BtIncluir->setEnabled(incluir);
    BtClienteClonar->setEnabled(incluir);
    // AntesEditar asks this flag before an edit begins. The next one is finer and is asked field
    // by field, for the two names and the credit limit.
    PodeAlterar = VerificarDireito(QStringLiteral("AeiAlterarCliente"), false);
    PodeAlterarCampos = VerificarDireito(QStringLiteral("ClienteAlterarCampos"), false);
    PreencherComboDistinto(CbVendedorCindora, Rede(), QStringLiteral("vendedor"), QStringLiteral("nome"), QString(), true);

    // Three ways from here: a name that exists opens that customer alone, an unknown name begins a
    // new one with it, and no name opens the general list.
    const QString nome = Nome.trimmed();
    if (!nome.isEmpty() && !Primeiro(QStringLiteral("select recno from cliente where fantasia=") + ColocarAspas(nome)).isEmpty()) {
        // The statement is kept in m_sqlLista so that Relocalizar can run the same list again.
        m_sqlLista = QStringLiteral("select * from cliente where fantasia=") + ColocarAspas(nome);
        AbreSql(*Cliente, Rede(), m_sqlLista);
        LigarCampos();
        setWindowTitle(QStringLiteral(" Edição de Cliente Específico"));
        // For pets the caller usually goes on to the animals, so their page comes to the front.
        // Since the tab may only now have become visible, the unowned-animals panel has to be
        // judged again.
        if (SistemaAtivo.text() == QLatin1String("Pet")) {
            PageControl->setTabVisible(PageControl->indexOf(PgAnimal), true);
            PageControl->setCurrentWidget(PgAnimal);
            MarcarVincularOculto();
        }
    } else if (!nome.isEmpty()) {
        // A new customer begun by name: an empty list with the new row being typed.
        m_sqlLista = QStringLiteral("select * from cliente where fantasia=") + ColocarAspas(nome);
        AbreSql(*Cliente, Rede(), m_sqlLista);
        LigarCampos();
        BtFiltro->setToolTip(QStringLiteral("Filtro ativo"));
        BtFiltro->setEnabled(false);
        PodeAlterar = true;
        // VerificarInclusao looks at this flag when a row is about to be inserted. It is lowered
        // around this one Append, which the program makes itself, and raised again at once so that
        // later insertions meet the check.
        m_guardaInclusao = false;
        Cliente->Append();
        m_guardaInclusao = true;
        const bool camposAntes = PodeAlterarCampos;
        PodeAlterarCampos = true;  // the values of the caller, not typed
        F(QStringLiteral("tipocli"))->SetValue(QStringLiteral("BOM"));
        // Without a company from the caller the new row keeps the one every new customer gets.
        if (!Empresa.trimmed().isEmpty()) F(QStringLiteral("empresa"))->SetValue(Empresa);
        // These values follow Append, which has already run Inclusao with its defaults, so what
        // the caller gives replaces them.
        F(QStringLiteral("fantasia"))->SetValue(nome);
        F(QStringLiteral("cgc"))->Clear();
        F(QStringLiteral("nome"))->SetValue(nome);
        F(QStringLiteral("estado"))->SetValue(EstadoDaEmpresa());
        F(QStringLiteral("cidade"))->SetValue(CidadeEmpresa);
        // The caller hands over the CPF typed in its search: it goes to the CPF column, checked.
        if (!Fone.trimmed().isEmpty()) SemCancelar([&] { F(QStringLiteral("cpf"))->SetValue(Fone.trimmed()); });
        // The user's own right comes back as soon as the program's values are in. Left raised, the
        // credit limit could be typed by somebody without the right.
        PodeAlterarCampos = camposAntes;
        // The caller asked for this very name and will look for it, so it can't be altered here.
        // CancelarClick lifts the lock.
        F(QStringLiteral("fantasia"))->SetReadOnly(true);
        setWindowTitle(QStringLiteral("Inclusão de Clientes"));
    } else {
        SigaFiltroClick();
        MontaIndice(QStringLiteral("Fantasia"));
    }
    // True means modal. A control to return the focus to makes the form modeless in all cases.
    // Without one, a given name or the mode "M" makes it modal: an empty name with mode "M" gives
    // true, an empty name with another mode gives false.
    return !(Foco || (Modo != QLatin1String("M") && nome.isEmpty()));
}

void TCadastroCliente::EditarCliente(const QString &Nome, const QString &Empresa, const QString &Modo,
                                     const QString &Fone, QWidget *Foco) {
    const bool modal = PrepararEdicao(Nome, Empresa, Modo, Fone, Foco);
    if (modal) {
        // The form is deleted when exec returns, so the method leaves at once without touching a
        // member.
        exec();
        return;
    }
    show();
    if (Foco) Foco->setFocus();
    else DbgCliente->setFocus();
}

TCadastroCliente *AbrirCadastroCliente(const QString &nome, const QString &empresa, const QString &modo,
                                       const QString &fone, QWidget *foco) {
    // Earlier forms of this class are closed first, so two registers don't stand open on the same
    // table.
    FecharFormulariosClasse<TCadastroCliente>(true);
    auto *form = new TCadastroCliente(nullptr);
    // A modal run deletes the form before EditarCliente returns. The guarded pointer then reads
    // null, and the caller gets null instead of a dangling address; after a modeless opening it
    // gets the live form.
    QPointer<TCadastroCliente> guarda(form);
    form->EditarCliente(nome, empresa, modo, fone, foco);
    return guarda.data();
}

void TCadastroCliente::showEvent(QShowEvent *evento) {
    ZvForm::showEvent(evento);
    FormShow();
}

void TCadastroCliente::FormShow() {
    QApplication::restoreOverrideCursor();
    DbgCliente->setFocus();
}

void TCadastroCliente::MontaIndice(const QString &colunaDada) {
    // Order columns come from the grid, never from input.
    QString coluna = colunaDada;
    // A column name can't be a bound value, since it becomes part of the statement, so anything
    // that isn't a plain name gives way to Fantasia.
    if (!NomeSqlValido(coluna)) coluna = QStringLiteral("Fantasia");
    // The extra order goes in front of the column and must carry its own trailing comma: "cidade,"
    // with Fantasia gives "order by cidade,Fantasia". A single unfit piece drops the whole extra
    // order, not just that piece.
    QString ordem = OrdemAdicional;
    for (const QString &c : ordem.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!NomeSqlValido(c.trimmed())) ordem.clear();
    // A filtered list is read in full and its title counts the rows that came back. Without a
    // filter the table is counted first, to decide whether to cut the list.
    if (!CondicaoFiltro.isEmpty()) {
        m_sqlLista = QStringLiteral("select * from cliente where ") + CondicaoFiltro + " order by " + ordem + coluna;
        AbreSql(*Cliente, Rede(), m_sqlLista);
        setWindowTitle(QString::number(Cliente->RecordCount()) + TituloLista);
    } else {
        const qint64 total = ConverterTextoInteiro(Primeiro(QStringLiteral("select count(recno) from cliente")));
        m_sqlLista = QStringLiteral("select * from cliente order by ") + ordem + coluna;
        // Above 100 customers only the first 100 in the chosen order are read, while the title
        // still gives the full count: with 250 it says 250 and that 100 are shown. Exactly 100 are
        // read without a limit.
        if (total > 100) {
            m_sqlLista += QStringLiteral(" limit 0,100");
            setWindowTitle(QString::number(total) + TituloLista + QStringLiteral(" Mostrado apenas 100 - Use Filtro"));
        } else {
            setWindowTitle(QString::number(total) + TituloLista);
        }
        AbreSql(*Cliente, Rede(), m_sqlLista);
    }
    // The dataset has just been opened again, so bindings, titles and rules must be set before
    // anything uses a field. The next line depends on it: the visible columns decide which field
    // stands at ColunaOrdem.
    LigarCampos();
    if (sql::Field *f = m_modelo->fieldAt(ColunaOrdem)) CampoOrdem = f->FieldName();
    // The titles in the theme's colours (navy with white letters before the settings have
    // them), the order column highlighted.
    PainelCor cores = Variaveis ? Variaveis->CorSolida : PainelCor{};
    // Equal text and background colours would be unreadable and are taken as not configured yet.
    if (cores.cor == cores.corFonte) cores = PainelCor{0x800000, 0xFFFFFF};
    FormatarTitulosGrade(DbgCliente, cores.cor, cores.corFonte, ColunaOrdem);
    // Refreshes the panels and the unbound controls for the row the new list starts on.
    Scroll();
}

void TCadastroCliente::Relocalizar(const QString &recno) {
    // Running the kept statement again preserves filter, order and limit. The key is looked up
    // afterwards, so that a refresh returns to the customer the user was on; an empty key skips
    // the search.
    AbreSql(*Cliente, Rede(), m_sqlLista);
    LigarCampos();
    if (!recno.isEmpty()) Cliente->Locate(QStringLiteral("recno"), recno);
}

// ================================================================ moving

void TCadastroCliente::Scroll() {
    // Closing the dataset can also be reported as a move, and then there are no values to read.
    if (!Cliente->Active()) return;
    AbrirAnexos();
    // The mobile number is repeated as the label's hint. A label name ending in "cob" takes the
    // billing mobile, the others the customer's own.
    for (const char *r : {"LbPgCindoracelular", "LbComplementocelular", "LbPgCobrancacelularcob"})
        if (QLabel *l = Rotulo(QLatin1String(r)))
            l->setToolTip(V(QLatin1String(r).endsWith(QLatin1String("cob")) ? QStringLiteral("celularcob")
                                                                                : QStringLiteral("celular")));
    StatusBar1->Painel(4)->setText(V(QStringLiteral("ativo")) == QLatin1String("N")
                                       ? QStringLiteral("Cliente inativado não poderá ser usado")
                                       : QString());
    // This also runs while a row is being inserted or edited, and the mode text must survive that.
    // Once nothing is being edited it is wiped.
    if (!Editando()) StatusBar1->Painel(1)->clear();
    // The unbound controls of this page are filled just while it is in front, which spares two
    // look-ups on each move through the grid. PaginaChange calls Scroll when the page is opened,
    // so they are up to date when seen.
    if (PageControl->currentWidget() == PgCondicaoComercial) {
        const int preco = V(QStringLiteral("preco")).toInt();
        // An empty column reads as 0, and anything outside 0 to 4 also falls back to the first
        // entry, so the combo doesn't end up without a selection.
        CbPreco->setCurrentIndex(preco >= 0 && preco <= 4 ? preco : 0);
        LbxVendedores->clear();
        // The extra sellers live in one column, a name per line: "Ana" and "Bruno" on two lines
        // give two entries, and blank lines are skipped.
        for (const QString &l : V(QStringLiteral("vendedoradicional")).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!l.trimmed().isEmpty()) LbxVendedores->addItem(l.trimmed());
        const QString tabela = V(QStringLiteral("tabelapreco")), convenio = V(QStringLiteral("id_convenio"));
        // An empty code clears the caption, so the name of the previous customer's table doesn't
        // stay on screen.
        LbNomeTabelaPreco->setText(tabela.isEmpty() ? QString()
                                                    : Primeiro(QStringLiteral("select Descricao from estoquepreco where tabelacodigo=") +
                                                               ColocarAspas(tabela) + " and descricao<>'' and descricao is not null"));
        LbNomeConvenio->setText(convenio.isEmpty() ? QString()
                                                   : Primeiro(QStringLiteral("select Descricao from descconvenio where Id_convenio=") +
                                                              ColocarAspas(convenio) + " and descricao<>'' and descricao is not null"));
    }
}

// The contacts and the animals take the focus with their page, so the buttons act on them; the
// pages of the customer's own fields make the customer the list again.
void TCadastroCliente::PaginaChange() {
    QWidget *pagina = PageControl->currentWidget();
    // Focus decides which dataset the buttons act on. On other pages the grid takes it, unless the
    // form isn't visible yet or the focus is already inside the page, where moving it would
    // interrupt the typing.
    if (pagina == PgAnimal) DbgPetAnimal->setFocus();
    else if (pagina == PgContato) DbgContato->setFocus();
    else if (isVisible() && !pagina->isAncestorOf(focusWidget())) DbgCliente->setFocus();
    // These three pages show things Scroll refreshes on demand, so opening them counts as a move.
    if (pagina == PgCondicaoComercial || pagina == PgAnimal || pagina == PgContato) Scroll();
}

sql::Dataset *TCadastroCliente::DatasetAtual() const { return DatasetAtivo(Cliente); }

void TCadastroCliente::DbgClienteEnter() {
    // An animal still being typed is saved when the user returns to the customers, before a move
    // there could change its owner. In the browse and inactive states there is nothing to post.
    if (PageControl->currentWidget() == PgAnimal && PetAnimal->State() != sql::DatasetState::Browse &&
        PetAnimal->State() != sql::DatasetState::Inactive)
        PetAnimal->Post();
    // Puts the insertion check back in force whatever state an earlier step left it in.
    m_guardaInclusao = true;
}

// ================================================================ modes

void TCadastroCliente::AborteInclusao() { cadastro::VerificarInclusao(m_guardaInclusao, *Cliente, BtIncluir); }

void TCadastroCliente::Inclusao() {
    // A new customer has no former name, limit or due day, and values left from the last edit
    // mustn't be compared with it.
    FantasiaAnterior.clear();
    LimiteAnterior.clear();
    VencimentoAnterior.clear();
    PageControl->setCurrentWidget(PaginaVisivel(PgCindora) ? PgCindora : Complemento);
    const bool camposAntes = PodeAlterarCampos;
    PodeAlterarCampos = true;  // defaults, not typed
    // One more than the highest number in use: after 41 the new customer gets 42.
    F(QStringLiteral("id_cliente"))->SetValue(ObterUltimoId(QStringLiteral("cliente"), QStringLiteral("rede"),
                                                            QStringLiteral("id_cliente")) +
                                              1);
    F(QStringLiteral("tipocli"))->SetValue(QStringLiteral("BOM"));
    F(QStringLiteral("ativo"))->SetValue(QStringLiteral("S"));
    F(QStringLiteral("contribuinte"))->SetValue(QStringLiteral("T"));
    F(QStringLiteral("estado"))->SetValue(EstadoDaEmpresa());
    F(QStringLiteral("cidade"))->SetValue(CidadeEmpresa);
    F(QStringLiteral("empresa"))->SetValue(EmpresaAtual);
    // The server's date is preferred, so a workstation with a wrong clock doesn't date the
    // customer; the local date steps in when the server's isn't valid.
    F(QStringLiteral("clientedesde"))->SetValue(DataServidor.isValid() ? DataServidor : QDate::currentDate());
    F(QStringLiteral("pais"))->SetValue(PaisSistema);
    F(QStringLiteral("limitecredito"))->SetValue(LimiteInicialCliente);
    // The next code is worked out for the current company, and just where the configuration asks
    // for a suggestion. Otherwise the field is left to the user.
    if (SugiraCodigoCliente)
        F(QStringLiteral("codigo"))->SetValue(GerarProximoCodigo(QStringLiteral("cliente"), EmpresaAtual, QString()));
    // Gives back the user's own right once the defaults are in place, so that typing is judged by
    // it again.
    PodeAlterarCampos = camposAntes;
    StatusBar1->Painel(1)->setText(QStringLiteral("Inclusão"));
}

void TCadastroCliente::AntesEditar() {
    // The right is tested before the question, so a user without it isn't asked. Both refusals
    // stop the dataset before it enters edit mode.
    if (!PodeAlterar) {
        MostrarMensagem(TextoUsuario(QStringLiteral(" você não tem direito a alterar este arquivo, operação abortada !!!")),
                        TituloAtencao, QStringLiteral("OK"));
        Abortar();
    }
    if (!Pergunta(QStringLiteral(", deseja realmente alterar este arquivo ?"))) Abortar();
}

void TCadastroCliente::Alteracao() {
    // Taken as the edit begins, while the record still holds its saved values; after the first
    // change the old name and limit could no longer be read here.
    FantasiaAnterior = V(QStringLiteral("fantasia"));
    LimiteAnterior = V(QStringLiteral("limitecredito"));
    VencimentoAnterior = V(QStringLiteral("vencimento"));
    StatusBar1->Painel(1)->setText(QStringLiteral("Alteração"));
}

void TCadastroCliente::Cancelado() { StatusBar1->Painel(1)->clear(); }

// ================================================================ buttons

void TCadastroCliente::SaidaClick() { close(); }

void TCadastroCliente::GravarClick() {
    // The contacts' or the animals' row when one is being typed; otherwise the customer, whatever
    // page is in front (a contact or an animal is only begun on a saved customer). The text still
    // being typed is handed over by the post itself.
    sql::Dataset *ds = DatasetAtual();
    // Just a pending contact or animal is posted here. With none pending the button saves the
    // customer, even if the focus is in one of the other two grids.
    if (ds != Cliente && cadastro::Pendente(*ds)) ds->Post();
    else if (Cliente->Active()) Cliente->Post();
}

void TCadastroCliente::CancelarClick() {
    sql::Dataset *ds = DatasetAtual();
    // The values kept when the customer's edit began belong to that edit: cancelling a contact
    // or an animal leaves them to the customer's own save (its rename cascade needs them).
    if (ds == Cliente) {
        FantasiaAnterior.clear();
        LimiteAnterior.clear();
        VencimentoAnterior.clear();
    }
    // The lines below need an open dataset: a closed one has nothing to cancel and no fields to
    // unlock.
    if (!ds->Active()) return;
    ds->Cancel();
    // Lifts the lock that PrepararEdicao puts on the name of a customer begun by a caller.
    if (ds == Cliente) F(QStringLiteral("fantasia"))->SetReadOnly(false);
}

void TCadastroCliente::IncluirClick() {
    sql::Dataset *ds = DatasetAtual();
    // The button adds to whichever list has the focus. For the other two it leaves here in either
    // case, so a refused contact doesn't turn into a new customer.
    if (ds != Cliente) {
        // Contacts and animals belong to a saved customer.
        if (ds->Active() && !Recno().isEmpty() && !Editando()) ds->Append();
        return;
    }
    // A change typed over the customer shown is asked about before the new row takes its place.
    if (!ResolverDigitados()) return;
    // An edit still open is saved first, since the new row would otherwise be started on top of
    // it.
    if (Editando()) GravarClick();
    DbgCliente->setFocus();
    // Stays on the same row but goes to its first column. With no current cell the row is -1,
    // which qMax turns into 0.
    if (m_modelo->columnCount() > 0) DbgCliente->setCurrentIndex(m_modelo->index(qMax(0, DbgCliente->currentIndex().row()), 0));
    cadastro::IncluirSemGuarda(m_guardaInclusao, *Cliente);
}

// The key is read before the list is reopened, as the argument is worked out first; afterwards the
// cursor would already have moved.
void TCadastroCliente::RefreshClick() { Relocalizar(Recno()); }


void TCadastroCliente::ImprimirClick() {
    auto *painel = new TImprimirCliente(Cliente, DescricaoFiltro, DbgCliente, this);
    if (LbRazaoSocial) painel->RotuloRazaoSocial = LbRazaoSocial->text();
    painel->setAttribute(Qt::WA_DeleteOnClose);
    painel->exec();
    DbgCliente->setFocus();
}
void TCadastroCliente::ListaEmailClick() {
    auto *lista = new TListaEmailCliente(Cliente, QString(), this);
    lista->setAttribute(Qt::WA_DeleteOnClose);
    lista->exec();
    DbgCliente->setFocus();
}

void TCadastroCliente::BtContratoClick() {
    // The contract screen is reached through a function that may not have been set. Without it the
    // user is told that the screen isn't available and the register stays as it is.
    const auto &contrato = ServicosCadastroCliente().AtivarContrato;
    if (!contrato) {
        TelaNaoDisponivel(QStringLiteral("TZelvarContrato"));
        return;
    }
    // Out of the way while the contracts are open, then back at full size. The customer's key is
    // all that is passed on.
    showMinimized();
    contrato(Recno());
    showMaximized();
}

void TCadastroCliente::BtAtividadeClick() { AbrirTabelaRotulo(QStringLiteral("BtAtividade")); }

// Extra sellers: "+" adds the box's name, "-" removes the selected one.
void TCadastroCliente::Incluir22Click() {
    const QString nome = CbVendedorAdicional->currentText().trimmed();
    if (nome.isEmpty()) {
        MostrarMensagem(TextoUsuario(QStringLiteral(" o vendedor não pode ficar em branco para incluir na lista de vendedores !!!")),
                        TituloAtencao, QStringLiteral("OK"), 0, CbVendedorAdicional);
        Abortar();
    }
    // The comparison is exact, so "Ana" and "ANA" count as two sellers.
    for (int i = 0; i < LbxVendedores->count(); ++i)
        if (LbxVendedores->item(i)->text() == nome) {
            MostrarMensagem(TextoUsuario(QStringLiteral(" o vendedor [") + nome +
                                         "] já está cadastrado na lista de vendedores não é permitido duplicar. Se você "
                                         "quer apagar algum vendedor basta clicar no sinal (-) com foco no vendedor que "
                                         "deseja excluir !!!"),
                            TituloAtencao, QStringLiteral("OK"), 0, CbVendedorAdicional);
            Abortar();
        }
    // Editing begins before the list is touched. If AntesEditar refuses, the operation stops here
    // and the list still matches the record.
    if (!Editando()) Cliente->Edit();
    LbxVendedores->addItem(nome);
    // The list isn't bound to a column, so a change in it doesn't show in the dataset; this flag
    // is what records it.
    VendedoresAlterados = true;
}

void TCadastroCliente::Excluir22Click() {
    QListWidgetItem *item = LbxVendedores->currentItem();
    if (!item || item->text().trimmed().isEmpty()) {
        MostrarMensagem(TextoUsuario(QStringLiteral(" o vendedor da lista a ser excluído não pode estar em branco. Posicione o "
                                                    "mouse sobre o nome que deseja excluir e prosiga com a operação !!!")),
                        TituloAtencao, QStringLiteral("OK"), 0, LbxVendedores);
        Abortar();
    }
    // Same order as for adding: a refused edit must leave the list untouched.
    if (!Editando()) Cliente->Edit();
    // takeItem only detaches the entry and hands it to the caller, which has to delete it.
    delete LbxVendedores->takeItem(LbxVendedores->row(item));
    VendedoresAlterados = true;
}

// ================================================================ closing

void TCadastroCliente::closeEvent(QCloseEvent *evento) {
    // The clean-up comes before the base class accepts the close, while the dataset and the
    // controls are still there.
    FormClose();
    ZvForm::closeEvent(evento);
}

void TCadastroCliente::FormClose() {
    // Closing may be asked for more than once, and the clean-up must run a single time: a second
    // pass would repeat the delete and raise the messenger again.
    if (m_fechando) return;
    m_fechando = true;
    ExecutaSql(QStringLiteral("delete from cliente where Fantasia='' or fantasia is null or fantasia='0'"), Rede());
    if (MensageiroAtivo)
        if (QWidget *m = ui::ProcurarFormulario(QStringLiteral("BrisolUsuario"))) {
            m->showNormal();
            m->raise();
        }
    // Closed after the delete statement, as the last use of the list. From here on Scroll and
    // Recno find an inactive dataset and return early.
    Cliente->Close();
    CondicaoFiltro.clear();
}

}  // namespace zv
