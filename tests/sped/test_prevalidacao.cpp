// The six checks of the period's data before a generation.
#include "ambiente_sped.h"

using namespace zv;
using namespace zv::teste;

namespace {

// Runs the pre-validation over March 2025 on rows inserted directly and compares the lines it
// reports. Validar passes two callbacks, one gathering the message lines and the other the
// progress, and hands back the result: true when something found calls for asking the user, false
// when there are no lines or only lines that need no question. The test is one sequence on the
// same database, so each later step depends on the rows the earlier ones left.
class PreValidacao : public BancoSped {
protected:
    void SetUp() override {
        BancoSped::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The test inserts into sint60a, so the table has to exist first.
        catalogo->CriaSint60A(nullptr);
    }
    bool Validar(const QString &empresa) {
        // Lines and the largest maximum start afresh at each run; ultimoValor is not reset and
        // holds the last value reported.
        linhas.clear();
        maiorMaximo = 0;
        return PreValidarSpedFiscal(
            empresa, "01/03/2025", "31/03/2025", [this](const QString &l) { linhas << l; },
            [this](int valor, int maximo) {
                ultimoValor = valor;
                maiorMaximo = std::max(maiorMaximo, maximo);
            });
    }
    void ItemVenda(const QString &empresa, const QString &numero, const QString &codigo, const QString &tipo,
                   const QString &sittrib, const QString &icms, const QString &st, const QString &reducao,
                   const QString &data = "2025-03-10") {
        // The ICMS, ICMS-ST and reduction values go in unquoted, so "null" is stored as an SQL
        // null and "0" as a number.
        Preparar(QString("insert into vendadet (empresa,numero,codigo,tipo,sittrib,icms,icmssubstituicao,reducaobase,"
                         "data) values ('%1','%2','%3','%4','%5',%6,%7,%8,'%9')")
                     .arg(empresa, numero, codigo, tipo, sittrib, icms, st, reducao, data));
    }
    QStringList linhas;
    int ultimoValor = -1, maiorMaximo = 0;
};

TEST_F(PreValidacao, SeisVerificacoes) {
    ItemVenda("LOJA", "V1", "A", "1", "000", "0", "null", "null");
    ItemVenda("LOJA", "V2", "B", "1", "060", "0", "null", "null");   // a type of the list: no line
    ItemVenda("LOJA", "V3", "C", "H", "060", "0", "null", "null");   // a type outside the list: line
    ItemVenda("LOJA", "V4", "D", "1", "040", "0", "null", "null");   // exempt
    ItemVenda("LOJA", "V5", "E", "1", "000", "0", "null", "null", "2025-04-01");  // outside the period
    ItemVenda("OUTRA", "V6", "F", "1", "000", "0", "null", "null");
    ItemVenda("LOJA", "V7", "G", "1", "020", "18", "null", "0");
    ItemVenda("LOJA", "V8", "H", "1", "070", "18", "null", "10");   // has its reduction
    // Only V1 has a note number without a model. V2 has both, and V3 lacks the model but has no
    // note number either, so it gives no line.
    Preparar("insert into venda (empresa,numero,cliente,data,nf,modelo) values "
             "('LOJA','V1','JOSE','2025-03-10','123',''), ('LOJA','V2','MARIA','2025-03-10','124','55'), "
             "('LOJA','V3','ANA','2025-03-10','',null)");
    // Issued in February, outside the period, and still reported because its movement date is
    // null.
    Preparar("insert into sint60a (empresa,emissao,numeroserie,datamovimento) values "
             "('LOJA','2025-02-03','SER1',null)");
    // "Isento" here and "ISENTO" for the supplier are both reported, so letter case makes no
    // difference.
    Preparar("insert into cliente (empresa,fantasia,inscricaoestadual) values ('LOJA','Cli Isento','Isento'), "
             "('LOJA','Cli Ok','1234')");
    Preparar("insert into fornec (empresa,fantasia,inscricaoestadual) values ('LOJA','Forn','ISENTO')");

    EXPECT_TRUE(Validar("LOJA"));
    // The whole list is compared, so order counts: lines come grouped by check, which puts V7, the
    // missing reduction, last.
    EXPECT_EQ(linhas,
              QStringList({
                  "Situação Tributaria Informada, exige o preenchimento do campo icms, Documento [V1]Codigo[A]icms[0]"
                  "Situação Tributaria[000]",
                  "Situação Tributaria Informada, exige o preenchimento do campo icmssubstituicao, Documento [V3] "
                  "Codigo[C]icms substituicao[]Situação Tributaria[060]",
                  "Existe movimento com número de nota porém sem o modelo definido documento [V1] participante [JOSE]",
                  "Os Registro referente a redução Z, estão sem a data de movimentação preenchidas emissao "
                  "[03/02/2025] Numero Serie [SER1]",
                  "O campo Inscrição Estadual na tabela de clientes está inválido verifique, cliente [Cli Isento]",
                  "O campo Inscrição Estadual na tabela de Fornecedores está inválido verifique, Fornecedor [Forn]",
                  "A situação tributaria [020] informada no item [G] da venda de numero [V7], exige o preenchimento "
                  "do campo \"Reducao da base de calculo\"",
              }));
    EXPECT_EQ(maiorMaximo, 3);
    // The last progress value reported is 0, so the bar ends empty.
    EXPECT_EQ(ultimoValor, 0);

    // Without a company every company's data is examined.
    EXPECT_TRUE(Validar(""));
    // V6 belongs to OUTRA and was absent from the run for LOJA.
    EXPECT_EQ(linhas.filter("Documento [V6]").size(), 1);

    // A period with reduction-Z records looks no further; lines from other checks ask nothing.
    Preparar("insert into sint60a (empresa,emissao,numeroserie,datamovimento) values "
             "('LOJA','2025-03-03','SER1','2025-03-03')");
    // Leaves V7 as the only item sold, so no line about a missing ICMS or ICMS-ST can come up.
    Preparar("delete from vendadet where sittrib<>'020'");
    EXPECT_FALSE(Validar("LOJA"));
    EXPECT_TRUE(linhas.filter("redução Z").isEmpty());
    // The four left are the note without a model (V1), the customer, the supplier and the missing
    // reduction of V7.
    EXPECT_EQ(linhas.size(), 4);

    // A CST 060 item whose type needs no ICMS-ST gives no line, so nothing to ask about.
    ItemVenda("LOJA", "V9", "J", "1", "060", "0", "null", "null");
    ItemVenda("LOJA", "V10", "K", "5", "060", "0", "null", "null");
    EXPECT_FALSE(Validar("LOJA"));
    EXPECT_TRUE(linhas.filter("Situação Tributaria Informada").isEmpty());

    // A company text reaches the statements as a value only.
    EXPECT_FALSE(Validar("x' or '1'='1"));
    // No company bears this name, so nothing matches; joined to the SQL text, its "or" would hold
    // for other companies' rows and bring their lines back.
    EXPECT_TRUE(linhas.isEmpty());
}

}  // namespace
