/*
 * Asks for a user with the needed right, and his password, before an operation goes ahead, and
 * writes the outcome to the log. LiberarComSenha builds one dialog per request, and
 * LiberacaoAutorizacao fills the list of names, grants at once when the logged user is enough, or
 * else runs the dialog. Inside it AutorizacaoSenhaSigaClick checks the entry, by stored password
 * or by an answer computed from the number on screen, and reports back through Liberado. The right
 * asked for travels in the hidden CampoSenha, which must be filled before the dialog runs.
 */
#include "core/senhaliberacao.h"
#include "core/teclado.h"

#include "core/editexp.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/senhas.h"
#include "core/tentativas.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/buscaexata.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtSql/QSqlQuery>

namespace zv {

namespace {

// A row passes when demissao is null or earlier than this date; a later date takes the user out of
// both lists below.
const QString NaoDemitido = QStringLiteral("(demissao<'1867-10-01' or demissao is null)");

QString Atencao() { return QStringLiteral("Atenção"); }


// Names that may release, in alphabetical order: by user type for "supervisor", otherwise by a row
// with status 'T' for that right. The right must come in small letters for the first test to
// match. A query that cannot be opened gives an empty list, which the callers read as nobody
// holding the right.
QStringList Candidatos(const QString &direito) {
    QStringList nomes;
    QSqlQuery q;
    if (direito == QLatin1String("supervisor")) {
        if (AbreSql(q, Rede(), "select apelido from vendedor where tipousuario='SUPERVISOR' and " + NaoDemitido +
                                   " order by apelido"))
            while (q.next()) nomes << q.value(0).toString();
        return nomes;
    }
    // The column gets its "v." prefix on a copy of the shared condition, because two tables are
    // joined here. A user with several matching rows is listed once.
    if (AbreSql(q, Rede(), "select v.apelido from vensenblob b join vendedor v on v.id_vendedor=b.id_vendedor "
                           "where b.nome=" + ColocarAspas(direito) + " and b.status='T' and " +
                               QString(NaoDemitido).replace(QLatin1String("demissao"), QLatin1String("v.demissao")) +
                               " order by v.apelido"))
        while (q.next())
            if (!nomes.contains(q.value(0).toString())) nomes << q.value(0).toString();
    return nomes;
}

// Failed releases are counted together, whoever was chosen.
TTentativas &TentativasLiberacao() {
    // Lives as long as the program, not the dialog, so closing the window and opening it again
    // does not start a new count.
    static TTentativas t(QStringLiteral("liberacao"));
    return t;
}
// The single key under which waits, failures and successes are booked.
const QString ChaveLiberacao = QStringLiteral("liberacao");

}  // namespace

// Builds the window with the reason panel hidden; LiberacaoAutorizacao decides whether to show it.
TSenhaLiberacao::TSenhaLiberacao(QWidget *pai) : ZvForm(pai, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("SenhaLiberacao"));
    setWindowTitle(QStringLiteral("Senha liberação"));
    auto *layout = new QVBoxLayout(this);

    PnTop = new QFrame(this);
    PnTop->setObjectName(QStringLiteral("PnTop"));
    PnTop->setStyleSheet(QStringLiteral("#PnTop { background: rgb(255,255,198); }"));
    auto *topo = new QVBoxLayout(PnTop);
    PnUsuario = new QFrame(PnTop);
    auto *lu = new QVBoxLayout(PnUsuario);
    lu->addWidget(new QLabel(QStringLiteral("Usuário"), PnUsuario));
    ApelidoAutorizacaoSenha = new QComboBox(PnUsuario);
    ApelidoAutorizacaoSenha->setObjectName(QStringLiteral("ApelidoAutorizacaoSenha"));
    lu->addWidget(ApelidoAutorizacaoSenha);
    PnSenha = new QFrame(PnTop);
    auto *ls = new QVBoxLayout(PnSenha);
    ls->addWidget(new QLabel(QStringLiteral("Senha"), PnSenha));
    SenhaAutorizacaoSenha = new QLineEdit(PnSenha);
    SenhaAutorizacaoSenha->setObjectName(QStringLiteral("SenhaAutorizacaoSenha"));
    SenhaAutorizacaoSenha->setEchoMode(QLineEdit::Password);
    // Passwords are compared in capitals. textEdited fires for the user's typing and not for
    // setText, so the handler does not call itself.
    connect(SenhaAutorizacaoSenha, &QLineEdit::textEdited, this,
            [this](const QString &t) { SenhaAutorizacaoSenha->setText(t.toUpper()); });
    ls->addWidget(SenhaAutorizacaoSenha);
    PnNumeroRandomico = new QLabel(NovoNumeroRandomico(), PnTop);
    PnNumeroRandomico->setObjectName(QStringLiteral("PnNumeroRandomico"));
    PnNumeroRandomico->setAlignment(Qt::AlignCenter);
    QFont grande = PnNumeroRandomico->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    PnNumeroRandomico->setFont(grande);
    topo->addWidget(PnUsuario);
    topo->addWidget(PnSenha);
    topo->addWidget(PnNumeroRandomico);
    layout->addWidget(PnTop);

    PnMotivoLiberacao = new QFrame(this);
    auto *lm = new QVBoxLayout(PnMotivoLiberacao);
    PnLabelMotivoAlteracao = new QLabel(QStringLiteral("Motivo da Liberação"), PnMotivoLiberacao);
    PnLabelMotivoAlteracao->setStyleSheet(QStringLiteral("background: rgb(255,177,100);"));
    MemoLiberacao = new QPlainTextEdit(PnMotivoLiberacao);
    MemoLiberacao->setObjectName(QStringLiteral("MemoLiberacao"));
    lm->addWidget(PnLabelMotivoAlteracao);
    lm->addWidget(MemoLiberacao);
    PnMotivoLiberacao->hide();
    layout->addWidget(PnMotivoLiberacao);

    auto *botoes = new QHBoxLayout;
    AutorizacaoSenhaSiga = new QPushButton(QStringLiteral("&Siga"), this);
    AutorizacaoSenhaSiga->setToolTip(QStringLiteral("Executar função"));
    AutorizacaoSenhaSaida = new QPushButton(QStringLiteral("Esc"), this);
    AutorizacaoSenhaSaida->setToolTip(QStringLiteral("Saída ( Esc )"));
    // In a dialog Enter would otherwise press one of these buttons; here the event filter uses
    // Enter to move from field to field.
    AutorizacaoSenhaSiga->setAutoDefault(false);
    AutorizacaoSenhaSaida->setAutoDefault(false);
    botoes->addWidget(AutorizacaoSenhaSiga);
    botoes->addWidget(AutorizacaoSenhaSaida);
    layout->addLayout(botoes);
    connect(AutorizacaoSenhaSiga, &QPushButton::clicked, this, [this] { AutorizacaoSenhaSigaClick(); });
    connect(AutorizacaoSenhaSaida, &QPushButton::clicked, this, [this] { reject(); });

    // Never shown: it carries the right asked for, from LiberacaoAutorizacao to the checks made
    // when the user confirms.
    CampoSenha = new QLineEdit(this);
    CampoSenha->hide();
    // Installed last, when the fields that eventFilter compares with exist.
    SenhaAutorizacaoSenha->installEventFilter(this);
    MemoLiberacao->installEventFilter(this);
    MemoLiberacao->viewport()->installEventFilter(this);  // a memo gets its clicks there
    ApelidoAutorizacaoSenha->installEventFilter(this);
}

// Draws from 0 to 99998 until the number has five digits and no zero. 59048 values qualify, so
// fewer than two draws are needed on average. Without zeros, a formula that divides by a single
// letter does not divide by zero.
QString TSenhaLiberacao::NovoNumeroRandomico() {
    for (;;) {
        const QString n = QString::number(QRandomGenerator::global()->bounded(99999));
        if (n.size() == 5 && !n.contains(QLatin1Char('0'))) return n;
    }
}

// Puts the five digits in the places of A to E, evaluates the formula and compares the rounded
// result as text. With "A+B" and 47185 the expression is "4+7", so "11" is right and "011" is not.
// A result of 3.5 expects "4". Neighbouring letters join into one number ("AB" gives 47), and a
// letter from A to E inside a function's name would be replaced too.
bool TSenhaLiberacao::RespostaDesafio(const QString &formula, const QString &numero, const QString &resposta) {
    // The loop below reads positions 0 to 4, so another length is refused first.
    if (numero.size() != 5) return false;
    QString expressao = formula.toUpper();
    for (int i = 0; i < 5; ++i) expressao.replace(QChar(u'A' + i), numero.at(i));
    int erro = 0, posicao = 0;
    const double valor = AvaliarExpressao(expressao, erro, posicao);
    // A formula that cannot be evaluated accepts no answer.
    return erro == 0 && resposta == QString::number(qRound64(valor));
}

// Queries the database again at the moment of confirming, so a right withdrawn while the dialog
// was open no longer counts. Lowered because Candidatos compares with "supervisor" in small
// letters.
bool TSenhaLiberacao::PodeLiberar(const QString &apelido) const {
    return Candidatos(CampoSenha->text().toLower()).contains(apelido);
}

// Takes one of three ways to fill the list: the supervisors, the logged user alone next to a fixed
// message, or whoever holds the right. It adds names without clearing the list first, so it is
// meant to run once per dialog.
bool TSenhaLiberacao::LiberacaoAutorizacao(const QString &operacao, const QString &direitoDado,
                                           const QString &detalhe, bool pedirMotivo, quint32 cor, double desconto,
                                           const QString &mensagem) {
    Liberado = false;
    const QString direito = direitoDado.toLower();
    QString titulo = operacao;
    bool motivoMostrado = pedirMotivo;
    if (direito == QLatin1String("supervisor")) {
        ApelidoAutorizacaoSenha->addItems(Candidatos(direito));
        titulo = operacao + " [ SUPERVISOR ]";
    } else if (!mensagem.isEmpty()) {
        MemoLiberacao->setPlainText(mensagem);
        MemoLiberacao->setReadOnly(true);
        // The colour holds red in its lowest byte: 0x0000FF gives QColor(255, 0, 0), whose name
        // "#ff0000" loses its sign to mid(1) and gets it back from the pattern.
        MemoLiberacao->setStyleSheet(QStringLiteral("background: #%1; color: white;")
                                         .arg(QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF).name().mid(1)));
        PnLabelMotivoAlteracao->hide();
        // Only the logged user, and only while he holds the right.
        if (Candidatos(direito).contains(ApelidoUsuario)) ApelidoAutorizacaoSenha->addItem(ApelidoUsuario);
        // The panel is shown for the message although no reason is asked for; pedirMotivo stays as
        // it was and alone decides on the "Justificativa" in the log.
        motivoMostrado = true;
    } else {
        ApelidoAutorizacaoSenha->addItems(Candidatos(direito));
    }
    setWindowTitle(titulo);

    // An empty list ends here without opening the dialog, also when a message was given and the
    // logged user lacks the right.
    if (ApelidoAutorizacaoSenha->count() == 0) {
        MostrarMensagem(ApelidoUsuario + ", nenhum usuário tem direito a liberar [" + operacao +
                            "] fale com o supervisor !!!",
                        Atencao(), QStringLiteral("OK"), Cor::Vermelho);
        return false;
    }
    const int logado = ApelidoAutorizacaoSenha->findText(ApelidoUsuario);
    // A logged user who is in the list needs no password when there is neither a reason to type
    // nor a message to read. The dialog is not shown, and Liberado plays no part in this result.
    if (!pedirMotivo && mensagem.isEmpty() && logado >= 0) {
        ApelidoAutorizacaoSenha->setCurrentIndex(logado);
        GravarLog(titulo.trimmed(), detalhe + CRLF + "Usuário Logado:" + ApelidoUsuario,
                  ApelidoAutorizacaoSenha->currentText());
        return true;
    }
    if (logado >= 0 && !mensagem.isEmpty()) ApelidoAutorizacaoSenha->setCurrentIndex(logado);
    // Must come before exec: the confirm button reads the right from here.
    CampoSenha->setText(direito);
    if (motivoMostrado) PnMotivoLiberacao->show();
    // Returns when the dialog closes, by a confirmed release or by leaving it; Liberado tells the
    // two apart.
    exec();

    const QString motivo = MemoLiberacao->toPlainText();
    // Kept for the caller whatever the outcome, and with a fixed message it is that message's
    // text.
    if (!motivo.isEmpty() && Variaveis) Variaveis->MemoApoio = motivo.split(QLatin1Char('\n'));
    if (!Liberado) {
        GravarLog(QStringLiteral("Desconto Liberação"),
                  "Foi feita Tentativa com Senha Errada de Liberação de desconto para:" + detalhe, QString());
        return false;
    }
    const QString liberador = ApelidoAutorizacaoSenha->currentText();
    const QString justificativa =
        motivoMostrado && pedirMotivo ? QStringLiteral("Justificativa:") + motivo + CRLF : QString();
    // Compares the discount with the limit of the user who released, not of the logged one. For a
    // discount of 12, a limit of 10 refuses and one of 15 grants. A limit of 0, or none stored, is
    // not a ceiling: the release goes on to the general log entry at the end.
    if (desconto > 0) {
        const double limite =
            RetornaValorSql("select descontopercentual from vendedor where apelido=" + ColocarAspas(liberador), Rede())
                .toDouble();
        if (limite > 0 && limite < desconto) {
            GravarLog(QStringLiteral("Desconto Liberação"),
                      "Foi feita Tentativa Liberação de desconto para:" + detalhe +
                          ", valor de desconto no usuário insuficiente",
                      liberador);
            MostrarMensagem(ApelidoUsuario + ", Valor do desconto da senha do liberador insuficiente !!!", Atencao(),
                            QStringLiteral("OK"), Cor::Vermelho);
            return false;
        }
        if (limite > 0) {
            GravarLog(titulo.trimmed(), detalhe + CRLF + justificativa + "Usuário Logado:" + ApelidoUsuario, liberador);
            return true;
        }
    }
    // Here the releaser stands in the entry's text and the last argument is empty, unlike the
    // entry for a discount within a limit.
    GravarLog(titulo.trimmed(), detalhe + CRLF + justificativa + "Liberador:" + liberador, QString());
    return true;
}

// Goes through the entry in a fixed order: reason, name, password, waiting time, the user's row,
// the password itself, and last the right.
void TSenhaLiberacao::AutorizacaoSenhaSigaClick() {
    auto recusar = [this](const QString &texto, QWidget *foco) {
        MostrarMensagem(ApelidoUsuario + texto, Atencao(), QStringLiteral("OK"), Cor::Vermelho, foco);
    };
    // isVisibleTo asks whether the panel was shown within this dialog, whatever the state of the
    // window itself. A read-only memo holds the fixed message, so no reason is expected in it.
    if (PnMotivoLiberacao->isVisibleTo(this) && !MemoLiberacao->isReadOnly() &&
        MemoLiberacao->toPlainText().trimmed().isEmpty())
        recusar(QStringLiteral(", tem que preencher o motivo !!!."), MemoLiberacao);
    const QString apelido = ApelidoAutorizacaoSenha->currentText().trimmed();
    if (apelido.isEmpty())
        recusar(QStringLiteral(", usuário não pode ficar em branco !!! por favor verifique."), ApelidoAutorizacaoSenha);
    const QString senha = SenhaAutorizacaoSenha->text().trimmed();
    if (senha.isEmpty())
        recusar(QStringLiteral(", senha não pode ficar em Branco !!! por favor verifique."), SenhaAutorizacaoSenha);
    // Asked before the user's row is read or the password compared; a value other than zero is the
    // wait still to run, put into words by MensagemEspera.
    if (const int espera = TentativasLiberacao().Espera(ChaveLiberacao))
        MostrarMensagem(MensagemEspera(espera), Atencao(), QStringLiteral("OK"), Cor::Vermelho, SenhaAutorizacaoSenha);
    // A wrong answer costs a try and the challenge it was given.
    auto senhaErrada = [&](QWidget *foco) {
        TentativasLiberacao().Falhou(ChaveLiberacao);
        PnNumeroRandomico->setText(NovoNumeroRandomico());
        recusar(QStringLiteral(", senha incorreta !!! por favor verifique."), foco);
    };

    // The chosen name as typed text: never a pattern, never split on ";".
    std::array<QString, 16> linha;
    if (BuscaExata(linha, QStringLiteral("vendedor"), Rede(), {QStringLiteral("Apelido")}, {apelido},
                   QStringLiteral("algoritimo,direitosenha,tipousuario")) != ResultadoBusca::Achou)
        recusar(QStringLiteral(", Usuário Incorreto !!! por favor verifique."), ApelidoAutorizacaoSenha);
    // The requested columns are read from index 1 on, in the order of the list above.
    const QString formula = linha[1];
    const QString guardada = linha[2];
    const QString tipo = linha[3].toUpper();

    // A user has one way or the other: without a formula the stored password counts, with one the
    // answer to the number on screen counts and the stored password is not looked at.
    if (formula.isEmpty()) {
        if (!ConferirSenha(senha, guardada)) senhaErrada(ApelidoAutorizacaoSenha);
    } else if (!RespostaDesafio(formula, PnNumeroRandomico->text(), senha)) {
        senhaErrada(SenhaAutorizacaoSenha);
    }
    // Booked as soon as the password is right and before the right is checked, so lacking the
    // right does not count as a failed try.
    TentativasLiberacao().Acertou(ChaveLiberacao);
    // On every path: a supervisor where one is asked for, and a user who still may release.
    if (CampoSenha->text().toUpper() == QLatin1String("SUPERVISOR") && tipo != QLatin1String("SUPERVISOR"))
        recusar(QStringLiteral(", este usuário não é supervisor, apenas este poderá liberar a função !!! por favor "
                               "verifique."),
                ApelidoAutorizacaoSenha);
    if (!PodeLiberar(apelido))
        recusar(QStringLiteral(", Usuário Incorreto !!! por favor verifique."), ApelidoAutorizacaoSenha);
    // The one place that sets it to true. LiberacaoAutorizacao clears it at the start and reads it
    // after exec, so leaving the dialog any other way counts as not released.
    Liberado = true;
    accept();
}

// Leads Enter through the fields: user, password, then the reason if it is shown and can be
// edited, then the confirm. True swallows the key; false lets the field handle the event as usual.
bool TSenhaLiberacao::eventFilter(QObject *objeto, QEvent *evento) {
    // On a touch screen a tap on the password or the reason brings the letter keyboard; a
    // confirmed entry counts as Enter there.
    if (evento->type() == QEvent::MouseButtonPress &&
        (objeto == SenhaAutorizacaoSenha || objeto == MemoLiberacao->viewport()) &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        const bool senha = objeto == SenhaAutorizacaoSenha;
        // A fixed message cannot be typed into, so no keyboard opens for it.
        if (!senha && MemoLiberacao->isReadOnly()) return false;
        QWidget *alvo = senha ? static_cast<QWidget *>(SenhaAutorizacaoSenha) : MemoLiberacao;
        if (AbrirTeclado(alvo, 0, 0, QStringLiteral("A"), QString(), senha ? QStringLiteral("senha") : QString())) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // Called directly instead of being posted, so the made-up Enter follows the same path
            // as a real one before this click is finished.
            eventFilter(alvo, &enter);
        }
        // The click still reaches the field, which takes the focus and places its cursor.
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    // Alt+S confirms from whichever watched field has the focus; with a further modifier held the
    // comparison fails.
    if (tecla->key() == Qt::Key_S && tecla->modifiers() == Qt::AltModifier) return AutorizacaoSenhaSigaClick(), true;
    if (!enter) return false;
    if (objeto == ApelidoAutorizacaoSenha) return SenhaAutorizacaoSenha->setFocus(), true;
    if (objeto == SenhaAutorizacaoSenha) {
        if (PnMotivoLiberacao->isVisibleTo(this) && !MemoLiberacao->isReadOnly()) MemoLiberacao->setFocus();
        else AutorizacaoSenhaSigaClick();
        return true;
    }
    // Enter confirms here instead of starting a new line in the reason.
    if (objeto == MemoLiberacao) return AutorizacaoSenhaSigaClick(), true;
    return false;
}

bool LiberarComSenha(const QString &operacao, const QString &direito, const QString &detalhe, bool pedirMotivo,
                     quint32 cor, double desconto, const QString &mensagem) {
    // A new dialog for each request starts with an empty list, a fresh number and no password left
    // over from the last one.
    TSenhaLiberacao dialogo;
    return dialogo.LiberacaoAutorizacao(operacao, direito, detalhe, pedirMotivo, cor, desconto, mensagem);
}

}  // namespace zv
