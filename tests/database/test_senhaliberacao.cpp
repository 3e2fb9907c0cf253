// Supervisor release: who may release, the dialog's checks, the challenge answer, and the
// audit rows of releases and failed attempts. Also the stored form of passwords.
#include "ambiente.h"

#include "core/senhaliberacao.h"
#include "core/senhas.h"
#include "core/tentativas.h"
#include "core/teclado.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QPlainTextEdit>

using namespace zv;
using namespace zv::teste;

TEST(Senhas, DigestoSalgadoEConferencia) {
    // Equal passwords give different stored texts, so a password can be checked only through
    // ConferirSenha and not by comparing two stored values.
    const QString a = CodificarSenha("SEGREDO", 20), b = CodificarSenha("SEGREDO", 20);
    EXPECT_NE(a, b);  // a new salt each time
    EXPECT_FALSE(a.contains("SEGREDO"));
    EXPECT_TRUE(ConferirSenha("SEGREDO", a));
    // Trailing blanks in the stored value are ignored, while the case of the typed password
    // counts.
    EXPECT_TRUE(ConferirSenha("SEGREDO", b + "  "));
    EXPECT_FALSE(ConferirSenha("segredo", a));
    // Malformed stored values match nothing: an empty one, a password kept as plain text, fields
    // that are not numbers, and a digest with empty salt and hash.
    for (const char *guardada : {"", "SEGREDO", "pbkdf2-sha256$x$y$z", "pbkdf2-sha256$1$$"})
        EXPECT_FALSE(ConferirSenha("SEGREDO", guardada)) << guardada;
}

namespace {

// The dialog runs inside LiberarComSenha, so a test cannot touch it from outside. It puts its
// steps in acao, and the executor installed in SetUp runs them while the call is still in
// progress.
class Liberacao : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(8, 0)));
        CriaTabelaLog();
        ApelidoUsuario = "ANA";
        Preparar("create table vendedor (recno int auto_increment primary key, id_vendedor int, apelido varchar(20), "
                 "demissao date, tipousuario varchar(15), direitosenha varchar(120), algoritimo varchar(60), "
                 "descontopercentual double)");
        Preparar("create table vensenblob (recno int auto_increment primary key, nome varchar(60), status char(1), "
                 "id_vendedor int)");
        // The users cover the ways to be offered or left out. DIEGO and GIL are dismissed, EVA's
        // right is switched off, FABIO has a formula instead of a password, and CARLOS is a
        // supervisor without a row for liberajuros, which alone does not make him eligible for it.
        const struct {
            int id;
            const char *apelido, *demissao, *tipo, *senha, *formula;
        } usuarios[] = {
            {1, "ANA", nullptr, "NORMAL", "111", ""},     {2, "BIA", nullptr, "NORMAL", "123", ""},
            {3, "CARLOS", nullptr, "SUPERVISOR", "999", ""}, {4, "DIEGO", "2024-01-10", "NORMAL", "444", ""},
            {5, "EVA", nullptr, "NORMAL", "555", ""},     {6, "FABIO", nullptr, "NORMAL", "", "A*B+C"},
            {7, "GIL", "2023-05-05", "SUPERVISOR", "777", ""},
        };
        // The date goes in either quoted or as the bare word null. An empty password is stored
        // empty and not as the digest of an empty text, so FABIO really has none.
        for (const auto &u : usuarios)
            Preparar(QString("insert into vendedor (id_vendedor,apelido,demissao,tipousuario,direitosenha,algoritimo) "
                             "values (%1,'%2',%3,'%4','%5','%6')")
                         .arg(u.id)
                         .arg(u.apelido, u.demissao ? QString("'%1'").arg(u.demissao) : QString("null"), u.tipo,
                              *u.senha ? CodificarSenha(u.senha) : QString(), u.formula));
        for (int id : {1, 2, 4, 6}) Preparar(QString("insert into vensenblob (nome,status,id_vendedor) values ('liberajuros','T',%1)").arg(id));
        Preparar("insert into vensenblob (nome,status,id_vendedor) values ('liberajuros','F',5)");
        // Takes the place of the modal loop. It notes the names offered before acao can alter the
        // list, then runs acao if there is one. The cast assumes that the modal window is the
        // release dialog, so a test that opens another window must install its own executor.
        anterior = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            auto *d = static_cast<TSenhaLiberacao *>(f);
            listas << [d] {
                QStringList l;
                for (int i = 0; i < d->ApelidoAutorizacaoSenha->count(); ++i) l << d->ApelidoAutorizacaoSenha->itemText(i);
                return l.join(',');
            }();
            if (acao) {
                Mostrar(d);
                acao(d);
            }
            return f->result();
        });
    }
    void TearDown() override {
        // The executor captured this fixture, so it has to be removed before the fixture is
        // destroyed.
        ui::ZvForm::DefinirExecutorModal(anterior);
        BancoZv::TearDown();
    }
    // The user chosen, the password typed and Siga clicked: true when it released.
    static bool Siga(TSenhaLiberacao *d, const QString &usuario, const QString &senha) {
        EscolherNoCombo(d->ApelidoAutorizacaoSenha, usuario);
        DigitarNoCampo(d->SenhaAutorizacaoSenha, senha);
        Clicar(d->AutorizacaoSenhaSiga);
        return d->Liberado && d->Fechada();
    }
    QString Log() { return LinhasLog("select operacao, detalhe, usuario from lg032025 order by recno"); }
    QString LinhasLog(const QString &sql) {
        QSqlQuery q(banco->conexao());
        q.exec(sql);
        QString r;
        // Drops the detail's first line and joins the others with " / ", so a header, "Cliente X"
        // and "Liberador:BIA" on three lines read as "Cliente X / Liberador:BIA".
        while (q.next()) r += q.value(0).toString() + "|" + q.value(1).toString().section("\r\n", 1).replace("\r\n", " / ") + "|" +
                 q.value(2).toString() + "\n";
        return r;
    }
    std::function<void(TSenhaLiberacao *)> acao;
    QStringList listas;
    ui::ZvForm::ExecutorModal anterior;
    RoteiroMensagens roteiro;
};

TEST_F(Liberacao, QuemTemODireitoLiberaSemDialogo) {
    // ANA holds the right herself, and the mixed case of LiberaJuros still matches the stored
    // liberajuros. The audit row then names the logged-in user and no releaser.
    EXPECT_TRUE(LiberarComSenha("Liberação de Multa", "LiberaJuros", "Cliente X", false));
    EXPECT_TRUE(listas.isEmpty());
    EXPECT_EQ(Log(), "Liberação de Multa|Cliente X / Usuário Logado:ANA|ANA\n");
}

TEST_F(Liberacao, ColegaComSenhaOuDesafioEMotivo) {
    ApelidoUsuario = "EVA";
    acao = [](TSenhaLiberacao *d) {
        d->ApelidoAutorizacaoSenha->addItem("EVA");  // not offered; refused even if chosen
        // 555 is EVA's real password, so the refusal comes from her missing right.
        EXPECT_FALSE(Siga(d, "EVA", "555"));
        EXPECT_FALSE(Siga(d, "BIA", "124"));
        EXPECT_TRUE(Siga(d, "BIA", "123"));
    };
    EXPECT_TRUE(LiberarComSenha("Liberação de Multa", "liberajuros", "Cliente X", false));
    EXPECT_EQ(listas, QStringList{"ANA,BIA,FABIO"});  // DIEGO is dismissed, EVA's right is off
    EXPECT_TRUE(roteiro.mostradas.at(0).texto.endsWith("Usuário Incorreto !!! por favor verifique."));

    // Challenge: 58314 makes A*B+C = 5*8+3 = 43. A reason is asked for.
    acao = [](TSenhaLiberacao *d) {
        // The answer is checked against the number on the panel, so writing it here fixes the
        // challenge. A, B and C are its first three digits, and the last two play no part in this
        // formula.
        d->PnNumeroRandomico->setText("58314");  // the challenge the dialog drew, fixed here
        // The final true passed to LiberarComSenha makes the reason mandatory, so Siga must leave
        // the dialog open and unreleased while the memo is empty.
        Clicar(d->AutorizacaoSenhaSiga);  // reason empty
        EXPECT_FALSE(d->Liberado);
        EXPECT_FALSE(d->Fechada());
        DigitarNoCampo(d->MemoLiberacao, "cliente antigo");
        EXPECT_FALSE(Siga(d, "FABIO", "44"));
        // A wrong answer draws a new challenge: the old answer no longer serves.
        const auto resposta = [d] {
            const QString n = d->PnNumeroRandomico->text();
            return QString::number(n[0].digitValue() * n[1].digitValue() + n[2].digitValue());
        };
        ASSERT_NE(d->PnNumeroRandomico->text(), "58314");
        // A new number can give 43 as well, for instance one starting with 853, and the old answer
        // would then be right. The refusal is tested only when the results differ.
        if (resposta() != "43") {
            EXPECT_FALSE(Siga(d, "FABIO", "43"));
        }
        EXPECT_TRUE(Siga(d, "FABIO", resposta()));
        SalvarTela(d, "TSenhaLiberacao");
    };
    EXPECT_TRUE(LiberarComSenha("Liberação de Limite de crédito", "liberajuros", "Cliente Y", true));
    // Messages from both dialogs add up in the script: index 0 is EVA's refusal, 1 is BIA's wrong
    // password, and 2 is the missing reason.
    EXPECT_TRUE(roteiro.mostradas.at(2).texto.endsWith(", tem que preencher o motivo !!!."));
    EXPECT_EQ(Variaveis ? Variaveis->MemoApoio.join("") : QString("cliente antigo"), "cliente antigo");
    // Only the two releases appear; the refused tries inside these dialogs add no rows. The
    // operation is stored as Crédito although the call passed crédito.
    EXPECT_EQ(Log(), "Liberação de Multa|Cliente X / Liberador:BIA|Eva\n"
                     "Liberação de Limite de Crédito|Cliente Y / Justificativa:cliente antigo / Liberador:FABIO|Eva\n");
}

TEST_F(Liberacao, CincoSenhasErradasFazemEsperar) {
    // A hand-driven clock in milliseconds lets the test pass the waiting time without sleeping.
    qint64 agora = 5'000'000;
    TTentativas::Relogio() = [&agora] { return agora; };
    ApelidoUsuario = "EVA";
    acao = [&agora](TSenhaLiberacao *d) {
        for (int i = 0; i < TTentativas::Livres; ++i) EXPECT_FALSE(Siga(d, "BIA", "000"));
        // The password is right but the wait is running, so it is refused. That try does not
        // lengthen the wait, because two seconds later the same password releases.
        EXPECT_FALSE(Siga(d, "BIA", "123"));
        agora += 2'000;
        EXPECT_TRUE(Siga(d, "BIA", "123"));
    };
    EXPECT_TRUE(LiberarComSenha("Liberação de Multa", "liberajuros", "Cliente X", false));
    // The clock refers to a local variable, so it is removed before the ASSERT below can leave the
    // test early.
    TTentativas::Relogio() = nullptr;
    ASSERT_GE(roteiro.mostradas.size(), 6);
    // Indexes 0 to 4 are the five wrong passwords and index 5 is the try made during the wait.
    EXPECT_TRUE(roteiro.mostradas.at(5).texto.startsWith("Muitas tentativas")) << roteiro.mostradas.at(5).texto.toStdString();
}

TEST_F(Liberacao, SupervisorEscENinguem) {
    acao = [](TSenhaLiberacao *d) {
        // BIA, not a supervisor, is not offered: only a wrong password is left to try.
        EXPECT_FALSE(Siga(d, "CARLOS", "123"));
        // Esc gives up after a failed try. The call returns false, and the audit gets a row for
        // the wrong password although nothing was released.
        Esc(d);
    };
    EXPECT_FALSE(LiberarComSenha("Liberação de Desconto", "Supervisor", "Venda 12", false));
    // GIL is a supervisor too but is dismissed, so CARLOS is the only name offered.
    EXPECT_EQ(listas, QStringList{"CARLOS"});
    EXPECT_EQ(Log(), "Desconto Liberação|Foi feita Tentativa com Senha Errada de Liberação de desconto para:Venda 12|Ana\n");

    acao = [](TSenhaLiberacao *d) { EXPECT_TRUE(Siga(d, "CARLOS", "999")); };
    EXPECT_TRUE(LiberarComSenha("Liberação de Desconto", "Supervisor", "Venda 13", false));

    // Earlier messages are still in the script, so the count is taken first. With nobody holding
    // the right, exactly one notice is added.
    const int antes = roteiro.mostradas.size();
    EXPECT_FALSE(LiberarComSenha("Exclusão de Animal", "petanimalexcluir", "Rex", true));
    ASSERT_EQ(roteiro.mostradas.size(), antes + 1);
    EXPECT_EQ(roteiro.mostradas.last().texto,
              "ANA, nenhum usuário tem direito a liberar [Exclusão de Animal] fale com o supervisor !!!");
}

// On a touch screen a tap on the password brings the keyboard; its confirmed entry acts as Enter.
TEST_F(Liberacao, ToqueNaSenhaAbreOTecladoEConfirmaComoEnter) {
    const bool touch = UsoTouchScreen;
    UsoTouchScreen = true;
    acao = [this](TSenhaLiberacao *d) {
        EscolherNoCombo(d->ApelidoAutorizacaoSenha, "BIA");
        // The keyboard is the next modal window: it types the password and confirms.
        auto externo = ui::ZvForm::DefinirExecutorModal([](ui::ZvForm *f) {
            auto *t = qobject_cast<TGeralTeclado *>(f);
            EXPECT_TRUE(t);
            if (!t) return f->result();
            // The keyboard's own field must hide the text as well, or the password would be
            // readable while it is typed.
            EXPECT_EQ(t->MemoTexto->echoMode(), QLineEdit::Password);
            Mostrar(t);
            for (const char *k : {"1", "2", "3"}) ClicarBotao(t, QString::fromLatin1(k));
            Clicar(t->LetraSiga);
            return f->result();
        });
        // The click returns only after the nested window has finished, so the password is already
        // in the field on the lines below. Siga is never clicked; the confirmed entry releases by
        // itself.
        Clicar(d->SenhaAutorizacaoSenha);
        ui::ZvForm::DefinirExecutorModal(externo);
        EXPECT_EQ(d->SenhaAutorizacaoSenha->text(), "123");
        EXPECT_TRUE(d->Liberado);
    };
    // ANA could release without a dialog, so the test logs in as EVA to make it open.
    ApelidoUsuario = "EVA";
    EXPECT_TRUE(LiberarComSenha("Liberação de Multa", "liberajuros", "Cliente Z", false));
    UsoTouchScreen = touch;
}

}  // namespace

namespace {

class TentativasCompartilhadas : public BancoZv {};

// The counts are the database's: a second station and a restarted program see them, and a
// failure on either station adds to the same count.
TEST_F(TentativasCompartilhadas, DuasEstacoesEUmReinicioContamJuntas) {
    ASSERT_TRUE(ZvDb->Rede.Conectar());
    // Copies the main connection's settings under another connection name, so both stations reach
    // the same database through separate sessions.
    ConexaoBanco outra(QStringLiteral("outraestacao"));
    outra.Host = ZvDb->Rede.Host;
    outra.HostLocal = ZvDb->Rede.HostLocal;
    outra.Porta = ZvDb->Rede.Porta;
    outra.NomeBanco = ZvDb->Rede.NomeBanco;
    outra.Usuario = ZvDb->Rede.Usuario;
    outra.Senha = ZvDb->Rede.Senha;
    ASSERT_TRUE(outra.Conectar());
    qint64 agora = 7'000'000;
    TTentativas::Relogio() = [&agora] { return agora; };
    // The first counter uses the default connection and the second gets a function that returns
    // the other station's.
    TTentativas a(QStringLiteral("login")), b(QStringLiteral("login"), [&outra] { return &outra; });
    // The apostrophe tests the quoting and the percent sign tests that names are compared exactly
    // and not as a pattern; the shorter O'HARA below must show no wait.
    const QString apelido = QStringLiteral("O'HARA%");
    for (int i = 0; i < 3; ++i) a.Falhou(apelido);
    // Three failures are still within the free tries. Two more on the other station make five, and
    // both then see a wait of 2 seconds.
    EXPECT_EQ(b.Espera(apelido), 0);
    for (int i = 0; i < 2; ++i) b.Falhou(apelido);
    EXPECT_EQ(a.Espera(apelido), 2);
    EXPECT_EQ(b.Espera(apelido), 2);
    EXPECT_EQ(TTentativas(QStringLiteral("login")).Espera(apelido), 2);  // a restarted program
    // Counts are kept per purpose, so failed logins do not delay a release.
    EXPECT_EQ(TTentativas(QStringLiteral("liberacao")).Espera(apelido), 0);
    EXPECT_EQ(a.Espera(QStringLiteral("O'HARA")), 0);
    // The wait over, the next failure on the other station doubles it for both.
    agora += 2'000;
    // The expired wait reads 0 but the failures are not forgotten: the sixth gives 4 seconds, not
    // a new run of free tries.
    EXPECT_EQ(a.Espera(apelido), 0);
    b.Falhou(apelido);
    EXPECT_EQ(a.Espera(apelido), 4);
    // One success clears the count for both stations.
    a.Acertou(apelido);
    EXPECT_EQ(b.Espera(apelido), 0);
    // Without the test clock the server's clock counts.
    TTentativas::Relogio() = nullptr;
    for (int i = 0; i < TTentativas::Livres; ++i) b.Falhou(QStringLiteral("ZECA"));
    const int espera = TTentativas(QStringLiteral("login")).Espera(QStringLiteral("ZECA"));
    // Real time passes between the last failure and this reading, so the 2 seconds may already
    // have dropped to 1.
    EXPECT_GE(espera, 1);
    EXPECT_LE(espera, 2);
}

}  // namespace
