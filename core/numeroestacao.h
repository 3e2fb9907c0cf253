#pragma once
// The workstation-number dialog "Escolher Máquina": binds a number (a letter and a digit)
// to this computer in maquinarede, rebuilds the workstation's own tables and lists, edits
// and deletes the registered machines.
#include "platform/ui/zvform.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace zv {

namespace sql { class Dataset; class DatasetModel; }

// Test seam: runs after the chosen number passed its checks, before it is stored.
extern std::function<void(const QString &maquina)> GanchoEscolhaMaquina;

class TFrmEscolherMaquina : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmEscolherMaquina(QWidget *parent = nullptr);
    ~TFrmEscolherMaquina() override;

    // Opens the list and shows the dialog modally; the chosen number is left in CodigoMaquina.
    void Executar(const QString &numeroAtual);
    // The list of registered machines (what Executar opens before showing).
    void AbrirLista(const QString &numeroAtual);

    QPushButton *BtSiga, *BtGravar, *BtCancelar, *BtExcluir, *BtSaida, *BtRecriar;
    QComboBox *CbLetra, *CbNumero;
    QLabel *LbSerial, *LbMaquina;
    QTableView *DbgGeral;
    std::unique_ptr<sql::Dataset> Maquinarede;

    void FormCreate();
    void BtSigaClick();
    void DbgGeralDblClick();
    void DbgGeralTitleClick(int coluna);
    void MontaIndice(const QString &campo);
    void DbgGeralKeyDown(int tecla);
    void BtGravarClick();
    void BtCancelarClick();
    void BtExcluirClick();
    void BtRecriarClick();
    void BtSaidaClick();
    void FormClose();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void AtualizarContagem();
    sql::DatasetModel *m_modelo = nullptr;
    bool m_fechou = false;
};

// The 47 shared tables whose rows without a machine get the new number.
QStringList TabelasCarimboMaquina();

// Shows the dialog with the current number (the workstation-number routine's hook).
void EscolherNumeroMaquina(const QString &numeroAtual);

}  // namespace zv
