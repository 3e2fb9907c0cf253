// The checks of the editor's rows before they are written, and the rules of the finance,
// account and general lookup tables.
#include "tables/regrasgravar.h"

#include "core/direitos.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/buscaexata.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "tables/montatabela.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QTableView>

#include <array>
#include <vector>

namespace zv {

namespace {


}  // namespace

// The dataset is held by reference, so it must outlive this object. The grid may be null: the
// rules still run, and the steps that select a cell or set the focus do nothing.
Checagem::Checagem(sql::Dataset &ds, QTableView *grade) : m_ds(ds), m_grade(grade) {}

// A column the dataset lacks reads as empty text, exactly like a blank one. So NaoVazio refuses a
// row whose dataset has no such column, while Existe lets it pass.
QString Checagem::Texto(const QString &coluna) const {
    const sql::Field *f = m_ds.FindField(coluna);
    return f ? f->AsString() : QString();
}

// Completes or reshapes a column's value on behalf of a rule. It can end in a refusal instead of a
// write, so a caller must not count on the lines after it being reached.
void Checagem::Escrever(const QString &coluna, const QString &valor) {
    sql::Field *f = m_ds.FindField(coluna);
    // A missing column is ignored, and a text already in its final form is left alone, so it does
    // not reach the refusal below either.
    if (!f || f->AsString() == valor) return;
    // A form a rule writes (capitals, the first letter of each name) that would also drop
    // characters the user typed refuses the text instead: what is stored is what was typed.
    const QString atual = f->AsString();
    // Both texts are compared without the removed characters, extra spaces and case. Equality
    // means the new value is the typed text in another form; a value that differs beyond that,
    // such as a normalised number, is written normally.
    const auto semEles = [](const QString &t) { return RemoverCaracteresSql(t).simplified().toLower(); };
    // An empty value is exempt, so a rule can still clear a column whatever it holds. Recusar does
    // not return, so a refused text stays in the field as typed.
    if (RemoverCaracteresSql(atual) != atual && !valor.isEmpty() && semEles(valor) == semEles(atual))
        Recusar(coluna, RecusaCaracteresSql(f->DisplayLabel()));
    f->SetAsString(valor);
}

bool Checagem::Novo() const { return m_ds.State() == sql::DatasetState::Insert; }

// Moves the grid's current cell to the column within the row being edited. Without a grid, with a
// model of another kind, or with an empty or unknown column name, the current cell stays where it
// is.
void Checagem::selecionar(const QString &coluna) {
    auto *m = m_grade ? qobject_cast<sql::DatasetModel *>(m_grade->model()) : nullptr;
    const int c = m && !coluna.isEmpty() ? m->columnOf(coluna) : -1;
    // The row is -1 when the grid has no current cell; qMax turns that into row 0.
    if (c >= 0) m_grade->setCurrentIndex(m->index(qMax(0, m_grade->currentIndex().row()), c));
}

// Every failed check ends here. It does not return to its caller, which is why the checks can be
// written as plain sequences: a step runs only if the ones before it passed.
void Checagem::Recusar(const QString &coluna, const QString &texto, const QString &tipo, Selecao selecao,
                       const QString &titulo) {
    if (selecao == Selecao::Antes) selecionar(coluna);
    if (selecao == Selecao::Depois) {
        // The grid is not handed to the message here, because with it the message would cancel the
        // save itself and the selection and focus below would not happen.
        MostrarMensagem(ApelidoUsuario + texto, titulo, tipo, Cor::Vermelho);
        selecionar(coluna);
        if (m_grade) m_grade->setFocus();
        // Ends the refusal here; going on would show the same message a second time.
        Abortar();
    }
    // With the grid to focus the message cancels the save.
    MostrarMensagem(ApelidoUsuario + texto, titulo, tipo, Cor::Vermelho, m_grade);
    // Covers the case where the message returns, as it may without a grid, and so keeps the
    // promise of the declaration that this method does not return.
    Abortar();
}

// Unlike Recusar, the message gets no grid, since passing one would cancel the save. The method
// returns and the remaining checks still run.
void Checagem::Avisar(const QString &coluna, const QString &texto, const QString &tipo) {
    selecionar(coluna);
    MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Atenção"), tipo, Cor::Vermelho);
}

// No column is selected, because the failure lies in the query and not in anything typed in the
// row. It does not return, so callers may use the lookup's result right after it.
void Checagem::falhaConsulta(const QString &tabela) {
    // A check that could not look its table up does not let the row through.
    Recusar(QString(), QStringLiteral(", não foi possível consultar a tabela ") + tabela +
                           QStringLiteral(", o registro não foi gravado !!!"),
            QStringLiteral("ERRO"), Selecao::Nenhuma);
}

// Gives a subject to texts that start directly with the verb. For a column titled "Setor", ", não
// pode ficar em branco" becomes ", Setor não pode ficar em branco"; a text such as ", descrição
// não pode ficar em branco" already has one and comes back unchanged.
QString Checagem::comCampo(const QString &coluna, const QString &texto) const {
    // A text without its subject would read as if the user could not be blank.
    QString resto = texto;
    while (resto.startsWith(QLatin1Char(',')) || resto.startsWith(QLatin1Char(' '))) resto.remove(0, 1);
    // The test runs on the text without its leading commas and spaces, so it works for both ", não
    // pode" and " não pode". It is case-sensitive.
    if (!resto.startsWith(QStringLiteral("não pode"))) return texto;
    QString titulo;
    auto *m = m_grade ? qobject_cast<sql::DatasetModel *>(m_grade->model()) : nullptr;
    // The grid's header is tried first, as it is the title the user has on screen. Without a grid
    // or without that column in it, the index is -1 and the title stays empty.
    if (const int c = m ? m->columnOf(coluna) : -1; c >= 0)
        titulo = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // Second choice for the title: the field's own label, used when the header gave nothing but
    // blanks.
    if (titulo.trimmed().isEmpty())
        if (const sql::Field *f = m_ds.FindField(coluna)) titulo = f->DisplayLabel();
    // A header may be broken over several lines; simplified() joins it with single spaces so that
    // it reads as part of the sentence. If no title was found at all, the original text is used.
    titulo = titulo.simplified();
    return titulo.isEmpty() ? texto : QStringLiteral(", ") + titulo + QLatin1Char(' ') + resto;
}

// Tests the text as typed, so a value made only of spaces counts as filled. NaoBranco is the
// stricter form, testing the text after Aparar.
void Checagem::NaoVazio(const QString &coluna, const QString &texto, const QString &tipo, Selecao selecao) {
    if (Vazio(coluna)) Recusar(coluna, comCampo(coluna, texto), tipo, selecao);
}

void Checagem::NaoBranco(const QString &coluna, const QString &texto, const QString &tipo, Selecao selecao) {
    if (Aparar(Texto(coluna)).isEmpty()) Recusar(coluna, comCampo(coluna, texto), tipo, selecao);
}

// An empty value passes, so a required column needs NaoVazio or NaoBranco as well.
void Checagem::SemApostrofo(const QString &coluna, const QString &texto, const QString &tipo, Selecao selecao) {
    if (Texto(coluna).contains(QLatin1Char('\''))) Recusar(coluna, texto, tipo, selecao);
}

bool Checagem::OcorreEm(const QString &valor, const QString &lista) {
    // The first test is needed because QString::contains is true for an empty string. The match is
    // case-sensitive and follows the list's order: in "RDA", "R" and "RD" occur, "RA" and "r" do
    // not.
    return !valor.isEmpty() && lista.contains(valor);
}

// With vazioPassa false an empty value is refused, since OcorreEm is false for it. A blank typed
// as one space is a value of its own and passes only where the list contains a space, as in " SN".
void Checagem::Ocorre(const QString &coluna, const QString &lista, bool vazioPassa, const QString &texto,
                      const QString &tipo) {
    const QString v = Texto(coluna);
    if (vazioPassa && v.isEmpty()) return;
    if (!OcorreEm(v, lista)) Recusar(coluna, texto, tipo);
}

// Looks the value up on the shared connection. Because an empty value passes, a mandatory
// reference needs NaoVazio before this check, as in RegrasPrisec.
void Checagem::Existe(const QString &coluna, const QString &tabela, const QString &colunaTabela, const QString &texto,
                      const QString &tipo, Selecao selecao) {
    const QString v = Texto(coluna);
    if (v.isEmpty()) return;
    // The search needs somewhere to put the row it finds; its contents are not used, only whether
    // a row was found.
    std::array<QString, 16> achado;
    const ResultadoBusca r = BuscaExata(achado, tabela, Rede(), {colunaTabela}, {v}, colunaTabela);
    // A failed search is told apart from one that found nothing, so that a database error is not
    // reported to the user as an unregistered value.
    if (r == ResultadoBusca::Erro) falhaConsulta(tabela);
    if (r == ResultadoBusca::Nenhuma) Recusar(coluna, texto, tipo, selecao);
}

void Checagem::EmpresaVisivel(const QString &coluna, const QString &texto, Selecao selecao) {
    const QString v = Texto(coluna);
    if (v.isEmpty()) return;
    std::array<QString, 16> achado;
    // Here the connection is chosen between the temporary and the shared one, while Existe goes
    // straight to Rede(). It is null when ZvDb does not exist yet.
    ConexaoBanco *c = ZvDb ? EscolheConexao(&ZvDb->Tmp, &ZvDb->Rede) : nullptr;
    const ResultadoBusca r =
        BuscaExata(achado, TabelaTempEmpresaV, c, {QStringLiteral("descricao")}, {v}, QStringLiteral("descricao"));
    if (r == ResultadoBusca::Erro) falhaConsulta(TabelaTempEmpresaV);
    if (r == ResultadoBusca::Nenhuma) Recusar(coluna, texto, QStringLiteral("OK"), selecao);
}

// Counts the other rows holding the same values. For descricao and empresa on a row with recno 12,
// the command is "select count(*) from formapag where descricao=? and empresa=? and recno<>?".
bool Checagem::Duplicado(const QString &tabela, const QStringList &colunas) {
    // Values bound, compared by equality: a "%" in a name is just a character.
    QString sql = QStringLiteral("select count(*) from ") + tabela + QStringLiteral(" where ");
    // Table and column names are joined into the command as text, since names cannot be bound.
    // They must come from the code, not from what a user types.
    for (const QString &c : colunas) sql += c + QStringLiteral("=? and ");
    const QString recno = Texto(QStringLiteral("recno"));
    // A row already stored must not count itself, or saving it unchanged would be refused. A new
    // row has no recno yet, and "1=1" then completes the trailing "and".
    sql += recno.isEmpty() ? QStringLiteral("1=1") : QStringLiteral("recno<>?");
    ConexaoBanco *c = Rede();
    if (!c || !c->Conectar()) falhaConsulta(tabela);
    QSqlQuery q(c->BancoSql());
    q.prepare(sql);
    // The binding order must follow the placeholders: the key columns in list order, then recno,
    // which is bound only when its placeholder was added.
    for (const QString &coluna : colunas) q.addBindValue(Texto(coluna));
    if (!recno.isEmpty()) q.addBindValue(recno.toLongLong());
    // An error in prepare also surfaces here, because exec then fails. The save is refused, as an
    // unanswered question must not count as "no duplicate".
    if (!q.exec() || !q.next()) falhaConsulta(tabela);
    return q.value(0).toLongLong() > 0;
}

void Checagem::SemDuplicado(const QString &tabela, const QStringList &colunas, const QString &colunaRecusada,
                            const QString &texto, const QString &tipo, Selecao selecao) {
    if (Duplicado(tabela, colunas)) Recusar(colunaRecusada, texto, tipo, selecao);
}

namespace {

// The space between the letters is part of the list: "S", "N" and a single space pass, while "SN"
// is refused because the two letters are not next to each other.
const QString SN = QStringLiteral("S N");

void RegrasFormaPag(Checagem &c) {
    c.Existe(QStringLiteral("Empresa"), QStringLiteral("empresa"), QStringLiteral("descricao"),
             QStringLiteral(", empresa não cadastrada, verifique !!!"));
    c.SemApostrofo(QStringLiteral("Descricao"), QStringLiteral(" não é permitido Apóstrofo !!!"));
    // The text is put in lower case because the list is, so "Repique" is caught like "repique". An
    // empty description does not match and goes on to the next check, which has its own text for
    // it.
    if (Checagem::OcorreEm(c.Texto(QStringLiteral("Descricao")).toLower(), QStringLiteral("repique,contra vale")))
        c.Recusar(QStringLiteral("Descricao"), QStringLiteral(", esta forma de pagamento é uma palavra reservada e não "
                                                              "pode ser utilizada !!!"));
    c.NaoVazio(QStringLiteral("Descricao"), QStringLiteral(", descrição não pode ficar em branco !!!"));
    if (c.Duplicado(QStringLiteral("formapag"), {QStringLiteral("descricao"), QStringLiteral("empresa")})) {
        // The repeated description is cleared before the message, so the row stays pending with
        // that column empty. This is why Duplicado is called directly: SemDuplicado would refuse
        // before anything could be written.
        c.Escrever(QStringLiteral("descricao"), QString());
        c.Recusar(QStringLiteral("descricao"), QStringLiteral(", já existe uma forma de pagamento para a empresa "
                                                              "definida verifique !!!"),
                  QStringLiteral("ERRO"));
    }
    c.Ocorre(QStringLiteral("AvistaouParcelado"), QStringLiteral(" AP"), true,
             QStringLiteral(" só pode ser (A=avista ou P=prazo) Verifique !!!"));
    c.Existe(QStringLiteral("ClienteConta"), QStringLiteral("conta"), QStringLiteral("clienteconta"),
             QStringLiteral(", Conta corrente não existe. Verifique !!!"));
    c.Ocorre(QStringLiteral("Avista"), QStringLiteral(" SN"), true,
             QStringLiteral(", deve ser Preenchido com (S=Sim ou N=Não) !!! para definir quais os preços que podem "
                            "ser praticados com a forma de pagamento Correspondente !!!"));
    const QString simNao = QStringLiteral(", deve ser preenchido com (S=Sim ou N=Não) !!! ");
    c.Ocorre(QStringLiteral("Ativo"), SN, true, simNao);
    // These two columns only warn: a value outside the list shows the message and the save goes
    // on, unlike the other yes/no columns of this table.
    for (const char *aviso : {"UsarVenda", "debitarlimitecreditocliente"}) {
        const QString v = c.Texto(QString::fromLatin1(aviso));
        if (!v.isEmpty() && !Checagem::OcorreEm(v, SN)) c.Avisar(QString::fromLatin1(aviso), simNao);
    }
    c.Ocorre(QStringLiteral("UsarBoleto"), SN, true, simNao);
    for (const char *coluna : {"Promocao", "Revenda", "PromocaoRevenda"})
        c.Ocorre(QString::fromLatin1(coluna), SN, true,
                 QStringLiteral(", deve ser preenchido com (S=Sim ou N=Não)!!! para definir quais os preços que podem "
                                "ser praticados com a forma de pagamento correspondente !!!"));
}

void RegrasConta(Checagem &c) {
    const QString empresa = Aparar(c.Texto(QStringLiteral("Empresa")));
    // Done before the lookup, so that the name searched for is the one that will be stored. An
    // empty name skips the formatting and then passes Existe.
    c.Escrever(QStringLiteral("Empresa"), empresa.isEmpty() ? empresa : FormatarPrimeiraMaiuscula(empresa));
    c.Existe(QStringLiteral("Empresa"), QStringLiteral("empresa"), QStringLiteral("descricao"),
             QStringLiteral(", empresa não cadastrada, verifique !!!"));
    c.SemApostrofo(QStringLiteral("ClienteConta"), QStringLiteral(", não é permitido apóstrofo no nome da Conta !!!"));
    c.Ocorre(QStringLiteral("Ativa"), QStringLiteral("SN "), true,
             QStringLiteral(" ativa só pode ser preenchido com (S ou N) !!!"));
    c.Ocorre(QStringLiteral("AtivaVendas"), QStringLiteral("SN "), true,
             QStringLiteral(" ativa vendas só pode ser preenchido com (S ou N) !!!"));
    // Recusar is called directly because this refusal has its own caption, which Ocorre cannot
    // pass on. An empty type is refused; a single space passes, being the last character of the
    // list.
    if (!Checagem::OcorreEm(c.Texto(QStringLiteral("Tipo")), QStringLiteral("ICS ")))
        c.Recusar(QStringLiteral("Tipo"),
                  QStringLiteral(", use Tipo (C = conta comum , I = investimentos S = sigilosa !!!"),
                  QStringLiteral("OK"), Selecao::Antes, QStringLiteral("Informátivo"));
    c.Ocorre(QStringLiteral("TipoInscricao"), QStringLiteral("FJ"), true,
             QStringLiteral(", use tipo de inscrição só pode ser (J=Juridica ou F=Física)."));
    c.Existe(QStringLiteral("NomeBanco"), QStringLiteral("banco"), QStringLiteral("descricao"),
             QStringLiteral(", Nome do Banco não Cadastrado, Verifique na Tabela de Bancos."));
    // The new id is confirmed under the numbering lock when the row is written.
}

// Neither refusal moves the current cell, so the grid stays on the cell the user was in.
void RegrasBanco(Checagem &c) {
    c.SemApostrofo(QStringLiteral("descricao"), QStringLiteral(", não é permitido apóstrofo no nome do banco !!!"));
    c.NaoVazio(QStringLiteral("descricao"), QStringLiteral(", nome do banco não pode ficar em branco, Verifique !!!"),
               QStringLiteral("OK"), Selecao::Nenhuma);
}

const QString JaExisteDescricao =
    QStringLiteral(", já existe essa descrição cadastrada, impossível duplicar, Verifique !!!");

// The largest id of the column + 1, when the row has none.
void ProximoIdSeVazio(Checagem &c, const QString &tabela, const QString &coluna) {
    // An id already present is kept, so editing a row does not renumber it. With 41 as the largest
    // id, a row without one gets "42".
    if (c.Vazio(coluna))
        c.Escrever(coluna, QString::number(ObterUltimoId(tabela, QStringLiteral("rede"), coluna) + 1));
}

void RegrasCcustos(Checagem &c) {
    c.SemApostrofo(QStringLiteral("descricao"), QStringLiteral(", não é permitido apóstrofo no nome do master !!!"));
    // An empty type is refused here, as vazioPassa is false: the user has to choose one of the
    // three.
    c.Ocorre(QStringLiteral("tipox"), QStringLiteral("RDA"), false,
             QStringLiteral(", o tipo só pode ser R=Receita D=Despesa ou A=Ambos, Verifique !!!"));
    c.Ocorre(QStringLiteral("Ativo"), QStringLiteral(" SN"), false,
             QStringLiteral(", ativo só pode ser (S=sim) ou (N=não) , Verifique !!!"));
    c.EmpresaVisivel(QStringLiteral("empresa"), QStringLiteral(", empresa não cadastrada !!!"));
    c.SemDuplicado(QStringLiteral("ccustos"), {QStringLiteral("descricao"), QStringLiteral("empresa")},
                   QStringLiteral("descricao"), JaExisteDescricao);
    // Both completions come after the checks, so a row refused above keeps its description as
    // typed and no id is looked up for it.
    c.Escrever(QStringLiteral("descricao"), FormatarPrimeiraMaiuscula(c.Texto(QStringLiteral("descricao"))));
    ProximoIdSeVazio(c, QStringLiteral("ccustos"), QStringLiteral("id_PlanoConta"));
}

void RegrasMaster(Checagem &c) {
    c.SemApostrofo(QStringLiteral("descricao"), QStringLiteral(", não é permitido apóstrofo no nome do master !!!"),
                   QStringLiteral("OK"), Selecao::Nenhuma);
    c.NaoVazio(QStringLiteral("descricao"), QStringLiteral(", não pode ficar em branco, Verifique !!!"),
               QStringLiteral("OK"), Selecao::Nenhuma);
    // The refused column is empty, matching Selecao::Nenhuma: only the message is shown.
    c.SemDuplicado(QStringLiteral("master"), {QStringLiteral("descricao")}, QString(), JaExisteDescricao,
                   QStringLiteral("OK"), Selecao::Nenhuma);
    c.Escrever(QStringLiteral("descricao"), FormatarPrimeiraMaiuscula(c.Texto(QStringLiteral("descricao"))));
}

// Selecao::Depois, used by several of these checks, puts the focus back in the grid on the refused
// column after the message closes, ready for retyping.
void RegrasCcustop(Checagem &c) {
    c.Existe(QStringLiteral("empresa"), QStringLiteral("empresa"), QStringLiteral("descricao"),
             QStringLiteral(", empresa não cadastrada, verifique !!!"), QStringLiteral("OK"), Selecao::Depois);
    c.NaoVazio(QStringLiteral("descricao"), QStringLiteral(", não pode ficar em branco !!!"), QStringLiteral("OK"),
               Selecao::Depois);
    c.SemDuplicado(QStringLiteral("ccustop"), {QStringLiteral("descricao"), QStringLiteral("empresa")},
                   QStringLiteral("descricao"),
                   QStringLiteral(", já existe um centro de resultado com essa descrição, verifique !!!"));
    c.SemApostrofo(QStringLiteral("descricao"),
                   QStringLiteral(", não é permitido apóstrofo no nome do centro de resultado !!!"),
                   QStringLiteral("OK"), Selecao::Depois);
    c.Ocorre(QStringLiteral("tipox"), QStringLiteral("RDA"), false,
             QStringLiteral(", o tipo só pode ser (R=Receita D=Despesa ou A=Ambos)!!!"));
    // An empty master passes, so a row may be saved without one.
    c.Existe(QStringLiteral("master"), QStringLiteral("master"), QStringLiteral("descricao"),
             QStringLiteral(", master não encontrado, verifique !!!"));
    c.Ocorre(QStringLiteral("ativo"), QStringLiteral(" SN"), false,
             QStringLiteral(", ativo só pode ser (S=sim) ou (N=não) !!!"));
    ProximoIdSeVazio(c, QStringLiteral("ccustop"), QStringLiteral("id_centroresultado"));
}

void RegrasRateio(Checagem &c) {
    const sql::Field *empresa = c.Dataset().FindField(QStringLiteral("empresa"));
    // The company is demanded only where its column can be seen; otherwise the user would be
    // refused for a blank that cannot be filled in on screen.
    if (empresa && empresa->Visible()) {
        c.NaoVazio(QStringLiteral("empresa"), QStringLiteral(", Empresa não pode Ficar em Branco, Verifique !!!"),
                   QStringLiteral("OK"), Selecao::Depois);
        c.EmpresaVisivel(QStringLiteral("empresa"), QStringLiteral(", Empresa não Cadastrado, Verifique !!!"),
                         Selecao::Depois);
    }
    // One entry per mandatory reference: the column, the table it is looked up in, the text for a
    // blank and the text for a value not found. The order of the entries is the order of the
    // checks.
    const struct {
        const char *coluna, *tabela, *branco, *ausente;
    } passos[] = {
        {"secundario", "ccustos", ", Centro de Resultado não pode Ficar em Branco, Verifique !!!",
         ", Centro de Resultado não Cadastrado, Verifique !!!"},
        {"principalratiar", "ccustop", ", centro de resultado não pode ficar em branco, berifique !!!",
         ", centro de resultado não cadastrado, verifique !!!"},
        {"secundarioratiar", "ccustos", ", plano de contas não pode ficar em branco, verifique !!!",
         ", plano de contas não cadastrado, verifique !!!"},
    };
    for (const auto &p : passos) {
        const QString coluna = QString::fromLatin1(p.coluna);
        const Selecao selecao = coluna == QLatin1String("secundario") ? Selecao::Depois : Selecao::Antes;
        // The blank test has to come first, because Existe accepts an empty value. The texts hold
        // accents and are therefore read as UTF-8, while the plain column and table names can be
        // read as Latin-1.
        c.NaoVazio(coluna, QString::fromUtf8(p.branco), QStringLiteral("OK"), selecao);
        c.Existe(coluna, QString::fromLatin1(p.tabela), QStringLiteral("Descricao"), QString::fromUtf8(p.ausente),
                 QStringLiteral("OK"), selecao);
    }
}

void RegrasPrisec(Checagem &c) {
    c.NaoVazio(QStringLiteral("secundario"), QStringLiteral(", não pode ficar em branco !!!"));
    // The message quotes the value searched for: "Luz" gives "plano de contas [Luz] não
    // encontrado". The blank test above guarantees the brackets are not empty.
    c.Existe(QStringLiteral("secundario"), QStringLiteral("ccustos"), QStringLiteral("descricao"),
             QStringLiteral(", plano de contas [") + c.Texto(QStringLiteral("secundario")) +
                 QStringLiteral("] não encontrado !!!"));
}

void RegrasCidade(Checagem &c) {
    c.NaoVazio(QStringLiteral("Cidade"), QStringLiteral(", o nome da cidade não pode ficar em branco."));
    c.SemDuplicado(QStringLiteral("cidade"), {QStringLiteral("cidade")}, QStringLiteral("Cidade"),
                   QStringLiteral(", já existe uma cidade com esse nome, verifique !!!"));
    if (!c.Vazio(QStringLiteral("CidadeCodigo"))) {
        // Stored as a whole number: "0034" is 34, a text that is no number 0.
        bool ok = false;
        // The conversion is decimal and also fails for a number too large for 64 bits, which is
        // then stored as 0 like any other text that is no number.
        const qlonglong codigo = c.Texto(QStringLiteral("CidadeCodigo")).trimmed().toLongLong(&ok);
        // Written before the duplicate check, which reads the field again: "0034" becomes "34" and
        // so collides with a city already stored under 34.
        c.Escrever(QStringLiteral("CidadeCodigo"), QString::number(ok ? codigo : 0));
        c.SemDuplicado(QStringLiteral("cidade"), {QStringLiteral("cidadecodigo")}, QStringLiteral("CidadeCodigo"),
                       QStringLiteral(", já existe uma cidade com esse código, verifique !!!"));
    } else if (VerificarConfigRede(QStringLiteral("cidadeobridacodigo"))) {
        // Reached only for a blank code when the setting demands one. With the setting off, a
        // blank code is accepted and not compared with other cities.
        c.Recusar(QStringLiteral("CidadeCodigo"),
                  QStringLiteral(", o código da cidade não pode ficar em branco, você pode definir na configuração "
                                 "se este campo deve ser obrigatório verifique !"));
    }
}

void RegrasSetor(Checagem &c) {
    c.SemApostrofo(QStringLiteral("Descricao"), QStringLiteral(", não é permitido Apóstrofo no setor !!!"),
                   QStringLiteral("OK"), Selecao::Nenhuma);
    c.NaoVazio(QStringLiteral("Descricao"), QStringLiteral(", não pode ficar em branco, Verifique !!!"),
               QStringLiteral("OK"), Selecao::Nenhuma);
    // The only refusal of this table that returns the user to the column, with the focus in the
    // grid, after the message.
    c.SemDuplicado(QStringLiteral("setor"), {QStringLiteral("descricao")}, QStringLiteral("Descricao"),
                   QStringLiteral(", Já existe um descrição com esse texto verifique !!!"), QStringLiteral("ERRO"),
                   Selecao::Depois);
}

void RegrasFuncao(Checagem &c) {
    c.SemApostrofo(QStringLiteral("Descricao"), QStringLiteral(" não é permitido Apóstrofo !!!"), QStringLiteral("OK"),
                   Selecao::Nenhuma);
    c.NaoVazio(QStringLiteral("Descricao"), QStringLiteral(", descrição não pode ficar em branco !!!"));
}

void RegrasDepartamento(Checagem &c) {
    c.NaoVazio(QStringLiteral("descricao"),
               QStringLiteral(", nome do departamento não pode ficar em branco, verifique !!!"), QStringLiteral("ERRO"));
    c.SemDuplicado(QStringLiteral("departamento"), {QStringLiteral("descricao")}, QStringLiteral("descricao"),
                   QStringLiteral(", já existe um descrição com esse texto verifique !!!"), QStringLiteral("ERRO"));
}

void RegrasTipoCli(Checagem &c) {
    const QString t = QStringLiteral("tipo");
    c.SemApostrofo(t, QStringLiteral(", não é permitido Apóstrofo no Nome !!!"), QStringLiteral("OK"), Selecao::Nenhuma);
    c.NaoVazio(t, QStringLiteral(", não pode ficar em branco, Verifique !!!"), QStringLiteral("OK"), Selecao::Nenhuma);
    c.SemDuplicado(QStringLiteral("tipocli"), {t}, t,
                   QStringLiteral(", já existe esse tipo de cliente cadastrado, impossível duplicar, Verifique !!!"),
                   QStringLiteral("OK"), Selecao::Nenhuma);
}

void RegrasCiente(Checagem &c) {
    c.SemApostrofo(QStringLiteral("Descricao"), QStringLiteral(", não é permitido Apóstrofo na Descrição !!!"),
                   QStringLiteral("OK"), Selecao::Nenhuma);
    // This text already carries its subject, so comCampo leaves it as it is.
    c.NaoVazio(QStringLiteral("Descricao"), QStringLiteral(" mídia de indicação não pode ficar em branco, Verifique !!!"),
               QStringLiteral("OK"), Selecao::Nenhuma);
}

void RegrasIndica(Checagem &c) {
    c.SemApostrofo(QStringLiteral("indicacao"), QStringLiteral(", não é permitido apóstrofo no Nome !!!"),
                   QStringLiteral("ERRO"));
    // Tested after Aparar, so the formatting below does not receive a name that is blank once
    // trimmed.
    c.NaoBranco(QStringLiteral("indicacao"), QStringLiteral(", não pode ficar em branco, Verifique !!!"),
                QStringLiteral("ERRO"), Selecao::Nenhuma);
    c.Escrever(QStringLiteral("indicacao"), FormatarPrimeiraMaiuscula(c.Texto(QStringLiteral("indicacao"))));
}

RegraGravar RegrasTitulo(const QString &tabela) {
    // The table name is captured by value because the rule is kept in the map and runs long after
    // this function has returned.
    return [tabela](Checagem &c) {
        c.SemDuplicado(tabela, {QStringLiteral("descricao")}, QStringLiteral("Descricao"),
                       QStringLiteral(", Já existe um descrição com esse texto verifique !!!"), QStringLiteral("ERRO"));
    };
}

// The three extra tables share these steps and differ only in the table searched for duplicates,
// so a change here applies to all of them.
RegraGravar RegrasExtra(const QString &tabela) {
    return [tabela](Checagem &c) {
        c.NaoVazio(QStringLiteral("descricao"), QStringLiteral(", não pode ficar em branco, Verifique !!!"),
                   QStringLiteral("OK"), Selecao::Nenhuma);
        c.SemApostrofo(QStringLiteral("descricao"), QStringLiteral(", não é permitido Apóstrofo na Descrição !!!"),
                       QStringLiteral("OK"), Selecao::Nenhuma);
        c.SemDuplicado(tabela, {QStringLiteral("descricao")}, QStringLiteral("descricao"),
                       QStringLiteral(", descrição já existe, verifique !!!"));
    };
}

void RegrasMotivoCancela(Checagem &c) {
    c.NaoVazio(QStringLiteral("descricao"), QStringLiteral(", não pode ficar em branco, Verifique !!!"),
               QStringLiteral("OK"), Selecao::Nenhuma);
    c.SemDuplicado(QStringLiteral("motivocancela"), {QStringLiteral("descricao")}, QStringLiteral("descricao"),
                   JaExisteDescricao, QStringLiteral("OK"), Selecao::Nenhuma);
    // Formatted last, once the row has passed, so a refusal above leaves the text as the user
    // typed it.
    c.Escrever(QStringLiteral("descricao"), FormatarPrimeiraMaiuscula(c.Texto(QStringLiteral("descricao"))));
}

void RegrasPontoOco(Checagem &c) {
    c.NaoBranco(QStringLiteral("descricao"), QStringLiteral(" descrição não pode ficar em branco !!!"),
                QStringLiteral("ERRO"));
    c.SemApostrofo(QStringLiteral("descricao"), QStringLiteral(" não é permitido Apóstrofo !!!"));
    c.SemDuplicado(QStringLiteral("pontooco"), {QStringLiteral("descricao")}, QStringLiteral("descricao"),
                   QStringLiteral(" já existe esta descrição !!!"), QStringLiteral("OK"), Selecao::Nenhuma);
}

// Columns that must not be blank, each with its text, all refused as "ERRO".
RegraGravar Obrigatorios(std::initializer_list<std::pair<const char *, const char *>> colunas, bool branco) {
    // The list is copied because the array behind an initializer_list does not outlive the call,
    // while the returned rule does. The pointers inside stay valid since the callers pass string
    // literals.
    const std::vector<std::pair<const char *, const char *>> lista(colunas);
    return [lista, branco](Checagem &c) {
        // The columns are tested in the order given and the first blank one ends the save, so one
        // message appears at a time.
        for (const auto &[coluna, texto] : lista) {
            // With branco true the text is tested after Aparar; with false, a value made of spaces
            // is enough to pass.
            if (branco) c.NaoBranco(QString::fromLatin1(coluna), QString::fromUtf8(texto), QStringLiteral("ERRO"));
            else c.NaoVazio(QString::fromLatin1(coluna), QString::fromUtf8(texto), QStringLiteral("ERRO"));
        }
    };
}

}  // namespace

// Returns the one map of the program by reference, built on the first call. What a caller changes
// in it is seen by every later save.
QHash<QString, RegraGravar> &RegrasGravar() {
    // Keys must be in lower case, because AplicarRegrasGravar lowers the name before searching; an
    // entry with a capital letter would not be found.
    static QHash<QString, RegraGravar> regras{
        {QStringLiteral("formapag"), RegrasFormaPag},
        {QStringLiteral("conta"), RegrasConta},
        {QStringLiteral("banco"), RegrasBanco},
        {QStringLiteral("ccustos"), RegrasCcustos},
        {QStringLiteral("master"), RegrasMaster},
        {QStringLiteral("dolar"),
         [](Checagem &c) {
             c.NaoVazio(QStringLiteral("Data"), QStringLiteral(", a data não pode ficar em branco."));
         }},
        {QStringLiteral("@ccustop"), RegrasCcustop},
        {QStringLiteral("@rateio"), RegrasRateio},
        {QStringLiteral("@auxprisec"), RegrasPrisec},
        {QStringLiteral("cidade"), RegrasCidade},
        {QStringLiteral("setor"), RegrasSetor},
        {QStringLiteral("funcao"), RegrasFuncao},
        {QStringLiteral("@departamento"), RegrasDepartamento},
        {QStringLiteral("tipocli"), RegrasTipoCli},
        {QStringLiteral("ciente"), RegrasCiente},
        {QStringLiteral("indica"), RegrasIndica},
        {QStringLiteral("titulo01"), RegrasTitulo(QStringLiteral("titulo01"))},
        {QStringLiteral("titulo02"), RegrasTitulo(QStringLiteral("titulo02"))},
        {QStringLiteral("extra1"), RegrasExtra(QStringLiteral("extra1"))},
        {QStringLiteral("extra2"), RegrasExtra(QStringLiteral("extra2"))},
        {QStringLiteral("extra3"), RegrasExtra(QStringLiteral("extra3"))},
        {QStringLiteral("motivocancela"), RegrasMotivoCancela},
        {QStringLiteral("pontooco"), RegrasPontoOco},
        {QStringLiteral("modulos"), Obrigatorios({{"modulo", ", Modulo não pode ficar em branco !!!"},
                                                  {"Tech", ", Tipo não pode ficar em branco !!!"},
                                                  {"sigla", ", Abreviatura não pode ficar em branco !!!"}},
                                                 true)},
        {QStringLiteral("tipovoveraro"),
         Obrigatorios({{"descricao", ", descrição não pode ficar em branco !!!"}}, true)},
        {QStringLiteral("@treinamento"),
         Obrigatorios({{"titulo", ", título não pode ficar em branco, verifique !!!"},
                       {"modulo", ", módulo não pode ficar em branco, verifique !!!"},
                       {"versao", ", versão não pode ficar em branco, verifique !!!"}},
                      false)},
    };
    // The static flag makes the other groups register exactly once. They receive the map as a
    // parameter and must not call RegrasGravar() while registering, as that would re-enter the
    // initialisation of this same static.
    static const bool registradas = [] {
        for (auto registrar :
             {RegistrarRegrasFiscais, RegistrarRegrasAtividades, RegistrarRegrasClinicas, RegistrarRegrasProdutos})
            registrar(regras);
        return true;
    }();
    (void)registradas;
    return regras;
}

// Runs the table's own rules first and then the test of the key columns. A refusal in either
// leaves this function at once, so returning normally means that the row may be written.
void AplicarRegrasGravar(const QString &nome, sql::Dataset &ds, QTableView *grade) {
    Checagem checagem(ds, grade);
    // A name without rules is no error; its key columns are still checked. Lowering the name lets
    // "@Rateio" find the entry "@rateio".
    if (const auto r = RegrasGravar().constFind(nome.toLower()); r != RegrasGravar().cend()) (*r)(checagem);
    // A key column's value is one row's only, whatever the table's own rules.
    for (const QString &coluna : ColunasChave(nome)) {
        const sql::Field *f = ds.FindField(coluna);
        // A key column that is missing from the dataset or still blank is skipped, as there is no
        // value to compare.
        if (!f || checagem.Vazio(coluna)) continue;
        // The column is tested by itself even when the table has several key columns, so each
        // value must be unique on its own. The message shows the field's label and the repeated
        // value in brackets.
        checagem.SemDuplicado(nome, {coluna}, coluna,
                              QStringLiteral(", já existe um registro com esse ") + f->DisplayLabel() +
                                  QStringLiteral(" [") + checagem.Texto(coluna) +
                                  QStringLiteral("], impossível duplicar, Verifique !!!"));
    }
}

}  // namespace zv
