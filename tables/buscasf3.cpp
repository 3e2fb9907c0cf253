// F3 in the editor's grid: the look-up dialog over the table that feeds the selected column.
#include "core/direitos.h"
#include "core/f3ajudasql.h"
#include "core/funcoestexto.h"
#include "core/mensagens.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "database/tabelasmaquina.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtWidgets/QTableView>

namespace zv {

namespace {

constexpr const char *FiltroFuncionarios =
    " where (Demissao<'1867-10-01' or Demissao is null) and apelido<>'' and direitosenha<>''";
// The workstation's company work table.
constexpr const char *TabelaEmpresas = "{empresas}";

// One look-up of a table shown in the main dataset. `tabelas` and `campos` are
// comma-separated ("*" any field); {empresa} in the filter is the row's quoted company.
struct BuscaTabela {
    const char *tabelas, *campos, *sobre, *conexao, *c1, *c2, *c3;
    int p1, p2, p3, largura;
    const char *retorno, *destino, *filtro, *titulo, *direito, *editar;
    bool direita;  // on a choice the cursor moves one column right
};

// clang-format off
const BuscaTabela BuscasTabGen[] = {
    {"correio", "fantasia", "Cliente", "rede", "Fantasia", "Nome", "", 50, 50, 0, 400, "fantasia", "", "", "Clientes", "aeivercliente", "cliente", true},
    {"grusub", "grupo", "grupo", "rede", "descricao", "", "", 50, 0, 0, 400, "descricao", "", "", "Grupo de Produto", "", "", true},
    {"grusub", "subgrupo", "subgrupo", "rede", "descricao", "", "", 50, 0, 0, 400, "descricao", "", "", "Subgrupo de Produto", "", "", true},
    {"preco", "cliente", "Cliente", "rede", "Fantasia", "", "", 110, 0, 0, 250, "fantasia", "", "", "Relação de Clientes", "aeivercliente", "Cliente", false},
    {"estoquepreco", "empresa", "Empresa", "rede", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Relação de Empresas", "", "", false},
    {"formapag", "clienteconta", "Conta", "rede", "ClienteConta", "", "", 110, 0, 0, 250, "ClienteConta", "", "", "Conta Corrente", "CprVerConta", "conta", false},
    {"formapag,ccustos,mesas,conta,kitprocesso", "empresa", TabelaEmpresas, "tmp", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Relação de Empresas", "", "", false},
    {"tribpiscofins,tributo,bomba", "empresa", TabelaEmpresas, "tmp", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", " ", "Relação de Empresas", "", "", false},
    {"kitprima", "empresa", TabelaEmpresas, "tmp", "Descricao", "", "", 100, 0, 0, 250, "Descricao", "Empresa", "", "Tabela de Empresas", "", "", false},
    {"setor", "nomedepartamento", "departamento", "rede", "Descricao", "recno", "", 80, 30, 0, 300, "recno", "Id_departamento", "", "Departamentos da Empresa", "tabelasdepartamentover", "departamento", false},
    {"setor", "nomeresponsavel", "vendedor", "rede", "apelido", "setor", "recno", 125, 125, 50, 300, "recno", "id_Responsavel", FiltroFuncionarios, "Relação de Funcionários", "vendedorver", "vendedor", false},
    {"setor", "nomesubstituto", "vendedor", "rede", "apelido", "setor", "recno", 125, 125, 50, 300, "recno", "id_substituto", FiltroFuncionarios, "Relação de Funcionários", "vendedorver", "vendedor", false},
    {"motivo", "*", "procede", "rede", "Descricao", "planosaude", "", 80, 30, 0, 400, "descricao", "Descricao", "", "Tabela de Procedimentos", "", "", false},
    {"conta", "nomebanco", "Banco", "rede", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "NomeBanco", "", "Relação de Bancos", "CprVerBanco", "banco", false},
    {"bomba", "tanque", "Tanque", "rede", "Nome", "material", "", 45, 60, 0, 350, "nome", "", " where empresa={empresa}", "Relação de Tanques", "", "", false},
    {"condutores", "nome", "vendedor", "rede", "nome", "cpf", "", 20, 50, 0, 400, "nome", "", "", "Tabela de funcionarios", "", "", false},
    {"relacaoreboque", "placa", "veiculofiscal", "rede", "placa", "proprietario", "tipoveiculo", 20, 50, 20, 400, "placa", "", "", "Tabela de reboque", "", "", false},
    {"ufpercurso,localcargadescarga,veiculofiscal", "uf", "estado", "rede", "codigo", "descricao", "", 30, 80, 0, 400, "codigo", "", "", "Tabela de Estados", "", "", false},
    {"veiculofiscal", "ufveiculo", "estado", "rede", "codigo", "descricao", "", 30, 80, 0, 400, "codigo", "", "", "Tabela de Estados", "", "", false},
    {"transpor", "uf,uf2", "estado", "rede", "codigo", "descricao", "", 30, 80, 0, 400, "codigo", "", "", "Tabela de Estados", "", "", false},
    {"localcargadescarga", "cidade", "cidade", "rede", "cidade", "", "", 80, 0, 0, 400, "cidade", "", "", "Tabela de cidades", "", "", false},
    {"kitprocesso", "codigoproduto", "Estoque", "rede", "Codigo", "Descricao", "TipoProduto", 20, 60, 20, 400, "Codigo", "", " where (TipoProduto='Serviço' or Tipoproduto='Produto' or TipoProduto='Matéria Prima') and Empresa={empresa}", "Relação de serviços", "", "", false},
    {"kitprima", "codigoproduto", "Estoque", "rede", "Codigo", "Descricao", "TipoProduto", 20, 60, 20, 400, "Codigo", "", " where (TipoProduto='Produto' or TipoProduto='Serviço') and Empresa={empresa}", "Relação de Produtos e Serviços", "", "", false},
    {"codorigfornec", "cfop", "Natureza", "rede", "Codigo", "Descricao", "", 20, 80, 0, 400, "Codigo", "", "", "Natureza da Operação", "", "", false},
    {"unidade", "unidade", "Unidade", "Tab", "Descricao", "", "", 110, 0, 0, 250, "Descricao", "", "", "Tabela de Unidades", "", "", false},
    {"convenious", "planosaude", "Convenio", "rede", "PlanoSaude", "", "", 110, 0, 0, 250, "PlanoSaude", "", "", "Relação de Convênios", "", "", false},
    {"mesas", "garcompadrao", "Vendedor", "rede", "Nome", "", "", 110, 0, 0, 250, "Nome", "", " where (Demissao='' or Demissao is null)", "Relação de Garçons", "", "", false},
};
// clang-format on

bool NaLista(const char *lista, const QString &nome) {
    if (QLatin1String(lista) == QLatin1String("*")) return true;
    const QStringList nomes = QString::fromLatin1(lista).split(QLatin1Char(','));
    return nomes.contains(nome, Qt::CaseInsensitive);
}

QString TextoCampo(sql::Dataset *ds, const QString &nome) {
    const sql::Field *f = ds->FindField(nome);
    return f ? f->AsString() : QString();
}

// Puts the target's dataset in edit and opens the dialog; the choice is written by the dialog.
QString AbrirBusca(sql::Dataset *ds, sql::Field *destino, const QString &sobre, const QString &conexao,
                   const QString &c1, const QString &c2, const QString &c3, int p1, int p2, int p3, int largura,
                   const QString &retorno, const QString &filtro, const QString &titulo, const QString &direito,
                   const QString &editar) {
    if (ds->State() == sql::DatasetState::Browse && !ds->IsEmpty()) ds->Edit();
    QString resultado;
    AbrirF3Sql(sobre, conexao, c1, c2, c3, titulo, p1, p2, p3, largura, destino, retorno, filtro, nullptr, QString(),
               true, editar, direito, QString(), 0, resultado);
    return resultado;
}

}  // namespace

QString FiltroProdutosKit(const QString &empresa) {
    QStringList partes;
    if (VerificarConfigRede(QStringLiteral("kitexibirservico")))
        partes << QStringLiteral("tipoproduto=") + ColocarAspas(QStringLiteral("Serviço"));
    if (VerificarConfigRede(QStringLiteral("kitexibirproduto")))
        partes << QStringLiteral(" tipoproduto=") + ColocarAspas(QStringLiteral("produto"));
    if (VerificarConfigRede(QStringLiteral("kitexibirmatprima")))
        partes << QStringLiteral(" tipoproduto=") + ColocarAspas(QStringLiteral("matéria prima"));
    if (VerificarConfigRede(QStringLiteral("kitexibirlocacao")))
        partes << QStringLiteral(" tipoproduto=") + ColocarAspas(QStringLiteral("locação"));
    QString filtro = partes.isEmpty() ? QString() : QStringLiteral(" where (") + partes.join(QStringLiteral(" or ")) + ")";
    if (!empresa.isEmpty())
        filtro += (filtro.isEmpty() ? QStringLiteral(" where empresa=") : QStringLiteral(" and empresa=")) +
                  ColocarAspas(empresa);
    return filtro;
}

void TTabelasAdmin::BuscaF3Grade() {
    sql::Dataset *ds = DatasetGrade();
    auto *m = qobject_cast<sql::DatasetModel *>(Grid1->model());
    if (!ds || !m || !ds->Active()) return;
    const int coluna = Grid1->currentIndex().column();
    sql::Field *campo = m->fieldAt(coluna);
    if (!campo) return;
    const QString nome = campo->FieldName();

    if (ds == Dados->Kit && nome.compare(QLatin1String("codigoproduto"), Qt::CaseInsensitive) == 0) {
        sql::Field *empresa = ds->FindField(QStringLiteral("empresa"));
        if (empresa && empresa->Visible() && empresa->AsString().isEmpty()) {
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->fieldAt(c) == empresa) Grid1->setCurrentIndex(m->index(Grid1->currentIndex().row(), c));
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", defina primeiro qual a empresa !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho, Grid1);
            return;
        }
        if (campo->DisplayLabel() != QStringLiteral("Código do Produto [ F3 ]"))
            AbrirBusca(ds, campo, QStringLiteral("procede"), QStringLiteral("rede"), QStringLiteral("Descricao"),
                       QStringLiteral("planosaude"), QString(), 80, 20, 0, 450, QStringLiteral("Descricao"), QString(),
                       QStringLiteral("Código do Procedimento"), QString(), QString());
        else
            AbrirBusca(ds, campo, QStringLiteral("Estoque"), QStringLiteral("rede"), QStringLiteral("Codigo"),
                       QStringLiteral("Descricao"), QStringLiteral("Saldo"), 25, 60, 15, 450, QStringLiteral("Codigo"),
                       FiltroProdutosKit(empresa ? empresa->AsString() : QString()),
                       QStringLiteral("Código de Produtos"), QString(), QString());
        return;
    }
    if (ds != Dados->TabGen) return;

    const QString tabela = TabelaDoSql(ds->Sql()).toLower();
    for (const BuscaTabela &b : BuscasTabGen) {
        if (!NaLista(b.tabelas, tabela) || !NaLista(b.campos, nome)) continue;
        sql::Field *destino = *b.destino ? ds->FindField(QString::fromLatin1(b.destino)) : campo;
        if (!destino) return;
        QString filtro = QString::fromUtf8(b.filtro);
        filtro.replace(QStringLiteral("{empresa}"), ColocarAspas(TextoCampo(ds, QStringLiteral("empresa"))));
        const QString sobre = QLatin1String(b.sobre) == QLatin1String(TabelaEmpresas) ? TabelaTempEmpresaV
                                                                                      : QString::fromLatin1(b.sobre);
        const QString escolhido =
            AbrirBusca(ds, destino, sobre, QString::fromLatin1(b.conexao), QString::fromLatin1(b.c1),
                       QString::fromLatin1(b.c2), QString::fromLatin1(b.c3), b.p1, b.p2, b.p3, b.largura,
                       QString::fromLatin1(b.retorno), filtro, QString::fromUtf8(b.titulo),
                       QString::fromLatin1(b.direito), QString::fromLatin1(b.editar));
        if (b.direita && !escolhido.isEmpty() && coluna + 1 < m->columnCount())
            Grid1->setCurrentIndex(m->index(Grid1->currentIndex().row(), coluna + 1));
        return;
    }
}

}  // namespace zv
