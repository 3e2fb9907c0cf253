/*
 * Repairs and refreshes tables outside the dated update: it drops leftover scratch tables, makes
 * this machine's configuration tables when a probe misses them, rebuilds bairro and cfbalcao<m>,
 * and brings the mesas states and the CEST codes of estoque into line with other tables. The
 * routines share ZvDb, whose Rede, Local and Tmp connections they work through, and do nothing
 * while it is null. They also share the table names built from CodigoMaquina, which
 * VerificaConfigMaquina sets and the other checks read. Routines that look and then insert into a
 * list used by several stations take a named database lock first.
 */
#include "core/estruturamanutencao.h"

#include "core/avisos.h"
#include "core/formestrutura.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/tabelastemporarias.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/esquema.h"
#include "core/estrutura.h"
#include "database/funcoessql.h"
#include "core/sincronizacatalogo.h"
#include "core/tabelasmaquina.h"
#include "database/travabanco.h"
#include "database/zvdb.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "core/catalogoestrutura.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>

#include <functional>

namespace zv {

namespace {

// A table name read from the server goes into a statement only when it is a plain name.
bool NomeTabelaSimples(const QString &nome) {
    // The name is concatenated without quotes, so one with a space, a hyphen or a quote would
    // break the statement; such a table is left in place. 64 characters is the longest table name
    // MySQL accepts.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return re.match(nome).hasMatch();
}

// Passing "*" as the column tests the table alone, as AtualizaMesas does. Both names enter the
// statement as they are, so callers pass fixed names.
bool Existe(ConexaoBanco &conexao, const QString &tabela, const QString &coluna) {
    return ExisteArquivoMySql(conexao, QStringLiteral("select ") + coluna + " from " + tabela + " limit 0");
}

// The hook may not be installed, and calling an empty one would throw; the caption is then
// skipped.
void LegendaSplash(const QString &texto) {
    if (Servicos().LegendaSplash) Servicos().LegendaSplash(texto);
}

// Drops the tables of one database whose name begins with "tmp", except the scratch tables of
// another station that is running: on the server this database is the shared one.
void ApagaTmpDe(ConexaoBanco &conexao, bool temporario, const QString &legenda) {
    // temporario must agree with conexao: the names are listed through conexao, but the drop goes
    // through the Tmp or the Local helper according to the flag. A mismatch would list one
    // database and drop from the other.
    QSqlQuery q;
    if (!AbreSql(q, &conexao, QStringLiteral("show tables"))) return;
    QStringList nomes;
    while (q.next()) nomes.append(q.value(0).toString());
    // The names are copied out and the result is closed before the first drop, so no table is
    // dropped while the listing is still open.
    q.finish();
    for (const QString &nome : nomes) {
        if (temporario) LegendaSplash(legenda + " [ tmp\\" + nome + " ]");
        if (!nome.toLower().startsWith(QLatin1String("tmp")) || !NomeTabelaSimples(nome)) continue;
        const QString maquina = MaquinaDaTabelaTemporaria(nome);
        // A table is kept only when all three tests hold: its name tells a station, that station
        // is not this one, and it is running. This station's own leftovers, those of a stopped
        // station and "tmp" tables that name no station are all dropped.
        if (!maquina.isEmpty() && maquina != CodigoMaquina.toLower() && EstacaoViva(maquina)) continue;
        if (temporario) ExecutaSqlTmp(QStringLiteral("drop table ") + nome);
        else ExecutaSqlLocal(QStringLiteral("drop table ") + nome);
    }
}

// Writes the trimmed and cleaned value back and adds it to the list table when missing. The
// statement is built around the two quoted values, which go in last and untouched.
void LimpaEInsere(const QString &valor, const std::function<QString(const QString &, const QString &)> &atualizar,
                  const QString &lista, ConexaoBanco *conexao) {
    // The row is found by the value exactly as it was read and given the cleaned one: " Centro "
    // is updated to "Centro" where the column equals " Centro ". Comparing against the cleaned
    // text could miss the row.
    const QString limpo = Aparar(RemoverCaracteresSql(valor));
    if (limpo != valor) ExecutaSql(atualizar(ColocarAspas(limpo), ColocarAspas(valor)), conexao);
    // A value with nothing left after cleaning is written back as blank but never becomes an entry
    // in the list.
    if (limpo.isEmpty()) return;
    // lista is both the table and its column, which works for bairro because the two share the
    // name. Two raw values that clean to the same text add one entry, since the second finds the
    // first.
    if (BuscaCamposSql2(lista, conexao, lista, limpo, lista).isEmpty())
        ExecutaSql(QStringLiteral("insert into ") + lista + " (" + lista + ") VALUES (" + ColocarAspas(limpo) + ")",
                   conexao);
}

// Reads the first column whole before returning, so the callers can update the same table while
// they go through the values. A query that fails gives an empty list, and the caller's loop then
// does nothing.
QStringList Coluna(ConexaoBanco *conexao, const QString &sql) {
    QStringList r;
    QSqlQuery q;
    if (!AbreSql(q, conexao, sql)) return r;
    while (q.next()) r.append(q.value(0).toString());
    return r;
}

}  // namespace

// Only the Tmp pass shows each table name in the splash caption; the Local pass runs silently.
void ApagaTabelasTemp() {
    // The caption is saved before it is first replaced: it prefixes the names shown during the Tmp
    // pass and is put back at the end.
    if (!ZvDb) return;
    // The server lists the tables: its data folder exists only for a server of our own.
    const QString guardada = TextoSplash;
    LegendaSplash(QStringLiteral("Apagando arquivos temporários"));
    ApagaTmpDe(ZvDb->Tmp, true, guardada);
    ApagaTmpDe(ZvDb->Local, false, guardada);
    LegendaSplash(QStringLiteral("Apagando arquivos temporários"));
    LegendaSplash(guardada);
}

// Runs before the other machine checks, since it lowers the case of the station number and builds
// the configuration table names they use.
void VerificaConfigMaquina() {
    if (!ZvDb) return;
    TZvDb &db = *ZvDb;
    // One column stands for the whole definition: a usuario table without logoff is redefined. The
    // probe looks at Local although Rede is handed over, because the definition itself decides
    // where its table lives.
    if (!ExisteFieldMySql(db.Local, QStringLiteral("usuario"), QStringLiteral("logoff")))
        ChamarCatalogo(CatalogoEstrutura().criaUsuario, &db.Rede);
    // Lowered before any name is built from it, as table names can be case-sensitive on the server
    // and the tables would otherwise not be found.
    CodigoMaquina = CodigoMaquina.toLower();
    // The names reach statements: an invalid number names no table (DefinirTabelasMaquina empties them).
    if (CodigoMaquinaValido(CodigoMaquina)) {
        TabelaConfigGrl = QStringLiteral("configgrl") + CodigoMaquina;
        TabelaCfGrlBlob = QStringLiteral("cfgrlblob") + CodigoMaquina;
        // Either column missing is enough to run the definition, so both a missing table and an
        // older layout are covered.
        if (!ExisteFieldMySql(db.Local, TabelaConfigGrl, QStringLiteral("enviarcaixapapel")) ||
            !ExisteFieldMySql(db.Local, TabelaConfigGrl, QStringLiteral("recno"))) {
            // Any setting but "N" shows the notice, whereas EstruturaTabelasLocais shows its
            // progress only for "S".
            const bool aviso = MostrarProgressoEstrutura != QLatin1String("N");
            if (aviso) MostrarAlerta(QStringLiteral("Criando configuração..."), 0);
            db.CriaConfigMaq();
            if (aviso) MostrarAlerta(QString(), 0);
        }
    }
    DefinirTabelasMaquina();
}

// Each table name is tested for being empty before it is probed, because an empty one would leave
// the statement without a table. A table that is present and has the probed column is not
// redefined.
void VerificaTabelasMaquina() {
    if (!ZvDb || !CodigoMaquinaValido(CodigoMaquina)) return;
    TZvDb &db = *ZvDb;
    // Marks are a screen's own: none made before this session is issued or settled.
    if (!TabelaMarca.isEmpty() && ExisteArquivoMySql(db.Tmp, QStringLiteral("select marca from ") + TabelaMarca + " limit 0"))
        ExecutaSqlTmp(QStringLiteral("delete from ") + TabelaMarca);
    // SaldoRecalculado is the column looked for, so a table of this name made without it is
    // redefined as well as a missing one.
    if (!TabelaAjuste.isEmpty() &&
        !ExisteArquivoMySql(db.Local, QStringLiteral("select SaldoRecalculado from ") + TabelaAjuste + " limit 0"))
        ChamarCatalogo(CatalogoEstrutura().criaLocMaqAjuste, &db.Rede);
    if (!TabelaTempPagar.isEmpty() &&
        !ExisteArquivoMySql(db.Tmp, QStringLiteral("select empresa from ") + TabelaTempPagar + " limit 0"))
        ChamarCatalogo(CatalogoEstrutura().criaTempPagar, &db.Tmp);
    if (!TabelaConfigGrl.isEmpty() &&
        !ExisteArquivoMySql(db.Local, QStringLiteral("select EnviarCaixaPapel from ") + TabelaConfigGrl + " limit 0"))
        db.CriaConfigMaq();

    if (!ExisteFieldMySql(db.Local, QStringLiteral("usuario"), QStringLiteral("logoff")))
        ChamarCatalogo(CatalogoEstrutura().criaUsuario, &db.Rede);

    TabelaCfGrlBlob = QStringLiteral("cfgrlblob") + CodigoMaquina;
    // Tried in two steps: the configuration definition runs first, the table is probed again, and
    // the blob's own definition is called only when it is still missing.
    if (!ExisteFieldMySql(db.Local, TabelaCfGrlBlob, QStringLiteral("recno"))) {
        db.CriaConfigMaq();
        if (!ExisteFieldMySql(db.Local, TabelaCfGrlBlob, QStringLiteral("recno"))) db.CriaMaqCfGrlBlob();
    }
    // Both attempts may have failed; the query below needs the table, so the check stops here.
    if (!ExisteFieldMySql(db.Local, TabelaCfGrlBlob, QStringLiteral("recno"))) return;
    // One row dated before DataConfigBaseLocal, or with no date, is enough to start the refresh. A
    // row dated the same day is current, and a table without rows gives an empty value and starts
    // nothing.
    if (!RetornaValorSql(QStringLiteral("select recno from ") + TabelaCfGrlBlob + " where data<" +
                             FormatarDataSql(DataConfigBaseLocal) + " or data is null limit 0,1",
                         &db.Local)
             .isEmpty())
        AtualizaCfGrlBlob();
}

// The && order matters: the dated query is reached only once the table is known to exist. ibptax
// is checked either way, whatever was found about cfblob.
void VerificaCfBlob() {
    if (!ZvDb) return;
    TZvDb &db = *ZvDb;
    // Without cfblob there is nothing to sync; a query on it would end the program.
    if (Existe(db.Rede, QStringLiteral("cfblob"), QStringLiteral("recno")) &&
        !RetornaValorSql(QStringLiteral("select recno from cfblob where data<") + FormatarDataSql(DataConfigBase) +
                             " or data is null limit 0,1",
                         &db.Rede)
             .isEmpty())
        AtualizaCfBlob();
    if (!ExisteFieldMySql(db.Local, QStringLiteral("ibptax"), QStringLiteral("codigo")))
        ChamarCatalogo(CatalogoEstrutura().criaIbptax);
}

// Does the Local part of the structure check, running a definition only where a probe fails.
// rotulo only adds a name to the progress text. The configuration names are used as they stand,
// and an empty one skips its check.
void EstruturaTabelasLocais(const QString &rotulo) {
    if (!ZvDb) return;
    TZvDb &db = *ZvDb;
    // existe is tested for being set before it is called, as an empty function would throw. When
    // it is unset or answers false, usuario and cfblob are not checked, but the steps below still
    // run.
    if (CatalogoEstrutura().existe && CatalogoEstrutura().existe()) {
        if (!ExisteFieldMySql(db.Local, QStringLiteral("usuario"), QStringLiteral("logoff")))
            ChamarCatalogo(CatalogoEstrutura().criaUsuario, &db.Rede);
        if (!ExisteFieldMySql(db.Local, QStringLiteral("cfblob"), QStringLiteral("recno")))
            ChamarCatalogo(CatalogoEstrutura().criaCfBlob, &db.Rede);
    }
    // Cleared first so that a value left by an earlier pass does not stand when no window is open
    // now.
    IndexacaoNaJanela = false;
    if (ui::ZvGauge *medidor = MedidorJanelaIndexacao()) {
        IndexacaoNaJanela = true;
        medidor->DefinirMaximo(7);
    }
    const bool progresso = MostrarProgressoEstrutura == QLatin1String("S");
    if (progresso)
        AtualizarProgresso(QString(),
                           QStringLiteral("Estruturando Tabelas Locais ") + CodigoMaquina +
                               (rotulo.isEmpty() ? QString() : QStringLiteral(" - (") + rotulo + ")"),
                           0, 6, 0);
    if (!TabelaConfigGrl.isEmpty() &&
        (!ExisteFieldMySql(db.Local, TabelaConfigGrl, QStringLiteral("enviarcaixapapel")) ||
         !ExisteFieldMySql(db.Local, TabelaConfigGrl, QStringLiteral("recno"))))
        db.CriaConfigMaq();
    if (!TabelaCfGrlBlob.isEmpty() && !ExisteFieldMySql(db.Local, TabelaCfGrlBlob, QStringLiteral("recno")))
        db.CriaMaqCfGrlBlob();
    if (!ExisteFieldMySql(db.Local, QStringLiteral("ibptax"), QStringLiteral("codigo")))
        ChamarCatalogo(CatalogoEstrutura().criaIbptax);
    // As the driver: a pause only where a progress window closes.
    if (progresso) {
        AtualizarProgresso(QString(), QStringLiteral("fechar"), 0, 0, 0);
        ui::Esperar(2000);
    }
}

// Makes the table, then fills it with the neighbourhoods already written in cep and cliente,
// cleaning those two tables on the way. A null connection means Rede. Running it again adds only
// names not yet in the list.
void CriaBairro(ConexaoBanco *conexaoDada) {
    if (!ZvDb) return;
    ConexaoBanco *conexao = conexaoDada ? conexaoDada : &ZvDb->Rede;
    // CriaArquivoSql receives no field list: it works from what DefineCampos left in shared state,
    // so the two calls have to stay together, with no other definition between them.
    DefineCampos({{"recno", "int"}, {"bairro", "varchar", "30"}, {"atualizado", "dateTime"},
                  {"taxaentrega", "double", "16,4"}});
    CriaArquivoSql(QStringLiteral("rede"), QStringLiteral("bairro"), conexao);
    CriaIndice(QStringLiteral("rede"), QStringLiteral("bairro"), QStringLiteral("Bairro"), QStringLiteral("Bairro"),
               conexao);

    const QString bairro = QStringLiteral("bairro");
    // Look-then-insert on the shared list: two stations at once would add a name twice.
    const TravaBanco trava(QStringLiteral("bairro"));
    // The table and its index are made before the lock is asked for, so a station that doesn't get
    // it still has the table and only skips the filling.
    if (!trava.ObtidaOuAvisa(QStringLiteral("a atualização dos bairros"))) return;
    if (Existe(*conexao, QStringLiteral("cep"), QStringLiteral("bairro"))) {
        // Only the company's own city is read from cep; with no city set, "Salvador" is used. The
        // value is quoted once here and serves both the select and the update.
        const QString cidade = ColocarAspas(CidadeEmpresa.isEmpty() ? QStringLiteral("Salvador") : CidadeEmpresa);
        for (const QString &v : Coluna(conexao, QStringLiteral("select bairro from cep where cidade=") + cidade +
                                                     " and bairro<>'' group by bairro"))
            LimpaEInsere(
                v,
                [&](const QString &novo, const QString &antigo) {
                    // Limited to the same city, so a neighbourhood spelled the same way in another
                    // city keeps its text.
                    return QStringLiteral("update cep set bairro=") + novo + " where bairro=" + antigo +
                           " and cidade=" + cidade;
                },
                bairro, conexao);
    }
    // Each column is probed on its own: a cliente table lacking one of them still has the other
    // processed.
    for (const char *coluna : {"BairroComercial", "BairroCob"}) {
        const QString c = QString::fromLatin1(coluna);
        if (!Existe(*conexao, QStringLiteral("cliente"), c)) continue;
        for (const QString &v :
             Coluna(conexao, QStringLiteral("select distinct ") + c + " from cliente where " + c + "<>''"))
            LimpaEInsere(
                v,
                [&](const QString &novo, const QString &antigo) {
                    return QStringLiteral("update cliente set ") + c + "=" + novo + " where " + c + "=" + antigo;
                },
                bairro, conexao);
    }
    // LimpaEInsere inserts the name alone, so the new rows are the ones with a null date. Stamping
    // only those keeps the time of the older entries.
    ExecutaSql(QStringLiteral("update bairro set atualizado=") + FormatarDataHoraSql(DataHoraServidorTexto) +
                   " where atualizado is null",
               conexao);
}

// Rebuilds this machine's counter table from nothing on each call. The number is lowered for the
// check and for the name, without changing CodigoMaquina itself.
void CriaCfBalcao(ConexaoBanco *conexao) {
    if (!ZvDb || !CodigoMaquinaValido(CodigoMaquina.toLower())) return;
    const QString tabela = QStringLiteral("cfbalcao") + CodigoMaquina.toLower();
    // Dropped where it lives, this machine's database: dropping it elsewhere would let the
    // rows of every run pile up here.
    ExecutaSqlLocal(QStringLiteral("drop table if exists cfbalcao"));
    ExecutaSqlLocal(QStringLiteral("drop table if exists ") + tabela);

    // The fields are gathered in several calls and the table is made from all of them at once: 7
    // here, 24 from Pagamento and Forma, 6 from Data and Q, 10 in the next list, 10 from P and the
    // last 2, which makes 59.
    DefineCampos({{"Recno", "int"}, {"Cliente", "varchar", "60"}, {"Vendedor", "varchar", "40"},
                  {"endereco", "longblob"}, {"TipoPreco", "varchar", "1"}, {"FormaPagamento", "varchar", "30"},
                  {"LimiteCredito", "double", "16,4"}});
    for (int i = 1; i <= 12; ++i)
        DefineCampo(QStringLiteral("Pagamento") + QString::number(i), QStringLiteral("double"), QStringLiteral("16,4"));
    for (int i = 1; i <= 12; ++i)
        DefineCampo(QStringLiteral("Forma") + QString::number(i), QStringLiteral("varchar"), QStringLiteral("30"));
    // Data and Q start at 2: the table has no Data1 and no Q1.
    for (int i = 2; i <= 4; ++i) DefineCampo(QStringLiteral("Data") + QString::number(i), QStringLiteral("date"));
    for (int i = 2; i <= 4; ++i) DefineCampo(QStringLiteral("Q") + QString::number(i), QStringLiteral("int"));
    DefineCampos({{"Banco", "varchar", "15"}, {"Agencia", "varchar", "15"}, {"NumeroCheque", "int"},
                  {"NumeroCartao", "varchar", "30"}, {"DescontoTotal", "double", "16,4"},
                  {"Observacoes", "varchar", "80"}, {"Desconto", "double", "16,4"}, {"TipoVenda", "varchar", "20"},
                  {"Total", "double", "16,4"}, {"Numero", "varchar", "20"}});
    for (int i = 1; i <= 10; ++i) DefineCampo(QStringLiteral("P") + QString::number(i), QStringLiteral("int"));
    DefineCampos({{"CPF", "varchar", "14"}, {"obs", "longblob"}});
    CriaArquivoSql(QStringLiteral("Local"), tabela, conexao);

    // The table was just dropped and made again, so this blank row is its only one.
    ExecutaSqlLocal(QStringLiteral("insert into ") + tabela + " (Cliente,vendedor)   VALUES ('','')");
}

// Marks the tables of today's sales that have items and no entry in recpag. It needs all four
// tables and leaves at the first one missing, before any lock is taken.
void AtualizaMesas() {
    if (!ZvDb) return;
    ConexaoBanco *rede = &ZvDb->Rede;
    for (const char *t : {"venda", "vendadet", "recpag", "mesas"})
        if (!Existe(*rede, QString::fromLatin1(t), QStringLiteral("*"))) return;
    // Look-then-insert on the shared table states: two stations at once would add a table twice.
    const TravaBanco trava(QStringLiteral("mesas"));
    if (!trava.ObtidaOuAvisa(QStringLiteral("a atualização das mesas"))) return;
    // The day is read from the server before the query uses DataServidor, so stations with
    // different clocks pick the same sales.
    LeDataServidor(rede);
    struct Venda {
        QString numero, placa, observacao;
    };
    // The sales are copied out and the query goes out of scope before the loop, which runs more
    // statements on the same connection.
    QList<Venda> vendas;
    {
        QSqlQuery q;
        if (!AbreSql(q, rede,
                     QStringLiteral("select numero,placa,observacao from venda where data=") +
                         ColocarAspas(DataServidor.toString(QStringLiteral("yyyy-MM-dd")))))
            return;
        while (q.next()) vendas.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    }
    // Two such sales on one table write the same row in turn, and the one read last decides its
    // state.
    for (const Venda &v : vendas) {
        const QString numero = ColocarAspas(v.numero);
        // A sale without a single item does not touch its table.
        if (RetornaValorSql(QStringLiteral("select recno from vendadet where numero=") + numero + " limit 0,1", rede)
                .isEmpty())
            continue;
        // Matched by the first 13 characters of the sale number, followed by anything: a number of
        // 15 characters loses its last 2 before the comparison. EscaparLike keeps a "%" or "_" in
        // the number from acting as a wildcard.
        if (!RetornaValorSql(QStringLiteral("select recno from recpag where documento like ") +
                                 ColocarAspas(EscaparLike(v.numero.left(13)) + "%") + " limit 0,1",
                             rede)
                 .isEmpty())
            continue;
        // The seeded tables are "001" to "100": the digits of the plate, blanks on the right.
        const QString mesa = FiltrarDigitos(v.placa, 3);
        // The comparison is case-sensitive: "Saida" in the note gives "C", while "saida" or an
        // empty note gives "F".
        const QString situacao = v.observacao.contains(QLatin1String("Saida")) ? QStringLiteral("C") : QStringLiteral("F");
        if (!RetornaValorSql(QStringLiteral("select recno from mesas where mesa=") + ColocarAspas(mesa) + " limit 0,1",
                             rede)
                 .isEmpty())
            ExecutaSql(QStringLiteral("update mesas set situacao=") + ColocarAspas(situacao) + ",numerovenda=" +
                           numero + " where mesa=" + ColocarAspas(mesa) + " and empresa=" + ColocarAspas(EmpresaAtual),
                       rede);
        else
            ExecutaSql(QStringLiteral("insert into mesas (mesa,situacao,numerovenda,empresa,fumante)   VALUES (") +
                           ColocarAspas(mesa) + "," + ColocarAspas(situacao) + "," + numero + ",'','N')",
                       rede);
    }
}

// Fills CEST codes by looking up each product's NCM in tabcest. empresa and codigo narrow the
// products examined, and an empty one sets no limit. The padding at the start covers both tables
// whole, whatever the filters say.
void PreencheCestPeloNcm(const QString &empresa, const QString &codigo) {
    if (!ZvDb) return;
    ConexaoBanco *rede = &ZvDb->Rede;
    if (!Existe(*rede, QStringLiteral("estoque"), QStringLiteral("cest")) ||
        !Existe(*rede, QStringLiteral("tabcest"), QStringLiteral("cest")))
        return;
    AtualizarProgressoSecundario(QString(), QStringLiteral("criar"), QString(), 0, 0);
    // The progress window is asked for on each step and may be absent. Messages are handled only
    // at every tenth position, so a long list is not slowed by each product.
    const auto avancar = [] {
        if (TZelvarProgresso *p = ProgressoAberto()) {
            p->AndamentoX->Avancar();
            if (p->AndamentoX->Posicao() % 10 == 0) ui::ProcessarMensagens();
        }
    };
    // Codes that lost leading zeros are restored before the selection: "12345" becomes "0012345".
    // Without this step they would be picked below as having the wrong length.
    ExecutaSql(QStringLiteral("update estoque set cest=lpad(cest,7,'0'),atualizadodatahora=now() where cest<>'' "
                              "and cest is not null and length(cest)<7"),
               rede);
    avancar();
    // The lookup table gets the same padding, since the loop accepts only a 7-character code from
    // it.
    ExecutaSql(QStringLiteral("update tabcest set cest=lpad(cest,7,'0') where cest<>'' and cest is not null and "
                              "length(cest)<7"),
               rede);
    avancar();

    // Takes products that have an NCM and whose CEST is blank, null or not 7 long. With the short
    // ones padded above, the wrong lengths left are the longer ones.
    QString sql = QStringLiteral("select recno,empresa,codigo,ncm,cest from estoque where ncm<>'' and ncm is not "
                                 "null and (cest='' or cest is null or (length(cest)>0 and length(cest)<>7)) ");
    if (!codigo.isEmpty()) sql += QStringLiteral(" and  codigo=") + ColocarAspas(codigo) + " ";
    if (!empresa.isEmpty()) sql += QStringLiteral(" and  empresa=") + ColocarAspas(empresa) + " ";
    struct Produto {
        QString recno, empresa, codigo, ncm, cest;
    };
    QList<Produto> produtos;
    {
        QSqlQuery q;
        if (AbreSql(q, rede, sql))
            while (q.next())
                produtos.append({QString::number(q.value(0).toLongLong()), q.value(1).toString(),
                                 q.value(2).toString(), q.value(3).toString(), q.value(4).toString()});
    }
    // The 2 stands for the two padding updates, which also advance the gauge: 5 products make a
    // maximum of 7.
    AtualizarProgressoSecundario(QString(), QStringLiteral("remontar"), QString(), int(produtos.size()) + 2, 0);

    for (const Produto &p : produtos) {
        QString cestTabela;
        {
            // The NCM may stand anywhere within tabcest.ncm, so a row listing several codes
            // matches too. Only the first row returned is used, and the query closes with its
            // block before the update runs.
            QSqlQuery q;
            if (AbreSql(q, rede,
                        QStringLiteral("select recno,cest from tabcest where ncm like ") +
                            ColocarAspas("%" + EscaparLike(p.ncm) + "%")) &&
                q.next())
                cestTabela = q.value(1).toString();
        }
        // A missing match leaves the text empty, so this length test rejects it together with any
        // malformed code in tabcest.
        if (cestTabela.size() == 7) {
            ExecutaSql(QStringLiteral("update estoque set cest=") + ColocarAspas(cestTabela) +
                           ",atualizadodatahora=now() where recno=" + p.recno,
                       rede);
            GravarLog(QStringLiteral("Atualizado CEST"),
                      QStringLiteral("Usuário confirmou a atualização do campo Cest relacionando a informação do NCM "
                                     "do item: empresa=") +
                          p.empresa + " Código=" + p.codigo + " NCM=" + p.ncm + " e preencheu seguinte cest " +
                          cestTabela);
        } else if (!p.cest.isEmpty() && p.cest.size() != 7) {
            // Reached when the lookup gave no usable code and the product's own has a wrong
            // length: a 9-character code is set to null. A blank CEST without a match is left as
            // it was, with no log entry.
            ExecutaSql(QStringLiteral("update estoque set cest=null,atualizadodatahora=now() where recno=") + p.recno,
                       rede);
            GravarLog(QStringLiteral("Atualizado CEST"),
                      QStringLiteral("Usuário foi informado que o código preenchido no campo Cest[") + p.cest +
                          "] está fora do padrão no item: empresa=" + p.empresa + " Código=" + p.codigo);
        }
        avancar();
    }
    AtualizarProgressoSecundario(QString(), QStringLiteral("fechar"), QString(), 0, 0);
}

}  // namespace zv
