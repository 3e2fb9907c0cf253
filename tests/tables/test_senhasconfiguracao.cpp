// The passwords of the settings tables, typed in the table editor, are stored sealed under the
// company's key.
#include "ambiente_tabelas.h"

#include "core/senhasseladas.h"
#include "database/arquivosbanco.h"
#include "support/roteiro.h"

#include <QtCore/QFile>

using namespace zv;
using namespace zv::teste;

namespace {

class SenhasConfiguracao : public EditorTabelas {
protected:
    void TearDown() override {
        QFile::remove(ArquivoChaveSenhas());
        EditorTabelas::TearDown();
    }
    // The row's cell of the column typed over in the table's editor, and saved; the message shown.
    QString Digitar(const char *tabela, const char *coluna, const QString &texto) {
        RoteiroMensagens roteiro;
        TTabelasAdmin *e = NaTela(QStringLiteral("select * from ") + QLatin1String(tabela), QLatin1String(tabela));
        ClicarCelula(e->Grid1, 0, QString::fromLatin1(coluna));
        ClicarBotao(e, "BtEditar");
        Preencher(e, coluna, texto);
        ClicarBotao(e, "BtGravar");
        if (e->DatasetGrade()->State() != sql::DatasetState::Browse) ClicarBotao(e, "BtCancelar");
        mostrada = TextoCelula(e->Grid1, 0, QString::fromLatin1(coluna));
        return roteiro.ultimoTexto();
    }
    // Opened for its row where the table's rows are companies (the table holds one row here).
    QString Aberta(const QString &guardada, const QString &tabela, const QString &coluna) {
        const QString chave = ChaveLinhaSelo(tabela);
        const QString linha = chave.isEmpty() ? QString() : Valor("select " + chave + " from " + tabela);
        QString senha, erro;
        return AbrirSenha(guardada, tabela, coluna, senha, erro, linha) ? senha
                                                                         : QStringLiteral("<não abre: ") + erro + ">";
    }
    QString mostrada;  // what the grid shows of the password's cell after the save
};

// Each column written through its screen is stored sealed, opens back to what was typed and
// shows in the grid as "***"; a password an earlier version left in clear in the same row is
// sealed at that save. A station without the company's key refuses a typed password, makes no
// key and keeps what was stored.
TEST_F(SenhasConfiguracao, GravadasSeladasPeloEditor) {
    catalogo->CriaConfigMaroki();
    catalogo->CriaWebServidor();
    catalogo->CriaConfigFiscal();
    Preparar("delete from configmaroki");
    Preparar("insert into configmaroki (FtpEndereco,FTPSenha) values ('ftp.exemplo.com.br','velha')");
    Preparar("delete from webservidor");
    Preparar("insert into webservidor (HostNameId) values ('web1')");
    Preparar("delete from configfiscal");
    Preparar("insert into configfiscal (id_Empresa) values (1)");
    // The machine's own settings, in the local database under this machine's name.
    ASSERT_EQ(TabelaConfigGrl, "configgrla0");
    Preparar("create table " + TabelaConfigGrl + " (recno int auto_increment primary key, EnderecoFTP varchar(55), "
             "SenhaFTP varchar(25))");
    Preparar("insert into " + TabelaConfigGrl + " (EnderecoFTP) values ('ftp.exemplo.com.br')");
    ASSERT_TRUE(GravarArquivoAtomico(ArquivoChaveSenhas(), QByteArray(64, '7') + '\n', 0600));
    const struct {
        const char *tabela, *coluna, *senha;
    } casos[] = {
        {"configmaroki", "SmtpSenha", "Smtp'S3nha\\mais-longa-que-um-selo-cabe-em-50"},
        {"webservidor", "MySqlSenha", "My%Sql-Senha-22"},
        {"configfiscal", "senha", "Certificado#2026"},
        {"configgrla0", "SenhaFTP", "Ftp-da-Maquina"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        const QString texto = Digitar(c.tabela, c.coluna, QString::fromUtf8(c.senha));
        const QString guardada = Valor(QStringLiteral("select ") + c.coluna + " from " + c.tabela);
        EXPECT_TRUE(SenhaSelada(guardada)) << guardada.toStdString() << " / " << texto.toStdString();
        EXPECT_EQ(Aberta(guardada, c.tabela, c.coluna), QString::fromUtf8(c.senha));
        EXPECT_EQ(mostrada, "***");
    }
    const QString ftp = Valor("select FTPSenha from configmaroki");
    EXPECT_TRUE(SenhaSelada(ftp)) << ftp.toStdString();
    EXPECT_EQ(Aberta(ftp, "configmaroki", "FTPSenha"), "velha");

    const QString antes = Valor("select SmtpSenha from configmaroki");
    QFile::remove(ArquivoChaveSenhas());
    const QString texto = Digitar("configmaroki", "SmtpSenha", "Outra-Senha");
    EXPECT_TRUE(texto.contains("chavesenhas.key") && texto.contains("0600")) << texto.toStdString();
    EXPECT_FALSE(QFile::exists(ArquivoChaveSenhas()));
    EXPECT_EQ(Valor("select SmtpSenha from configmaroki"), antes);
}

}  // namespace
