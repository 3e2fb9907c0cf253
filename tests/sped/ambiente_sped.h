#pragma once
// Fixture of the SPED tests: a company database on the throw-away server with the catalogue's
// movement, partner and product tables, one company ("LOJA") and a writer whose file goes to
// txt/ under the test's start-up folder.
#include "../schema/catalogo.h"

#include "core/funcoestexto.h"
#include "sped/GeracaoSpedFiscal.h"

namespace zv::teste {

class BancoSped : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        ApelidoUsuario = QStringLiteral("ANA");
        for (auto cria : {&TGenericoDb::CriaEmpresa, &TGenericoDb::CriaCliente, &TGenericoDb::CriaFornec,
                          &TGenericoDb::CriaCidade, &TGenericoDb::CriaPais, &TGenericoDb::CriaEstoque,
                          &TGenericoDb::CriaUnidade, &TGenericoDb::CriaNatureza, &TGenericoDb::CriaVenda,
                          &TGenericoDb::CriaVendaDet, &TGenericoDb::CriaOs, &TGenericoDb::CriaOsDet,
                          &TGenericoDb::CriaDanfe, &TGenericoDb::CriaRecPag})
            (catalogo.get()->*cria)(nullptr);
        // Stock movements of purchases: not in the catalogue, the columns the generation reads.
        Preparar("create table if not exists moviment (recno int auto_increment primary key, numero varchar(20), "
                 "cliente varchar(60), data date, emissao datetime, total double(16,2), tipo varchar(1), "
                 "empresa varchar(15), acrescimototal double(16,2), descontototal double(16,2), nf varchar(25), "
                 "cupom varchar(10), serie varchar(3), natureza varchar(10), modelo varchar(2), "
                 "danfe varchar(44))");
        Preparar("insert into empresa (descricao,RazaoSocial,fantasia,cnpj,InscricaoEstadual,Cidade,SiglaEstado,"
                 "Endereco,numero,bairro,cep,telefone) values ('LOJA','Loja Modelo Ltda','Loja Modelo',"
                 "'12.345.678/0001-95','123.456.789.110','Curitiba','PR','Rua das Flores','100','Centro',"
                 "'80010-000','(41) 3333-4444')");
        escritor = std::make_unique<sped::TZvSPEDFiscal>();
        geracao = std::make_unique<TGeracaoSpedFiscal>(escritor.get());
        geracao->Critica = [this](const QString &l) { criticas << l; };
    }
    void TearDown() override {
        geracao.reset();
        escritor.reset();
        CatalogoZv::TearDown();
    }

    std::unique_ptr<sped::TZvSPEDFiscal> escritor;
    std::unique_ptr<TGeracaoSpedFiscal> geracao;
    QStringList criticas;
};

}  // namespace zv::teste
