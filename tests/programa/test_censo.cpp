// The census of every input the program shows, walked in the running program after the first
// user's login: every registered screen, its pages, and the panels and windows its buttons, menus
// and keys open. The census file lists each input with where and how it was reached; sweep 1
// types into every input of it and leaves by the ways its panel or window offers: nothing typed
// goes without the question. The screens are split into groups, each its own process; every
// group merges its lines into the one file.
#include "censo.h"
#include "censo_recusa.h"
#include "censo_valor.h"

#include "shell/frames.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QHash>

#include <cstdio>

using namespace zv;
using namespace zv::teste;

namespace percurso_censo {

constexpr int kGrupos = 16;

class PercursoCenso : public PercursoDasTelas {
protected:
    // Walks the group's screens with `cadaTela`, merges the lines into the file, prints counts.
    CensoDasTelas Percorrer(const char *o, const std::function<void(CensoDasTelas &, const QString &)> &cadaTela) {
        CensoDasTelas censo;
        QElapsedTimer relogio;
        relogio.start();
        PercursoDasTelas::Percorrer(
            kGrupos, QStringLiteral("insert into cliente (fantasia,nome,ativo) values ('SEGUNDO','SEGUNDO','S')"),
            censo.Andar([&](const QString &tela) { cadaTela(censo, tela); }));
        const QList<LinhaCenso> arquivo = GravarCenso(censo.linhas);
        const auto grupo = CensoDasTelas::Contar(censo.linhas);
        const auto todos = CensoDasTelas::Contar(arquivo);
        std::printf("censo (%s, grupo %d): %d telas, %d janelas, %d painéis, %d entradas em %.1f s; no arquivo: %d "
                    "janelas, %d painéis, %d entradas\n",
                    o, GetParam(), int(censo.telas.size()), grupo.janelas, grupo.paineis, grupo.entradas,
                    relogio.elapsed() / 1000.0, todos.janelas, todos.paineis, todos.entradas);
        const ContasDoAlvo alvo = ContarAlvo(arquivo);
        const auto pct = [&alvo](int n) { return alvo.comDigitacao ? 100.0 * n / alvo.comDigitacao : 0.0; };
        std::printf("censo no arquivo: %d entradas de dados que aceitam digitação, %d digitadas (%.1f %%), %d de ida e "
                    "volta S (%.1f %%), %d sem espécie\n",
                    alvo.comDigitacao, alvo.digitadas, pct(alvo.digitadas), alvo.idaEVolta, pct(alvo.idaEVolta),
                    alvo.semEspecie);
        return censo;
    }
};

// Every screen of the group is reached and listed; each line says whether its input is data,
// and every input the walk found but no sweep can type into says why.
TEST_P(PercursoCenso, CensoAlcancaCadaTelaEPainel) {
    // Each input reached again as a sweep reaches it (its page opened, scrolled into view), nothing typed.
    const CensoDasTelas censo = Percorrer("censo", [](CensoDasTelas &c, const QString &tela) {
        c.Recensear(tela);
        c.Varrer(tela, [](VisitaEntrada &) {});
    });
    QStringList telas = CensoDasTelas::Telas();
    telas.sort();
    QStringList doGrupo;
    for (int i = GetParam(); i < telas.size(); i += kGrupos) doGrupo << telas[i];
    if (qEnvironmentVariableIsEmpty("ZV_PERCURSO_TELAS")) {
        EXPECT_EQ(censo.telas, doGrupo);
    }
    QSet<QString> comLinha;
    for (const LinhaCenso &l : censo.linhas) {
        comLinha.insert(l.tela);
        EXPECT_FALSE(l.janela.isEmpty() || l.classe.isEmpty() || l.como.isEmpty()) << l.Chave().toStdString();
    }
    for (const QString &t : censo.telas) EXPECT_TRUE(comLinha.contains(t)) << t.toStdString() << " left no line";
    // Every data input has a kind (a grid one for each editable column): from its column, from
    // what the widget keeps to, or from its screen. A page or an input its screen never shows is
    // not an input of that screen.
    for (const LinhaCenso &l : censo.linhas) {
        if (!l.dados || l.nome == QLatin1String("-") || l.motivo == QStringLiteral("página que a tela não mostra") ||
            l.motivo == QStringLiteral("não está à vista (%1 escondido pela tela)").arg(l.nome))
            continue;
        EXPECT_FALSE(l.especie.isEmpty() || l.especie.contains(QLatin1String("desconhecida")))
            << l.Chave().toStdString() << ": no kind (" << l.especie.toStdString() << ") " << l.motivo.toStdString();
    }
    // The file holds a header and this group's lines, the sweep columns S or N.
    QFile f(PastaDoCenso() + "/censo-entradas.tsv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList texto = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_TRUE(texto.first().startsWith("janela\tpainel ou página\tcomo\tentrada\tclasse\tespécie\tligada\tdigitado"));
    QSet<QString> noArquivo;
    for (const QString &linha : texto.mid(1)) {
        const QStringList c = linha.split('\t');
        ASSERT_EQ(c.size(), 13) << linha.toStdString();
        for (int i : {6, 7, 8, 9, 10, 11}) EXPECT_TRUE(c[i] == "S" || c[i] == "N") << linha.toStdString();
        noArquivo.insert(c.mid(0, 4).join('\t'));
    }
    for (const LinhaCenso &l : censo.linhas) EXPECT_TRUE(noArquivo.contains(l.Chave())) << l.Chave().toStdString();
    // Every input the walk found and could not reach says why: the panel's screen refused or kept
    // its buttons off, the page is another table's, the part of the window that hides it...
    // (or it was reached through another screen of the group).
    QSet<QString> alcancadas;
    const auto entrada = [](const LinhaCenso &l) { return l.janela + '\t' + l.painel + '\t' + l.nome + '\t' + l.classe; };
    for (const LinhaCenso &l : censo.linhas)
        if (l.motivo.isEmpty() || l.motivo.startsWith(QStringLiteral("não são dados"))) alcancadas.insert(entrada(l));
    for (const LinhaCenso &l : censo.linhas)
        EXPECT_FALSE(MotivoVago(l.motivo) && !alcancadas.contains(entrada(l))) << l.Chave().toStdString() << ": " << l.motivo.toStdString();
    EXPECT_TRUE(censo.achados.isEmpty()) << censo.achados.join('\n').toStdString();
}

// Sweep 1: typed data never goes unasked, over every input of the census.
TEST_P(PercursoCenso, NadaDigitadoSaiSemPergunta) {
    const CensoDasTelas censo = Percorrer("digitado", [](CensoDasTelas &c, const QString &tela) {
        c.Recensear(tela);
        QHash<QString, int> vezes;  // inputs swept per window or panel
        c.Varrer(tela, [&vezes](VisitaEntrada &v) { VarrerDigitado(v, vezes[v.linha.como + '\t' + v.linha.painel]++); });
    });
    EXPECT_TRUE(censo.achados.isEmpty()) << censo.achados.join('\n').toStdString();
}

// Sweep 3: keys typed under a refusal land in the refused input, over every input of the census.
TEST_P(PercursoCenso, ChaveSobRecusaFicaNoCursor) {
    const CensoDasTelas censo = Percorrer("recusa", [](CensoDasTelas &c, const QString &tela) {
        c.Recensear(tela);
        QHash<QString, int> vezes;  // inputs swept per window or panel
        c.Varrer(tela, [&vezes](VisitaEntrada &v) { VarrerRecusa(v, vezes[v.linha.como + '\t' + v.linha.painel]++); });
    });
    EXPECT_TRUE(censo.achados.isEmpty()) << censo.achados.join('\n').toStdString();
}

// The value sweep: a value its kind refuses, typed into every input and stored every way,
// never reaches the database.
TEST_P(PercursoCenso, NadaRecusadoChegaAoBanco) {
    const CensoDasTelas censo = Percorrer("valor", [](CensoDasTelas &c, const QString &tela) {
        c.Recensear(tela);
        c.Varrer(tela, [](VisitaEntrada &v) { VarrerValor(v); });
    });
    EXPECT_TRUE(censo.achados.isEmpty()) << censo.achados.join('\n').toStdString();
}

// The round-trip sweep: a valid value typed into every input bound to a column comes back from
// the database as it was shown, or was refused with a word; never stored as something else.
TEST_P(PercursoCenso, OQueSeDigitaEOQueSeGrava) {
    const CensoDasTelas censo = Percorrer("ida e volta", [](CensoDasTelas &c, const QString &tela) {
        c.Recensear(tela);
        c.Varrer(tela, [](VisitaEntrada &v) { VarrerIdaEVolta(v); });
    });
    EXPECT_TRUE(censo.achados.isEmpty()) << censo.achados.join('\n').toStdString();
}

// The key sweep: keys typed under the question a way off asks go in at the caret after
// "Cancelar", and after "Não" where the caret then is, over every input of the census.
TEST_P(PercursoCenso, TeclasSobAPerguntaFicamNoCursor) {
    const CensoDasTelas censo = Percorrer("teclas", [](CensoDasTelas &c, const QString &tela) {
        c.Recensear(tela);
        QHash<QString, int> vezes;  // inputs swept per window or panel
        c.Varrer(tela, [&vezes](VisitaEntrada &v) { VarrerTeclasSobPergunta(v, vezes[v.linha.como + '\t' + v.linha.painel]++); });
    });
    EXPECT_TRUE(censo.achados.isEmpty()) << censo.achados.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Grupos, PercursoCenso, ::testing::Range(0, kGrupos));

}  // namespace percurso_censo

namespace percurso_censo {

// What a screen never shows in this program, whoever uses it, the screen says so and why, and
// the census counts it as no input that takes typing; what a setting or a choice shows stays one,
// and a period that one run uses and keeps nowhere is no data.
class CensoDasOcultas : public PercursoDasTelas {};

TEST_P(CensoDasOcultas, TelaDizOQueNuncaMostra) {
    enum Esperado { Nunca, Mostrada, NaoSaoDados };
    const struct {
        const char *tela, *entrada;
        Esperado esperado;
    } casos[] = {
        {"TMovimentoProducao", "EdA", Nunca},  // the price panel: its one button is hidden
        {"TMovimentoProducao", "CbPerfil", Nunca},
        {"TCadastroCliente", "MemoObservacao", Nunca},  // unowned animals: the pet module's page opens it
        {"TCadastroCliente", "DbgAnimal", Nunca},
        {"TParlivoOrganizerGestaoAtividade", "DbSistema", Nunca},
        {"TParlivoOrganizerGestaoAtividade", "DbVersao", Nunca},
        {"TTabelaDentista", "SegManCad", Nunca},  // chairs: the dental edition
        {"TMovimentoProducao", "EdEntrega", Mostrada},  // a panel a choice of the screen opens
        {"TAntena", "Inicio", NaoSaoDados},
        {"TAntena", "Fim", NaoSaoDados},
    };
    QStringList telas;
    for (const auto &c : casos)
        if (!telas.contains(QLatin1String(c.tela))) telas << QLatin1String(c.tela);
    CensoDasTelas censo;
    Andanca andanca = censo.Andar([&censo](const QString &tela) { censo.Recensear(tela); });
    andanca.telas = [telas] { return telas; };
    PercursoDasTelas::Percorrer(1, QString(), andanca);
    for (const auto &c : casos) {
        bool achada = false;
        for (const LinhaCenso &l : censo.linhas) {
            if (l.tela != QLatin1String(c.tela) || l.nome != QLatin1String(c.entrada)) continue;
            achada = true;
            const std::string onde = std::string(c.tela) + ' ' + c.entrada + ": " + l.motivo.toStdString();
            if (c.esperado == NaoSaoDados) {
                EXPECT_TRUE(l.busca) << onde;
                continue;
            }
            EXPECT_EQ(NuncaMostrada(l.motivo), c.esperado == Nunca) << onde;
        }
        EXPECT_TRUE(achada) << c.tela << ' ' << c.entrada;
    }
}

INSTANTIATE_TEST_SUITE_P(Telas, CensoDasOcultas, ::testing::Values(0));

}  // namespace percurso_censo

namespace percurso_censo {

// The goal's counts take each input once, however many ways reached it, and leave out what is
// no data and what no user can type into (disabled, or never shown in this program).
TEST(ContasDoCenso, CadaEntradaUmaVezPelaRegraDoCenso) {
    const auto linha = [](const char *nome, const char *como, const char *motivo, bool digitado = false, bool idaEVolta = false) {
        LinhaCenso l;
        l.tela = l.janela = QStringLiteral("zv::TTela");
        l.como = QLatin1String(como);
        l.nome = QLatin1String(nome);
        l.classe = QStringLiteral("QLineEdit");
        l.especie = QStringLiteral("texto");
        l.motivo = QString::fromUtf8(motivo);
        l.digitado = digitado;
        l.idaEVolta = idaEVolta;
        return l;
    };
    QList<LinhaCenso> linhas{
        linha("A", "TTela", "", true, true),
        linha("A", "TOutra", "alcançada por TTela"),
        linha("B", "TTela", "página que a tela não mostra"),
        linha("C", "TTela", "não está à vista (PnC escondido pela tela: só a edição X o mostra)"),
        linha("D", "TTela", "não está à vista (PnD escondido pela tela)"),
        linha("E", "TTela", "painel que nenhum botão, menu ou tecla da tela abriu"),
        linha("F", "TTela", "não aceita digitação (desabilitada ou só leitura)"),
        linha("G", "TTela", "", true),
        linha("-", "TTela", "a janela não tem entradas"),
        linha("H", "TTela", "não são dados (busca ou filtro)", true, true),
    };
    linhas[3].especie = QStringLiteral("desconhecida");
    linhas[5].busca = true;  // a filter box, out of reach: still no data
    linhas[5].especie = QStringLiteral("desconhecida");
    const ContasDoAlvo c = ContarAlvo(linhas);
    EXPECT_EQ(c.comDigitacao, 3);  // A, D, G
    EXPECT_EQ(c.digitadas, 2);     // A, G
    EXPECT_EQ(c.idaEVolta, 1);     // A
    EXPECT_EQ(c.semEspecie, 1);    // C: data, though never shown
}

}  // namespace percurso_censo
