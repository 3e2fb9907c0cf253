#pragma once
// The writes of one operation, landing together also where a table cannot roll back.
#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <functional>

namespace zv {

class ConexaoBanco;

// The writes of one operation on a connection (none: Rede) as one unit of ExecutaTransacao.
// Where a table cannot roll back (MyISAM), what the unit already wrote there is undone by hand
// when it fails: the statements noted with the writes run last first, then the rows copied
// before them are written back. On tables that roll back nothing is copied, noted or run.
class GravacaoConjunta {
public:
    explicit GravacaoConjunta(ConexaoBanco *conexao = nullptr);
    ~GravacaoConjunta();
    GravacaoConjunta(const GravacaoConjunta &) = delete;
    GravacaoConjunta &operator=(const GravacaoConjunta &) = delete;

    // Runs `trabalho` as one unit; true when all of it landed. When it did not, what the
    // tables could not roll back is undone at once (Restos then tells what would not go back).
    bool Executar(const std::function<bool()> &trabalho);

    // Keeps a copy of the rows of `tabela` that the condition (" where ...") selects, written
    // back whole if the unit fails; false when the copy could not be made (the unit must not
    // start then).
    bool Guardar(const QString &tabela, const QString &condicao);
    // Inside the unit: keeps the columns named of one row, written back only if Tomar then
    // takes that row, so never over another station's write.
    bool GuardarLinha(const QString &tabela, const QString &recno, const QString &colunas);

    // Inside the unit. A statement; false when it failed (Motivo then says why).
    bool Sql(const QString &sql);
    // An insert, undone by deleting the new row.
    bool Inserir(const QString &sql);
    // An update that takes one row still open (the condition `aberto` says so): true when it
    // changed the row, or found it with nothing to change; false when another station had
    // already changed it (Perdeu() then is true) or the statement failed.
    bool Tomar(const QString &sql, const QString &tabela, const QString &recno, const QString &aberto);
    // A write done on `tabela` and the statement that reverses it, with what it did in words
    // for Restos (none: the statement itself).
    void Anotar(const QString &tabela, const QString &inverso, const QString &descricao = QString());

    // After a failed unit: undoes what is still to be undone. What could not be, as Restos.
    QStringList Desfazer();

    bool Perdeu() const { return m_perdeu; }     // another station took the row first
    QString Motivo() const { return m_motivo; }  // the server's reason for a failed statement
    // After a failed unit: what of it could be neither rolled back nor undone; empty when
    // nothing of it is left.
    const QStringList &Restos() const { return m_restos; }

private:
    struct Volta {
        QString sql, descricao;
    };
    ConexaoBanco *Conexao() const;
    bool Transacional(const QString &tabela);
    bool Copiar(const QString &tabela, const QString &colunas, const QString &condicao, QString &copia);
    void Descartar();

    ConexaoBanco *m_conexao;
    QHash<QString, bool> m_transacional;
    QList<Volta> m_notas;                 // undone last first
    QList<Volta> m_copias;                // written back after the notes, in order
    QHash<QString, QString> m_aTomar;     // table/recno -> the statement that writes the row back
    QStringList m_temporarias, m_restos;
    QString m_motivo;
    bool m_perdeu = false;
};

}  // namespace zv
