// A 200-page listing of 10,000 rows laid out and written to PDF: pages per second and
// peak memory of the report engine.
#include "medidas.h"
#include "platform/report/documento.h"
#include "platform/report/pintura.h"
#include "platform/report/relatorio.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

using namespace zv::relatorio;

namespace {

// Builds one client listing over an in-memory table and times it twice: laid out into a Documento
// alone, then laid out and written as a PDF. Montar fills the caller's table and gives the report
// its address, so each benchmark keeps both outside its timed loop. The difference between the two
// timings is roughly the cost of writing the PDF.
constexpr int kLinhas = 10000;

// The column names must match the fields named in Montar, and each row's values follow the column
// order. Row 1 is "000001" with 1.25 and row 10,000 is "010000" with 12,500.00.
void Preencher(TabelaDados &dados) {
    dados = TabelaDados({QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("cidade"), QStringLiteral("valor")});
    for (int i = 1; i <= kLinhas; ++i)
        dados.AdicionarLinha({QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Cliente Ação %1").arg(i),
                              QStringLiteral("São José dos Campos"), i * 1.25});
}

// A4, margins 10: 277 - 19 - 6 - 8 = 244 mm of body, 50 lines of 4.8 mm a page and the
// 4 mm total under the last: 200 pages.
void Montar(Relatorio &rel, TabelaDados &dados) {
    // Set before the bands, since the heading text below takes its value from here.
    rel.titulo = QStringLiteral("Listagem de Clientes");
    Banda &cab = rel.AdicionarBanda(TipoBanda::CabecalhoPagina, QStringLiteral("Cabecalho"), 19);
    cab.AdicionarTexto(QStringLiteral("Titulo"), rel.titulo, 0, 0, 120, 8).fonte = Fonte{QStringLiteral("Arial"), 12, true};
    cab.AdicionarSistema(QStringLiteral("Data"), CampoSistema::DataHora, 130, 0, 60, 5).alinhamento = Alinhamento::Direita;
    cab.AdicionarLinha(QStringLiteral("Linha"), 0, 17, 190, 0);
    Banda &col = rel.AdicionarBanda(TipoBanda::CabecalhoColunas, QStringLiteral("Colunas"), 6);
    col.AdicionarTexto(QStringLiteral("Lb01"), QStringLiteral("Código"), 0, 0, 20, 5);
    col.AdicionarTexto(QStringLiteral("Lb02"), QStringLiteral("Nome"), 22, 0, 70, 5);
    col.AdicionarTexto(QStringLiteral("Lb03"), QStringLiteral("Cidade"), 95, 0, 50, 5);
    col.AdicionarTexto(QStringLiteral("Lb04"), QStringLiteral("Valor"), 150, 0, 40, 5).alinhamento = Alinhamento::Direita;
    // Each field repeats the left edge and width of its heading in Colunas, so a column must be
    // moved in both bands. The band height fixes the 50 rows a page.
    Banda &det = rel.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("BandaDados"), 4.8);
    det.AdicionarCampo(QStringLiteral("Db01"), QStringLiteral("codigo"), 0, 0, 20, 4);
    det.AdicionarCampo(QStringLiteral("Db02"), QStringLiteral("nome"), 22, 0, 70, 4);
    det.AdicionarCampo(QStringLiteral("Db03"), QStringLiteral("cidade"), 95, 0, 50, 4);
    Elemento &v = det.AdicionarCampo(QStringLiteral("Db04"), QStringLiteral("valor"), 150, 0, 40, 4);
    v.formato = QStringLiteral("#,##0.00");
    v.alinhamento = Alinhamento::Direita;
    // Only 4 mm remain under the last 50 rows, so a taller band would need a 201st page.
    Banda &soma = rel.AdicionarBanda(TipoBanda::Sumario, QStringLiteral("Totalizador"), 4);
    Elemento &t = soma.AdicionarCampo(QStringLiteral("Soma1"), QStringLiteral("valor"), 150, 0, 40, 4);
    // Sums the column instead of showing one row: 1.25 * (1 + ... + 10,000) = 62,506,250.00.
    t.agregacao = Agregacao::Soma;
    t.formato = QStringLiteral("#,##0.00");
    t.alinhamento = Alinhamento::Direita;
    rel.AdicionarBanda(TipoBanda::RodapePagina, QStringLiteral("Rodape"), 8)
        .AdicionarSistema(QStringLiteral("Pagina"), CampoSistema::PaginaDeTotal, 130, 2, 60, 5, QStringLiteral("Pág. %1/%2"))
        .alinhamento = Alinhamento::Direita;
    Preencher(dados);
    // The report receives a pointer, so the table must stay alive while Preparar runs.
    rel.DefinirFonte(&dados);
}

double PicoMemoriaMb() { return zv::bench::PicoKb() / 1024.0; }

void BM_ListagemPreparada(benchmark::State &state) {
    Relatorio rel;
    TabelaDados dados;
    Montar(rel, dados);
    int paginas = 0;
    for (auto _ : state) {
        Documento doc;
        if (!rel.Preparar(doc)) state.SkipWithError("preparação falhou");
        paginas = doc.TotalPaginas();
        // Keeps the optimizer from dropping a layout whose result is barely read.
        benchmark::DoNotOptimize(doc);
    }
    state.counters["paginas"] = paginas;
    // The library multiplies the pages by the iterations and divides by the CPU time: 200 pages, 3
    // times, in 0.6 s give 1,000 a second.
    state.counters["paginas/s"] = benchmark::Counter(paginas, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pico_MB"] = PicoMemoriaMb();
}
// A fixed count stops the library from choosing how often to repeat.
BENCHMARK(BM_ListagemPreparada)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every iteration writes to the same path in a temporary folder, which is removed when the
// benchmark returns.
void BM_ListagemEmPdf(benchmark::State &state) {
    QTemporaryDir pasta;
    Relatorio rel;
    TabelaDados dados;
    Montar(rel, dados);
    int paginas = 0;
    for (auto _ : state) {
        Documento doc;
        if (!rel.Preparar(doc) || !GravarPdf(doc, pasta.filePath(QStringLiteral("listagem.pdf"))))
            state.SkipWithError("PDF não gravado");
        paginas = doc.TotalPaginas();
    }
    state.counters["paginas"] = paginas;
    state.counters["paginas/s"] = benchmark::Counter(paginas, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pico_MB"] = PicoMemoriaMb();
}
BENCHMARK(BM_ListagemEmPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv) {
    // Must come before the application object, which loads the platform plugin as it is built; a
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("pico de memória: %.1f MB\n", PicoMemoriaMb());
    return 0;
}
