/*
 * Fills the program's global settings from the network database and from the workstation's own
 * tables. Single settings rows are copied column by column, with defaults for some blank ones,
 * while on/off options are asked for by key. Loading also writes: it corrects one stored value,
 * adds or mends a payment method, creates absent tables and copies instalment counts to the
 * machine's table. The parts meet in globals such as EmpresaAtual, ApelidoUsuario and
 * CodigoMaquina. The company must be chosen before the global load, which looks up that company's
 * row, and the local load may then change it.
 */
#include "core/configuracao.h"

#include "core/senhasseladas.h"

#include "core/direitos.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/buscaexata.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtCore/QTime>
#include <QtSql/QSqlQuery>

namespace zv {

// Answers from the global, which LerConfigSumavia also fills, and queries only while it is blank.
// A filled answer is kept for later calls; a blank column means the next call queries again.
QString ContaRecebimentoVenda() {
    if (VendaContaCliente.trimmed().isEmpty())
        VendaContaCliente = RetornaValorSql(QStringLiteral("select VendaContaCliente from configsumavia limit 0,1"), Rede());
    return VendaContaCliente;
}

// The one shared set of hooks, built on the first call and returned by reference, so a hook set
// anywhere is seen here. Each hook is tested before it is called in this code; an unset one just
// skips its step.
ServicosConfiguracao &ServicosConfig() {
    static ServicosConfiguracao servicos;
    return servicos;
}

namespace {

// Null while ZvDb does not exist, so code that dereferences the connection has to test first.
ConexaoBanco *Local() { return ZvDb ? &ZvDb->Local : nullptr; }

// The first row of a query, or false when it has none.
bool PrimeiraLinha(QSqlQuery &q, ConexaoBanco *conexao, const QString &sql) {
    // A query that fails and one without rows give the same false. On true, `q` already stands on
    // the row and its columns can be read at once.
    return AbreSql(q, conexao, sql) && q.next();
}

QString Texto(const QSqlQuery &q, const QString &coluna) { return TextoValorSql(q.value(coluna)).trimmed(); }

// Only a truly empty text takes the default. A value of spaces does so too when it comes through
// Texto, which trims it first.
QString OuPadrao(const QString &valor, const QString &padrao) { return valor.isEmpty() ? padrao : valor; }

// `global` points at the variable itself, so LerOpcoesRede writes straight into it, replacing
// whatever it held.
struct Opcao {
    const char *chave;
    bool *global;
};

void LerOpcoesRede(std::initializer_list<Opcao> opcoes) {
    for (const Opcao &o : opcoes) *o.global = VerificarConfigRede(QString::fromLatin1(o.chave));
}

// The name of the start-up folder, which also names the company database.
QString NomePasta() {
    // A set PastaSistema wins over the start-up folder. Slashes are dropped because the result
    // serves as a database name: "\loja\" becomes "loja".
    QString nome = PastaSistema.isEmpty() ? QFileInfo(PastaInicial()).fileName() : PastaSistema;
    nome.remove(QLatin1Char('/'));
    nome.remove(QLatin1Char('\\'));
    return nome.trimmed();
}

// Without a configgeral row it returns at once and leaves all these globals as they were, the
// company's own data and the discount limit included. `q` has to stay on its row to the end,
// because the price names are read last, after other queries have run.
void LerConfigGeral() {
    QSqlQuery q;
    if (!PrimeiraLinha(q, Rede(),
                       QStringLiteral("select Empresa,EnderecoEmpresa1,EnderecoEmpresa2,CidadeEmpresa,"
                                      "TipoClinica,FormatoData,AtividadeBloqueio,VidaExibirTipoCliente,"
                                      "NomeExtra1,NomeExtra2,NomeExtra3,NomePrecoVenda,NomePrecoPromocao,"
                                      "NomePrecoRevenda,NomePrecoPromocaoRevenda,DescontoMaximo,"
                                      "metodoaproximacao,PontoSerial,pais from configgeral limit 0,1")))
        return;
    // A blank country counts as BRASIL. Upper-casing first lets "Angola" match the comparisons
    // below.
    PaisSistema = OuPadrao(ConverterMaiusculas(Texto(q, QStringLiteral("pais"))), QStringLiteral("BRASIL"));
    // Any other country leaves the three currency globals as they stand. The symbol has to be
    // settled here because the default price names further down start with it: "Kz Venda" for
    // ANGOLA.
    if (PaisSistema == QLatin1String("BRASIL")) {
        SimboloMoeda = QStringLiteral("R$");
        MoedaSingular = QStringLiteral("REAL");
        MoedaPlural = QStringLiteral("REAIS");
    } else if (PaisSistema == QLatin1String("ANGOLA")) {
        SimboloMoeda = QStringLiteral("Kz");
        MoedaSingular = QStringLiteral("KWANZA");
        MoedaPlural = QStringLiteral("KWANZAS");
    } else if (PaisSistema == QStringLiteral("JAPÃO")) {
        SimboloMoeda = QString(QChar(0x00A5));  // the yen sign
        MoedaSingular = QStringLiteral("YEN");
        MoedaPlural = QStringLiteral("YENS");
    }

    MetodoAproximacao = Texto(q, QStringLiteral("metodoaproximacao"));
    // Anything but "T" or "A", blank included, becomes "A" and is written back, so the next load
    // finds a valid value. The update has no where clause and covers every row of configgeral.
    if (MetodoAproximacao != QLatin1String("T") && MetodoAproximacao != QLatin1String("A")) {
        MetodoAproximacao = QStringLiteral("A");
        ExecutaSql(QStringLiteral("update configgeral set metodoaproximacao=") + ColocarAspas(QStringLiteral("A")),
                   Rede());
    }

    if (Variaveis) {
        // Cleared before the column is looked at, so a reload with a blank PontoSerial leaves no
        // lines of the earlier one. The column is read without Texto because trimming would eat
        // spaces and blank lines at its ends.
        Variaveis->ListPontoSerial.clear();
        const QString pontos = q.value(QStringLiteral("PontoSerial")).toString();
        if (!pontos.isEmpty()) {
            // "\r\n" comes first in the pattern so that a Windows line end counts as one break;
            // matched as "\r" and then "\n" it would add an empty line after each line.
            QStringList linhas = pontos.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
            // A closing line break leaves one empty piece, which is dropped: "a\nb\n" gives "a"
            // and "b". Only one goes, so "a\n\n" keeps a blank second line.
            if (linhas.last().isEmpty()) linhas.removeLast();
            Variaveis->ListPontoSerial = linhas;
        }
    }

    NomeEmpresaCompleto = Texto(q, QStringLiteral("Empresa"));
    EnderecoEmpresa1 = Texto(q, QStringLiteral("EnderecoEmpresa1"));
    EnderecoEmpresa2 = Texto(q, QStringLiteral("EnderecoEmpresa2"));
    CidadeEmpresa = OuPadrao(Texto(q, QStringLiteral("CidadeEmpresa")), QStringLiteral("Salvador"));
    TipoClinica = OuPadrao(Texto(q, QStringLiteral("TipoClinica")), QStringLiteral("Dentária"));
    FormatoDataSistema = Texto(q, QStringLiteral("FormatoData"));
    AtividadeBloqueio = Texto(q, QStringLiteral("AtividadeBloqueio"));
    VidaExibirTipoCliente = Texto(q, QStringLiteral("VidaExibirTipoCliente"));
    NomeExtra1 = Texto(q, QStringLiteral("NomeExtra1"));
    NomeExtra2 = Texto(q, QStringLiteral("NomeExtra2"));
    NomeExtra3 = Texto(q, QStringLiteral("NomeExtra3"));
    const QString descontoGeral = Texto(q, QStringLiteral("DescontoMaximo"));

    // The current company's own row replaces the general company data where it is filled.
    if (!BuscaCamposSql(QStringLiteral("empresa"), Rede(), QStringLiteral("descricao"), EmpresaAtual,
                        QStringLiteral("recno,empresanomecompleto,vendamensagem,vendadados,razaosocial,fantasia"))
             .isEmpty()) {
        // CamposBusca counts the requested columns from 1: 2 is empresanomecompleto, 3
        // vendamensagem, 4 vendadados, 5 razaosocial, 6 fantasia. The buffer is shared, so these
        // must be used before another BuscaCamposSql runs; changing the column list means
        // renumbering them.
        if (!CamposBusca[2].isEmpty()) NomeEmpresaCompleto = CamposBusca[2];
        // The new installation's "Configure ..." text is no name: a company that has one shows it.
        else if (NomeEmpresaCompleto.trimmed().isEmpty() || NomeEmpresaCompleto == QLatin1String(kNomeEmpresaAConfigurar))
            NomeEmpresaCompleto = OuPadrao(CamposBusca[5].trimmed(), OuPadrao(CamposBusca[6].trimmed(), NomeEmpresaCompleto));
        // vendadados fills the first address line and vendamensagem the second, the reverse of
        // their order in the query. A blank one keeps the general address.
        if (!CamposBusca[4].isEmpty()) EnderecoEmpresa1 = CamposBusca[4];
        if (!CamposBusca[3].isEmpty()) EnderecoEmpresa2 = CamposBusca[3];
    }

    // The table's presence is judged by its recno field. The hook and the connection are tested
    // first, since the connection is dereferenced in the check.
    if (ServicosConfig().CriaBairro && Rede() &&
        !ExisteFieldMySql(*Rede(), QStringLiteral("bairro"), QStringLiteral("recno")))
        ServicosConfig().CriaBairro();

    // The nickname as text: a "%" or "_" in it is no pattern.
    std::array<QString, 16> usuario;
    BuscaExata(usuario, QStringLiteral("vendedor"), Rede(), {QStringLiteral("apelido")}, {ApelidoUsuario},
               QStringLiteral("descontopercentual"));
    const QString descontoUsuario = usuario[1];
    // Both limits are passed as text, the company-wide one and the one from the user's vendedor
    // row; what MaiorValor picks becomes the limit in force.
    DescontoMaximo = MaiorValor(descontoGeral, descontoUsuario);
    NomePrecoVenda = OuPadrao(Texto(q, QStringLiteral("NomePrecoVenda")), SimboloMoeda + " Venda");
    NomePrecoPromocao = OuPadrao(Texto(q, QStringLiteral("NomePrecoPromocao")), SimboloMoeda + " Promoção");
    NomePrecoRevenda = OuPadrao(Texto(q, QStringLiteral("NomePrecoRevenda")), SimboloMoeda + " Revenda");
    NomePrecoPromocaoRevenda =
        OuPadrao(Texto(q, QStringLiteral("NomePrecoPromocaoRevenda")), SimboloMoeda + " Prom Revenda");
}

// Works in two separate steps. The second, copying the instalment counts to the machine's table,
// runs even when configsumavia has no row, and then uses the parcela globals as they stand.
void LerConfigSumavia() {
    QSqlQuery q;
    if (PrimeiraLinha(q, Rede(),
                      QStringLiteral("select cartaoprincipal,cartaosecundario,AngolaNif,ClienteExtra1,ClienteExtra2,"
                                     "VendaCustoPrincipal,VendaCustoSecundario,VendaFormaPagamento,"
                                     "VendaContaCliente,parcela1,parcela2,parcela3,parcela4,parcela5,parcela6,"
                                     "parcela7,multaatraso,JurosMora,DiasAtrasoBloqueio,VendaVendedor,"
                                     "CompraVendedor from configsumavia limit 0,1"))) {
        cartaoprincipal = Texto(q, QStringLiteral("cartaoprincipal"));
        cartaosecundario = Texto(q, QStringLiteral("cartaosecundario"));
        AngolaNif = OuPadrao(Texto(q, QStringLiteral("AngolaNif")), QStringLiteral("NIF"));
        ClienteExtra1 = Texto(q, QStringLiteral("ClienteExtra1"));
        ClienteExtra2 = Texto(q, QStringLiteral("ClienteExtra2"));
        VendaCustoPrincipal = Texto(q, QStringLiteral("VendaCustoPrincipal"));
        VendaCustoSecundario = Texto(q, QStringLiteral("VendaCustoSecundario"));
        VendaFormaPagamento = Texto(q, QStringLiteral("VendaFormaPagamento"));
        VendaContaCliente = Texto(q, QStringLiteral("VendaContaCliente"));
        // The position in this array ties each variable to its column: i = 0 reads "parcela1" into
        // parcela1 and i = 6 reads "parcela7" into parcela7. The order must not change.
        QString *const parcelas[] = {&parcela1, &parcela2, &parcela3, &parcela4, &parcela5, &parcela6, &parcela7};
        for (int i = 0; i < 7; ++i) *parcelas[i] = Texto(q, QStringLiteral("parcela") + QString::number(i + 1));
        multaatraso = ConverterTextoReal(Texto(q, QStringLiteral("multaatraso")));
        JurosMora = ConverterTextoReal(Texto(q, QStringLiteral("JurosMora")));
        DiasAtrasoBloqueio = int(ConverterTextoInteiro(Texto(q, QStringLiteral("DiasAtrasoBloqueio"))));
        VendaVendedor = FormatarPrimeiraMaiuscula(Texto(q, QStringLiteral("VendaVendedor")));
        CompraVendedor = FormatarPrimeiraMaiuscula(Texto(q, QStringLiteral("CompraVendedor")));
    }

    // This machine's counter-sale table keeps the instalment counts.
    if (!CodigoMaquinaValido(CodigoMaquina) || !Local()) return;
    // The per-machine name once the workstation number has set it.
    const QString tabela =
        TabelaCfBalcao.isEmpty() ? QStringLiteral("cfbalcao") + CodigoMaquina : TabelaCfBalcao;
    // Checked again after the hook, because the hook may be unset or may not have produced the
    // table; the update below would otherwise name a table that does not exist. The machine code
    // was validated above because it becomes part of the table name in the SQL text.
    if (!ExisteFieldMySql(*Local(), tabela, QStringLiteral("recno"))) {
        if (ServicosConfig().CriaCfBalcao) ServicosConfig().CriaCfBalcao();
        if (!ExisteFieldMySql(*Local(), tabela, QStringLiteral("recno"))) return;
    }
    const QString *const parcelas[] = {&parcela1, &parcela2, &parcela3, &parcela4, &parcela5, &parcela6, &parcela7};
    QString sql = QStringLiteral("update ") + tabela + " set ";
    // Builds "p1=...,p2=..." up to p7, with the comma placed before each item but the first. Each
    // count goes from text to a whole number and then to SQL form. There is no where clause, so
    // every row of the machine's table gets the counts.
    for (int i = 0; i < 7; ++i)
        sql += (i ? QStringLiteral(",p") : QStringLiteral("p")) + QString::number(i + 1) + "=" +
               ConverterRealSql(double(ConverterTextoInteiro(*parcelas[i])));
    ExecutaSqlLocal(sql);
}

// Payment method "TROCA" (exchange of goods) must exist, of kind "OUTRAS", usable in sales.
void GarantirFormaPagTroca() {
    // Called on each global load, so it must be harmless to repeat: it inserts the method when
    // absent, mends it when its kind is wrong and otherwise leaves it alone. A TROCA already of
    // kind OUTRAS keeps its ativo and usarvenda, even if someone switched them off.
    const QString troca = QStringLiteral("TROCA");
    const QString recno = BuscaCamposSql(QStringLiteral("formapag"), Rede(), QStringLiteral("descricao"), troca,
                                         QStringLiteral("recno,tipopagamento"));
    if (recno.isEmpty()) {
        ExecutaSql(QStringLiteral("insert into formapag (Descricao, administracao, tarifa, dias, avistaouparcelado, "
                                  "tipopagamento, ativo, usarvenda) value(") +
                       ColocarAspas(troca) + ",0,0,0," + ColocarAspas(QStringLiteral("P")) + "," +
                       ColocarAspas(QStringLiteral("OUTRAS")) + "," + ColocarAspas(QStringLiteral("S")) + "," +
                       ColocarAspas(QStringLiteral("S")) + ")",
                   Rede());
    } else if (ConverterMaiusculas(CamposBusca[2]) != QLatin1String("OUTRAS")) {
        // CamposBusca[2] is tipopagamento, the second column asked for above. It is compared in
        // upper case, so "Outras" passes and causes no update.
        ExecutaSql(QStringLiteral("update formapag set tipopagamento=") + ColocarAspas(QStringLiteral("OUTRAS")) +
                       ", ativo=" + ColocarAspas(QStringLiteral("S")) + ", usarvenda=" +
                       ColocarAspas(QStringLiteral("S")) + " where descricao=" + ColocarAspas(troca),
                   Rede());
    }
}

}  // namespace

// EmpresaAtual, ApelidoUsuario and CodigoMaquina must already be set, since the two readers called
// below use them to find the company's row, the user's discount and the machine's table.
void TVariaveis::SetConfiguracaoGlobal() {
    // Fiscal and report modules keep no backup on exit.
    static const QString modulosRelatorio =
        QStringLiteral("sped,sintegra,spedpiscofins,grafico,migrador,relatório,relatorio,maroki");
    const QString modulo = ConverterMinusculas(NomeModulo.text());
    // The test asks whether the whole module caption occurs somewhere in the list: "sped" does,
    // "sped fiscal" does not. The empty check is needed because every string contains the empty
    // one. ModuloRelatorio is only ever set here, not reset.
    if (!modulo.isEmpty() && modulosRelatorio.contains(modulo)) ModuloRelatorio = QStringLiteral("S");
    osalterarinicioservico = VerificarDireito(QStringLiteral("osalterarinicioservico"), false);
    osalterarfimservico = VerificarDireito(QStringLiteral("osalterarfimservico"), false);
    // No character stands in more than one of these three strings. A new code should go into just
    // one of them to keep them disjoint.
    TiposEntradaEstoque = QStringLiteral("247BFZ");
    TiposSaidaEstoque = QStringLiteral("01568AHLPU");
    TiposSemEstoque = QStringLiteral("39CDEGISNMRTXVYKJW");
    TipoSupervisor = QStringLiteral("Supervisor");

    LerConfigGeral();
    LerConfigSumavia();

    LerOpcoesRede({{"producaoalteracustoestoque", &producaoalteracustoestoque},
                   {"ExibirSaldo", &ExibirSaldo},
                   {"ExibirFornecedor", &ExibirFornecedor},
                   {"ExibirPrecoRevenda", &ExibirPrecoRevenda},
                   {"ExibirPrecoPromocaoRevenda", &ExibirPrecoPromocaoRevenda},
                   {"confirmaexclusao", &confirmaexclusao},
                   {"mudadiautil", &mudadiautil},
                   {"EstoqueNegativo", &EstoqueNegativo},
                   {"contacorrenteviculada", &contacorrenteviculada}});
    // When TabelaVazia answers true, the stored option is not even asked for; it decides only in
    // the other case.
    xmlignoraunidrelacionada = TabelaVazia(QStringLiteral("estoqueunidade"), {}, {}, {}, false, Rede()) ||
                               VerificarConfigRede(QStringLiteral("xmlignoraunidrelacionada"));

    GarantirFormaPagTroca();
}

// The machine's own company comes first and ends the search; the company in the user's vendedor
// row is taken only when the machine has none or its code is not valid. TabelaConfigGrl is set
// here as well, so the method does not depend on SetConfiguracaoLocal having run.
void TVariaveis::DefineEmpresaPadrao() {
    if (CodigoMaquinaValido(CodigoMaquina)) {
        TabelaConfigGrl = QStringLiteral("configgrl") + CodigoMaquina;
        const QString local =
            RetornaValorSql(QStringLiteral("select empresalocal from ") + TabelaConfigGrl + " limit 1", Local()).trimmed();
        if (!local.isEmpty()) {
            EmpresaAtual = local;
            return;
        }
    }
    std::array<QString, 16> usuario;
    BuscaExata(usuario, QStringLiteral("vendedor"), Rede(), {QStringLiteral("apelido")}, {ApelidoUsuario},
               QStringLiteral("empresa"));
    EmpresaAtual = usuario[1];
}

void CarregarOpcoesModulo(const QString &conjunto) {
    if (ServicosConfig().LigarTempoMemoria) ServicosConfig().LigarTempoMemoria();
    // The temporary name carries its closing dot so that a table name can follow directly. Folder
    // "loja" gives "lojatmp." here and "loja" for the network database.
    NomeBancoTemp = (NomePasta() + QStringLiteral("tmp.")).trimmed();
    NomeBancoRede = NomePasta();

    const QString nome = ConverterMinusculas(conjunto);
    if (nome == QLatin1String("todos")) {
        QSqlQuery q;
        if (PrimeiraLinha(q, Rede(),
                          QStringLiteral("select FtpEndereco,FtpPasta,FtpUsuario,FTPSenha from configmaroki limit 0,1"))) {
            FtpEndereco = Texto(q, QStringLiteral("FtpEndereco"));
            FtpPasta = Texto(q, QStringLiteral("FtpPasta"));
            FtpUsuario = Texto(q, QStringLiteral("FtpUsuario"));
            // The stored password goes through SenhaParaUso before use. The table and column names
            // passed along must be those it was read from.
            FTPSenha = SenhaParaUso(Texto(q, QStringLiteral("FTPSenha")), QStringLiteral("configmaroki"), QStringLiteral("FTPSenha"));
        }
        // exibirprecocusto and ExibirPrecoCusto are two separate variables whose names differ only
        // in letter case, and each is loaded under its own spelling.
        LerOpcoesRede({{"baixausarvalorprevisto", &baixausarvalorprevisto},
                       {"vidasenhacredito", &vidasenhacredito},
                       {"testeinternetligada", &testeinternetligada},
                       {"exibirprecocusto", &exibirprecocusto},
                       {"clientepermitecpfigual", &clientepermitecpfigual},
                       {"clientepermitecnpjigual", &clientepermitecnpjigual},
                       {"ExibirPrecoCusto", &ExibirPrecoCusto},
                       {"atualizarformapagcliente", &atualizarformapagcliente},
                       {"numeracaomultiempresa", &numeracaomultiempresa}});
        // These fixed formats replace the FormatoData column that LerConfigGeral puts in the same
        // global, so whichever of the two loads runs last decides the date format.
        FormatoDataSistema = QStringLiteral("dd/mm/yyyy");
        FormatoValor = QStringLiteral("#,##0.00");
    } else if (nome == QLatin1String("cliente")) {
        // The compiler does not check a key against the variable beside it; a misspelt key would
        // simply ask for a different option.
        LerOpcoesRede({{"ClienteCpfObriga", &ClienteCpfObriga},
                       {"ClienteCnpjObriga", &ClienteCnpjObriga},
                       {"ClienteEnderecoObriga", &ClienteEnderecoObriga},
                       {"clientecodigoobriga", &clientecodigoobriga},
                       {"ClienteBairroObriga", &ClienteBairroObriga},
                       {"clientehoratecnicaobriga", &clientehoratecnicaobriga},
                       {"SugiraCodigoCliente", &SugiraCodigoCliente},
                       {"clienteemailigual", &clienteemailigual},
                       {"ClientePaisObriga", &ClientePaisObriga},
                       {"clientevendedorobriga", &clientevendedorobriga},
                       {"clientecidadeobriga", &clientecidadeobriga},
                       {"clienteestadoobriga", &clienteestadoobriga},
                       {"clienteindicacaoobriga", &clienteindicacaoobriga},
                       {"clienteorigemindicacaoobriga", &clienteorigemindicacaoobriga},
                       {"clienteatividadeobriga", &clienteatividadeobriga},
                       {"clienterazaosocialobriga", &clienterazaosocialobriga},
                       {"clientecepobriga", &clientecepobriga},
                       {"clienteinscricaoestadualobriga", &clienteinscricaoestadualobriga},
                       {"clienteinscricaomunicipalobriga", &clienteinscricaomunicipalobriga},
                       {"clientetelefoneresidencialobriga", &clientetelefoneresidencialobriga},
                       {"clientetelefonecomercialobriga", &clientetelefonecomercialobriga},
                       {"ClipotemailObriga", &ClipotemailObriga},
                       {"clienteemailobriga", &clienteemailobriga},
                       {"clientealertaemail", &clientealertaemail},
                       {"clienteconvenioobriga", &clienteconvenioobriga},
                       {"clientedoutorobriga", &clientedoutorobriga},
                       {"petracaobriga", &petracaobriga},
                       {"petchipobriga", &petchipobriga},
                       {"petpedigreeobriga", &petpedigreeobriga},
                       {"petespecieobriga", &petespecieobriga},
                       {"petfotoobriga", &petfotoobriga},
                       {"petnascimentoobriga", &petnascimentoobriga},
                       {"petpelagemobriga", &petpelagemobriga},
                       {"clienteformapagobriga", &clienteformapagobriga},
                       {"clientecelularobriga", &clientecelularobriga},
                       {"clientewhatsappobriga", &clientewhatsappobriga},
                       {"clientecelularcobrancaobriga", &clientecelularcobrancaobriga},
                       {"clientetelefonecobrancaobriga", &clientetelefonecobrancaobriga},
                       {"clienteemailcobrancalobriga", &clienteemailcobrancalobriga}});
        // The one option of this set that belongs to the machine, so it is asked through
        // VerificarConfigLocal and not with the network list above.
        paisvidatitular = VerificarConfigLocal(QStringLiteral("paisvidatitular"));
    }
    // "fiscal" loads flags nothing reads in this edition; the other editions' sets are never asked for.
}

// Runs to the end even without a valid machine code or a database object: the option list then
// stays empty and the machine's columns come out blank, while the company's state and the network
// option are still looked up.
void TVariaveis::SetConfiguracaoLocal() {
    ListaConfigLocal.clear();
    const bool codigoAceito = CodigoMaquinaValido(CodigoMaquina);
    if (codigoAceito && ZvDb) {
        TabelaCfGrlBlob = QStringLiteral("cfgrlblob") + CodigoMaquina;
        TabelaConfigGrl = QStringLiteral("configgrl") + CodigoMaquina;
        // CriaConfigMaq gets the first try. The second check calls CriaMaqCfGrlBlob only if the
        // table is still absent afterwards.
        if (!ExisteFieldMySql(ZvDb->Local, TabelaCfGrlBlob, QStringLiteral("recno"))) {
            ZvDb->CriaConfigMaq(&ZvDb->Local);
            if (!ExisteFieldMySql(ZvDb->Local, TabelaCfGrlBlob, QStringLiteral("recno")))
                ZvDb->CriaMaqCfGrlBlob(&ZvDb->Local);
        }
        // Only names whose status is exactly "T" enter the list, in lower case. An option that is
        // off and one with no row therefore look the same: neither is listed.
        QSqlQuery opcoes;
        if (AbreSql(opcoes, Local(), QStringLiteral("select nome,status from ") + TabelaCfGrlBlob))
            while (opcoes.next())
                if (opcoes.value(1).toString() == QLatin1String("T"))
                    ListaConfigLocal.append(ConverterMinusculas(opcoes.value(0).toString()));
    }

    QSqlQuery q;
    // The && chain stops before the query when the code or the database is lacking, so `q` is read
    // only when it stands on a row.
    const bool temLinha =
        codigoAceito && ZvDb && PrimeiraLinha(q, Local(),
                                      QStringLiteral("select UltimoBackup,BackupProgramado,TipoPrecoAplicar,"
                                                     "precontapapel,tipocaixa,EmpresaLocal,CaixaPapel,MatrizFTP,"
                                                     "FilialFTP,EnderecoFTP,UsuarioFTP,SenhaFTP from ") +
                                          TabelaConfigGrl + " limit 0,1");
    // Without a row each column reads as blank, so the globals filled from it below are emptied
    // and do not keep an earlier load's values. `q` is captured by reference and must stay on its
    // row until SenhaFTP has been read.
    auto coluna = [&](const char *nome) { return temLinha ? Texto(q, QString::fromLatin1(nome)) : QString(); };
    DataUltimoBackup = coluna("UltimoBackup");
    // A scheduled time is kept to the minute: "22:00".
    HoraBackupProgramado = coluna("BackupProgramado");
    // "22:00:00" becomes "22:00". A text that does not parse as hh:mm:ss, a blank or an existing
    // "22:00" among them, stays as read.
    const QTime hora = QTime::fromString(HoraBackupProgramado, QStringLiteral("hh:mm:ss"));
    if (hora.isValid()) HoraBackupProgramado = hora.toString(QStringLiteral("hh:mm"));
    TextoBackupProgramado = QStringLiteral("( Backup Programado ") + HoraBackupProgramado + " ) ";
    UsoTouchScreen = VerificarConfigLocal(QStringLiteral("UsoTouchScreen"));
    TipoPrecoAplicar = coluna("TipoPrecoAplicar");
    precontapapel = coluna("precontapapel").trimmed();
    if (NomeModulo.text().contains(QLatin1String("Caixa")))
        TipoNegocio.setText(OuPadrao(coluna("tipocaixa"), QStringLiteral("Loja")));

    // The IBPT tax table follows the company's state.
    EstadoTabelaIbpt.clear();
    // Only the first line counts, trimmed and upper-cased: "ba" gives "BA". If the file cannot be
    // opened the state stays empty, and any known company state then counts as different.
    QFile esttax(CaminhoSistema(QStringLiteral("nuv/esttax.txt")));
    if (esttax.open(QIODevice::ReadOnly | QIODevice::Text))
        EstadoTabelaIbpt = ConverterMaiusculas(QTextStream(&esttax).readLine().trimmed());
    // A blank company of the machine keeps the company chosen at login.
    const QString empresaLocal = coluna("EmpresaLocal");
    // Has to come before the lookup below, which finds the state through EmpresaAtual.
    if (!empresaLocal.isEmpty()) EmpresaAtual = empresaLocal;
    BuscaCamposSql2(QStringLiteral("empresa"), Rede(), QStringLiteral("descricao"), EmpresaAtual,
                    QStringLiteral("id_empresa,siglaestado"));
    const QString estado = ConverterMaiusculas(CamposBuscaB[2]);
    // With "SP" in the file and "BA" for the company the hook is called with "BA"; with "BA" in
    // both, or no known state, nothing is loaded.
    if (!estado.isEmpty() && estado != EstadoTabelaIbpt && ServicosConfig().CarregarIbpTax)
        ServicosConfig().CarregarIbpTax(estado);

    CaixaPapel = coluna("CaixaPapel");
    // Only the first 8 characters are kept; a shorter value stays whole.
    MatrizFTP = coluna("MatrizFTP").left(8);
    FilialFTP = coluna("FilialFTP").left(8);
    EnderecoFTP = coluna("EnderecoFTP");
    UsuarioFTP = coluna("UsuarioFTP");
    SenhaFTP = SenhaParaUso(coluna("SenhaFTP"), QStringLiteral("configgrl"), QStringLiteral("SenhaFTP"));

    // The option decides first, and the caption test after it can only switch the messenger off.
    // That test is case-sensitive and looks for the word anywhere in the caption.
    MensageiroAtivo = VerificarConfigLocal(QStringLiteral("brisolativo"));
    if (NomeModulo.text().contains(QStringLiteral("Relatório")) || NomeModulo.text().contains(QLatin1String("Maroki")))
        MensageiroAtivo = false;

    emailenviarpdf = VerificarConfigRede(QStringLiteral("emailenviarpdf"));
    ImprimeAmarelo = VerificarConfigLocal(QStringLiteral("ImprimeAmarelo"));
    // The option key here is backupautomatico, which differs from the variable's name, so a search
    // for one will not find the other.
    BackupNaSaida = VerificarConfigLocal(QStringLiteral("backupautomatico"));

    if (ServicosConfig().InstalarDllsFiscais) ServicosConfig().InstalarDllsFiscais();
}

}  // namespace zv
