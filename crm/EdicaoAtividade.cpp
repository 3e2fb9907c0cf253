/*
 * Decides whether a typed value may enter a column of an activity and what is kept of it.
 * RegraCampoAtividade refuses the read-only columns, then goes through one block per column or
 * group of columns, and the block that matches gives the answer. It stores nothing: the result
 * carries the message, the value to keep, whether to clear the field and where to put the focus.
 * Rights are judged from the context handed in, while priority and system are looked up in the
 * database.
 */
#include "crm/EdicaoAtividade.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "crm/OperacoesAtividade.h"
#include "database/funcoessql.h"

#include <QtCore/QStringList>

namespace zv {

namespace {

// An empty user never matches; otherwise an activity without a creator would belong to a session
// without a user.
bool Eu(const QString &nome, const QString &usuario) {
    return !usuario.isEmpty() && ConverterMaiusculas(nome) == ConverterMaiusculas(usuario);
}

// A value exists in a lookup table (compared as text, never as a pattern).
bool Existe(const QString &tabela, const QString &coluna, const QString &valor) {
    // Table and column are joined in as they stand, so callers pass literals; only the value is
    // quoted.
    return RetornaValorSql(QStringLiteral("select count(*) from ") + tabela + " where " + coluna + "=" +
                               ColocarAspas(valor),
                           nullptr)
               .toInt() > 0;
}

// Without limpar the field goes back to its former content; callers that set it pass an empty
// value along.
ResultadoCampo Recusa(const QString &texto, const QString &valor = QString(), bool limpar = false) {
    ResultadoCampo r;
    r.recusa = texto;
    r.valor = valor;
    r.limpar = limpar;
    return r;
}

}  // namespace

bool CampoSomenteLeitura(const QString &campo) {
    // Entries must be lower-case, since the name is lowered before the search.
    static const QStringList cinza{"numero", "inicio", "atendente", "responsavel", "previsaoconclusao", "objeto"};
    return cinza.contains(campo.toLower());
}

ResultadoCampo RegraCampoAtividade(const QString &campoDado, const QString &valor, const ContextoEdicao &c) {
    const QString campo = campoDado.toLower();
    // Starts as an acceptance of the typed text; a block returns it, alters its value first or
    // returns a refusal instead. Columns without a block reach the last return with it unchanged.
    ResultadoCampo ok;
    ok.valor = valor;
    // Comes before the blocks on rights, so not even a SUPERVISOR gets past it.
    if (CampoSomenteLeitura(campo)) return Recusa(QStringLiteral(" os Campos em Cinza não podem ser Alterados !!!"));

    if (campo == QLatin1String("resumoproblema")) {
        if (c.arquivo) return Recusa(QStringLiteral(", registros concluídos não podem ser alterados !!!"));
        // Creator and responsible may start typing, but the change itself needs the right of anyone.
        if (!c.direitoAlterarAtividade)
            return Recusa(QStringLiteral(
                ", esse campo só pode ser alterado pelo Criador, Responsável ou com direitos especiais !!!"));
        return ok;
    }
    static const QStringList doCriador{"cliente", "contato", "versao", "prioridade", "total", "empresa"};
    if (doCriador.contains(campo)) {
        if (!Eu(c.criador, c.usuario) && c.tipoUsuario != QLatin1String("SUPERVISOR"))
            return Recusa(QStringLiteral(", esse campo só pode ser alterado por [") + c.criador +
                          QStringLiteral("] ou por um Supervisor !!!"));
        // An empty priority passes without a lookup; any other must be in the table.
        if (campo == QLatin1String("prioridade") && !Aparar(valor).isEmpty() &&
            !Existe(QStringLiteral("priori"), QStringLiteral("prioridade"), Aparar(valor)))
            return Recusa(QStringLiteral("Tipo de Prioridade não Cadastrado !!!"), QString(), true);
        return ok;
    }
    if (campo == QLatin1String("prazoconclusao")) {
        if (!c.direitoAlterarPrazo) return Recusa(QStringLiteral(", você não tem direito a alterar este campo !!!"));
        if (!VerificarDataVazia(valor) && !ConverterTextoDataHora(valor).isValid())
            return Recusa(QStringLiteral("Data Invalida !!!"), QString(), true);
        return ok;
    }
    if (campo == QLatin1String("sistema")) {
        // Normalised before the lookup, so the text that is checked is also the text that is kept.
        ok.valor = ConverterMaiusculas(RemoverCaracteresSql(Aparar(valor)));
        if (!ok.valor.isEmpty() && !Existe(QStringLiteral("versao"), QStringLiteral("NomeResumido"), ok.valor))
            return Recusa(QStringLiteral("Código do Sistema não Encontrado !!!"), QString(), true);
        return ok;
    }
    if (campo == QLatin1String("retornocliente")) {
        // A leading blank clears the return.
        if (valor.isEmpty() || valor.startsWith(QLatin1Char(' '))) {
            ok.valor.clear();
            return ok;
        }
        // The checks run from the value to the state of the activity: valid date, right to return
        // it, solution filled in, activity concluded. The first failure decides the message, and
        // the last two also send the focus to the field that is missing.
        if (!ConverterTextoDataHora(valor).isValid()) return Recusa(QStringLiteral("Data Invalida !!!"), QString(), true);
        if (!PodeRetornarAtividade(c.criador, c.responsavel, c.usuario, c.tipoUsuario))
            return Recusa(QStringLiteral("A Baixa da Atividade só pode ser feita pelo Criador ou Responsável da "
                                         "pendência ou pelo SUPERVISOR !!!"),
                          QString(), true);
        if (Aparar(c.solucao).isEmpty()) {
            ResultadoCampo r = Recusa(
                QStringLiteral("O Campo de Solução deve ser Preenchido antes da Baixa da Atividade !!!"), QString(), true);
            r.foco = ResultadoCampo::Foco::Solucao;
            return r;
        }
        if (!c.fimPreenchido) {
            ResultadoCampo r = Recusa(
                QStringLiteral("Não é possível Retornar ao cliente sem ter concluído a Atividade !!!"), QString(), true);
            r.foco = ResultadoCampo::Foco::Fim;
            return r;
        }
        return ok;
    }
    return ok;
}

}  // namespace zv
