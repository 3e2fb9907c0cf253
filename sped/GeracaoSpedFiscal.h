#pragma once
// One generation of the EFD ICMS/IPI file: the user's choices, the working values the block
// sections share, the once-per-run lists of block 0 and the period tax totals. The generation
// form fills the choices from its controls and wires the hooks; the sections are members so
// that a test can run one of them on a fixture database without the form.
#include "sped/writer/ZvSpedFiscal.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <functional>
#include <memory>

namespace zv {

// Period tax totals, in reais, zero at the start of a run and never reset during it. Blocks C
// and D add to them; block E reads them.
struct TotaisApuracao {
    double TotalDebitosC190 = 0;
    double TotalCreditosC190 = 0;
    double TotalDebitosC390 = 0;
    double TotalDebitosC320 = 0;
    double TotalCreditosD190 = 0;
    double TotalDevolucaoSt = 0;
    double TotalRessarcimentoSt = 0;
};

// What the user chose on the generation form.
struct OpcoesGeracaoSped {
    QString Empresa;              // text of CbEmpresaTxtFiscal (empresa.descricao)
    QString Inicio, Fim;          // InicioEspecialfiscal / FimEspecialFiscal, "dd/mm/yyyy"
    QStringList TiposMarcados;    // ticked item texts of CkListSpedTipo
    QStringList BlocosMarcados;   // ticked item texts of CkListSpedBlocos
    bool PerfilA = false, PerfilB = false, PerfilC = false;
    bool AtividadeOutros = false;      // RbSpedAtividOutros
    bool AtividadeIndustrial = false;  // RbSpedAtividIndustrial
    bool Emissao = false;              // RbEmissao: the period is read on `emissao`
    QString DataInventario;            // text of SpedDataInvent, "dd/mm/yyyy" or the empty mask
    bool RemessaSubstituta = false;    // CkRemessaSubstituta
    bool RegistroE116 = false;         // CkRegistroE116
    bool RegistroE250 = false;         // CkRegistro250
};

// Names or codes already given their register in a run, compared without case. Looked up
// through their folded forms: a month of many documents asks once per document or item line.
class ListaSemCaixa {
public:
    bool contains(const QString &texto) const { return m_chaves.contains(texto.toCaseFolded()); }
    ListaSemCaixa &operator<<(const QString &texto) {
        m_lista << texto;
        m_chaves.insert(texto.toCaseFolded());
        return *this;
    }
    void clear() {
        m_lista.clear();
        m_chaves.clear();
    }
    qsizetype size() const { return m_lista.size(); }
    const QStringList &Lista() const { return m_lista; }

private:
    QStringList m_lista;
    QSet<QString> m_chaves;
};

class TGeracaoSpedFiscal {
public:
    explicit TGeracaoSpedFiscal(sped::TZvSPEDFiscal *escritor);
    ~TGeracaoSpedFiscal();
    TGeracaoSpedFiscal(const TGeracaoSpedFiscal &) = delete;
    TGeracaoSpedFiscal &operator=(const TGeracaoSpedFiscal &) = delete;

    // ---- Hooks to the form (all optional) ----
    std::function<void(const QString &)> Critica;     // one line for MemoSpedValid
    std::function<void(const QString &)> Status;      // step text for PnStatus
    std::function<void(int valor, int maximo)> Etapa;      // step gauge (maximo < 0: keep)
    std::function<void(int valor, int maximo)> Progresso;  // records gauge (maximo < 0: keep)
    std::function<void(int valor, int maximo)> DetalheProgresso;  // detail gauge within a step
    std::function<void()> MostrarPaginaValidacao;      // page "Obs" after the duplicate question

    OpcoesGeracaoSped Opcoes;
    sped::TZvSPEDFiscal *Escritor;

    // ---- The run (driver) ----
    // Checks, scratch tables, block 0 header, participants, documents, the ticked sections in
    // the order C, D, K, 1, E, H, 9, and the file, written to a temporary name and renamed over
    // txt/SpedFiscal.txt only when the whole run succeeded. Ends by EAbort after a stop message.
    // Returns the path of the file written.
    QString Executar();
    // Layout version index of register 0000 for the period (0 is "001").
    static int IndiceVersao(const QDate &inicio, const QDate &fim);
    // Letters of the ticked movement types (in the order F, 1, 2, 8, 7, 4, 5, 0, S, C, A, U, P, D).
    static QString LetrasTipos(const QStringList &marcados);
    bool BlocoMarcado(const QString &texto) const;  // exact text, e.g. "Bloco C"

    // ---- Working values, prepared by Executar before the sections run ----
    QString TiposMovimento;     // the type letters
    QString CondicaoPeriodoIni; // "emissao>='yyyy-mm-dd 00:00:00'" or "data>='yyyy-mm-dd'"
    QString CondicaoPeriodoFim; // "emissao<='yyyy-mm-dd 23:59:59'" or "data<='yyyy-mm-dd'"
    QString CondicaoEmpresa;    // " and empresa='<escaped company>' "
    QString ContaContabil;      // empresa.spedcod_cta
    QString CnpjEmpresa;        // CNPJ of register 0000 ("" without block 0)
    QString UfEmpresa;          // SiglaEstado read with 0005 ("" without block 0)
    bool Bloco0 = false, BlocoC = false, BlocoD = false, BlocoE = false, BlocoH = false,
         Bloco1 = false, Bloco9 = false, BlocoK = false;
    ListaSemCaixa Participantes;  // names already given a 0150
    TotaisApuracao Totais;

    // ---- Block 0 builders (participants, units, items, natures) ----
    void ParticipantesDoPeriodo();
    // Adds the 0150 of a partner; palavraTabela " cliente ", " fornec " or " formapag ".
    void AdicionarParticipante(const QString &nome, const QString &empresa, const QString &palavraTabela,
                               ListaSemCaixa &participantes, const QString &cnpj, const QString &codigo);
    // Adds the 0200 of the item and the 0190 of its unit (once per run each).
    void AdicionarProduto(const QString &codigo, const QString &unidade, bool bloco0);
    // Reads together the product rows of the codes not yet given a 0200, for AdicionarProduto.
    void LerProdutos(const QStringList &codigos);
    // Reads together the rows of the partners named `nomes` in `tabela` ("cliente" or "fornec")
    // that were not read yet in the run: the first row of each name, as a single read gives it.
    void LerParceiros(const QStringList &nomes, const QString &tabela);
    // The row read ahead for the name as spelled (empty when the table has none); false when the
    // name was not read ahead, so that the caller reads it on its own.
    bool ParceiroLido(const QString &tabela, const QString &nome, QSqlRecord &linha) const;
    // The `unidade` row of a unit text (its recno, empty for none), read once a run.
    QString RecnoUnidade(const QString &unidade);
    // Adds the 0400 of a nature of operation (once per run).
    void AdicionarNatureza(const QString &codigo, bool bloco0);
    ListaSemCaixa Itens;   // item codes already given a 0200
    QString Unidades;      // "|UN||KG|": units already given a 0190
    QString Naturezas;     // ",5102,6102": natures already given a 0400

    // ---- Block C ----
    // The period's documents, opened in every run (sets the progress maximum).
    void AbrirDocumentos();
    void GerarBlocoC();
    bool ExisteServicoNoMovimento(const QString &empresa, const QString &numero);
    // One statement per document table (sales, service orders, stock movements), read in
    // that order, each in the order the documents were entered.
    QList<QSqlQuery> Documentos;
    int QuantidadeDocumentos = 0;
    // Documents whose records are handed to the writer at a time, once the writer knows the
    // period and the file: a month of any size then holds one portion of block C (and of block
    // D's bills) at a time.
    int DocumentosPorPorcao = 2000;

    // ---- Documents that reach no register ----
    // A document of the period (origin V venda, O os, M moviment) that got a register of the
    // file, or a criticism that names it.
    void DocumentoRegistrado(const QString &origem, const QString &numero);
    // Names in the criticisms, with the reason, every document of the period that the ticked
    // types select for a ticked block and that got no register.
    void DocumentosSemRegistro();

    // ---- Blocks D and E ----
    void GerarBlocoD();
    void GerarBlocoE();

    // ---- Blocks K, 1, H and 9 ----
    void GerarBlocoK();
    void GerarBloco1();
    void GerarBlocoH();
    void GerarBloco9();
    // Rebuilds the inventory table for the inventory date; false (the last table kept) when the
    // date is not a day of the calendar or the count did not finish.
    bool Inventario();
    bool DataInventarioValida() const;  // a real day, "dd/mm/yyyy"

    // Scratch tables of the workstation's local database, dropped and made empty: block C
    // fills icmssttemp and difalpiscofins, block E reads them.
    void CriarTabelasTemporarias();

    // Helpers for the sections.
    // Whether a company table exists, probed once a run: the stock-movement tables (moviment,
    // movdet) and the fuel tanks (tanque) are kept only by some companies.
    bool ExisteTabela(const QString &tabela);
    void AdicionarCritica(const QString &linha);
    void AvancarEtapa();
    void DefinirProgresso(int valor, int maximo = -1);
    void MostrarStatus(const QString &texto);
    // Detail gauge of the item and analytic loops of blocks C and D.
    void IniciarDetalhe(int maximo);
    void AvancarDetalhe();

private:
    int m_etapa = 0;
    int m_detalhe = 0;
    QHash<QString, bool> m_tabelas;
    QHash<QString, QSqlRecord> m_produtos;      // code -> product row read ahead (empty: none)
    QHash<QString, QString> m_recnoUnidades;   // unit text -> unidade.recno
    QSet<QString> m_unidadesSemCodigo;         // units already named on "Obs" as missing
    QHash<QString, QSqlRecord> m_parceiros;     // "table|name" -> first row read ahead (empty: none)
    QHash<QString, QString> m_paises;           // country name -> code
    QHash<QString, int> m_municipios;           // "state|city" -> municipality code
    QSet<QString> m_registrados;                // "origin|number" of the documents with a register
    void PreencherParticipante(sped::TRegistro0150 *r, const QSqlRecord &p, const QString &nome);
    QString CodigoPais(const QString &pais);
    int CodigoMunicipio(const QString &uf, const QString &cidade);
};

// Pre-validation of the period's data: the six checks. Each line found is handed to `linha`;
// returns true when check 1 returned rows (the form then asks whether to go on).
bool PreValidarSpedFiscal(const QString &empresa, const QString &inicio, const QString &fim,
                          const std::function<void(const QString &)> &linha,
                          const std::function<void(int valor, int maximo)> &progresso);

}  // namespace zv
