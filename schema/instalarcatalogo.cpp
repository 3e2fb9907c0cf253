/*
 * Connects the schema catalogue to the rest of the program by filling two sets of callbacks, so
 * that callers need not know TGenericoDb. The instance is owned here and published through
 * GenericoDb. InstalarCatalogo must run before criar is called, because criar starts
 * DataModuleCreate, which skips hooks that are not yet installed.
 */
#include "schema/instalarcatalogo.h"

#include "core/catalogoestrutura.h"
#include "core/downloadsiniciais.h"
#include "core/estruturamanutencao.h"
#include "core/transferencia.h"
#include "schema/genericodb.h"

#include <memory>

namespace zv {

namespace {

std::unique_ptr<TGenericoDb> instancia;

// A named definition run on the instance there is when it is called, none being no work.
std::function<void(ConexaoBanco *)> Definicao(CriaTabela cria) {
    return [cria](ConexaoBanco *conexao) {
        if (GenericoDb) (GenericoDb->*cria)(conexao);
    };
}

}  // namespace

void InstalarCatalogoNoRuntime() {
    ServicosCatalogoEstrutura &c = CatalogoEstrutura();
    c.criar = [] {
        instancia = std::make_unique<TGenericoDb>();
        // Published before DataModuleCreate, so code reached from the start-up checks already
        // finds the instance.
        GenericoDb = instancia.get();
        instancia->DataModuleCreate();
    };
    c.liberar = [] { instancia.reset(); };
    c.existe = [] { return GenericoDb != nullptr; };
    c.definicoes = [] {
        std::vector<DefinicaoCatalogo> lista;
        for (const DefinicaoTabela &d : TGenericoDb::Definicoes())
            lista.push_back({QString::fromLatin1(d.metodo), Definicao(d.cria)});
        return lista;
    };
    c.criaUsuario = Definicao(&TGenericoDb::CriaUsuario);
    c.criaMaq = Definicao(&TGenericoDb::CriaMaq);
    c.criaMaquinaRede = Definicao(&TGenericoDb::CriaMaquinaRede);
    c.criaLocMaqAjuste = Definicao(&TGenericoDb::CriaLocMaqAjuste);
    c.criaTempPagar = Definicao(&TGenericoDb::CriaTempPagar);
    c.criaTmpMovimentRede = Definicao(&TGenericoDb::CriaTmpMovimentRede);
    // CriaIbptax is overloaded; the CriaTabela parameter selects the version that takes only a
    // connection.
    c.criaIbptax = Definicao(&TGenericoDb::CriaIbptax);
    c.criaCfBlob = Definicao(&TGenericoDb::CriaCfBlob);
}

void InstalarCatalogo() {
    InstalarCatalogoNoRuntime();

    // Run before the login: what they miss is told with the login's own batch.
    ServicosGenericoDb().instalarImagensBotoes = [] {
        // The batch lives until the lambda ends, so it spans the whole installation.
        LoteDownloads lote(false);
        InstalarImagensBotoes();
    };
    ServicosGenericoDb().instalarModelosFastReport = [] {
        LoteDownloads lote(false);
        InstalarModelosFastReport();
    };
    ServicosGenericoDb().apagaTabelasTemp = [] { ApagaTabelasTemp(); };
}

}  // namespace zv
