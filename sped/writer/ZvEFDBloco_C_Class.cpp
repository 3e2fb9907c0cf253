/*
 * Writes block C of a fiscal text file from a tree of records held under C001, and keeps one
 * counter per register type for nearly all of them. Callers fill the tree from the top down,
 * because a child is attached to the last parent created. WriteRegistroC001 then walks the
 * families in file order, and each writer emits a record's line followed at once by the lines of
 * its children. Fields are formatted by Linha, whose result goes through Escrever, and the counter
 * moves only if the line was accepted. Each family's list is cleared after writing, so the block
 * can be filled and written again in portions while the counters go on adding up.
 */
#include "sped/writer/ZvEFDBloco_C_Class.h"

#include "sped/writer/ZvEFDBloco_0_Class.h"
#include "sped/writer/ZvTXTBytes.h"
#include "sped/writer/ZvTXTUtils.h"

#include <QtCore/QDate>

#include <array>
#include <optional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zv::sped {

namespace {

// COD_SIT of every document: its text made once, not once per document.
const QString &CodigoSituacao(int ordinal) {
    // The table is filled on the first call and lives until the program ends, so the returned
    // references stay good and a document costs one index. Ordinal 2, for example, returns entry
    // 2.
    static const auto textos = [] {
        std::array<QString, 100> t;
        for (int i = 0; i < 100; ++i) t[size_t(i)] = TextoDoisDigitos(i);
        return t;
    }();
    // One shared text for ordinals outside 0 to 99. The reference returned for such an ordinal is
    // good only until the next such call, which overwrites it, so callers use it at once.
    static QString fora;
    if (ordinal >= 0 && ordinal < 100) return textos[size_t(ordinal)];
    fora = TextoDoisDigitos(ordinal);
    return fora;
}

// A range test on the enumerators: whatever is declared from sdCancelado to sdInutilizado counts
// as cancelled. A new situation placed between them would have its dates and codes blanked too.
bool Cancelado(TZvCodSituacaoDocumento situacao) { return situacao >= sdCancelado && situacao <= sdInutilizado; }

// IND_FRT: the layout renumbered the freight codes in 2012 and added own transport in 2018.
QString CodigoFrete(int ordinal, TDateTime inicio) {
    // Tested before the range check, as this code is the same in each period and has no place in
    // the tables below.
    if (ordinal == frSemFrete) return QStringLiteral("9");
    // This range check is what keeps the table lookups in bounds. Both tables have five entries,
    // so frProprioDestinatario may not go beyond 4 unless they grow with it. Anything outside
    // gives an empty field.
    if (ordinal < 0 || ordinal > frProprioDestinatario) return QString();
    static const char *const kAte2011[] = {"1", "2", "0", "1", "2"};
    static const char *const kAte2017[] = {"0", "1", "2", "0", "1"};
    // The start of the file's period picks the numbering. Ordinal 3 gives "1" for a period
    // starting in December 2011, "0" for one starting on 1 January 2012, and "3" from 1 January
    // 2018, when the ordinal itself became the code.
    if (inicio < Dias(2012, 1, 1)) return QLatin1String(kAte2011[ordinal]);
    if (inicio < Dias(2018, 1, 1)) return QLatin1String(kAte2017[ordinal]);
    return QString::number(ordinal);
}

// IND_PGTO: up to June 2012 the layout had "9" (no payment) and no "others"; from July 2012
// "2" (others) took its place. Each period writes the other case with the code it has.
QString CodigoPagamento(int ordinal, TDateTime inicio) {
    switch (ordinal) {
    case pgAVista: return QStringLiteral("0");
    case pgAPrazo: return QStringLiteral("1");
    case pgOutros:
    case pgSemPagamento: return inicio < Dias(2012, 7, 1) ? QStringLiteral("9") : QStringLiteral("2");
    // An ordinal with no case leaves the field empty rather than borrowing another code.
    default: return QString();
    }
}

// Leans on the order of the enumerators: itOutros and anything after it become "99", while those
// before it are written as their own two-digit ordinal. A new title type therefore has to be
// declared before itOutros to get its own code.
QString CodigoTitulo(int ordinal) { return ordinal >= itOutros ? QStringLiteral("99") : TextoDoisDigitos(ordinal); }

// Keeps an ordinal from 0 to ultimo and turns the rest into 9. With ultimo 2, for example, 2 stays
// 2, while 3 and -1 both become 9.
int AteOuNove(int ordinal, int ultimo) { return ordinal >= 0 && ordinal <= ultimo ? ordinal : 9; }

QString CodigoApuracao(int ordinal) {
    if (ordinal == apMensal) return QStringLiteral("0");
    if (ordinal == apDecendial) return QStringLiteral("1");
    return QStringLiteral(" ");  // not informed: a blank, which trimming empties
}

// Both masks are static, so the reference can be passed on for each item without a new text being
// made.
const QString &MascaraRate(bool quatroCasas) {
    static const QString duas = QStringLiteral("#0.00"), quatro = QStringLiteral("#0.0000");
    return quatroCasas ? quatro : duas;
}

// Default mask of Linha::D. Being one shared object, it spares a temporary QString for each amount
// written.
const QString kSemMascara;

// While a month's documents are written and freed one by one, glibc's fast bins would only
// stack their million small texts, to be merged later in one pass over the whole cold heap (a
// quarter of the writer's time); without them each free merges at once, while still in cache.
class FreesSemFastBins {
public:
#if defined(__GLIBC__)
    // mallopt changes the allocator of the whole process, not just this thread or class, so the
    // object should live no longer than the loop it serves.
    FreesSemFastBins() { mallopt(M_MXFAST, 0); }
    // The formula gives 128 bytes where size_t has 8 bytes and 64 where it has 4. mallopt can set
    // a value but not read it, so the default is computed here instead of being saved by the
    // constructor.
    ~FreesSemFastBins() { mallopt(M_MXFAST, 64 * int(sizeof(size_t)) / 4); }  // glibc's default
#else
    // Without glibc the object does nothing, so the loop that declares it needs no conditional
    // code.
    FreesSemFastBins() = default;
#endif
    // A copy would switch the fast bins on again when it was destroyed, possibly while the first
    // object still needed them off.
    FreesSemFastBins(const FreesSemFastBins &) = delete;
    FreesSemFastBins &operator=(const FreesSemFastBins &) = delete;
};

// Stands in for the file header when no block 0 is attached. It is static because Registro0000
// returns a reference.
const TRegistro0000 &Registro0000Vazio() {
    static const TRegistro0000 vazio;
    return vazio;
}

}  // namespace

// One register line, field after field, in the formats of the block's lines. A hot line with
// no write event goes straight into the pending bytes through a cursor; any other is built as
// text.
class TBloco_C::Linha {
public:
    // This constructor builds text in all cases. That is what a const method returning a QString
    // needs, and also a line whose event is only named later, in the call to Escrever.
    Linha(const TZvTXTClass &txt, const QString &registro, qsizetype reserva = 160)
        : m_txt(txt), m_texto(txt.NovaLinha(registro, reserva)) {}
    // The form of the line is settled here and does not change afterwards. The same event has to
    // be given to Escrever later: a line begun in bytes is closed without any event being called.
    Linha(TZvTXTClass &txt, const QString &registro, const TWriteRegistroEvent *evento, qsizetype reserva)
        : m_txt(txt) {
        // An event edits a QString, so a line with a handler has to be text. Both a null pointer
        // and a pointer to an event with no handler set count as having none.
        if ((!evento || !*evento) && txt.LinhaEmBytesDisponivel()) {
            m_cursor.emplace(txt);
            m_cursor->AbrirLinha(registro);
        } else {
            m_texto = txt.NovaLinha(registro, reserva);
        }
    }
    // FecharBytes empties m_cursor, so only a line that was never closed reaches the discard.
    // Without it, half a line would stay among the pending bytes after an exception.
    ~Linha() {
        if (m_cursor) m_cursor->DescartarLinha();  // a field raised before the line was closed
    }
    // Copying would give two objects the same open line, to be closed or discarded twice. The
    // chained field methods return a reference instead, so a whole line is built in one object.
    Linha(const Linha &) = delete;
    Linha &operator=(const Linha &) = delete;

    // Field methods come in pairs of branches, bytes or text. Both must get the same width, fill
    // character and nulo, or a line would change its content depending on whether an event is set.
    ZV_SEMPRE_INLINE Linha &T(const QString &valor, int tamanho = 0, bool nulo = false) {
        if (m_cursor) m_cursor->Texto(valor, tamanho, u'0', nulo);
        else m_txt.AnexarTexto(m_texto, valor, tamanho, u'0', nulo);
        return *this;
    }
    ZV_SEMPRE_INLINE Linha &I(qint64 valor, int tamanho = 0, bool nulo = false) {
        if (m_cursor) m_cursor->Inteiro(valor, tamanho, nulo);
        else m_txt.AnexarInteiro(m_texto, valor, tamanho, u'0', nulo);
        return *this;
    }
    // Money: "dec D" of the layout tables.
    ZV_SEMPRE_INLINE Linha &D(Currency valor, int decimais = 2, bool nulo = false, int tamanho = 0,
                              const QString &mascara = kSemMascara) {
        // Mind the order: D takes the decimals before the width, while the functions called here
        // take the width first. D(valor, 2, false, 6) thus becomes width 6 and 2 decimals.
        if (m_cursor) m_cursor->Decimal(valor, tamanho, decimais, mascara, nulo);
        else m_txt.AnexarDecimal(m_texto, valor, tamanho, decimais, mascara, u'0', nulo);
        return *this;
    }
    // Overload for amounts held as double. Apart from the empty field, the value is formatted to a
    // text first and then added by Campo, in either form of line.
    Linha &D(double valor, int decimais, bool nulo = false, int tamanho = 0, const QString &mascara = kSemMascara) {
        // A zero that may be empty needs no formatting in a byte line, so the cursor writes the
        // empty field directly. A text line leaves the same case to CampoDecimal, which is told
        // nulo as well.
        if (m_cursor && nulo && valor == 0) {
            m_cursor->Inteiro(0, 0, true);  // the empty field, delimiter only
            return *this;
        }
        return Campo(m_txt.CampoDecimal(valor, tamanho, decimais, mascara, u'0', nulo));
    }
    // Fixed decimals, with neither mask nor width. Quantities and unit values use this instead of
    // D, so a mask meant for money cannot reach them.
    Linha &F(double valor, int decimais, bool nulo = false) {
        if (m_cursor) m_cursor->DecimalFixo(valor, decimais, nulo);
        else m_txt.AnexarDecimalFixo(m_texto, valor, decimais, nulo);
        return *this;
    }
    // Amounts held as Currency join the double path, so both kinds of value are written by the
    // same formatter.
    Linha &F(Currency valor, int decimais, bool nulo = false) { return F(valor.toDouble(), decimais, nulo); }
    // V and VD take a QVariant, which can be unset as well as zero. Neither has a nulo argument:
    // to blank such a field the caller passes an unset variant, as C800 does for a cancelled
    // coupon.
    Linha &V(const QVariant &valor, int decimais = 6) { return Campo(m_txt.CampoVariante(valor, decimais)); }
    Linha &VD(const QVariant &valor, int decimais = 2, int tamanho = 0) {
        return Campo(m_txt.CampoVarianteDecimal(valor, tamanho, decimais));
    }
    // Here nulo defaults to true, unlike in T, I, D and F. A caller whose date must not be treated
    // as optional has to pass false, as C800 does for a coupon that is not cancelled.
    Linha &Dt(TDateTime valor, bool nulo = true) {
        if (m_cursor) m_cursor->Data(valor, nulo);
        else m_txt.AnexarData(m_texto, valor, nulo);
        return *this;
    }
    // True from the opening of a byte line until FecharBytes. Escrever asks this to know which way
    // the line has to be finished.
    bool EmBytes() const { return m_cursor.has_value(); }
    // A byte line is closed into the pending bytes: false when it came out empty.
    bool FecharBytes() {
        // Only valid while EmBytes() is true, since m_cursor is used without a test. The cursor is
        // dropped right after closing; otherwise the destructor would go on to discard a line that
        // is already finished.
        const int indice = m_cursor->FecharLinha(true);
        m_cursor.reset();
        return indice >= 0;
    }
    // Taken once, when the line is complete.
    operator QString() { return std::move(m_texto); }

private:
    // Adds a field that a formatter has already completed. Nothing is put around it here, so the
    // text must bring its delimiter with it.
    Linha &Campo(const QString &campo) {
        if (m_cursor) m_cursor->Campo(campo);
        else m_texto += campo;
        return *this;
    }

    // Const because formatting needs no more than that. The cursor, which writes into the pending
    // bytes, is built from the constructor's non-const parameter instead.
    const TZvTXTClass &m_txt;
    std::optional<TZvTXTClass::TCursorBytes> m_cursor;  // while a byte line is open
    // Stays empty while the line is in bytes, and is moved away by the conversion to QString. The
    // object is spent after that.
    QString m_texto;
};

// The records are created here so that m_registroC001 is never null for the creators, which use it
// without a test.
TBloco_C::TBloco_C(TZvSPEDFiscal *componente) : Componente(componente) { CriarRegistros(); }

// The component is only let go of, not deleted, as it belongs to the caller. The records go with
// their smart pointers.
TBloco_C::~TBloco_C() { Componente = nullptr; }

// Shared by the constructor and ReiniciarRegistros, so a new tree starts with its counters at zero
// in both cases.
void TBloco_C::CriarRegistros() {
    m_registroC001 = std::make_unique<TRegistroC001>();
    m_registroC990 = std::make_unique<TRegistroC990>();
    ZerarContadores();
}

// Each counter has to be in this list, or it would carry the count of one file into the next. C815
// and C880 are absent because their lines are written without being counted.
void TBloco_C::ZerarContadores() {
    for (int *c : {&RegistroC100Count, &RegistroC101Count, &RegistroC110Count, &RegistroC105Count, &RegistroC112Count,
                   &RegistroC113Count, &RegistroC114Count, &RegistroC115Count, &RegistroC116Count, &RegistroC111Count,
                   &RegistroC120Count, &RegistroC130Count, &RegistroC140Count, &RegistroC141Count, &RegistroC160Count,
                   &RegistroC165Count, &RegistroC170Count, &RegistroC171Count, &RegistroC172Count, &RegistroC173Count,
                   &RegistroC174Count, &RegistroC175Count, &RegistroC176Count, &RegistroC177Count, &RegistroC178Count,
                   &RegistroC179Count, &RegistroC180Count, &RegistroC181Count, &RegistroC185Count, &RegistroC186Count,
                   &RegistroC190Count, &RegistroC191Count, &RegistroC195Count, &RegistroC197Count, &RegistroC300Count,
                   &RegistroC310Count, &RegistroC320Count, &RegistroC321Count, &RegistroC330Count, &RegistroC350Count,
                   &RegistroC370Count, &RegistroC380Count, &RegistroC390Count, &RegistroC400Count, &RegistroC405Count,
                   &RegistroC410Count, &RegistroC420Count, &RegistroC425Count, &RegistroC430Count, &RegistroC460Count,
                   &RegistroC465Count, &RegistroC470Count, &RegistroC480Count, &RegistroC490Count, &RegistroC495Count,
                   &RegistroC500Count, &RegistroC510Count, &RegistroC590Count, &RegistroC591Count, &RegistroC595Count,
                   &RegistroC597Count, &RegistroC600Count, &RegistroC601Count, &RegistroC610Count, &RegistroC690Count,
                   &RegistroC700Count, &RegistroC790Count, &RegistroC791Count, &RegistroC800Count, &RegistroC810Count,
                   &RegistroC850Count, &RegistroC855Count, &RegistroC857Count, &RegistroC860Count, &RegistroC870Count,
                   &RegistroC890Count, &RegistroC895Count, &RegistroC897Count})
        *c = 0;
}

// Makes the block ready for another file: the old tree, the lines not yet delivered and the counts
// all go before a new tree is made. Record pointers obtained from the creators earlier belong to
// the old tree and must not be used afterwards.
void TBloco_C::ReiniciarRegistros() {
    m_registroC001.reset();
    m_registroC990.reset();
    DescartarLinhasPendentes();
    ZerarContagem();
    CriarRegistros();
}

// --- creators ----------------------------------------------------------------------------------

TRegistroC100 *TBloco_C::CriarRegistroC100() { return m_registroC001->RegistroC100.CriarItem(); }

// Attaches to the last C100, so a document must exist: with none, Count() - 1 is -1. Since
// WriteRegistroC100 clears the list, the children of a document have to be created before it is
// written.
TRegistroC101 *TBloco_C::CriarRegistroC101() {
    const TRegistroC100List &pais = m_registroC001->RegistroC100;
    return pais.ObterItem(pais.Count() - 1)->RegistroC101.CriarItem();
}

// Goes down two levels, each time to the last one. With two documents of three and two items, the
// new C171 lands under the second item of the second document. A C100 and a C170 must both exist
// by then.
TRegistroC171 *TBloco_C::CriarRegistroC171() {
    const TRegistroC100List &docs = m_registroC001->RegistroC100;
    const TRegistroC170List &itens = docs.ObterItem(docs.Count() - 1)->RegistroC170;
    return itens.ObterItem(itens.Count() - 1)->RegistroC171.CriarItem();
}

TRegistroC300 *TBloco_C::CriarRegistroC300() { return m_registroC001->RegistroC300.CriarItem(); }

// UltimoPai picks the last C300 and is told the names of the child and of the parent it needs.
TRegistroC320 *TBloco_C::CriarRegistroC320() {
    return UltimoPai(m_registroC001->RegistroC300, "C320", "C300").RegistroC320.CriarItem();
}

TRegistroC321 *TBloco_C::CriarRegistroC321() {
    // Checked here because the return statement takes the last C300 before UltimoPai gets to see
    // anything. UltimoPai only looks at the C320 list inside it, so an empty C300 list has to be
    // caught first.
    if (m_registroC001->RegistroC300.isEmpty())
        throw std::runtime_error(QStringLiteral("O registro C321 deve ser filho de um registro C320 filho de um "
                                                "registro C300, e não existe nenhum C300 pai!")
                                     .toStdString());
    return UltimoPai(m_registroC001->RegistroC300.Ultimo()->RegistroC320, "C321", "C320").RegistroC321.CriarItem();
}

TRegistroC350 *TBloco_C::CriarRegistroC350() { return m_registroC001->RegistroC350.CriarItem(); }

// C370 and C390 both hang on the last C350, each in its own list. They may be created in any order
// between themselves, as the writer puts all C370 before the C390.
TRegistroC370 *TBloco_C::CriarRegistroC370() {
    const TRegistroC350List &pais = m_registroC001->RegistroC350;
    return pais.ObterItem(pais.Count() - 1)->RegistroC370.CriarItem();
}

TRegistroC390 *TBloco_C::CriarRegistroC390() {
    const TRegistroC350List &pais = m_registroC001->RegistroC350;
    return pais.ObterItem(pais.Count() - 1)->RegistroC390.CriarItem();
}

TRegistroC495 *TBloco_C::CriarRegistroC495() { return m_registroC001->RegistroC495.CriarItem(); }

TRegistroC500 *TBloco_C::CriarRegistroC500() { return m_registroC001->RegistroC500.CriarItem(); }

// Needs a C500 that is still in the list. WriteRegistroC500 clears it, so the totals of a bill are
// created before that call.
TRegistroC590 *TBloco_C::CriarRegistroC590() {
    const TRegistroC500List &pais = m_registroC001->RegistroC500;
    return pais.ObterItem(pais.Count() - 1)->RegistroC590.CriarItem();
}

// --- helpers -------------------------------------------------------------------------------------

const TRegistro0000 &TBloco_C::Registro0000() const {
    // Without a block 0 the version, profile and state come from a default record, so the methods
    // that ask for them need no null test of their own.
    return Bloco_0 ? *Bloco_0->ObterRegistro0000() : Registro0000Vazio();
}

// Callers compare this with the vl0xx constants using >= and <, which works as long as those
// values grow with each layout version.
int TBloco_C::Versao() const { return Registro0000().COD_VER; }

bool TBloco_C::Perfil(int perfil) const { return Registro0000().IND_PERFIL == perfil; }

bool TBloco_C::Escrever(Linha &linha, const TWriteRegistroEvent *evento) {
    // The event is not consulted for a byte line. The constructor chose bytes only because there
    // was no handler, provided both were given the same event.
    if (linha.EmBytes()) return linha.FecharBytes();
    // The explicit conversion moves the text out of the line and selects the QString overload
    // below, where the event runs.
    return Escrever(QString(linha), evento);
}

bool TBloco_C::Escrever(QString linha, const TWriteRegistroEvent *evento) {
    // The handler gets the line itself and may change it, so it has to run before the line is
    // handed over. Each counter in this class relies on the result: true means that the line was
    // accepted.
    if (evento && *evento) (*evento)(linha);
    // A line an event emptied is not in the file, so it is not counted either.
    return AdicionarLinha(std::move(linha), true) >= 0;
}

// Lets a handler put a line of its own before or after a group. Callers invoke it even when the
// group is empty, and no register counter moves for such a line.
void TBloco_C::EventoLinha(const TWriteRegistroEvent &evento) { LinhaDeEvento(evento); }

// The condition is a fixed false because the caller has already found the problem. Testing
// VerificacoesAtivas first avoids formatting a message when the checks are off.
void TBloco_C::AvisoPerfil(const QString &formato, const QString &perfil) {
    if (VerificacoesAtivas()) VerificarFmt(false, formato, perfil);
}

// --- C001 and C990 -------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC001() {
    // A block written in portions has its opening line once.
    if (LinhasAceitas() == 0) EscreverLinhaAbertura();
    // With no data the block has its opening line and nothing else. The lists are then neither
    // written nor cleared.
    if (!ComDados()) return;
    // The order of these calls is the order of the registers in the file. Each call clears its own
    // list, so a later portion writes only the records added since.
    WriteRegistroC100();
    WriteRegistroC300();
    WriteRegistroC350();
    WriteRegistroC400();
    WriteRegistroC495();
    WriteRegistroC500();
    WriteRegistroC600();
    WriteRegistroC700();
    WriteRegistroC800();
    WriteRegistroC860();
}

void TBloco_C::WriteRegistroC990() { TBlocoEFD::WriteEncerramento(); }

void TBloco_C::ContarRegistros(TZvContagem9900 &c) const {
    TBlocoEFD::ContarRegistros(c);
    // Matches the early return of WriteRegistroC001: a block without data has none of the
    // registers listed below.
    if (!ComDados()) return;
    // Each code that the writers can emit has to be named here, or its lines would be missing from
    // the totals. C815 and C880 are included even though they have no counter of their own.
    ContarLinhas(c, {"C100", "C101", "C105", "C110", "C111", "C112", "C113", "C114", "C115", "C116", "C120", "C130",
                     "C140", "C141", "C160", "C165", "C170", "C171", "C172", "C173", "C174", "C175", "C176", "C177",
                     "C178", "C179", "C180", "C181", "C185", "C186", "C190", "C191", "C195", "C197", "C300", "C310",
                     "C320", "C321", "C330", "C350", "C370", "C380", "C390", "C400", "C405", "C410", "C420", "C425",
                     "C430", "C460", "C465", "C470", "C480", "C490", "C495", "C500", "C510", "C590", "C591", "C595",
                     "C597", "C600", "C601", "C610", "C690", "C700", "C790", "C791", "C800", "C810", "C815", "C850",
                     "C855", "C857", "C860", "C870", "C880", "C890", "C895", "C897"});
}

// --- C100 family ---------------------------------------------------------------------------------

void TBloco_C::WriteRegistroC100() {
    // Not const, because the loop blanks fields of cancelled documents and frees each record once
    // it is written.
    TRegistroC100List &lista = m_registroC001->RegistroC100;
    const TCheckRegistroEvent &checagem = ChecksBloco_C.OnCheckRegistroC100;
    const QString codigo = QStringLiteral("C100");
    bool abortar = false;  // kept from one document to the next
    int escritos = 0;
    // Declared before the loop so that it covers the freeing inside it and the final Clear. The
    // destructor restores the setting on any way out, exceptions included.
    const FreesSemFastBins frees;
    for (TRegistroC100 &r : lista) {
        if (checagem) {
            checagem(r, abortar);
            // A skipped document leaves no line, and neither do its children, but it still goes
            // with the list at the end. The flag stays true, so the handler must set it to false
            // again for the next document it wants written.
            if (abortar) continue;
        }
        // A key is blank when all of it is space: one that begins otherwise is not looked at further.
        if (r.COD_MOD == u"55" && r.COD_SIT != sdInutilizado &&
            (r.CHV_NFE.isEmpty() || (r.CHV_NFE.front().isSpace() && QStringView(r.CHV_NFE).trimmed().isEmpty())))
            VerificarFmt(false,
                         QStringLiteral("(C-C100) Nota: %s\r\n         Série: %s\r\n         Emitida no dia: %s\r\n"
                                        "         Modelo: %s\r\n         ChaveNF: %s\r\n"),
                         r.NUM_DOC, r.SER, TextoDataBr(r.DT_DOC), r.COD_MOD, r.CHV_NFE);

        const bool cancelado = Cancelado(r.COD_SIT);
        if (cancelado) {
            // The missing-key message above prints DT_DOC, so the dates can only be wiped after
            // it. The amounts stay in the record and are written with nulo set instead.
            r.DT_DOC = 0;
            r.DT_E_S = 0;
            r.IND_FRT = frNaoInformado;
            r.IND_PGTO = pgNaoInformado;
        }
        // The ST and IPI amounts may also be empty for model 65. A live document of that model
        // passes nulo for VL_ICMS_ST but not for VL_ICMS, while a live model 55 passes it for
        // neither.
        const bool nuloST = cancelado || r.COD_MOD == u"65";
        // There is no write event for C100, so the null pointer allows the byte form. The 256 is
        // used only if the line has to be text.
        Linha l(*this, codigo, nullptr, 256);
        // Fields are known by position alone. Adding, dropping or swapping one here shifts all
        // those after it, so the order has to follow the layout exactly.
        l.I(r.IND_OPER).I(r.IND_EMIT).T(r.COD_PART).T(r.COD_MOD).T(CodigoSituacao(r.COD_SIT)).T(r.SER)
            .T(r.NUM_DOC).T(r.CHV_NFE).Dt(r.DT_DOC).Dt(r.DT_E_S).D(r.VL_DOC, 2, cancelado)
            .T(CodigoPagamento(r.IND_PGTO, DT_INI)).D(r.VL_DESC, 2, cancelado).D(r.VL_ABAT_NT, 2, cancelado)
            .D(r.VL_MERC, 2, cancelado).T(CodigoFrete(r.IND_FRT, DT_INI)).D(r.VL_FRT, 2, cancelado)
            .D(r.VL_SEG, 2, cancelado).D(r.VL_OUT_DA, 2, cancelado).D(r.VL_BC_ICMS, 2, cancelado)
            .D(r.VL_ICMS, 2, cancelado).D(r.VL_BC_ICMS_ST, 2, nuloST).D(r.VL_ICMS_ST, 2, nuloST)
            .D(r.VL_IPI, 2, nuloST).D(r.VL_PIS, 2, true).D(r.VL_COFINS, 2, true).D(r.VL_PIS_ST, 2, true)
            .D(r.VL_COFINS_ST, 2, true);
        if (Escrever(l)) ++escritos;

        // Escrever has already closed the document's line, so the children can open theirs. They
        // are written for a cancelled document too: only the fields of the C100 itself are
        // blanked.
        WriteRegistroC101(r);
        WriteRegistroC105(r);
        WriteRegistroC110(r);
        WriteRegistroC120(r);
        WriteRegistroC130(r);
        WriteRegistroC140(r);
        WriteRegistroC160(r);
        WriteRegistroC165(r);
        WriteRegistroC170(r);
        WriteRegistroC185(r);
        WriteRegistroC186(r);
        WriteRegistroC190(r);
        WriteRegistroC195(r);
        // Freed as soon as written, while its memory is still at hand: a second pass over a
        // month of records would fetch every one of them again. The list keeps an empty record.
        r.~TRegistroC100();
        // The list will destroy each element again in Clear, so a live object must be back in this
        // place. Without it, the same record would be destroyed twice.
        new (&r) TRegistroC100();
    }
    // Added once after the loop, so the count covers only this call and adds to earlier portions.
    RegistroC100Count += escritos;
    // By now the written records are empty ones. Only documents skipped by the check still hold
    // data to free.
    lista.Clear();
}

void TBloco_C::WriteRegistroC101(const TRegistroC100 &pai) {
    for (const TRegistroC101 &r : pai.RegistroC101)
        if (Escrever(Linha(*this, QStringLiteral("C101")).D(r.VL_FCP_UF_DEST).D(r.VL_ICMS_UF_DEST).D(r.VL_ICMS_UF_REM)))
            ++RegistroC101Count;
}

void TBloco_C::WriteRegistroC105(const TRegistroC100 &pai) {
    for (const TRegistroC105 &r : pai.RegistroC105) {
        // The check reports the state but does not filter it: if VerificarFmt returns, the line is
        // written as it is. Asking VerificacoesAtivas first spares the validation when checks are
        // off.
        if (VerificacoesAtivas())
            VerificarFmt(ValidarUF(r.UF), QStringLiteral("(C-C105) UF DESTINO: A UF \"%s\" informada é inválida!"),
                         r.UF);
        if (Escrever(Linha(*this, QStringLiteral("C105")).T(TextoOPER_C105(r.OPER)).T(r.UF))) ++RegistroC105Count;
    }
}

void TBloco_C::WriteRegistroC110(const TRegistroC100 &pai) {
    for (const TRegistroC110 &r : pai.RegistroC110) {
        if (Escrever(Linha(*this, QStringLiteral("C110")).T(r.COD_INF).T(r.TXT_COMPL))) ++RegistroC110Count;
        // The lines of C111 to C116 carry no field that names their parent. They belong to the
        // nearest C110 above them, so they have to be written before the next C110.
        WriteRegistroC111(r);
        WriteRegistroC112(r);
        WriteRegistroC113(r);
        WriteRegistroC114(r);
        WriteRegistroC115(r);
        WriteRegistroC116(r);
    }
}

// The line is text here, as OnWriteRegistroC111 may edit it before it is counted. The events
// before and after run once for each C110, even one without any process.
void TBloco_C::WriteRegistroC111(const TRegistroC110 &pai) {
    const TEventsBloco_C &e = EventsBloco_C;
    EventoLinha(e.OnBeforeWriteRegistroC111);
    for (const TRegistroC111 &r : pai.RegistroC111)
        if (Escrever(Linha(*this, QStringLiteral("C111")).T(r.NUM_PROC).I(AteOuNove(r.IND_PROC, prJusticaEstadual)),
                     &e.OnWriteRegistroC111))
            ++RegistroC111Count;
    EventoLinha(e.OnAfterWriteRegistroC111);
}

void TBloco_C::WriteRegistroC112(const TRegistroC110 &pai) {
    for (const TRegistroC112 &r : pai.RegistroC112)
        if (Escrever(Linha(*this, QStringLiteral("C112")).I(r.COD_DA).T(r.UF).T(r.NUM_DA).T(r.COD_AUT).D(r.VL_DA)
                         .Dt(r.DT_VCTO).Dt(r.DT_PGTO)))
            ++RegistroC112Count;
}

void TBloco_C::WriteRegistroC113(const TRegistroC110 &pai) {
    // From vl011 the line ends with the document key. For earlier versions the field is left out
    // altogether, not written empty, so the number of fields changes with the version.
    const bool comChave = Versao() >= vl011;
    for (const TRegistroC113 &r : pai.RegistroC113) {
        Linha l(*this, QStringLiteral("C113"));
        l.I(r.IND_OPER).I(r.IND_EMIT).T(r.COD_PART).T(r.COD_MOD).T(r.SER).T(r.SUB).T(r.NUM_DOC).Dt(r.DT_DOC);
        if (comChave) l.T(r.CHV_DOCe);
        // An rvalue cannot bind to Escrever(Linha &), so the line is converted and the QString
        // overload takes it. That is right only for a line built as text, which this constructor
        // guarantees; a byte line must be passed without std::move.
        if (Escrever(std::move(l))) ++RegistroC113Count;
    }
}

void TBloco_C::WriteRegistroC114(const TRegistroC110 &pai) {
    for (const TRegistroC114 &r : pai.RegistroC114)
        if (Escrever(Linha(*this, QStringLiteral("C114")).T(r.COD_MOD).T(r.ECF_FAB).T(r.ECF_CX).T(r.NUM_DOC)
                         .Dt(r.DT_DOC)))
            ++RegistroC114Count;
}

// A cargo type beyond cgAereo is written as 9 by AteOuNove.
void TBloco_C::WriteRegistroC115(const TRegistroC110 &pai) {
    for (const TRegistroC115 &r : pai.RegistroC115)
        if (Escrever(Linha(*this, QStringLiteral("C115")).I(AteOuNove(r.IND_CARGA, cgAereo)).T(r.CNPJ_COL)
                         .T(r.IE_COL).T(r.CPF_COL).T(r.COD_MUN_COL).T(r.CNPJ_ENTG).T(r.IE_ENTG).T(r.CPF_ENTG)
                         .T(r.COD_MUN_ENTG)))
            ++RegistroC115Count;
}

void TBloco_C::WriteRegistroC116(const TRegistroC110 &pai) {
    for (const TRegistroC116 &r : pai.RegistroC116)
        if (Escrever(Linha(*this, QStringLiteral("C116")).T(r.COD_MOD).T(r.NR_SAT).T(r.CHV_CFE).T(r.NUM_CFE)
                         .Dt(r.DT_DOC)))
            ++RegistroC116Count;
}

void TBloco_C::WriteRegistroC120(const TRegistroC100 &pai) {
    const TEventsBloco_C &e = EventsBloco_C;
    // C120 is reported on outgoing documents, the reverse of C130, C160 and C165, which are
    // reported on incoming ones. The message names two profiles, but the profile of the file is
    // not tested, and the lines are written anyway if the check returns.
    if (!pai.RegistroC120.isEmpty() && pai.IND_OPER == ioSaida && VerificacoesAtivas())
        VerificarFmt(false,
                     QStringLiteral("O RegistroC120, não deve ser gerado em movimentações de saída, no %s e no %s, "
                                    "conforme ATO COTEPE 09/08"),
                     QStringLiteral("PerfilA"), QStringLiteral("PerfilB"));
    EventoLinha(e.OnBeforeWriteRegistroC120);
    for (const TRegistroC120 &r : pai.RegistroC120)
        if (Escrever(Linha(*this, QStringLiteral("C120")).I(r.COD_DOC_IMP).T(r.NUM_DOC_IMP).D(r.PIS_IMP)
                         .D(r.COFINS_IMP).T(r.NUM_ACDRAW),
                     &e.OnWriteRegistroC120))
            ++RegistroC120Count;
    EventoLinha(e.OnAfterWriteRegistroC120);
}

namespace {

// Two kinds of placeholder share this text. arg() fills %1 with the register code, for example
// C130, and leaves both %s for VerificarFmt to fill with the profile names.
QString AvisoEntrada(const char *registro) {
    return QStringLiteral("O Registro%1, não deve ser gerado em movimentações de entrada, no %s e no %s, conforme "
                          "ATO COTEPE 09/08")
        .arg(QLatin1String(registro));
}

}  // namespace

void TBloco_C::WriteRegistroC130(const TRegistroC100 &pai) {
    // One report per document, made before its lines, however many C130 it has.
    if (!pai.RegistroC130.isEmpty() && pai.IND_OPER == ioEntrada && VerificacoesAtivas())
        VerificarFmt(false, AvisoEntrada("C130"), QStringLiteral("PerfilA"), QStringLiteral("PerfilB"));
    for (const TRegistroC130 &r : pai.RegistroC130)
        if (Escrever(Linha(*this, QStringLiteral("C130")).D(r.VL_SERV_NT).D(r.VL_BC_ISSQN).D(r.VL_ISSQN)
                         .D(r.VL_BC_IRRF).D(r.VL_IRRF).D(r.VL_BC_PREV).D(r.VL_PREV)))
            ++RegistroC130Count;
}

void TBloco_C::WriteRegistroC140(const TRegistroC100 &pai) {
    for (const TRegistroC140 &r : pai.RegistroC140) {
        if (Escrever(Linha(*this, QStringLiteral("C140")).I(r.IND_EMIT).T(CodigoTitulo(r.IND_TIT)).T(r.DESC_TIT)
                         .T(r.NUM_TIT).I(r.QTD_PARC, 2).D(r.VL_TIT)))
            ++RegistroC140Count;
        // The instalments follow their own C140, which is what ties them to it. The number of C141
        // lines comes from this list and is not compared with QTD_PARC.
        for (const TRegistroC141 &p : r.RegistroC141)
            if (Escrever(Linha(*this, QStringLiteral("C141")).T(p.NUM_PARC).Dt(p.DT_VCTO).D(p.VL_PARC)))
                ++RegistroC141Count;
    }
}

void TBloco_C::WriteRegistroC160(const TRegistroC100 &pai) {
    if (!pai.RegistroC160.isEmpty() && pai.IND_OPER == ioEntrada && VerificacoesAtivas())
        VerificarFmt(false, AvisoEntrada("C160"), QStringLiteral("PerfilA"), QStringLiteral("PerfilB"));
    for (const TRegistroC160 &r : pai.RegistroC160)
        if (Escrever(Linha(*this, QStringLiteral("C160")).T(r.COD_PART).T(r.VEIC_ID).I(r.QTD_VOL).D(r.PESO_BRT)
                         .D(r.PESO_LIQ).T(r.UF_ID)))
            ++RegistroC160Count;
}

void TBloco_C::WriteRegistroC165(const TRegistroC100 &pai) {
    if (!pai.RegistroC165.isEmpty() && pai.IND_OPER == ioEntrada && VerificacoesAtivas())
        VerificarFmt(false, AvisoEntrada("C165"), QStringLiteral("PerfilA"), QStringLiteral("PerfilB"));
    for (const TRegistroC165 &r : pai.RegistroC165)
        if (Escrever(Linha(*this, QStringLiteral("C165")).T(r.COD_PART).T(r.VEIC_ID).T(r.COD_AUT).T(r.NR_PASSE)
                         .T(r.HORA).T(r.TEMPER).I(r.QTD_VOL).D(r.PESO_BRT).D(r.PESO_LIQ).T(r.NOM_MOT).T(r.CPF)
                         .T(r.UF_ID)))
            ++RegistroC165Count;
}

void TBloco_C::WriteRegistroC170(const TRegistroC100 &pai) {
    // Static, like the texts below made before the loop, because a month may hold a great many
    // items and these do not depend on any of them.
    static const QString kQuantidade = QStringLiteral("#0.000"), kAliquotaQuantidade = QStringLiteral("#0.0000");
    const TEventsBloco_C &e = EventsBloco_C;
    const QString codigo = QStringLiteral("C170");
    // The PIS and COFINS rates gained two decimals in 2012.
    const bool quatroCasas = DT_INI >= Dias(2012, 1, 1);
    // The decimals and the mask have to agree, so both come from the same flag. A period starting
    // in December 2011 uses 2 and "#0.00"; one starting on 1 January 2012 uses 4 and "#0.0000".
    const int casasRate = quatroCasas ? 4 : 2;
    const QString &mascaraRate = MascaraRate(quatroCasas);
    const bool comAbatimento = Versao() >= vl013;
    EventoLinha(e.OnBeforeWriteRegistroC170);
    int escritos = 0;
    for (const TRegistroC170 &r : pai.RegistroC170) {
        // The event is given here so that the line becomes text when a handler is set, and again
        // to Escrever so that the handler is called. With no handler the line can go into the
        // bytes directly.
        Linha l(*this, codigo, &e.OnWriteRegistroC170, 320);
        // Five decimals: the quantity is held as a double, not as a four-decimal amount.
        l.T(r.NUM_ITEM).T(r.COD_ITEM).T(r.DESCR_COMPL).F(r.QTD, 5).T(r.UNID).D(r.VL_ITEM).D(r.VL_DESC)
            .I(r.IND_MOV).T(r.CST_ICMS, 3).T(r.CFOP, 4).T(r.COD_NAT).D(r.VL_BC_ICMS).D(r.ALIQ_ICMS).D(r.VL_ICMS)
            .D(r.VL_BC_ICMS_ST).D(r.ALIQ_ST).D(r.VL_ICMS_ST).T(CodigoApuracao(r.IND_APUR)).T(r.CST_IPI, 2, true)
            .T(r.COD_ENQ).D(r.VL_BC_IPI).D(r.ALIQ_IPI).D(r.VL_IPI)
            .T(r.CST_PIS, 2, true).D(r.VL_BC_PIS, 2, true).D(r.ALIQ_PIS, casasRate, true, 0, mascaraRate)
            .D(r.QUANT_BC_PIS, 3, true, 0, kQuantidade).D(r.ALIQ_PIS_QUANT, 4, true, 0, kAliquotaQuantidade)
            .D(r.VL_PIS, 2, true)
            .T(r.CST_COFINS, 2, true).D(r.VL_BC_COFINS, 2, true).D(r.ALIQ_COFINS, casasRate, true, 0, mascaraRate)
            .D(r.QUANT_BC_COFINS, 3, true, 0, kQuantidade).D(r.ALIQ_COFINS_QUANT, 4, true, 0, kAliquotaQuantidade)
            .D(r.VL_COFINS, 2, true).T(r.COD_CTA);
        // Must stay the last field, as it was appended to the layout at vl013. Earlier versions
        // end the line at COD_CTA.
        if (comAbatimento) l.D(r.VL_ABAT_NT, 2, true);
        if (Escrever(l, &e.OnWriteRegistroC170)) ++escritos;

        // Most items have none of their own registers, which have no write events: no call then.
        if (r.RegistroC171.isEmpty() && r.RegistroC172.isEmpty() && r.RegistroC173.isEmpty() &&
            r.RegistroC174.isEmpty() && r.RegistroC175.isEmpty() && r.RegistroC176.isEmpty() &&
            r.RegistroC177.isEmpty() && r.RegistroC178.isEmpty() && r.RegistroC179.isEmpty() &&
            r.RegistroC180.isEmpty() && r.RegistroC181.isEmpty())
            continue;
        // A register added to this group needs its isEmpty test in the condition above as well.
        // Otherwise an item whose only child is that register would be skipped without a word.
        WriteRegistroC171(r);
        WriteRegistroC172(r);
        WriteRegistroC173(r);
        WriteRegistroC174(r);
        WriteRegistroC175(r);
        WriteRegistroC176(r);
        WriteRegistroC177(r);
        WriteRegistroC178(r);
        WriteRegistroC179(r);
        // C180 and C181 also get the document, because their notice depends on whether the
        // operation is incoming or outgoing, which the item does not tell.
        WriteRegistroC180(pai, r);
        WriteRegistroC181(pai, r);
    }
    // Comes after the last item and its children, not right after the last C170 line.
    EventoLinha(e.OnAfterWriteRegistroC170);
    RegistroC170Count += escritos;
}

void TBloco_C::WriteRegistroC171(const TRegistroC170 &pai) {
    for (const TRegistroC171 &r : pai.RegistroC171)
        if (Escrever(Linha(*this, QStringLiteral("C171")).T(r.NUM_TANQUE, 3).F(r.QTDE, 3))) ++RegistroC171Count;
}

void TBloco_C::WriteRegistroC172(const TRegistroC170 &pai) {
    for (const TRegistroC172 &r : pai.RegistroC172)
        if (Escrever(Linha(*this, QStringLiteral("C172")).D(r.VL_BC_ISSQN).D(r.ALIQ_ISSQN).D(r.VL_ISSQN)))
            ++RegistroC172Count;
}

void TBloco_C::WriteRegistroC173(const TRegistroC170 &pai) {
    for (const TRegistroC173 &r : pai.RegistroC173)
        if (Escrever(Linha(*this, QStringLiteral("C173")).T(r.LOTE_MED).F(r.QTD_ITEM, 3).Dt(r.DT_FAB).Dt(r.DT_VAL)
                         .I(r.IND_MED).I(r.TP_PROD).D(r.VL_TAB_MAX)))
            ++RegistroC173Count;
}

void TBloco_C::WriteRegistroC174(const TRegistroC170 &pai) {
    for (const TRegistroC174 &r : pai.RegistroC174)
        if (Escrever(Linha(*this, QStringLiteral("C174")).I(r.IND_ARM).T(r.NUM_ARM).T(r.DESCR_COMPL)))
            ++RegistroC174Count;
}

void TBloco_C::WriteRegistroC175(const TRegistroC170 &pai) {
    for (const TRegistroC175 &r : pai.RegistroC175)
        if (Escrever(Linha(*this, QStringLiteral("C175")).I(AteOuNove(r.IND_VEIC_OPER, veVendaDaConcessionaria))
                         .T(r.CNPJ).T(r.UF).T(r.CHASSI_VEIC)))
            ++RegistroC175Count;
}

// The line grows with the period and the version. It has 8 fields after the code before 2017, 25
// from a period starting on 1 January 2017, and 26 if the version is also at least vl013. The
// version alone adds nothing to an earlier period.
void TBloco_C::WriteRegistroC176(const TRegistroC170 &pai) {
    const bool desde2017 = DT_INI >= Dias(2017, 1, 1);
    const bool comFCP = Versao() >= vl013;
    for (const TRegistroC176 &r : pai.RegistroC176) {
        // The 256 is the reserve of the constructor that builds text, as there is no event
        // argument in this call. The line can therefore be moved into Escrever below.
        Linha l(*this, QStringLiteral("C176"), 256);
        l.T(r.COD_MOD_ULT_E).T(r.NUM_DOC_ULT_E).T(r.SER_ULT_E).Dt(r.DT_ULT_E).T(r.COD_PART_ULT_E)
            .F(r.QUANT_ULT_E, 3).F(r.VL_UNIT_ULT_E, 3).F(r.VL_UNIT_BC_ST, 3);
        if (desde2017) {
            l.T(r.CHAVE_NFE_ULT_E).T(r.NUM_ITEM_ULT_E).F(r.VL_UNIT_BC_ICMS_ULT_E, 2, true)
                .F(r.ALIQ_ICMS_ULT_E, 2, true).F(r.VL_UNIT_LIMITE_BC_ICMS_ULT_E, 2, true)
                .F(r.VL_UNIT_ICMS_ULT_E, 3, true).F(r.ALIQ_ST_ULT_E, 2, true).F(r.VL_UNIT_RES, 3, true)
                .T(r.COD_RESP_RET).T(TextoMotivoC176(r.COD_MOT_RES)).T(r.CHAVE_NFE_RET).T(r.COD_PART_NFE_RET)
                .T(r.SER_NFE_RET).T(r.NUM_NFE_RET).T(r.ITEM_NFE_RET).T(r.COD_DA).T(r.NUM_DA);
            if (comFCP) l.F(r.VL_UNIT_RES_FCP_ST, 3);
        }
        if (Escrever(std::move(l))) ++RegistroC176Count;
    }
}

void TBloco_C::WriteRegistroC177(const TRegistroC170 &pai) {
    // For another state the records are dropped silently, with no message and no count. The empty
    // test comes first, so items without the register do not look up the header.
    if (pai.RegistroC177.isEmpty() || Registro0000().UF != u"PE") return;  // only Pernambuco asks for it
    // From vl013 a single information code takes the place of the seal code and its quantity, so
    // the line is one field shorter. The quantity is written without decimals.
    const bool informacao = Versao() >= vl013;
    for (const TRegistroC177 &r : pai.RegistroC177) {
        Linha l(*this, QStringLiteral("C177"));
        if (informacao) l.T(r.COD_INF_ITEM);
        else l.T(r.COD_SELO_IPI).D(r.QT_SELO_IPI, 0);
        if (Escrever(std::move(l))) ++RegistroC177Count;
    }
}

void TBloco_C::WriteRegistroC178(const TRegistroC170 &pai) {
    for (const TRegistroC178 &r : pai.RegistroC178)
        if (Escrever(Linha(*this, QStringLiteral("C178")).T(r.CL_ENQ).D(r.VL_UNID).F(r.QUANT_PAD, 3)))
            ++RegistroC178Count;
}

void TBloco_C::WriteRegistroC179(const TRegistroC170 &pai) {
    for (const TRegistroC179 &r : pai.RegistroC179)
        if (Escrever(Linha(*this, QStringLiteral("C179")).D(r.BC_ST_ORIG_DEST).D(r.ICMS_ST_REP).D(r.ICMS_ST_COMPL)
                         .D(r.BC_RET).D(r.ICMS_RET)))
            ++RegistroC179Count;
}

// RegistroNoPeriodo is given true because the list is already known to have records at that point.
// If it says no, nothing is written or counted.
void TBloco_C::WriteRegistroC180(const TRegistroC100 &doc, const TRegistroC170 &pai) {
    // Asked for every item: an empty list, the usual case, has nothing to say.
    if (pai.RegistroC180.isEmpty() || !RegistroNoPeriodo("C180", 2020, true)) return;
    // Either condition leads to the same single notice, and the lines still follow it.
    if (doc.IND_OPER == ioSaida || Perfil(ipPerfilC))
        AvisoPerfil(QStringLiteral("O RegistroC180, não deve ser gerado em movimentações de saída ou %s, conforme "
                                   "ATO COTEPE 09/08"),
                    QStringLiteral("PerfilC"));
    for (const TRegistroC180 &r : pai.RegistroC180)
        if (Escrever(Linha(*this, QStringLiteral("C180")).T(r.COD_RESP_RET).F(r.QUANT_CONV, 6).T(r.UNID)
                         .F(r.VL_UNIT_CONV, 6).F(r.VL_UNIT_ICMS_OP_CONV, 6).F(r.VL_UNIT_BC_ICMS_ST_CONV, 6)
                         .F(r.VL_UNIT_ICMS_ST_CONV, 6).F(r.VL_UNIT_FCP_ST_CONV, 6).T(r.COD_DA).T(r.NUM_DA)))
            ++RegistroC180Count;
}

void TBloco_C::WriteRegistroC181(const TRegistroC100 &doc, const TRegistroC170 &pai) {
    // Asked for every item: an empty list, the usual case, has nothing to say.
    if (pai.RegistroC181.isEmpty() || !RegistroNoPeriodo("C181", 2021, true)) return;
    // Same rule as in C180: an outgoing operation or profile C is reported once per item, and the
    // lines are still written.
    if (doc.IND_OPER == ioSaida || Perfil(ipPerfilC))
        AvisoPerfil(QStringLiteral("O RegistroC181, não deve ser gerado em movimentações de saída ou %s, conforme "
                                   "ATO COTEPE 09/08"),
                    QStringLiteral("PerfilC"));
    for (const TRegistroC181 &r : pai.RegistroC181) {
        Linha l(*this, QStringLiteral("C181"), 256);
        // The exit document's data come first, then the unit values. Those passed through V are
        // variants and use its default of six decimals.
        l.T(r.COD_MOT_REST_COMPL).F(r.QUANT_CONV, 6).T(r.UNID).T(r.COD_MOD_SAIDA).T(r.SERIE_SAIDA)
            .T(r.ECF_FAB_SAIDA).T(r.NUM_DOC_SAIDA).T(r.CHV_DFE_SAIDA).Dt(r.DT_DOC_SAIDA).T(r.NUM_ITEM_SAIDA)
            .F(r.VL_UNIT_CONV_SAIDA.toDouble(), 6, true).V(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA)
            .V(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA).V(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA)
            .V(r.VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA).V(r.VL_UNIT_ICMS_OP_CONV_SAIDA).V(r.VL_UNIT_ICMS_ST_CONV_REST)
            .V(r.VL_UNIT_FCP_ST_CONV_REST).V(r.VL_UNIT_ICMS_ST_CONV_COMPL).V(r.VL_UNIT_FCP_ST_CONV_COMPL);
        if (Escrever(std::move(l))) ++RegistroC181Count;
    }
}

// Hangs on the document, not on the item, so it is written after all the C170 lines. NUM_ITEM is
// what points back to the item concerned.
void TBloco_C::WriteRegistroC185(const TRegistroC100 &pai) {
    // Asked for every item: an empty list, the usual case, has nothing to say.
    if (pai.RegistroC185.isEmpty() || !RegistroNoPeriodo("C185", 2020, true)) return;
    for (const TRegistroC185 &r : pai.RegistroC185)
        if (Escrever(Linha(*this, QStringLiteral("C185"), 256).T(r.NUM_ITEM).T(r.COD_ITEM).T(r.CST_ICMS).T(r.CFOP)
                         .T(r.COD_MOT_REST_COMPL).F(r.QUANT_CONV, 6).T(r.UNID).F(r.VL_UNIT_CONV, 6)
                         .V(r.VL_UNIT_ICMS_NA_OPERACAO_CONV).V(r.VL_UNIT_ICMS_OP_CONV).V(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV)
                         .V(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV).V(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV)
                         .V(r.VL_UNIT_ICMS_ST_CONV_REST).V(r.VL_UNIT_FCP_ST_CONV_REST).V(r.VL_UNIT_ICMS_ST_CONV_COMPL)
                         .V(r.VL_UNIT_FCP_ST_CONV_COMPL)))
            ++RegistroC185Count;
}

// The counterpart of C185 with the data of an entry document. It too belongs to the document and
// finds its item by NUM_ITEM.
void TBloco_C::WriteRegistroC186(const TRegistroC100 &pai) {
    // Asked for every item: an empty list, the usual case, has nothing to say.
    if (pai.RegistroC186.isEmpty() || !RegistroNoPeriodo("C186", 2021, true)) return;
    for (const TRegistroC186 &r : pai.RegistroC186)
        if (Escrever(Linha(*this, QStringLiteral("C186"), 256).T(r.NUM_ITEM).T(r.COD_ITEM).T(r.CST_ICMS).T(r.CFOP)
                         .T(r.COD_MOT_REST_COMPL).F(r.QUANT_CONV, 6).T(r.UNID).T(r.COD_MOD_ENTRADA)
                         .T(r.SERIE_ENTRADA).T(r.NUM_DOC_ENTRADA).T(r.CHV_DFE_ENTRADA).Dt(r.DT_DOC_ENTRADA)
                         .T(r.NUM_ITEM_ENTRADA).F(r.VL_UNIT_CONV_ENTRADA, 6).F(r.VL_UNIT_ICMS_OP_CONV_ENTRADA, 6)
                         .F(r.VL_UNIT_BC_ICMS_ST_CONV_ENTRADA, 6).F(r.VL_UNIT_ICMS_ST_CONV_ENTRADA, 6)
                         .F(r.VL_UNIT_FCP_ST_CONV_ENTRADA, 6)))
            ++RegistroC186Count;
}

void TBloco_C::WriteRegistroC190(const TRegistroC100 &pai) {
    const bool comFCP = Versao() >= vl013;
    const QString codigo = QStringLiteral("C190");
    for (const TRegistroC190 &r : pai.RegistroC190) {
        // The null event opens the way to the byte form, as in C100. This constructor has no
        // default reserve, hence the explicit 160. The rate has two decimals in a width of 6.
        if (Escrever(Linha(*this, codigo, nullptr, 160).T(r.CST_ICMS, 3).T(r.CFOP, 4).D(r.ALIQ_ICMS, 2, false, 6).D(r.VL_OPR)
                         .D(r.VL_BC_ICMS).D(r.VL_ICMS).D(r.VL_BC_ICMS_ST).D(r.VL_ICMS_ST).D(r.VL_RED_BC).D(r.VL_IPI)
                         .T(r.COD_OBS)))
            ++RegistroC190Count;
        // Before vl013 the C191 records are passed over silently, while the C190 that holds them
        // is written as usual.
        if (!comFCP) continue;
        for (const TRegistroC191 &f : r.RegistroC191)
            if (Escrever(Linha(*this, QStringLiteral("C191")).D(f.VL_FCP_OP).D(f.VL_FCP_ST).D(f.VL_FCP_RET)))
                ++RegistroC191Count;
    }
}

void TBloco_C::WriteRegistroC195(const TRegistroC100 &pai) {
    for (const TRegistroC195 &r : pai.RegistroC195) {
        if (Escrever(Linha(*this, QStringLiteral("C195")).T(r.COD_OBS).T(r.TXT_COMPL))) ++RegistroC195Count;
        // The adjustments come right after the observation they depend on; their own fields do not
        // repeat its code.
        for (const TRegistroC197 &a : r.RegistroC197)
            if (Escrever(Linha(*this, QStringLiteral("C197")).T(a.COD_AJ).T(a.DESCR_COMPL_AJ).T(a.COD_ITEM)
                             .D(a.VL_BC_ICMS).D(a.ALIQ_ICMS, 2, false, 6).D(a.VL_ICMS).D(a.VL_OUTROS)))
                ++RegistroC197Count;
    }
}

// --- profile checks of the other families ---------------------------------------------------------

namespace {

QString NomePerfil(int perfil) { return QStringLiteral("Perfil") + TextoIND_PERFIL(perfil); }

}  // namespace

// Reports a register that has records although the file's profile is the given one. It returns
// nothing, so the caller goes on writing in either case. An empty list, another profile or checks
// turned off all make it a no-op.
void TBloco_C::AvisoSaida(bool listaVazia, int perfil, const char *registro) {
    if (listaVazia || !Perfil(perfil) || !VerificacoesAtivas()) return;
    // As in AvisoEntrada, arg() fills %1 with the register and the remaining %s is left for the
    // profile name.
    VerificarFmt(false,
                 QStringLiteral("O Registro%1, não deve ser gerado em movimentações de saída, no %s, conforme ATO "
                                "COTEPE 09/08")
                     .arg(QLatin1String(registro)),
                 NomePerfil(perfil));
}

// Same conditions as AvisoSaida, but the text covers incoming and outgoing operations. The C600
// family uses it.
void TBloco_C::AvisoEntradaSaida(bool listaVazia, int perfil, const char *registro) {
    if (listaVazia || !Perfil(perfil) || !VerificacoesAtivas()) return;
    VerificarFmt(false,
                 QStringLiteral("O Registro%1, não deve ser gerado em movimentações de entrada nem saída, no %s , "
                                "conforme ATO COTEPE 09/08")
                     .arg(QLatin1String(registro)),
                 NomePerfil(perfil));
}

// --- C300: consumer sales notes, summary -----------------------------------------------------------

void TBloco_C::WriteRegistroC300() {
    TRegistroC300List &lista = m_registroC001->RegistroC300;
    // Reported once for the whole list, while C310, C320 and C321 are checked again under each
    // parent.
    AvisoSaida(lista.isEmpty(), ipPerfilA, "C300");
    for (const TRegistroC300 &r : lista) {
        if (Escrever(Linha(*this, QStringLiteral("C300")).T(r.COD_MOD, 2).T(r.SER).T(r.SUB).T(r.NUM_DOC_INI)
                         .T(r.NUM_DOC_FIN).Dt(r.DT_DOC).D(r.VL_DOC).D(r.VL_PIS).D(r.VL_COFINS).T(r.COD_CTA)))
            ++RegistroC300Count;
        // All the cancelled numbers of a summary come before its totals, since C310 and C320 are
        // separate lists under the same C300.
        WriteRegistroC310(r);
        WriteRegistroC320(r);
    }
    // The records are freed here together, not one by one as in C100. The counters keep their
    // values, so a later portion adds to them.
    lista.Clear();
}

void TBloco_C::WriteRegistroC310(const TRegistroC300 &pai) {
    AvisoSaida(pai.RegistroC310.isEmpty(), ipPerfilA, "C310");
    for (const TRegistroC310 &r : pai.RegistroC310)
        if (Escrever(Linha(*this, QStringLiteral("C310")).T(r.NUM_DOC_CANC))) ++RegistroC310Count;
}

void TBloco_C::WriteRegistroC320(const TRegistroC300 &pai) {
    AvisoSaida(pai.RegistroC320.isEmpty(), ipPerfilA, "C320");
    for (const TRegistroC320 &r : pai.RegistroC320) {
        if (Escrever(Linha(*this, QStringLiteral("C320")).T(r.CST_ICMS, 3).T(r.CFOP, 4).D(r.ALIQ_ICMS, 2, false, 6)
                         .D(r.VL_OPR).D(r.VL_BC_ICMS).D(r.VL_ICMS).D(r.VL_RED_BC).T(r.COD_OBS)))
            ++RegistroC320Count;
        // Nesting goes on from here: each C321 is followed by its C330 before the next C321. The
        // totals of one C320 are thus complete before another begins.
        WriteRegistroC321(r);
    }
}

void TBloco_C::WriteRegistroC321(const TRegistroC320 &pai) {
    AvisoSaida(pai.RegistroC321.isEmpty(), ipPerfilA, "C321");
    for (const TRegistroC321 &r : pai.RegistroC321) {
        if (Escrever(Linha(*this, QStringLiteral("C321")).T(r.COD_ITEM).F(r.QTD, 3).T(r.UNID).D(r.VL_ITEM)
                         .D(r.VL_DESC).D(r.VL_BC_ICMS).D(r.VL_ICMS).D(r.VL_PIS).D(r.VL_COFINS)))
            ++RegistroC321Count;
        WriteRegistroC330(r);
    }
}

// The code is a parameter because C330, C380, C430 and C480 share these fields. It returns text,
// not an open line, so that the callers can still append fields at the end.
QString TBloco_C::LinhaC330(const QString &registro, const TRegistroC330 &r) const {
    // Quantities and unit values keep the layout's decimals (six) whatever the money mask.
    return Linha(*this, registro, 192).T(r.COD_MOT_REST_COMPL).F(r.QUANT_CONV, 6).T(r.UNID).F(r.VL_UNIT_CONV, 6)
        .F(r.VL_UNIT_ICMS_NA_OPERACAO_CONV, 6).F(r.VL_UNIT_ICMS_OP_CONV, 6).F(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV, 6)
        .F(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV, 6).F(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 6).V(r.VL_UNIT_ICMS_ST_CONV_REST)
        .V(r.VL_UNIT_FCP_ST_CONV_REST).V(r.VL_UNIT_ICMS_ST_CONV_COMPL).V(r.VL_UNIT_FCP_ST_CONV_COMPL);
}

void TBloco_C::WriteRegistroC330(const TRegistroC321 &pai) {
    // Here the question is also asked for an empty list, and the last argument says whether there
    // is anything to write.
    if (!RegistroNoPeriodo("C330", 2020, !pai.RegistroC330.isEmpty())) return;
    for (const TRegistroC330 &r : pai.RegistroC330)
        if (Escrever(LinhaC330(QStringLiteral("C330"), r))) ++RegistroC330Count;
}

// C380, C430 and C480: the C330 line followed by CST_ICMS and CFOP.
template <class T>
int TBloco_C::WriteRegistrosC380(const QString &registro, const TZvRegistroList<T> &lista) {
    // The bytes made by toLatin1 live until the end of this statement, which covers the call. The
    // pointer must not be kept beyond it.
    if (!RegistroNoPeriodo(registro.toLatin1().constData(), 2020, !lista.isEmpty())) return 0;
    int escritos = 0;
    for (const T &r : lista) {
        // T has to be usable as a TRegistroC330 and also have CST_ICMS and CFOP. These two are
        // appended to the finished text, so they end up as the last fields of the line.
        QString l = LinhaC330(registro, r);
        AnexarTexto(l, r.CST_ICMS);
        AnexarTexto(l, r.CFOP);
        if (Escrever(std::move(l))) ++escritos;
    }
    // The count is returned because one template serves three registers, and only the caller knows
    // which counter it belongs to.
    return escritos;
}

// --- C350: consumer sales notes, one by one ----------------------------------------------------------

void TBloco_C::WriteRegistroC350() {
    TRegistroC350List &lista = m_registroC001->RegistroC350;
    // The single notes are reported under profile B, whereas the C300 summary is reported under
    // profile A.
    AvisoSaida(lista.isEmpty(), ipPerfilB, "C350");
    for (const TRegistroC350 &r : lista) {
        if (Escrever(Linha(*this, QStringLiteral("C350")).T(r.SER).T(r.SUB_SER).T(r.NUM_DOC).Dt(r.DT_DOC)
                         .T(r.CNPJ_CPF).D(r.VL_MERC).D(r.VL_DOC).D(r.VL_DESC).D(r.VL_PIS).D(r.VL_COFINS).T(r.COD_CTA)))
            ++RegistroC350Count;
        WriteRegistroC370(r);
        WriteRegistroC390(r);
    }
    lista.Clear();
}

void TBloco_C::WriteRegistroC370(const TRegistroC350 &pai) {
    AvisoSaida(pai.RegistroC370.isEmpty(), ipPerfilB, "C370");
    const QString c380 = QStringLiteral("C380");
    for (const TRegistroC370 &r : pai.RegistroC370) {
        // The amounts of this register are written with three decimals, so D gets the 3 explicitly
        // instead of its default of two.
        if (Escrever(Linha(*this, QStringLiteral("C370")).T(r.NUM_ITEM, 3).T(r.COD_ITEM).F(r.QTD, 3).T(r.UNID)
                         .D(r.VL_ITEM, 3).D(r.VL_DESC, 3)))
            ++RegistroC370Count;
        // Written inside the loop, so that the C380 lines stand below their own item.
        RegistroC380Count += WriteRegistrosC380(c380, r.RegistroC380);
    }
}

void TBloco_C::WriteRegistroC390(const TRegistroC350 &pai) {
    AvisoSaida(pai.RegistroC390.isEmpty(), ipPerfilB, "C390");
    for (const TRegistroC390 &r : pai.RegistroC390)
        if (Escrever(Linha(*this, QStringLiteral("C390")).T(r.CST_ICMS, 3).T(r.CFOP, 4).D(r.ALIQ_ICMS).D(r.VL_OPR)
                         .D(r.VL_BC_ICMS).D(r.VL_ICMS).D(r.VL_RED_BC).T(r.COD_OBS)))
            ++RegistroC390Count;
}

// --- C400: fiscal printers -----------------------------------------------------------------------

void TBloco_C::WriteRegistroC400() {
    TRegistroC400List &lista = m_registroC001->RegistroC400;
    for (const TRegistroC400 &r : lista) {
        if (Escrever(Linha(*this, QStringLiteral("C400")).T(r.COD_MOD).T(r.ECF_MOD).T(r.ECF_FAB).T(r.ECF_CX)))
            ++RegistroC400Count;
        // Each printer is followed by all its daily totals before the next printer begins.
        WriteRegistroC405(r);
    }
    lista.Clear();
}

// The start of the period decides the width, not the date of each record. A period starting on 1
// September 2013 uses six digits, and one starting on 1 October 2013 uses nine.
void TBloco_C::WriteRegistroC405(const TRegistroC400 &pai) {
    // The final coupon number grew to nine digits in October 2013.
    const int digitosCOO = DT_INI < Dias(2013, 10, 1) ? 6 : 9;
    for (const TRegistroC405 &r : pai.RegistroC405) {
        if (Escrever(Linha(*this, QStringLiteral("C405")).Dt(r.DT_DOC).I(r.CRO, 3).I(r.CRZ, 6)
                         .I(r.NUM_COO_FIN, digitosCOO).D(r.GT_FIN).D(r.VL_BRT)))
            ++RegistroC405Count;
        for (const TRegistroC410 &t : r.RegistroC410)
            if (Escrever(Linha(*this, QStringLiteral("C410")).D(t.VL_PIS).D(t.VL_COFINS))) ++RegistroC410Count;
        // Order under each daily total: C410, then the partial totals, the coupons and last the
        // C490 summary.
        WriteRegistroC420(r);
        WriteRegistroC460(r);
        WriteRegistroC490(r);
    }
}

void TBloco_C::WriteRegistroC420(const TRegistroC405 &pai) {
    for (const TRegistroC420 &r : pai.RegistroC420) {
        // NR_TOT is the only field here that may be left empty: it is passed with nulo set and a
        // width of 2.
        if (Escrever(Linha(*this, QStringLiteral("C420")).T(r.COD_TOT_PAR).D(r.VLR_ACUM_TOT).I(r.NR_TOT, 2, true)
                         .T(r.DESCR_NR_TOT)))
            ++RegistroC420Count;
        WriteRegistroC425(r);
    }
}

void TBloco_C::WriteRegistroC425(const TRegistroC420 &pai) {
    if (!pai.RegistroC425.isEmpty() && Perfil(ipPerfilA))
        AvisoPerfil(QStringLiteral("O RegistroC425, não é obrigatório no %s."), QStringLiteral("PerfilA"));
    // Null when no block 0 is attached. The check in the loop then fails for each item, since no
    // code can be found in a list that is not there.
    const TRegistro0200List *itens = Bloco_0 ? &Bloco_0->ObterRegistro0001()->Registro0200 : nullptr;
    const QString c430 = QStringLiteral("C430");
    for (const TRegistroC425 &r : pai.RegistroC425) {
        // The lookup in the 0200 list is made for each record, so it is skipped altogether when
        // checks are off.
        if (VerificacoesAtivas())
            VerificarFmt(itens && itens->ContemCodItem(r.COD_ITEM),
                         QStringLiteral("(C-C425) ITENS: O código do item \"%s\" não existe no registro 0200!"),
                         r.COD_ITEM);
        if (Escrever(Linha(*this, QStringLiteral("C425")).T(r.COD_ITEM).F(r.QTD, 3).T(r.UNID).D(r.VL_ITEM)
                         .D(r.VL_PIS).D(r.VL_COFINS)))
            ++RegistroC425Count;
        RegistroC430Count += WriteRegistrosC380(c430, r.RegistroC430);
    }
}

void TBloco_C::WriteRegistroC460(const TRegistroC405 &pai) {
    AvisoSaida(pai.RegistroC460.isEmpty(), ipPerfilB, "C460");
    // The coupon number changes width at the same date as the final number in C405, so both have
    // to be kept in step.
    const int digitosDoc = DT_INI < Dias(2013, 10, 1) ? 6 : 9;
    for (const TRegistroC460 &r : pai.RegistroC460) {
        if (Escrever(Linha(*this, QStringLiteral("C460")).T(r.COD_MOD).T(CodigoSituacao(r.COD_SIT))
                         .T(r.NUM_DOC, digitosDoc).Dt(r.DT_DOC).D(r.VL_DOC, 2, true).D(r.VL_PIS, 2, true)
                         .D(r.VL_COFINS, 2, true).T(r.CPF_CNPJ).T(r.NOM_ADQ),
                     &EventsBloco_C.OnWriteRegistroC460))
            ++RegistroC460Count;
        // The key line and the items follow their coupon. A C460 line is text because
        // OnWriteRegistroC460 may edit it.
        WriteRegistroC465(r);
        WriteRegistroC470(r);
    }
}

void TBloco_C::WriteRegistroC465(const TRegistroC460 &pai) {
    const TEventsBloco_C &e = EventsBloco_C;
    AvisoSaida(pai.RegistroC465.isEmpty(), ipPerfilB, "C465");
    // Runs for each coupon, also for one without C465, so a handler cannot take it as a sign that
    // a line follows.
    EventoLinha(e.OnBeforeWriteRegistroC465);
    for (const TRegistroC465 &r : pai.RegistroC465)
        if (Escrever(Linha(*this, QStringLiteral("C465")).T(r.CHV_CFE).T(r.NUM_CCF), &e.OnWriteRegistroC465))
            ++RegistroC465Count;
    EventoLinha(e.OnAfterWriteRegistroC465);
}

void TBloco_C::WriteRegistroC470(const TRegistroC460 &pai) {
    const TEventsBloco_C &e = EventsBloco_C;
    AvisoSaida(pai.RegistroC470.isEmpty(), ipPerfilB, "C470");
    const QString c480 = QStringLiteral("C480");
    EventoLinha(e.OnBeforeWriteRegistroC470);
    for (const TRegistroC470 &r : pai.RegistroC470) {
        if (Escrever(Linha(*this, QStringLiteral("C470")).T(r.COD_ITEM).F(r.QTD, 3).F(r.QTD_CANC, 3).T(r.UNID)
                         .D(r.VL_ITEM).T(r.CST_ICMS, 3).T(r.CFOP, 4).D(r.ALIQ_ICMS, 2, false, 6).D(r.VL_PIS)
                         .D(r.VL_COFINS),
                     &e.OnWriteRegistroC470))
            ++RegistroC470Count;
        RegistroC480Count += WriteRegistrosC380(c480, r.RegistroC480);
    }
    // Runs after the last item's C480 lines, so a line added here stands behind the whole group
    // and not between an item and its children.
    EventoLinha(e.OnAfterWriteRegistroC470);
}

void TBloco_C::WriteRegistroC490(const TRegistroC405 &pai) {
    for (const TRegistroC490 &r : pai.RegistroC490)
        if (Escrever(Linha(*this, QStringLiteral("C490")).T(r.CST_ICMS, 3).T(r.CFOP, 4).D(r.ALIQ_ICMS, 2, false, 6)
                         .D(r.VL_OPR).D(r.VL_BC_ICMS).D(r.VL_ICMS).T(r.COD_OBS)))
            ++RegistroC490Count;
}

void TBloco_C::WriteRegistroC495() {
    TRegistroC495List &lista = m_registroC001->RegistroC495;
    // Three things must hold: there are records, the period starts on or after 1 January 2014, and
    // the header's state is BA. If Verificar returns, the records are still written.
    if (!lista.isEmpty() && DT_INI >= Dias(2014, 1, 1) && Registro0000().UF == u"BA")
        Verificar(false, QStringLiteral("A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este "
                                        "registro devem apresentar o registro C425."));
    for (const TRegistroC495 &r : lista)
        if (Escrever(Linha(*this, QStringLiteral("C495")).D(r.ALIQ_ICMS, 2, false, 6).T(r.COD_ITEM).F(r.QTD, 3)
                         .F(r.QTD_CANC, 3).T(r.UNID).D(r.VL_ITEM).D(r.VL_DESC).D(r.VL_CANC).D(r.VL_ACMO)
                         .D(r.VL_BC_ICMS).D(r.VL_ICMS).D(r.VL_ISEN).D(r.VL_NT).D(r.VL_ICMS_ST)))
            ++RegistroC495Count;
    lista.Clear();
}

// --- C500: supply bills ----------------------------------------------------------------------------

void TBloco_C::WriteRegistroC500() {
    TRegistroC500List &lista = m_registroC001->RegistroC500;
    // The version is the same for the whole file, so it is read once and not for each bill.
    const int versao = Versao();
    for (const TRegistroC500 &r : lista) {
        // Both checks look at the values but change nothing, and the bill is written with what it
        // holds if they return. With checks off, neither value is looked at.
        if (VerificacoesAtivas()) {
            VerificarFmt(r.COD_MOD == u"06" || r.COD_MOD == u"28" || r.COD_MOD == u"29" || r.COD_MOD == u"66",
                         QStringLiteral("Registro C500 : O código do modelo \"%s\" não está na lista de valores "
                                        "válidos \"%s\" !"),
                         r.COD_MOD, QStringLiteral("[06, 28, 29, 66]"));
            VerificarFmt(ValidarCodConsumo(r.COD_MOD, r.COD_CONS),
                         QStringLiteral("Registro C500 : Se o modelo for 06 (energia elétrica) ou 28 (gás "
                                        "canalizado), os valores válidos são \"%s\". Se o modelo for 29 (água "
                                        "canalizada), o valor deve constar da Tabela 4.4.2 do Ato COTEPE/ICMS nº 09, "
                                        "de 18 de abril de 2008. !"),
                         QStringLiteral("[01, 02, 03, 04, 05, 06, 07, 08]"));
        }
        // The codes go through their converters whatever the version writes.
        const QString grupoTensao = TextoDoisDigitosOuVazio(r.COD_GRUPO_TENSAO);
        // The connection type is later written with nulo set, so a converted value of 0 leaves the
        // field empty.
        const int ligacao = ValorTipoLigacao(r.TP_LIGACAO);
        // Only model 66 has an issue purpose. Any other model gets an empty text, which keeps the
        // field in its place from vl014 on.
        const QString finalidade = r.COD_MOD == u"66" ? TextoFinalidadeEmissao(r.FIN_DOCe) : QString();
        // An incoming operation has no recipient indicator: it becomes 0, which is written with
        // nulo set and so appears as an empty field.
        const int destinatario = r.IND_OPER != ioEntrada ? ValorIndicadorDestinatario(r.IND_DEST) : 0;

        Linha l(*this, QStringLiteral("C500"), 256);
        l.I(r.IND_OPER).I(r.IND_EMIT).T(r.COD_PART).T(r.COD_MOD, 2).T(CodigoSituacao(r.COD_SIT)).T(r.SER).T(r.SUB)
            .T(r.COD_CONS).T(r.NUM_DOC, 9).Dt(r.DT_DOC).Dt(r.DT_E_S).D(r.VL_DOC).D(r.VL_DESC).D(r.VL_FORN)
            .D(r.VL_SERV_NT).D(r.VL_TERC).D(r.VL_DA).D(r.VL_BC_ICMS).D(r.VL_ICMS).D(r.VL_BC_ICMS_ST).D(r.VL_ICMS_ST)
            .T(r.COD_INF).D(r.VL_PIS, 2, true).D(r.VL_COFINS, 2, true).I(ligacao, 0, true).T(grupoTensao);
        // Fields are only ever added at the end. There are 26 after the code before vl014, 32 from
        // vl014 and 39 from vl016, which takes both additions. Swapping the two steps would move
        // the older fields.
        if (versao >= vl014)
            l.T(r.CHV_DOCe).T(finalidade).T(r.CHV_DOCe_REF).I(destinatario, 0, true).T(r.COD_MUN_DEST).T(r.COD_CTA);
        if (versao >= vl016)
            l.T(r.COD_MOD_DOC_REF).T(r.HASH_DOC_REF).T(r.SER_DOC_REF).T(r.NUM_DOC_REF).T(r.MES_DOC_REF)
                .VD(r.ENER_INJET).VD(r.OUTRAS_DED);
        // The line was built as text, so it may be moved into the QString overload, as in C113.
        if (Escrever(std::move(l))) ++RegistroC500Count;

        // Items, totals and observations follow their own bill, in this order.
        WriteRegistroC510(r);
        WriteRegistroC590(r);
        WriteRegistroC595(r);
    }
    lista.Clear();
}

void TBloco_C::WriteRegistroC510(const TRegistroC500 &pai) {
    const TEventsBloco_C &e = EventsBloco_C;
    // Reported under profile B, once for each bill that has items; the lines are still written.
    if (!pai.RegistroC510.isEmpty() && Perfil(ipPerfilB))
        AvisoPerfil(QStringLiteral("O RegistroC510, não deve ser gerado em movimentações de entrada nem saída, no %s "
                                   ", conforme ATO COTEPE 09/08"),
                    QStringLiteral("PerfilB"));
    EventoLinha(e.OnBeforeWriteRegistroC510);
    for (const TRegistroC510 &r : pai.RegistroC510)
        if (Escrever(Linha(*this, QStringLiteral("C510"), 256).T(r.NUM_ITEM, 3).T(r.COD_ITEM).T(r.COD_CLASS, 4)
                         .F(r.QTD, 3).T(r.UNID).D(r.VL_ITEM).D(r.VL_DESC).T(r.CST_ICMS, 3).T(r.CFOP, 4)
                         .D(r.VL_BC_ICMS).D(r.ALIQ_ICMS).D(r.VL_ICMS).D(r.VL_BC_ICMS_ST).D(r.ALIQ_ST).D(r.VL_ICMS_ST)
                         .I(r.IND_REC).T(r.COD_PART).D(r.VL_PIS).D(r.VL_COFINS).T(r.COD_CTA),
                     &e.OnWriteRegistroC510))
            ++RegistroC510Count;
    EventoLinha(e.OnAfterWriteRegistroC510);
}

void TBloco_C::WriteRegistroC590(const TRegistroC500 &pai) {
    for (const TRegistroC590 &r : pai.RegistroC590) {
        if (Escrever(Linha(*this, QStringLiteral("C590")).T(r.CST_ICMS, 3).T(r.CFOP, 4).D(r.ALIQ_ICMS, 2, false, 6)
                         .D(r.VL_OPR).D(r.VL_BC_ICMS).D(r.VL_ICMS).D(r.VL_BC_ICMS_ST).D(r.VL_ICMS_ST).D(r.VL_RED_BC)
                         .T(r.COD_OBS)))
            ++RegistroC590Count;
        // Only the C591 of this total are left out when the answer is no. The loop goes on, so the
        // remaining C590 are still written.
        if (!RegistroNoPeriodo("C591", 2020, !r.RegistroC591.isEmpty())) continue;
        for (const TRegistroC591 &f : r.RegistroC591)
            if (Escrever(Linha(*this, QStringLiteral("C591")).D(f.VL_FCP_OP).D(f.VL_FCP_ST))) ++RegistroC591Count;
    }
}

void TBloco_C::WriteRegistroC595(const TRegistroC500 &pai) {
    if (!RegistroNoPeriodo("C595", 2020, !pai.RegistroC595.isEmpty())) {
        // Nothing of C595 is written here, but the question is still put for the C597 of each
        // record. Its answer is not needed, as a C597 cannot stand without its C595.
        for (const TRegistroC595 &r : pai.RegistroC595) RegistroNoPeriodo("C597", 2020, !r.RegistroC597.isEmpty());
        return;
    }
    for (const TRegistroC595 &r : pai.RegistroC595) {
        if (Escrever(Linha(*this, QStringLiteral("C595")).T(r.COD_OBS).T(r.TXT_COMPL))) ++RegistroC595Count;
        // Not checked against the period again: it was already settled for the C595 above, from
        // the same year.
        for (const TRegistroC597 &a : r.RegistroC597)
            if (Escrever(Linha(*this, QStringLiteral("C597")).T(a.COD_AJ).T(a.DESCR_COMPL_AJ).T(a.COD_ITEM)
                             .D(a.VL_BC_ICMS).D(a.ALIQ_ICMS, 2, false, 6).D(a.VL_ICMS).D(a.VL_OUTROS)))
                ++RegistroC597Count;
    }
}

// --- C600 and C700: consolidated bills ---------------------------------------------------------------

void TBloco_C::WriteRegistroC600() {
    TRegistroC600List &lista = m_registroC001->RegistroC600;
    AvisoEntradaSaida(lista.isEmpty(), ipPerfilA, "C600");
    for (const TRegistroC600 &r : lista) {
        // Counts and consumption go through F with 0 decimals, so they are written as whole
        // numbers without any mask.
        if (Escrever(Linha(*this, QStringLiteral("C600"), 256).T(r.COD_MOD, 2).T(r.COD_MUN, 7).T(r.SER, 4)
                         .T(r.SUB, 3).T(r.COD_CONS, 2).F(r.QTD_CONS, 0).F(r.QTD_CANC, 0).Dt(r.DT_DOC).D(r.VL_DOC)
                         .D(r.VL_DESC).F(r.CONS, 0).D(r.VL_FORN).D(r.VL_SERV_NT).D(r.VL_TERC).D(r.VL_DA).D(r.VL_BC_ICMS)
                         .D(r.VL_ICMS).D(r.VL_BC_ICMS_ST).D(r.VL_ICMS_ST).D(r.VL_PIS).D(r.VL_COFINS)))
            ++RegistroC600Count;
        // The cancelled numbers come first, then the items, then the totals by tax situation, all
        // below their own C600.
        WriteRegistroC601(r);
        WriteRegistroC610(r);
        WriteRegistroC690(r);
    }
    lista.Clear();
}

void TBloco_C::WriteRegistroC601(const TRegistroC600 &pai) {
    AvisoEntradaSaida(pai.RegistroC601.isEmpty(), ipPerfilA, "C601");
    for (const TRegistroC601 &r : pai.RegistroC601)
        if (Escrever(Linha(*this, QStringLiteral("C601")).T(r.NUM_DOC_CANC))) ++RegistroC601Count;
}

void TBloco_C::WriteRegistroC610(const TRegistroC600 &pai) {
    AvisoEntradaSaida(pai.RegistroC610.isEmpty(), ipPerfilA, "C610");
    for (const TRegistroC610 &r : pai.RegistroC610)
        if (Escrever(Linha(*this, QStringLiteral("C610"), 256).T(r.COD_CLASS, 4).T(r.COD_ITEM).F(r.QTD, 3).T(r.UNID)
                         .D(r.VL_ITEM).D(r.VL_DESC).T(r.CST_ICMS, 3).T(r.CFOP, 4).D(r.ALIQ_ICMS, 3).D(r.VL_BC_ICMS)
                         .D(r.VL_ICMS).D(r.VL_BC_ICMS_ST).D(r.VL_ICMS_ST).D(r.VL_PIS).D(r.VL_COFINS).T(r.COD_CTA)))
            ++RegistroC610Count;
}

void TBloco_C::WriteRegistroC690(const TRegistroC600 &pai) {
    AvisoEntradaSaida(pai.RegistroC690.isEmpty(), ipPerfilA, "C690");
    for (const TRegistroC690 &r : pai.RegistroC690)
        if (Escrever(Linha(*this, QStringLiteral("C690")).T(r.CST_ICMS, 3).T(r.CFOP, 4).D(r.ALIQ_ICMS, 2, false, 6)
                         .D(r.VL_OPR).D(r.VL_BC_ICMS).D(r.VL_ICMS).D(r.VL_RED_BC).D(r.VL_BC_ICMS_ST).D(r.VL_ICMS_ST)
                         .T(r.COD_OBS)))
            ++RegistroC690Count;
}

void TBloco_C::WriteRegistroC700() {
    TRegistroC700List &lista = m_registroC001->RegistroC700;
    for (const TRegistroC700 &r : lista) {
        if (Escrever(Linha(*this, QStringLiteral("C700")).T(r.COD_MOD, 2).T(r.SER, 4).I(r.NRO_ORD_INI, 9)
                         .I(r.NRO_ORD_FIN, 9).Dt(r.DT_DOC_INI).Dt(r.DT_DOC_FIN).T(r.NOM_MEST).T(r.CHV_COD_DIG)))
            ++RegistroC700Count;
        // The totals of a range of bills follow the line that gives the range.
        WriteRegistroC790(r);
    }
    lista.Clear();
}

void TBloco_C::WriteRegistroC790(const TRegistroC700 &pai) {
    for (const TRegistroC790 &r : pai.RegistroC790) {
        if (Escrever(Linha(*this, QStringLiteral("C790")).T(r.CST_ICMS, 3).T(r.CFOP, 4).D(r.ALIQ_ICMS, 2, false, 6)
                         .D(r.VL_OPR).D(r.VL_BC_ICMS).D(r.VL_ICMS).D(r.VL_BC_ICMS_ST).D(r.VL_ICMS_ST).D(r.VL_RED_BC)
                         .T(r.COD_OBS)))
            ++RegistroC790Count;
        // A further split of one C790 by state, written directly below it.
        for (const TRegistroC791 &u : r.RegistroC791)
            if (Escrever(Linha(*this, QStringLiteral("C791")).T(u.UF).D(u.VL_BC_ICMS_ST).D(u.VL_ICMS_ST)))
                ++RegistroC791Count;
    }
}

// --- C800 and C860: electronic coupons -------------------------------------------------------------

// C815 and C880; the unit values have 6 decimals in C815 and 3 in C880.
QString TBloco_C::LinhaC815(const QString &registro, const TRegistroC815 &r, int casas) const {
    // casas applies to the unit values only; the converted quantity has six decimals in both
    // registers. With casas at 3, QUANT_CONV is still written with 6.
    return Linha(*this, registro, 192).T(r.COD_MOT_REST_COMPL).F(r.QUANT_CONV, 6).T(r.UNID).F(r.VL_UNIT_CONV, casas)
        .V(r.VL_UNIT_ICMS_NA_OPERACAO_CONV, casas).V(r.VL_UNIT_ICMS_OP_CONV, casas)
        .V(r.VL_UNIT_ICMS_OP_ESTOQUE_CONV, casas).V(r.VL_UNIT_ICMS_ST_ESTOQUE_CONV, casas)
        .V(r.VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, casas).V(r.VL_UNIT_ICMS_ST_CONV_REST, casas)
        .V(r.VL_UNIT_FCP_ST_CONV_REST, casas).V(r.VL_UNIT_ICMS_ST_CONV_COMPL, casas)
        .V(r.VL_UNIT_FCP_ST_CONV_COMPL, casas);
}

// C850 and C890 have the same fields, so only the code differs. The const method builds text and
// returns it, leaving the writing and counting to the caller.
QString TBloco_C::LinhaC850(const QString &registro, const TRegistroC850 &r) const {
    return Linha(*this, registro).T(r.CST_ICMS, 3).T(r.CFOP, 4).D(r.ALIQ_ICMS, 2, false, 6).D(r.VL_OPR)
        .D(r.VL_BC_ICMS).D(r.VL_ICMS).T(r.COD_OBS);
}

// Shared by C857 and C897, which differ only in their code. Changing a field here changes both
// registers.
QString TBloco_C::LinhaC857(const QString &registro, const TRegistroC857 &r) const {
    return Linha(*this, registro).T(r.COD_AJ).T(r.DESCR_COMPL_AJ).T(r.COD_ITEM).D(r.VL_BC_ICMS)
        .D(r.ALIQ_ICMS, 2, false, 6).D(r.VL_ICMS).D(r.VL_OUTROS);
}

void TBloco_C::WriteRegistroC800() {
    TRegistroC800List &lista = m_registroC001->RegistroC800;
    for (TRegistroC800 &r : lista) {
        const bool cancelado = Cancelado(r.COD_SIT);
        // These four are written with VD, which has no nulo argument, so a cancelled coupon has
        // them replaced by unset variants. The other amounts keep their values and are passed with
        // nulo set.
        if (cancelado) r.VL_PIS = r.VL_COFINS = r.VL_PIS_ST = r.VL_COFINS_ST = QVariant();
        if (Escrever(Linha(*this, QStringLiteral("C800"), 256).T(r.COD_MOD, 2).T(CodigoSituacao(r.COD_SIT))
                         .T(r.NUM_CFE, 6).Dt(r.DT_DOC, cancelado).D(r.VL_CFE, 2, cancelado).VD(r.VL_PIS)
                         .VD(r.VL_COFINS).T(r.CNPJ_CPF).T(r.NR_SAT, 9).T(r.CHV_CFE).D(r.VL_DESC, 2, cancelado)
                         .D(r.VL_MERC, 2, cancelado).D(r.VL_OUT_DA, 2, cancelado).D(r.VL_ICMS, 2, cancelado)
                         .VD(r.VL_PIS_ST).VD(r.VL_COFINS_ST)))
            ++RegistroC800Count;
        // Written for a cancelled coupon as well, since only the fields of the C800 line depend on
        // the situation.
        WriteRegistroC810(r);
        WriteRegistroC850(r);
        WriteRegistroC855(r);
    }
    lista.Clear();
}

void TBloco_C::WriteRegistroC810(const TRegistroC800 &pai) {
    // C815 exists once inside each C810, so the C810 list stands for both questions. When C810 is
    // out of the period, C815 is still asked about, and that answer is not used.
    if (!RegistroNoPeriodo("C810", 2020, !pai.RegistroC810.isEmpty())) {
        RegistroNoPeriodo("C815", 2020, !pai.RegistroC810.isEmpty());
        return;
    }
    const QString c815 = QStringLiteral("C815");
    for (const TRegistroC810 &r : pai.RegistroC810) {
        if (Escrever(Linha(*this, QStringLiteral("C810")).T(r.NUM_ITEM).T(r.COD_ITEM).F(r.QTD, 5).T(r.UNID)
                         .D(r.VL_ITEM).T(r.CST_ICMS).T(r.CFOP)))
            ++RegistroC810Count;
        // Written without testing whether it was filled in, and the result is dropped because C815
        // has no counter here.
        Escrever(LinhaC815(c815, r.RegistroC815, 6));  // one per C810
    }
}

void TBloco_C::WriteRegistroC850(const TRegistroC800 &pai) {
    const QString codigo = QStringLiteral("C850");
    for (const TRegistroC850 &r : pai.RegistroC850)
        if (Escrever(LinhaC850(codigo, r))) ++RegistroC850Count;
}

void TBloco_C::WriteRegistroC855(const TRegistroC800 &pai) {
    // Below vl017 the observations and their adjustments are left out with no message and no
    // count.
    if (Versao() < vl017) return;
    const QString c857 = QStringLiteral("C857");
    for (const TRegistroC855 &r : pai.RegistroC855) {
        if (Escrever(Linha(*this, QStringLiteral("C855")).T(r.COD_OBS).T(r.TXT_COMPL))) ++RegistroC855Count;
        // The adjustments follow the observation they belong to, as C197 does under C195.
        for (const TRegistroC857 &a : r.RegistroC857)
            if (Escrever(LinhaC857(c857, a))) ++RegistroC857Count;
    }
}

void TBloco_C::WriteRegistroC860() {
    TRegistroC860List &lista = m_registroC001->RegistroC860;
    for (const TRegistroC860 &r : lista) {
        if (Escrever(Linha(*this, QStringLiteral("C860")).T(r.COD_MOD, 2).T(r.NR_SAT).Dt(r.DT_DOC).T(r.DOC_INI)
                         .T(r.DOC_FIM)))
            ++RegistroC860Count;
        // Items, totals and observations of one equipment and day follow their C860 before the
        // next one starts.
        WriteRegistroC870(r);
        WriteRegistroC890(r);
        WriteRegistroC895(r);
    }
    lista.Clear();
}

void TBloco_C::WriteRegistroC870(const TRegistroC860 &pai) {
    // Same arrangement as in C810: the C870 list answers for C880 too, as each C870 holds exactly
    // one.
    if (!RegistroNoPeriodo("C870", 2020, !pai.RegistroC870.isEmpty())) {
        RegistroNoPeriodo("C880", 2020, !pai.RegistroC870.isEmpty());
        return;
    }
    const QString c880 = QStringLiteral("C880");
    for (const TRegistroC870 &r : pai.RegistroC870) {
        if (Escrever(Linha(*this, QStringLiteral("C870")).T(r.COD_ITEM).F(r.QTD, 5).T(r.UNID).T(r.CST_ICMS)
                         .T(r.CFOP)))
            ++RegistroC870Count;
        // Uses the line of C815 with three decimals for the unit values. As with C815, the result
        // is not counted.
        Escrever(LinhaC815(c880, r.RegistroC880, 3));  // one per C870
    }
}

void TBloco_C::WriteRegistroC890(const TRegistroC860 &pai) {
    const QString codigo = QStringLiteral("C890");
    // The C890 records are passed to the C850 line builder, so they must remain usable as a
    // TRegistroC850.
    for (const TRegistroC890 &r : pai.RegistroC890)
        if (Escrever(LinhaC850(codigo, r))) ++RegistroC890Count;
}

void TBloco_C::WriteRegistroC895(const TRegistroC860 &pai) {
    // Same version limit as C855, which has to be changed together with this one.
    if (Versao() < vl017) return;
    const QString c897 = QStringLiteral("C897");
    for (const TRegistroC895 &r : pai.RegistroC895) {
        if (Escrever(Linha(*this, QStringLiteral("C895")).T(r.COD_OBS).T(r.TXT_COMPL))) ++RegistroC895Count;
        for (const TRegistroC897 &a : r.RegistroC897)
            if (Escrever(LinhaC857(c897, a))) ++RegistroC897Count;
    }
}

}  // namespace zv::sped
