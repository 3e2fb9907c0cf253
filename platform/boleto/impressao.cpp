// The printed slips: the payer's receipt and the bank's slip with its bar code, drawn as
// prepared pages so the preview window, the printer and the PDF export all take them.
#include "platform/boleto/boleto.h"
#include "platform/report/documento.h"
#include "platform/report/pintura.h"

#include <QtCore/QDir>
#include <QtCore/QLocale>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>

#include <algorithm>

namespace zv::boleto {

namespace {

using relatorio::Documento;
using relatorio::ItemPagina;
using relatorio::PaginaDocumento;

// Amounts are held in 1/10000. Integer arithmetic rounds them to cents, halves away from zero,
// before the double is made: 12350 becomes 12400 / 100 = 124 and prints as 1,24, while 12345 gives
// 123 and prints as 1,23.
QString Moeda(qint64 valor) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double((valor + (valor >= 0 ? 50 : -50)) / 100) / 100.0, 'f', 2);
}
QString Data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Turns drawing calls into items appended to one page, in millimetres, so nothing is painted here.
// It holds a reference to the page: make a new Pintor after adding a page instead of keeping an
// old one, since adding may move the pages.
struct Pintor {
    PaginaDocumento &pagina;
    void Texto(double x, double y, double l, double a, const QString &t, double tamanho = 8, bool negrito = false,
               relatorio::Alinhamento al = relatorio::Alinhamento::Esquerda) {
        ItemPagina i;
        i.tipo = ItemPagina::Tipo::Texto;
        i.caixa = QRectF(x, y, l, a);
        i.linhas = t.split('\n');
        // Line height in millimetres from a size in points: 8 pt gives 3.6 mm. A point is about
        // 0.35 mm, so the rest is the gap between lines.
        i.alturaLinha = tamanho * 0.45;
        i.fonte.tamanho = tamanho;
        i.fonte.negrito = negrito;
        i.alinhamento = al;
        pagina.itens.push_back(i);
    }
    void Linha(double x1, double y1, double x2, double y2, double espessura = 0.2) {
        ItemPagina i;
        i.tipo = ItemPagina::Tipo::Linha;
        // The box only carries the two end points. A horizontal or vertical line has zero height
        // or width, so QRectF::isEmpty() is true for it and must not be used to skip items.
        i.caixa = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        i.espessura = espessura;
        pagina.itens.push_back(i);
    }
    void Imagem(double x, double y, double l, double a, const QImage &img) {
        ItemPagina i;
        i.tipo = ItemPagina::Tipo::Imagem;
        i.caixa = QRectF(x, y, l, a);
        i.imagem = img;
        i.modoImagem = relatorio::ModoImagem::Esticar;
        pagina.itens.push_back(i);
    }
    // A labelled box of the slip: small caption on top, the value below.
    void Campo(double x, double y, double l, double a, const QString &rotulo, const QString &valor,
               relatorio::Alinhamento al = relatorio::Alinhamento::Esquerda, bool negrito = false) {
        // The caption and the value have fixed offsets from the top, so an 8 mm box leaves 5 mm
        // for the value. Only the bottom edge is ruled; vertical lines are up to the caller.
        Texto(x + 0.8, y + 0.3, l - 1.6, 2.6, rotulo, 5.5);
        Texto(x + 0.8, y + 2.8, l - 1.6, a - 3, valor, 8, negrito, al);
        Linha(x, y + a, x + l, y + a);
    }
};

// Header line of a slip part: logo, bank number with its digit and the typeable line.
void Cabecalho(Pintor &p, const ZvBoleto &b, double x, double y, double largura, const QString &direita) {
    const int banco = NumeroBanco(b.BancoTipoCobranca);
    // The three-digit form serves the logo's file name, the printed number and the check digit
    // alike.
    const QString numero = QString::number(banco).rightJustified(3, '0');
    const QImage logo(QDir(b.DirLogo).filePath(numero + ".bmp"));
    // A missing or unreadable logo file gives a null image, and the bank's name is printed in its
    // place.
    if (!logo.isNull()) p.Imagem(x, y, 40, 8, logo);
    else p.Texto(x, y + 2, 45, 6, NomeBanco(b.BancoTipoCobranca), 11, true);
    // For 748 the sum is 8 x 2 + 4 x 3 + 7 x 4 = 56, the remainder 1 and the digit 10, hence the X
    // below. A remainder of 0 gives 11, which prints as 0.
    const int digito = 11 - RestoModulo11(numero);
    // Sicredi writes a digit of 10 as X, the other banks as 0.
    const QString dv = digito == 10 && banco == 748 ? QStringLiteral("X") : QString::number(digito > 9 ? 0 : digito);
    p.Texto(x + 46, y + 2, 22, 6, numero + "-" + dv, 13, true,
            relatorio::Alinhamento::Centro);
    p.Texto(x + 70, y + 2.5, largura - 70, 6, direita, 10, true, relatorio::Alinhamento::Direita);
    p.Linha(x, y + 8.5, x + largura, y + 8.5, 0.5);
}

// The bank's slip (ficha de compensação): 95 mm tall from `y`.
void Ficha(Pintor &p, const ZvBoleto &b, const Titulo &t, double x, double y, double w, const QString &codigo) {
    const TCedente &c = b.Cedente;
    Cabecalho(p, b, x, y, w, MontarLinhaDigitavel(codigo));
    y += 9;
    // Kept because y moves down row by row, and the vertical rule of the right-hand column, drawn
    // last, has to start here.
    const double topo = y;
    const double d = w - 45;  // the right-hand column
    const QString local = t.LocalPagamento.isEmpty() ? QStringLiteral("Pagável em qualquer banco até o vencimento") : t.LocalPagamento;
    p.Campo(x, y, d, 8, "Local de pagamento", local);
    p.Campo(x + d, y, 45, 8, "Vencimento", Data(t.Vencimento), relatorio::Alinhamento::Direita, true);
    y += 8;
    p.Campo(x, y, d, 8, "Beneficiário", c.Nome + "  CNPJ/CPF " + c.CNPJCPF);
    p.Campo(x + d, y, 45, 8, "Agência/Código do Beneficiário", b.AgenciaCodigoCedente(), relatorio::Alinhamento::Direita);
    y += 8;
    // Five equal boxes share the left part: with w = 190, d is 145 and each box 29 mm wide. The
    // narrower booklet slip scales the same way, while the right-hand column stays at 45 mm.
    const double q = d / 5;
    p.Campo(x, y, q, 8, "Data do documento", Data(t.DataDocumento));
    p.Campo(x + q, y, q, 8, "Nº do documento", t.NumeroDocumento);
    p.Campo(x + 2 * q, y, q, 8, "Espécie doc.", t.EspecieDoc);
    p.Campo(x + 3 * q, y, q, 8, "Aceite", t.Aceite ? "S" : "N");
    p.Campo(x + 4 * q, y, q, 8, "Data processamento", Data(t.DataProcessamento.date()));
    p.Campo(x + d, y, 45, 8, "Nosso número", b.NossoNumeroImpresso(t), relatorio::Alinhamento::Direita);
    y += 8;
    p.Campo(x, y, q, 8, "Uso do banco", "");
    p.Campo(x + q, y, q, 8, "Carteira", t.Carteira);
    p.Campo(x + 2 * q, y, q, 8, "Espécie", t.EspecieMod);
    p.Campo(x + 3 * q, y, q, 8, "Quantidade", "");
    p.Campo(x + 4 * q, y, q, 8, "Valor", "");
    p.Campo(x + d, y, 45, 8, "(=) Valor do documento", Moeda(t.ValorDocumento), relatorio::Alinhamento::Direita, true);
    y += 8;
    // A copy, so the title's own messages come first and the charges follow without changing the
    // title. Interest, fine and protest each add a line only when set.
    QStringList instrucoes = t.Mensagem;
    if (t.ValorMoraJuros > 0)
        instrucoes << QStringLiteral("Após o vencimento cobrar juros de R$ %1 por dia de atraso.").arg(Moeda(t.ValorMoraJuros));
    if (t.PercentualMulta > 0)
        instrucoes << QStringLiteral("Após o vencimento cobrar multa de %1%.").arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(t.PercentualMulta, 'f', 2));
    if (t.DataProtesto.isValid()) instrucoes << QStringLiteral("Protestar em %1.").arg(Data(t.DataProtesto));
    p.Texto(x + 0.8, y + 0.3, d - 1.6, 2.6, "Instruções (texto de responsabilidade do beneficiário)", 5.5);
    // Drawn before the loop below moves y. The 36 mm box lies beside the five 8 mm boxes of that
    // loop, and at 7.5 pt, or 3.375 mm a line, it has room for ten lines.
    p.Texto(x + 0.8, y + 3.5, d - 1.6, 36, instrucoes.join('\n'), 7.5);
    // These boxes are printed empty. The captions are UTF-8 literals passed as plain char
    // pointers, so they are decoded explicitly.
    for (const char *r : {"(-) Desconto/Abatimento", "(-) Outras deduções", "(+) Mora/Multa", "(+) Outros acréscimos", "(=) Valor cobrado"}) {
        p.Campo(x + d, y, 45, 8, QString::fromUtf8(r), "");
        y += 8;
    }
    const TSacado &s = t.Sacado;
    p.Texto(x + 0.8, y + 0.3, w, 2.6, "Pagador", 5.5);
    // The separators before the house number and the state are left out together with an empty
    // value, so no stray comma or dash is printed.
    p.Texto(x + 0.8, y + 3, w - 1.6, 10,
            s.NomeSacado + "  CPF/CNPJ " + s.CNPJCPF + "\n" + s.Logradouro + (s.Numero.isEmpty() ? "" : ", " + s.Numero) +
                "  " + s.Bairro + "\n" + s.CEP + "  " + s.Cidade + (s.UF.isEmpty() ? "" : " - " + s.UF),
            8);
    y += 15;
    p.Linha(x, y, x + w, y);
    p.Texto(x + w - 60, y + 0.5, 60, 3, "Autenticação mecânica - Ficha de Compensação", 6, false, relatorio::Alinhamento::Direita);
    // The image is stretched to 103 x 13 mm, so its pixel size sets only the sharpness. Every bar
    // is scaled by the same factor, which keeps the ratio of wide to narrow.
    p.Imagem(x, y + 4, 103, 13, ImagemCodigoBarras(codigo, 100, 2));
    // Ends at y - 15, the top of the payer block, which runs across the full width.
    p.Linha(x + d, topo, x + d, y - 15);
}

// The payer's receipt (recibo do pagador): 45 mm tall.
void Recibo(Pintor &p, const ZvBoleto &b, const Titulo &t, double x, double y, double w, const QString &titulo) {
    Cabecalho(p, b, x, y, w, titulo);
    y += 9;
    // Boxes are one or two quarters wide and each row adds up to four. y is a copy, so the caller
    // must move down past the receipt itself.
    const double m = w / 4;
    p.Campo(x, y, 2 * m, 8, "Beneficiário", b.Cedente.Nome);
    p.Campo(x + 2 * m, y, m, 8, "Agência/Código do Beneficiário", b.AgenciaCodigoCedente());
    p.Campo(x + 3 * m, y, m, 8, "Vencimento", Data(t.Vencimento), relatorio::Alinhamento::Direita, true);
    y += 8;
    p.Campo(x, y, 2 * m, 8, "Pagador", t.Sacado.NomeSacado);
    p.Campo(x + 2 * m, y, m, 8, "Nosso número", b.NossoNumeroImpresso(t));
    p.Campo(x + 3 * m, y, m, 8, "(=) Valor do documento", Moeda(t.ValorDocumento), relatorio::Alinhamento::Direita, true);
    y += 8;
    p.Campo(x, y, m, 8, "Nº do documento", t.NumeroDocumento);
    p.Campo(x + m, y, m, 8, "Parcela", QStringLiteral("%1/%2").arg(t.Parcela).arg(t.TotalParcelas));
    p.Campo(x + 2 * m, y, 2 * m, 8, "Data do documento", Data(t.DataDocumento));
    p.Texto(x + w - 60, y + 9, 60, 3, "Autenticação mecânica", 6, false, relatorio::Alinhamento::Direita);
}

}  // namespace

// Starts from an empty document and refuses the bank before any title is looked at. If a later
// title has no bar code, the pages already prepared stay in `documento`, so use it only on true.
// An empty list gives true and no pages.
bool ZvBoleto::PrepararDocumento(relatorio::Documento &documento, QString *erro) const {
    documento = Documento();
    documento.titulo = QStringLiteral("Boleto");
    if (QString r = RecusaBanco(); !r.isEmpty()) {
        if (erro) *erro = r;
        return false;
    }
    const double x = 10, w = 190;
    int naPagina = 0;
    for (const Titulo &t : ListadeBoletos) {
        const QString codigo = CodigoBarras(t, erro);
        if (codigo.isEmpty()) return false;
        if (LayOut == TLayoutBoleto::lCarne) {
            // Booklet: three slips a page, each with its stub on the left.
            if (naPagina == 0) documento.paginas.emplace_back();
            Pintor p{documento.paginas.back()};
            const double y = 8 + naPagina * 95;
            p.Texto(x, y, 40, 5, NomeBanco(BancoTipoCobranca), 9, true);
            QStringList canhoto = {"Parcela " + QStringLiteral("%1/%2").arg(t.Parcela).arg(t.TotalParcelas),
                                   "Vencimento " + Data(t.Vencimento), "Nosso número " + NossoNumeroImpresso(t),
                                   "Documento " + t.NumeroDocumento, "Valor " + Moeda(t.ValorDocumento),
                                   "Pagador", t.Sacado.NomeSacado.left(28)};
            p.Texto(x, y + 10, 40, 60, canhoto.join('\n'), 7);
            p.Linha(x + 42, y, x + 42, y + 88);
            Ficha(p, *this, t, x + 44, y, w - 44, codigo);
            // Back to 0 after the third slip, which makes the next title open a page: seven titles
            // take three pages, the last with one slip.
            naPagina = (naPagina + 1) % 3;
            continue;
        }
        // The other layouts give each title a page of its own. The optional block on top only
        // shifts y, so the slip starts at 66 mm by default, 114 with the delivery receipt and 126
        // with the invoice.
        documento.paginas.emplace_back();
        Pintor p{documento.paginas.back()};
        double y = 10;
        if (LayOut == TLayoutBoleto::lFatura) {
            p.Texto(x, y, w, 8, "FATURA", 14, true, relatorio::Alinhamento::Centro);
            p.Texto(x, y + 10, w, 40,
                    Cedente.Nome + "\n" + Cedente.Logradouro + "  " + Cedente.Bairro + "\n" + Cedente.CEP + "  " + Cedente.UF +
                        "  " + Cedente.Telefone + "\n\nDocumento " + t.NumeroDocumento + "   Emissão " + Data(t.DataDocumento) +
                        "   Vencimento " + Data(t.Vencimento) + "   Valor " + Moeda(t.ValorDocumento),
                    9);
            y += 60;
        } else if (LayOut == TLayoutBoleto::lPadraoEntrega) {
            Recibo(p, *this, t, x, y, w, QStringLiteral("Comprovante de Entrega"));
            // The receipt above ends at 9 + 8 + 8 + 9 + 3 = 37 mm, so this line goes just under
            // it.
            p.Texto(x, y + 38, w, 4, "Recebi(emos) o bloqueto/título com as características acima.   Data ____/____/______   Assinatura ______________________", 7);
            y += 48;
        }
        Recibo(p, *this, t, x, y, w, QStringLiteral("Recibo do Pagador"));
        y += 50;
        p.Linha(x, y, x + w, y, 0.1);
        Ficha(p, *this, t, x, y + 6, w, codigo);
    }
    return true;
}

// Hands out a reference to the one stored function, so assigning to it replaces the Qt dialog for
// every later print in the process. A replacement must return true to go on and may change the
// printer it receives.
EscolhaImpressora &DialogoImpressora() {
    static EscolhaImpressora dialogo = [](QPrinter &impressora) {
        QPrintDialog janela(&impressora);
        return janela.exec() == QDialog::Accepted;
    };
    return dialogo;
}

bool ZvBoleto::Imprimir(QPrinter &impressora, QString *erro) const {
    relatorio::Documento documento;
    // Prepared before the dialog opens, so a refused bank or title is reported without asking for
    // a printer first.
    if (!PrepararDocumento(documento, erro)) return false;
    // The dialog opens on the configured copies; what the user sets there holds.
    impressora.setCopyCount(std::max(1, NumCopias));
    if (MostrarSetup && !DialogoImpressora()(impressora)) {
        // Cancelling also returns false; the cleared message is how a caller tells it from a
        // failure.
        if (erro) erro->clear();
        return false;
    }
    // Read before the reset below, or the user's choice would be lost: set to 3 in the dialog,
    // `copias` is 3 and the printer is left at 1.
    const int copias = std::max(1, impressora.copyCount());
    impressora.setCopyCount(1);  // the copies are painted in the job, so a driver never doubles them
    return relatorio::ImprimirDocumento(documento, impressora, {}, copias, erro);
}

}  // namespace zv::boleto
