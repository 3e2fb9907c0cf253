#include "base/segredos.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>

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

// The spans of the quoted texts from `inicio` to the end of the statement (";" outside quotes).
QList<QPair<qsizetype, qsizetype>> TextosAteOFim(const QString &t, qsizetype inicio) {
    QList<QPair<qsizetype, qsizetype>> textos;
    for (qsizetype i = inicio; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char(';')) break;
        if (c != QLatin1Char('\'') && c != QLatin1Char('"')) continue;
        const qsizetype comeco = i;
        for (++i; i < t.size() && t[i] != c; ++i)
            if (t[i] == QLatin1Char('\\')) ++i;
        textos.append({comeco, qMin(i + 1, t.size())});
    }
    return textos;
}

// Inserts and replaces: with a column list, the secret columns' values in every row of the
// list (or, fed by a select, every text of the select); without one, every value, since any
// may be a secret.
QString OcultarInsert(QString t) {
    static const QRegularExpression insert(
        QStringLiteral("\\b(?:insert|replace)\\s+(?:(?:low_priority|delayed|high_priority|ignore)\\s+)*(?:into\\s+)?"
                       "[`\\w.]+\\s*(?:\\(([^)]*)\\))?\\s*(values?\\s*\\(|select\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    QList<QPair<qsizetype, qsizetype>> ocultar;
    for (auto it = insert.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool comLista = m.capturedStart(1) >= 0;
        const QStringList colunas = m.captured(1).split(QLatin1Char(','));
        bool algumaSecreta = !comLista;
        for (const QString &c : colunas) algumaSecreta = algumaSecreta || ColunaSecreta(c);
        if (m.captured(2).startsWith(QLatin1String("select"), Qt::CaseInsensitive)) {
            if (algumaSecreta) ocultar << TextosAteOFim(t, m.capturedEnd(0));
            continue;
        }
        // Row after row: "(...)", then "," and the next "(".
        qsizetype inicio = m.capturedEnd(0);
        for (;;) {
            const auto valores = ValoresInsert(t, inicio);
            for (qsizetype k = 0; k < valores.size(); ++k)
                if (!comLista || (k < colunas.size() && ColunaSecreta(colunas[k]))) ocultar << valores[k];
            if (valores.isEmpty()) break;
            qsizetype i = valores.last().second + 1;
            while (i < t.size() && t[i].isSpace()) ++i;
            if (i >= t.size() || t[i] != QLatin1Char(',')) break;
            for (++i; i < t.size() && t[i].isSpace();) ++i;
            if (i >= t.size() || t[i] != QLatin1Char('(')) break;
            inicio = i + 1;
        }
    }
    // Right to left, so that the spans before stay valid.
    std::sort(ocultar.begin(), ocultar.end());
    for (qsizetype k = ocultar.size() - 1; k >= 0; --k)
        t.replace(ocultar[k].first, ocultar[k].second - ocultar[k].first, QLatin1Char('\'') + Oculto + '\'');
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
        QStringLiteral("([`\\w]+)(\\s*(?:=|<>|!=|\\s(?:not\\s+)?like\\s)\\s*)('(?:[^'\\\\]|\\\\.|'')*'|\"(?:[^\"\\\\]|\\\\.)*\"|[^\\s,)]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // name in (...): the whole list.
    static const QRegularExpression lista(QStringLiteral("([`\\w]+)\\s+(?:not\\s+)?in\\s*(\\([^)]*\\))"),
                                          QRegularExpression::CaseInsensitiveOption);
    {
        QList<QRegularExpressionMatch> listas;
        for (auto it = lista.globalMatch(t); it.hasNext();) listas.append(it.next());
        for (qsizetype k = listas.size() - 1; k >= 0; --k)
            if (ColunaSecreta(listas[k].captured(1)))
                t.replace(listas[k].capturedStart(2), listas[k].capturedLength(2), QStringLiteral("('") + Oculto + "')");
    }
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
