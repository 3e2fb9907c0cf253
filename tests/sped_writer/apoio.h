#pragma once
// Shared by the writer's tests: dates, reading the written file, the validator seam.
#include "platform/fiscal/validadorsped.h"
#include "sped/writer/ZvSpedFiscal.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace zv::sped::teste {

inline TDateTime Dia(int ano, int mes, int dia) { return DiasDeData(QDate(ano, mes, dia)); }

inline QByteArray LerBytes(const QString &nome) {
    QFile f(nome);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

// The file's lines without their CRLF; the file must end with CRLF.
inline QStringList LerLinhas(const QString &nome) {
    const QByteArray bytes = LerBytes(nome);
    QString texto = QString::fromLatin1(bytes);
    EXPECT_TRUE(texto.endsWith(QLatin1String("\r\n"))) << nome.toStdString();
    texto.chop(2);
    return texto.split(QLatin1String("\r\n"));
}

// The lines whose register is one of the codes.
inline QStringList Filtrar(const QStringList &linhas, const QString &registro) {
    QStringList r;
    for (const QString &l : linhas)
        if (l.startsWith(u'|' + registro + u'|')) r << l;
    return r;
}

// Fields after the register code: "|0200|A|B|" -> {"A", "B"}.
inline QStringList Campos(const QString &linha) {
    QStringList c = linha.split(u'|');
    return c.mid(2, c.size() - 3);
}

class ComValidador {
public:
    ComValidador() { DefinirValidadorDocumentos(&m_validador); }
    ~ComValidador() { DefinirValidadorDocumentos(nullptr); }

private:
    TZvValidadorSped m_validador;
};

template <class E, class F>
QString MensagemDe(F &&f) {
    try {
        f();
    } catch (const E &e) {
        return MensagemErro(e);
    }
    return QStringLiteral("<nada lançado>");
}

// A component writing <tmp>/SpedFiscal.txt for a period.
struct Gerador {
    QTemporaryDir pasta;
    TZvSPEDFiscal sped;
    QStringList erros;

    Gerador(TDateTime inicio, TDateTime fim) {
        sped.SetPath(pasta.path());
        sped.SetArquivo(QStringLiteral("SpedFiscal.txt"));
        sped.SetDT_INI(inicio);
        sped.SetDT_FIN(fim);
        sped.SetOnError([this](const QString &m) { erros << m; });
    }
    QString Arquivo() const { return pasta.path() + QStringLiteral("/SpedFiscal.txt"); }
    QStringList Gravar() {
        sped.GravarArquivo();
        return LerLinhas(Arquivo());
    }
};

// Expected lines written as literals.
inline QStringList Linhas(std::initializer_list<const char *> linhas) {
    QStringList r;
    for (const char *l : linhas) r << QString::fromUtf8(l);
    return r;
}

// The lines of one block, from X001 to X990.
inline QStringList LinhasDoBloco(const QStringList &linhas, QChar bloco) {
    const QString prefixo = QStringLiteral("|") + bloco;
    QStringList r;
    for (const QString &l : linhas)
        if (l.startsWith(prefixo)) r << l;
    return r;
}

// The block's 9900 entries as "9900=REG=N" words.
inline QString ContagensDoBloco(const QStringList &linhas, QChar bloco) {
    QStringList r;
    for (const QString &l : linhas.filter(QStringLiteral("|9900|") + bloco)) r << Campos(l).join(u'=');
    return r.join(u' ');
}

}  // namespace zv::sped::teste
