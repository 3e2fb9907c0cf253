// Entry points of the union management tables; six of them also open one record by number,
// as other modules ask it.
#include "core/direitos.h"
#include "base/funcoestexto.h"
#include "platform/sql/ligacaograde.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "tables/abrirregistro.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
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

// Titles, legends and pick lists carry accents, so the literals are decoded as UTF-8.
QString Utf8(const char *s) { return QString::fromUtf8(s); }

// What Abrir does with the organizer button: Oculto leaves it alone, Ligado shows and enables it,
// Mostrado shows it but leaves its enabled state, and PorDireito shows it and lets a right decide.
// That right is written out in Abrir for the documents, so another table cannot use PorDireito
// unchanged.
enum class Organizador { Oculto, Ligado, Mostrado, PorDireito };

struct Memo {
    // An index from 0 to 3 into two parallel arrays in Abrir, with no range check there.
    int pagina;  // PgMemo .. PgMemo3
    const char *legenda, *campo;
};

// One row describes a whole screen, which Abrir follows from top to bottom. The name does triple
// duty: "SindicatoCipa" finds the dataset, and in lower case it is the entry's name and, when one
// record is asked, the SQL table.
struct TabelaSindicato {
    const char *nome;     // dataset member, and the name records are opened by ("" none)
    const char *registro;
    const char *direito;  // prefix of the rights of E I P A; empty: no record button
    Organizador organizador;
    const char *titulo;
    const char *folha;
    const char *texto1, *texto2;  // rich-text columns
    std::vector<Memo> memos;
    // A value of 0 or more goes to AlinharPaginas together with direita; with -1 that call is
    // skipped and direita has no effect.
    int tag;                      // share of Pg, -1 left alone
    bool direita;                 // Pg at the right
    // Pairs of slot and column for the complementary page. Slots need not be consecutive: the
    // documents use 0, 11 and 12. A slot not named here is not touched.
    std::vector<std::pair<int, const char *>> complementares;
    std::vector<const char *> listagens;
    // When false the list starts with nothing chosen, as for the legal processes. Without listings
    // the value is not read.
    bool escolherListagem;
    bool pintor;                  // DrawSindicato
    bool complementoAtivo;        // PgComplemento active after the complementary page
    // Read only when the whole table is opened. Opening a single record has its own early exit for
    // the communications.
    bool semPasso5;               // the base and the communications stop after the binding
    // The workers' table alone turns this off, and so keeps the 45 given to AlinharPaginas instead
    // of the 30% height.
    bool altura30 = true;
};

// The rows copy this list when Tabelas() first runs, so that first call must not happen while
// static objects are still being initialised, or the copies could be empty.
const std::vector<const char *> Sintetica{"Listagem Sintética", "Papel Timbrado (1 folha)"};

// Built once and kept for the life of the program, because the registered entries hold references
// to its rows.
const std::vector<TabelaSindicato> &Tabelas() {
    // Reading the documents' row: filter sheet PgSecretariaGeral, rich text from "texto" and
    // "resposta", two memo pages, Pg at 40 and not at the right, three complementary columns, two
    // listings with the first chosen, and the grid painter on.
    static const std::vector<TabelaSindicato> t{
        {"SindicatoBase", "", "sindicatobase", Organizador::Oculto, "Base de Atuação", "PgBaseAtuacao", "", "", {}, -1,
         false, {}, {}, true, false, false, true},
        {"SindicatoDocumento", "sindicatodocumento", "sindicatodocumento", Organizador::PorDireito, "Secretária Geral",
         "PgSecretariaGeral", "texto", "resposta", {{0, "Envolvidos", "envolvidos"}, {1, "Complemento", "complemento"}},
         40, false, {{0, "destinatario"}, {11, "status"}, {12, "conclusao"}}, Sintetica, true, true, false, false},
        {"SindicatoLicitacao", "sindicatolicitacao", "sindicatolicitacao", Organizador::Ligado,
         "Acompanhamento de Licitação", "PgLicitacao", "obs", "", {{0, "Endereço completo da obra", "enderecoobra"}}, -1,
         false, {{0, "edital"}, {1, "tipoobra"}, {2, "localobra"}, {11, "trabalhadores"}, {12, "prazodias"}}, Sintetica,
         true, true, false, false},
        {"SindicatoComunicacao", "sindicatocomunicacao", "sindicatocomunicacao", Organizador::Ligado, "Comunicação",
         "PgComunicacao", "parecer", "", {}, 45, true, {}, Sintetica, true, true, false, true},
        {"Trabalhador", "", "", Organizador::Oculto, "Trabalhadores Sindicalizados", "PgTrabalhador", "historico", "", {},
         45, false,
         {{0, "admissao"}, {1, "demissao"}, {2, "nascimento"}, {3, "funcao"}, {4, "salario"},
          {5, "contribuicaosindical"}, {6, "taxa"}, {7, "cargocipa"}, {8, "ctps"}, {9, "sexo"},
          {10, "foneresidencial"}, {11, "endereco"}, {12, "referencia"}, {13, "bairro"}, {14, "cidade"}, {15, "uf"},
          {16, "estado"}, {17, "cep"}, {20, "enderecocomercial"}, {21, "bairrocomercial"}, {22, "cidadecomercial"},
          {23, "complementocomercial"}, {24, "cepcomercial"}, {30, "email"}, {31, "fonecomercial"}, {32, "fax"}},
         {}, true, false, false, false, false},
        {"SindicatoCipa", "", "sindicatocipa", Organizador::Oculto, "Membros da Cipa", "PgCipa", "livre", "", {}, -1,
         false, {{0, "local"}, {1, "cargo"}, {2, "funcao"}, {11, "mandato"}, {12, "fimmandato"}}, {}, true, false,
         false, false},
        {"SindicatoViagem", "", "sindicatoviagem", Organizador::Oculto, "Controle de Combustível", "PgViagem",
         "historico", "", {}, -1, false, {{0, "origem"}, {1, "destino"}, {2, "motivo"}}, {}, true, false, false, false},
        {"SindicatoHomologacao", "", "sindicatohomologacao", Organizador::Mostrado, "Acompanhamento Homologação",
         "PgHomologacao", "observacao", "", {}, -1, false,
         {{0, "local"}, {1, "tipo"}, {2, "prazo"}, {3, "valorresalva"}, {4, "atendente"}, {5, "dataresalva"}}, {}, true,
         false, false, false},
        {"SindicatoDsst", "", "sindicatodsst", Organizador::Mostrado, "Acompanhamento de DSST", "PgDsst", "oficio",
         "texto",
         {{0, "Laudo", "conformidade"}, {1, "Solicitação", "solicitacao"}, {2, "Posição da Empresa", "posicao"},
          {3, "Parecer", "parecer"}},
         -1, false, {}, {"Listagem Sintética", "Listagem Analítico", "Papel Timbrado (1 folha)"}, true, false, false,
         false},
        {"SindicatoJuridico", "sindicatojuridico", "sindicatojuridico", Organizador::Ligado, "Acompanhamento Jurídico",
         "PgJuridico", "observacao", "", {}, -1, false, {{0, "advogado"}, {1, "situacao"}, {2, "local"}}, Sintetica,
         true, true, true, false},
        {"SindicatoBeneficio", "", "sindicatobeneficio", Organizador::Oculto, "Beneficios", "PgBeneficio", "motivo", "",
         {}, -1, false,
         {{0, "localobra"}, {11, "numerodependente"}, {12, "dependente"}, {13, "parentesco"}, {14, "nascimento"},
          {15, "telefone"}, {16, "associado"}},
         {}, true, false, false, false},
        {"SindicatoTriagem", "", "sindicatotriagem", Organizador::Mostrado, "Acompanhamento de Triagem", "PgTriagem",
         "texto", "", {}, -1, false, {{0, "local"}, {1, "atendente"}, {2, "tipo"}}, Sintetica, true, false, false,
         false},
        {"SindicatoProcesso", "sindicatoprocesso", "sindicatoprocesso", Organizador::Ligado,
         "Acompanhamento de Processo", "PgProcesso", "pauta", "", {}, -1, false, {{0, "local"}, {1, "advogado"}},
         Sintetica, false, true, true, false},
        {"SindicatoDespesa", "sindicatodespesa", "sindicatodespesa", Organizador::Ligado, "Relação de Despesas",
         "PgDespesa", "motivo", "", {}, 100, false, {{0, "localobra"}, {1, "associado"}, {2, "Valor"}}, Sintetica,
         true, true, false, false},
    };
    return t;
}

void AjustarAltura(TTabelasAdmin &e) {
    // 30% of the primary screen's height, so 900 pixels give 270. Multiplying before dividing
    // keeps the integer result from being 0.
    if (const QScreen *tela = QGuiApplication::primaryScreen()) e.Pg->setFixedHeight(tela->geometry().height() * 30 / 100);
}

// `registro` non-empty: the row of that number alone.
void Abrir(TTabelasAdmin &e, const TabelaSindicato &t, const QString &modo, const QString &registro) {
    e.Geral();
    sql::Dataset *ds = e.Dados->Consulta(Utf8(t.nome));
    // A name with no dataset ends here, with the general setup done but nothing bound.
    if (!ds) return;
    e.BtFiltro->setEnabled(true);
    MostrarFolhaFiltro(e, Utf8(t.folha));
    // Tests for an empty literal, not for null: the rows use "" where a table has no such
    // rich-text column.
    if (*t.texto1) e.DbWord1->setToolTip(Utf8(t.texto1));
    if (*t.texto2) e.DbWord2->setToolTip(Utf8(t.texto2));
    // The two arrays go in step: position n of one is the page that contains the memo at position
    // n of the other. A page added to one must be added to the other.
    QWidget *paginas[] = {e.PgMemo, e.PgMemo1, e.PgMemo2, e.PgMemo3};
    QPlainTextEdit *memos[] = {e.DbMemo, e.DBMemo1, e.DBMemo2, e.DBMemo3};
    for (const Memo &m : t.memos) PaginaMemo(e, paginas[m.pagina], memos[m.pagina], Utf8(m.legenda), Utf8(m.campo));
    if (t.tag >= 0) e.AlinharPaginas(t.direita, t.tag);
    // Filled now because the complementary page is built from these slots later, after the
    // binding.
    for (const auto &[i, campo] : t.complementares) CamposComplementares[i] = Utf8(campo);
    if (!t.listagens.empty()) {
        e.CbTipoListagem->clear();
        for (const char *l : t.listagens) e.CbTipoListagem->addItem(Utf8(l));
        e.CbTipoListagem->setCurrentIndex(t.escolherListagem ? 0 : -1);
    }
    // The workers' row has no prefix, so no right is asked and its record buttons stay as Geral
    // left them.
    if (*t.direito) e.BotoesPorDireito(Utf8(t.direito), "EIPA");
    switch (t.organizador) {
    case Organizador::Oculto: break;
    case Organizador::Ligado: e.BtParlivoOrganizer->show(); e.BtParlivoOrganizer->setEnabled(true); break;
    case Organizador::Mostrado: e.BtParlivoOrganizer->show(); break;
    case Organizador::PorDireito:
        e.BtParlivoOrganizer->show();
        e.BtParlivoOrganizer->setEnabled(VerificarDireito(Utf8("sindicatodocumentoparlivo"), false));
        break;
    }
    if (t.pintor) e.PintorGrade = Utf8("DrawSindicato");
    const QString nome = Utf8(t.nome);
    // The only table with a second grid, its programme, and with a picture given by its path. The
    // controls for adding and clearing a picture are hidden, and the path's edit box is shown in
    // their place.
    if (nome == QLatin1String("SindicatoDsst")) {
        e.Pg->setTabText(e.Pg->indexOf(e.PgQuery), Utf8("Programa"));
        sql::LigarGrade(e.DbgQuery, e.Fonte(e.Dados->SindicatoDstPrg));
        e.Pg->setTabVisible(e.Pg->indexOf(e.PgImagem), true);
        e.Pg->setTabText(e.Pg->indexOf(e.PgImagem), Utf8("Imagem"));
        e.ImFoto->hide();
        e.AdicionarImagem->hide();
        e.LimparImagem->hide();
        e.ImFotoProduto->show();
        // The path typed is the record's: its column keeps it.
        sql::BindField(e.DbNomeImagem, e.Dados->SindicatoDsst, Utf8("caminhoimagem"));
        e.DbNomeImagem->show();
    }
    const QString titulo = Utf8(t.titulo);
    const bool comunicacao = nome == QLatin1String("SindicatoComunicacao");
    // The layout that needs an active dataset, shared by both ways of opening. The order inside
    // matters: the first page is selected, the complementary page is built, and only then may a
    // table bring another page forward.
    const auto complementar = [&] {
        if (e.Pg->count() > 0) e.Pg->setCurrentIndex(0);
        // The DSST table names no complementary columns, so that page is not built for it, and it
        // ends on its first memo page instead.
        if (nome != QLatin1String("SindicatoDsst")) e.MontaPaginaComplementar();
        if (t.complementoAtivo) e.Pg->setCurrentWidget(e.PgComplemento);
        if (nome == QLatin1String("SindicatoDsst")) e.Pg->setCurrentWidget(e.PgMemo);
        if (nome == QLatin1String("SindicatoDocumento")) {
            // The secretariat's direction and kind of document, by grid position.
            auto *m = qobject_cast<sql::DatasetModel *>(e.Grid1->model());
            // The lists belong to positions in the grid, not to column names. If the columns of
            // "sindicatodocumento" change order, 6 and 2 must change with them, or the choices
            // will appear under another field.
            const std::pair<int, QStringList> listas[] = {
                {6, {Utf8("Entrada"), Utf8("Saída")}},
                {2, {Utf8("ACT-Específica"), Utf8("ACT-PLR"), Utf8("ADCT"), Utf8("Ata"), Utf8("CCT-Montagem"), Utf8("CCT-Pesada"),
                     Utf8("Oficio")}}};
            // The position is turned into a field name, which is what SetPickList wants. If the
            // grid has another kind of model, or no field at that position, the list is skipped.
            for (const auto &[coluna, itens] : listas)
                if (const sql::Field *f = m ? m->fieldAt(coluna) : nullptr) e.Grid1Editor->SetPickList(f->FieldName(), itens);
            if (e.Pg->count() > 0) e.Pg->setCurrentIndex(0);
        }
    };
    // For record 1532 of the legal table the statement is "select * from sindicatojuridico where
    // recno=" followed by the quoted number. It selects one row at most; a number that does not
    // exist gives an empty grid.
    if (!registro.isEmpty()) {
        // Opened for one record: its number compared quoted, never pasted. The row is bound
        // and its complementary page laid out before the window shows.
        ds->SetSql(QStringLiteral("select * from ") + nome.toLower() + QStringLiteral(" where recno=") +
                   ColocarAspas(registro));
        // A first pass with no title and no mode, just to bind the row so that the layout below
        // has something to work on. The call at the end of this branch repeats it with the real
        // title and mode.
        e.DefineTabela(ds, e.Fonte(ds), QString(), QString(), Utf8("max"), QString(), 0);
        // The communications have no complementary page and no fixed height, so they go straight
        // to the titled call, with an empty mode instead of the one received.
        if (comunicacao) {
            e.DefineTabela(ds, e.Fonte(ds), titulo, QString(), Utf8("max"), QString(), 0);
            return;
        }
        // Without an active dataset there are no fields to lay out, so the page is skipped but the
        // window is still defined below.
        if (ds->Active()) complementar();
        if (t.altura30) AjustarAltura(e);
        e.DefineTabela(ds, e.Fonte(ds), titulo, modo, Utf8("max"), QString(), 0);
        return;
    }
    const bool base = nome == QLatin1String("SindicatoBase");
    // The tables that can also be opened by record number ignore the caller's mode here and get an
    // empty one. The base is the one table opened without "max".
    e.DefineTabela(ds, e.Fonte(ds), titulo, *t.registro ? QString() : modo, base ? QString() : Utf8("max"), QString(), 0);
    // After a modal window has closed there is no row left to lay out.
    if (t.semPasso5 || !ds->Active()) return;
    complementar();
    if (t.altura30) AjustarAltura(e);
}

}  // namespace

// Two small lookups that need no row in the list above and go through TabGen. The contribution
// types take the caller's mode, while the contracting bodies always open in "M".
void RegistrarEntradasSindicato(QHash<QString, EntradaTabela> &entradas) {
    entradas.insert(Utf8("sindicatotipocontribuicao"), [](TTabelasAdmin &e, const QString &modo) {
        e.Geral();
        e.BotoesPorDireito(Utf8("sindicatotipocontribuicao"), "EIA");
        e.Dados->TabGen->SetSql(Utf8("select * from sindicatotipocontribuicao order by descricao"));
        e.DefineTabela(e.Dados->TabGen, e.Fonte(e.Dados->TabGen), Utf8("Tipo de contribuição"), modo, QString(),
                       Utf8("sindicatotipocontribuicao"), 0);
        e.setWindowState(Qt::WindowMaximized);
    });
    entradas.insert(Utf8("sindicatoorgao"), [](TTabelasAdmin &e, const QString &) {
        e.Geral();
        e.BotoesPorDireito(Utf8("sindicatoorgao"), "EIPA");
        e.Dados->TabGen->SetSql(Utf8("select * from sindicatoorgao order by descricao"));
        e.DefineTabela(e.Dados->TabGen, e.Fonte(e.Dados->TabGen), Utf8("Orgão contratante"), Utf8("M"), QString(),
                       Utf8("sindicatoorgao"), 0);
    });
}

void RegistrarEntradasDiretasSindicato(QHash<QString, EntradaTabela> &entradas) {
    // Every row gets an entry, including those that can be opened by number. Here the record is
    // passed empty, which makes Abrir show the whole table.
    for (const TabelaSindicato &t : Tabelas())
        entradas.insert(Utf8(t.nome).toLower(), [&t](TTabelasAdmin &e, const QString &modo) { Abrir(e, t, modo, QString()); });
}

// One record of a union table, as other modules open it: a new editor, modal.
void AbrirRegistroSindicato(const QString &tabela, const QString &registro, QWidget *origem) {
    for (const TabelaSindicato &t : Tabelas()) {
        // The second test is needed because many rows have an empty name: without it an empty
        // tabela would match the first of them and open the base.
        if (tabela != QLatin1String(t.registro) || !*t.registro) continue;
        // The parent is the caller's top-level window, not the widget that asked, so the editor
        // belongs to the whole window. With no caller it has no parent.
        auto *e = new TTabelasAdmin(origem ? origem->window() : nullptr);
        Abrir(*e, t, Utf8("M"), registro);
        // Once Abrir returns, an editor no longer on screen has done its work, or had no dataset
        // to show, and is released. deleteLater waits for the event loop, so events still pending
        // for it do no harm. One still visible is left alone.
        if (!e->isVisible()) e->deleteLater();
        return;
    }
}

void InstalarRegistrosSindicato() {
    // Only the rows with a record name are offered to other modules; the rest can be opened only
    // as whole tables.
    for (const TabelaSindicato &t : Tabelas())
        if (*t.registro) {
            // The name is copied into the closure because this string ends with the block. The row
            // itself is not kept: AbrirRegistroSindicato finds it again by name at each request,
            // and the requesting widget becomes the origin of the window.
            const QString nome = Utf8(t.registro);
            AbridoresModulos().insert(nome, [nome](const PedidoRegistro &p) {
                AbrirRegistroSindicato(nome, p.registro, p.chamador);
            });
        }
}

}  // namespace zv
