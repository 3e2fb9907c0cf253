#pragma once
// The sweeps start from a program already installed and logged in. Its databases are made once
// per test server and build of this executable, by a first start and the first user's login in
// a start-up folder of their own, then filled with what a month of work leaves (empresacomdados.h);
// each sweep then copies them into its own databases and starts the program there, so it pays a
// copy and a plain start, not a first start.
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

namespace zv::teste {

// The prepared company database of this build on the test server; "<name>tmp" is its scratch
// twin.
QString BancoPronto();

// Makes the prepared databases unless the server already holds them whole. The first process
// to ask makes them under a server lock; the others wait for it. False, with `erro`, when the
// first start or the login failed: nothing half made is kept.
bool GarantirProgramaPronto(QString &erro);

// Copies every table of the prepared databases, rows included, into `banco` and `banco`tmp,
// which exist and are empty.
bool CopiarProgramaPronto(QSqlDatabase adm, const QString &banco, QString &erro);

// One statement on `db`; false with the server's word and the statement in `erro`.
bool Executar(QSqlDatabase db, const QString &sql, QString &erro);

}  // namespace zv::teste
