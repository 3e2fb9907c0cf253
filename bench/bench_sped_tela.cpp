// The tax file as its screen makes it: "Siga" clicked on the generation screen, shown offscreen,
// every block its list offers ticked (0, C, D, E, H, 1 and 9; block K's opening and closing lines
// are written whatever is ticked), over months of 10,000, 50,000 and 100,000 sales of 5 items
// each, with a customer per five sales and a product per ten, the inventory of the day before
// the month and the month's bills. Each month is a company database of its own, filled on the
// server and dropped after. Prints one line per month:
//   vendas <n> segundos <s> pico_mb <m> ms_por_venda <x>
// (the run from the click to the screen's last message, and the peak resident memory of it),
// and a last line `razao_geracao <r>`: the largest month's run over the gathering and writing
// of blocks C, D and E of the same month as bench_sped_geracao makes it, measured right after
// it in the same program. Other sizes are the arguments (bench_sped_tela 2000 8000).
// ZV_BENCH_ETAPAS=1 prints the seconds of each step the status line shows.
// Runs against the throw-away server named by ZV_TEST_DB_* (tools/test-db start); without one
// it says so and ends. The exit code is 1 when a run failed or wrote a file short of its sales.
#include "instalacao.h"
#include "medidas.h"
#include "mes_sped.h"

#include "app/InstalarPrograma.h"
#include "base/mensagens.h"
#include "core/tabelasmaquina.h"
#include "core/variaveis.h"
#include "database/zvdb.h"
#include "platform/comum/eabort.h"
#include "schema/genericodb.h"
#include "sped/RelSpedFiscal.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <chrono>
#include <memory>
#include <cstdio>

using namespace zv;
using namespace zv::bench;

namespace {

constexpr int kMes = 3;  // March 2025; the inventory of 28/02

QStringList Mensagens;

// A valid CPF for the number: nine digits and their two check digits.
QString Cpf(int n) {
    int d[11];
    for (int i = 8, v = n; i >= 0; --i, v /= 10) d[i] = v % 10;
    d[0] = 1 + d[0] % 9;  // never all the same digit
    for (int k = 9; k <= 10; ++k) {
        int soma = 0;
        for (int i = 0; i < k; ++i) soma += d[i] * (k + 1 - i);
        d[k] = (soma * 10) % 11 % 10;
    }
    QString r;
    for (int x : d) r += QChar('0' + x);
    return r;
}

// The company and its month: the customers get a CPF and a city, the products a cost and a
// fiscal class; a purchase of every product in February makes the inventory of 28/02.
bool Encher(QSqlDatabase &adm, int vendas) {
    const int clientes = std::max(1, vendas / 5), produtos = std::max(1, vendas / 10);
    for (auto cria : {&TGenericoDb::CriaRegistroE116, &TGenericoDb::CriaRegistroE250,
                      &TGenericoDb::CriaSped1200_1210})
        (GenericoDb->*cria)(nullptr);
    GenericoDb->CriaFormaPag(nullptr);
    if (!PrepararComunsSped(adm, clientes, produtos) || !PrepararMesSped(adm, kMes, vendas, clientes, produtos))
        return false;
    if (!ExecSped(adm, "create temporary table cpfs (seq int primary key, cpf varchar(14))")) return false;
    for (int i = 1; i <= clientes; i += 5000) {
        QStringList linhas;
        for (int k = i; k < i + 5000 && k <= clientes; ++k) linhas << QString("(%1,'%2')").arg(k).arg(Cpf(k));
        if (!ExecSped(adm, "insert into cpfs values " + linhas.join(','))) return false;
    }
    return ExecSped(adm, "update cliente c join cpfs p on p.seq=cast(substring(c.codigoparticipante,2) as unsigned) set c.cpf=p.cpf,"
                         "c.cidade='Curitiba',c.pais='BRASIL'") &&
           ExecSped(adm, "update empresa set InscricaoEstadual='123.456.789.110',Cidade='Curitiba',fantasia='Loja',"
                         "Endereco='Rua das Flores',numero='100',bairro='Centro',cep='80010-000',"
                         "telefone='(41) 3333-4444'") &&
           ExecSped(adm, "update estoque set precocusto=2.5,ncm='96081000'") &&
           ExecSped(adm, "insert into fornec (fantasia,empresa,codigoparticipante,uf,cgc,cidade) values "
                         "('ATACADO','LOJA','F1','PR','55.555.555/0001-55','Curitiba')") &&
           ExecSped(adm, "insert into venda (numero,empresa,tipo,cliente,data,emissao,nf,modelo,total) values "
                         "('FEV','LOJA','2','ATACADO','2025-02-10','2025-02-10 09:00:00','77','',100)") &&
           ExecSped(adm, "insert into vendadet (numero,empresa,tipo,codigo,qtde,unidade,data,total) select 'FEV',"
                         "'LOJA','2',concat('P',seq),10,'UN','2025-02-10',25 from seq_1_to_" +
                             QString::number(produtos)) &&
           ExecSped(adm, "insert into sped1200_1210 (registro,empresa,data,COD_AJ_APUR,SLD_CRED,CRED_APR,CRED_RECEB,"
                         "CRED_UTIL,SLD_CRED_FIM) values ('1200','LOJA','2025-03-31','PR000001',10,5,0,3,12)");
}

void Marcar(QListWidget *lista, const QStringList &itens) {
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setCheckState(itens.contains(lista->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

// The steps of a run as its status line shows them, timed (to stderr), for a profile.
class Etapas : public QObject {
public:
    explicit Etapas(QLabel *status) : m_status(status), m_inicio(std::chrono::steady_clock::now()) {
        status->installEventFilter(this);
    }
    ~Etapas() override { Fechar(); }
    bool eventFilter(QObject *o, QEvent *e) override {
        if (o == m_status && e->type() == QEvent::Paint && m_status->text() != m_texto) {
            Fechar();
            m_texto = m_status->text();
            m_inicio = std::chrono::steady_clock::now();
        }
        return false;
    }

private:
    void Fechar() {
        std::fprintf(stderr, "bench_sped_tela: %7.2f s  %s\n", Segundos(m_inicio), qUtf8Printable(m_texto));
    }
    QLabel *m_status;
    QString m_texto;
    std::chrono::steady_clock::time_point m_inicio;
};

struct Corrida {
    double segundos = -1;
    long picoKb = 0;
    int c100 = 0, linhas = 0, criticas = 0;
};

// "Siga" on the screen shown, the month and every block chosen as a user chooses them.
Corrida Siga(const QString &arquivo) {
    Corrida r;
    TFrmSpedFiscal form;
    form.show();
    QCoreApplication::processEvents();
    form.CbEmpresaTxtFiscal->setCurrentIndex(form.CbEmpresaTxtFiscal->findText("LOJA"));
    form.InicioEspecialfiscal->setText("01/03/2025");
    form.FimEspecialFiscal->setText("31/03/2025");
    form.RbData->setChecked(true);
    form.RbSpedPrefilB->setChecked(true);
    form.RbSpedAtividOutros->setChecked(true);
    form.SpedDataInvent->setText("28/02/2025");
    Marcar(form.CkListSpedTipo, {"Venda", "Compra", "Frete/Remessa"});
    Marcar(form.CkListSpedBlocos, {"Bloco 0", "Bloco C", "Bloco D", "Bloco E", "Bloco H", "Bloco 1", "Bloco 9"});
    QFile::remove(arquivo);
    Mensagens.clear();
    malloc_trim(0);
    ZerarPico();
    std::unique_ptr<Etapas> etapas;
    if (qEnvironmentVariableIntValue("ZV_BENCH_ETAPAS") == 1) etapas = std::make_unique<Etapas>(form.PnStatus);
    const auto inicio = std::chrono::steady_clock::now();
    form.BtSiga->click();
    etapas.reset();
    r.segundos = Segundos(inicio);
    r.picoKb = PicoDesdeZeroKb();
    r.criticas = int(form.MemoSpedValid->document()->blockCount());
    for (int i = 0; i < 3 && i < r.criticas; ++i)
        std::fprintf(stderr, "bench_sped_tela: criticism: %s\n",
                     qUtf8Printable(form.MemoSpedValid->document()->findBlockByNumber(i).text()));
    QFile f(arquivo);
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    r.linhas = ContarLinhas(bytes);
    r.c100 = int(bytes.count("\n|C100|"));
    if (Mensagens.size() != 1 || !Mensagens[0].startsWith("[OK] Arquivo"))
        std::fprintf(stderr, "bench_sped_tela: %s\n", qUtf8Printable(Mensagens.join(" | ")));
    return r;
}

// Points the program at one company database: every connection is made again, on that one.
bool Usar(TZvDb &db, const QString &pasta, const QString &banco) {
    qputenv("ZELVAR_HOME", QFile::encodeName(pasta));
    db.DataModuleDestroy();
    db.CarregaSenha();
    return db.Rede.NomeBanco == banco;
}

}  // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QList<int> tamanhos = TamanhosSped(argc, argv, {10000, 50000, 100000});
    QSqlDatabase adm;
    QString nome;
    if (int codigo = 0; !ConectarServidorBench("bench_sped_tela", adm, nome, codigo)) return codigo;
    InstalarPrograma();
    DefinirApresentadorMensagem([](const PedidoMensagem &m) {
        Mensagens << "[" + m.tipo + "] " + m.texto;
        return QStringLiteral("NAO");
    });
    DefinirApresentadorAlerta([](const QString &, int) {});
    DefinirEstacao("LOJA");
    CodigoMaquina = "a0";
    ApelidoUsuario = "BENCH";
    DataServidor = QDate(2025, 4, 2);
    int codigo = 0;
    QTemporaryDir raiz;
    GeracaoCDE geracao;
    Corrida ultima;
    {
        TZvDb db;
        ZvDb = &db;
        ApontarServidor(db);
        TGenericoDb catalogo;
        GenericoDb = &catalogo;
        for (int i = 0; codigo == 0 && i < tamanhos.size(); ++i) {
            const int vendas = tamanhos[i];
            const QString banco = nome + "_" + QString::number(vendas);
            const QString pasta = InstalarNoBanco(adm, banco, raiz.path());
            if (!Usar(db, pasta, banco)) {
                std::fprintf(stderr, "bench_sped_tela: the program did not reach %s\n", qUtf8Printable(banco));
                codigo = 1;
                break;
            }
            CriarTabelasSped();
            catalogo.CriaGradeMovimento(nullptr);  // the station's own copy is made from it
            DefinirTabelasMaquina();
            ExecSped(adm, "use `" + banco + "`");
            std::printf("bench_sped_tela: filling a month of %d sales...\n", vendas);
            std::fflush(stdout);
            if (!Encher(adm, vendas)) codigo = 1;
            if (codigo == 0) {
                const Corrida r = Siga(pasta + "/txt/SpedFiscal.txt");
                std::printf("vendas %d segundos %.2f pico_mb %.1f ms_por_venda %.4f\n", vendas, r.segundos,
                            double(r.picoKb) / 1024, r.segundos * 1000 / vendas);
                std::fprintf(stderr, "bench_sped_tela: %d lines, %d C100, %d lines of criticisms\n", r.linhas,
                             r.c100, r.criticas);
                std::fflush(stdout);
                if (r.c100 != vendas) {
                    std::fprintf(stderr, "bench_sped_tela: expected %d C100, got %d\n", vendas, r.c100);
                    codigo = 1;
                }
                ultima = r;
                if (i + 1 == tamanhos.size()) {
                    QTemporaryDir saida;
                    geracao = GerarBlocosCDE(saida.path(), kMes);
                }
            }
            ExecSped(adm, "drop database if exists `" + banco + "`");
            ExecSped(adm, "drop database if exists `" + banco + "tmp`");
        }
        GenericoDb = nullptr;
        ZvDb = nullptr;
    }
    if (codigo == 0 && geracao.Total() > 0) {
        std::fprintf(stderr, "bench_sped_tela: gathering of blocks C, D and E %.2f s (C %.2f, D and E %.2f, "
                             "writing %.2f)\n", geracao.Total(), geracao.coleta, geracao.coletaDE, geracao.escrita);
        std::printf("razao_geracao %.2f\n", ultima.segundos / geracao.Total());
    }
    return codigo;
}
