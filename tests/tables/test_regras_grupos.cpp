// The save rules of the restaurant tables, pumps, envelopes, veterinary lookups, organizer
// tables and union datasets: refusals leave the row unwritten, completions are stored.
#include "ambiente_tabelas.h"

#include "base/funcoestexto.h"
#include "core/tabelasmaquina.h"
#include "database/ganchosbanco.h"
#include "platform/comum/eabort.h"
#include "support/roteiro.h"
#include "tables/regrasgravar.h"

using namespace zv;
using namespace zv::teste;

namespace {

// Shared ground for the save-rule tests: two known companies, a company table of its own, and
// Gravar, which turns one attempted save into a message plus the flag recusado. Tests read both
// straight after the call, because the next Gravar overwrites the flag.
class RegrasGrupos : public EditorTabelas {
protected:
    void SetUp() override {
        EditorTabelas::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so without
        // this check the statements below would still run on a fixture that was not prepared.
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaEmpresa();
        Preparar("delete from empresa");
        // Loja and Outra become the only registered companies. The tests count on that when they
        // use Nenhuma or Matriz as names that must not be found.
        Preparar("insert into empresa (descricao) values ('Loja'),('Outra')");
        // The companies the user sees, on the station's own database.
        m_empresaV = TabelaTempEmpresaV;
        // The table name is a global, so the change outlives this object. The old value has to be
        // kept before this line, and TearDown puts it back.
        TabelaTempEmpresaV = QStringLiteral("tempempresavw76");
        Preparar("create table if not exists `" + banco->nome() + "tmp`.tempempresavw76 (recno int auto_increment "
                 "primary key, descricao varchar(15))");
        // The create above keeps a table that already exists, along with its rows, so it is
        // emptied before the two companies go in again.
        Preparar("delete from `" + banco->nome() + "tmp`.tempempresavw76");
        Preparar("insert into `" + banco->nome() + "tmp`.tempempresavw76 (descricao) values ('Loja'),('Outra')");
    }
    void TearDown() override {
        TabelaTempEmpresaV = m_empresaV;
        EditorTabelas::TearDown();
    }
    // A new row with the given columns saved with "Salvar"; the last message shown, empty when
    // none. A refused row is dropped with "Cance&La".
    QString Gravar(TTabelasAdmin *e, const QList<std::pair<const char *, QString>> &valores) {
        // Created before the first click and anew on each call, so a message from an earlier save
        // cannot be taken for the result of this one.
        RoteiroMensagens roteiro;
        ClicarBotao(e, "BtIncluir");
        sql::Dataset *ds = e->DatasetGrade();
        // The save rules guard the row whatever filled it: read-only columns, pick lists and
        // look-ups too, which typing cannot reach. So the values go into the row directly.
        for (const auto &[c, v] : valores) ds->FindField(QString::fromLatin1(c))->SetAsString(v);
        ClicarBotao(e, "BtGravar");
        // A stored row brings the dataset back to Browse. Any other state after the save means the
        // row is still being edited, which is what counts as refused. Cancelling it leaves the
        // same screen ready for another Gravar, as the laboratory and profile group tests need.
        recusado = ds->State() != sql::DatasetState::Browse;
        if (recusado) ClicarBotao(e, "BtCancelar");
        return roteiro.ultimoTexto();
    }
    // The expected texts hold accented letters in UTF-8. Read as Latin-1, a word such as "Número"
    // would gain an extra character and no comparison would match.
    static QString U(const char *s) { return QString::fromUtf8(s); }

    bool recusado = false;

private:
    QString m_empresaV;
};

// Table 007 of Loja exists beforehand. Each case then tries a new row, and the accepted ones stay,
// so later cases run against a growing table.
TEST_F(RegrasGrupos, MesasGuardamAChaveDeTresDigitosPorEmpresa) {
    catalogo->CriaMesas();
    catalogo->CriaVendedor();
    Preparar("delete from mesas");
    Preparar("insert into mesas (mesa,mesanumero,empresa,situacao,fumante,precopromocao,cobrarservicos) "
             "values ('007',7,'Loja','L','N','N','S')");
    // A null guardada marks a case that must be refused; otherwise it is the key expected in the
    // database. An empty code with number 7 gives 007, 12 gives 012, blc is kept as BLC although
    // its number is 99, and O'Brien gives way to its number as 024. Key 007 is refused for Loja
    // but accepted for Outra, so uniqueness is per company.
    const struct {
        const char *mesa, *numero, *empresa, *venda, *garcom, *cobrar, *mensagem, *guardada;
    } casos[] = {
        {"", "7", "Loja", "", "", "S", "Ana, Número [007] de Mesa já existe, Verifique !!!", nullptr},
        {"7", "7", "Loja", "", "", "S", "Ana, Número [007] de Mesa já existe, Verifique !!!", nullptr},
        {"", "7", "Outra", "", "", "S", "", "007"},
        {"12", "12", "Loja", "", "", "S", "", "012"},
        {"blc", "99", "Loja", "", "", "S", "", "BLC"},
        {"", "0", "Loja", "", "", "S", "Ana, Número de Mesa tem que ser númerico Verifique !!!", nullptr},
        {"20", "20", "", "", "", "S", "Ana, Empresa não pode Ficar em Branco, Verifique !!!", nullptr},
        {"21", "21", "Nenhuma", "", "", "S", "Ana, Empresa [Nenhuma] não Cadastrada, Verifique !!!", nullptr},
        {"22", "22", "Loja", "", "Zé", "S", "Ana, nome do Garçom [Zé] não Cadastrado na Tabela de Vendedor !!!", nullptr},
        {"23", "23", "Loja", "", "", "X", "Ana, Prencha com (S) ou (N) o campo de cobrar 10% !!!", nullptr},
        {"O'Brien", "24", "Loja", "", "", "S", "", "024"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.mesa) + "/" + c.empresa);
        TTabelasAdmin *e = NaTela("select * from mesas", "mesas", "EIA");
        EXPECT_EQ(Gravar(e, {{"mesa", U(c.mesa)},
                             {"mesanumero", U(c.numero)},
                             {"empresa", U(c.empresa)},
                             {"numerovenda", U(c.venda)},
                             {"situacao", "O"},
                             {"garcompadrao", U(c.garcom)},
                             {"fumante", "N"},
                             {"precopromocao", "S"},
                             {"cobrarservicos", U(c.cobrar)}}),
                  U(c.mensagem));
        // Checked apart from the message, so a rule that shows its text but still lets the row
        // through fails here.
        EXPECT_EQ(recusado, c.guardada == nullptr);
        if (c.guardada) {
            // The row was filled with situacao O, yet the search asks for L: a new table must be
            // stored with L whatever was given. The company is part of the search because 007
            // exists under both.
            EXPECT_EQ(Valor("select count(*) from mesas where mesa='" + QString::fromUtf8(c.guardada) +
                            "' and empresa='" + U(c.empresa) + "' and situacao='L'"),
                      "1");
        }
    }
    // The seeded row plus the four accepted cases: 007 of Outra, 012, BLC and 024. A refused row
    // that was written after all would raise the count.
    EXPECT_EQ(Valor("select count(*) from mesas"), "5");
}

TEST_F(RegrasGrupos, BombasEEnvelopes) {
    Preparar("create table if not exists tanque (recno int auto_increment primary key, nome varchar(30), "
             "empresa varchar(15))");
    Preparar("create table if not exists bomba (recno int auto_increment primary key, nome varchar(30), "
             "preco double, tanque varchar(30), empresa varchar(15), tipo_medicao varchar(1), status varchar(1))");
    Preparar("insert into tanque (nome,empresa) values ('T1','Loja')");
    Preparar("insert into bomba (nome,preco,tanque,empresa,tipo_medicao,status) values ('B1',5,'T1','Loja','0','A')");
    // Each refused case departs in one respect from the valid row B2, 5, T1, Loja, 0, A. Tank T1
    // with company Outra is refused because the tank belongs to Loja, so name and company must
    // match together. B2 can be repeated because its refusals store nothing; the accepted case
    // therefore comes last.
    const struct {
        const char *nome, *preco, *tanque, *empresa, *medicao, *status, *mensagem;
    } bombas[] = {
        {"", "5", "T1", "Loja", "0", "A", "Ana, nome da bico não pode ficar em branco, verifique !!!"},
        {"B2", "0", "T1", "Loja", "0", "A", "Ana, preço de venda do combustível incorreto, verifique !!!"},
        {"B2", "5", "T1", "Loja", "2", "A", "Ana, tipo de medição só pode ser 0=analógico ou 1=digital, verifique !!!"},
        {"B2", "5", "T1", "Outra", "0", "A",
         "Tanque [ T1 ] Empresa [ Outra ] não cadastrado na tabela de tanques, verifique."},
        {"B1", "5", "T1", "Loja", "0", "A", "Ana, já existe um descrição com esse texto verifique !!!"},
        {"B2", "5", "T1", "Loja", "0", "X", "o Status só pode ser A=Ativo L=Livre D=Desativado, Verifique !!!"},
        {"B2", "5", "T1", "Loja", "1", "A", ""},
    };
    for (const auto &c : bombas) {
        SCOPED_TRACE(std::string(c.nome) + c.status);
        TTabelasAdmin *e = NaTela("select * from bomba", QString(), "EIA");
        EXPECT_EQ(Gravar(e, {{"nome", U(c.nome)},
                             {"preco", U(c.preco)},
                             {"tanque", U(c.tanque)},
                             {"empresa", U(c.empresa)},
                             {"tipo_medicao", U(c.medicao)},
                             {"status", U(c.status)}}),
                  U(c.mensagem));
        // An empty expected message stands for an accepted row, so its first character is enough
        // to tell which outcome is due.
        EXPECT_EQ(recusado, *c.mensagem != 0);
    }
    // A pump saved again under its own name and company passes the duplicate test.
    TTabelasAdmin *b = NaTela("select * from bomba where nome='B1'", QString(), "EIA");
    // The query returns just B1, so row 0 is the pump to edit. Name and company stay as they are,
    // and only the price changes.
    ClicarCelula(b->Grid1, 0, "nome");
    RoteiroMensagens roteiro;
    EXPECT_TRUE(SalvarDigitando(b, {{"preco", "6"}}));
    EXPECT_EQ(roteiro.ultimoTexto(), "");
    // The price column is a double; rounding makes its text a plain 6.
    EXPECT_EQ(Valor("select round(preco) from bomba where nome='B1'"), "6");

    catalogo->CriaEnvelope();
    Preparar("delete from envelope");
    Preparar("insert into envelope (numero,usado) values ('10','N')");
    // Number 10 is taken by the seeded envelope. SN is refused although both letters are allowed
    // on their own, so the field takes exactly one of them. Number 11 stays free until the last
    // case because the two before it are refused.
    const struct {
        const char *numero, *usado, *mensagem;
    } envelopes[] = {
        {"10", "N", "Ana, este número já existe não é possível duplicar !!!"},
        {"11", "", "Ana, o campo usado só pode ser prenchido com [S ou N] !!!"},
        {"11", "SN", "Ana, o campo usado só pode ser prenchido com [S ou N] !!!"},
        {"11", "S", ""},
    };
    for (const auto &c : envelopes) {
        SCOPED_TRACE(c.usado);
        TTabelasAdmin *e = NaTela("select * from envelope", QString(), "EIA");
        EXPECT_EQ(Gravar(e, {{"numero", U(c.numero)}, {"usado", U(c.usado)}}), U(c.mensagem));
        EXPECT_EQ(recusado, *c.mensagem != 0);
    }
}

TEST_F(RegrasGrupos, VacinasELaboratorios) {
    catalogo->CriaPetVacina();
    Preparar("delete from petvacina");
    Preparar("create table if not exists estoque (recno int auto_increment primary key, descricao varchar(60))");
    // Rows 5 and 6 may already be there. The update sets descricao to itself, so running this
    // again neither fails nor changes them.
    Preparar("insert into estoque (recno,descricao) values (5,'V5'),(6,'V6') on duplicate key update descricao=descricao");
    // Here guardado is the tipo as it must be stored, and null means refused. The type is accepted
    // in any of the cases shown and normalised: filhote becomes Filhote, ADULTO becomes Adulto.
    // The two accepted cases use different stock ids, so the search by id_estoque below finds one
    // row for each.
    const struct {
        const char *tipo, *estoque, *dose, *mensagem, *guardado;
    } vacinas[] = {
        {"filhote", "5", "1", "", "Filhote"},
        {"ADULTO", "6", "0", "", "Adulto"},
        {"", "5", "1", "Ana, defina o tipo da vacina !!!", nullptr},
        {"idoso", "5", "1", "Ana, o tipo da vacina só pode ser (Filhote ou Adulto) !!!", nullptr},
        {"Adulto", "", "1", "Ana, defina o código da vacina !!!", nullptr},
        {"Adulto", "5", "", "Ana, defina a quantidade de doses o mínimo deve ser 1 !!!", nullptr},
    };
    for (const auto &c : vacinas) {
        SCOPED_TRACE(c.tipo);
        TTabelasAdmin *e = NomeadoNaTela(&TTabela::PetVacina, "EIA");
        EXPECT_EQ(Gravar(e, {{"tipo", U(c.tipo)}, {"id_estoque", U(c.estoque)}, {"dose", U(c.dose)}}), U(c.mensagem));
        EXPECT_EQ(recusado, c.guardado == nullptr);
        if (c.guardado) {
            // The stored text is fetched and compared here, not in the where clause, since a
            // database collation may ignore case and hide a type that was not normalised.
            EXPECT_EQ(Valor("select tipo from petvacina where id_estoque='" + U(c.estoque) + "'"), U(c.guardado));
        }
    }

    catalogo->CriaPetLaboratorio();
    Preparar("delete from petlaboratorio");
    // One screen serves all three saves, which works because Gravar ends each in a stored or a
    // cancelled row.
    TTabelasAdmin *l = NaTela("select * from petlaboratorio order by descricao", "petlaboratorio", "EIA");
    EXPECT_EQ(Gravar(l, {{"descricao", "laboratorio das aves"}}), "");
    EXPECT_EQ(Valor("select descricao from petlaboratorio"), FormatarPrimeiraMaiuscula("laboratorio das aves"));
    // The name differs from the first one typed only in its capitals and must still be found as a
    // duplicate.
    EXPECT_EQ(Gravar(l, {{"descricao", "Laboratorio das Aves"}}),
              "Ana, já existe essa nome cadastrado, impossível duplicar, Verifique !!!");
    EXPECT_EQ(Gravar(l, {{"descricao", ""}}), "Ana, nome do laboratório não pode ficar em branco !!!");
}

TEST_F(RegrasGrupos, GruposDePerfilPesquisasEPerfisDoNucleo) {
    // A null QChar means that nothing forbidden was found. The answer need not be the leftmost
    // symbol: "a>b|c" gives the bar although > comes before it, and "a^b(c)" gives the
    // parenthesis, not ^.
    const struct {
        const char *descricao;
        QChar proibido;
    } nomes[] = {{"Vendas", QChar()}, {"A[b]", u'['}, {"x&y", u'&'}, {"a^b(c)", u'('}, {"a>b|c", u'|'}};
    for (const auto &n : nomes) EXPECT_EQ(CaracterProibidoPerfilGrupo(U(n.descricao)), n.proibido) << n.descricao;

    catalogo->CriaPerfilGrupo();
    Preparar("delete from perfilgrupo");
    TTabelasAdmin *g = NaTela("select * from perfilgrupo", "perfilgrupo", "EIA");
    EXPECT_EQ(Gravar(g, {{"descricao", "Grupo <A>"}}), "Ana, não é permitido -> < no Grupo Perfil.");
    EXPECT_EQ(Gravar(g, {{"descricao", "Grupo A"}}), "");
    // Repeats the name stored by the save just above, so the order of these two lines matters.
    EXPECT_EQ(Gravar(g, {{"descricao", "Grupo A"}}), "Ana, Já existe um descrição com esse texto verifique !!!");

    catalogo->CriaPesquisaPer();
    catalogo->CriaPesquisaPerDet();
    Preparar("delete from pesquisaper");
    // A tipo of one space counts as blank. The last case is a duplicate only because the first one
    // was accepted and stored P1.
    const struct {
        const char *nome, *tipo, *mensagem;
    } pesquisas[] = {
        {"P1", "nota", ""},
        {"P2", "sim", ""},
        {"P3", "escala", "Ana tipo de pesquisa só pode ser (sim ou não) ou (nota) !!!"},
        {"P4", " ", "Ana tipo da pesquisa não pode ficar em branco !!!"},
        {"P1", "nota", "Ana já existe um nome de pesquisa com essa descrição !!!"},
    };
    for (const auto &c : pesquisas) {
        SCOPED_TRACE(c.tipo);
        TTabelasAdmin *e = NaTela("select * from pesquisaper", "pesquisaper", "EIA");
        EXPECT_EQ(Gravar(e, {{"nomepesquisa", U(c.nome)}, {"tipo", U(c.tipo)}}), U(c.mensagem));
    }

    catalogo->CriaIcAtividade();
    catalogo->CriaNucleoPerfil();
    catalogo->CriaVendedor();
    Preparar("delete from icatividade");
    // One activity for each outcome: Backup is active and automatic, Visita is active but manual,
    // Velha is inactive. The lower-case s of Backup must count as active too.
    Preparar("insert into icatividade (nomeatividade,ativo,tipoatividade,periodicidade,descricaoatividade) values "
             "('Backup','s','Automática Núcleo','Diaria','Copia da base'),('Visita','S','Manual','',''),"
             "('Velha','N','Automática','','')");
    Preparar("delete from vendedor");
    // The cases give the apelido Nucleo1, not the nome, so the user is looked up by that column.
    Preparar("insert into vendedor (nome,apelido) values ('Núcleo Um','Nucleo1')");
    // Neither Ana nor Nucleo2 is in vendedor, yet they get different messages: the kind of user is
    // judged from the name before the user is looked up. Only the last case may be stored, because
    // the closing query reads the table without a filter.
    const struct {
        const char *atividade, *nucleo, *mensagem;
    } perfis[] = {
        {"Nenhuma", "Nucleo1", "Ana, Atividade não existe, verifique !!!"},
        {"Velha", "Nucleo1", "Ana, essa atividade não está ativa, verifique !!!"},
        {"Visita", "Nucleo1", "Ana, essa atividade não está programada mude para manual, verifique !!!"},
        {"Backup", "Ana", "Ana, só é permitido usuários do tipo Nucleo, verifique !!!"},
        {"Backup", "Nucleo2", "Ana, usuário não existe verifique !!!"},
        {"Backup", "Nucleo1", ""},
    };
    for (const auto &c : perfis) {
        SCOPED_TRACE(c.atividade);
        TTabelasAdmin *e = NomeadoNaTela(&TTabela::NucleoPerfil, "EIA");
        // The flag goes in as a lower-case s, and the closing query expects S.
        EXPECT_EQ(Gravar(e, {{"nomeatividade", U(c.atividade)}, {"nomenucleo", U(c.nucleo)}, {"ativo", "s"}}),
                  U(c.mensagem));
    }
    // The activity's periodicity and description are copied over what was typed.
    EXPECT_EQ(Valor("select concat(periodicidade,'|',descricaoatividade,'|',ativo) from nucleoperfil"),
              U("Diaria|Copia da base|S"));
}

TEST_F(RegrasGrupos, SindicatoProcuraEmpregadoresNosClientesESedesNasEmpresas) {
    catalogo->CriaCliente();
    catalogo->CriaTrabalhador();
    // The employer, seat and function the rules read.
    Preparar("alter table trabalhador add column if not exists companhia varchar(60), "
             "add column if not exists funcao varchar(60), add column if not exists sede varchar(60)");
    // Stops the test at once if a column is absent; otherwise each case below would fail for a
    // reason that has nothing to do with the rules.
    ASSERT_EQ(Valor("select count(*) from information_schema.columns where table_schema=database() and "
                    "table_name='trabalhador' and column_name in ('companhia','sede','nome')"),
              "3");
    Preparar("delete from cliente");
    // The cases type Alfa, which is the fantasia and not the nome, so the employer must be found
    // by its trade name.
    Preparar("insert into cliente (nome,fantasia) values ('Construtora Alfa Ltda','Alfa')");
    Preparar("delete from trabalhador");
    // An unknown employer and an unknown seat share one message, while an empty seat has its own.
    // Loja passes as a seat because it is a registered company.
    const struct {
        const char *nome, *companhia, *sede, *mensagem;
    } trabalhadores[] = {
        {"João", "Beta", "Loja", "Ana, empresa não cadastrada !!!"},
        {"João", "Alfa", "Matriz", "Ana, empresa não cadastrada !!!"},
        {"João", "Alfa", "", "Ana, sede não pode ficar em branco !!!"},
        {"João", "Alfa", "Loja", ""},
    };
    for (const auto &c : trabalhadores) {
        SCOPED_TRACE(c.sede);
        TTabelasAdmin *e = NomeadoNaTela(&TTabela::Trabalhador, "EIA");
        EXPECT_EQ(Gravar(e, {{"nome", U(c.nome)}, {"companhia", U(c.companhia)}, {"sede", U(c.sede)}}),
                  U(c.mensagem));
    }
    // Only the accepted João is in the table, so the update without a filter gives the function to
    // him alone.
    Preparar("update trabalhador set funcao='Pedreiro'");
    Preparar("create table if not exists sindicatohomologacao (recno int auto_increment primary key, "
             "trabalhador varchar(60), funcao varchar(60))");
    // Both rows are saved with the function Digitada, which must not survive: João gets Pedreiro
    // from his worker record, and Maria, who has no record, ends with an empty function.
    const struct {
        const char *trabalhador, *funcao;
    } homologacoes[] = {{"João", "Pedreiro"}, {"Maria", ""}};
    for (const auto &c : homologacoes) {
        TTabelasAdmin *e = NomeadoNaTela(&TTabela::SindicatoHomologacao, "EIA");
        EXPECT_EQ(Gravar(e, {{"trabalhador", U(c.trabalhador)}, {"funcao", "Digitada"}}), "");
        EXPECT_EQ(Valor("select funcao from sindicatohomologacao where trabalhador='" + U(c.trabalhador) + "'"),
                  U(c.funcao));
    }
}

// The workers' table of today's layout has no function: a ratification typed with its worker
// is stored, its function empty, and the program goes on.
TEST_F(RegrasGrupos, HomologacaoSemFuncaoNosTrabalhadoresGrava) {
    catalogo->CriaTrabalhador();
    catalogo->CriaSindicatoHomologacao();
    // The previous test adds this column, and it may still be there; "if exists" covers a table
    // that never had it.
    Preparar("alter table trabalhador drop column if exists funcao");
    Preparar("delete from trabalhador");
    Preparar("insert into trabalhador (nome) values ('João')");
    Preparar("delete from sindicatohomologacao");
    int encerrou = 0;
    // Replaces the handler that ends the program and keeps the old one. The throw leaves the
    // handler without ending the test process, and the counter records that it was called.
    const auto antes = DefinirEncerramento([&encerrou](int) {
        ++encerrou;
        throw EAbort();
    });
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = NomeadoNaTela(&TTabela::SindicatoHomologacao, "EIA");
    ClicarBotao(e, "BtIncluir");
    // The worker is entered through the screen here, unlike in Gravar, which writes into the
    // dataset directly.
    Preencher(e, "trabalhador", U("João"));
    Preencher(e, "local", QStringLiteral("Sede"));
    ClicarBotao(e, "BtGravar");
    // The handler holds a reference to the local counter, so it must be replaced before this
    // function returns.
    DefinirEncerramento(antes);
    EXPECT_EQ(encerrou, 0) << roteiro.ultimoTexto().toStdString();
    // Browse shows that the save was completed; a row still in edit would mean it was refused or
    // cut short.
    EXPECT_EQ(e->DatasetGrade()->State(), sql::DatasetState::Browse) << roteiro.ultimoTexto().toStdString();
    // ifnull makes a null and an empty function read the same, so either is accepted. The expected
    // text has a bar after each of the three values and a line end after the row, so a second row
    // would also fail.
    EXPECT_EQ(Todas("select trabalhador,local,ifnull(funcao,'') from sindicatohomologacao"), U("João|Sede||\n"));
}

}  // namespace
