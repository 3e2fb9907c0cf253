// Entry points of the child lists of one fiscal or transport document (loading places,
// vehicles, drivers, tolls, transport units, seals, states, referenced keys, authorised
// downloaders) and of the vehicles register. A document screen opens each list for its own
// id and kind; the editor keeps them so that new rows are stamped with them.
#include "base/funcoestexto.h"
#include "platform/sql/dataset.h"
#include "platform/ui/tela.h"
#include "tables/ferramentas_admin.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace zv {

namespace {

// Shared by the nine child lists of this file: it sets the buttons, stores the parent on the
// editor, loads the rows and hands them to DefineTabela. The sql must arrive without an order by,
// since one is appended here. CargaDescarga and DestinoReferencia are not touched, so a list that
// needs one sets it before calling.
void Lista(TTabelasAdmin &e, const QString &id, const QString &tipo, const QString &sql, const QString &titulo,
           const QString &chave) {
    // Runs before the button settings, so that whatever it does to them, the states set below are
    // the ones that stand.
    e.Geral();
    e.BtExcluir->setEnabled(true);
    e.BtIncluir->setEnabled(true);
    e.BtEditar->setEnabled(true);
    e.BtImprimir->setEnabled(false);
    e.IdReferencia = id;
    e.TipoReferencia = tipo;
    // The highest recno comes first.
    e.Dados->TabGen->SetSql(sql + QStringLiteral(" order by recno desc"));
    e.DefineTabela(e.Dados->TabGen, e.Fonte(e.Dados->TabGen), titulo, QStringLiteral("M"), QString(), chave, 0);
    // Replaces the whole window state, so a minimized or full-screen flag is dropped too.
    e.setWindowState(Qt::WindowMaximized);
}

// "select * from <tabela> where <coluna>='id' and tipo='kind'"
QString Filtro(const char *tabela, const char *coluna, const QString &id, const QString &tipo) {
    // Only id and tipo go through ColocarAspas; tabela and coluna are pasted in as they come, so
    // pass fixed names and never typed text. The where clause is left open at its end, which lets
    // a caller add another " and ..." before Lista adds the order.
    return QStringLiteral("select * from ") + QLatin1String(tabela) + QStringLiteral(" where ") + QLatin1String(coluna) +
           "=" + ColocarAspas(id) + QStringLiteral(" and tipo=") + ColocarAspas(tipo);
}

}  // namespace

void Editarlocalcargadescarga(TTabelasAdmin &e, const QString &id, const QString &tipo, const QString &cargaDescarga) {
    e.CargaDescarga = cargaDescarga;
    // Chooses only the title: "c" and "C" give carregamento, and anything else, an empty value
    // included, gives descarregamento. The query compares the value just as it was passed.
    const bool carga = cargaDescarga.toUpper() == QLatin1String("C");
    Lista(e, id, tipo,
          QStringLiteral("select * from localcargadescarga where id_Tabela=") + ColocarAspas(id) +
              QStringLiteral(" and cargadescarga=") + ColocarAspas(cargaDescarga) + QStringLiteral(" and tipo=") +
              ColocarAspas(tipo),
          QStringLiteral("Local ") + (carga ? QStringLiteral("carregamento") : QStringLiteral("descarregamento")) +
              QStringLiteral(" - ") + tipo,
          QStringLiteral("localcargadescarga"));
}

void EditarRelacaoReboque(TTabelasAdmin &e, const QString &id, const QString &tipo) {
    Lista(e, id, tipo, Filtro("relacaoreboque", "id_Tabela", id, tipo),
          QStringLiteral("Relação de veículo de tração / reboque - ") + tipo, QStringLiteral("relacaoreboque"));
}

void EditarCondutores(TTabelasAdmin &e, const QString &id, const QString &tipo) {
    Lista(e, id, tipo, Filtro("condutores", "id_Tabela", id, tipo), QStringLiteral("Relação de condutores - ") + tipo,
          QStringLiteral("condutores"));
}

void EditarValePedagio(TTabelasAdmin &e, const QString &id, const QString &tipo) {
    Lista(e, id, tipo, Filtro("valepedagio", "id_Tabela", id, tipo), QStringLiteral("Relação de vale pedagio - ") + tipo,
          QStringLiteral("valepedagio"));
}

// One parent can have separate lists per destino, so the value narrows the query and is also kept
// on the editor.
void EditarunidadeTransporteCarga(TTabelasAdmin &e, const QString &id, const QString &tipo, const QString &destino) {
    e.DestinoReferencia = destino;
    // For id 15, tipo X and destino Y the filter reads id_referencia='15' and tipo='X' and
    // destino='Y', followed by the order from Lista.
    Lista(e, id, tipo,
          Filtro("unidadetransportecarga", "id_referencia", id, tipo) + QStringLiteral(" and destino=") + ColocarAspas(destino),
          QStringLiteral("Unidade de transporte - ") + tipo, QStringLiteral("unidadetransportecarga"));
}

// The id is matched with id_undtransporte here, not with id_Tabela as in most of the lists, and
// the title shows destino instead of tipo.
void EditarLacres(TTabelasAdmin &e, const QString &id, const QString &tipo, const QString &destino) {
    e.DestinoReferencia = destino;
    Lista(e, id, tipo,
          Filtro("lacres", "id_undtransporte", id, tipo) + QStringLiteral(" and destinolacre=") + ColocarAspas(destino),
          QStringLiteral("Lacres - ") + destino, QStringLiteral("lacres"));
}

void EditarUfPercurso(TTabelasAdmin &e, const QString &id, const QString &tipo) {
    Lista(e, id, tipo, Filtro("ufpercurso", "id_Tabela", id, tipo), QStringLiteral("Local ufpercurso - ") + tipo,
          QStringLiteral("ufpercurso"));
}

void EditarReferenciada(TTabelasAdmin &e, const QString &id, const QString &tipo) {
    Lista(e, id, tipo, Filtro("notareferencia", "id_tabela", id, tipo),
          QStringLiteral("Chave de notas referênciadas - ") + tipo, QStringLiteral("notareferencia"));
}

void EditarCpfCnpjAutorizado(TTabelasAdmin &e, const QString &id, const QString &tipo) {
    Lista(e, id, tipo, Filtro("autorizadownload", "id_tabela", id, tipo),
          QStringLiteral("CNPJ e CPF autorizados - ") + tipo, QStringLiteral("autorizadownload"));
}

// The register has no parent document, so it repeats the button setup instead of calling Lista,
// which would overwrite IdReferencia and TipoReferencia.
void EditarVeiculoFiscal(TTabelasAdmin &e) {
    e.Geral();
    e.BtExcluir->setEnabled(true);
    e.BtIncluir->setEnabled(true);
    e.BtEditar->setEnabled(true);
    e.BtImprimir->setEnabled(false);
    const char *campos[] = {"cpfcnpj", "InscricaoEstadual", "capacidadekg", "capacidadem3", "tarakg",
                            "renavam", "inscricaoestadual", "rntrc", "ciot"};
    // The bound must follow the length of campos. The names are stored outside the editor, so they
    // outlast this call, and they are in place before MontaPaginaComplementar runs.
    for (int i = 0; i < 9; ++i) CamposComplementares[i] = QString::fromLatin1(campos[i]);
    e.Dados->TabGen->SetSql(QStringLiteral("select * from veiculofiscal order by recno desc"));
    e.DefineTabela(e.Dados->TabGen, e.Fonte(e.Dados->TabGen), QStringLiteral("Relação de veículos"), QString(), QString(),
                   QStringLiteral("veiculofiscal"), 0);
    // With no pages there is no index 0 to select.
    if (e.Pg->count() > 0) e.Pg->setCurrentIndex(0);
    e.AlinharPaginas(false, 40);
    e.MontaPaginaComplementar();
}

}  // namespace zv
