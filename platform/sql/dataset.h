#pragma once
// A buffered dataset: runs a query, holds its rows in memory and offers what the forms use
// of their queries: states, fields, events, navigation, Locate, a filter, and writes.
//
// Writes are explicit statements on the connection, never changes kept only in memory:
// Post of an edited row runs one UPDATE of the changed columns keyed on the key field
// (default "Recno"); Post of a new row runs an INSERT and reads the new auto-increment key
// back; Delete runs a DELETE. The stored row is then read back, so memory shows what the
// server kept. Values are always bound; table and key names are plain identifiers
// (letters, digits, underscore). The update table is the single table of the FROM clause
// unless set explicitly; a query over joins, unions or sub-queries is read only.
//
// Failures: Open returns false and leaves LastError (the query layer above decides on
// retries and messages); Refresh reports and returns false, keeping the rows it had. A
// failed write, an edit of a read-only dataset or a bad typed value is reported
// (OnPostError/OnDeleteError, else the error reporter below), the row stays pending as
// typed, and the operation ends the calling handler with EAbort.
// An EAbort thrown by a Before event cancels the operation and leaves everything as it was.
#include "platform/sql/field.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>

#include <functional>
#include <memory>

class QSqlQuery;
class QSqlRecord;

namespace zv::sql {

enum class DatasetState : quint8 { Inactive, Browse, Edit, Insert, CalcFields };

enum LocateOption : unsigned { LocateCaseInsensitive = 1, LocatePartialKey = 2 };
enum FilterOption : unsigned { FilterCaseInsensitive = 1, FilterNoPartialCompare = 2 };

using DatasetHandler = std::function<void(Dataset &)>;
using FilterHandler = std::function<bool(Dataset &)>;  // true keeps the row
using DatasetErrorHandler = std::function<void(Dataset &, const QSqlError &)>;

// The replaceable events; a Dataset is one, so `ds.BeforePost = ...` binds a handler and a
// copy of ds.Events() keeps the whole set.
struct DatasetEvents {
    DatasetHandler BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    DatasetHandler BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    DatasetHandler BeforePost, AfterPost, BeforeCancel, AfterCancel;
    DatasetHandler BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    DatasetHandler OnNewRecord, OnCalcFields;
    FilterHandler OnFilterRecord;
    DatasetErrorHandler OnPostError, OnDeleteError;
};

// Where failures of writes go when the dataset has no error handler of its own. The
// program installs its message routine at start-up; the default writes a warning.
using ErrorReporter = std::function<void(const QString &texto)>;
ErrorReporter SetErrorReporter(ErrorReporter reporter);  // returns the one replaced
void ReportError(const QString &texto);

// A write the server refused because another session held its row (a deadlock or a lock
// wait) can be sent again. The program installs the rule at start-up: given the connection,
// the error and the try (from 1), it pauses and answers true to send the statement again, or
// false to give up, and may then put the words the user reads in place of the error.
// None installed: no write is sent again.
using ConflictPolicy = std::function<bool(const QSqlDatabase &conexao, QSqlError &erro, int tentativa)>;
ConflictPolicy SetConflictPolicy(ConflictPolicy politica);  // returns the one replaced

// How a write reaches the server. The program installs both at start-up: the check makes sure
// the connection is open before a write is prepared on it (it may reconnect or ask); the runner
// sends the statement (`escrita`, which may run on another thread and must only execute it) and
// answers its result, so that a wait on the server can be shown and given up. None: neither.
using WriteConnectionCheck = std::function<void(const QSqlDatabase &conexao)>;
WriteConnectionCheck SetWriteConnectionCheck(WriteConnectionCheck verificar);  // returns the one replaced
using WriteRunner = std::function<bool(const QSqlDatabase &conexao, const std::function<bool()> &escrita)>;
WriteRunner SetWriteRunner(WriteRunner executar);  // returns the one replaced
// Reads (Open, Refresh) reach the server the same way: the runner opens the connection again
// when it was closed and sends the read (`leitura`, which may run on another thread and must
// only execute it). None: the read is sent here.
using ReadRunner = WriteRunner;
ReadRunner SetReadRunner(ReadRunner executar);  // returns the one replaced
// A runner whose call the user gave up (it told the user what became of the operation) says so
// before answering false: the dataset reports nothing more, logs the server's error and ends the
// handler with EAbort (the user abandoned the action); a typed row stays pending, a refresh keeps
// the rows it had, an opening leaves the dataset closed.
void MarkCallGivenUp();

class Dataset : public QObject, public DatasetEvents {
    Q_OBJECT
public:
    explicit Dataset(QObject *parent = nullptr);
    explicit Dataset(const QSqlDatabase &conexao, QObject *parent = nullptr);
    ~Dataset() override;

    // Connection and statement
    QSqlDatabase Connection() const;
    void SetConnection(const QSqlDatabase &conexao);  // closes an open dataset
    const QString &Sql() const;
    void SetSql(const QString &sql);                   // closes an open dataset
    void SetParam(const QString &nome, const QVariant &valor);  // ":nome" in the statement
    void ClearParams();

    // Target of the writes
    QString UpdateTable() const;                       // explicit, else the FROM table
    bool SetUpdateTable(const QString &tabela);        // false for a name that is not plain
    const QString &KeyField() const;
    bool SetKeyField(const QString &campo);
    bool ReadOnly() const;
    void SetReadOnly(bool somenteLeitura);
    bool CanModify() const;                            // writable table, key present, not read only

    // Opening
    [[nodiscard]] bool Open();
    // Open on that connection with that statement, reading first: a read the user gave up leaves
    // an open dataset as it was (its rows still shown) before the EAbort; once the read is
    // done, or failed otherwise, it is as Close, SetConnection, SetSql and Open.
    [[nodiscard]] bool Reopen(const QSqlDatabase &conexao, const QString &sql);
    void Close();                                      // drops a pending row
    bool Refresh();                                    // re-reads, keeps the position by key
    bool Active() const;
    DatasetState State() const;
    const QSqlError &LastError() const;

    // Fields. Declared before Open they are the dataset's columns (data fields must be in
    // the result); without declared data fields every column of the result becomes one.
    Field *AddField(const QString &nome, FieldType tipo, int tamanho = 0);
    Field *AddCalcField(const QString &nome, FieldType tipo, int tamanho = 0);
    Field *FindField(const QString &nome) const;       // case-insensitive; nullptr when absent
    Field *FieldByName(const QString &nome) const;     // throws std::invalid_argument when absent
    Field *Fields(int indice) const;                   // in Index order
    int FieldCount() const;
    QList<Field *> FieldList() const;

    // Navigation
    void First();
    void Next();
    void Prior();
    void Last();
    int MoveBy(int distancia);
    bool Eof() const;
    bool Bof() const;
    int RecNo() const;                                 // 1-based; 0 without rows
    void SetRecNo(int recno);
    int RecordCount() const;                           // rows that pass the filter
    bool IsEmpty() const;
    bool Locate(const QString &campos, const QVariant &valor, unsigned opcoes = 0);
    bool Locate(const QString &campos, const QVariantList &valores, unsigned opcoes = 0);
    QVariant Lookup(const QString &campos, const QVariantList &valores,
                    const QString &campoResultado) const;  // does not move

    // Editing
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();                            // posts a changed row, cancels an unchanged one
    bool Modified() const;
    // The current row, at rest, takes values the caller already wrote with a statement of its
    // own (fields by name): nothing is written, no event runs, the rows keep their places.
    void AssumirGravados(const QVariantMap &valores);

    // Filter: a text of comparisons (campo = 'valor', <>, <, >, <=, >=, and, or, not, brackets;
    // a trailing * compares a prefix) and OnFilterRecord; both apply while Filtered.
    const QString &Filter() const;
    void SetFilter(const QString &filtro);             // reports and aborts on a bad text
    bool Filtered() const;
    void SetFiltered(bool filtrado);
    unsigned FilterOptions() const;
    void SetFilterOptions(unsigned opcoes);
    void Refilter();                                   // after OnFilterRecord changed

    // Controls bound to the dataset (grids with their cell editors, edits, memos). Before any
    // record command (Post, Insert, Append, Delete, a move, Refresh, Close, CheckBrowseMode)
    // each hands over the text the user is typing, so a button or a key acts on what is on the
    // screen; Cancel makes them drop it instead. An entry ends with its control.
    struct ControleLigado {
        std::function<bool()> Pendente;  // typed and not handed over yet
        std::function<void()> Entregar;
        std::function<void()> Descartar;
    };
    void LigarControle(QObject *controle, ControleLigado ligacao);
    void DesligarControle(QObject *controle);
    bool TextoPendente() const;
    void EntregarTextoPendente();
    void DescartarTextoPendente();

    // Linked controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const;
    DatasetEvents &Events() { return *this; }

    // For views: rows as shown, counting a row being inserted. Reading at a row does not
    // move the cursor; handlers run for that row as if it were current.
    int ViewRowCount() const;
    int CurrentViewRow() const;                        // -1 without rows
    QVariant ValueAt(int linha, const Field *campo) const;
    QString TextAt(int linha, const Field *campo) const;
    QString DisplayTextAt(int linha, const Field *campo) const;
    bool IsEditingRow(int linha) const;

// Sent after the change (views keep their own counts until told).
Q_SIGNALS:
    void reset();                       // rows or fields replaced
    void fieldsChanged();               // presentation of the fields
    void rowInserted(int linha);
    void rowRemoved(int linha);
    void rowChanged(int linha);
    void currentChanged(int linha);
    void stateChanged();

private:
    friend class Field;
    struct Dados;
    std::unique_ptr<Dados> d;

    QVariant valorCampo(const Field &f) const;
    QVariant valorAntigo(const Field &f) const;
    void gravarCampo(Field &f, const QVariant &valor);
    void campoMudou();
    int indiceCampo(const Field *f) const;
    void moverCampo(Field *f, int indice);

    void passarControles(bool descartar);
    void disparar(DatasetHandler h);
    void verificarAtivo() const;
    [[noreturn]] void falhar(const QString &texto);
    bool executarEscrita(QSqlQuery &q);
    [[noreturn]] void falharEscrita(const QSqlError &erro, bool exclusao);
    bool abrir(QSqlQuery *lida);
    bool lerConsulta(QSqlQuery &q);
    bool executarConsulta(bool manterCampos, QSqlQuery *lida = nullptr);
    void vincularCampos(const QSqlRecord &registro);
    void calcularLinha(int linhaArmazenada) const;
    void calcularEdicao();
    void aplicarFiltro();
    bool passaFiltro(int linhaArmazenada, const FilterHandler &predicado) const;
    void lerColunas();
    void escreverLinha();
    void mover(int linhaVisivel, bool eventos);
    void inserirNovo(bool noFim);
    int armazenadaDaVisivel(int linhaVisivel) const;
    void emitirMudanca(int linha);
};

}  // namespace zv::sql
