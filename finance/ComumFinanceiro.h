#pragma once
// Small pieces the finance screens share.
#include <QtCore/QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace zv {

class ConexaoBanco;

namespace financeiro {

ConexaoBanco *Rede();  // the shared company database

// A notice that begins with the user's nickname; with a control it takes the focus. The
// current handler is cancelled either way.
[[noreturn]] void Aviso(const QString &texto, QWidget *foco = nullptr, const QString &tipo = QStringLiteral("OK"));
// A yes/no question that begins with the user's nickname; true for "SIM".
bool Perguntar(const QString &texto);

QLineEdit *Edit(QWidget *pai, const char *nome, int largura = 0);
QLabel *Rotulo(const QString &texto, QWidget *pai);

}  // namespace financeiro
}  // namespace zv
