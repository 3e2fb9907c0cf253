#pragma once
// The generic list reports: one holder form per report family around a banded report, that
// the report builders of every module fill (titles, column headers and fields, totals) and
// hand to ImprimirRelatorioFortes. Before printing, whatever the caller left unfilled is
// hidden, the data columns line up under their headers, some columns are formatted and the
// rows are striped.
//
// Columns are numbered from 1. A memo column (TGenerico01: 1-5, 8, 10, 12; TGenerico05: 2-5,
// 8, 12; none in TGenerico02) shows the field
// named by its Hint; any other column shows its element's field (`campo`) or its formula
// (`aoObterTexto`). A format marker ("#,##0.00", "#,##0.000", "hh:mm", "DD/MM/AA",
// "dd/mm/yy hh:mm") is given as the field's Origin or the column's HelpKeyword.
#include "platform/ui/zvform.h"

#include <QtCore/QHash>

#include <memory>

namespace zv::relatorio {
class Relatorio;
struct Elemento;
struct Banda;
struct Contexto;
class FonteDados;
}  // namespace zv::relatorio

namespace zv {

class TGenerico : public ui::ZvForm {
    Q_OBJECT
public:
    enum class Familia { Generico01, Generico02, Generico05 };
    explicit TGenerico(Familia familia, QWidget *parent = nullptr);
    ~TGenerico() override;

    // The report; its elements keep the layout's names (Lb01, Db01, Soma1, TituloPrincipal...).
    relatorio::Relatorio &Relatorio() const { return *m_relatorio; }
    relatorio::Elemento *Elemento(const QString &nome) const;
    int Colunas() const { return m_colunas; }
    bool ColunaMemo(int coluna) const;

    // What the caller fills besides the elements, by element name (Origem: the Origin of
    // the field the column shows).
    QHash<QString, QString> Hint, HelpKeyword, Origem;

    // A column as the callers fill it: header caption, field, left and width in screen
    // pixels (96 dpi) and an optional format marker (as HelpKeyword).
    void DefinirColuna(int coluna, const QString &titulo, const QString &campo, double esquerda, double largura,
                       const QString &formato = {});
    void DefinirTitulos(const QString &principal, const QString &secundario, const QString &terciario);
    void DefinirFonte(relatorio::FonteDados *fonte);
    // TGenerico02: the rows under each master line, read again for every master row.
    void DefinirFonteDetalhe(relatorio::FonteDados *fonte);
    // TGenerico02: 1 right-aligns MasterComplemento.
    int MasterComplementoTag = 0;

    // The report's before-print: hiding, lining up, totals, footer (tests call it).
    void AntesImprimir();
    // Shows, prints or exports through the report output window (modes of ImprimirRelatorioFortes).
    void Imprimir(const QString &modo = {}, int copias = 1);

    // The row stripe toggle; it is never reset between reports.
    static int &Listrado();
    // TGenerico02 keeps its own toggle.
    int ListradoForm = 0;

private:
    enum class Regra { Texto, DuasCasas, TresCasas, Hora, DataCurta, DataCurtaEsquerda, DataLonga, DataHora };
    Regra RegraColuna(const QString &nome) const;
    QString TextoColuna(const QString &nome, const relatorio::Contexto &ctx) const;
    // What the spreadsheet keeps of a column: numbers and dates as such, else nothing (its text).
    QVariant ValorColuna(const QString &nome, const relatorio::Contexto &ctx) const;
    bool AntesImprimirDados(relatorio::Banda &banda);
    void AntesImprimirAgrupado();
    bool m_temDetalhe = true;
    std::unique_ptr<relatorio::Relatorio> m_relatorio;
    Familia m_familia;
    int m_colunas;
    QHash<QString, Regra> m_regras;
};

class TGenerico01 : public TGenerico {
    Q_OBJECT
public:
    explicit TGenerico01(QWidget *parent = nullptr) : TGenerico(Familia::Generico01, parent) {}
};

// Portrait list grouped under master lines (the main source), with partial totals per group.
class TGenerico02 : public TGenerico {
    Q_OBJECT
public:
    explicit TGenerico02(QWidget *parent = nullptr) : TGenerico(Familia::Generico02, parent) {}
};

class TGenerico05 : public TGenerico {
    Q_OBJECT
public:
    explicit TGenerico05(QWidget *parent = nullptr) : TGenerico(Familia::Generico05, parent) {}
};

}  // namespace zv
