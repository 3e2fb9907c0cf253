#include "core/estoque.h"

#include "core/estoquecontagem.h"
#include "core/tabelasmaquina.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/tabelastemporarias.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "database/travabanco.h"
#include "database/zvdb.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <cmath>
#include <map>
#include <memory>

namespace zv {

namespace {

const QString Servico = QStringLiteral("Serviço");
// Counts of one product run again while other stations keep moving its balance.
constexpr int TentativasRecontagem = 3;


ContagemSaldoFn &RotinaContagem() {
    static ContagemSaldoFn contagem = ContagemSaldo;
    return contagem;
}

// A connection of the routine's own with the shared database's settings.
struct ConexaoPrivada {
    explicit ConexaoPrivada(const QString &nome) : c(nome) { CopiaConexaoRede(c); }
    ~ConexaoPrivada() { c.Desconectar(); }
    ConexaoBanco c;
};

QString Sinal(const QString &tipo, const QString &operacaoDada) {
    const QString operacao = operacaoDada.toLower();
    const bool excluir = operacao == QLatin1String("excluir");
    QString sinal;
    if (TiposSemEstoque.contains(tipo))
        return {};
    if (TiposSaidaEstoque.contains(tipo))
        sinal = operacao.isEmpty() ? QStringLiteral("-") : excluir ? QStringLiteral("+") : operacao;
    else if (TiposEntradaEstoque.contains(tipo))
        sinal = operacao.isEmpty() ? QStringLiteral("+") : excluir ? QStringLiteral("-") : operacao;
    else
        sinal = operacao;
    // The operation reaches the statement as the sign: nothing but a sign may.
    return sinal == QLatin1String("+") || sinal == QLatin1String("-") ? sinal : QString();
}

QString CondicaoProduto(const QString &empresa, const QString &codigo) {
    return QStringLiteral(" where empresa=") + ColocarAspas(empresa) + " and codigo=" + ColocarAspas(codigo);
}

QString LerSaldo(const QString &empresa, const QString &codigo, QString *tipoProduto = nullptr) {
    QSqlQuery q;
    if (!AbreSql(q, &ZvDb->Rede, QStringLiteral("select saldo,tipoproduto from estoque where codigo=") +
                                     ColocarAspas(codigo) + " and Empresa=" + ColocarAspas(empresa)) ||
        !q.next())
        return {};
    if (tipoProduto) *tipoProduto = q.value(1).toString();
    return TextoValorSql(q.value(0));
}

double SaldoAtual(const QString &empresa, const QString &codigo, bool *leu) {
    QSqlQuery q;
    *leu = AbreSql(q, &ZvDb->Rede, QStringLiteral("select coalesce(saldo,0) from estoque") +
                                       CondicaoProduto(empresa, codigo)) &&
           q.next();
    return *leu ? q.value(0).toDouble() : 0;
}

// The station's own table for the copies a recount works on, kept from one count to the next:
// each count fills it with its products' rows and empties it again, so no table is made or
// dropped per count (making and dropping an InnoDB table cost more than counting a product's
// whole history, and more as the history grew). It lives in memory: nothing in it outlives a
// count. A server lock keeps it to one count at a time among the programs of one station; a
// count started while another of this program still runs has a table of its own level.
int g_niveisRecontagem = 0;

QSet<QString> &TabelasRecontagemFeitas() {
    static QSet<QString> feitas;
    return feitas;
}

QString TabelaRecontagemDaEstacao() {
    const QString maquina = CodigoMaquina.toLower();
    if (!CodigoMaquinaValido(maquina)) return {};
    const QString nome = QStringLiteral("recontagem") + maquina;
    return g_niveisRecontagem > 1 ? nome + QLatin1Char('n') + QString::number(g_niveisRecontagem) : nome;
}

const QString ColunasRecontagem =
    QStringLiteral("recno,saldo,saldotmp,saldohistorico,reservadotmp,codigo,empresa,reservado,empresabaixa,unidade");

void LargarTabelaRecontagem(ConexaoBanco *c, const QString &nome);

// Takes the station's table for this count, made (again) once per program so that it follows
// the structure of estoque. False: in use by another program of the station, or not made.
bool TomarTabelaRecontagem(ConexaoBanco *c, const QString &nome) {
    QSqlQuery q;
    if (!AbreSql(q, c, QStringLiteral("select get_lock(") + ColocarAspas(ZvDb->Rede.NomeBanco + ".recontagem " + nome) +
                           ",0)") ||
        !q.next() || q.value(0).toInt() != 1)
        return false;
    const QString chave = c->HostEfetivo() + QLatin1Char(':') + QString::number(c->Porta) + QLatin1Char('/') +
                          c->NomeBanco.toLower() + QLatin1Char('.') + nome;
    if (TabelasRecontagemFeitas().contains(chave) && ExecutaSql(QStringLiteral("delete from ") + nome, c, false))
        return true;
    const bool feita = ExecutaSql(QStringLiteral("drop table if exists ") + nome, c, true) &&
                       ExecutaSql(QStringLiteral("create table ") + nome + " engine=memory select " +
                                      ColunasRecontagem + " from estoque where 1=0",
                                  c, true);
    if (feita) TabelasRecontagemFeitas().insert(chave);
    else LargarTabelaRecontagem(c, nome);
    return feita;
}

void LargarTabelaRecontagem(ConexaoBanco *c, const QString &nome) {
    ExecutaSql(QStringLiteral("do release_lock(") + ColocarAspas(ZvDb->Rede.NomeBanco + ".recontagem " + nome) + ")", c,
               false);
}

// Counts products of one company on a copy of their rows: each one's balance and reservation
// from every movement, by its code as stored.
bool ContarProdutos(const QStringList &codigos, const QString &empresa, QObject *progresso,
                    QHash<QString, std::pair<double, double>> &contados) {
    contados.clear();
    QStringList aspas;
    for (const QString &c : codigos) aspas << ColocarAspas(c);
    ConexaoPrivada privada(QStringLiteral("Recontagem"));
    ConexaoBanco *c = &privada.c;
    struct Nivel {
        Nivel() { ++g_niveisRecontagem; }
        ~Nivel() { --g_niveisRecontagem; }
    } nivel;
    const QString linhas = QStringLiteral(" from estoque where codigo in (") + aspas.join(QLatin1Char(',')) +
                           ") and  Empresa=" + ColocarAspas(empresa);
    QString nome = TabelaRecontagemDaEstacao();
    const bool daEstacao = !nome.isEmpty() && TomarTabelaRecontagem(c, nome);
    bool ok;
    if (daEstacao) {
        ok = ExecutaSql(QStringLiteral("insert into ") + nome + " (" + ColunasRecontagem + ") select " +
                            ColunasRecontagem + linhas,
                        c, true);
    } else {
        // Without a machine code, or with its table held by another program: a table of its own.
        nome = GerarTabelaTemporaria();
        ExecutaSql(QStringLiteral("drop table if exists ") + nome, c, true);
        ok = ExecutaSql(QStringLiteral("create table ") + nome + " select " + ColunasRecontagem + linhas, c, true);
    }
    ok = ok && ExecutaSql(QStringLiteral("update ") + nome +
                              " set saldo=0,saldotmp=0,saldohistorico=0,reservado=0,reservadotmp=0",
                          c, true);
    const QString condicao =
        QStringLiteral("(Empresa=") + ColocarAspas(empresa) + " or EmpresaBaixa=" + ColocarAspas(empresa) + ")";
    // One product through the count the program runs; several in one count of them all.
    ok = ok && (codigos.size() == 1
                    ? ContarSaldoEstoque(nome, QStringLiteral("9999-12-30"), codigos.first(), condicao, QString(),
                                         progresso)
                    : ContagemSaldoProdutos(nome, QStringLiteral("9999-12-30"), codigos, condicao, QString(),
                                            progresso));
    if (ok) {
        QSqlQuery q;
        ok = AbreSql(q, c, QStringLiteral("select codigo,sum(saldo),sum(reservado) from ") + nome +
                               " group by codigo");
        while (ok && q.next()) contados.insert(q.value(0).toString(), {q.value(1).toDouble(), q.value(2).toDouble()});
    }
    if (daEstacao) {
        ExecutaSql(QStringLiteral("delete from ") + nome, c, false);
        LargarTabelaRecontagem(c, nome);
    } else {
        ExecutaSql(QStringLiteral("drop table if exists ") + nome, c, false);
    }
    return ok;
}

bool ContarProduto(const QString &codigo, const QString &empresa, QObject *progresso, double *saldo,
                   double *reservado) {
    QHash<QString, std::pair<double, double>> contados;
    if (!ContarProdutos({codigo}, empresa, progresso, contados)) return false;
    const auto valores = contados.isEmpty() ? std::pair<double, double>{0, 0} : contados.cbegin().value();
    *saldo = valores.first;
    *reservado = valores.second;
    return true;
}

void RegistrarContagem(const QString &codigo, const QString &empresa, const QString &antes, const QString &depois) {
    GravarLog(antes != depois ? QStringLiteral("contagem de produto") : QStringLiteral("contagem correta"),
              QStringLiteral("código:") + codigo + "  " + empresa + " cadastro=" + antes + " saldo depois=" + depois);
}

// The counted balance replaces the one the count started from, in one statement that changes
// nothing when the balance moved meanwhile. 1 written (or already so), 0 moved, -1 failed.
int GravarSeInalterado(const QString &empresa, const QString &codigo, double base, double saldo, double reservado) {
    ConexaoBanco *rede = &ZvDb->Rede;
    if (!rede->Conectar()) return -1;
    QSqlQuery q(rede->BancoSql());
    const QString inalterado = QStringLiteral(" and abs(coalesce(saldo,0)-(") + ConverterRealSql(base) + "))<0.00005";
    if (!q.exec(QStringLiteral("update estoque set saldo=") + ConverterRealSql(saldo) + ",reservado=" +
                ConverterRealSql(reservado) + CondicaoProduto(empresa, codigo) + inalterado)) {
        GravarLog(QStringLiteral("contagem de produto"), q.lastError().text());
        return -1;
    }
    if (q.numRowsAffected() > 0) return 1;
    // No row changed: the values were there already, or the balance moved.
    bool leu = false;
    const double agora = SaldoAtual(empresa, codigo, &leu);
    if (!leu) return -1;
    return std::abs(agora - base) < 0.00005 ? 1 : 0;
}

qint64 MaiorCodigo(const QString &sql) {
    QSqlQuery q;
    if (!AbreSql(q, &ZvDb->Rede, sql) || !q.next()) return 0;
    return ConverterTextoInteiro(TextoValorSql(q.value(0)));
}

// The code each kind last proposed on this station, held by a server lock named after it until
// the station proposes the next one of its kind: two stations proposing at once never propose
// the same code, and a code given up is free again. The locks end with the program's sessions.
std::map<QString, std::unique_ptr<TravaBanco>> &CodigosReservados() {
    static auto *reservas = new std::map<QString, std::unique_ptr<TravaBanco>>;
    return *reservas;
}

// The first free code from `primeiro` (up to `limite` when it is not negative) that no other
// station holds, reserved for this one; `livre` may refuse codes. With a limit, -1 when none
// is free; without one, a server that takes no lock still gets the first code proposed (the
// save checks it again).
qint64 Reservar(const QString &tabela, const QString &empresa, qint64 primeiro, qint64 limite,
                const std::function<QString(qint64)> &formatar, const std::function<bool(qint64)> &livre = {}) {
    auto &reservas = CodigosReservados();
    const QString chave = tabela + QLatin1Char('/') + empresa;
    reservas.erase(chave);
    // Lock names are short: the company goes in as a digest.
    const QString dono =
        empresa.isEmpty() ? QString()
                          : QString::fromLatin1(QCryptographicHash::hash(empresa.toUtf8(), QCryptographicHash::Md5)
                                                    .toHex()
                                                    .left(8)) +
                                QLatin1Char(' ');
    for (qint64 n = std::max<qint64>(primeiro, 1), tentativas = 0; (limite < 0 || n <= limite) && tentativas < 50;
         ++n, ++tentativas) {
        if (livre && !livre(n)) continue;
        auto trava = std::make_unique<TravaBanco>(QStringLiteral("codigo ") + tabela + QLatin1Char(' ') + dono +
                                                      formatar(n),
                                                  0);
        if (!trava->Obtida()) continue;
        reservas[chave] = std::move(trava);
        return n;
    }
    return limite >= 0 ? -1 : std::max<qint64>(primeiro, 1);
}

}  // namespace

ContagemSaldoFn DefinirContagemSaldo(ContagemSaldoFn contagem) {
    ContagemSaldoFn anterior = RotinaContagem();
    RotinaContagem() = contagem ? std::move(contagem) : ContagemSaldoFn(ContagemSaldo);
    return anterior;
}

void AtualizarSaldoEstoque(const QString &recno, const QString &empresa, const QString &campoChave,
                           const QString &valorChave, const QString &quantidade, const QString &tipoMovimento,
                           const QString &operacao) {
    if (!ZvDb) return;
    const QString sinal = Sinal(tipoMovimento, operacao);
    if (!sinal.isEmpty()) {
        const QString inicio = QStringLiteral("update estoque set saldo=saldo") + sinal +
                               ConverterRealSql(ConverterTextoReal(quantidade)) + "," + "atualizadodatahora=now()" +
                               " where recno=";
        if (!recno.isEmpty()) {
            ExecutaSql(inicio + ColocarAspas(recno), &ZvDb->Rede, true);
        } else if (NomeSqlValido(campoChave)) {
            QSqlQuery q;
            if (AbreSql(q, &ZvDb->Rede, QStringLiteral("select recno,tipoproduto from estoque where ") + campoChave +
                                            "=" + ColocarAspas(valorChave) + " and Empresa=" + ColocarAspas(empresa)) &&
                q.next() && q.value(1).toString() != Servico)
                ExecutaSql(inicio + ColocarAspas(TextoValorSql(q.value(0))), &ZvDb->Rede, false);
        }
    }
    if (tipoMovimento == QLatin1String("H")) RecalcularSaldoReserva();
}

QString CondicaoItemReservado(const QString &item) {
    // Only items still reserved count: converted already, or of a sale whose reservation end
    // is not before its date. Only an item of type "H" not converted yet looks its sale up, by
    // the sale's (empresa,numero) index: the sales are never read whole, so a company's years
    // of sales do not make each count slower.
    return item + ".tipo=" + ColocarAspas(QStringLiteral("H")) + " and " + item + ".empresa<>" +
           ColocarAspas(QString()) + " and " + item + ".empresa is not null and (" + item + ".converte=" +
           ColocarAspas(QStringLiteral("1")) + " or exists (select 1 from venda reservada where reservada.empresa=" +
           item + ".empresa and reservada.numero=" + item +
           ".numero and reservada.pedidofim is not null and reservada.pedidofim>=reservada.data))";
}

QString SqlGravarReservado(const QString &reservas) {
    // One statement sets every product, so a failed rebuild leaves the old reservations. Rows
    // that already hold their values are left out: after a recount of one product that is
    // nearly every row. They are picked by a plain read first, so that the update takes only
    // the rows it changes and not every row of the table it scans.
    return QStringLiteral("update estoque join (select e.recno,coalesce(r.qtde,0) as qtde from estoque e left join ") +
           reservas + " r on e.codigo=r.codigo and e.empresa=r.empresa where not (e.reservadotmp<=>0 and "
           "e.reservado<=>coalesce(r.qtde,0))) d on d.recno=estoque.recno set estoque.reservadotmp=0,"
           "estoque.reservado=d.qtde";
}

void RecalcularSaldoReserva() {
    if (!ZvDb) return;
    ConexaoPrivada privada(QStringLiteral("Reserva"));
    ConexaoBanco *c = &privada.c;
    // The work table is this connection's own, so stations recomputing at once never meet in it.
    ExecutaSql(QStringLiteral("drop temporary table if exists saldoreserva"), c, false);
    const bool criou = ExecutaSql(
        QStringLiteral("create temporary table saldoreserva (index (codigo,empresa)) select v.codigo,v.empresa,"
                       "max(v.unidade) as unidade,max(v.numero) as numero,'1' as converte,max(v.icms) as icms,"
                       "SUM(v.qtde) as qtde from vendadet v where ") +
            CondicaoItemReservado(QStringLiteral("v")) +
            " group by v.codigo,v.empresa",
        c, true);
    if (criou) ExecutaSql(SqlGravarReservado(QStringLiteral("saldoreserva")), c, true);
}

bool ContarSaldoEstoque(const QString &tabela, const QString &dataLimite, const QString &codigo,
                        const QString &condicao, const QString &modo, QObject *progresso) {
    return RotinaContagem() && RotinaContagem()(tabela, dataLimite, codigo, condicao, modo, progresso);
}

double RecontarProduto(const QString &codigo, const QString &empresa, bool perguntar, bool mostrarResultado,
                       QObject *progresso, const std::function<void()> &gravado) {
    if (!ZvDb) return 0;
    QString tipoProduto;
    const QString antes = LerSaldo(empresa, codigo, &tipoProduto);

    if (ConverterMaiusculas(tipoProduto) == QStringLiteral("SERVIÇO")) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Tipo de Produto [Serviço] o saldo é ") + "sempre zero.",
                        QStringLiteral("Atençao"), QStringLiteral("Erro"), Cor::Amarelo);
        ExecutaSql(QStringLiteral("update estoque set reservado=0,saldo=0,saldohistorico=0,saldotmp=0") +
                       CondicaoProduto(empresa, codigo),
                   &ZvDb->Rede, true);
        return 0;
    }
    if (perguntar &&
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", deseja que reconte o código [") + codigo + "] ?",
                        QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) != QLatin1String("SIM"))
        return ConverterTextoReal(antes);

    // The count works on a copy starting from zero; estoque is written once, at the end, and
    // only when every step ran, so a failure leaves the old balance. A movement posted by
    // another station while the count ran moved the balance the count started from: the write
    // asks for that balance still to be there, and the count runs again when it is not.
    bool ok = false;
    double saldo = 0;
    for (int tentativa = 0; tentativa < TentativasRecontagem && !ok; ++tentativa) {
        bool leu = false;
        const double base = SaldoAtual(empresa, codigo, &leu);
        if (!leu) break;
        double reservado = 0;
        if (!ContarProduto(codigo, empresa, progresso, &saldo, &reservado)) break;
        const int gravou = GravarSeInalterado(empresa, codigo, base, saldo, reservado);
        if (gravou < 0) break;
        ok = gravou > 0;
    }
    if (!ok) {
        if (mostrarResultado)
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível concluir a contagem do produto [") +
                                codigo + "], o saldo continua [" + antes + "].",
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return ConverterTextoReal(antes);
    }

    const QString depois = LerSaldo(empresa, codigo);
    if (gravado) gravado();
    RegistrarContagem(codigo, empresa, antes, depois);
    if (mostrarResultado) {
        if (antes != depois)
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", a contagem do produto foi concluída ") +
                                "o novo saldo do produto é " + depois + " o saldo anterior era [" + antes + "].",
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Amarelo);
        else
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", a contagem do produto estava correta ") +
                                "não houve alteração no saldo.",
                            QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Verde);
    }
    return saldo;
}

void RecontarProdutos(const QStringList &codigosDados, const QString &empresa) {
    if (!ZvDb) return;
    QStringList codigos = codigosDados;
    codigos.removeDuplicates();
    // A few hundred codes a count keep its statements short.
    constexpr qsizetype PorContagem = 500;
    for (qsizetype i = 0; i < codigos.size(); i += PorContagem) {
        const QStringList parte = codigos.mid(i, PorContagem);
        QStringList aspas;
        for (const QString &c : parte) aspas << ColocarAspas(c);
        // What each count starts from, as RecontarProduto reads it. A product with more than
        // one row, or a service, goes alone; a code without a row has nothing to count.
        QHash<QString, std::pair<double, QString>> bases;
        QStringList sozinhos;
        QSqlQuery q;
        if (!AbreSql(q, &ZvDb->Rede, QStringLiteral("select codigo,coalesce(saldo,0),saldo,tipoproduto,count(*) over "
                                                    "(partition by codigo) from estoque where codigo in (") +
                                         aspas.join(QLatin1Char(',')) + ") and Empresa=" + ColocarAspas(empresa))) {
            for (const QString &c : parte) RecontarProduto(c, empresa, false, false);
            continue;
        }
        while (q.next()) {
            const QString codigo = q.value(0).toString();
            if (q.value(4).toInt() > 1 || ConverterMaiusculas(q.value(3).toString()) == QStringLiteral("SERVIÇO"))
                sozinhos << codigo;
            else bases.insert(codigo, {q.value(1).toDouble(), TextoValorSql(q.value(2))});
        }
        sozinhos.removeDuplicates();
        for (const QString &c : sozinhos) bases.remove(c);
        QHash<QString, std::pair<double, double>> contados;
        if (!bases.isEmpty() && !ContarProdutos(bases.keys(), empresa, nullptr, contados)) sozinhos << bases.keys();
        else
            for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
                const auto valores = contados.value(it.key(), {0, 0});
                const int gravou = GravarSeInalterado(empresa, it.key(), it.value().first, valores.first, valores.second);
                // Moved by another station meanwhile: counted again alone, as RecontarProduto does.
                if (gravou == 0) sozinhos << it.key();
                if (gravou > 0) RegistrarContagem(it.key(), empresa, it.value().second, LerSaldo(empresa, it.key()));
            }
        for (const QString &c : sozinhos) RecontarProduto(c, empresa, false, false);
    }
}

QString GerarProximoCodigo(const QString &tabela, const QString &empresa, const QString &teto) {
    if (!ZvDb) return {};
    const QString inicio = QStringLiteral("select max(CAST(CODIGO AS UNSIGNED)) as codigo from ");
    if (tabela == QLatin1String("estoque")) {
        const QString base = inicio + "estoque where empresa=" + ColocarAspas(empresa);
        if (teto.isEmpty())
            return FormatarZeros(10, Reservar(tabela, empresa, MaiorCodigo(base) + 1, -1, [](qint64 n) {
                                     return FormatarZeros(10, n);
                                 }));
        // The ceiling goes into the statement as a number only.
        const qint64 limite = ConverterTextoInteiro(teto);
        const int largura = int(teto.size());
        const auto formatar = [largura](qint64 n) { return FormatarZeros(largura, n); };
        // A code stored with other zeros is taken too.
        const auto livre = [&](qint64 n) {
            QSqlQuery q;
            return AbreSql(q, &ZvDb->Rede, QStringLiteral("select recno from estoque where empresa=") +
                                               ColocarAspas(empresa) + " and codigo=" + ColocarAspas(formatar(n))) &&
                   !q.next();
        };
        const qint64 proximo =
            Reservar(tabela, empresa, MaiorCodigo(base + " and codigo<=" + QString::number(limite)) + 1, limite,
                     formatar, livre);
        return formatar(std::max<qint64>(proximo, 0));
    }
    if (tabela == QLatin1String("cliente"))
        return FormatarZeros(10, Reservar(tabela, QString(), MaiorCodigo(inicio + "cliente") + 1, -1, [](qint64 n) {
                                 return FormatarZeros(10, n);
                             }));
    if (tabela == QLatin1String("pet"))
        return QString::number(Reservar(tabela, QString(), MaiorCodigo(inicio + "petanimal") + 1, -1, [](qint64 n) {
            return QString::number(n);
        }));
    return {};
}

void CriarProdutosServico(const QString &empresa) {
    if (!ZvDb || !NomeModulo.text().contains(QLatin1String("Cindora"))) return;
    static const struct {
        const char *codigo, *descricao;
    } produtos[] = {{"TXSERVICO", "TAXA DE SERVIÇOS"}, {"TXENTREGA", "TAXA DE ENTREGA"},
                    {"COUVERT", "COUVERT"},             {"REPIQUE", "REPIQUE"}};
    for (const auto &p : produtos) {
        const QString codigo = QString::fromUtf8(p.codigo);
        const QString descricao = QString::fromUtf8(p.descricao);
        QSqlQuery q;
        if (!AbreSql(q, &ZvDb->Rede, QStringLiteral("select recno from estoque where Codigo=") + ColocarAspas(codigo) +
                                         " and Empresa=" + ColocarAspas(empresa)) ||
            q.next())
            continue;
        ExecutaSql(QStringLiteral("insert into estoque (Empresa,Codigo,CodigoFornecedor,Descricao,detalhada,Unidade,"
                                  "Ativo,pesavel,TipoProduto)   VALUES (") +
                       ColocarAspas(empresa) + "," + ColocarAspas(codigo) + "," + ColocarAspas(QString()) + "," +
                       ColocarAspas(descricao) + "," + ColocarAspas(descricao) + "," +
                       ColocarAspas(QStringLiteral("UND")) + "," + ColocarAspas(QStringLiteral("S")) + "," +
                       ColocarAspas(QStringLiteral("N")) + "," + ColocarAspas(Servico) + ")",
                   &ZvDb->Rede);
    }
    QSqlQuery q;
    if (AbreSql(q, &ZvDb->Rede, QStringLiteral("select recno from mesas where mesa=") +
                                    ColocarAspas(QStringLiteral("BLC")) + " and Empresa=" + ColocarAspas(empresa)) &&
        !q.next())
        ExecutaSql(QStringLiteral("insert into mesas (Empresa,mesa,situacao)   VALUES (") + ColocarAspas(empresa) + "," +
                       ColocarAspas(QStringLiteral("BLC")) + "," + ColocarAspas(QStringLiteral("L")) + ")",
                   &ZvDb->Rede);
}

}  // namespace zv
