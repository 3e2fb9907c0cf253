#pragma once
// The settings every layer reads (the station, the connection, the user, the company): plain
// values and the routines of the start-up folder, with nothing of the data layer or the screens.
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <functional>

namespace zv {

// A text the holder keeps as an edit field: setting a different text runs its change handler.
class CampoTexto {
public:
    const QString &text() const { return m_texto; }
    void setText(const QString &texto);
    void clear() { setText(QString()); }
    std::function<void()> aoMudar;  // bound by the holder while it exists

private:
    QString m_texto;
};

// ---- Identity of the running edition (edit texts of the holder) ----
extern CampoTexto NomeModulo;               // "Zelvar Desktop Zoza Fiscal" once the main block sets it
extern CampoTexto SistemaAtivo;             // active system word
extern CampoTexto NomeVariavelVersaoConfig; // version column of configgrl<m>
extern CampoTexto NomeVariavelVersaoRede;   // version column of configversao
extern QString TipoModulo;
extern QString ModoNuvem;                   // never set: every cloud branch stays off
extern QString NomeArquivoAtualizacao;
extern QString NomeModuloCentral;
extern QString VersaoPrograma;              // 5.00.001-2
extern QString PrefixoVersao;               // first 4 characters of VersaoPrograma
extern QString ModuloRelatorio;             // "S": no backup on exit
extern QString TextoSplash;                 // splash caption saved at start-up

// ---- Paths and station ----
extern QString UnidadeSistema;              // with PastaSistema, the start-up folder (see PastaInicial)
extern QString PastaSistema;                // "/" + start-up folder name
extern QString UnidadeMySql;
extern QString DiretorioWindows;
extern QString TipoEstacao;                 // "UNICO", "SERVIDOR" or "ESTACAO"
extern QString IpServidor;                  // server address of zelvar.ini; empty off a workstation
extern QString UsuarioMySql;
extern QString SenhaMySql;
extern QString UsuarioArquivoSql;           // credentials read from zelsql.ini
extern QString SenhaArquivoSql;
extern QString MotorTabelas;                // storage engine of engene.ini
extern QString NomeConexao;                 // kind word of the shared database, "rede"
extern bool BancoConectado;
extern int EscalaTela;          // screen scale of the main form (per cent)
extern QString CodigoMaquina;               // workstation number, suffix of per-machine tables
extern QString IdentificadorMaquina;
extern QString NomeComputador;
extern QString EnderecoIpLocal;

// ---- User and company ----
extern QString ApelidoUsuario;              // logged user's nickname, first word of most messages
// "Ana, texto"; before anybody logged in (the start, the command line) the text stands alone,
// with a capital.
QString ComApelido(const QString &texto);
extern QString EmpresaUsuario;
extern QString IdVendedorUsuario;
extern QString SetorUsuario;
extern QString SexoUsuario;
extern QString TipoCadastroUsuario;
// Set by the login from the user's vendedor row (IdVendedorUsuario, EmpresaUsuario,
// SetorUsuario and SexoUsuario hold its id_vendedor, empresa, setor and sexo).
extern QString NomeUsuarioAtual;
extern QString TipoUsuarioAtual;            // "NORMAL", "SUPERVISOR" or "MODELO"
extern QString SenhaUsuarioAtual;           // as typed at the login; never written anywhere
extern QString EmailUsuarioAtual;
extern QString SenhaEmailUsuarioAtual;
extern QString AssinaturaEmailUsuarioAtual;
extern QString TipoPrecoAtual;              // price list chosen for the point of sale, or empty
extern int MargemSuperior;                  // vertical offset of some windows (125 after login)
extern QString EmpresaAtual;
extern QString EmpresaSelecionada;            // state description of the company last checked
extern QString FiltroEmpresasVisiveis;        // (Empresa='A' or Empresa='B'), the companies the user may see
extern QString NomeEmpresaCompleto;
extern QString EnderecoEmpresa1;
extern QString EnderecoEmpresa2;

// ---- Server clock ----
extern QString DataServidorTexto;           // dd/mm/yyyy
extern QString DataHoraServidorTexto;
extern QString HoraServidorTexto;           // hh:mm
extern QDate DataServidor;
extern QDateTime DataHoraServidor;

// ---- Catalogue dates ----
extern QString DataConfigBaseLocal;
extern QString DataConfigBase;
extern QString DataCatalogoDireitos;
extern QString DataEstrutura;

// ---- Currency, country, stock movement kinds ----
extern QString SimboloMoeda;
extern QString PaisSistema;
extern QString MoedaSingular;
extern QString MoedaPlural;
extern QString TiposEntradaEstoque;
extern QString TiposSaidaEstoque;
extern QString TiposSemEstoque;

// ---- Printing ----
extern QString ComprimentoPapel;
extern QString LarguraPapel;
extern QString IndiceImpressora;
extern QString IndiceImpressoraAnterior;

// ---- Structure pass, audit log, session ----
extern QString MostrarProgressoEstrutura;   // "N" while the structure window is open
extern bool IndexacaoNaJanela;
extern QString TabelaLogMes;                // "lg" + mm + yyyy
extern QString LogDesligado;                // never set: the audit log always writes
extern bool SistemaAtivoAplicado;

// ---- Maker's file server (a setting; see CarregarContaFabricante) ----
extern QString HostArquivosFabricante;
extern QString UsuarioArquivosFabricante;
extern QString SenhaArquivosFabricante;

// ---- Editions ----
extern QString ListaSistemasFiscais;        // "(title),(title),..."
extern QString ListaSistemasFinanceiros;
extern QString ListaSistemasComerciais;
constexpr int TamanhoTabelaModulos = 52;
extern std::array<QString, TamanhoTabelaModulos> TabelaModulosCodigo;
extern std::array<QString, TamanhoTabelaModulos> TabelaModulosNome;


// ---- Start-up folder ----
// The executable's folder, or $ZELVAR_HOME when set; absolute, without a trailing "/".
QString PastaInicial();
// The system folder (UnidadeSistema + PastaSistema once the holder has set them, the start-up
// folder before), or a path under it: CaminhoSistema("txt/x.txt").
QString CaminhoSistema(const QString &relativo = QString());
// Splits the start-up folder into UnidadeSistema and PastaSistema. A Windows drive has no
// counterpart here: the "drive" is the parent folder and the folder part is "/" + the folder's
// name, so that the two together are the folder and PastaSistema names the company database.
// Case is kept (Linux paths are case-sensitive). A folder inside a "bill..." folder is
// replaced by that "bill..." folder, as the system does for its own installations.
void DividirPastaSistema(const QString &pasta, QString &unidade, QString &pastaSistema);
// Data folder of the program's own database server: mysql/data under the system folder.
QString PastaDadosMySql();

// ---- Machine identifier ----
// The hardware identifier in the system's format: the 8-hex-digit serial, then the processor
// sum in decimal, then the decimal code of each character of those two.
QString CalcularIdentificadorMaquina(const QString &serial, qint64 somaProcessador);
// Volume serial of the system's format, taken from the first 8 hex digits of the machine id
// file (/etc/machine-id), upper case; "00000000" when unreadable.
QString LerSerialMaquina(const QString &arquivoMachineId);
// Processor revision + processor type of the system's format, from /proc/cpuinfo: revision =
// model * 256 + stepping (x86; 0 elsewhere); type = 8664 on x86_64, 586 on i386, 0 elsewhere.
qint64 LerSomaProcessador(const QString &arquivoCpuinfo, const QString &arquitetura);
// ---- Network and company configuration (configgeral, configsumavia, configmaroki, cfblob) ----
extern QString TipoSupervisor;
extern QString CidadeEmpresa, TipoClinica;
extern QString FormatoDataSistema, FormatoValor;
extern QString AtividadeBloqueio, VidaExibirTipoCliente, NomeExtra1, NomeExtra2, NomeExtra3;
extern QString NomePrecoVenda, NomePrecoPromocao, NomePrecoRevenda, NomePrecoPromocaoRevenda;
extern double DescontoMaximo;
extern QString MetodoAproximacao;           // "T" or "A"
extern QString cartaoprincipal, cartaosecundario, AngolaNif, ClienteExtra1, ClienteExtra2;
extern QString VendaCustoPrincipal, VendaCustoSecundario, VendaFormaPagamento, VendaContaCliente;
extern QString parcela1, parcela2, parcela3, parcela4, parcela5, parcela6, parcela7;
extern double multaatraso, JurosMora;
extern int DiasAtrasoBloqueio;
extern QString VendaVendedor, CompraVendedor;
extern QString NomeBancoTemp, NomeBancoRede;
extern QString FtpEndereco, FtpPasta, FtpUsuario, FTPSenha;
extern bool osalterarinicioservico, osalterarfimservico;
extern bool producaoalteracustoestoque, ExibirSaldo, ExibirFornecedor, ExibirPrecoRevenda,
    ExibirPrecoPromocaoRevenda, confirmaexclusao, mudadiautil, EstoqueNegativo,
    contacorrenteviculada, xmlignoraunidrelacionada;
extern bool baixausarvalorprevisto, vidasenhacredito, testeinternetligada, exibirprecocusto,
    clientepermitecpfigual, clientepermitecnpjigual, ExibirPrecoCusto, atualizarformapagcliente,
    numeracaomultiempresa;
// Required fields of the customer register (option set "cliente").
extern bool ClienteCpfObriga, ClienteCnpjObriga, ClienteEnderecoObriga, clientecodigoobriga,
    ClienteBairroObriga, clientehoratecnicaobriga, SugiraCodigoCliente, clienteemailigual,
    ClientePaisObriga, clientevendedorobriga, clientecidadeobriga, clienteestadoobriga,
    clienteindicacaoobriga, clienteorigemindicacaoobriga, clienteatividadeobriga,
    clienterazaosocialobriga, clientecepobriga, clienteinscricaoestadualobriga,
    clienteinscricaomunicipalobriga, clientetelefoneresidencialobriga,
    clientetelefonecomercialobriga, ClipotemailObriga, clienteemailobriga, clientealertaemail,
    clienteconvenioobriga, clientedoutorobriga, petracaobriga, petchipobriga, petpedigreeobriga,
    petespecieobriga, petfotoobriga, petnascimentoobriga, petpelagemobriga,
    clienteformapagobriga, clientecelularobriga, clientewhatsappobriga,
    clientecelularcobrancaobriga, clientetelefonecobrancaobriga, clienteemailcobrancalobriga,
    paisvidatitular;

// ---- Machine configuration (configgrl<m>, cfgrlblob<m>) ----
extern QString DataUltimoBackup, HoraBackupProgramado, TextoBackupProgramado;
extern QString TipoPrecoAplicar, CaixaPapel, precontapapel;
extern QString EnderecoFTP, UsuarioFTP, SenhaFTP, MatrizFTP, FilialFTP;
extern QString EstadoTabelaIbpt;            // state of the IBPT tax table loaded here
extern bool UsoTouchScreen, ImprimeAmarelo, BackupNaSaida, MensageiroAtivo, emailenviarpdf;

}  // namespace zv
