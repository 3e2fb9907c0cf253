// Boletos of receivables on the throw-away server: file names and the account's set-up rules,
// the nosso número, the preparation's refusals and marks, the emission to print and to the
// remittance file, the boleto screen, and the bank return file that settles receivables.
#include "../schema/catalogo.h"
#include "support/falhas.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "finance/Boleto.h"
#include "finance/CprBoleto.h"
#include "finance/VidaCliente.h"
#include "output/preimprimenovo.h"
#include "output/rotinasimpressao.h"
#include "platform/boleto/boleto.h"
#include "platform/printers/impressoras.h"
#include "platform/report/documento.h"
#include "support/boletoteste.h"
#include "support/documentos.h"
#include "support/telas.h"
#include "support/usuario.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtPrintSupport/QPrinter>
#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

using namespace zv;
using namespace zv::teste;

TEST(BoletoRegras, NomesDeArquivoDeRemessa) {
    const struct {
        const char *banco;
        int lote;
        QDate data;
        const char *nome;
    } casos[] = {
        {"237", 7, {2026, 12, 12}, "CB7121226.rem"}, {"237", 7, {2027, 1, 5}, "CB7050127.rem"},
        {"104", 7, {2027, 1, 5}, "Remessa7.rem"},    {"001", 12, {2027, 1, 5}, "CBB12050127.rem"},
        {"453", 1, {2027, 1, 5}, "LOTE1050127.rem"},  {"356", 2, {2027, 1, 5}, "BcoReal2050127.rem"},
        {"341", 3, {2027, 1, 5}, "LT3050127.rem"},    {"033", 4, {2027, 1, 5}, "LT4050127.rem"},
        {"237", -1, {2027, 1, 5}, "CB050127.rem"},    {"748", -1, {2027, 1, 5}, "Remessa.rem"},
    };
    for (const auto &c : casos) EXPECT_EQ(NomeArquivoRemessa(c.banco, c.lote, c.data), c.nome) << c.banco;
}

TEST(BoletoRegras, ContaAgenciaCaracteristicaJurosEDigitos) {
    QString numero, digito;
    DividirNumeroDigito("1234-5", numero, digito);
    EXPECT_EQ(numero + "|" + digito, "1234|5");
    DividirNumeroDigito("0012345- X ", numero, digito);
    EXPECT_EQ(numero + "|" + digito, "0012345|X");
    DividirNumeroDigito("123456789012345678901234", numero, digito);  // no "-": all of it, cut to 20, is the digit
    EXPECT_EQ(numero + "|" + digito, "|12345678901234567890");

    using C = boleto::TCaracTitulo;
    const std::pair<const char *, C> modalidades[] = {{"1", C::tcSimples},   {"2", C::tcVinculada}, {"3", C::tcCaucionada},
                                                      {"4", C::tcDescontada}, {"5", C::tcVendor},    {"", C::tcDescontada},
                                                      {"9", C::tcDescontada}};
    for (const auto &[m, c] : modalidades) EXPECT_EQ(CaracteristicaTitulo(m), c) << m;

    EXPECT_DOUBLE_EQ(JurosDiarioBoleto(1234.56, 2), 0.82);
    EXPECT_DOUBLE_EQ(JurosDiarioBoleto(100, 0), 0);

    QString d = "x";
    CalculoDigitoVerificador("1234", "56", "1234567", 89, d);
    EXPECT_EQ(d, "8");
    CalculoDigitoVerificadorLoteBradescoRural("12", 345, d);
    EXPECT_EQ(d, "8");
    CalculoDigitoVerificadorLoteBradescoRural("1-2", 345, d);  // "-" is dropped
    EXPECT_EQ(d, "8");
    CalculoDigitoVerificadorBradesco("1", "2", d);
    EXPECT_EQ(d, "8");
}

namespace {

class Boleto : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Tables as a new installation makes them: the connection takes the engine when it opens.
        MotorTabelas = QStringLiteral("innodb");
        db->Rede.Desconectar();
        for (auto cria : {&TGenericoDb::CriaCliente, &TGenericoDb::CriaRecPag, &TGenericoDb::CriaFormaPag,
                          &TGenericoDb::CriaConta, &TGenericoDb::CriaBanco, &TGenericoDb::CriaEmpresa})
            (catalogo.get()->*cria)(nullptr);
        catalogo->CriaTmpMarca();
        catalogo->CriaTmpBoleto();
        DefinirRelogioServidorTeste(QDateTime(QDate(2027, 1, 5), QTime(9, 30)));
        LeDataServidor(&db->Rede);
        ApelidoUsuario = QStringLiteral("ANA");
        EmpresaAtual = QStringLiteral("LOJA");
        baixausarvalorprevisto = false;
        Preparar("delete from formapag");
        Preparar("insert into formapag (descricao,usarboleto,ativo) values ('BOLETO BANCARIO','S','S'),"
                 "('DINHEIRO','N','S'),('CHEQUE','S','N')");
        Preparar("delete from banco");
        Preparar("insert into banco (codigo,descricao,instrucao) values ('237','BRADESCO','Não receber após 30 dias'),"
                 "('104','CAIXA',''),('001','BANCO DO BRASIL','')");
        Preparar("insert into empresa (descricao,endereco,bairro,cep,siglaestado,telefone) values "
                 "('LOJA','Rua São João, 5','Centro','01000-000','SP','1133334444')");
        Preparar("insert into conta (clienteconta,nomebanco,agencia,numeroconta,nomecedente,cpfcnpj,codigocedente,"
                 "carteira,empresa,layoutcnab,nossonumero,numeroLote,jurosmora,multa,convenio) values "
                 "('BRAD-1','BRADESCO','1234-5','0012345-6','LOJA LTDA','11.222.333/0001-81','4567890','09','LOJA',"
                 "'CNAB400','0000125',6,2,0,''),"
                 "('CEF-1','CAIXA','1234-5','0012345-6','LOJA LTDA','11.222.333/0001-81','4567890','01','LOJA','',"
                 "'10',6,0,0,''),"
                 "('BB-1','BANCO DO BRASIL','1234-5','0012345-6','LOJA LTDA','11.222.333/0001-81','','17','LOJA',"
                 "'CNAB240','0',0,0,0,'1234567')");
        Preparar("insert into cliente (fantasia,nome,cpf,endereco,numero,bairro,cidade,uf,cep,Extra2) values "
                 "('MARIA','MARIA D''ÁVILA','123.456.789-09','Rua A','10','Centro','Campinas','SP','13000-000','S')");
        anteriorModal = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            telas << f->objectName();
            relacao = Tmp("select documento,numerodocumento,clienteconta from " + TabelaTempBoleto + " order by documento");
            return 0;
        });
        anteriorImpressao = ImprimirBoleto();
        ImprimirBoleto() = [this](const boleto::ZvBoleto &, const relatorio::Documento &d, const QString &pdf) {
            paginas += d.TotalPaginas();
            pdfs << pdf;
            impresso << TextosDocumento(d);
            return true;
        };
    }
    void TearDown() override {
        ui::ZvForm::DefinirExecutorModal(anteriorModal);
        if (anteriorImpressao) ImprimirBoleto() = anteriorImpressao;
        CatalogoZv::TearDown();
    }
    QString Receber(const QString &documento, const QString &conta, const QString &numero = QString(),
                    const QString &forma = "BOLETO BANCARIO", int tipo = 2, double valor = 1234.56) {
        Preparar("insert into recpag (empresa,cliente,documento,tipo,datadocumento,datavencimento,valorprevisto,"
                 "formapagamento,clienteconta,numerodocumento,nf) values ('LOJA','MARIA'," +
                 ColocarAspas(documento) + "," + QString::number(tipo) + ",'2026-12-01','2027-01-20'," +
                 ConverterRealSql(valor) + "," + ColocarAspas(forma) + "," + ColocarAspas(conta) + "," +
                 ColocarAspas(numero) + ",'123')");
        return Valor("select max(recno) from recpag");
    }
    QString Tmp(const QString &sql) {
        return Todas(QString(sql).replace(TabelaTempBoleto, "`" + BancoDoTipo("tmp") + "`." + TabelaTempBoleto)
                         .replace(TabelaMarca, "`" + BancoDoTipo("tmp") + "`." + TabelaMarca));
    }
    static QString Selecao() { return "select * from recpag where cliente='MARIA' and tipo=2 order by datavencimento"; }
    // Accounts of the CNAB 400 layouts: Banco do Brasil with agreements of 7 and 6 digits, Santander,
    // and Sicredi with cooperative 0165, post 02 and beneficiary 00623.
    void ContasCnab400() {
        Preparar("insert into banco (codigo,descricao) values ('033','SANTANDER'),('748','SICREDI'),('756','SICOOB')");
        Preparar("insert into conta (clienteconta,nomebanco,agencia,numeroconta,nomecedente,cpfcnpj,codigocedente,carteira,"
                 "empresa,layoutcnab,nossonumero,numeroLote,convenio) values "
                 "('BB7','BANCO DO BRASIL','1234-5','0012345-6','LOJA LTDA','11.222.333/0001-81','','17','LOJA','CNAB400','0',6,'1234567'),"
                 "('BB6','BANCO DO BRASIL','1234-5','0012345-6','LOJA LTDA','11.222.333/0001-81','','17','LOJA','CNAB400','0',6,'123456'),"
                 "('SAN','SANTANDER','1234-5','0012345-6','LOJA LTDA','11.222.333/0001-81','4567890','101','LOJA','CNAB400','0',6,''),"
                 "('SIC','SICREDI','0165-02','00623','LOJA LTDA','11.222.333/0001-81','00623','1','LOJA','CNAB400','0',6,''),"
                 "('CX4','CAIXA','1234-5','0012345-6','LOJA LTDA','11.222.333/0001-81','456789','1','LOJA','CNAB400','0',6,'')");
        // Sicoob takes interest and fine as rates a month.
        Preparar("insert into conta (clienteconta,nomebanco,agencia,numeroconta,nomecedente,cpfcnpj,codigocedente,carteira,"
                 "empresa,layoutcnab,nossonumero,numeroLote,convenio,jurosmora,multa) values "
                 "('SCB','SICOOB','3069-0','0012345-6','LOJA LTDA','11.222.333/0001-81','4567890','1','LOJA','CNAB400','0',6,'',"
                 "2.5,2)");
    }
    // What the customer's account screen reads besides the receivables.
    void TabelasDaConta() {
        for (auto cria : {&TGenericoDb::CriaCliPot, &TGenericoDb::CriaContat, &TGenericoDb::CriaCfBlob,
                          &TGenericoDb::CriaClienteFidelidade, &TGenericoDb::CriaConfigTablet, &TGenericoDb::CriaPetAnimal,
                          &TGenericoDb::CriaCaixa})
            (catalogo.get()->*cria)(nullptr);
        catalogo->CriaTempPagar();
        catalogo->CriaTmpRecPag();
        Preparar("update cliente set ativo='S',limitecredito=0,diasbloqueio=0,multa=0,juros=0,diasjuros=0");
    }
    void Marcar(const QString &recno) {
        Preparar("insert into `" + BancoDoTipo("tmp") + "`." + TabelaMarca + " (marca) values (" + ColocarAspas(recno) + ")");
    }

    TVariaveis variaveis;
    RoteiroMensagens roteiro;
    ui::ZvForm::ExecutorModal anteriorModal;
    ImpressaoBoleto anteriorImpressao;
    QStringList telas, pdfs, impresso;
    QString relacao;
    int paginas = 0;
};

}  // namespace

TEST_F(Boleto, NossoNumeroPulaOsUsadosDaConta) {
    const QString recno = Receber("OS-1-F01", "BRAD-1");
    Receber("OS-0-F01", "BRAD-1", "126", "BOLETO BANCARIO", 4);  // 126 used by this account
    Receber("OS-0-F02", "CEF-1", "127");                          // 127 used by another account only
    EXPECT_EQ(AlocarNossoNumero("BRAD-1", recno), "127");
    EXPECT_EQ(Valor("select nossonumero from conta where clienteconta='BRAD-1'"), "127");
    EXPECT_EQ(Valor("select numerodocumento from recpag where recno=" + recno), "127");
    // A number stored with leading zeros is the same number.
    Receber("OS-0-F04", "BRAD-1", "0000128");
    EXPECT_EQ(AlocarNossoNumero("BRAD-1", QString()), "129");
    // Tested against every account, a number of another account is taken too.
    Receber("OS-0-F03", "BRAD-1", "11");
    EXPECT_EQ(AlocarNossoNumero("CEF-1", QString(), true), "12");
    EXPECT_EQ(Valor("select nossonumero from conta where clienteconta='CEF-1'"), "12");
    // Another station numbered the title after this one read it without a number: its number,
    // maybe printed already, stays, and is the one given back.
    const QString numerado = Receber("OS-1-F02", "BRAD-1", "555");
    EXPECT_EQ(AlocarNossoNumero("BRAD-1", numerado), "555");
    EXPECT_EQ(Valor("select numerodocumento from recpag where recno=" + numerado), "555");
}

TEST_F(Boleto, PreparacaoRecusas) {
    const struct {
        const char *caso;
        std::vector<std::pair<const char *, const char *>> linhas;  // account, method
        bool marcar;
        const char *mensagem;
    } casos[] = {
        {"contas", {{"BRAD-1", "BOLETO BANCARIO"}, {"CEF-1", "BOLETO BANCARIO"}}, false,
         "ANA existem contas diferentes para geração de boleto !!!"},
        {"forma", {{"BRAD-1", "BOLETO BANCARIO"}, {"BRAD-1", "DINHEIRO"}}, false,
         "ANA forma de pagamento DINHEIRO não autorizada para geração de boleto !!!"},
        {"inativa", {{"BRAD-1", "CHEQUE"}}, false, "ANA forma de pagamento CHEQUE não autorizada para geração de boleto !!!"},
        {"nada", {}, false, "ANA não foram encontrados registros para gerar boleto !!!"},
        // Marked rows compare accounts exactly; a mark of a missing row finds nothing.
        {"marcas exatas", {{"BRAD-1", "BOLETO BANCARIO"}, {"brad-1", "BOLETO BANCARIO"}}, true,
         "ANA existem contas diferentes para geração de boleto !!!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar("delete from recpag");
        Preparar("delete from `" + BancoDoTipo("tmp") + "`." + TabelaMarca);
        int i = 0;
        for (const auto &[conta, forma] : c.linhas) {
            const QString recno = Receber(QString("OS-%1-F01").arg(++i), conta, QString(), forma);
            if (c.marcar) Marcar(recno);
        }
        roteiro.mostradas.clear();
        PrepararBoletoBancario(Selecao(), nullptr);
        EXPECT_EQ(roteiro.ultimoTexto(), c.mensagem);
        EXPECT_TRUE(telas.isEmpty());
        EXPECT_EQ(Valor("select count(*) from recpag where numerodocumento<>''"), "0");
    }
    Preparar("delete from recpag");
    Marcar("999");
    PrepararBoletoBancario(Selecao(), nullptr);
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA não foram encontrados registros para gerar boleto !!!");
    // Without marks the accounts compare without case.
    Preparar("delete from `" + BancoDoTipo("tmp") + "`." + TabelaMarca);
    Receber("OS-1-F01", "BRAD-1");
    Receber("OS-2-F01", "brad-1");
    PrepararBoletoBancario(Selecao(), nullptr);
    EXPECT_EQ(telas, QStringList{"TBoletoBancario"});
}

TEST_F(Boleto, PreparacaoNumeraEMontaARelacao) {
    const QString a = Receber("OS-1-F01", "BRAD-1");
    const QString b = Receber("OS-1-F02", "BRAD-1", "0000090");  // keeps its number
    const QString c = Receber("OS-1-F03", "BRAD-1");
    PrepararBoletoBancario(Selecao(), nullptr);
    ASSERT_EQ(telas, QStringList{"TBoletoBancario"});
    EXPECT_EQ(relacao, "OS-1-F01|126|BRAD-1|\nOS-1-F02|0000090|BRAD-1|\nOS-1-F03|127|BRAD-1|\n");
    EXPECT_EQ(Valor("select nossonumero from conta where clienteconta='BRAD-1'"), "127");
    // The screen empties the marks when it closes.
    EXPECT_EQ(Tmp("select count(*) from " + TabelaMarca), "0|\n");

    // With marks only the marked rows are numbered and listed.
    Preparar("update recpag set numerodocumento='' where recno in (" + a + "," + c + ")");
    Marcar(c);
    PrepararBoletoBancario(Selecao(), nullptr);
    EXPECT_EQ(relacao, "OS-1-F03|128|BRAD-1|\n");
    EXPECT_EQ(Valor("select numerodocumento from recpag where recno=" + a), "");
    // A mark of a row outside the selection (another customer's, left by an earlier screen) is
    // none of its marks: the selection is issued whole, on its own account.
    Preparar("update recpag set numerodocumento='' where recno in (" + a + "," + c + ")");
    Preparar("delete from `" + BancoDoTipo("tmp") + "`." + TabelaMarca);
    Preparar("insert into recpag (empresa,cliente,documento,tipo,clienteconta,formapagamento) values "
             "('LOJA','JOSE','OS-9-F01',2,'OUTRA','BOLETO BANCARIO')");
    Marcar(Valor("select max(recno) from recpag"));
    PrepararBoletoBancario(Selecao(), nullptr);
    EXPECT_EQ(relacao, "OS-1-F01|129|BRAD-1|\nOS-1-F02|0000090|BRAD-1|\nOS-1-F03|130|BRAD-1|\n");
    Q_UNUSED(b);
}

TEST_F(Boleto, BotaoBoletoDaContaDoCliente) {
    TabelasDaConta();
    variaveis.ListaDireitos << "vidaverfinanceiro";
    Receber("OS-1-F01", "BRAD-1");
    {
        // Without the right the button stays off, whatever is clicked.
        TVidaCliente semDireito;
        semDireito.PrepararVida("MARIA", "LOJA", QString(), QString(), QString());
        ASSERT_TRUE(semDireito.ContaAberta());
        Mostrar(&semDireito);
        EXPECT_FALSE(semDireito.BtBoleto->isEnabled());
        Clicar(semDireito.BtBoleto);
        EXPECT_TRUE(telas.isEmpty());
    }
    variaveis.ListaDireitos << "vidagerarboleto";
    // A mark an earlier run left (here of this very customer's row) does not reach the new screen.
    Marcar(Receber("OS-1-F02", "BRAD-1"));
    Preparar("update recpag set tipo=4 where documento='OS-1-F02'");
    TVidaCliente form;
    EXPECT_EQ(Tmp("select count(*) from " + TabelaMarca), "0|\n");
    Mostrar(&form);
    EXPECT_EQ(form.BtBoleto->text(), "&Boleto");
    ClicarBotao(&form, "&Boleto");
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("ANA, defina Primeiro o ["));
    EXPECT_TRUE(telas.isEmpty());
    // The entry routine other screens call opens the customer's account.
    form.PrepararVida("MARIA", "LOJA", QString(), QString(), QString());
    ASSERT_TRUE(form.ContaAberta());
    ClicarBotao(&form, "&Boleto");
    EXPECT_EQ(telas, QStringList{"TBoletoBancario"});
    EXPECT_EQ(relacao, "OS-1-F01|126|BRAD-1|\n");
}

// The receivable marked with Space on the account screen is the one that gets a boleto and a
// nosso número; the other open one is left as it was.
TEST_F(Boleto, SoOMarcadoNaContaRecebeBoleto) {
    TabelasDaConta();
    variaveis.ListaDireitos << "vidaverfinanceiro" << "vidagerarboleto";
    Receber("OS-1-F01", "BRAD-1");
    Receber("OS-1-F02", "BRAD-1");
    TVidaCliente form;
    form.PrepararVida("MARIA", "LOJA", QString(), QString(), QString());
    ASSERT_TRUE(form.ContaAberta());
    Mostrar(&form);
    const QAbstractItemModel *m = form.DbgDebitos->model();
    int linha = -1;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->index(r, c).data().toString() == "OS-1-F02") linha = r;
    ASSERT_GE(linha, 0);
    ClicarCelula(form.DbgDebitos, linha, 1);
    Tecla(form.DbgDebitos, Qt::Key_Space);
    ClicarBotao(&form, "&Boleto");
    EXPECT_EQ(telas, QStringList{"TBoletoBancario"});
    EXPECT_EQ(relacao, "OS-1-F02|126|BRAD-1|\n");
    EXPECT_EQ(Valor("select numerodocumento from recpag where documento='OS-1-F01'"), "");
}

// From the modal account screen: a double click on "Siga" of the boleto screen gives one
// preview, and the preview takes the window system's click on "PDF", which writes the boletos.
TEST_F(Boleto, PreviaSobreAContaModalGravaOPdf) {
    TabelasDaConta();
    variaveis.ListaDireitos << "vidaverfinanceiro" << "vidagerarboleto";
    Receber("OS-1-F01", "BRAD-1");
    ImprimirBoleto() = anteriorImpressao;
    const QString arquivo = pasta + "/conta.pdf";
    const auto escolher = ServicosDeSaida().escolherArquivoPdf;
    ServicosDeSaida().escolherArquivoPdf = [arquivo](const QString &) { return arquivo; };
    const auto previas = [] {
        QList<QPointer<TPreImprimeNovo>> lista;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TPreImprimeNovo *>(w); p && p->isVisible()) lista << p;
        return lista;
    };
    ui::ZvForm::DefinirExecutorModal([](ui::ZvForm *f) {
        auto *tela = qobject_cast<TBoletoBancario *>(f);
        if (!tela) return int(QDialog::Rejected);
        f->setWindowModality(Qt::ApplicationModal);
        Mostrar(f);
        if (!tela->CkBoletoLazer->isChecked()) ClicarCaixa(tela->CkBoletoLazer);
        // The second click lands while the first one's work runs.
        QPointer<QPushButton> siga(tela->SigaBoleto);
        QTimer::singleShot(0, [siga] {
            if (siga && siga->isVisible()) ClicarPelaJanela(siga);
        });
        ClicarPelaJanela(siga);
        if (siga && siga->isVisible()) ClicarPelaJanela(siga);
        Processar();
        return int(QDialog::Accepted);
    });
    TVidaCliente form;
    form.PrepararVida("MARIA", "LOJA", QString(), QString(), QString());
    ASSERT_TRUE(form.ContaAberta());
    form.setWindowModality(Qt::ApplicationModal);
    Mostrar(&form);
    ClicarBotao(&form, "&Boleto");
    const auto abertas = previas();
    ServicosDeSaida().escolherArquivoPdf = escolher;
    ASSERT_EQ(abertas.size(), 1) << roteiro.ultimoTexto().toStdString();
    TPreImprimeNovo *previa = abertas.first();
    // The account screen restored after the boleto screen leaves the preview the active window.
    EXPECT_EQ(QApplication::activeWindow(), previa);
    EXPECT_TRUE(RecebeEntrada(previa));
    ServicosDeSaida().escolherArquivoPdf = [arquivo](const QString &) { return arquivo; };
    ClicarPelaJanela(previa->BtPdf);
    ServicosDeSaida().escolherArquivoPdf = escolher;
    QFile pdf(arquivo);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.read(5), "%PDF-");
    for (const auto &p : previas()) delete p.data();
}

// A boleto names the instalment of its own document and the count of the document's
// instalments, not its place in the batch: the third of three, alone, prints "3/3"; the one
// that replaced the second (a distribution) prints "2/3". A document without instalments is
// numbered by its place in the batch.
TEST_F(Boleto, ParcelaDoProprioDocumento) {
    const struct {
        QStringList documentos;  // issued in this batch; instalments of OS-1 exist besides them
        QStringList parcelas;    // on the printed slips
    } casos[] = {
        {{"OS-1-F03"}, {"3/3"}},
        {{"OS-1-F02D1", "OS-1-F03"}, {"2/3", "3/3"}},
        {{"AV-7"}, {"1/1"}},
    };
    Receber("OS-1-F01", "BRAD-1", "126", "BOLETO BANCARIO", 4);  // the first, already paid
    Receber("OS-1-F02D1", "BRAD-1");
    Receber("OS-1-F03", "BRAD-1");
    Receber("AV-7", "BRAD-1");
    for (const auto &c : casos) {
        Preparar("delete from `" + BancoDoTipo("tmp") + "`." + TabelaMarca);
        for (const QString &d : c.documentos) Marcar(Valor("select recno from recpag where documento=" + ColocarAspas(d)));
        impresso.clear();
        PrepararBoletoBancario(Selecao(), nullptr);
        GerarBoletoZv(true, false, false, QString(), QString());
        QStringList parcelas;
        for (int i = 0; i + 1 < impresso.size(); ++i)
            if (impresso[i] == "Parcela") parcelas << impresso[i + 1];  // the field's caption, then its value
        EXPECT_EQ(parcelas, c.parcelas) << c.documentos.join(',').toStdString();
    }
}

TEST_F(Boleto, RemessaDoLoteEImpressao) {
    Receber("OS-1-F01", "BRAD-1", "126");
    Receber("OS-1-F02", "BRAD-1", "127");
    PrepararBoletoBancario(Selecao(), nullptr);
    GerarBoletoZv(false, true, false, QString(), "Instrução do banco");
    EXPECT_EQ(Valor("select numeroLote from conta where clienteconta='BRAD-1'"), "7");
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, Arquivo de Lote Gerado com Sucesso na Pasta " + pasta + "/txt !!!");
    QFile f(pasta + "/txt/CB7050127.rem");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromLatin1(f.readAll()).trimmed().split("\r\n");
    ASSERT_EQ(linhas.size(), 4);
    for (const QString &l : linhas) EXPECT_EQ(l.size(), 400);
    EXPECT_EQ(linhas[0].mid(108, 9), "MX0000007");
    EXPECT_EQ(linhas[1].mid(70, 11), "00000000126");
    EXPECT_EQ(linhas[1].mid(160, 13), "0000000000082");  // 1.234,56 at 2 % a month: 0,82 a day
    EXPECT_EQ(linhas[1].mid(156, 4), "0000");              // Extra2 "S" but no days set: no protest
    EXPECT_EQ(linhas[1].mid(234, 40).trimmed(), "MARIA D'AVILA");

    // Printing: the instruction and the note number on each slip.
    GerarBoletoZv(true, false, false, QString(), "Instrução do banco");
    EXPECT_EQ(paginas, 2);
    EXPECT_EQ(pdfs, QStringList{QString()});
    EXPECT_EQ(Valor("select numeroLote from conta where clienteconta='BRAD-1'"), "7");
    // The program's own route writes the PDF when asked for one.
    ImprimirBoleto() = anteriorImpressao;
    GerarBoletoZv(false, false, true, pasta + "/boletos.pdf", QString());
    QFile pdf(pasta + "/boletos.pdf");
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.read(5), "%PDF-");

    GerarBoletoZv(false, false, false, QString(), QString());
    EXPECT_EQ(roteiro.ultimoTexto(), "Deve ser passado nos parâmetros como verdadeiro pelo menos uma  das opções "
                                     "visualizar,gerar remessa ou salvar em PDF!");
}

// "Gerar Boleto" opens the preview; its print button prints the boletos on the program's printer
// (here the PDF one) after the print dialog, with the copies chosen there.
TEST_F(Boleto, ImpressaoPelaPreviaComDialogoECopias) {
    Receber("OS-1-F01", "BRAD-1", "126");
    Receber("OS-1-F02", "BRAD-1", "127");
    PrepararBoletoBancario(Selecao(), nullptr);
    ImprimirBoleto() = anteriorImpressao;
    plataforma::DefinirImpressoraAtual(QStringLiteral("PDF"));
    const QString arquivo = plataforma::PastaPdf() + "/boleto.pdf";
    QFile::remove(arquivo);
    GerarBoletoZv(true, false, false, QString(), QString());
    TPreImprimeNovo *previa = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TPreImprimeNovo *>(w); p && p->isVisible()) previa = p;
    ASSERT_NE(previa, nullptr);
    const boleto::EscolhaImpressora anterior = boleto::DialogoImpressora();
    static int copias = 0;
    boleto::DialogoImpressora() = [](QPrinter &p) {
        p.setCopyCount(copias);
        return copias > 0;
    };
    copias = 0;  // cancelled: nothing printed, no file left
    Clicar(previa->BtImpressao);
    EXPECT_FALSE(QFile::exists(arquivo));
    copias = 3;
    Clicar(previa->BtImpressao);
    boleto::DialogoImpressora() = anterior;
    EXPECT_EQ(PaginasPdf(arquivo), 6);
    QFile::remove(arquivo);
    delete previa;
}

TEST_F(Boleto, RelacaoSemNumeroRecebeOProximoDaConta) {
    // Another module filled the work table without numbers; 126 is taken by another account.
    Receber("OS-0-F01", "CEF-1", "126");
    const QString recno = Receber("AT-1", "BRAD-1");
    ASSERT_TRUE(ExecutaSqlTmp("insert into " + TabelaTempBoleto +
                              " (DataDocumento,DataVencimento,ValorPrevisto,Documento,ClienteConta,Cliente,NumeroDocumento) "
                              "values ('2026-12-01','2027-01-20',100,'AT-1','BRAD-1','MARIA','')"));
    GerarBoletoZv(true, false, false, QString(), QString());
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(Tmp("select numerodocumento from " + TabelaTempBoleto), "127|\n");
    EXPECT_EQ(Valor("select nossonumero from conta where clienteconta='BRAD-1'"), "127");
    // The number is the receivable's too, so the bank's return finds the title by it.
    EXPECT_EQ(Valor("select numerodocumento from recpag where recno=" + recno), "127");
}

TEST_F(Boleto, RemessaNaoSuportadaRecusadaPeloNome) {
    // Bradesco's boletos are issued; its CNAB 240 remittance is not written.
    Preparar("update conta set layoutcnab='CNAB240' where clienteconta='BRAD-1'");
    Receber("OS-1-F01", "BRAD-1", "11");
    PrepararBoletoBancario(Selecao(), nullptr);
    GerarBoletoZv(false, true, false, QString(), QString());
    EXPECT_NE(roteiro.ultimoTexto().indexOf("Bradesco: o arquivo de remessa CNAB 240 não é suportado"), -1)
        << roteiro.ultimoTexto().toStdString();
    EXPECT_FALSE(QFile::exists(pasta + "/txt/CB7050127.rem"));
    // The number is raised before the file is written, so a failed generation uses one up.
    EXPECT_EQ(Valor("select numeroLote from conta where clienteconta='BRAD-1'"), "7");
    GerarBoletoZv(true, false, false, QString(), QString());
    EXPECT_EQ(paginas, 1);
}

TEST_F(Boleto, RemessaCaixa240DaConta) {
    Receber("OS-1-F01", "CEF-1", "11");
    PrepararBoletoBancario(Selecao(), nullptr);
    GerarBoletoZv(false, true, false, QString(), QString());
    QFile f(pasta + "/txt/Remessa7.rem");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << roteiro.ultimoTexto().toStdString();
    const QStringList l = QString::fromLatin1(f.readAll()).trimmed().split("\r\n");
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0].left(8), "10400000");
    EXPECT_EQ(l[2].mid(40, 17), "14000000000000011");
    EXPECT_EQ(l[3].mid(33, 40).trimmed(), "MARIA D'AVILA");
}

TEST_F(Boleto, BancoDoNordesteEmitidoSemArquivoDeRemessa) {
    // Bank "004" through the bank table: its boletos print, its remittance is refused by bank and layout.
    Preparar("insert into banco (codigo,descricao) values ('004','BANCO DO NORDESTE')");
    Preparar("insert into conta (clienteconta,nomebanco,agencia,numeroconta,nomecedente,cpfcnpj,carteira,"
             "modalidadecobrancaoutros,empresa,layoutcnab,nossonumero,numeroLote) values ('BNB-1','BANCO DO NORDESTE',"
             "'1234-5','0012345-6','LOJA LTDA','11.222.333/0001-81','21','4','LOJA','CNAB400','0',3)");
    Receber("OS-1-F01", "BNB-1", "126");
    PrepararBoletoBancario(Selecao(), nullptr);
    GerarBoletoZv(true, false, false, QString(), QString());
    EXPECT_EQ(paginas, 1) << roteiro.ultimoTexto().toStdString();
    GerarBoletoZv(false, true, false, QString(), QString());
    EXPECT_NE(roteiro.ultimoTexto().indexOf("Banco do Nordeste: o arquivo de remessa CNAB 400 não é suportado"), -1)
        << roteiro.ultimoTexto().toStdString();
    EXPECT_FALSE(QFile::exists(pasta + "/txt/Remessa4.rem"));
}

TEST_F(Boleto, TelaDeEmissao) {
    Receber("OS-1-F01", "BRAD-1", "126");
    PrepararBoletoBancario(Selecao(), nullptr);
    auto *tela = new TBoletoBancario;
    tela->CkLote->setVisible(true);  // as the account screen's entry routine opens it
    Mostrar(tela);
    EXPECT_EQ(tela->windowTitle(), " Emitir Boleto e Lote para o banco");
    EXPECT_EQ(tela->LbBanco->text(), " Descrição livre no boleto do banco Bradesco");
    EXPECT_EQ(tela->DbObservacaoBanco->toPlainText(), "Não receber após 30 dias");
    EXPECT_EQ(tela->DbCliente->text(), "MARIA");
    const auto marcar = [](QCheckBox *caixa, bool marcada) {
        if (caixa->isChecked() != marcada) Clicar(caixa);
        EXPECT_EQ(caixa->isChecked(), marcada) << caixa->objectName().toStdString();
    };
    marcar(tela->CkBoletoLazer, true);
    marcar(tela->CkLote, true);
    EXPECT_FALSE(tela->CkBoletoLazer->isChecked());
    marcar(tela->CkBoletoLazer, true);
    EXPECT_FALSE(tela->CkLote->isChecked());
    SalvarTela(tela, "TBoletoBancario");
    TrocarAba(tela->Pg, tela->Pg->indexOf(tela->PgRetorno));
    SalvarTela(tela, "TBoletoBancario_Retorno");
    TrocarAba(tela->Pg, 0);

    marcar(tela->CkBoletoLazer, false);
    ClicarBotao(tela, "&Siga");
    EXPECT_EQ(roteiro.ultimoTexto(),
              "ANA é necessário marcar uma das opções (Gerar Boleto ou Gerar arquivo de Lote) !!!");
    EXPECT_FALSE(tela->SigaBoleto->isEnabled());
    // Entering the instruction gives Siga back.
    Clicar(tela->DbObservacaoBanco);
    EXPECT_TRUE(tela->SigaBoleto->isEnabled());

    // A batch file of the day named without a batch number stops a second batch.
    QDir().mkpath(pasta + "/txt");
    {
        QFile dia(pasta + "/txt/CB050127.rem");
        ASSERT_TRUE(dia.open(QIODevice::WriteOnly));
    }
    marcar(tela->CkLote, true);
    ClicarBotao(tela, "&Siga");
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA já foi gerado Lote com a data de hoje [ " + pasta +
                                         "/txt/CB050127.rem ] não é possível Gerar dois lotes por dia !!!");
    EXPECT_FALSE(QFile::exists(pasta + "/txt/CB7050127.rem"));
    QFile::remove(pasta + "/txt/CB050127.rem");

    // An edited instruction is saved before the batch is written.
    Clicar(tela->DbObservacaoBanco);
    Tecla(tela, Qt::Key_A, Qt::ControlModifier);
    Digitar(tela, "Pagar até o vencimento");
    marcar(tela->CkLote, true);
    ClicarBotao(tela, "&Siga");
    EXPECT_TRUE(QFile::exists(pasta + "/txt/CB7050127.rem")) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select instrucao from banco where codigo='237'"), "Pagar até o vencimento");
    delete tela;

    // Two accounts in the work table: the message, then the timer closes the screen.
    ExecutaSqlTmp("update " + TabelaTempBoleto + " set clienteconta='CEF-1'");
    Receber("OS-2-F01", "BRAD-1", "130");
    PrepararBoletoBancario(Selecao(), nullptr);
    ExecutaSqlTmp("update " + TabelaTempBoleto + " set clienteconta='CEF-1' where documento='OS-1-F01'");
    tela = new TBoletoBancario;
    tela->FormShow();
    EXPECT_TRUE(roteiro.ultimoTexto().startsWith("ANA existem mais de uma conta bancária na seleção de boletos"));
    EXPECT_TRUE(tela->TimerSaida->isActive());
    // The screen moves out of sight and its timer closes it: no user reaches Siga, whose own
    // guard is checked by calling it.
    tela->CkLote->setChecked(true);
    EXPECT_TRUE(Cancelou([&] { tela->SigaBoletoClick(); }));
    EXPECT_EQ(roteiro.ultimoTexto(), "Existe mais de uma conta bancária na seleção de boletos pra emitir lote, Verifique !!!");
    delete tela;
}

namespace {
QString Registro400(std::initializer_list<std::pair<int, QString>> campos) {
    QString r(400, ' ');
    for (const auto &[de, valor] : campos) r.replace(de - 1, valor.size(), valor);
    return r;
}
}  // namespace

TEST_F(Boleto, RetornoBaixaOsPagos) {
    const QString pago = Receber("OS-1-F01", "BRAD-1", "126");
    const QString recebido = Receber("OS-1-F02", "BRAD-1", "127", "BOLETO BANCARIO", 4);
    const QString zero = Receber("OS-1-F03", "BRAD-1", "128");
    const QString diferente = Receber("OS-1-F04", "BRAD-1", "129");
    QDir().mkpath(pasta + "/ret");
    {
        QFile f(pasta + "/ret/CB050127.RET");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const auto detalhe = [](const char *nn, const char *codigo, const char *pago, const char *tarifa, const char *juros) {
            return Registro400({{1, "1"}, {71, nn}, {109, codigo}, {111, "040127"}, {176, tarifa}, {254, pago},
                                {267, juros}, {296, "050127"}});
        };
        const QStringList l = {Registro400({{1, "02RETORNO"}, {77, "237BRADESCO"}}),
                               detalhe("00000000126", "06", "0000000123456", "0000000000250", "0000000000164"),
                               detalhe("00000000127", "06", "0000000123456", "0000000000000", "0000000000000"),
                               detalhe("00000000128", "06", "0000000000000", "0000000000000", "0000000000000"),
                               detalhe("00000000129", "06", "0000000120000", "0000000000000", "0000000000000"),
                               detalhe("00000000999", "02", "0000000010000", "0000000000000", "0000000000000"),
                               Registro400({{1, "9"}})};
        f.write((l.join("\r\n") + "\r\n").toLatin1());
    }
    Preparar("create table lg012027 (recno int auto_increment primary key, Sistema varchar(20), Data datetime, "
             "Usuario varchar(20), Operacao varchar(60), Detalhe text, Empresa varchar(15))");
    PrepararBoletoBancario("select * from recpag where recno=" + pago, nullptr);
    TBoletoBancario tela;
    QPlainTextEdit memo;
    tela.LerRetornoBaixa("CB050127.RET", pasta + "/ret", "BRAD-1", "JUROS", "RECEBIDOS", "TARIFAS", "BANCO", &memo, true, true);
    const QStringList r = memo.toPlainText().split('\n');
    // Paid with interest booked apart: settled at its expected value on the credit date.
    EXPECT_EQ(Todas("select tipo,datapagamento,valorreal,conciliado from recpag where recno=" + pago),
              "4|2027-01-05|1234.56|SIM|\n");
    EXPECT_EQ(Todas("select tipo,valorprevisto,valorreal,custoprincipal,custosecundario,numerodocumento,historico,operador "
                    "from recpag where tipo in (3,4) and recno>" + diferente + " order by tipo"),
              "3|2.5|2.5|TARIFAS|BANCO|126|Tarifa Bancária lançada por Baixa Automática|ANA|\n"
              "4|1.64|1.64|JUROS|RECEBIDOS|126|Juros pago por cliente lançada por Baixa Automática|ANA|\n");
    EXPECT_EQ(Todas("select tipo,valorreal from recpag where recno in (" + zero + "," + diferente + ") order by recno"),
              "2|0|\n4|1200|\n");
    EXPECT_EQ(Valor("select count(*) from recpag where recno=" + recebido + " and valorreal is null"), "1");
    for (const char *linha : {" Localizado Boleto número:126", "    Documento: OS-1-F01", " [Liquidação normal]",
                              " Código Ocorrência banco: 06", " Título encontra-se baixado número:127",
                              " VALOR RECEBIDO ZERADO", " Título no arquivo de retorno número : 128",
                              " Documento no sistema :OS-1-F03", "    Valor recebido diferente do previsto: 1.200,00",
                              " Não localizado boleto número 999", "Totais por ocorrências:", "06 = 4", "02 = 1"})
        EXPECT_TRUE(r.contains(QString::fromUtf8(linha))) << linha << "\n" << memo.toPlainText().toStdString();
    EXPECT_EQ(Valor("select operacao from lg012027 where detalhe like '%Arquivo:CB050127.RET\r\n Localizado Boleto "
                    "número:126%'"),
              "Baixa Banco Automática");

    // With the option on, a zero amount settles at the expected value; without the detailed
    // flag there are no detail lines and no totals.
    // This time from the screen's return page.
    baixausarvalorprevisto = true;
    Mostrar(&tela);
    TrocarAba(tela.Pg, tela.Pg->indexOf(tela.PgRetorno));
    EXPECT_EQ(tela.EdContaRetorno->text(), "BRAD-1");
    Clicar(tela.EdArquivoRetorno);
    Tecla(&tela, Qt::Key_A, Qt::ControlModifier);
    Digitar(&tela, pasta + "/ret/CB050127.RET");
    if (tela.CkDetalhado->isChecked()) Clicar(tela.CkDetalhado);
    ASSERT_FALSE(tela.CkDetalhado->isChecked());
    Clicar(tela.BtLerRetorno);
    const QString texto = tela.MemoRetorno->toPlainText();
    EXPECT_EQ(Todas("select tipo,datapagamento,valorreal from recpag where recno=" + zero), "4|2027-01-04|1234.56|\n");
    EXPECT_TRUE(texto.contains("    Utilizado o valor previsto [1.234,56], pois o campo valor recebido no arquivo está 0"))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("Totais por ocorrências:"));
    EXPECT_FALSE(texto.contains("Código Ocorrência banco"));
}

TEST_F(Boleto, RetornoBancoDoBrasilCodigo02SempreRelatado) {
    const QString recno = Receber("OS-1-F01", "BB-1", "126");
    QDir().mkpath(pasta + "/ret");
    {
        QFile f(pasta + "/ret/bb.ret");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        auto r = [](std::initializer_list<std::pair<int, QString>> campos) {
            QString s(240, ' ');
            for (const auto &[de, v] : campos) s.replace(de - 1, v.size(), v);
            return s;
        };
        const QStringList l = {r({{1, "00100000"}}), r({{1, "00100011T"}}),
                               r({{1, "0010001300001T 02"}, {38, "12345670000000126"}}),
                               r({{1, "0010001300002U 02"}, {78, "000000000123456"}, {138, "0401202705012027"}}),
                               r({{1, "00100015"}}), r({{1, "00199999"}})};
        f.write(l.join("\r\n").toLatin1());
    }
    PrepararBoletoBancario("select * from recpag where recno=" + recno, nullptr);
    TBoletoBancario tela;
    QPlainTextEdit memo;
    tela.LerRetornoBaixa("bb.ret", pasta + "/ret", "BB-1", "", "", "", "", &memo, false, true);
    EXPECT_TRUE(memo.toPlainText().contains(" VALOR RECEBIDO ZERADO")) << memo.toPlainText().toStdString();
    EXPECT_TRUE(memo.toPlainText().contains(" Documento no sistema :OS-1-F01"));
    EXPECT_EQ(Valor("select tipo from recpag where recno=" + recno), "2");
}

namespace {
// A return file of Bradesco with one title, nosso número 126, paid 1.234,56 with a bank charge
// of 2,50 and interest of 1,64.
void RetornoUmTitulo(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return;
    const QStringList l = {Registro400({{1, "02RETORNO"}, {77, "237BRADESCO"}}),
                           Registro400({{1, "1"}, {71, "00000000126"}, {109, "06"}, {111, "040127"},
                                        {176, "0000000000250"}, {254, "0000000123456"}, {267, "0000000000164"},
                                        {296, "050127"}}),
                           Registro400({{1, "9"}})};
    f.write((l.join("\r\n") + "\r\n").toLatin1());
}
}  // namespace

// The return page's account and cost centres are written into the settlements: a name off its
// table is refused as the field is left and the reading stores nothing; a registered one (or the
// start of one) is stored as listed.
TEST_F(Boleto, RetornoDaTelaSoComContaECentrosCadastrados) {
    catalogo->CriaCcustop(nullptr);
    catalogo->CriaCcustos(nullptr);
    Preparar("insert into ccustop (descricao,ativo,tipox) values ('JUROS','S','R'),('TARIFAS','S','D')");
    Preparar("insert into ccustos (descricao,ativo,tipox) values ('RECEBIDOS','S','R'),('BANCO','S','D')");
    const QString recno = Receber("OS-1-F01", "BRAD-1", "126");
    QDir().mkpath(pasta + "/ret");
    RetornoUmTitulo(pasta + "/ret/CB050127.RET");
    PrepararBoletoBancario("select * from recpag where recno=" + recno, nullptr);
    RecusasComoMensagens naTela;
    TBoletoBancario tela;
    Mostrar(&tela);
    TrocarAba(tela.Pg, tela.Pg->indexOf(tela.PgRetorno));
    DigitarNoCampo(tela.EdArquivoRetorno, pasta + "/ret/CB050127.RET");
    const QString antes = Todas("select * from recpag order by recno");
    const struct {
        QLineEdit *campo;
        const char *fora;
    } recusas[] = {{tela.EdContaRetorno, "BRAD-9"}, {tela.EdJurosPrincipal, "JUROZ"}, {tela.EdJurosSecundario, "NADA"},
                   {tela.EdTarifaPrincipal, "X"}, {tela.EdTarifaSecundario, "BANCOS"}};
    for (const auto &r : recusas) {
        SCOPED_TRACE(r.fora);
        const QString conta = tela.EdContaRetorno->text();
        DigitarNoCampo(r.campo, r.fora);
        const int mensagens = int(roteiro.mostradas.size());
        Tecla(&tela, Qt::Key_Tab);
        ASSERT_GT(roteiro.mostradas.size(), mensagens);
        EXPECT_TRUE(roteiro.mostradas[mensagens].texto.contains(r.fora)) << roteiro.mostradas[mensagens].texto.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), r.campo);
        Clicar(tela.BtLerRetorno);
        EXPECT_EQ(Todas("select * from recpag order by recno"), antes);
        DigitarNoCampo(r.campo, r.campo == tela.EdContaRetorno ? conta : QString());
    }
    EXPECT_TRUE(tela.MemoRetorno->toPlainText().isEmpty()) << tela.MemoRetorno->toPlainText().toStdString();

    // A start of a registered name takes it.
    for (const auto &[campo, digitado] : {std::pair{tela.EdJurosPrincipal, "jur"}, {tela.EdJurosSecundario, "RECEBIDOS"},
                                          {tela.EdTarifaPrincipal, "TARIFAS"}, {tela.EdTarifaSecundario, "ban"}}) {
        DigitarNoCampo(campo, digitado);
        Tecla(&tela, Qt::Key_Tab);
    }
    EXPECT_EQ(tela.EdJurosPrincipal->text(), "JUROS");
    EXPECT_EQ(tela.EdTarifaSecundario->text(), "BANCO");
    Clicar(tela.BtLerRetorno);
    EXPECT_EQ(Todas("select tipo,valorreal,custoprincipal,custosecundario from recpag where recno>" + recno + " order by tipo"),
              "3|2.5|TARIFAS|BANCO|\n4|1.64|JUROS|RECEBIDOS|\n");
    EXPECT_EQ(Valor("select tipo from recpag where recno=" + recno), "4");
}

// A CNAB 240 return of each bank, written from the bank's layout (segment T's nosso número where
// the bank puts it), settles the paid title; an occurrence the table does not know, with nothing
// received, is listed and settles nothing.
TEST_F(Boleto, Retorno240PorBanco) {
    Preparar("insert into banco (codigo,descricao) values ('033','SANTANDER'),('756','SICOOB')");
    Preparar("insert into conta (clienteconta,nomebanco,agencia,numeroconta,nomecedente,cpfcnpj,codigocedente,carteira,"
             "empresa,layoutcnab,modalidadecobrancacedente) values "
             "('SAN-1','SANTANDER','1234-5','0012345-6','LOJA LTDA','11.222.333/0001-81','4567890','101','LOJA','CNAB240',''),"
             "('SIC-1','SICOOB','1234-5','0012345-6','LOJA LTDA','11.222.333/0001-81','4567890','1','LOJA','','01')");
    struct Caso {
        const char *conta, *banco;
        int de;
        const char *pago, *outro;
    } casos[] = {
        {"CEF-1", "104", 40, "14000000000000126", "14000000000000127"},  // Caixa SIGCB 67
        {"SAN-1", "033", 41, "0000000001260", "0000000001279"},          // Santander 8.4
        {"SIC-1", "756", 38, "0000001261", "0000001279"},                // Sicoob 2019
    };
    QDir().mkpath(pasta + "/ret");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.conta);
        const QString pago = Receber("OS-1-F01", c.conta, "126");
        const QString outro = Receber("OS-1-F02", c.conta, "127");
        const QString b = c.banco;
        QFile f(pasta + "/ret/r240.ret");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const auto r = [](std::initializer_list<std::pair<int, QString>> campos) { return RegistroCnab(240, campos); };
        const QStringList l = {r({{1, b + "00000"}}), r({{1, b + "00011T"}}),
                               r({{1, b + "0001300001T 06"}, {c.de, c.pago}}),
                               r({{1, b + "0001300002U 06"}, {78, "000000000123456"}, {138, "0401202705012027"}}),
                               r({{1, b + "0001300003T 99"}, {c.de, c.outro}}),
                               r({{1, b + "0001300004U 99"}, {138, "0401202705012027"}}),
                               r({{1, b + "00015"}}), r({{1, b + "99999"}})};
        f.write((l.join("\r\n") + "\r\n").toLatin1());
        f.close();
        PrepararBoletoBancario("select * from recpag where recno=" + pago, nullptr);
        TBoletoBancario tela;
        QPlainTextEdit memo;
        tela.LerRetornoBaixa("r240.ret", pasta + "/ret", c.conta, "", "", "", "", &memo, true, true);
        const QString texto = memo.toPlainText();
        EXPECT_EQ(Todas("select tipo,datapagamento,valorreal from recpag where recno=" + pago), "4|2027-01-05|1234.56|\n");
        EXPECT_EQ(Valor("select tipo from recpag where recno=" + outro), "2");
        for (const char *linha : {" Localizado Boleto número:126", " VALOR RECEBIDO ZERADO",
                                  " Título no arquivo de retorno número : 127", " [Ocorrência 99]"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha << "\n" << texto.toStdString();
        Preparar("delete from recpag");
    }
}

// A return file read while another station settles the same title by hand: the one settlement
// stands, and the return writes nothing of its own (no settlement, charge or interest).
TEST_F(Boleto, RetornoConcorrendoComBaixaManual) {
    const QString recno = Receber("OS-1-F01", "BRAD-1", "126");
    QDir().mkpath(pasta + "/ret");
    RetornoUmTitulo(pasta + "/ret/CB050127.RET");
    PrepararBoletoBancario("select * from recpag where recno=" + recno, nullptr);
    TBoletoBancario tela;
    QPlainTextEdit memo;
    // The other station, on a connection of its own, settles it once the return has found it open.
    bool baixou = false;
    QObject::connect(&memo, &QPlainTextEdit::textChanged, [&] {
        if (baixou || !memo.toPlainText().contains(" Localizado Boleto número:126")) return;
        baixou = true;
        Preparar("update recpag set tipo=4,valorreal=1234.56,datapagamento='2027-01-05',operador='BETO(b0)' "
                 "where recno=" + recno + " and tipo in ('2','8')");
    });
    tela.LerRetornoBaixa("CB050127.RET", pasta + "/ret", "BRAD-1", "JUROS", "RECEBIDOS", "TARIFAS", "BANCO", &memo,
                         true, false);
    ASSERT_TRUE(baixou);
    EXPECT_EQ(Todas("select recno,tipo,valorreal,conciliado,operador from recpag order by recno"),
              recno + "|4|1234.56||BETO(b0)|\n");
    EXPECT_TRUE(memo.toPlainText().contains(
        "    Título baixado por outra estação durante a leitura, nada foi gravado por esta: número 126"))
        << memo.toPlainText().toStdString();
}

// A write refused at any step of a title's settlement leaves the receivable open and adds no
// row; the report says so. Without transactions (MyISAM) the writes made are taken back by hand.
TEST_F(Boleto, RetornoComFalhaNaoDeixaNada) {
    const struct {
        const char *caso, *evento;
        int n;
        bool myisam;
    } casos[] = {
        {"a baixa", "update", 1, false},
        {"a tarifa", "insert", 1, false},
        {"os juros", "insert", 2, false},
        {"os juros sem transação", "insert", 2, true},
    };
    QDir().mkpath(pasta + "/ret");
    RetornoUmTitulo(pasta + "/ret/CB050127.RET");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Preparar(QString("alter table recpag engine=") + (c.myisam ? "MyISAM" : "InnoDB"));
        Preparar("delete from recpag");
        const QString recno = Receber("OS-1-F01", "BRAD-1", "126");
        PrepararBoletoBancario("select * from recpag where recno=" + recno, nullptr);
        const QString antes = Todas("select * from recpag order by recno");
        TBoletoBancario tela;
        QPlainTextEdit memo;
        {
            FalhaEscrita falha(banco->conexao(), "recpag", c.evento, c.n);
            tela.LerRetornoBaixa("CB050127.RET", pasta + "/ret", "BRAD-1", "JUROS", "RECEBIDOS", "TARIFAS", "BANCO",
                                 &memo, true, false);
        }
        EXPECT_EQ(Todas("select * from recpag order by recno"), antes);
        const QString texto = memo.toPlainText();
        EXPECT_TRUE(texto.contains("    A baixa do boleto número 126 não foi gravada (")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(", nada foi alterado. Tente novamente !!!")) << texto.toStdString();
    }
}

// The issue screen's batch for the CNAB 400 accounts: the file of the bank's name, its records.
TEST_F(Boleto, RemessaCnab400DaTela) {
    ContasCnab400();
    const struct {
        const char *conta, *arquivo;
        int de;
        const char *numero;
    } casos[] = {
        {"BB7", "CBB7050127.rem", 64, "12345670000000126"},
        {"BB6", "CBB7050127.rem", 63, "123456001269"},
        {"SAN", "LT7050127.rem", 63, "00001260"},
        {"SIC", "Remessa7.rem", 48, "262001268"},
        {"SCB", "Remessa7.rem", 63, "00000000126"},
        {"CX4", "Remessa7.rem", 57, "14000000000000126"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.conta);
        Preparar("delete from recpag");
        QFile::remove(pasta + "/txt/" + c.arquivo);
        Receber("OS-1-F01", c.conta, "126");
        PrepararBoletoBancario(Selecao(), nullptr);
        GerarBoletoZv(false, true, false, QString(), QString());
        EXPECT_EQ(roteiro.ultimoTexto(), "ANA, Arquivo de Lote Gerado com Sucesso na Pasta " + pasta + "/txt !!!");
        QFile f(pasta + "/txt/" + c.arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList linhas = QString::fromLatin1(f.readAll()).trimmed().split("\r\n");
        ASSERT_EQ(linhas.size(), 3);
        for (const QString &l : linhas) EXPECT_EQ(l.size(), 400);
        EXPECT_EQ(linhas[1].mid(c.de - 1, int(strlen(c.numero))), c.numero);
        EXPECT_EQ(linhas[1].mid(234, 13), "MARIA D'AVILA");
    }
}

// CNAB 400 returns of Banco do Brasil (agreements of 7 and 6 digits), Santander and Sicredi, made
// from each bank's layout: the paid title is settled, one of an unknown occurrence without amount
// is listed and left open.
TEST_F(Boleto, RetornoCnab400PorBanco) {
    ContasCnab400();
    const auto r = [](std::initializer_list<std::pair<int, QString>> campos) { return Registro400(campos); };
    const struct {
        const char *conta;
        QString cabecalho, pago, desconhecido;
    } casos[] = {
        {"BB7", r({{1, "02RETORNO01COBRANCA"}, {77, "001BANCODOBRASIL"}}),
         r({{1, "7"}, {64, "12345670000000126"}, {109, "06040127"}, {176, "0501270000250"}, {254, "0000000123456"}}),
         r({{1, "7"}, {64, "12345670000000127"}, {109, "99040127"}})},
        {"BB6", r({{1, "02RETORNO01COBRANCA"}, {77, "001BANCODOBRASIL"}}),
         r({{1, "1"}, {63, "123456001269"}, {109, "06040127"}, {176, "0501270000250"}, {254, "0000000123456"}}),
         r({{1, "1"}, {63, "123456001277"}, {109, "99040127"}})},
        {"SAN", r({{1, "02RETORNO01COBRANCA"}, {77, "033SANTANDER"}}),
         r({{1, "1"}, {63, "00001260"}, {109, "06040127"}, {176, "0000000000250"}, {254, "0000000123456"}, {296, "050127"}}),
         r({{1, "1"}, {63, "00001279"}, {109, "99040127"}})},
        {"SIC", r({{1, "02RETORNO01COBRANCA"}, {77, "748SICREDI"}}),
         r({{1, "1"}, {48, "262001268"}, {109, "06040127"}, {176, "0000000000250"}, {254, "0000000123456"},
            {329, "20270105"}}),
         r({{1, "1"}, {48, "262001276"}, {109, "99040127"}})},
    };
    QDir().mkpath(pasta + "/ret");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.conta);
        const QString pago = Receber("OS-1-F01", c.conta, "126"), aberto = Receber("OS-1-F02", c.conta, "127");
        QFile f(pasta + "/ret/retorno.ret");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((QStringList{c.cabecalho, c.pago, c.desconhecido, r({{1, "9"}})}.join("\r\n") + "\r\n").toLatin1());
        f.close();
        PrepararBoletoBancario("select * from recpag where recno=" + pago, nullptr);
        TBoletoBancario tela;
        QPlainTextEdit memo;
        tela.LerRetornoBaixa("retorno.ret", pasta + "/ret", c.conta, "", "", "TARIFAS", "BANCO", &memo, true, true);
        const QString texto = memo.toPlainText();
        EXPECT_EQ(Todas("select tipo,datapagamento,valorreal from recpag where recno=" + pago), "4|2027-01-05|1234.56|\n")
            << texto.toStdString();
        EXPECT_EQ(Valor("select tipo from recpag where recno=" + aberto), "2");
        EXPECT_EQ(Valor("select valorreal from recpag where tipo=3 and clienteconta=" + ColocarAspas(c.conta)), "2.5");
        for (const char *l : {" Localizado Boleto número:126", " Título no arquivo de retorno número : 127",
                              " [Ocorrência 99]", " Código Ocorrência banco: 99"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(l))) << l << "\n" << texto.toStdString();
    }
}

// From the issue screen the account screen opens: "Gerar Arquivo de Lote" for a Sicoob account of
// CNAB 400 writes the file of the bank's name with the raised batch number and the account's rates.
TEST_F(Boleto, LoteSicoob400DaTela) {
    ContasCnab400();
    Receber("OS-1-F01", "SCB", "126");
    PrepararBoletoBancario(Selecao(), nullptr);
    auto *tela = new TBoletoBancario;
    tela->CkLote->setVisible(true);  // as the account screen's entry routine opens it
    Mostrar(tela);
    if (tela->CkBoletoLazer->isChecked()) Clicar(tela->CkBoletoLazer);
    Clicar(tela->CkLote);
    ASSERT_TRUE(tela->CkLote->isChecked());
    ClicarBotao(tela, "&Siga");
    delete tela;
    EXPECT_EQ(roteiro.ultimoTexto(), "ANA, Arquivo de Lote Gerado com Sucesso na Pasta " + pasta + "/txt !!!");
    EXPECT_EQ(Valor("select numeroLote from conta where clienteconta='SCB'"), "7");
    QFile f(pasta + "/txt/Remessa7.rem");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList l = QString::fromLatin1(f.readAll()).trimmed().split("\r\n");
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].mid(76, 31), "756BANCOOBCED     0501270000007");
    EXPECT_EQ(l[0].mid(26, 14), "30690004567890");
    EXPECT_EQ(l[1].mid(62, 11), "00000000126");
    EXPECT_EQ(l[1].mid(160, 12), "025000020000");  // 2,5 % a month and a fine of 2 %
    EXPECT_EQ(l[2].left(1), "9");
}
