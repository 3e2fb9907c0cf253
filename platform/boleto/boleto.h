#pragma once
// Our boleto layer: the beneficiary, the titles, the FEBRABAN bar code and typeable line, the
// printed slip and the CNAB remittance and return files of the banks it knows. A bank or a
// layout it does not know is refused with a message naming it, never written in a guess.
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <vector>

class QPrinter;

namespace zv::relatorio {
class Documento;
}

namespace zv::boleto {

enum class TipoCobranca {
    cobNenhum, cobBancoDoBrasil, cobBancoDoNordeste, cobBanestes, cobSantander, cobBanrisul, cobBRB,
    cobCaixaEconomica, cobBradesco, cobItau, cobBancoMercantil, cobSicred, cobBancoob, cobHSBC, cobBancoSafra
};
enum class TCaracTitulo { tcSimples, tcVinculada, tcCaucionada, tcDescontada, tcVendor };
enum class TLayoutBoleto { lPadrao, lCarne, lFatura, lPadraoEntrega };
enum class TLayoutRemessa { c240, c400 };
enum class TPessoa { pFisica, pJuridica };

// The collection type by the bank's number (1, 237, 104 ...); cobNenhum for an unknown one.
TipoCobranca TipoPorNumero(int numero);
// The bank's number of a collection type; 0 for cobNenhum.
int NumeroBanco(TipoCobranca tipo);
QString NomeBanco(TipoCobranca tipo);

struct TCedente {
    TPessoa TipoInscricao = TPessoa::pJuridica;
    TCaracTitulo CaracTitulo = TCaracTitulo::tcSimples;
    QString Nome, CNPJCPF, Modalidade, Agencia, AgenciaDigito, Conta, ContaDigito, CodigoCedente, Convenio,
        Logradouro, Bairro, Cidade, CEP, UF, Telefone, CodigoTransmissao, DigitoVerificadorAgenciaConta;
};

struct TSacado {
    TPessoa Pessoa = TPessoa::pFisica;
    QString NomeSacado, CNPJCPF, Logradouro, Numero, Bairro, Cidade, UF, CEP;
};

// Amounts are the system's money in 1/10000.
struct Titulo {
    int Parcela = 1, TotalParcelas = 1;
    QDate Vencimento, DataDocumento, DataLimitePagto, DataProtesto, DataMulta, DataMoraJuros;
    QDateTime DataProcessamento;
    QString NumeroDocumento, EspecieDoc = QStringLiteral("DM"), EspecieMod = QStringLiteral("R$"), Carteira,
        NossoNumero, LocalPagamento, Instrucao1, Instrucao2;
    bool Aceite = false;
    qint64 ValorDocumento = 0, ValorMoraJuros = 0, ValorDesconto = 0, ValorAbatimento = 0;
    double PercentualMulta = 0;
    double PercentualJurosMes = 0;  // late interest, percent a month, for the banks that take it as a rate
    QStringList Mensagem;
    TSacado Sacado;
};

// One title of a return file.
struct TituloRetorno {
    QString NossoNumero, CodigoOcorrencia, DescricaoOcorrencia;
    QStringList DescricaoMotivo;
    qint64 ValorRecebido = 0, ValorDespesaCobranca = 0, ValorMoraJuros = 0;
    QDate DataOcorrencia, DataCredito;
};

// Check digits of the FEBRABAN rules.
QString Modulo10(const QString &numero);
// Weights 2..base from the right; the remainder of the sum by 11.
int RestoModulo11(const QString &numero, int base = 9);
// The general digit of the bar code: 11 - remainder, 1 in place of 0, 10 and 11.
QString DigitoGeralCodigoBarras(const QString &codigo43);
// Days from 07/10/1997, restarting at 1000 after 9999 (the count of 22/02/2025 is 1000).
int FatorVencimento(const QDate &vencimento);
// Bank (3) + currency 9 + general digit + due-date factor (4) + value in cents (10) + free field (25).
QString MontarCodigoBarras(int banco, const QDate &vencimento, qint64 valor, const QString &campoLivre);
QString MontarLinhaDigitavel(const QString &codigoBarras);
// The bar code drawn as Interleaved 2 of 5; an empty picture when the code cannot be drawn.
QImage ImagemCodigoBarras(const QString &codigoBarras, int alturaPixels = 50, int modulo = 2);
// A text as Code 128 at one pixel a module, without the human-readable line; an empty picture
// for an empty text or one the symbology refuses.
QImage ImagemCode128(const QString &texto);

class ZvBoleto {
public:
    TipoCobranca BancoTipoCobranca = TipoCobranca::cobNenhum;
    TCedente Cedente;
    TLayoutBoleto LayOut = TLayoutBoleto::lPadrao;
    TLayoutRemessa LayoutRemessa = TLayoutRemessa::c240;
    QString DirLogo, DirArqRemessa, NomeArqRemessa, DirArqRetorno, NomeArqRetorno;
    bool LeCedenteRetorno = false;  // the beneficiary as the return file gives it (the bank must match)
    int BancoNumeroRetorno = 0;  // the bank of the last return file read
    std::vector<Titulo> ListadeBoletos;
    int NumCopias = 1;          // copies of a direct print
    bool MostrarSetup = false;  // the print dialog before a direct print

    // Empty when this layer emits boletos of the bank; else the message naming the bank.
    QString RecusaBanco() const;
    QString RecusaRemessa() const;  // the bank and the remittance layout
    // The nosso número padded to the bank's length; empty with `erro` set when longer.
    QString NossoNumeroCompleto(const Titulo &titulo, QString *erro) const;
    // The bank's nosso número as printed, with its check digit where the bank has one.
    QString NossoNumeroImpresso(const Titulo &titulo) const;
    QString CampoLivre(const Titulo &titulo, QString *erro) const;
    QString CodigoBarras(const Titulo &titulo, QString *erro) const;
    QString AgenciaCodigoCedente() const;

    // Writes DirArqRemessa + "/" + NomeArqRemessa (folder created when missing). False with `erro`.
    bool GerarRemessa(int numeroRemessa, QString *erro, const QDateTime &agora = QDateTime::currentDateTime());
    // The lines of the remittance, without writing them.
    bool LinhasRemessa(int numeroRemessa, const QDateTime &agora, QStringList &linhas, QString *erro) const;
    // Reads DirArqRetorno + "/" + NomeArqRetorno.
    bool LerRetorno(std::vector<TituloRetorno> &titulos, QString *erro);
    // Every title as a printed slip of the layout; false with `erro` when a title cannot be drawn.
    bool PrepararDocumento(relatorio::Documento &documento, QString *erro) const;
    // Prints the slips straight to `impressora`, `NumCopias` copies, after the print dialog when
    // `MostrarSetup` (false without a message when the user cancels it).
    bool Imprimir(QPrinter &impressora, QString *erro) const;
};

// The print dialog of a direct print: true when the user confirms. Tests replace it.
using EscolhaImpressora = bool (*)(QPrinter &impressora);
EscolhaImpressora &DialogoImpressora();

// Text of a record: upper case, no accents, only printable ASCII, cut or blank-padded on the right.
QString Alfa(const QString &texto, int tamanho);
// Digits only, zero-padded on the left and cut to the last `tamanho` digits.
QString Num(const QString &texto, int tamanho);
// Money in cents, zero-padded.
QString Valor(qint64 valor, int tamanho);

}  // namespace zv::boleto
