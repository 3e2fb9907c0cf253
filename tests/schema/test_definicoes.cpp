// Every definition of the catalogue on an empty database: the columns it declares are the
// columns created, and a second call changes no column, index or row count.
#include "catalogo.h"

#include <QtCore/QSet>

using namespace zv;
using namespace zv::teste;

namespace {

class Definicoes : public CatalogoZv {
protected:
    void VerificarArea(std::span<const DefinicaoTabela> area) {
        // Definitions that add rows on every call by design.
        static const QSet<QString> sempreInserem{QStringLiteral("CriaDadosFtp")};
        for (const DefinicaoTabela &d : area) {
            SCOPED_TRACE(std::string(d.metodo) + " / " + d.tabela);
            const QString tabela = NomeCriado(d);
            (catalogo.get()->*d.cria)(nullptr);
            EXPECT_EQ(Colunas(tabela, d.tipo), d.colunas);
            const QString antes = Retrato(tabela, d.tipo);
            (catalogo.get()->*d.cria)(nullptr);
            const QString depois = Retrato(tabela, d.tipo);
            if (sempreInserem.contains(d.metodo))
                EXPECT_EQ(depois.section('\n', 0, -3), antes.section('\n', 0, -3));
            else
                EXPECT_EQ(depois, antes);
        }
    }
    RoteiroMensagens roteiro;
};

TEST_F(Definicoes, Configuracao) { VerificarArea(DefinicoesConfiguracao()); }
TEST_F(Definicoes, Comercial) { VerificarArea(DefinicoesComercial()); }
TEST_F(Definicoes, Cadastros) { VerificarArea(DefinicoesCadastros()); }
TEST_F(Definicoes, Fiscal) { VerificarArea(DefinicoesFiscal()); }
TEST_F(Definicoes, Segmentos) { VerificarArea(DefinicoesSegmentos()); }
TEST_F(Definicoes, Estacao) { VerificarArea(DefinicoesEstacao()); }

TEST(Catalogo, NomesDeTabelaEMetodosUnicos) {
    QSet<QString> tabelas;
    for (const DefinicaoTabela &d : TGenericoDb::Definicoes()) {
        const QString chave = QString::fromUtf8(d.tabela).toLower() + "/" + d.tipo;
        EXPECT_FALSE(tabelas.contains(chave)) << d.metodo << " " << d.tabela;
        tabelas.insert(chave);
        EXPECT_TRUE(QStringList({"rede", "redetmp", "tmp", "local"}).contains(d.tipo)) << d.metodo;
        EXPECT_GT(d.colunas, 0) << d.metodo;
    }
}

}  // namespace
