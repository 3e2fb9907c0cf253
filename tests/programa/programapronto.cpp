#include "programapronto.h"

#include "empresacomdados.h"
#include "pastaprograma.h"

#include "app/InstalarPrograma.h"
#include "base/funcoestexto.h"
#include "database/arquivosbanco.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace zv::teste {

namespace {

const QString Pronto = QStringLiteral("programa pronto");

QString Valor(QSqlDatabase db, const QString &sql) {
    QSqlQuery q(db);
    return q.exec(sql) && q.next() ? q.value(0).toString() : QString();
}

// The whole of it: the mark is set only after the login came through.
bool Inteiro(QSqlDatabase db) {
    return Valor(db, "select schema_comment from information_schema.schemata where schema_name=" +
                         ColocarAspas(BancoPronto())) == Pronto;
}

// The program started for the first time in a start-up folder named after the prepared
// database, as the sweeps start it, and the first user logged in; the globals of a new station
// before and after, so the sweep's own start finds them as it would in a process of its own.
bool FazerPrograma(QString &erro) {
    QTemporaryDir raiz;
    const QString pasta = raiz.path() + "/" + BancoPronto();
    const QByteArray casa = qgetenv("ZELVAR_HOME");
    qputenv("ZELVAR_HOME", QFile::encodeName(pasta));
    QDir().mkpath(pasta + "/mysql");
    bool entrou = false;
    if (GravarArquivoTexto(pasta + "/zelvar.ini", {QStringLiteral("LOCAL IP")}) &&
        GravarZelsqlIni(qEnvironmentVariable("ZV_TEST_DB_PASSWORD"), qEnvironmentVariable("ZV_TEST_DB_USER")) &&
        GravarArquivoTexto(pasta + "/mysql/my.cnf", {"[mysqld]", "port=" + qEnvironmentVariable("ZV_TEST_DB_PORT")}) &&
        GravarArquivoTexto(pasta + "/mysqlon.ini", {QStringLiteral("mysql")})) {
        PastaZv::EstacaoNova();
        InstalarPrograma();
        try {
            ExecutarAteOLogin([&](TMenuPrincipal *menu) {
                entrou = EntrarComoPrimeiroUsuario(menu) && !menu->FrameSubMenu.isNull();
            });
        } catch (const ProgramaEncerrado &e) {
            erro = QStringLiteral("the first start ended (%1)").arg(e.codigo);
        }
        delete MenuPrincipal;
    } else {
        erro = QStringLiteral("could not write the start-up folder ") + pasta;
    }
    qputenv("ZELVAR_HOME", casa);
    PastaZv::EstacaoNova();
    if (!entrou && erro.isEmpty()) erro = QStringLiteral("the first user could not log in");
    return entrou;
}

}  // namespace

bool Executar(QSqlDatabase db, const QString &sql, QString &erro) {
    QSqlQuery q(db);
    if (q.exec(sql)) return true;
    erro = q.lastError().text() + " / " + sql;
    return false;
}

QString BancoPronto() {
    // A new build of the program may declare other tables: its databases are its own.
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    const QByteArray marca = QByteArray::number(programa.size()) + ' ' +
                             QByteArray::number(programa.lastModified().toMSecsSinceEpoch());
    return QStringLiteral("zvpronto_") +
           QString::fromLatin1(QCryptographicHash::hash(marca, QCryptographicHash::Sha1).toHex().left(10));
}

bool GarantirProgramaPronto(QString &erro) {
    const QString nome = BancoPronto();
    QSqlDatabase adm = AbrirConexaoTeste(QStringLiteral("zvteste_pronto"));
    struct Fechar {
        QSqlDatabase &db;
        ~Fechar() {
            QSqlQuery(db).exec(QStringLiteral("do release_lock('zv programa pronto')"));
            db.close();
        }
    } fechar{adm};
    // One maker per server: the others wait here until it is done.
    if (Valor(adm, QStringLiteral("select get_lock('zv programa pronto', 1200)")) != QLatin1String("1")) {
        erro = QStringLiteral("the lock of the prepared program was not given");
        return false;
    }
    if (Inteiro(adm)) return true;
    const QString banco = "`" + nome + "`", tmp = "`" + nome + "tmp`";
    if (!Executar(adm, "drop database if exists " + banco, erro) || !Executar(adm, "drop database if exists " + tmp, erro) ||
        !Executar(adm, "create database " + banco + " character set latin1", erro) ||
        !Executar(adm, "create database " + tmp + " character set latin1", erro))
        return false;
    if (!FazerPrograma(erro) || !PovoarEmpresa(adm, nome, erro)) {
        QSqlQuery(adm).exec("drop database if exists " + banco);
        QSqlQuery(adm).exec("drop database if exists " + tmp);
        return false;
    }
    return Executar(adm, "alter database " + banco + " comment " + ColocarAspas(Pronto), erro);
}

bool CopiarProgramaPronto(QSqlDatabase adm, const QString &banco, QString &erro) {
    // As the program's own connections make them: a wide table is a warning, not a refusal.
    if (!Executar(adm, QStringLiteral("set session innodb_strict_mode=0"), erro)) return false;
    for (const QString &sufixo : {QString(), QStringLiteral("tmp")}) {
        const QString de = BancoPronto() + sufixo, para = banco + sufixo;
        QSqlQuery tabelas(adm);
        if (!tabelas.exec("select table_name from information_schema.tables where table_type='BASE TABLE' and "
                          "table_schema=" + ColocarAspas(de))) {
            erro = tabelas.lastError().text();
            return false;
        }
        QStringList nomes;
        while (tabelas.next()) nomes << tabelas.value(0).toString();
        for (const QString &t : nomes) {
            const QString origem = "`" + de + "`.`" + t + "`", destino = "`" + para + "`.`" + t + "`";
            if (!Executar(adm, "create table " + destino + " like " + origem, erro) ||
                !Executar(adm, "insert into " + destino + " select * from " + origem, erro))
                return false;
        }
    }
    return true;
}

}  // namespace zv::teste
