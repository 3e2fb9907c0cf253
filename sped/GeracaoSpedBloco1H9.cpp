// Blocks K, 1, H and 9 gathering and the inventory work table.
#include "sped/GeracaoSpedFiscal.h"
#include "sped/GeracaoSpedSql.h"

#include "core/avisos.h"
#include "platform/comum/diasdata.h"
#include "core/estoque.h"
#include "core/estoquecontagem.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/conexaobanco.h"
#include "database/esperaservidor.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <exception>

namespace zv {

namespace {

using namespace sped;

// The column's position is looked up by name on each call, through a record the query builds anew
// every time. That suits the short results of block 1; the H010 loop, which may run over thousands
// of rows, finds its positions once instead.
QString TextoColuna(const QSqlQuery &q, const char *coluna) {
    return TextoValorSql(q.value(q.record().indexOf(QString::fromLatin1(coluna))));
}

// A null, or a name the select does not have, comes out as 0: QVariant gives 0 for a value it
// cannot turn into a number. A misspelt column therefore shows up as zero amounts, not as an
// error.
double Numero(const QSqlQuery &q, const char *coluna) {
    return q.value(q.record().indexOf(QString::fromLatin1(coluna))).toDouble();
}

Currency Dinheiro(const QSqlQuery &q, const char *coluna) { return Currency::fromDouble(Numero(q, coluna)); }

// Runs the events that are waiting, so the window is repainted during long loops. Timers and user
// input are handled here too, so other code of the program can run between two rows.
void Repintar() { QCoreApplication::processEvents(); }

// spedinventario is one table for every workstation: it is built and read by one run at a
// time.
const QString TravaInventario = QStringLiteral("spedinventario");

// The wait cursor while the inventory is built.
struct CursorEspera {
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore; tying the
    // pair to a scope keeps them matched on every return and exception. Under a plain
    // QCoreApplication there is no cursor to set, and the cast gives null.
    CursorEspera() {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorEspera() {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
    }
};

}  // namespace

void TGeracaoSpedFiscal::GerarBlocoK() {
    // Nothing is gathered for block K: its writer keeps K001 without data.
    if (BlocoK) MostrarStatus(QStringLiteral("Gerando Bloco K"));
}

// Gathers registers 1010, 1200, 1210 and 1600 in that order, reusing one query object, so the rows
// of one register must be used up before the next is opened. 1001 is marked as having data before
// any table is read. The last AvancarEtapa stands outside the condition, so the step count moves
// on even when the block is switched off.
void TGeracaoSpedFiscal::GerarBloco1() {
    if (Bloco1 && ZvDb) {
        TBloco_1 *bloco = Escritor->Bloco_1();
        MostrarStatus(QStringLiteral("Gerando Bloco 1"));
        Repintar();
        bloco->ObterRegistro1001()->IND_MOV = imComDados;

        MostrarAlerta(QStringLiteral("Gerando registro 1010 aguarde..."), 0);
        QSqlQuery q;
        // The flags are read by position, 0 to 11, so the order of this column list and that of
        // the assignments below must change together. The limit gives at most one 1010.
        if (AbreSql(q, &ZvDb->Rede,
                    QStringLiteral("select spedfiscIND_EXP,spedfiscIND_CCRF,spedfiscIND_COMB,spedfiscIND_USINA,"
                                   "spedfiscIND_VA,spedfiscIND_EE,spedfiscIND_CART,spedfiscIND_FORM,"
                                   "spedfiscIND_AER, spedfiscIND_GIAF1,spedfiscIND_GIAF3,spedfiscIND_GIAF4 from "
                                   "empresa where descricao=") +
                        ColocarAspas(Opcoes.Empresa) + " limit 0,1")) {
            while (q.next()) {
                // Takes a column's text and offers "N" as the next candidate, so that a flag never
                // filled in for the company is written as a plain no.
                auto indicador = [&](int i) {
                    return EscolherPrimeiroPreenchido(TextoValorSql(q.value(i)), QStringLiteral("N"), QString(),
                                                      QString());
                };
                TRegistro1010 *r = bloco->CriarRegistro1010();
                r->IND_EXP = indicador(0);
                r->IND_CCRF = indicador(1);
                r->IND_COMB = indicador(2);
                r->IND_USINA = indicador(3);
                r->IND_VA = indicador(4);
                r->IND_EE = indicador(5);
                r->IND_CART = indicador(6);
                r->IND_FORM = indicador(7);
                r->IND_AER = indicador(8);
                r->IND_GIAF1 = indicador(9);
                r->IND_GIAF3 = indicador(10);
                r->IND_GIAF4 = indicador(11);
                // A mandatory "S"/"N" from the 2020 layout on; the company keeps no value for it.
                r->IND_REST_RESSARC_COMPL_ICMS = QStringLiteral("N");
                Repintar();
            }
        }
        MostrarAlerta(QString(), 0);

        // Starts with " and " because it is glued to a where clause that already has its test on
        // registro. Both ends of the period are included, and CondicaoEmpresa follows with no
        // separator, so it has to bring its own.
        const QString periodo = QStringLiteral(" and data>=") + FormatarDataSql(Opcoes.Inicio) + " and " + "data<=" +
                                FormatarDataSql(Opcoes.Fim) + CondicaoEmpresa;
        MostrarAlerta(QStringLiteral("Gerando registro 1200 aguarde..."), 0);
        // 1200 and 1210 rows share one table, and the registro column tells them apart.
        if (AbreSql(q, &ZvDb->Rede,
                    QStringLiteral("select COD_AJ_APUR,SLD_CRED,CRED_APR,CRED_RECEB,CRED_UTIL,SLD_CRED_FIM from "
                                   "sped1200_1210 where registro='1200'") +
                        periodo)) {
            while (q.next()) {
                TRegistro1200 *r = bloco->CriarRegistro1200();
                r->COD_AJ_APUR = TextoColuna(q, "COD_AJ_APUR");
                r->SLD_CRED = Dinheiro(q, "SLD_CRED");
                r->CRED_APR = Dinheiro(q, "CRED_APR");
                r->CRED_RECEB = Dinheiro(q, "CRED_RECEB");
                r->CRED_UTIL = Dinheiro(q, "CRED_UTIL");
                r->SLD_CRED_FIM = Dinheiro(q, "SLD_CRED_FIM");
                Repintar();
            }
        }
        MostrarAlerta(QString(), 0);

        MostrarAlerta(QStringLiteral("Gerando registro 1210 aguarde..."), 0);
        // This pass must come after the 1200 one: the count tested in the loop is of the records
        // that pass has just created.
        if (AbreSql(q, &ZvDb->Rede,
                    QStringLiteral("select TIPO_UTIL,NR_DOC,VL_CRED_UTIL from sped1200_1210 where registro='1210'") +
                        periodo)) {
            while (q.next()) {
                // A 1210 lives under a 1200: without one in the period it cannot be written.
                if (bloco->ObterRegistro1001()->Registro1200.Count() == 0) {
                    // The row is dropped but named in the notices, so the user can see which
                    // document is missing from the file.
                    AdicionarCritica(QStringLiteral("Registro 1210 do documento [") + TextoColuna(q, "NR_DOC") +
                                     "] ignorado: não há registro 1200 no período.");
                    continue;
                }
                TRegistro1210 *r = bloco->CriarRegistro1210();
                r->TIPO_UTIL = TextoColuna(q, "TIPO_UTIL");
                r->NR_DOC = TextoColuna(q, "NR_DOC");
                r->VL_CRED_UTIL = Dinheiro(q, "VL_CRED_UTIL");
                Repintar();
            }
        }
        MostrarAlerta(QString(), 0);

        AvancarEtapa();
        DefinirProgresso(0);
        MostrarAlerta(QStringLiteral("Gerando registro 1600 aguarde..."), 0);
        const QString inicio = ColocarAspas(FormatarDataSqlSemAspas(Opcoes.Inicio));
        const QString fim = ColocarAspas(FormatarDataSqlSemAspas(Opcoes.Fim));
        const QString empresa = ColocarAspas(Opcoes.Empresa);
        // Builds the select of the instalments of one document table, used once for venda and once
        // for os. The payment form is read through subqueries with "limit 1" and not through a
        // join: if two formapag rows had the same descricao, a join would give an instalment of
        // 100.00 twice and add up 200.00. Only documents with an invoice or a receipt number
        // count.
        auto parcelas = [&](const QString &tabela) {
            const QString forma = QStringLiteral("(select %1 from formapag f where f.descricao=r.formapagamento "
                                                 "limit 1)");
            return QStringLiteral("select r.valorprevisto,") + forma.arg(QStringLiteral("tipopagamento")) +
                   " as tipoCartao," + forma.arg(QStringLiteral("nomeoperadora")) + " as nomeoperadora," +
                   forma.arg(QStringLiteral("cgc")) + " as cgc," + forma.arg(QStringLiteral("codparticipante")) +
                   " as codparticipante from " + tabela + " d inner join recpag r on " +
                   sql_sped::ParcelaDoDocumento(QStringLiteral("r.documento"), QStringLiteral("d.numero")) +
                   " and r.empresa=d.empresa where r.tipo in ('2','4') and d.tipo in " +
                   "('0','1','5','6') and (coalesce(d.nf,'')<>'' or coalesce(d.cupomfiscal,'')<>'') and d.data>=" +
                   inicio + " and d.data<=" + fim + " and d.empresa=" + empresa;
        };
        // "union all": two instalments of the same value and operator are two sales.
        const QString sql =
            QStringLiteral("select sum(if(tipoCartao=") + ColocarAspas(QStringLiteral("DÉBITO")) +
            ",valorprevisto,0)) as totaldebito,sum(if(tipoCartao=" + ColocarAspas(QStringLiteral("CRÉDITO")) +
            ",valorprevisto,0)) as totalcredito,nomeoperadora,max(cgc) as cgc,max(codparticipante) as "
            "codparticipante from (" +
            parcelas(QStringLiteral("venda")) + " union all " + parcelas(QStringLiteral("os")) +
            ") parcelas where tipoCartao in (" + ColocarAspas(QStringLiteral("DÉBITO")) + "," +
            ColocarAspas(QStringLiteral("CRÉDITO")) + ") group by nomeoperadora ";
        // One row per operator, with debit and credit side by side: a debit instalment of 100 and
        // two credit ones of 50 give totaldebito 100 and totalcredito 100. The outer filter also
        // drops instalments whose payment form is not found, since their tipoCartao is null. max()
        // picks one cgc and one participant code for the group, passing over nulls and preferring
        // a filled text to an empty one.
        if (AbreSql(q, &ZvDb->Rede, sql)) {
            while (q.next()) {
                // The trimmed name is the key into Participantes, while the supplier look-up below
                // uses the name as the table holds it.
                const QString operadora = Aparar(TextoColuna(q, "nomeoperadora"));
                TRegistro1600 *r = bloco->CriarRegistro1600();
                if (!Participantes.contains(operadora))
                    AdicionarParticipante(operadora, Opcoes.Empresa, QStringLiteral(" formapag "), Participantes,
                                          TextoColuna(q, "cgc"), TextoColuna(q, "codparticipante"));
                // The code comes from the supplier whose fantasia equals the operator's name,
                // whether the participant was added just now or was there already.
                r->COD_PART = BuscaCamposSql(QStringLiteral("fornec"), &ZvDb->Rede, QStringLiteral("fantasia"),
                                             TextoColuna(q, "nomeoperadora"), QStringLiteral("codigoparticipante"));
                // A negative total is written as zero: -30.00 becomes 0.00.
                const double credito = Numero(q, "totalcredito");
                const double debito = Numero(q, "totaldebito");
                r->TOT_CREDITO = Currency::fromDouble(credito > 0 ? credito : 0);
                r->TOT_DEBITO = Currency::fromDouble(debito > 0 ? debito : 0);
                Repintar();
            }
        }
        MostrarAlerta(QString(), 0);
    }
    AvancarEtapa();
}

// Has Inventario rebuild the spedinventario table, then writes H005 with the total and one H010
// per product in stock. H001 is marked as having data only on the last line, so each early return
// leaves that mark as it was. An inventory dated on the very last day of the period is accepted;
// only a later one is refused.
void TGeracaoSpedFiscal::GerarBlocoH() {
    if (!BlocoH || !ZvDb) return;
    TBloco_H *bloco = Escritor->Bloco_H();
    MostrarStatus(QStringLiteral("Gerando Bloco H"));
    Repintar();
    // The validator takes no inventory dated after the file's last day: none is counted or
    // written, and "Obs" says why.
    if (ConverterTextoData(Opcoes.DataInventario) > ConverterTextoData(Opcoes.Fim)) {
        AdicionarCritica(QStringLiteral("Registro H005, campo DT_INV: a data do inventário ") +
                         Opcoes.DataInventario.trimmed() + QStringLiteral(" é posterior ao fim do período ") +
                         Opcoes.Fim.trimmed() + QStringLiteral("; o inventário (bloco H) não foi escrito."));
        return;
    }
    MostrarAlerta(QStringLiteral("Aguarde Gerando inventário fiscal, isso pode levar alguns minutos..."), 0);
    {
        // Waits one second in a local event loop, not in a sleep, so the notice just shown can be
        // painted before the long count starts.
        QEventLoop pausa;
        QTimer::singleShot(1000, &pausa, &QEventLoop::quit);
        pausa.exec();
    }
    MostrarAlerta(QString(), 0);

    // Held until this method returns, because the table is still altered and read after Inventario
    // has built it. Inventario asks for the same name while this one is held, so the lock has to
    // be one that a run can take twice.
    TravaBanco trava(TravaInventario);
    if (!trava.Obtida()) {
        AdicionarCritica(QStringLiteral("Inventário não gerado: outra estação está gerando o inventário fiscal."));
        return;
    }
    // The last inventory table is replaced only by a finished count (Inventario says why not).
    if (!Inventario()) return;

    const QString empresa = ColocarAspas(Opcoes.Empresa);
    QSqlQuery q;
    // Adds up the same rows the H010 lines are written for, those with a positive balance, so
    // header and lines agree. Because of the "group by", a company with no such row gets no result
    // row at all, not a null total, and the method ends before an H005 is created.
    if (!AbreSql(q, &ZvDb->Rede,
                 QStringLiteral("select sum(totalcusto) as total from spedinventario where empresa = ") + empresa +
                     " and saldo > 0 group by empresa") ||
        !q.next())
        return;
    TRegistroH005 *h005 = bloco->CriarRegistroH005();
    h005->DT_INV = DiasDeData(ConverterTextoData(Opcoes.DataInventario));
    h005->VL_INV = Dinheiro(q, "total");

    // The order of these three statements matters. Inventario leaves aliquota as an empty text,
    // which a strict server can refuse to convert to DOUBLE, while null converts. Only once the
    // column is numeric is it filled from the stock row of the same code and company.
    ExecutaSql(QStringLiteral("update spedinventario set aliquota=null"), &ZvDb->Rede);
    ExecutaSql(QStringLiteral("ALTER TABLE spedinventario CHANGE aliquota aliquota DOUBLE(16,4)"), &ZvDb->Rede);
    ExecutaSql(QStringLiteral("update spedinventario inner join estoque on estoque.codigo=spedinventario.codigo and "
                              "estoque.empresa=spedinventario.empresa set spedinventario.aliquota=estoque.icms"),
               &ZvDb->Rede);

    if (AbreSql(q, &ZvDb->Rede, QStringLiteral("select  * from spedinventario where empresa = ") + empresa)) {
        // The columns found once: a row's record is built anew at every call.
        const QSqlRecord colunas = q.record();
        const auto coluna = [&](const char *nome) { return colunas.indexOf(QLatin1String(nome)); };
        const int cCodigo = coluna("codigo"), cUnidade = coluna("unidade"), cSaldo = coluna("saldo"),
                  cPrecoCusto = coluna("precocusto"), cTotalCusto = coluna("totalcusto"), cDescricao = coluna("descricao");
        const auto texto = [&](int i) { return TextoValorSql(q.value(i)); };
        const auto numero = [&](int i) { return q.value(i).toDouble(); };
        int linhas = 0;
        // The products of the H010 lines read together, not one statement per line.
        QStringList codigos;
        // First pass: counts all the rows for the progress bar and collects the codes of those
        // that will become H010. Its test on the balance must stay the same as in the second pass,
        // or products would be read one by one or for nothing.
        while (q.next()) {
            ++linhas;
            if (numero(cSaldo) > 0) codigos << texto(cCodigo);
        }
        LerProdutos(codigos);
        int posicao = 0;
        DefinirProgresso(0, linhas);
        // Goes back to before the first row, so that the next next() lands on it. This needs a
        // scrollable result: on a forward-only query the rewind fails and no H010 would be
        // written.
        q.seek(-1);
        while (q.next()) {
            if (numero(cSaldo) > 0) {
                const QString codigo = texto(cCodigo);
                AdicionarProduto(codigo, texto(cUnidade), Bloco0);
                TRegistroH010 *r = bloco->CriarRegistroH010();
                r->COD_ITEM = codigo;
                r->UNID = RecnoUnidade(texto(cUnidade));
                r->QTD = numero(cSaldo);
                // Unit cost and total were both fixed by Inventario, the total as cost times
                // balance: 10 units at 2.50 give a VL_ITEM of 25.00.
                r->VL_UNIT = numero(cPrecoCusto);
                r->VL_ITEM = Currency::fromDouble(numero(cTotalCusto));
                r->IND_PROP = ipPropriedadeInformante;
                r->TXT_COMPL = Aparar(texto(cDescricao));
                r->COD_CTA = ContaContabil;
                // The same total as VL_ITEM, given here as a plain double and not as Currency.
                r->VL_ITEM_IR = numero(cTotalCusto);
            }
            // Skipped rows move the bar too, since the maximum was set from all the rows.
            DefinirProgresso(++posicao);
        }
    }
    bloco->ObterRegistroH001()->IND_MOV = imComDados;
}

// Two tests must pass: the SQL formatter must not answer "null", and the trimmed text must be a
// real calendar day in the dd/MM/yyyy form. 31/02/2024 fails the second.
bool TGeracaoSpedFiscal::DataInventarioValida() const {
    // A day past the end of its month is no inventory date: it is not pulled back here.
    return FormatarDataSqlSemAspas(Opcoes.DataInventario) != QLatin1String("null") &&
           QDate::fromString(Opcoes.DataInventario.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid();
}

// Copies the stock into a work table of this workstation, has ContarSaldoEstoque count the
// balances of the inventory date in it, computes the totals and then swaps the result in as
// spedinventario. Returns true only when that swap succeeded; on failure the reason goes to the
// notices.
bool TGeracaoSpedFiscal::Inventario() {
    if (!ZvDb) return false;
    // Workstation number and database name reach the statements as names only.
    const QString trabalho = QStringLiteral("spedinventario") + CodigoMaquina;
    const QString banco = ZvDb->Rede.NomeBanco;
    if (!NomeSqlValido(trabalho) || !NomeSqlValido(banco)) {
        AdicionarCritica(QStringLiteral("Inventário não gerado: número da estação [") + CodigoMaquina +
                         "] inválido.");
        return false;
    }
    const QString dataInventario = FormatarDataSqlSemAspas(Opcoes.DataInventario);
    if (!DataInventarioValida()) {
        AdicionarCritica(QStringLiteral("Inventário não gerado: data do inventário inválida."));
        return false;
    }
    TravaBanco trava(TravaInventario);
    if (!trava.Obtida()) {
        AdicionarCritica(QStringLiteral("Inventário não gerado: outra estação está gerando o inventário fiscal."));
        return false;
    }
    ConexaoBanco conexao(QStringLiteral("Inventario"));
    CopiaConexaoRede(conexao);
    CursorEspera cursor;
    auto executa = [&](const QString &sql) { return ExecutaSql(sql, &conexao); };
    const QString qualificada = banco + "." + trabalho;
    // Serves as an existence test for the work table, before it is created and again when it is
    // cleared away.
    const QString sonda = QStringLiteral("select codigo from ") + qualificada + " limit 1";

    AvancarEtapa();
    // A table left behind by an interrupted run would make the create below fail.
    if (ExisteArquivoMySql(conexao, sonda)) executa(QStringLiteral("drop table ") + qualificada);
    // An ordinary table, not a temporary one: ContarSaldoEstoque gets it by name, without this
    // connection, and a temporary table is visible only to the session that made it. Columns such
    // as "saldo as TotalCusto" are there to get a column of the right type; their values are
    // replaced later. The rows of every company are copied, so readers must filter by empresa.
    executa(QStringLiteral("create table ") + qualificada +
            " select codigo,codigofornecedor,descricao,unidade,saldo,empresa,precocompra,precocusto,customedio as "
            "precocustomedio,precovenda,tipoproduto," +
            "saldo as TotalCompra,saldo as TotalCusto,saldo as TotalCustoMedio,saldo as TotalVenda,ClassificacaoFiscal "
            "as aliquota,fornecedor as nome,saldo as BaseIcmsSubstituicao," +
            "ClassificacaoFiscal as AliquotaSub, saldotmp, saldohistorico " + " from estoque ");
    executa(QStringLiteral("delete from ") + trabalho + " where Tipoproduto=" + ColocarAspas(QStringLiteral("Patrimonio")));
    // With a null average cost, TotalCustoMedio would come out null as well, whatever the balance.
    executa(QStringLiteral("update ") + trabalho + " set precocustomedio=0 where precocustomedio is null");
    // A product without a cost takes its average cost: with precocusto 0 and an average of 4.20, a
    // balance of 10 is valued at 42.00 and not at nothing.
    executa(QStringLiteral("update ") + trabalho + " set precocusto=precocustomedio where precocusto=0 and "
                                                   "precocustomedio>0");
    // These columns were filled with unrelated stock fields just to be created, so that content is
    // wiped before anyone reads it.
    executa(QStringLiteral("update ") + trabalho + " set AliquotaSub=" + "''" + ",aliquota=" + "''" + ",nome=" + "''" +
            ",BaseIcmsSubstituicao=0");
    CriaIndice(QStringLiteral("temporary"), trabalho, QStringLiteral("codigoEmpx"), QStringLiteral("codigo,Empresa"),
               &conexao);
    AtualizarProgressoSecundario(QStringLiteral("Contagem"), QStringLiteral("criar"), QStringLiteral("iniciando..."),
                                 55, 0);
    // A run that ends under the count (given up, the server gone) closes its progress window too.
    struct FecharAoAbandonar {
        // Compares the number of exceptions in flight now with the number at construction, so the
        // window is closed here only when this scope is left by a new exception. A plain "is there
        // an exception" test would also fire if the method ran during the unwinding of an earlier
        // one. The normal path closes the window itself, further down.
        int excecoes = std::uncaught_exceptions();
        ~FecharAoAbandonar() {
            if (std::uncaught_exceptions() > excecoes)
                AtualizarProgressoSecundario(QString(), QStringLiteral("fechar"), QString(), 0, 0);
        }
    } fecharAoAbandonar;
    AtualizarProgressoSecundario(QString(), QStringLiteral("andamento"), QStringLiteral("Apagando Saldo Zerado"), 0, 0);

    // The balances of the inventory date, from fiscal documents. Zero balances go only after
    // it: a product sold out today may have had stock on that date.
    bool feito = false;
    const bool contou = ContarSaldoEstoque(trabalho, dataInventario, QString(),
                                           QString(), QStringLiteral("FISCAL"), nullptr);
    if (contou) {
        AtualizarProgressoSecundario(QString(), QStringLiteral("andamento"), QStringLiteral("Apagando Saldo Zerado"), 0,
                                     0);
        // Only zero and null balances go. Negative ones stay in the table, which is why
        // GerarBlocoH tests for saldo > 0 again.
        executa(QStringLiteral("delete from ") + trabalho + " where saldo=0 or saldo is null");
        AtualizarProgressoSecundario(QString(), QStringLiteral("andamento"), QStringLiteral("Limpando Tipo Serviço"), 0,
                                     0);
        executa(QStringLiteral("delete from ") + trabalho + " where Tipoproduto=" + ColocarAspas(QStringLiteral("Serviço")));
        AtualizarProgressoSecundario(QString(), QStringLiteral("andamento"), QStringLiteral("Efetivando Calculos"), 0, 0);
        // Must follow the count: until then the four totals still hold the copied stock balance,
        // and saldo is not yet that of the inventory date.
        executa(QStringLiteral("update ") + trabalho +
                " set TotalCompra=PrecoCompra*Saldo,TotalCusto=PrecoCusto*Saldo,TotalCustoMedio=PrecoCustoMedio*Saldo,"
                "TotalVenda=PrecoVenda*Saldo");
        AtualizarProgressoSecundario(QString(), QStringLiteral("andamento"), QString(), 0, 0);
        // A count that did not finish leaves the last inventory as it was, never today's balances:
        // the new one loads aside and takes its place in one rename.
        const QString nova = trabalho + QStringLiteral("inv");
        // For workstation "3" the work table is spedinventario3, the finished copy
        // spedinventario3inv and the table set aside spedinventario3old. Each step runs only if
        // the one before it succeeded.
        feito = executa(QStringLiteral("drop table if exists ") + nova) &&
                executa(QStringLiteral("create table ") + nova + " select * from " + trabalho);
        if (feito && ExisteArquivoMySql(conexao, QStringLiteral("select 1 from spedinventario limit 1"))) {
            const QString velha = trabalho + QStringLiteral("old");
            // Both renames travel in one statement, which MySQL carries out as a whole: other
            // stations find either the previous inventory or the new one, never a missing table.
            // The set-aside table is dropped only after that, and if the drop fails, the next run
            // removes it first.
            feito = executa(QStringLiteral("drop table if exists ") + velha) &&
                    executa(QStringLiteral("rename table spedinventario to ") + velha + ", " + nova +
                            " to spedinventario");
            if (feito) executa(QStringLiteral("drop table ") + velha);
        } else if (feito) {
            // With no inventory table yet there is nothing to set aside, and the new one just
            // takes the name.
            feito = executa(QStringLiteral("rename table ") + nova + " to spedinventario");
        }
        // Clears the half-made copy; spedinventario itself has not been replaced at this point.
        if (!feito) executa(QStringLiteral("drop table if exists ") + nova);
    }
    // Reached whether or not the count finished. Work table, progress window and connection are
    // all put away before the test that may abandon the run, as nothing after AbandonarTarefa can
    // be counted on to execute.
    if (ExisteArquivoMySql(conexao, sonda)) executa(QStringLiteral("drop table ") + qualificada);
    AtualizarProgressoSecundario(QString(), QStringLiteral("fechar"), QString(), 0, 0);
    conexao.Desconectar();
    // A count the user gave up ends the run: a file without its inventory is no file to deliver.
    if (!contou && DesistiuDeConectar()) AbandonarTarefa(true);
    if (!feito)
        AdicionarCritica(QStringLiteral("Inventário não gerado: a contagem do estoque na data do inventário falhou."));
    return feito;
}

// Gathers no rows: it only marks 9001 as having data.
void TGeracaoSpedFiscal::GerarBloco9() {
    if (!Bloco9) return;
    MostrarStatus(QStringLiteral("Gerando Bloco 9"));
    Repintar();
    Escritor->Bloco_9()->ObterRegistro9001()->IND_MOV = sped::imComDados;
}

}  // namespace zv
