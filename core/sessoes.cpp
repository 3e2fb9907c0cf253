/*
 * Keeps the rows of the shared table usuario that record who is active in which module and on
 * which machine. Opening a session first clears out stale rows, then refuses the user if a row of
 * the same module is still active on another machine, and otherwise writes the row from the
 * current user's globals. Closing empties dataatividade and stamps logoff, so the next opening
 * finds the row inactive and reuses it.
 */
#include "core/sessoes.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"

#include <QtCore/QFile>
#include <QtSql/QSqlQuery>

namespace zv {

namespace {



// Refreshes the server time globals as a side effect: LiberarSessoesInativas relies on this call
// before it reads DataHoraServidor.
QString Agora() {
    LeDataServidor(Rede());
    return FormatarDataHoraSql(DataHoraServidorTexto);
}

void ApagarLinha(const QString &recno) {
    ExecutaSql(QStringLiteral("delete from usuario where recno=") + ColocarAspas(recno), Rede());
}

// Reads ApelidoUsuario, so it must be called before AbrirSessaoUsuario clears that global.
QString MensagemRecusa(const QString &modulo, const QString &micro, const QString &serial) {
    return ApelidoUsuario + ", o usuário [" + ApelidoUsuario + "] está ativado no micro [" + micro +
           "] serial [" + serial + "] módulo [" + modulo + "] não é possível ativa-lo " +
           "em outra máquina por motivo de segurança de registro de atividades " +
           " (LOG) !!! isso pode ter acontecido se o usuário saiu do módulo " + "(" + modulo +
           ") na máquina informada " + "ou ainda está ativo nesse módulo nessa máquina então para resolver " +
           "será necessário fazer um desses 2 passos a seguir:" + CRLF +
           "1 - Entrar nessa mesma máquina informada com o usuário informado e " +
           "sair de forma normal do sistema para que a transação de uso seja encerrada." + CRLF +
           "2 - Se o passo anterior não for possível de ser realizado entre em " +
           "qualquer outro módulo nessa máquina ou em qualquer outra e aguarde " +
           "5 minutos que o sistema entenderá que existem usuários inativos " +
           "que fecharam o módulo de forma anormal e vai liberar o usuário " +
           "que está preso em alguma transação do módulo (" + modulo + ").";
}

const QString CamposSessao = QStringLiteral(
    "select recno,usuario,micro,serial,data,dataatividade,setor,versao,maquina,logoff,id_vendedor,sexo,tipo,"
    "Foto,Foto48x48,Foto32x32,Foto22x22,sistema,qtde,parada,empresa from usuario where usuario=");

}  // namespace

// The lists are searched for the name with its parentheses, so a part of a title does not match:
// "Caixa" is looked up as "(Caixa)" and is not found in "(Caixa Geral)".
bool ModuloConhecido(const QString &sistema, const QString &moduloAtual) {
    const QString forma = FormatarPrimeiraMaiuscula(sistema);
    const QString listas = ListaSistemasComerciais + ListaSistemasFinanceiros + ListaSistemasFiscais;
    if (listas.contains(QLatin1Char('(') + forma + QLatin1Char(')'))) return true;
    // The running module is known even though no edition list names it.
    return !moduloAtual.trimmed().isEmpty() && forma == FormatarPrimeiraMaiuscula(moduloAtual.trimmed());
}

void RemoverSessoesSemSistema() {
    QSqlQuery q;
    if (!AbreSql(q, Rede(),
                 QStringLiteral("select recno from usuario where usuario=") + ColocarAspas(ApelidoUsuario) +
                     " and " + "(sistema=" + ColocarAspas(QString()) + " or sistema is null) and " +
                     "dataatividade is null"))
        return;
    // The numbers are collected before the first delete, so no row is deleted while the result is
    // still being read.
    QStringList recnos;
    while (q.next()) recnos << q.value(0).toString();
    for (const QString &r : recnos) ApagarLinha(r);
}

void RemoverSessoesDesconhecidas(const QString &moduloAtual) {
    // With no name given, the running module is taken from NomeModulo, so its rows survive even
    // when the editions' lists lack it.
    const QString atual = moduloAtual.isEmpty() ? NomeModulo.text().trimmed() : moduloAtual;
    QSqlQuery q;
    if (!AbreSql(q, Rede(), QStringLiteral("select usuario.recno,usuario.sistema from usuario"))) return;
    QStringList recnos;
    while (q.next())
        if (!ModuloConhecido(q.value(1).toString(), atual)) recnos << q.value(0).toString();
    for (const QString &r : recnos) ApagarLinha(r);
}

void LiberarSessoesInativas() {
    // Agora must run before limite is worked out, since it refreshes DataHoraServidor. With the
    // server at 12:10:00 the limit is 12:06:58.56, written as 12:06:58: a row last active at
    // 12:06:57 is released and one at 12:06:58 stays.
    const QString agora = Agora();
    // 0.0021 day: 181.44 seconds.
    const QString limite =
        DataHoraServidor.addMSecs(-181440).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    ExecutaSql(QStringLiteral("update usuario set logoff=") + agora + "," + "dataatividade=null," +
                   "parada=" + ColocarAspas(QStringLiteral("N")) + " where " + "dataatividade is not null and " +
                   "dataatividade<" + FormatarDataHoraSql(limite),
               Rede(), false);
}

bool AbrirSessaoUsuario(const QString &modulo) {
    // The clean-ups come before the check below, so a row left active by a crash and older than
    // the limit no longer blocks the user.
    RemoverSessoesSemSistema();
    RemoverSessoesDesconhecidas(modulo);
    LiberarSessoesInativas();

    const QString usuario = ColocarAspas(ApelidoUsuario);
    {
        QSqlQuery q;
        if (AbreSql(q, Rede(),
                    QStringLiteral("select usuario,micro,serial,data,dataatividade,setor,versao,logoff,sexo,tipo,"
                                   "Foto,Foto48x48,Foto32x32,Foto22x22,sistema,qtde,parada,empresa from usuario "
                                   "where usuario=") +
                        usuario + " and " + "sistema=" + ColocarAspas(modulo) + " and dataatividade is not null") &&
            q.next()) {
            const QString micro = q.value(QStringLiteral("micro")).toString();
            const QString serial = q.value(QStringLiteral("serial")).toString();
            // Both the computer name and the serial must match for the row to count as this
            // machine's, and the user may then open the module again here. The same name with
            // another serial is refused.
            if (q.value(QStringLiteral("logoff")).toString().trimmed().isEmpty() &&
                (micro != NomeComputador || serial != IdentificadorMaquina)) {
                MostrarMensagem(MensagemRecusa(modulo, micro, serial), QStringLiteral("Atenção"),
                                QStringLiteral("STOP"), Cor::VermelhoEscuro);
                ApelidoUsuario.clear();
                return false;
            }
        }
    }

    // The module's own row is looked for first; failing that, a row of the user that names no
    // module is taken over, and a new one is appended when neither exists. A failed select ends
    // with false.
    sql::Dataset linha;
    if (!AbreSql(linha, Rede(), CamposSessao + usuario + " and " + "sistema=" + ColocarAspas(modulo))) return false;
    QSqlQuery fotos;
    const bool temFotos =
        AbreSql(fotos, Rede(),
                QStringLiteral("select recno,Foto,Foto48x48,Foto32x32,Foto22x22 from vendedor where apelido=") +
                    usuario) &&
        fotos.next();
    if (linha.IsEmpty() &&
        !AbreSql(linha, Rede(),
                 CamposSessao + usuario + " and " + "(sistema=" + ColocarAspas(QString()) + " or sistema is null)"))
        return false;

    LeDataServidor(Rede());
    if (linha.IsEmpty()) linha.Append();
    else {
        linha.First();
        linha.Edit();
    }
    auto campo = [&](const char *nome, const QVariant &valor) {
        linha.FieldByName(QLatin1String(nome))->SetValue(valor);
    };
    campo("sistema", modulo);
    campo("qtde", 1);
    campo("parada", QStringLiteral("N"));
    campo("maquina", CodigoMaquina);
    campo("empresa", EmpresaUsuario);
    campo("usuario", ApelidoUsuario);
    campo("versao", VersaoPrograma);
    campo("micro", NomeComputador);
    // An empty id is stored as null, since toLongLong would turn it into 0.
    campo("id_vendedor", IdVendedorUsuario.isEmpty() ? QVariant() : QVariant(IdVendedorUsuario.toLongLong()));
    campo("serial", IdentificadorMaquina);
    campo("data", DataHoraServidor);
    campo("dataatividade", DataHoraServidor);
    campo("logoff", QVariant());
    campo("setor", SetorUsuario);
    campo("sexo", SexoUsuario);
    campo("tipo", TipoCadastroUsuario);
    // Without a seller of this name the four photos become null, so a reused row does not keep
    // earlier ones.
    for (const char *foto : {"Foto", "Foto48x48", "Foto32x32", "Foto22x22"})
        campo(foto, temFotos ? fotos.value(QLatin1String(foto)) : QVariant());
    linha.Post();
    return true;
}

void FecharSessaoUsuario(const QString &modulo) {
    // The run marker's file name comes from NomeModulo in lower case without spaces, as in "Nota
    // Fiscal" giving notafiscal.txt, while the row is chosen by modulo.
    QString marca = NomeModulo.text().toLower();
    marca.remove(QLatin1Char(' '));
    QFile::remove(PastaInicial() + QLatin1Char('/') + marca + ".txt");
    ExecutaSql(QStringLiteral("update usuario set dataatividade=null,logoff=") + Agora() + "," + "parada=" +
                   ColocarAspas(QStringLiteral("N")) + " where " + "usuario=" + ColocarAspas(ApelidoUsuario) +
                   " and sistema=" + ColocarAspas(modulo),
               Rede());
}

}  // namespace zv
