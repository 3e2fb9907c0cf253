#include "platform/sql/field.h"

#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/formatocampo.h"

namespace zv::sql {

Field::Field(Dataset *ds, const QString &nome, FieldType tipo, int tamanho, bool calculado)
    : m_ds(ds), m_nome(nome), m_tipo(tipo), m_tamanho(tamanho), m_calculado(calculado) {}

bool Field::IsNumeric() const {
    return m_tipo == FieldType::Integer || m_tipo == FieldType::LargeInt || m_tipo == FieldType::Float;
}

int Field::Index() const { return m_ds->indiceCampo(this); }
void Field::SetIndex(int indice) { m_ds->moverCampo(this, indice); }

void Field::avisarMudanca() { m_ds->campoMudou(); }

void Field::SetDisplayLabel(const QString &rotulo) {
    m_rotulo = rotulo;
    avisarMudanca();
}

int Field::DisplayWidth() const {
    if (m_largura >= 0) return m_largura;
    switch (m_tipo) {
    case FieldType::String: return m_tamanho > 0 ? m_tamanho : 10;
    case FieldType::LargeInt: return 15;
    case FieldType::Time: return 8;
    case FieldType::DateTime: return 18;
    case FieldType::Boolean: return 5;
    default: return 10;
    }
}

void Field::SetDisplayWidth(int largura) {
    m_largura = largura;
    avisarMudanca();
}

void Field::SetVisible(bool visivel) {
    if (m_visivel == visivel) return;
    m_visivel = visivel;
    avisarMudanca();
}

void Field::SetReadOnly(bool somenteLeitura) {
    m_somenteLeitura = somenteLeitura;
    avisarMudanca();
}

Qt::Alignment Field::Alignment() const {
    if (m_alinhamento >= 0) return Qt::Alignment(m_alinhamento);
    return IsNumeric() ? Qt::AlignRight : Qt::AlignLeft;
}

void Field::SetAlignment(Qt::Alignment alinhamento) {
    m_alinhamento = int(alinhamento);
    avisarMudanca();
}

void Field::SetDisplayFormat(const QString &formato) {
    m_formato = formato;
    avisarMudanca();
}

void Field::SetEditMask(const QString &mascara) {
    m_mascara = mascara;
    avisarMudanca();
}

void Field::SetScale(int casas) { m_casas = casas; }

TipoEntrada Field::Tipo() const {
    if (m_tipoEntrada.Definido()) return m_tipoEntrada;
    switch (m_tipo) {
    // A masked text takes the mask's shape; its length is the mask's business.
    case FieldType::String:
    case FieldType::Memo: return TipoEntrada::Texto(m_mascara.isEmpty() ? m_tamanho : 0);
    case FieldType::Integer:
    case FieldType::LargeInt: return TipoEntrada::Inteiro(true);
    case FieldType::Float: return TipoEntrada::Numero(m_casas);
    case FieldType::Date: return TipoEntrada::Data();
    case FieldType::Time: return TipoEntrada::Hora();
    case FieldType::DateTime: return TipoEntrada::DataHora();
    case FieldType::Boolean: return TipoEntrada::Marca();
    default: return TipoEntrada::Texto(0);
    }
}

void Field::SetTipo(const TipoEntrada &tipo) {
    m_tipoEntrada = tipo;
    // A number the screen calls an amount keeps the column's decimals unless it says otherwise.
    if (m_tipoEntrada.Numerico() && m_tipoEntrada.casas < 0 && m_tipoEntrada.especie != Especie::Inteiro)
        m_tipoEntrada.casas = m_casas;
    avisarMudanca();
}

bool Field::CanModify() const {
    // A look-up shown by its name (calculated from a key) is typed through its rule, which
    // stores the key of the listed name.
    const bool consulta = m_calculado && OnSetText && m_tipoEntrada.especie == Especie::Consulta;
    return !m_somenteLeitura && (!m_calculado || consulta) && m_ds->Active() && m_ds->CanModify();
}

QVariant Field::Value() const { return m_ds->valorCampo(*this); }
void Field::SetValue(const QVariant &valor) { m_ds->gravarCampo(*this, valor); }
QVariant Field::OldValue() const { return m_ds->valorAntigo(*this); }

bool Field::Changed() const {
    const DatasetState e = m_ds->State();
    if (m_calculado || (e != DatasetState::Edit && e != DatasetState::Insert)) return false;
    const QVariant a = Value(), b = OldValue();
    if (a.isNull() || b.isNull()) return a.isNull() != b.isNull();
    return a != b;
}

QString Field::AsString() const { return TextoValor(Value(), m_tipo); }

namespace {
bool ehTexto(FieldType t) { return t == FieldType::String || t == FieldType::Memo || t == FieldType::Unknown; }

// A typed value from a text field, parsed as the forms type it; default when it does not parse.
QVariant doTexto(const QVariant &v, FieldType alvo) {
    QVariant r;
    return LerTexto(v.toString(), alvo, r) ? r : QVariant();
}
}  // namespace

qint32 Field::AsInteger() const { return qint32(AsLargeInt()); }

qint64 Field::AsLargeInt() const {
    const QVariant v = Value();
    if (ehTexto(m_tipo)) return doTexto(v, FieldType::LargeInt).toLongLong();
    if (m_tipo == FieldType::Float) return qRound64(v.toDouble());
    return v.toLongLong();
}

double Field::AsFloat() const {
    const QVariant v = Value();
    if (ehTexto(m_tipo)) return doTexto(v, FieldType::Float).toDouble();
    return v.toDouble();
}

bool Field::AsBoolean() const {
    const QVariant v = Value();
    if (ehTexto(m_tipo)) return doTexto(v, FieldType::Boolean).toBool();
    return v.toBool();
}

QDate Field::AsDate() const {
    const QVariant v = Value();
    if (ehTexto(m_tipo)) return doTexto(v, FieldType::Date).toDate();
    if (m_tipo == FieldType::DateTime) return v.toDateTime().date();
    return v.toDate();
}

QTime Field::AsTime() const {
    const QVariant v = Value();
    if (ehTexto(m_tipo)) return doTexto(v, FieldType::Time).toTime();
    if (m_tipo == FieldType::DateTime) return v.toDateTime().time();
    return v.toTime();
}

QDateTime Field::AsDateTime() const {
    const QVariant v = Value();
    if (ehTexto(m_tipo)) return doTexto(v, FieldType::DateTime).toDateTime();
    if (m_tipo == FieldType::Date) return v.isNull() ? QDateTime() : v.toDate().startOfDay();
    return v.toDateTime();
}

QByteArray Field::AsBytes() const {
    const QVariant v = Value();
    return m_tipo == FieldType::Blob ? v.toByteArray() : AsString().toUtf8();
}

void Field::SetAsString(const QString &texto) {
    // Parsed here so that a bad text names the field and nothing is stored.
    QVariant v;
    if (!LerTexto(texto, m_tipo, v)) {
        ReportError(QStringLiteral("'%1' não é um valor válido para %2.").arg(texto, DisplayLabel()));
        throw EAbort();
    }
    SetValue(v);
}

QString Field::Text() const {
    QString t = TextoValor(Value(), m_tipo);
    if (const auto texto = OnGetText) texto(const_cast<Field &>(*this), t, false);
    return t;
}

QString Field::DisplayText() const {
    QString t = TextoFormatado(Value(), m_tipo, m_formato);
    if (const auto texto = OnGetText) texto(const_cast<Field &>(*this), t, true);
    return t;
}

void Field::SetText(const QString &texto) {
    // What the kind cannot hold is refused here, before any rule of the screen sees it.
    QString aGravar, motivo;
    const Especie e = Tipo().especie;
    const bool data = e == Especie::Data || e == Especie::Hora || e == Especie::DataHora;
    const bool aceito = LerPeloTipo(Tipo(), texto, aGravar, motivo);
    // An impossible date goes to the screen's own date rule, which tells it in its words.
    if (!aceito && !(data && OnSetText)) {
        ReportError(TextoRecusado(Tipo(), texto, DisplayLabel(), motivo));
        throw EAbort();
    }
    // A list stores the value the text names, a date the one its digits make, a number its
    // value in plain form, a masked text its digits with the separators; other kinds store the
    // text as typed.
    const QString t =
        aceito && (Tipo().Listado() || data || Tipo().Numerico() || !Tipo().mascara.isEmpty()) ? aGravar : texto;
    if (const auto definir = OnSetText) definir(*this, t);
    else SetAsString(t);
}

}  // namespace zv::sql
