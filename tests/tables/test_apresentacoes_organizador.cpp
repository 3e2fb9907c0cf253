// The organizer's and the time clock's tables as their editors show them: the columns a user
// sees under their titles, and the input rule of a column applied to what is typed in its cell.
#include "ambiente_tabelas.h"

#include "base/funcoestexto.h"
#include "support/roteiro.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>
#include <QtWidgets/QTableView>

using namespace zv;
using namespace zv::teste;

namespace {

// Opens the organizer and time clock tables by name through Entrar and compares what their grids
// show and accept with what the database holds. SetUp creates the tables, adds the rows the cases
// need, grants the change rights and makes the user a supervisor. One test reads column titles;
// the other types into row 0, saves and reads the column back by SQL. Grids are inspected inside
// the callback given to Entrar, while the editor is open, and stored values after Entrar returns.
class ApresentacoesOrganizador : public EditorTabelas {
protected:
    void SetUp() override {
        EditorTabelas::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaFuncao();
        catalogo->CriaAssunto();
        catalogo->CriaPriori();
        catalogo->CriaPontoOco();
        catalogo->CriaCorreio();
        catalogo->CriaCliente();  // the correspondence's destination is checked against it
        // The fantasia is the one used by the correio row below, so that saving that row finds its
        // destination.
        Preparar("insert into cliente (nome,fantasia) values ('Loja Sul Ltda','Loja Sul')");
        catalogo->CriaPesquisaPer();
        catalogo->CriaPesquisaPerDet();
        Preparar("insert into correio (usuario,fantasia,objeto,meio,documento,quemconfirmou) values "
                 "('Ana','Loja Sul','Contrato','Correio','NF 10','')");
        Preparar("insert into pesquisaper (datacriacao,nomepesquisa,tipo) values ('2024-05-10','Atendimento','nota')");
        Preparar("insert into pesquisaperdet (id_pergunta,pergunta) values (1,'Como foi?')");
        holder->ListaDireitos = {"parlivoorganizerfuncaoalterar", "parlivoassuntoalterar",
                                 "pontoeletronicoocorrenciaalterar", "reruderezocorreioalterar"};
        // The user type is global and outlives the fixture, so the earlier value is kept for
        // TearDown to put back.
        m_tipo = TipoUsuarioAtual;
        TipoUsuarioAtual = QStringLiteral("SUPERVISOR");  // priorities are changed by a supervisor
    }
    void TearDown() override {
        TipoUsuarioAtual = m_tipo;
        EditorTabelas::TearDown();
    }
    static QString Titulos(QTableView *grade) {
        QStringList r;
        const QAbstractItemModel *m = grade->model();
        // Each column of the model is listed, hidden in the view or not, so a match also proves
        // that the model carries no extra column. A grid without a model gives an empty string.
        for (int c = 0; m && c < m->columnCount(); ++c) r << m->headerData(c, Qt::Horizontal).toString();
        return r.join(QLatin1Char('|'));
    }

private:
    QString m_tipo;
};

TEST_F(ApresentacoesOrganizador, ColunasVisiveisETitulos) {
    const struct {
        // The titles are joined with a bar in column order. A null detalhe means that the detail
        // grid is not checked for that table.
        const char *tabela, *titulos, *detalhe;
    } casos[] = {
        {"funcao", "Descrição das Atividades", nullptr},
        {"assunto", "Descrição do assunto|Pontuação|Prazo (min)|Ativo (S/N)", nullptr},
        {"priori", "Prioridade|Duração min", nullptr},
        {"pontooco", "Descrição", nullptr},
        {"correio",
         "Data Criação|Usuário|Destino [ F3 ]|Objeto|Meio|Documento|Data Hora Envio|Confirmação Recebimento|"
         "Querm Confirmou Recebimento",
         nullptr},
        {"pesquisaper", "Data Criação|Nome da Pesquisa|Tipo", "Registro"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        // Without this flag an editor that did not open would skip the checks in the callback and
        // the case would pass.
        bool visto = false;
        Entrar(c.tabela, [&](TTabelasAdmin *e) {
            visto = true;
            EXPECT_EQ(Titulos(e->Grid1), QString::fromUtf8(c.titulos));
            if (c.detalhe) {
                EXPECT_EQ(Titulos(e->DbgQuery), QString::fromUtf8(c.detalhe));
            }
        });
        EXPECT_TRUE(visto);
    }
}

TEST_F(ApresentacoesOrganizador, RegraDaColunaAoDigitarNaGrade) {
    // A case either stores gravado with no box shown, or shows mensagem and stores nothing. In the
    // capitalised columns a small word keeps its case: "reunião de equipe" becomes "Reunião de
    // Equipe".
    const struct {
        const char *tabela, *coluna, *digitado;
        const char *gravado;  // null: refused, the stored value stays as it was
        const char *mensagem;
    } casos[] = {
        {"assunto", "assunto", "reunião de equipe", "Reunião de Equipe", nullptr},
        {"priori", "prioridade", "muito alta", "Muito Alta", nullptr},
        {"pontooco", "descricao", "consulta médica", "Consulta Médica", nullptr},
        {"correio", "datahoraenvio", "31/02/2024 10:00", nullptr, "Data Hora Invalida Invalida !!!"},
        {"correio", "datahoraenvio", "25/12/2024 10:30", "2024-12-25 10:30:00", nullptr},
        {"pesquisaper", "tipo", "talvez", nullptr,
         "Ana [talvez] está incorreto, esse campo só pode ser alterado clicando e escolhendo entre as opções "
         "disponíveis !!!"},
        // The pick list completes what is typed.
        {"pesquisaper", "tipo", "sim", "sim ou não", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.digitado);
        // The column of every row, in the table's order: a refused text changes none of them.
        const QString coluna = QStringLiteral("concat(") + c.coluna + QStringLiteral(",'')");
        // Builds one string from the whole column in recno order, with a bar between values, so a
        // single comparison detects a change in any row that holds a value; group_concat leaves
        // nulls out.
        const QString todas = QStringLiteral("select group_concat(") + coluna + QStringLiteral(" order by recno separator '|') from ") +
                              c.tabela;
        const QString antes = Valor(todas);
        RoteiroMensagens roteiro;
        QString primeira;
        Entrar(c.tabela, [&](TTabelasAdmin *e) {
            // Read before typing, because the old value is needed afterwards to tell which row was
            // changed.
            primeira = TextoCelula(e->Grid1, 0, c.coluna);
            ASSERT_NE(DigitarNaCelula(e->Grid1, 0, c.coluna, QString::fromUtf8(c.digitado)), nullptr);
            Clicar(e->BtGravar);
            // Read at once: leaving the editor afterwards asks about the refused text still typed.
            if (c.mensagem) EXPECT_EQ(roteiro.ultimoTexto(), QString::fromUtf8(c.mensagem));
        });
        if (c.mensagem) {
            EXPECT_EQ(Valor(todas), antes);
        } else {
            EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
            // Exactly one row may hold the converted value: "sim" is stored as "sim ou não", and
            // 25/12/2024 10:30 as 2024-12-25 10:30:00.
            EXPECT_EQ(Valor(QStringLiteral("select count(*) from ") + c.tabela + QStringLiteral(" where ") + coluna + "=" +
                            ColocarAspas(QString::fromUtf8(c.gravado))),
                      "1");
            // The row typed over is the one changed.
            if (!primeira.isEmpty()) {
                // The old value must have disappeared from the table; if another row had been
                // changed, the count would still be 1. A cell that was empty has no old value to
                // look for.
                EXPECT_EQ(Valor(QStringLiteral("select count(*) from ") + c.tabela + QStringLiteral(" where ") + coluna + "=" +
                                ColocarAspas(primeira)),
                          "0");
            }
        }
    }
}

}  // namespace
