/*
 * Edits the employee register together with each person's passwords, rights, accessible companies
 * and photos. The filter panel becomes a SQL condition, MontarLista opens the list with it, and
 * each row change runs Scroll, which refreshes the secret edits and the content of the tab in
 * view. Saving goes through Vendedor->Post to AntesGravar, which checks the row, writes it with
 * its own statements, cancels the dataset's post and reads the list again. A changed name is
 * carried to the other tables before the row lock is let go. Rights are rows of vensenblob keyed
 * by id_vendedor, and tabs that depend on the person read them again when shown. The refusing
 * checks end in Abortar, which leaves the handler by an exception.
 */
#include "shell/cadvendedor.h"
#include "platform/sql/entradatipada.h"
#include "core/calendario.h"
#include "shell/cadvendedorinterno.h"
#include "shell/menuprincipal.h"

#include "core/direitos.h"
#include "core/editartabela.h"
#include "core/editexp.h"
#include "core/funcoesform.h"
#include "core/f3ajudasql.h"
#include "core/f3combosql.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "base/segredos.h"
#include "core/senhas.h"
#include "core/senhasseladas.h"
#include "core/rede.h"
#include "core/avisos.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/consultadataset.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/sincronizacatalogo.h"
#include "core/tabelasmaquina.h"
#include "database/transacao.h"
#include "database/trocanome.h"
#include "database/travabanco.h"
#include "database/zvdb.h"
#include "output/configemail.h"
#include "output/fontedataset.h"
#include "platform/ui/censo.h"
#include "platform/ui/entradacampo.h"
#include "platform/sql/dataset.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"
#include "shell/frames.h"
#include "shell/login.h"
#include "shell/zvponto.h"
#include "shell/observacaocomplemento.h"

#include <QtCore/QRandomGenerator>
#include <optional>
#include <tuple>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QSignalBlocker>
#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

using namespace cadvendedor;

// Columns the list leaves out: pictures, blobs and what the register never edits.
const QStringList ForaDaLista = {"checadodireitos", "metadiaria",        "metasemanal",        "metamensal",
                                 "foto",            "foto48x48",         "foto32x32",          "foto22x22",
                                 "rdeempresadespesa", "rdeempresareceita", "direitos",          "setorparlivo"};

// The columns summed into the calculated field "total" on each row; the same list gets the money
// format in ConfigurarCampos. A new pay column has to be added here to count in the monthly total.
const QStringList CamposTotal = {"salario", "fgts",      "inss",          "alimentacao",
                                 "decimoterceiro", "bonificacao", "transporte", "anuenio",
                                 "saude",   "bonustecnico", "dentista",    "ferias"};

// These get the dd/mm/yyyy display and the RegraData check when typed. A date column left out of
// the list would be taken without either.
const QStringList CamposData = {"demissao", "dataperiodico", "feriasinicio", "feriasfim", "aniversario",
                                "admissao", "parlivoiniciodesativar", "parlivofimdesativar"};

// The order is part of the contract: four turns for each day, Monday first, so that index / 4 is
// the day and index % 4 the turn. Index 6, for instance, is day 1 and turn 2:
// "terentradaturnodois". The schedule on the time clock tab is laid out by that arithmetic.
QStringList CamposHorario() {
    QStringList r;
    for (const char *dia : {"seg", "ter", "qua", "qui", "sex", "sab", "dom"})
        for (const char *turno : {"entradaturnoum", "saidaturnoum", "entradaturnodois", "saidaturnodois"})
            r << QLatin1String(dia) + QLatin1String(turno);
    return r;
}

// The groups of the rights list, as shown.
const QStringList GruposDireito = {
    "Todos", "Virel", "Bens", "Cobrança", "Dental", "Clinical", "Estoque", "Reruderezo", "Financeiro", "Brisol",
    "Frente de Caixa", "Gráficos", "Dravos", "Parlivo Organizer", "Ótica", "Oficina", "Pet Clínica",
    "Planejamento Orçamentário", "Ponto Eletrônico", "Produção", "Maroki", "Relatório", "Revenda", "Sindicato",
    "Sistemas visíveis", "Zoza Fiscal", "Zoza Pis Cofins", "Tabelas gerais", "Tabelas secundárias",
    "Tele-Marketing", "Utilitários", "Cindora"};

// Makes names comparable whatever their case, accents or outer blanks: "Cobrança" and "COBRANCA"
// both become "cobranca".
QString ChaveGrupo(const QString &g) { return RemoverAcentos(g.trimmed()).toLower(); }

// Grid columns the user may sort by: the visible ones.
const QStringList ColunasGrade = {"empresa", "id_vendedor", "nome", "codigo", "ctps",
                                  "sexo",    "apelido",     "percentual", "valorfixo"};

// Category icon drawn left of the name; the text starts 35 pixels to the right.
QColor CorCategoria(const QString &legenda) {
    // The texts must stay letter for letter those returned by CategoriaVendedor; one that matches
    // none takes the last colour, which is the one meant for the plain "Funcionário".
    if (legenda == QStringLiteral("Usuário virtual")) return QColor(128, 0, 128);
    if (legenda == QStringLiteral("Demitido")) return QColor(200, 0, 0);
    if (legenda == QStringLiteral("Funcionário + usuário")) return QColor(0, 128, 0);
    if (legenda == QStringLiteral("Freelancer")) return QColor(255, 140, 0);
    return QColor(0, 84, 168);
}

// "." typed where a percentage is edited is the decimal comma.
class VirgulaDecimal : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        auto *k = static_cast<QKeyEvent *>(evento);
        // The comma sent below passes through this same filter again, but its text is not ".", so
        // it goes on to the edit and the exchange does not repeat. Returning true then swallows
        // the original point.
        if (k->text() != QLatin1String(".")) return false;
        QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), QStringLiteral(","));
        QCoreApplication::sendEvent(objeto, &virgula);
        return true;
    }
};

// Both a missing model and a column without a field count as "not the percentage", so callers need
// not test for them.
bool ColunaPercentual(const sql::DatasetModel *modelo, int coluna) {
    sql::Field *f = modelo ? modelo->fieldAt(coluna) : nullptr;
    return f && f->FieldName().compare(QLatin1String("percentual"), Qt::CaseInsensitive) == 0;
}

class DelegadoVendedor : public sql::DatasetDelegate {
public:
    using sql::DatasetDelegate::DatasetDelegate;
    // The filter is created as a child of the editor and goes away with it; cells of other columns
    // get the editor unchanged.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        QWidget *editor = sql::DatasetDelegate::createEditor(pai, opcao, indice);
        if (editor && ColunaPercentual(qobject_cast<const sql::DatasetModel *>(indice.model()), indice.column()))
            editor->installEventFilter(new VirgulaDecimal(editor));
        return editor;
    }
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        const auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        sql::Dataset *ds = modelo ? modelo->dataset() : nullptr;
        // Rows alternate between white and light blue. Yellow marks just the cell that is both
        // selected and focused, so a selected row without the caret keeps its stripe.
        QColor fundo = (indice.row() % 2 == 0) ? QColor(Qt::white) : QColor(223, 239, 255);
        if ((opcao.state & QStyle::State_HasFocus) && (opcao.state & QStyle::State_Selected)) fundo = Qt::yellow;
        p->fillRect(opcao.rect, fundo);
        QStyleOptionViewItem o(opcao);
        // The background is already painted: without this the base class would be told that the
        // cell is selected and could paint over it. The text colour is fixed to black for the same
        // reason, to stay readable on all three backgrounds.
        o.state &= ~QStyle::State_Selected;
        o.palette.setColor(QPalette::Text, Qt::black);
        sql::Field *f = modelo ? modelo->fieldAt(indice.column()) : nullptr;
        // The category is worked out from other columns of the row being painted, not of the
        // current record, hence TextAt and ValueAt with the row number. A column missing from the
        // query counts as empty text or zero pay.
        if (ds && f && f->FieldName().compare(QLatin1String("nome"), Qt::CaseInsensitive) == 0) {
            auto texto = [&](const char *campo) {
                sql::Field *c = ds->FindField(QLatin1String(campo));
                return c ? ds->TextAt(indice.row(), c) : QString();
            };
            sql::Field *sal = ds->FindField(QStringLiteral("salario"));
            const QString legenda =
                CategoriaVendedor(texto("nome"), texto("demissao"), sal ? ds->ValueAt(indice.row(), sal).toDouble() : 0,
                                  texto("direitosenha"), texto("setor"));
            // The box is 26 pixels wide and loses 6 on each side, which leaves a dot 14 wide; the
            // text starts 35 pixels in and so clears it.
            const QRect icone(opcao.rect.left() + 4, opcao.rect.top() + 2, 26, opcao.rect.height() - 4);
            p->setBrush(CorCategoria(legenda));
            p->setPen(Qt::NoPen);
            p->drawEllipse(icone.adjusted(6, 0, -6, 0));
            o.rect.setLeft(o.rect.left() + 35);
        }
        sql::DatasetDelegate::paint(p, o, indice);
    }
};

QIcon FiguraDireito(int figura) {
    QPixmap px(14, 14);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // Figures 2 and 4 stand for a granted right and are green; any other number is red.
    // AlternarDireito switches a node between 1 and 2.
    p.setBrush(figura == 2 || figura == 4 ? QColor(0, 160, 0) : QColor(200, 0, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 12, 12);
    return QIcon(px);
}

// "dd/mm" -> month * 100 + day; -1 when incomplete or not a day of the year.
int DiaDoAno(const QString &texto) {
    static const QRegularExpression re(QStringLiteral("^(\\d{2})/(\\d{2})$"));
    const auto m = re.match(texto.trimmed());
    if (!m.hasMatch()) return -1;
    const int dia = m.captured(1).toInt(), mes = m.captured(2).toInt();
    // The year 2000 is a leap year, so 29/02 is accepted as a birthday while 31/02 is not. "25/12"
    // gives 1225 and "05/03" gives 305, numbers that sort in calendar order.
    if (!QDate(2000, mes, dia).isValid()) return -1;
    return mes * 100 + dia;
}

// The typed text is escaped first, so a "%" or "_" in it is looked for as itself; the wildcard
// added at the end is the pattern's own.
QString Prefixo(const QString &texto) { return Q(EscaparLike(texto) + QLatin1Char('%')); }

}  // namespace

// The tests run from the strongest to the weakest: the virtual name wins over a dismissal, and a
// dismissal over the rest. An active person with pay 0 in the sector "Analise" is a freelancer
// even with a system password; the same person with pay 1 is an employee, and the password then
// decides whether also a user.
QString CategoriaVendedor(const QString &nome, const QString &demissao, double salario, const QString &direitoSenha,
                          const QString &setor) {
    if (nome.contains(QLatin1String("Maroki"))) return QStringLiteral("Usuário virtual");
    if (!demissao.trimmed().isEmpty()) return QStringLiteral("Demitido");
    const bool usuario = !direitoSenha.trimmed().isEmpty();
    if (salario <= 0 && setor == QLatin1String("Analise")) return QStringLiteral("Freelancer");
    return usuario ? QStringLiteral("Funcionário + usuário") : QStringLiteral("Funcionário");
}

// Joins one condition for each filled field and returns an empty string when nothing restricts the
// list, which callers must treat as "no where clause". The text for the user goes out through the
// pointer, which may be null. The column names are fixed here and the typed values pass through Q.
QString MontarCondicaoVendedor(const FiltroVendedor &f, QString *descricaoSaida) {
    QString cond, desc;
    // Puts " and " before every condition but the first, so the blocks below can be skipped or
    // reordered freely.
    const auto junta = [&cond](const QString &c) {
        if (!cond.isEmpty()) cond += QStringLiteral(" and ");
        cond += c;
    };
    if (!f.nome.isEmpty()) {
        junta(QStringLiteral("Nome like ") + Prefixo(f.nome));
        desc = QStringLiteral("(Nome=") + f.nome + QLatin1Char(')');
    }
    // The two boxes cancel out: ticking both, or neither, adds no condition on the dismissal and
    // lists everybody. One alone selects its group. Null and empty text both count as "not
    // dismissed", since the column is tested for both.
    if (f.demitido && !f.ativo) {
        junta(QStringLiteral("(demissao is not null and demissao<>'')"));
        desc = QStringLiteral("(Demitidos)");
    }
    if (f.salarioDefinido) {
        junta(QStringLiteral("salario>0"));
        desc = QStringLiteral("(salário>0)");
    }
    if (f.ativo && !f.demitido) {
        junta(QStringLiteral("(demissao is null or demissao='')"));
        desc = QStringLiteral("(Ativos)");
    }
    // Birthdays by (month, day); a range that passes the end of the year wraps around.
    const int ini = DiaDoAno(f.aniversarioInicio), fim = DiaDoAno(f.aniversarioFim);
    if (ini >= 0 && fim >= 0) {
        const QString dia = QStringLiteral("(month(aniversario)*100+dayofmonth(aniversario))");
        // From 20/12 to 10/01 the numbers are 1220 and 110: the start is the greater, so a day
        // matches when it is at or after 1220 or at or before 110. From 01/03 to 31/03, that is
        // 301 to 331, both limits must hold.
        if (ini <= fim)
            junta(QStringLiteral("(%1>=%2 and %1<=%3)").arg(dia).arg(ini).arg(fim));
        else
            junta(QStringLiteral("(%1>=%2 or %1<=%3)").arg(dia).arg(ini).arg(fim));
        desc += QStringLiteral("(Aniversário>=") + f.aniversarioInicio + QStringLiteral(")(Aniversario<=") +
                f.aniversarioFim + QLatin1Char(')');
    }
    if (!f.setor.isEmpty()) {
        junta(QStringLiteral(" setor like ") + Prefixo(f.setor));
        desc += QStringLiteral("(Setor=") + f.setor + QLatin1Char(')');
    }
    if (!f.funcao.isEmpty()) {
        junta(QStringLiteral(" Tipo like ") + Prefixo(f.funcao));
        desc = QStringLiteral("(Função=") + f.funcao + QLatin1Char(')');
    }
    if (!f.apelido.isEmpty()) {
        junta(QStringLiteral(" apelido like ") + Prefixo(f.apelido));
        desc = QStringLiteral("(Apelido=") + f.apelido + QLatin1Char(')');
    }
    if (!f.empresa.isEmpty()) {
        junta(QStringLiteral(" empresa like ") + Prefixo(f.empresa));
        desc = QStringLiteral("(Empresa=") + f.empresa + QLatin1Char(')');
    }
    // No wildcard is added here, unlike the other text fields: the identity has to match in full.
    if (!f.identidade.isEmpty()) {
        junta(QStringLiteral(" Identidade like ") + Q(EscaparLike(f.identidade)));
        desc += QStringLiteral("(Identidade=") + f.identidade + QLatin1Char(')');
    }
    if (!f.cpf.isEmpty()) {
        junta(QStringLiteral(" cpf like ") + Prefixo(f.cpf));
        desc += QStringLiteral("(CPF=") + f.cpf + QLatin1Char(')');
    }
    if (f.admissaoInicio.isValid()) {
        junta(QStringLiteral(" admissao>=") + Q(f.admissaoInicio.toString(QStringLiteral("yyyy-MM-dd"))));
        desc += QStringLiteral("(Admissão=") + f.admissaoInicio.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(')');
    }
    // The first entry of the drop-down is a blank, which converts to 0 and falls outside 1 to 12,
    // so it adds nothing.
    const int mes = f.mesAdmissao.trimmed().toInt();
    if (mes >= 1 && mes <= 12) {
        junta(QStringLiteral(" month(admissao)=") + Q(QString::number(mes)));
        desc += QStringLiteral("(Mês Admissão<=") + f.mesAdmissao.trimmed() + QLatin1Char(')');
    }
    if (f.admissaoFim.isValid()) {
        junta(QStringLiteral(" admissao<=") + Q(f.admissaoFim.toString(QStringLiteral("yyyy-MM-dd"))));
        desc += QStringLiteral("(Admissão<=") + f.admissaoFim.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(')');
    }
    if (descricaoSaida) *descricaoSaida = desc;
    return cond;
}

// Puts the digits of the number in the place of the letters and evaluates the result as an
// expression. With "(A+B*C*D)" and 12345 it evaluates (1+2*3*4) and returns 25. An expression
// error or a result that is not whole gives 0, so 0 does not tell a failure from a true zero.
qint64 CalcularFormulaRemota(const QString &formula, const QString &numero) {
    QString trabalho = formula;
    const QString letras = QStringLiteral("ABCDE");
    // The exchange is textual, so two letters side by side form one number: "AB" with 12345 reads
    // as 12. The letters are capitals; that is why the field "algoritimo" is stored in capitals. A
    // number shorter than five digits leaves the remaining letters in place.
    for (int i = 0; i < letras.size() && i < numero.size(); ++i) {
        qsizetype pos;
        while ((pos = trabalho.indexOf(letras[i])) >= 0) trabalho.replace(pos, 1, numero[i]);
    }
    int erro = 0, posicao = 0;
    const double valor = AvaliarExpressao(trabalho, erro, posicao);
    if (erro != 0 || valor != std::floor(valor)) return 0;
    return qint64(valor);
}

// Drops quotes, wildcards, semicolons and backslashes. BtLocalizarClick applies it to the searched
// text and to the node's text alike, so a right whose description holds one of them can still be
// found.
QString LimparTextoBusca(const QString &texto) {
    QString r = texto;
    for (QChar c : {QChar('\''), QChar('%'), QChar(';'), QChar('"'), QChar('\\'), QChar('`')}) r.remove(c);
    return r;
}

// ---- The form ----

TCadastroVendedor::TCadastroVendedor(QWidget *parent) : ZvForm(parent) {
    setObjectName(QStringLiteral("CadastroVendedor"));
    setWindowTitle(QStringLiteral("Vendedor e Direitos"));
    setAttribute(Qt::WA_DeleteOnClose);

    Vendedor = new sql::Dataset(this);
    Vendedor->setObjectName(QStringLiteral("Vendedor"));
    // Another record asks first about a change typed here, as leaving the screen does.
    ui::PerguntarAoSairDaLinha(Vendedor);
    Vendedor->SetUpdateTable(QStringLiteral("vendedor"));

    // Tool bar
    auto botao = [this](const char *nome, const QString &texto) {
        // Qt lets Enter press an auto-default button in a dialog. It is turned off because Enter
        // in this window finishes an edit and must not start a save or an exclusion by surprise.
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        return b;
    };
    BtIncluir = botao("BtIncluir", QStringLiteral("Incluir"));
    BtEditar = botao("BtEditar", QStringLiteral("Editar"));
    BtGravar = botao("BtGravar", QStringLiteral("&Salvar"));
    BtCancelar = botao("BtCancelar", QStringLiteral("Cance&Lar"));
    BtExcluir = botao("BtExcluir", QStringLiteral("&Excluir"));
    BtRefresh = botao("BtRefresh", QStringLiteral("&Refresh"));
    BtImprimir = botao("BtImprimir", QStringLiteral("&Preview"));
    BtListaEmail = botao("BtListaEmail", QStringLiteral("Lista email"));
    BtDireitosClonar = botao("BtDireitosClonar", QStringLiteral("Clonar"));
    BtFiltro = botao("BtFiltro", QStringLiteral("&Filtro"));
    BtSaida = botao("BtSaida", QStringLiteral("Saída"));
    auto *barra = new QHBoxLayout;
    for (QPushButton *b : {BtIncluir, BtEditar, BtGravar, BtCancelar, BtExcluir, BtRefresh, BtImprimir, BtListaEmail,
                           BtDireitosClonar, BtFiltro})
        barra->addWidget(b);
    barra->addStretch(1);
    barra->addWidget(BtSaida);

    // List
    DbgVendedor = new QTableView(this);
    DbgVendedor->setObjectName(QStringLiteral("DbgVendedor"));
    // The delegate draws the stripes and the category dot and turns the point into a comma in the
    // percentage column. The model returned is kept: sorting, F3 and the refusals go from grid
    // column to field through it.
    m_modelo = sql::LigarGrade(DbgVendedor, Vendedor, new DelegadoVendedor(DbgVendedor));
    DbgVendedor->verticalHeader()->setDefaultSectionSize(20);
    DbgVendedor->verticalHeader()->hide();
    DbgVendedor->setMinimumWidth(420);
    LbLegenda = new QLabel(this);
    LbLegenda->setObjectName(QStringLiteral("LbLegenda"));
    {
        QStringList partes;
        // The legend takes its colours from the function the grid uses, so the two cannot drift
        // apart.
        for (const char *l : {"Usuário virtual", "Demitido", "Funcionário + usuário", "Funcionário", "Freelancer"}) {
            const QString legenda = QString::fromUtf8(l);
            partes << QStringLiteral("<span style='color:%1'>&#9679;</span> %2")
                          .arg(CorCategoria(legenda).name(), legenda.toHtmlEscaped());
        }
        LbLegenda->setText(partes.join(QStringLiteral("&nbsp;&nbsp;")));
    }

    // Tabs
    PgVendedor = new QTabWidget(this);
    PgVendedor->setObjectName(QStringLiteral("PgVendedor"));
    // Creates the page and appends it, so the order of the calls is the order of the tabs. Index 0
    // must stay the page shown by default: the inclusion and the filter go to it by number.
    auto pagina = [this](QWidget *&w, const char *nome, const QString &titulo) {
        w = new QWidget;
        w->setObjectName(QLatin1String(nome));
        PgVendedor->addTab(w, titulo);
    };
    pagina(PgComplemento, "PgComplemento", QStringLiteral("Complemento"));
    pagina(PgOperacional, "PgOperacional", QStringLiteral("Operacional"));
    pagina(PgSalario, "PgSalario", QStringLiteral("Salário"));
    pagina(PgPontoEletronico, "PgPontoEletronico", QStringLiteral("Ponto Eletrônico"));
    pagina(PgObservacao, "PgObservacao", QStringLiteral("Observações"));
    pagina(PgAtividade, "PgAtividade", QStringLiteral("Atividades"));
    pagina(PgRotina, "PgRotina", QStringLiteral("Rotinas de Trabalho"));
    pagina(PgInternet, "PgInternet", QStringLiteral("Internet"));
    pagina(PgDireito, "PgDireito", QStringLiteral("Direitos de uso no sistema"));
    pagina(PgEmpresa, "PgEmpresa", QStringLiteral("Empresa Acessível"));
    pagina(PgSenhaRemota, "PgSenhaRemota", QStringLiteral("Senha Remota"));
    pagina(PgParlivo, "PgParlivo", QStringLiteral("Parlivo"));
    pagina(PgTablet, "PgTablet", QStringLiteral("Tablet / Smartphone"));
    pagina(PgVirel, "PgVirel", QStringLiteral("Virel Farmácia"));
    // The tabs in two lines, as many as they are: the page control's own bar would not fit them.
    PgVendedor->tabBar()->hide();
    AbasVendedor = new QWidget(this);
    AbasVendedor->setObjectName(QStringLiteral("AbasVendedor"));
    {
        auto *linhas = new QVBoxLayout(AbasVendedor);
        linhas->setContentsMargins(0, 0, 0, 0);
        linhas->setSpacing(1);
        QHBoxLayout *linha = nullptr;
        // Seven buttons to a line: the fourteen pages fill two lines. Button i belongs to page i,
        // and m_abas keeps that same index, which AplicarDireitosAbas relies on to hide both
        // together.
        for (int i = 0; i < PgVendedor->count(); ++i) {
            if (i % 7 == 0) {
                linha = new QHBoxLayout;
                linha->setSpacing(1);
                linhas->addLayout(linha);
            }
            auto *b = new QToolButton(AbasVendedor);
            b->setObjectName(QStringLiteral("Aba") + PgVendedor->widget(i)->objectName());
            b->setText(PgVendedor->tabText(i));
            b->setCheckable(true);
            b->setAutoExclusive(true);
            b->setChecked(i == 0);
            linha->addWidget(b);
            if (i % 7 == 6 || i + 1 == PgVendedor->count()) linha->addStretch(1);
            m_abas << b;
            connect(b, &QToolButton::clicked, this, [this, i] { PgVendedor->setCurrentIndex(i); });
        }
        // The other direction: when code changes the page, its button is checked too. The buttons
        // are exclusive, so checking one releases the former.
        connect(PgVendedor, &QTabWidget::currentChanged, this, [this](int i) {
            if (i >= 0 && i < m_abas.size()) m_abas[i]->setChecked(true);
        });
    }

    // Edits bound to the row: pairs of caption and field, two pairs a line.
    struct Campo {
        const char *rotulo, *campo;
        QStringList itens = {};
    };
    auto campos = [this](QWidget *pg, const QList<Campo> &lista, int colunas = 2) {
        auto *grade = new QGridLayout;
        int i = 0;
        for (const Campo &c : lista) {
            const int linha = i / colunas, col = (i % colunas) * 2;
            ++i;
            auto *rot = new QLabel(QString::fromUtf8(c.rotulo), pg);
            grade->addWidget(rot, linha, col);
            const QString nome = QLatin1String(c.campo);
            if (!c.itens.isEmpty()) {
                auto *cb = new QComboBox(pg);
                cb->setObjectName(QStringLiteral("Cb") + nome);
                cb->addItems(c.itens);
                // The sector alone may be typed; its items are loaded from the table at each
                // opening, so the blank given here is just a placeholder that makes it a
                // drop-down.
                cb->setEditable(nome == QLatin1String("setor"));
                sql::BindField(cb, Vendedor, nome);
                grade->addWidget(cb, linha, col + 1);
                continue;
            }
            auto *ed = new QLineEdit(pg);
            ed->setObjectName(QStringLiteral("Ed") + nome);
            if (ColunaSecreta(nome)) {
                // Never shows what is stored: typing replaces it.
                ed->setEchoMode(QLineEdit::Password);
                // A column can be shown on two pages by edits of the same object name, as
                // "senharede" is, so later code starts from this entry and looks for all the edits
                // of that name.
                m_secretos.insert(nome, ed);
                sql::DefinirTipo(ed, sql::TipoEntrada::Texto(0));  // stored sealed or as a digest, not as typed
                // A refusal ends the key that finished it too: Enter does not move the caret on
                // from the password the message sent the user back to.
                connect(ed, &QLineEdit::editingFinished, this, [this, ed, nome] {
                    // Text set by code leaves the edit unmodified, so clearing it on a row change
                    // writes nothing.
                    if (!ed->isModified() || !Vendedor->Active()) return;
                    // Cleared before the row is touched: Edit may ask the user and abort, and the
                    // editingFinished that follows when the focus leaves must not ask about the
                    // same text again.
                    ed->setModified(false);
                    if (!Editando()) Vendedor->Edit();
                    // SetText runs the column's OnSetText from ConfigurarCampos, which turns the
                    // typed password into what is stored.
                    Vendedor->FieldByName(nome)->SetText(ed->text());
                });
            } else {
                sql::BindField(ed, Vendedor, nome);
            }
            grade->addWidget(ed, linha, col + 1);
        }
        // The empty row after the last field takes the spare height, so the fields stay together
        // at the top. Callers that add rows below may have to clear this stretch.
        grade->setRowStretch(grade->rowCount(), 1);
        return grade;
    };
    auto *lyComp = campos(PgComplemento,
                          {{"Identidade", "identidade"}, {"CPF", "cpf"}, {"Aniversário", "aniversario"},
                           {"Endereço", "endereco"}, {"Bairro", "bairro"}, {"Fone Comercial", "fonecomercial"},
                           {"CEP", "cep"}, {"Cidade", "cidade"}, {"Estado", "estado"}, {"Zona", "zona"},
                           {"E-mail", "email"},
                           {"Situação Saúde", "situacaosaude",
                            {"NORMAL", "AUDITIVO", "FISICO", "MENTAL", "MULTIPLO", "VISUAL"}},
                           {"Data Periódico", "dataperiodico"}, {"Fone Residencial", "foneresidencial"},
                           {"Fone Celular", "fonecelular"}, {"PIS", "pis"}, {"Pix", "pix"},
                           {"Dados Bancários", "dadosbancarios"}});
    lyComp->addWidget(MontarFotos(PgComplemento), lyComp->rowCount(), 0, 1, 4);
    PgComplemento->setLayout(lyComp);
    PgOperacional->setLayout(campos(PgOperacional,
                                    {{"Login Rede", "loginrede"}, {"Senha Rede", "senharede"},
                                     {"Função na Empresa", "tipo"}, {"Admissão", "admissao"},
                                     {"Demissão", "demissao"}, {"Férias Início", "feriasinicio"},
                                     {"Férias Fim", "feriasfim"},
                                     {"Exibir Agenda Visita", "exibiragendavisita", {"N", "S"}},
                                     {"Profissão", "profissao"}, {"Setor", "setor", {""}},
                                     {"E-mail Empresa", "emailempresa"}, {"Desconto %", "descontopercentual"},
                                     {"CRF Número", "crfnum"}, {"CRF UF", "crfuf"}, {"Ramal", "ramal"}}));
    auto *lySal = campos(PgSalario, {{"Salário", "salario"}, {"Valor Hora", "valorhora"}, {"FGTS", "fgts"},
                                     {"13º Salário", "decimoterceiro"}, {"Saúde", "saude"}, {"Férias", "ferias"},
                                     {"INSS", "inss"}, {"Dentista", "dentista"}, {"Alimentação", "alimentacao"},
                                     {"Bonificação", "bonificacao"}, {"Transporte", "transporte"},
                                     {"Anuênio", "anuenio"}, {"Bônus Técnico", "bonustecnico"},
                                     {"Grupo salarial", "crfnum"}, {"Nível salarial", "crfnum"}});
    LbTotal = new QLabel(PgSalario);
    LbTotal->setObjectName(QStringLiteral("LbTotal"));
    // The caption opens a new row; the count has grown by one when the value is added, hence the
    // "- 1" that puts both on the same line.
    lySal->addWidget(new QLabel(QStringLiteral("Total Mensal"), PgSalario), lySal->rowCount(), 0);
    lySal->addWidget(LbTotal, lySal->rowCount() - 1, 1);
    PgSalario->setLayout(lySal);
    {
        QList<Campo> ponto{{"Registra Ponto Eletrônico", "registrapontoeletronico", {"N", "S"}}, {"Senha", "senha"}};
        auto *area = new QScrollArea(PgPontoEletronico);
        auto *dentro = new QWidget;
        auto *lyPonto = new QVBoxLayout(dentro);
        QGridLayout *topo = campos(dentro, ponto, 4);
        // Clears the stretch that the field grid left on its last, empty row; otherwise it would
        // push the schedule away from the fields above.
        topo->setRowStretch(topo->rowCount() - 1, 0);
        lyPonto->addLayout(topo);
        // The weekly schedule: a line per day, a column per entry and exit of each shift.
        auto *horario = new QGridLayout;
        static const char *const turnos[] = {"Entrada 1º Turno", "Saída 1º Turno", "Entrada 2º Turno", "Saída 2º Turno"};
        static const char *const dias[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};
        for (int c = 0; c < 4; ++c) horario->addWidget(new QLabel(QString::fromUtf8(turnos[c]), dentro), 0, c + 1);
        const QStringList horarios = CamposHorario();
        // Row 0 holds the turns and column 0 the days, so both indexes are shifted by one. The
        // caption of a day is created once, with its first turn.
        for (int i = 0; i < horarios.size(); ++i) {
            const int dia = i / 4, col = i % 4;
            if (col == 0) horario->addWidget(new QLabel(QString::fromUtf8(dias[dia]), dentro), dia + 1, 0);
            auto *ed = new QLineEdit(dentro);
            ed->setObjectName(QStringLiteral("Ed") + horarios[i]);
            ed->setToolTip(QString::fromUtf8(dias[dia]) + QStringLiteral(" - ") + QString::fromUtf8(turnos[col]));
            sql::BindField(ed, Vendedor, horarios[i]);
            horario->addWidget(ed, dia + 1, col + 1);
        }
        lyPonto->addLayout(horario);
        lyPonto->addStretch(1);
        area->setWidget(dentro);
        area->setWidgetResizable(true);
        auto *ly = new QVBoxLayout(PgPontoEletronico);
        ly->addWidget(area);
    }
    {
        auto *ly = campos(PgObservacao, {{"Histórico", "historico"}});
        // Read-only: a click, a key or the button adds a stamped complement instead.
        auto *memo = MemoObservacao = new QPlainTextEdit(PgObservacao);
        memo->setObjectName(QStringLiteral("MemoObservacao"));
        memo->setReadOnly(true);
        memo->installEventFilter(this);
        // In a scrolling text box the mouse events go to the viewport and the keys to the box
        // itself, so both need the filter.
        memo->viewport()->installEventFilter(this);
        BtObservacao = new QPushButton(QStringLiteral("Incluir Novo ( Insert )"), PgObservacao);
        BtObservacao->setObjectName(QStringLiteral("BtObservacao"));
        BtObservacao->setAutoDefault(false);
        connect(BtObservacao, &QPushButton::clicked, this, Seguro([this] { ComplementarObservacao(); }));
        ly->addWidget(new QLabel(QStringLiteral("Observação"), PgObservacao), ly->rowCount(), 0);
        ly->addWidget(memo, ly->rowCount() - 1, 1, 1, 2);
        ly->addWidget(BtObservacao, ly->rowCount() - 1, 3, Qt::AlignTop);
        PgObservacao->setLayout(ly);
        // The box is not bound to the column: it is filled again at each change of row, and
        // emptied when the list is closed or has no such column.
        connect(Vendedor, &sql::Dataset::currentChanged, memo, [this, memo] {
            sql::Field *f = Vendedor->FindField(QStringLiteral("observacao"));
            memo->setPlainText(f && Vendedor->Active() ? TextoValorSql(f->Value()) : QString());
        });
    }
    PgInternet->setLayout(campos(PgInternet, {{"Home Page", "homepage"}, {"Assinatura E-mail", "emailassinatura"},
                                              {"Login Rede", "loginrede"}, {"Senha Rede", "senharede"},
                                              {"E-mail Usuário", "emailusuario"}, {"Senha E-mail", "emailsenha"}}));
    {
        auto *ly = campos(PgParlivo, {{"Início não receber Parlivo", "parlivoiniciodesativar"},
                                      {"Fim não receber Parlivo", "parlivofimdesativar"}});
        // Adds the signature's controls to the same grid before it is installed in the page.
        MontarAssinatura(ly);
        PgParlivo->setLayout(ly);
    }
    PgVirel->setLayout(campos(PgVirel, {{"Senha Farmácia popular", "farmaciasenha"}}));

    // Remote release formula
    {
        auto *ly = new QGridLayout(PgSenhaRemota);
        EdAlgoritimo = new QLineEdit(PgSenhaRemota);
        EdAlgoritimo->setObjectName(QStringLiteral("EdAlgoritimo"));
        sql::BindField(EdAlgoritimo, Vendedor, QStringLiteral("algoritimo"));
        // The test works on the field of the row, not on the text in the edit, and shows the
        // number drawn beside the resulting password.
        BtTestarFormula = new QPushButton(QStringLiteral("Testar"), PgSenhaRemota);
        BtTestarFormula->setObjectName(QStringLiteral("BtTestarFormula"));
        LbNumero = new QLabel(QStringLiteral("00000"), PgSenhaRemota);
        LbNumero->setObjectName(QStringLiteral("LbNumero"));
        LbSenhaFormula = new QLabel(QStringLiteral("Senha:"), PgSenhaRemota);
        LbSenhaFormula->setObjectName(QStringLiteral("LbSenhaFormula"));
        auto *ajuda = new QPlainTextEdit(PgSenhaRemota);
        ajuda->setReadOnly(true);
        ajuda->setPlainText(QStringLiteral(
            "O sistema sempre apresenta um número de cinco dígitos. A representa o primeiro dígito, B o segundo, "
            "C o terceiro, D o quarto e E o quinto.\nExemplos: (A+B*C*D)   (A+B+C+D+E*10)*2\n"
            "Evite divisões: elas podem gerar números que não são inteiros."));
        ly->addWidget(new QLabel(QStringLiteral("Fórmula"), PgSenhaRemota), 0, 0);
        ly->addWidget(EdAlgoritimo, 0, 1);
        ly->addWidget(BtTestarFormula, 0, 2);
        ly->addWidget(LbNumero, 1, 1);
        ly->addWidget(LbSenhaFormula, 1, 2);
        ly->addWidget(ajuda, 2, 0, 1, 3);
        connect(BtTestarFormula, &QPushButton::clicked, this, Seguro([this] { TestarFormulaClick(); }));
    }

    // Rights tab
    {
        LbTree = new QListWidget(PgDireito);
        LbTree->setObjectName(QStringLiteral("LbTree"));
        LbTree->setMaximumWidth(190);
        TreeDir = new QTreeWidget(PgDireito);
        TreeDir->setObjectName(QStringLiteral("TreeDir"));
        TreeDir->setHeaderHidden(true);
        // A right reads whole ("[id] description"): its column takes the text and the tree scrolls.
        TreeDir->header()->setStretchLastSection(false);
        TreeDir->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        Gauge = new ui::ZvGauge(ui::ZvGauge::Tipo::Horizontal, PgDireito);
        Gauge->setObjectName(QStringLiteral("Gauge"));
        Gauge->setFixedHeight(14);
        auto *sub = new QTabWidget(PgDireito);
        auto *pgSenha = new QWidget;
        pgSenha->setObjectName(QStringLiteral("PgSenha"));
        sub->addTab(pgSenha, QStringLiteral("Senha"));
        auto *pgQuem = new QWidget;
        sub->addTab(pgQuem, QStringLiteral("Quem tem esse direito ?"));
        DireitoTotal = new QPushButton(QStringLiteral("&Direito a Tudo..."), pgSenha);
        DireitoTotal->setObjectName(QStringLiteral("DireitoTotal"));
        NenhumDireito = new QPushButton(QStringLiteral("Nenhum Direito"), pgSenha);
        NenhumDireito->setObjectName(QStringLiteral("NenhumDireito"));
        CbTipoUsuario = new QComboBox(pgSenha);
        CbTipoUsuario->setObjectName(QStringLiteral("CbTipoUsuario"));
        CbTipoUsuario->addItems({QStringLiteral("NORMAL"), QStringLiteral("SUPERVISOR"), QStringLiteral("MODELO")});
        sql::BindField(CbTipoUsuario, Vendedor, QStringLiteral("tipousuario"));
        EdApelidoDireito = new QLineEdit(pgSenha);
        EdApelidoDireito->setObjectName(QStringLiteral("EdApelidoDireito"));
        sql::BindField(EdApelidoDireito, Vendedor, QStringLiteral("apelido"));
        EditSenha = new QLineEdit(pgSenha);
        EditSenha->setObjectName(QStringLiteral("EditSenha"));
        EditSenha->setEchoMode(QLineEdit::Password);
        sql::DefinirTipo(EditSenha, sql::TipoEntrada::Texto(0));
        BtSalvarSenha = new QPushButton(QStringLiteral("Salvar"), pgSenha);
        BtSalvarSenha->setObjectName(QStringLiteral("BtSalvarSenha"));
        auto *ls = new QGridLayout(pgSenha);
        ls->addWidget(DireitoTotal, 0, 0);
        ls->addWidget(NenhumDireito, 0, 1);
        ls->addWidget(new QLabel(QStringLiteral("Tipo"), pgSenha), 1, 0);
        ls->addWidget(CbTipoUsuario, 1, 1);
        ls->addWidget(new QLabel(QStringLiteral("Apelido"), pgSenha), 2, 0);
        ls->addWidget(EdApelidoDireito, 2, 1);
        ls->addWidget(new QLabel(QStringLiteral("Senha"), pgSenha), 3, 0);
        ls->addWidget(EditSenha, 3, 1);
        ls->addWidget(BtSalvarSenha, 4, 1);
        ls->setRowStretch(5, 1);
        EdBusca = new QLineEdit(pgQuem);
        EdBusca->setObjectName(QStringLiteral("EdBusca"));
        BtLocalizar = new QPushButton(QStringLiteral("Localizar"), pgQuem);
        BtLocalizar->setObjectName(QStringLiteral("BtLocalizar"));
        EdFiltroDireito = new QLineEdit(pgQuem);
        EdFiltroDireito->setObjectName(QStringLiteral("EdFiltroDireito"));
        EdFiltroDireito->setReadOnly(true);
        BtFiltrar = new QPushButton(QStringLiteral("&Filtrar"), pgQuem);
        BtFiltrar->setObjectName(QStringLiteral("BtFiltrar"));
        // Stays off until a leaf of the tree is chosen: the search needs the key that TreeDirClick
        // reads. Each change of page turns it off again.
        BtFiltrar->setEnabled(false);
        LbQuemTem = new QListWidget(pgQuem);
        LbQuemTem->setObjectName(QStringLiteral("LbQuemTem"));
        auto *lq = new QGridLayout(pgQuem);
        lq->addWidget(EdBusca, 0, 0);
        lq->addWidget(BtLocalizar, 0, 1);
        lq->addWidget(EdFiltroDireito, 1, 0);
        lq->addWidget(BtFiltrar, 1, 1);
        lq->addWidget(LbQuemTem, 2, 0, 1, 2);
        lq->setRowStretch(2, 1);
        auto *ly = new QGridLayout(PgDireito);
        ly->addWidget(LbTree, 0, 0, 2, 1);
        ly->addWidget(TreeDir, 0, 1);
        ly->addWidget(Gauge, 1, 1);
        ly->addWidget(sub, 0, 2, 2, 1);
        ly->setColumnStretch(1, 1);

        connect(LbTree, &QListWidget::itemClicked, this, Seguro([this] { LbTreeClick(); }));
        connect(TreeDir, &QTreeWidget::itemClicked, this, Seguro([this] { TreeDirClick(); }));
        connect(TreeDir, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *no) {
            // Seguro wraps a function without arguments, so the clicked node is captured and the
            // wrapper is called at once.
            Seguro([this, no] { TreeDirDblClick(no); })();
        });
        connect(DireitoTotal, &QPushButton::clicked, this, Seguro([this] { DireitoTotalClick(); }));
        connect(NenhumDireito, &QPushButton::clicked, this, Seguro([this] { NenhumDireitoClick(); }));
        connect(BtSalvarSenha, &QPushButton::clicked, this, Seguro([this] { BtSalvarSenhaClick(); }));
        connect(BtLocalizar, &QPushButton::clicked, this, Seguro([this] { BtLocalizarClick(); }));
        connect(EdBusca, &QLineEdit::returnPressed, this, Seguro([this] { BtLocalizarClick(); }));
        connect(BtFiltrar, &QPushButton::clicked, this, Seguro([this] { BtFiltrarClick(); }));
    }
    // Tablet tab
    {
        auto *ly = campos(PgTablet, {{"Senha Tablet", "tabletsenha"}, {"E-mail Relatório", "tabletemailrelatorio"}});
        TreeTablet = new QTreeWidget(PgTablet);
        TreeTablet->setObjectName(QStringLiteral("TreeTablet"));
        TreeTablet->setHeaderHidden(true);
        // A right reads whole ("[id] description"): its column takes the text and the tree scrolls.
        TreeTablet->header()->setStretchLastSection(false);
        TreeTablet->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        GaugeTablet = new ui::ZvGauge(ui::ZvGauge::Tipo::Horizontal, PgTablet);
        GaugeTablet->setFixedHeight(14);
        // The stretch moves from the empty row under the fields to the tree. The tree and the
        // gauge are appended in that order, so afterwards "rowCount() - 2" is the row of the tree.
        ly->setRowStretch(ly->rowCount() - 1, 0);
        ly->addWidget(TreeTablet, ly->rowCount(), 0, 1, 4);
        ly->addWidget(GaugeTablet, ly->rowCount(), 0, 1, 4);
        ly->setRowStretch(ly->rowCount() - 2, 1);
        PgTablet->setLayout(ly);
        connect(TreeTablet, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *no) {
            Seguro([this, no] { TreeTabletDblClick(no); })();
        });
    }
    {
        VisiEmp = new sql::Dataset(this);
        VisiEmp->setObjectName(QStringLiteral("VisiEmp"));
        VisiEmp->SetUpdateTable(QStringLiteral("visiemp"));
        DbgEmpresa = new QTableView(PgEmpresa);
        DbgEmpresa->setObjectName(QStringLiteral("DbgEmpresa"));
        sql::LigarGrade(DbgEmpresa, VisiEmp);
        DbgEmpresa->verticalHeader()->hide();
        DbgEmpresa->installEventFilter(this);
        auto *ly = new QGridLayout(PgEmpresa);
        // The rule behind the tab: an empty list does not lock the person out but opens all the
        // companies of the group; the first row added starts to restrict.
        auto *nota = new QLabel(QStringLiteral("Sem nenhuma empresa na lista o usuário acessa todas as empresas do "
                                               "grupo. (F3 escolhe a empresa)"),
                                PgEmpresa);
        nota->setObjectName(QStringLiteral("LbNotaEmpresa"));
        nota->setWordWrap(true);
        ly->addWidget(nota, 0, 0, 1, 4);
        ly->addWidget(DbgEmpresa, 1, 0, 1, 4);
        int col = 0;
        // Each tuple carries the address of the member to fill, so creating the button also sets
        // the pointer used by the connections below.
        for (auto [b, nome, texto] : {std::tuple{&BtEmpresaIncluir, "BtEmpresaIncluir", "Incluir"},
                                      {&BtEmpresaAlterar, "BtEmpresaAlterar", "Alterar"},
                                      {&BtEmpresaSalvar, "BtEmpresaSalvar", "&Salvar"},
                                      {&BtEmpresaExcluir, "BtEmpresaExcluir", "&Excluir"}}) {
            *b = new QPushButton(QString::fromUtf8(texto), PgEmpresa);
            (*b)->setObjectName(QLatin1String(nome));
            (*b)->setAutoDefault(false);
            ly->addWidget(*b, 2, col++);
        }
        connect(BtEmpresaIncluir, &QPushButton::clicked, this, Seguro([this] { BtEmpresaIncluirClick(); }));
        connect(BtEmpresaAlterar, &QPushButton::clicked, this, Seguro([this] { BtEmpresaAlterarClick(); }));
        connect(BtEmpresaSalvar, &QPushButton::clicked, this, Seguro([this] { BtEmpresaSalvarClick(); }));
        connect(BtEmpresaExcluir, &QPushButton::clicked, this, Seguro([this] { BtEmpresaExcluirClick(); }));
        VisiEmp->BeforeInsert = [this](sql::Dataset &) {
            // Moving past the last row of a grid can start a new record by itself. Unless the
            // button raised the flag, the insertion is refused.
            if (!m_incluindoEmpresa) Abortar();
        };
        VisiEmp->OnNewRecord = [this](sql::Dataset &ds) {
            // The rows hang on the person by the nickname, not by the id; that is why the
            // exclusion of a person also deletes from visiemp by nickname.
            ds.FieldByName(QStringLiteral("apelido"))->SetValue(ApelidoLinha());
        };
        VisiEmp->BeforePost = [this](sql::Dataset &ds) {
            // A company name of blanks counts as missing. The message and the refusal are joined
            // by a comma, so both belong to the condition.
            if (ds.FieldByName(QStringLiteral("descricao"))->AsString().trimmed().isEmpty())
                MostrarMensagem(QStringLiteral("Nome da Empresa não pode ficar em Branco !!! !!!"),
                                QStringLiteral("Atenção..."), QStringLiteral("ERRO"), Cor::Vermelho, DbgEmpresa),
                    Abortar();
        };
    }
    MontarAbasAtividade();
    MontarPaineisImpressao();

    // Profile menu and clone panel
    MenuPerfil = new QMenu(this);
    MenuPerfil->addAction(QStringLiteral("Copiar perfil de um usuário existente"), this, [this] {
        // The first entry only opens the panel; the copy itself runs from its button or from Enter
        // in the edit.
        MostrarPainel(PnClonar, EdVendedorClone, width(), height(), true, QString());
    });
    MenuPerfil->addAction(QStringLiteral("Criar direito a tudo"), this, Seguro([this] { RecriarPerfil(true); }));
    MenuPerfil->addAction(QStringLiteral("Criar sem direito nenhum para definir depois"), this,
                          Seguro([this] { RecriarPerfil(false); }));
    // Shown but disabled: no action is connected to it.
    MenuPerfil->addAction(QStringLiteral("Copiar perfil da base de perfis pré-definida"))->setEnabled(false);
    PnClonar = new ui::ZvPainel(this);
    PnClonar->setObjectName(QStringLiteral("PnClonar"));
    PnClonar->setWindowTitle(QStringLiteral(" Copiar perfil existente"));
    {
        EdVendedorClone = new QLineEdit(PnClonar);
        EdVendedorClone->setObjectName(QStringLiteral("EdVendedorClone"));
        // Restricts the source of a copy to active people with a system password, the same
        // condition as the list that ListaCampo opens under this edit.
        sql::DefinirTipo(EdVendedorClone, ConsultaTabela(QStringLiteral("vendedor"), QStringLiteral("apelido"),
                                                         QStringLiteral("(demissao is null or demissao='') and "
                                                                        "(direitosenha is not null and direitosenha<>'')")));
        BtCloneSiga = new QPushButton(QStringLiteral("Siga"), PnClonar);
        BtCloneSiga->setObjectName(QStringLiteral("BtCloneSiga"));
        BtCloneEsc = new QPushButton(QStringLiteral("Esc"), PnClonar);
        BtCloneEsc->setObjectName(QStringLiteral("BtCloneEsc"));
        auto *ly = new QGridLayout(PnClonar);
        ly->addWidget(new QLabel(QStringLiteral(" Copiar perfil existente"), PnClonar), 0, 0, 1, 3);
        ly->addWidget(new QLabel(QStringLiteral("Nome do Funcionário"), PnClonar), 1, 0);
        ly->addWidget(EdVendedorClone, 1, 1, 1, 2);
        ly->addWidget(BtCloneSiga, 2, 1);
        ly->addWidget(BtCloneEsc, 2, 2);
        PnClonar->hide();
        ui::ColocarSobre(PnClonar);
        connect(BtCloneSiga, &QPushButton::clicked, this, Seguro([this] { BtEscolherVendedorSigaClick(); }));
        connect(EdVendedorClone, &QLineEdit::returnPressed, this, Seguro([this] { BtEscolherVendedorSigaClick(); }));
        connect(BtCloneEsc, &QPushButton::clicked, PnClonar, &QWidget::hide);
    }

    // Filter panel
    PnFiltro = new ui::ZvPainel(this);
    PnFiltro->setObjectName(QStringLiteral("PnFiltro"));
    {
        auto edit = [this](const char *nome) {
            auto *e = new QLineEdit(PnFiltro);
            e->setObjectName(QLatin1String(nome));
            return e;
        };
        EdFiltroNome = edit("EdFiltroNome");
        EdFiltroSetor = edit("EdFiltroSetor");
        EdFiltroFuncao = edit("EdFiltroFuncao");
        EdFiltroApelido = edit("EdFiltroApelido");
        EdFiltroEmpresa = edit("EdFiltroEmpresa");
        EdFiltroIdentidade = edit("EdFiltroIdentidade");
        EdFiltroCpf = edit("EdFiltroCpf");
        EdAniversarioInicio = edit("EdAniversarioInicio");
        EdAniversarioFim = edit("EdAniversarioFim");
        EdAdmissaoInicio = edit("EdAdmissaoInicio");
        EdAdmissaoFim = edit("EdAdmissaoFim");
        // With a mask an empty edit still returns its slashes, not an empty string. The readers
        // cope with that: DiaDoAno answers -1 and the conversion to a date gives an invalid one,
        // and both mean "no limit".
        for (QLineEdit *e : {EdAniversarioInicio, EdAniversarioFim}) e->setInputMask(QStringLiteral("99/99;_"));
        for (QLineEdit *e : {EdAdmissaoInicio, EdAdmissaoFim}) e->setInputMask(QStringLiteral("99/99/9999;_"));
        CbMesAdmissao = new QComboBox(PnFiltro);
        CbMesAdmissao->setObjectName(QStringLiteral("CbMesAdmissao"));
        CbMesAdmissao->addItem(QStringLiteral(" "));
        for (int m = 1; m <= 12; ++m) CbMesAdmissao->addItem(FormatarZeros(2, m));
        CkAtivo = new QCheckBox(QStringLiteral("Funcionário Ativo"), PnFiltro);
        CkDemitido = new QCheckBox(QStringLiteral("Funcionário Demitido"), PnFiltro);
        CkSalario = new QCheckBox(QStringLiteral("Salário definido"), PnFiltro);
        // Together with the unticked "Demitido" this makes the first opening list the active
        // people.
        CkAtivo->setChecked(true);
        // The admission dates with the calendar beside them.
        auto comCalendario = [this](QLineEdit *edit, QToolButton *&botao, const char *nome) {
            auto *caixa = new QWidget(PnFiltro);
            auto *ly = new QHBoxLayout(caixa);
            ly->setContentsMargins(0, 0, 0, 0);
            ly->setSpacing(2);
            // The edit was created directly on the panel; it moves into a small box with its
            // calendar button, and the box is what goes into the grid.
            edit->setParent(caixa);
            ly->addWidget(edit, 1);
            botao = new QToolButton(caixa);
            botao->setObjectName(QLatin1String(nome));
            botao->setText(QStringLiteral("..."));
            botao->setToolTip(QStringLiteral("Calendário"));
            ly->addWidget(botao);
            connect(botao, &QToolButton::clicked, this, Seguro([this, edit] { AbrirCalendarioCampo(edit); }));
            return caixa;
        };
        QWidget *admissaoInicio = comCalendario(EdAdmissaoInicio, BtCalendarioInicio, "BtCalendarioInicio");
        QWidget *admissaoFim = comCalendario(EdAdmissaoFim, BtCalendarioFim, "BtCalendarioFim");
        SigaFiltrarVendedor = new QPushButton(QStringLiteral("&Filtrar"), PnFiltro);
        SigaFiltrarVendedor->setObjectName(QStringLiteral("SigaFiltrarVendedor"));
        BtLimparFiltro = new QPushButton(QStringLiteral("Limpar"), PnFiltro);
        BtCancelarFiltro = new QPushButton(QStringLiteral("Cancelar"), PnFiltro);
        BtEscFiltro = new QPushButton(QStringLiteral("Esc"), PnFiltro);
        BtLimparFiltro->setObjectName(QStringLiteral("BtLimparFiltro"));
        BtCancelarFiltro->setObjectName(QStringLiteral("BtCancelarFiltro"));
        BtEscFiltro->setObjectName(QStringLiteral("BtEscFiltro"));
        auto *ly = new QGridLayout(PnFiltro);
        ly->addWidget(new QLabel(QStringLiteral(" Filtrar Funcionário"), PnFiltro), 0, 0, 1, 4);
        const QList<QPair<QString, QWidget *>> itens = {
            {QStringLiteral("Nome"), EdFiltroNome},
            {QStringLiteral("Setor"), EdFiltroSetor},
            {QStringLiteral("Função"), EdFiltroFuncao},
            {QStringLiteral("Apelido"), EdFiltroApelido},
            {QStringLiteral("Empresa"), EdFiltroEmpresa},
            {QStringLiteral("Identidade"), EdFiltroIdentidade},
            {QStringLiteral("CPF"), EdFiltroCpf},
            {QStringLiteral("Aniversário dia/mês"), EdAniversarioInicio},
            {QStringLiteral("até"), EdAniversarioFim},
            {QStringLiteral("Admissão Início"), admissaoInicio},
            {QStringLiteral("Admissão Fim"), admissaoFim},
            {QStringLiteral("Mês admissão"), CbMesAdmissao}};
        int i = 0;
        for (const auto &[rotulo, w] : itens) {
            // Two pairs a line starting on row 1, below the title: item 0 is on row 1 at the left,
            // item 11 on row 6 at the right.
            ly->addWidget(new QLabel(rotulo, PnFiltro), 1 + i / 2, (i % 2) * 2);
            ly->addWidget(w, 1 + i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        // Counted after the loop: twelve items give 2 + 6 = 8, below the last line of fields, so a
        // field added to the list moves the boxes and buttons down by itself.
        const int base = 2 + i / 2;
        ly->addWidget(CkAtivo, base, 0, 1, 2);
        ly->addWidget(CkDemitido, base, 2, 1, 2);
        ly->addWidget(CkSalario, base + 1, 0, 1, 2);
        auto *bts = new QHBoxLayout;
        for (QPushButton *b : {SigaFiltrarVendedor, BtLimparFiltro, BtCancelarFiltro, BtEscFiltro}) bts->addWidget(b);
        ly->addLayout(bts, base + 2, 0, 1, 4);
        PnFiltro->hide();
        ui::ColocarSobre(PnFiltro);
        connect(SigaFiltrarVendedor, &QPushButton::clicked, this, Seguro([this] { SigaFiltrarVendedorClick(); }));
        connect(BtLimparFiltro, &QPushButton::clicked, this, Seguro([this] { LimparFiltroClick(); }));
        connect(BtCancelarFiltro, &QPushButton::clicked, this, Seguro([this] { CancelarFiltroClick(); }));
        connect(BtEscFiltro, &QPushButton::clicked, PnFiltro, &QWidget::hide);
    }

    StatusBar = new ui::ZvBarraStatus(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->Painel(0)->setMinimumWidth(90);

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(DbgVendedor, 1);
    esquerda->addWidget(LbLegenda);
    auto *corpo = new QHBoxLayout;
    corpo->addLayout(esquerda, 2);
    auto *direita = new QVBoxLayout;
    direita->setSpacing(0);
    direita->addWidget(AbasVendedor);
    direita->addWidget(PgVendedor, 1);
    corpo->addLayout(direita, 3);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(barra);
    raiz->addLayout(corpo, 1);
    raiz->addWidget(StatusBar);
    resize(1100, 640);

    // Buttons by right
    BtIncluir->setEnabled(VerificarDireito(QStringLiteral("VendedorIncluir"), false));
    BtEditar->setEnabled(VerificarDireito(QStringLiteral("VendedorAlterar"), false));
    BtExcluir->setEnabled(VerificarDireito(QStringLiteral("VendedorExcluir"), false));
    BtImprimir->setEnabled(VerificarDireito(QStringLiteral("VendedorImprimir"), false));

    connect(BtIncluir, &QPushButton::clicked, this, Seguro([this] { BtIncluirClick(); }));
    connect(BtEditar, &QPushButton::clicked, this, Seguro([this] { BtEditarClick(); }));
    connect(BtGravar, &QPushButton::clicked, this, Seguro([this] { BtGravarClick(); }));
    connect(BtCancelar, &QPushButton::clicked, this, Seguro([this] { BtCancelarClick(); }));
    connect(BtExcluir, &QPushButton::clicked, this, Seguro([this] { BtExcluirClick(); }));
    connect(BtRefresh, &QPushButton::clicked, this, Seguro([this] { BtRefreshClick(); }));
    connect(BtImprimir, &QPushButton::clicked, this, Seguro([this] { BtImprimirClick(); }));
    connect(BtListaEmail, &QPushButton::clicked, this, Seguro([this] { BtListaEmailClick(); }));
    connect(BtDireitosClonar, &QPushButton::clicked, this, [this] { MenuPerfil->popup(QCursor::pos()); });
    connect(BtFiltro, &QPushButton::clicked, this,
            [this] { MostrarPainel(PnFiltro, EdFiltroNome, width(), height(), true, QString()); });
    connect(BtSaida, &QPushButton::clicked, this, &QWidget::close);
    connect(PgVendedor, &QTabWidget::currentChanged, this, Seguro([this] { PgVendedorChange(); }));
    // The field is looked up when the title is clicked, because each opening of the list may
    // rebuild the fields. OrdenarPor ignores columns outside its list.
    connect(DbgVendedor->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        if (sql::Field *f = m_modelo->fieldAt(coluna)) Seguro([this, f] { OrdenarPor(f->FieldName()); })();
    });
    // The central link of the form: a change of the current row refreshes photos, secrets and the
    // open tab.
    connect(Vendedor, &sql::Dataset::currentChanged, this, Seguro([this] { Scroll(); }));

    // The labels that open the table editor of their table.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->text() == QLatin1String("Setor") || l->text() == QLatin1String("Grupo salarial") ||
            l->text() == QStringLiteral("Função na Empresa") || l->text() == QStringLiteral("Profissão")) {
            // The hand cursor is also the mark the event filter tests: a label with it opens the
            // table editor of its caption, so the cursor must not be set on other labels lightly.
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
        }
    // These two captions open the calendar of their date; the event filter recognises them by text
    // before it tests the cursor.
    for (QLabel *l : PgParlivo->findChildren<QLabel *>()) l->setCursor(Qt::PointingHandCursor);
    DbgVendedor->installEventFilter(this);
    for (const char *nome : {"Edestado", "Edtipo", "Edprofissao", "EdVendedorClone"})
        if (auto *e = findChild<QLineEdit *>(QLatin1String(nome))) e->installEventFilter(this);
    // Leaving the last field of a tab saves the pending row and goes back to the list.
    for (const char *nome : {"Eddadosbancarios", "Edpix", "Edhistorico"})
        if (auto *e = findChild<QLineEdit *>(QLatin1String(nome)))
            connect(e, &QLineEdit::editingFinished, this, Seguro([this, e] {
                        // Enter, or the caret gone to another input of the window: not the window
                        // being left (its own question decides) nor a click on a button.
                        QWidget *foco = QApplication::focusWidget();
                        // True in the cases that must not save: the caret went to a button, to
                        // another window or to nothing. With Enter the caret is still in the edit,
                        // and with Tab it is in another input: both go on to the save.
                        const bool saiu = foco != e && (!foco || foco->window() != window() ||
                                                        qobject_cast<QAbstractButton *>(foco));
                        if (!Editando() || saiu) return;
                        BtGravarClick();
                        DbgVendedor->setFocus();
                    }));

    // The passwords are not bound: each keeps, in its column of the row shown, a digest or a seal
    // that the password's own use checks the typed text against.
    const auto linha = [this]() -> QVariant {
        // Identifies the row whose stored password is compared. Without a row the answer is an
        // invalid value.
        const sql::Field *f = Vendedor->Active() && !Vendedor->IsEmpty() ? Vendedor->FindField(QStringLiteral("recno")) : nullptr;
        return f ? f->Value() : QVariant();
    };
    const auto login = [](const QString &digitada, const QVariant &guardada) {
        // Typed in capitals at the login, as the register stores it.
        return TFrameSenhaEntrada::ConferirSenhaUsuario(digitada.toUpper(), guardada.toString(), false, QString()) !=
               TFrameSenhaEntrada::Senha::Recusada;
    };
    // The destination says table, column, key column and current key, so that the stored value can
    // be fetched for the check; the login rule above is the one that compares it.
    sql::DefinirDestino(EditSenha, {QStringLiteral("vendedor"), QStringLiteral("direitosenha"), QStringLiteral("recno"), linha});
    sql::DefinirConferenciaSenha(EditSenha, login);
    for (auto it = m_secretos.cbegin(); it != m_secretos.cend(); ++it)
        for (QLineEdit *ed : findChildren<QLineEdit *>(it.value()->objectName())) {
            const QString coluna = it.key();
            sql::DefinirDestino(ed, {QStringLiteral("vendedor"), coluna, QStringLiteral("recno"), linha});
            // There are three ways of comparing, chosen by how the column is stored: a digest for
            // the time clock, a seal that has to be opened for the account passwords, plain
            // equality for the rest. A new secret column falls into the last group unless
            // ColunasSenhaUsuario names it.
            sql::ConferenciaSenha conferir;
            if (coluna == QLatin1String("senha"))
                // The time clock takes it in capitals as it is typed there.
                conferir = [](const QString &digitada, const QVariant &guardada) {
                    return ConferirSenhaPonto(digitada.toUpper(), guardada.toString(), QString());
                };
            else if (ColunasSenhaUsuario().contains(coluna))
                conferir = [this, coluna](const QString &digitada, const QVariant &guardada) {
                    QString clara, erro;
                    // The id of the row takes part in opening the seal, so a value copied from
                    // another person's row is not accepted. A seal that does not open counts as a
                    // mismatch.
                    return AbrirSenha(guardada.toString(), QStringLiteral("vendedor"), coluna, clara, erro, IdVendedorLinha()) &&
                           clara == digitada;
                };
            else
                // Kept as typed for the device that reads it.
                conferir = [](const QString &digitada, const QVariant &guardada) { return guardada.toString() == digitada; };
            sql::DefinirConferenciaSenha(ed, conferir);
        }

    // Help of the right button: the control's own topic or the whole help.
    CursoMenu = new QMenu(this);
    CursoMenu->setObjectName(QStringLiteral("CursoMenu"));
    HelpFoco = CursoMenu->addAction(QStringLiteral("Ajuda específica em foco"));
    CursoMenu->addAction(QStringLiteral("Curso Áudio-visual"))->setVisible(false);
    HelpTotal = CursoMenu->addAction(QStringLiteral("Ajuda completa"));
    const auto ajuda = [](const QString &topico) {
        // Without an installed help service the two menu entries do nothing.
        if (ServicosEntrada().abrirAjuda)
            ServicosEntrada().abrirAjuda(topico, QStringLiteral("help_zelvar_operacional.chm"));
    };
    connect(HelpFoco, &QAction::triggered, this, [ajuda, this] { ajuda(HelpFoco->data().toString()); });
    connect(HelpTotal, &QAction::triggered, this, [ajuda] { ajuda(QStringLiteral("0")); });

    // The program's own date picker; it writes into an edit, so one stands in for the caller.
    EscolherData = [](QWidget *pai, const QDate &) {
        // The calendar writes its choice as text into an edit, so a temporary one receives it.
        // Leaving without a choice gives an invalid date, which the caller takes as "nothing
        // chosen".
        QLineEdit recebe;
        AbrirCalendarioSob(&recebe, pai);
        return QDate::fromString(recebe.text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    };

    // Every control: the keyboard state after each key, the help menu on the right button.
    for (QWidget *w : findChildren<QWidget *>())
        if (!qobject_cast<QMenu *>(w)) {
            // This loop must stay after the creation of the controls: those made later would have
            // neither the keyboard state nor the help menu. Controls that already have the filter
            // do not get it twice, as Qt only moves a filter installed again.
            w->installEventFilter(this);
            w->setContextMenuPolicy(Qt::PreventContextMenu);  // the right button is the help's
        }
    MostrarEstadoTeclado(StatusBar);
    // The messenger steps aside while the register is open.
    if (MensageiroAtivo) TrazerFormularioNome(QStringLiteral("BrisolUsuario"), Qt::WindowMinimized, true);

    // A null password of the time clock becomes empty.
    ExecutaSql(QStringLiteral("update vendedor set senha='' where senha is null"), Rede(), true);

    // Record life cycle
    Vendedor->BeforeInsert = [this](sql::Dataset &ds) {
        // Insertion is accepted in two cases: the button raised the flag, or the list is empty and
        // the user holds the right. It stops the grid from opening a blank person when the caret
        // runs past the last row.
        if (!m_incluindo && !(ds.IsEmpty() && BtIncluir->isEnabled())) Abortar();
    };
    Vendedor->OnNewRecord = [](sql::Dataset &ds) {
        // The id is one above the greatest of both tables: with 120 in vendedor and 134 in revenda
        // it is 135. It is provisional: the save reserves the final one under a lock, since
        // another station may have taken it meanwhile.
        const qint64 id = MaximoInteiro(ObterUltimoId(QStringLiteral("vendedor"), QStringLiteral("rede"),
                                                      QStringLiteral("id_vendedor")) + 1,
                                        ObterUltimoId(QStringLiteral("revenda"), QStringLiteral("rede"),
                                                      QStringLiteral("id_revenda")) + 1);
        ds.FieldByName(QStringLiteral("id_vendedor"))->SetValue(id);
        // The suggestions are set only when the list brought the column. The state comes from the
        // current company, and a company without one leaves the field untouched.
        if (sql::Field *f = ds.FindField(QStringLiteral("empresa"))) f->SetValue(EmpresaAtual);
        if (sql::Field *f = ds.FindField(QStringLiteral("descontopercentual"))) f->SetValue(0.01);
        const QString uf = Primeiro(QStringLiteral("select siglaestado from empresa where descricao=") + Q(EmpresaAtual));
        if (sql::Field *f = ds.FindField(QStringLiteral("estado")); f && !uf.isEmpty()) f->SetValue(uf);
    };
    Vendedor->AfterInsert = [this](sql::Dataset &) {
        // An empty old name is what tells the save that there is nothing to rename.
        m_nomeAntigo.clear();
        StatusBar->Painel(0)->setText(QStringLiteral("Inclusão"));
    };
    Vendedor->BeforeEdit = [this](sql::Dataset &) { AntesEditar(); };
    Vendedor->BeforePost = [this](sql::Dataset &) { AntesGravar(); };
    Vendedor->AfterEdit = [this](sql::Dataset &ds) {
        // The name as it stood before the editing; AntesGravar and Gravado compare it with the new
        // one to decide on the rename.
        m_nomeAntigo = ds.FieldByName(QStringLiteral("nome"))->AsString();
        StatusBar->Painel(0)->setText(QStringLiteral("Alteração"));
    };
    Vendedor->OnCalcFields = [](sql::Dataset &ds) {
        double total = 0;
        // The texts are converted one by one and a column missing from the list adds nothing.
        // Being a calculated field, the total is not stored.
        for (const QString &c : CamposTotal)
            if (sql::Field *f = ds.FindField(c)) total += ConverterTextoReal(f->AsString());
        ds.FieldByName(QStringLiteral("total"))->SetValue(total);
    };
    Vendedor->AddCalcField(QStringLiteral("total"), sql::FieldType::Float);
}

TCadastroVendedor::~TCadastroVendedor() = default;

// Maps the caption of a label to its table and to the right that opens it; other captions do
// nothing. It works by the displayed text, so changing a caption on a tab means changing it here
// and where the hand cursor is set.
void TCadastroVendedor::EditarTabelaRotulo(const QString &rotulo) {
    static const QHash<QString, QPair<QString, QString>> tabelas = {
        {QStringLiteral("Setor"), {QStringLiteral("setor"), QStringLiteral("parlivoorganizersetorver")}},
        {QStringLiteral("Grupo salarial"),
         {QStringLiteral("vendedorgruposalario"), QStringLiteral("vendedorgruposalariover")}},
        {QStringLiteral("Função na Empresa"), {QStringLiteral("funcao"), QStringLiteral("parlivoorganizerfuncaover")}},
        {QStringLiteral("Profissão"), {QStringLiteral("profissao"), QStringLiteral("secundariaprofissaover")}}};
    const auto it = tabelas.constFind(rotulo);
    if (it == tabelas.cend()) return;
    EditarTabela(it->first, QStringLiteral("M"), it->second, 0, QString(), this);
    // Only the sector has a drop-down to reload. During an edit nothing is reloaded, as reading
    // the list again would disturb the pending row.
    if (it->first != QLatin1String("setor") || Editando()) return;
    // The sectors may have changed: the list, the drop-down and the row again.
    BtRefreshClick();
    if (auto *cb = findChild<QComboBox *>(QStringLiteral("Cbsetor"))) {
        // Emptying and filling the drop-down changes its text, so the sector of the current row is
        // put back afterwards.
        cb->clear();
        PreencherComboDistinto(cb, Rede(), QStringLiteral("setor"), QStringLiteral("descricao"),
                               QStringLiteral("Primeira Maiuscula"), true);
        if (sql::Field *f = Vendedor->Active() && !Vendedor->IsEmpty() ? Vendedor->FindField(QStringLiteral("setor")) : nullptr)
            cb->setCurrentText(f->AsString());
    }
}

// One filter serves all the controls, and the order of the tests matters: the right button is
// answered first, whatever is under it, then the special controls, then the keys. A branch that
// returns true keeps the event from its control; what falls through goes to the base class.
bool TCadastroVendedor::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() == QEvent::KeyRelease) MostrarEstadoTeclado(StatusBar);
    if (evento->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton &&
        objeto->isWidgetType()) {
        MostrarMenuAjuda(static_cast<QWidget *>(objeto));
        return true;
    }
    // The empty tree has no node to click: a click on it still tells how to create the profile.
    if (objeto == TreeDir->viewport() && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton && TreeDir->topLevelItemCount() == 0) {
        Seguro([this] { TreeDirClick(); })();
        return true;
    }
    // A label registered in m_fotos is a photo; the value found is handed to FotoClick. Tested
    // before the generic labels, which would otherwise examine its text.
    if (evento->type() == QEvent::MouseButtonPress && m_fotos.contains(objeto)) {
        Seguro([this, objeto] { FotoClick(m_fotos.value(objeto)); })();
        return true;
    }
    if (auto *l = qobject_cast<QLabel *>(objeto); l && evento->type() == QEvent::MouseButtonRelease) {
        static const QHash<QString, QString> calendarios = {
            {QStringLiteral("Início não receber Parlivo"), QStringLiteral("Edparlivoiniciodesativar")},
            {QStringLiteral("Fim não receber Parlivo"), QStringLiteral("Edparlivofimdesativar")}};
        // The two dates of the Parlivo tab: the caption opens the calendar for the edit next to
        // it. Their labels carry the hand cursor too, so this test has to come before the one for
        // table editors.
        if (const auto it = calendarios.constFind(l->text()); it != calendarios.cend()) {
            if (auto *e = findChild<QLineEdit *>(*it)) Seguro([this, e] { AbrirCalendarioCampo(e); })();
            return true;
        }
        if (l->cursor().shape() == Qt::PointingHandCursor) {
            Seguro([this, l] { EditarTabelaRotulo(l->text()); })();
            return true;
        }
    }
    // Keys pressed in the list itself. While a cell is being edited they go to its editor, which
    // has the delegate's own filter for the point.
    if (objeto == DbgVendedor && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) return true;  // no row deletes by key
        // A comma is sent in place of the point. It passes here again, but its text no longer
        // matches, so there is no loop.
        if (k->text() == QLatin1String(".") && ColunaPercentual(m_modelo, DbgVendedor->currentIndex().column())) {
            QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, k->modifiers(), QStringLiteral(","));
            QCoreApplication::sendEvent(DbgVendedor, &virgula);
            return true;
        }
        if (k->key() == Qt::Key_F3) {
            Seguro([this] { EmpresaF3(); })();
            return true;
        }
    }
    // In the three detail grids F3 opens the list of each and ends there; in other controls the
    // key follows its normal way.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_F3) {
        if (objeto == DbgEmpresa) Seguro([this] { EmpresaAcessivelF3(); })();
        else if (objeto == DbgAtividade) Seguro([this] { AtividadeF3(); })();
        else if (objeto == DbgRotina) Seguro([this] { RotinaF3(); })();
        if (objeto == DbgEmpresa || objeto == DbgAtividade || objeto == DbgRotina) return true;
    }
    // Only the form's own fields: a look-up list it opened has an edit of its own. Entering
    // the field opens its list, and so does a click into it once the list was closed.
    if (auto *e = qobject_cast<QLineEdit *>(objeto); e && e->window() == this && ui::EntrouNoCampo(objeto, evento))
        Seguro([this, e] { ListaCampo(e); })();
    if (MemoObservacao && (objeto == MemoObservacao || objeto == MemoObservacao->viewport()) && ObservacaoAbre(evento)) {
        Seguro([this] { ComplementarObservacao(); })();
        return true;
    }
    return ZvForm::eventFilter(objeto, evento);
}

// A left click on the observation memo (with its button enabled), or a key pressed in it that
// is not a navigation, lock or pause key nor held with one modifier alone; Esc and Tab keep
// their roles on the form, and a modifier key alone opens nothing.
bool TCadastroVendedor::ObservacaoAbre(QEvent *evento) const {
    // The button state stands for the permission to add; it is tested for the click. For the keys,
    // those not excluded below are judged by TeclaAbreComplemento, with the modifiers held.
    if (evento->type() == QEvent::MouseButtonPress)
        return static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton && BtObservacao->isEnabled();
    if (evento->type() != QEvent::KeyPress) return false;
    const auto *k = static_cast<QKeyEvent *>(evento);
    switch (k->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:  // a modifier pressed on its way to a combination
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return false;
    default:
        break;
    }
    return TeclaAbreComplemento(k->key(), k->modifiers());
}

// Adds a stamped text to the observation through its own window, then reads the list again and
// returns to the same person and tab. Nothing happens without a row.
void TCadastroVendedor::ComplementarObservacao() {
    if (!Vendedor->Active() || (Vendedor->IsEmpty() && !Editando())) return;
    // The complement is written to the stored row: a pending edit is saved first.
    if (Editando()) BtGravarClick();
    // Read after the save, not before: a person just included has a number only once stored, and
    // the save has already positioned the list on it.
    const QString recno = Vendedor->FieldByName(QStringLiteral("recno"))->AsString();
    if (recno.isEmpty() || recno == QLatin1String("0")) return;
    if (!(new TFrmComplementarMemo)->Ativar(QStringLiteral("vendedor"), QStringLiteral("observacao"), recno,
                                            QStringLiteral("Observação")))
        return;
    BtRefreshClick();
    // The refresh tries to keep the current row by itself; the explicit search makes sure that the
    // row just changed is the one shown in the box.
    Vendedor->Locate(QStringLiteral("recno"), recno.toLongLong());
    PgVendedor->setCurrentWidget(PgObservacao);
    MemoObservacao->setFocus();
}

// The company of the list is chosen from the table of companies the user may see. F3 on another
// column is ignored.
void TCadastroVendedor::EmpresaF3() {
    if (!Vendedor->Active() || Vendedor->IsEmpty()) return;
    sql::Field *campo = m_modelo->fieldAt(DbgVendedor->currentIndex().column());
    if (!campo || campo->FieldName().compare(QLatin1String("empresa"), Qt::CaseInsensitive) != 0) return;
    // The table name goes into the statement as it is, so a name that is not a valid identifier
    // ends here.
    if (!NomeSqlValido(TabelaTempEmpresaV)) return;
    if (!Editando()) {
        // With the button disabled AntesEditar is called for its refusal: it tells the user that
        // the right is missing and aborts. Otherwise BtEditarClick puts the row in edit without a
        // further question.
        if (!BtEditar->isEnabled()) AntesEditar();
        BtEditarClick();
    }
    QString resultado;
    AbrirF3Sql(TabelaTempEmpresaV, QStringLiteral("tmp"), QStringLiteral("Descricao"), QString(), QString(),
               QStringLiteral("Empresas do Grupo"), 0, 0, 0, 0, campo, QStringLiteral("Descricao"), QString(), nullptr,
               QString(), false, QString(), QString(), QString(), 0, resultado);
}

// Opens the look-up list of an edit directly below it, as wide as the edit and ten times as high.
// The event filter calls it when the user enters a field, so it must return quietly for edits that
// have no list.
void TCadastroVendedor::ListaCampo(QLineEdit *edit) {
    // State, function and profession are chosen from their tables, in a list under the edit.
    static const QHash<QString, QPair<QString, QString>> listas = {
        {QStringLiteral("Edestado"), {QStringLiteral("estado"), QStringLiteral("Edzona")}},
        {QStringLiteral("Edtipo"), {QStringLiteral("funcao"), QStringLiteral("Edsalario")}},
        {QStringLiteral("Edprofissao"), {QStringLiteral("profissao"), QStringLiteral("Cbsetor")}}};
    if (edit == EdVendedorClone) {
        // The source of a copy: active users with a password.
        const QPoint embaixo = edit->mapToGlobal(QPoint(0, edit->height()));
        AbrirF3Combo(QStringLiteral("vendedor"), QStringLiteral("rede"), QStringLiteral("apelido"),
                     QStringLiteral(" where (demissao is null or demissao='') and (direitosenha is not null and "
                                    "direitosenha<>'')"),
                     edit->width(), embaixo.x(), embaixo.y(), edit->height() * 10, edit, false, nullptr,
                     edit->font().pointSize(), BtCloneSiga, 0, QString(), nullptr, false);
    }
    const auto it = listas.constFind(edit->objectName());
    // A disabled edit or an empty list of people opens nothing: the choice would have no row to go
    // to. The clone edit has no entry in the table and leaves here.
    if (it == listas.cend() || !Vendedor->Active() || Vendedor->IsEmpty() || !edit->isEnabled()) return;
    // The names are "Ed" plus the column, so dropping two letters gives the field: "Edestado"
    // becomes "estado".
    const QString campo = edit->objectName().mid(2);
    const QPoint embaixo = edit->mapToGlobal(QPoint(0, edit->height()));
    AbrirF3Combo(it->first, QStringLiteral("rede"), QStringLiteral("descricao"), QString(), edit->width(), embaixo.x(),
                 embaixo.y(), edit->height() * 10, edit, true, Vendedor->FindField(campo), edit->font().pointSize(),
                 findChild<QWidget *>(it->second), 0, QString(), nullptr, false);
}

// Insert includes in the grid that has the focus: activity, routine, or else a new person. The
// button's state decides in each case, so the key gives no more than the mouse does, and it is
// consumed even when the button is disabled.
void TCadastroVendedor::keyPressEvent(QKeyEvent *evento) {
    MostrarEstadoTeclado(StatusBar);
    if (evento->key() == Qt::Key_Insert) {
        if (ControleEmFoco() == DbgAtividade) {
            if (BtAtividadeIncluir->isEnabled()) Seguro([this] { BtAtividadeIncluirClick(); })();
        } else if (ControleEmFoco() == DbgRotina) {
            if (BtRotinaIncluir->isEnabled()) Seguro([this] { BtRotinaIncluirClick(); })();
        } else if (BtIncluir->isEnabled()) {
            Seguro([this] { BtIncluirClick(); })();
        }
        return;
    }
    ZvForm::keyPressEvent(evento);
}

// Esc closes a shown panel, else the window, but only a window at rest: a pending row or text
// still being typed is neither lost nor posted by it.
void TCadastroVendedor::TeclaEsc() {
    // The panels close first, all of them at once, and the window stays open; a second Esc then
    // reaches the window.
    if (PnFiltro->isVisible() || PnClonar->isVisible() || PnImpressao->isVisible() || PnListaEmail->isVisible()) {
        for (QWidget *painel : {static_cast<QWidget *>(PnFiltro), static_cast<QWidget *>(PnClonar),
                                static_cast<QWidget *>(PnImpressao), static_cast<QWidget *>(PnListaEmail)})
            painel->hide();
        return;
    }
    // The four datasets are examined, for the activity, company and routine rows may be pending
    // while the person's row is at rest.
    for (const sql::Dataset *ds : {Vendedor, VendedorAtividade, VisiEmp, VendedorRotina})
        if (Pendente(*ds) || (ds->Active() && ds->TextoPendente())) return;
    reject();
}

// Closing discards what is still being edited, in the person and in the three detail lists, then
// gives the messenger and the main menu back their windows.
void TCadastroVendedor::closeEvent(QCloseEvent *evento) {
    if (Editando()) Vendedor->Cancel();
    for (sql::Dataset *ds : {VendedorAtividade, VisiEmp, VendedorRotina})
        if (Pendente(*ds)) ds->Cancel();
    if (MensageiroAtivo) TrazerFormularioNome(QStringLiteral("BrisolUsuario"), Qt::WindowNoState, true);
    if (MenuPrincipal) MenuPrincipal->showMaximized();
    ZvForm::closeEvent(evento);
}

// Opens the picker on the date already in the edit, or on today when that is blank or incomplete.
// An invalid answer means that nothing was chosen and leaves everything as it was.
void TCadastroVendedor::AbrirCalendarioCampo(QLineEdit *edit) {
    if (!edit || !edit->isEnabled() || !EscolherData) return;
    const QDate inicial = QDate::fromString(edit->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    const QDate escolhida = EscolherData(edit, inicial.isValid() ? inicial : QDate::currentDate());
    if (!escolhida.isValid()) return;
    // A field of the row: the row goes into edit as if the day had been typed.
    const QString campo = edit->objectName().mid(2);
    // The filter's two dates belong to no row and take plain text at the end. For the others the
    // row is put in edit first, which may ask the user and abort before the date is changed.
    if (edit != EdAdmissaoInicio && edit != EdAdmissaoFim && Vendedor->Active() && Vendedor->FindField(campo)) {
        if (Vendedor->IsEmpty()) return;
        if (!Editando()) Vendedor->Edit();
        Vendedor->FieldByName(campo)->SetValue(escolhida);
        return;
    }
    edit->setText(escolhida.toString(QStringLiteral("dd/MM/yyyy")));
}

void TCadastroVendedor::MostrarMenuAjuda(QWidget *controle) {
    bool ok = false;
    // The help topic is the control's "Tag" property. A control without it, or with a value below
    // 1, points to topic 0, the same as the complete help.
    const int tag = controle ? controle->property("Tag").toInt(&ok) : 0;
    HelpFoco->setData(ok && tag >= 1 ? QString::number(tag) : QStringLiteral("0"));
    CursoMenu->popup(QCursor::pos());
}

// Builds the column list once for each window and keeps it. The query with "limit 0" brings no
// rows, just the columns the table has on this server, so one missing from an older table is not
// asked for. If it fails, "*" is used and the excluded columns come along.
QString TCadastroVendedor::ColunasLista() const {
    if (!m_colunas.isEmpty()) return m_colunas;
    QSqlQuery q;
    QStringList colunas;
    if (AbreSql(q, Rede(), QStringLiteral("select * from vendedor limit 0"))) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            const QString nome = r.fieldName(i).toLower();
            if (!ForaDaLista.contains(nome) && NomeSqlValido(nome)) colunas << nome;
        }
    }
    // The method is const for its callers; the cast allows the cached text to be filled on the
    // first call.
    const_cast<TCadastroVendedor *>(this)->m_colunas = colunas.isEmpty() ? QStringLiteral("*") : colunas.join(QLatin1Char(','));
    return m_colunas;
}

// The way the list is opened for filter, sorting and refresh. It remembers the current record,
// opens the query, sets the fields up again, limits the companies, returns to the record and
// repaints the titles. When the query fails it stops at once.
void TCadastroVendedor::MontarLista(const QString &sql) {
    const QVariant recno = Vendedor->Active() && !Vendedor->IsEmpty()
                               ? Vendedor->FieldByName(QStringLiteral("recno"))->Value()
                               : QVariant();
    if (!AbreSql(*Vendedor, Rede(), sql)) return;
    ConfigurarCampos();
    // The filter is set only when the user sees fewer companies than the group has; it runs for
    // each row and compares the company with the visible ones. The record count and the list
    // therefore follow the user's companies.
    if (Variaveis && Variaveis->EmpresaVisivel.size() != Variaveis->EmpresaGrupo.size()) {
        Vendedor->OnFilterRecord = [](sql::Dataset &ds) {
            return Variaveis->FiltrarEmpresa(ds.FieldByName(QStringLiteral("empresa"))->AsString());
        };
        Vendedor->SetFiltered(true);
    }
    // By number and not by position: after sorting or filtering the same person usually stands on
    // another line.
    if (recno.isValid()) Vendedor->Locate(QStringLiteral("recno"), recno);
    // Titles dark blue, the sort column in bold.
    DbgVendedor->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: rgb(0,84,168); }"));
    // The comparison ignores case because m_ordem starts as "Nome" and becomes lower case after a
    // click on a title.
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        QFont f = DbgVendedor->horizontalHeader()->font();
        f.setBold(m_modelo->fieldAt(c) &&
                  m_modelo->fieldAt(c)->FieldName().compare(m_ordem, Qt::CaseInsensitive) == 0);
        m_modelo->setHeaderData(c, Qt::Horizontal, f, Qt::FontRole);
    }
    DbgVendedor->resizeColumnsToContents();
    // Called directly, so that photos, secrets and the tab match the list even if the reopening
    // did not announce a change of row.
    Scroll();
}

// Gives the fields of the list their titles, masks, formats and typing rules. MontarLista calls it
// after each opening. The rules come in three kinds: SetTipo limits what can be typed, OnSetText
// turns the typed text into the stored value, and OnValidate checks the value or derives another
// from it.
void TCadastroVendedor::ConfigurarCampos() {
    static const QList<QPair<const char *, const char *>> titulos = {
        {"empresa", "Empresa (F3)"}, {"id_vendedor", "Id"}, {"nome", "Nome do Funcionário"},
        {"codigo", "Código"},        {"ctps", "CTPS"},      {"sexo", "Sexo"},
        {"apelido", "Apelido"},      {"percentual", "Comissão %"}, {"valorfixo", "Comissão Fixa"}};
    // Everything is hidden first and the listed columns are shown afterwards, so a column the
    // table gains later stays out of the grid until it is added above.
    for (sql::Field *f : Vendedor->FieldList()) f->SetVisible(false);
    int indice = 0;
    for (const auto &[campo, titulo] : titulos)
        if (sql::Field *f = Vendedor->FindField(QLatin1String(campo))) {
            f->SetVisible(true);
            f->SetDisplayLabel(QString::fromUtf8(titulo));
            // The position grows only for columns found, which leaves no gap when one is missing.
            f->SetIndex(indice++);
        }
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("nome"))) f->SetDisplayWidth(40);
    for (const QString &c : CamposTotal + QStringList{"valorhora", "total"})
        if (sql::Field *f = Vendedor->FindField(c)) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    for (const QString &c : CamposData)
        if (sql::Field *f = Vendedor->FindField(c)) {
            f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
            f->OnSetText = [this](sql::Field &fld, const QString &t) { RegraData(fld, t, false); };
        }
    for (const QString &c : CamposHorario())
        if (sql::Field *f = Vendedor->FindField(c)) {
            f->SetDisplayFormat(QStringLiteral("hh:mm"));
            f->SetEditMask(QStringLiteral("99:99"));
            f->OnSetText = [this](sql::Field &fld, const QString &t) { RegraData(fld, t, true); };
        }
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("codigo"))) f->SetEditMask(QStringLiteral("9999"));
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("ctps")))
        f->SetEditMask(QStringLiteral("AAAAAAAAA-AAAAAA-AA;1;_"));
    // The record number identifies the row in the save and in the searches, so it cannot be
    // edited.
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("recno"))) f->SetReadOnly(true);

    // The names lose these characters at the save: refused where they are typed.
    for (const char *c : {"nome", "apelido"})
        if (sql::Field *f = Vendedor->FindField(QLatin1String(c)))
            f->SetTipo(sql::TipoEntrada::TextoSem(f->Size(), CaracteresRemovidosSql()));
    for (const char *c : {"empresa", "nome", "apelido"})
        if (sql::Field *f = Vendedor->FindField(QLatin1String(c)))
            f->OnSetText = [](sql::Field &fld, const QString &t) {
                // Trimmed first too: the capitalising routine loses the first letter after leading blanks.
                const QString v = FormatarPrimeiraMaiuscula(t.trimmed()).trimmed();
                // An empty name is stored as null, not as an empty text.
                fld.SetValue(v.isEmpty() ? QVariant() : QVariant(v));
            };
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("sexo")))
        f->OnSetText = [](sql::Field &fld, const QString &t) { fld.SetValue(LimparTextoBusca(t.trimmed().toUpper())); };
    // An empty text or one that starts with a blank clears the field; this covers a mask left
    // unfilled. Other text follows the normal conversion.
    for (const char *c : {"id_vendedor", "cpf"})
        if (sql::Field *f = Vendedor->FindField(QLatin1String(c)))
            f->OnSetText = [](sql::Field &fld, const QString &t) {
                if (t.isEmpty() || t.at(0) == QLatin1Char(' ')) fld.SetValue(QVariant());
                else fld.SetAsString(t);
            };
    // The code always has four digits with zeros in front: "7" is stored as "0007", and the search
    // for a duplicate uses the same form. It is refused while typed, before the save makes its own
    // check.
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("codigo")))
        f->OnSetText = [this](sql::Field &fld, const QString &t) {
            if (t.trimmed().isEmpty()) {
                fld.SetValue(QVariant());
                return;
            }
            const QString codigo = FormatarZeros(4, ConverterTextoInteiro(t.trimmed()));
            // The row's own record is left out of the search, or retyping the same code would be
            // refused. A new person has no record yet, so the search then covers everybody.
            const QString recno = Vendedor->FieldByName(QStringLiteral("recno"))->AsString();
            QSqlQuery q;
            if (AbreSql(q, Rede(), QStringLiteral("select recno from vendedor where codigo=") + Q(codigo) +
                                       (recno.isEmpty() ? QString() : QStringLiteral(" and recno<>") + Q(recno)) +
                                       " limit 0,1") &&
                q.next()) {
                MostrarMensagem(QStringLiteral("Código já Cadastrado !!!"), TituloAtencao, QStringLiteral("ERRO"),
                                Cor::Vermelho);
                Abortar();
            }
            fld.SetValue(codigo);
        };
    // Runs when the value enters the field. The check digits are tested only when the system's
    // country is Brazil, and an empty number passes here, because whether it is required is
    // decided at the save.
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("cpf")))
        f->OnValidate = [this](sql::Field &fld) {
            const QString cpf = fld.AsString().trimmed();
            if (cpf.isEmpty() || PaisSistema != QLatin1String("BRASIL")) return;
            QWidget *foco = findChild<QLineEdit *>(QStringLiteral("Edcpf"));
            if (!ValidarCpf(cpf))
                MostrarMensagem(ApelidoUsuario + QStringLiteral(", dígito verificador do CPF incorreto. Verifique !!!"),
                                TituloAtencao, QStringLiteral("OK"), Cor::Vermelho, foco), Abortar();
            const QString recno = Vendedor->FieldByName(QStringLiteral("recno"))->AsString();
            // The same CPF is allowed in another company; it is refused when another record of the
            // same company has it. The name found goes into the message.
            const QString outro = Primeiro(
                QStringLiteral("select nome from vendedor where cpf=") + Q(cpf) + " and empresa=" +
                Q(Vendedor->FieldByName(QStringLiteral("empresa"))->AsString()) +
                (recno.isEmpty() ? QString() : QStringLiteral(" and recno<>") + Q(recno)) + " limit 0,1");
            if (!outro.isEmpty())
                MostrarMensagem(ApelidoUsuario + QStringLiteral(", CPF de Número [ ") + cpf +
                                    QStringLiteral(" ] já existe para o Vendedor [ ") + outro +
                                    QStringLiteral(" ] impossível duplicar !!!"),
                                TituloAtencao, QStringLiteral("ERRO"), Cor::Amarelo, foco), Abortar();
        };
    // The sector is chosen from its list: typed text takes the first one it begins, or is refused.
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("setor")))
        f->SetTipo(sql::TipoEntrada::Consulta([this] {
            QStringList r;
            if (auto *cb = findChild<QComboBox *>(QStringLiteral("Cbsetor")))
                for (int i = 0; i < cb->count(); ++i)
                    if (!cb->itemText(i).trimmed().isEmpty()) r << cb->itemText(i);
            return r;
        }, QStringLiteral("setor"), QStringLiteral("descricao")));
    // The function is a row of its table, as the list under its edit offers.
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("tipo")))
        f->SetTipo(ConsultaTabela(QStringLiteral("funcao"), QStringLiteral("descricao")));
    // The grid's "Empresa (F3)": one of the companies its F3 lists.
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("empresa"))) f->SetTipo(ConsultaEmpresasVisiveis());
    // The address as the save checks it, refused while typed.
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("email"))) f->SetTipo(TipoEmailValido(f->Size()));
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("cpf")); f && PaisSistema == QLatin1String("BRASIL"))
        f->SetTipo(sql::TipoEntrada::Cpf());
    // Keeps id_setor in step with the name chosen: a name found brings its number and an unknown
    // one clears it. An emptied sector returns before that and leaves the number alone.
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("setor")))
        f->OnValidate = [this](sql::Field &fld) {
            if (fld.AsString().isEmpty()) return;
            const QString id = Primeiro(QStringLiteral("select recno from setor where descricao=") + Q(fld.AsString()));
            if (sql::Field *idf = Vendedor->FindField(QStringLiteral("id_setor")))
                idf->SetValue(id.isEmpty() ? QVariant() : QVariant(id.toLongLong()));
        };
    if (sql::Field *f = Vendedor->FindField(QStringLiteral("algoritimo")))
        f->OnSetText = [](sql::Field &fld, const QString &t) { fld.SetValue(t.toUpper()); };
    // Secrets typed in their edits: the user passwords stored only as digests, the passwords of
    // accounts the user reaches (e-mail, network, pharmacy) sealed under the station's key.
    for (auto it = m_secretos.cbegin(); it != m_secretos.cend(); ++it) {
        sql::Field *f = Vendedor->FindField(it.key());
        if (!f) continue;
        // A digest or a seal is what the column keeps (widened for it): the typed password has no
        // length of the column. One kept as typed takes no more than the column holds.
        const bool resumida = it.key() == QLatin1String("senha") || ColunasSenhaUsuario().contains(it.key());
        // Length 0 means no limit here: a long password is cut neither by the field nor by its
        // edit. The other secrets are limited to the size of the column.
        if (resumida) f->SetTipo(sql::TipoEntrada::Texto(0));
        for (QLineEdit *ed : findChildren<QLineEdit *>(it.value()->objectName()))
            sql::DefinirTipo(ed, sql::TipoEntrada::Texto(resumida ? 0 : f->Size()));
        if (f && it.key() == QLatin1String("senha"))
            // The time clock takes its password in capitals, as the login does: it is kept so.
            f->OnSetText = [](sql::Field &fld, const QString &t) {
                // An emptied password is stored as empty text and not as the digest of nothing, so
                // that "no password" can still be told from a set one.
                fld.SetValue(t.isEmpty() ? QString() : CodificarSenha(t.toUpper(), 20));
            };
        else if (f && ColunasSenhaUsuario().contains(it.key()))
            f->OnSetText = [this, coluna = it.key()](sql::Field &fld, const QString &t) {
                QString guardada, erro;
                // Bound to the person's row: another user's row does not open it.
                if (!Rede() || !SelarSenhaDigitada(*Rede(), QStringLiteral("vendedor"), fld.FieldName().toLower(), t,
                                                   guardada, erro, IdVendedorLinha())) {
                    // Back to the password refused: what is typed under the message is a password too.
                    MostrarMensagem(ApelidoUsuario + QStringLiteral(", a senha não pôde ser guardada: ") +
                                        (erro.isEmpty() ? QStringLiteral("sem conexão com o banco de dados") : erro) +
                                        QStringLiteral(" !!!"),
                                    TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho, EdicaoSecreta(coluna));
                    // The refusal leaves the stored value as it was; without it the row would go
                    // on with a password the user believes to be saved.
                    Abortar();
                }
                fld.SetValue(guardada);
            };
    }
}

// Turns typed text into a date or a time, or refuses it. The flag chooses between the two kinds,
// since the emptiness test differs: a time may rightly begin with zeros.
void TCadastroVendedor::RegraData(sql::Field &f, const QString &texto, bool hora) {
    const QString t = texto.trimmed();
    bool ok = false;
    const int inicio = t.left(2).trimmed().toInt(&ok);
    // A blank date (nothing typed, or all of it zeros) is empty; a few zeros are no date and are
    // told as one below, never emptied in silence.
    QString data, motivo;
    const bool branca = !hora && sql::LerPeloTipo(sql::TipoEntrada::Data(), t, data, motivo) && data.isEmpty();
    if (t.isEmpty() || branca || (hora && (!ok || inicio == 0))) {
        // A time whose first two places are not a number, such as the empty mask ":", is cleared.
        // "00:30" also enters the block, because its hour is 0, but passes this test and is read
        // below as half past midnight.
        if (!hora || t.isEmpty() || !ok) {
            f.SetValue(QVariant());
            return;
        }
    }
    if (hora) {
        // "25:00" or "12:75" is no time and is refused; "8:05" is accepted with one digit for the
        // hour.
        const QTime h = QTime::fromString(t, QStringLiteral("h:mm"));
        if (!h.isValid()) {
            MostrarMensagem(QStringLiteral("Horário Invalido !!!"), TituloAtencao, QStringLiteral("OK"), Cor::Vermelho);
            Abortar();
        }
        f.SetValue(h);
        return;
    }
    // The year needs four digits. "31/02/2024" fits the pattern, but the calendar has no such day,
    // so it is refused like a badly written one.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = re.match(t);
    const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
    if (!d.isValid()) {
        // Refused, not emptied: the date stored before stays, and the save stops on it.
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", data invalida !!!"), TituloAtencao, QStringLiteral("OK"),
                        Cor::Vermelho);
        Abortar();
    }
    f.SetValue(d);
}

// Guards each edit that does not come from the button: typing in a cell or a field asks for the
// right and then for confirmation. BtEditarClick raises m_semPergunta because its button is
// already subject to the right and the click is the user's answer.
void TCadastroVendedor::AntesEditar() {
    if (m_semPergunta) return;
    if (!VerificarDireito(QStringLiteral("VendedorAlterar"), false)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" Você não tem Direito a Alterar este arquivo, operação Abortada !!!"),
                        TituloAtencao, QStringLiteral("OK"), Cor::Vermelho);
        Abortar();
    }
    if (!Perguntar(ApelidoUsuario + QStringLiteral(", Deseja Realmente alterar este Arquivo ?"))) Abortar();
}

// True for both states with an unsaved row. Refresh, tab contents and the rights operations stand
// still while it holds.
bool TCadastroVendedor::Editando() const {
    return Vendedor->State() == sql::DatasetState::Edit || Vendedor->State() == sql::DatasetState::Insert;
}

// The key of the person's rights. Empty means "no person", and the callers take it as a signal to
// do nothing.
QString TCadastroVendedor::IdVendedor() const {
    sql::Field *f = Vendedor->Active() && !Vendedor->IsEmpty() ? Vendedor->FindField(QStringLiteral("id_vendedor")) : nullptr;
    return f ? f->AsString() : QString();
}

// The nickname links the accessible companies to the person and names the user when a profile is
// created.
QString TCadastroVendedor::ApelidoLinha() const {
    sql::Field *f = Vendedor->Active() && !Vendedor->IsEmpty() ? Vendedor->FindField(QStringLiteral("apelido")) : nullptr;
    return f ? f->AsString() : QString();
}

void TCadastroVendedor::AtualizarCaption(const QString &sufixo) {
    setWindowTitle(QString::number(Vendedor->Active() ? Vendedor->RecordCount() : 0) + QLatin1Char(' ') + sufixo);
}

// ---- Opening, filter, sorting ----

void TCadastroVendedor::PrepararAbertura(const QString &nome, const QString &mode) {
    // Common start of the ways of opening the window: closes the list, loads the sectors, chooses
    // the tab, applies the rights and filters by name.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Vendedor->Close();
    // Set before the first query, since MontarLista's callers put this column in the "order by".
    m_ordem = QStringLiteral("Nome");
    if (auto *cb = findChild<QComboBox *>(QStringLiteral("Cbsetor"))) {
        cb->clear();
        PreencherComboDistinto(cb, Rede(), QStringLiteral("setor"), QStringLiteral("descricao"),
                               QStringLiteral("Primeira Maiuscula"), true);
    }
    // The mode "senha" opens on the Internet tab, where the account passwords are; any other mode
    // starts on the first one. The rights applied next may still move it if that tab is hidden.
    PgVendedor->setCurrentWidget(mode == QLatin1String("senha") ? PgInternet : PgVendedor->widget(0));
    AplicarDireitosAbas();
    EdFiltroNome->setText(nome);
    QApplication::restoreOverrideCursor();
    // The name just put in the panel acts as a filter like one typed there, so the user can see
    // and clear it.
    SigaFiltrarVendedorClick();
    // The default filter lists the active rows even when nothing else is filled.
    if (!Vendedor->Active())
        MontarLista(QStringLiteral("select ") + ColunasLista() + " from vendedor where " +
                    QStringLiteral("(demissao is null or demissao='')") + " order by " + m_ordem);
}

// With a name and no control to focus, the window runs modally and the call returns when it
// closes. In the other cases it is shown and the call returns at once, with the focus on the given
// control if there is one.
void TCadastroVendedor::EditarFuncionario(const QString &nome, QWidget *focusControl, const QString &mode) {
    PrepararAbertura(nome, mode);
    if (!nome.isEmpty() && !focusControl) {
        exec();
        return;
    }
    show();
    if (focusControl) focusControl->setFocus();
}

void TCadastroVendedor::EditarSetor(const QString &apelido) {
    // The list filters by name; the first user's name is the nickname typed at the first login.
    PrepararAbertura(Primeiro(QStringLiteral("select nome from vendedor where apelido=") + Q(apelido) + " limit 0,1"),
                     QString());
    // Several people may carry the same name, so the nickname picks the right one in the filtered
    // list.
    if (Vendedor->Active()) Vendedor->Locate(QStringLiteral("apelido"), apelido);
    // The sector is filled in on the operational tab; a user without the right to it stays on the
    // tab the opening chose.
    if (PgVendedor->isTabVisible(PgVendedor->indexOf(PgOperacional))) {
        PgVendedor->setCurrentWidget(PgOperacional);
        if (auto *cb = findChild<QComboBox *>(QStringLiteral("Cbsetor"))) cb->setFocus();
    }
    exec();
}

void TCadastroVendedor::AplicarDireitosAbas() {
    const auto dir = [](const char *chave) { return VerificarDireito(QLatin1String(chave), false); };
    // Whoever is a supervisor or holds the right to manage rights counts as administrator; this
    // opens the tabs with the remote formula and the device and pharmacy passwords.
    const bool administra = TipoUsuarioAtual == QLatin1String("SUPERVISOR") || dir("utilitariodireitos");
    const struct {
        QWidget *pg;
        bool ver, alterar;
    } abas[] = {
        {PgComplemento, dir("vendedorcomplementover"), dir("vendedorcomplementoalterar")},
        {PgOperacional, dir("vendedoroperacionalver"), dir("vendedoroperacionalalterar")},
        {PgSalario, dir("vendedorsalariover"), true},
        {PgPontoEletronico, dir("vendedorpontoeletronicover"), true},
        {PgObservacao, dir("vendedorobservacaover"), true},
        {PgAtividade, dir("vendedoratividadeacesso"), true},
        {PgRotina, dir("vendedorrotinaver"), true},
        {PgInternet, dir("vendedorinternetver"), true},
        {PgDireito, dir("utilitariodireitos"), true},
        {PgEmpresa, dir("vendedorempresaver"), true},
        // The release formula and the device passwords only for whoever administers users.
        {PgSenhaRemota, administra, true},
        {PgParlivo, dir("vendedorparlivover"), dir("vendedorparlivoalterar")},
        {PgTablet, administra, true},
        {PgVirel, administra, true},
    };
    {
        // Hiding the current tab moves to a neighbour that may be hidden next: no tab loads
        // its content until the rights are all applied.
        const QSignalBlocker bloqueio(PgVendedor);
        // A page and its button are hidden by the same index. A page that may be seen but not
        // altered is shown disabled as a whole.
        for (const auto &a : abas) {
            const int i = PgVendedor->indexOf(a.pg);
            PgVendedor->setTabVisible(i, a.ver);
            m_abas[i]->setVisible(a.ver);
            a.pg->setEnabled(a.ver && a.alterar);
        }
        // If the rights hid the current page, the first visible one takes its place.
        if (!PgVendedor->isTabVisible(PgVendedor->currentIndex()))
            for (int i = 0; i < PgVendedor->count(); ++i)
                if (PgVendedor->isTabVisible(i)) {
                    PgVendedor->setCurrentIndex(i);
                    break;
                }
    }
    // The signals were blocked above, so the button of the final page has to be checked by hand.
    if (const int atual = PgVendedor->currentIndex(); atual >= 0 && atual < m_abas.size())
        m_abas[atual]->setChecked(true);
    AplicarDireitosAtividade();
}

// Reads the panel into a FiltroVendedor, has the condition built and opens the list with it.
// m_condicao is kept for the refresh and the sorting, which repeat the query with it.
void TCadastroVendedor::SigaFiltrarVendedorClick() {
    const bool direitos = PgVendedor->currentWidget() == PgDireito;
    // Opening the list loads the tab in view, possibly more than once. The rights tree is costly
    // to build, so the window leaves that tab during the reading and goes back at the end, when
    // one load is enough.
    if (direitos) PgVendedor->setCurrentIndex(0);
    FiltroVendedor f;
    f.nome = EdFiltroNome->text().trimmed();
    f.setor = EdFiltroSetor->text().trimmed();
    f.funcao = EdFiltroFuncao->text().trimmed();
    f.apelido = EdFiltroApelido->text().trimmed();
    f.empresa = EdFiltroEmpresa->text().trimmed();
    f.identidade = EdFiltroIdentidade->text().trimmed();
    f.cpf = EdFiltroCpf->text().trimmed();
    f.ativo = CkAtivo->isChecked();
    f.demitido = CkDemitido->isChecked();
    f.salarioDefinido = CkSalario->isChecked();
    f.aniversarioInicio = EdAniversarioInicio->text();
    f.aniversarioFim = EdAniversarioFim->text();
    const auto data = [](QLineEdit *e) {
        return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    };
    f.admissaoInicio = data(EdAdmissaoInicio);
    f.admissaoFim = data(EdAdmissaoFim);
    f.mesAdmissao = CbMesAdmissao->currentText();
    m_condicao = MontarCondicaoVendedor(f, &m_descricao);
    // When nothing restricts, the list is not read again here; PrepararAbertura checks for a
    // closed list after the call and opens it with its own condition.
    if (!m_condicao.isEmpty()) {
        BtFiltro->setToolTip(QStringLiteral("Filtro ativo"));
        MontarLista(QStringLiteral("select ") + ColunasLista() + " from vendedor where " + m_condicao + " order by " +
                    m_ordem);
    } else {
        BtFiltro->setToolTip(QStringLiteral("Filtrar"));
    }
    AtualizarCaption(QStringLiteral("Funcionário(s)"));
    PnFiltro->hide();
    DbgVendedor->setFocus();
    if (direitos) PgVendedor->setCurrentWidget(PgDireito);
}

// Only empties the panel; the list changes when the user filters again. Both boxes end up ticked,
// which cancels the condition on the dismissal.
void TCadastroVendedor::LimparFiltroClick() {
    for (QLineEdit *e : {EdFiltroNome, EdFiltroSetor, EdFiltroFuncao, EdFiltroApelido, EdFiltroEmpresa,
                         EdFiltroIdentidade, EdFiltroCpf, EdAniversarioInicio, EdAniversarioFim, EdAdmissaoInicio,
                         EdAdmissaoFim})
        e->clear();
    CbMesAdmissao->setCurrentIndex(0);
    CkSalario->setChecked(false);
    CkAtivo->setChecked(true);
    CkDemitido->setChecked(true);
}

// Drops the condition and lists everybody, limited to the first 500 rows of the current order. A
// later refresh runs without a condition and without that limit.
void TCadastroVendedor::CancelarFiltroClick() {
    m_condicao.clear();
    m_descricao.clear();
    CkAtivo->setChecked(true);
    CkDemitido->setChecked(true);
    MontarLista(QStringLiteral("select ") + ColunasLista() + " from vendedor order by " + m_ordem + " limit 0,500");
    AtualizarCaption(QStringLiteral("Funcionários"));
    PnFiltro->hide();
}

void TCadastroVendedor::OrdenarPor(const QString &campo) {
    // The column goes unquoted into the "order by", so nothing outside this list of names may
    // reach it.
    if (!ColunasGrade.contains(campo.toLower())) return;
    m_ordem = campo.toLower();
    MontarLista(QStringLiteral("select ") + ColunasLista() + " from vendedor" +
                (m_condicao.isEmpty() ? QString() : QStringLiteral(" where ") + m_condicao) + " order by " + m_ordem);
}

// ---- Record life cycle ----

void TCadastroVendedor::BtIncluirClick() {
    // The test on the button serves the callers that are not a click. The flag handed on is the
    // one BeforeInsert examines.
    if (!BtIncluir->isEnabled() || !Vendedor->Active()) return;
    AcrescentarComGuarda(*Vendedor, m_incluindo);
    PgVendedor->setCurrentIndex(0);
}

// Puts the row in edit without the question of AntesEditar. It does nothing when there is no row
// or when one is already being edited.
void TCadastroVendedor::BtEditarClick() {
    if (!Vendedor->Active() || Vendedor->IsEmpty() || Editando()) return;
    m_semPergunta = true;
    try {
        Vendedor->Edit();
    } catch (...) {
        // The flag must fall on both ways out: left up after a failure, it would switch off the
        // right and the question for the next edit typed in the grid.
        m_semPergunta = false;
        throw;
    }
    m_semPergunta = false;
}

// Saves the pending row. With nothing pending it first enters edit, so the checks of AntesGravar
// run over an unchanged row as well. Post does not write by itself here: BeforePost does the
// writing and cancels.
void TCadastroVendedor::BtGravarClick() {
    if (!Vendedor->Active()) return;
    if (!Editando()) {
        if (Vendedor->IsEmpty()) return;
        BtEditarClick();
    }
    Vendedor->Post();
}

// ---- Save ----

const char *const EmailContatoVirtual = "contato@zelvar.com.br";

// The common end of a failed check: removes the "saving" notice, opens the page of the field,
// tells the reason and aborts. It does not return to its caller, so the checks below can rely on
// the earlier ones.
void TCadastroVendedor::Recusar(QWidget *pagina, QWidget *controle, const QString &texto) {
    MostrarAlerta(QString(), 0);
    if (pagina) PgVendedor->setCurrentWidget(pagina);
    MostrarMensagem(ApelidoUsuario + texto, TituloAtencao, QStringLiteral("OK"), Cor::Vermelho,
                    controle ? controle : DbgVendedor);
    Abortar();
}

// For columns edited in the list instead of on a tab: takes the caret to the column at fault and
// refuses.
void TCadastroVendedor::RecusarColuna(const QString &campo, const QString &texto) {
    // Only the column moves: the row stays the one being saved.
    const int coluna = m_modelo->columnOf(campo);
    const QModelIndex atual = DbgVendedor->currentIndex();
    if (coluna >= 0 && atual.isValid()) DbgVendedor->setCurrentIndex(m_modelo->index(atual.row(), coluna));
    Recusar(nullptr, DbgVendedor, texto);
}

QLineEdit *TCadastroVendedor::EdicaoSecreta(const QString &coluna) const {
    // A column shown on two pages: the edit the user typed it in.
    auto *digitada = qobject_cast<QLineEdit *>(ui::UltimaDigitada(this));
    if (digitada && digitada->objectName() == m_secretos.value(coluna)->objectName()) return digitada;
    return m_secretos.value(coluna);
}

// Unlike IdVendedor it does not ask for a row in the list, because the seals need the id of a
// person who is still being included.
QString TCadastroVendedor::IdVendedorLinha() const {
    const sql::Field *f = Vendedor->FindField(QStringLiteral("id_vendedor"));
    return f ? f->AsString().trimmed() : QString();
}

// A seal is tied to the id of its row, so a new id makes it unreadable. Each sealed password is
// opened with the former id and sealed again with the present one; columns that are empty or hold
// no seal are skipped. A failure aborts the inclusion before anything is written.
void TCadastroVendedor::ResselarSenhas(const QString &idAntes) {
    for (const QString &coluna : ColunasSenhaUsuario()) {
        sql::Field *f = Vendedor->FindField(coluna);
        if (!f || !SenhaSelada(f->AsString())) continue;
        QString clara, guardada, erro;
        if (!AbrirSenha(f->AsString(), QStringLiteral("vendedor"), coluna, clara, erro, idAntes) || !Rede() ||
            !SelarSenhaDigitada(*Rede(), QStringLiteral("vendedor"), coluna, clara, guardada, erro, IdVendedorLinha())) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", a senha não pôde ser guardada: ") + erro +
                                QStringLiteral(" !!!"),
                            TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho, EdicaoSecreta(coluna));
            Abortar();
        }
        f->SetValue(guardada);
    }
}

// The whole save, run by Post. It checks the row, takes the rename lock if the name changed,
// writes by insert or update, runs the follow-up in Gravado, and finally cancels the dataset's
// edit and reads the list again. A refusal at any check leaves the row in edit with what was
// typed.
void TCadastroVendedor::AntesGravar() {
    // A save inside a save is refused: messages and changes of focus during the checks could start
    // another one.
    if (m_gravando) Abortar();
    m_gravando = true;
    // Lowers the flag on every way out, also when a check aborts; otherwise the first refusal
    // would block all later saves.
    struct Fim {
        bool &gravando;
        ~Fim() { gravando = false; }
    } fim{m_gravando};
    auto F = [this](const char *c) { return Vendedor->FindField(QLatin1String(c)); };
    // Text of a column without outer blanks; a column missing from the list reads as empty.
    auto V = [&F](const char *c) {
        sql::Field *f = F(c);
        return f ? f->AsString().trimmed() : QString();
    };
    // A missing column counts as empty, so a field that the options make obligatory is also
    // refused when the list did not bring it.
    auto Vazio = [&F](const char *c) {
        sql::Field *f = F(c);
        return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
    };
    // A date with a blank or zero day.
    auto SemData = [&F](const char *c) {
        sql::Field *f = F(c);
        return !f || f->IsNull() || !f->AsDateTime().date().isValid() || f->AsDateTime().date().day() == 0;
    };
    auto Ed = [this](const char *c) { return findChild<QWidget *>(QStringLiteral("Ed") + QLatin1String(c)); };
    auto Opcao = [](const char *c) { return VerificarConfigRede(QLatin1String(c)); };
    const QString recno = V("recno");
    // Excludes the record itself from the searches for duplicates. On an inclusion there is none
    // to exclude.
    const QString outroRecno = recno.isEmpty() ? QString() : QStringLiteral(" and recno<>") + Q(recno);

    MostrarAlerta(QStringLiteral("salvando informações..."), 0);
    const QString empresa = V("empresa");
    if (empresa.isEmpty()) RecusarColuna(QStringLiteral("empresa"), QStringLiteral(", empresa não pode ficar em branco !!!"));
    // The company must be one the user sees, compared without regard to case: otherwise the saved
    // person would vanish from the user's own list.
    if (Variaveis && !Variaveis->EmpresaVisivel.contains(empresa, Qt::CaseInsensitive))
        RecusarColuna(QStringLiteral("empresa"), QStringLiteral(", nome da empresa não encontrada na tabela de empresas "
                                                                "visiveis por você !!!"));
    const QString nome = V("nome");
    if (nome.contains(QLatin1Char('\'')))
        RecusarColuna(QStringLiteral("nome"), QStringLiteral(", não é permitido apóstrofo no nome do funcionário !!!"));
    // A model is a set of rights and not somebody who logs in, so its system password is removed
    // at each save.
    if (V("tipousuario").compare(QLatin1String("MODELO"), Qt::CaseInsensitive) == 0)
        if (sql::Field *f = F("direitosenha")) f->SetValue(QVariant());
    if (nome.isEmpty())
        RecusarColuna(QStringLiteral("nome"),
                      QStringLiteral(", o nome do funcionário não pode ficar em branco. Verifique !!!"));

    // The name alone decides between the two sets of checks: a virtual employee gets defaults,
    // while a person is asked for sex, code, documents, address and nickname.
    if (nome.contains(QLatin1String("Maroki"))) {
        // A virtual employee: what a person would have to type is filled in.
        if (SemData("aniversario"))
            F("aniversario")->SetValue(QDate::fromString(LeDataServidor(Rede()), QStringLiteral("dd/MM/yyyy")));
        if (Vazio("email")) F("email")->SetValue(QString::fromLatin1(EmailContatoVirtual));
        for (const char *c : {"tipo", "profissao"})
            if (Vazio(c)) F(c)->SetValue(QStringLiteral("Funcionario virtual"));
        if (Vazio("setor")) F("setor")->SetValue(empresa);
    } else {
        const QString sexo = V("sexo");
        if (sexo != QLatin1String("M") && sexo != QLatin1String("F"))
            RecusarColuna(QStringLiteral("sexo"),
                          QStringLiteral(", o sexo deve ser (M=Masculino ou F=Feminino). Verifique !!!"));
        const QString codigo = V("codigo");
        if (codigo.isEmpty() && Opcao("vendedorobrigacodigo"))
            RecusarColuna(QStringLiteral("codigo"), QStringLiteral(", Obrigatório preencher Código !!!"));
        // The code must be unique only when the network option says so; the typing rule made its
        // own check before.
        if (!codigo.isEmpty() && Opcao("vendedorduplicacodigo") &&
            !Primeiro(QStringLiteral("select recno from vendedor where codigo=") + Q(codigo) + outroRecno +
                      " limit 0,1")
                 .isEmpty())
            RecusarColuna(QStringLiteral("codigo"), QStringLiteral(", código já existe, verifique !!!"));
        // An empty address passes here; whether it is obligatory is decided further down by an
        // option. An invalid one leads back to its edit.
        if (!Vazio("email") && !ValidaEmail(V("email"), false)) {
            MostrarAlerta(QString(), 0);
            PgVendedor->setCurrentWidget(PgComplemento);
            FocarCampo(Ed("email"), QStringLiteral("N"));
            Abortar();
        }
        static const struct {
            const char *campo, *opcao, *texto;
        } obrigatorios[] = {
            {"identidade", "vendedorobrigaidentidade", ", Obrigatório preencher Identidade !!!"},
            {"cpf", "vendedorobrigacpf", ", Obrigatório preencher CPF !!!"},
            {"endereco", "vendedorobrigaendereco", ", Obrigatório preencher Endereço !!!"},
            {"bairro", "vendedorobrigabairro", ", Obrigatório preencher Bairro !!!"},
            {"cep", "vendedorobrigacep", ", Obrigatório preencher Cep !!!"},
            {"foneresidencial", "vendedorobrigatelfixo", ", Obrigatório preencher Telefone Fixo !!!"},
            {"fonecomercial", "vendedorobrigatelcomercial", ", Obrigatório preencher Telefone Comercial !!!"},
            {"fonecelular", "vendedorobrigatelcelular", ", Obrigatório preencher Telefone Celular !!!"},
            {"cidade", "vendedorobrigacidade", ", Obrigatório preencher Cidade !!!"},
            {"estado", "vendedorobrigaestado", ", Obrigatório preencher Estado !!!"}};
        // Each field is refused only when it is empty and its own option is on; the order of the
        // table is the order in which the user is told. The column name also finds the edit that
        // receives the focus.
        for (const auto &o : obrigatorios)
            if (Vazio(o.campo) && Opcao(o.opcao)) Recusar(PgComplemento, Ed(o.campo), QString::fromUtf8(o.texto));
        const QString apelido = V("apelido");
        // A dismissed person may go without a nickname, as that person no longer registers at the
        // clock.
        if (apelido.isEmpty() && SemData("demissao"))
            RecusarColuna(QStringLiteral("apelido"),
                          QStringLiteral(", o apelido não pode ficar em branco (utilizado para registro de ponto "
                                         "eletrônico manual e para registro de ponto Biometrico) Verifique !!!"));
        // A new or changed nickname holds no "%" or "_": look-ups elsewhere may still take them as patterns.
        if ((apelido.contains(QLatin1Char('%')) || apelido.contains(QLatin1Char('_'))) &&
            (recno.isEmpty() ||
             Primeiro(QStringLiteral("select apelido from vendedor where recno=") + Q(recno)).trimmed() != apelido))
            RecusarColuna(QStringLiteral("apelido"),
                          QStringLiteral(", o apelido não pode conter os caracteres \"%\" e \"_\". Verifique !!!"));
        // The nickname names the person at the time clock and at the login: no two active people share it.
        if (!apelido.isEmpty() &&
            !Primeiro(QStringLiteral("select recno from vendedor where apelido=") + Q(apelido) + outroRecno +
                      " and demissao is null limit 0,1")
                 .isEmpty())
            RecusarColuna(QStringLiteral("apelido"), QStringLiteral(", já existe funcionário com este apelido !!!"));
    }
    // From here on the checks apply to virtual employees as well; the defaults filled in above
    // satisfy those of birthday, e-mail, function, profession and sector.
    if (SemData("aniversario") && Opcao("vendedorobriganascimento"))
        Recusar(PgComplemento, Ed("aniversario"), QStringLiteral(", Obrigatório preencher Nascimento !!!"));
    if (Vazio("email") && Opcao("vendedorobrigaemail"))
        Recusar(PgComplemento, Ed("email"), QStringLiteral(", Obrigatório preencher Email !!!"));
    // The function is required without an option to turn it off.
    if (Vazio("tipo")) Recusar(PgOperacional, Ed("tipo"), QStringLiteral(", Defina a função !!!"));
    if (Vazio("profissao") && Opcao("vendedorobrigaprofissao"))
        Recusar(PgOperacional, Ed("profissao"), QStringLiteral(", defina a profissao !!!"));
    if (SemData("admissao") && Opcao("vendedorobrigaadmissao"))
        Recusar(PgOperacional, Ed("admissao"), QStringLiteral(", Obrigatório preencher data de admisão !!!"));
    if (Vazio("setor") && Opcao("vendedorobrigasetor"))
        Recusar(PgOperacional, findChild<QWidget *>(QStringLiteral("Cbsetor")),
                QStringLiteral(", Obrigatório preencher Setor !!!"));
    if (Vazio("emailempresa") && Opcao("vendedorobrigaemailempresa"))
        Recusar(PgOperacional, Ed("emailempresa"), QStringLiteral(", Obrigatório preencher Email da empresa!!!"));

    // The write. A rename holds its lock from the write to the end of the cascade, so that two
    // stations renaming the same person do not interleave their statements.
    MostrarAlerta(QStringLiteral("salvando informações...2"), 0);
    // An inclusion has no old name and is not a rename. The comparison is exact, so a change of
    // case or accent counts.
    const bool renomeando = !m_nomeAntigo.isEmpty() && m_nomeAntigo != nome;
    // The optional lets the lock live to the end of the method without being taken when the name
    // did not change.
    std::optional<TravaBanco> travaNome;
    if (renomeando) {
        travaNome.emplace(QStringLiteral("vendedornome"));
        if (!travaNome->ObtidaOuAvisa(QStringLiteral("a troca de nome de funcionário"))) {
            MostrarAlerta(QString(), 0);
            Abortar();
        }
    }
    // A failed write keeps the row in edit: the user can try again without typing it all once
    // more.
    auto Falhou = [&] {
        MostrarAlerta(QString(), 0);
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível gravar o funcionário [") + nome + "] !!!",
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        Abortar();
    };
    QString gravado = recno;
    // The two ways of writing both end with the record number in "gravado", which finds the row
    // again after the list is read.
    if (Vendedor->State() == sql::DatasetState::Insert) {
        // Two stations adding people at once must not take the same id.
        const TravaBanco trava(QStringLiteral("vendedorid"));
        if (!trava.ObtidaOuAvisa(QStringLiteral("a inclusão de funcionário"))) {
            MostrarAlerta(QString(), 0);
            Abortar();
        }
        const QString idDigitacao = V("id_vendedor");
        // The id suggested when the inclusion began is passed along and the reserved one takes its
        // place. The lock is held until after the insert, so the id is already in the table when
        // another station looks for the next.
        F("id_vendedor")->SetValue(ReservarProximoId(QStringLiteral("vendedor"), QStringLiteral("rede"),
                                                     QStringLiteral("id_vendedor"), idDigitacao));
        // The passwords typed were sealed for the id the row had then; another id was reserved.
        if (V("id_vendedor") != idDigitacao) ResselarSenhas(idDigitacao);
        // The return value is the new record number; empty or "0" means that nothing was inserted.
        gravado = InsereRegistroCopia(RegistroDataset(*Vendedor), QStringLiteral("vendedor"), Rede());
        if (gravado.isEmpty() || gravado == QLatin1String("0")) Falhou();
    } else {
        bool ok = false;
        try {
            ok = GravaAlteracoesDataset(*Vendedor, Rede(), QStringLiteral("vendedor"), recno);
        } catch (const EAbort &) {  // a field another station changed too: already told
            // Only the notice is cleared here; the abort goes on up, so the list is not read again
            // and the row stays in edit.
            MostrarAlerta(QString(), 0);
            throw;
        }
        if (!ok) Falhou();
    }
    // Called while the dataset still holds the typed name; after the cancel below the comparison
    // with the old one would no longer be possible.
    Gravado();
    // The dataset's own post is dropped: the list shows what the table holds.
    Vendedor->Cancel();
    // Has to come after the cancel, since the refresh does nothing while a row is in edit.
    BtRefreshClick();
    Vendedor->Locate(QStringLiteral("recno"), gravado.toLongLong());
    StatusBar->Painel(0)->setText(QStringLiteral("Gravado"));
    DbgVendedor->setFocus();
}

// What follows a written row: the rename in other tables, the clean-up of logged-in users and the
// new total. The cursor is restored by a destructor, also if one of these steps throws.
void TCadastroVendedor::Gravado() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    sql::Field *f = Vendedor->Active() ? Vendedor->FindField(QStringLiteral("nome")) : nullptr;
    const QString novo = f ? f->AsString().trimmed() : QString();
    // All three conditions are needed: an empty old name means an inclusion, and an empty new one
    // must not be spread over the movements.
    if (!m_nomeAntigo.isEmpty() && !novo.isEmpty() && m_nomeAntigo != novo) RenomearVendedor(m_nomeAntigo, novo);
    LimparUsuariosInativos();
    m_nomeAntigo.clear();
    MostrarAlerta(QString(), 0);
    StatusBar->Painel(0)->setText(QStringLiteral("Gravado"));
    // The other tabs are filled again by the refresh; the total is recalculated here because it
    // depends on the row just edited.
    if (PgVendedor->currentWidget() == PgSalario) PgVendedorChange();
}

// Sales, orders and commissions keep the seller's name instead of an id, so a new name has to be
// written in each of them. The method only gathers the steps, each with its notice and its
// targets, and hands them together to TrocarNomeEmTabelas.
void TCadastroVendedor::RenomearVendedor(const QString &antigo, const QString &novo) {
    const TravaBanco trava(QStringLiteral("vendedornome"));
    if (!trava.ObtidaOuAvisa(QStringLiteral("a troca de nome de funcionário"))) return;
    const QString vendedor = QStringLiteral("Vendedor"), comissao = QStringLiteral(" and (Tipo=5 or Tipo=6)");
    const QString aguarde = QStringLiteral(". Aguarde um Instante !!!");
    std::vector<PassoTrocaNome> passos;
    // One step is one notice on the screen; it may cover several tables or several columns of the
    // same one.
    auto Passo = [&](const QString &aviso, std::vector<AlvoTrocaNome> alvos) {
        passos.push_back({aviso + aguarde, std::move(alvos)});
    };
    // The third part is an extra condition for the rows, needed where a column is not the seller's
    // alone.
    auto Troca = [](const char *tabela, const QString &coluna, const QString &extra = QString()) {
        return AlvoTrocaNome{QLatin1String(tabela), coluna, extra};
    };
    Passo(QStringLiteral("Alterando Vendedor no Movimento de Estoque"), {Troca("venda", vendedor)});
    Passo(QStringLiteral("Alterando Vendedor em Detalhe de Venda"), {Troca("vendadet", vendedor)});
    Passo(QStringLiteral("Alterando Vendedor em Ordem de Serviço"), {Troca("os", vendedor)});
    Passo(QStringLiteral("Alterando Vendedor em Detalhe de Ordem de Serviço"), {Troca("osdet", vendedor)});
    Passo(QStringLiteral("Alterando Vendedor em Comissao por Produto"), {Troca("vendedorcom", QStringLiteral("nome"))});
    Passo(QStringLiteral("Alterando Vendedor no Movimento de Estoque"), {Troca("movihst", vendedor)});
    Passo(QStringLiteral("Alterando Vendedor em Detalhe Histórico de Movimento"), {Troca("dethst", vendedor)});
    Passo(QStringLiteral("Alterando Vendedor em Ordem de Serviço Histórico"), {Troca("oshst", vendedor)});
    Passo(QStringLiteral("Alterando Vendedor em Detalhe Ordem de Serviço Histórico"), {Troca("osdethst", vendedor)});
    // In the commission tables the column names a customer too; only commission rows are the seller's.
    Passo(QStringLiteral("Alterando Vendedor em Comissão Histórico"),
          {Troca("hstconta", QStringLiteral("Cliente"), comissao)});
    Passo(QStringLiteral("Alterando Vendedor em Comissões"), {Troca("recpag", QStringLiteral("Cliente"), comissao)});
    Passo(QStringLiteral("Alterando Vendedor em Clientes"), {Troca("cliente", vendedor)});
    Passo(QStringLiteral("Alterando Vendedor em Clientes potencial"), {Troca("clipot", vendedor)});
    // Tables of modules a company may not use are left alone when missing or empty.
    auto ComLinhas = [](const QString &tabela, const QString &chave) {
        return Rede() && VerificaCampoTabela(*Rede(), tabela, chave) == 2 && !TabelaVazia(tabela, chave);
    };
    // A table of waiters: both the waiter and the standard waiter of each table carry the name, so
    // there are two targets on the same table.
    if (ComLinhas(QStringLiteral("mesas"), QStringLiteral("mesa")))
        Passo(QStringLiteral("Alterando Garçom em Mesas do Cindora"),
              {Troca("mesas", QStringLiteral("Garcom")), Troca("mesas", QStringLiteral("GarcomPadrao"))});
    // The four production tables depend on a single test of the main one: when it has no rows the
    // others are skipped too.
    if (ComLinhas(QStringLiteral("producao"), QStringLiteral("recno")))
        Passo(QStringLiteral("Alterando Vendedor nas Ordens de Produção"),
              {Troca("producao", vendedor), Troca("prodhst", vendedor), Troca("produtos", vendedor),
               Troca("prodthst", vendedor)});
    // One unit: the seller's movements never stand split between two names.
    const ResultadoTrocaNome r = TrocarNomeEmTabelas(Rede(), passos, antigo, novo);
    // The person's own row is already stored with the new name at this point, so the message tells
    // which table failed and what state the others were left in.
    if (!r.ok)
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o nome [") + antigo +
                            QStringLiteral("] não pôde ser trocado por [") + novo + QStringLiteral("] nas outras tabelas (") +
                            r.falha + QStringLiteral("); ") + r.Situacao() + QStringLiteral(" !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
}

void TCadastroVendedor::LimparUsuariosInativos() {
    // Dismissed people, people without a system password and people on vacation today lose
    // their logged-in row.
    const QString hoje = FormatarDataSql(LeDataServidor(Rede()));
    // Both ends of the vacation count: someone whose vacation ends today is still removed today.
    QSqlQuery q;
    if (!AbreSql(q, Rede(),
                 QStringLiteral("select usuario.recno from usuario inner join vendedor on "
                                "usuario.usuario=vendedor.apelido where vendedor.demissao is not null or "
                                "vendedor.direitosenha is null or vendedor.direitosenha='' or "
                                "(vendedor.feriasinicio<=") +
                     hoje + " and vendedor.feriasfim>=" + hoje + ")"))
        return;
    // The numbers are collected first and deleted afterwards, one statement each, so the result of
    // the query is read to its end before its table changes.
    QStringList recnos;
    while (q.next()) recnos << q.value(0).toString();
    for (const QString &r : recnos) ExecutaSql(QStringLiteral("delete from usuario where recno=") + Q(r), Rede(), true);
}

// Gives up the pending row, if there is one, and shows the stored one again. The photos and
// secrets come back through Scroll.
void TCadastroVendedor::BtCancelarClick() {
    if (sql::EmEdicao(Vendedor)) Vendedor->Cancel();
    StatusBar->Painel(0)->clear();
    Scroll();
}

void TCadastroVendedor::BtRefreshClick() {
    // Reading the list again would lose the pending row, so a refresh during an edit is ignored.
    // That is also why the save cancels before it refreshes.
    if (Editando()) return;
    MontarLista(QStringLiteral("select ") + ColunasLista() + " from vendedor" +
                (m_condicao.isEmpty() ? QString() : QStringLiteral(" where ") + m_condicao) + " order by " + m_ordem);
}

void TCadastroVendedor::BtExcluirClick() {
    if (!Vendedor->Active() || Vendedor->IsEmpty()) return;
    // A person not yet stored has nothing to delete; the inclusion is given up without a question.
    if (Vendedor->State() == sql::DatasetState::Insert) {
        Vendedor->Cancel();
        return;
    }
    if (ConfirmaExclusao && !Perguntar(ApelidoUsuario + QStringLiteral(", Deseja Excluir este Registro ?"))) return;
    AntesDeletar();
}

// Checks the right and the use of the name in accounts and sales, then deletes. The right is
// tested here again because the button's state dates from the opening of the window.
void TCadastroVendedor::AntesDeletar() {
    if (!VerificarDireito(QStringLiteral("VendedorExcluir"), false)) Abortar();
    if (Editando()) Vendedor->Cancel();
    // Read after the cancel, so these are the stored values and not a name or nickname half
    // changed.
    const QString nome = Vendedor->FieldByName(QStringLiteral("nome"))->AsString();
    const QString recno = Vendedor->FieldByName(QStringLiteral("recno"))->AsString();
    const QString apelido = ApelidoLinha(), id = IdVendedor();
    // The accounts keep the person's name in the column of the customer; the type list restricts
    // the search to the kinds that block an exclusion. One document is enough, and its number goes
    // into the message.
    const QString documento = Primeiro(QStringLiteral("select documento from recpag where cliente=") + Q(nome) +
                                       " and (Tipo=5 or Tipo=6 or tipo=1 or tipo=3) limit 0,1");
    if (!documento.isEmpty())
        MostrarMensagem(QStringLiteral("Este Registro está sendo Utilizado em Comissões Pagar / Pagas [") + documento +
                            QStringLiteral("] para poder excluir apague todas os eventos associados ou envie para o "
                                           "historico, ou preencha a data de demissão do Vendedor que ele nao aparecerá "
                                           "mais em nenhuma parte do sistema !!!"),
                        TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho, DbgVendedor),
            Abortar();
    // Sales refer to the seller by name. Deleting the person would leave them pointing to nobody,
    // so the user is sent to the dismissal date instead.
    const QString numero = Primeiro(QStringLiteral("select numero from venda where vendedor=") + Q(nome) + " limit 0,1");
    if (!numero.isEmpty())
        MostrarMensagem(QStringLiteral("Este Registro está sendo Utilizado em Movimento de Estoque [") + numero +
                            QStringLiteral("] para poder excluir  apague todas os eventos associados ou envie para o "
                                           "historico,  ou preencha a data de desativação da Revenda que ela não "
                                           "aparecerá mais em nenhuma parte do sistema !!!"),
                        TituloAtencao, QStringLiteral("ERRO"), Cor::Amarelo, DbgVendedor),
            Abortar();
    // The person and the rows that hang on it go together.
    const bool ok = ExecutaTransacao(Rede(), [&] {
        // The chain stops at the first failure and the transaction then fails. An empty nickname
        // or id skips its statement, as it would match rows that belong to no one in particular.
        return ExecutaSql(QStringLiteral("delete from vendedor where recno=") + Q(recno), Rede(), true) &&
               (apelido.isEmpty() ||
                ExecutaSql(QStringLiteral("delete from visiemp where Apelido=") + Q(apelido), Rede(), true)) &&
               (id.isEmpty() ||
                ExecutaSql(QStringLiteral("delete from vensenblob where id_vendedor=") + Q(id), Rede(), true));
    });
    if (!ok) Abortar();
    StatusBar->Painel(0)->clear();
    BtRefreshClick();
}

// ---- Tabs ----

void TCadastroVendedor::Scroll() {
    // During an edit nothing is reloaded: the secret edits would lose what is being typed, and the
    // tabs would be rebuilt under the user.
    if (Editando()) return;
    // Photos and secrets follow the row on every change, whichever tab is open; the heavier
    // contents are loaded only for the tab in view.
    LerFotos();
    AtualizarSecretos();
    PgVendedorChange();
}

void TCadastroVendedor::AtualizarSecretos() {
    // The edits of secrets show whether one is set, never what it is.
    for (auto it = m_secretos.cbegin(); it != m_secretos.cend(); ++it) {
        sql::Field *f = Vendedor->Active() && !Vendedor->IsEmpty() ? Vendedor->FindField(it.key()) : nullptr;
        // Text left from the former person must not be written to the new one, so the edit is
        // emptied and marked as untouched. The dots are a placeholder and are not text of the
        // edit.
        it.value()->clear();
        it.value()->setModified(false);
        it.value()->setPlaceholderText(f && !f->AsString().isEmpty() ? QStringLiteral("••••••") : QString());
    }
    sql::Field *ds = Vendedor->Active() && !Vendedor->IsEmpty() ? Vendedor->FindField(QStringLiteral("direitosenha")) : nullptr;
    EditSenha->clear();
    EditSenha->setModified(false);
    EditSenha->setPlaceholderText(ds && !ds->AsString().isEmpty() ? QStringLiteral("••••••") : QString());
}

// Loads the content of the visible tab for the current person. It runs on a change of tab and on a
// change of row, so a tab not in view costs nothing until it is opened. Tabs made only of bound
// fields need no branch.
void TCadastroVendedor::PgVendedorChange() {
    BtFiltrar->setEnabled(false);
    QWidget *pg = PgVendedor->currentWidget();
    if (pg == PgSalario) {
        // Without a row the total shows as zero instead of keeping the former person's.
        sql::Field *t = Vendedor->Active() && !Vendedor->IsEmpty() ? Vendedor->FindField(QStringLiteral("total")) : nullptr;
        LbTotal->setText(FormatarNumero(t ? t->AsFloat() : 0, 2));
    } else if (pg == PgDireito) {
        AbrirAbaDireitos();
    } else if (pg == PgTablet) {
        AbrirAbaTablet();
    } else if (pg == PgEmpresa) {
        AbrirAbaEmpresa();
    } else if (pg == PgAtividade) {
        AbrirAbaAtividade();
    } else if (pg == PgRotina) {
        AbrirAbaRotina();
    }
}

// ---- Accessible companies ----

void TCadastroVendedor::AbrirAbaEmpresa() {
    // A company row still in edit belongs to the person shown before and is given up when the list
    // changes to another one.
    if (sql::EmEdicao(VisiEmp)) VisiEmp->Cancel();
    // Matched as text: the nickname is compared whole, never as a pattern.
    if (!AbreSql(*VisiEmp, Rede(), QStringLiteral("select * from visiemp where apelido=") + Q(ApelidoLinha()) +
                                       " order by Descricao"))
        return;
    // The user sees the name of the company alone; nickname and record number stay in the row for
    // the save.
    for (sql::Field *f : VisiEmp->FieldList())
        f->SetVisible(f->FieldName().compare(QLatin1String("descricao"), Qt::CaseInsensitive) == 0);
    if (sql::Field *f = VisiEmp->FindField(QStringLiteral("descricao"))) f->SetDisplayLabel(QStringLiteral("Empresa"));
}

// Opens the list if the tab did not, and refuses without a nickname: the new row would be tied to
// nobody. The flag passed lets the insertion through BeforeInsert.
void TCadastroVendedor::BtEmpresaIncluirClick() {
    if (!VisiEmp->Active()) AbrirAbaEmpresa();
    if (!VisiEmp->Active() || ApelidoLinha().isEmpty()) return;
    AcrescentarComGuarda(*VisiEmp, m_incluindoEmpresa);
    DbgEmpresa->setFocus();
}

void TCadastroVendedor::BtEmpresaAlterarClick() {
    if (VisiEmp->Active() && !VisiEmp->IsEmpty()) VisiEmp->Edit();
}

void TCadastroVendedor::BtEmpresaSalvarClick() {
    if (VisiEmp->Active()) VisiEmp->Post();
}

// A row still being included is simply cancelled; a stored one is deleted without a question.
void TCadastroVendedor::BtEmpresaExcluirClick() {
    if (!VisiEmp->Active() || VisiEmp->IsEmpty()) return;
    if (VisiEmp->State() == sql::DatasetState::Insert) {
        VisiEmp->Cancel();
        return;
    }
    VisiEmp->Delete();
}

void TCadastroVendedor::EmpresaAcessivelF3() {
    if (!VisiEmp->Active() || VisiEmp->IsEmpty()) return;
    // The choice is written into the field, so the row has to be in edit or insert before the list
    // opens.
    if (VisiEmp->State() != sql::DatasetState::Edit && VisiEmp->State() != sql::DatasetState::Insert) VisiEmp->Edit();
    QString resultado;
    AbrirF3Sql(QStringLiteral("empresa"), QStringLiteral("rede"), QStringLiteral("Descricao"), QString(), QString(),
               QStringLiteral("Empresas do Grupo"), 0, 0, 0, 0, VisiEmp->FieldByName(QStringLiteral("descricao")),
               QStringLiteral("Descricao"), QString(), nullptr, QString(), false, QString(), QString(), QString(), 0,
               resultado);
}

void TCadastroVendedor::TestarFormulaClick() {
    LbNumero->setText(QStringLiteral("00000"));
    QString numero = NumeroTeste;
    // Draws until the number has five digits and no zero: 40213 and 7312 are discarded, 41213 is
    // taken. A NumeroTeste that already fits is used as it is, which gives a repeatable result. A
    // zero would hide mistakes in formulas that multiply.
    while (numero.size() != 5 || numero.contains(QLatin1Char('0')))
        numero = QString::number(QRandomGenerator::global()->bounded(99999));
    LbNumero->setText(numero);
    // The formula comes from the row; a person without one, or a formula that cannot be
    // calculated, shows 0.
    sql::Field *f = Vendedor->Active() && !Vendedor->IsEmpty() ? Vendedor->FindField(QStringLiteral("algoritimo")) : nullptr;
    LbSenhaFormula->setText(QStringLiteral("Senha: ") +
                            QString::number(CalcularFormulaRemota(f ? f->AsString() : QString(), numero)));
}

// ---- Rights ----

void TCadastroVendedor::AbrirAbaDireitos() {
    // Brings the person's rights up to the catalogue if needed, fills the list of groups and shows
    // the first one. Without a person, or during an edit, the tree stays empty.
    const QString id = IdVendedor();
    TreeDir->clear();
    if (id.isEmpty() || Editando()) return;
    QSqlQuery q;
    // One row older than the date of the rights catalogue, or without a date, is enough to have
    // the whole profile updated before it is shown.
    if (AbreSql(q, Rede(), QStringLiteral("select recno from vensenblob where id_vendedor=") + Q(id) + " and (data<" +
                               FormatarDataSql(DataCatalogoDireitos) + " or data is null) limit 0,1") &&
        q.next()) {
        // Ends the reading before the update works on the same table.
        q.finish();
        AtualizaDireitosVendedor(id);
    }
    MontaComboDireitos(QStringLiteral("Geral"));
    LbTreeClick();
}

void TCadastroVendedor::MontaComboDireitos(const QString &tipo) {
    LbTree->clear();
    if (tipo != QLatin1String("Geral")) return;
    LbTree->addItems(GruposDireito);
    // Choosing the row by code does not raise the click signal, so AbrirAbaDireitos calls
    // LbTreeClick itself right after.
    LbTree->setCurrentRow(0);
}

void TCadastroVendedor::LbTreeClick() {
    if (LbTree->currentItem()) MontaTreeGlobal(LbTree->currentItem()->text());
}

void TCadastroVendedor::MontaTreeGlobal(const QString &grupo) {
    const QString id = IdVendedor();
    TreeDir->clear();
    if (id.isEmpty()) return;
    // The list's names differ from the catalogue's in case and accents: the groups of the
    // user's rows that match are looked up first.
    QString condicao;
    if (grupo != QLatin1String("Todos")) {
        QStringList iguais;
        QSqlQuery q;
        if (AbreSql(q, Rede(), QStringLiteral("select distinct principal from vensenblob where id_vendedor=") + Q(id)))
            while (q.next())
                if (ChaveGrupo(q.value(0).toString()) == ChaveGrupo(grupo)) iguais << Q(q.value(0).toString());
        // The person has no right in this group, so the tree stays empty instead of being built
        // without a condition on the group.
        if (iguais.isEmpty()) return;
        condicao = QStringLiteral("principal in (") + iguais.join(QLatin1Char(',')) + ") and ";
    }
    MontarArvoreOpcoes(TreeDir, Gauge, nullptr, Rede(),
                       QStringLiteral("select recno,id_cfblob,principal,secundario,terciario,quaternario,nome,status "
                                      "from vensenblob  where ") +
                           condicao + "id_vendedor=" + Q(id) +
                           " order by principal,secundario,terciario,quaternario ",
                       true, false, QString());
    // The tree builder leaves the figure as a number in each node; the icons are put on
    // afterwards.
    AtualizarFigurasArvore(TreeDir);
}

void TCadastroVendedor::AtualizarFigurasArvore(QTreeWidget *arvore) {
    // A column fitted to its contents is measured again, every row of it, at each icon set: the
    // tree's column is fitted once, after the last icon, not once per right.
    QHeaderView *cabecalho = arvore->header();
    const QHeaderView::ResizeMode modo = cabecalho->sectionResizeMode(0);
    cabecalho->setSectionResizeMode(QHeaderView::Fixed);
    const auto restaurar = qScopeGuard([cabecalho, modo] { cabecalho->setSectionResizeMode(modo); });
    // Visits all the nodes with a list used as a stack, without recursion. The order does not
    // matter, as each node is handled by itself.
    QList<QTreeWidgetItem *> pilha;
    for (int i = 0; i < arvore->topLevelItemCount(); ++i) pilha << arvore->topLevelItem(i);
    while (!pilha.isEmpty()) {
        QTreeWidgetItem *no = pilha.takeLast();
        const QVariant figura = no->data(0, PapelFigura);
        // Nodes without a figure are left without an icon.
        if (figura.isValid()) no->setIcon(0, FiguraDireito(figura.toInt()));
        for (int i = 0; i < no->childCount(); ++i) pilha << no->child(i);
    }
}

// Identifies the right under the click, fills the description for the search "who has this right"
// and enables its button. The former choice is cleared first, so a click on a group leaves nothing
// selected.
void TCadastroVendedor::TreeDirClick() {
    if (TreeDir->topLevelItemCount() == 0)
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", esse funcionário ainda não tem nenhum direito definido click "
                                                        "no botão (copiar) para criar o perfil de direitos !!!"),
                        TituloAtencao, QStringLiteral("OK"), Cor::Amarelo, DbgVendedor),
            Abortar();
    m_chaveDireito.clear();
    EdFiltroDireito->clear();
    BtFiltrar->setEnabled(false);
    QTreeWidgetItem *no = TreeDir->currentItem();
    const QString texto = no ? no->text(0) : QString();
    const qsizetype fim = texto.indexOf(QLatin1Char(']'));
    // A leaf reads "[id] description": in "[12] Sales" the bracket closes at 3 and the id is the
    // two characters after the first. Texts that do not start with a bracket, or with nothing
    // inside it, are groups.
    if (!texto.startsWith(QLatin1Char('[')) || fim < 2) return;
    // The right of the leaf, described by its catalogue levels.
    QSqlQuery q;
    if (!AbreSql(q, Rede(), QStringLiteral("select nome,secundario,terciario,quaternario from vensenblob where "
                                           "id_cfblob=") +
                                Q(QString::number(texto.mid(1, fim - 1).toLongLong())) + " and id_vendedor=" +
                                Q(IdVendedor()) + " limit 0,1") ||
        !q.next())
        return;
    // The key is the internal name and not the id: the ids belong to one person's rows, while the
    // name is the same for all who have the right.
    m_chaveDireito = q.value(0).toString();
    QString descricao = QLatin1Char('<') + q.value(1).toString() + QStringLiteral(">(") + q.value(2).toString() +
                        QLatin1Char(')');
    if (!q.value(3).toString().isEmpty()) descricao += QLatin1Char('|') + q.value(3).toString() + QLatin1Char('!');
    EdFiltroDireito->setText(descricao);
    BtFiltrar->setEnabled(!m_chaveDireito.isEmpty());
}

// Lists the active people who hold the chosen right, with status 'T', whatever group or level it
// stands in.
void TCadastroVendedor::BtFiltrarClick() {
    LbQuemTem->clear();
    if (m_chaveDireito.isEmpty()) return;
    QSqlQuery q;
    if (!AbreSql(q, Rede(),
                 QStringLiteral("select distinct v.apelido,v.nome from vensenblob b inner join vendedor v on "
                                "v.id_vendedor=b.id_vendedor where b.nome=") +
                     Q(m_chaveDireito) +
                     " and b.status='T' and (v.demissao is null or v.demissao='') order by v.apelido,v.nome"))
        return;
    while (q.next()) LbQuemTem->addItem(q.value(0).toString() + QStringLiteral(" - ") + q.value(1).toString());
}

// Turns one right on or off by double click, in the rights tree and in the tablet tree alike. The
// table is written first, and the node changes only when that succeeded, so the icon shows what is
// stored.
void TCadastroVendedor::AlternarDireito(QTreeWidgetItem *no) {
    if (!no) return;
    const QString texto = no->text(0);
    if (!texto.contains(QLatin1Char('['))) return;
    const qsizetype fim = texto.indexOf(QLatin1Char(']'));
    if (fim < 2) return;
    bool ok = false;
    const qint64 id = texto.mid(1, fim - 1).toLongLong(&ok);
    if (!ok) return;
    // Figure 1 is a denied right and becomes granted; any other figure becomes denied. The figure
    // in the node decides, not a new reading of the table.
    const bool conceder = no->data(0, PapelFigura).toInt() == 1;
    if (!ExecutaSql(QStringLiteral("update vensenblob set status=") + Q(conceder ? QStringLiteral("T") : QStringLiteral("F")) +
                        " where id_cfblob=" + Q(QString::number(id)) + " and id_vendedor=" + Q(IdVendedor()),
                    Rede(), true))
        return;
    const int figura = conceder ? 2 : 1;
    // The number is kept along with the icon, because the next double click reads it to know the
    // present state.
    no->setData(0, PapelFigura, figura);
    no->setData(0, PapelFiguraSelecionada, figura);
    no->setIcon(0, FiguraDireito(figura));
}

void TCadastroVendedor::TreeDirDblClick(QTreeWidgetItem *no) { AlternarDireito(no); }
void TCadastroVendedor::TreeTabletDblClick(QTreeWidgetItem *no) { AlternarDireito(no); }

void TCadastroVendedor::DireitoTotalClick() { DefinirTodosDireitos(true); }
void TCadastroVendedor::NenhumDireitoClick() { DefinirTodosDireitos(false); }

// Grants or removes all the rights of the person at once and records who was affected in the log
// before doing it.
void TCadastroVendedor::DefinirTodosDireitos(bool tudo) {
    const QString id = IdVendedor();
    if (id.isEmpty() || Editando()) return;
    const QString nome = Vendedor->FieldByName(QStringLiteral("nome"))->AsString();
    GravarLog(QStringLiteral("Direitos"), (tudo ? QStringLiteral("definindo direito a tudo para ")
                                                : QStringLiteral("foi tirado todos os direitos no sistema de ")) +
                                              nome);
    const QString status = tudo ? QStringLiteral("T") : QStringLiteral("F");
    // A person with no rights row yet gets the profile created with the wanted status; for the
    // others the existing rows change and their number stays the same.
    if (Primeiro(QStringLiteral("select recno from vensenblob where id_vendedor=") + Q(id) + " limit 0,1").isEmpty())
        CriaDireitosVendedor(ApelidoLinha(), status);
    else
        ExecutaSql(QStringLiteral("update vensenblob set status=") + Q(status) + " where id_vendedor=" + Q(id), Rede(),
                   true);
    LbTreeClick();
}

// Deletes the profile and creates it anew from the catalogue, with everything granted or
// everything denied. If the deletion fails nothing is created, which would otherwise duplicate the
// rights.
void TCadastroVendedor::RecriarPerfil(bool tudo) {
    const QString id = IdVendedor();
    if (id.isEmpty() || Editando()) return;
    if (!ExecutaSql(QStringLiteral("delete from vensenblob where id_vendedor=") + Q(id), Rede(), true)) return;
    CriaDireitosVendedor(ApelidoLinha(), tudo ? QStringLiteral("T") : QStringLiteral("F"));
}

// Replaces the rights of the current person by a copy of another user's. It validates the source,
// asks for confirmation, copies and then deletes inside one transaction, and on failure tells in
// what state the profile was left.
void TCadastroVendedor::BtEscolherVendedorSigaClick() {
    const QString origem = EdVendedorClone->text().trimmed();
    if (origem.isEmpty())
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", nome do usuário do perfil origem não pode ficar em branco  !!!"),
                        TituloAtencao, QStringLiteral("OK"), Cor::Vermelho, EdVendedorClone),
            Abortar();
    const QString alvo = IdVendedor();
    if (alvo.isEmpty() || Editando()) return;
    if (!Perguntar(ApelidoUsuario + QStringLiteral(", o perfil de direitos de [") + ApelidoLinha() +
                   QStringLiteral("] será substituído pelo perfil de [") + origem + QStringLiteral("] confirma ?")))
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Operação não efetivada, cancelada pelo usuário  !!!"), TituloAtencao,
                        QStringLiteral("OK"), Cor::Vermelho, EdVendedorClone),
            Abortar();
    // The source must be a user: otherwise the target keeps its rights.
    const QString fonte = Primeiro(QStringLiteral("select id_vendedor from vendedor where apelido=") + Q(origem) +
                                   " and id_vendedor is not null limit 0,1");
    if (fonte.isEmpty())
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", usuário [") + origem + QStringLiteral("] não encontrado !!!"),
                        TituloAtencao, QStringLiteral("OK"), Cor::Vermelho, EdVendedorClone),
            Abortar();
    // Copying a profile onto itself would only replace it by an equal one.
    if (fonte == alvo) return;
    Gauge->DefinirMaximo(Primeiro(QStringLiteral("select count(*) from vensenblob where id_vendedor=") + Q(fonte)).toInt());
    // Replaced in one step: the copy is written first and the old rows go only after it landed,
    // so on tables that cannot roll back a failure still leaves the old profile whole.
    const QString ultimo = Primeiro(QStringLiteral("select coalesce(max(recno),0) from vensenblob"));
    // Remembers whether the deletion had begun, because the message after a failure depends on it.
    bool apagando = false;
    const bool ok = !ultimo.isEmpty() && ExecutaTransacao(Rede(), [&] {
        // The last number before the copy separates old from new rows. With 900, the source rows
        // up to 900 are copied, the copies get numbers above it, and the deletion takes the
        // target's rows up to 900 without touching them. The second statement gives each copy its
        // own number as id_cfblob, which the insert left empty and the tree needs to address the
        // right.
        if (!ExecutaSql(QStringLiteral("insert into vensenblob (id_vendedor,principal,secundario,terciario,quaternario,"
                                       "mobile,nome,status) select ") +
                            Q(alvo) +
                            ",principal,secundario,terciario,quaternario,mobile,nome,status from vensenblob "
                            "where id_vendedor=" +
                            Q(fonte) + " and recno<=" + ultimo + " order by recno",
                        Rede(), true) ||
            !ExecutaSql(QStringLiteral("update vensenblob set id_cfblob=recno where id_cfblob is null"), Rede(), true))
            return false;
        apagando = true;
        return ExecutaSql(QStringLiteral("delete from vensenblob where id_vendedor=") + Q(alvo) + " and recno<=" + ultimo,
                          Rede(), true);
    });
    Gauge->DefinirPosicao(0);
    if (!ok) {
        // Holds when the transaction was undone in full; the branches below replace it where that
        // is not certain.
        QString situacao = QStringLiteral("nada foi alterado");
        if (UltimaUnidadeIncerta()) {
            // The commit's reply was lost: the copy may have landed whole, and is not touched.
            situacao = QStringLiteral("o perfil pode ter sido copiado, confira o perfil");
        } else if (!ultimo.isEmpty() && !TabelasDesfazem(Rede(), {QStringLiteral("vensenblob")})) {
            // Taken back by hand: the copy goes; old rows already deleted cannot come back.
            if (!ExecutaSql(QStringLiteral("delete from vensenblob where id_vendedor=") + Q(alvo) + " and recno>" +
                                ultimo,
                            Rede(), true))
                situacao = QStringLiteral("o perfil pode ter ficado com direitos dos dois perfis, confira o perfil");
            else if (apagando)
                situacao = QStringLiteral("parte dos direitos antigos pode ter sido excluída, confira o perfil");
        }
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível clonar o perfil de direitos de [") + origem +
                            QStringLiteral("] para [") + ApelidoLinha() + QStringLiteral("]; ") + situacao +
                            QStringLiteral(" !!!"),
                        TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho);
        Abortar();
    }
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", Operação de clonagem de direito concluída  !!!"), TituloAtencao,
                    QStringLiteral("OK"), Cor::Verde);
    PnClonar->hide();
}

// Closes the tree and opens the path to each right whose text holds the search, so all the matches
// end up visible and the last one is the current node. Upper and lower case are told apart.
void TCadastroVendedor::BtLocalizarClick() {
    TreeDir->collapseAll();
    const QString busca = LimparTextoBusca(EdBusca->text().trimmed());
    if (busca.isEmpty()) return;
    bool achou = false;
    QList<QTreeWidgetItem *> nos;
    // The nodes are gathered before the loop moves the selection and opens branches.
    for (QTreeWidgetItemIterator it(TreeDir); *it; ++it) nos << *it;
    for (QTreeWidgetItem *no : nos)
        if (LimparTextoBusca(no->text(0)).contains(busca)) {
            TreeDir->setCurrentItem(no);
            TreeDir->scrollToItem(no);
            achou = true;
        }
    if (!achou)
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi encontrado nenhum direito com o texto parecido com [") +
                            EdBusca->text().trimmed() + QStringLiteral("] !!!"),
                        TituloAtencao, QStringLiteral("OK"), Cor::Vermelho);
}

// Stores the system password apart from the normal save, straight into the table. The person must
// already be stored, since the row is addressed by its id and record number.
void TCadastroVendedor::BtSalvarSenhaClick() {
    if (Vendedor->State() == sql::DatasetState::Insert)
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", salve primeiro os dados do vendedor !!!"), TituloAtencao,
                        QStringLiteral("OK"), Cor::Amarelo, DbgVendedor),
            Abortar();
    const QString id = IdVendedor();
    if (id.isEmpty()) return;
    // The edit never holds the stored form: untouched keeps it, cleared removes it.
    if (!EditSenha->isModified()) return;
    const QString texto = EditSenha->text();
    if (texto.isEmpty()) {
        // No password means no login: the column goes to null, and the next save of a person
        // removes the logged-in row of users without one.
        if (!ExecutaSql(QStringLiteral("update vendedor set direitosenha=null where id_vendedor=") + Q(id), Rede(), true))
            Abortar();
    } else {
        // The same writing as the login's: widened where needed and read back.
        const QString erro =
            GravarSenhaVendedor(Vendedor->FieldByName(QStringLiteral("recno"))->AsString(), texto.toUpper());
        if (!erro.isEmpty())
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", a senha não foi gravada: ") + erro + QStringLiteral(" !!!"),
                            TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho, EditSenha),
                Abortar();
    }
    // The dataset did not make the change, so it is read again; the number brings it back to the
    // same person, and the edit is emptied with the new placeholder.
    const QVariant recno = Vendedor->FieldByName(QStringLiteral("recno"))->Value();
    Vendedor->Refresh();
    Vendedor->Locate(QStringLiteral("recno"), recno);
    AtualizarSecretos();
}

// Shows the rights that carry a value in the column "mobile", without the group list and without
// bringing the profile up to date first.
void TCadastroVendedor::AbrirAbaTablet() {
    const QString id = IdVendedor();
    TreeTablet->clear();
    if (id.isEmpty()) return;
    MontarArvoreOpcoes(TreeTablet, GaugeTablet, nullptr, Rede(),
                       QStringLiteral("select recno,id_cfblob,principal,secundario,terciario,quaternario,nome,status "
                                      "from vensenblob  where id_vendedor=") +
                           Q(id) + " and  mobile<>'' and mobile is not null  order by principal,secundario,terciario,quaternario ",
                       false, false, QString());
    AtualizarFigurasArvore(TreeTablet);
}

// Enters the form under its class name, so that other parts can open it without knowing the class.
// Opened this way there is no name to filter by, so the window is shown and the call returns; it
// deletes itself when closed.
void RegistrarCadastroVendedor() {
    FormulariosModulos().insert(QStringLiteral("TCadastroVendedor"), [] {
        auto *form = new TCadastroVendedor(FormPrincipal);
        form->EditarFuncionario(QString());
    });
}

}  // namespace zv
