/*
 * Holds the database rules of the prospects without touching the form: building the listing's
 * filter, checking a prospect before it is saved, guarding deletion, carrying a rename to other
 * tables, generating activities, copying to stand-by and importing text lines. The form passes
 * plain values or a function that reads a field, so typed and imported prospects go through the
 * same ChecarProspect. Filters are returned as a complete where clause that
 * GerarAtividadesProspect can append to its own select. Most work goes through the connection
 * given by Rede(), and the server's date is used when it is valid, with the station's clock as the
 * substitute.
 */
#include "crm/ProspectRegras.h"

#include "core/atendimento.h"
#include "core/direitos.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/numeracao.h"
#include "core/rede.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/travabanco.h"
#include "database/zvdb.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace zv {

namespace {


// Returns the first column of the first row as text. A missing connection, a failed query, no row
// and an empty value all give an empty string, so a caller cannot tell them apart.
QString Primeiro(const QString &sql, ConexaoBanco *conexao = Rede()) {
    QSqlQuery q;
    if (!conexao || !AbreSql(q, conexao, sql) || !q.next()) return {};
    return q.value(0).toString();
}

// Lets the rules run on databases that lack some of the tables. The name is escaped because "show
// tables like" takes a pattern, in which an underscore would match any character.
bool TabelaExiste(const QString &tabela) {
    QSqlQuery q;
    return Rede() && AbreSql(q, Rede(), QStringLiteral("show tables like ") + ColocarAspas(EscaparLike(tabela))) && q.next();
}

// A date and time typed as "dd/mm/yyyy hh:mm" whose day is a number other than 0.
bool DiaPreenchido(const QString &texto) { return texto.left(2).trimmed().toInt() != 0; }

}  // namespace

// ================================================================ filter

QStringList TermosAniversario(const QString &inicio, const QString &fim) {
    // A space means that the typed date was left incomplete, and "dd/mm" needs five characters. In
    // either case there are no terms, and the caller adds no birthday condition.
    if (inicio.contains(QLatin1Char(' ')) || fim.contains(QLatin1Char(' ')) || inicio.size() < 5 || fim.size() < 5)
        return {};
    bool ok[4];
    const int diaInicio = inicio.left(2).toInt(&ok[0]), mesInicio = inicio.mid(3, 2).toInt(&ok[1]);
    const int diaFim = fim.left(2).toInt(&ok[2]), mesFim = fim.mid(3, 2).toInt(&ok[3]);
    for (bool b : ok)
        if (!b) return {};
    // Birthdays are compared as "dd/mm" text, which does not sort by date, so the range is spelled
    // out day by day. From 28/02 to 02/03 February gives 28 to 31 and March 1 to 2, six terms in
    // all. Days that do not exist simply match nothing. The limit of 12 stops the loop when the
    // end month is too high.
    QStringList termos;
    for (int mes = mesInicio; mes <= mesFim && mes <= 12; ++mes) {
        const int de = mes == mesInicio ? diaInicio : 1, ate = mes == mesFim ? diaFim : 31;
        for (int dia = de; dia <= ate; ++dia)
            termos << QStringLiteral("Aniversario=") +
                          ColocarAspas(QStringLiteral("%1/%2").arg(dia, 2, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')));
    }
    return termos;
}

// Exact match on the salesperson's name, with the leading " where " that MontarFiltroProspect also
// uses, so either text can follow the table name.
QString FiltroVendedorRestrito(const QString &nomeUsuario) {
    return QStringLiteral(" where Vendedor=") + ColocarAspas(nomeUsuario);
}

// Builds the SQL condition and the description the user reads side by side, in the order of the
// calls below. Criteria left blank add nothing, and with no criteria at all the text is empty and
// selects every prospect.
FiltroProspect MontarFiltroProspect(const CriteriosProspect &c) {
    QStringList condicoes;
    QString descricao;
    // Both halves are added together here, so that what the listing says matches what was
    // filtered.
    auto juntar = [&](const QString &condicao, const QString &texto) {
        condicoes << condicao;
        descricao += texto;
    };
    // Typed text is a prefix, never a pattern.
    auto prefixo = [&](const QString &coluna, const QString &valor, const QString &rotulo) {
        // Only the test ignores blanks; the value itself is used as typed. "Ana" as trade name
        // gives Fantasia like 'Ana%' and the description "(Nome=Ana)".
        if (valor.trimmed().isEmpty()) return;
        juntar(coluna + " like " + ColocarAspas(EscaparLike(valor) + "%"), "(" + rotulo + "=" + valor + ")");
    };
    prefixo(QStringLiteral("Fantasia"), c.fantasia, QStringLiteral("Nome"));
    prefixo(QStringLiteral("TipoCli"), c.tipocli, QStringLiteral("Tipo Cliente"));
    prefixo(QStringLiteral("nome"), c.nome, QStringLiteral("Raz Soc"));
    prefixo(QStringLiteral("ciente"), c.midia, QStringLiteral("Mídia"));
    prefixo(QStringLiteral("contato"), c.contato, QStringLiteral("Contato"));
    prefixo(QStringLiteral("Indicacao"), c.indicador, QStringLiteral("Tipo Indicação"));
    // Observations are searched anywhere in the text, unlike the prefix fields, because the wanted
    // word is rarely at the beginning.
    if (!c.observacao.trimmed().isEmpty())
        juntar(QStringLiteral("historico like ") + ColocarAspas("%" + EscaparLike(c.observacao) + "%"), "(Obs=" + c.observacao + ")");
    prefixo(QStringLiteral("Cpf"), c.cpf, QStringLiteral("CPF"));
    prefixo(QStringLiteral("Empresa"), c.empresa, QStringLiteral("Empresa"));
    prefixo(QStringLiteral("PlanoSaude"), c.planosaude, QStringLiteral("Convênio"));
    prefixo(QStringLiteral("Email"), c.email, QStringLiteral("Email"));
    prefixo(QStringLiteral("CGC"), c.cgc, QStringLiteral("CGC"));
    prefixo(QStringLiteral("Bairro"), c.bairro, QStringLiteral("Bairro"));
    // With vendedorExato set, a prefix would also bring in other salespeople whose names begin the
    // same way, so equality is used.
    if (c.vendedorExato && !c.vendedor.trimmed().isEmpty())
        juntar(QStringLiteral("Vendedor=") + ColocarAspas(c.vendedor), "(Vendedor=" + c.vendedor + ")");
    else
        prefixo(QStringLiteral("Vendedor"), c.vendedor, QStringLiteral("Vendedor"));
    prefixo(QStringLiteral("Atividade"), c.atividade, QStringLiteral("Atividade"));
    prefixo(QStringLiteral("Cidade"), c.cidade, QStringLiteral("Cidade"));
    // The date counts only when its day is filled in, so an untouched input mask does not become a
    // condition.
    if (DiaPreenchido(c.inclusaoInicio))
        juntar(QStringLiteral("Inclusao>=") + FormatarDataHoraSql(c.inclusaoInicio), "(Inclusão>=" + c.inclusaoInicio + ")");
    if (DiaPreenchido(c.inclusaoFim))
        juntar(QStringLiteral("Inclusao<=") + FormatarDataHoraSql(c.inclusaoFim), "(Inclusão<=" + c.inclusaoFim + ")");
    if (!c.uf.trimmed().isEmpty()) juntar(QStringLiteral("UF=") + ColocarAspas(c.uf), "(UF=" + c.uf + ")");
    // There is no column for the kind of person: a prospect with an empty or null CGC counts as an
    // individual and one with a CGC as a company. Any other choice filters nothing.
    if (c.pessoa == QStringLiteral("Física"))
        juntar(QStringLiteral("(CGC='' or cgc is null)"), QStringLiteral("(Pessoa Física)"));
    else if (c.pessoa == QLatin1String("Juridica"))
        juntar(QStringLiteral("CGC<>''"), QStringLiteral("(Pessoa Jurídica)"));
    QString texto = condicoes.join(QStringLiteral(" and "));
    // The birthday terms are joined by "or" inside parentheses. Without these, the "or" would
    // escape from the other conditions joined by "and" and bring back rows that fail them.
    const QStringList termos = TermosAniversario(c.aniversarioInicio, c.aniversarioFim);
    if (!termos.isEmpty()) texto += (texto.isEmpty() ? QStringLiteral("(") : QStringLiteral(" and(")) +
                                    termos.join(QStringLiteral(" or ")) + ")";
    FiltroProspect f;
    if (!texto.isEmpty()) f.texto = QStringLiteral(" where ") + texto;
    f.descricao = descricao;
    return f;
}

// ================================================================ save checks

QString OutroProspectCom(const QString &coluna, const QString &valor, const QString &recno) {
    // The column name is pasted into the statement, where it cannot be quoted as a value, so a
    // name that is not valid SQL ends the search with an empty result. The recno leaves out the
    // row being edited; for a new prospect it is empty and every row is compared.
    if (!NomeSqlValido(coluna)) return {};
    QString sql = QStringLiteral("select fantasia from clipot where ") + coluna + "=" + ColocarAspas(valor);
    if (!recno.isEmpty()) sql += QStringLiteral(" and recno<>") + ColocarAspas(recno);
    return Primeiro(sql + " limit 0,1");
}

// Checks the prospect and returns the first refusal, with the field to blame, or nothing when it
// may be saved. Values are read through v, which lets the form and the text import share the
// rules. The order of the checks decides which message the user sees first.
std::optional<RecusaProspect> ChecarProspect(const std::function<QString(const QString &)> &v, const QString &recno) {
    const QString nick = ApelidoUsuario;
    // A text that begins with a comma is a continuation of the user's nickname, which is put in
    // front of it. Other texts stay as they are.
    auto recusa = [&nick](const char *campo, const QString &texto) {
        return RecusaProspect{QLatin1String(campo), texto.startsWith(QLatin1Char(',')) ? nick + texto : texto};
    };
    const QString sufixo = QStringLiteral("você pode definir na configuração se este campo deve ser obrigatório.");
    const QString cgc = v(QStringLiteral("CGC"));
    // In the checks below the option is mostly tested after the field, so the configuration is
    // consulted only when the field is actually blank.
    auto opcao = [](const char *nome) { return VerificarConfigRede(QLatin1String(nome)); };
    if (v(QStringLiteral("PlanoSaude")).isEmpty() && opcao("clipotconvenioobriga"))
        return recusa("PlanoSaude", QStringLiteral(", o Plano de Saúde deve ser Preenchido. Verifique !!!"));
    const QString empresa = v(QStringLiteral("Empresa"));
    if (empresa.isEmpty()) return recusa("Empresa", QStringLiteral("Empresa não pode ficar em branco !!!"));
    // The company must be in the temporary table of those available to this user, which is read
    // through the "tmp" connection. The table's name is pasted into the select, so an invalid name
    // is treated as a company not found.
    if (!NomeSqlValido(TabelaTempEmpresaV) ||
        Primeiro(QStringLiteral("select descricao from ") + TabelaTempEmpresaV + " where descricao=" + ColocarAspas(empresa),
                 ConexaoPorTipo(QStringLiteral("tmp")))
            .isEmpty())
        return recusa("Empresa",
                      QStringLiteral("Nome da empresa não cadastrado na tabela de empresas disponível para este usuário !!!"));
    for (const char *campo : {"Nome", "Fantasia"})
        if (v(QLatin1String(campo)).contains(QLatin1Char('\''))) {
            // This call deals with the message itself. The refusal therefore carries no text and
            // is marked as mostrada, so that the caller does not show a second one.
            VerificarCaracteresProibidos(v(QLatin1String(campo)), QStringLiteral("'"));
            RecusaProspect r = recusa(campo, QString());
            r.mostrada = true;
            return r;
        }
    if (v(QStringLiteral("Nome")).isEmpty())
        return recusa("Nome", QStringLiteral(", Razão Social do Cliente não pode Ficar em Branco. Verifique."));
    // The comparison applies only to prospects with a CGC and only when the option is on. An
    // individual may have the same text in both names.
    if (!cgc.isEmpty() && opcao("clipotrazaosocialobriga") && v(QStringLiteral("Fantasia")) == v(QStringLiteral("Nome")))
        return recusa("Fantasia", QStringLiteral(", nome Fantasia não pode ser igual ao Razão Social, você pode definir na "
                                                 "configuração se este campo deve ser obrigatório !!!"));
    if (v(QStringLiteral("Cep")).isEmpty() && opcao("clipotcepobriga"))
        return recusa("Cep", QStringLiteral(", CEP não pode ficar em Branco !!!") + sufixo);
    if (v(QStringLiteral("InscricaoEstadual")).isEmpty() && !cgc.isEmpty() && opcao("clipotinscricaoestadualobriga"))
        return recusa("InscricaoEstadual", QStringLiteral(", Inscrição Estadual não pode ficar em Branco !!!") + sufixo);
    if (v(QStringLiteral("InscricaoMunicipal")).isEmpty() && !cgc.isEmpty() && opcao("clienteinscricaomunicipalobriga"))
        return recusa("InscricaoMunicipal", QStringLiteral(", Inscrição Municipal não pode ficar em Branco !!!") + sufixo);
    if (v(QStringLiteral("FoneComercial")).isEmpty() && !cgc.isEmpty() && opcao("clipottelefonecomercialobriga"))
        return recusa("FoneComercial", QStringLiteral(", Telefone Comercial não pode ficar em Branco."));
    // ValidaEmail receives the option that makes the address compulsory and gives its own message,
    // so this refusal is also marked as mostrada and has no text.
    if (!ValidaEmail(v(QStringLiteral("Email")), opcao("ClipotemailObriga"))) {
        RecusaProspect r = recusa("Email", QString());
        r.mostrada = true;
        return r;
    }
    const QString fantasia = v(QStringLiteral("Fantasia"));
    if (fantasia.isEmpty())
        return recusa("Fantasia", QStringLiteral(", Nome Fantasia  do Cliente não pode Ficar em branco. Verifique !!!"));
    // The trade name must be unique because the other tables refer to a prospect by this name and
    // not by its recno. The row being edited is left out by passing its recno.
    if (!OutroProspectCom(QStringLiteral("Fantasia"), fantasia, recno).isEmpty())
        return recusa("Fantasia", QStringLiteral(", Existe cliente com esse nome Fantasia, impossível duplicar !!!"));
    // Fields that differ only in name, option and label. To make another field optionally
    // compulsory, add a line here; the order is the order in which they are checked.
    const struct {
        const char *campo, *opcao, *rotulo;
    } obrigatorios[] = {{"Endereco", "clipotoenderecobriga", "Endereço"},   {"Bairro", "clipotbairroobriga", "Bairro"},
                        {"Pais", "clipotpaisobriga", "País"},               {"Vendedor", "clipotvendedorobriga", "Vendedor"},
                        {"Cidade", "clipotcidadeobriga", "Cidade"},         {"Estado", "clipotestadoobriga", "Estado"},
                        {"Codigo", "clipotcodigoobriga", "Código"},         {"Indicacao", "clipotindicacaoobriga", "Indicação"},
                        {"Atividade", "clipotatividadeobriga", "Atividade"}};
    for (const auto &o : obrigatorios)
        if (v(QLatin1String(o.campo)).isEmpty() && opcao(o.opcao))
            return recusa(o.campo, QStringLiteral(", ") + QString::fromUtf8(o.rotulo) +
                                       " não pode ficar em Branco, você pode definir na configuração se este campo deve "
                                       "ser Obrigatório !!!");
    // The origin depends on the same option as Indicacao in the table above, so turning that
    // option on requires both fields.
    if (v(QStringLiteral("Ciente")).isEmpty() && opcao("clipotindicacaoobriga"))
        return recusa("Ciente", QStringLiteral(", Origem de Indicação não pode ficar em Branco, você pode definir na "
                                               "configuração se este campo deve ser Obrigatório !!!"));
    const QString cpf = v(QStringLiteral("CPF"));
    // The number is validated only if it contains a digit. A blank field, or a mask with nothing
    // but punctuation, is accepted as not filled in. The same holds for the CNPJ below.
    if (!FiltrarDigitos(cpf, 0).isEmpty() && !ValidarCpf(cpf))
        return recusa("CPF", QStringLiteral(", Dígito Verificador do CPF Incorreto. Verifique !!!"));
    if (!FiltrarDigitos(cgc, 0).isEmpty() && !ValidarCnpj(cgc))
        return recusa("CGC", nick + QStringLiteral("Dígito Verificador do CNPJ Incorreto. Verifique !!!"));
    return std::nullopt;
}

// ================================================================ delete and rename

QString MotivoNaoExcluirProspect(const QString &fantasia) {
    // When a customer with the same trade name exists, the sales and orders belong to that
    // customer, so the prospect may go. An empty result means that deletion is allowed.
    if (!Primeiro(QStringLiteral("select recno from cliente where Fantasia=") + ColocarAspas(fantasia) + " limit 0,1").isEmpty())
        return {};
    for (const char *tabela : {"venda", "os"}) {
        // A table that this database does not have cannot hold any movement, so it is skipped
        // instead of causing a failed query.
        if (!TabelaExiste(QLatin1String(tabela))) continue;
        QSqlQuery q;
        if (AbreSql(q, Rede(), QStringLiteral("select numero from ") + QLatin1String(tabela) + " where Cliente=" +
                                   ColocarAspas(fantasia) + " limit 0,1") &&
            q.next())
            return QStringLiteral("Impossível Excluir. Registro Usado em Movimentação de Estoque [") + q.value(0).toString() + " !!!";
    }
    return {};
}

bool ExcluirProspect(const QString &recno, const QString &fantasia) {
    // Another station may start a sale for the prospect between the guard and the delete: the
    // guard is repeated in the statement itself.
    QString sql = QStringLiteral("delete from clipot where recno=") + ColocarAspas(recno);
    // One exists test for each table present. If neither is there, the delete depends on the recno
    // alone.
    QStringList usos;
    for (const char *tabela : {"venda", "os"})
        if (TabelaExiste(QLatin1String(tabela)))
            usos << QStringLiteral("exists (select 1 from ") + QLatin1String(tabela) + " where " + QLatin1String(tabela) +
                        ".Cliente=" + ColocarAspas(fantasia) + ")";
    // Same rule as MotivoNaoExcluirProspect, written in SQL: the row goes when a customer has the
    // trade name, or when no sale and no service order uses it.
    if (!usos.isEmpty())
        sql += QStringLiteral(" and (exists (select 1 from cliente where cliente.Fantasia=") + ColocarAspas(fantasia) + ") or not (" +
               usos.join(QStringLiteral(" or ")) + "))";
    if (!ExecutaSql(sql, Rede(), false, true)) return false;
    // A delete that the guard stopped is still a successful statement that removed no row, so the
    // row is looked for again. If it is still there, the prospect was not deleted.
    return Primeiro(QStringLiteral("select recno from clipot where recno=") + ColocarAspas(recno)).isEmpty();
}

// Other tables hold the trade name itself, so a rename has to be repeated in them. Only agenda
// entries without an end date and service orders of type 3 follow; finished entries keep the old
// name.
bool RenomearProspect(const QString &antigo, const QString &novo) {
    bool ok = true;
    if (TabelaExiste(QStringLiteral("agenda")))
        ok = ExecutaSql(QStringLiteral("update agenda set Fantasia=") + ColocarAspas(novo) + " where Fantasia=" + ColocarAspas(antigo) +
                            " and datafim is null",
                        Rede(), false, true) &&
             ok;
    // The statement stands before "&& ok", so it runs even if the agenda update failed, and the
    // result is true only when both went well.
    if (TabelaExiste(QStringLiteral("os")))
        ok = ExecutaSql(QStringLiteral("update os set Cliente=") + ColocarAspas(novo) + " where Cliente=" + ColocarAspas(antigo) + " and tipo=" +
                            ColocarAspas(QStringLiteral("3")),
                        Rede(), false, true) &&
             ok;
    return ok;
}

// ================================================================ operations

QString PrazoProspeccao(const QDate &servidor, const QString &prazo) {
    bool ok = false;
    // Blank, non-numeric, zero and negative values fall back to 3 days. Starting on the 10th, "5"
    // gives the 15th and "0" gives the 13th, both at 17:00:00. These are calendar days, weekends
    // included.
    const int dias = prazo.trimmed().toInt(&ok);
    return servidor.addDays(ok && dias > 0 ? dias : 3).toString(QStringLiteral("dd/MM/yyyy")) + " 17:00:00";
}

std::optional<LinhaProspect> DividirLinhaProspect(const QString &linha) {
    // Only the first semicolon separates, so any later one stays in the phone: "Padaria
    // Sol;3333-1000;x" gives "Padaria Sol" and "3333-1000;x". The parts are cut at 60 and 40
    // characters. A line without a semicolon has no result.
    const qsizetype i = linha.indexOf(QLatin1Char(';'));
    if (i < 0) return std::nullopt;
    return LinhaProspect{linha.left(i).left(60), linha.mid(i + 1).left(40)};
}

// Opens one activity of the given type for each prospect selected by filtro and returns how many
// were opened. The filter is appended as it is, so it must be empty or a complete where clause.
int GerarAtividadesProspect(const QString &nomeAtividade, const QString &filtro,
                            const std::function<void(const QString &)> &processando) {
    QSqlQuery tipo;
    QString prazo, texto;
    // If the type is not found, both texts stay empty: the deadline becomes the default of 3 days
    // and the activity has no text.
    if (AbreSql(tipo, Rede(), QStringLiteral("select Prazo,EnviarTexto from icatividade where NomeAtividade=") +
                                  ColocarAspas(nomeAtividade)) &&
        tipo.next()) {
        prazo = tipo.value(0).toString();
        texto = tipo.value(1).toString();
    }
    // Worked out once, so that all the activities of one run share the same deadline.
    const QString prazoTexto = PrazoProspeccao(DataServidor.isValid() ? DataServidor : QDate::currentDate(), prazo);
    // Two stations generating at once would both find no activity for the same prospect.
    TravaBanco trava(QStringLiteral("zvprospeccao"));
    // Without the lock nothing is generated. It is taken before the prospects are read, and the
    // object stays alive until the method returns, which covers both the search for an existing
    // activity and its creation.
    if (!trava.ObtidaOuAvisa(QStringLiteral("geração de atendimentos de prospecção"))) return 0;
    QSqlQuery prospects;
    if (!AbreSql(prospects, Rede(), QStringLiteral("select fantasia,fonecomercial from clipot ") + filtro)) return 0;
    int gerados = 0;
    while (prospects.next()) {
        const QString fantasia = prospects.value(0).toString();
        if (processando) processando(fantasia);
        QSqlQuery existe;
        // An activity of this name for this prospect is enough to skip it, whatever its state, so
        // a second run fills only the gaps. A failed search is also skipped, because it could not
        // rule out a duplicate.
        if (!AbreSql(existe, Rede(), QStringLiteral("select recno from atendcli where ResumoProblema=") + ColocarAspas(nomeAtividade) +
                                         " and Cliente=" + ColocarAspas(fantasia) + " limit 0,1") ||
            existe.next())
            continue;
        const QString numero = GerarNumeroDocumento(EmpresaAtual, QStringLiteral("AT"), QStringLiteral("concluid"), QString());
        // An activity cannot be opened without its number, so this prospect is passed over and a
        // later run can pick it up.
        if (numero.isEmpty()) continue;
        AbrirAtendimento(numero, nomeAtividade, QStringLiteral("NORMAL"), QStringLiteral("ZELVAR"),
                         QStringLiteral("9.99.999"), fantasia, QStringLiteral("O MESMO"), texto, QString(), prazoTexto,
                         QString(), QString(), QString(), QString());
        ++gerados;
    }
    return gerados;
}

// Copies one prospect to clistdby and returns true only when the insert succeeded. The original is
// not touched: StandByClick deletes it after this result.
bool GravarStandBy(const QString &recno) {
    if (!Rede()) return false;
    QSqlQuery origem;
    if (!AbreSql(origem, Rede(), QStringLiteral("select * from clipot where recno=") + ColocarAspas(recno)) || !origem.next())
        return false;
    auto c = [&origem](const char *nome) { return origem.value(QLatin1String(nome)); };
    // These columns have the same name in both tables and are copied unchanged. Inclusao and
    // FoneComercial are not here because their values are made below.
    static const char *const Copiadas[] = {"Fantasia", "Nome", "Empresa", "Apelido", "TipoCli", "Identidade", "CPF",
                                           "Nascimento", "Aniversario", "CGC", "InscricaoEstadual", "Endereco", "Bairro",
                                           "Cidade", "UF", "Estado", "CEP", "FoneResidencial", "FAX", "Email",
                                           "Vendedor", "InscricaoMunicipal"};
    // Columns, markers and bound values must keep one common order: the two made values first,
    // then the list above. That gives 24 of each, and a new column added to the list enters all
    // three by itself.
    QStringList colunas{QStringLiteral("Inclusao"), QStringLiteral("FoneComercial")};
    QStringList marcas{QStringLiteral("?"), QStringLiteral("?")};
    for (const char *col : Copiadas) {
        colunas << QLatin1String(col);
        marcas << QStringLiteral("?");
    }
    QSqlQuery q(Rede()->BancoSql());
    q.prepare(QStringLiteral("insert into clistdby (") + colunas.join(QLatin1Char(',')) + ") values (" +
              marcas.join(QLatin1Char(',')) + ")");
    // The stand-by record is dated with the moment of the copy and not with the prospect's own
    // inclusion date.
    q.addBindValue(DataHoraServidor.isValid() ? DataHoraServidor : QDateTime::currentDateTime());
    // Both phones go into one column, separated by a slash. The slash is written even when one of
    // them is blank, so a prospect with only a business phone ends in "/".
    q.addBindValue(c("FoneComercial").toString() + "/" + c("Celular").toString());
    for (const char *col : Copiadas) q.addBindValue(c(col));
    if (q.exec()) return true;
    MostrarMensagem(ApelidoUsuario + ", não foi possível gravar o cliente em Stand-By: " + q.lastError().text(),
                    QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
    return false;
}

// Inserts one prospect per line, each on its own. A refused line is noted with its number and the
// import goes on, and rows already inserted stay. Without a connection the result is empty.
ResultadoImportacaoProspect ImportarProspects(const QStringList &linhas, const QString &atividade,
                                              const QString &vendedor,
                                              const std::function<void(const QString &)> &processando) {
    ResultadoImportacaoProspect r;
    if (!Rede()) return r;
    int numero = 0;
    for (const QString &bruta : linhas) {
        // Counted before blank lines are skipped, so the number in a refusal is the line's real
        // position in the file.
        ++numero;
        QString linha = bruta;
        while (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
        if (linha.trimmed().isEmpty()) continue;
        const auto partes = DividirLinhaProspect(linha);
        if (!partes) {
            r.recusadas << QStringLiteral("linha %1: sem \";\"").arg(numero);
            continue;
        }
        // Trimmed after the cut by length, so blanks at the ends of a part count towards its 60 or
        // 40 characters.
        const QString fantasia = partes->fantasia.trimmed(), fone = partes->fone.trimmed();
        // A row of the import is a new prospect of the current company.
        const QHash<QString, QString> valores{{QStringLiteral("fantasia"), fantasia}, {QStringLiteral("nome"), fantasia},
                                              {QStringLiteral("fonecomercial"), fone},
                                              {QStringLiteral("atividade"), atividade},
                                              {QStringLiteral("vendedor"), vendedor},
                                              {QStringLiteral("empresa"), EmpresaAtual}};
        // ChecarProspect asks for names such as "CGC" or "Fantasia", and the table has them in
        // lower case, hence toLower. Fields that the file does not bring read as empty, so a line
        // is refused when the configuration requires one of them. The empty recno means a new row,
        // and a name repeated in the file is refused once its first line has been inserted.
        if (const auto recusa = ChecarProspect([&valores](const QString &c) { return valores.value(c.toLower()); }, {})) {
            // A refusal already shown by the check has no text, so the field's name is listed in
            // its place.
            r.recusadas << QStringLiteral("linha %1: ").arg(numero) +
                               (recusa->texto.isEmpty() ? recusa->campo : recusa->texto);
            continue;
        }
        QSqlQuery q(Rede()->BancoSql());
        q.prepare(QStringLiteral("insert into clipot (inclusao,id_cliente,fantasia,nome,fonecomercial,atividade,vendedor,"
                                 "empresa) values (?,?,?,?,?,?,?,?)"));
        q.addBindValue(DataHoraServidor.isValid() ? DataHoraServidor : QDateTime::currentDateTime());
        // The last id is read again for each row, so it takes into account the row inserted just
        // before.
        q.addBindValue(ObterUltimoId(QStringLiteral("clipot"), QStringLiteral("rede"), QStringLiteral("id_cliente")) + 1);
        // The trade name is bound twice, for fantasia and for nome, because the file has only one
        // name. The order follows the column list of the insert.
        for (const QString &valor : {fantasia, fantasia, fone, atividade, vendedor, EmpresaAtual}) q.addBindValue(valor);
        if (!q.exec()) {
            r.recusadas << QStringLiteral("linha %1: ").arg(numero) + q.lastError().text();
            continue;
        }
        ++r.importados;
        // Called only after a successful insert, with the running count and the name, for example
        // "3 - Padaria Sol".
        if (processando) processando(QString::number(r.importados) + " - " + fantasia);
    }
    return r;
}

}  // namespace zv
