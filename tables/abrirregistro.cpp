/*
 * Routes a module word and a record key to the opener another module installed.
 * AbrirRegistroModulo parses the key once, reads the row through LerRegistro where the branch
 * needs data from it, completes a PedidoRegistro and hands it to Abrir. The openers live in one
 * shared hash that the modules fill beforehand; a lookup that finds nothing ends in Avisar
 * instead.
 */
#include "tables/abrirregistro.h"

#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/ui/tela.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QWidget>

namespace zv {

namespace {

void Avisar(const QString &texto) {
    // The texts passed in begin with ", " because the user's nickname goes in front: "Ana" gives
    // "Ana, Registro não encontrado !!!".
    MostrarMensagem(ApelidoUsuario + texto, QStringLiteral("Atenção  !!!"), QStringLiteral("OK"), Cor::Vermelho);
}

// The row of the table whose recno is the record, reading the fields; false when absent.
bool LerRegistro(const QString &tabela, qlonglong recno, const QString &campos, QSqlQuery &linha) {
    return LocalizaSql(linha, ZvDb ? &ZvDb->Rede : nullptr, tabela, QStringLiteral("recno"), QString::number(recno),
                       campos);
}

void Abrir(const QString &dono, const PedidoRegistro &pedido) {
    // An owner without an opener is skipped silently. The function runs in place inside the hash,
    // so an opener must not add or remove entries while it runs.
    if (const auto a = AbridoresModulos().constFind(dono); a != AbridoresModulos().cend()) (*a)(pedido);
}

}  // namespace

QHash<QString, AbridorModulo> &AbridoresModulos() {
    static QHash<QString, AbridorModulo> abridores;
    return abridores;
}

void AbrirRegistroModulo(const QString &modulo, const QString &registro, QWidget *formulario, const QString &tipos,
                         const QString &inicio, const QString &fim) {
    // The wait cursor is undone by hand on both ways out, so an early return inside the try would
    // leave it on.
    ui::CursorEspera();
    PedidoRegistro pedido{modulo, registro, {}, {}, tipos, inicio, fim, formulario};
    bool inteiro = false;
    const qlonglong recno = registro.trimmed().toLongLong(&inteiro);
    try {
        if (modulo == QStringLiteral("Produção")) {
            Abrir(QStringLiteral("Produção"), pedido);
        } else if (modulo == QLatin1String("Financeiro")) {
            // Text that is no integer, such as "" or "12a", and a zero key all open the financial
            // list with no record.
            if (!inteiro || recno == 0) {
                pedido.registro.clear();
                Abrir(QStringLiteral("Financeiro"), pedido);
            } else if (QSqlQuery linha; LerRegistro(QStringLiteral("recpag"), recno, QStringLiteral("tipo"), linha)) {
                static const QHash<QString, QString> tiposConta{
                    {"1", "Pagar"},          {"2", "Receber"},      {"3", "Pagas"}, {"4", "Recebido"},
                    {"5", "Comissão Pagar"}, {"6", "Comissão Paga"}, {"8", "Perdido"}};
                // A tipo of " 2 " is trimmed to "2" and gives "Receber"; a code outside the table,
                // such as "7", gives an empty tipoConta and the opener still runs.
                pedido.tipoConta = tiposConta.value(linha.value(0).toString().trimmed());
                Abrir(QStringLiteral("Financeiro"), pedido);
            } else if (QSqlQuery historico;
                       LerRegistro(QStringLiteral("hstconta"), recno, QStringLiteral("recno"), historico)) {
                Avisar(QStringLiteral(", este registro está no Arquivo de Histórico e não pode ser Alterado !!!"));
            } else {
                Avisar(QStringLiteral(", Registro não encontrado !!!"));
            }
        } else if (modulo == QLatin1String("Movimento") || modulo == QStringLiteral("Orçamento") ||
                   modulo == QStringLiteral("Ordem de Serviço")) {
            const QString tabela = modulo == QLatin1String("Movimento") ? QStringLiteral("venda") : QStringLiteral("os");
            // A key that is no integer goes straight to the warning, with no query. The field
            // order matters: numero is second, hence value(1).
            if (QSqlQuery linha; inteiro && LerRegistro(tabela, recno, QStringLiteral("tipo,numero"), linha)) {
                pedido.numero = linha.value(1).toString();
                Abrir(QStringLiteral("Vendas"), pedido);
            } else {
                Avisar(QStringLiteral(", Registro não encontrado !!!"));
            }
        } else {
            // The union tables open their record in the table editor under their own name.
            Abrir(modulo, pedido);
        }
    } catch (...) {
        ui::CursorNormal();
        throw;
    }
    ui::CursorNormal();
    if (formulario) formulario->setWindowState(Qt::WindowMaximized);
}

}  // namespace zv
