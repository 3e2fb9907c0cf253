/*
 * Draws background and logo pictures in code and puts them on a module's labels. The form serves
 * as a store of hidden labels, one per entry of Figuras, and a label gets its picture when it is
 * first looked up by name. Finished drawings sit in a cache shared by every form instance, so
 * CarregarLogoModulo can build a short-lived form per call without redrawing.
 */
#include "core/zvfundo.h"

#include "core/desenhos.h"
#include "core/funcoesform.h"

#include <QtCore/QHash>
#include <QtWidgets/QLabel>

namespace zv {

namespace {

// The store's pictures: component name and the caption drawn on it.
const struct {
    const char *nome, *legenda;
} Figuras[] = {
    {"FundoPet", "Pet"},           {"Fundosindicato", "Sindicato"}, {"FundoSefaz", "Zoza Fiscal"},
    {"FundoOficina", "Oficina"},   {"FundoEstoque", "Estoque"},     {"FundoDravos", "Dravos"},
    {"FundoProducao", "Produção"}, {"FundoCaixa", "Caixa"},         {"FundoRelatorio", "Relatório"},
    {"FundoMercado", "Mercado"},   {"FundoCindora", "Cindora"},     {"FundoNucleo", "Núcleo"},
    {"FundoFinanceiro", "Financeiro"}, {"FundoVendedorMovel", "Vendedor"}, {"MktCaixa", "Caixa"},
    {"LogoMedia", ""},
};

// Module names as callers pass them, matched exactly, accents and case included; each fundo must
// also be a nome in Figuras or the lookup finds no label.
const struct {
    const char *modulo, *fundo;
} FundosModulo[] = {
    {"Pet", "FundoPet"},           {"Sindicato", "Fundosindicato"}, {"Zoza", "FundoSefaz"},
    {"Oficina", "FundoOficina"},   {"Estoque", "FundoEstoque"},     {"Dravos", "FundoDravos"},
    {"Produção", "FundoProducao"}, {"Caixa", "FundoCaixa"},         {"Relatório", "FundoRelatorio"},
    {"LogoMedia", "LogoMedia"},    {"Mercado", "FundoMercado"},     {"Cindora", "FundoCindora"},
    {"Núcleo", "FundoNucleo"},     {"Financeiro", "FundoFinanceiro"},
};

}  // namespace

TFrmFundo::TFrmFundo(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("FrmFundo"));
    setWindowTitle(QStringLiteral("Imagens"));
    for (const auto &f : Figuras) {
        auto *imagem = new QLabel(this);
        imagem->setObjectName(QString::fromUtf8(f.nome));
        imagem->hide();
    }
    AjustarResolucao(this);
}

// Returns null for an unknown name. The empty test comes first because findChild treats a null
// name as a wildcard and would return some arbitrary label.
QLabel *TFrmFundo::Imagem(const QString &nome) const {
    auto *imagem = nome.isEmpty() ? nullptr : findChild<QLabel *>(nome, Qt::FindDirectChildrenOnly);
    // Drawn when first asked for, once per run: the drawing does not change.
    if (imagem && imagem->pixmap().isNull()) {
        // Static, so drawings outlive the form; a new form's labels start blank and are refilled
        // from here.
        static QHash<QString, QImage> desenhadas;
        auto it = desenhadas.find(nome);
        if (it == desenhadas.end()) {
            QString legenda;
            for (const auto &f : Figuras)
                if (nome == QLatin1String(f.nome)) legenda = QString::fromUtf8(f.legenda);
            const QImage figura = nome == QLatin1String("LogoMedia")
                                      ? GerarLogo(CorDoNome(nome), 160, 64)
                                      : DesenharFundo(nome, QSize(640, 480), legenda);
            it = desenhadas.insert(nome, figura);
        }
        imagem->setPixmap(QPixmap::fromImage(*it));
    }
    return imagem;
}

QImage TFrmFundo::Figura(const QString &nome) const {
    const QLabel *imagem = Imagem(nome);
    return imagem ? imagem->pixmap().toImage() : QImage();
}

QStringList TFrmFundo::Nomes() {
    QStringList r;
    for (const auto &f : Figuras) r << QString::fromUtf8(f.nome);
    return r;
}

// A module without an entry gives a null string, which Figura turns into a null image.
QString FundoDoModulo(const QString &modulo) {
    for (const auto &f : FundosModulo)
        if (modulo == QString::fromUtf8(f.modulo)) return QString::fromUtf8(f.fundo);
    return {};
}

// Any label may be null and its step is then skipped. The pixmaps set here are implicitly shared
// copies, so they stay valid after figuras is destroyed.
void CarregarLogoModulo(QLabel *logo, QLabel *logo2, QLabel *fundo, const QString &modulo, QLabel *extra,
                        QLabel *origem) {
    TFrmFundo figuras;
    auto proporcional = [](QLabel *imagem) {
        imagem->setScaledContents(false);
        imagem->setAlignment(Qt::AlignCenter);
    };
    // Must run before the logo step, which copies whatever logo2 holds by then.
    if (logo2 && modulo == QStringLiteral("Expedição")) {
        proporcional(logo2);
        logo2->setPixmap(QPixmap::fromImage(figuras.Figura(QStringLiteral("LogoMedia"))));
    }
    if (logo) {
        proporcional(logo);
        if (logo2) {
            // Shrunk to fit, never stretched out of proportion.
            QPixmap p = logo2->pixmap();
            // A 160x64 picture in an 80x80 label becomes 80x32; a smaller one keeps its size. The
            // size tests skip labels with no area yet.
            if (!p.isNull() && logo->width() > 0 && logo->height() > 0 &&
                (p.width() > logo->width() || p.height() > logo->height()))
                p = p.scaled(logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            logo->setPixmap(p);
        }
    }
    if (fundo) {
        const QImage figura = figuras.Figura(FundoDoModulo(modulo));
        // A module without a background, such as Expedição, leaves the label's current picture in
        // place.
        if (!figura.isNull()) fundo->setPixmap(QPixmap::fromImage(figura));
    }
    if (extra && origem) extra->setPixmap(origem->pixmap());
}

}  // namespace zv
