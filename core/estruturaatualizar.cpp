// The date-gated structure update: the columns the last program versions added, checked
// table by table once per build.
#include "core/estrutura.h"

#include "core/avisos.h"
#include "core/formestrutura.h"
#include "base/funcoesdata.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"

namespace zv {

namespace {

// The position of two rows is fixed: AtualizarEstrutura counts rows from 1, rebuilds the work
// tables after row 2 (grademovimento) and empties randomico at row 36. A row added or removed
// before them shifts those numbers, so they must change together. vendadet has two rows, for
// vISSQN and for Qtde_vc_sd, and its definition can run for either. The probes use "limit 0": they
// fetch nothing and only prove that the table and the selected column exist.
const LinhaAtualizacao Linhas[] = {
    {"select NFeVisualizar from empresa limit 0", "empresa", "spedfiscIND_GIAF4,RelacaoAtividadeIpiBaseIcms",
     "Empresa", "CriaEmpresa"},
    {"select recno from grademovimento limit 0", "grademovimento", "recno", "GradeMovimento", "CriaGradeMovimento"},
    {"select projeto from recpag limit 0", "recpag", "projeto", "RecPag", "CriaRecPag"},
    {"select projeto from hstconta limit 0", "hstconta", "projeto", "hstconta", "CriaHstConta"},
    {"select recno from ", nullptr, "modelodocfiscalcx,concentradormodelo", nullptr, "CriaConfigMaq"},
    {"select recno from visiemp limit 0", "visiemp", "recno", "visiemp", "CriaVisiEmp"},
    {"select recno from conversa limit 0", "conversa", "recno", "conversa", "CriaConversa"},
    {"select recno from conversahst limit 0", "conversahst", "recno", "conversahst", "CriaConversaHst"},
    {"select recno from configoficina limit 0", "configoficina", "recno", "configoficina", "CriaConfigOficina"},
    {"select recno from impressaotipo limit 0", "impressaotipo", "recno", "impressaotipo", "CriaImpressaoTipo"},
    {"select orimetroinicial from medicao limit 0", "medicao", "orimetroinicial", "medicao", "CriaMedicao"},
    {"select recno from prodprojeto limit 0", "prodprojeto", "recno", "ProdProjeto", "CriaProdProjeto"},
    {"select recno from cotacao limit 0", "cotacao", "recno", "cotacao", "CriaCotacao"},
    {"select projeto from producao limit 0", "producao", "projeto", "producao", "CriaProducao"},
    {"select projeto from prodhst limit 0", "prodhst", "projeto", "prodhst", "CriaProdHst"},
    {"select servpis from venda limit 0", "venda", "servpis", "venda", "CriaVenda"},
    {"select servpis from movihst limit 0", "movihst", "servpis", "movihst", "CriaMoviHst"},
    {"select servpis from os limit 0", "os", "servpis", "os", "CriaOs"},
    {"select servpis from oshst limit 0", "oshst", "servpis", "oshst", "CriaOsHst"},
    {"select vISSQN from vendadet limit 0", "vendadet", "vISSQN", "vendadet", "CriaVendaDet"},
    {"select vISSQN from osdet limit 0", "osdet", "vISSQN", "osdet", "CriaOsDet"},
    {"select tipocte from danfecte limit 0", "danfecte", "tipocte", "danfecte", "CriaDanfeCTe"},
    {"select recno from impostocte limit 0", "impostocte", "recno", "impostocte", "CriaImpostoCTe"},
    {"select empresa from maquinarede limit 0", "maquinarede", "empresa", "maquinarede", "CriaMaquinaRede"},
    {"select export_nre from nfeconhecimento limit 0", "nfeconhecimento", "export_nre", "nfeconhecimento",
     "CriaNfeConhecimento"},
    {"select login from usuario limit 0", "usuario", "login", "usuario", "CriaUsuario"},
    {"select pix from revenda limit 0", "revenda", "pix", "revenda", "CriaRevenda"},
    {"select pix from vendedor limit 0", "vendedor", "pix", "vendedor", "CriaVendedor"},
    {"select pix from fornec limit 0", "fornec", "pix", "fornec", "CriaFornec"},
    {"select numero from danfemdfe limit 0", "danfemdfe", "numero", "danfemdfe", "CriaDanfeMdfe"},
    {"select recno from estoque limit 0", "estoque", "", "estoque", "CriaEstoque"},
    {"select recno from cliente limit 0", "cliente", "", "cliente", "CriaCliente"},
    {"select Qtde_vc_sd from dethst limit 0", "dethst", "Qtde_vc_sd", "dethst", "CriaDetHst"},
    {"select Qtde_vc_sd from vendadet limit 0", "vendadet", "Qtde_vc_sd", "vendadet", "CriaVendaDet"},
    {"select recno from detespecificoveicnovos limit 0", "detespecificoveicnovos", "recno", "detespecificoveicnovos",
     "CriaDetEspecificoVeicNovos"},
    {"select datahora from randomico limit 0", "randomico", "datahora", "randomico", "CriaRandomico"},
};

// The probe goes first because it is the cheap test for a missing table; the columns are looked up
// only when it opens. For the row with a null tabela, the probe text stops at "from " and is
// completed here, giving "select recno from configgrl<m> limit 0". With no name for this machine
// the row counts as not up to date, so its definition is run.
bool Atualizada(ConexaoBanco &rede, const LinhaAtualizacao &l) {
    const QString tabela = l.tabela ? QString::fromLatin1(l.tabela) : TabelaConfigGrl;
    if (tabela.isEmpty()) return false;
    const QString sonda = l.tabela ? QString::fromLatin1(l.sonda) : QString::fromLatin1(l.sonda) + tabela + " limit 0";
    if (!ExisteArquivoMySql(rede, sonda)) return false;
    // SkipEmptyParts makes "" yield no column at all, so estoque and cliente pass on the probe
    // alone. For empresa the list splits into two names, and lacking either one is enough to run
    // CriaEmpresa again.
    for (const QString &coluna : QString::fromLatin1(l.colunas).split(u',', Qt::SkipEmptyParts))
        if (!ExisteFieldMySql(rede, tabela, coluna)) return false;
    return true;
}

// An unknown name resolves to an empty function, which is tested before the call because calling
// it would throw.
void Executar(const char *metodo, ConexaoBanco *conexao) {
    if (const DefinicaoExecutavel d = ResolverDefinicao(QString::fromLatin1(metodo))) d(conexao);
}

}  // namespace

std::span<const LinhaAtualizacao> LinhasAtualizarEstrutura() { return Linhas; }

// The failures are gathered after each step and decide the end of the pass: with none the date is
// stored, with one or more it is left alone. Without an open database the result is an empty list,
// which a caller can't tell from a pass without failures.
QStringList AtualizarEstrutura() {
    if (!ZvDb) return {};
    ConexaoBanco &rede = ZvDb->Rede;
    QStringList falhas;
    if (Variaveis) Variaveis->ArquivoNaoCriado.clear();
    // This table holds the date that gates the update, so it has to exist before the date is read.
    // It is outside the gate on purpose: it is checked on every call, even when the update itself
    // is not due.
    if (!ExisteFieldMySql(rede, QStringLiteral("configmaroki"), QStringLiteral("recno")))
        Executar("CriaConfigMaroki", &rede);
    // A failure to make configmaroki is collected here and is still returned when the gate below
    // ends the call.
    JuntarTabelasNaoCriadas(falhas);

    // A blank or unreadable stored date is no date: the update runs.
    const QDate guardada =
        ConverterTextoData(RetornaValorSql(QStringLiteral("select datapontobatido from configmaroki limit 0,1"), &rede));
    const QDate estrutura = ConverterTextoData(DataEstrutura);
    // Only a later build passes. With the stored date equal to the build's, "estrutura > guardada"
    // is false and the call ends; with the stored date one day older it is true and the rows are
    // checked.
    if (guardada.isValid() && !(estrutura > guardada)) return falhas;

    // The flag is shared and may still be set from an earlier pass, so it is cleared first and set
    // again only when a window's gauge is found now.
    IndexacaoNaJanela = false;
    if (ui::ZvGauge *medidor = MedidorJanelaIndexacao()) {
        IndexacaoNaJanela = true;
        medidor->DefinirPosicao(0);
        // Every table checked moves the window's gauge, so a person sees the work go on.
        medidor->DefinirMaximo(int(std::size(Linhas)));
    }

    // Counted from 1 and raised before the row is handled, so it serves both as the gauge position
    // and as the row number tested below.
    int numero = 0;
    for (const LinhaAtualizacao &l : Linhas) {
        ++numero;
        if (IndexacaoNaJanela) {
            // Set, not advanced: the definitions and the work-table pass move it in their own scale.
            if (TFormIndexa *janela = JanelaIndexacao()) {
                janela->LbNomeArquivo->setText(l.rotulo ? QString::fromLatin1(l.rotulo) : TabelaConfigGrl);
                janela->Ga01->DefinirMaximo(int(std::size(Linhas)));
                janela->Ga01->DefinirPosicao(numero);
            }
        }
        // The answer is taken once, before the definition runs. The table is not probed again
        // afterwards; whether it was made comes from JuntarTabelasNaoCriadas.
        const bool executar = !Atualizada(rede, l);
        if (executar) {
            if (!IndexacaoNaJanela) {
                AtualizarProgresso(QStringLiteral("Estruturando arquivos"),
                                   l.rotulo ? QString::fromLatin1(l.rotulo) : TabelaConfigGrl, 0, 24, 0);
            }
            Executar(l.metodo, &rede);
            JuntarTabelasNaoCriadas(falhas);
            // Row 36 is randomico: its rows are deleted only when the table was just redefined,
            // and stay when the probe found it up to date.
            if (numero == 36) ExecutaSql(QStringLiteral("delete from randomico"), &rede);
        }
        ui::ProcessarMensagens();
        // The work tables are rebuilt on every update, whatever the probes found.
        if (numero == 2) {
            // A database name goes in as the label because an empty label would also run the
            // driver's closing steps, among them closing the progress window, while rows are still
            // waiting here. The empty filter takes the whole "tmp" group.
            EstruturaTabelas(ZvDb->Tmp.NomeBanco, QString(), QStringLiteral("tmp"), QString(), 80);
            JuntarTabelasNaoCriadas(falhas);
        }
    }
    if (!IndexacaoNaJanela) AtualizarProgresso(QString(), QStringLiteral("fechar"), 0, 0, 0);
    if (!falhas.isEmpty()) {
        // The build's date is not stored: the next start runs the update again.
        if (!JanelaIndexacao()) AvisarTabelasNaoCriadas(falhas);
        else RegistrarLog(QStringLiteral("Atualizar Estrutura"), TextoTabelasNaoCriadas(falhas));
        return falhas;
    }
    // Stored last, after every row: a pass cut short at any point leaves the old date in place,
    // and the next start begins again.
    ExecutaSql(QStringLiteral("update configmaroki set datapontobatido=") + FormatarDataSql(DataEstrutura), &rede,
               true);
    return falhas;
}

}  // namespace zv
