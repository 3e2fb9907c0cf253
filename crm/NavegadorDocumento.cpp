/*
 * Turns an activity's document text into a popup menu of the modules that hold the document, and
 * opens the record picked there. LancaModulo drives it: ItensModulos asks ChaveDocumento for one
 * record number and tests it against the table each matching rule names, then the menu hands the
 * chosen item to EntrarModulo. Marks in the text choose the table, so the same number may exist in
 * one module and be absent in another. Nothing is cached, so the records are looked up again for
 * each menu.
 */
#include "crm/NavegadorDocumento.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "crm/QaGestaoAtividade.h"
#include "database/funcoessql.h"
#include "tables/abrirregistro.h"

#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace zv {

namespace {

const QString CodigosVenda = QStringLiteral("VN-PP-CP-DF-VC-DV-FR-TR-CC-PF-EI-PE-PD-SI-");

// The size test matters because a short text yields fewer than three characters, and an empty
// string would be found inside the list. A code carries its dash, as in VN-.
bool CodigoVenda(const QString &codigo) { return codigo.size() == 3 && CodigosVenda.contains(codigo); }

// Drops everything from the first "-F" on: OS-120-F2 is looked up as OS-120.
QString Cortado(const QString &objeto) {
    const qsizetype p = objeto.indexOf(QLatin1String("-F"));
    return p >= 0 ? objeto.left(p) : objeto;
}

// If several rows share the number, the one with the lowest recno is taken. Callers read an empty
// result as no record.
QString RecnoPorNumero(const char *tabela, const QString &numero) {
    return RetornaValorSql(QStringLiteral("select recno from ") + QString::fromLatin1(tabela) +
                               " where numero=" + ColocarAspas(numero) + " order by recno limit 1",
                           nullptr)
        .trimmed();
}

// An empty key is refused before any SQL, since ChaveDocumento returns one when it finds nothing.
bool Tem(const char *tabela, const QString &chave) {
    if (chave.isEmpty()) return false;
    return !RetornaValorSql(QStringLiteral("select recno from ") + QString::fromLatin1(tabela) +
                                " where recno=" + ColocarAspas(chave),
                            nullptr)
                .trimmed()
                .isEmpty();
}

}  // namespace

// Brackets win over the rest: "PRJ=Sede [45]" gives 45 with no lookup, so the caller still has to
// check that the record exists. Without brackets, the lookups run in the order production, service
// order, sale, and a later one replaces the key only when it finds something.
QString ChaveDocumento(const QString &objeto) {
    const qsizetype abre = objeto.indexOf(QLatin1Char('['));
    if (abre >= 0) {
        // A missing closing bracket makes the length -1, which mid takes as the rest of the text.
        const qsizetype fecha = objeto.indexOf(QLatin1Char(']'), abre + 1);
        return FiltrarDigitos(objeto.mid(abre + 1, fecha < 0 ? -1 : fecha - abre - 1), 0).trimmed();
    }
    const QString o = Cortado(objeto);
    QString chave;
    if (o.contains(QLatin1String("OP-")) || o.contains(QLatin1String("OR-"))) chave = RecnoPorNumero("producao", o);
    if (o.contains(QLatin1String("OS-")) || o.contains(QLatin1String("OR-"))) {
        const QString os = RecnoPorNumero("os", o);
        if (!os.isEmpty()) chave = os;
    }
    // The sale code is looked for after four leading characters: 1234VN-567 gives VN-.
    if (CodigoVenda(o.mid(4, 3))) {
        const QString venda = RecnoPorNumero("venda", o);
        if (!venda.isEmpty()) chave = venda;
    }
    return chave;
}

QList<ItemModulo> ItensModulos(const QString &objetoDado) {
    const QString objeto = objetoDado.contains(QLatin1Char('[')) ? objetoDado : Cortado(objetoDado);
    const QString k = ChaveDocumento(objetoDado);
    const QString alto = ConverterMaiusculas(objeto);
    QList<ItemModulo> itens;
    const auto item = [&](const QString &titulo, const QString &dica = QString()) {
        itens.append({titulo, dica.isEmpty() ? titulo : dica, k});
    };
    // First group: the first rule that matches.
    if (objeto.contains(QLatin1String("OP-"))) {
        if (Tem("producao", k)) item(QStringLiteral("Produção"));
    } else if (objeto.contains(QLatin1String("OR-"))) {
        if (Tem("os", k)) {
            item(QStringLiteral("Orçamento"));
            item(QStringLiteral("Oficina"));
        }
    } else {
        static const struct {
            const char *marca, *tabela, *titulo;
        } marcas[] = {{"PRJ=", "projeto", "Projeto"},          {"FIN=", "recpag", "Financeiro"},
                      {"COB=", "recpag", "Cobrança"},          {"CTR=", "clicont", "Contrato Zelvar"},
                      {"ATA=", "ata", "Ata"},                  {"PRO=", "procedimento", "Procedimento"}};
        bool achou = false;
        // The first mark present ends the search even when its record is missing, and achou then
        // also blocks the sale test below.
        for (const auto &m : marcas)
            if (alto.contains(QLatin1String(m.marca))) {
                if (Tem(m.tabela, k)) item(QString::fromUtf8(m.titulo));
                achou = true;
                break;
            }
        if (!achou && (CodigoVenda(objeto.mid(4, 3)) || CodigoVenda(objeto.left(3)) || objeto.startsWith(QLatin1String("PV"))) &&
            Tem("venda", k))
            item(QStringLiteral("Movimento"));
    }
    // Second group.
    static const struct {
        const char *marca, *tabela;
    } sindicato[] = {{"LIC=", "sindicatolicitacao"}, {"PRC=", "sindicatoprocesso"},   {"JUR=", "sindicatojuridico"},
                     {"SDC=", "sindicatodocumento"}, {"COM=", "sindicatocomunicacao"}, {"DPS=", "sindicatodespesa"}};
    // This group runs whatever the first one found. OS-15 adds nothing above and gets its two
    // items here, if the os record exists.
    bool achou = false;
    for (const auto &s : sindicato)
        if (alto.contains(QLatin1String(s.marca))) {
            if (Tem(s.tabela, k)) item(QStringLiteral("Sindicato"), QString::fromLatin1(s.tabela));
            achou = true;
            break;
        }
    if (!achou && alto.contains(QLatin1String("OS-")) && Tem("os", k)) {
        item(QStringLiteral("Ordem de Serviço"));
        item(QStringLiteral("Oficina"));
    }
    return itens;
}

QString ModuloDoItem(const ItemModulo &item) {
    // Each item opens its record where the program has a module for it; a charge is a receivable.
    if (item.titulo == QStringLiteral("Cobrança")) return QStringLiteral("Financeiro");
    return item.titulo;
}

void EntrarModulo(const ItemModulo &item, QWidget *organizer) {
    if (organizer) organizer->showMinimized();
    const QString modulo = ModuloDoItem(item);
    if (modulo == QLatin1String("Oficina")) return;  // the workshop has no record screen
    static const QStringList comModulo{QStringLiteral("Produção"), QStringLiteral("Financeiro"),
                                       QStringLiteral("Movimento"), QStringLiteral("Orçamento"),
                                       QStringLiteral("Ordem de Serviço")};
    // Projeto, Contrato Zelvar, Ata, Procedimento and Sindicato are not in comModulo, so they end
    // in this message and the organizer is maximized again.
    if (!comModulo.contains(modulo)) {
        MostrarMensagem(ApelidoUsuario + ", o módulo " + item.titulo + " ainda não faz parte desta versão do sistema !!!",
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        if (organizer) organizer->showMaximized();
        return;
    }
    AbrirRegistroModulo(modulo, item.registro, organizer);
}

void LancaModulo(TParlivoOrganizerGestaoAtividade *f, const QPoint &posicao) {
    const QString objeto = f->ValorAtividade(QStringLiteral("objeto")).trimmed();
    if (objeto.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + " não existem documentos associados a esta atividade !!!",
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<ItemModulo> itens = ItensModulos(objeto);
    QApplication::restoreOverrideCursor();
    if (itens.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + " não foi encontrado nenhum documento relacionado a [" + objeto + "] !!!",
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return;
    }
    // The menu lives on the stack and exec blocks until it closes; posicao must be in screen
    // coordinates. Each action keeps its own copy of the item.
    QMenu ModuloVinculado(f);
    ModuloVinculado.setObjectName(QStringLiteral("ModuloVinculado"));
    ModuloVinculado.setToolTipsVisible(true);
    for (const ItemModulo &i : itens) {
        QAction *a = ModuloVinculado.addAction(i.titulo);
        a->setToolTip(i.dica);
        QObject::connect(a, &QAction::triggered, f, [i, f] { EntrarModulo(i, f); });
    }
    ModuloVinculado.exec(posicao);
}

}  // namespace zv
