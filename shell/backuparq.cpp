/*
 * Copies database tables to zip archives, one per table, and restores them, in a window that can
 * also run unattended. BackupGenerico sets the mode and the folder, then the table list is built
 * from the catalogue and the day's log rows, filtered by what exists in the database or, for a
 * restore, in the folder. ExecutaBackupClick checks the choices and passes control to
 * CopiarGenerico or RestaurarGenerico, leaving the outcome in m_feito. The check boxes in Box and
 * the entries in m_lista share one index, so they must be filled and cleared together.
 */
#include "shell/backuparq.h"

#include "core/ajuda.h"
#include "core/backupdados.h"
#include "core/catalogo.h"
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/mensagens.h"
#include "core/temporizadores.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "shell/frames.h"
#include "platform/ui/trabalho.h"

#include <QtCore/QDir>
#include <QtGui/QMouseEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>

namespace zv {

namespace {

// Upper limit of entries in the list, applied by Adicionar to m_lista and Box alike.
constexpr int MaximoEntradas = 201;

// Picks the workstation's own database or the network one. The result is null while ZvDb does not
// exist, and the callers test for that before using it.
ConexaoBanco *ConexaoDaEntrada(bool local) {
    if (!ZvDb) return nullptr;
    return local ? &ZvDb->Local : &ZvDb->Rede;
}

// Uses the catalogue already loaded in Variaveis, or asks for a fresh one when that object does
// not exist yet.
QStringList CatalogoBackup() { return Variaveis ? Variaveis->ArqBkp : CatalogoArqBkp(); }

// True when a server address is set and differs from this machine's own. A blank address counts as
// not being a station.
bool Estacao() { return !IpServidor.trimmed().isEmpty() && IpServidor.trimmed() != EnderecoIpLocal; }

QString PastaTrabalho() { return CaminhoSistema(QStringLiteral("tmp/copia")); }

}  // namespace

// Walks the subfolders from the last name to the first and stops at the first one with a zip in
// it. With three folders where the newest is empty and the middle one has an archive, the middle
// one is returned. If none has an archive, or there are no subfolders, the result is the root
// itself.
QString UltimaPastaBackup(const QString &raiz) {
    // The dated folders (yyyymmdd) sort as their dates: the newest that holds an archive.
    QStringList pastas = QDir(raiz).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    std::reverse(pastas.begin(), pastas.end());
    for (const QString &p : pastas) {
        const QDir pasta(QDir(raiz).filePath(p));
        if (!pasta.entryList({QStringLiteral("*.zip")}, QDir::Files).isEmpty()) return pasta.path();
    }
    return raiz;
}

TBackupArq::TBackupArq(QWidget *parent) : ui::ZvForm(parent) {
    // BackupAberto searches for the window by this same text, so the two must change together.
    setObjectName(QStringLiteral("TBackupArq"));
    setWindowTitle(QStringLiteral("Backup / Restaura"));
    setAttribute(Qt::WA_DeleteOnClose);
    TituloArquivos = new QLabel(QStringLiteral("Selecione os Arquivos"), this);
    Box = new QListWidget(this);
    // The caption doubles as the state read by MarcarClick. It starts as "Desmarcar Tudo" because
    // a backup list is filled with everything checked.
    Marcar = new QPushButton(QStringLiteral("Desmarcar Tudo"), this);
    ListaArquivo = new QTableWidget(0, 3, this);
    ListaArquivo->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Data"), QStringLiteral("Tamanho")});
    ListaArquivo->verticalHeader()->hide();
    ListaArquivo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Diretorio = new QPushButton(QStringLiteral("Duplo Click para Abrir a Pasta"), this);
    NomeDiretorio = new QLabel(this);
    CkReparar = new QCheckBox(QStringLiteral("Reparar Arquivo Local"), this);
    CkReparar->setChecked(true);
    Atuando = new QLabel(this);
    Atuando1 = new QLabel(this);
    Progresso = new QProgressBar(this);
    Animacao = new QProgressBar(this);
    // A range of 0 to 0 turns the bar into a busy indicator with no percentage. Progresso is the
    // one that counts tables.
    Animacao->setRange(0, 0);
    Animacao->setTextVisible(false);
    Animacao->setMaximumWidth(80);
    Animacao->hide();
    ExecutaBackup = new QPushButton(QStringLiteral("&Siga"), this);
    Saida = new QPushButton(QStringLiteral("Esc"), this);
    // The object names set here are the topics that eventFilter passes to the help, so renaming
    // one changes which help page is asked for.
    for (const auto &[w, nome] : {std::pair<QWidget *, const char *>{TituloArquivos, "TituloArquivos"},
                                  {Marcar, "Marcar"}, {Diretorio, "Diretorio"}, {NomeDiretorio, "NomeDiretorio"},
                                  {ExecutaBackup, "ExecutaBackup"}, {Saida, "Saida"}}) {
        w->setObjectName(QLatin1String(nome));
        w->installEventFilter(this);
    }
    installEventFilter(this);

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(TituloArquivos);
    esquerda->addWidget(Box, 1);
    esquerda->addWidget(Marcar);
    auto *direita = new QVBoxLayout;
    direita->addWidget(Diretorio);
    direita->addWidget(NomeDiretorio);
    direita->addWidget(ListaArquivo, 1);
    direita->addWidget(CkReparar);
    auto *corpo = new QHBoxLayout;
    corpo->addLayout(esquerda, 1);
    corpo->addLayout(direita, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Progresso, 1);
    botoes->addWidget(Animacao);
    botoes->addWidget(ExecutaBackup);
    botoes->addWidget(Saida);
    auto *geral = new QVBoxLayout(this);
    geral->addLayout(corpo, 1);
    geral->addWidget(Atuando);
    geral->addWidget(Atuando1);
    geral->addLayout(botoes);
    resize(720, 480);

    connect(Marcar, &QPushButton::clicked, this, [this] { MarcarClick(); });
    // The copy lets window events run: a second click, the exit or a close waits for its end.
    connect(ExecutaBackup, &QPushButton::clicked, this, ui::EmTrabalho(this, [this] { ExecutaBackupClick(); }));
    connect(Saida, &QPushButton::clicked, this, [this] { close(); });
    connect(Diretorio, &QPushButton::clicked, this, [this] {
        // A cancelled choice gives an empty text, and the current folder is then kept.
        const QString pasta = QFileDialog::getExistingDirectory(this, QString(), m_alvo);
        if (!pasta.isEmpty()) MudarPasta(pasta);
    });
    AjustarResolucao(this);
}

// Mode 2 restores, mode 1 is the backup chosen by the user, and modes 3 and 6 run without waiting
// for a choice. The mode is stored before anything else because MudarPasta reads it to decide
// whether to rebuild the list.
bool TBackupArq::BackupGenerico(int modo, const QString &destino) {
    m_modo = modo;
    m_destino = destino;
    LeDataServidor(ZvDb ? &ZvDb->Rede : nullptr);
    // The day's folder is named after the server's date, so that stations with a wrong clock agree
    // on it. The local date serves only when the server's is not valid.
    const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
    m_pastaData = PastaDataBackup(hoje);
    const QString raiz = QDir(destino).filePath(QStringLiteral("backup"));
    // Folders made here hold every row of the tables: the owner's only.
    for (const QString &p : {QDir(raiz).filePath(m_pastaData), QDir(destino).filePath(QStringLiteral("tmp/copia"))})
        CriarPastaReservada(p);
    if (modo == 2) {
        setWindowTitle(QStringLiteral("Restaurar BackUp"));
        // A restore list starts with nothing checked, so the caption must offer the opposite of
        // the default set in the constructor.
        Marcar->setText(QStringLiteral("Marcar Tudo"));
        // The day's folder was just made and is empty: the restore opens on the last backup.
        MudarPasta(UltimaPastaBackup(raiz));
    } else {
        setWindowTitle(modo == 1 ? QStringLiteral("Backup de Arquivos") : QStringLiteral("Backup Automático de Arquivos"));
        MudarPasta(QDir(raiz).filePath(m_pastaData));
        if (modo == 3 || modo == 6) {
            // Automatic: nobody chooses anything; the window shows the work from its first step.
            show();
            Atuando->setText(QStringLiteral("Preparando a lista de arquivos..."));
            // Paints the window before the list is built, which may take a while. User input stays
            // out, so no click can arrive half way.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        MontaBackup();
    }
    if (modo == 3 || modo == 6) {
        // It pumps the window's events: under the work guard, as the button's own click.
        ui::Trabalhar(this, [this] { ExecutaBackupClick(); });
        // ExecutaBackupClick closes the window after a copy, but returns early with it still open
        // when no table is marked. This covers that case.
        if (isVisible()) close();
        return m_feito;
    }
    exec();
    return m_feito;
}

// The limit is tested before either list is touched, so a refused entry leaves Box and m_lista in
// step: row i of one is still entry i of the other.
void TBackupArq::Adicionar(const Entrada &e, bool marcada) {
    if (m_lista.size() >= MaximoEntradas) return;
    m_lista << e;
    auto *item = new QListWidgetItem(e.descricao, Box);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

void TBackupArq::MontaBackup() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_lista.clear();
    Box->clear();
    CkReparar->show();
    QStringList catalogo = CatalogoBackup();
    ConexaoBanco *rede = ConexaoDaEntrada(false);
    // Each server's table list is read once, not once per catalogue row.
    QHash<ConexaoBanco *, QStringList> tabelas;
    // Asks a server for its tables on first use and remembers the answer. A failed connection is
    // remembered as an empty list, so an unreachable server is tried once per build and its tables
    // count as missing. Case is ignored in the comparison.
    const auto existeEm = [&tabelas](ConexaoBanco *c, const QString &t) {
        if (!c) return false;
        if (!tabelas.contains(c)) tabelas.insert(c, c->Conectar() ? c->BancoSql().tables() : QStringList());
        return tabelas.value(c).contains(t, Qt::CaseInsensitive);
    };
    catalogo += LinhasLogBackup(QDate::currentDate(), [&](const QString &t) { return existeEm(rede, t); });
    // The callbacks below receive only a table name, so this map tells them which database to ask.
    // Lines that LerLinhaBackup cannot read are left out, and a name not in the map is treated as
    // a network table.
    QHash<QString, bool> locais;
    for (const QString &linha : catalogo)
        if (const auto l = LerLinhaBackup(linha)) locais.insert(l->tabela, l->local == QLatin1Char('L'));
    const auto lista = MontaListaBackup(
        catalogo, Estacao(), [&](const QString &t) { return existeEm(ConexaoDaEntrada(locais.value(t)), t); },
        [&](const QString &t) {
            return TabelaVaziaTipo(t, locais.value(t) ? QStringLiteral("ZelvarLocal") : QStringLiteral("rede"),
                                   QStringLiteral("*"));
        });
    for (const LinhaBackup &l : lista) Adicionar({l.descricao, l.tabela, l.local == QLatin1Char('L')}, true);
    TituloArquivos->setText(QStringLiteral("Selecione os Arquivos Total = ") + QString::number(Box->count()));
    QApplication::restoreOverrideCursor();
}

// Builds the list from the folder instead of the database: a table exists here when its zip is in
// m_alvo, and none is reported as empty. Entries come in unchecked, since a restore overwrites
// current data and must be chosen table by table.
void TBackupArq::MontaRestaura() {
    m_lista.clear();
    Box->clear();
    QStringList catalogo = CatalogoBackup();
    catalogo += LinhasLogBackup(DataServidor.isValid() ? DataServidor : QDate::currentDate(), [this](const QString &t) {
        return QFileInfo::exists(QDir(m_alvo).filePath(t + QStringLiteral(".zip")));
    });
    const auto lista = MontaListaBackup(
        catalogo, Estacao(),
        [this](const QString &t) { return QFileInfo::exists(QDir(m_alvo).filePath(t + QStringLiteral(".zip"))); },
        [](const QString &) { return false; });
    for (const LinhaBackup &l : lista) Adicionar({l.descricao, l.tabela, l.local == QLatin1Char('L')}, false);
    TituloArquivos->setText(QStringLiteral("Selecione os Arquivos Total = ") + QString::number(Box->count()));
}

void TBackupArq::MudarPasta(const QString &pasta) {
    // Folder names keep their case: this file system tells them apart.
    m_alvo = QDir::cleanPath(pasta) + QLatin1Char('/');
    NomeDiretorio->setText(QDir::cleanPath(pasta));
    ListarArquivosZip();
    // Only a restore depends on the folder's content. For a backup the list comes from the
    // database, so the user's marks survive a change of destination.
    if (m_modo == 2) MontaRestaura();
}

void TBackupArq::ListarArquivosZip() {
    ListaArquivo->setRowCount(0);
    const QFileInfoList arquivos =
        QDir(m_alvo).entryInfoList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const QFileInfo &a : arquivos) {
        const int linha = ListaArquivo->rowCount();
        ListaArquivo->insertRow(linha);
        ListaArquivo->setItem(linha, 0, new QTableWidgetItem(a.fileName()));
        ListaArquivo->setItem(linha, 1,
                              new QTableWidgetItem(a.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
        // The size is shown in units of 1024 bytes with Brazilian separators: a file of 1536 bytes
        // appears as "1,50 Kb".
        ListaArquivo->setItem(linha, 2, new QTableWidgetItem(br.toString(a.size() / 1024.0, 'f', 2) + " Kb"));
    }
}

void TBackupArq::MarcarClick() {
    // The caption says what the click will do, so it is read first and then flipped. The
    // comparison is with the literal text, which must match the captions set elsewhere in this
    // class.
    const bool marcar = Marcar->text() == QLatin1String("Marcar Tudo");
    Marcar->setText(marcar ? QStringLiteral("Desmarcar Tudo") : QStringLiteral("Marcar Tudo"));
    for (int i = 0; i < Box->count(); ++i) Box->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

bool TBackupArq::VerificaMarca() const {
    for (int i = 0; i < Box->count(); ++i)
        if (Box->item(i)->checkState() == Qt::Checked) return true;
    return false;
}

// The two checks return before the buttons are disabled, so a refused click leaves them usable. A
// restore also needs the answer "SIM", and with another answer m_feito keeps its earlier value.
void TBackupArq::ExecutaBackupClick() {
    if (!VerificaMarca()) {
        MostrarMensagem(ComApelido(QStringLiteral("não existe arquivos selecionados, ") +
                                   QStringLiteral("impossível continuar, operação não concluída !!!")),
                        QStringLiteral("Arquivo não Selecionado"), QStringLiteral("OK"));
        return;
    }
    if (NomeDiretorio->text().isEmpty()) {
        MostrarMensagem(m_modo == 2 ? ComApelido(QStringLiteral("Você precisa me Dizer onde estão os Arquivos que quer Restaurar !!!"))
                                    : ComApelido(QStringLiteral("Você precisa Escolher o Local de Destino do Backup !!!")),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return;
    }
    ExecutaBackup->setEnabled(false);
    Saida->setEnabled(false);
    if (m_modo == 2) {
        const QString resposta = MostrarMensagem(
            ComApelido(QStringLiteral("Você está realizando uma operação Considerada Perigosa, pois ")) +
                QStringLiteral("os dados do Back-up vão sobrepor os dados dos seus arquivos atuais, ") +
                QStringLiteral("não há com o que se preocupar desde que esteja certo do que vai fazer, ") +
                QStringLiteral("portanto confirma recuperação de Arquivos ?"),
            QStringLiteral("Operação Perigosa"), QStringLiteral("ERRO1"), 0x0000FF);
        if (resposta == QLatin1String("SIM")) {
            m_feito = RestaurarGenerico();
            if (m_feito)
                MostrarMensagem(QStringLiteral("Restauração concluída: ") + QString::number(m_restauradas) +
                                    (m_restauradas == 1 ? QStringLiteral(" tabela restaurada de ")
                                                        : QStringLiteral(" tabelas restauradas de ")) +
                                    NomeDiretorio->text() + QLatin1Char('.'),
                                QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Verde);
        }
    } else {
        m_feito = CopiarGenerico();
    }
    ExecutaBackup->setEnabled(true);
    Saida->setEnabled(true);
    // A copy closes the window whether or not it succeeded. A restore that was declined or failed
    // leaves it open, so the user can choose again.
    if (m_modo != 2 || m_feito) close();
}

bool TBackupArq::eventFilter(QObject *objeto, QEvent *evento) {
    // A right click on the window, the title, the buttons or the folder caption: that control's help.
    if (evento->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton && objeto->isWidgetType()) {
        AbrirAjuda(objeto->objectName(), QString());
        // Returning true consumes the click, so the control itself does not receive the right
        // button.
        return true;
    }
    return ui::ZvForm::eventFilter(objeto, evento);
}

bool TBackupArq::CopiarGenerico() {
    Animacao->show();
    // Used as a scope guard, not as an owner: its deleter only hides the bar, on whichever return
    // is taken. The widget still belongs to the window.
    const std::unique_ptr<QProgressBar, void (*)(QProgressBar *)> parar(Animacao, [](QProgressBar *a) { a->hide(); });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Progresso->setMaximum(Box->count());
    bool tudo = true;
    QStringList semModos;
    for (int i = 0; i < Box->count() && i < m_lista.size(); ++i) {
        if (Box->item(i)->checkState() != Qt::Checked) continue;
        const Entrada &e = m_lista[i];
        ConexaoBanco *c = ConexaoDaEntrada(e.local);
        if (!c) {
            // Without a connection the loop stops here, while a table that fails to copy further
            // down is reported and the next one is still tried. Both leave tudo false.
            tudo = false;
            break;
        }
        // The repair has to come before the copy, so that the archive is made from the repaired
        // table. It runs on the connection the entry belongs to.
        if (CkReparar->isChecked()) ExecutaSql(QStringLiteral("repair table ") + e.tabela, c);
        Atuando->setText(QStringLiteral("Copiando ") + e.tabela);
        Atuando1->setText(QStringLiteral("Para: ") + m_alvo + e.tabela + QStringLiteral(".zip"));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QString erro, aviso;
        if (!FazBackupTabela(ContaDaConexao(*c), e.tabela, PastaTrabalho(), m_alvo, erro, &aviso)) {
            tudo = false;
            MostrarMensagem(ComApelido(QStringLiteral("Não foi possível fazer o backup do Arquivo (")) + e.tabela +
                                QStringLiteral(") ") + erro,
                            QStringLiteral("Atenção"), QStringLiteral("OK"));
        }
        // The same notice may come back for many tables, so it is kept once. The message after the
        // loop shows at most 3 of them: with 5 different notices, the first 3 are joined.
        if (!aviso.isEmpty() && !semModos.contains(aviso)) semModos << aviso;
        // The bar follows the position in the list, not the number copied. With 10 rows and only
        // the first and fourth marked, it goes to 1 and then to 4 of 10.
        Progresso->setValue(i + 1);
    }
    // The waiting cursor is removed before the message below, which needs the user's answer.
    QApplication::restoreOverrideCursor();
    // A pen drive takes the archives but not their modes: whoever reads the drive reads them.
    if (!semModos.isEmpty())
        MostrarMensagem(ComApelido(QStringLiteral("os arquivos foram gravados, mas não puderam ficar restritos ao seu "
                                                  "usuário (o destino não guarda permissões): ")) +
                            semModos.mid(0, 3).join(QStringLiteral("; ")),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
    // Only a complete backup counts as the day's backup.
    if (!tudo) return false;
    // The server's time is read again because the copy may have taken long, and the recorded
    // moment should be that of its end.
    LeDataServidor(ZvDb ? &ZvDb->Rede : nullptr);
    if (!ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigGrl + QStringLiteral(" set ultimobackup=") +
                         FormatarDataHoraSql(DataHoraServidorTexto)))
        return false;
    // The value in memory changes only after the database has accepted it, so the two do not
    // disagree. If the update fails, the method returns false although the archives were written.
    DataUltimoBackup = DataHoraServidorTexto;
    return true;
}

bool TBackupArq::RestaurarGenerico() {
    Animacao->show();
    const std::unique_ptr<QProgressBar, void (*)(QProgressBar *)> parar(Animacao, [](QProgressBar *a) { a->hide(); });
    bool tudo = true;
    m_restauradas = 0;
    Progresso->setMaximum(Box->count());
    for (int i = 0; i < Box->count() && i < m_lista.size(); ++i) {
        if (Box->item(i)->checkState() != Qt::Checked) continue;
        const Entrada &e = m_lista[i];
        ConexaoBanco *c = ConexaoDaEntrada(e.local);
        const QString arquivo = m_alvo + e.tabela + QStringLiteral(".zip");
        Atuando->setText(QStringLiteral("Restaurando ") + arquivo);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Declared inside the loop so that a message from one table cannot be shown for the next.
        QString erro;
        bool abandonada = false;
        if (!c || !RestauraTabela(ContaDaConexao(*c), arquivo, PastaTrabalho(), erro, &abandonada)) {
            tudo = false;
            if (abandonada) {
                // Given up: the rest is not restored either, and the user is told where it stopped.
                bool haMais = false;
                // Looks ahead for marked rows, so the closing sentence about the following tables
                // appears only when some were really left behind. With four marked and the third
                // given up after two restored, the text says that 2 were restored and that the
                // rest were not.
                for (int j = i + 1; j < Box->count() && j < m_lista.size(); ++j)
                    haMais = haMais || Box->item(j)->checkState() == Qt::Checked;
                QString texto = erro;
                if (m_restauradas > 0)
                    texto += m_restauradas == 1 ? QStringLiteral(" 1 tabela foi restaurada antes dela.")
                                                : QStringLiteral(" %1 tabelas foram restauradas antes dela.").arg(m_restauradas);
                if (haMais) texto += QStringLiteral(" As tabelas seguintes não foram restauradas.");
                MostrarMensagem(texto, QStringLiteral("Atenção"), QStringLiteral("OK"));
                break;
            }
            // A failure that is not an abandonment is reported and the loop goes on. The standard
            // sentence covers failures without a text, such as a missing connection.
            MostrarMensagem(erro.isEmpty() ? QStringLiteral("Atenção: ") + arquivo + QStringLiteral(" não Restaurado.")
                                           : erro,
                            QStringLiteral("Atenção"), QStringLiteral("OK"));
        } else {
            ++m_restauradas;
        }
        Progresso->setValue(i + 1);
    }
    // One failed table is enough for false, even if others were restored. The caller then skips
    // the message of conclusion and keeps the window open.
    return tudo;
}

bool BackupAberto() { return ui::ProcurarFormulario(QStringLiteral("TBackupArq")) != nullptr; }

// Connects this window to the rest of the program: the timers get one function to run a backup in
// a given mode and folder and another to ask whether the window is open, and the shell's table
// gets the manual backup, mode 1, into the system's own folder.
void RegistrarBackup() {
    ServicosTemporizadores().backupGenerico = [](int modo, const QString &destino) {
        return (new TBackupArq)->BackupGenerico(modo, destino);
    };
    ServicosTemporizadores().backupAberto = [] { return BackupAberto(); };
    FormulariosModulos().insert(QStringLiteral("TBackupArq"),
                                [] { (new TBackupArq)->BackupGenerico(1, CaminhoSistema()); });
}

}  // namespace zv
