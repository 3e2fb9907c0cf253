// The supplier save: the rules in their order, the explicit write, the rename of the supplier
// in the tables that name it, the delete guard and the saves of contacts and evaluations.
#include "partners/CadFornecedor.h"

#include "core/direitos.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "core/rede.h"
#include "core/manutencao.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "core/funcoesform.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/travabanco.h"
#include "partners/RegrasCliente.h"
#include "partners/RegrasFornecedor.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

namespace zv {

namespace {
}  // namespace

// Checks a supplier record, writes it to "fornec" itself and carries a changed trade name to the
// tables that hold it; it also guards deletion and checks contacts and evaluations before they are
// saved. A supplier save enters at AntesGravar, passes the rules, then the write, then Gravado.
// FantasiaAnterior and FantasiaGravada carry the old and new trade names along that path. Refusals
// end in Abortar, and the code after them counts on control not coming back.
void TCadastroFornecedor::Recusar(QWidget *pagina, QWidget *controle, const QString &texto, const QString &tipo) {
    // The tab is changed before the message, so the control that is at fault can be on view by
    // then. A null page leaves the current tab alone, as the grid refusals need.
    if (pagina) PageControl->setCurrentWidget(pagina);
    // Red is kept for the type "ERRO", in either letter case; other types pass 0 as the colour.
    const quint32 cor = tipo.compare(QLatin1String("ERRO"), Qt::CaseInsensitive) == 0 ? Cor::Vermelho : 0;
    MostrarMensagem(TextoUsuario(texto), TituloAtencao, tipo, cor, controle);
    Abortar();
}

// Puts the grid on the offending cell and then refuses through Recusar. When the model is of
// another kind or lacks the field, the cursor stays where it is, but the refusal still happens.
void TCadastroFornecedor::RecusarColuna(QTableView *grade, const QString &campo, const QString &texto) {
    auto *modelo = qobject_cast<sql::DatasetModel *>(grade->model());
    const int coluna = modelo ? modelo->columnOf(campo) : -1;
    // With no current cell the row is -1, which qMax turns into row 0; a current row 4 stays 4.
    if (coluna >= 0) grade->setCurrentIndex(modelo->index(qMax(0, grade->currentIndex().row()), coluna));
    Recusar(nullptr, grade, texto);
}

// A new company's activity table is empty, so no activity can pass: the refusal says where
// activities are made (the "Atividade" label, whose table then hands its rows to the field).
void TCadastroFornecedor::RecusarAtividade() {
    Recusar(Complemento, Controle(Complemento, QStringLiteral("atividade")),
            QStringLiteral(", atividade não cadastrada, verifique !!!") +
                OndeSeCadastramAtividades(QStringLiteral("na aba Complemento")));
}

// The rules must run first: they fill the supplier number, the participant code and
// FantasiaGravada, which the write then uses. A refusal in the rules leaves before
// EscreverRegistro, so no supplier row is written.
void TCadastroFornecedor::AntesGravar() {
    RegrasGravacao();
    EscreverRegistro();
}

// Runs the rules in a fixed order and stops at the first refusal, so the user sees one problem at
// a time. Values that earlier steps put in the record, such as the number, are already set when a
// later rule refuses.
void TCadastroFornecedor::RegrasGravacao() {
    const bool inserindo = Fornec->State() == sql::DatasetState::Insert;
    // A new record has no recno yet, so the uniqueness check gets an empty one; an edited record
    // passes its own, so that it doesn't count as a duplicate of itself.
    const QString recno = inserindo ? QString() : Recno();
    // 1. The number of a new supplier.
    if (inserindo)
        F(QStringLiteral("id_fornecedor"))
            ->SetValue(ReservarProximoId(QStringLiteral("fornec"), QStringLiteral("rede"), QStringLiteral("id_fornecedor"),
                                         V(QStringLiteral("id_fornecedor"))));
    // 2. Company.
    const QString empresa = V(QStringLiteral("empresa"));
    // This has to come before the visibility test, which would otherwise answer an empty company
    // with the wrong message.
    if (empresa.isEmpty())
        RecusarColuna(DbgFornecedor, QStringLiteral("empresa"), QStringLiteral(", Empresa não pode ficar em branco. Verifique !!!"));
    // If Variaveis isn't there, the company is refused rather than let through. Letter case is
    // ignored in the comparison.
    if (!Variaveis || !Variaveis->EmpresaVisivel.contains(empresa, Qt::CaseInsensitive))
        RecusarColuna(DbgFornecedor, QStringLiteral("empresa"),
                      QStringLiteral(" o nome da empresa não está cadastrado na tabela de grupo de empresas, visível para "
                                     "você, verifique !!!"));
    // 3-4. Trade and legal names: required, no apostrophe, unique.
    const struct {
        // The messages hold accented UTF-8 text and go through fromUtf8; the field name is plain
        // ASCII, so QLatin1String is enough for it.
        const char *campo, *vazio, *apostrofo, *repetido;
    } nomes[] = {{"fantasia", " o nome fantasia do fornecedor não pode ficar em branco. Verifique !!!",
                  ", não é permitido Apóstrofo no nome fantasia do Fornecedor !!! ",
                  ", nome Fantasia do fornecedor já cadastrado, verifique !!!"},
                 {"nome", ", a Razão Social do fornecedor não pode ficar em branco. Verifique !!!",
                  ", não é permitido Apóstrofo na Razão Social do Fornecedor !!! ",
                  ", Razão Social do fornecedor já cadastrado, verifique !!!"}};
    // The trade name goes through its three tests before the legal name is looked at.
    for (const auto &n : nomes) {
        const QString campo = QLatin1String(n.campo), valor = V(campo);
        if (valor.isEmpty()) RecusarColuna(DbgFornecedor, campo, QString::fromUtf8(n.vazio));
        if (valor.contains(QLatin1Char('\''))) RecusarColuna(DbgFornecedor, campo, QString::fromUtf8(n.apostrofo));
        // The table is asked last, once the value is known to be filled and free of apostrophes.
        // EscreverRegistro repeats this question for new suppliers, because the answer can change
        // before the insert.
        if (!OutroFornecedorCom(campo, valor, recno).isEmpty()) RecusarColuna(DbgFornecedor, campo, QString::fromUtf8(n.repetido));
    }
    // 5. Participant code of the tax files.
    if (V(QStringLiteral("codigoparticipante")).isEmpty())
        F(QStringLiteral("codigoparticipante"))->SetValue(CodigoParticipanteDaLinha(QStringLiteral("fornec"), recno));
    // 6. The activity must be in its table, an empty one too.
    if (PrimeiroValor(QStringLiteral("select count(*) from atividad where atividade=") + ColocarAspas(V(QStringLiteral("atividade")))) ==
        QLatin1String("0"))
        RecusarAtividade();
    // 7-8. Options of the network.
    if (V(QStringLiteral("fonecomercial")).isEmpty() && VerificarConfigRede(QStringLiteral("fornecedorfonecomercialobriga")))
        Recusar(Complemento, Controle(Complemento, QStringLiteral("fonecomercial")),
                QStringLiteral(", obrigatório preencher o Telefone Comercial. Verifique !!!"));
    // The network option is read only when the field is empty; a filled contact passes without
    // asking for it.
    if (V(QStringLiteral("contato")).isEmpty() && VerificarConfigRede(QStringLiteral("fornecedorcontatoobriga")))
        RecusarColuna(DbgFornecedor, QStringLiteral("contato"), QStringLiteral(", obrigatório preencher o nome do contato. verifique !!!"));
    // 9. E-mail.
    const QString email = V(QStringLiteral("email"));
    // An empty e-mail is accepted. A bad one doesn't go through Recusar, so the tab, the focus and
    // the abort are done here one by one.
    if (!email.isEmpty() && !ValidaEmail(email, false)) {
        PageControl->setCurrentWidget(Complemento);
        FocarCampo(Controle(Complemento, QStringLiteral("email")), QStringLiteral("N"));
        Abortar();
    }
    // 10. CNPJ: check digits in any country, then another supplier with it.
    const QString cnpj = V(QStringLiteral("cgc"));
    // A value that begins with a slash is treated like an empty one: neither the check digits nor
    // the duplicates are looked at.
    if (!cnpj.isEmpty() && !cnpj.startsWith(QLatin1Char('/'))) {
        QWidget *edit = Controle(Complemento, QStringLiteral("cgc"));
        // A wrong check digit is a flat refusal, while a repeated CNPJ further down is a question
        // the user may answer with yes.
        if (!ValidarCnpj(cnpj)) Recusar(Complemento, edit, QStringLiteral(", dígito verificador do CNPJ incorreto. Verifique !!!"));
        QSqlQuery q;
        // The conditions run from left to right: the question appears only if the query opened and
        // found a row, and an answer other than "SIM" stops the save. With "SIM" the rules go on
        // and the CNPJ is repeated on purpose.
        if (AbreSql(q, RedeCliente(),
                    QStringLiteral("select fantasia,nome from fornec where CGC=") + ColocarAspas(cnpj) + " and Fantasia<>" +
                        ColocarAspas(V(QStringLiteral("fantasia"))) + " and Nome<>" + ColocarAspas(V(QStringLiteral("nome"))) + " limit 0,1") &&
            q.next() &&
            MostrarMensagem(TextoUsuario(QStringLiteral(", CNPJ de número [ ") + cnpj + " ] já existe para o fornecedor [" +
                                         TextoValorSql(q.value(0)) + " - " + TextoValorSql(q.value(1)) +
                                         "] deseja realmente duplicar ?"),
                            TituloAtencao, QStringLiteral("?"), Cor::Amarelo) != QLatin1String("SIM")) {
            FocarCampo(edit, QStringLiteral("N"));
            Abortar();
        }
    }
    // 11-12. State and state registration.
    if (V(QStringLiteral("estado")).isEmpty())
        Recusar(Complemento, Controle(Complemento, QStringLiteral("estado")),
                QStringLiteral(", o Estado do fornecedor deve ser preenchido para tributação de ICMS. Verifique !!!"));
    // The state registration is demanded only when "contribuinte" holds "T"; with another value an
    // empty registration passes.
    if (V(QStringLiteral("contribuinte")) == QLatin1String("T") && V(QStringLiteral("inscricaoestadual")).isEmpty())
        Recusar(Complemento, Controle(Complemento, QStringLiteral("inscricaoestadual")),
                QStringLiteral(", fornecedor contribuinte de ICMS, deve ter a inscrição estadual preenchida! Caso não seja um "
                               "contribuinte, vá na aba \"condições comerciais\" e desmarque a opção \"Contribuinte que paga "
                               "ICMS\"."));
    // 13.
    FantasiaGravada = V(QStringLiteral("fantasia"));
}

// Writes the record with explicit SQL helpers, then cancels the dataset's edit, reloads the list
// on the written row and calls Gravado. It needs FantasiaGravada as left by RegrasGravacao.
void TCadastroFornecedor::EscreverRegistro() {
    // The state is read at the start because Cancel, further down, ends the insert or edit.
    const bool inserindo = Fornec->State() == sql::DatasetState::Insert;
    QString recno = Recno();
    const QString fantasia = FantasiaGravada;
    // Shared by the insert and the update. Its Abortar keeps a failed write from reaching Cancel,
    // so what the user typed isn't dropped by that call.
    auto falhou = [&] {
        MostrarMensagem(TextoUsuario(QStringLiteral(", não foi possível gravar o fornecedor [") + fantasia + "] !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        Abortar();
    };
    if (inserindo) {
        // Two stations may save at once: the names are checked again under one lock, right
        // before the insert.
        TravaBanco trava(QStringLiteral("zvfornec"));
        // Without the lock there is no insert. The lock object lives to the end of this block, so
        // it spans both name checks and the insert; moving either outside would let two stations
        // store the same name.
        if (!trava.ObtidaOuAvisa(QStringLiteral("inclusão de fornecedor"))) Abortar();
        if (!OutroFornecedorCom(QStringLiteral("fantasia"), fantasia, QString()).isEmpty())
            RecusarColuna(DbgFornecedor, QStringLiteral("fantasia"),
                          QStringLiteral(", nome Fantasia do fornecedor já cadastrado, verifique !!!"));
        if (!OutroFornecedorCom(QStringLiteral("nome"), V(QStringLiteral("nome")), QString()).isEmpty())
            RecusarColuna(DbgFornecedor, QStringLiteral("nome"),
                          QStringLiteral(", Razão Social do fornecedor já cadastrado, verifique !!!"));
        // The insert yields the new row's recno, which replaces the one read at the top and is
        // what Relocalizar looks for. An empty text or "0" means that no row was made.
        recno = InsereRegistroCopia(RegistroDataset(*Fornec), QStringLiteral("fornec"), RedeCliente());
        if (recno.isEmpty() || recno == QLatin1String("0")) falhou();
    } else if (!GravaAlteracoesDataset(*Fornec, RedeCliente(), QStringLiteral("fornec"), recno)) {
        falhou();
    }
    // The dataset's own post is dropped: the list shows what the table holds.
    const QString anterior = FantasiaAnterior;
    // Cancel must come after the write, since the helpers read the values from the dataset.
    // FantasiaAnterior is put back after it, so that Gravado still gets the old name whatever the
    // cancel does to the member.
    Fornec->Cancel();
    FantasiaAnterior = anterior;
    Relocalizar(recno);
    Gravado();
}

// After a supplier is written: its new name goes to every table that names it.
void TCadastroFornecedor::Gravado() {
    // Both names are copied and the members cleared at once, so a later save can't rename from
    // stale values, even when this rename fails.
    const QString anterior = FantasiaAnterior, novo = FantasiaGravada;
    FantasiaAnterior.clear();
    FantasiaGravada.clear();
    // An empty old name means there is nothing to rename. The comparison is exact: "Casa Azul" to
    // "CASA AZUL" counts as a change and runs the rename, while saving with the name untouched
    // skips it.
    if (!anterior.isEmpty() && anterior != novo) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const ResultadoTrocaNome r = RenomearFornecedor(anterior, novo);
        QApplication::restoreOverrideCursor();
        // The supplier row is already written at this point and isn't taken back; the message
        // tells the user so and gives the step that failed.
        if (!r.ok) {
            StatusBar1->Painel(0)->clear();
            MostrarMensagem(TextoUsuario(QStringLiteral(", o fornecedor foi gravado, mas não foi possível trocar o nome [") +
                                         anterior + "] por [" + novo +
                                         "] nas tabelas de estoque, movimento, financeiro e cotação (" + r.falha +
                                         "); " + r.Situacao() + ". Verifique !!!"),
                            QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
            // Leaving here skips the "Gravado" text and the closing of the window, so the error
            // isn't followed by a sign of success.
            return;
        }
    }
    StatusBar1->Painel(0)->setText(QStringLiteral("Gravado"));
    // The window title is what marks the form as opened for a single inclusion, so a change to
    // that text must be made here too. The close is queued so that it runs after the save in
    // progress has returned to the event loop.
    if (windowTitle() == QStringLiteral("Inclusão de Fornecedor")) QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
}

// ---- deleting ----

void TCadastroFornecedor::ExcluirClick() {
    // Alt+E leads here as well as the button, so the button's state is checked again.
    if (!BtExcluir->isEnabled()) return;
    sql::Dataset *ds = DatasetAtual();
    // There must be a row to delete, and a row still being edited isn't deleted.
    if (!ds->Active() || ds->IsEmpty() || Editando(ds)) return;
    // The question depends on a network option; with the option off the deletion goes ahead
    // unasked.
    if (VerificarConfigRede(QStringLiteral("confirmaexclusao")) &&
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", deseja Excluir este Registro ?"), QStringLiteral("Responda-me"),
                        QStringLiteral("?"), Cor::Amarelo) != QLatin1String("SIM"))
        return;
    const QString recno = ds->FieldByName(QStringLiteral("recno"))->AsString();
    const auto falhou = [] {
        MostrarMensagem(TextoUsuario(QStringLiteral(", não foi possível excluir o registro !!!")), QStringLiteral("ERRO"),
                        QStringLiteral("ERRO"), Cor::Vermelho);
        Abortar();
    };
    // The supplier takes a guarded path of its own. Of the other datasets, Contato deletes from
    // "forneccontato" and whatever else is current from "fornecavaliacao", so a further detail
    // grid would need its own case.
    if (ds == Fornec) {
        const QString fantasia = V(QStringLiteral("fantasia"));
        // An empty reason means the supplier may be deleted. Otherwise the text is shown as it is,
        // and the delete isn't tried.
        QString motivo = MotivoExclusaoFornecedor(fantasia);
        if (motivo.isEmpty() && !ExcluirFornecedor(recno, fantasia, V(QStringLiteral("id_fornecedor")))) {
            // Another station may have given it a use meanwhile.
            motivo = MotivoExclusaoFornecedor(fantasia);
            // The delete failed and there is still no reason against it, so this is reported as a
            // plain failure. If a reason has turned up, the block below shows it instead.
            if (motivo.isEmpty()) falhou();
        }
        if (!motivo.isEmpty()) {
            MostrarMensagem(motivo, TituloAtencao, QStringLiteral("ERRO"), Cor::Vermelho, DbgFornecedor);
            Abortar();
        }
    } else if (!ExecutaSql(QStringLiteral("delete from ") + (ds == Contato ? QStringLiteral("forneccontato")
                                                                             : QStringLiteral("fornecavaliacao")) +
                               " where recno=" + ColocarAspas(recno),
                           RedeCliente())) {
        falhou();
    }
    StatusBar1->Painel(0)->clear();
    // Deleting a supplier reloads the list with no row to look for, as its recno is gone; deleting
    // a detail row reopens only the details.
    if (ds == Fornec) Relocalizar(QString());
    else AbrirDetalhes();
}

// ---- contacts and evaluations ----

void TCadastroFornecedor::AntesGravarContato() {
    // The text is trimmed first, so a name made of spaces is refused like an empty one.
    if (Contato->FieldByName(QStringLiteral("contato"))->AsString().trimmed().isEmpty())
        RecusarColuna(DbgContato, QStringLiteral("contato"), QStringLiteral(", defina o nome do contato desse registro."));
}

// Checks who, when, score and description in that order, and puts the grid on the first column
// that fails.
void TCadastroFornecedor::AntesGravarAvaliacao() {
    auto campo = [this](const char *nome) { return Avaliacao->FieldByName(QLatin1String(nome)); };
    if (campo("ocorrenciaquem")->AsString().trimmed().isEmpty())
        RecusarColuna(DbgAvaliacao, QStringLiteral("ocorrenciaquem"), QStringLiteral(", defina o nome do responsável desse registro."));
    if (campo("ocorrenciaquando")->IsNull())
        RecusarColuna(DbgAvaliacao, QStringLiteral("ocorrenciaquando"),
                      QStringLiteral(", a data da ocorrência não pode ficar em branco."));
    // Zero and negative scores are refused, so 1 is the lowest that passes; no upper limit is set
    // here.
    if (campo("pontuacao")->AsInteger() <= 0)
        RecusarColuna(DbgAvaliacao, QStringLiteral("pontuacao"), QStringLiteral(", a pontuação não pode ser menor ou igual a zero."));
    if (campo("descricao")->AsString().trimmed().isEmpty())
        RecusarColuna(DbgAvaliacao, QStringLiteral("descricao"), QStringLiteral(", descrição da avaliação não pode ficar em branco."));
}

// ---- CNPJ look-up ----

void TCadastroFornecedor::LbCnpjClick() {
    // The look-up is a replaceable function, filled in by InstalarFornecedor. While it is empty
    // the user is told that the screen isn't available.
    const auto &consultar = ServicosCadastroFornecedor().ConsultarCnpj;
    if (!consultar) {
        TelaNaoDisponivel(QStringLiteral("TFormConsultaCnpj"));
        return;
    }
    // The form's own VerificaInternet, when set, takes the place of the general check of the same
    // name; the zv:: prefix is needed to reach the latter.
    if (VerificaInternet ? !VerificaInternet() : !zv::VerificaInternet(true, QString()))
        Recusar(nullptr, Controle(Complemento, QStringLiteral("cgc")),
                QStringLiteral(", podemos pesquisar no site na Receita Federal os dados desse fornecedor a partir do CNPJ, "
                               "mas você precisa estar conectado a internet !!!"));
    // The dataset goes by reference, so the look-up works on the open record itself.
    consultar(V(QStringLiteral("cgc")), *Fornec);
}

}  // namespace zv
