// The companies the installation keeps books for, and the grid quantities moved by items.
#include "schema/genericodb.h"

#include "core/direitos.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/tabelascriadas.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"

#include <QtSql/QSqlQuery>

namespace zv {

// Makes the table, then brings its rows to a usable state in numbered steps whose order matters.
// The first company is inserted before its id_empresa and Ativo are filled in, and configgeral is
// created if missing before the network options are asked for. Apart from the first step, which
// needs an empty table, the steps act only on what is still unset, so a second run leaves the
// choices of existing companies alone.
void TGenericoDb::CriaEmpresa(ConexaoBanco *conexao) {
    // Recno is declared by itself because it takes a fourth argument, which the entries of the
    // list below do not have. That list has no Recno, so without this call the column would be
    // missing, and the steps further down read it.
    DefineCampo(QStringLiteral("Recno"), QStringLiteral("int"), QString(), QStringLiteral("S"));
    // The counters are kept per company, one column for each kind of document. Most are int, which
    // ends at 2,147,483,647; NumeroPrevenda and NumeroDav are bigint. The char flags hold 'T' or
    // 'F', and null means not set yet. Ten of them are listed again by name in the last step, so a
    // rename has to be made in both places.
    DefineCampos({{"Ativo", "varchar", "1"}, {"id_Empresa", "int"}, {"Descricao", "varchar", "15"},
                  {"NumeroVenda", "int"}, {"NumeroCompra", "int"}, {"NumeroCompraConsignada", "int"},
                  {"NumeroOrcamento", "int"}, {"NumeroOrcamentoCancelado", "int"},
                  {"NumeroOrdemServico", "int"}, {"NumeroEntradaInterna", "int"},
                  {"NumeroSaidaInterna", "int"}, {"NumeroPedido", "int"}, {"NumeroFrete", "int"},
                  {"NumeroCobranca", "int"}, {"NumeroPrePedido", "int"}, {"NumeroPedidoFornecedor", "int"},
                  {"numeroDevolucaoFornecedor", "int"}, {"NumeroRateio", "int"}, {"NumeroReserva", "int"},
                  {"NumeroReservaCancelada", "int"}, {"NumeroRateioAutomatico", "int"},
                  {"NumeroDistribuir", "int"}, {"NumeroConsumo", "int"}, {"NumeroParlivo", "int"},
                  {"NumeroSeletor", "int"}, {"NumeroBens", "int"}, {"NumeroNumDocumento", "int"},
                  {"NumeroProducao", "int"}, {"NumeroVendaCancelada", "int"}, {"numerovendaconsignada", "int"},
                  {"NumeroDevolucaoCliente", "int"}, {"numerogradeentrada", "int"},
                  {"numerogradesaida", "int"}, {"Numeroperda", "int"}, {"NumeroAtendimento", "int"},
                  {"NumeroTransporte", "int"}, {"NumeroPesquisa", "int"}, {"NumeroMaroki", "int"},
                  {"NumeroDevolucaoConsignacao", "int"}, {"NumeroExpedicao", "int"},
                  {"NumeroProducaoOrcamento", "int"}, {"NumeroProducaoOrcamentoCancelado", "int"},
                  {"NumeroDoc", "int"}, {"NumeroPrevenda", "bigint"}, {"NumeroDav", "bigint"},
                  {"NumNotaFiscal", "int"}, {"NumNotaFiscalServico", "int"},
                  {"NumNotaFiscalEletronica", "int"}, {"NumNotaFiscalEletronicaServico", "int"},
                  {"NumNotaFiscalConsumidorEletronica", "int"}, {"NfceToken", "varchar", "36"},
                  {"NfceCSC", "varchar", "36"}, {"serienotafiscal", "varchar", "5"}, {"NumeroLocacao", "int"},
                  {"NumeroTeste", "int"}, {"NumeroRps", "int"}, {"NumeroProjeto", "int"},
                  {"crt", "varchar", "1"}, {"teste", "int"}, {"desktopnuvens", "int"}, {"webproducao", "int"},
                  {"webteste", "int"}, {"codigomerial", "varchar", "7"}, {"Fantasia", "varchar", "60"},
                  {"Cidade", "varchar", "40"}, {"CNPJ", "varchar", "30"}, {"CGA", "varchar", "30"},
                  {"InscricaoEstadual", "varchar", "30"}, {"RazaoSocial", "varchar", "60"},
                  {"SiglaEstado", "varchar", "2"}, {"FaxEstado", "varchar", "20"},
                  {"CodigoConvenio", "varchar", "1"}, {"CodigoNatureza", "varchar", "1"},
                  {"CodigoArquivo", "varchar", "1"}, {"CodigoCnae", "varchar", "7"},
                  {"Endereco", "varchar", "100"}, {"Numero", "varchar", "5"}, {"Complemento", "varchar", "22"},
                  {"Bairro", "varchar", "15"}, {"Cep", "varchar", "10"}, {"Contato", "varchar", "28"},
                  {"Telefone", "varchar", "20"}, {"Serial", "varchar", "20"},
                  {"NumeroSequencial", "varchar", "3"}, {"Logomarca", "longblob"},
                  {"InscricaoMunicipal", "varchar", "20"}, {"ifood_user", "varchar", "40"},
                  {"ifood_pass", "varchar", "40"}, {"farmaciausuario", "varchar", "20"},
                  {"farmaciasenha", "varchar", "20"}, {"farmaciaambiente", "varchar", "15"},
                  {"farmaciapagamento", "varchar", "30"}, {"NumMDFe", "int"}, {"seriemdfe", "varchar", "5"},
                  {"NumCTe", "int"}, {"rntrc", "varchar", "15"}, {"seriecte", "varchar", "5"},
                  {"suframa", "varchar", "12"}, {"SpedIdentificacaoEstabelecimento", "varchar", "60"},
                  {"SpedContadorNome", "varchar", "60"}, {"SpedContadorCnpj", "varchar", "20"},
                  {"SpedContadorCpf", "varchar", "14"}, {"SpedContadorCrc", "varchar", "20"},
                  {"SpedContadorCidade", "varchar", "30"}, {"SpedContadorCidadeCodigo", "varchar", "10"},
                  {"SpedContadorCep", "varchar", "12"}, {"SpedContadorEndereco", "varchar", "60"},
                  {"SpedContadorNum", "varchar", "10"}, {"SpedContadorComplemento", "varchar", "60"},
                  {"SpedContadorBairro", "varchar", "60"}, {"SpedContadorEmail", "varchar", "100"},
                  {"SpedContadorFone", "varchar", "15"}, {"SpedContadorFax", "varchar", "15"},
                  {"spedcod_cta", "varchar", "60"}, {"EmpresaNomeCompleto", "varchar", "50"},
                  {"VendaMensagem", "varchar", "90"}, {"VendaDados", "varchar", "90"},
                  {"RelacaoAtividadeIpiBaseIcms", "blob", "1"}, {"atividadenfeipibaseicms", "char", "1"},
                  {"nfebasecalculocomfrete", "char", "1"}, {"nfeobservacaopadrao", "char", "1"},
                  {"nfedestacaricmsnormal", "char", "1"}, {"nfebasecalculocomipi", "char", "1"},
                  {"nfebasecalculocomacrescimo", "char", "1"}, {"calcularicmsretido", "char", "1"},
                  {"calcularreducaoicmscpf", "char", "1"}, {"empresasimplesnacional", "char", "1"},
                  {"icmsvendaestadocliente", "char", "1"}, {"usarformulapersonalizadaicm", "char", "1"},
                  {"nfecalcimportacaoalternativo", "char", "1"}, {"regimesimplesnormal", "char", "1"},
                  {"spedfiscIND_EXP", "varchar", "2"}, {"spedfiscIND_CCRF", "varchar", "2"},
                  {"spedfiscIND_COMB", "varchar", "2"}, {"spedfiscIND_USINA", "varchar", "2"},
                  {"spedfiscIND_VA", "varchar", "2"}, {"spedfiscIND_EE", "varchar", "2"},
                  {"spedfiscIND_CART", "varchar", "2"}, {"spedfiscIND_FORM", "varchar", "2"},
                  {"spedfiscIND_AER", "varchar", "2"}, {"spedfiscIND_GIAF1", "varchar", "2"},
                  {"spedfiscIND_GIAF3", "varchar", "2"}, {"spedfiscIND_GIAF4", "varchar", "2"},
                  {"nfseNatureza", "varchar", "50"}, {"nfseRegime", "varchar", "50"},
                  {"nfseTipo", "varchar", "50"}, {"nfseIncentivo", "varchar", "10"},
                  {"nfseIss", "varchar", "20"}, {"nfseCodigo", "varchar", "20"}, {"nfseEmail", "varchar", "1"},
                  {"nfseNomeCertificado", "varchar", "200"}, {"nfseNomePrestadorLogo", "varchar", "200"},
                  {"nfseAmbiente", "varchar", "1"}, {"nfseTipoEnvio", "varchar", "1"},
                  {"nfseImpressao", "varchar", "1"}, {"MigracaoIniNfe", "char", "1"},
                  {"nfeMargemEsquerda", "double", "5,2"}, {"nfeMargemDireita", "double", "5,2"},
                  {"nfevisualizar", "char", "1"}, {"nfedescdetalhadainfoadc", "char", "1"},
                  {"nfeenvianumpedido", "char", "1"}, {"nfeCasasDecimaisQtde", "int"},
                  {"nfeCasasDecimaisValor", "int"}, {"NfeNadaQtdeTransportadora", "char", "1"},
                  {"nfeLocalGravacaoHd", "varchar", "150"}, {"NfeAjusteAguardaRetorno", "char", "1"},
                  {"nfeAguardarReenviar", "int"}, {"nfeTentativasReenviar", "int"},
                  {"nfeIntervaloTentativasReenviar", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("empresa"), conexao);
    // Descricao has the same 15 characters as the Empresa columns of the sales tables. If it is
    // widened here alone, a longer company name no longer fits in those columns.
    CriaIndice(NomeConexao, QStringLiteral("empresa"), QStringLiteral("descricao"), QStringLiteral("descricao"));
    CriaIndice(NomeConexao, QStringLiteral("empresa"), QStringLiteral("id_Empresa"), QStringLiteral("id_Empresa"));
    // Without the global database object the table and its indexes are still declared, but no
    // company is inserted and nothing is filled in.
    if (!ZvDb) return;
    // The connection handed in is used if there is one, otherwise the main network connection. The
    // checks and updates below share this reference, so that a test for an empty table and the
    // insert that depends on it look at the same database.
    ConexaoBanco &rede = conexao ? *conexao : ZvDb->Rede;

    // 1. The first company, the workstation's default, with the NF-e defaults.
    if (TabelaVazia(QStringLiteral("empresa"), QStringLiteral("recno"), QString(), QString(), false, &rede)) {
        // Recno and id_empresa are left out of the insert. The second step then copies recno into
        // id_empresa, so a first row with recno 1 gets id_empresa 1.
        ExecutaSql(QStringLiteral("insert into empresa (descricao,ativo) VALUES ('Empresa','S')"), &rede);
        // The code becomes part of a table name, which cannot be passed as a quoted value, so it
        // is checked before it is joined to the statement. A valid code A1 gives configgrla1.
        const QString codigo = CodigoMaquina.toLower();
        // With a code that is not valid only this workstation setting is skipped; the company has
        // been inserted already and still gets its defaults below.
        if (CodigoMaquinaValido(codigo))
            ExecutaSqlLocal(QStringLiteral("update configgrl") + codigo + " set empresalocal='Empresa'");
        // There is no where clause, so this writes to every row. That is right only inside this
        // block, where the table was empty a moment ago and holds just the new company; moved
        // outside, it would overwrite the settings of all companies at each run. The path is text
        // inside the statement, hence the quoting by ColocarAspas.
        ExecutaSql(QStringLiteral("update empresa set NFeMargemDireita=0,NFeMargemEsquerda=-1,NFeVisualizar='F',"
                                  "nfedescdetalhadainfoadc='F',nfeenvianumpedido='F',nfeCasasDecimaisQtde=0,"
                                  "nfeCasasDecimaisValor=2,nfeLocalGravacaoHd=") +
                       ColocarAspas(CaminhoSistema(QStringLiteral("nfe"))) +
                       ",NfeNadaQtdeTransportadora='F',NfeAjusteAguardaRetorno='F',nfeAguardarReenviar=0,"
                       "nfeTentativasReenviar=5,nfeIntervaloTentativasReenviar=0,MigracaoIniNfe='N'",
                   &rede, true);
    }

    // 2. and 3.
    ExecutaSql(QStringLiteral("update empresa set id_empresa=recno where id_empresa is null or id_empresa=0"), &rede);
    // Both tests are needed, because in SQL a null is not equal to ''. Any other value in Ativo
    // stays as it is.
    ExecutaSql(QStringLiteral("update empresa set Ativo='S' where (Ativo is null) or (Ativo='')"), &rede);

    // 4.
    if (!ExisteArquivoMySql(rede, QStringLiteral("select recno from configgeral limit 0,1"))) CriaConfigGeral(conexao);

    // 5. Tax flags a company has not set yet take the network option's value; flags a
    // company has set stay as they are.
    if (TabelaVazia(QStringLiteral("empresa"), QStringLiteral("recno"), QString(), QString(), false, &rede)) return;
    // Each name serves twice, as the column of empresa and as the name of the network option, so
    // the two spellings must stay the same. A flag column that is not in this list keeps its null.
    for (const char *nome : {"atividadenfeipibaseicms", "nfebasecalculocomfrete", "nfeobservacaopadrao",
                             "nfedestacaricmsnormal", "nfebasecalculocomipi", "calcularicmsretido",
                             "calcularreducaoicmscpf", "empresasimplesnacional", "icmsvendaestadocliente",
                             "usarformulapersonalizadaicm"}) {
        const QString coluna = QString::fromLatin1(nome);
        QSqlQuery q;
        // One company without a value is enough to go on. If the query fails or finds no such
        // company, the option is not looked up and the loop takes the next name. The query object
        // is declared inside the loop, so its result is released on each round.
        if (!AbreSql(q, &rede, QStringLiteral("select recno from empresa where ") + coluna + " is null") || !q.next())
            continue;
        // The quotes are part of the value because it is joined into the statement as it stands.
        // With the option on, the update for calcularicmsretido sets 'T' in the companies where it
        // is null, and a company that holds 'F' keeps it.
        const QString valor = VerificarConfigRede(coluna) ? QStringLiteral("'T'") : QStringLiteral("'F'");
        ExecutaSql(QStringLiteral("update empresa set ") + coluna + "=" + valor + " where " + coluna + " is null",
                   &rede);
    }
}

// Without ZvDb the local pointer is null even if a connection was handed in; the table is then
// only declared, with neither the rebuild nor the repair. The existence test stands before the
// test for rows, so the latter is not run on a missing table. The table is dropped only when it
// has no rows, so no movement is lost.
void TGenericoDb::CriaGradeMovimento(ConexaoBanco *conexao) {
    ConexaoBanco *rede = ZvDb ? (conexao ? conexao : &ZvDb->Rede) : nullptr;
    // An empty table is always rebuilt from the declaration.
    if (rede && ExisteArquivoMySql(*rede, QStringLiteral("select recno from grademovimento limit 0")) &&
        TabelaVazia(QStringLiteral("grademovimento"), QStringLiteral("recno"), QString(), QString(), false, rede))
        ApagaTabelaTrabalho(*rede, QStringLiteral("grademovimento"));
    // id_vendadet is text, although it holds the int Recno of an item. The join in the repair
    // below compares the two as numbers, so '17' finds item 17.
    DefineCampos({{"Recno", "int"}, {"Empresa", "varchar", "15"}, {"Numero", "varchar", "20"},
                  {"Maquina", "varchar", "2"}, {"Codigo", "varchar", "11"}, {"id_vendadet", "varchar", "20"},
                  {"id_grade", "int"}, {"tipo", "varchar", "1"}, {"qtde", "double", "10,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("grademovimento"), conexao);
    // Finds the grid lines of one item, and with id_grade the line of a single grid in it.
    CriaIndice(NomeConexao, QStringLiteral("grademovimento"), QStringLiteral("id_venid_gra"),
               QStringLiteral("id_vendadet,id_grade"));
    // The repair needs a connection to work on. It picks rows whose numero is null and joins them
    // to their item, so a row whose item no longer exists in vendadet stays as it is, and a row
    // already filled is not written again.
    if (!rede) return;
    // Rows that have only the item link take the document columns of the item.
    if (!TabelaVazia(QStringLiteral("grademovimento"), QStringLiteral("recno"), QString(), QString(), false, rede))
        ExecutaSql(QStringLiteral("update grademovimento inner join vendadet on "
                                  "vendadet.recno=grademovimento.id_vendadet set grademovimento.empresa=vendadet.empresa,"
                                  "grademovimento.numero=vendadet.numero,"
                                  "grademovimento.maquina=vendadet.maquina,grademovimento.codigo=vendadet.codigo where "
                                  "grademovimento.numero is null"),
                   rede);
}

}  // namespace zv
