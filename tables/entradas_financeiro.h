#pragma once
// Small steps the entry points of the finance and fiscal tables share.
#include <QtCore/QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QPlainTextEdit;
class QWidget;

namespace zv {

class TTabelasAdmin;

// Each button by its letter (E I A P) follows the right given with it.
void BotoesPorDireitos(TTabelasAdmin &e, std::initializer_list<std::pair<char, const char *>> botoes);
// The filter sheet and memo page helpers (MostrarFolhaFiltro, PaginaMemo) are in tabelasadmin.h.
// The main dataset on the statement, bound and shown.
void AbrirPrincipal(TTabelasAdmin &e, const QString &sql, const QString &titulo, const QString &modo,
                    const QString &chave, const QString &estadoJanela = QString());
// Runs once, when the window next shows (a modal window's entry point only goes on once it closed).
void AoMostrar(TTabelasAdmin &e, std::function<void()> passo);

}  // namespace zv
