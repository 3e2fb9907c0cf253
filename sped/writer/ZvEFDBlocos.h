#pragma once
// What every block shares: the enumerations and their code converters, the opening record,
// the owning register lists with creation under the last parent, and the block writer base
// through which the file component writes any block.
#include "sped/writer/ZvSped.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace zv::sped {

// --- enumerations (stored as one-byte ordinals in the records) -------------------------------

enum TZvIndMovimento : quint8 { imComDados, imSemDados };
enum TZvVersaoLeiaute : quint8 {
    vl001, vl002, vl003, vl004, vl005, vl006, vl007, vl008, vl009,
    vl010, vl011, vl012, vl013, vl014, vl015, vl016, vl017, vl018, vl019, vl020
};
enum TZvCodFinalidade : quint8 { cfRemessaOriginal, cfRemessaSubstituta };
enum TZvIndPerfil : quint8 { ipPerfilA, ipPerfilB, ipPerfilC, ipPerfilD };
enum TZvIndAtividade : quint8 { iaIndustrial, iaOutros };
// Ordinals 0 to 10 are the codes "00" to "10"; 11 is "99".
enum TZvTipoItem : quint8 {
    tiMercadoriaRevenda, tiMateriaPrima, tiEmbalagem, tiProdutoProcesso, tiProdutoAcabado, tiSubproduto,
    tiProdutoIntermediario, tiMaterialUsoConsumo, tiAtivoImobilizado, tiServicos, tiOutrosInsumos, tiOutras
};
enum TZvFinalidadeEmissaoDocumentoEletronico : quint8 {
    fedNaoInformada, fedNormal, fedSubstituicao, fedNormalComAjuste
};
enum TZvIndicadorDestinatarioAcessante : quint8 {
    idaContribuinteICMS, idaContribuinteIsento, idaNaoContribuinte
};
enum TZvFinEmissaoFaturaEletronica : quint8 {
    fefNaoInformada, fefNormal, fefSubstituicao, fefNormalComAjuste
};

// --- code converters (each takes an enumeration ordinal) -------------------------------------

QString TextoCOD_VER(int ordinal);               // 0 -> "001" ... 19 -> "020"; outside: empty
QString TextoIND_PERFIL(int ordinal);            // "A".."D"; other: empty
QString TextoOrdinal(int ordinal);
QString TextoOrdinalMaisUm(int ordinal);
QString TextoDoisDigitos(int ordinal);
QString TextoDoisDigitosOuVazio(int ordinal);
QString TextoTIPO_MOV(int ordinal);
QString TextoZeroUmDoisNove(int ordinal);
QString TextoZeroUmDois(int ordinal);
QString TextoOPER_C105(int ordinal);
QString TextoMotivoC176(int ordinal);
int ValorTipoLigacao(int ordinal);
QString TextoFinalidadeEmissao(int ordinal);     // raises EZvSPEDFiscalException outside 0..3
int ValorIndicadorDestinatario(int ordinal);      // raises EZvSPEDFiscalException outside 0..2
QString TextoFinEmissaoFatura(int ordinal);      // raises EZvSPEDFiscalException outside 0..3
int ConverterTipoItem(const QString &texto);     // "99" -> 11; other: its integer value, 0 when none
QString TextoTipoItem(int ordinal);              // the two-character code of 0200 TIPO_ITEM

// --- records ---------------------------------------------------------------------------------

// Opening record of a block: IND_MOV 1 (no data) until the screen adds data; it owns the
// block's first-level lists, so freeing it frees the whole tree.
struct TOpenBlocos {
    explicit TOpenBlocos(TZvIndMovimento indMov = imSemDados) : IND_MOV(indMov) {}
    virtual ~TOpenBlocos() = default;
    TZvIndMovimento IND_MOV;
};

// Storage of the records of one type. A large file holds millions of small records that are
// all freed together once written: slots come from large blocks and go back to a free list,
// and the blocks are released in one go when the last record of the type is gone.
// The writer runs on one thread (records are created, written and freed by it), so the pool
// takes no lock.
template <class T>
class TZvPoolRegistros {
public:
    static TZvPoolRegistros &Instancia() {
        // Never destroyed: records held by static objects may outlive any destruction order.
        static TZvPoolRegistros *pool = new TZvPoolRegistros;
        return *pool;
    }
    void *Obter() {
        if (!m_livres) NovoBloco();
        Slot *s = m_livres;
        m_livres = s->proximo;
        ++m_vivos;
        return s;
    }
    void Devolver(void *p) {
        Slot *s = static_cast<Slot *>(p);
        s->proximo = m_livres;
        m_livres = s;
        if (--m_vivos == 0) LiberarBlocos();
    }

private:
    union Slot {
        Slot *proximo;
        alignas(T) unsigned char dados[sizeof(T)];
    };
    static constexpr size_t kMaximoPorBloco = 65536 / sizeof(Slot) > 8 ? 65536 / sizeof(Slot) : 8;

    void NovoBloco() {
        // Small at first (most types hold a handful of records), up to 64 KB.
        const size_t n = m_blocos.empty() ? 8 : std::min(m_ultimoTamanho * 2, kMaximoPorBloco);
        if (m_blocos.size() == m_blocos.capacity()) m_blocos.reserve(m_blocos.size() * 2 + 8);
        Slot *bloco = static_cast<Slot *>(::operator new(n * sizeof(Slot)));
        m_blocos.push_back(bloco);
        m_ultimoTamanho = n;
        for (size_t i = n; i-- > 0;) {
            bloco[i].proximo = m_livres;
            m_livres = &bloco[i];
        }
    }
    void LiberarBlocos() {
        for (Slot *bloco : m_blocos) ::operator delete(bloco);
        m_blocos.clear();
        m_livres = nullptr;
        m_ultimoTamanho = 0;
    }

    std::vector<Slot *> m_blocos;
    Slot *m_livres = nullptr;
    size_t m_vivos = 0;
    size_t m_ultimoTamanho = 0;
};

// Owning list of register records, written in creation order.
template <class T>
class TZvRegistroList {
public:
    TZvRegistroList() = default;
    ~TZvRegistroList() { Clear(); }
    TZvRegistroList(const TZvRegistroList &) = delete;
    TZvRegistroList &operator=(const TZvRegistroList &) = delete;
    TZvRegistroList(TZvRegistroList &&outra) noexcept : m_itens(std::move(outra.m_itens)) { outra.m_itens.clear(); }
    TZvRegistroList &operator=(TZvRegistroList &&outra) noexcept {
        if (this != &outra) {
            Clear();
            m_itens = std::move(outra.m_itens);
            outra.m_itens.clear();
        }
        return *this;
    }

    T *ObterItem(int indice) const {
        if (indice < 0 || indice >= Count())
            throw std::out_of_range(
                QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice).toStdString());
        return m_itens[size_t(indice)];
    }
    T *CriarItem() {
        // Room first: past this point nothing can fail but the record's own construction.
        if (m_itens.size() == m_itens.capacity()) m_itens.reserve(m_itens.size() * 2 + 4);
        TZvPoolRegistros<T> &pool = TZvPoolRegistros<T>::Instancia();
        void *slot = pool.Obter();
        T *item = nullptr;
        try {
            item = new (slot) T();
        } catch (...) {
            pool.Devolver(slot);
            throw;
        }
        m_itens.push_back(item);
        return item;
    }
    int Count() const { return int(m_itens.size()); }
    bool isEmpty() const { return m_itens.empty(); }
    void Clear() {
        if (!m_itens.empty()) Liberar();  // most lists of a record are empty: no call for them
    }
    T *Ultimo() const { return m_itens.empty() ? nullptr : m_itens.back(); }

    class Iterador {
    public:
        explicit Iterador(T *const *it) : m_it(it) {}
        T &operator*() const { return **m_it; }
        T *operator->() const { return *m_it; }
        Iterador &operator++() { ++m_it; return *this; }
        bool operator!=(const Iterador &o) const { return m_it != o.m_it; }

    private:
        T *const *m_it;
    };
    Iterador begin() const { return Iterador(m_itens.data()); }
    Iterador end() const { return Iterador(m_itens.data() + m_itens.size()); }

private:
    [[gnu::noinline]] void Liberar() {
        std::vector<T *> itens;
        itens.swap(m_itens);
        TZvPoolRegistros<T> &pool = TZvPoolRegistros<T>::Instancia();
        for (T *item : itens) {
            item->~T();
            pool.Devolver(item);
        }
    }

    std::vector<T *> m_itens;
};

// A child is created under the parent created last; without one, the creator raises
// "O registro K200 deve ser filho do registro K100, e não existe nenhum K100 pai!".
[[noreturn]] void ErroRegistroSemPai(const char *filho, const char *pai);

template <class T>
T &UltimoPai(const TZvRegistroList<T> &pais, const char *filho, const char *pai) {
    if (pais.isEmpty()) ErroRegistroSemPai(filho, pai);
    return *pais.Ultimo();
}

// --- block writers ---------------------------------------------------------------------------

class TBloco_0;

// Receives the 9900 entries of a block while the component builds block 9.
class TZvContagem9900 {
public:
    virtual ~TZvContagem9900() = default;
    virtual void Adicionar(const QString &registro, int quantidade) = 0;
    void AdicionarSeMaiorQueZero(const QString &registro, int quantidade) {
        if (quantidade > 0) Adicionar(registro, quantidade);
    }
};

// A block writer other than block 9's, as the file component sees it. Adding a block is
// writing its records, its writer of this kind and its place in the component's order.
class TBlocoEFD : public TZvSPED {
public:
    TBloco_0 *Bloco_0 = nullptr;  // not owned: register 0000 and the 0200 list are read through it

    virtual QString Bloco() const = 0;                  // "0", "B", "C" ...
    virtual TOpenBlocos &RegistroAbertura() const = 0;  // X001
    virtual int &QuantidadeLinhas() const = 0;          // QTD_LIN_X of X990, itself included
    // The opening register and, when its IND_MOV is 0, every other register of the block.
    virtual void WriteAbertura() = 0;
    // The 9900 entries of the block's registers in the layout's order, from the opening register
    // to the last detail register (not X990), each with the lines of it that were written.
    virtual void ContarRegistros(TZvContagem9900 &contagem) const;
    virtual void WriteEncerramento();                   // X990 with the block's line count

protected:
    bool ComDados() const { return RegistroAbertura().IND_MOV == imComDados; }
    void EscreverLinhaAbertura();  // the X001 line with IND_MOV
    // QTD_LIN_X set from the lines written so far, the closing line included.
    int LinhasDoEncerramento();
    // An entry for each code with lines written, in the order given.
    void ContarLinhas(TZvContagem9900 &contagem, std::initializer_list<const char *> registros) const;
    // Whether the period has the register (it came with the layout of 1 January of that year).
    // One filled for an earlier period is not written: the validator refuses it. That is said
    // once per generation through OnError, and nothing of it is counted.
    bool RegistroNoPeriodo(const char *registro, int desdeAno, bool preenchido);

private:
    QStringList m_foraDoPeriodo;  // said already in this generation
    TDateTime m_inicioDoAno = -1;  // the DT_INI whose year m_anoInicio holds
    int m_anoInicio = 0;
};

}  // namespace zv::sped
