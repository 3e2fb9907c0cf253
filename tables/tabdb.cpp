/*
 * Creates the table editor's datasets and attaches their behaviour as event handlers, so that
 * after construction the control flow comes from the dataset layer's events. Opening a dataset
 * binds the cell rules and the read-only columns, starting a row fills its defaults, and starting
 * an edit keeps the old name. Before a save in the main profiles, the rules run, the changed
 * columns are noted, passwords are sealed and a proposed id is confirmed under a lock; after the
 * write the lock goes, the audit lines are logged and a rename is cascaded. These steps pass state
 * through members and namespace-level variables, so every way out of a save (written, failed or
 * cancelled) has to release the lock. A handler refuses an operation by calling Abortar(), and the
 * code after such a call relies on it not returning.
 */
#include "tables/tabdb.h"

#include "base/funcoestexto.h"
#include "core/listas.h"
#include "core/senhasseladas.h"
#include "base/mensagens.h"
#include "base/segredos.h"
#include "core/variaveis.h"
#include "database/ganchosbanco.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/travabanco.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/ui/controles.h"
#include "tables/regrasgravar.h"
#include "tables/tabelasadmin.h"

#include <QtCore/QLocale>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

namespace zv {

// The destructor resets this to null when it points at the object being destroyed, so readers have
// to allow for null.
TTabela *Tabela = nullptr;
// Old name for the rename cascades of Convenio and ccustop: Alterar fills it, Gravado uses it, and
// Inserir and Cancel clear it. TabGen keeps its old names in DescricaoAnterior instead, by table.
QString ValorAnterior;
// Account and company of the last apportionment row saved. Gravado stores them and padroesNomeados
// proposes them for the next new row.
QString UltimaContaRateio, UltimaEmpresaRateio;
// The same carry-over for Kit: the header values of the last saved row start the next one.
QString UltimoKitCodigo, UltimoKitDescricao, UltimoKitEmpresa;
QString UltimaEmpresaBaixa;

namespace {

// The bare map, without triggering registration. The registering functions must insert through
// this one, not through Regras(). As a function-local static it exists from its first use,
// whatever the initialisation order of other files.
QHash<QString, RegraCampo> &RegrasRegistradas() {
    static QHash<QString, RegraCampo> regras;
    return regras;
}

void RegistrarRegrasTexto();

// Every rule of the data module, registered at the first use.
QHash<QString, RegraCampo> &Regras() {
    static bool registradas = false;
    if (!registradas) {
        // Set before the registering calls, so that a lookup made during registration finds the
        // flag true and does not start registering again.
        registradas = true;
        RegistrarRegrasTexto();
        RegistrarRegrasValidacao();
    }
    return RegrasRegistradas();
}

// Splits a comma list, trims each part and drops blank ones: "a, ,b" gives "a" and "b".
QStringList Lista(const char *texto) {
    QStringList r;
    for (const QString &p : QString::fromUtf8(texto).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty()) r << p.trimmed();
    return r;
}

// Sets a column of the new row when the table has it. A default is no typed value: the
// column's validators, which check what the user types, stay out of it.
void Definir(sql::Dataset &ds, const char *coluna, const QVariant &valor) {
    // A missing column is skipped silently, so one list of defaults can serve tables whose columns
    // differ.
    sql::Field *f = ds.FindField(QString::fromUtf8(coluna));
    if (!f) return;
    // Both handlers are taken out of the field for the duration of the write and put back on
    // either way out.
    const auto validar = std::exchange(f->OnValidate, nullptr);
    const auto mudar = std::exchange(f->OnChange, nullptr);
    try {
        f->SetValue(valor);
    } catch (...) {
        // Without this restore, a value the field rejects would leave it with no validation for
        // later typing.
        f->OnValidate = validar;
        f->OnChange = mudar;
        throw;
    }
    f->OnValidate = validar;
    f->OnChange = mudar;
}

// Largest id in use plus one: 41 gives 42. No lock is held here, so the result is only a proposal
// until confirmarNovoId checks it.
qint64 ProximoId(const QString &tabela, const QString &coluna) {
    return ObterUltimoId(tabela, QStringLiteral("rede"), coluna) + 1;
}

bool TemApostrofo(const QString &texto) { return texto.contains(QLatin1Char('\'')); }

// Empties the cell and tells the user, but does not abort. The calling rule decides whether the
// edit stops or goes on with an empty cell.
void RecusarApostrofo(sql::Field &campo) {
    campo.Clear();
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", não é permitido utilização de Apóstrofo !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
}

// The capitalised names keep none of ' % ; " \ `: a name holding one is refused when its cell
// is left, with the characters named, and never stored without them.
void RecusarCaracteresSql(const sql::Field &f, const QString &texto) {
    // If stripping the characters changes nothing, none was present. "AB;C" becomes "ABC", differs
    // from what was typed and is refused.
    if (RemoverCaracteresSql(texto) == texto) return;
    MostrarMensagem(ApelidoUsuario + RecusaCaracteresSql(f.DisplayLabel()), QStringLiteral("Atenção"),
                    QStringLiteral("OK"), Cor::Vermelho);
    Abortar();
}

// The text rules the presentations bind most.
void RegistrarRegrasTexto() {
    auto &r = RegrasRegistradas();
    // Each entry is a binder: it receives a field and installs an OnSetText handler on it. Binding
    // a second text rule to the same field replaces the first, so rules of this kind do not add
    // up. The handler itself has to store the text with SetAsString.
    r.insert(QStringLiteral("maiusculas"), [](sql::Field &campo) {
        campo.OnSetText = [](sql::Field &f, const QString &texto) {
            if (TemApostrofo(texto)) {
                RecusarApostrofo(f);
                Abortar();
            }
            // Apostrophes are dealt with above, where the cell is also cleared. A text refused
            // here leaves the field's value as it was.
            RecusarCaracteresSql(f, texto);
            f.SetAsString(ConverterMaiusculas(texto));
        };
    });
    // There is no separate apostrophe test: the character check covers it too, so the cell keeps
    // its old value instead of being cleared.
    r.insert(QStringLiteral("primaiuscula"), [](sql::Field &campo) {
        campo.OnSetText = [](sql::Field &f, const QString &texto) {
            RecusarCaracteresSql(f, texto);
            f.SetAsString(FormatarPrimeiraMaiuscula(texto));
        };
    });
    r.insert(QStringLiteral("firstupper"), [](sql::Field &campo) {
        campo.OnSetText = [](sql::Field &f, const QString &texto) {
            // Returns without aborting, unlike "maiusculas" and "semapostrofo": the cell ends up
            // empty and the edit continues.
            if (TemApostrofo(texto)) return RecusarApostrofo(f);
            RecusarCaracteresSql(f, texto);
            f.SetAsString(Aparar(FormatarPrimeiraMaiuscula(texto)));
        };
    });
    r.insert(QStringLiteral("semapostrofo"), [](sql::Field &campo) {
        campo.OnSetText = [](sql::Field &f, const QString &texto) {
            if (TemApostrofo(texto)) {
                RecusarApostrofo(f);
                Abortar();
            }
            f.SetAsString(texto);
        };
    });
    r.insert(QStringLiteral("branconao"), [](sql::Field &campo) {
        campo.OnSetText = [](sql::Field &f, const QString &texto) {
            if (texto.isEmpty()) {
                MostrarMensagem(f.DisplayLabel() + QStringLiteral(" não pode ficar em branco !!!"),
                                QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
                Abortar();
            }
            f.SetAsString(texto);
        };
    });
    // Differs from SetReadOnly in that the field still accepts the attempt and answers with a
    // message. The AgnHst dataset gets this rule on its writable columns at each opening.
    r.insert(QStringLiteral("readonly"), [](sql::Field &campo) {
        campo.OnSetText = [](sql::Field &, const QString &) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(" os campos em cinza não podem ser alterados !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
            Abortar();
        };
    });
}

}  // namespace

// Looks the rule up without regard to case, so "ReadOnly" finds "readonly". An unknown name
// returns false and leaves the field untouched.
bool VincularRegraCampo(const QString &nome, sql::Field &campo) {
    const auto it = Regras().constFind(nome.toLower());
    if (it == Regras().cend()) return false;
    (*it)(campo);
    return true;
}

// Inserts straight into the bare map, so it may run before or during the registration in Regras().
// A later insert under the same name replaces the earlier one, which means the text rules above
// overwrite a namesake added before the first lookup.
void RegistrarRegraCampo(const QString &nome, RegraCampo vincular) {
    RegrasRegistradas().insert(nome.toLower(), std::move(vincular));
}

// Maps a table to the column whose rename is carried to other rows. It is filled once, at the
// first call, and returned by modifiable reference. A table that is not listed yields an empty
// column name, which Alterar and Gravado take as having no name to track.
QHash<QString, QString> &ColunasCascata() {
    static QHash<QString, QString> colunas = [] {
        QHash<QString, QString> c;
        RegistrarColunasCascata(c);
        return c;
    }();
    return colunas;
}

// Tables whose id is proposed when a row starts and confirmed under a lock before it is written.
// Keys must be spelled as TabelaDoDataset returns them. "conta" and "pethabitacao" get their
// proposal from their own branches in padroesTabGen, but still need their entries here for the
// confirmation.
const QHash<QString, QString> &ColunasIdSequencial() {
    static const QHash<QString, QString> colunas{
        {QStringLiteral("conta"), QStringLiteral("id_ContaCorrente")},
        {QStringLiteral("maquina"), QStringLiteral("id_maquina")},
        {QStringLiteral("prodativ"), QStringLiteral("id_prodativ")},
        {QStringLiteral("indica"), QStringLiteral("id_indica")},
        {QStringLiteral("pethabitacao"), QStringLiteral("Id_Habitacao")},
        {QStringLiteral("funcao"), QStringLiteral("id_funcao")},
        {QStringLiteral("operador"), QStringLiteral("id_operador")},
        {QStringLiteral("pais"), QStringLiteral("id_pais")},
        {QStringLiteral("petlaboratorio"), QStringLiteral("Id_Laboratorio")},
    };
    return colunas;
}

// ------------------------------------------------------------------------ creation

TTabela::TTabela(TTabelasAdmin *editor) : QObject(editor), Editor(editor) {
    setObjectName(QStringLiteral("Tabela"));
    // The lower-case key is what makes Consulta() ignore case. Each dataset is a child of this
    // object, which therefore owns it.
    auto criar = [this](const QString &nome, const QString &sqlDeclarado) {
        auto *ds = new sql::Dataset(this);
        ds->setObjectName(nome);
        ds->SetSql(sqlDeclarado);
        m_consultas.insert(nome.toLower(), ds);
        return ds;
    };
    // These two have no SQL of their own and show whichever table is opened in them. Their
    // handlers therefore choose by TabelaDoDataset, while the other datasets are recognised by
    // pointer.
    TabGen = criar(QStringLiteral("TabGen"), QString());
    AuxGen = criar(QStringLiteral("AuxGen"), QString());
    ligarEventos(*TabGen, "Geral");
    ligarEventos(*AuxGen, "Aux");
// Runs once for each declared dataset. A calculated column written "total:real" loses its
// five-character suffix and becomes a Float field "total" of size 0; a plain "nome" becomes a
// String field of size 60. The read-only list is stored as a property because it is applied later,
// in AfterOpen. The profile is passed as a bare word and turned into text.
#define ZV_CRIAR_CONSULTA(nome, sqlDeclarado, calculados, leitura, eventos)                        \
    nome = criar(QStringLiteral(#nome), QStringLiteral(sqlDeclarado));                              \
    for (const QString &c : Lista(calculados)) {                                                    \
        const bool real = c.endsWith(QLatin1String(":real"));                                       \
        nome->AddCalcField(real ? c.chopped(5) : c, real ? sql::FieldType::Float : sql::FieldType::String, \
                           real ? 0 : 60);                                                          \
    }                                                                                              \
    nome->setProperty("colunasLeitura", Lista(leitura));                                           \
    ligarEventos(*nome, #eventos);
    ZV_CONSULTAS_TABELA(ZV_CRIAR_CONSULTA)
#undef ZV_CRIAR_CONSULTA
    // A centre's plans are read joined to the chart of accounts for their order; a plan added
    // or changed there is still a row of prisec.
    AuxPrisec->SetUpdateTable(QStringLiteral("prisec"));
    // Must stay after the datasets are created, since it uses Saldo.
    TabelaCreate();
}

TTabela::~TTabela() {
    // The comparison keeps the destruction of one module from clearing a pointer that already
    // refers to another.
    if (Tabela == this) Tabela = nullptr;
}

// Ignores case and returns null for an unknown name.
sql::Dataset *TTabela::Consulta(const QString &nome) const { return m_consultas.value(nome.toLower()); }

// Chooses the connection for a dataset, or null while there is no ZvDb. Saldo is tested first, so
// a "conexaolocal" property on it has no effect. A null dataset gets the network connection.
ConexaoBanco *ConexaoDoEditor(const TTabela &dados, const sql::Dataset *ds) {
    if (!ZvDb) return nullptr;
    if (ds == dados.Saldo) return EscolheConexao(&ZvDb->Tmp, &ZvDb->Rede);
    if (ds && ds->property("conexaolocal").toBool()) return EscolheConexao(&ZvDb->Local, &ZvDb->Rede);
    return &ZvDb->Rede;
}

void TTabela::TabelaCreate() {
    // Brazilian separators for every number and date the editor shows.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (ZvDb) {
        // The same choice ConexaoDoEditor makes for Saldo; the two have to change together. If the
        // connection fails, Saldo is left without one from here.
        ConexaoBanco *c = EscolheConexao(&ZvDb->Tmp, &ZvDb->Rede);
        if (c->Conectar()) Saldo->SetConnection(c->BancoSql());
    }
}

// Wires one dataset by its profile name. AfterOpen is set for every profile, "Nenhum" included;
// the rest depends on the comparisons below. A name that matches none of them still gets the
// common set at the end, so a misspelt profile raises no error.
void TTabela::ligarEventos(sql::Dataset &ds, const char *perfilTexto) {
    const QString perfil = QString::fromUtf8(perfilTexto);
    // Turns a member function into a handler bound to this object.
    auto h = [this](void (TTabela::*m)(sql::Dataset &)) {
        return [this, m](sql::Dataset &d) { (this->*m)(d); };
    };
    auto rolar = [this](sql::Dataset &d) { Scroll(&d); };
    // The named datasets' fixed read-only columns, set again at every opening.
    ds.AfterOpen = [this](sql::Dataset &d) {
        for (const QString &c : d.property("colunasLeitura").toStringList())
            if (sql::Field *f = d.FindField(c)) f->SetReadOnly(true);
        for (sql::Field *f : d.FieldList())
            if (f->Calculated()) f->SetReadOnly(true);
        if (&d == AgnHst)
            for (sql::Field *f : d.FieldList())
                if (!f->ReadOnly()) VincularRegraCampo(QStringLiteral("ReadOnly"), *f);
        // Bound before the masking below, so that a display handler installed by a declared rule
        // is found there and kept.
        VincularRegrasDeclaradas(d);
        // A stored password never shows in the grid; typing over its cell replaces it.
        const QString tabela = TabelaDoDataset(d);
        // Only the display text is masked; the field's value is untouched. An empty password stays
        // visibly empty, so the user can tell that none is stored.
        for (sql::Field *f : d.FieldList())
            if (!f->OnGetText && !TipoColunaSelada(tabela, f->FieldName()).isEmpty())
                f->OnGetText = [](sql::Field &, QString &texto, bool exibicao) {
                    if (exibicao && !texto.isEmpty()) texto = QStringLiteral("***");
                };
        // An opening with no row scrolls nowhere: the detail of the row shown before goes here.
        if (d.IsEmpty()) RecarregarDetalhe(d, true);
    };
    if (perfil == QLatin1String("Nenhum")) return;
    // Saving under this profile runs no rules, sealing or audit. A new row is let in only while
    // the dataset is empty.
    if (perfil == QLatin1String("Historico")) {
        ds.BeforeInsert = h(&TTabela::AborteInclusao);
        ds.AfterCancel = h(&TTabela::Cancel);
        return;
    }
    if (perfil == QLatin1String("Aux") || perfil == QLatin1String("Prisec")) {
        ds.BeforeInsert = h(&TTabela::AuxAntesIncluir);
        ds.BeforeEdit = h(&TTabela::AuxAntesEditar);
        ds.BeforeDelete = h(&TTabela::AuxAntesExcluir);
        ds.AfterInsert = h(&TTabela::AuxDepoisIncluir);
        ds.OnCalcFields = h(&TTabela::CalcFieldGenerico);
        // Prisec saves through AntesGravar, which gives AuxPrisec a short path of its own, and has
        // no after-post step.
        if (perfil == QLatin1String("Prisec")) {
            ds.BeforePost = h(&TTabela::AntesGravar);
            return;
        }
        // Detail rows run their "detalhe:" rules here instead of AntesGravar, so they get no audit
        // lines, sealing or id lock. Gravado still follows the write.
        ds.BeforePost = h(&TTabela::AuxAntesGravar);
        ds.AfterPost = h(&TTabela::Gravado);
        ds.BeforeCancel = h(&TTabela::AuxScroll);
        ds.AfterDelete = h(&TTabela::AuxDepoisExcluir);
        // Both events get the empty handler: moving through a detail must not clear the panels or
        // reload the detail itself.
        ds.BeforeScroll = ds.AfterScroll = h(&TTabela::AuxScroll);
        return;
    }
    // No BeforePost is wired, so a save here goes to Gravado without rules, sealing or audit
    // lines.
    if (perfil == QLatin1String("Bordero")) {
        ds.BeforeInsert = h(&TTabela::AntesIncluir);
        ds.AfterInsert = h(&TTabela::Inserir);
        ds.AfterEdit = h(&TTabela::Alterar);
        ds.AfterPost = h(&TTabela::Gravado);
        ds.AfterCancel = h(&TTabela::Cancel);
        ds.BeforeDelete = h(&TTabela::AntesExcluir);
        return;
    }
    // The common set; the profiles differ in the insert guard, the scroll and the calculation.
    if (perfil != QLatin1String("Kit")) ds.BeforeInsert = h(&TTabela::AntesIncluir);
    ds.AfterInsert = h(&TTabela::Inserir);
    ds.BeforeEdit = h(&TTabela::AntesEditar);
    ds.AfterEdit = h(&TTabela::Alterar);
    ds.BeforePost = h(&TTabela::AntesGravar);
    ds.AfterPost = h(&TTabela::Gravado);
    ds.AfterCancel = h(&TTabela::Cancel);
    ds.BeforeDelete = h(&TTabela::AntesExcluir);
    // Runs while the row being left is still current. The profiles that also set AfterScroll below
    // run the same handler again on the row arrived at.
    ds.BeforeScroll = rolar;
    if (perfil == QLatin1String("Geral")) ds.BeforeCancel = rolar;
    if (perfil == QLatin1String("Geral") || perfil == QLatin1String("Centro") || perfil == QLatin1String("Grade") ||
        perfil == QLatin1String("Kit"))
        ds.AfterScroll = rolar;
    // After a move only the TabelaRolada hook runs here, without the panels or the detail reload.
    if (perfil == QLatin1String("Dsst")) ds.AfterScroll = h(&TTabela::ScrollFigura);
    if (perfil == QLatin1String("Geral") || perfil == QLatin1String("Grade") || perfil == QLatin1String("Kit") ||
        perfil == QLatin1String("Calculo"))
        ds.OnCalcFields = h(&TTabela::CalcFieldGenerico);
    // A failed write lets go of the id lock before the layer reports it.
    ds.OnPostError = [this](sql::Dataset &, const QSqlError &erro) {
        soltarTrava();
        // Otherwise lines describing a change that was not written could be logged by the next
        // successful save.
        m_alteracoes.clear();
        sql::ReportError(QStringLiteral("Não foi possível gravar o registro: ") + erro.text());
    };
}

// Takes the table name from the SQL, or from the update table when the SQL yields none. Rules,
// defaults, sealing and cascades are all looked up by this name.
QString TTabela::TabelaDoDataset(const sql::Dataset &ds) {
    const QString t = TabelaDoSql(ds.Sql());
    return t.isEmpty() ? ds.UpdateTable().toLower() : t;
}

// Does nothing while the editor or its status bar is absent, so handlers can call it at any
// moment.
void TTabela::escreverStatus(int painel, const QString &texto) {
    if (!Editor || !Editor->Status) return;
    if (QLabel *p = Editor->Status->Painel(painel)) p->setText(texto);
}

// ------------------------------------------------------------------------ insert

void TTabela::AntesIncluir(sql::Dataset &) {
    // Having no editor counts as having no right to insert.
    if (!Editor || !Editor->IncluirDisponivel()) Abortar();
}

void TTabela::AborteInclusao(sql::Dataset &ds) {
    // Only the first row can be added: once the dataset holds any row, a new one is refused.
    if (!ds.IsEmpty() || !Editor || !Editor->IncluirDisponivel()) Abortar();
}

void TTabela::Inserir(sql::Dataset &ds) {
    ValorAnterior.clear();
    if (&ds == TabGen) {
        const QString tabela = TabelaDoDataset(ds);
        // Forgets the old name left by an earlier edit of this table; otherwise saving the new row
        // would cascade a rename from that name.
        LimparVar(tabela);
        padroesTabGen(ds, tabela);
    } else {
        padroesNomeados(ds);
    }
    // With null only the status panels are cleared; no detail is reloaded and the hook does not
    // run.
    Scroll(nullptr);
}

// One branch runs per table. A table with its own branch does not reach the sequential-id branch
// at the end, so it has to call id() itself if it needs a number.
void TTabela::padroesTabGen(sql::Dataset &ds, const QString &tabela) {
    // The optional second argument gives the table name to search under when it must be spelled
    // differently from the detected one.
    const auto id = [&](const char *coluna, const QString &daTabela = QString()) {
        Definir(ds, coluna, ProximoId(daTabela.isEmpty() ? tabela : daTabela, QString::fromUtf8(coluna)));
    };
    // An empty table starts at the base number, and after that the largest plus one is used. With
    // a base of 50, the first row gets 50; if the largest is 73, the next gets 74.
    const auto figura = [&](int base) {
        Definir(ds, "imfast", TabelaVazia(tabela, QStringLiteral("recno")) ? qint64(base)
                                                                           : ProximoId(tabela, QStringLiteral("imfast")));
    };
    const QString s = QStringLiteral("S"), n = QStringLiteral("N");
    if (tabela == QLatin1String("modulos")) {
        Definir(ds, "ativo", s);
    } else if (tabela == QLatin1String("imggrupofastfood")) {
        figura(QuantidadeGrupoBase);
    } else if (tabela == QLatin1String("imgfastfood")) {
        figura(QuantidadeAlimentosBase);
    } else if (tabela == QLatin1String("estoquepreco")) {
        Definir(ds, "codigo", QString());
        Definir(ds, "preco", 0);
        id("tabelacodigo");
    } else if (tabela == QLatin1String("pesquisaper")) {
        Definir(ds, "id_criador", IdVendedorUsuario);
        // Written as text and not through Definir, so the field's handlers stay active for this
        // value.
        if (sql::Field *f = ds.FindField(QStringLiteral("datacriacao"))) f->SetAsString(DataServidorTexto);
        Definir(ds, "tipo", QStringLiteral("sim ou não"));
    } else if (tabela == QLatin1String("conta")) {
        Definir(ds, "Tipo", QStringLiteral("C"));
        Definir(ds, "Ativa", s);
        Definir(ds, "AtivaVendas", s);
        Definir(ds, "tipoinscricao", QStringLiteral("J"));
        id("id_ContaCorrente");
    } else if (tabela == QLatin1String("tribpiscofins")) {
        Definir(ds, "Isento", n);
    } else if (tabela == QLatin1String("bomba")) {
        if (sql::Field *f = ds.FindField(QStringLiteral("Data"))) f->SetAsString(DataHoraServidorTexto);
        Definir(ds, "status", QStringLiteral("A"));
    } else if (tabela == QLatin1String("envelope")) {
        Definir(ds, "Usado", n);
    } else if (tabela == QLatin1String("pethabitacao")) {
        id("Id_Habitacao", QStringLiteral("PetHabitacao"));
    } else if (tabela == QLatin1String("correio")) {
        Definir(ds, "Usuario", ApelidoUsuario);
        if (sql::Field *f = ds.FindField(QStringLiteral("DataHoraCriacao"))) f->SetAsString(DataHoraServidorTexto);
        Definir(ds, "QuemConfirmou", QString());
    } else if (tabela == QLatin1String("ccustos")) {
        Definir(ds, "empresa", QString());
        Definir(ds, "tipox", QStringLiteral("A"));
        Definir(ds, "ativo", s);
    } else if (tabela.compare(QLatin1String("spede520_e530"), Qt::CaseInsensitive) == 0) {
        // An adjustment is read by company: a new one belongs to the company of the screen that opened it.
        if (Editor) Definir(ds, "empresa", Editor->ValorAbertura);
        // The register is recognised by a marker in the dataset's own SQL: a query containing
        // |E520| proposes "E520". AntesGravar repeats the test and overwrites whatever was typed.
        if (ds.Sql().contains(QLatin1String("|E520|"))) Definir(ds, "registro", QStringLiteral("E520"));
        else if (ds.Sql().contains(QLatin1String("|E530|"))) Definir(ds, "registro", QStringLiteral("E530"));
    } else if (tabela == QLatin1String("mesas")) {
        Definir(ds, "Situacao", QStringLiteral("L"));
        Definir(ds, "Fumante", n);
        Definir(ds, "PrecoPromocao", n);
    } else if (const auto it = ColunasIdSequencial().constFind(tabela); it != ColunasIdSequencial().cend()) {
        // The temporary UTF-8 buffer lives until the end of this statement, which is long enough
        // because id() uses the pointer only during the call.
        id(it->toUtf8().constData());
    }
}

// Defaults for the named datasets, recognised by pointer because each serves one purpose whatever
// its SQL says.
void TTabela::padroesNomeados(sql::Dataset &ds) {
    if (&ds == PetVacina) {
        Definir(ds, "dose", 1);
        Definir(ds, "tipo", QStringLiteral("Adulto"));
    } else if (&ds == DescConvenio) {
        Definir(ds, "id_convenio", ProximoId(QStringLiteral("descconvenio"), QStringLiteral("id_convenio")));
    } else if (&ds == PetMedicamento) {
        Definir(ds, "id_medicamento", ProximoId(QStringLiteral("petmedicamento"), QStringLiteral("Id_Medicamento")));
    } else if (&ds == SindicatoDstPrg) {
        // Ties the new detail row to the current SindicatoDsst row. If that dataset is closed or
        // has no recno, the link stays unset.
        if (sql::Field *f = SindicatoDsst->FindField(QStringLiteral("recno")); f && SindicatoDsst->Active())
            Definir(ds, "dsst", f->Value());
    } else if (&ds == Rateio) {
        Definir(ds, "secundario", UltimaContaRateio);
        Definir(ds, "empresarateio", UltimaEmpresaRateio);
        // Proposes what is still missing from 100% on the last account used, across all its
        // companies. With 60 already assigned, 40 is proposed.
        const double resto = 100.0 - SomarCampo(QStringLiteral("rateio"), QStringLiteral("percentual"),
                                                QStringLiteral(" where secundario=") + ColocarAspas(UltimaContaRateio),
                                                QStringLiteral("rede"));
        if (resto > 0) {
            Definir(ds, "percentual", resto);
        } else {
            // The last account is fully assigned, so a fresh apportionment begins: account and
            // company go blank and the percentage is 100.
            Definir(ds, "empresarateio", QString());
            Definir(ds, "secundario", QString());
            Definir(ds, "percentual", 100.0);
        }
    } else if (&ds == Kit) {
        Definir(ds, "kitcodigo", UltimoKitCodigo);
        Definir(ds, "descricao", UltimoKitDescricao);
        Definir(ds, "empresa", UltimoKitEmpresa);
        // Proposes the second choice offered for column 6, or an empty text when there are fewer
        // than two.
        const QStringList tipos = Editor ? Editor->ListaEscolhaColuna(6) : QStringList();
        Definir(ds, "tipopreco", tipos.size() > 1 ? tipos.at(1) : QString());
    } else if (&ds == Convenio) {
        Definir(ds, "tipo", QStringLiteral("CLINICA"));
        Definir(ds, "regrafaturamento", QStringLiteral("PAGAR REALIZADO"));
        Definir(ds, "tabelaprocedimento", QStringLiteral("PARTICULAR"));
        Definir(ds, "indicerelacionado", QStringLiteral("PARTICULAR"));
    } else if (&ds == ccustop) {
        Definir(ds, "empresa", QString());
        Definir(ds, "tipox", QStringLiteral("A"));
        Definir(ds, "ativo", QStringLiteral("S"));
    } else {
        escreverStatus(3, QString());
    }
}

// ------------------------------------------------------------------------ edit, save, cancel

void TTabela::AntesEditar(sql::Dataset &ds) {
    QWidget *grade = Editor ? Editor->GradePrincipal() : nullptr;
    if (!Editor || !Editor->AlterarDisponivel()) {
        // The editor's cancel comes before the message, so the editor has already left the
        // operation when the user reads it.
        if (Editor) Editor->CancelarClick();
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" você não tem direito a alterar este arquivo, operação abortada !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho, grade);
        Abortar();
    }
    // Runs before the edit starts, so it looks at the row's existing company. A missing column is
    // treated like a blank one.
    if (&ds == TabGen && TabelaDoDataset(ds) == QLatin1String("kitprocesso")) {
        const sql::Field *empresa = ds.FindField(QStringLiteral("empresa"));
        if (!empresa || empresa->AsString().trimmed().isEmpty()) {
            MostrarMensagem(ApelidoUsuario + QStringLiteral(" defina primeiro a empresa !!!"), QStringLiteral("Atenção"),
                            QStringLiteral("OK"), Cor::Vermelho, grade);
            Abortar();
        }
    }
}

void TTabela::Alterar(sql::Dataset &ds) {
    escreverStatus(3, QString());
    escreverStatus(0, QStringLiteral("Alteração"));
    if (&ds == Convenio) {
        // Read right after the edit begins, before the user types, so the current value is still
        // the old name.
        if (const sql::Field *f = ds.FindField(QStringLiteral("planosaude"))) ValorAnterior = f->AsString();
    } else if (&ds == ccustop) {
        if (const sql::Field *f = ds.FindField(QStringLiteral("descricao"))) ValorAnterior = f->AsString();
    } else if (&ds == TabGen && ds.State() == sql::DatasetState::Edit) {
        // The name a rename cascade needs: the stored value of the table's cascade column.
        const QString tabela = TabelaDoDataset(ds);
        const QString coluna = ColunasCascata().value(tabela);
        // A table without a cascade column stores nothing here.
        if (const sql::Field *f = coluna.isEmpty() ? nullptr : ds.FindField(coluna))
            DescricaoAnterior.insert(tabela, f->OldValue().toString());
    }
}

void TTabela::AntesGravar(sql::Dataset &ds) {
    QTableView *grade = Editor ? qobject_cast<QTableView *>(Editor->GradePrincipal()) : nullptr;
    // Drops lines left by a save that was abandoned after they were noted.
    m_alteracoes.clear();
    // Applies its rules and stops: no audit lines and no sealing for this dataset.
    if (&ds == AuxPrisec) {
        AplicarRegrasGravar(QStringLiteral("@AuxPrisec"), ds, Editor ? Editor->DbgQuery : nullptr);
        return;
    }
    const QString tabela = TabelaDoDataset(ds);
    if (&ds != TabGen) {
        // The "@" prefix keeps the rules of a named dataset apart from those of a table with the
        // same name. The error position is the main grid, as for TabGen.
        AplicarRegrasGravar(QLatin1Char('@') + ds.objectName(), ds, grade);
        anotarAlteracoes(ds, tabela);
        selarSenhas(ds, tabela);
        return;
    }
    AplicarRegrasGravar(tabela, ds, grade);
    // The order matters. The rules go first because they may refuse the save. Changes are noted
    // before sealing, because sealing rewrites the value and an untouched password that is merely
    // resealed would be listed as edited.
    anotarAlteracoes(ds, tabela);
    selarSenhas(ds, tabela);
    // The SPED adjustment rows opened on a register's marker belong to that register.
    if (sql::Field *registro = ds.FindField(QStringLiteral("registro"))) {
        if (ds.Sql().contains(QLatin1String("|E520|"))) registro->SetAsString(QStringLiteral("E520"));
        else if (ds.Sql().contains(QLatin1String("|E530|"))) registro->SetAsString(QStringLiteral("E530"));
    }
    // Comes last, so that a refusal by the rules or the sealing happens before the lock is taken
    // and the lock is held only for the write itself.
    if (ds.State() == sql::DatasetState::Insert && ColunasIdSequencial().contains(tabela))
        confirmarNovoId(ds, tabela);
}

// The id proposed when the row was started may have been taken by another station since:
// under one server lock, held until the row is written, a taken id becomes the largest + 1.
void TTabela::confirmarNovoId(sql::Dataset &ds, const QString &tabela) {
    const QString coluna = ColunasIdSequencial().value(tabela);
    sql::Field *f = ds.FindField(coluna);
    // Without the column there is nothing to confirm, and no lock is taken.
    if (!f) return;
    // Released explicitly first: the assignment below builds the new lock before destroying the
    // old one, so both would exist for a moment.
    soltarTrava();
    // One lock name per table, such as "zvid_conta", so numbering one table does not hold up
    // another.
    m_trava = std::make_unique<TravaBanco>(QStringLiteral("zvid_") + tabela);
    if (!m_trava->ObtidaOuAvisa(QStringLiteral("numeração de ") + tabela)) {
        m_trava.reset();
        Abortar();
    }
    // A proposed 42 is kept if the count is "0". If another station has stored 42 and the largest
    // is now 44, the row gets 45. A proposal of zero or less, or any answer other than "0", is
    // treated as taken.
    const qint64 proposto = f->AsLargeInt();
    const QString existe = proposto > 0 ? RetornaValorSql(QStringLiteral("select count(*) from ") + tabela +
                                                          " where " + coluna + "=" + QString::number(proposto))
                                        : QStringLiteral("1");
    if (existe != QLatin1String("0")) f->SetValue(ProximoId(tabela, coluna));
}

// Harmless when no lock is held, so every exit path can call it unconditionally.
void TTabela::soltarTrava() { m_trava.reset(); }

// The settings' passwords are written sealed: one typed, and one an earlier version left in
// clear. A station without the company's key refuses a typed one and leaves an old one as it is.
void TTabela::selarSenhas(sql::Dataset &ds, const QString &tabela) {
    for (sql::Field *f : ds.FieldList()) {
        if (f->Calculated()) continue;
        const QString tipo = TipoColunaSelada(tabela, f->FieldName());
        const QString valor = f->AsString();
        // The row's key where the rows are different companies: its seal is bound to it.
        const sql::Field *chave = ChaveLinhaSelo(tabela).isEmpty() ? nullptr : ds.FindField(ChaveLinhaSelo(tabela));
        const QString linha = chave ? chave->AsString() : QString();
        // The key the existing seal was bound to. A new row has no earlier key, so both are the
        // same there.
        const QString linhaAntes = chave && ds.State() != sql::DatasetState::Insert ? chave->OldValue().toString() : linha;
        // On an insert every value counts as typed, since there is no stored one to compare with.
        const bool digitada = ds.State() == sql::DatasetState::Insert || f->OldValue() != f->Value();
        // Skips columns that are not sealed, empty values, and untouched values already in the
        // current seal under the same row key. What goes on is typed text, an old form, or a seal
        // whose row changed key.
        if (tipo.isEmpty() || valor.isEmpty() || (SeloAtual(valor, tabela) && linha == linhaAntes && !digitada)) continue;
        if (!digitada && !TemChaveSenhas()) continue;
        QString clara, guardada, erro;
        ConexaoBanco *conexao = ConexaoPorTipo(tipo);
        // A seal whose row took another key is sealed again, bound to the new one; one of an
        // earlier version opens nowhere and stays as it is.
        const bool aberta = AbrirSenha(valor, tabela, f->FieldName(), clara, erro, digitada ? linha : linhaAntes);
        // Needs a connection, then the readable value, then a successful new seal. Only when all
        // three hold is the field rewritten.
        if (conexao && aberta &&
            SelarSenhaDigitada(*conexao, tabela, f->FieldName(), clara, guardada, erro, linha)) {
            f->SetAsString(guardada);
            continue;
        }
        // Failing to reseal an untouched value does not stop the save; otherwise a password the
        // user did not touch would block edits to other columns.
        if (!digitada) continue;
        // Released before the message, so that no lock is held while the user reads it.
        soltarTrava();
        MostrarMensagem(QStringLiteral("A senha de ") + f->DisplayLabel() + QStringLiteral(" não foi gravada: ") + erro,
                        QStringLiteral("Atenção"), QStringLiteral("OK"), Cor::Vermelho);
        Abortar();
    }
}

// The columns an edit changed, one audit line each, logged once the row is written.
void TTabela::anotarAlteracoes(sql::Dataset &ds, const QString &tabela) {
    // New rows produce no lines here.
    if (ds.State() != sql::DatasetState::Edit) return;
    QStringList linhas;
    for (const sql::Field *f : ds.FieldList()) {
        if (f->Calculated() || f->OldValue() == f->Value()) continue;
        // A secret column is still reported as changed, but both values appear as "***". Any other
        // column gives a line such as "Campo [cidade] (A) ==>  (B)".
        const bool secreto = ColunaSecreta(f->FieldName());
        linhas << QStringLiteral("Campo [") + f->FieldName() + QStringLiteral("] (") +
                      (secreto ? QStringLiteral("***") : f->OldValue().toString()) + QStringLiteral(") ==>  (") +
                      (secreto ? QStringLiteral("***") : f->Value().toString()) + QStringLiteral(")");
    }
    // Saving without a real change leaves the list empty, so Gravado logs nothing.
    if (linhas.isEmpty()) return;
    const sql::Field *recno = ds.FindField(QStringLiteral("recno"));
    // The line naming the table and the record goes last, after the column lines.
    linhas << QStringLiteral("Alteração ") + FormatarPrimeiraMaiuscula(tabela) + QStringLiteral(" (Registro=") +
                  (recno ? recno->AsString() : QString()) + QStringLiteral(")");
    m_alteracoes = linhas;
}

void TTabela::Gravado(sql::Dataset &ds) {
    // Released first, so that other stations do not wait through the logging and the cascade that
    // follow.
    soltarTrava();
    if (Editor) Editor->ContarRegistros();
    if (!m_alteracoes.isEmpty()) GravarLogBanco(QStringLiteral("Alteração Arquivo"), m_alteracoes.join(QStringLiteral("\r\n")));
    // Some profiles reach this handler without passing through AntesGravar; clearing keeps their
    // saves from logging these lines again.
    m_alteracoes.clear();
    escreverStatus(0, QStringLiteral("Gravado"));
    const auto texto = [&ds](const char *c) {
        const sql::Field *f = ds.FindField(QString::fromUtf8(c));
        return f ? f->AsString() : QString();
    };
    if (&ds == Rateio) {
        UltimaContaRateio = texto("secundario");
        UltimaEmpresaRateio = texto("empresarateio");
    } else if (&ds == Kit) {
        UltimoKitCodigo = texto("kitcodigo");
        UltimoKitDescricao = texto("descricao");
        UltimoKitEmpresa = texto("empresa");
    }
    // The business rows that hold the old name follow the rename.
    const auto novo = [&ds](const QString &coluna) {
        const sql::Field *f = coluna.isEmpty() ? nullptr : ds.FindField(coluna);
        return f ? f->AsString() : QString();
    };
    if (&ds == AuxGen) {
        const QString tabela = TabelaDoDataset(ds);
        // The kit tables have a follow-up of their own when saved as detail rows.
        if (tabela == QLatin1String("kitprima") || tabela == QLatin1String("kitprocesso")) GravadoKit(ds, tabela);
        LimparVar(tabela);
    } else if (&ds == TabGen) {
        const QString tabela = TabelaDoDataset(ds);
        // Has to be read before LimparVar below removes it.
        const QString antigo = DescricaoAnterior.value(tabela);
        LimparVar(tabela);
        RenomearEmCascata(tabela, antigo, novo(ColunasCascata().value(tabela)));
        if (tabela == QLatin1String("kitprima")) RecarregarDetalhe(ds, true);
    } else if (&ds == Convenio) {
        // The "@" keys name the dataset, as with the save rules, and the old name comes from
        // ValorAnterior, set in Alterar.
        RenomearEmCascata(QStringLiteral("@convenio"), ValorAnterior, novo(QStringLiteral("planosaude")));
    } else if (&ds == ccustop) {
        RenomearEmCascata(QStringLiteral("@ccustop"), ValorAnterior, novo(QStringLiteral("descricao")));
    }
}

void TTabela::Cancel(sql::Dataset &) {
    // A save can fail or be refused and then be cancelled, so the lock is dropped here too.
    soltarTrava();
    escreverStatus(0, QString());
    escreverStatus(3, QString());
    ValorAnterior.clear();
    Scroll(nullptr);
}

// Panels first; the picture of the row and the detail reload of the tables that have them
// join here through TabelaRolada.
void TTabela::Scroll(sql::Dataset *ds) {
    escreverStatus(0, QString());
    escreverStatus(3, QString());
    // Null is how Inserir and Cancel ask for the panels alone.
    if (!ds) return;
    RecarregarDetalhe(*ds, false);
    // An optional hook. Where both scroll events are wired it runs twice per move, first for the
    // row being left and then for the new one, so it has to tolerate both.
    if (TabelaRolada) TabelaRolada(*ds);
}

void TTabela::ScrollFigura(sql::Dataset &ds) {
    if (TabelaRolada) TabelaRolada(ds);
}

void TTabela::CalcFieldGenerico(sql::Dataset &ds) {
    // The standard calculations run first, so the optional hook can use or replace their results.
    CalcularCamposPadrao(*this, ds);
    if (CalcularCampos) CalcularCampos(ds);
}

void TTabela::LimparVar(const QString &tabela) { DescricaoAnterior.remove(tabela); }

void TTabela::AntesExcluir(sql::Dataset &ds) { VerificarExclusao(*this, ds); }
void TTabela::Deletado(sql::Dataset &) {
    ValorAnterior.clear();
    if (Editor) Editor->ContarRegistros();
}
void TTabela::AuxAntesGravar(sql::Dataset &ds) {
    // The "detalhe:" prefix lets a table have different rules as a detail and as the main table,
    // for example "detalhe:kitprima" beside "kitprima".
    AplicarRegrasGravar(QStringLiteral("detalhe:") + TabelaDoDataset(ds), ds, Editor ? Editor->DbgQuery : nullptr);
}
// Empty on purpose of the wiring above: the detail profile points its scroll and cancel events
// here so that they change nothing.
void TTabela::AuxScroll(sql::Dataset &) {}

}  // namespace zv
