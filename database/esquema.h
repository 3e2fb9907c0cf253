#pragma once
// The schema engine: every table is declared in code and brought up to its declaration here.
// A definition declares its columns in order, creates or upgrades the table, then adds its
// indexes and seed rows:
//
//     DefineCampo("Recno", "int");
//     DefineCampo("empresa", "varchar", "15");
//     CriaArquivoSql(NomeConexao, "cliente");
//     AposCriarTabela(NomeConexao, "cliente");
//     CriaIndice(NomeConexao, "cliente", "cliemp", "empresa");
//     if (TabelaVazia("cliente")) ExecutaSql("insert into cliente ...");
//
// Columns are only added or resized, never dropped; indexes only added. One definition at a
// time: the column list is global and emptied by every CriaArquivoSql and CriaNovoSql.
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <initializer_list>

namespace zv {

class ConexaoBanco;

// At most this many columns per table.
inline constexpr int MaximoCamposDefinicao = 600;

struct DefinicaoCampo {
    QString nome;     // lower case
    QString tipo;     // lower case: "varchar", "int", "double", "blob", ...
    QString tamanho;  // as given: "60", "16,4" or empty
};

// Appends one column. limpar "S" (any case) empties the list first; the fifth text is not used.
void DefineCampo(const QString &nome, const QString &tipo, const QString &tamanho = QString(),
                 const QString &limpar = QString(), const QString &naoUsado = QString());

// Many columns at once, in order: DefineCampos({{"Recno", "int"}, {"empresa", "varchar", "15"}}).
struct Campo {
    const char *nome;
    const char *tipo;
    const char *tamanho = "";
};
void DefineCampos(std::initializer_list<Campo> campos);

const QList<DefinicaoCampo> &ListaDefinicaoCampos();
void LimpaDefinicaoCampos();

// Creates the table when missing, else adds the missing columns and widens (or, when no data
// would be cut, narrows) the ones whose size differs. Kinds: "rede" (the connection given, else
// Rede), "redetmp", "tmp", "local"; any other word names a database on this machine. The key
// defaults to "recno". False when the table could not be created or a column not changed.
bool CriaArquivoSql(const QString &tipo, const QString &tabela, ConexaoBanco *conexao = nullptr,
                    const QString &chave = QString());
// Creates a missing table from the declared columns in the kind's database (the database named,
// when given). False when the server could not be reached or a statement failed.
bool CriaNovoSql(const QString &tabela, const QString &banco, const QString &tipo);
// Hook after a table is defined; nothing to do in this program.
void AposCriarTabela(const QString &tipo, const QString &tabela);
// Adds an index (columns "primary": the primary key on the named column) unless the table
// already has one of that name. Failures are silent. Kinds as CriaArquivoSql, plus "temporary"
// (the connection given).
void CriaIndice(const QString &tipo, const QString &tabela, const QString &nomeIndice,
                const QString &campos, ConexaoBanco *conexao = nullptr);

// "alter table <tabela> CHANGE <coluna> <coluna> <tipo>", the declared type given in full
// ("DOUBLE(16,7)"), on the connection given (none: Rede), unless the column is of that type
// and has that name, letter case included, already: a change to the same column still costs the
// server a change of structure.
bool AlterarTipoColuna(const QString &tabela, const QString &coluna, const QString &tipo,
                       ConexaoBanco *conexao = nullptr);

// Probes. The probe statement is run as given.
bool ExisteArquivoMySql(ConexaoBanco &conexao, const QString &sql);  // false only when missing
bool ExisteFieldMySql(ConexaoBanco &conexao, const QString &tabela, const QString &campo);
int VerificaCampoTabela(ConexaoBanco &conexao, const QString &tabela,
                        const QString &campo);  // 2 readable, 0 table missing, 1 other failure
// True when the table exists and holds no row. Connection: the one given; else by kind (none:
// Rede, "redetmp", "tmp").
bool TabelaVazia(const QString &tabela, const QString &chave = QString(),
                 const QString &naoUsado = QString(), const QString &tipo = QString(),
                 bool naoUsado2 = false, ConexaoBanco *conexao = nullptr);
// By kind: "rede", "tmp", "captura", anything else the local database.
bool TabelaVaziaTipo(const QString &tabela, const QString &tipo, const QString &chave = QString());
// Empties a work table ("tmp": the temporary database; else the local one), having it created
// by the structure pass when it is missing.
void LimpaTabelaTemp(const QString &tabela, const QString &tipo);
// The last auto-increment value given on the connection (none: Rede).
qint64 UltimoIdInserido(ConexaoBanco *conexao = nullptr);

// The structure passes that recreate missing work tables belong to a later unit, which
// installs them here.
struct PassesEstrutura {
    // The schema driver for one table of a group: (database label, group, table, gauge, note).
    std::function<void(const QString &, const QString &, const QString &, int, const QString &)>
        criarTabelas;
    std::function<void()> estruturaTabelasLocais;
    // The table being compared: the structure window's label and first gauge while it runs,
    // else the progress window's caption (texto + tabela).
    std::function<void(const QString &texto, const QString &tabela)> analisandoTabela;
};
PassesEstrutura &Passes();

// Tables the engine could not create or bring up to their definition (the structure passes
// then keep the version unrecorded), and the live columns of the table it compared last.
extern QStringList ArquivoNaoCriado, CamposAntesNome, CamposAntesQtde;

}  // namespace zv
