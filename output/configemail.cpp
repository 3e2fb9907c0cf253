#include "output/configemail.h"

#include "database/travabanco.h"
#include "database/zvdb.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/buscaexata.h"
#include "database/conexaobanco.h"
#include "database/funcoessql.h"
#include "database/transacao.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace zv {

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
    if (!AbrirSenha(guardada, QStringLiteral("configgeral"), QStringLiteral("senha"), c.senha, erro)) return false;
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
    // Two stations saving first at once: under one lock, the second finds the first one's seal
    // stored and makes no key of its own (one company, one key).
    TravaBanco trava(QStringLiteral("zelvar_chave_senhas"));
    if (ZvDb && !trava.Obtida()) {
        // A server that did not answer is no other station; a wait the user gave up he was told of.
        if (!trava.Respondeu() && DesistiuDeConectar()) erro.clear();
        else if (!trava.Respondeu())
            erro = QStringLiteral("o servidor de banco de dados não respondeu; nada foi gravado");
        else
            erro = QStringLiteral("outra estação está gravando a configuração do e-mail; tente de novo");
        return false;
    }
    QSqlQuery q(rede->BancoSql());
    if (!senhaAlterada) {
        // The password the panel could not show (or did not change) stays as stored; an
        // explicit save seals one still in clear first, making the key when the station has none.
        QSqlQuery s(rede->BancoSql());
        if (!s.exec(QStringLiteral("select count(*) from configgeral where senha<>'' and senha not like 'ZVS2:%'")) ||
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
    if ((!c.senha.isEmpty() && !ChaveDaEmpresa(*rede, chave, erro)) || !SelarSenha(c.senha, false, QStringLiteral("configgeral"), QStringLiteral("senha"), selada, erro) ||
        !ColunaParaSelo(*rede, QStringLiteral("configgeral"), QStringLiteral("senha"), erro))
        return false;
    return ExecutarEstrito(q, QStringLiteral("update configgeral set emailporta=?,conta=?,senha=?,servidor=?,emailprotocolossl=?"),
                           {c.porta, c.conta, selada, c.servidor, c.protocolo}, erro);
}

}  // namespace zv
