// The tax-file writer on a large block 0: 20,000 participants (0150) and 50,000 items (0200).
// Prints lines per second, peak memory and memory per held record, beside the time one buffered
// fwrite of the same bytes takes. Target: 1,000,000 lines per second, under 2 KB per record.
#include "platform/fiscal/validadorsped.h"
#include "sped/writer/ZvSpedFiscal.h"
#include "medidas.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using namespace zv::sped;
using namespace zv::bench;

namespace {

// These two counts set the size of the generated block and also divide the memory growth in the
// summary, so a change here alters both.
constexpr int kParticipantes = 20000;
constexpr int kItens = 50000;

// Fills the writer with the file header and the two large record sets. The writer creates each
// record and hands back a pointer to fill in. GravarArquivo discards the records, so this has to
// run again before each generation.
void Preencher(TZvSPEDFiscal &sped) {
    TBloco_0 &b = *sped.Bloco_0();
    TRegistro0000 &r = *b.ObterRegistro0000();
    r.COD_VER = vl012;
    r.NOME = QStringLiteral("INDUSTRIA E COMERCIO DE EXEMPLO LTDA");
    r.CNPJ = QStringLiteral("11222333000181");
    r.UF = QStringLiteral("SP");
    r.IE = QStringLiteral("110042490114");
    r.COD_MUN = 3550308;
    b.ObterRegistro0001()->IND_MOV = imComDados;
    b.ObterRegistro0100()->NOME = QStringLiteral("ESCRITORIO CONTABIL");
    for (int i = 0; i < kParticipantes; ++i) {
        TRegistro0150 *p = b.CriarRegistro0150();
        p->COD_PART = QString::number(100000 + i);
        p->NOME = QStringLiteral("CLIENTE NUMERO %1 DA SILVA COMERCIO").arg(i);
        p->COD_PAIS = QStringLiteral("01058");
        // Odd numbers get a CPF and even ones a CNPJ, so half of the participants carry each kind
        // of document.
        if (i % 2) p->CPF = QStringLiteral("52998224725");
        else p->CNPJ = QStringLiteral("11222333000181");
        p->COD_MUN = 3550308;
        p->END = QStringLiteral("RUA DAS FLORES");
        p->NUM = QString::number(i % 3000);
        p->BAIRRO = QStringLiteral("CENTRO");
    }
    for (int i = 0; i < kItens; ++i) {
        TRegistro0200 *item = b.CriarRegistro0200();
        item->COD_ITEM = QString::number(700000 + i);
        item->DESCR_ITEM = QStringLiteral("PRODUTO DE TESTE %1 EMBALAGEM 500G").arg(i);
        // The sum stays at ten digits and fits an int, so each code has 13 digits: item 0 gives
        // 7891000000000 and item 49999 gives 7891000049999.
        item->COD_BARRA = QStringLiteral("789%1").arg(1000000000 + i);
        item->UNID_INV = QStringLiteral("UN");
        item->TIPO_ITEM = tiMercadoriaRevenda;
        item->COD_NCM = QStringLiteral("21069090");
        item->ALIQ_ICMS = 18.0;
        item->CEST = QStringLiteral("0100100");
    }
}

// Kept at namespace scope because every Ambiente registers its address, which must stay valid from
// one Ambiente to the next.
const zv::TZvValidadorSped g_validador;

// A writer set up for January 2018 with a temporary folder to write into. The folder is declared
// first, so it is destroyed last, after the writer that uses it.
struct Ambiente {
    QTemporaryDir pasta;
    TZvSPEDFiscal sped;
    Ambiente() {
        DefinirValidadorDocumentos(&g_validador);
        sped.SetPath(pasta.path());
        sped.SetArquivo(QStringLiteral("SpedFiscal.txt"));
        sped.SetDT_INI(zv::DiasDeData(QDate(2018, 1, 1)));
        sped.SetDT_FIN(zv::DiasDeData(QDate(2018, 1, 31)));
    }
    QString Arquivo() const { return pasta.path() + QStringLiteral("/SpedFiscal.txt"); }
};

// Times GravarArquivo alone: refilling the records and counting the lines happen while the clock
// is paused.
void BM_GravarArquivo(benchmark::State &state) {
    Ambiente a;
    int linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Preencher(a.sped);
        state.ResumeTiming();
        a.sped.GravarArquivo();
        state.PauseTiming();
        // Zero means not counted yet. Every pass writes the same records, so the first file's
        // count serves for all of them.
        if (!linhas) {
            QFile f(a.Arquivo());
            f.open(QIODevice::ReadOnly);
            linhas = ContarLinhas(f.readAll());
        }
        state.ResumeTiming();
    }
    // The line count is per iteration; the flag multiplies it by the iterations and divides by the
    // time. With 70,000 lines and 0.1 s a pass it shows 700,000 per second.
    state.counters["linhas/s"] = benchmark::Counter(double(linhas), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_GravarArquivo)->Unit(benchmark::kMillisecond);

// The baseline: the file is generated once outside the loop, then its bytes are written again from
// memory.
void BM_FwriteMesmosBytes(benchmark::State &state) {
    Ambiente a;
    Preencher(a.sped);
    a.sped.GravarArquivo();
    QFile f(a.Arquivo());
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    const QByteArray destino = QFile::encodeName(a.pasta.path() + QStringLiteral("/copia.txt"));
    for (auto _ : state) {
        // Opening with "wb" truncates the copy, so each pass writes the whole file. The close is
        // timed too, since it flushes what stdio still buffers.
        FILE *saida = std::fopen(destino.constData(), "wb");
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), saida);
        std::fclose(saida);
    }
    state.counters["linhas/s"] =
        benchmark::Counter(double(ContarLinhas(bytes)), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FwriteMesmosBytes)->Unit(benchmark::kMillisecond);

// One generation measured by hand, for the summary line.
void Resumo() {
    Ambiente a;
    // Read after the writer exists and before it is filled, so the difference to the next reading
    // is the growth caused by the records.
    const long antes = RssAtualKb();
    Preencher(a.sped);
    const long cheio = RssAtualKb();
    // Written block by block first, then GravarArquivo only discards the records.
    const auto inicio = std::chrono::steady_clock::now();
    const double cpuInicio = CpuSegundos();
    a.sped.IniciaGeracao();
    a.sped.EscreverBloco9();
    const double escrita = Segundos(inicio);
    a.sped.GravarArquivo();
    // Counted from the same start as the writing time, so it includes it; the summary subtracts
    // the two to get the discard time.
    const double tempo = Segundos(inicio);
    const double cpu = CpuSegundos() - cpuInicio;

    QFile f(a.Arquivo());
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    const int linhas = ContarLinhas(bytes);
    const QByteArray destino = QFile::encodeName(a.pasta.path() + QStringLiteral("/copia.txt"));
    const auto inicioFwrite = std::chrono::steady_clock::now();
    FILE *saida = std::fopen(destino.constData(), "wb");
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), saida);
    std::fclose(saida);
    const double tempoFwrite = Segundos(inicioFwrite);

    // Only participants and items are counted, 70,000 in all; the few header records are left out
    // of the average.
    const int registros = kParticipantes + kItens;
    std::printf("\nbloco 0 com %d participantes e %d itens: %d linhas, %lld bytes\n", kParticipantes, kItens, linhas,
                static_cast<long long>(bytes.size()));
    std::printf("escritor: %.1f ms (escrita %.1f ms, descarte dos registros %.1f ms; CPU %.1f ms), "
                "%.0f linhas/s (meta 1.000.000; %.0f pelo tempo de CPU)\n",
                tempo * 1000, escrita * 1000, (tempo - escrita) * 1000, cpu * 1000, linhas / tempo, linhas / cpu);
    std::printf("um fwrite dos mesmos bytes: %.1f ms (%.0f linhas/s)\n", tempoFwrite * 1000, linhas / tempoFwrite);
    // Resident sizes are in KB, hence the 1024: a growth of 70,000 KB over 70,000 records is 1024
    // bytes each.
    std::printf("memória por registro em espera: %.0f bytes (meta < 2048)\n", (cheio - antes) * 1024.0 / registros);
    // This is the peak of the whole process so far, so it also covers the file read back into
    // memory above.
    std::printf("pico de memória do processo: %ld KB\n", PicoKb());
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    // Runs before the benchmarks because memory they had freed could be reused by the fill and
    // hide its growth, and their own peak would count in the figure printed.
    Resumo();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
