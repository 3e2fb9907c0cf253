/*
 * Fills the installation folder with button pictures, report templates and NF-e schemas from the
 * file server. BaixarDllsFaltantes ties the steps together: it opens a download batch, runs the
 * caller's schema check, then lets marker files decide whether each zip installer runs. Pictures
 * and templates arrive as zips and are unpacked through a filter on the file name, while the
 * schemas are fetched one by one from paired lists of remote and local paths. Both zip installers
 * stop the clock of ZvTempo and leave it stopped.
 */
#include "core/downloadsiniciais.h"

#include "core/avisos.h"
#include "core/funcoesform.h"
#include "base/mensagens.h"
#include "core/rede.h"
#include "core/temporizadores.h"
#include "core/transferencia.h"
#include "core/variaveis.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>

namespace zv {

QList<PacoteImagens> PacotesImagens(const QString &nomeModulo) {
    // Module names compare whole and case-sensitive; the gourmet pictures go with any Cindora module.
    const struct {
        // A null modulo means every module gets the package, a leading * asks for the text
        // anywhere in the module name, and anything else must equal it. So "VIREL" gets the eight
        // unconditional packages plus virel, which comes third because the table order is kept.
        const char *pacote, *sufixo, *modulo;
    } tabela[] = {
        {"caixa", "caixa", nullptr},          {"control", "financeiro", nullptr},
        {"virel", "virel", "VIREL"},          {"boletologo", "boleto", nullptr},
        {"erp", "Erp", nullptr},              {"frentedecaixa", "caixa", nullptr},
        {"padaria", "bakery", nullptr},       {"relatorio", "relatório", nullptr},
        {"zelvar", "zelvar", nullptr},        {"beauty", "beauty", "BEAUTY"},
        {"clean", "clean", "CLEAN"},          {"dental", "clinical", "DENTALZELVAR"},
        {"gourmet", "Cindora", "*Cindora"},   {"dravos", "dravos", "DRAVOS"},
        {"mercado", "mercado", "MERCADO"},    {"oficina", "oficina", "OFICINA"},
        {"otica", "otica", "OTICA"},          {"pet", "pet", "DEDUVUDAVI"},
        {"producao", "produção", "PRODUCAO"}, {"sindicato", "sindicato", "SINDICATO"},
    };
    QList<PacoteImagens> r;
    for (const auto &t : tabela) {
        const QString condicao = QString::fromUtf8(t.modulo ? t.modulo : "");
        // The null test has to come first: those rows have no condition to compare. For
        // "*Cindora", mid(1) drops the star, so a name such as "CindoraX" matches too.
        const bool vale = !t.modulo || (condicao.startsWith(QLatin1Char('*')) ? nomeModulo.contains(condicao.mid(1))
                                                                               : nomeModulo == condicao);
        // UTF-8 matters for suffixes such as "relatório". The suffix is only shown in the alert;
        // folder, zip and remote path are built from pacote.
        if (vale) r.append({QString::fromUtf8(t.pacote), QString::fromUtf8(t.sufixo)});
    }
    return r;
}

// Given to the unpacking as its filter. Only the end of the name counts, in either case: "a.BMP"
// passes, "a.bmp.exe" does not, and the content is not looked at.
bool ArquivoDeImagem(const QString &nomeBase) {
    static const char *const extensoes[] = {".bmp", ".png", ".jpg", ".jpeg", ".gif", ".ico"};
    for (const char *e : extensoes)
        if (nomeBase.endsWith(QLatin1String(e), Qt::CaseInsensitive)) return true;
    return false;
}

bool ArquivoDeModelo(const QString &nomeBase) { return nomeBase.endsWith(QLatin1String(".fr3"), Qt::CaseInsensitive); }

void InstalarImagensBotoes() {
    // Nowhere to fetch from, or the file server did not answer (said once): the drawn
    // placeholders stand in.
    if (!ServidorArquivosDisponivel()) return;
    if (ZvTempo && ZvTempo->TmRelogio) ZvTempo->TmRelogio->stop();  // the login switches it on again
    const QString pasta = CaminhoSistema();
    MudarDiretorio(pasta);
    MostrarAlerta(QStringLiteral("Instalando imagens"), 0);
    for (const PacoteImagens &p : PacotesImagens(NomeModulo.text())) {
        MostrarAlerta(QStringLiteral("Instalando imagens ") + p.sufixo, 0);
        const QString destino = CaminhoSistema(QStringLiteral("btn/") + p.pacote);
        const QString zip = p.pacote + QStringLiteral(".zip");
        // The folder must exist before the zip is written into it; mkpath also succeeds when it is
        // already there.
        QDir().mkpath(destino);
        const bool baixou =
            BaixarArquivoInternet(destino, QStringLiteral("/public/btn/") + p.pacote + QLatin1Char('/') + zip, zip,
                                  QStringLiteral("S"), QStringLiteral("N"), false, nullptr, nullptr,
                                  QStringLiteral("S"), nullptr);
        // Unpacking needs both a reported success and the zip really on disk.
        if (baixou && QFile::exists(QDir(destino).filePath(zip))) {
            DescompactarArquivo(destino, zip, destino, nullptr, ArquivoDeImagem);
            MudarDiretorio(pasta);
        }
        // Runs after a failed download as well, so no partial zip stays among the pictures;
        // removing a file that is not there merely returns false.
        QFile::remove(QDir(destino).filePath(zip));
        // One failure ends the batch: the next packages come from the same server.
        if (!baixou) break;
    }
    // A batch ended early by the break also comes through here, so the progress text does not stay
    // behind.
    MostrarAlerta(QString(), 0);
}

void InstalarModelosFastReport() {
    if (!ServidorArquivosDisponivel()) return;  // the program's own templates stand in
    // Left off: the login switches the clock on again.
    if (ZvTempo && ZvTempo->TmRelogio) ZvTempo->TmRelogio->stop();
    const QString pasta = CaminhoSistema();
    BaixarArquivoInternet(pasta, QStringLiteral("/public/basearq/fr3.zip"), QStringLiteral("fr3.zip"),
                          QStringLiteral("S"), QStringLiteral("S"), false, nullptr, nullptr, QStringLiteral("S"),
                          nullptr);
    // The zip on disk decides here, not the return value of the download, which is ignored.
    if (!QFile::exists(CaminhoSistema(QStringLiteral("fr3.zip")))) return;
    DescompactarArquivo(pasta, QStringLiteral("fr3.zip"), CaminhoSistema(QStringLiteral("fastreport")), nullptr,
                        ArquivoDeModelo);
    MudarDiretorio(pasta);
}

// One picture stands for the whole set. It belongs to the control package, which has no module
// condition, so the test holds for any module.
bool FaltamImagensBotoes() {
    return !QFile::exists(CaminhoSistema(QStringLiteral("btn/control/comissaopagarrateio1.bmp")));
}

// Either marker missing is enough to fetch the whole zip again.
bool FaltamModelosFastReport() {
    return !QFile::exists(CaminhoSistema(QStringLiteral("fastreport/centroresultadoanalitica.fr3"))) ||
           !QFile::exists(CaminhoSistema(QStringLiteral("fastreport/listagemdecustosstoque27.fr3")));
}

QStringList ArquivosSchemasNfe() {
    // Each name serves both as the remote and as the local file name, so its spelling and case
    // must match the server's.
    static const char *const nomes[] = {
        "consReciNFe_v4.00.xsd", "consNFeDest_v1.01.xsd", "consReciNFe_v3.10.xsd", "Averb_v1.00.xsd",
        "CCe_v1.00.xsd", "confRecebto_v1.00.xsd", "consCad_v2.00.xsd", "consSitNFe_v3.10.xsd",
        "consSitNFe_v4.00.xsd", "consStatServ_v3.10.xsd", "consStatServ_v4.00.xsd", "distDFeInt_v1.00.xsd",
        "downloadNFe_v1.00.xsd", "e110110_v1.00.xsd", "e110111_v1.00.xsd", "e110112_v1.00.xsd",
        "e110140_v1.00.xsd", "e111500_v1.00.xsd", "e111501_v1.00.xsd", "e111502_v1.00.xsd",
        "e111503_v1.00.xsd", "e210200_v1.00.xsd", "e210210_v1.00.xsd", "e210220_v1.00.xsd",
        "e210240_v1.00.xsd", "e411500_v1.00.xsd", "e411501_v1.00.xsd", "e411502_v1.00.xsd",
        "e411503_v1.00.xsd", "e790700_v1.00.xsd", "e990900_v1.00.xsd", "envAverb_v1.00.xsd",
        "envCancelPProrrogNFe_v1.0.xsd", "envCCe_v1.00.xsd", "envConfRecebto_v1.00.xsd", "envEPEC_v1.00.xsd",
        "envEvento_v1.00.xsd", "envEventoCancNFe_v1.00.xsd", "envEventoCancSubst_v1.00.xsd",
        "envFiscoNfe_v1.0.xsd", "enviNFe_v3.10.xsd", "enviNFe_v4.00.xsd", "envPProrrogNFe_v1.0.xsd",
        "envRemIndus_v1.00.xsd", "envSuframaInternaliza_v1.00.xsd", "envSuframaVistoria_v1.00.xsd",
        "EPEC_v1.00.xsd", "eventoCancNFe_v1.00.xsd", "eventoCancSubst_v1.00.xsd", "eventoEPEC_v0.01.xsd",
        "eventoEPEC_v1.00.xsd", "eventoRemIndus_v1.00.xsd", "inutNFe_v3.10.xsd", "inutNFe_v4.00.xsd",
        "leiauteAverb_v1.00.xsd", "leiauteCCe_v1.00.xsd", "leiauteConfRecebto_v1.00.xsd",
        "leiauteConsNFeDest_v1.01.xsd", "leiauteConsSitNFe_v3.10.xsd", "leiauteConsSitNFe_v4.00.xsd",
        "leiauteConsStatServ_v3.10.xsd", "leiauteConsStatServ_v4.00.xsd", "leiauteConsultaCadastro_v2.00.xsd",
        "leiauteDownloadNFe_v1.00.xsd", "leiauteEPEC_v1.00.xsd", "leiauteEvento_v1.00.xsd",
        "leiauteEventoCancNFe_v1.00.xsd", "leiauteEventoCancSubst_v1.00.xsd", "leiauteInutNFe_v3.10.xsd",
        "leiauteInutNFe_v4.00.xsd", "leiauteNFe_v3.10.xsd", "leiauteNFe_v4.00.xsd",
    };
    QStringList r;
    for (const char *n : nomes) r << QString::fromLatin1(n);
    return r;
}

void BaixarSchemasNfe() {
    MudarDiretorio(CaminhoSistema());
    // Without the maker's address each of the files would fail with a notice of its own.
    if (HostArquivosFabricante.trimmed().isEmpty()) {
        RegistrarLog(QStringLiteral("Schemas NFe"), QStringLiteral("servidor de arquivos não configurado"));
        return;
    }
    if (!ServidorArquivosDisponivel()) return;  // told once for the session
    const QString pasta = CaminhoSistema(QStringLiteral("schemas/ve400"));
    QDir().mkpath(pasta);
    // The lists are paired by position: "CCe_v1.00.xsd" goes to the same index in both, as
    // /public/basearq/schemasve400/CCe_v1.00.xsd and as schemas/ve400/CCe_v1.00.xsd. Append to
    // both or to neither.
    QStringList remotos, locais;
    for (const QString &nome : ArquivosSchemasNfe()) {
        remotos << QStringLiteral("/public/basearq/schemasve400/") + nome;
        locais << pasta + QLatin1Char('/') + nome;
    }
    // Only there to take the answer the call hands back; nothing reads it.
    QString r;
    // Variaveis may still be null, in which case the notice uses the default colours.
    const PainelCor cor = Variaveis ? Variaveis->CorSolida : PainelCor{};
    PerguntarAviso(QStringLiteral("Atualizando Schemas NFe e NFce ..."), QString(), QStringLiteral("+"), cor.cor,
                   cor.corFonte, 0, nullptr, 0, r);
    ReceberVariosArquivosFtp(remotos, locais);
}

// The batch object has to be a named local declared first: its lifetime spans the schema check and
// both installers, and it ends when the function returns.
void BaixarDllsFaltantes(const std::function<void()> &verificarSchemas) {
    // What the file server lacks, of this batch and of the start's earlier ones, is told once, at its end.
    LoteDownloads lote(true);
    MudarDiretorio(CaminhoSistema());
    // Calling an empty std::function would throw, so a caller may pass none and skip the schemas.
    if (verificarSchemas) verificarSchemas();
    // The signing, XML and SSL libraries and the component libraries come with the program's
    // packages here; nothing that would be loaded as code is fetched.
    if (FaltamImagensBotoes() && VerificaInternet(false, QStringLiteral("S"))) InstalarImagensBotoes();
    // The marker test comes first, so the connection is not checked when the templates are in
    // place. It runs whatever became of the pictures.
    if (FaltamModelosFastReport() && VerificaInternet(false, QStringLiteral("S"))) InstalarModelosFastReport();
}

}  // namespace zv
