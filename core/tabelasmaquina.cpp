/*
 * Builds the names of the tables that belong to one workstation and creates or fills the
 * configuration tables behind them. The machine code is appended to each base name and the result
 * kept in global strings, which the table-making methods then read, so DefinirTabelasMaquina has
 * to run before them with a valid code. CriaConfigMaq drives the local part: it takes over an
 * unsuffixed configgrl if one is there, brings the columns up to date, seeds defaults and ends
 * with the option table. Defaults and options are inserted only while their table is empty, so
 * later runs keep what the user has set.
 */
#include "core/tabelasmaquina.h"

#include "core/avisos.h"
#include "core/catalogo.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/sincronizacatalogo.h"
#include "database/zvdb.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

namespace zv {

// Full table names, empty at start-up and filled by DefinirTabelasMaquina through the pointers
// listed in TabelasMaquina. A new global here also needs its entry in that list, otherwise it
// stays empty and NomeTabelaMaquina cannot find it.
QString TabelaConfigGrl;
QString TabelaCfGrlBlob;
QString TabelaVenTp;
QString TabelaTempMoviment;
QString TabelaTempMoviTot;
QString TabelaGradeMovimento;
QString TabelaImpDup;
QString TabelaIcTarefa;
QString TabelaDadosNf;
QString TabelaItBalcao;
QString TabelaItPet;
QString TabelaPetServico;
QString TabelaAjuste;
QString TabelaAjustePreco;
QString TabelaCfBalcao;
QString TabelaBrisolAlerta;
QString TabelaTempEmpresaV;
QString TabelaTempDre;
QString TabelaMarca;
QString TabelaTempAnalitic;
QString TabelaTempSangria;
QString TabelaTempGeral;
QString TabelaTempRecPag;
QString TabelaTempVidro;
QString TabelaTempPagar;
QString TabelaTempTermPizza;
QString TabelaTempPizza;
QString TabelaTempSysFun;
QString TabelaTempFimDia;
QString TabelaTempGraficoMes;
QString TabelaTempTotGrafico;
QString TabelaTempGrafico;
QString TabelaTempTexto;
QString TabelaTempCodBarra;
QString TabelaTempEtiqueta;
QString TabelaTempBoleto;
QString TabelaTempSaldo;
QString TabelaTempGrafExtrat;
QString TabelaTempExtrato;
QString TabelaTempParcela;
QString TabelaTempSerial;
QString TabelaTempDiaSemana;
QString TabelaTempDistr;
QString TabelaTempVelocidade;
QString TabelaTempResumoRevenda;
QString TabelaTempKit;
QString TabelaTempImpTab;
QString TabelaTempSangriaOf;
QString TabelaTempFormaPagar;
QString TabelaTempReceber;
QString TabelaTemp61R;
QString TabelaTemp61;
QString TabelaTempSintegra;
QString TabelaTempFluxo;
QString TabelaTempCustos;
QString TabelaTempTotPri;
QString TabelaTempMaster;
QString TabelaTempAgenda;
QString TabelaTempTotMes;
QString TabelaTempRadio;
QString TabelaTempIcExe;
QString TabelaTempMkt;
QString TabelaTempTabSal;
QString TabelaTempTotAnali;
QString TabelaTempDetalhe;
QString TabelaTempVenda;
QString TabelaTempVendaDet;
QString TabelaTempTotalMkt;
QString TabelaTempProd;
QString TabelaTempMatPrima;
QString TabelaTempGiro;
QString TabelaTempTree;

// Pairs each base name with the address of the global that holds the full name, so one loop can
// set them all and another can search them. The entries are const but the strings they point to
// are not. The array is static because the span returned only refers to it and must outlive the
// call.
std::span<const TabelaMaquina, QuantidadeTabelasMaquina> TabelasMaquina() {
    // The declared size is part of the span's type. One entry too many stops the build, but one
    // too few compiles and leaves a last entry with null pointers, which the loops over the list
    // would dereference; change the constant together with the list.
    static const TabelaMaquina tabelas[QuantidadeTabelasMaquina] = {
    {"tempmoviment", &TabelaTempMoviment},
    {"tempmovitot", &TabelaTempMoviTot},
    {"grademovimento", &TabelaGradeMovimento},
    {"impdup", &TabelaImpDup},
    {"ictarefa", &TabelaIcTarefa},
    {"configgrl", &TabelaConfigGrl},
    {"cfgrlblob", &TabelaCfGrlBlob},
    {"ventp", &TabelaVenTp},
    {"dadosnf", &TabelaDadosNf},
    {"itbalcao", &TabelaItBalcao},
    {"itpet", &TabelaItPet},
    {"petservico", &TabelaPetServico},
    {"ajuste", &TabelaAjuste},
    {"ajustepreco", &TabelaAjustePreco},
    {"cfbalcao", &TabelaCfBalcao},
    {"brisolalerta", &TabelaBrisolAlerta},
    {"tempempresav", &TabelaTempEmpresaV},
    {"tempdre", &TabelaTempDre},
    {"marca", &TabelaMarca},
    {"tempanalitic", &TabelaTempAnalitic},
    {"tempsangria", &TabelaTempSangria},
    {"tempgeral", &TabelaTempGeral},
    {"temprecpag", &TabelaTempRecPag},
    {"tempvidro", &TabelaTempVidro},
    {"temppagar", &TabelaTempPagar},
    {"temptermpizza", &TabelaTempTermPizza},
    {"temppizza", &TabelaTempPizza},
    {"tempsysfun", &TabelaTempSysFun},
    {"tempfimdia", &TabelaTempFimDia},
    {"tempgraficomes", &TabelaTempGraficoMes},
    {"temptotgrafico", &TabelaTempTotGrafico},
    {"tempgrafico", &TabelaTempGrafico},
    {"temptexto", &TabelaTempTexto},
    {"tempcodbarra", &TabelaTempCodBarra},
    {"tempetiqueta", &TabelaTempEtiqueta},
    {"tempboleto", &TabelaTempBoleto},
    {"tempsaldo", &TabelaTempSaldo},
    {"tempgrafextrat", &TabelaTempGrafExtrat},
    {"tempextrato", &TabelaTempExtrato},
    {"tempparcela", &TabelaTempParcela},
    {"tempserial", &TabelaTempSerial},
    {"tempdiasemana", &TabelaTempDiaSemana},
    {"tempdistr", &TabelaTempDistr},
    {"tempvelocidade", &TabelaTempVelocidade},
    {"tempresumorevenda", &TabelaTempResumoRevenda},
    {"tempkit", &TabelaTempKit},
    {"tempimptab", &TabelaTempImpTab},
    {"tempsangriaof", &TabelaTempSangriaOf},
    {"tempformapagar", &TabelaTempFormaPagar},
    {"tempreceber", &TabelaTempReceber},
    {"temp61r", &TabelaTemp61R},
    {"temp61", &TabelaTemp61},
    {"tempsintegra", &TabelaTempSintegra},
    {"tempfluxo", &TabelaTempFluxo},
    {"tempcustos", &TabelaTempCustos},
    {"temptotpri", &TabelaTempTotPri},
    {"tempmaster", &TabelaTempMaster},
    {"tempagenda", &TabelaTempAgenda},
    {"temptotmes", &TabelaTempTotMes},
    {"tempradio", &TabelaTempRadio},
    {"tempicexe", &TabelaTempIcExe},
    {"tempmkt", &TabelaTempMkt},
    {"temptabsal", &TabelaTempTabSal},
    {"temptotanali", &TabelaTempTotAnali},
    {"tempdetalhe", &TabelaTempDetalhe},
    {"tempvenda", &TabelaTempVenda},
    {"tempvendadet", &TabelaTempVendaDet},
    {"temptotalmkt", &TabelaTempTotalMkt},
    {"tempprod", &TabelaTempProd},
    {"tempmatprima", &TabelaTempMatPrima},
    {"tempgiro", &TabelaTempGiro},
    {"temptree", &TabelaTempTree},
    };
    return tabelas;
}

// Looks the base name up without regard to case and returns the current content of its global.
// With code "a1", "TempDre" gives "tempdrea1". An empty result means either an unknown base or
// that the names are not set, for want of a valid machine code, so callers cannot tell the two
// apart.
QString NomeTabelaMaquina(const QString &base) {
    for (const TabelaMaquina &t : TabelasMaquina())
        if (base.compare(QLatin1String(t.base), Qt::CaseInsensitive) == 0) return *t.global;
    return QString();
}

// One lower-case letter followed by one digit: "a1" passes, while "A1", "a10" and an empty code do
// not. Capitals are refused here because DefinirTabelasMaquina lowers the code before asking.
bool CodigoMaquinaValido(const QString &codigo) {
    static const QRegularExpression forma(QStringLiteral("^[a-z][0-9]$"));
    return forma.match(codigo).hasMatch();
}

// Sets every per-machine name from CodigoMaquina, then makes sure the grid movement table exists
// for this machine. Calling it again after the code changes rebuilds all the names. The names are
// set even when there is no database object yet; only the table creation depends on one.
void DefinirTabelasMaquina() {
    // The lowered code is written back to the global, so the later uses of CodigoMaquina, such as
    // numerocaixa in the configuration row, agree with the suffix of the table names.
    CodigoMaquina = CodigoMaquina.toLower();
    const bool valido = CodigoMaquinaValido(CodigoMaquina);
    // An invalid code clears every name instead of leaving the old ones, so nothing goes on using
    // another machine's tables. NomeMaquinaValido later refuses the empty names.
    for (const TabelaMaquina &t : TabelasMaquina())
        *t.global = valido ? QLatin1String(t.base) + CodigoMaquina : QString();
    // Past this point SQL is run, so a valid code and a live ZvDb are required, and any non-empty
    // ModoNuvem skips the creation. The test of ZvDb must come before its Rede connection is used
    // below.
    if (!valido || !ModoNuvem.isEmpty() || !ZvDb) return;
    // A table already there ends the method, which means the index below is requested only on the
    // run that creates the table.
    if (ExisteArquivoMySql(ZvDb->Rede, QStringLiteral("select recno from ") + TabelaGradeMovimento + " limit 0,1"))
        return;
    // An empty copy of the shared grid movement's columns, without rows or indexes.
    ExecutaSql(QStringLiteral("create table if not exists ") + TabelaGradeMovimento +
               " select * from grademovimento limit 0,0");
    // Needed as a separate step because a table made with "create table ... select" does not take
    // over the source's indexes.
    CriaIndice(QStringLiteral("rede"), TabelaGradeMovimento, QStringLiteral("id_venid_gra"),
               QStringLiteral("id_vendadet,id_grade"));
}

namespace {

// Per-machine names carry the machine code, which comes from data.
bool NomeMaquinaValido(const QString &tabela) {
    // The callers lower the name first, since capitals fail this pattern. The minimum of one
    // character catches the empty names left by an invalid machine code, and 64 is the longest
    // table name MySQL accepts. The check matters because the name is joined to the SQL text
    // without quotes; the user is told of a refusal here, so callers just return.
    static const QRegularExpression nome(QStringLiteral("^[a-z0-9_]{1,64}$"));
    if (nome.match(tabela).hasMatch()) return true;
    MostrarMensagem(QStringLiteral("Nome de tabela inválido: [") + tabela + "]. Verifique o número da máquina.",
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
    return false;
}

// The modules of the product family whose version the installation records.
const char *const ModulosVersao[] = {
    "VersaoSped",      "VersaoEstoque",   "VersaoFinanceiro", "VersaoCobranca",  "VersaoGourmet",
    "VersaoPadaria",   "VersaoOficina",   "VersaoClinica",    "VersaoOtica",     "VersaoPet",
    "VersaoSindicato", "VersaoProducao",  "VersaoFiscal",     "VersaoNfe",       "VersaoNfce",
    "VersaoMobile",    "VersaoTablet",    "VersaoParlivo",    "VersaoBrisol",    "VersaoFarmacia",
    "VersaoVidracaria", "VersaoPosto",    "VersaoAdvocacia",  "VersaoMarketing", "VersaoDelivery",
    "VersaoFastFood",  "VersaoFrenteCaixa", "VersaoContabil", "VersaoRelatorio", "VersaoMigrador",
    "VersaoAgenda",    "VersaoAtividade"};
// Ties the list to its expected length: adding or removing a module stops the build until this
// number is changed too. Each name becomes a column of configversao, so an edit to the list is
// also a change to that table's layout.
static_assert(std::size(ModulosVersao) == 32);

}  // namespace

// Registers the columns of the workstation configuration table without naming the table; the
// CriaArquivoSql call that follows it in CriaConfigMaq does that. Keep the two calls together,
// with no other field definitions between them.
void DefineCamposConfigGrl() {
    // Each entry is name, SQL type and, where the type takes one, size: "14,4" on a double means
    // 14 digits, 4 of them decimals. EfetivaCriacaoConfigLocal inserts into many of these columns
    // by name, in other letter case, which MySQL ignores for columns. ConfiguracaoLocal is read by
    // CriaMaqCfGrlBlob as the source of older option lines. Renaming a column here therefore means
    // changing those statements as well.
    DefineCampos({
        {"Recno", "int"}, {"id_cfblob", "int"}, {"Maquina", "varchar", "2"}, {"VersaoSped", "varchar", "15"}, {"tamanhocelulaagenda", "varchar", "3"},
        {"GourmetMesaFixa", "varchar", "4"}, {"GourmetSetor", "varchar", "20"}, {"GourmetPerfil", "varchar", "20"}, {"GourmetSubGrupoTela", "varchar", "30"}, {"MicroTerminal", "varchar", "20"}, {"MicroTerminalTimeOut", "int"}, {"MicroTerminalQtde", "int"}, {"RefreshMesa", "int"}, {"forcarimpressao", "int"}, {"ImpressoraPadraoLocal", "varchar", "150"}, {"PreContaPapel", "varchar", "60"}, {"ImpressoraPadraoPreConta", "varchar", "150"}, {"ImpressoraPadraoPreContaRede", "varchar", "150"}, {"MsgPreconta01", "varchar", "48"}, {"MsgPreconta02", "varchar", "48"}, {"MsgPreconta03", "varchar", "48"}, {"ImpressoraPadraoBalcaoGourmet", "varchar", "150"}, {"CindoraImagemBalcao", "varchar", "200"}, {"GourmetViasBalcao", "int"}, {"GourmetBalcaoPapel", "varchar", "60"}, {"MsgBalcao01", "varchar", "48"}, {"MsgBalcao02", "varchar", "48"}, {"MsgBalcao03", "varchar", "48"},
        {"VidaImpressoraBoleto", "varchar", "150"}, {"VidaImpressoraContrato", "varchar", "150"}, {"VidaImpressoraFatura", "varchar", "150"}, {"VidaImpressoraCarne", "varchar", "150"}, {"VidaImpressoraComprovante", "varchar", "150"},
        {"GourmetFastFoodPapel", "varchar", "60"}, {"ImpressoraPadraoFastFood", "varchar", "150"}, {"MsgFast01", "varchar", "48"}, {"MsgFast02", "varchar", "48"}, {"MsgFast03", "varchar", "48"}, {"TempoEntrega", "int"}, {"GourmetViasDelivery", "int"}, {"MotoBoyPadrao", "varchar", "40"}, {"Deliverytipopreco", "varchar", "20"}, {"DeliveryPapel", "varchar", "60"}, {"DeliveryModelo", "varchar", "60"}, {"ImpressoraPadraoDelivery", "varchar", "150"}, {"MsgDelivery01", "varchar", "48"}, {"MsgDelivery02", "varchar", "48"}, {"MsgDelivery03", "varchar", "48"}, {"FormaPagamentoAssinatura", "varchar", "30"}, {"portaimpressoramp4000", "varchar", "5"}, {"MesaPadrao", "varchar", "3"}, {"CodigoPesagemAutomatico", "varchar", "11"},
        {"ConfiguracaoLocal", "longblob"}, {"MarokiLogin", "varchar", "15"}, {"MarokiSenha", "varchar", "20"}, {"PortaFiscal", "int"}, {"Fiscal01", "varchar", "48"}, {"Fiscal02", "varchar", "48"}, {"Fiscal03", "varchar", "48"}, {"MetodoAproximacao", "char", "1"}, {"IdentificacaoFiscal", "varchar", "100"}, {"PafVendaPad", "varchar", "1"}, {"FormaPagamentoTroca", "varchar", "30"}, {"FormaPagamentoValeTroco", "varchar", "30"}, {"codigosangria", "varchar", "5"}, {"codigosuprimento", "varchar", "5"}, {"caminhoxmlcliente", "varchar", "100"}, {"caminhoxmlvenda", "varchar", "100"}, {"otm", "varchar", "1"}, {"ModeloDAV", "varchar", "30"}, {"NumeroFabricacao", "varchar", "20"}, {"Numero_Usuario", "varchar", "20"}, {"mf_adicional", "varchar", "1"}, {"Modelo_Ecf", "varchar", "20"}, {"Marca_Ecf", "varchar", "30"}, {"Tipo_Ecf", "varchar", "10"}, {"xxx", "varchar", "1"},
        {"ExecBotao1", "varchar", "240"}, {"ExecBotao2", "varchar", "240"}, {"ExecBotao3", "varchar", "240"}, {"ExecBotao4", "varchar", "240"}, {"ExecBotao5", "varchar", "240"}, {"HintBotao1", "varchar", "40"}, {"HintBotao2", "varchar", "40"}, {"HintBotao3", "varchar", "40"}, {"HintBotao4", "varchar", "40"}, {"HintBotao5", "varchar", "40"}, {"EmpresaLocal", "varchar", "15"}, {"UsuarioProvedor", "varchar", "25"}, {"SenhaProvedor", "varchar", "25"}, {"EnderecoFTP", "varchar", "55"}, {"UsuarioFTP", "varchar", "25"}, {"SenhaFTP", "varchar", "25"}, {"MatrizFTP", "varchar", "25"}, {"FilialFTP", "varchar", "25"},
        {"CaixaForma2", "varchar", "30"}, {"CaixaForma3", "varchar", "30"}, {"CaixaForma4", "varchar", "30"}, {"enviarcaixapapel", "varchar", "60"}, {"TipoCaixa", "varchar", "20"}, {"TituloCaixa", "varchar", "25"}, {"NumeroCaixa", "varchar", "2"}, {"CaixaPapel", "varchar", "60"}, {"CaixaPapelOrdemServico", "varchar", "60"}, {"CaixaCliente", "varchar", "40"}, {"CaixaVendedor", "varchar", "40"}, {"Caixaviasvenda", "int"}, {"BeepProdutoPesavelFrequencia", "int"}, {"BeepProdutoPesavelDuracao", "int"}, {"BeepProdutoNaoPesavelFrequencia", "int"}, {"BeepProdutoNaoPesavelDuracao", "int"}, {"descricaoobjpagtocaixa", "varchar", "30"}, {"UltimaVenda", "varchar", "14"}, {"PagamentoExcessao", "varchar", "30"}, {"TipoPrecoAplicar", "varchar", "6"}, {"ContaSangria", "varchar", "20"}, {"PerLiberacaoLimiteCredito", "double", "14,4"}, {"ultimacarga", "datetime"}, {"FormaPagamentoComprovante", "varchar", "200"}, {"FormaPagamentoDias", "varchar", "200"}, {"FormaPagamentoSenha", "varchar", "200"}, {"OrdemImpressao", "varchar", "20"}, {"OrdemProdutos", "varchar", "20"}, {"FormaPagamentoPessoaFisica", "varchar", "200"}, {"ObsOrcamento", "blob"},
        {"BalcaoPapel", "varchar", "60"}, {"TituloBalcao", "varchar", "25"}, {"BalcaoVendedor", "varchar", "40"}, {"BalcaoCliente", "varchar", "40"}, {"ExpedicaoPapel", "varchar", "50"}, {"TituloExpedicao", "varchar", "25"}, {"Expedicaovias", "int"}, {"Expedicaofiscalvias", "int"},
        {"CodigoFilizola", "varchar", "2"}, {"CodigoToledo", "varchar", "2"}, {"Balanca", "varchar", "30"}, {"BalancaBaudrate", "varchar", "15"}, {"BalancaStopbits", "varchar", "10"}, {"BalancaDatabits", "varchar", "10"}, {"BalancaParity", "varchar", "10"}, {"PortaBalanca", "int"}, {"LeitorSerial", "varchar", "30"}, {"LeitorBaudrate", "varchar", "15"}, {"LeitorStopbits", "varchar", "10"}, {"LeitorDatabits", "varchar", "10"}, {"LeitorParity", "varchar", "10"}, {"LeitorPorta", "varchar", "10"},
        {"RevendaNome", "varchar", "30"}, {"RevendaFone", "varchar", "30"}, {"RevendaContato", "varchar", "30"}, {"RevendaEmail", "varchar", "100"}, {"RevendaHomePage", "varchar", "100"},
        {"EtqColuna", "int"}, {"EtqAltura", "int"}, {"EtqComprimento", "int"}, {"EtqDistLat", "int"}, {"EtqDistAlt", "int"}, {"EtqTopo", "int"}, {"EtqMargem", "int"}, {"EtqFontePreco", "int"}, {"EtqFonte", "int"}, {"EtqAlturaPapel", "double", "12,4"}, {"EtqLarguraPapel", "double", "12,4"},
        {"TipoTef", "varchar", "20"}, {"ViaTef", "int"}, {"linhastef", "int"}, {"redesCartoesTef", "varchar", "100"}, {"Ipsitef", "varchar", "20"}, {"codigoloja", "varchar", "20"}, {"numeroterminal", "varchar", "20"}, {"ImpressoraNotaFiscal", "varchar", "150"}, {"ImpressoraNotaConsumidor", "varchar", "150"},
        {"BackupProgramado", "time"}, {"UltimoBackup", "datetime"}, {"PagamentoForma", "varchar", "30"}, {"PagamentoPrincipal", "varchar", "30"}, {"PagamentoSecundario", "varchar", "30"},
        {"tipoeancodbarra", "varchar", "40"}, {"QtdeColunas", "int"}, {"TopoBarra", "int"}, {"LeftBarra", "int"}, {"AlturaBarra", "int"}, {"ComprimentoBarra", "int"}, {"DistanciaBarras", "int"}, {"AlturaEtiqueta", "int"}, {"DistanciaLinhas", "int"}, {"AlturaRodape", "int"}, {"AlturaPapelBarra", "double", "10,4"}, {"ImprimeNomeBarra", "char", "1"}, {"ImprimeDesc2Linhas", "char", "1"}, {"ImprimePreco", "char", "1"}, {"ImprimePrecoacima", "char", "1"}, {"ImprimePrecoabaixo", "char", "1"}, {"ImpressoraBarra", "varchar", "25"}, {"ImprimePrecoDireitaBarra", "char", "1"},
        {"PontoBiometrico", "varchar", "30"}, {"ModeloDocFiscalCx", "varchar", "20"}, {"concentradormodelo", "varchar", "30"}, {"concentradorporta", "varchar", "5"},
    });
}

// Creates configversao with one general version column and one for each module in ModulosVersao,
// then makes sure it holds a row. A null conexao is accepted and sends the row to Rede.
void TZvDb::CriaConfigVersao(ConexaoBanco *conexao) {
    DefineCampo(QStringLiteral("Recno"), QStringLiteral("int"), QString(), QStringLiteral("S"));
    DefineCampo(QStringLiteral("Versao"), QStringLiteral("varchar"), QStringLiteral("15"));
    for (const char *modulo : ModulosVersao)
        DefineCampo(QString::fromLatin1(modulo), QStringLiteral("varchar"), QStringLiteral("15"));
    // The fields defined above are not passed as an argument, so this call has to come straight
    // after them.
    CriaArquivoSql(NomeConexao, QStringLiteral("configversao"), conexao);
    MostrarAlerta(QStringLiteral("Criando config versão"), 0);
    // The row goes where the table was made.
    ConexaoBanco *destino = conexao ? conexao : &Rede;
    // Checked on the same connection the insert uses; looking at another one could add a second
    // row or leave the table with none. The row starts with an empty version and names no module
    // column, so later code can update it in place.
    if (TabelaVazia(QStringLiteral("configversao"), QStringLiteral("recno"), QString(), QString(), false,
                    destino))
        ExecutaSql(QStringLiteral("insert into configversao (versao) VALUES (") + "''" + ")", destino);
    MostrarAlerta(QString(), 0);
}

// Prepares this machine's configuration on the Local connection whatever the caller passes, as the
// parameter is ignored. The steps depend on each other: the table must exist before it is seeded,
// and CriaMaqCfGrlBlob reads the configuration table to find older option lines. An unusable name
// stops the whole chain, option table included.
void TZvDb::CriaConfigMaq(ConexaoBanco * /*conexao*/) {
    const QString tabela = TabelaConfigGrl.toLower();
    if (!NomeMaquinaValido(tabela)) return;
    // The takeover runs only if the machine has a suffixed name, its own table does not exist and
    // the plain configgrl does. For code "a1" the rows of configgrl become configgrla1; once that
    // table exists the block is skipped and a configgrl that is present is left alone.
    if (tabela != QLatin1String("configgrl") &&
        !ExisteArquivoMySql(Local, QStringLiteral("select recno from ") + tabela + " limit 0,1") &&
        ExisteArquivoMySql(Local, QStringLiteral("select recno from configgrl limit 0,1"))) {
        // Done before the copy, so the rows arrive in the new table already carrying this
        // machine's code.
        ExecutaSqlLocal(QStringLiteral("update configgrl set numerocaixa=") + ColocarAspas(CodigoMaquina));
        // The old table goes only once its copy exists.
        if (ExecutaSqlLocal(QStringLiteral("create table ") + tabela + " select * from configgrl"))
            ExecutaSqlLocal(QStringLiteral("drop table configgrl"));
    }
    // Runs after a takeover too, because the copied table has just the columns the old one had.
    DefineCamposConfigGrl();
    CriaArquivoSql(QStringLiteral("Local"), tabela, &Local);
    EfetivaCriacaoConfigLocal();
    CriaMaqCfGrlBlob(nullptr);
}

// Gives an empty configuration table its first row, then fills gaps in whatever rows there are.
// The updates run on every call, so a table from an earlier layout gets values for columns added
// since.
void TZvDb::EfetivaCriacaoConfigLocal() {
    const QString tabela = TabelaConfigGrl.toLower();
    if (!NomeMaquinaValido(tabela)) return;
    if (TabelaVaziaTipo(tabela, QStringLiteral("local"), QStringLiteral("Recno"))) {
        // Matched by position with the column list of the insert below: 49 values for 49 columns,
        // from "3" for EtqColuna to "T" for metodoaproximacao. Adding, removing or moving one here
        // needs the same change there, or every later value lands in the wrong column.
        const QStringList valores{
            "3", "80", "250", "15", "10", "5", "60", "3",
            "12", "10", "43", "250", "15", "94", "0",
            "2", "3 - br9600", "0 - sb10", "4 - da8", "0 - paNone",
            "1",
            "msg rodape promocao 1", "msg rodape promocao 2", "msg rodape promocao 3",
            "msg rodape preconta 1", "msg rodape preconta 2", "msg rodape preconta 3",
            "msg rodape balcao 1", "msg rodape balcao 2", "msg rodape balcao 3",
            "msg rodape Delivery 1", "msg rodape Delivery 2", "msg rodape Delivery 3",
            "msg rodape fastfood 1", "msg rodape fastfood 2", "msg rodape fastfood 3",
            "A4", "A4", "A4", "2",
            "Nota de Venda", "Nota de Balcão", "Nota de Expedição", "CRONOLÓGICA",
            "CRONOLÓGICA", "Varledo", "Tesmo Garçom",
            "Loja",
            "T"};
        // All values are quoted, numbers too; MySQL converts '80' to 80 for an int column, so one
        // list can serve both kinds.
        QStringList aspas;
        for (const QString &v : valores) aspas << ColocarAspas(v);
        ExecutaSqlLocal(QStringLiteral("insert into ") + tabela + " (EtqColuna,EtqAltura,EtqComprimento," +
                        "EtqDistLat,EtqDistAlt,EtqTopo,EtqMargem,comprimentobarra," +
                        "qtdecolunas,topobarra,leftbarra,alturabarra," +
                        "distanciabarras,alturaetiqueta,distancialinhas," +
                        "PortaBalanca,BalancaBaudrate,BalancaStopBits," +
                        "BalancaDatabits,BalancaParity,portafiscal," + "fiscal01,fiscal02,fiscal03," +
                        "MsgPreconta01,MsgPreconta02,MsgPreconta03," + "MsgBalcao01,MsgBalcao02,MsgBalcao03," +
                        "MsgDelivery01,MsgDelivery02,MsgDelivery03," + "MsgFast01,MsgFast02,MsgFast03," +
                        "balcaopapel,caixapapel,expedicaopapel,viatef," +
                        "titulocaixa,titulobalcao,tituloexpedicao,ordemprodutos," +
                        "ordemimpressao,caixacliente,motoboypadrao," + "tipocaixa," + "metodoaproximacao) " +
                        "  VALUES (" + aspas.join(QLatin1Char(',')) + ")");
    }
    // Only null is replaced: a row with 3 copies keeps 3, one with no value gets 2, and a stored 0
    // stays 0.
    ExecutaSqlLocal(QStringLiteral("update ") + tabela + " set Expedicaovias=2 where expedicaovias is null");
    ExecutaSqlLocal(QStringLiteral("update ") + tabela +
                    " set Expedicaofiscalvias=2 where Expedicaofiscalvias is null");
    ExecutaSqlLocal(QStringLiteral("update ") + tabela + " set CaixaPapelOrdemServico=" + "''" +
                    " where CaixaPapelOrdemServico is null");
    // Unlike the updates around it this has no condition, so a value typed by hand is replaced by
    // the machine code on each run. The column is varchar(2), just wide enough for a code such as
    // "a1".
    ExecutaSqlLocal(QStringLiteral("update ") + tabela + " set numerocaixa=" + ColocarAspas(CodigoMaquina));
    // Here an empty string counts as missing as well as null, so the column cannot be kept blank:
    // the next run puts NFCe back.
    ExecutaSqlLocal(QStringLiteral("update ") + tabela + " set ModeloDocFiscalCx=" + "'NFCe'" +
                    " where ModeloDocFiscalCx is null or ModeloDocFiscalCx=" + "''");
}

// Creates the machine's option table and, if it has no rows, fills it with one row per option
// name. The lines come from the first source that has any: the older configuracaolocal text, then
// the list held in Variaveis, then the compiled catalogue.
void TZvDb::CriaMaqCfGrlBlob(ConexaoBanco *conexao) {
    const QString tabela = TabelaCfGrlBlob.toLower();
    if (!NomeMaquinaValido(tabela)) return;
    DefineCampos({{"Recno", "int"},
                  {"id_cfblob", "int"},
                  {"configuracao", "varchar", "250"},
                  {"principal", "varchar", "100"},
                  {"secundario", "varchar", "170"},
                  {"terciario", "varchar", "170"},
                  {"quaternario", "varchar", "170"},
                  {"mobile", "varchar", "80"},
                  {"nome", "varchar", "80"},
                  {"status", "varchar", "1"},
                  {"testado", "varchar", "1"},
                  {"data", "date"}});
    CriaArquivoSql(QStringLiteral("local"), tabela, conexao);
    // The indexes are requested before the test for rows, so a table filled long ago is covered
    // too. The one on nome serves the lookup made for each line in the loop below.
    CriaIndice(QStringLiteral("local"), tabela, QStringLiteral("Id_cfblob"), QStringLiteral("Id_cfblob"));
    CriaIndice(QStringLiteral("local"), tabela, QStringLiteral("cfblobnome"), QStringLiteral("nome"));
    CriaIndice(QStringLiteral("local"), tabela, QStringLiteral("cfblobTot"),
               QStringLiteral("principal,secundario,terciario,quaternario"));
    // Rows already present are the user's choices, so nothing below may run over them. This return
    // also skips the AtualizaCfGrlBlob call at the end.
    if (!TabelaVaziaTipo(tabela, QString(), QStringLiteral("recno"))) return;

    // The machine's own option lines of the older layout, else the catalogue.
    QStringList linhas;
    // Remembers where the lines came from, because the status is read differently for each origin.
    bool antigas = false;
    const QString configGrl = TabelaConfigGrl.toLower();
    // Without a usable name or a recno column there is no older text to read, and the lines come
    // from the catalogue instead.
    if (NomeMaquinaValido(configGrl) && ExisteFieldMySql(Local, configGrl, QStringLiteral("recno"))) {
        const QString texto = RetornaValorSql(
            QStringLiteral("select configuracaolocal from ") + configGrl + " limit 0,1", &Local);
        if (!texto.trimmed().isEmpty()) {
            // The pair \r\n is tried first so that a Windows line end counts as one break and not
            // as two with an empty line between.
            linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
            antigas = true;
        }
    }
    if (!antigas) {
        // Variaveis may be null here, and its list may be empty; either case falls through to the
        // compiled catalogue.
        linhas = Variaveis ? Variaveis->ConfigBaseLocal : QStringList();
        if (linhas.isEmpty()) linhas = CatalogoConfigBaseLocal();
    }
    // Hands over the lines exactly as read, blank and repeated ones included, before the loop
    // filters them.
    if (Variaveis) Variaveis->MemoApoio = linhas;

    for (const QString &linha : linhas) {
        if (linha.trimmed().isEmpty()) continue;
        const LinhaCatalogo l = LerLinhaOpcao(linha);
        QSqlQuery q;
        // The table was empty when the loop began, so a match means the name came earlier in the
        // same list: the first line with a name wins and later ones are dropped. If the query
        // cannot be opened the line is inserted all the same.
        if (AbreSql(q, &Local, QStringLiteral("select * from ") + tabela + " where nome=" + ColocarAspas(l.nome)) &&
            q.next())
            continue;
        // Older lines carry the user's choice in the text, so one containing "[T]" becomes T and
        // one without it F. The test minds case: "[t]" gives F. Lines from the catalogue take the
        // status LerLinhaOpcao found.
        const QString status = antigas ? (linha.contains(QLatin1String("[T]")) ? QStringLiteral("T")
                                                                                : QStringLiteral("F"))
                                       : l.status;
        QStringList valores;
        // The order must follow the column list of the insert below; the untouched line goes
        // first, into configuracao.
        for (const QString &v : {linha, l.nome, l.principal, l.secundario, l.terciario, l.quaternario,
                                 l.mobile, status})
            valores << ColocarAspas(v);
        ExecutaSqlLocal(QStringLiteral("insert into ") + tabela +
                        "  (configuracao,nome,principal,secundario,terciario,quaternario,mobile,status) " +
                        "  VALUES (" + valores.join(QLatin1Char(',')) + ")");
    }
    // The insert leaves id_cfblob out, so each new row takes its own recno as identifier. This has
    // to wait until the rows exist.
    ExecutaSqlLocal(QStringLiteral("update ") + tabela + " set id_cfblob=recno where id_cfblob is null or id_cfblob=" +
                    "''");
    // Comes last because it works on the rows just written: options taken from an older text may
    // differ from those the program knows now, and this pass brings them into line with the
    // catalogue.
    AtualizaCfGrlBlob();
}

}  // namespace zv
