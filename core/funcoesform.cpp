#include "core/funcoesform.h"
#include "platform/ui/focovisivel.h"

#include "platform/comum/cp1252.h"
#include "base/funcoestexto.h"
#include "core/imagegen.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "platform/sql/teclasretidas.h"
#include "platform/ui/areatrabalho.h"
#include "platform/ui/controles.h"
#include "platform/ui/escala.h"
#include "platform/ui/tela.h"
#include "platform/ui/zvform.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtGui/QTextDocumentFragment>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleOptionHeader>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <filesystem>
#include <memory>

namespace zv {

// ---------------------------------------------------------------- form set-up and screen

namespace {
// A date typed in full into a date field (a "99/99/9999" mask) that names a day its month does
// not have (31/02/2026) is refused as the field is left, naming the field: no screen takes it as
// another day behind the user's back. The focus goes back to the field, however it was left, with
// the keys typed under the refusal; only where the screen's own exit rule put the focus elsewhere
// does it stay, and the keys land there.
// A button that leaves its window: "Esc", "Sair", "Saída" or "Fechar" ('&' and case aside).
bool BotaoDeSaida(const QWidget *w) {
    const auto *b = qobject_cast<const QAbstractButton *>(w);
    if (!b) return false;
    const QString texto = b->text().remove(QLatin1Char('&')).trimmed();
    for (const char *saida : {"Esc", "Sair", "Saída", "Saida", "Fechar"})
        if (texto.compare(QString::fromUtf8(saida), Qt::CaseInsensitive) == 0) return true;
    return false;
}

class DataImpossivelRecusada : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *objeto, QEvent *evento) override {
        if (evento->type() != QEvent::FocusOut || !objeto->isWidgetType()) return false;
        auto *edit = qobject_cast<QLineEdit *>(objeto);
        if (!edit || edit->isReadOnly() || !CampoDeData(edit) || !edit->window()->isVisible()) return false;
        const Qt::FocusReason razao = static_cast<QFocusEvent *>(evento)->reason();
        if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason) return false;
        if (!DataImpossivel(edit->text())) return false;
        // The window's own way off (its "Esc" or "Sair" button) leaves it: a parameter typed
        // there is not validated on the way out (typed data is asked about by the window's exit).
        if (QWidget *novo = QApplication::focusWidget(); novo && novo->window() == edit->window() && BotaoDeSaida(novo))
            return false;
        // The holder below is a filter of the application too, put ahead of this one while this
        // event goes down the list: this event comes back here once more.
        if (m_recusado == edit) return false;
        m_recusado = edit;
        // Held until the exit rule has run (after this event), so none reach the control clicked.
        auto retencao = std::make_unique<sql::TeclasSobPergunta>(edit);
        MostrarMensagem(ApelidoUsuario + QLatin1Char(' ') + RotuloDoControle(edit) +
                            QStringLiteral(" está Incorreta, por favor Verifique."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
        QPointer<QWidget> janela(edit->window());
        const QPointer<QWidget> destino = janela->focusWidget();
        sql::EntregarAoFimDoEvento(std::move(retencao), edit,
                                   [this, campo = QPointer<QLineEdit>(edit), janela, destino](auto teclas) {
            m_recusado = nullptr;
            QWidget *foco = janela ? janela->focusWidget() : nullptr;
            if (foco == destino || foco == campo) sql::VoltarAoCampo(campo, std::move(teclas));
            else sql::EntregarAoFoco(janela, std::move(teclas));
        });
        return false;
    }

private:
    QPointer<QLineEdit> m_recusado;
};
}  // namespace

bool CampoDeData(const QLineEdit *edit) {
    static const QRegularExpression mascara(QStringLiteral("^!?99/99/99(99)?( |;|$)"));
    return mascara.match(edit->inputMask()).hasMatch();
}

bool DataImpossivel(const QString &texto) {
    static const QRegularExpression data(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})( |$)"));
    const QRegularExpressionMatch m = data.match(texto.trimmed());
    return m.hasMatch() && !QDate::isValid(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

QString RotuloDoControle(const QWidget *controle) {
    // As the label reads on screen: a rich-text label's markup is not part of its name.
    const auto texto = [](const QLabel *l) {
        QString t = l->text();
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t)))
            t = QTextDocumentFragment::fromHtml(t).toPlainText();
        return t.remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    };
    // A form row's label names the box that holds the field (an edit with its calendar button).
    for (const QLabel *l : controle->window()->findChildren<QLabel *>())
        if (l->buddy() && (l->buddy() == controle || l->buddy()->isAncestorOf(controle))) return texto(l);
    if (!controle->accessibleName().isEmpty()) return controle->accessibleName();
    // Most screens set no buddy: the nearest free label just before the control on its line, or
    // just above it, is what the user reads as its name (looked for beside the boxes holding it too).
    for (const QWidget *w = controle; w && !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget *pai = w->parentWidget();
        const QRect c(controle->mapTo(pai, QPoint(0, 0)), controle->size());
        const QLabel *achado = nullptr;
        int menor = 0;
        for (const QLabel *l : pai->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (l->isHidden() || l->buddy() || texto(l).isEmpty()) continue;
            const QRect r = l->geometry();
            int distancia = -1;
            if (r.top() <= c.bottom() && r.bottom() >= c.top() && r.right() <= c.left()) distancia = c.left() - r.right();
            else if (r.left() <= c.right() && r.right() >= c.left() && r.bottom() <= c.top()) distancia = c.top() - r.bottom();
            if (distancia >= 0 && (!achado || distancia < menor)) achado = l, menor = distancia;
        }
        if (achado) return texto(achado);
    }
    return controle->objectName();
}

void AjustarResolucao(QWidget *controle) {
    // pt_BR: "." thousands, "," decimals, "/" between day, month and year.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (static bool instalado = false; !instalado && QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(new DataImpossivelRecusada(QCoreApplication::instance()));
        instalado = true;
    }
    if (!controle) return;
    try {
        ui::AjustarEscala(controle);
    } catch (...) {
        // A scaling step that fails leaves the form as designed.
    }
}

int CalcularEscalaTela(int largura) {
    if (largura >= 1920) return 145;
    if (largura == 1024) return 100;
    if (largura >= 1440 && largura <= 1600) return 135;
    if (largura < 1024) return 130;
    if (largura <= 1280) return 130;
    return 110;
}

int CalcularEscalaTela() { return CalcularEscalaTela(ui::TamanhoTela().width()); }

void HabilitarEdicaoControles(const QString &modo, QWidget *controle, quint32 corEntrada,
                              quint32 corSaida, quint32 corLeituraEntrada,
                              quint32 corLeituraSaida) {
    ui::ColorirEdicao(modo == QLatin1String("1"), controle, ui::CorWindows(corEntrada),
                      ui::CorWindows(corSaida),
                      corLeituraEntrada ? ui::CorWindows(corLeituraEntrada) : QColor(),
                      corLeituraSaida ? ui::CorWindows(corLeituraSaida) : QColor());
}

namespace {
// Paints the titles of the headers that carry the colours below; the header keeps its own
// sizes, clicks and sort indicator. One instance serves every grid.
const char *const PropCorTitulo = "zvCorTitulo";
const char *const PropCorFonteTitulo = "zvCorFonteTitulo";
const char *const PropTituloDestacado = "zvTituloDestacado";

class EstiloTitulos : public QProxyStyle {
public:
    void drawControl(ControlElement elemento, const QStyleOption *opcao, QPainter *p,
                     const QWidget *w) const override {
        const auto *titulo = qstyleoption_cast<const QStyleOptionHeader *>(opcao);
        const QVariant cor = w ? w->property(PropCorTitulo) : QVariant();
        if (!titulo || !cor.isValid() ||
            (elemento != CE_HeaderSection && elemento != CE_HeaderLabel)) {
            QProxyStyle::drawControl(elemento, opcao, p, w);
            return;
        }
        const bool destaque = titulo->section == w->property(PropTituloDestacado).toInt();
        const QColor fundo = destaque ? QColor(0, 128, 0) : cor.value<QColor>();
        const QColor letra = destaque ? QColor(Qt::white) : w->property(PropCorFonteTitulo).value<QColor>();
        if (elemento == CE_HeaderSection) {
            p->save();
            p->fillRect(titulo->rect, fundo);
            p->setPen(fundo.darker(150));
            p->drawLine(titulo->rect.topRight(), titulo->rect.bottomRight());
            p->drawLine(titulo->rect.bottomLeft(), titulo->rect.bottomRight());
            p->restore();
            return;
        }
        QStyleOptionHeader o(*titulo);
        o.textAlignment = Qt::AlignCenter;
        o.palette.setColor(QPalette::ButtonText, letra);
        o.palette.setColor(QPalette::WindowText, letra);
        QProxyStyle::drawControl(elemento, &o, p, w);
    }
};

QStyle *EstiloDosTitulos() {
    static QPointer<QStyle> estilo;
    if (!estilo) {
        estilo = new EstiloTitulos;
        estilo->setParent(QCoreApplication::instance());  // lives as long as the program
    }
    return estilo;
}
}  // namespace

void PorParNaGrade(QGridLayout *grade, QLabel *rotulo, QWidget *controle, int colunas) {
    const int n = grade->count() / 2;
    rotulo->setBuddy(controle);
    grade->addWidget(rotulo, n / colunas, (n % colunas) * 2);
    grade->addWidget(controle, n / colunas, (n % colunas) * 2 + 1);
}

QVBoxLayout *FecharPaginaCampos(QWidget *pagina, QGridLayout *grade, int colunas) {
    for (int c = 0; c < colunas; ++c) grade->setColumnStretch(c * 2 + 1, 1);
    auto *v = new QVBoxLayout(pagina);
    v->addLayout(grade);
    v->addStretch(1);
    return v;
}

QTableView *NovaGrade(QWidget *pai, const char *nome, QAbstractItemModel *modelo) {
    auto *g = new QTableView(pai);
    g->setObjectName(QLatin1String(nome));
    if (modelo) g->setModel(modelo);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->hide();
    return g;
}

void FormatarTitulosGrade(QTableView *grade, quint32 corTitulo, quint32 corFonteTitulo, int destacada) {
    QHeaderView *titulos = grade ? grade->horizontalHeader() : nullptr;
    if (!titulos) return;
    titulos->setDefaultAlignment(Qt::AlignCenter);
    titulos->setProperty(PropCorTitulo, ui::CorWindows(corTitulo));
    titulos->setProperty(PropCorFonteTitulo, ui::CorWindows(corFonteTitulo));
    titulos->setProperty(PropTituloDestacado, destacada < 0 ? -1 : destacada);
    if (titulos->style() != EstiloDosTitulos()) titulos->setStyle(EstiloDosTitulos());
    titulos->viewport()->update();
}

void MostrarEstadoTeclado(ui::ZvBarraStatus *barra) {
    if (!barra) return;
    QFont f = barra->font();
    f.setPointSize(8);
    barra->setFont(f);
    barra->Painel(1)->setText(ui::CapsLockLigado() ? QStringLiteral("MAIÚSCULAS")
                                                   : QStringLiteral("minúsculas"));
    barra->Painel(2)->setText(ui::NumLockLigado() ? QStringLiteral("NUM") : QString());
}

// ---------------------------------------------------------------- open forms

namespace {
void focarFormulario(QWidget *f, Qt::WindowState estado) {
    f->setWindowState(estado);
    if (estado != Qt::WindowMinimized) {
        f->activateWindow();
        f->setFocus(Qt::OtherFocusReason);
    }
}
}  // namespace

bool LocalizarFormulario(const QString &texto, Qt::WindowState estado, bool fechar,
                         const QString &exato) {
    bool achou = false;
    const bool igual = exato == QLatin1String("S");
    for (QWidget *f : ui::FormulariosAbertos()) {
        const QString titulo = f->windowTitle();
        if (titulo.trimmed().isEmpty()) continue;
        const bool casa = igual ? ConverterMinusculas(titulo) == ConverterMinusculas(texto)
                                : !texto.isEmpty() && titulo.contains(texto);
        if (!casa) continue;
        achou = true;
        if (fechar)
            f->close();
        else
            focarFormulario(f, estado);
    }
    return achou;
}

bool VerificarFormularioTitulo(const QString &titulo) {
    for (QWidget *f : ui::FormulariosAbertos())
        if (f->windowTitle() == titulo) return true;
    return false;
}

bool TrazerFormularioNome(const QString &nome, Qt::WindowState estado, bool trazer) {
    const QString procurado = ConverterMinusculas(nome);
    for (QWidget *f : ui::FormulariosAbertos()) {
        if (ConverterMinusculas(f->objectName()) != procurado) continue;
        if (trazer) {
            f->setVisible(true);
            f->setWindowState(estado);
            f->raise();
            if (estado != Qt::WindowMinimized) focarFormulario(f, estado);
        }
        return true;
    }
    return false;
}

bool TrazerFormulario(QWidget *formulario, Qt::WindowState estado, bool trazer) {
    if (!formulario || !ui::FormulariosAbertos().contains(formulario)) return false;
    if (!trazer) return true;
    // A borderless form asked to be minimised has no button to come back with: it hides.
    if (estado == Qt::WindowMinimized &&
        formulario->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        formulario->hide();
        return true;
    }
    formulario->setWindowState(estado);
    formulario->raise();
    formulario->activateWindow();
    formulario->setFocus(Qt::OtherFocusReason);
    formulario->setVisible(true);
    return true;
}

void FecharFormulariosClasse(const QMetaObject &classe, bool liberar) {
    for (QWidget *f : ui::FormulariosAbertos()) {
        if (!f->metaObject()->inherits(&classe)) continue;
        QPointer<QWidget> guarda(f);
        f->close();
        // Freed at the next turn of the event loop: the caller may be one of its handlers.
        if (guarda && liberar) guarda->deleteLater();
    }
}

// ---------------------------------------------------------------- focus and panels

void FocarCampo(QWidget *controle, const QString &flag) {
    // A control on a page not shown is shown with its page: the user is sent where he can see.
    if (controle && !controle->isVisible()) ui::MostrarPaginasDe(controle);
    // A control that cannot take the focus now (hidden, disabled, form not shown) is skipped.
    if (controle && controle->isVisible() && controle->isEnabled() &&
        controle->focusPolicy() != Qt::NoFocus)
        controle->setFocus(Qt::OtherFocusReason);
    if (flag.toUpper() == QLatin1String("S")) Abortar();
}

void MostrarPainel(QWidget *painel, QWidget *controle, int largura, int altura, bool mostrar,
                   const QString & /*flag*/) {
    ui::CursorNormal();
    if (!painel) return;
    painel->setEnabled(true);
    // A panel its screen never sized takes the size its controls need, or they are squeezed away.
    if (!painel->testAttribute(Qt::WA_Resized)) painel->adjustSize();
    painel->move((largura - painel->width()) / 2, (altura - painel->height()) / 2);
    if (!mostrar) return;
    painel->setVisible(true);
    painel->setEnabled(true);
    painel->raise();
    if (controle && controle->isVisible() && controle->isEnabled())
        controle->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- datasets

void FecharConsultas(QObject *primeiro, QObject *segundo, QObject *terceiro) {
    for (QObject *d : {primeiro, segundo, terceiro}) {
        if (!d) continue;
        try {
            delete d;
        } catch (...) {
        }
    }
}

// ---------------------------------------------------------------- lists

int ProcurarItemLista(const QStringList &itens, const QString &texto) {
    if (texto.isEmpty()) return -1;
    for (qsizetype i = 0; i < itens.size(); ++i)
        if (itens.at(i).contains(texto, Qt::CaseInsensitive)) return int(i);
    return -1;
}

bool VerificarMarcados(const QListWidget *lista) {
    if (!lista) return false;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked) return true;
    return false;
}

int ProcurarItemLista(const QListWidget *lista, const QString &texto) {
    if (!lista) return -1;
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i) itens.append(lista->item(i)->text());
    return ProcurarItemLista(itens, texto);
}

int ProcurarLinhaMemo(const QPlainTextEdit *memo, const QString &texto) {
    if (!memo) return -1;
    return ProcurarItemLista(memo->toPlainText().split(QLatin1Char('\n')), texto);
}

bool MarcarItem(const QString &texto) {
    if (Variaveis) Variaveis->CbMarca.append(texto);
    return true;
}

bool DesmarcarItem(const QString &texto) {
    if (!Variaveis) return true;
    if (texto == QLatin1String("e"))
        Variaveis->CbMarca.clear();
    else
        Variaveis->CbMarca.removeOne(texto);
    return true;
}

int ProcurarMarca(const QString &texto) {
    return Variaveis ? int(Variaveis->CbMarca.indexOf(texto)) : -1;
}

// ---------------------------------------------------------------- files and folders

namespace {
// The system's text files: Windows-1252, lines ended by CR LF.
bool gravarLinhas(const QString &arquivo, const QStringList &linhas) {
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray dados;
    for (const QString &l : linhas) dados += ParaCp1252(l) + "\r\n";
    f.write(dados);
    return f.commit();
}

QStringList lerLinhas(const QString &arquivo, bool *ok) {
    QFile f(arquivo);
    *ok = f.open(QIODevice::ReadOnly);
    if (!*ok) return {};
    QString texto = DeCp1252(f.readAll());
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();  // final line end
    return linhas;
}

QString pastaInstalacao() { return CaminhoSistema(QString()); }
}  // namespace

void ApagarArquivo(const QString &arquivo) {
    if (QFileInfo(arquivo).isFile() || QFileInfo(arquivo).isSymLink()) QFile::remove(arquivo);
}

void ApagarArquivosMascara(const QString &mascara) {
    const QFileInfo info(mascara);
    QDir pasta(info.path());
    // Each match is removed by its own name: on Linux a lower-cased name would be another file.
    const QStringList nomes = pasta.entryList({info.fileName()}, QDir::Files | QDir::Hidden);
    for (const QString &nome : nomes) QFile::remove(pasta.filePath(nome));
}

bool CopiarArquivo(const QString &origem, const QString &destino) {
    const QString instalacao = pastaInstalacao();
    if (QDir::current() != QDir(instalacao)) QDir::setCurrent(instalacao);
    // Copy beside the destination, then replace it in one step: a failed copy leaves the
    // old destination as it was.
    bool ok = false;
    const QFileInfo alvo(destino);
    if (QFileInfo(origem).isFile() && alvo.dir().exists()) {
        const QString temporario = alvo.absoluteFilePath() + QStringLiteral(".zvcopia~");
        QFile::remove(temporario);
        if (QFile::copy(origem, temporario)) {
            std::error_code erro;
            std::filesystem::rename(QFile::encodeName(temporario).toStdString(),
                                    QFile::encodeName(alvo.absoluteFilePath()).toStdString(),
                                    erro);
            ok = !erro;
            if (!ok) QFile::remove(temporario);
        }
    }
    if (!ok)
        MostrarMensagem(QStringLiteral("Não foi possível fazer a cópia do arquivo (") + origem +
                            QStringLiteral(") para (") + destino + QStringLiteral(")"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    return ok;
}

void CriarArquivoVazio(const QString &nome, const QString &pasta) {
    gravarLinhas(nome, {QString()});
    // CopiarArquivo changes the current folder: the source is named absolutely first.
    CopiarArquivo(QFileInfo(nome).absoluteFilePath(), pasta + nome + QStringLiteral(".db"));
}

qint64 ObterTamanhoArquivo(const QString &arquivo) {
    const QFileInfo info(arquivo);
    return info.exists() ? info.size() : 50;
}

QDateTime ObterDataArquivo(const QString &arquivo) { return QFileInfo(arquivo).lastModified(); }

void GravarLinhaArquivo(const QString &arquivo, const QString &texto) {
    gravarLinhas(arquivo, {texto});
}

void GravarMemoApoio(const QString &arquivo) {
    gravarLinhas(arquivo, Variaveis ? Variaveis->MemoApoio : QStringList());
}

QString LerArquivoTexto(const QString &arquivo, const QString &modo) {
    if (!QFileInfo(arquivo).isFile()) return QString();
    bool ok = false;
    const QStringList linhas = lerLinhas(arquivo, &ok);
    if (modo == QLatin1String("N")) {
        if (Variaveis) Variaveis->MemoApoio = linhas;
        return linhas.isEmpty() ? QString() : linhas.last();
    }
    return linhas.isEmpty() ? QString() : linhas.first();
}

namespace {
// Folder names are compared without case, as the system expects: each part of the path is
// taken as written when it exists, else as the first entry that differs only in case.
// Returns how many leading parts exist and the real path of those parts.
int resolverPasta(const QString &pasta, QString &real, QStringList &faltam) {
    const QString caminho = QDir::cleanPath(QDir(pasta).absolutePath());
    QStringList partes = caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    real = QStringLiteral("/");
    int achadas = 0;
    for (; achadas < partes.size(); ++achadas) {
        const QDir atual(real);
        const QString parte = partes.at(achadas);
        QString nome;
        if (QFileInfo(atual.filePath(parte)).isDir()) {
            nome = parte;
        } else {
            const QStringList irmas = atual.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString &irma : irmas)
                if (irma.compare(parte, Qt::CaseInsensitive) == 0) {
                    nome = irma;
                    break;
                }
        }
        if (nome.isEmpty()) break;
        real = atual.filePath(nome);
    }
    faltam = partes.mid(achadas);
    return achadas;
}
}  // namespace

void CriarDiretorio(const QString &pasta) {
    if (pasta.isEmpty()) return;
    QString real;
    QStringList faltam;
    resolverPasta(pasta, real, faltam);
    // The folders still missing are created in lower case.
    if (!faltam.isEmpty()) QDir(real).mkpath(faltam.join(QLatin1Char('/')).toLower());
}

void MudarDiretorio(const QString &pasta) {
    if (pasta.isEmpty()) return;
    QString real;
    QStringList faltam;
    resolverPasta(pasta, real, faltam);
    if (faltam.isEmpty()) QDir::setCurrent(real);
}

// ---------------------------------------------------------------- timers

const QStringList TimersDesligaveis = {
    QStringLiteral("TempoMemoria"),  QStringLiteral("TimerAndroidGourmet"),
    QStringLiteral("TimerPocketGourmet"), QStringLiteral("TempoAlerta"),
    QStringLiteral("BloqueioAtualizacao"), QStringLiteral("TmUsuario"),
    QStringLiteral("ReativaTimer"),  QStringLiteral("TimerBrisol"),
    QStringLiteral("TmRelogio"),     QStringLiteral("TimerSaidaBrisolAlerta"),
    QStringLiteral("NFCeReenvioX"),
};

namespace {
QList<QPointer<QTimer>> &timersRegistrados() {
    static QList<QPointer<QTimer>> lista;
    return lista;
}
}  // namespace

void RegistrarTimer(QTimer *timer) {
    if (timer && !timersRegistrados().contains(timer)) timersRegistrados().append(timer);
}

void DesligarTimers() {
    auto &lista = timersRegistrados();
    lista.removeAll(QPointer<QTimer>());
    for (const QPointer<QTimer> &t : lista)
        if (t && TimersDesligaveis.contains(t->objectName())) t->stop();
}

// ---------------------------------------------------------------- other

void ExigirNumeroCaixa() {
    if (!CodigoMaquina.isEmpty()) return;
    MostrarMensagem(ApelidoUsuario +
                        QStringLiteral(", é obrigatório definir o número do caixa, vá em "
                                       "configuração ") +
                        QStringLiteral(" depois Frente de Caixa + Número do Caixa, é importante "
                                       "não repetir ") +
                        QStringLiteral("essa informação em outro caixa pois esse conteúdo é "
                                       "local e a ") +
                        QStringLiteral("repetição certamente causará problemas na unificação "
                                       "dos dados ") +
                        QStringLiteral("no servidor."),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
    Abortar();
}

bool VerificarExcel() {
    if (ui::ExistePlanilhaAutomatizavel()) return true;
    MostrarMensagem(ApelidoUsuario +
                        QStringLiteral(", pacote Office (Excel) necessário, não foi encontrado "
                                       "no Windows"),
                    QStringLiteral("Falta de Dados !!!"), QStringLiteral("OK"), Cor::Amarelo);
    return false;
}

void TocarSom(const QString &arquivo) { ui::TocarArquivoSom(arquivo); }

void CarregarPngBotao(QWidget *controle, const QString &arquivoPng) {
    // A picture button takes the normal or the mouse-over picture by the file's name.
    if (auto *botao = qobject_cast<TImageGen *>(controle)) {
        const QImage figura(arquivoPng);
        if (QFileInfo(arquivoPng).fileName().contains(QLatin1Char('1'))) botao->setPicture1(figura);
        else botao->setPicture2(figura);
        botao->setVisible(true);
        botao->MostrarDica(true);
    } else if (auto *imagem = qobject_cast<QLabel *>(controle)) {
        imagem->setPixmap(QPixmap(arquivoPng));
    }
}

void EnviarParaParlivo(const QString &, int) {}

}  // namespace zv
