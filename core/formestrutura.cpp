/*
 * Runs the table structure and indexing passes behind a small progress window.
 * ExecutarPasseEstrutura builds the window and marks its boxes, then either waits for the user or
 * starts the pass itself; SigaIndexaClick picks the pass and IndexarAgora walks through the steps
 * of the longer ones. Tables that fail are left in the shared Variaveis->ArquivoNaoCriado,
 * gathered into the window's own list and judged by PasseCompleto. GravarVersao must come after
 * that verdict, because a recorded version says the structure is up to date. Code outside the
 * class reaches the window through one shared pointer, set by the constructor and cleared by
 * FormClose.
 */
#include "core/formestrutura.h"

#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/inicio.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/estrutura.h"
#include "core/estruturamanutencao.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

// The one window of its kind that exists and is not closed.
QPointer<TFormIndexa> &janelaAberta() {
    // Handed out by reference so that the constructor and FormClose can write it. The QPointer
    // turns null by itself when the window is destroyed, but deletion may come later than the
    // close, so FormClose clears it without waiting.
    static QPointer<TFormIndexa> j;
    return j;
}

// Column names cannot be bound as SQL parameters, so GravarVersao joins them into the statement
// text after this check. An empty name, one of 65 characters or one with a space or a quote fails,
// and the update it was meant for is skipped.
bool ColunaValida(const QString &nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return re.match(nome).hasMatch();
}

}  // namespace

// One instance for the whole process, created on the first call. The reference lets a caller fill
// in the hooks that IndexarAgora tests before calling.
ServicosIndexacao &ServicosFormIndexa() {
    static ServicosIndexacao s;
    return s;
}

// Null before the first window is built and again once it has closed, so callers must test the
// result.
TFormIndexa *JanelaIndexacao() { return janelaAberta().data(); }

// Moves the names instead of copying them: emptying the source means the next call brings only
// what failed since. With falhas holding a and the source holding a and b, falhas ends as a, b and
// the source is empty. Without Variaveis falhas stays as it was.
void JuntarTabelasNaoCriadas(QStringList &falhas) {
    if (!Variaveis) return;
    for (const QString &t : std::as_const(Variaveis->ArquivoNaoCriado))
        if (!falhas.contains(t)) falhas << t;
    Variaveis->ArquivoNaoCriado.clear();
}

QString TextoTabelasNaoCriadas(const QStringList &tabelas) {
    return QStringLiteral("tabelas não atualizadas: ") + tabelas.join(QStringLiteral(", "));
}

void AvisarTabelasNaoCriadas(const QStringList &tabelas) {
    // Filled in by the call below but not read: this message only informs.
    QString resposta;
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível atualizar a estrutura destas tabelas: ") +
                        tabelas.join(QStringLiteral(", ")) +
                        QStringLiteral(". A atualização não foi registrada e será feita de novo no próximo início."),
                    QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, Cor::Vermelho, 0, 0, nullptr, false,
                    nullptr, nullptr, 0, QStringLiteral("SIM"), resposta);
    RegistrarLog(QStringLiteral("Atualizar Estrutura"), TextoTabelasNaoCriadas(tabelas));
}

ui::ZvGauge *MedidorJanelaIndexacao() {
    TFormIndexa *j = JanelaIndexacao();
    return j ? j->Ga01 : nullptr;
}

// Does nothing when no window is open, so table code can call it whether or not a pass is being
// shown. Each call moves the gauge one step, which is why the passes hand EstruturaTabelas a gauge
// figure of their own.
void AnalisandoTabelaJanela(const QString &tabela) {
    TFormIndexa *j = JanelaIndexacao();
    if (!j) return;
    j->LbNomeArquivo->setText(tabela);
    j->Ga01->Avancar();
    ui::ProcessarMensagens();
}

TFormIndexa::TFormIndexa(QWidget *parent) : ui::ZvForm(parent, Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FormIndexa"));
    setWindowTitle(QStringLiteral("Verificação de Integridade dos arquivos"));
    // Closing also destroys the window, so a holder needs a QPointer and must not delete it after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);

    LogoZelvarMenu = new QLabel(this);
    LogoZelvarMenu->setObjectName(QStringLiteral("LogoZelvarMenu"));
    LogoZelvarMenu->setAlignment(Qt::AlignCenter);
    LogoZelvarMenu->setMinimumHeight(70);
    LogoZelvarMenu->setStyleSheet(QStringLiteral("background-color: #000080; color: white; font: bold 22px;"));
    LogoZelvarMenu->setText(QStringLiteral("Zelvar"));

    LbEtapa1 = new QLabel(QStringLiteral("Etapa"), this);
    LbEtapa1->setObjectName(QStringLiteral("LbEtapa1"));
    QFont negrito = LbEtapa1->font();
    negrito.setBold(true);
    LbEtapa1->setFont(negrito);
    LbEtapa1->setWordWrap(true);

    Ga01 = new ui::ZvGauge(ui::ZvGauge::Tipo::Horizontal, this);
    Ga01->setObjectName(QStringLiteral("Ga01"));
    Ga01->CorFundo = Qt::white;
    Ga01->CorFrente = QColor(0, 0, 128);
    Ga01->setStyleSheet(QStringLiteral("color: yellow; font-weight: bold;"));
    Ga01->setMinimumHeight(22);

    LbNomeArquivo = new QLabel(this);
    LbNomeArquivo->setObjectName(QStringLiteral("LbNomeArquivo"));

    SigaIndexa = new QPushButton(QStringLiteral("&Siga"), this);
    SigaIndexa->setObjectName(QStringLiteral("SigaIndexa"));
    SigaIndexa->setToolTip(QStringLiteral("Executar"));
    SigaIndexa->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    SaidaIndexa = new QPushButton(QStringLiteral("Esc"), this);
    SaidaIndexa->setObjectName(QStringLiteral("SaidaIndexa"));
    SaidaIndexa->setToolTip(QStringLiteral("Sair de IndexarDoc"));
    SaidaIndexa->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    CkRede = new QCheckBox(QStringLiteral("Indexar arquivos da rede"), this);
    CkLocal = new QCheckBox(QStringLiteral("Indexar arquivos Local"), this);
    CkTmp = new QCheckBox(QStringLiteral("Indexar arquivos Tmp"), this);
    CkEstrutura = new QCheckBox(QStringLiteral("Atualizar Estrutura (exclusivo)"), this);
    CkRede->setObjectName(QStringLiteral("CkRede"));
    CkLocal->setObjectName(QStringLiteral("CkLocal"));
    CkTmp->setObjectName(QStringLiteral("CkTmp"));
    CkEstrutura->setObjectName(QStringLiteral("CkEstrutura"));

    // Only configured here: SigaIndexaClick starts it when a pass begins and FormClose stops it.
    TimerRefresh = new QTimer(this);
    TimerRefresh->setObjectName(QStringLiteral("TimerRefresh"));
    TimerRefresh->setInterval(5000);

    auto *caixa = new QVBoxLayout(this);
    caixa->addWidget(LogoZelvarMenu);
    caixa->addWidget(LbEtapa1);
    caixa->addWidget(Ga01);
    caixa->addWidget(LbNomeArquivo);
    auto *marcas = new QGridLayout;
    marcas->addWidget(CkRede, 0, 0);
    marcas->addWidget(CkLocal, 0, 1);
    marcas->addWidget(CkTmp, 1, 0);
    marcas->addWidget(CkEstrutura, 1, 1);
    caixa->addLayout(marcas);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(SigaIndexa);
    botoes->addWidget(SaidaIndexa);
    caixa->addLayout(botoes);
    setFixedSize(440, 280);

    // The signal is clicked, not toggled, so setChecked() from code does not run these handlers.
    // The handlers can clear one another's boxes without a chain of calls, and
    // ExecutarPasseEstrutura can set the boxes exactly as asked.
    connect(CkEstrutura, &QCheckBox::clicked, this, [this] { CkEstruturaClick(); });
    connect(CkRede, &QCheckBox::clicked, this, [this] { CkRedeClick(); });
    connect(CkLocal, &QCheckBox::clicked, this, [this] { CkLocalClick(); });
    connect(CkTmp, &QCheckBox::clicked, this, [this] { CkTmpClick(); });
    connect(TimerRefresh, &QTimer::timeout, this, [this] { TimerRefreshTimer(); });
    connect(SaidaIndexa, &QPushButton::clicked, this, [this] { SaidaIndexaClick(); });
    // EAbort is the silent cancel, for instance when the user does not answer SIM. It has to end
    // here, since Qt does not support exceptions leaving a slot.
    connect(SigaIndexa, &QPushButton::clicked, this, [this] {
        try {
            SigaIndexaClick(true);
        } catch (const EAbort &) {
        }
    });

    // Registered only after the label and the gauge exist, because AnalisandoTabelaJanela uses
    // both without testing them.
    janelaAberta() = this;
    FormCreate();
}

// Covers a window destroyed without having been closed. The child widgets are still alive in this
// body, so FormClose can stop the timer.
TFormIndexa::~TFormIndexa() {
    if (!m_fechou) FormClose();
}

void TFormIndexa::FormCreate() {
    AjustarResolucao(this);
    // Holds while the window lives; FormClose puts back S.
    MostrarProgressoEstrutura = QStringLiteral("N");
    ui::ProcessarMensagens();
}

void TFormIndexa::FormShow() { ui::ProcessarMensagens(); }

// Undoes the global state set by FormCreate and IndexarAgora. It can run more than once, as
// close() may be called again on a window awaiting deletion, so each step must stand repetition.
void TFormIndexa::FormClose() {
    m_fechou = true;
    TimerRefresh->stop();
    IndexacaoNaJanela = false;
    MostrarProgressoEstrutura = QStringLiteral("S");
    // A newer window may have registered itself in the meantime, and its entry must stay.
    if (janelaAberta() == this) janelaAberta() = nullptr;
}

void TFormIndexa::closeEvent(QCloseEvent *evento) {
    FormClose();
    ui::ZvForm::closeEvent(evento);
}

void TFormIndexa::showEvent(QShowEvent *evento) {
    ui::ZvForm::showEvent(evento);
    FormShow();
}

// Marking the structure box clears the other three; unmarking it changes nothing. The three
// handlers below do the reverse, so by clicking, the user can combine those three but not join
// them with the structure box.
void TFormIndexa::CkEstruturaClick() {
    if (!CkEstrutura->isChecked()) return;
    CkRede->setChecked(false);
    CkLocal->setChecked(false);
    CkTmp->setChecked(false);
}

void TFormIndexa::CkRedeClick() {
    if (CkRede->isChecked()) CkEstrutura->setChecked(false);
}
void TFormIndexa::CkLocalClick() {
    if (CkLocal->isChecked()) CkEstrutura->setChecked(false);
}
void TFormIndexa::CkTmpClick() {
    if (CkTmp->isChecked()) CkEstrutura->setChecked(false);
}

void TFormIndexa::TimerRefreshTimer() { ui::ProcessarMensagens(); }

void TFormIndexa::SaidaIndexaClick() { close(); }

void TFormIndexa::Etapa(const QString &texto) {
    LbEtapa1->setText(texto);
    // The label keeps only the latest step; this list keeps them all in order.
    EtapasMostradas.append(texto);
    ui::ProcessarMensagens();
}

// Writes the version to as many as three places: the machine's configuration table, the network
// table when rede is true, and a text file. Each update has its own conditions, so one being
// skipped does not stop the other, and the file is written in any case. Call it only after
// PasseCompleto has returned true.
void TFormIndexa::GravarVersao(bool rede) {
    // Quoted for use in the SQL text; the file below receives the bare value.
    const QString versao = ColocarAspas(VersaoPrograma);
    const QString colunaMaquina = NomeVariavelVersaoConfig.text();
    // The table name and the column name both become part of the statement, so both are checked
    // first. The machine code is what follows the first nine characters of the table name.
    if (CodigoMaquinaValido(TabelaConfigGrl.mid(9)) && ColunaValida(colunaMaquina))
        ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigGrl + " set " + colunaMaquina + "=" + versao);
    const QString colunaRede = NomeVariavelVersaoRede.text();
    if (rede && ColunaValida(colunaRede) && ZvDb)
        ExecutaSql(QStringLiteral("update configversao set ") + colunaRede + "=" + versao, &ZvDb->Rede, true);
    const QString arquivo = CaminhoSistema(QStringLiteral("nuv/desktop5.txt"));
    // Creates the missing folders of the path and succeeds when they already exist.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    GravarLinhaArquivo(arquivo, VersaoPrograma);
}

void TFormIndexa::Coletar() { JuntarTabelasNaoCriadas(TabelasNaoCriadas); }

// The verdict on a pass: true when no table failed, false after warning the user and logging the
// names. It collects once more first, so failures of the last step count too.
bool TFormIndexa::PasseCompleto() {
    Coletar();
    // Names returned by AtualizarEstrutura are appended without a test for repeats. If x had
    // already failed and x, y come back, the list x, x, y becomes x, y before it is shown.
    TabelasNaoCriadas.removeDuplicates();
    if (TabelasNaoCriadas.isEmpty()) return true;
    AvisarTabelasNaoCriadas(TabelasNaoCriadas);
    return false;
}

void TFormIndexa::MensagemFinal() {
    MostrarMensagem(ApelidoUsuario + QStringLiteral(" todos os arquivo foram indexados !!! "),
                    QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Verde);
}

// Runs the pass the boxes ask for. With doBotao false the questions are skipped, as nobody may be
// there to answer them.
void TFormIndexa::SigaIndexaClick(bool doBotao) {
    if (doBotao) {
        if (!CkRede->isChecked() && !CkLocal->isChecked() && !CkTmp->isChecked() && !CkEstrutura->isChecked())
            MostrarMensagem(ApelidoUsuario + QStringLiteral(" é necessário marcar que tipo de indexação ") +
                                "deseja fazer !!!",
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho, CkRede);
        QString resposta;
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" deseja fazer a verificação de integridade dos arquivos ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?"), 0, Cor::Amarelo, 20, 0, nullptr, false,
                        nullptr, nullptr, 0, QStringLiteral("SIM"), resposta);
        if (resposta != QLatin1String("SIM")) Abortar();
    }
    // Both lists are emptied because the window can stay open after a failed pass; old names would
    // otherwise make the next attempt fail as well.
    TabelasNaoCriadas.clear();
    if (Variaveis) Variaveis->ArquivoNaoCriado.clear();
    // Only the first marked box in this order is acted on. With CkRede and CkLocal both marked
    // just R1 runs, and it has its own steps for the maq, local and tmp tables.
    if (CkEstrutura->isChecked()) {
        TimerRefresh->start();
        Etapa(QStringLiteral("Atualizando a estrutura dos arquivos para a versão ") + VersaoPrograma);
        TabelasNaoCriadas << AtualizarEstrutura();
        // Leaves before the version is recorded and keeps the window open, unlike the failures in
        // IndexarAgora, which close it.
        if (!PasseCompleto()) return;
        GravarVersao(true);
        // Done: the gauge full, the step said, and the window out of the way.
        Ga01->DefinirPosicao(Ga01->Maximo());
        Etapa(QStringLiteral("Estrutura dos arquivos atualizada"));
        LbNomeArquivo->clear();
        RegistrarLog(QStringLiteral("Atualizar Estrutura"),
                     QStringLiteral("estrutura atualizada para a versão ") + VersaoPrograma);
        close();
    } else if (CkRede->isChecked()) {
        TimerRefresh->start();
        IndexarAgora(QStringLiteral("R1"));
    } else if (CkLocal->isChecked()) {
        TimerRefresh->start();
        IndexarAgora(QStringLiteral("R2"));
    } else if (CkTmp->isChecked()) {
        TimerRefresh->start();
        Etapa(QStringLiteral("Indexando Arquivos Tmp"));
        EstruturaTabelas(QString(), QString(), QStringLiteral("tmp"), QString(), 80);
        // Called for its warning alone: a tmp pass records no version and does not close the
        // window.
        PasseCompleto();
    }
}

// R1 is the network pass and R2 the local one; another value returns at once, with the window left
// open. Coletar follows the steps so their failures reach the window's list before PasseCompleto
// judges the whole pass.
void TFormIndexa::IndexarAgora(const QString &rotina) {
    // When true, R1 starts at step 3/6 and R2 at 5/5. The step labels keep their numbers.
    const bool relatorio = ModuloRelatorio == QLatin1String("S");
    const QString modulo = NomeModulo.text();
    if (rotina == QLatin1String("R1")) {
        if (!relatorio) {
            Etapa(QStringLiteral("1/6 Arquivos Rede"));
            // Stays true until FormClose, whichever way the pass ends.
            IndexacaoNaJanela = true;
            const QString banco = ZvDb ? ZvDb->Rede.NomeBanco : QString();
            EstruturaTabelas(banco, QStringLiteral("Básico"), QStringLiteral("rede"), QString(), 330);
            Coletar();
            struct Modulo {
                bool aplica;
                const char *grupo;
                int medidor;
            };
            // The order matters, because the loop stops at the first match: a module name
            // containing both Sindicato and Pet gets only the Sindicato tables. Four entries look
            // for a part of the name, while the Clínica entry needs the whole name to be equal.
            const Modulo modulos[] = {
                {modulo.contains(QLatin1String("Sindicato")), "Sindicato", 30},
                {modulo.contains(QLatin1String("Pet")), "Pet", 48},
                {modulo.contains(QLatin1String("Cindora")), "Cindora", 4},
                {modulo == QLatin1String("Zelvar Desktop Dental"), "Clínica", 4},
                {modulo.contains(QStringLiteral("Produção")), "Produção", 44},
            };
            for (const Modulo &m : modulos)
                if (m.aplica) {
                    // The group names are plain char strings with accented letters, so they must
                    // be decoded as UTF-8; reading them as Latin-1 would garble Clínica and
                    // Produção.
                    EstruturaTabelas(banco, QString::fromUtf8(m.grupo), QStringLiteral("rede"), QString(), m.medidor);
                    Coletar();
                    break;
                }
            TabelasNaoCriadas << AtualizarEstrutura();
            Etapa(QStringLiteral("2/6 Config Rede"));
            VerificaCfBlob();
            Coletar();
        }
        Etapa(QStringLiteral("3/6 Arquivos Maq"));
        EstruturaTabelas(QString(), QString(), QStringLiteral("maq"), QString(), 24);
        Coletar();
        Etapa(QStringLiteral("4/6 Arquivos Locais"));
        EstruturaTabelasLocais(QString());
        Coletar();
        Etapa(QStringLiteral("5/6 Config Local"));
        VerificaTabelasMaquina();
        Coletar();
        Etapa(QStringLiteral("6/6 Arquivos Tmp"));
        EstruturaTabelas(QString(), QString(), QStringLiteral("tmp"), QString(), 80);
        // A failed table ends the pass here without GravarVersao, so the recorded version does not
        // move ahead of the structure.
        if (!PasseCompleto()) {
            close();
            return;
        }
        GravarVersao(true);
    } else if (rotina == QLatin1String("R2")) {
        if (!relatorio) {
            Etapa(QStringLiteral("1/5 Arquivos Maq"));
            EstruturaTabelas(QString(), QString(), QStringLiteral("maq"), QString(), 80);
            Coletar();
            Etapa(QStringLiteral("2/5 Arquivos Locais"));
            EstruturaTabelasLocais(QString());
            Coletar();
            Etapa(QStringLiteral("3/5 Configuração Local"));
            VerificaTabelasMaquina();
            Coletar();
            Etapa(QStringLiteral("4/5 Cest pelo NCM"));
            PreencheCestPeloNcm(QString(), QString());
        }
        // The hook is optional and is skipped when unset. It stands outside the block above, so it
        // also runs when ModuloRelatorio is S.
        if (ServicosFormIndexa().repararIdsDuplicados) ServicosFormIndexa().repararIdsDuplicados();
        Etapa(QStringLiteral("5/5 Arquivos Tmp"));
        EstruturaTabelas(QString(), QString(), QStringLiteral("tmp"), QString(), 80);
        if (!PasseCompleto()) {
            close();
            return;
        }
        // With false the version in the network table is left alone, since this pass did not work
        // on the network tables.
        GravarVersao(false);
    } else {
        return;
    }
    // A pass run unattended (first start, upgrade) leaves nothing the user has to dismiss.
    if (!SigaIndexa->isHidden()) MensagemFinal();
    else RegistrarLog(QStringLiteral("Indexação"), ApelidoUsuario + QStringLiteral(" todos os arquivo foram indexados"));
    close();
}

// Creates the window and runs one pass in it. Attended, the user starts the pass with the button;
// unattended, it starts here without questions and the window is closed at the end.
void ExecutarPasseEstrutura(const PasseEstrutura &passe) {
    // A QPointer because the pass may close the window, which destroys it; the test at the end
    // depends on this.
    QPointer<TFormIndexa> janela = new TFormIndexa;
    janela->CkRede->setChecked(passe.CkRede);
    janela->CkLocal->setChecked(passe.CkLocal);
    janela->CkTmp->setChecked(passe.CkTmp);
    janela->CkEstrutura->setChecked(passe.CkEstrutura);
    if (!passe.desassistido) {
        // Opened for the person at the screen: it says why it is there and what "Siga" does.
        if (passe.CkEstrutura && !passe.CkRede && !passe.CkLocal && !passe.CkTmp)
            janela->LbEtapa1->setText(QStringLiteral("Versão nova instalada: falta atualizar a estrutura dos ") +
                                      QStringLiteral("arquivos. Tecle (Siga) para atualizar agora."));
        janela->exec();
        return;
    }
    janela->SigaIndexa->setEnabled(false);
    // Hiding the button is also the signal IndexarAgora reads through isHidden() to log the end of
    // the pass instead of showing a message.
    janela->SigaIndexa->hide();
    janela->SaidaIndexa->setEnabled(false);
    janela->SaidaIndexa->hide();
    // show() returns at once, where exec() would wait for the user, so the pass can be started
    // from the next lines.
    janela->show();
    try {
        janela->SigaIndexaClick(false);
    } catch (const EAbort &) {
    }
    // Closes a window the pass left open, as after a tmp pass, a failed structure update or an
    // EAbort. When the pass has already closed it but it is not yet destroyed, this second close
    // is harmless.
    if (janela) janela->SaidaIndexaClick();
}

}  // namespace zv
