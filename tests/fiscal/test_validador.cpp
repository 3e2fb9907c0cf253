// Document validator: check digits of CNPJ, CPF and every state's registration; states; postal codes.
#include "platform/fiscal/validador.h"

#include <gtest/gtest.h>

using namespace zv;

namespace {

// The same text with its last digit changed.
QString UltimoDigitoTrocado(QString s) {
    const int d = s.back().digitValue();
    // The remainder keeps the result a single digit that differs from the old one: 7 becomes 8 and
    // 9 wraps to 0. The text must not be empty, since back() needs a last character.
    s.back() = QChar(u'0' + (d + 1) % 10);
    return s;
}

// A rural producer's registration carries its check digit in the middle.
QString DigitoTrocado(const QString &ie) {
    if (!ie.startsWith(u'P')) return UltimoDigitoTrocado(ie);
    return UltimoDigitoTrocado(ie.left(9)) + ie.mid(9);
}

}  // namespace

TEST(Validador, CnpjECpf) {
    const struct {
        // All-zero and all-one numbers satisfy the modulo 11 sums, so their rows need a refusal of
        // their own. Letters pass in a CNPJ's first twelve places, but "12ABC34501DEA5" has one
        // where a check digit belongs.
        const char *doc;
        bool cnpj, cpf;
    } casos[] = {
        {"11222333000181", true, false},   {"11.222.333/0001-81", true, false}, {"11222333000182", false, false},
        {"00000000000000", false, false},  {"1122233300018", false, false},     {"52998224725", false, true},
        {"529.982.247-25", false, true},   {"52998224724", false, false},       {"11111111111", false, false},
        {"", false, false},                {"5299822472a", false, false},
        {"12.ABC.345/01DE-35", true, false}, {"12ABC34501DE36", false, false}, {"12ABC34501DEA5", false, false},
    };
    for (const auto &c : casos) {
        // Both validators see each row, so a good CNPJ must also fail as a CPF and the reverse.
        EXPECT_EQ(CNPJValido(QString::fromLatin1(c.doc)), c.cnpj) << c.doc;
        EXPECT_EQ(CPFValido(QString::fromLatin1(c.doc)), c.cpf) << c.doc;
    }
}

TEST(Validador, InscricaoEstadualDeCadaEstado) {
    // A state is repeated where it has more than one form: BA's 8-digit numbers use modulo 10 or
    // 11 depending on the first digit (1 and 6 here), and TO appears with 11 and with 9 digits.
    const struct {
        const char *uf, *ie;
    } validas[] = {
        {"AC", "0100482300112"}, {"AL", "240000048"},     {"AP", "030123459"},      {"AM", "999999990"},
        {"BA", "12345663"},      {"BA", "61234557"},      {"BA", "100000306"},      {"CE", "060000015"},
        {"DF", "0730000100109"}, {"ES", "999999990"},     {"GO", "109876547"},      {"MA", "120000385"},
        {"MT", "00130000019"},   {"MS", "283115947"},     {"MG", "0623079040081"},  {"PA", "159999995"},
        {"PB", "060000015"},     {"PR", "1234567850"},    {"PE", "032141840"},      {"PE", "18100100000049"},
        {"PI", "012345679"},     {"RJ", "99999993"},      {"RN", "200400401"},      {"RN", "2000400400"},
        {"RS", "2243658792"},    {"RO", "00000000625213"}, {"RO", "101625213"},     {"RR", "240066281"},
        {"SC", "251040852"},     {"SP", "110042490114"},  {"SP", "P011004243002"},  {"SE", "271234563"},
        {"TO", "29010227836"},   {"TO", "290102278"},
    };
    for (const auto &c : validas) {
        const QString ie = QString::fromLatin1(c.ie), uf = QString::fromLatin1(c.uf);
        EXPECT_TRUE(InscricaoEstadualValida(ie, uf)) << c.uf << " " << c.ie;
        // The altered twin shows that the digits are really computed; a check of length and prefix
        // alone would accept it.
        EXPECT_FALSE(InscricaoEstadualValida(DigitoTrocado(ie), uf)) << c.uf << " " << c.ie;
    }
    EXPECT_TRUE(InscricaoEstadualValida(QStringLiteral("110.042.490.114"), QStringLiteral("SP")));
    // The word for an exempt taxpayer stands in place of a number, in mixed case too.
    EXPECT_TRUE(InscricaoEstadualValida(QStringLiteral("Isento"), QStringLiteral("MG")));
    EXPECT_FALSE(InscricaoEstadualValida(QStringLiteral("110042490114"), QStringLiteral("RJ")));
    EXPECT_FALSE(InscricaoEstadualValida(QString(), QStringLiteral("SP")));
    // This number is accepted for CE and PB in the table, so the unknown state alone causes the
    // refusal.
    EXPECT_FALSE(InscricaoEstadualValida(QStringLiteral("060000015"), QStringLiteral("XX")));
    EXPECT_FALSE(InscricaoEstadualValida(QStringLiteral("0100482300112"), QStringLiteral("DF")));  // AC's prefix
}

// The check digits of each number below are right: only the first two digits decide.
TEST(Validador, InscricaoEstadualPeloPrefixoDoEstado) {
    // The rows sit around the edges of the accepted prefixes: GO takes 20 and 29 but not 30, and
    // refuses 12 although 109876547 passes in the test before.
    const struct {
        const char *uf, *ie;
        bool valida;
    } casos[] = {
        {"PA", "751234567", true},  {"PA", "790000121", true},  {"PA", "161234569", false},
        {"MS", "501234560", true},  {"MS", "280000006", true},  {"MS", "291234569", false},
        {"GO", "201234564", true},  {"GO", "290000130", true},  {"GO", "121234568", false},
        {"GO", "301234574", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(InscricaoEstadualValida(QString::fromLatin1(c.ie), QString::fromLatin1(c.uf)), c.valida)
            << c.uf << " " << c.ie;
}

TEST(Validador, EstadoECep) {
    EXPECT_TRUE(UFValida(QStringLiteral("SP")));
    EXPECT_TRUE(UFValida(QStringLiteral("TO")));
    // Lower case is refused here, while the component further down accepts "sp" as its
    // Complemento.
    EXPECT_FALSE(UFValida(QStringLiteral("sp")));
    EXPECT_FALSE(UFValida(QStringLiteral("EX")));
    EXPECT_FALSE(UFValida(QString()));
    // An empty state skips the match between code and state, but not the other checks: "12345" and
    // "00000000" still fail. 73700000 belongs to GO and not to its neighbour DF.
    const struct {
        const char *cep, *uf;
        bool valido;
    } casos[] = {
        {"01310-100", "SP", true}, {"20040002", "RJ", true},  {"20040002", "SP", false}, {"70040010", "DF", true},
        {"73700000", "GO", true},  {"73700000", "DF", false}, {"69400000", "AM", true},  {"69300000", "RR", true},
        {"20040002", "", true},    {"12345", "", false},      {"00000000", "", false},   {"99999999", "RS", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CEPValido(QString::fromLatin1(c.cep), QString::fromLatin1(c.uf)), c.valido) << c.cep << " " << c.uf;
}

TEST(Validador, ComponenteComMensagens) {
    // One object serves the whole test, so each property keeps its value until a later step
    // changes it; moving a step changes what the following ones check.
    TZvValidador v;
    v.RaiseExcept = false;
    v.TipoDocto = docCNPJ;
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.Msg(), QStringLiteral("Documento não informado!"));
    v.PermiteVazio = true;
    EXPECT_TRUE(v.Validar());
    // A successful call must also clear the text left by the failure before it.
    EXPECT_TRUE(v.Msg().isEmpty());

    v.TipoDocto = docInscEst;
    // This is the valid SP number 110042490114 with its last digit raised by one. PermiteVazio is
    // still true, but the document is filled in, so it is checked.
    v.Documento = QStringLiteral("110042490115");
    v.Complemento = QStringLiteral("sp");
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.Msg(), QStringLiteral("Inscrição estadual inválida para a UF \"SP\"!"));
    // The number is still wrong, yet the message is now about the state: an unknown state is
    // reported ahead of the check digits.
    v.Complemento = QStringLiteral("ZZ");
    EXPECT_FALSE(v.Validar());
    EXPECT_EQ(v.Msg(), QStringLiteral("UF \"ZZ\" inválida para a inscrição estadual!"));

    v.RaiseExcept = true;
    v.TipoDocto = docCEP;
    v.Documento = QStringLiteral("20040002");
    v.Complemento = QStringLiteral("SP");
    try {
        v.Validar();
        // Reached only if Validar returns; FAIL then ends the test instead of letting a missing
        // exception pass unnoticed.
        FAIL() << "sem exceção";
    } catch (const EZvValidadorErro &e) {
        // The accented text comes out of what() as UTF-8 bytes, so it is decoded before comparing.
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("CEP inválido para a UF \"SP\"!"));
    }
    // Complemento still holds "SP", which must not disturb a CPF. RaiseExcept is still on, so a
    // refusal would throw here.
    v.TipoDocto = docCPF;
    v.Documento = QStringLiteral("529.982.247-25");
    EXPECT_TRUE(v.Validar());
}
