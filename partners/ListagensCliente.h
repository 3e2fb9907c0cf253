#pragma once
// The customer register's mailing labels (to each customer of the list, or sender labels of
// the one customer left in it) and its e-mail list file with the customers' contacts.
#include "platform/ui/zvform.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QListWidget;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace zv {
namespace sql {
class Dataset;
}
class TGenerico01;

// One customer's label: name, street (with the number when there is one), district, "Cep:"
// with city and state, from the billing address when asked, and the contact when asked.
QString TextoEtiquetaCliente(const std::function<QString(const char *)> &campo, bool cobranca, bool contato);

// The mailing panel "Gerar Mala Direta" over the customers of the register's list.
class TMalaDiretaCliente : public ui::ZvForm {
    Q_OBJECT
public:
    TMalaDiretaCliente(sql::Dataset *clientes, QWidget *parent = nullptr);
    bool GerarMalaDiretaClick();  // false when refused
    void ConfigurarEtiquetaClick();

    QRadioButton *CkDestinatario, *CkRemetente;
    QLineEdit *EdQuantidade;
    QCheckBox *CkCobranca, *CkContato;
    QProgressBar *Gauge;
    QPushButton *BtSiga, *BtConfigurar, *BtSaida;

private:
    sql::Dataset *m_clientes;
    std::shared_ptr<void> m_previa;
};

// The e-mail list panel " Nome do Arquivo Para Gravar": every customer of the list with his
// contacts, or (with a customer name) the contacts of that customer only.
class TListaEmailCliente : public ui::ZvForm {
    Q_OBJECT
public:
    TListaEmailCliente(sql::Dataset *clientes, const QString &somenteContatosDe, QWidget *parent = nullptr);
    bool SigaListaEmailClick();

    QLineEdit *EdListaEmail;
    QCheckBox *CkUmPorLinha;
    QProgressBar *Gauge;
    QPushButton *BtSiga, *BtSaida;

private:
    sql::Dataset *m_clientes;
    QString m_contatosDe;
};

// The print panel "Imprimir Clientes": the card listing of the customers of the list and the
// register's print types. `descricaoFiltro` names the register's filter.
class TImprimirCliente : public ui::ZvForm {
    Q_OBJECT
public:
    TImprimirCliente(sql::Dataset *clientes, const QString &descricaoFiltro, QWidget *grade, QWidget *parent = nullptr);
    ~TImprimirCliente() override;
    void SigaImprimirClick();
    QString TerceiroTitulo() const;  // the filter and the number of customers
    // A column listing by its kind, built and not shown (nullptr for other kinds).
    TGenerico01 *MontarListagem(const QString &tipo);
    void FichaIndividualClick();
    QString RotuloRazaoSocial = QStringLiteral("Razão Social");  // the register's legal-name caption

    QListWidget *LbTipoImpressao;
    QPushButton *BtSiga, *BtSaida;
    QObject *Listagem = nullptr;  // the last listing, kept while its preview may show it

private:
    sql::Dataset *m_clientes;
    std::unique_ptr<sql::Dataset> m_aniversarios;  // the list by birth date
    std::shared_ptr<void> m_fonte;
    QString m_descricao;
    QWidget *m_grade;
};

}  // namespace zv
