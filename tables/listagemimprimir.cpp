// What the editor's print commands prepare before a listing: the print panel and its kinds,
// the small tables packed two or four records to a printed line in the station's work table,
// the vaccine doses and kits copied with looked-up values, the letterhead, the price tables,
// and the cost-centre, chart-of-accounts and kit-recipe printouts.
#include "tables/listagens.h"
#include "tables/papeltimbrado.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/tabelastemporarias.h"
#include "core/variaveis.h"
#include "database/buscaexata.h"
#include "database/consultadataset.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "core/funcoesform.h"
#include "database/zvdb.h"
#include "output/escolherimpressora.h"
#include "output/fontedataset.h"
#include "output/generico.h"
#include "output/preimprimefast.h"
#include "output/preimprimenovo.h"
#include "output/rotinasimpressao.h"
#include "platform/comum/eabort.h"
#include "platform/report/relatorio.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/ui/janelasmodais.h"
#include "platform/ui/tela.h"
#include "platform/ui/trabalho.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

#include <iterator>
#include <vector>

namespace zv {

namespace {

// A column the dataset does not have reads as empty text, so a listing built over differing tables
// goes on with a blank instead of stopping.
QString Texto(const sql::Dataset &ds, const char *campo) {
    const sql::Field *f = ds.FindField(QString::fromUtf8(campo));
    return f ? f->AsString() : QString();
}

// The numeric twin of Texto: a column that is absent counts as 0, which then prints as a zero
// rather than a blank.
double Numero(const sql::Dataset &ds, const char *campo) {
    const sql::Field *f = ds.FindField(QString::fromUtf8(campo));
    return f ? f->AsFloat() : 0;
}

// How a small table shares out the four text slots of a work-table row. porLinha is the number of
// records in a row, and each record gets 4 / porLinha slots: 4 gives one text per record, 2 gives
// two. It has to divide 4 evenly, or slots would be left over.
struct Pacote {
    const char *tabela;
    int porLinha;
    const char *chave;
};

// The record count has to agree with TextosEmpacotados: the tables with 2 here return two texts
// there and those with 4 return one. The third value is the key handed to ImpressaoGenerica;
// extra1, extra2 and extra3 share one key and so one listing.
const Pacote Pacotes[] = {{"formapag", 2, "FormaPag"},  {"grupo", 4, "Grupo"},         {"funcao", 4, "Funcao"},
                          {"subgrupo", 4, "SubGrupo"},  {"estado", 2, "Estado"},       {"petespecie", 4, "PetEspecie"},
                          {"civil", 4, "EstadoCivil"},  {"atividad", 4, "Atividade"},  {"extra1", 4, "Extra1"},
                          {"extra2", 4, "Extra1"},      {"extra3", 4, "Extra1"},       {"dolar", 2, "Dolar"},
                          {"petpelagem", 4, "PetPelagem"}, {"prodativ", 2, "ProdAtiv"}, {"banco", 4, "Banco"},
                          {"natureza", 2, "Natureza"},  {"tipocli", 4, "TipoCliente"}};

// Tables printed straight from the grid, by table name.
const struct {
    const char *tabela, *chave;
} Diretas[] = {{"conta", "ContaBancaria"}, {"unidade", "Unidade"}, {"bomba", "bomba"},
               {"mesas", "mesas"},         {"indica", "Indica"},   {"preco", "PrecoCliente"}};

// A named dataset's listing: its key, and whether it is the landscape one.
struct ListagemDataset {
    // dataset is compared with the object name of the grid's dataset, with case respected; chave
    // is what the generic printing receives and may differ, as SindicatoDsst prints under
    // SindicatoDsstSintetico.
    const char *dataset, *chave;
    bool paisagem;
};

// Named datasets printed straight from the grid.
const ListagemDataset Nomeados[] = {{"VendedorGrupoSalario", "vendedorgruposalario", false},
                {"Saldo", "Saldo", false},
                {"Sint60A", "Sint60A", false},
                {"SindicatoViagem", "SindicatoViagem", false},
                {"SindicatoBeneficio", "SindicatoBeneficio", false},
                {"TabelaSalario", "vendedorsalario", true},
                {"Trabalhador", "SindicatoTrabalhador", true},
                {"SindicatoHomologacao", "SindicatoHomologacao", true},
                {"SindicatoBase", "SindicatoBase", false},
                {"SindicatoCipa", "SindicatoCipa", false},
                {"PetRaca", "PetRaca", false}};

// The union registers' synthetic listings of the print panel.
const ListagemDataset Sinteticas[] = {{"SindicatoComunicacao", "SindicatoComunicacao", false},
                  {"SindicatoLicitacao", "SindicatoLicitacao", true},
                  {"SindicatoProcesso", "SindicatoProcesso", false},
                  {"SindicatoDespesa", "SindicatoDespesa", false},
                  {"SindicatoDsst", "SindicatoDsstSintetico", false},
                  {"SindicatoJuridico", "SindicatoJuridico", false},
                  {"SindicatoTriagem", "SindicatoTriagem", false},
                  {"SindicatoDocumento", "SindicatoDocumentoSintetico", false}};

// The listing of the dataset named, when the table has one.
template <size_t N> void ImprimirDataset(TTabelasAdmin &editor, const ListagemDataset (&tabela)[N], const QString &nome) {
    // The search does not stop at a match, so a dataset name must appear once in a table or its
    // listing would be asked for twice. A name that is not listed does nothing and the caller
    // carries on.
    for (const ListagemDataset &l : tabela)
        if (nome == QLatin1String(l.dataset)) {
            // Landscape listings go through their own entry point; the key alone does not carry
            // the orientation.
            if (l.paisagem) editor.ImpressaoGenericaPaisagem(QString::fromUtf8(l.chave));
            else editor.ImpressaoGenerica(QString::fromUtf8(l.chave));
        }
}


// The query through which the packed listings, the second price model and the recipes open the
// work table to append to it. Sorting is by the first slot, so a packed row takes its place from
// the first of its records.
QString SqlTrabalho() {
    return QStringLiteral("select * from ") + TabelaTempImpTab + QStringLiteral(" order by custosecundario1");
}

void Erro(const QString &texto) {
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", ") + texto, QStringLiteral("Atenção"), QStringLiteral("ERRO"),
                    Cor::Vermelho);
}

// The description of a product of a company; empty when there is none.
QString DescricaoProduto(const QString &empresa, const QString &codigo) {
    // BuscaExata delivers the first requested column at index 1, not 0. The array starts out with
    // empty strings, so whatever the search does not fill stays empty.
    std::array<QString, 16> achados;
    BuscaExata(achados, QStringLiteral("estoque"), Rede(), {QStringLiteral("empresa"), QStringLiteral("codigo")},
               {empresa, codigo}, QStringLiteral("descricao"));
    return achados[1];
}

}  // namespace

// ------------------------------------------------------------------------ packing

bool EmpacotamentoTabela(const QString &tabela, int &porLinha, QString &chave) {
    // The two output arguments are written on a match and left alone otherwise, so the result has
    // to be tested before they are used. For "estado" it sets 2 and "Estado" and returns true.
    for (const Pacote &p : Pacotes)
        if (tabela == QLatin1String(p.tabela)) {
            porLinha = p.porLinha;
            chave = QString::fromUtf8(p.chave);
            return true;
        }
    return false;
}

// Builds the texts of the record the dataset stands on, without moving it. The list has one entry
// for a table packed four to a line and two for one packed two to a line, in slot order.
QStringList TextosEmpacotados(const QString &tabela, const sql::Dataset &ds) {
    auto t = [&](const char *c) { return Texto(ds, c); };
    auto n = [&](const char *c, int decimais) { return NumeroListagem(Numero(ds, c), decimais); };
    // The second text joins the charge and the term: a Dias of 30 ends it with "30 dias", after
    // the charge, a percent sign and a plus.
    if (tabela == QLatin1String("formapag"))
        return {t("Descricao"), n("Administracao", 2) + QStringLiteral("%  +  ") + t("Dias") + QStringLiteral(" dias")};
    if (tabela == QLatin1String("estado"))
        return {t("Codigo") + QStringLiteral(" - ") + t("Descricao"),
                QStringLiteral("Icm Cp ") + n("IcmsCompra", 2) + QStringLiteral(" Icm Vn ") + n("IcmsVenda", 2)};
    if (tabela == QLatin1String("dolar")) return {t("Data"), n("Valor", 3) + QLatin1Char(' ') + SimboloMoeda};
    if (tabela == QLatin1String("prodativ")) return {t("Atividade"), t("Duracao")};
    if (tabela == QLatin1String("natureza")) return {t("codigo"), t("descricao")};
    // Code and description share one slot here because these tables are packed four to a line:
    // code 3 with description Gato becomes "3 - Gato".
    if (tabela == QLatin1String("petespecie") || tabela == QLatin1String("petpelagem") || tabela == QLatin1String("banco"))
        return {t("codigo") + QStringLiteral(" - ") + t("descricao")};
    if (tabela == QLatin1String("atividad")) return {t("Atividade")};
    if (tabela == QLatin1String("tipocli")) return {t("tipo")};
    return {t("descricao")};  // grupo, funcao, subgrupo, civil, extra1..3
}

// Fills the destination from the whole source, porLinha records to a row. With porLinha 2 and five
// records there are three rows: records 1 and 2, records 3 and 4, then record 5 in slots 1 and 2
// with slots 3 and 4 not written. An aborted write gives false; rows already posted stay in the
// work table.
bool Empacotar(sql::Dataset &origem, sql::Dataset &destino, int porLinha,
               const std::function<QStringList(const sql::Dataset &)> &textos) {
    const int porRegistro = 4 / porLinha;
    try {
        // The source is walked from its first record and left at its end, so a caller that shows
        // it in a grid should have suspended the grid beforehand.
        origem.First();
        while (!origem.Eof()) {
            destino.Append();
            int slot = 1;
            // The end of the source is tested again for each record, because the last row may be
            // only partly filled; it is still posted below.
            for (int r = 0; r < porLinha && !origem.Eof(); ++r) {
                // The texts are taken once per record, before the source moves on. Should there be
                // fewer texts than slots, value(k) supplies an empty string; texts beyond the
                // slots are dropped.
                const QStringList t = textos(origem);
                for (int k = 0; k < porRegistro; ++k)
                    destino.FieldByName(QStringLiteral("CustoSecundario%1").arg(slot++))->SetAsString(t.value(k));
                origem.Next();
            }
            destino.Post();
        }
    } catch (const EAbort &) {
        // The failed write was reported by the dataset.
        if (destino.State() == sql::DatasetState::Insert) destino.Cancel();
        // The abort stops here and becomes a plain false, which lets EmpacotarGrade restore the
        // grid and the cursor before it aborts again.
        return false;
    }
    return true;
}

// Packs the current grid into the work table and prints it under the given key. It counts on
// ImprimirClick having emptied the table and suspended the grid, since it does neither itself.
void TTabelasAdmin::EmpacotarGrade(const QString &chave, int porLinha,
                                   const std::function<QStringList(const sql::Dataset &)> &textos) {
    sql::Dataset *grade = DatasetGrade();
    // The order of the tests matters: the connection must exist before its Tmp database is used,
    // and the work table must be open before Empacotar appends to it. The first failure skips the
    // rest and lands in the same clean-up.
    if (!ZvDb || !AbreSql(*Dados->ImpTab, &ZvDb->Tmp, SqlTrabalho()) || !Empacotar(*grade, *Dados->ImpTab, porLinha, textos)) {
        grade->EnableControls();
        ui::CursorNormal();
        Abortar();
    }
    ImpressaoGenerica(chave);
}

// ------------------------------------------------------------------------ the preview button

void TTabelasAdmin::MontarPainelImprimir() {
    // Adds the buttons to a print panel that already exists. The panel, its layout, CbTipoListagem
    // and BtImprimir have to be created before this runs, as they are used without a test.
    auto *linha = new QHBoxLayout;
    // The panel is the parent of each button and so deletes it; the row layout merely places it.
    // The object name lets the button be found by name.
    auto botao = [&](const char *nome, const QString &texto, const QString &dica) {
        auto *b = new QPushButton(texto, PnImprimir);
        b->setObjectName(QString::fromUtf8(nome));
        b->setToolTip(dica);
        linha->addWidget(b);
        return b;
    };
    BtPreview = botao("BtPreview", QStringLiteral("Preview"), QStringLiteral("Impressão em Tela"));
    BtDefinirImpressora = botao("BtDefinirImpressora", QStringLiteral("Impressora"), QStringLiteral("Escolher Impressora"));
    BtEscImprimir = botao("BtEscImprimir", QStringLiteral("Esc"), QStringLiteral("Fechar"));
    // The cast is not checked at run time: the panel's layout has to remain a QBoxLayout, because
    // addLayout with a single argument belongs to that family.
    static_cast<QBoxLayout *>(PnImprimir->layout())->addLayout(linha);
    CbTipoListagem->setMinimumWidth(260);
    BtImprimir->setToolTip(QStringLiteral("Preview de Impressão ( Alt + P )"));
    // Listings let window events run while they fill their work tables.
    connect(BtImprimir, &QPushButton::clicked, this,
            ui::EmTrabalho(this, [this] { SemAborto([this] { ImprimirClick(); }); }));
    // Preview runs the second stage directly, without passing through ImprimirClick again, so it
    // works on the grid suspension and the work table as they were left when the panel opened.
    // SemAborto is where an Abortar from inside the listing ends.
    connect(BtPreview, &QPushButton::clicked, this,
            ui::EmTrabalho(this, [this] { SemAborto([this] { SigaImprimirClick(); }); }));
    connect(BtDefinirImpressora, &QPushButton::clicked, this, [this] { BtDefinirImpressoraClick(); });
    connect(BtEscImprimir, &QPushButton::clicked, this, [this] { SaidaFiltrarClick(); });
}

// First stage of printing. It empties the work table and suspends the grid, then takes one of two
// ways: a table with kinds of listing gets the panel and waits for Preview, while one without
// kinds is printed at once, chosen by dataset or by table name.
void TTabelasAdmin::ImprimirClick() {
    // A second click while the panel is open leaves it by its one exit; suspending the grid
    // again would leave it suspended after that exit.
    if (PnImprimir->isVisible()) return SaidaFiltrarClick();
    // The filter and clone panels leave by the same exit as the print panel, so whatever they had
    // changed is undone before this one suspends the grid.
    if (PnFiltrar->isVisible() || PnClonar->isVisible()) SaidaFiltrarClick();
    ui::CursorEspera();
    // The dataset is closed before its table is emptied, so that it does not keep showing rows of
    // the previous listing.
    Dados->ImpTab->Close();
    LimpaTabelaTemp(TabelaTempImpTab, QStringLiteral("Tmp"));
    sql::Dataset *grade = DatasetGrade();
    if (!grade || !grade->Active()) {
        ui::CursorNormal();
        return;
    }
    // The listings walk the grid's own dataset from end to end; without this the grid would follow
    // each step. From here on, each way out has to resume the controls, or leave that to the
    // panel's exit.
    grade->DisableControls();
    ControleRetornoRelatorio = Grid1;
    // With kinds to choose from, this click ends here: Abortar leaves the handler with the grid
    // still suspended, and SigaImprimirClick or SaidaFiltrarClick takes over from the panel.
    if (CbTipoListagem->count() > 0) {
        ControleRetornoRelatorio = CbTipoListagem;
        MostrarFlutuante(PnImprimir, CbTipoListagem);
        // Makes sure a kind is selected, since SigaImprimirClick reads an index below zero as an
        // empty kind and most kinds are compared by their text.
        if (CbTipoListagem->currentIndex() < 0) CbTipoListagem->setCurrentIndex(0);
        ui::CursorNormal();
        Abortar();
    }
    // Datasets with an object of their own are told apart by object name or by pointer. TabGen
    // serves many tables in turn, so for it the table name has to be read out of its current SQL.
    if (grade != Dados->TabGen) {
        const QString nome = grade->objectName();
        ImprimirDataset(*this, Nomeados, nome);
        if (grade == Dados->PetDoseVacina) ImprimirDosesVacina();
        if (grade == Dados->Kit) ImprimirKit();
    } else {
        const QString tabela = TabelaDoSql(grade->Sql());
        int porLinha = 0;
        QString chave;
        if (EmpacotamentoTabela(tabela, porLinha, chave))
            EmpacotarGrade(chave, porLinha, [tabela](const sql::Dataset &ds) { return TextosEmpacotados(tabela, ds); });
        for (const auto &d : Diretas)
            if (tabela == QLatin1String(d.tabela)) ImpressaoGenerica(QString::fromUtf8(d.chave));
        // These two share the code of the Preview button. The list of kinds is empty at this
        // point, so the kind arrives empty and kitprima ends in the plain "KitPrima" listing of
        // ImprimirReceitas.
        if (tabela == QLatin1String("kitprima") || tabela == QLatin1String("codorigfornec")) SigaImprimirClick();
    }
    // No listing for this table.
    grade->EnableControls();
    ui::CursorNormal();
}

// Copies the doses to the general work table, adding each owner's telephone, and prints from
// there. The table's columns are borrowed: codigo holds the animal's name, placa the dose and
// vendedor the telephone, so a change here must be matched in the listing that reads them.
void TTabelasAdmin::ImprimirDosesVacina() {
    sql::Dataset *doses = Dados->PetDoseVacina;
    LimpaTabelaTemp(TabelaTempGeral, QStringLiteral("Tmp"));
    sql::Dataset *geral = Dados->Geral;
    // The order by date and product belongs to the query, so the copying loop need not sort the
    // doses.
    if (!ZvDb || !AbreSql(*geral, &ZvDb->Tmp, QStringLiteral("select * from ") + TabelaTempGeral +
                                                   QStringLiteral(" order by data,produto"))) {
        doses->EnableControls();
        Abortar();
    }
    try {
        for (doses->First(); !doses->Eof(); doses->Next()) {
            // Declared inside the loop so that each dose starts with empty results and an owner
            // who is not found cannot inherit the previous owner's telephone.
            std::array<QString, 16> fone;
            BuscaExata(fone, QStringLiteral("cliente"), Rede(), {QStringLiteral("id_cliente")},
                       {Texto(*doses, "id_cliente")}, QStringLiteral("foneresidencial"));
            geral->Append();
            // The date is passed on as a value, not as text, which avoids depending on a date
            // format.
            geral->FieldByName(QStringLiteral("data"))->SetValue(doses->FieldByName(QStringLiteral("dataprevista"))->Value());
            geral->FieldByName(QStringLiteral("cliente"))->SetAsString(Texto(*doses, "nomeproprietario"));
            geral->FieldByName(QStringLiteral("codigo"))->SetAsString(Texto(*doses, "nomeanimal"));
            // Vaccine and type share one column: V10 with type Anual becomes "V10-Anual". The
            // hyphen is written even when the type is empty.
            geral->FieldByName(QStringLiteral("produto"))->SetAsString(Texto(*doses, "vacina") + QLatin1Char('-') +
                                                                      Texto(*doses, "Tipo"));
            geral->FieldByName(QStringLiteral("placa"))->SetAsString(Texto(*doses, "dose"));
            geral->FieldByName(QStringLiteral("vendedor"))->SetAsString(fone[1]);
            geral->Post();
        }
    } catch (const EAbort &) {
        // Cancel is called just when the record is still being inserted; an abort raised by the
        // telephone search, for instance, finds no insertion to undo on the first pass.
        if (geral->State() == sql::DatasetState::Insert) geral->Cancel();
        doses->EnableControls();
        // The abort is passed on after the clean-up, so that the print is not attempted with a
        // partly filled table.
        throw;
    }
    // The loop left the doses past their last record; the grid should find them at the first one
    // again.
    doses->First();
    ImpressaoGenerica(QStringLiteral("PetDoseVacina"));
}

// Price of one kit item. A value of its own above zero wins; otherwise the price type picks a
// column of the stock record, and a type outside 1 to 4 returns the price passed in. With value 0
// and type "2" the index is 1 and the price comes from precopromocao; with value 12 the stock is
// not consulted.
double PrecoItemKit(const QString &valor, const QString &tipoPreco, const QString &empresa,
                    const QString &codigoProduto, double anterior) {
    const double proprio = ConverterTextoReal(valor);
    if (proprio > 0) return proprio;
    static const char *const colunas[] = {"precovenda", "precopromocao", "precorevenda", "precopromocaorevenda"};
    // Only the first character of the type counts. An empty type becomes the null character, which
    // sorts before '1' and so falls under the test below.
    const QChar tipo = tipoPreco.isEmpty() ? QChar() : tipoPreco.at(0);
    if (tipo < QLatin1Char('1') || tipo > QLatin1Char('4')) return anterior;
    std::array<QString, 16> achados;
    BuscaExata(achados, QStringLiteral("estoque"), Rede(), {QStringLiteral("empresa"), QStringLiteral("codigo")},
               {empresa, codigoProduto}, QString::fromLatin1(colunas[tipo.digitValue() - 1]));
    return ConverterTextoReal(achados[1]);
}

// Prepares one work-table row per kit item, with the product's description and its price already
// worked out, and prints the kit listing.
void TTabelasAdmin::ImprimirKit() {
    sql::Dataset *kit = Dados->Kit;
    const sql::Field *codigo = kit->FindField(QStringLiteral("codigoproduto"));
    // The column's label decides: when it is the procedure label, the copying is skipped and the
    // listing is printed without rows from here. A kit dataset lacking the column is copied like
    // an ordinary one.
    if (!codigo || codigo->DisplayLabel() != QStringLiteral("Código do Procedimento [ F3 ]")) {
        // Kept outside the loop because PrecoItemKit hands back the previous item's price when an
        // item has neither a value nor a valid type; for the first item that fallback is 0.
        double preco = 0;
        for (kit->First(); !kit->Eof(); kit->Next()) {
            const QString empresa = Texto(*kit, "empresa"), produto = Texto(*kit, "CodigoProduto");
            preco = PrecoItemKit(Texto(*kit, "valor"), Texto(*kit, "tipopreco"), empresa, produto, preco);
            // The six values follow the order of the column list in the insert below; moving one
            // means moving the other. Code and quantity types differ, yet each goes in as a quoted
            // literal.
            const QStringList valores = {Texto(*kit, "kitcodigo"),
                                         produto,
                                         DescricaoProduto(empresa, produto),
                                         ConverterRealSql(ConverterTextoReal(Texto(*kit, "KitQtde"))),
                                         Texto(*kit, "Descricao"),
                                         ConverterRealSql(preco)};
            QStringList literais;
            for (const QString &v : valores) literais << ColocarAspas(v);
            if (!ExecutaSqlTmp(QStringLiteral("insert into ") + TabelaTempImpTab +
                               QStringLiteral(" (custosecundario1,custosecundario2,varstring1,Vardouble1,varstring2,Vardouble2)"
                                              " VALUES (") +
                               literais.join(QLatin1Char(',')) + QLatin1Char(')'))) {
                // The grid has to be resumed before the message, because Abortar skips the end of
                // ImprimirClick where it would otherwise happen.
                kit->EnableControls();
                Erro(QStringLiteral("não foi possível preparar a listagem do kit !!!"));
                Abortar();
            }
        }
        kit->First();
    }
    ImpressaoGenerica(QStringLiteral("kit"));
}

// ------------------------------------------------------------------------ the print panel

void TTabelasAdmin::SigaImprimirClick() {
    // Second stage of printing, reached from the panel or straight from ImprimirClick. The kind is
    // empty when the list has no entries or no selection. The order of the tests below matters:
    // the letterhead comes first whatever the table, and the next four cases return without
    // reaching the rest.
    const QString tipo = CbTipoListagem->count() > 0 && CbTipoListagem->currentIndex() >= 0 ? CbTipoListagem->currentText()
                                                                                           : QString();
    sql::Dataset *grade = DatasetGrade();
    const bool generica = grade && grade == Dados->TabGen;
    // Stays empty for datasets other than TabGen, so the comparisons with a table name below
    // cannot match them.
    const QString tabela = generica ? TabelaDoSql(grade->Sql()) : QString();
    if (tipo == QLatin1String("Papel Timbrado (1 folha)")) {
        ImprimirPapelTimbrado();
        return;
    }
    if (tabela == QLatin1String("modulos")) {
        // The modules listing is made for one technology, so without that filter the user is sent
        // back: the panel closes by its usual exit, which comes before the focus goes to the grid.
        if (FiltroTecnologia.isEmpty()) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(" antes de imprimir defina no filtro qual a ") +
                                QStringLiteral("tecnologia !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
            SaidaFiltrarClick();
            FocarCampo(Grid1, QStringLiteral("S"));
            Abortar();
        }
        // Here the kind's text is itself the listing key, so rewording it in the list would also
        // change which listing is asked for.
        if (tipo == QStringLiteral("Download versão") || tipo == QStringLiteral("Tabela de Preços")) ImpressaoGenerica(tipo);
        return;
    }
    if (tabela == QLatin1String("estoquepreco")) {
        ImprimirTabelaPreco(tipo);
        return;
    }
    // Centres are recognised by their own dataset, while the chart of accounts is shown through
    // TabGen and recognised by its table name.
    if (grade && grade == Dados->ccustop) {
        ImprimirCentros(tipo);
        return;
    }
    if (tabela == QLatin1String("ccustos")) {
        ImprimirPlanoContas(tipo);
        return;
    }
    if (grade && !generica) {
        const QString nome = grade->objectName();
        // The detailed kind exists for the documents register alone; the synthetic kind is looked
        // up in the Sinteticas table, where a new register would be added.
        if (nome == QLatin1String("SindicatoDocumento") && tipo == QStringLiteral("Listagem Analítica"))
            ImpressaoGenerica(QStringLiteral("SindicatoDocumentoAnalitico"));
        if (tipo == QStringLiteral("Listagem Sintética")) ImprimirDataset(*this, Sinteticas, nome);
    }
    if (tabela == QLatin1String("codorigfornec")) ImpressaoGenerica(QStringLiteral("codorigfornec"));
    if (tabela == QLatin1String("kitprima")) ImprimirReceitas(tipo);
}

void TTabelasAdmin::BtDefinirImpressoraClick() {
    // The choice window comes in front of the editor, which goes back on top afterwards.
    // The editor stays shown meanwhile: hiding it would end its own modal wait.
    QPointer<TTabelasAdmin> editor = TabelasAdmin ? TabelasAdmin : this;
    ui::DefinirPorCima(editor, false);
    MostrarEscolhaImpressora();
    // The editor may be destroyed while the choice window is open; the QPointer is then null and
    // the call is skipped.
    if (editor) ui::DefinirPorCima(editor, true);
}

// Prints the text being edited on the letterhead. It goes over as plain text, so character
// formatting in the editor does not reach the paper.
void TTabelasAdmin::ImprimirPapelTimbrado() {
    ui::CursorNormal();
    auto *papel = new TPapelTimbrado(this);
    papel->DefinirTexto(DbWord1->toPlainText());
    // An abort during printing is held inside this call, so the grid below is resumed even when
    // the print is given up.
    SemAborto([papel] {
        ImprimirRelatorioFortes(papel, &papel->PrPapelTimbrado(), QStringLiteral("N"), false, QString(), 1,
                                QStringLiteral("N"), QString());
    });
    // Tested first because this print may be reached with the controls active, and a resume
    // without a matching suspension would be out of step.
    if (sql::Dataset *ds = DatasetGrade(); ds && ds->ControlsDisabled()) ds->EnableControls();
}

// ------------------------------------------------------------------------ price tables

void TTabelasAdmin::ImprimirTabelaPreco(const QString &tipo) {
    // Model 1 hands two queries to a Fast report layout; model 2 copies the items to the work
    // table and builds its columns in code. Another kind prints nothing.
    sql::Dataset *tab = Dados->TabGen;
    if (tipo == QStringLiteral("Tabela de Preço modelo 1")) {
        // DbFrp is used between this call and the matching one with "0" at the end of the branch,
        // which runs both after a print and after the message about missing data.
        GerenciarDbFrp(QStringLiteral("1"));
        const QString codigo = Texto(*tab, "tabelacodigo"), empresa = Texto(*tab, "empresa");
        // The inner join to the stock supplies the product's description and leaves out rows
        // without a product in the same company. Null prices come out as 0.
        AbreSql(*DbFrp->Zq01, Rede(),
                QStringLiteral("SELECT estoquepreco.recno, estoquepreco.empresa, estoquepreco.codigo, (estoque.descricao) "
                               "estoquedescricao, coalesce(preco,0) preco,coalesce(menorpreco,0) menorpreco from estoquepreco "
                               "inner join estoque on estoque.codigo=estoquepreco.codigo and "
                               "estoque.empresa=estoquepreco.empresa where tabelacodigo=") +
                    ColocarAspas(codigo) + QStringLiteral(" and estoquepreco.empresa=") + ColocarAspas(empresa));
        // A second query fetches the table's own description, which is kept on a row of its own
        // and not repeated on the items.
        AbreSql(*DbFrp->Zq02, Rede(),
                QStringLiteral("select tabelacodigo, descricao from estoquepreco where descricao is not null and tabelacodigo=") +
                    ColocarAspas(codigo));
        ui::CursorNormal();
        // A query that failed to open and one that found nothing are answered alike, before the
        // layout is loaded.
        if (!DbFrp->Zq01->Active() || DbFrp->Zq01->IsEmpty()) {
            QString resposta;
            MostrarMensagem(ApelidoUsuario + QStringLiteral(" não existem dados para serem impressos !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), 0, Cor::Vermelho, 2, 0, nullptr, false, nullptr,
                            nullptr, 0, QStringLiteral("SIM"), resposta);
        } else {
            // The window is minimised while the report is up and maximised afterwards, but just
            // when it was visible to begin with, so a hidden editor is not brought up.
            const bool visivel = isVisible();
            if (visivel) showMinimized();
            CarregarRelatorioFast(QStringLiteral("listagemestoquepreco.fr3"), NomeEmpresaCompleto, TituloListagem,
                                  DescricaoFiltro, Grid1, QString());
            if (visivel) showMaximized();
        }
        GerenciarDbFrp(QStringLiteral("0"));
        return;
    }
    if (tipo != QStringLiteral("Tabela de Preço modelo 2") || !ZvDb) return;
    // The items of the current price table, one work-table row each.
    auto itens = std::make_shared<sql::Dataset>();
    // A dataset separate from Dados->ImpTab, because the report goes on reading it after this
    // method returns and another listing may close ImpTab in the meantime.
    auto trabalho = std::make_shared<sql::Dataset>();
    trabalho->setObjectName(QStringLiteral("ImpTabPreco"));
    // The SQL of AuxGen is run again in a private dataset, so the walk below does not move AuxGen.
    // It has to hold the query of the current price table when this is called.
    if (!AbreSql(*itens, Rede(), Dados->AuxGen->Sql()) || !AbreSql(*trabalho, &ZvDb->Tmp, SqlTrabalho())) Abortar();
    // The item rows carry no description: the table's is on its own row, the product's in stock.
    const QString descricaoTabela = Texto(*tab, "descricao");
    QHash<QString, QString> produtos;
    // Looks up a product once and remembers it. The line break between code and company keeps
    // pairs apart that would join to the same text, such as 1 with 23 and 12 with 3. A product
    // that is not found is remembered as empty and not searched again.
    const auto produto = [&produtos](const QString &codigo, const QString &empresa) {
        const QString chave = codigo + QLatin1Char('\n') + empresa;
        if (const auto it = produtos.constFind(chave); it != produtos.cend()) return *it;
        QSqlQuery q;
        QString descricao;
        if (AbreSql(q, Rede(), QStringLiteral("select descricao from estoque where codigo=") + ColocarAspas(codigo) +
                                   QStringLiteral(" and empresa=") + ColocarAspas(empresa) + QStringLiteral(" limit 1")) &&
            q.next())
            descricao = q.value(0).toString();
        produtos.insert(chave, descricao);
        return descricao;
    };
    try {
        // The table's code and description are repeated on each row, since the report is a flat
        // list with five columns and no heading group.
        for (itens->First(); !itens->Eof(); itens->Next()) {
            trabalho->Append();
            trabalho->FieldByName(QStringLiteral("CustoSecundario1"))->SetAsString(Texto(*itens, "tabelacodigo"));
            trabalho->FieldByName(QStringLiteral("CustoSecundario2"))->SetAsString(descricaoTabela);
            trabalho->FieldByName(QStringLiteral("CustoSecundario3"))->SetAsString(Texto(*itens, "codigo"));
            trabalho->FieldByName(QStringLiteral("CustoSecundario4"))
                ->SetAsString(produto(Texto(*itens, "codigo"), Texto(*itens, "empresa")));
            trabalho->FieldByName(QStringLiteral("VarDouble1"))->SetAsFloat(Numero(*itens, "preco"));
            trabalho->Post();
        }
    } catch (const EAbort &) {
        // An insertion left half done is dropped before the abort goes on; the datasets and the
        // cache free themselves as the method is left.
        if (trabalho->State() == sql::DatasetState::Insert) trabalho->Cancel();
        throw;
    }
    auto *rel = new TGenerico01(this);
    rel->DefinirTitulos(TituloListagem, NomeEmpresaCompleto, DescricaoFiltro);
    if (Variaveis && !Variaveis->LogoEmpresa.isNull()) rel->Elemento(QStringLiteral("Imagem"))->imagem = Variaveis->LogoEmpresa;
    rel->Relatorio().fontePadrao.tamanho = 8;
    // The source holds a bare pointer to the work dataset and the report a bare pointer to the
    // source, so neither keeps the other alive. The shared pointers captured by the destroyed
    // handler below do that.
    auto fonte = std::make_shared<FonteDataset>(trabalho.get());
    rel->DefinirFonte(fonte.get());
    // The order here is the printed order and fixes the column number used below. autoTamanho
    // turns off text cutting for the columns whose text may exceed their width.
    const struct {
        const char *titulo, *campo;
        int largura;
        bool autoTamanho;
    } colunas[] = {{"Código da Tabela", "CustoSecundario1", 100, false},
                   {"Descrição", "CustoSecundario2", 100, true},
                   {"código", "CustoSecundario3", 80, true},
                   {"Descrição do produto", "CustoSecundario4", 350, true},
                   {"Preço", "VarDouble1", 60, false}};
    // Each column starts 4 units after the previous one ends. The widths 100, 100, 80, 350 and 60
    // give the starts 0, 104, 208, 292 and 646.
    double x = 0;
    int n = 1;
    for (const auto &c : colunas) {
        // The money format is tied to column number 5, the price; inserting a column before it
        // would call for a new number here.
        rel->DefinirColuna(n, QString::fromUtf8(c.titulo), QString::fromUtf8(c.campo), x, c.largura,
                           n == 5 ? QStringLiteral("#,##0.00") : QString());
        // The report names its data cells by a two-digit number, so column 2 is found as "Db02".
        if (c.autoTamanho) rel->Elemento(QStringLiteral("Db%1").arg(n, 2, 10, QLatin1Char('0')))->cortarTexto = false;
        x += c.largura + 4;
        ++n;
    }
    // The queries live as long as the report.
    QObject::connect(rel, &QObject::destroyed, [itens, trabalho, fonte] {});
    ImprimirRelatorioFortes(rel, &rel->Relatorio(), QStringLiteral("S"), false, QString(), 1, QStringLiteral("N"), QString());
}

// ------------------------------------------------------------------------ cost centres and accounts

namespace {

// A centre's or an account's slot of the synthetic listings.
QStringList DescricaoETipo(const sql::Dataset &ds) { return {Texto(ds, "descricao") + QStringLiteral(" - ") + Texto(ds, "tipox")}; }

}  // namespace

// The plain kind packs four centres to a line, one slot each; the analytic kind lists each centre
// with its accounts. The texts have to equal the entries of the list of kinds, accents included,
// as other text does nothing.
void TTabelasAdmin::ImprimirCentros(const QString &tipo) {
    if (tipo == QLatin1String("Listagem Centro de Resultados"))
        EmpacotarGrade(QStringLiteral("CustoPrincipal"), 4, DescricaoETipo);
    else if (tipo == QStringLiteral("Listagem Centro de Resultados(Analítica)"))
        ImprimirAnalitica(true);
}

// The same pair of kinds for the chart of accounts; false asks ImprimirAnalitica for the account
// columns without those of a centre.
void TTabelasAdmin::ImprimirPlanoContas(const QString &tipo) {
    if (tipo == QLatin1String("Listagem Plano de Contas"))
        EmpacotarGrade(QStringLiteral("ccustos"), 4, DescricaoETipo);
    else if (tipo == QStringLiteral("Listagem Plano de Contas(Analítica)"))
        ImprimirAnalitica(false);
}

namespace {

// nome serves twice: as a column of the scratch table and as the name under which the value is
// read from the query or the grid. tipo is the SQL type used in the create statement.
struct ColunaAnalitica {
    const char *nome, *tipo;
};

// The analytic listing's scratch columns: the centre's own (for centres only), then the account's.
std::vector<ColunaAnalitica> ColunasAnaliticas(bool centros) {
    // The final p keeps the centre's empresa, codigo, tipox and ativo apart from the account's
    // columns of the same names. The aliases in the query of ImprimirAnalitica have to match these
    // names.
    static const ColunaAnalitica centro[] = {{"empresap", "varchar(15)"}, {"principal", "varchar(30)"},
                                             {"codigop", "varchar(20)"},  {"tipoxp", "char(1)"},
                                             {"ativop", "char(1)"}};
    // The index made by SqlTabelaAnalitica uses empresa and codigo from this group, which is
    // present for centres and for accounts alike.
    static const ColunaAnalitica conta[] = {{"empresa", "varchar(15)"}, {"descricao", "varchar(30)"}, {"tipox", "char(1)"},
                                            {"codigo", "varchar(20)"},  {"ativo", "char(1)"},         {"dt_alt", "date"},
                                            {"cod_nat_cc", "char(1)"},  {"ind_cta", "char(1)"},       {"nivel", "varchar(5)"},
                                            {"cod_cta", "varchar(60)"}, {"id_planoconta", "int(11)"}};
    std::vector<ColunaAnalitica> colunas;
    if (centros) colunas.assign(std::begin(centro), std::end(centro));
    colunas.insert(colunas.end(), std::begin(conta), std::end(conta));
    return colunas;
}

}  // namespace

// Each column is written with a trailing comma, which is valid because the recno key always
// follows. The number recno gives each row keeps rows with the same account distinct, as happens
// when an account belongs to two centres.
QString SqlTabelaAnalitica(const QString &nome, bool centros) {
    QString sql = QStringLiteral("create table ") + nome + QLatin1Char('(');
    for (const ColunaAnalitica &c : ColunasAnaliticas(centros))
        sql += QString::fromLatin1(c.nome) + QLatin1Char(' ') + QString::fromLatin1(c.tipo) + QLatin1Char(',');
    return sql + QStringLiteral("recno int(11) NOT NULL auto_increment,primary key (recno),") +
           QStringLiteral("INDEX NewIndex (empresa, codigo))");
}

// Fills a scratch table on the network database, prints it through a Fast report layout and drops
// it again. With centros true the rows are centre and account pairs; otherwise they are the
// accounts held by the grid.
void TTabelasAdmin::ImprimirAnalitica(bool centros) {
    // This one list gives the insert its columns and the loops their reading order, so names and
    // values stay in step.
    QStringList nomes;
    for (const ColunaAnalitica &c : ColunasAnaliticas(centros)) nomes << QString::fromLatin1(c.nome);
    ui::CursorEspera();
    sql::Dataset *grade = DatasetGrade();
    const QString tabela = GerarTabelaTemporaria();
    // Clean-up shared by the early returns and the normal end. The report's queries are dealt with
    // before the table they read is dropped, and "if exists" lets it run when the create failed.
    auto soltar = [&] {
        if (DbFrp) GerenciarDbFrp(QStringLiteral("0"));
        ExecutaSql(QStringLiteral("drop table if exists ") + tabela, Rede());
        ui::CursorNormal();
        if (grade && grade->ControlsDisabled()) grade->EnableControls();
    };
    // The generated name is joined into the SQL as text, so it is checked before the create
    // statement is built with it.
    if (!NomeSqlValido(tabela) || !ExecutaSql(SqlTabelaAnalitica(tabela, centros), Rede())) {
        soltar();
        Erro(QStringLiteral("não foi possível criar a tabela da listagem !!!"));
        return;
    }
    const QString insercao = QStringLiteral("INSERT INTO ") + tabela + QLatin1Char('(') + nomes.join(QStringLiteral(", ")) +
                             QStringLiteral(") ") + QStringLiteral(" VALUES (");
    // Turns a value into SQL text. dt_alt passes through day/month/year text, the form given to
    // FormatarDataSql, so 5 March 2017 goes in as "05/03/2017"; an invalid date goes in as empty
    // text. For the other columns a null becomes an empty quoted string.
    auto literal = [](const QString &coluna, const QVariant &v) {
        if (coluna == QLatin1String("dt_alt")) {
            const QDate d = v.toDate();
            return FormatarDataSql(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        }
        return ColocarAspas(v.isNull() ? QString() : v.toString());
    };
    bool gravou = true;
    if (centros) {
        // One query per centre of the grid. The inner joins yield a row for each account linked to
        // the centre, so a centre without accounts does not appear, and an account linked to two
        // centres appears under both.
        for (grade->First(); gravou && !grade->Eof(); grade->Next()) {
            QSqlQuery q(ZvDb->Rede.BancoSql());
            const QString sql =
                QStringLiteral("select (ccustop.empresa) empresap, prisec.principal, (ccustop.codigo) codigop, (ccustop.tipox) "
                               "tipoxp, (ccustop.ativo) ativop, (ccustos.empresa) empresa, ccustos.descricao, ccustos.tipox, "
                               "ccustos.codigo, ccustos.dt_alt,ccustos.ativo, ccustos.cod_nat_cc, ccustos.ind_cta, "
                               "ccustos.nivel, ccustos.cod_cta, ccustos.id_planoconta from prisec inner join ccustos on "
                               "ccustos.id_planoconta=prisec.id_planoconta inner join ccustop on "
                               "ccustop.id_centroresultado=prisec.id_centroresultado where prisec.id_centroresultado=") +
                ColocarAspas(Texto(*grade, "id_centroresultado"));
            if (!AbreSql(q, Rede(), sql)) {
                gravou = false;
                break;
            }
            while (gravou && q.next()) {
                QStringList valores;
                // Values are fetched by name, not position, which is why the order of the select
                // list need not follow the scratch columns but its aliases must.
                for (const QString &c : nomes) valores << literal(c, q.value(c));
                gravou = ExecutaSql(insercao + valores.join(QLatin1Char(',')) + QLatin1Char(')'), Rede());
            }
        }
    } else {
        // The accounts come from the grid's dataset itself, so the listing covers the rows it
        // currently holds. A column the grid does not have is written as empty.
        for (grade->First(); gravou && !grade->Eof(); grade->Next()) {
            QStringList valores;
            for (const QString &c : nomes) {
                const sql::Field *f = grade->FindField(c);
                valores << literal(c, f ? f->Value() : QVariant());
            }
            // A failed insert clears the flag, which ends the loop and leads to the error below
            // instead of the report.
            gravou = ExecutaSql(insercao + valores.join(QLatin1Char(',')) + QLatin1Char(')'), Rede());
        }
        QCoreApplication::processEvents();
    }
    if (!gravou) {
        // A listing missing rows would pass for the whole plan.
        soltar();
        Erro(QStringLiteral("não foi possível preparar a listagem analítica !!!"));
        return;
    }
    // The report's queries are opened after the filling is complete, so they see the finished
    // table.
    GerenciarDbFrp(QStringLiteral("1"));
    AbreSql(*DbFrp->Zq01, Rede(), QStringLiteral("select * from ") + tabela + QStringLiteral(" order by codigo"));
    if (!DbFrp->Zq01->Active() || DbFrp->Zq01->IsEmpty()) {
        // The clean-up comes before the message, so the scratch table does not stay on the server
        // while the message waits for an answer.
        soltar();
        MostrarMensagem(QStringLiteral("Não foi encontrado registro para os dados informados!!!)"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    // The chosen kind is printed in the place where the price table passes the filter's
    // description.
    const QString tipo = CbTipoListagem->currentText();
    CarregarRelatorioFast(centros ? QStringLiteral("centroresultadoanalitica-17012017.fr3")
                                  : QStringLiteral("planofinanceiroanalitica-17012017.fr3"),
                          NomeEmpresaCompleto, TituloListagem, tipo, Grid1, QString());
    soltar();
}

// ------------------------------------------------------------------------ kit recipes

void TTabelasAdmin::ImprimirReceitas(const QString &tipo) {
    sql::Dataset *grade = Dados->TabGen;
    if (!ZvDb) return;
    // The table is emptied here as well because Preview can be pressed again without ImprimirClick
    // running in between; the rows of the previous kind would otherwise be printed too. When the
    // delete fails, the table is cleared by the other routine.
    if (!ExecutaSqlTmp(QStringLiteral("delete from ") + TabelaTempImpTab)) LimpaTabelaTemp(TabelaTempImpTab, QStringLiteral("Tmp"));
    // Remembers the current record, since the walk moves the grid. Without a recno column the
    // value stays invalid and voltar leaves the position alone.
    const QVariant recno = grade->FindField(QStringLiteral("recno")) ? grade->FieldByName(QStringLiteral("recno"))->Value()
                                                                     : QVariant();
    sql::Dataset *trabalho = Dados->ImpTab;
    if (!AbreSql(*trabalho, &ZvDb->Tmp, SqlTrabalho())) Abortar();
    // The single recipe is the one under the cursor, so the grid is not sent to its first record
    // and the loop below stops after one pass.
    const bool unica = CbTipoListagem->count() > 0 && tipo == QStringLiteral("Receita única");
    if (!unica) {
        grade->DisableControls();
        grade->First();
    }
    // Used on the normal way out and on an abort, so the user finds the grid active and on the
    // same record either way.
    auto voltar = [&] {
        if (grade->ControlsDisabled()) grade->EnableControls();
        if (recno.isValid()) grade->Locate(QStringLiteral("recno"), recno);
    };
    try {
        while (!grade->Eof()) {
            QSqlQuery q(ZvDb->Rede.BancoSql());
            // The ingredients are read by product and company with bound values, so quotes in a
            // code need no handling.
            q.prepare(QStringLiteral("select * from kitprima where codigoproduto=? and empresa=?"));
            q.addBindValue(Texto(*grade, "CodigoProduto"));
            q.addBindValue(Texto(*grade, "Empresa"));
            if (!q.exec()) {
                Erro(QStringLiteral("não foi possível ler os itens do kit: ") + q.lastError().text());
                break;
            }
            while (q.next()) {
                const QString codigo = q.value(QStringLiteral("codigo")).toString();
                // A row without an ingredient code has nothing to list and is passed over.
                if (codigo.trimmed().isEmpty()) continue;
                const QString empresa = q.value(QStringLiteral("empresa")).toString();
                const QString produto = q.value(QStringLiteral("codigoproduto")).toString();
                // The ingredient is described from the company in EmpresaBaixa, while the finished
                // product is described from the recipe's own company; the two may differ.
                const QString baixa = q.value(QStringLiteral("EmpresaBaixa")).toString();
                trabalho->Append();
                trabalho->FieldByName(QStringLiteral("CustoSecundario1"))->SetAsString(empresa);
                trabalho->FieldByName(QStringLiteral("CustoSecundario2"))->SetAsString(produto);
                trabalho->FieldByName(QStringLiteral("varstring1"))->SetAsString(DescricaoProduto(empresa, produto));
                trabalho->FieldByName(QStringLiteral("CustoSecundario3"))->SetAsString(codigo);
                trabalho->FieldByName(QStringLiteral("CustoSecundario4"))->SetAsString(baixa);
                trabalho->FieldByName(QStringLiteral("varstring2"))->SetAsString(DescricaoProduto(baixa, codigo));
                trabalho->FieldByName(QStringLiteral("Vardouble1"))->SetAsFloat(q.value(QStringLiteral("Qtde")).toDouble());
                trabalho->FieldByName(QStringLiteral("Vardouble2"))->SetAsFloat(q.value(QStringLiteral("PrecoCusto")).toDouble());
                trabalho->FieldByName(QStringLiteral("Vardouble3"))
                    ->SetAsFloat(q.value(QStringLiteral("PerdaPercentual")).toDouble());
                trabalho->Post();
            }
            if (unica) break;
            grade->Next();
        }
    } catch (const EAbort &) {
        // Drops the unfinished row, puts the grid back and lets the abort continue, so the listing
        // is not printed from partial rows.
        if (trabalho->State() == sql::DatasetState::Insert) trabalho->Cancel();
        voltar();
        throw;
    }
    voltar();
    // The four layouts read the same work-table rows. A kind that matches none of the names,
    // including the empty one from ImprimirClick, gets the general "KitPrima" listing.
    if (tipo == QStringLiteral("Receita única")) ImpressaoGenerica(QStringLiteral("KitPrimaReceitaUnica"));
    else if (tipo == QStringLiteral("Receituário")) ImpressaoGenerica(QStringLiteral("KitPrimaReceituario"));
    else if (tipo == QLatin1String("Receita Listagem")) ImpressaoGenerica(QStringLiteral("KitPrimaReceitaListagem"));
    else ImpressaoGenerica(QStringLiteral("KitPrima"));
}

}  // namespace zv
