// Every document of the period that the ticked types select reaches its register, or the
// criticisms name it with the reason: one document of each family, in both profiles.
#include "test_blocod_apoio.h"

#include "platform/comum/cp1252.h"
#include "sped/writer/ZvEFDBloco_0_Class.h"

#include <QtCore/QRegularExpression>

using namespace zv;
using namespace zv::teste;

namespace {

class DocumentosForaDoArquivo : public BlocosDE {
protected:
    // A fresh run of blocks C and D over March, types Venda, Compra and Frete/Remessa.
    void NovaGeracao(bool perfilA) {
        geracao.reset();
        escritor = std::make_unique<sped::TZvSPEDFiscal>();
        geracao = std::make_unique<TGeracaoSpedFiscal>(escritor.get());
        geracao->Critica = [this](const QString &l) { criticas << l; };
        criticas.clear();
        PeriodoMarco();
        geracao->Opcoes.PerfilA = perfilA;
        geracao->Opcoes.PerfilB = !perfilA;
        geracao->TiposMovimento = QStringLiteral("12S");
        geracao->BlocoC = geracao->BlocoD = true;
        geracao->UfEmpresa = QStringLiteral("PR");
    }
    QStringList Rodar() {
        geracao->AbrirDocumentos();
        geracao->GerarBlocoC();
        geracao->GerarBlocoD();
        geracao->DocumentosSemRegistro();
        escritor->Bloco_0()->ObterRegistro0000()->COD_VER = sped::vl014;
        escritor->SetPath(pasta.path());
        escritor->SetArquivo(QStringLiteral("SpedFiscal.txt"));
        escritor->SetDT_INI(DiasDeData(QDate(2025, 3, 1)));
        escritor->SetDT_FIN(DiasDeData(QDate(2025, 3, 31)));
        escritor->GravarArquivo();
        QFile f(pasta.path() + "/SpedFiscal.txt");
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return DeCp1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

TEST_F(DocumentosForaDoArquivo, CadaDocumentoChegaAoSeuRegistroOuACritica) {
    const struct {
        const char *numero, *tipo, *modelo, *serie, *nf, *cupom;
        const char *registro;  // the register that carries it, or nullptr
        const char *motivo;    // otherwise the reason the criticism gives
        const char *tabela = "venda";
    } casos[] = {
        // Goods documents.
        {"A1", "1", "55", "1", "101", "", "|C100|", nullptr},
        {"A2", "1", "", "1", "102", "", nullptr, "modelo do documento não informado"},
        {"A3", "1", "1", "1", "103", "", nullptr, "o modelo não é de nenhum registro do arquivo"},
        // Consumer notes of model 02: the series is found in "D1,02".
        {"B1", "1", "02", "D", "201", "", "|C300|", nullptr},
        {"B2", "1", "02", "", "202", "", "|C300|", nullptr},
        {"B3", "1", "2", "2", "203", "", "|C300|", nullptr},
        {"B4", "1", "02", "5", "204", "", nullptr, "série fora de \"D1,02\""},
        // A coupon without a note: no C400 comes out of the run.
        {"E1", "1", "", "", "", "55", nullptr, "cupom fiscal sem nota: o arquivo não traz os registros C400"},
        // Supply bills: a purchase without a model is one.
        {"F1", "2", "", "1", "000000501", "", "|C500|", nullptr},
        {"F2", "2", "06", "1", "", "77", nullptr, "conta de consumo sem o número da nota"},
        // Transport and communication.
        {"G1", "S", "57", "1", "601", "", "|D100|", nullptr},
        {"G2", "1", "57", "1", "602", "", nullptr, "só o tipo Frete/Remessa (S) gera o D100"},
        {"H1", "2", "21", "1", "701", "", "|D500|", nullptr},
        {"H2", "2", "22", "1", "", "88", nullptr, "tem só o número do cupom, sem o da nota"},
        // Numbered, of the right type, but service orders: D100 and D500 read sales only.
        {"O1", "S", "57", "1", "801", "", nullptr, "modelo de transporte numa OS: só as vendas geram o D100", "os"},
        {"O2", "2", "21", "1", "802", "", nullptr, "modelo de comunicação numa OS: só as vendas geram o D500", "os"},
    };
    for (const auto &c : casos) {
        Preparar(QStringLiteral("insert into ") + c.tabela + QStringLiteral(" (numero,empresa,tipo,modelo,serie,nf,cupomfiscal,cliente,natureza,"
                                "data,emissao,total) values (") +
                 ColocarAspas(c.numero) + ",'LOJA'," + ColocarAspas(c.tipo) + "," + ColocarAspas(c.modelo) + "," +
                 ColocarAspas(c.serie) + "," + ColocarAspas(c.nf) + "," + ColocarAspas(c.cupom) +
                 ",'TELEFONICA','5102','2025-03-10','2025-03-10 10:00:00',10)");
        Item(QString::fromLatin1(c.tabela) + "det", c.numero, "000", "5102", 18, 10, 10, 1.8);
    }
    // The profile decides between C300 and C350 for the consumer notes.
    for (const bool perfilA : {false, true}) {
        NovaGeracao(perfilA);
        const QStringList linhas = Rodar();
        QStringList documentos;  // first-level registers of documents
        for (const QString &l : linhas)
            for (const char *r : {"|C100|", "|C300|", "|C350|", "|C500|", "|D100|", "|D500|"})
                if (l.startsWith(QLatin1String(r))) documentos << l;
        for (const auto &c : casos) {
            const QString nf = QStringLiteral("|") + QLatin1String(c.nf) + QLatin1Char('|');
            const QStringList suas = c.nf[0] ? documentos.filter(nf) : QStringList();
            const QStringList nomeado = criticas.filter(QStringLiteral("Documento [") + QLatin1String(c.numero) + "]");
            QString registro = QString::fromLatin1(c.registro ? c.registro : "");
            if (perfilA && registro == u"|C300|") registro = QStringLiteral("|C350|");
            SCOPED_TRACE(std::string(c.numero) + (perfilA ? " perfil A" : " perfil B"));
            if (c.registro) {
                ASSERT_EQ(suas.size(), 1) << documentos.join('\n').toStdString();
                EXPECT_TRUE(suas[0].startsWith(registro)) << suas[0].toStdString();
                EXPECT_TRUE(nomeado.isEmpty()) << nomeado.join('\n').toStdString();
            } else {
                EXPECT_TRUE(suas.isEmpty()) << suas.join('\n').toStdString();
                ASSERT_EQ(nomeado.size(), 1) << criticas.join('\n').toStdString();
                EXPECT_TRUE(nomeado[0].contains(QString::fromUtf8(c.motivo))) << nomeado[0].toStdString();
            }
        }
    }
}

// A block that is not ticked is not generated: its documents are not named.
TEST_F(DocumentosForaDoArquivo, BlocoNaoMarcadoNaoCritica) {
    Preparar("insert into venda (numero,empresa,tipo,modelo,serie,nf,data,total) values "
             "('G2','LOJA','1','57','1','602','2025-03-10',10),('A2','LOJA','1','','1','102','2025-03-10',10)");
    NovaGeracao(false);
    geracao->BlocoD = false;
    Rodar();
    ASSERT_EQ(criticas.size(), 1) << criticas.join('\n').toStdString();
    EXPECT_TRUE(criticas[0].startsWith(QStringLiteral("Documento [A2]"))) << criticas[0].toStdString();
}

}  // namespace

// Profile A: a model 02 note with an NF-e record of its own company is named for that record;
// one whose number has a record only in another company goes to its C350.
TEST_F(DocumentosForaDoArquivo, NotaModelo02ComRegistroDeNFeDaPropriaEmpresa) {
    for (const char *numero : {"B5", "B6"}) {
        Preparar(QStringLiteral("insert into venda (numero,empresa,tipo,modelo,serie,nf,cupomfiscal,cliente,natureza,"
                                "data,emissao,total) values (") +
                 ColocarAspas(numero) + ",'LOJA','1','02','D1','" + (numero[1] == '5' ? "205" : "206") +
                 "','','TELEFONICA','5102','2025-03-10','2025-03-10 10:00:00',10)");
        Item("vendadet", numero, "000", "5102", 18, 10, 10, 1.8);
    }
    Preparar("insert into danfe (numero,empresa,danfe) values ('B5','LOJA','41250312345678000195550010000002051000002051'),"
             "('B6','OUTRA','41250312345678000195550010000002061000002061')");
    NovaGeracao(true);
    const QStringList linhas = Rodar();
    ASSERT_EQ(criticas.size(), 1) << criticas.join('\n').toStdString();
    EXPECT_TRUE(criticas[0].startsWith(QStringLiteral("Documento [B5]")) &&
                criticas[0].endsWith(QStringLiteral("nota de modelo 02 com registro de NF-e.")))
        << criticas[0].toStdString();
    EXPECT_EQ(linhas.filter(QRegularExpression(QStringLiteral("^\\|C350\\|.*\\|206\\|"))).size(), 1)
        << linhas.join('\n').toStdString();
}
