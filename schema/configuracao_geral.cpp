// Settings of the whole installation: configgeral and its option rows (cfblob), the further
// one-row settings tables, the workstation register and code, and a few small tables.
#include "schema/genericodb.h"
#include "core/senhasseladas.h"

#include "core/configuracao.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/sincronizacatalogo.h"
#include "database/zvdb.h"

#include <QtCore/QSet>
#include <QtSql/QSqlQuery>

namespace zv {

namespace {

// A null connection means the default one in ZvDb, which is dereferenced here without a test.
// Callers therefore return on a null ZvDb before they get here, even when they were handed a
// connection of their own.
ConexaoBanco &RedeOu(ConexaoBanco *conexao) { return conexao ? *conexao : ZvDb->Rede; }

// A NULL column reads as an empty string, so NULL, an empty text and one of blanks or line breaks
// alone all count as not filled in. A number does not: 0 reads as "0" and is taken as a value.
bool TextoVazio(const QVariant &valor) { return valor.toString().trimmed().isEmpty(); }

}  // namespace

// Creates the settings table, then brings its content up to date in an order that matters: the
// default row first, the option rows next, since CriaCfBlob reads configgeral to build them, and
// the blank settings last. It can be run again on a filled database, because each step first tests
// whether its data is missing. CriaCfBlob calls back into this method when it is the one to run
// first, and two member flags keep the pair from calling each other without end.
void TGenericoDb::CriaConfigGeral(ConexaoBanco *conexao) {
    // The column list names no table, and CriaArquivoSql below is given no columns, so the two
    // calls work as a pair through the object's state. Nothing that defines another table may come
    // between them. That is one reason why CriaCfBlob, which defines its own columns, is called
    // only after configgeral has been created.
    DefineCampos({{"Recno", "int"}, {"Configuracao", "longblob"}, {"pastaprojeto", "varchar", "100"},
                  {"pastaata", "varchar", "100"}, {"pastaatendimento", "varchar", "100"},
                  {"pastawordtipo", "char", "1"}, {"VendaMemo", "blob"},
                  {"VendaClientePadrao", "varchar", "60"}, {"DescontoMaximo", "double", "10,4"},
                  {"TituloVenda", "varchar", "25"}, {"TituloCompra", "varchar", "25"},
                  {"TituloOrcamento", "varchar", "25"}, {"TituloOrdemServico", "varchar", "25"},
                  {"TituloEntInterna", "varchar", "25"}, {"TituloSaiInterna", "varchar", "25"},
                  {"TituloPedido", "varchar", "25"}, {"TituloDevCliente", "varchar", "25"},
                  {"TituloDevFornecedor", "varchar", "25"}, {"MetodoAproximacao", "char", "1"},
                  {"NfesRps", "longblob"}, {"PerINSS", "double", "16,4"}, {"PerPIS", "double", "16,4"},
                  {"PerCOFINS", "double", "16,4"}, {"PerCSLL", "double", "16,4"},
                  {"PerIrrf", "double", "16,4"}, {"IssPadrao", "double", "10,4"},
                  {"NotaFiscalQtdeItens", "int"}, {"Obs1", "varchar", "50"}, {"Obs2", "varchar", "50"},
                  {"Obs3", "varchar", "50"}, {"Obs4", "varchar", "50"}, {"Obs5", "varchar", "50"},
                  {"Obs6", "varchar", "50"}, {"LucroMinimoVenda", "double", "16,4"},
                  {"TituloGrade1", "varchar", "30"}, {"TituloGrade2", "varchar", "30"},
                  {"NomePrecoVenda", "varchar", "30"}, {"NomePrecoRevenda", "varchar", "30"},
                  {"NomePrecoPromocao", "varchar", "30"}, {"NomePrecoPromocaoRevenda", "varchar", "30"},
                  {"NomeExtra1", "varchar", "10"}, {"NomeExtra2", "varchar", "10"},
                  {"NomeExtra3", "varchar", "10"}, {"CompraMensagem", "varchar", "90"},
                  {"CompraDados", "varchar", "90"}, {"CstIpi", "varchar", "4"}, {"CstPis", "varchar", "4"},
                  {"CstCofins", "varchar", "4"}, {"MetodoCustoMedio", "varchar", "20"},
                  {"VendedorMovelDiasManterRegistro", "int"}, {"ServicoFuncionario", "varchar", "20"},
                  {"ClientePadrao", "varchar", "60"}, {"DescartarDigitos", "int"}, {"ServicoMemo", "blob"},
                  {"FantasiaEmpresa", "varchar", "60"}, {"CnpjEmpresa", "varchar", "30"},
                  {"InscricaoEstadualEmpresa", "varchar", "30"}, {"InscricaoMunicipal", "varchar", "20"},
                  {"Atividade", "varchar", "20"}, {"RazaoSocial", "varchar", "35"},
                  {"SiglaEstado", "varchar", "2"}, {"FaxEstado", "varchar", "20"},
                  {"Endereco", "varchar", "34"}, {"Numero", "varchar", "5"}, {"Complemento", "varchar", "22"},
                  {"Bairro", "varchar", "15"}, {"Cep", "varchar", "10"}, {"Contato", "varchar", "28"},
                  {"Telefone", "varchar", "20"}, {"FormulaCalculo", "blob"}, {"FormulaCalculoPro", "longblob"},
                  {"FormulaCalculoProRev", "longblob"}, {"Natureza", "varchar", "40"},
                  {"CodigoConvenio", "varchar", "1"}, {"CodigoNatureza", "varchar", "1"},
                  {"CodigoArquivo", "varchar", "1"}, {"Conta", "varchar", "60"}, {"Senha", "varchar", "60"},
                  {"Servidor", "varchar", "60"}, {"emailporta", "varchar", "10"},
                  {"emailprotocolossl", "varchar", "30"}, {"Livre1", "varchar", "130"},
                  {"Rodape1", "varchar", "100"}, {"Rodape2", "varchar", "100"}, {"DiasValidade", "int"},
                  {"TipoClinica", "varchar", "50"}, {"Diasreservacancelar", "int"}, {"pais", "varchar", "50"},
                  {"ImpressaoPadraoMovimento", "varchar", "150"},
                  {"EnderecoServidorLoginRede", "varchar", "100"}, {"AtividadeBloqueio", "varchar", "20"},
                  {"PontoSerial", "longblob"}, {"VidaExibirTipoCliente", "varchar", "10"},
                  {"PercentualMenorPreco", "double", "10,4"}, {"CidadeEmpresa", "varchar", "40"},
                  {"EnderecoEmpresa1", "varchar", "90"}, {"EnderecoEmpresa2", "varchar", "90"},
                  {"titulovendedor", "varchar", "40"}, {"EstadoEmpresa", "varchar", "40"}, {"Decimais", "int"},
                  {"FormatoData", "varchar", "10"}, {"Logomarca", "longblob"},
                  {"logodefinida", "varchar", "1"}, {"UnidadeInteira", "varchar", "50"},
                  {"CaminhoFotoEstoque", "varchar", "40"}, {"CodigoCnae", "varchar", "7"},
                  {"modeloNfe", "varchar", "50"}, {"CaixaCfopNFCeCab", "varchar", "6"},
                  {"OrcamentoMemo", "blob"}, {"Diasorcamentocancelar", "int"}, {"PrePedidoMemo", "blob"},
                  {"PedidoMemo", "blob"}, {"TipoImpressao", "blob"}, {"TipoConversao", "blob"},
                  {"TipoOrdenacao", "varchar", "80"}, {"percentualdevolucaoconsignacao", "double", "10,4"},
                  {"ajustecodigoposicao", "varchar", "3"}, {"ajustecodigocomprimento", "varchar", "3"},
                  {"ajusteqtdeposicao", "varchar", "3"}, {"ajusteqtdecomprimento", "varchar", "3"},
                  {"NomeMovimentoExtra1", "varchar", "15"}, {"NomeMovimentoExtra2", "varchar", "15"},
                  {"NomeMovimentoExtra3", "varchar", "15"}, {"TrEmpOri1", "varchar", "15"},
                  {"TrEmpOri2", "varchar", "15"}, {"TrEmpOri3", "varchar", "15"},
                  {"TrEmpOri4", "varchar", "15"}, {"TrEmpDes1", "varchar", "15"},
                  {"TrEmpDes2", "varchar", "15"}, {"TrEmpDes3", "varchar", "15"},
                  {"TrEmpDes4", "varchar", "15"}, {"TrNat1", "varchar", "5"}, {"TrNat2", "varchar", "5"},
                  {"TrNat3", "varchar", "5"}, {"TrNat4", "varchar", "5"}, {"microbackuprede", "longblob"},
                  {"atividadenfeipibaseicms", "longblob"}, {"Empresa", "varchar", "50"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("configgeral"), conexao);
    // Creating the table is all that can be done without the global database object. The steps
    // below need it, so the default row and the options wait for a later call.
    if (!ZvDb) return;
    ConexaoBanco &rede = RedeOu(conexao);

    // 1. The default row.
    if (TabelaVazia(QStringLiteral("configgeral"), QStringLiteral("recno"), QString(), QString(), false, &rede)) {
        // The values are matched to the insert's column list by position alone. These eight fill
        // pais to formatodata, the bare 60 is the ninth, and the 26 of the next list fill
        // ajustecodigoposicao to DiasValidade, 35 in all. A column added to the statement needs
        // its value at the same place in these lists, or the ones after it shift into the wrong
        // settings.
        const QStringList valores{
            QStringLiteral("BRASIL"), QString::fromLatin1(kNomeEmpresaAConfigurar),
            QStringLiteral("Configure Endereço da sua Empresa"), QStringLiteral("Configure Endereço da sua Empresa"),
            QStringLiteral("Responsável / Vendedor"), QStringLiteral("2"), QStringLiteral("SALVADOR"),
            QStringLiteral("dd/mm/yyyy")};
        // The first four are two pairs of position and length that adjoin: start 1 with length 14
        // ends at 14, and start 15 with length 6 ends at 20. Changing one means checking the
        // others, and the same four numbers are written again in the last update of this method.
        // The price names take the currency symbol as it is now and are stored as plain text, so a
        // later change of the symbol does not reach them.
        const QStringList depois{
            QStringLiteral("1"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("6"),
            SimboloMoeda + QStringLiteral(" Venda"), SimboloMoeda + QStringLiteral(" Revenda"),
            SimboloMoeda + QStringLiteral(" Promoção"), SimboloMoeda + QStringLiteral(" Prom Revenda"),
            QStringLiteral("Extra 1"), QStringLiteral("Extra 2"), QStringLiteral("Extra 3"),
            QStringLiteral("Nota de Venda"), QStringLiteral("Nota de Compra"), QStringLiteral("Orçamento"),
            QStringLiteral("Ordem de Serviço"), QStringLiteral("Entrada Interna"), QStringLiteral("Saída Interna"),
            QStringLiteral("Pedido Cliente"), QStringLiteral("Devolução do Cliente"),
            QStringLiteral("Devolução pro Fornecedor"), QStringLiteral("Configure dados para o Rodapé (1)"),
            QStringLiteral("Configure dados para o Rodapé (2)"), QStringLiteral("Extra 1"), QStringLiteral("Extra 2"),
            QStringLiteral("Extra 3"), QStringLiteral("30")};
        QStringList literais;
        // Each text goes through ColocarAspas before it is joined into the statement, the numbers
        // kept as text included. The 60 is added bare between the two loops because its column
        // stands between theirs.
        for (const QString &v : valores) literais << ColocarAspas(v);
        literais << QStringLiteral("60");  // VendedorMovelDiasManterRegistro
        for (const QString &v : depois) literais << ColocarAspas(v);
        ExecutaSql(QStringLiteral("insert into configgeral (pais,empresa,enderecoempresa1,enderecoempresa2,"
                                  "titulovendedor,decimais,cidadeempresa,formatodata,VendedorMovelDiasManterRegistro,"
                                  "ajustecodigoposicao,ajustecodigocomprimento,ajusteqtdeposicao,"
                                  "ajusteqtdecomprimento,nomeprecovenda,nomeprecorevenda,nomeprecopromocao,"
                                  "nomeprecopromocaorevenda,nomeextra1,nomeextra2,nomeextra3,titulovenda,"
                                  "titulocompra,tituloorcamento,tituloordemservico,tituloentinterna,"
                                  "titulosaiinterna,titulopedido,titulodevcliente,titulodevfornecedor,Rodape1,"
                                  "Rodape2,NomeMovimentoExtra1,NomeMovimentoExtra2,NomeMovimentoExtra3,"
                                  "DiasValidade)  VALUES (") +
                       literais.join(QLatin1Char(',')) + ")",
                   &rede, true);
    }

    // 2. and 3. The option rows.
    if (!m_criandoCfBlob && !ExisteArquivoMySql(rede, QStringLiteral("select id_cfblob from cfblob limit 0,1"))) {
        // While this flag is up, CriaCfBlob does not create configgeral in its turn. The guard
        // above is the mirror of it: with m_criandoCfBlob up, this method was called from
        // CriaCfBlob, which will fill the options itself once it gets control back. The flag must
        // come down right after the call, or a later CriaCfBlob would skip creating a missing
        // configgeral.
        m_criandoConfigGeral = true;
        CriaCfBlob(conexao);
        m_criandoConfigGeral = false;
    }
    // Runs on each pass, so it has to bear repetition: when CriaCfBlob was called just above, it
    // has already run once at the end of that method. When CriaCfBlob is the caller instead, it
    // runs here while cfblob exists but has no rows yet, and again after they are inserted.
    AtualizaCfBlob();

    // 4. Blanks of older versions.
    QSqlQuery q;
    // The columns are read by number below: 0 recno, 1 pais, 2 titulovendedor, 3 metodocustomedio,
    // 4 modeloNfe. Changing the select means renumbering those reads. A failed query or an empty
    // table skips the whole step.
    if (AbreSql(q, &rede, QStringLiteral("select recno,pais,titulovendedor,metodocustomedio,modeloNfe from configgeral "
                                         "limit 0,1")) &&
        q.next()) {
        // The missing settings are gathered into one update. With pais filled and the other two
        // blank, the list holds metodocustomedio and modeloNfe and a single statement sets both.
        // With nothing missing the statement is not sent, as an empty set clause would be a syntax
        // error. A row inserted in step 1 passes through here as well, because that insert gives
        // neither metodocustomedio nor modeloNfe.
        QStringList ajustes;
        if (TextoVazio(q.value(1))) ajustes << QStringLiteral("pais=") + ColocarAspas(QStringLiteral("BRASIL"));
        if (TextoVazio(q.value(3)))
            ajustes << QStringLiteral("metodocustomedio=") + ColocarAspas(QStringLiteral("Aritmética"));
        if (TextoVazio(q.value(4)))
            ajustes << QStringLiteral("modeloNfe=") + ColocarAspas(QStringLiteral("(55)(65)(01)(02)"));
        if (!ajustes.isEmpty())
            ExecutaSql(QStringLiteral("update configgeral set ") + ajustes.join(QLatin1Char(',')) +
                           " where recno=" + ColocarAspas(q.value(0).toString()),
                       &rede);
        // A blank titulovendedor is taken as the sign that this whole group was never set, so all
        // six columns are written without looking at what the other five hold. The default row of
        // step 1 already has a titulovendedor and does not come in here. The value tested is the
        // one fetched before the update above. The statement has no where clause and relies on
        // configgeral having a single row.
        if (TextoVazio(q.value(2)))
            ExecutaSql(QStringLiteral("update configgeral set ajustecodigoposicao=") +
                           ColocarAspas(QStringLiteral("1")) +
                           ",ajustecodigocomprimento=" + ColocarAspas(QStringLiteral("14")) +
                           ",tipoclinica=" + ColocarAspas(QStringLiteral("Dentária")) +
                           ",ajusteqtdeposicao=" + ColocarAspas(QStringLiteral("15")) +
                           ",titulovendedor=" + ColocarAspas(QStringLiteral("Responsável / Vendedor")) +
                           ",ajusteqtdecomprimento=" + ColocarAspas(QStringLiteral("6")),
                       &rede);
    }
}

// Creates the option table and, when it is empty, fills it with one row per option name, taken
// from the old text in configgeral or else from the catalogue in Variaveis. A table that holds
// even one row skips the filling and goes straight to AtualizaCfBlob.
void TGenericoDb::CriaCfBlob(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_cfblob", "int"}, {"configuracao", "varchar", "250"},
                  {"principal", "varchar", "100"}, {"secundario", "varchar", "170"},
                  {"terciario", "varchar", "170"}, {"quaternario", "varchar", "170"},
                  {"mobile", "varchar", "80"}, {"nome", "varchar", "80"}, {"status", "varchar", "1"},
                  {"testado", "varchar", "1"}, {"data", "date"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("cfblob"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("cfblob"), QStringLiteral("Id_cfblob"), QStringLiteral("Id_cfblob"));
    CriaIndice(NomeConexao, QStringLiteral("cfblob"), QStringLiteral("cfblobnome"), QStringLiteral("nome"));
    // MySQL can use a composite index from its first column onwards, so the order here counts: a
    // search by principal, or by principal and secundario, can use it, while one by terciario
    // alone cannot.
    CriaIndice(NomeConexao, QStringLiteral("cfblob"), QStringLiteral("cfblobTot"),
               QStringLiteral("principal,secundario,terciario,quaternario"));
    if (!ZvDb) return;
    ConexaoBanco &rede = RedeOu(conexao);

    // If nothing could be inserted, for instance because there was neither an old text nor a
    // catalogue, the table is still empty at the next call and the filling is tried again.
    if (TabelaVazia(QStringLiteral("cfblob"), QStringLiteral("recno"), QString(), QString(), false, &rede)) {
        // 1.
        if (!m_criandoConfigGeral && !ExisteFieldMySql(rede, QStringLiteral("configgeral"), QStringLiteral("recno"))) {
            // Reached when this method runs first on a database without configgeral, whose text is
            // read just below. With the flag up, CriaConfigGeral creates its table and default row
            // but leaves cfblob alone, and control returns here to go on with the options. Without
            // the flag it could call CriaCfBlob again before the first call had inserted a row.
            m_criandoCfBlob = true;
            CriaConfigGeral(conexao);
            m_criandoCfBlob = false;
        }
        // 2. The option text of an older version wins over the catalogue.
        const QString antigo =
            RetornaValorSql(QStringLiteral("select configuracao from configgeral limit 0,1"), &rede);
        // A text of blanks alone counts as no old text. The choice made here holds for the whole
        // list: old lines and catalogue lines are never mixed, and it also decides further down
        // where the status comes from.
        const bool textoAntigo = !antigo.trimmed().isEmpty();
        // Three cases in order: the lines of the old text, the catalogue if Variaveis exists, or
        // an empty list. With the empty list the loop below adds nothing, and no null pointer is
        // touched.
        const QStringList linhas = textoAntigo ? LinhasTexto(antigo)
                                   : Variaveis   ? Variaveis->ConfigBase
                                                 : QStringList();
        // 3. Each option not yet stored, in the order of its lines, the first line of a name
        // winning: the stored names are read once and the new rows go in a few statements, as the
        // first access gives a user its rights, not a read and a write per option.
        QSet<QString> guardados;
        // The set does two jobs: it holds the names found in the table and then takes in each new
        // name as it is accepted, which is how a second line of the same name is caught before
        // anything is written. If the names cannot be read, no option is inserted.
        QSqlQuery nomes;
        if (AbreSql(nomes, &rede, QStringLiteral("select nome from cfblob"))) {
            while (nomes.next()) guardados.insert(ChaveCatalogo(nomes.value(0).toString()));
            QStringList valores;
            for (const QString &linha : linhas) {
                if (linha.trimmed().isEmpty()) continue;
                // The parsed line supplies the separate columns, and from the catalogue its status
                // is kept as parsed. For an old text the status is decided from the raw line
                // instead: "[T]" anywhere in it gives T, and a line without that exact mark, lower
                // case included, gives F.
                LinhaCatalogo l = LerLinhaOpcao(linha);
                if (textoAntigo)
                    l.status = linha.contains(QLatin1String("[T]")) ? QStringLiteral("T") : QStringLiteral("F");
                // Stored and new names are compared through the same ChaveCatalogo, so both sides
                // must keep using it. The key serves for comparison only; the row gets l.nome
                // itself. If two lines yield the same key, the first is queued with its status and
                // the second is dropped, even if its status differs.
                const QString chave = ChaveCatalogo(l.nome);
                if (guardados.contains(chave)) continue;
                guardados.insert(chave);
                // One bracketed group of eight values, in the order of the column list given to
                // InserirEmLotes below. The second value is the whole line as read, not a parsed
                // part, so the original text of the option stays in configuracao beside its split
                // fields.
                valores << QStringLiteral("(") + ColocarAspas(l.nome) + "," + ColocarAspas(linha) + "," +
                               ColocarAspas(l.principal) + "," + ColocarAspas(l.secundario) + "," +
                               ColocarAspas(l.terciario) + "," + ColocarAspas(l.quaternario) + "," +
                               ColocarAspas(l.mobile) + "," + ColocarAspas(l.status) + ")";
            }
            // The lambda borrows rede by reference, so it is meant for use during this call and
            // not to be kept. The column list leaves out id_cfblob; the update that follows copies
            // recno into it, which can only be done once the rows exist and have their recno.
            InserirEmLotes([&rede](const QString &sql) { return ExecutaSql(sql, &rede); },
                           QStringLiteral("insert into cfblob (nome,configuracao,principal,secundario,terciario,"
                                          "quaternario,mobile,status) VALUES "),
                           valores);
        }
        // 4.
        ExecutaSql(QStringLiteral("update cfblob set id_cfblob=recno where id_cfblob is null or id_cfblob=") +
                       ColocarAspas(QString()),
                   &rede, true);
    }
    // Stands outside the test for an empty table, so a database whose options were stored long ago
    // passes through it too.
    AtualizaCfBlob();
}

// The single row is inserted only into an empty table, so saved settings are never replaced here.
// The insert names no setting, which leaves them all unset until someone saves them, and the null
// leaves the choice of recno to the database.
void TGenericoDb::CriaConfigMaroki(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"SindicatoLogoTop", "longblob"}, {"SindicatoLogoBot", "longblob"},
                  {"ExtratoEmpresa", "varchar", "15"}, {"ExtratoContaDeposito", "varchar", "20"},
                  {"ExtratoContaSaque", "varchar", "20"}, {"ExtratoCustoPrincipal", "varchar", "30"},
                  {"ExtratoCustoSecundario", "varchar", "30"}, {"AjusteCustoSecundario", "varchar", "30"},
                  {"AjusteCustoPrincipal", "varchar", "30"}, {"AjusteContaCorrente", "varchar", "20"},
                  {"AjusteFormaPagamento", "varchar", "30"}, {"CobEndereco", "varchar", "90"},
                  {"CobCidadeEstado", "varchar", "60"}, {"CobCep", "varchar", "20"},
                  {"CobMensagemCarta", "varchar", "120"}, {"Cobemail", "varchar", "120"},
                  {"Cobtelefone", "varchar", "80"}, {"CobEncargos", "double", "12,4"},
                  {"FtpPasta", "varchar", "50"}, {"FtpEndereco", "varchar", "50"},
                  {"FtpUsuario", "varchar", "50"}, {"FTPSenha", "varchar", "50"},
                  {"FtpPastaCliente", "varchar", "50"}, {"FtpEnderecoCliente", "varchar", "50"},
                  {"FtpUsuarioCliente", "varchar", "50"}, {"FTPSenhaCliente", "varchar", "50"},
                  {"FtpPastaFinanceiro", "varchar", "50"}, {"FtpEnderecoFinanceiro", "varchar", "50"},
                  {"FtpUsuarioFinanceiro", "varchar", "50"}, {"FTPSenhaFinanceiro", "varchar", "50"},
                  {"Pop3Servidor", "varchar", "50"}, {"Pop3Conta", "varchar", "50"},
                  {"Pop3Senha", "varchar", "50"}, {"Pop3Email", "varchar", "100"},
                  {"Pop3Porta", "varchar", "10"}, {"atendimentosexcludentescliente", "longblob"},
                  {"atendimentosexcludentesatendimento", "longblob"}, {"parlivotempolimiteaberto", "int"},
                  {"SmtpServidor", "varchar", "50"}, {"SmtpConta", "varchar", "50"},
                  {"SmtpSenha", "varchar", "50"}, {"SmtpTipoLogin", "varchar", "30"},
                  {"SmtpPorta", "varchar", "10"}, {"tempopastadesativada", "int"},
                  {"BoletoValor", "double", "16,4"}, {"BoletoValorBronze", "double", "16,4"},
                  {"empresaatendimentoavulso", "varchar", "15"}, {"validadesalariominimo", "date"},
                  {"ValorSalarioMinimo", "double", "16,4"}, {"RodapePreconuvens", "blob"},
                  {"RodapePrecoweb", "blob"}, {"RodapePrecodesktop", "blob"},
                  {"ProjetoAlertaOcorrencia", "int"}, {"ConversaoFidelidade", "double", "16,4"},
                  {"FormaPagamentoFidelidade", "varchar", "30"}, {"PosVendaDias1", "int"},
                  {"PosVendaDias2", "int"}, {"PosVendaDias3", "int"}, {"PosVendaDias4", "int"},
                  {"PosVendaDias5", "int"}, {"PosVendaDias6", "int"}, {"pontobatido", "longblob"},
                  {"datapontobatido", "date"}, {"CentralPastaRede", "varchar", "100"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("configmaroki"), conexao);
    if (!ZvDb) return;
    ConexaoBanco &rede = RedeOu(conexao);
    // One blank row, which the settings loads read.
    if (TabelaVazia(QStringLiteral("configmaroki"), QStringLiteral("recno"), QString(), QString(), false, &rede))
        ExecutaSql(QStringLiteral("insert into configmaroki (recno) VALUES (null)"), &rede);
}

// Works in two stages: an empty table gets its one row, then that row is read back and its two
// long texts are filled if blank. The insert does not give those texts, so a new row receives them
// in the same call, while an older row with blank texts receives them without being inserted
// again.
void TGenericoDb::CriaConfigSumavia(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"CprNfeServicoCodigoServico", "varchar", "11"},
                  {"BaixaCentroResultadoTarifa", "varchar", "30"}, {"BaixaPlanoContaTarifa", "varchar", "30"},
                  {"BaixaCentroResultadoJuros", "varchar", "30"}, {"BaixaPlanoContaJuros", "varchar", "30"},
                  {"CustoPrincipaldefaultP", "varchar", "30"}, {"CustoSecundariodefaultP", "varchar", "30"},
                  {"FormaPagamentodefaultP", "varchar", "30"}, {"HistoricodefaultC", "varchar", "90"},
                  {"HistoricodefaultP", "varchar", "90"}, {"ContaClientedefaultP", "varchar", "20"},
                  {"ClientedefaultP", "varchar", "60"}, {"LancamentodefaultP", "varchar", "15"},
                  {"CustoPrincipaldefaultR", "varchar", "30"}, {"CustoSecundariodefaultR", "varchar", "30"},
                  {"FormaPagamentodefaultR", "varchar", "30"}, {"HistoricodefaultR", "varchar", "90"},
                  {"ContaClientedefaultR", "varchar", "20"}, {"ClientedefaultR", "varchar", "60"},
                  {"LancamentodefaultR", "varchar", "15"}, {"ComissaoPrincipal", "varchar", "30"},
                  {"ComissaoSecundario", "varchar", "30"}, {"ComissaoForma", "varchar", "30"},
                  {"ComissaoConta", "varchar", "20"}, {"ComissaoLancamento", "varchar", "15"},
                  {"AngolaNif", "varchar", "20"}, {"ClienteExtra1", "varchar", "20"},
                  {"ClienteExtra2", "varchar", "20"}, {"LimiteInicialCliente", "double", "10,4"},
                  {"Parcela1", "int"}, {"Parcela2", "int"}, {"Parcela3", "int"}, {"Parcela4", "int"},
                  {"Parcela5", "int"}, {"Parcela6", "int"}, {"Parcela7", "int"},
                  {"BoletoFormaPagamento", "varchar", "30"}, {"BoletoContacorrente", "varchar", "20"},
                  {"BoletoCentroResultado", "varchar", "30"}, {"BoletoPlanoConta", "varchar", "30"},
                  {"VendaFormaPagamento", "varchar", "30"}, {"VendaContaCliente", "varchar", "20"},
                  {"VendaCustoPrincipal", "varchar", "30"}, {"VendaCustoSecundario", "varchar", "30"},
                  {"VendaVendedor", "varchar", "40"}, {"CompraFormaPagamento", "varchar", "30"},
                  {"CompraContaCliente", "varchar", "20"}, {"CompraCustoPrincipal", "varchar", "30"},
                  {"CompraCustoSecundario", "varchar", "30"}, {"CompraVendedor", "varchar", "40"},
                  {"MultaAtraso", "double", "12,4"}, {"JurosMora", "double", "12,4"},
                  {"DiasAtrasoBloqueio", "int"}, {"CartaoPrincipal", "varchar", "30"},
                  {"CartaoSecundario", "varchar", "30"}, {"TextoCarta1", "longblob"},
                  {"TextoCarta2", "longblob"}, {"TextoCarta3", "longblob"}, {"TextoCarta4", "longblob"},
                  {"TextoCarta5", "longblob"}, {"ModeloContrato1", "longblob"}, {"LogoContrato1", "longblob"},
                  {"Contrato1Nome", "varchar", "20"}, {"Contrato1TipoCabecalho", "varchar", "1"},
                  {"ModeloContrato2", "longblob"}, {"LogoContrato2", "longblob"},
                  {"Contrato2Nome", "varchar", "20"}, {"ModeloContrato3", "longblob"},
                  {"LogoContrato3", "longblob"}, {"Contrato3Nome", "varchar", "20"},
                  {"ModeloContrato4", "longblob"}, {"LogoContrato4", "longblob"},
                  {"Contrato4Nome", "varchar", "20"}, {"InstrucaoDeposito", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("configsumavia"), conexao);
    if (!ZvDb) return;
    ConexaoBanco &rede = RedeOu(conexao);
    const QString crlf = QStringLiteral("\r\n");

    if (TabelaVazia(QStringLiteral("configsumavia"), QStringLiteral("recno"), QString(), QString(), false, &rede))
        ExecutaSql(QStringLiteral("insert into configsumavia (ClienteExtra1,clienteextra2,angolanif) VALUES (") +
                       ColocarAspas(QStringLiteral("Extra1 Configure")) + "," +
                       ColocarAspas(QStringLiteral("Extra2 Configure")) + "," + ColocarAspas(QStringLiteral("NIF")) +
                       ")",
                   &rede, true);

    // The default texts go only where the user has written none.
    QSqlQuery q;
    // This read must come after the insert, or a new table would show no row. The result is kept
    // because a query without a current row returns an invalid value, which TextoVazio would take
    // as blank: without the test, a failed read would overwrite a text the user had written.
    const bool linha =
        AbreSql(q, &rede, QStringLiteral("select textocarta1,instrucaodeposito from configsumavia limit 0,1")) &&
        q.next();
    // The two texts are tested apart. If the user has written the letter but no deposit
    // instructions, the letter stays and only the instructions are filled in below.
    if (linha && TextoVazio(q.value(0))) {
        const QString carta =
            QStringLiteral("  Gentileza entrar em contato através dos números (XX) (yyyy-yyyy) / (zzzz) em horário "
                           "comercial de 08:00 as 18:00 de segunda a sexta para que possamos regularizar a situação.") +
            crlf +
            QStringLiteral("Caso já tenha efetuado o pagamento, favor desconsiderar o aviso e envoar comprovante de "
                           "pagamento, para que possamos atualizar nossos registros") +
            crlf +
            QStringLiteral("  Mantenha os pagamentos em dia e evite suspensão dos serviços e registro do seu débito no "
                           "serviço de proteção ao crédito.");
        ExecutaSql(QStringLiteral("update configsumavia set textocarta1=") + ColocarAspas(carta), &rede, true);
    }
    // Still reads the row fetched before the first update, which does not touch this column. The X
    // and y runs in the text are stored as they stand and remain until someone edits them.
    if (linha && TextoVazio(q.value(1))) {
        const QString instrucao =
            QStringLiteral("1 - Sempre identifique seu depósito com o CPF ou CNPJ do sacado.") + crlf +
            QStringLiteral("2 - Pague em dia para evitar multas e juros.") + crlf +
            QStringLiteral("3 - Juros de X,XXX % ao dia.") + crlf +
            QStringLiteral("4 - Nosso financeiro. Telefones (XX) yyyy-yyyy / (XX) yyyy-yyyy, e-mail "
                           "xxxxxx@xxxxxx.com.br");
        ExecutaSql(QStringLiteral("update configsumavia set instrucaodeposito=") + ColocarAspas(instrucao), &rede,
                   true);
    }
}

// Same pattern as the other one-row tables: the row is added only when there is none. Its
// pastausotablet is written as an empty text, and the other columns are not given a value.
void TGenericoDb::CriaConfigTablet(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"pastausotablet", "varchar", "100"},
                  {"conexaoutilizada", "varchar", "15"}, {"Tabletemailrelatorio", "varchar", "100"},
                  {"VidaExtratoPapel", "varchar", "60"}, {"pizzasubgrupo", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("configtablet"), conexao);
    if (!ZvDb) return;
    ConexaoBanco &rede = RedeOu(conexao);
    if (TabelaVazia(QStringLiteral("configtablet"), QStringLiteral("recno"), QString(), QString(), false, &rede))
        ExecutaSql(QStringLiteral("insert into configtablet (pastausotablet) VALUES (") + ColocarAspas(QString()) + ")",
                   &rede);
}

// Unlike the methods that return on a null ZvDb, this one keeps the connection as a pointer, so a
// caller that passes its own gets the unique key even before the global object exists. With
// neither, the table and its index are requested and the key is left for a later call.
void TGenericoDb::CriaMaquinaRede(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Data", "date"}, {"NumeroSerie", "varchar", "50"},
                  {"Maquina", "varchar", "2"}, {"Operador", "varchar", "40"}, {"Empresa", "varchar", "15"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("maquinarede"), conexao);
    AposCriarTabela(NomeConexao, QStringLiteral("maquinarede"));
    CriaIndice(NomeConexao, QStringLiteral("maquinarede"), QStringLiteral("NumeroSerieMaquina"),
               QStringLiteral("NumeroSerie,maquina"));
    // One row per number, so that two stations cannot take the same one. A database that already
    // holds a number twice keeps working without the key (the statement fails and is logged).
    ConexaoBanco *rede = conexao ? conexao : (ZvDb ? &ZvDb->Rede : nullptr);
    // MySQL lists an index there with one row per indexed column, so this one-column key counts 1
    // when present and 0 when absent. Limiting the search to database() keeps a table of the same
    // name in another schema from being counted. Only the exact text 0 leads to the alter; any
    // other answer, an empty one included, leaves the table as it is. The key admits several rows
    // whose maquina is NULL, since MySQL does not treat NULLs as duplicates.
    if (rede && RetornaValorSql(QStringLiteral("select count(*) from information_schema.statistics where "
                                               "table_schema=database() and table_name='maquinarede' and "
                                               "index_name='MaquinaUnica'"),
                                rede) == QLatin1String("0"))
        ExecutaSql(QStringLiteral("alter table maquinarede add unique key MaquinaUnica (maquina)"), rede, false, true);
}

// The connection argument is ignored, because this table belongs to the station's local database
// and not to the network one.
void TGenericoDb::CriaMaq(ConexaoBanco *) {
    DefineCampos({{"Recno", "int"}, {"numero", "varchar", "2"}});
    CriaArquivoSql(QStringLiteral("local"), QStringLiteral("maq"));
    // Until the station has a code there is nothing to record, so the table stays as it is and the
    // row is added by a call made once CodigoMaquina is set.
    if (!ZvDb || CodigoMaquina.isEmpty()) return;
    QSqlQuery q;
    // The insert needs a query that worked and found no row; a failed query inserts nothing. With
    // code 07 the first call adds the row and later calls find it. Should the code become 08, a
    // second row joins the first, as none is removed here.
    if (AbreSql(q, &ZvDb->Local, QStringLiteral("select recno from maq where numero=") + ColocarAspas(CodigoMaquina)) &&
        !q.next())
        ExecutaSql(QStringLiteral("insert into maq (numero) VALUES (") + ColocarAspas(CodigoMaquina) + ")",
                   &ZvDb->Local, true);
}

// Creates the table and no row, so it needs no test of ZvDb.
void TGenericoDb::CriaMigraTxt(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Estoque", "blob"}, {"Cliente", "blob"}, {"fornecedor", "blob"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("migratxt"), conexao);
}

// The table starts empty. Its indexes cover numero and segundos one by one, so a search by either
// column can use one.
void TGenericoDb::CriaRandomico(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"numero", "varchar", "10"}, {"datahora", "datetime"},
                  {"segundos", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("randomico"), conexao);
    CriaIndice(NomeConexao, QStringLiteral("randomico"), QStringLiteral("numero"), QStringLiteral("numero"));
    CriaIndice(NomeConexao, QStringLiteral("randomico"), QStringLiteral("segundos"), QStringLiteral("segundos"));
}

void TGenericoDb::CriaDadosFtp(ConexaoBanco *conexao) {
    DefineCampos({{"FtpHost", "varchar", "40"}, {"FtpUser", "varchar", "60"}, {"FtpSenha", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("DadosFtp"), conexao);
    if (!ZvDb) return;
    // The account of the maker's file server comes from the settings, never from the code; its
    // password sealed where the station has the company's key (else sealed at a later save).
    QString senha = SenhaArquivosFabricante, erro;
    // The tests run from left to right, so sealing is tried only with a key present and a password
    // that is not empty. Otherwise senha keeps the value it started with. When sealing fails,
    // senha is set back to the configured password, since the call may have written to it; erro is
    // not used afterwards, and the insert goes on either way.
    if (TemChaveSenhas() && !SenhaArquivosFabricante.isEmpty() &&
        !SelarSenhaDigitada(RedeOu(conexao), QStringLiteral("dadosftp"), QStringLiteral("FtpSenha"),
                            SenhaArquivosFabricante, senha, erro))
        senha = SenhaArquivosFabricante;
    ExecutaSql(QStringLiteral("insert into dadosftp (ftphost,ftpuser,ftpsenha) VALUES (") +
                   ColocarAspas(HostArquivosFabricante) + "," + ColocarAspas(UsuarioArquivosFabricante) + "," +
                   ColocarAspas(senha) + ")",
               &RedeOu(conexao));
}

}  // namespace zv
