// Entry points of the administration tables (users, system messages, the maker's modules,
// versions, equipment, contract statuses, hosting, e-mail questions), the envelope numbering
// and the tool-bar commands that only those tables show.
#include "core/direitos.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "database/funcoessql.h"
#include "database/travabanco.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/ui/censo.h"
#include "platform/ui/tela.h"
#include "sped/RotinasFiscais.h"
#include "tables/ferramentas_admin.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"
#include "platform/ui/trabalho.h"

#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

// Sets up the shared table editor for the administration tables and runs the commands their tool
// bars add. Each Editar function calls Geral() first, then sets buttons, pages and filter sheet
// for its table, and hands its select to Abrir, which opens it on TabGen; steps that need the
// opened table follow. Ligar connects the extra buttons to their handlers, which work on the
// dataset currently open in the editor. Envelope numbering runs in three stages: BtGeraNumeroClick
// shows the range sheet, SigaNumeracaoEnvelope checks it and GerarNumeracaoEnvelope inserts the
// numbers under a database lock. RegistrarEntradasAdministracao makes some of the tables reachable
// by name.
ConexaoBanco *RedeAdmin() { return ZvDb ? &ZvDb->Rede : nullptr; }

void Ligados(TTabelasAdmin &e, const char *letras, bool ligado = true) {
    for (const char *l = letras; *l; ++l) {
        switch (*l) {
        case 'E': e.BtExcluir->setEnabled(ligado); break;
        case 'I': e.BtIncluir->setEnabled(ligado); break;
        case 'A': e.BtEditar->setEnabled(ligado); break;
        case 'P': e.BtImprimir->setEnabled(ligado); break;
        case 'F': e.BtFiltro->setEnabled(ligado); break;
        default: break;
        }
    }
}

void Abrir(TTabelasAdmin &e, const QString &sql, const QString &titulo, const QString &modo, const QString &chave,
           int alturaPaginas = 0) {
    // The statement must be in place before DefineTabela, which receives the dataset together with
    // its title, mode and key.
    e.Dados->TabGen->SetSql(sql);
    e.DefineTabela(e.Dados->TabGen, e.Fonte(e.Dados->TabGen), titulo, modo, QString(), chave, alturaPaginas);
}

// Connects a tool-bar command once per editor (each editor shows one table).
template <typename F>
void Ligar(TTabelasAdmin &e, QPushButton *botao, F &&acao) {
    // The mark is kept on the button itself, so a later call for the same button is ignored even
    // with a different action. Without it, opening the table again in the same editor would run
    // the command twice per click.
    if (botao->property("zvLigado").toBool()) return;
    botao->setProperty("zvLigado", true);
    // The action is copied into the connection, since the lambda passed in is gone by the time of
    // the click; the editor is captured by reference and is also the context that ends the
    // connection.
    QObject::connect(botao, &QPushButton::clicked, &e, [&e, acao] { acao(e); });
}

// The comparison ignores case, so "Supervisor" counts as well.
bool Supervisor() { return TipoUsuarioAtual.toUpper() == QLatin1String("SUPERVISOR"); }

// Shared by the first opening and by the reopening after a block, so that the list keeps the same
// rows and order.
const QString kSqlUsuarios = QStringLiteral("select * from usuario order by usuario");

}  // namespace

// ------------------------------------------------------------------------ envelope numbering

bool GerarNumeracaoEnvelope(qint64 inicial, qint64 final, QStringList &existentes, QString &erro) {
    // Returns true when each insert could be executed. Numbers that were already there are no
    // failure: they are returned in existentes, which is emptied first so that a reused list does
    // not carry old entries.
    existentes.clear();
    ConexaoBanco *rede = RedeAdmin();
    if (!rede || !rede->Conectar()) {
        erro = QStringLiteral("sem conexão com o banco de dados");
        return false;
    }
    // The lock is requested by name before the first insert and the object lives until the
    // function returns, so it covers the whole range. If it is not obtained, nothing has been
    // inserted yet.
    TravaBanco trava(QStringLiteral("envelope"));
    if (!trava.Obtida()) {
        erro = QStringLiteral("outra estação está gerando a numeração");
        return false;
    }
    QSqlQuery q(rede->BancoSql());
    bool tudo = true;
    // Both ends belong to the range: 5 to 8 runs four statements. If 6 is already held, the
    // affected rows are 1, 0, 1, 1, existentes receives "6" and the result is still true.
    for (qint64 n = inicial; n <= final; ++n) {
        const QString numero = ColocarAspas(QString::number(n));
        // One statement per number: it inserts only when no row holds the number yet.
        const QString sql = QStringLiteral("insert into envelope (numero,usado) select ") + numero + "," +
                            ColocarAspas(QStringLiteral("N")) +
                            QStringLiteral(" from dual where not exists (select 1 from envelope where numero=") + numero +
                            QStringLiteral(")");
        // A number that fails is logged and the loop goes on with the next, so a single error does
        // not stop the range. Errors overwrite one another, and erro ends with the text of the
        // last.
        if (!q.exec(sql)) {
            GravarLog(QStringLiteral("Númeração de Envelope"), q.lastError().text());
            erro = q.lastError().text();
            tudo = false;
            continue;
        }
        // The statement succeeded without inserting, which can only mean that its "not exists"
        // condition found the number.
        if (q.numRowsAffected() == 0) existentes << QString::number(n);
    }
    return tudo;
}

// The sheet is built on the first click and found again by its object name afterwards, so the
// numbers typed before are still there when it is reopened.
void BtGeraNumeroClick(TTabelasAdmin &e) {
    QWidget *folha = e.PgFiltro->findChild<QWidget *>(QStringLiteral("PgEnvelope"));
    if (!folha) {
        folha = new QWidget(e.PgFiltro);
        folha->setObjectName(QStringLiteral("PgEnvelope"));
        auto *form = new QFormLayout(folha);
        const auto edicao = [&](const char *nomeRotulo, const QString &rotulo, const char *nome) {
            auto *l = new QLabel(rotulo, folha);
            l->setObjectName(QString::fromLatin1(nomeRotulo));
            auto *ed = new QLineEdit(folha);
            ed->setObjectName(QString::fromLatin1(nome));
            form->addRow(l, ed);
        };
        edicao("LbInicial", QStringLiteral("Inicial"), "NumeroInicial");
        edicao("LbFinal", QStringLiteral("Final"), "NumeroFinal");
        auto *painel = new QWidget(folha);
        auto *v = new QVBoxLayout(painel);
        v->setContentsMargins(0, 0, 0, 0);
        auto *lb = new QLabel(QStringLiteral("Números já Existentes"), painel);
        lb->setObjectName(QStringLiteral("LbExistente"));
        auto *memo = new QPlainTextEdit(painel);
        memo->setObjectName(QStringLiteral("MemoNumeros"));
        memo->setReadOnly(true);
        v->addWidget(lb);
        v->addWidget(memo);
        form->addRow(painel);
        e.PgFiltro->addTab(folha, QStringLiteral("Gerar Numeração"));
    }
    PainelCor cores = Variaveis ? Variaveis->CorSolida : PainelCor{};
    // Equal background and font colours would make the labels unreadable, so a fixed pair replaces
    // them.
    if (cores.cor == cores.corFonte) cores = PainelCor{0x800000, 0xFFFFFF};
    const QColor fundo = ui::CorWindows(cores.cor), letra = ui::CorWindows(cores.corFonte);
    for (const char *nome : {"LbInicial", "LbFinal", "LbExistente"})
        if (auto *l = folha->findChild<QLabel *>(QString::fromLatin1(nome)))
            l->setStyleSheet(QStringLiteral("background:%1;color:%2").arg(fundo.name(), letra.name()));
    // The filter tabs are shared with other uses of the panel; hiding the others leaves this sheet
    // as the only one the user can reach, and SigaNumeracaoEnvelope depends on its being current.
    for (int i = 0; i < e.PgFiltro->count(); ++i) e.PgFiltro->setTabVisible(i, e.PgFiltro->widget(i) == folha);
    e.LbFiltro->setText(QStringLiteral("Gerar Números"));
    e.PgFiltro->setCurrentWidget(folha);
    e.MostrarFlutuante(e.PnFiltrar, folha->findChild<QLineEdit *>(QStringLiteral("NumeroInicial")));
}

// The result tells the caller whether the click belonged to the envelope sheet, not whether
// numbers were generated: false means another sheet is current, and a refused or failed range
// still returns true.
bool SigaNumeracaoEnvelope(TTabelasAdmin &e) {
    QWidget *folha = e.PgFiltro->currentWidget();
    if (!folha || folha->objectName() != QLatin1String("PgEnvelope")) return false;
    auto *edInicial = folha->findChild<QLineEdit *>(QStringLiteral("NumeroInicial"));
    auto *edFinal = folha->findChild<QLineEdit *>(QStringLiteral("NumeroFinal"));
    auto *memo = folha->findChild<QPlainTextEdit *>(QStringLiteral("MemoNumeros"));
    const qint64 final = ConverterTextoInteiro(edFinal->text());
    const qint64 inicial = ConverterTextoInteiro(edInicial->text());
    // Equal ends are refused too: 5 to 5 stops here, while 5 to 6 is the shortest range accepted.
    if (inicial >= final) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o Número Inicial deve ser menor que o Número Final !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("Erro"), Cor::Vermelho);
        FocarCampo(edFinal, QString());
        return true;
    }
    // Reached by a range such as 0 to 10, which passes the order test above.
    if (inicial == 0) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", o Número Inicial não pode ser igual a zero !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("Erro"), Cor::Vermelho);
        FocarCampo(edInicial, QString());
        return true;
    }
    memo->clear();
    QStringList existentes;
    QString erro;
    const bool tudo = GerarNumeracaoEnvelope(inicial, final, existentes, erro);
    // Filled in before the outcome is examined, so the numbers already present are listed after a
    // partial run as well.
    memo->setPlainText(existentes.join(QLatin1Char('\n')));
    GravarLog(QStringLiteral("Númeração de Envelope"),
              QStringLiteral("Geração de Numeração de ") + edInicial->text() + QStringLiteral(" até ") + edFinal->text());
    // Also done after a failure, because some numbers of the range may have been inserted.
    if (e.Dados->TabGen->Active()) e.Dados->TabGen->Refresh();
    if (!tudo) {
        // The panel stays open so the user sees what was generated and may run it again.
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a geração de números não foi concluída: ") + erro +
                            QStringLiteral(" !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return true;
    }
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", Geração de Números concluída com sucesso !!!"),
                    QStringLiteral("Atenção"), QStringLiteral("Erro"), Cor::Verde);
    // Only a complete run gets here, rebuilds the pickup and closes the panel. Running a range
    // again after a failure is possible because numbers already inserted are merely listed as
    // existing.
    e.MontaPickup();
    e.SaidaFiltrarClick();
    return true;
}

void EditarEnvelope(TTabelasAdmin &e) {
    e.Geral();
    e.BotoesPorDireito(QStringLiteral("caixaenvelope"), "EIA");
    e.BtGeraNumero->setToolTip(QStringLiteral("Cria Númeração em função da Faixa Informada"));
    e.BtGeraNumero->show();
    // Generating numbers has a right of its own, apart from the insert, edit and delete rights
    // checked above. Without it the button stays visible but disabled.
    e.BtGeraNumero->setEnabled(VerificarDireito(QStringLiteral("caixaenvelopegerarnumeracao"), false));
    Ligar(e, e.BtGeraNumero, [](TTabelasAdmin &t) { BtGeraNumeroClick(t); });
    Abrir(e, QStringLiteral("select * from envelope order by numero"), QStringLiteral("Controle de Numeração de Envelope"),
          QStringLiteral("M"), QStringLiteral("envelope"));
}

// ------------------------------------------------------------------------ users

void BtBloqueioClick(TTabelasAdmin &e, bool bloquear) {
    // Serves both buttons, with bloquear telling them apart. The order matters: an empty list is
    // ignored silently, then the user's right is checked, and only then the chosen row.
    sql::Dataset *ds = e.Dados->TabGen;
    if (!ds->Active() || ds->IsEmpty()) return;
    if (!Supervisor()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", somente o SUPERVISOR pode bloquear ou desbloquear usuários !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        FocarCampo(e.Grid1, QString());
        return;
    }
    const QString usuario = ds->FieldByName(QStringLiteral("Usuario"))->AsString();
    // Names are compared in upper case so that a difference in case does not get past the test.
    // Only blocking is refused; unblocking one's own row is let through.
    if (bloquear && ConverterMaiusculas(usuario) == ConverterMaiusculas(ApelidoUsuario)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", você não pode se bloquear !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), Cor::Vermelho);
        FocarCampo(e.Grid1, QString());
        return;
    }
    // Read before the list is reopened, since it identifies the row both for the update and for
    // finding it again.
    const QString recno = ds->FieldByName(QStringLiteral("Recno"))->AsString();
    // The column holds S for a blocked user and a single space for an unblocked one. The result is
    // kept rather than acted on at once, so the list is reloaded and the row found again before a
    // failure is reported.
    const bool gravou = ExecutaSql(QStringLiteral("update usuario set bloqueio=") +
                                       ColocarAspas(bloquear ? QStringLiteral("S") : QStringLiteral(" ")) +
                                       QStringLiteral(" where recno=") + ColocarAspas(recno),
                                   RedeAdmin());
    ds->SetSql(kSqlUsuarios);
    e.DefineTabela(ds, e.Fonte(ds), QString(), QString(), QString(), QStringLiteral("usuario"), 0);
    ds->Locate(QStringLiteral("recno"), recno);
    if (!gravou) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível gravar o bloqueio do usuário !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return;
    }
    // After a successful change the window is minimised for one second and then maximised again.
    // The local event loop keeps the interface processing events during that second, and the timer
    // ends it. A hidden window or the offscreen platform skips this, which spares runs without a
    // display the wait.
    if (e.isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        ui::TrabalhoEmCurso trabalho(&e);
        e.setWindowState(Qt::WindowMinimized);
        QEventLoop espera;
        QTimer::singleShot(1000, &espera, &QEventLoop::quit);
        espera.exec();
        e.setWindowState(Qt::WindowMaximized);
    }
}

void EditarUsuarios(TTabelasAdmin &e) {
    e.Geral();
    // Deleting a user's session, like blocking it, is a supervisor's task.
    e.BtExcluir->setEnabled(Supervisor());
    // Rows of this list are not typed in by hand: insert, edit and save are off for everyone,
    // supervisors included.
    e.BtIncluir->setEnabled(false);
    e.BtEditar->setEnabled(false);
    e.BtGravar->setEnabled(false);
    e.BtBloqueio->setToolTip(QStringLiteral("Bloquear acesso de usuários"));
    // Both buttons are shown whatever the user's type; BtBloqueioClick makes the supervisor check
    // when one is clicked and explains the refusal.
    e.BtDesbloqueio->show();
    e.BtBloqueio->show();
    Ligar(e, e.BtBloqueio, [](TTabelasAdmin &t) { BtBloqueioClick(t, true); });
    Ligar(e, e.BtDesbloqueio, [](TTabelasAdmin &t) { BtBloqueioClick(t, false); });
    Abrir(e, kSqlUsuarios, QStringLiteral("Usuários Ativos no Sistema"), QString(), QStringLiteral("usuario"));
    e.setWindowState(Qt::WindowMaximized);
}

// ------------------------------------------------------------------------ system messages

void BtValidarClick(TTabelasAdmin &e) {
    // Any answer other than "SIM", including a closed question that returns something else, leaves
    // everything untouched.
    if (MostrarMensagem(ApelidoUsuario + QStringLiteral(", deseja validar os arquivos ?"), QStringLiteral("Responda-me"),
                        QStringLiteral("?"), Cor::Amarelo) != QLatin1String("SIM"))
        return;
    ValidarEmissaoFiscal(QString(), QString());
    // The list is read again so that it shows the messages as they stand after the validation.
    if (e.Dados->TabGen->Active()) e.Dados->TabGen->Refresh();
}

void EditarSysInt(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    e.BtValidar->setToolTip(QStringLiteral("Validar erros detectados pelo sistema"));
    CarregarPngBotao(e.BtValidar, CaminhoSistema(QStringLiteral("btn/") + TipoModulo + QStringLiteral("/validarerro.png")));
    e.BtValidar->show();
    Ligar(e, e.BtValidar, [](TTabelasAdmin &t) { BtValidarClick(t); });
    // Messages can be filtered and printed but not inserted, edited or deleted through the tool
    // bar.
    Ligados(e, "FP");
    Ligados(e, "EIA", false);
    MostrarFolhaFiltro(e, QStringLiteral("PgSysInt"));
    PaginaMemo(e, e.PgMemo, e.DbMemo, QStringLiteral("Informação - duplo click para editar"),
               QStringLiteral("detalheerro"));
    // In SQL a null id_erro makes both comparisons unknown, so rows without an error number are
    // left out along with 2 and 16. Rows with the same solution time come with the highest recno
    // first.
    Abrir(e, QStringLiteral("select * from sysint where id_erro<>2 and id_erro<>16 order by datahorasolucao,recno desc"),
          QStringLiteral("Mensagens do sistema"), modo, QStringLiteral("sysint"));
    // Called once the table is open, like the window state after it.
    e.AlinharPaginas(false, 30);
    e.setWindowState(Qt::WindowMaximized);
}

// ------------------------------------------------------------------------ the maker's tables

void EditarModulosNuvens(TTabelasAdmin &e) {
    e.Geral();
    PaginaMemo(e, e.PgMemo, e.DbMemo, QStringLiteral("Função do módulo"), QStringLiteral("funcao"));
    // These names go into the first four places of the shared CamposComplementares, and they are
    // set before the table is opened and before MontaPaginaComplementar is called. A further field
    // needs the loop limit raised with it.
    const char *campos[] = {"instalador", "link", "dominio", "nomedownload"};
    for (int i = 0; i < 4; ++i) CamposComplementares[i] = QString::fromLatin1(campos[i]);
    Ligados(e, "F");
    e.BotoesPorDireito(QStringLiteral("sitevostinmodulos"), "EIA");
    MostrarFolhaFiltro(e, QStringLiteral("PgModulos"));
    e.RbDesktop->setChecked(true);
    Ligados(e, "P");
    // The combo belongs to the editor and outlives this call; without the clear, a second opening
    // would list both choices twice.
    e.CbTipoListagem->clear();
    e.CbTipoListagem->addItems({QStringLiteral("Download versão"), QStringLiteral("Tabela de Preços")});
    e.CbTipoListagem->setCurrentIndex(0);
    Abrir(e, QStringLiteral("select * from modulos order by tech,modulo"), QStringLiteral("Módulos Zelvar"), QString(),
          QStringLiteral("modulos"), 20);
    // The complementary page is built first and only then brought to the front, in place of the
    // memo page.
    e.MontaPaginaComplementar();
    e.Pg->setCurrentWidget(e.PgComplemento);
    e.setWindowState(Qt::WindowMaximized);
}

namespace {

// The versions and the equipment: a description page and the complementary page under the grid.
void PaginasDescricao(TTabelasAdmin &e, const QString &ordem) {
    // Must be called after Abrir, and ordem must repeat the "order by" of the statement opened
    // there: CampoOrdem is shared state, and a different value would no longer describe the order
    // on screen.
    CampoOrdem = ordem;
    // An empty tab widget has no page 0 to select.
    if (e.Pg->count() > 0) e.Pg->setCurrentIndex(0);
    e.AlinharPaginas(false, 40);
    e.MontaPaginaComplementar();
    e.MontaPickup();
}

}  // namespace

void EditarVersao(TTabelasAdmin &e) {
    e.Geral();
    e.BotoesPorDireito(QStringLiteral("sitevostinversao"), "EIA");
    Ligados(e, "F");
    PaginaMemo(e, e.PgMemo, e.DbMemo, QStringLiteral("Descricao"), QStringLiteral("descricao"));
    // The versions have a single complementary field, so only the first place is filled.
    CamposComplementares[0] = QStringLiteral("link");
    MostrarFolhaFiltro(e, QStringLiteral("PgVersao"));
    Abrir(e, QStringLiteral("select * from versao order by versao desc,modulo"), QStringLiteral("Versão de Sistema - Zelvar"),
          QString(), QStringLiteral("versao"));
    PaginasDescricao(e, QStringLiteral("versao desc,modulo"));
}

void EditarEqpt(TTabelasAdmin &e) {
    e.Geral();
    // Uses the same right names as the versions, so a change to those rights affects this table
    // too.
    e.BotoesPorDireito(QStringLiteral("sitevostinversao"), "EIA");
    PaginaMemo(e, e.PgMemo, e.DbMemo, QStringLiteral("Descricao"), QStringLiteral("descricao"));
    Abrir(e, QStringLiteral("select * from eqpt order by recno desc"), QStringLiteral("Cadastro de equipamentos"), QString(),
          QStringLiteral("eqpt"));
    PaginasDescricao(e, QStringLiteral("recno desc"));
}

void EditarTipoVoveraro(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    // These types can be added and edited, but the delete button is switched off. The buttons are
    // set directly, without asking for a right here.
    Ligados(e, "AI");
    Ligados(e, "E", false);
    Abrir(e, QStringLiteral("select * from tipovoveraro order by descricao"), QStringLiteral("Tipo de voveraro"), modo,
          QStringLiteral("tipovoveraro"));
}

void EditarDskNuvStatus(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    // Insert, delete and edit are enabled directly, without a right being asked for in this
    // function.
    Ligados(e, "IEA");
    Abrir(e, QStringLiteral("select * from dsknuvstatus order by descricao"), QStringLiteral("Tabela de Status de contrato"),
          modo, QStringLiteral("dsknuvstatus"));
}

void EditarWebHospedagem(TTabelasAdmin &e, const QString &modo) {
    e.Geral();
    Ligados(e, "AEI");
    // The table names the provider in its column hospedagem.
    Abrir(e, QStringLiteral("select * from webhospedagem order by hospedagem"), QStringLiteral("Hospedagem dados Web"),
          modo, QStringLiteral("webhospedagem"));
}

void EditarEmailPergunta(TTabelasAdmin &e) {
    e.Geral();
    // Unlike the three tables before it, this one sets its buttons by the user's rights, and its
    // mode is fixed to "M" rather than passed in.
    e.BotoesPorDireito(QStringLiteral("sitevostinemailpergunta"), "EIA");
    Abrir(e, QStringLiteral("select * from emailpergunta order by pergunta"),
          QStringLiteral("Perguntas para validação de email"), QStringLiteral("M"), QStringLiteral("emailpergunta"));
}

// ------------------------------------------------------------------------ union link and CSV panel

ReferenciaParlivo MontarReferenciaParlivo(const QString &dataset, const QString &recno, const QString &numero,
                                          const QString &assunto, const QString &empresa, const QString &trabalhador) {
    // One line per dataset that can be referred to: its object name, the prefix of the reference,
    // which value follows the prefix and which one describes the row. Supporting another dataset
    // means adding a line here.
    static const struct {
        const char *dataset, *prefixo;
        char chave, descricao;  // r recno / n numero; a assunto / e empresa / t trabalhador
    } tabela[] = {{"SindicatoComunicacao", "Com=", 'r', 'a'}, {"SindicatoLicitacao", "Lic=", 'r', 'e'},
                  {"SindicatoProcesso", "Prc=", 'r', 'e'},    {"SindicatoJuridico", "Jur=", 'r', 'e'},
                  {"SindicatoDocumento", "Sdc=", 'n', 'e'},   {"SindicatoDespesa", "Dps=", 'r', 'e'},
                  {"SindicatoTriagem", "Tri=", 'r', 't'},     {"SindicatoHomologacao", "Shm=", 'r', 't'},
                  {"SindicatoDsst", "Dss=", 'r', 'e'}};
    for (const auto &l : tabela) {
        if (dataset != QLatin1String(l.dataset)) continue;
        // For SindicatoDocumento with recno 12 and numero 345 the reference is "Sdc=345[12]",
        // described by the company. For SindicatoProcesso with recno 12 it is "Prc=12[12]": the
        // brackets hold the recno in both cases, whatever stands before them.
        return {QString::fromLatin1(l.prefixo) + (l.chave == 'n' ? numero : recno) + "[" + recno + "]",
                l.descricao == 'a' ? assunto : l.descricao == 't' ? trabalhador : empresa};
    }
    // An unlisted dataset gives an empty reference, which BtParlivoClick takes as the sign to send
    // nothing.
    return {};
}

void BtParlivoClick(TTabelasAdmin &e) {
    // The dataset behind the grid is used, not TabGen, because the union tables have datasets of
    // their own.
    sql::Dataset *ds = e.DatasetGrade();
    if (!ds) return;
    // Gives an empty string for a column the table lacks, so the same five reads serve tables that
    // have no numero or trabalhador.
    const auto texto = [ds](const char *campo) {
        const sql::Field *f = ds->FindField(QString::fromLatin1(campo));
        return f ? f->AsString() : QString();
    };
    const QString recno = texto("recno");
    // A row still being inserted has no recno yet and could not be referred to, so it is refused
    // like an empty table.
    if (!ds->Active() || ds->IsEmpty() || recno.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", é necessário gravar o registro com conteúdo para acessar o parlivo !!!"),
                        QStringLiteral("Informativo"), QStringLiteral("OK"), Cor::Vermelho);
        FocarCampo(e.Grid1, QString());
        return;
    }
    // The lookup goes by the object name of the dataset, not by its table, so renaming a dataset
    // object breaks its line in the reference table.
    const ReferenciaParlivo r = MontarReferenciaParlivo(ds->objectName(), recno, texto("numero"), texto("assunto"),
                                                        texto("empresa"), texto("trabalhador"));
    if (!r.referencia.isEmpty()) EnviarParaParlivo(r.referencia + QLatin1Char(' ') + r.descricao, recno.toInt());
}

void BtImportarClick(TTabelasAdmin &e) {
    // The name edit doubles as the mark that the panel has been built; later clicks only show it
    // again, with the text last typed.
    if (!e.PnImportarCsv->findChild<QLineEdit *>(QStringLiteral("EdKit"))) {
        auto *l = new QLabel(QStringLiteral("Defina o nome do kit para importar"), e.PnImportarCsv);
        auto *ed = new QLineEdit(e.PnImportarCsv);
        ed->setObjectName(QStringLiteral("EdKit"));
        ui::NaoSaoDados(ed);  // the import reads nothing yet: the name is kept nowhere
        auto *siga = new QPushButton(QStringLiteral("Siga"), e.PnImportarCsv);
        siga->setObjectName(QStringLiteral("ImportarCsvSiga"));
        siga->setToolTip(QStringLiteral("executar importação"));
        auto *saida = new QPushButton(QStringLiteral("Esc"), e.PnImportarCsv);
        saida->setObjectName(QStringLiteral("ImportarCsvSaida"));
        saida->setToolTip(QStringLiteral("Sair"));
        for (QWidget *w : {static_cast<QWidget *>(l), static_cast<QWidget *>(ed), static_cast<QWidget *>(siga),
                           static_cast<QWidget *>(saida)})
            e.PnImportarCsv->layout()->addWidget(w);
        // "Siga" imports nothing: the kit's file format is not defined in this version.
        QObject::connect(saida, &QPushButton::clicked, &e, [&e] { ImportarCsvSaidaClick(e); });
    }
    e.MostrarFlutuante(e.PnImportarCsv, e.PnImportarCsv->findChild<QLineEdit *>(QStringLiteral("EdKit")));
}

// Returns the focus to the grid, because hiding the panel takes away the widget that had it.
void ImportarCsvSaidaClick(TTabelasAdmin &e) {
    e.PnImportarCsv->hide();
    FocarCampo(e.Grid1, QString());
}

// The lambdas bring functions with different parameters to the one signature of the table. Those
// that leave the second parameter unnamed open with a mode fixed in their own function; the others
// pass the caller's mode on. Inserting a key that the hash already holds replaces its entry.
void RegistrarEntradasAdministracao(QHash<QString, EntradaTabela> &entradas) {
    entradas.insert(QStringLiteral("modulos"), [](TTabelasAdmin &e, const QString &) { EditarModulosNuvens(e); });
    entradas.insert(QStringLiteral("tipovoveraro"), [](TTabelasAdmin &e, const QString &m) { EditarTipoVoveraro(e, m); });
    entradas.insert(QStringLiteral("dsknuvstatus"), [](TTabelasAdmin &e, const QString &m) { EditarDskNuvStatus(e, m); });
    entradas.insert(QStringLiteral("webhospedagem"), [](TTabelasAdmin &e, const QString &m) { EditarWebHospedagem(e, m); });
    entradas.insert(QStringLiteral("emailpergunta"), [](TTabelasAdmin &e, const QString &) { EditarEmailPergunta(e); });
}

}  // namespace zv
