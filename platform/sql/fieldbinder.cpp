#include "platform/sql/fieldbinder.h"
#include "platform/sql/textorecusado.h"

#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/entradatipada.h"
#include "platform/sql/formatocampo.h"
#include "platform/sql/ligacaograde.h"
#include "platform/sql/teclasretidas.h"
#include "platform/comum/avisos.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtCore/QRegularExpression>
#include <QtGui/QTextCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtGui/QTextDocument>
#include <QtWidgets/QTextEdit>

#include <memory>
#include <vector>

namespace zv::sql {

namespace {
// An edit of some row is being begun (its question may be up): a control that loses the focus
// to the question keeps its text typed instead of beginning the edit again.
bool EdicaoComecando = false;
// Edits begun by a change of a control (each may have asked its question).
int EdicoesComecadas = 0;

// Where the caret and the selection of a text control stand, to put them back.
struct Cursor {
    int posicao = -1, inicio = -1, tamanho = 0;
    QString texto;
};

Cursor LerCursor(QWidget *w) {
    Cursor c;
    if (auto *cb = qobject_cast<QComboBox *>(w)) w = cb->lineEdit();
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        c = {e->cursorPosition(), e->selectionStart(), int(e->selectedText().size()), e->text()};
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
        const QTextCursor t = m->textCursor();
        c = {t.position(), t.anchor(), 0, m->toPlainText()};
    } else if (auto *m = qobject_cast<QTextEdit *>(w)) {
        const QTextCursor t = m->textCursor();
        c = {t.position(), t.anchor(), 0, m->toPlainText()};
    }
    return c;
}

void PorCursor(QWidget *w, const Cursor &c) {
    if (c.posicao < 0) return;
    if (auto *cb = qobject_cast<QComboBox *>(w)) w = cb->lineEdit();
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        if (e->text() != c.texto) return;
        if (c.tamanho > 0 && c.inicio >= 0)
            e->setSelection(c.inicio == c.posicao ? c.inicio + c.tamanho : c.inicio,
                            c.inicio == c.posicao ? -c.tamanho : c.tamanho);
        else
            e->setCursorPosition(c.posicao);
        return;
    }
    auto por = [&](auto *m) {
        if (m->toPlainText() != c.texto) return;
        QTextCursor t = m->textCursor();
        t.setPosition(c.inicio);
        t.setPosition(c.posicao, QTextCursor::KeepAnchor);
        m->setTextCursor(t);
    };
    if (auto *m = qobject_cast<QPlainTextEdit *>(w)) por(m);
    else if (auto *m = qobject_cast<QTextEdit *>(w)) por(m);
}

// After the question the focus comes back to the control by the window's activation, and the
// entry colouring selects its text: the caret goes back where the typing left it, or the next
// key would replace all that was typed.
class VoltaDoFoco : public QObject {
public:
    VoltaDoFoco(QWidget *alvo, const Cursor &c) : QObject(alvo), m_alvo(alvo), m_cursor(c) {
        alvo->installEventFilter(this);
        QTimer::singleShot(2000, this, [this] { deleteLater(); });
    }
    bool eventFilter(QObject *, QEvent *e) override {
        switch (e->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            if (r != Qt::TabFocusReason && r != Qt::BacktabFocusReason && r != Qt::MouseFocusReason &&
                r != Qt::ShortcutFocusReason)
                QMetaObject::invokeMethod(this, [this] { PorCursor(m_alvo, m_cursor); }, Qt::QueuedConnection);
            QTimer::singleShot(0, this, [this] { deleteLater(); });
            break;
        }
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress: deleteLater(); break;
        default: break;
        }
        return false;
    }

private:
    QWidget *m_alvo;
    Cursor m_cursor;
};

// Holds the key that would change the control until the row's edit has begun; the keys typed
// under the edit's question land after it, in order, or are dropped with the edit.
class GuardaDigitacao : public QObject {
public:
    GuardaDigitacao(QWidget *alvo, std::function<bool()> comecara, std::function<bool()> iniciar)
        : QObject(alvo), m_alvo(alvo), m_spin(qobject_cast<QDateEdit *>(alvo)), m_comecara(std::move(comecara)),
          m_iniciar(std::move(iniciar)) {
        alvo->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *e) override {
        if (m_entregando) return false;
        bool altera = false;
        if (e->type() == QEvent::KeyPress) altera = TeclaAltera(static_cast<QKeyEvent *>(e), m_spin);
        else if (e->type() == QEvent::InputMethod) altera = !static_cast<QInputMethodEvent *>(e)->commitString().isEmpty();
        if (!altera) return false;
        if (EdicaoComecando) return true;  // another control's question is up: held there
        if (!m_adiadas.empty()) {
            m_adiadas.emplace_back(e->clone());
            return true;
        }
        if (m_comecara()) {
            // The edit (and its question) begins once the keys the window system already has
            // (a fast hand, a barcode reader) have come: a window the question blocks would lose
            // them unseen. They are held here until then.
            m_antes = LerCursor(m_alvo);
            m_adiadas.emplace_back(e->clone());
            QMetaObject::invokeMethod(this, [this] { Comecar(); }, Qt::QueuedConnection);
            return true;
        }
        const Cursor antes = LerCursor(m_alvo);
        std::vector<std::unique_ptr<QEvent>> teclas;
        bool comecou;
        const int comecadas = EdicoesComecadas;
        {
            TeclasSobPergunta sobPergunta(m_alvo);
            comecou = m_iniciar();
            teclas = std::move(sobPergunta.retidas);
        }
        if (!comecou || !m_alvo) return true;
        if (comecadas == EdicoesComecadas) return false;  // the row was in edit: the key goes on
        // The edit began (its question may have taken the focus): the caret as the user left
        // it, then every key in the order typed.
        QPointer<QWidget> alvo = m_alvo;
        PorCursor(alvo, antes);
        m_entregando = true;
        std::unique_ptr<QEvent> primeira(e->clone());
        QCoreApplication::sendEvent(alvo, primeira.get());
        for (auto &t : teclas)
            if (alvo) QCoreApplication::sendEvent(alvo, t.get());
        if (!alvo) return true;
        m_entregando = false;
        new VoltaDoFoco(alvo, LerCursor(alvo));
        return true;
    }

private:
    void Comecar() {
        std::vector<std::unique_ptr<QEvent>> teclas = std::move(m_adiadas);
        m_adiadas.clear();
        if (!m_alvo) return;
        bool comecou;
        {
            TeclasSobPergunta sobPergunta(m_alvo);
            comecou = m_iniciar();
            for (auto &t : sobPergunta.retidas) teclas.push_back(std::move(t));
        }
        if (!comecou || !m_alvo) return;
        // The caret as the user left it, then every key in the order typed.
        QPointer<QWidget> alvo = m_alvo;
        PorCursor(alvo, m_antes);
        m_entregando = true;
        for (auto &t : teclas)
            if (alvo) QCoreApplication::sendEvent(alvo, t.get());
        if (!alvo) return;
        m_entregando = false;
        new VoltaDoFoco(alvo, LerCursor(alvo));
    }

    QPointer<QWidget> m_alvo;
    bool m_spin;
    bool m_entregando = false;
    std::function<bool()> m_comecara;  // a key now would begin the row's edit
    std::function<bool()> m_iniciar;
    std::vector<std::unique_ptr<QEvent>> m_adiadas;
    Cursor m_antes;
};
}  // namespace

FieldLink::FieldLink(Dataset *dataset, const QString &nomeCampo, QWidget *controle)
    : QObject(controle), m_ds(dataset), m_campo(nomeCampo) {
    auto atualizar = [this] { atualizarSeLivre(); };
    connect(dataset, &Dataset::reset, this, atualizar);
    connect(dataset, &Dataset::fieldsChanged, this, atualizar);
    connect(dataset, &Dataset::currentChanged, this, atualizar);
    connect(dataset, &Dataset::stateChanged, this, atualizar);
    connect(dataset, &Dataset::rowChanged, this, [this](int linha) {
        if (m_ds && linha == m_ds->CurrentViewRow()) atualizarSeLivre();
    });
    AssociarControle(controle, dataset);
    dataset->LigarControle(this, {[this] { return pendente(); }, [this] { entregar(); }, [this] { refresh(); }});
}

// The record commands hand the typed text over or drop it first; any other change of the row
// (another control storing its text) leaves what the user is typing alone.
void FieldLink::atualizarSeLivre() {
    if (!pendente()) refresh();
}

Field *FieldLink::field() const { return m_ds && m_ds->Active() ? m_ds->FindField(m_campo) : nullptr; }

void FieldLink::refresh() {
    if (m_atualizando) return;
    m_atualizando = true;
    Field *f = field();
    mostrar(f);
    permitir(f && f->CanModify());
    m_atualizando = false;
}

bool FieldLink::iniciarEdicao() {
    Field *f = field();
    if (!f || m_atualizando) return true;
    if (m_ds->State() != DatasetState::Browse || m_ds->IsEmpty() || !f->CanModify()) return true;
    if (EdicaoComecando) return false;  // one question at a time: this change waits for its answer
    EdicaoComecando = true;
    ++EdicoesComecadas;
    try {
        m_ds->Edit();
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        ReportError(QString::fromUtf8(e.what()));
    }
    EdicaoComecando = false;
    return m_ds && m_ds->State() != DatasetState::Browse;
}

void FieldLink::vigiarDigitacao(QWidget *alvo) {
    new GuardaDigitacao(
        alvo,
        [this] {
            const Field *f = field();
            return aceitaDigitacao() && f && !m_atualizando && m_ds->State() == DatasetState::Browse &&
                   !m_ds->IsEmpty() && f->CanModify();
        },
        [this] { return !aceitaDigitacao() || iniciarEdicao(); });
}

void FieldLink::mudouPorOutraVia() {
    if (!m_atualizando && !EdicaoComecando && !iniciarEdicao()) refresh();
}

template <class F> bool FieldLink::aplicar(F &&fn) {
    Field *f = field();
    if (!f || m_atualizando) return false;
    if (EdicaoComecando) return false;  // the text stays typed until the question is answered
    if (!iniciarEdicao()) {
        refresh();
        return false;
    }
    bool ok = false;
    // A refusal (a throw, or a notice on the way) keeps the user in the field, with the keys
    // typed under its message.
    const int avisos = AvisosMostrados();
    auto *controle = qobject_cast<QWidget *>(parent());
    QWidget *janela = controle ? controle->window() : nullptr;
    const QPointer<QWidget> focoAntes = janela ? janela->focusWidget() : nullptr;
    const QString bruto = textoBruto();
    std::vector<std::unique_ptr<QEvent>> teclas;
    {
        std::unique_ptr<TeclasSobPergunta> retencao;
        if (controle && qobject_cast<QApplication *>(QCoreApplication::instance()))
            retencao = std::make_unique<TeclasSobPergunta>(controle);
        try {
            fn(f);
            ok = true;
        } catch (const EAbort &) {
        } catch (const std::exception &e) {
            ReportError(QString::fromUtf8(e.what()));
        }
        if (retencao) teclas = std::move(retencao->retidas);
    }
    refresh();
    // A value not taken keeps the row from being stored past it, as a refused cell does.
    if (m_ds) MarcarTextoRecusado(m_ds, !ok && m_ds->State() != DatasetState::Browse);
    m_recusou = m_ds && !ok && m_ds->State() != DatasetState::Browse;
    if (!controle) return ok;
    const bool recusado = !ok || AvisosMostrados() != avisos;
    // The rule that refused may have put the focus where it wants it: it stays there.
    const bool focoMovidoPelaRegra = janela && janela->focusWidget() != focoAntes;
    if (recusado && !focoMovidoPelaRegra) {
        if (Field *depois = field(); depois && !depois->Text().isEmpty() && !bruto.isEmpty()) reporTexto(bruto);
        VoltarAoCampo(controle, std::move(teclas));
    } else {
        EntregarAoFoco(janela, std::move(teclas));
    }
    return ok;
}

void FieldLink::recusar(const QString &mensagem) {
    auto *controle = qobject_cast<QWidget *>(parent());
    std::vector<std::unique_ptr<QEvent>> teclas;
    {
        std::unique_ptr<TeclasSobPergunta> retencao;
        if (controle && qobject_cast<QApplication *>(QCoreApplication::instance()))
            retencao = std::make_unique<TeclasSobPergunta>(controle);
        ReportError(mensagem);
        if (retencao) teclas = std::move(retencao->retidas);
    }
    m_recusou = m_ds && m_ds->State() != DatasetState::Browse;
    if (m_recusou) MarcarTextoRecusado(m_ds, true);
    if (controle) VoltarAoCampo(controle, std::move(teclas));
}

void FieldLink::mesmoValor() {
    if (m_recusou && m_ds) MarcarTextoRecusado(m_ds, false);
    m_recusou = false;
    refresh();  // nothing typed: the row does not go into edit
}

bool FieldLink::gravar(const QString &texto) {
    if (const Field *f = field(); f && !m_atualizando && texto == f->Text()) {
        mesmoValor();
        return true;
    }
    return aplicar([&](Field *f) { f->SetText(texto); });
}

bool FieldLink::gravarValor(const QVariant &valor) {
    if (const Field *f = field(); f && !m_atualizando) {
        const QVariant atual = f->Value();
        if (atual.isNull() == valor.isNull() && (valor.isNull() || atual == valor)) {
            mesmoValor();
            return true;
        }
    }
    return aplicar([&](Field *f) { f->SetValue(valor); });
}

namespace {

class LigacaoLineEdit : public FieldLink {
public:
    LigacaoLineEdit(QLineEdit *c, Dataset *ds, const QString &nome) : FieldLink(ds, nome, c), m_c(c) {
        connect(c, &QLineEdit::editingFinished, this, [this] { entregar(); });
        connect(c, &QLineEdit::textEdited, this, [this] { mudouPorOutraVia(); });
        vigiarDigitacao(c);
        // A mask typed in part gives no editingFinished: leaving it for another control of the
        // window still decides it.
        c->installEventFilter(this);
        refresh();
    }
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::FocusOut && !m_recusando) {
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && m_c->isModified() &&
                MascaraIncompleta(m_c))
                entregar();
        }
        return false;
    }

protected:
    bool aceitaDigitacao() const override { return !m_c->isReadOnly() && m_c->isEnabled(); }
    QString digitado() const {
        QString texto = m_c->text();
        if (!m_c->inputMask().isEmpty()) {
            texto = m_c->displayText();
            texto.replace(m_mascara.branco, QLatin1Char(' '));
            texto = m_mascara.TextoParaGravar(texto);
        }
        return texto;
    }
    bool pendente() const override {
        const Field *f = field();
        return m_c->isModified() && f && digitado() != f->Text();
    }
    void entregar() override {
        if (!m_c->isModified() || m_recusando) return;
        if (MascaraIncompleta(m_c)) {
            m_recusando = true;
            recusar(RecusaMascaraIncompleta(m_c, NomeDaEntrada(m_c)));
            m_recusando = false;
            return;
        }
        gravar(digitado());
    }
    void mostrar(Field *f) override {
        m_mascara = MascaraEdicao::Ler(f ? f->EditMask() : QString());
        if (m_c->inputMask() != m_mascara.mascaraQt) m_c->setInputMask(m_mascara.mascaraQt);
        // The field's kind on the edit: it takes no more than the column holds, no letter in a number.
        if (f) DefinirTipoLigado(m_c, f->Tipo());
        // The same text is not set again: the cursor and the selection stay where the user has them.
        if (const QString t = f ? f->Text() : QString(); m_c->text() != t) m_c->setText(t);
        m_c->setModified(false);
    }
    void permitir(bool editavel) override { m_c->setReadOnly(!editavel); }
    QString textoBruto() const override { return m_c->isModified() ? m_c->text() : QString(); }
    void reporTexto(const QString &texto) override {
        m_c->setText(texto);
        m_c->setModified(true);
    }

private:
    QLineEdit *m_c;
    MascaraEdicao m_mascara;
    bool m_recusando = false;
};

class LigacaoComboBox : public FieldLink {
public:
    LigacaoComboBox(QComboBox *c, Dataset *ds, const QString &nome) : FieldLink(ds, nome, c), m_c(c) {
        // The items are the program's list: Enter on a typed text goes to the field, never into them.
        c->setInsertPolicy(QComboBox::NoInsert);
        connect(c, &QComboBox::activated, this, [this](int) { gravar(m_c->currentText()); });
        if (c->isEditable() && c->lineEdit()) {
            connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this] { gravar(m_c->currentText()); });
            connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { mudouPorOutraVia(); });
            vigiarDigitacao(c);
        }
        refresh();
    }

protected:
    bool aceitaDigitacao() const override { return m_c->isEnabled(); }
    bool pendente() const override {
        // Only what the user typed is pending: a value the row got otherwise (a rule, a look-up)
        // is not overwritten by the text the combo still shows.
        const Field *f = field();
        return m_c->isEditable() && m_c->lineEdit() && m_c->lineEdit()->isModified() && f &&
               m_c->currentText() != f->Text();
    }
    void entregar() override {
        if (pendente()) gravar(m_c->currentText());
    }
    void mostrar(Field *f) override {
        if (f) DefinirTipoLigado(m_c, f->Tipo());
        const QString t = f ? f->Text() : QString();
        const int i = m_c->findText(t);
        if (m_c->isEditable()) {
            if (m_c->currentText() != t) m_c->setEditText(t);
            if (m_c->lineEdit()) m_c->lineEdit()->setModified(false);
        } else {
            m_c->setCurrentIndex(i);
        }
    }
    void permitir(bool editavel) override { m_c->setEnabled(editavel); }
    // A refused text stays typed in an editable list, as in an edit.
    QString textoBruto() const override {
        return m_c->isEditable() && m_c->lineEdit() && m_c->lineEdit()->isModified() ? m_c->currentText() : QString();
    }
    void reporTexto(const QString &texto) override {
        if (!m_c->isEditable() || !m_c->lineEdit()) return;
        m_c->setEditText(texto);
        m_c->lineEdit()->setModified(true);
    }

private:
    QComboBox *m_c;
};

class LigacaoCheckBox : public FieldLink {
public:
    LigacaoCheckBox(QCheckBox *c, Dataset *ds, const QString &nome, QString sim, QString nao)
        : FieldLink(ds, nome, c), m_c(c), m_sim(std::move(sim)), m_nao(std::move(nao)) {
        connect(c, &QCheckBox::clicked, this, [this](bool marcado) { gravar(marcado ? m_sim : m_nao); });
        refresh();
    }

protected:
    void mostrar(Field *f) override {
        if (f) DefinirTipoLigado(m_c, TipoEntrada::Marca());
        m_c->setChecked(f && f->AsString().compare(m_sim, Qt::CaseInsensitive) == 0);
    }
    void permitir(bool editavel) override { m_c->setEnabled(editavel); }

private:
    QCheckBox *m_c;
    QString m_sim, m_nao;
};

class LigacaoDateEdit : public FieldLink {
public:
    LigacaoDateEdit(QDateEdit *c, Dataset *ds, const QString &nome) : FieldLink(ds, nome, c), m_c(c) {
        if (m_c->specialValueText().isEmpty()) m_c->setSpecialValueText(QStringLiteral(" "));
        m_c->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        connect(c, &QDateEdit::editingFinished, this, [this] { entregar(); });
        connect(c, &QDateEdit::dateChanged, this, [this] { mudouPorOutraVia(); });
        vigiarDigitacao(c);
        refresh();
    }

protected:
    bool aceitaDigitacao() const override { return !m_c->isReadOnly() && m_c->isEnabled(); }
    QVariant digitado() const {
        const QDate d = m_c->date();
        return d == m_c->minimumDate() ? QVariant() : QVariant(d);
    }
    bool pendente() const override {
        const Field *f = field();
        if (!f) return false;
        const QDate d = digitado().toDate(), atual = f->AsDate();
        return d.isValid() != atual.isValid() || (d.isValid() && d != atual);
    }
    void entregar() override {
        if (pendente()) gravarValor(digitado());
    }
    void mostrar(Field *f) override {
        if (f) DefinirTipoLigado(m_c, TipoEntrada::Data());
        const QDate d = f ? f->AsDate() : QDate();
        m_c->setDate(d.isValid() ? d : m_c->minimumDate());
    }
    void permitir(bool editavel) override { m_c->setReadOnly(!editavel); }

private:
    QDateEdit *m_c;
};

// A memo stores its text when it loses the focus; it has no signal of its own for that.
template <class Memo> class LigacaoMemo : public FieldLink {
public:
    LigacaoMemo(Memo *c, Dataset *ds, const QString &nome) : FieldLink(ds, nome, c), m_c(c) {
        c->installEventFilter(this);
        connect(c->document(), &QTextDocument::modificationChanged, this, [this](bool mudou) {
            if (mudou) mudouPorOutraVia();
        });
        vigiarDigitacao(c);
        refresh();
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (objeto == m_c && evento->type() == QEvent::FocusOut) entregar();
        return false;
    }

protected:
    void mostrar(Field *f) override {
        if (f) DefinirTipoLigado(m_c, f->Tipo());
        const QString t = f ? f->Text() : QString();
        if (m_c->toPlainText() != t) m_c->setPlainText(t);
        m_c->document()->setModified(false);
    }
    void permitir(bool editavel) override { m_c->setReadOnly(!editavel); }
    bool aceitaDigitacao() const override { return !m_c->isReadOnly() && m_c->isEnabled(); }
    bool pendente() const override {
        const Field *f = field();
        return m_c->document()->isModified() && f && m_c->toPlainText() != f->Text();
    }
    void entregar() override {
        if (m_c->document()->isModified()) gravar(m_c->toPlainText());
    }

private:
    Memo *m_c;
};

}  // namespace

QString RotuloDoCampo(const Dataset *dataset, const QString &nomeCampo) {
    if (!dataset) return {};
    for (QWidget *w : QApplication::allWidgets()) {
        auto *rotulo = qobject_cast<QLabel *>(w);
        QWidget *controle = rotulo ? rotulo->buddy() : nullptr;
        if (!controle) continue;
        for (const FieldLink *l : controle->findChildren<FieldLink *>(Qt::FindDirectChildrenOnly)) {
            if (l->dataset() != dataset || l->fieldName().compare(nomeCampo, Qt::CaseInsensitive) != 0) continue;
            QString texto = rotulo->text();
            texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
            texto = texto.trimmed();
            while (texto.endsWith(QLatin1Char(':'))) texto.chop(1);
            if (!texto.trimmed().isEmpty()) return texto.trimmed();
        }
    }
    return {};
}

FieldLink *BindField(QLineEdit *controle, Dataset *dataset, const QString &nomeCampo) {
    return new LigacaoLineEdit(controle, dataset, nomeCampo);
}

FieldLink *BindField(QComboBox *controle, Dataset *dataset, const QString &nomeCampo) {
    return new LigacaoComboBox(controle, dataset, nomeCampo);
}

FieldLink *BindField(QCheckBox *controle, Dataset *dataset, const QString &nomeCampo,
                     const QString &valorMarcado, const QString &valorDesmarcado) {
    return new LigacaoCheckBox(controle, dataset, nomeCampo, valorMarcado, valorDesmarcado);
}

FieldLink *BindField(QDateEdit *controle, Dataset *dataset, const QString &nomeCampo) {
    return new LigacaoDateEdit(controle, dataset, nomeCampo);
}

FieldLink *BindField(QPlainTextEdit *controle, Dataset *dataset, const QString &nomeCampo) {
    return new LigacaoMemo<QPlainTextEdit>(controle, dataset, nomeCampo);
}

FieldLink *BindField(QTextEdit *controle, Dataset *dataset, const QString &nomeCampo) {
    return new LigacaoMemo<QTextEdit>(controle, dataset, nomeCampo);
}


}  // namespace zv::sql
