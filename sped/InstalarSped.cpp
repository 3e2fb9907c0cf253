#include "sped/InstalarSped.h"

#include "shell/frames.h"
#include "sped/RelSpedFiscal.h"
#include "sped/RotinasFiscais.h"

namespace zv {

void InstalarSped() {
    // The SPED frame's button: a new generation screen each time, shown modally, freed on close.
    FormulariosModulos().insert(QStringLiteral("TFrmSpedFiscal"), [] {
        auto *form = new TFrmSpedFiscal(FormPrincipal);
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->exec();
    });
    // IBPT table on loading the local settings, the signing-library step and the NFC-e resend.
    InstalarRotinasFiscais();
}

}  // namespace zv
