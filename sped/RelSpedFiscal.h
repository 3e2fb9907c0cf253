#pragma once
// The SPED module's screen: company, period, movement kinds and blocks of the EFD ICMS/IPI
// file, the local E116/E250 obligation tables, the E520/E530 adjustments and the generation.
#include "platform/ui/zvform.h"
#include "sped/GeracaoSpedFiscal.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace zv {

namespace sql { class Dataset; class DatasetModel; }
namespace ui { class ZvGauge; }

class TFrmSpedFiscal : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmSpedFiscal(QWidget *parent = nullptr);
    ~TFrmSpedFiscal() override;

    // One of the two obligation pages (E116 or E250) with its table, grid and edits.
    struct PaginaRegistro {
        QWidget *Pagina = nullptr;
        QLabel *Titulo = nullptr;
        QToolButton *BtIncluir = nullptr, *BtExcluir = nullptr, *BtSalvar = nullptr, *BtCancelar = nullptr;
        QTableView *Grade = nullptr;
        QComboBox *CbCodOr = nullptr, *CbIndProc = nullptr;
        QLineEdit *EdtCodRec = nullptr, *EdtNumProc = nullptr, *EdtProc = nullptr, *EdtTxtCompl = nullptr;
        std::unique_ptr<sql::Dataset> Consulta;
        sql::DatasetModel *Fonte = nullptr;
        QCheckBox *Caixa = nullptr;
        QString Tabela;
    };

    // ---- Components ----
    QWidget *PnGeral, *PnVersao;
    ui::ZvGauge *Etapa, *Progresso, *DetProgresso;
    QToolButton *BtSiga, *BtSaida;
    QLabel *ImgInicioSped, *ImgFimSped, *LbEmpresaTxtFiscal, *Label14, *PnStatus, *Label12, *Label13;
    QLabel *LogomarcaZelvar;
    QLineEdit *InicioEspecialfiscal, *FimEspecialFiscal;
    QComboBox *CbEmpresaTxtFiscal;
    QRadioButton *RbEmissao, *RbData;
    QCheckBox *CkRegistroE116, *CkRegistro250;
    QTabWidget *TabCentral;
    // Page "Geral"
    QWidget *TabGeral;
    QLabel *Label32, *Label79, *LbPis, *JvLabel1;
    QListWidget *CkListSpedTipo, *CkListSpedBlocos;
    QGroupBox *GroupBox2, *GroupBox5;
    QRadioButton *RbSpedPrefilA, *RbSpedPrefilB, *RbSpedPrefilC, *RbSpedAtividOutros, *RbSpedAtividIndustrial;
    QCheckBox *CkRemessaSubstituta, *ckPrevalidacao;
    QLineEdit *SpedDataInvent, *DtRefK280;
    // Obligation pages
    PaginaRegistro E250, E116;
    QWidget *TabE250, *TabE116, *TabK280, *TabSheet3, *Validacao, *tabprevalidacao, *PgTabela;
    QTableView *DbgSpedE250, *DbgSpedE116;
    sql::Dataset *RegistroE116, *RegistroE250;
    QToolButton *BtSpedIncluirE250, *BtSpedExcluirE250, *BtSpedSalvarE250, *BtSpedCancelarE250;
    QToolButton *BtSpedIncluirE116, *BtSpedExcluirE116, *BtSpedSalvarE116, *BtSpedCancelarE116;
    QPlainTextEdit *edtTXT, *MemoSpedValid, *memovalidacao;
    QLabel *Label82;
    QToolButton *ImSpedE520, *ImSpedE530;
    QToolButton *ImSped1200, *ImSped1210;  // the ICMS credit control kept by hand
    sped::TZvSPEDFiscal *ZvSPEDFiscal1;

    // ---- Handlers ----
    void FormShow();
    void ImSairClick();
    void BtGerarClick();
    void CkRegistroE116Click();
    void CkRegistro250Click();
    void BtSpedIncluirE116Click();
    void BtSpedExcluirE116Click();
    void BtSpedSalvarE116Click();
    void BtSpedCancelarE116Click();
    void BtSpedIncluirE250Click();
    void BtSpedExcluirE250Click();
    void BtSpedSalvarE250Click();
    void BtSpedCancelarE250Click();
    // True when the key is swallowed (Insert: rows come only through "Inserir").
    bool DbgSpedE116KeyDown(int tecla);
    void ImgInicioSpedClick();
    void ImgFimSpedClick();
    void ImgSpedInventarioClick();
    void JvLabel1Click();
    void TabCentralChange();
    void ImSpedE520Click();
    void ImSpedE530Click();
    void ImSped1200Click();
    void ImSped1210Click();

    // The run: copies the controls into a generation, wires it to the form, writes the file,
    // shows it and tells where it went.
    void GerarSpedFiscal();
    // The state abbreviation of the company, stored by the last company check.
    QString SiglaEstadoEmpresa() const { return m_siglaEstado; }
    // The generation of the last run (its working values stay readable after it).
    TGeracaoSpedFiscal *Geracao() const { return m_geracao.get(); }

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Esc: a register row being typed is never dropped unasked, nor the screen closed under it.
    void TeclaEsc() override;
    // The register pages ask their own question about a typed row.
    bool DadosDigitados() const override;
    // Every way out of the screen asks about a register row typed and not saved.
    void closeEvent(QCloseEvent *evento) override;

private:
    void MontarPaginaRegistro(PaginaRegistro &p, const QString &sufixo, const QString &titulo, bool comUf);
    void AlternarRegistro(PaginaRegistro &p);
    void IncluirRegistro(PaginaRegistro &p);
    void ExcluirRegistro(PaginaRegistro &p);
    void SalvarRegistro(PaginaRegistro &p);
    void CancelarRegistro(PaginaRegistro &p);
    // A row of the page typed (or changed) and not saved yet.
    bool RegistroPendente(const PaginaRegistro &p) const;
    // The focus is on the row: its grid (or cell editor) or one of its edits.
    bool FocoNaLinha(const PaginaRegistro &p) const;
    // Asks about the page's pending row, naming it: "SIM" saves it (a refusal ends the handler
    // with the row on screen), "NAO" drops it.
    void ResolverRegistroPendente(PaginaRegistro &p);
    // Shows the page without asking about a row left on the page shown before.
    void MostrarPagina(QWidget *pagina);
    void AbrirCalendario(QLineEdit *edicao, QWidget *rotulo);
    void EditarAjustes(const QString &registro);
    static QString FechaAoFim();

    std::unique_ptr<TGeracaoSpedFiscal> m_geracao;
    QString m_siglaEstado;
    QWidget *m_paginaAtual = nullptr;  // the page shown before a page change
    bool m_voltandoPagina = false;      // a page change of our own, back to a refused row
};

}  // namespace zv
