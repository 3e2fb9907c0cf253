#pragma once
// The checks and completions a row of the editor passes before it is written. A table (of the
// main or the detail dataset) or a named dataset ("@Rateio") has one ordered list of steps; the
// first check that fails shows its message, selects its column and cancels the save, leaving
// the row pending as typed and as completed so far.
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QTableView;

namespace zv {

namespace sql {
class Dataset;
}
class TTabela;

// Where a refused column is selected: before the message, not at all, or after it.
enum class Selecao { Antes, Nenhuma, Depois };

class Checagem {
public:
    Checagem(sql::Dataset &dataset, QTableView *grade);

    QString Texto(const QString &coluna) const;
    bool Vazio(const QString &coluna) const { return Texto(coluna).isEmpty(); }
    void Escrever(const QString &coluna, const QString &valor);

    // Refusals: the nickname and the text, caption "Atenção" unless given, colour red.
    [[noreturn]] void Recusar(const QString &coluna, const QString &texto, const QString &tipo = QStringLiteral("OK"),
                              Selecao selecao = Selecao::Antes, const QString &titulo = QStringLiteral("Atenção"));
    // A refusal whose message is shown without the nickname, the column selected first.
    [[noreturn]] void RecusarSemApelido(const QString &coluna, const QString &texto, const QString &tipo);
    // The message with the column selected; the save goes on.
    void Avisar(const QString &coluna, const QString &texto, const QString &tipo = QStringLiteral("OK"));

    // Checks; each refuses with its text when the test fails.
    void NaoVazio(const QString &coluna, const QString &texto, const QString &tipo = QStringLiteral("OK"),
                  Selecao selecao = Selecao::Antes);
    void NaoBranco(const QString &coluna, const QString &texto, const QString &tipo = QStringLiteral("OK"),
                   Selecao selecao = Selecao::Antes);
    void SemApostrofo(const QString &coluna, const QString &texto, const QString &tipo = QStringLiteral("OK"),
                      Selecao selecao = Selecao::Antes);
    // The value occurs in the list as a contiguous part; an empty value never does, and with
    // `vazioPassa` an empty value is not tested.
    static bool OcorreEm(const QString &valor, const QString &lista);
    void Ocorre(const QString &coluna, const QString &lista, bool vazioPassa, const QString &texto,
                const QString &tipo = QStringLiteral("OK"));
    // A row of the shared table has the value in that column (equality); an empty value passes.
    void Existe(const QString &coluna, const QString &tabela, const QString &colunaTabela, const QString &texto,
                const QString &tipo = QStringLiteral("OK"), Selecao selecao = Selecao::Antes);
    // The value is one of the companies the user may see; an empty value passes.
    void EmpresaVisivel(const QString &coluna, const QString &texto, Selecao selecao = Selecao::Antes);
    // Another row of the table (another recno) has the same values in the key columns.
    bool Duplicado(const QString &tabela, const QStringList &colunas);
    void SemDuplicado(const QString &tabela, const QStringList &colunas, const QString &colunaRecusada,
                      const QString &texto, const QString &tipo = QStringLiteral("OK"),
                      Selecao selecao = Selecao::Antes);

    sql::Dataset &Dataset() const { return m_ds; }
    bool Novo() const;

private:
    [[noreturn]] void falhaConsulta(const QString &tabela);
    // A blank-field text that names no field gets the column's title as its subject.
    QString comCampo(const QString &coluna, const QString &texto) const;
    void selecionar(const QString &coluna);

    sql::Dataset &m_ds;
    QTableView *m_grade;
};

using RegraGravar = std::function<void(Checagem &)>;
// The rules by lower-case table name of the main dataset, "detalhe:" + the table of the detail
// dataset, or "@" + the named dataset's member name.
QHash<QString, RegraGravar> &RegrasGravar();
// The tax tables, and the lists of a transport document stamped with the document the editor shows.
void RegistrarRegrasFiscais(QHash<QString, RegraGravar> &regras);
// Runs the rules of that name on the row, when there are any.
void AplicarRegrasGravar(const QString &nome, sql::Dataset &dataset, QTableView *grade);
void RegistrarRegrasAtividades(QHash<QString, RegraGravar> &regras);
void RegistrarRegrasClinicas(QHash<QString, RegraGravar> &regras);
// The first character of "[](){}|!{}<>&^" a profile group's name holds; none when it has none.
QChar CaracterProibidoPerfilGrupo(const QString &descricao);
// A restaurant table's key: "BLC" for the numberless table, else its number in three digits.
QString ChaveMesa(const QString &mesa);
// The rules of the product, price, kit and production tables.
void RegistrarRegrasProdutos(QHash<QString, RegraGravar> &regras);

// Renames: the column of each table whose stored name business rows hold (for the editor to
// remember its old value), and the rewrite of the old name to the new one in every table that
// holds it, all or nothing. `chave` is the table of the main dataset or "@Convenio"/"@ccustop".
// False when the rewrite failed (it was reported and nothing changed).
void RegistrarColunasCascata(QHash<QString, QString> &colunas);
bool RenomearEmCascata(const QString &chave, const QString &antigo, const QString &novo);
// Before a row of the main or a named dataset is deleted: refuses (message, cancel) when the
// row is still used elsewhere or the delete command is not allowed.
void VerificarExclusao(TTabela &dados, sql::Dataset &dataset);

}  // namespace zv
