#pragma once
// Time, memory and output-file helpers shared by the benchmark programs.
#include <QtCore/QByteArray>
#include <QtCore/QUuid>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

namespace zv::bench {

inline double Segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

inline double CpuSegundos() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline long RssAtualKb() {
    std::ifstream statm("/proc/self/statm");
    long total = 0, residente = 0;
    statm >> total >> residente;
    return residente * (sysconf(_SC_PAGESIZE) / 1024);
}

// The peak resident size counted from now on (Linux: 5 into clear_refs resets it).
inline void ZerarPico() {
    std::ofstream limpar("/proc/self/clear_refs");
    limpar << "5";
}

// The peak resident size since ZerarPico (VmHWM), in kB.
inline long PicoDesdeZeroKb() {
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha))
        if (linha.rfind("VmHWM:", 0) == 0) return std::stol(linha.substr(6));
    return 0;
}

inline long PicoKb() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// Connects to the throw-away test server as its administrator and picks a new database name.
// False: the program should end with `codigo` (0 without a server, after saying so; 1 when
// the server would not take the connection).
inline bool ConectarServidorBench(const char *programa, QSqlDatabase &adm, QString &nome, int &codigo) {
    codigo = 0;
    if (qEnvironmentVariableIsEmpty("ZV_TEST_DB_PORT")) {
        std::printf("%s: no test server (tools/test-db start)\n", programa);
        return false;
    }
    nome = "zvbench_" + QUuid::createUuid().toString(QUuid::Id128).left(10);
    adm = QSqlDatabase::addDatabase("QMYSQL", "bench_adm");
    adm.setHostName(qEnvironmentVariable("ZV_TEST_DB_HOST", "127.0.0.1"));
    adm.setPort(qEnvironmentVariable("ZV_TEST_DB_PORT").toInt());
    adm.setUserName(qEnvironmentVariable("ZV_TEST_DB_USER"));
    adm.setPassword(qEnvironmentVariable("ZV_TEST_DB_PASSWORD"));
    if (adm.open()) return true;
    std::fprintf(stderr, "%s: %s\n", programa, qPrintable(adm.lastError().text()));
    codigo = 1;
    return false;
}

inline int ContarLinhas(const QByteArray &bytes) { return int(bytes.count('\n')); }

}  // namespace zv::bench
