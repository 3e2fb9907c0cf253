// The data repair of the full count: empty and inconsistent columns normalised, the small
// lookup tables filled from the values in use, kit costs, every document counter raised to the
// highest number in use, and the activity tables tidied.
#include "production/EstContagem.h"

#include "core/direitos.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "platform/ui/controles.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtSql/QSqlQuery>

namespace zv {

namespace {


// A counter is raised to the highest number in use, never lowered: the numbers of documents
// deleted since they were issued must not be issued again.
QString NuncaAbaixo(const QString &coluna, qint64 valor) {
    // For venda and 120 this gives "venda=greatest(coalesce(venda,0),120)": a stored 150 stays, a
    // stored 90 becomes 120. Without the coalesce a null counter would stay null, as greatest
    // answers null when one argument is null.
    return coluna + QStringLiteral("=greatest(coalesce(") + coluna + QStringLiteral(",0),") + QString::number(valor) +
           QLatin1Char(')');
}

// Document numbers: prefix, "-", the counter from the fourth character, a suffix.
QString ValorContador(int tamanho) {
    // With tamanho 8, "VN-00001234" gives "00001234" and so 1234. The cast makes max compare
    // numbers, not text, and stops at the first character that is no digit, which drops a suffix.
    return QStringLiteral("cast(substring(numero,4,") + QString::number(tamanho) + ") as unsigned)";
}

// rotulo is the caption, coluna the column of contador to raise; tipo is searched in tabela first
// and then in historico.
struct Global {
    const char *rotulo, *tabela, *tipo, *historico, *coluna;
};

// The counters of contador read from the live documents, the archive when none is live.
const Global Globais[] = {
    {"Verificando numeração de Ordem de Serviço", "os", "0", "oshst", "os"},
    {"Verificando numeração de Venda", "venda", "1", "movihst", "venda"},
    {"Verificando numeração de Compra", "venda", "2", "movihst", "compra"},
    {"Verificando numeração de Compra Consignada", "venda", "F", "movihst", "CompraConsignada"},
    {"Verificando numeração de Entrada Interna", "venda", "4", "movihst", "EntradaInterna"},
    {"Verificando numeração de Pedido", "venda", "6", "movihst", "Pedido"},
    {"Verificando numeração de Devolução de Cliente", "venda", "7", "movihst", "DevolucaoCliente"},
    {"Verificando numeração de Devolução pro Fornecedor", "venda", "8", "movihst", "DevolucaoFornecedor"},
    {"Verificando numeração de Pedido de Compra", "venda", "9", "movihst", "PedidoFornecedor"},
    {"Verificando numeração de Consignação", "venda", "A", "movihst", "VendaConsignada"},
    {"Verificando numeração de Devolução de Consignação", "venda", "B", "movihst", "DevolucaoConsignacao"},
    {"Verificando numeração de Nota Fiscal Cancelada", "venda", "C", "movihst", "VendaCancelada"},
    {"Verificando numeração de Pré-Pedido", "venda", "D", "movihst", "PrePedido"},
    {"Verificando numeração de Expedição", "venda", "E", "movihst", "Expedicao"},
    {"Verificando numeração de Saída Interna", "venda", "5", "movihst", "SaidaInterna"},
};

// As above, for the columns of empresa; an empty historico means there is no archive to turn to.
struct PorEmpresa {
    const char *coluna, *tabela, *tipo, *historico;
};

// Production quotes are type "3"; they feed the company's production-quote counter.
const PorEmpresa Empresas[] = {
    {"numeroorcamento", "os", "3", ""},
    {"numeroproducaoorcamento", "producao", "3", "prodhst"},
    {"NumeroOrdemServico", "os", "0", "oshst"},
    {"numerovenda", "venda", "1", "movihst"},
    {"NumeroCompra", "venda", "2", "movihst"},
    {"NumeroEntradaInterna", "venda", "4", "movihst"},
    {"NumeroSaidaInterna", "venda", "5", "movihst"},
    {"NumeroPedido", "venda", "6", "movihst"},
    {"NumeroDevolucaoCliente", "venda", "7", "movihst"},
    {"NumeroDevolucaoFornecedor", "venda", "8", "movihst"},
    {"NumeroPedidoFornecedor", "venda", "9", "movihst"},
};

// The electronic invoices' counters: the model in the key, the counter column, the caption.
struct NotaFiscal {
    // coluna exists in both contador and empresa: the first is raised over all companies together,
    // the second per company.
    const char *modelo, *coluna, *rotulo;
};
const NotaFiscal NotasFiscais[] = {{"55", "numnotafiscaleletronica", "Verificando numeração de NFe"},
                                   {"65", "numnotafiscalconsumidoreletronica", "Verificando numeração de NFCe"}};

// The values of coluna in tabela become rows of destino, in its descricao column.
struct Cadastro {
    const char *tabela, *coluna, *destino;
};

const Cadastro CadastrosAntesKit[] = {
    {"estoque", "estoqueextra1", "extra1"}, {"estoque", "estoqueextra2", "extra2"},
    {"estoque", "estoqueextra3", "extra3"}, {"vendedor", "tipo", "funcao"},
    {"estoque", "grupo", "grupo"},
};
const Cadastro CadastrosDepoisKit[] = {{"estoque", "subgrupo", "subgrupo"}, {"estoque", "unidade", "unidade"}};

}  // namespace

// The archive is a second choice, not merged in: only when tabela has no row under condicao is
// arquivo searched. Callers read achou to tell "no document" from a number.
qint64 TFrmContagemEstoque::MaiorContador(const QString &tabela, const QString &condicao, int tamanho, bool *achou,
                                          const QString &arquivo) {
    bool tem = false;
    const QString valor = Valor(QStringLiteral("select max(") + ValorContador(tamanho) + ") from " + tabela +
                                    " where " + condicao,
                                &tem);
    // A table without such rows answers null: nothing found.
    tem = tem && !valor.isEmpty();
    // This call passes no arquivo, so the search ends after one step.
    if (!tem && !arquivo.isEmpty()) return MaiorContador(arquivo, condicao, tamanho, achou);
    if (achou) *achou = tem;
    return ConverterTextoInteiro(valor);
}

// Raises one counter by document type, across all companies. With soAchado a type without
// documents leaves the column untouched; otherwise the update runs with 0, which turns null into 0
// and keeps a higher value.
void TFrmContagemEstoque::ContadorGlobal(const QString &rotulo, const QString &tabela, const QString &tipo,
                                         const QString &historico, const QString &coluna, bool soAchado) {
    if (!rotulo.isEmpty()) Rotulo(rotulo);
    const QString condicao = QStringLiteral("tipo=") + ColocarAspas(tipo);
    bool achou = false;
    const qint64 valor = MaiorContador(tabela, condicao, 8, &achou, historico);
    if (!achou && soAchado) return;
    Exec(QStringLiteral("update contador set ") + NuncaAbaixo(coluna, achou ? valor : 0));
}

// Answers the number as text, empty when there is none, which both callers test before writing.
// condicao is appended as it stands, so it must be empty or begin with " and ".
QString TFrmContagemEstoque::MaiorNotaFiscal(const QString &modelo, const QString &condicao) {
    // The key's characters 21 and 22 are the model; a document without a key counts as NF-e.
    const QString chave = QStringLiteral("substring(danfe,21,2)=") + ColocarAspas(modelo);
    // The two states are bracketed because the "and" parts behind them would otherwise bind only
    // to the second.
    const QString autorizadas =
        QStringLiteral("(autorizacao=") + ColocarAspas(QStringLiteral("Autorizado")) + " or autorizacao=" +
        ColocarAspas(QStringLiteral("Pendente Autorização")) + ") and ambiente=" + ColocarAspas(QStringLiteral("Produção")) + " and " +
        (modelo == QLatin1String("55") ? "(danfe is null or danfe=" + ColocarAspas(QString()) + " or " + chave + ")" : chave);
    // Numeric order: "999" is not above "1000".
    bool achou = false;
    const QString maior =
        Valor(QStringLiteral("select max(cast(notafiscal as unsigned)) from danfe where ") + autorizadas + condicao,
              &achou);
    return achou ? maior : QString();
}

// Documents are matched by the company's descricao, the row to update by recno. With fiscais the
// invoice counters join the same update.
void TFrmContagemEstoque::ContadoresEmpresas(bool fiscais) {
    Rotulo(QStringLiteral("Verificando numeração da empresa"));
    // Read into a list first, so the query is done before the loop sends its statements over the
    // same connection. A failed query leaves the list empty and no company is changed.
    QList<std::pair<QString, QString>> empresas;
    {
        QSqlQuery q(Conexao()->BancoSql());
        if (q.exec(QStringLiteral("select recno,descricao from empresa order by recno")))
            while (q.next()) empresas.append({q.value(0).toString(), q.value(1).toString()});
    }
    Progresso->DefinirMaximo(int(empresas.size()));
    Progresso->DefinirPosicao(0);
    for (const auto &[recno, descricao] : empresas) {
        Rotulo(QStringLiteral("Numeração da empresa: ") + descricao);
        // Every counter of the company is read first and written in one statement: a company
        // never stands with its counters reset and not yet set again. One not found is 0.
        QStringList colunas;
        const QString daEmpresa = QStringLiteral(" and Empresa=") + ColocarAspas(descricao);
        for (const PorEmpresa &e : Empresas) {
            const QString condicao = QStringLiteral("tipo=") + ColocarAspas(QLatin1String(e.tipo)) + daEmpresa;
            bool achou = false;
            const qint64 valor = MaiorContador(QLatin1String(e.tabela), condicao, 8, &achou, QLatin1String(e.historico));
            colunas << NuncaAbaixo(QLatin1String(e.coluna), achou && valor > 0 ? valor : 0);
        }
        if (fiscais)
            for (const NotaFiscal &n : NotasFiscais) {
                const QString valor = MaiorNotaFiscal(QLatin1String(n.modelo), daEmpresa);
                // A model without invoices adds no column, so unlike the document counters this
                // one stays as it is, null included.
                if (!valor.isEmpty())
                    colunas << NuncaAbaixo(QLatin1String(n.coluna), ConverterTextoInteiro(valor));
            }
        // The join is never empty, since every row of Empresas adds its column, found or not.
        Exec(QStringLiteral("update empresa set ") + colunas.join(QLatin1Char(',')) + " where recno=" + ColocarAspas(recno));
        Progresso->Avancar();
        QCoreApplication::processEvents();
    }
}

// Must run before AnalisarFragmentos, which reads the item types and dates set here. The results
// of Exec are not checked, so a failing statement does not stop the next.
void TFrmContagemEstoque::AjustarDados() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString vazio = ColocarAspas(QString());

    // 1. Normalisations; only the first reports its failure.
    Exec(QStringLiteral("update os set Tipo=") + ColocarAspas(QStringLiteral("0")) + " where numero like " +
             ColocarAspas(QStringLiteral("OS%")),
         true);
    // Must precede ReconstruirSeries, which groups by bar code: left in, the blank rows of a
    // product would count together as one serial number.
    for (const char *serie : {"seriecp", "serievn", "serie"})
        Exec(QStringLiteral("delete from ") + QLatin1String(serie) + " where CodigoBarra=" + vazio +
             " or CodigoBarra is null");
    Exec(QStringLiteral("update estoque set Ativo=") + ColocarAspas(QStringLiteral("S")) + " where Ativo is null or Ativo=" + vazio);
    Exec(QStringLiteral("update estoque set peso=0 where peso is null"));
    Exec(QStringLiteral("update estoque set indic_producao=") + ColocarAspas(QStringLiteral("T")) +
         ",indic_arredondamento=" + ColocarAspas(QStringLiteral("T")) + " where indic_producao is null");
    Exec(QStringLiteral("update estoque set precovenda=round(precovenda,6),precopromocao=round(precopromocao,6),"
                        "precorevenda=round(precorevenda,6),precopromocaorevenda=round(precopromocaorevenda,6)"));
    Exec(QStringLiteral("update validade set Saldo=0"));
    // The coalesce lets a null type pass: "null not in (...)" is null, not true, and would skip
    // the very items that lack a type.
    const QString nemRX = QStringLiteral("coalesce(d.tipo,") + vazio + ") not in (" + ColocarAspas(QStringLiteral("R")) + "," +
                          ColocarAspas(QStringLiteral("X")) + ")";
    Exec(QStringLiteral("update vendadet d inner join venda h on h.numero=d.numero and h.empresa=d.empresa "
                        "set d.tipo=h.tipo where ") +
         nemRX);
    // AnalisarFragmentos later picks sale items by data=curdate(), so an item must carry its
    // header's date.
    for (const auto &[detalhe, cabecalho] : {std::pair{"vendadet", "venda"}, std::pair{"dethst", "movihst"},
                                             std::pair{"osdet", "os"}, std::pair{"osdethst", "oshst"}})
        Exec(QStringLiteral("update ") + QLatin1String(detalhe) + " d inner join " + QLatin1String(cabecalho) +
             " h on h.numero=d.numero and h.empresa=d.empresa set d.data=h.data");
    const QString naoR = QStringLiteral("coalesce(tipo,") + vazio + ")<>" + ColocarAspas(QStringLiteral("R"));
    Exec(QStringLiteral("update osdet set Tipo=") + ColocarAspas(QStringLiteral("0")) + " where numero like " +
         ColocarAspas(QStringLiteral("OS%")) + " and " + naoR);
    // Runs after the header's type was copied, so the prefix wins: a "VN-" item that just took 6
    // becomes 1, while 7, X and R stay.
    Exec(QStringLiteral("update vendadet set Tipo=") + ColocarAspas(QStringLiteral("1")) + " where numero like " +
         ColocarAspas(QStringLiteral("VN%")) + " and coalesce(tipo," + vazio + ") not in (" + ColocarAspas(QStringLiteral("7")) + "," +
         ColocarAspas(QStringLiteral("X")) + "," + ColocarAspas(QStringLiteral("R")) + ")");
    for (const auto &[prefixo, tipo] : {std::pair{"CP%", "2"}, std::pair{"EI%", "4"}, std::pair{"SI%", "5"}})
        Exec(QStringLiteral("update vendadet set Tipo=") + ColocarAspas(QLatin1String(tipo)) + " where numero like " +
             ColocarAspas(QLatin1String(prefixo)) + " and " + naoR);

    // 2. Lookup tables: each value in use and not there yet, once.
    const auto preencher = [&](const Cadastro &c) {
        // Inside the not exists a bare name would be looked up in x first; "s." ties it to the
        // source table.
        const QString coluna = QStringLiteral("s.") + QLatin1String(c.coluna);
        // For grupo: "insert into grupo (descricao) select distinct s.grupo from estoque s ...".
        // The distinct drops repeats in the source, the not exists those already stored, so a
        // second run adds nothing.
        QString sql = QStringLiteral("insert into ") + QLatin1String(c.destino) + " (descricao) select distinct " +
                      coluna + " from " + QLatin1String(c.tabela) + " s where " + coluna + "<>" + vazio + " and " +
                      coluna + " is not null and not exists (select 1 from " + QLatin1String(c.destino) +
                      " x where x.descricao=" + coluna + ")";
        // Values with an apostrophe, char(39), are left out of funcao.
        if (QLatin1String(c.destino) == QLatin1String("funcao")) sql += " and locate(char(39)," + coluna + ")=0";
        Exec(sql);
    };
    for (const Cadastro &c : CadastrosAntesKit) preencher(c);
    // A kit line's precocusto is the cost of its whole quantity: 3 at 2.50 give 7.50. The unit
    // cost comes from the company in empresabaixa, and a line without a match there keeps its
    // cost.
    if (VerificarConfigRede(QStringLiteral("producaoalteracustoestoque")) ||
        NomeModulo.text().contains(QLatin1String("Cindora")))
        Exec(QStringLiteral("update kitprima k inner join estoque e on e.codigo=k.codigo and e.empresa=k.empresabaixa "
                            "set k.precocusto=k.qtde*e.precocusto"));
    for (const Cadastro &c : CadastrosDepoisKit) preencher(c);

    // 3.
    Exec(QStringLiteral("update contador set tef=0 where tef is null"));

    // 4. Global counters.
    ContadorGlobal(QString(), QStringLiteral("os"), QStringLiteral("3"), QString(), QStringLiteral("orcamento"), false);
    ContadorGlobal(QStringLiteral("Verificando numeração de Produção"), QStringLiteral("producao"), QStringLiteral("3"),
                   QString(), QStringLiteral("ProducaoOrcamento"), false);
    ContadorGlobal(QStringLiteral("Verificando numeração de Orçamento Cancelado"), QStringLiteral("os"),
                   QStringLiteral("C"), QString(), QStringLiteral("OrcamentoCancelado"), false);
    for (const Global &g : Globais)
        ContadorGlobal(QString::fromUtf8(g.rotulo), QLatin1String(g.tabela), QLatin1String(g.tipo),
                       QLatin1String(g.historico), QLatin1String(g.coluna), false);
    // With true, the column is not written when neither producao nor prodhst has a type Z row.
    ContadorGlobal(QStringLiteral("Verificando numeração do Ordem de Produção"), QStringLiteral("producao"),
                   QStringLiteral("Z"), QStringLiteral("prodhst"), QStringLiteral("producao"), true);
    // A produtos row deleted here can leave raw materials without a parent; AnalisarFragmentos
    // finds them through id_produto, logs them and deletes them.
    Exec(QStringLiteral("delete from produtos where Numero=") + vazio + " or Numero is null");
    Exec(QStringLiteral("delete from matprima where Numero=") + vazio + " or Numero is null");

    Rotulo(QStringLiteral("Verificando numeração do Dental"));
    // MaiorContador writes it on every call, so no answer carries over to the next test.
    bool achou = false;
    // The dental quotes share the quote counter with the service-order quotes ("OR"): it keeps
    // the higher of the two series, so neither hands out a number the other holds.
    qint64 valor = MaiorContador(QStringLiteral("radiog"), QStringLiteral("tipo=") + ColocarAspas(QStringLiteral("1")), 8, &achou);
    // Orcamento is the column already raised above, as MySQL ignores case in column names.
    // Standing at 500, it goes to 620 for dental quotes up to 620 and stays for quotes up to 300.
    if (achou)
        Exec(QStringLiteral("update contador set ") + NuncaAbaixo(QStringLiteral("Orcamento"), valor));
    valor = MaiorContador(QStringLiteral("radiog"), QStringLiteral("coalesce(tipo,") + vazio + ")<>" +
                                                        ColocarAspas(QStringLiteral("1")),
                          8, &achou);
    if (achou) Exec(QStringLiteral("update contador set ") + NuncaAbaixo(QStringLiteral("Atendimento"), valor));
    // MaiorContador always writes a where, so "1=1" stands for the whole table.
    valor = MaiorContador(QStringLiteral("atendcli"), QStringLiteral("1=1"), 8, &achou);
    if (achou) Exec(QStringLiteral("update contador set ") + NuncaAbaixo(QStringLiteral("maroki"), valor));
    // "DAV" fills the three characters before the counter, of which ten are read: "DAV0000001234"
    // gives 1234.
    valor = MaiorContador(QStringLiteral("os"), QStringLiteral("numero like ") + ColocarAspas(QStringLiteral("DAV%")) +
                                                    " and tipo=" + ColocarAspas(QStringLiteral("3")),
                          10, &achou);
    if (achou) Exec(QStringLiteral("update contador set ") + NuncaAbaixo(QStringLiteral("dav"), valor));

    // 5. Fiscal counters.
    const bool fiscais = !VerificarConfigRede(QStringLiteral("naocontarnumeracaonfenfce"));
    if (fiscais)
        for (const NotaFiscal &n : NotasFiscais) {
            Rotulo(QString::fromUtf8(n.rotulo));
            const QString maior = MaiorNotaFiscal(QLatin1String(n.modelo), QString());
            if (!maior.isEmpty())
                Exec(QStringLiteral("update contador set ") +
                     NuncaAbaixo(QLatin1String(n.coluna), ConverterTextoInteiro(maior)));
        }

    // 6. Per-company counters.
    ContadoresEmpresas(fiscais);

    // 7. Activities.
    Rotulo(QStringLiteral("Ajustando Parlivo"));
    Exec(QStringLiteral("update atendcli a inner join vendedor v on v.apelido=a.responsavel "
                        "set a.empresa=v.setor,a.setor=v.setor where v.setor is not null"));
    // Dates before 1900, MySQL's zero date among them, give way to the deadline; a null inicio
    // fails the comparison and stays.
    Exec(QStringLiteral("update atendcli set inicio=prazoconclusao,previsaoconclusao=prazoconclusao "
                        "where inicio<'1900-01-01'"));
    if (TemLinhas(QStringLiteral("andamat"))) {
        // Entries with an activity are marked first, then the unmarked are deleted with the
        // activity looked up again, so one saved between the two statements keeps its entries.
        Exec(QStringLiteral("update andamat set checado=") + ColocarAspas(QStringLiteral("1")) +
             " where exists (select 1 from atendcli a where a.numero=andamat.numero)");
        // A progress entry whose activity another station is writing right now stays.
        Exec(QStringLiteral("delete from andamat where (checado is null or checado=") + ColocarAspas(QStringLiteral("0")) +
             ") and not exists (select 1 from atendcli a where a.numero=andamat.numero)");
    }
    // Pairs with the override at the start: Qt stacks these cursors, so a return added in between
    // must restore it too.
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace zv
