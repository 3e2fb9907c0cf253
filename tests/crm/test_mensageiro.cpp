// The messenger between two stations on two connections: sending, the unread check and its
// alert, reading and moving to the history, distributing, presence and the alert window.
#include "schema/catalogo.h"

#include "core/avisos.h"
#include "core/variaveis.h"
#include "crm/BsDialogo.h"
#include "crm/BsDisplay.h"
#include "crm/BsUsuario.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/ui/tela.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

using namespace zv;
using namespace zv::teste;

namespace {

void Esperar(int ms) {
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

class Mensageiro : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        LeDataServidor(&db->Rede);
        catalogo->CriaConversa();
        catalogo->CriaConversaHst();
        catalogo->CriaUsuario();
        catalogo->CriaVendedor();
        // The other station: the messenger's own connection.
        CopiaConexaoRede(db->ConexaoBrisol);
        ApelidoUsuario = "JOAO";
        mensagens = std::make_unique<RoteiroMensagens>();
        anterior = DefinirAlertaBrisol([this](const QString &a, const QString &b, const QString &c, int i, int, int) {
            alertas << a + "|" + b + "|" + c + "|" + QString::number(i);
        });
    }
    void TearDown() override {
        DefinirAlertaBrisol(anterior);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TBrisolDialogo *>(w)) delete w;
        mensagens.reset();
        CatalogoZv::TearDown();
    }
    // Sessions: on line ones have a recent activity time.
    void Sessoes() {
        Preparar("insert into usuario (usuario,dataatividade,sexo) values ('ANA','2025-03-14 07:59:00','F'), "
                 "('RITA','2025-03-14 07:58:00','F'), ('MAROKI1','2025-03-14 07:59:30','M'), "
                 "('PEDRO',null,'M'), ('JOAO','2025-03-14 07:59:00','M')");
    }
    QStringList alertas;
    AbridorAlertaBrisol anterior;
    std::unique_ptr<RoteiroMensagens> mensagens;
};

TEST_F(Mensageiro, MensagemFicaNaoLidaAteOChatLerSoAsLidasVaoParaOHistorico) {
    // ANA's station sends on its connection; JOAO is not logged in.
    ASSERT_TRUE(EnviarMensagemBrisol(&db->Rede, "ANA", "Joao", "olá 'x' \\ fim"));
    ASSERT_TRUE(EnviarMensagemBrisol(&db->Rede, "ANA", "Joao", "segunda"));
    ASSERT_TRUE(EnviarMensagemBrisol(&db->Rede, "RITA", "Joao", "da rita"));
    bool ok = false;
    EXPECT_EQ(RemetentePendente(&db->ConexaoBrisol, "JOAO", &ok), "ANA");  // any letter case
    EXPECT_TRUE(ok);
    EXPECT_EQ(Valor("select count(*) from conversa where datahorarecebido is null"), "3");

    // JOAO's chat with ANA reads her two messages; a third arrives before they are marked.
    const QList<MensagemBrisol> lidas = LerMensagensBrisol(&db->ConexaoBrisol, "JOAO", "ANA", &ok);
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas[0].assunto, "olá 'x' \\ fim");
    ASSERT_TRUE(EnviarMensagemBrisol(&db->Rede, "ANA", "Joao", "no meio"));
    ASSERT_TRUE(MarcarMensagensLidas(&db->ConexaoBrisol, "JOAO", {lidas[0].recno, lidas[1].recno}));
    EXPECT_EQ(Todas("select usuarioorigem,assunto from conversa order by recno"), "RITA|da rita|\nANA|no meio|\n");
    EXPECT_EQ(Todas("select usuarioorigem,usuariodestino,date_format(datahoraenviado,'%H:%i'),"
                    "date_format(datahorarecebido,'%d %H:%i') from conversahst order by recno"),
              "ANA|Joao|08:00|14 08:00|\nANA|Joao|08:00|14 08:00|\n");
    // The one that came in between is still there for the next read.
    EXPECT_EQ(LerMensagensBrisol(&db->ConexaoBrisol, "JOAO", "ANA").size(), 1);
}

// Moving read messages to the history fails half-way (no history table): they stay unread,
// none marked received and left out of the next read.
TEST_F(Mensageiro, LidasQueNaoChegamAoHistoricoContinuamNaoLidas) {
    ASSERT_TRUE(EnviarMensagemBrisol(&db->Rede, "ANA", "Joao", "primeira"));
    const QList<MensagemBrisol> lidas = LerMensagensBrisol(&db->ConexaoBrisol, "JOAO", "ANA");
    ASSERT_EQ(lidas.size(), 1);
    Preparar("rename table conversahst to conversahst0");
    EXPECT_FALSE(MarcarMensagensLidas(&db->ConexaoBrisol, "JOAO", {lidas[0].recno}));
    Preparar("rename table conversahst0 to conversahst");
    EXPECT_EQ(Valor("select count(*) from conversa where datahorarecebido is null"), "1");
    EXPECT_EQ(LerMensagensBrisol(&db->ConexaoBrisol, "JOAO", "ANA").size(), 1);
}

TEST_F(Mensageiro, ChatLeMarcaEMostraEEnviaPeloEnter) {
    ASSERT_TRUE(EnviarMensagemBrisol(&db->Rede, "ANA", "Joao", "oi <b>"));
    TBrisolDialogo chat("Ana");
    Mostrar(&chat);  // the first read runs at once
    EXPECT_TRUE(chat.TimerLeitura->isActive());
    EXPECT_EQ(chat.TimerLeitura->interval(), 2000);
    EXPECT_TRUE(chat.MemoConversa->toPlainText().contains(" Ana [ Escreve em 14/03/2025 08:00:00 ]\noi <b>"));
    EXPECT_EQ(Valor("select count(*) from conversa"), "0");
    EXPECT_EQ(Valor("select count(*) from conversahst"), "1");
    EXPECT_EQ(chat.LbCorrespondente->text(), "sem nome");

    DigitarNoCampo(chat.EdTexto, "   ");
    Clicar(chat.BtEnviar);
    EXPECT_EQ(Valor("select count(*) from conversa"), "0");
    DigitarNoCampo(chat.EdTexto, "resposta");
    Tecla(&chat, Qt::Key_Return);
    EXPECT_EQ(Todas("select usuarioorigem,usuariodestino,assunto from conversa"), "JOAO|Ana|resposta|\n");
    EXPECT_TRUE(chat.EdTexto->text().isEmpty());
    SalvarTela(&chat, "TBrisolDialogo");
}

TEST_F(Mensageiro, RascunhoPerguntaAntesDoEscEConversaReabertaMostraOQueFoiDito) {
    ASSERT_TRUE(EnviarMensagemBrisol(&db->Rede, "ANA", "Joao", "pergunta da ana"));
    QPointer<TBrisolDialogo> chat = new TBrisolDialogo("Ana");  // frees itself when closed
    Mostrar(chat);
    DigitarNoCampo(chat->EdTexto, "minha resposta");
    Tecla(chat, Qt::Key_Return);
    // A draft and Esc: asked, "Não" keeps the window and the text.
    DigitarNoCampo(chat->EdTexto, "rascunho");
    mensagens->respostas = {"NAO"};
    Tecla(chat, Qt::Key_Escape);
    ASSERT_FALSE(mensagens->mostradas.isEmpty());
    EXPECT_TRUE(mensagens->ultimoTexto().contains("não foi enviada"));
    ASSERT_TRUE(chat);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_EQ(chat->EdTexto->text(), "rascunho");
    // The "Esc" button asks the same; "Sim" closes.
    mensagens->respostas = {"SIM"};
    Clicar(chat->BtSair);
    Processar();
    EXPECT_TRUE(chat.isNull() || !chat->isVisible());
    EXPECT_EQ(mensagens->mostradas.size(), 2);

    // Opened again: the message read and the reply sent are there, in order.
    chat = new TBrisolDialogo("Ana");
    Mostrar(chat);
    const QString texto = chat->MemoConversa->toPlainText();
    EXPECT_TRUE(texto.contains("pergunta da ana")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("minha resposta")) << texto.toStdString();
    EXPECT_LT(texto.indexOf("pergunta da ana"), texto.indexOf("minha resposta"));
    // An empty field closes without a question.
    const qsizetype antes = mensagens->mostradas.size();
    Tecla(chat, Qt::Key_Escape);
    Processar();
    EXPECT_TRUE(chat.isNull() || !chat->isVisible());
    EXPECT_EQ(mensagens->mostradas.size(), antes);
}

TEST_F(Mensageiro, DistribuirParaTresSemMaroki) {
    Sessoes();
    const DestinosBrisol d = LerDestinosBrisol(&db->ConexaoBrisol, "JOAO");
    EXPECT_EQ(d.online, QStringList({"ANA", "RITA"}));
    EXPECT_EQ(d.offline, QStringList({"PEDRO"}));

    TBrisolDialogo chat("Ana");
    Mostrar(&chat);
    Clicar(chat.BtDistribuir);
    EXPECT_FALSE(chat.PnDestino->isHidden());
    EXPECT_EQ(chat.BtMarcarOnLine->text(), "Desmarcar Todos");
    Clicar(chat.BtMarcarOffLine);  // PEDRO too
    EXPECT_EQ(chat.BtMarcarOffLine->text(), "Desmarcar Todos");
    DigitarNoCampo(chat.EdTexto, QStringLiteral("reunião às 10"));
    Clicar(chat.BtEnviarDestino);
    EXPECT_EQ(Todas("select usuariodestino,assunto,date_format(datahoraenviado,'%H:%i') from conversa order by recno"),
              "ANA|reunião às 10|08:00|\nRITA|reunião às 10|08:00|\nPEDRO|reunião às 10|08:00|\n");
    EXPECT_EQ(chat.MemoConversa->toPlainText().count("reunião às 10"), 1);
    EXPECT_TRUE(chat.PnDestino->isHidden());
    EXPECT_TRUE(chat.EdTexto->text().isEmpty());
    // The on-line button toggles its list and resets the off-line one.
    Clicar(chat.BtDistribuir);
    Clicar(chat.BtMarcarOnLine);
    EXPECT_EQ(chat.LbOnLine->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(chat.BtMarcarOnLine->text(), "Marcar Todos");
}

TEST_F(Mensageiro, ListaAlertaUmRemetentePorVezOuTrazAConversaAberta) {
    Sessoes();
    ASSERT_TRUE(EnviarMensagemBrisol(&db->Rede, "ANA", "Joao", "um"));
    ASSERT_TRUE(EnviarMensagemBrisol(&db->Rede, "RITA", "Joao", "dois"));
    TBrisolUsuario lista;
    lista.MontaX();  // its showing and its timers make this call
    EXPECT_TRUE(lista.TimerMensagem->isActive());
    EXPECT_EQ(lista.TimerMensagem->interval(), 10000);
    // The timer drives the check.
    lista.TimerMensagem->setInterval(5);
    Esperar(60);
    lista.TimerMensagem->setInterval(10000);
    // MAROKI1, the most recent, is listed first.
    ASSERT_FALSE(alertas.isEmpty());
    for (const QString &a : alertas) EXPECT_EQ(a, "Mensagem|de|Ana|1");  // only the first row counts
    EXPECT_EQ(lista.LvUsuario->item(1)->text(), "Ana");

    // Reading ANA's conversation lets RITA's alert come.
    TBrisolDialogo *chat = lista.AbrirConversa("Ana");
    EXPECT_EQ(Valor("select count(*) from conversa"), "1");
    alertas.clear();
    lista.VerificaMensagem();
    EXPECT_EQ(alertas, QStringList({"Mensagem|de|Rita|2"}));

    // With a chat open with the sender there is no alert: the chat comes up.
    ASSERT_TRUE(EnviarMensagemBrisol(&db->Rede, "ANA", "Joao", "tres"));
    Preparar("delete from conversa where usuarioorigem='RITA'");
    chat->showMinimized();
    alertas.clear();
    lista.VerificaMensagem();
    EXPECT_TRUE(alertas.isEmpty());
    EXPECT_FALSE(chat->isMinimized());
    EXPECT_EQ(TBrisolUsuario::ConversaAberta("ANA"), chat);
}

TEST_F(Mensageiro, SessaoOciosaFicaOffLineNaAtualizacao) {
    // ANA's last activity 200 s ago, RITA's 100 s ago.
    Preparar("insert into usuario (usuario,dataatividade,sexo) values ('ANA','2025-03-14 07:56:40','F'), "
             "('RITA','2025-03-14 07:58:20','F'), ('PEDRO',null,'M')");
    TBrisolUsuario lista;
    lista.MontaX();  // its showing and its timers make this call
    QStringList linhas;
    for (int i = 0; i < lista.LvUsuario->count(); ++i) linhas << lista.LvUsuario->item(i)->text();
    EXPECT_EQ(linhas, QStringList({"Rita", "Ana", "Pedro"}));
    EXPECT_EQ(Todas("select usuario,coalesce(date_format(dataatividade,'%H:%i:%s'),'-'),"
                    "coalesce(date_format(logoff,'%H:%i'),'-'),coalesce(parada,'-'),idfoto22 from usuario order by usuario"),
              "ANA|-|08:00|N|6|\nPEDRO|-|-|-|7|\nRITA|07:58:20|-|-|8|\n");
    // Off line shows the off-line picture; on line the user's own.
    EXPECT_EQ(lista.LvUsuario->item(0)->data(Qt::UserRole).toInt(), 8);
    EXPECT_EQ(lista.LvUsuario->item(1)->data(Qt::UserRole).toInt(), 2);
    EXPECT_TRUE(lista.TimerAtualiza->isActive());
    EXPECT_EQ(lista.TimerAtualiza->interval(), 30000);
    SalvarTela(&lista, "TBrisolUsuario");
}

TEST_F(Mensageiro, AlertaNoCantoSomeEmQuatroSegundosSemRecomecar) {
    TBrisolDisplay alerta;
    alerta.AlertaShow("Mensagem", "de", "Ana", 2);
    EXPECT_EQ(alerta.LbTexto->text(), "Mensagem\nde\nAna");
    EXPECT_FALSE(alerta.PnClick->isHidden());
    EXPECT_EQ(alerta.x(), 15);
    EXPECT_EQ(alerta.y(), ui::TamanhoTela().height() - alerta.height() - 40);
    EXPECT_TRUE(alerta.TimerSaida->isActive());
    EXPECT_EQ(alerta.TimerSaida->interval(), 4000);
    Esperar(60);
    const int restante = alerta.TimerSaida->remainingTime();
    alerta.AlertaShow("Contagem de estoque automática", "", "", -1);
    EXPECT_EQ(alerta.LbTexto->text(), "Contagem de estoque automática");
    EXPECT_TRUE(alerta.PnClick->isHidden());
    EXPECT_LE(alerta.TimerSaida->remainingTime(), restante);
    EXPECT_EQ(alerta.Indice, -1);
    SalvarTela(&alerta, "TBrisolDisplay");
    // Closing only hides it.
    alerta.close();
    EXPECT_FALSE(alerta.isVisible());
    EXPECT_FALSE(alerta.TimerSaida->isActive());
}

// The notice in the corner takes neither the focus nor the keys: what is being typed in the
// window under it goes on landing there.
TEST_F(Mensageiro, AlertaNaoTiraAsTeclasDaJanela) {
    QWidget janela;
    auto *campo = new QLineEdit(&janela);
    janela.resize(300, 100);
    Mostrar(&janela);
    Clicar(campo);
    Digitar(&janela, QStringLiteral("12"));
    TBrisolDisplay alerta;
    alerta.AlertaShow("Mensagem", "de", "Ana", 2);
    Processar();
    EXPECT_EQ(QApplication::activeWindow(), &janela);
    Digitar(&janela, QStringLiteral("34"));
    EXPECT_EQ(campo->text(), "1234");
    EXPECT_TRUE(campo->hasFocus());
}

}  // namespace
