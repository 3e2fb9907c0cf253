#pragma once
// Small pieces the finance screens share.
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QDate;

class QLabel;
class QLineEdit;
class QWidget;

namespace zv {

class ConexaoBanco;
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

// The writes of one operation on the shared database, landing together: one transaction, and
// where a table cannot roll back (MyISAM) each write already made there is taken back by the
// statement registered with it.
class GravacaoConjunta {
public:
    // Runs `trabalho` as one unit; true when all of it landed.
    bool Executar(const std::function<bool()> &trabalho);
    // Inside the unit. A statement; false when it failed.
    bool Sql(const QString &sql);
    // An insert, taken back by deleting the new row.
    bool Inserir(const QString &sql);
    // An update that takes one row still open (the condition says so): true when it changed the
    // row, or found it with nothing to change; false when another station had already changed it
    // (Tomada() then stays false) or the statement failed.
    bool Tomar(const QString &sql, const QString &tabela, const QString &recno, const QString &aberto);
    // The statement that takes back the last write, on `tabela`.
    void Desfazer(const QString &tabela, const QString &sql);
    // The row of `tabela` as it stands, to be written back if the unit fails after Tomar took it.
    bool Guardar(const QString &tabela, const QString &recno, const QString &colunas);

    bool Perdeu() const { return m_perdeu; }       // another station took the row first
    QString Motivo() const { return m_motivo; }    // the server's reason for a failed statement
    // After a failed unit: the writes that could be neither rolled back nor taken back.
    const QStringList &Restos() const { return m_restos; }

private:
    bool Transacional(const QString &tabela);
    struct Volta {
        QString tabela, sql;
    };
    QList<Volta> m_voltas;
    QHash<QString, bool> m_motores;
    QHash<QString, QString> m_guardadas;  // table/recno -> the statement that writes the row back
    QStringList m_restos, m_copias;
    QString m_motivo;
    bool m_perdeu = false;
};

// The message of a unit that did not land, after `inicio` (", a baixa não foi gravada"): the
// server's reason and whether anything of it remains (then logged as "Gravação incompleta").
QString TextoFalhaGravacao(const GravacaoConjunta &g, const QString &inicio);

QLineEdit *Edit(QWidget *pai, const char *nome, int largura = 0);
QLabel *Rotulo(const QString &texto, QWidget *pai);

}  // namespace financeiro
}  // namespace zv
