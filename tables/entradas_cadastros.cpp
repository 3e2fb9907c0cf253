// Entry points of the small lookup tables of the customer, supplier and employee registers.
#include "core/direitos.h"
#include "core/variaveis.h"
#include "platform/sql/dataset.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace zv {

namespace {

// Opens each register's lookup table in the shared editor: a method sets the button states, picks
// the query and title, and hands them to DefineTabela. Apart from two methods that skip it, each
// calls Geral first, so the button settings that follow have the last word. One-letter codes stand
// for the buttons, and two helpers turn a string of them into enabled states, either by user right
// or unconditionally. All methods but one load their query into the single dataset TabGen, so a
// new call replaces the query of the one before. The last function binds table names to these
// methods for the dispatcher.
QPushButton *BotaoDaLetra(TTabelasAdmin &e, char letra) {
    switch (letra) {
    case 'E': return e.BtExcluir;
    case 'I': return e.BtIncluir;
    case 'A': return e.BtEditar;
    case 'P': return e.BtImprimir;
    case 'F': return e.BtFiltro;
    default: return nullptr;
    }
}

// Gives the ending that turns a right's base name into the full right for one button. 'F' has no
// ending here, so the filter button can't be governed by a right through botoesPorDireito and has
// to go through botoesLigados.
const char *SufixoDireito(char letra) {
    switch (letra) {
    case 'E': return "excluir";
    case 'I': return "incluir";
    case 'A': return "alterar";
    case 'P': return "imprimir";
    default: return nullptr;
    }
}

}  // namespace

// Builds one right name per letter and sets the button to the answer, on or off. With "pais" and
// "EIA" it asks for "paisexcluir", "paisincluir" and "paisalterar". A button whose letter is
// absent keeps the state it had, and the order of the letters doesn't matter.
void TTabelasAdmin::botoesPorDireito(const QString &direito, const char *letras) {
    for (const char *l = letras; *l; ++l) {
        QPushButton *b = BotaoDaLetra(*this, *l);
        const char *sufixo = SufixoDireito(*l);
        // Both lookups must succeed: 'F' finds a button but no ending, and an unknown letter finds
        // neither, so such letters are skipped silently.
        if (b && sufixo) b->setEnabled(VerificarDireito(direito + QLatin1String(sufixo), false));
    }
}

// Turns buttons on without asking for a right. It never turns one off, so leaving a letter out is
// not a way to disable its button.
void TTabelasAdmin::botoesLigados(const char *letras) {
    for (const char *l = letras; *l; ++l)
        if (QPushButton *b = BotaoDaLetra(*this, *l)) b->setEnabled(true);
}

// The common last step of the openers. The button states and filter pages are set before this
// call, because DefineTabela takes over from here.
void TTabelasAdmin::abrirTabGen(const QString &sql, const QString &titulo, const QString &modo, const QString &chave,
                                const QString &estadoJanela) {
    // The statement goes in before DefineTabela receives the dataset, otherwise the editor would
    // be given whatever query the previous table left in TabGen.
    Dados->TabGen->SetSql(sql);
    // The window state comes before the key here, the reverse of this method's own parameter
    // order. Both are QString, so the compiler won't notice if they are swapped.
    DefineTabela(Dados->TabGen, Fonte(Dados->TabGen), titulo, modo, estadoJanela, chave, 0);
}

void TTabelasAdmin::EditarCivil() {
    Geral();
    // No right is tested for this table: delete, insert, edit and print are on for whoever opens
    // it.
    botoesLigados("EIAP");
    abrirTabGen(QStringLiteral("select * from civil order by descricao"), QStringLiteral("Tabela de Estado Civil"),
                QStringLiteral("M"), QStringLiteral("civil"));
}

void TTabelasAdmin::EditarProfissao() {
    Geral();
    botoesPorDireito(QStringLiteral("secundariaprofissao"), "EIAP");
    abrirTabGen(QStringLiteral("select * from profissao order by descricao"), QStringLiteral("Tabela de Profissões"),
                QStringLiteral("M"), QStringLiteral("profissao"));
}

void TTabelasAdmin::EditarPais(const QString &modo) {
    Geral();
    // 'P' is not in the letters, so the print button stays as Geral left it. The same holds for
    // the other tables opened with "EIA".
    botoesPorDireito(QStringLiteral("pais"), "EIA");
    abrirTabGen(QStringLiteral("select * from pais order by id_pais"), QStringLiteral("Tabela de países"), modo,
                QStringLiteral("pais"));
}

void TTabelasAdmin::EditarEstado(const QString &modo) {
    Geral();
    botoesPorDireito(QStringLiteral("estado"), "EIAP");
    abrirTabGen(QStringLiteral("select * from estado order by codigo"), QStringLiteral("Estados / Províncias"), modo,
                QStringLiteral("estado"));
}

void TTabelasAdmin::EditarCidade() {
    Geral();
    botoesLigados("EIAF");
    // The city page is shown by the widget's own setVisible, not through a tab of PgFiltro as in
    // EditarCep.
    PgCidade->setVisible(true);
    abrirTabGen(QStringLiteral("select * from cidade order by cidade"), QStringLiteral("Tabela de cidades"),
                QStringLiteral("M"), QStringLiteral("cidade"));
}

void TTabelasAdmin::EditarBairro() {
    Geral();
    botoesPorDireito(QStringLiteral("bairro"), "EIA");
    abrirTabGen(QStringLiteral("select * from bairro order by bairro"), QStringLiteral("Tabela de bairro"),
                QStringLiteral("M"), QStringLiteral("bairro"));
}

void TTabelasAdmin::EditarLogradouro() {
    Geral();
    botoesPorDireito(QStringLiteral("logradouro"), "EIA");
    abrirTabGen(QStringLiteral("select * from logradouro order by logradouro"), QStringLiteral("Tabela de ogradouro"),
                QStringLiteral("M"), QStringLiteral("logradouro"));
}

void TTabelasAdmin::EditarCep(const QString &modo) {
    Geral();
    botoesPorDireito(QStringLiteral("cep"), "EIA");
    // The filter needs this separate call because SufixoDireito has no ending for 'F'; adding the
    // letter to the string above would have no effect.
    botoesLigados("F");
    PgFiltro->setTabVisible(PgFiltro->indexOf(PgCep), true);
    // The table is large: the rest is reached through the filter.
    abrirTabGen(QStringLiteral("select * from cep order by cep limit 0,100"),
                QStringLiteral("CEP - Mostrado apenas os 100 primeiros"), modo, QStringLiteral("cep"));
}

void TTabelasAdmin::EditarFeriado(const QString &modo) {
    Geral();
    // Holidays change everyone's calendar: only a supervisor edits them.
    const bool supervisor = TipoUsuarioAtual == QLatin1String("SUPERVISOR");
    for (QPushButton *b : {BtExcluir, BtIncluir, BtEditar}) b->setEnabled(supervisor);
    abrirTabGen(QStringLiteral("select * from feriado order by dataferiado"), QStringLiteral("Tabela de Feríados"), modo,
                QStringLiteral("feriado"));
}

void TTabelasAdmin::EditarSituacao() {
    Geral();
    botoesPorDireito(QStringLiteral("situacaosecundaria"), "EIA");
    abrirTabGen(QStringLiteral("select * from situacao order by situacao"), QStringLiteral("Tabela de Situação"),
                QStringLiteral("M"), QStringLiteral("situacao"));
}

void TTabelasAdmin::EditarTipoCli(const QString &modo) {
    Geral();
    botoesPorDireito(QStringLiteral("tipocli"), "EIA");
    abrirTabGen(QStringLiteral("select * from tipocli order by tipo"), QStringLiteral("Tipo de Cliente"), modo,
                QStringLiteral("tipocli"));
}

void TTabelasAdmin::EditarAtividad() {
    Geral();
    // These rights carry the action in the middle of the name, as in "cliente" + "excluir" +
    // "atividadetipocli". botoesPorDireito can only append the action at the end, so the four
    // buttons are set one by one.
    BtExcluir->setEnabled(VerificarDireito(QStringLiteral("clienteexcluiratividadetipocli"), false));
    BtIncluir->setEnabled(VerificarDireito(QStringLiteral("clienteincluiratividadetipocli"), false));
    BtImprimir->setEnabled(VerificarDireito(QStringLiteral("clienteimprimiratividadetipocli"), false));
    BtEditar->setEnabled(VerificarDireito(QStringLiteral("clientealteraratividadetipocli"), false));
    abrirTabGen(QStringLiteral("select * from atividad order by atividade"),
                QStringLiteral("Atividade de Cliente e Fornecedor"), QStringLiteral("M"), QStringLiteral("atividad"));
}

void TTabelasAdmin::EditarIndica(const QString &modo) {
    Geral();
    botoesPorDireito(QStringLiteral("indicacao"), "EIAP");
    // Passes a window state, "max", where the other openers leave that argument at its default.
    // The table and its key are "indica", although the dispatcher knows this entry as "indicacao".
    abrirTabGen(QStringLiteral("select * from indica order by indicacao"), QStringLiteral("Quem está Indicando"), modo,
                QStringLiteral("indica"), QStringLiteral("max"));
}

void TTabelasAdmin::EditarCiente() {
    Geral();
    botoesPorDireito(QStringLiteral("origemindicacao"), "EIA");
    abrirTabGen(QStringLiteral("select * from ciente order by descricao"), QStringLiteral("Mídia de indicação"),
                QStringLiteral("M"), QStringLiteral("ciente"));
}

void TTabelasAdmin::EditarTipoSer(const QString &modo) {
    Geral();
    botoesPorDireito(QStringLiteral("tiposervico"), "EIAP");
    abrirTabGen(QStringLiteral("select * from tiposer order by descricao"), QStringLiteral("Tabela de Situação"), modo,
                QStringLiteral("tiposer"));
}

void TTabelasAdmin::EditarExtra1() {
    Geral();
    botoesLigados("EIAF");
    // The tab's index is looked up from the page itself, so reordering the pages of PgFiltro
    // doesn't break the two calls below.
    const int aba = PgFiltro->indexOf(PgExtra1);
    PgFiltro->setTabVisible(aba, true);
    // The caption comes from NomeExtra1 at run time. The tab, the label's tooltip and the window
    // title all use it, while the table and its key stay "extra1".
    PgFiltro->setTabText(aba, NomeExtra1);
    LbExtra1->setToolTip(NomeExtra1);
    abrirTabGen(QStringLiteral("select * from extra1 order by descricao"), QStringLiteral("Tabela de ") + NomeExtra1,
                QStringLiteral("M"), QStringLiteral("extra1"));
}

void TTabelasAdmin::EditarExtra2() {
    Geral();
    botoesLigados("EIA");
    // Here the variable name reaches the title alone, since this table shows no filter page.
    abrirTabGen(QStringLiteral("select * from extra2 order by descricao"), QStringLiteral("Tabela de ") + NomeExtra2,
                QStringLiteral("M"), QStringLiteral("extra2"));
}

void TTabelasAdmin::EditarExtra3() {
    Geral();
    botoesLigados("EIA");
    abrirTabGen(QStringLiteral("select * from extra3 order by descricao"), QStringLiteral("Tabela de ") + NomeExtra3,
                QStringLiteral("M"), QStringLiteral("extra3"));
}

// These two keep the state a new editor has (no Geral): the dispatcher creates one per call.
void TTabelasAdmin::EditarOrgaoExpedidor() {
    botoesPorDireito(QStringLiteral("virelorgao"), "IAE");
    // Neither button is named in the letters above, so without this loop both would keep the state
    // of a new editor.
    for (QPushButton *b : {BtImprimir, BtFiltro}) b->setEnabled(false);
    Pg->hide();
    BtParlivoOrganizer->hide();
    BtLimpar->hide();
    // Columns are listed explicitly, recno first, and the key passed is empty, unlike the tables
    // opened with "select *" and their own name as key.
    abrirTabGen(QStringLiteral("select recno,descricao,sigla FROM orgaoexpedidor"), QStringLiteral("Orgão Expedidor"),
                QStringLiteral("M"), QString());
}

void TTabelasAdmin::Editardocumento() {
    botoesPorDireito(QStringLiteral("vireldocumento"), "IAE");
    // BtLimpar is disabled here but not hidden, whereas EditarOrgaoExpedidor hides it.
    for (QPushButton *b : {BtImprimir, BtFiltro, BtLimpar}) b->setEnabled(false);
    Pg->hide();
    BtParlivoOrganizer->hide();
    abrirTabGen(QStringLiteral("select recno,descricao,codigo FROM documentoidentificacao"),
                QStringLiteral("Documento Comprador"), QStringLiteral("M"), QString());
}

void TTabelasAdmin::EditarTransportadora() {
    Geral();
    botoesLigados("EIA");
    // The mode is an empty string here, not the "M" that the other openers without a mode
    // parameter pass.
    abrirTabGen(QStringLiteral("select * from transpor order by nome"), QStringLiteral("Tabela de Transportadora"),
                QString(), QStringLiteral("transpor"));
}

void TTabelasAdmin::EditarDescConvenio(const QString &modo) {
    Geral();
    botoesPorDireito(QStringLiteral("conveniodesconto"), "EIA");
    // Goes straight to DefineTabela because this table has its own dataset. No SetSql is called
    // here, so the query is the one DescConvenio already holds. Window state and key are both
    // empty.
    DefineTabela(Dados->DescConvenio, Fonte(Dados->DescConvenio), QStringLiteral("Desconto por convênio"), modo,
                 QString(), QString(), 0);
}

// By table name, as the dispatcher opens them.
void RegistrarEntradasCadastros(QHash<QString, EntradaTabela> &entradas) {
    using E = TTabelasAdmin;
    // Each row fills exactly one of the two method pointers, according to whether the opener takes
    // a mode. A row with both null would make the lambda below call through a null pointer.
    const struct {
        const char *nome;
        void (E::*comModo)(const QString &);
        void (E::*semModo)();
    } lista[] = {
        {"civil", nullptr, &E::EditarCivil},
        {"profissao", nullptr, &E::EditarProfissao},
        {"pais", &E::EditarPais, nullptr},
        {"estado", &E::EditarEstado, nullptr},
        {"cidade", nullptr, &E::EditarCidade},
        {"bairro", nullptr, &E::EditarBairro},
        {"logradouro", nullptr, &E::EditarLogradouro},
        {"cep", &E::EditarCep, nullptr},
        {"situacao", nullptr, &E::EditarSituacao},
        {"tipocli", &E::EditarTipoCli, nullptr},
        {"atividad", nullptr, &E::EditarAtividad},
        {"indicacao", &E::EditarIndica, nullptr},
        {"origemindicacao", nullptr, &E::EditarCiente},
        {"tiposer", &E::EditarTipoSer, nullptr},
        {"extra1", nullptr, &E::EditarExtra1},
        {"extra2", nullptr, &E::EditarExtra2},
        {"extra3", nullptr, &E::EditarExtra3},
        {"orgaoexpedidor", nullptr, &E::EditarOrgaoExpedidor},
        {"documentoidentificacao", nullptr, &E::Editardocumento},
        {"descconvenio", &E::EditarDescConvenio, nullptr},
    };
    for (const auto &l : lista) {
        const auto comModo = l.comModo;
        const auto semModo = l.semModo;
        // The pointers are copied into the lambda because lista is a local array that is gone when
        // this function returns, while the entries live on in the hash. Inserting a name that is
        // already present replaces the earlier entry.
        entradas.insert(QString::fromLatin1(l.nome), [comModo, semModo](E &e, const QString &modo) {
            if (comModo) (e.*comModo)(modo);
            else (e.*semModo)();
        });
    }
}

}  // namespace zv
