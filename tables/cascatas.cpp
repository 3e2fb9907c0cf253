// What follows a saved rename of a lookup row (the business rows that store the name follow
// it), and the checks that keep a lookup row in use from being deleted.
#include "tables/regrasgravar.h"

#include "core/avisos.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/ganchosbanco.h"
#include "database/trocanome.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/tela.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <vector>

namespace zv {

namespace {

// One place where business rows store a copy of the name itself instead of an id, which is why a
// rename has to be carried there.
struct Alvo {
    QString tabela, coluna;
};
// Targets changed under one notice. Steps split a long rename into stages the user can follow.
struct Passo {
    QString aviso;  // the notice while its targets change (empty: none)
    std::vector<Alvo> alvos;
};
// The steps run in the order listed, and they all replace the same old name by the same new one.
struct Cascata {
    QString coluna;  // the renamed column of the edited row
    std::vector<Passo> passos;
};

// Renames by table of the main dataset, and by "@" + named dataset.
const QHash<QString, Cascata> &Cascatas() {
    // Built once, on the first call, and only read afterwards. Keys must be lower case, because
    // RenomearEmCascata lowers the key before it searches; an entry with a capital letter would
    // never be found.
    static const QHash<QString, Cascata> cascatas = [] {
        // Table and column names are plain ASCII, so Latin-1 is enough for them; the notices below
        // carry accents and must be read as UTF-8.
        const auto A = [](const char *t, const char *c) { return Alvo{QString::fromLatin1(t), QString::fromLatin1(c)}; };
        const auto P = [](const char *aviso, std::vector<Alvo> alvos) {
            return Passo{QString::fromUtf8(aviso), std::move(alvos)};
        };
        // Each entry reads: key, renamed column, then the steps with their targets. One table may
        // appear in several targets, as cliente does for the three city columns of "cidade". To
        // make a new column follow a rename, add it to the entry of its lookup table.
        QHash<QString, Cascata> c{
            {"pontooco", {"descricao", {P("Alterando Ocorrência em Ponto Eletrônico !!!", {A("ponto", "motivo")})}}},
            {"assunto", {"assunto", {P("Alterando Assunto em Atendimento !!!", {A("atendcli", "assunto"), A("concluid", "assunto")})}}},
            {"espdente", {"descricao", {P("Alterando Especialidade !!!", {A("dentista", "especialidade")})}}},
            {"funcao", {"Descricao", {P("Alterando Função em Funcionários / Vendedores !!!", {A("vendedor", "Tipo"), A("cliente", "profissao")})}}},
            {"procede", {"Descricao", {P("Alterando Procedimento !!!", {A("radiogdt", "Ocorrencia")})}}},
            {"formapag", {"Descricao", {P("Alterando Forma de Pagamento em Lançamento de Contas [ 1 / 4 ]", {A("recpag", "Formapagamento")}),
                                        P("Alterando Forma de Pagamento em Histórico de Lançamento de Contas [ 2 / 4 ]", {A("hstconta", "Formapagamento")}),
                                        P("Alterando Forma de Pagamento em Clientes [ 3 / 4 ]", {A("cliente", "FormaPagamento")})}}},
            {"setor", {"Descricao", {P("Alterando nos Vendedores !!!", {A("vendedor", "setor")}),
                                     P("Alterando em usuários !!!", {A("usuario", "setor")}),
                                     P("Alterando em Projetos !!!", {A("projeto", "setor")}),
                                     P("Alterando em Atendimentos Concluídos !!!", {A("concluid", "setor")}),
                                     P("Alterando em Atendimentos Pendentes !!!", {A("atendcli", "setor")}),
                                     P("Alterando em Revendas !!!", {A("revenda", "setor")})}}},
            {"atividad", {"atividade", {P("Alterando atividade em cliente. Aguarde um Instante !!!", {A("cliente", "Atividade")})}}},
            {"cidade", {"cidade", {P("Alterando Cidade em Clientes. Aguarde um Instante !!!",
                                     {A("fornec", "Cidade"), A("amigos", "Cidade"), A("clipot", "Cidade"), A("cliente", "Cidade"),
                                      A("cliente", "Cidadecob"), A("cliente", "Cidadecomercial")})}}},
            {"ciente", {"descricao", {P("Alterando Mídia da Indicação em Cliente. Aguarde um Instante !!!", {A("cliente", "ciente")})}}},
            {"bairro", {"Bairro", {P("Alterando Bairro em Clientes. Aguarde um Instante !!!",
                                     {A("fornec", "bairro"), A("amigos", "bairro"), A("clipot", "bairro"), A("cliente", "bairro"),
                                      A("cliente", "bairrocob"), A("cliente", "bairrocomercial")})}}},
            {"banco", {"descricao", {P("Alterando Banco em Conta Corrente !!!", {A("conta", "nomebanco")})}}},
            {"grupo", {"Descricao", {P("Alterando Grupo em Estoque Não Interrompa - 1/2", {A("estoque", "grupo")}),
                                     P("Alterando Grupo em Grupo x Subgrupo Não Interrompa - 2/2", {A("grusub", "grupo")})}}},
            {"subgrupo", {"Descricao", {P("Alterando Sub Grupo em Estoque Não Interrompa - 1/2", {A("estoque", "subgrupo")}),
                                        P("Alterando Sub Grupo em Grupo x Subgrupo Não Interrompa - 2/2", {A("grusub", "subgrupo")})}}},
            {"conta", {"ClienteConta", {P("Alterando Conta Corrente no Financeiro. Aguarde um Instante !!!", {A("recpag", "ClienteConta")}),
                                        P("Alterando Conta Corrente no Financeiro Histórico. Aguarde um Instante !!!", {A("hstconta", "ClienteConta")})}}},
            {"unidade", {"descricao", {P("Aguarde e não interrompa - 1/5", {A("unidade", "unidade")}),
                                       P("Aguarde e não interrompa - 2/5", {A("estoque", "unidade")}),
                                       P("Aguarde e não interrompa - 3/5", {A("estoqueunidade", "unidade")}),
                                       P("Aguarde e não interrompa - 4/5", {A("vendadet", "unidade"), A("dethst", "unidade")}),
                                       P("Aguarde e não interrompa - 5/8", {A("produtos", "unidade"), A("prodthst", "unidade")}),
                                       P("Aguarde e não interrompa - 6/8", {A("matprima", "unidade"), A("matphst", "unidade")}),
                                       P("Aguarde e não interrompa - 7/8", {A("osdet", "unidade"), A("osdethst", "unidade")}),
                                       P("Aguarde e não interrompa - 8/8", {A("movdet", "unidade"), A("ittrans", "unidade"), A("FarmaciaPopular", "unidade")})}}},
            {"ccustos", {"descricao", {P("", {A("prisec", "Secundario"), A("rateio", "SecundarioRatiar"), A("recpag", "custosecundario"),
                                              A("hstconta", "custosecundario")})}}},
            {"situacao", {"Situacao", {P("Alterando Situação no Pós-Venda !!!", {A("posvenda", "situacao")})}}},
            {"indica", {"Indicacao", {P("", {A("recpag", "cliente"), A("cliente", "Indicacao"), A("clipot", "Indicacao"), A("clistdby", "Indicacao")})}}},
            {"civil", {"descricao", {P("", {A("cliente", "civil")})}}},
            {"tributo", {"codigo", {P("", {A("estoque", "tributaria")})}}},
            // The contracts' copy only where that table exists.
            {"tipocli", {"tipo", {P("", {A("cliente", "tipocli"), A("clicont", "status")})}}},
            {"natureza", {"codigo", {P("Alterando Natureza em Venda - 1/5", {A("venda", "natureza")}),
                                     P("Alterando Natureza em Ordem de Serviço - 1/5", {A("os", "natureza")}),
                                     P("Alterando Natureza em Detalhe da Venda - 1/5", {A("vendadet", "natureza")}),
                                     P("Alterando Natureza em Detalhe da Ordem de serviço - 1/5", {A("osdet", "natureza")}),
                                     P("Alterando Natureza em Cadastro de Estoque - 1/5", {A("estoque", "natureza"), A("estoque", "naturezaentrada")})}}},
            {"motivocancela", {"descricao", {P("", {A("clicont", "motivocancelamento")})}}},
            {"@convenio", {"planosaude", {P("Alterando Convênio em Procedimentos !!!", {A("procede", "planosaude")}),
                                          P("Alterando Convênio em Pacientes !!!", {A("radiog", "PlanoSaude")}),
                                          P("Alterando Convênio em Indíce !!!", {A("convenious", "PlanoSaude")}),
                                          P("Alterando Plano de Saúde em Cliente. Aguarde um Instante !!!", {A("cliente", "PlanoSaude")}),
                                          P("Alterando Plano de Saúde em Cliente Potencial. Aguarde um Instante !!!", {A("clipot", "PlanoSaude")})}}},
            {"@ccustop", {"descricao", {P("Alterando Centro de Resultado em Centro de Reultado x Plano de Contas. Aguarde um Instante !!!",
                                          {A("prisec", "Principal"), A("rateio", "PrincipalRatiar")}),
                                        P("Alterando Centro de Resultado no Financeiro. Aguarde um Instante !!!", {A("recpag", "CustoPrincipal")}),
                                        P("Alterando Centro de Resultado no Financeiro Histórico. Aguarde um Instante !!!", {A("hstconta", "CustoPrincipal")})}}},
        };
        // Three tables of the same shape: a rename in extra2 goes to the column EstoqueExtra2 of
        // estoque.
        for (int i = 1; i <= 3; ++i)
            c.insert(QStringLiteral("extra%1").arg(i),
                     {QStringLiteral("descricao"),
                      {Passo{QStringLiteral("Alterando Titulo em Estoque !!!"),
                             {Alvo{QStringLiteral("estoque"), QStringLiteral("EstoqueExtra%1").arg(i)}}}}});
        for (int i = 1; i <= 12; ++i) {
            // The number is padded to two digits, as in both the table and the column name: 7
            // becomes "07", giving titulo07 and Caracteristica07.
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            c.insert(QStringLiteral("titulo") + n,
                     {QStringLiteral("Descricao"),
                      {Passo{QStringLiteral("Alterando Titulo em Itens de Produção !!!"),
                             {Alvo{QStringLiteral("produtos"), QStringLiteral("Caracteristica") + n}}}}});
        }
        return c;
    }();
    return cascatas;
}


// The column exists in a table of the shared database; a target the installation lacks holds
// no name to follow.
bool ColunaExiste(ConexaoBanco *c, const QString &tabela, const QString &coluna, bool &erro) {
    // Asks the server's own catalogue, limited to the database in use. A missing table and a
    // missing column both count 0, so one query covers the two cases.
    QSqlQuery q(c->BancoSql());
    q.prepare(QStringLiteral("select count(*) from information_schema.columns where table_schema=database() and "
                             "table_name=? and column_name=?"));
    // The table name is lowered here just as Usado lowers it in its select, so the check and the
    // query look at the same table.
    q.addBindValue(tabela.toLower());
    q.addBindValue(coluna);
    if (!q.exec() || !q.next()) {
        // The flag is only ever raised, so the caller must start it at false. Without it the false
        // returned here would look like a column that doesn't exist.
        erro = true;
        return false;
    }
    return q.value(0).toLongLong() > 0;
}

}  // namespace

// Tells the caller which column to watch in each lookup table, so that the list lives only in
// Cascatas. An entry already present under the same key is replaced.
void RegistrarColunasCascata(QHash<QString, QString> &colunas) {
    for (auto it = Cascatas().cbegin(); it != Cascatas().cend(); ++it)
        if (!it.key().startsWith(QLatin1Char('@'))) colunas.insert(it.key(), it->coluna);
}

// Called with the edited row already saved: a false result means only that the copies in other
// tables did not follow, not that the edit was lost.
bool RenomearEmCascata(const QString &chave, const QString &antigo, const QString &novo) {
    const auto it = Cascatas().constFind(chave.toLower());
    // Nothing to do counts as success. An empty old name must stop here, since replacing it would
    // give the new name to rows whose column is merely blank. The comparison is exact, so a change
    // of case alone, such as "Centro" to "CENTRO", is carried on.
    if (it == Cascatas().cend() || antigo.isEmpty() || antigo == novo) return true;
    ConexaoBanco *c = Rede();
    if (!c || !c->Conectar()) return false;
    // Turns the static description into the form TrocarNomeEmTabelas takes, keeping steps and
    // targets in order. All of them go in a single call, because the outcome is reported for the
    // whole set.
    std::vector<PassoTrocaNome> passos;
    for (const Passo &p : it->passos) {
        PassoTrocaNome passo{p.aviso, {}};
        for (const Alvo &a : p.alvos) passo.alvos.push_back({a.tabela, a.coluna, QString()});
        passos.push_back(std::move(passo));
    }
    ui::CursorEspera();
    // Every target follows, or none does.
    const ResultadoTrocaNome r = TrocarNomeEmTabelas(c, passos, antigo, novo);
    // The cursor is restored before the result is looked at, so the error message doesn't open
    // under a waiting cursor.
    ui::CursorNormal();
    // The log keeps the key, both names and the reason, enough to repeat the rename by hand. The
    // user is told that the row was saved and that the other tables still need attention.
    if (!r.ok) {
        GravarLogBanco(QStringLiteral("Alteração em cascata"), chave + QStringLiteral(" [") + antigo +
                                                              QStringLiteral("] -> [") + novo + QStringLiteral("] ") +
                                                              r.falha);
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o registro foi gravado, mas o nome [") + antigo +
                            QStringLiteral("] não pôde ser trocado nas outras tabelas (") + r.falha +
                            QStringLiteral("); ") + r.Situacao() + QStringLiteral(" !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    }
    return r.ok;
}

}  // namespace zv

// ------------------------------------------------------------------------ delete rules

namespace zv {

namespace {

// Three answers instead of a bool, so that a check that failed can't be mistaken for a record
// nobody uses.
enum class Uso { Nao, Sim, Erro };

// A row of the shared table whose column equals the value; `campos` of it go to `achado`.
Uso Usado(const QString &tabela, const QString &coluna, const QVariant &valor, const QString &condicao = QString(),
          const QString &campos = QStringLiteral("1"), QStringList *achado = nullptr) {
    // The query behind the delete checks. It only reports; Exclusao decides what to do with the
    // answer.
    ConexaoBanco *c = Rede();
    if (!c || !c->Conectar()) return Uso::Erro;
    bool erro = false;
    // A table or column this database doesn't have can't hold a reference, so it counts as unused.
    // If the catalogue query failed, the answer is Erro instead.
    if (!ColunaExiste(c, tabela, coluna, erro)) return erro ? Uso::Erro : Uso::Nao;
    QSqlQuery q(c->BancoSql());
    // Names can't be bound in SQL, so the table, column, extra condition and field list are joined
    // into the text and must come from constants or numbers in the code; only the value is bound.
    // `condicao` has to start with " and ". One row is enough to prove the use.
    q.prepare(QStringLiteral("select ") + campos + QStringLiteral(" from ") + tabela.toLower() +
              QStringLiteral(" where ") + coluna + QStringLiteral("=?") + condicao + QStringLiteral(" limit 1"));
    q.addBindValue(valor);
    if (!q.exec()) return Uso::Erro;
    if (!q.next()) return Uso::Nao;
    // Values are appended in the order of `campos`, and the list is not cleared, so a caller that
    // loops needs a fresh list for each query.
    if (achado)
        for (int i = 0; i < q.record().count(); ++i) *achado << q.value(i).toString().trimmed();
    return Uso::Sim;
}

// An account type outside the table is shown as its own code, so "7" stays "7".
QString NomeTipoConta(const QString &tipo) {
    static const QHash<QString, QString> nomes{
        {QStringLiteral("1"), QStringLiteral("Contas a Pagar")},     {QStringLiteral("2"), QStringLiteral("Contas a Receber")},
        {QStringLiteral("3"), QStringLiteral("Contas Pagas")},       {QStringLiteral("4"), QStringLiteral("Contas Recebidas")},
        {QStringLiteral("5"), QStringLiteral("Comissões a Pagar")},  {QStringLiteral("6"), QStringLiteral("Comissões Pagas")},
        {QStringLiteral("8"), QStringLiteral("Fundos perdido")},
    };
    return nomes.value(tipo, tipo);
}

// Added to a recpag query it limits the search to these six types; a row of type 8, for example,
// doesn't block the delete. The leading space is needed because it is joined straight after the
// "?".
const QString TiposUmASeis = QStringLiteral(" and tipo in ('1','2','3','4','5','6')");

// Holds the context of one delete attempt and the ways to refuse it. A check that passes simply
// returns; one that fails ends in Recusar, which never comes back, so code after a check can
// assume it passed.
class Exclusao {
public:
    Exclusao(TTabela &dados, sql::Dataset &ds) : m_dados(dados), m_ds(ds) {}

    // A column the dataset lacks reads as empty text, the same as a blank one.
    QString Texto(const QString &coluna) const {
        const sql::Field *f = m_ds.FindField(coluna);
        return f ? f->AsString() : QString();
    }
    // Refuses the delete: the message (with the nickname unless `semApelido`), the column selected.
    [[noreturn]] void Recusar(const QString &texto, const QString &coluna = QString(), bool semApelido = false,
                              const QString &tipo = QStringLiteral("OK"), QWidget *foco = nullptr) {
        // Moves the grid to the column at fault when the grid shows it. The current row is kept;
        // with no current row the index is -1 and qMax turns it into row 0.
        QTableView *grade = m_dados.Editor ? m_dados.Editor->Grid1 : nullptr;
        if (auto *m = grade && !coluna.isEmpty() ? qobject_cast<sql::DatasetModel *>(grade->model()) : nullptr)
            if (const int c = m->columnOf(coluna); c >= 0)
                grade->setCurrentIndex(m->index(qMax(0, grade->currentIndex().row()), c));
        // The waiting cursor was set by VerificarExclusao, whose own reset is skipped when the
        // delete is aborted, so it has to be undone here, before the message opens.
        ui::CursorNormal();
        // The nickname goes directly in front of the text. Messages that use it therefore start
        // with a comma or a space, and those passed with `semApelido` start with a capital.
        MostrarMensagem((semApelido ? QString() : ApelidoUsuario) + texto, QStringLiteral("Atenção"), tipo, Cor::Vermelho,
                        foco ? foco : grade);
        // Abortar must not return: the function is declared noreturn and the callers rely on it to
        // stop the delete.
        Abortar();
    }
    // A lookup that could not run keeps the row: nothing proves it unused.
    void Checar(Uso uso, const QString &tabela) {
        if (uso == Uso::Erro)
            Recusar(QStringLiteral(", não foi possível verificar o uso deste registro em ") + tabela +
                        QStringLiteral(", ele não foi excluído !!!"),
                    QString(), false, QStringLiteral("ERRO"));
    }
    bool UsadoEm(const QString &tabela, const QString &coluna, const QVariant &valor, const QString &condicao = QString(),
                 const QString &campos = QStringLiteral("1"), QStringList *achado = nullptr) {
        // Puts the error check in front of the answer, so callers handle only yes or no.
        const Uso u = Usado(tabela, coluna, valor, condicao, campos, achado);
        Checar(u, tabela);
        return u == Uso::Sim;
    }
    void SeUsado(const QString &valorDe, bool soPreenchido, const QString &tabela, const QString &coluna,
                 const QString &texto, const QString &selecionar = QString(), bool semApelido = false) {
        // `valorDe` is a column of the row being deleted, `coluna` the one searched in the other
        // table. With `soPreenchido` a blank name is let through without a query; without it the
        // blank is searched too, and a business row with an equally blank column then refuses the
        // delete.
        const QString v = Texto(valorDe);
        if (soPreenchido && v.isEmpty()) return;
        if (UsadoEm(tabela, coluna, v)) Recusar(texto, selecionar, semApelido);
    }

    // Public because ExcluirTabGen reaches the editor through it.
    TTabela &m_dados;
    sql::Dataset &m_ds;
};

// The tables are tried in order and the first use found refuses the delete, naming the record that
// holds it. Reaching the end of the loop means that none of the listed tables uses the unit.
void ExcluirUnidade(Exclusao &x) {
    const QString unidade = x.Texto(QStringLiteral("descricao"));
    const QString base = QStringLiteral("Impossível excluir. Unidade usada ");
    // `campos` are the columns that identify the record found, and `texto` ends with an open
    // bracket that the message closes after them. A table listed here needs its column to be
    // called unidade.
    const struct {
        const char *tabela, *texto, *campos;
    } lugares[] = {
        {"unidade", "como unidade relacionada nesta tabela em [", "descricao"},
        {"estoque", "na tabela de estoque em [", "empresa,codigo"},
        {"estoqueunidade", "na tabela de Unidade relacionada no ítem do estoque [", "id_estoque"},
        {"vendadet", "em produtos vendidos em [", "empresa,numero"},
        {"dethst", "em histórico ce produtos vendidos em [", "empresa,numero"},
        {"produtos", "em produtos no produção em [", "empresa,numero"},
        {"prodthst", "em histórico de produtos no produção em [", "empresa,numero"},
        {"matprima", "em matéria prima de produtos no produção em [", "empresa,numero"},
        {"matphst", "em histórico de matéria prima de produtos no produção em [", "empresa,numero"},
        {"osdet", "em Ordem de serviço em [", "empresa,numero"},
        {"osdethst", "em histórico de Ordem de serviço em [", "empresa,numero"},
        {"movdet", "em venda de combustível em [", "empresa,numero"},
        {"FarmaciaPopular", "em farmácia popular em [", "empresa,numero"},
    };
    for (const auto &l : lugares) {
        // Declared inside the loop because Usado appends: a shared list would still hold values
        // from an earlier table.
        QStringList achado;
        const QString tabela = QString::fromLatin1(l.tabela);
        // A unit is not its own related unit.
        const QString condicao = tabela == QLatin1String("unidade")
                                     ? QStringLiteral(" and recno<>") + QString::number(x.Texto(QStringLiteral("recno")).toLongLong())
                                     : QString();
        if (!x.UsadoEm(tabela, QStringLiteral("unidade"), unidade, condicao, QString::fromLatin1(l.campos), &achado))
            continue;
        QString onde;
        // How the place is written depends on what `campos` brought: a single description, an id
        // that needs another look-up, or a company and number pair.
        if (tabela == QLatin1String("unidade")) {
            onde = achado.value(0);
        } else if (tabela == QLatin1String("estoqueunidade")) {
            // estoqueunidade knows the item only by id, so a second query brings the company and
            // code the user can recognise. If that item isn't found both parts stay empty, and the
            // delete is still refused.
            QStringList item;
            x.UsadoEm(QStringLiteral("estoque"), QStringLiteral("recno"), achado.value(0), QString(),
                      QStringLiteral("empresa,codigo"), &item);
            onde = item.value(0) + QLatin1Char(' ') + item.value(1);
        } else {
            // Company 1 and number 250 give "1  250".
            onde = achado.value(0) + QStringLiteral("  ") + achado.value(1);
        }
        x.Recusar(base + QString::fromUtf8(l.texto) + onde + QStringLiteral("] !!!"), QString(), true);
    }
}

// One branch for each lookup table, chosen by its name. A table with no branch has no rule and its
// row may be deleted. Most branches search the tables that store the name; others look at the open
// detail rows, forbid the delete outright or only log it.
void ExcluirTabGen(Exclusao &x, const QString &tabela) {
    const auto S = [](const char *t) { return QString::fromUtf8(t); };
    TTabelasAdmin *editor = x.m_dados.Editor;
    sql::Dataset *detalhe = editor ? editor->DatasetDetalhe() : nullptr;
    // Tells whether the row shown has detail rows under it. A detail dataset that isn't open
    // counts as having none.
    const bool detalheCheio = detalhe && detalhe->Active() && !detalhe->IsEmpty();
    if (tabela == QLatin1String("pesquisaper")) {
        if (detalheCheio)
            x.Recusar(S(" antes de excluir uma pesquisa é necessário excluir as perguntas primeiro !!!"), QString(), false,
                      QStringLiteral("ERRO"));
    } else if (tabela == QLatin1String("formapag")) {
        QStringList achado;
        // The type of the account found is fetched too, so the message can say in which list the
        // user will find it, such as "Contas a Pagar" for type 1.
        const QString d = x.Texto(QStringLiteral("Descricao"));
        if (!d.isEmpty() && x.UsadoEm(QStringLiteral("recpag"), QStringLiteral("formapagamento"), d, TiposUmASeis,
                                      QStringLiteral("tipo"), &achado))
            x.Recusar(S(", impossível excluir. Registro usado em ") + NomeTipoConta(achado.value(0)) + S(" !!!"));
    } else if (tabela == QLatin1String("funcao")) {
        // The job name is stored in the column tipo of vendedor, the same column the rename
        // cascade updates.
        x.SeUsado(QStringLiteral("Descricao"), false, QStringLiteral("vendedor"), QStringLiteral("tipo"),
                  S(" impossível excluir. Registro usado em Funcionários / Vendedores !!!"));
    } else if (tabela == QLatin1String("grupo") || tabela == QLatin1String("subgrupo")) {
        // `tabela` serves as the column name as well: estoque has one column called grupo and one
        // called subgrupo.
        x.SeUsado(QStringLiteral("Descricao"), true, QStringLiteral("estoque"), tabela,
                  S(" impossível excluir. Registro usado em estoque !!!"));
    } else if (tabela == QLatin1String("espdente")) {
        x.SeUsado(QStringLiteral("descricao"), true, QStringLiteral("dentista"), QStringLiteral("especialidade"),
                  S(" impossível excluir. Registro usado em Dentista / médico !!!"));
    } else if (tabela == QLatin1String("pontooco")) {
        x.SeUsado(QStringLiteral("descricao"), true, QStringLiteral("ponto"), QStringLiteral("motivo"),
                  S(" impossível excluir. Registro usado em Ponto Eletrônico !!!"));
    } else if (tabela == QLatin1String("assunto")) {
        x.SeUsado(QStringLiteral("assunto"), true, QStringLiteral("atendcli"), QStringLiteral("assunto"),
                  S(" impossível excluir. Registro usado em Atendimento aberto !!!"));
        // Reached only when no open entry uses the subject, since the call above doesn't return on
        // a match.
        x.SeUsado(QStringLiteral("assunto"), true, QStringLiteral("concluid"), QStringLiteral("assunto"),
                  S(" impossível excluir. Registro usado em Atendimento concluído !!!"));
    } else if (tabela == QLatin1String("gradedesc1") || tabela == QLatin1String("gradedesc2")) {
        // Grids store the id and not the text, so the recno is compared, with id_gradedesc1 or
        // id_gradedesc2 as the column.
        x.SeUsado(QStringLiteral("Recno"), false, QStringLiteral("grade"), QStringLiteral("id_") + tabela,
                  S(", impossível excluir. Registro usado em Grade !!!"));
    } else if (tabela == QLatin1String("atividad")) {
        x.SeUsado(QStringLiteral("Atividade"), false, QStringLiteral("cliente"), QStringLiteral("atividade"),
                  S("Impossível Excluir. Atividade usada em Cliente !!!"), QString(), true);
        x.SeUsado(QStringLiteral("Atividade"), false, QStringLiteral("clipot"), QStringLiteral("atividade"),
                  S("Impossível Excluir. Atividade usada em Cliente Potencial !!!"), QString(), true);
    } else if (tabela == QLatin1String("ciente")) {
        x.SeUsado(QStringLiteral("descricao"), false, QStringLiteral("cliente"), QStringLiteral("ciente"),
                  S("Impossível Excluir. Registro usado em Cliente !!!"), QString(), true);
    } else if (tabela.size() == 6 && tabela.startsWith(QLatin1String("extra")) && QStringLiteral("123").contains(tabela.back())) {
        // The last character picks the column: extra2 is checked against EstoqueExtra2. The
        // description is also selected in the grid when the delete is refused.
        x.SeUsado(QStringLiteral("descricao"), false, QStringLiteral("estoque"), QStringLiteral("EstoqueExtra") + tabela.back(),
                  S(" Impossível Excluir. Registro usado em estoque !!! "), QStringLiteral("descricao"));
    } else if (tabela.startsWith(QLatin1String("titulo")) && tabela.size() == 8 && tabela.mid(6).toInt() >= 1 &&
               tabela.mid(6).toInt() <= 12) {
        // The two digits after "titulo" are kept as text, so titulo07 leads to CARACTERISTICA07;
        // converting them to a number would lose the zero.
        x.SeUsado(QStringLiteral("descricao"), false, QStringLiteral("produtos"), QStringLiteral("CARACTERISTICA") + tabela.mid(6),
                  S(" Impossível Excluir. Registro Usado em Itens de Produção !!!"), QStringLiteral("descricao"));
    } else if (tabela == QLatin1String("indica")) {
        // Refused without any query. The user is sent to the column ativo, which retires the row
        // and keeps it.
        x.Recusar(S(" esse tipo de registro não pode  ser excluído. Se não vai usar mais o indicador Inative ele "
                    "preenchendo o campo (Ativo = N) !!!"),
                  QStringLiteral("ativo"));
    } else if (tabela == QLatin1String("kitprima")) {
        // The editor is known to exist here, because detalheCheio can be true only when it does.
        // Focus goes to the detail grid, where the items have to be deleted first.
        if (detalheCheio)
            x.Recusar(S(" exclua primeiro todos os itens associados !!!"), QString(), false, QStringLiteral("OK"),
                      editor->DbgQuery);
    } else if (tabela == QLatin1String("ccustos")) {
        // A blank name is let through at once. The accounts are searched only when prisec has no
        // match, and here without a limit on the type, unlike the check in ExcluirCentro.
        const QString d = x.Texto(QStringLiteral("descricao"));
        if (d.isEmpty()) return;
        QString onde;
        QStringList achado;
        if (x.UsadoEm(QStringLiteral("prisec"), QStringLiteral("secundario"), d))
            onde = S("Centro de Resultado x Plano de Contas");
        else if (x.UsadoEm(QStringLiteral("recpag"), QStringLiteral("CustoSecundario"), d, QString(), QStringLiteral("tipo"),
                           &achado))
            onde = NomeTipoConta(achado.value(0));
        if (!onde.isEmpty()) x.Recusar(S(", impossível excluir. Registro usado em ") + onde + S(" !!!"));
    } else if (tabela == QLatin1String("tipocli")) {
        x.SeUsado(QStringLiteral("tipo"), false, QStringLiteral("cliente"), QStringLiteral("tipocli"),
                  S("Impossível Excluir. Registro Usado em Cliente !!!"), QString(), true);
    } else if (tabela == QLatin1String("petlaboratorio")) {
        x.SeUsado(QStringLiteral("Id_laboratorio"), false, QStringLiteral("petdosevacina"), QStringLiteral("id_laboratorio"),
                  S(", impossível excluir. registro usado em vacinação !!!"));
    } else if (tabela == QLatin1String("perfilgrupo")) {
        // Linked by recno, so renaming a group doesn't affect this check.
        x.SeUsado(QStringLiteral("recno"), false, QStringLiteral("perfilbase"), QStringLiteral("id_grupo"),
                  S(", Impossível Excluir. Registro usado em Perfil Base !!!"));
    } else if (tabela == QLatin1String("unidade")) {
        ExcluirUnidade(x);
    } else if (tabela == QLatin1String("correio")) {
        // No check here: the client, object and document are written to the log while the row can
        // still be read.
        GravarLogBanco(QStringLiteral("Exclusão"),
                  S("Exclusão de Controle de Correpondência cliente=") + x.Texto(QStringLiteral("Fantasia")) +
                      QStringLiteral("\r\nobjeto=") + x.Texto(QStringLiteral("Objeto")) + QStringLiteral("\r\ndocumento=") +
                      x.Texto(QStringLiteral("Documento")) + QStringLiteral("\r\n"));
    }
}

// The same idea as the ccustos branch, for the main level: it searches the columns that hold the
// principal name. Both tables are queried, and when the two match, the account type is the one
// named in the message.
void ExcluirCentro(Exclusao &x) {
    const QString d = x.Texto(QStringLiteral("descricao"));
    if (d.isEmpty()) return;
    QString onde;
    QStringList achado;
    if (x.UsadoEm(QStringLiteral("prisec"), QStringLiteral("Principal"), d)) onde = QStringLiteral("Centro de Resultado x Plano de Contas");
    if (x.UsadoEm(QStringLiteral("recpag"), QStringLiteral("CustoPrincipal"), d, TiposUmASeis, QStringLiteral("tipo"), &achado))
        onde = NomeTipoConta(achado.value(0));
    if (onde.isEmpty()) return;
    // Shown directly and not through Recusar, so neither the nickname nor the grid of the editor
    // is involved; the cursor must therefore be restored here as well.
    ui::CursorNormal();
    MostrarMensagem(QStringLiteral("Impossível Excluir. Registro Usado em ") + onde + QStringLiteral(" !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
    Abortar();
}

}  // namespace

// Gate to run before a row is removed: returning normally lets the delete go on, and Abortar stops
// it. It changes no business row itself.
void VerificarExclusao(TTabela &dados, sql::Dataset &ds) {
    // Only the delete command, with its right, deletes.
    if (!dados.Editor || !dados.Editor->BtExcluir->isEnabled()) Abortar();
    // The checks may query many tables in a row, thirteen for a unit, so the waiting cursor covers
    // them all.
    ui::CursorEspera();
    Exclusao x(dados, ds);
    // TabGen is judged by the table it holds, ccustop by its own rule. For other datasets the
    // enabled delete button is the only condition.
    if (&ds == dados.TabGen) ExcluirTabGen(x, TTabela::TabelaDoDataset(ds));
    else if (&ds == dados.ccustop) ExcluirCentro(x);
    ui::CursorNormal();
}

}  // namespace zv
