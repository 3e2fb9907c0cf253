/*
 * Runs a one-to-one chat over database rows and the window that shows it. Sending inserts a row in
 * conversa. A 2 s timer calls Ler, which fetches the correspondent's rows with no receipt time,
 * appends them to the pane and hands their recnos to MarcarMensagensLidas, which moves them to
 * conversahst in one transaction. The window caption is the correspondent's user name and goes
 * into the queries as it stands. On showing, the stored conversation has to be loaded before the
 * first Ler, because the history is only fetched into an empty pane.
 */
#include "crm/BsDialogo.h"

#include "database/transacao.h"

#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "crm/BsUsuario.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/travabanco.h"

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

// Builds the inside of an SQL "in (...)" list: 7 and 12 become "7,12". An empty list would give
// "in ()", which is not valid SQL, so MarcarMensagensLidas returns before it gets here.
QString Recnos(const QList<qint64> &recnos) {
    QStringList r;
    for (qint64 n : recnos) r << QString::number(n);
    return r.join(QLatin1Char(','));
}

// Compares only the first six letters, in upper case, so "Maroki" and "maroki2" both match while
// "Maro" does not.
bool Maroki(const QString &nome) { return ConverterMaiusculas(nome).left(6) == QLatin1String("MAROKI"); }

void Marcar(QListWidget *lista, bool marcado) {
    for (int i = 0; i < lista->count(); ++i) lista->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

}  // namespace

bool EnviarMensagemBrisol(ConexaoBanco *conexao, const QString &origem, const QString &destino,
                          const QString &texto) {
    // Comes before the insert is put together because DataHoraServidorTexto, shared by the whole
    // program, supplies the sending time. The rows are sorted by that time, so it is taken from
    // the server and not from each workstation's clock.
    LeDataServidor(conexao);
    // The text goes as typed, through the literal routine like every stored text.
    return ExecutaSql(QStringLiteral("insert into conversa (usuarioorigem,usuariodestino,datahoraenviado,assunto) "
                                     "values (") +
                          ColocarAspas(origem) + "," + ColocarAspas(destino) + "," +
                          FormatarDataHoraSql(DataHoraServidorTexto) + "," + ColocarAspas(texto) + ")",
                      conexao);
}

// An empty list has two meanings that only `ok` tells apart: true when nothing is unread, false
// when the query failed. Messages with the same sending time are put in recno order.
QList<MensagemBrisol> LerMensagensBrisol(ConexaoBanco *conexao, const QString &eu, const QString &origem, bool *ok) {
    QList<MensagemBrisol> lidas;
    QSqlQuery q;
    const bool aberto =
        AbreSql(q, conexao,
                QStringLiteral("select recno,usuarioorigem,usuariodestino,assunto,datahoraenviado from conversa "
                               "where usuariodestino=") +
                    ColocarAspas(eu) + " and usuarioorigem=" + ColocarAspas(origem) +
                    " and datahorarecebido is null order by datahoraenviado,recno");
    if (ok) *ok = aberto;
    while (aberto && q.next())
        lidas.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                      TextoValorSql(q.value(3)), q.value(4).toDateTime()});
    return lidas;
}

// The three statements are joined by &&, so a failed one stops those after it and makes the lambda
// return false. The order matters: the copy and the delete only take rows that already have
// datahorarecebido, which the update has just set. The history row gets null in its first column
// instead of the recno from conversa, so a recno does not identify the same message in both
// tables.
bool MarcarMensagensLidas(ConexaoBanco *conexao, const QString &eu, const QList<qint64> &recnos) {
    // Nothing to move counts as success, without taking the lock or opening a transaction.
    if (recnos.isEmpty()) return true;
    LeDataServidor(conexao);
    // The same condition goes into all three statements, so they work on the same rows. The
    // receiver is tested as well as the recno, so a number belonging to someone else's message
    // changes nothing.
    const QString onde = QStringLiteral(" where usuariodestino=") + ColocarAspas(eu) + " and recno in (" +
                         Recnos(recnos) + ")";
    // One station at a time moves a receiver's rows, so none is copied twice.
    TravaBanco trava(QStringLiteral("conversa ") + ConverterMaiusculas(eu));
    // Without the lock nothing has been written yet: the rows are still in conversa with no
    // receipt time.
    if (!trava.Obtida()) return false;
    // Marked, copied and deleted as one: a failure half-way leaves them unread, not lost.
    return ExecutaTransacao(conexao, [&] {
        // The history insert relies on the column order of the two tables.
        return ExecutaSql(QStringLiteral("update conversa set datahorarecebido=") +
                              FormatarDataHoraSql(DataHoraServidorTexto) + onde,
                          conexao) &&
               ExecutaSql(QStringLiteral("insert into conversahst select null,usuarioorigem,usuariodestino,"
                                         "DataHoraEnviado,DataHoraRecebido,assunto from conversa") +
                              onde + " and datahorarecebido is not null",
                          conexao) &&
               ExecutaSql(QStringLiteral("delete from conversa") + onde + " and datahorarecebido is not null",
                          conexao);
    });
}

// Takes the newest rows first to apply the limit, then sorts them again for display. With limite 2
// and messages at 10:00, 10:05 and 10:09, the inner query keeps 10:09 and 10:05 and the outer one
// returns 10:05, 10:09. Messages from `outro` that `eu` has not read are left out on purpose:
// showEvent calls Ler right after this, and they would otherwise appear twice.
QList<MensagemBrisol> LerConversaBrisol(ConexaoBanco *conexao, const QString &eu, const QString &outro, int limite) {
    // What the two said to each other: read messages are in the history, the ones the other
    // has not read yet are still in conversa; the last `limite`, oldest first.
    const QString par = QStringLiteral("((usuarioorigem=") + ColocarAspas(eu) + " and usuariodestino=" +
                        ColocarAspas(outro) + ") or (usuarioorigem=" + ColocarAspas(outro) +
                        " and usuariodestino=" + ColocarAspas(eu) + "))";
    QList<MensagemBrisol> conversa;
    QSqlQuery q;
    if (!AbreSql(q, conexao,
                 QStringLiteral("select * from (select recno,usuarioorigem,usuariodestino,assunto,datahoraenviado "
                                "from conversahst where ") +
                     par +
                     " union all select recno,usuarioorigem,usuariodestino,assunto,datahoraenviado from conversa "
                     "where usuarioorigem=" +
                     ColocarAspas(eu) + " and usuariodestino=" + ColocarAspas(outro) +
                     " order by datahoraenviado desc,recno desc limit " + QString::number(limite) +
                     ") ultimas order by datahoraenviado,recno"))
        return conversa;
    while (q.next())
        conversa.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                         TextoValorSql(q.value(3)), q.value(4).toDateTime()});
    return conversa;
}

// On-line here means that dataatividade is not null; how old the value is makes no difference. A
// failed query gives two empty lists, the same as having no other users.
DestinosBrisol LerDestinosBrisol(ConexaoBanco *conexao, const QString &eu) {
    DestinosBrisol d;
    QSqlQuery q;
    if (!AbreSql(q, conexao,
                 QStringLiteral("select usuario,dataatividade from usuario where usuario<>") + ColocarAspas(eu) +
                     " order by dataatividade desc,usuario"))
        return d;
    while (q.next()) {
        const QString nome = q.value(0).toString();
        if (Maroki(nome)) continue;
        // A reference, not a copy, so the name is appended to the list inside `d`.
        QStringList &lista = q.value(1).isNull() ? d.offline : d.online;
        if (!lista.contains(nome)) lista << nome;
    }
    return d;
}

// ---------------------------------------------------------------- window

TBrisolDialogo::TBrisolDialogo(const QString &correspondente, QWidget *parent)
    : ui::ZvForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("BrisolDialogo"));
    // More than a title: windowTitle() is the key for reading, sending and looking up the
    // correspondent. Changing the caption would switch the conversation to another user.
    setWindowTitle(correspondente);
    // An accepted close deletes the object, so a pointer kept by the caller is no longer valid
    // after it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QGridLayout;
    ImFoto = new QLabel;
    ImFotoCorrespondente = new QLabel;
    for (QLabel *f : {ImFoto, ImFotoCorrespondente}) f->setFixedSize(48, 48);
    LbNome = new QLabel(FormatarPrimeiraMaiuscula(ApelidoUsuario));
    LbCorrespondente = new QLabel;
    LbEmail = new QLabel;
    LbCelular = new QLabel;
    topo->addWidget(ImFoto, 0, 0, 3, 1);
    topo->addWidget(LbNome, 0, 1);
    topo->addWidget(ImFotoCorrespondente, 0, 2, 3, 1);
    topo->addWidget(LbCorrespondente, 0, 3);
    topo->addWidget(LbEmail, 1, 3);
    topo->addWidget(LbCelular, 2, 3);
    raiz->addLayout(topo);
    MemoConversa = new QTextEdit;
    MemoConversa->setObjectName(QStringLiteral("MemoConversa"));
    MemoConversa->setReadOnly(true);
    raiz->addWidget(MemoConversa, 1);
    EdTexto = new QLineEdit;
    EdTexto->setObjectName(QStringLiteral("EdTexto"));
    EdTexto->installEventFilter(this);
    raiz->addWidget(EdTexto);
    auto *botoes = new QHBoxLayout;
    BtEnviar = new QPushButton(QStringLiteral("Enviar"));
    BtDistribuir = new QPushButton(QStringLiteral("Distribuir"));
    BtSair = new QPushButton(QStringLiteral("Esc"));
    botoes->addStretch();
    for (QPushButton *b : {BtEnviar, BtDistribuir, BtSair}) botoes->addWidget(b);
    raiz->addLayout(botoes);

    PnDestino = new QWidget;
    PnDestino->setObjectName(QStringLiteral("PnDestino"));
    auto *destino = new QGridLayout(PnDestino);
    destino->addWidget(new QLabel(QStringLiteral("Defina Destino")), 0, 0, 1, 2);
    destino->addWidget(new QLabel(QStringLiteral("On Line")), 1, 0);
    destino->addWidget(new QLabel(QStringLiteral("Off Line")), 1, 1);
    LbOnLine = new QListWidget;
    LbOffLine = new QListWidget;
    destino->addWidget(LbOnLine, 2, 0);
    destino->addWidget(LbOffLine, 2, 1);
    // The captions of these two buttons hold their state: the click handlers compare the text to
    // decide whether to tick or untick. Rewording one here means changing the comparisons and the
    // other setText calls too.
    BtMarcarOnLine = new QPushButton(QStringLiteral("Desmarcar Todos"));
    BtMarcarOffLine = new QPushButton(QStringLiteral("Marcar Todos"));
    destino->addWidget(BtMarcarOnLine, 3, 0);
    destino->addWidget(BtMarcarOffLine, 3, 1);
    BtEnviarDestino = new QPushButton(QStringLiteral("Enviar"));
    BtSairDestino = new QPushButton(QStringLiteral("Sair"));
    destino->addWidget(BtEnviarDestino, 4, 0);
    destino->addWidget(BtSairDestino, 4, 1);
    raiz->addWidget(PnDestino);
    PnDestino->hide();

    TimerLeitura = new QTimer(this);
    TimerLeitura->setObjectName(QStringLiteral("TimerLeitura"));
    TimerLeitura->setInterval(2000);
    TimerFechar = new QTimer(this);
    TimerFechar->setSingleShot(true);
    // Starting a running timer begins the count again. With support messages at 0 s and 20 s, the
    // window closes at 50 s, not at 30 s.
    TimerFechar->setInterval(30000);
    connect(TimerLeitura, &QTimer::timeout, this, [this] { Ler(); });
    // Goes through closeEvent like the Esc button, so a typed message still brings up the question
    // even when the timer closes the window.
    connect(TimerFechar, &QTimer::timeout, this, &QWidget::close);
    connect(BtEnviar, &QPushButton::clicked, this, [this] { BtEnviarClick(); });
    connect(BtDistribuir, &QPushButton::clicked, this, [this] { BtDistribuirClick(); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    connect(BtMarcarOnLine, &QPushButton::clicked, this, [this] { BtMarcarOnLineClick(); });
    connect(BtMarcarOffLine, &QPushButton::clicked, this, [this] { BtMarcarOffLineClick(); });
    connect(BtEnviarDestino, &QPushButton::clicked, this, [this] { BtEnviarDestinoClick(); });
    connect(BtSairDestino, &QPushButton::clicked, this, [this] {
        PnDestino->hide();
        EdTexto->setFocus();
    });
    resize(420, 460);
}

TBrisolDialogo::~TBrisolDialogo() = default;

// Looks up the vendedor whose apelido equals the caption. With no such row, or with blank fields,
// the labels get the "sem ..." texts, so they are never left empty.
void TBrisolDialogo::CarregarCorrespondente() {
    QSqlQuery q;
    QString nome, email, celular;
    if (AbreSql(q, ConexaoMensageiro(),
                QStringLiteral("select foto,emailempresa,fonecelular,nome from vendedor where apelido=") +
                    ColocarAspas(windowTitle())) &&
        q.next()) {
        QPixmap foto;
        // The picture is set only when the bytes can be decoded; a null or unreadable photo leaves
        // the label as it was. The label is fixed at 48 by 48, so a 96 by 64 photo is shown as 48
        // by 32.
        if (foto.loadFromData(q.value(0).toByteArray()))
            ImFotoCorrespondente->setPixmap(foto.scaled(ImFotoCorrespondente->size(), Qt::KeepAspectRatio));
        email = q.value(1).toString().trimmed();
        celular = q.value(2).toString().trimmed();
        nome = q.value(3).toString().trimmed();
    }
    LbCorrespondente->setText(nome.isEmpty() ? QStringLiteral("sem nome") : FormatarPrimeiraMaiuscula(nome));
    LbEmail->setText(email.isEmpty() ? QStringLiteral("sem email") : email);
    LbCelular->setText(celular.isEmpty() ? QStringLiteral("sem celular") : celular);
}

void TBrisolDialogo::showEvent(QShowEvent *evento) {
    ui::ZvForm::showEvent(evento);
    CarregarCorrespondente();
    // A conversation opened again shows where it stood, then what is new.
    if (MemoConversa->document()->isEmpty())
        for (const MensagemBrisol &m : LerConversaBrisol(ConexaoMensageiro(), ApelidoUsuario, windowTitle()))
            Cabecalho(m.origem, m.enviado.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
                      m.origem.compare(ApelidoUsuario, Qt::CaseInsensitive) == 0 ? QColor(Qt::blue)
                                                                                : QColor(Qt::red),
                      m.assunto);
    // Has to follow the history block. Ler puts text in the pane, which would make the isEmpty
    // test fail and skip the history, and it also moves the rows it read into conversahst.
    Ler();
    TimerLeitura->start();
    EdTexto->setFocus();
}

void TBrisolDialogo::closeEvent(QCloseEvent *evento) {
    // A message typed and not sent is not thrown away without asking.
    if (!Aparar(EdTexto->text()).isEmpty() && isVisible() &&
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a mensagem digitada não foi enviada. Deseja descartá-la ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?")) != QLatin1String("SIM")) {
        evento->ignore();
        EdTexto->setFocus();
        return;
    }
    // Reached only when the close goes ahead. After a refused close the reading timer keeps
    // running, so messages still come in.
    TimerLeitura->stop();
    TimerFechar->stop();
    ui::ZvForm::closeEvent(evento);
}

// Returning true consumes the key: Enter sends and Escape closes here, and the base form's filter
// does not see either. Focus changes only alter the background and are passed on.
bool TBrisolDialogo::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == EdTexto) {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                BtEnviarClick();
                return true;
            }
            if (tecla == Qt::Key_Escape) {
                close();
                return true;
            }
        } else if (evento->type() == QEvent::FocusIn) {
            EdTexto->setStyleSheet(QStringLiteral("background: rgb(255,255,204)"));
        } else if (evento->type() == QEvent::FocusOut) {
            EdTexto->setStyleSheet(QString());
        }
    }
    return ui::ZvForm::eventFilter(objeto, evento);
}

// Appends at the end of the document: a bold coloured heading, the message in black and a line
// with a single space. Each insertText gets its own format, otherwise the body would take on the
// bold heading. The message goes in as plain text, so markup typed by a user is shown literally.
void TBrisolDialogo::Cabecalho(const QString &nome, const QString &quando, const QColor &cor, const QString &texto) {
    QTextCursor c(MemoConversa->document());
    c.movePosition(QTextCursor::End);
    // The first message needs no new block; without this test the pane would start with an empty
    // line.
    if (!MemoConversa->document()->isEmpty()) c.insertBlock();
    QTextCharFormat cabeca;
    cabeca.setForeground(cor);
    cabeca.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral(" ") + FormatarPrimeiraMaiuscula(nome) + QStringLiteral(" [ Escreve em ") + quando +
                     QStringLiteral(" ]"),
                 cabeca);
    QTextCharFormat corpo;
    corpo.setForeground(QColor(Qt::black));
    c.insertBlock();
    c.insertText(texto, corpo);
    c.insertBlock();
    c.insertText(QStringLiteral(" "), corpo);
    // Moves the visible cursor to the end, which scrolls the pane to the newest message.
    MemoConversa->setTextCursor(c);
}

int TBrisolDialogo::Ler() {
    // Stopped while reading, so the 2 s count from the end of one read to the start of the next,
    // however long the queries take.
    TimerLeitura->stop();
    // Restarts the timer from its destructor, so every return below is covered, including the
    // early one. The cast relies on the timer's parent being this window, as the constructor sets
    // it. A window no longer visible is not polled again.
    struct Religar {
        QTimer *t;
        ~Religar() {
            if (t->parent() && static_cast<QWidget *>(t->parent())->isVisible()) t->start();
        }
    } religar{TimerLeitura};
    bool ok = false;
    const QList<MensagemBrisol> lidas = LerMensagensBrisol(ConexaoMensageiro(), ApelidoUsuario, windowTitle(), &ok);
    // A failed query and an empty one both end here with 0; the next tick simply tries again.
    if (!ok || lidas.isEmpty()) return 0;
    QList<qint64> recnos;
    for (const MensagemBrisol &m : lidas) {
        Cabecalho(m.origem, m.enviado.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), Qt::red, m.assunto);
        recnos << m.recno;
    }
    // A conversation with the maker's support closes itself.
    if (QStringLiteral("MAROKI").contains(ConverterMaiusculas(lidas.last().origem))) TimerFechar->start();
    if (isMinimized()) showNormal();
    const QString som = CaminhoSistema(QStringLiteral("som2.wav"));
    if (QFile::exists(som)) TocarSom(som);
    // Done after the messages are in the pane: if the program stops before this point, the rows
    // are still unread and will be read again.
    MarcarMensagensLidas(ConexaoMensageiro(), ApelidoUsuario, recnos);
    return int(lidas.size());
}

void TBrisolDialogo::BtEnviarClick() {
    const QString texto = EdTexto->text();
    // Trimming is only for this test; the text is sent with its spaces as typed.
    if (Aparar(texto).isEmpty()) return;
    LeDataServidor(ConexaoMensageiro());
    // The text stays in the field until its row is written.
    if (!EnviarMensagemBrisol(ConexaoMensageiro(), ApelidoUsuario, windowTitle(), texto)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a mensagem não foi enviada; tente de novo !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    // EnviarMensagemBrisol has just refreshed DataHoraServidorTexto, so the heading shows the same
    // time that was stored in the row.
    Cabecalho(ApelidoUsuario, DataHoraServidorTexto, Qt::blue, texto);
    EdTexto->clear();
}

void TBrisolDialogo::BtDistribuirClick() {
    const DestinosBrisol d = LerDestinosBrisol(ConexaoMensageiro(), ApelidoUsuario);
    LbOnLine->clear();
    LbOffLine->clear();
    for (const QString &n : d.online) LbOnLine->addItem(n);
    for (const QString &n : d.offline) LbOffLine->addItem(n);
    Marcar(LbOnLine, true);
    Marcar(LbOffLine, false);
    BtMarcarOnLine->setText(QStringLiteral("Desmarcar Todos"));
    BtMarcarOffLine->setText(QStringLiteral("Marcar Todos"));
    PnDestino->show();
}

void TBrisolDialogo::BtMarcarOnLineClick() {
    const bool desmarcar = BtMarcarOnLine->text() == QLatin1String("Desmarcar Todos");
    Marcar(LbOnLine, !desmarcar);
    BtMarcarOnLine->setText(desmarcar ? QStringLiteral("Marcar Todos") : QStringLiteral("Desmarcar Todos"));
    BtMarcarOffLine->setText(QStringLiteral("Marcar Todos"));
}

void TBrisolDialogo::BtMarcarOffLineClick() {
    const bool desmarcar = BtMarcarOffLine->text() == QLatin1String("Desmarcar Todos");
    Marcar(LbOffLine, !desmarcar);
    BtMarcarOffLine->setText(desmarcar ? QStringLiteral("Marcar Todos") : QStringLiteral("Desmarcar Todos"));
}

// Three ticked users give three rows in conversa but one heading in this pane. The current
// correspondent receives the text only if ticked in a list. A blank text sends nothing but still
// closes the panel.
void TBrisolDialogo::BtEnviarDestinoClick() {
    const QString texto = EdTexto->text();
    if (!Aparar(texto).isEmpty()) {
        LeDataServidor(ConexaoMensageiro());
        Cabecalho(ApelidoUsuario, DataHoraServidorTexto, Qt::blue, texto);
        for (QListWidget *lista : {LbOnLine, LbOffLine})
            for (int i = 0; i < lista->count(); ++i)
                if (lista->item(i)->checkState() == Qt::Checked)
                    EnviarMensagemBrisol(ConexaoMensageiro(), ApelidoUsuario, lista->item(i)->text(), texto);
    }
    EdTexto->clear();
    Marcar(LbOnLine, false);
    Marcar(LbOffLine, false);
    PnDestino->hide();
}

}  // namespace zv
