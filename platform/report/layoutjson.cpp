/*
 * Reads a report layout from JSON into a Relatorio, checking names and value types on the way.
 * Small typed readers fetch one key each and fall back to a default when it is absent; the readers
 * of fonts, elements and bands are built on them, and CarregarLayoutJson calls those from the root
 * down. Errors travel as an ErroLayout exception that carries the path of the offending value, and
 * become a message and a false result at the entry point. Page, font, variables, bands and groups
 * are first built in local values, so an error in one of them surfaces before the report is
 * touched.
 */
#include "platform/report/layoutjson.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <utility>

namespace zv::relatorio {

namespace {

using json = nlohmann::json;

// Thrown by Falhar and caught in CarregarLayoutJson, so it does not leave that function; the
// readers in between need no error results of their own.
struct ErroLayout {
    QString texto;
};

// `onde` is empty for keys of the root object, and the message then has no path before it.
[[noreturn]] void Falhar(const QString &onde, const QString &texto) {
    throw ErroLayout{onde.isEmpty() ? texto : onde + QStringLiteral(": ") + texto};
}

QString Nome(const char *chave) { return QString::fromUtf8(chave); }

// Meant to run before an object's keys are read: it also makes sure that `o` is an object, which
// the readers below take for granted. The names are compared exactly, case included, so "Largura"
// is refused where "largura" is expected.
void Chaves(const json &o, const QString &onde, std::initializer_list<const char *> validas) {
    if (!o.is_object()) Falhar(onde, QStringLiteral("esperado um objeto"));
    for (auto it = o.begin(); it != o.end(); ++it) {
        bool conhecida = false;
        for (const char *v : validas) conhecida = conhecida || it.key() == v;
        if (!conhecida) Falhar(onde, QStringLiteral("chave desconhecida \"%1\"").arg(QString::fromStdString(it.key())));
    }
}

// Builds the path shown in messages: "bandas[2].elementos[0]" and "x" give
// "bandas[2].elementos[0].x".
QString Caminho(const QString &onde, const char *chave) { return onde.isEmpty() ? Nome(chave) : onde + QLatin1Char('.') + Nome(chave); }

// The default stands in for an absent key alone. A key that is present with null, or with a number
// in quotes, fails. Integers and fractions are both taken; ranges are left to the caller.
double Numero(const json &o, const char *chave, const QString &onde, double padrao) {
    if (!o.contains(chave)) return padrao;
    const json &v = o[chave];
    if (!v.is_number()) Falhar(Caminho(onde, chave), QStringLiteral("esperado um número"));
    return v.get<double>();
}

// Accepts JSON true and false, not 0 and 1.
bool Logico(const json &o, const char *chave, const QString &onde, bool padrao) {
    if (!o.contains(chave)) return padrao;
    const json &v = o[chave];
    if (!v.is_boolean()) Falhar(Caminho(onde, chave), QStringLiteral("esperado true ou false"));
    return v.get<bool>();
}

QString Texto(const json &o, const char *chave, const QString &onde, const QString &padrao = {}) {
    if (!o.contains(chave)) return padrao;
    const json &v = o[chave];
    if (!v.is_string()) Falhar(Caminho(onde, chave), QStringLiteral("esperado um texto"));
    return QString::fromStdString(v.get<std::string>());
}

// The default may be an invalid QColor, which is how callers express "no colour given"; a colour
// that is written in the layout must be valid.
QColor Cor(const json &o, const char *chave, const QString &onde, const QColor &padrao) {
    if (!o.contains(chave)) return padrao;
    const QString t = Texto(o, chave, onde);
    const QColor c = QColor::fromString(t);
    if (!c.isValid()) Falhar(Caminho(onde, chave), QStringLiteral("cor inválida \"%1\"").arg(t));
    return c;
}

// Maps a word of the layout to its enum value through the caller's table, comparing exactly. The
// function may end without a return because Falhar does not come back. A new enum value becomes
// usable in layouts once it is added to the table at the call.
template <class E>
E Opcao(const json &o, const char *chave, const QString &onde, std::initializer_list<std::pair<const char *, E>> opcoes,
        E padrao) {
    if (!o.contains(chave)) return padrao;
    const QString t = Texto(o, chave, onde);
    for (const auto &[nome, valor] : opcoes)
        if (t == QLatin1String(nome)) return valor;
    Falhar(Caminho(onde, chave), QStringLiteral("valor desconhecido \"%1\"").arg(t));
}

// Starts from `base` and replaces just the keys that are present: with a base of Arial 8,
// {"negrito": true} gives Arial 8 bold.
Fonte LerFonte(const json &o, const QString &onde, const Fonte &base) {
    Chaves(o, onde, {"familia", "tamanho", "negrito", "italico", "sublinhado"});
    Fonte f = base;
    f.familia = Texto(o, "familia", onde, f.familia);
    f.tamanho = Numero(o, "tamanho", onde, f.tamanho);
    // Tested after the merge, so a size inherited from `base` is checked as well.
    if (f.tamanho <= 0) Falhar(Caminho(onde, "tamanho"), QStringLiteral("tamanho de fonte inválido"));
    f.negrito = Logico(o, "negrito", onde, f.negrito);
    f.italico = Logico(o, "italico", onde, f.italico);
    f.sublinhado = Logico(o, "sublinhado", onde, f.sublinhado);
    return f;
}

// The element is created inside the band first and then filled through the reference. The same
// keys are accepted for all kinds, so a "linha" may carry a "formato" without an error. If a later
// key fails, the half-filled element goes away with its band, which still belongs to the loader.
void LerElemento(const json &o, const QString &onde, Banda &banda, const Fonte &fontePadrao) {
    Chaves(o, onde, {"tipo", "nome", "x", "y", "largura", "altura", "visivel", "texto", "campo", "fonteDados",
                     "variavel", "formato", "tituloColuna", "agregacao", "sistema", "fonte", "cor", "fundo",
                     "alinhamento", "alinhamentoVertical", "cortarTexto", "bordas", "arquivo", "modoImagem",
                     "espessura", "forma", "raio"});
    // Makes the type compulsory; the default given to Opcao below is therefore not reached.
    if (!o.contains("tipo")) Falhar(onde, QStringLiteral("falta o tipo do elemento"));
    const TipoElemento tipo = Opcao<TipoElemento>(o, "tipo", onde,
                                                  {{"texto", TipoElemento::Texto}, {"campo", TipoElemento::Campo},
                                                   {"memo", TipoElemento::Memo}, {"sistema", TipoElemento::Sistema},
                                                   {"imagem", TipoElemento::Imagem}, {"linha", TipoElemento::Linha},
                                                   {"forma", TipoElemento::Forma}},
                                                  TipoElemento::Texto);
    Elemento &e = banda.Adicionar(tipo, Texto(o, "nome", onde), Numero(o, "x", onde, 0), Numero(o, "y", onde, 0),
                                  Numero(o, "largura", onde, 0), Numero(o, "altura", onde, 0));
    e.visivel = Logico(o, "visivel", onde, true);
    e.texto = Texto(o, "texto", onde);
    e.campo = Texto(o, "campo", onde);
    e.fonteDados = Texto(o, "fonteDados", onde);
    e.variavel = Texto(o, "variavel", onde);
    e.formato = Texto(o, "formato", onde);
    e.tituloColuna = Texto(o, "tituloColuna", onde);
    e.agregacao = Opcao<Agregacao>(o, "agregacao", onde,
                                   {{"soma", Agregacao::Soma}, {"contagem", Agregacao::Contagem},
                                    {"media", Agregacao::Media}, {"minimo", Agregacao::Minimo},
                                    {"maximo", Agregacao::Maximo}},
                                   Agregacao::Nenhuma);
    e.sistema = Opcao<CampoSistema>(o, "sistema", onde,
                                    {{"pagina", CampoSistema::Pagina}, {"totalPaginas", CampoSistema::TotalPaginas},
                                     {"paginaDeTotal", CampoSistema::PaginaDeTotal}, {"data", CampoSistema::Data},
                                     {"hora", CampoSistema::Hora}, {"dataHora", CampoSistema::DataHora}},
                                    CampoSistema::Pagina);
    // An element's font is completed from the report's font, not from a fixed one. Without the
    // key, e.fonte keeps what Adicionar left in it.
    if (o.contains("fonte")) e.fonte = LerFonte(o["fonte"], Caminho(onde, "fonte"), fontePadrao);
    // The element's own initial colour is the default here, while an absent background becomes an
    // invalid colour.
    e.cor = Cor(o, "cor", onde, e.cor);
    e.fundo = Cor(o, "fundo", onde, QColor());
    e.alinhamento = Opcao<Alinhamento>(o, "alinhamento", onde,
                                       {{"esquerda", Alinhamento::Esquerda}, {"centro", Alinhamento::Centro},
                                        {"direita", Alinhamento::Direita}},
                                       Alinhamento::Esquerda);
    e.alinhamentoVertical = Opcao<AlinhamentoVertical>(o, "alinhamentoVertical", onde,
                                                       {{"topo", AlinhamentoVertical::Topo},
                                                        {"centro", AlinhamentoVertical::Centro},
                                                        {"base", AlinhamentoVertical::Base}},
                                                       AlinhamentoVertical::Topo);
    e.cortarTexto = Logico(o, "cortarTexto", onde, true);
    // Either the word "todas" or a list of sides. The list is combined bit by bit, so a repeated
    // side changes nothing and an empty list adds none; "todas" inside a list is an unknown side.
    if (o.contains("bordas")) {
        const json &b = o["bordas"];
        const QString local = Caminho(onde, "bordas");
        if (b.is_string() && b.get<std::string>() == "todas") {
            e.bordas = BordaTodas;
        } else if (b.is_array()) {
            for (const json &lado : b) {
                // An entry that is not a string becomes empty here, matches no side and ends in
                // the error, where dump() shows it as written: 3 appears as 3.
                const std::string s = lado.is_string() ? lado.get<std::string>() : std::string();
                if (s == "esquerda") e.bordas |= BordaEsquerda;
                else if (s == "topo") e.bordas |= BordaTopo;
                else if (s == "direita") e.bordas |= BordaDireita;
                else if (s == "base") e.bordas |= BordaBase;
                else Falhar(local, QStringLiteral("lado desconhecido \"%1\"").arg(QString::fromStdString(lado.is_string() ? s : lado.dump())));
            }
        } else {
            Falhar(local, QStringLiteral("esperado \"todas\" ou uma lista de lados"));
        }
    }
    e.arquivo = Texto(o, "arquivo", onde);
    e.modoImagem = Opcao<ModoImagem>(o, "modoImagem", onde,
                                     {{"esticar", ModoImagem::Esticar}, {"proporcional", ModoImagem::Proporcional},
                                      {"centro", ModoImagem::Centro}, {"normal", ModoImagem::Normal}},
                                     ModoImagem::Proporcional);
    e.espessura = Numero(o, "espessura", onde, e.espessura);
    e.forma = Opcao<TipoForma>(o, "forma", onde,
                               {{"retangulo", TipoForma::Retangulo},
                                {"retanguloArredondado", TipoForma::RetanguloArredondado},
                                {"elipse", TipoForma::Elipse}},
                               TipoForma::Retangulo);
    e.raio = Numero(o, "raio", onde, e.raio);
}

// Fills a band that the caller has created. Bands of the main list must name their kind
// (`comTipo`); those of a group get it from their place as header or footer, so the key is refused
// there.
void LerBanda(const json &o, const QString &onde, Banda &banda, bool comTipo, const Fonte &fontePadrao) {
    Chaves(o, onde, {"tipo", "nome", "altura", "visivel", "fundo", "fonteDados", "naPrimeiraPagina",
                     "naUltimaPagina", "elementos"});
    if (comTipo) {
        if (!o.contains("tipo")) Falhar(onde, QStringLiteral("falta o tipo da banda"));
        banda.tipo = Opcao<TipoBanda>(o, "tipo", onde,
                                      {{"titulo", TipoBanda::Titulo},
                                       {"cabecalhoPagina", TipoBanda::CabecalhoPagina},
                                       {"cabecalhoColunas", TipoBanda::CabecalhoColunas},
                                       {"detalhe", TipoBanda::Detalhe},
                                       {"cabecalhoSubDetalhe", TipoBanda::CabecalhoSubDetalhe},
                                       {"subDetalhe", TipoBanda::SubDetalhe},
                                       {"rodapeSubDetalhe", TipoBanda::RodapeSubDetalhe},
                                       {"sumario", TipoBanda::Sumario},
                                       {"rodapePagina", TipoBanda::RodapePagina}},
                                      TipoBanda::Detalhe);
    } else if (o.contains("tipo")) {
        Falhar(onde, QStringLiteral("a banda de um grupo não tem tipo"));
    }
    // The name already in the band is the default, which preserves the one the loader gives to
    // group bands.
    banda.nome = Texto(o, "nome", onde, banda.nome);
    banda.altura = Numero(o, "altura", onde, 0);
    // Zero passes, and it is also the height of a band that states none.
    if (banda.altura < 0) Falhar(Caminho(onde, "altura"), QStringLiteral("altura negativa"));
    banda.visivel = Logico(o, "visivel", onde, true);
    banda.fundo = Cor(o, "fundo", onde, QColor());
    banda.fonteDados = Texto(o, "fonteDados", onde);
    banda.naPrimeiraPagina = Logico(o, "naPrimeiraPagina", onde, true);
    banda.naUltimaPagina = Logico(o, "naUltimaPagina", onde, true);
    if (o.contains("elementos")) {
        const json &lista = o["elementos"];
        if (!lista.is_array()) Falhar(Caminho(onde, "elementos"), QStringLiteral("esperada uma lista"));
        // The index in the path counts from 0, so "elementos[3]" is the fourth element of the
        // list.
        for (size_t i = 0; i < lista.size(); ++i)
            LerElemento(lista[i], Caminho(onde, "elementos") + QStringLiteral("[%1]").arg(i), banda, fontePadrao);
    }
}

// Keeps the JSON type of a variable: 5 becomes a 64-bit integer and 5.0 a double. Integers must be
// tested before is_number(), which is true for them too. Null gives an invalid QVariant; lists and
// objects are refused.
QVariant Valor(const json &v, const QString &onde) {
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer()) return qlonglong(v.get<long long>());
    if (v.is_number()) return v.get<double>();
    if (v.is_null()) return {};
    Falhar(onde, QStringLiteral("esperado um texto, número ou lógico"));
}

}  // namespace

// Works in two steps, reading the parts into locals and then assigning them. A new key that can
// fail belongs in the first step, together with its name in the list given to Chaves.
bool CarregarLayoutJson(Relatorio &relatorio, const QByteArray &texto, QString *erro) {
    json raiz;
    try {
        // Syntax errors end here, before a path exists; the library's text carries the position
        // instead. Empty input is such an error.
        raiz = json::parse(texto.constBegin(), texto.constEnd());
    } catch (const json::parse_error &e) {
        if (erro) *erro = QStringLiteral("Layout inválido: %1").arg(QString::fromUtf8(e.what()));
        return false;
    }
    try {
        Chaves(raiz, QString(), {"nome", "titulo", "papel", "margens", "fonte", "copias", "duasPassagens",
                                 "imprimirSeVazio", "variaveis", "bandas", "grupos"});
        // Page and margins start from their types' defaults, not from the report's present values:
        // a layout without "papel" resets the paper.
        Papel papel;
        if (raiz.contains("papel")) {
            const json &p = raiz["papel"];
            Chaves(p, QStringLiteral("papel"), {"largura", "altura", "orientacao"});
            papel.largura = Numero(p, "largura", QStringLiteral("papel"), papel.largura);
            papel.altura = Numero(p, "altura", QStringLiteral("papel"), papel.altura);
            papel.orientacao = Opcao<Orientacao>(p, "orientacao", QStringLiteral("papel"),
                                                 {{"retrato", Orientacao::Retrato}, {"paisagem", Orientacao::Paisagem}},
                                                 Orientacao::Retrato);
            // Checked with the defaults filled in, so giving one side is enough. The orientation
            // is stored beside the measures and does not swap them here.
            if (papel.largura <= 0 || papel.altura <= 0) Falhar(QStringLiteral("papel"), QStringLiteral("tamanho inválido"));
        }
        Margens margens;
        if (raiz.contains("margens")) {
            const json &m = raiz["margens"];
            const QString onde = QStringLiteral("margens");
            Chaves(m, onde, {"esquerda", "topo", "direita", "base"});
            margens.esquerda = Numero(m, "esquerda", onde, margens.esquerda);
            margens.topo = Numero(m, "topo", onde, margens.topo);
            margens.direita = Numero(m, "direita", onde, margens.direita);
            margens.base = Numero(m, "base", onde, margens.base);
        }
        // Unlike paper and margins, an absent font keeps the one the report already has. It is
        // read before bands and groups because their elements complete their fonts from it.
        const Fonte fonte = raiz.contains("fonte") ? LerFonte(raiz["fonte"], QStringLiteral("fonte"), Fonte())
                                                   : relatorio.fontePadrao;
        QHash<QString, QVariant> variaveis;
        if (raiz.contains("variaveis")) {
            const json &v = raiz["variaveis"];
            // Variable names are free, so this object is checked for its type but not through
            // Chaves.
            if (!v.is_object()) Falhar(QStringLiteral("variaveis"), QStringLiteral("esperado um objeto"));
            for (auto it = v.begin(); it != v.end(); ++it) {
                const QString nome = QString::fromStdString(it.key());
                variaveis.insert(nome, Valor(it.value(), QStringLiteral("variaveis.") + nome));
            }
        }
        // The new bands are owned here until the final assignment; an exception frees them.
        std::vector<std::unique_ptr<Banda>> bandas;
        if (raiz.contains("bandas")) {
            const json &lista = raiz["bandas"];
            if (!lista.is_array()) Falhar(QStringLiteral("bandas"), QStringLiteral("esperada uma lista"));
            for (size_t i = 0; i < lista.size(); ++i) {
                auto b = std::make_unique<Banda>();
                LerBanda(lista[i], QStringLiteral("bandas[%1]").arg(i), *b, true, fonte);
                bandas.push_back(std::move(b));
            }
        }
        std::vector<std::unique_ptr<Grupo>> grupos;
        if (raiz.contains("grupos")) {
            const json &lista = raiz["grupos"];
            if (!lista.is_array()) Falhar(QStringLiteral("grupos"), QStringLiteral("esperada uma lista"));
            for (size_t i = 0; i < lista.size(); ++i) {
                const QString onde = QStringLiteral("grupos[%1]").arg(i);
                const json &o = lista[i];
                Chaves(o, onde, {"nome", "campo", "novaPagina", "cabecalho", "rodape"});
                auto g = std::make_unique<Grupo>();
                g->nome = Texto(o, "nome", onde);
                g->campo = Texto(o, "campo", onde);
                // The field is the one compulsory key of a group, and an empty text counts as
                // missing.
                if (g->campo.isEmpty()) Falhar(onde, QStringLiteral("falta o campo do grupo"));
                g->novaPagina = Logico(o, "novaPagina", onde, false);
                // Kind and name are set before LerBanda runs, since it does not read a kind for
                // group bands and takes the present name as default. They also hold when the
                // layout leaves the band out: "PorCidade" gets "PorCidadeCabecalho" and
                // "PorCidadeRodape".
                g->cabecalho.tipo = TipoBanda::CabecalhoGrupo;
                g->cabecalho.nome = g->nome + QStringLiteral("Cabecalho");
                g->rodape.tipo = TipoBanda::RodapeGrupo;
                g->rodape.nome = g->nome + QStringLiteral("Rodape");
                if (o.contains("cabecalho")) LerBanda(o["cabecalho"], onde + QStringLiteral(".cabecalho"), g->cabecalho, false, fonte);
                if (o.contains("rodape")) LerBanda(o["rodape"], onde + QStringLiteral(".rodape"), g->rodape, false, fonte);
                grupos.push_back(std::move(g));
            }
        }
        // These values are read ahead of the assignments because a wrong type throws. The
        // conversion drops the fraction: 2.9 copies become 2.
        const int copias = int(Numero(raiz, "copias", QString(), 1));
        const bool duasPassagens = Logico(raiz, "duasPassagens", QString(), false);
        const bool imprimirSeVazio = Logico(raiz, "imprimirSeVazio", QString(), true);

        relatorio.nome = Texto(raiz, "nome", QString());
        relatorio.titulo = Texto(raiz, "titulo", QString());
        relatorio.papel = papel;
        relatorio.margens = margens;
        relatorio.fontePadrao = fonte;
        // Zero or a negative number of copies becomes 1.
        relatorio.copias = std::max(1, copias);
        relatorio.duasPassagens = duasPassagens;
        relatorio.imprimirSeVazio = imprimirSeVazio;
        relatorio.variaveis = variaveis;
        // The assignment destroys the former bands, and the next line the former groups; pointers
        // or references to them must not be used after loading.
        relatorio.bandas = std::move(bandas);
        relatorio.grupos = std::move(grupos);
        return true;
    } catch (const ErroLayout &e) {
        if (erro) *erro = QStringLiteral("Layout inválido: %1.").arg(e.texto);
        return false;
    } catch (const json::exception &e) {
        if (erro) *erro = QStringLiteral("Layout inválido: %1").arg(QString::fromUtf8(e.what()));
        return false;
    }
}

// Adds the file name in front of the loader's message, as in "clientes.json: Layout inválido:
// ...". Reading from bytes does not touch pastaBase.
bool CarregarLayout(Relatorio &relatorio, const QString &arquivo, QString *erro) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        if (erro) *erro = QStringLiteral("Não foi possível ler %1: %2").arg(arquivo, f.errorString());
        return false;
    }
    if (!CarregarLayoutJson(relatorio, f.readAll(), erro)) {
        if (erro) *erro = QFileInfo(arquivo).fileName() + QStringLiteral(": ") + *erro;
        return false;
    }
    // Set after success alone, so that a failed load does not redirect the relative paths of the
    // layout in use.
    relatorio.pastaBase = QFileInfo(arquivo).absolutePath();
    return true;
}

}  // namespace zv::relatorio
