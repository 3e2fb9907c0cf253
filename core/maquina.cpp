/*
 * Settles the workstation number at start-up and derives the per-machine table names from it.
 * Outside cloud mode the number is read from maq, which picks the settings table, and that table's
 * numerocaixa then has the last word. Both places are rewritten with the result. Work belonging to
 * other units goes through a shared set of optional functions, which must be installed before
 * DefinirNumeroMaquina runs.
 */
#include "core/maquina.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/ganchosbanco.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"

namespace zv {

ServicosMaquina &ServicosNumeroMaquina() {
    // Built on first use, so a unit can install its functions during static initialisation,
    // whatever the order.
    static ServicosMaquina s;
    return s;
}

namespace {

void CriaMaqMinima() {
    // The fields are defined first because the creating call takes no column list of its own.
    DefineCampos({{"Recno", "int"}, {"numero", "varchar", "2"}});
    CriaArquivoSql(QStringLiteral("local"), QStringLiteral("maq"), &ZvDb->Local);
}

// A stored number in lower case; blank, or anything that could not name a table, is "a0".
QString NumeroLido(const QString &valor) {
    // " A1 " becomes "a1".
    const QString numero = EscolherPrimeiroPreenchido(valor.trimmed().toLower(), QStringLiteral("a0"),
                                                      QString(), QString());
    return CodigoMaquinaValido(numero) ? numero : QStringLiteral("a0");
}

// Works from the current CodigoMaquina, so "a1" gives "configgrla1"; a later change of number does
// not reach these names by itself.
void NomesConfiguracao() {
    TabelaConfigGrl = QStringLiteral("configgrl") + CodigoMaquina;
    TabelaCfGrlBlob = QStringLiteral("cfgrlblob") + CodigoMaquina;
    TabelaMarca = QStringLiteral("marca") + CodigoMaquina;
}

}  // namespace

void DefinirNumeroMaquina() {
    if (!ZvDb) return;
    ConexaoBanco &local = ZvDb->Local;
    ServicosMaquina &servicos = ServicosNumeroMaquina();
    if (ModoNuvem.isEmpty()) {
        if (!ExisteArquivoMySql(local, QStringLiteral("select recno from maq limit 0,1"))) {
            // The insert below stores this number, so it needs a value before maq is filled.
            if (CodigoMaquina.isEmpty()) CodigoMaquina = QStringLiteral("a0");
            if (servicos.criaMaq) servicos.criaMaq();
            else CriaMaqMinima();
        }
        if (TabelaVaziaTipo(QStringLiteral("maq"), QStringLiteral("local"), QStringLiteral("recno")))
            ExecutaSqlLocal(QStringLiteral("insert into maq (numero) VALUES (") + ColocarAspas(CodigoMaquina) + ")");
        CodigoMaquina = NumeroLido(RetornaValorSql(QStringLiteral("select numero from maq limit 0,1"), &local));

        if (!ExisteArquivoMySql(local, QStringLiteral("select login from usuario limit 0,1")) && servicos.criaUsuario)
            servicos.criaUsuario();

        // The names must be set before the settings table is probed, as the query uses one of
        // them.
        NomesConfiguracao();
        if (!ExisteArquivoMySql(local, QStringLiteral("select enviarcaixapapel from ") + TabelaConfigGrl + " limit 0,1"))
            ZvDb->CriaConfigMaq();
        NomesConfiguracao();
        if (!ExisteFieldMySql(local, TabelaConfigGrl, QStringLiteral("enviarcaixapapel"))) ZvDb->CriaConfigMaq();

        // The settings table read keeps its name even when its number differs.
        CodigoMaquina = NumeroLido(
            RetornaValorSql(QStringLiteral("select numerocaixa from ") + TabelaConfigGrl + " limit 0,1", &local));

        // Deleting first leaves maq with a single row, so the next start reads this number.
        ExecutaSqlLocal(QStringLiteral("delete from maq"));
        ExecutaSqlLocal(QStringLiteral("insert into maq (numero) VALUES (") + ColocarAspas(CodigoMaquina) + ")");
        ExecutaSqlLocal(QStringLiteral("update ") + TabelaConfigGrl + " set numerocaixa=" + ColocarAspas(CodigoMaquina));
    }

    // NumeroLido falls back to "a0", so this loop matters when cloud mode skipped the local
    // reading. Answering "SIM" leads back to the dialog.
    while (CodigoMaquina.isEmpty()) {
        if (servicos.escolherMaquina) servicos.escolherMaquina();
        if (!CodigoMaquina.isEmpty()) break;
        const QString resposta = MostrarMensagem(
            ApelidoUsuario + ", você não definiu o número da máquina " +
                "será impossível continuar gostaria de definir agora, caso " +
                "contrário o sistema será encerrado ?",
            QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo);
        if (resposta != QLatin1String("SIM")) EncerrarPrograma(0);
    }

    // Comes last because the machine's tables depend on the final number.
    if (servicos.verificaConfigMaquina) servicos.verificaConfigMaquina();
    else DefinirTabelasMaquina();
}

}  // namespace zv
