#pragma once
// The drop-down lookup: a borderless list right under a field that filters itself while the
// user types and writes the chosen value back into the field.
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QFrame;
class QLineEdit;
class QTableView;
class QToolButton;

namespace zv {

class ConexaoBanco;

namespace sql {
class Dataset;
class DatasetModel;
class Field;
}  // namespace sql

class TF3ComboSql : public QWidget {
    Q_OBJECT
public:
    explicit TF3ComboSql(QWidget *pai = nullptr);
    ~TF3ComboSql() override;

    void VerTabelaCombo(const QString &tabela, const QString &tipoConexao, const QString &campo,
                        const QString &clausula, int largura, int esquerda, int topo, int altura,
                        QWidget *controleDestino, bool somenteLista, sql::Field *campoDestino, int tamanhoFonte,
                        QWidget *proximoControle, const QString &segundoCampo, QWidget *controleRetorno,
                        bool distinto);

    // What the list does, callable without a person.
    void Digitar(const QString &texto);  // a key typed: text = edit text + key
    void Apagar(bool estavaVazia);       // Backspace
    void EnterEdit();
    void TransferirLinha();              // Enter in the list, double click
    void Escolher(QWidget *controle, const QString &texto);  // the choice into an unbound control
    void Fechar();                       // without a choice

    QFrame *PnF3, *Panel1;
    QLineEdit *EditF2;
    QToolButton *BtFechar;
    QTableView *Lista;
    sql::Dataset *Query;
    sql::DatasetModel *DsQuery;

    QString SqlInicial;
    bool IniciouComValor = false;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    bool Abrir(const QString &sql);
    QString Colunas() const;
    void Encerrar();
    void RecusarSemLinha(const QString &texto);  // Enter on a text no row begins with

    QString m_tabela, m_campo, m_segundoCampo, m_clausula, m_distinto;
    bool m_somenteLista = true;
    sql::Field *m_campoDestino = nullptr;
    QPointer<QWidget> m_controleDestino, m_proximo, m_retorno;
    ConexaoBanco *m_conexao = nullptr;
    bool m_fechando = false;
    bool m_recusando = false;
};

// Opens the list where the caller says and cancels the caller's handler silently (EAbort):
// nothing after the call runs. The unused integer is kept for the callers.
[[noreturn]] void AbrirF3Combo(const QString &tabela, const QString &tipoConexao, const QString &campo,
                               const QString &clausula, int largura, int esquerda, int topo, int altura,
                               QWidget *controleDestino, bool somenteLista, sql::Field *campoDestino,
                               int tamanhoFonte, QWidget *proximoControle, int naoUsado,
                               const QString &segundoCampo, QWidget *controleRetorno, bool distinto);

// A text typed into a lookup field outside its list: the row that is the text in other capitals,
// or else the first row (in the column's order) that it begins; empty when none (*vazia: the list
// has no rows at all).
QString PrimeiroDaLista(const QString &tabela, const QString &coluna, const QString &clausula, const QString &texto,
                        const QString &tipoConexao = QStringLiteral("rede"), bool *vazia = nullptr);
// Takes that row into the field; a text no row begins is refused naming the field (`rotulo`),
// the focus back in it, and the caller's handler is cancelled (EAbort). A blank field stands.
void ConferirEscolhaLista(QLineEdit *campo, const QString &rotulo, const QString &tabela, const QString &coluna,
                          const QString &clausula = QString(), const QString &tipoConexao = QStringLiteral("rede"));

}  // namespace zv
