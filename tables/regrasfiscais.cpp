// Save rules of the tax tables and of the SPED credit registers.
#include "base/funcoestexto.h"
#include "database/buscaexata.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "tables/regrasgravar.h"
#include "tables/tabelasadmin.h"

#include <QtSql/QSqlQuery>

namespace zv {

namespace {

const QString kEmpresaInvisivel =
    QStringLiteral(", empresa não encontrada na relação de empresas visiveis por você, verifique !!!");

void RegrasNatureza(Checagem &c) {
    const QString codigo = QStringLiteral("codigo");
    if (!Aparar(c.Texto(codigo)).isEmpty()) c.Escrever(codigo, FiltrarDigitos(c.Texto(codigo), 4));
    if (Aparar(c.Texto(QStringLiteral("descricao"))).isEmpty() || Aparar(c.Texto(codigo)).isEmpty())
        c.Recusar(QStringLiteral("descricao"), QStringLiteral(", o código ou descrição não podem ficar em branco!"),
                  QStringLiteral("ERRO"));
    c.SemDuplicado(QStringLiteral("natureza"), {codigo}, codigo,
                   QStringLiteral(", já existe essa natureza cadastrada, impossível duplicar, Verifique !!!"));
    c.Escrever(codigo, ConverterMaiusculas(c.Texto(codigo)));
}

void RegrasTribPisCofins(Checagem &c) {
    c.Escrever(QStringLiteral("Isento"), ConverterMaiusculas(c.Texto(QStringLiteral("Isento"))));
    c.Ocorre(QStringLiteral("Isento"), QStringLiteral("SN"), false, QStringLiteral(", isento so pode ser S ou N !!!"),
             QStringLiteral("ERRO"));
    c.EmpresaVisivel(QStringLiteral("Empresa"), kEmpresaInvisivel);
}

void RegrasTributo(Checagem &c) {
    c.EmpresaVisivel(QStringLiteral("Empresa"), kEmpresaInvisivel);
    c.NaoVazio(QStringLiteral("codigo"), QStringLiteral(", código não pode ficar em branco, verifique !!!"),
               QStringLiteral("ERRO"));
    c.NaoVazio(QStringLiteral("descricao"), QStringLiteral(", descrição não pode ficar em branco, verifique !!!"),
               QStringLiteral("ERRO"));
}

// A row typed in the list of one credit register belongs to it: its register column is read
// only, and a row left without it would never show again in either list.
void RegrasSped1200(Checagem &c) {
    const QString sql = c.Dataset().Sql();
    for (const char *registro : {"1200", "1210"})
        if (sql.contains(QStringLiteral("registro='") + QLatin1String(registro) + QLatin1Char('\'')))
            c.Escrever(QStringLiteral("registro"), QLatin1String(registro));
}

// An IPI assessment or adjustment without its date is never written to the tax file, and one
// without its amounts says nothing: both are refused by the field's name.
void RegrasSpedE520E530(Checagem &c) {
    const QString branco = QStringLiteral(", não pode ficar em branco, verifique !!!");
    c.NaoVazio(QStringLiteral("data"), branco, QStringLiteral("ERRO"));
    const bool e520 = c.Dataset().Sql().contains(QLatin1String("|E520|"));
    const QStringList valores = e520 ? QStringList{"VL_SD_ANT_IPI", "VL_DEB_IPI", "VL_CRED_IPI", "VL_OD_IPI",
                                                   "VL_OC_IPI", "VL_SC_IPI", "VL_SD_IPI"}
                                     : QStringList{"VL_AJ"};
    for (const QString &coluna : valores)
        if (c.Dataset().FindField(coluna)) c.NaoVazio(coluna, branco, QStringLiteral("ERRO"));
}

// ---- Lists of a transport document: every row saved belongs to the document the editor shows.

QString Referencia(QString TTabelasAdmin::*campo) { return TabelasAdmin ? TabelasAdmin->*campo : QString(); }

void Carimbar(Checagem &c) {
    c.Escrever(QStringLiteral("tipo"), Referencia(&TTabelasAdmin::TipoReferencia));
    c.Escrever(QStringLiteral("id_tabela"), Referencia(&TTabelasAdmin::IdReferencia));
}

// The next number of a text column holding whole numbers: the largest + 1, "1" when that fails.
// Two stations saving at once may get the same number; the lists are per document.
void ProximoNumero(Checagem &c, const char *tabela, const char *coluna) {
    const QString col = QLatin1String(coluna);
    if (!c.Vazio(col)) return;
    QString numero = QStringLiteral("1");
    if (ZvDb && ZvDb->Rede.Conectar()) {
        QSqlQuery q(ZvDb->Rede.BancoSql());
        if (q.exec(QStringLiteral("select coalesce(max(CAST(") + col + QStringLiteral(" AS UNSIGNED)),0)+1 as ") + col +
                   QStringLiteral(" from ") + QLatin1String(tabela)) &&
            q.next() && !q.value(0).isNull())
            numero = q.value(0).toString();
    }
    c.Escrever(col, numero);
}

// One column of the first row of the table whose key column equals the value; empty when none.
QString Buscar(const char *tabela, const char *chave, const QString &valor, const char *coluna) {
    std::array<QString, 16> achado;
    if (BuscaExata(achado, QLatin1String(tabela), ZvDb ? &ZvDb->Rede : nullptr, {QLatin1String(chave)}, {valor},
                   QLatin1String(coluna)) != ResultadoBusca::Achou)
        return QString();
    return achado[1];
}

void RegrasCondutores(Checagem &c) {
    Carimbar(c);
    const QString nome = c.Texto(QStringLiteral("nome")), cpf = c.Texto(QStringLiteral("cpf"));
    if (!nome.isEmpty() && cpf.isEmpty()) c.Escrever(QStringLiteral("cpf"), Buscar("vendedor", "nome", nome, "cpf"));
    else if (!cpf.isEmpty() && nome.isEmpty())
        c.Escrever(QStringLiteral("nome"), Buscar("vendedor", "cpf", cpf, "nome"));
}

void RegrasReboque(Checagem &c) {
    Carimbar(c);
    const QString placa = c.Texto(QStringLiteral("placa"));
    if (!placa.isEmpty())
        c.Escrever(QStringLiteral("id_veiculo"), Buscar("veiculofiscal", "placa", placa, "id_veiculo"));
}

}  // namespace

void RegistrarRegrasFiscais(QHash<QString, RegraGravar> &regras) {
    regras.insert(QStringLiteral("natureza"), RegrasNatureza);
    regras.insert(QStringLiteral("tribpiscofins"), RegrasTribPisCofins);
    regras.insert(QStringLiteral("tributo"), RegrasTributo);
    regras.insert(QStringLiteral("sped1200_1210"), RegrasSped1200);
    regras.insert(QStringLiteral("spede520_e530"), RegrasSpedE520E530);
    regras.insert(QStringLiteral("notareferencia"), [](Checagem &c) {
        Carimbar(c);
        ProximoNumero(c, "notareferencia", "id_referencia");
    });
    regras.insert(QStringLiteral("lacres"), [](Checagem &c) {
        c.Escrever(QStringLiteral("tipo"), Referencia(&TTabelasAdmin::TipoReferencia));
        c.Escrever(QStringLiteral("id_undtransporte"), Referencia(&TTabelasAdmin::IdReferencia));
        c.Escrever(QStringLiteral("destinolacre"), Referencia(&TTabelasAdmin::DestinoReferencia));
    });
    regras.insert(QStringLiteral("unidadetransportecarga"), [](Checagem &c) {
        c.Escrever(QStringLiteral("tipo"), Referencia(&TTabelasAdmin::TipoReferencia));
        c.Escrever(QStringLiteral("id_referencia"), Referencia(&TTabelasAdmin::IdReferencia));
        c.Escrever(QStringLiteral("destino"), Referencia(&TTabelasAdmin::DestinoReferencia));
        ProximoNumero(c, "unidadetransportecarga", "id_undtransporte");
    });
    regras.insert(QStringLiteral("veiculofiscal"), [](Checagem &c) { ProximoNumero(c, "veiculofiscal", "id_veiculo"); });
    regras.insert(QStringLiteral("condutores"), RegrasCondutores);
    regras.insert(QStringLiteral("relacaoreboque"), RegrasReboque);
    regras.insert(QStringLiteral("localcargadescarga"), [](Checagem &c) {
        Carimbar(c);
        c.Escrever(QStringLiteral("cargadescarga"), Referencia(&TTabelasAdmin::CargaDescarga));
    });
    for (const char *t : {"valepedagio", "autorizadownload", "ufpercurso"}) regras.insert(QLatin1String(t), Carimbar);
}

}  // namespace zv
