/*
 * Turns the criteria typed for a customer search into one SQL condition and a readable summary.
 * MontarFiltroCliente makes a piece of SQL from each text criterion in use through Peca, joins the
 * pieces with "and", adds the birthdays and the company restriction, and closes with
 * ClausulaClone. The summary grows alongside as "(label=value)" parts. No state is kept between
 * calls, and a birthday period in the wrong order returns early with an error text.
 */
#include "partners/FiltroCliente.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"

#include <QtCore/QDate>

namespace zv {

// Starts with " or ", so it has to follow a condition that is not empty. SQL binds "and" tighter
// than "or": "A and B or clone" reads as "(A and B) or clone".
const QString ClausulaClone = QStringLiteral(" or (fantasia='CLONE ALTERE AQUI O NOME FANTASIA')");

namespace {
enum class Modo { Comeca, Termina, Contem, Igual };

// The "%" is joined after EscaparLike has run, so it stays a wildcard. Igual leaves the switch and
// compares the value as it stands.
QString Peca(const QString &coluna, const QString &valor, Modo modo) {
    switch (modo) {
    case Modo::Comeca: return coluna + " like " + ColocarAspas(EscaparLike(valor) + "%");
    case Modo::Termina: return coluna + " like " + ColocarAspas("%" + EscaparLike(valor));
    case Modo::Contem: return coluna + " like " + ColocarAspas("%" + EscaparLike(valor) + "%");
    case Modo::Igual: break;
    }
    return coluna + "=" + ColocarAspas(valor);
}

// "dd/mm" with both parts typed; false when a blank is left.
bool DiaMes(const QString &texto, int &dia, int &mes) {
    // "05/" splits into two parts with the second empty and is refused. dia and mes mean something
    // only when the result is true.
    const QStringList p = texto.split(QLatin1Char('/'));
    if (p.size() != 2 || texto.contains(QLatin1Char(' ')) || p[0].isEmpty() || p[1].isEmpty()) return false;
    bool ok1 = false, ok2 = false;
    dia = p[0].toInt(&ok1);
    mes = p[1].toInt(&ok2);
    return ok1 && ok2;
}

// Gives 0 when the first two characters are no number, as in "  /  /    ", which the caller takes
// as no date typed.
int DiaDaData(const QString &texto) { return texto.trimmed().left(2).trimmed().toInt(); }
}  // namespace

FiltroCliente MontarFiltroCliente(const CriteriosCliente &c) {
    FiltroCliente f;
    // Both kinds checked restrict nothing, so the local copies are cleared and the flag tells the
    // caller.
    bool fisica = c.fisica, juridica = c.juridica;
    if (fisica && juridica) {
        fisica = juridica = false;
        f.fisicaJuridicaLimpas = true;
    }
    // Companies.
    QString empresas;
    // Companies "ABC Sul" and "XYZ Norte" are joined with "or" inside parentheses, because "and"
    // may precede them later; the summary gets "(Emp=ABCXYZ)".
    if (!c.empresas.isEmpty()) {
        QStringList partes, resumo;
        for (const QString &e : c.empresas) {
            partes << "Empresa=" + ColocarAspas(e);
            resumo << e.left(3);
        }
        empresas = "(" + partes.join(QStringLiteral(" or ")) + ")";
        f.descricao += "(Emp=" + resumo.join(QString()) + ")";
    } else if (c.empresasVisiveis != c.empresasGrupo) {
        // With none checked and the two counts different, a value that matches no customer stands
        // in; with equal counts companies stay unrestricted.
        empresas = QStringLiteral("Empresa='x1.#3bz'");  // no customer has it
    }
    QStringList pecas;
    auto criterio = [&](const QString &valor, const QString &coluna, Modo modo, const QString &rotulo) {
        if (valor.trimmed().isEmpty()) return;
        pecas << Peca(coluna, valor, modo);
        f.descricao += "(" + rotulo + "=" + valor + ")";
    };
    criterio(c.id, QStringLiteral("id_cliente"), Modo::Igual, QStringLiteral("Id"));
    criterio(c.fantasia, QStringLiteral("Fantasia"), Modo::Comeca, QStringLiteral("Nome"));
    criterio(c.nome, QStringLiteral("nome"), Modo::Comeca, QStringLiteral("Nome"));
    criterio(c.tipocli, QStringLiteral("TipoCli"), Modo::Comeca, QStringLiteral("Tipo Cliente"));
    criterio(c.ativo, QStringLiteral("ativo"), Modo::Igual, QStringLiteral("Ativo"));
    criterio(c.contato, QStringLiteral("apelido"), Modo::Comeca, QStringLiteral("Contato"));
    criterio(c.cpf, QStringLiteral("Cpf"), Modo::Comeca, QStringLiteral("CPF"));
    criterio(c.facebook, QStringLiteral("facebook"), Modo::Comeca, QStringLiteral("facebook"));
    criterio(c.whatsapp, QStringLiteral("whatsapp"), Modo::Comeca, QStringLiteral("whatsapp"));
    criterio(c.twitter, QStringLiteral("twitter"), Modo::Comeca, QStringLiteral("twitter"));
    criterio(c.planosaude, QStringLiteral("PlanoSaude"), Modo::Comeca, QStringLiteral("Plano"));
    criterio(c.zona, QStringLiteral("Zona"), Modo::Comeca, QStringLiteral("Zona"));
    // Matched by its end, so "45" finds "00045".
    criterio(c.codigo, QStringLiteral("Codigo"), Modo::Termina, QStringLiteral("Codigo"));
    criterio(c.extra1, QStringLiteral("Extra1"), Modo::Comeca, c.rotuloExtra1);
    criterio(c.extra2, QStringLiteral("Extra2"), Modo::Comeca, c.rotuloExtra2);
    // The parentheses keep the "or" of the two phone columns from splitting the "and" chain.
    if (!c.fone.trimmed().isEmpty()) {
        pecas << "(" + Peca(QStringLiteral("FoneComercial"), c.fone, Modo::Contem) + " or " +
                     Peca(QStringLiteral("FoneResidencial"), c.fone, Modo::Contem) + ")";
        f.descricao += "(FoneCom=" + c.fone + ")";
    }
    criterio(c.cgc, QStringLiteral("CGC"), Modo::Comeca, QStringLiteral("CGC"));
    criterio(c.bairro, QStringLiteral("Bairro"), Modo::Comeca, QStringLiteral("Bairro"));
    criterio(c.email, QStringLiteral("Email"), Modo::Comeca, QStringLiteral("Email"));
    criterio(c.vendedor, QStringLiteral("Vendedor"), Modo::Comeca, QStringLiteral("Vendedor"));
    criterio(c.indicacao, QStringLiteral("Indicacao"), Modo::Comeca, QStringLiteral("Indicador"));
    criterio(c.midia, QStringLiteral("ciente"), Modo::Comeca, QStringLiteral("Mídia Indica"));
    criterio(c.atividade, QStringLiteral("Atividade"), Modo::Comeca, QStringLiteral("Atividade"));
    criterio(c.cidade, QStringLiteral("Cidade"), Modo::Comeca, QStringLiteral("Cidade"));
    criterio(c.uf, QStringLiteral("UF"), Modo::Igual, QStringLiteral("UF"));
    if (fisica) {
        pecas << QStringLiteral("CGC=''");
        f.descricao += QStringLiteral("(Pessoa Física)");
    }
    if (juridica) {
        pecas << QStringLiteral("CGC<>''");
        f.descricao += QStringLiteral("(Pessoa Jurídica)");
    }
    if (DiaDaData(c.desdeInicio) > 0) {
        pecas << "ClienteDesde>=" + FormatarDataSql(c.desdeInicio);
        f.descricao += "(Desde>=" + c.desdeInicio + ")";
    }
    if (DiaDaData(c.desdeFim) > 0) {
        pecas << "ClienteDesde<=" + FormatarDataSql(c.desdeFim);
        f.descricao += "(Desde<=" + c.desdeFim + ")";
    }
    QString condicao = pecas.join(QStringLiteral(" and "));
    // Birthdays: every day from the start to the end, months in between whole.
    int d1 = 0, m1 = 0, d2 = 0, m2 = 0;
    if (DiaMes(c.aniversarioInicio, d1, m1) && DiaMes(c.aniversarioFim, d2, m2)) {
        // A period across the new year, such as 20/12 to 10/01, is refused here, while f.condicao
        // is still empty.
        if (m2 < m1 || (m2 == m1 && d2 < d1)) {
            f.erro = QStringLiteral(", o aniversário final é anterior ao inicial, verifique o período !!!");
            return f;
        }
        // From 30/01 to 02/02 the list is 30/01, 31/01, 01/02 and 02/02. The zero padding matters
        // because the column is compared as text.
        QStringList dias;
        for (int m = m1; m <= m2; ++m)
            for (int d = (m == m1 ? d1 : 1); d <= (m == m2 ? d2 : 31); ++d)
                dias << QStringLiteral("Aniversario='%1/%2'").arg(d, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
        condicao += (condicao.isEmpty() ? QStringLiteral("(") : QStringLiteral("and(")) + dias.join(QStringLiteral(" or ")) + ")";
    }
    // Without criteria or companies the condition stays empty and no clone clause is added.
    if (!condicao.isEmpty())
        f.condicao = condicao + (empresas.isEmpty() ? QString() : " and " + empresas) + ClausulaClone;
    else if (!empresas.isEmpty())
        f.condicao = empresas + ClausulaClone;
    return f;
}

}  // namespace zv
