#include "core/backupdados.h"

#include "core/conferedump.h"
#include "core/mensagens.h"
#include "database/arquivosbanco.h"
#include "database/conexaobanco.h"
#include "platform/zip/compactacao.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryFile>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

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

// The account in an option file only this user can read (QTemporaryFile creates it 0600),
// removed when the run ends.
bool ArquivoConta(QTemporaryFile &arquivo, const ContaBackup &conta, QString &erro) {
    for (const QString &v : {conta.host, conta.usuario, conta.senha})
        if (v.contains(QLatin1Char('\n')) || v.contains(QLatin1Char('\r'))) {
            erro = QStringLiteral("Conta do banco com quebra de linha");
            return false;
        }
    if (!arquivo.open()) {
        erro = arquivo.errorString();
        return false;
    }
    arquivo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray texto = "[client]\n";
    texto += "user=" + ValorOpcao(conta.usuario).toUtf8() + '\n';
    texto += "password=" + ValorOpcao(conta.senha).toUtf8() + '\n';
    if (!conta.host.isEmpty()) texto += "host=" + ValorOpcao(conta.host).toUtf8() + '\n';
    texto += "port=" + QByteArray::number(conta.porta) + '\n';
    if (arquivo.write(texto) != texto.size() || !arquivo.flush()) {
        erro = arquivo.errorString();
        return false;
    }
    return true;
}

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

// Backups hold every row of a table, password digests among them: folders and files are the
// owner's only.
bool CriarPasta(const QString &pasta, QString &erro) {
    if (CriarPastaReservada(pasta) &&
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return true;
    erro = QStringLiteral("Não foi possível criar a pasta ") + pasta;
    return false;
}

QString Aleatorio(int bytes) {
    QByteArray b(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(b.data()), bytes / 4);
    return QString::fromLatin1(b.toHex());
}

QString Literal(QString texto) {
    texto.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

// The restore's own account: made through the given one on the same server, granted on the one
// database, dropped when this ends.
class ContaRestauracao {
public:
    explicit ContaRestauracao(const ContaBackup &adm)
        : m_nomeConexao(QStringLiteral("zvrestauracao") + Aleatorio(8)), m_adm(adm) {}
    ~ContaRestauracao() {
        {
            QSqlDatabase db = QSqlDatabase::database(m_nomeConexao, false);
            if (db.isOpen() && !m_usuario.isEmpty() &&
                !QSqlQuery(db).exec(QStringLiteral("drop user if exists ") + m_usuario))
                RegistrarLog(QStringLiteral("Restauração"), QStringLiteral("conta da restauração não removida: ") + m_usuario);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_nomeConexao);
    }
    ContaRestauracao(const ContaRestauracao &) = delete;
    ContaRestauracao &operator=(const ContaRestauracao &) = delete;

    bool Criar(ContaBackup &conta, QString &erro) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_nomeConexao);
        db.setHostName(m_adm.host);
        db.setPort(m_adm.porta);
        db.setUserName(m_adm.usuario);
        db.setPassword(m_adm.senha);
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=10"));
        QSqlQuery q(db);
        const auto falhou = [&](const QSqlError &e) {
            erro = QStringLiteral("Não foi possível criar a conta da restauração: ") + e.text();
            return false;
        };
        if (!db.open()) return falhou(db.lastError());
        q = QSqlQuery(db);
        // The client runs on this machine too, so the server sees it from the same host.
        if (!q.exec(QStringLiteral("select substring_index(user(),'@',-1)")) || !q.next()) return falhou(q.lastError());
        const QString nome = QStringLiteral("zvrest") + Aleatorio(8), senha = Aleatorio(24);
        const QString usuario = Literal(nome) + QLatin1Char('@') + Literal(q.value(0).toString());
        if (!q.exec(QStringLiteral("create user ") + usuario + QStringLiteral(" identified by ") + Literal(senha)))
            return falhou(q.lastError());
        m_usuario = usuario;
        // What a table's export needs, on its own database only.
        if (!q.exec(QStringLiteral("grant select,insert,update,delete,create,drop,alter,index,lock tables on `") +
                    m_adm.banco + QStringLiteral("`.* to ") + usuario))
            return falhou(q.lastError());
        conta = m_adm;
        conta.usuario = nome;
        conta.senha = senha;
        return true;
    }

private:
    QString m_nomeConexao, m_usuario;
    ContaBackup m_adm;
};

}  // namespace

bool ExecutarRestauracao(const ContaBackup &adm, const QString &arquivoSql, QString &erro) {
    if (!NomeTabelaValido(adm.banco)) {
        erro = QStringLiteral("Nome de banco inválido: ") + adm.banco;
        return false;
    }
    ContaRestauracao restrita(adm);
    ContaBackup conta;
    if (!restrita.Criar(conta, erro)) return false;
    QTemporaryFile opcoes;
    if (!ArquivoConta(opcoes, conta, erro)) return false;
    QProcess processo;
    processo.setStandardInputFile(arquivoSql);
    // And the client itself takes no file or shell command.
    return Executar(processo, ProgramasDeBackup().cliente,
                    {QStringLiteral("--defaults-extra-file=") + opcoes.fileName(), QStringLiteral("--sandbox"),
                     QStringLiteral("--binary-mode"), QStringLiteral("--one-database"), conta.banco},
                    erro);
}

bool FazBackupTabela(const ContaBackup &conta, const QString &tabelaDada, const QString &pastaTrabalho,
                     const QString &pastaDestino, QString &erro) {
    const QString tabela = tabelaDada.trimmed().toLower();
    if (!NomeTabelaValido(tabela) || !NomeTabelaValido(conta.banco)) {
        erro = QStringLiteral("Nome de tabela inválido: ") + tabelaDada;
        return false;
    }
    if (!CriarPasta(pastaTrabalho, erro) || !CriarPasta(pastaDestino, erro)) return false;
    QTemporaryFile opcoes;
    if (!ArquivoConta(opcoes, conta, erro)) return false;

    const QString sql = QDir(pastaTrabalho).filePath(tabela + QStringLiteral(".sql"));
    const QString zipTrabalho = QDir(pastaTrabalho).filePath(tabela + QStringLiteral(".zip"));
    QFile::remove(sql);
    QFile::remove(zipTrabalho);
    QProcess processo;
    processo.setStandardOutputFile(sql);
    const bool feito = Executar(processo, ProgramasDeBackup().dump,
                                {QStringLiteral("--defaults-extra-file=") + opcoes.fileName(),
                                 QStringLiteral("--lock-tables"), QStringLiteral("--add-drop-table"),
                                 QStringLiteral("--skip-comments"), conta.banco, tabela},
                                erro);
    if (!feito || QFileInfo(sql).size() == 0) {
        if (feito) erro = QStringLiteral("Exportação vazia da tabela ") + tabela;
        QFile::remove(sql);
        return false;
    }
    const bool zipado = zip::AdicionarArquivos(zipTrabalho, {sql}, erro);
    QFile::remove(sql);
    if (!zipado) return false;
    if (!QFile::setPermissions(zipTrabalho, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QFile::remove(zipTrabalho);
        erro = QStringLiteral("Não foi possível proteger ") + zipTrabalho;
        return false;
    }

    const QString destino = QDir(pastaDestino).filePath(tabela + QStringLiteral(".zip"));
    if (QFileInfo(destino).absoluteFilePath() != QFileInfo(zipTrabalho).absoluteFilePath()) {
        const QString provisorio = destino + QStringLiteral(".novo");
        QFile::remove(provisorio);
        if (!QFile::copy(zipTrabalho, provisorio) ||
            !QFile::setPermissions(provisorio, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            QFile::remove(provisorio);
            erro = QStringLiteral("Não foi possível copiar para ") + destino;
            return false;
        }
        QFile::remove(destino);
        if (!QFile::rename(provisorio, destino)) {
            erro = QStringLiteral("Não foi possível gravar ") + destino;
            return false;
        }
        QFile::remove(zipTrabalho);
    }
    return true;
}

bool RestauraTabela(const ContaBackup &conta, const QString &arquivoZip, const QString &pastaTrabalho,
                    QString &erro) {
    if (!NomeTabelaValido(conta.banco)) {
        erro = QStringLiteral("Nome de banco inválido: ") + conta.banco;
        return false;
    }
    if (!QFileInfo::exists(arquivoZip)) {
        erro = QStringLiteral("Atenção: ") + arquivoZip + QStringLiteral(" não encontrado, não Restaurado.");
        return false;
    }
    const QStringList nomes = zip::NomesArquivo(arquivoZip, erro);
    if (nomes.size() != 1 || !nomes.first().endsWith(QLatin1String(".sql"), Qt::CaseInsensitive)) {
        if (erro.isEmpty()) erro = QStringLiteral("Arquivo de backup sem exportação: ") + arquivoZip;
        return false;
    }
    const QString tabela = QFileInfo(nomes.first()).completeBaseName();
    if (!NomeTabelaValido(tabela)) {
        erro = QStringLiteral("Nome de tabela inválido no backup: ") + nomes.first();
        return false;
    }
    if (!CriarPasta(pastaTrabalho, erro) || !zip::ExtrairPlano(arquivoZip, pastaTrabalho, erro)) return false;
    const QString sql = QDir(pastaTrabalho).filePath(QFileInfo(nomes.first()).fileName());
    const auto apagar = qScopeGuard([&sql] { QFile::remove(sql); });
    // Nothing of the file runs unless all of it is the export of that one table.
    {
        QFile arquivo(sql);
        QString motivo;
        if (!arquivo.open(QIODevice::ReadOnly)) {
            erro = arquivo.errorString();
            return false;
        }
        if (!ConferirExportacaoTabela(arquivo.readAll(), tabela, motivo)) {
            erro = QStringLiteral("Arquivo de backup recusado (") + QFileInfo(arquivoZip).fileName() +
                   QStringLiteral("): ") + motivo;
            return false;
        }
    }
    return ExecutarRestauracao(conta, sql, erro);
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
