#include "core/zvlog.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "base/segredos.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/ganchosbanco.h"
#include "database/zvdb.h"

#include <QtCore/QRegularExpression>

#include <optional>
#include <utility>

namespace zv {

namespace {


// Set while a row is being written: the log never writes about its own failures.
bool gravando = false;

// Lines whose month table was missing while a unit of work was open: (statement, table).
QList<std::pair<QString, QString>> linhasAdiadas;

QString TabelaDoMes(const QDateTime &quando) {
    return QStringLiteral("lg") + quando.toString(QStringLiteral("MMyyyy"));
}

// The time of a line: the server's clock read now or, when it cannot be read (the connection
// lost a moment, a server that does not answer), this station's own; never the last one read,
// which may be minutes old. The read is a timer's: a line is often written under a message the
// user is answering, which no wait window nor question may cover.
QDateTime HoraDaLinha(bool *doServidor = nullptr) {
    const QDateTime anterior = DataHoraServidor;
    DataHoraServidor = QDateTime();
    {
        ConsultaDeFundo fundo;
        LeDataServidor(&ZvDb->Rede);
    }
    if (doServidor) *doServidor = DataHoraServidor.isValid();
    if (DataHoraServidor.isValid()) return DataHoraServidor;
    DataHoraServidor = anterior;
    return QDateTime::currentDateTime();
}

}  // namespace

void GravarLog(const QString &operacaoDada, const QString &detalheDado, const QString &usuario) {
    if (!LogDesligado.isEmpty() || !ZvDb) return;
    const QString operacao = Aparar(operacaoDada.left(30));
    bool servidorResponde = true;
    const QDateTime quando = HoraDaLinha(&servidorResponde);
    const QString detalhe = detalheDado.trimmed();
    TabelaLogMes = TabelaDoMes(quando);
    if (detalhe.isEmpty()) return;

    const bool erro = operacao == QLatin1String("ERRO");
    const QString usuarioLinha =
        erro ? QStringLiteral("ERRO")
             : EscolherPrimeiroPreenchido(usuario, FormatarPrimeiraMaiuscula(ApelidoUsuario), QString(),
                                          QString());
    const QString operacaoLinha = erro ? QStringLiteral("ERRO") : FormatarPrimeiraMaiuscula(operacao).left(30);
    const QString textoDetalhe = QStringLiteral("[Versão:") + VersaoPrograma + "] [Micro:" +
                                 IdentificadorMaquina + "]" + CRLF +
                                 RemoverCaracteresSql(OcultarSegredosLog(detalhe));
    const QString tabela = TabelaLogMes;
    const QString sql =
        QStringLiteral("insert into ") + tabela + " (Sistema,Data,Usuario,Operacao,Detalhe,Empresa) " +
        " VALUES (" + ColocarAspas(FormatarPrimeiraMaiuscula(NomeModulo.text()).left(20)) + "," +
        FormatarDataHoraSql(quando.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))) + "," + ColocarAspas(usuarioLinha) + "," +
        ColocarAspas(operacaoLinha) + "," + ColocarAspas(textoDetalhe) + "," + ColocarAspas(EmpresaAtual) +
        ")";

    if (gravando) {
        // Written from inside a write (a message of the table creation): one plain try.
        ExecutaSql(sql, &ZvDb->Rede, false);
        return;
    }
    gravando = true;
    struct Fim {
        ~Fim() { gravando = false; }
    } fim;
    const bool emUnidade = EmTransacao(&ZvDb->Rede);
    // The server did not give its time: the line is tried once, quietly, as the timers' work is.
    std::optional<ConsultaDeFundo> fundo;
    if (!servidorResponde && !emUnidade) fundo.emplace();
    if (!emUnidade && !linhasAdiadas.isEmpty()) {
        // Lines kept while a unit was open, now that a table may be created.
        const auto adiadas = std::exchange(linhasAdiadas, {});
        for (const auto &[adiada, tabelaAdiada] : adiadas) {
            if (!ExecutaSql(adiada, &ZvDb->Rede, false) &&
                !ExisteArquivoMySql(ZvDb->Rede, QStringLiteral("select recno from ") + tabelaAdiada + " limit 0,1")) {
                CriaTabelaLog();
                ExecutaSql(adiada, &ZvDb->Rede, false);
            }
        }
    }
    if (ExecutaSql(sql, &ZvDb->Rede, !erro)) return;
    // The month turned since the table was made: create it and write once more. Inside an
    // open unit the creation would commit its writes half-way, so the line waits for it to end.
    if (!ExisteArquivoMySql(ZvDb->Rede, QStringLiteral("select recno from ") + tabela + " limit 0,1")) {
        if (emUnidade) {
            linhasAdiadas.append({sql, tabela});
            return;
        }
        CriaTabelaLog();
        ExecutaSql(sql, &ZvDb->Rede, !erro);
    }
}

void CriaTabelaLog() {
    if (!ZvDb) return;
    TabelaLogMes = TabelaDoMes(HoraDaLinha());
    DefineCampo(QStringLiteral("Recno"), QStringLiteral("int"), QString(), QStringLiteral("S"));
    DefineCampo(QStringLiteral("Sistema"), QStringLiteral("varchar"), QStringLiteral("20"));
    DefineCampo(QStringLiteral("Data"), QStringLiteral("DateTime"));
    DefineCampo(QStringLiteral("Usuario"), QStringLiteral("varchar"), QStringLiteral("40"));
    DefineCampo(QStringLiteral("Operacao"), QStringLiteral("varchar"), QStringLiteral("30"));
    DefineCampo(QStringLiteral("Detalhe"), QStringLiteral("blob"));
    DefineCampo(QStringLiteral("empresa"), QStringLiteral("varchar"), QStringLiteral("15"));
    CriaArquivoSql(NomeConexao, TabelaLogMes, &ZvDb->Rede);
    LeDataServidor(&ZvDb->Rede);
}

void InstalarLog() {
    Ganchos().gravarLog = [](const QString &o, const QString &d, const QString &u) { GravarLog(o, d, u); };
    Ganchos().criaTabelaLog = [] { CriaTabelaLog(); };
    DefinirGravadorLog([](const QString &o, const QString &d, const QString &u) { GravarLog(o, d, u); });
}

}  // namespace zv
