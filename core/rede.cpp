#include "core/rede.h"

#include "core/funcoestexto.h"
#include "core/mensagens.h"
#include "core/variaveis.h"
#include "database/conexaobanco.h"
#include "database/ganchosbanco.h"

#include <QtSql/QSqlError>

#include <QtNetwork/QTcpSocket>

namespace zv {

QString HostTesteInternet = QStringLiteral("www.google.com");
quint16 PortaTesteInternet = 80;

bool ValidaEmail(const QString &texto, bool obrigatorio) {
    const QString titulo = QStringLiteral("Atenção");
    const QString aparado = texto.trimmed();
    if (obrigatorio && aparado.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" email não pode ficar em branco !!!"), titulo,
                        QStringLiteral("Erro"), Cor::Vermelho);
        return false;
    }
    static const QString proibidos = QStringLiteral("ãá àâäõôóòöëéèêïíìúùü/$#!$%^&*()+=|{}[]~?<>,'");
    if (!aparado.isEmpty() && VerificarCaracteresProibidos(ConverterMinusculas(aparado), proibidos)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" se você quer informar 2 ou mais ") +
                            QStringLiteral(" emails coloque [ ; ponto e virgula para separar ] nenhum ") +
                            QStringLiteral("caracter especial ou acentuado são permitidos!!!"),
                        titulo, QStringLiteral("OK"), Cor::Vermelho);
        return false;
    }
    if (texto.contains(QLatin1Char('\''))) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" não é permitido usar [ apostrofo ] por ") +
                            QStringLiteral("favor verifique !!!"),
                        titulo, QStringLiteral("OK"), Cor::Vermelho);
        return false;
    }
    if (aparado.isEmpty() || aparado.contains(QLatin1Char('@'))) return true;
    MostrarMensagem(ApelidoUsuario + QStringLiteral(" formato do email incorreto !!!"), titulo,
                    QStringLiteral("Erro"), Cor::Vermelho);
    return false;
}

bool VerificaInternet(bool forcar, const QString &textoFalha) {
    if (!forcar) return true;
    bool resultado = false;
    for (;;) {
        QTcpSocket cliente;
        cliente.connectToHost(HostTesteInternet, PortaTesteInternet);
        resultado = cliente.waitForConnected(5000);
        // A time-out simply ends not connected; a refusal or an unknown host is an error.
        const bool erro = !resultado && cliente.error() != QAbstractSocket::SocketTimeoutError;
        cliente.abort();
        if (!resultado && !textoFalha.isEmpty())
            MostrarMensagem(textoFalha, QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Amarelo);
        if (resultado || !erro) break;
        QString resposta;
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não estou conseguindo conectar ") +
                            QStringLiteral("com a internet deseja que continue tentando ? "),
                        QStringLiteral("Atenção"), QStringLiteral("?"), 0, Cor::Amarelo, 5, 0, nullptr, false,
                        nullptr, nullptr, 10, QStringLiteral("SIM"), resposta);
        if (resposta != QLatin1String("SIM")) break;
    }
    return resultado;
}

bool ReconectaConexao(ConexaoBanco &conexao) {
    if (!conexao.Conectado()) conexao.Conectar();
    if (!conexao.Conectado()) {
        conexao.Desconectar();
        conexao.Conectar();
    }
    for (int tentativa = 1; !conexao.Conectado(); ++tentativa) {
        conexao.Desconectar();
        if (conexao.Conectar()) break;
        QString resposta;
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível conectar ao ") +
                            QStringLiteral("MySql com o retorno:") + QStringLiteral("\r\n") + conexao.Erro().text() +
                            QStringLiteral("\r\n") + QStringLiteral("Atenção !!! Tentativa (") +
                            QString::number(tentativa) + QStringLiteral(") ") + QStringLiteral("Devo continuar tentando ? "),
                        QStringLiteral("Reconecta importante !!!"), QStringLiteral("?"), 0, Cor::Vermelho, 5, 0,
                        nullptr, false, nullptr, nullptr, 0, QStringLiteral("SIM"), resposta);
        if (resposta != QLatin1String("SIM")) EncerrarPrograma(1);
    }
    return true;
}

}  // namespace zv
