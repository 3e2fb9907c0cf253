/*
 * Shows a modal on-screen keyboard and copies what was typed into the widget it was opened for.
 * AbrirTeclado decides whether to open it, the constructor builds both panels, and Executar shows
 * one of them and remembers the target. The keys edit only a line inside the window, chosen by
 * Entrada, so the target stays untouched until Siga writes to it. Leaving with Esc changes
 * nothing.
 */
#include "core/teclado.h"

#include "core/calculadora.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"

#include <QtCore/QThread>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtCore/QSortFilterProxyModel>
#include <QtWidgets/QTableView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

const char *const kTeclaNormal = "QPushButton { background: maroon; color: white; font-weight: bold; }";

// Without a focus policy of its own, a tapped button leaves the focus and the cursor in the entry
// line.
QPushButton *Botao(QWidget *pai, const QString &texto, const QString &dica, int largura = 48) {
    auto *b = new QPushButton(texto, pai);
    b->setToolTip(dica);
    b->setMinimumSize(largura, 44);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

TGeralTeclado::TGeralTeclado(QWidget *pai)
    : ui::ZvForm(pai, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("GeralTeclado"));
    setWindowTitle(QStringLiteral("Teclado"));
    // The window deletes itself after exec, so it has to be created with new and not touched once
    // exec has returned.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *geral = new QVBoxLayout(this);

    PnLetras = new QWidget(this);
    PnLetras->setObjectName(QStringLiteral("PnLetras"));
    auto *letras = new QVBoxLayout(PnLetras);
    MemoTexto = new QLineEdit(PnLetras);
    MemoTexto->setObjectName(QStringLiteral("MemoTexto"));
    MemoTexto->setStyleSheet(QStringLiteral("QLineEdit { font-size: 24px; color: black; }"));
    letras->addWidget(MemoTexto);
    const char *const linhas[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL/", "ZXCVBNM,."};
    for (const char *linha : linhas) {
        auto *ly = new QHBoxLayout;
        for (const char *c = linha; *c; ++c) {
            const QString k = QString(QLatin1Char(*c));
            auto *b = Botao(PnLetras, k, k);
            b->setStyleSheet(QString::fromLatin1(kTeclaNormal));
            // k and b are captured by value, since both belong to the loop and are gone or changed
            // when the key is tapped.
            connect(b, &QPushButton::clicked, this, [this, k, b] {
                Tecla(k);
                // The key flashes as it is pressed.
                b->setStyleSheet(QStringLiteral("QPushButton { background: yellow; color: black; }"));
                // repaint draws at once. A scheduled update would wait for the handler to return,
                // and the yellow would never be seen, because the sleep blocks the event loop for
                // 100 ms.
                b->repaint();
                QThread::msleep(100);
                b->setStyleSheet(QString::fromLatin1(kTeclaNormal));
                b->repaint();
            });
            ly->addWidget(b);
        }
        letras->addLayout(ly);
    }
    auto *baixo = new QHBoxLayout;
    auto *espaco = Botao(PnLetras, QString(), QStringLiteral(" "), 240);
    espaco->setStyleSheet(QString::fromLatin1(kTeclaNormal));
    connect(espaco, &QPushButton::clicked, this, [this] { Tecla(QStringLiteral(" ")); });
    LetraSiga = Botao(PnLetras, QStringLiteral("&Siga"), QStringLiteral("(ALT + S) ou (Enter)"), 80);
    LetraLimpar = Botao(PnLetras, QStringLiteral("&Limpar"), QStringLiteral("Limpar (Alt + L)"), 80);
    LetraSaida = Botao(PnLetras, QStringLiteral("Esc"), QStringLiteral("Saída"), 80);
    baixo->addWidget(espaco, 1);
    baixo->addWidget(LetraSiga);
    baixo->addWidget(LetraLimpar);
    baixo->addWidget(LetraSaida);
    letras->addLayout(baixo);
    geral->addWidget(PnLetras);

    PnNumeros = new QWidget(this);
    PnNumeros->setObjectName(QStringLiteral("PnNumeros"));
    auto *numeros = new QVBoxLayout(PnNumeros);
    MemoNumero = new QLineEdit(PnNumeros);
    MemoNumero->setObjectName(QStringLiteral("MemoNumero"));
    MemoNumero->setStyleSheet(QStringLiteral("QLineEdit { font-size: 35px; }"));
    numeros->addWidget(MemoNumero);
    auto *pad = new QGridLayout;
    const char *const teclas = "789456123,0FGMP";
    for (int i = 0; teclas[i]; ++i) {
        const QString k = QString(QLatin1Char(teclas[i]));
        auto *b = Botao(PnNumeros, k, k, 60);
        connect(b, &QPushButton::clicked, this, [this, k] { Tecla(k); });
        // Three keys to a row: the comma, index 9, lands in row 3, column 0, and P, index 14, in
        // row 4, column 2.
        pad->addWidget(b, i / 3, i % 3);
    }
    numeros->addLayout(pad);
    auto *acoes = new QGridLayout;
    NumeroSiga = Botao(PnNumeros, QStringLiteral("&Siga"), QStringLiteral("(ALT + S) ou (Enter)"), 90);
    ImagemLimparNumero = Botao(PnNumeros, QStringLiteral("&Limpar"), QStringLiteral("(ALT + L) Limpar"), 90);
    ImagemSaidaNumero = Botao(PnNumeros, QStringLiteral("Esc"), QStringLiteral("Saída (Esc)"), 90);
    ImCalculo = Botao(PnNumeros, QStringLiteral("&Calcular"), QStringLiteral("(Alt + C) calculadora"), 90);
    acoes->addWidget(NumeroSiga, 0, 0);
    acoes->addWidget(ImagemLimparNumero, 0, 1);
    acoes->addWidget(ImCalculo, 1, 0);
    acoes->addWidget(ImagemSaidaNumero, 1, 1);
    numeros->addLayout(acoes);
    geral->addWidget(PnNumeros);

    // Each panel has its own set of buttons because only one panel is visible at a time; the
    // matching buttons of both share one handler. A hidden button does not answer its Alt
    // shortcut, so the repeated letters do not collide.
    for (QPushButton *b : {LetraSiga, NumeroSiga}) connect(b, &QPushButton::clicked, this, [this] { Siga(); });
    for (QPushButton *b : {LetraLimpar, ImagemLimparNumero}) connect(b, &QPushButton::clicked, this, [this] { Limpar(); });
    for (QPushButton *b : {LetraSaida, ImagemSaidaNumero}) connect(b, &QPushButton::clicked, this, &QDialog::reject);
    connect(ImCalculo, &QPushButton::clicked, this, [] { AbrirCalculadora(QStringLiteral("M")); });
    for (QLineEdit *e : {MemoTexto, MemoNumero}) connect(e, &QLineEdit::returnPressed, this, [this] { Siga(); });
}

// Depends on m_letras, which Executar sets before the window is shown. Typing, clearing and
// confirming go through here, so they work on the same line.
QLineEdit *TGeralTeclado::Entrada() const { return m_letras ? MemoTexto : MemoNumero; }

// insert works at the cursor and replaces a selection, so a key tapped in the middle of the text
// does not append.
void TGeralTeclado::Tecla(const QString &k) { Entrada()->insert(k); }

void TGeralTeclado::Limpar() { Entrada()->clear(); }

namespace {

// Views may sit on sorting or filtering proxies, possibly several deep, so these are peeled off
// until the source model is reached. The result is null when the view has no model or one of
// another kind.
sql::DatasetModel *ModeloDaGrade(QAbstractItemView *grade) {
    QAbstractItemModel *m = grade->model();
    while (auto *proxy = qobject_cast<QAbstractProxyModel *>(m)) m = proxy->sourceModel();
    return qobject_cast<sql::DatasetModel *>(m);
}

// The grid's current row goes into edit before its column takes the text; the field's own
// handlers decide what is stored, and a refusal leaves the row as it was.
void GravarNaGrade(sql::Dataset *ds, const QString &coluna, const QString &texto) {
    // A missing or closed dataset, or a column it does not have, leaves the grid as it was.
    if (!ds || !ds->Active()) return;
    sql::Field *campo = ds->FindField(coluna);
    if (!campo) return;
    // A row already being edited or inserted keeps its state. Nothing is posted here, so the
    // change stays pending in the dataset after the keyboard closes.
    if (ds->State() != sql::DatasetState::Edit && ds->State() != sql::DatasetState::Insert) ds->Edit();
    campo->SetText(texto);
}

}  // namespace

// The target's class decides how the text is delivered: through the dataset for a grid, through
// the link for a data-aware edit, directly for the others. A target of another class receives
// nothing, but the window still closes as confirmed.
void TGeralTeclado::Siga() {
    const QString texto = Entrada()->text();
    if (auto *grade = qobject_cast<QAbstractItemView *>(m_controle)) {
        if (sql::DatasetModel *modelo = ModeloDaGrade(grade)) GravarNaGrade(modelo->dataset(), m_nome, texto);
    } else if (auto *edicao = qobject_cast<QLineEdit *>(m_controle)) {
        // A data-aware edit stores into its field; a plain one only shows the text.
        if (auto *ligacao = edicao->findChild<sql::FieldLink *>(QString(), Qt::FindDirectChildrenOnly)) {
            // setText emits neither textEdited nor editingFinished, the signals of real typing, so
            // the text is also handed to the link explicitly.
            edicao->setText(texto);
            ligacao->GravarTexto(texto);
        } else {
            edicao->setText(texto);
        }
    } else if (auto *rotulo = qobject_cast<QLabel *>(m_controle)) {
        rotulo->setText(texto);
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(m_controle)) {
        memo->setPlainText(texto);
    }
    accept();
}

// topo and esquerda are accepted but not used to place the window. The target is only borrowed and
// has to stay alive until the dialog ends.
bool TGeralTeclado::Executar(QWidget *controle, int /*topo*/, int /*esquerda*/, const QString &modo,
                             const QString &nome) {
    m_controle = controle;
    m_nome = nome;
    // Only "A" selects the letters; every other mode, an empty one included, gives the numeric
    // pad. It is set first because Entrada reads it below.
    m_letras = modo == QLatin1String("A");
    PnLetras->setVisible(m_letras);
    PnNumeros->setVisible(!m_letras);
    if (m_letras) {
        // A password shows "#" for every character.
        if (nome == QLatin1String("senha")) {
            MemoTexto->setEchoMode(QLineEdit::Password);
            // Appended rather than set alone, because a new style sheet replaces the old one and
            // the 24px font would be lost. 35 is the character code of "#".
            MemoTexto->setStyleSheet(MemoTexto->styleSheet() +
                                     QStringLiteral(" QLineEdit { lineedit-password-character: 35; }"));
        }
    } else if (auto *edicao = qobject_cast<QLineEdit *>(controle); edicao && !edicao->toolTip().isEmpty()) {
        setWindowTitle(QStringLiteral("Digite ") + FormatarPrimeiraMaiuscula(edicao->toolTip()));
    }
    Entrada()->setFocus();
    // A hidden panel takes no room in the layout, so the window shrinks to the one shown.
    adjustSize();
    // The window frees itself when closed: only the dialog's result outlives it.
    return exec() == QDialog::Accepted;
}

// False covers both a keyboard that was not opened and one that was cancelled, so a caller cannot
// tell the two apart.
bool AbrirTeclado(QWidget *controle, int topo, int esquerda, const QString &modo, const QString &forcar,
                  const QString &nome) {
    if (!UsoTouchScreen && forcar != QLatin1String("S")) return false;
    if (!controle || qobject_cast<QComboBox *>(controle)) return false;
    return (new TGeralTeclado(controle->window()))->Executar(controle, topo, esquerda, modo, nome);
}

}  // namespace zv
