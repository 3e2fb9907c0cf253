#include "core/numeracao.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/errossql.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "database/zvdb.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace zv {

namespace {

enum class Formato { Negocio, Pesquisa, Cobranca, Fiscal, Contrato };

// How the in-use check looks a number up.
enum class Regra {
    Nenhuma,
    Nfe,         // danfe, model 55
    Nfce,        // danfe, model 65
    OsOr,        // os, company and the number without its suffix
    Cte,         // danfecte
    Mdfe,        // danfemdfe
    Atividade,   // the caller's table, then atendcli for "concluid"
    Auxiliar,    // the caller's table, documentoauxiliar
    Numero,      // the caller's table, Numero
    Contrato,    // drvcontrato, Contratonumero
    EmpresaNumero,  // the caller's table, Empresa and Numero
};

struct Contador {
    const char *chave;   // type key; empty for the counters chosen by table name
    const char *tabela;  // "" any; else the table that selects this row (see Casa)
    const char *coluna;  // in contador
    const char *colunaEmpresa;  // in empresa; "" none
    Formato formato;
    int digitos;         // on the contador path
    qint64 limite;       // 0: never restarts
    Regra regra;
};

constexpr qint64 L8 = 99999999, L5 = 99999;

// Order matters: the first row whose key and table match is taken.
const Contador kContadores[] = {
    {"RPS", "", "rps", "numerorps", Formato::Fiscal, 6, 0, Regra::EmpresaNumero},
    {"NFE", "", "NumNotaFiscalEletronica", "NumNotaFiscalEletronica", Formato::Fiscal, 6, 0, Regra::Nfe},
    {"MDFE", "", "NumMDFe", "NumMDFe", Formato::Fiscal, 8, 0, Regra::Mdfe},
    {"CTE", "", "NumCTe", "NumCTe", Formato::Fiscal, 8, 0, Regra::Cte},
    {"NFCE", "", "NumNotaFiscalConsumidorEletronica", "NumNotaFiscalConsumidorEletronica", Formato::Fiscal, 6, 0,
     Regra::Nfce},
    {"NFES", "", "NumNotaFiscalEletronicaServico", "NumNotaFiscalEletronicaServico", Formato::Fiscal, 6, 0,
     Regra::EmpresaNumero},
    {"NFP", "", "NumNotaFiscal", "NumNotaFiscal", Formato::Fiscal, 6, 0, Regra::EmpresaNumero},
    {"NFS", "", "NumNotaFiscalServico", "NumNotaFiscalServico", Formato::Fiscal, 6, 0, Regra::EmpresaNumero},
    {"XQ", "", "Parlivo", "numeroparlivo", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"PR", "", "projeto", "numeroprojeto", Formato::Negocio, 8, L8, Regra::Numero},
    {"CO", "", "cobranca", "numeroCobranca", Formato::Cobranca, 8, L8, Regra::Nenhuma},
    {"RT", "", "Rateio", "numerorateio", Formato::Negocio, 8, L8, Regra::Auxiliar},
    {"TE", "", "teste", "numeroteste", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"LO", "", "Locacao", "numerolocacao", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"RTA", "", "RateioAutomatico", "numerorateioautomatico", Formato::Negocio, 5, L5, Regra::Nenhuma},
    {"DT", "", "Distribuir", "numerodistribuir", Formato::Negocio, 8, L8, Regra::Auxiliar},
    {"DOC", "", "doc", "numerodoc", Formato::Negocio, 5, L5, Regra::Auxiliar},
    {"US", "", "Consumo", "numeroconsumo", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"SP", "", "Seletor", "numeroseletor", Formato::Negocio, 8, L8, Regra::Numero},
    {"BE", "", "bens", "numerobens", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"DC", "", "NumDocumento", "numeronumdocumento", Formato::Negocio, 8, L8, Regra::Nenhuma},
    {"OP", "", "Producao", "numeroproducao", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"CV", "", "VendaCancelada", "numerovendacancelada", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"VC", "", "VendaConsignada", "numerovendaconsignada", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"DV", "", "DevolucaoCliente", "numeroDevolucaoCliente", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"GE", "", "gradeentrada", "numerogradeentrada", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"GS", "", "gradesaida", "numerogradesaida", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"PE", "", "Perda", "numeroPerda", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"CP", "", "Compra", "numerocompra", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"FR", "", "Frete", "numerofrete", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"TR", "", "Transporte", "numerotransporte", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"CC", "", "CompraConsignada", "numeroCompraConsignada", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"VN", "", "Venda", "numerovenda", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"RS", "", "Reserva", "numeroreserva", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"RC", "", "reservacancelada", "numeroreserva", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"PP", "", "PrePedido", "numeroPrePedido", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"PF", "", "PedidoFornecedor", "numeroPedidoFornecedor", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"DF", "", "DevolucaoFornecedor", "numeroDevolucaoFornecedor", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"EI", "", "EntradaInterna", "numeroEntradaInterna", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"PD", "", "pedido", "numeropedido", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"SI", "", "SaidaInterna", "numeroSaidaInterna", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"AT", "concluid", "Maroki", "numeromaroki", Formato::Negocio, 8, L8, Regra::Atividade},
    {"AT", "", "Atendimento", "numeroatendimento", Formato::Negocio, 8, L8, Regra::Atividade},
    {"CD", "", "DevolucaoConsignacao", "numeroDevolucaoConsignacao", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    {"OS", "", "Os", "numeroordemservico", Formato::Negocio, 8, L8, Regra::OsOr},
    {"OR", "Producao", "ProducaoOrcamento", "numeroproducaoorcamento", Formato::Negocio, 8, L8, Regra::OsOr},
    {"OR", "", "Orcamento", "numeroorcamento", Formato::Negocio, 8, L8, Regra::OsOr},
    {"EX", "", "Expedicao", "numeroexpedicao", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
    // On the contador path both "OC" rows share one counter; only the company columns differ.
    {"OC", "Producao", "orcamentocancelado", "numeroproducaoorcamentocancelado", Formato::Negocio, 8, L8,
     Regra::EmpresaNumero},
    {"OC", "", "orcamentocancelado", "numeroorcamentocancelado", Formato::Negocio, 8, L8, Regra::EmpresaNumero},
};

const Contador kPesquisa{"", "pesquisa", "pesquisa", "NumeroPesquisa", Formato::Pesquisa, 8, 0, Regra::Nenhuma};
const Contador kContrato{"", "drvcontrato", "ContratoDravos", "", Formato::Contrato, 0, 0, Regra::Contrato};

// "AT" compares the table lower-cased with "concluid"; "OR" and "OC" compare it exactly.
bool Casa(const Contador &c, const QString &tipo, const QString &tabela) {
    if (tipo != QLatin1String(c.chave)) return false;
    if (!*c.tabela) return true;
    if (tipo == QLatin1String("AT")) return tabela.toLower() == QLatin1String(c.tabela);
    return tabela == QLatin1String(c.tabela);
}

const Contador *PorChave(const QString &tipo, const QString &tabela) {
    for (const Contador &c : kContadores)
        if (Casa(c, tipo, tabela)) return &c;
    return nullptr;
}


qint64 AplicarLimite(qint64 valor, qint64 limite) { return limite > 0 && valor > limite ? 1 : valor; }

QString Montar(const Contador &c, const QString &tipo, qint64 n, const QString &sufixo, bool empresa) {
    switch (c.formato) {
    case Formato::Negocio: return tipo + QLatin1Char('-') + FormatarZeros(c.digitos, n) + QLatin1Char('/') + sufixo;
    case Formato::Pesquisa: return QStringLiteral("PESQ-") + FormatarZeros(8, n) + QLatin1Char('/') + sufixo;
    case Formato::Cobranca: return QLatin1Char('-') + FormatarZeros(8, n);
    case Formato::Fiscal: return FormatarZeros(empresa ? 6 : c.digitos, n);
    case Formato::Contrato: return QString::number(n);
    }
    return {};
}

bool Existe(ConexaoBanco *rede, const QString &tabela, const QList<QPair<QString, QString>> &chaves,
            const QString &condicao = QString()) {
    if (!NomeSqlValido(tabela)) return false;
    QStringList partes;
    for (const auto &[campo, valor] : chaves) partes << campo + QLatin1Char('=') + ColocarAspas(valor);
    if (!condicao.isEmpty()) partes << QLatin1Char('(') + condicao + QLatin1Char(')');
    QSqlQuery q;
    return AbreSql(q, rede, QStringLiteral("select 1 from ") + tabela.toLower() + " where " +
                                partes.join(QStringLiteral(" and ")) + " limit 0,1") &&
           q.next();
}

bool EmUso(ConexaoBanco *rede, const Contador &c, const QString &numero, const QString &empresa,
           const QString &tabela) {
    const QString t = tabela.toLower();
    switch (c.regra) {
    case Regra::Nenhuma: return false;
    case Regra::Nfe:
    case Regra::Nfce: {
        QList<QPair<QString, QString>> chaves{{QStringLiteral("notafiscal"), QStringLiteral("00") + numero}};
        if (numeracaomultiempresa) chaves.append({QStringLiteral("Empresa"), empresa});
        const bool nfe = c.regra == Regra::Nfe;
        return Existe(rede, QStringLiteral("danfe"), chaves,
                      QStringLiteral("((danfe is null) or (SUBSTRING(danfe, 21, 2)='") + (nfe ? "55" : "65") +
                          "')) and tiponfcnfe='" + (nfe ? "NFE" : "NFC") + "'");
    }
    case Regra::OsOr:
        return Existe(rede, QStringLiteral("os"), {{QStringLiteral("Empresa"), empresa}, {QStringLiteral("Numero"), numero.left(11)}});
    case Regra::Cte:
        return Existe(rede, QStringLiteral("danfecte"), {{QStringLiteral("Empresa"), empresa}, {QStringLiteral("nf"), numero}});
    case Regra::Mdfe:
        return Existe(rede, QStringLiteral("danfemdfe"), {{QStringLiteral("empresa"), empresa}, {QStringLiteral("nf"), numero}});
    case Regra::Atividade:
        if (Existe(rede, t, {{QStringLiteral("Numero"), numero}})) return true;
        return t == QLatin1String("concluid") && Existe(rede, QStringLiteral("atendcli"), {{QStringLiteral("Numero"), numero}});
    case Regra::Auxiliar: return Existe(rede, t, {{QStringLiteral("documentoauxiliar"), numero}});
    case Regra::Numero: return Existe(rede, t, {{QStringLiteral("Numero"), numero}});
    case Regra::Contrato: return Existe(rede, QStringLiteral("drvcontrato"), {{QStringLiteral("Contratonumero"), numero}});
    case Regra::EmpresaNumero:
        return Existe(rede, t, {{QStringLiteral("Empresa"), empresa}, {QStringLiteral("Numero"), numero}});
    }
    return false;
}

// The session a unit's counters are advanced on. Every station's documents draw from the same
// counter row; advanced inside a unit, the row would stay locked until that unit commits, and
// every other station's documents would queue behind it. So, as the number is reserved at once
// outside a unit, inside one it is kept at once on this session of its own, which follows
// Rede's server and database. It is never destroyed: at exit the driver may be gone first.
ConexaoBanco &SessaoContador(const ConexaoBanco &rede) {
    static ConexaoBanco *const sessao = [] {
        auto *c = new ConexaoBanco(QStringLiteral("Contador"));
        // A counter row held for longer is held by a unit, maybe the caller's own; the
        // reservation then goes back into the unit, where the server sees any deadlock.
        c->AfterConnect = [c] { QSqlQuery(c->BancoSql()).exec(QStringLiteral("set session innodb_lock_wait_timeout=2")); };
        return c;
    }();
    // Reconnected only when Rede points elsewhere (another company, another server).
    static QString apontada;
    const QString destino = QStringList{rede.Host, rede.HostLocal, QString::number(rede.Porta), rede.NomeBanco,
                                        rede.Usuario, rede.Senha}
                                .join(QChar(0));
    if (destino != apontada) {
        sessao->Desconectar();
        CopiaConexaoRede(*sessao);
        apontada = destino;
    }
    return *sessao;
}

// The run of a unit that has advanced a counter row itself and holds it until it ends: its
// other numbers are drawn there too, as the counters' session would wait for that very row.
QHash<const ConexaoBanco *, quint64> &RodadaComContador() {
    static QHash<const ConexaoBanco *, quint64> r;
    return r;
}

// Where the counter table is written: inside a unit on the counters' own session, unless the
// unit holds the counter row itself.
ConexaoBanco *EscritaContador(ConexaoBanco *rede) {
    const quint64 rodada = RodadaUnidade(rede);
    return rodada != 0 && RodadaComContador().value(rede) != rodada ? &SessaoContador(*rede) : rede;
}

// Two-digit year of the server date, kept in contador.anoatual as bookkeeping.
QString SufixoAno(ConexaoBanco *rede) {
    if (!DataServidor.isValid()) LeDataServidor(rede);
    const QString ano = ExtrairAno(DataServidor).right(2);
    QSqlQuery q;
    if (AbreSql(q, rede, QStringLiteral("select anoatual from contador")) && q.next() && q.value(0).toString() != ano)
        ExecutaSql(QStringLiteral("update contador set anoatual=") + ColocarAspas(ano), EscritaContador(rede));
    return ano;
}

}  // namespace

qint64 AvancarContador(QSqlDatabase &banco, const QString &tabela, const QString &coluna, qint64 limite,
                       const QString &filtro, QSqlError *erro) {
    if (!NomeSqlValido(tabela) || !NomeSqlValido(coluna)) return -1;
    const QString seguinte = QStringLiteral("coalesce(") + coluna + ",0)+1";
    const QString valor = limite > 0 ? QStringLiteral("if(") + seguinte + ">" + QString::number(limite) + ",1," +
                                           seguinte + ")"
                                     : seguinte;
    QSqlQuery q(banco);
    const auto falhou = [&] {
        if (erro) *erro = q.lastError();
        return -1;
    };
    if (!q.exec(QStringLiteral("update ") + tabela + " set " + coluna + "=last_insert_id(" + valor + ")" + filtro))
        return falhou();
    if (q.numRowsAffected() < 1) return -1;
    // The client library hands back what last_insert_id(x) set with the update's answer.
    const QVariant devolvido = q.lastInsertId();
    if (devolvido.isValid() && devolvido.toLongLong() > 0) return devolvido.toLongLong();
    if (!q.exec(QStringLiteral("select last_insert_id()")) || !q.next()) return falhou();
    return q.value(0).toLongLong();
}

std::function<void()> GanchoContadorAusente;

qint64 ReservarContador(QSqlDatabase &banco, const QString &tabela, const QString &coluna, qint64 limite,
                        const QString &filtro, QSqlError *conflito) {
    const auto emConflito = [&](const QSqlError &erro) {
        if (ClassificarErroSql(erro) != ClasseErroSql::Conflito) return false;
        if (conflito) *conflito = erro;
        return true;
    };
    for (int tentativa = 0; tentativa < TentativasUnidade; ++tentativa) {
        QSqlError erro;
        const qint64 valor = AvancarContador(banco, tabela, coluna, limite, filtro, &erro);
        if (valor >= 0) return valor;
        if (emConflito(erro)) {
            if (conflito) return -1;
            // The statement alone was undone: after a pause it is simply sent again.
            PausaConflito(tentativa + 1);
            continue;
        }
        // Only the one-row counter table may be created here; a company row is not ours to add.
        if (tabela.compare(QLatin1String("contador"), Qt::CaseInsensitive) != 0 || !filtro.isEmpty()) return -1;
        if (GanchoContadorAusente) GanchoContadorAusente();
        // The fixed key makes the creation atomic: of two stations, one inserts and one is ignored.
        // On InnoDB two such inserts into an empty table can deadlock; the loser simply tries the
        // reservation again, since the winner's row is then there.
        QSqlQuery q(banco);
        if (!q.exec(QStringLiteral("insert ignore into contador (recno) select 1 from dual "
                                   "where not exists (select 1 from contador)")) &&
            (!emConflito(q.lastError()) || conflito))
            return -1;
    }
    return -1;
}

namespace {

// A number kept at once for a unit goes back when the unit is undone and no station has drawn
// one since, so a unit run again after a conflict most often takes the same number. Tables that
// cannot roll back keep the unit's rows, and with them the number.
void DevolverAoDesfazer(ConexaoBanco *rede, const QString &tabela, const QString &coluna, const QString &filtro,
                        qint64 valor) {
    if (MotorTabelas.trimmed().compare(QLatin1String("innodb"), Qt::CaseInsensitive) != 0) return;
    AoDesfazerUnidade(rede, [rede, tabela, coluna, filtro, valor] {
        ConexaoBanco &sessao = SessaoContador(*rede);
        if (!sessao.Conectar()) return;
        QSqlQuery q(sessao.BancoSql());
        q.exec(QStringLiteral("update ") + tabela + " set " + coluna + "=" + coluna + "-1" +
               (filtro.isEmpty() ? QStringLiteral(" where ") : filtro + " and ") + coluna + "=" + QString::number(valor));
    });
}

// The reservation on the shared connection; a reply lost on the way is retried on a new session
// (the counter may have moved once: a number is skipped, never given twice). Inside a caller's
// unit a business number is kept at once on the counters' session (see SessaoContador). A
// fiscal number, which must leave no gap, and one the counters' session could not draw make the
// counter row part of the unit: a conflict there goes to the unit's runner, which runs the whole
// unit again, and a lost session is the unit's failure.
qint64 ReservarNaRede(ConexaoBanco *rede, const QString &tabela, const QString &coluna, qint64 limite,
                      const QString &filtro, bool semLacuna) {
    if (EmTransacao(rede)) {
        if (UnidadeInterrompida(rede)) return -1;
        const quint64 rodada = RodadaUnidade(rede);
        if (ConexaoBanco &sessao = SessaoContador(*rede);
            !semLacuna && RodadaComContador().value(rede) != rodada && sessao.Conectar()) {
            QSqlDatabase banco = sessao.BancoSql();
            QSqlError espera;
            const qint64 valor = ReservarContador(banco, tabela, coluna, limite, filtro, &espera);
            if (valor >= 0) {
                DevolverAoDesfazer(rede, tabela, coluna, filtro, valor);
                return valor;
            }
            // Not a wait: maybe a session the server dropped, opened anew next time.
            if (!espera.isValid()) sessao.Desconectar();
        }
        QSqlDatabase banco = rede->BancoSql();
        QSqlError conflito;
        const qint64 valor = ReservarContador(banco, tabela, coluna, limite, filtro, &conflito);
        NotarErroUnidade(rede, conflito);
        if (valor >= 0) RodadaComContador().insert(rede, rodada);
        return valor;
    }
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        if (!rede->Conectar()) return -1;
        QSqlDatabase banco = rede->BancoSql();
        const qint64 valor = ReservarContador(banco, tabela, coluna, limite, filtro);
        if (valor >= 0) return valor;
        // A session that still answers refused the statement itself: no second try.
        if (QSqlQuery sonda(banco); sonda.exec(QStringLiteral("select 1"))) return -1;
        rede->Desconectar();
    }
    return -1;
}

}  // namespace

QString GerarNumeroDocumento(const QString &empresa, const QString &tipo, const QString &tabela,
                             const QString &previa) {
    if (!ZvDb) return {};
    ConexaoBanco *rede = &ZvDb->Rede;
    const bool previsao = !previa.isEmpty();
    const bool porEmpresa = numeracaomultiempresa && !empresa.isEmpty();

    const Contador *c = nullptr;
    if (porEmpresa) {
        c = PorChave(tipo, tabela);
        if (!c && tabela == QLatin1String("pesquisa")) c = &kPesquisa;
    } else if (tabela == QLatin1String("pesquisa")) {
        c = &kPesquisa;
    } else if (tabela == QLatin1String("drvcontrato")) {
        c = &kContrato;
    } else {
        c = PorChave(tipo, tabela);
    }
    if (!c) return {};
    const bool naEmpresa = porEmpresa && *c->colunaEmpresa;  // the contract counter stays on contador
    const qint64 limite = naEmpresa && c == &kPesquisa ? L8 : c->limite;
    const QString coluna = QString::fromLatin1(naEmpresa ? c->colunaEmpresa : c->coluna);
    const QString tabelaContador = naEmpresa ? QStringLiteral("empresa") : QStringLiteral("contador");
    const QString filtro = naEmpresa ? QStringLiteral(" where descricao=") + ColocarAspas(empresa) : QString();

    const QString sufixo = CodigoMaquina.isEmpty() ? SufixoAno(rede) : CodigoMaquina;
    const bool semLacuna = c->formato == Formato::Fiscal;

    qint64 anterior = 0;
    QString numero;
    for (;;) {
        qint64 valor = -1;
        if (previsao) {
            QSqlQuery q;
            if (AbreSql(q, rede, QStringLiteral("select ") + coluna + " from " + tabelaContador + filtro) && q.next())
                valor = AplicarLimite(ConverterTextoInteiro(q.value(0).toString()) + 1, limite);
            // A preview reserves nothing: without a counter it counts on from the last number tried.
            if (valor < 0) valor = AplicarLimite(anterior + 1, limite);
        } else {
            valor = ReservarNaRede(rede, tabelaContador, coluna, limite, filtro, semLacuna);
            // A company without its row draws from the shared counter of the kind.
            if (valor < 0 && naEmpresa && *c->coluna && !UnidadeInterrompida(rede))
                valor = ReservarNaRede(rede, QStringLiteral("contador"), QString::fromLatin1(c->coluna),
                                       c->limite, QString(), semLacuna);
            if (valor < 0) {
                // The caller's unit met a conflict: its runner takes it all again, nothing to tell.
                if (UnidadeInterrompida(rede)) return {};
                MostrarMensagem(QStringLiteral("Não foi possível reservar o número do documento (") + tipo +
                                    ").\nTente de novo.",
                                QStringLiteral("ERRO"), QStringLiteral("ERRO"));
                return {};
            }
        }
        anterior = valor;
        numero = Montar(*c, tipo, valor, sufixo, naEmpresa);
        if (previsao || tabela == QLatin1String("pesquisa") || !EmUso(rede, *c, numero, empresa, tabela)) break;
    }
    return numero;
}

}  // namespace zv
