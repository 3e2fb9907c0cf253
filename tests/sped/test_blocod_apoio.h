#pragma once
// Fixture of the block D and block E gathering tests: a March 2025 run of company "LOJA" with
// the item tables, partners, the run's scratch tables and the user's obligation tables, and the
// written file read back as lines.
#include "ambiente_sped.h"
#include "referencia_arquivo.h"

#include "database/funcoessql.h"
#include "platform/comum/diasdata.h"
#include "sped/writer/ZvEFDBloco_0_Class.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace zv::teste {

class BlocosDE : public BancoSped {
protected:
    void SetUp() override {
        BancoSped::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Stock movement items: not in the catalogue, the columns the generation reads.
        Preparar("create table if not exists movdet (recno int auto_increment primary key, numero varchar(20), "
                 "tipo varchar(1), empresa varchar(15), natureza varchar(10), sittrib varchar(3), icms double, "
                 "reducaobase double, icmssubstituicao double, reducaoicmssubstituicao double, valorfrete double, "
                 "ValorBCIcms double, ValorIcms double, ValorBCIcmsST double, ValorIcmsST double, total double, "
                 "vlipi double, ipi double, mva double)");
        Preparar("insert into fornec (fantasia,codigoparticipante,uf,cidade) values "
                 "('TELEFONICA','77','SP','Sao Paulo'),('TRANSPORTADORA','88','PR','Curitiba')");
        Preparar("insert into cidade (cidade,cidadecodigo) values ('Curitiba','4106902')");
        Preparar("insert into natureza (codigo,contanaliticacontabil) values ('1353','3.1.01')");
        PeriodoMarco();
        geracao->BlocoD = true;
        escritor->Bloco_0()->ObterRegistro0000()->COD_VER = sped::vl014;
        // The run's scratch tables of the workstation, as the run creates them.
        geracao->CriarTabelasTemporarias();
        for (auto cria : {&TGenericoDb::CriaRegistroE116, &TGenericoDb::CriaRegistroE250})
            (catalogo.get()->*cria)(nullptr);
    }

    void Documento(const QString &numero, const QString &tipo, const QString &modelo, const QString &nf,
                   const QString &natureza, double total, const QString &extra = {}, const QString &valores = {}) {
        Preparar("insert into venda (numero,empresa,tipo,modelo,nf,serie,cliente,natureza,data,emissao,total" +
                 extra + ") values ('" + numero + "','LOJA','" + tipo + "','" + modelo + "','" + nf + "','1','" +
                 (tipo == "S" ? "TRANSPORTADORA" : "TELEFONICA") + "','" + natureza +
                 "','2025-03-10','2025-03-09 10:00:00'," + QString::number(total) + valores + ")");
    }
    void Item(const QString &tabela, const QString &numero, const QString &sittrib, const QString &natureza,
              double icms, double total, double bc = 0, double valorIcms = 0, const QString &extra = {},
              const QString &valores = {}) {
        Preparar("insert into " + tabela + " (numero,tipo,empresa,sittrib,natureza,icms,total,vlipi,reducaobase,"
                 "ValorBCIcms,ValorIcms" + extra + ") values ('" + numero + "','2','LOJA','" + sittrib + "','" +
                 natureza + "'," + QString::number(icms) + "," + QString::number(total) + ",0,0," +
                 QString::number(bc) + "," + QString::number(valorIcms) + valores + ")");
    }

    QStringList Gravar() {
        // Writing resets the records: the layout version goes back on each time.
        escritor->Bloco_0()->ObterRegistro0000()->COD_VER = sped::vl014;
        GravarArquivoMarco(pasta.path());
        QFile f(pasta.path() + "/SpedFiscal.txt");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    static QStringList Bloco(const QStringList &linhas, const QString &prefixo) {
        QStringList r;
        for (const QString &l : linhas)
            if (l.startsWith(prefixo)) r << l;
        return r;
    }

    QTemporaryDir pasta;
};

}  // namespace zv::teste
