#include "output/configemail.h"

#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/buscaexata.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "platform/cripto/cofre.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace zv {

namespace {

const QString Prefixo = QStringLiteral("ZVS1:");
constexpr int TamanhoColunaSenha = 255;

QString NomeChave() { return QFileInfo(ArquivoChaveSenhas()).fileName(); }

// The station's key; `criar` makes one when there is none.
bool ChaveSenhas(bool criar, QByteArray &chave, QString &erro) {
    const QString arquivo = ArquivoChaveSenhas();
    if (!QFileInfo::exists(arquivo)) {
        if (!criar) {
            erro = QStringLiteral("esta estação não tem o arquivo ") + NomeChave() +
                   QStringLiteral(" com que a senha do e-mail foi cifrada; copie-o da estação onde a configuração "
                                  "do e-mail foi gravada para a pasta do sistema desta (modo 0600), ou grave a "
                                  "senha de novo na configuração do e-mail");
            return false;
        }
        chave = cripto::NovaChaveCofre();
        if (chave.isEmpty() || !GravarArquivoAtomico(arquivo, chave.toHex() + '\n', 0600)) {
            erro = QStringLiteral("não foi possível gravar o arquivo ") + arquivo;
            return false;
        }
        return true;
    }
    if (!ArquivoReservado(arquivo)) {
        erro = QStringLiteral("o arquivo ") + arquivo +
               QStringLiteral(" pode ser lido ou alterado por outros usuários e foi ignorado; deixe-o com modo 0600 "
                              "(chmod 600)");
        return false;
    }
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly)) chave = QByteArray::fromHex(f.readAll().trimmed());
    if (chave.size() != cripto::TamanhoChaveCofre) {
        erro = QStringLiteral("o arquivo ") + arquivo + QStringLiteral(" não contém uma chave válida");
        return false;
    }
    return true;
}

// The shared database, with the password column wide enough for a sealed password.
ConexaoBanco *RedeParaSenha(QString &erro) {
    ConexaoBanco *rede = ConexaoPorTipo(QStringLiteral("rede"));
    if (!rede || !rede->Conectar()) {
        erro = QStringLiteral("sem conexão com o banco de dados");
        return nullptr;
    }
    GarantirTamanhoColuna(*rede, QStringLiteral("configgeral"), QStringLiteral("senha"), TamanhoColunaSenha);
    return rede;
}

bool GravarSenhaGuardada(const QString &guardada, const QString *anterior, QString &erro) {
    ConexaoBanco *rede = RedeParaSenha(erro);
    if (!rede) return false;
    QSqlQuery q(rede->BancoSql());
    // Moving a clear password: only while no other station changed it meanwhile.
    q.prepare(anterior ? QStringLiteral("update configgeral set senha=? where senha=?")
                       : QStringLiteral("update configgeral set senha=?"));
    q.addBindValue(guardada);
    if (anterior) q.addBindValue(*anterior);
    if (!q.exec()) {
        erro = q.lastError().databaseText();
        return false;
    }
    return true;
}

}  // namespace

QString ArquivoChaveSenhas() { return PastaInicial() + QStringLiteral("/chavesenhas.key"); }

bool SelarSenhaEmail(const QString &senha, QString &guardada, QString &erro) {
    if (senha.isEmpty()) {
        guardada.clear();
        return true;
    }
    QByteArray chave, selado;
    if (!ChaveSenhas(true, chave, erro) || !cripto::Selar(chave, senha.toUtf8(), selado, erro)) return false;
    guardada = Prefixo + QString::fromLatin1(selado.toBase64());
    return true;
}

bool AbrirSenhaEmail(const QString &guardada, QString &senha, QString &erro) {
    if (!guardada.startsWith(Prefixo)) {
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
    if (!guardada.isEmpty() && !guardada.startsWith(Prefixo)) {
        // A password left in clear by an earlier version is sealed now; if that cannot be done
        // the send still works with it.
        QString selada, motivo;
        if (SelarSenhaEmail(guardada, selada, motivo)) GravarSenhaGuardada(selada, &guardada, motivo);
    }
    return true;
}

bool GravarConfigEmail(const ConfigEmail &c, QString &erro) {
    QString selada;
    if (!SelarSenhaEmail(c.senha, selada, erro)) return false;
    ConexaoBanco *rede = RedeParaSenha(erro);
    if (!rede) return false;
    QSqlQuery q(rede->BancoSql());
    q.prepare(QStringLiteral("update configgeral set emailporta=?,conta=?,senha=?,servidor=?,emailprotocolossl=?"));
    for (const QString &v : {c.porta, c.conta, selada, c.servidor, c.protocolo}) q.addBindValue(v);
    if (!q.exec()) {
        erro = q.lastError().databaseText();
        return false;
    }
    return true;
}

}  // namespace zv
