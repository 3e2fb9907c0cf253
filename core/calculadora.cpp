/*
 * Runs an adding machine and the window that shows it. Each button or typed character reaches
 * `MaquinaCalculadora::Tecla`, which either extends the number on the display or hands it to an
 * operator, total or percentage step; those work on the accumulator and append to the tape. The
 * machine is one static object shared through `Calculadora()`, so its registers survive the
 * window, and the opening function clears them. The window holds no numbers of its own: after
 * changing the machine, callers run `Mostrar` to copy display, indicator and tape to the widgets.
 */
#include "core/calculadora.h"

#include "base/funcoestexto.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

bool Operador(const QString &k) {
    return k == QLatin1String("+") || k == QLatin1String("-") || k == QLatin1String("*") || k == QLatin1String("/") ||
           k == QLatin1String("=") || k == QLatin1String("%");
}

// The comma counts as a digit because it is part of the number being typed.
bool Digito(const QString &k) { return k.size() == 1 && (k.at(0).isDigit() || k == QLatin1String(",")); }

QString Total2(double v) { return FormatarNumero(v, 2); }

}  // namespace

MaquinaCalculadora &Calculadora() {
    static MaquinaCalculadora m;
    return m;
}

// The operand is read back from the display text, so whatever the display holds is what the next
// operation sees.
double MaquinaCalculadora::Valor() const { return ConverterTextoReal(display); }

// The steps called here read `indicador` and `ultimaTecla` as the previous key left them, so both
// are updated after the call. Example: 5 + 3 = loads 5 into the accumulator at "+", then "=" finds
// the indicator still at "+" and adds 3, showing 8,00.
void MaquinaCalculadora::Tecla(const QString &k) {
    if (Operador(k)) {
        if (k == QLatin1String("=")) {
            Total();
        } else if (k == QLatin1String("%")) {
            // `Percentual` sets the indicator itself, so this branch returns before the assignment
            // below can overwrite it with "%".
            Percentual();
            ultimaTecla = k;
            return;
        } else {
            // Kept apart from `indicador` because `Percentual` overwrites the indicator but still
            // needs to know which operation came before it.
            ultimaOperacao = k;
            Operacao(k);
        }
        indicador = k;
    } else {
        // A lone "0" or a result left by an operation is replaced by the next character instead of
        // being extended.
        if (display == QLatin1String("0") || novaEntrada) {
            display.clear();
            novaEntrada = false;
        }
        display += k;
    }
    // The last typed number is kept separately, because an operator replaces the display with the
    // running result while `Total` and `Percentual` still need the operand.
    if (Digito(k)) ultimoOperando = Valor();
    if (Digito(k) || Operador(k)) ultimaTecla = k;
}

// Applies the key just pressed to the number typed before it, as on an adding machine: 5 + 3 -
// adds 5 and then subtracts 3, showing 2. `Total` works the other way round and uses the operator
// already in the indicator.
void MaquinaCalculadora::Operacao(const QString &k) {
    // Repeating an operator, or one right after a total, only changes the indicator.
    if (ultimaTecla == k || indicador == QLatin1String("=")) return;
    const double x = Valor();
    // An empty tape means nothing has been accumulated yet, so the first number is loaded as it
    // is. Without this, 5 * would start from 5 times 0, and 5 - from 0 minus 5.
    const bool vazia = bobina.isEmpty();
    if (k == QLatin1String("+")) {
        acumulador += x;
    } else if (k == QLatin1String("-")) {
        acumulador = vazia ? TruncarDuasCasas(x) : TruncarDuasCasas(acumulador - x);
    } else if (k == QLatin1String("*")) {
        acumulador = vazia ? x : x * acumulador;
    } else {
        acumulador = vazia ? x : acumulador / x;
    }
    bobina << (vazia ? QStringLiteral("   ") : QLatin1Char(' ') + k + QLatin1Char(' ')) + display;
    // The display now shows the running result, not an entry; the flag makes the next digit start
    // a new number.
    novaEntrada = true;
    display = FormatarGeral(acumulador);
}

// Closes the pending operation named by the indicator. The accumulator keeps its full precision
// while the display gets two decimals: 10 / 3 = shows 3,33, and a following * 3 = gives 10,00,
// because an operator pressed right after a total leaves the accumulator alone. A second "=" in a
// row does nothing.
void MaquinaCalculadora::Total() {
    if (ultimaTecla == QLatin1String("=")) return;
    const double x = TruncarDuasCasas(Valor());
    if (indicador == QLatin1String("=") || indicador == QLatin1String("+") || indicador.isEmpty())
        acumulador += x;
    else if (indicador == QLatin1String("-"))
        acumulador -= ultimoOperando;
    else if (indicador == QLatin1String("*"))
        acumulador *= ultimoOperando;
    else if (indicador == QLatin1String("/"))
        acumulador /= ultimoOperando;
    novaEntrada = true;
    bobina << QLatin1Char(' ') + indicador + QLatin1Char(' ') + FormatarGeral(x)
           << QStringLiteral(" = ") + Total2(acumulador) << QStringLiteral("   ");
    display = Total2(acumulador);
}

// Takes the last typed number as a percentage of the accumulator, then adds it, subtracts it or
// leaves it alone according to the last operator. With 200 and 10 the share is 200 / 100 * 10 =
// 20, so "+" gives 220,00, "-" gives 180,00 and "*" gives 20,00.
void MaquinaCalculadora::Percentual() {
    guardado = acumulador;
    indicador = QStringLiteral("%");
    acumulador = acumulador / 100 * ultimoOperando;
    const QString x = display;
    if (ultimaOperacao == QLatin1String("-")) acumulador = guardado - acumulador;
    else if (ultimaOperacao == QLatin1String("+")) acumulador = acumulador + guardado;
    else if (ultimaOperacao != QLatin1String("*")) return;  // after "/" or none: only the indicator
    guardado = 0;
    novaEntrada = true;
    bobina << QStringLiteral(" % ") + x << QStringLiteral(" = ") + Total2(acumulador) << QString();
    display = Total2(acumulador);
    // Marks the result as a total, so that an operator pressed next continues from the accumulator
    // instead of applying the displayed result to it again.
    indicador = QStringLiteral("=");
    ultimaOperacao.clear();
}

// Works on the text, adding or removing a leading minus; "0" is left alone so that "-0" cannot
// appear.
void MaquinaCalculadora::MaisMenos() {
    if (display == QLatin1String("0")) return;
    display = display.startsWith(QLatin1Char('-')) ? display.mid(1) : QLatin1Char('-') + display;
}

void MaquinaCalculadora::Retroceder() {
    display.chop(1);
    // Erasing the last digit leaves nothing, or a bare minus ("-5" becomes "-"); both turn into
    // "0", from which a new number can start.
    if (display.size() <= 1 && (display.isEmpty() || display == QLatin1String("-"))) display = QStringLiteral("0");
}

void MaquinaCalculadora::Limpar() {
    display = QStringLiteral("0");
    acumulador = 0;
    // `Operacao` takes an empty tape as the sign that the next number is the first one, so the
    // tape has to go together with the accumulator.
    bobina.clear();
    indicador.clear();
}

TCalculadora::TCalculadora(QWidget *pai)
    : ui::ZvForm(pai, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Calculadora"));
    setWindowTitle(QStringLiteral("Calculadora"));
    // Closing deletes the window, which also empties the pointer kept in `Aberta()`.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *geral = new QHBoxLayout(this);
    Bobina = new QPlainTextEdit(this);
    Bobina->setObjectName(QStringLiteral("Bobina"));
    Bobina->setReadOnly(true);
    // The tape and the buttons refuse focus, so a mouse click doesn't take the keyboard away from
    // `Edit1`.
    Bobina->setFocusPolicy(Qt::NoFocus);
    Bobina->setMinimumWidth(120);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumSize(1, 1);  // behind the tape: it only takes the keyboard
    Edit1->installEventFilter(this);
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(Bobina, 1);
    esquerda->addWidget(Edit1);
    geral->addLayout(esquerda);

    auto *direita = new QVBoxLayout;
    auto *topo = new QHBoxLayout;
    HpOperacao = new QLabel(this);
    HpOperacao->setObjectName(QStringLiteral("HpOperacao"));
    HpOperacao->setMinimumWidth(24);
    HpOperacao->setAlignment(Qt::AlignCenter);
    HpOperacao->setFrameShape(QFrame::Box);
    HpDisplay = new QLabel(this);
    HpDisplay->setObjectName(QStringLiteral("HpDisplay"));
    HpDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    HpDisplay->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid gray; padding: 2px; }"));
    HpDisplay->setMinimumWidth(150);
    topo->addWidget(HpOperacao);
    topo->addWidget(HpDisplay, 1);
    direita->addLayout(topo);

    auto *grade = new QGridLayout;
    const char *const teclas[5][4] = {
        {"7", "8", "9", "/"}, {"4", "5", "6", "*"}, {"1", "2", "3", "-"}, {"0", ",", "%", "+"}, {"1/x", "", "=", ""}};
    for (int l = 0; l < 5; ++l)
        for (int c = 0; c < 4; ++c) {
            const QString k = QString::fromLatin1(teclas[l][c]);
            // The last cell stays empty, while the blank text in the second column still gets a
            // button.
            if (l == 4 && c == 3) continue;
            auto *b = new QPushButton(k, this);
            b->setFocusPolicy(Qt::NoFocus);
            b->setToolTip(k);
            b->setMinimumWidth(36);
            // "1/x" and the blank button do nothing.
            if (k != QLatin1String("1/x") && !k.isEmpty())
                connect(b, &QPushButton::clicked, this, [this, k] { Teclar(k); });
            grade->addWidget(b, l, c);
        }
    direita->addLayout(grade);
    auto *comandos = new QGridLayout;
    // Makes a command button owned by the window; the caller places and connects it.
    const auto comando = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    HpMaisMenos = comando("HpMaisMenos", QStringLiteral("+/-"));
    HpRetrocede = comando("HpRetrocede", QStringLiteral("&Retroceder"));
    HpClear = comando("HpClear", QStringLiteral("&Limpar"));
    HpOff = comando("HpOff", QStringLiteral("&OFF"));
    comandos->addWidget(HpMaisMenos, 0, 0);
    comandos->addWidget(HpRetrocede, 0, 1);
    comandos->addWidget(HpClear, 1, 0);
    comandos->addWidget(HpOff, 1, 1);
    direita->addLayout(comandos);
    geral->addLayout(direita);
    connect(HpMaisMenos, &QPushButton::clicked, this, [this] {
        Calculadora().MaisMenos();
        Mostrar();
    });
    connect(HpRetrocede, &QPushButton::clicked, this, [this] {
        Calculadora().Retroceder();
        Mostrar();
    });
    connect(HpClear, &QPushButton::clicked, this, [this] {
        Calculadora().Limpar();
        Mostrar();
    });
    connect(HpOff, &QPushButton::clicked, this, &QDialog::reject);
    Mostrar();
}

void TCalculadora::Teclar(const QString &k) {
    Calculadora().Tecla(k);
    Mostrar();
}

void TCalculadora::Mostrar() {
    const MaquinaCalculadora &m = Calculadora();
    HpDisplay->setText(m.display.isEmpty() ? QStringLiteral("0") : m.display);
    HpOperacao->setText(m.indicador);
    Bobina->setPlainText(m.bobina.join(QLatin1Char('\n')));
    // The scroll bar appears once the tape has 16 lines.
    Bobina->setVerticalScrollBarPolicy(m.bobina.size() >= 16 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// Takes key presses before `Edit1` sees them and returns true, so the edit stays empty and the
// machine holds the only copy of the number. Enter acts as "=", and a typed point becomes the
// decimal comma.
bool TCalculadora::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == Edit1 && evento->type() == QEvent::KeyPress) {
        const auto *e = static_cast<QKeyEvent *>(evento);
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            Teclar(QStringLiteral("="));
        } else if (e->key() == Qt::Key_Backspace) {
            Calculadora().Retroceder();
            Mostrar();
        } else if (e->key() == Qt::Key_Escape) {
            reject();
        } else if (!e->text().isEmpty() && e->text().at(0).isPrint()) {
            QString k = e->text().left(1);
            if (k == QLatin1String(".")) k = QStringLiteral(",");
            // A second "," in one number is ignored.
            if (!(k == QLatin1String(",") && Calculadora().display.contains(QLatin1Char(',')) &&
                  !Calculadora().novaEntrada))
                Teclar(k);
        }
        return true;
    }
    return ui::ZvForm::eventFilter(objeto, evento);
}

namespace {
// The pointer turns null by itself when the window is deleted, so the next opening knows it must
// create another.
QPointer<TCalculadora> &Aberta() {
    static QPointer<TCalculadora> c;
    return c;
}
}  // namespace

void AbrirCalculadora(const QString &modo) {
    if (!Aberta()) Aberta() = new TCalculadora;
    TCalculadora *c = Aberta();
    // The machine outlives the window and may still hold an earlier calculation, so it is cleared
    // and then shown again, even when an open window is reused.
    Calculadora().Limpar();
    c->Mostrar();
    if (modo == QLatin1String("N")) {
        c->show();
        c->raise();
        c->Edit1->setFocus();
        return;
    }
    // Blocks until the window closes; by then it may have been deleted, so `c` must not be used
    // afterwards.
    c->exec();
}

}  // namespace zv
