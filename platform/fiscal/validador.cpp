/*
 * Validates Brazilian document numbers by shape, issued prefix and check digits, with one rule set
 * per state for the state registration. CNPJ, CPF, registration and CEP are stripped of
 * punctuation first and then handed to the private rules. Those rules index the text without
 * bounds checks, so size and digit tests must come before any sum. TZvValidador::Validar picks the
 * check by TipoDocto and turns a refusal into a message, returned as false or thrown.
 */
#include "platform/fiscal/validador.h"

#include <initializer_list>
#include <utility>

namespace zv {

namespace {

const char *const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// Removes blanks, "(", ")", ",", "-", "." and "/".
QString Limpar(const QString &texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (!c.isSpace() && c != u'(' && c != u')' && c != u',' && c != u'-' && c != u'.' && c != u'/') r.append(c);
    return r;
}

bool SoDigitos(const QString &texto) {
    // Without this an empty text would pass, as the loop would find nothing to refuse.
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// The character code minus 48, unchecked: "7" gives 7 and "A" gives 17, which is what the CNPJ
// letters need.
int D(const QString &s, int i) { return s[i].unicode() - u'0'; }

// Reads one character per weight from inicio on, so the caller must have made sure the text is
// that long.
int Soma(const QString &s, int inicio, std::initializer_list<int> pesos) {
    int total = 0, i = inicio;
    for (int p : pesos) total += D(s, i++) * p;
    return total;
}

// Weights fall by one from pesoInicial: eight digits starting at 9 are weighted 9, 8, 7, 6, 5, 4,
// 3, 2.
int SomaDesc(const QString &s, int inicio, int quantidade, int pesoInicial) {
    int total = 0;
    for (int k = 0; k < quantidade; ++k) total += D(s, inicio + k) * (pesoInicial - k);
    return total;
}

// The remainder 0 or 1 gives 0, else 11 - remainder.
int Mod11(int soma) {
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// 11 - remainder, where 10 and 11 give 0.
int Mod11Onze(int soma) {
    // Remainder 0 gives 11 and remainder 1 gives 10, both turned into 0, so these sums get the
    // same digit as from Mod11.
    const int dv = 11 - soma % 11;
    return dv >= 10 ? 0 : dv;
}

bool TodosIguais(const QString &s) {
    for (QChar c : s)
        if (c != s[0]) return false;
    return true;
}

// Since 2026 the first twelve characters may be capital letters, each worth its code minus 48;
// the check digits stay numeric.
bool Cnpj(const QString &s) {
    // The size test comes first because the sums read fixed positions.
    if (s.size() != 14 || !SoDigitos(s.right(2)) || TodosIguais(s)) return false;
    for (int i = 0; i < 12; ++i)
        if (!((s[i] >= u'0' && s[i] <= u'9') || (s[i] >= u'A' && s[i] <= u'Z'))) return false;
    // The second sum has thirteen weights: it also covers the first check digit, already proved by
    // the first sum.
    return Mod11(Soma(s, 0, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(s, 12) &&
           Mod11(Soma(s, 0, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(s, 13);
}

bool Cpf(const QString &s) {
    // Repeated digits can satisfy the sums, so they are refused apart: eleven 1s add up to 54 and
    // then 65, both with remainder 10 and digit 1.
    if (s.size() != 11 || !SoDigitos(s) || TodosIguais(s)) return false;
    // 123456789 adds up to 210, remainder 1, digit 0; with that 0 included the second sum is 255,
    // remainder 2, digit 9, so 12345678909 passes.
    return Mod11(SomaDesc(s, 0, 9, 10)) == D(s, 9) && Mod11(SomaDesc(s, 0, 10, 11)) == D(s, 10);
}

// One check digit at the end over the first eight digits, weights 9..2.
bool NoveDigitos(const QString &s, int (*regra)(int)) {
    return s.size() == 9 && regra(SomaDesc(s, 0, 8, 9)) == D(s, 8);
}

bool IeAC_DF(const QString &s, const char *prefixo) {
    if (s.size() != 13 || !s.startsWith(QLatin1String(prefixo))) return false;
    return Mod11Onze(Soma(s, 0, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(s, 11) &&
           Mod11Onze(Soma(s, 0, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(s, 12);
}

bool IeAL(const QString &s) {
    if (s.size() != 9 || !s.startsWith(u"24")) return false;
    // Multiplying by 10 gives 11 - remainder directly: a sum of 58 gives 580 % 11 = 8, as does 11
    // - 3. Only a result of 10 needs turning into 0.
    const int dv = SomaDesc(s, 0, 8, 9) * 10 % 11;
    return (dv == 10 ? 0 : dv) == D(s, 8);
}

bool IeAP(const QString &s) {
    if (s.size() != 9 || !s.startsWith(u"03")) return false;
    const int numero = s.left(8).toInt();
    int p = 0, d = 0;
    // The number's range sets p, added to the sum, and d, the digit used when the result is 11;
    // above both ranges they stay 0. For 03012345 the sum 74 plus 5 is 79, remainder 2, digit 9.
    if (numero >= 3000001 && numero <= 3017000) { p = 5; d = 0; }
    else if (numero >= 3017001 && numero <= 3019022) { p = 9; d = 1; }
    int dv = 11 - (p + SomaDesc(s, 0, 8, 9)) % 11;
    if (dv == 10) dv = 0;
    else if (dv == 11) dv = d;
    return dv == D(s, 8);
}

bool IeAM(const QString &s) {
    if (s.size() != 9) return false;
    const int soma = SomaDesc(s, 0, 8, 9);
    // The first branch differs from Mod11 only for a sum of 0, where 11 matches no digit, so nine
    // zeros are refused.
    const int dv = soma < 11 ? 11 - soma : Mod11(soma);
    return dv == D(s, 8);
}

bool IeBA(const QString &s) {
    if (s.size() != 8 && s.size() != 9) return false;
    const int base = s.size() - 2;  // digits before the two check digits
    // The digit that picks the modulus is the first of eight or the second of nine: 0 to 5 and 8
    // use modulo 10; 6, 7 and 9 use modulo 11.
    const int teste = D(s, s.size() == 8 ? 0 : 1);
    const bool modulo10 = teste <= 5 || teste == 8;
    auto dv = [modulo10](int soma) {
        if (modulo10) return soma % 10 == 0 ? 0 : 10 - soma % 10;
        return Mod11(soma);
    };
    // The last digit is computed first; the other one takes it into account.
    const int segundo = dv(SomaDesc(s, 0, base, base + 1));
    if (segundo != D(s, base + 1)) return false;
    const int primeiro = dv(SomaDesc(s, 0, base, base + 2) + segundo * 2);
    return primeiro == D(s, base);
}

// The first two digits a state issues: the check digits alone let a number of another series pass.
bool PrefixoEmitido(const QString &s, std::initializer_list<std::pair<int, int>> faixas) {
    if (s.size() < 2) return false;
    const int prefixo = D(s, 0) * 10 + D(s, 1);
    // Both ends count, so a single prefix is written as {15, 15}.
    for (const auto &[de, ate] : faixas)
        if (prefixo >= de && prefixo <= ate) return true;
    return false;
}

bool IeGO(const QString &s) {
    if (s.size() != 9 || !PrefixoEmitido(s, {{10, 11}, {15, 15}, {20, 29}})) return false;
    const int numero = s.left(8).toInt();
    // This one number is accepted with either check digit, so it must be settled before the
    // general rule.
    if (numero == 11094402) return D(s, 8) == 0 || D(s, 8) == 1;
    const int r = SomaDesc(s, 0, 8, 9) % 11;
    // Remainder 1 would give 10, which is no digit: it becomes 1 inside the number range tested
    // below and 0 outside it.
    int dv = 11 - r;
    if (r == 0) dv = 0;
    else if (r == 1) dv = (numero >= 10103105 && numero <= 10119997) ? 1 : 0;
    return dv == D(s, 8);
}

bool IeMG(const QString &s) {
    if (s.size() != 13) return false;
    // The first check digit takes a "0" after the municipality code, weights 1 and 2 alternating,
    // summing the digits of each product.
    const QString base = s.left(3) + u'0' + s.mid(3, 8);
    int soma = 0;
    for (int i = 0; i < base.size(); ++i) {
        const int p = D(base, i) * (i % 2 == 0 ? 1 : 2);
        // The largest product is 18, which counts as 1 + 8 = 9.
        soma += p / 10 + p % 10;
    }
    // The outer % 10 turns 10 into 0 when the sum is a multiple of ten. 12345678901 sums to 43 and
    // gives 7.
    const int dv1 = (10 - soma % 10) % 10;
    if (dv1 != D(s, 11)) return false;
    // The second digit uses the number as written, without the inserted zero, and includes the
    // first check digit.
    return Mod11(Soma(s, 0, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == D(s, 12);
}

bool IeMT(QString s) {
    if (s.size() > 11) return false;
    // Numbers written without their leading zeros are filled up to 11 digits, so the weights line
    // up from the right; the size test above keeps the fill count from going negative.
    s = QString(11 - s.size(), u'0') + s;
    return Mod11(Soma(s, 0, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(s, 10);
}

bool IePR(const QString &s) {
    if (s.size() != 10) return false;
    // Weights run from 2 to 7 from the right and start again. 12345678 sums to 138, digit 5; with
    // it the second sum is 166, digit 0.
    return Mod11(Soma(s, 0, {3, 2, 7, 6, 5, 4, 3, 2})) == D(s, 8) &&
           Mod11(Soma(s, 0, {4, 3, 2, 7, 6, 5, 4, 3, 2})) == D(s, 9);
}

bool IePE(const QString &s) {
    if (s.size() == 9)
        return Mod11(SomaDesc(s, 0, 7, 8)) == D(s, 7) && Mod11(SomaDesc(s, 0, 8, 9)) == D(s, 8);
    if (s.size() == 14) {  // the older registration
        int dv = 11 - Soma(s, 0, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        // Here 10 becomes 0 but 11 becomes 1, unlike Mod11, where both cases give 0.
        if (dv > 9) dv -= 10;
        return dv == D(s, 13);
    }
    return false;
}

bool IeRJ(const QString &s) {
    return s.size() == 8 && Mod11(Soma(s, 0, {2, 7, 6, 5, 4, 3, 2})) == D(s, 7);
}

bool IeRN(const QString &s) {
    if ((s.size() != 9 && s.size() != 10) || !s.startsWith(u"20")) return false;
    // The top weight follows the length: 9 down to 2 for nine digits, 10 down to 2 for ten.
    const int n = s.size() - 1;
    const int dv = SomaDesc(s, 0, n, n + 1) * 10 % 11;
    return (dv == 10 ? 0 : dv) == D(s, n);
}

bool IeRS(const QString &s) {
    return s.size() == 10 && Mod11Onze(Soma(s, 0, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(s, 9);
}

bool IeRO(const QString &s) {
    auto regra = [](int soma) {
        // As in the older Pernambuco rule, 10 becomes 0 and 11 becomes 1, so Mod11 cannot stand in
        // for it.
        int dv = 11 - soma % 11;
        return dv >= 10 ? dv - 10 : dv;
    };
    if (s.size() == 14) return regra(Soma(s, 0, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == D(s, 13);
    if (s.size() == 9) return regra(Soma(s, 3, {6, 5, 4, 3, 2})) == D(s, 8);  // the older registration
    return false;
}

bool IeRR(const QString &s) {
    if (s.size() != 9 || !s.startsWith(u"24")) return false;
    // The remainder itself is the check digit, so it runs from 0 to 8 and a final 9 never passes.
    return Soma(s, 0, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == D(s, 8);
}

bool IeSP(const QString &texto) {
    // The digit is the last figure of the remainder, so 10 counts as 0. 12345678 sums to 247,
    // remainder 5, digit 5.
    auto primeiro = [](const QString &s, int inicio) { return Soma(s, inicio, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10; };
    if (texto.startsWith(u'P')) {  // rural producer: P + 12 digits, one check digit
        const QString s = texto.mid(1);
        // The last three digits of a producer number only have to be digits; no sum covers them.
        return s.size() == 12 && SoDigitos(s) && primeiro(s, 0) == D(s, 8);
    }
    if (texto.size() != 12 || !SoDigitos(texto)) return false;
    // The first check digit sits in ninth place, and the final sum covers it together with the two
    // digits after it.
    return primeiro(texto, 0) == D(texto, 8) &&
           Soma(texto, 0, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10 == D(texto, 11);
}

bool IeTO(const QString &s) {
    if (s.size() == 9) return NoveDigitos(s, Mod11);
    if (s.size() != 11) return false;
    const QString tipo = s.mid(2, 2);
    if (tipo != u"01" && tipo != u"02" && tipo != u"03" && tipo != u"99") return false;
    const QString base = s.left(2) + s.mid(4, 6);  // the type digits do not enter the sum
    return Mod11(SomaDesc(base, 0, 8, 9)) == D(s, 10);
}

bool Inscricao(const QString &s, const QString &uf) {
    // São Paulo goes before the digit test because its producer numbers start with a letter; IeSP
    // tests the digits itself.
    if (uf == u"SP") return IeSP(s);
    if (!SoDigitos(s)) return false;
    if (uf == u"AC") return IeAC_DF(s, "01");
    if (uf == u"AL") return IeAL(s);
    if (uf == u"AP") return IeAP(s);
    if (uf == u"AM") return IeAM(s);
    if (uf == u"BA") return IeBA(s);
    if (uf == u"CE" || uf == u"PB" || uf == u"PI" || uf == u"SE") return NoveDigitos(s, Mod11Onze);
    if (uf == u"DF") return IeAC_DF(s, "07");
    if (uf == u"ES" || uf == u"SC") return NoveDigitos(s, Mod11);
    if (uf == u"MS") return PrefixoEmitido(s, {{28, 28}, {50, 50}}) && NoveDigitos(s, Mod11);
    if (uf == u"GO") return IeGO(s);
    if (uf == u"MA") return s.startsWith(u"12") && NoveDigitos(s, Mod11);
    if (uf == u"MT") return IeMT(s);
    if (uf == u"MG") return IeMG(s);
    if (uf == u"PA") return PrefixoEmitido(s, {{15, 15}, {75, 79}}) && NoveDigitos(s, Mod11);
    if (uf == u"PR") return IePR(s);
    if (uf == u"PE") return IePE(s);
    if (uf == u"RJ") return IeRJ(s);
    if (uf == u"RN") return IeRN(s);
    if (uf == u"RS") return IeRS(s);
    if (uf == u"RO") return IeRO(s);
    if (uf == u"RR") return IeRR(s);
    if (uf == u"TO") return IeTO(s);
    return false;
}

// Postal code ranges of each state, first five digits.
struct Faixa {
    const char *uf;
    int de, ate;
};
// Both ends belong to the range, and leading zeros are gone: 01000 is kept as 1000. AM, DF and GO
// have more than one row, so a search must go on after a row of the right state that does not fit.
const Faixa kFaixasCep[] = {
    {"SP", 1000, 19999},  {"RJ", 20000, 28999}, {"ES", 29000, 29999}, {"MG", 30000, 39999},
    {"BA", 40000, 48999}, {"SE", 49000, 49999}, {"PE", 50000, 56999}, {"AL", 57000, 57999},
    {"PB", 58000, 58999}, {"RN", 59000, 59999}, {"CE", 60000, 63999}, {"PI", 64000, 64999},
    {"MA", 65000, 65999}, {"PA", 66000, 68899}, {"AP", 68900, 68999}, {"AM", 69000, 69299},
    {"RR", 69300, 69399}, {"AM", 69400, 69899}, {"AC", 69900, 69999}, {"DF", 70000, 72799},
    {"GO", 72800, 72999}, {"DF", 73000, 73699}, {"GO", 73700, 76799}, {"RO", 76800, 76999},
    {"TO", 77000, 77999}, {"MT", 78000, 78899}, {"MS", 79000, 79999}, {"PR", 80000, 87999},
    {"SC", 88000, 89999}, {"RS", 90000, 99999},
};

}  // namespace

// The text is stored as UTF-8, so what() must be read back as UTF-8.
EZvValidadorErro::EZvValidadorErro(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}

bool CNPJValido(const QString &cnpj) { return Cnpj(Limpar(cnpj).toUpper()); }

bool CPFValido(const QString &cpf) { return Cpf(Limpar(cpf)); }

bool UFValida(const QString &uf) {
    // The comparison is exact: "sp" or " SP" fails, so callers that accept such input trim and
    // capitalize it first.
    for (const char *item : kUFs)
        if (uf == QLatin1String(item)) return true;
    return false;
}

bool InscricaoEstadualValida(const QString &inscricao, const QString &uf) {
    const QString s = Limpar(inscricao).toUpper();
    // An exempt registration passes before the state is looked at; Validar tests the state
    // beforehand.
    if (s == u"ISENTO") return true;
    return Inscricao(s, uf.trimmed().toUpper());
}

bool CEPValido(const QString &cep, const QString &uf) {
    const QString s = Limpar(cep);
    // Eight zeros are refused here because without a state no range would stop them.
    if (s.size() != 8 || !SoDigitos(s) || s == u"00000000") return false;
    const QString estado = uf.trimmed().toUpper();
    // Without a state only the form of the code is checked.
    if (estado.isEmpty()) return true;
    const int prefixo = s.left(5).toInt();
    for (const Faixa &f : kFaixasCep)
        if (estado == QLatin1String(f.uf) && prefixo >= f.de && prefixo <= f.ate) return true;
    return false;
}

bool TZvValidador::Validar() {
    m_msg.clear();
    // A text of nothing but blanks and punctuation, such as an unfilled mask "..-", counts as
    // empty.
    if (Limpar(Documento).isEmpty()) {
        if (PermiteVazio) return true;
        m_msg = QStringLiteral("Documento não informado!");
    } else {
        switch (TipoDocto) {
        case docCNPJ:
            if (!CNPJValido(Documento)) m_msg = QStringLiteral("CNPJ inválido!");
            break;
        case docCPF:
            if (!CPFValido(Documento)) m_msg = QStringLiteral("CPF inválido!");
            break;
        case docUF:
            if (!UFValida(Documento)) m_msg = QStringLiteral("UF inválida!");
            break;
        case docInscEst:
            // The state is tested first so that the message blames it and not the registration.
            if (!UFValida(Complemento.trimmed().toUpper()))
                m_msg = QStringLiteral("UF \"%1\" inválida para a inscrição estadual!").arg(Complemento);
            else if (!InscricaoEstadualValida(Documento, Complemento))
                m_msg = QStringLiteral("Inscrição estadual inválida para a UF \"%1\"!")
                            .arg(Complemento.trimmed().toUpper());
            break;
        case docCEP:
            // A blank state is allowed for a CEP, unlike for a registration, and leads to the
            // form-only check.
            if (!Complemento.trimmed().isEmpty() && !UFValida(Complemento.trimmed().toUpper()))
                m_msg = QStringLiteral("UF \"%1\" inválida para o CEP!").arg(Complemento);
            else if (!CEPValido(Documento, Complemento))
                m_msg = Complemento.trimmed().isEmpty()
                            ? QStringLiteral("CEP inválido!")
                            : QStringLiteral("CEP inválido para a UF \"%1\"!").arg(Complemento.trimmed().toUpper());
            break;
        }
    }
    if (m_msg.isEmpty()) return true;
    // m_msg stays set when this throws, so the caller can read the same text from either place.
    if (RaiseExcept) throw EZvValidadorErro(m_msg);
    return false;
}

}  // namespace zv
