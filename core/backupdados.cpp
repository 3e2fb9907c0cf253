#include "core/backupdados.h"

#include "core/conexaobruta.h"
#include "core/conferedump.h"
#include "base/mensagens.h"
#include "database/arquivosbanco.h"
#include "database/conexaobanco.h"
#include "database/esperaservidor.h"
#include "platform/zip/compactacao.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

ContaBackup ContaDaConexao(const ConexaoBanco &conexao) {
    ContaBackup conta;
    conta.host = conexao.HostEfetivo();
    conta.porta = conexao.Porta;
    conta.usuario = conexao.Usuario;
    conta.senha = conexao.Senha;
    conta.banco = conexao.NomeBanco;
    return conta;
}

ProgramasBackup &ProgramasDeBackup() {
    static ProgramasBackup programas;
    return programas;
}

bool NomeTabelaValido(const QString &nome) {
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return valido.match(nome).hasMatch();
}

namespace {

constexpr int TempoLimiteMs = 30 * 60 * 1000;

QString ValorOpcao(const QString &valor) {
    QString v = valor;
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

// The account in an option file that lives in memory only: it has no name on any disk, so a
// run that is killed leaves no password behind. The tool reads it as /dev/fd/N: the descriptor
// is closed on exec, and opened to the dump tool alone, in its own child (Herdar), so no other
// program the station starts meanwhile inherits it; it is closed here when the run ends.
class OpcoesConta {
public:
    OpcoesConta() = default;
    ~OpcoesConta() {
        if (m_fd >= 0) ::close(m_fd);
    }
    OpcoesConta(const OpcoesConta &) = delete;
    OpcoesConta &operator=(const OpcoesConta &) = delete;

    bool Criar(const ContaBackup &conta, QString &erro) {
        for (const QString &v : {conta.host, conta.usuario, conta.senha})
            if (v.contains(QLatin1Char('\n')) || v.contains(QLatin1Char('\r'))) {
                erro = QStringLiteral("Conta do banco com quebra de linha");
                return false;
            }
        QByteArray texto = "[client]\n";
        texto += "user=" + ValorOpcao(conta.usuario).toUtf8() + '\n';
        texto += "password=" + ValorOpcao(conta.senha).toUtf8() + '\n';
        if (!conta.host.isEmpty()) texto += "host=" + ValorOpcao(conta.host).toUtf8() + '\n';
        texto += "port=" + QByteArray::number(conta.porta) + '\n';
        m_fd = ::memfd_create("zelvar-conta", MFD_CLOEXEC);
        if (m_fd < 0 || ::fchmod(m_fd, 0600) != 0 || ::write(m_fd, texto.constData(), size_t(texto.size())) != texto.size()) {
            erro = QStringLiteral("Não foi possível preparar a conta do banco para o backup");
            return false;
        }
        return true;
    }
    QString Caminho() const { return QStringLiteral("/dev/fd/") + QString::number(m_fd); }
    // Lets the process's program inherit the descriptor (runs in the child, before exec).
    void Herdar(QProcess &processo) const {
        const int fd = m_fd;
        processo.setChildProcessModifier([fd] { ::fcntl(fd, F_SETFD, 0); });
    }

private:
    int m_fd = -1;
};

bool Executar(QProcess &processo, const QString &programa, const QStringList &argumentos, QString &erro) {
    processo.start(programa, argumentos);
    if (!processo.waitForStarted()) {
        erro = programa + QStringLiteral(": ") + processo.errorString();
        return false;
    }
    if (!processo.waitForFinished(TempoLimiteMs)) {
        processo.kill();
        processo.waitForFinished();
        erro = programa + QStringLiteral(": tempo esgotado");
        return false;
    }
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        erro = programa + QStringLiteral(": ") + QString::fromLocal8Bit(processo.readAllStandardError()).trimmed();
        return false;
    }
    return true;
}

// Backups hold every row of a table, password digests among them: the folders the backup makes
// are the owner's only. A folder that already exists is the user's choice (a shared folder, a
// mount point) and keeps its modes; one whose file system takes no modes (a pen drive) is used
// all the same, and `aviso` says so.
bool CriarPasta(const QString &pasta, QString &erro, QString *aviso = nullptr) {
    if (CriarPastaReservada(pasta)) return true;
    if (QFileInfo(pasta).isDir()) {
        if (aviso) *aviso = QStringLiteral("a pasta ") + pasta + QStringLiteral(" não aceita permissões de acesso");
        return true;
    }
    erro = QStringLiteral("Não foi possível criar a pasta ") + pasta;
    return false;
}

constexpr QFileDevice::Permissions SoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The copy is made owner-only from its creation, so it is never readable by others even for a
// moment; where the file system keeps no modes the copy is still written, and `reservado` says
// whether the modes took.
bool CopiarReservado(const QString &origem, const QString &destino, bool &reservado, QString &erro) {
    QFile entrada(origem), saida(destino);
    QFile::remove(destino);
    if (!entrada.open(QIODevice::ReadOnly) || !saida.open(QIODevice::WriteOnly | QIODevice::NewOnly, SoDono)) {
        erro = QStringLiteral("Não foi possível copiar para ") + destino;
        return false;
    }
    QByteArray bloco;
    bool ok = true;
    while (ok && !(bloco = entrada.read(1 << 20)).isEmpty()) ok = saida.write(bloco) == bloco.size();
    ok = ok && entrada.error() == QFileDevice::NoError && saida.flush() && ::fsync(saida.handle()) == 0;
    saida.close();
    if (!ok || saida.error() != QFileDevice::NoError) {
        QFile::remove(destino);
        erro = QStringLiteral("Não foi possível gravar ") + destino;
        return false;
    }
    // Read back: some file systems take the call and keep nothing.
    const auto aberto = [&destino] {
        return (QFileInfo(destino).permissions() &
                (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)) != 0;
    };
    if (aberto()) QFile::setPermissions(destino, SoDono);
    reservado = !aberto();
    return true;
}

// What proves an export whole, kept beside it in the archive: its table, rows, size and digest.
struct ProvaExportacao {
    QString tabela;
    qint64 linhas = -1;
    qint64 bytes = -1;
    QByteArray sha256;
};

const QString ExtensaoProva = QStringLiteral(".sum");


QByteArray TextoProva(const ProvaExportacao &p) {
    return "tabela=" + p.tabela.toUtf8() + "\nlinhas=" + QByteArray::number(p.linhas) + "\nbytes=" +
           QByteArray::number(p.bytes) + "\nsha256=" + p.sha256 + "\n";
}

bool LerProva(const QByteArray &texto, ProvaExportacao &p) {
    for (const QByteArray &linha : texto.split('\n')) {
        const qsizetype igual = linha.indexOf('=');
        if (igual < 0) continue;
        const QByteArray chave = linha.left(igual).trimmed(), valor = linha.mid(igual + 1).trimmed();
        bool ok = true;
        if (chave == "tabela") p.tabela = QString::fromUtf8(valor).toLower();
        else if (chave == "linhas") p.linhas = valor.toLongLong(&ok);
        else if (chave == "bytes") p.bytes = valor.toLongLong(&ok);
        else if (chave == "sha256") p.sha256 = valor.toLower();
        if (!ok) return false;
    }
    return !p.tabela.isEmpty() && p.bytes >= 0 && p.sha256.size() == 64;
}

QString Aleatorio(int bytes) {
    QByteArray b(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(b.data()), bytes / 4);
    return QString::fromLatin1(b.toHex());
}

void AnexarLiteral(QByteArray &sql, QByteArray texto) {
    sql += '\'' + texto.replace('\\', "\\\\").replace('\'', "\\'") + '\'';
}

// A connection of its own with the given account, closed and removed when this ends.
class ConexaoConta {
public:
    explicit ConexaoConta(const ContaBackup &conta, const QString &prefixo)
        : m_nome(prefixo + Aleatorio(8)), m_conta(conta) {}
    ~ConexaoConta() {
        QSqlDatabase::database(m_nome, false).close();
        QSqlDatabase::removeDatabase(m_nome);
    }
    ConexaoConta(const ConexaoConta &) = delete;
    ConexaoConta &operator=(const ConexaoConta &) = delete;

    bool Abrir(QSqlError &falha) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_nome);
        db.setHostName(m_conta.host);
        db.setPort(m_conta.porta);
        db.setUserName(m_conta.usuario);
        db.setPassword(m_conta.senha);
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
        if (db.open()) return true;
        falha = db.lastError();
        return false;
    }
    bool Aberta() const { return QSqlDatabase::database(m_nome, false).isOpen(); }
    QSqlQuery Consulta() const { return QSqlQuery(QSqlDatabase::database(m_nome, false)); }

private:
    QString m_nome;
    ContaBackup m_conta;
};

// The last bytes read, where the dump tool's closing line is looked for.
void Cauda(QByteArray &cauda, const char *dados, qint64 n) {
    const qint64 fim = qMin<qint64>(n, 256);
    cauda.append(dados + n - fim, qsizetype(fim));
    if (cauda.size() > 256) cauda.remove(0, cauda.size() - 256);
}

const QString PrefixoRascunho = QStringLiteral("zvrest_");

// Where the restore loads a table aside: the company's temporary twin database, on which the
// station's login holds every right (the set-up form grants it); where even that cannot be made,
// the company's database itself, under a name of the program's own.
QString BancoTrabalho(const QString &banco) { return banco + QStringLiteral("tmp"); }

// A scratch table in the temporary database, where an export is loaded before it replaces
// anything; it goes, with the live table's old copy, when this ends. Its connection holds a
// server lock of the run's name while it lives, so a start-up tells one left by a killed run
// from one in use, also by a station of another version.
class TabelaRascunho {
public:
    TabelaRascunho(ConexaoBruta &conexao, const QString &banco)
        : m_conexao(conexao), m_id(Aleatorio(8)), m_banco(BancoTrabalho(banco)), m_empresa(banco) {}
    ~TabelaRascunho() {
        if (!m_travado) return;
        for (const QByteArray &t : {Aparte(), Antiga()})
            if (!m_conexao.Executar("drop table if exists " + t))
                RegistrarLog(QStringLiteral("Restauração"), QStringLiteral("tabela de trabalho não removida: ") + QString::fromUtf8(t));
        // A work database this restore made (a scratch database's own twin, such as the
        // capture's) goes with it once nothing is left in it; a company's own stays.
        if (m_criouBanco) {
            const auto resto = m_conexao.Valor("select count(*) from information_schema.tables where table_schema='" +
                                               Banco() + '\'');
            if (resto && *resto == "0") m_conexao.Executar("drop database if exists `" + Banco() + '`');
        }
        m_conexao.Executar("select release_lock('" + Trava() + "')");
    }
    TabelaRascunho(const TabelaRascunho &) = delete;
    TabelaRascunho &operator=(const TabelaRascunho &) = delete;

    bool Criar(QString &erro) {
        const auto v = m_conexao.Valor("select get_lock('" + Trava() + "', 0)");
        if (!v || *v != "1") {
            erro = QStringLiteral("não foi possível reservar a área de trabalho: ") + m_conexao.Texto().left(200);
            return false;
        }
        m_travado = true;
        const auto havia = NomeTabelaValido(m_banco)
                               ? m_conexao.Valor("select count(*) from information_schema.schemata where schema_name='" +
                                                 m_banco.toUtf8() + '\'')
                               : std::nullopt;
        if (!havia || !m_conexao.Executar("create database if not exists `" + m_banco.toUtf8() + '`'))
            m_banco = m_empresa;
        else
            m_criouBanco = *havia == "0";
        return true;
    }
    QByteArray Trava() const { return PrefixoRascunho.toUtf8() + m_id.toUtf8(); }
    QByteArray Aparte() const { return '`' + m_banco.toUtf8() + "`.`" + Trava() + '`'; }
    QByteArray Banco() const { return m_banco.toUtf8(); }
    QByteArray Antiga() const { return '`' + m_banco.toUtf8() + "`.`zvantiga_" + m_id.toUtf8() + '`'; }

private:
    ConexaoBruta &m_conexao;
    QString m_id, m_banco, m_empresa;
    bool m_travado = false, m_criouBanco = false;
};

// The largest statement the server takes.
qint64 PacoteServidor(ConexaoBruta &conexao) {
    const auto v = conexao.Valor("select @@max_allowed_packet");
    return v ? v->toLongLong() : 0;
}

// The restore's calls are waited for as the program waits on its server: each on a thread of its
// own while the main thread shows the wait past a few seconds, with what it waits for and
// "Desistir", which cuts the call (its socket, and its session from the side).
bool EsperarChamada(const QString &oQue, const std::function<void()> &chamada, const std::function<void()> &desistir) {
    if (!NaLinhaPrincipal()) {
        chamada();
        return true;
    }
    std::unique_ptr<QThread> linha(QThread::create(chamada));
    linha->start();
    const bool voltou = AguardarTrabalho(oQue, [&](int ms) { return linha->wait(QDeadlineTimer(ms)); }, desistir);
    linha->wait();
    return voltou;
}

ConexaoBruta::Espera EsperaRestauracao(ConexaoBruta &conexao, const ContaBackup &conta, const QString &oQue) {
    return [&conexao, conta, oQue](const std::function<void()> &chamada) {
        CorteConexao corte;
        corte.socket = conexao.Socket();
        corte.sessao = conexao.Sessao();
        corte.host = conta.host;
        corte.porta = conta.porta;
        corte.usuario = conta.usuario;
        corte.senha = conta.senha;
        corte.identidade = conexao.Identidade();
        return EsperarChamada(oQue, chamada, [&] { CortarConexao(corte); });
    };
}

// What makes a table what it is, for a restore: its engine, its columns in order with their
// types, and its keys. A table not there gives nothing.
struct DefinicaoTabela {
    QByteArray motor;
    QList<QByteArray> colunas, chaves;
};

std::optional<DefinicaoTabela> LerDefinicao(ConexaoBruta &conexao, const QByteArray &banco, const QByteArray &tabela) {
    const QByteArray onde = "table_schema='" + banco + "' and table_name='" + tabela + '\'';
    const auto motor = conexao.Coluna("select engine from information_schema.tables where " + onde);
    const auto colunas = conexao.Coluna("select concat(lower(column_name), ' ', column_type) from "
                                        "information_schema.columns where " + onde + " order by ordinal_position");
    const auto chaves = conexao.Coluna(
        "select concat(if(index_name='PRIMARY', 'PRIMARY KEY', concat(if(non_unique, 'KEY ', 'UNIQUE KEY '), "
        "lower(index_name))), ' (', group_concat(concat(lower(column_name), ifnull(concat('(', sub_part, ')'), '')) "
        "order by seq_in_index), ')') from information_schema.statistics where " + onde +
        " group by index_name, non_unique order by index_name");
    if (!motor || !colunas || !chaves || motor->isEmpty()) return std::nullopt;
    return DefinicaoTabela{motor->first(), *colunas, *chaves};
}

// The first difference between the archive's table and the live one, in words; empty when
// they are alike.
QString DiferencaDefinicao(const DefinicaoTabela &copia, const DefinicaoTabela &viva) {
    const auto texto = [](const QByteArray &b) { return QString::fromUtf8(b); };
    if (copia.motor.toLower() != viva.motor.toLower())
        return QStringLiteral("o motor da tabela no backup é ") + texto(copia.motor) +
               QStringLiteral(" e o da tabela em uso é ") + texto(viva.motor);
    for (qsizetype i = 0; i < qMax(copia.colunas.size(), viva.colunas.size()); ++i) {
        const QString c = texto(copia.colunas.value(i)), v = texto(viva.colunas.value(i));
        if (c == v) continue;
        if (c.isEmpty()) return QStringLiteral("falta no backup a coluna ") + v;
        if (v.isEmpty()) return QStringLiteral("o backup tem a coluna ") + c + QStringLiteral(" que a tabela em uso não tem");
        return QStringLiteral("a coluna %1 é %2 no backup e %3 na tabela em uso").arg(i + 1).arg(c, v);
    }
    for (const QByteArray &k : copia.chaves)
        if (!viva.chaves.contains(k))
            return QStringLiteral("o backup tem o índice ") + texto(k) + QStringLiteral(" que a tabela em uso não tem");
    for (const QByteArray &k : viva.chaves)
        if (!copia.chaves.contains(k)) return QStringLiteral("falta no backup o índice ") + texto(k);
    return QString();
}

// Reads an archive's export, in pieces, through its digest, and at most `limite` bytes.
struct LeituraExportacao {
    zip::LeitorEntrada entrada;
    QCryptographicHash resumo{QCryptographicHash::Sha256};
    qint64 bytes = 0, limite = 0;
    QByteArray cauda;

    qint64 Ler(char *destino, qint64 maximo, QString &erro) {
        const qint64 n = entrada.Ler(destino, maximo, erro);
        if (n > 0) {
            bytes += n;
            if (bytes > limite) {
                erro = QStringLiteral("arquivo danificado: maior do que diz");
                return -1;
            }
            resumo.addData(QByteArrayView(destino, n));
            Cauda(cauda, destino, n);
        }
        return n;
    }
    // The rest, through the digest only.
    bool Esgotar(QString &erro) {
        QByteArray bloco(1 << 20, Qt::Uninitialized);
        for (qint64 n; (n = Ler(bloco.data(), bloco.size(), erro)) != 0;)
            if (n < 0) return false;
        return true;
    }
};

}  // namespace

bool FazBackupTabela(const ContaBackup &conta, const QString &tabelaDada, const QString &pastaTrabalho,
                     const QString &pastaDestino, QString &erro, QString *aviso) {
    const QString tabela = tabelaDada.trimmed().toLower();
    if (!NomeTabelaValido(tabela) || !NomeTabelaValido(conta.banco)) {
        erro = QStringLiteral("Nome de tabela inválido: ") + tabelaDada;
        return false;
    }
    QString semModos;
    if (!CriarPasta(pastaTrabalho, erro) || !CriarPasta(pastaDestino, erro, &semModos)) return false;
    OpcoesConta opcoes;
    if (!opcoes.Criar(conta, erro)) return false;

    const QString sql = QDir(pastaTrabalho).filePath(tabela + QStringLiteral(".sql"));
    const QString prova = QDir(pastaTrabalho).filePath(tabela + ExtensaoProva);
    const QString zipTrabalho = QDir(pastaTrabalho).filePath(tabela + QStringLiteral(".zip"));
    QFile::remove(sql);
    QFile::remove(prova);
    QFile::remove(zipTrabalho);
    const auto apagar = qScopeGuard([&] {
        QFile::remove(sql);
        QFile::remove(prova);
    });
    // The rows are counted by the server, under a read lock held until the dump has read the
    // table too (the dump's own lock shares it), so the count is that of the export.
    ConexaoConta leitura(conta, QStringLiteral("zvbackup"));
    const QString nomeSql = '`' + conta.banco + QStringLiteral("`.`") + tabela + '`';
    ProvaExportacao p{tabela, -1, -1, {}};
    {
        QSqlError falha;
        QSqlQuery q;
        if (leitura.Abrir(falha)) {
            q = leitura.Consulta();
            if (q.exec(QStringLiteral("lock tables ") + nomeSql + QStringLiteral(" read")) &&
                q.exec(QStringLiteral("select count(*) from ") + nomeSql) && q.next())
                p.linhas = q.value(0).toLongLong();
            falha = q.lastError();
        }
        if (p.linhas < 0) {
            erro = QStringLiteral("Não foi possível ler a tabela ") + tabela + QStringLiteral(": ") +
                   falha.databaseText().left(200);
            return false;
        }
    }
    QProcess processo;
    processo.setStandardOutputFile(sql);
    opcoes.Herdar(processo);
    const bool feito = Executar(processo, ProgramasDeBackup().dump,
                                {QStringLiteral("--defaults-extra-file=") + opcoes.Caminho(),
                                 // Rows as large as the server holds, in inserts of about a megabyte
                                 // whatever the station's settings say (the restore reads no larger).
                                 QStringLiteral("--max-allowed-packet=1073741824"),
                                 QStringLiteral("--net-buffer-length=1046528"),
                                 QStringLiteral("--lock-tables"), QStringLiteral("--add-drop-table"),
                                 QStringLiteral("--skip-comments"), conta.banco, tabela},
                                erro);
    leitura.Consulta().exec(QStringLiteral("unlock tables"));
    if (!feito || QFileInfo(sql).size() == 0) {
        if (feito) erro = QStringLiteral("Exportação vazia da tabela ") + tabela;
        return false;
    }
    // A backup is kept only when it can be restored: its export passes the restore's own check
    // against this server's packet (a row too large to send back, a definition the restore
    // refuses), and it is refused now rather than on the day it is needed.
    {
        ConexaoBruta conexao;
        QString motivo;
        const qint64 pacote = conexao.Abrir(conta, motivo) ? PacoteServidor(conexao) : 0;
        if (pacote <= 0) {
            erro = QStringLiteral("Não foi possível ler a tabela ") + tabela + QStringLiteral(": ") +
                   (motivo.isEmpty() ? conexao.Texto() : motivo).left(200);
            return false;
        }
        QFile arquivo(sql);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            erro = arquivo.errorString();
            return false;
        }
        LeitorExportacao leitor(
            [&](char *d, qint64 m, QString &e) {
                const qint64 n = arquivo.read(d, m);
                if (n < 0) e = arquivo.errorString();
                return n;
            },
            tabela, "`" + tabela.toUtf8() + '`', pacote);
        QByteArray comando;
        for (bool lendo = true; lendo;) {
            switch (leitor.Proximo(comando, motivo)) {
            case LeitorExportacao::Passo::Executar: break;
            case LeitorExportacao::Passo::Fim: lendo = false; break;
            default:
                erro = QStringLiteral("O backup da tabela ") + tabela +
                       QStringLiteral(" não poderia ser restaurado e não foi gravado: ") + motivo;
                if (leitor.ValorGrande())
                    erro += QStringLiteral("; diminua esse valor (uma foto ou um anexo menor) e faça o backup de novo");
                return false;
            }
        }
        if (leitor.Linhas() != p.linhas) {
            erro = QStringLiteral("O backup da tabela ") + tabela +
                   QStringLiteral(" não poderia ser restaurado e não foi gravado: a exportação tem %1 linhas e a "
                                  "tabela %2").arg(leitor.Linhas()).arg(p.linhas);
            return false;
        }
    }
    // Beside the export, what proves it whole when it comes back; read in pieces.
    {
        QFile arquivo(sql);
        QCryptographicHash resumo(QCryptographicHash::Sha256);
        if (!arquivo.open(QIODevice::ReadOnly) || !resumo.addData(&arquivo)) {
            erro = arquivo.errorString();
            return false;
        }
        p.bytes = arquivo.size();
        p.sha256 = resumo.result().toHex();
        if (!GravarArquivoAtomico(prova, TextoProva(p), 0600)) {
            erro = QStringLiteral("Não foi possível gravar ") + prova;
            return false;
        }
    }
    if (!zip::AdicionarArquivos(zipTrabalho, {sql, prova}, erro)) return false;
    if (!QFile::setPermissions(zipTrabalho, SoDono)) {
        QFile::remove(zipTrabalho);
        erro = QStringLiteral("Não foi possível proteger ") + zipTrabalho;
        return false;
    }

    const QString destino = QDir(pastaDestino).filePath(tabela + QStringLiteral(".zip"));
    if (QFileInfo(destino).absoluteFilePath() != QFileInfo(zipTrabalho).absoluteFilePath()) {
        const QString provisorio = destino + QStringLiteral(".novo");
        bool reservado = true;
        if (!CopiarReservado(zipTrabalho, provisorio, reservado, erro)) return false;
        if (!reservado && semModos.isEmpty())
            semModos = QStringLiteral("o arquivo ") + destino + QStringLiteral(" não aceita permissões de acesso");
        // rename() replaces the earlier archive in one step; QFile::rename would refuse.
        if (::rename(QFile::encodeName(provisorio).constData(), QFile::encodeName(destino).constData()) != 0) {
            QFile::remove(provisorio);
            erro = QStringLiteral("Não foi possível gravar ") + destino;
            return false;
        }
        QFile::remove(zipTrabalho);
    }
    if (aviso) *aviso = semModos;
    return true;
}

QString TextoFalhaCarga(int codigo, const QString &textoServidor, const QString &tabela, qint64 primeiraLinha) {
    QString texto = textoServidor.trimmed();
    if (texto.size() > 200) texto = texto.left(200) + QStringLiteral("...");
    // A value the table cannot hold as it is: its column and its row in the backup, never the
    // value itself (it may be a secret); the server refuses it whole and nothing is cut.
    static const QRegularExpression coluna(QStringLiteral("(?:column|Column|Field) [`']?(?:[^`' ]*`\\.`[^`' ]*`\\.`)?([^`' ]+)[`']"));
    static const QRegularExpression numeroLinha(QStringLiteral(" at row ([0-9]+)"));
    const QString nomeColuna = coluna.match(texto).captured(1);
    const auto valorRecusado = [&](const QString &oQue) {
        const auto m = numeroLinha.match(texto);
        const qint64 linha = m.hasMatch() && primeiraLinha > 0 ? primeiraLinha + m.captured(1).toLongLong() - 1 : 0;
        return QStringLiteral("o backup da tabela ") + tabela + QStringLiteral(" tem") +
               (linha > 0 ? QStringLiteral(" na linha ") + QString::number(linha) : QString()) + QLatin1Char(' ') +
               oQue.arg(nomeColuna) + QStringLiteral(" da tabela em uso; nada foi cortado.");
    };
    if (!nomeColuna.isEmpty()) switch (codigo) {
        case 1406: return valorRecusado(QStringLiteral("um valor maior do que cabe na coluna %1"));
        case 1264: return valorRecusado(QStringLiteral("um número fora do que cabe na coluna %1"));
        case 1265: return valorRecusado(QStringLiteral("um valor que não cabe inteiro na coluna %1"));
        case 1292:
        case 1366: return valorRecusado(QStringLiteral("um valor que não vale para a coluna %1"));
        case 1048: return valorRecusado(QStringLiteral("um valor vazio (NULL) que não vale para a coluna %1"));
        case 1364: return valorRecusado(QStringLiteral("uma linha sem valor para a coluna %1"));
        default: break;
        }
    switch (codigo) {
    case 1062: {
        static const QRegularExpression repetida(QStringLiteral("Duplicate entry '(.*)' for key '([^']*)'"));
        const auto m = repetida.match(texto);
        if (m.hasMatch())
            return QStringLiteral("o backup da tabela ") + tabela + QStringLiteral(" tem a chave '") + m.captured(1) +
                   QStringLiteral("' repetida (índice ") + m.captured(2) +
                   QStringLiteral("); um backup feito pelo sistema não tem chaves repetidas: o arquivo foi alterado "
                                  "ou é de outra origem.");
        return QStringLiteral("o backup da tabela ") + tabela + QStringLiteral(" tem uma chave repetida.");
    }
    case 1180:
        // A load with the export's unique checks off finds the repeated key only at its commit,
        // and the engine then names no key (its error 1 reads "Operation not permitted").
        if (texto.contains(QLatin1String("Got error 1 ")))
            return QStringLiteral("o backup da tabela ") + tabela +
                   QStringLiteral(" tem uma chave repetida (duas linhas com a mesma chave); um backup feito pelo ") +
                   QStringLiteral("sistema não tem chaves repetidas: o arquivo foi alterado ou é de outra origem.");
        return texto + QStringLiteral(" (erro 1180)");
    case 1064:
        return QStringLiteral("o backup da tabela ") + tabela +
               QStringLiteral(" tem um comando que o banco de dados não entende (arquivo alterado ou danificado).");
    case 1118:
        return QStringLiteral("o backup da tabela ") + tabela +
               QStringLiteral(" tem uma linha maior do que a tabela em uso comporta; nada foi cortado.");
    case 1114:
    case 1021:
        return QStringLiteral("o banco de dados ficou sem espaço ao carregar o backup da tabela ") + tabela +
               QLatin1Char('.');
    default:
        return texto + QStringLiteral(" (erro ") + QString::number(codigo) + QLatin1Char(')');
    }
}

bool RestauraTabela(const ContaBackup &conta, const QString &arquivoZip, const QString &pastaTrabalho,
                    QString &erro, bool *abandonada) {
    Q_UNUSED(pastaTrabalho);  // nothing of the archive is written out: it is read where it is
    if (!NomeTabelaValido(conta.banco)) {
        erro = QStringLiteral("Nome de banco inválido: ") + conta.banco;
        return false;
    }
    if (!QFileInfo::exists(arquivoZip)) {
        erro = QStringLiteral("Atenção: ") + arquivoZip + QStringLiteral(" não encontrado, não Restaurado.");
        return false;
    }
    const QString nomeArquivo = QFileInfo(arquivoZip).fileName();
    const QString tabela = QFileInfo(arquivoZip).completeBaseName().toLower();
    const auto recusar = [&](const QString &motivo) {
        erro = QStringLiteral("Arquivo de backup recusado, nada foi alterado: ") + motivo;
        return false;
    };
    // Each check that fails is named, with the file of the archive it looked at.
    QString nomeSql, nomeProva;
    const auto daExportacao = [&] { return QStringLiteral("o arquivo ") + nomeSql + QStringLiteral(" de ") + nomeArquivo; };
    const auto daProva = [&] { return QStringLiteral("a prova ") + nomeProva + QStringLiteral(" de ") + nomeArquivo; };
    const auto registra = [&](qint64 valor) {
        return QStringLiteral("; a prova ") + nomeProva + QStringLiteral(" registra ") + QString::number(valor);
    };
    const auto tamanhoDiferente = [&](qint64 bytes, qint64 registrados) {
        return recusar(daExportacao() + (bytes < registrados ? QStringLiteral(" está incompleto: tem ")
                                                             : QStringLiteral(" tem ")) +
                       QString::number(bytes) + QStringLiteral(" bytes") + registra(registrados));
    };
    const auto deOutra = [&](const QString &outra) {
        return recusar(QStringLiteral("o arquivo ") + nomeArquivo + QStringLiteral(" é um backup da tabela ") + outra);
    };

    QString motivo;
    const QStringList nomes = zip::NomesArquivo(arquivoZip, motivo);
    if (!motivo.isEmpty()) return recusar(motivo);
    // One export and, in archives made since the proof was written, its proof; nothing else.
    bool estranho = false;
    for (const QString &n : nomes) {
        const QString base = n.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
        const bool ehSql = base.endsWith(QLatin1String(".sql"), Qt::CaseInsensitive);
        const bool ehProva = base.endsWith(ExtensaoProva, Qt::CaseInsensitive);
        QString &alvo = ehSql ? nomeSql : nomeProva;
        estranho = estranho || (!ehSql && !ehProva) || !alvo.isEmpty();
        alvo = base;
    }
    if (estranho || nomeSql.isEmpty())
        return recusar(QStringLiteral("o arquivo ") + nomeArquivo + QStringLiteral(" não é o backup de uma tabela"));
    const QString tabelaSql = QFileInfo(nomeSql).completeBaseName().toLower();
    if (!NomeTabelaValido(tabelaSql)) return recusar(QStringLiteral("nome de tabela inválido no backup: ") + nomeSql);
    if (tabelaSql != tabela) return deOutra(tabelaSql);
    if (!nomeProva.isEmpty() && QFileInfo(nomeProva).completeBaseName().toLower() != tabela)
        return recusar(daProva() + QStringLiteral(" não é da tabela ") + tabela);

    std::optional<ProvaExportacao> p;
    if (!nomeProva.isEmpty()) {
        zip::LeitorEntrada entrada;
        QByteArray texto(4096, Qt::Uninitialized);
        if (!entrada.Abrir(arquivoZip, nomeProva, motivo)) return recusar(motivo);
        const qint64 n = entrada.Ler(texto.data(), texto.size(), motivo);
        if (n < 0) return recusar(motivo);
        texto.resize(n);
        p.emplace();
        if (!LerProva(texto, *p)) return recusar(daProva() + QStringLiteral(" está ilegível"));
        if (p->tabela != tabela) return deOutra(p->tabela);
    }

    const QString falha = QStringLiteral("Não foi possível restaurar a tabela ") + tabela +
                          QStringLiteral(", nada foi alterado: ");
    ConexaoBruta conexao;
    const QString oQue = QStringLiteral("a restauração da tabela ") + tabela;
    // Given up, the restore ends where it was and says what became of the table.
    bool trocando = false, desistiuAoConectar = false;
    const auto desistencia = qScopeGuard([&] {
        if (!conexao.Desistida() && !desistiuAoConectar) return;
        if (abandonada) *abandonada = true;
        erro = QStringLiteral("A restauração da tabela ") + tabela +
               (trocando ? QStringLiteral(" foi abandonada (Desistir) enquanto a tabela restaurada tomava o lugar da "
                                          "tabela em uso: pode ter sido restaurada, confira a tabela antes de "
                                          "restaurar de novo.")
                         : QStringLiteral(" foi abandonada (Desistir) antes que o servidor de banco de dados "
                                          "respondesse: nada foi alterado, a tabela continua como estava."));
    });
    // A connect cannot be cut: given up, it ends at its own time limit and nothing more runs.
    bool aberta = false;
    desistiuAoConectar = !EsperarChamada(oQue, [&] { aberta = conexao.Abrir(conta, motivo); }, [] {});
    if (desistiuAoConectar) return false;
    if (!aberta) return erro = falha + motivo.left(200), false;
    conexao.DefinirEspera(EsperaRestauracao(conexao, conta, oQue));
    // A value the table cannot hold refuses the load, never is cut (the export's own settings
    // keep this too).
    if (!conexao.Executar("SET SESSION sql_mode='STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION'"))
        return erro = falha + conexao.Texto().left(200), false;
    const qint64 pacote = PacoteServidor(conexao);
    if (pacote <= 0) return erro = falha + conexao.Texto().left(200), false;

    // First the whole export is read and checked, and its digest compared, with nothing run:
    // a damaged or crafted archive is refused before the server sees any of it. What is read is
    // bound by the size the archive claims, checked as it is read.
    QByteArray resumoConferido;
    qint64 linhasConferidas = 0;
    {
        LeituraExportacao leitura;
        if (!leitura.entrada.Abrir(arquivoZip, nomeSql, motivo)) return recusar(motivo);
        if (p && p->bytes != leitura.entrada.Tamanho()) return tamanhoDiferente(leitura.entrada.Tamanho(), p->bytes);
        leitura.limite = leitura.entrada.Tamanho();
        LeitorExportacao leitor([&](char *d, qint64 m, QString &e) { return leitura.Ler(d, m, e); }, tabela,
                                "`" + tabela.toUtf8() + '`', pacote);
        QByteArray comando;
        QString recusa, outraNoArquivo;
        for (bool lendo = true; lendo;) {
            switch (leitor.Proximo(comando, motivo)) {
            case LeitorExportacao::Passo::Executar: break;
            case LeitorExportacao::Passo::Fim: lendo = false; break;
            case LeitorExportacao::Passo::Danificado: return recusar(motivo);
            case LeitorExportacao::Passo::Recusado: {
                recusa = daExportacao() + QStringLiteral(" foi recusado: ") + motivo;
                if (leitor.ValorGrande())
                    recusa += QStringLiteral("; o sistema não faz backups assim (o arquivo foi alterado ou é de outra "
                                             "origem): restaure um backup anterior desta tabela");
                // An export of another table under this name says which one it holds.
                static const QRegularExpression outraTabela(
                    QStringLiteral("^comando não permitido: (?:DROP TABLE IF EXISTS|CREATE TABLE|LOCK TABLES|INSERT INTO) "
                                   "(?:`?[A-Za-z0-9_]+`? ?\\. ?)?`?([A-Za-z0-9_]+)`?"),
                    QRegularExpression::CaseInsensitiveOption);
                const QString outra = outraTabela.match(motivo).captured(1).toLower();
                if (!outra.isEmpty() && outra != tabela) outraNoArquivo = outra;
                // The rest only goes through the digest, so a damaged file reads as such.
                if (!leitura.Esgotar(motivo)) return recusar(motivo);
                lendo = false;
                break;
            }
            }
        }
        resumoConferido = leitura.resumo.result().toHex();
        if (p) {
            if (p->bytes != leitura.bytes) return tamanhoDiferente(leitura.bytes, p->bytes);
            if (p->sha256 != resumoConferido)
                return recusar(daExportacao() + QStringLiteral(" foi alterado: o seu SHA-256 não confere com o que a prova ") +
                               nomeProva + QStringLiteral(" registra"));
        } else if (!ExportacaoTerminaComoDump(leitura.cauda)) {
            // An archive from before the proof was written: whole only when it ends as the dump ends.
            return recusar(daExportacao() + QStringLiteral(" está incompleto: não termina como uma exportação"));
        }
        if (!outraNoArquivo.isEmpty()) return deOutra(outraNoArquivo);
        if (!recusa.isEmpty()) return recusar(recusa);
        if (p && p->linhas >= 0 && p->linhas != leitor.Linhas())
            return recusar(daExportacao() + QStringLiteral(" tem ") + QString::number(leitor.Linhas()) +
                           QStringLiteral(" linhas") + registra(p->linhas));
        linhasConferidas = leitor.Linhas();
    }

    // Then it is read again and loaded aside; only when all of it is there, and it is the very
    // export checked, does it take the live table's place.
    TabelaRascunho rascunho(conexao, conta.banco);
    if (!rascunho.Criar(motivo)) return erro = falha + motivo, false;
    const QByteArray vivaTabela = '`' + conta.banco.toUtf8() + "`.`" + tabela.toUtf8() + '`';
    LeituraExportacao leitura;
    if (!leitura.entrada.Abrir(arquivoZip, nomeSql, motivo)) return recusar(motivo);
    leitura.limite = leitura.entrada.Tamanho();
    LeitorExportacao leitor([&](char *d, qint64 m, QString &e) { return leitura.Ler(d, m, e); }, tabela,
                            rascunho.Aparte(), pacote);
    const auto viva = LerDefinicao(conexao, conta.banco.toUtf8(), tabela.toUtf8());
    QByteArray comando;
    bool criada = false;
    for (bool lendo = true; lendo;) {
        switch (leitor.Proximo(comando, motivo)) {
        case LeitorExportacao::Passo::Executar:
            if (!conexao.Executar(comando)) {
                const int codigo = conexao.Codigo();
                const QString textoFalha = TextoFalhaCarga(codigo, conexao.Texto(), tabela, leitor.PrimeiraLinha());
                qWarning("zelvar: restauração de %s recusada: %s", qUtf8Printable(tabela), qUtf8Printable(textoFalha));
                // A value or row the live table cannot hold is the archive's fault.
                static const QList<int> NaoCabe = {1406, 1264, 1265, 1292, 1366, 1048, 1364, 1118};
                if (NaoCabe.contains(codigo)) return recusar(textoFalha);
                return erro = falha + textoFalha, false;
            }
            if (!criada && leitor.Criou()) {
                // The archive's table, made aside, is compared with the live one before a row
                // goes in: another engine (rows that vanish at a restart), other keys or types
                // refuse it. The rows then go into a table made like the live one.
                criada = true;
                const auto copia = LerDefinicao(conexao, rascunho.Banco(), rascunho.Trava());
                if (!copia) return erro = falha + conexao.Texto().left(200), false;
                if (viva) {
                    const QString diferenca = DiferencaDefinicao(*copia, *viva);
                    if (!diferenca.isEmpty())
                        return recusar(QStringLiteral("o backup de ") + tabela +
                                       QStringLiteral(" não tem a definição da tabela em uso: ") + diferenca);
                    if (!conexao.Executar("drop table " + rascunho.Aparte()) ||
                        !conexao.Executar("create table " + rascunho.Aparte() + " like " + vivaTabela))
                        return erro = falha + conexao.Texto().left(200), false;
                } else if (const QByteArray m = copia->motor.toLower(); m != "innodb" && m != "myisam" && m != "aria") {
                    return recusar(QStringLiteral("o backup de ") + tabela + QStringLiteral(" cria a tabela com o motor ") +
                                   QString::fromUtf8(copia->motor) + QStringLiteral(", que o sistema não usa"));
                }
            }
            break;
        case LeitorExportacao::Passo::Fim: lendo = false; break;
        case LeitorExportacao::Passo::Danificado:
        case LeitorExportacao::Passo::Recusado: return recusar(motivo);
        }
    }
    comando.clear();
    if (leitura.resumo.result().toHex() != resumoConferido || leitor.Linhas() != linhasConferidas)
        return recusar(QStringLiteral("o arquivo ") + nomeArquivo + QStringLiteral(" mudou durante a restauração"));
    const auto contagem = conexao.Valor("select count(*) from " + rascunho.Aparte());
    if (!contagem) return erro = falha + conexao.Texto().left(200), false;
    if (contagem->toLongLong() != linhasConferidas)
        return erro = falha + QStringLiteral("o backup de ") + tabela + QStringLiteral(" está incompleto"), false;
    const auto existe = conexao.Valor("select count(*) from information_schema.tables where table_schema='" +
                                      conta.banco.toUtf8() + "' and table_name='" + tabela.toUtf8() + '\'');
    if (!existe) return erro = falha + conexao.Texto().left(200), false;
    const QByteArray troca = existe->toInt() > 0 ? "rename table " + vivaTabela + " to " + rascunho.Antiga() + ", " +
                                                       rascunho.Aparte() + " to " + vivaTabela
                                                 : "rename table " + rascunho.Aparte() + " to " + vivaTabela;
    trocando = true;
    if (!conexao.Executar(troca)) return erro = falha + conexao.Texto().left(200), false;
    return true;
}

void LimparRestauracoesInterrompidas(const ContaBackup &conta) {
    ConexaoBruta conexao;
    QString motivo;
    if (!NomeTabelaValido(conta.banco) || !conexao.Abrir(conta, motivo)) return;
    // A scratch is dropped only while its run's lock is free (its run is gone) and held here,
    // so none starts meanwhile; a restore running on any station keeps its lock, and its scratch.
    const auto largado = [&](const QByteArray &trava, const std::function<void()> &remover) {
        const auto v = conexao.Valor("select get_lock('" + trava + "', 0)");
        if (!v || *v != "1") return;
        remover();
        conexao.Executar("select release_lock('" + trava + "')");
    };
    static const QRegularExpression nomeTabela(QStringLiteral("^zv(rest|antiga)_([0-9a-f]{16})$"));
    for (const QByteArray &banco : {BancoTrabalho(conta.banco).toUtf8(), conta.banco.toUtf8()}) {
        const auto tabelas = conexao.Coluna("select table_name from information_schema.tables where table_schema='" +
                                            banco + '\'');
        for (const QByteArray &t : tabelas.value_or(QList<QByteArray>())) {
            const auto m = nomeTabela.match(QString::fromLatin1(t));
            if (!m.hasMatch()) continue;
            largado(PrefixoRascunho.toUtf8() + m.captured(2).toLatin1(), [&] {
                if (conexao.Executar("drop table if exists `" + banco + "`.`" + t + '`'))
                    RegistrarLog(QStringLiteral("Restauração"),
                                 QStringLiteral("tabela de trabalho de uma restauração interrompida removida: ") +
                                     QString::fromLatin1(t));
            });
        }
    }
    // Scratch databases of earlier versions, which held a lock of the database's name.
    static const QRegularExpression nomeRascunho(QStringLiteral("^zvrest_[0-9a-f]{16}$"));
    if (const auto bancos = conexao.Coluna("select schema_name from information_schema.schemata where schema_name like 'zvrest\\_%'"))
        for (const QByteArray &nome : *bancos) {
            if (!nomeRascunho.match(QString::fromLatin1(nome)).hasMatch()) continue;
            largado(nome, [&] {
                if (conexao.Executar("drop database if exists `" + nome + '`'))
                    RegistrarLog(QStringLiteral("Restauração"),
                                 QStringLiteral("banco de trabalho de uma restauração interrompida removido: ") +
                                     QString::fromLatin1(nome));
            });
        }
    // Accounts an earlier version made for each restore: only one no session is using (a
    // restore of that version may be running on another station).
    if (const auto contas = conexao.Coluna(
            "select concat(user, 0x00, host) from mysql.user where user regexp '^zvrest[0-9a-f]{16}$' and user not in "
            "(select user from information_schema.processlist)"))
        for (const QByteArray &c : *contas) {
            const QList<QByteArray> partes = c.split('\0');
            if (partes.size() != 2) continue;
            QByteArray sql = "drop user if exists ";
            AnexarLiteral(sql, partes[0]);
            sql += '@';
            AnexarLiteral(sql, partes[1]);
            conexao.Executar(sql);
        }
}

std::optional<LinhaBackup> LerLinhaBackup(const QString &linha) {
    const qsizetype abre = linha.indexOf(QLatin1Char('('));
    const qsizetype fecha = linha.indexOf(QLatin1Char(')'), abre + 1);
    const qsizetype colchete = linha.indexOf(QLatin1Char('['));
    const qsizetype fimColchete = linha.indexOf(QLatin1Char(']'), colchete + 1);
    const qsizetype arroba = linha.indexOf(QLatin1Char('@'), fimColchete + 1);
    if (abre < 0 || fecha < 0 || colchete < 0 || fimColchete < 0 || arroba < 0 || arroba + 1 >= linha.size())
        return std::nullopt;
    LinhaBackup l;
    l.descricao = linha.mid(abre + 1, fecha - abre - 1);
    l.tabela = linha.mid(colchete + 1, qMin<qsizetype>(fimColchete - colchete - 1, 30)).trimmed().toLower();
    l.local = linha.at(arroba + 1).toUpper();
    l.site = linha.contains(QLatin1String("Site"));
    if (!NomeTabelaValido(l.tabela)) return std::nullopt;
    return l;
}

QStringList LinhasLogBackup(const QDate &hoje, const std::function<bool(const QString &)> &existe) {
    QStringList linhas;
    for (int n = 0; n <= 30; ++n) {
        const QDate dia = hoje.addDays(-31 * n);
        const QString mes = dia.toString(QStringLiteral("MM")), ano = dia.toString(QStringLiteral("yyyy"));
        const QString tabela = QStringLiteral("lg") + mes + ano;
        if (!existe(tabela)) continue;
        const QString linha = QStringLiteral("(Ger - Log de Atividades Mês/Ano ") + mes + QLatin1Char('/') + ano +
                              QStringLiteral(")   [") + tabela + QStringLiteral("]      @R  <C>");
        if (!linhas.contains(linha)) linhas << linha;
    }
    return linhas;
}

QList<LinhaBackup> MontaListaBackup(const QStringList &catalogo, bool estacao,
                                    const std::function<bool(const QString &)> &existe,
                                    const std::function<bool(const QString &)> &vazia) {
    QList<LinhaBackup> lista;
    for (const QString &texto : catalogo) {
        const auto linha = LerLinhaBackup(texto);
        if (!linha) continue;
        if (estacao && linha->local != QLatin1Char('L')) continue;
        if (!existe(linha->tabela)) continue;
        if (!linha->site && vazia(linha->tabela)) continue;
        lista << *linha;
    }
    return lista;
}

QString PastaDataBackup(const QDate &dia) { return dia.toString(QStringLiteral("yyyyMMdd")); }

}  // namespace zv
