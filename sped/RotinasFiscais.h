#pragma once
// Fiscal support routines without a form: the check of the data that fiscal documents and the
// SPED file need (open problems kept in sysint), the IBPT tax table of the company's state,
// the signing libraries and the NF-e schemas, and the background resend of NFC-e held in
// contingency.
#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QThread>

#include <functional>
#include <memory>

class QTimer;

namespace zv {

// ---- Problems of the fiscal data ----
// Check "1", "3" to "13" runs that check alone ("4" and "5" both run the PIS/COFINS check);
// an empty check runs them all. A company restricts the checks, and the closing of problems,
// to that company; an empty one means every company.
void ValidarEmissaoFiscal(const QString &verificacao, const QString &empresa);
// Records one open problem unless the same one (company, screen, number, record) is open.
void RegistrarPendenciaFiscal(const QString &tela, const QString &empresa, const QString &idRegistro,
                              const QString &numero, const QString &rotulo);

// ---- IBPT tax table ----
struct LinhaIbpt {
    QString codigo, ex;
    int tabela = 0;
    QString descricao;
    double aliqNac = 0, aliqImp = 0, aliqEst = 0, aliqMun = 0;
};
// The published IBPT CSV file: ";" separated, fields in double quotes, a header line, 13
// fields per data line. Reads the rows and the validity end of the first data line.
class TZvIBPTax {
public:
    // False when the file cannot be read or has no data row; a malformed line fails the file.
    bool CarregarArquivo(const QString &arquivo);
    bool CarregarDados(const QByteArray &dados);
    QList<LinhaIbpt> Linhas;
    QDate VigenciaInicio, VigenciaFim;
    QString Erro;
};
// "TabelaIBPTax" + UF + "15.1.B.csv" in the program folder.
QString ArquivoIbpTax(const QString &uf);
// Keeps the state's file (or every company state's, uf empty) present and current.
void VerificarArquivoIbpTax(const QString &uf);
// Loads the state's table into the local ibptax when the state changed or the table is empty.
void CarregarIbpTax(const QString &uf);
// Test seam: runs before each slice of rows goes into the work table (its name, the last line).
extern std::function<void(const QString &tabela, int linha)> GanchoLoteIbpt;

// ---- Libraries and schemas ----
void InstalarDllsFiscais();
void VerificarSchemasNFe(bool forcar);

// ---- Downloads from the maker's file area ----
// Fetches one file: the bytes of a complete transfer, or false with the reason. The real one
// goes over TLS (certificate checked) to the configured host; tests install their own.
using BaixadorArquivo = std::function<bool(const QString &caminhoRemoto, QByteArray &dados, QString &erro)>;
BaixadorArquivo DefinirBaixadorFiscal(BaixadorArquivo baixador);  // returns the one it replaces
// Downloads caminhoRemoto into pasta/nome. The local file is replaced only when the transfer
// completed and `valido` (when given) accepts the bytes; otherwise it stays as it was.
bool BaixarArquivoFiscal(const QString &pasta, const QString &caminhoRemoto, const QString &nome,
                         const std::function<bool(const QByteArray &)> &valido = {});

// Services of other units these routines call; each is skipped until installed.
struct ServicosFiscais {
    std::function<void()> BaixarSchemasNfe;  // the full NF-e 4.00 schema set
};
ServicosFiscais &ServicosRotinasFiscais();

// ---- NFC-e resend ----
// What the resend needs of the NFC-e form and its NF-e component. The form is a window and
// must not be built off the main thread, so the resend works on this object instead; the
// default one behaves as the form does in this edition (its operations do nothing).
class OperacoesNFCe {
public:
    virtual ~OperacoesNFCe() = default;
    QString Modo;                          // "orientada"
    QString EdtEmpresa, EdtNumeroDocumento;
    int Homologacao = 0;                   // not 0: homologation environment
    int TipoEmissao = 0;
    virtual void LerConfiguracao() {}
    virtual bool StatusServicoNfce(bool, int) { return true; }
    virtual void CarregarXMLnoZv(const QByteArray &) {}
    virtual void GravarConfiguracao() {}
    virtual void CarregarMovimento(const QString &, const QString &, const QString &, const QString &,
                                   const QString &) {}
    // The batch send: true when sent; throws when nothing can be sent.
    virtual bool EnviarLote(int lote);
    virtual void SalvarXMLZvNoDanfeParam(const QString &, const QString &, const QString &, const QString &,
                                         const QString &) {}
    virtual int ParcialSLIndexOf(const QStringList &lista, const QString &numero) { return lista.indexOf(numero); }
    virtual void ConsultarXml(const QString &, const QString &) {}
    // The form's Danfe query, opened before creating and sending again.
    virtual void AbrirDanfe(const QString &) {}
    virtual void btnCriarEnviarClick() {}
};
using FabricaOperacoesNFCe = std::function<std::unique_ptr<OperacoesNFCe>()>;
FabricaOperacoesNFCe DefinirFabricaNFCe(FabricaOperacoesNFCe fabrica);  // returns the one it replaces

// Settings of a connection of the resend's own, taken on the main thread from Rede.
struct DadosConexaoNFCe {
    QString host, hostLocal, banco, usuario, senha;
    int porta = 3306;
};
DadosConexaoNFCe DadosConexaoRede();

// On the main thread: starts one resend when this workstation has an eligible document of the
// current company and no resend is running.
void IniciarReenvioNFCe();
bool ReenvioNFCeEmAndamento();
// The resend for one company on this workstation, on a connection of its own. The status
// reads "ON"/"OFF" and the counts; log lines go to `registrar` (operation, detail).
void EnviarNFCeContingencia(const QString &empresa, QString &status, const DadosConexaoNFCe &conexao,
                            const QString &maquina,
                            const std::function<void(const QString &, const QString &)> &registrar);
// The same on the calling (main) thread, writing the audit log directly.
void EnviarNFCeContingencia(const QString &empresa, QString &status);

// One resend run on a worker thread of idle priority; frees itself when done.
class TNFCeAuto : public QThread {
public:
    TNFCeAuto(QString empresa, QString maquina, DadosConexaoNFCe conexao);
    QTimer *Timer = nullptr;  // nothing sets it; when set, off during the run

protected:
    void run() override;  // Execute

private:
    QString m_empresa, m_maquina;
    DadosConexaoNFCe m_conexao;
};

// Wires the routines into the start-up, configuration and timer hooks.
void InstalarRotinasFiscais();

}  // namespace zv
