/*
 * Adds a stamped note in front of the text already held in one column of one record. Ativar stores
 * the target and runs the dialog; BtSiga calls Complementar, which reads the old text, has
 * MontarTexto join both and writes the result back under a database lock. The outcome travels to
 * the caller through m_saida, because the form no longer exists when exec returns. A separate
 * function decides which keys count as a request to open the dialog.
 */
#include "shell/observacaocomplemento.h"

#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/buscaexata.h"
#include "database/funcoessql.h"
#include "database/travabanco.h"
#include "database/zvdb.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {



// Splits text into lines whatever its line break style. One closing break is dropped, so "a",
// break, "b", break gives two lines, while a blank line before that closing break is kept. Empty
// text gives no lines instead of one empty line.
QStringList Linhas(const QString &texto) {
    QString t = texto;
    // The pair must be replaced before the single carriage return; the other way round each pair
    // would turn into two breaks.
    t.replace(CRLF, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n'))) t.chop(1);
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

}  // namespace

TFrmComplementarMemo::TFrmComplementarMemo(QWidget *parent)
    : ZvForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FrmComplementarMemo"));
    // The form deletes itself on closing, so it has to be created with new and not be touched
    // after Ativar returns.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Complementar observação livre"));

    PnGeral = new QFrame(this);
    PnGeral->setObjectName(QStringLiteral("PnGeral"));
    PnGeral->setFrameShape(QFrame::StyledPanel);
    MemoDestino = new QPlainTextEdit(PnGeral);
    MemoDestino->setObjectName(QStringLiteral("MemoDestino"));
    BtSiga = new QPushButton(QStringLiteral("&Siga"), PnGeral);
    BtSiga->setObjectName(QStringLiteral("BtSiga"));
    BtSiga->setToolTip(QStringLiteral("Executa função Alt + S"));
    BtSiga->setAutoDefault(false);
    BtEsc = new QPushButton(QStringLiteral("Esc"), PnGeral);
    BtEsc->setObjectName(QStringLiteral("BtEsc"));
    BtEsc->setAutoDefault(false);

    auto *botoes = new QVBoxLayout;
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtEsc);
    botoes->addStretch();
    auto *painel = new QHBoxLayout(PnGeral);
    painel->addWidget(MemoDestino, 1);
    painel->addLayout(botoes);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PnGeral);

    PnGeral->setFixedSize(560, 180);
    // The form is 20 pixels higher than its panel: 560 by 200.
    setFixedSize(PnGeral->width(), PnGeral->height() + 20);

    connect(BtSiga, &QPushButton::clicked, this, &TFrmComplementarMemo::BtSigaClick);
    connect(BtEsc, &QPushButton::clicked, this, &TFrmComplementarMemo::BtEscClick);
    AjustarResolucao(this);
}

bool TFrmComplementarMemo::Ativar(const QString &tabela, const QString &coluna, const QString &recno,
                                  const QString &titulo) {
    if (!titulo.isEmpty()) setWindowTitle(titulo);
    m_resultado = false;
    m_tabela = tabela;
    m_coluna = coluna;
    m_recno = recno;
    // A local variable, because the members die with the form. It stays false unless BtSigaClick
    // writes a success through m_saida.
    bool resultado = false;
    m_saida = &resultado;
    MemoDestino->setFocus();
    exec();  // frees the form
    return resultado;
}

// The stamp shares the first line of the new text, and the old lines follow unchanged. Stamp "[ x
// ] ", complement "novo" and old text "velho" give "[ x ] novo" and "velho", each ending in CRLF.
// With no old text only the new lines remain.
QString TFrmComplementarMemo::MontarTexto(const QString &carimbo, const QString &complemento,
                                          const QString &antigo) {
    QStringList linhas = Linhas(carimbo + complemento);
    linhas += Linhas(antigo);
    return linhas.join(CRLF) + CRLF;
}

bool TFrmComplementarMemo::Complementar() {
    m_resultado = false;
    const QString complemento = MemoDestino->toPlainText();
    // Blank text or a missing connection ends the call without a message and without touching the
    // record.
    if (Aparar(complemento).isEmpty() || !ZvDb) return false;
    // The table and column names are joined into the SQL as identifiers, where the quoting used
    // for values does not apply, so they are checked before any statement is built.
    if (!NomeSqlValido(m_tabela) || !NomeSqlValido(m_coluna)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", tabela ou campo inválido [") + m_tabela + "." + m_coluna +
                            "] !!!",
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return false;
    }
    // Read, put in front, write back: a complement saved by another station in between would be lost.
    const TravaBanco trava(QStringLiteral("complemento"));
    // The lock object lives until the function returns, so it covers the read and the write
    // together. If it is not obtained nothing has been read or changed.
    if (!trava.ObtidaOuAvisa(QStringLiteral("um complemento de observação"))) return false;
    QSqlQuery q;
    if (!AbreSql(q, &ZvDb->Rede,
                 QStringLiteral("select ") + m_coluna + " from " + m_tabela + " where recno=" + ColocarAspas(m_recno)))
        return false;
    // A row deleted meanwhile at another station takes no complement.
    const auto Sumiu = [this] {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o registro foi excluído em outra estação, o complemento não "
                                                        "foi gravado !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return false;
    };
    if (!q.next()) return Sumiu();
    const QString antigo = TextoValorSql(q.value(0));
    // The old text is already copied, so the query is released before the update runs on the same
    // connection.
    q.finish();

    LeDataServidor(&ZvDb->Rede);  // the time of this save
    const QString texto =
        MontarTexto(QStringLiteral("[ ") + DataHoraServidorTexto + " - " + ApelidoUsuario + " ] ", complemento, antigo);
    // Written as typed: the text rule of the connection keeps every character in a blob column.
    if (!ExecutaSql(QStringLiteral("update ") + m_tabela + " set " + m_coluna + "=" + ColocarAspas(texto) +
                        " where recno=" + ColocarAspas(m_recno),
                    &ZvDb->Rede, true))
        return false;
    // An update that matches no row still succeeds as a statement, so the affected row count is
    // what reveals a record deleted after the select.
    if (LinhasAfetadasExecutaSql() < 1) return Sumiu();
    m_resultado = true;
    return true;
}

// The result is handed over before close, which can destroy the form. The dialog closes after a
// failed save too, and the caller then receives false.
void TFrmComplementarMemo::BtSigaClick() {
    Complementar();
    if (m_saida) *m_saida = m_resultado;
    close();
}

// Leaves the caller's result at the false that Ativar gave it.
void TFrmComplementarMemo::BtEscClick() { close(); }

bool TeclaAbreComplemento(int tecla, Qt::KeyboardModifiers modificadores) {
    // Counts how many of Shift, Alt and Control are held. Exactly one refuses the key, so Ctrl+C
    // gives false; with none or with two or more, as in Ctrl+Shift+K, the key itself decides
    // below.
    const int presos = int(modificadores.testFlag(Qt::ShiftModifier)) + int(modificadores.testFlag(Qt::AltModifier)) +
                       int(modificadores.testFlag(Qt::ControlModifier));
    if (presos == 1) return false;
    // Keys that only move the cursor or switch a lock do not open the complement. Every other key
    // does, including Enter, Escape and the function keys, so a caller that needs those must
    // handle them first.
    switch (tecla) {
    case Qt::Key_Clear:
    case Qt::Key_Pause:
    case Qt::Key_CapsLock:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return false;
    default:
        return true;
    }
}

}  // namespace zv
