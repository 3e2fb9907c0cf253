#include "core/downloadsiniciais.h"

#include "core/avisos.h"
#include "core/funcoesform.h"
#include "core/temporizadores.h"
#include "core/transferencia.h"
#include "core/variaveis.h"
#include "schema/genericodb.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>

namespace zv {

QList<PacoteImagens> PacotesImagens(const QString &nomeModulo) {
    // Module names compare whole and case-sensitive; the gourmet pictures go with any Cindora module.
    const struct {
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
        const bool vale = !t.modulo || (condicao.startsWith(QLatin1Char('*')) ? nomeModulo.contains(condicao.mid(1))
                                                                               : nomeModulo == condicao);
        if (vale) r.append({QString::fromUtf8(t.pacote), QString::fromUtf8(t.sufixo)});
    }
    return r;
}

void InstalarImagensBotoes() {
    if (ZvTempo && ZvTempo->TmRelogio) ZvTempo->TmRelogio->stop();  // the login switches it on again
    const QString pasta = CaminhoSistema();
    MudarDiretorio(pasta);
    MostrarAlerta(QStringLiteral("Instalando imagens"), 0);
    for (const PacoteImagens &p : PacotesImagens(NomeModulo.text())) {
        MostrarAlerta(QStringLiteral("Instalando imagens ") + p.sufixo, 0);
        const QString destino = CaminhoSistema(QStringLiteral("btn/") + p.pacote);
        const QString zip = p.pacote + QStringLiteral(".zip");
        QDir().mkpath(destino);
        BaixarArquivoInternet(destino, QStringLiteral("/public/btn/") + p.pacote + QLatin1Char('/') + zip, zip,
                              QStringLiteral("S"), QStringLiteral("N"), false, nullptr, nullptr, QStringLiteral("S"),
                              nullptr);
        if (QFile::exists(QDir(destino).filePath(zip))) {
            DescompactarArquivo(destino, zip, destino);
            MudarDiretorio(pasta);
        }
        QFile::remove(QDir(destino).filePath(zip));
    }
    MostrarAlerta(QString(), 0);
}

void InstalarModelosFastReport() {
    // Left off: the login switches the clock on again.
    if (ZvTempo && ZvTempo->TmRelogio) ZvTempo->TmRelogio->stop();
    const QString pasta = CaminhoSistema();
    BaixarArquivoInternet(pasta, QStringLiteral("/public/basearq/fr3.zip"), QStringLiteral("fr3.zip"),
                          QStringLiteral("S"), QStringLiteral("S"), false, nullptr, nullptr, QStringLiteral("S"),
                          nullptr);
    if (!QFile::exists(CaminhoSistema(QStringLiteral("fr3.zip")))) return;
    DescompactarArquivo(pasta, QStringLiteral("fr3.zip"), CaminhoSistema(QStringLiteral("fastreport")));
    MudarDiretorio(pasta);
}

void InstalarDownloadsIniciais() {
    ServicosGenericoDb().instalarImagensBotoes = [] { InstalarImagensBotoes(); };
    ServicosGenericoDb().instalarModelosFastReport = [] { InstalarModelosFastReport(); };
}

}  // namespace zv
