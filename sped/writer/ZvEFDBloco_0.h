/*
 * Plain value structs that a caller fills and the block 0 writer later turns into text lines.
 * Nesting follows the hierarchy of the file: TRegistro0001 holds the tables, an item holds its own
 * 0205 to 0221 lists, and a participant holds its 0175 changes. A child kept as a list may repeat,
 * while one kept as a plain member occurs at most once under its parent. The structs check nothing
 * themselves; validation and the date and version rules are applied when the lines are written.
 */
#pragma once
// Records of block 0: the company and period, the opening, and the reference tables
// (participants, units, items, assets, natures, remarks, accounts, cost centres).
#include "sped/writer/ZvEFDBlocos.h"

namespace zv::sped {

// COD_VER starts at vl001, so COD_BARRA in 0220 and the whole of 0221 stay out until the caller
// sets a later version. IND_ATIV starts as industrial, so a record left untouched also brings in
// 0002 for periods from 2020.
struct TRegistro0000 {
    TZvVersaoLeiaute COD_VER = vl001;
    TZvCodFinalidade COD_FIN = cfRemessaOriginal;
    TDateTime DT_INI = 0;
    TDateTime DT_FIN = 0;
    QString NOME;
    QString CNPJ;
    QString CPF;
    QString UF;
    QString IE;
    int COD_MUN = 0;
    QString IM;
    QString SUFRAMA;
    TZvIndPerfil IND_PERFIL = ipPerfilA;
    TZvIndAtividade IND_ATIV = iaIndustrial;
};

struct TRegistro0002 {
    QString CLAS_ESTAB_IND;
};

struct TRegistro0005 {
    QString FANTASIA, CEP, END, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
};

struct TRegistro0015 {
    QString UF_ST;
    QString IE_ST;
};
using TRegistro0015List = TZvRegistroList<TRegistro0015>;

struct TRegistro0100 {
    QString NOME, CPF, CRC, CNPJ, CEP, END, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
    int COD_MUN = 0;
};

struct TRegistro0175 {
    TDateTime DT_ALT = 0;
    QString NR_CAMPO;
    QString CONT_ANT;
};
using TRegistro0175List = TZvRegistroList<TRegistro0175>;

struct TRegistro0150 {
    QString COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE;
    int COD_MUN = 0;
    QString SUFRAMA, END, NUM, COMPL, BAIRRO;
    TRegistro0175List Registro0175;
};
using TRegistro0150List = TZvRegistroList<TRegistro0150>;

struct TRegistro0190 {
    QString UNID;
    QString DESCR;
};
using TRegistro0190List = TZvRegistroList<TRegistro0190>;

struct TRegistro0205 {
    QString DESCR_ANT_ITEM;
    TDateTime DT_INI = 0;
    TDateTime DT_FIM = 0;
    QString COD_ANT_ITEM;
};
using TRegistro0205List = TZvRegistroList<TRegistro0205>;

struct TRegistro0206 {
    QString COD_COMB;
};
using TRegistro0206List = TZvRegistroList<TRegistro0206>;

struct TRegistro0210 {
    QString COD_ITEM_COMP;
    // PERDA is declared first but written last: the line carries QTD_COMP with 6 decimals, then
    // PERDA with 4.
    double PERDA = 0;
    double QTD_COMP = 0;
};
using TRegistro0210List = TZvRegistroList<TRegistro0210>;

struct TRegistro0220 {
    QString UNID_CONV;
    double FAT_CONV = 0;
    QString COD_BARRA;
};
using TRegistro0220List = TZvRegistroList<TRegistro0220>;

struct TRegistro0221 {
    QString COD_ITEM_ATOMICO;
    double QTD_CONTIDA = 0;
};
using TRegistro0221List = TZvRegistroList<TRegistro0221>;

struct TRegistro0200 {
    QString COD_ITEM, DESCR_ITEM, COD_BARRA, COD_ANT_ITEM, UNID_INV;
    TZvTipoItem TIPO_ITEM = tiMercadoriaRevenda;
    QString COD_NCM, EX_IPI, COD_GEN, COD_LST;
    QVariant ALIQ_ICMS;  // null: not informed
    QString CEST;
    TRegistro0205List Registro0205;
    TRegistro0206List Registro0206;
    TRegistro0210List Registro0210;
    TRegistro0220List Registro0220;
    TRegistro0221List Registro0221;
};

class TRegistro0200List : public TZvRegistroList<TRegistro0200> {
public:
    // Compares codes exactly, case included, and stops at the first match. Calling it before each
    // insertion of a new code costs about n²/2 comparisons, so 1000 items take about 500 000.
    bool ContemCodItem(const QString &codItem) const;
};

// The line goes out only when both COD_CCUS and FUNC are filled; VIDA_UTIL alone does not produce
// it.
struct TRegistro0305 {
    QString COD_CCUS;
    QString FUNC;
    int VIDA_UTIL = 0;
};

struct TRegistro0300 {
    QString COD_IND_BEM;
    int IDENT_MERC = 0;
    QString DESCR_ITEM, COD_PRNC, COD_CTA;
    double NR_PARC = 0;
    TRegistro0305 Registro0305;
};
using TRegistro0300List = TZvRegistroList<TRegistro0300>;

struct TRegistro0400 {
    QString COD_NAT;
    QString DESCR_NAT;
};
using TRegistro0400List = TZvRegistroList<TRegistro0400>;

struct TRegistro0450 {
    QString COD_INF;
    QString TXT;
};
using TRegistro0450List = TZvRegistroList<TRegistro0450>;

struct TRegistro0460 {
    QString COD_OBS;
    QString TXT;
};
using TRegistro0460List = TZvRegistroList<TRegistro0460>;

struct TRegistro0500 {
    TDateTime DT_ALT = 0;
    QString COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, NOME_CTA;
};
using TRegistro0500List = TZvRegistroList<TRegistro0500>;

struct TRegistro0600 {
    TDateTime DT_ALT = 0;
    QString COD_CCUS;
    QString CCUS;
};
using TRegistro0600List = TZvRegistroList<TRegistro0600>;

// Registro0005 and Registro0100 are plain members with no mark for "absent", so both lines are
// written whenever the block has data, even if nobody filled them.
struct TRegistro0001 : TOpenBlocos {
    TRegistro0005 Registro0005;
    TRegistro0015List Registro0015;
    TRegistro0100 Registro0100;
    TRegistro0150List Registro0150;
    TRegistro0190List Registro0190;
    TRegistro0200List Registro0200;
    TRegistro0300List Registro0300;
    TRegistro0400List Registro0400;
    TRegistro0450List Registro0450;
    TRegistro0460List Registro0460;
    TRegistro0500List Registro0500;
    TRegistro0600List Registro0600;
};

struct TRegistro0990 {
    int QTD_LIN_0 = 0;
};

}  // namespace zv::sped
