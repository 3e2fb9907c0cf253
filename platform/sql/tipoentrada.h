#pragma once
// The kind of an input: what it can store, so that typed text is stored as typed or refused,
// never cut, never turned into 0, never a code off its list. A bound input takes its kind from
// its column (type, length, decimals, sign, list); an input that is not bound gets one from its
// screen (entradatipada.h). QtCore only: the dataset's fields check typed text with it.
//
//   LerPeloTipo(TipoEntrada::Valor(), "1.234,56", gravar, motivo)   -> true, "1234,56"
//   LerPeloTipo(TipoEntrada::Valor(), "-50", gravar, motivo)        -> false, negative refused
//   LerPeloTipo(TipoEntrada::Data(), "01122026", gravar, motivo)    -> true, "01/12/2026"
//   LerPeloTipo(TipoEntrada::MesAno(), "122026", gravar, motivo)    -> true, "12/2026"
//   LerPeloTipo(TipoEntrada::Lista({"Gerente", "Vendedor"}), "v", gravar, motivo) -> true, "Vendedor"
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace zv::sql {

enum class Especie : quint8 {
    Nenhuma,     // no kind given: the census fails on it
    Texto,       // text of up to `tamanho` characters (0: a long text)
    Inteiro,
    Valor,       // an amount of money
    Quantidade,
    Taxa,        // a rate or a percentage
    Numero,      // another number (a difference, a measure) that may be negative
    Data,
    Hora,
    DataHora,
    Lista,       // a code of a fixed list
    Consulta,    // a look-up over a table
    Marca,       // a check box
};

struct TipoEntrada {
    Especie especie = Especie::Nenhuma;
    int tamanho = 0;        // Texto: characters; Inteiro: digits; 0 without a limit
    int casas = -1;         // numbers: decimals at most; -1 free
    bool negativo = false;  // numbers: a negative may be stored
    QStringList valores;    // Lista: the values it takes
    QString forma;          // Texto: the pattern a whole text matches; empty: any
    QString nomeForma;      // what that pattern is, for the census and the refusal ("e-mail", "CEP")
    QString proibidos;      // Texto: characters it refuses while typed (a save that would remove them)
    QString mascara;        // Texto: its separators, put in when only the digits are typed ("99/9999")
    bool (*conferir)(const QString &) = nullptr;  // Texto: what a whole text must also pass (check digits)
    QString recusaConferir;                      // why a text that fails it is refused
    std::function<QStringList()> listar;  // Consulta: the rows it lists, read when needed
    QString tabela, coluna;               // Consulta: where they come from, for the census
    QString semValores;                   // Lista, Consulta: the refusal's words while it has no value (what to register first)

    static TipoEntrada Texto(int tamanho);
    // A text whose save would strip those characters: they are refused as they are typed instead.
    static TipoEntrada TextoSem(int tamanho, const QString &proibidos);
    static TipoEntrada Inteiro(bool negativo = false, int digitos = 0);
    static TipoEntrada Email(int tamanho);
    static TipoEntrada Cep();     // 99999-999, the dash optional
    static TipoEntrada Cpf();     // 999.999.999-99 or its digits alone, with right check digits
    static TipoEntrada Cnpj();    // 99.999.999/9999-99 or its digits alone, with right check digits
    static TipoEntrada DiaMes();  // dd/mm of a day of the year (29/02 included)
    static TipoEntrada MesAno();  // mm/yyyy, stored with its bar also when typed as 122026
    static TipoEntrada Valor(int casas = 2, bool negativo = false);
    static TipoEntrada Quantidade(int casas = -1, bool negativo = false);
    static TipoEntrada Taxa(int casas = -1, bool negativo = false);
    static TipoEntrada Numero(int casas = -1);
    static TipoEntrada Data();
    static TipoEntrada Hora();
    static TipoEntrada DataHora();
    static TipoEntrada Lista(const QStringList &valores);
    static TipoEntrada Consulta(std::function<QStringList()> listar, const QString &tabela = QString(),
                                const QString &coluna = QString());
    static TipoEntrada Marca();

    bool Definido() const { return especie != Especie::Nenhuma; }
    bool Numerico() const;
    bool Listado() const { return especie == Especie::Lista || especie == Especie::Consulta; }
    QStringList Valores() const;  // Lista's values, or what Consulta lists now
};

// The check digits of a CPF (11 digits) or a CNPJ (14), the separators . / - skipped.
bool DigitosConferem(const QString &documento, bool cnpj);

// Short words for the census: "texto de 20", "valor", "quantidade sem negativo", "lista (S, N)".
QString DescreverTipo(const TipoEntrada &tipo);

// The listed value typed text names: itself in any case, else the first that begins with it
// (in any case); empty when none does.
QString ValorDaLista(const QStringList &lista, const QString &digitado);

// Typed text read by the kind: true with the text to store (the listed value it names, a date
// typed as digits with its bars, an amount in plain Brazilian form); false with why, in words
// that follow the field's name ("não aceita valor negativo"). Empty text is taken as empty,
// except in a list that lists nothing.
bool LerPeloTipo(const TipoEntrada &tipo, const QString &digitado, QString &aGravar, QString &motivo);

// The refusal of a text LerPeloTipo refused, for the input named `nome`: it quotes the text
// as read, so the blank an editable list's empty first row leaves before what is typed there
// is not shown as typed (a text's blanks are its own and stay).
QString TextoRecusado(const TipoEntrada &tipo, const QString &digitado, const QString &nome, const QString &motivo);

// While typing: false when `texto` can no longer become a value of the kind (a letter in a
// number, a character beyond the length, more decimals than it keeps, a start no listed value
// has). A sign, a separator or a half-typed date can still become one.
bool PodeSerDoTipo(const TipoEntrada &tipo, const QString &texto);

}  // namespace zv::sql
