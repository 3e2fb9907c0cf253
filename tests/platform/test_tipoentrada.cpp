// What an input of each kind takes: typed text read into what is stored, or refused with why;
// and what it lets be typed at all.
#include "platform/sql/tipoentrada.h"

#include <gtest/gtest.h>

using zv::sql::LerPeloTipo;
using zv::sql::PodeSerDoTipo;
using zv::sql::TipoEntrada;

namespace {

// Two tables drive the two questions asked of a TipoEntrada. The first test hands finished text to
// LerPeloTipo, which returns whether it is accepted and fills either the text to store or the
// reason for refusal. The second hands text still being typed to PodeSerDoTipo, which only answers
// yes or no. The answers can differ for the same type: a lone "-" may be typed into a Valor, yet
// "-50" is refused when read. Rows share no results, so a new rule needs only a new row in the
// table it concerns.
TEST(TipoEntrada, LeOuRecusaPeloTipo) {
    // Three of these values begin with "v", so the row typing "v" depends on their order: it
    // expects Vendedor, the first of them listed. "vr" must still give VR, because a whole match
    // in either case wins over an earlier value that merely shares a beginning.
    const TipoEntrada lista = TipoEntrada::Lista({"Gerente", "Vendedor", "VISA", "VR"});
    // The number rows pin down how a lone dot is read. With two decimal places "1.234" is 1234,
    // since three digits after the dot can only be a thousands group; with three places the same
    // text is "1,234". "1234.56" has two digits after its dot, so it reads as decimal.
    const struct {
        const char *caso;
        // Each row builds its own type, because the limits belong to it: Valor() refuses "-50"
        // while Valor(2, true) stores it, and Inteiro(false, 7) takes seven digits but not eight.
        TipoEntrada tipo;
        // Masks nobody filled in count as blank input, not as errors. An empty date mask is stored
        // as "", but an empty CPF mask is stored just as it stands, spaces and dots included.
        const char *digitado;
        bool aceito;
        // Compared exactly, so it fixes the stored form too: "150380" becomes "15/03/1980" and
        // "12.345.678,9" loses its thousands dots without gaining a second decimal, while a CPF
        // keeps whichever form was typed, masked or bare.
        const char *gravado;  // or the reason refused
    } casos[] = {
        {"valor como a grade mostra", TipoEntrada::Valor(), "1.234,56", true, "1234,56"},
        {"valor sem milhar", TipoEntrada::Valor(), "1234,56", true, "1234,56"},
        {"valor com ponto decimal", TipoEntrada::Valor(), "1234.56", true, "1234,56"},
        {"milhões", TipoEntrada::Valor(), "12.345.678,9", true, "12345678,9"},
        {"ponto de milhar sem vírgula", TipoEntrada::Valor(2), "1.234", true, "1234"},
        {"ponto decimal onde cabem 3 casas", TipoEntrada::Quantidade(3), "1.234", true, "1,234"},
        {"pontos fora dos milhares", TipoEntrada::Valor(), "1.23,5", false, "não é um número"},
        {"letras num valor", TipoEntrada::Valor(), "abc-50", false, "não é um número"},
        {"letras no meio", TipoEntrada::Valor(), "12a,5", false, "não é um número"},
        {"valor negativo", TipoEntrada::Valor(), "-50", false, "não aceita valor negativo"},
        {"negativo onde cabe", TipoEntrada::Valor(2, true), "-50", true, "-50"},
        {"casas além da coluna", TipoEntrada::Valor(2), "1,234", false, "cabem no máximo 2 casas decimais"},
        {"quantidade negativa", TipoEntrada::Quantidade(), "-2", false, "não aceita valor negativo"},
        {"taxa negativa", TipoEntrada::Taxa(), "-1,5", false, "não aceita valor negativo"},
        {"inteiro com milhar", TipoEntrada::Inteiro(), "1.234", true, "1234"},
        {"inteiro com decimal", TipoEntrada::Inteiro(), "1.5", false, "só aceita números inteiros"},
        {"inteiro com vírgula", TipoEntrada::Inteiro(), "8,5", false, "só aceita números inteiros"},
        {"inteiro com letras", TipoEntrada::Inteiro(), "abc12", false, "não é um número"},
        {"valor em branco", TipoEntrada::Valor(), "  ", true, ""},
        {"data em dígitos", TipoEntrada::Data(), "01122026", true, "01/12/2026"},
        {"data de seis dígitos", TipoEntrada::Data(), "150380", true, "15/03/1980"},
        {"data impossível", TipoEntrada::Data(), "31/02/2026", false, "não é uma data válida"},
        {"data de zeros é branca", TipoEntrada::Data(), "00/00/0000", true, ""},
        {"zeros que não são data", TipoEntrada::Data(), "0000", false, "não é uma data válida"},
        {"máscara vazia de data", TipoEntrada::Data(), "  /  /    ", true, ""},
        {"hora em dígitos", TipoEntrada::Hora(), "0830", true, "08:30"},
        {"meia-noite", TipoEntrada::Hora(), "00:00", true, "00:00"},
        {"hora impossível", TipoEntrada::Hora(), "25:00", false, "não é uma hora válida"},
        {"data e hora em dígitos", TipoEntrada::DataHora(), "011220260830", true, "01/12/2026 08:30"},
        {"lista: início completa", lista, "v", true, "Vendedor"},
        {"lista: outra caixa", lista, "gerente", true, "Gerente"},
        {"lista: inteiro antes do início", lista, "vr", true, "VR"},
        {"lista: fora dela", lista, "ZZZ", false, "não está na lista"},
        {"lista: vazio fica vazio", lista, "", true, ""},
        {"lista sem valores", TipoEntrada::Lista({}), "a", false, "a lista não tem valores"},
        {"consulta", TipoEntrada::Consulta([] { return QStringList{"Matriz", "Filial"}; }), "fi", true, "Filial"},
        {"inteiro de sete dígitos", TipoEntrada::Inteiro(false, 7), "3550308", true, "3550308"},
        {"inteiro além dos dígitos", TipoEntrada::Inteiro(false, 7), "35503081", false, "cabem no máximo 7 dígitos"},
        {"e-mail", TipoEntrada::Email(30), "ana@x.com.br", true, "ana@x.com.br"},
        {"e-mail sem arroba", TipoEntrada::Email(30), "semarroba", false, "não é um e-mail válido"},
        {"e-mail sem domínio", TipoEntrada::Email(30), "ana@x", false, "não é um e-mail válido"},
        {"e-mail em branco", TipoEntrada::Email(30), "", true, ""},
        {"CEP", TipoEntrada::Cep(), "16400-000", true, "16400-000"},
        {"CEP de letras", TipoEntrada::Cep(), "abcde", false, "não é um CEP válido"},
        {"CPF com a máscara", TipoEntrada::Cpf(), "529.982.247-25", true, "529.982.247-25"},
        {"CPF só em dígitos", TipoEntrada::Cpf(), "52998224725", true, "52998224725"},
        {"CPF de dígito errado", TipoEntrada::Cpf(), "529.982.247-24", false, "dígito verificador do CPF incorreto"},
        {"CPF curto", TipoEntrada::Cpf(), "529.982.247", false, "não é um CPF válido"},
        {"máscara vazia de CPF", TipoEntrada::Cpf(), "   .   .   -  ", true, "   .   .   -  "},
        {"CNPJ com a máscara", TipoEntrada::Cnpj(), "11.222.333/0001-81", true, "11.222.333/0001-81"},
        {"CNPJ só em dígitos", TipoEntrada::Cnpj(), "11222333000181", true, "11222333000181"},
        {"CNPJ de dígito errado", TipoEntrada::Cnpj(), "11.222.333/0001-80", false, "dígito verificador do CNPJ incorreto"},
        {"CPF onde cabe CNPJ", TipoEntrada::Cnpj(), "52998224725", false, "não é um CNPJ válido"},
        {"dia do ano", TipoEntrada::DiaMes(), "29/02", true, "29/02"},
        {"dia que o ano não tem", TipoEntrada::DiaMes(), "31/02", false, "não é um dia/mês válido"},
        {"mês e ano só em dígitos", TipoEntrada::MesAno(), "122026", true, "12/2026"},
        {"mês e ano com a barra", TipoEntrada::MesAno(), "12/2026", true, "12/2026"},
        {"mês 13", TipoEntrada::MesAno(), "132026", false, "não é um mês (mm/aaaa) válido"},
        {"mês de um dígito", TipoEntrada::MesAno(), "3/2026", false, "não é um mês (mm/aaaa) válido"},
        {"texto no limite", TipoEntrada::Texto(5), "abcde", true, "abcde"},
        {"texto um além", TipoEntrada::Texto(5), "abcdef", false, "cabem no máximo 5 caracteres"},
        {"texto que a gravação tiraria", TipoEntrada::TextoSem(20, "'%;"), "D'Ávila 50%", false,
         "não aceita os caracteres ' % ;"},
        {"texto sem eles", TipoEntrada::TextoSem(20, "'%;"), "Dona Ávila, 10-A", true, "Dona Ávila, 10-A"},
    };
    for (const auto &c : casos) {
        // The checks below are the same lines for every row, so without this a failure would not
        // tell which row broke.
        SCOPED_TRACE(c.caso);
        // Declared inside the loop so that text left by one row cannot satisfy the next.
        QString gravar, motivo;
        // Has to run before the next check, since this call fills gravar and motivo. EXPECT rather
        // than ASSERT lets the text be compared, and later rows run, even when the answer is
        // wrong.
        EXPECT_EQ(LerPeloTipo(c.tipo, QString::fromUtf8(c.digitado), gravar, motivo), c.aceito);
        // The row's expected answer, not the returned one, picks the string to compare; the other
        // string goes unchecked. A null QString equals an empty one, so rows expecting "" also
        // pass when gravar is left untouched.
        EXPECT_EQ(c.aceito ? gravar : motivo, QString::fromUtf8(c.gravado));
    }
}

// Covers text on its way to being complete: "01/1" is no date yet but must be allowed, or the user
// could never reach "01/12/2026". What is refused here is text that already breaks the type, such
// as "01/1a" or a second comma in a value.
TEST(TipoEntrada, OQuePodeSerDigitado) {
    const struct {
        TipoEntrada tipo;
        // The whole content of the field, not the last key: "1,234" fails in Valor(2) for its
        // third decimal, and "7" fails in a list of "0" and "1" because neither begins with it.
        const char *texto;
        bool pode;
    } casos[] = {
        {TipoEntrada::Valor(), "a", false},         {TipoEntrada::Valor(), "-", true},
        {TipoEntrada::Valor(), "1.234,5", true},    {TipoEntrada::Valor(2), "1,234", false},
        {TipoEntrada::Valor(), "1,2,3", false},     {TipoEntrada::Inteiro(), "12,", false},
        {TipoEntrada::Data(), "01/1", true},        {TipoEntrada::Data(), "01/1a", false},
        {TipoEntrada::Hora(), "08:3", true},        {TipoEntrada::Lista({"0", "1"}), "7", false},
        {TipoEntrada::Lista({"VISA"}), "vi", true}, {TipoEntrada::Lista({}), "x", false},
        {TipoEntrada::Texto(3), "abcd", false},     {TipoEntrada::Inteiro(false, 3), "12a", false},
        {TipoEntrada::Inteiro(false, 3), "123", true}, {TipoEntrada::Inteiro(false, 3), "1234", false},
        {TipoEntrada::MesAno(), "1220", true},     {TipoEntrada::MesAno(), "12/20", true},
        {TipoEntrada::MesAno(), "12a", false},     {TipoEntrada::MesAno(), "12-2026", false},
    };
    // These rows have no name, so the failure message identifies them by the type's description
    // and the text; it is built only when the check fails.
    for (const auto &c : casos)
        EXPECT_EQ(PodeSerDoTipo(c.tipo, QString::fromUtf8(c.texto)), c.pode)
            << zv::sql::DescreverTipo(c.tipo).toStdString() << " " << c.texto;
}

}  // namespace
