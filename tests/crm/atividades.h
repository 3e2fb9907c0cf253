#pragma once
// Fixture of the activity tests: the activity tables, users, lookups and the network options
// that show every section, on the catalogue's test database; the clock at 14/03/2025 08:00
// and ANA, a NORMAL user, logged in.
#include "schema/catalogo.h"

#include "core/variaveis.h"
#include "crm/QaGestaoAtividade.h"
#include "platform/sql/dataset.h"
#include "support/roteiro.h"
#include "support/usuario.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>

#include <memory>

namespace zv::teste {

class AtividadesZv : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        LeDataServidor(&db->Rede);
        ApelidoUsuario = "ANA";
        TipoUsuarioAtual = "NORMAL";
        catalogo->CriaAtendCli();
        catalogo->CriaAndamAT();
        catalogo->CriaConcluid();
        catalogo->CriaAndamHS();
        catalogo->CriaAtendcliAnexo();
        catalogo->CriaConcluidAnexo();
        catalogo->CriaIcAtividade();
        catalogo->CriaVendedor();
        catalogo->CriaAssunto();
        catalogo->CriaPriori();
        catalogo->CriaRecPag();
        Preparar("create table if not exists cfblob (recno int auto_increment primary key, nome varchar(60), "
                 "status varchar(1))");
        Preparar("insert into cfblob (nome,status) values ('parlivoassuntoespecificovisivel','T'), "
                 "('parlivosolucaovisivel','T'), ('parlivovalorvisivel','T'), ('parlivoprioridadevisivel','T'), "
                 "('parlivocontatovisivel','T')");
        mensagens = std::make_unique<RoteiroMensagens>();
    }
    // The tables the customer account screen reads.
    void CriaContaCliente() {
        for (auto cria : {&TGenericoDb::CriaCliente, &TGenericoDb::CriaCliPot, &TGenericoDb::CriaRecPag,
                          &TGenericoDb::CriaContat, &TGenericoDb::CriaFormaPag, &TGenericoDb::CriaCfBlob,
                          &TGenericoDb::CriaClienteFidelidade, &TGenericoDb::CriaConfigTablet,
                          &TGenericoDb::CriaPetAnimal})
            (catalogo.get()->*cria)(nullptr);
    }
    void TearDown() override {
        mensagens.reset();
        CatalogoZv::TearDown();
    }
    // A panel's Siga clicked, the panel shown first as its opening does; true when it closed
    // accepted.
    static bool Seguir(QDialog *painel, QAbstractButton *siga) {
        if (!painel->isVisible()) Mostrar(painel);
        Clicar(siga);
        return painel->result() == QDialog::Accepted && !painel->isVisible();
    }

    std::unique_ptr<RoteiroMensagens> mensagens;
};

// The fixture with the organizer open on one activity of the open view.
class OrganizerZv : public AtividadesZv {
protected:
    void AbrirOrganizer(const QString &numero) {
        form = std::make_unique<TParlivoOrganizerGestaoAtividade>();
        form->MostraTela();
        Mostrar(form.get());
        m_numero = numero;
        ClicarNaArvore();
        ASSERT_TRUE(form->Andamento->Active());
    }
    // The activity's line clicked in the tree; the pages get their room once laid out.
    void ClicarNaArvore() {
        QTreeWidgetItem *i = form->TreeAtividade->findItems(m_numero, Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
        ASSERT_NE(i, nullptr);
        ClicarNo(form->TreeAtividade, i);
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->DbgAcompanhamento->viewport()->height() > 0; }, 1000));
    }
    // What the user does to see the activity as it now is: Refresh, then its line again.
    void Reabrir() {
        ClicarBotao(form.get(), "Refresh");
        ClicarNaArvore();
    }
    // The tab of the pages that holds the control, clicked when it is not the one shown.
    void PaginaDe(QWidget *controle) {
        for (QTabWidget *abas : {form->PgDireita, form->PgInferior})
            for (int i = 0; i < abas->count(); ++i)
                if (abas->widget(i)->isAncestorOf(controle)) {
                    if (abas->currentIndex() != i) TrocarAba(abas, i);
                    return;
                }
        ADD_FAILURE() << "not on a page: " << controle->objectName().toStdString();
    }
    // A button of a page clicked, its page shown first.
    void Apertar(QWidget *botao) {
        PaginaDe(botao);
        Clicar(botao);
    }
    // The control's text typed over on its page and the control left with Tab.
    void Editar(QLineEdit *campo, const QString &texto) {
        PaginaDe(campo);
        DigitarNoCampo(campo, texto);
        Tecla(form.get(), Qt::Key_Tab);
    }
    // The follow-up grid's row of a participant (-1: none).
    int LinhaDe(const QString &atendente) const {
        for (int l = 0; l < form->DbgAcompanhamento->model()->rowCount(); ++l)
            if (TextoCelula(form->DbgAcompanhamento, l, "atendente").compare(atendente, Qt::CaseInsensitive) == 0)
                return l;
        return -1;
    }
    void TearDown() override {
        // A test's executor dies with it: modal forms are refused again, never left to a person.
        ui::ZvForm::DefinirExecutorModal([](ui::ZvForm *) { return int(QDialog::Rejected); });
        form.reset();
        AtividadesZv::TearDown();
    }
    // A click on the participant's row of the follow-up grid.
    void Ir(const QString &atendente) {
        const int l = LinhaDe(atendente);
        ASSERT_GE(l, 0) << atendente.toStdString();
        ClicarCelula(form->DbgAcompanhamento, l, "atendente");
        ASSERT_EQ(form->Andamento->FieldByName("atendente")->AsString().toUpper(), atendente.toUpper());
    }
    // A double click on the participant's row, in the column of this field (the first click
    // marks a row seen).
    void DuploCliqueNaLinha(const QString &atendente, const QString &campo) {
        const int l = LinhaDe(atendente);
        ASSERT_GE(l, 0) << atendente.toStdString();
        QTableView *grade = form->DbgAcompanhamento;
        const int coluna = ColunaDe(grade, campo);
        ASSERT_GE(coluna, 0) << campo.toStdString();
        Mostrar(form.get());
        ClicarDuasVezes(grade, l, coluna);
    }
    std::unique_ptr<TParlivoOrganizerGestaoAtividade> form;
    QString m_numero;
};

}  // namespace zv::teste
