/*
 * Gives the block sections their common services: a remembered test for tables, two local work
 * tables and the reports to the caller. CriarTabelasTemporarias has to run before any section
 * fills or reads icmssttemp and difalpiscofins. Each report goes through an optional callback and
 * is dropped when none is set.
 */
#include "sped/GeracaoSpedFiscal.h"

#include "base/funcoestexto.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

namespace zv {

TGeracaoSpedFiscal::TGeracaoSpedFiscal(sped::TZvSPEDFiscal *escritor) : Escritor(escritor) {}

TGeracaoSpedFiscal::~TGeracaoSpedFiscal() = default;

bool TGeracaoSpedFiscal::ExisteTabela(const QString &tabela) {
    const QString nome = tabela.toLower();
    // Failures are remembered too, under the lower-case name: a table created after the first test
    // still counts as missing for this object.
    auto it = m_tabelas.constFind(nome);
    if (it != m_tabelas.constEnd()) return *it;
    // A query on a missing table would end the program, so the name is probed first.
    const bool existe = NomeSqlValido(nome) && ZvDb &&
                        ExisteArquivoMySql(ZvDb->Rede, QStringLiteral("select 1 from ") + nome + QStringLiteral(" limit 0"));
    m_tabelas.insert(nome, existe);
    return existe;
}

void TGeracaoSpedFiscal::CriarTabelasTemporarias() {
    // Dropping first leaves the table empty, so amounts of an earlier run cannot enter this one.
    ExecutaSqlLocal(QStringLiteral("DROP TABLE IF EXISTS icmssttemp"));
    ExecutaSqlLocal(QStringLiteral(
        "CREATE TABLE icmssttemp ( recno int(11) NOT NULL AUTO_INCREMENT,  uf varchar(2) DEFAULT NULL,  "
        "vlentrada double(14,4) DEFAULT NULL,  vlsaida double(14,4) DEFAULT NULL,  "
        "vldevolucao double(14,4) DEFAULT 0,  vlressarcimento double(14,4) DEFAULT 0,  PRIMARY KEY (recno) ) "
        "ENGINE=MyISAM AUTO_INCREMENT=21 DEFAULT CHARSET=latin1;"));
    ExecutaSqlLocal(QStringLiteral("DROP TABLE IF EXISTS difalpiscofins"));
    ExecutaSqlLocal(QStringLiteral(
        "CREATE TABLE difalpiscofins ( recno int(11) NOT NULL AUTO_INCREMENT,  uf varchar(2) DEFAULT NULL,  "
        "valor double(14,4) DEFAULT NULL,  fcpvalor double(14,4) DEFAULT NULL,  PRIMARY KEY (recno) ) "
        "ENGINE=MyISAM AUTO_INCREMENT=21 DEFAULT CHARSET=latin1;"));
}

void TGeracaoSpedFiscal::AdicionarCritica(const QString &linha) {
    if (Critica) Critica(linha);
}

void TGeracaoSpedFiscal::AvancarEtapa() {
    // Counts even without a callback, unlike m_detalhe, which moves only when one is set.
    ++m_etapa;
    if (Etapa) Etapa(m_etapa, -1);
}

void TGeracaoSpedFiscal::DefinirProgresso(int valor, int maximo) {
    if (Progresso) Progresso(valor, maximo);
}

void TGeracaoSpedFiscal::IniciarDetalhe(int maximo) {
    // Each detail run starts again from zero, and a negative maximum is reported as 0.
    m_detalhe = 0;
    if (DetalheProgresso) DetalheProgresso(0, qMax(0, maximo));
}

void TGeracaoSpedFiscal::AvancarDetalhe() {
    if (DetalheProgresso) DetalheProgresso(++m_detalhe, -1);
}

void TGeracaoSpedFiscal::MostrarStatus(const QString &texto) {
    if (Status) Status(texto);
}

}  // namespace zv
