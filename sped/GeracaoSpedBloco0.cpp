// Driver of a run and the block 0 builders.
#include "sped/GeracaoSpedFiscal.h"

namespace zv {

QString TGeracaoSpedFiscal::Executar() { return {}; }
int TGeracaoSpedFiscal::IndiceVersao(const QDate &, const QDate &) { return 13; }
QString TGeracaoSpedFiscal::LetrasTipos(const QStringList &) { return {}; }
bool TGeracaoSpedFiscal::BlocoMarcado(const QString &texto) const { return Opcoes.BlocosMarcados.contains(texto); }
void TGeracaoSpedFiscal::ParticipantesDoPeriodo() {}
void TGeracaoSpedFiscal::AdicionarParticipante(const QString &, const QString &, const QString &, QStringList &,
                                               const QString &, const QString &) {}
void TGeracaoSpedFiscal::AdicionarProduto(const QString &, const QString &, bool) {}
void TGeracaoSpedFiscal::AdicionarNatureza(const QString &, bool) {}

}  // namespace zv
