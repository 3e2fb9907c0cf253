#pragma once
// "Minhas responsabilidades": the kinds of activity the logged user is responsible for, with
// the written procedure of each kind (a PDF kept zipped on the maker's file server). Also the
// two windows of the activity area without behaviour of their own: the personal summary and
// the chart choice.
#include "platform/ui/zvform.h"

#include <functional>

class QLabel;
class QPlainTextEdit;
class QTableView;
class QToolButton;

namespace zv {

namespace sql {
class Dataset;
class DatasetModel;
}  // namespace sql

// " Qtde =3 com Procedimento =1 Concluído = 33,33 %"
QString ResumoProcedimentos(int quantidade, int comProcedimento);

// Opens the PDF the procedure was unpacked to; replaceable for tests.
using AbridorDocumento = std::function<bool(const QString &arquivo)>;
AbridorDocumento DefinirAbridorDocumento(AbridorDocumento abridor);  // returns the old one

// Fetches "pdf<id>.zip" again (the local copy deleted first), unpacks it and opens the PDF;
// true when the PDF was opened.
bool AbrirProcedimento(const QString &idAtividade);

class TFrmZvAtividade : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TFrmZvAtividade(QWidget *parent = nullptr);
    ~TFrmZvAtividade() override;

    QLabel *ImFoto, *PnNome, *PnTexto, *PnResumo;
    QTableView *DbgAtividade;
    QPlainTextEdit *MemoResumo;
    QToolButton *ImLupa;
    sql::Dataset *Atividade;

    // Reads the user's kinds and the summary (what showing the window does).
    void Montar();
    // The summary memo of the current row.
    void AtividadeScroll();
    // Double click: the procedure of the current row.
    void DbgAtividadeDblClick();
    void ImLupaClick();

protected:
    void showEvent(QShowEvent *evento) override;

private:
    sql::DatasetModel *m_modelo = nullptr;
    bool m_montado = false;
};

class TParlivoOrganizerGestaoResumoPessoal : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TParlivoOrganizerGestaoResumoPessoal(QWidget *parent = nullptr);
    void FormShow() {}
    void BtSigaClick() {}
    void InformativoDirecionado() {}
    void SaidaF2Click() { close(); }
    QLabel *LbAusente;  // tells that the summary is not in this version
};

class TParlivoOrganizerGraficoSelecao : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TParlivoOrganizerGraficoSelecao(QWidget *parent = nullptr);
};

}  // namespace zv
