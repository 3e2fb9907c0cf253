#pragma once
// The customer register's rules that do not need the form: field normalisations, the checks
// of a due day, a price type and an e-mail, the look-ups of other customers and of a postal
// code, and the screens of other modules the register opens.
#include "core/rede.h"
#include "platform/comum/eabort.h"

#include <QtCore/QString>

#include <functional>

namespace zv {

class ConexaoBanco;
namespace sql {
class Dataset;
}

// The shared database, and the first column of a statement's first row there ("" when none).
ConexaoBanco *RedeCliente();
QString PrimeiroValor(const QString &sql);
// What a register adds to its refusal of an activity while the activity table is still empty:
// where activities are made (`onde`: "na aba Complemento") and, to whoever may not make them,
// who does. Empty once the table has a row.
QString OndeSeCadastramAtividades(const QString &onde);
// Runs a handler of a control: a silent cancel ends it there.
template <class F> void SemCancelar(F &&fn) {
    try {
        fn();
    } catch (const EAbort &) {
    }
}

// The message convention of the registers: a text that begins with a comma or a blank is
// shown after the user's nickname.
QString TextoUsuario(const QString &texto);

// Characters that never reach an address field: ' % ; " \ `.
QString TirarCaracterSql(const QString &texto);
// A typed code: empty stays empty; with letters, upper case without the forbidden
// characters; otherwise its digits as a 10-digit number ("123" -> "0000000123").
QString NormalizarCodigoCliente(const QString &texto);
// Empty, or a whole number from 1 to 31.
bool DiaVencimentoValido(const QString &texto);
// Price type of a customer: empty or "0".."4" are accepted; "0" is stored as empty.
bool TipoPrecoValido(const QString &texto);
// A CPF or CNPJ counts as typed when its digits form a number above zero.
bool DocumentoPreenchido(const QString &texto);

// The trade name of another customer (recno other than `recno`) whose column holds the value
// as typed; empty when none. The column comes from the code.
QString OutroClienteCom(const QString &coluna, const QString &valor, const QString &recno);
// The same for a CPF or CNPJ column, compared by its digits: "529.982.247-25" and
// "52998224725" are one document however either was typed or stored.
QString OutroClienteComDocumento(const QString &coluna, const QString &numero, const QString &recno);

// The postal code table: the address of a code, adding a missing district or street type to
// their tables.
struct EnderecoCep {
    bool achou = false;
    QString bairro, tipologradouro, logradouro, uf, cidade;
};
EnderecoCep ProcurarCep(const QString &cep);

// State name of the current company (its siglaestado looked up in estado).
QString EstadoDaEmpresa();

// Module names of the clinic and dental editions, compared whole with the shell's.
extern const QString ModuloClinica;
extern const QString ModuloDental;

// Screens of other modules the register opens with an argument; each module installs its own,
// and one not installed tells the user it is not there.
struct ServicosCliente {
    std::function<void(const QString &recno)> AtivarContrato;                 // contract printing
    std::function<void(const QString &vendedor)> EditarFuncionario;           // employee register
    std::function<void()> EditarDentista;                                     // professionals table
    std::function<void(const QString &cnpj, sql::Dataset &cliente)> ConsultarCnpj;  // CNPJ look-up into the record
};
ServicosCliente &ServicosCadastroCliente();
// Shows that the screen is not part of this version.
void TelaNaoDisponivel(const QString &tela);

}  // namespace zv
