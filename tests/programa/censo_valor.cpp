#include "censo_valor.h"

#include "core/f3combosql.h"
#include "database/conexaobanco.h"
#include "database/zvdb.h"
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/entradatipada.h"
#include "platform/sql/field.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"
#include "platform/ui/zvform.h"
#include "support/usuario.h"

#include <QtCore/QRegularExpression>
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

bool EscolherAlvo(const QPointer<QWidget> &entrada, Alvo &a, QString &motivo) {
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
    for (int c = 0; c < m->columnCount(); ++c) {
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

// Types the value as a user does, over what the input holds; false when the input is gone or
// took no typing.
bool DigitarValor(const Alvo &a, const QString &valor) {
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

}  // namespace censo_valor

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
    // The ways to store what is typed: the keys, and the save button where there is one.
    QStringList caminhos{QStringLiteral("Enter"), QStringLiteral("Tab")};
    QPointer<QAbstractButton> gravar = ui::BotaoDeGravar(painel ? painel.data() : janela.data());
    if (!gravar && !painel) gravar = BotaoQueSegue(janela);
    if (gravar) caminhos << QStringLiteral("botão ") + (gravar->objectName().isEmpty() ? gravar->text() : gravar->objectName());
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
            try {
                if (caminho == QLatin1String("Enter")) Tecla(janela, Qt::Key_Return);
                else if (caminho == QLatin1String("Tab")) Tecla(janela, Qt::Key_Tab);
                else if (gravar && gravar->isVisible() && gravar->isEnabled()) Clicar(gravar);
            } catch (const EAbort &) {
            }
            Processar();
            FecharListas();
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
