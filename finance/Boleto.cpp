/*
 * Gives receivables their bank numbers and turns them into boletos on screen, on paper, in a PDF
 * or in a remittance file. Titles travel through the work table TabelaTempBoleto:
 * PrepararBoletoBancario fills it from a selection and opens the emission window, while
 * GerarBoletoZv reads it, building it from the marks when it is empty. NumerarBoletos moves the
 * account's counter and writes the titles' numbers in one unit under a database lock.
 * ConfigurarBoleto reads the account's batch number, so a remittance must raise that number before
 * calling it.
 */
#include "finance/Boleto.h"

#include "core/avisos.h"
#include "core/configuracao.h"
#include "core/direitos.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/buscaexata.h"
#include "database/esquema.h"
#include "database/gravacaoconjunta.h"
#include "database/transacao.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/conexaobanco.h"
#include "database/travabanco.h"
#include "finance/ComumFinanceiro.h"
#include "finance/CprBoleto.h"
#include "output/preimprimenovo.h"
#include "platform/boleto/boleto.h"
#include "platform/printers/impressoras.h"
#include "platform/report/documento.h"
#include "platform/report/pintura.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtPrintSupport/QPrinter>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace zv {

using financeiro::DataSql;
using financeiro::Rede;
using financeiro::Tmp;

namespace {

// Without a connection the shared database is read. The result is trimmed, so a column of blanks
// reads as empty to the callers that test for it.
QString Valor(const QString &sql, ConexaoBanco *c = nullptr) { return RetornaValorSql(sql, c ? c : Rede()).trimmed(); }
void Atencao(const QString &texto, const QString &tipo = QStringLiteral("OK"), quint32 cor = 0) {
    MostrarMensagem(texto, QStringLiteral("Atenção"), tipo, cor);
}
// A null column, or a name the select does not bring, reads as empty text.
QString Texto(const QSqlQuery &q, const char *campo) { return q.value(QLatin1String(campo)).toString(); }

}  // namespace

// A listed bank gets its prefix, the batch and the date: "001", batch 7 and the date text "050324"
// give "CBB7050324.rem". Any other bank gets no date, as in "Remessa7.rem". A negative batch
// leaves the number out.
QString NomeArquivoRemessa(const QString &codigoBanco, int lote, const QDate &data) {
    static const QHash<QString, QString> prefixos = {{"453", "LOTE"}, {"001", "CBB"}, {"237", "CB"},
                                                     {"356", "BcoReal"}, {"341", "LT"}, {"033", "LT"}};
    const QString numero = lote >= 0 ? QString::number(lote) : QString();
    const auto p = prefixos.find(codigoBanco.trimmed());
    if (p == prefixos.end()) return "Remessa" + numero + ".rem";
    return *p + numero + data.toString(QStringLiteral("ddMMyy")) + ".rem";
}

// The split is at the first dash: "1234-5" gives "1234" and "5". A text without a dash has no
// number part and goes whole into digito, cut to 20 characters.
void DividirNumeroDigito(const QString &texto, QString &numero, QString &digito) {
    const qsizetype traco = texto.indexOf('-');
    numero = traco < 0 ? QString() : texto.left(traco).trimmed();
    digito = (traco < 0 ? texto : texto.mid(traco + 1)).trimmed().left(20);
}

// Any text without a case of its own, the empty one included, gives tcDescontada.
boleto::TCaracTitulo CaracteristicaTitulo(const QString &modalidade) {
    using C = boleto::TCaracTitulo;
    const QString m = modalidade.trimmed();
    if (m == QLatin1String("1")) return C::tcSimples;
    if (m == QLatin1String("2")) return C::tcVinculada;
    if (m == QLatin1String("3")) return C::tcCaucionada;
    if (m == QLatin1String("5")) return C::tcVendor;
    return C::tcDescontada;
}

// jurosMora is a percentage per month of 30 days: 1500 at 2 gives 1500 * 2 / 100 / 30 = 1.00 a
// day. The trip through text keeps two decimals, so the boleto shows whole cents: 100 at 1 is
// 0.0333 and becomes 0.03.
double JurosDiarioBoleto(double valor, double jurosMora) {
    return ConverterTextoReal(FormatarNumero(valor * jurosMora / 100.0 / 30.0, 2, false));
}

namespace {

// A number stored with leading zeros is the same number. Its padded forms are compared as text,
// as the column holds them, so the index on NumeroDocumento finds them.
QString FormasNossoNumero(qint64 n) {
    // For 123 this lists 28 quoted forms, from "123" itself to the one padded to 30 characters,
    // ready for an "in (...)".
    const QString numero = QString::number(n);
    QStringList formas;
    for (qsizetype largura = numero.size(); largura <= 30; ++largura) formas << ColocarAspas(numero.rightJustified(largura, '0'));
    return formas.join(',');
}

}  // namespace

namespace {

// The receivable a title names: by its key, or by document and customer among the account's
// open receivables.
QString OndeTitulo(const QString &conta, const TituloNumerar &t) {
    // With a key the other fields are ignored. Document and customer may match several rows, which
    // NumerarBoletos finds out from the number of rows its update changed.
    if (!t.recno.isEmpty()) return " where recno=" + ColocarAspas(t.recno);
    return " where documento=" + ColocarAspas(t.documento) + " and cliente=" + ColocarAspas(t.cliente) +
           " and clienteconta=" + ColocarAspas(conta) + " and tipo='2'";
}

}  // namespace

// Draws the numbers in list order, lets conferir judge the batch, then writes the counter and the
// receivables. The numero fields are filled before the outcome is known, so they count only when
// the result is true. A false result with an empty erro means there is no text for the caller to
// show.
bool NumerarBoletos(const QString &conta, QList<TituloNumerar> &titulos, bool qualquerConta,
                    const std::function<bool(QString *erro)> &conferir, QString *erro) {
    if (erro) erro->clear();
    // Every station giving a number waits for the lock; the counter's conditional update still
    // decides, so a path that skips the lock cannot hand out a number twice.
    TravaBanco trava(QStringLiteral("nossonumero"));
    if (!trava.ObtidaOuAvisa(QStringLiteral("numeração de boletos"))) return false;
    QString recusa;
    // Taken before the unit runs, so that a different count afterwards tells that this unit was
    // worn out by conflicts.
    const qint64 esgotadas = ConflitosUnidades().esgotadas;
    GravacaoConjunta g;
    // The block keeps nothing from an earlier run: the refusal, the counter and the numbers are
    // all set afresh, so it can be repeated whole.
    const bool ok = g.Executar([&] {
        recusa.clear();
        QSqlQuery q;
        if (!AbreSql(q, Rede(), "select coalesce(nossonumero,'') from conta where clienteconta=" + ColocarAspas(conta)) ||
            !q.next()) {
            recusa = "Conta [" + conta + "] não encontrada.";
            return false;
        }
        // The counter's text is kept exactly as stored, because the conditional update compares
        // with it; the trimmed copy serves for counting.
        const QString antes = q.value(0).toString();
        qint64 n = ConverterTextoInteiro(antes.trimmed());
        const QString daConta = qualquerConta ? QString() : " and clienteconta=" + ColocarAspas(conta);
        for (TituloNumerar &t : titulos) {
            ++n;
            // Numbers already held by a receivable of type 2 or 4 are passed over, padded forms
            // included. With the counter at 100 and 101 taken, the first title gets 102 and the
            // next one tries 103. Without qualquerConta, numbers of other accounts do not count as
            // taken.
            while (!Valor("select recno from recpag where numerodocumento in (" + FormasNossoNumero(n) +
                          ") and (tipo='2' or tipo='4')" + daConta + " limit 0,1")
                        .isEmpty())
                ++n;
            t.numero = QString::number(n);
        }
        // This comes before the first write, so a refused batch leaves both the counter and the
        // receivables as they were. The callback already finds the drawn numbers in titulos.
        if (conferir && !conferir(&recusa)) return false;
        const QString ultimo = QString::number(n);
        if (!g.Sql("update conta set nossonumero=" + ColocarAspas(ultimo) + " where clienteconta=" + ColocarAspas(conta) +
                   " and coalesce(nossonumero,'')=" + ColocarAspas(antes))) {
            recusa = g.Motivo();
            return false;
        }
        // The count belongs to the last statement run, so it is read before anything else is
        // executed.
        const qint64 contadores = LinhasAfetadasExecutaSql();
        // The noted statement is the reverse of the update. Its condition on the new number keeps
        // it from touching a counter that has moved on since.
        g.Anotar(QStringLiteral("conta"), "update conta set nossonumero=" + ColocarAspas(antes) + " where clienteconta=" +
                                              ColocarAspas(conta) + " and nossonumero=" + ColocarAspas(ultimo));
        // Zero rows means that the counter no longer held the text read above, so the numbers
        // drawn from it cannot be used.
        if (contadores != 1) {
            recusa = "A numeração de boletos da conta [" + conta + "] mudou durante a emissão, tente de novo.";
            return false;
        }
        for (const TituloNumerar &t : titulos) {
            if (t.recno.isEmpty() && t.documento.isEmpty()) continue;  // the counter only
            const QString onde = OndeTitulo(conta, t);
            // The condition on an empty number protects a receivable numbered meanwhile: it is not
            // overwritten, and the zero rows refuse the batch below.
            if (!g.Sql("update recpag set NumeroDocumento=" + ColocarAspas(t.numero) + onde +
                       " and coalesce(NumeroDocumento,'')=''")) {
                recusa = g.Motivo();
                return false;
            }
            const qint64 linhas = LinhasAfetadasExecutaSql();
            g.Anotar(QStringLiteral("recpag"),
                     "update recpag set NumeroDocumento=''" + onde + " and NumeroDocumento=" + ColocarAspas(t.numero));
            // Exactly one row must take each number. Zero rows means the title is gone or
            // numbered; more than one would put the same number on several titles. Either way the
            // false result gives up the whole unit, the counter included.
            if (linhas == 1) continue;
            const QString nome = t.documento.isEmpty() ? t.recno : t.documento;
            recusa = linhas == 0 ? "O título [" + nome + "] não está mais em aberto sem número de boleto "
                                   "(foi pago ou numerado por outra estação)."
                                 : "O documento [" + nome + "] tem mais de um título em aberto na conta [" + conta + "].";
            return false;
        }
        return true;
    });
    if (ok) return true;
    // A unit given up, of unknown outcome or worn out by conflicts was told to the user already.
    const bool contado = Rede()->Desistida() || UltimaUnidadeIncerta() || ConflitosUnidades().esgotadas != esgotadas;
    // The unit's own refusal comes first; a failure the user already knows of gives empty text,
    // and what remains gets the general sentence.
    if (erro) *erro = !recusa.isEmpty() ? recusa : contado ? QString() : QStringLiteral("A numeração dos boletos não foi gravada.");
    return false;
}

// A batch of one title. With an empty recno the title names no receivable, so the counter moves
// and the number is returned without being written to any row. An empty result means that no
// number could be had.
QString AlocarNossoNumero(const QString &conta, const QString &recno, bool qualquerConta) {
    QList<TituloNumerar> titulos{TituloNumerar{recno, {}, {}, {}}};
    QString erro;
    if (NumerarBoletos(conta, titulos, qualquerConta, {}, &erro)) return titulos.first().numero;
    // Another station numbering the same title meanwhile may have printed its boleto already: its
    // number stays, and this station's draw used none.
    if (recno.isEmpty()) return {};
    return Valor("select NumeroDocumento from recpag where recno=" + ColocarAspas(recno)).trimmed();
}

// Fills b for the boleto layer and d with the account's values that GerarBoletoZv applies to each
// title. A missing account or bank ends with false and a text in erro, which may be null; a
// missing company just leaves the address fields empty.
bool ConfigurarBoleto(const QString &conta, boleto::ZvBoleto &b, DadosContaBoleto &d, QString *erro) {
    using namespace boleto;
    QSqlQuery q;
    if (!AbreSql(q, Rede(),
                 "select diaslimiteretorno,DiasProtesto,nomecedente,cpfcnpj,agencia,numeroconta,codigocedente,convenio,"
                 "empresa,especie,aceite,carteiraprotesto,layoutboleto,localpagamento,Multa,jurosmora,layoutcnab,"
                 "modalidadecobrancacedente,modalidadecobrancaoutros,carteira,codinstrucao1,codinstrucao2,numeroLote,"
                 "nomebanco from conta where clienteconta=" +
                     ColocarAspas(conta)) ||
        !q.next()) {
        if (erro) *erro = "Conta [" + conta + "] não encontrada.";
        return false;
    }
    // The account holds its bank's description, so the code has to be looked up in the bank table.
    d.codigoBanco = Valor("select codigo from banco where descricao=" + ColocarAspas(Texto(q, "nomebanco")));
    if (d.codigoBanco.isEmpty()) {
        if (erro) *erro = "Banco [" + Texto(q, "nomebanco") + "] da conta [" + conta + "] não encontrado.";
        return false;
    }
    d.diasLimiteRetorno = q.value("diaslimiteretorno").toInt();
    d.diasProtesto = q.value("DiasProtesto").toInt();
    d.numeroLote = q.value("numeroLote").toInt();
    d.carteira = Texto(q, "carteira");
    d.especie = Texto(q, "especie");
    d.aceite = Texto(q, "aceite");
    d.localPagamento = Texto(q, "localpagamento");
    d.codInstrucao1 = Texto(q, "codinstrucao1");
    d.codInstrucao2 = Texto(q, "codinstrucao2");
    d.modalidadeOutros = Texto(q, "modalidadecobrancaoutros");
    d.multa = q.value("Multa").toDouble();
    d.jurosMora = q.value("jurosmora").toDouble();

    // The code is text with leading zeros, so "001" selects the type by the number 1.
    b.BancoTipoCobranca = TipoPorNumero(d.codigoBanco.toInt());
    // The title's kind comes from modalidadecobrancaoutros, while the cedente's Modalidade below
    // comes from modalidadecobrancacedente; the two columns are not interchangeable.
    b.Cedente.CaracTitulo = CaracteristicaTitulo(d.modalidadeOutros);
    b.DirLogo = CaminhoSistema(QStringLiteral("btn/boletologo"));
    b.DirArqRemessa = CaminhoSistema(QStringLiteral("txt"));
    // A name that matches none of the three, or an empty one, gives lPadrao.
    const QString layout = Texto(q, "layoutboleto").trimmed();
    b.LayOut = layout == QLatin1String("lCarne")           ? TLayoutBoleto::lCarne
               : layout == QLatin1String("lFatura")        ? TLayoutBoleto::lFatura
               : layout == QLatin1String("lPadraoEntrega") ? TLayoutBoleto::lPadraoEntrega
                                                           : TLayoutBoleto::lPadrao;
    TCedente &c = b.Cedente;
    c.CNPJCPF = Texto(q, "cpfcnpj");
    // Eleven digits are a CPF and mean a person; any other count, none included, is treated as a
    // company.
    c.TipoInscricao = FiltrarDigitos(c.CNPJCPF, 0).size() == 11 ? TPessoa::pFisica : TPessoa::pJuridica;
    if (d.codigoBanco.toInt() == 756) c.DigitoVerificadorAgenciaConta = QStringLiteral("0");
    c.Nome = Texto(q, "nomecedente");
    c.Modalidade = Texto(q, "modalidadecobrancacedente");
    DividirNumeroDigito(Texto(q, "agencia"), c.Agencia, c.AgenciaDigito);
    DividirNumeroDigito(Texto(q, "numeroconta"), c.Conta, c.ContaDigito);
    c.CodigoCedente = Texto(q, "codigocedente");
    c.Convenio = Texto(q, "convenio");
    QSqlQuery e;
    if (AbreSql(e, Rede(),
                "select endereco,bairro,cep,siglaestado,telefone from empresa where descricao=" + ColocarAspas(Texto(q, "empresa"))) &&
        e.next()) {
        c.Logradouro = FiltrarAlfanumericos(Texto(e, "endereco"));
        c.Bairro = FiltrarAlfanumericos(Texto(e, "bairro"));
        c.CEP = Texto(e, "cep");
        c.UF = Texto(e, "siglaestado");
        c.Telefone = Texto(e, "telefone");
    }
    // Agency and account lose their punctuation but keep their check digits, and the cedente code
    // goes in as stored: "1234-5", "77" and "678-9" give "12345776789".
    c.CodigoTransmissao = FiltrarDigitos(Texto(q, "agencia"), 0) + c.CodigoCedente + FiltrarDigitos(Texto(q, "numeroconta"), 0);
    // The text needs only to contain "400"; anything else, an empty column included, means the 240
    // layout.
    b.LayoutRemessa = Texto(q, "layoutcnab").contains(QLatin1String("400")) ? TLayoutRemessa::c400 : TLayoutRemessa::c240;
    return true;
}

bool ImprimirBoletoDireto(const boleto::ZvBoleto &b) {
    QPrinter impressora(QPrinter::HighResolution);
    const QString pdf = plataforma::PrepararImpressora(impressora, plataforma::ImpressoraAtual(), QStringLiteral("boleto"));
    QString erro;
    if (b.Imprimir(impressora, &erro)) return true;
    if (!pdf.isEmpty()) QFile::remove(pdf);  // no empty file left behind by a cancel or a failure
    // A false result without a text, such as a cancel, passes without a message.
    if (!erro.isEmpty()) Atencao(erro, QStringLiteral("ERRO"));
    return false;
}

// Returns a reference to the single function object, so assigning to it replaces how boletos are
// delivered from then on. The default writes a PDF when a path is given and otherwise opens the
// preview window.
ImpressaoBoleto &ImprimirBoleto() {
    static ImpressaoBoleto impressao = [](const boleto::ZvBoleto &b, const relatorio::Documento &documento,
                                          const QString &pdf) {
        if (!pdf.isEmpty()) {
            QString erro;
            if (relatorio::GravarPdf(documento, pdf, {}, &erro)) return true;
            Atencao(erro, QStringLiteral("ERRO"));
            return false;
        }
        // The preview window is not modal and keeps its own copy of the pages; its print button
        // prints the boletos themselves, with the dialog and copies the emission set.
        auto *janela = new TPreImprimeNovo;
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->DefinirDocumento(std::make_shared<relatorio::Documento>(documento));
        // Whatever was connected to the button is cut off first; otherwise a click would also run
        // the window's own printing.
        QObject::disconnect(janela->BtImpressao, &QPushButton::clicked, nullptr, nullptr);
        // GerarBoletoZv's boleto is a local that is gone by the time of a click, so the handler
        // owns a copy. The window is the connection's context, so the handler ends with it.
        QObject::connect(janela->BtImpressao, &QPushButton::clicked, janela,
                         [copia = std::make_shared<boleto::ZvBoleto>(b)] { ImprimirBoletoDireto(*copia); });
        janela->show();
        return true;
    };
    return impressao;
}

namespace {

// One receivable of the query as a row of the work table under its nosso número; the payer's
// text goes along only where the emission builds the table itself.
bool InserirNaRelacao(const QSqlQuery &r, const QString &numero, const QString *pagador = nullptr) {
    // The same test on pagador adds the column and its value, so both lists stay aligned. The
    // number comes as a parameter because the query's row may have been read before it was drawn.
    return ExecutaSqlTmp("insert into " + TabelaTempBoleto +
                         " (DataDocumento,NumeroDocumento,DataVencimento,nf,ValorPrevisto,Documento,Cliente,ClienteConta" +
                         (pagador ? QStringLiteral(",Complemento") : QString()) + ") values (" +
                         DataSql(r.value("DataDocumento").toDate()) + "," + ColocarAspas(numero) + "," +
                         DataSql(r.value("DataVencimento").toDate()) + "," + ColocarAspas(Texto(r, "nf")) + "," +
                         ConverterRealSql(r.value("ValorPrevisto").toDouble()) + "," + ColocarAspas(Texto(r, "Documento")) + "," +
                         ColocarAspas(Texto(r, "Cliente")) + "," + ColocarAspas(Texto(r, "ClienteConta")) + (pagador ? "," + ColocarAspas(*pagador) : QString()) +
                         ")");
}

// Builds the work table from the marked receivables when another module left it empty.
void MontarDeMarcas(QString &arquivoPdf) {
    QStringList recnos;
    QSqlQuery m;
    if (AbreSql(m, Tmp(), "select marca from " + TabelaMarca))
        while (m.next()) recnos << "recno=" + ColocarAspas(m.value(0).toString());
    // Without marks the table and the path stay as they are, and GerarBoletoZv reports that there
    // is nothing to emit.
    if (recnos.isEmpty()) return;
    // The path made here goes back to GerarBoletoZv, which uses it when a PDF was asked for.
    if (arquivoPdf.trimmed().isEmpty())
        arquivoPdf = CaminhoSistema("pdf/boleto_" + FiltrarDigitos(DataHoraServidorTexto, 0) + ".pdf");
    QFile::remove(arquivoPdf);
    QSqlQuery r;
    if (!AbreSql(r, Rede(),
                 "select recno,DataDocumento,NumeroDocumento,DataVencimento,nf,ValorPrevisto,Documento,Cliente,ClienteConta "
                 "from recpag where " +
                     recnos.join(QLatin1String(" or ")) + " order by documento"))
        return;
    // Cleared once the receivables could be read, so a failed query leaves the table untouched.
    LimpaTabelaTemp(TabelaTempBoleto, QStringLiteral("Tmp"));
    while (r.next()) {
        QString numero = Texto(r, "NumeroDocumento").trimmed();
        // Each receivable without a number gets one here, in a unit of its own and against its own
        // account, before the batch as a whole is checked.
        if (numero.isEmpty()) numero = AlocarNossoNumero(Texto(r, "ClienteConta"), Texto(r, "recno"));
        const QString pagador = Valor("select concat_ws(' ',nome,cpf,cgc,endereco,numero,bairro,cidade,uf,cep) from cliente "
                                      "where fantasia=" + ColocarAspas(Texto(r, "Cliente")));
        if (!InserirNaRelacao(r, numero, &pagador))
            Atencao(ApelidoUsuario + ", não foi possível montar a relação de boletos !!!", QStringLiteral("ERRO"));
    }
}

boleto::TSacado Pagador(const QString &cliente, QString &extra2) {
    boleto::TSacado s;
    QSqlQuery q;
    // Cleared before the query, so a customer not found carries no protest flag over from the
    // caller's variable.
    extra2.clear();
    // The customer is found by trade name in capitals. The cgc is used when something is left of
    // it without slashes and dashes; otherwise the cpf is.
    if (!AbreSql(q, Rede(),
                 "select if(trim(replace(replace(cgc,'/',''),'-',''))<>'',\n"
                 "trim(replace(replace(cgc,'/',''),'-','')),\n"
                 "trim(replace(replace(cpf,'.',''),'-',''))) as cpfcnpj,\n"
                 "endereco,numero,bairro,cidade,uf,\n"
                 "trim(replace(replace(cep,'.',''),'-','')) as cep,nome,Extra2 \n"
                 " from cliente where fantasia=" +
                     ColocarAspas(ConverterMaiusculas(cliente))) ||
        !q.next())
        return s;  // a customer not found pays with empty fields
    s.NomeSacado = Texto(q, "nome");
    s.CNPJCPF = Texto(q, "cpfcnpj");
    s.Pessoa = FiltrarDigitos(s.CNPJCPF, 0).size() == 11 ? boleto::TPessoa::pFisica : boleto::TPessoa::pJuridica;
    s.Logradouro = FiltrarAlfanumericos(Texto(q, "endereco"));
    s.Numero = Texto(q, "numero");
    s.Bairro = FiltrarAlfanumericos(Texto(q, "bairro"));
    s.Cidade = FiltrarAlfanumericos(Texto(q, "cidade"));
    s.UF = Texto(q, "uf");
    s.CEP = Texto(q, "cep");
    extra2 = Texto(q, "Extra2");
    return s;
}

}  // namespace

namespace {

// The instalment a document names after its last "-F" ("AT-1-F03", or "AT-1-F03D1" that replaced
// it, is the third) and the count of its number's instalments, the highest any of its rows names.
// Nothing when the document names no instalment.
std::optional<std::pair<int, int>> ParcelaDoDocumento(const QString &documento) {
    static const QRegularExpression parcela(QStringLiteral("^(.*)-F(\\d\\d)"));
    const QRegularExpressionMatch m = parcela.match(documento);
    // "-F00" counts as no instalment.
    if (!m.hasMatch() || m.captured(2).toInt() <= 0) return std::nullopt;
    // Starting from the document's own instalment keeps the total from falling below it, even when
    // the query fails.
    int total = m.captured(2).toInt();
    QSqlQuery q;
    if (AbreSql(q, Rede(), "select distinct documento from recpag where documento like " +
                                ColocarAspas(EscaparLike(m.captured(1) + "-F") + "%")))
        while (q.next()) {
            const QRegularExpressionMatch outra = parcela.match(q.value(0).toString());
            // The search by prefix also brings longer numbers: for "AT-1" it finds "AT-1-F02-F01",
            // whose number is "AT-1-F02", so the part before the last "-F" must be equal.
            if (outra.hasMatch() && outra.captured(1).compare(m.captured(1), Qt::CaseInsensitive) == 0)
                total = qMax(total, outra.captured(2).toInt());
        }
    // "AT-1-F03" with rows up to "AT-1-F12" gives 3 and 12.
    return std::pair{m.captured(2).toInt(), total};
}

}  // namespace

// Emits the boletos of the work table in one form per call: a remittance ends the function before
// any printing, and a PDF path goes before the preview. Numbers still missing are drawn once the
// whole batch has been assembled and accepted.
void GerarBoletoZv(bool preview, bool remessa, bool pdf, const QString &arquivoPdf, const QString &instrucao) {
    using namespace boleto;
    if (!preview && !remessa && !pdf) {
        Atencao(QStringLiteral("Deve ser passado nos parâmetros como verdadeiro pelo menos uma  das opções visualizar,"
                               "gerar remessa ou salvar em PDF!"));
        return;
    }
    const bool fantasia = VerificarConfigRede(QStringLiteral("boletofantasia"));
    QString arquivo = arquivoPdf;
    // Counts afresh at each call, because MontarDeMarcas may fill the table between the two tests.
    const auto linhas = [] { return ContaRegistrosSql("select recno from " + TabelaTempBoleto, Tmp()).toInt(); };
    if (linhas() == 0 && !TabelaVaziaTipo(TabelaMarca, QStringLiteral("tmp"))) MontarDeMarcas(arquivo);
    if (linhas() == 0) {
        Atencao(ApelidoUsuario + ", não exite nenhum registro marcado ou posicionado para geração!");
        return;
    }
    // One account is taken for the whole table, so its rows must share it; PrepararBoletoBancario
    // checks this before it fills the table.
    const QString conta = Valor("select clienteconta from " + TabelaTempBoleto + " group by clienteconta limit 0,1", Tmp());
    ZvBoleto b;
    DadosContaBoleto d;
    QString erro;
    {
        // The batch number is raised and read back under one lock, so two stations never
        // write the same batch.
        TravaBanco trava(QStringLiteral("numerolote"));
        if (remessa && !trava.ObtidaOuAvisa(QStringLiteral("numeração de lotes"))) return;
        // A print leaves the batch number as it stands. Nothing below lowers a raised number, so a
        // remittance refused later leaves a gap in the sequence.
        if (remessa &&
            !ExecutaSql("update conta set numeroLote=coalesce(numeroLote,0)+1 where clienteconta=" + ColocarAspas(conta), Rede(), true)) {
            Atencao(ApelidoUsuario + ", não foi possível numerar o lote da conta [" + conta + "] !!!", QStringLiteral("ERRO"));
            return;
        }
        if (!ConfigurarBoleto(conta, b, d, &erro)) {
            Atencao(erro, QStringLiteral("ERRO"));
            return;
        }
    }
    b.NomeArqRemessa = NomeArquivoRemessa(d.codigoBanco, d.numeroLote, DataServidor);

    QSqlQuery q;
    if (!AbreSql(q, Tmp(), "select * from " + TabelaTempBoleto)) return;
    // size() is -1 when the driver cannot tell the number of rows; the table is then counted
    // instead.
    const int total = q.size() > 0 ? q.size() : linhas();
    int i = 0;
    // pendentes, linhasSemNumero and titulos run in parallel: index k is the same title in all
    // three, so they must be filled together.
    QList<int> pendentes;  // titles of the batch without a number
    QStringList linhasSemNumero;
    QList<TituloNumerar> titulos;
    while (q.next()) {
        Titulo t;
        t.TotalParcelas = total;
        t.Parcela = ++i;
        // The position in the batch is the default. A document that names its instalment replaces
        // both figures, so the second of five rows may still read 3 of 12.
        if (const auto propria = ParcelaDoDocumento(Texto(q, "DOCUMENTO"))) {
            t.Parcela = propria->first;
            t.TotalParcelas = propria->second;
        }
        t.Vencimento = q.value("DATAVENCIMENTO").toDate();
        t.DataDocumento = q.value("DATADOCUMENTO").toDate();
        // Two characters are skipped and the digits of the next twelve are kept: "AT-1-F03" gives
        // "103".
        t.NumeroDocumento = FiltrarDigitos(Texto(q, "DOCUMENTO").mid(2, 12), 0);
        t.EspecieDoc = EscolherPrimeiroPreenchido(d.especie, QStringLiteral("DM"), QString(), QString());
        t.EspecieMod = QStringLiteral("R$");
        t.Aceite = d.aceite.trimmed() == QLatin1String("S");
        if (d.diasLimiteRetorno > 0) t.DataLimitePagto = t.Vencimento.addDays(d.diasLimiteRetorno);
        // For one bank type the remittance carries the modality in place of the carteira; its
        // prints keep the carteira.
        t.Carteira = remessa && b.BancoTipoCobranca == TipoCobranca::cobBancoDoNordeste ? d.modalidadeOutros : d.carteira;
        t.DataProcessamento = DataHoraServidor;
        t.NossoNumero = Texto(q, "NumeroDocumento").trimmed();
        // The title joins the list at the end of the loop, so the list's present size is its
        // index. Its receivable is named by document and customer, since the Recno kept here is
        // the work table's key, used later to write the number back.
        if (t.NossoNumero.isEmpty()) {
            // Filled by another module without a number: numbered below, once the batch is whole.
            pendentes << int(b.ListadeBoletos.size());
            linhasSemNumero << Texto(q, "Recno");
            titulos << TituloNumerar{QString(), Texto(q, "Documento").trimmed(), Texto(q, "Cliente").trimmed(), QString()};
        }
        const double valor = q.value("VALORPREVISTO").toDouble();
        // Amounts go to the boleto layer as whole numbers with four decimals: 123.45 becomes
        // 1234500. Rounding, instead of cutting, absorbs the binary error of the product.
        t.ValorDocumento = qRound64(valor * 10000);
        QString extra2;
        t.Sacado = Pagador(Texto(q, "Cliente"), extra2);
        t.LocalPagamento = EscolherPrimeiroPreenchido(d.localPagamento,
                                                      QStringLiteral("Pagar preferêncialmente nas agências deste banco"), QString(), QString());
        // The daily interest is already in whole cents before it is scaled: 1.00 becomes 10000.
        t.ValorMoraJuros = qRound64(JurosDiarioBoleto(valor, d.jurosMora) * 10000);
        t.DataMoraJuros = t.Vencimento.addDays(1);
        t.PercentualJurosMes = d.jurosMora;
        // The protest date is set for customers whose Extra2 is "S"; for the others it stays
        // unset.
        if (ConverterMaiusculas(extra2.trimmed()) == QLatin1String("S")) t.DataProtesto = t.Vencimento.addDays(d.diasProtesto);
        t.PercentualMulta = d.multa;
        if (t.PercentualMulta > 0) t.DataMulta = t.Vencimento.addDays(1);
        if (!d.codInstrucao1.trimmed().isEmpty()) t.Instrucao1 = d.codInstrucao1;
        if (!d.codInstrucao2.trimmed().isEmpty()) t.Instrucao2 = d.codInstrucao2;
        QString m = Texto(q, "nf").isEmpty() ? QString() : "Nota Fiscal " + FiltrarDigitos(Texto(q, "NF"), 0);
        if (fantasia) m = "Nome Fantasia " + ConverterMaiusculas(Texto(q, "Cliente")) + "\r\n" + m;
        if (!m.isEmpty()) m = FiltrarAlfanumericos(m).trimmed();
        // The caller's instruction comes before the invoice text, and each line becomes one entry.
        // Without an instruction the message is a single entry, even when empty.
        t.Mensagem = instrucao.isEmpty() ? QStringList{m} : (instrucao + "\r\n" + m).split(QStringLiteral("\r\n"));
        b.ListadeBoletos.push_back(t);
    }
    // The numbers are drawn only for a batch the boleto layer takes whole, and land on their
    // receivables in one unit with the account's counter: a batch refused or given up uses none.
    const QDateTime agora = DataHoraServidor.isValid() ? DataHoraServidor : QDateTime::currentDateTime();
    relatorio::Documento documento;
    bool recusouBoleto = false;
    // Puts the drawn numbers into the titles and has the boleto layer build the output as a trial.
    // NumerarBoletos calls it inside its unit; when no number is missing it is called directly and
    // the first loop does nothing. recusouBoleto tells the layer's refusal from a numbering
    // failure, since the two get different messages.
    const auto conferir = [&](QString *motivo) {
        for (qsizetype k = 0; k < pendentes.size(); ++k) b.ListadeBoletos[size_t(pendentes[k])].NossoNumero = titulos[k].numero;
        QStringList linhas;
        // The remittance lines are thrown away here and built again by GerarRemessa with the same
        // batch and moment, so the file matches what was checked. The document prepared for a
        // print is the one delivered at the end.
        recusouBoleto = !(remessa ? b.LinhasRemessa(d.numeroLote, agora, linhas, motivo) : b.PrepararDocumento(documento, motivo));
        return !recusouBoleto;
    };
    // Passing true makes a number used in any account count as taken.
    if (pendentes.isEmpty() ? !conferir(&erro) : !NumerarBoletos(conta, titulos, true, conferir, &erro)) {
        if (recusouBoleto) Atencao(erro, QStringLiteral("ERRO"));
        else if (!erro.isEmpty())
            Atencao(ApelidoUsuario + ", os boletos não foram emitidos e nenhum número foi usado: " + erro, QStringLiteral("ERRO"));
        return;
    }
    // The receivables hold the numbers now; the work rows only show them, and a row left without
    // its number is refused next time (its receivable is numbered), never numbered twice.
    for (qsizetype k = 0; k < pendentes.size(); ++k)
        ExecutaSqlTmp("update " + TabelaTempBoleto + " set NumeroDocumento=" + ColocarAspas(titulos[k].numero) +
                      " where Recno=" + ColocarAspas(linhasSemNumero[k]));
    if (remessa) {
        // The receivables and the work rows already hold their numbers here. If writing the file
        // fails, the next run finds them numbered and draws no new ones, though it raises the
        // batch again.
        if (!b.GerarRemessa(d.numeroLote, &erro, agora)) {
            Atencao(erro, QStringLiteral("ERRO"));
            return;
        }
        Atencao(ApelidoUsuario + ", Arquivo de Lote Gerado com Sucesso na Pasta " + b.DirArqRemessa + " !!!",
                QStringLiteral("ERRO"), Cor::Verde);
        return;
    }
    b.MostrarSetup = preview;  // a print from the preview opens the print dialog
    // The empty path is what makes the default routine open the window instead of writing a file.
    ImprimirBoleto()(b, documento, pdf ? arquivo : QString());
}

// Checks a selection, numbers its receivables, fills the work table and opens the emission window.
// Accounts and payment methods are checked for all the chosen rows before the first number is
// drawn, so a refused selection uses none.
void PrepararBoletoBancario(const QString &selecao, QWidget *telaConta) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Its destructor runs at each return, so no exit leaves the wait cursor on or the account
    // screen minimised. Qt counts a minimised window as visible, so it comes back, while a closed
    // one is left alone.
    struct Restaurar {
        QWidget *tela;
        ~Restaurar() {
            QApplication::restoreOverrideCursor();
            if (tela && tela->isVisible()) tela->showMaximized();
        }
    } restaurar{telaConta};
    AtualizarProgresso(QStringLiteral("Gerando Boletos"), QStringLiteral("Verificando forma de pagamento"), 0, 2, 0);
    QString permitidas;
    QSqlQuery f;
    // A null in either column leaves the method out, since comparing with null is not true in SQL.
    if (AbreSql(f, Rede(), "select descricao from formapag where usarboleto<>" + ColocarAspas("N") + " and ativo<>" + ColocarAspas("N")))
        while (f.next()) permitidas += ConverterMaiusculas(f.value(0).toString()) + ",";
    AtualizarProgresso(QStringLiteral("Gerando Boletos"), QStringLiteral("Verificando forma de pagamento"), 0, 2, 0);

    int recusa = 0;
    bool achou = false;
    QString conta;
    // One receivable: the first account found is the account; another account or a method that
    // may not be a boleto refuses the selection.
    const auto verificar = [&](const QString &contaLinha, const QString &forma, bool exata) {
        achou = true;
        // A blank account does not settle the choice; the next row that has one does. After that,
        // a blank account counts as a different one. Marked rows are compared exactly, rows of a
        // whole selection without case.
        if (conta.isEmpty()) conta = contaLinha.trimmed().isEmpty() ? QString() : contaLinha;
        else if (exata ? contaLinha != conta : ConverterMaiusculas(contaLinha) != ConverterMaiusculas(conta)) {
            Atencao(ApelidoUsuario + " existem contas diferentes para geração de boleto !!!");
            recusa = 1;
            return false;
        }
        if (!permitidas.contains(ConverterMaiusculas(forma))) {
            Atencao(ApelidoUsuario + " forma de pagamento " + forma + " não autorizada para geração de boleto !!!");
            recusa = 2;
            return false;
        }
        return true;
    };
    QStringList marcas;
    {
        // Marks count only where they are rows of this selection (the customer's open
        // receivables shown): one left by a settlement or another customer is none of them.
        QStringList daSelecao;
        QSqlQuery s;
        if (AbreSql(s, Rede(), selecao))
            while (s.next()) daSelecao << Texto(s, "recno");
        QSqlQuery m;
        if (AbreSql(m, Tmp(), "select marca from " + TabelaMarca))
            while (m.next())
                if (daSelecao.contains(m.value(0).toString())) marcas << m.value(0).toString();
        // The receivables marked on the account screen (Space or a double click) are marks too:
        // one marked row must not give every open receivable a boleto and a nosso número.
        if (Variaveis)
            for (const QString &marca : Variaveis->CbMarca)
                if (daSelecao.contains(marca) && !marcas.contains(marca)) marcas << marca;
    }
    // With no valid mark the whole selection is emitted, and the loops below use this flag to
    // choose their rows.
    const bool semMarcas = marcas.isEmpty();
    if (semMarcas) {
        QSqlQuery s;
        if (AbreSql(s, Rede(), selecao)) {
            AtualizarProgresso(QStringLiteral("Gerando Boletos"), QStringLiteral("Verificando integridade dos dados"), 0,
                               std::max(1, s.size()), 0);
            // verificar returns false at the first problem and ends the loop, so the user gets one
            // message and not one for each row.
            while (s.next() && verificar(Texto(s, "clienteconta"), Texto(s, "formapagamento"), false))
                AtualizarProgresso(QStringLiteral("Gerando Boletos"), QStringLiteral("Verificando integridade dos dados"), 0,
                                   std::max(1, s.size()), 0);
        }
    } else {
        for (const QString &marca : marcas) {
            QSqlQuery r;
            if (AbreSql(r, Rede(), "select clienteconta,formapagamento from recpag where recno=" + ColocarAspas(marca)) && r.next() &&
                !verificar(Texto(r, "clienteconta"), Texto(r, "formapagamento"), true))
                break;
        }
    }
    AtualizarProgresso(QStringLiteral("fechar"), QString(), 0, 0, 0);
    if (recusa) return;
    // No row reached verificar: the selection was empty or could not be read.
    if (!achou) {
        Atencao(ApelidoUsuario + " não foram encontrados registros para gerar boleto !!!");
        return;
    }

    // Created here but shown at the end. WA_DeleteOnClose is not set until then, so the failure
    // exits in between must delete the window themselves.
    auto *tela = new TBoletoBancario;
    tela->CkLote->setVisible(true);
    // Rows of an earlier emission would otherwise go out with this selection.
    LimpaTabelaTemp(TabelaTempBoleto, QStringLiteral("Tmp"));
    QSqlQuery s;
    if (!AbreSql(s, Rede(), selecao)) {
        delete tela;
        return;
    }
    if (telaConta) telaConta->showMinimized();
    // size() can be -1 or 0, and the progress limit must stay at least 1.
    const int maximo = std::max(1, s.size());
    AtualizarProgresso(QStringLiteral("Gerando Boletos"), QStringLiteral("Montando arquivo"), 0, maximo, 0);
    bool falhou = false;
    while (!falhou && s.next()) {
        const QString recno = Texto(s, "recno");
        if (!semMarcas && !marcas.contains(recno)) continue;
        // A receivable that already has a number keeps it, so emitting it again does not draw
        // another.
        QString numero = Texto(s, "NUMERODOCUMENTO").trimmed();
        if (numero.isEmpty()) {
            // Each number is saved in its own unit, so if a later row fails, the earlier
            // receivables keep theirs and are found numbered next time.
            numero = AlocarNossoNumero(Texto(s, "clienteconta"), recno);
            falhou = numero.isEmpty();
        }
        // The test stops at a failed numbering, so no row without a number enters the table.
        falhou = falhou || !InserirNaRelacao(s, numero);
        AtualizarProgresso(QStringLiteral("Gerando Boletos"), QStringLiteral("Montando arquivo"), 0, maximo, 0);
    }
    AtualizarProgresso(QStringLiteral("fechar"), QString(), 0, 0, 0);
    if (falhou) {
        delete tela;
        Atencao(ApelidoUsuario + ", não foi possível numerar ou relacionar os boletos !!!", QStringLiteral("ERRO"));
        return;
    }
    tela->setAttribute(Qt::WA_DeleteOnClose);
    // The account screen stays minimised while the dialog runs; restaurar brings it back once exec
    // returns.
    tela->exec();
}

}  // namespace zv
