/*
 * Puts the shared database's cross-references right, copies rows and derives keys, mostly with SQL
 * text joined from table and column names and quoted values. The helpers in the unnamed namespace
 * do the work on one table, and the public functions choose the tables and the order. Both repairs
 * compare or join tables by stored names, so renumbering has to come before the new ids are
 * spread. Cloning runs as one transaction when it writes column by column or copies a whole
 * source. Participant codes are claimed by an insert, not just computed.
 */
#include "core/manutencao.h"

#include "core/avisos.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/errossql.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/zvdb.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <exception>

namespace zv {

namespace {



// One pass of the financial repair: the orders whose customer differs from their receivables'.
void RepararPassagem(const QString &tabela, const QString &filtro) {
    // The first 14 characters of documento hold the order number, and empresa is matched as well
    // because a number alone does not tell which company's order it is. tabela and filtro go into
    // the text as given, so they must come from the code and not from input.
    const QString juncao = tabela + " inner join recpag on " + tabela + ".numero=substring(recpag.documento,1,14)and " +
                           tabela + ".empresa=recpag.empresa";
    const QString condicao = QStringLiteral(" where ") + filtro + " and " + tabela + ".cliente<>recpag.cliente";
    // The select serves as a test and supplies the audit entry: with no differing row, neither the
    // log nor the update is touched.
    QSqlQuery q;
    if (!AbreSql(q, Rede(), QStringLiteral("select ") + tabela + ".numero," + tabela + ".empresa from " + juncao +
                                condicao) ||
        !q.next())
        return;
    // Logged before the update, since afterwards no row would meet the condition. The entry names
    // the first order found, company first, while the update below corrects every row that
    // differs.
    GravarLog(QStringLiteral("Integridade Financeiro"), TextoValorSql(q.value(1)) + " " + TextoValorSql(q.value(0)));
    ExecutaSql(QStringLiteral("update recpag inner join ") + tabela + " on " + tabela +
                   ".numero=substring(recpag.documento,1,14)and " + tabela + ".empresa=recpag.empresa set recpag.cliente=" +
                   tabela + ".cliente" + condicao,
               Rede(), true);
}

// A failed read and an empty result both give 0. If both counts in RenumerarDuplicados fail, they
// compare equal and no row is renumbered.
qint64 Contar(const QString &sql) {
    QSqlQuery q;
    return AbreSql(q, Rede(), sql) && q.next() ? q.value(0).toLongLong() : 0;
}

// Every row of an id held by more than one row gets its own largest + 1, read and written in
// one statement so that no other station can take the same id in between.
void RenumerarDuplicados(const QString &tabela, const QString &coluna) {
    // More rows than groups means some id is repeated: ids 5, 5, 7 give 3 rows and 2 groups.
    // Grouping is used instead of count(distinct), which would leave null ids out of the count.
    const qint64 linhas = Contar(QStringLiteral("select count(*) from ") + tabela);
    const qint64 ids = Contar(QStringLiteral("select count(*) from (select ") + coluna + " from " + tabela +
                              " group by " + coluna + ") g");
    if (linhas == ids) return;
    QSqlQuery grupos;
    if (!AbreSql(grupos, Rede(), QStringLiteral("select count(*) as qtde,") + coluna + " from " + tabela + " group by " +
                                     coluna + " having count(*)>1 order by qtde desc"))
        return;
    // The row keys are gathered in full before the first update, so the new ids cannot disturb the
    // search for duplicates.
    QStringList recnos;
    while (grupos.next()) {
        const QVariant id = grupos.value(1);
        QSqlQuery q;
        // Null ids form a group too, and "= null" matches nothing in SQL, so they need their own
        // test.
        if (!AbreSql(q, Rede(), QStringLiteral("select recno from ") + tabela + " where " + coluna +
                                    (id.isNull() ? QStringLiteral(" is null") : "=" + ColocarAspas(id.toString()))))
            continue;
        while (q.next()) recnos << TextoValorSql(q.value(0));
    }
    // Every member of a group moves, the first included: with ids 5, 5, 7 the two fives become 8
    // and 9, as each statement sees the previous one's result. The maximum sits in a derived table
    // because MySQL refuses a plain subquery on the table being updated. coalesce lets a column of
    // nulls start at 1.
    for (const QString &recno : recnos)
        ExecutaSql(QStringLiteral("update ") + tabela + " t inner join (select coalesce(max(" + coluna +
                       "),0)+1 as novo from " + tabela + ") x set t." + coluna + "=x.novo where t.recno=" +
                       ColocarAspas(recno),
                   Rede(), true);
}

// Only nome is lowered, so lista has to be written in lower case.
bool ContemNome(const QString &lista, const QString &nome) { return lista.contains(nome.toLower()); }

// Turns a field's value into SQL text according to its type. Null is not handled here:
// ClonarRegistro skips fields whose text is empty before calling this.
QString LiteralSql(const sql::Field &campo) {
    switch (campo.DataType()) {
    case sql::FieldType::Float: return ConverterRealSql(ConverterTextoReal(campo.AsString()));
    case sql::FieldType::Integer:
    case sql::FieldType::LargeInt: return QString::number(campo.AsLargeInt());
    case sql::FieldType::Date: return ColocarAspas(campo.AsDate().toString(QStringLiteral("yyyy-MM-dd")));
    case sql::FieldType::DateTime:
        return ColocarAspas(campo.AsDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // Bytes go as a hexadecimal literal, so quotes or zero bytes in them cannot break the
    // statement: the bytes 1 and 255 become X'01ff'.
    case sql::FieldType::Blob: return QStringLiteral("X'") + QString::fromLatin1(campo.AsBytes().toHex()) + "'";
    default: return ColocarAspas(campo.AsString());
    }
}

// One appended row with the source row's columns; the key and the profile link unless asked.
void CopiarLinha(sql::Dataset &destino, const sql::Dataset &origem, bool copiarChave, const QString &campo1,
                 const QString &valor1, const QString &campo2, const QString &valor2) {
    destino.Append();
    for (sql::Field *f : destino.FieldList()) {
        if (!copiarChave && ContemNome(QStringLiteral("recno,idc_perfil"), f->FieldName())) continue;
        // Columns are paired by name, not position, so the two tables may differ in order and
        // extent; a target column without a source is left unset.
        const sql::Field *fonte = origem.FindField(f->FieldName());
        if (!fonte) continue;
        try {
            f->SetValue(fonte->Value());
        } catch (const std::exception &) {
            // A column that cannot take the value keeps its default.
        }
    }
    // Runs after the copy so that the given values win over the source's. The name is compared
    // without regard to case, and a name the table lacks changes nothing.
    const auto definir = [&](const QString &campo, const QString &valor) {
        if (campo.isEmpty()) return;
        for (sql::Field *f : destino.FieldList())
            if (f->FieldName().toLower() == campo.toLower()) f->SetAsString(valor);
    };
    definir(campo1, valor1);
    definir(campo2, valor2);
    destino.Post();
}

// Pairs of abbreviation and code, both kept as text because ObterCodigoCidade uses the code as a
// prefix.
const char *const SiglasIbge[][2] = {
    {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
    {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
    {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
    {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"}, {"EX", "99"},
};

}  // namespace

void RepararIntegridadeFinanceira() {
    if (!ZvDb) return;
    // The filter's columns carry the table name because the statements join recpag. Service orders
    // count only with tipo 0, production orders only when their number starts with "OP".
    RepararPassagem(QStringLiteral("os"), QStringLiteral("os.tipo=") + ColocarAspas(QStringLiteral("0")));
    RepararPassagem(QStringLiteral("producao"),
                    QStringLiteral("substring(producao.numero,1,2)=") + ColocarAspas(QStringLiteral("OP")));
}

void RepararIdsDuplicados() {
    if (!ZvDb) return;
    MostrarAlerta(QStringLiteral("Verificando ID cliente"), 0);
    // Renumbering comes first: the updates below copy id_cliente by name, and would otherwise
    // spread ids that are about to change.
    RenumerarDuplicados(QStringLiteral("cliente"), QStringLiteral("id_cliente"));
    MostrarAlerta(QStringLiteral("Ajustando ID cliente em venda"), 0);
    // locate gives the position of tipo within "289", so "2" yields 1 and "1" yields 0. Zero
    // selects the sales that take a customer id here; the supplier update further down takes those
    // above zero. Sales whose name matches no customer keep the id they had.
    ExecutaSql(QStringLiteral("update venda inner join cliente on venda.cliente=cliente.fantasia set "
                              "venda.id_cliente=cliente.id_cliente where locate(venda.tipo,") +
                   ColocarAspas(QStringLiteral("289")) + ")=0",
               Rede(), true);
    MostrarAlerta(QStringLiteral("Ajustando ID cliente em O.S."), 0);
    ExecutaSql(QStringLiteral("update os inner join cliente on os.cliente=cliente.fantasia set os.id_cliente=cliente.id_cliente"),
               Rede(), true);
    MostrarAlerta(QStringLiteral("Ajustando ID cliente Potencial"), 0);
    // Orders of tipo 3 are also matched against clipot and fill id_clipot, a separate column, so
    // the id_cliente set just before is not overwritten.
    ExecutaSql(QStringLiteral("update os inner join clipot on os.cliente=clipot.fantasia set os.id_clipot=clipot.id_cliente "
                              "where tipo=") +
                   ColocarAspas(QStringLiteral("3")),
               Rede(), true);
    MostrarAlerta(QStringLiteral("Verificando ID fornecedor"), 0);
    // Suppliers follow the same order as customers: unique ids first, then the rows of venda that
    // refer to them.
    RenumerarDuplicados(QStringLiteral("fornec"), QStringLiteral("id_fornecedor"));
    MostrarAlerta(QStringLiteral("Verificando ID compra"), 0);
    ExecutaSql(QStringLiteral("update venda inner join fornec on venda.cliente=fornec.fantasia set "
                              "venda.id_fornecedor=fornec.id_fornecedor where locate(tipo,") +
                   ColocarAspas(QStringLiteral("289")) + ")>0",
               Rede(), true);
    MostrarAlerta(QString(), 0);
}

bool ClonarRegistro(sql::Dataset &origem, ConexaoBanco *conexao, const QString &tabela, const QString &campo1,
                    const QString &valor1, const QString &campo2, const QString &valor2, const QString &modoCopia,
                    const QString &modoClone) {
    // The table name is joined into every statement as plain text, so it must pass as a name
    // before anything is opened.
    if (!ZvDb || !NomeSqlValido(tabela)) return false;
    ConexaoBanco *c = conexao ? conexao : Rede();
    if (!c->Conectar()) return false;
    sql::Dataset destino(c->BancoSql());
    // One row is enough: the dataset is opened to learn the columns and to append, not to read the
    // table.
    destino.SetSql(QStringLiteral("select * from ") + tabela + " limit 0,1");
    if (!destino.Open()) return false;
    const bool cliente = tabela.toLower() == QLatin1String("cliente");

    if (modoClone == QLatin1String("1") && modoCopia == QLatin1String("update")) {
        qint64 novo = 0;
        // The copy is filled column by column: a column that fails takes the half-filled row with it.
        const auto copiar = [&] {
            // The row is inserted nearly empty and its key fetched, because each later update
            // finds it by recno.
            destino.Append();
            if (cliente)
                if (sql::Field *f = destino.FindField(QStringLiteral("fantasia"))) f->SetAsString(valor1);
            destino.Post();
            const sql::Field *chave = destino.FindField(destino.KeyField());
            // When the dataset does not know the new key after Post, the largest id of the table
            // stands in for it.
            novo = chave && !chave->IsNull() ? chave->AsLargeInt() : ObterUltimoId(tabela, QStringLiteral("rede"));
            const QString onde = QStringLiteral(" where recno=") + ColocarAspas(QString::number(novo));
            // The server's date is refreshed once before the loop, which writes DataServidor into
            // clientedesde.
            LeDataServidor(Rede());
            for (const sql::Field *f : destino.FieldList()) {
                const QString nome = f->FieldName().toLower();
                if (cliente && ContemNome(QStringLiteral("id_cliente,clientedesde"), nome)) {
                    // The new id is read and written in one statement.
                    if (!ExecutaSql(QStringLiteral("update cliente t inner join (select coalesce(max(id_cliente),0)+1 as novo "
                                                   "from cliente) x set t.id_cliente=x.novo,t.fantasia=") +
                                        ColocarAspas(QStringLiteral("CLONE ALTERE AQUI O NOME FANTASIA")) +
                                        ",t.clientedesde=" +
                                        ColocarAspas(DataServidor.toString(QStringLiteral("yyyy-MM-dd"))) +
                                        " where t.recno=" + ColocarAspas(QString::number(novo)),
                                    Rede(), true))
                        return false;
                    continue;
                }
                // recno identifies the new row and must not take the source's value. The column
                // name is checked because it is joined into the update.
                if (nome == QLatin1String("recno") || nome == QLatin1String("logomarca") || !NomeSqlValido(nome))
                    continue;
                const sql::Field *fonte = origem.FindField(f->FieldName());
                // An empty or missing source value leaves the column as the insert made it, and
                // LiteralSql gets no nulls.
                if (!fonte || fonte->AsString().isEmpty()) continue;
                if (!ExecutaSql(QStringLiteral("update ") + tabela + " set " + f->FieldName() + "=" + LiteralSql(*fonte) +
                                    onde,
                                Rede(), true))
                    return false;
            }
            return true;
        };
        bool ok = false;
        // EAbort is caught here so that the cleanup below still runs and the caller gets false
        // instead of an exception.
        try {
            ok = ExecutaTransacao(c, copiar);
        } catch (const EAbort &) {
            ok = false;  // the row's own write failed and said so
        }
        // Tables that cannot roll back keep the half copy: it is taken out by hand. A commit whose
        // reply was lost may have landed whole, and the user was told to check it: it stays.
        if (!ok && novo > 0 && !UltimaUnidadeIncerta() && !TabelasDesfazem(c, {tabela}))
            ExecutaSql(QStringLiteral("delete from ") + tabela + " where recno=" + ColocarAspas(QString::number(novo)),
                       Rede(), true);
        return ok;
    }
    if (modoClone == QLatin1String("1")) {
        // The source is not moved: its current row is the one copied.
        CopiarLinha(destino, origem, false, campo1, valor1, campo2, valor2);
        return true;
    }
    // Every row of the source or none.
    return ExecutaTransacao(c, [&] {
        // Walks the source from its first row whatever its position, and leaves it at the end.
        // Mode "0" keeps recno, so the target must not already hold those keys.
        for (origem.First(); !origem.Eof(); origem.Next())
            CopiarLinha(destino, origem, modoClone == QLatin1String("0"), campo1, valor1, campo2, valor2);
        return true;
    });
}

QString CodigoParticipanteDaLinha(const QString &tabela, const QString &recno) {
    // The row is read again because its code may have been saved since the caller loaded it. The
    // exact comparison also limits which names reach the SQL text.
    if (!recno.isEmpty() && (tabela == QLatin1String("cliente") || tabela == QLatin1String("fornec"))) {
        const QString gravado = RetornaValorSql(QStringLiteral("select codigoparticipante from ") + tabela +
                                                    " where recno=" + ColocarAspas(recno),
                                                Rede())
                                    .trimmed();
        if (!gravado.isEmpty()) return gravado;
    }
    return QString::number(GerarCodigoParticipante());
}

qint64 GerarCodigoParticipante() {
    if (!ZvDb || !ZvDb->Rede.Conectar()) return 1;
    // Created on demand, so the first request on a new database needs no earlier setup.
    ExecutaSql(QStringLiteral("CREATE TABLE if not exists participante ( codigoparticipante int(11) NOT NULL,  "
                              "PRIMARY KEY (codigoparticipante) ) DEFAULT CHARSET=latin1"),
               Rede());
    // The largest supplier code is a lower bound, and the fallback base if the wider query fails.
    const qint64 d = ObterUltimoId(QStringLiteral("fornec"), QStringLiteral("rede"), QStringLiteral("codigoparticipante"));
    // participante keeps every code handed out: its key makes the insert the claim, so two
    // stations asking together never get the same code.
    qint64 proximo = 1;
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        QSqlQuery maior;
        // Each maximum needs its coalesce, since greatest returns null if one argument is null.
        // The cast compares codes as numbers: as text, "9" would rank above "10".
        if (!AbreSql(maior, Rede(),
                     QStringLiteral("select greatest(coalesce((select max(codigoparticipante) from participante),0),"
                                    "coalesce((select max(CAST(codigoparticipante AS UNSIGNED)) from cliente),0),"
                                    "coalesce((select max(CAST(codigoparticipante AS UNSIGNED)) from fornec),0)) as cod")) ||
            !maior.next())
            return MaximoInteiro(d, 0) + 1;
        // With 120 in participante, 118 in cliente and 119 in fornec, the next code is 121.
        proximo = MaximoInteiro(d, ConverterTextoInteiro(TextoValorSql(maior.value(0)))) + 1;
        // Executed directly so that the error code can be examined: a duplicate key is an expected
        // outcome here, answered by another try.
        QSqlQuery reserva(ZvDb->Rede.BancoSql());
        if (reserva.exec(QStringLiteral("insert into participante (codigoparticipante) values (") +
                         QString::number(proximo) + ")"))
            return proximo;
        // 1062 is MySQL's duplicate-key error. Another error ends the tries, and the last number
        // computed is returned.
        if (CodigoErroSql(reserva.lastError()) != 1062) break;  // taken meanwhile: read again
    }
    return proximo;
}

QString CodigoIbgeEstado(const QString &uf) {
    // The comparison is exact and in upper case: "SP" gives "35", "sp" gives an empty string.
    for (const auto &s : SiglasIbge)
        if (uf == QLatin1String(s[0])) return QString::fromLatin1(s[1]);
    return {};
}

QString ObterCodigoCidade(const QString &uf, const QString &cidade, QString &codigo) {
    const QString estado = CodigoIbgeEstado(uf);
    // This return must stay ahead of the clear below, or an unknown state would wipe the caller's
    // code.
    if (estado.isEmpty() || !ZvDb) return codigo;
    codigo.clear();
    QSqlQuery q;
    // City codes begin with the state's two digits, so "35%" confines the search to SP and keeps
    // apart cities of the same name in different states.
    if (AbreSql(q, Rede(), QStringLiteral("select cidade, cidadecodigo from cidade where cidadecodigo like ") +
                               ColocarAspas(estado + "%") + " and cidade=" + ColocarAspas(cidade)) &&
        q.next())
        codigo = TextoValorSql(q.value(1));
    return codigo;
}

}  // namespace zv
