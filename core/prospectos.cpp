/*
 * Turns a prospect record into a row of cliente. ConverterClientePotencial reads the fields by
 * name, warns about each missing mandatory one, refuses duplicates and then inserts the client in
 * one statement. The prospect's dataset is only read, so marking or removing it after a true
 * result is up to the caller.
 */
#include "core/prospectos.h"

#include "core/direitos.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"

#include <QtSql/QSqlQuery>

namespace zv {

namespace {

// A field the dataset does not have reads as empty, so the mandatory checks treat it like one left
// blank.
QString ValorCampo(const sql::Dataset &ds, const QString &nome) {
    const sql::Field *f = ds.FindField(nome);
    return f ? f->AsString() : QString();
}

// Only the digits count: none, or only zeros, is no number.
bool TemNumero(const QString &texto) { return ConverterTextoInteiro(FiltrarDigitos(texto, 0)) != 0; }

// The user's name goes in front, which is why the texts passed here begin with a comma.
void Avisar(const QString &texto) {
    MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
}

QString Obrigatorio(const QString &campo) {
    return QStringLiteral(", ") + campo +
           " não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório !!!";
}

// coluna enters the SQL unquoted and must be a fixed column name from the code; only valor is
// quoted. A query that fails gives false, the same as no match.
bool ExisteCliente(const QString &coluna, const QString &valor) {
    QSqlQuery q;
    return AbreSql(q, &ZvDb->Rede,
                   QStringLiteral("select recno from cliente where ") + coluna + "=" + ColocarAspas(valor) +
                       " limit 0,1") &&
           q.next();
}

}  // namespace

// Returns true only after the client row has been inserted; each refusal has already shown its
// message by then, except a null ZvDb, which returns false silently.
bool ConverterClientePotencial(sql::Dataset &p) {
    if (!ZvDb) return false;
    const auto c = [&p](const char *nome) { return ValorCampo(p, QString::fromLatin1(nome)); };
    // Either document is enough: with a Cgc filled in, a blank Cpf is not reported even if
    // ClienteCpfObriga is on. With neither, both rules apply, each under its own option.
    const bool semDocumento = !TemNumero(c("Cpf")) && !TemNumero(c("Cgc"));

    // Every check runs, so the user sees all that is missing at once.
    struct Regra {
        bool falta;
        const char *opcao;  // nullptr: always mandatory
        QString aviso;
    };
    // The state and municipal registrations are demanded only when cgc has some content, so a
    // person without one is not asked for them.
    const Regra regras[] = {
        {semDocumento, "ClienteCpfObriga", Obrigatorio(QStringLiteral("CPF"))},
        {semDocumento, "ClienteCnpjObriga", Obrigatorio(QStringLiteral("CNPJ"))},
        {c("Empresa").isEmpty(), nullptr, QStringLiteral(", empresa não pode ficar em branco !!!")},
        {c("Endereco").isEmpty(), "ClienteEnderecoObriga", Obrigatorio(QStringLiteral("Endereço"))},
        {c("Bairro").isEmpty(), "ClienteBairroObriga", Obrigatorio(QStringLiteral("Bairro"))},
        {c("Vendedor").isEmpty(), "clientevendedorobriga", Obrigatorio(QStringLiteral("Vendedor"))},
        {c("Cidade").isEmpty(), "clientecidadeobriga", Obrigatorio(QStringLiteral("Cidade"))},
        {c("Estado").isEmpty(), "clienteestadoobriga", Obrigatorio(QStringLiteral("Estado"))},
        {c("InscricaoEstadual").isEmpty() && !c("cgc").isEmpty(), "clienteinscricaoestadualobriga",
         Obrigatorio(QStringLiteral("Inscrição Estadual"))},
        {c("InscricaoMunicipal").isEmpty() && !c("cgc").isEmpty(), "clienteinscricaomunicipalobriga",
         Obrigatorio(QStringLiteral("Inscrição Municipal"))},
        {c("Indicacao").isEmpty(), "clienteindicacaoobriga", Obrigatorio(QStringLiteral("Indicação"))},
        {c("Ciente").isEmpty(), "clienteorigemindicacaoobriga", Obrigatorio(QStringLiteral("Origem de Indicação"))},
        {c("Atividade").isEmpty(), "clienteatividadeobriga", Obrigatorio(QStringLiteral("Atividade"))},
    };
    bool recusado = false;
    for (const Regra &r : regras) {
        // The option is looked up only for a field that is missing, and a null option skips the
        // lookup, which makes Empresa mandatory in any configuration.
        if (!r.falta || (r.opcao && !VerificarConfigRede(QString::fromLatin1(r.opcao)))) continue;
        Avisar(r.aviso);
        recusado = true;
    }
    if (recusado) return false;

    const QString fantasia = c("Fantasia");
    const QString cpf = c("cpf"), cgc = c("cgc");
    // Returns false so that each check below can warn and leave in a single statement.
    const auto jaCadastrado = [](const QString &valor) {
        Avisar(QStringLiteral(", [") + valor + "] já cadastrado em cliente !!!");
        return false;
    };
    // The trade name must be new whatever the settings. The cpf and cgc are compared only when
    // they hold a real number, so blank or all-zero documents do not clash with each other, and
    // the two permission flags can switch these checks off.
    if (ExisteCliente(QStringLiteral("fantasia"), fantasia)) return jaCadastrado(fantasia);
    if (TemNumero(cpf) && !clientepermitecpfigual && ExisteCliente(QStringLiteral("cpf"), cpf))
        return jaCadastrado(cpf);
    if (TemNumero(cgc) && !clientepermitecnpjigual && ExisteCliente(QStringLiteral("cgc"), cgc))
        return jaCadastrado(cgc);

    // Must run before valores is built, as clientedesde is taken from DataServidorTexto.
    LeDataServidor(&ZvDb->Rede);
    // Quotes a field's text for the SQL. Dates do not go through it: they need FormatarDataSql or
    // FormatarDataHoraSql instead.
    const auto t = [&c](const char *nome) { return ColocarAspas(c(nome)); };
    // The new id is the largest + 1, read by the insert itself: no other station can take it
    // in between.
    const QString valores =
        t("Fantasia") + ",coalesce(max(id_cliente),0)+1," + t("Nome") + "," + t("Atividade") + "," + t("Extra1") + "," +
        t("Extra2") + "," + t("Ciente") + "," + t("Empresa") + "," + t("Apelido") + "," + t("TipoCli") + "," +
        t("PlanoSaude") + "," + t("Indicacao") + "," + t("Historico") + "," + t("Identidade") + "," + t("CPF") + "," +
        FormatarDataSql(DataServidorTexto) + "," + FormatarDataSql(c("Nascimento")) + "," + t("Aniversario") + "," +
        t("CGC") + "," + t("InscricaoEstadual") + "," + t("celular") + "," + t("facebook") + "," + t("twitter") + "," +
        t("whatsapp") + "," + t("Endereco") + "," + t("numero") + "," + t("Bairro") + "," + t("codigo") + "," +
        t("Cidade") + "," + t("UF") + "," + t("Estado") + "," + t("CEP") + "," + t("FoneResidencial") + "," +
        t("FoneComercial") + "," + t("FAX") + "," + t("Email") + "," + t("EmailConfirmadoquem") + "," +
        FormatarDataHoraSql(c("EmailConfirmadoquando")) + "," + t("Email1") + "," + t("Email1Confirmadoquem") + "," +
        FormatarDataHoraSql(c("Email1Confirmadoquando")) + "," + t("Vendedor") + "," +
        ColocarAspas(QStringLiteral("S")) + "," + t("InscricaoMunicipal");
    // The values match the columns by position alone, so a new column must go into both lists at
    // the same place. max without group by yields exactly one row even from an empty cliente,
    // where coalesce makes the first id 1; with a largest id of 41 the new client gets 42.
    const bool inseriu = ExecutaSql(
        QStringLiteral("insert into cliente (fantasia,id_cliente,nome,atividade,extra1,extra2,ciente,empresa,apelido,"
                       "tipocli,planosaude,Indicacao,historico,Identidade,cpf,clientedesde,nascimento,aniversario,cgc,"
                       "inscricaoestadual,celular,facebook,twitter,whatsapp,endereco,numero,bairro,codigo,cidade,uf,"
                       "estado,cep,foneresidencial,fonecomercial,fax,email,EmailConfirmadoquem,EmailConfirmadoquando,"
                       "email1,Email1Confirmadoquem,Email1Confirmadoquando,vendedor,ativo,inscricaomunicipal)   select ") +
            valores + " from cliente",
        &ZvDb->Rede, false);
    // A failed insert is reported and ends here, before the log, so the log holds no conversion
    // that did not happen.
    if (!inseriu) {
        Avisar(QStringLiteral(", não foi possível incluir [") + fantasia + "] em cliente, a conversão não foi feita !!!");
        return false;
    }
    GravarLog(QStringLiteral("Cenversão"),
              QStringLiteral("Conversão de Cliente Potencial [") + fantasia + "] em Cliente Definitivo.");
    return true;
}

}  // namespace zv
