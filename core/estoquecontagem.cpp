#include "core/estoquecontagem.h"

#include "core/avisos.h"
#include "core/estoque.h"
#include "core/funcoestexto.h"
#include "core/tabelastemporarias.h"
#include "core/variaveis.h"
#include "database/conexaobanco.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

namespace zv {

namespace {

const QString Mais = QStringLiteral("saldomais");
const QString Menos = QStringLiteral("saldomenos");

class Contagem {
public:
    Contagem(const QString &tabela, const QString &dataLimite, const QString &codigo, const QString &condicao,
             const QString &modo, QObject *progresso)
        : T(tabela), D(ColocarAspas(dataLimite)), progresso(progresso),
          fiscal(modo.trimmed().toUpper() == QLatin1String("FISCAL")),
          todasDatas(dataLimite == QLatin1String("9999-12-30")) {
        conexao = std::make_unique<ConexaoBanco>(QStringLiteral("Contagem"));
        CopiaConexaoRede(*conexao);
        if (!codigo.isEmpty()) F += QStringLiteral(" and Codigo=") + ColocarAspas(codigo);
        if (!condicao.trimmed().isEmpty()) F += QStringLiteral(" and ") + condicao;
        sem = ColocarAspas(TiposSemEstoque);
        entrada = ColocarAspas(TiposEntradaEstoque);
        saida = ColocarAspas(TiposSaidaEstoque);
    }

    bool Executar() {
        if (auto *barra = qobject_cast<QProgressBar *>(progresso)) {
            barra->setMaximum(7);
            barra->setValue(0);
        }
        W = GerarTabelaTemporaria();

        Passo(QStringLiteral("Atualizando estoque"));
        Exec(QStringLiteral("update ") + T + " set saldotmp=0,saldohistorico=0");
        temUnidade = Existe(QStringLiteral("unidade"));
        MateriaPrima();
        OrdemServico();
        Documentos(QStringLiteral("vendadet"), QStringLiteral("venda"), QString());
        Documentos(QStringLiteral("produtos"), QString(), QStringLiteral(" and dataconclusao is not null"));

        Passo(QStringLiteral("Contando Reserva"));
        RecalcularSaldoReserva();
        Passo(QStringLiteral("Finalizando contagem"));
        Finalizar();
        return ok;
    }

private:
    void Exec(const QString &sql, bool aviso = true) {
        if (!ExecutaSql(sql, conexao.get(), aviso)) ok = false;
    }
    void Largar(const QString &tabela) { ExecutaSql(QStringLiteral("drop table if exists ") + tabela, conexao.get()); }
    bool Existe(const QString &tabela) {
        return ExisteArquivoMySql(*conexao, QStringLiteral("select 1 from ") + tabela + " limit 0,1");
    }
    // A missing table is no failure here: it simply has nothing to count.
    bool TemLinhas(const QString &tabela) {
        if (!conexao->Conectar()) return false;
        QSqlQuery q(conexao->BancoSql());
        return q.exec(QStringLiteral("select 1 from ") + tabela + " limit 1") && q.next();
    }

    void Passo(const QString &texto) {
        if (!progresso) {
            MostrarAlertaBrisol(primeiro ? QStringLiteral("Contagem de estoque automática") : texto, QString(),
                                QString(), -1, 0, 0);
        } else if (auto *rotulo = qobject_cast<QLabel *>(progresso)) {
            rotulo->setText(texto);
        } else if (auto *barra = qobject_cast<QProgressBar *>(progresso)) {
            barra->setValue(barra->value() + 1);
        }
        primeiro = false;
        QCoreApplication::processEvents();
    }

    // Builds a work table of per-group sums from the scratch copy.
    void Agrupar(const QString &tabela, const QString &selecao) {
        Largar(tabela);
        Exec(QStringLiteral("create table ") + tabela + " (index (codigo,empresa)) " + selecao);
    }

    QString Casa(const QString &grupo) const {
        return T + ".codigo=" + grupo + ".codigo and " + T + ".empresa=" + grupo + ".empresa and coalesce(" + T +
               ".unidade,'')=coalesce(" + grupo + ".unidade,'')";
    }

    // The groups in the balance row's own unit move it as they are.
    void AplicarDireto(const QString &tabela, const QString &sinal, const QString &expressao) {
        Exec(QStringLiteral("update ") + T + " inner join " + tabela + " on " + Casa(tabela) + " set " + T +
             ".saldotmp=" + T + ".saldotmp" + sinal + expressao);
    }

    // The groups recorded in another unit move it through the unit table (unidade.Relacao of
    // one `descricao` in `Unidade`). A group already counted in the row's unit is not counted
    // again, and a group without a relation adds nothing. The groups are summed again after
    // the conversion: an update meets each balance row once, however many groups reach it.
    void AplicarConvertido(const QString &tabela, const QString &sinal, const QString &expressao) {
        if (!temUnidade) return;
        Exec(QStringLiteral("delete ") + tabela + " from " + tabela + " inner join " + T + " on " + Casa(tabela));
        Exec(QStringLiteral("update ") + tabela + " set fator=0");
        Exec(QStringLiteral("update ") + tabela + " inner join unidade u on u.descricao=" + tabela +
             ".unidade and u.relacao>0 set " + tabela + ".fator=u.relacao," + tabela + ".unidade=u.unidade");
        const QString soma = tabela + "c";
        Agrupar(soma, QStringLiteral("select codigo,empresa,unidade,sum(") + expressao + "*fator) as qtde from " +
                          tabela + " where fator>0 group by codigo,empresa,unidade");
        AplicarDireto(soma, sinal, soma + ".qtde");
        Largar(soma);
    }

    void CopiarFonte(const QString &selecao) {
        Largar(W);
        Exec(QStringLiteral("create table ") + W + " " + selecao);
    }

    // Keeps, in the copy, only items of documents with a fiscal number or of raw-material
    // products of a document.
    void MarcarFiscais(const QString &cabecalho) {
        if (!ExisteFieldMySql(*conexao, W, QStringLiteral("contagem")))
            Exec(QStringLiteral("alter table ") + W + " add contagem varchar(1)");
        // What the column held before has nothing to do with this count.
        Exec(QStringLiteral("update ") + W + " set contagem=''");
        const QString doc = QStringLiteral("select 1 from ") + cabecalho + " h where h.empresa=" + W +
                            ".empresa and h.numero=" + W + ".numero";
        Exec(QStringLiteral("update ") + W + " set contagem='X' where exists (" + doc +
             " and (coalesce(h.nf,'')<>'' or coalesce(h.cupomfiscal,'')<>''))");
        Exec(QStringLiteral("update ") + W + " set contagem='X' where exists (" + doc +
             ") and exists (select 1 from estoque e where e.codigo=" + W + ".codigo and e.empresa=" + W +
             ".empresa and e.tipoproduto=" + ColocarAspas(QStringLiteral("Matéria Prima")) + ")");
        Exec(QStringLiteral("delete from ") + W + " where contagem is null or contagem<>'X'");
    }

    void MateriaPrima() {
        Passo(QStringLiteral("Contando Estoque Matéria prima"));
        if (!TemLinhas(QStringLiteral("matprima"))) return;
        CopiarFonte(QStringLiteral("select codigo,empresa,empresabaixa,unidade,qtde,data from matprima "
                                   "where tipo=0 or tipo=1"));
        Agrupar(Menos, QStringLiteral("select codigo,empresa,unidade,sum(qtde) as qtde from ") + W +
                           " where data<=" + D + F + " group by codigo,empresa,unidade");
        AplicarDireto(Menos, QStringLiteral("-"), Menos + ".qtde");
        Largar(W);
    }

    void OrdemServico() {
        Passo(QStringLiteral("Contando Estoque Ordem de Serviço"));
        if (!TemLinhas(QStringLiteral("osdet"))) return;
        Exec(QStringLiteral("update osdet set empresabaixa='' where empresabaixa=empresa"));
        CopiarFonte(QStringLiteral("select * from osdet where locate(tipo,") + sem + ")=0");
        Exec(QStringLiteral("update ") + W + " set icms=0 where icms is null");
        if (fiscal) MarcarFiscais(QStringLiteral("os"));

        // Items measured in square metres: each item's area times its quantity.
        Agrupar(Menos, QStringLiteral("select codigo,empresa,unidade,sum(metroquadrado*qtde) as qtde,cast(0 as decimal(14,4)) as fator "
                                      "from ") +
                           W + " where tipo=0 and metroquadrado>0 and data<=" + D + F +
                           " group by codigo,empresa,unidade");
        AplicarDireto(Menos, QStringLiteral("-"), Menos + ".qtde");
        AplicarConvertido(Menos, QStringLiteral("-"), QStringLiteral("qtde"));

        Agrupar(Menos, QStringLiteral("select codigo,empresa,unidade,sum(qtde) as qtde,cast(0 as decimal(14,4)) as fator from ") + W +
                           " where tipo=0 and (metroquadrado<=0 or metroquadrado is null) and data<=" + D + F +
                           " group by codigo,empresa,unidade");
        AplicarDireto(Menos, QStringLiteral("-"), Menos + ".qtde");
        AplicarConvertido(Menos, QStringLiteral("-"), QStringLiteral("qtde"));
        Largar(W);
    }

    // Entries go to the document's company; an exit whose EmpresaBaixa names another company
    // leaves that company's stock.
    void Documentos(const QString &fonte, const QString &cabecalho, const QString &E) {
        Passo(QStringLiteral("Contando Estoque [") + fonte + "]");
        if (!TemLinhas(fonte)) return;
        const QString colunas = QStringLiteral("codigo,empresa,numero,lote,icms,empresabaixa,unidade,qtde,"
                                               "qtderelacionada,tipo,data,");
        if (fonte == QLatin1String("vendadet")) {
            Exec(QStringLiteral("update vendadet set empresabaixa='' where empresabaixa=empresa"));
            CopiarFonte(QStringLiteral("select ") + colunas + "contagem from vendadet where locate(tipo," + sem + ")=0");
        } else {
            CopiarFonte(QStringLiteral("select ") + colunas + "tipo as contagem,dataconclusao from " + fonte +
                        " where locate(tipo," + sem + ")=0");
            Exec(QStringLiteral("update ") + W + " set empresabaixa='' where empresabaixa=empresa");
        }
        Exec(QStringLiteral("update ") + W + " set qtderelacionada=1 where qtderelacionada is null or qtderelacionada=0");
        Exec(QStringLiteral("update ") + W + " set icms=0 where icms is null");
        Exec(QStringLiteral("update ") + W + " inner join estoque e on e.codigo=" + W + ".codigo and e.empresa=" + W +
             ".empresa set " + W + ".unidade=e.unidade where " + W + ".qtderelacionada>1");
        if (fiscal && !cabecalho.isEmpty()) MarcarFiscais(cabecalho);

        const QString ent = QStringLiteral("locate(tipo,") + entrada + ")>0" + E;
        const QString sai = QStringLiteral("locate(tipo,") + saida + ")>0";
        const QString ate = QStringLiteral(" and data<=") + D + F;
        if (todasDatas) Lotes(ent, sai, ate);

        Agrupar(Mais, QStringLiteral("select codigo,empresa,unidade,sum(qtde*qtderelacionada) as qtde,cast(0 as decimal(14,4)) as fator "
                                     "from ") +
                          W + " where " + ent + ate + " group by codigo,empresa,unidade");
        Agrupar(Menos, QStringLiteral("select codigo,empresa,unidade,sum(qtde*qtderelacionada) as qtde,cast(0 as decimal(14,4)) as fator "
                                      "from ") +
                           W + " where " + sai + " and coalesce(empresabaixa,'')=''" + ate +
                           " group by codigo,empresa,unidade");
        AplicarDireto(Mais, QStringLiteral("+"), Mais + ".qtde");
        AplicarDireto(Menos, QStringLiteral("-"), Menos + ".qtde");
        AplicarConvertido(Mais, QStringLiteral("+"), QStringLiteral("qtde"));
        AplicarConvertido(Menos, QStringLiteral("-"), QStringLiteral("qtde"));

        // A box of 12 leaves the other company's stock as 12 of the product's unit too.
        Agrupar(Menos, QStringLiteral("select codigo,empresabaixa as empresa,unidade,sum(qtde*qtderelacionada) as qtde "
                                      "from ") +
                           W + " where " + sai + " and coalesce(empresabaixa,'')<>'' and empresabaixa<>empresa" + ate +
                           " group by codigo,empresabaixa,unidade");
        AplicarDireto(Menos, QStringLiteral("-"), Menos + ".qtde");
        Largar(W);
    }

    // Batch balances hold today's stock: only a count of every date sets them, and it sets
    // them (entries less exits) for the products and companies of the balance table instead
    // of adding to what they held, so a recount of one product can be run again and again.
    void Lotes(const QString &ent, const QString &sai, const QString &ate) {
        if (!Existe(QStringLiteral("validade"))) return;
        Agrupar(Mais, QStringLiteral("select codigo,empresa,lote,sum(qtde*qtderelacionada) as qtde,"
                                     "sum(qtderelacionada) as qtderelacionada from ") +
                          W + " where " + ent + ate + " group by codigo,empresa,lote");
        Agrupar(Menos, QStringLiteral("select codigo,empresa,lote,sum(qtde*qtderelacionada) as qtde,"
                                      "sum(qtderelacionada) as qtderelacionada from ") +
                           W + " where " + sai + ate + " group by codigo,empresa,lote");
        Exec(QStringLiteral("update validade v inner join (select distinct codigo,empresa from ") + T +
             ") t on t.codigo=v.codigo and t.empresa=v.empresa left join " + Mais + " m on m.codigo=v.codigo and "
             "m.empresa=v.empresa and m.lote=v.lote left join " + Menos + " n on n.codigo=v.codigo and "
             "n.empresa=v.empresa and n.lote=v.lote set v.Saldo=coalesce(m.qtde,0)-coalesce(n.qtde,0)");
    }

    void Finalizar() {
        if (Existe(QStringLiteral("saldohst")))
            Exec(QStringLiteral("update ") + T + " left join saldohst h on h.codigo=" + T + ".codigo and h.empresa=" +
                 T + ".empresa set " + T + ".saldohistorico=coalesce(h.saldo,0)," + T + ".saldo=coalesce(h.saldo,0)+" +
                 T + ".saldotmp");
        else
            Exec(QStringLiteral("update ") + T + " set saldohistorico=0,saldo=saldotmp");
        if (ExisteFieldMySql(*conexao, T, QStringLiteral("tipoproduto")))
            Exec(QStringLiteral("update ") + T + " set saldo=0 where tipoproduto=" +
                 ColocarAspas(QStringLiteral("Serviço")));
        // The reservations were rebuilt in estoque; a copy with the column takes them from there.
        if (T.compare(QLatin1String("estoque"), Qt::CaseInsensitive) != 0 &&
            ExisteFieldMySql(*conexao, T, QStringLiteral("reservado")))
            Exec(QStringLiteral("update ") + T + " inner join estoque e on e.codigo=" + T + ".codigo and e.empresa=" +
                 T + ".empresa set " + T + ".reservado=e.reservado");
        Largar(W);
        Largar(Mais);
        Largar(Menos);
        conexao->Desconectar();
    }

    std::unique_ptr<ConexaoBanco> conexao;
    QString T, D, F, W;
    QString sem, entrada, saida;
    QObject *progresso = nullptr;
    bool fiscal = false;
    bool todasDatas = false;
    bool temUnidade = false;
    bool primeiro = true;
    bool ok = true;
};

}  // namespace

bool ContagemSaldo(const QString &tabela, const QString &dataLimite, const QString &codigo, const QString &condicao,
                   const QString &modo, QObject *progresso) {
    if (!ZvDb || !NomeSqlValido(tabela)) return false;
    TravaBanco trava(QStringLiteral("contagemsaldo"));
    if (!trava.Obtida()) return false;
    Contagem contagem(tabela, dataLimite, codigo, condicao, modo, progresso);
    return contagem.Executar();
}

}  // namespace zv
