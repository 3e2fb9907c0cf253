#pragma once
// The professionals' register: name, council number, speciality and documents, the weekly
// hours, the slots of each weekday and the slot generation of a period.
#include "platform/ui/zvform.h"

#include <QtCore/QHash>
#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace zv {

// Words and rights of the edition.
struct EdicaoProfissionais {
    QString um, varios, ver, incluir, alterar, excluir, conselho, recusaVer;
    bool cadeiras = false;  // chairs are kept only by the dental edition
};
EdicaoProfissionais EdicaoAtualProfissionais();

// A form of the form base: its ways off ask before they drop what was typed into a new or
// changed professional.
class TTabelaDentista : public ui::ZvForm {
    Q_OBJECT
public:
    explicit TTabelaDentista(QWidget *parent = nullptr);

    // Opening: refuses without the view right; otherwise reads the list and shows the window.
    static void EditarDentista();

    void IncluirClick();
    void ImEditarClick();
    bool GravarClick();
    void CancelarClick();
    void ExcluirClick();
    void MontarClick();
    bool SigaMontagemClick();
    // The dental edition's hours checked before a generation: the last period with a start whose
    // interval, else chairs, are zero, with its message; none outside that edition.
    QLineEdit *IntervaloOuCadeiraZerada(QString &mensagem) const;
    void ExcluirAgenda();
    void LerLista();
    void MostrarRegistro(int linha);
    void SemanaChange();
    // A start or end time left: the hour-0 rule, the end after the start. False on refusal.
    bool HoraBranca(QLineEdit *campo);

    EdicaoProfissionais Edicao;
    QTableWidget *DbgCliente;
    QLineEdit *Nome, *Cro, *Especialidade, *Cpf, *Identidade, *Email, *ResidencialTelefone, *ComercialTelefone;
    QLineEdit *ResidencialEndereco, *ResidencialBairro, *ResidencialCidade, *ResidencialCep, *ResidencialFax;
    QLineEdit *ComercialEndereco, *ComercialBairro, *ComercialCidade, *ComercialCep, *ComercialFax;
    QComboBox *ResidencialUf, *ComercialUf;  // over the state table
    QLineEdit *Nascimento, *Demissao, *Comissao;
    // [weekday][period][Ini, Fim, Int, Cad]
    std::array<std::array<std::array<QLineEdit *, 4>, 3>, 7> Horario{};
    QPushButton *Incluir, *ImEditar, *Gravar, *Cancelar, *Excluir, *Montar, *Saida, *Imprimir, *Pesquisar;
    QTabWidget *Abas, *Semana;
    std::array<QTableWidget *, 7> Agenda{};
    QWidget *PnMontar;
    QLineEdit *MontarInicio, *MontarFim;
    QLabel *LbMontar, *Status;
    // Search panel: the first professional whose name begins with the text.
    QWidget *PnPesquisar;
    QLineEdit *EdCliente;
    void PesquisarClick();
    void SigaPesquisarClick();
    void SaidaPesquisarClick();
    // Print panel: the two kinds of listing; "&Siga" closes it.
    QWidget *PnImprimir;
    QRadioButton *CkAnalitico, *CkSintetico;
    void ImprimirClick();
    void SigaImprimirClick();
    // A birth or dismissal date left: a leading blank empties it, an invalid one is refused.
    void DataNula(QLineEdit *campo);
    // F3 on the speciality: the speciality table's look-up writes the choice.
    void EspecialidadeF3();
    QString Modo;  // "", "Inclusão", "Alteração"

protected:
    void keyPressEvent(QKeyEvent *e) override;
    // "Não" to the question drops the row being typed, as "Cancelar" does.
    void DescartarDigitados() override;
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    struct Campo {
        QString coluna;
        QWidget *controle;
        enum Tipo { Texto, Uf, Data, Numero } tipo;
    };
    std::vector<Campo> m_campos;  // the register's fields besides the hours
    // A column the save writes, the input it comes from and what it writes now.
    struct Gravada {
        QString coluna;
        QWidget *controle;
        QVariant valor;
    };
    std::vector<Gravada> Gravadas() const;
    QHash<QString, QVariant> m_lidos;  // what the save would have written when the change began
    void LerEstados();
    int m_recno = 0;
    QString m_nomeAntes;
    void Editavel(bool sim);
};

}  // namespace zv
