#include "platform/sql/fieldbinder.h"

#include "platform/base/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/formatocampo.h"
#include "platform/sql/ligacaograde.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

namespace zv::sql {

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

template <class F> bool FieldLink::aplicar(F &&fn) {
    Field *f = field();
    if (!f || m_atualizando) return false;
    bool ok = false;
    try {
        fn(f);
        ok = true;
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        ReportError(QString::fromUtf8(e.what()));
    }
    refresh();
    return ok;
}

bool FieldLink::gravar(const QString &texto) {
    return aplicar([&](Field *f) {
        if (texto == f->Text()) return;  // nothing typed: the row does not go into edit
        f->SetText(texto);
    });
}

bool FieldLink::gravarValor(const QVariant &valor) {
    return aplicar([&](Field *f) {
        const QVariant atual = f->Value();
        if (atual.isNull() == valor.isNull() && (valor.isNull() || atual == valor)) return;
        f->SetValue(valor);
    });
}

namespace {

class LigacaoLineEdit : public FieldLink {
public:
    LigacaoLineEdit(QLineEdit *c, Dataset *ds, const QString &nome) : FieldLink(ds, nome, c), m_c(c) {
        connect(c, &QLineEdit::editingFinished, this, [this] { entregar(); });
        refresh();
    }

protected:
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
        if (m_c->isModified()) gravar(digitado());
    }
    void mostrar(Field *f) override {
        m_mascara = MascaraEdicao::Ler(f ? f->EditMask() : QString());
        if (m_c->inputMask() != m_mascara.mascaraQt) m_c->setInputMask(m_mascara.mascaraQt);
        if (f && f->DataType() == FieldType::String && f->Size() > 0 && m_mascara.mascaraQt.isEmpty())
            m_c->setMaxLength(f->Size());
        m_c->setText(f ? f->Text() : QString());
        m_c->setModified(false);
    }
    void permitir(bool editavel) override { m_c->setReadOnly(!editavel); }

private:
    QLineEdit *m_c;
    MascaraEdicao m_mascara;
};

class LigacaoComboBox : public FieldLink {
public:
    LigacaoComboBox(QComboBox *c, Dataset *ds, const QString &nome) : FieldLink(ds, nome, c), m_c(c) {
        connect(c, &QComboBox::activated, this, [this](int) { gravar(m_c->currentText()); });
        if (c->isEditable() && c->lineEdit())
            connect(c->lineEdit(), &QLineEdit::editingFinished, this, [this] { gravar(m_c->currentText()); });
        refresh();
    }

protected:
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
        const QString t = f ? f->Text() : QString();
        const int i = m_c->findText(t);
        if (m_c->isEditable()) {
            m_c->setEditText(t);
            if (m_c->lineEdit()) m_c->lineEdit()->setModified(false);
        } else {
            m_c->setCurrentIndex(i);
        }
    }
    void permitir(bool editavel) override { m_c->setEnabled(editavel); }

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
        refresh();
    }

protected:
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
        refresh();
    }
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (objeto == m_c && evento->type() == QEvent::FocusOut) entregar();
        return false;
    }

protected:
    void mostrar(Field *f) override {
        const QString t = f ? f->Text() : QString();
        if (m_c->toPlainText() != t) m_c->setPlainText(t);
        m_c->document()->setModified(false);
    }
    void permitir(bool editavel) override { m_c->setReadOnly(!editavel); }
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
