// The customer save: the rules in their order, then the explicit write of the row.
#include "partners/CadCliente.h"

#include "core/credito.h"
#include "core/estoque.h"
#include "base/funcoestexto.h"
#include "core/listas.h"
#include "core/manutencao.h"
#include "base/mensagens.h"
#include "core/rede.h"
#include "core/variaveis.h"
#include "core/zvlog.h"
#include "core/funcoesform.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/travabanco.h"
#include "database/zvdb.h"
#include "partners/RegrasCliente.h"
#include "platform/sql/dataset.h"
#include "platform/sql/gridmodel.h"
#include "platform/ui/controles.h"

#include <QtCore/QTimer>
#include <QtSql/QSqlField>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

namespace zv {

namespace {

// The activities are made with the "Atividade" button of the register's bar.
QString AtividadesNaBarra() { return OndeSeCadastramAtividades(QStringLiteral("na barra de botões do cadastro")); }

// The pictures are written by their own buttons: a copy read before one of them changed the
// picture would otherwise put the old one back.
const QStringList Imagens{QStringLiteral("foto"), QStringLiteral("assinatura")};

// True only when the query ran and brought back at least one row. A query that fails therefore
// reads as "not found", and the rules that call this refuse the save instead of letting an
// unchecked value through.
bool Existe(const QString &sql) {
    QSqlQuery q;
    return AbreSql(q, Rede(), sql) && q.next();
}
}  // namespace

// Ends the save with a message. The page is turned before the message, so the user already sees
// the place that the text is about, and the control goes along with the message. The callers write
// no return after this call: they count on Abortar to leave the save, and the checks below a
// refused one are not reached.
void TCadastroCliente::Recusar(QWidget *pagina, QWidget *controle, const QString &texto, const QString &tipo) {
    if (pagina) PageControl->setCurrentWidget(pagina);
    // The type is compared without regard to case, so "Erro" and "ERRO" both give the red message;
    // other types pass 0 as the colour.
    const quint32 cor = tipo.compare(QLatin1String("ERRO"), Qt::CaseInsensitive) == 0 ? Cor::Vermelho : 0;
    MostrarMensagem(TextoUsuario(texto), TituloAtencao, tipo, cor, controle);
    Abortar();
}

// The same refusal for a value that is typed in the customer grid. No page is turned, hence the
// null page; the grid's cell is selected instead.
void TCadastroCliente::RecusarColuna(const QString &campo, const QString &texto) {
    const int coluna = m_modelo->columnOf(campo);
    // With no current cell the row is -1, and qMax turns it into row 0. A field that has no column
    // in the grid gives a negative column: the selection stays where it was and the message is
    // still shown.
    if (coluna >= 0) DbgCliente->setCurrentIndex(m_modelo->index(qMax(0, DbgCliente->currentIndex().row()), coluna));
    Recusar(nullptr, DbgCliente, texto);
}

// The rules come first because a refusal must leave the table untouched. They also fill fields
// that the write then takes along, such as the id, the participant code and the time of the save.
void TCadastroCliente::AntesGravar() {
    RegrasGravacao();
    EscreverRegistro();
}

// Runs the checks from top to bottom and stops at the first one that refuses, so the user gets one
// message at a time and the order of the blocks decides which. Values set on the way (id, code,
// price type, birthday) go into the dataset's fields, not into the table; EscreverRegistro writes
// them afterwards.
void TCadastroCliente::RegrasGravacao() {
    const bool inserindo = Cliente->State() == sql::DatasetState::Insert;
    // The duplicate checks use recno to leave the customer's own row out. A new customer has no
    // row yet, so it is empty and every match found belongs to somebody else.
    const QString recno = inserindo ? QString() : Recno();
    // 1. The id of a new customer.
    if (inserindo)
        F(QStringLiteral("id_cliente"))->SetValue(ReservarProximoId(QStringLiteral("cliente"), QStringLiteral("rede"),
                                                                    QStringLiteral("id_cliente"), V(QStringLiteral("id_cliente"))));
    // 2-4. Company and active flag.
    const QString empresa = V(QStringLiteral("empresa"));
    if (empresa.isEmpty()) RecusarColuna(QStringLiteral("empresa"), QStringLiteral(", empresa não pode ficar em branco !!!"));
    const QString ativo = V(QStringLiteral("ativo"));
    // Exact comparison: a lower case "s" or an empty flag is refused as well.
    if (ativo != QLatin1String("S") && ativo != QLatin1String("N"))
        RecusarColuna(QStringLiteral("ativo"), QStringLiteral(", ativo só pode ser S=sim ou N=não !!!"));
    // The company must be among those in EmpresaVisivel, compared without regard to case. Without
    // a Variaveis object there is nothing to compare with, and the company is refused too; the
    // null test must stay first.
    if (!Variaveis || !Variaveis->EmpresaVisivel.contains(empresa, Qt::CaseInsensitive))
        RecusarColuna(QStringLiteral("empresa"), QStringLiteral(", Empresa [") + empresa +
                                                     "] não cadastrada na tabela de empresas. Verifique !!!");
    // 5. Participant code of the fiscal files.
    if (V(QStringLiteral("codigoparticipante")).isEmpty())
        F(QStringLiteral("codigoparticipante"))->SetValue(CodigoParticipanteDaLinha(QStringLiteral("cliente"), recno));
    // 6-10. Names: no quoting characters (other tables compare rows by name), trade name unique.
    // Only what this save changes is checked: a row that came with such a character (an import,
    // older data) still saves a change of another field.
    const auto mudou = [&](const QString &campo) {
        // On an insert every field counts as changed. On an edit the current value is compared
        // with the one the row was read with.
        const sql::Field *f = F(campo);
        return inserindo || f->Value() != f->OldValue();
    };
    const QString nome = V(QStringLiteral("nome")), fantasia = V(QStringLiteral("fantasia"));
    if (mudou(QStringLiteral("nome")) && VerificarCaracteresEspeciais(nome))
        RecusarColuna(QStringLiteral("nome"), QStringLiteral(", não é permitido apóstrofo na razão social !!!"));
    if (mudou(QStringLiteral("fantasia")) && VerificarCaracteresEspeciais(fantasia))
        RecusarColuna(QStringLiteral("fantasia"), QStringLiteral(", não é permitido Apóstrofo no nome fantasia do cliente."));
    // Unlike the character check, this one also runs when the name was not changed; recno keeps
    // the row from clashing with itself. An empty name is skipped here because it has its own
    // refusal below.
    if (!fantasia.isEmpty() && !OutroClienteCom(QStringLiteral("fantasia"), fantasia, recno).isEmpty())
        RecusarColuna(QStringLiteral("fantasia"), QStringLiteral(", Existe cliente com esse nome fantasia !!!"));
    if (nome.isEmpty())
        RecusarColuna(QStringLiteral("nome"), QStringLiteral(", ") + LbRazaoSocial->text() +
                                                  " do cliente não pode ficar em branco. Verifique.");
    if (fantasia.isEmpty())
        RecusarColuna(QStringLiteral("fantasia"), QStringLiteral(", nome fantasia do cliente não pode ficar em branco. Verifique !!!"));
    // 11. The Cindora page.
    const QString forma = V(QStringLiteral("formapagamento"));
    // Mobile phone and payment form are asked for here only when this page is shown, so that the
    // refusal opens the page the user works on. Both are tested again further down for the
    // ordinary pages, which covers the case of the hidden page.
    if (PaginaVisivel(PgCindora)) {
        if (clientecelularobriga && V(QStringLiteral("celular")).isEmpty())
            Recusar(PgCindora, Controle(PgCindora, QStringLiteral("celular")),
                    QStringLiteral(", Celular não pode ficar em Branco, definido na configuração."));
        if (clienteformapagobriga && forma.isEmpty())
            Recusar(PgCindora, CbFormaPagamentoCindora,
                    QStringLiteral(", foi definido na configuração que é obrigatório preencher a forma de pagamento !!!"),
                    QStringLiteral("ERRO"));
        // findText compares the whole text and minds the case: with "PIX" in the list, "Pix" gives
        // -1 and is refused. The combo must therefore already hold its list when the save runs.
        if (!forma.isEmpty() && CbFormaPagamentoCindora->findText(forma) < 0)
            Recusar(PgCindora, CbFormaPagamentoCindora,
                    QStringLiteral(", forma de pagamento não autorizada para uso comercial, definido em tabela de forma de "
                                   "pagamento !!!"),
                    QStringLiteral("ERRO"));
    }
    // 12-13. Country, CPF and CNPJ.
    const QString pais = V(QStringLiteral("pais"));
    if (ClientePaisObriga && pais.isEmpty())
        Recusar(Endereco, Controle(Endereco, QStringLiteral("pais")),
                QStringLiteral(", país não pode ficar em branco, você pode definir na configuração se este campo deve ser "
                               "obrigatório !!!"));
    // One of the two documents is enough. A customer with only a CNPJ passes even when
    // ClienteCpfObriga is set, because the block is entered only with both missing. It applies
    // when the system and the customer are both in "BRASIL"; a foreign or empty country skips it.
    if (PaisSistema == QLatin1String("BRASIL") && pais == QLatin1String("BRASIL") &&
        !DocumentoPreenchido(V(QStringLiteral("cpf"))) && !DocumentoPreenchido(V(QStringLiteral("cgc")))) {
        // With both settings on and both documents missing, the CPF is the one asked for, since
        // its refusal ends the save first.
        if (ClienteCpfObriga)
            Recusar(Complemento, Controle(Complemento, QStringLiteral("cpf")),
                    QStringLiteral(", CPF não pode ficar em branco, você pode definir na configuração se este campo deve "
                                   "ser Obrigatório !!!"));
        if (ClienteCnpjObriga)
            Recusar(Complemento, Controle(Complemento, QStringLiteral("cgc")),
                    QStringLiteral(", CNPJ não pode ficar em Branco, você pode definir na configuração se este campo deve "
                                   "ser Obrigatório !!!"));
    }
    // 14. Required fields.
    const QString obrigatorio = QStringLiteral(" não pode ficar em Branco, você pode definir na configuração se este campo "
                                               "deve ser Obrigatório !!!");
    // This rule depends on no setting: a customer marked "T" needs a state registration, except
    // when the state is "EX". The state is put in upper case first, so "ex" is exempt too.
    const bool contribuinteSemIe = V(QStringLiteral("contribuinte")) == QLatin1String("T") &&
                                   V(QStringLiteral("uf")).toUpper() != QLatin1String("EX") &&
                                   V(QStringLiteral("inscricaoestadual")).isEmpty();
    // Each row holds a condition already worked out, the page and field to show, and the text. All
    // the conditions are evaluated while the table is built, before the first refusal, so a row
    // may only read values and must not change any. The order of the rows is the order in which
    // the user is asked.
    const struct {
        bool falha;
        QWidget *pagina;
        const char *campo;
        QString texto;
    } obrigatorios[] = {
        {ClienteEnderecoObriga && V(QStringLiteral("endereco")).isEmpty(), Endereco, "endereco",
         QStringLiteral(", Endereço não pode ficar em branco, você pode definir na configuração se este campo deve ser "
                        "Obrigatório !!!")},
        {clientecodigoobriga && V(QStringLiteral("codigo")).isEmpty(), Complemento, "codigo",
         QStringLiteral(", Código") + obrigatorio},
        {ClienteBairroObriga && V(QStringLiteral("bairro")).isEmpty(), Endereco, "bairro",
         QStringLiteral(", Bairro") + obrigatorio},
        {clientevendedorobriga && V(QStringLiteral("vendedor")).isEmpty(), Complemento, "vendedor",
         QStringLiteral(", Vendedor") + obrigatorio},
        {contribuinteSemIe, Complemento, "inscricaoestadual",
         QStringLiteral(", cliente contribuinte de ICMS, deve ter a inscrição estadual preenchida! Caso não seja um "
                        "contribuinte, vá na aba \"condições comerciais\" e desmarque a opção \"Contribuinte que paga "
                        "ICMS\".")},
        {clientecidadeobriga && V(QStringLiteral("cidade")).isEmpty(), Endereco, "cidade",
         QStringLiteral(", Cidade não pode ficar em Branco, você pode definir na configuração se este campo deve ser "
                        "obrigatório !!!")},
        {clienteestadoobriga && V(QStringLiteral("estado")).isEmpty(), Endereco, "estado",
         QStringLiteral(", Estado") + obrigatorio},
        {clienteindicacaoobriga && V(QStringLiteral("indicacao")).isEmpty(), PgCondicaoComercial, "indicacao",
         QStringLiteral(", Indicação") + obrigatorio},
        {clienteorigemindicacaoobriga && V(QStringLiteral("ciente")).isEmpty(), Complemento, "ciente",
         QStringLiteral(", Mídia de Indicação") + obrigatorio},
    };
    // The first row that fails ends the save, so the rest of the table is not reported in the same
    // attempt. The control is looked up by page and field name, which must therefore match in each
    // row.
    for (const auto &o : obrigatorios)
        if (o.falha) Recusar(o.pagina, Controle(o.pagina, QLatin1String(o.campo)), o.texto);
    // The line of business is typed in the grid and not on a page, so it can't be a row of the
    // table above.
    if (clienteatividadeobriga && V(QStringLiteral("atividade")).isEmpty())
        RecusarColuna(QStringLiteral("atividade"), QStringLiteral(", Atividade") + obrigatorio + AtividadesNaBarra());
    // 15. Price table.
    const qint64 tabela = ConverterTextoInteiro(V(QStringLiteral("tabelapreco")));
    // Zero or less means no price table and skips the query. Otherwise the converted number is
    // searched for, not the text as typed, and one row of estoquepreco with that code is enough.
    if (tabela > 0 && !Existe(QStringLiteral("select recno from estoquepreco where tabelacodigo=") +
                              ColocarAspas(QString::number(tabela)) + " limit 0,1"))
        Recusar(PgCondicaoComercial, Controle(PgCondicaoComercial, QStringLiteral("tabelapreco")),
                QStringLiteral(", código de tabela de preço de estoque não encontrada !!!"));
    // 16. Further required fields.
    const bool temCnpj = !V(QStringLiteral("cgc")).isEmpty();
    // Same idea as the table above, with plain literals because no text is put together here. The
    // rows with temCnpj ask for their field only when the customer has something in cgc, so a
    // private person is not held up for a municipal registration.
    const struct {
        bool falha;
        QWidget *pagina;
        const char *campo;
        const char *texto;
    } outros[] = {
        {clientecepobriga && V(QStringLiteral("cep")).isEmpty(), Endereco, "cep", ", CEP não pode ficar em Branco."},
        {clienteinscricaoestadualobriga && temCnpj && V(QStringLiteral("inscricaoestadual")).isEmpty(), Complemento,
         "inscricaoestadual", ", Inscrição Estadual não pode ficar em Branco."},
        {clienteinscricaomunicipalobriga && temCnpj && V(QStringLiteral("inscricaomunicipal")).isEmpty(), Complemento,
         "inscricaomunicipal", ", Inscrição Municipal não pode ficar em Branco."},
        {clientetelefoneresidencialobriga && V(QStringLiteral("foneresidencial")).isEmpty(), Complemento,
         "foneresidencial", ", Telefone Residêncial não pode ficar em Branco."},
        {clientetelefonecomercialobriga && temCnpj && V(QStringLiteral("fonecomercial")).isEmpty(), Complemento,
         "fonecomercial", ", Telefone Comercial não pode ficar em Branco."},
        {clientecelularobriga && V(QStringLiteral("celular")).isEmpty(), Complemento, "celular",
         ", Celular não pode ficar em Branco, definido na configuração."},
        {clientewhatsappobriga && V(QStringLiteral("whatsapp")).isEmpty(), PgRedeSocial, "whatsapp",
         ", WhatsApp não pode ficar em Branco, definido na configuração."},
        {clientecelularcobrancaobriga && V(QStringLiteral("celularcob")).isEmpty(), PgCobranca, "celularcob",
         ", celular cobrança não pode ficar em Branco, definido na configuração."},
    };
    // These messages carry accents and are stored as plain bytes, so they are read as UTF-8; the
    // field names are plain ASCII and QLatin1String will do.
    for (const auto &o : outros)
        if (o.falha) Recusar(o.pagina, Controle(o.pagina, QLatin1String(o.campo)), QString::fromUtf8(o.texto));
    // 17-20. E-mails and the billing phone.
    if (!ValidaEmail(V(QStringLiteral("email1")), clienteemailcobrancalobriga)) {
        // This branch has no message of its own: it turns the page, puts the caret in the field
        // and stops. The same goes for the customer's main e-mail further down.
        PageControl->setCurrentWidget(PgCobranca);
        FocarCampo(Controle(PgCobranca, QStringLiteral("email1")), QStringLiteral("N"));
        Abortar();
    }
    if (clientetelefonecobrancaobriga && V(QStringLiteral("fonecobranca")).isEmpty())
        Recusar(PgCobranca, Controle(PgCobranca, QStringLiteral("fonecobranca")),
                QStringLiteral(", Telefone de cobrança não pode ficar em Branco, definido na configuração."));
    const QString email = V(QStringLiteral("email"));
    if (!ValidaEmail(email, clienteemailobriga)) {
        PageControl->setCurrentWidget(Endereco);
        FocarCampo(Controle(Endereco, QStringLiteral("email")), QStringLiteral("N"));
        Abortar();
    }
    // The search for another owner runs only when repeated e-mails are not allowed. It receives
    // recno, so a customer saved again with its own e-mail is not taken for a duplicate.
    if (!email.isEmpty() && !clienteemailigual) {
        const QString dono = OutroClienteCom(QStringLiteral("email"), email, recno);
        if (!dono.isEmpty())
            Recusar(Endereco, Controle(Endereco, QStringLiteral("email")),
                    QStringLiteral(", cliente [") + dono +
                        "] já tem esse email cadastrado e não é permitido repetir email definido na configuração !!!");
    } else if (email.isEmpty() && clientealertaemail) {
        // A question, not a refusal: only the answer "SIM" stops the save and leads to the field.
        // With another answer the save goes on with the empty e-mail.
        if (MostrarMensagem(TextoUsuario(QStringLiteral(", O email está em branco, precisamos dessa informação, gostaria de "
                                                        "preencher ?")),
                            QStringLiteral("Responda-me"), QStringLiteral("?"), Cor::Amarelo) == QLatin1String("SIM")) {
            PageControl->setCurrentWidget(Endereco);
            FocarCampo(Controle(Endereco, QStringLiteral("email")), QStringLiteral("N"));
            Abortar();
        }
    }
    // 21-22. Price type and line of business.
    const QString preco = V(QStringLiteral("preco"));
    // The price type may be left empty. A "0" passes the check and is then stored as an empty
    // field, so "0" and empty end up the same in the row, while a "3" stays as it is.
    if (!preco.isEmpty()) {
        if (!TipoPrecoValido(preco))
            Recusar(PgCondicaoComercial, CbPreco, QStringLiteral(", Tipo de Preço do Cliente só pode ser (0,1,2,3 ou 4) !!!"));
        if (preco == QLatin1String("0")) F(QStringLiteral("preco"))->Clear();
    }
    const QString atividade = V(QStringLiteral("atividade"));
    // An empty value passes here, because whether the field is required was settled earlier. A
    // filled one must be in the table of activities.
    if (!atividade.isEmpty() &&
        !Existe(QStringLiteral("select atividade from atividad where atividade=") + ColocarAspas(atividade) + " limit 0,1"))
        RecusarColuna(QStringLiteral("atividade"),
                      QStringLiteral(", Atividade não Cadastrado na Tabela de Atividade.") + AtividadesNaBarra());
    // 23-24. Clinic fields.
    if (clienteconvenioobriga && V(QStringLiteral("planosaude")).isEmpty())
        Recusar(PgClinica, CbPlanoSaude,
                QStringLiteral(", o Plano de Saúde deve ser Preenchido. Verifique !!!, você pode definir na configuração se "
                               "este campo deve ser Obrigatório !!!"));
    if (clientedoutorobriga && V(QStringLiteral("dentista")).isEmpty())
        Recusar(PgClinica, CbDentista,
                QStringLiteral(", o Dentista / Médico deve ser Preenchido. Verifique !!!, você pode definir na configuração "
                               "se este campo deve ser Obrigatório !!!"));
    // 25. A code held by another customer.
    if (!V(QStringLiteral("codigo")).isEmpty()) {
        // A code that is taken is not refused at once. With SugiraCodigoCliente on, a new one is
        // generated and checked a single time: if 120 belongs to another customer and the
        // generator gives 121, the save goes on with 121. It is refused only when the second check
        // finds an owner too, or when the setting is off.
        QString dono = OutroClienteCom(QStringLiteral("codigo"), V(QStringLiteral("codigo")), recno);
        if (!dono.isEmpty() && SugiraCodigoCliente) {
            F(QStringLiteral("codigo"))->SetValue(GerarProximoCodigo(QStringLiteral("cliente"), EmpresaAtual, QString()));
            dono = OutroClienteCom(QStringLiteral("codigo"), V(QStringLiteral("codigo")), recno);
        }
        if (!dono.isEmpty())
            Recusar(Complemento, DbCodigo, QStringLiteral(", código já Cadastrado no cliente [") + dono + "] !!!",
                    QStringLiteral("ERRO"));
    }
    // 26-27. Hour price and payment form.
    if (clientehoratecnicaobriga && F(QStringLiteral("precohora"))->AsFloat() == 0)
        Recusar(PgCondicaoComercial, Controle(PgCondicaoComercial, QStringLiteral("precohora")),
                QStringLiteral(", foi definido na configuração que é obrigatório preencher o valor da hora técnica !!!"),
                QStringLiteral("ERRO"));
    // Kept in a variable because both payment checks below send the user to this same edit.
    QWidget *editForma = Controle(PgCondicaoComercial, QStringLiteral("formapagamento"));
    // Reached with an empty form only when the Cindora page is hidden; with the page shown the
    // same rule has already refused the save there.
    if (clienteformapagobriga && forma.isEmpty())
        Recusar(PgCondicaoComercial, editForma,
                QStringLiteral(", foi definido na configuração que é obrigatório preencher a forma de pagamento !!!"),
                QStringLiteral("ERRO"));
    // This is asked of a filled form only. As with the e-mails, the branch shows no message itself
    // and just leads back to the edit.
    if (!forma.isEmpty() && !ValidarFormaPagamento(forma)) {
        PageControl->setCurrentWidget(PgCondicaoComercial);
        FocarCampo(editForma, QStringLiteral("N"));
        Abortar();
    }
    // 28-29. Time of the save and the birthday.
    LeDataServidor(Rede());  // the clock as it is now, not as it was at the last reading
    // The server's clock is preferred so that the stations agree on the time. This station's own
    // clock is the fallback when no valid server time is at hand.
    F(QStringLiteral("atualizado"))->SetValue(DataHoraServidor.isValid() ? DataHoraServidor : QDateTime::currentDateTime());
    const QDate nascimento = F(QStringLiteral("nascimento"))->AsDate();
    // Day and month are kept apart as text: a birth date of 7 March 1985 gives "07/03". Without a
    // valid birth date the field keeps what it had.
    if (nascimento.isValid()) F(QStringLiteral("aniversario"))->SetValue(nascimento.toString(QStringLiteral("dd/MM")));
    // Set before the write and cleared by EscreverRegistro after Gravado has run, so the saved
    // name is at hand in between.
    FantasiaGravada = V(QStringLiteral("fantasia"));
    // 30. Head office.
    const QString matriz = V(QStringLiteral("matriz"));
    // The head office is looked up by trade name among the rows already in the table. A new
    // customer can't name itself, because its own row has not been written at this point.
    if (!matriz.isEmpty() && !Existe(QStringLiteral("select recno from cliente where fantasia=") + ColocarAspas(matriz) +
                                     " limit 0,1"))
        Recusar(Endereco, Controle(Endereco, QStringLiteral("matriz")), QStringLiteral(", empresa matriz não existe !!!"));
}

// Writes the row with its own statements instead of leaving it to the dataset, then cancels the
// dataset's pending edit and reads the list again. It does not repeat the field rules, apart from
// the two checks under the lock, so it must run after RegrasGravacao.
void TCadastroCliente::EscreverRegistro() {
    const bool inserindo = Cliente->State() == sql::DatasetState::Insert;
    const QString fantasia = V(QStringLiteral("fantasia"));
    const QString vencimento = V(QStringLiteral("vencimento"));
    const QString limite = V(QStringLiteral("limitecredito"));
    // 31. Audit of due day and credit limit (a new record changes them from empty).
    if (vencimento != VencimentoAnterior)
        GravarLog(QStringLiteral("Alteração Cliente"), QStringLiteral("Alterado Vencimento do Cliente (") + fantasia + ") de (" +
                                                            VencimentoAnterior + ") para (" + vencimento + ") !!!!");
    // Compared as text with the value remembered earlier: "1000" and "1000,00" would count as a
    // change and leave a line in the log.
    if (limite != LimiteAnterior)
        GravarLog(QStringLiteral("Alteração Cliente"), QStringLiteral("Alterado Limite de Crédito do Cliente [") + fantasia +
                                                            "] de [" + LimiteAnterior + "] para [" + limite + "] !!!!");
    // 32. Extra sellers.
    if (VendedoresAlterados) {
        // The field is rebuilt from the list box only when the list was changed; otherwise the
        // text it already holds is written back untouched. Two entries A and B become "A\r\nB",
        // one name per line.
        QStringList nomes;
        for (int i = 0; i < LbxVendedores->count(); ++i) nomes << LbxVendedores->item(i)->text();
        F(QStringLiteral("vendedoradicional"))->SetValue(nomes.join(QStringLiteral("\r\n")));
        VendedoresAlterados = false;
    }
    // 33. The write itself.
    QString recno = Recno();
    if (inserindo) {
        // Two stations may save at once: the trade name and the id are checked again under one
        // lock, right before the insert.
        if (AntesDaTrava) AntesDaTrava();
        // The lock object lives until the end of the insert branch, so it spans the second check
        // of the name, the choice of the id and the insert. Narrowing its scope would let another
        // station get in between the check and the insert.
        TravaBanco trava(QStringLiteral("zvcliente"));
        if (!trava.ObtidaOuAvisa(QStringLiteral("inclusão de cliente"))) Abortar();
        // No row is left out of this search, as the customer has none yet: a match means that
        // another station saved the same trade name after the rules had run.
        if (!OutroClienteCom(QStringLiteral("fantasia"), fantasia, QString()).isEmpty())
            RecusarColuna(QStringLiteral("fantasia"), QStringLiteral(", Existe cliente com esse nome fantasia !!!"));
        // The id may have been used since it was reserved. In that case the save is not refused
        // but takes the last id plus one: if 501 is taken and is also the last, the customer gets
        // 502. Doing it under the lock keeps two stations from computing the same number.
        if (!OutroClienteCom(QStringLiteral("id_cliente"), V(QStringLiteral("id_cliente")), QString()).isEmpty())
            F(QStringLiteral("id_cliente"))->SetValue(ObterUltimoId(QStringLiteral("cliente"), QStringLiteral("rede"),
                                                                    QStringLiteral("id_cliente")) +
                                                      1);
        recno = InsereRegistroCopia(RegistroDataset(*Cliente), QStringLiteral("cliente"), Rede());
        // Both an empty answer and "0" mean that no row was created. This has to be caught here,
        // because the recno is used below to find the new row in the list.
        if (recno.isEmpty() || recno == QLatin1String("0")) {
            MostrarMensagem(TextoUsuario(QStringLiteral(", não foi possível gravar o cliente [") + fantasia + "] !!!"),
                            QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
            Abortar();
        }
        // Logged only once the row has its recno, so an insert that failed leaves no such line.
        GravarLog(QStringLiteral("Inclusão de Clientes"), QStringLiteral("Incluído cliente ") + fantasia +
                                                              " Vencimento=" + vencimento + " Limite=" + limite);
    } else if (!GravaAlteracoesDataset(*Cliente, Rede(), QStringLiteral("cliente"), recno, Imagens)) {
        // Failed update of an existing customer. Stopping here keeps the code below from
        // cancelling the dataset, so what the user typed is not thrown away.
        MostrarMensagem(TextoUsuario(QStringLiteral(", não foi possível gravar o cliente [") + fantasia + "] !!!"),
                        QStringLiteral("ERRO"), QStringLiteral("ERRO"), Cor::Vermelho);
        Abortar();
    }
    // 34. The new trade name reaches the other modules.
    Gravado();
    // 35. The dataset's own post is dropped: the list shows what the table holds.
    Cliente->Cancel();
    F(QStringLiteral("fantasia"))->SetReadOnly(false);
    // Comes after the Cancel, when nothing is pending any more. For a new customer this is the
    // recno the insert returned, so the list ends up on the row just created.
    Relocalizar(recno);
    StatusBar1->Painel(1)->setText(QStringLiteral("Gravado"));
    // The remembered values belong to this customer and must not outlive the save. With "10" left
    // in VencimentoAnterior, a new customer with due day 10 would look unchanged and get no audit
    // line.
    FantasiaGravada.clear();
    FantasiaAnterior.clear();
    LimiteAnterior.clear();
    VencimentoAnterior.clear();
    DbgCliente->setFocus();
}

// Double click on a confirmation date: who and when, saved through the rules above.
void TCadastroCliente::ConfirmarEmail(bool alternativo) {
    // The flag picks one of two parallel sets of fields: the alternative e-mail (email1) or the
    // main one. Each has its own confirmation.
    const QString quem = alternativo ? QStringLiteral("email1confirmadoquem") : QStringLiteral("emailconfirmadoquem");
    const QString quando = alternativo ? QStringLiteral("email1confirmadoquando") : QStringLiteral("emailconfirmadoquando");
    // Who confirmed is written once. A second double click only shows the message and keeps the
    // first name and date.
    if (!V(quem).isEmpty()) {
        MostrarMensagem(TextoUsuario(alternativo ? QStringLiteral(", esse email alternativo já foi confirmado !!!")
                                                 : QStringLiteral(", esse email já foi confirmado !!!")),
                        TituloAtencao, QStringLiteral("OK"));
        return;
    }
    // Joins an edit already under way, in which case the Post below saves the user's other changes
    // as well.
    if (!Editando()) Cliente->Edit();
    F(quem)->SetValue(ApelidoUsuario);
    F(quando)->SetValue(DataHoraServidor.isValid() ? DataHoraServidor : QDateTime::currentDateTime());
    // Read before the Post, because the save ends by cancelling the dataset and moving through the
    // list again; the log must name the e-mail that was confirmed.
    const QString email = V(alternativo ? QStringLiteral("email1") : QStringLiteral("email"));
    Cliente->Post();
    // Placed after the Post so that a save refused by the rules leaves no confirmation in the log.
    GravarLog(QStringLiteral("Alteração"), QStringLiteral("Confirmação de Email :") + email);
}

}  // namespace zv
