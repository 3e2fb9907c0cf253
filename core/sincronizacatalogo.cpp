/*
 * Brings database tables of options and user rights in line with catalogues carried by the
 * program, and keeps a small stack of forms to bring back. Both syncs work by mark and sweep:
 * testado is cleared, rows that a catalogue line names are marked again, missing ones are inserted
 * already marked, and rows still unmarked are deleted. A failed step returns before the delete, so
 * a half-marked table does not lose rows. In shared tables the marking and deleting run under a
 * server lock. First access for a seller takes a simpler path that adds the missing keys.
 */
#include "core/sincronizacatalogo.h"

#include "core/avisos.h"
#include "core/catalogo.h"
#include "core/funcoesform.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/travabanco.h"
#include "database/zvdb.h"
#include "platform/ui/tela.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <optional>

namespace zv {

// The key under which rows and catalogue lines meet: "Cor Fundo  " and "cor fundo" are one key,
// while leading spaces still count.
QString ChaveCatalogo(const QString &nome) {
    QString c = nome.toLower();
    while (c.endsWith(QLatin1Char(' '))) c.chop(1);
    return c;
}

// 450 rows go out as statements of 200, 200 and 50. An empty list sends nothing and succeeds. On a
// failure the batches already sent are not taken back here.
bool InserirEmLotes(const std::function<bool(const QString &)> &executar, const QString &cabeca,
                    const QStringList &valores) {
    for (qsizetype i = 0; i < valores.size(); i += 200) {
        if (!executar(cabeca + valores.mid(i, 200).join(QLatin1Char(',')))) return false;
    }
    return true;
}

namespace {

// The holder's copy of a catalogue; the compiled one when there is no holder yet.
QStringList Catalogo(QStringList TVariaveis::*lista, QStringList (*compilado)()) {
    // An empty list in the holder counts as none: an empty catalogue would leave every row
    // unconfirmed and have the sync delete them.
    if (Variaveis && !(Variaveis->*lista).isEmpty()) return Variaveis->*lista;
    return compilado();
}

// The texts of a row that a catalogue line decides.
struct Textos {
    QString principal, secundario, terciario, quaternario, mobile;
    static Textos De(const LinhaCatalogo &l) {
        return {l.principal, l.secundario, l.terciario, l.quaternario, l.mobile};
    }
    // Leaves mobile out, because the callers compare it under rules of their own: the local option
    // table ignores a difference in mobile alone.
    bool MesmosQuatro(const Textos &o) const {
        return principal == o.principal && secundario == o.secundario && terciario == o.terciario &&
               quaternario == o.quaternario;
    }
    // Includes mobile, so a row rewritten for its other texts gets the catalogue's mobile too,
    // even in the local option table.
    QString Atribuicoes() const {
        return QStringLiteral("principal=") + ColocarAspas(principal) + ",secundario=" + ColocarAspas(secundario) +
               ",terciario=" + ColocarAspas(terciario) + ",quaternario=" + ColocarAspas(quaternario) +
               ",mobile=" + ColocarAspas(mobile);
    }
};

// A row of the table as the walk found it, and what the catalogue wants of it.
struct Linha {
    qint64 recno = 0;
    // desejado is filled in together with confirmada and means nothing until then.
    Textos atual, desejado;
    QDate data;
    bool confirmada = false;  // a catalogue line names it
};

// The rows of a table, first row per key (a later duplicate stays unconfirmed and goes).
struct LinhasLidas {
    QList<Linha> lista;
    // Maps a key to its position in lista rather than to a pointer, which growth of the list could
    // invalidate.
    QHash<QString, qsizetype> porChave;
};

// Reads columns by position: recno, nome, the four texts, mobile, data. Both callers select in
// that order and sort by recno, so of two rows with one key the lower recno is kept.
bool LerLinhas(ConexaoBanco *conexao, const QString &sql, LinhasLidas &linhas) {
    QSqlQuery q;
    if (!AbreSql(q, conexao, sql)) return false;
    while (q.next()) {
        Linha l;
        l.recno = q.value(0).toLongLong();
        l.atual = {q.value(2).toString(), q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                   q.value(6).toString()};
        l.data = q.value(7).toDate();
        const QString chave = ChaveCatalogo(q.value(1).toString());
        if (linhas.porChave.contains(chave)) continue;
        linhas.porChave.insert(chave, linhas.lista.size());
        linhas.lista.append(l);
    }
    return true;
}

// "update tabela set testado='S' where recno in (...)" in slices.
bool Confirmar(const std::function<bool(const QString &)> &executar, const QString &tabela,
               const QList<qint64> &recnos) {
    // 1200 rows make statements of 500, 500 and 200; an empty list makes none, which avoids an
    // invalid "in ()".
    for (qsizetype i = 0; i < recnos.size(); i += 500) {
        QStringList parte;
        for (qsizetype j = i; j < qMin(recnos.size(), i + 500); ++j) parte << QString::number(recnos[j]);
        if (!executar(QStringLiteral("update ") + tabela + " set testado='S' where recno in (" +
                      parte.join(QLatin1Char(',')) + ")"))
            return false;
    }
    return true;
}

// One option table (cfblob on Rede, cfgrlblob<m> on Local) brought in line with its catalogue:
// Gourmet becomes Cindora, and when some row is older than the catalogue (or undated) every row
// is marked, each line confirms or appends its row, the unconfirmed rows go and, last of all,
// the rows get the catalogue's date, so that an interrupted sync runs again at the next start.
struct SincronizacaoOpcoes {
    ConexaoBanco *conexao;
    QString tabela;
    QString data;            // dd/mm/yyyy
    QStringList catalogo;
    bool mobileSempre;       // cfblob writes the mark on every confirmed row
    bool recnoProprio;       // cfgrlblob<m> numbers its new rows itself
    std::function<bool(const QString &, bool mostrar)> executar;
    std::function<void(int)> inicio;  // before the walk, with the number of lines
    std::function<void()> passo;      // after each line
    std::function<void()> fim;
    QString trava;  // a shared table: the pass runs under this server lock
};

// Rows older than the catalogue, or undated: the pass has work to do.
bool HaLinhasAntigas(const SincronizacaoOpcoes &s, const QString &dataSql) {
    // A failed query and an empty table both give false, and then the pass does not start.
    QSqlQuery q;
    return AbreSql(q, s.conexao, QStringLiteral("select recno from ") + s.tabela + " where data<" + dataSql +
                                     " or data is null limit 0,1") &&
           q.next();
}

void Passo(const char *passo) {
    // The hook may be unset, and calling an empty std::function throws.
    if (GanchoSincronizacao) GanchoSincronizacao(QLatin1String(passo));
}

void SincronizarOpcoes(const SincronizacaoOpcoes &s) {
    const auto executar = [&](const QString &sql) { return s.executar(sql, false); };
    // Runs at each call, before the date check, so rows already carrying the catalogue's date are
    // renamed too.
    executar(QStringLiteral("update ") + s.tabela + " set principal=" + ColocarAspas(QStringLiteral("Cindora")) +
             " where principal=" + ColocarAspas(QStringLiteral("Gourmet")));
    const QString dataSql = FormatarDataSql(s.data);
    if (!HaLinhasAntigas(s, dataSql)) return;
    // Another station's "unmark all" between this pass's confirm and delete would take every row:
    // the whole pass holds the lock, and looks again once it has it.
    std::optional<TravaBanco> trava;
    // The lock is held to the end of the function; the local table takes none because trava is
    // empty there. Of two stations starting together, the second, once it has the lock, finds the
    // rows already dated by the first and leaves.
    if (!s.trava.isEmpty()) {
        trava.emplace(s.trava);
        if (!trava->ObtidaOuAvisa(QStringLiteral("a atualização das configurações")) || !HaLinhasAntigas(s, dataSql))
            return;
    }
    // Every row starts unmarked, so a mark left by an interrupted pass cannot save a row the
    // catalogue has dropped.
    if (!s.executar(QStringLiteral("update ") + s.tabela + " set testado=null", true)) return;
    Passo("marcado");

    LinhasLidas linhas;
    if (!LerLinhas(s.conexao,
                   QStringLiteral("select recno,nome,principal,secundario,terciario,quaternario,mobile,data from ") +
                       s.tabela + " order by recno",
                   linhas))
        return;
    QSqlQuery maximo;
    if (!AbreSql(maximo, s.conexao, QStringLiteral("select max(id_cfblob),max(recno) from ") + s.tabela) ||
        !maximo.next())
        return;
    // New rows continue from the highest numbers: with max(id_cfblob) at 310, the first new row
    // gets 311. A null maximum reads as 0.
    qint64 ultimoId = maximo.value(0).toLongLong();
    qint64 ultimoRecno = maximo.value(1).toLongLong();

    QStringList novas;
    QHash<QString, qsizetype> novaPorChave;
    QList<Textos> textosNovas;
    QList<QString> statusNovas, nomesNovas;
    if (s.inicio) s.inicio(s.catalogo.size());
    for (const QString &texto : s.catalogo) {
        if (!texto.trimmed().isEmpty()) {
            const LinhaCatalogo l = LerLinhaOpcao(texto);
            const QString chave = ChaveCatalogo(l.nome);
            const Textos t = Textos::De(l);
            // Existing rows are looked up before new ones, so a key is not both updated and
            // inserted. Of repeated lines the last sets the texts in either case.
            if (const auto it = linhas.porChave.constFind(chave); it != linhas.porChave.cend()) {
                Linha &linha = linhas.lista[*it];
                linha.confirmada = true;
                linha.desejado = t;
            } else if (const auto n = novaPorChave.constFind(chave); n != novaPorChave.cend()) {
                textosNovas[*n] = t;  // a key on two lines ends with its later texts
            } else {
                novaPorChave.insert(chave, nomesNovas.size());
                nomesNovas << l.nome;
                statusNovas << l.status;
                textosNovas << t;
            }
        }
        // Called for blank lines too, since inicio announced the full number of lines.
        if (s.passo) s.passo();
    }
    if (s.fim) s.fim();

    QList<qint64> confirmar;
    for (const Linha &l : std::as_const(linhas.lista)) {
        if (!l.confirmada) continue;
        const bool textos = !l.atual.MesmosQuatro(l.desejado);
        const bool mobile = s.mobileSempre && l.atual.mobile != l.desejado.mobile;
        // Rows that already match are gathered for Confirmar, which marks up to 500 with one
        // statement instead of one update per row.
        if (!textos && !mobile) {
            confirmar << l.recno;
            continue;
        }
        const QString atribuicoes = textos ? l.desejado.Atribuicoes()
                                           : QStringLiteral("mobile=") + ColocarAspas(l.desejado.mobile);
        // Mark and texts go in one statement, so a row is not marked with its old texts still in
        // place.
        if (!executar(QStringLiteral("update ") + s.tabela + " set testado='S'," + atribuicoes +
                      " where recno=" + QString::number(l.recno)))
            return;
    }
    if (!Confirmar(executar, s.tabela, confirmar)) return;

    for (qsizetype i = 0; i < nomesNovas.size(); ++i) {
        const Textos &t = textosNovas[i];
        // The values follow the order of colunas below, and recno goes in front of both when the
        // table's rows are numbered here. The rows are inserted already marked, or the delete
        // would take them again.
        QStringList v{QString::number(++ultimoId), ColocarAspas(QStringLiteral("S")), dataSql,
                      ColocarAspas(t.principal), ColocarAspas(t.secundario), ColocarAspas(t.terciario),
                      ColocarAspas(t.quaternario), ColocarAspas(nomesNovas[i]), ColocarAspas(statusNovas[i]),
                      ColocarAspas(t.mobile)};
        if (s.recnoProprio) v.prepend(QString::number(++ultimoRecno));
        novas << QLatin1Char('(') + v.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    const QString colunas = QStringLiteral("id_cfblob,testado,data,principal,secundario,terciario,quaternario,nome,"
                                           "status,mobile");
    if (!InserirEmLotes(executar,
                        QStringLiteral("insert into ") + s.tabela + " (" +
                            (s.recnoProprio ? QStringLiteral("recno,") : QString()) + colunas + ") values ",
                        novas))
        return;

    Passo("confirmado");
    // Reached after the updates, marks and inserts have succeeded; deleting earlier would take
    // rows the catalogue still names.
    if (!s.executar(QStringLiteral("delete from ") + s.tabela + " where testado is null", true)) return;
    // Dates the whole table, existing rows included, so that HaLinhasAntigas finds nothing until
    // the catalogue has a later date.
    s.executar(QStringLiteral("update ") + s.tabela + " set data=" + dataSql, true);
}

// Table names come from callers and the machine code: plain identifiers only.
bool NomeTabelaValido(const QString &tabela) {
    static const QRegularExpression nome(QStringLiteral("^[a-z0-9_]{1,64}$"));
    return nome.match(tabela).hasMatch();
}

}  // namespace

std::function<void(const QString &)> GanchoSincronizacao;

void AtualizaCfBlob(bool) {
    if (!ZvDb) return;
    SincronizacaoOpcoes s;
    s.conexao = &ZvDb->Rede;
    s.tabela = QStringLiteral("cfblob");
    s.data = DataConfigBase;
    s.catalogo = Catalogo(&TVariaveis::ConfigBase, &CatalogoConfigBase);
    s.mobileSempre = true;
    s.recnoProprio = false;
    s.trava = QStringLiteral("cfblob");
    s.executar = [](const QString &sql, bool mostrar) { return ExecutaSql(sql, &ZvDb->Rede, mostrar); };
    SincronizarOpcoes(s);
}

void AtualizaCfGrlBlob() {
    // The machine code becomes part of the table name, so an invalid one stops here before
    // TabelaCfGrlBlob changes.
    if (!ZvDb || !CodigoMaquinaValido(CodigoMaquina)) return;
    TabelaCfGrlBlob = QStringLiteral("cfgrlblob") + CodigoMaquina;
    SincronizacaoOpcoes s;
    s.conexao = &ZvDb->Local;
    s.tabela = TabelaCfGrlBlob;
    s.data = DataConfigBaseLocal;
    s.catalogo = Catalogo(&TVariaveis::ConfigBaseLocal, &CatalogoConfigBaseLocal);
    s.mobileSempre = false;
    s.recnoProprio = true;
    // The local statement layer shows and logs its own failures.
    s.executar = [](const QString &sql, bool) { return ExecutaSqlLocal(sql); };
    // inicio and fim enclose the catalogue walk, which has no return inside, so the progress
    // display started here is closed again.
    s.inicio = [](int linhas) {
        AtualizarProgresso(QString(), QStringLiteral("Incluindo novas configurações - (Google)"), 0, linhas, 0);
    };
    s.passo = [] { AtualizarProgresso(QString(), QString(), 0, 0, 0); };
    s.fim = [] { AtualizarProgresso(QString(), QStringLiteral("fechar"), 0, 0, 0); };
    SincronizarOpcoes(s);
}

// Unlike the option tables there is no date check: each call walks the seller's rows in full.
// Marks, deletes and numbering are limited by id_vendedor, so other sellers' rows are not touched.
void AtualizaDireitosVendedor(const QString &idVendedor, const QString &, QWidget *painel, QProgressBar *progresso,
                              const QString &tabelaDada) {
    const QString tabela = tabelaDada.toLower();
    if (!ZvDb || !NomeTabelaValido(tabela)) return;
    ConexaoBanco *rede = &ZvDb->Rede;
    const auto executar = [rede](const QString &sql) { return ExecutaSql(sql, rede); };
    const QString doVendedor = QStringLiteral(" where id_vendedor=") + ColocarAspas(idVendedor);
    // The same lock name as in CriaDireitosVendedor, so the two cannot run against each other on
    // different stations.
    const TravaBanco trava(QStringLiteral("direitos"));
    if (!trava.ObtidaOuAvisa(QStringLiteral("a atualização dos direitos"))) return;
    if (!ExecutaSql(QStringLiteral("update ") + tabela + " set testado=null" + doVendedor, rede, true)) return;

    LinhasLidas linhas;
    if (!LerLinhas(rede,
                   QStringLiteral("select recno,nome,principal,secundario,terciario,quaternario,mobile,data from ") +
                       tabela + doVendedor + " order by recno",
                   linhas))
        return;

    const QStringList catalogo = Catalogo(&TVariaveis::SenhaBase, &CatalogoSenhaBase);
    const QDate data = ConverterTextoData(DataCatalogoDireitos);
    const QString dataSql = FormatarDataSql(DataCatalogoDireitos);
    if (painel) painel->show();
    if (progresso) {
        progresso->setMaximum(int(catalogo.size()));
        progresso->setValue(0);
    }
    struct Nova {
        QString nome, status;
        Textos textos;
    };
    QList<Nova> novas;
    QHash<QString, qsizetype> novaPorChave;
    for (const QString &texto : catalogo) {
        if (!texto.trimmed().isEmpty()) {
            const LinhaCatalogo l = LerLinhaDireito(texto);
            const QString chave = ChaveCatalogo(l.nome);
            if (const auto it = linhas.porChave.constFind(chave); it != linhas.porChave.cend()) {
                Linha &linha = linhas.lista[*it];
                linha.confirmada = true;
                linha.desejado = Textos::De(l);
            } else if (const auto n = novaPorChave.constFind(chave); n != novaPorChave.cend()) {
                novas[*n].textos = Textos::De(l);  // the row keeps the status of its first line
            } else {
                novaPorChave.insert(chave, novas.size());
                novas.append({l.nome, l.status, Textos::De(l)});
            }
        }
        if (progresso) {
            progresso->setValue(progresso->value() + 1);
            // Repainting every 50 lines lets the window respond without a repaint per line: 1200
            // lines make 24 repaints.
            if (progresso->value() % 50 == 0) {
                progresso->repaint();
                ui::ProcessarMensagens();
            }
        }
    }
    if (painel) painel->hide();

    // Confirmed rows get the catalogue's texts and date; the right granted or not is kept.
    QList<qint64> confirmar;
    for (const Linha &l : std::as_const(linhas.lista)) {
        if (!l.confirmada) continue;
        // A row with the right texts but another date is still rewritten, because here the date is
        // set row by row and not by a final update.
        if (l.atual.MesmosQuatro(l.desejado) && l.atual.mobile == l.desejado.mobile && l.data == data) {
            confirmar << l.recno;
            continue;
        }
        if (!executar(QStringLiteral("update ") + tabela + " set testado='S',data=" + dataSql + "," +
                      l.desejado.Atribuicoes() + " where recno=" + QString::number(l.recno)))
            return;
    }
    if (!Confirmar(executar, tabela, confirmar)) return;
    QStringList valores;
    for (const Nova &n : std::as_const(novas)) {
        // Here the status comes from the catalogue line, whereas CriaDireitosVendedor gives its
        // rows the status passed in.
        valores << QLatin1Char('(') +
                       QStringList{ColocarAspas(idVendedor), ColocarAspas(n.nome), ColocarAspas(n.status),
                                   ColocarAspas(n.textos.principal), ColocarAspas(n.textos.secundario),
                                   ColocarAspas(n.textos.terciario), ColocarAspas(n.textos.quaternario),
                                   ColocarAspas(n.textos.mobile), dataSql, ColocarAspas(QStringLiteral("S"))}
                           .join(QLatin1Char(',')) +
                       QLatin1Char(')');
    }
    if (!InserirEmLotes(executar,
                        QStringLiteral("insert into ") + tabela +
                            " (id_vendedor,nome,status,principal,secundario,terciario,quaternario,mobile,data,"
                            "testado) values ",
                        valores))
        return;

    if (!executar(QStringLiteral("delete from ") + tabela + doVendedor + " and testado is null")) return;
    // recno is not in the insert, so id_cfblob can be copied from it only once the rows exist.
    executar(QStringLiteral("update ") + tabela + " set id_cfblob=recno" + doVendedor);
}

// Adds the keys the seller lacks and leaves the texts and statuses already there as they are, so
// running it again adds no key twice.
void CriaDireitosVendedor(const QString &apelido, const QString &status) {
    if (!ZvDb) return;
    ConexaoBanco *rede = &ZvDb->Rede;
    const QString id =
        RetornaValorSql(QStringLiteral("select id_vendedor from vendedor where apelido=") + ColocarAspas(apelido), rede);
    // Without the seller there is nobody to give the rights to.
    if (id.trimmed().isEmpty()) return;

    const QStringList catalogo = Catalogo(&TVariaveis::SenhaBase, &CatalogoSenhaBase);
    if (Variaveis) Variaveis->MemoApoio = catalogo;
    const bool progresso = MostrarProgressoEstrutura == QLatin1String("S");
    // The progress display opens before the lock is sought, so each return from here on has to
    // close it with "fechar".
    if (progresso) AtualizarProgresso(QString(), QStringLiteral("Ativando primeiro acesso"), 0, int(catalogo.size()), 0);

    // Two stations giving the first access at once would both add every key.
    const TravaBanco trava(QStringLiteral("direitos"));
    if (!trava.ObtidaOuAvisa(QStringLiteral("a atualização dos direitos"))) {
        if (progresso) AtualizarProgresso(QString(), QStringLiteral("fechar"), 0, 0, 0);
        return;
    }
    // The keys the seller already has: an earlier line of the same key counts too.
    QSet<QString> existentes;
    {
        QSqlQuery q;
        if (!AbreSql(q, rede, QStringLiteral("select nome from vensenblob where id_vendedor=") + ColocarAspas(id))) {
            if (progresso) AtualizarProgresso(QString(), QStringLiteral("fechar"), 0, 0, 0);
            return;
        }
        while (q.next()) existentes.insert(ChaveCatalogo(q.value(0).toString()));
    }
    const QString dataSql = FormatarDataSql(DataCatalogoDireitos);
    QStringList valores;
    for (const QString &texto : catalogo) {
        if (!texto.trimmed().isEmpty()) {
            const LinhaCatalogo l = LerLinhaDireito(texto);
            if (!existentes.contains(ChaveCatalogo(l.nome))) {
                // Recording the key at once makes the first of repeated lines win;
                // AtualizaDireitosVendedor lets the last one set the texts.
                existentes.insert(ChaveCatalogo(l.nome));
                valores << QLatin1Char('(') +
                               QStringList{ColocarAspas(id), ColocarAspas(l.nome), dataSql, ColocarAspas(l.principal),
                                           ColocarAspas(l.secundario), ColocarAspas(l.terciario),
                                           ColocarAspas(l.quaternario), ColocarAspas(l.mobile), ColocarAspas(status)}
                                   .join(QLatin1Char(',')) +
                               QLatin1Char(')');
            }
        }
        if (progresso) AtualizarProgresso(QString(), QString(), 0, 0, 0);
    }
    InserirEmLotes([rede](const QString &sql) { return ExecutaSql(sql, rede); },
                   QStringLiteral("insert into vensenblob (id_vendedor,nome,data,principal,secundario,terciario,"
                                  "quaternario,mobile,status) values "),
                   valores);
    // Not limited to this seller: any row without id_cfblob gets its own recno, so recno 812 gives
    // id_cfblob 812.
    ExecutaSql(QStringLiteral("update vensenblob set id_cfblob=recno where id_cfblob is null or id_cfblob=") + "''",
               rede, true);
    if (progresso) AtualizarProgresso(QString(), QStringLiteral("fechar"), 0, 0, 0);
    ui::Esperar(2000);
}

// ---------------------------------------------------------------- stacked forms

namespace {

// QPointer turns null when its form is destroyed, so such a form frees its place by itself and
// FechaFormEmpilhado skips it.
std::array<QPointer<QWidget>, 5> &Empilhados() {
    static std::array<QPointer<QWidget>, 5> pilha;
    return pilha;
}

}  // namespace

// Takes the first free place. With A, B, C, D, E in the five places, a sixth form F leaves B, C,
// D, E, F: the first is forgotten, not closed.
void EmpilharFormulario(QWidget *formulario) {
    auto &pilha = Empilhados();
    for (QPointer<QWidget> &lugar : pilha)
        if (!lugar) {
            lugar = formulario;
            return;
        }
    std::move(pilha.begin() + 1, pilha.end(), pilha.begin());
    pilha.back() = formulario;
}

void FechaFormEmpilhado() {
    auto &pilha = Empilhados();
    // Searches from the last place back, so the form in the highest filled place comes up.
    for (auto lugar = pilha.rbegin(); lugar != pilha.rend(); ++lugar) {
        if (!*lugar) continue;
        // The pointer is copied out before the place is emptied; a form brought back no longer
        // takes up a place.
        QWidget *formulario = *lugar;
        *lugar = nullptr;
        TrazerFormulario(formulario, Qt::WindowMaximized, true);
        return;
    }
    if (MensageiroAtivo) TrazerFormularioNome(QStringLiteral("BrisolUsuario"), Qt::WindowNoState, true);
}

}  // namespace zv
