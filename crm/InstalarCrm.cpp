#include "crm/InstalarCrm.h"

#include "core/avisos.h"
#include "core/funcoesform.h"
#include "core/inicio.h"
#include "core/temporizadores.h"
#include "core/variaveis.h"
#include "crm/BsDialogo.h"
#include "crm/BsDisplay.h"
#include "crm/AgendaProfissionaisTela.h"
#include "crm/AgendaVisita.h"
#include "crm/BsUsuario.h"
#include "crm/EstatisticaVelocidadeTela.h"
#include "crm/Filme.h"
#include "crm/OperacoesAtividade.h"
#include "crm/ProspectCadastro.h"
#include "crm/QaGestaoAtividade.h"
#include "crm/ZvAtividade.h"
#include "partners/RegrasCliente.h"
#include "shell/videoaula.h"
#include "shell/frames.h"

#include <QtCore/QPointer>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace zv {

namespace {

// The messenger's user list: created and shown at login, restored when already there.
void AbrirMensageiro() {
    TBrisolUsuario *lista = TBrisolUsuario::Instancia();
    if (!lista) {
        lista = new TBrisolUsuario(FormPrincipal);
        lista->show();
        return;
    }
    // The tool bar brings it up by minimizing it and setting it back to normal.
    lista->showMinimized();
    lista->showNormal();
    lista->raise();
}

void InstalarMensageiro() {
    ServicosIniciar().abrirMensageiro = AbrirMensageiro;
    ServicosIniciar().fecharMensageiro = [] {
        if (TBrisolUsuario *lista = TBrisolUsuario::Instancia()) lista->Fechar();
    };
    DefinirAlertaBrisol([](const QString &texto, const QString &segundo, const QString &terceiro, int indice, int,
                           int) {
        TBrisolDisplay *alerta = TBrisolDisplay::Instancia();
        // A click on the alert opens the chat of the list entry it is about.
        alerta->AoClicar = [](int i) {
            TBrisolUsuario *lista = TBrisolUsuario::Instancia();
            if (lista && i >= 0 && i < lista->LvUsuario->count()) lista->AbrirConversa(lista->LvUsuario->item(i)->text());
        };
        alerta->AlertaShow(texto, segundo, terceiro, indice);
    });
    ServicosTemporizadores().fecharAlertaBrisol = [] {
        if (TBrisolDisplay *alerta = TBrisolDisplay::Instancia(false)) alerta->close();
    };
    FormulariosModulos().insert(QStringLiteral("TBrisolUsuario"), AbrirMensageiro);
}

}  // namespace

void InstalarCrm() {
    InstalarOperacoesAtividade();
    InstalarClientePotencial();
    InstalarMensageiro();
    FormulariosModulos().insert(QStringLiteral("TFrmZvAtividade"), [] {
        auto *form = new TFrmZvAtividade(FormPrincipal);
        form->Montar();
        form->exec();
    });
    FormulariosModulos().insert(QStringLiteral("TParlivoOrganizerGestaoResumoPessoal"), [] {
        auto *form = new TParlivoOrganizerGestaoResumoPessoal(FormPrincipal);
        form->show();
    });
    FormulariosModulos().insert(QStringLiteral("TParlivoOrganizerGraficoSelecao"), [] {
        // One chart choice; closing only hides it.
        static QPointer<TParlivoOrganizerGraficoSelecao> selecao;
        if (!selecao) selecao = new TParlivoOrganizerGraficoSelecao(FormPrincipal);
        if (!selecao->isVisible()) selecao->exec();
    });
    FormulariosModulos().insert(QStringLiteral("TZvVelocidade"), [] {
        // One statistics window: a second click brings it to the front instead of another.
        static QPointer<TZvVelocidade> aberta;
        if (aberta) {
            if (aberta->isMinimized()) aberta->showMaximized();
            aberta->raise();
            aberta->activateWindow();
            return;
        }
        aberta = new TZvVelocidade(FormPrincipal);
        aberta->FormShow();
    });
    FormulariosModulos().insert(QStringLiteral("TTabelaDentista"), TTabelaDentista::EditarDentista);
    ServicosCadastroCliente().EditarDentista = TTabelaDentista::EditarDentista;
    // The tool bar's organizer button: an open organizer only comes to the front; a new one
    // follows the logged user's activities.
    FormulariosModulos().insert(QStringLiteral("TParlivoOrganizerGestaoAtividade"),
                                [] { AbrirOrganizerUsuario(false); });
    FormulariosModulos().insert(QStringLiteral("TAgendaVisita"), AbrirAgendaVisita);
    FormulariosModulos().insert(QStringLiteral("TMktFilme"), [] { (new TMktFilme(FormPrincipal))->VideoInatividade(); });
    // A video lesson kept as a file of this machine plays in the media window.
    ReprodutorVideoLocal() = [](const QString &arquivo) { (new TMktFilme(FormPrincipal))->PlayVideoWmv(arquivo); };
}

void AbrirOrganizerUsuario(bool pendentes) {
    if (auto *aberto = TParlivoOrganizerGestaoAtividade::Instancia()) {
        TrazerFormulario(aberto, Qt::WindowMaximized, true);
        return;
    }
    auto *form = new TParlivoOrganizerGestaoAtividade(FormPrincipal);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->FtAcompanhamento->setEditText(ApelidoUsuario);
    if (pendentes) form->NaoConcluido->setChecked(true);
    form->MostraTela();
}

void MostrarOrganizerNumero(const QString &numero, bool trocarVista) {
    auto *form = TParlivoOrganizerGestaoAtividade::Instancia();
    if (form) {
        TrazerFormulario(form, Qt::WindowMaximized, true);
    } else {
        form = new TParlivoOrganizerGestaoAtividade(FormPrincipal);
        form->setAttribute(Qt::WA_DeleteOnClose);
    }
    form->FtNumero->setText(numero);
    form->MostraTela();
    if (trocarVista) form->BtAtivoClick();
}

}  // namespace zv
