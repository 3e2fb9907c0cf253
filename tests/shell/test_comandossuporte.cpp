// The support commands: what each prints for what it is given, and what it leaves on disk.
#include "core/atualizacao.h"
#include "core/senhas.h"
#include "database/arquivosbanco.h"
#include "shell/comandossuporte.h"
#include "shell/intercambio.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace zv;

namespace {

const QByteArray kPem = "-----BEGIN PUBLIC KEY-----\n"
                        "MCowBQYDK2VwAyEAGb9ECWmEzf6FQbrBZ9w7lshQhqowtrbLDFw4rXAxZuE=\n"
                        "-----END PUBLIC KEY-----\n";

class ComandosSuporte : public ::testing::Test {
protected:
    void SetUp() override {
        antes = qgetenv("ZELVAR_HOME");
        qputenv("ZELVAR_HOME", QFile::encodeName(pasta.path()));
    }
    void TearDown() override { qputenv("ZELVAR_HOME", antes); }
    QString Arquivo(const QString &nome) const { return pasta.filePath(nome); }
    QByteArray Ler(const QString &nome) const {
        QFile f(Arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Gravar(const QString &nome, const QByteArray &dados) const {
        QFile f(Arquivo(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    QTemporaryDir pasta;
    QByteArray antes;
};

TEST_F(ComandosSuporte, SenhaMestraDizOQueFez) {
    const struct {
        const char *senha, *repetida;
        int codigo;
        const char *aviso;
        bool existe;
    } casos[] = {
        {"", "", 0, "Não havia senha mestra", false},
        {"abc", "abd", 1, "não conferem; nada foi alterado", false},
        {"abc", "abc", 0, "Senha mestra gravada em", true},
        {"", "", 0, "Senha mestra removida", false},
    };
    for (const auto &c : casos) {
        const ResultadoSuporte r = ComandoSenhaMestra(c.senha, c.repetida);
        EXPECT_EQ(r.codigo, c.codigo) << c.aviso;
        EXPECT_TRUE(r.avisos.contains(QString::fromUtf8(c.aviso))) << r.avisos.toStdString();
        EXPECT_EQ(QFileInfo::exists(ArquivoSenhaMestra()), c.existe) << c.aviso;
    }
    // A file others can read is ignored, and the program says why.
    ComandoSenhaMestra("abc", "abc");
    ASSERT_FALSE(LerSenhaMestra().isEmpty());
    QFile(ArquivoSenhaMestra()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(LerSenhaMestra().isEmpty());
    const std::string saida = testing::internal::GetCapturedStderr();
    EXPECT_NE(saida.find("ignorado"), std::string::npos) << saida;
    EXPECT_NE(saida.find("0600"), std::string::npos) << saida;
}

TEST_F(ComandosSuporte, ChaveAtualizacaoDizQualRecusa) {
    Gravar("vazio.pem", "  \n");
    Gravar("lixo.pem", "isto não é uma chave");
    Gravar("boa.pem", kPem);
    const struct {
        const char *arquivo;
        int codigo;
        const char *aviso;
    } casos[] = {
        {"-", 0, "Não havia chave de atualização"},
        {"falta.pem", 1, "Não foi possível ler"},
        // The reason in Portuguese, not the system's English text.
        {"falta.pem", 1, "(o arquivo não existe); nada foi alterado"},
        {".", 1, "(é uma pasta, não um arquivo)"},
        {"vazio.pem", 1, "está vazio"},
        {"lixo.pem", 1, "não é uma chave pública (PEM); nada foi alterado"},
        {"boa.pem", 0, "Chave de atualização gravada em"},
        {"-", 0, "Chave de atualização removida"},
    };
    for (const auto &c : casos) {
        const QString arquivo = QByteArray(c.arquivo) == "-" ? QStringLiteral("-") : Arquivo(c.arquivo);
        const ResultadoSuporte r = ComandoChaveAtualizacao(arquivo);
        EXPECT_EQ(r.codigo, c.codigo) << c.arquivo;
        EXPECT_TRUE(r.avisos.contains(QString::fromUtf8(c.aviso))) << c.arquivo << ": " << r.avisos.toStdString();
    }
}

TEST_F(ComandosSuporte, ChaveIntercambioGuardaONomeComoDigitado) {
    const QString hex(64, QLatin1Char('a'));
    const struct {
        const char *filial, *chave;
        int codigo;
        const char *aviso;
        bool perguntou;
    } casos[] = {
        {"", "", 1, "não pode ficar vazio", false},
        {"a=b", "", 1, "caractere \"=\"", false},
        {"Loja_1", "", 1, "caractere \"_\"", false},
        {"Filial São João", "", 0, "Chave da filial Filial São João gravada", true},
        {"Loja 1", "-", 0, "não tinha chave", true},
        {"Loja 1", "123", 1, "64 dígitos hexadecimais", true},
        {"Loja 1", "", 0, "gravada", true},
        {"Loja1", "", 0, "gravada", true},
    };
    for (const auto &c : casos) {
        bool perguntou = false;
        const ResultadoSuporte r = ComandoChaveIntercambio(QString::fromUtf8(c.filial), [&] {
            perguntou = true;
            return QString::fromUtf8(c.chave);
        });
        EXPECT_EQ(r.codigo, c.codigo) << c.filial;
        EXPECT_EQ(perguntou, c.perguntou) << c.filial;
        EXPECT_TRUE(r.avisos.contains(QString::fromUtf8(c.aviso))) << c.filial << ": " << r.avisos.toStdString();
        if (c.codigo == 0 && !*c.chave) {
            EXPECT_EQ(r.saida.trimmed().size(), 64) << c.filial;
            EXPECT_EQ(ChaveIntercambio(QString::fromUtf8(c.filial)).toHex(), r.saida.trimmed().toLatin1());
        }
    }
    // Two names that differ keep two keys; the file holds the names as typed, in UTF-8.
    EXPECT_NE(ChaveIntercambio("Loja 1"), ChaveIntercambio("Loja1"));
    EXPECT_EQ(ChaveIntercambio("loja 1"), ChaveIntercambio("Loja 1"));
    const QByteArray texto = Ler("chavesintercambio.ini");
    EXPECT_TRUE(texto.contains("Filial São João=")) << texto.constData();
    EXPECT_TRUE(texto.contains("\nLoja 1=") || texto.startsWith("Loja 1=")) << texto.constData();
    EXPECT_EQ(int(QFileInfo(ArquivoChavesIntercambio()).permissions() & 0x0077), 0);
    const ResultadoSuporte removida = ComandoChaveIntercambio("Loja1", [] { return QStringLiteral("-"); });
    EXPECT_TRUE(removida.avisos.contains("removida")) << removida.avisos.toStdString();
    EXPECT_TRUE(ChaveIntercambio("Loja1").isEmpty());
    EXPECT_FALSE(ChaveIntercambio("Loja 1").isEmpty());
    ASSERT_TRUE(ComandoChaveIntercambio("Loja 2", [&] { return hex; }).codigo == 0);
    EXPECT_EQ(ChaveIntercambio("Loja 2"), QByteArray(32, char(0xaa)));
}

}  // namespace
