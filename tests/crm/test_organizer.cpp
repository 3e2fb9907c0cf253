// The activity organizer on a small set of activities: the tree of counts by sector, overdue
// group and responsible, privacy for users who are not supervisors, the users offered, the
// view switch, the selection of a line, and its picture.
#include "atividades.h"

#include "core/variaveis.h"
#include "crm/InstalarCrm.h"
#include "crm/EstatisticaVelocidadeTela.h"
#include "crm/QaGestaoAtividade.h"
#include "platform/sql/dataset.h"
#include "platform/ui/controles.h"
#include "platform/ui/zvform.h"
#include "shell/frames.h"
#include "support/hostis.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtTest/QTest>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

using namespace zv;
using namespace zv::teste;

namespace {

class Organizer : public AtividadesZv {
protected:
    void SetUp() override {
        AtividadesZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // MARIA is on holiday today, LUIS dismissed, SEMSENHA without a password, MAROKI1 the maker's.
        Preparar("insert into vendedor (apelido,setor,direitosenha,demissao,feriasinicio,feriasfim) values "
                 "('ANA','Suporte','x',null,null,null), ('JOAO','Suporte','x',null,'2025-02-01','2025-02-10'), "
                 "('MARIA','Financeiro','x',null,'2025-03-13','2025-03-15'), ('PEDRO','Comercial','x',null,null,null), "
                 "('LUIS','Suporte','x','2024-01-31',null,null), ('SEMSENHA','Suporte',null,null,null,null), "
                 "('MAROKI1','Suporte','x',null,null,null)");
        // 1 overdue, 2 on time, 3 concluded in another sector of the same responsible, 4 PEDRO's
        // private and overdue, 5 with the zero date as deadline.
        Preparar("insert into atendcli (numero,setor,responsavel,atendente,cliente,inicio,prazoconclusao,fim,privado,"
                 "resumoproblema) values "
                 "('AT-00000001/a0','Suporte','JOAO','ANA','acme ltda','2025-03-01 08:00:00','2025-03-10 08:00:00',null,"
                 "'F','Visita'), "
                 "('AT-00000002/a0','Suporte','JOAO','ANA','beta','2025-03-02 08:00:00','2025-03-20 08:00:00',null,null,"
                 "'Visita'), "
                 "('AT-00000003/a0','Financeiro','JOAO','PEDRO','gama','2025-03-03 08:00:00',null,"
                 "'2025-03-05 08:00:00','','Visita'), "
                 "('AT-00000004/a0','Suporte','PEDRO','PEDRO','delta','2025-03-04 08:00:00','2025-03-01 08:00:00',null,"
                 "'T','Visita'), "
                 "('AT-00000005/a0','Suporte','ANA','PEDRO','epsilon','2025-03-13 07:00:00','0000-00-00 00:00:00',"
                 "null,'F','Visita')");
        Preparar("insert into andamat (numero,atendente,lido) values ('AT-00000001/a0','JOAO',null), "
                 "('AT-00000002/a0','JOAO','2025-03-03 08:00:00'), ('AT-00000004/a0','ANA',null)");
    }
    void TearDown() override {
        delete form;
        AtividadesZv::TearDown();
    }
    TParlivoOrganizerGestaoAtividade *Abrir() {
        form = new TParlivoOrganizerGestaoAtividade;
        return form;
    }
    // The tree as indented lines "text #picture".
    static QStringList Arvore(QTreeWidget *t) {
        QStringList linhas;
        std::function<void(QTreeWidgetItem *, int)> descer = [&](QTreeWidgetItem *i, int nivel) {
            linhas << QString(nivel * 2, ' ') + i->text(0).section(" ( ", 0, 0) + " #" +
                          i->data(0, TParlivoOrganizerGestaoAtividade::PapelFigura).toString();
            for (int k = 0; k < i->childCount(); ++k) descer(i->child(k), nivel + 1);
        };
        for (int k = 0; k < t->topLevelItemCount(); ++k) descer(t->topLevelItem(k), 0);
        return linhas;
    }
    static QTreeWidgetItem *Linha(QTreeWidget *t, const QString &inicio) {
        for (QTreeWidgetItem *i : t->findItems(inicio, Qt::MatchStartsWith | Qt::MatchRecursive)) return i;
        return nullptr;
    }
    // The filter as the user runs it: the panel opened by its button, filled, "Filtrar".
    static void AbrirFiltro(TParlivoOrganizerGestaoAtividade *f) {
        Clicar(f->FiltroOn->isVisible() ? f->FiltroOn : f->FiltroOff);
        EXPECT_TRUE(f->PnFiltro->isVisible());
    }
    static void Filtrar(TParlivoOrganizerGestaoAtividade *f, const std::function<void()> &preencher) {
        AbrirFiltro(f);
        Clicar(f->CancelaFiltro);
        AbrirFiltro(f);
        preencher();
        Clicar(f->BtFiltroSiga);
    }
    bool Erro() const {
        for (const PedidoMensagem &m : mensagens->mostradas)
            if (m.titulo.contains("ERRO") || m.tipo.contains("ERRO")) return true;
        return false;
    }

    TParlivoOrganizerGestaoAtividade *form = nullptr;
};

TEST_F(Organizer, ArvoreDoSupervisorPorSetorAtrasoEResponsavel) {
    TipoUsuarioAtual = "SUPERVISOR";
    auto *f = Abrir();
    f->BtAtivoClick();  // the open view, as the entry does
    EXPECT_EQ(f->windowTitle(), " 5 Atividade(s) ");
    const QStringList arvore = Arvore(f->TreeAtividade);
    // The responsible of two sectors is listed once, with all his activities; the overdue
    // activities appear twice; the zero date is no deadline; private is 8 whatever its state.
    const QString joao = "    Joao #5\n      AT-00000001/a0 - Acme Ltda #7\n      AT-00000002/a0 - Beta #6\n"
                         "      AT-00000003/a0 - Gama #9";
    const QString esperadaSuporte = "  Suporte #4\n    Atrasado #7\n      AT-00000004/a0 - Delta #8\n"
                                    "      AT-00000001/a0 - Acme Ltda #7\n    Ana #5\n      AT-00000005/a0 - Epsilon #6\n";
    const QString texto = arvore.join("\n");
    EXPECT_TRUE(texto.startsWith("Setor #4\n  Financeiro #4\n    Atrasado #7\n")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(esperadaSuporte)) << texto.toStdString();
    EXPECT_EQ(texto.count("    Joao #5"), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(joao)) << texto.toStdString();
    EXPECT_TRUE(texto.contains("    Pedro #5\n      AT-00000004/a0 - Delta #8")) << texto.toStdString();
    // Counts and the time since opening.
    EXPECT_NE(Linha(f->TreeAtividade, "Suporte ( 4 )"), nullptr);
    EXPECT_NE(Linha(f->TreeAtividade, "Atrasado ( 2 )"), nullptr);
    EXPECT_NE(Linha(f->TreeAtividade, "AT-00000005/a0 - Epsilon ( 01d 01h 00m 00s )"), nullptr);
    EXPECT_FALSE(Erro());

    // A concluded overdue activity stays in the overdue group with its concluded picture.
    Preparar("update atendcli set prazoconclusao='2025-03-04 08:00:00' where numero='AT-00000003/a0'");
    f->MontaTree();
    EXPECT_TRUE(Arvore(f->TreeAtividade).join("\n").contains("  Financeiro #4\n    Atrasado #7\n      AT-00000003/a0 - Gama #9"));
}

TEST_F(Organizer, PrivadasNuncaAparecemParaOutros) {
    auto *f = Abrir();
    f->BtAtivoClick();  // the open view, as the entry does
    EXPECT_EQ(f->windowTitle(), " 4 Atividade(s) ");
    EXPECT_EQ(Linha(f->TreeAtividade, "AT-00000004"), nullptr);
    // Through a follow-up join on a row of her own, with every state, and with hostile values.
    using Estado = QRadioButton *TParlivoOrganizerGestaoAtividade::*;
    const Estado estados[] = {nullptr, &TParlivoOrganizerGestaoAtividade::NaoVisto,
                              &TParlivoOrganizerGestaoAtividade::PendenteConclusao,
                              &TParlivoOrganizerGestaoAtividade::NaoCiente, &TParlivoOrganizerGestaoAtividade::Concluido,
                              &TParlivoOrganizerGestaoAtividade::NaoConcluido};
    Mostrar(f);
    for (const Estado e : estados) {
        Filtrar(f, [&] {
            f->FtAcompanhamento->setEditText("ANA");
            if (e) Clicar(f->*e);
        });
        EXPECT_EQ(Linha(f->TreeAtividade, "AT-00000004"), nullptr) << f->windowTitle().toStdString();
    }
    QStringList valores = ValoresHostis();
    valores << "x' or '1'='1" << "%" << "\\" << "where";
    for (const QString &v : valores) {
        Filtrar(f, [&] {
            f->FtCliente->setText(v);
            f->FtNumero->setText(v);
        });
        EXPECT_TRUE(f->windowTitle().startsWith(" 0 Atividade(s) [Cliente = ")) << v.toStdString();
        EXPECT_EQ(f->TreeAtividade->topLevelItemCount(), 1) << v.toStdString();
        Filtrar(f, [&] { f->FtAcompanhamento->setEditText(v); });
        EXPECT_TRUE(f->windowTitle().startsWith(" 0 Atividade(s) ")) << v.toStdString();
    }
    EXPECT_FALSE(Erro()) << mensagens->ultimoTexto().toStdString();
}

TEST_F(Organizer, FiltroDeAcompanhamentoEVistaDoArquivo) {
    TipoUsuarioAtual = "SUPERVISOR";
    auto *f = Abrir();
    f->FtAcompanhamento->setEditText("JOAO");
    f->NaoVisto->setChecked(true);
    f->BtAtivoClick();  // the open view, as the entry does
    Mostrar(f);
    EXPECT_EQ(f->windowTitle(), " 1 Atividade(s) [Acompanhamento não visto = JOAO]");
    EXPECT_NE(Linha(f->TreeAtividade, "AT-00000001"), nullptr);
    EXPECT_FALSE(f->FiltroOn->isHidden());

    // The archive ticks "Exibir 50" and ignores the open-only state; back again it stays ticked.
    Preparar("insert into concluid (numero,setor,responsavel,cliente,inicio) values "
             "('AT-00000009/a0','Suporte','JOAO','zeta','2025-01-01 08:00:00')");
    Clicar(f->BtAtivo);
    EXPECT_EQ(f->TabelaAtividade, "concluid");
    EXPECT_TRUE(f->CkFiltrar50->isChecked());
    EXPECT_FALSE(f->Incluir->isEnabled());
    EXPECT_EQ(f->BtAtivo->text(), "Atendimento");
    EXPECT_EQ(f->windowTitle(), " 1 Atividade(s) ");
    EXPECT_NE(Linha(f->TreeAtividade, "AT-00000009"), nullptr);
    Clicar(f->BtAtivo);
    EXPECT_EQ(f->TabelaAtividade, "atendcli");
    EXPECT_TRUE(f->CkFiltrar50->isChecked());
    EXPECT_TRUE(f->Incluir->isEnabled());

    // An empty selection: the count 0, the description, the root only.
    Filtrar(f, [&] { f->FtCliente->setText("nada"); });
    EXPECT_EQ(f->windowTitle(), " 0 Atividade(s) [Cliente = nada]");
    EXPECT_EQ(Arvore(f->TreeAtividade), QStringList{"Setor #4"});
    EXPECT_FALSE(Erro()) << mensagens->ultimoTexto().toStdString();
}

TEST_F(Organizer, EntradasPelaBarraEPeloNumero) {
    InstalarCrm();
    Preparar("insert into andamat (numero,atendente) values ('AT-00000001/a0','ANA')");
    // The tool bar: the logged user's follow-up; a second press only brings it to the front.
    ASSERT_TRUE(AbrirFormularioModulo("TParlivoOrganizerGestaoAtividade"));
    form = TParlivoOrganizerGestaoAtividade::Instancia();
    ASSERT_NE(form, nullptr);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(form->windowTitle(), " 1 Atividade(s) [Acompanhamento Pendente Concluir = ANA][Responsável  = ANA]");
    EXPECT_TRUE(AbrirFormularioModulo("TParlivoOrganizerGestaoAtividade"));
    EXPECT_EQ(TParlivoOrganizerGestaoAtividade::Instancia(), form);
    EXPECT_EQ(form->TabelaAtividade, "atendcli");
    // By number (the agenda's link): the open screen switches its view once more.
    AbrirFiltro(form);
    Clicar(form->LimpaCampos);
    Clicar(form->BtFiltroEsc);
    MostrarOrganizerNumero("00000002", false);
    EXPECT_EQ(form->TabelaAtividade, "concluid");
    MostrarOrganizerNumero("00000002", false);
    EXPECT_EQ(form->windowTitle(), " 1 Atividade(s) [Número = 00000002]");
    EXPECT_NE(Linha(form->TreeAtividade, "AT-00000002"), nullptr);
}

// Two quick clicks on "Rapidez" leave one statistics window, on the whole screen, whose period
// ends at the end of the current minute.
TEST_F(Organizer, RapidezAbreUmaJanelaSo) {
    InstalarCrm();
    auto *f = Abrir();
    DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(10, 15, 42)));
    LeDataServidor(&db->Rede);
    Mostrar(f);
    Clicar(f->Velocidade);
    Clicar(f->Velocidade);
    QList<QWidget *> janelas;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "TZvVelocidade" && w->isVisible()) janelas << w;
    ASSERT_EQ(janelas.size(), 1);
    auto *tela = dynamic_cast<TZvVelocidade *>(janelas.first());
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->GraficoFim->text(), "14/03/2025 10:15:59");
    const QRect livre = tela->screen()->availableGeometry();
    EXPECT_GE(tela->width(), livre.width() * 9 / 10);
    delete tela;
}

TEST_F(Organizer, UsuariosOferecidos) {
    auto *f = Abrir();
    // Holiday, dismissal, no password and the maker's users are left out; sectors of all.
    EXPECT_EQ(f->NomesUsuarios, (QStringList{"ANA", "JOAO", "PEDRO"}));
    EXPECT_EQ(f->Setores, (QStringList{"Suporte", "Financeiro", "Comercial"}));
    QStringList responsaveis;
    for (int i = 0; i < f->CbTecnico->count(); ++i) responsaveis << f->CbTecnico->itemText(i);
    EXPECT_EQ(responsaveis, (QStringList{"", "ANA", "JOAO", "PEDRO"}));
}

TEST_F(Organizer, LinhaDaArvoreAbreAAtividade) {
    TipoUsuarioAtual = "SUPERVISOR";
    auto *f = Abrir();
    f->BtAtivoClick();  // the open view, as the entry does
    f->resize(1200, 800);
    Mostrar(f);
    // A line of the overdue group opens its activity.
    QTreeWidgetItem *atrasada = Linha(f->TreeAtividade, "AT-00000001/a0");
    ASSERT_NE(atrasada, nullptr);
    ASSERT_EQ(atrasada->parent()->text(0), "Atrasado ( 2 )");
    ClicarNo(f->TreeAtividade, atrasada);
    // Shown while the pages were hidden, the window still gives them their room: every tab fits.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f->PgDireita->width() >= f->PgDireita->tabBar()->sizeHint().width(); }, 500))
        << f->PgDireita->width();
    EXPECT_EQ(f->DbNumero->text(), "AT-00000001/a0");
    EXPECT_EQ(f->DbCliente->text(), "acme ltda");
    EXPECT_EQ(f->DbPrazo->text(), "10/03/25 08:00");
    EXPECT_TRUE(f->PgDireita->isVisibleTo(f));
    EXPECT_EQ(f->PgDireita->currentWidget(), f->PgDescricao);
    EXPECT_EQ(f->Andamento->RecordCount(), 1);
    SalvarTela(f, "TParlivoOrganizerGestaoAtividade");
    Clicar(f->FiltroOff);
    SalvarTela(f, "TParlivoOrganizerGestaoAtividade-Filtro");
    Clicar(f->BtFiltroEsc);
    EXPECT_FALSE(f->PnFiltro->isVisible());
    // A sector line hides the pages; a line of another numbering is not opened.
    ClicarNo(f->TreeAtividade, Linha(f->TreeAtividade, "Suporte"));
    EXPECT_FALSE(f->PgDireita->isVisibleTo(f));
    auto *outra = new QTreeWidgetItem(f->TreeAtividade, {"XQ-00000001/a0 - AT-00000002/a0"});
    ClicarNo(f->TreeAtividade, outra);
    EXPECT_FALSE(f->PgDireita->isVisibleTo(f));
    // Preview opens the print panel; its Esc leaves without printing.
    InstalarCrm();
    mensagens->mostradas.clear();
    QString painelAberto;
    const auto executorAntes = ui::ZvForm::DefinirExecutorModal([&painelAberto](ui::ZvForm *painel) {
        painelAberto = painel->objectName();
        return int(QDialog::Rejected);
    });
    Clicar(f->BtPreview);
    ui::ZvForm::DefinirExecutorModal(executorAntes);
    EXPECT_EQ(painelAberto, "PnImprimir");
    EXPECT_TRUE(mensagens->mostradas.isEmpty()) << mensagens->ultimoTexto().toStdString();
    // The subject table needs its right.
    ClicarNo(f->TreeAtividade, atrasada);
    TrocarAba(f->PgDireita, f->PgDireita->indexOf(f->PgAtividade));
    auto *assunto = f->findChild<QLabel *>("LbDbAssunto");
    ASSERT_TRUE(assunto && assunto->isVisible());
    Clicar(assunto);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA, você não tem direito a ver a tabela de assuntos, fale com seu SUPERVISOR !!!");
    // The Esc key in the filter panel closes the panel alone, as its "Esc" button does, the
    // caret back in the tree; the next Esc closes the screen.
    Clicar(f->FiltroOff);
    ASSERT_TRUE(f->PnFiltro->isVisible());
    Clicar(f->FtCliente);
    Esc(f);
    EXPECT_FALSE(f->PnFiltro->isVisibleTo(f));
    EXPECT_FALSE(f->BtFiltroSiga->isEnabled());
    EXPECT_FALSE(f->Fechada());
    EXPECT_EQ(QApplication::focusWidget(), f->TreeAtividade);
    Esc(f);
    EXPECT_TRUE(f->Fechada());
}

}  // namespace

namespace {

TEST_F(Organizer, EnterNoAssuntoDoFiltroTomaOCompletadoEPassaAdiante) {
    Preparar("insert into assunto (assunto) values ('Suporte'), ('Comercial')");
    auto *f = Abrir();
    f->MostraTela();
    Mostrar(f);
    AbrirFiltro(f);
    ASSERT_GE(f->FtAssunto->findText("Suporte"), 0);
    DigitarNoCampo(f->FtAssunto, "Sup");
    Tecla(f, Qt::Key_Return);
    EXPECT_EQ(f->FtAssunto->currentText(), "Suporte");
    QWidget *foco = QApplication::focusWidget();
    EXPECT_NE(foco, f->FtAssunto);
    EXPECT_NE(foco, f->FtAssunto->lineEdit());
    EXPECT_TRUE(f->PnFiltro->isAncestorOf(foco));
}

}  // namespace

