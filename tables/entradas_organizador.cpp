// Entry points of the activity organizer's, the staff's and the law office's tables.
#include "core/direitos.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "core/tabelasmaquina.h"
#include "platform/sql/ligacaograde.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/field.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

namespace zv {

namespace {

// The literals carry accents, as in "Tabela de Funções". They are decoded as UTF-8 because a
// Latin-1 conversion would turn each accented letter into two wrong characters.
QString T(const char *s) { return QString::fromUtf8(s); }

// The main dataset on the statement, bound under the key.
void AbrirTabGen(TTabelasAdmin &e, const char *sql, const char *titulo, const QString &modo, const char *chave,
                 const QString &estado = QString()) {
    // TabGen has no statement tied to one table, so each opening sets its own before the binding.
    // With the two lines swapped, DefineTabela would receive TabGen without this table's
    // statement.
    e.Dados->TabGen->SetSql(T(sql));
    e.DefineTabela(e.Dados->TabGen, e.Fonte(e.Dados->TabGen), T(titulo), modo, estado, T(chave), 0);
}

// A named dataset on its own statement, bound without a key.
void AbrirNomeado(TTabelasAdmin &e, sql::Dataset *ds, const char *titulo, const QString &modo,
                  const QString &estado = QString()) {
    // The key stays empty because the dataset already stands for one table. A caller that wants
    // another statement sets it on the dataset first, as EditarNucleoIcAtividade does.
    e.DefineTabela(ds, e.Fonte(ds), T(titulo), modo, estado, QString(), 0);
}

// A column made read-only each time the dataset opens.
void SomenteLeituraAoAbrir(sql::Dataset *ds, const QString &campo) {
    // The handler already on the dataset is captured before the assignment replaces it and still
    // runs first, so earlier hooks keep working. Each call adds one more link to that chain. The
    // column name is held by value because the handler outlives this call.
    ds->AfterOpen = [antes = ds->AfterOpen, campo](sql::Dataset &d) {
        if (antes) antes(d);
        // The field is looked up at each opening, since the columns depend on the statement. A
        // statement without that column is passed over silently.
        if (sql::Field *f = d.FindField(campo)) f->SetReadOnly(true);
    };
}

// One editor serves two entries, and only the prefix differs: the lookups' list passes
// "tabelasdepartamento" and the organizer "parlivoorganizerdepartamento". A user may therefore
// have different buttons on the same table, depending on where it was opened.
void EditarDepartamento(TTabelasAdmin &e, const QString &modo, const char *direito) {
    e.Geral();
    e.BotoesPorDireito(T(direito), "EIPA");
    // This tooltip holds a column name, not help text: the rich-text page works on "missao".
    // Renaming the column means changing it here too.
    e.DbWord1->setToolTip(T("missao"));
    e.AlinharPaginas(true, 40);
    AbrirNomeado(e, e.Dados->Departamento, "Tabela de Departamentos", modo, T("max"));
}

void EditarFuncao(TTabelasAdmin &e) {
    e.Geral();
    e.BotoesPorDireito(T("parlivoorganizerfuncao"), "EIPA");
    // The page comes before the opening, so that legend and column are settled when the table is
    // bound. The other entries with memo pages keep the same order.
    PaginaMemo(e, e.PgMemo1, e.DBMemo1, T("Definição das responsabilidades da funcão"), T("responsabilidade"));
    e.AlinharPaginas(true, 70);
    AbrirTabGen(e, "select * from funcao order by descricao", "Tabela de Funções", QString(), "funcao");
    e.setWindowState(Qt::WindowMaximized);
}

// The string that other entries receive as a mode is a subject here, because the function is
// registered directly. Opened with "Férias", the editor starts filtered on that text; with an
// empty string it shows the whole list.
void EditarAssunto(TTabelasAdmin &e, const QString &assunto) {
    e.Geral();
    e.BtFiltro->setEnabled(true);
    MostrarFolhaFiltro(e, T("PgAssunto"));
    PaginaMemo(e, e.PgMemo, e.DbMemo, T("Descrição do Assunto"), T("descricao"));
    e.BotoesPorDireito(T("parlivoassunto"), "IEA");
    // The mode is passed empty. The argument of this entry is a subject and must not reach
    // DefineTabela as a mode.
    AbrirTabGen(e, "select * from assunto order by assunto", "Assunto do Parlivo", QString(), "assunto");
    e.MontaPaginaComplementar();
    e.AlinharPaginas(false, 45);
    e.Pg->setCurrentWidget(e.PgMemo);
    if (!assunto.isEmpty()) {
        // The subject the organizer was on: the grid shows the matching subjects at once.
        if (QLineEdit *ft = e.EdicaoFiltro(T("FtAssunto"))) {
            // This follows the user's own path: the text goes into the filter's edit box, then the
            // filter command runs. The box must be filled first. Without an edit named FtAssunto
            // the table simply stays unfiltered.
            ft->setText(assunto);
            e.SigaFiltrarClick();
        }
    }
}

// The buttons here depend on the type of user rather than on a right prefix: including is open to
// all who reach the table, while deleting and editing are kept for the supervisor.
void EditarPriori(TTabelasAdmin &e) {
    e.Geral();
    // CampoOrdem is shared state, not a local, and the statement below is built from it. It has to
    // be set first, giving "select * from priori order by prioridade".
    CampoOrdem = T("prioridade");
    e.BtIncluir->setEnabled(true);
    // The comparison is case-sensitive, so "Supervisor" does not count as "SUPERVISOR".
    const bool supervisor = TipoUsuarioAtual == QLatin1String("SUPERVISOR");
    e.BtExcluir->setEnabled(supervisor);
    e.BtEditar->setEnabled(supervisor);
    e.Dados->TabGen->SetSql(T("select * from priori order by ") + CampoOrdem);
    e.DefineTabela(e.Dados->TabGen, e.Fonte(e.Dados->TabGen), T("Tipo de Prioridade"), T("M"), QString(),
                   T("priori"), 0);
}

void EditarNucleoPerfil(TTabelasAdmin &e) {
    e.Geral();
    e.BotoesPorDireito(T("marokiperfilatv"), "EIA");
    e.BtFiltro->setEnabled(true);
    MostrarFolhaFiltro(e, T("PgNucleoPerfil"));
    e.DbWord1->setToolTip(T("descricaoatividade"));
    e.AlinharPaginas(false, 35);
    // The hook is installed before the dataset is opened, otherwise the first opening would miss
    // it. A user who holds the right gets no hook, and "ativo" stays as the dataset defines it.
    if (!VerificarDireito(T("marokiperfilatvdesativar"), false)) SomenteLeituraAoAbrir(e.Dados->NucleoPerfil, T("ativo"));
    AbrirNomeado(e, e.Dados->NucleoPerfil, "Perfil do Núcleo Atividades", QString());
}

// The second argument is an activity name, not a mode, which is why the mode given to AbrirNomeado
// is empty. An empty name lists all activities.
void EditarNucleoIcAtividade(TTabelasAdmin &e, const QString &atividade) {
    e.Geral();
    e.AlinharPaginas(false, 100);
    PaginaMemo(e, e.PgMemo, e.DbMemo, T("Resumo"), T("descricaoatividade"));
    PaginaMemo(e, e.PgMemo1, e.DBMemo1, T("Procedimento"), T("procedimento"));
    PaginaMemo(e, e.PgMemo2, e.DBMemo2, T("Pessoas para acompanhar"), T("acompanhamento"));
    // These shared slots hold the column names for the complementary page. They must be filled
    // before MontaPaginaComplementar is called further down.
    CamposComplementares[0] = T("inclusaoquem");
    CamposComplementares[1] = T("inclusaoquando");
    e.CbTipoListagem->clear();
    e.CbTipoListagem->addItem(T("Listagem Sintética"));
    e.CbTipoListagem->setCurrentIndex(0);
    e.BotoesLigados("EIPA");
    e.PintorGrade = T("DrawIcAtividade");
    // The name passes through ColocarAspas, so the literal ends right after "nomeatividade=" with
    // no quotes of its own. The statement must be in place before AbrirNomeado, which binds the
    // dataset without touching its SQL.
    sql::Dataset *ds = e.Dados->IcAtividade;
    // With an activity named, the grid holds that activity alone.
    ds->SetSql(atividade.isEmpty() ? T("select * from icatividade")
                                   : T("select * from icatividade where nomeatividade=") + ColocarAspas(atividade));
    AbrirNomeado(e, ds, "Atividades e Procedimentos", QString(), T("max"));
    if (e.Pg->count() > 0) e.Pg->setCurrentIndex(0);
    e.MontaPaginaComplementar();
    // A fixed height of 30% of the primary screen: 1080 pixels give 1080 * 30 / 100 = 324.
    // Multiplying first matters, since 30 / 100 is 0 in integers. With no primary screen the
    // height is left alone.
    if (const QScreen *tela = QGuiApplication::primaryScreen()) e.Pg->setFixedHeight(tela->geometry().height() * 30 / 100);
    e.MontaPickup();
}

// Three memo pages cover the long columns of an alert. For anyone but a supervisor only "sintaxe"
// turns read-only; the other columns still follow the buttons granted by the right.
void EditarBrisolAlerta(TTabelasAdmin &e) {
    e.Geral();
    e.BotoesPorDireito(T("brisolalerta"), "EIAP");
    PaginaMemo(e, e.PgMemo, e.DbMemo, T("Descrição do Comando SQL"), T("sintaxe"));
    PaginaMemo(e, e.PgMemo1, e.DBMemo1, T("Acompanhamento"), T("Acompanhamento"));
    PaginaMemo(e, e.PgMemo2, e.DBMemo2, T("Mensagem Padrão"), T("MensagemPadrao"));
    // The stored statement runs on every station: only a supervisor writes it.
    if (TipoUsuarioAtual != QLatin1String("SUPERVISOR")) SomenteLeituraAoAbrir(e.Dados->BrisolAlerta, T("sintaxe"));
    AbrirNomeado(e, e.Dados->BrisolAlerta, "Brisol Alerta de Atividade", QString());
}

// A history is consulted and printed, not edited: saving and cancelling are switched off and
// printing is on without a right of its own. The changes follow Geral so that its general setup
// cannot undo them.
void EditarAgendaHistorico(TTabelasAdmin &e) {
    e.Geral();
    e.BtCancelar->setEnabled(false);
    e.BtGravar->setEnabled(false);
    e.BtImprimir->setEnabled(true);
    AbrirNomeado(e, e.Dados->AgnHst, "Arquivo de Histórico de Agendamentos", QString());
}

void EditarPontoOco(TTabelasAdmin &e) {
    e.Geral();
    e.BotoesPorDireito(T("pontoeletronicoocorrencia"), "EIA");
    // Legend and column do not share a name here: the description of the occurrence is stored in
    // "objetivo".
    PaginaMemo(e, e.PgMemo, e.DbMemo, T("Descrição da Ocorrência"), T("objetivo"));
    AbrirTabGen(e, "select * from pontooco order by descricao", "Ocorrência de Registro de Frequência", QString(),
                "pontooco");
    e.MontaPaginaComplementar();
    e.AlinharPaginas(false, 45);
    // Selecting the memo page comes last, after the complementary page is built and the pages are
    // aligned, so that the editor opens on the description.
    e.Pg->setCurrentWidget(e.PgMemo);
}

void EditarVendedorGrupoSalario(TTabelasAdmin &e) {
    e.Geral();
    e.BotoesPorDireito(T("vendedorgruposalario"), "EIPA");
    PaginaMemo(e, e.PgMemo, e.DbMemo, T("Responsabilidades do grupo"), T("funcao"));
    e.AlinharPaginas(false, 20);
    AbrirNomeado(e, e.Dados->VendedorGrupoSalario, "Tabela de grupo de salário", T("M"));
}

void EditarVendedorSalario(TTabelasAdmin &e) {
    e.Geral();
    // Printing salaries has its own right, and the button is set to the answer either way, so a
    // refusal also switches it off.
    e.BtImprimir->setEnabled(VerificarDireito(T("parlivoorganizersalarioimprimir"), false));
    e.Dados->TabGen->SetSql(T("select * from ") + TabelaTempTabSal + T(" order by nivel"));
    AbrirNomeado(e, e.Dados->TabelaSalario, "Tabela de Salário", T("M"));
}

void EditarTreinamento(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    e.BotoesPorDireito(T("contratovoveraroimplantacaotreinamento"), "EIA");
    e.DbWord1->setToolTip(T("conteudobasico"));
    e.AlinharPaginas(true, 50);
    AbrirNomeado(e, e.Dados->Treinamento, "Tabela de Treinamento", modo, T("max"));
    // The training content is what users come to read, so its rich-text page is brought forward
    // after the binding.
    e.Pg->setCurrentWidget(e.PgWord1);
}

void EditarCorreio(TTabelasAdmin &e) {
    e.Geral();
    e.BotoesPorDireito(T("reruderezocorreio"), "EIA");
    e.BtFiltro->setEnabled(true);
    MostrarFolhaFiltro(e, T("PgCorreio"));
    // The two boxes describe the statement below: unconfirmed mail only. Change them together, or
    // the filter sheet will contradict the grid. The statement tests both '' and null, because
    // comparing null with '' never holds in SQL.
    e.CkConfirmado->setChecked(false);
    e.CkPendenteConfirmacao->setChecked(true);
    AbrirTabGen(e,
                "select * from correio where quemconfirmou='' or quemconfirmou is null order by datahoracriacao",
                "Controle de Correspondência", QString(), "correio");
    e.setWindowState(Qt::WindowMaximized);
}

void EditarPesquisaPer(TTabelasAdmin &e) {
    e.Geral();
    e.BotoesLigados("EIPA");
    for (QPushButton *b : {e.BtIncluirAux, e.BtExcluirAux, e.BtAlterarAux}) b->setEnabled(true);
    // Saving makes sense only if something can be included or changed, so this line reads the two
    // buttons and must come after the loop that sets them.
    e.BtSalvarAux->setEnabled(e.BtIncluirAux->isEnabled() || e.BtAlterarAux->isEnabled());
    // TabGen holds the surveys, newest first, and AuxGen their questions. Both statements are set
    // before any grid or memo is tied to the datasets.
    e.Dados->TabGen->SetSql(T("select * from pesquisaper order by datacriacao desc"));
    e.Dados->AuxGen->SetSql(T("select * from pesquisaperdet"));
    e.Pg->setTabText(e.Pg->indexOf(e.PgQuery), T("Perguntas"));
    sql::LigarGrade(e.DbgQuery, e.Fonte(e.Dados->AuxGen));
    e.AlinharPaginas(true, 50);
    e.PgAux->setTabText(e.PgAux->indexOf(e.PgAux1), T("Descrição da pergunta"));
    e.PgAux->setTabVisible(e.PgAux->indexOf(e.PgAux1), true);
    e.PgAux->show();
    // The memo is tied to AuxGen, not to the main dataset, so it shows the text of the current
    // question and not of the survey.
    e.LigarMemo(e.MemoAux1, e.Dados->AuxGen, T("pergunta"));
    e.DefineTabela(e.Dados->TabGen, e.Fonte(e.Dados->TabGen), T("Perguntas para pesquisa de satisfação"), T("M"),
                   T("max"), T("pesquisaper"), 0);
}

// The lookups that only differ by statement, right, title and key.
struct Simples {
    // The name is used twice: as the entry's name and as the key handed to the opening. The right
    // is a separate column because its spelling may differ, as with "projetotabtipo" and
    // "reruderezoprojetotabelatipo".
    const char *nome, *sql, *direito, *letras, *titulo;
    bool modoDoChamador;  // else "M"
};

// The registered entries keep references to these rows, so the array must live as long as the
// program, as it does at namespace scope. A new plain lookup needs just a row here.
constexpr Simples TabelasSimples[] = {
    {"perfilgrupo", "select * from perfilgrupo order by descricao", "reruderezoperfilgrupo", "EIA", "Grupo de Perfil", true},
    {"motivocancela", "select * from motivocancela order by descricao", "reruderezomotivocanelamento", "EIA", "Motivo cancelamento", true},
    {"projetotaborigem", "select * from projetotaborigem order by descricao", "reruderezoprojetotabelaorigem", "EIA", "Origem da etapa do projeto", true},
    {"projetotabtipo", "select * from projetotabtipo order by descricao", "reruderezoprojetotabelatipo", "EIA", "Tipo da etapa do projeto", true},
    {"drvtipo", "select * from drvtipo order by descricao", "drvtipo", "EIA", "Tipo de contrato", false},
    {"drvstatus", "select * from drvstatus order by descricao", "drvstatus", "EIA", "Status de contrato", false},
};

}  // namespace

// Each row becomes an entry whose closure holds a reference to it, so nothing is looked up again
// at opening. Inserting a name already in the hash replaces the earlier entry.
void RegistrarEntradasOrganizador(QHash<QString, EntradaTabela> &entradas) {
    for (const Simples &s : TabelasSimples)
        entradas.insert(T(s.nome), [&s](TTabelasAdmin &e, const QString &modo) {
            e.Geral();
            e.BotoesPorDireito(T(s.direito), s.letras);
            AbrirTabGen(e, s.sql, s.titulo, s.modoDoChamador ? modo : T("M"), s.nome);
        });
    entradas.insert(T("departamento"), [](TTabelasAdmin &e, const QString &modo) {
        EditarDepartamento(e, modo, "tabelasdepartamento");
    });
    entradas.insert(T("funcao"), [](TTabelasAdmin &e, const QString &) { EditarFuncao(e); });
    entradas.insert(T("vendedorgruposalario"), [](TTabelasAdmin &e, const QString &) { EditarVendedorGrupoSalario(e); });
    // This function already has the signature of an entry and goes in as it is. The lambdas around
    // it adapt those that take no mode or need a right prefix.
    entradas.insert(T("treinamento"), EditarTreinamento);
}

// Opened by the organizer, the time clock and the messenger rather than by the lookups' list.
void RegistrarEntradasDiretasOrganizador(QHash<QString, EntradaTabela> &entradas) {
    // Registered without an adapter, so the caller's string arrives as the subject to filter by.
    // "nucleoicatividade" below works the same way with an activity name.
    entradas.insert(T("assunto"), EditarAssunto);
    entradas.insert(T("priori"), [](TTabelasAdmin &e, const QString &) { EditarPriori(e); });
    // The base profiles are kept elsewhere: the editor closes without showing a table.
    entradas.insert(T("perfilbase"), [](TTabelasAdmin &e, const QString &) { e.close(); });
    entradas.insert(T("parlivoorganizerdepartamento"), [](TTabelasAdmin &e, const QString &modo) {
        EditarDepartamento(e, modo, "parlivoorganizerdepartamento");
    });
    entradas.insert(T("nucleoperfil"), [](TTabelasAdmin &e, const QString &) { EditarNucleoPerfil(e); });
    entradas.insert(T("nucleoicatividade"), EditarNucleoIcAtividade);
    entradas.insert(T("brisolalerta"), [](TTabelasAdmin &e, const QString &) { EditarBrisolAlerta(e); });
    entradas.insert(T("agnhst"), [](TTabelasAdmin &e, const QString &) { EditarAgendaHistorico(e); });
    entradas.insert(T("pontooco"), [](TTabelasAdmin &e, const QString &) { EditarPontoOco(e); });
    entradas.insert(T("vendedorsalario"), [](TTabelasAdmin &e, const QString &) { EditarVendedorSalario(e); });
    entradas.insert(T("correio"), [](TTabelasAdmin &e, const QString &) { EditarCorreio(e); });
    entradas.insert(T("pesquisaper"), [](TTabelasAdmin &e, const QString &) { EditarPesquisaPer(e); });
}

}  // namespace zv
