#pragma once
// The transfer window: the file being moved and its progress, shown while a transfer runs.
#include <QtWidgets/QWidget>

class QLabel;
class QProgressBar;

namespace zv {

class TTransferir : public QWidget {
public:
    explicit TTransferir(QWidget *pai = nullptr);
    // Caption and task line ("Donwload", "Donwload (fr3.zip)").
    void Tarefa(const QString &titulo, const QString &texto);
    // Bytes done of the expected total; repaints at once.
    void Andamento(qint64 feito, qint64 total);
    // One step of a list of files (the step gauge).
    void Passo(int feito, int total, const QString &texto);
    // Marks the end: " Transferência completa." when it went well.
    void Concluir(bool ok);

    QLabel *PnTarefa;
    QProgressBar *Progresso, *Etapa;
};

}  // namespace zv
