/*
 * Works out which companies the current user may see, lets the user pick one in a modal dialog
 * and, when a document number is given, moves that document and its stock to the picked company.
 * MontarTabelaEmpresas must run first, because the dialog's combo is filled from the temporary
 * table it writes. EscolherEmpresa opens the form, whose BtSigaClick calls VerificarEstadoEmpresa
 * and then, if needed, MoverDocumento. The state check answers through the global
 * EmpresaSelecionada, where empty means that the operation may not go on. Both forms free
 * themselves on close, so results leave through the caller's variable or that global.
 */
#include "core/escolherempresa.h"

#include "core/estoque.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/ui/controles.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {




// First column of the first row from the network database. A failed query and a query without rows
// both come back empty, so callers cannot tell them apart.
QString Primeiro(const QString &sql) {
    QSqlQuery q;
    return AbreSql(q, Rede(), sql) && q.next() ? TextoValorSql(q.value(0)) : QString();
}

// Writes the table and the list together: the combo reads the table, while FiltroEmpresasVisiveis
// is built from the list, so an entry in just one of them would make the two disagree.
void InserirVisivel(const QString &id, const QString &descricao) {
    ExecutaSql(QStringLiteral("insert into ") + TabelaTempEmpresaV + " (id_empresa,descricao) VALUES (" +
                   ColocarAspas(id) + "," + ColocarAspas(descricao) + ")",
               &ZvDb->Tmp);
    Variaveis->EmpresaVisivel << descricao;
}

QPushButton *Botao(const QString &texto, const QString &dica, const QString &nome, QWidget *pai) {
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    // Keeps a dialog from pressing the button by itself on Enter; in the combos that key goes
    // through TeclaDoDialogo.
    b->setAutoDefault(false);
    b->setMinimumSize(75, 40);
    return b;
}

// Enter runs "&Siga", Esc closes: in the form and in its combo alike.
bool TeclaDoDialogo(QEvent *evento, ui::ZvForm *form, const std::function<void()> &siga) {
    if (evento->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        // siga may close the form, so nothing here touches the form afterwards. Returning true
        // consumes the key, and the combo does not see it.
        siga();
        return true;
    }
    if (tecla == Qt::Key_Escape) {
        form->close();
        return true;
    }
    return false;
}

// Both dialogs: the fields on the left, Siga and Esc at the top right, a fixed size.
void MontarPainel(QWidget *dialogo, QWidget *painelGeral, QLayout *campos, QWidget *siga, QWidget *esc, int altura) {
    auto *painel = new QHBoxLayout(painelGeral);
    painel->addLayout(campos, 1);
    painel->addWidget(siga, 0, Qt::AlignTop);
    painel->addWidget(esc, 0, Qt::AlignTop);
    auto *raiz = new QVBoxLayout(dialogo);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(painelGeral);
    painelGeral->setFixedSize(380, altura);
    // The dialog is 30 pixels taller than its panel: a panel height of 70 gives 100, and 110 gives
    // 140.
    dialogo->setFixedSize(painelGeral->width(), painelGeral->height() + 30);
}

}  // namespace

void MontarTabelaEmpresas() {
    if (!ZvDb || !Variaveis) return;
    Variaveis->EmpresaVisivel.clear();
    Variaveis->EmpresaGrupo.clear();
    FiltroEmpresasVisiveis.clear();
    // The lists and the filter are emptied before this check, so leaving here shows no companies
    // instead of those from an earlier call.
    if (!NomeSqlValido(TabelaTempEmpresaV)) return;
    LimpaTabelaTemp(TabelaTempEmpresaV, QStringLiteral("tmp"));

    // This user type sees just the company named Revenda, and EmpresaGrupo stays empty for it.
    if (TipoUsuarioAtual == QLatin1String("Revenda")) {
        const QString id = BuscaCamposSql2(QStringLiteral("empresa"), Rede(), QStringLiteral("descricao"),
                                           QStringLiteral("Revenda"), QStringLiteral("id_empresa"));
        InserirVisivel(id, QStringLiteral("Revenda"));
    } else {
        QSqlQuery grupo;
        // In SQL, null<>'N' is not true, so companies with a null ativo need the second condition
        // to be listed.
        if (AbreSql(grupo, Rede(), QStringLiteral("select descricao from empresa where ativo<>") +
                                       ColocarAspas(QStringLiteral("N")) + " or ativo is null order by descricao"))
            while (grupo.next()) Variaveis->EmpresaGrupo << TextoValorSql(grupo.value(0));
        QStringList candidatas;
        QSqlQuery visiveis;
        if (AbreSql(visiveis, Rede(),
                    QStringLiteral("select descricao from visiemp where apelido=") + ColocarAspas(ApelidoUsuario)))
            while (visiveis.next()) candidatas << TextoValorSql(visiveis.value(0));
        // A user without rows in visiemp gets the whole group as candidates.
        if (candidatas.isEmpty()) candidatas = Variaveis->EmpresaGrupo;
        // Each candidate is looked up again, because visiemp may name a company that is inactive
        // or no longer exists. The test is narrower than the group query: only an empty ativo or S
        // passes, so a company with another value can be in EmpresaGrupo without being visible.
        for (const QString &empresa : candidatas) {
            QSqlQuery q;
            if (!AbreSql(q, Rede(), QStringLiteral("select ativo,id_empresa from empresa where descricao=") +
                                        ColocarAspas(empresa)) ||
                !q.next())
                continue;
            const QString ativo = TextoValorSql(q.value(0));
            if (ativo.isEmpty() || ativo == QLatin1String("S")) InserirVisivel(TextoValorSql(q.value(1)), empresa);
        }
    }

    // Two companies A and B give (Empresa=A or Empresa=B), with the names quoted. The brackets let
    // the text be joined to other conditions with "and". Without visible companies the filter
    // stays empty, which is no condition at all rather than one that matches nothing.
    QStringList partes;
    for (const QString &empresa : Variaveis->EmpresaVisivel) partes << QStringLiteral("Empresa=") + ColocarAspas(empresa);
    if (!partes.isEmpty()) FiltroEmpresasVisiveis = QStringLiteral("(") + partes.join(QStringLiteral(" or ")) + ")";
}

// The form writes into escolhida through a reference while it is open. By the time AtivarEmpresa
// returns the form may already be freed, so it must not be used after that call.
QString EscolherEmpresa(const QString &origem, const QString &preselecionada, const QString &numero,
                        const QString &tabelaDocumento, const QString &tabelaMover) {
    QString escolhida;
    auto *form = new TFrmEscolherEmpresa;
    form->AtivarEmpresa(origem, preselecionada, numero, tabelaDocumento, tabelaMover, escolhida);
    return escolhida;
}

void VerificarEstadoEmpresa(const QString &empresa) {
    // Cleared first, so that every path which does not find or define a state leaves it empty.
    EmpresaSelecionada.clear();
    if (!ZvDb) return;
    const QString sigla =
        Primeiro(QStringLiteral("select siglaestado from empresa  where descricao=") + ColocarAspas(empresa));
    // Two steps: the company gives the state's code, and the code gives its description. If the
    // code exists but has no description, the user is told to complete the states table and the
    // choice dialog is not opened, since picking a state there would not fill in the missing text.
    if (!sigla.isEmpty()) {
        const QString descricao =
            Primeiro(QStringLiteral("select descricao from estado where codigo=") + ColocarAspas(sigla));
        if (!descricao.isEmpty())
            EmpresaSelecionada = descricao;
        else
            MostrarMensagem(ApelidoUsuario + QStringLiteral(" a descrição do estado da empresa [") + empresa + "] está em " +
                                "branco será necessário entrar na tabela de estados e definir a " +
                                "descrição para então prosseguir com sua atividade !!!",
                            TituloAtencao, QStringLiteral("OK"), Cor::Vermelho);
        return;
    }
    MostrarMensagem(ApelidoUsuario + QStringLiteral(" a sigla do estado da empresa [") + empresa + "] " +
                        "está em branco, essa informação deve ser adicionada agora ou não " +
                        "poderei dar continuidade na sua operação, vou abrir a tela para " + "você definir o estado !!!",
                    TituloAtencao, QStringLiteral("OK"), Cor::Amarelo);
    // The dialog fills EmpresaSelecionada when a state is confirmed. With Esc it is still empty
    // from the clearing above, and the second notice follows.
    auto *estado = new TFrmEscolherEstado;
    estado->DefinirEstado(empresa);
    if (EmpresaSelecionada.isEmpty())
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" não será possível prosseguir com a operação ") +
                            "pois não foi definido o estado da empresa [" + empresa + "] " + "!!!",
                        TituloAtencao, QStringLiteral("OK"), Cor::Vermelho);
}

// ---- TFrmEscolherEmpresa ----

TFrmEscolherEmpresa::TFrmEscolherEmpresa(QWidget *parent)
    : ZvForm(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FrmEscolherEmpresa"));
    // Closing frees the form, so it must be created with new and not deleted by the caller.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Escolher Empresa"));

    PnGeral = new ui::ZvPainel(this);
    PnGeral->setObjectName(QStringLiteral("PnGeral"));
    LbEmpresa = new QLabel(QStringLiteral("Definir empresa"), PnGeral);
    CbNovaEmpresa = new QComboBox(PnGeral);
    CbNovaEmpresa->setObjectName(QStringLiteral("CbNovaEmpresa"));
    // Only listed companies can be picked; no free text reaches the queries from here.
    CbNovaEmpresa->setEditable(false);
    BtSiga = Botao(QStringLiteral("&Siga"), QStringLiteral("Executar função"), QStringLiteral("BtSiga"), PnGeral);
    BtEsc = Botao(QStringLiteral("Esc"), QStringLiteral("Saída"), QStringLiteral("BtEsc"), PnGeral);

    auto *campos = new QVBoxLayout;
    campos->addWidget(LbEmpresa);
    campos->addWidget(CbNovaEmpresa);
    campos->addStretch();
    MontarPainel(this, PnGeral, campos, BtSiga, BtEsc, 70);

    connect(BtSiga, &QPushButton::clicked, this, &TFrmEscolherEmpresa::BtSigaClick);
    connect(BtEsc, &QPushButton::clicked, this, &TFrmEscolherEmpresa::BtEscClick);
    // The combo holds the keyboard focus while the user chooses, so Enter and Esc have to be
    // caught before it handles them.
    CbNovaEmpresa->installEventFilter(this);
    AjustarResolucao(this);
}

bool TFrmEscolherEmpresa::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == CbNovaEmpresa && TeclaDoDialogo(evento, this, [this] { BtSigaClick(); })) return true;
    return ZvForm::eventFilter(objeto, evento);
}

void TFrmEscolherEmpresa::PreencherEmpresas(const QString &preselecionada) {
    CbNovaEmpresa->clear();
    if (ZvDb && NomeSqlValido(TabelaTempEmpresaV))
        PreencherListaTabela(CbNovaEmpresa, &ZvDb->Tmp, TabelaTempEmpresaV, QStringLiteral("Descricao"), QString(),
                             QString(), false, true);
    // MatchFixedString compares the whole text without regard to case. If the name is not found,
    // the selection left by the fill stands.
    const int i = CbNovaEmpresa->findText(preselecionada, Qt::MatchFixedString);
    if (i >= 0) CbNovaEmpresa->setCurrentIndex(i);
}

// Stores the arguments for BtSigaClick and MoverDocumento, which run later from the button.
void TFrmEscolherEmpresa::AtivarEmpresa(const QString &origem, const QString &preselecionada, const QString &numero,
                                        const QString &tabelaDocumento, const QString &tabelaMover,
                                        QString &escolhida) {
    m_origem = origem;
    m_preselecionada = preselecionada;
    m_numero = numero;
    m_tabelaDocumento = tabelaDocumento;
    m_tabelaMover = tabelaMover;
    m_saida = &escolhida;
    PreencherEmpresas(preselecionada);
    // With no real choice the answer is given at once: the only company, or an empty text. On this
    // path BtSigaClick does not run, so neither the state check nor the document move takes place.
    if (CbNovaEmpresa->count() < 2) {
        if (CbNovaEmpresa->count() == 1) CbNovaEmpresa->setCurrentIndex(0);
        escolhida = CbNovaEmpresa->currentText();
        m_saida = nullptr;
        close();
        return;
    }
    // Esc and the window's close button do not write to this variable, so clearing it here makes
    // them return an empty choice.
    escolhida.clear();
    exec();  // frees the form
}

void TFrmEscolherEmpresa::BtSigaClick() {
    m_escolhida.clear();
    if (m_saida) m_saida->clear();
    if (CbNovaEmpresa->currentText().isEmpty())
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" a empresa não pode ficar em branco !!!"), TituloAtencao,
                        QStringLiteral("OK"), Cor::Vermelho, CbNovaEmpresa);
    // This form stays on top and would cover the notices and the state dialog that
    // VerificarEstadoEmpresa may open, so it is minimised meanwhile. The flag keeps a form that
    // was not showing from being brought up by showNormal.
    const bool visivel = isVisible();
    if (visivel) showMinimized();
    VerificarEstadoEmpresa(CbNovaEmpresa->currentText());
    if (visivel) showNormal();
    if (!EmpresaSelecionada.isEmpty()) {
        // Must be set before MoverDocumento, which reads m_escolhida as the destination. An empty
        // m_numero means that only a choice was asked for. If the move fails the choice is cleared
        // again, so the caller receives a company only when the document really went there.
        m_escolhida = CbNovaEmpresa->currentText();
        if (!m_numero.isEmpty() && !MoverDocumento()) m_escolhida.clear();
        if (m_saida) *m_saida = m_escolhida;
    }
    close();
}

void TFrmEscolherEmpresa::BtEscClick() { close(); }

bool TFrmEscolherEmpresa::MoverDocumento() {
    // Table names are joined into the SQL as they are and cannot be quoted like values, so both
    // must pass the name check. A refusal here shows no notice.
    if (!ZvDb || !NomeSqlValido(m_tabelaDocumento) || !NomeSqlValido(m_tabelaMover)) return false;
    const QString filtro = QStringLiteral(" where empresa=") + ColocarAspas(m_origem) + " and  numero=" +
                           ColocarAspas(m_numero);
    // The key of the head is read while the document still belongs to the source company; the
    // later update finds the head by this key and not by company and number.
    const QString recno = Primeiro(QStringLiteral("select recno from ") + m_tabelaDocumento + filtro);
    struct Item {
        QString codigo, qtde, tipo, empresaBaixa;
    };
    // The items are read in full before any change, because the list is walked twice: once to
    // check and once to move the stock. They come from the document table's name with "det" added.
    QList<Item> itens;
    QSqlQuery q;
    if (AbreSql(q, Rede(), QStringLiteral("select recno,codigo,qtde,tipo,EmpresaBaixa from ") + m_tabelaDocumento +
                               "det" + filtro))
        while (q.next())
            itens.append({TextoValorSql(q.value(1)), TextoValorSql(q.value(2)), TextoValorSql(q.value(3)),
                          TextoValorSql(q.value(4))});
    for (const Item &item : itens) {
        if (!Primeiro(QStringLiteral("select recno from estoque where empresa=") + ColocarAspas(m_preselecionada) +
                      " and codigo=" + ColocarAspas(item.codigo))
                 .isEmpty())
            continue;
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" não foi encontrado o ítem [") + item.codigo + "] na empresa [" +
                            m_preselecionada + "] " +
                            "não vai ser possível trocar para esta empresa até que o ítem seja incluído no cadastro de "
                            "estoque para essa empresa !!!",
                        TituloAtencao, QStringLiteral("OK"), Cor::Vermelho);
        // Nothing has been written yet, so refusing here leaves the stock and the document
        // untouched. The first missing item ends the check, and further ones are not listed.
        return false;
    }
    // Stock, items and head change company together or not at all.
    const bool ok = ExecutaTransacao(Rede(), [&] {
        for (const Item &item : itens) {
            // An item with EmpresaBaixa filled keeps its stock as it is; only items with that
            // field blank are carried over.
            if (!item.empresaBaixa.isEmpty()) continue;
            // An item that came into stock leaves the source company and enters the chosen one;
            // one that left stock the other way round.
            const bool saida = TiposSaidaEstoque.contains(item.tipo);
            const QString codigo = QStringLiteral("codigo");
            // The two calls always have opposite signs. For 5 units of an exit type the source
            // gets 5 back and the chosen company loses 5; for an entry type it is the reverse. The
            // total over both companies stays the same.
            AtualizarSaldoEstoque(QString(), m_origem, codigo, item.codigo, item.qtde, item.tipo,
                                  saida ? QStringLiteral("+") : QStringLiteral("-"));
            AtualizarSaldoEstoque(QString(), m_escolhida, codigo, item.codigo, item.qtde, item.tipo,
                                  saida ? QStringLiteral("-") : QStringLiteral("+"));
        }
        // The first update selects by the old company and the number, the second by the head's
        // key. A document without a head row counts as success once the first update has worked.
        return ExecutaSql(QStringLiteral("update ") + m_tabelaMover + " set Empresa=" + ColocarAspas(m_escolhida) +
                              " where Empresa=" + ColocarAspas(m_origem) + " and " + "Numero=" + ColocarAspas(m_numero),
                          Rede()) &&
               (recno.isEmpty() || ExecutaSql(QStringLiteral("update ") + m_tabelaDocumento + " set Empresa=" +
                                                  ColocarAspas(m_escolhida) + " where recno=" + ColocarAspas(recno),
                                              Rede()));
    });
    if (!ok) {
        // The three tables are those written inside the transaction. Only if TabelasDesfazem
        // confirms them does the notice say that the document is as it was; otherwise it asks the
        // user to check stock and items.
        const bool desfeito =
            TabelasDesfazem(Rede(), {QStringLiteral("estoque"), m_tabelaMover, m_tabelaDocumento});
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível trocar o documento [") + m_numero +
                            QStringLiteral("] para a empresa [") + m_escolhida + QStringLiteral("]; ") +
                            (desfeito ? QStringLiteral("ele continua na empresa [") + m_origem + QStringLiteral("] como estava")
                                      : QStringLiteral("o saldo do estoque e os itens podem ter ficado em parte, confira o "
                                                       "documento")) +
                            QStringLiteral(" !!!"),
                        TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho);
    }
    // BtSigaClick turns false into an empty choice.
    return ok;
}

// ---- TFrmEscolherEstado ----

TFrmEscolherEstado::TFrmEscolherEstado(QWidget *parent)
    : ZvForm(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FrmEscolherEstado"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Definir Estado da empresa"));

    PnGeral = new ui::ZvPainel(this);
    PnGeral->setObjectName(QStringLiteral("PnGeral"));
    LbEmpresa = new QLabel(QStringLiteral("Empresa"), PnGeral);
    EdEmpresa = new QLineEdit(PnGeral);
    EdEmpresa->setObjectName(QStringLiteral("EdEmpresa"));
    // BtSigaClick uses this text as the key of its update, so it has to stay exactly the company's
    // description.
    EdEmpresa->setReadOnly(true);
    LbEstado = new QLabel(QStringLiteral("Defina o Estado"), PnGeral);
    CbEstado = new QComboBox(PnGeral);
    CbEstado->setObjectName(QStringLiteral("CbEstado"));
    BtSiga = Botao(QStringLiteral("&Siga"), QStringLiteral("Executar função"), QStringLiteral("BtSiga"), PnGeral);
    BtEsc = Botao(QStringLiteral("Esc"), QStringLiteral("Saída"), QStringLiteral("BtEsc"), PnGeral);

    auto *campos = new QGridLayout;
    campos->addWidget(LbEmpresa, 0, 0);
    campos->addWidget(EdEmpresa, 1, 0);
    campos->addWidget(LbEstado, 2, 0);
    campos->addWidget(CbEstado, 3, 0);
    MontarPainel(this, PnGeral, campos, BtSiga, BtEsc, 110);

    connect(BtSiga, &QPushButton::clicked, this, &TFrmEscolherEstado::BtSigaClick);
    connect(BtEsc, &QPushButton::clicked, this, &TFrmEscolherEstado::BtEscClick);
    CbEstado->installEventFilter(this);
    AjustarResolucao(this);
}

bool TFrmEscolherEstado::eventFilter(QObject *objeto, QEvent *evento) {
    if (objeto == CbEstado && TeclaDoDialogo(evento, this, [this] { BtSigaClick(); })) return true;
    return ZvForm::eventFilter(objeto, evento);
}

// The states come from the network database, unlike the companies of the other form, which come
// from the temporary one.
void TFrmEscolherEstado::PreencherEstados(const QString &empresa) {
    EdEmpresa->setText(empresa);
    CbEstado->clear();
    if (ZvDb)
        PreencherListaTabela(CbEstado, &ZvDb->Rede, QStringLiteral("estado"), QStringLiteral("Descricao"), QString(),
                             QString(), false, true);
}

// Returns nothing: the caller reads EmpresaSelecionada after this call, and the form itself must
// not be used again.
void TFrmEscolherEstado::DefinirEstado(const QString &empresa) {
    PreencherEstados(empresa);
    exec();  // frees the form
}

void TFrmEscolherEstado::BtSigaClick() {
    const QString estado = CbEstado->currentText();
    // The combo shows descriptions, but the company record stores the code, so the choice is
    // translated back. An empty code refuses the choice and leaves EmpresaSelecionada empty, which
    // makes VerificarEstadoEmpresa show its own notice next.
    const QString codigo =
        Primeiro(QStringLiteral("select codigo from estado where descricao=") + ColocarAspas(estado));
    if (codigo.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(" o código do estado [") + estado + "] está em " +
                            "branco será necessário entrar na tabela de estados e definir o " +
                            "código para então prosseguir com sua atividade !!!",
                        TituloAtencao, QStringLiteral("OK"), Cor::Vermelho);
    } else {
        // Holds the state's description, not its code, the same as when VerificarEstadoEmpresa
        // finds the state by itself.
        EmpresaSelecionada = estado;
        // With the code stored, the next VerificarEstadoEmpresa for this company finds the state
        // without opening this dialog.
        ExecutaSql(QStringLiteral("update empresa set siglaestado=") + ColocarAspas(codigo) +
                       " where descricao=" + ColocarAspas(EdEmpresa->text()),
                   Rede());
    }
    close();
}

// Leaves EmpresaSelecionada untouched, which the caller takes as no state defined.
void TFrmEscolherEstado::BtEscClick() { close(); }

}  // namespace zv
