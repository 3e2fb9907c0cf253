// The save rules of the veterinary, clinic and dental lookups and of the point-of-sale tables
// (restaurant tables, kitchen notes, fuel pumps, sales envelopes).
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/buscaexata.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "tables/regrasgravar.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QTableView>

#include <array>

namespace zv {

// Checks and normalises rows before they are saved, with a rule function or a short lambda per
// table, which RegistrarRegrasClinicas files in the caller's hash. A rule works through its tests
// in order on the Checagem of the row, so the first refusal decides the message. RecusarSemApelido
// shows how one ends: select the column, show the text just as given, then Abortar. Most duplicate
// tests use SemDuplicado; restaurant tables use OutraLinha instead, because they compare the
// normalised key from ChaveMesa and not the text typed.
void Checagem::RecusarSemApelido(const QString &coluna, const QString &texto, const QString &tipo) {
    selecionar(coluna);
    MostrarMensagem(texto, QStringLiteral("Atenção"), tipo, Cor::Vermelho, m_grade);
    Abortar();
}

// Gives the one form in which a table is compared and stored. " blc " becomes "BLC"; "7" and "007"
// both become the number 7, formatted with width 3, so they meet in the same key. Text that is not
// a number converts to 0, which is why RegrasMesas replaces such text before it builds the key.
QString ChaveMesa(const QString &mesa) {
    if (mesa.trimmed().toUpper() == QLatin1String("BLC")) return QStringLiteral("BLC");
    return FormatarZeros(3, mesa.trimmed().toLongLong());
}

namespace {

const QString RespostaOk = QStringLiteral("OK");
const QString RespostaErro = QStringLiteral("ERRO");
// The accepted answers in one string, the leading blank included; Ocorre receives it whole.
const QString SimNao = QStringLiteral(" SN");

double Numero(const Checagem &c, const QString &coluna) {
    const sql::Field *f = c.Dataset().FindField(coluna);
    // A column the dataset lacks reads as 0, so RegrasBomba refuses the price instead of following
    // a null pointer.
    return f ? f->AsFloat() : 0.0;
}

// Rows of the table matching every column's value (bound), other than the row itself.
bool OutraLinha(Checagem &c, const QString &tabela, const QList<std::pair<QString, QString>> &valores) {
    // Table and column names are joined to the text, so they must come from constants in the code;
    // only the values are bound. For a saved row of mesas the result is "select count(*) from
    // mesas where mesa=? and empresa=? and recno<>?".
    QString sql = QStringLiteral("select count(*) from ") + tabela + QStringLiteral(" where ");
    for (const auto &v : valores) sql += v.first + QStringLiteral("=? and ");
    const QString recno = c.Texto(QStringLiteral("recno"));
    // Each column leaves a trailing " and ", so something has to close the condition. A row with
    // no recno yet has nothing to exclude and gets the neutral 1=1.
    sql += recno.isEmpty() ? QStringLiteral("1=1") : QStringLiteral("recno<>?");
    ConexaoBanco *con = ZvDb ? &ZvDb->Rede : nullptr;
    // Without a connection the query is built on an invalid database; exec then fails and the
    // answer is true, which the caller treats as a duplicate.
    QSqlQuery q(con && con->Conectar() ? con->BancoSql() : QSqlDatabase());
    q.prepare(sql);
    for (const auto &v : valores) q.addBindValue(v.second);
    // Bound after the column values, because its placeholder is the last one, and under the same
    // condition that put it there; otherwise the number of values would not match.
    if (!recno.isEmpty()) q.addBindValue(recno.toLongLong());
    // A count that could not be read lets nothing through.
    if (!q.exec() || !q.next()) return true;
    return q.value(0).toLongLong() > 0;
}

void RegrasPetMedicamento(Checagem &c) {
    c.NaoVazio(QStringLiteral("nomecomercial"), QStringLiteral(", nome comercial do medicamento não pode ficar em branco !!!"));
    c.NaoVazio(QStringLiteral("uso"), QStringLiteral(", uso do medicamento não pode ficar em branco !!!"));
}

void RegrasPetVacina(Checagem &c) {
    const QString t = QStringLiteral("tipo");
    c.NaoVazio(t, QStringLiteral(", defina o tipo da vacina !!!"));
    // The formatted text is written back first, so the comparison below reads that form and it is
    // also the one saved.
    c.Escrever(t, FormatarPrimeiraMaiuscula(c.Texto(t)));
    if (c.Texto(t) != QLatin1String("Adulto") && c.Texto(t) != QLatin1String("Filhote"))
        c.Recusar(t, QStringLiteral(", o tipo da vacina só pode ser (Filhote ou Adulto) !!!"));
    // The id is what is tested, but the refusal names codigo as the column.
    if (c.Vazio(QStringLiteral("id_estoque")))
        c.Recusar(QStringLiteral("codigo"), QStringLiteral(", defina o código da vacina !!!"));
    c.NaoVazio(QStringLiteral("dose"), QStringLiteral(", defina a quantidade de doses o mínimo deve ser 1 !!!"));
}

void RegrasConvenioUs(Checagem &c) {
    const QString p = QStringLiteral("PlanoSaude");
    c.SemApostrofo(p, QStringLiteral(" não é permitido Apóstrofo !!!"));
    c.NaoVazio(p, QStringLiteral(" plano de sáude não pode ficar em branco !!!"), RespostaOk, Selecao::Nenhuma);
    // Two tables with similar names: the plan must already be in convenio, and the next test then
    // keeps it from appearing twice in convenious.
    c.Existe(p, QStringLiteral("convenio"), QStringLiteral("PlanoSaude"), QStringLiteral(", nome de convênio não existe !!!"));
    c.SemDuplicado(QStringLiteral("convenious"), {p}, QString(),
                   QStringLiteral(" já existe um plano de saúde com esse nome !!!"), RespostaOk, Selecao::Nenhuma);
}

void RegrasPatologia(Checagem &c) {
    c.NaoBranco(QStringLiteral("codigo"), QStringLiteral(" código não pode ficar em branco !!!"), RespostaErro);
    c.NaoBranco(QStringLiteral("descricao"), QStringLiteral(" descrição não pode ficar em branco !!!"), RespostaErro);
    c.SemApostrofo(QStringLiteral("descricao"), QStringLiteral(" não é permitido Apóstrofo !!!"));
    // Only the code has to be unique; two pathologies may share a description.
    c.SemDuplicado(QStringLiteral("petpatologia"), {QStringLiteral("codigo")}, QString(),
                   QStringLiteral(" já existe este codigo !!!"), RespostaOk, Selecao::Nenhuma);
}

void RegrasEspDente(Checagem &c) {
    c.NaoBranco(QStringLiteral("descricao"), QStringLiteral(" descrição não pode ficar em branco !!!"), RespostaErro);
    c.SemApostrofo(QStringLiteral("descricao"), QStringLiteral(" não é permitido apóstrofo !!!"));
    c.SemDuplicado(QStringLiteral("espdente"), {QStringLiteral("descricao")}, QString(),
                   QStringLiteral(" já existe esta descrição !!!"), RespostaOk, Selecao::Nenhuma);
}

void RegrasLaboratorio(Checagem &c) {
    // The id is reserved when the row is written (the editor's numbering under its lock).
    c.NaoVazio(QStringLiteral("Descricao"), QStringLiteral(", nome do laboratório não pode ficar em branco !!!"));
    c.SemDuplicado(QStringLiteral("petlaboratorio"), {QStringLiteral("descricao")}, QStringLiteral("descricao"),
                   QStringLiteral(", já existe essa nome cadastrado, impossível duplicar, Verifique !!!"));
    // Runs after the tests, so the blank and duplicate tests see the name as typed.
    c.Escrever(QStringLiteral("descricao"), FormatarPrimeiraMaiuscula(c.Texto(QStringLiteral("descricao"))));
}

void RegrasMesas(Checagem &c) {
    c.Ocorre(QStringLiteral("fumante"), SimNao, false,
             QStringLiteral(", fumante só pode ser ( S=sim ou N=não ) verifique !!!"));
    c.Ocorre(QStringLiteral("PrecoPromocao"), SimNao, false,
             QStringLiteral(", usar preço promoção só pode ser ( S=sim ou N=não ) verifique !!!"));
    // A table with no sale number is put back to "L", whatever situation the row carried. One with
    // a sale keeps its situation.
    if (c.Vazio(QStringLiteral("NumeroVenda")) && c.Texto(QStringLiteral("Situacao")) != QLatin1String("L"))
        c.Escrever(QStringLiteral("Situacao"), QStringLiteral("L"));
    // Blank or non-numeric text converts to 0, so a single comparison refuses both, as well as a
    // typed zero.
    const qint64 numero = c.Texto(QStringLiteral("mesanumero")).trimmed().toLongLong();
    if (numero == 0)
        c.Recusar(QStringLiteral("mesanumero"), QStringLiteral(", Número de Mesa tem que ser númerico Verifique !!!"));
    // "blc" is the numberless table as well: it keeps its key rather than taking the number.
    const QString mesa = c.Texto(QStringLiteral("Mesa"));
    // With mesanumero 12, a blank Mesa takes the number 12, while a Mesa of "7" stays 7: the
    // number only fills in where the name has none.
    if (mesa.trimmed().toLongLong() == 0 && ChaveMesa(mesa) != QLatin1String("BLC"))
        c.Escrever(QStringLiteral("Mesa"), FormatarZeros(3, numero));
    // Built after the replacement above, so it reads the final Mesa. The same key serves the
    // duplicate test and the closing write.
    const QString chave = ChaveMesa(c.Texto(QStringLiteral("Mesa")));
    const QString empresa = c.Texto(QStringLiteral("Empresa"));
    // Unique within a company: table 7 may exist once in each. The count leaves out the row
    // itself, so saving it again unchanged is accepted.
    if (OutraLinha(c, QStringLiteral("mesas"), {{QStringLiteral("mesa"), chave}, {QStringLiteral("empresa"), empresa}}))
        c.Recusar(QStringLiteral("Mesa"),
                  QStringLiteral(", Número [") + chave + QStringLiteral("] de Mesa já existe, Verifique !!!"));
    c.NaoVazio(QStringLiteral("Empresa"), QStringLiteral(", Empresa não pode Ficar em Branco, Verifique !!!"));
    c.EmpresaVisivel(QStringLiteral("Empresa"),
                     QStringLiteral(", Empresa [") + empresa + QStringLiteral("] não Cadastrada, Verifique !!!"));
    const QString garcom = c.Texto(QStringLiteral("GarcomPadrao"));
    c.Existe(QStringLiteral("GarcomPadrao"), QStringLiteral("vendedor"), QStringLiteral("nome"),
             QStringLiteral(", nome do Garçom [") + garcom + QStringLiteral("] não Cadastrado na Tabela de Vendedor !!!"));
    c.Ocorre(QStringLiteral("CobrarServicos"), SimNao, false,
             QStringLiteral(", Prencha com (S) ou (N) o campo de cobrar 10% !!!"));
    // Stores the key that was tested. Were "7" left as typed, a later search for the formatted key
    // would not match this row, and the same table could be entered twice.
    c.Escrever(QStringLiteral("Mesa"), chave);
}

void RegrasObsCoz(Checagem &c) {
    if (c.Vazio(QStringLiteral("codigo")))
        c.Recusar(QStringLiteral("codigo"), QStringLiteral(", o código não pode ficar em branco."));
    // Only the code is compared, so two notes may carry the same description.
    c.SemDuplicado(QStringLiteral("obscoz"), {QStringLiteral("codigo")}, QStringLiteral("codigo"),
                   QStringLiteral(", já existe uma observação com esse código, verifique !!!"));
    c.NaoVazio(QStringLiteral("Descricao"), QStringLiteral(", a descrição não pode ficar em branco."));
}

void RegrasBomba(Checagem &c) {
    c.NaoVazio(QStringLiteral("Nome"), QStringLiteral(", nome da bico não pode ficar em branco, verifique !!!"), RespostaErro);
    // Zero, negative and missing prices are refused alike, since Numero gives 0 when the column is
    // absent.
    if (Numero(c, QStringLiteral("preco")) <= 0)
        c.Recusar(QStringLiteral("preco"), QStringLiteral(", preço de venda do combustível incorreto, verifique !!!"), RespostaErro);
    c.NaoVazio(QStringLiteral("tanque"), QStringLiteral(", nome da tanque não pode ficar em branco, verifique !!!"), RespostaErro);
    if (!Checagem::OcorreEm(c.Texto(QStringLiteral("Tipo_medicao")), QStringLiteral("01")))
        c.Recusar(QStringLiteral("Tipo_medicao"),
                  QStringLiteral(", tipo de medição só pode ser 0=analógico ou 1=digital, verifique !!!"), RespostaErro);
    // Read once for both the search and the message, which quotes the pair that was looked for.
    const QString tanque = c.Texto(QStringLiteral("Tanque"));
    const QString empresa = c.Texto(QStringLiteral("empresa"));
    // The tank must be one of this company's; a failed look-up counts as none.
    std::array<QString, 16> achado;
    if (BuscaExata(achado, QStringLiteral("tanque"), ZvDb ? &ZvDb->Rede : nullptr,
                   {QStringLiteral("nome"), QStringLiteral("empresa")}, {tanque, empresa},
                   QStringLiteral("recno")) != ResultadoBusca::Achou)
        c.RecusarSemApelido(QStringLiteral("tanque"), QStringLiteral("Tanque [ ") + tanque + QStringLiteral(" ] Empresa [ ") +
                                                          empresa +
                                                          QStringLiteral(" ] não cadastrado na tabela de tanques, verifique."),
                            RespostaErro);
    // The pair has to be unique, so two companies may each have a pump with the same name.
    c.SemDuplicado(QStringLiteral("bomba"), {QStringLiteral("nome"), QStringLiteral("empresa")}, QStringLiteral("nome"),
                   QStringLiteral(", já existe um descrição com esse texto verifique !!!"), RespostaErro);
    // The message is a sentence of its own, without the leading comma of the others, and so goes
    // through RecusarSemApelido, which adds nothing to it.
    if (!Checagem::OcorreEm(c.Texto(QStringLiteral("status")), QStringLiteral("L,A,D")))
        c.RecusarSemApelido(QStringLiteral("status"),
                            QStringLiteral("o Status só pode ser A=Ativo L=Livre D=Desativado, Verifique !!!"), RespostaErro);
}

void RegrasEnvelope(Checagem &c) {
    c.SemDuplicado(QStringLiteral("envelope"), {QStringLiteral("numero")}, QStringLiteral("Numero"),
                   QStringLiteral(", este número já existe não é possível duplicar !!!"), RespostaErro);
    const QString usado = c.Texto(QStringLiteral("Usado"));
    // The comparison is exact: "s", "n" and a blank are refused, and nothing is converted to upper
    // case beforehand.
    if (usado != QLatin1String("S") && usado != QLatin1String("N"))
        c.Recusar(QStringLiteral("Usado"), QStringLiteral(", o campo usado só pode ser prenchido com [S ou N] !!!"), RespostaErro);
}

}  // namespace

// The key picks the rule, so renaming a function is harmless while changing a key is not: nothing
// at compile time links a key to its table. Lambdas serve where a single blank test is the whole
// rule.
void RegistrarRegrasClinicas(QHash<QString, RegraGravar> &regras) {
    regras.insert(QStringLiteral("@petmedicamento"), RegrasPetMedicamento);
    regras.insert(QStringLiteral("@petvacina"), RegrasPetVacina);
    regras.insert(QStringLiteral("@descconvenio"), [](Checagem &c) {
        c.NaoVazio(QStringLiteral("descricao"), QStringLiteral(", descrição não pode ficar em branco !!!"));
    });
    regras.insert(QStringLiteral("convenious"), RegrasConvenioUs);
    regras.insert(QStringLiteral("petpatologia"), RegrasPatologia);
    regras.insert(QStringLiteral("espdente"), RegrasEspDente);
    regras.insert(QStringLiteral("petsituacao"), [](Checagem &c) {
        c.NaoVazio(QStringLiteral("Descricao"), QStringLiteral(", descrição da situação não pode ficar em branco !!!"));
    });
    regras.insert(QStringLiteral("pethabitacao"), [](Checagem &c) {
        c.NaoVazio(QStringLiteral("Descricao"), QStringLiteral(", descrição da habitação não pode ficar em branco !!!"));
    });
    regras.insert(QStringLiteral("petlaboratorio"), RegrasLaboratorio);
    regras.insert(QStringLiteral("mesas"), RegrasMesas);
    regras.insert(QStringLiteral("obscoz"), RegrasObsCoz);
    regras.insert(QStringLiteral("bomba"), RegrasBomba);
    regras.insert(QStringLiteral("envelope"), RegrasEnvelope);
}

}  // namespace zv
