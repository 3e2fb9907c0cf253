#pragma once
// The companies a user may see, the dialog that picks one of them, and the check that the
// picked company has its state (UF) defined, with the dialog that defines it.
#include "platform/ui/zvform.h"

#include <QtCore/QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv {

namespace ui { class ZvPainel; }

// At login: the visible companies into the workstation's table TabelaTempEmpresaV (temporary
// database), Variaveis->EmpresaVisivel and EmpresaGrupo, and FiltroEmpresasVisiveis.
void MontarTabelaEmpresas();

// The chosen company's description, empty when none was confirmed. With fewer than two
// visible companies no dialog opens: the only one (or none) is the answer.
QString EscolherEmpresa(const QString &origem, const QString &preselecionada, const QString &numero,
                        const QString &tabelaDocumento, const QString &tabelaMover);

// EmpresaSelecionada := the description of the company's state; empty (after a notice) when
// the company has none and the user defined none in the choose-state dialog.
void VerificarEstadoEmpresa(const QString &empresa);

class TFrmEscolherEmpresa : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmEscolherEmpresa(QWidget *parent = nullptr);

    void AtivarEmpresa(const QString &origem, const QString &preselecionada, const QString &numero,
                       const QString &tabelaDocumento, const QString &tabelaMover, QString &escolhida);

    ui::ZvPainel *PnGeral;
    QLabel *LbEmpresa;
    QComboBox *CbNovaEmpresa;
    QPushButton *BtSiga, *BtEsc;

    void BtSigaClick();
    void BtEscClick();
    // Fills the combo from the visible companies and selects the preselected one.
    void PreencherEmpresas(const QString &preselecionada);
    const QString &Escolhida() const { return m_escolhida; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The document and its items change company; stock follows its items.
    bool MoverDocumento();

    QString m_origem, m_preselecionada, m_numero, m_tabelaDocumento, m_tabelaMover, m_escolhida;
    QString *m_saida = nullptr;  // the caller's variable: the form may be gone when exec returns
};

class TFrmEscolherEstado : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmEscolherEstado(QWidget *parent = nullptr);

    // Shows the company and the states, modally.
    void DefinirEstado(const QString &empresa);
    void PreencherEstados(const QString &empresa);

    ui::ZvPainel *PnGeral;
    QLabel *LbEmpresa, *LbEstado;
    QLineEdit *EdEmpresa;
    QComboBox *CbEstado;
    QPushButton *BtSiga, *BtEsc;

    void BtSigaClick();
    void BtEscClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

}  // namespace zv
