#include "sped/GeracaoSpedFiscal.h"

#include "core/funcoestexto.h"
#include "database/esquema.h"
#include "database/zvdb.h"

namespace zv {

TGeracaoSpedFiscal::TGeracaoSpedFiscal(sped::TZvSPEDFiscal *escritor) : Escritor(escritor) {}

TGeracaoSpedFiscal::~TGeracaoSpedFiscal() = default;

bool TGeracaoSpedFiscal::ExisteTabela(const QString &tabela) {
    const QString nome = tabela.toLower();
    auto it = m_tabelas.constFind(nome);
    if (it != m_tabelas.constEnd()) return *it;
    // A query on a missing table would end the program, so the name is probed first.
    const bool existe = NomeSqlValido(nome) && ZvDb &&
                        ExisteArquivoMySql(ZvDb->Rede, QStringLiteral("select 1 from ") + nome + QStringLiteral(" limit 0"));
    m_tabelas.insert(nome, existe);
    return existe;
}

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
