#pragma once
// Global settings of the running program: the variables every subsystem reads, and the
// hidden holder TVariaveis that sets their defaults at start-up and keeps the shared lists.
#include "base/variaveisbase.h"

#include <QtCore/QObject>
#include <QtCore/QVariantMap>
#include <QtGui/QImage>

class QListWidget;
class QProgressBar;

namespace zv {

extern QProgressBar *BarraProgressoScript;  // gauge of the running SQL script, or none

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

// The schema engine's lists (database/esquema.h), which the holder shows as its own.
extern QStringList ArquivoNaoCriado, CamposAntesNome, CamposAntesQtde;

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
    QStringList CbMarca, NomeImpressora;
    QStringList &CamposAntesNome = zv::CamposAntesNome, &CamposAntesQtde = zv::CamposAntesQtde;
    QStringList MemoApoio, MemoX;
    QStringList MemoEmail;  // files to attach to the next e-mail; the e-mail window empties it
    QStringList SenhaBase, ConfigBase, ConfigBaseLocal, ArqBkp;  // hidden catalogues
    QStringList TotalImpressao, GravaImpressao;
    QStringList PetServico;
    QStringList &ArquivoNaoCriado = zv::ArquivoNaoCriado;  // the schema engine's list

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

}  // namespace zv
