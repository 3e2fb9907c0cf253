// The customer filter built from the panel's criteria: condition and summary, without a form.
#include "partners/FiltroCliente.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {
// Tail expected on each non-empty condition: the row with this template name passes whatever the
// criteria are. A filter with no criterion stays empty and does not get it.
const QString Clone = QStringLiteral(" or (fantasia='CLONE ALTERE AQUI O NOME FANTASIA')");
}

// Each case goes through MontarFiltroCliente and both texts are compared exactly, so spacing and
// the order of the criteria count too.
TEST(FiltroCliente, CondicaoEResumoPorCriterio) {
    struct Caso {
        const char *nome;
        CriteriosCliente c;
        QString condicao, descricao;
    };
    // Starts from a default CriteriosCliente and lets the lambda set just the fields under test,
    // so an entry shows what differs from an empty panel.
    auto com = [](auto ajuste) {
        CriteriosCliente c;
        ajuste(c);
        return c;
    };
    // Dates are typed day first: 01/02/2024 becomes '2024-02-01', and a mask holding only slashes
    // and blanks counts as no date. The birthday range 28/02 to 02/03 lists days up to 31/02
    // without asking how long the month is, then 01/03 and 02/03: six equalities. A typed % or _
    // reaches the condition behind two backslashes, one used up by the SQL string literal and one
    // left for LIKE.
    const Caso casos[] = {
        {"nada", {}, "", ""},
        {"fantasia e cidade",
         com([](CriteriosCliente &c) { c.fantasia = "AL"; c.cidade = "Curi"; }),
         "Fantasia like 'AL%' and Cidade like 'Curi%'" + Clone, "(Nome=AL)(Cidade=Curi)"},
        {"código termina", com([](CriteriosCliente &c) { c.codigo = "12"; }), "Codigo like '%12'" + Clone,
         "(Codigo=12)"},
        {"fone contém", com([](CriteriosCliente &c) { c.fone = "99"; }),
         "(FoneComercial like '%99%' or FoneResidencial like '%99%')" + Clone, "(FoneCom=99)"},
        {"id, ativo e uf por igualdade", com([](CriteriosCliente &c) { c.id = "7"; c.ativo = "S"; c.uf = "PR"; }),
         "id_cliente='7' and ativo='S' and UF='PR'" + Clone, "(Id=7)(Ativo=S)(UF=PR)"},
        {"extra com o rótulo", com([](CriteriosCliente &c) { c.extra1 = "x"; c.rotuloExtra1 = "Raça"; }),
         "Extra1 like 'x%'" + Clone, "(Raça=x)"},
        {"texto digitado nunca é padrão",
         com([](CriteriosCliente &c) { c.fantasia = "50%_O'B"; }),
         "Fantasia like '50\\\\%\\\\_O\\'B%'" + Clone, "(Nome=50%_O'B)"},
        {"física e jurídica juntas se anulam", com([](CriteriosCliente &c) { c.fisica = c.juridica = true; }), "", ""},
        {"física", com([](CriteriosCliente &c) { c.fisica = true; }), "CGC=''" + Clone, "(Pessoa Física)"},
        {"cliente desde", com([](CriteriosCliente &c) { c.desdeInicio = "01/02/2024"; c.desdeFim = "  /  /    "; }),
         "ClienteDesde>='2024-02-01'" + Clone, "(Desde>=01/02/2024)"},
        {"empresas marcadas", com([](CriteriosCliente &c) { c.empresas = {"LOJA", "MATRIZ"}; c.nome = "A"; }),
         "nome like 'A%' and (Empresa='LOJA' or Empresa='MATRIZ')" + Clone, "(Emp=LOJMAT)(Nome=A)"},
        {"só empresas", com([](CriteriosCliente &c) { c.empresas = {"LOJA"}; }), "(Empresa='LOJA')" + Clone,
         "(Emp=LOJ)"},
        {"nenhuma marcada vendo só parte do grupo",
         com([](CriteriosCliente &c) { c.empresasVisiveis = 1; c.empresasGrupo = 2; }),
         "Empresa='x1.#3bz'" + Clone, ""},
        {"aniversário atravessando o mês",
         com([](CriteriosCliente &c) { c.aniversarioInicio = "28/02"; c.aniversarioFim = "02/03"; }),
         "(Aniversario='28/02' or Aniversario='29/02' or Aniversario='30/02' or Aniversario='31/02' or "
         "Aniversario='01/03' or Aniversario='02/03')" + Clone,
         ""},
        {"aniversário depois de outro critério",
         com([](CriteriosCliente &c) { c.uf = "SP"; c.aniversarioInicio = "05/05"; c.aniversarioFim = "05/05"; }),
         "UF='SP'and(Aniversario='05/05')" + Clone, "(UF=SP)"},
        {"aniversário incompleto não conta",
         com([](CriteriosCliente &c) { c.aniversarioInicio = "05/  "; c.aniversarioFim = "06/06"; }), "", ""},
    };
    for (const Caso &k : casos) {
        const FiltroCliente f = MontarFiltroCliente(k.c);
        EXPECT_EQ(f.condicao, k.condicao) << k.nome;
        EXPECT_EQ(f.descricao, k.descricao) << k.nome;
        // An ignored criterion, such as the incomplete birthday, must not raise an error either.
        EXPECT_TRUE(f.erro.isEmpty()) << k.nome;
    }
}

// The month has to be compared before the day: 01/03 to 28/02 is inverted although 1 is less than
// 28. The second pair covers two days of one month.
TEST(FiltroCliente, AniversarioInvertidoRecusado) {
    for (auto [inicio, fim] : {std::pair{"01/03", "28/02"}, std::pair{"10/05", "09/05"}}) {
        CriteriosCliente c;
        c.aniversarioInicio = inicio;
        c.aniversarioFim = fim;
        const FiltroCliente f = MontarFiltroCliente(c);
        EXPECT_FALSE(f.erro.isEmpty()) << inicio;
        // With the error set, the condition stays empty, so no partly built filter comes back.
        EXPECT_TRUE(f.condicao.isEmpty()) << inicio;
    }
}
