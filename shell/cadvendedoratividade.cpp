// The employee's activities (vendedoratividade) and work routines (vendedorrotina): two small
// lists of the register, each row tied to the employee's id and to a kind chosen by F3.
#include "core/direitos.h"
#include "core/f3ajudasql.h"
#include "core/variaveis.h"
#include "shell/cadvendedor.h"
#include "shell/cadvendedorinterno.h"

#include "platform/sql/gridmodel.h"
#include "platform/sql/ligacaograde.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace zv {

using namespace cadvendedor;

namespace {


// Builds the grid of one sub-list, already bound to its dataset, so the dataset must exist before
// this is called. The grid is a child of the page, but the caller still has to put it in a layout.
QTableView *Grade(QWidget *pai, const char *nome, sql::Dataset *ds) {
    auto *g = new QTableView(pai);
    g->setObjectName(QLatin1String(nome));
    sql::LigarGrade(g, ds);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    // Titles dark blue with white text.
    g->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(0,84,168); color: white; }"));
    // Both queries select the name last and MostrarSoNome hides the other columns, so the single
    // visible one fills the width of the grid.
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The four buttons of a sub-list, in one line.
QHBoxLayout *Botoes(QWidget *pai, std::initializer_list<std::pair<QPushButton **, const char *>> botoes) {
    // The layout has no parent here; it takes effect, and gets an owner, once the caller adds it
    // to the page's layout. Until then the caller may append more to it, as the activities tab
    // does with its import button.
    auto *ly = new QHBoxLayout;
    static const char *const textos[] = {"Incluir", "Alterar", "&Salvar", "&Excluir"};
    // Captions are matched by position, so each caller must pass its buttons in the order include,
    // alter, save, delete. A fifth pair would read past the end of textos. Each new button is
    // stored through the pointer to the form's member.
    int i = 0;
    for (auto [b, nome] : botoes) {
        *b = new QPushButton(QString::fromUtf8(textos[i++]), pai);
        (*b)->setObjectName(QLatin1String(nome));
        (*b)->setAutoDefault(false);
        ly->addWidget(*b);
    }
    return ly;
}

// Shows only the kind's name, under its title.
void MostrarSoNome(sql::Dataset &ds, const QString &campo, const QString &titulo) {
    // Hidden fields stay in the dataset: recno, id_vendedor and the kind's key are still read by
    // the handlers before posting. The name is compared without regard to case because the server
    // may return the alias in another case.
    for (sql::Field *f : ds.FieldList()) f->SetVisible(f->FieldName().compare(campo, Qt::CaseInsensitive) == 0);
    if (sql::Field *f = ds.FindField(campo)) {
        f->SetDisplayLabel(titulo);
        // The name belongs to the joined table, so it is not typed: it changes only together with
        // the key, through EscolherNaLista.
        f->SetReadOnly(true);
    }
}

// Starts a new row unless the list is closed or another row is still pending. `liberado` is the
// same flag that the BeforeInsert handler reads: an insertion that reaches the dataset while it is
// false is aborted, so every insertion has to come through here.
void IncluirNaLista(sql::Dataset &ds, bool &liberado, QTableView *grade) {
    if (!ds.Active() || Pendente(ds)) return;
    AcrescentarComGuarda(ds, liberado);
    grade->setFocus();
}

// Puts the current row into edit. A row already pending is left as it is, so a second click does
// not disturb what was chosen.
void AlterarNaLista(sql::Dataset &ds) {
    if (ds.Active() && !ds.IsEmpty() && !Pendente(ds)) ds.Edit();
}

// A new row is only dropped; a stored one is deleted, asked first when the machine says so.
void ExcluirDaLista(sql::Dataset &ds, const QString &campoNome, bool confirmar) {
    if (!ds.Active() || ds.IsEmpty()) return;
    // The row was never stored, so there is nothing to delete and no question to ask.
    if (ds.State() == sql::DatasetState::Insert) {
        ds.Cancel();
        return;
    }
    if (confirmar && !Perguntar(ApelidoUsuario + QStringLiteral(", deseja excluir [") +
                                ds.FieldByName(campoNome)->AsString() + QStringLiteral("] ?")))
        return;
    // An open edit is dropped only after the user agrees; answering no leaves the edit pending
    // with its values.
    if (Pendente(ds)) ds.Cancel();
    ds.Delete();
}

// F3: the row goes into edit and the kind chosen in its table takes the key and the name.
void EscolherNaLista(sql::Dataset &ds, QPushButton *alterar, const QString &tabela, const QString &campoTabela,
                     const QString &titulo, const QString &direito, const QString &chave, const QString &campoNome) {
    // F3 does not create rows: on an empty list it does nothing, and the user has to include a row
    // first.
    if (!ds.Active() || ds.IsEmpty()) return;
    // A row already pending, such as a new one, takes a kind without the alter right. Only a
    // stored row at rest needs the alter button enabled, since F3 would otherwise be a way around
    // it.
    if (!Pendente(ds)) {
        if (!alterar->isEnabled()) return;
        ds.Edit();
    }
    QString resultado;
    // The look-up returns the row's recno: it reads it as a hidden column beside the name.
    AbrirF3Sql(tabela, QStringLiteral("rede"), campoTabela, QString(), QString(), titulo, 0, 0, 0, 0,
               ds.FieldByName(chave), QStringLiteral("recno"), QString(), nullptr, QStringLiteral("recno"), false,
               QString(), direito, QString(), 0, resultado);
    // An empty result means nothing was chosen, and the old name stays. Otherwise the name is read
    // by recno and put in the row, so the grid shows it at once without the joined query being run
    // again. The row remains pending until it is saved.
    if (!resultado.isEmpty())
        ds.FieldByName(campoNome)->SetValue(
            Primeiro(QStringLiteral("select ") + campoTabela + " from " + tabela + " where recno=" + Q(resultado)));
}

}  // namespace

// Builds both tabs and wires their datasets. It has to run before anything uses the two datasets,
// grids or buttons, because the header declares those pointers without an initial value.
void TCadastroVendedor::MontarAbasAtividade() {
    VendedorAtividade = new sql::Dataset(this);
    VendedorAtividade->setObjectName(QStringLiteral("VendedorAtividade"));
    // The list is read from a join of two tables, so the dataset is told which of them its writes
    // go to. The routines dataset needs the same.
    VendedorAtividade->SetUpdateTable(QStringLiteral("vendedoratividade"));
    VendedorRotina = new sql::Dataset(this);
    VendedorRotina->setObjectName(QStringLiteral("VendedorRotina"));
    VendedorRotina->SetUpdateTable(QStringLiteral("vendedorrotina"));

    {
        DbgAtividade = Grade(PgAtividade, "DbgAtividade", VendedorAtividade);
        auto *ly = new QVBoxLayout(PgAtividade);
        ly->addWidget(DbgAtividade, 1);
        auto *bts = Botoes(PgAtividade, {{&BtAtividadeIncluir, "BtAtividadeIncluir"},
                                         {&BtAtividadeAlterar, "BtAtividadeAlterar"},
                                         {&BtAtividadeSalvar, "BtAtividadeSalvar"},
                                         {&BtAtividadeExcluir, "BtAtividadeExcluir"}});
        BtImportarSetor = new QPushButton(QStringLiteral("Importar setor"), PgAtividade);
        BtImportarSetor->setObjectName(QStringLiteral("BtImportarSetor"));
        // In a dialog, an auto-default button with the focus, or the next one in line, is pressed
        // by Enter; this keeps Enter in the grid from starting an import.
        BtImportarSetor->setAutoDefault(false);
        bts->addWidget(BtImportarSetor);
        bts->addStretch(1);
        ly->addLayout(bts);
        // The form's eventFilter receives the grid's events before the grid does, which lets it
        // act on keys pressed there.
        DbgAtividade->installEventFilter(this);
        connect(BtAtividadeIncluir, &QPushButton::clicked, this, Seguro([this] { BtAtividadeIncluirClick(); }));
        connect(BtAtividadeAlterar, &QPushButton::clicked, this, Seguro([this] { BtAtividadeAlterarClick(); }));
        connect(BtAtividadeSalvar, &QPushButton::clicked, this, Seguro([this] { BtAtividadeSalvarClick(); }));
        connect(BtAtividadeExcluir, &QPushButton::clicked, this, Seguro([this] { BtAtividadeExcluirClick(); }));
        connect(BtImportarSetor, &QPushButton::clicked, this, Seguro([this] { BtImportarSetorClick(); }));
        connect(DbgAtividade, &QTableView::doubleClicked, this, Seguro([this] { AtividadeF3(); }));
    }
    {
        DbgRotina = Grade(PgRotina, "DbgRotina", VendedorRotina);
        auto *ly = new QVBoxLayout(PgRotina);
        ly->addWidget(DbgRotina, 1);
        auto *bts = Botoes(PgRotina, {{&BtRotinaIncluir, "BtRotinaIncluir"},
                                      {&BtRotinaAlterar, "BtRotinaAlterar"},
                                      {&BtRotinaSalvar, "BtRotinaSalvar"},
                                      {&BtRotinaExcluir, "BtRotinaExcluir"}});
        bts->addStretch(1);
        ly->addLayout(bts);
        ly->addWidget(new QLabel(QStringLiteral("Descrição da Rotina"), PgRotina));
        MemoDescricaoRotina = new QPlainTextEdit(PgRotina);
        MemoDescricaoRotina->setObjectName(QStringLiteral("MemoDescricaoRotina"));
        MemoDescricaoRotina->setReadOnly(true);
        ly->addWidget(MemoDescricaoRotina, 1);
        DbgRotina->installEventFilter(this);
        connect(BtRotinaIncluir, &QPushButton::clicked, this, Seguro([this] { BtRotinaIncluirClick(); }));
        connect(BtRotinaAlterar, &QPushButton::clicked, this, Seguro([this] { BtRotinaAlterarClick(); }));
        connect(BtRotinaSalvar, &QPushButton::clicked, this, Seguro([this] { BtRotinaSalvarClick(); }));
        connect(BtRotinaExcluir, &QPushButton::clicked, this, Seguro([this] { BtRotinaExcluirClick(); }));
        connect(DbgRotina, &QTableView::doubleClicked, this, Seguro([this] { RotinaF3(); }));
    }

    // Rows are added only by the buttons; a new row belongs to the employee and has no kind yet.
    VendedorAtividade->BeforeInsert = [this](sql::Dataset &) {
        if (!m_incluindoAtividade) Abortar();
    };
    VendedorRotina->BeforeInsert = [this](sql::Dataset &) {
        if (!m_incluindoRotina) Abortar();
    };
    // Makes the handler for either list; only the key column differs. The employee's id is read
    // when a row is created, not here, so the row goes to whoever is current at that moment. The
    // captured pointer must be a string literal or something else that outlives the dataset.
    const auto novo = [this](const char *chave) {
        return [this, chave](sql::Dataset &ds) {
            ds.FieldByName(QStringLiteral("id_vendedor"))->SetValue(IdVendedor().toLongLong());
            ds.FieldByName(QLatin1String(chave))->SetValue(0);
        };
    };
    VendedorAtividade->OnNewRecord = novo("id_atividade");
    VendedorRotina->OnNewRecord = novo("id_rotina");
    // A row without a kind disappears; a kind the employee already has elsewhere is refused.
    const auto antesGravar = [this](const char *tabela, const char *chave, QTableView *grade) {
        return [this, tabela, chave, grade](sql::Dataset &ds) {
            const QString id = ds.FieldByName(QLatin1String(chave))->AsString();
            // 0 is what OnNewRecord puts in the key, so a new row saved before F3 has picked a
            // kind ends here, without the duplicate query or a message.
            if (id.isEmpty() || id == QLatin1String("0")) {
                ds.Cancel();
                return;
            }
            // A new row has no recno, so any match counts as a duplicate. A stored row must leave
            // itself out, or saving it unchanged would be refused. For example, employee 7 editing
            // row 12 with kind 3 searches for id_vendedor 7, kind 3 and recno other than 12;
            // finding row 15 refuses the save.
            const QString recno = ds.FieldByName(QStringLiteral("recno"))->AsString();
            if (!Primeiro(QStringLiteral("select recno from ") + QLatin1String(tabela) + " where id_vendedor=" +
                          Q(ds.FieldByName(QStringLiteral("id_vendedor"))->AsString()) + " and " +
                          QLatin1String(chave) + "=" + Q(id) +
                          (recno.isEmpty() ? QString() : QStringLiteral(" and recno<>") + Q(recno)) + " limit 0,1")
                     .isEmpty()) {
                MostrarMensagem(ApelidoUsuario + QStringLiteral(", já existe essa atividade associada a este "
                                                                "funcionário verifique !!!"),
                                TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho, grade);
                Abortar();
            }
        };
    };
    VendedorAtividade->BeforePost = antesGravar("vendedoratividade", "id_atividade", DbgAtividade);
    VendedorRotina->BeforePost = antesGravar("vendedorrotina", "id_rotina", DbgRotina);
    // The description of the activity under the cursor, shown on the routines tab.
    connect(VendedorAtividade, &sql::Dataset::currentChanged, this, [this] {
        sql::Field *f = VendedorAtividade->Active() && !VendedorAtividade->IsEmpty()
                            ? VendedorAtividade->FindField(QStringLiteral("id_atividade"))
                            : nullptr;
        MemoDescricaoRotina->setPlainText(
            f ? RetornaValorSql(QStringLiteral("select DescricaoAtividade from icatividade where recno=") +
                                    Q(f->AsString()),
                                Rede())
              : QString());
    });
}

// Sets the buttons of both tabs from the user's rights. The click methods and F3 read these
// enabled states again, so the buttons also serve as the record of the rights.
void TCadastroVendedor::AplicarDireitosAtividade() {
    const auto dir = [](const char *chave) { return VerificarDireito(QLatin1String(chave), false); };
    BtAtividadeIncluir->setEnabled(dir("vendedoratividadeincluir"));
    BtAtividadeAlterar->setEnabled(dir("vendedoratividadealterar"));
    // Saving has no right of its own: it follows from including or altering. With only the include
    // right, Incluir and Salvar are on and Alterar is off. The two buttons must be set first,
    // since this line reads them back. isEnabled is also false while a parent widget is disabled.
    BtAtividadeSalvar->setEnabled(BtAtividadeIncluir->isEnabled() || BtAtividadeAlterar->isEnabled());
    BtAtividadeExcluir->setEnabled(dir("vendedoratividadeexcluir"));
    BtRotinaIncluir->setEnabled(dir("vendedorrotinaincluir"));
    BtRotinaAlterar->setEnabled(dir("vendedorrotinaalterar"));
    BtRotinaSalvar->setEnabled(BtRotinaIncluir->isEnabled() || BtRotinaAlterar->isEnabled());
    BtRotinaExcluir->setEnabled(dir("vendedorrotinaexcluir"));
}

// ---- Activities ----

void TCadastroVendedor::AbrirAbaAtividade() {
    // An unsaved row is discarded, not saved, before the list is read again for the employee now
    // current.
    if (Pendente(*VendedorAtividade)) VendedorAtividade->Cancel();
    // The left join keeps a row whose activity is no longer in icatividade; it shows with a blank
    // name and can still be corrected or deleted. If the query fails, the fields are not touched.
    if (!AbreSql(*VendedorAtividade, Rede(),
                 QStringLiteral("select vendedoratividade.recno,vendedoratividade.id_vendedor,"
                                "vendedoratividade.id_atividade,icatividade.nomeatividade as nomeatividade from "
                                "vendedoratividade left join icatividade on "
                                "icatividade.recno=vendedoratividade.id_atividade where vendedoratividade.id_vendedor=") +
                     Q(IdVendedor()) + " order by icatividade.nomeatividade"))
        return;
    // Has to follow each opening, because it works on the fields the query has just produced.
    MostrarSoNome(*VendedorAtividade, QStringLiteral("nomeatividade"), QStringLiteral("Atividade (F3)"));
}

void TCadastroVendedor::BtAtividadeIncluirClick() {
    // The right is tested here as well, because this public method can be called without the
    // button. Without an employee id the new row would have no owner.
    if (!BtAtividadeIncluir->isEnabled() || IdVendedor().isEmpty()) return;
    // The list may not have been opened yet. If opening fails it stays inactive, and
    // IncluirNaLista then does nothing.
    if (!VendedorAtividade->Active()) AbrirAbaAtividade();
    IncluirNaLista(*VendedorAtividade, m_incluindoAtividade, DbgAtividade);
}

void TCadastroVendedor::BtAtividadeAlterarClick() { AlterarNaLista(*VendedorAtividade); }

void TCadastroVendedor::BtAtividadeSalvarClick() {
    // Post runs the BeforePost check, which can drop a row without a kind or refuse a duplicate.
    if (Pendente(*VendedorAtividade)) VendedorAtividade->Post();
}

void TCadastroVendedor::BtAtividadeExcluirClick() {
    ExcluirDaLista(*VendedorAtividade, QStringLiteral("nomeatividade"), ConfirmaExclusao);
}

// Also runs on a double click in the grid. The right parlivoatividadever is handed to the look-up;
// the alter right is checked in EscolherNaLista.
void TCadastroVendedor::AtividadeF3() {
    EscolherNaLista(*VendedorAtividade, BtAtividadeAlterar, QStringLiteral("icatividade"),
                    QStringLiteral("NomeAtividade"), QStringLiteral("Relação de Atividades"),
                    QStringLiteral("parlivoatividadever"), QStringLiteral("id_atividade"),
                    QStringLiteral("nomeatividade"));
}

void TCadastroVendedor::BtImportarSetorClick() {
    const QString id = IdVendedor();
    // While the employee's own record is being edited, its sector may not be saved yet, so the
    // import does not run.
    if (id.isEmpty() || Editando()) return;
    // The import adds the sector's activities that the employee lacks. If the sector has
    // activities 1, 2 and 5 and the employee already has 2, rows for 1 and 5 are inserted. This
    // SQL does not pass through the dataset, so BeforePost does not run and the "not exists" does
    // its work.
    sql::Field *setor = Vendedor->FindField(QStringLiteral("id_setor"));
    // One statement: two stations importing at once cannot give the same activity twice over
    // what is already there, and a failure leaves the list as it was.
    if (!ExecutaSql(QStringLiteral("insert into vendedoratividade (id_vendedor,id_atividade) select ") + Q(id) +
                        ",icatividade.recno from icatividade where icatividade.id_setor=" +
                        Q(setor ? setor->AsString() : QString()) +
                        " and not exists (select 1 from vendedoratividade va where va.id_vendedor=" + Q(id) +
                        " and va.id_atividade=icatividade.recno)",
                    Rede(), true))
        return;
    // The rows were written behind the dataset's back, so the list is read again to show them.
    // This also discards a row left pending in it.
    AbrirAbaAtividade();
    MostrarMensagem(ApelidoUsuario + QStringLiteral(" captura de atividades realizada com sucesso !!!"),
                    QStringLiteral("Sucesso"), QStringLiteral("OK"), Cor::Verde, DbgAtividade);
}

// ---- Routines ----

void TCadastroVendedor::AbrirAbaRotina() {
    // Same course as the activities list: drop the pending row, read the current employee's
    // routines, then hide all but the name. A routine missing from table rotina still appears,
    // with a blank name.
    if (Pendente(*VendedorRotina)) VendedorRotina->Cancel();
    if (!AbreSql(*VendedorRotina, Rede(),
                 QStringLiteral("select vendedorrotina.recno,vendedorrotina.id_vendedor,vendedorrotina.id_rotina,"
                                "rotina.descricao as descricao from vendedorrotina left join rotina on "
                                "rotina.recno=vendedorrotina.id_rotina where vendedorrotina.id_vendedor=") +
                     Q(IdVendedor()) + " order by rotina.descricao"))
        return;
    MostrarSoNome(*VendedorRotina, QStringLiteral("descricao"), QStringLiteral("Rotina (F3)"));
}

void TCadastroVendedor::BtRotinaIncluirClick() {
    // Same conditions as for activities: the include right and an employee to own the row.
    if (!BtRotinaIncluir->isEnabled() || IdVendedor().isEmpty()) return;
    if (!VendedorRotina->Active()) AbrirAbaRotina();
    IncluirNaLista(*VendedorRotina, m_incluindoRotina, DbgRotina);
}

void TCadastroVendedor::BtRotinaAlterarClick() { AlterarNaLista(*VendedorRotina); }

void TCadastroVendedor::BtRotinaSalvarClick() {
    if (Pendente(*VendedorRotina)) VendedorRotina->Post();
}

void TCadastroVendedor::BtRotinaExcluirClick() {
    // "descricao" is the joined name of the routine, used only in the question put to the user.
    ExcluirDaLista(*VendedorRotina, QStringLiteral("descricao"), ConfirmaExclusao);
}

void TCadastroVendedor::RotinaF3() {
    // Unlike activities, no right is named for the look-up; a stored row still needs the alter
    // button enabled.
    EscolherNaLista(*VendedorRotina, BtRotinaAlterar, QStringLiteral("rotina"), QStringLiteral("descricao"),
                    QStringLiteral("Rotinas de Trabalho"), QString(), QStringLiteral("id_rotina"),
                    QStringLiteral("descricao"));
}

}  // namespace zv
