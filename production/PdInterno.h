#pragma once
// Small helpers the production units share: values of the current row, quoting, refusals,
// the server's date and one-value reads. Included only by the production module's sources.
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QWidget>

namespace zv {
class GravacaoConjunta;
}

namespace zv::producao {

// A handler for a signal: a silent cancel ends it there.
template <class F> auto Seguro(F fn) {
    return [fn] {
        try {
            fn();
        } catch (const EAbort &) {
        }
    };
}

inline QString Q(const QString &texto) { return ColocarAspas(texto); }
inline QString Q(double valor) { return ColocarAspas(ConverterRealSql(valor)); }
inline bool Editando(const sql::Dataset *ds) {
    return ds && (ds->State() == sql::DatasetState::Edit || ds->State() == sql::DatasetState::Insert);
}
inline QString Texto(const sql::Dataset *ds, const char *campo) {
    const sql::Field *f = ds && ds->Active() ? ds->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}
inline double Numero(const sql::Dataset *ds, const char *campo) {
    const sql::Field *f = ds && ds->Active() ? ds->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsFloat() : 0.0;
}
inline QDate Data(const sql::Dataset *ds, const char *campo) {
    const sql::Field *f = ds && ds->Active() ? ds->FindField(QLatin1String(campo)) : nullptr;
    return f ? f->AsDateTime().date() : QDate();
}
inline void Valor(sql::Dataset *ds, const char *campo, const QVariant &valor) {
    if (sql::Field *f = ds->FindField(QLatin1String(campo))) f->SetValue(valor);
}

// A refusal: the message (after the nickname when it opens with a blank or a comma), focus on
// the control when one is given, then the action ends silently.
[[noreturn]] inline void Recusar(const QString &texto, quint32 cor = Cor::Vermelho,
                                 const QString &tipo = QStringLiteral("OK"), QWidget *focar = nullptr) {
    const bool apelido = texto.startsWith(QLatin1Char(' ')) || texto.startsWith(QLatin1Char(','));
    MostrarMensagem(apelido ? ApelidoUsuario + texto : texto, QStringLiteral("Atenção"), tipo, cor, focar);
    Abortar();
}
// A notice that lets the action go on.
inline void Avisar(const QString &texto, quint32 cor = Cor::Vermelho, const QString &tipo = QStringLiteral("OK")) {
    const bool apelido = texto.startsWith(QLatin1Char(' ')) || texto.startsWith(QLatin1Char(','));
    MostrarMensagem(apelido ? ApelidoUsuario + texto : texto, QStringLiteral("Atenção"), tipo, cor);
}
// A question on yellow (after the nickname as above); true for "SIM".
inline bool Perguntar(const QString &texto) {
    const bool apelido = texto.startsWith(QLatin1Char(' ')) || texto.startsWith(QLatin1Char(','));
    return MostrarMensagem(apelido ? ApelidoUsuario + texto : texto, QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) ==
           QLatin1String("SIM");
}

// A panel over its form: fitted to its contents, centred, in front, the control focused.
inline void MostrarNoCentro(QWidget *painel, QWidget *foco) {
    painel->adjustSize();
    const QWidget *tela = painel->parentWidget();
    painel->move((tela->width() - painel->width()) / 2, (tela->height() - painel->height()) / 2);
    painel->show();
    painel->raise();
    foco->setFocus();
}

inline QDateTime Agora() {
    LeDataServidor(Rede());
    return DataHoraServidor.isValid() ? DataHoraServidor : QDateTime::currentDateTime();
}
inline QDate Hoje() {
    LeDataServidor(Rede());
    return DataServidor.isValid() ? DataServidor : QDate::currentDate();
}
inline QString DataHoraSql(const QDateTime &d) { return Q(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))); }

inline QString PrimeiroValor(const QString &sql) {
    QSqlQuery q;
    if (!AbreSql(q, Rede(), sql) || !q.next()) return QString();
    return q.value(0).toString();
}

// The receipts and expenses of a document: its own number and the instalments "N-F01", "N-F0".
inline QString CondicaoDocumentoRecPag(const QString &empresa, const QString &numero) {
    return "Empresa=" + Q(empresa) + " and (Documento=" + Q(numero) + " or Documento like " +
           Q(EscaparLike(numero) + "-%") + ")";
}

// An empty conclusion in SQL: earlier than the mark, or null.
QString Vazia(const QString &coluna);
// One statement; the rows it changed, -1 when it failed (reported like every failed statement).
int Afetadas(const QString &sql);

// The product row of a code in a company: record number and kind; empty when there is none.
struct Produto {
    QString recno, tipo, codigo;
    bool Existe() const { return !recno.isEmpty(); }
    bool Servico() const { return tipo == QStringLiteral("Serviço"); }
};
Produto BuscarProduto(const QString &codigo, const QString &empresa);
// The company whose stock a raw material moves: its stock company, else its own.
QString EmpresaEstoque(const QString &empresaBaixa, const QString &empresa);

// Whether a document's items and raw materials move stock: an order's do, a quote's never.
// Concluding, reopening and deleting all ask this one question.
inline bool MovimentaEstoque(const QString &numero) { return numero.trimmed().startsWith(QLatin1String("OP")); }

// Concludes one item at the time given (or reopens it, with an invalid time) by a write that
// only changes it when it is not so already; the item of an order then moves its quantity into
// (out of) its company's stock. 1 when this call changed it, 0 when it already was so or is gone
// (another station did it), -1 when a write failed. Joins the caller's transaction; with the caller's
// unit, its stock move is undone there. The item is a row of `tabela` (the archived items in the
// history view).
int MudarConclusaoItem(const QString &recno, const QDateTime &conclusao, GravacaoConjunta *desfazer = nullptr,
                       const QString &tabela = QStringLiteral("produtos"));

// A relative change ("+" or "-") of a product's balance; services and missing products move
// nothing. False when the write failed. With an undo, the reverse move is noted there.
bool MoverSaldo(const Produto &p, const QString &sinal, double qtde, GravacaoConjunta *desfazer = nullptr);

// The end of a failure message: what was left done, when something was.
QString FicouFeito(const QStringList &restou);

}  // namespace zv::producao
