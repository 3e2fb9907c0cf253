#pragma once
// What every block shares: the enumerations and their code converters, the opening record,
// the owning register lists with creation under the last parent, and the block writer base
// through which the file component writes any block.
#include "sped/writer/ZvSped.h"

#include <memory>
#include <vector>

namespace zv::sped {

// --- enumerations (stored as one-byte ordinals in the records) -------------------------------

enum TZvIndMovimento : quint8 { imComDados, imSemDados };
enum TZvVersaoLeiaute : quint8 {
    vl001, vl002, vl003, vl004, vl005, vl006, vl007, vl008, vl009,
    vl010, vl011, vl012, vl013, vl014, vl015, vl016, vl017, vl018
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

QString TextoCOD_VER(int ordinal);               // 0 -> "001" ... 17 -> "018"; outside: empty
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

// Owning list of register records, written in creation order.
template <class T>
class TZvRegistroList {
public:
    T *ObterItem(int indice) const {
        if (indice < 0 || indice >= Count())
            throw std::out_of_range(
                QStringLiteral("Índice da lista fora dos limites (%1)").arg(indice).toStdString());
        return m_itens[size_t(indice)].get();
    }
    T *CriarItem() {
        m_itens.push_back(std::make_unique<T>());
        return m_itens.back().get();
    }
    int Count() const { return int(m_itens.size()); }
    bool isEmpty() const { return m_itens.empty(); }
    void Clear() { m_itens.clear(); }
    T *Ultimo() const { return m_itens.empty() ? nullptr : m_itens.back().get(); }

    class Iterador {
    public:
        explicit Iterador(typename std::vector<std::unique_ptr<T>>::const_iterator it) : m_it(it) {}
        T &operator*() const { return **m_it; }
        T *operator->() const { return m_it->get(); }
        Iterador &operator++() { ++m_it; return *this; }
        bool operator!=(const Iterador &o) const { return m_it != o.m_it; }

    private:
        typename std::vector<std::unique_ptr<T>>::const_iterator m_it;
    };
    Iterador begin() const { return Iterador(m_itens.cbegin()); }
    Iterador end() const { return Iterador(m_itens.cend()); }

private:
    std::vector<std::unique_ptr<T>> m_itens;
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
};

}  // namespace zv::sped
