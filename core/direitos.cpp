/*
 * Decides whether a right or an option is on, and shows such states on picture buttons and in
 * catalogue trees. User rights and workstation options are looked up in lists that Variaveis holds
 * in memory, while a network option costs a query at each test. AtualizarEstadoBotao routes a
 * button to the rights or the options logic, which writes the reason for a refusal into the
 * button's hint and reads it back on later calls. MontarArvoreOpcoes works apart from the buttons
 * and builds its tree in one pass over ordered rows.
 */
#include "core/direitos.h"

#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include "platform/ui/controles.h"
#include "platform/ui/tela.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>
#include <QtSql/QSqlQuery>

#include <exception>

namespace zv {

bool VerificarDireito(const QString &chave, bool mostrarAviso) {
    // Without Variaveis no right is granted. Only the key is lower-cased here, so the list has to
    // hold its entries in lower case to be found.
    if (Variaveis && Variaveis->ListaDireitos.contains(ConverterMinusculas(chave))) return true;
    if (mostrarAviso)
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" você não tem direito a usar essa função, consulte ") +
                            QStringLiteral("o administrador de direitos do sistema."),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
    return false;
}

bool VerificarConfigRede(const QString &chave, const QString &empresa) {
    QString sql;
    if (empresa.isEmpty()) {
        sql = QStringLiteral("select status from  cfblob where nome=") + ColocarAspas(chave);
    } else {
        // The key names a column here: only a plain name may reach the statement.
        if (!NomeSqlValido(chave)) return false;
        sql = QStringLiteral("select ") + chave + QStringLiteral(" from empresa where descricao=") +
              ColocarAspas(empresa);
    }
    QSqlQuery consulta;
    if (!AbreSql(consulta, ZvDb ? &ZvDb->Rede : nullptr, sql) || !consulta.next()) return false;
    // The comparison is exact: a lower-case "t" or an empty value counts as off, just as a query
    // that does not open does.
    return consulta.value(0).toString() == QLatin1String("T");
}

bool VerificarConfigLocal(const QString &chave) {
    return Variaveis && Variaveis->ListaConfigLocal.contains(ConverterMinusculas(chave));
}

namespace {

// These texts are also the button's memory: Contem searches the hint for them to learn which
// refusal is already shown. None may occur inside another; it is the closing bracket that keeps
// "[desabilitado]" from matching the two longer marks.
const QString MarcaDireito = QStringLiteral(" [você não tem direito]");
const QString MarcaDesabilitado = QStringLiteral(" [desabilitado]");
const QString MarcaRede = QStringLiteral(" [desabilitado pela configuração rede]");
const QString MarcaLocal = QStringLiteral(" [desabilitado pela configuração local]");

bool Contem(const BotaoFigura &b, const QString &marca) { return b.Dica().contains(marca.trimmed()); }

void Remover(BotaoFigura &b, const QString &marca) {
    if (Contem(b, marca)) b.DefinirDica(RemoverTexto(b.Dica(), marca));
}

void Desligar(BotaoFigura &b, const QString &figura, const QString &marca) {
    b.CarregarFigura3(figura);
    b.Habilitar(false);
    b.DefinirDica(b.Dica() + marca);
}

// Undoes the disabling and the overlay set by Desligar, and also makes the button visible, even if
// it was hidden for another reason. The hint is not touched, so the mark has to be taken out
// separately with Remover.
void Ligar(BotaoFigura &b) {
    b.Habilitar(true);
    b.LimparFigura3();
    b.Exibir(true);
}

void EstadoDireito(BotaoFigura &b, const QString &chave, const QString &figura) {
    if (chave == QLatin1String("false") && !Contem(b, MarcaDireito)) {
        Desligar(b, figura, MarcaDireito);
    } else if (chave == QLatin1String("true")) {
        // The fixed key "true" skips the rights list and clears the mark left by an earlier
        // refusal.
        Remover(b, MarcaDireito);
        Ligar(b);
    } else if (!VerificarDireito(chave, false) && !Contem(b, MarcaDireito)) {
        Desligar(b, figura, MarcaDireito);
    } else if (VerificarDireito(chave, false)) {
        Ligar(b);
        Remover(b, MarcaDireito);
    } else {
        Remover(b, MarcaDireito);
        b.Habilitar(false);
        b.LimparFigura3();
    }
    b.MostrarDica(true);
}

void EstadoOpcao(BotaoFigura &b, const QString &chave, const QString &escopo, const QString &figura) {
    if (chave == QLatin1String("false") && !Contem(b, MarcaDesabilitado)) {
        Desligar(b, figura, MarcaDesabilitado);
    } else if (chave == QLatin1String("true")) {
        Ligar(b);
    } else if (escopo != QLatin1String("local") || Contem(b, MarcaLocal)) {
        if (VerificarConfigRede(chave)) {
            Remover(b, MarcaRede);
            Ligar(b);
        } else {
            Desligar(b, figura, MarcaRede);
        }
    } else if (VerificarConfigLocal(chave)) {
        Remover(b, MarcaLocal);
        Ligar(b);
    } else {
        Desligar(b, figura, MarcaLocal);
    }
}

}  // namespace

void AtualizarEstadoBotao(BotaoFigura *botao, const QString &chave, const QString &tamanho,
                          const QString &tipo, const QString &escopo) {
    if (!botao || chave.isEmpty() || !botao->TemFigura1()) return;
    // Any size other than "80" falls back to "40", so only two overlay files are needed for each
    // kind, such as bmp/semdireito40.bmp.
    const QString medida = tamanho == QLatin1String("80") ? QStringLiteral("80") : QStringLiteral("40");
    try {
        if (tipo != QLatin1String("config"))
            EstadoDireito(*botao, chave, CaminhoSistema(QStringLiteral("bmp/semdireito") + medida + ".bmp"));
        else
            EstadoOpcao(*botao, chave, escopo, CaminhoSistema(QStringLiteral("bmp/config") + medida + ".bmp"));
    } catch (const std::exception &) {
        // the button keeps the state reached
    }
}

namespace {

// Both roles get the same index, so a node keeps its picture when it is selected.
void DefinirFigura(QTreeWidgetItem *no, const QVariant &figura) {
    no->setData(0, PapelFigura, figura);
    no->setData(0, PapelFiguraSelecionada, figura);
}

}  // namespace

int MontarArvoreOpcoes(QTreeWidget *arvore, ui::ZvGauge *barra, QWidget *painel, ConexaoBanco *conexao,
                       const QString &sql, bool expandir, bool figurasDados, const QString &buscaDada) {
    if (!arvore) return 0;
    const QString busca = ConverterMinusculas(buscaDada);
    // The tree stays hidden while it fills, which spares a repaint for each new node. From here on
    // the code must run through to the end, where the tree is shown again and the wait cursor,
    // which Qt keeps on a stack, is taken off once.
    arvore->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (painel) painel->show();
    arvore->clear();

    const QString maiorId = RetornaValorSql(QStringLiteral("select id_cfblob from ") + TabelaDoSql(sql) +
                                                " order by id_cfblob desc limit 0,1",
                                            conexao);
    const int largura = int(maiorId.size());

    int acertos = 0;
    QSqlQuery q;
    if (AbreSql(q, conexao, sql)) {
        if (barra) {
            // Qt returns -1 when the driver cannot tell the number of rows; the gauge then gets 0
            // as its maximum.
            barra->DefinirMaximo(q.size() > 0 ? q.size() : 0);
            barra->DefinirPosicao(0);
        }
        QString ultPri, ultSec, ultTer, ultQua;
        // These flags tell whether a level already has a node for the current branch. The previous
        // texts alone would not do: they start empty, so a first row with an empty text would look
        // like a repeat and get no node.
        bool temPri = false, temSec = false, temTer = false, temQua = false;
        QTreeWidgetItem *noPri = nullptr, *noSec = nullptr, *noTer = nullptr;
        int linhas = 0;
        auto texto = [&](const char *coluna) { return q.value(QString::fromLatin1(coluna)).toString(); };
        while (q.next()) {
            const QString pri = texto("principal"), sec = texto("secundario"), ter = texto("terciario"),
                          qua = texto("quaternario");
            const QString id = QLatin1Char('[') + FormatarZeros(largura, q.value(QStringLiteral("id_cfblob")).toLongLong()) +
                               QStringLiteral("] ");
            // A node is opened when its text differs from the previous row's, so unsorted rows
            // would produce the same heading twice. Opening one also resets the level below: after
            // A/X, a row B/X must get its own X under B, although the text X has not changed.
            if (!temPri || pri != ultPri) {
                noPri = new QTreeWidgetItem(arvore, {pri});
                if (figurasDados) DefinirFigura(noPri, q.value(QStringLiteral("imagempri")).toInt());
                ultPri = pri;
                temPri = true;
                temSec = false;
            }
            if (!temSec || sec != ultSec) {
                noSec = new QTreeWidgetItem(noPri, {sec});
                if (figurasDados) DefinirFigura(noSec, q.value(QStringLiteral("imagemsec")).toInt());
                ultSec = sec;
                temSec = true;
                temTer = temQua = false;
            }
            if (!temTer || ter != ultTer) {
                // Without a fourth level this node is itself the leaf and carries the id;
                // otherwise the id goes on the child created further down.
                noTer = new QTreeWidgetItem(noSec, {qua.isEmpty() ? id + ter : ter});
                if (figurasDados) DefinirFigura(noTer, q.value(QStringLiteral("imagemter")).toInt());
                ultTer = ter;
                temTer = true;
                temQua = false;
            }
            QTreeWidgetItem *folha = noTer;
            QString textoFolha = ter;
            if (!qua.isEmpty()) {
                if (!temQua || qua != ultQua) {
                    folha = new QTreeWidgetItem(noTer, {id + qua});
                    ultQua = qua;
                    temQua = true;
                } else {
                    // A row that repeats all four levels adds no node: it takes the child made
                    // last and sets its picture again, so the later row wins.
                    folha = noTer->child(noTer->childCount() - 1);
                }
                textoFolha = qua;
            }
            if (folha) {
                // Pictures given by the data rule out the search: in this mode no hit is counted
                // and the function returns 0.
                if (figurasDados) {
                    DefinirFigura(folha, q.value(QStringLiteral("imagem")).toInt());
                } else {
                    const bool ligado = texto("status") == QLatin1String("T");
                    // The search looks at the leaf's own text without the id prefix, so "42" does
                    // not hit "[0042] Vendas". Both sides are lower-cased, and an empty search
                    // hits nothing.
                    const bool acerto = !busca.isEmpty() && ConverterMinusculas(textoFolha).contains(busca);
                    acertos += acerto;
                    DefinirFigura(folha, acerto ? (ligado ? 4 : 3) : (ligado ? 2 : 1));
                }
            }
            if (barra) barra->Avancar();
            // Every 50 rows the gauge is repainted and pending events are handled, so the window
            // stays alive during a long load. Other code can run at this point, and it must not
            // clear the tree, because the loop still holds pointers to its nodes.
            if (++linhas % 50 == 0) {
                if (barra) barra->repaint();
                ui::ProcessarMensagens();
            }
        }
    }
    q.finish();
    if (painel) painel->hide();
    if (expandir && arvore->topLevelItemCount() > 0) {
        arvore->expandAll();
        arvore->setCurrentItem(arvore->topLevelItem(0));
    }
    arvore->show();
    QApplication::restoreOverrideCursor();
    return acertos;
}

}  // namespace zv
