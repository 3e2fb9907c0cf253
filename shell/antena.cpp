#include "shell/antena.h"

#include "core/funcoesdata.h"
#include "core/mensagens.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "database/tabelasmaquina.h"
#include "database/zvdb.h"
#include "shell/frames.h"
#include "shell/intercambio.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setMinimumHeight(32);
    return b;
}

const char *const kEntradas[] = {"Cliente",
                                 "Estoque",
                                 "Forma de Pagamento",
                                 "Grupo de Estoque",
                                 "Movimento de Estoque",
                                 "Sub-Grupo de Estoque",
                                 "Vendedor",
                                 "Movimento Financeiro",
                                 "Fornecedor",
                                 "Alteração de Preço"};

}  // namespace

TAntena::TAntena(QWidget *dono) : ui::ZvForm(dono) {
    setObjectName(QStringLiteral("Antena"));
    setWindowTitle(QStringLiteral("Capturar Dados FTP"));
    m_paineis = new QStackedLayout(this);

    PnAntena = new QWidget(this);
    PnAntena->setObjectName(QStringLiteral("PnAntena"));
    auto *la = new QVBoxLayout(PnAntena);
    PgAntena = new QTabWidget(PnAntena);
    PgAntena->setObjectName(QStringLiteral("PgAntena"));
    PertinenteMatriz = new QWidget;
    PertinenteMatriz->setObjectName(QStringLiteral("PertinenteMatriz"));
    auto *lm = new QVBoxLayout(PertinenteMatriz);
    BtMatrizEnviarFilial = Botao(PertinenteMatriz, "BtMatrizEnviarFilial", QStringLiteral("Enviar Arquivos para Filial"));
    BtMatrizReceberFilial = Botao(PertinenteMatriz, "BtMatrizReceberFilial", QStringLiteral("Receber dados das Filiais"));
    BtFilialEnviarMatriz1 = Botao(PertinenteMatriz, "BtFilialEnviarMatriz1", QStringLiteral("Enviar Movimento para Matriz"));
    BtFilialReceberMatriz1 = Botao(PertinenteMatriz, "BtFilialReceberMatriz1", QStringLiteral("Receber dados da Matriz"));
    for (QPushButton *b : {BtMatrizEnviarFilial, BtMatrizReceberFilial, BtFilialEnviarMatriz1, BtFilialReceberMatriz1})
        lm->addWidget(b);
    PertinenteFilial = new QWidget;
    PertinenteFilial->setObjectName(QStringLiteral("PertinenteFilial"));
    auto *lf = new QVBoxLayout(PertinenteFilial);
    BtFilialEnviarMatriz = Botao(PertinenteFilial, "BtFilialEnviarMatriz", QStringLiteral("&1 - Enviar Movimento para Matriz"));
    BtFilialReceberMatriz = Botao(PertinenteFilial, "BtFilialReceberMatriz", QStringLiteral("&2 - Receber dados da Matriz"));
    lf->addWidget(BtFilialEnviarMatriz);
    lf->addWidget(BtFilialReceberMatriz);
    lf->addStretch();
    PgAntena->addTab(PertinenteMatriz, QStringLiteral("1 - Pertinente a Matriz"));
    PgAntena->addTab(PertinenteFilial, QStringLiteral("2 -  Pertinentes a Filial"));
    AntenaSaida = Botao(PnAntena, "AntenaSaida", QStringLiteral("Esc"));
    la->addWidget(PgAntena);
    la->addWidget(AntenaSaida, 0, Qt::AlignRight);

    PnPeriodo = new QWidget(this);
    PnPeriodo->setObjectName(QStringLiteral("PnPeriodo"));
    auto *lp = new QGridLayout(PnPeriodo);
    auto data = [this](const char *nome) {
        auto *e = new QLineEdit(PnPeriodo);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setMinimumWidth(110);
        return e;
    };
    Inicio = data("Inicio");
    Fim = data("Fim");
    lp->addWidget(new QLabel(QStringLiteral("Início"), PnPeriodo), 0, 0);
    lp->addWidget(Inicio, 1, 0);
    lp->addWidget(new QLabel(QStringLiteral("Fim"), PnPeriodo), 0, 1);
    lp->addWidget(Fim, 1, 1);
    SigaPeriodo = Botao(PnPeriodo, "SigaPeriodo", QStringLiteral("(Enter) Siga"));
    SaidaPeriodo = Botao(PnPeriodo, "SaidaPeriodo", QStringLiteral("(Esc) Saída"));
    lp->addWidget(SigaPeriodo, 2, 0);
    lp->addWidget(SaidaPeriodo, 2, 1);

    PnFilial = new QWidget(this);
    PnFilial->setObjectName(QStringLiteral("PnFilial"));
    auto *lc = new QVBoxLayout(PnFilial);
    BoxFilial = new QListWidget(PnFilial);
    BoxFilial->setObjectName(QStringLiteral("BoxFilial"));
    PnImportar = new QLabel(PnFilial);
    PnImportar->setObjectName(QStringLiteral("PnImportar"));
    EscolhaSiga = Botao(PnFilial, "EscolhaSiga", QStringLiteral("(Enter) Siga"));
    SaidaFilial = Botao(PnFilial, "SaidaFilial", QStringLiteral("(Esc) Saída"));
    auto *lb = new QHBoxLayout;
    lb->addWidget(EscolhaSiga);
    lb->addWidget(SaidaFilial);
    lc->addWidget(BoxFilial);
    lc->addWidget(PnImportar);
    lc->addLayout(lb);

    m_paineis->addWidget(PnAntena);
    m_paineis->addWidget(PnPeriodo);
    m_paineis->addWidget(PnFilial);

    connect(BtMatrizEnviarFilial, &QPushButton::clicked, this, [this] { BtAntena(QStringLiteral("MATRIZ-ENVIAR-FILIAL")); });
    connect(BtMatrizReceberFilial, &QPushButton::clicked, this, [this] { BtAntena(QStringLiteral("MATRIZ-RECEBER-FILIAL")); });
    for (QPushButton *b : {BtFilialEnviarMatriz, BtFilialEnviarMatriz1})
        connect(b, &QPushButton::clicked, this, [this] { BtAntena(QStringLiteral("FILIAL-ENVIAR-MATRIZ")); });
    for (QPushButton *b : {BtFilialReceberMatriz, BtFilialReceberMatriz1})
        connect(b, &QPushButton::clicked, this, [this] { BtAntena(QStringLiteral("FILIAL-RECEBER-MATRIZ")); });
    connect(AntenaSaida, &QPushButton::clicked, this, [this] { reject(); });
    connect(SigaPeriodo, &QPushButton::clicked, this, [this] { SigaPeriodoClick(); });
    connect(SaidaPeriodo, &QPushButton::clicked, this, [this] { SaidaPeriodoClick(); });
    connect(EscolhaSiga, &QPushButton::clicked, this, [this] { EscolhaSigaClick(); });
    connect(SaidaFilial, &QPushButton::clicked, this, [this] { SaidaPeriodoClick(); });
    resize(420, 300);
}

void TAntena::Preparar(const QString &modo) {
    DadosCapturados = false;
    const bool filial = modo == QLatin1String("FILIAL");
    PgAntena->setCurrentWidget(filial ? PertinenteFilial : PertinenteMatriz);
    PgAntena->setTabVisible(PgAntena->indexOf(filial ? PertinenteMatriz : PertinenteFilial), false);
    setWindowTitle(QStringLiteral("Capturar Dados FTP"));
    m_paineis->setCurrentWidget(PnAntena);
    (filial ? BtFilialEnviarMatriz : BtMatrizEnviarFilial)->setFocus();
}

bool TAntena::MostraAntena(const QString &modo) {
    Preparar(modo);
    exec();
    return DadosCapturados;
}

void TAntena::BtAntena(const QString &modo) {
    if (EnderecoFTP.trimmed().isEmpty() || SenhaFTP.isEmpty() || UsuarioFTP.trimmed().isEmpty() ||
        FilialFTP.trimmed().isEmpty() || MatrizFTP.trimmed().isEmpty()) {
        MostrarMensagem(QStringLiteral("É necessário Configurar os Dados referentes a Conexão com a Internet, ") +
                            QStringLiteral("Endereço FTP, Usuário FTP, Senha FTP, Empresa Local e Empresa Matriz. Verifique."),
                        QStringLiteral("Falta de Configuração"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    ModoAntena = modo;
    MostraPeriodo();
}

void TAntena::MostraPeriodo() {
    setWindowTitle(QStringLiteral("Defina o Período"));
    const QString hoje = (DataServidor.isValid() ? DataServidor : QDate::currentDate()).toString(QStringLiteral("dd/MM/yyyy"));
    Inicio->setText(hoje);
    Fim->setText(hoje);
    m_paineis->setCurrentWidget(PnPeriodo);
    Inicio->setFocus();
}

void TAntena::SaidaPeriodoClick() {
    setWindowTitle(QStringLiteral("Capturar Dados FTP"));
    m_paineis->setCurrentWidget(PnAntena);
}

void TAntena::SigaPeriodoClick() {
    const QDate inicio = ConverterTextoData(Inicio->text()), fim = ConverterTextoData(Fim->text());
    // A period that is no period would send or merge nothing sensible.
    if (!inicio.isValid() || !fim.isValid() || fim < inicio) {
        MostrarMensagem(QStringLiteral("Período inválido, verifique as datas de Início e Fim."),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    if (ModoAntena == QLatin1String("FILIAL-ENVIAR-MATRIZ")) {
        FilialEnviarMatriz(inicio, fim);
        accept();
    } else if (ModoAntena == QLatin1String("FILIAL-RECEBER-MATRIZ")) {
        DadosCapturados = FilialReceberMatriz(inicio, fim);
        accept();
    } else if (ModoAntena == QLatin1String("MATRIZ-ENVIAR-FILIAL")) {
        EscolheArquivo();
    } else if (ModoAntena == QLatin1String("MATRIZ-RECEBER-FILIAL")) {
        EscolheFilial();
    }
}

void TAntena::EscolheArquivo() {
    setWindowTitle(QStringLiteral("Escolha os Arquivos"));
    m_escolhaMatriz = true;
    BoxFilial->clear();
    for (const char *e : kEntradas) {
        auto *item = new QListWidgetItem(QString::fromUtf8(e), BoxFilial);
        item->setCheckState(QString::fromUtf8(e) == QLatin1String("Estoque") ? Qt::Checked : Qt::Unchecked);
    }
    m_paineis->setCurrentWidget(PnFilial);
    BoxFilial->setFocus();
}

void TAntena::EscolheFilial() {
    m_escolhaMatriz = false;
    BoxFilial->clear();
    QSqlQuery q;
    QString primeira;
    if (ZvDb && AbreSql(q, &ZvDb->Tmp, QStringLiteral("select descricao from ") + TabelaTempEmpresaV +
                                           QStringLiteral(" order by descricao"))) {
        while (q.next()) {
            const QString d = q.value(0).toString();
            if (primeira.isEmpty()) primeira = d;
            if (d.compare(MatrizFTP, Qt::CaseInsensitive) != 0)
                (new QListWidgetItem(d, BoxFilial))->setCheckState(Qt::Checked);
        }
    }
    if (BoxFilial->count() == 0 && !primeira.isEmpty())
        (new QListWidgetItem(primeira, BoxFilial))->setCheckState(Qt::Checked);
    m_paineis->setCurrentWidget(PnFilial);
    BoxFilial->setFocus();
}

QStringList TAntena::Marcados() const {
    QStringList r;
    for (int i = 0; i < BoxFilial->count(); ++i)
        if (BoxFilial->item(i)->checkState() == Qt::Checked) r << BoxFilial->item(i)->text();
    return r;
}

void TAntena::EscolhaSigaClick() {
    const QDate inicio = ConverterTextoData(Inicio->text()), fim = ConverterTextoData(Fim->text());
    if (m_escolhaMatriz) {
        MatrizEnviarFilial(Marcados(), inicio, fim);
    } else {
        if (Marcados().isEmpty()) {
            MatrizReceberFilial({}, inicio, fim);
        } else {
            DadosCapturados = MatrizReceberFilial(Marcados(), inicio, fim);
        }
    }
    accept();
}

void TAntena::keyPressEvent(QKeyEvent *evento) {
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    const bool esc = evento->key() == Qt::Key_Escape;
    QWidget *atual = m_paineis->currentWidget();
    if (atual == PnPeriodo && enter) {
        if (focusWidget() == Inicio) Fim->setFocus();
        else SigaPeriodoClick();
        return;
    }
    if (atual == PnFilial && enter) {
        EscolhaSigaClick();
        return;
    }
    if ((atual == PnPeriodo || atual == PnFilial) && esc) {
        SaidaPeriodoClick();
        return;
    }
    ui::ZvForm::keyPressEvent(evento);
}

void RegistrarAntena() {
    FormulariosModulos().insert(QStringLiteral("TAntena"),
                                [] { (new TAntena(FormPrincipal))->MostraAntena(QStringLiteral("MATRIZ")); });
}

}  // namespace zv
