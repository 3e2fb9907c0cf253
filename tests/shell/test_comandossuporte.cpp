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

// Drives the three support commands (master password, update key, exchange key) against a
// temporary settings folder and checks their exit code, their notices and the files they leave.
// The fixture points ZELVAR_HOME at that folder, so the path functions of the program and the
// helpers here reach the same files. The table tests run their rows in order over one folder, so a
// row can depend on what an earlier one stored or removed. The later tests write the exchange keys
// file themselves, then check what the command refuses, keeps or still finds in it.
const QByteArray kPem = "-----BEGIN PUBLIC KEY-----\n"
                        "MCowBQYDK2VwAyEAGb9ECWmEzf6FQbrBZ9w7lshQhqowtrbLDFw4rXAxZuE=\n"
                        "-----END PUBLIC KEY-----\n";

// Googletest builds a new fixture object for each test, so each starts with an empty folder and no
// test sees another's keys.
class ComandosSuporte : public ::testing::Test {
protected:
    // The old value is saved before it is replaced. The path goes through encodeName because the
    // environment holds bytes, not a QString.
    void SetUp() override {
        antes = qgetenv("ZELVAR_HOME");
        qputenv("ZELVAR_HOME", QFile::encodeName(pasta.path()));
    }
    // Runs before the members are destroyed, so the variable stops naming the folder before the
    // folder is deleted.
    void TearDown() override { qputenv("ZELVAR_HOME", antes); }
    QString Arquivo(const QString &nome) const { return pasta.filePath(nome); }
    // A file that is missing or cannot be opened gives an empty array, so a check on its content
    // fails instead of stopping the run.
    QByteArray Ler(const QString &nome) const {
        QFile f(Arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file is flushed and closed when `f` goes out of scope, so a command called next reads
    // the whole content. The ASSERT leaves this helper, not the test that called it.
    void Gravar(const QString &nome, const QByteArray &dados) const {
        QFile f(Arquivo(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    QTemporaryDir pasta;
    QByteArray antes;
};

TEST_F(ComandosSuporte, SenhaMestraDizOQueFez) {
    // The order matters: the first row needs a folder without a password, the third stores one and
    // the fourth, empty twice, removes it. The second shows that a mismatch writes nothing.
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
    // Proves the password can be read first, so the empty result below can come only from the
    // changed permissions.
    ASSERT_FALSE(LerSenhaMestra().isEmpty());
    // In octal this is mode 0604: one read bit for others is enough for the file to be ignored.
    QFile(ArquivoSenhaMestra()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    // The capture has to start before the call whose warning is wanted; GetCapturedStderr ends it
    // and hands over the text.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(LerSenhaMestra().isEmpty());
    const std::string saida = testing::internal::GetCapturedStderr();
    EXPECT_NE(saida.find("ignorado"), std::string::npos) << saida;
    EXPECT_NE(saida.find("0600"), std::string::npos) << saida;
}

TEST_F(ComandosSuporte, ChaveAtualizacaoDizQualRecusa) {
    // Blanks and a line end count as an empty file, a different refusal from the text that is no
    // key.
    Gravar("vazio.pem", "  \n");
    Gravar("lixo.pem", "isto não é uma chave");
    Gravar("boa.pem", kPem);
    // The two "-" rows ask for removal: the first finds nothing stored, the last removes what
    // boa.pem stored just before it. The refusals between them come while no key is stored.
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
        // "-" must reach the command as it is, since joined to the folder it would be a file name.
        // "." does get joined and so names the folder itself, which gives the "é uma pasta"
        // refusal.
        const QString arquivo = QByteArray(c.arquivo) == "-" ? QStringLiteral("-") : Arquivo(c.arquivo);
        const ResultadoSuporte r = ComandoChaveAtualizacao(arquivo);
        EXPECT_EQ(r.codigo, c.codigo) << c.arquivo;
        EXPECT_TRUE(r.avisos.contains(QString::fromUtf8(c.aviso))) << c.arquivo << ": " << r.avisos.toStdString();
    }
}

TEST_F(ComandosSuporte, ChaveIntercambioGuardaONomeComoDigitado) {
    const QString hex(64, QLatin1Char('a'));
    // An empty `chave` asks for a generated key, "-" for removal, and other text is taken as the
    // key typed. `perguntou` is false where the name itself is refused, so the name is checked
    // before the key is asked for. "São João" passes the limit with 8 characters although it takes
    // 10 bytes in UTF-8; "Loja 1234" has 9 and is refused.
    const struct {
        const char *filial, *chave;
        int codigo;
        const char *aviso;
        bool perguntou;
    } casos[] = {
        {"", "", 1, "não pode ficar vazio", false},
        {"a=b", "", 1, "caractere \"=\"", false},
        {"Loja_1", "", 1, "caractere \"_\"", false},
        {"São João", "", 0, "Chave da filial São João gravada", true},
        // The station reads its branch's name cut to 8 characters: a longer one would never match.
        {"Loja 1234", "", 1, "mais de 8 caracteres", false},
        {"Loja 1", "-", 0, "não tinha chave", true},
        {"Loja 1", "123", 1, "64 dígitos hexadecimais", true},
        {"Loja 1", "", 0, "gravada", true},
        {"Loja1", "", 0, "gravada", true},
    };
    for (const auto &c : casos) {
        bool perguntou = false;
        // The callback stands for the prompt. It notes that it was called, which the returned
        // result alone would not show.
        const ResultadoSuporte r = ComandoChaveIntercambio(QString::fromUtf8(c.filial), [&] {
            perguntou = true;
            return QString::fromUtf8(c.chave);
        });
        EXPECT_EQ(r.codigo, c.codigo) << c.filial;
        EXPECT_EQ(perguntou, c.perguntou) << c.filial;
        EXPECT_TRUE(r.avisos.contains(QString::fromUtf8(c.aviso))) << c.filial << ": " << r.avisos.toStdString();
        // Rows that succeeded with an empty answer generated a key: 64 hexadecimal digits are
        // printed, and they must be the 32 bytes now stored for that branch.
        if (c.codigo == 0 && !*c.chave) {
            EXPECT_EQ(r.saida.trimmed().size(), 64) << c.filial;
            EXPECT_EQ(ChaveIntercambio(QString::fromUtf8(c.filial)).toHex(), r.saida.trimmed().toLatin1());
        }
    }
    // Two names that differ keep two keys; the file holds the names as typed, in UTF-8.
    EXPECT_NE(ChaveIntercambio("Loja 1"), ChaveIntercambio("Loja1"));
    // Capitals do not tell two names apart, but the blank does, as the line above shows.
    EXPECT_EQ(ChaveIntercambio("loja 1"), ChaveIntercambio("Loja 1"));
    const QByteArray texto = Ler("chavesintercambio.ini");
    EXPECT_TRUE(texto.contains("São João=")) << texto.constData();
    // The name must begin a line, so that a longer name ending in the same text would not pass.
    EXPECT_TRUE(texto.contains("\nLoja 1=") || texto.startsWith("Loja 1=")) << texto.constData();
    // The mask is in Qt's hexadecimal layout, where the last two digits are the group and the
    // others: neither may have a permission.
    EXPECT_EQ(int(QFileInfo(ArquivoChavesIntercambio()).permissions() & 0x0077), 0);
    const ResultadoSuporte removida = ComandoChaveIntercambio("Loja1", [] { return QStringLiteral("-"); });
    EXPECT_TRUE(removida.avisos.contains("removida")) << removida.avisos.toStdString();
    EXPECT_TRUE(ChaveIntercambio("Loja1").isEmpty());
    EXPECT_FALSE(ChaveIntercambio("Loja 1").isEmpty());
    ASSERT_TRUE(ComandoChaveIntercambio("Loja 2", [&] { return hex; }).codigo == 0);
    // Sixty-four digits "a" are 32 bytes of 0xaa: a typed key is stored decoded, not as its text.
    EXPECT_EQ(ChaveIntercambio("Loja 2"), QByteArray(32, char(0xaa)));
}

// A keys file the command cannot trust is refused with its reason and left as it was: it holds
// the other branches' keys.
TEST_F(ComandosSuporte, ChaveIntercambioNaoReescreveArquivoQueNaoPodeLer) {
    // Sixty-four digits "1" decode to 32 bytes of 0x11, and the "2" ones to 0x22, the values
    // looked for at the end.
    const QByteArray original = "Loja 1=" + QByteArray(64, '1') + "\nLoja 2=" + QByteArray(64, '2') + "\n";
    QFile f(ArquivoChavesIntercambio());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(original);
    f.close();
    QTemporaryDir fora;
    const QString alvo = fora.filePath("chaves");
    ASSERT_TRUE(QFile::copy(f.fileName(), alvo));
    // The link's target is private to its owner, so in that row the link is the one reason left to
    // refuse.
    QFile::setPermissions(alvo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const struct {
        const char *caso, *motivo;
        QFileDevice::Permissions modo;
        bool ligacao;
    } casos[] = {
        {"others read it", "modo 0644",
         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther, false},
        {"its owner cannot read it", "modo 0200", QFileDevice::WriteOwner, false},
        {"a link to a file elsewhere", "ligação", {}, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // QFile::link does not replace an existing file, so the real one goes first. This row has
        // to stay last, since the others change the mode of the real file.
        if (c.ligacao) {
            QFile::remove(f.fileName());
            ASSERT_TRUE(QFile::link(alvo, f.fileName()));
        } else {
            ASSERT_TRUE(QFile::setPermissions(f.fileName(), c.modo));
        }
        bool perguntou = false;
        const ResultadoSuporte r = ComandoChaveIntercambio("Loja 3", [&] {
            perguntou = true;
            return QString();
        });
        EXPECT_EQ(r.codigo, 1);
        // The refusal comes before the prompt, so nobody types a key that could not be stored.
        EXPECT_FALSE(perguntou);
        EXPECT_TRUE(r.avisos.contains(QString::fromUtf8(c.motivo)) && r.avisos.contains("nada foi alterado"))
            << r.avisos.toStdString();
        EXPECT_TRUE(r.saida.isEmpty());
        // The storing function refuses as well, so a caller that skips the command cannot rewrite
        // the file either.
        EXPECT_FALSE(GravarChaveIntercambio("Loja 3", QByteArray(32, 'x')));
        // Gives the owner back the read permission that mode 0200 took away; without it the
        // comparison below could not read the file.
        QFile::setPermissions(f.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(Ler("chavesintercambio.ini"), original);
        // The link's target is compared too, because a write that followed the link would land
        // there.
        QFile outro(alvo);
        EXPECT_TRUE(outro.open(QIODevice::ReadOnly) && outro.readAll() == original);
    }
    // Removes the link and not its target. Opening the path for writing with the link in place
    // would write into `alvo`.
    QFile::remove(f.fileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(original);
    f.close();
    // Once it is its owner's alone, both keys are there and the third joins them.
    ASSERT_TRUE(QFile::setPermissions(f.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_EQ(ComandoChaveIntercambio("Loja 3", [] { return QString(); }).codigo, 0);
    EXPECT_EQ(ChaveIntercambio("Loja 1"), QByteArray(32, char(0x11)));
    EXPECT_EQ(ChaveIntercambio("Loja 2"), QByteArray(32, char(0x22)));
    EXPECT_EQ(ChaveIntercambio("Loja 3").size(), 32);
}

// A line that holds no key is kept as it is when the file is rewritten, and the command names it
// (without what it holds).
TEST_F(ComandosSuporte, LinhaSemChaveValidaMantidaENomeada) {
    const QByteArray estranha = "Loja X=abc123";
    // Mode 0600 is needed here: a keys file others can read would be refused before its lines
    // mattered.
    ASSERT_TRUE(GravarArquivoAtomico(ArquivoChavesIntercambio(), "Loja 1=" + QByteArray(64, '1') + "\n" + estranha + "\n",
                                     0600));
    const ResultadoSuporte r = ComandoChaveIntercambio("Loja 3", [] { return QString(); });
    ASSERT_EQ(r.codigo, 0) << r.avisos.toStdString();
    EXPECT_TRUE(r.avisos.contains("Loja X") && !r.avisos.contains("abc123")) << r.avisos.toStdString();
    EXPECT_TRUE(Ler("chavesintercambio.ini").contains(estranha)) << Ler("chavesintercambio.ini").constData();
    EXPECT_EQ(ChaveIntercambio("Loja 1"), QByteArray(32, char(0x11)));
    EXPECT_EQ(ChaveIntercambio("Loja 3").size(), 32);
}

// The earlier version kept each name in capitals without blanks, with CR LF: its keys are still
// found for their branches, and a name typed now keeps its own.
TEST_F(ComandosSuporte, ChaveDaVersaoAnteriorAindaEncontrada) {
    ASSERT_TRUE(GravarArquivoReservado(ArquivoChavesIntercambio(),
                                       {"LOJA1=" + QString(64, QLatin1Char('1')), "CENTRO=" + QString(64, QLatin1Char('c'))}));
    // Both spellings fold to LOJA1 and find the one old entry.
    EXPECT_EQ(ChaveIntercambio("Loja 1"), QByteArray(32, char(0x11)));
    EXPECT_EQ(ChaveIntercambio("Loja1"), QByteArray(32, char(0x11)));
    EXPECT_EQ(ChaveIntercambio("Centro"), QByteArray(32, char(0xcc)));
    EXPECT_TRUE(ChaveIntercambio("Loja 2").isEmpty());
    // A key given now to "Loja 1" is its own; the other old one stays.
    ASSERT_TRUE(GravarChaveIntercambio("Loja 1", QByteArray(32, 'n')));
    // With an exact entry and an old folded one both matching, the exact name wins.
    EXPECT_EQ(ChaveIntercambio("Loja 1"), QByteArray(32, 'n'));
    EXPECT_EQ(ChaveIntercambio("Centro"), QByteArray(32, char(0xcc)));
}

}  // namespace
