// Renames that the business rows follow, and deletes refused while a row is in use.
#include "ambiente_tabelas.h"

#include "platform/sql/gridmodel.h"
#include "support/falhas.h"
#include "support/roteiro.h"

#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

class Cascatas : public EditorTabelas {
protected:
    // Renames the first row of the table's editor from its column's value to `novo` (Alterar,
    // typed over the cell, Salvar; a null `novo`: nothing typed); the last message shown, empty
    // when none.
    QString Renomear(const QString &tabela, const char *coluna, const QString &novo) {
        TTabelasAdmin *e = NaTela("select * from " + tabela + " order by recno", tabela);
        sql::Dataset *ds = e->Dados->TabGen;
        EXPECT_FALSE(ds->IsEmpty());
        ClicarCelula(e->Grid1, 0, QString::fromLatin1(coluna));
        ClicarBotao(e, "BtEditar");
        if (!novo.isNull()) Preencher(e, coluna, novo);
        RoteiroMensagens roteiro;
        ClicarBotao(e, "BtGravar");
        EXPECT_EQ(ds->State(), sql::DatasetState::Browse) << roteiro.ultimoTexto().toStdString();
        return roteiro.ultimoTexto();
    }
};

TEST_F(Cascatas, CidadeRenomeadaSoNasSeisColunas) {
    catalogo->CriaCidade();
    catalogo->CriaCfBlob();
    Preparar("delete from cfblob");
    Preparar("delete from cidade");
    Preparar("insert into cidade (cidade) values ('D''Oeste')");
    Preparar("create table cliente (recno int auto_increment primary key, cidade varchar(30), cidadecob varchar(30), "
             "cidadecomercial varchar(30), naturalidade varchar(30)) engine=InnoDB");
    for (const char *t : {"fornec", "amigos", "clipot"})
        Preparar(QString("create table %1 (recno int auto_increment primary key, cidade varchar(30)) engine=InnoDB").arg(t));
    Preparar("insert into cliente (cidade,cidadecob,cidadecomercial,naturalidade) values "
             "('D''Oeste','D''Oeste','D''Oeste','D''Oeste'),('D''Oeste Novo','Outra','D''Oeste',null)");
    for (const char *t : {"fornec", "amigos", "clipot"})
        Preparar(QString("insert into %1 (cidade) values ('D''Oeste'),('Outra')").arg(t));

    // A new city and an unchanged one rename nothing.
    TTabelasAdmin *e = NaTela("select * from cidade order by recno", "cidade");
    ClicarBotao(e, "BtIncluir");
    Preencher(e, "cidade", "Nova");
    {
        RoteiroMensagens roteiro;
        ClicarBotao(e, "BtGravar");
        ASSERT_EQ(e->Dados->TabGen->State(), sql::DatasetState::Browse) << roteiro.ultimoTexto().toStdString();
    }
    Renomear("cidade", "cidade", QString());
    EXPECT_EQ(Valor("select count(*) from cliente where cidade='D''Oeste'"), "1");

    Renomear("cidade", "cidade", "Santo Antônio");
    EXPECT_EQ(Todas("select cidade,cidadecob,cidadecomercial,ifnull(naturalidade,'-') from cliente order by recno"),
              "Santo Antônio|Santo Antônio|Santo Antônio|D'Oeste|\nD'Oeste Novo|Outra|Santo Antônio|-|\n");
    for (const char *t : {"fornec", "amigos", "clipot"})
        EXPECT_EQ(Todas(QString("select cidade from %1 order by recno").arg(t)), "Santo Antônio|\nOutra|\n") << t;
}

// A target refused half-way: on tables that roll back nothing is renamed; on MyISAM the
// message names exactly the tables that already took the new name.
TEST_F(Cascatas, FalhaNoMeioNaoDeixaTrocaPelaMetade) {
    catalogo->CriaCidade();
    catalogo->CriaCfBlob();
    const struct {
        const char *motor, *situacao, *trocadas;
    } casos[] = {
        {"InnoDB", "nada foi trocado nelas", "Itu|Itu|Itu"},
        {"MyISAM", "já ficaram com o novo nome: fornec, amigos; clipot pode ter ficado em parte", "Salto|Salto|Itu"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.motor);
        Preparar("delete from cfblob");
        Preparar("delete from cidade");
        Preparar("insert into cidade (cidade) values ('Itu')");
        for (const char *t : {"fornec", "amigos", "clipot"}) {
            Preparar(QString("drop table if exists %1").arg(t));
            Preparar(QString("create table %1 (recno int auto_increment primary key, cidade varchar(30)) engine=%2")
                         .arg(t, c.motor));
            Preparar(QString("insert into %1 (cidade) values ('Itu')").arg(t));
        }
        const FalhaEscrita recusa(banco->conexao(), "clipot", "update", 1);
        const QString mensagem = Renomear("cidade", "cidade", "Salto");
        // The city itself is saved; the rows that hold its name tell the message's story.
        EXPECT_EQ(Valor("select cidade from cidade"), "Salto");
        QStringList cidades;
        for (const char *t : {"fornec", "amigos", "clipot"}) cidades << Valor(QString("select cidade from %1").arg(t));
        EXPECT_EQ(cidades.join('|'), c.trocadas);
        EXPECT_TRUE(mensagem.contains("[Itu] não pôde ser trocado")) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.situacao))) << mensagem.toStdString();
    }
}

TEST_F(Cascatas, ExclusaoRecusadaEnquantoORegistroEstaEmUso) {
    catalogo->CriaFormaPag();
    catalogo->CriaIndica();
    Preparar("delete from formapag");
    Preparar("delete from indica");
    Preparar("insert into formapag (descricao,empresa) values ('Cheque','Loja'),('Orçado','Loja'),('Livre','Loja')");
    Preparar("insert into indica (indicacao) values ('Ana Maria')");
    Preparar("create table recpag (recno int auto_increment primary key, formapagamento varchar(30), tipo varchar(2))");
    Preparar("insert into recpag (formapagamento,tipo) values ('Cheque','3'),('Orçado','0')");
    Preparar("create table unidade (recno int auto_increment primary key, descricao varchar(10), unidade varchar(10))");
    Preparar("create table estoque (recno int auto_increment primary key, empresa varchar(15), codigo varchar(11), "
             "grupo varchar(30), unidade varchar(10))");
    Preparar("create table vendadet (recno int auto_increment primary key, empresa varchar(15), numero int, "
             "unidade varchar(10))");
    Preparar("insert into unidade (descricao) values ('KG'),('CX')");
    Preparar("insert into estoque (empresa,codigo,unidade) values ('Loja','7','KG')");
    Preparar("insert into vendadet (empresa,numero,unidade) values ('Loja',15,'KG'),('Loja',16,'CX')");

    const struct {
        const char *tabela, *linha, *mensagem, *coluna;
    } casos[] = {
        {"formapag", "descricao='Cheque'", "Ana, impossível excluir. Registro usado em Contas Pagas !!!", nullptr},
        {"formapag", "descricao='Orçado'", nullptr, nullptr},  // only a quote's row uses it
        {"formapag", "descricao='Livre'", nullptr, nullptr},
        {"indica", "1=1",
         "Ana esse tipo de registro não pode  ser excluído. Se não vai usar mais o indicador Inative ele preenchendo "
         "o campo (Ativo = N) !!!",
         "ativo"},
        // The stock is looked at before the sales.
        {"unidade", "descricao='KG'", "Impossível excluir. Unidade usada na tabela de estoque em [Loja  7] !!!", nullptr},
        {"unidade", "descricao='CX'", "Impossível excluir. Unidade usada em produtos vendidos em [Loja  16] !!!", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha);
        RoteiroMensagens roteiro;
        TTabelasAdmin *e = NaTela(QString("select * from %1 where %2").arg(c.tabela, QString::fromUtf8(c.linha)),
                                  QString::fromLatin1(c.tabela));
        sql::Dataset *ds = e->Dados->TabGen;
        ASSERT_EQ(ds->RecordCount(), 1);
        ClicarBotao(e, "BtExcluir");
        const QString resta = Valor(QString("select count(*) from %1 where %2").arg(c.tabela, QString::fromUtf8(c.linha)));
        if (c.mensagem) {
            EXPECT_EQ(roteiro.ultimoTexto(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(resta, "1");
            EXPECT_EQ(ds->RecordCount(), 1);
        } else {
            EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
            EXPECT_EQ(resta, "0");
            EXPECT_EQ(ds->RecordCount(), 0);
        }
        if (c.coluna) {
            auto *m = qobject_cast<sql::DatasetModel *>(e->Grid1->model());
            EXPECT_EQ(e->Grid1->currentIndex().column(), m->columnOf(QString::fromLatin1(c.coluna)));
        }
    }
    // A correspondence row goes with one audit record of its customer, object and document.
    Preparar("create table correio (recno int auto_increment primary key, fantasia varchar(30), objeto varchar(30), "
             "documento varchar(30))");
    Preparar("insert into correio (fantasia,objeto,documento) values ('D''Ávila','Carta','RG 1')");
    log.clear();
    TTabelasAdmin *c = NaTela("select * from correio", "correio");
    ClicarBotao(c, "BtExcluir");
    EXPECT_EQ(Valor("select count(*) from correio"), "0");
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].operacao, "Exclusão");
    EXPECT_EQ(log[0].detalhe,
              "Exclusão de Controle de Correpondência cliente=D'Ávila\r\nobjeto=Carta\r\ndocumento=RG 1\r\n");

    // Without the delete right nothing goes, silently: neither its key nor Ctrl+Del in the grid,
    // nor any command that reaches the data module's delete guard.
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = NaTela("select * from formapag where descricao='Cheque'", "formapag");
    e->BtExcluir->setEnabled(false);
    Preparar("delete from recpag");
    ClicarCelula(e->Grid1, 0);
    Tecla(e, Qt::Key_E, Qt::AltModifier);
    Tecla(e, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(e->Dados->TabGen->RecordCount(), 1);
    // The guard itself, as the dataset runs it before any delete.
    EXPECT_TRUE(Cancelou([&] { e->Dados->TabGen->Delete(); }));
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    EXPECT_EQ(Valor("select count(*) from formapag where descricao='Cheque'"), "1");
}

}  // namespace
