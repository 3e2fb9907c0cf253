// The filter panel of the production screen: its criteria become the list's condition and
// the text that says what the list holds.
#include "base/funcoesdata.h"
#include "core/funcoesform.h"
#include "platform/ui/censo.h"
#include "platform/comum/eabort.h"
#include "platform/sql/ligacaograde.h"
#include "platform/ui/controles.h"
#include "platform/ui/tela.h"
#include "production/PdArq.h"
#include "production/PdInterno.h"
#include "production/PdMov.h"
#include "shell/frames.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace zv {

using namespace producao;

namespace {
// A date of the panel counts as typed when its day is.
bool Preenchida(const QLineEdit *e) {
    // An input mask keeps its separators in text(), so an untouched date field reads "//" and
    // isEmpty() alone would take it for typed. The first character settles it: "05/03/2024" begins
    // with a digit and counts, while "//" or "/03/2024" does not.
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isDigit();
}
}  // namespace

// Builds the panel once, hidden, and fills the form's pointers to its inputs. A row and column
// cursor shared by the local lambdas places the widgets, so the order of the calls below is the
// order on screen. Object names repeat the member names.
void TMovimentoProducao::CriarFiltro() {
    PnFiltro = new ui::ZvPainel(this);
    PnFiltro->setObjectName(QStringLiteral("PnFiltro"));
    PnFiltro->setAutoFillBackground(true);
    auto *grade = new QGridLayout(PnFiltro);
    auto *titulo = new QLabel(QStringLiteral("Filtrar"), PnFiltro);
    titulo->setObjectName(QStringLiteral("LbFiltro"));
    titulo->setAlignment(Qt::AlignCenter);
    grade->addWidget(titulo, 0, 0, 1, 4);
    // linha is the grid row and coluna the pair within it, 0 or 1. A pair takes two grid columns,
    // label then input, so pair 1 sits in columns 2 and 3. Row 0 belongs to the title.
    int linha = 1, coluna = 0;
    auto campo = [&](QWidget *w, const char *nome, const QString &rotulo) {
        w->setObjectName(QLatin1String(nome));
        // The form itself watches the events of these inputs. The line edits inside the two frames
        // further down do not pass through campo and get no such filter here.
        w->installEventFilter(this);
        grade->addWidget(new QLabel(rotulo, PnFiltro), linha, coluna * 2);
        grade->addWidget(w, linha, coluna * 2 + 1);
        if (++coluna == 2) coluna = 0, ++linha;
        return w;
    };
    auto texto = [&](const char *nome, const QString &rotulo) {
        // campo hands back the very widget it was given, so the static cast returns to the type
        // created in the same expression.
        return static_cast<QLineEdit *>(campo(new QLineEdit(PnFiltro), nome, rotulo));
    };
    auto data = [&](const char *nome, const QString &rotulo, bool hora) {
        QLineEdit *e = texto(nome, rotulo);
        // The underscore is only the blank shown on screen; text() leaves blanks out but keeps the
        // slashes and the colon. Code that reads these fields must therefore test them with
        // Preenchida and not with isEmpty().
        e->setInputMask(hora ? QStringLiteral("99/99/9999 99:99;_") : QStringLiteral("99/99/9999;_"));
        return e;
    };
    auto combo = [&](const char *nome, const QString &rotulo) {
        auto *c = static_cast<QComboBox *>(campo(new QComboBox(PnFiltro), nome, rotulo));
        c->setMinimumWidth(140);
        return c;
    };
    DocumentoFiltro = texto("DocumentoFiltro", QStringLiteral("Número"));
    EmpresaFiltro = combo("EmpresaFiltro", QStringLiteral("Empresa"));
    NotaFiscalFiltro = texto("NotaFiscalFiltro", QStringLiteral("Nota Fiscal"));
    RecnoFiltro = texto("RecnoFiltro", QStringLiteral("Registro"));
    EmissaoInicioFiltro = data("EmissaoInicioFiltro", QStringLiteral("Emissão Início"), false);
    EmissaoFimFiltro = data("EmissaoFimFiltro", QStringLiteral("Emissão Fim"), false);
    PrazoInicioFiltro = data("PrazoInicioFiltro", QStringLiteral("Prazo Início"), false);
    PrazoFimFiltro = data("PrazoFimFiltro", QStringLiteral("Prazo Fim"), false);
    ConclusaoInicioFiltro = data("ConclusaoInicioFiltro", QStringLiteral("Conclusão Início"), true);
    ConclusaoFimFiltro = data("ConclusaoFimFiltro", QStringLiteral("Conclusão Fim"), true);
    ClienteFiltro = texto("ClienteFiltro", QStringLiteral("Cliente"));
    FuncionarioFiltro = combo("FuncionarioFiltro", QStringLiteral("Funcionário"));
    DestinoFiltro = combo("DestinoFiltro", QStringLiteral("Destino"));
    OcorrenciaFiltro = combo("OcorrenciaFiltro", QStringLiteral("Situação"));
    OrcamentoFt = texto("OrcamentoFt", QStringLiteral("Orçamento"));
    TituloFt = texto("TituloFt", QStringLiteral("Titulo"));
    ResponsavelFiltro = combo("ResponsavelFiltro", QStringLiteral("Responsável"));
    ObjetoFt = texto("ObjetoFt", QStringLiteral("Objeto"));
    UsuarioFt = texto("UsuarioFt", QStringLiteral("Usuário"));
    // Closes a half-filled row so that the check boxes start on a fresh one. The nineteen fields
    // above fill nine rows and half of the tenth, so coluna is 1 here and linha moves from 10 to
    // 11.
    if (coluna) coluna = 0, ++linha;

    // A check box carries its own text, so it spans both columns of a pair and needs no label. It
    // advances the same cursor as campo.
    auto marca = [&](const char *nome, const QString &rotulo) {
        auto *c = new QCheckBox(rotulo, PnFiltro);
        c->setObjectName(QLatin1String(nome));
        grade->addWidget(c, linha, coluna * 2, 1, 2);
        if (++coluna == 2) coluna = 0, ++linha;
        return c;
    };
    CkNaoConcluida = marca("CkNaoConcluida", QStringLiteral("Ordem de Produção não Concluídas"));
    CkLucroNegativo = marca("CkLucroNegativo", QStringLiteral("Lucro Negativo"));
    CkAtraso = marca("CkAtraso", QStringLiteral("Ordem de Produção Atrasadas"));
    Ck50 = marca("Ck50", QStringLiteral("Mostrar 50 Registros"));
    // Four boxes fill two rows exactly and leave nothing to close; the test matters once their
    // number becomes odd.
    if (coluna) coluna = 0, ++linha;
    // Only creates the button and puts it in its group. Placing it is left to the caller, because
    // the frames have grids of their own.
    auto radio = [](const char *nome, const QString &rotulo, QWidget *pai, QButtonGroup *grupo) {
        auto *r = new QRadioButton(rotulo, pai);
        r->setObjectName(QLatin1String(nome));
        grupo->addButton(r);
        return r;
    };
    // This group keeps Qt's default exclusivity, so one direction is chosen from the start and
    // clicking the other replaces it. The two groups in the frames work differently.
    auto *sentido = new QButtonGroup(PnFiltro);
    CkDecrescente = radio("CkDecrescente", QStringLiteral("Decrescente"), PnFiltro, sentido);
    CkCrescente = radio("CkCrescente", QStringLiteral("Crescente"), PnFiltro, sentido);
    CkCrescente->setChecked(true);
    grade->addWidget(CkDecrescente, linha, 0, 1, 2);
    grade->addWidget(CkCrescente, linha++, 2, 1, 2);

    // Raw materials and process steps, each in its frame.
    auto *materia = new QGroupBox(QStringLiteral(" Matéria Prima "), PnFiltro);
    auto *lm = new QGridLayout(materia);
    CodigoFiltro = new QLineEdit(materia);
    CodigoFiltro->setObjectName(QStringLiteral("CodigoFiltro"));
    lm->addWidget(new QLabel(QStringLiteral("Código"), materia), 0, 0);
    lm->addWidget(CodigoFiltro, 0, 1);
    auto *gm = new QButtonGroup(materia);
    gm->setExclusive(false);  // "Limpar Campos" unchecks them all
    CkPendente = radio("CkPendente", QStringLiteral("Pendente"), materia, gm);
    CkConcluido = radio("CkConcluido", QStringLiteral("Concluído"), materia, gm);
    CkPendenteConcluido = radio("CkPendenteConcluido", QStringLiteral("Pendente e Concluído"), materia, gm);
    auto *processos = new QGroupBox(QStringLiteral(" Processos "), PnFiltro);
    auto *lp = new QGridLayout(processos);
    AtividadeFiltro = new QLineEdit(processos);
    MaquinaFiltro = new QLineEdit(processos);
    OperadorFiltro = new QLineEdit(processos);
    AtividadeFiltro->setObjectName(QStringLiteral("AtividadeFiltro"));
    MaquinaFiltro->setObjectName(QStringLiteral("MaquinaFiltro"));
    OperadorFiltro->setObjectName(QStringLiteral("OperadorFiltro"));
    auto *gp = new QButtonGroup(processos);
    gp->setExclusive(false);
    CkProcessoConcluido = radio("CkProcessoConcluido", QStringLiteral("Processo Concluído"), processos, gp);
    CkProcessoPendente = radio("CkProcessoPendente", QStringLiteral("Processo Pendente"), processos, gp);
    CkAmbos = radio("CkAmbos", QStringLiteral("Pendente e Concluído"), processos, gp);
    // Each frame's choices still exclude one another.
    for (QButtonGroup *g : {gm, gp})
        connect(g, &QButtonGroup::buttonToggled, this, [g](QAbstractButton *b, bool marcado) {
            if (!marcado) return;
            for (QAbstractButton *outro : g->buttons())
                if (outro != b) outro->setChecked(false);
        });
    const struct {
        QLineEdit *e;
        const char *rotulo;
    } textosProcesso[] = {{AtividadeFiltro, "Atividade"}, {MaquinaFiltro, "Máquina"}, {OperadorFiltro, "Operador"}};
    // One row counter serves the whole frame: the three texts take rows 0 to 2 and the three
    // choices continue in rows 3 to 5.
    int l = 0;
    for (const auto &t : textosProcesso) {
        // The labels are narrow strings with accented letters, as in "Máquina", so they are read
        // as UTF-8; Latin-1 would garble them.
        lp->addWidget(new QLabel(QString::fromUtf8(t.rotulo), processos), l, 0);
        lp->addWidget(t.e, l++, 1);
    }
    for (QRadioButton *r : {CkProcessoConcluido, CkProcessoPendente, CkAmbos}) lp->addWidget(r, l++, 0, 1, 2);
    // Row 0 of the raw material frame already holds the code field.
    l = 1;
    for (QRadioButton *r : {CkPendente, CkConcluido, CkPendenteConcluido}) lm->addWidget(r, l++, 0, 1, 2);
    grade->addWidget(materia, linha, 0, 1, 2);
    grade->addWidget(processos, linha++, 2, 1, 2);

    auto botao = [&](const char *nome, const QString &rotulo, const QString &dica) {
        auto *b = new QToolButton(PnFiltro);
        b->setObjectName(QLatin1String(nome));
        b->setText(rotulo);
        b->setToolTip(dica);
        return b;
    };
    FiltroSiga = botao("FiltroSiga", QStringLiteral("Filtrar"), QStringLiteral("Filtrar Agora"));
    LimpaCampos = botao("LimpaCampos", QStringLiteral("&Limpar Campos"), QStringLiteral("Limpar Campos do Filtro"));
    CancelaFiltro = botao("CancelaFiltro", QStringLiteral("&Anular Filtro"), QStringLiteral("Cancela Filtro"));
    SaidaObjetos = botao("SaidaObjetos", QStringLiteral("Esc"), QString());
    Del = botao("Del", QStringLiteral("Del"), QStringLiteral("Click no Campo e Tecle DEL"));
    auto *botoes = new QHBoxLayout;
    for (QToolButton *b : {FiltroSiga, LimpaCampos, CancelaFiltro, Del, SaidaObjetos}) botoes->addWidget(b);
    grade->addLayout(botoes, linha, 0, 1, 4);
    // Both buttons work only while the panel is open: FiltroOffClick enables them and
    // SaidaObjetosClick disables them again.
    CancelaFiltro->setEnabled(false);
    LimpaCampos->setEnabled(false);
    PnFiltro->adjustSize();
    // An explicit hide also makes isHidden() true, which FiltroSigaClick relies on to tell whether
    // the panel is open.
    PnFiltro->hide();
    // The criteria choose what is listed: they are not data to store.
    for (QWidget *w : PnFiltro->findChildren<QWidget *>())
        if (ui::EhEntrada(w)) ui::NaoSaoDados(w);
}

// Reloads the choices of the five combos and leaves each without a selection, so calling it drops
// whatever was chosen before.
void TMovimentoProducao::PreencherCombosFiltro() {
    auto encher = [](QComboBox *c, const QStringList &itens) {
        c->clear();
        c->addItems(itens);
        // Qt selects the first item when an empty combo is filled. Without this reset
        // currentText() would return that item, and FiltroSigaClick would turn it into a criterion
        // nobody chose.
        c->setCurrentIndex(-1);
    };
    auto lista = [](const QString &sql) {
        QStringList itens;
        QSqlQuery q;
        // When the query cannot be opened the list stays empty and so does the combo; the panel
        // remains usable with the other criteria.
        if (AbreSql(q, Rede(), sql))
            while (q.next()) itens << q.value(0).toString();
        return itens;
    };
    encher(EmpresaFiltro, Variaveis ? Variaveis->EmpresaVisivel : QStringList());
    // Employees who have left are not offered. A leaving date before 1900 counts as no date at
    // all, the same as null.
    encher(FuncionarioFiltro,
           lista(QStringLiteral("select distinct nome from vendedor where (demissao is null or "
                                "demissao<'1900-01-01') order by nome")));
    encher(DestinoFiltro, lista(QStringLiteral("select destino from destino order by destino")));
    encher(OcorrenciaFiltro, lista(QStringLiteral("select ocorrencia from tabocor order by ocorrencia")));
    encher(ResponsavelFiltro, lista(QStringLiteral("select operador from operador order by operador")));
}

// Opens the panel. An edit in progress on the production dataset is cancelled first, since
// applying a filter rebuilds the list under it. BtFiltro stays disabled until the panel is closed,
// so it cannot be opened twice.
void TMovimentoProducao::FiltroOffClick() {
    BtFiltro->setEnabled(false);
    if (sql::EmEdicao(ProducaoDb->Producao)) ProducaoDb->Producao->Cancel();
    CancelaFiltro->setEnabled(true);
    LimpaCampos->setEnabled(true);
    MostrarNoCentro(PnFiltro, DocumentoFiltro);
}

// Closes the panel and gives the grid back its focus. The sender serves only as a flag: null means
// that the action under way must end with Abortar, which is why that call comes after all the
// restoring.
void TMovimentoProducao::SaidaObjetosClick(QObject *sender) {
    CancelaFiltro->setEnabled(false);
    LimpaCampos->setEnabled(false);
    FiltroSiga->setText(QStringLiteral("Filtrar"));
    PnFiltro->hide();
    // With no current row, currentIndex().row() is -1 and max turns it into 0, so the first row is
    // taken. A grid without model or rows is left alone.
    if (auto *m = DbgProducao->model(); m && m->rowCount() > 0)
        DbgProducao->setCurrentIndex(m->index(std::max(0, DbgProducao->currentIndex().row()), 0));
    BtFiltro->setEnabled(true);
    DbgProducao->setFocus();
    if (!sender) Abortar();
}

// Rebuilds all conditions from the panel's present state, never from the previous ones, then
// reloads the list. Criteria on the order go to CriteriosFiltro, those on raw materials to
// CondicaoMatPrima and those on steps to CondicaoProcesso, while DescricaoFiltro gathers the
// readable text of all three.
void TMovimentoProducao::FiltroSigaClick(QObject *sender) {
    CriteriosFiltro.clear();
    DescricaoFiltro.clear();
    CondicaoProcesso.clear();
    CondicaoMatPrima.clear();
    ui::CursorEspera();
    // The destructor restores the cursor on every way out, including an exception raised by the
    // date checks or by the queries.
    struct Normal {
        ~Normal() { ui::CursorNormal(); }
    } normal;
    if (Preenchida(EmissaoInicioFiltro)) ValidarData(EmissaoInicioFiltro->text(), QStringLiteral("a data Inicial"), EmissaoInicioFiltro);
    if (Preenchida(EmissaoFimFiltro)) ValidarData(EmissaoFimFiltro->text(), QStringLiteral("a data Final"), EmissaoFimFiltro);

    const QString t = TabelaProducao;
    // The kind of order shown comes first and is not mentioned in the description. The parentheses
    // around the two production types matter: further criteria are appended with "and", which
    // binds tighter than "or".
    if (MostraOrcamento()) CriteriosFiltro = t + ".Tipo=" + Q(QStringLiteral("3"));
    else if (MostraProducao())
        CriteriosFiltro = "(" + t + ".Tipo=" + Q(QStringLiteral("Z")) + " or " + t + ".Tipo=" + Q(QStringLiteral("Y")) + ")";
    TProducaoDb *db = ProducaoDb;
    // Negative profit is tested record by record on the client and not in SQL, so it adds nothing
    // to CriteriosFiltro or to the description. When the box is off, FiltrarEmpresas is called
    // instead.
    if (CkLucroNegativo->isChecked()) {
        db->Producao->OnFilterRecord = [this](sql::Dataset &) { return ConverterTextoReal(LucroReal->text()) < 0; };
        db->Producao->SetFiltered(true);
    } else {
        db->FiltrarEmpresas();
    }
    // The separator is written only when something is already there, so the first condition stands
    // without a leading "and": A, then "A and B". Each condition must bring its own parentheses if
    // it contains an "or".
    auto juntar = [](QString &destino, const QString &condicao) {
        destino += (destino.isEmpty() ? QString() : QStringLiteral(" and ")) + condicao;
    };
    // Condition and description are added together so that the text cannot drift from what is
    // selected.
    auto criterio = [&](const QString &condicao, const QString &descricao) {
        juntar(CriteriosFiltro, condicao);
        DescricaoFiltro += descricao;
    };
    // Typed text is matched as text: the pattern's own characters are escaped.
    auto comeca = [](const QString &texto) { return Q(EscaparLike(texto) + "%"); };
    // Drops trailing spaces only: " 12 " becomes " 12". The fields read with trimmed() lose the
    // leading ones as well.
    auto semFim = [](const QLineEdit *e) {
        QString x = e->text();
        while (x.endsWith(QLatin1Char(' '))) x.chop(1);
        return x;
    };
    // An order is open when its conclusion is empty or null. The late and the not concluded boxes
    // share this text; with both checked it appears twice, which does not change the result.
    const QString vazia = "(" + t + ".Conclusao=" + Q(QString()) + " or " + t + ".Conclusao is null)";
    // The number is searched anywhere and not only at the start: 12 also finds 3125.
    if (const QString x = semFim(DocumentoFiltro); !x.isEmpty())
        criterio(t + ".Numero like " + Q("%" + EscaparLike(x) + "%"), "(Numero=" + x + ")");
    if (const QString x = semFim(RecnoFiltro); !x.isEmpty()) criterio(t + ".recno=" + Q(x + "%"), "(Registro=" + x + ")");
    if (const QString x = semFim(OrcamentoFt); !x.isEmpty())
        criterio(t + ".orcamentoorigem like " + comeca(x), "(Orçamento=" + x + ")");
    if (const QString x = semFim(ObjetoFt); !x.isEmpty()) criterio(t + ".placa like " + comeca(x), "(Objeto=" + x + ")");
    // Late means due strictly before today and still open, so an order due today is not listed.
    if (CkAtraso->isChecked())
        criterio(t + ".PrazoEntrega<" + Q(Hoje().toString(QStringLiteral("yyyy-MM-dd"))) + " and " + vazia,
                 QStringLiteral("(Em atraso)"));
    if (CkNaoConcluida->isChecked()) criterio(vazia, QStringLiteral("(Não Concluída)"));
    if (Preenchida(EmissaoInicioFiltro))
        criterio(t + ".Data>=" + FormatarDataSql(EmissaoInicioFiltro->text()), "(Data>=" + EmissaoInicioFiltro->text() + ")");
    if (Preenchida(EmissaoFimFiltro))
        criterio(t + ".Data<=" + FormatarDataSql(EmissaoFimFiltro->text()), "(Data<=" + EmissaoFimFiltro->text() + ")");
    // These columns all use the same prefix match, so typing "Mar" finds "Maria" and "Marcos". The
    // texts are held by value because text() and currentText() return temporaries. A combo with no
    // selection gives an empty text and is skipped.
    const struct {
        QString texto;
        const char *coluna, *rotulo;
    } comecos[] = {
        {ClienteFiltro->text().trimmed(), "Cliente", "Cliente"},
        {TituloFt->text().trimmed(), "titulo", "Titulo"},
        {DestinoFiltro->currentText(), "Destino", "Destino"},
        {FuncionarioFiltro->currentText(), "Vendedor", "Vendedor"},
        {EmpresaFiltro->currentText(), "Empresa", "Empresa"},
        {NotaFiscalFiltro->text().trimmed(), "NF", "Nota Fiscal"},
        {ResponsavelFiltro->currentText(), "Responsavel", "Responsavel"},
        {OcorrenciaFiltro->currentText(), "Ocorrencia", "Ocorrencia"},
    };
    for (const auto &c : comecos)
        if (!c.texto.isEmpty())
            criterio(t + "." + QLatin1String(c.coluna) + " like " + comeca(c.texto),
                     "(" + QString::fromUtf8(c.rotulo) + "=" + c.texto + ")");
    if (Preenchida(PrazoInicioFiltro))
        criterio(t + ".PrazoEntrega>=" + FormatarDataSql(PrazoInicioFiltro->text()), "(Prazo>=" + PrazoInicioFiltro->text() + ")");
    if (Preenchida(PrazoFimFiltro))
        criterio(t + ".PrazoEntrega<=" + FormatarDataSql(PrazoFimFiltro->text()), "(Prazo<=" + PrazoFimFiltro->text() + ")");
    // These fields also take hours. The condition uses what ExtrairDataTexto takes from the text,
    // while the description shows the text as typed.
    if (Preenchida(ConclusaoInicioFiltro))
        criterio(t + ".Conclusao>=" + FormatarDataSql(ExtrairDataTexto(ConclusaoInicioFiltro->text())),
                 "(Conclusão>=" + ConclusaoInicioFiltro->text() + ")");
    if (Preenchida(ConclusaoFimFiltro))
        criterio(t + ".Conclusao<=" + FormatarDataSql(ExtrairDataTexto(ConclusaoFimFiltro->text())),
                 "(Conclusão<=" + ConclusaoFimFiltro->text() + ")");

    // Bounds outside any ordinary date, so the null test beside them decides. A step finished in
    // 2024 is neither before 1859 nor null, hence not pending; it is not null, hence concluded. A
    // null date gives the reverse.
    const QString nunca = Q(QStringLiteral("1859-04-12 17:00")), sempre = Q(QStringLiteral("3000-04-12 17:00"));
    if (const QString x = CodigoFiltro->text().trimmed(); !x.isEmpty()) {
        juntar(CondicaoMatPrima, " matprima.codigo like " + comeca(x));
        DescricaoFiltro += "(Cod Mat Prima=" + x + ")";
    }
    // Only the two single choices have a branch. "Pendente e Concluído" needs none: checking it
    // unchecks the others, and no condition on the date is added.
    if (CkPendente->isChecked()) {
        juntar(CondicaoMatPrima, "( matprima.dataconclusao < " + nunca + " or matprima.dataconclusao is null)");
        DescricaoFiltro += QStringLiteral("(Pendente)");
    }
    if (CkConcluido->isChecked()) {
        juntar(CondicaoMatPrima, "( matprima.dataconclusao > " + sempre + " or matprima.dataconclusao is not null)");
        DescricaoFiltro += QStringLiteral("(Concluído)");
    }
    // Steps are matched by the names of their activity, machine and operator.
    if (CkProcessoPendente->isChecked()) {
        juntar(CondicaoProcesso, "( p.Fim < " + nunca + " or p.Fim is null)");
        DescricaoFiltro += QStringLiteral("(Pendente)");
    }
    if (CkProcessoConcluido->isChecked()) {
        juntar(CondicaoProcesso, "( p.Fim > " + sempre + " or p.Fim is not null)");
        DescricaoFiltro += QStringLiteral("(Concluído)");
    }
    const struct {
        const QLineEdit *e;
        const char *coluna, *rotulo;
    } passos[] = {{AtividadeFiltro, "a.atividade", "Atividade"},
                  {MaquinaFiltro, "m.maquina", "Maquina"},
                  {OperadorFiltro, "o.operador", "Operador"}};
    for (const auto &p : passos)
        if (const QString x = p.e->text().trimmed(); !x.isEmpty()) {
            juntar(CondicaoProcesso, " " + QLatin1String(p.coluna) + " like " + comeca(x));
            DescricaoFiltro += "(" + QLatin1String(p.rotulo) + "=" + x + ")";
        }

    if (!CriteriosFiltro.isEmpty()) {
        BtFiltro->setText(QStringLiteral("&Filtro on"));
        BtFiltro->setIcon(FiguraShell(QStringLiteral("FiltroAtivo32"), QSize(32, 32)));
        // The fixed condition of the view always stays in force. With base "A" and criteria "B and
        // C" the list gets "A and (B and C)"; without a base the criteria stand alone.
        CondicaoLista = CondicaoBase.isEmpty() ? CriteriosFiltro : CondicaoBase + " and (" + CriteriosFiltro + ")";
    } else {
        BtFiltro->setText(QStringLiteral("&Filtro off"));
        BtFiltro->setIcon(FiguraShell(QStringLiteral("Filtro32"), QSize(32, 32)));
        DescricaoFiltro = QStringLiteral("Todo o Arquivo");
        CondicaoLista = CondicaoBase;
    }
    // Must come after every condition is complete, since the list is rebuilt here. The present
    // ordering is kept.
    MontaProducao(db->OrdenacaoProducao);
    // An open panel is closed through SaidaObjetosClick, with a non-null argument so that Abortar
    // is not reached. When the filter is reapplied with the panel already hidden, the grid's focus
    // and current row are not touched here.
    if (sender == FiltroSiga || !PnFiltro->isHidden()) SaidaObjetosClick(DocumentoFiltro);
    else {
        PnFiltro->hide();
        BtFiltro->setEnabled(true);
    }
}

// Empties the inputs only; the list keeps its present conditions until FiltroSigaClick or
// CancelaFiltroClick runs. Clearing a masked date leaves its separators, which Preenchida reads as
// not typed.
void TMovimentoProducao::LimpaCamposClick() {
    for (QLineEdit *e : {DocumentoFiltro, NotaFiscalFiltro, RecnoFiltro, ClienteFiltro, OrcamentoFt, TituloFt, ObjetoFt,
                         CodigoFiltro, AtividadeFiltro, MaquinaFiltro, OperadorFiltro, EmissaoInicioFiltro,
                         EmissaoFimFiltro, PrazoInicioFiltro, PrazoFimFiltro, ConclusaoInicioFiltro, ConclusaoFimFiltro})
        e->clear();
    // A read-only user field keeps its content, because the user could not type it back.
    if (!UsuarioFt->isReadOnly()) UsuarioFt->clear();
    for (QComboBox *c : {EmpresaFiltro, FuncionarioFiltro, DestinoFiltro, OcorrenciaFiltro, ResponsavelFiltro})
        c->setCurrentIndex(-1);
    CkAmbos->setChecked(false);
    CkPendenteConcluido->setChecked(false);
}

// Empties the panel and also resets the stored conditions, then reloads the list with the view's
// fixed condition alone.
void TMovimentoProducao::CancelaFiltroClick() {
    // What is annulled stays annulled: a later view change must not bring the criteria back.
    LimpaCamposClick();
    // LimpaCamposClick leaves these boxes as they are, so they are unchecked here.
    for (QCheckBox *c : {CkNaoConcluida, CkLucroNegativo, CkAtraso}) c->setChecked(false);
    // Checking the combined choice also unchecks the other two of its frame, through the toggle
    // handler connected in CriarFiltro. The next line does the same for the steps.
    CkPendenteConcluido->setChecked(true);
    CkAmbos->setChecked(true);
    CriteriosFiltro.clear();
    BtFiltro->setText(QStringLiteral("&Filtro off"));
    BtFiltro->setIcon(FiguraShell(QStringLiteral("Filtro32"), QSize(32, 32)));
    DescricaoFiltro = QStringLiteral("Todo o Arquivo");
    CondicaoLista = CondicaoBase;
    CondicaoProcesso.clear();
    CondicaoMatPrima.clear();
    ProducaoDb->FiltrarEmpresas();
    MontaProducao(ProducaoDb->OrdenacaoProducao);
    // The null sender makes this call end in Abortar, so it has to remain the last step, after the
    // list has been reloaded.
    SaidaObjetosClick(nullptr);
}

}  // namespace zv
