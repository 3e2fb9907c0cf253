// Save rules of the tax tables and of the SPED credit registers.
#include "core/funcoestexto.h"
#include "platform/sql/dataset.h"
#include "tables/regrasgravar.h"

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

}  // namespace

void RegistrarRegrasFiscais(QHash<QString, RegraGravar> &regras) {
    regras.insert(QStringLiteral("natureza"), RegrasNatureza);
    regras.insert(QStringLiteral("tribpiscofins"), RegrasTribPisCofins);
    regras.insert(QStringLiteral("tributo"), RegrasTributo);
    regras.insert(QStringLiteral("sped1200_1210"), RegrasSped1200);
}

}  // namespace zv
