#pragma once
// The printed layouts of the customer account: the full booklet on plain paper, the booklet on
// a pre-printed form laid out from the station's settings, and the customer's purchase history.
#include "output/fontedataset.h"
#include "platform/report/relatorio.h"

#include <array>
#include <memory>

namespace zv {

namespace sql {
class Dataset;
}

// One detail band per receivable: the shop's stub on the left, the customer's slip on the right.
class TCarneImpressao {
public:
    // `recpag`: the receivables; `cliente`: the customer whose address is printed.
    TCarneImpressao(sql::Dataset *recpag, sql::Dataset *cliente);
    relatorio::Relatorio QuickRep;
    relatorio::Elemento *QrEmpresa1, *QrEmpresa2;

private:
    FonteDataset m_fonte;
};

// A page per row of the station's booklet table, two instalments (four coupons) on a page.
class TEstoqueMovimentoCarne {
public:
    TEstoqueMovimentoCarne();
    relatorio::Relatorio QuickRep;
    relatorio::Banda *QrCabecalho;
    // cli1, end1, emi1, ven1, doc1, tot1, val1, cli2 ... val4
    std::array<relatorio::Elemento *, 28> Campos{};
    relatorio::Elemento *Campo(const QString &nome) const { return QrCabecalho->BuscarElemento(nome); }
    sql::Dataset *ImpCarne;
    // Lays the page and the coupons out from the station's layout table (first row).
    void ConfigNota();
    // ConfigNota, then the preview.
    void VendaNotaPreview();

private:
    std::unique_ptr<sql::Dataset> m_impCarne;
    FonteDataset m_fonte;
};

// The customer's purchase history: documents, their items and their payments.
class TRelVidaCliente {
public:
    TRelVidaCliente(sql::Dataset *sangria, sql::Dataset *moviment, sql::Dataset *receTmp, sql::Dataset *fpagar);
    relatorio::Relatorio QuickRep;
    relatorio::Elemento *Titulo, *Empresa, *SubTitulo, *Imagem;
    relatorio::Elemento *QrVendas, *QrOrdemServico, *QrPedidos, *QrTratamento, *QrOrcamento, *QrDevolucao;

private:
    FonteDataset m_sangria, m_moviment, m_receTmp, m_fpagar;
};

}  // namespace zv
