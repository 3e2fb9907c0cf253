/*
 * Shows a small modal window that runs the program's update and reports its progress, plus the
 * menu frame whose button opens it. A click on the update button hands the work to
 * ExecutarAtualizacao, whose progress texts come back through a callback into Linha, which keeps
 * them in m_linhas and repaints the notice box. The result then decides whether the window just
 * closes, warns first, or shuts the session and the program down. RegistrarAtualizacao must run
 * before the shell can find the window or the frame by name.
 */
#include "shell/atualizarversao.h"

#include "core/atualizacao.h"
#include "base/mensagens.h"
#include "core/rede.h"
#include "core/sessoes.h"
#include "core/variaveis.h"
#include "database/ganchosbanco.h"
#include "platform/ui/censo.h"
#include "platform/ui/trabalho.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

TFrmAtualiza::TFrmAtualiza(QWidget *dono)
    : ui::ZvForm(dono, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FrmAtualiza"));
    setWindowTitle(QStringLiteral("Atualização de versão"));
    // The code that opens this window keeps no pointer to it, so closing is what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    PnGeral = new QWidget(this);
    PnGeral->setObjectName(QStringLiteral("PnGeral"));
    auto *geral = new QVBoxLayout(this);
    geral->setContentsMargins(0, 0, 0, 0);
    geral->addWidget(PnGeral);
    auto *pn = new QVBoxLayout(PnGeral);

    auto *linha = new QHBoxLayout;
    ImAtualiza = new QLabel(PnGeral);
    ImAtualiza->setObjectName(QStringLiteral("ImAtualiza"));
    ImAtualiza->setPixmap(FiguraShell(QStringLiteral("download48")));
    BtAtualizar = new QPushButton(QStringLiteral("Atualizar"), PnGeral);
    BtAtualizar->setObjectName(QStringLiteral("BtAtualizar"));
    BtAtualizar->setToolTip(QStringLiteral("Atualizar sua versão agora"));
    BtAtualizar->setIcon(FiguraShell(QStringLiteral("download48"), QSize(24, 24)));
    BtSaida = new QPushButton(QStringLiteral("Saída"), PnGeral);
    BtSaida->setObjectName(QStringLiteral("BtSaida"));
    BtSaida->setToolTip(QStringLiteral("Saída ( esc )"));
    BtSaida->setIcon(FiguraShell(QStringLiteral("saida48"), QSize(24, 24)));
    linha->addWidget(ImAtualiza);
    linha->addStretch(1);
    linha->addWidget(BtAtualizar);
    linha->addWidget(BtSaida);
    pn->addLayout(linha);

    MnAvisos = new QPlainTextEdit(PnGeral);
    MnAvisos->setObjectName(QStringLiteral("MnAvisos"));
    MnAvisos->setReadOnly(true);
    ui::NaoSaoDados(MnAvisos);  // the update's notices, shown to be read
    MnAvisos->setMinimumSize(420, 160);
    MnAvisos->hide();
    pn->addWidget(MnAvisos);

    // Linha lets pending events run in the middle of the update, so the click goes through the
    // work wrapper instead of calling the method directly.
    connect(BtAtualizar, &QPushButton::clicked, this, ui::EmTrabalho(this, [this] { BtAtualizarClick(); }));
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList TFrmAtualiza::Avisos() const { return m_linhas; }

// m_linhas holds the whole text and the box is rewritten from it on every call. The events are
// pumped because the update runs inside the click handler, and without that the new line would not
// be painted until the end.
void TFrmAtualiza::Linha(const QString &texto) {
    m_linhas << texto;
    MnAvisos->setPlainText(m_linhas.join(QLatin1Char('\n')));
    QCoreApplication::processEvents();
}

void TFrmAtualiza::BtAtualizarClick() {
    // 1.
    MnAvisos->show();
    Linha(QStringLiteral("Verificando versão nova..."));
    // Nothing turns the button back on: the outcomes handled below close the window or end the
    // program.
    BtAtualizar->setEnabled(false);
    // 2-7. The updater comes with the program; the package is checked before it is unpacked.
    bool iniciou = false;
    // The callback holds a reference to iniciou, a local of this method, so it may only be called
    // before ExecutarAtualizacao returns.
    const ResultadoAtualizacao r = ExecutarAtualizacao(
        NomeModuloCentral, VersaoPrograma, NomeArquivoAtualizacao, [this, &iniciou](const QString &texto) {
            // The first progress text wipes the "Verificando" line, colours the box and puts three
            // blank lines ahead of itself, so m_linhas then has 4 entries. Later texts are only
            // appended.
            if (!iniciou) {
                iniciou = true;
                m_linhas.clear();
                MnAvisos->setStyleSheet(QStringLiteral("QPlainTextEdit { background: aqua; }"));
                Linha(QString());
                Linha(QString());
                Linha(QString());
            } else if (texto == QStringLiteral("Download concluído...")) {
                // Two blank lines set the end of the download apart. The match is on the exact
                // text, so a change of wording where it is sent must be repeated here.
                Linha(QString());
                Linha(QString());
            }
            Linha(texto);
        });
    switch (r) {
    case ResultadoAtualizacao::JaMaisNova:
        MostrarMensagem(QStringLiteral("Sua versão já é a mais nova !!! Não será necessário atualizar."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
        close();
        return;
    case ResultadoAtualizacao::NaoVerificada:
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível ler a versão publicada; ") +
                            QStringLiteral("tente de novo mais tarde."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
        close();
        return;
    case ResultadoAtualizacao::Prossegue:
        close();
        return;
    case ResultadoAtualizacao::Encerrar:
        // The session is closed before the program ends for the updater.
        FecharSessaoUsuario(NomeModulo.text().trimmed());
        DesconectaBancos();
        EncerrarPrograma(0);
    }
}

// The base class builds the single button and is constructed first, so BtAtualiza can simply take
// its Botao pointer. Both names refer to the same widget.
TFrameMenuAtualiza::TFrameMenuAtualiza(QWidget *dono)
    : TFrameMenuUmBotao(dono, QStringLiteral("FrameMenuAtualiza"), QStringLiteral("BtAtualiza"),
                        QStringLiteral("Atualizar Versão"), QStringLiteral("Atualizar Versão do Sistema"), 120),
      BtAtualiza(Botao) {
    connect(BtAtualiza, &QToolButton::clicked, this, [this] { BtAtualizaClick(); });
}

void TFrameMenuAtualiza::MontaMenu() {
    static constexpr Regra Regras[] = {
        {"Pet", "Pet", "BaseVerde1"},       {"Estoque", "", "BaseMarrom1"},    {"Caixa", "", "BaseAzul1"},
        {"Produção", "Producao", "BaseCinza1"}, {"Financeiro", "", "BaseAzul1"}, {"Oficina", "", "BaseAmarelo1"},
        {"Cindora", "", "BaseMarrom1"},     {"Sindicato", "", "BaseMarrom1"},  {"Dravos", "", "BaseMarrom1"},
        {"Relatório", "", "BaseCinza1"},
    };
    Montar(Regras, QStringLiteral("download48"));
}

// The window is modal over the main form, so this returns only after it is closed.
void TFrameMenuAtualiza::BtAtualizaClick() { (new TFrmAtualiza(FormPrincipal))->exec(); }

// The keys are the texts by which the shell's tables find these entries, so they must stay equal
// to the names used there. The window opens at once, while the frame is only created and handed
// back to the caller.
void RegistrarAtualizacao() {
    FormulariosModulos().insert(QStringLiteral("TFrmAtualiza"), [] { (new TFrmAtualiza(FormPrincipal))->exec(); });
    FormulariosFrames().insert(QStringLiteral("TFrameMenuAtualiza"),
                               [](QWidget *dono) -> QWidget * { return new TFrameMenuAtualiza(dono); });
}

}  // namespace zv
