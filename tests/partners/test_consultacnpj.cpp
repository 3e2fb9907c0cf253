// The CNPJ look-up against a local HTTPS stub: the answer read and checked, copied only into
// empty names, the CEP written as 5+3 digits, a status other than "OK" refused, and a server
// whose certificate is not trusted refused.
#include "../schema/catalogo.h"

#include "base/funcoestexto.h"
#include "partners/ConsultaCnpj.h"
#include "platform/sql/dataset.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "support/usuario.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtNetwork/QTcpSocket>
#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

using namespace zv;
using namespace zv::teste;

namespace {

const char *RespostaBoa =
    R"({"status":"OK","nome":"ACME INDUSTRIA E COMERCIO DE PARAFUSOS E PORCAS ESPECIAIS DO BRASIL LTDA",)"
    R"("fantasia":"ACME","logradouro":"RUA XV\u0007 DE NOVEMBRO","numero":"100","complemento":"SALA 2",)"
    R"("bairro":"CENTRO","municipio":"CURITIBA","uf":"PR","cep":"80.010-000","situacao":"ATIVA","tipo":"MATRIZ"})";

class ConsultaCnpj : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaFornec();
        catalogo->CriaEstado();
        Preparar("delete from fornec");
        Preparar("delete from estado");
        Preparar("insert into estado (codigo,descricao) values ('PR','PARANA')");
        Preparar("insert into fornec (fantasia,nome,referencia) values ('JA TEM','','REF')");
        roteiro = std::make_unique<RoteiroMensagens>();
    }
    void TearDown() override {
        if (servidor.state() != QProcess::NotRunning) {
            servidor.kill();
            servidor.waitForFinished(3000);
        }
        EnderecoServicoCnpj().clear();
        CertificadosServicoCnpj().clear();
        roteiro.reset();
        CatalogoZv::TearDown();
    }
    // An HTTPS server on the loopback answering /v1/cnpj/<digits> from files.
    bool IniciarStub() {
        const QString d = pasta.path();
        QProcess chave;
        chave.setStandardErrorFile(QProcess::nullDevice());
        chave.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/k.pem", "-out",
                                          d + "/c.pem", "-days", "1", "-subj", "/CN=localhost", "-addext",
                                          "subjectAltName=DNS:localhost,IP:127.0.0.1"});
        if (!chave.waitForFinished(30000) || chave.exitCode() != 0) return false;
        QDir(d).mkpath("v1/cnpj");
        auto gravar = [&](const QString &nome, const QByteArray &corpo) {
            QFile f(d + "/v1/cnpj/" + nome);
            return f.open(QIODevice::WriteOnly) && f.write(corpo) == corpo.size();
        };
        if (!gravar("11222333000181", RespostaBoa) ||
            !gravar("99999999000191", R"({"status":"ERROR","message":"CNPJ rejeitado"})"))
            return false;
        servidor.setWorkingDirectory(d);
        // A port another server of the run already holds ends the stub at once: another port then.
        for (int tentativa = 0; tentativa < 5; ++tentativa) {
            porta = 20000 + int(QRandomGenerator::global()->bounded(20000));
            servidor.start("openssl", {"s_server", "-quiet", "-WWW", "-accept", "127.0.0.1:" + QString::number(porta),
                                       "-cert", d + "/c.pem", "-key", d + "/k.pem", "-tls1_2"});
            if (!servidor.waitForStarted(5000)) return false;
            for (int i = 0; i < 200 && servidor.state() == QProcess::Running && !servidor.waitForFinished(0); ++i) {
                QTcpSocket s;
                s.connectToHost("127.0.0.1", quint16(porta));
                if (s.waitForConnected(100)) return true;
                QThread::msleep(100);
            }
            servidor.kill();
            servidor.waitForFinished(5000);
        }
        return false;
    }

    std::unique_ptr<RoteiroMensagens> roteiro;
    QTemporaryDir pasta;
    QProcess servidor;
    int porta = 0;
};

TEST_F(ConsultaCnpj, RespostaCopiadaSoNosCamposVazios) {
    RespostaCnpj r;
    QString erro;
    ASSERT_TRUE(LerRespostaCnpj(RespostaBoa, r, erro));
    EXPECT_EQ(r.logradouro, "RUA XV DE NOVEMBRO");  // control character dropped
    EXPECT_EQ(r.nome.size(), 60);
    EXPECT_FALSE(LerRespostaCnpj("<html>", r, erro));
    ASSERT_TRUE(LerRespostaCnpj(R"({"status":"OK","uf":"P'","cep":"80010-000';drop"})", r, erro));
    EXPECT_EQ(r.uf, "");
    EXPECT_EQ(r.cep, "");

    ASSERT_TRUE(LerRespostaCnpj(RespostaBoa, r, erro));
    sql::Dataset ds;
    ASSERT_TRUE(AbreSql(ds, &db->Rede, "select * from fornec"));
    CopiarRespostaCnpj(r, ds, "fornec");
    EXPECT_EQ(ds.State(), sql::DatasetState::Edit);
    const struct {
        const char *campo, *valor;
    } esperado[] = {{"fantasia", "JA TEM"}, {"endereco", "RUA XV DE NOVEMBRO"}, {"numero", "100"}, {"bairro", "CENTRO"},
                    {"cidade", "CURITIBA"}, {"uf", "PR"}, {"estado", "PARANA"}, {"cep", "80010-000"}, {"referencia", "REF"}};
    for (const auto &e : esperado) EXPECT_EQ(ds.FieldByName(e.campo)->AsString(), e.valor) << e.campo;
    EXPECT_EQ(ds.FieldByName("nome")->AsString(), r.nome.left(60));
    // A customer gets the complement as its reference.
    ds.Cancel();
    CopiarRespostaCnpj(r, ds, "cliente");
    EXPECT_EQ(ds.FieldByName("referencia")->AsString(), "SALA 2");
}

TEST_F(ConsultaCnpj, ConsultaNoServicoHttps) {
    if (!IniciarStub()) GTEST_SKIP() << "no local TLS server";
    TFormConsultaCnpj form;
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    Mostrar(&form);
    // The CNPJ typed over the last one, then the Consulta button.
    const auto consultar = [&form](const QString &cnpj) {
        Clicar(form.EditCNPJ);
        Tecla(&form, Qt::Key_A, Qt::ControlModifier);
        Tecla(&form, Qt::Key_Delete);
        Digitar(&form, cnpj);
        ClicarBotao(&form, "Consulta");
    };
    // No address set: a clean failure, nothing filled.
    consultar("11222333000181");
    EXPECT_TRUE(roteiro->ultimoTexto().contains("não está configurado")) << roteiro->ultimoTexto().toStdString();
    EXPECT_TRUE(form.EditEndereco->text().isEmpty());

    EnderecoServicoCnpj() = "https://localhost:" + QString::number(porta);
    // The stub's certificate is not trusted by the system.
    consultar("11222333000181");
    EXPECT_TRUE(roteiro->ultimoTexto().startsWith("Erro ao tentar o link secundário: \r\n"));
    EXPECT_TRUE(form.EditEndereco->text().isEmpty());

    CertificadosServicoCnpj() = pasta.path() + "/c.pem";
    // The masked input is queried as its digits.
    consultar("11222333000181");
    EXPECT_EQ(form.EditCNPJ->text(), "11222333/0001-81");
    EXPECT_EQ(form.EditEndereco->text(), "RUA XV DE NOVEMBRO") << roteiro->ultimoTexto().toStdString();
    EXPECT_EQ(form.EditCEP->text(), "80.010-000");
    EXPECT_EQ(form.EditSituacao->text(), "ATIVA");

    consultar("99999999000191");
    EXPECT_EQ(roteiro->ultimoTexto(), "Erro ao tentar o link secundário: \r\nStatus: ERROR\r\nmenssagem: CNPJ rejeitado");
    EXPECT_TRUE(form.EditEndereco->text().isEmpty());
}

TEST(MascaraCnpj, DigitosDigitadosOuRecebidosFicamTodos) {
    TFormConsultaCnpj form;
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    Mostrar(&form);
    QLineEdit *e = form.EditCNPJ;
    // Given by the register with its separators (its look-up makes this call): the digits land in the mask.
    form.EditCNPJ->setText(FiltrarDigitos(QStringLiteral("11.222.333/0001-81"), 0));
    EXPECT_EQ(FiltrarDigitos(e->text(), 0), "11222333000181");
    // Emptied, then a click at the end of the empty mask and typing: no digit is lost.
    Clicar(e);
    Tecla(&form, Qt::Key_A, Qt::ControlModifier);
    Tecla(&form, Qt::Key_Delete);
    ClicarEm(e, QPoint(e->width() - 3, e->height() / 2));
    Digitar(&form, "99888777000166");
    EXPECT_EQ(FiltrarDigitos(e->text(), 0), "99888777000166") << e->displayText().toStdString();
    form.close();
}

}  // namespace
