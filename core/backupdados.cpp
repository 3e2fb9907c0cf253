#include "core/backupdados.h"

#include "core/conferedump.h"
#include "base/mensagens.h"
#include "database/arquivosbanco.h"
#include "database/conexaobanco.h"
#include "platform/zip/compactacao.h"

#include <QtCore/QCryptographicHash>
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

QByteArray Resumo(const QByteArray &dados) { return QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex(); }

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

QString Literal(QString texto) {
    texto.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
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

// The restore's own account: made through the given one on the same server, granted on the one
// database, dropped when this ends.
class ContaRestauracao {
public:
    explicit ContaRestauracao(const ContaBackup &adm) : m_conexao(adm, QStringLiteral("zvrestauracao")), m_adm(adm) {}
    ~ContaRestauracao() {
        if (m_conexao.Aberta() && !m_usuario.isEmpty() &&
            !m_conexao.Consulta().exec(QStringLiteral("drop user if exists ") + m_usuario))
            RegistrarLog(QStringLiteral("Restauração"), QStringLiteral("conta da restauração não removida: ") + m_usuario);
    }
    ContaRestauracao(const ContaRestauracao &) = delete;
    ContaRestauracao &operator=(const ContaRestauracao &) = delete;

    bool Criar(ContaBackup &conta, QString &erro) {
        const auto falhou = [&](const QSqlError &e) {
            erro = QStringLiteral("Não foi possível criar a conta da restauração: ") + e.text();
            return false;
        };
        QSqlError falha;
        if (!m_conexao.Abrir(falha)) return falhou(falha);
        QSqlQuery q = m_conexao.Consulta();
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
    ConexaoConta m_conexao;
    QString m_usuario;
    ContaBackup m_adm;
};

// The client's complaint in one line: the server's reason and its error number, without the
// statement it came from.
QString MotivoCliente(const QString &saidaErro) {
    static const QRegularExpression linhaErro(QStringLiteral("ERROR (\\d+) \\([^)]*\\)(?: at line \\d+)?: (.*)$"),
                                              QRegularExpression::MultilineOption);
    const auto m = linhaErro.match(saidaErro);
    QString motivo = m.hasMatch() ? m.captured(2).trimmed() : saidaErro.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (motivo.size() > 200) motivo = motivo.left(200) + QStringLiteral("...");
    return m.hasMatch() ? motivo + QStringLiteral(" (erro ") + m.captured(1) + QLatin1Char(')') : motivo;
}

// A database of the same server where an export is loaded before it replaces anything; it
// goes, with whatever is left in it, when this ends.
class BancoRascunho {
public:
    explicit BancoRascunho(const ContaBackup &adm)
        : m_conexao(adm, QStringLiteral("zvrascunho")), m_nome(QStringLiteral("zvrest_") + Aleatorio(8)) {}
    ~BancoRascunho() {
        if (m_criado && !m_conexao.Consulta().exec(QStringLiteral("drop database if exists `") + m_nome + '`'))
            RegistrarLog(QStringLiteral("Restauração"), QStringLiteral("banco de trabalho não removido: ") + m_nome);
    }
    BancoRascunho(const BancoRascunho &) = delete;
    BancoRascunho &operator=(const BancoRascunho &) = delete;

    bool Criar(QString &erro) {
        QSqlError falha;
        QSqlQuery q;
        if (m_conexao.Abrir(falha)) {
            q = m_conexao.Consulta();
            if (q.exec(QStringLiteral("create database `") + m_nome + '`')) return m_criado = true;
            falha = q.lastError();
        }
        erro = QStringLiteral("não foi possível criar o banco de trabalho: ") + falha.databaseText().left(200);
        return false;
    }
    const QString &Nome() const { return m_nome; }
    QSqlQuery Consulta() const { return m_conexao.Consulta(); }

private:
    ConexaoConta m_conexao;
    QString m_nome;
    bool m_criado = false;
};

// Loads a checked export of `tabela` aside and, when all of it is there, puts it in the place of
// the live table in one rename; the old table leaves with the scratch database. Until the
// rename the live table is untouched.
bool CarregarESubstituir(const ContaBackup &conta, const QString &tabela, const QString &arquivoSql,
                         qint64 linhas, QString &erro) {
    const QString falha = QStringLiteral("Não foi possível restaurar a tabela ") + tabela +
                          QStringLiteral(", nada foi alterado: ");
    BancoRascunho rascunho(conta);
    QString motivo;
    if (!rascunho.Criar(motivo)) return erro = falha + motivo, false;
    ContaBackup aparte = conta;
    aparte.banco = rascunho.Nome();
    if (!ExecutarRestauracao(aparte, arquivoSql, motivo)) {
        // The client echoes the failed statement, rows and all (password digests among them):
        // only its error lines go to the program's output; the person reads the reason.
        const QStringList linhas = motivo.split(QLatin1Char('\n'));
        const QStringList erros = linhas.filter(QRegularExpression(QStringLiteral("^(\\S+: )?ERROR ")));
        qWarning("zelvar: restauração de %s recusada: %s", qUtf8Printable(tabela),
                 qUtf8Printable((erros.isEmpty() ? linhas.first() : erros.join(QLatin1Char(' '))).left(500)));
        return erro = falha + MotivoCliente(motivo), false;
    }
    QSqlQuery q = rascunho.Consulta();
    const QString aparteTabela = '`' + rascunho.Nome() + QStringLiteral("`.`") + tabela + '`';
    const QString vivaTabela = '`' + conta.banco + QStringLiteral("`.`") + tabela + '`';
    if (!q.exec(QStringLiteral("select count(*) from ") + aparteTabela) || !q.next())
        return erro = falha + q.lastError().databaseText().left(200), false;
    if (q.value(0).toLongLong() != linhas)
        return erro = falha + QStringLiteral("o backup de ") + tabela + QStringLiteral(" está incompleto"), false;
    q.prepare(QStringLiteral("select count(*) from information_schema.tables where table_schema=? and table_name=?"));
    q.addBindValue(conta.banco);
    q.addBindValue(tabela);
    if (!q.exec() || !q.next()) return erro = falha + q.lastError().databaseText().left(200), false;
    const QString antiga = '`' + rascunho.Nome() + QStringLiteral("`.`") +
                           (tabela == QLatin1String("zvantiga") ? QStringLiteral("zvantiga1") : QStringLiteral("zvantiga")) + '`';
    const QString troca = q.value(0).toInt() > 0
                              ? QStringLiteral("rename table ") + vivaTabela + QStringLiteral(" to ") + antiga +
                                    QStringLiteral(", ") + aparteTabela + QStringLiteral(" to ") + vivaTabela
                              : QStringLiteral("rename table ") + aparteTabela + QStringLiteral(" to ") + vivaTabela;
    if (!q.exec(troca)) return erro = falha + q.lastError().databaseText().left(200), false;
    return true;
}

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
                     const QString &pastaDestino, QString &erro, QString *aviso) {
    const QString tabela = tabelaDada.trimmed().toLower();
    if (!NomeTabelaValido(tabela) || !NomeTabelaValido(conta.banco)) {
        erro = QStringLiteral("Nome de tabela inválido: ") + tabelaDada;
        return false;
    }
    QString semModos;
    if (!CriarPasta(pastaTrabalho, erro) || !CriarPasta(pastaDestino, erro, &semModos)) return false;
    QTemporaryFile opcoes;
    if (!ArquivoConta(opcoes, conta, erro)) return false;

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
    QProcess processo;
    processo.setStandardOutputFile(sql);
    const bool feito = Executar(processo, ProgramasDeBackup().dump,
                                {QStringLiteral("--defaults-extra-file=") + opcoes.fileName(),
                                 QStringLiteral("--lock-tables"), QStringLiteral("--add-drop-table"),
                                 QStringLiteral("--skip-comments"), conta.banco, tabela},
                                erro);
    if (!feito || QFileInfo(sql).size() == 0) {
        if (feito) erro = QStringLiteral("Exportação vazia da tabela ") + tabela;
        return false;
    }
    // Beside the export, what proves it whole when it comes back.
    {
        QFile arquivo(sql);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            erro = arquivo.errorString();
            return false;
        }
        const QByteArray texto = arquivo.readAll();
        ProvaExportacao p{tabela, -1, texto.size(), Resumo(texto)};
        QString motivo;
        if (!ConferirExportacaoTabela(texto, tabela, motivo, &p.linhas))
            RegistrarLog(QStringLiteral("Backup"), QStringLiteral("exportação de ") + tabela +
                                                       QStringLiteral(" que a restauração recusaria: ") + motivo);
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
    const QString nomeArquivo = QFileInfo(arquivoZip).fileName();
    const QString tabela = QFileInfo(arquivoZip).completeBaseName().toLower();
    const auto recusar = [&](const QString &motivo) {
        erro = QStringLiteral("Arquivo de backup recusado, nada foi alterado: ") + motivo;
        return false;
    };
    const auto incompleto = [&] { return recusar(QStringLiteral("o backup de ") + tabela + QStringLiteral(" está incompleto")); };
    const auto deOutra = [&](const QString &outra) {
        return recusar(QStringLiteral("o arquivo ") + nomeArquivo + QStringLiteral(" é um backup da tabela ") + outra);
    };

    QString motivo;
    const QStringList nomes = zip::NomesArquivo(arquivoZip, motivo);
    if (!motivo.isEmpty()) return recusar(motivo);
    // One export and, in archives made since the proof was written, its proof; nothing else.
    QString nomeSql, nomeProva;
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
    if (!nomeProva.isEmpty() && QFileInfo(nomeProva).completeBaseName().toLower() != tabela) return incompleto();

    if (!CriarPasta(pastaTrabalho, erro)) return false;
    const QString sql = QDir(pastaTrabalho).filePath(nomeSql);
    const QString prova = nomeProva.isEmpty() ? QString() : QDir(pastaTrabalho).filePath(nomeProva);
    const auto apagar = qScopeGuard([&] {
        QFile::remove(sql);
        if (!prova.isEmpty()) QFile::remove(prova);
    });
    if (!zip::ExtrairPlano(arquivoZip, pastaTrabalho, motivo,
                           [&](const QString &base) { return base == nomeSql || base == nomeProva; }))
        return recusar(motivo);

    // Nothing of the file runs unless all of it is there and is the export of that one table.
    qint64 linhas = 0;
    {
        QFile arquivo(sql);
        if (!arquivo.open(QIODevice::ReadOnly)) {
            erro = arquivo.errorString();
            return false;
        }
        const QByteArray texto = arquivo.readAll();
        std::optional<ProvaExportacao> p;
        if (!prova.isEmpty()) {
            QFile f(prova);
            p.emplace();
            if (!f.open(QIODevice::ReadOnly) || !LerProva(f.read(4096), *p)) return incompleto();
            if (p->tabela != tabela) return deOutra(p->tabela);
            if (p->bytes != texto.size() || p->sha256 != Resumo(texto)) return incompleto();
        } else if (!ExportacaoTerminaComoDump(texto)) {
            // An archive from before the proof was written: whole only when it ends as the dump ends.
            return incompleto();
        }
        if (!ConferirExportacaoTabela(texto, tabela, motivo, &linhas)) return recusar(nomeArquivo + QStringLiteral(": ") + motivo);
        if (p && p->linhas >= 0 && p->linhas != linhas) return incompleto();
    }
    return CarregarESubstituir(conta, tabela, sql, linhas, erro);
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
