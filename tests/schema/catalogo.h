#pragma once
// Fixture of the catalogue tests: the catalogue on a test database of its own, with the
// company, temporary and local kinds all reachable on the throw-away server.
#include "../database/ambiente.h"

#include "core/variaveis.h"
#include "core/tabelasmaquina.h"
#include "schema/genericodb.h"

#include <QtSql/QSqlRecord>

namespace zv::teste {

class CatalogoZv : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 3, 14), QTime(8, 0)));
        if (db->RedeTmp.NomeBanco.isEmpty()) {
            db->RedeTmp.Host = db->Tmp.Host;
            db->RedeTmp.Porta = db->Tmp.Porta;
            db->RedeTmp.HostLocal = db->Tmp.HostLocal;
            db->RedeTmp.NomeBanco = db->Tmp.NomeBanco;
            db->RedeTmp.Usuario = db->Tmp.Usuario;
            db->RedeTmp.Senha = db->Tmp.Senha;
        }
        CodigoMaquina = QStringLiteral("a0");
        DefinirTabelasMaquina();
        catalogo = std::make_unique<TGenericoDb>();
        GenericoDb = catalogo.get();
    }
    void TearDown() override {
        catalogo.reset();
        BancoZv::TearDown();
    }

    // The database a kind's tables live in, on the test server.
    QString BancoDoTipo(const QString &tipo) const {
        const QString t = tipo.toLower();
        return t == QLatin1String("tmp") || t == QLatin1String("redetmp") ? banco->nome() + "tmp" : banco->nome();
    }
    // Table name as created: lower case, with the machine code for per-machine tables.
    static QString NomeCriado(const DefinicaoTabela &d) {
        return (QString::fromUtf8(d.tabela) + (d.porMaquina ? CodigoMaquina : QString())).toLower();
    }
    int Colunas(const QString &tabela, const QString &tipo = QStringLiteral("rede")) {
        return Valor("select count(*) from information_schema.columns where table_schema='" + BancoDoTipo(tipo) +
                     "' and table_name='" + tabela.toLower() + "'")
            .toInt();
    }
    // Columns, indexes and rows of a table, to see that a second call changed nothing.
    QString Retrato(const QString &tabela, const QString &tipo = QStringLiteral("rede")) {
        const QString esquema = BancoDoTipo(tipo), t = tabela.toLower();
        return Todas("select column_name,column_type from information_schema.columns where table_schema='" +
                     esquema + "' and table_name='" + t + "' order by ordinal_position") +
               Todas("select index_name,column_name,seq_in_index from information_schema.statistics where "
                     "table_schema='" + esquema + "' and table_name='" + t + "' order by 1,3") +
               Todas("select count(*) from `" + esquema + "`.`" + t + "`");
    }

    std::unique_ptr<TGenericoDb> catalogo;
};

}  // namespace zv::teste
