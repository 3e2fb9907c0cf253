#pragma once
// Global settings of the running program: the variables every subsystem reads, and the
// hidden holder TVariaveis that sets their defaults at start-up and keeps the shared lists.
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtGui/QImage>

#include <array>
#include <functional>

class QListWidget;
class QProgressBar;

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

extern QProgressBar *BarraProgressoScript;  // gauge of the running SQL script, or none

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

// ---- Hidden catalogues ----
// One line of the option catalogues (status: the default between "/" and "\") or of the
// rights catalogue (status: the text after "#"). Each field is cut at the first occurrence of
// its delimiters, as the catalogues are written.
struct LinhaCatalogo {
    QString principal;    // module: from the second character up to "]"
    QString secundario;   // group or screen: between "<" and ">"
    QString terciario;    // text or action: between "(" and ")"
    QString quaternario;  // detail: between "|" and "!"
    QString nome;         // key: between "{" and "}"
    QString status;       // "T", "F" or empty
    QString mobile;       // up to 50 characters after "&"
};
LinhaCatalogo LerLinhaOpcao(const QString &linha);
LinhaCatalogo LerLinhaDireito(const QString &linha);
// One line of the table catalogue: "(Est - Ajuste de Estoque)   [AJUSTE]   @L   <C>".
struct LinhaTabelaCatalogo {
    QString descricao;  // between "(" and ")": "Est - Ajuste de Estoque"
    QString area;       // "Est" ("Cx" for the two-letter area)
    QString tabela;     // between "[" and "]", upper case as written
    QString local;      // the letter after "@": "R" shared database, "L" this machine
    bool marcaC = false;
};
LinhaTabelaCatalogo LerLinhaTabela(const QString &linha);

// ---- Printers ----
// True when there is a default printer; otherwise shows why and returns false.
bool ExisteImpressoraWindows();
// Fills the printer list of the holder (NomeImpressora).
void ListarImpressoras(int argumento);

// ---- Services of other units that the holder calls ----
// Installed by those units at start-up (and by tests); each does nothing until installed.
struct ServicosVariaveis {
    std::function<void()> Passo;                          // one step of the splash gauge
    std::function<void(const QString &)> LegendaSplash;   // splash caption
    std::function<QString()> VersaoSplash;                // version the splash computed
    std::function<void(const QString &)> CriarFundo;      // background form; its splash picture
    std::function<void()> CriarAlerta;                    // notices window
    std::function<void()> LeIpLocal;                      // NomeComputador, EnderecoIpLocal
    std::function<void()> CriarSubPasta;                  // installation folder tree
    std::function<void()> CriarIcones;                    // stock pictures into bmp/
    std::function<void()> CriarConexoes;                  // connections data module
    std::function<void(bool ligarTm14)> CriarTempo;       // timer data module
    std::function<void(int codigo)> Encerrar;             // ends the program at once
    // Opens a query on a connection ("Rede" or "Local"); no rows when it did not open.
    std::function<QList<QVariantMap>(const QString &conexao, const QString &sql)> AbrirConsulta;
};
ServicosVariaveis &Servicos();

// ---- The holder ----
// A colour panel of the holder: background colour and font colour (Windows 0x00BBGGRR).
struct PainelCor {
    quint32 cor = 0;
    quint32 corFonte = 0;
};

// The hidden settings form: created once at start-up, never shown. FormCreate is its
// creation handler, run by the start-up right after construction.
class TVariaveis : public QObject {
public:
    explicit TVariaveis(QObject *parent = nullptr);
    ~TVariaveis() override;

    void FormCreate();
    void DefinirHardware();
    void CriarLogomarca();
    // The placeholder buttons of each module's button folder, the delivery truck button and the
    // dolphin picture, under btn/ (written at every call).
    void CriarBotoesFaltantes();
    // The picture lists of the touch-screen pickers: the built-in pictures (GrupoBase,
    // AlimentosBase), then those of the picture table in picture-number order. With a view,
    // one item per picture captioned with its index; with a non-zero last argument, one item
    // per product group showing the group's picture instead.
    void MontaImagemGrupoFast(QList<QImage> &lista, QListWidget *vista, int naoUsado, int porGrupo);
    void MontaImagemFast(QList<QImage> &lista);
    void MontaUsuarios();
    void MontaRevenda();
    void MontaMemoConfigDireito();
    bool FiltrarEmpresa(const QString &empresa) const;
    void TipoNegocioChange();
    // The user lists from the rows of the user query (the work of MontaUsuarios after its query).
    void PreencherUsuarios(const QList<QVariantMap> &linhas);
    // The background of the splash for an application title.
    static QString EscolherFundoSplash(const QString &titulo);

    // Edits set by the configuration loads and by forms.
    CampoTexto TipoNegocio, TipoOficina, NumeroMovimentoConvertido, ResultadoPagamento,
        CapturouXml, EmpresaCnpj, EmpresaEndereco, EmpresaTelefone, EmpresaFantasia,
        EmpresaRazaoSocial, EmpresaBairro, EmpresaNumero, EmpresaCep, EmpresaInscricaoEstadual,
        NfeDuplicidadeZ, ReplicacaoDataBaseRemota, ReplicacaoHostName, ReplicacaoUser,
        ReplicacaPassword;

    QStringList ListaDireitos;                             // right keys, lower case
    QStringList ListaConfigRede, ListaConfigRedeTotal;     // network option keys ("T" / all)
    QStringList ListaConfigLocal, ListaConfigLocalTotal;   // this machine's option keys
    QStringList LbxUsuarios, LbxUsuariosAtivos, LbxUsuariosTotal, LbxSetor, LbxUsuariosProjeto;
    QStringList EmpresaVisivel;                            // companies the user may see
    QStringList EmpresaGrupo;                              // every active company
    QStringList CbMarca, NomeImpressora, CamposAntesNome, CamposAntesQtde;
    QStringList MemoApoio, MemoX;
    QStringList MemoEmail;  // files to attach to the next e-mail; the e-mail window empties it
    QStringList SenhaBase, ConfigBase, ConfigBaseLocal, ArqBkp;  // hidden catalogues
    QStringList TotalImpressao, GravaImpressao;
    QStringList PetServico;
    QStringList ArquivoNaoCriado;

    QImage LogoSql, Eu32, DegradeePadrao;
    QList<QImage> GrupoBase, AlimentosBase;  // built-in pictures of the pickers
    QImage LogoEmpresa;  // the company's logo (reports, boletos), set at login
    PainelCor CorSolida, CorLetraDegradee;

    // Configuration loads at start-up and login (core/configuracao.cpp).
    void SetConfiguracaoGlobal();
    void DefineEmpresaPadrao();
    void SetConfiguracaoLocal();
    QStringList ListPontoSerial;  // lines of configgeral.PontoSerial
};

extern TVariaveis *Variaveis;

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
