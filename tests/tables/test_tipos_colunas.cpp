// What is typed in the table editor's columns is what is stored: amounts typed with thousands,
// look-ups only of their list (also through F3), list cells refused twice with the row kept.
#include "ambiente_tabelas.h"

#include "core/editartabela.h"
#include "core/f3ajudasql.h"
#include "support/perguntanatela.h"
#include "support/roteiro.h"
#include "tables/InstalarTables.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace zv;
using namespace zv::teste;

namespace {

using Celulas = QList<std::pair<const char *, QString>>;

class TiposColunas : public EditorTabelas {
protected:
    void SetUp() override {
        EditorTabelas::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        catalogo->CriaEmpresa(nullptr);
        catalogo->CriaSpedE520_E530(nullptr);
        Preparar("delete from empresa");
        Preparar("insert into empresa (descricao) values ('Loja'),('Outra')");
        // The companies the user sees, which F3 lists.
        catalogo->CriaTmpEmpresaV();
        Preparar("insert into `" + banco->nome() + "tmp`." + TabelaTempEmpresaV + " (descricao) values ('Loja'),('Outra')");
        InstalarTables();
        holder->ListaDireitos = {"spede520incluir", "spede520alterar", "spede530incluir", "spede530alterar"};
    }
    void TearDown() override {
        DefinirEditorTabela({});
        EditorTabelas::TearDown();
    }
    void NoRegistro(const char *registro, const std::function<void(TTabelasAdmin *)> &fazer) {
        aoMostrarModal = [&](TTabelasAdmin *e) {
            Mostrar(e);
            fazer(e);
        };
        QLabel origem;
        EditarTabela("spedE520_E530", registro, "", 0, "Loja", &origem);
        aoMostrarModal = nullptr;
    }
    // `fazer` runs with F3's look-up answered as a user does: the text typed in its search,
    // "Aceite", and "Siga" while it is still open. A look-up that stays open refused the text:
    // its message is kept in `recusas` and it is left with Esc.
    static void ComBuscaDigitada(const QString &digitado, RoteiroMensagens &roteiro, QStringList &recusas,
                                 const std::function<void()> &fazer) {
        const auto anterior = ui::ZvForm::DefinirExecutorModal(nullptr);
        ui::ZvForm::DefinirExecutorModal([&](ui::ZvForm *f) {
            auto *busca = qobject_cast<TF3AjudaSql *>(f);
            if (!busca) return anterior(f);
            Mostrar(busca);
            Clicar(busca->EditF2);
            Digitar(busca->EditF2, digitado);
            Clicar(busca->BtAceitar);
            // "Aceite" with a row highlighted chooses it and closes the look-up; else "Siga" takes the text.
            if (busca->isVisible()) Clicar(busca->BtSiga);
            if (busca->isVisible()) {
                recusas << roteiro.ultimoTexto();
                Esc(busca);
            }
            return 0;
        });
        fazer();
        ui::ZvForm::DefinirExecutorModal(anterior);
    }
};

// An amount typed with the thousands' points, or without them, is stored by its value.
TEST_F(TiposColunas, ValorComMilharGuardadoPeloValor) {
    const struct {
        const char *digitado, *gravado;
    } casos[] = {{"1.234,56", "1234.56"}, {"1234,56", "1234.56"}, {"0,5", "0.5"}, {"12.345.678,9", "12345678.9"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        Preparar("delete from spedE520_E530");
        RoteiroMensagens roteiro;
        NoRegistro("E520", [&](TTabelasAdmin *e) {
            EXPECT_TRUE(IncluirDigitando(e, {{"Data", "31/03/2025"}, {"VL_SD_ANT_IPI", c.digitado}, {"VL_DEB_IPI", "1"},
                                             {"VL_CRED_IPI", "1"}, {"VL_OD_IPI", "1"}, {"VL_OC_IPI", "1"},
                                             {"VL_SC_IPI", "1"}, {"VL_SD_IPI", "1"}}))
                << roteiro.ultimoTexto().toStdString();
        });
        EXPECT_EQ(Valor("select VL_SD_ANT_IPI from spedE520_E530"), c.gravado);
    }
}

// The company of an adjustment is a row of the companies: a name typed in F3's search and
// accepted ("Aceite", then "Siga") is refused there and never stored; one the list has is.
TEST_F(TiposColunas, EmpresaAceitaNoF3SoDaLista) {
    const struct {
        const char *digitado, *gravado;
    } casos[] = {{"Zzz", ""}, {"Outra", "Outra"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        Preparar("delete from spedE520_E530");
        RoteiroMensagens roteiro;
        RecusasComoMensagens comoMensagens;
        QStringList recusas;
        ComBuscaDigitada(QString::fromLatin1(c.digitado), roteiro, recusas, [&] {
            NoRegistro("E520", [&](TTabelasAdmin *e) {
                ClicarBotao(e, "BtIncluir");
                Preencher(e, "Data", "31/03/2025");
                Preencher(e, "empresa", "");
                Tecla(e, Qt::Key_F3);
                SalvarDigitando(e, {{"VL_SD_ANT_IPI", "1"}, {"VL_DEB_IPI", "1"}, {"VL_CRED_IPI", "1"},
                                    {"VL_OD_IPI", "1"}, {"VL_OC_IPI", "1"}, {"VL_SC_IPI", "1"}, {"VL_SD_IPI", "1"}});
            });
        });
        EXPECT_EQ(Todas("select empresa from spedE520_E530"), c.gravado[0] ? QString(c.gravado) + "|\n" : QString());
        EXPECT_EQ(recusas, c.gravado[0] ? QStringList() : QStringList{"'Zzz' não é um valor válido para EMPRESA [F3]: não está na lista."});
    }
}

// A code off a list column's list is refused once, on the screen, and the user stays where
// they were: the row typed so far and the caret in the cell. Twice in a row, by each key that
// leaves the cell, with the program alive.
TEST_F(TiposColunas, ColunaDeListaRecusaDuasVezesEFicaNaCelula) {
    const struct {
        const char *coluna;
        int tecla;
    } casos[] = {{"IND_AJ", Qt::Key_Return}, {"IND_AJ", Qt::Key_Tab},    {"IND_AJ", Qt::Key_Escape},
                 {"IND_DOC", Qt::Key_Return}, {"IND_DOC", Qt::Key_Tab}, {"IND_DOC", Qt::Key_Escape}};
    RecusasComoMensagens naTela;
    for (const auto &c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.coluna).arg(c.tecla).toStdString());
        Preparar("delete from spedE520_E530");
        NoRegistro("E530", [&](TTabelasAdmin *e) {
            ClicarBotao(e, "BtIncluir");
            Preencher(e, "Data", "31/03/2025");
            for (int vez = 0; vez < 2; ++vez) {
                SCOPED_TRACE(vez);
                ASSERT_NE(DigitarNaCelula(e->Grid1, LinhaDestacada(e->Grid1), c.coluna, "7"), nullptr);
                PerguntaNaTela ok(QString(), 0);
                ok.avisosNaTela = true;
                Tecla(e, c.tecla);
                Processar();
                QStringList textos;
                for (const auto &m : ok.mostradas) textos << m.texto;
                // Esc drops what the cell held: nothing to refuse.
                if (c.tecla == Qt::Key_Escape) EXPECT_TRUE(textos.isEmpty()) << textos.join(" / ").toStdString();
                else EXPECT_EQ(textos, QStringList{QString("'7' não é um valor válido para %1: não está na lista.")
                                                       .arg(e->DatasetGrade()->FindField(c.coluna)->DisplayLabel())});
                ASSERT_TRUE(e->isVisible());
                EXPECT_EQ(e->DatasetGrade()->State(), sql::DatasetState::Insert);
                EXPECT_EQ(Texto(e->DatasetGrade(), "Data"), "31/03/2025");
                EXPECT_TRUE(Texto(e->DatasetGrade(), c.coluna).isEmpty());
                if (c.tecla != Qt::Key_Escape) {
                    EXPECT_EQ(e->Grid1->currentIndex().column(), ColunaDe(e->Grid1, c.coluna));
                    EXPECT_NE(EditorAberto(e->Grid1), nullptr);
                }
            }
            ClicarBotao(e, "BtCancelar");
        });
        EXPECT_EQ(Valor("select count(*) from spedE520_E530"), "0");
    }
}

// The small tables' columns take what they hold: a code of their list, a look-up of its table,
// an address, a rate or an amount that is never negative, a city's seven-digit code. What they
// cannot hold is refused as the cell is left, the cell keeps what the new row held and nothing
// is stored.
TEST_F(TiposColunas, ColunasDasTabelasPequenasRecusamOQueNaoGuardam) {
    for (auto cria : {&TGenericoDb::CriaEstado, &TGenericoDb::CriaIndica, &TGenericoDb::CriaCep,
                      &TGenericoDb::CriaCidade, &TGenericoDb::CriaFormaPag, &TGenericoDb::CriaAssunto,
                      &TGenericoDb::CriaCiente, &TGenericoDb::CriaPriori, &TGenericoDb::CriaTributo,
                      &TGenericoDb::CriaConta, &TGenericoDb::CriaTribpiscofins, &TGenericoDb::CriaCcustos,
                      &TGenericoDb::CriaMesas, &TGenericoDb::CriaPreco, &TGenericoDb::CriaMotivo,
                      &TGenericoDb::CriaConvenioUs, &TGenericoDb::CriaProdAtiv})
        (catalogo.get()->*cria)(nullptr);
    Preparar("delete from estado");
    Preparar("insert into estado (codigo,descricao) values ('SP','SAO PAULO'),('PR','PARANA')");
    RecusasComoMensagens naTela;
    const struct {
        const char *tabela, *coluna, *digitado;
    } casos[] = {
        {"estado", "icmsvenda", "-17,00"},  {"indica", "comissao", "-5"},   {"indica", "ativo", "X"},
        {"indica", "email", "semarroba"},    {"cep", "uf", "ZZ"},            {"formapag", "administracao", "-5"},
        {"formapag", "ativo", "X"},          {"assunto", "exibirsite", "T"}, {"spedE520_E530", "VL_DEB_IPI", "-3"},
        {"ciente", "ativo", "X"},            {"ciente", "id_midiaindicacao", "-4"}, {"priori", "tempo", "-5"},
        {"assunto", "prazo", "-5"},          {"formapag", "Tarifa", "-1"},  {"tributo", "reducao", "-10"},
        {"conta", "ativavendas", "X"},       {"conta", "limite", "-100"},    {"tribpiscofins", "aliquotapis", "-1,65"},
        {"tribpiscofins", "valorcofinsst", "-3"}, {"ccustos", "ind_cta", "X"}, {"mesas", "comissaoper", "-10"},
        {"preco", "desconto", "-5"},         {"motivo", "comissao", "-1"},   {"convenious", "indice", "-2"},
        {"prodativ", "custo", "-7"},         {"mesas", "fumante", "X"},      {"mesas", "precopromocao", "X"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QString("%1.%2 %3").arg(c.tabela, c.coluna, c.digitado).toStdString());
        RoteiroMensagens roteiro;
        const QString tabela = QString::fromLatin1(c.tabela);
        const bool e520 = tabela == "spedE520_E530";
        TTabelasAdmin *e = NaTela(e520 ? "select recno,empresa,registro,data, VL_SD_ANT_IPI,VL_DEB_IPI,VL_CRED_IPI,"
                                         "VL_OD_IPI,VL_OC_IPI,VL_SC_IPI,VL_SD_IPI from spedE520_E530 where "
                                         "locate(registro,'|E520|')>0"
                                       : "select * from " + tabela,
                                  e520 ? "spedE520_E530" : tabela);
        ClicarBotao(e, "BtIncluir");
        const QString antes = Texto(e->DatasetGrade(), c.coluna);
        Preencher(e, c.coluna, QString::fromUtf8(c.digitado));
        Tecla(e, Qt::Key_Return);
        EXPECT_TRUE(roteiro.ultimoTexto().startsWith(QStringLiteral("'%1' não é um valor válido para ").arg(c.digitado)))
            << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(Texto(e->DatasetGrade(), c.coluna), antes);
        ClicarBotao(e, "BtCancelar");
        e->close();
    }
}

// A month-year column takes a month of a year, typed with its bar or as digits, and refuses
// one that is no month.
TEST_F(TiposColunas, MesAnoSoMesValido) {
    catalogo->CriaSpedF120();
    catalogo->CriaSpedF800();
    RecusasComoMensagens naTela;
    const struct {
        const char *tabela, *coluna, *digitado, *gravado;
    } casos[] = {
        {"spedf120", "mesano", "032026", "03/2026"}, {"spedf120", "mesano", "11/2025", "11/2025"},
        {"spedf120", "mesano", "132026", nullptr},   {"spedf800", "pa_cont_cred", "002026", nullptr},
        {"spedf800", "pa_cont_cred", "122025", "12/2025"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QString("%1.%2 %3").arg(c.tabela, c.coluna, c.digitado).toStdString());
        const QString tabela = QString::fromLatin1(c.tabela);
        Preparar("delete from " + tabela);
        RoteiroMensagens roteiro;
        TTabelasAdmin *e = NaTela("select * from " + tabela, tabela);
        EXPECT_EQ(IncluirDigitando(e, {{c.coluna, QString::fromLatin1(c.digitado)}}), c.gravado != nullptr)
            << roteiro.ultimoTexto().toStdString();
        if (c.gravado) EXPECT_EQ(Valor("select " + QString::fromLatin1(c.coluna) + " from " + tabela), c.gravado);
        else EXPECT_TRUE(roteiro.ultimoTexto().contains(QStringLiteral("não é um valor válido"))) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(Valor("select count(*) from " + tabela), c.gravado ? "1" : "0");
        e->close();
    }
}

// The city's code takes digits only, seven at most: letters never land in it, and what is kept
// is stored. A name with a character the capitalising rule would drop is refused, not stored cut.
TEST_F(TiposColunas, CidadeCodigoSoDigitosENomeInteiro) {
    catalogo->CriaCidade();
    Preparar("delete from cidade");
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = NaTela("select * from cidade", "cidade");
    ClicarBotao(e, "BtIncluir");
    auto *codigo = qobject_cast<QLineEdit *>(
        DigitarNaCelula(e->Grid1, LinhaDestacada(e->Grid1), "cidadecodigo", QStringLiteral("abc12")));
    ASSERT_NE(codigo, nullptr);
    EXPECT_EQ(codigo->text(), "12");
    Digitar(e->Grid1, QStringLiteral("345678"));
    EXPECT_EQ(codigo->text(), "1234567");
    for (const char *nome : {"Olho D'Água", "Cidade 50%", "Vila \"Nova\""}) {
        SCOPED_TRACE(nome);
        roteiro.mostradas.clear();
        Preencher(e, "cidade", QString::fromUtf8(nome));
        Tecla(e, Qt::Key_Return);
        EXPECT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_TRUE(Texto(e->DatasetGrade(), "cidade").isEmpty());
    }
    Preencher(e, "cidade", QStringLiteral("Campinas"));
    ClicarBotao(e, "BtGravar");
    EXPECT_EQ(Todas("select cidadecodigo,cidade from cidade"), "1234567|Campinas|\n");
}

// A name kept in capitals holds none of % ; " \ `: one typed with them is refused as its cell is
// left, never stored without them; typed without them it is stored in capitals.
TEST_F(TiposColunas, MaiusculasRecusaCaracteresQueNaoGuarda) {
    catalogo->CriaCep();
    Preparar("delete from cep");
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = NaTela("select * from cep", "cep");
    ClicarBotao(e, "BtIncluir");
    Preencher(e, "cep", QStringLiteral("01310100"));
    for (const char *nome : {"Rua 50% Sul", "Rua \"Sul\"", "Rua A; B", "Rua \\ Sul", "Rua `Sul`"}) {
        SCOPED_TRACE(nome);
        roteiro.mostradas.clear();
        Preencher(e, "logradouro", QString::fromUtf8(nome));
        Tecla(e, Qt::Key_Return);
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        EXPECT_TRUE(roteiro.ultimoTexto().contains(QStringLiteral("não é permitido utilizar os caracteres")))
            << roteiro.ultimoTexto().toStdString();
        EXPECT_TRUE(Texto(e->DatasetGrade(), "logradouro").isEmpty()) << Texto(e->DatasetGrade(), "logradouro").toStdString();
    }
    Preencher(e, "logradouro", QStringLiteral("Rua São João"));
    ClicarBotao(e, "BtGravar");
    EXPECT_EQ(Todas("select logradouro from cep"), QStringLiteral("RUA SÃO JOÃO|\n"));
}

// A new row's text refused for a character it cannot keep stays in its cell, selected, for the
// user to mend: whether the cell is left with Enter or the row saved with "Salvar".
TEST_F(TiposColunas, TextoRecusadoNaLinhaNovaFicaNaCelula) {
    catalogo->CriaCep();
    catalogo->CriaAtividad();
    Preparar("delete from cep");
    Preparar("delete from atividad");
    const struct {
        const char *sql, *chave, *campo, *digitado;
        bool salvar;
    } casos[] = {{"select * from cep", "cep", "logradouro", "Rua 50% Sul", false},
                 {"select * from atividad", "atividad", "atividade", "Ab'c 10%", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        RoteiroMensagens roteiro;
        TTabelasAdmin *e = NaTela(QString::fromLatin1(c.sql), QString::fromLatin1(c.chave));
        ClicarBotao(e, "BtIncluir");
        Preencher(e, c.campo, QString::fromUtf8(c.digitado));
        if (c.salvar) ClicarBotao(e, "BtGravar");
        else Tecla(e, Qt::Key_Return);
        Processar();
        ASSERT_FALSE(roteiro.mostradas.isEmpty());
        auto *aberto = qobject_cast<QLineEdit *>(EditorAberto(e->Grid1));
        ASSERT_NE(aberto, nullptr);
        EXPECT_EQ(aberto->text(), QString::fromUtf8(c.digitado));
        EXPECT_EQ(aberto->selectedText(), QString::fromUtf8(c.digitado));
        EXPECT_EQ(Todas(QStringLiteral("select count(*) from ") + QString::fromLatin1(c.chave)), QStringLiteral("0|\n"));
        ClicarBotao(e, "BtCancelar");
    }
}

// "Incluir" puts the caret on the first column the user types in, not on the numbered id shown
// read only: a name typed at once is the new row's.
TEST_F(TiposColunas, IncluirLevaAoPrimeiroCampoDigitavel) {
    catalogo->CriaIndica();
    Preparar("delete from indica");
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = NaTela("select * from indica", "indica");
    ClicarBotao(e, "BtIncluir");
    EXPECT_EQ(e->Grid1->currentIndex().column(), ColunaDe(e->Grid1, "indicacao"));
    Digitar(e->Grid1, QStringLiteral("Maria"));
    ClicarBotao(e, "BtGravar");
    EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Valor("select indicacao from indica"), "Maria");
}

}  // namespace

// A column F3 fills is a look-up of F3's table, typed as well as chosen: a name off its list is
// refused as the cell is left and the cell left empty; its first letters take the whole value.
TEST_F(TiposColunas, ColunaComF3SoTomaOQueABuscaLista) {
    for (auto cria : {&TGenericoDb::CriaCorreio, &TGenericoDb::CriaCliente, &TGenericoDb::CriaTranspor,
                      &TGenericoDb::CriaEstado, &TGenericoDb::CriaFormaPag, &TGenericoDb::CriaConta})
        (catalogo.get()->*cria)(nullptr);
    Preparar("delete from estado");
    Preparar("insert into estado (codigo,descricao) values ('SP','SAO PAULO'),('PR','PARANA')");
    Preparar("delete from cliente");
    Preparar("insert into cliente (fantasia,nome) values ('Padaria Central','Padaria')");
    Preparar("delete from conta");
    Preparar("insert into conta (clienteconta) values ('Caixa')");
    RecusasComoMensagens naTela;
    const struct {
        const char *tabela, *coluna, *fora, *comeco, *inteiro;
    } casos[] = {
        {"correio", "fantasia", "Zzz", "Pad", "Padaria Central"}, {"transpor", "uf", "ZZ", "pr", "PR"},
        {"transpor", "uf2", "XY", "s", "SP"},                     {"formapag", "clienteconta", "Zzz", "cai", "Caixa"},
        {"formapag", "empresa", "Zzz", "Out", "Outra"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(QString("%1.%2").arg(c.tabela, c.coluna).toStdString());
        RoteiroMensagens roteiro;
        TTabelasAdmin *e = NaTela(QString("select * from ") + c.tabela, c.tabela);
        ClicarBotao(e, "BtIncluir");
        Preencher(e, c.coluna, c.fora);
        Tecla(e, Qt::Key_Return);
        EXPECT_TRUE(roteiro.ultimoTexto().startsWith(QStringLiteral("'%1' não é um valor válido para ").arg(c.fora)))
            << roteiro.ultimoTexto().toStdString();
        EXPECT_TRUE(Texto(e->DatasetGrade(), c.coluna).isEmpty()) << Texto(e->DatasetGrade(), c.coluna).toStdString();
        roteiro.mostradas.clear();
        Preencher(e, c.coluna, c.comeco);
        Tecla(e, Qt::Key_Return);
        EXPECT_TRUE(roteiro.mostradas.isEmpty()) << roteiro.ultimoTexto().toStdString();
        EXPECT_EQ(Texto(e->DatasetGrade(), c.coluna), c.inteiro);
        ClicarBotao(e, "BtCancelar");
        e->close();
    }
    // Through F3 the same: a text off the list accepted in the look-up's search is refused there
    // and never stored; a name it lists is.
    Preparar("delete from formapag");
    for (const char *digitado : {"Zzz", "Caixa"}) {
        SCOPED_TRACE(digitado);
        RoteiroMensagens roteiro;
        QStringList recusas;
        TTabelasAdmin *e = NaTela("select * from formapag", "formapag");
        ComBuscaDigitada(QString::fromLatin1(digitado), roteiro, recusas, [&] {
            ClicarBotao(e, "BtIncluir");
            Preencher(e, "clienteconta", "");
            Tecla(e, Qt::Key_F3);
            SalvarDigitando(e, {{"empresa", "Loja"}, {"descricao", QString("Pix ") + digitado}});
        });
        const bool listado = QLatin1String(digitado) == QLatin1String("Caixa");
        EXPECT_EQ(Valor(QString("select clienteconta from formapag where descricao='Pix %1'").arg(digitado)),
                  listado ? "Caixa" : "");
        EXPECT_EQ(recusas, listado ? QStringList()
                                   : QStringList{"'Zzz' não é um valor válido para Conta Corrente [ F3 ]: não está na lista."});
        e->close();
    }
}

// The column F3 fills whichever column it is pressed on is a look-up of F3's table too: a text
// off its list is refused as typed, one of the list by the column's own rule (chosen by F3 only).
TEST_F(TiposColunas, ColunaQueOF3PreencheEConsultaDaSuaTabela) {
    Preparar("create table if not exists motivo (recno int auto_increment primary key, descricao varchar(30))");
    Preparar("create table if not exists procede (recno int auto_increment primary key, descricao varchar(60), "
             "planosaude varchar(20))");
    Preparar("delete from procede");
    Preparar("insert into procede (descricao, planosaude) values ('Consulta de rotina','SUS')");
    RecusasComoMensagens naTela;
    const struct {
        const char *digitado, *recusa;
    } casos[] = {
        {"Zzz", "'Zzz' não é um valor válido para Motivo da Consulta [F3]: não está na lista."},
        {"Cons", "Ana, este campo só pode ser alterado por F3 !!!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        RoteiroMensagens roteiro;
        TTabelasAdmin *e = NaTela("select * from motivo", "motivo");
        ClicarBotao(e, "BtIncluir");
        Preencher(e, "descricao", c.digitado);
        Tecla(e, Qt::Key_Return);
        EXPECT_EQ(roteiro.ultimoTexto(), QString::fromUtf8(c.recusa));
        EXPECT_TRUE(Texto(e->DatasetGrade(), "descricao").isEmpty()) << Texto(e->DatasetGrade(), "descricao").toStdString();
        ClicarBotao(e, "BtCancelar");
        e->close();
    }
}

// A company with no bank account yet still keeps its payment methods: "Conta Corrente" left
// blank is no refusal, and one typed is refused with the look-up's own words.
TEST_F(TiposColunas, ColunaComF3SobreTabelaVaziaPodeFicarEmBranco) {
    catalogo->CriaFormaPag();
    catalogo->CriaConta();
    Preparar("delete from formapag");
    Preparar("delete from conta");
    RecusasComoMensagens naTela;
    RoteiroMensagens roteiro;
    TTabelasAdmin *e = NaTela("select * from formapag", "formapag");
    ClicarBotao(e, "BtIncluir");
    Preencher(e, "clienteconta", "Caixa");
    Tecla(e, Qt::Key_Return);
    EXPECT_EQ(roteiro.ultimoTexto(), "'Caixa' não é um valor válido para Conta Corrente [ F3 ]: a lista não tem valores.");
    // The refused text stays in its cell, selected: the user empties it.
    Tecla(e, Qt::Key_Delete);
    roteiro.mostradas.clear();
    EXPECT_TRUE(SalvarDigitando(e, {{"empresa", "Loja"}, {"descricao", "Pix"}})) << roteiro.ultimoTexto().toStdString();
    EXPECT_EQ(Todas("select empresa,descricao,clienteconta from formapag"), "Loja|Pix||\n");
}

// A key column holds each value once: a second row with a code already stored is refused at
// the save, naming the column, and nothing is written; the row's own code saves again.
TEST_F(TiposColunas, ChaveRepetidaRecusadaAoGravar) {
    for (auto cria : {&TGenericoDb::CriaCiente, &TGenericoDb::CriaEstado, &TGenericoDb::CriaCep})
        (catalogo.get()->*cria)(nullptr);
    Preparar("delete from ciente");
    Preparar("insert into ciente (id_midiaindicacao,descricao,ativo) values (4,'Jornal','S')");
    Preparar("delete from estado");
    Preparar("insert into estado (codigo,descricao) values ('SP','SAO PAULO')");
    Preparar("delete from cep");
    Preparar("insert into cep (cep,uf,cidade) values ('13010-000','SP','Campinas')");
    const struct {
        const char *tabela;
        Celulas celulas;
        const char *recusa;
    } casos[] = {
        {"ciente", {{"descricao", "Revista"}, {"id_midiaindicacao", "4"}},
         ", já existe um registro com esse id_midiaindicacao [4], impossível duplicar, Verifique !!!"},
        {"estado", {{"codigo", "sp"}, {"descricao", "OUTRO"}},
         ", já existe um registro com esse Código [SP], impossível duplicar, Verifique !!!"},
        {"cep", {{"cep", "13010000"}, {"uf", "SP"}},
         ", já existe um registro com esse Nome [13010-000], impossível duplicar, Verifique !!!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        const QString antes = Todas(QString("select * from ") + c.tabela);
        RoteiroMensagens roteiro;
        TTabelasAdmin *e = NaTela(QString("select * from ") + c.tabela, c.tabela);
        EXPECT_FALSE(IncluirDigitando(e, c.celulas));
        EXPECT_EQ(roteiro.ultimoTexto(), ApelidoUsuario + QString::fromUtf8(c.recusa));
        EXPECT_EQ(Todas(QString("select * from ") + c.tabela), antes);
        // The stored row, saved again over itself, is no duplicate of its own.
        roteiro.mostradas.clear();
        ClicarBotao(e, "BtEditar");
        EXPECT_TRUE(SalvarDigitando(e, {})) << roteiro.ultimoTexto().toStdString();
        e->close();
    }
}
