// The rules of the production data module that change other rows: what a changed head
// carries to its items and receivables, the conclusion of an order with its stock, the
// deletion of a document, items and raw materials, and the field rules of items, raw
// materials and steps.
#include "core/direitos.h"
#include "core/estoque.h"
#include "core/zvlog.h"
#include "database/consultadataset.h"
#include "database/gravacaoconjunta.h"
#include "database/transacao.h"
#include "platform/comum/eabort.h"
#include "production/PdArq.h"
#include "production/PdInterno.h"
#include "production/PdMov.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

namespace zv {

using namespace producao;

namespace producao {

// Yields an SQL condition that counts a null date and one before the limit as empty: Vazia("Fim")
// gives (Fim<'1859-04-12 17:00' or Fim is null). The outer parentheses matter, because callers put
// "and" or "not" in front and the "or" would otherwise escape from them.
QString Vazia(const QString &coluna) {
    return "(" + coluna + "<" + QStringLiteral("'1859-04-12 17:00'") + " or " + coluna + " is null)";
}

// Runs a statement and tells three results apart: -1 for no connection or a failed statement, 0
// when no row matched, more when rows changed. Callers read 0 as "another station got there first"
// and go on without moving stock, while -1 makes them give up the whole unit.
int Afetadas(const QString &sql) {
    ConexaoBanco *rede = Rede();
    if (!rede) return -1;
    QSqlQuery q(rede->BancoSql());
    if (!q.exec(sql)) {
        sql::ReportError(q.lastError().text());
        return -1;
    }
    return q.numRowsAffected();
}

// Finds the product by code inside one company, since the same code may exist in several. The
// record number it brings back is what MoverSaldo updates by. When no row is read, p keeps its
// default values, so callers go through Existe() before relying on it.
Produto BuscarProduto(const QString &codigo, const QString &empresa) {
    QSqlQuery q;
    Produto p;
    if (AbreSql(q, Rede(), "select recno,tipoproduto from estoque where Codigo=" + Q(codigo) + " and Empresa=" +
                               Q(empresa)) &&
        q.next())
        p = {q.value(0).toString(), q.value(1).toString(), codigo};
    return p;
}

// A relative change of a product's balance by record number.
bool MoverSaldo(const Produto &p, const QString &sinal, double qtde, GravacaoConjunta *desfazer) {
    // A missing product or a service has no balance to move. That counts as success, so the unit
    // around it goes on with its other rows.
    if (!p.Existe() || p.Servico()) return true;
    // The database does the sum on the balance it holds at that moment, so moves from two stations
    // add up instead of one overwriting the other. With sign "+" and 2.5 the statement sets saldo
    // to coalesce(saldo,0)+2.5.
    const QString inicio = "update estoque set saldo=coalesce(saldo,0)";
    const QString fim = ConverterRealSql(qtde) + " where recno=" + Q(p.recno);
    // A product never counted has no balance yet: it starts from zero.
    if (!ExecutaSql(inicio + sinal + fim, Rede())) return false;
    // The reverse statement is noted only after the move went through; noted earlier, undoing a
    // failed move would change a balance that never moved. An entry of "+" 2.5 is noted as "-"
    // 2.5, again relative, so moves made by others in between survive the undoing.
    if (desfazer)
        desfazer->Anotar(QStringLiteral("estoque"), inicio + (sinal == QLatin1String("+") ? "-" : "+") + fim,
                         "saldo do produto [" + p.codigo + "] " + sinal + ConverterRealSql(qtde));
    return true;
}

// Makes the tail of an error message from what could not be undone. An empty list adds nothing to
// the message; two entries a and b give ", ficou feito: a; b".
QString FicouFeito(const QStringList &restou) {
    return restou.isEmpty() ? QString() : ", ficou feito: " + restou.join(QStringLiteral("; "));
}

// Concludes one item when the date is valid and reopens it when the date is invalid, moving its
// stock along. Returns 1 when the row changed, 0 when there was nothing to change and -1 on
// failure. With a unit in desfazer the caller does the undoing and the warning; without one both
// are done here.
int MudarConclusaoItem(const QString &recno, const QDateTime &conclusao, GravacaoConjunta *desfazer,
                       const QString &tabela) {
    GravacaoConjunta proprio;
    GravacaoConjunta *d = desfazer ? desfazer : &proprio;
    const bool concluir = conclusao.isValid();
    // Set from inside the unit of work. It stays at -1 until the work reaches one of its good
    // ends.
    int resultado = -1;
    const auto trabalho = [&] {
        QSqlQuery q;
        // The row is locked before its quantity is read, so the amount moved in the stock is the
        // amount the row still has when its date changes.
        if (!AbreSql(q, Rede(),
                     "select codigo,empresa,qtde,numero from " + tabela + " where recno=" + Q(recno) + " for update"))
            return false;
        // Deleted meanwhile by another station, with its stock: nothing left to change here.
        if (!q.next()) {
            resultado = 0;
            return true;
        }
        // The update also tests the present state: concluding touches only an open item, reopening
        // only a concluded one. A second conclusion of the same item therefore changes 0 rows and
        // its quantity does not enter the stock twice.
        const QString aberta = Vazia(QStringLiteral("DataConclusao"));
        const int n = Afetadas("update " + tabela + " set DataConclusao=" + (concluir ? DataHoraSql(conclusao) : "null") +
                               " where recno=" + Q(recno) + " and " + (concluir ? aberta : "not " + aberta));
        if (n < 0) return false;
        // Only numbers that MovimentaEstoque accepts touch the stock. An item of 10 adds 10 when
        // concluded and takes the same 10 out when reopened, in the stock of the item's own
        // company.
        if (n > 0 && MovimentaEstoque(q.value(3).toString()) &&
            !MoverSaldo(BuscarProduto(q.value(0).toString(), q.value(1).toString()),
                        concluir ? QStringLiteral("+") : QStringLiteral("-"), q.value(2).toDouble(), d))
            return false;
        resultado = n > 0 ? 1 : 0;
        return true;
    };
    // A caller's unit keeps the item's row already, and undoes what this one did.
    const bool ok = desfazer ? ExecutaTransacao(Rede(), trabalho)
                             : proprio.Guardar(tabela, " where recno=" + Q(recno)) &&
                                   proprio.Executar(trabalho);
    if (ok) return resultado;
    // A caller that passed its own unit gets just the -1, because this item is one part of what it
    // has to undo.
    if (!desfazer) {
        const QStringList restou = proprio.Desfazer();
        if (!restou.isEmpty()) Avisar(" o produto ficou pela metade" + FicouFeito(restou) + ", verifique !!!");
    }
    return -1;
}

// Chooses the company whose stock a raw material comes from: the one given for the exit, or the
// document's when that is blank. (" 2 ", "1") gives "2" and ("  ", "1") gives "1". Exit, return
// and price lookup must all go through here, or they would reach different stocks.
QString EmpresaEstoque(const QString &empresaBaixa, const QString &empresa) {
    return empresaBaixa.trimmed().isEmpty() ? empresa : empresaBaixa.trimmed();
}

}  // namespace producao

namespace {

bool VerificarDireitoChave(const char *chave) { return VerificarDireito(QLatin1String(chave), false); }

// Typed dates: "dd/mm/yyyy" (two-digit years too), with "hh:mm" or "hh:mm:ss" for date-times.
QDateTime LerDataHora(const QString &texto, bool comHora) {
    // Runs of spaces inside the text become one, as the formats have a single space between date
    // and time.
    const QString t = texto.simplified();
    // Tried in order until one fits the whole text. "01/02/24 10:30" fails the four-digit-year
    // formats and is taken by the third. The formats without a time also serve date-time fields,
    // giving midnight.
    static const char *const formatos[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yy HH:mm",
                                           "dd/MM/yyyy", "dd/MM/yy"};
    for (const char *f : formatos) {
        // For a plain date the formats with a time are passed over, so a text that carries an hour
        // is invalid there.
        if (!comHora && QByteArray(f).contains(' ')) continue;
        QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (!d.isValid()) continue;
        // Qt reads a two-digit year as 19yy. "15/03/24" comes out as 1924 and is moved to 2024,
        // while "15/03/75" stays 1975, so two digits cover 1950 to 2049. A year typed with four
        // digits is left as it is.
        if (d.date().year() < 1950 && QByteArray(f).contains("yy") && !QByteArray(f).contains("yyyy"))
            d = d.addYears(100);
        return d;
    }
    return QDateTime();
}
// An untouched input mask such as "__/__/____" or "__:__" counts as blank, as does text made only
// of separators and spaces.
bool Branco(const QString &texto) {
    QString t = texto;
    t.remove(QLatin1Char('/')).remove(QLatin1Char(':')).remove(QLatin1Char('_'));
    return t.trimmed().isEmpty();
}

// The common text rules of the fields.
void SomenteLeituraTexto(sql::Field &, const QString &) {
    Recusar(QStringLiteral(" os Campos em Cinza não podem ser Alterados !!!"));
}
// Blank text clears the date without a word; an unreadable one warns and clears it too, so the old
// date does not stay behind. Rules that run on the field afterwards must be ready for an empty
// date.
void DataValida(sql::Field &f, const QString &texto) {
    if (Branco(texto)) return f.Clear();
    const QDateTime d = LerDataHora(texto, false);
    if (!d.isValid()) {
        Avisar(QStringLiteral("Data Invalida !!!"));
        return f.Clear();
    }
    f.SetValue(d.date());
}
// Works as DataValida does but keeps the time of day; a date typed alone is stored at midnight.
void DataHoraValida(sql::Field &f, const QString &texto) {
    if (Branco(texto)) return f.Clear();
    const QDateTime d = LerDataHora(texto, true);
    if (!d.isValid()) {
        Avisar(QStringLiteral("Data hora invalida !!!"));
        return f.Clear();
    }
    f.SetValue(d);
}
// Serves the conclusion dates, where an empty field means "not concluded". The first two
// characters are read as a number, and text that is no number also gives 0, so "00/00/0000" and an
// empty mask both clear the field with no warning.
void DataHoraNula(sql::Field &f, const QString &texto) {
    // A blank mask or day "00" clears the field.
    if (texto.trimmed().left(2).toInt() == 0) return f.Clear();
    const QDateTime d = LerDataHora(texto, true);
    if (!d.isValid()) {
        Avisar(QStringLiteral("Data Invalida !!!"));
        return f.Clear();
    }
    f.SetValue(d);
}
// One set for two uses: SemProibidos takes these characters out of a text, and LigarRegras hands
// them to the title's input type to be refused while typing. Changing it here keeps both in step.
const QString Proibidos = QStringLiteral("'%;\"\\`");

// Removes the characters rather than refusing the text: "D'Água;" is stored as "DÁgua".
QString SemProibidos(const QString &texto) {
    QString t = texto.trimmed();
    for (QChar c : Proibidos) t.remove(c);
    return t;
}

}  // namespace

// ---- Heads ----

void TProducaoDb::ProducaoEMPRESAValidate(const QString &anterior) {
    // The check is for a change to a saved head; one being inserted may still take a different
    // company.
    if (Producao->State() == sql::DatasetState::Insert) return;
    const QString numero = Texto(Producao, "Numero");
    // The search uses the company from before the change, because the items were saved under it.
    // Searching with the new one would find none and let the head part from its items.
    if (!PrimeiroValor("select 1 from " + Tabela("produtos") + " where Empresa=" + Q(anterior) + " and Numero=" + Q(numero) +
                       " limit 0,1")
             .isEmpty())
        Recusar(QStringLiteral("Não é possível alterar a Empresa com produtos já Lançados será necessário Excluir os "
                               "Produtos e depois fazer a alteração"),
                Cor::Vermelho, QStringLiteral("ERRO"));
}

void TProducaoDb::ProducaoDATAValidate() {
    const QString numero = Texto(Producao, "Numero");
    const QDate nova = Producao->FieldByName(QStringLiteral("Data"))->AsDate();
    // A date cleared for being invalid is not carried.
    if (numero.isEmpty() || !nova.isValid()) return;
    // The date is written in year-month-day order for SQL, whatever format the screen shows.
    const QString data = Q(nova.toString(QStringLiteral("yyyy-MM-dd")));
    const QString onde = " where Empresa=" + Q(Texto(Producao, "Empresa")) + " and Numero=" + Q(numero);
    // Items and raw materials take the new date in one transaction, so a failure in the second
    // update does not leave the two tables with different dates.
    const bool ok = ExecutaTransacao(Rede(), [&] {
        return ExecutaSql("update " + Tabela("produtos") + " set data=" + data + onde, Rede()) &&
               ExecutaSql("update " + Tabela("matprima") + " set data=" + data + onde, Rede());
    });
    if (!ok)
        Recusar(" não foi possível levar a nova data aos produtos de [" + numero + "], verifique !!!", Cor::Vermelho,
                QStringLiteral("ERRO"));
}

void TProducaoDb::ProducaoNFValidate() {
    const QString numero = Texto(Producao, "Numero");
    // Without a number there is no document whose accounts could be matched.
    if (numero.isEmpty()) return;
    if (!ExecutaSql("update recpag set nf=" + Q(Texto(Producao, "NF")) + " where " +
                        CondicaoDocumentoRecPag(Texto(Producao, "Empresa"), numero),
                    Rede()))
        Recusar(" não foi possível levar a Nota Fiscal às contas de [" + numero + "], verifique !!!", Cor::Vermelho,
                QStringLiteral("ERRO"));
}

void TProducaoDb::ProducaoVENDEDORValidate() {
    const QString nome = Texto(Producao, "Vendedor");
    // No name, or a name that is not registered, gives an empty percentage. The commission then
    // becomes null instead of 0, which would read as an agreed rate of zero.
    const QString percentual =
        nome.isEmpty() ? QString() : PrimeiroValor("select Percentual from vendedor where nome=" + Q(nome) + " limit 0,1");
    Valor(Producao, "Comissao", percentual.isEmpty() ? QVariant() : QVariant(percentual.toDouble()));
}

void TProducaoDb::ProducaoOCORRENCIAValidate() {
    const QString situacao = Texto(Producao, "Ocorrencia");
    const bool inserindo = Producao->State() == sql::DatasetState::Insert;
    // A new head with no status yet needs no right and leaves no log entry.
    if (situacao.isEmpty() && inserindo) return;
    const bool altera = !situacao.isEmpty();
    // With a screen open its stored flags answer; without one the right is looked up by its key.
    const bool direito = altera ? Tela ? Tela->DireitoAlteraOcorrencia : VerificarDireitoChave("ProducaoAlteraOcorrencia")
                         : Tela ? Tela->DireitoIncluiOcorrencia
                                : VerificarDireitoChave("ProducaoIncluiOcorrencia");
    if (direito) {
        GravarLog(QStringLiteral("Alteração Produção"), "Alterado situação da Ordem de Produção [" +
                                                            Texto(Producao, "Numero") + "] para [" + situacao + "]");
        return;
    }
    Avisar(altera ? QStringLiteral("Você não tem Direito a Alterar este Campo")
                  : QStringLiteral("Você não tem Direito a Incluir dados neste Campo"));
    // Cancel drops the whole pending edit of the head, not just this field. Abortar then stops the
    // validation, so the refused status goes no further.
    Producao->Cancel();
    Abortar();
}

// The log shows the name from before the change through ResponsavelLembrado. It is not set here,
// so it has to hold the old name by the time this rule runs.
void TProducaoDb::ProducaoRESPONSAVELValidate() {
    GravarLog(QStringLiteral("Alteração"), "Alterado Responsável de " + Texto(Producao, "Numero") + " (Antes= " +
                                               ResponsavelLembrado + ") (Depois= " + Texto(Producao, "Responsavel") +
                                               ")");
}

// Closes what is still open in an order: raw materials and steps get the present time, items the
// date passed in. That date must be valid, because MudarConclusaoItem takes an invalid one as a
// reopening, which would change nothing on these open items.
bool TProducaoDb::ConcluirPendentes(const QString &empresa, const QString &numero, const QDateTime &conclusao) {
    const QString doc = " where Numero=" + Q(numero) + " and Empresa=" + Q(empresa);
    const QString agora = DataHoraSql(Agora());
    const QString materias = Tabela("matprima"), processos = Tabela("processo"), itens = Tabela("produtos");
    GravacaoConjunta desfazer;
    // The rows of all three tables are kept before the first change is made. If one of them can't
    // be kept, the chain stops and nothing is executed.
    const bool ok = desfazer.Guardar(materias, doc) && desfazer.Guardar(processos, doc) &&
                    desfazer.Guardar(itens, doc) && desfazer.Executar([&] {
        // The condition on empty dates leaves alone the materials and steps that were finished
        // earlier, with the dates they have.
        if (!ExecutaSql("update " + materias + " set dataconclusao=" + agora + doc + " and " + Vazia("dataconclusao"),
                        Rede()) ||
            !ExecutaSql("update " + processos + " set Fim=" + agora + doc + " and " + Vazia("Fim"), Rede()))
            return false;
        QSqlQuery q;
        // By product: every unit that moves several balances takes their rows in one order, so
        // two of them wait for each other instead of locking each other out.
        if (!AbreSql(q, Rede(),
                     "select recno from " + itens + doc + " and " + Vazia("DataConclusao") + " order by codigo,recno"))
            return false;
        // Only the station that concludes an item moves its stock.
        while (q.next())
            if (MudarConclusaoItem(q.value(0).toString(), conclusao, &desfazer, itens) < 0) return false;
        // An item that returned 0, concluded or deleted by another station in the meantime, does
        // not stop the loop; only a failure does.
        return true;
    });
    // Desfazer is called inside the message's argument, so the undoing itself happens here. It
    // must stay if the message is ever changed or removed.
    if (!ok)
        Avisar(" não foi possível concluir os produtos de [" + numero + "]" + FicouFeito(desfazer.Desfazer()) +
                   ", verifique !!!",
               Cor::Vermelho, QStringLiteral("ERRO"));
    return ok;
}

// Deletes a document with its materials, items, steps and accounts, and puts the stock right:
// materials go back in, concluded items come out. An order whose concluded item of 10 used 4 of a
// material loses 10 of the product and regains 4 of the material. Returns false, after undoing and
// warning, when any part failed.
bool TProducaoDb::ExcluirDocumento(const QString &empresa, const QString &numero) {
    const bool ordem = MovimentaEstoque(numero);
    const QString doc = " where Empresa=" + Q(empresa) + " and Numero=" + Q(numero);
    // Accounts marked as reconciled stay. Null is tested by itself because in SQL a comparison of
    // null with <> is not true, and those accounts would be left behind.
    const QString contas = " where " + CondicaoDocumentoRecPag(empresa, numero) +
                           " and (conciliado is null or conciliado<>" + Q(QStringLiteral("SIM")) + ")";
    // Filled while the items are deleted but written to the log only after the unit succeeded, so
    // no deletion is logged that was then undone.
    QStringList itensExcluidos;
    // An archived document goes from the archive alone: the open accounts and the size/colour moves
    // belong to live documents (the moves name live items by their record numbers), so they stay.
    const bool arquivo = Tela && Tela->Historico();
    const QString cabecas = Tabela("producao"), materias = Tabela("matprima"), itens = Tabela("produtos"),
                  processos = Tabela("processo");
    GravacaoConjunta desfazer;
    bool ok = true;
    // Once one table fails to be kept, ok stays false: the others are skipped and the deletion
    // below does not start.
    for (const QString &t : {cabecas, materias, itens, processos}) ok = ok && desfazer.Guardar(t, doc);
    if (!arquivo)
        ok = ok && desfazer.Guardar(QStringLiteral("grademovimento"), doc) &&
             desfazer.Guardar(QStringLiteral("recpag"), contas);
    ok = ok && desfazer.Executar([&] {
        // The materials go one row at a time, not in a single statement, because each gives back
        // its own quantity to its own product and company.
        QSqlQuery mp;
        if (!AbreSql(mp, Rede(), "select recno,codigo,empresa,empresabaixa,qtde from " + materias + doc +
                                     " order by codigo,recno for update"))
            return false;
        while (mp.next()) {
            // A row another station removed meanwhile gave its stock back there.
            const int n = Afetadas("delete from " + materias + " where recno=" + Q(mp.value(0).toString()));
            if (n < 0) return false;
            if (n > 0 && ordem &&
                !MoverSaldo(BuscarProduto(mp.value(1).toString(),
                                          EmpresaEstoque(mp.value(3).toString(), mp.value(2).toString())),
                            QStringLiteral("+"), mp.value(4).toDouble(), &desfazer))
                return false;
        }
        QSqlQuery it;
        if (!AbreSql(it, Rede(),
                     "select recno,codigo,empresa,qtde,dataconclusao,descricao from " + itens + doc +
                         " order by codigo,recno for update"))
            return false;
        // Each row is locked, deleted and then settled in the stock. An item that was never
        // concluded added nothing, so nothing is taken out for it.
        while (it.next()) {
            const QString recno = it.value(0).toString(), codigo = it.value(1).toString(),
                          empresaItem = it.value(2).toString();
            const int n = Afetadas("delete from " + itens + " where recno=" + Q(recno));
            if (n < 0) return false;
            // The conclusion put the item into its own company's stock: it comes out there.
            if (n > 0 && ordem && !DataProducaoVazia(it.value(4)) &&
                !MoverSaldo(BuscarProduto(codigo, empresaItem), QStringLiteral("-"), it.value(3).toDouble(), &desfazer))
                return false;
            // The size/colour moves are found by the item's record number as well as by number,
            // code and company, because one document may hold the same product on two rows.
            if (!arquivo && !ExecutaSql("delete from grademovimento where numero=" + Q(numero) + " and codigo=" + Q(codigo) +
                                " and empresa=" + Q(empresaItem) + " and id_vendadet=" + Q(recno),
                            Rede()))
                return false;
            itensExcluidos << "Número:" + numero + "\r\nCódido:" + codigo + "\r\nDescrição:" + it.value(5).toString();
        }
        // The head goes in the same unit: the dataset then finds nothing left to delete.
        return ExecutaSql("delete from " + processos + doc, Rede()) &&
               (arquivo || ExecutaSql("delete from recpag" + contas, Rede())) &&
               ExecutaSql("delete from " + cabecas + doc, Rede());
    });
    if (!ok) {
        // The undoing comes before the message, since its result decides the wording: nothing left
        // over means the document is as it was, otherwise the leftovers are named.
        const QStringList restou = desfazer.Desfazer();
        Avisar(restou.isEmpty() ? " não foi possível excluir [" + numero + "], o documento continua como estava !!!"
                                : " não foi possível excluir [" + numero + "] por inteiro" + FicouFeito(restou) +
                                      ", verifique !!!",
               Cor::Vermelho, QStringLiteral("ERRO"));
        return false;
    }
    // Logged once it happened.
    GravarLog(QStringLiteral("Exclusão"), "Excluído " + numero);
    for (const QString &item : std::as_const(itensExcluidos)) GravarLog(QStringLiteral("Excluir Ítem"), item);
    return true;
}

// The real deletion is done by ExcluirDocumento. When it fails, Abortar keeps the dataset from
// deleting the head on its own, which would leave items and stock without their document.
void TProducaoDb::ProducaoBeforeDelete() {
    const QString numero = Texto(Producao, "Numero");
    if (!numero.isEmpty() && !ExcluirDocumento(Texto(Producao, "Empresa"), numero)) Abortar();
    // Items and raw materials on the screen still show the deleted document until they are loaded
    // again.
    if (Tela) {
        Tela->MontaProdutos(Tela->OrdenacaoProdutos);
        Tela->MontaMateriaPrima(Tela->OrdenacaoMatPrima);
    }
    FiltrarRecPag();
}

// ---- Items ----

void TProducaoDb::ProdutosCodigoSetText(const QString &texto) {
    const QString codigo = texto.trimmed();
    // The product found fills the item as a raw material is filled from its code, so the
    // description's rule does not take a coded item for an empty one.
    QSqlQuery q;
    if (AbreSql(q, Rede(), "select descricao,detalhada,unidade,precovenda,tributaria from estoque where codigo=" +
                               Q(codigo) + " and empresa=" + Q(Texto(Produtos, "Empresa"))) &&
        q.next()) {
        Valor(Produtos, "Codigo", ConverterMaiusculas(codigo));
        Valor(Produtos, "Descricao", q.value(0).toString());
        Valor(Produtos, "Detalhada", q.value(1).toString());
        Valor(Produtos, "Unidade", q.value(2).toString());
        Valor(Produtos, "PrecoVenda", q.value(3).toDouble());
        Valor(Produtos, "SitTrib", q.value(4).toString());
        return;
    }
    // The code is emptied before the refusal, because the rules here count on Recusar not
    // returning.
    Valor(Produtos, "Codigo", QString());
    Recusar(QStringLiteral("Código de Produto não Existe !!!"), Cor::Vermelho, QStringLiteral("OK"),
            Tela ? Tela->DbgProdutos : nullptr);
}

// A supplier's code is translated into the product's own code within the item's company, and that
// own code is what is stored. The typed text is put in capitals first.
void TProducaoDb::ProdutoscodigofornecedorSetText(const QString &texto) {
    const QString codigo = PrimeiroValor("select codigo from estoque where codigofornecedor=" +
                                         Q(ConverterMaiusculas(texto)) + " and empresa=" + Q(Texto(Produtos, "Empresa")));
    if (!codigo.isEmpty()) {
        Valor(Produtos, "Codigo", codigo);
        return;
    }
    Valor(Produtos, "CodigoFornecedor", QString());
    Recusar(QStringLiteral("Código do fornecedor de Produto não Existe !!!"), Cor::Vermelho, QStringLiteral("OK"),
            Tela ? Tela->DbgProdutos : nullptr);
}

// The whole trimmed description has to match. Unlike the search by code, this one brings neither
// unit nor price, so the item keeps what it has in those fields.
void TProducaoDb::ProdutosDESCRICAOSetText(const QString &texto) {
    QSqlQuery q;
    if (AbreSql(q, Rede(), "select descricao,detalhada,codigo,tributaria from estoque where empresa=" +
                               Q(Texto(Produtos, "Empresa")) + " and descricao=" + Q(texto.trimmed())) &&
        q.next()) {
        Valor(Produtos, "Descricao", q.value(0).toString());
        Valor(Produtos, "Detalhada", q.value(1).toString());
        Valor(Produtos, "Codigo", q.value(2).toString());
        Valor(Produtos, "SitTrib", q.value(3).toString());
        return;
    }
    Valor(Produtos, "Descricao", QString());
    Recusar("[" + texto + "] descrição de Produto não Existe !!!", Cor::Vermelho, QStringLiteral("OK"),
            Tela ? Tela->DbgProdutos : nullptr);
}

// Called at the start of the rules for an item's quantity and price, before anything is stored.
// The text in oque is the word the refusal puts in its message.
void TProducaoDb::ProdutosTravaValor(const QString &oque) {
    QWidget *grade = Tela ? Tela->DbgProdutos : nullptr;
    const QString venda = Texto(Producao, "VendaGerada");
    if (!venda.isEmpty())
        Recusar(" não é possível alterar " + oque + " em uma Ordem de Produção que já foi gerado venda  [" + venda + "]",
                Cor::Vermelho, QStringLiteral("OK"), grade);
    // The conclusion put the item's quantity into the stock. If 10 were concluded and then changed
    // to 8, a reopening would take out 8 and leave 2 behind.
    if (!DataProducaoVazia(Producao->FieldByName(QStringLiteral("Conclusao"))->Value()))
        Recusar(" não é possível alterar " + oque + " em uma Ordem de Produção concluída !!!", Cor::Vermelho,
                QStringLiteral("OK"), grade);
}

// The price is the cost plus a percentage: cost 50 with 20 gives 50 * 1.2 = 60. Without a cost the
// result would be 0, so the price is then left as it is.
void TProducaoDb::ProdutosACRESCIMOValidate() {
    const double custo = Numero(Produtos, "PrecoCusto");
    if (custo > 0) Valor(Produtos, "PrecoVenda", custo * (1 + Numero(Produtos, "Acrescimo") / 100));
}

// Settles the commission with the product ahead of the salesman: a fixed value per unit first,
// then the product's percentage, then the salesman's. With 3 units and a value of 5, VlComissao
// becomes 15 and Comissao is not touched.
void TProducaoDb::ProdutosVENDEDORValidate() {
    const QString nome = Texto(Produtos, "Vendedor"), empresa = Texto(Produtos, "Empresa");
    if (nome.isEmpty()) return;
    QSqlQuery q;
    if (!AbreSql(q, Rede(), "select percentual from vendedor where Empresa=" + Q(empresa) + " and nome=" + Q(nome)) ||
        !q.next())
        Recusar(", Funcionário [" + empresa + " " + nome + "]" + " não Cadastrado !!!");
    // Relies on Recusar having left the function when no salesman was found; past this point q
    // stands on a row.
    const double percentual = q.value(0).toDouble();
    QSqlQuery c;
    double porcento = 0, valor = 0;
    if (AbreSql(c, Rede(), "select comissaoproduto,comissaovalorproduto from estoque where codigo=" +
                               Q(Texto(Produtos, "Codigo")) + " and empresa=" + Q(empresa)) &&
        c.next())
        porcento = c.value(0).toDouble(), valor = c.value(1).toDouble();
    if (valor > 0) Valor(Produtos, "VlComissao", Numero(Produtos, "Qtde") * valor);
    else Valor(Produtos, "Comissao", porcento > 0 ? porcento : percentual);
}

void TProducaoDb::CalcularDimensoes() {
    // The visibility of QtdeUn, set by ColunasPorOpcoes, is the switch for this calculation. While
    // it is hidden the quantity stays as typed; when shown, 2 x 1.5 with 4 pieces gives 12.
    const sql::Field *un = Produtos->FindField(QStringLiteral("QtdeUn"));
    if (!un || !un->Visible()) return;
    Valor(Produtos, "Qtde", Numero(Produtos, "Altura") * Numero(Produtos, "Largura") * un->AsFloat());
}

// Refuses while a sale, a conclusion, raw materials or steps hold the item, then deletes the row
// itself together with its stock and moves. The checks come first because nothing has been changed
// yet when they refuse.
void TProducaoDb::ProdutosBeforeDelete() {
    QTableView *grade = Tela ? Tela->DbgProdutos : nullptr;
    const QString venda = Texto(Producao, "VendaGerada");
    if (!venda.isEmpty())
        Recusar(" não é possível excluir produtos em uma Ordem de Produção que já foi gerado venda  [" + venda + "]",
                Cor::Vermelho, QStringLiteral("OK"), grade);
    if (!DataProducaoVazia(Producao->FieldByName(QStringLiteral("Conclusao"))->Value()))
        Recusar(QStringLiteral(" não é possível excluir produtos em uma Ordem de Produção concluída !!!"), Cor::Vermelho,
                QStringLiteral("OK"), grade);
    const QString recno = Texto(Produtos, "Recno");
    const QString itens = Tabela("produtos");
    // Materials point at the item by its record number and would be left without an owner. Their
    // page is brought to the front before the refusal, so the user sees what has to go first.
    if (!PrimeiroValor("select 1 from " + Tabela("matprima") + " where id_produto=" + Q(recno) + " limit 0,1").isEmpty()) {
        if (Tela) Tela->PgRodape->setCurrentWidget(Tela->PgMateriaPrima);
        Recusar(QStringLiteral(", não é possível excluir pois existe matéria prima associada, exclua matéria prima "
                               "primeiro !!!"),
                Cor::Vermelho, QStringLiteral("ERRO"), Tela ? Tela->DbgMateriaPrima : nullptr);
    }
    if (!PrimeiroValor("select 1 from " + Tabela("processo") + " where id_produto=" + Q(recno) + " limit 0,1").isEmpty()) {
        if (Tela) Tela->PgRodape->setCurrentWidget(Tela->PgProcesso);
        Recusar(QStringLiteral(", não é possível excluir pois existe processo associado, exclua o processo primeiro !!!"),
                Cor::Vermelho, QStringLiteral("ERRO"), Tela ? Tela->DbgProcesso : nullptr);
    }
    // Taken from the dataset before the unit runs, because the stock, the size/colour moves and
    // the log all need them after the row is gone.
    const QString numero = Texto(Produtos, "Numero"), codigo = Texto(Produtos, "Codigo"),
                  empresa = Texto(Produtos, "Empresa");
    const QString movimentos = " where numero=" + Q(numero) + " and codigo=" + Q(codigo) + " and empresa=" +
                               Q(empresa) + " and id_vendadet=" + Q(recno);
    // The size/colour moves name live items by record number: an archived item leaves them alone.
    const bool arquivo = Tela && Tela->Historico();
    GravacaoConjunta desfazer;
    // The item goes in the same unit as its stock; the dataset then finds nothing left to delete.
    const bool ok = desfazer.Guardar(itens, " where recno=" + Q(recno)) &&
                    (arquivo || desfazer.Guardar(QStringLiteral("grademovimento"), movimentos)) && desfazer.Executar([&] {
        QSqlQuery q;
        // Conclusion and quantity are read again from the locked row, not from the screen, as
        // another station may have concluded the item since it was loaded.
        if (!AbreSql(q, Rede(), "select dataconclusao,qtde from " + itens + " where recno=" + Q(recno) + " for update"))
            return false;
        const bool existe = q.next();
        const bool concluido = existe && !DataProducaoVazia(q.value(0));
        const int n = Afetadas("delete from " + itens + " where recno=" + Q(recno));
        if (n < 0) return false;
        // Only the deletion that removed the row takes back what its conclusion added.
        return (n == 0 || !concluido || !MovimentaEstoque(numero) ||
                MoverSaldo(BuscarProduto(codigo, empresa), QStringLiteral("-"), q.value(1).toDouble(), &desfazer)) &&
               (arquivo || ExecutaSql("delete from grademovimento" + movimentos, Rede()));
    });
    if (!ok)
        Recusar(" não foi possível excluir o produto [" + codigo + "]" + FicouFeito(desfazer.Desfazer()) +
                    ", verifique !!!",
                Cor::Vermelho, QStringLiteral("ERRO"));
    // The dataset still stands on the item here, since its own deletion comes after this rule, so
    // the description can still be read.
    GravarLog(QStringLiteral("Excluir Ítem"), "Número:" + numero + "\r\nCódido:" + codigo +
                                                  "\r\nDescrição:" + Texto(Produtos, "Descricao"));
}

// Gives the table a rule must work on: the one the open screen uses for these four, which may be
// an archive, or the live one when there is no screen. SQL on these tables should go through here,
// or an archived document would change live rows.
QString TProducaoDb::Tabela(const char *viva) const {
    const QString t = QLatin1String(viva);
    if (!Tela) return t;
    if (t == QLatin1String("producao")) return Tela->TabelaProducao;
    if (t == QLatin1String("produtos")) return Tela->TabelaProdutos;
    if (t == QLatin1String("matprima")) return Tela->TabelaMatPrima;
    if (t == QLatin1String("processo")) return Tela->TabelaProcesso;
    // Names outside the four have no counterpart on the screen and are used as they are.
    return t;
}

// Adds up the saved items with their tax, plus the head's surcharge and less its discount, and
// writes the result to the head. An item of 100 with Ipi 10 counts 110; with 5 added and 15 taken
// off the total is 100. A failed write only warns, and the figure is returned all the same.
double TProducaoDb::RecalcularTotalProducao(const QString &empresa, const QString &numero) {
    const QString cabecas = Tabela("producao");
    // Without the coalesce an item with null Ipi would make its whole term null and drop out of
    // the sum. With no items the sum is null and reads as 0.
    const double itens = PrimeiroValor("select sum(Total+Total*coalesce(Ipi,0)/100) from " + Tabela("produtos") +
                                       " where Empresa=" + Q(empresa) + " and Numero=" + Q(numero))
                             .toDouble();
    const double acrescimo = PrimeiroValor("select AcrescimoTotal from " + cabecas + " where Empresa=" + Q(empresa) +
                                           " and Numero=" + Q(numero))
                                 .toDouble();
    const double desconto = PrimeiroValor("select DescontoTotal from " + cabecas + " where Empresa=" + Q(empresa) +
                                          " and Numero=" + Q(numero))
                                .toDouble();
    const double total = acrescimo + itens - desconto;
    if (!ExecutaSql("update " + cabecas + " set total=" + Q(total) + ",operadoratualizado=" + Q(ApelidoUsuario) +
                        ",datahoraatualizado=" + DataHoraSql(Agora()) + " where Empresa=" + Q(empresa) +
                        " and Numero=" + Q(numero),
                    Rede()))
        Avisar(" não foi possível gravar o total de [" + numero + "], verifique !!!", Cor::Vermelho,
               QStringLiteral("ERRO"));
    return total;
}

void TProducaoDb::TotalDaCabeca() {
    const QString recno = Texto(Producao, "Recno");
    // A head without a record number has not been saved, so there is no row to write a total to.
    if (recno.isEmpty()) return;
    RecalcularTotalProducao(Texto(Producao, "Empresa"), Texto(Producao, "Numero"));
    // A head being typed keeps what is typed; it shows the total once it is saved.
    if (Editando(Producao)) return;
    // The head shows its new total without reloading its items.
    const sql::DatasetHandler rolagem = Producao->AfterScroll;
    // Reopening the list and locating the head both move the cursor, which would fire this handler
    // and load the items again.
    Producao->AfterScroll = nullptr;
    try {
        // Read under the list's present criteria: a head saved under a filter has joined them,
        // and the statement the list was opened with would leave it out.
        if (Tela) AbreSql(*Producao, Rede(), Tela->SqlLista(OrdenacaoProducao));
        else Producao->Refresh();
        // Reopening loses the place in the list, so the head is found again by the record number
        // taken at the start.
        Producao->Locate(QStringLiteral("Recno"), recno);
    } catch (...) {
        // The handler goes back on the failing path as well; otherwise moving through the list
        // would no longer run it for the rest of the session.
        Producao->AfterScroll = rolagem;
        throw;
    }
    Producao->AfterScroll = rolagem;
}

void TProducaoDb::ProdutosAfterDelete() {
    // The total is summed from the saved rows, so it has to wait until the item is gone.
    TotalDaCabeca();
    if (Tela) Tela->MontaMateriaPrima(Tela->OrdenacaoMatPrima);
}

// ---- Raw materials ----

bool TProducaoDb::ModeloPeso() const {
    // All three conditions together switch on the calculation by weight. MatPrimaCalcularPeso then
    // decides quantity, unit price and total, over what the other rules had worked out.
    return ModeloProducao && VerificarConfigRede(QStringLiteral("producaoprodutoscomprimento")) &&
           VerificarConfigRede(QStringLiteral("producaomatprimapeso"));
}

// A quantity below zero would put stock back as it is taken out (and give negative totals).
void TProducaoDb::RecusarQuantidadeNegativa(const QString &texto, QWidget *grade) {
    // Zero passes; only values below it are refused, and before the caller has stored anything.
    if (ConverterTextoReal(texto) < 0)
        Recusar(QStringLiteral(", a quantidade não pode ser menor que zero !!!"), Cor::Vermelho, QStringLiteral("OK"), grade);
}

void TProducaoDb::MatPrimaQTDESetText(const QString &texto) {
    // The quantity can be typed only while the row is new. On a saved row it is the amount
    // MatPrimaBeforeDelete returns to the stock, so it has to stay what was taken out.
    if (MatPrima->State() != sql::DatasetState::Insert)
        Recusar(QStringLiteral(" os Campos em Cinza não podem ser Alterados !!!"));
    RecusarQuantidadeNegativa(texto, Tela ? Tela->DbgMateriaPrima : nullptr);
    MatPrima->FieldByName(QStringLiteral("Qtde"))->SetAsString(texto);
    Valor(MatPrima, "Total", Numero(MatPrima, "Qtde") * Numero(MatPrima, "PrecoVenda"));
}

void TProducaoDb::MatPrimaQTDEUNITARIASetText(const QString &texto) {
    RecusarQuantidadeNegativa(texto, Tela ? Tela->DbgMateriaPrima : nullptr);
    MatPrima->FieldByName(QStringLiteral("QtdeUnitaria"))->SetAsString(texto);
    // The typed figure is what one unit of the item needs: 0.5 for an item of 10 gives a quantity
    // of 5.
    Valor(MatPrima, "Qtde", ConverterTextoReal(texto) * Numero(Produtos, "Qtde"));
    Valor(MatPrima, "Total", Numero(MatPrima, "Qtde") * Numero(MatPrima, "PrecoUnitario"));
    // Comes last because, when the weight model is on, it replaces the quantity and total just
    // set.
    MatPrimaCalcularPeso();
}

void TProducaoDb::MatPrimaPRECOVENDASetText(const QString &texto) {
    const sql::Field *area = MatPrima->FindField(QStringLiteral("MetroQuadrado"));
    // With the area column shown, the typed price is per unit of area: 20 with an area of 1.5
    // gives a unit price of 30. With it hidden, the price is only stored.
    if (area && area->Visible()) {
        const bool producao = Tela && Tela->MostraProducao();
        // The right depends on whether the screen shows production or quotes, and it is checked
        // before any field is changed.
        if (!VerificarDireitoChave(producao ? "materiaprimaalterarfc" : "orcamentomateriaprimaalterarfc"))
            Recusar(QStringLiteral("Você não tem Direito a Alterar este Campo"), Cor::Amarelo);
        Valor(MatPrima, "PrecoUnitario", ConverterTextoReal(texto) * area->AsFloat());
        Valor(MatPrima, "Total", Numero(MatPrima, "Qtde") * Numero(MatPrima, "PrecoUnitario"));
    }
    MatPrima->FieldByName(QStringLiteral("PrecoVenda"))->SetAsString(texto);
}

// Serves both sides of the area: campo is the one being typed and outra the one already in the
// row. Typing 2 beside 1.5 gives an area of 3; at a price of 10 the unit price is 30, and 4 pieces
// come to 120.
void TProducaoDb::MatPrimaDimensaoSetText(const char *campo, const char *outra, const QString &texto) {
    Valor(MatPrima, "MetroQuadrado", Numero(MatPrima, outra) * ConverterTextoReal(texto));
    // A row with no price yet takes it from the stock of the company the material will come out
    // of. A price already there is kept.
    if (Numero(MatPrima, "PrecoVenda") == 0)
        Valor(MatPrima, "PrecoVenda",
              PrimeiroValor("select precovenda from estoque where codigo=" + Q(Texto(MatPrima, "Codigo")) +
                            " and empresa=" +
                            Q(EmpresaEstoque(Texto(MatPrima, "EmpresaBaixa"), Texto(MatPrima, "Empresa"))))
                  .toDouble());
    Valor(MatPrima, "PrecoUnitario", Numero(MatPrima, "MetroQuadrado") * Numero(MatPrima, "PrecoVenda"));
    Valor(MatPrima, "Total", Numero(MatPrima, "Qtde") * Numero(MatPrima, "PrecoUnitario"));
    // The typed side has to be in the row before the weight is calculated, because that reads both
    // sides from the fields.
    MatPrima->FieldByName(QLatin1String(campo))->SetAsString(texto);
    MatPrimaCalcularPeso();
}

void TProducaoDb::MatPrimaCalcularPeso() {
    if (!ModeloPeso()) return;
    const QString codigo = Texto(MatPrima, "Codigo"), descricao = Texto(MatPrima, "Descricao");
    QSqlQuery q;
    double peso = 0;
    if (AbreSql(q, Rede(), "select peso,tipoproduto from estoque where codigo=" + Q(codigo) + " and empresa=" +
                               Q(Texto(MatPrima, "Empresa"))) &&
        q.next()) {
        // A service is not weighed: the quantity and prices already worked out stand.
        if (q.value(1).toString() == QStringLiteral("Serviço")) return;
        peso = q.value(0).toDouble();
    }
    // A missing dimension counts as one.
    for (const char *c : {"Altura", "Largura"})
        if (Numero(MatPrima, c) == 0) Valor(MatPrima, c, 1.0);
    // A zero weight, or a product not found, would turn quantity and price into 0. After the
    // warning and the log entry it counts as 1, so the calculation goes by the dimensions alone.
    if (peso == 0) {
        Avisar(" o peso para a matéria prima [" + codigo + " " + descricao +
               "] está zerado no cadastro de estoque não tenho como calcular a baixa " +
               "corrija isso junto ao pessoal do estoque !!!");
        GravarLog(QStringLiteral("Peso zerado matéria prima"),
                  "Operador avisado peso zerado matéria prima " + codigo + " " + descricao);
        peso = 1;
    }
    // The weight of one piece. A weight of 8 with sides 2 and 1.5 gives p = 24; 3 pieces make a
    // quantity of 72, and at a price of 10 the unit price is 240.
    const double p = peso * Numero(MatPrima, "Altura") * Numero(MatPrima, "Largura");
    Valor(MatPrima, "Qtde", Numero(MatPrima, "QtdeUnitaria") * p);
    Valor(MatPrima, "PrecoUnitario", p * Numero(MatPrima, "PrecoVenda"));
    // Multiplies by the number of pieces, not by Qtde, because the unit price already contains the
    // weight: 3 * 240 = 720. Using the quantity of 72 would count the weight twice.
    Valor(MatPrima, "Total", Numero(MatPrima, "QtdeUnitaria") * Numero(MatPrima, "PrecoUnitario"));
}

void TProducaoDb::MatPrimaAfterPost() {
    // The stock the exit leaves is recounted where the exit is counted; a service has none.
    const QString codigo = Texto(MatPrima, "Codigo");
    // The same choice of company as in MatPrimaBeforeDelete, so the exit and its return concern
    // the same stock.
    const QString empresa = EmpresaEstoque(Texto(MatPrima, "EmpresaBaixa"), Texto(MatPrima, "Empresa"));
    const Produto p = BuscarProduto(codigo, empresa);
    if (p.Existe() && !p.Servico()) RecontarProduto(codigo, empresa, false, false);
}

void TProducaoDb::MatPrimaBeforeDelete() {
    const QString recno = Texto(MatPrima, "Recno");
    // A row without a record number was never saved and took nothing out, so the dataset drops it
    // by itself.
    if (recno.isEmpty()) return;
    // Product, quantity and number are read before the unit starts, while the dataset still stands
    // on the row.
    const bool ordem = MovimentaEstoque(Texto(Producao, "Numero"));
    const Produto p = BuscarProduto(Texto(MatPrima, "Codigo"),
                                    EmpresaEstoque(Texto(MatPrima, "EmpresaBaixa"), Texto(MatPrima, "Empresa")));
    const double qtde = Numero(MatPrima, "Qtde");
    const QString materias = Tabela("matprima");
    GravacaoConjunta desfazer;
    const bool ok = desfazer.Guardar(materias, " where recno=" + Q(recno)) && desfazer.Executar([&] {
        // Only the deletion that removed the row gives its stock back.
        const int n = Afetadas("delete from " + materias + " where recno=" + Q(recno));
        // No row deleted means another station removed it and gave its stock back, which is a good
        // end. A negative count is a failure and leads to the undoing.
        return n == 0 || (n > 0 && (!ordem || MoverSaldo(p, QStringLiteral("+"), qtde, &desfazer)));
    });
    if (!ok)
        Recusar(" não foi possível excluir a matéria prima [" + Texto(MatPrima, "Codigo") + "]" +
                    FicouFeito(desfazer.Desfazer()) + ", verifique !!!",
                Cor::Vermelho, QStringLiteral("ERRO"));
    // The row is gone: the screen reloads, back on the same item.
    const QString item = Texto(Produtos, "Recno");
    if (Tela) {
        Tela->MontaMateriaPrima(Tela->OrdenacaoMatPrima);
        Tela->DbgMateriaPrima->setFocus();
    }
    // Loading the materials again may move the items, so the item chosen before is found by its
    // record number.
    if (Produtos->Active()) Produtos->Locate(QStringLiteral("Recno"), item);
    // Ends in an abort even when all went well: the row is already deleted and the list reloaded,
    // so the dataset's own deletion would fall on whatever row is now current.
    Abortar();
}

// ---- Process steps ----

void TProducaoDb::ProcessoBeforeEdit() {
    // Both rights are asked for only while the screen shows production. Quotes, and work done
    // without a screen, pass straight through.
    const bool producao = Tela && Tela->MostraProducao();
    if (producao && !Tela->DireitoProcessosAlterar) Recusar(QStringLiteral("Você não tem Direito a Alterar este Arquivo"));
    // A head dated today still passes; from yesterday back the extra right is needed.
    if (producao && !Tela->DireitoAlterarAnterior && Producao->FieldByName(QStringLiteral("Data"))->AsDate() < Hoje())
        Recusar(QStringLiteral("Você não tem Direito a Alterar dados em OP com data Anterior."));
}

void TProducaoDb::ProcessoINICIOSetText(const QString &texto) {
    const bool direito = Tela ? Tela->DireitoProcessosAlterarDataComeco
                              : VerificarDireitoChave("ProcessosAlterarDataComeco");
    if (!direito) Recusar(QStringLiteral("Você não tem Direito a Alterar este Arquivo"));
    // The rule stands in for the field's normal input, so once the right is confirmed it has to
    // store the text itself.
    Processo->FieldByName(QStringLiteral("Inicio"))->SetAsString(texto);
}

// Shapes the columns by the network options. The option for length comes first and ends the
// method; otherwise height/width and then weight are applied, the later one on top. It has to run
// after LigarRegras, which would put its own text rules over the ones set here.
void TProducaoDb::ColunasPorOpcoes() {
    auto campo = [](sql::Dataset *ds, const char *nome) { return ds->FindField(QLatin1String(nome)); };
    // Fields the dataset doesn't have are passed over, as in the other helpers, so one list of
    // names serves different layouts.
    auto mostrar = [&](sql::Dataset *ds, std::initializer_list<const char *> nomes, bool visivel) {
        for (const char *n : nomes)
            if (sql::Field *f = campo(ds, n)) f->SetVisible(visivel);
    };
    auto rotulo = [&](sql::Dataset *ds, const char *nome, const QString &texto) {
        if (sql::Field *f = campo(ds, nome)) f->SetDisplayLabel(texto);
    };
    auto digitacao = [&](std::initializer_list<const char *> nomes, bool permitida) {
        for (const char *n : nomes)
            if (sql::Field *f = campo(MatPrima, n)) {
                f->SetReadOnly(!permitida);
                // Besides being closed to typing, the field gets the refusing rule in place of its
                // own, so an attempt is answered with the usual message.
                if (!permitida) f->OnSetText = SomenteLeituraTexto;
            }
    };
    // Opens the quantity again and ties it back to its rule, undoing an earlier lock from this
    // method.
    auto regraQuantidade = [&] {
        if (sql::Field *f = campo(MatPrima, "Qtde")) {
            f->SetReadOnly(false);
            f->OnSetText = [this](sql::Field &, const QString &t) { MatPrimaQTDESetText(t); };
        }
    };
    const bool comprimento = VerificarConfigRede(QStringLiteral("producaoprodutoscomprimento"));
    const bool alturaLargura = VerificarConfigRede(QStringLiteral("producaoprodutosalturalargura"));
    PesoMatPrima = VerificarConfigRede(QStringLiteral("producaomatprimapeso"));
    // Starts from a known state, quantity open and the three dimension columns hidden, so columns
    // shown under earlier options don't linger.
    if (sql::Field *f = campo(Produtos, "Qtde")) f->SetReadOnly(false);
    mostrar(Produtos, {"QtdeUn", "Altura", "Largura"}, false);
    if (comprimento) {
        mostrar(Produtos, {"Altura", "Largura", "Comprimento"}, true);
        mostrar(Produtos, {"QtdeUn"}, false);
        if (ModeloProducao) {
            rotulo(MatPrima, "PrecoVenda", QStringLiteral("R$ Custo"));
            mostrar(MatPrima, {"PrecoVenda", "QtdeUnitaria", "Altura", "Largura", "MetroQuadrado"}, true);
            regraQuantidade();
            rotulo(MatPrima, "MetroQuadrado", QStringLiteral("L x C"));
            // After regraQuantidade on purpose: by weight the quantity is calculated, so it is
            // closed again. In the other order it would end up open.
            if (PesoMatPrima) digitacao({"MetroQuadrado", "PrecoUnitario", "Total", "Qtde"}, false);
        }
        return;
    }
    if (alturaLargura) {
        // CalcularDimensoes works the quantity out from the three columns shown next, so it is not
        // typed.
        if (sql::Field *f = campo(Produtos, "Qtde")) f->SetReadOnly(true);
        mostrar(Produtos, {"QtdeUn", "Altura", "Largura"}, true);
    }
    if (PesoMatPrima) {
        mostrar(Produtos, {"Altura", "Largura", "QtdeUn"}, true);
        mostrar(Produtos, {"Comprimento"}, false);
        if (ModeloProducao) {
            mostrar(MatPrima, {"Altura", "Largura", "MetroQuadrado", "PrecoUnitario", "QtdeUnitaria"}, true);
            rotulo(MatPrima, "MetroQuadrado", QStringLiteral("L x C"));
            // The last call wins: the unit quantity shown just above ends hidden, together with
            // the price.
            mostrar(MatPrima, {"QtdeUnitaria", "PrecoVenda"}, false);
            regraQuantidade();
            digitacao({"MetroQuadrado", "PrecoUnitario"}, false);
            if (sql::Field *f = campo(MatPrima, "Total")) f->SetReadOnly(true);
        }
        // Asks the field itself, since Largura may be missing or hidden when the production model
        // is off. The material is then entered by plain quantity and cost.
        const sql::Field *largura = campo(MatPrima, "Largura");
        if (!largura || !largura->Visible()) {
            rotulo(MatPrima, "PrecoVenda", QStringLiteral("R$ Custo"));
            regraQuantidade();
        }
    }
}

// Ties the rules to the fields and events of the datasets. A text rule receives what was typed and
// must store it itself; a validation rule runs on a value already set. Tying a second text rule to
// a field replaces the first, so the order of these lines counts.
void TProducaoDb::LigarRegras() {
    auto texto = [](sql::Dataset *ds, const char *campo, std::function<void(sql::Field &, const QString &)> fn) {
        if (sql::Field *f = ds->FindField(QLatin1String(campo))) f->OnSetText = std::move(fn);
    };
    auto validar = [this](sql::Dataset *ds, const char *campo, std::function<void(sql::Field &)> fn) {
        if (sql::Field *f = ds->FindField(QLatin1String(campo)))
            f->OnValidate = [this, fn = std::move(fn)](sql::Field &campo) {
                // While m_preenchendo is set, values are being filled in by code, and rules that
                // update other tables, ask for rights or write to the log must not run. Text rules
                // are not held back by it.
                if (!m_preenchendo) fn(campo);
            };
    };
    for (const char *c : {"Numero", "Total"}) texto(Producao, c, SomenteLeituraTexto);
    for (const char *c : {"PrecoCusto", "Total"}) texto(Produtos, c, SomenteLeituraTexto);
    for (const char *c : {"MetroQuadrado", "PrecoUnitario", "Total"}) texto(MatPrima, c, SomenteLeituraTexto);
    texto(MatPrima, "Descricao", [](sql::Field &, const QString &) {
        Recusar(QStringLiteral(", use [F3] para preencher este Campo !!!"), Cor::Amarelo);
    });
    for (const char *c : {"Data", "PrazoEntrega"}) texto(Producao, c, DataValida);
    texto(Produtos, "DataEntrega", DataHoraValida);
    texto(MatPrima, "DataConclusao", DataHoraValida);
    for (const char *c : {"Previsao", "Fim"}) texto(Processo, c, DataHoraValida);
    texto(Producao, "Conclusao", DataHoraNula);
    texto(Produtos, "DataConclusao", DataHoraNula);
    for (const char *c : {"Empresa", "Cliente", "Titulo"})
        texto(Producao, c, [this, c](sql::Field &f, const QString &t) {
            // The client depends on the company, so the company has to be filled first, but only
            // where its column is shown and the user can do so.
            if (QLatin1String(c) == QLatin1String("Cliente") && Producao->FieldByName(QStringLiteral("Empresa"))->Visible() &&
                Texto(Producao, "Empresa").isEmpty())
                Recusar(QStringLiteral(" defina primeiro a Empresa !!!"), Cor::Vermelho, QStringLiteral("ERRO"));
            f.SetValue(SemProibidos(t));
        });
    texto(Produtos, "Vendedor", [](sql::Field &f, const QString &t) { f.SetValue(SemProibidos(t)); });
    // A title is free text: the characters its rule would take out are refused as it is typed.
    if (sql::Field *f = Producao->FindField(QStringLiteral("Titulo")))
        f->SetTipo(sql::TipoEntrada::TextoSem(f->Tipo().tamanho, Proibidos));

    // The value from before the change is passed on, because the field already holds the new
    // company when the rule runs.
    validar(Producao, "Empresa", [this](sql::Field &f) { ProducaoEMPRESAValidate(f.OldValue().toString()); });
    validar(Producao, "Data", [this](sql::Field &) { ProducaoDATAValidate(); });
    validar(Producao, "NF", [this](sql::Field &) { ProducaoNFValidate(); });
    validar(Producao, "Vendedor", [this](sql::Field &) { ProducaoVENDEDORValidate(); });
    validar(Producao, "Ocorrencia", [this](sql::Field &) { ProducaoOCORRENCIAValidate(); });
    validar(Producao, "Responsavel", [this](sql::Field &) { ProducaoRESPONSAVELValidate(); });
    Producao->BeforeDelete = [this](sql::Dataset &) { ProducaoBeforeDelete(); };

    texto(Produtos, "Codigo", [this](sql::Field &, const QString &t) { ProdutosCodigoSetText(t); });
    texto(Produtos, "CodigoFornecedor", [this](sql::Field &, const QString &t) { ProdutoscodigofornecedorSetText(t); });
    texto(Produtos, "Descricao", [this](sql::Field &, const QString &t) { ProdutosDESCRICAOSetText(t); });
    // The lock and the sign are checked before the text is stored, so a refused quantity leaves
    // the old one in place.
    texto(Produtos, "Qtde", [this](sql::Field &f, const QString &t) {
        ProdutosTravaValor(QStringLiteral("quantidade"));
        RecusarQuantidadeNegativa(t, Tela ? Tela->DbgProdutos : nullptr);
        f.SetAsString(t);
    });
    texto(Produtos, "PrecoVenda", [this](sql::Field &f, const QString &t) {
        ProdutosTravaValor(QStringLiteral("preço"));
        f.SetAsString(t);
    });
    validar(Produtos, "Acrescimo", [this](sql::Field &) { ProdutosACRESCIMOValidate(); });
    validar(Produtos, "Vendedor", [this](sql::Field &) { ProdutosVENDEDORValidate(); });
    // A change to any of the three recalculates the quantity from all of them.
    for (const char *c : {"QtdeUn", "Altura", "Largura"}) validar(Produtos, c, [this](sql::Field &) { CalcularDimensoes(); });
    Produtos->BeforeDelete = [this](sql::Dataset &) { ProdutosBeforeDelete(); };
    Produtos->AfterDelete = [this](sql::Dataset &) { ProdutosAfterDelete(); };

    texto(MatPrima, "Qtde", [this](sql::Field &, const QString &t) { MatPrimaQTDESetText(t); });
    texto(MatPrima, "QtdeUnitaria", [this](sql::Field &, const QString &t) { MatPrimaQTDEUNITARIASetText(t); });
    texto(MatPrima, "PrecoVenda", [this](sql::Field &, const QString &t) { MatPrimaPRECOVENDASetText(t); });
    // The field being typed comes first and its partner second. Swapped, the area would be the
    // typed side times its own old value.
    texto(MatPrima, "Largura", [this](sql::Field &, const QString &t) { MatPrimaDimensaoSetText("Largura", "Altura", t); });
    texto(MatPrima, "Altura", [this](sql::Field &, const QString &t) { MatPrimaDimensaoSetText("Altura", "Largura", t); });
    MatPrima->AfterPost = [this](sql::Dataset &) { MatPrimaAfterPost(); };
    MatPrima->BeforeDelete = [this](sql::Dataset &) { MatPrimaBeforeDelete(); };

    // The history line under the receipts and expenses follows the row.
    for (sql::Dataset *ds : {RecPag, Despesa})
        ds->AfterScroll = [this, ds](sql::Dataset &) {
            // PnHistorico has to be a QLabel for this cast to hold. The dataset is captured by
            // value, so each handler keeps its own after the loop ends.
            if (Tela) static_cast<QLabel *>(Tela->PnHistorico)->setText(QStringLiteral(" ") + Texto(ds, "historico"));
        };

    Processo->BeforeEdit = [this](sql::Dataset &) { ProcessoBeforeEdit(); };
    texto(Processo, "Inicio", [this](sql::Field &, const QString &t) { ProcessoINICIOSetText(t); });
    // A step's quantity is never negative: its cost and the order a quote becomes would carry it.
    texto(Processo, "Qtde", [this](sql::Field &f, const QString &t) {
        RecusarQuantidadeNegativa(t, Tela ? Tela->DbgProcesso : nullptr);
        f.SetAsString(t);
    });
}

}  // namespace zv
