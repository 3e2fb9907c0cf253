#include "shell/InstalarShell.h"

#include "core/ajuda.h"
#include "core/atendimentomegafone.h"
#include "core/atualizacao.h"
#include "core/calculadora.h"
#include "core/calendario.h"
#include "core/downloadsiniciais.h"
#include "core/escolherempresa.h"
#include "core/inicio.h"
#include "core/janelaespera.h"
#include "core/manutencao.h"
#include "core/rede.h"
#include "core/teclado.h"
#include "core/temporizadores.h"
#include "core/estruturamanutencao.h"
#include "database/ganchosbanco.h"
#include "output/rotinasimpressao.h"
#include "platform/ui/zvform.h"
#include "shell/atualizarversao.h"
#include "shell/barraferramentas.h"
#include "shell/cadvendedor.h"
#include "shell/backuparq.h"
#include "shell/frames.h"
#include "shell/informacoes.h"
#include "shell/intercambio.h"
#include "shell/login.h"
#include "shell/menuprincipal.h"
#include "shell/videoaula.h"
#include "shell/zvponto.h"

#include <QtWidgets/QLineEdit>

namespace zv {

namespace {

// Screens and routines not built yet: each control says which one is missing. A module that
// builds one registers its opener under the same name, or installs its routine over these.
void InstalarTelasAusentes() {
    ServicosDeSaida().criarEmailUnico = [](const QString &, const QString &, const QStringList &) {
        AbrirFormularioModulo(QStringLiteral("TFormEmailEnviar"));
    };
}

}  // namespace

void InstalarShell(bool verificarEstrutura) {
    ServicosIniciar().mostrarLogin = [verificarEstrutura] { MostrarMenuPrincipal(verificarEstrutura); };
    // After the password: the option rows, this machine's tables, the financial repair of the
    // production module and the companies the user may see.
    ServicosEntrada().verificaCfBlob = [] { VerificaCfBlob(); };
    ServicosEntrada().verificaTabelasMaquina = [] { VerificaTabelasMaquina(); };
    ServicosEntrada().repararIntegridadeFinanceira = [] { RepararIntegridadeFinanceira(); };
    ServicosEntrada().montarTabelaEmpresas = [] { MontarTabelaEmpresas(); };
    ServicosEntrada().atualizaVersao = [](const QString &chave, const QString &versao, const QString &pacote) {
        return AtualizaVersao(chave, versao, pacote);
    };
    Ganchos().reconectaConexao = [](ConexaoBanco &conexao) { return ReconectaConexao(conexao); };
    InstalarJanelaEspera();
    ServicosEntrada().validaEmail = [](const QString &email) { return ValidaEmail(email, false); };
    InstalarTelasAusentes();
    // F1 on every form, the login's help button and the right-click help menu of the tool bar.
    ui::ZvForm::DefinirAjuda([](ui::ZvForm *) { AbrirAjuda(QString(), QString()); });
    ServicosEntrada().abrirAjuda = [](const QString &topico, const QString &arquivo) { AbrirAjuda(topico, arquivo); };
    TFrameSubMenu::AjudaVisual() = [](QWidget *botao, QWidget *principal, const QString &arquivo) {
        MostrarMenuAjuda(botao, principal, Qt::RightButton, arquivo);
    };
    // The forms of other modules already in the program.
    RegistrarVideoAula();
    RegistrarAtualizacao();
    RegistrarInformacoes();
    InstalarPontoEletronico();
    RegistrarCadastroVendedor();
    RegistrarBackup();
    RegistrarIntercambio();
    ServicosDeSaida().abrirCalculadora = [] { AbrirCalculadora(QStringLiteral("M")); };
    FormulariosModulos().insert(QStringLiteral("TCalculadora"), [] { AbrirCalculadora(QStringLiteral("M")); });
    // The login's fields: letters, and "#" for the passwords.
    ServicosEntrada().abrirTeclado = [](QLineEdit *edit, bool forcar, int esquerda, int topo) {
        return AbrirTeclado(edit, topo, esquerda, QStringLiteral("A"), forcar ? QStringLiteral("S") : QString(),
                            edit && edit->echoMode() != QLineEdit::Normal ? QStringLiteral("senha") : QString());
    };
    FormulariosModulos().insert(QStringLiteral("TCalendario"), [] { AbrirCalendario(nullptr, nullptr, 0, 0); });
    FormulariosModulos().insert(QStringLiteral("TZelvarMegafone"), [] { (new TZelvarMegafone)->exec(); });
}

}  // namespace zv
