// The background resend of NFC-e issued in contingency or waiting for authorisation.
#include "sped/RotinasFiscais.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QTimer>
#include <QtSql/QSqlQuery>

#include <atomic>
#include <stdexcept>

namespace zv {

namespace {

// The three texts are used as data. Offline and Pendente are compared with danfe.autorizacao in
// the SQL, so changing a letter or an accent would make the matching documents drop out of the
// resend and the counts.
const QString Operacao = QStringLiteral("EnviarNFCeContingência");
const QString Offline = QStringLiteral("NFCEOFFLINE");
const QString Pendente = QStringLiteral("Pendente Autorização");

// One flag shared by the main thread, which sets it, and the worker, which clears it, hence the
// atomic. Being a local static, it is built on first use.
std::atomic<bool> &EmAndamento() {
    static std::atomic<bool> a{false};
    return a;
}

// Holds the function that builds the NFC-e operations. No lock guards it and the worker calls it
// during a run, so replace it only while no resend is running.
FabricaOperacoesNFCe &Fabrica() {
    static FabricaOperacoesNFCe f = [] { return std::make_unique<OperacoesNFCe>(); };
    return f;
}

QString Aspas(const QString &texto) { return ColocarAspas(texto); }

// Ends inside the where clause, right after the company value, so callers append " and ..."
// conditions and then the order. The inner join leaves out a danfe row that has no sale with the
// same company and number.
QString SelecaoDanfe(const QString &empresa) {
    return QStringLiteral("select danfe.recno,danfe.empresa,danfe.maquina,danfe.numero,venda.cliente,xmlx,venda.nf "
                          "from danfe inner join venda on venda.empresa=danfe.empresa and venda.numero=danfe.numero "
                          "where danfe.empresa=") +
           Aspas(empresa);
}

// Runs the text through the worker's own connection; a failure is a logged error, not a stop.
struct Banco {
    QSqlDatabase db;
    std::function<void(const QString &, const QString &)> registrar;
    // The query is rebuilt on db before it runs. A default QSqlQuery would use the application's
    // default connection, and Qt allows a connection only in the thread that opened it. On false
    // the error is already logged, so callers just skip their work.
    bool Abrir(QSqlQuery &q, const QString &sql) {
        q = QSqlQuery(db);
        if (q.exec(sql)) return true;
        registrar(Operacao, QStringLiteral("erro dentro desta rotina(EnviarNFCeContingencia), verifique: ") +
                                q.lastError().text());
        return false;
    }
    void Executar(const QString &sql) {
        QSqlQuery q;
        Abrir(q, sql);
    }
};

QString TextoCampo(const QSqlQuery &q, const char *campo) { return q.value(QLatin1String(campo)).toString(); }

}  // namespace

// Unless an override replaces it, each contingency document loaded by the resend ends here: the
// throw is logged for that document and its attempt is still counted.
bool OperacoesNFCe::EnviarLote(int) {
    // The NF-e component of this edition has nothing loaded to send.
    throw std::runtime_error("Nenhum documento carregado no lote");
}

// An empty function puts the default builder back, so the stored one is always callable. The
// previous one is returned so that the caller can restore it later.
FabricaOperacoesNFCe DefinirFabricaNFCe(FabricaOperacoesNFCe fabrica) {
    FabricaOperacoesNFCe anterior = Fabrica();
    Fabrica() = fabrica ? std::move(fabrica) : FabricaOperacoesNFCe([] { return std::make_unique<OperacoesNFCe>(); });
    return anterior;
}

// Copies plain values so that the worker does not need to touch Rede. Without ZvDb the result
// keeps its defaults: empty texts and port 3306.
DadosConexaoNFCe DadosConexaoRede() {
    DadosConexaoNFCe d;
    if (!ZvDb) return d;
    const ConexaoBanco &rede = ZvDb->Rede;
    d.host = rede.Host;
    d.hostLocal = rede.HostLocal;
    d.banco = rede.NomeBanco;
    d.usuario = rede.Usuario;
    d.senha = rede.Senha;
    d.porta = rede.Porta;
    return d;
}

// Runs in the calling thread from start to end: connect, ask the service status, send the
// contingency documents, then retry the pending ones, and last count what is left. Failures thrown
// as std::exception go to registrar instead of the caller, so status is the only result and may be
// incomplete.
void EnviarNFCeContingencia(const QString &empresa, QString &status, const DadosConexaoNFCe &dados,
                            const QString &maquina,
                            const std::function<void(const QString &, const QString &)> &registrar) {
    status.clear();
    ConexaoBanco conexao(QStringLiteral("NFCeAuto"));
    conexao.Host = dados.host;
    conexao.HostLocal = dados.hostLocal;
    conexao.NomeBanco = dados.banco;
    conexao.Usuario = dados.usuario;
    conexao.Senha = dados.senha;
    conexao.Porta = dados.porta;
    try {
        // A failed connection takes the same path as other errors: it is logged by the outer
        // catch, and status stays empty.
        if (!conexao.Conectar()) throw std::runtime_error(conexao.Erro().text().toStdString());
        Banco banco{conexao.BancoSql(), registrar};
        // The first pair of parentheses gets the stored builder, the second calls it. The object
        // is therefore created in the thread that uses it and freed when this block ends.
        std::unique_ptr<OperacoesNFCe> nfce = Fabrica()();
        nfce->Modo = QStringLiteral("orientada");
        QStringList naoEnviados;
        nfce->EdtEmpresa = empresa;
        nfce->LerConfiguracao();
        // Read after LerConfiguracao, which is the step that can fill Homologacao. The environment
        // then stays fixed for the whole run, even though the configuration is read again for each
        // document.
        const QString ambiente = nfce->Homologacao != 0 ? QStringLiteral("Homologação") : QStringLiteral("Produção");
        // Shared by both selections and the counts, so they agree on which documents belong to
        // this run: this workstation, this environment, NFC only. It begins with " and", so it
        // must follow an existing condition.
        const QString filtro = " and danfe.maquina=" + Aspas(maquina) + " and danfe.ambiente=" + Aspas(ambiente) +
                               " and danfe.tiponfcnfe=" + Aspas(QStringLiteral("NFC"));
        auto contar = [&](const QString &sql) { banco.Executar(sql); };
        auto erroDocumento = [&](const QString &empresaLinha, const QString &numero, const QString &mensagem) {
            registrar(Operacao, QStringLiteral("erro dentro desta rotina(EnviarNFCeContingencia), verifique: ") +
                                    QLatin1Char('\n') + "Empresa: " + empresaLinha + "  Número: " + numero +
                                    QLatin1Char('\n') + " " + mensagem);
        };
        // The order matters: TipoEmissao is set before the configuration is saved, so the read
        // that follows does not bring back an older value. The sale's movement is loaded last,
        // over that configuration.
        auto carregar = [&](const QSqlQuery &q) {
            nfce->CarregarXMLnoZv(q.value(QStringLiteral("xmlx")).toByteArray());
            nfce->TipoEmissao = 1;
            nfce->GravarConfiguracao();
            nfce->LerConfiguracao();
            nfce->CarregarMovimento(TextoCampo(q, "nf"), TextoCampo(q, "empresa"), TextoCampo(q, "numero"), TextoCampo(q, "cliente"),
                                    QStringLiteral("codigo"));
        };

        // When the service does not answer, no document is touched and no attempt is used up; only
        // the counts below still run.
        if (!nfce->StatusServicoNfce(true, 3)) {
            status = QStringLiteral("OFF");
        } else {
            // Contingency documents, the five newest.
            QSqlQuery q;
            if (banco.Abrir(q, SelecaoDanfe(empresa) + filtro + " and danfe.autorizacao=" + Aspas(Offline) +
                                   " order by danfe.recno desc limit 5")) {
                while (q.next()) {
                    const QString recno = TextoCampo(q, "recno"), numero = TextoCampo(q, "numero");
                    QSqlQuery venda;
                    // Looks the sale up again just before sending. If it is not found, the
                    // document is passed over without counting an attempt.
                    if (!banco.Abrir(venda, QStringLiteral("select recno from venda where empresa=") + Aspas(empresa) +
                                                " and numero=" + Aspas(numero) + " limit 0,1") ||
                        !venda.next())
                        continue;
                    carregar(q);
                    // The catch is inside the loop so that one document that fails to send does
                    // not keep the others from being tried.
                    try {
                        if (nfce->EnviarLote(0)) {
                            nfce->SalvarXMLZvNoDanfeParam(TextoCampo(q, "empresa"), TextoCampo(q, "maquina"), numero, ambiente,
                                                          TextoCampo(q, "cliente"));
                            const int i = nfce->ParcialSLIndexOf(naoEnviados, numero);
                            if (i >= 0) naoEnviados.removeAt(i);
                        }
                    } catch (const std::exception &e) {
                        erroDocumento(TextoCampo(q, "empresa"), numero, QString::fromLocal8Bit(e.what()));
                    }
                    // Placed after the catch, so sent, refused and failed documents all count as
                    // one attempt. A null counter is taken as 0 and becomes 1.
                    contar(QStringLiteral("update danfe set qttentou=coalesce(qttentou,0)+1 where recno=") + Aspas(recno));
                }
            }
            // Documents waiting for authorisation, fewer than five attempts, the five newest.
            QSqlQuery p;
            // recnovenda is selected as well because ConsultarXml is given the sale's record, not
            // the danfe's. A document with 4 attempts is still picked; this run raises it to 5 and
            // later runs leave it out.
            if (banco.Abrir(p, QStringLiteral("select danfe.recno,venda.recno recnovenda,danfe.empresa,danfe.maquina,"
                                              "danfe.numero,venda.cliente,xmlx,venda.nf from danfe inner join venda "
                                              "on venda.empresa=danfe.empresa and venda.numero=danfe.numero where "
                                              "danfe.empresa=") +
                                   Aspas(empresa) + filtro + " and danfe.autorizacao=" + Aspas(Pendente) +
                                   " and coalesce(danfe.qttentou,0)<5 order by danfe.recno desc limit 5")) {
                while (p.next()) {
                    const QString recno = TextoCampo(p, "recno"), numero = TextoCampo(p, "numero");
                    const QString recnoVenda = TextoCampo(p, "recnovenda");
                    try {
                        // Consulted first, since an earlier send may already have been authorised.
                        nfce->ConsultarXml(recnoVenda, QStringLiteral("venda"));
                        QSqlQuery a;
                        // The state is read again from the database because the consultation may
                        // have changed it and p still holds the old row. Only a document that is
                        // still pending is created and sent again; without this test an authorised
                        // one would be issued twice.
                        if (banco.Abrir(a, QStringLiteral("select autorizacao from danfe where recno=") + Aspas(recno)) &&
                            a.next() && a.value(0).toString() == Pendente) {
                            carregar(p);
                            try {
                                nfce->AbrirDanfe(QStringLiteral("select * from danfe where empresa=") +
                                                 Aspas(nfce->EdtEmpresa) + " and numero=" + Aspas(nfce->EdtNumeroDocumento) +
                                                 " and tiponfcnfe=" + Aspas(QStringLiteral("NFC")));
                                nfce->btnCriarEnviarClick();
                            } catch (const std::exception &e) {
                                erroDocumento(TextoCampo(p, "empresa"), numero, QString::fromLocal8Bit(e.what()));
                            }
                        }
                    } catch (const std::exception &e) {
                        erroDocumento(TextoCampo(p, "empresa"), numero, QString::fromLocal8Bit(e.what()));
                    }
                    // A second consultation picks up the outcome of the send just made. Its
                    // failure is ignored, as the attempt is counted either way and a document
                    // still pending comes back in a later run while under the limit.
                    try {
                        nfce->ConsultarXml(recnoVenda, QStringLiteral("venda"));
                    } catch (const std::exception &) {
                    }
                    contar(QStringLiteral("update danfe set qttentou=coalesce(qttentou,0)+1 where recno=") + Aspas(recno));
                    status += QStringLiteral("ON");
                }
            }
        }

        // The counts, whether or not the service answered.
        auto quantos = [&](const QString &autorizacao) {
            // Counts every matching document, without the five-row limit or the attempt limit of
            // the loops, so the number can be higher than what a run handles. A failed query shows
            // as "0".
            QSqlQuery c;
            if (!banco.Abrir(c, QStringLiteral("select count(recno) qtde from danfe where danfe.empresa=") +
                                    Aspas(empresa) + filtro + " and danfe.autorizacao=" + Aspas(autorizacao) +
                                    " order by danfe.recno desc limit 1") ||
                !c.next())
                return QStringLiteral("0");
            return ConverterRealSql(c.value(0).toDouble());
        };
        status += QStringLiteral(" : Nota(s) contingência ") + quantos(Offline);
        status += QStringLiteral(" Nota(s) pendente autorização ") + quantos(Pendente);

        if (!naoEnviados.isEmpty())
            registrar(Operacao,
                      QStringLiteral("Houve problemas ao enviar. Isso não confirma se ocorreu erro ou alguma outra "
                                     "inconsistência com a conexão, servidor ou dados nesse momento.") +
                          "\n\r" + "Somente servirá para sinalizar os registros que não foi enviado: " + "\r\n" +
                          naoEnviados.join(QStringLiteral("\r\n")));
    } catch (const std::exception &e) {
        registrar(Operacao, QStringLiteral("erro dentro desta rotina(EnviarNFCeContingencia), verifique: ") +
                                QString::fromLocal8Bit(e.what()));
    }
}

// Blocks the caller until the run ends, and neither checks nor sets the running flag.
void EnviarNFCeContingencia(const QString &empresa, QString &status) {
    EnviarNFCeContingencia(empresa, status, DadosConexaoRede(), CodigoMaquina,
                           [](const QString &op, const QString &detalhe) { GravarLog(op, detalhe); });
}

TNFCeAuto::TNFCeAuto(QString empresa, QString maquina, DadosConexaoNFCe conexao)
    : m_empresa(std::move(empresa)), m_maquina(std::move(maquina)), m_conexao(std::move(conexao)) {
    setObjectName(QStringLiteral("NFCeAuto"));
}

// Works only from the values given to the constructor. Both timer calls are queued, so they run in
// the timer's own thread, and the restart keeps its interval.
void TNFCeAuto::run() {
    // A timer lives on the main thread: it is switched there.
    if (Timer) QMetaObject::invokeMethod(Timer, "stop", Qt::QueuedConnection);
    // The audit log writes on the main thread's connection: lines are handed over to it.
    auto registrar = [](const QString &op, const QString &detalhe) {
        // The texts are captured by value because the references are gone by the time the main
        // thread runs the lambda. Once the application object no longer exists, the line is
        // dropped.
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [op, detalhe] { GravarLog(op, detalhe); }, Qt::QueuedConnection);
    };
    QString status;
    EnviarNFCeContingencia(m_empresa, status, m_conexao, m_maquina, registrar);
    if (Timer) QMetaObject::invokeMethod(Timer, "start", Qt::QueuedConnection);
    // Cleared last, after the call above has destroyed its connection, so that a new run cannot
    // overlap this one.
    EmAndamento().store(false);
}

bool ReenvioNFCeEmAndamento() { return EmAndamento().load(); }

void IniciarReenvioNFCe() {
    // A tick while a resend runs starts nothing.
    if (EmAndamento().load()) return;
    QSqlQuery q;
    // Asks for a single row, just to know whether there is work. Both kinds of document need fewer
    // than five attempts here, so a contingency document with 5 does not start a run, though it
    // can still be picked by one started for another document.
    const bool abriu =
        AbreSql(q, ZvDb ? &ZvDb->Rede : nullptr,
                SelecaoDanfe(EmpresaAtual) + " and coalesce(danfe.qttentou,0)<5 and danfe.maquina=" + Aspas(CodigoMaquina) +
                    " and (danfe.autorizacao=" + Aspas(Offline) + " or (danfe.autorizacao=" + Aspas(Pendente) +
                    " and coalesce(danfe.qttentou,0)<5)) and danfe.tiponfcnfe=" + Aspas(QStringLiteral("NFC")) +
                    " order by danfe.recno desc limit 1");
    const bool existe = abriu && q.next();
    q.finish();
    if (!existe) return;
    try {
        bool esperado = false;
        // The check at the top merely saves the query; this exchange is what claims the run, as it
        // tests and sets the flag in one step.
        if (!EmAndamento().compare_exchange_strong(esperado, true)) return;
        // The globals are read here, on the main thread, and handed to the run.
        auto *t = new TNFCeAuto(EmpresaAtual, CodigoMaquina, DadosConexaoRede());
        // No pointer to the thread is kept, so it frees itself through the event loop once it has
        // finished.
        QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
        t->start(QThread::IdlePriority);
    } catch (const std::exception &e) {
        // The run did not start, so run() will not clear the flag. Left set, it would block every
        // later resend until the program restarts.
        EmAndamento().store(false);
        MostrarMensagem(QStringLiteral("Erro ao tentar enviar de forma automática as NFCe, verifique: ") +
                            QLatin1Char('\n') + QString::fromLocal8Bit(e.what()),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
    }
}

}  // namespace zv
