#pragma once
// The system information panel (what the program and the workstation are, and the company
// and price list the point-of-sale screens use) and the maker's support telephones.
#include "platform/ui/zvform.h"

#include <functional>

class QComboBox;
class QLabel;
class QToolButton;

namespace zv {

// The server's version as the panel shows it: "5.0.51-beta" -> "5.0.51".
QString TextoVersaoMySql(QString versao);

class TGeralInfoSistema : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TGeralInfoSistema(QWidget *dono = nullptr);

    // Fills the values and shows the panel modally.
    void MostrarInfo();
    void PreencherInfo();  // the filling part, without showing
    void CbTipoPrecoChange();
    void CbEmpresaChange();

    QWidget *MenuGeral;
    QLabel *NomeModulo, *VersaoSistema, *NomeUsuario, *NumeroSerie, *NumeroCaixa, *NomeVendedor, *NomeCliente;
    QLabel *LbUsar, *LbIpServidor;
    QComboBox *CbTipoPreco, *CbEmpresa;
    QLabel *VersaoMySql, *IpCliente, *IpServidor, *Horario;
    QToolButton *BtInfoSaida;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void escolherPreco();
    int m_precoAnterior = 0;
};

// Brings the support-telephone picture from the maker's file server into the program
// folder; true when it arrived. Installed by the file-transfer module.
using ReceptorArquivoFabricante = std::function<bool(const QString &origem, const QString &destino)>;
ReceptorArquivoFabricante DefinirReceptorArquivoFabricante(ReceptorArquivoFabricante receptor);

class TFrmTelefonesZelvar : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmTelefonesZelvar(QWidget *dono = nullptr);

    // Loads the picture and shows the form modally; `foco` gets the focus back on closing.
    void AtivarTelefone(QWidget *foco);
    // The loading step; false when the picture is still missing.
    bool CarregarTelefone();
    void BtAtualizarTelefoneClick();
    static QString ArquivoTelefone();  // "telefonezelvar.bmp" in the program folder

    QWidget *PnTelefoneZelvar;
    QLabel *ImTelefoneZelvar, *ImContatoZelvar;
    QToolButton *BtAtualizarTelefone, *BtTelefoneZelvarSaida;

    void done(int resultado) override;

private:
    QWidget *m_foco = nullptr;
};

// Installs "TGeralInfoSistema" and "TFrmTelefonesZelvar" in the shell's table (idempotent).
void RegistrarInformacoes();

}  // namespace zv
