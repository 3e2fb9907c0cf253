/*
 * Splits an SQL script into statements and runs them in order on one connection, with an optional
 * gauge. ComandosScript does the splitting as a small scanner that knows quotes and comments.
 * ExecutarScript takes the text from Variaveis->MemoX, which the caller must have filled
 * beforehand, opens the connection and repeats the whole list after an error, within a fixed
 * number of runs.
 */
#include "core/scriptsql.h"

#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/conexaobanco.h"
#include "database/zvdb.h"
#include "platform/ui/trabalho.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QProgressBar>

namespace zv {

// Reads one character at a time and keeps comments in the statement's text. "insert into t
// values('a;b'); ;select 1" gives two statements: the first ";" is inside quotes, and the blank
// piece between the other two is dropped.
QStringList ComandosScript(const QString &script) {
    QStringList comandos;
    QString atual;
    // Null means outside quotes. Otherwise it holds the sign that opened them, so a " inside '...'
    // closes nothing.
    QChar aspa;
    enum { Texto, Linha, Bloco } comentario = Texto;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        const QChar seguinte = i + 1 < script.size() ? script.at(i + 1) : QChar();
        if (comentario == Linha) {
            if (c == QLatin1Char('\n')) comentario = Texto;
            atual += c;
            continue;
        }
        if (comentario == Bloco) {
            if (c == QLatin1Char('*') && seguinte == QLatin1Char('/')) {
                comentario = Texto;
                atual += c;
                // Both signs of the end mark are taken together; left for the next round, the "/"
                // could open a new comment with a "*" after it.
                ++i;
                atual += seguinte;
                continue;
            }
            atual += c;
            continue;
        }
        if (!aspa.isNull()) {
            atual += c;
            // The escaped character is taken along unread, so the quote in 'it\'s' does not close
            // the text. A doubled quote needs no case of its own: it closes and opens again at
            // once.
            if (c == QLatin1Char('\\') && !seguinte.isNull()) {
                atual += seguinte;
                ++i;
            } else if (c == aspa) {
                aspa = QChar();
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            aspa = c;
        } else if (c == QLatin1Char('#') ||
                   (c == QLatin1Char('-') && seguinte == QLatin1Char('-'))) {
            comentario = Linha;
        } else if (c == QLatin1Char('/') && seguinte == QLatin1Char('*')) {
            comentario = Bloco;
        } else if (c == QLatin1Char(';')) {
            if (!atual.trimmed().isEmpty()) comandos << atual.trimmed();
            atual.clear();
            // Skips the append below, so the ";" is not part of the statement.
            continue;
        }
        atual += c;
    }
    // The last statement needs no ";" after it.
    if (!atual.trimmed().isEmpty()) comandos << atual.trimmed();
    return comandos;
}

bool ExecutarScript(ConexaoBanco &conexao, const QString & /*arquivoScript*/, QProgressBar *medidor,
                    const QString &tabela, const QString & /*naoUsado*/) {
    const QStringList linhas = Variaveis ? Variaveis->MemoX : QStringList();
    const QStringList comandos = ComandosScript(linhas.join(QLatin1Char('\n')));
    BarraProgressoScript = medidor;
    // The window that shows the gauge waits for the script: events run while it lasts.
    ui::TrabalhoEmCurso trabalho(medidor);
    if (medidor) {
        medidor->setMaximum(int(linhas.size()));
        medidor->setValue(0);
    }
    QCoreApplication::processEvents();
    // An empty text means connected; the second call is a second chance, made only when the first
    // one failed.
    if (!ConectaMySql(conexao, QStringLiteral("ExecutarScript = 1")).isEmpty() &&
        !ConectaMySql(conexao, QStringLiteral("ExecutarScript = 1")).isEmpty())
        return false;
    // The script runs again after an error only a bounded number of times: an error that does not
    // go away (a table that already exists) would otherwise repeat for ever.
    for (int execucao = 1;; ++execucao) {
        // Each run starts again at the first statement, so those that succeeded before the error
        // are executed once more.
        QString erro;
        QSqlQuery q(conexao.BancoSql());
        for (const QString &comando : comandos) {
            if (!q.exec(comando)) {
                erro = q.lastError().text();
                break;
            }
            // The maximum counts lines and the steps count statements: "a;b;c" on one line has a
            // maximum of 1, and the cap holds the gauge there.
            if (medidor) medidor->setValue(qMin(medidor->maximum(), medidor->value() + 1));
        }
        if (erro.isEmpty()) return true;
        MostrarMensagem(QStringLiteral(" criação de arquivo via script ") + erro, QStringLiteral("Atenção"),
                        QStringLiteral("OK"), Cor::Amarelo);
        if (execucao >= kExecucoesScript) return false;
        // Matches "already exists" in any letter case. That error is retried without a question
        // until the third run returns false above; other errors need a "SIM" for each further run.
        if (!erro.toLower().contains(QLatin1String("y exist"))) {
            QString resposta;
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", (ExecutarScript) não foi possível ") +
                                QStringLiteral("executar o script da tabela (") + tabela +
                                QStringLiteral(") com o retorno:") + QStringLiteral("\r\n") + erro +
                                QStringLiteral("\r\n") + QStringLiteral("Atenção !!! Devo continuar tentando ?"),
                            QStringLiteral("Importante !!!"), QStringLiteral("?"), 0, Cor::Vermelho, 5, 0, nullptr,
                            false, nullptr, nullptr, 0, QStringLiteral("SIM"), resposta);
            if (resposta != QLatin1String("SIM")) return false;
        }
        if (medidor) medidor->setValue(0);
    }
}

}  // namespace zv
