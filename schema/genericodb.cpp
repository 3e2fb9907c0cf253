/*
 * Runs the life of the schema catalogue object, from its datasets to the start-up checks and the
 * joined list of tables. The constructor makes the datasets, and DataModuleCreate then works
 * through numbered steps whose order matters: the server date names the audit table, and the
 * machine code names the per-machine tables. It needs ZvDb, and calls routines of other units
 * through the hooks in ServicosGenericoDb. The remaining methods serve the running program: they
 * turn old rights text into rows, answer field edits and keep Moviment in step with MoviTot.
 */
#include "schema/genericodb.h"

#include "core/avisos.h"
#include "core/downloadsiniciais.h"
#include "base/funcoestexto.h"
#include "core/maquina.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/consultadataset.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/ui/controles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

#include <vector>

namespace zv {

// Does not own the object. It is null until the catalogue is made and again after its destructor,
// so users test it first.
TGenericoDb *GenericoDb = nullptr;

// The static is made on the first call, so a unit can install its hook at any time without
// depending on the order in which globals are built.
ServicosCatalogo &ServicosGenericoDb() {
    static ServicosCatalogo s;
    return s;
}

namespace {

// The start-up's workstation upkeep: the installed one, else just the per-machine names.
void VerificaConfigMaquinaCatalogo() {
    if (ServicosNumeroMaquina().verificaConfigMaquina) ServicosNumeroMaquina().verificaConfigMaquina();
    else DefinirTabelasMaquina();
}

}  // namespace

TGenericoDb::TGenericoDb() {
    // Every dataset pointer of the class has to be in this list; one left out would stay null, and
    // the field set-up below already uses three of them.
    for (auto *ds : {&QueryRede, &QueryBusca, &QueryTmp, &QueryLocal, &ArqFree, &ArqRedeFree, &ClienteFree,
                     &ConfigFree, &DetalheFree, &EstoqueFree, &FormaFree, &ParlivoFree, &RecPagFree, &SerieFree,
                     &TmpFree, &VendaFree, &VendedorFree, &ConfigSenha, &MoviTot, &Moviment})
        *ds = std::make_unique<sql::Dataset>();
    QueryRede->SetFiltered(true);

    ConfigSenha->AddField(QStringLiteral("logomarca"), sql::FieldType::Blob);
    ConfigSenha->AddField(QStringLiteral("logodefinida"), sql::FieldType::String, 2);
    ConfigSenha->AddField(QStringLiteral("EnderecoServidorLoginRede"), sql::FieldType::String, 100);

    const QString dinheiro = QStringLiteral("#,##0.00");
    MoviTot->AddField(QStringLiteral("descricao"), sql::FieldType::String, 70);
    MoviTot->AddField(QStringLiteral("VALORENTRADA"), sql::FieldType::Float)->SetDisplayFormat(dinheiro);
    Moviment->AddField(QStringLiteral("codigo"), sql::FieldType::String, 11)->SetReadOnly(true);
    Moviment->AddField(QStringLiteral("descricao"), sql::FieldType::String, 70);
    for (const char *nome : {"QTDEENTRADA", "VALORENTRADA", "VALORSAIDA", "DESCONTO", "ACRESCIMO"})
        Moviment->AddField(QString::fromLatin1(nome), sql::FieldType::Float)->SetDisplayFormat(dinheiro);
    Moviment->AddField(QStringLiteral("documento"), sql::FieldType::String);
    Moviment->AddField(QStringLiteral("DATA"), sql::FieldType::Date);
    Moviment->AddField(QStringLiteral("nome"), sql::FieldType::String, 60);
    Moviment->AddField(QStringLiteral("grupo"), sql::FieldType::String, 30);
}

TGenericoDb::~TGenericoDb() {
    // The test matters when one instance replaces another: destroying an object that is not the
    // current one must not clear the pointer.
    if (GenericoDb == this) GenericoDb = nullptr;
}

void TGenericoDb::DataModuleCreate() {
    if (!ZvDb) return;
    ConexaoBanco &rede = ZvDb->Rede;

    // 1. Brazilian separators: "." thousands, "," decimals, "/" dates.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // 2. This month's audit table by the server's clock.
    LeDataServidor(&rede);
    // March 2024 gives "lg032024": the month is padded to two digits. Without a valid date the
    // name keeps its earlier value, and if that is empty step 3 is skipped.
    if (DataServidor.isValid())
        TabelaLogMes = QStringLiteral("lg") + QString::number(DataServidor.month()).rightJustified(2, u'0') +
                       QString::number(DataServidor.year());

    // 3.
    if (!TabelaLogMes.isEmpty()) {
        if (!ExisteArquivoMySql(rede, QStringLiteral("select recno from ") + TabelaLogMes + " limit 0,1"))
            CriaTabelaLog();
        // A table that exists without the empresa column goes through the same definition, which
        // also upgrades.
        if (!ExisteFieldMySql(rede, TabelaLogMes, QStringLiteral("empresa"))) CriaTabelaLog();
    }

    // 4. Sessions, with the column of the newest version.
    if (ExisteArquivoMySql(rede, QStringLiteral("select recno from usuario limit 0"))) {
        // "limit 0" above returns no rows, so the probe only tells whether the table can be read;
        // the missing logoff column marks an older layout.
        if (!ExisteFieldMySql(rede, QStringLiteral("usuario"), QStringLiteral("logoff"))) CriaUsuario(&rede);
    } else {
        CriaUsuario(&rede);
    }

    // 5.
    if (!ExisteArquivoMySql(rede, QStringLiteral("select recno from configmaroki limit 0"))) CriaConfigMaroki(&rede);
    if (!ExisteArquivoMySql(rede, QStringLiteral("select recno from empresa limit 0"))) CriaEmpresa(&rede);
    if (!ExisteArquivoMySql(rede, QStringLiteral("select recno from grademovimento limit 0")))
        CriaGradeMovimento(&rede);

    // 6. Version markers of this workstation.
    if (!ExisteArquivoMySql(ZvDb->Local, QStringLiteral("select recno from configversao limit 0,1")))
        ZvDb->CriaConfigVersao(&ZvDb->Local);

    // 7.
    DefinirNumeroMaquina();

    // 8. Picture and report packages, installed once: these files mark them.
    if (FaltamImagensBotoes() && ServicosGenericoDb().instalarImagensBotoes)
        ServicosGenericoDb().instalarImagensBotoes();
    if (FaltamModelosFastReport() && ServicosGenericoDb().instalarModelosFastReport)
        ServicosGenericoDb().instalarModelosFastReport();

    // 9.
    if (ExisteFieldMySql(rede, QStringLiteral("configversao"), QStringLiteral("recno"))) {
        // The code becomes part of table names, so it is normalised and checked first: " B2 "
        // turns into "b2" and, if valid, gives "configgrlb2". A code that is refused falls back to
        // "a0".
        const QString codigo = CodigoMaquina.trimmed().toLower();
        CodigoMaquina = CodigoMaquinaValido(codigo) ? codigo : QStringLiteral("a0");
        TabelaConfigGrl = QStringLiteral("configgrl") + CodigoMaquina;
        TabelaCfGrlBlob = QStringLiteral("cfgrlblob") + CodigoMaquina;
    } else {
        // Without configversao in the shared database no stored code is used: the station takes
        // "a0", has its names set, and only then creates the machine table.
        CodigoMaquina = QStringLiteral("a0");
        VerificaConfigMaquinaCatalogo();
        CriaMaquinaRede();
    }

    // 10.
    QCoreApplication::processEvents();
    GravarLog(QStringLiteral("Iniciando Sistemas"), QStringLiteral("Iniciando Sistemas"));
    // Calling an empty std::function throws, hence the test before each hook.
    if (ServicosGenericoDb().apagaTabelasTemp) ServicosGenericoDb().apagaTabelasTemp();
    VerificaConfigMaquinaCatalogo();
}

// Can be repeated: a right is inserted only when the user has no row of that name, so a status
// changed since then is kept.
void TGenericoDb::TransfereDireitoAntigo(const QString &idVendedor) {
    if (!ZvDb) return;
    ConexaoBanco &rede = ZvDb->Rede;
    const QString id = ColocarAspas(idVendedor);
    // An empty rights text gives an empty list, and then nothing is inserted.
    const QStringList linhas =
        LinhasTexto(RetornaValorSql(QStringLiteral("select direitos from vendedor where id_vendedor=") + id, &rede));

    TFrmAviso *aviso = AvisoAberto();
    if (aviso) {
        aviso->ProDisplay->DefinirMaximo(static_cast<int>(linhas.size()));
        aviso->ProDisplay->DefinirPosicao(0);
        aviso->PnProDisplay->setVisible(true);
    }
    for (const QString &linha : linhas) {
        if (!linha.trimmed().isEmpty()) {
            LinhaCatalogo l = LerLinhaOpcao(linha);
            // "[T]" anywhere in the line marks the right as granted; any other line is stored as
            // "F".
            l.status = linha.contains(QLatin1String("[T]")) ? QStringLiteral("T") : QStringLiteral("F");
            const QString nome = ColocarAspas(l.nome);
            QSqlQuery existe;
            // Inserts only if the query ran and found no row; a failed query must not count as
            // "missing", or it could lead to a duplicate.
            if (AbreSql(existe, &rede,
                        QStringLiteral("select * from vensenblob where id_vendedor=") + id + " and nome=" + nome) &&
                !existe.next())
                ExecutaSql(QStringLiteral("insert into vensenblob (id_vendedor,nome,principal,secundario,terciario,"
                                          "quaternario,mobile,status) VALUES (") +
                               id + "," + nome + "," + ColocarAspas(l.principal) + "," + ColocarAspas(l.secundario) +
                               "," + ColocarAspas(l.terciario) + "," + ColocarAspas(l.quaternario) + "," +
                               ColocarAspas(l.mobile) + "," + ColocarAspas(l.status) + ")",
                           &rede);
        }
        // Blank lines advance the bar too, because its maximum counts them.
        if (aviso) aviso->ProDisplay->Avancar();
    }
    // Covers the whole table, not just this user: each row without an id_cfblob takes its own
    // recno.
    ExecutaSql(QStringLiteral("update vensenblob set id_cfblob=recno where id_cfblob is null or id_cfblob=") +
                   ColocarAspas(QString()),
               &rede, true);
    if (aviso) aviso->PnProDisplay->setVisible(false);
}

// "\r\n" comes first in the pattern so that it counts as one break. "a\r\nb\n" splits into "a",
// "b" and "", and the last is dropped; "a\n\n" keeps one blank line. Empty text gives an empty
// list.
QStringList TGenericoDb::LinhasTexto(const QString &texto) {
    QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r")));
    if (linhas.last().isEmpty()) linhas.removeLast();
    return linhas;
}

void TGenericoDb::AjusteEmpresaSetText(sql::Field &, const QString &) {
    MostrarMensagem(QStringLiteral("Este Campo não pode ser Alterado dessa Forma, é necessário definir a Empresa "
                                   "Acima !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"));
}

void TGenericoDb::ReadOnly(sql::Field &, const QString &) {
    MostrarMensagem(QStringLiteral("Este campo não pode ser alterado !!! "), QStringLiteral("Atenção"),
                    QStringLiteral("OK"));
}

void TGenericoDb::Maiusculas(sql::Field &campo, const QString &texto) {
    campo.SetAsString(ConverterMaiusculas(texto));
}

// Does nothing until the temporary table has a name and MoviTot is open. Each scroll runs the
// query again on the Tmp connection.
void TGenericoDb::MoviTotScroll(sql::Dataset &) {
    if (!ZvDb || TabelaTempMoviment.isEmpty() || !MoviTot->Active()) return;
    const sql::Field *descricao = MoviTot->FindField(QStringLiteral("descricao"));
    AbreSql(*Moviment, &ZvDb->Tmp,
            QStringLiteral("select * from ") + TabelaTempMoviment + " where Descricao=" +
                ColocarAspas(descricao ? descricao->AsString() : QString()) + " order by Grupo");
}

std::span<const DefinicaoTabela> TGenericoDb::Definicoes() {
    // Built on the first call and not changed afterwards, so the spans handed out stay valid for
    // the rest of the run.
    static const std::vector<DefinicaoTabela> todas = [] {
        std::vector<DefinicaoTabela> v;
        for (auto area : {DefinicoesConfiguracao(), DefinicoesComercial(), DefinicoesCadastros(),
                          DefinicoesFiscal(), DefinicoesSegmentos(), DefinicoesEstacao()})
            v.insert(v.end(), area.begin(), area.end());
        return v;
    }();
    return todas;
}

}  // namespace zv
