// The database-location setup form: the line of zelvar.ini, the refusals, the grant.
#include "database/ambiente.h"

#include "core/configuracaobanco.h"
#include "support/telas.h"

#include <QtCore/QFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

using namespace zv;
using namespace zv::teste;

namespace {

class ConfiguracaoBanco : public PastaZv {
protected:
    void SetUp() override {
        PastaZv::SetUp();
        BancoConectado = true;  // this machine's server is not the subject here
        db = std::make_unique<TZvDb>();
    }
    void TearDown() override {
        db.reset();
        BancoConectado = false;
        PastaZv::TearDown();
    }
    QString Linha() { return LerPrimeiraLinha(pasta + "/zelvar.ini"); }
    std::unique_ptr<TZvDb> db;
};

TEST_F(ConfiguracaoBanco, LinhasDoZelvarIni) {
    {
        TConfiguracaoMySql f;
        f.PrepararConfigMySql();
        EXPECT_EQ(f.windowTitle(), "Configuração de Localização dos Dados");
        EXPECT_EQ(f.UsaRede->currentText(), "Não");
        SalvarTela(&f, "TConfiguracaoMySql");
        // The first start: nobody logged in, the form closes and the start-up goes on.
        ApelidoUsuario.clear();
        RoteiroMensagens roteiro;
        f.GravarRedeClick();
        EXPECT_EQ(Linha(), "LOCAL IP");
        EXPECT_TRUE(roteiro.mostradas.isEmpty());
        EXPECT_EQ(f.result(), int(QDialog::Accepted));
        ApelidoUsuario = "Ana";
    }
    {
        // A logged user must start the program again.
        TConfiguracaoMySql f;
        f.PrepararConfigMySql();
        RoteiroMensagens roteiro;
        EXPECT_THROW(f.GravarRedeClick(), ProgramaEncerrado);
        EXPECT_EQ(roteiro.ultimoTexto(), "Ana, Será necessário reiniciar o sistema !!!");
    }
    {
        // A workstation: the server is tested at once; nobody answers on this address.
        TConfiguracaoMySql f;
        f.PrepararConfigMySql();
        f.UsaRede->setCurrentText("Sim");
        f.EsteMicroServidor->setCurrentText("Não");
        EXPECT_FALSE(f.IpServidor->isHidden());
        f.IpServidor->setText(" 127.0.0.1 ");
        RoteiroMensagens roteiro;
        EXPECT_TRUE(Cancelou([&] { f.GravarRedeClick(); }));
        EXPECT_EQ(Linha(), "REDE IPSERVIDOR=127.0.0.1  IPLOCAL=" + EnderecoIpLocal);
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_EQ(roteiro.mostradas[0].titulo, "Erro de Acesso a Rede (02M)!!!");
        EXPECT_TRUE(roteiro.mostradas[0].texto.startsWith(
            "Não consigo Acessar o Servidor de Endereço IP = [127.0.0.1], para resolver"));
    }
    {
        // Reopened on that workstation: the answers come back, the address must be typed again.
        TConfiguracaoMySql f;
        f.PrepararConfigMySql();
        EXPECT_EQ(f.UsaRede->currentText(), "Sim");
        EXPECT_EQ(f.EsteMicroServidor->currentText(), "Não");
        EXPECT_TRUE(f.IpServidor->text().isEmpty());
        RoteiroMensagens roteiro;
        EXPECT_TRUE(Cancelou([&] { f.GravarRedeClick(); }));
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_EQ(roteiro.ultimoTexto(), "É Necessário colocar o Endereço IP do Servidor !!!");
    }
    {
        TConfiguracaoMySql f;
        f.PrepararConfigMySql();
        f.UsaRede->setCurrentText("Sim");
        f.EsteMicroServidor->setCurrentText("Sim");
        RoteiroMensagens roteiro;
        Cancelou([&] { f.GravarRedeClick(); });  // then it tests this computer's own address
        EXPECT_EQ(Linha(), "SERVIDOR IP");
        EXPECT_EQ(IpServidor, EnderecoIpLocal);
    }
}

TEST_F(ConfiguracaoBanco, LoginSemSenhaRecusadoAntesDeGravar) {
    TConfiguracaoMySql f;
    f.PrepararConfigMySql();
    f.loginBd->setText("joao");
    RoteiroMensagens roteiro({"SIM"});
    EXPECT_TRUE(Cancelou([&] { f.GravarRedeClick(); }));
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(roteiro.mostradas[0].texto, "Ana, a senha nao pode ficar em Branco !!!");
    EXPECT_EQ(roteiro.mostradas[0].titulo, "Muita Atenção");
    EXPECT_FALSE(QFile::exists(pasta + "/zelsql.ini"));
}

TEST_F(ConfiguracaoBanco, GrantSoNoBancoDaEmpresaESeuTmp) {
    const QStringList grants = TConfiguracaoMySql::ComandosGrant("joao", "a'b\\c");
    ASSERT_EQ(grants.size(), 6);
    for (const QString &g : grants) {
        EXPECT_TRUE(g.startsWith("grant all on `zelvar`.* to 'joao'@") ||
                    g.startsWith("grant all on `zelvartmp`.* to 'joao'@")) << g.toStdString();
        EXPECT_TRUE(g.endsWith(" identified by 'a\\'b\\\\c'")) << g.toStdString();
        EXPECT_FALSE(g.contains("*.*")) << g.toStdString();
    }
    for (const char *login : {"jo ao", "x'@'%", "", "root;drop"})
        EXPECT_TRUE(TConfiguracaoMySql::ComandosGrant(login, "s").isEmpty()) << login;
}

TEST_F(ConfiguracaoBanco, FecharSemZelvarIniPerguntaEFica) {
    TConfiguracaoMySql f;
    f.PrepararConfigMySql();
    RoteiroMensagens nao({"NAO"});
    EXPECT_FALSE(f.FormClose());
    EXPECT_TRUE(nao.ultimoTexto().startsWith("O sistema não criou o arquivo (zelvar.ini)"));
    Escrever("zelvar.ini", {"LOCAL IP"});
    RoteiroMensagens nada;
    EXPECT_TRUE(f.FormClose());
    EXPECT_TRUE(nada.mostradas.isEmpty());
}

}  // namespace
