#pragma once
// Fixture of the SPED tests: a company database on the throw-away server with the catalogue's
// movement, partner and product tables, one company ("LOJA") and a writer whose file goes to
// txt/ under the test's start-up folder.
#include "../schema/catalogo.h"

#include "base/funcoestexto.h"
#include "platform/comum/diasdata.h"
#include "referencia_arquivo.h"
#include "tabelas_movimento.h"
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
    // Stock-movement items, fuel tanks and the network options: not in the catalogue, the
    // columns the generation reads.
    void CriarTabelasMovimento() {
        Preparar(SqlTabelaMovdet);
        Preparar(SqlTabelaCfblob);
        Preparar(SqlTabelaTanque);
    }
    // A run of company LOJA over March 2025, the period read on the entry date.
    void PeriodoMarco() {
        geracao->Opcoes.Empresa = QStringLiteral("LOJA");
        geracao->Opcoes.Inicio = QStringLiteral("01/03/2025");
        geracao->Opcoes.Fim = QStringLiteral("31/03/2025");
        geracao->CondicaoPeriodoIni = QStringLiteral("data>='2025-03-01'");
        geracao->CondicaoPeriodoFim = QStringLiteral("data<='2025-03-31'");
        geracao->CondicaoEmpresa = QStringLiteral(" and empresa='LOJA' ");
    }
    // Writes the March 2025 file into `pasta` and checks it against its reference.
    void GravarArquivoMarco(const QString &pasta) {
        escritor->SetPath(pasta);
        escritor->SetArquivo(QStringLiteral("SpedFiscal.txt"));
        escritor->SetDT_INI(DiasDeData(QDate(2025, 3, 1)));
        escritor->SetDT_FIN(DiasDeData(QDate(2025, 3, 31)));
        escritor->GravarArquivo();
        ConferirReferencia(pasta + QStringLiteral("/SpedFiscal.txt"));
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
