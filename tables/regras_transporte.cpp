// Save rules of the lists of a transport document: every saved row is stamped with the
// document the editor was opened for (its id, kind, destination or loading flag), whatever
// the user typed, and the ids that the lists number themselves are completed.
#include "core/funcoestexto.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "tables/regrasgravar.h"
#include "tables/tabelasadmin.h"

namespace zv {

namespace {

// The name is looked up at run time through Qt's property system, so a name with no matching
// property gives an empty string, just as a missing editor does, and the compiler cannot notice a
// typing slip.
QString Referencia(const char *campo) {
    return TabelasAdmin ? TabelasAdmin->property(campo).toString() : QString();
}

// The largest stored number + 1, or "1" when the statement gives nothing.
QString ProximoNumero(const char *tabela, const char *coluna) {
    // The cast makes max compare numbers rather than text: with "9" and "10" stored, text order
    // would pick "9" and give 10 again, while the cast picks 10 and gives 11. On an empty table
    // max is null, coalesce turns it into 0 and the result is 1.
    const QString c = QString::fromLatin1(coluna);
    const QString valor = RetornaValorSql(QStringLiteral("select coalesce(max(CAST(") + c + QStringLiteral(" AS UNSIGNED)),0)+1 as ") +
                                              c + QStringLiteral(" from ") + QLatin1String(tabela),
                                          ZvDb ? &ZvDb->Rede : nullptr);
    return valor.isEmpty() ? QStringLiteral("1") : valor;
}

// The statement has no order, so when several rows share the key value, whichever the database
// returns first supplies the answer.
QString Procurar(const char *tabela, const char *chave, const QString &valor, const char *campo) {
    return RetornaValorSql(QStringLiteral("select ") + QLatin1String(campo) + QStringLiteral(" from ") +
                               QLatin1String(tabela) + QStringLiteral(" where ") + QLatin1String(chave) + "=" +
                               ColocarAspas(valor) + QStringLiteral(" limit 1"),
                           ZvDb ? &ZvDb->Rede : nullptr);
}

void Carimbar(Checagem &c, const char *colunaId = "id_tabela") {
    c.Escrever(QStringLiteral("tipo"), Referencia("TipoReferencia"));
    c.Escrever(QString::fromLatin1(colunaId), Referencia("IdReferencia"));
}

// Only an empty column is numbered, so a row edited later keeps the number it already has.
void Numerar(Checagem &c, const char *tabela, const char *coluna) {
    if (c.Vazio(QString::fromLatin1(coluna))) c.Escrever(QString::fromLatin1(coluna), ProximoNumero(tabela, coluna));
}

}  // namespace

// QHash::insert replaces the rule already under a key. RegistrarRegrasFiscais uses these same list
// names, so if both fill one hash, the later call decides which rule runs.
void RegistrarRegrasTransporte(QHash<QString, RegraGravar> &regras) {
    regras.insert(QStringLiteral("notareferencia"), [](Checagem &c) {
        Carimbar(c);
        Numerar(c, "notareferencia", "id_referencia");
    });
    regras.insert(QStringLiteral("lacres"), [](Checagem &c) {
        Carimbar(c, "id_undtransporte");
        c.Escrever(QStringLiteral("destinolacre"), TabelasAdmin ? TabelasAdmin->DestinoReferencia : QString());
    });
    regras.insert(QStringLiteral("unidadetransportecarga"), [](Checagem &c) {
        // The document's id goes into id_referencia here, because id_undtransporte is the row's
        // own number, completed below.
        Carimbar(c, "id_referencia");
        c.Escrever(QStringLiteral("destino"), TabelasAdmin ? TabelasAdmin->DestinoReferencia : QString());
        Numerar(c, "unidadetransportecarga", "id_undtransporte");
    });
    regras.insert(QStringLiteral("veiculofiscal"), [](Checagem &c) { Numerar(c, "veiculofiscal", "id_veiculo"); });
    regras.insert(QStringLiteral("condutores"), [](Checagem &c) {
        Carimbar(c);
        const QString nome = c.Texto(QStringLiteral("nome")), cpf = c.Texto(QStringLiteral("cpf"));
        // Only a half-filled pair is completed from vendedor. With both name and cpf typed, or
        // both empty, the row stays as it is.
        if (!nome.isEmpty() && cpf.isEmpty())
            c.Escrever(QStringLiteral("cpf"), Procurar("vendedor", "nome", nome, "cpf"));
        else if (!cpf.isEmpty() && nome.isEmpty())
            c.Escrever(QStringLiteral("nome"), Procurar("vendedor", "cpf", cpf, "nome"));
    });
    for (const char *tabela : {"valepedagio", "autorizadownload", "ufpercurso"})
        regras.insert(QString::fromLatin1(tabela), [](Checagem &c) { Carimbar(c); });
    regras.insert(QStringLiteral("relacaoreboque"), [](Checagem &c) {
        Carimbar(c);
        // A filled plate overwrites id_veiculo at every save, so the id follows a changed plate; a
        // blank plate leaves the id alone.
        if (const QString placa = c.Texto(QStringLiteral("placa")); !placa.isEmpty())
            c.Escrever(QStringLiteral("id_veiculo"), Procurar("veiculofiscal", "placa", placa, "id_veiculo"));
    });
    regras.insert(QStringLiteral("localcargadescarga"), [](Checagem &c) {
        Carimbar(c);
        c.Escrever(QStringLiteral("cargadescarga"), Referencia("CargaDescarga"));
    });
}

}  // namespace zv
