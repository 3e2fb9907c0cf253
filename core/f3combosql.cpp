#include "core/f3combosql.h"

#include "platform/ui/censo.h"
#include "platform/ui/focovisivel.h"

#include "core/f3ajudasql.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <functional>

namespace zv {

using sql::Field;

namespace {

// The clause's words count only outside its quoted values.
bool TemUniao(const QString &clausula) {
    static const QRegularExpression uniao(QStringLiteral("\\bunion\\b"), QRegularExpression::CaseInsensitiveOption);
    return PosicaoForaDeAspas(clausula, uniao) >= 0;
}

ConexaoBanco *ConexaoCombo(const QString &tipo) {
    if (!ZvDb) return nullptr;
    const QString t = tipo.toLower();
    if (t == QLatin1String("tmp")) return &ZvDb->Tmp;
    if (t.contains(QLatin1String("rede"))) return &ZvDb->Rede;
    if (t.contains(QLatin1String("local"))) return &ZvDb->Local;
    return &ZvDb->Rede;
}

// The typed text inside a literal that is already quoted: escaped, LIKE wildcards included.
QString DentroDeAspas(const QString &texto) {
    const QString q = ColocarAspas(EscaparLike(texto));
    return q.mid(1, q.size() - 2);
}

// Runs an action when the watched widget is hidden (with its window or panel).
class AoEsconder : public QObject {
public:
    AoEsconder(QObject *dono, std::function<void()> acao) : QObject(dono), m_acao(std::move(acao)) {}
    bool eventFilter(QObject *, QEvent *evento) override {
        if (evento->type() == QEvent::Hide) m_acao();
        return false;
    }

private:
    std::function<void()> m_acao;
};

// The control that ties the list to its screen.
QWidget *ControleDoCombo(QWidget *destino, QWidget *retorno, QWidget *proximo) {
    return destino ? destino : retorno ? retorno : proximo;
}

}  // namespace

TF3ComboSql::TF3ComboSql(QWidget *pai)
    : QWidget(pai, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("F3ComboSql"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(279, 280);

    PnF3 = new QFrame(this);
    PnF3->setObjectName(QStringLiteral("PnF3"));
    PnF3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PnF3->setLineWidth(3);
    Panel1 = new QFrame(PnF3);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    EditF2 = new QLineEdit(Panel1);
    EditF2->setObjectName(QStringLiteral("EditF2"));
    EditF2->installEventFilter(this);
    BtFechar = new QToolButton(Panel1);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    BtFechar->setAutoRaise(true);
    BtFechar->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    BtFechar->setFocusPolicy(Qt::NoFocus);
    connect(BtFechar, &QToolButton::clicked, this, [this] { Fechar(); });

    Query = new sql::Dataset(this);
    Lista = new QTableView(PnF3);
    Lista->setObjectName(QStringLiteral("Lista"));
    DsQuery = sql::LigarGrade(Lista, Query);
    Lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Lista->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista->verticalHeader()->hide();
    Lista->horizontalHeader()->hide();
    Lista->horizontalHeader()->setStretchLastSection(true);
    Lista->setStyleSheet(QStringLiteral("QTableView::item:selected { background: yellow; color: black; }"));
    Lista->installEventFilter(this);
    connect(Lista, &QTableView::doubleClicked, this, [this] { TransferirLinha(); });
    // A search erased, however (Backspace, Delete, a cut), lists every row again.
    connect(EditF2, &QLineEdit::textEdited, this, [this](const QString &texto) {
        if (texto.isEmpty()) Apagar(true);
    });
}

TF3ComboSql::~TF3ComboSql() { Query->Close(); }

QString TF3ComboSql::Colunas() const {
    return QStringLiteral("select ") + m_distinto + m_campo +
           (m_segundoCampo.isEmpty() ? QString() : QLatin1Char(',') + m_segundoCampo) + " from " + m_tabela;
}

bool TF3ComboSql::Abrir(const QString &sqlTexto) {
    Query->Close();
    return AbreSql(*Query, m_conexao, sqlTexto);
}

void TF3ComboSql::VerTabelaCombo(const QString &tabela, const QString &tipoConexao, const QString &campo,
                                 const QString &clausula, int largura, int esquerda, int topo, int altura,
                                 QWidget *controleDestino, bool somenteLista, sql::Field *campoDestino,
                                 int tamanhoFonte, QWidget *proximoControle, const QString &segundoCampo,
                                 QWidget *controleRetorno, bool distinto) {
    m_tabela = tabela.toLower();
    m_campo = campo;
    m_segundoCampo = segundoCampo;
    m_clausula = clausula;
    m_somenteLista = somenteLista;
    m_controleDestino = controleDestino;
    m_campoDestino = campoDestino;
    m_proximo = proximoControle;
    m_retorno = controleRetorno;
    // The list serves one window: it closes with it and never writes into what that window freed.
    if (QWidget *alvo = ControleDoCombo(controleDestino, controleRetorno, proximoControle)) {
        connect(alvo->window(), &QObject::destroyed, this, [this] {
            m_campoDestino = nullptr;
            m_fechando = true;
            close();
        });
        // Nor does it outlive the field it serves: its window or panel hidden, it closes unchosen.
        // Watched from the next turn of the event loop: a list opened from that field's own event
        // filter would otherwise push its filter ahead of the one running, which then runs again.
        QMetaObject::invokeMethod(this, [this, campo = QPointer<QWidget>(alvo)] {
            if (!campo || m_fechando) return;
            campo->installEventFilter(new AoEsconder(this, [this] {
                if (m_fechando) return;
                m_retorno = m_proximo = nullptr;  // nowhere to put the focus in a hidden window
                Encerrar();
            }));
        }, Qt::QueuedConnection);
    }
    IniciouComValor = false;
    m_distinto = distinto ? QStringLiteral(" distinct ") : QString();

    if (TemUniao(clausula)) {
        SqlInicial = clausula + " limit 0,100";
    } else {
        SqlInicial = Colunas() + " " + clausula;
        if (ClausulaSemOrdem(clausula) == clausula) SqlInicial += " order by " + campo;
        SqlInicial += QStringLiteral(" limit 0,100");
    }
    if (tamanhoFonte > 0) {
        QFont f = EditF2->font();
        f.setPointSize(tamanhoFonte);
        EditF2->setFont(f);
        Lista->setFont(f);
    }
    m_conexao = ConexaoCombo(tipoConexao);
    // A list with no rows has nothing to choose: it does not open, and the field keeps the focus
    // and the keys (the screen's own check decides what it may hold).
    if (Abrir(SqlInicial) && Query->IsEmpty()) {
        m_fechando = true;
        Query->Close();
        deleteLater();
        return;
    }

    EditF2->setText(campoDestino ? campoDestino->AsString() : TextoControle(controleDestino));
    if (!EditF2->text().isEmpty()) {
        Query->Locate(m_campo, EditF2->text());
        IniciouComValor = true;
    }
    setGeometry(esquerda, topo, largura, altura);
    show();
    // The keys typed next are the search's, also where no window manager activates what is shown:
    // Esc then closes the list, not the panel under it.
    activateWindow();
    EditF2->setFocus();
}

void TF3ComboSql::resizeEvent(QResizeEvent *evento) {
    QWidget::resizeEvent(evento);
    PnF3->setGeometry(rect());
    const int w = PnF3->width();
    Panel1->setGeometry(3, 3, w - 6, 33);
    BtFechar->setGeometry(Panel1->width() - 15 - 23 + 3, 5, 23, 23);
    EditF2->setGeometry(4, 5, BtFechar->x() - 10 - 4, 23);
    Lista->setGeometry(3, 36, w - 6, PnF3->height() - 39);
}

void TF3ComboSql::Digitar(const QString &texto) {
    if (TemUniao(m_clausula)) {
        // Each "%" becomes text + "%"; the marker keeps the new ones from being replaced again.
        const QString marca = QStringLiteral("\x01");
        QString sqlTexto = m_clausula;
        sqlTexto.replace(QLatin1Char('%'), marca);
        sqlTexto.replace(marca, DentroDeAspas(texto) + QLatin1Char('%'));
        Abrir(sqlTexto + " limit 0,50");
        return;
    }
    static const QRegularExpression agrupar(QStringLiteral("\\bgroup\\s+by\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const qsizetype grupo = PosicaoForaDeAspas(SqlInicial, agrupar);
    if (grupo >= 0) {
        Abrir(SqlInicial.left(grupo) + " and " + m_campo + " like " + PadraoComeco(texto) + "  " + SqlInicial.mid(grupo));
        return;
    }
    const QString clausula = ClausulaSemOrdem(m_clausula);
    Abrir(Colunas() + (clausula.trimmed().isEmpty() ? QStringLiteral(" where ") : " " + clausula + " and ") + m_campo +
          " like " + PadraoComeco(texto) + " Order by " + m_campo + " limit 0,50");
}

void TF3ComboSql::Apagar(bool estavaVazia) {
    if (!estavaVazia) return;
    const QString clausula = ClausulaSemOrdem(m_clausula);
    Abrir(Colunas() + (clausula.trimmed().isEmpty() ? QString() : " " + clausula) + " Order by " + m_campo +
          " limit 0,50");
}

void TF3ComboSql::EnterEdit() {
    const QString texto = EditF2->text();
    // The row highlighted stays highlighted when nothing was typed.
    if (!texto.isEmpty()) Digitar(texto);
    m_retorno = nullptr;
    if (!texto.isEmpty() && m_somenteLista) {
        if (m_tabela == QLatin1String("ibptax") && m_campoDestino) {
            if (m_campoDestino->AsString() != texto) {
                sql::Dataset *ds = m_campoDestino->DataSet();
                if (ds && ds->State() == sql::DatasetState::Browse) ds->Edit();
                m_campoDestino->SetAsString(texto);
            }
            Encerrar();
            return;
        }
        if (!Query->IsEmpty()) {
            Query->First();
            TransferirLinha();
            return;
        }
        RecusarSemLinha(texto);
        return;
    }
    if (!texto.isEmpty()) {
        if (m_controleDestino) Escolher(m_controleDestino, texto);
    } else if (m_somenteLista && !IniciouComValor && !Query->IsEmpty()) {
        // Nothing typed: the highlighted row is the one meant.
        TransferirLinha();
        return;
    } else if (IniciouComValor) {
        if (m_campoDestino) {
            sql::Dataset *ds = m_campoDestino->DataSet();
            if (ds && ds->State() == sql::DatasetState::Browse) ds->Edit();
            m_campoDestino->SetAsString(QString());
        } else if (m_controleDestino) {
            DefinirTextoControle(m_controleDestino, QString());
        }
    }
    Encerrar();
}

// What the user chose in the list is his typing in the control: a way off asks before it drops it.
void TF3ComboSql::Escolher(QWidget *controle, const QString &texto) {
    ui::MudarComoDigitado(controle, [&] { DefinirTextoControle(controle, texto); });
}

void TF3ComboSql::TransferirLinha() {
    if (!Query->Active() || Query->IsEmpty()) return;
    const Field *linha = Query->FindField(m_campo);
    const QString valor = linha ? linha->AsString() : QString();
    EditF2->setText(valor);
    if (m_campoDestino) {
        if (valor != m_campoDestino->AsString()) {
            // The choice is read before the row's edit asks its question: the question over the
            // list is no click elsewhere, and the list's rows may be gone once it is answered.
            const Field *segundo = m_segundoCampo.isEmpty() ? nullptr : Query->FindField(m_segundoCampo);
            const QVariant escolhido = segundo ? segundo->Value() : linha->Value();
            sql::Dataset *ds = m_campoDestino->DataSet();
            if (ds && ds->State() == sql::DatasetState::Browse) {
                m_recusando = true;
                try {
                    ds->Edit();
                } catch (...) {
                    m_recusando = false;
                    throw;
                }
                m_recusando = false;
            }
            if (!m_campoDestino) return;  // its window went while asking
            if (ds && ds->State() == sql::DatasetState::Browse) {  // the edit refused: nothing changes
                Encerrar();
                return;
            }
            m_campoDestino->SetValue(escolhido);
            m_retorno = nullptr;
        }
    } else if (m_controleDestino) {
        Escolher(m_controleDestino, valor);
        m_retorno = nullptr;
    }
    Encerrar();
}

void TF3ComboSql::RecusarSemLinha(const QString &texto) {
    // A name nobody has is never written: the list stays for another try.
    m_recusando = true;
    MostrarMensagem(ApelidoUsuario + ", [" + texto + "] não foi encontrado, escolha um item da lista !!!",
                    QStringLiteral("Atenção"), QStringLiteral("OK"));
    m_recusando = false;
    if (m_fechando) return;
    activateWindow();
    EditF2->setFocus();
    EditF2->selectAll();
}

void TF3ComboSql::Fechar() {
    // Closed unchosen (Esc, its close button): the keys typed next go to the field it serves.
    if (!m_retorno) m_retorno = m_controleDestino;
    Encerrar();
}

void TF3ComboSql::Encerrar() {
    if (m_fechando) return;
    m_fechando = true;
    // Given back unchosen, the focus does not enter the field again (its list would reopen, also
    // while a click elsewhere is closing this one); after a choice it enters the next control.
    // A control the user cannot see (on a page not shown) never takes the caret: the field does.
    if (m_retorno && !ui::ControleVisivel(m_retorno)) m_retorno = m_controleDestino;
    if (m_retorno) m_retorno->setFocus(Qt::PopupFocusReason);
    else if (m_proximo && ui::ControleVisivel(m_proximo)) m_proximo->setFocus();
    else if (m_proximo && m_controleDestino) m_controleDestino->setFocus(Qt::PopupFocusReason);
    Query->Close();
    close();
}

void TF3ComboSql::changeEvent(QEvent *evento) {
    QWidget::changeEvent(evento);
    // A click elsewhere closes the list.
    // The click that closed it is the user's: the focus goes where it went, not back to the field.
    if (evento->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() && !m_fechando && !m_recusando) {
        m_retorno = m_proximo = nullptr;
        Encerrar();
    }
}

bool TF3ComboSql::eventFilter(QObject *objeto, QEvent *evento) {
    if (evento->type() == QEvent::FocusOut && !m_fechando) {
        // The focus stays inside the list window.
        auto *saida = static_cast<QFocusEvent *>(evento);
        if (saida->reason() != Qt::ActiveWindowFocusReason && saida->reason() != Qt::PopupFocusReason) {
            QWidget *outro = objeto == EditF2 ? static_cast<QWidget *>(Lista) : EditF2;
            QWidget *para = QApplication::focusWidget();
            if (para != EditF2 && para != Lista) outro->setFocus();
        }
        return false;
    }
    if (evento->type() != QEvent::KeyPress) return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const int t = tecla->key();
    if (t == Qt::Key_Escape) return Fechar(), true;
    if (objeto == EditF2) {
        if (t == Qt::Key_Down || t == Qt::Key_Tab) return Lista->setFocus(), true;
        if (t == Qt::Key_Return || t == Qt::Key_Enter) return EnterEdit(), true;
        if (t == Qt::Key_Backspace) return Apagar(EditF2->text().isEmpty()), false;
        if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint()) {
            // The search takes what the edit will hold.
            Digitar(TextoComTecla(EditF2, tecla->text()));
        }
        return false;
    }
    if (objeto == Lista) {
        if (t == Qt::Key_Return || t == Qt::Key_Enter) return TransferirLinha(), true;
        if (t == Qt::Key_Up && Query->RecNo() <= 1) return EditF2->setFocus(), true;
    }
    return false;
}

void AbrirF3Combo(const QString &tabela, const QString &tipoConexao, const QString &campo, const QString &clausula,
                  int largura, int esquerda, int topo, int altura, QWidget *controleDestino, bool somenteLista,
                  sql::Field *campoDestino, int tamanhoFonte, QWidget *proximoControle, int,
                  const QString &segundoCampo, QWidget *controleRetorno, bool distinto) {
    // A window of the screen that opens it: over a modal screen it still takes clicks and keys,
    // and it goes when that screen goes.
    QWidget *alvo = ControleDoCombo(controleDestino, controleRetorno, proximoControle);
    auto *lista = new TF3ComboSql(alvo ? alvo->window() : nullptr);
    lista->VerTabelaCombo(tabela, tipoConexao, campo, clausula, largura, esquerda, topo, altura, controleDestino,
                          somenteLista, campoDestino, tamanhoFonte, proximoControle, segundoCampo, controleRetorno,
                          distinto);
    Abortar();
}

QString PrimeiroDaLista(const QString &tabela, const QString &coluna, const QString &clausula, const QString &texto,
                        const QString &tipoConexao, bool *vazia) {
    if (vazia) *vazia = false;
    if (texto.isEmpty()) return QString();
    const QString limpa = ClausulaSemOrdem(clausula).trimmed();
    const QString base = "select " + coluna + " from " + tabela.toLower() + (limpa.isEmpty() ? QString() : " " + limpa);
    const QString e = limpa.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ");
    QSqlQuery q;
    // The same row in other capitals is that row; else the first, in the list's order, that it begins.
    if (AbreSql(q, ConexaoCombo(tipoConexao), base + e + coluna + "=" + ColocarAspas(texto) + " limit 0,1") && q.next())
        return q.value(0).toString();
    if (AbreSql(q, ConexaoCombo(tipoConexao),
                base + e + coluna + " like " + PadraoComeco(texto) + " order by " + coluna + " limit 0,1") &&
        q.next())
        return q.value(0).toString();
    if (vazia && AbreSql(q, ConexaoCombo(tipoConexao), base + " limit 0,1")) *vazia = !q.next();
    return QString();
}

void ConferirEscolhaLista(QLineEdit *campo, const QString &rotulo, const QString &tabela, const QString &coluna,
                          const QString &clausula, const QString &tipoConexao) {
    const QString texto = campo->text().trimmed();
    if (texto.isEmpty()) return;
    bool vazia = false;
    const QString linha = PrimeiroDaLista(tabela, coluna, clausula, texto, tipoConexao, &vazia);
    if (!linha.isEmpty()) {
        if (linha != campo->text()) DefinirTextoControle(campo, linha);
        return;
    }
    campo->selectAll();
    MostrarMensagem(vazia ? ApelidoUsuario + ", não há itens cadastrados para " + rotulo +
                                ", cadastre-os antes de escolher !!!"
                          : ApelidoUsuario + ", [" + texto + "] não foi encontrado em " + rotulo +
                                ", escolha um item da lista !!!",
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, campo);
    Abortar();
}

}  // namespace zv
