#pragma once
// Writer of block C: owns the block's record tree, creates records under the last parent and
// writes C001, every family below it in the layout's order, and C990. The first-level lists
// are emptied once written, so the block can be written in portions before it is closed.
#include "sped/writer/ZvEFDBloco_C.h"

namespace zv::sped {

class TZvSPEDFiscal;
struct TRegistro0000;

// A host may reject a goods document before it is written; the flag keeps its value from one
// document to the next.
using TCheckRegistroEvent = std::function<void(TRegistroC100 &ARegistro, bool &AAbortar)>;

// Write events of block C (before and after run once per parent list, also an empty one).
struct TEventsBloco_C {
    TWriteRegistroEvent OnBeforeWriteRegistroC111, OnBeforeWriteRegistroC120, OnBeforeWriteRegistroC170,
        OnBeforeWriteRegistroC470, OnBeforeWriteRegistroC465, OnBeforeWriteRegistroC510;
    TWriteRegistroEvent OnWriteRegistroC111, OnWriteRegistroC120, OnWriteRegistroC170, OnWriteRegistroC460,
        OnWriteRegistroC465, OnWriteRegistroC470, OnWriteRegistroC510;
    TWriteRegistroEvent OnAfterWriteRegistroC111, OnAfterWriteRegistroC120, OnAfterWriteRegistroC170,
        OnAfterWriteRegistroC465, OnAfterWriteRegistroC470, OnAfterWriteRegistroC510;
};

struct TChecksBloco_C {
    TCheckRegistroEvent OnCheckRegistroC100;
};

class TBloco_C : public TBlocoEFD {
public:
    explicit TBloco_C(TZvSPEDFiscal *componente = nullptr);
    ~TBloco_C() override;

    TZvSPEDFiscal *Componente = nullptr;  // not owned
    // Handlers stay across generations; resetting the records does not touch them.
    TEventsBloco_C EventsBloco_C;
    TChecksBloco_C ChecksBloco_C;

    TRegistroC001 *ObterRegistroC001() const { return m_registroC001.get(); }
    TRegistroC990 *RegistroC990() const { return m_registroC990.get(); }

    // Creators: first-level records go in C001's lists; a child goes under the last parent.
    TRegistroC100 *CriarRegistroC100();
    TRegistroC101 *CriarRegistroC101();  // the list's index error without a C100
    TRegistroC171 *CriarRegistroC171();  // the list's index error without a C100 or its C170
    TRegistroC300 *CriarRegistroC300();
    TRegistroC320 *CriarRegistroC320();
    TRegistroC321 *CriarRegistroC321();
    TRegistroC350 *CriarRegistroC350();
    TRegistroC370 *CriarRegistroC370();
    TRegistroC390 *CriarRegistroC390();
    TRegistroC495 *CriarRegistroC495();
    TRegistroC500 *CriarRegistroC500();
    TRegistroC590 *CriarRegistroC590();

    void WriteRegistroC001();  // C001 once, then with IND_MOV 0 every family, emptying the lists
    void WriteRegistroC990();

    // Lines written of each register since the last reset (C815 and C880: one per C810, C870).
    int RegistroC100Count = 0, RegistroC101Count = 0, RegistroC110Count = 0, RegistroC105Count = 0,
        RegistroC112Count = 0, RegistroC113Count = 0, RegistroC114Count = 0, RegistroC115Count = 0,
        RegistroC116Count = 0, RegistroC111Count = 0, RegistroC120Count = 0, RegistroC130Count = 0,
        RegistroC140Count = 0, RegistroC141Count = 0, RegistroC160Count = 0, RegistroC165Count = 0,
        RegistroC170Count = 0, RegistroC171Count = 0, RegistroC172Count = 0, RegistroC173Count = 0,
        RegistroC174Count = 0, RegistroC175Count = 0, RegistroC176Count = 0, RegistroC177Count = 0,
        RegistroC178Count = 0, RegistroC179Count = 0, RegistroC180Count = 0, RegistroC181Count = 0,
        RegistroC185Count = 0, RegistroC186Count = 0, RegistroC190Count = 0, RegistroC191Count = 0,
        RegistroC195Count = 0, RegistroC197Count = 0, RegistroC300Count = 0, RegistroC310Count = 0,
        RegistroC320Count = 0, RegistroC321Count = 0, RegistroC330Count = 0, RegistroC350Count = 0,
        RegistroC370Count = 0, RegistroC380Count = 0, RegistroC390Count = 0, RegistroC400Count = 0,
        RegistroC405Count = 0, RegistroC410Count = 0, RegistroC420Count = 0, RegistroC425Count = 0,
        RegistroC430Count = 0, RegistroC460Count = 0, RegistroC465Count = 0, RegistroC470Count = 0,
        RegistroC480Count = 0, RegistroC490Count = 0, RegistroC495Count = 0, RegistroC500Count = 0,
        RegistroC510Count = 0, RegistroC590Count = 0, RegistroC591Count = 0, RegistroC595Count = 0,
        RegistroC597Count = 0, RegistroC600Count = 0, RegistroC601Count = 0, RegistroC610Count = 0,
        RegistroC690Count = 0, RegistroC700Count = 0, RegistroC790Count = 0, RegistroC791Count = 0,
        RegistroC800Count = 0, RegistroC810Count = 0, RegistroC850Count = 0, RegistroC855Count = 0,
        RegistroC857Count = 0, RegistroC860Count = 0, RegistroC870Count = 0, RegistroC890Count = 0,
        RegistroC895Count = 0, RegistroC897Count = 0;

    void ReiniciarRegistros() override;
    QString Bloco() const override { return QStringLiteral("C"); }
    TOpenBlocos &RegistroAbertura() const override { return *m_registroC001; }
    int &QuantidadeLinhas() const override { return m_registroC990->QTD_LIN_C; }
    void WriteAbertura() override { WriteRegistroC001(); }
    void ContarRegistros(TZvContagem9900 &contagem) const override;
    void WriteEncerramento() override { WriteRegistroC990(); }

    // First-level writers, called by WriteRegistroC001 in this order.
    void WriteRegistroC100();
    void WriteRegistroC300();
    void WriteRegistroC350();
    void WriteRegistroC400();
    void WriteRegistroC495();
    void WriteRegistroC500();
    void WriteRegistroC600();
    void WriteRegistroC700();
    void WriteRegistroC800();
    void WriteRegistroC860();

private:
    class Linha;
    void CriarRegistros();
    void ZerarContadores();
    const TRegistro0000 &Registro0000() const;
    int Versao() const;  // COD_VER of 0000 as its ordinal
    bool Perfil(int perfil) const;
    // Adds a register line (through its write event, when given) and counts it in C990;
    // false when nothing was added (an event emptied it).
    bool Escrever(QString linha, const TWriteRegistroEvent *evento = nullptr);
    bool Escrever(Linha &linha, const TWriteRegistroEvent *evento = nullptr);
    void EventoLinha(const TWriteRegistroEvent &evento);
    void AvisoPerfil(const QString &formato, const QString &perfil);
    // The profile checks of the other families: a list that the profile should not have.
    void AvisoSaida(bool listaVazia, int perfil, const char *registro);
    void AvisoEntradaSaida(bool listaVazia, int perfil, const char *registro);

    void WriteRegistroC101(const TRegistroC100 &pai);
    void WriteRegistroC105(const TRegistroC100 &pai);
    void WriteRegistroC110(const TRegistroC100 &pai);
    void WriteRegistroC111(const TRegistroC110 &pai);
    void WriteRegistroC112(const TRegistroC110 &pai);
    void WriteRegistroC113(const TRegistroC110 &pai);
    void WriteRegistroC114(const TRegistroC110 &pai);
    void WriteRegistroC115(const TRegistroC110 &pai);
    void WriteRegistroC116(const TRegistroC110 &pai);
    void WriteRegistroC120(const TRegistroC100 &pai);
    void WriteRegistroC130(const TRegistroC100 &pai);
    void WriteRegistroC140(const TRegistroC100 &pai);
    void WriteRegistroC160(const TRegistroC100 &pai);
    void WriteRegistroC165(const TRegistroC100 &pai);
    void WriteRegistroC170(const TRegistroC100 &pai);
    void WriteRegistroC171(const TRegistroC170 &pai);
    void WriteRegistroC172(const TRegistroC170 &pai);
    void WriteRegistroC173(const TRegistroC170 &pai);
    void WriteRegistroC174(const TRegistroC170 &pai);
    void WriteRegistroC175(const TRegistroC170 &pai);
    void WriteRegistroC176(const TRegistroC170 &pai);
    void WriteRegistroC177(const TRegistroC170 &pai);
    void WriteRegistroC178(const TRegistroC170 &pai);
    void WriteRegistroC179(const TRegistroC170 &pai);
    void WriteRegistroC180(const TRegistroC100 &doc, const TRegistroC170 &pai);
    void WriteRegistroC181(const TRegistroC100 &doc, const TRegistroC170 &pai);
    void WriteRegistroC185(const TRegistroC100 &pai);
    void WriteRegistroC186(const TRegistroC100 &pai);
    void WriteRegistroC190(const TRegistroC100 &pai);
    void WriteRegistroC195(const TRegistroC100 &pai);

    void WriteRegistroC310(const TRegistroC300 &pai);
    void WriteRegistroC320(const TRegistroC300 &pai);
    void WriteRegistroC321(const TRegistroC320 &pai);
    void WriteRegistroC330(const TRegistroC321 &pai);
    void WriteRegistroC370(const TRegistroC350 &pai);
    void WriteRegistroC390(const TRegistroC350 &pai);
    void WriteRegistroC405(const TRegistroC400 &pai);
    void WriteRegistroC420(const TRegistroC405 &pai);
    void WriteRegistroC425(const TRegistroC420 &pai);
    void WriteRegistroC460(const TRegistroC405 &pai);
    void WriteRegistroC465(const TRegistroC460 &pai);
    void WriteRegistroC470(const TRegistroC460 &pai);
    void WriteRegistroC490(const TRegistroC405 &pai);
    void WriteRegistroC510(const TRegistroC500 &pai);
    void WriteRegistroC590(const TRegistroC500 &pai);
    void WriteRegistroC595(const TRegistroC500 &pai);
    void WriteRegistroC601(const TRegistroC600 &pai);
    void WriteRegistroC610(const TRegistroC600 &pai);
    void WriteRegistroC690(const TRegistroC600 &pai);
    void WriteRegistroC790(const TRegistroC700 &pai);
    void WriteRegistroC810(const TRegistroC800 &pai);
    void WriteRegistroC850(const TRegistroC800 &pai);
    void WriteRegistroC855(const TRegistroC800 &pai);
    void WriteRegistroC870(const TRegistroC860 &pai);
    void WriteRegistroC890(const TRegistroC860 &pai);
    void WriteRegistroC895(const TRegistroC860 &pai);

    // Lines shared by registers of the same shape.
    QString LinhaC330(const QString &registro, const TRegistroC330 &r) const;
    QString LinhaC815(const QString &registro, const TRegistroC815 &r, int casas) const;
    QString LinhaC850(const QString &registro, const TRegistroC850 &r) const;
    QString LinhaC857(const QString &registro, const TRegistroC857 &r) const;
    template <class T>
    int WriteRegistrosC380(const QString &registro, const TZvRegistroList<T> &lista);

    std::unique_ptr<TRegistroC001> m_registroC001;
    std::unique_ptr<TRegistroC990> m_registroC990;
};

}  // namespace zv::sped
