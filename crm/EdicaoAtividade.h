#pragma once
// The rules of the organizer's data fields while an activity is edited: who may change which
// column, and the checks of the system, priority and return date. The organizer keeps the
// accepted values until "Salvar" writes them.
#include <QtCore/QString>

namespace zv {

struct ContextoEdicao {
    bool arquivo = false;             // the archive view
    QString usuario, tipoUsuario;     // the logged user and his type
    QString criador, responsavel;     // of the activity
    bool direitoAlterarAtividade = false;  // parlivoalteraratividade
    bool direitoAlterarPrazo = false;      // parlivoalterarprazo
    QString solucao;                  // the solution as it stands
    bool fimPreenchido = false;       // the activity is concluded
};

struct ResultadoCampo {
    QString recusa;  // the message after the nickname; empty when accepted
    QString valor;   // the value kept: the typed one normalised, or empty when a refusal clears it
    bool limpar = false;  // a refusal that clears the field instead of restoring it
    enum class Foco { Campo, Solucao, Fim } foco = Foco::Campo;
};

// The rule of one column (lower-case name) for the value typed. Columns without a rule take
// the value as typed.
ResultadoCampo RegraCampoAtividade(const QString &campo, const QString &valor, const ContextoEdicao &c);

// Columns that are never typed into.
bool CampoSomenteLeitura(const QString &campo);

}  // namespace zv
