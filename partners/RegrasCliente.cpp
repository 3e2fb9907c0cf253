/*
 * Normalises and checks what is typed for a customer and looks up related rows in the database.
 * The look-ups put values through ColocarAspas into a statement and mostly read the answer through
 * PrimeiroValor, which gives an empty string both when the statement fails and when no row
 * matches. ProcurarCep is the one look-up that also writes. ServicosCadastroCliente hands out one
 * shared set of callbacks.
 */
#include "partners/RegrasCliente.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/direitos.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtSql/QSqlQuery>

namespace zv {

namespace {
QString Primeiro(const QString &sql) { return PrimeiroValor(sql); }
}  // namespace

ConexaoBanco *RedeCliente() { return ZvDb ? &ZvDb->Rede : nullptr; }

QString PrimeiroValor(const QString &sql) {
    QSqlQuery q;
    if (!AbreSql(q, RedeCliente(), sql) || !q.next()) return QString();
    return TextoValorSql(q.value(0)).trimmed();
}

QString OndeSeCadastramAtividades(const QString &onde) {
    // The count is compared as text: a failed query gives an empty string, not "0", so no hint is
    // added when the state is unknown.
    if (PrimeiroValor(QStringLiteral("select count(*) from atividad")) != QLatin1String("0")) return QString();
    QString texto = QStringLiteral(" A tabela de atividades está vazia: as atividades são cadastradas clicando em "
                                   "\"Atividade\", ") + onde + QLatin1Char('.');
    if (!VerificarDireito(QStringLiteral("clienteveratividadetipocli"), false) ||
        !VerificarDireito(QStringLiteral("clienteincluiratividadetipocli"), false))
        texto += QStringLiteral(" Peça a quem tem direito à tabela de atividades.");
    return texto;
}

const QString ModuloClinica = QStringLiteral("Zelvar Clínica");
const QString ModuloDental = QStringLiteral("Zelvar Dental");

QString TextoUsuario(const QString &texto) {
    if (texto.startsWith(QLatin1Char(',')) || texto.startsWith(QLatin1Char(' '))) return ApelidoUsuario + texto;
    return texto;
}

QString TirarCaracterSql(const QString &texto) {
    QString r = texto;
    for (QChar c : {u'\'', u'%', u';', u'"', u'\\', u'`'}) r.remove(c);
    return r;
}

QString NormalizarCodigoCliente(const QString &texto) {
    if (texto.isEmpty()) return {};
    QString resto = texto;
    // Slashes are dropped only for this test, so "12/34" counts as digits and ends as
    // "0000001234".
    for (QChar c : {u'/', u'\\'}) resto.remove(c);
    bool soDigitos = true;
    for (QChar c : resto)
        if (!c.isDigit() && !c.isSpace()) soDigitos = false;
    // One letter or a mark such as a dash makes the whole text a free code: "ab/12" becomes
    // "AB/12", keeping its slash.
    if (!soDigitos) {
        QString r = texto.toUpper();
        r.remove(QLatin1Char('\''));
        return TirarCaracterSql(r.trimmed());
    }
    const QString digitos = FiltrarDigitos(texto, 0);
    // Text of only blanks or slashes gets here and gives no code.
    if (digitos.isEmpty()) return {};
    // Ten is a minimum width: a longer number is not cut.
    return QStringLiteral("%1").arg(ConverterTextoInteiro(digitos), 10, 10, QLatin1Char('0'));
}

bool DiaVencimentoValido(const QString &texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return true;
    bool ok = false;
    const int dia = t.toInt(&ok);
    return ok && dia >= 1 && dia <= 31;
}

bool TipoPrecoValido(const QString &texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() || (t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('4'));
}

bool DocumentoPreenchido(const QString &texto) {
    // Zeros alone, as in "000.000.000-00", count as not filled in.
    const QString d = FiltrarDigitos(texto, 0);
    for (QChar c : d)
        if (c != QLatin1Char('0')) return true;
    return false;
}

QString OutroClienteCom(const QString &coluna, const QString &valor, const QString &recno) {
    // The column name enters the statement unquoted, so it must pass NomeSqlValido; a refused name
    // gives the same empty answer as no match.
    if (!NomeSqlValido(coluna)) return {};
    QString sql = QStringLiteral("select fantasia from cliente where ") + coluna + "=" + ColocarAspas(valor);
    if (!recno.trimmed().isEmpty()) sql += QStringLiteral(" and recno<>") + ColocarAspas(recno.trimmed());
    return Primeiro(sql + QStringLiteral(" limit 0,1"));
}

QString OutroClienteComDocumento(const QString &coluna, const QString &numero, const QString &recno) {
    const QString digitos = FiltrarDigitos(numero, 0);
    // Without digits the comparison would be with an empty string and match customers whose
    // document is blank.
    if (!NomeSqlValido(coluna) || digitos.isEmpty()) return {};
    QString sql = QStringLiteral("select fantasia from cliente where regexp_replace(") + coluna + ",'[^0-9]','')=" +
                  ColocarAspas(digitos);
    if (!recno.trimmed().isEmpty()) sql += QStringLiteral(" and recno<>") + ColocarAspas(recno.trimmed());
    return Primeiro(sql + QStringLiteral(" limit 0,1"));
}

EnderecoCep ProcurarCep(const QString &cep) {
    EnderecoCep r;
    QSqlQuery q;
    if (!AbreSql(q, Rede(),
                 QStringLiteral("select bairro,tipologradouro,logradouro,uf,cidade from cep where cep=") + ColocarAspas(cep) +
                     " limit 0,1") ||
        !q.next())
        return r;
    // Reaching this line means a row was read; an earlier return leaves achou false and the fields
    // blank.
    r.achou = true;
    r.bairro = TextoValorSql(q.value(0)).trimmed();
    r.tipologradouro = TextoValorSql(q.value(1)).trimmed();
    r.logradouro = TextoValorSql(q.value(2)).trimmed();
    r.uf = TextoValorSql(q.value(3)).trimmed();
    r.cidade = TextoValorSql(q.value(4)).trimmed();
    // One statement each, so two stations filling the same code add the name once at most.
    if (!r.bairro.isEmpty())
        ExecutaSql(QStringLiteral("insert into bairro (bairro) select ") + ColocarAspas(r.bairro) +
                       " from dual where not exists (select 1 from bairro where bairro=" + ColocarAspas(r.bairro) + ")",
                   Rede());
    // The street type, not the street name, goes into the table logradouro. A failed insert does
    // not hold back the address.
    if (!r.tipologradouro.isEmpty())
        ExecutaSql(QStringLiteral("insert into logradouro (logradouro) select ") + ColocarAspas(r.tipologradouro) +
                       " from dual where not exists (select 1 from logradouro where logradouro=" +
                       ColocarAspas(r.tipologradouro) + ")",
                   Rede());
    return r;
}

QString EstadoDaEmpresa() {
    // The company row gives the abbreviation, which is the codigo of estado; either step without a
    // result gives an empty name.
    const QString sigla = Primeiro(QStringLiteral("select siglaestado from empresa where descricao=") + ColocarAspas(EmpresaAtual));
    if (sigla.isEmpty()) return {};
    return Primeiro(QStringLiteral("select descricao from estado where codigo=") + ColocarAspas(sigla));
}

ServicosCliente &ServicosCadastroCliente() {
    // Built on first use and kept from then on. The callbacks start empty, and calling an empty
    // std::function throws, so test one before the call.
    static ServicosCliente servicos;
    return servicos;
}

void TelaNaoDisponivel(const QString &tela) {
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", a tela ") + tela + " ainda não faz parte desta versão do sistema !!!",
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
}

}  // namespace zv
