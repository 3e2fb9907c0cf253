#include "core/zvlog.h"

#include "core/funcoesdata.h"
#include "core/funcoestexto.h"
#include "core/mensagens.h"
#include "core/segredos.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/ganchosbanco.h"
#include "database/zvdb.h"

#include <QtCore/QRegularExpression>

#include <utility>

namespace zv {

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString Oculto = QStringLiteral("***");

// The values of an insert's VALUES list from `inicio` (just after its "("): the span of each
// value, up to the closing ")".
QList<QPair<qsizetype, qsizetype>> ValoresInsert(const QString &t, qsizetype inicio) {
    QList<QPair<qsizetype, qsizetype>> valores;
    qsizetype i = inicio, comeco = inicio;
    int nivel = 0;
    QChar aspa;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (!aspa.isNull()) {
            if (c == QLatin1Char('\\')) ++i;
            else if (c == aspa) aspa = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) aspa = c;
        else if (c == QLatin1Char('(')) ++nivel;
        else if (c == QLatin1Char(')') && nivel > 0) --nivel;
        else if (c == QLatin1Char(')') || (c == QLatin1Char(',') && nivel == 0)) {
            valores.append({comeco, i});
            comeco = i + 1;
            if (c == QLatin1Char(')')) break;
        }
    }
    return valores;
}

QString OcultarInsert(QString t) {
    static const QRegularExpression insert(
        QStringLiteral("insert\\s+into\\s+\\S+\\s*\\(([^)]*)\\)\\s*values\\s*\\("),
        QRegularExpression::CaseInsensitiveOption);
    qsizetype desde = 0;
    for (;;) {
        const QRegularExpressionMatch m = insert.match(t, desde);
        if (!m.hasMatch()) break;
        const QStringList colunas = m.captured(1).split(QLatin1Char(','));
        const auto valores = ValoresInsert(t, m.capturedEnd(0));
        desde = m.capturedEnd(0);
        // Right to left, so that the spans before stay valid.
        for (qsizetype k = qMin(colunas.size(), valores.size()) - 1; k >= 0; --k) {
            if (!ColunaSecreta(colunas[k])) continue;
            t.replace(valores[k].first, valores[k].second - valores[k].first, QLatin1Char('\'') + Oculto + '\'');
        }
    }
    return t;
}

// Set while a row is being written: the log never writes about its own failures.
bool gravando = false;

// Lines whose month table was missing while a unit of work was open: (statement, table).
QList<std::pair<QString, QString>> linhasAdiadas;

}  // namespace

QString OcultarSegredosLog(const QString &texto) {
    QString t = OcultarInsert(texto);
    // name = value, the value quoted or bare; right to left so the spans before stay valid.
    static const QRegularExpression atribuicao(
        QStringLiteral("([`\\w]+)(\\s*=\\s*)('(?:[^'\\\\]|\\\\.|'')*'|\"(?:[^\"\\\\]|\\\\.)*\"|[^\\s,)]+)"));
    QList<QRegularExpressionMatch> achados;
    for (auto it = atribuicao.globalMatch(t); it.hasNext();) achados.append(it.next());
    for (qsizetype k = achados.size() - 1; k >= 0; --k)
        if (ColunaSecreta(achados[k].captured(1)))
            t.replace(achados[k].capturedStart(3), achados[k].capturedLength(3), QLatin1Char('\'') + Oculto + '\'');
    static const QRegularExpression campo(
        QStringLiteral("^Campo \\[([^\\]]*)\\] \\(.*\\) ==>[ \\t]*\\(.*\\)(?=\\r?$)"),
        QRegularExpression::MultilineOption);
    achados.clear();
    for (auto it = campo.globalMatch(t); it.hasNext();) achados.append(it.next());
    for (qsizetype k = achados.size() - 1; k >= 0; --k)
        if (ColunaSecreta(achados[k].captured(1)))
            t.replace(achados[k].capturedStart(0), achados[k].capturedLength(0),
                      QStringLiteral("Campo [") + achados[k].captured(1) + "] (" + Oculto + ") ==>  (" + Oculto + ")");
    return t;
}

void GravarLog(const QString &operacaoDada, const QString &detalheDado, const QString &usuario) {
    if (!LogDesligado.isEmpty() || !ZvDb) return;
    const QString operacao = Aparar(operacaoDada.left(30));
    LeDataServidor(&ZvDb->Rede);
    const QString detalhe = detalheDado.trimmed();
    if (DataServidor.isValid())
        TabelaLogMes = QStringLiteral("lg") + FormatarZeros(2, ExtrairMes(DataServidor).toInt()) +
                       ExtrairAno(DataServidor);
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
    const QString tabela = QStringLiteral("lg") + DataServidorTexto.mid(3, 2) + DataServidorTexto.mid(6, 4);
    const QString sql =
        QStringLiteral("insert into ") + tabela + " (Sistema,Data,Usuario,Operacao,Detalhe,Empresa) " +
        " VALUES (" + ColocarAspas(FormatarPrimeiraMaiuscula(NomeModulo.text()).left(20)) + "," +
        FormatarDataHoraSql(DataHoraServidorTexto) + "," + ColocarAspas(usuarioLinha) + "," +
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
    LeDataServidor(&ZvDb->Rede);
    if (DataServidor.isValid())
        TabelaLogMes = QStringLiteral("lg") + FormatarZeros(2, ExtrairMes(DataServidor).toInt()) +
                       ExtrairAno(DataServidor);
    if (TabelaLogMes.isEmpty()) return;  // no server clock, no month to name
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
