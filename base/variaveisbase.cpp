/*
 * Holds the values the layers share as plain globals, with their start-up defaults, and the
 * routines that turn a folder or a machine into the texts built on them. DividirPastaSistema cuts
 * a folder into two parts that CaminhoSistema joins again; as long as PastaSistema is empty, paths
 * resolve under the platform's start-up folder instead, so a path asked for early may differ from
 * the same path asked for later. LerSerialMaquina and LerSomaProcessador each derive one of the
 * two inputs of CalcularIdentificadorMaquina, and both fall back to fixed values rather than
 * report an error.
 */
#include "base/variaveisbase.h"

#include "platform/sistema/sistema.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace zv {

void CampoTexto::setText(const QString &texto) {
    // An equal text ends here, so a handler that writes the same text back does not call itself
    // again, and clear() on an empty field runs nothing.
    if (texto == m_texto) return;
    m_texto = texto;
    // The new text is stored first, so a handler that calls text() reads it. The test is needed
    // because calling an empty std::function throws.
    if (aoMudar) aoMudar();
}

// C++ sets no initialisation order between source files: a global initialiser in another .cpp must
// not read the variables defined from here on.
CampoTexto NomeModulo;
CampoTexto SistemaAtivo;
CampoTexto NomeVariavelVersaoConfig;
CampoTexto NomeVariavelVersaoRede;
QString TipoModulo;
QString ModoNuvem;
QString NomeArquivoAtualizacao;
QString NomeModuloCentral;
QString VersaoPrograma;
QString PrefixoVersao;
QString ModuloRelatorio = QStringLiteral("N");
QString TextoSplash;

QString UnidadeSistema;
QString PastaSistema;
QString UnidadeMySql;
QString DiretorioWindows;
QString TipoEstacao = QStringLiteral("UNICO");
QString IpServidor;
QString UsuarioMySql = QStringLiteral("root");
QString SenhaMySql;
QString UsuarioArquivoSql;
QString SenhaArquivoSql;
QString MotorTabelas;
QString NomeConexao = QStringLiteral("rede");
bool BancoConectado = false;
int EscalaTela = 100;
QString CodigoMaquina;
QString IdentificadorMaquina;
QString NomeComputador;
QString EnderecoIpLocal;

QString ApelidoUsuario;
QString EmpresaUsuario;
QString IdVendedorUsuario;
QString SetorUsuario;
QString SexoUsuario;
QString TipoCadastroUsuario;
QString NomeUsuarioAtual;
QString TipoUsuarioAtual;
QString SenhaUsuarioAtual;
QString EmailUsuarioAtual;
QString SenhaEmailUsuarioAtual;
QString AssinaturaEmailUsuarioAtual;
QString TipoPrecoAtual;
int MargemSuperior = 0;
QString EmpresaAtual;
QString EmpresaSelecionada;
QString FiltroEmpresasVisiveis;
QString NomeEmpresaCompleto = QStringLiteral("Nome Completo de sua Empresa");
QString EnderecoEmpresa1 = QStringLiteral("Endereço Empresa 1");
QString EnderecoEmpresa2 = QStringLiteral("Endereço Empresa 2");

QString DataServidorTexto;
QString DataHoraServidorTexto;
QString HoraServidorTexto;
QDate DataServidor;
QDateTime DataHoraServidor;

// Texts with the day first, so comparing them as strings gives the wrong order: "03/01/2025" sorts
// after "02/02/2025".
QString DataConfigBaseLocal = QStringLiteral("02/01/2025");
QString DataConfigBase = QStringLiteral("02/01/2025");
QString DataCatalogoDireitos = QStringLiteral("21/02/2025");
QString DataEstrutura = QStringLiteral("03/01/2025");

QString SimboloMoeda = QStringLiteral("R$");
QString PaisSistema;
// The number-in-words routine needs a currency before the company settings are read.
QString MoedaSingular = QStringLiteral("REAL");
QString MoedaPlural = QStringLiteral("REAIS");
QString TiposEntradaEstoque;
QString TiposSaidaEstoque;
QString TiposSemEstoque;

QString ComprimentoPapel = QStringLiteral("297");
QString LarguraPapel = QStringLiteral("210");
QString IndiceImpressora = QStringLiteral("0");
QString IndiceImpressoraAnterior = QStringLiteral("0");

QString MostrarProgressoEstrutura = QStringLiteral("S");
bool IndexacaoNaJanela = false;
QString TabelaLogMes;
QString LogDesligado;
bool SistemaAtivoAplicado = false;

QString HostArquivosFabricante;
QString UsuarioArquivosFabricante;
QString SenhaArquivosFabricante;

QString ListaSistemasFiscais;
QString ListaSistemasFinanceiros;
QString ListaSistemasComerciais;
// Both tables start with null strings; valid indexes run from 0 to 51.
std::array<QString, TamanhoTabelaModulos> TabelaModulosCodigo;
std::array<QString, TamanhoTabelaModulos> TabelaModulosNome;


// Network and company configuration.
QString TipoSupervisor;
QString CidadeEmpresa, TipoClinica;
// In Qt's own date patterns the month is "MM" and "mm" means minutes, so the date text here is not
// a QDate pattern as it stands.
QString FormatoDataSistema = QStringLiteral("dd/mm/yyyy"), FormatoValor = QStringLiteral("#,##0.00");
QString AtividadeBloqueio, VidaExibirTipoCliente, NomeExtra1, NomeExtra2, NomeExtra3;
QString NomePrecoVenda, NomePrecoPromocao, NomePrecoRevenda, NomePrecoPromocaoRevenda;
double DescontoMaximo = 0;
QString MetodoAproximacao;
QString cartaoprincipal, cartaosecundario, AngolaNif, ClienteExtra1, ClienteExtra2;
QString VendaCustoPrincipal, VendaCustoSecundario, VendaFormaPagamento, VendaContaCliente;
QString parcela1, parcela2, parcela3, parcela4, parcela5, parcela6, parcela7;
double multaatraso = 0, JurosMora = 0;
int DiasAtrasoBloqueio = 0;
QString VendaVendedor, CompraVendedor;
QString NomeBancoTemp, NomeBancoRede;
QString FtpEndereco, FtpPasta, FtpUsuario, FTPSenha;
bool osalterarinicioservico = false, osalterarfimservico = false;
bool producaoalteracustoestoque = false, ExibirSaldo = false, ExibirFornecedor = false,
     ExibirPrecoRevenda = false, ExibirPrecoPromocaoRevenda = false, confirmaexclusao = false,
     mudadiautil = false, EstoqueNegativo = false, contacorrenteviculada = false,
     xmlignoraunidrelacionada = false;
// exibirprecocusto and ExibirPrecoCusto differ only in letter case but are two variables: setting
// one leaves the other unchanged.
bool baixausarvalorprevisto = false, vidasenhacredito = false, testeinternetligada = false,
     exibirprecocusto = false, clientepermitecpfigual = false, clientepermitecnpjigual = false,
     ExibirPrecoCusto = false, atualizarformapagcliente = false, numeracaomultiempresa = false;
bool ClienteCpfObriga = false, ClienteCnpjObriga = false, ClienteEnderecoObriga = false,
     clientecodigoobriga = false, ClienteBairroObriga = false, clientehoratecnicaobriga = false,
     SugiraCodigoCliente = false, clienteemailigual = false, ClientePaisObriga = false,
     clientevendedorobriga = false, clientecidadeobriga = false, clienteestadoobriga = false,
     clienteindicacaoobriga = false, clienteorigemindicacaoobriga = false,
     clienteatividadeobriga = false, clienterazaosocialobriga = false, clientecepobriga = false,
     clienteinscricaoestadualobriga = false, clienteinscricaomunicipalobriga = false,
     clientetelefoneresidencialobriga = false, clientetelefonecomercialobriga = false,
     ClipotemailObriga = false, clienteemailobriga = false, clientealertaemail = false,
     clienteconvenioobriga = false, clientedoutorobriga = false, petracaobriga = false,
     petchipobriga = false, petpedigreeobriga = false, petespecieobriga = false,
     petfotoobriga = false, petnascimentoobriga = false, petpelagemobriga = false,
     clienteformapagobriga = false, clientecelularobriga = false, clientewhatsappobriga = false,
     clientecelularcobrancaobriga = false, clientetelefonecobrancaobriga = false,
     clienteemailcobrancalobriga = false, paisvidatitular = false;

// Machine configuration.
QString DataUltimoBackup, HoraBackupProgramado, TextoBackupProgramado;
QString TipoPrecoAplicar, CaixaPapel, precontapapel;
// Separate from FtpEndereco, FtpUsuario and FTPSenha above, in spite of the similar names.
QString EnderecoFTP, UsuarioFTP, SenhaFTP, MatrizFTP, FilialFTP;
QString EstadoTabelaIbpt;
bool UsoTouchScreen = false, ImprimeAmarelo = false, BackupNaSaida = false, MensageiroAtivo = false,
     emailenviarpdf = false;

// ---------------------------------------------------------------- start-up folder

QString ComApelido(const QString &texto) {
    if (!ApelidoUsuario.isEmpty()) return ApelidoUsuario + QStringLiteral(", ") + texto;
    // Only the first character changes, the rest keeps its case; an empty text stays empty, as
    // left() and mid() accept it.
    return texto.left(1).toUpper() + texto.mid(1);
}

QString PastaInicial() { return plataforma::PastaInicial(); }

QString CaminhoSistema(const QString &relativo) {
    // PastaSistema decides alone, because UnidadeSistema is rightly empty for a folder directly
    // under the root. The two are joined without a separator: PastaSistema brings its own "/".
    const QString base = PastaSistema.isEmpty() ? PastaInicial() : UnidadeSistema + PastaSistema;
    // Leading slashes go, so "/txt/x.txt" and "txt/x.txt" name the same file and the join below
    // has a single "/".
    QString r = relativo;
    while (r.startsWith(QLatin1Char('/'))) r.remove(0, 1);
    if (r.isEmpty()) return base;
    return base + QLatin1Char('/') + r;
}

void DividirPastaSistema(const QString &pasta, QString &unidade, QString &pastaSistema) {
    // cleanPath drops a trailing "/"; with it, the last slash would be the final character and the
    // folder part would be just "/".
    QString p = QDir::cleanPath(pasta);
    if (p.contains(QLatin1String("bill"), Qt::CaseInsensitive)) {
        const QStringList partes = p.split(QLatin1Char('/'));
        for (qsizetype i = 0; i < partes.size(); ++i)
            if (partes.at(i).contains(QLatin1String("bill"), Qt::CaseInsensitive)) {
                // The outermost match wins: "/srv/billing/app/bin" becomes "/srv/billing", then
                // "/srv" and "/billing". The empty first part of an absolute path is kept in the
                // join and gives back its leading "/".
                p = partes.mid(0, i + 1).join(QLatin1Char('/'));
                break;
            }
    }
    const qsizetype barra = p.lastIndexOf(QLatin1Char('/'));
    // "/opt/zelvar" gives "/opt" and "/zelvar"; "/zelvar" has its slash at 0 and gives an empty
    // unit and "/zelvar". A name with no slash gets one in front, so the folder part starts with
    // "/" in every case.
    unidade = barra <= 0 ? QString() : p.left(barra);
    pastaSistema = barra < 0 ? QLatin1Char('/') + p : p.mid(barra);
}

QString PastaDadosMySql() { return CaminhoSistema(QStringLiteral("mysql/data")); }

// ---------------------------------------------------------------- machine identifier

QString CalcularIdentificadorMaquina(const QString &serial, qint64 somaProcessador) {
    QString id = serial + QString::number(somaProcessador);
    // The length is taken before the loop because id grows inside it; testing id.size() would
    // never end. For example, "1A" and 5 make "1A5", then 49, 65 and 53 are appended: "1A5496553".
    const qsizetype tamanho = id.size();
    for (qsizetype i = 0; i < tamanho; ++i) id += QString::number(id.at(i).unicode());
    return id;
}

QString LerSerialMaquina(const QString &arquivoMachineId) {
    QFile f(arquivoMachineId);
    QString hex;
    if (f.open(QIODevice::ReadOnly))
        for (QChar c : QString::fromLatin1(f.readLine()).trimmed()) {
            // The first character that is not a hex digit ends the reading, even with more digits
            // after it: "4f2a-9c1e" yields four.
            if (!QStringLiteral("0123456789abcdefABCDEF").contains(c)) break;
            hex += c.toUpper();
            if (hex.size() == 8) break;
        }
    // All or nothing: a shorter run is dropped, not padded, so the serial has eight characters in
    // every case.
    return hex.size() == 8 ? hex : QStringLiteral("00000000");
}

qint64 LerSomaProcessador(const QString &arquivoCpuinfo, const QString &arquitetura) {
    qint64 tipo = 0;
    if (arquitetura == QLatin1String("x86_64")) tipo = 8664;
    else if (arquitetura == QLatin1String("i386")) tipo = 586;
    // The match on the architecture is exact; for any other word, "i686" included, the sum is 0
    // and the file is not opened.
    if (tipo == 0) return 0;
    qint64 modelo = 0, passo = 0;
    QFile f(arquivoCpuinfo);
    if (f.open(QIODevice::ReadOnly)) {
        // Only the first processor counts; its block ends at the first blank line.
        while (!f.atEnd()) {
            const QString linha = QString::fromLatin1(f.readLine()).trimmed();
            if (linha.isEmpty()) break;
            const qsizetype dois = linha.indexOf(QLatin1Char(':'));
            if (dois < 0) continue;
            const QString chave = linha.left(dois).trimmed();
            const QString valor = linha.mid(dois + 1).trimmed();
            // The whole key is compared, so a "model name" line is not taken for "model". A value
            // that is not a number counts as 0.
            if (chave == QLatin1String("model")) modelo = valor.toLongLong();
            else if (chave == QLatin1String("stepping")) passo = valor.toLongLong();
        }
    }
    // Model 158 and stepping 10 on x86_64 give 158 * 256 + 10 + 8664 = 49122. If the file does not
    // open, the type alone is returned.
    return modelo * 256 + passo + tipo;
}

}  // namespace zv
