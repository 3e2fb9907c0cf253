/*
 * Builds a report in the constructor: the logos are read first, then one title band receives the
 * top picture, the text and the bottom picture at fixed places. The text starts empty and is
 * filled later through DefinirTexto, which finds its element by name. The form owns the report, so
 * references to it are valid only while the form lives.
 */
#include "tables/papeltimbrado.h"

#include "database/zvdb.h"
#include "platform/report/relatorio.h"

#include <QtSql/QSqlQuery>

namespace zv {

using relatorio::MmDePixels;

TPapelTimbrado::TPapelTimbrado(QWidget *parent)
    : ui::ZvForm(parent), m_relatorio(std::make_unique<relatorio::Relatorio>()) {
    setObjectName(QStringLiteral("PapelTimbrado"));
    // Closing deletes the form and the report it owns, so the form must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // ConfigMaroki: the two logos of the first configuration row; none leaves the text alone.
    if (ZvDb && ZvDb->Rede.Conectar()) {
        QSqlQuery q(ZvDb->Rede.BancoSql());
        if (q.exec(QStringLiteral("select sindicatologotop,sindicatologobot from configmaroki limit 0,1")) && q.next()) {
            // Empty or unreadable bytes leave the image null, which hides its element below.
            Topo.loadFromData(q.value(0).toByteArray());
            Rodape.loadFromData(q.value(1).toByteArray());
        }
    }
    relatorio::Relatorio &r = *m_relatorio;
    r.nome = QStringLiteral("PrPapelTimbrado");
    r.papel = relatorio::Papel{};  // A4 portrait
    r.margens = relatorio::Margens{5, 5, 5, 1};
    r.fontePadrao.familia = QStringLiteral("Arial");
    r.fontePadrao.tamanho = 10;  // 13 pixels
    relatorio::Banda &cabecalho = r.AdicionarBanda(relatorio::TipoBanda::Titulo, QStringLiteral("Cabecalho"), MmDePixels(1078));
    relatorio::Elemento &topo = cabecalho.Adicionar(relatorio::TipoElemento::Imagem, QStringLiteral("QrTopo"), 0, 0,
                                                   MmDePixels(718), MmDePixels(97));
    topo.imagem = Topo;
    topo.visivel = !Topo.isNull();
    // The text runs from pixel 102 to 975 (102 + 873), between the top logo's end at 97 and the
    // bottom logo's start at 981 (1078 - 97).
    relatorio::Elemento &texto = cabecalho.AdicionarMemo(QStringLiteral("RlTexto"), QString(), MmDePixels(4), MmDePixels(102),
                                                        MmDePixels(707), MmDePixels(873));
    texto.cortarTexto = false;
    relatorio::Elemento &rodape = cabecalho.Adicionar(relatorio::TipoElemento::Imagem, QStringLiteral("QrRodape"), 0,
                                                     MmDePixels(1078 - 97), MmDePixels(718), MmDePixels(97));
    rodape.imagem = Rodape;
    rodape.visivel = !Rodape.isNull();
    r.AdicionarBanda(relatorio::TipoBanda::RodapePagina, QStringLiteral("Rodape"), MmDePixels(15));
}

// Defined here because unique_ptr needs the complete Relatorio type to delete it.
TPapelTimbrado::~TPapelTimbrado() = default;

void TPapelTimbrado::DefinirTexto(const QString &texto) {
    if (relatorio::Elemento *e = m_relatorio->BuscarElemento(QStringLiteral("RlTexto"))) e->texto = texto;
}

}  // namespace zv
