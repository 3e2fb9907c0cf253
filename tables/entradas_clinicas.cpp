// Entry points of the veterinary, dental, clinic and optics tables.
#include "core/direitos.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace zv {

// Opens the veterinary, dental, clinic and optics tables from one constant array instead of a
// method per table. Abrir takes a row, sets the buttons, picks the dataset and loads the
// statement, then runs Preparar, DefineTabela and Depois in that order. Preparar and Depois hold
// the exceptions, chosen by comparing the row's name. Two registration functions share out the
// rows: those opened through the dispatcher and those opened directly. The two helpers at the top,
// for filter sheets and memo pages, stand outside the unnamed namespace and can be called from
// other sources.
void MostrarFolhaFiltro(TTabelasAdmin &e, const QString &folha) {
    if (QWidget *w = e.PgFiltro->findChild<QWidget *>(folha)) e.PgFiltro->setTabVisible(e.PgFiltro->indexOf(w), true);
}

// Captions the memo's tab and leaves the field name in the memo's tooltip. Nothing is bound to the
// dataset here, so callers run this before DefineTabela.
void PaginaMemo(TTabelasAdmin &e, QWidget *pagina, QPlainTextEdit *memo, const QString &legenda, const QString &campo) {
    e.Pg->setTabText(e.Pg->indexOf(pagina), legenda);
    memo->setToolTip(campo);
}

namespace {

// One table: statement, key, rights, fixed mode ("M", "" or "arg" for the caller's), title.
struct TabelaClinica {
    // Also the value that Preparar, Abrir and Depois compare against, so renaming a row silently
    // drops its special handling. It is read as Latin-1, unlike the title and statement, which are
    // read as UTF-8; keep it plain ASCII.
    const char *nome;        // the name the dispatcher knows, or the direct entry's
    const char *sql;
    // With "@PetRaca" the dataset is the one called "PetRaca" and DefineTabela gets an empty key;
    // with "petexame" the dataset is TabGen and the key is "petexame".
    const char *chave;       // table key for DefineTabela, or a named dataset "@Nome"
    // Must be "" and not null when there is no right, because Abrir reads its first character.
    const char *direito;     // right key of the letters below, empty when none
    const char *porDireito;  // letters following the right
    const char *ligados;     // letters on without a test
    const char *modo;        // "M", "" or "arg"
    const char *titulo;
    bool despachado;         // opened by name through the dispatcher
};

// The array lasts for the whole program, which is what lets the registered lambdas keep references
// to its rows. In the first row, delete, insert and edit follow the "petespecie" rights, while
// print is on for everyone.
constexpr TabelaClinica Tabelas[] = {
    {"petespecie", "select * from petespecie order by descricao", "petespecie", "petespecie", "EIA", "P", "M", "Tabela de Espécies", true},
    {"pethabitacao", "select * from pethabitacao order by descricao", "pethabitacao", "pethabitacao", "EIA", "", "M", "Tabela de habitação do animal", true},
    {"petpelagem", "select * from petpelagem order by descricao", "petpelagem", "petpelagem", "EIPA", "", "M", "Tabela de Pelagem", true},
    {"petsituacao", "select * from petsituacao order by descricao", "petsituacao", "petsituacao", "EIAP", "", "M", "Tabela de situação do atendimento", true},
    {"petvacina", "select * from petvacina order by descricao", "@PetVacina", "petvacina", "EIAP", "", "arg", "Tabela de Vacinas", true},
    {"petmedicamento", "select * from petmedicamento", "@PetMedicamento", "petmedicamento", "EIA", "F", "", "Tabela de medicamentos", false},
    {"petdosevacina", "select * from petdosevacina", "@PetDoseVacina", "petdosevacina", "EA", "FP", "arg", "Vacinação de animais", false},
    {"petpatologia", "select * from petpatologia order by codigo", "petpatologia", "petpatologia", "EIA", "F", "arg", "Tabela de Patologia", false},
    {"petexame", "select * from petexame order by descricao", "petexame", "petexame", "EIA", "", "arg", "Tabela de Exames", true},
    {"petraca", "select * from petraca order by descricao", "@PetRaca", "petraca", "EIA", "P", "arg", "Tabela de Raças", true},
    {"petlaboratorio", "select * from petlaboratorio order by descricao", "petlaboratorio", "petlaboratorio", "EIA", "P", "arg", "Tabela de Laboratório", true},
    {"petocorrencia", "select * from petocorrencia order by data,hora desc", "petocorrencia", "petocorrencia", "EIA", "F", "", "Tabela de Ocorrência", false},
    {"planosaude", "select * from convenio order by planosaude", "@Convenio", "", "", "EIA", "arg", "Convênio / Plano de Saúde", true},
    {"convenious", "select * from convenious order by planosaude", "convenious", "", "", "EIA", "", "Índice (US) Convênio", false},
    {"anomalia", "select * from anomalia order by descricao", "anomalia", "", "", "EIA", "M", "Anomalias Dentárias", false},
    {"periodonto", "select * from periodonto order by descricao", "periodonto", "", "", "EIA", "M", "Alterações do Periodonto", false},
    {"periapic", "select * from periapic order by descricao", "periapic", "", "", "EIA", "M", "Alterações da Região Periapical", false},
    {"orgaodt", "select * from orgaodt order by descricao", "orgaodt", "", "", "EIA", "M", "Orgão Dentário", false},
    {"outros", "select * from outros order by descricao", "outros", "", "", "EIA", "M", "Outros", false},
    {"procede", "select * from procede order by descricao", "procede", "", "", "EIA", "M", "Procedimentos Odontológicos", false},
    {"motivo", "select * from motivo order by descricao", "motivo", "", "", "EIA", "M", "Motivo da Consulta", true},
    {"espdente", "select * from espdente order by descricao", "espdente", "", "", "EIA", "M", "Especialidade", true},
    {"clinica", "select * from clinica order by clinica", "clinica", "oticaclinica", "EIA", "P", "M", "Tabela de Clínica", true},
    {"tipooculos", "select * from tipooculos order by tipooculos", "tipooculos", "oticatipooculos", "EIA", "P", "M", "Tabela de Tipo óculos", true},
};

// The pages and filter sheet of the tables that have them, before the binding.
void Preparar(TTabelasAdmin &e, const QString &nome) {
    // Decodes the literals as UTF-8, which the accented captions need.
    const auto f = [](const char *s) { return QString::fromUtf8(s); };
    // Names without a branch, such as "petespecie", pass through unchanged.
    if (nome == QLatin1String("petvacina")) {
        PaginaMemo(e, e.PgMemo, e.DbMemo, f("Aplicação"), f("aplicacao"));
    } else if (nome == QLatin1String("petmedicamento")) {
        MostrarFolhaFiltro(e, f("PgMedicamento"));
        PaginaMemo(e, e.PgMemo, e.DbMemo, f("Apresentação"), f("Apresentacao"));
        // Each memo has its own page, so page and memo must be passed as a matching pair: PgMemo1
        // with DBMemo1, and so on up to 4.
        PaginaMemo(e, e.PgMemo1, e.DBMemo1, f("Indicação"), f("indicacao"));
        PaginaMemo(e, e.PgMemo2, e.DBMemo2, f("Posologia"), f("posologia"));
        PaginaMemo(e, e.PgMemo3, e.DBMemo3, f("Observação"), f("observacao"));
        PaginaMemo(e, e.PgMemo4, e.DBMemo4, f("Dosagem"), f("dosagem"));
    } else if (nome == QLatin1String("petdosevacina")) {
        MostrarFolhaFiltro(e, f("PgDoseVacina"));
    } else if (nome == QLatin1String("petpatologia")) {
        MostrarFolhaFiltro(e, f("PgPatologia"));
        PaginaMemo(e, e.PgMemo, e.DbMemo, f("Descrição"), f("observacao"));
    } else if (nome == QLatin1String("petexame")) {
        PaginaMemo(e, e.PgMemo, e.DbMemo, f("Aplicação"), f("aplicacao"));
        PaginaMemo(e, e.PgMemo1, e.DBMemo1, f("Mascara"), f("mascara"));
    } else if (nome == QLatin1String("petraca")) {
        // The breeds table aligns its pages before the binding; patology and exams do it in
        // Depois, with false as the first argument.
        e.AlinharPaginas(true, 50);
    } else if (nome == QLatin1String("petocorrencia")) {
        MostrarFolhaFiltro(e, f("PgPetOcorrencia"));
        PaginaMemo(e, e.PgMemo, e.DbMemo, f("Descrição"), f("ocorrencia"));
    } else if (QStringList{f("anomalia"), f("periodonto"), f("periapic"), f("orgaodt"), f("outros"), f("motivo")}
                   .contains(nome)) {
        // Undoes the hide in Abrir for these six tables. It works because Preparar runs after that
        // hide.
        e.BtLimpar->show();
    }
}

// What follows the binding (after the window closed when it was modal).
void Depois(TTabelasAdmin &e, const QString &nome) {
    if (nome == QLatin1String("petmedicamento")) {
        // Comes after DefineTabela, when the medicine dataset has been handed to the editor.
        e.MontaPickup();
        // setWindowState replaces the whole state rather than adding a flag to it.
        e.setWindowState(Qt::WindowMaximized);
    } else if (nome == QLatin1String("petdosevacina")) {
        e.setWindowState(Qt::WindowMaximized);
    } else if (nome == QLatin1String("petpatologia")) {
        // The complementary page is built first and the pages are aligned afterwards, the same
        // order as for the exams, which differ in the number passed: 55 instead of 45.
        e.MontaPaginaComplementar();
        e.AlinharPaginas(false, 45);
    } else if (nome == QLatin1String("petexame")) {
        e.MontaPaginaComplementar();
        e.AlinharPaginas(false, 55);
    }
}

void Abrir(TTabelasAdmin &e, const TabelaClinica &t, const QString &modoDado) {
    const QString nome = QString::fromLatin1(t.nome);
    e.Geral();
    // Hidden for every table at first; Preparar shows it again where it is wanted.
    e.BtLimpar->hide();
    // Rows without a right, such as "planosaude", skip the test and rely on the ligados letters
    // alone.
    if (*t.direito) e.BotoesPorDireito(QString::fromLatin1(t.direito), t.porDireito);
    e.BotoesLigados(t.ligados);
    // The vaccine doses are given at the attendance, never typed here.
    if (nome == QLatin1String("petdosevacina")) e.BtIncluir->setEnabled(false);
    // These rows don't list 'P', but a missing letter doesn't switch a button off, so it is done
    // explicitly. It must stay after the two button calls above to have the last word.
    if (nome == QLatin1String("petpatologia") || nome == QLatin1String("petocorrencia")) e.BtImprimir->setEnabled(false);
    const QString chave = QString::fromLatin1(t.chave);
    sql::Dataset *ds = e.Dados->TabGen;
    // Drops the '@' and asks for the dataset by name: "@PetVacina" becomes "PetVacina".
    if (chave.startsWith(QLatin1Char('@'))) ds = e.Dados->Consulta(chave.mid(1));
    // An unknown dataset name ends the opening here. The buttons have already been set, but no
    // statement is loaded and neither DefineTabela nor Depois runs.
    if (!ds) return;
    ds->SetSql(QString::fromUtf8(t.sql));
    Preparar(e, nome);
    if (nome == QLatin1String("planosaude")) {
        // The plan's kind shows in the grid.
        ds->AfterOpen = [antes = ds->AfterOpen](sql::Dataset &d) {
            if (antes) antes(d);
            // If the result has no "tipo" column the step is skipped.
            if (sql::Field *f = d.FindField(QStringLiteral("tipo"))) f->SetVisible(true);
        };
    }
    // Only "arg" lets the caller's mode through: "petvacina" uses what it is given, "petespecie"
    // uses "M" whatever is passed, and "petocorrencia" uses an empty mode.
    const QString modo = QLatin1String(t.modo) == QLatin1String("arg") ? modoDado : QString::fromLatin1(t.modo);
    e.DefineTabela(ds, e.Fonte(ds), QString::fromUtf8(t.titulo), modo, QString(),
                   chave.startsWith(QLatin1Char('@')) ? QString() : chave, 0);
    Depois(e, nome);
}

}  // namespace

// Registers the rows marked despachado, for example "petraca". The lambda holds a reference to the
// row, not a copy, so each row must outlive the hash entries.
void RegistrarEntradasClinicas(QHash<QString, EntradaTabela> &entradas) {
    for (const TabelaClinica &t : Tabelas)
        if (t.despachado)
            entradas.insert(QString::fromLatin1(t.nome), [&t](TTabelasAdmin &e, const QString &modo) { Abrir(e, t, modo); });
}

// The exact complement of the function above: rows such as "petmedicamento" land here, so each row
// is registered by one of the two and none by both. Changing despachado in the array moves a table
// from one to the other.
void RegistrarEntradasDiretasClinicas(QHash<QString, EntradaTabela> &entradas) {
    for (const TabelaClinica &t : Tabelas)
        if (!t.despachado)
            entradas.insert(QString::fromLatin1(t.nome), [&t](TTabelasAdmin &e, const QString &modo) { Abrir(e, t, modo); });
}

}  // namespace zv
