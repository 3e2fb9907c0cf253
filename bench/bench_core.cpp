// Hot paths of the shared routines: SQL literals and number parsing run for every statement.
#include "base/funcoestexto.h"

#include <benchmark/benchmark.h>

static void BM_ConverterMaiusculas(benchmark::State &state) {
    const QString texto = QString::fromUtf8("Avenida São João, 1234 - Conceição d'Oeste");
    for (auto _ : state) benchmark::DoNotOptimize(zv::ConverterMaiusculas(texto));
}
BENCHMARK(BM_ConverterMaiusculas);

static void BM_ConverterTextoReal(benchmark::State &state) {
    const QString texto = QStringLiteral("1.234.567,89");
    for (auto _ : state) benchmark::DoNotOptimize(zv::ConverterTextoReal(texto));
}
BENCHMARK(BM_ConverterTextoReal);

BENCHMARK_MAIN();
