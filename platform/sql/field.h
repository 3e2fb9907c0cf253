#pragma once
// A column of a Dataset: its type, its presentation and typed access to the value of the
// dataset's current row (the edit buffer while a row is being edited or inserted).
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "platform/sql/tipoentrada.h"

#include <functional>

namespace zv::sql {

class Dataset;

enum class FieldType : quint8 {
    Unknown,
    String,    // text up to a few hundred characters
    Memo,      // long text (TEXT columns)
    Integer,   // 32-bit
    LargeInt,  // 64-bit
    Float,     // double (DECIMAL columns too)
    Date,
    Time,
    DateTime,
    Boolean,
    Blob,      // bytes
};

class Field {
public:
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    // Identity
    const QString &FieldName() const { return m_nome; }
    FieldType DataType() const { return m_tipo; }
    int Size() const { return m_tamanho; }            // characters for text, 0 otherwise
    bool Calculated() const { return m_calculado; }   // filled by OnCalcFields, never stored
    bool IsNumeric() const;
    Dataset *DataSet() const { return m_ds; }
    int Index() const;                                 // position among the dataset's fields
    void SetIndex(int indice);

    // Presentation
    QString DisplayLabel() const { return m_rotulo.isEmpty() ? m_nome : m_rotulo; }
    void SetDisplayLabel(const QString &rotulo);
    int DisplayWidth() const;                          // in characters
    void SetDisplayWidth(int largura);
    bool Visible() const { return m_visivel; }
    void SetVisible(bool visivel);
    bool ReadOnly() const { return m_somenteLeitura; }  // for controls; code may still assign
    void SetReadOnly(bool somenteLeitura);
    Qt::Alignment Alignment() const;                   // numbers right, others left by default
    void SetAlignment(Qt::Alignment alinhamento);
    const QString &DisplayFormat() const { return m_formato; }  // "#,##0.00", "dd/mm/yyyy"
    void SetDisplayFormat(const QString &formato);
    const QString &EditMask() const { return m_mascara; }       // "!99/99/9999;1;_"
    void SetEditMask(const QString &mascara);
    bool CanModify() const;                            // what a control may do
    int Scale() const { return m_casas; }              // decimals of a number column; -1 unknown
    void SetScale(int casas);

    // What typed text may be (tipoentrada.h): the kind the screen gave, else the column's own
    // (text of its length, a number of its decimals, a date). SetText refuses, naming the field,
    // what the kind cannot hold, and stores the listed value a list's text names.
    TipoEntrada Tipo() const;
    void SetTipo(const TipoEntrada &tipo);
    bool TipoDado() const { return m_tipoEntrada.Definido(); }  // the screen gave one
    // A row is not written without a value here: Post refuses it naming the field.
    bool Required() const { return m_obrigatorio; }
    void SetRequired(bool obrigatorio) { m_obrigatorio = obrigatorio; }

    // Value of the current row
    QVariant Value() const;
    void SetValue(const QVariant &valor);
    bool IsNull() const { return Value().isNull(); }
    void Clear() { SetValue(QVariant()); }
    QVariant OldValue() const;  // the stored value of the row being edited; null for a new row
    bool Changed() const;       // the edit buffer differs from the stored value

    QString AsString() const;   // "1234,5", "31/12/2024"; empty for null
    qint32 AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDate AsDate() const;
    QTime AsTime() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;
    void SetAsString(const QString &texto);  // parses Brazilian numbers and dates; empty -> null
    void SetAsInteger(qint64 valor) { SetValue(valor); }
    void SetAsFloat(double valor) { SetValue(valor); }
    void SetAsDate(const QDate &valor) { SetValue(valor); }
    void SetAsDateTime(const QDateTime &valor) { SetValue(valor); }

    // Text a control edits (OnGetText with displayText false) and what it shows.
    QString Text() const;
    QString DisplayText() const;
    // Typed text: OnSetText decides what is stored; without one, SetAsString.
    void SetText(const QString &texto);

    // Handlers. OnSetText receives the typed text; OnValidate and OnChange run after the
    // value is in the row. A handler refuses by throwing EAbort: the value typed is then
    // taken back, unless the handler itself stored another one.
    std::function<void(Field &, const QString &)> OnSetText;
    std::function<void(Field &, QString &texto, bool exibicao)> OnGetText;
    std::function<void(Field &)> OnValidate;
    std::function<void(Field &)> OnChange;

private:
    friend class Dataset;
    Field(Dataset *ds, const QString &nome, FieldType tipo, int tamanho, bool calculado);
    void avisarMudanca();

    Dataset *m_ds;
    QString m_nome;
    FieldType m_tipo;
    int m_tamanho;
    bool m_calculado;
    bool m_declarado = false;  // declared before opening: survives Close
    int m_slot = -1;           // slot in the row buffer (data) or calculated values (calc)
    int m_coluna = -1;         // column of the query result

    QString m_rotulo, m_formato, m_mascara;
    int m_largura = -1;
    int m_casas = -1;
    bool m_obrigatorio = false;
    TipoEntrada m_tipoEntrada;
    bool m_visivel = true;
    bool m_somenteLeitura = false;
    int m_alinhamento = -1;
};

}  // namespace zv::sql
