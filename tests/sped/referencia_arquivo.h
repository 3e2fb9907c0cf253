#pragma once
// Byte-for-byte check of a written tax file against the reference kept beside the tests
// (tests/sped/referencias/<suite>.<test>[.<n>].txt, n counting the files one test writes).
// The references hold what the generation wrote when they were taken; a change that means to
// alter the file regenerates them on purpose: run the tests with ZV_GRAVAR_REFERENCIAS=1 and
// read the diff before committing it.
// Every file checked here is also read back and its sums re-added (somas_arquivo.h).
#include <gtest/gtest.h>

#include "somas_arquivo.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

namespace zv::teste {

QString PastaReferencias();  // tests/sped/referencias of this checkout

inline void ConferirReferencia(const QString &arquivo) {
    static std::string testeAtual;
    static int vezes = 0;
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return;
    const std::string nomeTeste = std::string(info->test_suite_name()) + "." + info->name();
    vezes = nomeTeste == testeAtual ? vezes + 1 : 1;
    testeAtual = nomeTeste;
    const QString nome = QString::fromStdString(nomeTeste).replace(QLatin1Char('/'), QLatin1Char('_')) +
                         (vezes > 1 ? QStringLiteral(".%1").arg(vezes) : QString()) + QStringLiteral(".txt");
    const QString referencia = PastaReferencias() + QLatin1Char('/') + nome;

    QFile escrito(arquivo);
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    const QByteArray bytes = escrito.readAll();
    if (const QString somas = ConferirSomasDoArquivo(bytes); !somas.isEmpty())
        ADD_FAILURE() << arquivo.toStdString() << " does not add up: " << somas.toStdString();
    if (qEnvironmentVariableIntValue("ZV_GRAVAR_REFERENCIAS") == 1) {
        QDir().mkpath(PastaReferencias());
        QFile f(referencia);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size())
            << referencia.toStdString();
        return;
    }
    QFile f(referencia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly))
        << "no reference " << referencia.toStdString() << " (ZV_GRAVAR_REFERENCIAS=1 writes it)";
    const QByteArray esperado = f.readAll();
    if (bytes == esperado) return;
    const QList<QByteArray> a = bytes.split('\n'), b = esperado.split('\n');
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        if (a.value(i) != b.value(i)) {
            ADD_FAILURE() << nome.toStdString() << " differs at line " << i + 1 << ":\n  written:  "
                          << a.value(i).trimmed().toStdString() << "\n  expected: " << b.value(i).trimmed().toStdString();
            return;
        }
    }
    ADD_FAILURE() << nome.toStdString() << " differs";
}

}  // namespace zv::teste
