#pragma once
// The banded report engine: a layout of bands and elements, filled from row sources,
// prepared into pages (documento.h) that every output paints or writes.
//
// Measures are millimetres; the origin of a band's elements is the band's top left
// corner inside the left margin. Bands print in this order: page header, title (first
// page only), column header (every page), then for every row of the main source the
// group headers that changed, the detail bands and the sub-detail blocks, then the group
// footers, the summary, and the page footer at the bottom of every page.
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zv::relatorio {

class Documento;
class Relatorio;

// The rows a report reads. Adapters over the dataset layer (or anything else) implement it.
class FonteDados {
public:
    virtual ~FonteDados() = default;
    // Moves to the first row; false when there is none.
    virtual bool Primeiro() = 0;
    // Moves to the next row; false past the last one (the current row stays the last).
    virtual bool Proximo() = 0;
    // Value of a field of the current row, the name compared without case; invalid when unknown.
    virtual QVariant Valor(const QString &campo) const = 0;
    // Field names, used to check a layout before printing; empty skips the check.
    virtual QStringList Campos() const = 0;
};

// Rows held in memory: for tests, small lists and adapters that copy their rows.
class TabelaDados : public FonteDados {
public:
    TabelaDados() = default;
    explicit TabelaDados(QStringList colunas) : m_colunas(std::move(colunas)) {}
    void AdicionarLinha(QVariantList valores) { m_linhas.append(std::move(valores)); }
    int Linhas() const { return int(m_linhas.size()); }
    bool Primeiro() override;
    bool Proximo() override;
    QVariant Valor(const QString &campo) const override;
    QStringList Campos() const override { return m_colunas; }

private:
    QStringList m_colunas;
    QList<QVariantList> m_linhas;
    qsizetype m_atual = -1;
};

// What callbacks see while a band prints.
struct Contexto {
    const Relatorio *relatorio = nullptr;
    int pagina = 0;        // 1-based page being filled
    int totalPaginas = 0;  // known only in the second pass of a two-pass report
    int registro = 0;      // 1-based row number in the band's source
    FonteDados *fonte = nullptr;
    // Values of the row just left, for group footers printed after the source moved on.
    const QHash<QString, QVariant> *linhaAnterior = nullptr;
    QVariant Valor(const QString &campo) const;
};

enum class TipoBanda {
    Titulo,
    CabecalhoPagina,
    CabecalhoColunas,
    CabecalhoGrupo,
    Detalhe,
    CabecalhoSubDetalhe,
    SubDetalhe,
    RodapeSubDetalhe,
    RodapeGrupo,
    Sumario,
    RodapePagina,
};

enum class TipoElemento { Texto, Campo, Memo, Sistema, Imagem, Linha, Forma };
enum class Alinhamento { Esquerda, Centro, Direita };
enum class AlinhamentoVertical { Topo, Centro, Base };
// System fields. PaginaDeTotal formats its text with %1 = page and %2 = page count.
enum class CampoSistema { Pagina, TotalPaginas, PaginaDeTotal, Data, Hora, DataHora };
// Aggregates sum over the element's scope: its group (group bands), its sub-detail block
// (sub-detail bands), its page (page bands) or the whole report (other bands).
enum class Agregacao { Nenhuma, Soma, Contagem, Media, Minimo, Maximo };
enum class TipoForma { Retangulo, RetanguloArredondado, Elipse };
enum class ModoImagem { Esticar, Proporcional, Centro, Normal };

// Sides of a text's frame.
enum Borda : unsigned { BordaNenhuma = 0, BordaEsquerda = 1, BordaTopo = 2, BordaDireita = 4, BordaBase = 8, BordaTodas = 15 };

struct Fonte {
    QString familia = QStringLiteral("Arial");
    double tamanho = 8;  // points
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    bool operator==(const Fonte &) const = default;
};

struct Elemento {
    TipoElemento tipo = TipoElemento::Texto;
    QString nome;
    double x = 0, y = 0, largura = 0, altura = 0;
    bool visivel = true;

    // Text of Texto and Memo, format of Sistema ("Pág. %1/%2", "dd/MM/yyyy"), fallback otherwise.
    QString texto;
    // Where a Campo, Memo or Imagem reads: first the callback, then the aggregate of
    // `campo`, then the report variable, then `campo` of the source named in `fonteDados`
    // (empty: the band's source).
    std::function<QString(const Contexto &)> aoObterTexto;
    // With aoObterTexto: the value the spreadsheet export keeps (a number, a date); invalid
    // keeps the text.
    std::function<QVariant(const Contexto &)> aoObterValor;
    QString campo;
    QString fonteDados;
    QString variavel;
    Agregacao agregacao = Agregacao::Nenhuma;
    CampoSistema sistema = CampoSistema::Pagina;
    // "#,##0.00", "0.000" (Brazilian separators) for numbers, Qt date formats for dates.
    QString formato;
    // Title of the column in the spreadsheet export; else the column header text above it.
    QString tituloColuna;

    std::optional<Fonte> fonte;  // none: the report's default font
    QColor cor = Qt::black;
    QColor fundo;  // invalid: transparent
    Alinhamento alinhamento = Alinhamento::Esquerda;
    AlinhamentoVertical alinhamentoVertical = AlinhamentoVertical::Topo;
    bool cortarTexto = true;  // single-line text cut at the element's width
    unsigned bordas = BordaNenhuma;

    // Picture: a given image, a file, or `campo` holding the image bytes.
    QImage imagem;
    QString arquivo;
    ModoImagem modoImagem = ModoImagem::Proporcional;

    // Line from (x, y) to (x + largura, y + altura); shapes fill their box.
    double espessura = 0.2;  // mm
    TipoForma forma = TipoForma::Retangulo;
    double raio = 2;  // rounded corners, mm

    bool EhTexto() const;
};

struct Banda {
    TipoBanda tipo = TipoBanda::Detalhe;
    QString nome;
    double altura = 0;
    bool visivel = true;
    QColor fundo;
    // Detail and sub-detail bands: the named source (empty: the report's main source).
    // A sub-detail block (its headers, rows and footers) is run again for every main row.
    QString fonteDados;
    bool naPrimeiraPagina = true;  // page headers
    bool naUltimaPagina = true;    // page footers
    // Called before every print of the band; false leaves it out this time. It may hide,
    // move or resize the band's elements or the band itself.
    std::function<bool(Banda &, const Contexto &)> antesImprimir;
    std::vector<std::unique_ptr<Elemento>> elementos;

    Elemento &Adicionar(TipoElemento tipo, const QString &nome, double x, double y, double largura,
                        double altura);
    Elemento &AdicionarTexto(const QString &nome, const QString &texto, double x, double y,
                             double largura, double altura);
    Elemento &AdicionarCampo(const QString &nome, const QString &campo, double x, double y,
                             double largura, double altura);
    Elemento &AdicionarMemo(const QString &nome, const QString &campo, double x, double y,
                            double largura, double altura);
    Elemento &AdicionarSistema(const QString &nome, CampoSistema sistema, double x, double y,
                               double largura, double altura, const QString &formato = {});
    Elemento &AdicionarLinha(const QString &nome, double x, double y, double largura, double altura);
    Elemento *BuscarElemento(const QString &nome) const;
};

// A break on a value of the main source: its header before the first row of every run of
// equal keys, its footer after the last.
struct Grupo {
    QString nome;
    QString campo;
    std::function<QVariant(const Contexto &)> chave;  // instead of the field
    bool novaPagina = false;                           // each group starts a page
    Banda cabecalho;
    Banda rodape;
};

enum class Orientacao { Retrato, Paisagem };

struct Papel {
    double largura = 210, altura = 297;  // mm, as the portrait sheet
    Orientacao orientacao = Orientacao::Retrato;
};

struct Margens {
    double esquerda = 10, topo = 10, direita = 10, base = 10;
};

class Relatorio {
public:
    Relatorio();
    ~Relatorio();
    Relatorio(const Relatorio &) = delete;
    Relatorio &operator=(const Relatorio &) = delete;

    QString nome;
    QString titulo;  // document title of the PDF and the print job
    Papel papel;
    Margens margens;
    Fonte fontePadrao;
    int copias = 1;
    // Prepare twice so callbacks see the page count in Contexto::totalPaginas.
    bool duasPassagens = false;
    // Date and time of the system fields; invalid: the moment of preparation.
    QDateTime dataHora;
    // Values the layout reads by name (titles, operator, version...).
    QHash<QString, QVariant> variaveis;
    // Relative picture files of the layout are found here.
    QString pastaBase;
    // Without rows in the main source: false prepares no page at all.
    bool imprimirSeVazio = true;
    // Called once before preparation: the place to hide or line up what the caller left unfilled.
    std::function<void(Relatorio &)> antesPreparar;
    // Called as each page starts (1-based), for progress shown while a long report prepares.
    std::function<void(int pagina)> aoGerarPagina;

    std::vector<std::unique_ptr<Banda>> bandas;
    std::vector<std::unique_ptr<Grupo>> grupos;

    Banda &AdicionarBanda(TipoBanda tipo, const QString &nome, double altura);
    Grupo &AdicionarGrupo(const QString &nome, const QString &campo);
    Banda *BuscarBanda(const QString &nome) const;
    Elemento *BuscarElemento(const QString &nome) const;

    // The main source has the empty name. The report does not own its sources.
    void DefinirFonte(FonteDados *fonte) { DefinirFonte(QString(), fonte); }
    void DefinirFonte(const QString &nome, FonteDados *fonte);
    FonteDados *BuscarFonte(const QString &nome) const;

    // Page size in mm as printed (orientation applied).
    double LarguraPagina() const;
    double AlturaPagina() const;
    double LarguraUtil() const { return LarguraPagina() - margens.esquerda - margens.direita; }

    // Lays the report out into pages. False with the reason when the layout cannot be
    // printed (an unknown field or source, a page too small for its fixed bands).
    bool Preparar(Documento &documento, QString *erro = nullptr);

private:
    QHash<QString, FonteDados *> m_fontes;
};

// Converts the screen pixels of layouts drawn at 96 dpi into millimetres.
inline double MmDePixels(double pixels) { return pixels * 25.4 / 96.0; }

}  // namespace zv::relatorio
