#pragma once
// The organizer's entry panel "Inclusão de Atividade": a new activity with its responsible
// and followers. Siga checks the entries in order and writes nothing before the last check.
#include "crm/GravacaoAtividade.h"
#include "platform/sql/tipoentrada.h"
#include "platform/ui/zvform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace zv {

// F3 and F4 on a customer field: the customer account screen on the typed name, with the
// window behind minimized meanwhile (F3 also under the contract release key). True when a
// customer was chosen there (ClienteEscolhido and its companions hold it).
bool EscolherClienteNaConta(int tecla, const QString &nome, QWidget *atras);

// A date edit with its calendar picture beside it; the picture opens the month calendar under
// itself for the edit, unless the caller handles the click. The picture is named "Im" + nome.
QWidget *ComCalendario(QLineEdit *edicao, QToolButton *&figura, const QString &nome, bool abrir = true);

// The activity kinds (icatividade) an activity's name is one of; with none registered, the
// refusal says to register them first.
sql::TipoEntrada ConsultaAtividades(const QString &condicao = QString());

class TFrmInclusaoAtividade : public ui::ZvForm {
    Q_OBJECT
public:
    // nomes: the users offered as followers and responsibles; setores: their sectors.
    TFrmInclusaoAtividade(const QStringList &nomes, const QStringList &setores, QWidget *parent = nullptr);
    ~TFrmInclusaoAtividade() override;

    QLabel *LbIncluirCliente;
    QLineEdit *IncluirCliente, *IncluirContato, *IncluirPrazo, *IncluirValor, *IncluirDocumento;
    QToolButton *ImIncluirPrazo;
    QCheckBox *CkPrivado;
    QComboBox *IncluirProblema, *IncluirAssunto, *IncluirPrioridade, *IncluirResponsavel;
    QPlainTextEdit *IncluirDescricaoProblema;
    QTabWidget *PgAcompanhamento;
    QListWidget *IncluirAcompanhamentoNome, *IncluirAcompanhamentoSetor;
    QPushButton *MarcarTodos, *DesmarcarTodos, *SigaInclusao, *SaidaInclusao;

    QString SetorResponsavel;
    QString Numero;  // the number written by the last Siga

    void IncluirClienteExit();
    // Keys of the partner field: F3/F4 customer account, F5 resellers, F6 suppliers; true when the key was taken.
    bool IncluirClienteKeyDown(int tecla);
    void IncluirProblemaChange();
    void IncluirResponsavelChange();
    void MarcarTodosClick();
    void DesmarcarTodosClick();
    // Checks and writes; true when the activity was written.
    bool SigaInclusaoClick();

    // The ticked names of the list of names.
    QStringList Marcados() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    // "Sim" to the question of a way off the panel creates the activity as "Siga" does.
    bool GravarDigitados() override;

private:
    // Where Enter goes from this field; none: the next field.
    QWidget *ProximoDoEnter(const QWidget *campo) const;
    bool m_contatoVisivel = true, m_prioridadeVisivel = true, m_assuntoVisivel = true;
    QString m_parceiroConferido;  // the partner name whose checks passed
    QString m_responsavelAceito;  // the responsible whose sector was found
};

// The entry panel of the follow-up: a new entry to ticked participants or, with the
// responsible shown, a forward to a new responsible.
class TFrmNovoAndamento : public ui::ZvForm {
    Q_OBJECT
public:
    // encaminhar: the responsible combo is shown (the user is the activity's creator or
    // responsible and asked for a forward).
    TFrmNovoAndamento(const QStringList &nomes, const QStringList &setores, bool encaminhar,
                      QWidget *parent = nullptr);

    QComboBox *CbResponsavel;
    QLineEdit *PrazoAcompanhamento;
    QToolButton *ImPrazoAndamento;
    QPlainTextEdit *MemoAndamento;
    QTabWidget *PgAcompanhamento;
    QListWidget *CbAcompanhamentoNome, *CbAcompanhamentoSetor;
    QPushButton *MarcarAndamentoEnvolvido, *MarcarTodos, *DesmarcarTodos, *SigaNovoAndamento, *SaidaNovoAndamento;

    // The activity the entry goes to.
    QString Numero, ResponsavelAtual;
    bool AtividadeConcluida = false;
    bool Arquivo = false;  // an archived activity: its rows are those of andamhs

    void MarcarAndamentoEnvolvidoClick();
    // Checks and writes; true when written.
    bool SigaNovoAndamentoClick();
};

}  // namespace zv
