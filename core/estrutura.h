#pragma once
// The schema driver: runs the catalogue's definitions in bulk, by group ("maq", "tmp",
// "rede" with a module group), whole or restricted to the tables a filter names, and the
// date-gated structure update that brings an older database up to this build.
#include <QtCore/QString>

#include <functional>
#include <span>
#include <vector>

namespace zv {

class ConexaoBanco;

// Connection a group entry hands its definition; the definition's own kind still decides
// where the table lives.
enum class ConexaoEntrada { Rede, RedeTmp, Tmp };

// One entry of a group list.
struct EntradaEstrutura {
    const char *chave;   // base name ("maq", "tmp") or full name ("rede") a filter matches
    const char *metodo;  // the definition, by its name in the catalogue ("CriaVendedor")
    ConexaoEntrada conexao = ConexaoEntrada::Rede;
    bool soCompleta = false;   // no filter reaches it: runs in a full pass only
    bool porIgualdade = false; // "tmp" entry matched by equality, as the "rede" ones are
    bool reruderezo = false;   // only when the module name holds "Reruderezo"
};

struct GrupoEstrutura {
    const char *grupo;        // "maq", "tmp" or "rede"
    const char *moduloGrupo;  // "rede" only: "Básico", "Sindicato", "Pet", "Cindora", "Clínica", "Produção"
    std::span<const EntradaEstrutura> entradas;
};

// Every group list, in the driver's order.
std::span<const GrupoEstrutura> GruposEstrutura();

// A definition by name: the table catalogue's (CatalogoEstrutura) or one of the few that
// live outside it (cfbalcao<m>, bairro, configversao, configgrl<m>). Empty when unknown.
using DefinicaoExecutavel = std::function<void(ConexaoBanco *conexao)>;
DefinicaoExecutavel ResolverDefinicao(const QString &metodo);
bool DefinicaoConhecida(const QString &metodo);

// The entries of a group that a call would run, in order (after the Reruderezo rule).
std::vector<const EntradaEstrutura *> EntradasEscolhidas(const QString &moduloGrupo, const QString &grupo,
                                                          const QString &filtroTabela);

// The driver. rotulo: the database named in the progress text; an empty one also runs the
// closing steps (cfblob sync; the progress window, when one is shown, closed after a 2 s
// pause to read it). nota is not used.
void EstruturaTabelas(const QString &rotulo, const QString &moduloGrupo, const QString &grupo,
                      const QString &filtroTabela, int medidorMaximo, const QString &nota = QString());

// The whole catalogue made on a company database without tables (the first start), the gauge
// counting the definitions done of all of them and the caption saying so; the window system
// runs between definitions, so the count is seen as it goes.
struct DefinicaoCatalogo;
namespace ui { class ZvGauge; }
void CriarCatalogoContando(const std::vector<DefinicaoCatalogo> &definicoes, ui::ZvGauge *medidor,
                           const std::function<void(const QString &)> &legenda);

// Tests and the benchmark: each definition the driver runs is also reported here.
using ObservadorEstrutura = std::function<void(const QString &metodo, ConexaoEntrada conexao)>;
ObservadorEstrutura DefinirObservadorEstrutura(ObservadorEstrutura observador);  // returns the old one

// The date-gated structure update: once per build (DataEstrutura later than
// configmaroki.datapontobatido), the tables that lack a recent column are redefined, the
// "tmp" group is rebuilt and the build's date is stored, only when every table was brought up
// to its definition. Returns the tables that were not (the date then stays, and the next start
// runs the update again); they are logged, and told to the user unless the pass window runs it.
QStringList AtualizarEstrutura();
// One row of the update: the table is up to date when the probe opens and every column
// exists. tabela null: this machine's configgrl<m>.
struct LinhaAtualizacao {
    const char *sonda;
    const char *tabela;
    const char *colunas;  // comma-separated; "" when the probe alone decides
    const char *rotulo;
    const char *metodo;
};
std::span<const LinhaAtualizacao> LinhasAtualizarEstrutura();

// Installs the driver, the upkeep routines, the pass window and the workstation-number
// dialog into the hooks of the engine, the start-up and the settings loads. Start-up calls
// it once after the catalogue exists.
void InstalarEstrutura();

}  // namespace zv
