/*
 * Holds two fixed tables, folder names and picture names, and turns them into directories and
 * image files under the system folder. Folder creation walks its table in order and hands each
 * absolute path to CriarDiretorio. Picture creation passes each name through FiguraDe, which picks
 * the drawing routine and, with Lado, the size, and then saves the result with GravarFigura. The
 * form object carries no state of its own for this, so the start-up code can call each step on a
 * temporary instance. The two steps do not depend on each other, since the picture step makes bmp/
 * itself.
 */
#include "core/icones.h"

#include "core/desenhos.h"
#include "core/funcoesform.h"
#include "core/imagegen.h"
#include "core/variaveis.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace zv {

namespace {

// Paths are relative to the system folder, and a parent stands before its subfolders
// ("projeto/etapa" before "projeto/etapa/anexo"), so keep that order when adding one. The first
// eight entries, "dsk" to "imagem", are the first loop of CriarSubPasta. "bmp", "btn/padaria" and
// "nuvem" occur twice, which counts towards the size checked below.
constexpr const char *ListaPastas[] = {
    "dsk", "versao", "txttrb", "bmp", "tmp", "tmp/img", "zelvar", "imagem",
    // the database folders go here (see CriarSubPasta)
    "mdfe", "mdfe/schemas",
    "btn", "btn/caixa", "btn/control", "btn/virel", "btn/beauty", "btn/clean", "btn/dravos", "btn/padaria",
    "btn/dental", "btn/erp", "btn/frentedecaixa", "btn/mercado", "btn/padaria", "btn/gourmet", "btn/zelvar",
    "btn/oficina", "btn/pet", "btn/otica", "btn/producao", "btn/relatorio", "btn/sindicato", "btn/boletologo",
    "download", "download/pdf", "Schemas", "Schemas/ve400", "cte", "cte/schemas", "nuv", "help", "tablet",
    "banco", "nuvem", "nuvem/mala", "nuvem/clipdf", "nuvem/finpdf", "nuvem/email",
    "txt", "scan", "upload", "adr", "err", "xml", "xml/contabilidade", "txt/ponto", "htm", "pdf", "xls", "bmp",
    "fastreport", "jpg", "som", "swf",
    "nfe", "nfe/autotemp", "nfe/xmlcompra", "nfe/backup", "foto", "curso", "curso/wmv", "som/PlvPendente",
    "som/PlvConcluido",
    "internet", "internet/enviar", "internet/recebido", "internet/local", "script",
    "projeto", "projeto/script", "projeto/anexo", "projeto/anexo/enviado", "projeto/anexo/recebido",
    "projeto/etapa", "projeto/etapa/anexo", "projeto/etapa/anexo/enviado", "projeto/etapa/anexo/recebido",
    "projeto/etapa/debug",
    "perfil", "perfil/operacao", "perfil/operacao/avi", "perfil/operacao/pdf", "perfil/operacao/doc",
    "perfil/instalacao", "perfil/instalacao/avi", "perfil/instalacao/pdf", "perfil/instalacao/doc",
    "perfil/regra", "perfil/regra/avi", "perfil/regra/pdf", "perfil/regra/doc", "perfil/regra/htm", "nuvem",
    "perfil/debug", "perfil/debug/doc", "perfil/debug/avi", "perfil/debug/pdf",
    "parlivo", "parlivo/anexo", "parlivo/video", "parlivo/anexo/enviado", "parlivo/anexo/recebido",
    "png", "png/grupo", "png/kit", "png/estoque", "mala", "dravos", "dravos/pdf", "procedimentos",
    "procedimentos/doc", "procedimentos/pdf",
};
// Holds the array at 121 entries, repeats included: adding or dropping a folder stops the build
// until this number is changed too.
static_assert(std::size(ListaPastas) + 2 == 123);

// A name here does three jobs: it is the file name in bmp/ with its case kept ("Parlivo" gives
// Parlivo.bmp), it selects the drawing, and its ending may set the size. Renaming an entry
// therefore changes all three.
constexpr const char *ListaFiguras[] = {
    "foto", "sql", "certificado", "avancar", "deliveryconcluido", "deliveryfazendo", "deliveryviajando",
    "deliverynovopedido", "expedicao", "fastfood", "procedimento", "atualiza", "micro22", "oculos22",
    "bloqueio22", "camera22", "chave22", "excluir22", "vendedor22", "grafico22", "scanner22", "atualiza22",
    "relogio22", "relogio19", "rapidez", "camera", "corpo", "dente", "retornar", "util", "modulo", "etiqueta",
    "elo", "info", "alterar", "contagem", "handset", "imtrue", "imfalse", "venda", "f3dbedit", "cancela",
    "calculo", "stop", "envelope", "go", "impfiscal", "usuario22", "recebido", "custodia", "autofalante",
    "autofalante22", "antena22", "obs22", "casa", "captura", "bugs", "bugs22", "msdos", "setup", "proibido",
    "Parlivo", "ponto", "cores", "fonte", "email", "pdf", "html", "excel", "internet", "naofumante",
    "profissao", "smile", "antena", "bomba", "fornec", "cozinhando", "limpar", "direitos", "relogio",
    "maroki", "balcao", "backup", "tabela", "dolar", "ordenar", "restaura", "carro", "indicador",
    "rejeitado", "mestre", "check", "clipot", "agendavisita", "climkt", "telefone", "posvenda", "standby",
    "oficina", "impressora", "moto", "refrigera", "ip", "vidro", "fax", "celular", "micro", "quadro",
    "simbolobase", "movimento", "cozinha", "fatura", "baixa", "log", "converte", "aperto", "rateio",
    "boleto", "ativar", "arquivar", "trabalhador", "download", "clone", "filtroon", "filtroof", "filtrar",
    "refresh", "autor", "chave", "chaves", "fone", "busca", "pdf32", "siga", "paraesquerda", "paradireita",
    "parabaixo", "paracima", "kit", "replicacaoativa", "replicacaooff", "replicacaoon", "grade", "master",
    "saida", "imposto", "infox", "ideia", "perfil", "zelvarrelatorio", "contrato", "ata", "rede", "grafico",
    "agenda", "pagar", "novo", "jornal", "modulos", "nfe", "nfese", "anote", "megafone", "money", "maquina",
    "gravar", "arvore", "preview", "print", "impgourmet", "incluir", "mala", "barra", "excluir", "data",
    "help", "del", "cancelar", "desconto", "usuario", "mediador", "solucionador", "informativo", "usuarios",
    "bloqueio", "desbloqueio", "lista", "fecharativo", "fecharinativo", "compra", "ficheiro", "tributo",
    "natureza", "finpagar", "finpagas", "finreceber", "finrecebido", "fincompagar", "fincompagas",
    "mesalivre", "mesaativa", "mesaconta", "oculos", "menino", "transporte", "Unidade", "menina", "scanner",
    "noteverde", "notevermelho", "vendedor", "play48", "excluir48", "cliente", "data48", "bomba48", "estado",
    "revenda", "sped", "sintegra", "contagem48", "antena48", "global", "config", "zoommais", "zoommais22",
    "zoommenus22", "parlivoorganizer32", "parlivoorganizer22", "semdireito80", "semdireito40", "config80",
    "config40", "etapa", "projeto", "ocorrencia",
};
static_assert(std::size(ListaFiguras) == 236);

// The pictures of images rather than button glyphs: larger.
bool EImagem(const QString &nome) {
    // The whole name must match, so "micro" is a picture while "micro22" is not.
    for (const char *n : {"impressora", "moto", "refrigera", "fax", "celular", "micro"})
        if (nome == QLatin1String(n)) return true;
    return false;
}

// The side of a glyph from its name's size suffix; 32 for the others.
int Lado(const QString &nome) {
    // The suffix is tried before the picture list: "micro22" gives 22, while plain "micro" falls
    // through to 48. No size here ends in another, so their order is free; a suffix missing from
    // this list gets no size of its own.
    for (int lado : {22, 19, 48, 32})
        if (nome.endsWith(QString::number(lado))) return lado;
    return EImagem(nome) ? 48 : 32;
}

// The special names must be caught before Lado, which knows neither 80 nor 40. "semdireito80" and
// "config80" become marks of 24, "semdireito40" and "config40" marks of 16; the length test lets
// plain "config", six letters, go on as an ordinary glyph of 32.
QImage FiguraDe(const QString &nome) {
    // The marks drawn over a disabled button: small, to sit in a corner of it.
    if (nome.startsWith(QLatin1String("semdireito")) || (nome.startsWith(QLatin1String("config")) && nome.size() > 6))
        return DesenharMarca(nome, nome.endsWith(QLatin1String("80")) ? 24 : 16);
    // Parlivo and parlivoorganizer32 carry the same glyph.
    if (nome == QLatin1String("parlivoorganizer32")) return DesenharGlifo(QStringLiteral("Parlivo"), 32);
    return DesenharGlifo(nome, Lado(nome));
}

}  // namespace

TFrmIcones::TFrmIcones(QWidget *parent) : ui::ZvForm(parent) {
    setObjectName(QStringLiteral("FrmIcones"));
    setWindowTitle(QStringLiteral("Imagens, logomarca, icones"));
}

// Both views point at static arrays, so they stay valid for the whole run and callers own nothing.
std::span<const char *const> TFrmIcones::Pastas() { return ListaPastas; }
std::span<const char *const> TFrmIcones::Figuras() { return ListaFiguras; }

void TFrmIcones::CriarSubPasta() {
    auto criar = [](const char *pasta) { CriarDiretorio(CaminhoSistema(QString::fromUtf8(pasta))); };
    const auto pastas = Pastas();
    // The bound 8 must match the place marked in ListaPastas; together the two loops cover each
    // index once, in table order.
    for (size_t i = 0; i < 8; ++i) criar(pastas[i]);
    // The company's databases are made by the server itself (create database), named by the
    // folder's letters and digits: a folder made here by hand would be a stray database.
    // Every path of the program is absolute: the process's working folder is left alone.
    for (size_t i = 8; i < pastas.size(); ++i) criar(pastas[i]);
}

void TFrmIcones::CriarIcones() {
    const QString bmp = CaminhoSistema(QStringLiteral("bmp")) + QLatin1Char('/');
    // Makes bmp/ and its missing parents, and does nothing when it is there, so this method also
    // works before CriarSubPasta has run.
    QDir().mkpath(bmp);
    for (const char *n : Figuras()) {
        const QString nome = QString::fromUtf8(n);
        const QString arquivo = bmp + nome + QStringLiteral(".bmp");
        // The customer's own workshop picture is kept.
        if (nome == QLatin1String("oficina") && QFileInfo::exists(arquivo)) continue;
        // Replaces a file already there, so hand edits in bmp/ are lost at the next call. A write
        // that raises leaves the remaining pictures undone; calling again starts from the first.
        GravarFigura(FiguraDe(nome), arquivo, "BMP");
    }
    // The pictures the forms show at random, under the names they look for.
    for (int n = 1; n <= 40; ++n) {
        const QString jpg = ArquivoImagemAleatoria(n);
        // Swaps the extension by cutting the four characters of ".jpg": g007.jpg is skipped when
        // g007.bmp exists. The jpg itself is not tested, so it is rewritten otherwise.
        if (QFileInfo::exists(jpg.chopped(4) + QStringLiteral(".bmp"))) continue;
        // The drawing's name has no zero padding, unlike the file's: "g7" is drawn into g007.jpg.
        GravarFigura(DesenharFundo(QStringLiteral("g%1").arg(n), QSize(320, 200)), jpg, "JPG");
    }
}

}  // namespace zv
