#pragma once
// The messenger's alert: a small borderless window at the bottom left of the screen that
// hides itself 4 s after it appeared. Other modules show their notices in it too.
#include "platform/ui/zvform.h"

#include <QtCore/QPointer>

#include <functional>

class QLabel;
class QTimer;

namespace zv {

class TBrisolDisplay : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TBrisolDisplay(QWidget *parent = nullptr);
    ~TBrisolDisplay() override;

    // The one alert window of the run, created on first use.
    static TBrisolDisplay *Instancia(bool criar = true);

    // First line; a second line adds the "Click para ver a menssagem" panel; a third line;
    // the user-list entry the alert is about (-1 none). A second alert while the window is
    // up replaces the text and keeps the running 4 s.
    void AlertaShow(const QString &primeira, const QString &segunda, const QString &terceira, int indice);

    QLabel *LbTexto, *PnClick;
    QTimer *TimerSaida;
    int Indice = -1;
    // A click on the alert: the user list opens the chat of the entry.
    std::function<void(int indice)> AoClicar;

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    bool event(QEvent *evento) override;

private:
    QPointer<QWidget> m_ativa;  // the window the user was in when the alert showed
};

}  // namespace zv
