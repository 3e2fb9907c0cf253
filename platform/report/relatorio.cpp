/*
 * Turns a report layout of bands and its row sources into a document of placed items, in mm from
 * the sheet's corner. The first part holds the layout model and the lookup of sources; the second,
 * the class Preparacao, does the work. Executar checks the layout, registers the aggregates, opens
 * a page and walks the main source row by row, printing group headers and footers, details and
 * sub-detail blocks. Everything placed on a page goes through Imprimir, which measures a band,
 * breaks the page when needed and moves the cursor m_y. Preparar runs this once, or twice when the
 * number of pages must be known beforehand.
 */
#include "platform/report/relatorio.h"

#include "platform/report/documento.h"
#include "platform/report/medidas.h"
#include "platform/rtf/rtf.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QTextDocument>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zv::relatorio {

// ---- row sources --------------------------------------------------------------------------

bool TabelaDados::Primeiro() {
    // -1 stands for no current row: Valor then gives an empty value and Proximo refuses to move.
    m_atual = m_linhas.isEmpty() ? -1 : 0;
    return m_atual >= 0;
}

bool TabelaDados::Proximo() {
    // At the end the position stays on the last row, so footers printed after the loop still read
    // its values.
    if (m_atual < 0 || m_atual + 1 >= m_linhas.size()) return false;
    ++m_atual;
    return true;
}

// Column names match without regard to case, and the first match wins. A row may be shorter than
// the column list: with three columns and two cells, the third column gives an empty value.
QVariant TabelaDados::Valor(const QString &campo) const {
    if (m_atual < 0) return {};
    for (qsizetype i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].compare(campo, Qt::CaseInsensitive) == 0)
            return i < m_linhas[m_atual].size() ? m_linhas[m_atual][i] : QVariant();
    return {};
}

QVariant Contexto::Valor(const QString &campo) const {
    // A saved row replaces the source entirely, even for fields it lacks. Its keys are in lower
    // case, as GuardarLinhaAnterior writes them, hence the conversion.
    if (linhaAnterior) return linhaAnterior->value(campo.toLower());
    return fonte ? fonte->Valor(campo) : QVariant();
}

// ---- layout model -------------------------------------------------------------------------

bool Elemento::EhTexto() const {
    return tipo == TipoElemento::Texto || tipo == TipoElemento::Campo || tipo == TipoElemento::Memo ||
           tipo == TipoElemento::Sistema;
}

// The band owns the element through a unique_ptr, so the reference returned stays valid while more
// elements are added. The preparation also relies on that fixed address, as it finds an element's
// aggregate by its pointer.
Elemento &Banda::Adicionar(TipoElemento tipo, const QString &nome, double x, double y, double largura,
                           double altura) {
    auto e = std::make_unique<Elemento>();
    e->tipo = tipo;
    e->nome = nome;
    e->x = x;
    e->y = y;
    e->largura = largura;
    e->altura = altura;
    elementos.push_back(std::move(e));
    return *elementos.back();
}

Elemento &Banda::AdicionarTexto(const QString &nome, const QString &texto, double x, double y,
                                double largura, double altura) {
    Elemento &e = Adicionar(TipoElemento::Texto, nome, x, y, largura, altura);
    e.texto = texto;
    return e;
}

Elemento &Banda::AdicionarCampo(const QString &nome, const QString &campo, double x, double y,
                                double largura, double altura) {
    Elemento &e = Adicionar(TipoElemento::Campo, nome, x, y, largura, altura);
    e.campo = campo;
    return e;
}

Elemento &Banda::AdicionarMemo(const QString &nome, const QString &campo, double x, double y,
                               double largura, double altura) {
    Elemento &e = Adicionar(TipoElemento::Memo, nome, x, y, largura, altura);
    e.campo = campo;
    return e;
}

// The format goes into the element's text: Texto uses it as the date or time format, and for page
// numbers it travels with the page item until painting.
Elemento &Banda::AdicionarSistema(const QString &nome, CampoSistema sistema, double x, double y,
                                  double largura, double altura, const QString &formato) {
    Elemento &e = Adicionar(TipoElemento::Sistema, nome, x, y, largura, altura);
    e.sistema = sistema;
    e.texto = formato;
    return e;
}

Elemento &Banda::AdicionarLinha(const QString &nome, double x, double y, double largura, double altura) {
    return Adicionar(TipoElemento::Linha, nome, x, y, largura, altura);
}

Elemento *Banda::BuscarElemento(const QString &nome) const {
    for (const auto &e : elementos)
        if (e->nome.compare(nome, Qt::CaseInsensitive) == 0) return e.get();
    return nullptr;
}

Relatorio::Relatorio() = default;
Relatorio::~Relatorio() = default;

Banda &Relatorio::AdicionarBanda(TipoBanda tipo, const QString &nome, double altura) {
    auto b = std::make_unique<Banda>();
    b->tipo = tipo;
    b->nome = nome;
    b->altura = altura;
    bandas.push_back(std::move(b));
    return *bandas.back();
}

// Groups nest in the order they are added, the first being the outermost. Their two bands live
// inside the group and not in `bandas`, so code that must reach every band has to walk both lists.
// A group named Cliente gets the bands ClienteCabecalho and ClienteRodape.
Grupo &Relatorio::AdicionarGrupo(const QString &nome, const QString &campo) {
    auto g = std::make_unique<Grupo>();
    g->nome = nome;
    g->campo = campo;
    g->cabecalho.tipo = TipoBanda::CabecalhoGrupo;
    g->cabecalho.nome = nome + QStringLiteral("Cabecalho");
    g->rodape.tipo = TipoBanda::RodapeGrupo;
    g->rodape.nome = nome + QStringLiteral("Rodape");
    grupos.push_back(std::move(g));
    return *grupos.back();
}

// Searches the plain bands before the group bands, so a plain band hides a group band of the same
// name. Gives null when nothing matches.
Banda *Relatorio::BuscarBanda(const QString &nome) const {
    for (const auto &b : bandas)
        if (b->nome.compare(nome, Qt::CaseInsensitive) == 0) return b.get();
    for (const auto &g : grupos) {
        if (g->cabecalho.nome.compare(nome, Qt::CaseInsensitive) == 0) return &g->cabecalho;
        if (g->rodape.nome.compare(nome, Qt::CaseInsensitive) == 0) return &g->rodape;
    }
    return nullptr;
}

Elemento *Relatorio::BuscarElemento(const QString &nome) const {
    for (const auto &b : bandas)
        if (Elemento *e = b->BuscarElemento(nome)) return e;
    for (const auto &g : grupos) {
        if (Elemento *e = g->cabecalho.BuscarElemento(nome)) return e;
        if (Elemento *e = g->rodape.BuscarElemento(nome)) return e;
    }
    return nullptr;
}

// Stores the plain pointer without taking ownership, so the source must outlive the preparations
// that use it. A null pointer removes the name, and names are kept in lower case to match without
// regard to case.
void Relatorio::DefinirFonte(const QString &nome, FonteDados *fonte) {
    if (fonte) m_fontes.insert(nome.toLower(), fonte);
    else m_fontes.remove(nome.toLower());
}

FonteDados *Relatorio::BuscarFonte(const QString &nome) const { return m_fontes.value(nome.toLower()); }

// The orientation decides which side is the width, whatever order the paper's sides were given in:
// 297 x 210 in portrait still gives 210. AlturaPagina takes the other side.
double Relatorio::LarguraPagina() const {
    const double menor = std::min(papel.largura, papel.altura), maior = std::max(papel.largura, papel.altura);
    return papel.orientacao == Orientacao::Paisagem ? maior : menor;
}

double Relatorio::AlturaPagina() const {
    const double menor = std::min(papel.largura, papel.altura), maior = std::max(papel.largura, papel.altura);
    return papel.orientacao == Orientacao::Paisagem ? menor : maior;
}

// ---- preparation --------------------------------------------------------------------------

namespace {

// When an aggregate goes back to zero: at each group header, at each run of a sub-detail block or
// at each new page. Report totals are not reset during a preparation.
enum class Escopo { Relatorio, Grupo, SubDetalhe, Pagina };

// The running state of one aggregate element. The source and the scope are fixed when it is
// registered; Acumular then feeds it rows and Texto reads the result at whatever point the element
// is printed.
struct Acumulador {
    const Elemento *elemento = nullptr;
    Escopo escopo = Escopo::Relatorio;
    int grupo = -1;
    FonteDados *fonte = nullptr;
    // With 0.1 and 0.2 it holds 1000 + 2000 = 3000, which reads back as 0.3. Digits past the
    // fourth decimal are rounded row by row.
    qint64 soma = 0;  // 1/10000, so money sums exactly
    qint64 linhas = 0;
    qint64 numeros = 0;
    double minimo = 0, maximo = 0;

    void Zerar() {
        soma = linhas = numeros = 0;
        minimo = maximo = 0;
    }
    void Somar(const QVariant &valor) {
        // The row counts even when its value is null or not a number, but such a value stays out
        // of the sum, the average and the extremes. The values 10, null and 20 give a count of 3
        // and an average of 15.
        ++linhas;
        bool ok = false;
        const double n = ParaNumero(valor, &ok);
        if (!ok || valor.isNull()) return;
        soma += qint64(std::llround(n * 10000.0));
        // The first number seeds both extremes; otherwise the initial zero would win over a series
        // of positive or negative numbers.
        if (numeros == 0 || n < minimo) minimo = n;
        if (numeros == 0 || n > maximo) maximo = n;
        ++numeros;
    }
    QVariant Valor() const {
        switch (elemento->agregacao) {
        case Agregacao::Soma: return double(soma) / 10000.0;
        case Agregacao::Contagem: return linhas;
        // The divisor is the count of numbers, not of rows, and zero numbers give 0 instead of a
        // division by zero.
        case Agregacao::Media: return numeros ? double(soma) / 10000.0 / double(numeros) : 0.0;
        case Agregacao::Minimo: return minimo;
        case Agregacao::Maximo: return maximo;
        case Agregacao::Nenhuma: break;
        }
        return {};
    }
};

// The sub-detail bands that share one source, printed together below each main row. The band
// pointers belong to the report.
struct BlocoSub {
    QString nome;
    FonteDados *fonte = nullptr;
    std::vector<Banda *> cabecalhos, linhas, rodapes;
};

bool EhBandaSub(TipoBanda t) {
    return t == TipoBanda::CabecalhoSubDetalhe || t == TipoBanda::SubDetalhe || t == TipoBanda::RodapeSubDetalhe;
}

// One pass over the report. An instance serves a single call of Executar, because the cursor, the
// footer reserve, the blocks and the aggregates start from their initial values and are not
// cleared there.
class Preparacao {
public:
    Preparacao(Relatorio &rel, Documento &doc, int totalPaginas, const QDateTime &agora)
        : m_rel(rel), m_doc(doc), m_total(totalPaginas), m_agora(agora) {}

    bool Executar(QString *erro);

private:
    Relatorio &m_rel;
    Documento &m_doc;
    // Page count found by the previous pass; 0 in the first or single pass.
    int m_total;
    QDateTime m_agora;

    FonteDados *m_principal = nullptr;
    QString m_nomePrincipal;
    std::vector<BlocoSub> m_blocos;
    std::vector<Acumulador> m_acumuladores;
    // Position of an element's aggregate in m_acumuladores. Positions rather than pointers, so
    // they still hold after the vector grows or is put back from a copy.
    QHash<const Elemento *, int> m_indiceAcumulador;
    // Pictures by full path, so a logo repeated on every page is read from disk once. A failed
    // load is kept too, as a null picture.
    QHash<QString, QImage> m_imagens;

    // Top of the next flowing band, in mm from the top of the sheet. Footers have a fixed place
    // and do not move it.
    double m_y = 0;
    // Lowest point a flowing band may reach, above the strip reserved for the page footers.
    double m_limite = 0;
    double m_reservaRodape = 0;
    // True once a flowing band has been printed on the current page. Headers and titles do not
    // count, so a page holding just those is not closed as if it were full.
    bool m_conteudo = false;
    int m_registro = 0;
    int m_recusas = 0;  // detail bands a callback left out
    // Copy of the last row printed, for the group footers that come out after the source has moved
    // on.
    QHash<QString, QVariant> m_anterior;

    std::vector<const Elemento *> m_elementosPrimeiraLinha;
    bool m_temLinhaDetalhe = false;

    std::vector<Banda *> Bandas(TipoBanda tipo) const {
        std::vector<Banda *> r;
        for (const auto &b : m_rel.bandas)
            if (b->tipo == tipo) r.push_back(b.get());
        return r;
    }
    // Counts the pages opened so far, which makes it the 1-based number of the current page and 0
    // before the first.
    int PaginaAtual() const { return int(m_doc.paginas.size()); }
    Contexto ContextoPrincipal() const {
        Contexto c;
        c.relatorio = &m_rel;
        c.pagina = PaginaAtual();
        c.totalPaginas = m_total;
        c.registro = m_registro;
        c.fonte = m_principal;
        return c;
    }

    bool Validar(QString *erro);
    bool ValidarBanda(const Banda &banda, FonteDados *fonteBanda, QString *erro);
    void MontarAcumuladores();
    void AcumularBanda(const Banda &banda, Escopo escopo, int grupo, FonteDados *fonteBanda);
    void Acumular(FonteDados *fonte, bool pagina);
    bool ImprimirLinha(const std::vector<Banda *> &bandas, const Contexto &ctx, FonteDados *fonte);
    void Zerar(Escopo escopo, int grupo, FonteDados *fonte);

    void AbrirPagina();
    void FecharPagina(bool ultima);
    bool Imprimir(Banda &banda, Contexto ctx, bool quebra, double alturaJunto = 0, const double *yFixo = nullptr);
    void ImprimirBlocos();
    void GuardarLinhaAnterior();
    void MontarTitulos();

    QString Texto(const Elemento &e, const Contexto &ctx, QVariant *valor);
    QImage Imagem(const Elemento &e, const Contexto &ctx);
    // An element naming its own source reads that one; the others follow the source of the row
    // being printed.
    FonteDados *FonteElemento(const Elemento &e, const Contexto &ctx) const {
        return e.fonteDados.isEmpty() ? ctx.fonte : m_rel.BuscarFonte(e.fonteDados);
    }
};

// Looks at the elements that really read a field. Those with a text callback, or with a variable
// and no aggregate, are skipped because Texto does not reach the field for them; an aggregate
// without a field just counts rows.
bool Preparacao::ValidarBanda(const Banda &banda, FonteDados *fonteBanda, QString *erro) {
    for (const auto &e : banda.elementos) {
        if (e->tipo != TipoElemento::Campo && e->tipo != TipoElemento::Memo && e->tipo != TipoElemento::Imagem)
            continue;
        if (e->campo.isEmpty() || e->aoObterTexto) continue;
        if (e->agregacao == Agregacao::Nenhuma && !e->variavel.isEmpty()) continue;
        FonteDados *fonte = e->fonteDados.isEmpty() ? fonteBanda : m_rel.BuscarFonte(e->fonteDados);
        if (!fonte) {
            if (erro)
                *erro = e->fonteDados.isEmpty()
                            ? QStringLiteral("O relatório não tem fonte de dados para o campo %1 (elemento %2).")
                                  .arg(e->campo, e->nome)
                            : QStringLiteral("Fonte de dados inexistente: %1 (elemento %2).").arg(e->fonteDados, e->nome);
            return false;
        }
        // A source that lists no fields can't be checked, so its elements are accepted as they
        // are.
        const QStringList campos = fonte->Campos();
        if (!campos.isEmpty() && !campos.contains(e->campo, Qt::CaseInsensitive)) {
            if (erro) *erro = QStringLiteral("Campo inexistente: %1 (elemento %2).").arg(e->campo, e->nome);
            return false;
        }
    }
    return true;
}

// Runs before any page exists, so a bad layout fails with a message instead of half a document. It
// needs the blocks and m_reservaRodape already filled in.
bool Preparacao::Validar(QString *erro) {
    if (m_rel.LarguraUtil() <= 0 || m_rel.AlturaPagina() - m_rel.margens.topo - m_rel.margens.base <= 0) {
        if (erro) *erro = QStringLiteral("Papel ou margens inválidos para o relatório.");
        return false;
    }
    for (const auto &b : m_rel.bandas) {
        FonteDados *fonte = EhBandaSub(b->tipo) ? nullptr : m_principal;
        // A sub-detail band may have no source name of its own when it is a header or footer, so
        // its source is taken from the block that received it.
        if (EhBandaSub(b->tipo))
            for (const BlocoSub &bloco : m_blocos)
                if (std::find(bloco.cabecalhos.begin(), bloco.cabecalhos.end(), b.get()) != bloco.cabecalhos.end() ||
                    std::find(bloco.linhas.begin(), bloco.linhas.end(), b.get()) != bloco.linhas.end() ||
                    std::find(bloco.rodapes.begin(), bloco.rodapes.end(), b.get()) != bloco.rodapes.end())
                    fonte = bloco.fonte;
        if (EhBandaSub(b->tipo) && !fonte) {
            if (erro) *erro = QStringLiteral("Fonte de dados inexistente: %1 (banda %2).").arg(b->fonteDados, b->nome);
            return false;
        }
        if (!ValidarBanda(*b, fonte, erro)) return false;
    }
    for (const auto &g : m_rel.grupos) {
        if (!g->chave && !g->campo.isEmpty()) {
            if (!m_principal) {
                if (erro) *erro = QStringLiteral("O relatório não tem fonte de dados para o grupo %1.").arg(g->nome);
                return false;
            }
            const QStringList campos = m_principal->Campos();
            if (!campos.isEmpty() && !campos.contains(g->campo, Qt::CaseInsensitive)) {
                if (erro) *erro = QStringLiteral("Campo inexistente: %1 (grupo %2).").arg(g->campo, g->nome);
                return false;
            }
        }
        if (!ValidarBanda(g->cabecalho, m_principal, erro) || !ValidarBanda(g->rodape, m_principal, erro))
            return false;
    }
    // Page headers, column headers and page footers repeat on the pages. On A4 portrait with
    // margins of 10 mm they must total less than 277 mm, or the rows would have no room at all.
    double fixas = m_reservaRodape;
    for (Banda *b : Bandas(TipoBanda::CabecalhoPagina))
        if (b->visivel) fixas += b->altura;
    for (Banda *b : Bandas(TipoBanda::CabecalhoColunas))
        if (b->visivel) fixas += b->altura;
    if (fixas >= m_rel.AlturaPagina() - m_rel.margens.topo - m_rel.margens.base) {
        if (erro) *erro = QStringLiteral("Os cabeçalhos e rodapés do relatório não cabem na página.");
        return false;
    }
    return true;
}

void Preparacao::AcumularBanda(const Banda &banda, Escopo escopo, int grupo, FonteDados *fonteBanda) {
    for (const auto &e : banda.elementos) {
        // Elements with a text callback are left out because Texto asks the callback before it
        // looks for an aggregate.
        if (e->agregacao == Agregacao::Nenhuma || e->aoObterTexto) continue;
        Acumulador a;
        a.elemento = e.get();
        a.escopo = escopo;
        a.grupo = grupo;
        // An element may total a source other than its band's. A group footer naming a sub-detail
        // source gathers that source's rows over the whole group.
        a.fonte = e->fonteDados.isEmpty() ? fonteBanda : m_rel.BuscarFonte(e->fonteDados);
        m_indiceAcumulador.insert(e.get(), int(m_acumuladores.size()));
        m_acumuladores.push_back(a);
    }
}

// The place of an aggregate decides its scope. In a page header or footer it covers the page, in a
// group band that group, in a sub-detail band one run of the block. In the remaining bands it
// covers the report so far, so in a detail band it is a running total.
void Preparacao::MontarAcumuladores() {
    for (const auto &b : m_rel.bandas) {
        if (EhBandaSub(b->tipo)) continue;
        const bool pagina = b->tipo == TipoBanda::CabecalhoPagina || b->tipo == TipoBanda::RodapePagina;
        AcumularBanda(*b, pagina ? Escopo::Pagina : Escopo::Relatorio, -1, m_principal);
    }
    for (const BlocoSub &bloco : m_blocos) {
        for (Banda *b : bloco.cabecalhos) AcumularBanda(*b, Escopo::SubDetalhe, -1, bloco.fonte);
        for (Banda *b : bloco.linhas) AcumularBanda(*b, Escopo::SubDetalhe, -1, bloco.fonte);
        for (Banda *b : bloco.rodapes) AcumularBanda(*b, Escopo::SubDetalhe, -1, bloco.fonte);
    }
    for (int i = 0; i < int(m_rel.grupos.size()); ++i) {
        AcumularBanda(m_rel.grupos[i]->cabecalho, Escopo::Grupo, i, m_principal);
        AcumularBanda(m_rel.grupos[i]->rodape, Escopo::Grupo, i, m_principal);
    }
}

// Adds the source's current row to its aggregates. The page ones are fed in a separate call
// because they must wait until the row has landed on a page.
void Preparacao::Acumular(FonteDados *fonte, bool pagina) {
    for (Acumulador &a : m_acumuladores) {
        if (a.fonte != fonte || (a.escopo == Escopo::Pagina) != pagina) continue;
        // Without a field the row is worth 1, so a sum counts rows too.
        a.Somar(a.elemento->campo.isEmpty() ? QVariant(1) : fonte->Valor(a.elemento->campo));
    }
}

// The group index matters just for the group scope and the source just for the sub-detail scope;
// the other scopes ignore them, which is why callers pass -1 and nullptr.
void Preparacao::Zerar(Escopo escopo, int grupo, FonteDados *fonte) {
    for (Acumulador &a : m_acumuladores)
        if (a.escopo == escopo && (escopo != Escopo::Grupo || a.grupo == grupo) &&
            (escopo != Escopo::SubDetalhe || a.fonte == fonte))
            a.Zerar();
}

// Gives the text to show and, through *valor, the typed value behind it for the data rows. The
// order is callback, aggregate, variable, field and last the fixed text. For fixed texts and
// system fields *valor is left untouched and the caller falls back to the text.
QString Preparacao::Texto(const Elemento &e, const Contexto &ctx, QVariant *valor) {
    if (e.tipo == TipoElemento::Texto) return e.texto;
    if (e.tipo == TipoElemento::Sistema) {
        switch (e.sistema) {
        case CampoSistema::Data:
            // Dates and times come from the moment taken once in Preparar, so they agree on all
            // pages and in both passes.
            return m_agora.date().toString(e.texto.isEmpty() ? QStringLiteral("dd/MM/yyyy") : e.texto);
        case CampoSistema::Hora:
            return m_agora.time().toString(e.texto.isEmpty() ? QStringLiteral("hh:mm:ss") : e.texto);
        case CampoSistema::DataHora:
            return m_agora.toString(e.texto.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : e.texto);
        default:
            return e.texto;  // page numbers: made when painted
        }
    }
    if (e.aoObterTexto) {
        if (valor && e.aoObterValor) *valor = e.aoObterValor(ctx);
        return e.aoObterTexto(ctx);
    }
    if (e.agregacao != Agregacao::Nenhuma) {
        const auto it = m_indiceAcumulador.constFind(&e);
        const QVariant v = it == m_indiceAcumulador.cend() ? QVariant() : m_acumuladores[*it].Valor();
        if (valor) *valor = v;
        return FormatarValor(v, e.formato);
    }
    if (!e.variavel.isEmpty()) {
        const QVariant v = m_rel.variaveis.value(e.variavel);
        if (valor) *valor = v;
        return FormatarValor(v, e.formato);
    }
    if (!e.campo.isEmpty()) {
        FonteDados *fonte = FonteElemento(e, ctx);
        // The row's own source is read through the context, so a group footer sees the saved
        // previous row. Another source is read directly at its current row.
        const QVariant v = fonte == ctx.fonte ? ctx.Valor(e.campo) : (fonte ? fonte->Valor(e.campo) : QVariant());
        if (valor) *valor = v;
        return FormatarValor(v, e.formato);
    }
    return e.texto;
}

// The first origin that applies wins: the element's own picture, a variable holding a picture or
// its bytes, the field, then the file.
QImage Preparacao::Imagem(const Elemento &e, const Contexto &ctx) {
    if (!e.imagem.isNull()) return e.imagem;
    // A variable may hand the picture itself; a text variable names a file, kept in `arquivo`.
    if (!e.variavel.isEmpty()) {
        const QVariant v = m_rel.variaveis.value(e.variavel);
        if (v.typeId() == QMetaType::QImage) return v.value<QImage>();
        if (v.typeId() == QMetaType::QByteArray) return QImage::fromData(v.toByteArray());
    }
    if (!e.campo.isEmpty()) {
        FonteDados *fonte = FonteElemento(e, ctx);
        const QVariant v = fonte == ctx.fonte ? ctx.Valor(e.campo) : (fonte ? fonte->Valor(e.campo) : QVariant());
        if (v.typeId() == QMetaType::QImage) return v.value<QImage>();
        if (v.typeId() == QMetaType::QByteArray) return QImage::fromData(v.toByteArray());
        // A text in the field is a file path, relative to pastaBase when that is set.
        if (v.typeId() == QMetaType::QString && !v.toString().isEmpty()) {
            QString caminho = v.toString();
            if (QFileInfo(caminho).isRelative() && !m_rel.pastaBase.isEmpty())
                caminho = QDir(m_rel.pastaBase).filePath(caminho);
            auto it = m_imagens.find(caminho);
            if (it == m_imagens.end()) it = m_imagens.insert(caminho, QImage(caminho));
            return *it;
        }
        // An element with a field ends here: an empty or unusable value leaves no picture and does
        // not fall back to `arquivo`.
        return {};
    }
    if (!e.arquivo.isEmpty()) {
        QString caminho = e.arquivo;
        if (QFileInfo(caminho).isRelative() && !m_rel.pastaBase.isEmpty())
            caminho = QDir(m_rel.pastaBase).filePath(caminho);
        auto it = m_imagens.find(caminho);
        if (it == m_imagens.end()) it = m_imagens.insert(caminho, QImage(caminho));
        return *it;
    }
    return {};
}

// The new page must be added first, since PaginaAtual counts it, and the page totals are cleared
// before the headers print. The order down the sheet is page header, title on the first page,
// column header.
void Preparacao::AbrirPagina() {
    m_doc.paginas.emplace_back();
    if (m_rel.aoGerarPagina) m_rel.aoGerarPagina(PaginaAtual());
    m_y = m_rel.margens.topo;
    m_conteudo = false;
    Zerar(Escopo::Pagina, -1, nullptr);
    const bool primeira = PaginaAtual() == 1;
    // Headers print without permission to break the page; a break from here would open another
    // page while this one is still being opened.
    for (Banda *b : Bandas(TipoBanda::CabecalhoPagina))
        if (!primeira || b->naPrimeiraPagina) Imprimir(*b, ContextoPrincipal(), false);
    if (primeira)
        for (Banda *b : Bandas(TipoBanda::Titulo)) Imprimir(*b, ContextoPrincipal(), false);
    for (Banda *b : Bandas(TipoBanda::CabecalhoColunas)) Imprimir(*b, ContextoPrincipal(), false);
}

// Places the footers in the strip reserved at the bottom, from its top downwards. On A4 portrait
// with a 10 mm margin and footers of 5 and 8 mm, the first starts at 297 - 10 - 13 = 274 and the
// second at 279. A footer that isn't printed takes no space, so the next one moves up.
void Preparacao::FecharPagina(bool ultima) {
    double y = m_rel.AlturaPagina() - m_rel.margens.base - m_reservaRodape;
    for (Banda *b : Bandas(TipoBanda::RodapePagina)) {
        if (ultima && !b->naUltimaPagina) continue;
        const double antes = y;
        if (Imprimir(*b, ContextoPrincipal(), false, 0, &antes)) y += b->altura;
    }
}

// Measures the whole band first, then decides on the page break, then places the items. `quebra`
// marks a flowing band that may start a new page, alturaJunto is the height that must still fit
// below it, and yFixo prints at a given place without moving the cursor. True means the band was
// placed.
bool Preparacao::Imprimir(Banda &banda, Contexto ctx, bool quebra, double alturaJunto, const double *yFixo) {
    if (!banda.visivel) return false;
    ctx.pagina = PaginaAtual();
    if (banda.antesImprimir && !banda.antesImprimir(banda, ctx)) {
        // Counted apart from hidden bands, because a refusal by the callback takes the row out of
        // the totals and a hidden band does not.
        ++m_recusas;
        return false;
    }
    // Tested again because the callback receives the band and may hide it.
    if (!banda.visivel) return false;

    struct Parte {
        const Elemento *e;
        QString texto;
        QVariant valor;
        QStringList linhas;
        double altura;
        QString rico;
    };
    std::vector<Parte> partes;
    partes.reserve(banda.elementos.size());
    // Starts as the designed height and grows with the memos; it does not shrink.
    double altura = banda.altura;
    for (const auto &e : banda.elementos) {
        if (!e->visivel) continue;
        Parte p{e.get(), {}, {}, {}, e->altura, {}};
        if (e->EhTexto()) {
            p.texto = Texto(*e, ctx, &p.valor);
            if (e->tipo == TipoElemento::Memo) {
                const Fonte f = e->fonte.value_or(m_rel.fontePadrao);
                // Rich text keeps its formats; the text outputs get its plain lines.
                p.rico = HtmlDeRtf(p.texto, f);
                if (!p.rico.isEmpty()) {
                    p.texto = rtf::TextoSimples(p.texto);
                    while (p.texto.endsWith(QLatin1Char('\n'))) p.texto.chop(1);  // the closing paragraph mark
                }
                // The plain lines are broken for rich text too, although its height comes from the
                // laid out document below.
                p.linhas = QuebrarLinhas(p.texto, f, e->largura);
                p.altura = std::max(e->altura, p.rico.isEmpty() ? p.linhas.size() * AlturaLinha(f)
                                                                 : AlturaRico(*DocumentoRico(p.rico, f, e->largura)));
                // A memo at 2 mm that needs 12 mm stretches a band of 8 mm to 14. The other
                // elements keep their places.
                altura = std::max(altura, e->y + p.altura);
            }
        }
        partes.push_back(std::move(p));
    }

    // The tolerance keeps sums of many band heights from breaking a page that fits.
    if (quebra && m_conteudo && m_y + altura + alturaJunto > m_limite + 1e-6) {
        // With the limit at 272, the cursor at 265, a band of 5 mm and 6 mm to keep with it, 276
        // is too far and the page breaks. A band taller than a fresh page is printed there anyway,
        // since another break would gain nothing.
        FecharPagina(false);
        AbrirPagina();
    }
    const double topo = yFixo ? *yFixo : m_y;
    const double esquerda = m_rel.margens.esquerda;
    // Taken after the possible break: a new page can move the vector of pages and would leave an
    // earlier reference dangling.
    auto &itens = m_doc.paginas.back().itens;

    // Added before the elements so that it is painted below them, over the stretched height and
    // without an outline.
    if (banda.fundo.isValid()) {
        ItemPagina fundo;
        fundo.tipo = ItemPagina::Tipo::Forma;
        fundo.caixa = QRectF(esquerda, topo, m_rel.LarguraUtil(), altura);
        fundo.fundo = banda.fundo;
        fundo.espessura = 0;
        itens.push_back(std::move(fundo));
    }

    // Detail and sub-detail bands also leave a row of cells in the document, apart from the
    // painted items.
    const bool linhaDados = banda.tipo == TipoBanda::Detalhe || banda.tipo == TipoBanda::SubDetalhe;
    LinhaDados linha;
    std::vector<const Elemento *> elementosLinha;

    for (Parte &p : partes) {
        const Elemento &e = *p.e;
        ItemPagina it;
        it.caixa = QRectF(esquerda + e.x, topo + e.y, e.largura, p.altura);
        it.cor = e.cor;
        it.fundo = e.fundo;
        it.espessura = e.espessura;
        switch (e.tipo) {
        case TipoElemento::Texto:
        case TipoElemento::Campo:
        case TipoElemento::Memo:
        case TipoElemento::Sistema: {
            it.tipo = ItemPagina::Tipo::Texto;
            it.fonte = e.fonte.value_or(m_rel.fontePadrao);
            it.alinhamento = e.alinhamento;
            it.alinhamentoVertical = e.alinhamentoVertical;
            it.bordas = e.bordas;
            const bool pagina = e.tipo == TipoElemento::Sistema &&
                                (e.sistema == CampoSistema::Pagina || e.sistema == CampoSistema::TotalPaginas ||
                                 e.sistema == CampoSistema::PaginaDeTotal);
            // The item carries the format text and the kind of page field; the number itself is
            // filled in when the page is painted.
            if (pagina) {
                it.sistema = true;
                it.campoSistema = e.sistema;
                it.linhas = QStringList{e.texto};
            } else if (e.tipo == TipoElemento::Memo) {
                it.linhas = p.linhas;
                it.alturaLinha = AlturaLinha(it.fonte);
                it.rico = p.rico;
            } else {
                // Other texts stay on one line: a line feed becomes a space and a carriage return
                // is dropped, so "a\r\nb" prints as "a b".
                QString t = p.texto;
                t.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
                it.linhas = QStringList{e.cortarTexto ? CortarTexto(t, it.fonte, e.largura) : t};
            }
            // The cell is stored before the test for empty text, so an empty field still holds its
            // column. It keeps the whole text, not the part cut to the width.
            if (linhaDados) {
                CelulaDados c;
                c.valor = p.valor.isValid() ? p.valor : QVariant(p.texto);
                c.texto = p.texto;
                c.formato = e.formato;
                c.x = e.x;
                c.largura = e.largura;
                linha.celulas.push_back(std::move(c));
                elementosLinha.push_back(&e);
            }
            // An empty text without background or borders would paint nothing and gets no item.
            // Page numbers are exempt, as their text comes later.
            const bool vazio = !pagina && (it.linhas.isEmpty() || (it.linhas.size() == 1 && it.linhas[0].isEmpty()));
            if (vazio && !it.fundo.isValid() && it.bordas == BordaNenhuma) continue;
            break;
        }
        case TipoElemento::Imagem:
            it.tipo = ItemPagina::Tipo::Imagem;
            it.imagem = Imagem(e, ctx);
            it.modoImagem = e.modoImagem;
            if (it.imagem.isNull() && !it.fundo.isValid()) continue;
            break;
        case TipoElemento::Linha:
            it.tipo = ItemPagina::Tipo::Linha;
            break;
        case TipoElemento::Forma:
            it.tipo = ItemPagina::Tipo::Forma;
            it.forma = e.forma;
            it.raio = e.raio;
            break;
        }
        itens.push_back(std::move(it));
    }

    // Cells follow their position across the band, not the order in the layout: elements at 50, 10
    // and 30 mm come out as 10, 30, 50. The stable sort keeps the layout order for equal
    // positions, and the elements are reordered alongside the cells.
    if (linhaDados) {
        std::vector<size_t> ordem(linha.celulas.size());
        for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
        std::stable_sort(ordem.begin(), ordem.end(),
                         [&](size_t a, size_t b) { return linha.celulas[a].x < linha.celulas[b].x; });
        LinhaDados ordenada;
        std::vector<const Elemento *> elementos;
        for (size_t i : ordem) {
            ordenada.celulas.push_back(std::move(linha.celulas[i]));
            elementos.push_back(elementosLinha[i]);
        }
        // The first detail row printed defines the columns that MontarTitulos names. Sub-detail
        // rows do not.
        if (!m_temLinhaDetalhe && banda.tipo == TipoBanda::Detalhe) {
            m_temLinhaDetalhe = true;
            m_elementosPrimeiraLinha = elementos;
        }
        m_doc.linhasDados.push_back(std::move(ordenada));
    }

    // Fixed bands leave the cursor alone, and just the flowing ones mark the page as having
    // content.
    if (!yFixo) m_y = topo + altura;
    if (quebra) m_conteudo = true;
    return true;
}

// Runs after every main row, restarting each block's source with Primeiro, so the source itself
// must give the rows that belong to the current main row. A source without rows prints neither
// headers nor footers.
void Preparacao::ImprimirBlocos() {
    for (BlocoSub &bloco : m_blocos) {
        Zerar(Escopo::SubDetalhe, -1, bloco.fonte);
        if (!bloco.fonte->Primeiro()) continue;
        Contexto ctx;
        ctx.relatorio = &m_rel;
        ctx.totalPaginas = m_total;
        ctx.fonte = bloco.fonte;
        ctx.registro = 1;
        double primeira = 0;
        for (Banda *b : bloco.linhas)
            if (b->visivel) primeira += b->altura;
        // The last header asks for room for the first row as well, so it isn't left alone at the
        // foot of a page.
        for (size_t i = 0; i < bloco.cabecalhos.size(); ++i)
            Imprimir(*bloco.cabecalhos[i], ctx, true, i + 1 == bloco.cabecalhos.size() ? primeira : 0);
        for (;;) {
            ImprimirLinha(bloco.linhas, ctx, bloco.fonte);
            if (!bloco.fonte->Proximo()) break;
            ++ctx.registro;
        }
        for (Banda *b : bloco.rodapes) Imprimir(*b, ctx, true);
    }
}

// One row of a source through its bands. Aggregates count it before the bands print (so a
// running total includes it), unless a callback left every band of the row out.
bool Preparacao::ImprimirLinha(const std::vector<Banda *> &bandas, const Contexto &ctx, FonteDados *fonte) {
    // Snapshot for a row that turns out to be refused. Minimum and maximum can't be undone by
    // subtraction, so the whole state is kept.
    const std::vector<Acumulador> antes = m_acumuladores;
    Acumular(fonte, false);
    m_recusas = 0;
    bool impressa = false;
    for (Banda *b : bandas) impressa = Imprimir(*b, ctx, true) || impressa;
    // Bands that are merely hidden leave m_recusas at 0, so their rows still count; that lets a
    // report print totals without its details. No page was broken here, as a break happens just
    // for a band that prints.
    if (!impressa && m_recusas > 0) {
        m_acumuladores = antes;
        return false;
    }
    // A page break during the row has cleared the page totals, so adding the row now credits it to
    // the page where it ended and not to the one just closed.
    Acumular(fonte, true);
    return impressa;
}

// A change of group is noticed when the source is already on the next row, so the values the
// footers need must be copied before moving. A source that lists no fields leaves the copy empty.
void Preparacao::GuardarLinhaAnterior() {
    m_anterior.clear();
    for (const QString &campo : m_principal->Campos()) m_anterior.insert(campo.toLower(), m_principal->Valor(campo));
}

// Works out the headings and widths of the data columns. If any column element has its own
// heading, those are used for all; otherwise the column headers are matched by position.
void Preparacao::MontarTitulos() {
    std::vector<const Elemento *> elementos = m_elementosPrimeiraLinha;
    // No detail row was printed, so the columns come from the visible texts of the first detail
    // band, sorted in the same way.
    if (!m_temLinhaDetalhe) {
        for (Banda *b : Bandas(TipoBanda::Detalhe)) {
            for (const auto &e : b->elementos)
                if (e->visivel && e->EhTexto()) elementos.push_back(e.get());
            break;
        }
        std::stable_sort(elementos.begin(), elementos.end(),
                         [](const Elemento *a, const Elemento *b) { return a->x < b->x; });
    }
    const bool proprios = std::any_of(elementos.begin(), elementos.end(),
                                      [](const Elemento *e) { return !e->tituloColuna.isEmpty(); });
    const std::vector<Banda *> cabecalhos = Bandas(TipoBanda::CabecalhoColunas);
    bool algum = false;
    QStringList titulos;
    for (const Elemento *e : elementos) {
        QString titulo;
        if (proprios) {
            titulo = e->tituloColuna;
        } else {
            double melhor = 0;
            for (Banda *b : cabecalhos) {
                if (!b->visivel) continue;
                for (const auto &r : b->elementos) {
                    if (!r->visivel || r->tipo != TipoElemento::Texto) continue;
                    // The heading that shares the most width with the column wins. For a column
                    // from 50 to 80 mm, a heading from 45 to 60 covers 10 and one from 60 to 90
                    // covers 20, so the second is taken; without any overlap the heading stays
                    // empty.
                    const double cobre = std::min(e->x + e->largura, r->x + r->largura) - std::max(e->x, r->x);
                    if (cobre > melhor) {
                        melhor = cobre;
                        titulo = r->texto;
                    }
                }
            }
        }
        algum = algum || !titulo.isEmpty();
        titulos.append(titulo);
        m_doc.largurasColunas.push_back(e->largura);
    }
    if (algum) m_doc.titulosColunas = titulos;
}

// The steps depend on each other: the blocks and the footer reserve feed Validar, the reserve
// gives the limit for rows, and the aggregates must exist before the first page prints its
// headers.
bool Preparacao::Executar(QString *erro) {
    m_doc = Documento();
    m_doc.titulo = m_rel.titulo.isEmpty() ? m_rel.nome : m_rel.titulo;
    m_doc.tamanho = QSizeF(m_rel.LarguraPagina(), m_rel.AlturaPagina());
    m_doc.orientacao = m_rel.papel.orientacao;
    m_doc.margens = m_rel.margens;
    m_doc.copias = std::max(1, m_rel.copias);

    QString nomePrincipal;
    // The first detail band names the main source; the names on further detail bands are not
    // consulted here.
    for (Banda *b : Bandas(TipoBanda::Detalhe)) {
        nomePrincipal = b->fonteDados;
        break;
    }
    m_principal = m_rel.BuscarFonte(nomePrincipal);
    if (!nomePrincipal.isEmpty() && !m_principal) {
        if (erro) *erro = QStringLiteral("Fonte de dados inexistente: %1.").arg(nomePrincipal);
        return false;
    }

    // Sub-detail blocks: one per source, in the order the layout names them; headers and
    // footers without a source belong to the first block.
    for (const auto &b : m_rel.bandas) {
        if (b->tipo != TipoBanda::SubDetalhe) continue;
        auto it = std::find_if(m_blocos.begin(), m_blocos.end(), [&](const BlocoSub &s) {
            return s.nome.compare(b->fonteDados, Qt::CaseInsensitive) == 0;
        });
        if (it == m_blocos.end()) {
            BlocoSub s;
            s.nome = b->fonteDados;
            s.fonte = m_rel.BuscarFonte(b->fonteDados);
            m_blocos.push_back(s);
            // Adding to the vector invalidates the iterator, so it is taken again.
            it = m_blocos.end() - 1;
        }
        it->linhas.push_back(b.get());
    }
    // A second walk, because a block's header may stand before its sub-detail band in the layout
    // and the block must exist first.
    for (const auto &b : m_rel.bandas) {
        if (b->tipo != TipoBanda::CabecalhoSubDetalhe && b->tipo != TipoBanda::RodapeSubDetalhe) continue;
        auto it = std::find_if(m_blocos.begin(), m_blocos.end(), [&](const BlocoSub &s) {
            return b->fonteDados.isEmpty() || s.nome.compare(b->fonteDados, Qt::CaseInsensitive) == 0;
        });
        if (it == m_blocos.end()) {
            if (erro) *erro = QStringLiteral("A banda %1 não tem sub-detalhe.").arg(b->nome);
            return false;
        }
        (b->tipo == TipoBanda::CabecalhoSubDetalhe ? it->cabecalhos : it->rodapes).push_back(b.get());
    }

    // Hidden footers reserve nothing. The same sum is used by Validar, by the limit for rows and
    // by FecharPagina.
    for (Banda *b : Bandas(TipoBanda::RodapePagina))
        if (b->visivel) m_reservaRodape += b->altura;
    if (!Validar(erro)) return false;
    for (BlocoSub &bloco : m_blocos)
        if (!bloco.fonte) {
            if (erro) *erro = QStringLiteral("Fonte de dados inexistente: %1.").arg(bloco.nome);
            return false;
        }
    // On A4 portrait with a 10 mm bottom margin and 15 mm of footers, rows may go down to 272 mm.
    m_limite = m_rel.AlturaPagina() - m_rel.margens.base - m_reservaRodape;
    MontarAcumuladores();

    // An empty source is a success with no pages, though the document still gets its column
    // headings. Primeiro is called again further on, so a source must accept being restarted.
    if (m_principal && !m_rel.imprimirSeVazio && !m_principal->Primeiro()) {
        MontarTitulos();
        return true;
    }
    AbrirPagina();

    const auto detalhes = Bandas(TipoBanda::Detalhe);
    const int niveis = int(m_rel.grupos.size());
    // The value that holds a group together. A group with neither callback nor field has a
    // constant key and changes just when an outer group does.
    auto chave = [&](int nivel) {
        const Grupo &g = *m_rel.grupos[nivel];
        return g.chave ? g.chave(ContextoPrincipal()) : (g.campo.isEmpty() ? QVariant() : m_principal->Valor(g.campo));
    };
    // Closes the groups from the innermost up to level `ate`. With `anterior` the source is
    // already on the next group's row, so fields are read from the saved one.
    auto imprimirRodapes = [&](int ate, bool anterior) {
        for (int k = niveis - 1; k >= ate; --k) {
            Contexto ctx = ContextoPrincipal();
            if (anterior && !m_principal->Campos().isEmpty()) ctx.linhaAnterior = &m_anterior;
            Imprimir(m_rel.grupos[k]->rodape, ctx, true);
        }
    };
    // Height of one row, kept together with a group header so that the header isn't the last thing
    // on a page.
    double alturaDetalhe = 0;
    for (Banda *b : detalhes)
        if (b->visivel) alturaDetalhe += b->altura;

    // Without a main source the detail bands print once, as a form, followed by the sub-detail
    // blocks.
    if (!m_principal) {
        m_registro = 1;
        for (Banda *b : detalhes) Imprimir(*b, ContextoPrincipal(), true);
        ImprimirBlocos();
    } else if (m_principal->Primeiro()) {
        QVariantList chaves;
        bool primeira = true;
        for (;;) {
            ++m_registro;
            QVariantList atuais;
            for (int k = 0; k < niveis; ++k) atuais.append(chave(k));
            // Level from which groups open: 0 on the first row opens all, `niveis` means nothing
            // changed. Otherwise it is the outermost group whose key differs, and the inner ones
            // restart with it. With three groups and a change in the second, footers 2 and 1
            // print, then headers 1 and 2, counting from 0.
            int nivel = 0;
            if (!primeira) {
                nivel = niveis;
                for (int k = 0; k < niveis; ++k)
                    if (atuais[k] != chaves[k]) {
                        nivel = k;
                        break;
                    }
                imprimirRodapes(nivel, true);
            }
            chaves = atuais;
            for (int k = nivel; k < niveis; ++k) {
                Grupo &g = *m_rel.grupos[k];
                // The test for content avoids an empty page when the group already starts at the
                // top of one.
                if (g.novaPagina && m_conteudo) {
                    FecharPagina(false);
                    AbrirPagina();
                }
                // Cleared after the old group's footer has shown its total and before the new
                // group's first row is added.
                Zerar(Escopo::Grupo, k, nullptr);
                Imprimir(g.cabecalho, ContextoPrincipal(), true, alturaDetalhe);
            }
            ImprimirLinha(detalhes, ContextoPrincipal(), m_principal);
            ImprimirBlocos();
            primeira = false;
            // Must happen before Proximo, which replaces the row.
            if (niveis > 0) GuardarLinhaAnterior();
            if (!m_principal->Proximo()) break;
        }
        // The source has not moved past its last row, so the final footers read it directly.
        imprimirRodapes(0, false);
    }

    // The summary flows after the last row and may open a page of its own, so the last page is
    // closed after it.
    for (Banda *b : Bandas(TipoBanda::Sumario)) Imprimir(*b, ContextoPrincipal(), true);
    FecharPagina(true);
    MontarTitulos();
    return true;
}

}  // namespace

// The first of two passes finds the number of pages, which the second gives to the callbacks; with
// a single pass they see 0. Layout callbacks therefore run twice in that mode and must give the
// same result both times for the count to hold. On failure `documento` keeps what it had, as it is
// replaced just at the end of the last pass.
bool Relatorio::Preparar(Documento &documento, QString *erro) {
    if (antesPreparar) antesPreparar(*this);
    // Taken once, so that both passes print the same moment.
    const QDateTime agora = dataHora.isValid() ? dataHora : QDateTime::currentDateTime();
    int total = 0;
    for (int passagem = duasPassagens ? 2 : 1; passagem > 0; --passagem) {
        Documento doc;
        Preparacao preparacao(*this, doc, total, agora);
        if (!preparacao.Executar(erro)) return false;
        total = doc.TotalPaginas();
        if (passagem == 1) documento = std::move(doc);
    }
    return true;
}

}  // namespace zv::relatorio
