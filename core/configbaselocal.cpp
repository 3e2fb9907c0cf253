/*
 * Turns two constant tables into the text lines of the workstation option catalogue. One table
 * packs the options of a module's group into a single string; the other holds display wording for
 * the few keys that have their own. The function walks the groups in table order, cuts each string
 * into options, looks the key up in the wording table and joins the pieces into one line. It reads
 * no database and keeps no state, so each call builds the same list again.
 */
#include "core/configbaselocal.h"

namespace zv {

namespace {

// Module, group, and the group's options: key "/" default, "&" mark.
struct GrupoOpcoes {
    // `opcoes` is split on spaces, so no key, default or mark may contain one. In an option the
    // first "/" ends the key, and the first "&" after it ends the default.
    const char *modulo, *grupo, *opcoes;
};

const GrupoOpcoes Grupos[] = {
    {"Configuração Regional País", "Angola", "paisvidatitular/F"},
    {"Financeiro", "Todos", "financeirorefreshautomatico/F financeirorecarrega50/T"},
    {"Todos os Módulos", "Cupom Eletrônico", "emitircfesatfinalvenda/F"},
    {"Todos os Módulos", "Geral", "backupautomatico/T imprimeamarelo/T alertasaldonegativo/T zerarestoque/F mousevisivel/T gerarrelatorio/T comissaoproduto/F displaytorregertec/F existegaveta/F"},
    {"Todos os Módulos", "Busca de Produtos", "buscaotimizadainternet/F"},
    {"Todos os Módulos", "Vida do Cliente", "vidaclientefocarcpf/F"},
    {"Todos os Módulos", "Nota fiscal consumidor", "nfceimpitemumalinha/F emitirnfcefinalvenda/F emitirnfcecontingencia/F"},
    {"Todos os Módulos", "Fechamento de caixa", "fechamentocaixaresumido/T"},
    {"Todos os Módulos", "TEF", "tefforcavia/F tefcabecalhovia/F tefimpressoraguilhotina/T"},
    {"Todos os Módulos", "Brisol", "brisolativo/T"},
    {"Todos os Módulos", "Pagamento", "enviarpagamentosavista/T lancarautomatico/T"},
    {"Frente de Caixa", "Geral", "sittribvisivel/T mostravalorretirada/F imprimirnotaretiradacaixa/F capturarordemservicovisivel/F capturarprepedidovisivel/F pagamentoprecopercentual/F imprimeassinaturaclientecaixa/F mostrefotoproduto/F caixaimprimetroco/F figurarandomica/F calculadoravisivel/T UsarMetroCubico/F convorcsemapagar/T convorcsemapagarprepedido/T balcaoverorcamentocapturar/T caixapedecodfab/F promocaodesconto/T caixaoperadorvendedor/F caixaexigeconfirmacao/F"},
    {"Frente de Caixa", "Caixa", "formapagamentoobrigatorio/F exibirlimite/F caixadescontototalvisivel/F caixaalternapreco/F capturarorcamento/F caixaemitirorcamento/T perguntaimprimesimples/T imprimirdelivery/F fornecetroco/T pagamentodesconto/T"},
    {"Frente de Caixa", "Impressão", "imprimedadosclientemi/T delivery/T imprimeunidade/T imprimerazaosocial/T gavetanaofiscal/F"},
    {"Frente de Caixa", "Balcão", "caixanumeroenvelopeobriga/F balcaocalculocaixa/F balcaoverf7/F cortevisivel/F enviarcaixa/F trocabalcao/F balcaoprecotodos/F balcaoverdesconto/T balcaosenhalimite/T balcaoalternapreco/F recebevendafutura/F"},
    {"Frente de Caixa", "Expedição", "expedicaoimprimenota/T expedicaopedecodfab/F expedicaovervendascapturar/T expedicaosocapturarromaneio/F"},
    {"Cindora", "Atendimento Restaurante", "imprimirnotaretiradagourmet/T comprovantepagamento/T gourmetimpressoraguilhotina/F dadoscheque/F permitidorepique/F precontadesconto/T precontaip/F tecnologiawireless/F gourmettabletcodigoalfanumerico/F tecnologiawirelessandroid/F&GM gourmettablettransferenciamesa/T&GM gourmettablettransferenciaitem/T&GM gourmettabletcancelamentoitem/T&GM gourmettabletemitirpreconta/T&GM gourmettablettransferirmesaocupada/T&GM gourmettabletalterargarcom/T&GM gourmettabletalterarcliente/T&GM precontacomissaogarcon/T"},
    {"Cindora", "Pocket", "gourmetpockettransferenciamesa/T gourmetpockettransferenciaitem/T gourmetpocketcancelamentoitem/T transferirmesaocupada/T"},
    {"Tablet", "Geral", "caixatablet/F"},
};

// Texts of the lines that carry their own wording; the others show their key until the
// catalogue's texts are written.
struct TextoOpcao {
    // `nome` must equal the whole key, letter case included. A null `detalhe` leaves the "|...!"
    // part out of the line.
    const char *nome, *texto, *detalhe;
};
const TextoOpcao Textos[] = {
    {"financeirorecarrega50", "Na Primeira Abertura os primeiro 50 registros sem ordem", nullptr},
    {"paisvidatitular", "Frente de Caixa", "usar vida do cliente perfil titular e dependente"},
};

}  // namespace

QStringList CatalogoConfigBaseLocal() {
    QStringList linhas;
    for (const GrupoOpcoes &g : Grupos) {
        const QString cabeca = QLatin1Char('[') + QString::fromUtf8(g.modulo) + "]<" + QString::fromUtf8(g.grupo) + ">";
        for (const QString &opcao : QString::fromUtf8(g.opcoes).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // "tecnologiawirelessandroid/F&GM" gives the key "tecnologiawirelessandroid", then
            // "F&GM", which splits into default "F" and mark "GM". "caixatablet/F" has no "&", so
            // its mark stays empty.
            const QString nome = opcao.section(QLatin1Char('/'), 0, 0);
            const QString resto = opcao.section(QLatin1Char('/'), 1);
            const QString status = resto.section(QLatin1Char('&'), 0, 0);
            const QString marca = resto.section(QLatin1Char('&'), 1);
            QString texto = nome, detalhe;
            // The search does not stop at a match, so if a key stood twice in the table the later
            // wording would win.
            for (const TextoOpcao &t : Textos)
                if (nome == QLatin1String(t.nome)) {
                    texto = QString::fromUtf8(t.texto);
                    if (t.detalhe) detalhe = QLatin1Char('|') + QString::fromUtf8(t.detalhe) + "!";
                }
            // For paisvidatitular this gives "[Configuração Regional País]<Angola>(Frente de
            // Caixa)|usar vida do cliente perfil titular e dependente!{paisvidatitular}/F\".
            QString linha = cabeca + "(" + texto + ")" + detalhe + "{" + nome + "}/" + status + "\\";
            // The two spaces and the "&" come only with a mark; without one the line ends at the
            // backslash.
            if (!marca.isEmpty()) linha += QStringLiteral("  &") + marca;
            linhas << linha;
        }
    }
    return linhas;
}

}  // namespace zv
