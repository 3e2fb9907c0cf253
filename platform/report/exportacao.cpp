/*
 * Writes a prepared report as plain text, as a web page with its pictures beside it, or as a
 * spreadsheet. The text and web outputs walk the positioned items of the pages in a range and take
 * line positions from LinhasItem, so both follow the same layout. The spreadsheet ignores pages
 * and items and uses the typed detail rows with their column titles and widths. Text and web
 * output are built whole in memory and then saved through QSaveFile, which replaces the target
 * only on commit, so a failed save leaves an earlier file as it was.
 */
#include "platform/report/exportacao.h"

#include "platform/report/medidas.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QImageWriter>
#include <QtGui/QPainter>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace zv::relatorio {

namespace {

QString Mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }
// Fixed notation with two decimals and a point, whatever the locale, as SVG and CSS numbers
// require.
QString Num(double v) { return QString::number(v, 'f', 2); }

// Plain ASCII: markup escaped, every other character as a numeric entity.
QString EscaparHtml(const QString &texto) {
    QString s;
    s.reserve(texto.size());
    // Going through UCS-4 turns a character outside the basic plane into one entity instead of two
    // surrogate halves. "é" becomes "&#233;". Control characters below 32, tabs and line breaks
    // among them, are dropped.
    for (const char32_t c : texto.toUcs4()) {
        switch (c) {
        case U'&': s += QLatin1String("&amp;"); break;
        case U'<': s += QLatin1String("&lt;"); break;
        case U'>': s += QLatin1String("&gt;"); break;
        case U'"': s += QLatin1String("&quot;"); break;
        default:
            if (c >= 32 && c < 127) s += QChar(char16_t(c));
            else if (c >= 32) s += QStringLiteral("&#%1;").arg(quint32(c));
        }
    }
    return s;
}

// One non-blank line of text on its way to the character grid, with yc the vertical centre of its
// rectangle. Positions stay in mm until the pieces are grouped into rows.
struct Peca {
    double yc, x, largura, alturaLinha;
    Alinhamento alinhamento;
    QString texto;
};

}  // namespace

// ---- text ---------------------------------------------------------------------------------

QStringList LinhasTextoPagina(const Documento &doc, int indice, double mmPorColuna) {
    QStringList saida;
    if (indice < 0 || indice >= doc.TotalPaginas() || mmPorColuna <= 0) return saida;
    std::vector<Peca> pecas;
    for (const ItemPagina &it : doc.paginas[size_t(indice)].itens) {
        if (it.tipo != ItemPagina::Tipo::Texto) continue;
        // A page number field has its text made now, for this page; its stored line is only the
        // pattern.
        const QStringList linhas = it.sistema ? QStringList{doc.TextoItem(it, indice)} : it.linhas;
        const auto retangulos = LinhasItem(it, int(linhas.size()));
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            // Trimming matters because the column is worked out from the text's length and
            // alignment; outer blanks would shift right-aligned and centred text.
            const QString t = linhas[i].trimmed();
            if (t.isEmpty()) continue;
            const QRectF &r = retangulos[size_t(i)];
            pecas.push_back({r.center().y(), r.left(), r.width(), r.height(), it.alinhamento, t});
        }
    }
    // Sorting by centre rather than top lets a small and a large font on the same printed row come
    // out together. The sort is stable, so pieces at equal height keep the order of the items.
    std::stable_sort(pecas.begin(), pecas.end(), [](const Peca &a, const Peca &b) { return a.yc < b.yc; });
    const double origem = doc.margens.esquerda;
    for (size_t i = 0; i < pecas.size();) {
        // Pieces i to j-1 form one output row. Each candidate is compared with the first piece of
        // the row, not with its neighbour, so a slowly descending series cannot chain into one
        // row. With line heights of 4 mm and a first centre at 10, a piece at 11.9 joins and one
        // at 12 starts the next row.
        size_t j = i + 1;
        while (j < pecas.size() &&
               pecas[j].yc - pecas[i].yc < 0.5 * std::min(pecas[i].alturaLinha, pecas[j].alturaLinha))
            ++j;
        struct Posto { int coluna; QString texto; };
        std::vector<Posto> postos;
        for (size_t k = i; k < j; ++k) {
            const Peca &p = pecas[k];
            // The examples below take 2 mm per column, a left margin of 10 and a box at x 30 that
            // is 20 wide, holding "123". Left alignment gives (30 - 10) / 2 = column 10.
            const int tamanho = int(p.texto.size());
            int coluna = 0;
            switch (p.alinhamento) {
            case Alinhamento::Esquerda: coluna = int(std::lround((p.x - origem) / mmPorColuna)); break;
            case Alinhamento::Direita:
                // The right edge is converted first and the length taken off after, so figures of
                // different lengths end in the same column: (50 - 10) / 2 = 20, less 3 is column
                // 17.
                coluna = int(std::lround((p.x + p.largura - origem) / mmPorColuna)) - tamanho;
                break;
            case Alinhamento::Centro:
                // Half the length comes off before rounding: 15 - 1.5 = 13.5, which lround takes
                // to 14.
                coluna = int(std::lround((p.x + p.largura / 2 - origem) / mmPorColuna - tamanho / 2.0));
                break;
            }
            // Text that starts left of the margin is moved to column 0.
            postos.push_back({std::max(0, coluna), p.texto});
        }
        // The row is built from left to right, so the pieces must be in column order; pieces on
        // the same column keep their earlier order.
        std::stable_sort(postos.begin(), postos.end(), [](const Posto &a, const Posto &b) { return a.coluna < b.coluna; });
        QString linha;
        for (const Posto &p : postos) {
            int coluna = p.coluna;
            // Text that would touch or overlap what is already there is pushed right to leave one
            // blank: after 8 characters, a piece meant for column 5 starts at 9. Nothing is cut,
            // so a crowded row grows wider than the page.
            if (!linha.isEmpty() && coluna < linha.size() + 1) coluna = int(linha.size()) + 1;
            linha += QString(coluna - linha.size(), QLatin1Char(' '));
            linha += p.texto;
        }
        // Vertical gaps are not reproduced: a row exists only where there is text, and a page
        // without text gives no rows.
        saida.append(linha);
        i = j;
    }
    return saida;
}

bool GravarTxt(const Documento &doc, const QString &arquivo, const Faixa &faixa, const OpcoesTexto &opcoes,
               QString *erro) {
    int primeira = 0, ultima = 0;
    if (!doc.Intervalo(faixa, primeira, ultima)) return Falha(erro, QStringLiteral("Faixa de páginas vazia."));
    // The caller's encoder is used when there is one, otherwise UTF-8. Line ends and page breaks
    // go through it as well.
    auto codificar = [&](const QString &s) { return opcoes.codificar ? opcoes.codificar(s) : s.toUtf8(); };
    QByteArray bytes;
    for (int i = primeira; i <= ultima; ++i) {
        // The break goes between pages, never before the first or after the last, and carries a
        // line end of its own.
        if (i > primeira && !opcoes.quebraPagina.isEmpty()) bytes += codificar(opcoes.quebraPagina + opcoes.fimLinha);
        for (const QString &linha : LinhasTextoPagina(doc, i, opcoes.mmPorColuna))
            bytes += codificar(linha + opcoes.fimLinha);
    }
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QSaveFile f(arquivo);
    // The file takes its final name only in commit, so a failed open or a short write stops the
    // chain before the target is touched.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return Falha(erro, QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
    return true;
}

// ---- web page -----------------------------------------------------------------------------

bool GravarHtml(const Documento &doc, const QString &arquivo, const Faixa &faixa, QStringList *imagens,
                QString *erro) {
    int primeira = 0, ultima = 0;
    if (!doc.Intervalo(faixa, primeira, ultima)) return Falha(erro, QStringLiteral("Faixa de páginas vazia."));
    const QFileInfo info(arquivo);
    QDir().mkpath(info.absolutePath());
    const QDir pasta = info.absoluteDir();
    std::map<qint64, QString> gravadas;  // one file per picture, however often it appears

    auto gravarImagem = [&](const QImage &img, QString &nome) -> bool {
        // The cache key is shared by copies of one QImage, so a logo repeated on every page is
        // written once. Equal pictures loaded separately have different keys and get a file each.
        const auto it = gravadas.find(img.cacheKey());
        if (it != gravadas.end()) {
            nome = it->second;
            return true;
        }
        // For "vendas.html" the pictures are "vendas_1.jpg", "vendas_2.jpg" and so on. Files of
        // those names from an earlier export are overwritten.
        nome = info.completeBaseName() + QStringLiteral("_%1.jpg").arg(gravadas.size() + 1);
        QImage opaca(img.size(), QImage::Format_RGB32);
        // JPEG has no transparency, so the picture is laid over white; without the fill,
        // transparent areas would show uninitialised pixels.
        opaca.fill(Qt::white);
        {
            // The inner block ends the painter before the image is handed to the writer.
            QPainter p(&opaca);
            p.drawImage(0, 0, img);
        }
        QImageWriter w(pasta.filePath(nome), "jpg");
        w.setQuality(100);
        if (!w.write(opaca)) return Falha(erro, QStringLiteral("Não foi possível gravar %1: %2").arg(nome, w.errorString()));
        // Recorded only after a successful write, which keeps the numbering without gaps and the
        // caller's list to files that were written.
        gravadas.emplace(img.cacheKey(), nome);
        if (imagens) imagens->append(nome);
        return true;
    };

    const QString largura = Mm(doc.tamanho.width()), altura = Mm(doc.tamanho.height());
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
             .arg(EscaparHtml(doc.titulo));
    h += QStringLiteral(
        "<style>\n"
        "body{margin:0;background:#808080}\n"
        ".pagina{position:relative;margin:8px auto;background:#ffffff;overflow:hidden;page-break-after:always}\n"
        ".pagina svg{position:absolute;left:0;top:0}\n"
        ".t{position:absolute;white-space:pre;overflow:visible;margin:0;padding:0}\n"
        ".i{position:absolute}\n"
        "</style>\n</head>\n<body>\n");
    for (int indice = primeira; indice <= ultima; ++indice) {
        const auto &itens = doc.paginas[size_t(indice)].itens;
        // The first arg call fills %1 with the page number, which leaves %2 and %3 for the pair
        // that follows.
        h += QStringLiteral("<div class=\"pagina\" id=\"pagina%1\" style=\"width:%2;height:%3\">\n")
                 .arg(indice + 1)
                 .arg(largura, altura);
        // The viewBox has the sheet's size in mm, so shapes inside the svg use document
        // coordinates directly, without units.
        h += QStringLiteral("<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">\n")
                 .arg(largura, altura, Num(doc.tamanho.width()), Num(doc.tamanho.height()));
        // Shapes go straight into the svg, while pictures and texts are collected and added after
        // it closes. Within a page the stacking is therefore shapes, pictures, texts, whatever the
        // order of the items.
        QString textos, figuras;
        for (const ItemPagina &it : itens) {
            const QRectF &c = it.caixa;
            const QString traco = QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"").arg(it.cor.name(), Num(it.espessura));
            switch (it.tipo) {
            case ItemPagina::Tipo::Linha:
                h += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"%5/>\n")
                         .arg(Num(c.left()), Num(c.top()), Num(c.right()), Num(c.bottom()), traco);
                break;
            case ItemPagina::Tipo::Forma: {
                const QString preenche = QStringLiteral(" fill=\"%1\"").arg(it.fundo.isValid() ? it.fundo.name() : QStringLiteral("none"));
                // A thickness of zero leaves the stroke attributes out, so the shape has no
                // outline.
                const QString contorno = it.espessura > 0 ? traco : QString();
                if (it.forma == TipoForma::Elipse)
                    h += QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\"%5%6/>\n")
                             .arg(Num(c.center().x()), Num(c.center().y()), Num(c.width() / 2), Num(c.height() / 2),
                                  preenche, contorno);
                else
                    h += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"%6%7/>\n")
                             .arg(Num(c.left()), Num(c.top()), Num(c.width()), Num(c.height()),
                                  Num(it.forma == TipoForma::RetanguloArredondado ? it.raio : 0), preenche, contorno);
                break;
            }
            case ItemPagina::Tipo::Imagem: {
                // The background is drawn before the null check, so an item without a picture
                // still shows its colour.
                if (it.fundo.isValid())
                    h += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                             .arg(Num(c.left()), Num(c.top()), Num(c.width()), Num(c.height()), it.fundo.name());
                if (it.imagem.isNull()) break;
                QString nome;
                if (!gravarImagem(it.imagem, nome)) return false;
                // The img element takes the size of the item's box in each mode; object-fit
                // decides how the picture fills it.
                QString ajuste;
                switch (it.modoImagem) {
                case ModoImagem::Esticar: ajuste = QStringLiteral("object-fit:fill"); break;
                case ModoImagem::Proporcional: ajuste = QStringLiteral("object-fit:contain"); break;
                case ModoImagem::Centro: ajuste = QStringLiteral("object-fit:none"); break;
                case ModoImagem::Normal: ajuste = QStringLiteral("object-fit:none;object-position:left top"); break;
                }
                figuras += QStringLiteral("<img class=\"i\" src=\"%1\" alt=\"\" style=\"left:%2;top:%3;width:%4;height:%5;%6\">\n")
                               .arg(EscaparHtml(nome), Mm(c.left()), Mm(c.top()), Mm(c.width()), Mm(c.height()), ajuste);
                break;
            }
            case ItemPagina::Tipo::Texto: {
                if (it.fundo.isValid())
                    h += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                             .arg(Num(c.left()), Num(c.top()), Num(c.width()), Num(c.height()), it.fundo.name());
                // Borders are separate lines, since each side can be on or off by its bit. They
                // use the item's own colour, the same as its text.
                const auto borda = [&](bool tem, QPointF a, QPointF b) {
                    if (tem)
                        h += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\"%5/>\n")
                                 .arg(Num(a.x()), Num(a.y()), Num(b.x()), Num(b.y()), traco);
                };
                borda(it.bordas & BordaEsquerda, c.topLeft(), c.bottomLeft());
                borda(it.bordas & BordaTopo, c.topLeft(), c.topRight());
                borda(it.bordas & BordaDireita, c.topRight(), c.bottomRight());
                borda(it.bordas & BordaBase, c.bottomLeft(), c.bottomRight());
                const QStringList linhas = it.sistema ? QStringList{doc.TextoItem(it, indice)} : it.linhas;
                const auto retangulos = LinhasItem(it, int(linhas.size()));
                QString estilo = QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;text-align:%4")
                                     .arg(EscaparHtml(it.fonte.familia), QString::number(it.fonte.tamanho), it.cor.name(),
                                          it.alinhamento == Alinhamento::Centro    ? QStringLiteral("center")
                                          : it.alinhamento == Alinhamento::Direita ? QStringLiteral("right")
                                                                                   : QStringLiteral("left"));
                if (it.fonte.negrito) estilo += QStringLiteral(";font-weight:bold");
                if (it.fonte.italico) estilo += QStringLiteral(";font-style:italic");
                if (it.fonte.sublinhado) estilo += QStringLiteral(";text-decoration:underline");
                for (qsizetype i = 0; i < linhas.size(); ++i) {
                    // An empty line gets no div but keeps its place, because the rectangles were
                    // worked out for the full count of lines.
                    if (linhas[i].isEmpty()) continue;
                    const QRectF &r = retangulos[size_t(i)];
                    // A line height equal to the rectangle's height centres the text vertically in
                    // it. The multi-argument arg replaces all the markers in one pass, so a "%1"
                    // inside the report's text stays as it is.
                    textos += QStringLiteral("<div class=\"t\" style=\"left:%1;top:%2;width:%3;height:%4;line-height:%4;%5\">%6</div>\n")
                                  .arg(Mm(r.left()), Mm(r.top()), Mm(r.width()), Mm(r.height()), estilo,
                                       EscaparHtml(linhas[i]));
                }
                break;
            }
            }
        }
        h += QStringLiteral("</svg>\n");
        h += figuras;
        h += textos;
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body>\n</html>\n");

    QSaveFile f(arquivo);
    // Any text added to the page has to go through EscaparHtml first: toLatin1 loses characters
    // beyond Latin-1, and the page declares UTF-8.
    const QByteArray bytes = h.toLatin1();  // ASCII only, see EscaparHtml
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return Falha(erro, QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, f.errorString()));
    return true;
}

// ---- spreadsheet --------------------------------------------------------------------------

namespace {

lxw_datetime DataHoraXlsx(const QDateTime &d) {
    lxw_datetime r{};
    r.year = d.date().year();
    r.month = d.date().month();
    r.day = d.date().day();
    r.hour = d.time().hour();
    r.min = d.time().minute();
    // The seconds field is a double, so milliseconds go in as a fraction: 12 s and 500 ms become
    // 12.5.
    r.sec = d.time().second() + d.time().msec() / 1000.0;
    return r;
}

}  // namespace

bool GravarXlsx(const Documento &doc, const QString &arquivo, const QString &nomePlanilha, QString *erro) {
    constexpr qsizetype kMaxTexto = 32767;
    constexpr size_t kMaxLinhas = 1048576;
    // The title row counts towards the limit, so with titles there is room for 1048575 detail
    // rows. The test comes before the workbook is created, when there is nothing to release yet.
    const size_t linhasPlanilha = doc.linhasDados.size() + (doc.titulosColunas.isEmpty() ? 0 : 1);
    if (linhasPlanilha > kMaxLinhas)
        return Falha(erro, QStringLiteral("O relatório tem linhas demais para uma planilha (%1).").arg(linhasPlanilha));
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    const QByteArray caminho = QFile::encodeName(arquivo);
    lxw_workbook *livro = workbook_new(caminho.constData());
    if (!livro) return Falha(erro, QStringLiteral("Não foi possível gravar %1.").arg(arquivo));
    const QByteArray nome = nomePlanilha.left(31).toUtf8();
    lxw_worksheet *folha = workbook_add_worksheet(livro, nome.isEmpty() ? nullptr : nome.constData());
    // The library refuses a sheet name that holds characters such as "/" or "?", and then a
    // default name is used so that the export still goes on.
    if (!folha) folha = workbook_add_worksheet(livro, nullptr);

    lxw_format *negrito = workbook_add_format(livro);
    format_set_bold(negrito);
    // One format object for each number format code, shared by the cells that use it. The workbook
    // owns the formats and workbook_close frees them.
    std::map<QString, lxw_format *> formatos;
    auto formato = [&](const QString &codigo) -> lxw_format * {
        // No code means no format object, and the cell gets the default style.
        if (codigo.isEmpty()) return nullptr;
        auto it = formatos.find(codigo);
        if (it != formatos.end()) return it->second;
        lxw_format *f = workbook_add_format(livro);
        format_set_num_format(f, codigo.toUtf8().constData());
        return formatos.emplace(codigo, f).first->second;
    };
    auto texto = [&](lxw_row_t linha, lxw_col_t coluna, const QString &s, lxw_format *f) {
        if (s.isEmpty()) return;
        // Text over the limit is cut, because the library rejects a longer string and the cell
        // would stay empty. The temporary UTF-8 buffer may end with the statement, as the library
        // keeps its own copy.
        worksheet_write_string(folha, linha, coluna, s.left(kMaxTexto).toUtf8().constData(), f);
    };

    lxw_row_t linha = 0;
    if (!doc.titulosColunas.isEmpty()) {
        for (qsizetype c = 0; c < doc.titulosColunas.size(); ++c) texto(linha, lxw_col_t(c), doc.titulosColunas[c], negrito);
        ++linha;
    }
    // The library measures columns in characters. A width of 38 gives 20, and a width of 5 gives
    // about 2.6, which is raised to 4.
    for (size_t c = 0; c < doc.largurasColunas.size(); ++c)
        worksheet_set_column(folha, lxw_col_t(c), lxw_col_t(c), std::max(4.0, doc.largurasColunas[c] / 1.9), nullptr);
    for (const LinhaDados &l : doc.linhasDados) {
        for (size_t c = 0; c < l.celulas.size(); ++c) {
            const CelulaDados &cel = l.celulas[c];
            const auto col = lxw_col_t(c);
            // Numbers and valid dates are written typed so that the spreadsheet can sum and sort
            // them. Everything else, invalid dates included, falls to the last branch and is
            // written as the text shown in the report.
            if (EhValorNumerico(cel.valor)) {
                worksheet_write_number(folha, linha, col, cel.valor.toDouble(), formato(cel.formato));
            } else if (cel.valor.typeId() == QMetaType::QDate && cel.valor.toDate().isValid()) {
                // A pure date is given midnight, so the serial number has no time part.
                lxw_datetime d = DataHoraXlsx(QDateTime(cel.valor.toDate(), QTime(0, 0)));
                worksheet_write_datetime(folha, linha, col, &d, formato(QStringLiteral("dd/mm/yyyy")));
            } else if (cel.valor.typeId() == QMetaType::QDateTime && cel.valor.toDateTime().isValid()) {
                lxw_datetime d = DataHoraXlsx(cel.valor.toDateTime());
                worksheet_write_datetime(folha, linha, col, &d, formato(QStringLiteral("dd/mm/yyyy hh:mm:ss")));
            } else {
                texto(linha, col, cel.texto, nullptr);
            }
        }
        // The row advances even when the line has no cells, so sheet rows stay in step with the
        // detail lines.
        ++linha;
    }
    // The file is written here, not by the calls above, so a bad path or a full disk is reported
    // at this point. The call also frees the workbook, its sheets and its formats, and none of
    // them may be used afterwards.
    const lxw_error r = workbook_close(livro);
    if (r != LXW_NO_ERROR)
        return Falha(erro, QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, QString::fromUtf8(lxw_strerror(r))));
    return true;
}

}  // namespace zv::relatorio
