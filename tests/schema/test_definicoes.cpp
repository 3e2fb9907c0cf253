// Every definition of the catalogue on an empty database: the columns it declares are the
// columns created, and a second call changes no column, index or row count.
#include "catalogo.h"

#include "base/segredos.h"
#include "core/zvlog.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

using namespace zv;
using namespace zv::teste;

namespace {

// Each area test hands its list to VerificarArea, which creates the tables one by one and passes
// each finished table to VerificarSegredos. The table must exist before its column names can be
// read.
class Definicoes : public CatalogoZv {
protected:
    // The column count is checked after the first call. A snapshot from before the second call is
    // then compared with one from after it, so a definition that keeps altering its table or
    // adding rows shows up as a difference.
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
            // Section 0 to -3 leaves out the last two newline-separated pieces: of "a\nb\nc\n" it
            // keeps "a\nb". The last line of the snapshot may therefore differ for the definitions
            // in the set.
            if (sempreInserem.contains(d.metodo))
                EXPECT_EQ(depois.section('\n', 0, -3), antes.section('\n', 0, -3));
            else
                EXPECT_EQ(depois, antes);
            VerificarSegredos(tabela, d.tipo);
        }
    }
    // Every column whose name looks like a secret is either one, and then its value never
    // reaches the audit log (assignment, insert list, changed-field line), or is known not to be.
    void VerificarSegredos(const QString &tabela, const QString &tipo) {
        // The pattern is not anchored, so it also hits harmless names: "valorrepasse" contains
        // "pass" and "tppint" contains "pin". It is case sensitive, which is why the query lowers
        // the column names.
        static const QRegularExpression parece(QStringLiteral("senha|pass|pwd|token|csc|pin|secret|segredo|cert|key"));
        static const QSet<QString> naoSecretas{"valorrepasse",     "tppint",         "certificadorenovado",
                                               "certificadotipo",  "datacertificacao", "recertificacao",
                                               "nfsenomecertificado"};
        QSqlQuery q(banco->conexao());
        // A failed ASSERT returns from this helper alone; VerificarArea goes on with its next
        // table.
        ASSERT_TRUE(q.exec("select lower(column_name) from information_schema.columns where table_schema='" +
                           BancoDoTipo(tipo) + "' and table_name='" + tabela + "'"));
        while (q.next()) {
            const QString coluna = q.value(0).toString();
            if (!parece.match(coluna).hasMatch()) continue;
            if (naoSecretas.contains(coluna)) {
                // The exceptions are tested too, so a name cannot stay in this list once
                // ColunaSecreta starts to treat it as secret.
                EXPECT_FALSE(ColunaSecreta(coluna)) << tabela.toStdString() << "." << coluna.toStdString();
                continue;
            }
            EXPECT_TRUE(ColunaSecreta(coluna)) << tabela.toStdString() << "." << coluna.toStdString();
            // Four numbered marks cover the three shapes, with the old and the new value in the
            // last one. One mark left in the result is enough to fail.
            const QString detalhe = "update " + tabela + " set " + coluna + "='SEGREDO1', nome='x' where recno=1\r\n" +
                                    "insert into " + tabela + " (recno," + coluna + ") VALUES (1,'SEGREDO2')\r\n" +
                                    "Campo [" + coluna + "] (SEGREDO3) ==>  (SEGREDO4)";
            EXPECT_FALSE(OcultarSegredosLog(detalhe).contains("SEGREDO"))
                << tabela.toStdString() << "." << coluna.toStdString() << ": " << OcultarSegredosLog(detalhe).toStdString();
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
        // The type is part of the key, so one table name may appear under two types. Lowering the
        // name makes "Venda" and "venda" of the same type collide.
        const QString chave = QString::fromUtf8(d.tabela).toLower() + "/" + d.tipo;
        EXPECT_FALSE(tabelas.contains(chave)) << d.metodo << " " << d.tabela;
        tabelas.insert(chave);
        EXPECT_TRUE(QStringList({"rede", "redetmp", "tmp", "local"}).contains(d.tipo)) << d.metodo;
        EXPECT_GT(d.colunas, 0) << d.metodo;
    }
}

}  // namespace
