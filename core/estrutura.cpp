/*
 * Runs the table definitions that build or update the database structure, chosen by group, module
 * group and table filter. EstruturaTabelas picks a group's list, keeps the entries that pass the
 * filter, resolves each entry's name to a callable through a map built once, and calls it on the
 * connection the entry asks for. EntradasEscolhidas makes the same choice without running
 * anything, and CriarCatalogoContando runs a given list of definitions while counting them on
 * screen. InstalarEstrutura hands these routines to other modules as callbacks, so it has to run
 * before those modules use the hooks.
 */
#include "core/estrutura.h"

#include "core/avisos.h"
#include "core/configuracao.h"
#include "core/formestrutura.h"
#include "core/inicio.h"
#include "core/maquina.h"
#include "core/manutencao.h"
#include "core/numeroestacao.h"
#include "core/variaveis.h"
#include "database/tabelascriadas.h"
#include "database/esquema.h"
#include "core/estruturamanutencao.h"
#include "database/zvdb.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "core/catalogoestrutura.h"

#include <QtWidgets/QLabel>

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>

namespace zv {

namespace {

// One observer shared by the whole process, built on first use. It may be empty, so it is tested
// before each call.
ObservadorEstrutura &observador() {
    static ObservadorEstrutura o;
    return o;
}

// The definitions that do not live in the catalogue's table: the driver's own upkeep
// routines, the connection module's version tables and the second definition of
// tempmoviment<m> that the catalogue lists under CriaTmpMoviment.
struct DefinicaoAvulsa {
    const char *metodo;
    void (*executar)(ConexaoBanco *conexao);
};
// The lambdas capture nothing, which is what lets them convert to the plain function pointer. ZvDb
// and the catalogue are read when an entry runs, not when this table is built; without ZvDb the
// two version tables are skipped.
const DefinicaoAvulsa Avulsas[] = {
    {"CriaCfBalcao", [](ConexaoBanco *c) { CriaCfBalcao(c); }},
    {"CriaBairro", [](ConexaoBanco *c) { CriaBairro(c); }},
    {"CriaConfigVersao", [](ConexaoBanco *c) { if (ZvDb) ZvDb->CriaConfigVersao(c); }},
    {"CriaConfigMaq", [](ConexaoBanco *c) { if (ZvDb) ZvDb->CriaConfigMaq(c); }},
    {"CriaTmpMovimentRede", [](ConexaoBanco *c) { ChamarCatalogo(CatalogoEstrutura().criaTmpMovimentRede, c); }},
};

// Built on the first lookup and kept for the life of the process, so the catalogue's definicoes
// must be set before then: a later change is not seen. The separate definitions go in first and
// the catalogue fills in only names still absent, so a name in both keeps the separate one.
const QHash<QString, DefinicaoExecutavel> &MapaDefinicoes() {
    static const QHash<QString, DefinicaoExecutavel> mapa = [] {
        QHash<QString, DefinicaoExecutavel> m;
        for (const DefinicaoAvulsa &a : Avulsas) m.insert(QString::fromLatin1(a.metodo), a.executar);
        if (CatalogoEstrutura().definicoes)
            for (DefinicaoCatalogo &d : CatalogoEstrutura().definicoes())
                if (!m.contains(d.metodo)) m.insert(d.metodo, std::move(d.cria));
        return m;
    }();
    return mapa;
}

// Gives null while ZvDb does not exist, so a definition run that early receives a null connection.
// Rede is also the fallback for a value the switch does not list.
ConexaoBanco *ConexaoDe(ConexaoEntrada c) {
    if (!ZvDb) return nullptr;
    switch (c) {
    case ConexaoEntrada::RedeTmp: return &ZvDb->RedeTmp;
    case ConexaoEntrada::Tmp: return &ZvDb->Tmp;
    case ConexaoEntrada::Rede: break;
    }
    return &ZvDb->Rede;
}

// Expects the group already in lower case, as both callers pass it. The module group matters only
// for "rede"; for other groups the first list with that name is taken.
const GrupoEstrutura *GrupoEscolhido(const QString &moduloGrupo, const QString &grupo) {
    for (const GrupoEstrutura &g : GruposEstrutura()) {
        if (grupo != QLatin1String(g.grupo)) continue;
        // The module group is compared exactly: "basico" or "Producao" name no list.
        if (grupo == QLatin1String("rede") && moduloGrupo != QString::fromUtf8(g.moduloGrupo)) continue;
        return &g;
    }
    return nullptr;
}

// The module condition comes first, so it holds even for a full run. With a filter, entries marked
// soCompleta are left out. Lists of "rede" and entries marked porIgualdade need the exact key;
// elsewhere the filter must contain the key, not the reverse: filter "nfitens" runs key "nf", but
// filter "nf" does not run key "nfitens".
bool EntradaRoda(const GrupoEstrutura &g, const EntradaEstrutura &e, const QString &filtro) {
    if (e.reruderezo && !NomeModulo.text().contains(QLatin1String("Reruderezo"))) return false;
    if (filtro.isEmpty()) return true;
    if (e.soCompleta) return false;
    const QString chave = QString::fromLatin1(e.chave);
    if (QLatin1String(g.grupo) == QLatin1String("rede") || e.porIgualdade) return filtro == chave;
    return filtro.contains(chave);
}

}  // namespace

// An unknown name gives an empty callable, which must be tested before it is called.
DefinicaoExecutavel ResolverDefinicao(const QString &metodo) { return MapaDefinicoes().value(metodo); }

bool DefinicaoConhecida(const QString &metodo) { return MapaDefinicoes().contains(metodo); }

// Returns the observer that was in place, so a caller can put it back when done.
ObservadorEstrutura DefinirObservadorEstrutura(ObservadorEstrutura novo) {
    ObservadorEstrutura antigo = std::move(observador());
    observador() = std::move(novo);
    return antigo;
}

// The pointers refer to the group's own entries, not to copies. An unknown group gives an empty
// result.
std::vector<const EntradaEstrutura *> EntradasEscolhidas(const QString &moduloGrupo, const QString &grupo,
                                                          const QString &filtroTabela) {
    std::vector<const EntradaEstrutura *> r;
    const GrupoEstrutura *g = GrupoEscolhido(moduloGrupo, grupo.toLower());
    if (!g) return r;
    const QString filtro = filtroTabela.toLower();
    for (const EntradaEstrutura &e : g->entradas)
        if (EntradaRoda(*g, e, filtro)) r.push_back(&e);
    return r;
}

void EstruturaTabelas(const QString &rotulo, const QString &moduloGrupo, const QString &grupoDado,
                      const QString &filtroDado, int medidorMaximo, const QString & /*nota*/) {
    if (Variaveis) Variaveis->ArquivoNaoCriado.clear();
    // Cleared on every run and set again only if the structure window is open now, because the
    // table-name callback chooses its display by this flag.
    IndexacaoNaJanela = false;
    const QString filtro = filtroDado.toLower();
    const QString grupo = grupoDado.toLower();

    if (MostrarProgressoEstrutura == QLatin1String("S")) {
        if (!rotulo.isEmpty())
            AtualizarProgresso(QString(), QStringLiteral("Estruturando tabelas em ") + grupo + " - (" + rotulo + ")",
                               0, medidorMaximo, 1);
        else if (!grupo.isEmpty())
            AtualizarProgresso(QString(), QStringLiteral("Estruturando tabelas em ") + grupo, 0, medidorMaximo, 1);
    }
    if (TFormIndexa *janela = JanelaIndexacao()) {
        IndexacaoNaJanela = true;
        janela->Ga01->DefinirMaximo(medidorMaximo);
    }

    // An unknown group runs no definition, yet the closing steps below still take place.
    if (const GrupoEstrutura *g = GrupoEscolhido(moduloGrupo, grupo)) {
        for (const EntradaEstrutura &e : g->entradas) {
            if (!EntradaRoda(*g, e, filtro)) continue;
            const QString metodo = QString::fromLatin1(e.metodo);
            // The observer hears of the entry before it runs, and also when its name resolves to
            // nothing.
            if (observador()) observador()(metodo, e.conexao);
            // A name the catalogue does not know is caught by the group-list test.
            if (const DefinicaoExecutavel definicao = ResolverDefinicao(metodo)) definicao(ConexaoDe(e.conexao));
        }
    }

    // Only a call without a label does the closing steps; a labelled one leaves the progress
    // display as it is.
    if (rotulo.isEmpty()) {
        VerificaCfBlob();
        // The pause lets the closing progress window be read; inside the structure window,
        // which shows the steps itself, there is none to read.
        if (MostrarProgressoEstrutura == QLatin1String("S")) {
            AtualizarProgresso(QString(), QStringLiteral("fechar"), 0, 0, 0);
            ui::Esperar(2000);
        }
    }
}

void CriarCatalogoContando(const std::vector<DefinicaoCatalogo> &definicoes, ui::ZvGauge *medidor,
                           const std::function<void(const QString &)> &legenda) {
    const int total = int(definicoes.size());
    if (medidor) {
        medidor->DefinirMaximo(total);
        medidor->DefinirPosicao(0);
    }
    int feitas = 0;
    // The count is drawn some twenty times a second, not at every table: painting the window
    // was a good part of a table's time.
    QElapsedTimer desenho;
    desenho.start();
    for (const DefinicaoCatalogo &d : definicoes) {
        {
            // A table made with its indexes in one change instead of one change per index.
            struct Agrupar {
                // Grouping is switched off by the destructor, so it ends with each table, before
                // the count is drawn, even if the definition throws.
                Agrupar() { AgruparIndices(true); }
                ~Agrupar() { AgruparIndices(false); }
            } agrupar;
            d.cria(nullptr);
        }
        ++feitas;
        if (medidor) medidor->DefinirPosicao(feitas);
        if (legenda) legenda(QStringLiteral(" Criando as tabelas (uma única vez) %1/%2").arg(feitas).arg(total));
        // The gauge and caption change at every table, but messages are processed at most once per
        // 50 ms. If tables take 10 ms each, that is about every fifth one; the last always passes,
        // so the display ends on the full count.
        if (desenho.elapsed() >= 50 || feitas == total) {
            ui::ProcessarMensagens();
            desenho.restart();
        }
    }
}

void InstalarEstrutura() {
    // The module group is passed empty, so for "rede" this hook reaches only a list whose own
    // module group is empty.
    Passes().criarTabelas = [](const QString &rotulo, const QString &grupo, const QString &tabela, int medidor,
                               const QString &nota) { EstruturaTabelas(rotulo, QString(), grupo, tabela, medidor, nota); };
    Passes().estruturaTabelasLocais = [] { EstruturaTabelasLocais(QString()); };
    // With neither the structure window in use nor a progress window open, the text is dropped.
    Passes().analisandoTabela = [](const QString &texto, const QString &tabela) {
        if (IndexacaoNaJanela)
            AnalisandoTabelaJanela(tabela);
        else if (TZelvarProgresso *p = ProgressoAberto())
            p->LbProgresso->setText(texto + tabela);
    };

    ServicosFormIndexa().repararIdsDuplicados = [] { RepararIdsDuplicados(); };
    ServicosNumeroMaquina().verificaConfigMaquina = [] { VerificaConfigMaquina(); };
    // The workstation number creates maq and usuario through the catalogue's single instance.
    ServicosNumeroMaquina().criaMaq = [] { ChamarCatalogo(CatalogoEstrutura().criaMaq); };
    ServicosNumeroMaquina().criaUsuario = [] { ChamarCatalogo(CatalogoEstrutura().criaUsuario); };
    ServicosNumeroMaquina().escolherMaquina = [] { EscolherNumeroMaquina(CodigoMaquina); };
    // ZvDb is looked up at each call, so the hook can be installed before the connection module
    // exists.
    ServicosConfig().CriaBairro = [] { CriaBairro(ZvDb ? &ZvDb->Rede : nullptr); };
    ServicosConfig().CriaCfBalcao = [] { CriaCfBalcao(ZvDb ? &ZvDb->Rede : nullptr); };
    ServicosIniciar().passeEstrutura = [](const PasseEstrutura &p) { ExecutarPasseEstrutura(p); };
    ServicosIniciar().atualizarEstrutura = [] { AtualizarEstrutura(); };
}

}  // namespace zv
