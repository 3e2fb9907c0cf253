#include "app/InstalarPrograma.h"

#include "core/aplicacao.h"
#include "core/avisos.h"
#include "core/displayzelvar.h"
#include "core/inicio.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/esperaservidor.h"
#include "crm/InstalarCrm.h"
#include "core/estrutura.h"
#include "database/transacao.h"
#include "finance/InstalarFinanceiro.h"
#include "output/formemailenviar.h"
#include "partners/InstalarPartners.h"
#include "production/InstalarProducao.h"
#include "platform/sql/dataset.h"
#include "platform/sql/ligacaograde.h"
#include "schema/instalarcatalogo.h"
#include "shell/InstalarRelatorios.h"
#include "shell/InstalarShell.h"
#include "shell/frames.h"
#include "sped/InstalarSped.h"
#include "tables/InstalarTables.h"

namespace zv {

void InstalarPrograma() {
    // Every message of the program goes through the message dialog from here on.
    InstalarDisplayZelvar();
    InstalarLog();
    InstalarTraducaoQt();
    InstalarServicosInicio();
    Servicos().CriarAlerta = CriarFrmAlerta;
    // A write the server refused is told to the user as an error.
    sql::SetErrorReporter([](const QString &texto) {
        MostrarMensagem(texto, QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
    });
    // A record write that met another station's lock is sent again, as units are.
    InstalarRepeticaoConflitos();
    sql::InstalarCamposEmBrancoNaGrade();
    InstalarEsperaEscritas();
    InstalarEstrutura();
    InstalarCatalogo();
    // The start-up has already run the version check and the structure update when the main
    // form is first shown. The shell comes before the modules: they install over its
    // missing-screen messages.
    InstalarShell(false);
    InstalarRelatorios();
    InstalarEmail(FormulariosModulos());
    InstalarSped();
    InstalarTables();
    InstalarPartners();
    InstalarFinanceiro();
    InstalarProducao();
    InstalarCrm();
}

}  // namespace zv
