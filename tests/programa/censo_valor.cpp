#include "censo_valor.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/f3combosql.h"
#include "database/conexaobanco.h"
#include "database/zvdb.h"
#include "platform/comum/eabort.h"
#include "platform/rtf/rtf.h"
#include "platform/sql/dataset.h"
#include "platform/sql/entradatipada.h"
#include "platform/sql/field.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/formatocampo.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"
#include "platform/ui/zvform.h"
#include "support/usuario.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QDate>
#include <QtCore/QThread>
#include <QtCore/QTime>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>


namespace zv::teste {

// Named, not anonymous: the test units are built together.
namespace censo_valor {

// The connections a value could be stored through: the shared database's, and the input's
// dataset's where that is another.
QList<QSqlDatabase> Conexoes(const QWidget *entrada) {
    QList<QSqlDatabase> lista;
    if (ConexaoBanco *c = Rede()) lista << c->BancoSql();
    if (const sql::Dataset *ds = ui::DatasetDaEntrada(entrada)) {
        const QSqlDatabase db = ds->Connection();
        if (db.isValid() && (lista.isEmpty() || db.connectionName() != lista.first().connectionName())) lista << db;
    }
    return lista;
}

// The rows those sessions have written, changed or deleted so far (the server's own count).
qint64 Escritas(const QList<QSqlDatabase> &conexoes) {
    qint64 total = 0;
    for (const QSqlDatabase &db : conexoes) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select sum(variable_value) from information_schema.session_status where "
                                   "variable_name in ('HANDLER_WRITE','HANDLER_UPDATE','HANDLER_DELETE')")) ||
            !q.next())
            return -1;
        total += q.value(0).toLongLong();
    }
    return total;
}

// What reading the count itself adds to it (its own scratch rows).
qint64 CustoDaLeitura(const QList<QSqlDatabase> &conexoes) {
    const qint64 a = Escritas(conexoes);
    return Escritas(conexoes) - a;
}

// The kind the input keeps to, with its sign: the one given to it (by its screen or its binding),
// else the census's.
struct Especie {
    ui::EspecieEntrada censo;
    const sql::TipoEntrada *tipo = nullptr;
};

// A value the kind refuses, and why none when it refuses nothing.
QStringList Recusados(const Especie &e, QString &nenhum) {
    const sql::TipoEntrada *t = e.tipo;
    switch (e.censo.especie) {
    case ui::Especie::Inteiro:
    case ui::Especie::Valor:
    case ui::Especie::Quantidade:
    case ui::Especie::Taxa: {
        QStringList v{QStringLiteral("abc")};
        if (t && t->Numerico() && !t->negativo) v << QStringLiteral("-7");
        return v;
    }
    case ui::Especie::Data:
    case ui::Especie::DataHora: return {QStringLiteral("31022026")};
    case ui::Especie::Hora: return {QStringLiteral("2571")};
    case ui::Especie::CodigoLista:
    case ui::Especie::Consulta: return {QStringLiteral("ZZZ")};
    case ui::Especie::Texto:
        if (e.censo.tamanho > 0) return {QString(e.censo.tamanho + 1, QLatin1Char('x'))};
        nenhum = QStringLiteral("texto sem tamanho: a espécie não recusa nada");
        return {};
    case ui::Especie::Marca: nenhum = QStringLiteral("marca: só sim ou não"); return {};
    case ui::Especie::Grade:
    case ui::Especie::Desconhecida: break;
    }
    nenhum = QStringLiteral("espécie desconhecida");
    return {};
}

// Where the value goes: the input itself, or for a grid the cell of the first row in the first
// column whose kind refuses something.
struct Alvo {
    QPointer<QWidget> entrada;
    QAbstractItemView *grade = nullptr;
    int coluna = -1;
    Especie especie;
    QStringList valores;
};

bool EscolherAlvo(const QPointer<QWidget> &entrada, Alvo &a, QString &motivo, int desde = 0) {
    a.entrada = entrada;
    a.grade = qobject_cast<QAbstractItemView *>(entrada.data());
    if (!a.grade) {
        if (auto *c = qobject_cast<QComboBox *>(entrada.data()); c && !c->isEditable()) {
            motivo = QStringLiteral("lista fechada: só oferece seus itens");
            return false;
        }
        a.especie.censo = ui::EspecieDe(entrada);
        a.especie.tipo = sql::TipoDe(entrada);
        a.valores = Recusados(a.especie, motivo);
        return !a.valores.isEmpty();
    }
    const QAbstractItemModel *m = a.grade->model();
    if (!m || m->rowCount() == 0) {
        motivo = QStringLiteral("grade sem linhas");
        return false;
    }
    auto *modelo = qobject_cast<const sql::DatasetModel *>(m);
    for (int c = desde; c < m->columnCount(); ++c) {
        if (!(m->flags(m->index(0, c)) & Qt::ItemIsEditable)) continue;
        if (auto *t = qobject_cast<QTableView *>(a.grade); t && t->isColumnHidden(c)) continue;
        Especie e;
        e.censo = ui::EspecieDaColuna(a.grade, c);
        sql::TipoEntrada tipo;
        if (const sql::Field *f = modelo ? modelo->fieldAt(c) : nullptr) tipo = f->Tipo(), e.tipo = &tipo;
        QString porque;
        const QStringList valores = Recusados(e, porque);
        if (valores.isEmpty()) continue;
        a.coluna = c;
        a.especie.censo = e.censo;
        a.valores = valores;
        return true;
    }
    motivo = QStringLiteral("nenhuma coluna da grade recusa algo (textos sem tamanho)");
    return false;
}

QString TextoDe(const Alvo &a) {
    if (a.grade) {
        if (auto *e = qobject_cast<QLineEdit *>(EditorAberto(a.grade))) return e->text();
        if (auto *c = qobject_cast<QComboBox *>(EditorAberto(a.grade))) return c->currentText();
        return a.grade->model()->index(0, a.coluna).data(Qt::EditRole).toString();
    }
    QWidget *w = a.entrada;
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w)) return c->currentText();
    if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) return s->text();
    if (auto *m = qobject_cast<QPlainTextEdit *>(w)) return m->toPlainText();
    if (auto *m = qobject_cast<QTextEdit *>(w)) return m->toPlainText();
    return {};
}

// A look-up list the click on its input opened: the value typed in its search and chosen with
// Enter, as a user picks it by its first letters; false when no list is open.
bool EscolherNaListaAberta(const QString &valor) {
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *lista = qobject_cast<TF3ComboSql *>(t); lista && lista->isVisible()) {
            // Its search starts from the input's text: replaced, not added to.
            Tecla(lista, Qt::Key_A, Qt::ControlModifier);
            Tecla(lista, Qt::Key_Backspace);
            zv::teste::Digitar(lista, valor);
            // The row the letters found is taken from the list, as a user picks it: Enter in the
            // search of a list that also takes free text would keep just the letters.
            if (!lista->Query->IsEmpty()) Tecla(lista->EditF2, Qt::Key_Down);
            Tecla(lista, Qt::Key_Return);
            Processar();
            FecharListas();
            return true;
        }
    return false;
}

// Types the value as a user does, over what the input holds; false when the input is gone or
// took no typing. `naLista`: a look-up's list, opened as it is entered, chooses the value.
bool DigitarValor(const Alvo &a, const QString &valor, bool naLista = false) {
    if (!a.entrada) return false;
    QWidget *janela = a.entrada->window();
    // A long text goes in at once, as a paste: the keys of hundreds of letters add nothing.
    const auto escrever = [&] {
        if (valor.size() > 40) DigitarDeUmaVez(janela, valor);
        else zv::teste::Digitar(janela, valor);
    };
    if (a.grade) {
        ClicarCelula(a.grade, 0, a.coluna);
        FecharListas();
        if (!a.entrada) return false;
        if (!EditorAberto(a.grade)) Tecla(janela, Qt::Key_F2);
        FecharListas();
        if (!a.entrada || !EditorAberto(a.grade)) return false;
        Tecla(janela, Qt::Key_A, Qt::ControlModifier);
        escrever();
        FecharListas();
        return a.entrada != nullptr;
    }
    QWidget *alvo = a.entrada;
    if (auto *c = qobject_cast<QComboBox *>(alvo)) alvo = c->lineEdit();
    Clicar(alvo);
    if (naLista && EscolherNaListaAberta(valor)) return a.entrada && !TextoDe(a).trimmed().isEmpty();
    EscNasListas(janela);
    FecharListas();
    if (!a.entrada || !alvo->hasFocus()) return false;
    if (qobject_cast<QPlainTextEdit *>(alvo) || qobject_cast<QTextEdit *>(alvo)) {
        Tecla(janela, Qt::Key_A, Qt::ControlModifier);
        Tecla(janela, Qt::Key_Delete);
    } else {
        Tecla(janela, Qt::Key_A, Qt::ControlModifier);
    }
    escrever();
    FecharListas();
    return a.entrada != nullptr;
}

// A window that stores with "Siga", "Ok" or "Confirma" (an entry form): that button, outside
// its panels.
QAbstractButton *BotaoQueSegue(QWidget *janela) {
    static const QRegularExpression segue(QStringLiteral("^(Siga|Ok|Confirma|Confirmar)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (b->window() == janela && b->isVisible() && b->isEnabled() && !ui::PainelDe(b) &&
            segue.match(b->text().remove(QLatin1Char('&')).trimmed()).hasMatch())
            return b;
    return nullptr;
}

// A window without a save button stores as it is closed, its question "Deseja gravar ?" answered
// "Sim" (the sweep answers it so while it types).
const QString kFecharGravando = QStringLiteral("fechar a janela, Sim");

// The ways to store what is typed: the save button of the panel or window where there is one,
// then the keys; the window's close where it has no button.
struct Caminhos {
    QStringList nomes;
    QPointer<QAbstractButton> gravar;
    QPointer<QAbstractButton> daEntrada;  // the page's own save beside the input, tried last
};

QString NomeDoBotao(const QAbstractButton *b) {
    return QStringLiteral("botão ") + (b->objectName().isEmpty() ? b->text() : b->objectName());
}

Caminhos CaminhosDeGravar(const VisitaEntrada &v, bool botaoPrimeiro, bool fechando = false) {
    Caminhos c;
    c.gravar = ui::BotaoDeGravar(v.painel ? v.painel.data() : v.janela.data());
    if (!c.gravar && !v.painel) c.gravar = BotaoQueSegue(v.janela);
    c.nomes = {QStringLiteral("Enter"), QStringLiteral("Tab")};
    if (fechando && !c.gravar && !v.painel) c.nomes << kFecharGravando;
    if (c.gravar) {
        const QString botao = NomeDoBotao(c.gravar);
        if (botaoPrimeiro) c.nomes.prepend(botao);
        else c.nomes << botao;
    }
    if (QAbstractButton *b = v.painel ? nullptr : ui::BotaoDeGravarDaEntrada(v.entrada); b && b != c.gravar) {
        c.daEntrada = b;
        c.nomes << NomeDoBotao(b);
    }
    return c;
}

void Gravar(const VisitaEntrada &v, const Caminhos &c, const QString &caminho) {
    try {
        if (caminho == QLatin1String("Enter")) Tecla(v.janela, Qt::Key_Return);
        else if (caminho == QLatin1String("Tab")) Tecla(v.janela, Qt::Key_Tab);
        else if (caminho == kFecharGravando) v.janela->close();
        else if (c.daEntrada && caminho == NomeDoBotao(c.daEntrada)) Clicar(c.daEntrada);
        else if (c.gravar && c.gravar->isVisible() && c.gravar->isEnabled()) {
            // The press takes the focus first: a refusal the field raises as it is left comes up
            // as a window of its own and takes the release, and the button is not clicked.
            const int avisos = v.avisos;
            if (c.gravar->focusPolicy() & Qt::ClickFocus) c.gravar->setFocus(Qt::MouseFocusReason);
            Processar();
            // A notice that let the field go (the caret stayed on the button) is read and the
            // button clicked again, as the user does; a refusal sent the caret back to the field.
            if ((v.avisos == avisos || (c.gravar && c.gravar->hasFocus())) && c.gravar && c.gravar->isVisible() &&
                c.gravar->isEnabled())
                Clicar(c.gravar);
        }
    } catch (const EAbort &) {
    }
    Processar();
    FecharListas();
}

// ---- The round trip ----

// Where a bound input's value is kept: its dataset, its field, the row's key; the table, column
// and connection by name too, to read it back once the window that owned them is closed.
// The save may close the window: what is read back is kept apart from its dataset.
struct Guarda {
    QPointer<sql::Dataset> ds;
    const sql::Field *campo = nullptr;
    QString tabela, chave, coluna, mascara;
    QSqlDatabase banco;
    sql::TipoEntrada tipo;
    std::function<QVariant()> linha;  // an input the screen saves itself: the row it shows
    QPointer<QWidget> entrada;        // while it lives (a save may close its window)
    bool depoisDeFechar = false;      // linha answers after the window closed
    std::function<QVariant(const QVariant &)> guardado;  // what the column keeps for the value typed
};

// An input that is not bound, where its screen says its save keeps it.
bool AcharDestino(const Alvo &a, Guarda &g) {
    const sql::DestinoEntrada *d = a.grade ? nullptr : sql::DestinoDe(a.entrada);
    const sql::TipoEntrada *tipo = d ? sql::TipoDe(a.entrada) : nullptr;
    if (!d || !tipo || !d->linha || !NomeSqlValido(d->tabela) || !NomeSqlValido(d->coluna) || !NomeSqlValido(d->chave) ||
        !Rede())
        return false;
    g.tabela = d->tabela, g.coluna = d->coluna, g.chave = d->chave, g.linha = d->linha, g.entrada = a.entrada;
    g.depoisDeFechar = d->depoisDeFechar;
    g.guardado = d->guardado;
    g.tipo = *tipo;
    g.banco = Rede()->BancoSql();
    return true;
}

bool AcharGuarda(const Alvo &a, Guarda &g, QString &motivo) {
    if (a.grade) {
        if (auto *m = qobject_cast<const sql::DatasetModel *>(a.grade->model())) g.ds = m->dataset(), g.campo = m->fieldAt(a.coluna);
    } else if (a.entrada) {
        if (auto *link = a.entrada->findChild<sql::FieldLink *>(QString(), Qt::FindDirectChildrenOnly))
            g.ds = link->dataset(), g.campo = link->field();
    }
    if ((!g.ds || !g.campo) && AcharDestino(a, g)) return true;
    if (!g.ds || !g.campo) {
        motivo = QStringLiteral("não ligada a uma coluna: o que grava é da tela");
        return false;
    }
    if (g.campo->Calculated() || !g.ds->CanModify() || !NomeSqlValido(g.campo->FieldName())) {
        motivo = QStringLiteral("coluna calculada ou de consulta só de leitura");
        return false;
    }
    g.tabela = g.ds->UpdateTable();
    g.chave = g.ds->KeyField();
    g.coluna = g.campo->FieldName();
    g.mascara = g.campo->EditMask();
    g.banco = g.ds->Connection();
    g.tipo = g.campo->Tipo();
    return NomeSqlValido(g.tabela) && NomeSqlValido(g.chave);
}

QVariant ChaveAtual(const Guarda &g) {
    if (g.linha) return g.entrada || g.depoisDeFechar ? g.linha() : QVariant();
    if (!g.ds || !g.ds->Active() || g.ds->IsEmpty()) return {};
    const sql::Field *k = g.ds->FindField(g.chave);
    return k ? k->Value() : QVariant();
}

// What the database keeps for the row: the value, and whether the row was found.
bool LerGuardado(const Guarda &g, const QVariant &chave, QVariant &valor) {
    if (!chave.isValid() || chave.isNull()) return false;
    QSqlQuery q(g.banco);
    q.prepare("select `" + g.coluna + "` from `" + g.tabela + "` where `" + g.chave + "`=?");
    q.addBindValue(chave);
    if (!q.exec() || !q.next()) return false;
    valor = q.value(0);
    return true;
}

// CPFs and CNPJs with right check digits, as they are written.
const QStringList &DocumentosValidos() {
    static const QStringList l{QStringLiteral("529.982.247-25"), QStringLiteral("111.444.777-35"),
                               QStringLiteral("390.533.447-05"), QStringLiteral("862.143.980-86"),
                               QStringLiteral("11.222.333/0001-81"), QStringLiteral("11.444.777/0001-61"),
                               QStringLiteral("45.872.315/0001-67")};
    return l;
}

// The model repeated to `n` characters; a trailing blank is trimmed by many saves: it ends on a letter.
QString TextoDoModelo(const QString &modelo, int n) {
    QString t;
    while (t.size() < n) t += modelo;
    t = t.left(n);
    if (t.endsWith(QLatin1Char(' '))) t[t.size() - 1] = QLatin1Char('z');
    return t;
}

// A text of a form (an e-mail, a CEP, a day of the year, a CPF): a sample it takes, within `n`.
QString TextoDaForma(const sql::TipoEntrada &tipo, int n, QString &motivo) {
    const QRegularExpression forma(QRegularExpression::anchoredPattern(tipo.forma));
    for (const QString &amostra : {QStringLiteral("joão.dávila@exemplo.com.br"), QStringLiteral("ana@ex.com"),
                                   QStringLiteral("01310-100"), QStringLiteral("15/03"), DocumentosValidos().first(),
                                   DocumentosValidos().at(4)})
        if (amostra.size() <= n && forma.match(amostra).hasMatch() && (!tipo.conferir || tipo.conferir(amostra)) &&
            std::none_of(tipo.proibidos.cbegin(), tipo.proibidos.cend(), [&](QChar c) { return amostra.contains(c); }))
            return amostra;
    motivo = QStringLiteral("forma sem valor de ida e volta (%1)").arg(tipo.nomeForma);
    return {};
}

// A document another row holds (by its digits, as the saves compare them) is another's: another
// valid one of the same kind, written as the one given (its digits alone under a mask).
QString DocumentoLivre(const Guarda &g, const QVariant &chave, const sql::TipoEntrada &tipo, const QString &valor) {
    static const QRegularExpression naoDigito(QStringLiteral("\\D"));
    const bool soDigitos = !valor.contains(naoDigito);
    const QRegularExpression forma(QRegularExpression::anchoredPattern(tipo.forma));
    for (const QString &documento : DocumentosValidos()) {
        const QString digitos = QString(documento).remove(naoDigito);
        if (!forma.match(documento).hasMatch() || !tipo.conferir(documento)) continue;
        QSqlQuery q(g.banco);
        q.prepare("select count(*) from `" + g.tabela + "` where replace(replace(replace(`" + g.coluna +
                  "`,'.',''),'-',''),'/','')=? and not (`" + g.chave + "`<=>?)");
        q.addBindValue(digitos);
        q.addBindValue(chave);
        if (q.exec() && q.next() && q.value(0).toLongLong() == 0) return soDigitos ? digitos : documento;
    }
    return valor;
}

// The text a user types again after the screen refused its ' % ; " \ ` (a name rule that keeps
// none of them): the same length, letters and accents only. Empty when the text had none.
QString SemCaracteresRecusados(const QString &texto) {
    static const QRegularExpression recusados(QStringLiteral("['%;\"\\\\`]"));
    if (!texto.contains(recusados)) return {};
    return TextoDoModelo(QStringLiteral("Ação já Ávila Çé "), int(texto.size()));
}

// A text the column holds in another row is another row's (a key refuses it, a name is the
// other's): the same text with its words turned until no other row has it.
QString LivreNaColuna(const Guarda &g, const QVariant &chave, const QString &texto) {
    QString t = texto;
    for (int volta = 0; volta < 12; ++volta) {
        QSqlQuery q(g.banco);
        q.prepare("select count(*) from `" + g.tabela + "` where `" + g.coluna + "`=? and not (`" +
                  g.chave + "`<=>?)");
        q.addBindValue(t);
        q.addBindValue(chave);
        if (!q.exec() || !q.next() || q.value(0).toLongLong() == 0) return t;
        t = TextoDoModelo(t.mid(1) + t.left(1), int(t.size()));
    }
    return t;
}

// A text that fills every place of an edit mask, as a user types a CEP or a phone: digits where
// it takes digits, letters where letters, its separators as they stand.
QString ValorDaMascara(const QString &mascara) {
    const QString qt = sql::MascaraEdicao::Ler(mascara).mascaraQt.section(QLatin1Char(';'), 0, 0);
    QString t;
    int n = 0;
    for (qsizetype i = 0; i < qt.size(); ++i) {
        const QChar c = qt[i];
        const char digito = char('1' + n++ % 9);
        switch (c.unicode()) {
        case '>': case '<': case '!': --n; break;
        case '\\': --n; if (i + 1 < qt.size()) t += qt[++i]; break;
        case '9': case '0': case '#': case 'D': case 'd': case 'H': case 'h': t += QLatin1Char(digito); break;
        case 'B': case 'b': t += QLatin1Char('1'); break;
        case 'A': case 'a': case 'X': case 'x': t += QLatin1Char('A'); break;
        case 'N': case 'n': t += QLatin1Char(digito); break;
        default: --n; t += c; break;
        }
    }
    return t;
}

// The window's own button (not a panel's) whose name or caption the pattern matches, clicked.
void ClicarBotaoDaJanela(VisitaEntrada &v, const QRegularExpression &padrao) {
    for (QAbstractButton *b : v.janela->findChildren<QAbstractButton *>()) {
        if (b->window() != v.janela || !b->isVisible() || !b->isEnabled() || ui::PainelDe(b)) continue;
        if (!padrao.match(b->objectName()).hasMatch() && !padrao.match(b->text().remove(QLatin1Char('&')).trimmed()).hasMatch())
            continue;
        try {
            Clicar(b);
        } catch (const EAbort &) {
        }
        Processar();
        FecharListas();
        return;
    }
}

// What the grid holds typed and not stored is dropped as a user drops it: Esc while its cell or
// row is being typed (the cell first, then the row), else the screen's "Cancelar" for its row, so
// another column or input can be tried; false when the row is still typed or the window closed.
bool CancelarLinha(VisitaEntrada &v, const Alvo &a) {
    v.respostaOutras = QStringLiteral("NAO");
    v.respostaSaida = QStringLiteral("NAO");
    const QPointer<sql::Dataset> ds = ui::DatasetDaEntrada(a.grade);
    const auto digitada = [&] { return JanelaAberta(v.janela) && ds && a.grade && (EditorAberto(a.grade) || sql::EmEdicao(ds)); };
    for (int vez = 0; vez < 2 && digitada(); ++vez) {
        try {
            Tecla(v.janela, Qt::Key_Escape);
        } catch (const EAbort &) {
        }
        Processar();
        FecharListas();
    }
    if (!digitada()) return JanelaAberta(v.janela) && ds;
    static const QRegularExpression cancelar(QStringLiteral("^(Bt)?Cancelar$"), QRegularExpression::CaseInsensitiveOption);
    ClicarBotaoDaJanela(v, cancelar);
    return JanelaAberta(v.janela) && ds && !sql::EmEdicao(ds);
}

// A valid value of the kind, typed as people here type it; empty when the kind has none to try.
QString ValorValido(const Alvo &a, const sql::TipoEntrada &tipo, const QString &mascara, const QString &atual, QString &motivo) {
    switch (tipo.especie) {
    case sql::Especie::Texto: {
        // A document under its mask: a number with right check digits, its digits typed.
        if (!mascara.isEmpty() && tipo.conferir)
            return TextoDaForma(tipo, tipo.tamanho, motivo).remove(QRegularExpression(QStringLiteral("\\D")));
        if (!mascara.isEmpty()) return ValorDaMascara(mascara);
        // Accents and the characters a statement must escape, to the input's full length.
        static const QString todos = QStringLiteral("Ação 50% \"já\" D'Ávila \\ ");
        // Less what the kind says it refuses (a save that would drop them): valid is without them.
        QString modelo = todos;
        for (QChar c : tipo.proibidos) modelo.remove(c);
        const int n = tipo.tamanho > 0 ? qMin(tipo.tamanho, 200) : 60;
        if (!tipo.forma.isEmpty()) return TextoDaForma(tipo, n, motivo);
        return TextoDoModelo(modelo, n);
    }
    case sql::Especie::Inteiro: return QStringLiteral("12");
    case sql::Especie::Valor: return tipo.casas == 0 ? QStringLiteral("1.234") : QStringLiteral("1.234,56");
    case sql::Especie::Quantidade:
    case sql::Especie::Taxa:
    case sql::Especie::Numero: return tipo.casas == 0 ? QStringLiteral("5") : QStringLiteral("0,5");
    case sql::Especie::Data: return QStringLiteral("15031980");
    case sql::Especie::Hora: return QStringLiteral("1030");
    case sql::Especie::Lista:
    case sql::Especie::Consulta: {
        // Another value of its list, by its first letters.
        for (const QString &v : tipo.Valores())
            if (!v.trimmed().isEmpty() && v.compare(atual, Qt::CaseInsensitive) != 0) return v.left(qMax(2, v.size() / 2));
        motivo = QStringLiteral("lista sem outro valor");
        return {};
    }
    case sql::Especie::DataHora: {
        // Next year (a deadline or a visit the screen takes), by digits alone where a mask places them.
        const QDate dia(QDate::currentDate().year() + 1, 3, 15);
        const auto *l = qobject_cast<const QLineEdit *>(a.entrada.data());
        return dia.toString(l && !l->inputMask().isEmpty() ? QStringLiteral("ddMMyyyy1030") : QStringLiteral("dd/MM/yyyy 10:30"));
    }
    case sql::Especie::Marca:
    case sql::Especie::Nenhuma: break;
    }
    motivo = QStringLiteral("espécie sem valor de ida e volta (data-hora, marca)");
    return {};
}

// The value the input shows, as the database should keep it; false when it names none.
bool Esperado(const sql::TipoEntrada &tipo, const QString &mostrado, QVariant &esperado) {
    const QString t = mostrado.trimmed();
    if (tipo.Numerico()) {
        if (t.isEmpty()) return false;
        esperado = ConverterTextoReal(t);
        return true;
    }
    if (tipo.especie == sql::Especie::Data) {
        // Typed as digits alone, as people here type a date, or with its bars.
        const QDate d = t.size() == 8 && t.toLongLong() > 0 ? QDate::fromString(t, QStringLiteral("ddMMyyyy"))
                                                             : ConverterTextoData(t);
        if (!d.isValid()) return false;
        esperado = d;
        return true;
    }
    if (tipo.especie == sql::Especie::DataHora) {
        const QDateTime d = ConverterTextoDataHora(t);
        if (!d.isValid()) return false;
        esperado = d;
        return true;
    }
    if (tipo.especie == sql::Especie::Hora) {
        QString digitos = t;
        digitos.remove(QRegularExpression(QStringLiteral("\\D")));
        const QTime h = QTime::fromString(digitos.left(4), QStringLiteral("HHmm"));
        if (!h.isValid()) return false;
        esperado = h;
        return true;
    }
    // A list's value typed by its first letters is the value of the list they name.
    if (tipo.Listado()) {
        esperado = sql::ValorDaLista(tipo.Valores(), t);
        return !esperado.toString().isEmpty();
    }
    esperado = mostrado;
    return !mostrado.isEmpty();
}

bool Igual(const sql::TipoEntrada &tipo, const QVariant &esperado, const QVariant &guardado) {
    if (guardado.isNull()) return false;
    if (tipo.Numerico()) return qAbs(guardado.toDouble() - esperado.toDouble()) < 1e-6;
    if (tipo.especie == sql::Especie::Data) return guardado.toDate() == esperado.toDate();
    if (tipo.especie == sql::Especie::DataHora) {
        const QDateTime g = guardado.toDateTime(), e = esperado.toDateTime();
        return g.date() == e.date() && g.time().hour() == e.time().hour() && g.time().minute() == e.time().minute();
    }
    if (tipo.especie == sql::Especie::Hora) {
        const QTime h = guardado.typeId() == QMetaType::QTime ? guardado.toTime() : QTime::fromString(guardado.toString().left(5), QStringLiteral("HH:mm"));
        return h.hour() == esperado.toTime().hour() && h.minute() == esperado.toTime().minute();
    }
    // A list may show its code's words: the code itself, or a text that ends in blanks the column drops.
    if (tipo.Listado()) return guardado.toString().trimmed().compare(esperado.toString().trimmed(), Qt::CaseInsensitive) == 0;
    // A time typed in a masked text of a time column is kept as that time of day.
    const QTime hora = QTime::fromString(esperado.toString().trimmed(), QStringLiteral("HH:mm"));
    if (hora.isValid() && (guardado.typeId() == QMetaType::QTime ||
                           QTime::fromString(guardado.toString(), QStringLiteral("HH:mm:ss")).isValid()))
        return guardado.toTime() == hora || QTime::fromString(guardado.toString(), QStringLiteral("HH:mm:ss")) == hora;
    // Rich text is kept as RTF: its words are what was typed.
    const QString texto = guardado.toString();
    if (rtf::PareceRtf(texto)) return rtf::TextoSimples(texto).trimmed() == esperado.toString().trimmed();
    // A column kept in capitals (or with each name's first letter in capitals) shows them as
    // soon as its cell is left, before any save: the same letters in that case are what the user
    // saw stored.
    return texto.compare(esperado.toString(), Qt::CaseInsensitive) == 0;
}

QStringList EscolhasDaLista(const QStringList &itens, const QString &atual);
bool EscolherPeloTeclado(QComboBox *lista, const QString &letras);

// What the row keeps against what was typed, where the screen stores it by a rule of its own:
// the value the rule makes of it, compared by its own kind.
bool IgualGuardado(const Guarda &g, const sql::TipoEntrada &tipo, const QVariant &esperado, const QVariant &guardado) {
    if (!g.guardado) return Igual(tipo, esperado, guardado);
    const QVariant feito = g.guardado(esperado);
    if (!feito.isValid()) return false;
    if (feito.typeId() == QMetaType::QDate) return Igual(sql::TipoEntrada::Data(), feito, guardado);
    if (feito.typeId() == QMetaType::QString) return Igual(sql::TipoEntrada::Texto(0), feito, guardado);
    return Igual(sql::TipoEntrada::Numero(), feito, guardado);
}

// The empty field a refused save left the caret in, other than the one being tried, filled with
// a valid value of its kind as a user fills it (in the list it opens, where it opens one); false
// when there is none such. An amount still at the zero its screen put there is empty too, and a
// closed list with no choice takes its first item.
bool PreencherCelulaExigida(const Alvo &a);

bool PreencherVazia(const Alvo &exigida, QWidget *clicar);
bool PreencherExigida(const VisitaEntrada &v, const Alvo &a) {
    if (PreencherCelulaExigida(a)) return true;
    QWidget *foco = v.janela ? v.janela->window()->focusWidget() : nullptr;
    if (!foco || foco == a.entrada.data() || foco->window() != v.janela->window() ||
        qobject_cast<QAbstractItemView *>(foco) || (a.entrada && a.entrada->isAncestorOf(foco)))
        return false;
    // A closed list: one of its items, chosen by its first letters.
    if (auto *lista = qobject_cast<QComboBox *>(foco); lista && !lista->isEditable() && lista->currentText().trimmed().isEmpty()) {
        QStringList itens;
        for (int i = 0; i < lista->count(); ++i) itens << lista->itemText(i);
        const QStringList escolhas = EscolhasDaLista(itens, lista->currentText());
        return !escolhas.isEmpty() && EscolherPeloTeclado(lista, escolhas.first());
    }
    Alvo exigida;
    exigida.entrada = foco;
    if (auto *c = qobject_cast<QComboBox *>(foco->parentWidget()); c && c->lineEdit() == foco) exigida.entrada = c;
    return PreencherVazia(exigida, foco);
}

// The input, when empty (an amount at zero too), filled with a valid value of its kind as a user
// fills it, `clicar` clicked first; false when it was not empty or took none.
bool PreencherVazia(const Alvo &exigida, QWidget *clicar) {
    Guarda g;
    QString motivo;
    // Empty: no letter nor digit (a mask's blanks and separators hold none).
    const auto vazia = [&] { return !TextoDe(exigida).contains(QRegularExpression(QStringLiteral("\\w"))); };
    if (!AcharGuarda(exigida, g, motivo)) return false;
    const QString tinha = TextoDe(exigida).trimmed();
    if (!vazia() && !(g.tipo.Numerico() && ConverterTextoReal(tinha) == 0)) return false;
    if (auto *c = qobject_cast<QComboBox *>(exigida.entrada.data()); c && !c->isEditable()) {
        QStringList itens;
        for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
        const QString letras = EscolhasDaLista(itens, c->currentText()).value(0);
        return !letras.isEmpty() && EscolherPeloTeclado(c, letras);
    }
    const QString valor = ValorValido(exigida, g.tipo, g.mascara, QString(), motivo);
    if (valor.isEmpty()) return false;
    Clicar(clicar);
    if (EscolherNaListaAberta(valor)) return exigida.entrada && !vazia();
    FecharListas();
    return DigitarValor(exigida, valor);
}

// The refusal's caret in an empty cell of a grid (or an amount at zero there), other than the one
// being tried: that cell typed with a valid value of its kind, as a user fills it.
bool PreencherCelulaExigida(const Alvo &a) {
    QWidget *foco = QApplication::focusWidget();
    QAbstractItemView *grade = nullptr;
    for (QWidget *w = foco; w && !grade; w = w->parentWidget()) grade = qobject_cast<QAbstractItemView *>(w);
    if (!grade || !qobject_cast<sql::DatasetModel *>(grade->model())) return false;
    const int coluna = grade->currentIndex().column();
    Alvo exigida;
    Guarda g;
    QString motivo;
    if (coluna < 0 || (grade == a.grade && coluna == a.coluna) ||
        !EscolherAlvo(QPointer<QWidget>(grade), exigida, motivo, coluna) || exigida.coluna != coluna ||
        !AcharGuarda(exigida, g, motivo))
        return false;
    const QString tinha = TextoDe(exigida).trimmed();
    if (tinha.contains(QRegularExpression(QStringLiteral("\\w"))) && !(g.tipo.Numerico() && ConverterTextoReal(tinha) == 0))
        return false;
    const QString valor = ValorValido(exigida, g.tipo, g.mascara, QString(), motivo);
    return !valor.isEmpty() && DigitarValor(exigida, valor);
}

// The inputs the screen stores this one only together with, filled where empty as a user fills
// them before the save.
void PreencherJuntas(const Alvo &a) {
    const sql::DestinoEntrada *d = a.grade ? nullptr : sql::DestinoDe(a.entrada);
    if (!d) return;
    for (const QPointer<QWidget> &w : d->junto) {
        if (!w || !w->isVisible() || !w->isEnabled()) continue;
        Alvo junta;
        junta.entrada = w;
        PreencherVazia(junta, w);
    }
}

// The input itself emptied by the screen as another field was filled (a choice that clears it),
// the caret back in it: the value typed again.
bool DigitarDeNovo(const Alvo &a, const QString &valor) {
    QWidget *foco = QApplication::focusWidget();
    if (a.grade || !a.entrada || !foco || (foco != a.entrada && !a.entrada->isAncestorOf(foco)) ||
        TextoDe(a).contains(QRegularExpression(QStringLiteral("\\w"))))
        return false;
    return DigitarValor(a, valor);
}

// A save refused as a duplicate of another row at that day and time: the user moves it, another
// day in the window's (or panel's) date-time input, one day later at each refusal.
bool MudarDiaDuplicado(const VisitaEntrada &v, const Alvo &a) {
    static int dias = 0;
    if (v.textosAvisos.isEmpty() || !v.textosAvisos.last().contains(QStringLiteral("Duplicar"), Qt::CaseInsensitive))
        return false;
    for (const ui::EntradaCenso &e : ui::Entradas(v.janela)) {
        if (!e.controle || e.controle == a.entrada || !e.controle->isVisible() || !e.controle->isEnabled() ||
            ui::SomenteLeitura(e.controle) || (v.painel && !v.painel->isAncestorOf(e.controle)))
            continue;
        const sql::TipoEntrada *tipo = sql::TipoDe(e.controle);
        auto *l = qobject_cast<QLineEdit *>(e.controle.data());
        if (!tipo || tipo->especie != sql::Especie::DataHora || !l) continue;
        const QDate dia = QDate::currentDate().addYears(1).addDays(++dias % 300);
        Alvo outra;
        outra.entrada = l;
        return DigitarValor(outra, dia.toString(l->inputMask().isEmpty() ? QStringLiteral("dd/MM/yyyy 10:30")
                                                                           : QStringLiteral("ddMMyyyy1030")));
    }
    return false;
}

// Stores by the way; a save refused for an empty field it requires (the refusal leaves the caret
// there): that field filled as a user fills it, and the same way taken again. `mais`: other ways
// a user meets the refusal. `avisos` ends as the notices before the last try.
void GravarPreenchendo(VisitaEntrada &v, const Alvo &a, const Caminhos &caminhos, const QString &caminho, int &avisos,
                       const std::function<bool()> &mais = {}) {
    Gravar(v, caminhos, caminho);
    for (int vez = 0; vez < 8 && v.avisos > avisos && (PreencherExigida(v, a) || (mais && mais())); ++vez) {
        avisos = v.avisos;
        Gravar(v, caminhos, caminho);
    }
}

// What a refused save left typed is dropped as a user drops it: the window closed, its question
// answered "Não". The next input then starts from the rows as stored, not from a value another
// input's save was refused for.
void Descartar(VisitaEntrada &v) {
    v.respostaSaida = QStringLiteral("NAO");
    if (JanelaAberta(v.janela)) FecharSemGravar(v.janela);
}

QString Mostrar(const QVariant &v) {
    if (v.isNull()) return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return "'" + v.toString().left(40) + "'";
}

// ---- A closed list, chosen by the keyboard ----

// What a user types to choose two other items in turn: the first other item by the fewest first
// letters no other item begins with, then another by its whole text (its code, in a list of
// codes). Empty when the list has no other item.
QStringList EscolhasDaLista(const QStringList &itens, const QString &atual) {
    QStringList outros;
    for (const QString &item : itens)
        if (!item.trimmed().isEmpty() && item != atual && !outros.contains(item)) outros << item;
    if (outros.isEmpty()) return {};
    const QString primeiro = outros.first();
    QString inicio = primeiro;
    for (int n = 1; n <= primeiro.size(); ++n) {
        bool so = true;
        for (const QString &item : itens)
            if (item != primeiro && item.startsWith(primeiro.left(n), Qt::CaseInsensitive)) so = false;
        if (so) {
            inicio = primeiro.left(n);
            break;
        }
    }
    QStringList escolhas{inicio};
    for (const QString &item : itens)
        if (!item.trimmed().isEmpty() && item != primeiro) {
            escolhas << item;
            break;
        }
    return escolhas;
}

// The list focused with a click (its popup closed again with Esc) and the letters typed on it,
// after a pause longer than the keyboard's search: they start a search of their own. A blank among
// them opens the popup, which the user closes with Esc once the item is chosen.
bool EscolherPeloTeclado(QComboBox *lista, const QString &letras) {
    const QPointer<QComboBox> c(lista);
    Clicar(lista);
    if (c && c->view() && c->view()->isVisible()) Tecla(c->window(), Qt::Key_Escape);
    if (!c || !c->hasFocus()) return false;
    QThread::msleep(quint64(QApplication::keyboardInputInterval()) + 50);
    zv::teste::Digitar(c->window(), letras);
    if (c && c->view() && c->view()->isVisible()) Tecla(c->window(), Qt::Key_Escape);
    return c && c->currentText().startsWith(letras, Qt::CaseInsensitive);
}

// A save that ended the row's edit leaves its inputs off: the screen's "Editar" (or "Alterar")
// opens the row again, as a user does before choosing anew.
void EditarDeNovo(VisitaEntrada &v) {
    static const QRegularExpression editar(QStringLiteral("^(Im|Bt)?(Editar|Alterar)$"), QRegularExpression::CaseInsensitiveOption);
    ClicarBotaoDaJanela(v, editar);
}

void IdaEVoltaListaFechada(VisitaEntrada &v, QComboBox *lista, const QString &onde) {
    Alvo a;
    a.entrada = v.entrada;
    Guarda g;
    QString motivo;
    if (!AcharGuarda(a, g, motivo)) {
        v.linha.motivo = motivo;
        return;
    }
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i) itens << lista->itemText(i);
    const QStringList escolhas = EscolhasDaLista(itens, lista->currentText());
    if (escolhas.isEmpty()) {
        v.linha.motivo = QStringLiteral("lista sem outro item");
        return;
    }
    const sql::TipoEntrada tipo = sql::TipoEntrada::Lista(itens);
    v.respostaOutras = QStringLiteral("SIM");
    v.respostaSaida = QStringLiteral("SIM");
    const QList<QSqlDatabase> conexoes = Conexoes(a.entrada);
    const qint64 custo = CustoDaLeitura(conexoes);
    const Caminhos caminhos = CaminhosDeGravar(v, true);
    bool todas = true;
    for (int n = 0; n < escolhas.size(); ++n) {
        const QString &letras = escolhas[n];
        // A window its save closes (an entry form) stores one choice; so does a panel its save
        // closes (a new row stored): the choice it stored as chosen stands.
        if (n > 0 && (!JanelaAberta(v.janela) || (v.painel && v.painel->isHidden()))) break;
        const QVariant chaveAntes = ChaveAtual(g);
        QVariant antes;
        LerGuardado(g, chaveAntes, antes);
        bool guardou = false;
        for (const QString &caminho : caminhos.nomes) {
            if (!JanelaAberta(v.janela) || (v.painel && v.painel->isHidden()) || !a.entrada) break;
            if (!lista->isEnabled()) EditarDeNovo(v);
            if (!EscolherPeloTeclado(lista, letras)) {
                v.linha.motivo = QStringLiteral("não se escolheu '%1' nela pelo teclado").arg(letras);
                break;
            }
            const QString item = lista->currentText();
            int avisos = v.avisos;
            const qint64 escritas = Escritas(conexoes);
            GravarPreenchendo(v, a, caminhos, caminho, avisos);
            const bool gravou = escritas >= 0 && Escritas(conexoes) - escritas > custo;
            QVariant chave = ChaveAtual(g);
            if (!chave.isValid() || chave.isNull()) chave = chaveAntes;
            QVariant guardado;
            if (!LerGuardado(g, chave, guardado)) continue;
            if (Igual(tipo, item, guardado)) {
                guardou = true;
                break;
            }
            if (gravou && guardado != antes && v.avisos == avisos) {
                v.achados << onde + ": '" + letras + "' typed on the list chose '" + item + "', then " + caminho +
                                 ": the database keeps " + Mostrar(guardado) + " in " + g.tabela + "." +
                                 g.coluna + ", with no refusal";
                break;
            }
            if (v.avisos > avisos) {
                v.linha.motivo = QStringLiteral("a tela recusou a escolha ao gravar (%1: %2)")
                                     .arg(caminho, v.textosAvisos.isEmpty() ? QString() : v.textosAvisos.last().left(80));
                break;
            }
        }
        if (!guardou) {
            if (v.linha.motivo.isEmpty())
                v.linha.motivo = QStringLiteral("nenhum caminho gravou a escolha da lista (%1)").arg(caminhos.nomes.join(QStringLiteral(", ")));
            todas = false;
            break;
        }
    }
    if (todas) {
        v.linha.idaEVolta = true;
        v.linha.motivo.clear();
    }
    v.respostaOutras = QStringLiteral("NAO");
    v.respostaSaida = QStringLiteral("NAO");
}

}  // namespace censo_valor

bool EscolherOutroNaLista(QWidget *entrada) {
    using namespace censo_valor;
    const sql::TipoEntrada *tipo = sql::TipoDe(entrada);
    if (!tipo || tipo->especie != sql::Especie::Consulta) return false;
    Alvo a;
    a.entrada = entrada;
    QString motivo;
    const QString valor = ValorValido(a, *tipo, QString(), TextoDe(a), motivo);
    return !valor.isEmpty() && EscolherNaListaAberta(valor);
}

namespace censo_valor {
void IdaEVolta(VisitaEntrada &v, int desde, int vez);

// A grid's column the round trip cannot store (one the screen refuses, one that takes no typing,
// a list with no other value): the next column, as a user tries the grid; the first column's
// reason stays when none is stored. Five columns at most.
void OutraColuna(VisitaEntrada &v, const Alvo &a, int vez, qsizetype achados) {
    if (!a.grade || !a.entrada || v.linha.idaEVolta || v.achados.size() != achados || vez >= 4) return;
    const QString primeiro = v.linha.motivo;
    v.respostaOutras = QStringLiteral("NAO");
    v.respostaSaida = QStringLiteral("NAO");
    IdaEVolta(v, a.coluna + 1, vez + 1);
    if (!v.linha.idaEVolta && v.achados.size() == achados) v.linha.motivo = primeiro;
}
}

void VarrerIdaEVolta(VisitaEntrada &v) { censo_valor::IdaEVolta(v, 0, 0); }

// The round trip from the grid's column `desde` on (the first whose kind refuses something), or
// of the input; `vez` counts the grid's columns tried.
void censo_valor::IdaEVolta(VisitaEntrada &v, int desde, int vez) {
    const QString onde = v.linha.tela + " " + v.linha.janela + (v.linha.painel.isEmpty() ? "" : " " + v.linha.painel) +
                         " " + v.linha.nome + " (" + v.linha.como + ")";
    if (!ui::SaoDados(v.entrada)) {
        v.linha.motivo = QStringLiteral("não são dados (busca ou filtro)");
        return;
    }
    // A password comes back as its digest or seal: what is kept is checked the way its use checks it.
    const sql::ConferenciaSenha *conferir = nullptr;
    if (auto *l = qobject_cast<QLineEdit *>(v.entrada.data()); l && l->echoMode() != QLineEdit::Normal) {
        conferir = sql::ConferenciaSenhaDe(l);
        if (!conferir || !*conferir) {
            v.linha.motivo = QStringLiteral("senha: a tela não diz como conferir o que guarda");
            return;
        }
    }
    Alvo a;
    a.entrada = v.entrada;
    a.grade = qobject_cast<QAbstractItemView *>(v.entrada.data());
    QString motivo;
    if (a.grade) {
        if (!EscolherAlvo(v.entrada, a, motivo, desde)) {
            if (desde == 0) v.linha.motivo = motivo;
            return;
        }
    } else if (auto *c = qobject_cast<QComboBox *>(v.entrada.data()); c && !c->isEditable()) {
        IdaEVoltaListaFechada(v, c, onde);
        return;
    }
    const qsizetype achados = v.achados.size();
    Guarda g;
    if (!AcharGuarda(a, g, motivo)) {
        v.linha.motivo = motivo;
        return OutraColuna(v, a, vez, achados);
    }
    const sql::TipoEntrada tipo = g.tipo;
    QString valor = ValorValido(a, tipo, g.mascara, TextoDe(a), motivo);
    if (valor.isEmpty()) {
        v.linha.motivo = motivo;
        return OutraColuna(v, a, vez, achados);
    }
    const QVariant chaveAntes = ChaveAtual(g);
    if (tipo.conferir) valor = DocumentoLivre(g, chaveAntes, tipo, valor);
    else if (tipo.especie == sql::Especie::Texto) valor = LivreNaColuna(g, chaveAntes, valor);
    QVariant antes;
    const bool linhaExistia = LerGuardado(g, chaveAntes, antes);
    v.respostaOutras = QStringLiteral("SIM");
    v.respostaSaida = QStringLiteral("SIM");
    const QList<QSqlDatabase> conexoes = Conexoes(a.entrada);
    const qint64 custo = CustoDaLeitura(conexoes);
    const Caminhos caminhos = CaminhosDeGravar(v, true, true);
    QString oque = "'" + valor.left(16) + (valor.size() > 16 ? "…" : "") + "'";
    bool tentou = false, redigitou = false, digitou = false;
    QVariant ultimo;  // what the input showed last, as the database should keep it
    for (int i = 0; i < caminhos.nomes.size(); ++i) {
        const QString &caminho = caminhos.nomes[i];
        if (!JanelaAberta(v.janela) || (v.painel && v.painel->isHidden()) || !a.entrada) break;
        PreencherJuntas(a);
        if (!DigitarValor(a, valor, !a.grade && tipo.especie == sql::Especie::Consulta)) {
            if (!tentou) v.linha.motivo = QStringLiteral("não se conseguiu digitar nela");
            break;
        }
        digitou = true;
        const QString mostrado = TextoDe(a);
        QVariant esperado;
        // Refused while typed (or a form the input shows otherwise, as the user sees it): nothing to store.
        if (!Esperado(tipo, mostrado, esperado)) {
            v.linha.motivo = QStringLiteral("recusou %1 ao digitar").arg(oque);
            break;
        }
        // A mask that keeps only what is typed stores the text without its separators.
        if (tipo.especie == sql::Especie::Texto && !g.mascara.isEmpty())
            esperado = sql::MascaraEdicao::Ler(g.mascara).TextoParaGravar(mostrado);
        tentou = true;
        ultimo = esperado;
        int avisos = v.avisos;
        const qint64 escritas = Escritas(conexoes);
        GravarPreenchendo(v, a, caminhos, caminho, avisos, [&] { return DigitarDeNovo(a, valor) || MudarDiaDuplicado(v, a); });
        const qint64 escritasDepois = Escritas(conexoes);
        const bool gravou = escritas >= 0 && escritasDepois - escritas > custo;
        // The row edited is read again where it is: a save may refresh a list that no longer
        // shows it (a dismissal date) and leave the cursor on another row.
        QVariant chave = linhaExistia ? chaveAntes : ChaveAtual(g);
        if (!chave.isValid() || chave.isNull()) chave = chaveAntes;
        QVariant guardado;
        if (!LerGuardado(g, chave, guardado)) continue;
        if (conferir ? guardado != antes && (*conferir)(mostrado, guardado) : IgualGuardado(g, tipo, esperado, guardado)) {
            v.linha.idaEVolta = true;
            v.linha.motivo.clear();
            break;
        }
        // Kept as it was: not stored this way (or refused with a word); try the next.
        const bool mudou = !linhaExistia || chave != chaveAntes || guardado != antes;
        // Changed where the user sees it: the input now shows what is stored (a name the
        // screen capitalises). Not stored as typed, but not behind the user's back either.
        if (gravou && mudou && v.avisos == avisos && a.entrada && !a.grade && TextoDe(a) != mostrado &&
            Igual(tipo, TextoDe(a), guardado)) {
            v.linha.motivo = QStringLiteral("a tela mudou o valor à vista: mostra e grava %1").arg(Mostrar(guardado));
            break;
        }
        if (gravou && mudou && v.avisos == avisos) {
            v.achados << onde + ": " + oque + " typed (the input showed '" + mostrado.left(24) + "'), then " + caminho +
                             ": the database keeps " + Mostrar(guardado) + " in " + g.tabela + "." + g.coluna +
                             ", with no refusal";
            break;
        }
        // Told that the text may not hold ' % ; " \ `: typed again without them, the same way.
        if (v.avisos > avisos && !redigitou && tipo.especie == sql::Especie::Texto &&
            !SemCaracteresRecusados(valor).isEmpty()) {
            redigitou = true;
            valor = LivreNaColuna(g, chaveAntes, SemCaracteresRecusados(valor));
            oque = "'" + valor.left(16) + (valor.size() > 16 ? "…" : "") + "'";
            --i;
            continue;
        }
        // Told that the date may not be before today (a delivery, a due date): typed again as a
        // later one, the same way.
        if (v.avisos > avisos && !redigitou && tipo.especie == sql::Especie::Data &&
            Esperado(tipo, valor, esperado) && esperado.toDate() < QDate::currentDate()) {
            redigitou = true;
            valor = QDate::currentDate().addDays(45).toString(QStringLiteral("ddMMyyyy"));
            oque = "'" + valor + "'";
            --i;
            continue;
        }
        // Told that the number may not be less than one (a quantity): typed again as twelve, the
        // same way.
        if (v.avisos > avisos && !redigitou && tipo.Numerico() && !v.textosAvisos.isEmpty() &&
            v.textosAvisos.last().contains(QStringLiteral("menor que 1")) && Esperado(tipo, valor, esperado) &&
            esperado.toDouble() < 1) {
            redigitou = true;
            valor = QStringLiteral("12");
            oque = "'" + valor + "'";
            --i;
            continue;
        }
        if (v.avisos > avisos) {
            v.linha.motivo = QStringLiteral("a tela recusou o valor ao gravar (%1: %2)")
                                 .arg(caminho, v.textosAvisos.isEmpty() ? QString() : v.textosAvisos.last().left(80));
            break;
        }
    }
    // The screen may store it by its own moves after a way was taken (leaving a total posts the
    // document, and takes the caret with it): what the row keeps once the walk stopped typing.
    if (tentou && !v.linha.idaEVolta && v.linha.motivo.isEmpty()) {
        QVariant chave = ChaveAtual(g), guardado;
        if (!chave.isValid() || chave.isNull()) chave = chaveAntes;
        if (LerGuardado(g, chave, guardado) && IgualGuardado(g, tipo, ultimo, guardado)) v.linha.idaEVolta = true;
    }
    if (tentou && !v.linha.idaEVolta && v.linha.motivo.isEmpty())
        v.linha.motivo = QStringLiteral("nenhum caminho gravou o valor (%1)").arg(caminhos.nomes.join(QStringLiteral(", ")));
    // What the refused column holds typed is dropped first.
    if (!v.linha.idaEVolta && (!digitou || CancelarLinha(v, a))) OutraColuna(v, a, vez, achados);
    v.respostaOutras = QStringLiteral("NAO");
    v.respostaSaida = QStringLiteral("NAO");
    if (!v.linha.idaEVolta && vez == 0) Descartar(v);
}

void VarrerValor(VisitaEntrada &v) {
    using namespace censo_valor;
    const QPointer<QWidget> janela = v.janela, painel = v.painel;
    const QString onde = v.linha.tela + " " + v.linha.janela + (v.linha.painel.isEmpty() ? "" : " " + v.linha.painel) +
                         " " + v.linha.nome + " (" + v.linha.como + ")";
    if (!ui::SaoDados(v.entrada)) {
        v.linha.motivo = QStringLiteral("não são dados (busca ou filtro)");
        return;
    }
    Alvo a;
    QString motivo;
    if (!EscolherAlvo(v.entrada, a, motivo)) {
        v.linha.motivo = motivo;
        return;
    }
    const Caminhos formas = CaminhosDeGravar(v, false);
    const QStringList &caminhos = formas.nomes;
    // Whatever the screen asks on the way (its "Deseja alterar ?", its save question): go on.
    v.respostaOutras = QStringLiteral("SIM");
    v.respostaSaida = QStringLiteral("SIM");
    const QList<QSqlDatabase> conexoes = Conexoes(a.entrada);
    const qint64 custo = CustoDaLeitura(conexoes);
    bool exercida = false;
    for (const QString &valor : a.valores) {
        const QString antes = TextoDe(a);
        bool primeira = true;
        for (const QString &caminho : caminhos) {
            if (!JanelaAberta(janela) || (painel && painel->isHidden()) || !a.entrada) break;
            if (!DigitarValor(a, valor)) {
                v.linha.motivo = QStringLiteral("não se conseguiu digitar nela");
                break;
            }
            const QString tomado = TextoDe(a);
            const QString oque = "'" + valor.left(12) + (valor.size() > 12 ? "…" : "") + "'";
            // Refused as it was typed: the input kept what it held, or took no more than its length.
            if (primeira && tomado == antes) {
                exercida = true;
                break;
            }
            primeira = false;
            if (a.especie.censo.especie == ui::Especie::Texto && tomado.size() <= a.especie.censo.tamanho) {
                exercida = true;
                break;
            }
            const int avisos = v.avisos;
            const qint64 escritas = Escritas(conexoes);
            Gravar(v, formas, caminho);
            const qint64 escritasDepois = Escritas(conexoes);
            exercida = true;
            if (escritas >= 0 && escritasDepois - escritas > custo)
                v.achados << onde + ": " + oque + " typed (the input held '" + tomado.left(20) + "'), then " + caminho +
                                 ": " + QString::number(escritasDepois - escritas - custo) +
                                 " rows written to the database" +
                                 (v.avisos > avisos ? QStringLiteral(" after a refusal") : QStringLiteral(" without a refusal"));
        }
    }
    if (exercida) {
        v.linha.valor = true;
        if (v.linha.motivo == QStringLiteral("não se conseguiu digitar nela")) v.linha.motivo.clear();
    }
    v.respostaOutras = QStringLiteral("NAO");
    v.respostaSaida = QStringLiteral("NAO");
}

}  // namespace zv::teste
