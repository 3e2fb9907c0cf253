#pragma once
// The F3 lookup: a window listing a table's rows with up to four search boxes; the list
// narrows as the user types and the chosen row's value goes into a field, a control or
// the caller's variable.
#include "platform/ui/zvform.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class QRegularExpression;

namespace zv {

class ConexaoBanco;

namespace sql {
class Dataset;
class DatasetModel;
class Field;
}  // namespace sql

// Text of an edit-like control (line edit, combo, text edit, label), and setting it.
QString TextoControle(const QWidget *controle);
void DefinirTextoControle(QWidget *controle, const QString &texto);
// What an edit will hold once a key's text is typed: over the selected text, else at the cursor.
QString TextoComTecla(const QLineEdit *edit, const QString &tecla);

// Typed text as a quoted LIKE prefix pattern: nothing typed can change the statement.
QString PadraoComeco(const QString &texto);
// A caller's clause without its own order: the searches order by the searched field, and a
// second order (or a filter after the first) would not parse.
QString ClausulaSemOrdem(const QString &clausula);
// Where the words first match outside quoted text (-1: nowhere); a match must start at a word.
qsizetype PosicaoForaDeAspas(const QString &texto, const QRegularExpression &palavras);

class TF3AjudaSql : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TF3AjudaSql(QWidget *pai = nullptr);
    ~TF3AjudaSql() override;

    void VerTabelaNovoSql(const QString &tabela, const QString &tipoConexao, const QString &campo1,
                          const QString &campo2, const QString &campo3, const QString &titulo, int parte1,
                          int parte2, int parte3, int largura, sql::Field *campoDestino,
                          const QString &campoRetorno, const QString &clausula, QWidget *controleDestino,
                          const QString &campoExtra, bool duploClique, const QString &editar,
                          const QString &direito, const QString &campo4, int parte4, QString &resultado);

    // What the window does, callable without showing it.
    void MontaTelaSql(int colunaDestacada);
    void EntrarCaixa(int caixa);                        // 1..4
    void DigitarCaixa(int caixa, const QString &texto);  // a key typed: text = box text + key
    void ApagarCaixa(int caixa, bool estavaVazia);       // Backspace
    void EnterCaixa(int caixa);
    void DbgF3DblClick();
    void BtAceitarClick();
    void BtEditarClick();

    QFrame *PnF2, *Panel2, *PnRodape, *BordaEsquerda, *Panel3, *Panel4;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *EditF2, *EditF2Aux, *EditF2Aux1, *EditF2Aux2;
    QTableView *DbgF3;
    sql::Dataset *Query;
    sql::DatasetModel *DsQuery;
    QPushButton *BtSiga, *BtAceitar, *BtEditar, *BtSaida;

    QString Resultado, SqlInicial;
    bool Aceitar = false;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    QLineEdit *Caixa(int caixa) const;
    QLabel *Rotulo(int caixa) const;
    bool Abrir(const QString &sql);
    void Transferir();
    QString CampoDaCaixa(int caixa) const { return m_campos[caixa - 1]; }

    QString m_tabela, m_campoExtra, m_listaCampos, m_clausula, m_campoRetorno, m_direitoEditar;
    QString m_campos[4], m_sqlCaixa[4];
    int m_partes[4] = {0, 0, 0, 0};
    int m_largura = 0;
    sql::Field *m_campoDestino = nullptr;
    QWidget *m_controleDestino = nullptr;
    ConexaoBanco *m_conexao = nullptr;
    bool m_transferiu = false;
};

// Opens the lookup modally; resultado gets the value transferred, empty when none was.
void AbrirF3Sql(const QString &tabela, const QString &tipoConexao, const QString &campo1, const QString &campo2,
                const QString &campo3, const QString &titulo, int parte1, int parte2, int parte3, int largura,
                sql::Field *campoDestino, const QString &campoRetorno, const QString &clausula,
                QWidget *controleDestino, const QString &campoExtra, bool duploClique, const QString &editar,
                const QString &direito, const QString &campo4, int parte4, QString &resultado);

}  // namespace zv
