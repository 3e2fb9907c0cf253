/*
 * Prints generic column lists from three ready-made layouts, one per Familia, which the caller
 * fills in instead of drawing a report of its own. The constructor loads the layout and hooks the
 * memo columns; the caller then sets titles, columns and sources, and Imprimir hands the report to
 * the print routine. When the report is prepared, AntesImprimir hides what was left unfilled,
 * lines the columns up with their headers and stores one format rule per memo column in m_regras.
 * TextoColuna and ValorColuna read those rules, together with the field names in Hint, row by row.
 * The grouped family, Generico02, leaves that path early for AntesImprimirAgrupado, which also
 * handles master lines and partial totals.
 */
#include "output/generico.h"

#include "platform/report/medidas.h"

#include "core/variaveis.h"
#include "output/preimprimenovo.h"
#include "platform/report/layoutjson.h"
#include "platform/report/relatorio.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>

#include <algorithm>

namespace zv {

using relatorio::MmDePixels;

namespace {

// Tells which string a marker is compared with: the column's Origem, its HelpKeyword (Ajuda), or
// either one.
enum class Onde { Qualquer, Origem, Ajuda };

// One step of a column's rule list. RegraColuna tries the steps in order and the first that
// matches wins, so their order is part of the rule.
struct PassoFormato {
    Onde onde;
    const char *marcador;
    int regra;  // TGenerico::Regra
};

// These five are keys compared by exact equality, letter case included, and are not handed to a
// formatter. A column given "dd/mm/aa" matches none of them and prints as plain text.
const char *const DuasCasas = "#,##0.00";
const char *const TresCasas = "#,##0.000";
const char *const Hora = "hh:mm";
const char *const DataCurta = "DD/MM/AA";
const char *const DataHora = "dd/mm/yy hh:mm";

// The field's text as the report shows it before formatting: Brazilian numbers and dates.
QString TextoValor(const QVariant &v) {
    // The date forms here are fixed-width on purpose of TextoColuna, which cuts short dates and
    // times out of them by character position.
    switch (v.typeId()) {
    // Fifteen significant digits hide the binary tail of a double, and no thousands separator is
    // added: 1234.5 becomes "1234,5", which LerNumero reads back correctly.
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default: return v.toString();
    }
}

// Reads Brazilian notation: dots are dropped as thousands separators and the comma becomes the
// decimal point, so "1.234,56" gives 1234.56. Text with a decimal dot must not come here, as "1.5"
// would give 15. Empty or unreadable text gives 0.
double LerNumero(const QString &texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

// Text is read by its first ten characters, so a time after the date does no harm. Anything else
// yields an invalid QDate, which the callers test with isValid.
QDate LerData(const QVariant &v) {
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return QDate::fromString(v.toString().left(10), QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// The column count fixed here drives the loops below, so the layout must hold a Db and an Lb
// element for each number up to 15 in Generico05 and up to 14 in the others.
TGenerico::TGenerico(Familia familia, QWidget *parent)
    : ZvForm(parent), m_relatorio(std::make_unique<relatorio::Relatorio>()), m_familia(familia),
      m_colunas(familia == Familia::Generico05 ? 15 : 14) {
    const QString nome = familia == Familia::Generico05   ? QStringLiteral("generico05")
                         : familia == Familia::Generico02 ? QStringLiteral("generico02")
                                                          : QStringLiteral("generico01");
    // Drops the small "g" and puts a capital in its place: "generico05" becomes "Generico05", and
    // the report below becomes "PrGenerico05".
    setObjectName(QStringLiteral("G") + nome.mid(1));
    // Qt deletes the form when it closes, so it has to be created with new and not touched after
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    QFile f(QStringLiteral(":/output/layouts/") + nome + QStringLiteral(".json"));
    QString erro;
    // The layout ships with the program: failing to read it is a build fault.
    if (!f.open(QIODevice::ReadOnly) || !relatorio::CarregarLayoutJson(*m_relatorio, f.readAll(), &erro))
        qFatal("generic list layout %s: %s", qPrintable(nome), qPrintable(erro));
    m_relatorio->nome = QStringLiteral("PrG") + nome.mid(1);
    // The callbacks keep only the column's name and look up Hint and m_regras when they run. That
    // is why DefinirColuna can be called after construction and still take effect.
    for (int n = 1; n <= m_colunas; ++n) {
        if (!ColunaMemo(n)) continue;
        const QString coluna = QStringLiteral("Db%1").arg(n, 2, 10, QLatin1Char('0'));
        Elemento(coluna)->aoObterTexto = [this, coluna](const relatorio::Contexto &ctx) { return TextoColuna(coluna, ctx); };
        Elemento(coluna)->aoObterValor = [this, coluna](const relatorio::Contexto &ctx) { return ValorColuna(coluna, ctx); };
    }
    // Leaves the layout work until the report is prepared, when the caller's columns, titles and
    // totals are already in place.
    m_relatorio->antesPreparar = [this](relatorio::Relatorio &) { AntesImprimir(); };
}

TGenerico::~TGenerico() = default;

// Gives null for a name the layout lacks. DefinirColuna and the Mbx stripe test for that; the
// layout steps use the result directly and rely on the names being there.
relatorio::Elemento *TGenerico::Elemento(const QString &nome) const { return m_relatorio->BuscarElemento(nome); }

// Memo columns keep their field name in Hint and get their text from TextoColuna; the others are
// bound through campo. The numbers must agree with the keys of the rule tables in RegraColuna,
// since a memo column without an entry there can only print as plain text.
bool TGenerico::ColunaMemo(int coluna) const {
    if (m_familia == Familia::Generico02) return false;
    if (m_familia == Familia::Generico05)
        return (coluna >= 2 && coluna <= 5) || coluna == 8 || coluna == 12;
    return (coluna >= 1 && coluna <= 5) || coluna == 8 || coluna == 10 || coluna == 12;
}

// One stripe state for the whole program, shared by the forms that are not Generico02. It is not
// reset between reports, so a list may begin with either colour.
int &TGenerico::Listrado() {
    static int listrado = 0;
    return listrado;
}

// Only the header receives the position, converted from pixels; AntesImprimir later copies it to
// the data column. A column number the layout does not have is ignored.
void TGenerico::DefinirColuna(int coluna, const QString &titulo, const QString &campo, double esquerda, double largura,
                              const QString &formato) {
    const QString n = QStringLiteral("%1").arg(coluna, 2, 10, QLatin1Char('0'));
    relatorio::Elemento *lb = Elemento(QStringLiteral("Lb") + n);
    relatorio::Elemento *db = Elemento(QStringLiteral("Db") + n);
    if (!lb || !db) return;
    lb->texto = titulo;
    // The header sits in the page header band: the spreadsheet takes the titles from here.
    db->tituloColuna = titulo;
    lb->x = MmDePixels(esquerda);
    lb->largura = MmDePixels(largura);
    // A memo column's field goes to Hint because its text is built by callback; setting campo
    // would bypass the format rules.
    if (ColunaMemo(coluna)) Hint.insert(db->nome, campo);
    else db->campo = campo;
    // An empty format leaves an earlier one standing; it does not clear it.
    if (!formato.isEmpty()) HelpKeyword.insert(db->nome, formato);
}

void TGenerico::DefinirTitulos(const QString &principal, const QString &secundario, const QString &terciario) {
    Elemento(QStringLiteral("TituloPrincipal"))->texto = principal;
    Elemento(QStringLiteral("TituloSecundario"))->texto = secundario;
    // Leaving this one empty is what makes AntesImprimir hide it and shorten the header.
    Elemento(QStringLiteral("TituloTerciario"))->texto = terciario;
    // The listing's name is the document's title (an exported page's title), not the component's.
    if (!principal.trimmed().isEmpty()) m_relatorio->titulo = principal.trimmed();
}

void TGenerico::DefinirFonte(relatorio::FonteDados *fonte) { m_relatorio->DefinirFonte(fonte); }

// "Sub" is the source of the rows under each master line; AntesImprimirAgrupado looks it up by
// this same name to see whether there are any.
void TGenerico::DefinirFonteDetalhe(relatorio::FonteDados *fonte) { m_relatorio->DefinirFonte(QStringLiteral("Sub"), fonte); }

// Picks a column's format from its Origem and HelpKeyword. The same marker can mean different
// things by column: in the first table "DD/MM/AA" in HelpKeyword gives DataCurta for Db01,
// DataCurtaEsquerda for Db04 and DataLonga for Db12, while Db03 has no step for it and stays
// Texto.
TGenerico::Regra TGenerico::RegraColuna(const QString &nome) const {
    using R = Regra;
    // Step order matters when Origem and HelpKeyword hold different markers. With "#,##0.00" in
    // one and "DD/MM/AA" in the other, Db08 becomes a date, as that step comes first, but Db02
    // becomes a two-decimal number.
    static const QHash<QString, std::vector<PassoFormato>> tabela01 = {
        {"Db01", {{Onde::Qualquer, DuasCasas, int(R::DuasCasas)}, {Onde::Qualquer, TresCasas, int(R::TresCasas)},
                  {Onde::Origem, Hora, int(R::Hora)}, {Onde::Ajuda, DataHora, int(R::DataHora)},
                  {Onde::Qualquer, DataCurta, int(R::DataCurta)}}},
        {"Db02", {{Onde::Qualquer, DuasCasas, int(R::DuasCasas)}, {Onde::Qualquer, TresCasas, int(R::TresCasas)},
                  {Onde::Origem, Hora, int(R::Hora)}, {Onde::Qualquer, DataCurta, int(R::DataCurta)}}},
        {"Db03", {{Onde::Qualquer, DuasCasas, int(R::DuasCasas)}, {Onde::Qualquer, TresCasas, int(R::TresCasas)},
                  {Onde::Origem, Hora, int(R::Hora)}}},
        {"Db04", {{Onde::Qualquer, DuasCasas, int(R::DuasCasas)}, {Onde::Qualquer, TresCasas, int(R::TresCasas)},
                  {Onde::Ajuda, DataCurta, int(R::DataCurtaEsquerda)}, {Onde::Origem, Hora, int(R::Hora)}}},
        {"Db05", {{Onde::Qualquer, DuasCasas, int(R::DuasCasas)}, {Onde::Qualquer, TresCasas, int(R::TresCasas)},
                  {Onde::Ajuda, DataCurta, int(R::DataCurtaEsquerda)}, {Onde::Origem, Hora, int(R::Hora)}}},
        {"Db08", {{Onde::Qualquer, DataCurta, int(R::DataCurta)}, {Onde::Qualquer, DuasCasas, int(R::DuasCasas)},
                  {Onde::Qualquer, TresCasas, int(R::TresCasas)}, {Onde::Origem, Hora, int(R::Hora)}}},
        {"Db10", {{Onde::Qualquer, DataCurta, int(R::DataCurta)}, {Onde::Qualquer, DuasCasas, int(R::DuasCasas)},
                  {Onde::Qualquer, TresCasas, int(R::TresCasas)}, {Onde::Origem, Hora, int(R::Hora)}}},
        {"Db12", {{Onde::Qualquer, DuasCasas, int(R::DuasCasas)}, {Onde::Qualquer, TresCasas, int(R::TresCasas)},
                  {Onde::Ajuda, DataCurta, int(R::DataLonga)}, {Onde::Origem, Hora, int(R::Hora)}}},
    };
    // The Generico05 table has no three-decimal step, so "#,##0.000" leaves its columns as plain
    // text.
    static const QHash<QString, std::vector<PassoFormato>> tabela05 = {
        {"Db02", {{Onde::Qualquer, DuasCasas, int(R::DuasCasas)}, {Onde::Origem, Hora, int(R::Hora)},
                  {Onde::Qualquer, DataCurta, int(R::DataCurtaEsquerda)}}},
        {"Db03", {{Onde::Qualquer, DuasCasas, int(R::DuasCasas)}, {Onde::Origem, Hora, int(R::Hora)}}},
        {"Db04", {{Onde::Qualquer, DuasCasas, int(R::DuasCasas)}, {Onde::Ajuda, DataCurta, int(R::DataCurta)},
                  {Onde::Origem, Hora, int(R::Hora)}}},
        {"Db05", {{Onde::Qualquer, DuasCasas, int(R::DuasCasas)}, {Onde::Origem, Hora, int(R::Hora)}}},
        {"Db08", {{Onde::Qualquer, DuasCasas, int(R::DuasCasas)}, {Onde::Origem, Hora, int(R::Hora)}}},
        {"Db12", {{Onde::Qualquer, DuasCasas, int(R::DuasCasas)}, {Onde::Ajuda, DataCurta, int(R::DataLonga)},
                  {Onde::Origem, Hora, int(R::Hora)}}},
    };
    const auto &tabela = m_familia == Familia::Generico05 ? tabela05 : tabela01;
    const QString origem = Origem.value(nome), ajuda = HelpKeyword.value(nome);
    for (const PassoFormato &p : tabela.value(nome)) {
        const QLatin1String marcador(p.marcador);
        // Each half rules out the one place the step does not accept, so a Qualquer step passes
        // through both.
        const bool achou = (p.onde != Onde::Ajuda && origem == marcador) || (p.onde != Onde::Origem && ajuda == marcador);
        if (achou) return Regra(p.regra);
    }
    return Regra::Texto;
}

QString TGenerico::TextoColuna(const QString &nome, const relatorio::Contexto &ctx) const {
    // "xx" in Hint marks a column with fixed text: in Generico05 the element's own text is printed
    // and no field is read. Db02 is excepted and treats its Hint as a field name.
    if (m_familia == Familia::Generico05 && nome != QLatin1String("Db02") && Hint.value(nome) == QLatin1String("xx"))
        return Elemento(nome)->texto;
    const QVariant valor = ctx.Valor(Hint.value(nome));
    const QString texto = TextoValor(valor);
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // Before AntesImprimir has filled m_regras, columns fall back to plain text.
    switch (m_regras.value(nome, Regra::Texto)) {
    // The number is read back from the text and written with Brazilian separators, so 1234.5
    // prints as "1.234,50". An empty field reads as 0 and prints "0,00", not a blank.
    case Regra::DuasCasas: return brasil.toString(LerNumero(texto), 'f', 2);
    case Regra::TresCasas: return brasil.toString(LerNumero(texto), 'f', 3);
    // Keeps hours and minutes: "08:30:15" becomes "08:30".
    case Regra::Hora: return texto.left(5);
    case Regra::DataCurta:
    // Cuts by position: "25/12/2024" gives "25/12/" plus the last two digits of "2024", so
    // "25/12/24". Both short-date rules give the same text and differ only in alignment, set in
    // AntesImprimir.
    case Regra::DataCurtaEsquerda: return texto.left(6) + texto.mid(6, 4).right(2);
    case Regra::DataLonga: {
        const QDate d = LerData(valor);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    // As the short date, plus the six characters from position 10, which are the space and the
    // time: "25/12/2024 14:30:00" becomes "25/12/24 14:30".
    case Regra::DataHora: return texto.left(6) + texto.mid(6, 4).right(2) + texto.mid(10, 6);
    case Regra::Texto: break;
    }
    return texto;
}

// Gives the typed value behind the printed text, or an empty QVariant when the column has none.
QVariant TGenerico::ValorColuna(const QString &nome, const relatorio::Contexto &ctx) const {
    switch (m_regras.value(nome, Regra::Texto)) {
    case Regra::DuasCasas:
    case Regra::TresCasas: {
        // The value comes from the formatted text and so carries its rounding: 2.346 under the
        // two-decimal rule is returned as 2.35. Only a fixed "xx" text can be empty here, since a
        // formatted number has digits.
        const QString texto = TextoColuna(nome, ctx);
        return texto.isEmpty() ? QVariant() : QVariant(LerNumero(texto));
    }
    case Regra::DataLonga: {
        const QDate d = LerData(ctx.Valor(Hint.value(nome)));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case Regra::Texto: {
        // A number of the source (a credit limit) stays a number; text columns stay text.
        const QVariant v = ctx.Valor(Hint.value(nome));
        return relatorio::EhValorNumerico(v) ? v : QVariant();
    }
    // Times, short dates and date-times have no value of their own; only their text is available.
    default:
        return {};
    }
}

// The steps depend on each other: column visibility is settled first, headers copy it, separators
// read the headers, and the row height is fixed before the separators take it.
void TGenerico::AntesImprimir() {
    relatorio::Relatorio &r = *m_relatorio;
    relatorio::Banda *cabecalho = r.BuscarBanda(QStringLiteral("Cabecalho"));
    relatorio::Banda *dados = r.BuscarBanda(QStringLiteral("BandaDados"));
    relatorio::Banda *detalhada = r.BuscarBanda(QStringLiteral("QrDetalhada"));
    auto e = [this](const QString &nome) { return Elemento(nome); };
    auto numero = [](const QString &prefixo, int n) { return prefixo + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };

    // 1. Without a third title the header closes up under the second.
    relatorio::Elemento *terciario = e(QStringLiteral("TituloTerciario"));
    // The visivel test makes this run once. On a second preparation the title is already hidden,
    // so the headers are not moved up again.
    if (terciario->texto.isEmpty() && terciario->visivel) {
        const double alturaAntes = cabecalho->altura;
        terciario->visivel = false;
        e(QStringLiteral("QrLinha1"))->visivel = false;
        // The header is cut to 80 pixels at most. One of 110 would lose 30, and subir moves the
        // column headers up by that much; a header already at 80 or lower moves nothing.
        cabecalho->altura = std::min(cabecalho->altura, MmDePixels(80));
        const double subir = alturaAntes - cabecalho->altura;
        for (const auto &el : cabecalho->elementos)
            if (el->nome.startsWith(QLatin1String("Lb0")) || el->nome.startsWith(QLatin1String("Lb1")) ||
                el->nome == QLatin1String("Lbx") || el->nome.startsWith(QLatin1String("Sh")))
                el->y -= subir;
    }
    // 2. Who, when and which version.
    e(QStringLiteral("QrVersao"))->texto = VersaoPrograma;
    e(QStringLiteral("QrDataHora"))->texto = DataHoraServidorTexto;
    e(QStringLiteral("QrOperador"))->texto = ApelidoUsuario;
    // 3. Stripes only when the machine prints them.
    if (ImprimeAmarelo)
        dados->antesImprimir = [this](relatorio::Banda &b, const relatorio::Contexto &) { return AntesImprimirDados(b); };
    else
        dados->antesImprimir = nullptr;
    // Generico02 shares only the steps above, so anything it also needs must come before this
    // return or be repeated in AntesImprimirAgrupado.
    if (m_familia == Familia::Generico02) {
        AntesImprimirAgrupado();
        return;
    }
    // 4. Columns nobody filled.
    for (int n = 1; n <= m_colunas; ++n) {
        relatorio::Elemento *db = e(numero(QStringLiteral("Db"), n));
        // For memo columns Hint is the only sign of being filled, since DefinirColuna leaves their
        // campo alone.
        if (ColunaMemo(n)) {
            db->visivel = !Hint.value(db->nome).isEmpty();
            continue;
        }
        // A campo equal to the element's own name, in any letter case, is the layout's placeholder
        // and counts as unfilled.
        const bool semCampo = db->campo.isEmpty() || db->campo.compare(db->nome, Qt::CaseInsensitive) == 0;
        bool oculta = semCampo && !db->aoObterTexto;
        // In Generico05, columns after the first may also name their field in Hint. Such a column
        // stays visible and takes campo from there, unless a text callback already supplies it.
        if (m_familia == Familia::Generico05 && n > 1) {
            oculta = oculta && Hint.value(db->nome).isEmpty();
            if (!oculta && semCampo && !db->aoObterTexto) db->campo = Hint.value(db->nome);
        }
        db->visivel = !oculta;
        if (oculta) db->campo.clear();  // the placeholder is no field of the source
    }
    // 5-7. The long text under each row, the picture column.
    relatorio::Elemento *rich = e(QStringLiteral("MbRich"));
    relatorio::Elemento *memo = e(QStringLiteral("MbDetalhada"));
    relatorio::Elemento *imagem = e(QStringLiteral("DbImagem"));
    const double largura = r.LarguraUtil();
    auto mostrarDetalhe = [&] {
        detalhada->visivel = true;
        e(QStringLiteral("Linha0"))->visivel = true;
        e(QStringLiteral("Linha1"))->visivel = true;
    };
    rich->visivel = false;
    memo->visivel = false;
    if (!rich->campo.isEmpty()) {
        mostrarDetalhe();
        rich->visivel = true;
        rich->x = 0, rich->y = 0, rich->largura = largura;
    }
    imagem->visivel = !imagem->campo.isEmpty();
    if (!memo->campo.isEmpty()) {
        mostrarDetalhe();
        memo->visivel = true;
        memo->x = 0;
        memo->y = m_familia == Familia::Generico05 ? 0 : MmDePixels(1);
        memo->largura = largura;
        // "help" in the memo's Hint sends its field to the rich text element instead. The field is
        // copied, so the clearing of campo below has to come after this. On a second preparation
        // the rich element already holds the field and shows by itself.
        if (Hint.value(memo->nome) == QLatin1String("help")) {
            memo->visivel = false;
            rich->visivel = true;
            rich->campo = memo->campo;
            rich->x = 0, rich->y = 0, rich->largura = largura;
        }
    }
    if (!memo->visivel) memo->campo.clear();
    if (!rich->visivel) rich->campo.clear();
    // 10. Headers follow their columns; columns take their header's place.
    for (int n = 1; n <= m_colunas; ++n) {
        relatorio::Elemento *db = e(numero(QStringLiteral("Db"), n));
        relatorio::Elemento *lb = e(numero(QStringLiteral("Lb"), n));
        lb->visivel = db->visivel;
        db->x = lb->x;
        db->largura = lb->largura;
    }
    // 8. Separator n stands before column n + 1 when that column shows.
    for (int n = 1; n < m_colunas; ++n) {
        // Runs after step 10 because it reads the headers' visibility. Sh stands among the headers
        // and Shd in the rows; both sit half a millimetre left of the next column.
        relatorio::Elemento *sh = e(numero(QStringLiteral("Sh"), n));
        relatorio::Elemento *shd = e(numero(QStringLiteral("Shd"), n));
        relatorio::Elemento *seguinte = e(numero(QStringLiteral("Lb"), n + 1));
        sh->visivel = shd->visivel = seguinte->visivel;
        sh->x = seguinte->x - 0.5;
        shd->x = sh->x;
    }
    // 11. Totals and their captions.
    for (int n = 1; n <= 5; ++n) {
        relatorio::Elemento *soma = e(QStringLiteral("Soma%1").arg(n));
        // A total shows when it has a field or a callback that builds its text.
        soma->visivel = !soma->campo.isEmpty() || bool(soma->aoObterTexto);
    }
    // The band depends on Soma1 alone, so a list with totals must fill the first one for the
    // others to print.
    r.BuscarBanda(QStringLiteral("Totalizador"))->visivel = e(QStringLiteral("Soma1"))->visivel;
    for (int n = 1; n <= 4; ++n) {
        relatorio::Elemento *rotulo = e(QStringLiteral("SomaLabel%1").arg(n));
        // A caption still equal to its element's name is the layout's placeholder and is hidden
        // like an empty one.
        rotulo->visivel = rotulo->texto != rotulo->nome && !rotulo->texto.trimmed().isEmpty();
    }
    // 12. Closing lines.
    r.BuscarBanda(QStringLiteral("QrRodape"))->visivel = !e(QStringLiteral("QrMemo1"))->texto.isEmpty();
    // 13. Without a picture the row is one line high.
    if (!imagem->visivel) dados->altura = e(QStringLiteral("Db01"))->altura + MmDePixels(2);
    // Column formats, then the separators as high as the row.
    m_regras.clear();
    // Rules are worked out once per preparation, not per row. A format changed afterwards takes
    // effect at the next preparation.
    for (int n = 1; n <= m_colunas; ++n) {
        if (!ColunaMemo(n)) continue;
        relatorio::Elemento *db = e(numero(QStringLiteral("Db"), n));
        const Regra regra = RegraColuna(db->nome);
        m_regras.insert(db->nome, regra);
        // DataCurtaEsquerda is left out so that it keeps the layout's alignment; that is its one
        // difference from DataCurta.
        if (regra == Regra::Hora || regra == Regra::DataCurta || regra == Regra::DataHora)
            db->alinhamento = relatorio::Alinhamento::Centro;
    }
    for (int n = 1; n < m_colunas; ++n) e(numero(QStringLiteral("Shd"), n))->altura = dados->altura;
    // Sets the detail band's height row by row from whichever text element is in use, plus one
    // pixel.
    detalhada->antesImprimir = [rich, memo](relatorio::Banda &b, const relatorio::Contexto &) {
        b.altura = (rich->visivel ? rich->altura : memo->altura) + MmDePixels(1);
        return true;
    };
}

// Colours one row and flips the state for the next: state 0 paints white and leaves 1, state 1
// paints yellow and leaves 0. The elements are painted along with the band so that their own
// background does not break the stripe.
bool TGenerico::AntesImprimirDados(relatorio::Banda &banda) {
    // Generico02 keeps its stripe state in the form's ListradoForm, apart from the shared one.
    int &listrado = m_familia == Familia::Generico02 ? ListradoForm : Listrado();
    const bool amarelo = listrado == 1;
    listrado = amarelo ? 0 : 1;
    const QColor cor = amarelo ? QColor(0xFF, 0xFF, 0xDF) : QColor(Qt::white);
    banda.fundo = cor;
    for (int n = 1; n <= m_colunas; ++n)
        Elemento(QStringLiteral("Db%1").arg(n, 2, 10, QLatin1Char('0')))->fundo = cor;
    Elemento(QStringLiteral("MbDetalhada"))->fundo = cor;
    if (relatorio::Elemento *mbx = Elemento(QStringLiteral("Mbx"))) mbx->fundo = cor;
    return true;
}

// The Generico02 counterpart of steps 4 to 13. This family has no memo columns, so columns are
// judged by campo and callback alone, and m_regras is not used.
void TGenerico::AntesImprimirAgrupado() {
    relatorio::Relatorio &r = *m_relatorio;
    auto e = [this](const QString &nome) { return Elemento(nome); };
    auto numero = [](const QString &prefixo, int n) { return prefixo + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    auto semCampo = [](const relatorio::Elemento *el) {
        return (el->campo.isEmpty() || el->campo.compare(el->nome, Qt::CaseInsensitive) == 0) && !el->aoObterTexto;
    };
    // Columns nobody filled; the memo column takes the place of column 6.
    for (int n = 1; n <= m_colunas; ++n) {
        relatorio::Elemento *db = e(numero(QStringLiteral("Db"), n));
        db->visivel = !semCampo(db);
        if (!db->visivel) db->campo.clear();
    }
    relatorio::Elemento *mbx = e(QStringLiteral("Mbx"));
    mbx->visivel = !semCampo(mbx);
    if (!mbx->visivel) mbx->campo.clear();
    for (int n = 1; n <= m_colunas; ++n) {
        relatorio::Elemento *db = e(numero(QStringLiteral("Db"), n));
        relatorio::Elemento *lb = e(numero(QStringLiteral("Lb"), n));
        lb->visivel = db->visivel;
        db->x = lb->x;
        db->largura = lb->largura;
    }
    // Has to follow the loop above, which would otherwise hide header 6 again when Db06 has no
    // field. Db06 gives way even if it was filled.
    if (mbx->visivel) {
        relatorio::Elemento *lb06 = e(QStringLiteral("Lb06"));
        e(QStringLiteral("Db06"))->visivel = false;
        lb06->visivel = true;
        mbx->x = lb06->x;
        mbx->largura = lb06->largura;
    }
    // Separator 1 follows column 1; separator n follows column n + 1 (5 also the memo column).
    for (int n = 1; n < m_colunas; ++n) {
        relatorio::Elemento *shd = e(numero(QStringLiteral("Shd"), n));
        relatorio::Elemento *sh = e(numero(QStringLiteral("Sh"), n));
        const int segue = n == 1 ? 1 : n + 1;
        // With the memo column in use Db06 is hidden, so separator 5 needs the extra test to show.
        shd->visivel = e(numero(QStringLiteral("Db"), segue))->visivel || (n == 5 && mbx->visivel);
        // The header's first separator shows even when column 1 is hidden, unlike the one in the
        // rows.
        sh->visivel = n == 1 || shd->visivel;
        const double x = (mbx->visivel && n == 5 ? mbx->x : e(numero(QStringLiteral("Lb"), n + 1))->x) - 0.5;
        shd->x = sh->x = x;
    }
    // The long text under the row, as wide as the first five columns.
    relatorio::Elemento *memo = e(QStringLiteral("MbDetalhada"));
    memo->visivel = !semCampo(memo);
    if (memo->visivel) {
        const relatorio::Elemento *db05 = e(QStringLiteral("Db05"));
        memo->x = 0;
        // Uses the right edge of column 5, so it must run after the loop that gives Db05 its
        // header's place.
        memo->largura = db05->x + db05->largura;
    } else {
        memo->campo.clear();
    }
    // Grand totals and partial totals with their captions.
    auto porCampo = [](relatorio::Elemento *soma, bool formula) {
        // The formula flag is passed only for the first total of each group; the others need a
        // field to show, even if they have a callback.
        soma->visivel = !soma->campo.isEmpty() || (formula && soma->aoObterTexto);
        return soma->visivel;
    };
    auto rotulo = [](relatorio::Elemento *el) {
        el->visivel = el->texto != el->nome && !el->texto.trimmed().isEmpty();
        return el->visivel;
    };
    bool total = false;
    // The call stands before "|| total" on purpose: the other way round, short-circuiting would
    // skip it once total is true and leave later elements with their old visibility.
    for (int n = 1; n <= 3; ++n) total = porCampo(e(QStringLiteral("Soma%1").arg(n)), n == 1) || total;
    for (int n = 1; n <= 3; ++n) total = rotulo(e(QStringLiteral("SomaLabel%1").arg(n))) || total;
    r.BuscarBanda(QStringLiteral("Totalizador"))->visivel = total;
    bool parcial = false;
    for (int n = 1; n <= 5; ++n) {
        const bool visivel = porCampo(e(QStringLiteral("SomaParcial%1").arg(n)), n == 1);
        // Only the first three partial sums can bring up the band; the fourth and fifth show just
        // when one of those does. Captions do not count here, whereas in the grand totals a
        // caption is enough.
        if (n <= 3) parcial = parcial || visivel;
    }
    for (int n = 1; n <= 4; ++n) rotulo(e(QStringLiteral("SomaParcialLabel%1").arg(n)));
    relatorio::Banda *parciais = r.BuscarBanda(QStringLiteral("TotalizadorParcial"));
    parciais->visivel = parcial;
    // The master line.
    relatorio::Elemento *complemento = e(QStringLiteral("MasterComplemento"));
    rotulo(e(QStringLiteral("MasterComplementoLabel")));
    complemento->visivel = !semCampo(complemento);
    if (!complemento->visivel) complemento->campo.clear();
    if (MasterComplementoTag == 1) complemento->alinhamento = relatorio::Alinhamento::Direita;
    relatorio::Elemento *master = e(QStringLiteral("MasterDb"));
    // An unfilled master field loses its placeholder but the element is not hidden, unlike the
    // complement above.
    if (semCampo(master)) master->campo.clear();
    // A master line without rows under it is left out, and so are its partial totals.
    r.BuscarBanda(QStringLiteral("Det"))->antesImprimir = [this, &r](relatorio::Banda &b, const relatorio::Contexto &) {
        // Checks the "Sub" source for a first row and keeps the answer in m_temDetalhe, which the
        // partial totals read afterwards. With no "Sub" source set, no master line prints. The
        // captured r is the report owned by the form, so it outlives this function.
        relatorio::FonteDados *sub = r.BuscarFonte(QStringLiteral("Sub"));
        m_temDetalhe = sub && sub->Primeiro();
        b.altura = MmDePixels(41);
        return m_temDetalhe;
    };
    parciais->antesImprimir = [this](relatorio::Banda &b, const relatorio::Contexto &) {
        b.altura = MmDePixels(24);
        return m_temDetalhe;
    };
    // (the stripes were set with the header)
    const double altura = r.BuscarBanda(QStringLiteral("BandaDados"))->altura;
    for (int n = 1; n < m_colunas; ++n) e(numero(QStringLiteral("Shd"), n))->altura = altura;
}

// Titles, columns, sources and totals must be set before this call, since AntesImprimir reads them
// during preparation. The print routine gets a plain pointer and the form stays the report's
// owner.
void TGenerico::Imprimir(const QString &modo, int copias) {
    ImprimirRelatorioFortes(this, m_relatorio.get(), QStringLiteral("N"), false, modo, copias, QStringLiteral("N"), {});
}

}  // namespace zv
