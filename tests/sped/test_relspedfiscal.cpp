// The generation screen: upgrades and defaults when shown, the checks of "Siga", a whole run,
// the E116/E250 pages and its picture.
#include "ambiente_sped.h"

#include "base/mensagens.h"
#include "database/zvdb.h"
#include "core/funcoesform.h"
#include "core/variaveis.h"
#include "platform/comum/cp1252.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"
#include "shell/frames.h"
#include "sped/InstalarSped.h"
#include "sped/RelSpedFiscal.h"
#include "support/qtprint.h"
#include "support/ritmo.h"
#include "support/roteiro.h"
#include "support/telas.h"
#include "platform/sql/ligacaograde.h"
#include "support/perguntanatela.h"
#include "support/usuario.h"
#include "support/servidorparado.h"
#include "support/desistenciarele.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <functional>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace zv;
using namespace zv::teste;

namespace {

QStringList Itens(QListWidget *lista) {
    QStringList r;
    for (int i = 0; i < lista->count(); ++i) r << lista->item(i)->text();
    return r;
}

// A value the kind of a field refuses is shown as the program shows it, while this lives.
struct RecusasComoNoPrograma {
    sql::ErrorReporter anterior = sql::SetErrorReporter([](const QString &texto) {
        MostrarMensagem(texto, QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
    });
    ~RecusasComoNoPrograma() { sql::SetErrorReporter(anterior); }
};

class FormSped : public BancoSped {
protected:
    void SetUp() override {
        BancoSped::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaRegistroE116();
        catalogo->CriaRegistroE250();
        Preparar("insert into cidade (cidade,cidadecodigo) values ('Curitiba','4106902')");
        DataServidor = QDate(2025, 3, 14);
        VersaoPrograma = QStringLiteral("5.00.001-2");
        form = std::make_unique<TFrmSpedFiscal>();
        arquivo = CaminhoSistema(QStringLiteral("txt/SpedFiscal.txt"));
    }
    void TearDown() override {
        form.reset();
        BancoSped::TearDown();
    }
    // The screen shown; company, period, one movement kind and blocks 0 and 9 chosen.
    void Escolher() {
        Mostrar(form.get());
        EscolherNoCombo(form->CbEmpresaTxtFiscal, QStringLiteral("LOJA"));
        DigitarNoCampo(form->InicioEspecialfiscal, QStringLiteral("01032025"));
        DigitarNoCampo(form->FimEspecialFiscal, QStringLiteral("31032025"));
        Marcar(form->CkListSpedTipo, {QStringLiteral("Venda")});
        Marcar(form->CkListSpedBlocos, {QStringLiteral("Bloco 0"), QStringLiteral("Bloco 9")});
    }
    // Ticks exactly these items of a list of the "Geral" page: each one to change is clicked and
    // its box switched with the space bar.
    void Marcar(QListWidget *lista, const QStringList &textos) {
        if (form->TabCentral->currentWidget() != form->TabGeral)
            TrocarAba(form->TabCentral, form->TabCentral->indexOf(form->TabGeral));
        for (int i = 0; i < lista->count(); ++i) {
            if ((lista->item(i)->checkState() == Qt::Checked) == textos.contains(lista->item(i)->text())) continue;
            ClicarCelula(lista, i);
            Tecla(form.get(), Qt::Key_Space);
        }
    }
    // A month whose ICMS due is 3.600,00 (a sale of 20.000,00 at 18 %), chosen on the screen with
    // blocks 0, C, E and 9.
    void EscolherMesComIcmsDevido() {
        Preparar("insert into cliente (fantasia,empresa,codigoparticipante,cgc,uf,cidade,endereco,pais) values "
                 "('Maria','LOJA','7','11.222.333/0001-81','PR','Curitiba','Rua A','BRASIL')");
        Preparar("insert into venda (numero,empresa,tipo,cliente,data,emissao,nf,modelo,serie,natureza,total,"
                 "ValorBCIcms,ValorIcms) values ('V1','LOJA','1','Maria','2025-03-10','2025-03-10 10:00:00','123','55',"
                 "'1','5102',20000,20000,3600)");
        Preparar("insert into vendadet (numero,empresa,tipo,codigo,qtde,unidade,data,total,natureza,sittrib,icms,"
                 "ValorBCIcms,ValorIcms) values ('V1','LOJA','1','P1',1,'UN','2025-03-10',20000,'5102','000',18,"
                 "20000,3600)");
        form->resize(1000, 700);
        Escolher();
        Marcar(form->CkListSpedBlocos, {QStringLiteral("Bloco 0"), QStringLiteral("Bloco C"), QStringLiteral("Bloco E"),
                                        QStringLiteral("Bloco 9")});
    }
    // The same month with a sale to São Paulo whose ICMS-ST (7,20) is withheld: SP's ST to pay.
    void EscolherMesComIcmsEStDevidos() {
        Preparar("insert into cidade (cidade,cidadecodigo) values ('Sao Paulo','3550308')");
        Preparar("insert into cliente (fantasia,empresa,codigoparticipante,cgc,uf,cidade,endereco,pais) values "
                 "('Joao','LOJA','8','11.444.777/0001-61','SP','Sao Paulo','Rua B','BRASIL')");
        Preparar("insert into venda (numero,empresa,tipo,cliente,data,emissao,nf,modelo,serie,natureza,total,"
                 "ValorBCIcmsST,ValorIcmsST) values ('V2','LOJA','1','Joao','2025-03-11','2025-03-11 10:00:00',"
                 "'124','55','1','6403',100,40,7.2)");
        Preparar("insert into vendadet (numero,empresa,tipo,codigo,qtde,unidade,data,total,natureza,sittrib,"
                 "ValorBCIcmsST,ValorIcmsST) values ('V2','LOJA','1','P1',1,'UN','2025-03-11',100,'6403','010',40,7.2)");
        EscolherMesComIcmsDevido();
    }
    // "Siga" of the screen.
    void Siga() { ClicarBotao(form.get(), QStringLiteral("BtSiga")); }
    // "Siga", and `durante` done once as soon as the generation has begun (at an event it lets
    // run); false when it never came.
    bool SigaEDurante(const std::function<void()> &durante) {
        const TGeracaoSpedFiscal *anterior = form->Geracao();
        bool veio = false;
        QTimer impaciente;
        impaciente.setInterval(0);
        QObject::connect(&impaciente, &QTimer::timeout, [&] {
            if (form->Geracao() == anterior) return;  // not started yet
            impaciente.stop();
            veio = true;
            durante();
        });
        impaciente.start();
        Siga();
        impaciente.stop();
        return veio;
    }
    // "Siga", the question answered "SIM": the VL_OR of each E116 of the file written.
    QStringList ValoresE116DoArquivo() {
        RoteiroMensagens roteiro({QStringLiteral("SIM")});
        Siga();
        EXPECT_EQ(roteiro.ultimoTexto().left(9), QStringLiteral("Arquivo (")) << roteiro.ultimoTexto().toStdString();
        QStringList e116;
        for (const QString &l : Ler().split(QStringLiteral("\r\n")))
            if (l.startsWith(QLatin1String("|E116|"))) e116 << l.section(u'|', 3, 3);
        return e116;
    }
    QString Ler() {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    std::unique_ptr<TFrmSpedFiscal> form;
    QString arquivo;
};

TEST_F(FormSped, AoMostrarAtualizaTabelasUmaVezEPreencheOPeriodo) {
    Preparar("alter table estoque drop column bloco0200tipoprod");
    for (const char *c : {"spedfiscind_giaf1", "spedfiscind_giaf3", "spedfiscind_giaf4"})
        if (Colunas("empresa") && Valor(QStringLiteral("select count(*) from information_schema.columns where "
                                                       "table_schema=database() and table_name='empresa' and "
                                                       "column_name='%1'").arg(c)) == "1")
            Preparar(QStringLiteral("alter table empresa drop column %1").arg(c));
    Preparar("insert into empresa (descricao) values ('ABC')");
    DataServidor = QDate(2025, 3, 1);

    Mostrar(form.get());
    const int estoque = Colunas("estoque"), empresa = Colunas("empresa");
    form->hide();
    Mostrar(form.get());
    EXPECT_EQ(Colunas("estoque"), estoque);
    EXPECT_EQ(Colunas("empresa"), empresa);
    EXPECT_NE(Valor("select count(bloco0200tipoprod) from estoque"), QStringLiteral("<nada>"));
    EXPECT_NE(Valor("select count(spedfiscIND_GIAF4) from empresa"), QStringLiteral("<nada>"));
    for (const char *t : {"k280", "k280detalhe", "sint60a"})
        EXPECT_NE(Valor(QStringLiteral("select count(*) from %1").arg(t)), QStringLiteral("<nada>")) << t;

    EXPECT_EQ(form->windowTitle(), QStringLiteral(" Zelvar Zoza Fiscal - versão : 5.00.001-2"));
    QStringList empresas;
    for (int i = 0; i < form->CbEmpresaTxtFiscal->count(); ++i) empresas << form->CbEmpresaTxtFiscal->itemText(i);
    QStringList esperadas = Todas("select distinct descricao from empresa order by descricao").split("|\n");
    esperadas.removeAll(QString());
    EXPECT_EQ(empresas, esperadas);
    EXPECT_TRUE(empresas.contains("ABC") && empresas.contains("LOJA"));
    // On the first of the month the period is that one day.
    EXPECT_EQ(form->InicioEspecialfiscal->text(), QStringLiteral("01/03/2025"));
    EXPECT_EQ(form->FimEspecialFiscal->text(), QStringLiteral("01/03/2025"));
}

TEST_F(FormSped, TelaInicial) {
    Escolher();
    Marcar(form->CkListSpedTipo, {});
    Marcar(form->CkListSpedBlocos, {});
    EXPECT_EQ(Itens(form->CkListSpedTipo),
              QStringList({"Compra", "Compra consignada", "Consignação", "Consumo", "Devolução Cliente",
                           "Devolução Fornecedor", "Entrada Interna", "Frete/Remessa", "Nota Fiscal Cancelada",
                           "Ordem de Serviço", "Perdas", "Pré-Pedido", "Saída Interna", "Venda"}));
    EXPECT_EQ(Itens(form->CkListSpedBlocos),
              QStringList({"Bloco 0", "Bloco C", "Bloco D", "Bloco E", "Bloco H", "Bloco 1", "Bloco 9"}));
    QStringList paginas;
    for (int i = 0; i < form->TabCentral->count(); ++i)
        if (form->TabCentral->isTabVisible(i)) paginas << form->TabCentral->tabText(i);
    EXPECT_EQ(paginas, QStringList({"Geral", "Arquivo", "Obs", "Pré Validação", "Tabelas"}));
    EXPECT_EQ(form->TabCentral->currentWidget(), form->TabGeral);
    EXPECT_TRUE(form->RbEmissao->isChecked());
    EXPECT_TRUE(form->RbSpedPrefilA->isChecked());
    EXPECT_TRUE(form->RbSpedAtividOutros->isChecked());
    form->resize(900, 560);
    SalvarTela(form.get(), QStringLiteral("TFrmSpedFiscal"));
}

TEST_F(FormSped, SigaVerificaDatasEEmpresa) {
    Preparar("insert into empresa (descricao,RazaoSocial,cnpj,SiglaEstado,InscricaoEstadual,Cidade) values "
             "('SEMCNPJ','Sem Cnpj Ltda','','PR','123','Cidade Nova'),"
             "('HERVAL','Herval Ltda','11.222.333/0001-81','SC','ISENTO'," + ColocarAspas("Herval d'Oeste") + ")");
    Preparar("insert into cidade (cidade,cidadecodigo) values ('Cidade Nova',''),(" + ColocarAspas("Herval d'Oeste") +
             ",'4207007')");
    Preparar("insert into empresa (descricao,RazaoSocial,cnpj,SiglaEstado,InscricaoEstadual,Cidade) values "
             "('SEMCODIGO','Sem Codigo Ltda','11.222.333/0001-81','PR','123','Cidade Nova'),"
             "('CODIGOABC','Codigo Abc Ltda','11.222.333/0001-81','PR','123','Cidade Abc'),"
             "('FORADOIBGE','Fora Ltda','11.222.333/0001-81','PR','123','Cidade Fora')");
    Preparar("insert into cidade (cidade,cidadecodigo) values ('Cidade Abc','ABC'),('Cidade Fora','1234567')");
    const QString fim = QStringLiteral(" ( dados devem estar na tabela de empresa para a empresa - ");
    const QString semCodigo = QStringLiteral(
        " (Código da cidade [Cidade Nova] está em branco na tabela cidade: informe o código IBGE do município) ");
    const struct {
        QString empresa, inicio, fimPeriodo, mensagem, titulo;
    } casos[] = {
        // The row a new installation starts with, nothing filled in.
        {"Empresa", "01/03/2025", "31/03/2025",
         "ANA  (Razão social não pode ficar em branco)  (CNPJ não pode ficar em branco)  (Sigla do estado não pode "
         "ficar em branco)  (Inscrição estadual não pode ficar em branco)  (Cidade não pode ficar em branco) " + fim +
             "Empresa)",
         "ERRO"},
        {"SEMCNPJ", "01/03/2025", "31/03/2025", "ANA  (CNPJ não pode ficar em branco) " + fim + "SEMCNPJ)" + semCodigo,
         "ERRO"},
        // Only the city's code is missing: the message points at table cidade alone.
        {"SEMCODIGO", "01/03/2025", "31/03/2025", "ANA " + semCodigo, "ERRO"},
        // A code that is not an IBGE municipality is named as typed, not as the 0 it would become.
        {"CODIGOABC", "01/03/2025", "31/03/2025",
         "ANA  (Código da cidade [Cidade Abc] na tabela cidade, \"ABC\", não é um código IBGE de município válido "
         "(sete dígitos)) ",
         "ERRO"},
        {"FORADOIBGE", "01/03/2025", "31/03/2025",
         "ANA  (Código da cidade [Cidade Fora] na tabela cidade, \"1234567\", não é um código IBGE de município "
         "válido (sete dígitos)) ",
         "ERRO"},
        // A period that ends before it begins.
        {"LOJA", "30/03/2025", "01/03/2025",
         "ANA a data fim do Zoza é anterior à data inicial, por favor Verifique.", "Atenção"},
        {"LOJA", "99/03/2025", "31/03/2025", "ANA a data inicial do Zoza está Incorreta, por favor Verifique.", "Atenção"},
        {"LOJA", "01/03/2025", "31/13/2025", "ANA a data fim do Zoza está Incorreta, por favor Verifique.", "Atenção"},
        // Checks passed (the apostrophe reaches the look-up escaped): the run's own stop follows.
        {"HERVAL", "01/03/2025", "31/03/2025", "Selecione pelo menos um dos Dados a Processar!", "ERRO"},
    };
    Mostrar(form.get());
    for (const auto &c : casos) {
        RoteiroMensagens roteiro;
        EscolherNoCombo(form->CbEmpresaTxtFiscal, c.empresa);
        QString inicio = c.inicio, fim = c.fimPeriodo;
        // An impossible date is typed last: its refusal keeps the focus in it, so what is typed
        // next would land there.
        if (DataImpossivel(c.inicio)) {
            DigitarNoCampo(form->FimEspecialFiscal, fim.remove('/'));
            DigitarNoCampo(form->InicioEspecialfiscal, inicio.remove('/'));
        } else {
            DigitarNoCampo(form->InicioEspecialfiscal, inicio.remove('/'));
            DigitarNoCampo(form->FimEspecialFiscal, fim.remove('/'));
        }
        Siga();
        // An impossible date is also refused where it was typed, as the focus leaves its field
        // (at "Siga", or at the next case's first click): only such refusals come before the check.
        ASSERT_FALSE(roteiro.mostradas.isEmpty()) << c.mensagem.toStdString();
        ASSERT_LE(roteiro.mostradas.size(), 2) << c.mensagem.toStdString();
        for (qsizetype i = 0; i + 1 < roteiro.mostradas.size(); ++i)
            EXPECT_TRUE(roteiro.mostradas[i].texto.endsWith(QStringLiteral("está Incorreta, por favor Verifique.")))
                << roteiro.mostradas[i].texto.toStdString();
        EXPECT_EQ(roteiro.mostradas.last().texto, c.mensagem);
        EXPECT_EQ(roteiro.mostradas.last().titulo, c.titulo);
        EXPECT_FALSE(QFile::exists(arquivo));
        // The user corrects the refused date, where the focus stays, before going on.
        for (QLineEdit *d : {form->InicioEspecialfiscal, form->FimEspecialFiscal})
            if (DataImpossivel(d->text())) DigitarNoCampo(d, QStringLiteral("01032025"));
    }
    EXPECT_EQ(form->SiglaEstadoEmpresa(), QStringLiteral("SC"));
}

// The server stops under the screen: after its question is answered "no", the company is not
// reported blank; nothing typed is lost and no file is written.
TEST_F(FormSped, ServidorParadoNaoDizQueAEmpresaEstaEmBranco) {
    const ReconexaoDoPrograma reconexao;
    Escolher();
    const int porta = ZvDb->Rede.Porta;
    ZvDb->Rede.Desconectar();
    ZvDb->Rede.Porta = 1;  // nothing answers there
    {
        RoteiroMensagens roteiro({QStringLiteral("NAO"), QStringLiteral("NAO"), QStringLiteral("NAO")});
        Siga();
        ZvDb->Rede.Porta = porta;
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        for (const PedidoMensagem &m : roteiro.mostradas)
            EXPECT_FALSE(m.texto.contains(QStringLiteral("não pode ficar em branco"))) << m.texto.toStdString();
        EXPECT_EQ(roteiro.mostradas.last().texto,
                  QStringLiteral("ANA, o arquivo não foi gerado: não foi possível ler os dados da empresa - LOJA"));
    }
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_EQ(form->InicioEspecialfiscal->text(), QStringLiteral("01/03/2025"));
    EXPECT_EQ(form->FimEspecialFiscal->text(), QStringLiteral("31/03/2025"));
    // The server is back: the same "Siga" goes on to the run.
    RoteiroMensagens roteiro({QStringLiteral("SIM")});
    Siga();
    EXPECT_EQ(roteiro.ultimoTexto().left(9), QStringLiteral("Arquivo (")) << roteiro.ultimoTexto().toStdString();
}

TEST_F(FormSped, SigaGeraOArquivoEMostra) {
    Preparar("insert into cliente (fantasia,empresa,codigoparticipante,cgc,uf,cidade,endereco,pais) values "
             "('Maria','LOJA','7','11.222.333/0001-81','PR','Curitiba','Rua A','BRASIL')");
    Preparar("insert into venda (numero,empresa,tipo,cliente,data,emissao,nf,modelo) values "
             "('1','LOJA','1','Maria','2025-03-10','2025-03-10 10:00:00','123','55')");
    Escolher();
    RoteiroMensagens roteiro;
    Siga();
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    const QString texto = roteiro.mostradas[0].texto;
    EXPECT_EQ(roteiro.mostradas[0].titulo, QStringLiteral("Sucesso"));
    EXPECT_TRUE(texto.startsWith("Arquivo (SpedFiscal.txt) Gerado no Diretório (" + CaminhoSistema("txt") + ")")) << texto.toStdString();
    // The writer's criticisms (here: the accountant is missing) land on "Obs" and the message says so.
    EXPECT_TRUE(form->MemoSpedValid->toPlainText().contains(QStringLiteral("CONTADOR")));
    const QString criticas = CaminhoSistema(QStringLiteral("txt/SpedFiscal_criticas.txt"));
    EXPECT_TRUE(texto.endsWith(QStringLiteral(", com críticas: verifique a página \"Obs\" ou o arquivo (") + criticas + ")"))
        << texto.toStdString();
    const QString primeiro = Ler();
    EXPECT_TRUE(primeiro.startsWith(QStringLiteral("|0000|019|0|01032025|31032025|Loja Modelo Ltda|")));
    EXPECT_TRUE(primeiro.contains(QStringLiteral("\r\n|0150|7|Maria|1058|11222333000181||")));
    EXPECT_EQ(form->edtTXT->toPlainText().left(20), primeiro.left(20));
    EXPECT_EQ(form->Etapa->Posicao(), 0);

    // A second "Siga" that stops keeps the file of the first.
    Marcar(form->CkListSpedTipo, {});
    RoteiroMensagens segundo;
    Siga();
    EXPECT_EQ(segundo.mostradas.size(), 1);
    EXPECT_EQ(segundo.ultimoTexto(), QStringLiteral("Selecione pelo menos um dos Dados a Processar!"));
    EXPECT_EQ(Ler(), primeiro);
}

// The server stops answering under block C and the user gives up the wait: the run ends there.
// Nothing built from the reads given up is written or reported as made; the last run's file
// stays, no part of this one is left beside it, and the message says what became of it.
TEST_F(FormSped, GeracaoAbandonadaNoBlocoCNaoGravaArquivo) {
    EscolherMesComIcmsDevido();
    {
        RoteiroMensagens roteiro({QStringLiteral("SIM")});
        Siga();
        ASSERT_TRUE(roteiro.ultimoTexto().startsWith(QStringLiteral("Arquivo ("))) << roteiro.ultimoTexto().toStdString();
    }
    const QString anterior = Ler();
    ASSERT_TRUE(anterior.contains(QStringLiteral("|C190|")));

    QString statusNaEspera;
    RoteiroMensagens roteiro({QStringLiteral("SIM")});
    {
        DesistenciaPeloRele parado(ZvDb->Rede);
        ASSERT_TRUE(parado.conectada);
        parado.aoMostrar = [&](QWidget *) { statusNaEspera = form->PnStatus->text(); };
        parado.rele->Armar("from estoque where tipoproduto", Rele::Acao::Calar);
        Siga();
        EXPECT_EQ(parado.janelas, 1);
    }
    EXPECT_EQ(statusNaEspera, QStringLiteral("Gerando Bloco C"));
    QStringList textos;
    for (const PedidoMensagem &m : roteiro.mostradas) textos << m.texto;
    ASSERT_EQ(textos.size(), 1) << textos.join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(textos[0].contains(QStringLiteral("Gerado"))) << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("a geração do arquivo (SpedFiscal.txt) foi abandonada (Desistir)")))
        << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("nenhum arquivo foi gravado; o arquivo anterior (") + arquivo +
                                   QStringLiteral(") continua como estava")))
        << textos[0].toStdString();
    EXPECT_EQ(Ler(), anterior);
    EXPECT_EQ(QDir(CaminhoSistema(QStringLiteral("txt"))).entryList({QStringLiteral("SpedFiscal.txt*")}, QDir::Files),
              QStringList{QStringLiteral("SpedFiscal.txt")});
    EXPECT_EQ(form->PnStatus->text(), QString());
    EXPECT_TRUE(form->MemoSpedValid->toPlainText().contains(QStringLiteral("foi abandonada (Desistir)")));
}

// An impatient user during a generation: "Siga" clicked again and the window closed (or "Esc"
// clicked) while the file is being written. The run goes on alone, ends as the first click asked,
// and the window closes after it; after "Esc" the status line says so meanwhile.
TEST_F(FormSped, SigaDuranteAGeracaoEsperaOFim) {
    Preparar("insert into cliente (fantasia,empresa,codigoparticipante,cgc,uf,cidade,endereco,pais) values "
             "('Maria','LOJA','7','11.222.333/0001-81','PR','Curitiba','Rua A','BRASIL')");
    Preparar("insert into venda (numero,empresa,tipo,cliente,data,emissao,nf,modelo) values "
             "('1','LOJA','1','Maria','2025-03-10','2025-03-10 10:00:00','123','55')");
    for (const char *saida : {"janela", "Esc"}) {
        SCOPED_TRACE(saida);
        const bool esc = qstrcmp(saida, "Esc") == 0;
        Escolher();
        ASSERT_FALSE(form->Fechada());
        int cliques = 0;
        bool fechadaDentro = false;
        QString statusDurante, statusDepois;
        Qt::CursorShape cursorDurante = Qt::ArrowCursor;
        RoteiroMensagens roteiro;
        SigaEDurante([&] {
            ++cliques;
            // The run says it is going and the window shows it is busy.
            statusDurante = form->PnStatus->text();
            cursorDurante = form->cursor().shape();
            Siga();
            Siga();
            if (esc) ClicarBotao(form.get(), QStringLiteral("BtSaida"));
            else form->close();
            fechadaDentro = form->Fechada();
            statusDepois = form->PnStatus->text();
        });
        ASSERT_EQ(cliques, 1) << "the generation let no event run";
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_EQ(roteiro.mostradas[0].titulo, QStringLiteral("Sucesso"));
        EXPECT_TRUE(Ler().startsWith(QStringLiteral("|0000|019|0|01032025|31032025|Loja Modelo Ltda|")));
        EXPECT_FALSE(fechadaDentro) << "closed inside the work";
        EXPECT_FALSE(statusDurante.isEmpty());
        EXPECT_EQ(cursorDurante, Qt::WaitCursor);
        EXPECT_EQ(statusDepois.endsWith(QStringLiteral(" - a tela será fechada ao fim da geração")), esc)
            << statusDepois.toStdString();
        // Nothing of the ended run stays on the status line (it said "Gerando Bloco 9" last).
        EXPECT_EQ(form->PnStatus->text(), QString());
        Processar();
        EXPECT_TRUE(form->Fechada());
    }
}

// A month with ICMS to pay and no E116: the window closed (or "Esc" clicked) during the run keeps
// what "Obs" found in a file beside the tax file, named by the message; a run to its end too.
TEST_F(FormSped, CriticasFicamNumArquivoAoLadoDoSped) {
    EscolherMesComIcmsDevido();
    const QString criticas = CaminhoSistema(QStringLiteral("txt/SpedFiscal_criticas.txt"));
    for (const char *saida : {"janela", "Esc", "fim"}) {
        SCOPED_TRACE(saida);
        QFile::remove(criticas);
        if (form->Fechada()) {
            form = std::make_unique<TFrmSpedFiscal>();
            form->resize(1000, 700);
            Escolher();
            Marcar(form->CkListSpedBlocos, {QStringLiteral("Bloco 0"), QStringLiteral("Bloco C"),
                                            QStringLiteral("Bloco E"), QStringLiteral("Bloco 9")});
        }
        RoteiroMensagens roteiro;
        if (qstrcmp(saida, "fim") == 0) {
            Siga();
        } else {
            EXPECT_TRUE(SigaEDurante([&] {
                if (qstrcmp(saida, "Esc") == 0) ClicarBotao(form.get(), QStringLiteral("BtSaida"));
                else form->close();
            }));
        }
        Processar();
        EXPECT_EQ(form->Fechada(), qstrcmp(saida, "fim") != 0);
        ASSERT_EQ(roteiro.mostradas.size(), 1);
        EXPECT_TRUE(roteiro.ultimoTexto().endsWith(QStringLiteral(" ou o arquivo (") + criticas + ')'))
            << roteiro.ultimoTexto().toStdString();
        QFile f(criticas);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString lido = DeCp1252(f.readAll());
        EXPECT_TRUE(lido.contains(QStringLiteral("ICMS a recolher do período 3.600,00 sem registro E116")))
            << lido.toStdString();
    }
}

// A month of many criticisms (1,500 notes without a model, each named): every line reaches "Obs"
// and the criticisms file, once and in the order the run found them.
TEST_F(FormSped, MuitasCriticasChegamTodasAObsEmOrdem) {
    Preparar("insert into venda (numero,empresa,tipo,cliente,data,emissao,nf,modelo) select "
             "concat('N',lpad(seq,4,'0')),'LOJA','1','Maria','2025-03-10','2025-03-10 10:00:00',seq,'' "
             "from seq_1_to_1500");
    Escolher();
    Marcar(form->CkListSpedBlocos, {QStringLiteral("Bloco 0"), QStringLiteral("Bloco C"), QStringLiteral("Bloco 9")});
    RoteiroMensagens roteiro;
    Siga();
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    const QStringList obs = form->MemoSpedValid->toPlainText().split(QLatin1Char('\n'));
    QStringList nomeados;
    for (const QString &l : obs)
        if (l.startsWith(QStringLiteral("Documento [N"))) nomeados << l.mid(11, 5);
    QStringList esperados;
    for (int i = 1; i <= 1500; ++i) esperados << QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(nomeados, esperados);
    QFile f(CaminhoSistema(QStringLiteral("txt/SpedFiscal_criticas.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList arquivo = DeCp1252(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    while (!arquivo.isEmpty() && arquivo.last().isEmpty()) arquivo.removeLast();
    QStringList naoVazias;
    for (const QString &l : obs)
        if (!l.trimmed().isEmpty()) naoVazias << l;
    EXPECT_EQ(arquivo, naoVazias);
}

// Dates are checked before anything is read or emptied: an inventory date that is no day of the
// calendar (or none at all, with block H ticked) and a period that ends before it begins.
TEST_F(FormSped, DatasRecusadasAntesDeGerar) {
    Preparar("create table spedinventario (codigo varchar(20), empresa varchar(15), saldo double)");
    Preparar("insert into spedinventario values ('P1','LOJA',5)");
    Escolher();
    Marcar(form->CkListSpedBlocos, {QStringLiteral("Bloco 0"), QStringLiteral("Bloco H"), QStringLiteral("Bloco 9")});
    const struct {
        const char *inicio, *fim, *inventario, *mensagem;
    } casos[] = {
        {"01112026", "30112026", "31022026", "ANA a data do inventário está Incorreta, por favor Verifique."},
        {"01112026", "30112026", "", "ANA a data do inventário está Incorreta, por favor Verifique."},
        {"30112026", "01112026", "30112026", "ANA a data fim do Zoza é anterior à data inicial, por favor Verifique."},
    };
    for (const auto &c : casos) {
        DigitarNoCampo(form->InicioEspecialfiscal, QString::fromLatin1(c.inicio));
        DigitarNoCampo(form->FimEspecialFiscal, QString::fromLatin1(c.fim));
        DigitarNoCampo(form->SpedDataInvent, QString::fromLatin1(c.inventario));
        RoteiroMensagens roteiro;
        Siga();
        ASSERT_EQ(roteiro.mostradas.size(), 1) << c.mensagem;
        EXPECT_EQ(roteiro.mostradas[0].texto, QString::fromUtf8(c.mensagem));
        EXPECT_FALSE(QFile::exists(arquivo)) << c.mensagem;
        EXPECT_EQ(Todas("select codigo from spedinventario"), QStringLiteral("P1|\n")) << c.mensagem;
        EXPECT_TRUE(form->MemoSpedValid->toPlainText().isEmpty()) << c.mensagem;
    }
}

// What the validator would refuse is named on "Obs" by record and field: an inventory dated after
// the period (block H then not written) and partners whose city has no IBGE code (each by code
// and name; one abroad needs none).
TEST_F(FormSped, ObsNomeiaInventarioForaDoPeriodoEParticipanteSemMunicipio) {
    Preparar("insert into cliente (fantasia,empresa,codigoparticipante,cgc,uf,cidade,endereco,pais) values "
             "('Maria','LOJA','7','11.222.333/0001-81','PR','Curitiba','Rua A','BRASIL'),"
             "('Joao Sem Cidade','LOJA','8','11.444.777/0001-61','PR','Vila Perdida','Rua B','BRASIL'),"
             "('Export Co','LOJA','9','','EX','Miami','Main St','ESTADOS UNIDOS')");
    Preparar("insert into pais (pais,codigo) values ('ESTADOS UNIDOS','2496')");
    Preparar("insert into fornec (fantasia,empresa,codigoparticipante,cgc,uf,cidade,endereco,pais) values "
             "('Fornecedor Sul','LOJA','10','11.222.333/0001-81','SC','','Rua C','BRASIL')");
    Preparar("insert into venda (numero,empresa,tipo,cliente,data,emissao,nf,modelo) values "
             "('1','LOJA','1','Maria','2025-03-10','2025-03-10 10:00:00','123','55'),"
             "('2','LOJA','1','Joao Sem Cidade','2025-03-11','2025-03-11 10:00:00','124','55'),"
             "('3','LOJA','1','Export Co','2025-03-12','2025-03-12 10:00:00','125','55'),"
             "('4','LOJA','2','Fornecedor Sul','2025-03-13','2025-03-13 10:00:00','126','55')");
    Preparar("create table spedinventario (codigo varchar(20), empresa varchar(15), saldo double)");
    Preparar("insert into spedinventario values ('P1','LOJA',5)");
    Escolher();
    Marcar(form->CkListSpedTipo, {QStringLiteral("Venda"), QStringLiteral("Compra")});
    Marcar(form->CkListSpedBlocos, {QStringLiteral("Bloco 0"), QStringLiteral("Bloco H"), QStringLiteral("Bloco 9")});
    DigitarNoCampo(form->SpedDataInvent, QStringLiteral("15042025"));
    RoteiroMensagens roteiro;
    Siga();
    ASSERT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_TRUE(roteiro.ultimoTexto().contains(QStringLiteral(", com críticas: verifique a página \"Obs\"")))
        << roteiro.ultimoTexto().toStdString();
    const QStringList obs = form->MemoSpedValid->toPlainText().split(u'\n');
    const QStringList esperadas = {
        "Registro 0150, campo COD_MUN: o participante 8 - Joao Sem Cidade (cidade [Vila Perdida] UF [PR]) não tem "
        "código IBGE de município válido na tabela cidade",
        "Registro 0150, campo COD_MUN: o participante 10 - Fornecedor Sul (cidade [] UF [SC]) não tem código IBGE "
        "de município válido na tabela cidade",
        "Registro H005, campo DT_INV: a data do inventário 15/04/2025 é posterior ao fim do período 31/03/2025; o "
        "inventário (bloco H) não foi escrito.",
    };
    for (const QString &e : esperadas) EXPECT_TRUE(obs.contains(e)) << e.toStdString();
    for (const QString &l : obs) {
        EXPECT_FALSE(l.contains(QStringLiteral("Maria"))) << l.toStdString();
        EXPECT_FALSE(l.contains(QStringLiteral("Export Co"))) << l.toStdString();
    }
    // No inventory line the validator refuses, and the last inventory table is not rebuilt.
    const QString texto = Ler();
    EXPECT_TRUE(texto.contains(QStringLiteral("\r\n|H001|1|\r\n"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("|H005|")));
    EXPECT_EQ(Todas("select codigo from spedinventario"), QStringLiteral("P1|\n"));
}

// Keys typed while a refusal is up land in the refused input, its refused text replaced: the
// period's end refused as it is left by Tab; an obligation saved with no amount, the amount typed
// under its refusal landing in that row's "Valor R$".
TEST_F(FormSped, TeclasSobARecusaChegamAoCampoRecusado) {
    Escolher();
    DigitarNoCampo(form->FimEspecialFiscal, QStringLiteral("31022026"));
    {
        PerguntaNaTela recusa(QStringLiteral("31102026"), 0);
        recusa.avisosNaTela = true;
        Tecla(form.get(), Qt::Key_Tab);
        ASSERT_EQ(recusa.mostradas.size(), 1);
        EXPECT_EQ(recusa.mostradas[0].texto, QStringLiteral("ANA Fim está Incorreta, por favor Verifique."));
    }
    Processar();
    EXPECT_EQ(form->FimEspecialFiscal->text(), QStringLiteral("31/10/2026"));
    EXPECT_EQ(QApplication::focusWidget(), form->FimEspecialFiscal);

    Preparar("insert into registroe116 (empresa,mes_ref,dt_vcto,cod_or,cod_rec,ind_proc,vl_or) values "
             "('LOJA','03/2025','2025-03-20','000','1','9- Outros',1)");
    Clicar(form->CkRegistroE116);
    ClicarBotao(form.get(), QStringLiteral("BtSpedIncluirE116"));
    EscolherNoCombo(form->E116.CbCodOr, QStringLiteral("000"));
    DigitarNoCampo(form->E116.EdtCodRec, QStringLiteral("1"));
    {
        PerguntaNaTela recusa(QStringLiteral("62,00"), 0);
        recusa.avisosNaTela = true;
        ClicarBotao(form.get(), QStringLiteral("BtSpedSalvarE116"));
        ASSERT_EQ(recusa.mostradas.size(), 1);
        EXPECT_EQ(recusa.mostradas[0].texto, QStringLiteral("Valor R$ tem que ser maior que zero !"));
    }
    Processar();
    ClicarBotao(form.get(), QStringLiteral("BtSpedSalvarE116"));
    EXPECT_EQ(Todas("select vl_or from registroe116 order by dt_vcto"), QStringLiteral("62|\n1|\n"));
}

// A "|" typed in a text (here the description of a consumer note's product) must not add a field:
// every line keeps the field count of its register in the 2025 layout.
TEST_F(FormSped, BarraNoTextoNaoAcrescentaCampo) {
    Preparar("insert into cliente (fantasia,empresa,codigoparticipante,cgc,uf,cidade,endereco,pais) values "
             "('Maria','LOJA','7','11.222.333/0001-81','PR','Curitiba','Rua A','BRASIL')");
    Preparar("insert into unidade (descricao,Relacao,Unidade) values ('UN',0,'')");
    Preparar("insert into estoque (codigo,empresa,descricao,unidade,saldo,precocusto,tipoproduto,ncm) values "
             "('P1','LOJA','Parafuso 3/8 | inox','UN',3,5,'Mercadoria','73181500')");
    Preparar("insert into venda (numero,empresa,tipo,cliente,data,emissao,nf,modelo,serie,natureza,total,"
             "ValorBCIcms,ValorIcms,danfe) values ('V1','LOJA','1','Maria','2025-03-10','2025-03-10 10:00:00',"
             "'123','02','02','5102',100,100,18,'')");
    Preparar("insert into vendadet (numero,empresa,tipo,codigo,qtde,unidade,data,total,natureza,sittrib,icms,"
             "ValorBCIcms,ValorIcms) values ('V1','LOJA','1','P1',2,'UN','2025-03-10',100,'5102','000',18,100,18)");
    Escolher();
    Marcar(form->CkListSpedBlocos, {QStringLiteral("Bloco 0"), QStringLiteral("Bloco C"), QStringLiteral("Bloco 9")});
    RoteiroMensagens roteiro;
    Siga();
    EXPECT_EQ(roteiro.ultimoTexto().left(9), QStringLiteral("Arquivo (")) << roteiro.ultimoTexto().toStdString();
    const QStringList linhas = Ler().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_FALSE(linhas.isEmpty());

    // Fields after REG of each register of this file.
    const QMap<QString, int> campos = {
        {"0000", 14}, {"0001", 1}, {"0005", 9}, {"0100", 13}, {"0150", 12}, {"0190", 2}, {"0200", 12},
        {"0220", 3},  {"0400", 2}, {"0450", 2}, {"0460", 2},  {"0990", 1},  {"B001", 1},  {"B990", 1},
        {"C001", 1},  {"C100", 28}, {"C101", 3}, {"C170", 37}, {"C190", 11}, {"C191", 3},  {"C195", 2},
        {"C197", 7},  {"C300", 10}, {"C320", 7}, {"C321", 9},  {"C350", 11}, {"C370", 6},  {"C390", 8},
        {"C990", 1},  {"D001", 1}, {"D990", 1}, {"E001", 1},  {"E990", 1},
        {"G001", 1},  {"G990", 1}, {"H001", 1}, {"H990", 1},  {"K001", 1},  {"K990", 1},  {"1001", 1},
        {"1010", 14}, {"1990", 1}, {"9001", 1}, {"9900", 2},  {"9990", 1},  {"9999", 1}};
    for (const QString &l : linhas) {
        const QString registro = l.section(u'|', 1, 1);
        EXPECT_TRUE(campos.contains(registro)) << l.toStdString();
        EXPECT_EQ(l.count(u'|') - 2, campos.value(registro, -1)) << l.toStdString();
    }
    QStringList produtos;
    for (const QString &l : linhas)
        if (l.startsWith(QLatin1String("|0200|"))) produtos << l;
    ASSERT_EQ(produtos.size(), 1) << linhas.join("\n").toStdString();
    EXPECT_EQ(produtos[0].section(u'|', 3, 3), QStringLiteral("Parafuso 3/8  inox"));
}

TEST_F(FormSped, PreValidacaoPerguntaAntesDeGerar) {
    Preparar("insert into vendadet (numero,codigo,tipo,data,sittrib,icms,empresa) values "
             "('1','A1','1','2025-03-10','000',0,'LOJA')");
    Escolher();
    if (!PreValidarSpedFiscal("LOJA", "01/03/2025", "31/03/2025", [](const QString &) {}, [](int, int) {}))
        GTEST_SKIP() << "the pre-validation finds nothing in this tree yet";
    Clicar(form->ckPrevalidacao);
    ASSERT_TRUE(form->ckPrevalidacao->isChecked());
    {
        RoteiroMensagens roteiro({QStringLiteral("NAO")});
        Siga();
        EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("Foram encontrado registros com Inconsistência, Mesmo assim "
                                                        "deseja continuar com o processo de criação do arquivo ?"));
        EXPECT_EQ(form->TabCentral->currentWidget(), form->tabprevalidacao);
        EXPECT_FALSE(form->memovalidacao->toPlainText().isEmpty());
        EXPECT_FALSE(QFile::exists(arquivo));
    }
    RoteiroMensagens roteiro({QStringLiteral("SIM")});
    Siga();
    EXPECT_EQ(roteiro.ultimoTexto().left(9), QStringLiteral("Arquivo ("));
    EXPECT_TRUE(QFile::exists(arquivo));
}

TEST_F(FormSped, PaginasE116EE250) {
    Mostrar(form.get());
    const struct {
        QCheckBox *caixa;
        QWidget *pagina;
        QTableView *grade;
        QString tabela;
        int colunas;
        QString sufixo;
        QComboBox *codigo;
        QLineEdit *receita;
    } paginas[] = {
        {form->CkRegistroE116, form->TabE116, form->DbgSpedE116, "registroe116", 3, "E116", form->E116.CbCodOr,
         form->E116.EdtCodRec},
        {form->CkRegistro250, form->TabE250, form->DbgSpedE250, "registroe250", 4, "E250", form->E250.CbCodOr,
         form->E250.EdtCodRec},
    };
    for (const auto &p : paginas) {
        const auto botao = [&](const char *nome) { ClicarBotao(form.get(), "BtSped" + QString::fromLatin1(nome) + p.sufixo); };
        const QString linhas = "select count(*) from " + p.tabela;
        // Ticking the box shows its page; without a company nothing is added.
        EXPECT_FALSE(form->TabCentral->isTabVisible(form->TabCentral->indexOf(p.pagina)));
        Clicar(p.caixa);
        ASSERT_TRUE(p.caixa->isChecked());
        EXPECT_TRUE(form->TabCentral->isTabVisible(form->TabCentral->indexOf(p.pagina)));
        EXPECT_EQ(form->TabCentral->currentWidget(), p.pagina);
        // No company chosen, as the list stands where no company is registered yet.
        form->CbEmpresaTxtFiscal->setCurrentIndex(-1);
        {
            RoteiroMensagens roteiro;
            botao("Incluir");
            EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("Selecione uma empresa para continuar !"));
        }
        EXPECT_TRUE(form->TabCentral->isTabVisible(form->TabCentral->indexOf(p.pagina)));
        EXPECT_EQ(Valor(linhas), QStringLiteral("0"));

        EscolherNoCombo(form->CbEmpresaTxtFiscal, QStringLiteral("LOJA"));
        DigitarNoCampo(form->InicioEspecialfiscal, QStringLiteral("01032025"));
        botao("Excluir");  // empty table: nothing
        // A second "Inserir" while the new row is untouched keeps that one row; "Cancelar" then
        // leaves nothing stored.
        botao("Incluir");
        botao("Incluir");
        EXPECT_EQ(p.grade->model()->rowCount(), 1);
        EXPECT_EQ(Valor(linhas), QStringLiteral("0"));
        botao("Cancelar");
        EXPECT_EQ(Valor(linhas), QStringLiteral("0"));
        EXPECT_EQ(p.grade->model()->rowCount(), 0);
        // A zero or negative amount is refused by name; the row stays as typed.
        botao("Incluir");
        for (const char *valor : {"", "-5,00"}) {
            if (*valor) DigitarNaCelula(p.grade, LinhaDestacada(p.grade), QStringLiteral("Valor R$"), valor);
            RoteiroMensagens roteiro;
            botao("Salvar");
            EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("Valor R$ tem que ser maior que zero !")) << valor;
            EXPECT_EQ(Valor(linhas), QStringLiteral("0"));
            EXPECT_EQ(p.grade->model()->rowCount(), 1);
        }
        EXPECT_EQ(TextoCelula(p.grade, 0, QStringLiteral("Valor R$")), QStringLiteral("-5,00"));
        DigitarNaCelula(p.grade, 0, QStringLiteral("Valor R$"), QStringLiteral("12,50"));
        // What the register needs: the obligation code, the revenue code, then a due date.
        {
            RoteiroMensagens roteiro;
            botao("Salvar");
            EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("Cód obrigação a recolher tem que ser informado !"));
        }
        EscolherNoCombo(p.codigo, QStringLiteral("000"));
        {
            RoteiroMensagens roteiro;
            botao("Salvar");
            EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("Cód. receita ref. à obrigação tem que ser informado !"));
            EXPECT_EQ(form->ControleEmFoco(), p.receita);
        }
        EXPECT_EQ(Valor(linhas), QStringLiteral("0"));
        DigitarNoCampo(p.receita, QStringLiteral("1000-1"));
        DigitarNaCelula(p.grade, 0, QStringLiteral("Vencimento"), QString());
        Tecla(form.get(), Qt::Key_Delete);  // the date typed away
        {
            RoteiroMensagens roteiro;
            botao("Salvar");
            EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("Vencimento tem que ser informado !"));
        }
        EXPECT_EQ(Valor(linhas), QStringLiteral("0"));
        DigitarNaCelula(p.grade, 0, QStringLiteral("Vencimento"), QStringLiteral("01032025"));
        botao("Salvar");
        EXPECT_EQ(Todas("select empresa,mes_ref,dt_vcto,cod_or,cod_rec,ind_proc,vl_or from " + p.tabela),
                  QStringLiteral("LOJA|03/2025|2025-03-01|000|1000-1|9- Outros|12.5|\n"));
        // The Insert key on the grid adds no row.
        ClicarCelula(p.grade, 0);
        Tecla(form.get(), Qt::Key_Insert);
        botao("Salvar");
        EXPECT_EQ(Valor(linhas), QStringLiteral("1"));
        EXPECT_EQ(p.grade->model()->rowCount(), 1);
        EXPECT_EQ(p.grade->model()->columnCount(), p.colunas);  // mes_ref, dt_vcto, vl_or (and uf)
        botao("Excluir");
        EXPECT_EQ(Valor(linhas), QStringLiteral("0"));

        Clicar(p.caixa);
        ASSERT_FALSE(p.caixa->isChecked());
        EXPECT_FALSE(form->TabCentral->isTabVisible(form->TabCentral->indexOf(p.pagina)));
    }
}

// Three saved obligations on each page: a double click on "Excluir" (press, release, press,
// release) deletes the one row highlighted; a "Mês Referência" that is no month is refused and
// never stored.
TEST_F(FormSped, ExcluirDuploApagaUmaLinhaEMesReferenciaRecusado) {
    for (const char *tabela : {"registroe116", "registroe250"})
        Preparar(QStringLiteral("insert into %1 (empresa,mes_ref,dt_vcto,cod_or,cod_rec,ind_proc,vl_or) values "
                                "('LOJA','03/2025','2025-03-10','000','1','9- Outros',1),"
                                "('LOJA','03/2025','2025-03-11','000','1','9- Outros',2),"
                                "('LOJA','03/2025','2025-03-12','000','1','9- Outros',3)")
                     .arg(QLatin1String(tabela)));
    Escolher();
    const struct {
        QCheckBox *caixa;
        QTableView *grade;
        const char *tabela, *sufixo;
    } paginas[] = {{form->CkRegistroE116, form->DbgSpedE116, "registroe116", "E116"},
                   {form->CkRegistro250, form->DbgSpedE250, "registroe250", "E250"}};
    for (const auto &p : paginas) {
        SCOPED_TRACE(p.sufixo);
        Clicar(p.caixa);
        ASSERT_EQ(p.grade->model()->rowCount(), 3);
        const QString linhas = "select count(*) from " + QLatin1String(p.tabela);
        for (const char *mes : {"7,20", "13/2026", "00/2026", "3/2026"}) {
            RecusasComoNoPrograma recusas;
            RoteiroMensagens roteiro;
            DigitarNaCelula(p.grade, 0, QStringLiteral("Mês Referência"), QLatin1String(mes));
            ClicarBotao(form.get(), "BtSpedSalvar" + QLatin1String(p.sufixo));
            EXPECT_FALSE(roteiro.mostradas.isEmpty()) << mes;
            EXPECT_EQ(Valor("select count(*) from " + QLatin1String(p.tabela) + " where mes_ref<>'03/2025'"),
                      QStringLiteral("0"))
                << mes;
            ClicarBotao(form.get(), "BtSpedCancelar" + QLatin1String(p.sufixo));
        }
        ClicarCelula(p.grade, 1);
        QToolButton *excluir = form->findChild<QToolButton *>("BtSpedExcluir" + QLatin1String(p.sufixo));
        ASSERT_TRUE(excluir);
        RoteiroMensagens roteiro({QStringLiteral("SIM"), QStringLiteral("SIM")});
        ClicarDuasVezes(excluir);
        EXPECT_EQ(Valor(linhas), QStringLiteral("2"));
        EXPECT_EQ(p.grade->model()->rowCount(), 2);
    }
}

// "Inserir" puts the caret in the row's first column, "Mês Referência": a month typed at once
// as people type it (122026) lands there and is kept as 12/2026; a month 13 is refused by its word
// and the month typed before stays.
TEST_F(FormSped, InserirComecaPeloMesQueAceitaSemBarra) {
    Escolher();
    const struct {
        QCheckBox *caixa;
        TFrmSpedFiscal::PaginaRegistro *p;
        const char *sufixo, *tabela;
    } paginas[] = {{form->CkRegistroE116, &form->E116, "E116", "registroe116"},
                   {form->CkRegistro250, &form->E250, "E250", "registroe250"}};
    for (const auto &pg : paginas) {
        SCOPED_TRACE(pg.sufixo);
        QTableView *grade = pg.p->Grade;
        Clicar(pg.caixa);
        ClicarBotao(form.get(), "BtSpedIncluir" + QLatin1String(pg.sufixo));
        Digitar(form.get(), QStringLiteral("122026\t"));
        const int linha = LinhaDestacada(grade);
        ASSERT_GE(linha, 0);
        EXPECT_EQ(TextoCelula(grade, linha, QStringLiteral("Mês Referência")), QStringLiteral("12/2026"));
        EXPECT_EQ(TextoCelula(grade, linha, QStringLiteral("Valor R$")), QStringLiteral("0,00"));
        Esc(form.get());  // out of the due date's editor, the row kept
        {
            RecusasComoNoPrograma recusas;
            RoteiroMensagens roteiro;
            DigitarNaCelula(grade, linha, QStringLiteral("Mês Referência"), QStringLiteral("132026"));
            Tecla(form.get(), Qt::Key_Tab);
            EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("'132026' não é um valor válido para Mês Referência: "
                                                            "não é um mês (mm/aaaa) válido."));
        }
        Esc(form.get());
        EXPECT_EQ(TextoCelula(grade, linha, QStringLiteral("Mês Referência")), QStringLiteral("12/2026"));
        DigitarNaCelula(grade, linha, QStringLiteral("Valor R$"), QStringLiteral("5,00"));
        EscolherNoCombo(pg.p->CbCodOr, QStringLiteral("000"));
        DigitarNoCampo(pg.p->EdtCodRec, QStringLiteral("1000-1"));
        ClicarBotao(form.get(), "BtSpedSalvar" + QLatin1String(pg.sufixo));
        EXPECT_EQ(Todas("select mes_ref,vl_or from " + QLatin1String(pg.tabela)), QStringLiteral("12/2026|5|\n"));
    }
}

// An amount typed into the E116 (and E250) grid in Brazilian form, the cell editor still open
// when "Salvar" is clicked: the amount is stored as typed and reaches register E116.
TEST_F(FormSped, ValorDigitadoNaGradeDoE116ChegaAoArquivo) {
    // A second obligation of the month, due later: it takes what the first does not pay.
    Preparar("insert into registroe116 (empresa,mes_ref,dt_vcto,cod_or,cod_rec,ind_proc,vl_or) values "
             "('LOJA','03/2025','2025-03-20','000','1','9- Outros',1)");
    EscolherMesComIcmsDevido();
    Clicar(form->CkRegistroE116);
    ASSERT_TRUE(form->CkRegistroE116->isChecked());
    ClicarBotao(form.get(), QStringLiteral("BtSpedIncluirE116"));
    EscolherNoCombo(form->E116.CbCodOr, QStringLiteral("000"));
    DigitarNoCampo(form->E116.EdtCodRec, QStringLiteral("1"));
    QTableView *grade = form->DbgSpedE116;
    ASSERT_GE(LinhaDestacada(grade), 0);
    DigitarNaCelula(grade, LinhaDestacada(grade), QStringLiteral("Valor R$"), QStringLiteral("1.234,56"));
    ASSERT_NE(EditorAberto(grade), nullptr);
    // "Salvar" with the editor still open.
    ClicarBotao(form.get(), QStringLiteral("BtSpedSalvarE116"));
    EXPECT_EQ(Todas("select vl_or from registroe116 order by dt_vcto"), QStringLiteral("1234.56|\n1|\n"));
    // The same on the E250 page.
    Clicar(form->CkRegistro250);
    ClicarBotao(form.get(), QStringLiteral("BtSpedIncluirE250"));
    EscolherNoCombo(form->E250.CbCodOr, QStringLiteral("000"));
    DigitarNoCampo(form->E250.EdtCodRec, QStringLiteral("1"));
    DigitarNaCelula(form->DbgSpedE250, LinhaDestacada(form->DbgSpedE250), QStringLiteral("Valor R$"),
                    QStringLiteral("987,65"));
    ClicarBotao(form.get(), QStringLiteral("BtSpedSalvarE250"));
    EXPECT_EQ(Todas("select vl_or from registroe250"), QStringLiteral("987.65|\n"));

    EXPECT_EQ(ValoresE116DoArquivo(), QStringList({QStringLiteral("1234,56"), QStringLiteral("2365,44")}));
}

// A stored E116/E250 row: an amount typed over "Valor R$", the editor left open, is stored by
// "Salvar" (and reaches E116) and dropped by "Cancelar".
TEST_F(FormSped, ValorDigitadoSobreLinhaGuardada) {
    // Shown newest first: the row of the 10th is the grid's first.
    Preparar("insert into registroe116 (empresa,mes_ref,dt_vcto,cod_or,cod_rec,ind_proc,vl_or) values "
             "('LOJA','03/2025','2025-03-20','000','1','9- Outros',1),"
             "('LOJA','03/2025','2025-03-10','000','1','9- Outros',100)");
    Preparar("insert into registroe250 (empresa,mes_ref,dt_vcto,cod_or,cod_rec,ind_proc,vl_or,uf) values "
             "('LOJA','03/2025','2025-03-10','000','1','9- Outros',100,'SP')");
    EscolherMesComIcmsDevido();
    const struct {
        QCheckBox *caixa;
        QTableView *grade;
        QString sufixo, consulta, antes, depois;
    } paginas[] = {
        {form->CkRegistroE116, form->DbgSpedE116, "E116", "select vl_or from registroe116 order by dt_vcto",
         "100|\n1|\n", "750|\n1|\n"},
        {form->CkRegistro250, form->DbgSpedE250, "E250", "select vl_or from registroe250", "100|\n", "750|\n"},
    };
    for (const auto &p : paginas) {
        Clicar(p.caixa);
        ASSERT_TRUE(p.caixa->isChecked());
        ASSERT_GE(p.grade->model()->rowCount(), 1);
        DigitarNaCelula(p.grade, 0, QStringLiteral("Valor R$"), QStringLiteral("5,00"));
        ASSERT_NE(EditorAberto(p.grade), nullptr);
        ClicarBotao(form.get(), "BtSpedCancelar" + p.sufixo);
        EXPECT_EQ(Todas(p.consulta), p.antes) << p.sufixo.toStdString();
        EXPECT_EQ(TextoCelula(p.grade, 0, QStringLiteral("Valor R$")).remove(QLatin1Char('.')).left(3),
                  QStringLiteral("100"));
        DigitarNaCelula(p.grade, 0, QStringLiteral("Valor R$"), QStringLiteral("750,00"));
        ASSERT_NE(EditorAberto(p.grade), nullptr);
        ClicarBotao(form.get(), "BtSpedSalvar" + p.sufixo);
        EXPECT_EQ(Todas(p.consulta), p.depois) << p.sufixo.toStdString();
    }

    EXPECT_EQ(ValoresE116DoArquivo(), QStringList({QStringLiteral("750,00"), QStringLiteral("2850,00")}));
}

// Obligations the file cannot carry as typed are named on "Obs": the E116 rows paid otherwise so
// that they add up to the ICMS due, and an E250 of a state without ICMS-ST in the month.
TEST_F(FormSped, ObsNomeiaObrigacoesNaoEscritasComoDigitadas) {
    Preparar("insert into registroe116 (empresa,mes_ref,dt_vcto,cod_or,ind_proc,vl_or) values "
             "('LOJA','03/2025','2025-03-10','000','9- Outros',2),"
             "('LOJA','03/2025','2025-03-20','000','9- Outros',4000),"
             "('LOJA','03/2025','2025-03-25','000','9- Outros',1)");
    Preparar("insert into registroe250 (empresa,mes_ref,dt_vcto,cod_or,ind_proc,vl_or,uf) values "
             "('LOJA','03/2025','2025-03-15','000','9- Outros',250,'SP')");
    EscolherMesComIcmsDevido();
    Clicar(form->CkRegistroE116);
    Clicar(form->CkRegistro250);
    ASSERT_TRUE(form->CkRegistroE116->isChecked() && form->CkRegistro250->isChecked());

    EXPECT_EQ(ValoresE116DoArquivo(), QStringList({QStringLiteral("2,00"), QStringLiteral("3598,00")}));
    EXPECT_FALSE(Ler().contains(QLatin1String("|E250|")));
    const QStringList obs = form->MemoSpedValid->toPlainText().split(u'\n');
    const QString devido = QStringLiteral(" (ICMS a recolher do período 3.600,00; os registros E116 somam o ICMS a recolher)");
    for (const QString &esperada :
         {QStringLiteral("Registro E116 de vencimento 20/03/2025: valor digitado 4.000,00, valor escrito 3.598,00") + devido,
          QStringLiteral("Registro E116 de vencimento 25/03/2025: valor digitado 1,00, não escrito") + devido,
          QStringLiteral("Registro E250 da UF SP de valor 250,00 e vencimento 15/03/2025 não escrito: sem ICMS-ST da UF "
                         "no período (sem registro E210)")})
        EXPECT_TRUE(obs.contains(esperada)) << esperada.toStdString() << "\n" << obs.join(u'\n').toStdString();
    EXPECT_EQ(obs.filter(QStringLiteral("valor digitado")).size(), 2);  // the row of the 10th is written as typed
}

// An accountant's month: ICMS (3.600,00) and SP's ST (7,20) to pay. Every obligation the file
// lacks is named on "Obs" with its amount (and state) and the run ends "com críticas": with the
// boxes unticked, then ticked with only rows no month takes. Once the obligations are typed on
// their pages (the month first: "Inserir" leaves the cursor in "Mês Referência") the file lacks none.
TEST_F(FormSped, ObrigacoesQueFaltamSaoNomeadasNaObs) {
    // Rows kept from before the month field refused such text: no month takes them.
    Preparar("insert into registroe116 (empresa,mes_ref,dt_vcto,cod_or,cod_rec,ind_proc,vl_or) values "
             "('LOJA','13/2025','2025-04-10','000','1000-1','9- Outros',2)");
    Preparar("insert into registroe250 (empresa,mes_ref,dt_vcto,cod_or,cod_rec,ind_proc,vl_or,uf) values "
             "('LOJA','7,20','2025-04-09','000','1000-1','9- Outros',0,'SP')");
    EscolherMesComIcmsEStDevidos();
    const auto gerar = [&] {
        RoteiroMensagens roteiro;
        Siga();
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return std::make_pair(roteiro.ultimoTexto(), ObrigacoesQueFaltam(f.readAll()));
    };
    const QString comCriticas = QStringLiteral(", com críticas: verifique a página \"Obs\" ou o arquivo (") +
                                CaminhoSistema(QStringLiteral("txt/SpedFiscal_criticas.txt")) + ')';
    // What "Obs" says of the obligations (the writer's own criticisms of this fixture aside).
    const auto obs = [&] {
        return form->MemoSpedValid->toPlainText().split(u'\n').filter(QRegularExpression(QStringLiteral("E116|E250")));
    };
    const QString meses[] = {
        "Registro E116 de valor 2,00 e vencimento 10/04/2025 não escrito: Mês Referência \"13/2025\" não é um mês "
        "(mm/aaaa)",
        "Registro E250 da UF SP de valor 0,00 e vencimento 09/04/2025 não escrito: Mês Referência \"7,20\" não é um "
        "mês (mm/aaaa)"};
    {
        const auto [mensagem, faltas] = gerar();
        EXPECT_EQ(faltas, QStringList({"E110 3600,00", "E210 SP 7,20"}));
        EXPECT_EQ(obs(),
                  QStringList({"ICMS a recolher do período 3.600,00 sem registro E116: marque \"Inserir Registro "
                               "E116\" e informe a obrigação do mês 03/2025",
                               "ICMS-ST a recolher da UF SP no período 7,20 sem registro E250: marque \"Inserir "
                               "Registro E250\" e informe a obrigação da UF do mês 03/2025"}));
        EXPECT_TRUE(mensagem.endsWith(comCriticas)) << mensagem.toStdString();
    }
    Clicar(form->CkRegistroE116);
    Clicar(form->CkRegistro250);
    ASSERT_TRUE(form->CkRegistroE116->isChecked() && form->CkRegistro250->isChecked());
    {
        const auto [mensagem, faltas] = gerar();
        EXPECT_EQ(faltas, QStringList({"E110 3600,00", "E210 SP 7,20"}));
        EXPECT_EQ(obs(),
                  QStringList({"ICMS a recolher do período 3.600,00 sem registro E116: nenhuma obrigação da empresa "
                               "do mês 03/2025 na página \"Registro E116 - Arquivo local\"",
                               meses[0],
                               "ICMS-ST a recolher da UF SP no período 7,20 sem registro E250: nenhuma obrigação da "
                               "empresa para a UF do mês 03/2025 na página \"Registro E250 - Arquivo local\"",
                               meses[1]}));
        EXPECT_TRUE(mensagem.endsWith(comCriticas)) << mensagem.toStdString();
    }

    const struct {
        QWidget *pagina;
        TFrmSpedFiscal::PaginaRegistro *p;
        QString sufixo;
        const char *valor, *mostrado, *uf;
    } obrigacoes[] = {{form->TabE116, &form->E116, "E116", "3600,00", "3.600,00", nullptr},
                      {form->TabE250, &form->E250, "E250", "7,20", "7,20", "SP"}};
    // The obligation's state is one of the states.
    Preparar("create table if not exists estado (recno int auto_increment primary key, codigo varchar(2), "
             "descricao varchar(30))");
    Preparar("insert into estado (codigo,descricao) values ('SP','São Paulo'),('RJ','Rio de Janeiro')");
    for (const auto &o : obrigacoes) {
        TrocarAba(form->TabCentral, form->TabCentral->indexOf(o.pagina));
        ClicarBotao(form.get(), "BtSpedIncluir" + o.sufixo);
        // Typed at once, the month lands in its column, typed as people type it.
        Digitar(form.get(), QStringLiteral("032025"));
        Tecla(form.get(), Qt::Key_Return);
        const int linha = LinhaDestacada(o.p->Grade);
        ASSERT_GE(linha, 0);
        DigitarNaCelula(o.p->Grade, linha, QStringLiteral("Valor R$"), QString::fromLatin1(o.valor));
        Tecla(form.get(), Qt::Key_Return);
        EXPECT_EQ(TextoCelula(o.p->Grade, linha, QStringLiteral("Valor R$")), QString::fromLatin1(o.mostrado));
        EXPECT_EQ(TextoCelula(o.p->Grade, linha, QStringLiteral("Mês Referência")), QStringLiteral("03/2025"));
        if (o.uf) DigitarNaCelula(o.p->Grade, linha, QStringLiteral("UF"), QString::fromLatin1(o.uf));
        DigitarNaCelula(o.p->Grade, linha, QStringLiteral("Vencimento"), QStringLiteral("10042025"));
        EscolherNoCombo(o.p->CbCodOr, QStringLiteral("000"));
        DigitarNoCampo(o.p->EdtCodRec, QStringLiteral("1000-1"));
        ClicarBotao(form.get(), "BtSpedSalvar" + o.sufixo);
    }
    EXPECT_EQ(Todas("select mes_ref,vl_or,cod_rec from registroe116 order by recno"),
              QStringLiteral("13/2025|2|1000-1|\n03/2025|3600|1000-1|\n"));
    EXPECT_EQ(Todas("select mes_ref,vl_or,cod_rec,uf from registroe250 order by recno"),
              QStringLiteral("7,20|0|1000-1|SP|\n03/2025|7.2|1000-1|SP|\n"));
    const auto [mensagem, faltas] = gerar();
    EXPECT_EQ(faltas, QStringList());
    EXPECT_EQ(obs(), QStringList({meses[0], meses[1]}));
}

// "Siga" with an obligation typed and not saved: the row is saved first (or refused as "Salvar"
// refuses it, nothing generated) and the file carries it.
TEST_F(FormSped, SigaSalvaALinhaDigitadaAntes) {
    Preparar("insert into registroe116 (empresa,mes_ref,dt_vcto,cod_or,ind_proc,vl_or) values "
             "('LOJA','03/2025','2025-04-10','000','9- Outros',2),('LOJA','03/2025','2025-04-20','000','9- Outros',2)");
    EscolherMesComIcmsDevido();
    Clicar(form->CkRegistroE116);
    ClicarBotao(form.get(), QStringLiteral("BtSpedIncluirE116"));
    QTableView *grade = form->DbgSpedE116;
    DigitarNaCelula(grade, LinhaDestacada(grade), QStringLiteral("Valor R$"), QStringLiteral("4,00"));
    {
        RoteiroMensagens roteiro;
        Siga();
        EXPECT_EQ(roteiro.ultimoTexto(), QStringLiteral("Cód obrigação a recolher tem que ser informado !"));
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_EQ(form->TabCentral->currentWidget(), form->TabE116);
    }
    EscolherNoCombo(form->E116.CbCodOr, QStringLiteral("000"));
    DigitarNoCampo(form->E116.EdtCodRec, QStringLiteral("1"));
    DigitarNaCelula(grade, LinhaDestacada(grade), QStringLiteral("Vencimento"), QStringLiteral("05042025"));
    ASSERT_NE(EditorAberto(grade), nullptr);
    // Due-date order: the typed row first; the last row pays what is left of the 3.600,00 due.
    EXPECT_EQ(ValoresE116DoArquivo(),
              QStringList({QStringLiteral("4,00"), QStringLiteral("2,00"), QStringLiteral("3594,00")}));
    EXPECT_EQ(Todas("select vl_or from registroe116 order by dt_vcto"), QStringLiteral("4|\n2|\n2|\n"));
}

// Keys typed at a person's pace under the refusal of a missing obligation code choose the code:
// the caret is on its list, and no saved row takes them.
TEST_F(FormSped, TeclasSobARecusaDoCodigoDaObrigacaoEscolhemOCodigo) {
    Preparar("insert into registroe116 (empresa,mes_ref,dt_vcto,cod_or,ind_proc,vl_or) values "
             "('LOJA','03/2025','2025-04-10','000','9- Outros',2)");
    EscolherMesComIcmsDevido();
    Clicar(form->CkRegistroE116);
    for (const auto &c : RespostasDaRecusa) {
        SCOPED_TRACE(c.caso);
        ClicarBotao(form.get(), QStringLiteral("BtSpedIncluirE116"));
        QTableView *grade = form->DbgSpedE116;
        DigitarNaCelula(grade, LinhaDestacada(grade), QStringLiteral("Valor R$"), QStringLiteral("4,00"));
        {
            MensagensNaTela tela;
            DigitarNoRitmo(form.get(), "002", 100, c.resposta,
                           [&] { ClicarBotao(form.get(), QStringLiteral("BtSpedSalvarE116")); });
            ASSERT_EQ(tela.mostradas.size(), 1);
            EXPECT_EQ(tela.mostradas[0].texto, QStringLiteral("Cód obrigação a recolher tem que ser informado !"));
        }
        EXPECT_EQ(sql::ControleEmFoco(form.get()), form->E116.CbCodOr);
        EXPECT_EQ(form->E116.CbCodOr->currentText(), QStringLiteral("002"));
        EXPECT_EQ(Todas("select mes_ref,cod_or from registroe116 order by recno"), QStringLiteral("03/2025|000|\n"));
        ClicarBotao(form.get(), QStringLiteral("BtSpedCancelarE116"));
    }
}

// Tab in the grid moves between its cells; keys typed once Return and Tab left the row's cell
// are not a choice of a list the user never opened: "Origem do processo" keeps its entry.
TEST_F(FormSped, ListaNaoMudaPorTeclasDepoisDaGrade) {
    EscolherMesComIcmsDevido();
    Clicar(form->CkRegistro250);
    ClicarBotao(form.get(), QStringLiteral("BtSpedIncluirE250"));
    QTableView *grade = form->DbgSpedE250;
    DigitarNaCelula(grade, LinhaDestacada(grade), QStringLiteral("Valor R$"), QStringLiteral("4,00"));
    // Tab in the grid moves between its cells.
    const int coluna = grade->currentIndex().column();
    Tecla(form.get(), Qt::Key_Tab);
    EXPECT_EQ(sql::ControleEmFoco(form.get()), grade);
    EXPECT_EQ(grade->currentIndex().column(), coluna + 1);
    DigitarNaCelula(grade, LinhaDestacada(grade), QStringLiteral("Valor R$"), QStringLiteral("5,00"));
    Tecla(form.get(), Qt::Key_Return);
    Tecla(form.get(), Qt::Key_Tab);
    Digitar(form.get(), QStringLiteral("000"));
    EXPECT_EQ(form->E250.CbIndProc->currentText(), QStringLiteral("9- Outros"));
    EXPECT_EQ(form->RegistroE250->FieldByName(QStringLiteral("ind_proc"))->AsString(), QStringLiteral("9- Outros"));
}

// Every way off a row typed and not saved asks first, naming it; "Não" drops it, "Sim" saves it.
// An Esc after a refused value brings the user back to the row instead of closing the screen.
TEST_F(FormSped, LinhaDigitadaNaoSePerdeSemPergunta) {
    EscolherMesComIcmsDevido();
    const QString pergunta = QStringLiteral("O registro E116 do mês 03/2025 foi digitado e não foi salvo. Deseja salvar ?");
    QTableView *grade = form->DbgSpedE116;
    const auto digitar = [&](const QString &valor) {
        if (!form->CkRegistroE116->isChecked()) Clicar(form->CkRegistroE116);
        else if (form->TabCentral->currentWidget() != form->TabE116)
            TrocarAba(form->TabCentral, form->TabCentral->indexOf(form->TabE116));
        ClicarBotao(form.get(), QStringLiteral("BtSpedIncluirE116"));
        EscolherNoCombo(form->E116.CbCodOr, QStringLiteral("000"));
        DigitarNoCampo(form->E116.EdtCodRec, QStringLiteral("1"));
        DigitarNaCelula(grade, LinhaDestacada(grade), QStringLiteral("Valor R$"), valor);
    };
    const struct {
        const char *saida, *resposta;
        int gravadas;  // rows stored after it
        bool fechada;
    } casos[] = {
        {"aba", "NAO", 0, false},
        {"aba", "SIM", 1, false},
        {"esc", "NAO", 1, false},
        {"sair", "SIM", 2, true},
    };
    for (const auto &c : casos) {
        digitar(QStringLiteral("4,00"));
        RoteiroMensagens roteiro({QString::fromLatin1(c.resposta)});
        const QString saida = QString::fromLatin1(c.saida);
        if (saida == "aba") TrocarAba(form->TabCentral, QStringLiteral("Geral"));
        else if (saida == "esc") {
            Esc(form.get());  // the cell editor drops what it holds, as in any grid; the row stays
            Esc(form.get());
        }
        else ClicarBotao(form.get(), QStringLiteral("BtSaida"));
        Processar();
        ASSERT_EQ(roteiro.mostradas.size(), 1) << c.saida << " " << c.resposta;
        EXPECT_EQ(roteiro.mostradas[0].texto, pergunta);
        EXPECT_EQ(Valor("select count(*) from registroe116"), QString::number(c.gravadas)) << c.saida;
        EXPECT_EQ(form->Fechada(), c.fechada) << c.saida << " " << c.resposta;
        EXPECT_EQ(grade->model()->rowCount(), c.gravadas) << c.saida;  // no row left half-typed
        if (saida == "aba") {
            EXPECT_EQ(form->TabCentral->currentWidget(), form->TabGeral);
        }
    }

    // A value refused by the grid, then Esc: back on the row, the screen stays. The refusal is
    // shown as the program shows it.
    Mostrar(form.get());
    TrocarAba(form->TabCentral, form->TabCentral->indexOf(form->TabE116));
    ClicarBotao(form.get(), QStringLiteral("BtSpedIncluirE116"));
    // Letters never land in the value; more decimals than its column keeps are refused.
    auto *celula = qobject_cast<QLineEdit *>(DigitarNaCelula(grade, LinhaDestacada(grade), QStringLiteral("Valor R$"), QStringLiteral("abc")));
    ASSERT_NE(celula, nullptr);
    EXPECT_FALSE(celula->text().contains(QLatin1Char('a'))) << celula->text().toStdString();
    DigitarNaCelula(grade, LinhaDestacada(grade), QStringLiteral("Valor R$"), QStringLiteral("1.23456"));
    {
        RecusasComoNoPrograma recusas;
        RoteiroMensagens roteiro;
        ClicarBotao(form.get(), QStringLiteral("BtSpedSalvarE116"));
        EXPECT_EQ(roteiro.mostradas.value(0).texto,
                  QStringLiteral("'1.23456' não é um valor válido para Valor R$: cabem no máximo 4 casas decimais."));
    }
    RoteiroMensagens roteiro;
    Esc(form.get());
    Processar();
    EXPECT_FALSE(form->Fechada());
    EXPECT_EQ(form->TabCentral->currentWidget(), form->TabE116);
    EXPECT_EQ(form->ControleEmFoco(), grade);
}

TEST_F(FormSped, AjustesE520AindaSemEditor) {
    RoteiroMensagens roteiro;
    Mostrar(form.get());
    TrocarAba(form->TabCentral, QStringLiteral("Tabelas"));
    ClicarBotao(form.get(), QStringLiteral("ImSpedE520"));
    EXPECT_TRUE(roteiro.ultimoTexto().contains(QStringLiteral("editor de tabelas ainda não está disponível")));
}

TEST_F(FormSped, BotaoDoMenuAbreOFormulario) {
    InstalarSped();
    ASSERT_TRUE(FormulariosModulos().contains(QStringLiteral("TFrmSpedFiscal")));
    QString aberto;
    const auto anterior = ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
        aberto = QString::fromLatin1(f->metaObject()->className());
        return 0;
    });
    FormulariosModulos().value(QStringLiteral("TFrmSpedFiscal"))();
    ui::ZvForm::DefinirExecutorModal(anterior);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(aberto, QStringLiteral("zv::TFrmSpedFiscal"));
}

// The question about a typed row answered without a look keeps the row: Enter saves it ("Sim"
// has the focus), Esc goes back to it on its page.
TEST_F(FormSped, EnterOuEscNaPerguntaDaLinhaGuardamALinha) {
    EscolherMesComIcmsDevido();
    QTableView *grade = form->DbgSpedE116;
    const struct {
        int tecla;
        const char *gravadas;
        QWidget *pagina;
    } casos[] = {{Qt::Key_Return, "1", form->TabGeral}, {Qt::Key_Escape, "1", form->TabE116}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecla);
        if (!form->CkRegistroE116->isChecked()) Clicar(form->CkRegistroE116);
        else TrocarAba(form->TabCentral, form->TabCentral->indexOf(form->TabE116));
        ClicarBotao(form.get(), QStringLiteral("BtSpedIncluirE116"));
        EscolherNoCombo(form->E116.CbCodOr, QStringLiteral("000"));
        DigitarNoCampo(form->E116.EdtCodRec, QStringLiteral("1000-1"));
        DigitarNaCelula(grade, LinhaDestacada(grade), QStringLiteral("Valor R$"), QStringLiteral("4,00"));
        {
            PerguntaNaTela pergunta(QString(), c.tecla);
            TrocarAba(form->TabCentral, QStringLiteral("Geral"));
            Processar();
            ASSERT_EQ(pergunta.mostradas.size(), 1);
            EXPECT_EQ(pergunta.mostradas[0].codigoEspecial, CodigoPerguntaGravar);
        }
        EXPECT_EQ(Valor("select count(*) from registroe116"), c.gravadas);
        EXPECT_EQ(form->TabCentral->currentWidget(), c.pagina);
    }
    EXPECT_TRUE(sql::EmEdicao(form->E116.Consulta.get()));  // the row Esc kept is still there
}

// Text typed into a saved obligation's "Número do processo", then another page: the question
// answered "Cancelar" (a click, or Esc) gives the page back as it was, the caret in that field
// where it was, and the keys typed under the question go in there, never into the row's due date.
TEST_F(FormSped, CancelarDaPerguntaDevolveONumeroDoProcesso) {
    Escolher();
    Preparar("insert into registroe116 (empresa,mes_ref,dt_vcto,cod_or,cod_rec,ind_proc,vl_or) values "
             "('LOJA','12/2026','2026-12-10','000','1','9- Outros',1)");
    const struct {
        const char *caso, *clicar;
        int tecla;
        const char *processo;
    } casos[] = {{"Cancelar clicked", "Cancelar", 0, "PR345!OC"}, {"Esc", "", Qt::Key_Escape, "PR345!345!OC"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (!form->CkRegistroE116->isChecked()) Clicar(form->CkRegistroE116);
        else TrocarAba(form->TabCentral, form->TabCentral->indexOf(form->TabE116));
        ASSERT_EQ(form->DbgSpedE116->model()->rowCount(), 1);
        ClicarCelula(form->DbgSpedE116, 0);
        if (form->E116.EdtNumProc->text().isEmpty()) DigitarNoCampo(form->E116.EdtNumProc, QStringLiteral("PROC"));
        Clicar(form->E116.EdtNumProc);
        Tecla(form.get(), Qt::Key_End);
        Tecla(form.get(), Qt::Key_Left);
        Tecla(form.get(), Qt::Key_Left);
        {
            PerguntaNaTela pergunta(QStringLiteral("345"), c.tecla);
            pergunta.clicarEm = QString::fromLatin1(c.clicar);
            pergunta.voltaEm = 20;
            TrocarAba(form->TabCentral, QStringLiteral("Geral"));
            Processar();
            ASSERT_EQ(pergunta.mostradas.size(), 1);
            EXPECT_EQ(pergunta.mostradas[0].codigoEspecial, CodigoPerguntaGravar);
        }
        QTest::qWait(40);
        Digitar(form.get(), QStringLiteral("!"));
        EXPECT_EQ(form->TabCentral->currentWidget(), form->TabE116);
        EXPECT_EQ(QApplication::focusWidget(), form->E116.EdtNumProc);
        EXPECT_EQ(form->E116.EdtNumProc->text(), QString::fromLatin1(c.processo));
        EXPECT_EQ(TextoCelula(form->DbgSpedE116, 0, QStringLiteral("Vencimento")), QStringLiteral("10/12/2026"));
        EXPECT_EQ(Valor("select dt_vcto from registroe116"), QStringLiteral("2026-12-10"));
    }
    ClicarBotao(form.get(), QStringLiteral("BtSpedSalvarE116"));
    EXPECT_EQ(Todas("select dt_vcto,num_proc from registroe116"), QStringLiteral("2026-12-10|PR345!345!OC|\n"));
}

}  // namespace

