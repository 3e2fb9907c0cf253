/*
 * Keeps program-wide settings, lists and pictures in one object reached through the Variaveis
 * pointer, and parses the catalogue lines for options, rights and tables. FormCreate performs the
 * start-up in a fixed order, from the file server account through the printer check, paths,
 * folders and connections to the machine identifier. Work that belongs to other modules goes
 * through the hooks in Servicos(), and an unset hook is skipped or replaced by a default. Queries
 * pass through Consultar, whose rows fill the user, configuration and picture lists; without a
 * connection or a query hook those rows are simply empty.
 */
#include "core/variaveis.h"

#include "platform/comum/diasdata.h"
#include "core/catalogo.h"
#include "core/desenhos.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/versao.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/printers/impressoras.h"
#include "platform/sistema/sistema.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QSysInfo>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QListWidget>
#include <QtSql/QSqlRecord>
#include <QtGui/QColor>

#include <cstdlib>

namespace zv {

QProgressBar *BarraProgressoScript = nullptr;

// Set by the constructor of TVariaveis and cleared by its destructor, so code that may run before
// or after the holder must test it, as ListarImpressoras does.
TVariaveis *Variaveis = nullptr;

// ---------------------------------------------------------------- catalogue lines

namespace {

// The text between the first a and the first b; empty when b is missing or not after a.
// A missing a counts as the start of the line.
QString Entre(const QString &linha, QChar a, QChar b) {
    const qsizetype ia = linha.indexOf(a);
    const qsizetype ib = linha.indexOf(b);
    // In "x{Caixa}" the marks are at 1 and 7, so n = 7 - 1 - 1 = 5 and the text from position 2 is
    // "Caixa". A missing a gives -1, and the same sums then start at 0.
    const qsizetype n = ib - ia - 1;
    return ib < 0 || n <= 0 ? QString() : linha.mid(ia + 1, n);
}

// The line "[Vendas]<Incluir>(Total)|Rede!{btIncluir}&Mob" gives "Vendas", "Incluir", "Total",
// "Rede", "btIncluir" and "Mob", in the order the fields are filled. The marks may stand in
// another order, except that the "[" is expected as the first character of the line.
LinhaCatalogo CamposComuns(const QString &linha) {
    LinhaCatalogo l;
    const qsizetype fecha = linha.indexOf(QLatin1Char(']'));
    // The first character is skipped without being looked at. Above 1 rules out both a missing "]"
    // (-1) and an empty "[]" (1).
    if (fecha > 1) l.principal = linha.mid(1, fecha - 1);
    // The opening mark is tested first because Entre would otherwise take the text from the start
    // of the line up to the closing mark.
    if (linha.contains(QLatin1Char('<'))) l.secundario = Entre(linha, u'<', u'>');
    if (linha.contains(QLatin1Char('('))) l.terciario = Entre(linha, u'(', u')');
    if (linha.contains(QLatin1Char('|'))) l.quaternario = Entre(linha, u'|', u'!');
    l.nome = Entre(linha, u'{', u'}');
    const qsizetype e = linha.indexOf(QLatin1Char('&'));
    // Takes what follows the "&" up to the end of the line, at most 50 characters, so this mark
    // has to come last among the fields.
    if (e >= 0) l.mobile = linha.mid(e + 1, 50);
    return l;
}

}  // namespace

LinhaCatalogo LerLinhaOpcao(const QString &linha) {
    LinhaCatalogo l = CamposComuns(linha);
    // The status stands between a slash and a backslash: "/T\" gives "T".
    l.status = Entre(linha, u'/', u'\\');
    return l;
}

LinhaCatalogo LerLinhaDireito(const QString &linha) {
    LinhaCatalogo l = CamposComuns(linha);
    const qsizetype c = linha.indexOf(QLatin1Char('#'));
    if (c >= 0) {
        // "#T" may be followed by blanks and the "&" mark: the status is the word itself.
        QString st = linha.mid(c + 1);
        // For "#T &Mob" the rest is "T &Mob" and the first blank is at 1, so the status is "T". A
        // blank straight after the "#" leaves it empty.
        const qsizetype fim = st.indexOf(QRegularExpression(QStringLiteral("[\\s&]")));
        if (fim >= 0) st.truncate(fim);
        l.status = st;
    }
    return l;
}

// The line "(Estoque - Produtos)[produto]@R<C>" gives the area "Estoque", the table "produto", the
// local "R" and marcaC true. Without " - " the whole description is the area; a dash with no
// blanks around it does not split.
LinhaTabelaCatalogo LerLinhaTabela(const QString &linha) {
    LinhaTabelaCatalogo l;
    l.descricao = Entre(linha, u'(', u')');
    const qsizetype traco = l.descricao.indexOf(QLatin1String(" - "));
    l.area = (traco < 0 ? l.descricao : l.descricao.left(traco)).trimmed();
    l.tabela = Entre(linha, u'[', u']');
    const qsizetype arroba = linha.indexOf(QLatin1Char('@'));
    if (arroba >= 0) l.local = linha.mid(arroba + 1, 1);
    l.marcaC = linha.contains(QLatin1String("<C>"));
    return l;
}

// ---------------------------------------------------------------- printers

bool ExisteImpressoraWindows() {
    // An empty printer name and an exception saying the same thing end in one message, because
    // both leave the phrase searched for below in erro. Any other exception text is shown as it
    // came.
    QString erro;
    try {
        if (!plataforma::ImpressoraPadrao().isEmpty()) return true;
        erro = QStringLiteral("no default printer");
    } catch (const std::exception &e) {
        erro = QString::fromLocal8Bit(e.what());
    }
    const QString texto = erro.toLower().contains(QLatin1String("no default printer"))
        ? QStringLiteral("Não existe impressora padrão definida no windows, impossível continuar, "
                         "entre nas configurações de impressora do windows e defina a impressora "
                         "padrão mesmo que você não tenha uma fisicamente conectada ao seu "
                         "equipamento !!!")
        : QStringLiteral("Erro ao ler as impressoras do windows com a mensagem:") + erro;
    MostrarMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
    return false;
}

// The argument is not used. Without a holder the names read are dropped.
void ListarImpressoras(int) {
    const QStringList nomes = plataforma::ListarImpressorasDisponiveis();
    if (Variaveis) Variaveis->NomeImpressora = nomes;
}

// ---------------------------------------------------------------- services

ServicosVariaveis &Servicos() {
    // Built at the first call and shared by reference, so hooks can be installed before the
    // TVariaveis object exists.
    static ServicosVariaveis s;
    return s;
}

namespace {

// Called between the start-up steps: pumping events there lets the splash repaint while FormCreate
// keeps the main thread busy.
void Passo() {
    if (Servicos().Passo) Servicos().Passo();
    else QCoreApplication::processEvents();
}

void ChamarSeHouver(const std::function<void()> &f) {
    // Calling an empty std::function throws, hence the test.
    if (f) f();
}

void LegendaSplash(const QString &texto) {
    if (Servicos().LegendaSplash) Servicos().LegendaSplash(texto);
}

// The queries of the holder: a test may install its own; otherwise the program's connections.
QList<QVariantMap> Consultar(const QString &conexao, const QString &sql) {
    // An installed hook wins even when ZvDb exists, and it also works without any connection.
    if (Servicos().AbrirConsulta) return Servicos().AbrirConsulta(conexao, sql);
    QList<QVariantMap> linhas;
    // No connection, a failed statement and a query without rows all return an empty list, so
    // callers cannot tell them apart.
    if (!ZvDb) return linhas;
    QSqlQuery q;
    if (!AbreSql(q, conexao.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0 ? &ZvDb->Local : &ZvDb->Rede,
                 sql))
        return linhas;
    // The rows are copied out in full, so callers can run another query while going through them,
    // as MontaUsuarios does.
    while (q.next()) {
        const QSqlRecord registro = q.record();
        QVariantMap linha;
        for (int i = 0; i < registro.count(); ++i) linha.insert(registro.fieldName(i), q.value(i));
        linhas << linha;
    }
    return linhas;
}

// Column value by name, whatever the case the server gives it.
QVariant Coluna(const QVariantMap &linha, const QString &nome) {
    // Map keys are case-sensitive, so the columns are compared one by one. An unknown column gives
    // an invalid value, which reads as empty text or 0; MontaRevenda relies on this for the
    // columns it does not select.
    for (auto it = linha.cbegin(); it != linha.cend(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

QString ColunaTexto(const QVariantMap &linha, const char *nome) {
    return Coluna(linha, QLatin1String(nome)).toString();
}

// A date column as a day count; empty (or the zero date) counts as 0.
double ColunaDias(const QVariantMap &linha, const char *nome) {
    const QVariant v = Coluna(linha, QLatin1String(nome));
    QDate d;
    if (v.typeId() == QMetaType::QDate) d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime) d = v.toDateTime().date();
    else if (!v.toString().trimmed().isEmpty()) {
        // Text such as "2025-02-21 10:30:00" is cut to its first ten characters and read as an ISO
        // date. Only when that fails is the full text tried in the other format.
        d = QDate::fromString(v.toString().left(10), Qt::ISODate);
        if (!d.isValid()) d = ConverterTextoData(v.toString());
    }
    return d.isValid() ? DiasDeData(d) : 0;
}

// The messenger pause covers today: started on or before it and ends on or after it.
bool Pausado(const QVariantMap &linha) {
    const double hoje = DataServidor.isValid() ? DiasDeData(DataServidor) : 0;
    // Both ends count: with today at 45700, a pause from 45690 to 45700 still holds. Empty columns
    // are 0, which is not at or after a positive day count, so there is no pause.
    return ColunaDias(linha, "ParlivoInicioDesativar") <= hoje &&
           ColunaDias(linha, "ParlivoFimDesativar") >= hoje;
}

// Edition titles known to the session table, "(" title ")" joined by ",".
QString ListaTitulos(const QStringList &titulos) {
    // The titles "A" and "B" become "(A),(B)". The brackets mark where a title begins and ends, so
    // a search for "(A)" does not match part of a longer title.
    QStringList r;
    for (const QString &t : titulos) r << QLatin1Char('(') + t + QLatin1Char(')');
    return r.join(QLatin1Char(','));
}

// The edition table: code and upper-case name; the first 24 are the module words
// that the module pictures are indexed by.
const char *const TabelaModulos[][2] = {
    {"ZOZASQL", "ZOZA"},           {"ESTOQUESQL", "ESTOQUE"},     {"FINANCEIROSQL", "FINANCEIRO"},
    {"CAIXASQL", "CAIXA"},         {"OFICINASQL", "OFICINA"},     {"PETSQL", "PET"},
    {"SINDICATOSQL", "SINDICATO"}, {"PRODUCAOSQL", "PRODUÇÃO"},   {"CINDORASQL", "CINDORA"},
    {"VIRELSQL", "VIREL"},         {"OTICASQL", "OTICA"},         {"DENTALSQL", "DENTAL"},
    {"BEAUTYSQL", "BEAUTY"},       {"CLEANSQL", "CLEAN"},         {"DRAVOSSQL", "DRAVOS"},
    {"CONTROLSQL", "CONTROL"},     {"PADARIASQL", "PADARIA"},     {"GOURMETSQL", "GOURMET"},
    {"MERCADOSQL", "MERCADO"},     {"PROJETOSQL", "PROJETO"},     {"PARLIVOSQL", "PARLIVO"},
    {"COBRANCASQL", "COBRANÇA"},   {"NUCLEOSQL", "NÚCLEO"},       {"MAROKISQL", "MAROKI"},
    {"BRISOLSQL", "BRISOL"},       {"SUMAVIASQL", "SUMAVIA"},     {"FRENTECAIXASQL", "FRENTE DE CAIXA"},
    {"TELEMARKETINGSQL", "TELEMARKETING"}, {"VIDASQL", "VIDA DO CLIENTE"}, {"SERVICOSQL", "SERVIÇO"},
    {"MIGRADORSQL", "MIGRADOR"},   {"RELATORIOSQL", "RELATORIO"}, {"PISCOFINSSQL", "PIS COFINS"},
    {"SINTEGRASQL", "SINTEGRA"},   {"REVENDASQL", "REVENDA"},     {"AGENDASQL", "AGENDA"},
    {"PONTOSQL", "PONTO"},         {"ZOZAPAF", "ZOZA PAF"},       {"CAIXAPAF", "CAIXA PAF"},
    {"ZELVARERP", "ERP"},          {"ESTOQUEERP", "ESTOQUE ERP"}, {"FINANCEIROERP", "FINANCEIRO ERP"},
};
// FormCreate copies these rows by position into two arrays and does not compare sizes. Whoever
// adds a row has to change this number, and should check the arrays' length at the same time.
static_assert(std::size(TabelaModulos) == 42);

}  // namespace

// ---------------------------------------------------------------- the holder

TVariaveis::TVariaveis(QObject *parent) : QObject(parent) {
    Variaveis = this;
    // The position in this list is the picture number that the grupo table holds in imfast. These
    // eight are 0 to 7 and the pictures from the table follow from 8, so reordering or adding here
    // would change the pictures of existing groups.
    for (const char *g : {"Lanches", "Bebidas", "Pizzas", "Porcoes", "Sobremesas", "Pratos", "Saladas", "Cafes"})
        GrupoBase << DesenharGlifo(QString::fromUtf8(g), 48);
    for (const char *a : {"Hamburguer", "Refrigerante", "Suco", "Pizza", "Batata", "Sorvete", "Salada", "Cafe",
                          "Agua", "Cerveja", "Pastel", "Bolo"})
        AlimentosBase << DesenharGlifo(QString::fromUtf8(a), 48);
    // From here on a change of the business type runs TipoNegocioChange. The function holds this
    // object's address.
    TipoNegocio.aoMudar = [this] { TipoNegocioChange(); };
    SenhaBase = CatalogoSenhaBase();
    ConfigBase = CatalogoConfigBase();
    ConfigBaseLocal = CatalogoConfigBaseLocal();
    ArqBkp = CatalogoArqBkp();
    TotalImpressao = CatalogoTotalImpressao();
    PetServico = {
        QStringLiteral("Tosa pente"),
        QStringLiteral("Tosa arredondada"),
        QStringLiteral("Tosa higienica"),
        QStringLiteral("Tosa total"),
        QStringLiteral("Tosa padrão"),
        QStringLiteral("Tosa bebê"),
        QStringLiteral("Tosa patas arredondada"),
        QStringLiteral("Tosa patas raspada"),
        QStringLiteral("Tosa patas Pom Pom"),
        QStringLiteral("Tosa face raspada"),
        QStringLiteral("Tosa face aparada"),
        QStringLiteral("Tosa topete"),
        QStringLiteral("Tosa orelha"),
        QStringLiteral("Tosa unha"),
        QStringLiteral("Tosa ouvido"),
        QStringLiteral("Banho unha"),
        QStringLiteral("Banho ouvido"),
        QStringLiteral("Banho inseticida"),
        QStringLiteral("Acessórios peitoral"),
        QStringLiteral("Acessorios guia"),
        QStringLiteral("Acessórios coleira"),
    };
}

TVariaveis::~TVariaveis() {
    // The hook points to this object, so it is removed before the object goes.
    TipoNegocio.aoMudar = nullptr;
    // Cleared only while it still points here: a holder created later has taken the pointer over
    // and must keep it.
    if (Variaveis == this) Variaveis = nullptr;
}

// The first word found in the title wins and case counts: "Zelvar Desktop Frente de Caixa"
// contains "Caixa" and gets "MktCaixa". A title with none of the words gets the fallback.
QString TVariaveis::EscolherFundoSplash(const QString &titulo) {
    static const char *const fundos[][2] = {
        {"Zoza", "FundoSefaz"},           {"Oficina", "FundoOficina"},
        {"Núcleo", "FundoNucleo"},        {"Pet", "FundoPet"},
        {"Sindicato", "Fundosindicato"},  {"Estoque", "FundoEstoque"},
        {"Financeiro", "FundoFinanceiro"}, {"Caixa", "MktCaixa"},
        {"Produção", "FundoProducao"},    {"Cindora", "FundoCindora"},
    };
    for (const auto &f : fundos)
        if (titulo.contains(QString::fromUtf8(f[0]))) return QString::fromUtf8(f[1]);
    return QStringLiteral("FundoVendedorMovel");
}

// The order of the steps matters. The version is read before the captions and PrefixoVersao that
// use it, the paths are split before the folders are checked, and the logos are written before one
// is loaded. When step 5 ends the run, the defaults and all that follows stay unset.
void TVariaveis::FormCreate() {
    // 1. Brazilian number and date formats.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // 2. Edition titles, the maker's file server, the version.
    ListaSistemasFiscais = ListaTitulos({
        QStringLiteral("Zelvar Desktop Zoza"), QStringLiteral("Zelvar Desktop Pis Cofins"),
        QStringLiteral("Zelvar Desktop Sintegra"), QStringLiteral("Zelvar Viravo Zoza"),
        QStringLiteral("Zelvar Viravo Pis Cofins"), QStringLiteral("Zelvar Viravo Sintegra")});
    ListaSistemasFinanceiros = ListaTitulos({
        QStringLiteral("Zelvar Desktop Financeiro"), QStringLiteral("Zelvar Desktop Cobrança"),
        QStringLiteral("Zelvar Desktop Boleto"), QStringLiteral("Zelvar Viravo Financeiro"),
        QStringLiteral("Zelvar Viravo Cobrança"), QStringLiteral("Zelvar Viravo Boleto")});
    ListaSistemasComerciais = ListaTitulos({
        QStringLiteral("Zelvar Desktop Estoque"), QStringLiteral("Zelvar Desktop Caixa"),
        QStringLiteral("Zelvar Desktop Frente de Caixa"), QStringLiteral("Zelvar Desktop Oficina"),
        QStringLiteral("Zelvar Desktop Pet"), QStringLiteral("Zelvar Desktop Cindora"),
        QStringLiteral("Zelvar Desktop Padaria"), QStringLiteral("Zelvar Desktop Mercado"),
        QStringLiteral("Zelvar Desktop Produção"), QStringLiteral("Zelvar Desktop Otica"),
        QStringLiteral("Zelvar Desktop Virel"), QStringLiteral("Zelvar Desktop Dental"),
        QStringLiteral("Zelvar Desktop Beauty"), QStringLiteral("Zelvar Desktop Clean"),
        QStringLiteral("Zelvar Desktop Dravos"), QStringLiteral("Zelvar Desktop Control"),
        QStringLiteral("Zelvar Desktop Sindicato"), QStringLiteral("Zelvar Desktop Núcleo"),
        QStringLiteral("Zelvar Desktop Erp"), QStringLiteral("Zelvar Viravo Estoque"),
        QStringLiteral("Zelvar Viravo Caixa"), QStringLiteral("Zelvar Viravo Oficina")});
    // The account is a setting (fabricante.ini under the start-up folder); without a host the
    // downloads fail cleanly.
    {
        // A missing file or key reads as empty text, and an empty host is what ConexaoProvedor
        // refuses. The block closes the settings file as soon as the three values are taken.
        QSettings conta(PastaInicial() + QStringLiteral("/fabricante.ini"), QSettings::IniFormat);
        HostArquivosFabricante = conta.value(QStringLiteral("host")).toString();
        UsuarioArquivosFabricante = conta.value(QStringLiteral("usuario")).toString();
        SenhaArquivosFabricante = conta.value(QStringLiteral("senha")).toString();
    }
    SistemaAtivoAplicado = false;
    VersaoPrograma = Servicos().VersaoSplash ? Servicos().VersaoSplash() : ObterVersaoPrograma();

    // 3. Background form and the splash picture.
    if (Servicos().CriarFundo) Servicos().CriarFundo(EscolherFundoSplash(QCoreApplication::applicationName()));
    LegendaSplash(QStringLiteral(" Zelvar Voveraro Company - Display ") + VersaoPrograma);

    // 4.
    ChamarSeHouver(Servicos().CriarAlerta);
    Passo();

    // 5. Without a default printer the program cannot go on.
    if (!ExisteImpressoraWindows()) {
        // The hook may return, unlike std::exit, so the return below is needed to keep the later
        // steps from running.
        if (Servicos().Encerrar) Servicos().Encerrar(1);
        else std::exit(1);
        return;
    }
    Passo();

    // 6. Defaults.
    DataConfigBaseLocal = QStringLiteral("02/01/2025");
    DataConfigBase = QStringLiteral("02/01/2025");
    DataCatalogoDireitos = QStringLiteral("21/02/2025");
    DataEstrutura = QStringLiteral("03/01/2025");
    LogDesligado.clear();
    IndexacaoNaJanela = false;
    // The first four characters only: "5.12.3" gives "5.12".
    PrefixoVersao = VersaoPrograma.left(4);
    NomeEmpresaCompleto = QStringLiteral("Nome Completo de sua Empresa");
    ComprimentoPapel = QStringLiteral("297");
    LarguraPapel = QStringLiteral("210");
    MostrarProgressoEstrutura = QStringLiteral("S");
    IndiceImpressora = QStringLiteral("0");
    IndiceImpressoraAnterior = QStringLiteral("0");
    ModuloRelatorio = QStringLiteral("N");
    SimboloMoeda = QStringLiteral("R$");
    EnderecoEmpresa1 = QStringLiteral("Endereço Empresa 1");
    EnderecoEmpresa2 = QStringLiteral("Endereço Empresa 2");
    UsuarioMySql = QStringLiteral("root");
    SenhaMySql.clear();
    TipoEstacao = QStringLiteral("UNICO");
    NomeConexao = QStringLiteral("rede");
    EmpresaSelecionada.clear();
    Passo();

    // 7. Paths.
    DividirPastaSistema(PastaInicial(), UnidadeSistema, PastaSistema);
    // Copied after the call above has split the start-up folder, so the database drive begins as
    // the program's own.
    UnidadeMySql = UnidadeSistema;
    DiretorioWindows = ObterPastaWindows();
    Passo();

    // 8.
    LegendaSplash(QStringLiteral(" Zelvar Voveraro Company - Imagens ") + VersaoPrograma);
    ChamarSeHouver(Servicos().LeIpLocal);

    // 9. Folders and pictures.
    const QString sistema = CaminhoSistema();
    // One missing item is enough to run CriarSubPasta. The "tmp" path is joined without a slash,
    // so this counts on CaminhoSistema() ending in one.
    const bool faltaPasta = !QFileInfo(CaminhoSistema(QStringLiteral("mdfe"))).isDir() ||
                            !QFileInfo(CaminhoSistema(QStringLiteral("cte"))).isDir() ||
                            !QFileInfo::exists(CaminhoSistema(QStringLiteral("bmp/impressora.bmp"))) ||
                            !QFileInfo(sistema).isDir() ||
                            !QFileInfo(sistema + QStringLiteral("tmp")).isDir();
    if (faltaPasta) ChamarSeHouver(Servicos().CriarSubPasta);
    ChamarSeHouver(Servicos().CriarIcones);
    // Placed after the folder step and before LogoSql is loaded below, because it writes the
    // lgreg.bmp read there.
    CriarLogomarca();
    Passo();

    // 10. Connections.
    LegendaSplash(QStringLiteral(" Zelvar Voveraro Company - Conexões ") + VersaoPrograma);
    ChamarSeHouver(Servicos().CriarConexoes);
    Passo();
    LogoSql.load(CaminhoSistema(QStringLiteral("bmp/lgreg.bmp")));

    // 11. The edition table.
    Passo();
    // Emptied first, so entries beyond the rows of the table stay blank rather than keep old text.
    for (auto &t : TabelaModulosCodigo) t.clear();
    for (auto &t : TabelaModulosNome) t.clear();
    for (size_t i = 0; i < std::size(TabelaModulos); ++i) {
        TabelaModulosCodigo[i] = QString::fromUtf8(TabelaModulos[i][0]);
        TabelaModulosNome[i] = QString::fromUtf8(TabelaModulos[i][1]);
    }
    Passo();

    // 12. Timers; the 14-hour timer runs in every edition but the "Núcleo" one.
    if (Servicos().CriarTempo) Servicos().CriarTempo(!NomeModulo.text().contains(QStringLiteral("Núcleo")));
    Passo();

    // 13.
    ListarImpressoras(0);
    Passo();

    // 14.
    DefinirHardware();
    Passo();
    // 15. The zip library is a system package here: nothing to fetch.
}

void TVariaveis::DefinirHardware() {
    // Both sources are Linux files. The processor architecture goes along because the fields of
    // /proc/cpuinfo differ from one architecture to another.
    IdentificadorMaquina = CalcularIdentificadorMaquina(
        LerSerialMaquina(QStringLiteral("/etc/machine-id")),
        LerSomaProcessador(QStringLiteral("/proc/cpuinfo"), QSysInfo::currentCpuArchitecture()));
}

// Draws plain coloured logos in the bmp folder so that the screens have a picture to load. They
// are drawn again at each call, except for the two logotipo files, which depend on whether
// logotipo.jpg is already there.
void TVariaveis::CriarLogomarca() {
    const QString bmp = CaminhoSistema(QStringLiteral("bmp"));
    QDir().mkpath(bmp);
    const struct { const char *arquivo; QColor cor; } glifos[] = {
        {"logoservico.bmp", QColor(0, 102, 153)},    {"logovida.bmp", QColor(0, 128, 64)},
        {"logotelemarketing.bmp", QColor(153, 51, 0)}, {"logovirel.bmp", QColor(204, 102, 0)},
        {"logocobrancabmp", QColor(128, 0, 0)},      {"logogeral.bmp", QColor(64, 64, 64)},
        {"logofinanceiro.bmp", QColor(0, 64, 128)},  {"logocaixa.bmp", QColor(0, 128, 128)},
        {"brisol.bmp", QColor(255, 153, 0)},         {"estoque.bmp", QColor(0, 0, 160)},
    };
    for (const auto &g : glifos) GravarFigura(GerarLogo(g.cor, 32, 32), bmp + QLatin1Char('/') + QLatin1String(g.arquivo), "BMP");
    GravarFigura(GerarLogo(QColor(0, 51, 102), 120, 60), bmp + QStringLiteral("/lgreg.bmp"), "BMP");
    // Drawn once and used for both logotipo.bmp and lg.bmp.
    const QImage logomarca = GerarLogo(QColor(0, 82, 155), 200, 80);
    const QString jpg = bmp + QStringLiteral("/logotipo.jpg");
    const QString logotipo = bmp + QStringLiteral("/logotipo.bmp");
    // A customer's own logo (logotipo.jpg) is never replaced.
    if (!QFileInfo::exists(jpg)) GravarFigura(logomarca, logotipo, "BMP");
    GravarFigura(GerarLogo(QColor(102, 0, 153), 64, 64), bmp + QStringLiteral("/parlivoorganizer.bmp"), "BMP");
    GravarFigura(GerarLogo(QColor(0, 82, 155), 64, 64), bmp + QStringLiteral("/logozelvar.bmp"), "BMP");
    GravarFigura(logomarca, bmp + QStringLiteral("/lg.bmp"), "BMP");
    // Has to stay after the first test of the jpg. On a first run the bitmap is written and then
    // read back into the jpg; were the jpg made earlier, that first test would find it and leave
    // the bitmap out.
    if (!QFileInfo::exists(jpg)) GravarFigura(QImage(logotipo), jpg, "JPG");
}

// Fills the button folders with placeholder pictures, named so that size and state can be read
// from the file name. It creates each folder before writing into it.
void TVariaveis::CriarBotoesFaltantes() {
    const QString btn = CaminhoSistema(QStringLiteral("btn")) + QLatin1Char('/');
    // Each module folder's placeholders in the colour of its edition.
    const struct {
        QColor cor;
        std::initializer_list<const char *> pastas;
    } cores[] = {
        {QColor(0, 170, 190), {"caixa"}},
        {QColor(0, 90, 190), {"zelvar", "frentedecaixa", "clean", "dravos", "control", "erp"}},
        {QColor(220, 180, 0), {"oficina"}},
        {QColor(85, 107, 47), {"pet"}},
        {QColor(200, 175, 130), {"gourmet", "padaria"}},
        {QColor(200, 30, 30), {"dental", "sindicato"}},
        {QColor(120, 50, 160), {"otica", "beauty"}},
        {QColor(120, 120, 120), {"producao", "relatorio"}},
        {QColor(240, 130, 0), {"virel"}},
    };
    for (const auto &c : cores)
        for (const char *pasta : c.pastas) {
            const QString base = btn + QLatin1String(pasta) + QLatin1Char('/');
            CriarDiretorio(base);
            // Four files for each folder: side 64 or 32, then 1 for the normal state and 2 for the
            // one drawn with sobre. Side 64 without sobre gives "Indefinido641.bmp", side 32 with
            // it "Indefinido322.bmp".
            for (int lado : {64, 32})
                for (bool sobre : {false, true})
                    GravarFigura(DesenharIndefinido(c.cor, lado, sobre),
                                 base + QStringLiteral("Indefinido%1%2.bmp").arg(lado).arg(sobre ? 2 : 1), "BMP");
        }
    // The loop above made the caixa and zelvar folders.
    GravarFigura(DesenharGlifo(QStringLiteral("BtCaminhao"), 32), btn + QStringLiteral("caixa/peqentrega1.bmp"),
                 "BMP");
    GravarFigura(DesenharGlifo(QStringLiteral("BtCaminhao2"), 32), btn + QStringLiteral("caixa/peqentrega2.bmp"),
                 "BMP");
    GravarFigura(GerarLogo(QColor(0, 120, 180), 96, 64), btn + QStringLiteral("zelvar/golfinho.jpg"), "JPG");
}

namespace {

// The picture table's pictures after the built-in ones; the list keeps the built-in ones when
// the table is empty or cannot be read.
void AcrescentarTabela(QList<QImage> &lista, const QString &tabela) {
    // The table name is joined into the statement as it stands, so it must be a fixed name from
    // the code, as in both callers.
    if (TabelaVazia(tabela)) return;
    const QList<QVariantMap> linhas = Consultar(QStringLiteral("Rede"),
        QStringLiteral("select imfast,imreal from ") + tabela + QStringLiteral(" where imreal<>") +
        ColocarAspas(QString()) + QStringLiteral(" order by imfast"));
    for (const QVariantMap &linha : linhas) {
        const QImage figura = QImage::fromData(Coluna(linha, QStringLiteral("imreal")).toByteArray());
        // Data that QImage cannot decode is left out and keeps no place in the list, so the
        // pictures after it move up one position.
        if (!figura.isNull()) lista << figura;
    }
}

}  // namespace

// Rebuilds the picture list first, then the view if there is one. With porGrupo at 0 the view
// shows each picture with its number; otherwise it shows the groups by name, each with the picture
// it points to.
void TVariaveis::MontaImagemGrupoFast(QList<QImage> &lista, QListWidget *vista, int, int porGrupo) {
    lista = GrupoBase;
    AcrescentarTabela(lista, QStringLiteral("imggrupofastfood"));
    if (!vista) return;
    vista->clear();
    if (porGrupo == 0) {
        // The items are given the view as parent, so they enter it on creation and it deletes them
        // at the next clear.
        for (int i = 0; i < lista.size(); ++i)
            new QListWidgetItem(QIcon(QPixmap::fromImage(lista[i])), QString::number(i), vista);
        return;
    }
    const QList<QVariantMap> grupos = Consultar(QStringLiteral("Rede"),
        QStringLiteral("select descricao,imfast from grupo where imfast>=0 order by descricao"));
    for (const QVariantMap &g : grupos) {
        // With eight built-in pictures, imfast 9 is the second one from the table. A number beyond
        // the list leaves the group in the view without an icon.
        const int indice = qMax(0, Coluna(g, QStringLiteral("imfast")).toInt());
        auto *item = new QListWidgetItem(FormatarPrimeiraMaiuscula(ColunaTexto(g, "descricao")), vista);
        if (indice < lista.size()) item->setIcon(QIcon(QPixmap::fromImage(lista[indice])));
    }
}

void TVariaveis::MontaImagemFast(QList<QImage> &lista) {
    // Starts again from the built-in pictures, so repeated calls do not pile up the ones from the
    // table.
    lista = AlimentosBase;
    AcrescentarTabela(lista, QStringLiteral("imgfastfood"));
}

// Appends to the lists, so the callers clear them first. The rows must come ordered by sector,
// since a heading is added whenever the sector changes: Bia in "Caixa" and Ana in "Vendas" give a
// heading, Bia, a heading, Ana. Unsorted rows would repeat headings.
void TVariaveis::PreencherUsuarios(const QList<QVariantMap> &linhas) {
    QString setorAtual;
    for (const QVariantMap &linha : linhas) {
        const QString apelido = ColunaTexto(linha, "apelido");
        const QString nome = FormatarPrimeiraMaiuscula(apelido);
        const QString setor = ColunaTexto(linha, "setor");
        // Compared in its formatted form, the same one kept in setorAtual. A row without a sector
        // adds no heading and goes under the last one.
        if (!setor.isEmpty() && FormatarPrimeiraMaiuscula(setor) != setorAtual) {
            setorAtual = FormatarPrimeiraMaiuscula(setor);
            LbxUsuarios << QStringLiteral(" --- > ") + setorAtual;
            LbxSetor << setorAtual;
        }
        // Paused users are missing only from the active list; the other two still show them.
        if (!Pausado(linha)) LbxUsuariosAtivos << nome;
        LbxUsuariosTotal << nome;
        LbxUsuarios << nome;
        const QByteArray foto = Coluna(linha, QStringLiteral("Foto32x32")).toByteArray();
        // The nickname is compared as stored, before formatting, with the one of the logged-in
        // user.
        if (!foto.isEmpty() && apelido == ApelidoUsuario) Eu32 = QImage::fromData(foto);
    }
}

// Works in two passes: first the users not dismissed and with rights stored, grouped by sector,
// then those holding one particular right, for the project list.
void TVariaveis::MontaUsuarios() {
    LbxUsuarios.clear();
    LbxUsuariosAtivos.clear();
    LbxUsuariosTotal.clear();
    LbxSetor.clear();
    LbxUsuariosProjeto.clear();
    PreencherUsuarios(Consultar(QStringLiteral("Rede"),
        QStringLiteral("select id_vendedor,apelido,setor,ParlivoInicioDesativar,ParlivoFimDesativar,"
                       "Foto32x32,assinatura,recno from vendedor where (demissao is null or demissao=0) "
                       "and (direitosenha is not null) and direitosenha<>") +
        ColocarAspas(QString()) + QStringLiteral(" order by setor,apelido")));

    // Reads only the ids that hold this right with status "T"; each one is then looked up in
    // vendedor by a query of its own.
    const QList<QVariantMap> ids = Consultar(QStringLiteral("Rede"),
        QStringLiteral("select id_vendedor from vensenblob where nome=") +
        ColocarAspas(QStringLiteral("reruderezoprojetoocorrenciaincluir")) +
        QStringLiteral(" and status=") + ColocarAspas(QStringLiteral("T")));
    for (const QVariantMap &id : ids) {
        const QList<QVariantMap> vendedor = Consultar(QStringLiteral("Rede"),
            QStringLiteral("select apelido,demissao,direitosenha,ParlivoInicioDesativar,"
                           "ParlivoFimDesativar from vendedor  where id_vendedor=") +
            ColocarAspas(ColunaTexto(id, "id_vendedor")));
        if (vendedor.isEmpty()) continue;
        const QVariantMap &v = vendedor.first();
        // The lookup by id filters nothing, so the conditions of the first pass are repeated here
        // in code. Paused users are left out of this list altogether.
        if (ColunaDias(v, "demissao") != 0 || ColunaTexto(v, "apelido").isEmpty() ||
            ColunaTexto(v, "direitosenha").isEmpty() || Pausado(v))
            continue;
        LbxUsuariosProjeto << FormatarPrimeiraMaiuscula(ColunaTexto(v, "apelido"));
    }
}

// Fills the same lists from the revenda table, so it replaces what MontaUsuarios left there. The
// project list is cleared and stays empty.
void TVariaveis::MontaRevenda() {
    LbxUsuarios.clear();
    LbxUsuariosAtivos.clear();
    LbxUsuariosTotal.clear();
    LbxSetor.clear();
    LbxUsuariosProjeto.clear();
    PreencherUsuarios(Consultar(QStringLiteral("Rede"),
        QStringLiteral("select apelido,setor from revenda where (demissao is null or demissao=0) "
                       "and (direitosenha is not null) and direitosenha<>") +
        ColocarAspas(QString()) + QStringLiteral(" order by setor,apelido")));
}

void TVariaveis::MontaMemoConfigDireito() {
    // Keeps two lists for each source: all names, and those whose status is exactly "T". Clearing
    // first means that a failed query leaves them empty rather than out of date.
    const auto preencher = [](const QList<QVariantMap> &linhas, QStringList &ativas, QStringList &total) {
        ativas.clear();
        total.clear();
        for (const QVariantMap &l : linhas) {
            total << ColunaTexto(l, "nome");
            if (ColunaTexto(l, "status") == QLatin1String("T")) ativas << ColunaTexto(l, "nome");
        }
    };
    preencher(Consultar(QStringLiteral("Rede"), QStringLiteral("select nome,status from cfblob")),
              ListaConfigRede, ListaConfigRedeTotal);
    // The machine code names a table: only letters and digits may reach the statement.
    static const QRegularExpression codigoValido(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    QList<QVariantMap> locais;
    // The code "0A12" reads the table cfgrlblob0A12. With ModoNuvem empty the local database is
    // asked, otherwise the network one.
    if (codigoValido.match(CodigoMaquina).hasMatch())
        locais = Consultar(ModoNuvem.isEmpty() ? QStringLiteral("Local") : QStringLiteral("Rede"),
                           QStringLiteral("select nome,status from cfgrlblob") + CodigoMaquina);
    // Runs for a refused code too: locais is then empty, and the names of an earlier call
    // disappear.
    preencher(locais, ListaConfigLocal, ListaConfigLocalTotal);
}

bool TVariaveis::FiltrarEmpresa(const QString &empresa) const {
    return EmpresaVisivel.contains(empresa, Qt::CaseInsensitive);
}

// Called through the hook set in the constructor. It turns the business type into the active
// system and, for some types, into the module folder and colours; a type not listed here changes
// nothing in the first part.
void TVariaveis::TipoNegocioChange() {
    const QString tipo = TipoNegocio.text();
    if (tipo == QLatin1String("Restaurante")) {
        SistemaAtivo.setText(QStringLiteral("Cindora"));
    } else if (tipo == QLatin1String("Padaria")) {
        TipoModulo = QStringLiteral("padaria");
        CorSolida = {20639, Cor::Branco};
        CorLetraDegradee.corFonte = 0;
        const QString fundo = CaminhoSistema(QStringLiteral("btn/padaria/fundo.jpg"));
        // Loaded only when the file is there, so a missing one leaves the present background in
        // place.
        if (QFileInfo::exists(fundo)) DegradeePadrao.load(fundo);
    } else if (tipo == QLatin1String("Loja")) {
        static const QStringList proprios = {QStringLiteral("Pet"), QStringLiteral("Virel"),
                                             QStringLiteral("Otica"), QStringLiteral("Oficina")};
        // These four keep their own system in a shop: "Oficina" stays as it is, while "Caixa"
        // becomes "Frente de Caixa" with the caixa module.
        if (!proprios.contains(SistemaAtivo.text())) {
            SistemaAtivo.setText(QStringLiteral("Frente de Caixa"));
            TipoModulo = QStringLiteral("caixa");
        }
    } else if (tipo == QLatin1String("Pet shop")) {
        SistemaAtivo.setText(QStringLiteral("Pet"));
    }
    // Tested last, so it overrides the branches above: in a Cindora edition the type "Loja" still
    // ends with the gourmet module.
    if (NomeModulo.text().contains(QLatin1String("Cindora"))) {
        SistemaAtivo.setText(QStringLiteral("cindora"));
        TipoModulo = QStringLiteral("gourmet");
    }
}

}  // namespace zv
