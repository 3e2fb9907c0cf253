#include "output/configemail.h"

#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/buscaexata.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "platform/cripto/cofre.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace zv {

namespace {

const QString Prefixo = QStringLiteral("ZVS1:");
constexpr int TamanhoColunaSenha = 255;

QString NomeChave() { return QFileInfo(ArquivoChaveSenhas()).fileName(); }

bool LerChaveDoDisco(QByteArray &chave, QString &erro) {
    const QString arquivo = ArquivoChaveSenhas();
    QByteArray texto;
    QString motivo;
    if (!LerArquivoReservado(arquivo, Reserva::LeituraEEscrita, texto, &motivo, 4096)) {
        erro = motivo + QStringLiteral(" e foi ignorado");
        return false;
    }
    chave = QByteArray::fromHex(texto.trimmed());
    if (chave.size() != cripto::TamanhoChaveCofre) {
        erro = QStringLiteral("o arquivo ") + arquivo + QStringLiteral(" não contém uma chave válida");
        return false;
    }
    return true;
}

// The station's key; `criar` makes one when there is none.
bool ChaveSenhas(bool criar, QByteArray &chave, QString &erro) {
    const QString arquivo = ArquivoChaveSenhas();
    if (!QFileInfo::exists(arquivo)) {
        if (!criar) {
            erro = QStringLiteral("esta estação não tem o arquivo ") + NomeChave() +
                   QStringLiteral(" com que as senhas da empresa são cifradas; copie-o da estação onde a configuração "
                                  "do e-mail foi gravada para a pasta do sistema desta, com o mesmo dono e modo 0600");
            return false;
        }
        const QByteArray nova = cripto::NovaChaveCofre();
        // Never over a key made meanwhile (another save on this station): the one on the disk
        // is the one every seal must use.
        const ResultadoExclusivo r =
            nova.isEmpty() ? ResultadoExclusivo::Falhou : GravarArquivoExclusivo(arquivo, nova.toHex() + '\n', 0600);
        if (r == ResultadoExclusivo::Falhou) {
            erro = QStringLiteral("não foi possível gravar o arquivo ") + arquivo;
            return false;
        }
        if (r == ResultadoExclusivo::Gravado) {
            chave = nova;
            return true;
        }
    }
    return LerChaveDoDisco(chave, erro);
}

// Whether any password of the company is already sealed: then a key exists on some station,
// and one made here would seal what no other station opens.
bool EmpresaTemSenhasSeladas(ConexaoBanco &conexao, bool &tem, QString &erro) {
    QStringList consultas{QStringLiteral("select 1 from configgeral where senha like 'ZVS1:%' limit 1")};
    for (const QString &coluna : ColunasSenhaUsuario())
        consultas << QStringLiteral("select 1 from vendedor where ") + coluna + QStringLiteral(" like 'ZVS1:%' limit 1");
    tem = false;
    for (const QString &sql : consultas) {
        QSqlQuery q(conexao.BancoSql());
        if (!q.exec(sql)) {
            // A table or column an older catalogue lacks holds nothing sealed.
            const QString codigo = q.lastError().nativeErrorCode();
            if (codigo == QLatin1String("1054") || codigo == QLatin1String("1146")) continue;
            erro = q.lastError().databaseText();
            return false;
        }
        if (q.next()) return tem = true;
    }
    return true;
}

// The company's key on this station; made here only when the company has none at all (its
// first explicit save of the e-mail settings).
bool ChaveDaEmpresa(ConexaoBanco &conexao, QByteArray &chave, QString &erro) {
    if (TemChaveSenhas()) return ChaveSenhas(false, chave, erro);
    bool tem = false;
    if (!EmpresaTemSenhasSeladas(conexao, tem, erro)) return false;
    return ChaveSenhas(!tem, chave, erro);
}

// The database, with the password column wide enough for a sealed password.
bool ColunaParaSelo(ConexaoBanco &conexao, const QString &tabela, const QString &coluna, QString &erro) {
    if (!conexao.Conectar()) {
        erro = QStringLiteral("sem conexão com o banco de dados");
        return false;
    }
    if (!GarantirTamanhoColuna(conexao, tabela, coluna, TamanhoColunaSenha)) {
        erro = QStringLiteral("a coluna ") + coluna + QStringLiteral(" da tabela ") + tabela +
               QStringLiteral(" não pôde ser alargada para guardar a senha cifrada; nada foi alterado");
        return false;
    }
    return true;
}

// One statement in strict mode: a value the column cannot hold whole is refused, never cut.
bool ExecutarEstrito(QSqlQuery &q, const QString &sql, const QStringList &valores, QString &erro) {
    q.prepare(QStringLiteral("set statement sql_mode='STRICT_ALL_TABLES' for ") + sql);
    for (const QString &v : valores) q.addBindValue(v);
    if (!q.exec()) {
        erro = q.lastError().databaseText();
        return false;
    }
    return true;
}

}  // namespace

QString ArquivoChaveSenhas() { return PastaInicial() + QStringLiteral("/chavesenhas.key"); }

bool TemChaveSenhas() { return QFileInfo::exists(ArquivoChaveSenhas()); }

bool SenhaSelada(const QString &guardada) { return guardada.startsWith(Prefixo); }

bool SelarSenhaEmail(const QString &senha, bool criarChave, QString &guardada, QString &erro) {
    if (senha.isEmpty()) {
        guardada.clear();
        return true;
    }
    QByteArray chave, selado;
    if (!ChaveSenhas(criarChave, chave, erro) || !cripto::Selar(chave, senha.toUtf8(), selado, erro)) return false;
    guardada = Prefixo + QString::fromLatin1(selado.toBase64());
    return true;
}

bool AbrirSenhaEmail(const QString &guardada, QString &senha, QString &erro) {
    if (!SenhaSelada(guardada)) {
        senha = guardada;
        return true;
    }
    QByteArray chave, claro;
    if (!ChaveSenhas(false, chave, erro)) return false;
    if (!cripto::Abrir(chave, QByteArray::fromBase64(guardada.mid(Prefixo.size()).toLatin1()), claro, erro)) {
        erro = QStringLiteral("a senha do e-mail não pôde ser aberta com o arquivo ") + NomeChave() +
               QStringLiteral(" desta estação (") + erro +
               QStringLiteral("); copie o arquivo da estação onde a configuração foi gravada, ou grave a senha de "
                              "novo");
        return false;
    }
    senha = QString::fromUtf8(claro);
    return true;
}

bool SelarColunaSenha(ConexaoBanco &conexao, const QString &tabela, const QString &coluna, const QString &chave,
                      QString &erro) {
    if (!TemChaveSenhas()) return true;  // the station that has the key does it
    if (!ColunaParaSelo(conexao, tabela, coluna, erro)) return false;
    const QString emClaro = QStringLiteral(" where ") + coluna + QStringLiteral("<>'' and ") + coluna +
                            QStringLiteral(" not like 'ZVS1:%'");
    // Rows locked from the read to the write: no other station's new password is overwritten,
    // and the clear text never goes into a statement.
    return ExecutaTransacao(&conexao, [&] {
        QSqlQuery q(conexao.BancoSql());
        if (!q.exec(QStringLiteral("select ") + chave + QLatin1Char(',') + coluna + QStringLiteral(" from ") + tabela +
                    emClaro + QStringLiteral(" for update"))) {
            erro = q.lastError().databaseText();
            return false;
        }
        QList<std::pair<QString, QString>> linhas;
        while (q.next()) linhas.append({q.value(0).toString(), q.value(1).toString()});
        for (const auto &[id, clara] : linhas) {
            QString selada;
            QSqlQuery u(conexao.BancoSql());
            if (!SelarSenhaEmail(clara, false, selada, erro) ||
                !ExecutarEstrito(u, QStringLiteral("update ") + tabela + QStringLiteral(" set ") + coluna +
                                        QStringLiteral("=? where ") + chave + QStringLiteral("=?"),
                                 {selada, id}, erro))
                return false;
        }
        return true;
    });
}

bool SelarSenhaDigitada(ConexaoBanco &conexao, const QString &tabela, const QString &coluna, const QString &senha,
                        QString &guardada, QString &erro) {
    if (senha.isEmpty()) {
        guardada.clear();
        return true;
    }
    // Never a key of its own: a second key on one company seals what the others cannot open.
    return ColunaParaSelo(conexao, tabela, coluna, erro) && SelarSenhaEmail(senha, false, guardada, erro);
}

const QStringList &ColunasSenhaUsuario() {
    static const QStringList colunas{QStringLiteral("emailsenha"), QStringLiteral("senharede"),
                                     QStringLiteral("farmaciasenha")};
    return colunas;
}

void SelarSenhasUsuarios(ConexaoBanco &conexao) {
    if (!TemChaveSenhas()) return;
    for (const QString &coluna : ColunasSenhaUsuario()) {
        // Only a column that still holds a clear password costs a unit (and maybe a widening).
        QSqlQuery q(conexao.BancoSql());
        if (!q.exec(QStringLiteral("select 1 from vendedor where ") + coluna + QStringLiteral("<>'' and ") + coluna +
                    QStringLiteral(" not like 'ZVS1:%' limit 1")) ||
            !q.next())
            continue;
        QString erro;
        SelarColunaSenha(conexao, QStringLiteral("vendedor"), coluna, QStringLiteral("recno"), erro);
    }
}

bool LerConfigEmail(ConfigEmail &c, QString &erro) {
    c = {};
    QSqlQuery q;
    if (!AbreSql(q, nullptr,
                 QStringLiteral("select conta,senha,servidor,emailporta,emailprotocolossl from configgeral limit 0,1")) ||
        !q.next()) {
        erro = QStringLiteral("a configuração do e-mail não pôde ser lida");
        return false;
    }
    c.conta = q.value(0).toString();
    const QString guardada = q.value(1).toString();
    c.servidor = q.value(2).toString();
    c.porta = q.value(3).toString();
    c.protocolo = q.value(4).toString();
    if (!AbrirSenhaEmail(guardada, c.senha, erro)) return false;
    if (!guardada.isEmpty() && !SenhaSelada(guardada) && TemChaveSenhas()) {
        // A password left in clear by an earlier version is sealed now by a station that has
        // the key; if that cannot be done the send still works with it.
        QString motivo;
        if (ConexaoBanco *rede = ConexaoPorTipo(QStringLiteral("rede")))
            SelarColunaSenha(*rede, QStringLiteral("configgeral"), QStringLiteral("senha"), QStringLiteral("recno"),
                             motivo);
    }
    return true;
}

bool GravarConfigEmail(const ConfigEmail &c, bool senhaAlterada, QString &erro) {
    ConexaoBanco *rede = ConexaoPorTipo(QStringLiteral("rede"));
    if (!rede || !rede->Conectar()) {
        erro = QStringLiteral("sem conexão com o banco de dados");
        return false;
    }
    QSqlQuery q(rede->BancoSql());
    if (!senhaAlterada) {
        // The password the panel could not show (or did not change) stays as stored; an
        // explicit save seals one still in clear first, making the key when the station has none.
        QSqlQuery s(rede->BancoSql());
        if (!s.exec(QStringLiteral("select count(*) from configgeral where senha<>'' and senha not like 'ZVS1:%'")) ||
            !s.next()) {
            erro = s.lastError().databaseText();
            return false;
        }
        QByteArray chave;
        if (s.value(0).toInt() > 0 &&
            (!ChaveDaEmpresa(*rede, chave, erro) ||
             !SelarColunaSenha(*rede, QStringLiteral("configgeral"), QStringLiteral("senha"), QStringLiteral("recno"),
                               erro)))
            return false;
        return ExecutarEstrito(q, QStringLiteral("update configgeral set emailporta=?,conta=?,servidor=?,emailprotocolossl=?"),
                               {c.porta, c.conta, c.servidor, c.protocolo}, erro);
    }
    QString selada;
    QByteArray chave;
    if ((!c.senha.isEmpty() && !ChaveDaEmpresa(*rede, chave, erro)) || !SelarSenhaEmail(c.senha, false, selada, erro) ||
        !ColunaParaSelo(*rede, QStringLiteral("configgeral"), QStringLiteral("senha"), erro))
        return false;
    return ExecutarEstrito(q, QStringLiteral("update configgeral set emailporta=?,conta=?,senha=?,servidor=?,emailprotocolossl=?"),
                           {c.porta, c.conta, selada, c.servidor, c.protocolo}, erro);
}

}  // namespace zv
