#pragma once
// The shop the benchmarks that run the program's routines work in: its company, bank account
// and cash method, a title settled as the customer's account settles one, and the lines of a
// CNAB 400 return file of its bank.
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/gravacaoconjunta.h"
#include "finance/BaixaReceber.h"

#include <QtCore/QStringList>

#include <initializer_list>
#include <utility>

namespace zv::bench {

// The statements that make the shop: company, bank, the boleto account (its counter at
// `nossoNumero`), the cash method and the customer MARIA.
inline QStringList SementesLoja(const QString &empresa, const QString &conta, const QString &nossoNumero) {
    return {QStringLiteral("delete from contador"), QStringLiteral("insert into contador (recno) values (1)"),
            "insert into empresa (descricao) values (" + ColocarAspas(empresa) + ")",
            QStringLiteral("insert into banco (codigo,descricao) values ('237','BRADESCO')"),
            "insert into conta (clienteconta,nomebanco,agencia,numeroconta,nomecedente,cpfcnpj,codigocedente,carteira,"
            "empresa,layoutcnab,nossonumero,numeroLote,jurosmora,multa,convenio) values (" +
                ColocarAspas(conta) + ",'BRADESCO','1234-5','0012345-6','LOJA LTDA','11.222.333/0001-81','4567890','09'," +
                ColocarAspas(empresa) + ",'CNAB400'," + ColocarAspas(nossoNumero) + ",0,0,0,'')",
            QStringLiteral("delete from formapag"),
            QStringLiteral("insert into formapag (descricao,ativo) values ('DINHEIRO','S')"),
            QStringLiteral("insert into cliente (fantasia,nome,codigo,ativo,limitecredito) values "
                           "('MARIA','MARIA SILVA','1','S',5000)")};
}

// A receivable settled by hand in full, as the customer's account does it: the title is taken
// only while open and its cash entry lands with it, in the one unit `g`.
inline bool BaixarTitulo(GravacaoConjunta &g, const QString &recno, const QString &documento, const QString &valor,
                         const QString &cliente) {
    const QString aberto = QStringLiteral("tipo in ('2','8')");
    return g.Executar([&] {
        return g.GuardarLinha(QStringLiteral("recpag"), recno,
                              QStringLiteral("tipo,valorreal,datapagamento,formapagamento,operador")) &&
               g.Tomar("update recpag set tipo='4',valorreal=" + ConverterRealSql(ConverterTextoReal(valor)) +
                           ",datapagamento=" + FormatarDataSql(DataServidorTexto) +
                           ",formapagamento='DINHEIRO',operador=" + ColocarAspas(ApelidoUsuario) +
                           " where recno=" + ColocarAspas(recno) + " and " + aberto,
                       QStringLiteral("recpag"), recno, aberto) &&
               LancarRecebimento(documento, cliente + " (" + documento + ")", valor, QStringLiteral("DINHEIRO"), &g);
    });
}

// One 400-character line of a return file: the texts at their 1-based columns.
inline QString LinhaCnab400(std::initializer_list<std::pair<int, QString>> campos) {
    QString l(400, QLatin1Char(' '));
    for (const auto &[de, v] : campos) l.replace(de - 1, v.size(), v);
    return l;
}

// A settled title's detail line: nosso número, occurrence 06 (paid), value in cents.
inline QString LinhaLiquidacao(const QString &nossoNumero, qint64 centavos, const QString &data) {
    return LinhaCnab400({{1, QStringLiteral("1")}, {71, nossoNumero.rightJustified(11, QLatin1Char('0'))},
                         {109, QStringLiteral("06")}, {111, data}, {176, QStringLiteral("0000000000000")},
                         {254, QString::number(centavos).rightJustified(13, QLatin1Char('0'))},
                         {267, QStringLiteral("0000000000000")}, {296, data}});
}

}  // namespace zv::bench
