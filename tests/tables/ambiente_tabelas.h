#pragma once
// Fixture of the table editor's tests: the catalogue on a test database, a settings holder
// with the rights the test gives, a 1366 x 768 screen and a modal loop that runs the test's
// own check in place of a person.
#include "../schema/catalogo.h"

#include "core/editartabela.h"
#include "core/variaveis.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/tela.h"
#include "platform/ui/zvform.h"
#include "tables/InstalarTables.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"
#include "support/usuario.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <functional>

namespace zv::teste {

// The first row of the grid whose column shows the text (-1: none), as a user looks for it.
inline int LinhaCom(const QAbstractItemView *grade, const QString &coluna, const QString &texto) {
    for (int l = 0; l < grade->model()->rowCount(); ++l)
        if (TextoCelula(grade, l, coluna) == texto) return l;
    return -1;
}

// The cells of the highlighted row of the editor's grid typed into (an empty text clears the
// cell), then "Salvar" clicked. True when the row was written; a refused row is dropped with
// "Cance&La", as the user does after the message.
inline bool SalvarDigitando(TTabelasAdmin *e, const QList<std::pair<const char *, QString>> &valores) {
    const int linha = LinhaDestacada(e->Grid1);
    for (const auto &[campo, texto] : valores) {
        if (!DigitarNaCelula(e->Grid1, linha, QString::fromLatin1(campo), texto)) return false;
        if (texto.isEmpty()) Tecla(e, Qt::Key_Delete);
    }
    ClicarBotao(e, "BtGravar");
    sql::Dataset *ds = e->DatasetGrade();
    const bool gravado = ds->State() == sql::DatasetState::Browse && !ds->TextoPendente();
    if (!gravado) ClicarBotao(e, "BtCancelar");
    return gravado;
}
// "Incluir" clicked and the new row saved so.
inline bool IncluirDigitando(TTabelasAdmin *e, const QList<std::pair<const char *, QString>> &valores) {
    ClicarBotao(e, "BtIncluir");
    return SalvarDigitando(e, valores);
}

class EditorTabelas : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        holder = std::make_unique<TVariaveis>();
        ui::DefinirTamanhoTela(QSize(1366, 768));
        m_executor = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            ++modais;
            if (aoMostrarModal) aoMostrarModal(static_cast<TTabelasAdmin *>(f));
            return 0;
        });
    }
    void TearDown() override {
        for (const QPointer<TTabelasAdmin> &e : editores) delete e.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::ZvForm::DefinirExecutorModal(m_executor);
        ui::DefinirTamanhoTela(QSize());
        holder.reset();
        CatalogoZv::TearDown();
    }
    TTabelasAdmin *Novo() {
        auto *e = new TTabelasAdmin;
        editores << e;
        return e;
    }
    // An editor on the main dataset with the statement, bound without being shown.
    TTabelasAdmin *Aberto(const QString &sql, const QString &chave = QString()) {
        TTabelasAdmin *e = Novo();
        e->Dados->TabGen->SetSql(sql);
        e->DefineTabela(e->Dados->TabGen, nullptr, QString(), QString(), QString(), chave, 0);
        e->BtIncluir->setEnabled(true);
        e->BtEditar->setEnabled(true);
        e->BtExcluir->setEnabled(true);
        return e;
    }
    // An editor on one of the data module's named datasets, with its declared statement.
    TTabelasAdmin *AbertoNomeado(sql::Dataset *TTabela::*consulta) {
        TTabelasAdmin *e = Novo();
        e->DefineTabela(e->Dados->*consulta, nullptr, QString(), QString(), QString(), QString(), 0);
        e->BtIncluir->setEnabled(true);
        e->BtExcluir->setEnabled(true);
        return e;
    }
    // Text typed over the column's cell of the main grid's highlighted row (an empty text
    // erases the cell); the cell editor stays open, as the user leaves it for the next click.
    static void Preencher(TTabelasAdmin *e, const char *campo, const QString &texto) {
        ASSERT_NE(DigitarNaCelula(e->Grid1, LinhaDestacada(e->Grid1), QString::fromLatin1(campo), texto), nullptr) << campo;
        if (texto.isEmpty()) Tecla(e, Qt::Key_Delete);
    }
    // What a shown editor had: title, every column title, rows, enabled record buttons, statement.
    struct Visto {
        QString titulo;
        QStringList colunas;
        QString botoes;  // E I A P F of the enabled record buttons
        int linhas = -1;
        QString sql;
    };
    static Visto Ver(TTabelasAdmin *e) {
        Visto v;
        v.titulo = e->windowTitle();
        auto *m = qobject_cast<sql::DatasetModel *>(e->Grid1->model());
        if (!m) return v;
        v.linhas = m->rowCount();
        for (int c = 0; c < m->columnCount(); ++c) v.colunas << m->headerData(c, Qt::Horizontal).toString();
        const std::pair<char, QPushButton *> botoes[] = {{'E', e->BtExcluir}, {'I', e->BtIncluir}, {'A', e->BtEditar},
                                                         {'P', e->BtImprimir}, {'F', e->BtFiltro}};
        for (const auto &[letra, b] : botoes)
            if (b->isEnabled()) v.botoes += QLatin1Char(letra);
        v.sql = e->DatasetGrade()->Sql();
        return v;
    }
    // Opens the table by name as the program's callers do and returns what the modal window showed;
    // `tambem` runs on the shown editor after it is read.
    Visto Abrir(const QString &nome, const QString &modo = QString(), const QString &valor = QString(),
                const std::function<void(TTabelasAdmin *)> &tambem = {}) {
        Visto v;
        aoMostrarModal = [&](TTabelasAdmin *e) {
            v = Ver(e);
            if (tambem) tambem(e);
        };
        modais = 0;
        QLabel origem;
        EditarTabela(nome, modo, "", 0, valor, &origem);
        EXPECT_EQ(modais, 1) << nome.toStdString();
        aoMostrarModal = nullptr;
        return v;
    }
    // Opens the table by name as the program's callers do and runs `fazer` on the editor, shown
    // and active, whether its entry shows it modal or not.
    void Entrar(const char *tabela, const std::function<void(TTabelasAdmin *)> &fazer) {
        InstalarTables();
        modais = 0;
        aoMostrarModal = [&](TTabelasAdmin *e) {
            Mostrar(e);
            fazer(e);
        };
        EditarTabela(QString::fromLatin1(tabela), QString(), QString(), 0, QString(), &origemEntrada);
        aoMostrarModal = nullptr;
        if (modais > 0) return;
        ASSERT_NE(TabelasAdmin, nullptr) << tabela;
        editores << TabelasAdmin;
        Mostrar(TabelasAdmin);
        fazer(TabelasAdmin);
    }
    static QString Texto(sql::Dataset *ds, const char *campo) {
        const sql::Field *f = ds->FindField(QString::fromUtf8(campo));
        return f ? f->AsString() : QStringLiteral("<sem campo>");
    }
    // As an entry point leaves the editor for the user: the record buttons of the letters
    // (E I A P F) on, bound with a title (buttons and grid shown), on the screen and active.
    TTabelasAdmin *NaTela(const QString &sql, const QString &chave = QString(), const char *letras = "EIA") {
        TTabelasAdmin *e = Novo();
        e->Dados->TabGen->SetSql(sql);
        return Exibido(e, e->Dados->TabGen, chave, letras);
    }
    TTabelasAdmin *NomeadoNaTela(sql::Dataset *TTabela::*consulta, const char *letras = "EI") {
        TTabelasAdmin *e = Novo();
        return Exibido(e, e->Dados->*consulta, QString(), letras);
    }
    TTabelasAdmin *Exibido(TTabelasAdmin *e, sql::Dataset *ds, const QString &chave, const char *letras) {
        e->BotoesLigados(letras);
        e->DefineTabela(ds, nullptr, QStringLiteral("Tabela"), QString(), QString(), chave, 0);
        Mostrar(e);
        return e;
    }

    std::unique_ptr<TVariaveis> holder;
    QList<QPointer<TTabelasAdmin>> editores;
    std::function<void(TTabelasAdmin *)> aoMostrarModal;
    int modais = 0;
    // The window an entry is opened from: an editor shown without waiting lives under it
    // until the test ends.
    QLabel origemEntrada;

private:
    ui::ZvForm::ExecutorModal m_executor;
};

}  // namespace zv::teste
