// The main grid's behaviour (ordering by a clicked title, double-clicks, the download cell of
// "util"), the detail grid's title and double-click, and the pick lists of the grid columns.
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/transferencia.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtCore/QDir>
#include <QtGui/QColor>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

namespace zv {

namespace {

// Resolves clicks on the grids to dataset fields, then reorders, stamps, downloads or looks up
// according to the field and table behind them. A title click goes from column to field through
// the grid's model, checks the name, and rebuilds the statement with a new "order by". The path
// splits on whether the grid shows Dados->TabGen, whose table is read out of its statement, or a
// named dataset, whose object name is the table. ColunaOrdem, ColunaOrdenada, CampoOrdem and
// FiltroAtual carry the order and filter from one action to the next. Pick lists depend on the
// fields and columns present, so they are set after the dataset is opened.
sql::Field *CampoDaColuna(QTableView *grade, int coluna) {
    auto *m = qobject_cast<sql::DatasetModel *>(grade->model());
    return m ? m->fieldAt(coluna) : nullptr;
}

// The field names of the dataset, one a line, as the ordering of a calculated column looks
// its id column up in them.
QString NomesCampos(const sql::Dataset &ds) {
    // The line break after each name keeps the end of one name and the start of the next from
    // reading as a third name when the text is searched.
    QString nomes;
    for (const sql::Field *f : ds.FieldList()) nomes += f->FieldName() + QLatin1Char('\n');
    return nomes;
}

// The detail grid's cells: rows of an even record number light blue, read-only columns grey,
// the focused cell yellow (drawn by the delegate).
class PintorDetalhe : public sql::DatasetDelegate {
public:
    using sql::DatasetDelegate::DatasetDelegate;
    // Colours are worked out per painted cell from the row of the index, not from the dataset's
    // current record, since many rows are painted while one is current. A foreign model or a
    // missing field leaves the pointers null, and each later step tests for that.
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override {
        auto *m = qobject_cast<const sql::DatasetModel *>(indice.model());
        sql::Dataset *ds = m ? m->dataset() : nullptr;
        const sql::Field *campo = m ? m->fieldAt(indice.column()) : nullptr;
        const sql::Field *recno = ds ? ds->FindField(QStringLiteral("recno")) : nullptr;
        // Without a "recno" field the number falls back to 1, which is odd, so no row gets the
        // blue of even records.
        const qint64 numero = recno ? ds->ValueAt(indice.row(), recno).toLongLong() : 1;
        PintarComFundo(p, opcao, indice, FundoCelulaDetalhe(numero, campo && campo->ReadOnly()));
    }
};

}  // namespace

// Read-only is tested first and wins over the banding: a read-only cell of record 4 is grey, an
// editable one blue. An editable cell of record 5 gets an invalid QColor, which stands for no
// background of its own.
QColor FundoCelulaDetalhe(qint64 recno, bool somenteLeitura) {
    if (somenteLeitura) return QColor(200, 200, 200);
    if (recno % 2 == 0) return QColor(223, 239, 255);
    return QColor();
}

// PintorDetalhe is local to this file, so callers receive it through its base class and can't name
// the type.
sql::DatasetDelegate *CriarPintorDetalhe(QTableView *grade) { return new PintorDetalhe(grade); }

// Gives the part after the last slash of either kind, or an empty text when nothing usable is
// left. "a/b/prog.exe" gives "prog.exe", while "a/b/" gives an empty name. Grid1CellClick takes an
// empty result as nothing to download.
QString NomeArquivoDownload(const QString &link) {
    // Only the file's own name: no folder of the link may steer where it is written.
    QString arquivo = link.mid(link.lastIndexOf(QLatin1Char('/')) + 1);
    // The backslash is a folder separator on Windows, so it is cut like the slash. Where there is
    // none, lastIndexOf gives -1 and mid(0) keeps the whole text. The name is held to 100
    // characters.
    arquivo = arquivo.mid(arquivo.lastIndexOf(QLatin1Char('\\')) + 1).left(100).trimmed();
    // These two names mean a folder and its parent, not a file.
    if (arquivo == QLatin1String(".") || arquivo == QLatin1String("..")) return QString();
    return arquivo;
}

// Everything from the first "order by", in any case, is dropped before the new order is added, so
// repeated clicks don't pile up orders. "select * from util ORDER BY nome" with "data" becomes a
// statement ordered by data alone; the where part ahead of it survives. The field goes in as plain
// text, so the caller must have checked it, as Grid1TitleClick does with NomeSqlValido.
QString OrdenarSql(const QString &sql, const QString &campo) {
    const qsizetype ordem = sql.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
    return (ordem < 0 ? sql : sql.left(ordem)) + QStringLiteral(" order by ") + campo;
}

// Splits the text at semicolons into upper-case names. "visa; elo;" gives VISA and ELO: after the
// last semicolon the rest is empty and the loop ends without a blank entry. A blank text gives an
// empty list.
QStringList RedesCartaoExtras(const QString &configuradas) {
    QStringList redes;
    QString resto = configuradas.toUpper().trimmed();
    while (!resto.isEmpty()) {
        const qsizetype ponto = resto.indexOf(QLatin1Char(';'));
        if (ponto < 0) {
            redes << resto;
            break;
        }
        redes << resto.left(ponto);
        // Each pass drops at least the semicolon, so the loop comes to an end. The trim removes
        // blanks ahead of the next name.
        resto = resto.mid(ponto + 1).trimmed();
    }
    return redes;
}

// ------------------------------------------------------------------------ ordering

void TTabelasAdmin::Grid1TitleClick(int coluna) {
    // Refusals come first (no open dataset, unsaved edits the user wants to keep, a name unfit for
    // SQL); after them TabGen and the named datasets each rebuild their statement. Every exit past
    // the wait cursor has to put the normal cursor back.
    sql::Dataset *ds = DatasetGrade();
    sql::Field *f = CampoDaColuna(Grid1, coluna);
    if (!ds || !f || !ds->Active()) return;
    ui::CursorEspera();
    // Recorded before the order is accepted, so it can name a column that is refused afterwards.
    // ColunaOrdenada is set further down, past the name check.
    ColunaOrdem = coluna;
    const QString campo = f->FieldName();
    // Reordering reopens the dataset and would drop a pending edit, so the user is asked first. An
    // answer other than "SIM" keeps the edit.
    if (sql::EmEdicao(ds)) {
        const QLabel *painel = Status ? Status->Painel(0) : nullptr;
        if (MostrarMensagem(ApelidoUsuario + QStringLiteral(", Atenção. você clicou no barra de títulos [") + campo +
                                QStringLiteral("] para ordenar por este campo porém  você está no modo de [") +
                                (painel ? painel->text() : QString()) +
                                QStringLiteral("] de itens, se o sistema ordenar pelo título que clicou os dados "
                                               "alterados serão perdidos, confirma operação ?"),
                            QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) != QLatin1String("SIM")) {
            // The cursor is restored before Abortar(), which is relied on to leave the method: no
            // return stands between it and the Cancel() below.
            ui::CursorNormal();
            Abortar();
        }
        ds->Cancel();
    }
    // Returns nothing, so "return semOrdem()" reports the refusal and leaves in one statement. The
    // cursor goes back to normal before the message waits for the user.
    const auto semOrdem = [&] {
        ui::CursorNormal();
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", esta celula não permite ordenação !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), Cor::Amarelo, Grid1);
    };
    // Column names come from the dataset itself; anything else never reaches the statement.
    if (!NomeSqlValido(campo)) return semOrdem();
    if (ds == Dados->TabGen) {
        const QString tabela = TabelaDoSql(ds->Sql());
        const sql::Field *recno = ds->FindField(QStringLiteral("recno"));
        // Taken before the dataset is closed, so the same record can be found again in the new
        // order. It stays invalid on an empty dataset or one without "recno", which skips the
        // Locate at the end.
        const QVariant atual = recno && !ds->IsEmpty() ? recno->Value() : QVariant();
        // A calculated field isn't a column of the table and can't be named in "order by"; for
        // "ocorreuhst" the order comes from the joined table that holds the text.
        if (f->Calculated()) {
            // The keys are lower case because the look-up uses campo.toLower(). Each entry pairs
            // the join with the order that depends on it, so the two must be changed together.
            static const QHash<QString, std::pair<const char *, const char *>> juncoes{
                {QStringLiteral("nomecliente"),
                 {" inner join cliente on ocorreuhst.id_cliente=cliente.id_cliente ", " order by cliente.fantasia"}},
                {QStringLiteral("nomeocorrencia"),
                 {" inner join taboco on ocorreuhst.id_ocorrencia=taboco.recno ", " order by taboco.Ocorrencia"}},
                {QStringLiteral("apelidovendedor"),
                 {" inner join vendedor on ocorreuhst.id_vendedor=vendedor.id_vendedor ", " order by vendedor.apelido"}},
            };
            if (tabela == QLatin1String("ocorreuhst")) {
                ColunaOrdenada = ColunaOrdem;
                const auto it = juncoes.constFind(campo.toLower());
                if (it != juncoes.cend()) {
                    // The join takes the place of the text held in FiltroAtual, so whatever reads
                    // that member later, such as SomaComFiltro, gets the join too.
                    FiltroAtual = QString::fromLatin1(it->first);
                    ds->SetSql(QStringLiteral("select * from ocorreuhst ") + FiltroAtual + QString::fromLatin1(it->second));
                    DefineTabela(ds, Fonte(ds), QString(), QString(), QString(), tabela, 0);
                }
            } else {
                CampoOrdem = QStringLiteral("id_") + campo;
                if (!NomesCampos(*ds).contains(CampoOrdem)) return semOrdem();
            }
        } else {
            CampoOrdem = campo;
            ColunaOrdenada = ColunaOrdem;
            ds->Close();
            // An active filter is part of the statement already and is kept, since OrdenarSql cuts
            // only from "order by" on.
            ds->SetSql(OrdenarSql(ds->Sql(), CampoOrdem));
            DefineTabela(ds, Fonte(ds), QString(), QString(), QString(), tabela, 0);
        }
        ui::CursorNormal();
        // Active() is asked again because the dataset was given a new statement in between. The
        // record found may now stand on another row.
        if (atual.isValid() && ds->Active() && !ds->IsEmpty()) ds->Locate(QStringLiteral("recno"), atual);
        Grid1->setFocus();
        return;
    }
    // A named dataset: its own table, the active filter, the order.
    if (f->Calculated()) {
        CampoOrdem = QStringLiteral("id_") + campo;
        if (!NomesCampos(*ds).contains(CampoOrdem)) return semOrdem();
        ui::CursorNormal();
        return;
    }
    CampoOrdem = campo;
    ColunaOrdenada = ColunaOrdem;
    QString filtro = FiltroAtual.trimmed();
    // FiltroAtual may hold a bare condition, a full "where" clause or a join. Only the bare
    // condition gets the keyword: "grupo=3" becomes "where grupo=3". The change is made on a local
    // copy, so the member keeps its form.
    if (!filtro.isEmpty() && !filtro.startsWith(QLatin1String("where "), Qt::CaseInsensitive) &&
        !filtro.contains(QLatin1String(" join "), Qt::CaseInsensitive))
        filtro = QStringLiteral("where ") + filtro;
    ds->Close();
    // The dataset's object name serves as the table name: an object called Kit, with no filter and
    // the field descricao, reads from kit ordered by descricao. Renaming the object would change
    // the table read.
    const QString sql = QStringLiteral("select * from ") + ds->objectName().toLower() + QStringLiteral(" ") + filtro +
                        QStringLiteral(" order by ") + CampoOrdem;
    if (ZvDb) {
        ConexaoBanco *c = ConexaoDoEditor(*Dados, ds);
        AbreSql(*ds, c, sql);
    }
    FormatarTitulosTema(Grid1, ColunaOrdem);
    // Runs after the dataset is opened, as it checks the fields and columns found at that moment.
    MontaPickup();
    ui::CursorNormal();
}

void TTabelasAdmin::DbgQueryTitleClick(int coluna) {
    // Stores the chosen column and field in members and then reloads the detail. RecarregarDetalhe
    // isn't handed the order as an argument, so both members must be set before the call.
    if (DatasetDetalhe() != Dados->AuxPrisec) return;
    const sql::Field *f = CampoDaColuna(DbgQuery, coluna);
    if (!f) return;
    OrdemColunaDetalhe = coluna;
    OrdemCampoDetalhe = f->FieldName();
    Dados->RecarregarDetalhe(*Dados->ccustop, true);
}

// ------------------------------------------------------------------------ clicks

void TTabelasAdmin::Grid1DblClick() {
    // On a named dataset a double-click is a look-up, the same as BuscaF3. On TabGen it does
    // something for the "correio" table alone, where it stamps the date and time into an empty
    // cell.
    sql::Dataset *ds = DatasetGrade();
    if (!ds || !ds->Active()) return;
    if (ds != Dados->TabGen) {
        BuscaF3(Grid1);
        return;
    }
    if (TabelaDoSql(ds->Sql()) != QLatin1String("correio") || ds->IsEmpty()) return;
    sql::Field *f = CampoDaColuna(Grid1, Grid1->currentIndex().column());
    // A cell that already has text is left alone, so a second double-click can't replace the first
    // stamp.
    if (!f || !f->AsString().trimmed().isEmpty()) return;
    const QString nome = f->FieldName().toLower();
    if (nome != QLatin1String("datahoraenvio") && nome != QLatin1String("datahoraconfirmacao")) return;
    // The stamp is the server's time and not this machine's. The call has to come before
    // DataHoraServidorTexto is used.
    LeDataServidor();
    ds->Edit();
    f->SetAsString(DataHoraServidorTexto);
    // Confirming also notes who confirmed, when the row has that field. Nothing is posted here, so
    // the stamp is still a pending edit when the method ends.
    if (nome == QLatin1String("datahoraconfirmacao"))
        if (sql::Field *quem = ds->FindField(QStringLiteral("quemconfirmou"))) quem->SetAsString(ApelidoUsuario);
}

// Turns a cell of the "util" table into a download button: the record's "link" is split into
// folder and file name, and the file goes to the download folder under PastaInicial(). A missing
// link or an unusable name ends it without a message.
void TTabelasAdmin::Grid1CellClick(int coluna) {
    sql::Dataset *ds = DatasetGrade();
    if (!ds || ds != Dados->TabGen || !ds->Active() || ds->IsEmpty()) return;
    if (TabelaDoSql(ds->Sql()) != QLatin1String("util")) return;
    const sql::Field *f = CampoDaColuna(Grid1, coluna);
    // Any column with "click" in its name, in any case, works as the button.
    if (!f || !f->FieldName().toLower().contains(QLatin1String("click"))) return;
    const sql::Field *link = ds->FindField(QStringLiteral("link"));
    const QString endereco = link ? link->AsString().trimmed() : QString();
    if (endereco.isEmpty()) return;
    const QString arquivo = NomeArquivoDownload(endereco);
    if (arquivo.isEmpty()) return;
    const QString pasta = PastaInicial() + QStringLiteral("/download/");
    QDir().mkpath(pasta);
    // The folder part is the link less the file name's length: "a/b/prog.exe" has 12 characters
    // and the name 8, leaving "a/b/". This relies on the name being the exact tail of the link.
    if (!BaixarArquivoInternet(pasta, endereco.left(endereco.size() - arquivo.size()), arquivo, QStringLiteral("S"),
                               QStringLiteral("S"), true, nullptr, nullptr, QStringLiteral("S"), nullptr))
        return;
    MostrarMensagem(ApelidoUsuario + QStringLiteral(" download do arquivo ") + arquivo + QStringLiteral(" efetivado na pasta ") +
                        pasta,
                    QStringLiteral("Informativo"), QStringLiteral("OK"), Cor::Verde);
}

// A double-click is handed on as an F3 key press, so mouse and key share the one path in
// teclaGrade. The event lives on the stack, which is enough for a direct call but wouldn't do for
// a posted event.
void TTabelasAdmin::DbgQueryDblClick() {
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    teclaGrade(DbgQuery, &f3);
}

// ------------------------------------------------------------------------ pick lists

void TTabelasAdmin::MontaPickup() {
    // TabGen can show different tables, so its lists are chosen by the table name in the
    // statement; the other datasets are told apart by pointer.
    sql::Dataset *ds = DatasetGrade();
    if (!ds) return;
    auto *m = qobject_cast<sql::DatasetModel *>(Grid1->model());
    const auto L = [](std::initializer_list<const char *> itens) {
        QStringList r;
        for (const char *i : itens) r << QString::fromUtf8(i);
        return r;
    };
    // Only a column the grid shows gets its list.
    const auto lista = [&](const char *coluna, const QStringList &itens, bool visivel = false) {
        // Tells the caller whether the list was set. It isn't when the field is missing, when the
        // model has no column for it, or when "visivel" is asked and the field is hidden. A grid
        // with another kind of model skips the column test.
        const QString nome = QString::fromUtf8(coluna);
        const sql::Field *f = ds->FindField(nome);
        if (!f || (m && m->columnOf(f->FieldName()) < 0) || (visivel && !f->Visible())) return false;
        Grid1Editor->SetPickList(f->FieldName(), itens);
        return true;
    };
    if (ds == Dados->TabGen) {
        const QString tabela = TabelaDoSql(ds->Sql());
        if (tabela == QLatin1String("pesquisaper")) {
            lista("tipo", L({"sim ou não", "nota"}));
        } else if (tabela == QLatin1String("tributo")) {
            lista("modbcst", L({"0", "1", "2", "3", "5", "6"}));
        } else if (tabela == QLatin1String("formapag")) {
            QStringList redes = L({"", "VISA", "MASTERCARD", "AMERICAN EXPRESS", "SORECARD", "DINERS CLUB", "ELO",
                                   "HIPERCARD", "AURA", "CABAL", "ALELO", "BANES CARD", "CALCARD", "CREDZ", "DISCOVER",
                                   "GOODCARD", "GREENCARD", "HIPPER", "JCB", "MAIS", "MAXVAN", "POLICARD", "REDECOMPRAS",
                                   "SODEXO", "VALECARD", "VEROCHEQUE", "VR", "TICKET", "OUTROS"});
            // The workstation's own networks follow the fixed ones: a setting of "rede a;rede b"
            // adds REDE A and REDE B at the end. Repeated names aren't removed.
            redes << RedesCartaoExtras(RedesCartaoEstacao());
            lista("tefredecartao", redes);
            lista("tipopagamento", L({"DINHEIRO", "CHEQUE", "CRÉDITO", "DÉBITO", "CRÉDITO LOJA", "VALE ALIMENTAÇÃO",
                                      "VALE REFEIÇÃO", "VALE PRESENTE", "VALE COMBUSTÍVEL", "DUPLICATA MERCANTIL",
                                      "SEM PAGAMENTO", "TRANSFERÊNCIA BANCÁRIA", "PAGAMENTO INSTANTÂNEO (PIX)", "OUTRAS"}));
        } else if (tabela == QLatin1String("modulos")) {
            lista("tech", L({"App", "Viravo", "Desktop", "Zelvar"}));
            lista("ativo", L({"S", "N"}));
            lista("visivel", L({"S", "N"}));
        } else if (tabela == QLatin1String("conta")) {
            // The second list depends on the first: "layoutcnab" gets its choices only if
            // "layoutboleto" is present and visible.
            if (lista("layoutboleto", L({"", "lPadrao", "lCarne", "lFatura", "lPadraoEntrega"}), true))
                lista("layoutcnab", L({" ", "400", "240"}));
        } else if (tabela == QLatin1String("unidadetransportecarga")) {
            // The same column takes vehicle kinds for T and cargo units for C, in either case of
            // the letter. Other values set no list here.
            const QString destino = DestinoReferencia.toUpper();
            if (destino == QLatin1String("T"))
                lista("tipotransporte",
                      L({"Rodoviário tração", "Rodoviário Reboque", "Navio", "Balsa", "Aeronave", "Vagão", "Outros"}));
            else if (destino == QLatin1String("C"))
                lista("tipotransporte", L({"Container", "ULD", "Pallet", "Outros"}));
        } else if (tabela == QLatin1String("veiculofiscal")) {
            lista("tipoveiculo", L({"Veículo Tração", "Reboque"}));
            lista("tipoproprietario", L({"TAC agregado", "TAC independente", "Outros"}));
            lista("tipocarroceria", L({"Não aplicável", "Aberta", "Fechada/Baú", "Granerela", "Porta-Contêiner", "Sider"}));
            lista("tiporodado", L({"Truck", "Toco", "Cavalo mecânico", "VAN", "Utilitário", "Outros"}));
        }
        return;
    }
    if (ds == Dados->IcAtividade) {
        lista("periodicidade", L({"Mensal", "Diário", "Sempre", "1 min", "2 min", "5 min", "10 min"}));
        lista("tipoatividade", L({"Operação Manual", "Automática Maroki", "Automática Núcleo"}));
    } else if (ds == Dados->PetMedicamento) {
        lista("uso", L({"Tópico", "Interno", "Externo", "Oral", "Injetavel", "Oftalmico", "Retal", "Otologico"}));
    } else if (ds == Dados->PetVacina) {
        lista("tipo", L({"Adulto", "Filhote"}));
    } else if (ds == Dados->Convenio) {
        lista("tipo", L({"DENTISTA", "CLINICA"}));
        lista("regrafaturamento", L({"PAGAR REALIZADO", "PAGAR TODOS"}));
    } else if (ds == Dados->Kit) {
        // The number in front stays fixed while the price names come from variables, so an entry
        // can be told by its number whatever the names are.
        lista("tipopreco", QStringList{QString(), QStringLiteral("1 - ") + NomePrecoVenda,
                                       QStringLiteral("2 - ") + NomePrecoPromocao, QStringLiteral("3 - ") + NomePrecoRevenda,
                                       QStringLiteral("4 - ") + NomePrecoPromocaoRevenda});
    } else if (ds == Dados->NucleoPerfil) {
        lista("ativo", L({"S", "N"}));
    }
}

// The workstation's own card networks, from its settings table on this machine.
QString RedesCartaoEstacao() {
    // A table name can't be bound as a value and goes into the statement as text, hence the check.
    // Every failure below gives an empty text, which RedesCartaoExtras turns into no extra
    // networks.
    if (!ZvDb || TabelaConfigGrl.isEmpty() || !NomeSqlValido(TabelaConfigGrl)) return QString();
    ConexaoBanco *c = EscolheConexao(&ZvDb->Local, &ZvDb->Rede);
    if (!c || !c->Conectar()) return QString();
    QSqlQuery q(c->BancoSql());
    // next() must succeed before value(0) can be read; an empty table ends here like a failed
    // statement.
    if (!q.exec(QStringLiteral("select redescartoestef from ") + TabelaConfigGrl.toLower() + QStringLiteral(" limit 1")) ||
        !q.next())
        return QString();
    return q.value(0).toString();
}

}  // namespace zv
