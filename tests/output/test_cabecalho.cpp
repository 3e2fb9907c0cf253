// The company block of report headers, read from the company's row.
#include "database/ambiente.h"
#include "output/cabecalhoempresa.h"

#include <QtCore/QBuffer>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

using namespace zv;

namespace {

// Builds the company block of report headers from a small database and checks which source each
// line and the logo come from. SetUp creates one company with blank header texts, one with them
// filled, and a general configuration row with a blue logo. Each test calls MontarCabecalhoEmpresa
// with setters made by Alvos, which collect the lines in a list for comparison. Lines fall back
// from the company's own header texts to its registration data and, for an unknown company, to the
// program-wide variables.
class Cabecalho : public zv::teste::BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        QSqlQuery q(banco->conexao());
        ASSERT_TRUE(q.exec("create table empresa (Recno int auto_increment primary key, Descricao varchar(40), "
                           "cnpj varchar(20), RazaoSocial varchar(60), Endereco varchar(60), Bairro varchar(40), "
                           "Numero varchar(10), Telefone varchar(20), Cep varchar(10), InscricaoEstadual varchar(20), "
                           "Fantasia varchar(60), EmpresaNomeCompleto varchar(60), VendaMensagem varchar(60), "
                           "VendaDados varchar(60), logomarca longblob)"));
        ASSERT_TRUE(q.exec("create table configgeral (Recno int auto_increment primary key, "
                           "cnpjempresa varchar(20), logomarca longblob)"));
        q.prepare("insert into configgeral (cnpjempresa, logomarca) values ('00.000.000/0001-91', ?)");
        q.addBindValue(Png(Qt::blue));
        ASSERT_TRUE(q.exec());
        // LOJA leaves the full name, message and data texts empty to force the fallback to name
        // and address; MATRIZ fills them so that they win.
        ASSERT_TRUE(q.exec("insert into empresa (Descricao, cnpj, RazaoSocial, Endereco, Bairro, Cep, Telefone, "
                           "EmpresaNomeCompleto, VendaMensagem, VendaDados) values "
                           "('LOJA', '11.222.333/0001-81', 'Loja d''Ávila Ltda', 'Rua A, 1', 'Centro', "
                           "'01000-000', '1133334444', '', '', ''), "
                           "('MATRIZ', '1', 'Razão', 'End', 'B', 'C', 'T', 'Matriz Completa', 'Mensagem', 'Dados')"));
        NomeEmpresaCompleto = "Geral";
        EnderecoEmpresa1 = "End 1";
        EnderecoEmpresa2 = "End 2";
    }
    // PNG keeps pixels exactly, so a colour read back after the trip through the database can be
    // compared for equality.
    static QByteArray Png(Qt::GlobalColor cor) {
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(cor);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        return b;
    }
    CabecalhoRelatorio Alvos(QStringList &l) {
        // The setters write by index, so the list needs its four places first. They hold it by
        // reference, so it must outlive the call that uses them.
        l = QStringList(4, QString());
        return {[&l](const QString &t) { l[0] = t; }, [&l](const QString &t) { l[1] = t; },
                [&l](const QString &t) { l[2] = t; }, [&l](const QString &t) { l[3] = t; }};
    }
};

}  // namespace

TEST_F(Cabecalho, LinhasVemDoNomeCompletoDaRazaoOuDasVariaveis) {
    QStringList f, q;
    MontarCabecalhoEmpresa("LOJA", Alvos(f), Alvos(q));
    // The third line is put together from three columns: Centro, then Cep: with 01000-000, then
    // Tel.: with 1133334444.
    EXPECT_EQ(f, QStringList({QString::fromUtf8("Loja d'Ávila Ltda"), "Rua A, 1",
                              "Centro Cep:01000-000 Tel.:1133334444", "11.222.333/0001-81"}));
    EXPECT_EQ(q, f);  // both kinds of report header get the same lines
    // Without picture targets the general logo stands in for the company's missing one.
    EXPECT_EQ(EmpresaLogo.pixelColor(0, 0), QColor(Qt::blue));

    MontarCabecalhoEmpresa("MATRIZ", Alvos(f), {});
    EXPECT_EQ(f, QStringList({"Matriz Completa", "Mensagem", "Dados", "1"}));

    MontarCabecalhoEmpresa("NENHUMA", Alvos(f), {});
    // No row is called NENHUMA, so the name and addresses come from the variables set in SetUp and
    // the CNPJ from configgeral.
    EXPECT_EQ(f, QStringList({"Geral", "End 1", "End 2", "00.000.000/0001-91"}));
}

TEST_F(Cabecalho, LogoDaEmpresaVaiParaCadaFigura) {
    QSqlQuery q(banco->conexao());
    q.prepare("update empresa set logomarca=? where Descricao='LOJA'");
    q.addBindValue(Png(Qt::red));
    ASSERT_TRUE(q.exec());
    QList<QImage> recebidas;
    QStringList f;
    MontarCabecalhoEmpresa("LOJA", Alvos(f), {},
                           {[&](const QImage &i) { recebidas << i; }, [&](const QImage &i) { recebidas << i; }});
    ASSERT_EQ(recebidas.size(), 2);
    // The company's red logo wins over the general blue one, and looking at the second entry shows
    // that later picture targets receive it too.
    EXPECT_EQ(recebidas[1].pixelColor(0, 0), QColor(Qt::red));
}
