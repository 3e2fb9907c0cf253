#include "core/transferir.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

namespace zv {

TTransferir::TTransferir(QWidget *pai) : QWidget(pai, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("Transferir"));
    setWindowTitle(QStringLiteral("Transferir"));
    auto *ly = new QVBoxLayout(this);
    PnTarefa = new QLabel(this);
    PnTarefa->setObjectName(QStringLiteral("PnTarefa"));
    PnTarefa->setMinimumWidth(360);
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setRange(0, 0);
    Etapa = new QProgressBar(this);
    Etapa->setObjectName(QStringLiteral("Etapa"));
    Etapa->hide();
    ly->addWidget(PnTarefa);
    ly->addWidget(Progresso);
    ly->addWidget(Etapa);
}

void TTransferir::Tarefa(const QString &titulo, const QString &texto) {
    setWindowTitle(titulo);
    PnTarefa->setText(texto);
    QCoreApplication::processEvents();
}

void TTransferir::Andamento(qint64 feito, qint64 total) {
    // The gauge counts kibibytes, so files over 2 GiB still fit its int range.
    const int maximo = int(qMin<qint64>(total / 1024 + 1, INT_MAX));
    if (total > 0 && Progresso->maximum() != maximo) Progresso->setRange(0, maximo);
    if (total > 0) Progresso->setValue(int(qMin<qint64>(feito / 1024 + (feito >= total ? 1 : 0), maximo)));
    QCoreApplication::processEvents();
}

void TTransferir::Passo(int feito, int total, const QString &texto) {
    Etapa->show();
    Etapa->setRange(0, total);
    Etapa->setValue(feito);
    PnTarefa->setText(texto);
    QCoreApplication::processEvents();
}

void TTransferir::Concluir(bool ok) {
    if (ok) PnTarefa->setText(QStringLiteral(" Transferência completa."));
    QCoreApplication::processEvents();
}

}  // namespace zv
