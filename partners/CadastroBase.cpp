/*
 * Turns the shared rules of the registers into free functions that work on the dataset, grid or
 * form handed in, plus a clickable label and a grid delegate. IncluirSemGuarda and
 * VerificarInclusao work as a pair through a flag the caller owns: one lowers it around Append,
 * the other reads it and aborts inserts that came another way. Pendente is the common test for
 * unsaved typing, used by the Esc and Enter functions.
 */
#include "partners/CadastroBase.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "platform/sql/dataset.h"

#include <QtCore/QDate>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace zv::cadastro {

void RotuloClicavel::mousePressEvent(QMouseEvent *e) {
    QLabel::mousePressEvent(e);
    // Seguro runs a copy of the handler, so AoClicar may be replaced while it runs.
    if (AoClicar) Seguro(AoClicar)();
}

QToolButton *BotaoCadastro(QWidget *form, const char *nome, const QString &texto, const QString &dica, bool soTexto) {
    auto *b = new QToolButton(form);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setToolTip(dica);
    if (soTexto) b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QTabWidget *CriarPageControl(QWidget *form) {
    auto *paginas = new QTabWidget(form);
    paginas->setObjectName(QStringLiteral("PageControl"));
    return paginas;
}

QWidget *NovaPagina(QTabWidget *paginas, const char *nome, const QString &titulo) {
    auto *p = new QWidget;
    p->setObjectName(QLatin1String(nome));
    // addTab takes ownership of the page, which is created without a parent.
    paginas->addTab(p, titulo);
    return p;
}

bool Pergunta(const QString &texto) {
    return MostrarMensagem(TextoUsuario(texto), QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) ==
           QLatin1String("SIM");
}

// Later tests override earlier ones: alternate row, read-only column, inactive row, focused cell.
// Row index 1, the second on screen, is the first to turn light blue; a model of another type gets
// only the focus colours.
void DelegadoCadastro::paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const {
    const auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
    QColor fundo, texto = Qt::black;
    if (modelo) {
        if (m_linhasAlternadas && indice.row() % 2 == 1) fundo = QColor(223, 239, 255);
        if (modelo->fieldAt(indice.column()) && modelo->fieldAt(indice.column())->ReadOnly())
            fundo = QColor(192, 192, 192);
        if (m_inativo && m_inativo(modelo->dataset(), indice.row())) {
            fundo = Qt::red;
            texto = Qt::white;
        }
    }
    if ((opcao.state & QStyle::State_HasFocus) && (opcao.state & QStyle::State_Selected)) {
        fundo = Qt::yellow;
        texto = Qt::black;
    }
    QStyleOptionViewItem o(opcao);
    if (fundo.isValid()) {
        p->fillRect(opcao.rect, fundo);
        // Without this the base painter would draw the selection colour over the fill.
        o.state &= ~QStyle::State_Selected;
    }
    o.palette.setColor(QPalette::Text, texto);
    sql::DatasetDelegate::paint(p, o, indice);
}

void VerificarInclusao(bool guarda, const sql::Dataset &ds, const QWidget *incluir) {
    if (!guarda) return;
    if (ds.IsEmpty() && incluir->isEnabled()) return;
    Abortar();
}

// The flag must be down while Append runs, since a BeforeInsert check fires inside it. It ends up
// true whatever its value was before.
void IncluirSemGuarda(bool &guarda, sql::Dataset &ds) {
    guarda = false;
    try {
        ds.Append();
    } catch (...) {
        guarda = true;
        throw;
    }
    guarda = true;
}

bool Editando(const sql::Dataset &ds) {
    return ds.State() == sql::DatasetState::Edit || ds.State() == sql::DatasetState::Insert;
}

bool Pendente(const sql::Dataset &ds) { return ds.Active() && (Editando(ds) || ds.TextoPendente()); }

QString ValorCampo(const sql::Dataset &ds, const QString &nome) {
    sql::Field *f = ds.FindField(nome);
    return f ? f->AsString().trimmed() : QString();
}

void GravarData(sql::Field &campo, const QString &texto) {
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // A date that does not exist, such as 31/02/2024, clears the field before the message opens.
    if (!d.isValid()) {
        campo.Clear();
        MostrarMensagem(QStringLiteral("Data Invalida !!!"), QStringLiteral("Atenção"), QStringLiteral("OK"));
        return;
    }
    campo.SetValue(d);
}

void DataNula(sql::Field &campo, const QString &texto) {
    // An untouched date mask starts with a blank, so it clears the field with no message; the
    // empty test comes first because at(0) needs a character.
    if (texto.isEmpty() || texto.at(0) == QLatin1Char(' ')) {
        campo.Clear();
        return;
    }
    GravarData(campo, texto);
}

bool AceitarCodigoParticipante(sql::Field &campo) {
    const QString t = campo.AsString().trimmed();
    if (t.isEmpty() || ConverterTextoInteiro(t) > 0) return true;
    campo.Clear();
    return false;
}

void PreencherEnderecoCep(sql::Dataset &ds, const EnderecoCep &achado) {
    // The names cross here: the found logradouro goes to endereco, and its tipologradouro to the
    // field logradouro.
    ds.FieldByName(QStringLiteral("endereco"))->SetValue(achado.logradouro);
    ds.FieldByName(QStringLiteral("bairro"))->SetValue(achado.bairro);
    ds.FieldByName(QStringLiteral("logradouro"))->SetValue(achado.tipologradouro);
    ds.FieldByName(QStringLiteral("uf"))->SetValue(achado.uf);
    ds.FieldByName(QStringLiteral("cidade"))->SetValue(achado.cidade);
    if (ValorCampo(ds, QStringLiteral("pais")).isEmpty())
        ds.FieldByName(QStringLiteral("pais"))->SetValue(QStringLiteral("BRASIL"));
}

void FecharSemPendencia(QWidget *form, std::initializer_list<const sql::Dataset *> listas) {
    for (const sql::Dataset *ds : listas)
        if (ds && Pendente(*ds)) return;
    form->close();
}

bool ColunaSeguinte(QTableView *grade) {
    const QModelIndex i = grade->currentIndex();
    // With 4 columns, column 2 moves to 3 and column 3 returns false.
    if (!grade->model() || !i.isValid() || i.column() + 1 >= grade->model()->columnCount()) return false;
    grade->setCurrentIndex(grade->model()->index(i.row(), i.column() + 1));
    return true;
}

void EnterDetalhe(QTableView *grade, sql::Dataset &ds) {
    if (ColunaSeguinte(grade)) return;
    if (Pendente(ds)) ds.Post();
    // The row count is read after Post, which may have changed it; qMax turns the row -1 of a grid
    // without a current cell into 0.
    if (grade->model() && grade->model()->rowCount() > 0)
        grade->setCurrentIndex(grade->model()->index(qMax(0, grade->currentIndex().row()), 0));
}

bool ExecutarAtalho(int tecla, std::initializer_list<Atalho> mapa) {
    for (const Atalho &a : mapa) {
        // The first entry for the key ends the search, so a later duplicate is not reached.
        if (a.tecla != tecla) continue;
        if (!a.botao || a.botao->isEnabled()) a.acao();
        return true;
    }
    return false;
}

}  // namespace zv::cadastro
