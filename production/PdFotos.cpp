// The A4 photo documents: the shop-floor sheet of the current item with its photo, and the
// priced document of every item with the first item's photo. Pictures are read into memory
// from the stored column or from the item's picture file.
#include "core/direitos.h"
#include "base/funcoesdata.h"
#include "database/consultadataset.h"
#include "core/tabelasmaquina.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "production/PdArq.h"
#include "production/PdInterno.h"
#include "production/PdLayoutA4.h"
#include "production/PdMov.h"

#include <QtGui/QImage>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

namespace zv {

using namespace producao;

namespace {

// The stored picture of an item of the table shown (empty when none).
QImage FotoGuardada(const QString &tabela, const QString &recno) {
    // A failed query, no matching row and bytes that are no readable picture all end the same way,
    // with a null image. Callers test only isNull to choose a fallback. The table name is joined
    // in as it stands, so it must be a real table with recno and fotoproduto.
    QSqlQuery q;
    QImage im;
    if (AbreSql(q, Rede(), "select fotoproduto from " + tabela + " where recno=" + Q(recno)) && q.next())
        im.loadFromData(q.value(0).toByteArray());
    return im;
}

// A blank path never reaches load, and a file that cannot be read leaves the image null, so the
// result can be handed on without a separate existence check.
QImage FotoArquivo(const QString &caminho) {
    QImage im;
    if (!caminho.trimmed().isEmpty()) im.load(caminho.trimmed());
    return im;
}

// "Zoom" ticked on the screen: the photo stretched to its frame.
bool Esticar(const QWidget *tela) {
    // A screen without that check box counts as not ticked.
    auto *ck = tela->findChild<QCheckBox *>(QStringLiteral("CkZoom"));
    return ck && ck->isChecked();
}

// The characteristics with any text, blanks included: caption and value shown.
void Caracteristicas(TNotaA4 *l, QLabel *const rotulos[], const std::function<QString(const QString &)> &valor) {
    // The counter gives both the label index and a two-digit suffix: i = 0 reads CARACTERISTICA01
    // with rotulos[0] and fills QrLb01 and QrDb01, and i = 11 ends at 12. The array must therefore
    // hold at least twelve labels.
    for (int i = 0; i < 12; ++i) {
        const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        const QString v = valor("CARACTERISTICA" + n);
        // A skipped characteristic leaves its two elements just as the layout defined them.
        if (v.isEmpty()) continue;
        l->DefinirTexto("QrLb" + n, rotulos[i]->text());
        l->DefinirTexto("QrDb" + n, v);
        l->Mostrar("QrLb" + n, true);
        l->Mostrar("QrDb" + n, true);
    }
}

}  // namespace

// Works on the current row of the open product and document data. The layout is created only after
// a destination is obtained, filled step by step, and handed over by EntregarLayoutA4 at the end,
// so anything to be printed must be set before that last call.
void TMovimentoProducao::ListagemComFoto() {
    TProducaoDb *db = ProducaoDb;
    QString destino;
    if (!ProximoDestino(destino)) return;
    TNotaA4 *l = NovoLayoutA4(int(TNotaA4::Modelo::Foto));
    l->DefinirTexto(QStringLiteral("Destino"), destino);
    l->AbrirCliente("select * from cliente where fantasia=" + Q(Texto(db->Producao, "CLIENTE")));
    const bool esticar = Esticar(this);
    // The stored picture, else the item's picture file in its place.
    const QImage guardada = FotoGuardada(TabelaProdutos, Texto(db->Produtos, "RECNO"));
    // The two frames exclude each other here: with no stored picture QrFotoTmp is shown and QrFoto
    // hidden. This branch is also taken when the picture file cannot be loaded, and the frame then
    // gets a null image.
    if (guardada.isNull()) {
        l->Foto(QStringLiteral("QrFotoTmp"), FotoArquivo(Texto(db->Produtos, "caminhofoto")), esticar);
        l->Mostrar(QStringLiteral("QrFotoTmp"), true);
        l->Mostrar(QStringLiteral("QrFoto"), false);
    } else {
        l->Foto(QStringLiteral("QrFoto"), guardada, esticar);
    }
    const bool comprimento = VerificarConfigRede(QStringLiteral("producaoprodutoscomprimento")),
               larguraAltura = VerificarConfigRede(QStringLiteral("producaoimpressaoalturalargura"));
    // The unit quantity is used only when the width and height setting is on and the length
    // setting is off. With both on, or with the first one off, the quantity comes from QTDE.
    const QString qtde = larguraAltura && !comprimento ? QStringLiteral("qtdeun") : QStringLiteral("QTDE");
    // The measures are filled in whatever the settings say; whether width, height and length are
    // made visible is decided further down.
    for (const auto &[nome, campo] :
         {std::pair{"QrItem", "ITEM"}, {"QrCodigo", "CODIGO"}, {"QrDescricao", "DESCRICAO"}, {"QrUnidade", "UNIDADE"},
          {"QrLargura", "largura"}, {"QrAltura", "altura"}, {"QrComprimento", "comprimento"}})
        l->DefinirTexto(QLatin1String(nome), Texto(db->Produtos, campo));
    l->DefinirTexto(QStringLiteral("QrQuantidade"), FormatarGeral(Numero(db->Produtos, qtde.toLatin1().constData())));
    l->DefinirTexto(QStringLiteral("QrEntregaItem"), FormatarData(Data(db->Produtos, "DATAENTREGA")));
    if (larguraAltura) {
        for (const char *n : {"LbLargura", "QrLargura", "LbAltura", "QrAltura"}) l->Mostrar(QLatin1String(n), true);
        // Length needs both settings, since this test sits inside the width and height one.
        if (comprimento)
            for (const char *n : {"LbComprimento", "QrComprimento"}) l->Mostrar(QLatin1String(n), true);
        for (const char *n : {"LbQtde", "QrQuantidade"}) l->E(QLatin1String(n))->largura = relatorio::MmDePixels(30);
    }
    CabecalhoDocumento(l);
    l->CabecalhoEmpresa(Texto(db->Producao, "EMPRESA"), false);
    // A product table without the column gives an empty text, which Caracteristicas skips, so not
    // every table needs all twelve columns.
    Caracteristicas(l, LbCaracteristica, [db](const QString &coluna) {
        const sql::Field *f = db->Produtos->FindField(coluna);
        return f ? f->AsString() : QString();
    });
    l->DefinirTexto(QStringLiteral("QrDetalhada"), Texto(db->Produtos, "DETALHADA"));
    // Raw material lines are tied to the product by its RECNO, not by its code, so two items with
    // the same code keep separate lists.
    l->Itens.Carregar("select * from " + TabelaMatPrima + " where id_produto=" + Q(Texto(db->Produtos, "RECNO")) +
                      db->CondicaoEmpresasMatPrima() + " order by " + OrdenacaoMatPrima);
    EntregarLayoutA4();
}

void TMovimentoProducao::ListagemComFotoEspecial() {
    TProducaoDb *db = ProducaoDb;
    QString destino;
    if (!ProximoDestino(destino)) return;
    TNotaA4 *l = NovoLayoutA4(int(TNotaA4::Modelo::FotoX));
    l->DefinirTexto(QStringLiteral("Destino"), destino);
    const QString cliente = Texto(db->Producao, "CLIENTE");
    // The second lookup, in clipot, runs only when the first one reports no client and
    // MostraProducao() is false.
    if (!l->AbrirCliente("select * from cliente where fantasia=" + Q(cliente)) && !MostraProducao())
        l->AbrirCliente("select * from clipot where fantasia=" + Q(cliente));
    l->Itens.Carregar(SqlItensDocumento());
    DetalhadaOuDescricao(l->Itens);
    double ipi = 0, soma = 0;
    QString primeiro, caminho;
    // One pass gathers the totals and the photo source. An item with TOTAL 200 and IPI 10 adds 200
    // to soma and 200 * 10 / 100 = 20 to ipi, so soma stays without the tax.
    for (bool ok = l->Itens.Primeiro(); ok; ok = l->Itens.Proximo()) {
        const double total = l->Itens.Atual(QStringLiteral("TOTAL")).toDouble();
        ipi += total * l->Itens.Atual(QStringLiteral("IPI")).toDouble() / 100;
        soma += total;
        // recno and caminhofoto are taken from the same row, so the stored picture and its
        // fallback file belong to one item.
        if (primeiro.isEmpty()) {
            primeiro = l->Itens.Atual(QStringLiteral("recno")).toString();
            caminho = l->Itens.Atual(QStringLiteral("caminhofoto")).toString();
        }
    }
    l->DefinirTexto(QStringLiteral("Soma"), FormatarNumero(soma, 2));
    l->DefinirTexto(QStringLiteral("Ipi"), FormatarNumero(ipi, 2));
    const bool esticar = Esticar(this);
    // A document without items skips the query, and the empty path then gives a null image as
    // well.
    QImage foto = primeiro.isEmpty() ? QImage() : FotoGuardada(TabelaProdutos, primeiro);
    if (foto.isNull()) foto = FotoArquivo(caminho);
    l->Foto(QStringLiteral("QrFotoTmp"), foto, esticar);
    l->CabecalhoEmpresa(Texto(db->Producao, "EMPRESA"), true);
    l->DefinirTexto(QStringLiteral("QrTitulo"), Texto(db->Producao, "TITULO"));
    l->DefinirTexto(QStringLiteral("DataVenda"), FormatarData(Data(db->Producao, "DATA")));
    l->DefinirTexto(QStringLiteral("Numero"), Texto(db->Producao, "NUMERO"));
    if (VerificarConfigRede(QStringLiteral("producaoimpressaoalturalargura")))
        l->E(QStringLiteral("QrQtde"))->campo = QStringLiteral("qtde");
    l->PreencherCliente();
    l->DefinirTexto(QStringLiteral("CpfCnpj"), CpfCnpjCliente(cliente, true));
    // The first item's characteristics.
    l->Itens.Primeiro();
    // The lambda reads whatever row the items stand on, so it depends on the return to the first
    // row just above; the totals loop has moved through the whole list.
    Caracteristicas(l, LbCaracteristica, [l](const QString &coluna) { return l->Itens.Atual(coluna).toString(); });
    // The document's own note is entered even when empty, so it always holds the first line of the
    // memo; the note of the print type is added only when it has text.
    QStringList memo{Texto(db->Producao, "OBSERVACAO")};
    if (!Texto(db->TipoImp, "OBSERVACAO").isEmpty()) memo << Texto(db->TipoImp, "OBSERVACAO");
    l->DefinirTexto(QStringLiteral("QrVendedor"), Texto(db->Producao, "VENDEDOR"));
    l->DefinirTexto(QStringLiteral("QrFoneVendedor"),
                    BuscaCamposSql(QStringLiteral("vendedor"), Rede(), QStringLiteral("nome"),
                                   Texto(db->Producao, "VENDEDOR"), QStringLiteral("fonecomercial")));
    l->DefinirTexto(QStringLiteral("QrEntrega"), FormatarData(Data(db->Producao, "PRAZOENTREGA")));
    l->DefinirTexto(QStringLiteral("DescontoTotal"), FormatarNumero(Numero(db->Producao, "DESCONTOTOTAL"), 2));
    l->DefinirTexto(QStringLiteral("TotalPagar"), FormatarNumero(Numero(db->Producao, "TOTAL"), 2));
    // Payment lines go into the same memo after the notes, one per record left by FiltrarRecPag,
    // which must run before the loop. The data set is put back on its first record afterwards.
    if (Texto(db->TipoImp, "FINANCEIRO") == QLatin1String("S")) {
        db->FiltrarRecPag();
        for (db->RecPag->First(); !db->RecPag->Eof(); db->RecPag->Next())
            memo << LinhaPagamentoFoto(Data(db->RecPag, "DATAVENCIMENTO"), Numero(db->RecPag, "VALORPREVISTO"),
                                       Data(db->RecPag, "DATAPAGAMENTO"), Numero(db->RecPag, "VALORREAL"),
                                       Texto(db->RecPag, "FORMAPAGAMENTO"), Texto(db->RecPag, "CLIENTECONTA"));
        db->RecPag->First();
    }
    l->DefinirTexto(QStringLiteral("QrMemo1"), memo.join(QStringLiteral("\r\n")));
    EntregarLayoutA4();
}

}  // namespace zv
