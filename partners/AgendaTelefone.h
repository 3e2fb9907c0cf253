#pragma once
// The phone book: telephones, address and e-mail of customers, suppliers, employees,
// partners, prospects, indicators and resellers, one kind at a time, found by the beginning
// of the name; the owner of an e-mail address; partners added and deleted here.
#include "platform/ui/zvform.h"

#include <QtSql/QSqlRecord>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace zv {

class TAgenda : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TAgenda(QWidget *parent = nullptr);

    // Reads the rights, enables the source buttons and opens the first source allowed.
    void FormShow();

    enum Fonte { Cliente, Fornecedor, Vendedor, Amigo, ClientePotencial, Indicador, Revenda };
    void Escolher(Fonte fonte);
    Fonte Atual() const { return m_fonte; }
    QString Tabela;  // the current source's table word

    // Search as you type: the text with ' % ; " \ and ` removed.
    void Pesquisar(const QString &texto);
    bool GravarClick();
    void BtIncluirClick();
    void BtExcluirClick();
    void BtSigaClick();  // whose e-mail is this

    std::array<QPushButton *, 7> Fontes{};  // in the order of Fonte
    QPushButton *Gravar, *BtIncluir, *BtExcluir, *Saida, *BtSiga;
    QLineEdit *NomePesquisa, *EdEmail;
    QTableWidget *DbgLista, *DbgContato;
    QTabWidget *Paginas;
    QWidget *PgDados, *PgContato, *PgIndicador;
    // FoneComercial, FoneResidencial, Fax, Endereco, Bairro, Cidade, UF, CEP, Email, contact.
    std::array<QLineEdit *, 10> Campos{};
    QLabel *LbContato;
    std::array<QLineEdit *, 4> Indica{};  // name, phone, e-mail, birthday
    QLabel *LbIndicaNome;

    // The row under the list's cursor (empty record when none).
    QSqlRecord Linha() const;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void Abrir(const QString &sql, const QVariantList &valores = {});
    void MostrarLinha();
    bool PodeEditar();
    void LerIndicador(const QString &indicacao);
    QString ColunaContato() const;
    Fonte m_fonte = Vendedor;
    bool m_podeVendedor = false, m_podeCliente = false, m_podeFornec = false;
    bool m_carregando = false;
    std::vector<QSqlRecord> m_linhas;
};

}  // namespace zv
