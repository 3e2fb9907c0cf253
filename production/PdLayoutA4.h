#pragma once
// The A4 documents of a production order: the order for the shop floor, the order with costs
// (also per producing company) and the customer's quote (also the service-note receipt). A
// layout lives for one document: the screen creates it, fills its texts and hands its report
// to the report output window, which closes it.
#include "platform/report/relatorio.h"
#include "platform/ui/zvform.h"

#include <QtCore/QVariantHash>

#include <functional>
#include <memory>

namespace zv {

// The customer of the document being printed (the e-mail of a preview proposes it).
extern QString ClienteImpressao;

// Rows read by a statement, held in memory; with `sql` set they are read again at every
// first row (a sub-detail reads the rows of the item on which its master stands).
class LinhasSql : public relatorio::FonteDados {
public:
    std::function<QString()> sql;
    QStringList colunas;
    QList<QVariantList> linhas;
    bool Carregar(const QString &comando);
    void Adicionar(const QVariantHash &linha);
    QVariant Atual(const QString &campo) const;
    bool Primeiro() override;
    bool Proximo() override;
    QVariant Valor(const QString &campo) const override { return Atual(campo); }
    QStringList Campos() const override { return {}; }

private:
    int m_atual = -1;
};

// A document handed out says what each item is: an item without a detailed text prints its
// description in that text's place.
void DetalhadaOuDescricao(LinhasSql &itens);

class TNotaA4 : public ui::ZvForm {
    // No signals of its own.
public:
    enum class Modelo { Producao, Lucro, Orcamento, Foto, FotoX };
    explicit TNotaA4(Modelo modelo, QWidget *parent = nullptr);
    ~TNotaA4() override;

    const Modelo modelo;
    relatorio::Relatorio &Relatorio() { return m_relatorio; }
    relatorio::Elemento *E(const QString &nome) const;
    QString Texto(const QString &nome) const;
    void DefinirTexto(const QString &nome, const QString &texto);
    void Mostrar(const QString &nome, bool visivel);

    // The items (Produtos, or ProdTmp of the costed order) and their raw materials.
    LinhasSql Itens, MatPrima;
    // The customer row of the query `Cliente`; false when it found none.
    bool AbrirCliente(const QString &comando);
    QVariantHash Cliente;
    // The customer block from `Cliente`.
    void PreencherCliente();
    double AreaAcumulada = 0;
    // The company's logo into "Imagem"; with its lines, the three header texts of the quote too.
    void CabecalhoEmpresa(const QString &empresa, bool linhas);
    // A picture into an image element: stretched to its frame, or at its own size clipped.
    void Foto(const QString &nome, const QImage &imagem, bool esticar);  // the measured raw materials of the item printed

private:
    void MontarCabecalho();
    void MontarProducao();
    void MontarLucro();
    void MontarOrcamento();
    void MontarFoto();
    void MontarFotoX();
    // The twelve characteristic pairs QrLb01/QrDb01.. (hidden), two columns of six or two rows.
    void Caracteristicas(relatorio::Banda &b, double y, bool emLinhas);
    relatorio::Relatorio m_relatorio;
};

// "T=" and the area of a measured line, in the shortest decimal form; empty when it is zero.
QString TextoArea(double altura, double largura, double qtde);
// One payment line of the special photo document ("  Pago:" ... / "a Pagar em:" ...).
QString LinhaPagamentoFoto(const QDate &vencimento, double previsto, const QDate &pagamento, double real,
                           const QString &forma, const QString &conta);
// One payment line of the documents ("Pag Efetivado :" ... / "Pag a Vencer  :" ...).
QString LinhaPagamento(const QString &documento, const QDate &vencimento, double previsto, const QDate &pagamento,
                       double real, const QString &forma, const QString &numeroDocumento);
// The delivery date printed on a copy: the deadline less the destination's days, unless that
// has passed (then the deadline itself).
QDate EntregaDaCopia(const QDate &prazo, int dias, const QDate &hoje);

}  // namespace zv
