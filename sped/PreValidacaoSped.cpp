// Pre-validation of the period's data.
#include "sped/GeracaoSpedFiscal.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace zv {

namespace {

// Columns are found by name, without case, so a check may change the order of its select list; the
// column must be in that list, since an unknown name gives an invalid value.
QString CampoValidado(const QSqlQuery &q, const char *coluna) {
    return TextoValorSql(q.value(q.record().indexOf(QString::fromLatin1(coluna))));
}

// A driver that cannot tell the size gives -1; the rows are then counted by walking to the end,
// and the query goes back before the first row so that the caller's next() starts there. That
// return needs a query that can move backwards.
int Linhas(QSqlQuery &q) {
    if (q.size() >= 0) return q.size();
    int n = 0;
    while (q.next()) ++n;
    q.seek(QSql::BeforeFirstRow);
    return n;
}

}  // namespace

// Runs the checks in order and hands over lines as they are found. Only check 1 decides the
// result: rows found by the others are written, but the caller still gets false.
bool PreValidarSpedFiscal(const QString &empresa, const QString &inicio, const QString &fim,
                          const std::function<void(const QString &)> &linha,
                          const std::function<void(int valor, int maximo)> &progresso) {
    // Without a second argument the maximum goes out as -1, which tells the receiver to keep the
    // one it has.
    auto gauge = [&](int valor, int maximo = -1) {
        if (progresso) progresso(valor, maximo);
    };
    auto escreve = [&](const QString &texto) {
        if (linha) linha(texto);
    };
    bool encontrou = false;
    gauge(0);
    if (!ZvDb) return false;

    // A blank company leaves the condition empty, so the checks then cover the rows of all
    // companies. It starts with " and " because it is appended to a where clause that already has
    // a condition.
    const QString condicao = empresa.trimmed().isEmpty() ? QString()
                                                         : QStringLiteral(" and empresa = ") + ColocarAspas(empresa);
    // Checks 1, 2 and 6 read the period on the column `data`, while the generation may read it on
    // `emissao`; a document near either end of the period can therefore be in one and not in the
    // other.
    const QString de = FormatarDataSql(inicio);
    const QString ate = FormatarDataSql(fim);
    ConexaoBanco *rede = &ZvDb->Rede;

    // Runs one check: every row of the query gives the line `texto` builds (none when empty).
    auto verifica = [&](const QString &sql, const std::function<QString(const QSqlQuery &)> &texto) {
        QSqlQuery q;
        // A statement that fails ends this check without a line, and the next checks still run.
        if (!AbreSql(q, rede, sql)) return;
        gauge(0, Linhas(q));
        int posicao = 0;
        while (q.next()) {
            const QString t = texto(q);
            if (!t.isEmpty()) escreve(t);
            gauge(++posicao);
            // Lets the window repaint during a long check. It also delivers clicks and keys, so
            // the caller must keep a second run from starting meanwhile.
            QCoreApplication::processEvents();
        }
        gauge(0);
    };

    // 1: taxed items without ICMS. Only a row that gives a line counts as found: the question
    // that follows points the user at the page, which must then say what to mend.
    {
        QSqlQuery q;
        if (AbreSql(q, rede,
                    QStringLiteral("select icmssubstituicao,icms,sittrib,numero,codigo,tipo from vendadet where "
                                   "(sittrib <>\"030\" and sittrib <>\"040\" and sittrib <>\"041\" and sittrib "
                                   "<>\"050\" and sittrib<>\"\") and icms<=0 and data between ") +
                        de + " and " + ate + condicao)) {
            gauge(0, Linhas(q));
            int posicao = 0;
            while (q.next()) {
                const QString sittrib = CampoValidado(q, "sittrib");
                const QString tipo = CampoValidado(q, "tipo");
                // The query brings items with icms zero or less. With situation "000" that is
                // enough for a line; with "060" the line also needs an empty icmssubstituicao and
                // a type outside the list, so type "V" is reported and type "5" is not.
                if (sittrib != QLatin1String("060")) {
                    encontrou = true;
                    escreve(QStringLiteral("Situação Tributaria Informada, exige o preenchimento do campo icms, "
                                           "Documento [") +
                            CampoValidado(q, "numero") + "]Codigo[" + CampoValidado(q, "codigo") + "]icms[" + CampoValidado(q, "icms") +
                            "]Situação Tributaria[" + sittrib + "]");
                } else if (CampoValidado(q, "icmssubstituicao").isEmpty() &&
                           (tipo.isEmpty() || !QStringLiteral("0158AP6MU").contains(tipo))) {
                    // The empty type is tested on its own in the condition above, because an empty
                    // text is found in any text and would otherwise count as one of the listed
                    // types.
                    encontrou = true;
                    escreve(QStringLiteral("Situação Tributaria Informada, exige o preenchimento do campo "
                                           "icmssubstituicao, Documento [") +
                            CampoValidado(q, "numero") + "] Codigo[" + CampoValidado(q, "codigo") + "]icms substituicao[" +
                            CampoValidado(q, "icmssubstituicao") + "]Situação Tributaria[" + sittrib + "]");
                }
                gauge(++posicao);
            }
        }
    }

    // 2: notes without a model.
    verifica(QStringLiteral("select cliente,numero,modelo from venda where data between ") + de + " and " + ate +
                 " and nf<>" + "''" + " and nf is not null and (modelo=" + "''" + " or modelo is null) " + condicao,
             [](const QSqlQuery &q) {
                 return QStringLiteral("Existe movimento com número de nota porém sem o modelo definido documento [") +
                        CampoValidado(q, "numero") + "] participante [" + CampoValidado(q, "cliente") + "]";
             });

    // 3: reduction-Z records without a movement date, looked for only when the period has none.
    {
        QSqlQuery q;
        // True only when the statement ran and gave no row: a failed read must not pass for a
        // period without records, and next() may be asked only of an opened query.
        const bool periodoSemReducao =
            AbreSql(q, rede, QStringLiteral("select * from sint60a where datamovimento between ") + de + " and " + ate +
                                 condicao) &&
            !q.next();
        if (periodoSemReducao)
            verifica(QStringLiteral("select * from sint60a where datamovimento is null") + condicao,
                     [](const QSqlQuery &r) {
                         return QStringLiteral("Os Registro referente a redução Z, estão sem a data de movimentação "
                                               "preenchidas emissao [") +
                                CampoValidado(r, "emissao") + "] Numero Serie [" + CampoValidado(r, "numeroserie") + "]";
                     });
    }

    // 4 and 5: state registrations holding "ise".
    verifica(QStringLiteral("select inscricaoestadual,fantasia from cliente where inscricaoestadual "
                            "like(\"%ise%\")") +
                 condicao,
             [](const QSqlQuery &q) {
                 // Checks 4 and 5 have no period: they go through the company's whole customer and
                 // supplier tables, looking for registrations such as "isento" typed as a word.
                 return QStringLiteral("O campo Inscrição Estadual na tabela de clientes está inválido verifique, "
                                       "cliente [") +
                        CampoValidado(q, "fantasia") + "]";
             });
    verifica(QStringLiteral("select inscricaoestadual,fantasia from fornec where inscricaoestadual "
                            "like(\"%ise%\")") +
                 condicao,
             [](const QSqlQuery &q) {
                 return QStringLiteral("O campo Inscrição Estadual na tabela de Fornecedores está inválido verifique, "
                                       "Fornecedor [") +
                        CampoValidado(q, "fantasia") + "]";
             });

    // 6: tax situations that ask for a base reduction.
    verifica(QStringLiteral("select numero,codigo,reducaobase,icms,sittrib from vendadet where data>=") + de +
                 " and data <=" + ate +
                 " and (sittrib=\"020\" or sittrib=\"070\") and (reducaobase<=0 or reducaobase is null)" + condicao,
             [](const QSqlQuery &q) {
                 return QStringLiteral("A situação tributaria [") + CampoValidado(q, "sittrib") + "] informada no item [" +
                        CampoValidado(q, "codigo") + "] da venda de numero [" + CampoValidado(q, "numero") +
                        "], exige o preenchimento do campo \"Reducao da base de calculo\"";
             });

    gauge(0);
    return encontrou;
}

}  // namespace zv
