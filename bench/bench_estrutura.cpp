// The full structure pass (network "Básico", the date-gated update, the machine, local and
// work tables) on an empty database, then the same pass again on the database it made.
// Prints the seconds of each and the tables created. The second pass only compares and
// rebuilds the work tables, so it must cost well under the first. Runs against the
// throw-away server named by ZV_TEST_DB_* (tools/test-db start); without one it says so and ends.
#include "bench/instalacao.h"
#include "bench/medidas.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "core/estrutura.h"
#include "core/estruturamanutencao.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/ui/tela.h"
#include "schema/genericodb.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {

void Passe(zv::TZvDb &db) {
    zv::EstruturaTabelas(db.Rede.NomeBanco, QStringLiteral("Básico"), QStringLiteral("rede"), QString(), 330);
    zv::AtualizarEstrutura();
    zv::VerificaCfBlob();
    zv::EstruturaTabelas(QString(), QString(), QStringLiteral("maq"), QString(), 24);
    zv::EstruturaTabelasLocais(QString());
    zv::VerificaTabelasMaquina();
    zv::EstruturaTabelas(QString(), QString(), QStringLiteral("tmp"), QString(), 80);
}

int Tabelas(QSqlDatabase &adm, const QString &nome) {
    QSqlQuery q(adm);
    q.exec("select count(*) from information_schema.tables where table_schema in ('" + nome + "','" + nome + "tmp')");
    return q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QSqlDatabase adm;
    QString nome;
    if (int codigo = 0; !zv::bench::ConectarServidorBench("bench_estrutura", adm, nome, codigo)) return codigo;
    QSqlQuery(adm).exec("create database `" + nome + "` character set latin1");
    QSqlQuery(adm).exec("create database `" + nome + "tmp` character set latin1");

    QTemporaryDir raiz;
    const QString pasta = raiz.path() + "/" + nome;
    zv::bench::PrepararInstalacao(pasta);
    zv::MostrarProgressoEstrutura = "N";  // no window: the pass itself is measured
    zv::ui::DefinirEsperador([](int) {});   // nor its pauses
    zv::DefinirApresentadorMensagem([](const zv::PedidoMensagem &) { return QStringLiteral("NAO"); });
    {
        zv::TZvDb db;
        zv::bench::ApontarServidor(db);
        if (db.RedeTmp.NomeBanco.isEmpty()) {
            db.RedeTmp.Host = db.Tmp.Host;
            db.RedeTmp.Porta = db.Tmp.Porta;
            db.RedeTmp.HostLocal = db.Tmp.HostLocal;
            db.RedeTmp.NomeBanco = db.Tmp.NomeBanco;
            db.RedeTmp.Usuario = db.Tmp.Usuario;
            db.RedeTmp.Senha = db.Tmp.Senha;
        }
        zv::CodigoMaquina = "a0";
        zv::DefinirTabelasMaquina();
        zv::TGenericoDb catalogo;
        zv::GenericoDb = &catalogo;

        auto inicio = std::chrono::steady_clock::now();
        Passe(db);
        const double primeiro = zv::bench::Segundos(inicio);
        const int tabelas = Tabelas(adm, nome);
        inicio = std::chrono::steady_clock::now();
        Passe(db);
        const double segundo = zv::bench::Segundos(inicio);
        std::printf("first pass (empty database): %.2f s, %d tables\n", primeiro, tabelas);
        std::printf("second pass (up to date):    %.2f s, %d tables\n", segundo, Tabelas(adm, nome));
        std::printf("ratio %.2f  peak memory %ld kB\n", segundo / primeiro, zv::bench::PicoKb());
        zv::GenericoDb = nullptr;
    }
    QSqlQuery(adm).exec("drop database `" + nome + "`");
    QSqlQuery(adm).exec("drop database `" + nome + "tmp`");
    return 0;
}
