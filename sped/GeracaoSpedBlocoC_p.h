#pragma once
// What the block C gathering files share while GerarBlocoC runs: the document being turned
// into a C100, the facts read for it with the rest of its batch, the look-up caches of the run
// and the time spent waiting on the server.
#include "sped/GeracaoSpedFiscal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QVariant>

#include <initializer_list>

namespace zv::blococ {

inline Currency Moeda(double v) { return Currency::fromDouble(v); }
inline void Processar() { QCoreApplication::processEvents(); }

// One row of the document query, read once.
struct Documento {
    QString tiponota, numero, cliente, tipo, empresa, nf, modelo, danfe, cupomfiscal, serie, natureza,
        tipoemissaonota;
    QDate data;
    QDate emissao;  // the day of issue (its hour is never used)
    double frete = 0, total = 0, acrescimototal = 0, importacao = 0, valorBCIcms = 0, valorIcms = 0,
           valorBCIcmsST = 0, valorIcmsST = 0, vfcpufdest = 0, vicmsufdest = 0, vicmsufremet = 0;
    bool daVenda = true;  // false for a stock movement (purchase)
    char origem = 'V';    // table of the row: V venda, O os, M moviment
};

// What the C100 of a document needs besides its own row. The rows keep the columns of the
// statements that read them, without the document's number in front.
struct Fatos {
    bool servico = false;      // an item of the document is a stock item of the kind "Serviço"
    int pagamentos = 0;        // receivables of the document (counted up to 2)
    QString tipoPagamento;     // their kind, when there is one
    double somas[2][6] = {};   // vendadet / osdet: discount, IPI, PIS, COFINS, PIS ST, COFINS ST
    bool chaveLida = false;    // the NF-e record was read (chave is its key, maybe empty)
    QString chave;
    QList<QVariantList> itens, pis, analiticos;
};

// Per run.
struct Contexto {
    TGeracaoSpedFiscal *geracao = nullptr;
    bool calcularIcmsRetido = false;
    QHash<QString, QString> unidades;        // unit text -> unidade.recno
    QHash<QString, QString> codigosPart;     // "c|name" / "f|name" -> codigoparticipante
    QHash<QString, QString> cnpjFornec;      // name -> digits of cgc (for the run's company)
    QHash<QString, QString> ufParticipante;  // name -> uf
    QHash<QString, QString> contas;          // nature -> its account (contanaliticacontabil)
    // The text-based roundings of the analytic lines, by the bits of the value rounded.
    QHash<quint64, double> truncadas, arredondadas;
};

// Sets on the records (C170 and C190 share the names of the layout).
struct IcmsLinha {
    Currency VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
};

// Documents read together go into a temporary table of the session (keyed in the number's
// own collation, as the document tables hold it), which the statements of their facts join: a
// long list of numbers in the statement text would make the server weigh every number, or scan
// the company's documents, for each statement. `itens` marks the numbers whose items are read
// (column itens=1). False when the table could not be made or filled.
extern const QString kTabelaLote;
bool PrepararLote(const QStringList &numeros, const QList<bool> &itens = {});
void DescartarLote();

// Statements on the shared database, timed.
bool Abrir(QSqlQuery &q, const QString &sql);
bool AbrirLocal(QSqlQuery &q, const QString &sql);
bool ExecutarLocal(const QString &sql);
// Seconds spent in statements since the last reset (for the bench).
double SegundosSql();
void ZerarSegundosSql();

// Lets the screen repaint its gauges while a long loop runs: at most every few milliseconds,
// so that a month of many documents does not spend its time on the event loop.
void ProcessarDeTempoEmTempo();

// True when the piece is not empty and occurs in the text (an empty piece occurs nowhere).
bool Ocorre(const QString &parte, const QString &texto);
QString UnidadeCodigo(Contexto &c, const QString &unidade);
QString CfopDe(const QString &natureza);  // digits as an integer in decimal text
double Num(const QVariant &v);
// A numeric column handed over as its text: the driver's own conversion of every number read
// costs more than the rest of the row, and Num reads the text to the same double.
QString NumeroComoTexto(const QString &expressao);
QString Txt(const QVariant &v);

// One group of the analytic query (C190, C590): CST, nature and rate with their sums.
struct LinhaAnalitica {
    QString natureza, cst, cfop;
    double total = 0, vlipi = 0, valorfrete = 0, reducaovalor = 0;
    IcmsLinha icms;
};
// The grouped lines of one document's items; `contas` gives the supply-bill form.
// `lote`, when given, is a derived table `k` of document numbers: the lines of all of them, each
// led by its number, in place of the one number `numeroSql`. With `condicaoSomas` as well (the
// items counted in the document's sums, e.g. "empresa='X'"), the same pass gives the sums of
// Fatos::somas: after the 17 columns of a line, whether the group is an analytic line (1) and
// the six sums of the sale items, then of the order items, of the group (null: none).
QString AnaliticoSql(const QString &numeroSql, const QString &empresaSql, bool contas, bool comMovdet,
                     const QString &lote = QString(), const QString &condicaoSomas = QString());
LinhaAnalitica LerAnalitica(Contexto &c, const QVariantList &linha, const Documento &d);
// The row's values from column `desde` on; `colunas`, when known, spares reading the
// statement's columns again for every row. The places of the list `numeros` marks (bit 0 the
// first value) are numbers handed over as text, kept as read (Num) once and for all.
QVariantList LinhaDe(const QSqlQuery &q, int desde = 0, int colunas = -1, quint64 numeros = 0);
constexpr quint64 Lugares(std::initializer_list<int> lugares) {
    quint64 m = 0;
    for (const int i : lugares) m |= quint64(1) << i;
    return m;
}
// A document-level amount (the surcharge) shared over the document's analytic lines in
// proportion to their goods value, in cents, the rounding remainder on the last line: the
// shares add up to the amount exactly, so the lines add up to the document. Lines without any
// goods value share it equally.
QList<double> Repartir(double valor, const QList<double> &bases);
// What each analytic line carries of its document's own amounts: the surcharge by goods value,
// and the import amount (part of the document's value, as in the tax base) by goods and IPI.
QList<double> PartesDoDocumento(const Documento &d, const QList<LinhaAnalitica> &linhas);
QList<double> SomarPartes(QList<double> a, const QList<double> &b);
// The partner's state: the customer row of that name, else the supplier row.
QString UfParticipante(Contexto &c, const QString &nome);
// Adds to one column of the state's row of icmssttemp (vlentrada, vlsaida, vldevolucao,
// vlressarcimento), making the row when the state has none yet.
void SomarIcmsSt(const QString &uf, double valor, const QString &coluna);
// The nature of an ST return or refund, whose ST goes into the state's returns and refunds.
bool NaturezaDevolucaoSt(const QString &natureza);
// Returned and reimbursed ST, by the document's nature, in the partner's state.
void SomarTotaisSt(Contexto &c, const Documento &d, Currency vlIcmsSt);

// The items and analytic lines of the document whose C100 was just filled.
void ItensEAnaliticos(Contexto &c, const Documento &d, const Fatos &f, sped::TRegistroC100 &c100);
// The item lines of the documents of `lote` (see AnaliticoSql), each led by its number: 25
// columns of the item (the 21st the nature its account comes from, the last two the order of
// the lines), whether the row is an item, whether it is a PIS line of a sale item, and its ten
// PIS and COFINS values (from piscst to cofvcofins, as the sale items hold them).
QString ItensSql(TGeracaoSpedFiscal &g, const QString &lote);
// The account of a nature (empty for none), read once a run.
QString ContaDaNatureza(Contexto &c, const QVariant &natureza);
// Whether a C170 may come out for the document (never model 65; own documents only outside 55).
bool PodeC170(const QString &codMod, sped::TZvIndEmitente emitente);
// False only where the document's own row already rules its C170 out (before its C100 is filled).
bool TalvezC170(const TGeracaoSpedFiscal &g, const Documento &d);
// The rest of the block: item summaries, supply bills, consumer sales notes.
void OutrosDocumentos(Contexto &c);

// ICMS of an import line: share of the import amount, base grossed up by the rate. A zero
// divisor gives 0 and a criticism line for the document.
double ImportacaoBase(Contexto &c, const QString &nf, double importacao, double totalDocumento, double total,
                      double vlipi, double reducaoBase, double icms);
// ST of a line from its stored values or from the margin; the retained option subtracts ICMS.
void CalcularSt(const Contexto &c, IcmsLinha &l, double icmsSubst, const QString &sittrib, double bcSt,
                double vlSt, double total, double mva, double reducaoSt);

}  // namespace zv::blococ
