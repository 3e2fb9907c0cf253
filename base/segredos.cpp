#include "base/segredos.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace zv {

namespace {
// Anywhere in the name.
const char *const Contidas[] = {"senha", "password", "passwd", "token", "csc", "segredo", "secret"};
// At the end of the name ("xpass", "ifood_pass", but not "valorrepasse").
const char *const Finais[] = {"pass", "pwd"};
// The whole name, or one part of it between "_" ("pin", "cartao_pin", but not "tppint").
const char *const Palavras[] = {"pin"};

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
    // A statement cut short (a print of its first characters): its last value is hidden too.
    if (i >= t.size() && comeco < t.size()) valores.append({comeco, t.size()});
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
}  // namespace

bool ColunaSecreta(const QString &coluna) {
    const QString nome = coluna.trimmed().remove(QLatin1Char('`')).toLower();
    if (nome.isEmpty()) return false;
    for (const char *c : Contidas)
        if (nome.contains(QLatin1String(c))) return true;
    for (const char *f : Finais)
        if (nome.endsWith(QLatin1String(f))) return true;
    const QStringList partes = nome.split(QLatin1Char('_'));
    for (const char *p : Palavras)
        if (partes.contains(QLatin1String(p))) return true;
    return false;
}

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

}  // namespace zv
