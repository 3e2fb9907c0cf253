#include "platform/sql/entradatipada.h"

#include "platform/sql/dataset.h"
#include "platform/sql/edicaocelula.h"
#include "platform/sql/teclasretidas.h"
#include "platform/ui/censo.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>

namespace zv::sql {

namespace {

// The kind rides on the input as a child object, so it goes with the input.
class TipoNaEntrada : public QObject {
public:
    TipoNaEntrada(QWidget *entrada, TipoEntrada t, bool ligada)
        : QObject(entrada), tipo(std::move(t)), ligada(ligada) {
        setObjectName(QStringLiteral("zvTipoEntrada"));
    }
    TipoEntrada tipo;
    bool ligada;  // given by a binding: its field checks what is stored
};

class DestinoNaEntrada : public QObject {
public:
    DestinoNaEntrada(QWidget *entrada, DestinoEntrada d) : QObject(entrada), destino(std::move(d)) {}
    DestinoEntrada destino;
};

class ConferenciaNaEntrada : public QObject {
public:
    ConferenciaNaEntrada(QWidget *entrada, ConferenciaSenha c) : QObject(entrada), conferir(std::move(c)) {}
    ConferenciaSenha conferir;
};

TipoNaEntrada *Guardado(const QWidget *entrada) {
    if (!entrada) return nullptr;
    for (QObject *filho : entrada->children())
        if (auto *t = dynamic_cast<TipoNaEntrada *>(filho)) return t;
    return nullptr;
}

QLineEdit *LinhaDe(QWidget *entrada) {
    if (auto *c = qobject_cast<QComboBox *>(entrada)) return c->isEditable() ? c->lineEdit() : nullptr;
    return qobject_cast<QLineEdit *>(entrada);
}

QString TextoDe(const QWidget *entrada) {
    if (auto *c = qobject_cast<const QComboBox *>(entrada)) return c->currentText();
    if (auto *e = qobject_cast<const QLineEdit *>(entrada)) return e->text();
    if (auto *m = qobject_cast<const QPlainTextEdit *>(entrada)) return m->toPlainText();
    if (auto *m = qobject_cast<const QTextEdit *>(entrada)) return m->toPlainText();
    return QString();
}

void PorTexto(QWidget *entrada, const QString &texto) {
    if (auto *c = qobject_cast<QComboBox *>(entrada)) {
        if (c->isEditable()) c->setEditText(texto);
        else c->setCurrentIndex(c->findText(texto));
    } else if (auto *e = qobject_cast<QLineEdit *>(entrada)) {
        e->setText(texto);
    }
}

QString SemMarcas(QString texto) {
    texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    texto = texto.trimmed();
    while (texto.endsWith(QLatin1Char(':'))) texto.chop(1);
    return texto.trimmed();
}

}  // namespace

ValidadorTipo::ValidadorTipo(const TipoEntrada &tipo, QObject *pai) : QValidator(pai), m_tipo(tipo) {}

QValidator::State ValidadorTipo::validate(QString &texto, int &) const {
    if (PodeSerDoTipo(m_tipo, texto)) return Acceptable;
    // Where the point key types a comma, a second comma, or a third digit past the decimals
    // kept, says the earlier comma grouped thousands: "1,234" becomes "1.234" in an amount.
    if (!m_tipo.Numerico() || !texto.contains(QLatin1Char(','))) return Invalid;
    QString milhar = texto;
    const qsizetype ultima = milhar.lastIndexOf(QLatin1Char(','));
    for (qsizetype i = 0; i < ultima; ++i)
        if (milhar[i] == QLatin1Char(',')) milhar[i] = QLatin1Char('.');
    static const QRegularExpression grupo(QStringLiteral(",\\d{3}$"));
    if (!PodeSerDoTipo(m_tipo, milhar) && grupo.match(milhar).hasMatch()) milhar[ultima] = QLatin1Char('.');
    static const QRegularExpression agrupado(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    if (!agrupado.match(milhar).hasMatch() || !PodeSerDoTipo(m_tipo, milhar)) return Invalid;
    texto = milhar;
    return Acceptable;
}

namespace {
// A comma or a point typed in a whole number is refused at once, the text it made shown and
// selected: dropped unseen, it would glue the digits typed after it to those before (8,5 as 85).
class InteiroSemDecimais : public QObject {
public:
    InteiroSemDecimais(QWidget *entrada, QLineEdit *linha) : QObject(linha), m_entrada(entrada) {
        setObjectName(QStringLiteral("zvInteiroSemDecimais"));
        linha->installEventFilter(this);
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        const QString t = static_cast<QKeyEvent *>(evento)->text();
        auto *linha = qobject_cast<QLineEdit *>(objeto);
        const TipoNaEntrada *g = Guardado(m_entrada);
        if ((t != QLatin1String(",") && t != QLatin1String(".")) || !linha || linha->isReadOnly() || !m_entrada ||
            !g || g->tipo.especie != Especie::Inteiro)
            return false;
        QString texto = linha->text();
        int pos = linha->cursorPosition();
        if (linha->hasSelectedText()) {
            pos = linha->selectionStart();
            texto.remove(pos, linha->selectedText().size());
        }
        texto.insert(pos, t);
        linha->setText(texto);
        linha->setModified(true);
        // A cell's value is refused by its field, as when it is left; an edit by its kind.
        QWidget *pai = m_entrada->parentWidget();
        auto *grade = pai ? qobject_cast<QAbstractItemView *>(pai->parentWidget()) : nullptr;
        if (grade && grade->viewport() == pai) ConcluirEdicaoCelula(grade);
        else ConferirEntrada(m_entrada);
        return true;
    }

private:
    QPointer<QWidget> m_entrada;
};

void Aplicar(QWidget *entrada, const TipoEntrada &tipo, bool ligada) {
    TipoNaEntrada *g = Guardado(entrada);
    if (!g) g = new TipoNaEntrada(entrada, tipo, ligada);
    else g->tipo = tipo, g->ligada = ligada;
    QLineEdit *linha = LinhaDe(entrada);
    if (!linha) return;
    if (tipo.especie == Especie::Inteiro &&
        !linha->findChild<QObject *>(QStringLiteral("zvInteiroSemDecimais"), Qt::FindDirectChildrenOnly))
        new InteiroSemDecimais(entrada, linha);
    if (tipo.especie == Especie::Texto && tipo.tamanho > 0 && linha->inputMask().isEmpty() &&
        linha->maxLength() != tipo.tamanho)
        linha->setMaxLength(tipo.tamanho);
    // A mask already takes only its own characters. A list is checked when it is left: its text
    // may start as a value it no longer lists, and Qt stops checking keys once a text is bad.
    // A text is checked only for the characters it refuses, and only where no field refuses
    // them with a word as it is left (an input the screen saves by itself).
    const bool valida = linha->inputMask().isEmpty() &&
                        (tipo.especie != Especie::Texto || (!ligada && !tipo.proibidos.isEmpty())) &&
                        !tipo.Listado() && tipo.especie != Especie::Marca && tipo.Definido();
    auto *atual = qobject_cast<const ValidadorTipo *>(linha->validator());
    if (!valida) {
        if (atual) linha->setValidator(nullptr);
        return;
    }
    if (atual && DescreverTipo(atual->tipo()) == DescreverTipo(tipo)) return;
    linha->setValidator(new ValidadorTipo(tipo, linha));
}
}  // namespace

void DefinirDestino(QWidget *entrada, const DestinoEntrada &destino) {
    if (!entrada) return;
    for (QObject *filho : entrada->children())
        if (auto *d = dynamic_cast<DestinoNaEntrada *>(filho)) {
            d->destino = destino;
            return;
        }
    new DestinoNaEntrada(entrada, destino);
}

const DestinoEntrada *DestinoDe(const QWidget *entrada) {
    if (!entrada) return nullptr;
    for (QObject *filho : entrada->children())
        if (auto *d = dynamic_cast<DestinoNaEntrada *>(filho)) return &d->destino;
    return nullptr;
}

void DefinirConferenciaSenha(QWidget *entrada, ConferenciaSenha conferir) {
    if (!entrada) return;
    for (QObject *filho : entrada->children())
        if (auto *c = dynamic_cast<ConferenciaNaEntrada *>(filho)) {
            c->conferir = std::move(conferir);
            return;
        }
    new ConferenciaNaEntrada(entrada, std::move(conferir));
}

const ConferenciaSenha *ConferenciaSenhaDe(const QWidget *entrada) {
    if (!entrada) return nullptr;
    for (QObject *filho : entrada->children())
        if (auto *c = dynamic_cast<ConferenciaNaEntrada *>(filho)) return &c->conferir;
    return nullptr;
}

ui::EspecieEntrada EspecieDoTipo(const TipoEntrada &tipo) {
    ui::EspecieEntrada e;
    switch (tipo.especie) {
    case Especie::Texto: e.especie = ui::Especie::Texto; e.tamanho = tipo.tamanho; break;
    case Especie::Inteiro: e.especie = ui::Especie::Inteiro; break;
    case Especie::Valor:
    case Especie::Numero: e.especie = ui::Especie::Valor; e.decimais = tipo.casas; break;
    case Especie::Quantidade: e.especie = ui::Especie::Quantidade; e.decimais = tipo.casas; break;
    case Especie::Taxa: e.especie = ui::Especie::Taxa; e.decimais = tipo.casas; break;
    case Especie::Data: e.especie = ui::Especie::Data; break;
    case Especie::Hora: e.especie = ui::Especie::Hora; break;
    case Especie::DataHora: e.especie = ui::Especie::DataHora; break;
    case Especie::Lista: e.especie = ui::Especie::CodigoLista; e.codigos = tipo.valores; break;
    case Especie::Consulta:
        e.especie = ui::Especie::Consulta;
        e.tabela = tipo.tabela;
        e.coluna = tipo.coluna;
        break;
    case Especie::Marca: e.especie = ui::Especie::Marca; break;
    case Especie::Nenhuma: break;
    }
    return e;
}

void DefinirTipo(QWidget *entrada, const TipoEntrada &tipo) {
    if (!entrada) return;
    const bool nova = !Guardado(entrada);
    Aplicar(entrada, tipo, false);
    // The census knows the input by the kind its screen gave.
    ui::DefinirEspecie(entrada, EspecieDoTipo(tipo));
    // An editable list shows the value its text names once it is left.
    if (auto *c = qobject_cast<QComboBox *>(entrada); nova && c && c->isEditable() && c->lineEdit())
        QObject::connect(c->lineEdit(), &QLineEdit::editingFinished, c, [c] {
            const TipoNaEntrada *g = Guardado(c);
            if (!g || g->ligada || !g->tipo.Listado()) return;
            const QString valor = ValorDaLista(g->tipo.Valores(), c->currentText().trimmed());
            if (!valor.isEmpty() && valor != c->currentText()) c->setEditText(valor);
        });
}

void DefinirTipoLigado(QWidget *entrada, const TipoEntrada &tipo) {
    if (entrada) Aplicar(entrada, tipo, true);
}

const TipoEntrada *TipoDe(const QWidget *entrada) {
    const TipoNaEntrada *g = Guardado(entrada);
    return g ? &g->tipo : nullptr;
}

QString NomeDaEntrada(const QWidget *entrada) {
    if (!entrada) return QString();
    QWidget *janela = entrada->window();
    for (const QLabel *l : janela->findChildren<QLabel *>())
        if (l->buddy() == entrada && !SemMarcas(l->text()).isEmpty()) return SemMarcas(l->text());
    // A row of a form, the input itself or what holds it (a calendar beside it).
    for (QFormLayout *f : janela->findChildren<QFormLayout *>())
        for (const QWidget *w = entrada; w && w != janela; w = w->parentWidget())
            if (auto *l = qobject_cast<QLabel *>(f->labelForField(const_cast<QWidget *>(w))))
                if (!SemMarcas(l->text()).isEmpty()) return SemMarcas(l->text());
    for (QGridLayout *g : janela->findChildren<QGridLayout *>()) {
        const int i = g->indexOf(const_cast<QWidget *>(entrada));
        if (i < 0) continue;
        int linha, coluna, alto, largo;
        g->getItemPosition(i, &linha, &coluna, &alto, &largo);
        if (coluna == 0) continue;
        if (QLayoutItem *item = g->itemAtPosition(linha, coluna - 1))
            if (auto *l = qobject_cast<QLabel *>(item->widget()); l && !SemMarcas(l->text()).isEmpty())
                return SemMarcas(l->text());
    }
    if (!entrada->toolTip().isEmpty()) return entrada->toolTip();
    if (!entrada->accessibleName().isEmpty()) return entrada->accessibleName();
    return entrada->objectName();
}

bool MascaraIncompleta(const QLineEdit *linha) {
    static const QRegularExpression algo(QStringLiteral("[\\p{L}\\p{N}]"));
    return linha && !linha->inputMask().isEmpty() && !linha->hasAcceptableInput() && linha->text().contains(algo);
}

QString RecusaMascaraIncompleta(const QLineEdit *linha, const QString &nome) {
    return TextoRecusado(TipoEntrada::Texto(0), linha->displayText(), nome,
                         QStringLiteral("está incompleto (digite-o inteiro ou deixe-o em branco)"));
}

bool ConferirEntrada(QWidget *entrada) {
    const TipoEntrada *tipo = TipoDe(entrada);
    if (!tipo) return true;
    const QString texto = TextoDe(entrada);
    QString aGravar, motivo;
    auto *linha = qobject_cast<QLineEdit *>(entrada);
    const bool incompleta = MascaraIncompleta(linha);
    if (!incompleta && LerPeloTipo(*tipo, texto, aGravar, motivo)) {
        // The listed value the text names, the date its digits make: what will be stored shows.
        if (tipo->Listado() || tipo->especie == Especie::Data || tipo->especie == Especie::DataHora ||
            tipo->especie == Especie::Hora)
            if (aGravar != texto && !aGravar.isEmpty()) PorTexto(entrada, aGravar);
        return true;
    }
    // The page that holds the input comes forward, so the focus goes back where the user sees it;
    // its text selected before the refusal shows, so keys typed under it replace it.
    for (QWidget *w = entrada; w && w->parentWidget(); w = w->parentWidget())
        if (auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget())) {
            if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget())) abas->setCurrentWidget(w);
            else pilha->setCurrentWidget(w);
        }
    VoltarAoCampo(entrada, {});
    const QPointer<QWidget> campo(entrada);
    ReportError(incompleta ? RecusaMascaraIncompleta(linha, NomeDaEntrada(entrada))
                           : TextoRecusado(*tipo, texto, NomeDaEntrada(entrada), motivo));
    if (campo) VoltarAoCampo(campo, {});
    return false;
}

namespace {
// Shown, or on a page of a stack that is not the current one.
bool Exibivel(const QWidget *w, const QWidget *janela) {
    for (; w && w != janela; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget *>(w->parentWidget())) return false;
    return true;
}
}  // namespace

bool ConferirEntradas(QWidget *janela) {
    if (!janela) return true;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        const TipoNaEntrada *g = Guardado(w);
        if (!g || g->ligada || !w->isEnabled() || !Exibivel(w, janela)) continue;
        if (auto *e = qobject_cast<QLineEdit *>(w); e && e->isReadOnly()) continue;
        if (!ConferirEntrada(w)) return false;
    }
    return true;
}

}  // namespace zv::sql
