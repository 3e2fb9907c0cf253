#pragma once
// Template reports: the twenty numbered queries report builders fill (TDbFrp), the output
// window of a template (preview, print, PDF, spreadsheet, e-mail of the pages) and the
// routine that loads a template and shows, prints or exports it.
//
// A template is one of our JSON layouts (platform/report/layoutjson.h). Its name is a base
// name: fastreport/<name> under the start-up folder (a company's own template) comes first,
// then the template shipped with the program (":/output/layouts/<name without .fr3>.json").
// Templates read the queries as the sources "Frx01".."Frx20" (the first active one is also
// the main source) and the variables TituloPrincipal, TituloSecundario, TituloTerciario,
// Operador, versaosistema, LogoTipo (an image element naming it shows the logo file) and
// PaginasTotal.
#include "output/preimprimebase.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include <array>
#include <functional>
#include <memory>

namespace zv::sql { class Dataset; }

namespace zv {

class FonteDataset;

class TDbFrp : public QObject {
public:
    explicit TDbFrp(QObject *parent = nullptr);
    ~TDbFrp() override;  // the queries are closed
    // Zq(1) is Zq01. Callers open them with AbreSql on the connection they want.
    sql::Dataset *Zq(int numero) const;
    sql::Dataset *Zq01, *Zq02, *Zq03, *Zq04, *Zq05;
    // A template made for other datasets reads Zq(numero) also under this name.
    void NomearFonte(int numero, const QString &nome) { m_nomes.insert(numero, nome); }
    QString NomeFonte(int numero) const { return m_nomes.value(numero); }

private:
    std::array<sql::Dataset *, 20> m_zq{};
    QHash<int, QString> m_nomes;
};

// The module between GerenciarDbFrp("1") and GerenciarDbFrp("0"); none otherwise.
extern QPointer<TDbFrp> DbFrp;
// "1" creates the module when there is none; "0" frees it and the template window.
void GerenciarDbFrp(const QString &acao);

class TPreImprimeFast : public TPreImprimeBase {
    Q_OBJECT
public:
    explicit TPreImprimeFast(QWidget *parent = nullptr);
    ~TPreImprimeFast() override;

    relatorio::Visualizador *frxPreview1;
    QFrame *pnlTop;
    QLabel *lblPrevPct;

    // Values the template reads, set by CarregarRelatorioFast before showing.
    QString TituloPrincipal, TituloSecundario, TituloTerciario, Operador, versaosistema, LogoTipo;
    QString PaginasTotal = QStringLiteral("0");
    QHash<QString, QVariant> Valores;

    // Loads the template's layout and its sources; false with the reason.
    bool CarregarModelo(const QByteArray &json, QString *erro);
    // Lays the report out again and shows it; false with the reason.
    bool Preparar(QString *erro = nullptr);
    // The template file, for the designer.
    QString ArquivoModelo;

    void FormShow();
    void frxPreview1PageChanged();
    void MudarZoom(int passo);
    void spZoomExit();
    int FatorZoom() const { return m_fator; }
    void ImprimirPreImpressaoClick();
    void BtPdfClick();
    void BtTxtClick();
    void BtXlsClick();
    void BtGravarClick() override;
    void BtCancelarClick() override;
    void BtEmailClick();
    void FormClose() override;

    // The designer of a template: opens the file for editing (a company's own copy in
    // fastreport/ is made first from the shipped one). Tests replace it.
    static std::function<void(const QString &arquivo)> &AbrirDesigner();
    // The spreadsheet file of the Excel export (folder given); empty when cancelled.
    static std::function<QString(const QString &pasta)> &EscolherArquivoXls();

protected:
    void AtualizarVisao() override { frxPreview1PageChanged(); }
    bool TratarTecla(int tecla) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void AbrirGravar(const QString &mascara, const QString &pasta, const QString &tipo);
    std::unique_ptr<relatorio::Relatorio> m_relatorio;
    std::vector<std::unique_ptr<FonteDataset>> m_fontes;
    int m_fator = 1;
};

extern QPointer<TPreImprimeFast> PreImprimeFast;

// The layout text of a template by its base name (see above); empty when there is none.
// `arquivo` gets the path it came from.
QByteArray LerModeloFast(const QString &nome, QString *arquivo = nullptr);

// Loads the template and, by mode: "" or "S" previews it modally; "G" writes PDF and page
// pictures into tablet/ under the export name; any other prints `copias` times (at least
// once) on the program's printer. `valores` are further variables the template reads. False when the template is missing or unreadable (the
// control then gets the focus back).
bool CarregarRelatorioFast(const QString &nome, const QString &titulo, const QString &titulo2,
                           const QString &titulo3, QWidget *controle, const QString &modo,
                           const QString &exportacao = {}, int copias = 1,
                           const QHash<QString, QVariant> &valores = {});

}  // namespace zv
