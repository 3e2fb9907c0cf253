// A prospect becomes a customer: mandatory fields, duplicates, the new row and its audit.
#include "ambiente.h"

#include "core/prospectos.h"
#include "core/zvlog.h"
#include "platform/sql/dataset.h"

using namespace zv;
using namespace zv::teste;

namespace {

// One column list serves both clipot and cliente, so a column added here reaches both. The last
// test drops one from cliente alone to make the insert fail.
const char *const Colunas =
    "(recno int auto_increment primary key, id_cliente int, Fantasia varchar(60), Nome varchar(60), "
    "Atividade varchar(20), Extra1 varchar(20), Extra2 varchar(20), Ciente varchar(20), Empresa varchar(15), "
    "Apelido varchar(20), TipoCli varchar(20), PlanoSaude varchar(20), Indicacao varchar(60), Historico blob, "
    "Identidade varchar(20), CPF varchar(14), ClienteDesde date, Nascimento date, Aniversario varchar(5), "
    "CGC varchar(20), InscricaoEstadual varchar(20), InscricaoMunicipal varchar(20), celular varchar(30), "
    "facebook varchar(60), twitter varchar(60), whatsapp varchar(20), Endereco varchar(60), numero varchar(10), "
    "Bairro varchar(30), codigo varchar(10), Cidade varchar(30), UF varchar(2), Estado varchar(40), CEP varchar(12), "
    "FoneResidencial varchar(40), FoneComercial varchar(40), FAX varchar(20), Email varchar(100), "
    "EmailConfirmadoquem varchar(40), EmailConfirmadoquando datetime, Email1 varchar(100), "
    "Email1Confirmadoquem varchar(40), Email1Confirmadoquando datetime, Vendedor varchar(40), ativo varchar(1))";

// Every test begins with two customers, JOAO with only a CPF and MARIA with only a CNPJ, no
// options in cfblob, and repeated documents allowed.
class Prospectos : public BancoZv {
protected:
    void SetUp() override {
        BancoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        DefinirRelogioServidorTeste(QDateTime(QDate(2025, 4, 10), QTime(9, 0)));
        ApelidoUsuario = "ANA";
        clientepermitecpfigual = true;
        clientepermitecnpjigual = true;
        Preparar(QString("create table clipot ") + Colunas);
        Preparar(QString("create table cliente ") + Colunas);
        Preparar("create table cfblob (recno int auto_increment primary key, nome varchar(60), status varchar(1))");
        // The higher id is inserted first, so the expected 41 proves that the new id follows the
        // largest one, 40, and not the last row's 12.
        Preparar("insert into cliente (id_cliente,fantasia,cpf,cgc) values (40,'JOAO','111.444.777-35',''), "
                 "(12,'MARIA','','11.222.333/0001-81')");
        // The log table is named after the month of the server clock, here lg042025, so the clock
        // has to be set before this call.
        CriaTabelaLog();
    }
    // Adds an option that is switched on. Options pile up until cfblob is emptied, which is why
    // the tests delete its rows between cases.
    void Opcao(const QString &nome) { Preparar("insert into cfblob (nome,status) values ('" + nome + "','T')"); }
    // The prospect with these extra columns set; returns whether it converted.
    bool Converter(const QString &atribuicoes) {
        // Only one prospect may exist, because the dataset below reads the whole table and the
        // conversion works on its current row.
        Preparar("delete from clipot");
        Preparar("insert into clipot (fantasia,nome,empresa,nascimento,EmailConfirmadoquando) values "
                 "('NOVO','Novo Cliente','LOJA','1990-05-17','2025-01-02 03:04:05')");
        // The text is pasted after "set" as raw SQL, so callers double any apostrophe inside a
        // value.
        if (!atribuicoes.isEmpty()) Preparar("update clipot set " + atribuicoes);
        sql::Dataset ds(banco->conexao());
        ds.SetSql("select * from clipot");
        // A query that fails to open returns false just like a refusal, so tests that expect a
        // refusal also compare the messages.
        if (!ds.Open()) return false;
        // Leaves only this conversion's messages for Avisos to return.
        roteiro.mostradas.clear();
        return ConverterClientePotencial(ds);
    }
    QStringList Avisos() const {
        QStringList r;
        for (const PedidoMensagem &m : roteiro.mostradas) r << m.texto;
        return r;
    }
    QString Obrigatorio(const QString &campo) const {
        return "ANA, " + campo +
               " não pode ficar em Branco, você pode definir na configuração se este campo deve ser Obrigatório !!!";
    }
    RoteiroMensagens roteiro;
};

TEST_F(Prospectos, ConverteComOsPadroesEGravaOCliente) {
    // The doubled apostrophe stores Novo d'Ávila in the prospect; the name must then survive a
    // second trip through SQL on its way into cliente.
    ASSERT_TRUE(Converter("historico='visitou', cidade='NITERÓI', nome='Novo d''Ávila'"));
    EXPECT_TRUE(roteiro.mostradas.isEmpty());
    // The id, ativo and clientedesde are filled in by the conversion, the last from the server
    // date, and the rest comes from the prospect. concat_ws leaves out NULL values, so a field
    // that was not filled shortens the text and fails the comparison.
    EXPECT_EQ(Valor("select concat_ws('|',id_cliente,nome,empresa,ativo,clientedesde,nascimento,"
                    "EmailConfirmadoquando,cidade) from cliente where fantasia='NOVO'"),
              "41|Novo d'Ávila|LOJA|S|2025-04-10|1990-05-17|2025-01-02 03:04:05|NITERÓI");
    // An empty timestamp must arrive as NULL, not as a zero date or some default.
    EXPECT_EQ(Valor("select count(*) from cliente where fantasia='NOVO' and Email1Confirmadoquando is null"), "1");
    EXPECT_EQ(Valor("select count(*) from clipot"), "1");  // the prospect stays
    EXPECT_EQ(Valor("select operacao from lg042025"), "Cenversão");
    // Only the end is compared, because the detail opens with a header line that closes with a
    // bracket.
    EXPECT_TRUE(Valor("select detalhe from lg042025").endsWith("]\r\nConversão de Cliente Potencial [NOVO] em Cliente Definitivo."));
}

TEST_F(Prospectos, CamposObrigatorios) {
    // The company is required with no option set, and its notice has its own wording without the
    // hint about the configuration.
    EXPECT_FALSE(Converter("empresa=''"));
    EXPECT_EQ(Avisos(), QStringList{"ANA, empresa não pode ficar em branco !!!"});
    EXPECT_EQ(roteiro.mostradas[0].titulo, "Atenção");
    EXPECT_EQ(roteiro.mostradas[0].cor, Cor::Vermelho);

    // All checks run: both document notices, then the company.
    Opcao("ClienteCpfObriga");
    Opcao("clientecnpjobriga");
    // A CPF made of zeros and the word ISENTO count as blank documents, so both options complain
    // although neither column is empty.
    EXPECT_FALSE(Converter("empresa='', cpf='000.000.000-00', cgc='ISENTO'"));
    EXPECT_EQ(Avisos(), (QStringList{Obrigatorio("CPF"), Obrigatorio("CNPJ"), "ANA, empresa não pode ficar em branco !!!"}));
    // Both document options are still on, yet a valid CPF alone is enough: the missing CNPJ is no
    // longer reported. The CPF is also JOAO's, which the default setting allows.
    EXPECT_TRUE(Converter("cpf='111.444.777-35'"));
    Preparar("delete from cfblob");
    // A customer named NOVO left behind would make the next conversion fail as a duplicate name.
    Preparar("delete from cliente where fantasia='NOVO'");

    // The state registration is asked only of companies (with a CNPJ).
    Opcao("clienteinscricaoestadualobriga");
    EXPECT_FALSE(Converter("cgc='11.222.333/0001-81'"));
    EXPECT_EQ(Avisos(), QStringList{Obrigatorio("Inscrição Estadual")});
    EXPECT_TRUE(Converter("cgc='11.222.333/0001-81', inscricaoestadual='123'"));
    Preparar("delete from cliente where fantasia='NOVO'");
    // The option is still on, but without a CNPJ the prospect is not treated as a company and
    // converts.
    EXPECT_TRUE(Converter(""));
    Preparar("delete from cliente where fantasia='NOVO'");
    Preparar("delete from cfblob");

    // Each row holds the option, the column it makes mandatory and the label shown in the notice.
    const char *const opcoes[][3] = {
        {"ClienteEnderecoObriga", "endereco", "Endereço"},     {"ClienteBairroObriga", "bairro", "Bairro"},
        {"clientevendedorobriga", "vendedor", "Vendedor"},     {"clientecidadeobriga", "cidade", "Cidade"},
        {"clienteestadoobriga", "estado", "Estado"},           {"clienteindicacaoobriga", "indicacao", "Indicação"},
        {"clienteorigemindicacaoobriga", "ciente", "Origem de Indicação"},
        {"clienteatividadeobriga", "atividade", "Atividade"},
    };
    // Each option is tried alone: with its column blank the conversion is refused with exactly one
    // notice, and with "x" in that column it passes. Both tables are cleaned so the next option
    // starts fresh.
    for (const auto &o : opcoes) {
        Opcao(o[0]);
        EXPECT_FALSE(Converter("")) << o[0];
        EXPECT_EQ(Avisos(), QStringList{Obrigatorio(QString::fromUtf8(o[2]))}) << o[0];
        EXPECT_TRUE(Converter(QString(o[1]) + "='x'")) << o[0];
        Preparar("delete from cliente where fantasia='NOVO'");
        Preparar("delete from cfblob");
    }
}

TEST_F(Prospectos, Duplicados) {
    // The name first, whatever the documents say.
    EXPECT_FALSE(Converter("fantasia='JOAO', cpf='529.982.247-25'"));
    EXPECT_EQ(Avisos(), QStringList{"ANA, [JOAO] já cadastrado em cliente !!!"});

    // Same CPF: allowed by default, refused once the option is off.
    EXPECT_TRUE(Converter("cpf='111.444.777-35'"));
    Preparar("delete from cliente where fantasia='NOVO'");
    clientepermitecpfigual = false;
    // The CNPJ is MARIA's as well, but repeated CNPJs are still allowed at this point, so only the
    // CPF is reported.
    EXPECT_FALSE(Converter("cpf='111.444.777-35', cgc='11.222.333/0001-81'"));
    EXPECT_EQ(Avisos(), QStringList{"ANA, [111.444.777-35] já cadastrado em cliente !!!"});
    EXPECT_TRUE(Converter("cpf='000.000.000-00'"));  // no number: nothing to compare
    Preparar("delete from cliente where fantasia='NOVO'");

    clientepermitecnpjigual = false;
    // Now the CPF is new and only MARIA's CNPJ can be the cause.
    EXPECT_FALSE(Converter("cpf='529.982.247-25', cgc='11.222.333/0001-81'"));
    EXPECT_EQ(Avisos(), QStringList{"ANA, [11.222.333/0001-81] já cadastrado em cliente !!!"});
    EXPECT_EQ(Valor("select count(*) from cliente"), "2");
    EXPECT_EQ(Valor("select count(*) from lg042025"), "2");  // the two conversions that went ahead
}

TEST_F(Prospectos, InsercaoQueFalhaNaoConverte) {
    // The prospect still has this column, so every check passes and it is the insert into cliente
    // that the database rejects.
    Preparar("alter table cliente drop column twitter");
    EXPECT_FALSE(Converter(""));
    // ASSERT stops the test here, since the next line indexes the first message.
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith("ANA, não foi possível incluir [NOVO]"));
    // The audit row must not exist when no customer was created.
    EXPECT_EQ(Valor("select count(*) from lg042025"), "0");
}

}  // namespace
