// Save rules of the product tables: groups, units, grid descriptions, price tables and their
// items, raw-material, process and product kits, and the production complexity.
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "core/variaveis.h"
#include "database/buscaexata.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "tables/regrasgravar.h"
#include "tables/tabdb.h"

#include <cmath>

namespace zv {

namespace {


// The header row the detail row belongs to: the main dataset of the same data module.
QString Cabecalho(Checagem &c, const char *coluna) {
    // Works only while the detail dataset has its TTabela as QObject parent. With another parent,
    // or none, qobject_cast gives null and the result is an empty text, the same as for a column
    // the header lacks; callers get no other sign of it.
    auto *dados = qobject_cast<TTabela *>(c.Dataset().parent());
    const sql::Field *f = dados ? dados->TabGen->FindField(QString::fromLatin1(coluna)) : nullptr;
    return f ? f->AsString() : QString();
}

// The first listed field of the row with those keys; empty when none (a failed look-up too).
QString Buscar(const QString &tabela, const QStringList &chaves, const QStringList &valores, const QString &campos,
               std::array<QString, 16> &achado) {
    // The chaves and valores lists go together by position, so both need the same length and
    // order.
    if (BuscaExata(achado, tabela, Rede(), chaves, valores, campos) != ResultadoBusca::Achou) return {};
    // Callers read an empty result as "not found", so the first field of campos should be one that
    // is filled in every row, such as recno. Further fields are in achado from index 2 and count
    // only after a result that is not empty.
    return achado[1];
}

// Company and product of a kit header, with the product kinds the kit accepts.
void CabecalhoKit(Checagem &c, const QStringList &tipos, const char *semCodigo, const char *tipoErrado) {
    // Shared by the headers of kitprima and kitprocesso, which differ in the accepted kinds and in
    // two messages. The company is settled before the product, because the product is searched by
    // code and company together.
    c.NaoVazio(QStringLiteral("Empresa"), QStringLiteral(", empresa não pode ficar em branco, verifique !!!"),
               QStringLiteral("ERRO"));
    c.EmpresaVisivel(QStringLiteral("Empresa"),
                     QStringLiteral(", empresa não encontrada na relação de empresas visiveis por você, verifique !!!"));
    c.NaoVazio(QStringLiteral("CodigoProduto"), QString::fromUtf8(semCodigo));
    std::array<QString, 16> achado;
    // With "recno,tipoproduto" the recno answers whether the product exists and the kind lands in
    // achado[2]. A product without a kind is therefore still found here, and is refused by the
    // next test instead.
    if (Buscar(QStringLiteral("estoque"), {QStringLiteral("codigo"), QStringLiteral("empresa")},
               {c.Texto(QStringLiteral("CodigoProduto")), c.Texto(QStringLiteral("Empresa"))},
               QStringLiteral("recno,tipoproduto"), achado)
            .isEmpty())
        c.Recusar(QStringLiteral("CodigoProduto"),
                  QStringLiteral(", não existe Produto/Serviço no estoque com este código, Verifique !!!"));
    // The match is exact, accents and case included: "Produto" passes, "PRODUTO" does not. Reading
    // achado[2] relies on the refusal above not returning.
    if (!tipos.contains(achado[2])) c.Recusar(QStringLiteral("CodigoProduto"), QString::fromUtf8(tipoErrado));
}

void RegrasEstoquePreco(Checagem &c) {
    c.NaoVazio(QStringLiteral("Empresa"), QStringLiteral(", empresa não pode ficar em branco !!!"), QStringLiteral("ERRO"));
    c.Existe(QStringLiteral("Empresa"), QStringLiteral("empresa"), QStringLiteral("Descricao"),
             QStringLiteral(" empresa não cadastrada, verifique !!!"));
    c.NaoBranco(QStringLiteral("TabelaCodigo"), QStringLiteral(" código da tabela não pode ficar em branco !!!"),
                QStringLiteral("ERRO"));
    // Three cases follow from this number: below 0 is refused, 0 asks for a new code, and a
    // positive code such as 15 is kept as typed.
    const qint64 codigo = ConverterTextoInteiro(c.Texto(QStringLiteral("TabelaCodigo")));
    if (codigo < 0)
        c.Recusar(QStringLiteral("TabelaCodigo"), QStringLiteral(", código da tabela não pode ser < 0 !!!"),
                  QStringLiteral("ERRO"));
    c.NaoBranco(QStringLiteral("Descricao"), QStringLiteral(" descrição não pode ficar em branco !!!"), QStringLiteral("ERRO"));
    // The number is reserved after the other tests of this rule, so a row refused by them does not
    // take one.
    if (codigo == 0)
        c.Escrever(QStringLiteral("TabelaCodigo"),
                   QString::number(ReservarProximoId(QStringLiteral("estoquepreco"), QStringLiteral("rede"),
                                                     QStringLiteral("tabelacodigo"), c.Texto(QStringLiteral("TabelaCodigo")))));
}

void RegrasItemPreco(Checagem &c) {
    const QString codigo = c.Texto(QStringLiteral("Codigo"));
    std::array<QString, 16> achado;
    // An item is searched in the company of its price table's header, not in one of its own. If
    // Cabecalho finds no header, the search runs with an empty company.
    if (Buscar(QStringLiteral("estoque"), {QStringLiteral("codigo"), QStringLiteral("empresa")},
               {codigo, Cabecalho(c, "empresa")}, QStringLiteral("recno"), achado)
            .isEmpty())
        c.Recusar(QStringLiteral("Codigo"), QStringLiteral(", código de produto não encontrado, verifique !!!"),
                  QStringLiteral("ERRO"));
    if (ConverterTextoReal(c.Texto(QStringLiteral("Preco"))) <= 0)
        c.Recusar(QStringLiteral("Preco"), QStringLiteral(", valor do código [") + codigo +
                                               QStringLiteral("] não pode ser menor ou igual a zero !!!"));
    // The pair must be unique: a product appears once in a price table but may be in several
    // tables.
    c.SemDuplicado(QStringLiteral("estoquepreco"), {QStringLiteral("tabelacodigo"), QStringLiteral("codigo")},
                   QStringLiteral("Codigo"), QStringLiteral(", código já [") + codigo + QStringLiteral("] cadastrado, verifique !!!"),
                   QStringLiteral("ERRO"));
}

// Builds the rule for a table instead of being one; grupo and subgrupo differ only in table name
// and messages. The lambda outlives this call, so it captures by value: the table name is copied,
// but for the messages only the pointers are, and these must therefore be string literals or other
// text that lasts as long as the rule.
RegraGravar RegrasGrupo(const QString &tabela, const char *apostrofo, const char *branco, const char *duplicado) {
    return [=](Checagem &c) {
        c.SemApostrofo(QStringLiteral("Descricao"), QString::fromUtf8(apostrofo), QStringLiteral("OK"), Selecao::Nenhuma);
        c.NaoVazio(QStringLiteral("Descricao"), QString::fromUtf8(branco), QStringLiteral("OK"), Selecao::Nenhuma);
        c.SemDuplicado(tabela, {QStringLiteral("descricao")}, QStringLiteral("Descricao"), QString::fromUtf8(duplicado),
                       QStringLiteral("OK"), Selecao::Nenhuma);
    };
}

// One name plays three parts, the table, its column and the field of the row, as gradedesc1 has a
// column gradedesc1. It fits only tables built that way.
RegraGravar RegrasGradeDesc(const QString &tabela) {
    return [=](Checagem &c) {
        c.NaoVazio(tabela, QStringLiteral(", descrição não pode ficar em branco, verifique !!!"), QStringLiteral("ERRO"));
        c.SemDuplicado(tabela, {tabela}, tabela, QStringLiteral(", já existe essa descricão cadastrada !!!"),
                       QStringLiteral("ERRO"), Selecao::Nenhuma);
    };
}

void RegrasUnidade(Checagem &c) {
    const QString descricao = QStringLiteral("descricao"), unidade = QStringLiteral("unidade"),
                  relacao = QStringLiteral("relacao");
    c.NaoVazio(descricao, QStringLiteral(", não pode ficar em branco !!!"));
    c.SemDuplicado(QStringLiteral("unidade"), {descricao}, descricao,
                   QStringLiteral(", já existe essa descrição cadastrada, impossível duplicar, Verifique !!!"));
    // Must come before the comparison with the related unit, which expects descricao to be in
    // upper case already.
    c.Escrever(descricao, ConverterMaiusculas(c.Texto(descricao)));
    const double quantidade = ConverterTextoReal(c.Texto(relacao));
    // Related unit and quantity go together. "UN" with 12 is accepted, "UN" with 1 is refused, no
    // unit with 0 passes, and no unit with 12 is refused.
    if (!c.Vazio(unidade)) {
        // Only the related unit is converted here, since descricao was rewritten above. With "cx"
        // in both columns, "CX" meets "CX" and the row is refused.
        if (ConverterMaiusculas(c.Texto(unidade)) == c.Texto(descricao))
            c.Recusar(unidade, QStringLiteral(", a unidade relacionada nao pode ser a mesma da unidade padrão !!!"));
        std::array<QString, 16> achado;
        if (Buscar(QStringLiteral("unidade"), {descricao}, {c.Texto(unidade)}, QStringLiteral("recno"), achado).isEmpty())
            c.Recusar(unidade, QStringLiteral(", unidade relacionada não existe, Verifique !!!"));
        // Written only once the unit is known to exist; the search above used the text as typed.
        c.Escrever(unidade, ConverterMaiusculas(c.Texto(unidade)));
        if (quantidade == 0 || quantidade == 1 || quantidade < 0)
            c.Recusar(relacao, QStringLiteral(", a quantidade relacionada não pode ser 0 nem 1 nem negativo !!!"));
    } else if (quantidade != 0) {
        c.Recusar(relacao, QStringLiteral(", a quantidade relacionada não pode ter valor sem uma unidade relacionada !!!"));
    }
}

void RegrasMateriaPrima(Checagem &c) {
    c.NaoVazio(QStringLiteral("EmpresaBaixa"), QStringLiteral(", empresa baixa não pode ficar em branco, verifique !!!"),
               QStringLiteral("ERRO"));
    // The visible companies are tested before the product, whose search uses this company as part
    // of its key.
    c.EmpresaVisivel(QStringLiteral("EmpresaBaixa"),
                     QStringLiteral(", empresa baixa não encontrada na relação de empresas visiveis por você, verifique !!!"));
    c.NaoVazio(QStringLiteral("Codigo"), QStringLiteral(", código não pode ficar em branco, verifique !!!"),
               QStringLiteral("ERRO"));
    std::array<QString, 16> achado;
    // The material is searched in the EmpresaBaixa of the row itself, not in the company of the
    // kit header. The kind is the first field, so it comes back directly as the result.
    const QString tipo = Buscar(QStringLiteral("estoque"), {QStringLiteral("codigo"), QStringLiteral("empresa")},
                                {c.Texto(QStringLiteral("Codigo")), c.Texto(QStringLiteral("EmpresaBaixa"))},
                                QStringLiteral("tipoproduto"), achado);
    // An empty kind means no such product, a failed look-up, or a product whose kind is blank; all
    // three get the same refusal.
    if (tipo.isEmpty())
        c.Recusar(QStringLiteral("Codigo"), QStringLiteral(", código não encontrado, verifique !!!"), QStringLiteral("ERRO"));
    if (!QStringList{QStringLiteral("Matéria Prima"), QStringLiteral("Serviço"), QStringLiteral("Produto")}.contains(tipo))
        c.Recusar(QStringLiteral("Codigo"),
                  QStringLiteral(", o código escolhido não é de uma Matéria Prima / Serviço / Produto , Verifique !!!"));
}

void RegrasProcesso(Checagem &c) {
    // Fractions above 1 are allowed: 1.5 passes, 0.5 does not.
    if (ConverterTextoReal(c.Texto(QStringLiteral("qtde"))) < 1)
        c.Recusar(QStringLiteral("qtde"), QStringLiteral(", quantidade não pode ser menor que 1, verifique !!!"),
                  QStringLiteral("ERRO"));
    // The id is tested, but the refusal names atividade as the column.
    if (ConverterTextoInteiro(c.Texto(QStringLiteral("id_prodativ"))) <= 0)
        c.Recusar(QStringLiteral("atividade"), QStringLiteral(", a atividade tem que ser preenchida, verifique !!!"),
                  QStringLiteral("ERRO"));
    // Company and product are taken from the kit header, replacing whatever the row held, so the
    // detail row carries the same pair as its header.
    c.Escrever(QStringLiteral("Empresa"), Cabecalho(c, "Empresa"));
    c.Escrever(QStringLiteral("codigoProduto"), Cabecalho(c, "codigoProduto"));
}

void RegrasKit(Checagem &c) {
    const QString empresa = QStringLiteral("empresa"), kitcodigo = QStringLiteral("kitcodigo"),
                  produto = QStringLiteral("codigoproduto");
    const sql::Field *colunaEmpresa = c.Dataset().FindField(empresa);
    // The company is tested only where the grid shows its column. When hidden, its value is used
    // below as it stands, as part of the search keys.
    if (colunaEmpresa && colunaEmpresa->Visible()) {
        c.NaoVazio(empresa, QStringLiteral(" empresa não pode ficar em branco, verifique !!!"));
        // Without Variaveis the list is empty and every company is refused. The comparison ignores
        // case, unlike those on the product kind.
        const QStringList visiveis = Variaveis ? Variaveis->EmpresaVisivel : QStringList();
        if (!visiveis.contains(c.Texto(empresa), Qt::CaseInsensitive))
            c.Recusar(empresa, QStringLiteral(" empresa não cadastrado, verifique !!!"));
    }
    c.NaoVazio(kitcodigo, QStringLiteral(", código do Kit não pode ficar em branco."));
    const sql::Field *colunaProduto = c.Dataset().FindField(produto);
    std::array<QString, 16> achado;
    // The column's label selects the mode. With this exact text, codigoproduto holds a procedure's
    // description and is searched in procede; with another label, or no such column, it is a
    // product code. Changing the label where it is set therefore changes the rule applied here.
    if (!colunaProduto || colunaProduto->DisplayLabel() != QStringLiteral("Código do Procedimento [ F3 ]")) {
        const QStringList chaves{QStringLiteral("codigofornecedor"), empresa};
        // Here a row found is the reason to refuse: the kit's code may not be the factory code of
        // a product in the same company. The search after it does the same for internal codes, so
        // a code cannot stand for both a kit and a product.
        if (!Buscar(QStringLiteral("estoque"), chaves, {c.Texto(kitcodigo), c.Texto(empresa)}, QStringLiteral("recno"), achado)
                 .isEmpty())
            c.Recusar(kitcodigo, QStringLiteral(", já existe um produto com esse código de fabrica impossível aceitar."));
        if (!Buscar(QStringLiteral("estoque"), {QStringLiteral("codigo"), empresa}, {c.Texto(kitcodigo), c.Texto(empresa)},
                    QStringLiteral("recno"), achado)
                 .isEmpty())
            c.Recusar(kitcodigo, QStringLiteral(", já existe um produto com esse código interno impossível aceitar."));
        // The sense turns round: the component has to exist, so an empty result is what refuses.
        if (Buscar(QStringLiteral("estoque"), {QStringLiteral("codigo"), empresa}, {c.Texto(produto), c.Texto(empresa)},
                   QStringLiteral("recno"), achado)
                .isEmpty())
            c.Recusar(produto, QStringLiteral(", não existe produto com esse código interno impossível aceitar."));
    } else if (Buscar(QStringLiteral("procede"), {QStringLiteral("descricao")}, {c.Texto(produto)}, QStringLiteral("recno"),
                      achado)
                   .isEmpty()) {
        c.Recusar(produto, QStringLiteral(", não existe procedimento com essa descrição impossível aceitar."));
    }
    const double quantidade = ConverterTextoReal(c.Texto(QStringLiteral("kitdoubleqtde")));
    if (quantidade == 0) c.Recusar(QStringLiteral("kitdoubleqtde"), QStringLiteral(", quantidade não pode ser zero !!!"));
    // kitqtde gets the whole number nearest to the quantity, while kitdoubleqtde keeps the
    // fraction. In the default rounding mode nearbyint sends halves to the even neighbour: 2.5
    // gives 2 and 3.5 gives 4.
    c.Escrever(QStringLiteral("kitqtde"), QString::number(static_cast<qint64>(std::nearbyint(quantidade))));
}

void RegrasComplexidade(Checagem &c) {
    // A typed 0 gets the message for a blank field; the test is on the converted number, not on
    // the text.
    if (ConverterTextoInteiro(c.Texto(QStringLiteral("qtprocesso"))) == 0)
        c.Recusar(QStringLiteral("qtprocesso"), QStringLiteral(", quantidade de processos não pode ficar em branco, verifique !!!"),
                  QStringLiteral("ERRO"));
    if (ConverterTextoInteiro(c.Texto(QStringLiteral("qtproduzir"))) == 0)
        c.Recusar(QStringLiteral("qtproduzir"), QStringLiteral(", quantidade de produzir não pode ficar em branco, verifique !!!"),
                  QStringLiteral("ERRO"));
}

}  // namespace

// Two kinds of entry: most rules are passed as functions, whereas RegrasGrupo and RegrasGradeDesc
// are called here, once per table, and what they return is stored.
void RegistrarRegrasProdutos(QHash<QString, RegraGravar> &regras) {
    regras.insert(QStringLiteral("estoquepreco"), RegrasEstoquePreco);
    // Header and items of a price table have separate rules; the "detalhe:" prefix keeps the two
    // keys apart in the hash.
    regras.insert(QStringLiteral("detalhe:estoquepreco"), RegrasItemPreco);
    regras.insert(QStringLiteral("grupo"), RegrasGrupo(QStringLiteral("grupo"), " não é permitido apóstrofo no nome do grupo !!!",
                                                      " não é possível Gravar Registros em branco !!!",
                                                      " já existe um Grupo com esta descrição !!!"));
    regras.insert(QStringLiteral("subgrupo"),
                  RegrasGrupo(QStringLiteral("subgrupo"), " não é permitido Apóstrofo no nome do Sub-Grupo !!!",
                              " não é possível gravar registros em branco !!!", " já existe um SubGrupo com esta descrição !!!"));
    regras.insert(QStringLiteral("gradedesc1"), RegrasGradeDesc(QStringLiteral("gradedesc1")));
    regras.insert(QStringLiteral("gradedesc2"), RegrasGradeDesc(QStringLiteral("gradedesc2")));
    regras.insert(QStringLiteral("unidade"), RegrasUnidade);
    // A lambda, because CabecalhoKit needs more arguments than a rule receives. Raw material is
    // not accepted as the product of this kit.
    regras.insert(QStringLiteral("kitprima"), [](Checagem &c) {
        CabecalhoKit(c, {QStringLiteral("Produto"), QStringLiteral("Serviço")},
                     ", código doproduto não pode ficar em branco, Verifique !!!",
                     ", o código escolhido só póde ser (Produto) ou (Serviço) Verifique !!!");
    });
    // Accepts raw material as well, the one difference in kinds from kitprima; the list and the
    // message must be changed together.
    regras.insert(QStringLiteral("kitprocesso"), [](Checagem &c) {
        CabecalhoKit(c, {QStringLiteral("Produto"), QStringLiteral("Serviço"), QStringLiteral("Matéria Prima")},
                     ",código não pode ficar em branco, Verifique !!!",
                     ", o código escolhido só póde ser (Produto) ou (Serviço) ou (Matéria Prima) Verifique !!!");
    });
    regras.insert(QStringLiteral("detalhe:kitprima"), RegrasMateriaPrima);
    regras.insert(QStringLiteral("detalhe:kitprocesso"), RegrasProcesso);
    regras.insert(QStringLiteral("@kit"), RegrasKit);
    regras.insert(QStringLiteral("prodcomplexidade"), RegrasComplexidade);
}

}  // namespace zv
