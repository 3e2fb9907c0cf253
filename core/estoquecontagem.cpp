#include "core/estoquecontagem.h"

#include "core/estoque.h"
#include "core/funcoestexto.h"
#include "core/tabelastemporarias.h"
#include "core/variaveis.h"
#include "database/conexaobanco.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

#include <memory>

namespace zv {

namespace {


// A missing table is no failure here: it simply has nothing to count.
bool TemLinhas(ConexaoBanco &c, const QString &tabela) {
    if (!c.Conectar()) return false;
    QSqlQuery q(c.BancoSql());
    return q.exec(QStringLiteral("select 1 from ") + tabela + " limit 1") && q.next();
}

struct Fonte {
    QString tabela, cabecalho;
};

class Contagem {
public:
    Contagem(const QString &tabela, const QString &dataLimite, const QString &codigo, const QString &condicao,
             const QString &modo)
        : T(tabela), D(ColocarAspas(dataLimite)), fiscal(modo.trimmed().toUpper() == QLatin1String("FISCAL")) {
        conexao.reset(new ConexaoBanco(QStringLiteral("Contagem")));
        CopiaConexaoRede(*conexao);
        if (!codigo.isEmpty()) F += QStringLiteral(" and Codigo=") + ColocarAspas(codigo);
        if (!condicao.trimmed().isEmpty()) F += QStringLiteral(" and ") + condicao;
        sem = ColocarAspas(TiposSemEstoque);
        entrada = ColocarAspas(TiposEntradaEstoque);
        saida = ColocarAspas(TiposSaidaEstoque);
    }

    bool Executar() {
        W = GerarTabelaTemporaria();
        Exec(QStringLiteral("update ") + T + " set saldotmp=0,saldohistorico=0");
        MateriaPrima();
        OrdemServico();
        Documentos(QStringLiteral("vendadet"), QStringLiteral("venda"), QString());
        Documentos(QStringLiteral("produtos"), QString(), QStringLiteral(" and dataconclusao is not null"));

        RecalcularSaldoReserva();
        Finalizar();
        return ok;
    }

private:
    void Exec(const QString &sql, bool aviso = true) {
        if (!ExecutaSql(sql, conexao.get(), aviso)) ok = false;
    }
    void Largar() { ExecutaSql(QStringLiteral("drop table if exists ") + W, conexao.get()); }

    // The work table W holds per product, company and unit what enters (mais) and leaves
    // (menos). Rows in the product's own unit (QtdeRelacionada above 1) carry propria=1 and
    // match the balance row whatever its unit; the others only the row of their unit. Each
    // join then meets at most one work row per balance row.
    void Aplicar(const QString &selecao) {
        Largar();
        Exec(QStringLiteral("create table ") + W + " (index (codigo,empresa)) " + selecao);
        Exec(QStringLiteral("update ") + T + " inner join " + W + " s on " + T + ".codigo=s.codigo and " + T +
             ".empresa=s.empresa set " + T + ".saldotmp=" + T + ".saldotmp+s.mais-s.menos where s.propria=0 and "
             "coalesce(" + T + ".unidade,'')=s.unidade");
        Exec(QStringLiteral("update ") + T + " inner join " + W + " s on " + T + ".codigo=s.codigo and " + T +
             ".empresa=s.empresa set " + T + ".saldotmp=" + T + ".saldotmp+s.mais-s.menos where s.propria=1");
        Largar();
    }

    QString Valido(const QString &fonte) const {
        return QStringLiteral(" ") + fonte + ".tipo<>'' and " + fonte + ".tipo is not null and locate(" + fonte +
               ".tipo," + sem + ")=0";
    }

    // Only items of documents with a fiscal number, or of raw-material products of a document.
    QString Fiscal(const QString &fonte, const QString &cabecalho) const {
        if (!fiscal || cabecalho.isEmpty()) return {};
        const QString doc = QStringLiteral("select 1 from ") + cabecalho + " h where h.empresa=" + fonte +
                            ".empresa and h.numero=" + fonte + ".numero";
        return QStringLiteral(" and (exists (") + doc + " and (h.nf<>'' or h.cupomfiscal<>'')) or (exists (" + doc +
               ") and exists (select 1 from estoque e where e.codigo=" + fonte + ".codigo and e.empresa=" + fonte +
               ".empresa and e.tipoproduto=" + ColocarAspas(QStringLiteral("Matéria Prima")) + ")))";
    }

    void MateriaPrima() {
        if (!TemLinhas(*conexao, QStringLiteral("matprima"))) return;
        Aplicar(QStringLiteral("select codigo,empresa,coalesce(unidade,'') as unidade,0 as propria,"
                               "0.0 as mais,sum(qtde) as menos from matprima where (tipo=0 or tipo=1) and data<=") +
                D + F + " group by 1,2,3,4");
    }

    void OrdemServico() {
        if (!TemLinhas(*conexao, QStringLiteral("osdet"))) return;
        Aplicar(QStringLiteral("select codigo,empresa,coalesce(unidade,'') as unidade,0 as propria,0.0 as mais,"
                               "sum(qtde*if(metroquadrado>0,metroquadrado,1)) as menos from osdet where") +
                Valido(QStringLiteral("osdet")) + " and osdet.tipo=0 and data<=" + D + F +
                Fiscal(QStringLiteral("osdet"), QStringLiteral("os")) + " group by 1,2,3,4");
    }

    // Entries go to the document's company; an exit whose EmpresaBaixa names another company
    // leaves that company's stock.
    void Documentos(const QString &fonte, const QString &cabecalho, const QString &condicaoEntrada) {
        if (!TemLinhas(*conexao, fonte)) return;
        const QString fator = QStringLiteral("if(coalesce(qtderelacionada,0)=0,1,qtderelacionada)");
        const QString saiTipo = QStringLiteral("locate(tipo,") + saida + ")>0";
        const QString alvo = QStringLiteral("if(") + saiTipo +
                             " and coalesce(empresabaixa,'')<>'' and empresabaixa<>empresa,empresabaixa,empresa)";
        Aplicar(QStringLiteral("select codigo,") + alvo + " as empresa," +
                "if(coalesce(qtderelacionada,0)>1,'',coalesce(unidade,'')) as unidade," +
                "if(coalesce(qtderelacionada,0)>1,1,0) as propria," + "sum(if(locate(tipo," + entrada + ")>0" +
                condicaoEntrada + ",qtde*" + fator + ",0)) as mais," + "sum(if(" + saiTipo + ",qtde*" + fator +
                ",0)) as menos from " + fonte + " where" + Valido(fonte) + " and data<=" + D + F +
                (cabecalho.isEmpty() ? QString() : Fiscal(fonte, cabecalho)) + " group by 1,2,3,4");
    }

    void Finalizar() {
        if (ExisteArquivoMySql(*conexao, QStringLiteral("select recno from saldohst limit 0,1")))
            Exec(QStringLiteral("update ") + T + " left join saldohst h on h.codigo=" + T + ".codigo and h.empresa=" +
                 T + ".empresa set " + T + ".saldohistorico=coalesce(h.saldo,0)," + T + ".saldo=coalesce(h.saldo,0)+" +
                 T + ".saldotmp");
        else
            Exec(QStringLiteral("update ") + T + " set saldohistorico=0,saldo=saldotmp");
        if (ExisteFieldMySql(*conexao, T, QStringLiteral("tipoproduto")))
            Exec(QStringLiteral("update ") + T + " set saldo=0 where tipoproduto=" +
                 ColocarAspas(QStringLiteral("Serviço")));
        // The reservations were rebuilt in estoque; a copy takes them from there.
        if (T.compare(QLatin1String("estoque"), Qt::CaseInsensitive) != 0)
            Exec(QStringLiteral("update ") + T + " inner join estoque e on e.codigo=" + T + ".codigo and e.empresa=" +
                 T + ".empresa set " + T + ".reservado=e.reservado");
        Largar();
        conexao->Desconectar();
    }

    std::unique_ptr<ConexaoBanco> conexao;
    QString T, D, F, W;
    QString sem, entrada, saida;
    bool fiscal = false;
    bool ok = true;
};

}  // namespace

bool ContagemSaldoBasica(const QString &tabela, const QString &dataLimite, const QString &codigo,
                         const QString &condicao, const QString &modo, QObject *) {
    if (!ZvDb || !NomeSqlValido(tabela)) return false;
    Contagem contagem(tabela, dataLimite, codigo, condicao, modo);
    return contagem.Executar();
}

}  // namespace zv
