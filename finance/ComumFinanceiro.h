#pragma once
// Small pieces the finance screens share.
#include <QtCore/QString>

class QDate;

class QLabel;
class QLineEdit;
class QWidget;

namespace zv {

class ConexaoBanco;
class GravacaoConjunta;
namespace sql {
class Dataset;
}

namespace financeiro {

ConexaoBanco *Rede();  // the shared company database
ConexaoBanco *Tmp();   // this station's scratch database

// A notice that begins with the user's nickname; with a control it takes the focus. The
// current handler is cancelled either way.
[[noreturn]] void Aviso(const QString &texto, QWidget *foco = nullptr, const QString &tipo = QStringLiteral("OK"));
// A yes/no question that begins with the user's nickname; true for "SIM".
bool Perguntar(const QString &texto);
// A refusal that begins with the user's nickname, shown as an error; the handler stops.
[[noreturn]] void Recusar(const QString &texto, QWidget *foco,
                          const QString &titulo = QStringLiteral("Atenção !!!"));

QString Numero(double valor);       // 1.234,50
QString DataSql(const QDate &data);  // the SQL literal; null for no date

// The text of a column of the current row; empty for a closed or empty dataset or a column it lacks.
QString TextoCampo(const sql::Dataset *ds, const QString &campo);

// The message of a unit that did not land, after `inicio` (", a baixa não foi gravada"): the
// server's reason and whether anything of it remains (then logged as "Gravação incompleta").
QString TextoFalhaGravacao(const GravacaoConjunta &g, const QString &inicio);

QLineEdit *Edit(QWidget *pai, const char *nome, int largura = 0);
QLabel *Rotulo(const QString &texto, QWidget *pai);

}  // namespace financeiro
}  // namespace zv
