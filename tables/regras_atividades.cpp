// The save rules of the activity organizer's tables (subjects, activity list, profile groups,
// surveys, automatic-user profiles, correspondence), of the union datasets and of the
// law-office lookups.
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/funcoesform.h"
#include "database/buscaexata.h"
#include "database/conexaobanco.h"
#include "database/errossql.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "tables/regrasgravar.h"
#include "tables/tabelasadmin.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>

#include <array>

namespace zv {

namespace {


// Checks a row before it is saved, one rule function per kind of table, and fills in columns that
// follow from other tables. Each rule gets the Checagem of the row, runs its tests in order and
// either refuses the save or lets it go on, in some cases writing values back through Escrever.
// RegistrarRegrasAtividades puts the rules in the caller's hash under string keys. The rules count
// on a refusal not returning, because later lines use values that mean something only once the
// earlier test has passed. Look-ups run on the Rede() connection.
const QString OK = QStringLiteral("OK");
const QString ERRO = QStringLiteral("ERRO");

// One row of the table whose column equals the value; a failed look-up counts as none.
bool Achou(std::array<QString, 16> &achado, const QString &tabela, const QString &coluna, const QString &valor,
           const QString &campos) {
    // The fields asked for land in achado from index 1, in the order of campos. Any outcome other
    // than Achou becomes false, so the callers cannot tell a missing row from a failed look-up,
    // and they refuse the save in both cases.
    return BuscaExata(achado, tabela, Rede(), {coluna}, {valor}, campos) == ResultadoBusca::Achou;
}

// The value must name a row of the table (equality); empty is left to the caller.
void ExisteOuRecusa(Checagem &c, const QString &coluna, const QString &tabela, const QString &colunaTabela,
                    const QString &texto, const QString &tipo = OK) {
    std::array<QString, 16> achado;
    const QString v = c.Texto(coluna);
    // An empty value passes, so a mandatory column needs NaoVazio before this call, as in
    // RegrasTrabalhador. The searched column is also the one fetched, since only the presence of a
    // row counts.
    if (!v.isEmpty() && !Achou(achado, tabela, colunaTabela, v, colunaTabela)) c.Recusar(coluna, texto, tipo);
}

void RegrasAssunto(Checagem &c) {
    const QString a = QStringLiteral("assunto");
    c.NaoBranco(a, QStringLiteral(" nome do assunto não pode ficar em branco !!!"), ERRO);
    c.SemApostrofo(a, QStringLiteral(" não é permitido Apóstrofo !!!"));
    std::array<QString, 16> achado;
    const ResultadoBusca r = BuscaExata(achado, a, Rede(), {a}, {c.Texto(a)}, QStringLiteral("recno,exibirsite"));
    if (r == ResultadoBusca::Achou) {
        // The recno tells the row itself from another one with the same name: saving subject 12
        // again finds recno 12 and goes on, while finding recno 15 under that name is a duplicate.
        // A new row without a recno differs from whatever is found.
        if (achado[1] != c.Texto(QStringLiteral("recno")))
            c.Recusar(QString(), QStringLiteral(" já existe um assunto com esta descrição !!!"), OK, Selecao::Nenhuma);
        return;  // the subject itself: its flag is not tested
    }
    c.Ocorre(QStringLiteral("exibirsite"), QStringLiteral(" SN"), true,
             QStringLiteral(", deve ser Preenchido com (S=Sim ou N=Não) !!"));
}

void RegrasAtividad(Checagem &c) {
    if (VerificarCaracteresProibidos(c.Texto(QStringLiteral("atividade")), QStringLiteral("'"))) {
        // The focus is moved before Abortar, which ends the save.
        FocarCampo(TabelasAdmin ? TabelasAdmin->Grid1 : nullptr, QStringLiteral("S"));
        Abortar();
    }
    c.NaoVazio(QStringLiteral("atividade"), QStringLiteral(" não pode ficar em branco, Verifique !!!"), OK,
               Selecao::Nenhuma);
}

}  // namespace

// The first character of the list found in the group's name; none when it has none.
QChar CaracterProibidoPerfilGrupo(const QString &descricao) {
    // The answer follows the order of this list, not that of the name: for "a&b(c" it is "(",
    // which stands before "&" here.
    static const QString proibidos = QStringLiteral("[](){}|!{}<>&^");
    for (QChar ch : proibidos)
        if (descricao.contains(ch)) return ch;
    // A null QChar, which RegrasPerfilGrupo tests with isNull to know that the name passed.
    return {};
}

namespace {

void RegrasPerfilGrupo(Checagem &c) {
    const QString d = QStringLiteral("Descricao");
    c.NaoVazio(d, QStringLiteral(", nome do Grupo Perfil não pode ficar em branco, verifique !!!"), ERRO);
    if (const QChar ch = CaracterProibidoPerfilGrupo(c.Texto(d)); !ch.isNull())
        c.Recusar(d, QStringLiteral(", não é permitido -> ") + ch + QStringLiteral(" no Grupo Perfil."));
    c.SemDuplicado(QStringLiteral("perfilgrupo"), {QStringLiteral("descricao")}, d,
                   QStringLiteral(", Já existe um descrição com esse texto verifique !!!"), ERRO);
}

void RegrasPesquisaPer(Checagem &c) {
    const QString n = QStringLiteral("nomepesquisa");
    c.NaoBranco(n, QStringLiteral(" nome da pesquisa não pode ficar em branco !!!"), ERRO);
    c.SemDuplicado(QStringLiteral("pesquisaper"), {n}, n,
                   QStringLiteral(" já existe um nome de pesquisa com essa descrição !!!"));
    c.NaoBranco(QStringLiteral("tipo"), QStringLiteral(" tipo da pesquisa não pode ficar em branco !!!"), ERRO);
    // The accepted answers are handed over as one string, not as a list. A blank tipo is refused
    // on the line before, so it does not depend on this test.
    if (!Checagem::OcorreEm(c.Texto(QStringLiteral("tipo")), QStringLiteral("sim ou não , nota")))
        c.Recusar(QString(), QStringLiteral(" tipo de pesquisa só pode ser (sim ou não) ou (nota) !!!"), OK,
                  Selecao::Nenhuma);
}

// Shows its message directly instead of through Recusar, so that it can hand over MemoAux1, a
// control of the editor, where Recusar takes a column name. Without an editor a null control is
// passed. A filled question returns at once.
void RegrasPergunta(Checagem &c) {
    if (!c.Vazio(QStringLiteral("pergunta"))) return;
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", descrição da pergunta não pode ficar em branco !!!"),
                    QStringLiteral("Atenção"), OK, Cor::Vermelho, TabelasAdmin ? TabelasAdmin->MemoAux1 : nullptr);
    Abortar();
}

// The activity is settled first, because its row supplies the periodicity and the description; the
// user comes after. Both columns are overwritten with what icatividade holds, whatever was typed,
// and they are already written when the tests on nomenucleo run.
void RegrasNucleoPerfil(Checagem &c) {
    const QString atv = QStringLiteral("nomeatividade");
    c.NaoVazio(atv, QStringLiteral(", atividade não pode ficar em branco, verifique !!!"), ERRO);
    std::array<QString, 16> a;
    // Fields count from 1, so with this list a[2] is descricaoatividade, a[3] periodicidade, a[4]
    // ativo and a[5] tipoatividade. Adding or moving a field here shifts the indexes used below.
    if (!Achou(a, QStringLiteral("icatividade"), atv, c.Texto(atv),
               QStringLiteral("recno,descricaoatividade,periodicidade,ativo,tipoatividade")))
        c.Recusar(atv, QStringLiteral(", Atividade não existe, verifique !!!"), ERRO);
    if (a[4].toUpper() != QLatin1String("S"))
        c.Recusar(atv, QStringLiteral(", essa atividade não está ativa, verifique !!!"), ERRO);
    // Part of the text is enough, but case and accent count: "Automática Mensal" passes,
    // "automática" does not.
    if (!a[5].contains(QStringLiteral("Automática")))
        c.Recusar(atv, QStringLiteral(", essa atividade não está programada mude para manual, verifique !!!"), ERRO);
    c.Escrever(QStringLiteral("periodicidade"), a[3]);
    c.Escrever(QStringLiteral("descricaoatividade"), a[2]);
    const QString n = QStringLiteral("nomenucleo");
    c.NaoVazio(n, QStringLiteral(", nome do Núcleo responsável não pode ficar em branco, verifique !!!"), ERRO);
    // Lower-casing first lets "NUCLEO SUL" and "Nucleo Sul" through alike. This looks at the name
    // only; the next step checks that vendedor has such an apelido.
    if (!c.Texto(n).toLower().contains(QLatin1String("nucleo")))
        c.Recusar(n, QStringLiteral(", só é permitido usuários do tipo Nucleo, verifique !!!"), ERRO);
    ExisteOuRecusa(c, n, QStringLiteral("vendedor"), QStringLiteral("apelido"),
                   QStringLiteral(", usuário não existe verifique !!!"), ERRO);
    c.Escrever(QStringLiteral("ativo"), c.Texto(QStringLiteral("ativo")).toUpper());
}

void RegrasCorreio(Checagem &c) {
    const QString f = QStringLiteral("Fantasia");
    c.NaoVazio(f, QStringLiteral(", cliente não pode ficar em Branco !!!"), ERRO);
    ExisteOuRecusa(c, f, QStringLiteral("cliente"), QStringLiteral("fantasia"),
                   QStringLiteral(", cliente não cadastrado !!!"), ERRO);
    c.NaoVazio(QStringLiteral("Objeto"), QStringLiteral(", Objeto não pode ficar em Branco !!!"), ERRO);
    c.NaoVazio(QStringLiteral("Meio"), QStringLiteral(", Meio de Transporte não pode ficar em Branco !!!"), ERRO);
    c.NaoVazio(QStringLiteral("Documento"), QStringLiteral(", Documento não pode ficar em Branco !!!"), ERRO);
    // The dependency runs one way: a confirmation date demands the name of who confirmed, but a
    // name without a date is accepted.
    if (!c.Vazio(QStringLiteral("DataHoraConfirmacao")))
        c.NaoVazio(QStringLiteral("QuemConfirmou"),
                   QStringLiteral(", data da confirmação preenchida sem Quem Confirmou !!!"), ERRO);
}

// ---- union datasets: employers are customers by trade name, seats and sectors are companies

const QString Cliente = QStringLiteral("cliente");
const QString Fantasia = QStringLiteral("fantasia");
// Serves both as a table name and as a column name: RegrasLicitacao reads the row's empresa column
// and searches it in cliente, while sede is searched in the empresa table. Check the argument
// position before changing a use.
const QString Empresa = QStringLiteral("empresa");
const QString Descricao = QStringLiteral("descricao");

void RegrasComunicacao(Checagem &c) {
    c.NaoVazio(QStringLiteral("data"), QStringLiteral(", data não pode ficar em branco !!!"));
    c.NaoVazio(QStringLiteral("numero"), QStringLiteral(", número não pode ficar em branco !!!"));
    c.NaoVazio(QStringLiteral("assunto"), QStringLiteral(", assunto não pode ficar em branco !!!"));
}

void RegrasTrabalhador(Checagem &c) {
    c.NaoVazio(QStringLiteral("nome"), QStringLiteral(", nome não pode ficar em branco !!!"));
    c.NaoVazio(QStringLiteral("companhia"), QStringLiteral(", empresa não pode ficar em branco !!!"));
    ExisteOuRecusa(c, QStringLiteral("companhia"), Cliente, Fantasia, QStringLiteral(", empresa não cadastrada !!!"));
    c.NaoVazio(QStringLiteral("sede"), QStringLiteral(", sede não pode ficar em branco !!!"));
    ExisteOuRecusa(c, QStringLiteral("sede"), Empresa, Descricao, QStringLiteral(", empresa não cadastrada !!!"));
}

void RegrasLicitacao(Checagem &c) {
    c.NaoVazio(Empresa, QStringLiteral(", empresa não pode ficar em branco !!!"));
    ExisteOuRecusa(c, Empresa, Cliente, Fantasia, QStringLiteral(", empresa não cadastrada !!!"));
}

// A rule in its own right, registered for @sindicatoprocesso, and also the closing step of
// RegrasDespesa; a change here affects both.
void SedeObrigatoria(Checagem &c) {
    c.NaoVazio(QStringLiteral("sede"), QStringLiteral(", sede não pode ficar em branco !!!"));
    ExisteOuRecusa(c, QStringLiteral("sede"), Empresa, Descricao, QStringLiteral(", sede não cadastrada !!!"));
}

void RegrasDespesa(Checagem &c) {
    c.NaoVazio(QStringLiteral("data"), QStringLiteral(", data não pode ficar em branco !!!"));
    SedeObrigatoria(c);
}

void RegrasDocumento(Checagem &c) {
    c.NaoVazio(QStringLiteral("modelo"), QStringLiteral(", modelo não pode ficar em branco !!!"));
    c.NaoVazio(QStringLiteral("data"), QStringLiteral(", data não pode ficar em branco !!!"));
    c.NaoVazio(QStringLiteral("tipo"), QStringLiteral(", tipo não pode ficar em branco !!!"));
    // These three are tested only when filled, since nothing before them demands a value. Both
    // setor and sede are searched among the descriptions of empresa.
    ExisteOuRecusa(c, QStringLiteral("setor"), Empresa, Descricao, QStringLiteral(", setor não encontrado !!!"));
    ExisteOuRecusa(c, Empresa, Cliente, Fantasia, QStringLiteral(", empresa não encontrada !!!"));
    ExisteOuRecusa(c, QStringLiteral("sede"), Empresa, Descricao, QStringLiteral(", sede não encontrada !!!"));
}

// The worker's function comes from the workers' table, which keeps that column only on a
// database of an earlier layout: without it, as without the worker, there is none (the save goes
// on). A look-up that cannot run for another reason lets nothing through.
void RegrasHomologacao(Checagem &c) {
    const QString t = c.Texto(QStringLiteral("trabalhador"));
    // Without a worker the rule ends before touching funcao, so the row keeps what it holds there.
    if (t.isEmpty()) return;
    const auto falhou = [&c] {
        c.Recusar(QString(), QStringLiteral(", não foi possível consultar a tabela trabalhador, o registro não foi gravado !!!"),
                  ERRO, Selecao::Nenhuma);
    };
    ConexaoBanco *conexao = Rede();
    // The null test comes first because Conectar is called through the pointer. This relies on
    // falhou not returning, as the next line uses the connection.
    if (!conexao || !conexao->Conectar()) falhou();
    QSqlQuery q(conexao->BancoSql());
    q.prepare(QStringLiteral("select funcao from trabalhador where nome=? limit 1"));
    // The name is bound rather than joined to the SQL text, so an apostrophe in it does not end a
    // string.
    q.addBindValue(t);
    if (!q.exec() && ClassificarErroSql(q.lastError()) != ClasseErroSql::TabelaAusente) falhou();
    // isActive is asked before next, so after the one tolerated error no row is read. A worker
    // found gives the trimmed function; otherwise an empty text replaces the previous one.
    c.Escrever(QStringLiteral("funcao"), q.isActive() && q.next() ? q.value(0).toString().trimmed() : QString());
}

}  // namespace

// Keys are plain strings, some with the prefix "@" or "detalhe:", so a misspelt one still compiles
// and files the rule under the wrong name. Inserting a key that the hash already holds replaces
// the earlier rule.
void RegistrarRegrasAtividades(QHash<QString, RegraGravar> &regras) {
    regras.insert(QStringLiteral("assunto"), RegrasAssunto);
    regras.insert(QStringLiteral("atividad"), RegrasAtividad);
    regras.insert(QStringLiteral("perfilgrupo"), RegrasPerfilGrupo);
    regras.insert(QStringLiteral("pesquisaper"), RegrasPesquisaPer);
    regras.insert(QStringLiteral("detalhe:pesquisaperdet"), RegrasPergunta);
    regras.insert(QStringLiteral("@nucleoperfil"), RegrasNucleoPerfil);
    regras.insert(QStringLiteral("correio"), RegrasCorreio);
    regras.insert(QStringLiteral("@sindicatocomunicacao"), RegrasComunicacao);
    regras.insert(QStringLiteral("@trabalhador"), RegrasTrabalhador);
    regras.insert(QStringLiteral("@sindicatolicitacao"), RegrasLicitacao);
    regras.insert(QStringLiteral("@sindicatoprocesso"), SedeObrigatoria);
    regras.insert(QStringLiteral("@sindicatodespesa"), RegrasDespesa);
    regras.insert(QStringLiteral("@sindicatodocumento"), RegrasDocumento);
    regras.insert(QStringLiteral("@sindicatohomologacao"), RegrasHomologacao);
    regras.insert(QStringLiteral("drvstatus"), [](Checagem &c) {
        c.NaoVazio(QStringLiteral("Descricao"), QStringLiteral(" descrição não pode ficar em branco !!!"));
    });
    regras.insert(QStringLiteral("drvtipo"), [](Checagem &c) {
        c.NaoVazio(QStringLiteral("Descricao"), QStringLiteral(", descrição não pode ficar em branco !!!"), OK,
                   Selecao::Nenhuma);
    });
}

}  // namespace zv
