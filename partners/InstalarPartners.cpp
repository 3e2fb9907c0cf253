#include "partners/InstalarPartners.h"

#include "core/direitos.h"
#include "core/editartabela.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "partners/AgendaTelefone.h"
#include "partners/Autoria.h"
#include "partners/CadCliente.h"
#include "partners/CadFornecedor.h"
#include "partners/ConsultaCnpj.h"
#include "partners/RegrasCliente.h"
#include "output/zvcontrato.h"
#include "shell/cadvendedor.h"
#include "shell/frames.h"
#include "shell/login.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace zv {

void InstalarPartners() {
    // The customer list, opened modally on the whole list.
    FormulariosModulos().insert(QStringLiteral("TCadastroCliente"), [] {
        AbrirCadastroCliente(QString(), EmpresaAtual, QStringLiteral("M"), QString(), nullptr);
    });
    // The table dispatcher opens the customer register for "cliente"; every other table goes
    // on to the editor installed before (or to its notice that there is none).
    auto anterior = std::make_shared<EditorTabela>();
    *anterior = DefinirEditorTabela([anterior](const QString &tabela, const QString &modo, const QString &direito,
                                               int indice, const QString &valor, QWidget *origem) {
        if (tabela.compare(QLatin1String("cliente"), Qt::CaseInsensitive) != 0) {
            if (*anterior) {
                (*anterior)(tabela, modo, direito, indice, valor, origem);
                return;
            }
            MostrarMensagem(ApelidoUsuario + ", o editor de tabelas ainda não está disponível nesta versão !!!",
                            QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
            return;
        }
        if (!direito.isEmpty() && !VerificarDireito(direito, false)) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", você não tem direito a ver essa tabela, fale com seu SUPERVISOR !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), 0, origem);
            Abortar();
        }
        AbrirCadastroCliente(valor, EmpresaAtual, modo, QString(), nullptr);
        if (origem) origem->setFocus();
    });
    // "Pesquisar CNPJ": the answer fills the customer being typed.
    ServicosCadastroCliente().ConsultarCnpj = [](const QString &cnpj, sql::Dataset &cliente) {
        TFormConsultaCnpj form;
        form.ConsultarCnpjCadastro(cnpj, &cliente, QStringLiteral("cliente"));
    };
    // "Contratos" prints the customer's contract; the seller label opens the employee register.
    ServicosCadastroCliente().AtivarContrato = [](const QString &recno) { AtivarContrato(recno); };
    ServicosCadastroCliente().EditarFuncionario = [](const QString &vendedor) {
        (new TCadastroVendedor(FormPrincipal))->EditarFuncionario(vendedor);
    };
    InstalarFornecedor();
    // The about panel (menu "Autor", F2, "Direitos Autorais"), the label layout and the
    // message of the day shown at login.
    FormulariosModulos().insert(QStringLiteral("TAutoria"), [] { (new TAutoria(FormPrincipal))->Lob(); });
    FormulariosModulos().insert(QStringLiteral("TAutoriaImportarTxt"),
                                [] { (new TAutoria(FormPrincipal))->MostraCapturarTxt(); });
    FormulariosModulos().insert(QStringLiteral("TAutoriaEtiqueta"),
                                [] { (new TAutoria(FormPrincipal))->ConfigurarEtiqueta(); });
    // The phone book (the sub-menu's "Agenda de telefone", the activities' "Telefone").
    FormulariosModulos().insert(QStringLiteral("TAgenda"), [] {
        auto *agenda = new TAgenda(FormPrincipal);
        agenda->FormShow();
        agenda->exec();
    });
    ServicosEntrada().definirProverbios = [](int margem) { (new TAutoria(FormPrincipal))->DefineProverbios(margem); };
}

}  // namespace zv
