#pragma once
// Fixture of the activity tests: the activity tables, users, lookups and the network options
// that show every section, on the catalogue's test database; the clock at 14/03/2025 08:00
// and ANA, a NORMAL user, logged in.
#include "schema/catalogo.h"

#include "core/variaveis.h"
#include "crm/QaGestaoAtividade.h"
#include "platform/sql/dataset.h"
#include "support/roteiro.h"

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

    std::unique_ptr<RoteiroMensagens> mensagens;
};

// The fixture with the organizer open on one activity of the open view.
class OrganizerZv : public AtividadesZv {
protected:
    void AbrirOrganizer(const QString &numero) {
        form = std::make_unique<TParlivoOrganizerGestaoAtividade>();
        form->BtAtivoClick();
        QTreeWidgetItem *i = form->TreeAtividade->findItems(numero, Qt::MatchStartsWith | Qt::MatchRecursive).value(0);
        ASSERT_NE(i, nullptr);
        form->TreeAtividade->setCurrentItem(i);
        form->TreeAtividadeChange(i);
        ASSERT_TRUE(form->Andamento->Active());
    }
    void TearDown() override {
        ui::ZvForm::DefinirExecutorModal(nullptr);
        form.reset();
        AtividadesZv::TearDown();
    }
    void Ir(const QString &atendente) { ASSERT_TRUE(form->Andamento->Locate("atendente", atendente)); }
    std::unique_ptr<TParlivoOrganizerGestaoAtividade> form;
};

}  // namespace zv::teste
