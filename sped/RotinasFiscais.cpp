/*
 * Records fiscal data problems as rows of sysint and keeps the IBPT tax table and the NF-e schemas
 * in place on the station. ValidarEmissaoFiscal runs the chosen checks: Executar lists each
 * check's problem records, hands them to RegistrarPendenciaFiscal, then closes the open rows whose
 * record is now right. Downloads go through BaixarArquivoFiscal, which replaces a file only with
 * complete, valid data. CarregarIbpTax first has the CSV verified, then parses it with TZvIBPTax
 * and swaps it in as the local ibptax table. InstalarRotinasFiscais hooks these routines into the
 * service slots.
 */
#include "sped/RotinasFiscais.h"

#include "core/avisos.h"
#include "core/configuracao.h"
#include "platform/comum/cp1252.h"
#include "core/downloadsiniciais.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/rede.h"
#include "core/temporizadores.h"
#include "core/transferencia.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/net/transferencia.h"
#include "shell/login.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QXmlStreamReader>
#include <QtSql/QSqlQuery>

namespace zv {

Q_LOGGING_CATEGORY(lcFiscal, "zelvar.fiscal")

namespace {


// Null while ZvDb does not exist, so both users test the pointer before they touch the local
// tables.
ConexaoBanco *LocalIbpt() { return ZvDb ? EscolheConexao(&ZvDb->Local, &ZvDb->Rede) : nullptr; }


// The server's date-time as a literal; the server's own clock when it was never read.
QString Agora() {
    // The result is spliced unquoted into the SQL, so it has to be a complete literal or
    // expression. A "null" written to datahorasolucao would leave the problem open, hence the
    // fallback to now().
    const QString agora = FormatarDataHoraSql(DataHoraServidorTexto);
    return agora.isEmpty() || agora.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0 ? QStringLiteral("now()")
                                                                                             : agora;
}

// Null, empty and blank-only values count alike.
bool Vazio(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// ---------------------------------------------------------------------------------------------
// The checks. Each has its number(s), screen, problem query and the rule that closes a problem.

struct LinhaProblema {
    // recno identifies the faulty record and is stored as id_registro. rotulo becomes the first
    // line of the recorded detail text.
    QString empresa, recno, rotulo;
    QList<int> numeros;  // the problem numbers this row has
};

// Contract with Executar: an empty list from problemas closes the check's open problems at once,
// without asking resolvido. With at least one row, resolvido decides for each open problem.
struct Verificacao {
    QList<int> numeros;  // 4 and 5 are one check
    QString tela;
    std::function<QList<LinhaProblema>(const QString &empresa)> problemas;
    // True when the record no longer has problem `numero`.
    std::function<bool(int numero, const QString &idRegistro)> resolvido;
};

// Starts with " and ", so it can only follow an existing where condition. An empty company adds
// nothing, which means all companies.
QString FiltroEmpresa(const QString &coluna, const QString &empresa) {
    return empresa.isEmpty() ? QString() : QStringLiteral(" and ") + coluna + "=" + ColocarAspas(empresa);
}

// A failed query, no row and an empty field all give the same empty text. Where resolvido reads a
// field through it, each of them therefore leaves the problem open.
QString CampoSql(const QString &sql) {
    QSqlQuery q;
    if (!AbreSql(q, Rede(), sql) || !q.next()) return QString();
    return q.value(0).toString().trimmed();
}

bool ExisteLinha(const QString &sql) {
    QSqlQuery q;
    return AbreSql(q, Rede(), sql) && q.next();
}

// montar runs with the query standing on a row and has to copy what it needs, since the query is
// gone when the list is returned.
QList<LinhaProblema> Linhas(const QString &sql, const std::function<LinhaProblema(const QSqlQuery &)> &montar) {
    QList<LinhaProblema> r;
    QSqlQuery q;
    if (!AbreSql(q, Rede(), sql)) return r;
    while (q.next()) r.append(montar(q));
    return r;
}

// Fields are found by name, so the order of the select's columns does not matter here.
QString Texto(const QSqlQuery &q, const char *campo) { return q.value(QLatin1String(campo)).toString().trimmed(); }

// Products: one problem per active row.
Verificacao VerificacaoEstoque(int numero, const QString &condicao, const QString &coluna,
                               const QString &rotulo) {
    // condicao is joined to other terms with "and", so an "or" inside it needs its own brackets,
    // as in "(ncm is null or ncm='')". The lambdas capture by copy because they outlive this
    // call's parameters.
    Verificacao v;
    v.numeros = {numero};
    v.tela = QStringLiteral("Estoque");
    v.problemas = [=](const QString &empresa) {
        return Linhas(QStringLiteral("select recno,empresa,codigo from estoque where ativo='S' and ") + condicao +
                          FiltroEmpresa(QStringLiteral("empresa"), empresa),
                      [=](const QSqlQuery &q) {
                          return LinhaProblema{Texto(q, "empresa"), Texto(q, "recno"),
                                               rotulo + "[" + Texto(q, "empresa") + " " + Texto(q, "codigo") + "]",
                                               {numero}};
                      });
    };
    // Only the one column is read again, not the whole condition. A product that no longer exists
    // gives empty text, so its problem stays open.
    v.resolvido = [=](int, const QString &id) {
        return !CampoSql(QStringLiteral("select ") + coluna + " from estoque where recno=" + ColocarAspas(id)).isEmpty();
    };
    return v;
}

// The query has to return recno, empresa and numero. Company 1 and movement 350 give the label "[1
// 350]".
LinhaProblema LinhaMovimento(const QSqlQuery &q, int numero) {
    return LinhaProblema{Texto(q, "empresa"), Texto(q, "recno"),
                         "[" + Texto(q, "empresa") + " " + Texto(q, "numero") + "]", {numero}};
}

// Movements: the problem query on venda, and the problem closed when the same query, for that
// one movement, finds nothing.
Verificacao VerificacaoMovimento(int numero, const QString &condicao) {
    // The same condition serves both queries and is followed by further "and" terms, so any "or"
    // in it has to be bracketed. A movement that was deleted no longer matches and so counts as
    // solved.
    Verificacao v;
    v.numeros = {numero};
    v.tela = QStringLiteral("Movimento");
    v.problemas = [=](const QString &empresa) {
        return Linhas(QStringLiteral("select recno,empresa,numero from venda where ") + condicao +
                          FiltroEmpresa(QStringLiteral("empresa"), empresa),
                      [=](const QSqlQuery &q) { return LinhaMovimento(q, numero); });
    };
    v.resolvido = [=](int, const QString &id) {
        return !ExisteLinha(QStringLiteral("select recno from venda where ") + condicao + " and recno=" + ColocarAspas(id));
    };
    return v;
}

// Check 7: a CFOP (header's or any item's) that runs against the direction of stock.
QString CondicaoCfopInvertida() {
    // Tests the first digit of the CFOP: for 5102, left gives 5, which is found in "5,6,7". The
    // test for empty text is needed because locate of an empty string returns 1 and would match
    // every blank CFOP.
    auto primeiro = [](const QString &coluna, const char *conjunto) {
        return "(" + coluna + "<>'' and locate(left(" + coluna + ",1)," + ColocarAspas(QLatin1String(conjunto)) + ")>0)";
    };
    // Joins a group of movement types with the first digits that contradict it; the header's CFOP
    // or an item's is enough to match.
    auto contra = [&](const QString &tipos, const char *conjunto) {
        return "(locate(venda.tipo," + ColocarAspas(tipos) + ")>0 and (" + primeiro(QStringLiteral("venda.natureza"), conjunto) +
               " or " + primeiro(QStringLiteral("vendadet.natureza"), conjunto) + "))";
    };
    // CFOPs starting with 1, 2 or 3 are entries and those with 5, 6 or 7 are exits, so a stock-out
    // movement with 1102 matches, and so does a stock-in one with 5102. An empty venda.tipo is
    // excluded first because locate would find it in both type lists. The outer brackets let
    // callers append more "and" terms.
    return QStringLiteral("venda.nf is not null and venda.nf<>'' and venda.tipo<>'' and (") +
           contra(TiposSaidaEstoque, "1,2,3") + " or " + contra(TiposEntradaEstoque, "5,6,7") + ")";
}

QString SqlCfopInvertida() {
    // The left join keeps movements without items, whose header CFOP still has to be tested. A
    // movement with items comes back once per matching item.
    return QStringLiteral("select venda.recno,venda.numero,venda.data,venda.empresa from venda left join vendadet on "
                          "vendadet.numero=venda.numero and vendadet.empresa=venda.empresa where ") +
           CondicaoCfopInvertida();
}

// Check 9: coupon sales with items whose tax kind does not match their ICMS.
QString SqlSemTipoTributo() {
    return QStringLiteral(
        "select venda.recno,venda.empresa,vendadet.codigo from venda inner join vendadet on "
        "vendadet.numero=venda.numero and vendadet.empresa=venda.empresa where venda.tipo='1' and "
        "venda.cupomfiscal is not null and venda.cupomfiscal<>'' and (((vendadet.tipotributo is null or "
        "vendadet.tipotributo='') and (vendadet.icms=0 or vendadet.icms is null)) or "
        "(vendadet.tipotributo in ('F','I','N') and vendadet.icms>0))");
}

// Check 11: the CFOPs in use, items first, quoted and joined by ",".
QString CfopsEmUso(const QString &empresa) {
    // A CFOP used both in items and in headers appears twice, which does no harm inside "in
    // (...)". The result is empty when no CFOP is in use, and the caller has to test for that
    // before building the list.
    QStringList lista;
    auto juntar = [&](const QString &sql) {
        QSqlQuery q;
        if (!AbreSql(q, Rede(), sql)) return;
        while (q.next()) {
            const QString cfop = q.value(0).toString().trimmed();
            if (!cfop.isEmpty()) lista << ColocarAspas(cfop);
        }
    };
    juntar(QStringLiteral("select distinct natureza from vendadet where natureza<>''") +
           FiltroEmpresa(QStringLiteral("empresa"), empresa));
    juntar(QStringLiteral("select distinct natureza from venda where natureza<>''") +
           FiltroEmpresa(QStringLiteral("empresa"), empresa));
    return lista.join(QLatin1Char(','));
}

// The numbers are data, not positions: they are stored in sysint.id_erro and look up the texts in
// sysmsg. Renumbering a check would detach it from the problems already open. There is no check 2,
// so asking for it runs nothing.
QList<Verificacao> Verificacoes() {
    QList<Verificacao> lista;
    lista << VerificacaoEstoque(1, QStringLiteral("tipoproduto='produto' and (tributaria is null or tributaria='')"),
                                QStringLiteral("tributaria"), QStringLiteral("Código interno "));
    lista << VerificacaoEstoque(3, QStringLiteral("(ncm is null or ncm='')"), QStringLiteral("ncm"),
                                QStringLiteral("código interno"));

    // One query serves both numbers, and each row then tells which of the two it has.
    Verificacao pisCofins;
    pisCofins.numeros = {4, 5};
    pisCofins.tela = QStringLiteral("Estoque");
    pisCofins.problemas = [](const QString &empresa) {
        return Linhas(QStringLiteral("select recno,empresa,codigo,piscst,cofcst from estoque where ativo='S' and "
                                     "(piscst is null or piscst='' or cofcst is null or cofcst='')") +
                          FiltroEmpresa(QStringLiteral("empresa"), empresa),
                      [](const QSqlQuery &q) {
                          // The number list starts empty and is filled from the two columns: a
                          // blank piscst with a filled cofcst gives {4}, and both blank give {4,
                          // 5}.
                          LinhaProblema l{Texto(q, "empresa"), Texto(q, "recno"),
                                          "código interno[" + Texto(q, "empresa") + " " + Texto(q, "codigo") + "]",
                                          {}};
                          if (Vazio(q.value(QStringLiteral("piscst")))) l.numeros << 4;
                          if (Vazio(q.value(QStringLiteral("cofcst")))) l.numeros << 5;
                          return l;
                      });
    };
    // Each number looks at its own column, so filling piscst closes 4 and leaves 5 open.
    pisCofins.resolvido = [](int numero, const QString &id) {
        return !CampoSql(QStringLiteral("select ") + (numero == 4 ? "piscst" : "cofcst") + " from estoque where recno=" +
                      ColocarAspas(id))
                    .isEmpty();
    };
    lista << pisCofins;

    lista << VerificacaoMovimento(6, QStringLiteral("(natureza is null or natureza='') and nf is not null and nf<>''"));

    Verificacao invertida;
    invertida.numeros = {7};
    invertida.tela = QStringLiteral("Movimento");
    invertida.problemas = [](const QString &empresa) {
        // The grouping turns the one row per item back into one per movement. The company filter
        // belongs to the where clause and has to be appended before it.
        return Linhas(SqlCfopInvertida() + FiltroEmpresa(QStringLiteral("venda.empresa"), empresa) +
                          " group by venda.recno order by venda.numero",
                      [](const QSqlQuery &q) { return LinhaMovimento(q, 7); });
    };
    // Solved once the movement, as it is now, no longer meets the problem condition.
    invertida.resolvido = [](int, const QString &id) {
        return !ExisteLinha(SqlCfopInvertida() + " and venda.recno=" + ColocarAspas(id) + " limit 1");
    };
    lista << invertida;

    // Characters 21 and 22 of the NF-e access key hold the document model, and substring counts
    // from 1. A key with 65 there on a movement whose modelo is 55 is a problem.
    lista << VerificacaoMovimento(8, QStringLiteral("tipo in ('2','4') and modelo is not null and modelo<>'' and "
                                                    "danfe is not null and danfe<>'' and substring(danfe,21,2)<>modelo"));

    Verificacao tributo;
    tributo.numeros = {9};
    tributo.tela = QStringLiteral("Movimento");
    tributo.problemas = [](const QString &empresa) {
        // There is no grouping here, so a movement with three faulty items gives three rows. They
        // share one recno, and RegistrarPendenciaFiscal keeps only the first while it is open; the
        // label shows that item's product code.
        return Linhas(SqlSemTipoTributo() + FiltroEmpresa(QStringLiteral("venda.empresa"), empresa) +
                          " order by vendadet.tipotributo",
                      [](const QSqlQuery &q) {
                          return LinhaProblema{Texto(q, "empresa"), Texto(q, "recno"),
                                               "[" + Texto(q, "empresa") + " " + Texto(q, "codigo") + "]", {9}};
                      });
    };
    // A movement that no longer exists stays open.
    tributo.resolvido = [](int, const QString &id) {
        // The query below finds nothing for a deleted movement either, so existence has to be
        // tested first.
        if (!ExisteLinha(QStringLiteral("select recno from venda where recno=") + ColocarAspas(id))) return false;
        return !ExisteLinha(SqlSemTipoTributo() + " and venda.recno=" + ColocarAspas(id) + " limit 1");
    };
    lista << tributo;

    Verificacao semNatureza;
    semNatureza.numeros = {10};
    semNatureza.tela = QStringLiteral("Movimento");
    semNatureza.problemas = [](const QString &empresa) {
        return Linhas(QStringLiteral("select recno,empresa,numero from venda where natureza is not null and "
                                     "natureza<>'' and not exists (select 1 from natureza where "
                                     "natureza.codigo=venda.natureza)") +
                          FiltroEmpresa(QStringLiteral("empresa"), empresa),
                      [](const QSqlQuery &q) { return LinhaMovimento(q, 10); });
    };
    semNatureza.resolvido = [](int, const QString &id) {
        // Reads the CFOP the movement has now, so the problem closes either when the missing CFOP
        // is registered or when the movement is given a registered one. A CFOP that was cleared
        // keeps it open.
        const QString cfop = CampoSql(QStringLiteral("select natureza from venda where recno=") + ColocarAspas(id));
        return !cfop.isEmpty() && ExisteLinha(QStringLiteral("select recno from natureza where codigo=") + ColocarAspas(cfop));
    };
    lista << semNatureza;

    Verificacao semConta;
    semConta.numeros = {11};
    semConta.tela = QStringLiteral("Natureza");
    semConta.problemas = [](const QString &empresa) {
        QList<LinhaProblema> r;
        // Without any CFOP in use the "in ()" below would be invalid SQL. The empty list returned
        // instead makes Executar close the open problems of this check.
        const QString cfops = CfopsEmUso(empresa);
        if (cfops.isEmpty()) return r;
        // The CFOP table has no company: the problem takes the company of the run.
        r = Linhas(QStringLiteral("SELECT recno,codigo FROM natureza where codigo in (") + cfops +
                       ") and (contanaliticacontabil is null or contanaliticacontabil='')",
                   [&](const QSqlQuery &q) {
                       return LinhaProblema{empresa, Texto(q, "recno"),
                                            "[" + empresa + " " + Texto(q, "codigo") + "]", {11}};
                   });
        // A list in use with no problem row still follows up the open ones (marker row).
        if (r.isEmpty()) r.append(LinhaProblema{QString(), QString(), QString(), {}});
        // The marker row has no numbers, so it records nothing. It only makes the list non-empty,
        // which sends Executar to the record-by-record follow-up instead of closing everything at
        // once.
        return r;
    };
    semConta.resolvido = [](int, const QString &id) {
        // Goes from the record to its code and then accepts any natureza row of that code with an
        // account filled in, not just the record itself.
        const QString codigo = CampoSql(QStringLiteral("select codigo from natureza where recno=") + ColocarAspas(id));
        if (codigo.isEmpty()) return false;
        return !CampoSql(QStringLiteral("select contanaliticacontabil from natureza where codigo=") + ColocarAspas(codigo) +
                      " and contanaliticacontabil is not null and contanaliticacontabil<>'' limit 1")
                    .isEmpty();
    };
    lista << semConta;

    lista << VerificacaoMovimento(12, QStringLiteral("nf is not null and nf<>'' and (modelo is null or modelo='')"));
    lista << VerificacaoMovimento(13, QStringLiteral("nf is not null and nf<>'' and (serie is null or serie='')"));
    return lista;
}

// An open problem is one whose datahorasolucao is null. The select and the updates in Executar
// share this condition, so they agree on what is open.
QString CondicaoAbertos(int numero, const QString &tela, const QString &empresa) {
    return QStringLiteral(" where id_erro=") + ColocarAspas(QString::number(numero)) + " and descricaotela=" + ColocarAspas(tela) +
           " and datahorasolucao is null" + FiltroEmpresa(QStringLiteral("empresa"), empresa);
}

// Runs one check in two steps: new problems are recorded first, then all open ones are looked at
// again. Problems recorded a moment ago are part of that second pass and stay open as long as
// resolvido still finds them.
void Executar(const Verificacao &v, const QString &empresa) {
    const QList<LinhaProblema> linhas = v.problemas(empresa);
    // No record has the problem, so the open rows are closed with one update per number instead of
    // a query per record.
    if (linhas.isEmpty()) {
        for (int numero : v.numeros)
            ExecutaSql(QStringLiteral("update sysint set datahorasolucao =") + Agora() +
                           CondicaoAbertos(numero, v.tela, empresa),
                       Rede());
        return;
    }
    // A row may carry several numbers, and each becomes its own problem. One already open for the
    // same record is not repeated.
    for (const LinhaProblema &l : linhas)
        for (int numero : l.numeros)
            RegistrarPendenciaFiscal(v.tela, l.empresa, l.recno, QString::number(numero), l.rotulo);
    // Follow-up: each open problem whose record no longer has it is closed.
    for (int numero : v.numeros) {
        QSqlQuery q;
        if (!AbreSql(q, Rede(), QStringLiteral("select recno,id_registro from sysint") +
                                    CondicaoAbertos(numero, v.tela, empresa)))
            continue;
        // The list is read to the end before the first update, so closing rows cannot disturb the
        // reading.
        QList<QPair<QString, QString>> abertos;
        while (q.next()) abertos.append({q.value(0).toString(), q.value(1).toString()});
        // recno already names the row, so the company is left out. Repeating the open condition
        // keeps the first solution time if another station closed the problem in the meantime.
        for (const auto &[recno, idRegistro] : abertos)
            if (v.resolvido(numero, idRegistro))
                ExecutaSql(QStringLiteral("update sysint set datahorasolucao=") + Agora() +
                               CondicaoAbertos(numero, v.tela, QString()) + " and recno=" + ColocarAspas(recno),
                           Rede());
    }
}

}  // namespace

// An empty verificacao runs every check. Either "4" or "5" runs the joint check for both numbers.
// Text that is not a number converts to 0, which no check has, so nothing runs.
void ValidarEmissaoFiscal(const QString &verificacao, const QString &empresa) {
    const QString pedida = verificacao.trimmed();
    const int numero = pedida.toInt();
    for (const Verificacao &v : Verificacoes())
        if (pedida.isEmpty() || v.numeros.contains(numero)) Executar(v, empresa.trimmed());
}

// Records one problem unless the same company, screen, number and record already have an open one.
// A problem that was solved can be recorded again, as a new row.
void RegistrarPendenciaFiscal(const QString &tela, const QString &empresa, const QString &idRegistro,
                              const QString &numero, const QString &rotulo) {
    bool ok = false;
    const int n = numero.trimmed().toInt(&ok);
    if (!ok) return;
    // The id is stored in one form so that the duplicate test below compares equal texts: " 0012"
    // becomes "12", and empty or non-numeric text becomes "0".
    const QString id = QString::number(idRegistro.trimmed().toLongLong());
    QString tipoErro, problema, solucao;
    {
        // The texts are optional: without a sysmsg row they stay empty and the problem is still
        // recorded with its label.
        QSqlQuery q;
        if (AbreSql(q, Rede(), QStringLiteral("select id_tipoErro,descricaodetalhadaerro,descricaodetalhadasolucao "
                                              "from sysmsg where id_erro=") + ColocarAspas(QString::number(n))) &&
            q.next()) {
            tipoErro = q.value(0).toString();
            problema = q.value(1).toString();
            solucao = q.value(2).toString();
        }
    }
    const QString severidade =
        tipoErro.isEmpty() ? QString()
                           : BuscaCamposSql(QStringLiteral("systip"), Rede(), QStringLiteral("Id_SysTip"), tipoErro,
                                            QStringLiteral("Descricao"));
    // One statement: two stations validating together cannot both record the same problem.
    ExecutaSql(QStringLiteral("INSERT INTO sysint (datahora, indentidademaquina, empresa, SysTipMsg, id_erro, "
                              "detalheerro, descricaotela, id_registro) select ") +
                   Agora() + "," + ColocarAspas(EnderecoIpLocal + "(" + CodigoMaquina + ")") + "," + ColocarAspas(empresa) + "," +
                   ColocarAspas(severidade) + "," + ColocarAspas(QString::number(n)) + "," + ColocarAspas(rotulo + CRLF + problema + CRLF + solucao) +
                   "," + ColocarAspas(tela) + "," + ColocarAspas(id) +
                   " from dual where not exists (select recno from sysint where empresa=" + ColocarAspas(empresa) +
                   " and descricaotela=" + ColocarAspas(tela) + " and id_erro=" + ColocarAspas(QString::number(n)) +
                   " and id_registro=" + ColocarAspas(id) + " and datahorasolucao is null)",
               Rede());
}

// ---------------------------------------------------------------------------------------------
// Downloads

namespace {

// The maker's file server through the program's one transfer layer (TLS, certificates checked).
bool BaixarCurl(const QString &caminhoRemoto, QByteArray &dados, QString &erro) {
    return net::ReceberArquivoRemoto({HostArquivosFabricante, UsuarioArquivosFabricante, SenhaArquivosFabricante},
                                     caminhoRemoto, dados, erro);
}

// The one place that holds the current downloader. It returns a reference so that
// DefinirBaixadorFiscal can replace it, and it is initialised on first use.
BaixadorArquivo &Baixador() {
    static BaixadorArquivo b = &BaixarCurl;
    return b;
}

// Reads to the end of the data because a file cut short shows its error only there. The local name
// is compared, so a prefix such as "xs:schema" is accepted; empty data has no root and is refused.
bool XsdBemFormado(const QByteArray &dados) {
    QXmlStreamReader xml(dados);
    bool raiz = false;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && !raiz) {
            raiz = true;
            if (xml.name() != QLatin1String("schema")) return false;
        }
    }
    return raiz && !xml.hasError();
}

// The whole file is parsed into a throwaway table, so a download passes exactly when TZvIBPTax
// could load it.
bool IbptBemFormado(const QByteArray &dados) {
    TZvIBPTax t;
    return t.CarregarDados(dados);
}

}  // namespace

// Returns the previous downloader so the caller can put it back. An empty function restores the
// default one.
BaixadorArquivo DefinirBaixadorFiscal(BaixadorArquivo baixador) {
    BaixadorArquivo anterior = Baixador();
    Baixador() = baixador ? std::move(baixador) : BaixadorArquivo(&BaixarCurl);
    return anterior;
}

// Each step runs only if the one before succeeded, and the target is touched last, so a failed
// download leaves the existing file as it was. valido may be empty, in which case any non-empty
// content is accepted.
bool BaixarArquivoFiscal(const QString &pasta, const QString &caminhoRemoto, const QString &nome,
                         const std::function<bool(const QByteArray &)> &valido) {
    // A path already noted as failed is not tried again and gives no second alert.
    if (DownloadJaFalhou(caminhoRemoto)) return false;
    QByteArray dados;
    QString erro;
    bool ok = Baixador()(caminhoRemoto, dados, erro);
    if (ok && dados.isEmpty()) {
        ok = false;
        erro = QStringLiteral("arquivo vazio");
    }
    if (ok && valido && !valido(dados)) {
        ok = false;
        erro = QStringLiteral("arquivo incompleto ou malformado");
    }
    if (ok) {
        QDir().mkpath(pasta);
        // QSaveFile writes to a temporary file and takes the final name only in commit, so a short
        // write or a full disk never leaves half a file under nome. The folder has to exist before
        // it is opened.
        QSaveFile arquivo(QDir(pasta).filePath(nome));
        ok = arquivo.open(QIODevice::WriteOnly) && arquivo.write(dados) == dados.size() && arquivo.commit();
        if (!ok) erro = QStringLiteral("não foi possível gravar o arquivo");
    }
    if (!ok) {
        qCWarning(lcFiscal).noquote() << "download" << caminhoRemoto << "falhou:" << erro;
        // The log always gets the failure; the user sees the alert only when AnotarDownloadFalho
        // returns false.
        if (!AnotarDownloadFalho(caminhoRemoto, erro))
            MostrarAlerta(ApelidoUsuario + QStringLiteral(", não foi possível baixar o arquivo (") + nome + "): " + erro, 3);
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------
// IBPT

namespace {

// One line of the CSV: ";" separated, fields optionally in double quotes ("" inside is one ").
QStringList CamposCsv(const QString &linha) {
    // For example 1;"a;b";"c ""d""" gives three fields: 1, a;b and c "d". The line breaks were
    // already split off, so a quoted field cannot span lines.
    QStringList campos;
    QString atual;
    bool aspas = false;
    for (int i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (aspas) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, a doubled quote is one literal quote and the second is skipped; a
                // single one ends the quoted part.
                if (i + 1 < linha.size() && linha.at(i + 1) == QLatin1Char('"')) {
                    atual += c;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                atual += c;
            }
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == QLatin1Char(';')) {
            campos << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last field has no ";" after it and is added here. A line ending in ";" therefore gets an
    // empty last field, which counts toward the total that CarregarDados checks.
    campos << atual;
    return campos;
}

// An empty rate is valid and means 0. Both "13,45" and "13.45" give 13.45, while "1.234,56" turns
// into "1.234.56" and is refused.
bool Aliquota(const QString &texto, double &valor) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        valor = 0;
        return true;
    }
    bool ok = false;
    valor = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

// Exactly two capital letters, so callers trim and upper-case first. The state becomes part of a
// file name and a remote path, and this keeps anything else out of them.
const QRegularExpression &SiglaUf() {
    static const QRegularExpression re(QStringLiteral("^[A-Z]{2}$"));
    return re;
}

// CarregarIbpTax builds its work table by replacing the opening "CREATE TABLE ibptax " of this
// text, blank included, so that beginning has to stay as it is. The 255 of Descricao is also the
// length the descriptions are cut to.
const char *CreateIbptax =
    "CREATE TABLE ibptax (Codigo varchar(20) NOT NULL ,Ex int(11) ,Tabela int(11) ,Descricao varchar(255) ,AliqNac "
    "double(16,4) ,AliqImp double(16,4) ,AliqEst double(16,4) ,AliqMun double(16,4) );";

// The local name has to match the one ArquivoIbpTax builds, or the downloaded file would never be
// found. The result is not passed on: CarregarIbpTax looks for the file itself.
void BaixarIbpt(const QString &uf) {
    const QString nome = QStringLiteral("TabelaIBPTax") + uf + QStringLiteral("15.1.B.csv");
    BaixarArquivoFiscal(CaminhoSistema(), QStringLiteral("/public/basearq/nfe/") + nome, nome, &IbptBemFormado);
}

}  // namespace

// On failure the old rows are cleared too, so a caller never works with the table of an earlier
// file.
bool TZvIBPTax::CarregarArquivo(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        Erro = QStringLiteral("arquivo não encontrado: ") + arquivo;
        Linhas.clear();
        return false;
    }
    return CarregarDados(f.readAll());
}

// All or nothing: one bad line empties Linhas, sets Erro and returns false, so a damaged file is
// never loaded in part.
bool TZvIBPTax::CarregarDados(const QByteArray &dados) {
    Linhas.clear();
    VigenciaInicio = VigenciaFim = QDate();
    Erro.clear();
    // The published files are Windows-1252; a UTF-8 one is read as such.
    QString texto = QString::fromUtf8(dados);
    // An accented Windows-1252 byte such as E7 before a plain letter is invalid UTF-8, and
    // fromUtf8 marks it with the replacement character. That mark is the sign to decode the data
    // again.
    if (texto.contains(QChar::ReplacementCharacter)) texto = DeCp1252(dados);
    // "\r\n" comes first in the pattern so that it counts as one break. Otherwise every second
    // line would be blank and the line numbers in Erro would be wrong.
    const QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (int n = 1; n < linhas.size(); ++n) {  // the first line is the header
        if (linhas.at(n).trimmed().isEmpty()) continue;
        const QStringList c = CamposCsv(linhas.at(n));
        LinhaIbpt l;
        bool tabelaOk = false;
        // Only the fields up to index 9 are used, but a line with fewer than 13 rejects the whole
        // file. This has to come before the fields are read by index.
        if (c.size() < 13) {
            Erro = QStringLiteral("linha %1 com %2 campos").arg(n + 1).arg(c.size());
            Linhas.clear();
            return false;
        }
        l.codigo = c.at(0).trimmed();
        l.ex = c.at(1).trimmed();
        l.tabela = c.at(2).trimmed().toInt(&tabelaOk);
        l.descricao = c.at(3);
        if (l.codigo.isEmpty() || !tabelaOk || !Aliquota(c.at(4), l.aliqNac) || !Aliquota(c.at(5), l.aliqImp) ||
            !Aliquota(c.at(6), l.aliqEst) || !Aliquota(c.at(7), l.aliqMun)) {
            Erro = QStringLiteral("linha %1 malformada").arg(n + 1);
            Linhas.clear();
            return false;
        }
        // The validity period is taken from the first data row only. A date that cannot be read
        // stays invalid, and VerificarArquivoIbpTax then treats the file as having no end date.
        if (Linhas.isEmpty()) {
            VigenciaInicio = QDate::fromString(c.at(8).trimmed(), QStringLiteral("dd/MM/yyyy"));
            VigenciaFim = QDate::fromString(c.at(9).trimmed(), QStringLiteral("dd/MM/yyyy"));
        }
        Linhas.append(l);
    }
    // A file with nothing but its header counts as a failure.
    if (Linhas.isEmpty()) Erro = QStringLiteral("nenhuma linha na tabela");
    return !Linhas.isEmpty();
}

QString ArquivoIbpTax(const QString &uf) {
    return CaminhoSistema(QStringLiteral("TabelaIBPTax") + uf + QStringLiteral("15.1.B.csv"));
}

// Makes sure the IBPT file is present and current for one state, or for every state of the local
// companies when none is given. A state that no local company has is not fetched.
void VerificarArquivoIbpTax(const QString &ufPedida) {
    const QString uf = ufPedida.trimmed().toUpper();
    if (!uf.isEmpty() && !SiglaUf().match(uf).hasMatch()) return;
    QStringList estados;
    QSqlQuery q;
    const QString sql = uf.isEmpty()
                            ? QStringLiteral("select siglaestado from empresa where siglaestado<>''")
                            : QStringLiteral("select siglaestado from empresa where siglaestado=") + ColocarAspas(uf);
    // A station whose local database has no company table has nothing to fetch.
    ConexaoBanco *local = LocalIbpt();
    // The table is tested before the real query runs, and without a local connection the list
    // simply stays empty.
    if (local && ExisteArquivoMySql(*local, QStringLiteral("select siglaestado from empresa limit 0,1")) &&
        AbreSql(q, local, sql))
        while (q.next()) {
            const QString x = q.value(0).toString().trimmed().toUpper();
            // Several companies in one state lead to a single check and at most one download.
            if (SiglaUf().match(x).hasMatch() && !estados.contains(x)) estados << x;
        }
    for (const QString &x : estados) {
        const QString arquivo = ArquivoIbpTax(x);
        const QFileInfo info(arquivo);
        if (!info.exists()) {
            BaixarIbpt(x);
            continue;
        }
        // The old file stays until a complete new one replaces it.
        const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
        // The file's own date is compared with the server's date, or with the station's clock when
        // that is unknown. At 181 days it is fetched again without being read; at 180 its content
        // decides.
        if (info.lastModified().date().daysTo(hoje) > 180) {
            BaixarIbpt(x);
            continue;
        }
        TZvIBPTax tabela;
        // An unreadable file is fetched again, and so is one past its last day. On the day of
        // VigenciaFim itself it is still good.
        if (!tabela.CarregarArquivo(arquivo) || (tabela.VigenciaFim.isValid() && hoje > tabela.VigenciaFim))
            BaixarIbpt(x);
    }
}

// Called before each slice is inserted, with the work table's name and the index of the slice's
// last row. Left empty, it is skipped.
std::function<void(const QString &, int)> GanchoLoteIbpt;

// Loads the state's file into the local ibptax table when the loaded state differs or the table is
// empty. The order matters: file checked, live table ensured, file parsed, work table filled,
// tables swapped, marker written.
void CarregarIbpTax(const QString &ufPedida) {
    const QString x = ufPedida.trimmed().toUpper();
    if (!SiglaUf().match(x).hasMatch()) return;
    VerificarArquivoIbpTax(x);
    ConexaoBanco *local = LocalIbpt();
    if (!local) return;
    // The live table has to exist, even empty, because the swap at the end renames it.
    if (!ExisteArquivoMySql(*local, QStringLiteral("select codigo from ibptax limit 0,1")))
        ExecutaSqlLocal(QLatin1String(CreateIbptax));
    const QString arquivo = ArquivoIbpTax(x);
    // Leaves when there is nothing to do: SP asked for, SP loaded and rows present. It also leaves
    // when the file is still not there after the check above.
    if (!(EstadoTabelaIbpt != x || TabelaVaziaTipo(QStringLiteral("ibptax"), QStringLiteral("ZelvarLocal"),
                                                   QStringLiteral("codigo"))) ||
        !QFileInfo::exists(arquivo))
        return;
    // Read first: a file that cannot be read leaves the loaded table and the marker as they are.
    TZvIBPTax tabela;
    if (!tabela.CarregarArquivo(arquivo)) {
        qCWarning(lcFiscal).noquote() << "tabela IBPT" << arquivo << "não lida:" << tabela.Erro;
        return;
    }
    // The rows go into a work table that replaces the live one only when every slice went in:
    // a failed load leaves the previous table in use.
    const QString nova = QStringLiteral("ibptaxnova");
    QString criar = QLatin1String(CreateIbptax);
    criar.replace(QStringLiteral("CREATE TABLE ibptax "), QStringLiteral("CREATE TABLE ") + nova + " ");
    // An interrupted load may have left the work table behind, so it is dropped before it is
    // created again. If either statement fails, the loop does not start.
    bool carregou = ExecutaSqlLocal(QStringLiteral("DROP TABLE IF EXISTS ") + nova) && ExecutaSqlLocal(criar);
    QString texto;
    const int ultima = int(tabela.Linhas.size()) - 1;
    for (int i = 0; carregou && i <= ultima; ++i) {
        const LinhaIbpt &l = tabela.Linhas.at(i);
        QString descricao = l.descricao;
        // Apostrophes become double quotes, one character for one, so the cut to 255 still fits
        // the column.
        descricao.replace(QLatin1Char('\''), QLatin1Char('"'));
        descricao = descricao.left(255);
        texto += "(" + ColocarAspas(l.codigo) + "," + (l.ex.isEmpty() ? QStringLiteral("null,") : ColocarAspas(l.ex) + ",") +
                 QString::number(l.tabela) + "," + ColocarAspas(descricao) + "," + ConverterRealSql(l.aliqNac) + "," +
                 ConverterRealSql(l.aliqImp) + "," + ConverterRealSql(l.aliqEst) + "," +
                 ConverterRealSql(l.aliqMun) + ")," + QLatin1Char('\r');
        // Row 0 alone does not close a slice, and the last row always does. With 1200 rows the
        // inserts go out at i = 500, 1000 and 1199, carrying 501, 500 and 199 rows. The loop below
        // strips the trailing comma and carriage return, so the values end in ")".
        if ((i > 0 && i % 500 == 0) || i == ultima) {
            while (!texto.isEmpty() && !texto.endsWith(QLatin1Char(')'))) texto.chop(1);
            if (GanchoLoteIbpt) GanchoLoteIbpt(nova, i);
            carregou = ExecutaSqlLocal(QStringLiteral("insert into ") + nova +
                                       " (codigo,ex,tabela,descricao,aliqNac,aliqImp,AliqEst,AliqMun) values " + texto +
                                       ";");
            texto.clear();
            MostrarAlerta(QStringLiteral("Incluindo IbpTax ") + QString::number(i), 0);
        }
        MostrarAlerta(QString(), 0);
    }
    // One statement swaps the two tables: no moment without a table.
    carregou = carregou && ExecutaSqlLocal(QStringLiteral("DROP TABLE IF EXISTS ibptaxvelha")) &&
               ExecutaSqlLocal(QStringLiteral("RENAME TABLE ibptax TO ibptaxvelha, ") + nova + " TO ibptax");
    // Runs after a failed load as well; the live table is not touched, since it only takes this
    // name within the swap.
    ExecutaSqlLocal(QStringLiteral("DROP TABLE IF EXISTS ibptaxvelha"));
    if (!carregou) {
        ExecutaSqlLocal(QStringLiteral("DROP TABLE IF EXISTS ") + nova);
        MostrarAlerta(QString(), 0);
        MostrarMensagem(QStringLiteral("A tabela IBPT de ") + x +
                            " não foi carregada: o banco recusou a gravação das linhas.\n"
                            "A tabela anterior continua em uso.",
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"));
        return;
    }
    // The marker is set only after the swap, in memory and on disk. After a failed load it keeps
    // its old value, so the next call tries again.
    EstadoTabelaIbpt = x;
    QDir().mkpath(CaminhoSistema(QStringLiteral("nuv")));
    GravarLinhaArquivo(CaminhoSistema(QStringLiteral("nuv/esttax.txt")), x);
}

// ---------------------------------------------------------------------------------------------
// Libraries and schemas

void InstalarDllsFiscais() {
    // The signing and XML libraries come from the system's packages here: nothing is fetched,
    // copied into a system folder or registered.
    qCInfo(lcFiscal) << "bibliotecas fiscais: nada a instalar (vêm dos pacotes do sistema)";
}

// The main set is fetched when forced, when the layout file is under 309000 bytes or when the
// Averb schema is absent. The correction letter schemas are handled one by one afterwards.
void VerificarSchemasNFe(bool forcar) {
    const QString pasta = CaminhoSistema(QStringLiteral("schemas/ve400"));
    if (forcar || ObterTamanhoArquivo(pasta + QStringLiteral("/leiauteNFe_v4.00.xsd")) < 309000 ||
        !QFileInfo::exists(pasta + QStringLiteral("/Averb_v1.00.xsd"))) {
        // The slot is filled by InstalarRotinasFiscais; before that only a warning is logged.
        if (ServicosRotinasFiscais().BaixarSchemasNfe)
            ServicosRotinasFiscais().BaixarSchemasNfe();
        else
            qCWarning(lcFiscal) << "download do conjunto de schemas NF-e não instalado";
    }
    // A file server that did not answer this session was told once: no wait per file.
    if (EstadoInternet().servidorArquivos == SessaoInternet::Servidor::NaoResponde) return;
    // Only absent files are fetched, even with forcar. A failure of one does not stop the others,
    // and each has to be well-formed XML with a schema root before it is written.
    for (const char *nome : {"envCCe_v1.00.xsd", "retEnvCCe_v1.00.xsd", "procCCeNFe_v1.00.xsd",
                             "leiauteCCe_v1.00.xsd", "CCe_v1.00.xsd"}) {
        const QString arquivo = QString::fromLatin1(nome);
        if (!QFileInfo::exists(pasta + QLatin1Char('/') + arquivo))
            BaixarArquivoFiscal(pasta, QStringLiteral("/public/basearq/schemasve400/") + arquivo, arquivo,
                                &XsdBemFormado);
    }
}

// One shared instance, created on first use with whatever slots nobody has filled yet left empty.
ServicosFiscais &ServicosRotinasFiscais() {
    static ServicosFiscais s;
    return s;
}

// Has to run before the slots are used. Calling it again just assigns the same routines. The
// schema check is passed as a callback to BaixarDllsFaltantes, with forcar false, so complete
// schemas are not fetched again.
void InstalarRotinasFiscais() {
    ServicosConfig().CarregarIbpTax = [](const QString &estado) { CarregarIbpTax(estado); };
    ServicosConfig().InstalarDllsFiscais = [] { InstalarDllsFiscais(); };
    ServicosTemporizadores().iniciarReenvioNFCe = [] { IniciarReenvioNFCe(); };
    ServicosRotinasFiscais().BaixarSchemasNfe = [] { BaixarSchemasNfe(); };
    ServicosEntrada().baixarDllsFaltantes = [] { BaixarDllsFaltantes([] { VerificarSchemasNFe(false); }); };
}

}  // namespace zv
