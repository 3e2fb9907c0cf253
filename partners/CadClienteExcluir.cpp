// Other modules keep a customer's trade name as text in their rows: a rename carries the new
// name into them, and a customer they still refer to is not deleted.
#include "partners/CadCliente.h"

#include "base/funcoestexto.h"
#include "core/avisos.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/trocanome.h"
#include "partners/RegrasCliente.h"
#include "platform/sql/dataset.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableView>

#include <vector>

namespace zv {

namespace {

// A table this database lacks (an edition without that module) holds nothing to rename or guard.
bool TabelaExiste(const QString &tabela) {
    // The probe reads no rows (limit 0), so it tells whether the table can be read, not whether it
    // holds anything: an empty table still counts as present. The name goes into the SQL as it is,
    // and the callers here pass fixed names.
    return ExisteArquivoMySql(*Rede(), QStringLiteral("select 1 from ") + tabela + " limit 0");
}

// The existence test comes first so that TabelaVazia is not asked about a missing table. chave
// names a column of that table, which is "placa" for veiculos and "recno" for the other steps.
bool TemLinhas(const QString &tabela, const QString &chave) {
    return TabelaExiste(tabela) && !TabelaVazia(tabela, chave, QString(), QString(), false, Rede());
}

// One column that holds the trade name. condicao is either empty or starts with " and ", so it can
// extend a where clause but cannot stand alone as one.
struct Atualizacao {
    const char *tabela, *coluna, *condicao;
};
// The gate table and the updated tables are separate things. The step gated by radiog also updates
// fotorad and the weekday tables, so those are renamed only when radiog itself has rows.
struct Passo {
    const char *tabela, *chave;  // the table whose rows make the step run (none: always)
    const char *aviso;
    std::vector<Atualizacao> atualizacoes;
};

// Shared by the venda and movihst steps, so both leave the name alone in rows of the same four
// types.
const char *const TiposVenda = " and Tipo<>'2' and Tipo<>'9' and Tipo<>'4' and Tipo<>'8'";

// Gravado takes the steps in this order. The "n / 12" counters are fixed text, not computed: two
// steps show 5 and the one without a table shows no message, so 14 entries count to 12. That entry
// updates the customer table itself, where pai, mae and matriz refer to other customers by trade
// name, and it needs no gate.
const Passo PassosRenomear[] = {
    {"recpag", "recno", "[ 1 / 12 ] Alterando Cliente no Financeiro. Aguarde um Instante !!!",
     {{"recpag", "cliente", " and (Tipo='2' or tipo='3' or Tipo='4' or Tipo='8')"}}},
    {"hstconta", "recno", "[ 2 / 12 ] Alterando Cliente no Histórico do Financeiro. Aguarde um Instante !!!",
     {{"hstconta", "cliente", " and (Tipo='2' or tipo='3' or Tipo='4')"}}},
    {"venda", "recno", "[ 3 / 12 ] Alterando Cliente em Vendas. Aguarde um Instante !!!",
     {{"venda", "cliente", TiposVenda}}},
    {"os", "recno", "[ 4 / 12 ] Alterando Cliente em Ordem de Servico. Aguarde um Instante !!!", {{"os", "cliente", ""}}},
    {"clientefidelidade", "recno", "[ 5 / 12 ] Alterando Cliente bônus fidelidade. Aguarde um Instante !!!",
     {{"clientefidelidade", "fantasia", ""}}},
    {"radiog", "recno", "[ 5 / 12 ] Alterando Cliente no Dental Zelvar. Aguarde um Instante !!!",
     {{"radiog", "cliente", ""},
      {"fotorad", "cliente", ""},
      {"segunda", "paciente", ""},
      {"terca", "paciente", ""},
      {"quarta", "paciente", ""},
      {"quinta", "paciente", ""},
      {"sexta", "paciente", ""},
      {"sabado", "paciente", ""},
      {"domingo", "paciente", ""}}},
    {"producao", "recno", "[ 6 / 12 ] Alterando Cliente em Produção. Aguarde um Instante !!!",
     {{"producao", "cliente", ""}}},
    {"prodhst", "recno", "[ 7 / 12 ] Alterando Cliente em Histórico de Produção. Aguarde um Instante !!!",
     {{"prodhst", "cliente", ""}}},
    {"veiculos", "placa", "[ 8 / 12 ] Alterando Veículos em Ordem de Servico. Aguarde um Instante !!!",
     {{"veiculos", "cliente", ""}}},
    {"movihst", "recno", "[ 9 / 12 ] Alterando Cilente em Histórico de Movimento. Aguarde um Instante !!!",
     {{"movihst", "cliente", TiposVenda}}},
    {"oshst", "recno", "[ 10 / 12 ] Alterando Cliente em Histórico Ordem de Servico. Aguarde um Instante !!!",
     {{"oshst", "cliente", ""}}},
    {nullptr, nullptr, nullptr, {{"cliente", "pai", ""}, {"cliente", "mae", ""}, {"cliente", "matriz", ""}}},
    {"contat", "recno", "[ 11 / 12 ] Alterando Cliente em Contato Comercial. Aguarde um Instante !!!",
     {{"contat", "Fantasia", ""}}},
    {"vendedor", "recno", "[ 12 / 12 ] Alterando Cliente em Vendedor. Aguarde um Instante !!!",
     {{"vendedor", "Cliente", ""}}},
};

// A guard's look-up: false when the table is missing or has no match; a look-up that fails
// stops the deletion rather than deleting a customer that may still be in use.
bool Achou(QSqlQuery &q, const QString &tabela, const QString &sql) {
    // A missing table has to be sorted out here, because the query on it would fail below and be
    // taken for a failed check that cancels the deletion.
    if (!TabelaExiste(tabela)) return false;
    if (!AbreSql(q, Rede(), sql)) {
        MostrarMensagem(TextoUsuario(QStringLiteral(", não foi possível verificar o uso do cliente em [") + tabela +
                                     "], exclusão cancelada !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        // Control must not go past this call: the next line would read a query that did not open,
        // and its false would pass for "not in use".
        Abortar();
    }
    // A true result leaves the query on its first row, so a caller can read q.value() at once, as
    // the venda, os and recpag guards do.
    return q.next();
}
}  // namespace

// After the write of a customer: the price combo follows the saved type, and a changed trade
// name is carried into every table that keeps it.
void TCadastroCliente::Gravado() {
    // Text that is not a number converts to 0 and so selects the first price. An index outside the
    // combo's range leaves the selection as it was.
    const int preco = V(QStringLiteral("preco")).toInt();
    if (preco >= 0 && preco < CbPreco->count()) CbPreco->setCurrentIndex(preco);
    const QString antigo = FantasiaAnterior.trimmed();
    const QString novo = FantasiaGravada;
    // There is nothing to carry over when no earlier name was recorded, as for a new customer or
    // after Deletado cleared it, when the name did not change, or when the new one is blank. The
    // comparison uses the untrimmed values, so a difference in spaces alone counts as a change.
    if (antigo.isEmpty() || FantasiaAnterior == FantasiaGravada || novo.trimmed().isEmpty()) return;
    // Set after the early return above, so that path does not leave the wait cursor on.
    ui::CursorEspera();
    std::vector<PassoTrocaNome> passos;
    for (const Passo &passo : PassosRenomear) {
        // An entry without a table skips this test and is added every time. The others are dropped
        // when their table is missing or empty, which also drops their progress message.
        if (passo.tabela && !TemLinhas(QLatin1String(passo.tabela), QLatin1String(passo.chave))) continue;
        // The step without a message gets an empty text. The messages carry accents, hence
        // fromUtf8, while the table and column names are plain Latin-1.
        PassoTrocaNome p{passo.aviso ? QString::fromUtf8(passo.aviso) : QString(), {}};
        for (const Atualizacao &a : passo.atualizacoes)
            p.alvos.push_back({QLatin1String(a.tabela), QLatin1String(a.coluna), QLatin1String(a.condicao)});
        passos.push_back(std::move(p));
    }
    // One unit: a customer's history is never split between two names.
    const ResultadoTrocaNome r = TrocarNomeEmTabelas(Rede(), passos, antigo, novo);
    // An empty text means success, and the code below uses it as the flag for that.
    const QString falhou = r.ok ? QString()
                                : QStringLiteral(", o nome fantasia [") + antigo + "] não foi trocado por [" + novo +
                                      "] nas outras tabelas (" + r.falha + "); " + r.Situacao() + ". Verifique !!!";
    // The text starts with ", " because TextoUsuario is applied to it for the screen; mid(2) drops
    // those two characters for the log.
    if (!falhou.isEmpty()) GravarLog(QStringLiteral("Alteração Cliente"), falhou.mid(2));
    GravarLog(QStringLiteral("Alteração Cliente"),
              QStringLiteral("Alterado Nome Fantasia de [") + antigo + "] para [" + novo + "] !!!!");
    // The normal cursor comes back before the message, so the user does not answer a dialog under
    // the wait cursor.
    ui::CursorNormal();
    if (!falhou.isEmpty())
        MostrarMensagem(TextoUsuario(falhou), QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
}

// The same command serves three datasets: the current one decides whether an animal, a contact or
// the customer is deleted, and with another dataset nothing happens.
void TCadastroCliente::ExcluirClick() {
    sql::Dataset *ds = DatasetAtual();
    if (ds == PetAnimal) {
        ExcluirAnimal();
        return;
    }
    if (ds == Contat) {
        ExcluirContato();
        return;
    }
    if (ds != Cliente) return;
    if (Cliente->IsEmpty())
        MostrarMensagem(TextoUsuario(QStringLiteral(", não existe nada a excluir, arquivo vazio !!!")), TituloAtencao,
                        QStringLiteral("OK"), 0, DbgCliente);
    QSqlQuery q;
    if (Achou(q, QStringLiteral("contat"),
              QStringLiteral("select recno from contat where Fantasia=") + ColocarAspas(V(QStringLiteral("fantasia"))) +
                  " limit 0,1"))
        MostrarMensagem(TextoUsuario(QStringLiteral(", exclua primeiro o arquivo de contatos !!!")), TituloAtencao,
                        QStringLiteral("OK"), 0, DbgCliente);
    // With confirmaexclusao off the question is not shown and the deletion goes straight on; with
    // it on, an answer other than "SIM" leaves the record alone.
    if (confirmaexclusao &&
        MostrarMensagem(TextoUsuario(QStringLiteral(", deseja excluir este registro ?")), QStringLiteral("Responda-me"),
                        QStringLiteral("?"), Cor::Amarelo) != QLatin1String("SIM"))
        return;
    // This starts the list's own delete, and AntesDeletar does the checks and the SQL delete
    // before it.
    Cliente->Delete();
}

// The guards, then the delete itself; the list's own delete afterwards finds the row gone.
void TCadastroCliente::AntesDeletar() {
    const QString fantasia = V(QStringLiteral("fantasia"));
    // Two keys are in play: otica refers to the customer by recno, while the other guarded tables
    // refer to it by trade name. Each guard has to use the key its table stores.
    const QString recno = Recno();
    const QString nome = ColocarAspas(fantasia);
    // Abortar ends the deletion, so the first guard that matches decides the message, and the code
    // after a guard runs only when that guard found nothing.
    auto recusar = [this](const QString &texto) {
        MostrarMensagem(texto, TituloAtencao, QStringLiteral("OK"), 0, DbgCliente);
        Abortar();
    };
    QSqlQuery q;
    if (Achou(q, QStringLiteral("cliente"), QStringLiteral("select recno from cliente where pai=") + nome + " limit 0,1"))
        recusar(QStringLiteral("Impossível excluir. Registro usado na filiação [Pai] de [") + fantasia + "] !!!");
    if (Achou(q, QStringLiteral("cliente"), QStringLiteral("select recno from cliente where mae=") + nome + " limit 0,1"))
        recusar(QStringLiteral("Impossível excluir. Registro usado na filiação [Mãe] de [") + fantasia + "] !!!");
    if (Achou(q, QStringLiteral("otica"),
              QStringLiteral("select recno from otica where cliente=") + ColocarAspas(recno) + " limit 0,1"))
        recusar(QStringLiteral("Impossível excluir. Registro usado em Ótica - registro de mediçoes de óculos !!!"));
    for (const char *tabela : {"venda", "os"})
        if (Achou(q, QLatin1String(tabela),
                  QStringLiteral("select numero from ") + QLatin1String(tabela) + " where cliente=" + nome + " limit 0,1"))
            recusar(QStringLiteral("Impossível excluir. Registro usado em movimentação de estoque [") +
                    q.value(0).toString() + " !!!");
    // There is no limit here, unlike in the other guards, because the refusal lists every matching
    // document and not just the first.
    if (Achou(q, QStringLiteral("recpag"), QStringLiteral("select Tipo,documento from recpag where cliente=") + nome)) {
        // Indexed by Tipo minus 1, so Tipo 3 gives entry 2, "Contas Pagas". A new entry also needs
        // the range test below and the Tipo list in the delete statement widened.
        static const char *const Pecas[] = {"Contas a Pagar",     "Contas a Receber",  "Contas Pagas",
                                            "Contas Recebidas",   "Comissões a Pagar", "Comissões Pagas"};
        QString pecas;
        // Achou has already moved to the first row, so the body runs before next(); a plain while
        // loop would skip that row.
        do {
            const int tipo = q.value(0).toString().trimmed().toInt();
            // Rows with Tipo 2, document 150 and Tipo 3, document 88 give "(Contas a Receber
            // [150])(Contas Pagas [88])". A Tipo that is not a number converts to 0 and is left
            // out.
            if (tipo >= 1 && tipo <= 6)
                pecas += QStringLiteral("(") + QString::fromUtf8(Pecas[tipo - 1]) + " [" + q.value(1).toString() + "])";
        } while (q.next());
        // Rows of other types leave the text empty and do not block the deletion. The delete
        // statement below tests the same six types.
        if (!pecas.isEmpty()) recusar(QStringLiteral("Impossível Excluir. Registro Usado em ") + pecas + " !!!");
    }
    // Another station may start using the customer after the guards: the delete repeats them
    // in the same statement, so a customer in use is never removed.
    QString sql = QStringLiteral("delete from cliente where recno=") + ColocarAspas(recno);
    // Each condition is added only if its table exists, since naming a missing table would make
    // the whole statement fail.
    if (TabelaExiste(QStringLiteral("venda")))
        sql += QStringLiteral(" and not exists (select 1 from venda where venda.cliente=") + nome + ")";
    if (TabelaExiste(QStringLiteral("os")))
        sql += QStringLiteral(" and not exists (select 1 from os where os.cliente=") + nome + ")";
    if (TabelaExiste(QStringLiteral("otica")))
        sql += QStringLiteral(" and not exists (select 1 from otica where otica.cliente=") + ColocarAspas(recno) + ")";
    if (TabelaExiste(QStringLiteral("recpag")))
        sql += QStringLiteral(" and not exists (select 1 from recpag where recpag.cliente=") + nome +
               " and recpag.Tipo in ('1','2','3','4','5','6'))";
    sql += QStringLiteral(" and not exists (select 1 from cliente c2 where c2.pai=") + nome + " or c2.mae=" + nome + ")";
    // A true result means that the statement ran, not that it removed a row: when one of the
    // conditions holds the customer back, it succeeds with zero rows deleted.
    const bool executou = ExecutaSql(sql, Rede(), false, true);
    QSqlQuery resta;
    // The row is therefore looked up again. A failed delete, a failed look-up and a row that is
    // still there all count as not deleted.
    if (!executou || !AbreSql(resta, Rede(), QStringLiteral("select recno from cliente where recno=") + ColocarAspas(recno)) ||
        resta.next()) {
        MostrarMensagem(TextoUsuario(QStringLiteral(", não foi possível excluir o cliente [") + fantasia +
                                     "]: ele pode ter passado a ser usado em outra estação. Verifique !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho, DbgCliente);
        // Stops the list's own delete as well, which would otherwise go on with a customer that
        // the conditions above kept.
        Abortar();
    }
    DbgCliente->setFocus();
}

// Clearing the remembered values keeps the deleted customer's name from being taken as the old
// name at the next save: Gravado does nothing when FantasiaAnterior is empty.
void TCadastroCliente::Deletado() {
    Cliente->Refresh();
    FantasiaAnterior.clear();
    LimiteAnterior.clear();
    VencimentoAnterior.clear();
}

}  // namespace zv
