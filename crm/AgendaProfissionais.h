#pragma once
// Appointment slots of the professionals: the free slots a professional's weekly hours give
// for a period, one table per weekday (`segunda` ... `domingo`), a row per chair.
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <vector>

namespace zv {

class ConexaoBanco;

// Slot starts in minutes since midnight: inicio, inicio + intervalo ... while not after fim
// (fim itself when it falls on the step). An interval below 1 counts as 1 minute.
std::vector<int> HorariosDoPeriodo(int inicio, int fim, int intervalo);

// Regenerates the free slots of `dentista` from `inicio` to `fim` inclusive: the free rows of
// the period go first (booked ones stay), then every slot time of the day's periods gets free
// rows up to the period's chairs (at least 1). `quem` is written as who generated them.
// False when a statement failed; an end before the start does nothing and succeeds.
bool GerarAgenda(ConexaoBanco *conexao, const QString &dentista, QDate inicio, QDate fim, const QString &quem);

// Time fields: the typed "hh:mm" is kept when its hours make a number other than 0; otherwise
// the field is emptied.
QString HoraAceita(const QString &texto);
// An end is refused when the period's start is set and not earlier than it.
bool FimNaoPosteriorAoInicio(const QString &inicio, const QString &fim);

// The save checks of a professional, in order; the last failing one's message, or empty.
// `especialidadeCadastrada` tells whether the speciality is in the speciality table; `campo`
// gets the field that message is about.
enum class CampoDentista { Nome, Especialidade, Cpf };
QString ConferirDentista(const QString &apelido, const QString &nome, bool especialidadeCadastrada,
                         const QString &cpf, CampoDentista *campo = nullptr);

// The professional's name carried into his treatments and slots. Every statement runs; false
// when any failed.
bool RenomearDentista(ConexaoBanco *conexao, const QString &antigo, const QString &novo);
// Inserts a professional with the next register number (id_dentista): the largest + 1, taken
// under one server lock held until the row is written, so two stations never share a number.
// The number written; -1 when the lock was not had (already said to the user), 0 when the
// insert failed.
qint64 IncluirDentista(ConexaoBanco *conexao, const QStringList &colunas, const QVariantList &valores);

// Whether any slot table holds a row of the professional; a failed look-up counts as yes, so
// nothing is deleted on a doubt.
bool DentistaTemAgenda(ConexaoBanco *conexao, const QString &nome);

}  // namespace zv
