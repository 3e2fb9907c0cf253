// The user's activity kinds and their procedure documents: the list and its summary, and the
// procedure fetched from the maker's file server (a local folder here), unpacked and opened.
#include "schema/catalogo.h"

#include "core/rede.h"
#include "core/variaveis.h"
#include "crm/InstalarCrm.h"
#include "crm/ZvAtividade.h"
#include "platform/sql/dataset.h"
#include "platform/zip/compactacao.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>

#include <zip.h>

using namespace zv;
using namespace zv::teste;

namespace {

// Writes an archive with one entry, replacing the one at that path. The ASSERT macros need a void
// function and leave only this helper, so the calling test goes on after a failure here.
void CriarZip(const QString &caminho, const QString &entrada, const QByteArray &dados) {
    // zip_open creates the file but not the folders above it.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    int e = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    ASSERT_NE(z, nullptr);
    // libzip reads the buffer only at zip_close and, with the last argument of zip_source_buffer
    // at 1, releases it with free. The data therefore needs its own malloc block, which must not
    // be freed here. The extra byte keeps the request above zero for empty data.
    auto *copia = static_cast<char *>(malloc(size_t(dados.size()) + 1));
    memcpy(copia, dados.constData(), size_t(dados.size()));
    zip_source_t *s = zip_source_buffer(z, copia, zip_uint64_t(dados.size()), 1);
    ASSERT_GE(zip_file_add(z, entrada.toUtf8().constData(), s, ZIP_FL_OVERWRITE), 0);
    // The archive is written to disk only at this point, so a failure to write shows here and not
    // in the calls above.
    ASSERT_EQ(zip_close(z), 0);
}

// The share is rounded to two decimals: 1 of 3 is 33.333 and shows as 33,33. The 0 of 0 case must
// give 0,00, although the division itself has no value.
TEST(ResumoProcedimentos, ContagemEPercentualComVirgula) {
    const struct {
        int qtde, com;
        const char *texto;
    } casos[] = {
        {0, 0, " Qtde =0 com Procedimento =0 Concluído = 0,00 %"},
        {3, 1, " Qtde =3 com Procedimento =1 Concluído = 33,33 %"},
        {4, 4, " Qtde =4 com Procedimento =4 Concluído = 100,00 %"},
    };
    for (const auto &c : casos) EXPECT_EQ(ResumoProcedimentos(c.qtde, c.com), QString::fromUtf8(c.texto));
}

// Gives each test a user with two activity kinds and replaces the outside world: a temporary
// folder stands for the file server, a local listening socket for the internet probe, and a
// recording function for the document viewer. The replaced settings are globals, so TearDown has
// to put them back.
class MinhasAtividades : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaVendedor();
        catalogo->CriaIcAtividade();
        catalogo->CriaVendedorAtividade();
        ApelidoUsuario = "ANA";
        IdVendedorUsuario = "7";
        Preparar("delete from icatividade");
        // Kind 5 has a document, kind 6 has an empty link, and kind 8 has a document but is given
        // to another user below.
        Preparar("insert into icatividade (recno,nomeatividade,descricaoatividade,linknuvempdf) values "
                 "(5,'Visita','como visitar','pdf5'), (6,'Atender','como atender',''), (8,'Outra','x','pdf8')");
        // Seller 7 is the current user. Kind 8 goes to seller 9, so a list that ignored the user
        // would count three rows instead of two.
        Preparar("insert into vendedoratividade (id_vendedor,id_atividade) values (7,5), (7,6), (9,8)");
        mensagens = std::make_unique<RoteiroMensagens>();
        ASSERT_TRUE(servidor.isValid());
        // Without a port number the system picks a free one, which is read back below for the
        // probe.
        ASSERT_TRUE(internet.listen(QHostAddress::LocalHost));
        hostAntes = HostArquivosFabricante;
        HostArquivosFabricante = QUrl::fromLocalFile(servidor.path()).toString();
        HostTesteInternet = QStringLiteral("127.0.0.1");
        PortaTesteInternet = internet.serverPort();
        // The function keeps a pointer to this fixture and only notes the path. Returning true
        // reports the document as opened.
        abridorAntes = DefinirAbridorDocumento([this](const QString &arquivo) {
            abertos << arquivo;
            return true;
        });
    }
    void TearDown() override {
        // The installed function points into this fixture, so it must be replaced before the
        // object is destroyed.
        DefinirAbridorDocumento(abridorAntes);
        HostArquivosFabricante = hostAntes;
        HostTesteInternet = QStringLiteral("www.google.com");
        PortaTesteInternet = 80;
        mensagens.reset();
        CatalogoZv::TearDown();
    }
    QString Local(const QString &nome) { return CaminhoSistema("procedimentos/pdf/" + nome); }

    QTemporaryDir servidor;
    QTcpServer internet;
    QString hostAntes;
    AbridorDocumento abridorAntes;
    QStringList abertos;
    std::unique_ptr<RoteiroMensagens> mensagens;
};

TEST_F(MinhasAtividades, ListaDoUsuarioResumoEProcedimento) {
    auto *form = new TFrmZvAtividade;
    form->Montar();
    EXPECT_EQ(form->windowTitle(), " Atividades com procedimentos de ANA");
    EXPECT_EQ(form->PnNome->text(), "Ana");
    ASSERT_EQ(form->Atividade->RecordCount(), 2);
    // Opened on the first row.
    EXPECT_EQ(form->Atividade->RecNo(), 1);
    // Atender has recno 6 and Visita recno 5, so this first row also shows that the list is not in
    // record order.
    EXPECT_EQ(form->Atividade->FieldByName("nomeatividade")->AsString(), "Atender");
    // Of the two kinds only Visita has a link: 1 of 2 is 50,00.
    EXPECT_EQ(form->PnResumo->text(), " Qtde =2 com Procedimento =1 Concluído = 50,00 %");
    EXPECT_EQ(form->MemoResumo->toPlainText(), "como atender");

    // A kind without a document.
    Mostrar(form);
    ClicarDuasVezes(form->DbgAtividade, 0);
    EXPECT_EQ(mensagens->ultimoTexto(), "ANA não existe Procedimento para [Atender] cobre o gestor de qualidade !!!");
    EXPECT_TRUE(abertos.isEmpty());

    // With one: fetched, unpacked, opened; fetched again the next time.
    ClicarCelula(form->DbgAtividade, 1);
    EXPECT_EQ(form->MemoResumo->toPlainText(), "como visitar");
    // Both the archive and its entry are named after the record number, here 5, under the same
    // relative path as the local copy.
    CriarZip(servidor.path() + "/public/procedimentos/pdf/pdf5.zip", "pdf5.pdf", "%PDF-1 v1");
    ClicarDuasVezes(form->DbgAtividade, 1);
    EXPECT_EQ(abertos, QStringList({Local("pdf5.pdf")}));
    CriarZip(servidor.path() + "/public/procedimentos/pdf/pdf5.zip", "pdf5.pdf", "%PDF-1 v2");
    ClicarDuasVezes(form->DbgAtividade, 1);
    QFile pdf(Local("pdf5.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The local file already existed with v1, so reading v2 proves that the second opening fetched
    // the archive again and wrote over the old copy.
    EXPECT_EQ(pdf.readAll(), "%PDF-1 v2");
    SalvarTela(form, "TFrmZvAtividade");
    delete form;
}

// An entry whose name climbs out of the folder makes the opening fail, and nothing is handed to
// the viewer.
TEST_F(MinhasAtividades, ZipComCaminhoParaForaNaoEAberto) {
    CriarZip(servidor.path() + "/public/procedimentos/pdf/pdf5.zip", "../pdf5.pdf", "%PDF-1 fora");
    EXPECT_FALSE(AbrirProcedimento("5"));
    EXPECT_TRUE(abertos.isEmpty());
    // From procedimentos/pdf the entry ../pdf5.pdf would land here. The next check rules out the
    // other outcome, the same entry written inside the folder with its path stripped.
    EXPECT_FALSE(QFile::exists(CaminhoSistema("procedimentos/pdf5.pdf")));
    EXPECT_FALSE(QFile::exists(Local("pdf5.pdf")));
    // Only a record number names a file.
    EXPECT_FALSE(AbrirProcedimento("5/../../x"));

    // Only the procedure's own document comes out of the download.
    const QString remoto = servidor.path() + "/public/procedimentos/pdf/pdf5.zip";
    // Written over the archive used above, so from here on the download holds a proper entry.
    CriarZip(remoto, "pdf5.pdf", "%PDF-1 ok");
    QTemporaryDir extra;
    QFile script(extra.filePath("leiame.sh"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("echo");
    script.close();
    QString erro;
    // The archive now has two entries, and the extra one must not stop the document from being
    // opened.
    ASSERT_TRUE(zv::zip::AdicionarArquivos(remoto, {script.fileName()}, erro)) << erro.toStdString();
    EXPECT_TRUE(AbrirProcedimento("5"));
    EXPECT_EQ(abertos, QStringList({Local("pdf5.pdf")}));
    EXPECT_FALSE(QFile::exists(Local("leiame.sh")));
}

TEST_F(MinhasAtividades, UsuarioSemAtividadeEJanelasDoResumo) {
    // No row of vendedoratividade has this id, so the form must open on an empty list with the 0
    // of 0 summary.
    IdVendedorUsuario = "99";
    TFrmZvAtividade *form = new TFrmZvAtividade;
    form->Montar();
    EXPECT_EQ(form->Atividade->RecordCount(), 0);
    EXPECT_EQ(form->PnResumo->text(), " Qtde =0 com Procedimento =0 Concluído = 0,00 %");
    delete form;
    TParlivoOrganizerGestaoResumoPessoal resumo;
    EXPECT_EQ(resumo.windowTitle(), "Resumo pessoal estatistico das atividades");
    // Not blank: it says that the summary is not in this version.
    const QList<QLabel *> textos = resumo.findChildren<QLabel *>();
    // Fatal, because the first label is read right after.
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0]->text().endsWith(", a tela Resumo pessoal estatistico das atividades ainda não faz parte "
                                           "desta versão do sistema !!!"))
        << textos[0]->text().toStdString();
    TParlivoOrganizerGraficoSelecao selecao;
    EXPECT_EQ(selecao.windowTitle(), "Compatibilidade");
}

}  // namespace
