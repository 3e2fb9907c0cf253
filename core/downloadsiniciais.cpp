#include "core/downloadsiniciais.h"

#include "core/funcoesform.h"
#include "core/temporizadores.h"
#include "core/transferencia.h"
#include "core/variaveis.h"
#include "schema/genericodb.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>

namespace zv {

void InstalarModelosFastReport() {
    // Left off: the login switches the clock on again.
    if (ZvTempo && ZvTempo->TmRelogio) ZvTempo->TmRelogio->stop();
    const QString pasta = CaminhoSistema();
    BaixarArquivoInternet(pasta, QStringLiteral("/public/basearq/fr3.zip"), QStringLiteral("fr3.zip"),
                          QStringLiteral("S"), QStringLiteral("S"), false, nullptr, nullptr, QStringLiteral("S"),
                          nullptr);
    if (!QFile::exists(CaminhoSistema(QStringLiteral("fr3.zip")))) return;
    DescompactarArquivo(pasta, QStringLiteral("fr3.zip"), CaminhoSistema(QStringLiteral("fastreport")));
    MudarDiretorio(pasta);
}

void InstalarDownloadsIniciais() { ServicosGenericoDb().instalarModelosFastReport = [] { InstalarModelosFastReport(); }; }

}  // namespace zv
