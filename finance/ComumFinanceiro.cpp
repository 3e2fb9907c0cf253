/*
 * Shared helpers for finance screens: database connections, messages to the user, text for SQL and
 * display, and small widgets. The message helpers put ApelidoUsuario before the text; Aviso and
 * Recusar then call Abortar(), while Perguntar returns the answer. TextoFalhaGravacao only builds
 * the failure text and logs leftovers, so showing it is up to the caller.
 */
#include "finance/ComumFinanceiro.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/funcoessql.h"
#include "database/gravacaoconjunta.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace zv::financeiro {

ConexaoBanco *Rede() { return ConexaoPorTipo(QStringLiteral("rede")); }
ConexaoBanco *Tmp() { return ConexaoPorTipo(QStringLiteral("tmp")); }

void Aviso(const QString &texto, QWidget *foco, const QString &tipo) {
    MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Atenção"), tipo, 0, foco);
    Abortar();
}

bool Perguntar(const QString &texto) {
    // Any answer other than exactly "SIM" counts as no.
    return MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Responda-me"), QStringLiteral("?")) ==
           QLatin1String("SIM");
}

void Recusar(const QString &texto, QWidget *foco, const QString &titulo) {
    MostrarMensagem(ApelidoUsuario + texto, titulo, QStringLiteral("ERRO"), 0, foco);
    Abortar();
}

QString Numero(double valor) { return FormatarNumero(valor, 2); }

QString DataSql(const QDate &data) {
    // An invalid date gives the bare word null, so callers must not put quotes around the result.
    return data.isValid() ? FormatarDataSql(FormatarData(data)) : QStringLiteral("null");
}

QString TextoCampo(const sql::Dataset *ds, const QString &campo) {
    // A null, closed or empty dataset and an unknown field all give "", the same as a blank value.
    const sql::Field *f = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(campo) : nullptr;
    return f ? f->AsString() : QString();
}

QString TextoFalhaGravacao(const GravacaoConjunta &g, const QString &inicio) {
    const QString motivo = g.Motivo().isEmpty() ? QString() : " (" + g.Motivo() + ")";
    if (g.Restos().isEmpty()) return inicio + motivo + ", nada foi alterado. Tente novamente !!!";
    // The title logged here must match the one quoted in the message below, which sends the user
    // to it.
    GravarLog(QStringLiteral("Gravação incompleta"), g.Restos().join(QStringLiteral("\r\n")));
    return inicio + motivo + ", e parte do que já tinha sido gravado não pôde ser desfeito (veja \"Gravação "
                             "incompleta\" no log). Confira o documento antes de tentar novamente !!!";
}

QLineEdit *Edit(QWidget *pai, const char *nome, int largura) {
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // Zero or a negative width leaves the minimum width untouched.
    if (largura > 0) e->setMinimumWidth(largura);
    return e;
}

QLabel *Rotulo(const QString &texto, QWidget *pai) { return new QLabel(texto, pai); }

}  // namespace zv::financeiro
