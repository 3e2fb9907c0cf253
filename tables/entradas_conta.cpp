// Entry point of the bank accounts: the grid of active accounts with their boleto settings
// on the complementary page.
#include "core/direitos.h"
#include "platform/sql/dataset.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace zv {

namespace {

// Prepares the admin table window for the active bank accounts and registers that set-up under the
// key "conta". The common preparation runs first, then rights switch the buttons, the filter sheet
// is revealed and the shared CamposComplementares map is filled. Only then does the dataset get
// its statement and go to the grid. The complementary page and the pickup come last, once the
// dataset is bound.
void EditarConta(TTabelasAdmin &e) {
    e.Geral();
    e.BtExcluir->setEnabled(VerificarDireito(QStringLiteral("CprExcluirConta"), false));
    e.BtIncluir->setEnabled(VerificarDireito(QStringLiteral("CprIncluirConta"), false));
    e.BtImprimir->setEnabled(VerificarDireito(QStringLiteral("CprImprimirConta"), false));
    e.BtEditar->setEnabled(VerificarDireito(QStringLiteral("CprAlterarConta"), false));
    e.BtFiltro->setEnabled(true);
    // findChild gives null when the window has no sheet of that name, and the filter tabs then
    // stay as they are.
    if (QWidget *folha = e.PgFiltro->findChild<QWidget *>(QStringLiteral("PgContaCorrente")))
        e.PgFiltro->setTabVisible(e.PgFiltro->indexOf(folha), true);
    const std::pair<int, const char *> campos[] = {
        {0, "nomecedente"},     {1, "tipoconta"},         {2, "codigocedente"},          {3, "digitocodigocedente"},
        {4, "especie"},         {5, "aceite"},            {6, "cip"},                    {11, "carteira"},
        {12, "carteiraprotesto"}, {13, "diasprotesto"},   {14, "jurosmora"},             {15, "multa"},
        {16, "carteiraprotestocodigo"}, {17, "convenio"}, {18, "cpfcnpj"},               {19, "operacaodeposito"},
        {20, "sacadoravalista"}, {21, "empresaavalista"}, {22, "convenioprotesto"},      {23, "nossonumero"},
        {24, "nossonumeroprotesto"}, {25, "numerolote"},  {26, "modalidadecobrancacedente"},
        {27, "modalidadecobrancaoutros"}, {30, "localpagamento"}, {31, "codinstrucao1"}, {32, "codinstrucao2"},
        {33, "diaslimiteretorno"}};
    // Only the listed keys are written: 11 becomes "carteira", while 7 to 10, 28 and 29 keep
    // whatever the map held.
    for (const auto &[k, nome] : campos) CamposComplementares[k] = QString::fromLatin1(nome);
    if (e.Pg->count() > 0) e.Pg->setCurrentIndex(0);
    e.Dados->TabGen->SetSql(QStringLiteral("select * from conta where ativa='S' order by clienteconta"));
    // The same call AbrirPrincipal makes, with the mode and the window state left empty.
    e.DefineTabela(e.Dados->TabGen, e.Fonte(e.Dados->TabGen), QStringLiteral("Conta Corrente"), QString(), QString(),
                   QStringLiteral("conta"), 0);
    e.MontaPaginaComplementar();
    e.MontaPickup();
    e.setWindowState(Qt::WindowMaximized);
}

}  // namespace

void RegistrarEntradasConta(QHash<QString, EntradaTabela> &entradas) {
    // The caller's mode is dropped here, so the accounts open with an empty mode whatever was
    // asked.
    entradas.insert(QStringLiteral("conta"), [](TTabelasAdmin &e, const QString &) { EditarConta(e); });
}

}  // namespace zv
