#pragma once
// Shared by the block C tests: one generation of a month, its block C lines and 9900 entries.
#include "apoio.h"

#include <functional>

namespace zv::sped::teste {

struct ArquivoC {
    QStringList linhas;  // the whole file
    QStringList erros;   // what reached OnError
    QStringList BlocoC() const {
        QStringList r;
        for (const QString &l : linhas)
            if (l.startsWith(QLatin1String("|C"))) r << l;
        return r;
    }
    // "C100=2" for each 9900 entry of block C, in file order.
    QStringList Entradas() const {
        QStringList r;
        for (const QString &l : linhas.filter(QStringLiteral("|9900|C"))) r << Campos(l).join(u'=');
        return r;
    }
    QStringList Mensagens(const QString &trecho) const { return erros.filter(trecho); }
};

using Preenchimento = std::function<void(TZvSPEDFiscal &sped, TBloco_C &c)>;

// A month from its first day, block C with data, layout version and state of register 0000.
inline ArquivoC GerarC(const QDate &inicio, TZvVersaoLeiaute versao, const Preenchimento &preencher,
                       const QString &uf = QStringLiteral("SP"), TZvIndPerfil perfil = ipPerfilA) {
    Gerador g(DiasDeData(inicio), DiasDeData(inicio.addMonths(1).addDays(-1)));
    TRegistro0000 &r0000 = *g.sped.Bloco_0()->ObterRegistro0000();
    r0000.COD_VER = versao;
    r0000.UF = uf;
    r0000.IND_PERFIL = perfil;
    TBloco_C &c = *g.sped.Bloco_C();
    c.ObterRegistroC001()->IND_MOV = imComDados;
    preencher(g.sped, c);
    ArquivoC a;
    a.linhas = g.Gravar();
    a.erros = g.erros;
    return a;
}

inline Currency Rs(double valor) { return Currency::fromDouble(valor); }

}  // namespace zv::sped::teste
