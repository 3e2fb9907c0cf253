/*
 * Looks up a company's header texts and logo and delivers them through callbacks to two header
 * sets. A company that LocalizaSql does not find gets the general name, addresses and CNPJ, and
 * the function ends there without touching pictures or Variaveis. Otherwise the company's row
 * fills the shared Variaveis fields, the logo goes to the picture targets or to EmpresaLogo, and
 * the caption lines are chosen last.
 */
#include "output/cabecalhoempresa.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace zv {

QImage EmpresaLogo;

namespace {
// Each target is tested because calling an empty std::function throws std::bad_function_call.
void definir(const CabecalhoRelatorio &c, const QString &l1, const QString &l2, const QString &l3,
             const QString &cnpj) {
    if (c.linha1) c.linha1(l1);
    if (c.linha2) c.linha2(l2);
    if (c.linha3) c.linha3(l3);
    if (c.cnpj) c.cnpj(cnpj);
}

// The result is a null image when the query fails, when there is no row, or when the stored bytes
// are not a readable picture.
QImage logoGeral() {
    QSqlQuery q;
    if (!AbreSql(q, nullptr, QStringLiteral("select logomarca from configgeral")) || !q.next())
        return QImage();
    return QImage::fromData(q.value(0).toByteArray());
}
}  // namespace

void MontarCabecalhoEmpresa(const QString &empresa, const CabecalhoRelatorio &fortes,
                            const CabecalhoRelatorio &quick, const QList<AlvoFigura> &figuras) {
    QSqlQuery linha;
    if (!LocalizaSql(linha, nullptr, QStringLiteral("empresa"), QStringLiteral("Descricao"), empresa,
                     QStringLiteral("logomarca"))) {
        const QString cnpj =
            RetornaValorSql(QStringLiteral("select cnpjempresa from configgeral limit 1"));
        for (const CabecalhoRelatorio *c : {&fortes, &quick})
            definir(*c, NomeEmpresaCompleto, EnderecoEmpresa1, EnderecoEmpresa2, cnpj);
        return;
    }
    const QByteArray logo = linha.value(0).toByteArray();

    QSqlQuery q;
    if (!AbreSql(q, nullptr,
                 QStringLiteral("select cnpj,RazaoSocial,Endereco,Bairro,Numero,Telefone,Cep,"
                                "InscricaoEstadual,Fantasia,EmpresaNomeCompleto,VendaMensagem,"
                                "VendaDados from empresa where descricao=") +
                     ColocarAspas(empresa)) ||
        !q.next())
        return;
    // Reads from the current row of q by reference, so q must not be moved or reused before the
    // last call at the end of the function.
    auto v = [&q](const char *campo) { return q.value(QLatin1String(campo)).toString(); };
    if (Variaveis) {
        Variaveis->EmpresaCnpj.setText(v("cnpj"));
        Variaveis->EmpresaRazaoSocial.setText(v("RazaoSocial"));
        Variaveis->EmpresaEndereco.setText(v("Endereco"));
        Variaveis->EmpresaBairro.setText(v("Bairro"));
        Variaveis->EmpresaNumero.setText(v("Numero"));
        Variaveis->EmpresaTelefone.setText(v("Telefone"));
        Variaveis->EmpresaCep.setText(v("Cep"));
        Variaveis->EmpresaInscricaoEstadual.setText(v("InscricaoEstadual"));
        Variaveis->EmpresaFantasia.setText(v("Fantasia"));
    }

    // The company's own logo wins; the general one stands in for it.
    const QImage imagem = logo.isEmpty() ? logoGeral() : QImage::fromData(logo);
    // Without targets, EmpresaLogo is overwritten even by a null image, which clears the previous
    // company's logo. Given targets are not called with a null image.
    if (figuras.isEmpty()) {
        EmpresaLogo = imagem;
    } else if (!imagem.isNull()) {
        for (const AlvoFigura &f : figuras)
            if (f) f(imagem);
    }

    QString l1, l2, l3;
    // A full name made only of spaces counts as missing, and the choice falls to RazaoSocial, then
    // to the general values.
    if (!v("EmpresaNomeCompleto").trimmed().isEmpty()) {
        l1 = v("EmpresaNomeCompleto");
        l2 = v("VendaMensagem");
        l3 = v("VendaDados");
    } else if (!v("RazaoSocial").isEmpty()) {
        l1 = v("RazaoSocial");
        l2 = v("Endereco");
        l3 = v("Bairro") + QStringLiteral(" Cep:") + v("Cep") + QStringLiteral(" Tel.:") + v("Telefone");
    } else {
        l1 = NomeEmpresaCompleto;
        l2 = EnderecoEmpresa1;
        l3 = EnderecoEmpresa2;
    }
    for (const CabecalhoRelatorio *c : {&fortes, &quick}) definir(*c, l1, l2, l3, v("cnpj"));
}

}  // namespace zv
