#include "core/imagegen.h"

#include "core/rede.h"
#include "core/transferencia.h"
#include "core/variaveis.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtGui/QBitmap>
#include <QtGui/QEnterEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace zv {

namespace {

// Every picture the control keeps goes through PNG, as the control stores them.
QImage ComoPng(const QImage &figura) {
    if (figura.isNull()) return {};
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    if (!figura.save(&buffer, "PNG")) return {};
    QImage lida;
    lida.loadFromData(dados, "PNG");
    return lida;
}

// A picture without transparency of its own takes its bottom-left pixel's colour as transparent.
QImage Transparente(const QImage &figura) {
    if (figura.hasAlphaChannel()) return figura;
    QImage r = figura.convertToFormat(QImage::Format_ARGB32);
    const QRgb fundo = r.pixel(0, r.height() - 1);
    for (int y = 0; y < r.height(); ++y) {
        auto *linha = reinterpret_cast<QRgb *>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x)
            if (linha[x] == fundo) linha[x] = qRgba(0, 0, 0, 0);
    }
    return r;
}

constexpr int LarguraBotaoBase = 32;  // the holder's reference 32-pixel button

}  // namespace

TImageGen::TImageGen(QWidget *parent) : QLabel(parent) {
    resize(105, 105);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TImageGen::setPicture1(const QImage &figura) {
    m_figura1 = ComoPng(figura);
    if (isEnabled()) Mostrar(m_figura1);
    else MostrarDesabilitado();
}

void TImageGen::setPicture2(const QImage &figura) { m_figura2 = ComoPng(figura); }

void TImageGen::setPicture3(const QImage &figura) {
    m_figura3 = ComoPng(figura);
    if (!isEnabled()) MostrarDesabilitado();
}

void TImageGen::CarregarFigura3(const QString &arquivo) { setPicture3(QImage(arquivo)); }

void TImageGen::LimparFigura3() { setPicture3(QImage()); }

void TImageGen::Mostrar(const QImage &figura) {
    m_mostrada = figura;
    if (figura.isNull()) clear();
    else setPixmap(QPixmap::fromImage(figura));
}

void TImageGen::MostrarDesabilitado() {
    if (m_figura3.isNull() || m_figura1.isNull()) {
        Mostrar(m_figura1);
        return;
    }
    QImage composta = m_figura1.convertToFormat(QImage::Format_ARGB32);
    const int W = composta.width(), H = composta.height();
    const int w = m_figura3.width(), h = m_figura3.height();
    QPoint canto(0, 0);
    switch (Picture3Pos) {
    case TPicture3Pos::TopLeft: break;
    case TPicture3Pos::TopRight: canto = {W - w, 0}; break;
    case TPicture3Pos::BottomLeft: canto = {0, H - h}; break;
    case TPicture3Pos::BottomRight: canto = {W - w, H - h}; break;
    }
    QPainter p(&composta);
    p.drawImage(canto, Transparente(m_figura3));
    p.end();
    Mostrar(composta);
}

bool TImageGen::event(QEvent *e) {
    if (e->type() == QEvent::ToolTip && !m_mostrarDica) return true;
    return QLabel::event(e);
}

void TImageGen::changeEvent(QEvent *e) {
    QLabel::changeEvent(e);
    if (e->type() != QEvent::EnabledChange) return;
    if (isEnabled()) Mostrar(m_figura1);
    else MostrarDesabilitado();
}

void TImageGen::enterEvent(QEnterEvent *e) {
    QLabel::enterEvent(e);
    if (isEnabled()) Mostrar(m_figura2);
}

void TImageGen::leaveEvent(QEvent *e) {
    QLabel::leaveEvent(e);
    if (isEnabled()) Mostrar(m_figura1);
}

void TImageGen::mouseReleaseEvent(QMouseEvent *e) {
    QLabel::mouseReleaseEvent(e);
    if (isEnabled() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

void TImageGen::paintEvent(QPaintEvent *) {
    // The picture as it is, also when disabled: the mark tells the state, not a greyed copy.
    if (m_mostrada.isNull()) return;
    QPainter p(this);
    if (hasScaledContents()) p.drawImage(rect(), m_mostrada);
    else p.drawImage(QPoint(0, 0), m_mostrada);
}

// ---------------------------------------------------------------- button files

namespace {

// The first of prefix + state as ".bmp", ".jpg" or ".png" that exists; empty for none.
QString Primeiro(const QString &prefixo, char estado) {
    for (const char *extensao : {".bmp", ".jpg", ".png"}) {
        const QString arquivo = prefixo + QLatin1Char(estado) + QLatin1String(extensao);
        if (QFileInfo::exists(arquivo)) return arquivo;
    }
    return {};
}

void MostrarBotao(TImageGen *botao, QWidget *legenda, bool visivel) {
    botao->setVisible(visivel);
    if (legenda) legenda->setVisible(visivel);
}

// The placeholder of the button's folder: name + state + ".jpg" when present, else ".bmp".
QImage Indefinido(const QString &pasta, const QString &nome, char estado) {
    const QString base = pasta + nome + QLatin1Char(estado);
    const QString jpg = base + QStringLiteral(".jpg");
    return QImage(QFileInfo::exists(jpg) ? jpg : base + QStringLiteral(".bmp"));
}

}  // namespace

void CarregarImagemBotao(TImageGen *botao, const QString &prefixoDado, QWidget *legenda, bool baixar,
                         const QString &tamanho) {
    if (!botao) return;
    // The part under the button folder is lower case (the server's and the downloads' names);
    // the system folder itself keeps its case, as Linux paths are case-sensitive.
    QString prefixo = QString(prefixoDado).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int marca = prefixo.indexOf(QLatin1String("/btn/"), 0, Qt::CaseInsensitive);
    prefixo = marca < 0 ? prefixo.toLower() : prefixo.left(marca) + prefixo.mid(marca).toLower();
    const QString pasta = prefixo.left(prefixo.lastIndexOf(QLatin1Char('/')) + 1);

    if (baixar && (Primeiro(prefixo, '1').isEmpty() || Primeiro(prefixo, '2').isEmpty()) && marca >= 0) {
        const QString resto = prefixo.mid(marca + 5);
        const int barra = resto.indexOf(QLatin1Char('/'));
        if (barra > 0) {
            const QString modulo = resto.left(barra).trimmed();
            const QString nome = resto.mid(barra + 1).trimmed();
            BaixarImagensBotao(prefixo.left(marca + 5 + barra + 1), nome, modulo);
        }
    }

    const bool grande = botao->width() > LarguraBotaoBase;
    const QString normal = Primeiro(prefixo, '1');
    if (!normal.isEmpty()) {
        botao->setPicture1(QImage(normal));
        botao->MostrarDica(true);
        MostrarBotao(botao, legenda, true);
    } else if (!baixar) {
        MostrarBotao(botao, legenda, false);
    } else {
        const bool de64 = grande || tamanho == QLatin1String("64");
        botao->setPicture1(Indefinido(pasta, de64 ? QStringLiteral("Indefinido64") : QStringLiteral("Indefinido32"), '1'));
        MostrarBotao(botao, legenda, true);
    }

    const QString sobre = Primeiro(prefixo, '2');
    if (!sobre.isEmpty()) {
        botao->setPicture2(QImage(sobre));
    } else if (!baixar) {
        botao->setVisible(false);
    } else {
        // Here only the width decides.
        botao->setPicture2(Indefinido(pasta, grande ? QStringLiteral("Indefinido64") : QStringLiteral("Indefinido32"), '2'));
    }
}

void BaixarImagensBotao(const QString &pasta, const QString &nome, const QString &modulo) {
    // Without the maker's file server, or with one that did not answer this session (said once),
    // there is nothing to fetch: the placeholders stand in.
    if (!ServidorArquivosDisponivel()) return;
    const QString &p = pasta;  // its part under btn/ is already lower case
    const QString n = nome.toLower(), m = modulo.toLower();
    for (const char *estado : {"1.bmp", "2.bmp"}) {
        const QString arquivo = n + QLatin1String(estado);
        BaixarArquivoInternet(p, QStringLiteral("/public/btn/") + m + QLatin1Char('/') + arquivo, arquivo,
                              QStringLiteral("S"), QStringLiteral("N"), true, nullptr, nullptr, QStringLiteral("N"),
                              nullptr);
    }
}

QString ArquivoImagemAleatoria(int sorteado) {
    const int n = sorteado == 0 ? 1 : sorteado;
    return CaminhoSistema(QStringLiteral("bmp/g%1.jpg").arg(n, 3, 10, QLatin1Char('0')));
}

void MostrarImagemAleatoria(QLabel *imagem) {
    if (!imagem) return;
    const QString arquivo = ArquivoImagemAleatoria(int(QRandomGenerator::global()->bounded(40)));
    if (QFileInfo::exists(arquivo)) imagem->setPixmap(QPixmap(arquivo));
}

}  // namespace zv
