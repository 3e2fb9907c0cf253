#pragma once
// Appointment slots of the professionals: the free slots a professional's weekly hours give
// for a period, one table per weekday (`segunda` ... `domingo`), a row per chair.
#include <QtCore/QDate>
#include <QtCore/QString>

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

}  // namespace zv
