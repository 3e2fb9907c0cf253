/*
 * Sends, fetches and deletes the attachments of an activity and keeps the note of each one. The
 * bytes travel as a zip to the FTP storage, while a row in one of two tables holds the stored name
 * in arquivotipo; that name plus ".zip" is the only link between the two. The three button
 * handlers work on the form's current activity and attachment row and share the global FTP
 * settings; sending and deleting reload the grid through MontaAnexo. The note follows its own
 * path: MostrarObsAnexo loads it and marks the memo with its row, and GravarObsAnexo writes it
 * back to that mark when the focus or the row changes.
 */
#include "crm/AnexoAtividade.h"

#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/transferencia.h"
#include "core/variaveis.h"
#include "crm/Filme.h"
#include "crm/QaGestaoAtividade.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlQuery>
#include <QtCore/QEvent>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>

namespace zv {

namespace {

// Active is tested first, so IsEmpty is asked only of an open dataset.
bool TemAnexo(TParlivoOrganizerGestaoAtividade *f) { return f->AtendAnexo->Active() && !f->AtendAnexo->IsEmpty(); }
// Reads the current row, so callers test TemAnexo first. A column the dataset lacks reads as an
// empty string, the same as a blank value.
QString Anexo(TParlivoOrganizerGestaoAtividade *f, const char *campo) {
    sql::Field *c = f->AtendAnexo->FindField(QString::fromLatin1(campo));
    return c ? c->AsString().trimmed() : QString();
}
// Only the two attachment tables are ever written.
QString TabelaAnexoSegura(const QString &tabela) {
    // The result is one of two literals, which is why callers can join it to SQL without quoting.
    // Any other name, an empty one included, falls to atendclianexo.
    return tabela.compare(QLatin1String("concluidanexo"), Qt::CaseInsensitive) == 0 ? QStringLiteral("concluidanexo")
                                                                                     : QStringLiteral("atendclianexo");
}

bool ConfiguracaoFtp(TParlivoOrganizerGestaoAtividade *f) {
    // Tests only that the four settings are filled. Nothing is connected here, so a wrong value
    // shows up later, when the transfer fails.
    if (!FtpEndereco.isEmpty() && !FtpPasta.isEmpty() && !FtpUsuario.isEmpty() && !FTPSenha.isEmpty()) return true;
    MostrarMensagem(ApelidoUsuario + ", defina primeiro na configuração " +
                        "de FTP do maroki qual o endereço,pasta,usuário e sena  na web para " +
                        "armazenar os arquivos !!!",
                    QStringLiteral("Atenção"), QStringLiteral("OK"));
    f->DbgAnexo->setFocus();
    return false;
}

QString PastaAnexos(const QString &parte) { return CaminhoSistema(QStringLiteral("parlivo/anexo/") + parte); }

// The current directory belongs to the whole process, and fetching moves it into the receiving
// folder, so it is set again here along with the window's size.
void Restaurar(TParlivoOrganizerGestaoAtividade *f) {
    f->showMaximized();
    QDir::setCurrent(CaminhoSistema(QString()));
}

// The memo remembers which attachment its text belongs to.
const char *const RecnoObs = "recnoAnexo";
// A recno does not tell which of the two tables it belongs to, and the form's TabelaAnexo may have
// changed by the time the note is written.
const char *const TabelaObs = "tabelaAnexo";

// Used here only to choose the cell's colour; it does not itself stop an edit.
bool ColunaSomenteLeitura(const QString &campo) {
    static const QStringList colunas{QStringLiteral("atendente"), QStringLiteral("arquivotipo"),
                                     QStringLiteral("arquivoatualizado"), QStringLiteral("arquivocaminho")};
    return colunas.contains(campo, Qt::CaseInsensitive);
}

class PinturaAnexo : public sql::DatasetDelegate {
public:
    using sql::DatasetDelegate::DatasetDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        // With another kind of model the field stays null and the cell is painted as an ordinary
        // one. Model rows count from 0 and CorCelulaAnexo from 1, so the first row is passed as 1
        // and comes out white.
        auto *modelo = qobject_cast<const sql::DatasetModel *>(indice.model());
        sql::Field *campo = modelo ? modelo->fieldAt(indice.column()) : nullptr;
        PintarComFundo(p, opcao, indice,
                       CorCelulaAnexo(indice.row() + 1, campo && ColunaSomenteLeitura(campo->FieldName()),
                                      (opcao.state & QStyle::State_HasFocus) != 0));
    }
};

// Writes the note when the memo loses the focus. It is a child of the memo and goes with it, and
// it returns false so that the memo still handles the event. The result is ignored because a
// failed note stays modified and is tried again at the next exit or row change.
class SaidaObsAnexo : public QObject {
public:
    explicit SaidaObsAnexo(TParlivoOrganizerGestaoAtividade *f) : QObject(f->MemoObsAnexo), m_form(f) {}
    bool eventFilter(QObject *, QEvent *evento) override {
        if (evento->type() == QEvent::FocusOut) GravarObsAnexo(m_form);
        return false;
    }

private:
    TParlivoOrganizerGestaoAtividade *m_form;
};

}  // namespace

// The first match wins: a focused read-only cell is yellow, not silver. Without either state, row
// 1 is white and row 2 light blue.
QColor CorCelulaAnexo(int linha, bool somenteLeitura, bool focada) {
    if (focada) return QColor(Qt::yellow);
    if (somenteLeitura) return QColor(192, 192, 192);
    return linha % 2 ? QColor(Qt::white) : QColor(223, 238, 255);
}

// The grid needs its DatasetModel before this call, since the row change is connected to that
// model. The memo starts read-only and opens for typing once MostrarObsAnexo finds a row.
void PrepararGradeAnexo(TParlivoOrganizerGestaoAtividade *f) {
    f->DbgAnexo->setItemDelegate(new PinturaAnexo(f->DbgAnexo));
    f->MemoObsAnexo->installEventFilter(new SaidaObsAnexo(f));
    f->MemoObsAnexo->setReadOnly(true);
    // The note is written before the list leaves its row; a note that cannot be written keeps it.
    f->AtendAnexo->LigarControle(f->MemoObsAnexo, {[f] { return f->MemoObsAnexo->document()->isModified(); },
                                                   [f] {
                                                       // GravarObsAnexo has already shown the message, so
                                                       // the exception carries no text of its own.
                                                       if (!GravarObsAnexo(f)) throw EAbort();
                                                   },
                                                   nullptr});
    sql::AssociarControle(f->MemoObsAnexo, f->AtendAnexo);
    auto *modelo = qobject_cast<sql::DatasetModel *>(f->DbgAnexo->model());
    if (modelo) QObject::connect(modelo, &sql::DatasetModel::userRowChanged, f, [f] { MostrarObsAnexo(f); });
}

// Needs an open dataset, as it changes the fields themselves; a column that is not there is
// skipped. The local path gets a title and is then hidden with the keys.
void PrepararColunasAnexo(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->AtendAnexo->Active()) return;
    const struct {
        const char *campo, *titulo;
    } titulos[] = {{"atendente", "Usuário"},
                   {"arquivotipo", "Nome"},
                   {"arquivoatualizado", "Atualizado"},
                   {"arquivocaminho", "Local + nome"}};
    for (const auto &t : titulos)
        if (sql::Field *c = f->AtendAnexo->FindField(QString::fromLatin1(t.campo)))
            c->SetDisplayLabel(QString::fromUtf8(t.titulo));
    // The note has its own memo; the keys and the local path are not the user's to read.
    for (const char *oculta : {"recno", "id_atendimento", "arquivocaminho", "obs"})
        if (sql::Field *c = f->AtendAnexo->FindField(QString::fromLatin1(oculta))) c->SetVisible(false);
}

// Returns true when there is nothing to write, so false means only a failed write. The target is
// the row marked on the memo, not the grid's current row, which may already be the next one. The
// modified flag is cleared only after the update succeeds, which keeps the text pending for
// another try.
bool GravarObsAnexo(TParlivoOrganizerGestaoAtividade *f) {
    QPlainTextEdit *memo = f->MemoObsAnexo;
    const QString recno = memo->property(RecnoObs).toString();
    if (recno.isEmpty() || !memo->document()->isModified()) return true;
    if (ExecutaSql(QStringLiteral("update ") + TabelaAnexoSegura(memo->property(TabelaObs).toString()) +
                       " set obs=" + ColocarAspas(memo->toPlainText()) + " where recno=" + ColocarAspas(recno),
                   nullptr)) {
        memo->document()->setModified(false);
        return true;
    }
    MostrarMensagem(ApelidoUsuario + ", não foi possível gravar a observação do anexo !!!", QStringLiteral("Atenção"),
                    QStringLiteral("ERRO"));
    return false;
}

void MostrarObsAnexo(TParlivoOrganizerGestaoAtividade *f) {
    // Text that could not be written stays in the memo with its old mark; going on would overwrite
    // it.
    if (!GravarObsAnexo(f)) return;
    const QString tabela = TabelaAnexoSegura(f->TabelaAnexo);
    // With an empty list the recno is empty: the memo is cleared and made read-only, and
    // GravarObsAnexo then finds nothing to write.
    const QString recno = TemAnexo(f) ? Anexo(f, "recno") : QString();
    QString obs;
    QSqlQuery q;
    // Read again: another station may have changed the note since the grid was loaded.
    if (!recno.isEmpty() &&
        AbreSql(q, ZvDb ? &ZvDb->Rede : nullptr,
                QStringLiteral("select obs from ") + tabela + " where recno=" + ColocarAspas(recno)) &&
        q.next())
        obs = TextoValorSql(q.value(0));
    // setPlainText also clears the document's modified flag, so a freshly loaded note is not taken
    // for a typed one. The marks must change together with the text, or the next write would reach
    // the wrong row.
    f->MemoObsAnexo->setPlainText(obs);
    f->MemoObsAnexo->setProperty(RecnoObs, recno);
    f->MemoObsAnexo->setProperty(TabelaObs, tabela);
    f->MemoObsAnexo->setReadOnly(recno.isEmpty());
}

// The seed is reduced to six base-36 digits and raised by one until the name is free. With the
// base AT12_ and seed 35 the name is AT12_00000Z; if that is taken, 36 gives AT12_000010. A seed
// in milliseconds comes round again after about 25 days, so the list of existing names matters.
// Names are compared without regard to case.
QString NomeAnexo(const QString &numero, const QStringList &existentes, qint64 semente) {
    // Six base-36 characters: the stored name must fit 20 characters with the ticket's digits.
    constexpr qint64 ciclo = 36LL * 36 * 36 * 36 * 36 * 36;
    const QString base = QStringLiteral("AT") + FiltrarDigitos(numero, 15).trimmed() + QLatin1Char('_');
    for (qint64 n = 0;; ++n) {
        const QString nome =
            base + QString::number((semente + n) % ciclo, 36).toUpper().rightJustified(6, QLatin1Char('0'));
        if (!existentes.contains(nome, Qt::CaseInsensitive)) return nome;
    }
}

QString PastaRecebimentoAnexo(const QString &cliente, const QString &numero, const QString &remetente) {
    QString nome = RemoverAcentos(cliente) + "_" + RemoverTexto(numero, QStringLiteral("/")) + "_" + remetente;
    // Separators, colons and control characters become underscores, so the name stays a single
    // folder level, and leading dots are dropped afterwards. A customer typed as "..\loja" first
    // gives ".._loja" and then "_loja".
    for (QChar &c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 32)
            c = QLatin1Char('_');
    while (nome.startsWith(QLatin1Char('.'))) nome.remove(0, 1);
    return nome.toLower();
}

// Either the sender of the file or the creator of the activity may remove it. An empty user is
// refused first; otherwise it would match a blank sender or creator.
bool PodeRemoverAnexo(const QString &usuario, const QString &remetente, const QString &criador) {
    const QString eu = ConverterMaiusculas(usuario);
    return !eu.isEmpty() && (eu == ConverterMaiusculas(remetente) || eu == ConverterMaiusculas(criador));
}

// Returns a reference to the stored function, so a caller can put another chooser in place of the
// file dialog. An empty result means that the user cancelled.
std::function<QString(const QString &)> &EscolherArquivoAnexo() {
    static std::function<QString(const QString &)> escolher = [](const QString &titulo) {
        return QFileDialog::getOpenFileName(nullptr, titulo);
    };
    return escolher;
}

// Replaceable in the same way as EscolherArquivoAnexo; it receives the title, the folder and the
// file to select.
std::function<void(const QString &, const QString &, const QString &)> &MostrarPastaAnexo() {
    // The media window's open dialog, made hidden and closed (freed) afterwards.
    static std::function<void(const QString &, const QString &, const QString &)> mostrar =
        [](const QString &titulo, const QString &pasta, const QString &arquivo) {
            auto *filme = new TMktFilme;
            filme->VerArquivo->setWindowTitle(titulo);
            filme->VerArquivo->setDirectory(pasta);
            filme->VerArquivo->selectFile(arquivo);
            filme->VerArquivo->exec();
            filme->close();
        };
    return mostrar;
}

// Copies, zips and uploads the file, and inserts the row last, so that a listed attachment already
// has its file in the storage.
void BtAtendAnexoEnviarClick(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->TemAtividade() || !ConfiguracaoFtp(f)) return;
    f->showMinimized();
    const QString escolhido = EscolherArquivoAnexo()(QStringLiteral("Informe o arquivo anexo que deseja enviar para nuvens"));
    if (escolhido.isEmpty()) {
        f->showMaximized();
        return;
    }
    const QString tabela = TabelaAnexoSegura(f->TabelaAnexo);
    const QString idAtividade = f->AtendCli->FieldByName(QStringLiteral("recno"))->AsString();
    // Every row gets its own remote file: the suffix comes from the moment of the send and is
    // moved on past the names the activity already has.
    QStringList existentes;
    QSqlQuery q;
    if (AbreSql(q, ZvDb ? &ZvDb->Rede : nullptr,
                QStringLiteral("select arquivotipo from ") + tabela + " where id_atendimento=" + ColocarAspas(idAtividade)))
        while (q.next()) existentes << q.value(0).toString().trimmed();
    const QString nome = NomeAnexo(f->AtendCli->FieldByName(QStringLiteral("numero"))->AsString(), existentes,
                                   QDateTime::currentMSecsSinceEpoch());
    const QString enviado = PastaAnexos(QStringLiteral("enviado"));
    QDir().mkpath(enviado);
    // The copy takes the stored name but keeps the last extension of the chosen file: foto.jpg
    // becomes AT12_00000Z.jpg inside AT12_00000Z.zip. The fetch relies on this match between the
    // two names.
    const QString copia = QDir(enviado).filePath(nome + (QFileInfo(escolhido).suffix().isEmpty()
                                                             ? QString()
                                                             : "." + QFileInfo(escolhido).suffix()));
    const QString zip = nome + QStringLiteral(".zip");
    // A zip left under this name is removed first, so the new one does not start from old
    // contents.
    QFile::remove(QDir(enviado).filePath(zip));
    // Each step needs the result of the one before, and the && stops at the first failure.
    const bool ok = CopiarArquivo(escolhido, copia) && CompactarArquivos(copia, QDir(enviado).filePath(zip)) &&
                    EnviarArquivoNuvem(enviado, FtpPasta, zip, FtpEndereco, FtpUsuario, FTPSenha);
    bool gravou = false;
    if (ok) {
        // Must come before the insert, which takes the row's time from DataHoraServidorTexto.
        LeDataServidor(nullptr);
        gravou = ExecutaSql(QStringLiteral("insert into ") + tabela +
                                " (atendente,id_atendimento,arquivocaminho,arquivotipo,arquivoatualizado) values (" +
                                ColocarAspas(ApelidoUsuario) + "," + ColocarAspas(idAtividade) + "," +
                                ColocarAspas(CaminhoSistema(QStringLiteral("parlivo/anexo/"))) + "," +
                                ColocarAspas(nome) + "," + FormatarDataHoraSql(DataHoraServidorTexto) + ")",
                            nullptr);
        // A file that has no row would never be seen again: take it back from the storage.
        if (!gravou) RemoverArquivoNuvem(FtpPasta, zip, FtpEndereco, FtpUsuario, FTPSenha);
    }
    // gravou stays false whichever step failed, from the copy to the insert, so one message serves
    // them all.
    if (!gravou) {
        MostrarMensagem(ApelidoUsuario + ", transferência não foi efetivada !!!", QStringLiteral("Atenção"),
                        QStringLiteral("OK"));
        f->DbgAnexo->setFocus();
    }
    Restaurar(f);
    f->MontaAnexo();
}

// Downloads the zip into a folder of its own for the customer, ticket and sender, unpacks it there
// and shows the folder. Without a row or a stored name it leaves quietly.
void BtAtendAnexoTrazerClick(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->TemAtividade() || !TemAnexo(f) || Anexo(f, "arquivotipo").isEmpty() || !ConfiguracaoFtp(f)) return;
    const QString nome = Anexo(f, "arquivotipo");
    const QString zip = nome + QStringLiteral(".zip");
    const QString pasta = QDir(PastaAnexos(QStringLiteral("recebido")))
                              .filePath(PastaRecebimentoAnexo(f->AtendCli->FieldByName(QStringLiteral("cliente"))->AsString(),
                                                              f->AtendCli->FieldByName(QStringLiteral("numero"))->AsString(),
                                                              Anexo(f, "atendente")));
    CriarDiretorio(pasta);
    if (ReceberArquivoNuvem(pasta, FtpPasta, zip, FtpEndereco, FtpUsuario, FTPSenha)) {
        QDir::setCurrent(pasta);
        // Only the file that was sent comes out: the stored name with its own extension.
        const auto enviado = [&nome](const QString &base) {
            // The dot is part of the test: for AT12_00000Z, the entry AT12_00000Z.pdf comes out
            // but AT12_00000Z1.pdf does not.
            return base.compare(nome, Qt::CaseInsensitive) == 0 || base.startsWith(nome + ".", Qt::CaseInsensitive);
        };
        if (DescompactarArquivo(pasta, zip, pasta, nullptr, enviado)) {
            f->showMinimized();
            MostrarPastaAnexo()(QStringLiteral("Acessar arquivo baixado"), pasta, zip);
        }
    }
    // Reached after a failed download or unpacking too, since the current directory may already
    // have moved.
    Restaurar(f);
}

void BtAtendAnexoExcluirClick(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->TemAtividade()) return;
    // Without a stored name there would be no remote file to point to, only ".zip".
    if (!TemAnexo(f) || Anexo(f, "arquivotipo").isEmpty()) {
        MostrarMensagem(ApelidoUsuario + " arquivo vazio !!!", QStringLiteral("Atenção"), QStringLiteral("OK"));
        f->DbgAnexo->setFocus();
        return;
    }
    if (!ConfiguracaoFtp(f)) return;
    const QString remetente = Anexo(f, "atendente");
    // This is the atendente of the activity; the one read above belongs to the attachment and is
    // whoever sent it.
    const QString criador = f->AtendCli->FieldByName(QStringLiteral("atendente"))->AsString().trimmed();
    if (!PodeRemoverAnexo(ApelidoUsuario, remetente, criador)) {
        MostrarMensagem(ApelidoUsuario + " só quem pode remover esse arquivo é [" + remetente + "] ou [" + criador +
                            "] que é o responsável pelo atendimento !!!",
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        f->DbgAnexo->setFocus();
        return;
    }
    // The stored file goes first. If that fails the row is kept, so the attachment stays in the
    // list and can be removed later.
    if (!RemoverArquivoNuvem(FtpPasta, Anexo(f, "arquivotipo") + QStringLiteral(".zip"), FtpEndereco, FtpUsuario,
                             FTPSenha))
        return;
    if (!ExecutaSql(QStringLiteral("delete from ") + TabelaAnexoSegura(f->TabelaAnexo) + " where recno=" +
                        ColocarAspas(Anexo(f, "recno")),
                    nullptr))
        MostrarMensagem(ApelidoUsuario + ", não foi possível remover o anexo !!!", QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"));
    // Reloads the grid even when the delete failed, so it shows what the table really holds.
    f->MontaAnexo();
}

}  // namespace zv
