// Writing activities from the organizer: the entry panel's checks and the rows a new
// activity gets, the archive of a returned activity, the creation row, the delete, and who
// may set the return date.
#include "finance/VidaCliente.h"
#include "atividades.h"

#include "base/funcoesdata.h"
#include "core/variaveis.h"
#include "core/editartabela.h"
#include "core/f3ajudasql.h"
#include "core/f3combosql.h"
#include "crm/GravacaoAtividade.h"
#include "crm/InclusaoAtividade.h"
#include "crm/InstalarCrm.h"
#include "crm/OperacoesAtividade.h"
#include "partners/CadFornecedor.h"
#include "crm/QaGestaoAtividade.h"
#include "core/zvlog.h"
#include "shell/cadvendedor.h"
#include "platform/sql/dataset.h"
#include "support/desistenciarele.h"
#include "support/perguntanatela.h"
#include "support/servidorparado.h"
#include "support/ritmo.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtTest/QTest>
#include <functional>
#include <optional>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

using namespace zv;
using namespace zv::teste;

namespace {

class GravacaoAtividade : public AtividadesZv {
protected:
    void SetUp() override {
        AtividadesZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        EmpresaAtual = "Loja";
        // "Siga" looks the partner up, as leaving its field does.
        for (auto cria : {&TGenericoDb::CriaCliente, &TGenericoDb::CriaCliPot, &TGenericoDb::CriaRevenda,
                          &TGenericoDb::CriaFornec})
            (catalogo.get()->*cria)(nullptr);
        Preparar("create table contador (recno int auto_increment primary key, anoatual varchar(2), Maroki int)");
        Preparar("insert into contador (anoatual,Maroki) values ('25',6)");
        Preparar("insert into vendedor (apelido,setor,direitosenha) values ('ANA','Suporte','x'), "
                 "('JOAO','Suporte','x'), ('PEDRO','Comercial','x'), ('RITA','Comercial','x'), "
                 "('SEMSETOR','','x')");
        Preparar("insert into icatividade (nomeatividade,prazo) values ('Visita',2), ('Ligar',0)");
        Preparar("insert into priori (prioridade) values ('NORMAL')");
        Preparar("insert into assunto (assunto) values ('Suporte')");
    }

    // An entry panel filled as the user fills it: PEDRO responsible, deadline 20/03/2025 10:00.
    // An empty partner is never typed: the field is not even entered.
    std::unique_ptr<TFrmInclusaoAtividade> Painel(const QStringList &nomes = {"ANA", "JOAO", "PEDRO", "RITA"},
                                                  const QString &parceiro = "acme") {
        auto p = std::make_unique<TFrmInclusaoAtividade>(nomes, QStringList{"Suporte", "Comercial"});
        Mostrar(p.get());
        if (!parceiro.isEmpty()) DigitarNoCampo(p->IncluirCliente, parceiro);
        DigitarNoCampo(p->IncluirContato, "Zeca-1234");
        Escolher(p->IncluirPrioridade, "NORMAL");
        Escolher(p->IncluirAssunto, "Suporte");
        Escolher(p->IncluirProblema, "Ligar");
        Escolher(p->IncluirResponsavel, "PEDRO");
        DigitarNoCampo(p->IncluirPrazo, "20/03/2025 10:00");
        DigitarNoCampo(p->IncluirDescricaoProblema, QStringLiteral("  troca 'da' peça;  "));
        DigitarNoCampo(p->IncluirValor, "1.234,50");
        return p;
    }
    static QStringList Marcados(QListWidget *l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->checkState() == Qt::Checked) r << l->item(i)->text();
        return r;
    }
    // Each name's line clicked and ticked with the space bar.
    static void Marcar(QListWidget *l, const QStringList &nomes) {
        for (const QString &n : nomes) {
            ClicarCelula(l, l->row(l->findItems(n, Qt::MatchExactly).first()));
            Tecla(l, Qt::Key_Space);
        }
    }
    QString Linhas(const QString &numero) {
        return Todas("select atendente,andamento,date_format(inicio,'%d %H'),coalesce(date_format(lido,'%d %H'),'-'),"
                     "coalesce(date_format(ciente,'%d'),'-'),coalesce(date_format(fim,'%d'),'-'),"
                     "coalesce(date_format(prazo,'%d %H:%i'),'-') from andamat where numero='" +
                     numero + "' order by recno");
    }
};

TEST_F(GravacaoAtividade, EnterSegueAOrdemDoPainel) {
    // Each field reached by the Enter before it: one Enter takes a completed name and moves on
    // to the field the panel names, so what is typed next goes there.
    TFrmInclusaoAtividade p(QStringList{"ANA", "PEDRO"}, QStringList{"Suporte"});
    Mostrar(&p);
    TrocarAba(p.PgAcompanhamento, "Por Setor");
    const struct {
        QWidget *de;
        const char *digitado, *texto;
        QWidget *para;
    } casos[] = {
        {p.IncluirCliente, "acme", "acme", p.IncluirProblema},
        {p.IncluirProblema, "Vis", "Visita", p.IncluirAssunto},
        {p.IncluirAssunto, "Sup", "Suporte", p.IncluirDescricaoProblema},
        {p.IncluirPrioridade, "NORMAL", "NORMAL", p.IncluirContato},
        {p.IncluirContato, "Zeca", "Zeca", p.IncluirResponsavel},
        {p.IncluirResponsavel, "PEDRO", "PEDRO", p.IncluirAcompanhamentoNome},
    };
    for (const auto &c : casos) {
        auto *combo = qobject_cast<QComboBox *>(c.de);
        if (combo && !combo->isEditable()) {
            Escolher(combo, c.digitado);
        } else {
            if (QApplication::focusWidget() != c.de) Clicar(c.de);
            teste::Digitar(&p, c.digitado);
        }
        ASSERT_EQ(QApplication::focusWidget(), c.de) << c.texto;
        Tecla(&p, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), c.para) << c.texto;
        EXPECT_EQ(combo ? combo->currentText() : static_cast<QLineEdit *>(c.de)->text(), c.texto);
    }
    EXPECT_EQ(p.PgAcompanhamento->currentWidget(), p.IncluirAcompanhamentoNome);
}

TEST_F(GravacaoAtividade, NovaAtividadeGravaCriadorResponsavelESeguidores) {
    auto p = Painel();
    // PEDRO is responsible and ticked: no second row; ANA ticked gets one beside her creator's row.
    Marcar(p->IncluirAcompanhamentoNome, {"ANA", "JOAO", "PEDRO"});
    ASSERT_TRUE(Seguir(p.get(), p->SigaInclusao)) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(p->Numero, "AT-00000007/a0");
    EXPECT_EQ(Todas("select setor,empresa,privado,atendente,cliente,contato,prioridade,responsavel,resumoproblema,"
                    "problema,date_format(inicio,'%d/%m %H'),date_format(previsaoconclusao,'%d'),"
                    "date_format(prazoconclusao,'%d/%m %H:%i'),cobradomaroki,total from atendcli"),
              "Comercial|Suporte|F|ANA|acme|Zeca-1234|NORMAL|PEDRO|Ligar|troca 'da' peça;|14/03 08|14|20/03 10:00|1|1234.5|\n");
    EXPECT_EQ(Linhas(p->Numero), "ANA|<- Criador -> \r\n|14 08|14 08|14|14|20 10:00|\n"
                                 "PEDRO|<- Responsável Atenção -> \r\n|14 08|-|-|-|-|\n"
                                 "ANA|<- Acompanhe -> \r\n|14 08|-|-|-|-|\n"
                                 "JOAO|<- Acompanhe -> \r\n|14 08|-|-|-|-|\n");

    // The creator as responsible: two rows of his, and the deadline replicated by the option.
    Preparar("insert into cfblob (nome,status) values ('parlivoreplicarprazo','T')");
    mensagens->respostas = {"SIM"};  // acme has an open activity now: created anyway
    auto q = Painel();
    Escolher(q->IncluirResponsavel, "ANA");
    ASSERT_TRUE(Seguir(q.get(), q->SigaInclusao));
    EXPECT_EQ(Linhas(q->Numero), "ANA|<- Criador -> \r\n|14 08|14 08|14|14|20 10:00|\n"
                                 "ANA|<- Responsável Atenção -> \r\n|14 08|-|-|-|20 10:00|\n");
}

// The description is stored as typed: percent signs, quotes, apostrophes and backslashes too.
TEST_F(GravacaoAtividade, DescricaoGuardadaComoDigitada) {
    auto p = Painel();
    const QString descricao = QStringLiteral("Pedido 50% \"urgente\" D'Avila; C:\\pasta `x`");
    DigitarNoCampo(p->IncluirDescricaoProblema, descricao);
    ASSERT_TRUE(Seguir(p.get(), p->SigaInclusao)) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select problema from atendcli"), descricao);
}

TEST_F(GravacaoAtividade, SigaConfereOParceiroMesmoSemSairDoCampo) {
    Preparar("insert into cfblob (nome,status) values ('parlivoclienteobrigatorio','T')");
    // The subjects offered are those of the subject table.
    EXPECT_GE(Painel({"ANA", "JOAO", "PEDRO", "RITA"}, "")->IncluirAssunto->findText("Suporte"), 0);
    const struct {
        const char *parceiro, *mensagem;
    } casos[] = {
        {"", "ANA, nome do cliente não pode ficar em branco !!!"},
        {"ninguem", "ANA, esse nome [ninguem] não foi encontrado em cliente, cliente potencial, fornecedor e revenda, "
                    "você pode definir na configuração global rede se deve ser obrigatório preencher esse campo "
                    "exclusivamente com clientes cadastrados !!!"},
    };
    for (const auto &c : casos) {
        // The partner typed last, so "Siga" is clicked straight from its field.
        auto p = Painel({"ANA", "JOAO", "PEDRO", "RITA"}, "");
        if (*c.parceiro) DigitarNoCampo(p->IncluirCliente, QString::fromUtf8(c.parceiro));
        EXPECT_FALSE(Seguir(p.get(), p->SigaInclusao)) << c.parceiro;
        EXPECT_EQ(mensagens->ultimoTexto(), QString::fromUtf8(c.mensagem)) << c.parceiro;
    }
    EXPECT_EQ(Valor("select count(*) from atendcli"), "0");
    EXPECT_EQ(Valor("select count(*) from andamat"), "0");
}

// The activity and the subject lists open on their blank row: a name typed there lands after
// that blank. The refusal of a name the list lacks quotes it as the user typed it.
TEST_F(GravacaoAtividade, RecusaDaListaCitaODigitadoSemOBrancoDaLista) {
    RecusasComoMensagens recusas;
    const struct {
        QComboBox *TFrmInclusaoAtividade::*lista;
        const char *digitado, *recusa;
    } casos[] = {
        {&TFrmInclusaoAtividade::IncluirProblema, "Telefonema",
         "'Telefonema' não é um valor válido para Atividade: não está na lista."},
        {&TFrmInclusaoAtividade::IncluirAssunto, "Compra", "'Compra' não é um valor válido para Assunto: não está na lista."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        auto p = Painel();
        QComboBox *lista = p.get()->*c.lista;
        Escolher(lista, " ");
        Clicar(lista->lineEdit());
        Tecla(p.get(), Qt::Key_End);
        Digitar(p.get(), c.digitado);
        ASSERT_EQ(lista->currentText(), QString(" ") + c.digitado);
        DigitarNoCampo(p->IncluirPrazo, "20/03/2025 10:00");  // a name off the kinds clears it
        EXPECT_FALSE(Seguir(p.get(), p->SigaInclusao));
        EXPECT_EQ(mensagens->ultimoTexto(), QString::fromUtf8(c.recusa));
    }
    // With no activity registered the refusal says what to register first, and where.
    auto p = Painel();
    Preparar("delete from icatividade");
    EXPECT_FALSE(Seguir(p.get(), p->SigaInclusao));
    EXPECT_EQ(mensagens->ultimoTexto(), "'Ligar' não é um valor válido para Atividade: não há atividade cadastrada; "
                                        "cadastre primeiro as atividades na tabela de atividades (clique em "
                                        "\"Atividade\" no organizador de atividades).");
    EXPECT_EQ(Valor("select count(*) from atendcli"), "0");
}

// The activity list cannot be read: the user gave up its wait, or said "Não" to trying again.
// "Siga" does not say there is no activity registered (the list shows them); the panel keeps
// what was typed, nothing is written, and once the server answers "Siga" writes it.
TEST_F(GravacaoAtividade, ListaNaoLidaNaoDizQueNaoHaAtividade) {
    RecusasComoMensagens recusas;
    for (const bool desistir : {true, false}) {
        SCOPED_TRACE(desistir ? "Desistir" : "Não");
        Preparar("delete from atendcli");
        Preparar("delete from andamat");
        auto p = Painel();
        {
            // The list's read waits on a stalled server and is given up, or no server answers
            // and the question is answered "Não".
            std::optional<DesistenciaPeloRele> parado;
            std::optional<ReconexaoDoPrograma> reconexao;
            const QString host = db->Rede.Host;
            const int porta = db->Rede.Porta;
            if (desistir) {
                parado.emplace(db->Rede);
                ASSERT_TRUE(parado->conectada);
                parado->rele->Armar("from icatividade", Rele::Acao::Calar);
            } else {
                reconexao.emplace();
                db->Rede.Desconectar();
                ApontarServidorParado(db->Rede);
            }
            RoteiroMensagens roteiro({QStringLiteral("NAO"), QStringLiteral("NAO"), QStringLiteral("NAO")});
            EXPECT_FALSE(Seguir(p.get(), p->SigaInclusao));
            EXPECT_FALSE(roteiro.mostradas.isEmpty());
            for (const PedidoMensagem &m : roteiro.mostradas) {
                EXPECT_FALSE(m.texto.contains(QStringLiteral("não há atividade cadastrada"))) << m.texto.toStdString();
                EXPECT_FALSE(m.texto.contains(QStringLiteral("não está na lista"))) << m.texto.toStdString();
            }
            if (parado) EXPECT_EQ(parado->janelas, 1);
            if (!desistir) {
                EsquecerDesistencia();
                db->Rede.Host = host;
                db->Rede.Porta = porta;
                db->Rede.Desconectar();
            }
        }
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(p->IncluirProblema->currentText(), "Ligar");
        EXPECT_EQ(Valor("select count(*) from atendcli"), "0");

        EXPECT_TRUE(Seguir(p.get(), p->SigaInclusao)) << mensagens->ultimoTexto().toStdString();
        EXPECT_EQ(Valor("select resumoproblema from atendcli"), "Ligar");
    }
}

// A refused name or deadline, and the right one typed at once at a person's pace from the click
// on "Siga": the keys typed under the refusal replace the refused text from its first position
// (the deadline's mask included), however the refusal is answered.
TEST_F(GravacaoAtividade, TeclasSobARecusaSubstituemORecusado) {
    RecusasComoMensagens recusas;
    const struct {
        const char *caso;
        QWidget *(*campo)(TFrmInclusaoAtividade &);
        const char *recusado, *sob, *fica;
        Resposta resposta;
        const char *recusa;
    } casos[] = {
        {"activity, Enter", [](auto &p) -> QWidget * { return p.IncluirProblema; }, "LigarZzz", "Vis", "Vis", Qt::Key_Return, "não está na lista"},
        {"subject, click", [](auto &p) -> QWidget * { return p.IncluirAssunto; }, "SuporteZzz", "Sup", "Sup", "Ok", "não está na lista"},
        {"empty deadline, Esc", [](auto &p) -> QWidget * { return p.IncluirPrazo; }, "", "2003202511", "20/03/2025 11:",
         Qt::Key_Escape, "a data do Prazo está Incorreta"},
        {"impossible deadline, Enter", [](auto &p) -> QWidget * { return p.IncluirPrazo; }, "31/02/2025 10:00",
         "2003202511", "20/03/2025 11:", Qt::Key_Return, "Prazo está Incorreta"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto p = Painel();
        QWidget *campo = c.campo(*p);
        auto *lista = qobject_cast<QComboBox *>(campo);
        QLineEdit *edicao = lista ? lista->lineEdit() : qobject_cast<QLineEdit *>(campo);
        DigitarNoCampo(campo, c.recusado);
        // A name off the activities clears the deadline it sets.
        if (campo != p->IncluirPrazo) DigitarNoCampo(p->IncluirPrazo, "20/03/2025 10:00");
        {
            MensagensNaTela tela;
            DigitarNoRitmo(p.get(), c.sob, 100, c.resposta, [&] { Clicar(p->SigaInclusao); });
            ASSERT_EQ(tela.mostradas.size(), 1);
            EXPECT_TRUE(tela.mostradas[0].texto.contains(c.recusa)) << tela.mostradas[0].texto.toStdString();
        }
        EXPECT_TRUE(QApplication::focusWidget() == campo || QApplication::focusWidget() == edicao);
        EXPECT_TRUE(edicao->text().startsWith(c.fica)) << edicao->text().toStdString();
        EXPECT_FALSE(edicao->text().contains("Zzz")) << edicao->text().toStdString();
        EXPECT_EQ(Valor("select count(*) from atendcli"), "0");
    }
}

TEST_F(GravacaoAtividade, SetoresMarcadosSubstituemNomes) {
    auto p = Painel();
    Marcar(p->IncluirAcompanhamentoNome, {"JOAO"});
    TrocarAba(p->PgAcompanhamento, p->PgAcompanhamento->indexOf(p->IncluirAcompanhamentoSetor));
    Marcar(p->IncluirAcompanhamentoSetor, {"Comercial"});
    ASSERT_TRUE(Seguir(p.get(), p->SigaInclusao));
    EXPECT_EQ(Marcados(p->IncluirAcompanhamentoNome), QStringList({"PEDRO", "RITA"}));
    EXPECT_EQ(Todas("select atendente from andamat order by recno"), "ANA|\nPEDRO|\nRITA|\n");
}

TEST_F(GravacaoAtividade, ChecagensNaOrdemENadaGravado) {
    RecusasComoMensagens recusas;
    const struct {
        std::function<void(TFrmInclusaoAtividade *)> mudar;
        const char *mensagem;
    } casos[] = {
        {[](auto *p) { DigitarNoCampo(p->IncluirContato, ""); }, "ANA, Nome do Contato não pode ficar em branco !!!"},
        {[](auto *p) { Escolher(p->IncluirPrioridade, " "); DigitarNoCampo(p->IncluirAssunto, ""); },
         "ANA, Prioridade não pode ficar em branco !!!"},
        {[](auto *p) { DigitarNoCampo(p->IncluirAssunto, ""); }, "ANA, Assunto não pode ficar em branco !!!"},
        {[](auto *p) { DigitarNoCampo(p->IncluirProblema, ""); }, "ANA, Atividade não pode ficar em branco !!!"},
        {[](auto *p) { DigitarNoCampo(p->IncluirPrazo, "31/02/2025 10:00"); },
         "ANA a data do Prazo está Incorreta, por favor Verifique."},
        {[](auto *p) { DigitarNoCampo(p->IncluirPrazo, ""); }, "ANA a data do Prazo está Incorreta, por favor Verifique."},
        {[](auto *p) { DigitarNoCampo(p->IncluirDescricaoProblema, "  "); },
         "ANA, Descrição da Atividade não pode ficar em branco !!!"},
        {[](auto *p) { Escolher(p->IncluirResponsavel, ""); }, "ANA, Responsável não pode ficar em branco !!!"},
        // The value takes no letter, and refuses a negative by its name: never stored as 0.
        {[](auto *p) {
             DigitarNoCampo(p->IncluirValor, "abc-50");
             EXPECT_EQ(p->IncluirValor->text(), "-50");
         },
         "'-50' não é um valor válido para Valor: não aceita valor negativo."},
    };
    for (const auto &c : casos) {
        auto p = Painel();
        c.mudar(p.get());
        EXPECT_FALSE(Seguir(p.get(), p->SigaInclusao)) << c.mensagem;
        EXPECT_TRUE(p->isVisible()) << c.mensagem;
        EXPECT_EQ(mensagens->ultimoTexto(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(Valor("select count(*) from atendcli"), "0");
    EXPECT_EQ(Valor("select count(*) from andamat"), "0");
    EXPECT_EQ(Valor("select Maroki from contador"), "6");  // no number drawn
}

TEST_F(GravacaoAtividade, PrazoDoTipoEResponsavelSemSetor) {
    auto p = Painel({"ANA", "JOAO", "PEDRO", "RITA", "SEMSETOR"});
    Escolher(p->IncluirProblema, "Visita");
    EXPECT_EQ(p->IncluirPrazo->text(), "16/03/2025 08:00");
    EXPECT_FALSE(p->IncluirPrazo->isEnabled());
    EXPECT_FALSE(p->ImIncluirPrazo->isEnabled());  // nor its calendar
    Escolher(p->IncluirProblema, "Ligar");
    EXPECT_TRUE(p->IncluirPrazo->isEnabled());
    EXPECT_TRUE(p->ImIncluirPrazo->isEnabled());
    EXPECT_FALSE(ConverterTextoDataHora(p->IncluirPrazo->text()).isValid());

    // A refused responsible goes back to the one chosen before, and Siga stores that one.
    Escolher(p->IncluirResponsavel, "SEMSETOR");
    EXPECT_TRUE(mensagens->ultimoTexto().contains("não será possível definir [SEMSETOR] como Responsável !!!"));
    EXPECT_EQ(p->IncluirResponsavel->currentText(), "PEDRO");
    DigitarNoCampo(p->IncluirPrazo, "20/03/2025 10:00");
    ASSERT_TRUE(Seguir(p.get(), p->SigaInclusao)) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(Todas("select responsavel,setor from atendcli"), "PEDRO|Comercial|\n");

    // With none chosen before, the refusal leaves it empty, and Siga asks for one.
    TFrmInclusaoAtividade q(QStringList{"ANA", "SEMSETOR"}, QStringList{"Suporte"});
    Mostrar(&q);
    Escolher(q.IncluirResponsavel, "SEMSETOR");
    EXPECT_EQ(q.IncluirResponsavel->currentText(), "");
}

// A new company's first user has no sector, so no activity could name him responsible. The
// refusal says where the sector is set; without the right to set it, it says who can, and with
// it the register opens on that user there. Following the advice the activity is saved.
TEST_F(GravacaoAtividade, ResponsavelSemSetorPeloCadastroQueARecusaNomeia) {
    for (auto cria : {&TGenericoDb::CriaVenSenBlob, &TGenericoDb::CriaVisiEmp}) (catalogo.get()->*cria)(nullptr);
    Preparar("create table empresa (recno int auto_increment primary key, descricao varchar(40), siglaestado varchar(2))");
    CriaTabelaLog();
    Preparar("create table setor (recno int auto_increment primary key, descricao varchar(30))");
    Preparar("insert into setor (descricao) values ('Financeiro'), ('Diretoria')");
    Preparar("create table funcao (recno int auto_increment primary key, descricao varchar(30))");
    Preparar("insert into funcao (descricao) values ('VENDEDOR')");
    Preparar("create table usuario (recno int auto_increment primary key, usuario varchar(40))");
    // As the first login leaves its user: no function, no sector.
    Preparar("insert into vendedor (tipousuario,salario,apelido,nome,empresa,sexo,direitosenha) values "
             "('SUPERVISOR',1,'BIA','BIA','Loja','M','x')");
    Preparar("update vendedor set id_vendedor=recno where id_vendedor is null or id_vendedor=0");
    TVariaveis direitos;
    direitos.EmpresaVisivel = direitos.EmpresaGrupo = QStringList{"Loja"};
    const QString recusa = "ANA, o setor do responsável está vazio no arquivo de senhas e direitos do usuário, não "
                           "será possível definir [BIA] como Responsável !!! O setor de um usuário é definido no "
                           "cadastro \"Vendedor e Direitos\", aba \"Operacional\", campo \"Setor\".";
    auto p = Painel({"ANA", "BIA", "PEDRO"});

    // Without the right to the register: who can set it, and nothing opened.
    int abertos = 0;
    const auto antes = ui::ZvForm::DefinirExecutorModal([&abertos](ui::ZvForm *) { return ++abertos, 0; });
    Escolher(p->IncluirResponsavel, "BIA");
    EXPECT_EQ(mensagens->ultimoTexto(), recusa + " Peça a quem tem direito a esse cadastro.");
    EXPECT_EQ(p->IncluirResponsavel->currentText(), "PEDRO");
    // With it, "Não" leaves the responsible chosen before.
    direitos.ListaDireitos = {"vendedorver", "vendedoralterar", "vendedoroperacionalver", "vendedoroperacionalalterar"};
    mensagens->respostas = {"NAO"};
    Escolher(p->IncluirResponsavel, "BIA");
    EXPECT_EQ(mensagens->ultimoTexto(), recusa + " Deseja abrir esse cadastro agora ?");
    EXPECT_EQ(p->IncluirResponsavel->currentText(), "PEDRO");
    EXPECT_EQ(abertos, 0);

    // "Sim": the register on BIA at the sector; closed without a sector, BIA is still refused.
    QString aba, linha, salvo;
    ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *c = qobject_cast<TCadastroVendedor *>(f);
        EXPECT_TRUE(c);
        if (!c) return 0;
        Mostrar(c);
        aba = c->PgVendedor->currentWidget()->objectName();
        linha = c->Vendedor->FieldByName("apelido")->AsString();
        if (++abertos == 2) {
            // The function too, which every user's save asks for, typed on the same tab.
            ClicarBotao(c, "BtEditar");
            for (const char *campo : {"tipo", "setor"}) {
                QWidget *ed = c->findChild<QLineEdit *>(QString("Ed") + campo);
                if (auto *cb = c->findChild<QComboBox *>(QString("Cb") + campo); cb && cb->isEditable()) ed = cb->lineEdit();
                EXPECT_TRUE(ed) << campo;
                if (!ed) continue;
                for (QWidget *w = ed; w; w = w->parentWidget())
                    if (auto *area = qobject_cast<QScrollArea *>(w)) area->ensureWidgetVisible(ed);
                DigitarNoCampo(ed, campo == QString("tipo") ? "VENDEDOR" : "Financeiro");
                // The function's list opens under its edit and takes what is typed: Enter chooses.
                if (auto *lista = qobject_cast<TF3ComboSql *>(QApplication::activeWindow())) Tecla(lista, Qt::Key_Return);
                else Tecla(c, Qt::Key_Tab);
            }
            ClicarBotao(c, "BtGravar");
            salvo = Valor("select concat_ws('|',tipo,setor) from vendedor where apelido='BIA'");
        }
        ClicarBotao(c, "BtSaida");
        return 0;
    });
    mensagens->respostas = {"SIM"};
    Escolher(p->IncluirResponsavel, "BIA");
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(aba, "PgOperacional");
    EXPECT_EQ(linha, "BIA");
    EXPECT_EQ(p->IncluirResponsavel->currentText(), "PEDRO");
    // Set there this time: BIA is the responsible, and the activity is saved with her sector.
    mensagens->respostas = {"SIM"};
    Escolher(p->IncluirResponsavel, "BIA");
    ui::ZvForm::DefinirExecutorModal(antes);
    EXPECT_EQ(abertos, 2);
    EXPECT_EQ(salvo, "VENDEDOR|Financeiro") << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(p->IncluirResponsavel->currentText(), "BIA");
    ASSERT_TRUE(Seguir(p.get(), p->SigaInclusao)) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(Todas("select responsavel,setor from atendcli"), "BIA|Financeiro|\n");
    EXPECT_EQ(Valor("select count(*) from andamat where atendente='BIA'"), "1");
}

TEST_F(GravacaoAtividade, ArquivaSoComTodasAsLinhasConcluidas) {
    Preparar("insert into atendcli (numero,empresa,setor,atendente,responsavel,cliente,problema,solucao,inicio,"
             "prazoconclusao,fim,retornocliente,total) values ('AT-00000001/a0','Loja','Suporte','ANA','PEDRO',"
             "'acme','d''x','ok','2025-03-01 08:00:00','2025-03-10 08:30:00','2025-03-12 08:00:00',"
             "'2025-03-13 08:00:00',10)");
    Preparar("insert into andamat (numero,atendente,fim) values ('AT-00000001/a0','ANA','2025-03-12 08:00:00'), "
             "('AT-00000001/a0','JOAO',null), ('AT-00000001/a0','RITA','0000-00-00 00:00:00')");
    EXPECT_EQ(ArquivarAtividade("AT-00000001/a0"), ResultadoArquivo::Pendente);
    Preparar("update andamat set fim='2025-03-13 09:00:00' where atendente='JOAO'");
    EXPECT_EQ(ArquivarAtividade("AT-00000001/a0"), ResultadoArquivo::Pendente);  // the zero date is open too
    Preparar("update andamat set fim='2025-03-13 09:00:00'");

    // A failed copy of the rows deletes nothing and leaves no half copy behind.
    Preparar("alter table andamhs rename to andamhs_fora");
    EXPECT_EQ(ArquivarAtividade("AT-00000001/a0"), ResultadoArquivo::Falhou);
    EXPECT_EQ(Valor("select count(*) from atendcli"), "1");
    EXPECT_EQ(Valor("select count(*) from andamat"), "3");
    EXPECT_EQ(Valor("select count(*) from concluid"), "0");
    Preparar("alter table andamhs_fora rename to andamhs");

    EXPECT_EQ(ArquivarAtividade("AT-00000001/a0"), ResultadoArquivo::Arquivada);
    EXPECT_EQ(Valor("select count(*) from atendcli"), "0");
    EXPECT_EQ(Valor("select count(*) from andamat"), "0");
    EXPECT_EQ(Todas("select numero,problema,date_format(retornocliente,'%d %H'),total from concluid"),
              "AT-00000001/a0|d'x|14 08|10|\n");
    EXPECT_EQ(Valor("select count(*) from andamhs where numero='AT-00000001/a0'"), "3");
}

TEST_F(GravacaoAtividade, CriacaoSoSemAndamentoETextosDoLog) {
    EXPECT_TRUE(GravarCriacaoSemAndamento("AT-00000002/a0", "PEDRO"));
    EXPECT_TRUE(GravarCriacaoSemAndamento("AT-00000002/a0", "PEDRO"));
    EXPECT_EQ(Linhas("AT-00000002/a0"), "PEDRO|<- Criação -> \r|14 08|14 08|-|14|-|\n");

    EXPECT_EQ(TextoOrigem("ANA", "14/03/2025 08:00:00", false, "oi"),
              "<- Origem -> ANA - 14/03/2025 08:00:00)\r\n<- Novo Andamento -> \r\noi");
    EXPECT_EQ(TextoOrigem("ANA", "x", true, "oi"), "<- Origem -> ANA - x)\r\n<- Responsável Atenção -> \r\noi");
    EXPECT_EQ(SeparadorAndamento(), "\r\n " + QString(44, '-') + "\r\n");
}

TEST_F(GravacaoAtividade, QuemPodeRetornar) {
    const struct {
        const char *usuario, *tipo;
        bool pode;
    } casos[] = {{"ANA", "NORMAL", true},     {"ana", "NORMAL", true},  {"PEDRO", "NORMAL", true},
                 {"AN", "NORMAL", false},     {"JOAO", "NORMAL", false}, {"JOAO", "SUPERVISOR", true},
                 {"", "NORMAL", false}};
    for (const auto &c : casos)
        EXPECT_EQ(PodeRetornarAtividade("ANA", "PEDRO", c.usuario, c.tipo), c.pode) << c.usuario;
    // A nickname that holds the user's is not his.
    EXPECT_FALSE(PodeRetornarAtividade("MARIANA", "PEDROSO", "ANA", "NORMAL"));
}

TEST_F(GravacaoAtividade, OrganizerSalvaEExclui) {
    TipoUsuarioAtual = "SUPERVISOR";
    InstalarCrm();
    Preparar("insert into atendcli (numero,empresa,setor,atendente,responsavel,cliente,inicio,retornocliente) values "
             "('AT-00000001/a0','Loja','Suporte','ANA','PEDRO','acme','2025-03-01 08:00:00',null), "
             "('AT-00000002/a0','Loja','Suporte','ANA','PEDRO','beta','2025-03-01 08:00:00','2025-03-13 08:00:00')");
    TVariaveis direitos;
    direitos.ListaDireitos = {"parlivoexcluir"};
    TParlivoOrganizerGestaoAtividade form;
    form.MostraTela();
    Mostrar(&form);
    const auto abrir = [&](const QString &numero) {
        QTreeWidgetItem *i = form.TreeAtividade->findItems(numero, Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
        ASSERT_NE(i, nullptr);
        ClicarNo(form.TreeAtividade, i);
    };
    // Saving an open activity without rows writes its creation row.
    abrir("AT-00000001/a0");
    ClicarBotao(&form, "BtSalvar");
    EXPECT_EQ(Valor("select andamento from andamat where numero='AT-00000001/a0'"), "<- Criação -> \r");
    // It has a row now: the delete is refused.
    mensagens->mostradas.clear();
    ClicarBotao(&form, "Excluir");
    EXPECT_TRUE(mensagens->ultimoTexto().contains("enquanto houver andamento associado"));
    EXPECT_EQ(Valor("select count(*) from atendcli where numero='AT-00000001/a0'"), "1");

    // A returned activity without rows is archived on saving.
    abrir("AT-00000002/a0");
    ClicarBotao(&form, "BtSalvar");
    EXPECT_EQ(Valor("select count(*) from atendcli where numero='AT-00000002/a0'"), "0");
    EXPECT_EQ(Valor("select count(*) from concluid where numero='AT-00000002/a0'"), "1");

    // Deleting asks, and "NAO" keeps the row.
    Preparar("delete from andamat");
    abrir("AT-00000001/a0");
    mensagens->respostas = {"NAO"};
    ClicarBotao(&form, "Excluir");
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, Deseja Excluir [AT-00000001/a0] [acme] ?");
    EXPECT_EQ(Valor("select count(*) from atendcli"), "1");
    mensagens->respostas = {"SIM"};
    ClicarBotao(&form, "Excluir");
    EXPECT_EQ(Valor("select count(*) from atendcli"), "0");
}

class Andamentos : public GravacaoAtividade {
protected:
    void SetUp() override {
        GravacaoAtividade::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        Preparar("insert into atendcli (numero,setor,atendente,responsavel,cliente) values "
                 "('AT-00000001/a0','Comercial','ANA','PEDRO','acme')");
        // PEDRO seen and done, RITA open, JOAO seen.
        Preparar("insert into andamat (numero,atendente,inicio,lido,ciente,fim,andamento) values "
                 "('AT-00000001/a0','ANA','2025-03-01 08:00:00','2025-03-01 08:00:00','2025-03-01 08:00:00',"
                 "'2025-03-01 08:00:00','<- Criador -> \r\n'), "
                 "('AT-00000001/a0','PEDRO','2025-03-01 08:00:00','2025-03-02 08:00:00','2025-03-02 08:00:00',"
                 "'2025-03-03 08:00:00','p'), "
                 "('AT-00000001/a0','JOAO','2025-03-01 08:00:00','2025-03-02 08:00:00',null,null,'')");
    }
    EntradaAndamento Entrada(const QString &responsavel, const QStringList &participantes) {
        EntradaAndamento e;
        e.numero = "AT-00000001/a0";
        e.texto = "veja 'isto'";
        e.prazo = "  /  /       :  ";
        e.responsavel = responsavel;
        e.responsavelAnterior = "PEDRO";
        e.participantes = participantes;
        return e;
    }
    QString Linha(const QString &atendente) {
        return Todas("select coalesce(date_format(inicio,'%d'),'-'),coalesce(date_format(lido,'%d'),'-'),"
                     "coalesce(date_format(ciente,'%d'),'-'),coalesce(date_format(fim,'%d'),'-'),andamento "
                     "from andamat where atendente='" + atendente + "' order by recno");
    }
};

TEST_F(Andamentos, EncaminharParaQuemNaoTemLinhaEParaSiMesmo) {
    GravarAndamento(Entrada("RITA", {}));
    EXPECT_EQ(Linha("RITA"), "14|-|-|-|<- Origem -> ANA - 14/03/2025 08:00:00)\r\n<- Responsável Atenção -> \r\n"
                             "veja 'isto'|\n");
    // The previous responsible's row keeps its marks; the activity changes hands.
    EXPECT_EQ(Linha("PEDRO"), "01|02|02|03|p|\n");
    EXPECT_EQ(Todas("select responsavel,setor from atendcli"), "RITA|Comercial|\n");

    // To oneself: the new row is seen and acknowledged at once; RITA's row is closed.
    auto e = Entrada("ANA", {});
    e.responsavelAnterior = "RITA";
    Preparar("delete from andamat where atendente='ANA'");
    GravarAndamento(e);
    EXPECT_TRUE(Linha("ANA").startsWith("14|14|14|-|<- Origem -> ANA")) << Linha("ANA").toStdString();
    EXPECT_EQ(Linha("RITA").left(9), "14|14|14|");
    EXPECT_EQ(Todas("select responsavel,setor from atendcli"), "ANA|Suporte|\n");
}

TEST_F(Andamentos, EncaminharAoResponsavelAtualFechaSuaLinha) {
    // PEDRO's existing row reopens with the entry, then is closed as the previous responsible's.
    GravarAndamento(Entrada("PEDRO", {}));
    const QString pedro = Linha("PEDRO");
    EXPECT_TRUE(pedro.startsWith("01|14|14|14|p\r\n " + QString(44, '-') +
                                 "\r\n<- Origem -> ANA - 14/03/2025 08:00:00)\r\n<- Responsável Atenção -> \r\n"
                                 "veja 'isto'|"))
        << pedro.toStdString();
    EXPECT_EQ(Todas("select responsavel from atendcli"), "PEDRO|\n");
    // The author's own row received the entry as a comment.
    EXPECT_TRUE(Linha("ANA").contains("<- Criador -> \r\n\r\n <- Comentário -> ANA - 14/03/2025 08:00:00)\r\nveja 'isto'"));

    // A concluded activity keeps its responsible.
    Preparar("update atendcli set responsavel='PEDRO'");
    auto e = Entrada("JOAO", {});
    e.atividadeConcluida = true;
    GravarAndamento(e);
    EXPECT_EQ(Todas("select responsavel from atendcli"), "PEDRO|\n");
}

TEST_F(Andamentos, NovaEntradaReabreLinhaECriaAsQueFaltam) {
    auto e = Entrada("", {"JOAO", "RITA"});
    e.prazo = "20/03/2025 10:00";
    GravarAndamento(e);
    EXPECT_TRUE(Linha("JOAO").startsWith("01|-|-|-|\r\n " + QString(44, '-') + "\r\n<- Origem -> ANA - "
                                         "14/03/2025 08:00:00)\r\n<- Novo Andamento -> \r\nveja 'isto'|"))
        << Linha("JOAO").toStdString();
    EXPECT_EQ(Linha("RITA"), "14|-|-|-|<- Origem -> ANA - 14/03/2025 08:00:00)\r\n<- Novo Andamento -> \r\n"
                             "veja 'isto'|\n");
    EXPECT_EQ(Valor("select count(*) from andamat where date_format(prazo,'%d %H:%i')='20 10:00'"), "2");
    EXPECT_EQ(Todas("select responsavel from atendcli"), "PEDRO|\n");
}

TEST_F(Andamentos, VistoComplementoEComentario) {
    const auto recno = [&](const QString &atendente) {
        return Valor("select recno from andamat where atendente='" + atendente + "'").toLongLong();
    };
    // Seen once: an empty log gets the line alone; a second mark writes nothing.
    Preparar("insert into andamat (numero,atendente,inicio,andamento) values ('AT-00000001/a0','RITA',"
             "'2025-03-10 08:00:00','  ')");
    EXPECT_TRUE(MarcarVisto(recno("RITA")));
    EXPECT_EQ(Linha("RITA"), "10|14|-|-|-- Visto --> ANA - 14/03/2025 08:00:00)|\n");
    EXPECT_FALSE(MarcarVisto(recno("RITA")));
    EXPECT_EQ(Linha("RITA"), "10|14|-|-|-- Visto --> ANA - 14/03/2025 08:00:00)|\n");

    // A complement clears Lido and Ciente of every row and keeps Fim; the text as typed.
    const QString c = "\r\n <- Complemento -> ANA - 14/03/2025 08:00:00)\r\nmais 'um'";
    ASSERT_TRUE(GravarComplemento("AT-00000001/a0", "mais 'um'"));
    EXPECT_EQ(Linha("PEDRO"), "01|-|-|03|p" + c + "|\n");
    EXPECT_EQ(Valor("select problema from atendcli"), "\r\n" + c);

    // A comment on JOAO's row reopens it and restarts Inicio (it was seen); ANA's own row
    // receives it too, once.
    Preparar("update andamat set lido='2025-03-05 08:00:00',fim='2025-03-06 08:00:00' where atendente='JOAO'");
    GravarComentario(recno("JOAO"), "ok;", "21/03/2025 09:00");
    EXPECT_EQ(Linha("JOAO"), "14|-|-|-|" + c + "\r\n <- Comentário -> ANA - 14/03/2025 08:00:00)\r\nok;|\n");
    EXPECT_EQ(Valor("select date_format(prazo,'%d %H') from andamat where atendente='JOAO'"), "21 09");
    EXPECT_EQ(Valor("select count(*) from andamat where atendente='ANA' and andamento like '%Comentário%'"), "1");
    GravarComentario(recno("ANA"), "eu", "");
    EXPECT_EQ(Valor("select count(*) from andamat where atendente='ANA'"), "1");
    EXPECT_EQ(Valor("select count(*) from andamat where atendente='ANA' and andamento like '%Comentário%eu'"), "1");
}

TEST_F(Andamentos, PainelDeAndamento) {
    Preparar("insert into andamat (numero,atendente) values ('AT-00000001/a0','MAROKI1'), ('AT-00000001/a0','RITA')");
    // The organizer's follow-up operation sets up the panel for its activity.
    TFrmNovoAndamento p({"ANA", "JOAO", "MAROKI1", "PEDRO", "RITA"}, {"Suporte", "Comercial"}, false);
    p.Numero = "AT-00000001/a0";
    p.ResponsavelAtual = "PEDRO";
    Mostrar(&p);
    EXPECT_FALSE(Seguir(&p, p.SigaNovoAndamento));
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, defina o Acompanhamento !!!");
    // Envolvidos: the participants but the user and the maker's.
    ClicarBotao(&p, "Envolvidos");
    EXPECT_EQ(Marcados(p.CbAcompanhamentoNome), QStringList({"JOAO", "PEDRO", "RITA"}));
    EXPECT_FALSE(Seguir(&p, p.SigaNovoAndamento));
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, defina o Descrição do Andamento !!!");
    const QString antes = Valor("select count(*) from andamat where andamento like '%<- Novo Andamento -> %'");
    EXPECT_EQ(antes, "0");
    // A ticked sector replaces the names.
    TrocarAba(p.PgAcompanhamento, p.PgAcompanhamento->indexOf(p.CbAcompanhamentoSetor));
    Marcar(p.CbAcompanhamentoSetor, {p.CbAcompanhamentoSetor->item(0)->text()});
    DigitarNoCampo(p.MemoAndamento, "oi");
    EXPECT_TRUE(Seguir(&p, p.SigaNovoAndamento));
    EXPECT_EQ(Marcados(p.CbAcompanhamentoNome), QStringList({"ANA", "JOAO"}));
    EXPECT_EQ(Valor("select count(*) from andamat where andamento like '%<- Novo Andamento -> %'"), "2");

    TFrmNovoAndamento f({"ANA", "JOAO"}, {}, true);
    Mostrar(&f);
    EXPECT_FALSE(Seguir(&f, f.SigaNovoAndamento));
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, defina o Responsável !!!");
}

TEST_F(GravacaoAtividade, EntrarNaGradeMarcaVisto) {
    Preparar("insert into atendcli (numero,setor,atendente,responsavel,cliente,inicio) values "
             "('AT-00000001/a0','Suporte','PEDRO','ANA','acme','2025-03-01 08:00:00')");
    Preparar("insert into andamat (numero,atendente,inicio) values ('AT-00000001/a0','PEDRO','2025-03-01 08:00:00'), "
             "('AT-00000001/a0','ana','2025-03-01 08:00:00')");
    TParlivoOrganizerGestaoAtividade form;
    form.MostraTela();
    Mostrar(&form);
    QTreeWidgetItem *i = form.TreeAtividade->findItems("AT-00000001/a0", Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
    ASSERT_NE(i, nullptr);
    ClicarNo(form.TreeAtividade, i);
    EXPECT_EQ(Valor("select count(*) from andamat where lido is not null"), "0");
    // Into the grid by a click below its rows: no row is chosen, entering it marks the user's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.DbgAcompanhamento->viewport()->height() > 0; }, 500));
    ASSERT_LT(form.DbgAcompanhamento->rowViewportPosition(1) + 2 * form.DbgAcompanhamento->rowHeight(1),
              form.DbgAcompanhamento->viewport()->height() / 2);
    Clicar(form.DbgAcompanhamento->viewport());
    EXPECT_EQ(Todas("select atendente,coalesce(date_format(lido,'%d'),'-'),andamento from andamat order by recno"),
              "PEDRO|-||\nana|14|-- Visto --> ANA - 14/03/2025 08:00:00)|\n");
    EXPECT_EQ(form.Andamento->FieldByName("atendente")->AsString(), "ana");
}

TEST_F(GravacaoAtividade, F5RevendaEF6FornecedorNoParceiro) {
    catalogo->CriaRevenda();
    catalogo->CriaFornec();
    Preparar("insert into revenda (fantasia,razaosocial,estado,demissao) values ('Saiu','Saiu Ltda','SP','2024-01-01'), "
             "('Ativa','Ativa Ltda','MG',null)");
    Preparar("insert into fornec (fantasia,nome,estado) values ('Forn A','Fornecedor A','RJ')");
    QString titulo;
    int linhas = -1;
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *busca = qobject_cast<TF3AjudaSql *>(f);
        if (!busca) return int(QDialog::Rejected);
        titulo = busca->windowTitle();
        linhas = busca->Query->RecordCount();
        Mostrar(busca);
        ClicarDuasVezes(busca->DbgF3, 0);
        return busca->result();
    });
    auto p = Painel();
    Clicar(p->IncluirCliente);
    Tecla(p.get(), Qt::Key_F5);
    EXPECT_EQ(titulo, "Relação de Revendedor");
    EXPECT_EQ(linhas, 1);  // the dismissed reseller is left out
    EXPECT_EQ(p->IncluirCliente->text(), "Ativa");
    Clicar(p->IncluirCliente);
    Tecla(p.get(), Qt::Key_F6);
    EXPECT_EQ(titulo, "Relação de Fornecedores");
    EXPECT_EQ(p->IncluirCliente->text(), "Forn A");
    titulo.clear();
    Clicar(p->IncluirCliente);
    Tecla(p.get(), Qt::Key_F7);
    EXPECT_EQ(titulo, "");
    EXPECT_EQ(p->IncluirCliente->text(), "Forn A");
    ui::ZvForm::DefinirExecutorModal(anterior);
}

// The suppliers' look-up (F6 on the partner field): its "Editar", for a user who may see the
// supplier register, opens that register (the table dispatcher's "fornec") on the supplier
// typed; without the right it stays off.
TEST_F(GravacaoAtividade, F6FornecedorEditarAbreOCadastroDeFornecedores) {
    for (auto cria : {&TGenericoDb::CriaFornec, &TGenericoDb::CriaFornecContato, &TGenericoDb::CriaFornecAvaliacao,
                      &TGenericoDb::CriaImpressaoTipo})
        (catalogo.get()->*cria)(nullptr);
    Preparar("insert into fornec (fantasia,nome,estado) values ('Forn A','Fornecedor A','RJ')");
    InstalarFornecedor();
    // What reaches the table dispatcher, on its way to the register.
    QStringList pedidas;
    auto editor = std::make_shared<EditorTabela>();
    *editor = DefinirEditorTabela([&pedidas, editor](const QString &tabela, const QString &modo, const QString &direito,
                                                     int indice, const QString &valor, QWidget *origem) {
        pedidas << tabela + ":" + valor;
        (*editor)(tabela, modo, direito, indice, valor, origem);
    });
    for (const bool comDireito : {true, false}) {
        SCOPED_TRACE(comDireito ? "with the right" : "without it");
        TVariaveis direitos;
        if (comDireito) direitos.ListaDireitos = {"fornecedorver"};
        bool editarLigado = false;
        QStringList abertas;
        RoteiroMensagens roteiro;
        const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
            abertas << QLatin1String(f->metaObject()->className());
            auto *busca = qobject_cast<TF3AjudaSql *>(f);
            if (!busca) return int(QDialog::Rejected);
            Mostrar(busca);
            editarLigado = busca->BtEditar->isEnabled();
            if (editarLigado) ClicarBotao(busca, "BtEditar");
            return int(QDialog::Rejected);
        });
        auto p = Painel();
        Clicar(p->IncluirCliente);
        Tecla(p.get(), Qt::Key_F6);
        ui::ZvForm::DefinirExecutorModal(anterior);
        EXPECT_EQ(editarLigado, comDireito);
        EXPECT_EQ(abertas, comDireito ? QStringList({"zv::TF3AjudaSql", "zv::TCadastroFornecedor"})
                                      : QStringList({"zv::TF3AjudaSql"}))
            << roteiro.ultimoTexto().toStdString() << " / " << pedidas.join(",").toStdString();
    }
    DefinirEditorTabela(*editor);
}

TEST_F(GravacaoAtividade, F3EF4AbremAContaDoClienteETrazemAEscolha) {
    CriaContaCliente();
    Preparar("insert into cliente (fantasia,apelido,fonecomercial,ativo) values ('Loja d''Ana','Ana','3333-4444','S')");
    QString chaveDurante, nomeAberto;
    bool escolher = true;
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        auto *vida = qobject_cast<TVidaCliente *>(f);
        if (!vida) return int(QDialog::Rejected);
        chaveDurante = ChaveLiberacao;
        nomeAberto = vida->NomePesquisaCliente->text();
        if (!escolher) return int(QDialog::Rejected);
        Mostrar(vida);
        ClicarBotao(vida, "SigaCliente");
        return int(QDialog::Accepted);
    });
    auto p = Painel();
    DigitarNoCampo(p->IncluirCliente, QStringLiteral("Loja d'Ana"));
    Tecla(p.get(), Qt::Key_F3);
    EXPECT_EQ(chaveDurante, "contratovoverarover");
    EXPECT_EQ(ChaveLiberacao, "Supervisor");
    EXPECT_EQ(nomeAberto, "Loja d'Ana");
    EXPECT_EQ(p->IncluirCliente->text(), "Loja d'Ana");
    EXPECT_EQ(p->IncluirContato->text(), "3333-4444-Ana");

    DigitarNoCampo(p->IncluirContato, "");
    Clicar(p->IncluirCliente);
    Tecla(p.get(), Qt::Key_F4);
    EXPECT_EQ(chaveDurante, "Supervisor");  // F4 keeps the release key
    EXPECT_EQ(p->IncluirContato->text(), "Ana");

    // Leaving the account screen without a choice changes nothing.
    escolher = false;
    DigitarNoCampo(p->IncluirCliente, QStringLiteral("Outro"));
    Tecla(p.get(), Qt::Key_F3);
    EXPECT_EQ(p->IncluirCliente->text(), "Outro");
    EXPECT_EQ(p->IncluirContato->text(), "Ana");
    ui::ZvForm::DefinirExecutorModal(anterior);
}

// F3 opens the account screen and nothing else: the partner field is not left by the window
// that opens, so its exit checks (blank name, open activity) wait for the user to move on.
TEST_F(GravacaoAtividade, F3NaoRodaASaidaDoCampo) {
    CriaContaCliente();
    Preparar("insert into cliente (fantasia,ativo) values ('ACME','S')");
    Preparar("insert into atendcli (cliente) values ('ACME')");
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        if (auto *vida = qobject_cast<TVidaCliente *>(f)) Mostrar(vida);
        return int(QDialog::Rejected);
    });
    TFrmInclusaoAtividade p(QStringList{"ANA"}, QStringList{"Suporte"});
    Mostrar(&p);
    for (const QString &parceiro : {QString(), QStringLiteral("ACME")}) {
        mensagens->mostradas.clear();
        DigitarNoCampo(p.IncluirCliente, parceiro);
        Tecla(&p, Qt::Key_F3);
        Mostrar(&p);
        EXPECT_TRUE(mensagens->mostradas.isEmpty()) << parceiro.toStdString() << ": " << mensagens->ultimoTexto().toStdString();
        EXPECT_EQ(p.IncluirCliente->text(), parceiro);
    }
    // Moving on inside the entry still runs them.
    Tecla(&p, Qt::Key_Tab);
    EXPECT_TRUE(mensagens->ultimoTexto().contains("já existe atendimento aberta")) << mensagens->ultimoTexto().toStdString();
    ui::ZvForm::DefinirExecutorModal(anterior);
}

// The question about an open activity, raised by a click that leaves the partner's field (the
// hand lets go while it is up), does not eat that click: answered "Sim", the button or box
// clicked does its work, a list opened by it takes its choice first, and a click into another
// field leaves the focus there.
TEST_F(GravacaoAtividade, PerguntaDeAtividadeAbertaNaoPerdeOClique) {
    Preparar("insert into cliente (fantasia,ativo) values ('ACME','S')");
    Preparar("insert into atendcli (cliente) values ('ACME')");
    TFrmInclusaoAtividade p(QStringList{"ANA", "JOAO", "PEDRO"}, QStringList{"Suporte"});
    Mostrar(&p);
    const auto clicarSobAPergunta = [&p](const std::function<void()> &clique) {
        DigitarNoCampo(p.IncluirCliente, "ACME");
        PerguntaNaTela pergunta(QString(), Qt::Key_S, Qt::AltModifier);
        pergunta.soltaMouseSob = true;
        clique();
        Processar();
        ASSERT_FALSE(pergunta.mostradas.isEmpty());
        EXPECT_TRUE(pergunta.mostradas.first().texto.contains("já existe atendimento aberta"));
    };
    clicarSobAPergunta([&p] { Clicar(p.MarcarTodos); });
    EXPECT_EQ(Marcados(p.IncluirAcompanhamentoNome), QStringList({"JOAO", "PEDRO"}));
    clicarSobAPergunta([&p] { ClicarCaixa(p.CkPrivado); });
    EXPECT_TRUE(p.CkPrivado->isChecked());
    clicarSobAPergunta([&p] { Escolher(p.IncluirResponsavel, "PEDRO"); });
    EXPECT_EQ(p.IncluirResponsavel->currentText(), "PEDRO");
    clicarSobAPergunta([&p] { Clicar(p.IncluirDescricaoProblema); });
    Digitar(&p, "troca");
    EXPECT_EQ(p.IncluirDescricaoProblema->toPlainText(), "troca");
    EXPECT_EQ(p.IncluirCliente->text(), "ACME");
}

// Text typed straight after the click that raises the question about an open activity is the
// description's, not an answer: its space presses no button; answered "Sim" once read, the partner
// stays and the text is in "Descrição". Enter typed before the question could be read answers
// nothing either.
TEST_F(GravacaoAtividade, TextoDigitadoSobAPerguntaDeAtividadeAbertaVaiParaADescricao) {
    Preparar("insert into cliente (fantasia,ativo) values ('PROSPECTO TESTE','S')");
    Preparar("insert into atendcli (cliente) values ('PROSPECTO TESTE')");
    for (const char *sob : {"Texto que vai sumir", "Texto\n que vai sumir"}) {
        SCOPED_TRACE(sob);
        TFrmInclusaoAtividade p(QStringList{"ANA", "JOAO"}, QStringList{"Suporte"});
        Mostrar(&p);
        DigitarNoCampo(p.IncluirCliente, "PROSPECTO TESTE");
        {
            PerguntaNaTela pergunta(QString::fromUtf8(sob), Qt::Key_S, Qt::AltModifier);
            pergunta.soltaMouseSob = true;
            Clicar(p.IncluirDescricaoProblema);
            Processar();
            ASSERT_EQ(pergunta.mostradas.size(), 1);
            EXPECT_TRUE(pergunta.mostradas.first().texto.contains("já existe atendimento aberta"));
            EXPECT_EQ(pergunta.cliquesSobADigitacao, 0);
            EXPECT_EQ(pergunta.respondidasPelaTecla, 1);
        }
        Processar();
        EXPECT_EQ(p.IncluirCliente->text(), "PROSPECTO TESTE");
        EXPECT_EQ(p.IncluirDescricaoProblema->toPlainText(), "Texto que vai sumir");
        EXPECT_EQ(QApplication::focusWidget(), p.IncluirDescricaoProblema);
    }
}

// The panel's "Esc" closes it as the Esc key does, also with the partner's name emptied; a
// customer without nickname and phone proposes no contact, not a "-" the typed one would follow.
TEST_F(GravacaoAtividade, EscDoPainelFechaEContatoSemTraco) {
    Preparar("insert into cliente (fantasia,ativo) values ('SEM CONTATO','S')");
    TFrmInclusaoAtividade p(QStringList{"ANA"}, QStringList{"Suporte"});
    Mostrar(&p);
    DigitarNoCampo(p.IncluirCliente, "SEM CONTATO");
    Tecla(&p, Qt::Key_Return);
    EXPECT_EQ(p.IncluirContato->text(), "");
    mensagens->mostradas.clear();
    DigitarNoCampo(p.IncluirCliente, "");
    Clicar(p.SaidaInclusao);
    EXPECT_TRUE(mensagens->mostradas.isEmpty()) << mensagens->ultimoTexto().toStdString();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.result(), int(QDialog::Rejected));
}

// Typed into the entry panel, then each way off it (the Esc key, its "Esc" button, the window's
// close): the question first. "Sim" creates the activity as "Siga" does (refused, the panel
// stays), "Não" leaves atendcli as it was, "Cancelar" keeps the panel and the text.
TEST_F(GravacaoAtividade, SaidasDoPainelPerguntamAntes) {
    enum Saida { TeclaEsc, BotaoEsc, Fechar };
    const struct {
        const char *caso;
        Saida saida;
        const char *resposta;
        bool completo;
        int gravadas;
        bool aberto;
    } casos[] = {
        {"Esc key, Sim", TeclaEsc, "SIM", true, 1, false},
        {"Esc key, Não", TeclaEsc, "NAO", true, 0, false},
        {"Esc key, Cancelar", TeclaEsc, "CANCELAR", false, 0, true},
        {"button Esc, Sim", BotaoEsc, "SIM", true, 1, false},
        {"button Esc, Não", BotaoEsc, "NAO", false, 0, false},
        {"button Esc, Cancelar", BotaoEsc, "CANCELAR", true, 0, true},
        {"window's close, Sim", Fechar, "SIM", true, 1, false},
        {"window's close, Não", Fechar, "NAO", false, 0, false},
        {"window's close, Cancelar", Fechar, "CANCELAR", false, 0, true},
        // Siga's checks refuse a partner alone: the panel stays with what was typed.
        {"Esc key, Sim refused", TeclaEsc, "SIM", false, 0, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("delete from atendcli");
        Preparar("delete from andamat");
        auto p = c.completo ? Painel() : std::make_unique<TFrmInclusaoAtividade>(QStringList{"ANA"}, QStringList{"Suporte"});
        if (!c.completo) {
            Mostrar(p.get());
            DigitarNoCampo(p->IncluirCliente, "acme");
        }
        mensagens->mostradas.clear();
        mensagens->respostas = {c.resposta};
        switch (c.saida) {
        case TeclaEsc: Esc(p.get()); break;
        case BotaoEsc: ClicarBotao(p.get(), "Esc"); break;
        case Fechar: p->close(); break;
        }
        Processar();
        ASSERT_FALSE(mensagens->mostradas.isEmpty());
        EXPECT_EQ(mensagens->mostradas.first().texto, "ANA, os dados digitados não foram gravados. Deseja gravar ?");
        EXPECT_EQ(mensagens->mostradas.first().codigoEspecial, CodigoPerguntaGravar);
        // Esc answered "Não" ends the typing first; a second Esc leaves, asking nothing more.
        if (c.saida == TeclaEsc && QString(c.resposta) == "NAO" && p->isVisible()) {
            mensagens->mostradas.clear();
            Esc(p.get());
            EXPECT_TRUE(mensagens->mostradas.isEmpty()) << mensagens->ultimoTexto().toStdString();
        }
        EXPECT_EQ(Valor("select count(*) from atendcli"), QString::number(c.gravadas));
        if (c.gravadas) {
            EXPECT_EQ(Valor("select cliente from atendcli"), "acme");
        }
        EXPECT_EQ(p->isVisible(), c.aberto);
        if (c.aberto) {
            EXPECT_EQ(p->IncluirCliente->text(), "acme");
        } else {
            EXPECT_EQ(p->result(), int(c.gravadas ? QDialog::Accepted : QDialog::Rejected));
        }
    }
    // Nothing typed, no question.
    TFrmInclusaoAtividade vazio(QStringList{"ANA"}, QStringList{"Suporte"});
    Mostrar(&vazio);
    mensagens->mostradas.clear();
    Esc(&vazio);
    EXPECT_TRUE(mensagens->mostradas.isEmpty()) << mensagens->ultimoTexto().toStdString();
    EXPECT_FALSE(vazio.isVisible());
}

TEST_F(GravacaoAtividade, TelaDeInclusao) {
    auto p = Painel();
    EXPECT_EQ(p->windowTitle(), "Inclusão de Atividade");
    SalvarTela(p.get(), "TFrmInclusaoAtividade");
    TFrmNovoAndamento a({"ANA", "JOAO"}, {"Suporte"}, true);
    SalvarTela(&a, "TFrmNovoAndamento");
}

}  // namespace

// A refused activity name becomes the listed one at the next "Siga", which empties the deadline
// as a change of activity does: the deadline is asked for again, not stored empty.
TEST_F(GravacaoAtividade, PrazoEsvaziadoPelaAtividadeEPedidoDeNovo) {
    RecusasComoMensagens recusas;
    auto p = Painel();
    Escolher(p->IncluirProblema, " ");
    Clicar(p->IncluirProblema->lineEdit());
    Tecla(p.get(), Qt::Key_End);
    Digitar(p.get(), "Telefonema");
    DigitarNoCampo(p->IncluirPrazo, "20/03/2025 10:00");
    EXPECT_FALSE(Seguir(p.get(), p->SigaInclusao));
    Preparar("insert into icatividade (nomeatividade,prazo) values ('Telefonema',0)");
    EXPECT_FALSE(Seguir(p.get(), p->SigaInclusao));
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA a data do Prazo está Incorreta, por favor Verifique.");
    EXPECT_EQ(Valor("select count(*) from atendcli"), "0");
    DigitarNoCampo(p->IncluirPrazo, "21/03/2025 11:00");
    ASSERT_TRUE(Seguir(p.get(), p->SigaInclusao)) << mensagens->ultimoTexto().toStdString();
    EXPECT_EQ(Todas("select resumoproblema,date_format(prazoconclusao,'%d/%m %H:%i') from atendcli"), "Telefonema|21/03 11:00|\n");
}
