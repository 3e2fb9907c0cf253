// Opening activities: routing to the kind's responsible and followers, the stand-in for an
// absent one, and the quick-activity dialog with its checks and steps.
#include "catalogo.h"

#include "core/atendimento.h"
#include "core/atendimentomegafone.h"
#include "core/f3combosql.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

using namespace zv;
using namespace zv::teste;

namespace {

// Each test works on a fresh set of activity tables with a fixed clock, user and staff list.
// Activities are opened by calling AbrirAtendimento directly or, in the derived fixture, by
// filling in a dialog and clicking its button. Either way the outcome is read back with SQL: one
// row in atendcli for the activity, and rows in andamat for the people who get a step. The
// messages shown are read from roteiro, and the expected values depend on the staff rows inserted
// in SetUp.
class Atendimento : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        // A fatal failure or skip in the base SetUp only returns from that function, so it has to
        // be tested here before db and catalogo are used.
        if (HasFatalFailure() || IsSkipped()) return;
        // Reads the clock that CatalogoZv::SetUp fixed, so the start times and absence checks in
        // the tests do not depend on the day they run.
        LeDataServidor(&db->Rede);  // 14/03/2025 08:00
        ApelidoUsuario = "ANA";
        EmpresaAtual = "LOJA";
        catalogo->CriaAtendCli();
        catalogo->CriaAndamAT();
        catalogo->CriaConcluid();
        catalogo->CriaIcAtividade();
        catalogo->CriaVendedor();
        catalogo->CriaSetor();  // Financeiro, Administração, Diretoria
        catalogo->CriaContador();
        // Made by hand and left empty. One dialog test adds a row here to switch deadline copying
        // on; the others run without it.
        Preparar("create table if not exists cfblob (recno int auto_increment primary key, nome varchar(60), "
                 "status varchar(1))");
        Preparar("insert into setor (descricao) values ('Suporte')");
        // MARIA away today, PEDRO's absence ended yesterday, LUIS dismissed, RITA away with no end.
        Preparar("insert into vendedor (apelido,setor,parlivoiniciodesativar,parlivofimdesativar,demissao) values "
                 "('JOAO','Suporte',null,null,null), ('MARIA','Financeiro','2025-03-13','2025-03-15',null), "
                 "('PEDRO','Diretoria','2025-03-10','2025-03-13',null), ('LUIS','Suporte',null,null,'2024-01-31'), "
                 "('RITA','Suporte','2025-03-01',null,null), ('O''Hara','Suporte',null,null,null)");
    }
    // One text per row of a one-column query; blob text decoded as the tables store it.
    QStringList Linhas(const QString &sql) {
        // A query that fails returns its error text in angle brackets as the only line, so a
        // comparison fails showing the SQL error instead of an empty list.
        QSqlQuery q(banco->conexao());
        QStringList r;
        if (!q.exec(sql)) return {"<" + q.lastError().text() + ">"};
        while (q.next()) r << TextoValorSql(q.value(0));
        return r;
    }
    // Joins all rows, so an activity written twice also fails a comparison that expects one line.
    QString Linha(const QString &sql) { return Linhas(sql).join("\n"); }
    // Looked up by name because recno depends on the order of insertion. The name goes into the
    // SQL unescaped, so it must not contain an apostrophe.
    QString Setor(const QString &nome) { return Valor("select recno from setor where descricao='" + nome + "'"); }
    // tipo|atendente|setor|id_setor|origem|prazo|andamento of each step, in order.
    QStringList Passos(const QString &numero) {
        // concat_ws skips NULL arguments together with their separator. The ifnull calls put '-'
        // in their place so that the later fields keep their positions.
        return Linhas("select concat_ws('|',tipo,atendente,ifnull(setor,'-'),ifnull(id_setor,'-'),atendenteorigem,"
                      "ifnull(prazo,'-'),andamento) from andamat where numero='" + numero + "' order by recno");
    }
    // The spaces around the customer, problem and object are deliberate: the stored values are
    // expected trimmed. The two empty arguments around responsavel and total are the sender and
    // the company, which then come from ApelidoUsuario and EmpresaAtual, giving ANA and LOJA.
    void Abrir(const QString &numero, const QString &tipo, const QString &responsavel, const QString &total = "") {
        AbrirAtendimento(numero, tipo, "NORMAL", "ZELVAR", "9.99.999", " Cliente ", "O MESMO", " problema ",
                         " objeto ", "20/03/2025 18:30:00", "", responsavel, total, "");
    }
    // Records the messages shown, with text, title, colour and the field to focus, so tests can
    // check them and also check that there were none.
    RoteiroMensagens roteiro;
};

TEST_F(Atendimento, AbreComResponsavelDoTipoESeguidores) {
    // Followers: the responsible in other letters, blank lines, one away, one dismissed and one
    // whose absence is over.
    Preparar("insert into icatividade (nomeatividade,responsavel,acompanhamento) values "
             "('EMAIL REJEITADO','JOAO','maria\r\n\r\n joao \r\nPEDRO\r\nLUIS\r\n  \r\n')");
    // The total is typed with a point for thousands and a comma for decimals: "1.234,56" must be
    // stored as 1234.5600.
    Abrir("AT-00000007/a0", "EMAIL REJEITADO", "", "1.234,56");
    EXPECT_EQ(Linha("select concat_ws('|',empresa,setor,numero,inicio,atendente,resumoproblema,prioridade,sistema,"
                    "versao,cliente,contato,problema,responsavel,objeto,prazoconclusao,cobradomaroki,total) "
                    "from atendcli"),
              "LOJA|Suporte|AT-00000007/a0|2025-03-14 08:00:00|ANA|EMAIL REJEITADO|NORMAL|ZELVAR|9.99.999|Cliente|"
              "O MESMO|problema|JOAO|objeto|2025-03-20 18:30:00|1|1234.5600");
    const QString suporte = Setor("Suporte"), diretoria = Setor("Diretoria");
    const QString prazo = "2025-03-20 18:30:00";
    // Four followers leave a single A step. MARIA's absence covers the 14th, joao is the
    // responsible himself and LUIS is dismissed, while PEDRO's absence ended on the 13th. Both
    // sector columns of a step hold the sector's recno, whereas atendcli.setor holds its name.
    EXPECT_EQ(Passos("AT-00000007/a0"),
              (QStringList{"R|JOAO|" + suporte + "|" + suporte + "|ANA|" + prazo + "|<- Resolva ->\r\nEMAIL REJEITADO",
                           "S|JOAO|" + suporte + "|" + suporte + "|ANA|" + prazo + "|<- Resolva ->\r\nEMAIL REJEITADO",
                           "A|PEDRO|" + diretoria + "|" + diretoria + "|ANA|" + prazo +
                               "|<- Acompanhe ->\r\nEMAIL REJEITADO"}));
    EXPECT_EQ(Valor("select count(*) from icatividade where nomeatividade='EMAIL REJEITADO'"), "1");
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
}

// With neither a known kind nor a responsible, the kind is recorded under VARLEDO. SetUp gives
// that name no sector, so the activity says "Indefinido" while its steps keep NULL, shown here as
// '-'.
TEST_F(Atendimento, TipoNovoVaiParaVarledoSemSetor) {
    Abrir("AT-00000001/a0", "Retorno de Garantia", "");
    EXPECT_EQ(Linha("select responsavel from icatividade where nomeatividade='Retorno de Garantia'"), "VARLEDO");
    EXPECT_EQ(Valor("select concat_ws('|',responsavel,setor,total) from atendcli"), "VARLEDO|Indefinido|0.0000");
    const QString prazo = "2025-03-20 18:30:00";
    EXPECT_EQ(Passos("AT-00000001/a0"),
              (QStringList{"R|VARLEDO|-|-|ANA|" + prazo + "|<- Resolva ->\r\nRetorno de Garantia",
                           "S|VARLEDO|-|-|ANA|" + prazo + "|<- Resolva ->\r\nRetorno de Garantia"}));
    // A kind given with a responsible is looked up, never created.
    Abrir("AT-00000002/a0", "Outro Tipo", "JOAO");
    EXPECT_EQ(Valor("select count(*) from icatividade where nomeatividade='Outro Tipo'"), "0");
}

TEST_F(Atendimento, ResponsavelAusenteOuDemitidoDaLugarAVarledo) {
    // Each case gives the responsible asked for, the one who ends up with the activity, and the
    // sector stored. The sector follows the person asked for even when Varledo takes over.
    const struct {
        const char *responsavel, *ficou, *setor;
    } casos[] = {
        {"MARIA", "Varledo", "Financeiro"},  // away from yesterday to tomorrow; the sector stays hers
        {"PEDRO", "PEDRO", "Diretoria"},     // the absence ended yesterday
        {"LUIS", "Varledo", "Suporte"},      // dismissed
        {"RITA", "RITA", "Suporte"},         // an absence without an end covers no day
        {"NINGUEM", "NINGUEM", "Indefinido"},
    };
    int n = 0;
    for (const auto &c : casos) {
        // Pads the counter to eight digits, as in AT-00000001/a0, so each case has its own number
        // and the queries below see only its rows.
        const QString numero = QString("AT-%1/a0").arg(++n, 8, 10, QChar('0'));
        Abrir(numero, "Tarefa", c.responsavel);
        EXPECT_EQ(Valor("select concat_ws('|',responsavel,setor) from atendcli where numero='" + numero + "'"),
                  QString(c.ficou) + "|" + c.setor)
            << c.responsavel;
        EXPECT_EQ(Valor("select group_concat(concat(tipo,atendente) order by recno) from andamat where numero='" +
                        numero + "'"),
                  QString("R%1,S%1").arg(c.ficou))
            << c.responsavel;
    }
}

TEST_F(Atendimento, TextosDigitadosChegamIntactos) {
    // Four backslashes in the C++ literal are two in the SQL and one in the stored name. The call
    // below passes that same single backslash, and O'Hara is found only if the kind is escaped
    // correctly in the lookup.
    Preparar("insert into icatividade (nomeatividade,responsavel,acompanhamento) values "
             "('Visita d''Ávila \\\\ 1','O''Hara','')");
    // The problem text holds a backslash followed by the letter n, which must come back as those
    // two characters and not as a line break.
    AbrirAtendimento("AT-00000003/a0", "Visita d'Ávila \\ 1", "NORMAL", "", "", "Bar d'Ouro", "", "it's\\n", "",
                     "", "Zé d'Água", "", "", "Filial's");
    EXPECT_EQ(Linha("select concat_ws('|',resumoproblema,responsavel,cliente,problema,atendente,empresa) "
                    "from atendcli"),
              "Visita d'Ávila \\ 1|O'Hara|Bar d'Ouro|it's\\n|Zé d'Água|Filial's");
    EXPECT_EQ(Valor("select count(*) from andamat where atendente='O''Hara'"), "2");
    EXPECT_EQ(Valor("select count(*) from andamat where prazo is null"), "2");  // no deadline given
}

// The unique index makes the second insert of the same number fail. Steps written after that would
// attach to the row already there, so none may exist.
TEST_F(Atendimento, SemAtividadeGravadaNaoHaPassos) {
    Preparar("create unique index numerounico on atendcli (numero)");
    Preparar("insert into atendcli (numero) values ('AT-00000009/a0')");
    Abrir("AT-00000009/a0", "Tarefa", "JOAO");
    EXPECT_EQ(Valor("select count(*) from atendcli"), "1");
    EXPECT_EQ(Valor("select count(*) from andamat"), "0");
}

// ---- The quick-activity dialog ----

class Megafone : public Atendimento {
protected:
    void SetUp() override {
        Atendimento::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Created only after the base SetUp, when the tables and current user are in place. If
        // that stopped early, form stays null and TearDown deletes nothing.
        form = new TZelvarMegafone;
        Mostrar(form);
    }
    void TearDown() override {
        // The form goes before the base TearDown releases the catalogue and database. If it has
        // already been destroyed, the QPointer is null and the delete does nothing.
        delete form.data();
        Atendimento::TearDown();
    }
    // Typed as a user does: the responsible into the list of users that opens on entering its
    // edit, Enter taking the first name found; an empty one leaves the list with Esc.
    void Preencher(const QString &titulo, const QString &responsavel, const QString &descricao) {
        DigitarNoCampo(form->TituloAtividade, titulo);
        Clicar(form->IncluirResponsavel);
        TF3ComboSql *lista = nullptr;
        // Entering the edit opens the list as a separate top-level window, so it is searched for
        // among the application's windows rather than inside the form.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<TF3ComboSql *>(w); l && l->isVisible()) lista = l;
        // A failed ASSERT leaves only this helper; the calling test carries on with the form half
        // filled.
        ASSERT_NE(lista, nullptr) << roteiro.ultimoTexto().toStdString();
        Mostrar(lista);
        DigitarNoCampo(lista->EditF2, responsavel);
        Tecla(lista, responsavel.isEmpty() ? Qt::Key_Escape : Qt::Key_Return);
        Processar();
        // Esc does not clear a name chosen earlier, so an empty responsavel passes this check only
        // while the edit is still empty. That fixes the order of the cases in the blank-field
        // test.
        EXPECT_EQ(form->IncluirResponsavel->text(), responsavel);
        Mostrar(form);
        DigitarNoCampo(form->IncluirDescricaoProblema, descricao);
    }
    QPointer<TZelvarMegafone> form;
};

TEST_F(Megafone, AbreVazioComOsControles) {
    EXPECT_EQ(form->windowTitle(), "Inclusão de Atividade");
    EXPECT_EQ(form->LbTitulo->text(), "Título da Atividade");
    EXPECT_EQ(form->LbResponsavel->text(), "Responsável");
    EXPECT_EQ(form->LbDescricao->text(), "Descrição");
    EXPECT_EQ(form->CkPrivado->text(), "Privado - Apenas envolvidos");
    EXPECT_EQ(form->SigaInclusao->text(), "&Siga");
    EXPECT_EQ(form->SigaInclusao->toolTip(), "Filtrar");
    EXPECT_EQ(form->SaidaInclusao->toolTip(), "Sair de Filtro");
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form->TituloAtividade->text().isEmpty());
    // Filled after the check for empty fields, so the form passed to SalvarTela has content.
    Preencher("Trocar toner", "JOAO", "A impressora do caixa está sem toner.");
    SalvarTela(form, "TZelvarMegafone");
}

TEST_F(Megafone, CampoEmBrancoAvisaFocaENaoGrava) {
    const struct {
        const char *titulo, *responsavel, *descricao, *aviso;
        // Index into the campos array below, naming the field that the warning must send the focus
        // to.
        int campo;  // 0 title, 1 responsible, 2 description
    } casos[] = {
        // First, while the new form's responsible is still empty.
        {"T", "", "x", "ANA, Responsável não pode Ficar em Branco !!!", 1},
        {"", "JOAO", "x", "ANA, Título da atividade não pode ficar em branco !!!", 0},
        {"T", "JOAO", " \n ", "ANA, Descrição não pode ficar em Branco !!!", 2},
    };
    for (const auto &c : casos) {
        Preencher(c.titulo, c.responsavel, c.descricao);
        // The same form serves all the cases, so earlier warnings are dropped to let each one
        // count exactly one message.
        roteiro.mostradas.clear();
        Clicar(form->SigaInclusao);
        EXPECT_FALSE(form->Fechada()) << c.aviso;
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_EQ(roteiro.mostradas[0].texto, QString(c.aviso));
        EXPECT_EQ(roteiro.mostradas[0].titulo, "Atenção");
        EXPECT_EQ(roteiro.mostradas[0].cor, Cor::Vermelho);
        QWidget *campos[] = {form->TituloAtividade, form->IncluirResponsavel, form->IncluirDescricaoProblema};
        EXPECT_EQ(roteiro.mostradas[0].focar, campos[c.campo]) << c.aviso;
    }
    EXPECT_EQ(Valor("select count(*) from atendcli"), "0");
    EXPECT_EQ(Valor("select count(*) from andamat"), "0");
}

TEST_F(Megafone, RegistraAtividadeEPassosPeloBotao) {
    // The semicolon, double quotes, percent sign and outer spaces are expected to be removed from
    // the description, leaving "Vazou chamar encanador 50". The apostrophes in the title and the
    // responsible must survive.
    Preencher("Caixa d'água", "O'Hara", "  Vazou; chamar \"encanador\" 50% ");
    Clicar(form->CkPrivado);
    Clicar(form->SigaInclusao);
    const QString agora = "2025-03-14 08:00:00";
    // The title is stored as the customer, and "Fast job" as both subject and summary. The empty
    // places between bars show empty strings, since a NULL would have lost its separator. Start,
    // deadline and forecast are all the fixed clock time.
    EXPECT_EQ(Linha("select concat_ws('|',numero,setor,empresa,privado,atendente,cliente,contato,sistema,assunto,"
                    "versao,prioridade,responsavel,resumoproblema,problema,situacao,objeto,inicio,prazoconclusao,"
                    "previsaoconclusao,cobradomaroki,total) from atendcli"),
              "AT-00000001/a0|Suporte|LOJA|T|ANA|Caixa d'água|ANA||Fast job||Urgente|O'Hara|Fast job|"
              "Vazou chamar encanador 50|||" + agora + "|" + agora + "|" + agora + "|1|0.0000");
    // The creator's step is born read, acknowledged and finished, while the responsible's is open
    // and has no deadline. Ten characters of the text end just before the accented letter of
    // "Responsável".
    EXPECT_EQ(Linha("select concat_ws('|',atendente,inicio,ifnull(lido,'-'),ifnull(ciente,'-'),ifnull(fim,'-'),ifnull(prazo,'-'),"
                    "left(andamento,10)) "
                    "from andamat where numero='AT-00000001/a0' order by recno"),
              "ANA|" + agora + "|" + agora + "|" + agora + "|" + agora + "|" + agora +
                  "|<- Criador\n"
                  "O'Hara|" + agora + "|-|-|-|-|<- Respons");
    // Step texts compared on the server: the step column is a blob.
    EXPECT_EQ(Valor("select count(*) from andamat where (atendente='O''Hara' and "
                    "andamento='<- Responsável Atenção -> \r\nVazou chamar encanador 50') or (atendente='ANA' and "
                    "andamento='<- Criador -> \r\nVazou chamar encanador 50')"),
              "2");
    // The dialog stays open and empty for the next one.
    EXPECT_FALSE(form->Fechada());
    EXPECT_TRUE(form->TituloAtividade->text().isEmpty());
    EXPECT_TRUE(form->IncluirResponsavel->text().isEmpty());
    EXPECT_TRUE(form->IncluirDescricaoProblema->toPlainText().isEmpty());
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, Atividade Registrada !!!");
    EXPECT_EQ(roteiro.mostradas[0].cor, Cor::Verde);
}

TEST_F(Megafone, ComPrazoReplicadoESemBotaoFecha) {
    // With this setting at T the responsible's step takes the activity's deadline, 08:00 on the
    // 14th; without the row, as in the test above, it stays NULL.
    Preparar("insert into cfblob (nome,status) values ('parlivoreplicarprazo','T')");
    Preencher("Reunião", "JOAO", "Pauta");
    // No control runs Siga without a sender (the button passes itself); its closing rule is
    // checked on the handler.
    form->SigaInclusaoClick(nullptr);
    EXPECT_EQ(Valor("select concat_ws('|',numero,privado,setor) from atendcli"), "AT-00000001/a0|F|Suporte");
    EXPECT_EQ(Valor("select concat(prazo,'') from andamat where atendente='JOAO' and "
                    "andamento='<- Responsável Atenção -> \r\nPauta'"),
              "2025-03-14 08:00:00");
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    // Closing may already have destroyed the form, so the pointer is tested before Fechada is
    // called.
    EXPECT_TRUE(!form || form->Fechada());
}

TEST_F(Megafone, SemNumeroNadaGravaEAvisa) {
    Preencher("Trocar toner", "JOAO", "Sem toner");
    // Dropped after the fields are filled, so that numbering fails only when the button is
    // clicked. The activity and its steps depend on that number, so neither table may gain a row.
    Preparar("drop table contador");
    Clicar(form->SigaInclusao);
    EXPECT_EQ(Valor("select count(*) from atendcli"), "0");
    EXPECT_EQ(Valor("select count(*) from andamat"), "0");
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, não foi possível numerar a atividade, nada foi gravado !!!");
    // The fields stay for another try.
    EXPECT_FALSE(form->Fechada());
    EXPECT_EQ(form->TituloAtividade->text(), "Trocar toner");
}

}  // namespace
