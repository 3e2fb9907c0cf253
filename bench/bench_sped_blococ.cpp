// The tax-file writer on a large block C: 100,000 goods documents (C100), each with five items
// (C170) and two analytic lines (C190), filled and written. Prints lines per second, peak memory
// and memory per held record, and the writer's time (records written and freed) beside a loop of
// fwrite of the same lines, the median of 7 runs of each in the same run, with their ratio.
// Targets: 1,000,000 lines per second, under 2 KB per held record, at most twice the fwrite loop.
#include "sped/writer/ZvSpedFiscal.h"
#include "medidas.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <cstdio>

using namespace zv::sped;
using namespace zv::bench;

namespace {

// Measures the writer on a block C of invented documents, first in a summary of its own and then
// under the benchmark library. Preencher puts the same records into the writer each time, and
// GravarArquivo writes and releases them, so every timed write needs a new fill, kept off the
// clock. Resumo also reads the written file back and uses its lines for the plain fwrite
// comparison.
constexpr int kDocumentos = 100000;
constexpr int kItens = 5;
constexpr int kAnaliticos = 2;

// Takes hundredths and scales them to raw units, a hundred to each: Rs(50000) is 500.00. Rates use
// it too, so Rs(1800) is 18.00 percent.
Currency Rs(qint64 centavos) { return Currency::fromRaw(centavos * 100); }

// Adds to whatever the writer holds, so call it only on a new writer or after GravarArquivo;
// otherwise the documents pile up.
void Preencher(TZvSPEDFiscal &sped) {
    TRegistro0000 &r = *sped.Bloco_0()->ObterRegistro0000();
    r.COD_VER = vl013;
    r.UF = QStringLiteral("SP");
    TBloco_C &c = *sped.Bloco_C();
    c.ObterRegistroC001()->IND_MOV = imComDados;
    // Built once, outside the loops: QString shares its buffer, so giving these to the records
    // copies no characters.
    const QString modelo = QStringLiteral("55"), serie = QStringLiteral("1"), unidade = QStringLiteral("UN");
    const QString cfop = QStringLiteral("5102"), cst = QStringLiteral("000"), cstPis = QStringLiteral("01");
    for (int d = 0; d < kDocumentos; ++d) {
        TRegistroC100 *n = c.CriarRegistroC100();
        n->IND_OPER = ioSaida;
        n->COD_PART = QString::number(100000 + d % 5000);
        n->COD_MOD = modelo;
        n->SER = serie;
        n->NUM_DOC = QString::number(d + 1);
        // The 25 fixed digits and the 19-digit padded counter make the 44 digits of an access key,
        // different for each document.
        n->CHV_NFE = QStringLiteral("3518011122233300018155001%1").arg(d, 19, 10, QLatin1Char('0'));
        // Days run from 1 to 28 and start again, so all dates fall within the January period set
        // in Ambiente.
        n->DT_DOC = n->DT_E_S = DiasDeData(QDate(2018, 1, 1 + d % 28));
        // The totals are those of the five items below: 5 * 100.00 = 500.00, with ICMS 5 * 18.00 =
        // 90.00, PIS 5 * 0.65 = 3.25 and COFINS 5 * 3.00 = 15.00.
        n->VL_DOC = n->VL_MERC = n->VL_BC_ICMS = Rs(50000);
        n->IND_PGTO = pgAPrazo;
        n->IND_FRT = frSemFrete;
        n->VL_ICMS = Rs(9000);
        n->VL_PIS = Rs(325);
        n->VL_COFINS = Rs(1500);
        for (int i = 0; i < kItens; ++i) {
            TRegistroC170 *it = n->RegistroC170.CriarItem();
            it->NUM_ITEM = QString::number(i + 1);
            // Runs through 50,000 product codes, 700000 to 749999, and returns to the first at
            // document index 10,000.
            it->COD_ITEM = QString::number(700000 + (d * kItens + i) % 50000);
            it->QTD = 2.5;
            it->UNID = unidade;
            it->VL_ITEM = it->VL_BC_ICMS = it->VL_BC_PIS = it->VL_BC_COFINS = Rs(10000);
            it->CST_ICMS = cst;
            it->CFOP = cfop;
            it->ALIQ_ICMS = Rs(1800);
            it->VL_ICMS = Rs(1800);
            it->CST_PIS = it->CST_COFINS = cstPis;
            it->ALIQ_PIS = Rs(65);
            it->VL_PIS = Rs(65);
            it->ALIQ_COFINS = Rs(300);
            it->VL_COFINS = Rs(300);
        }
        for (int a = 0; a < kAnaliticos; ++a) {
            TRegistroC190 *an = n->RegistroC190.CriarItem();
            an->CST_ICMS = cst;
            an->CFOP = cfop;
            // The first line is at 18 percent and the second at 12, so 250.00 gives 45.00 and
            // 30.00 of ICMS.
            an->ALIQ_ICMS = Rs(a ? 1200 : 1800);
            an->VL_OPR = an->VL_BC_ICMS = Rs(25000);
            an->VL_ICMS = Rs(a ? 3000 : 4500);
        }
    }
}

// The folder is declared before the writer, so it exists when the constructor needs its path and
// is removed only after the writer is destroyed.
struct Ambiente {
    QTemporaryDir pasta;
    TZvSPEDFiscal sped;
    Ambiente() {
        sped.SetPath(pasta.path());
        sped.SetArquivo(QStringLiteral("SpedFiscal.txt"));
        sped.SetDT_INI(DiasDeData(QDate(2018, 1, 1)));
        sped.SetDT_FIN(DiasDeData(QDate(2018, 1, 31)));
    }
    // Repeats the name given to SetArquivo; change both together.
    QString Arquivo() const { return pasta.path() + QStringLiteral("/SpedFiscal.txt"); }
};

void BM_GravarBlocoC(benchmark::State &state) {
    Ambiente a;
    int linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Preencher(a.sped);
        state.ResumeTiming();
        a.sped.GravarArquivo();
        state.PauseTiming();
        // Every fill is the same, so the lines are counted once, with the clock stopped.
        if (!linhas) {
            QFile f(a.Arquivo());
            f.open(QIODevice::ReadOnly);
            linhas = ContarLinhas(f.readAll());
        }
        // The next iteration opens with PauseTiming, which expects a running clock.
        state.ResumeTiming();
    }
    state.counters["linhas/s"] = benchmark::Counter(double(linhas), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GravarBlocoC)->Unit(benchmark::kMillisecond)->Iterations(3);

// Takes a copy, so the caller's order is kept. The list must not be empty; of seven values it
// returns the fourth smallest.
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Resumo() {
    Ambiente a;
    // Read after the writer is built and before it is filled, so the growth up to cheio is that of
    // the records.
    const long antes = RssAtualKb();
    const auto inicioPreenchimento = std::chrono::steady_clock::now();
    Preencher(a.sped);
    const double preenchimento = Segundos(inicioPreenchimento);
    const long cheio = RssAtualKb();
    // Written block by block first; GravarArquivo then only discards what is left.
    const auto inicio = std::chrono::steady_clock::now();
    const double cpuInicio = CpuSegundos();
    a.sped.IniciaGeracao();
    a.sped.EscreverBloco9();
    // Covers the writing alone, while tempo, from the same start, also includes the final
    // GravarArquivo.
    const double escrita = Segundos(inicio);
    const double cpu = CpuSegundos() - cpuInicio;
    a.sped.GravarArquivo();
    const double tempo = Segundos(inicio);

    QFile f(a.Arquivo());
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    const int linhas = ContarLinhas(bytes);
    // Text ending in a newline splits into one extra empty part: "a\nb\n" gives "a", "b" and "".
    // The copy loop stops one short to leave it out.
    const QList<QByteArray> partes = bytes.split('\n');

    // Seven of each, alternated: the writer (records written and freed), and a loop of fwrite of
    // the same lines into a file of its own.
    constexpr int kRodadas = 7;
    std::vector<double> escritor, fwrites, cpuEscritor, cpuFwrites;  // wall clock and CPU time
    const QByteArray destino = QFile::encodeName(a.pasta.path() + QStringLiteral("/copia.txt"));
    for (int r = 0; r < kRodadas; ++r) {
        // Filled before the clocks start, so only writing and releasing are timed.
        Preencher(a.sped);
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = CpuSegundos();
        a.sped.GravarArquivo();
        escritor.push_back(Segundos(t0));
        cpuEscritor.push_back(CpuSegundos() - c0);

        const auto t1 = std::chrono::steady_clock::now();
        const double c1 = CpuSegundos();
        FILE *saida = std::fopen(destino.constData(), "wb");
        for (qsizetype i = 0; i + 1 < partes.size(); ++i) {
            std::fwrite(partes[i].constData(), 1, size_t(partes[i].size()), saida);
            std::fwrite("\n", 1, 1, saida);
        }
        // Closed before the time is taken, so flushing the buffered data counts too.
        std::fclose(saida);
        fwrites.push_back(Segundos(t1));
        cpuFwrites.push_back(CpuSegundos() - c1);
    }
    const double medianaEscritor = Mediana(escritor), medianaFwrite = Mediana(fwrites);

    // 100,000 * (1 + 5 + 2) = 800,000 records, the divisor for the memory figure.
    const int registros = kDocumentos * (1 + kItens + kAnaliticos);
    std::printf("\nbloco C com %d documentos, %d itens e %d analíticos cada: %d linhas, %lld bytes\n", kDocumentos,
                kItens, kAnaliticos, linhas, static_cast<long long>(bytes.size()));
    std::printf("preenchimento: %.1f ms\n", preenchimento * 1000);
    std::printf("escritor: %.1f ms (escrita %.1f ms; CPU %.1f ms), %.0f linhas/s (meta 1.000.000; %.0f pelo tempo "
                "de CPU)\n",
                tempo * 1000, escrita * 1000, cpu * 1000, linhas / tempo, linhas / cpu);
    std::printf("mediana de %d: escritor %.1f ms (%.0f linhas/s), laço de fwrite das mesmas linhas %.1f ms; "
                "razão %.2f (meta <= 2)\n",
                kRodadas, medianaEscritor * 1000, linhas / medianaEscritor, medianaFwrite * 1000,
                medianaEscritor / medianaFwrite);
    // On a busy machine the wall clock also counts the time the process waited for a processor.
    std::printf("mediana de %d em tempo de CPU: escritor %.1f ms, laço de fwrite %.1f ms; razão %.2f\n", kRodadas,
                Mediana(cpuEscritor) * 1000, Mediana(cpuFwrites) * 1000, Mediana(cpuEscritor) / Mediana(cpuFwrites));
    // Growth is in KB, hence the 1024: 400,000 KB over 800,000 records would be 512 bytes each.
    std::printf("memória por registro em espera: %.0f bytes (meta < 2048)\n", (cheio - antes) * 1024.0 / registros);
    std::printf("pico de memória do processo: %ld KB\n", PicoKb());
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    // Runs before the benchmarks, because memory they had released could be reused by the fill and
    // hide its growth.
    Resumo();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
