#include "sped/GeracaoSpedFiscal.h"

namespace zv {

TGeracaoSpedFiscal::TGeracaoSpedFiscal(sped::TZvSPEDFiscal *escritor) : Escritor(escritor) {}

TGeracaoSpedFiscal::~TGeracaoSpedFiscal() = default;

void TGeracaoSpedFiscal::AdicionarCritica(const QString &linha) {
    if (Critica) Critica(linha);
}

void TGeracaoSpedFiscal::AvancarEtapa() {
    ++m_etapa;
    if (Etapa) Etapa(m_etapa, -1);
}

void TGeracaoSpedFiscal::DefinirProgresso(int valor, int maximo) {
    if (Progresso) Progresso(valor, maximo);
}

void TGeracaoSpedFiscal::MostrarStatus(const QString &texto) {
    if (Status) Status(texto);
}

}  // namespace zv
