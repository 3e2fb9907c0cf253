// Block C gathering: the period's goods documents become C100 (with C101), each followed by its
// items and analytic lines; then the denied NF-e and the other documents of the block.
#include "sped/GeracaoSpedBlocoC_p.h"
#include "sped/GeracaoSpedSql.h"

#include "core/direitos.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/comum/diasdata.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtSql/QSqlRecord>

#include <algorithm>

namespace zv {

namespace blococ {

namespace {
qint64 g_nanosSql = 0;

// Models kept out of the C100 family (consumer notes, bills, transport, communication); a model
// found in the text is kept out, so a sale without a model, or of model "2", is kept out as well.
const QString kModelosFora = QStringLiteral(",02,06,28,29,21,22,07,08,09,10,11,26,27,57,");

QString Aspas(const QString &t) { return ColocarAspas(t); }
}  // namespace

bool Abrir(QSqlQuery &q, const QString &sql) {
    QElapsedTimer t;
    t.start();
    q.setForwardOnly(true);
    const bool ok = AbreSql(q, &ZvDb->Rede, sql);
    g_nanosSql += t.nsecsElapsed();
    return ok;
}

bool AbrirLocal(QSqlQuery &q, const QString &sql) {
    QElapsedTimer t;
    t.start();
    q.setForwardOnly(true);
    const bool ok = AbreSql(q, &ZvDb->Local, sql);
    g_nanosSql += t.nsecsElapsed();
    return ok;
}

bool ExecutarLocal(const QString &sql) {
    QElapsedTimer t;
    t.start();
    const bool ok = ExecutaSqlLocal(sql);
    g_nanosSql += t.nsecsElapsed();
    return ok;
}

double SegundosSql() { return double(g_nanosSql) / 1e9; }
void ZerarSegundosSql() { g_nanosSql = 0; }

void ProcessarDeTempoEmTempo() {
    static QElapsedTimer ultima;
    if (ultima.isValid() && !ultima.hasExpired(20)) return;
    QCoreApplication::processEvents();
    ultima.start();
}

bool Ocorre(const QString &parte, const QString &texto) { return !parte.isEmpty() && texto.contains(parte); }

double Num(const QVariant &v) {
    if (v.isNull()) return 0.0;
    if (v.typeId() != QMetaType::QString) return v.toDouble();
    // A number the statement handed over as its text (NumeroComoTexto): plain digits with at
    // most one point are read here, anything else by the full parse.
    const QString t = v.toString();
    const QChar *c = t.constData(), *fim = c + t.size();
    const bool negativo = c != fim && *c == u'-';
    if (negativo) ++c;
    const QChar *digitosDe = c;
    quint64 mantissa = 0;
    int digitos = 0, casas = -1;  // significant digits; places after the point (-1: no point)
    for (; c != fim && digitos <= 15; ++c) {
        const char16_t u = c->unicode();
        if (u == u'.' && casas < 0) {
            casas = 0;
        } else if (u >= u'0' && u <= u'9') {
            if (mantissa != 0 || u != u'0') ++digitos;
            mantissa = mantissa * 10 + (u - u'0');
            if (casas >= 0) ++casas;
        } else {
            break;
        }
    }
    // With up to 15 digits and 22 places the digits and the power of ten are exact doubles, and
    // their quotient is the double nearest to the text, which the full parse gives too.
    if (c == fim && c != digitosDe && digitos <= 15 && casas != 0 && casas <= 22) {
        static constexpr double potencias[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const double r = double(mantissa) / potencias[qMax(casas, 0)];
        return negativo ? -r : r;
    }
    bool ok = false;
    const double r = t.toDouble(&ok);
    return ok ? r : 0.0;  // the driver hands over null for a number it cannot read
}

QString NumeroComoTexto(const QString &expressao) { return "cast(" + expressao + " as char)"; }
QString Txt(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

QString CfopDe(const QString &natureza) {
    return QString::number(ConverterTextoInteiro(FiltrarDigitos(natureza, 0)));
}

QString UnidadeCodigo(Contexto &c, const QString &unidade) {
    auto it = c.unidades.constFind(unidade);
    if (it != c.unidades.constEnd()) return *it;
    QSqlQuery q;
    QString codigo;
    if (Abrir(q, "select recno from unidade where descricao=" + Aspas(unidade) + " limit 1") && q.next())
        codigo = Txt(q.value(0));
    c.unidades.insert(unidade, codigo);
    return codigo;
}

namespace {


QString CodigoParticipante(Contexto &c, bool cliente, const QString &nome) {
    const QString chave = (cliente ? QStringLiteral("c|") : QStringLiteral("f|")) + nome;
    auto it = c.codigosPart.constFind(chave);
    if (it != c.codigosPart.constEnd()) return *it;
    QSqlQuery q;
    QString codigo;
    if (Abrir(q, QStringLiteral("select codigoparticipante from ") + (cliente ? "cliente" : "fornec") +
                     " where fantasia=" + Aspas(nome) + " limit 1") &&
        q.next())
        codigo = Txt(q.value(0));
    c.codigosPart.insert(chave, codigo);
    return codigo;
}

QString CnpjFornecedor(Contexto &c, const QString &nome, const QString &empresa) {
    auto it = c.cnpjFornec.constFind(nome);
    if (it != c.cnpjFornec.constEnd()) return *it;
    QSqlQuery q;
    QString cnpj;
    if (Abrir(q, "select cgc from fornec where fantasia=" + Aspas(nome) + " and empresa=" + Aspas(empresa) +
                     " limit 1") &&
        q.next())
        cnpj = Txt(q.value(0));
    cnpj = FiltrarDigitos(cnpj, 0).leftJustified(14, QLatin1Char(' '));
    c.cnpjFornec.insert(nome, cnpj);
    return cnpj;
}

}  // namespace

QString UfParticipante(Contexto &c, const QString &nome) {
    auto it = c.ufParticipante.constFind(nome);
    if (it != c.ufParticipante.constEnd()) return *it;
    QSqlQuery q;
    QString uf;
    if (Abrir(q, "select uf from cliente where fantasia=" + Aspas(nome) + " limit 1") && q.next())
        uf = Txt(q.value(0));
    else if (Abrir(q, "select uf from fornec where fantasia=" + Aspas(nome) + " limit 1") && q.next())
        uf = Txt(q.value(0));
    c.ufParticipante.insert(nome, uf);
    return uf;
}

void SomarIcmsSt(const QString &uf, double valor, const QString &coluna) {
    QSqlQuery q;
    const QString quantia = ConverterRealSql(valor);
    if (AbrirLocal(q, "select recno from icmssttemp where uf=" + Aspas(uf) + " limit 1") && q.next()) {
        ExecutarLocal("update icmssttemp set " + coluna + "=" + coluna + "+" + quantia + " where recno=" +
                      Txt(q.value(0)));
        return;
    }
    QString valores;
    for (const char *c : {"vlentrada", "vlsaida", "vldevolucao", "vlressarcimento"})
        valores += "," + (coluna == QLatin1String(c) ? Aspas(quantia) : QStringLiteral("0"));
    ExecutarLocal("insert into icmssttemp (uf,vlentrada,vlsaida,vldevolucao,vlressarcimento) value(" + Aspas(uf) +
                  valores + ")");
}

namespace {

// One row when an item of the document is a stock item of the kind "Serviço".
QString SqlServico(const QString &empresa, const QString &numero) {
    const QString condEmpresa = empresa.isEmpty() ? QString() : " and empresa=" + ColocarAspas(empresa);
    const QString estoque = empresa.isEmpty() ? QStringLiteral("e.codigo=x.codigo")
                                              : QStringLiteral("e.codigo=x.codigo and e.empresa=x.empresa");
    return "select 1 from ((select empresa,codigo from vendadet where numero=" + ColocarAspas(numero) + condEmpresa +
           ") union (select empresa,codigo from osdet where numero=" + ColocarAspas(numero) + condEmpresa +
           ")) x where (select e.tipoproduto from estoque e where " + estoque + " limit 1)='Serviço' limit 1";
}

Documento LerDocumento(const QSqlQuery &q) {
    Documento d;
    d.frete = Num(q.value(0));
    d.tiponota = Txt(q.value(1));
    d.numero = Txt(q.value(2));
    d.cliente = Txt(q.value(3));
    d.data = q.value(4).toDate();
    d.total = Num(q.value(5));
    d.tipo = Txt(q.value(6));
    d.empresa = Txt(q.value(7));
    d.acrescimototal = Num(q.value(8));
    d.nf = Txt(q.value(9));
    d.importacao = Num(q.value(10));
    d.modelo = Txt(q.value(11));
    d.valorBCIcms = Num(q.value(12));
    d.valorIcms = Num(q.value(13));
    d.valorBCIcmsST = Num(q.value(14));
    d.valorIcmsST = Num(q.value(15));
    d.danfe = Txt(q.value(16));
    d.cupomfiscal = Txt(q.value(17));
    d.serie = Txt(q.value(18));
    d.natureza = Txt(q.value(19));
    d.emissao = q.value(20).toDate();
    d.tipoemissaonota = Txt(q.value(21));
    d.vfcpufdest = Num(q.value(22));
    d.vicmsufdest = Num(q.value(23));
    d.vicmsufremet = Num(q.value(24));
    const QString origem = Txt(q.value(25));
    d.daVenda = origem != QLatin1String("M");
    d.origem = origem.isEmpty() ? 'V' : char(origem.at(0).toLatin1());
    return d;
}

// Documents read together: the facts of a batch come in a few statements keyed by number.
constexpr int kLote = 2000;

bool ExecutarRede(const QString &sql) {
    QElapsedTimer t;
    t.start();
    const bool ok = ExecutaSql(sql, &ZvDb->Rede);
    g_nanosSql += t.nsecsElapsed();
    return ok;
}

// The partners of a batch's documents, read together: for each name not yet known, its code in
// the customer and in the supplier table, its state and the company's supplier CNPJ, in the
// look-up caches. The names go into a table of the session in the name column's own collation,
// so that the server matches them as it matches one name, and the first row by recno is the one
// a single read takes. A name kept under another spelling of one already sent is left to the
// single reads.
void LerParticipantes(Contexto &c, const QList<Documento> &documentos, const QString &empresa) {
    QStringList nomes;
    QSet<QString> vistos;
    for (const Documento &d : documentos)
        if (!c.ufParticipante.contains(d.cliente) && !vistos.contains(d.cliente)) {
            vistos.insert(d.cliente);
            nomes << d.cliente;
        }
    if (nomes.isEmpty()) return;
    const QString tabela = QStringLiteral("zvspednomes");
    if (!ExecutarRede("drop temporary table if exists " + tabela) ||
        !ExecutarRede("create temporary table " + tabela +
                      " (primary key (nome)) engine=memory select fantasia as nome from cliente where 1=0"))
        return;
    for (qsizetype i = 0; i < nomes.size(); i += 500) {
        QStringList valores;
        for (qsizetype j = i; j < qMin(nomes.size(), i + 500); ++j) valores << "(" + ColocarAspas(nomes[j]) + ")";
        if (!ExecutarRede("insert ignore into " + tabela + " (nome) values " + valores.join(QLatin1Char(','))))
            return;
    }
    struct Linha {
        bool existe = false;
        QString codigo, uf;
    };
    // name -> first row of each table; cnpj of the company's supplier
    QHash<QString, Linha> clientes, fornecedores;
    QHash<QString, QString> cnpjs;
    const auto ler = [&](const QString &sql, auto &&guardar) {
        QSqlQuery q;
        if (!Abrir(q, sql)) return false;
        while (q.next()) guardar(q);
        return true;
    };
    const auto primeiro = [](QHash<QString, Linha> &linhas) {
        return [&linhas](const QSqlQuery &q) {
            const QString nome = q.value(0).toString();
            if (linhas.contains(nome)) return;
            linhas.insert(nome, {!q.isNull(1), Txt(q.value(2)), Txt(q.value(3))});
        };
    };
    const QString de = " from " + tabela + " k left join ";
    const bool lidos =
        ler("select k.nome,c.recno,c.codigoparticipante,c.uf" + de + "cliente c on c.fantasia=k.nome order by k.nome,c.recno",
            primeiro(clientes)) &&
        ler("select k.nome,f.recno,f.codigoparticipante,f.uf" + de + "fornec f on f.fantasia=k.nome order by k.nome,f.recno",
            primeiro(fornecedores)) &&
        ler("select k.nome,f.recno,f.cgc" + de + "fornec f on f.fantasia=k.nome and f.empresa=" + ColocarAspas(empresa) +
                " order by k.nome,f.recno",
            [&](const QSqlQuery &q) {
                const QString nome = q.value(0).toString();
                if (!cnpjs.contains(nome)) cnpjs.insert(nome, Txt(q.value(2)));
            });
    ExecutarRede("drop temporary table if exists " + tabela);
    if (!lidos) return;
    for (auto it = clientes.constBegin(); it != clientes.constEnd(); ++it) {
        const QString &nome = it.key();
        const Linha cliente = *it, fornecedor = fornecedores.value(nome);
        c.codigosPart.insert(QStringLiteral("c|") + nome, cliente.codigo);
        c.codigosPart.insert(QStringLiteral("f|") + nome, fornecedor.codigo);
        c.ufParticipante.insert(nome, cliente.existe ? cliente.uf : fornecedor.uf);
        c.cnpjFornec.insert(nome, FiltrarDigitos(cnpjs.value(nome), 0).leftJustified(14, QLatin1Char(' ')));
    }
}

}  // namespace

const QString kTabelaLote = QStringLiteral("zvspedlote");

bool PrepararLote(const QStringList &numeros, const QList<bool> &itens) {
    if (!ExecutarRede("drop temporary table if exists " + kTabelaLote) ||
        !ExecutarRede("create temporary table " + kTabelaLote +
                      " (primary key (numero)) engine=memory select numero,0 as itens from venda where 1=0"))
        return false;
    constexpr int kPorInsercao = 500;
    for (qsizetype i = 0; i < numeros.size(); i += kPorInsercao) {
        QStringList valores;
        for (qsizetype j = i; j < qMin(numeros.size(), i + kPorInsercao); ++j)
            valores << "(" + ColocarAspas(numeros[j]) + (itens.value(j) ? ",1)" : ",0)");
        if (!ExecutarRede("insert into " + kTabelaLote + " (numero,itens) values " + valores.join(QLatin1Char(',')) +
                          " on duplicate key update itens=greatest(itens,values(itens))"))
            return false;
    }
    return true;
}

void DescartarLote() { ExecutarRede("drop temporary table if exists " + kTabelaLote); }

namespace {

QString TabelaDocumento(char origem) {
    return origem == 'O' ? QStringLiteral("os") : origem == 'M' ? QStringLiteral("moviment") : QStringLiteral("venda");
}

// Reads the facts of the documents whose numbers `lote` lists (a table `k` of numbers as the
// document tables hold them); their items only for the numbers of `loteItens` (none when
// empty). With `unico` every row is the one document's, whatever its number. The statements
// match numbers on the server, as the per-document reads did. Without `servicos` (no stock item
// of the kind "Serviço" at all) the service test is known to fail and is not run.
// Without `recebimentos` (no receivable of the company at all) none is looked for either.
void LerFatos(TGeracaoSpedFiscal &g, const QString &lote, const QStringList &numeros, const QString &loteItens,
              bool servicos, bool recebimentos, QHash<QString, Fatos> &fatos, Fatos *unico) {
    // The rows of one number come together: its facts are kept at hand until the number changes
    // (the hash may move its entries when a new number goes in, never while one is read).
    QString numeroAtual;
    Fatos *atuais = nullptr;
    auto de = [&](const QSqlQuery &q) -> Fatos & {
        if (unico) return *unico;
        const QString numero = Txt(q.value(0));
        if (!atuais || numero != numeroAtual) {
            atuais = &fatos[numero];
            numeroAtual = numero;
        }
        return *atuais;
    };
    const QString empresa = g.Opcoes.Empresa.trimmed();
    QSqlQuery q;
    // Presence and the service test.
    {
        const QString doEstoque = empresa.isEmpty() ? QStringLiteral("e.codigo=x.codigo")
                                                    : QStringLiteral("e.codigo=x.codigo and e.empresa=x.empresa");
        const QString daEmpresa = empresa.isEmpty() ? QString() : " and x.empresa=" + ColocarAspas(empresa);
        auto existe = [&](const QString &tabela) {
            return "exists(select 1 from " + tabela + " x where x.numero=k.numero" + daEmpresa +
                   " and (select e.tipoproduto from estoque e where " + doEstoque + " limit 1)='Serviço')";
        };
        if (servicos && Abrir(q, "select k.numero," + existe(QStringLiteral("vendadet")) + " or " +
                                            existe(QStringLiteral("osdet")) + " from " + lote))
            while (q.next()) de(q).servico = q.value(1).toInt() != 0;
    }
    // Receivables of the document: its number, or the number and an instalment.
    if (recebimentos) {
        // The receivables of the batch's numbers first, by the index on the document.
        QStringList doLote;
        for (const QString &n : numeros) doLote << "documento like " + ColocarAspas(EscaparLike(n) + "%");
        if (Abrir(q, "select k.numero,count(*),max(r.tipo) from " + lote + " join (select documento,tipo from recpag "
                     "where (" + doLote.join(QStringLiteral(" or ")) + ")" + g.CondicaoEmpresa +
                         ") r on " + sql_sped::ParcelaDoDocumento(QStringLiteral("r.documento"), QStringLiteral("k.numero")) +
                     " group by k.numero"))
            while (q.next()) {
                Fatos &f = de(q);
                f.pagamentos = q.value(1).toInt();
                f.tipoPagamento = Txt(q.value(2));
            }
    }
    // The first NF-e record of each number.
    {
        // By number, not by the facts' place: new numbers may move the facts of earlier ones.
        QHash<QString, qint64> primeiro;
        if (Abrir(q, "select k.numero,d.danfe,d.recno from " + lote + " join danfe d on d.numero=k.numero and "
                     "d.empresa=" + ColocarAspas(empresa)))
            while (q.next()) {
                Fatos &f = de(q);
                const QString numero = unico ? QString() : Txt(q.value(0));
                const qint64 recno = q.value(2).toLongLong();
                if (f.chaveLida && primeiro.value(numero) <= recno) continue;
                f.chaveLida = true;
                f.chave = Txt(q.value(1)).left(44);
                primeiro.insert(numero, recno);
            }
    }
    // Analytic lines and, in the same pass over the items, the item sums of each item table
    // (added up here from the groups: they go into the file as amounts of four places, which
    // the order of adding cannot move).
    if (Abrir(q, AnaliticoSql(QString(), ColocarAspas(empresa), false, g.ExisteTabela(QStringLiteral("movdet")),
                                     lote, QStringLiteral("1") + g.CondicaoEmpresa)))
        while (q.next()) {
            Fatos &f = de(q);
            if (q.value(18).toInt() == 1)
                f.analiticos.append(
                    LinhaDe(q, 1, 18, Lugares({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})));
            for (int lado = 0; lado < 2; ++lado)
                for (int i = 0; i < 6; ++i) f.somas[lado][i] += Num(q.value(19 + lado * 6 + i));
        }
    // Items and their PIS and COFINS, where a C170 may come out.
    if (loteItens.isEmpty()) return;
    const QString &itens = loteItens;
    // A document's lines table by table in the order they were entered, which is the order of
    // the items on the document (a per-document read gave them in whatever order the index the
    // server picked for that document held them); the first PIS line of a code is the first
    // entered.
    auto ordem = [](QList<QVariantList> &linhas, int tabela, int recno) {
        std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantList &a, const QVariantList &b) {
            const int ta = tabela < 0 ? 0 : a.value(tabela).toInt(), tb = tabela < 0 ? 0 : b.value(tabela).toInt();
            return ta != tb ? ta < tb : a.value(recno).toLongLong() < b.value(recno).toLongLong();
        });
    };
    // A PIS line: the code, piscst, pisvbc, pisppis, the quantity, pisvaliqprod, pisvpis, cofcst,
    // cofvbc, cofpcofins, cofvaliqprod, cofvcofins, and the entry.
    constexpr int kColunasItem = 26, kItem = 26, kPis = 27, kValoresPis = 28;
    if (Abrir(q, ItensSql(g, itens)))
        while (q.next()) {
            Fatos &f = de(q);
            QVariantList linha =
                LinhaDe(q, 1, kColunasItem, Lugares({1, 3, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 22}));
            if (q.value(kPis).toInt() == 1) {
                QVariantList p;
                p.reserve(13);
                p << linha.value(0);
                for (int i = 0; i < 10; ++i) {
                    if (i == 3) p << linha.value(1);
                    const QVariant v = q.value(kValoresPis + i);
                    p << (i == 0 || i == 5 || v.isNull() ? v : QVariant(Num(v)));  // the two CSTs are codes
                }
                p << linha.value(24);
                f.pis.append(std::move(p));
            }
            if (q.value(kItem).toInt() == 1) f.itens.append(std::move(linha));
        }
    auto ordenar = [&](Fatos &f) {
        ordem(f.itens, 23, 24);
        ordem(f.pis, -1, 12);
    };
    if (unico)
        ordenar(*unico);
    else
        for (Fatos &f : fatos) ordenar(f);
}

}  // namespace

}  // namespace blococ

using namespace blococ;

void TGeracaoSpedFiscal::AbrirDocumentos() {
    const QString periodo = " and " + CondicaoPeriodoIni + " and " + CondicaoPeriodoFim;
    const QString tipos = " " + sql_sped::Contido(QStringLiteral("tipo"), TiposMovimento) + " ";
    const auto n = [](const char *coluna) { return NumeroComoTexto(QLatin1String(coluna)); };
    auto deVenda = [&](const QString &tabela, const QString &origem) {
        return "select " + n("Frete") + ",tiponota,numero,cliente,data," + n("total") + ",tipo,empresa," +
               n("acrescimototal") + ",nf," + n("importacao") + ",modelo," + n("ValorBCIcms") + "," + n("ValorIcms") +
               "," + n("ValorBCIcmsST") + "," + n("ValorIcmsST") +
               ",danfe,cupomfiscal,serie,natureza,date(emissao),tipoemissaonota," + n("vfcpufdest") + "," +
               n("vicmsufdest") + "," + n("vicmsufremet") + ",'" + origem + "' as origem from " + tabela + " where " +
               tipos + periodo + CondicaoEmpresa + " and (nf<>'' or cupomfiscal<>'') and " +
               sql_sped::NaoContido(QStringLiteral("modelo"), kModelosFora);
    };
    // Purchases are taken whatever types are ticked.
    const QString movimentos =
        "select 0,'',numero,cliente,data," + n("total") + ",tipo,empresa," + n("acrescimototal") +
        ",nf,0,'',0,0,0,0,'',cupom,serie,natureza,date(emissao),'',0,0,0,'M' from moviment where locate('2',tipo)>0" +
        periodo + CondicaoEmpresa + " and (nf<>'' or cupom<>'')";
    QStringList consultas = {deVenda("venda", "V"), deVenda("os", "O")};
    if (ExisteTabela(QStringLiteral("moviment"))) consultas << movimentos;
    // The order of entry, whichever way the server finds the period's rows (by date on a month
    // among years, by a scan on a month that is most of the table). One statement a table: a
    // sort of their union would cost a large month a pass over all its rows.
    Documentos.clear();
    QuantidadeDocumentos = 0;
    for (const QString &sql : std::as_const(consultas)) {
        QSqlQuery q;
        if (Abrir(q, sql + " order by recno") && q.isActive()) QuantidadeDocumentos += qMax(0, q.size());
        Documentos.append(q);
    }
    DefinirProgresso(0, QuantidadeDocumentos);
}

bool TGeracaoSpedFiscal::ExisteServicoNoMovimento(const QString &empresa, const QString &numero) {
    QSqlQuery q;
    return Abrir(q, SqlServico(empresa, numero)) && q.next();
}

void TGeracaoSpedFiscal::GerarBlocoC() {
    sped::TBloco_C *bloco = Escritor->Bloco_C();
    sped::TRegistroC001 *c001 = bloco->ObterRegistroC001();
    Contexto ctx;
    ctx.geracao = this;
    ctx.calcularIcmsRetido = VerificarConfigRede(QStringLiteral("CalcularIcmsRetido"));
    const QString empresa = Opcoes.Empresa.trimmed();
    Processar();

    // The documents were opened by AbrirDocumentos; they are taken a batch at a time, so that
    // only one batch of them and of their facts is held.
    QList<Documento> documentos;
    documentos.reserve(kLote);
    const auto lerLote = [&]() {
        documentos.clear();
        while (documentos.size() < kLote && !Documentos.isEmpty()) {
            QSqlQuery &q = Documentos.first();
            if (q.isActive() && q.next())
                documentos.append(LerDocumento(q));
            else
                Documentos.removeFirst();
        }
        return !documentos.isEmpty();
    };
    if (lerLote() && !documentos.first().numero.isEmpty()) {
        c001->IND_MOV = sped::imComDados;
        // The service test looks for an item whose stock row is of that kind: with no such
        // stock row in any company it cannot succeed.
        bool servicos = true;
        {
            QSqlQuery q;
            if (Abrir(q, QStringLiteral("select 1 from estoque where tipoproduto='Serviço' limit 1"))) servicos = q.next();
        }
        // A batch's receivables are found by one prefix test per number, costly to plan even on
        // an empty table: not sent when the company has none.
        bool recebimentos = true;
        {
            QSqlQuery q;
            if (Abrir(q, "select 1 from recpag where 1=1" + CondicaoEmpresa + " limit 1")) recebimentos = q.next();
        }
        int linha = 0;
        int naPorcao = 0;
        const bool porcoes = Escritor->PodeEscreverPorcoes();
        QHash<QString, Fatos> fatos;
        do {
          // The batch: its numbers as the document tables hold them.
          fatos.clear();
          QStringList textos;
          QList<bool> itens;
          for (const Documento &d : std::as_const(documentos)) {
              textos << d.numero;
              itens << TalvezC170(*this, d);
          }
          if (PrepararLote(textos, itens)) {
              LerFatos(*this, kTabelaLote + " k", textos,
                       "(select numero from " + kTabelaLote + " where itens=1) k", servicos, recebimentos, fatos,
                       nullptr);
          }
          LerParticipantes(ctx, documentos, empresa);
          {
              // The rows of the batch's new partners, for their 0150.
              QStringList clientes, fornecedores;
              for (const Documento &d : std::as_const(documentos))
                  if (const QString nome = d.cliente.trimmed(); !Participantes.contains(nome))
                      (Ocorre(d.tipo, QStringLiteral("D156AUPLH07")) ? clientes : fornecedores) << nome;
              LerParceiros(clientes, QStringLiteral("cliente"));
              LerParceiros(fornecedores, QStringLiteral("fornec"));
          }
          {
              // Each code once, in the order met.
              QStringList codigos;
              QSet<QString> vistos;
              for (const Fatos &f : std::as_const(fatos))
                  for (const QVariantList &item : f.itens)
                      if (const QString codigo = Txt(item.value(0)); !vistos.contains(codigo)) {
                          vistos.insert(codigo);
                          codigos << codigo;
                      }
              LerProdutos(codigos);
          }
          for (const Documento &d : std::as_const(documentos)) {
            ++linha;
            DefinirProgresso(linha);
            ProcessarDeTempoEmTempo();
            // A number the batch gave under another spelling is read on its own.
            Fatos proprio;
            auto it = fatos.constFind(d.numero);
            if (it == fatos.constEnd()) {
                const QString so = "(select numero from " + TabelaDocumento(d.origem) + " where numero=" +
                                   ColocarAspas(d.numero) + CondicaoEmpresa + " limit 1) k";
                LerFatos(*this, so, {d.numero}, TalvezC170(*this, d) ? so : QString(), servicos, recebimentos, fatos,
                         &proprio);
            }
            const Fatos &f = it == fatos.constEnd() ? proprio : *it;
            if (f.servico) {
                AdicionarCritica(QStringLiteral(" numero=\"") + d.numero +
                                 QStringLiteral(" existe serviço incluído nesse movimento (não pode)"));
                DocumentoRegistrado(QString(QLatin1Char(d.origem)), d.numero);  // named above
                if (MostrarPaginaValidacao) MostrarPaginaValidacao();
                continue;
            }
            if (!d.cupomfiscal.isEmpty() && d.nf.isEmpty()) continue;

            sped::TRegistroC100 *c100 = bloco->CriarRegistroC100();
            DocumentoRegistrado(QString(QLatin1Char(d.origem)), d.numero);
            const bool clienteTabela = Ocorre(d.tipo, QStringLiteral("D156AUPLH07"));
            const QString codPart = CodigoParticipante(ctx, clienteTabela, d.cliente);
            if (Ocorre(d.natureza.left(1), QStringLiteral("567"))) {
                c100->IND_OPER = sped::ioSaida;
                c100->IND_EMIT = sped::ieEmissaoPropria;
            } else {
                c100->IND_OPER = sped::ioEntrada;
                const QString cnpj = CnpjFornecedor(ctx, d.cliente, empresa);
                if (cnpj == CnpjEmpresa || d.tiponota == u"E" ||
                    d.tipoemissaonota == u"P")
                    c100->IND_EMIT = sped::ieEmissaoPropria;
                else
                    c100->IND_EMIT = sped::ieTerceiros;
            }
            if (!Ocorre(d.modelo, QStringLiteral(",65,")) && d.tipo != u"C") c100->COD_PART = codPart;

            // Model and key from the NF-e record.
            auto chave = [&]() { return f.chave; };
            if (!d.modelo.trimmed().isEmpty() && d.cupomfiscal.trimmed().isEmpty())
                c100->COD_MOD = d.modelo.trimmed();
            else
                c100->COD_MOD = chave().trimmed().isEmpty() ? QStringLiteral("01") : QStringLiteral("55");

            if (!Participantes.contains(d.cliente.trimmed()) &&
                !Ocorre(c100->COD_MOD, QStringLiteral(",02,65,")))
                AdicionarParticipante(d.cliente, empresa,
                                      clienteTabela ? QStringLiteral(" cliente ") : QStringLiteral(" fornec "),
                                      Participantes, QString(), c100->COD_PART);

            c100->SER = d.serie;
            c100->NUM_DOC = QString::number(ConverterTextoInteiro(!d.nf.isEmpty() ? d.nf : d.cupomfiscal));
            c100->CHV_NFE = !d.danfe.trimmed().isEmpty() ? FiltrarDigitos(d.danfe, 0) : chave();

            const bool cancelada = d.numero.contains(QLatin1String("CV"));
            // Out of time: entered in another month, or the same month of another year, than issued.
            const bool extemporaneo =
                d.data.isValid() && d.emissao.isValid() &&
                (d.data.year() != d.emissao.year() || d.data.month() != d.emissao.month());
            if (!c100->CHV_NFE.trimmed().isEmpty() && (c100->SER == u"890" || c100->SER == u"899"))
                c100->COD_SIT = sped::sdRegimeEspecial;
            else if (cancelada)
                c100->COD_SIT = sped::sdCancelado;
            else if (extemporaneo && Ocorre(d.tipo, QStringLiteral("2,4")))
                c100->COD_SIT = sped::sdRegularExtemporaneo;
            else
                c100->COD_SIT = sped::sdRegular;
            c100->DT_DOC = DiasDeData(d.emissao);
            c100->DT_E_S = DiasDeData(d.data);

            const QString ufPart = UfParticipante(ctx, d.cliente);
            if (!cancelada) {
                c100->VL_DOC = Currency::fromDouble(d.total);
                c100->IND_PGTO =
                    f.pagamentos >= 2 || f.tipoPagamento == u"2" ? sped::pgAPrazo : sped::pgAVista;
                // Discount and the item taxes, from the items of the document's own table.
                const double *somas = f.somas[d.tipo == u"0" ? 1 : 0];
                const double vlDesc = somas[0], vlIpi = somas[1], vlPis = somas[2], vlCofins = somas[3],
                             vlPisSt = somas[4], vlCofinsSt = somas[5];
                c100->VL_DESC = Currency::fromDouble(vlDesc);
                c100->VL_ABAT_NT = Currency();
                c100->VL_MERC = Currency::fromDouble(d.total);
                c100->IND_FRT = sped::frSemFrete;
                if (d.frete > 0) c100->VL_FRT = Currency::fromDouble(d.frete);
                c100->VL_SEG = Currency();
                c100->VL_OUT_DA = Currency::fromDouble(d.acrescimototal);
                if (d.valorBCIcms > 0 || d.valorIcms > 0 || d.valorBCIcmsST > 0 || d.valorIcmsST > 0) {
                    if (d.valorBCIcms > 0) c100->VL_BC_ICMS = Currency::fromDouble(d.valorBCIcms);
                    if (d.valorIcms > 0) c100->VL_ICMS = Currency::fromDouble(d.valorIcms);
                    if (d.valorBCIcmsST > 0) {
                        c100->VL_ICMS_ST = Currency::fromDouble(d.valorIcmsST);
                        c100->VL_BC_ICMS_ST = Currency::fromDouble(d.valorBCIcmsST);
                    }
                }
                // A return's or refund's ST is credited by its analytic lines, as such, not again here.
                if (c100->VL_ICMS_ST > Currency() && !NaturezaDevolucaoSt(d.natureza))
                    SomarIcmsSt(ufPart, c100->VL_ICMS_ST.toDouble(),
                                Ocorre(d.natureza.left(1), QStringLiteral("56")) ? QStringLiteral("vlsaida")
                                                                                 : QStringLiteral("vlentrada"));
                if (c100->COD_MOD != u"65") {
                    c100->VL_IPI = Currency::fromDouble(vlIpi);
                    c100->VL_PIS = Currency::fromDouble(vlPis);
                    c100->VL_COFINS = Currency::fromDouble(vlCofins);
                    c100->VL_PIS_ST = Currency::fromDouble(vlPisSt);
                    c100->VL_COFINS_ST = Currency::fromDouble(vlCofinsSt);
                }
            }

            // Difference of rates, also for cancelled documents; a stock movement has none.
            if (d.daVenda && (d.vfcpufdest > 0 || d.vicmsufdest > 0 || d.vicmsufremet > 0)) {
                ExecutarLocal("insert into difalpiscofins (uf,fcpvalor,valor) value(" + ColocarAspas(ufPart) + "," +
                              ColocarAspas(ConverterRealSql(d.vfcpufdest)) + "," +
                              ColocarAspas(ConverterRealSql(d.vicmsufdest)) + ")");
                ExecutarLocal("insert into difalpiscofins (uf,valor) value(" + ColocarAspas(UfEmpresa) + "," +
                              ColocarAspas(ConverterRealSql(d.vicmsufremet)) + ")");
                sped::TRegistroC101 *c101 = bloco->CriarRegistroC101();
                if (d.vfcpufdest > 0) c101->VL_FCP_UF_DEST = Currency::fromDouble(d.vfcpufdest);
                if (d.vicmsufdest > 0) c101->VL_ICMS_UF_DEST = Currency::fromDouble(d.vicmsufdest);
                if (d.vicmsufremet > 0) c101->VL_ICMS_UF_REM = Currency::fromDouble(d.vicmsufremet);
            }

            ItensEAnaliticos(ctx, d, f, *c100);
            if (porcoes && ++naPorcao >= DocumentosPorPorcao) {
                Escritor->EscreverPorcaoBlocoC();
                naPorcao = 0;
            }
          }
        } while (lerLote());
        DescartarLote();
    }
    Documentos.clear();

    // NF-e the tax authority denied in the period.
    {
        QSqlQuery q;
        const QString inicio = FormatarDataHoraSql(Opcoes.Inicio + " 00:00:00");
        const QString fim = FormatarDataHoraSql(Opcoes.Fim + " 23:59:59");
        if (Abrir(q, "select notafiscal,danfe from danfe where autorizacao='Denegada' and datahora>=" + inicio +
                         " and datahora<=" + fim + CondicaoEmpresa + " order by recno")) {
            while (q.next()) {
                sped::TRegistroC100 *c100 = bloco->CriarRegistroC100();
                c100->IND_EMIT = sped::ieEmissaoPropria;
                c100->IND_OPER = sped::ioSaida;
                c100->COD_MOD = QStringLiteral("55");
                c100->COD_SIT = sped::sdDenegado;
                c100->SER = QStringLiteral("01");
                c100->NUM_DOC = FiltrarDigitos(Txt(q.value(0)), 0);
                c100->CHV_NFE = Txt(q.value(1)).left(44);
                Processar();
            }
        }
    }

    OutrosDocumentos(ctx);
    Processar();
}

}  // namespace zv
