// The A4 order, costed order and quote layouts, drawn in millimetres on the report engine.
#include "production/PdLayoutA4.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "output/cabecalhoempresa.h"
#include "production/PdInterno.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace zv {

using namespace relatorio;

// Copies the whole result into memory, so the cursor can return to the first row without a new
// query. Rows and cursor are reset before the query runs: after a failure the list is empty and
// m_atual is -1, while colunas still holds the names of the last successful load.
bool LinhasSql::Carregar(const QString &comando) {
    linhas.clear();
    m_atual = -1;
    QSqlQuery q;
    if (!AbreSql(q, Rede(), comando)) return false;
    const QSqlRecord r = q.record();
    colunas.clear();
    // Names are kept in lower case because Atual lowers the name it is asked for and
    // DetalhadaOuDescricao searches with lower-case literals; "CODIGO" and "codigo" then reach the
    // same column.
    for (int i = 0; i < r.count(); ++i) colunas << r.fieldName(i).toLower();
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < r.count(); ++i) l << q.value(i);
        linhas << l;
    }
    return true;
}

// Lays the values out in the order of colunas, so the columns must be known first, normally from
// Carregar. A column the hash lacks becomes an invalid value, and a key that matches no column is
// dropped. Keys are compared exactly, so they have to be in lower case after a Carregar.
void LinhasSql::Adicionar(const QVariantHash &linha) {
    QVariantList l;
    for (const QString &c : colunas) l << linha.value(c);
    linhas << l;
}

// An unknown column, or a cursor that stands on no row, gives an invalid QVariant, which converts
// to an empty text or zero. A mistyped field name therefore shows up as a blank, not as an error.
QVariant LinhasSql::Atual(const QString &campo) const {
    const int i = int(colunas.indexOf(campo.toLower()));
    if (i < 0 || m_atual < 0 || m_atual >= linhas.size()) return {};
    return linhas[m_atual].value(i);
}

// With a command function set, the rows are queried again at each call, so the command can depend
// on what is current at that moment. Such a reload discards rows put in by Adicionar and texts
// filled by DetalhadaOuDescricao. A failed load leaves no rows and returns false through the empty
// list.
bool LinhasSql::Primeiro() {
    if (sql) Carregar(sql());
    m_atual = linhas.isEmpty() ? -1 : 0;
    return m_atual == 0;
}

// At the end the cursor stays on the last row: with three rows and m_atual at 2, 3 >= 3 returns
// false and Atual still reads the third. From -1 with rows loaded it moves to the first.
bool LinhasSql::Proximo() {
    if (m_atual + 1 >= linhas.size()) return false;
    ++m_atual;
    return true;
}

// Changes the rows in memory, so it has to run after the load and before printing; a later
// Carregar brings the blanks back. A detailed text made of blanks counts as empty. When either
// column is absent from the query, no row is touched.
void DetalhadaOuDescricao(LinhasSql &itens) {
    const int detalhada = int(itens.colunas.indexOf(QStringLiteral("detalhada")));
    const int descricao = int(itens.colunas.indexOf(QStringLiteral("descricao")));
    if (detalhada < 0 || descricao < 0) return;
    for (QVariantList &linha : itens.linhas)
        if (linha[detalhada].toString().trimmed().isEmpty()) linha[detalhada] = linha[descricao];
}

// "T=" and the raw material's area times its quantity; nothing for one without dimensions.
QString TextoArea(double altura, double largura, double qtde) {
    // A zero in any factor blanks the text, the quantity included. A height of 2, a width of 1.5
    // and a quantity of 4 give 12, printed after "T=".
    const double area = altura * largura * qtde;
    return area == 0 ? QString() : "T=" + FormatarGeral(area);
}

// The amount received decides the form: above zero the line reads as paid, otherwise as due,
// whatever the payment date holds.
QString LinhaPagamento(const QString &documento, const QDate &vencimento, double previsto, const QDate &pagamento,
                       double real, const QString &forma, const QString &numeroDocumento) {
    auto dinheiro = [](double v) { return FormatarNumero(v, 2); };
    if (real > 0) {
        // A card payment prints the expected amount instead of the amount received: expected 100
        // and received 97 prints 100,00 for a card and 97,00 for another form. The match needs
        // "CARTÃO" in capitals and with its accent.
        const double pago = forma.contains(QStringLiteral("CARTÃO")) ? previsto : real;
        return "Pag Efetivado :" + documento + "  Venc:" + FormatarData(vencimento) + "  " + SimboloMoeda + ":" +
               dinheiro(previsto) + "  Pago:" + FormatarData(pagamento) + "  " + SimboloMoeda + ":" + dinheiro(pago) +
               "  " + forma + "  Num Doc.:" + numeroDocumento;
    }
    // The two blanks before the colon make this label as long as "Pag Efetivado :", 15 characters,
    // so paid and due lines start their document number at the same character.
    return "Pag a Vencer  :" + documento + "  Venc:" + FormatarData(vencimento) + "  " + SimboloMoeda + ":" +
           dinheiro(previsto) + "  " + forma + "  Doc.:" + numeroDocumento;
}

// The shorter line of the photo layouts, with the same paid-or-due choice and the same card rule
// as LinhaPagamento. A paid line leaves out the due date, and a due line has no payment date.
QString LinhaPagamentoFoto(const QDate &vencimento, double previsto, const QDate &pagamento, double real,
                           const QString &forma, const QString &conta) {
    if (real > 0) {
        const double pago = forma.contains(QStringLiteral("CARTÃO")) ? previsto : real;
        return "  Pago:" + FormatarData(pagamento) + "  " + SimboloMoeda + ":" + FormatarNumero(pago, 2) + "  " + forma +
               "  Conta:" + conta;
    }
    return "a Pagar em:" + FormatarData(vencimento) + "  " + SimboloMoeda + ":" + FormatarNumero(previsto, 2) + "  " +
           forma + "  Conta:" + conta;
}

// Brings the deadline forward by the given days unless that falls before today. With a deadline of
// the 20th and 5 days, the result is the 15th while today is the 15th or earlier; on the 18th it
// stays the 20th. An invalid deadline comes back invalid.
QDate EntregaDaCopia(const QDate &prazo, int dias, const QDate &hoje) {
    const QDate antes = prazo.addDays(-dias);
    return antes >= hoje ? antes : prazo;
}

namespace {

Fonte Tamanho(double pontos, bool negrito = false) {
    Fonte f;
    f.tamanho = pontos;
    f.negrito = negrito;
    return f;
}

// A caption and, beside it, the named text the fill routine sets.
Elemento &Par(Banda &b, const QString &rotulo, const QString &nome, double x, double y, double larguraRotulo,
              double largura) {
    // The caption's name is the value's name plus "Rotulo", so hiding a pair takes two calls, as
    // MontarFotoX does for QtdeItens. The value starts where the caption ends: x 120 with a
    // caption of 36 puts it at 156.
    b.AdicionarTexto(nome + QStringLiteral("Rotulo"), rotulo, x, y, larguraRotulo, 4).fonte = Tamanho(8, true);
    return b.AdicionarTexto(nome, QString(), x + larguraRotulo, y, largura, 4);
}

}  // namespace

// Names the form and the report, connects the two row sources, then builds the shared header and
// the body of the chosen model. The elements exist once this returns, so the fill calls that look
// them up by name must come afterwards.
TNotaA4::TNotaA4(Modelo m, QWidget *parent) : ui::ZvForm(parent), modelo(m) {
    // Qt deletes the form when it is closed, so it has to be created with new, and a pointer to it
    // must not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    m_relatorio.fontePadrao = Tamanho(8);
    // Margins of 8 on both sides of a 210 mm sheet leave 194 mm. The full-width lines and memos
    // and the right-hand columns below are measured against that 194, so a change here means
    // moving them too.
    m_relatorio.margens = {8, 8, 8, 8};
    switch (m) {
    case Modelo::Producao:
        setObjectName(QStringLiteral("TNotaA4ProducaoNova"));
        m_relatorio.nome = QStringLiteral("PrNotaProducao");
        break;
    case Modelo::Lucro:
        setObjectName(QStringLiteral("TNotaA4ProducaoLucroNova"));
        m_relatorio.nome = QStringLiteral("PrNotaProducaoLucro");
        break;
    case Modelo::Orcamento:
        setObjectName(QStringLiteral("TNotaA4OrcamentoNovo"));
        m_relatorio.nome = QStringLiteral("PrNotaOrcamento");
        break;
    case Modelo::Foto:
        setObjectName(QStringLiteral("TNotaA4Foto"));
        m_relatorio.nome = QStringLiteral("PrNotaFoto");
        break;
    // Shares its report name with the Foto model; the object name, and through it the title, is
    // what differs.
    case Modelo::FotoX:
        setObjectName(QStringLiteral("TNotaA4FotoX"));
        m_relatorio.nome = QStringLiteral("PrNotaFoto");
        break;
    }
    // Taken after the switch, because the object name is set there.
    m_relatorio.titulo = objectName();
    // The unnamed source serves the bands that set no fonteDados, and "MatPrima" the bands that
    // ask for it by that name. The report receives the addresses of these members, so new rows go
    // into the same objects and the objects are not replaced.
    m_relatorio.DefinirFonte(&Itens);
    m_relatorio.DefinirFonte(QStringLiteral("MatPrima"), &MatPrima);
    MontarCabecalho();
    switch (m) {
    case Modelo::Producao: MontarProducao(); break;
    case Modelo::Lucro: MontarLucro(); break;
    case Modelo::Orcamento: MontarOrcamento(); break;
    case Modelo::Foto: MontarFoto(); break;
    case Modelo::FotoX: MontarFotoX(); break;
    }
}

TNotaA4::~TNotaA4() = default;

// Searches the whole report by name, not one band, so a name repeated in two bands of a model
// would be ambiguous. That is why captions such as MpCodigo and their values, MpCodigoV, carry
// different names.
Elemento *TNotaA4::E(const QString &nome) const { return m_relatorio.BuscarElemento(nome); }
QString TNotaA4::Texto(const QString &nome) const {
    const Elemento *e = E(nome);
    return e ? e->texto : QString();
}
// A name the current model lacks is passed over in silence. This lets one fill routine serve
// models with different elements, but a misspelt name also goes unnoticed.
void TNotaA4::DefinirTexto(const QString &nome, const QString &texto) {
    if (Elemento *e = E(nome)) e->texto = texto;
}
void TNotaA4::Mostrar(const QString &nome, bool visivel) {
    if (Elemento *e = E(nome)) e->visivel = visivel;
}

// Keeps the first row as a map from lower-case column name to value. The map is emptied before the
// query, so a failure or an unknown customer cannot leave the previous one's data behind. If two
// columns share a name, the later one stays.
bool TNotaA4::AbrirCliente(const QString &comando) {
    Cliente.clear();
    QSqlQuery q;
    if (!AbreSql(q, Rede(), comando) || !q.next()) return false;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) Cliente.insert(r.fieldName(i).toLower(), q.value(i));
    return true;
}

// Each column feeds the element named "Cli" plus the column in capitals: "numero" is read under
// that key and goes to CliNUMERO. Columns without such an element in the model, like the municipal
// registration outside the quote header, are skipped by DefinirTexto.
void TNotaA4::PreencherCliente() {
    for (const char *c : {"FANTASIA", "NOME", "FAX", "INSCRICAOESTADUAL", "INSCRICAOMUNICIPAL", "FONERESIDENCIAL",
                          "CEP", "ENDERECO", "numero", "REFERENCIA", "BAIRRO", "CIDADE", "ESTADO", "uf",
                          "FONECOMERCIAL", "email"}) {
        const QString coluna = QString::fromLatin1(c);
        DefinirTexto(QStringLiteral("Cli") + coluna.toUpper(), Cliente.value(coluna.toLower()).toString());
    }
    // The state by its code: the name the register also keeps does not fit, and cut it reads wrong.
    QString uf = Cliente.value(QStringLiteral("uf")).toString().trimmed();
    // The fallback applies when uf is blank and estado has at most two characters: "SP" is used,
    // while "São Paulo" leaves the space empty.
    if (const QString estado = Cliente.value(QStringLiteral("estado")).toString().trimmed();
        uf.isEmpty() && estado.size() <= 2)
        uf = estado;
    DefinirTexto(QStringLiteral("CliUFIMPRESSA"), uf);
}

// One routine draws two headers, chosen by the model. The quote variant is 4 mm taller because its
// customer block has a sixth line; the two also differ in where the date line sits and in which
// elements exist, so later fills depend on the model.
void TNotaA4::MontarCabecalho() {
    // The quote and the special photo document carry the company's three lines.
    const bool orcamento = modelo == Modelo::Orcamento || modelo == Modelo::FotoX;
    Banda &b = m_relatorio.AdicionarBanda(TipoBanda::CabecalhoPagina, QStringLiteral("Cabecalho"), orcamento ? 66 : 62);
    Elemento &logo = b.Adicionar(TipoElemento::Imagem, QStringLiteral("Imagem"), 0, 0, 38, 20);
    logo.modoImagem = ModoImagem::Proporcional;
    // The same element is a fixed title on the orders and an empty line on the quote variant,
    // where CabecalhoEmpresa fills it when asked for the company's lines.
    b.AdicionarTexto(QStringLiteral("EmpresaVenda"), orcamento ? QString() : QStringLiteral("Ordem de Produção"), 40, 0,
                     100, 7)
        .fonte = Tamanho(orcamento ? 11 : 14, true);
    if (orcamento) {
        b.AdicionarTexto(QStringLiteral("QrDados"), QString(), 40, 7, 100, 4);
        b.AdicionarTexto(QStringLiteral("QrMensagem"), QString(), 40, 11, 100, 4);
        b.AdicionarTexto(QStringLiteral("QrDocumento"),
                         modelo == Modelo::FotoX ? QStringLiteral("Número:") : QStringLiteral("Orçamento:"), 142, 0, 22, 6)
            .fonte =
            Tamanho(11, true);
        b.AdicionarTexto(QStringLiteral("Numero"), QString(), 164, 0, 30, 6).fonte = Tamanho(11, true);
        // The special photo document has a destination where the quote has its version, so
        // QrVersao does not exist in that model.
        if (modelo == Modelo::FotoX)
            b.AdicionarTexto(QStringLiteral("Destino"), QString(), 142, 16, 52, 5).fonte = Tamanho(10, true);
        else
            Par(b, QStringLiteral("Versão:"), QStringLiteral("QrVersao"), 142, 8, 14, 36);
    } else {
        b.AdicionarTexto(QStringLiteral("QrTipoNota"), QStringLiteral("Número:"), 142, 0, 18, 6).fonte =
            Tamanho(11, true);
        b.AdicionarTexto(QStringLiteral("Numero"), QString(), 160, 0, 34, 6).fonte = Tamanho(11, true);
        b.AdicionarTexto(QStringLiteral("Destino"), QString(), 40, 8, 100, 6).fonte = Tamanho(12, true);
        b.AdicionarTexto(QStringLiteral("QrDestino"), QString(), 0, 21, 90, 4);
        b.AdicionarTexto(QStringLiteral("QrEntrega"), QString(), 92, 21, 48, 4).fonte = Tamanho(9, true);
    }
    b.AdicionarTexto(QStringLiteral("QrTitulo"), QString(), 40, 15, 150, 5).fonte = Tamanho(10, true);
    // Caption, date, page caption and page number stand side by side with no gap: 142 + 14 + 26 +
    // 6 + 6 = 194. Their y changes with the model and has to stay equal in these four elements.
    b.AdicionarTexto(QStringLiteral("QrDatax"), orcamento ? QStringLiteral("Emissão:") : QStringLiteral("Emi:"), 142,
                     orcamento ? 12 : 21, 14, 4)
        .fonte = Tamanho(8, true);
    b.AdicionarSistema(QStringLiteral("Data"), CampoSistema::DataHora, 156, orcamento ? 12 : 21, 26, 4,
                       QStringLiteral("dd/MM/yyyy hh:mm"));
    b.AdicionarTexto(QStringLiteral("QrPagina"), QStringLiteral("Pg:"), 182, orcamento ? 12 : 21, 6, 4);
    b.AdicionarSistema(QStringLiteral("Pagina"), CampoSistema::Pagina, 188, orcamento ? 12 : 21, 6, 4);
    b.AdicionarLinha(QStringLiteral("Linha1"), 0, 26, 194, 0);
    // The customer block.
    double y = 27;
    // Rows are 4.5 mm apart for texts 4 mm high, starting just under the line at 26. The y
    // variable carries the position down, so a row put in the middle pushes the rest and Linha2 as
    // well.
    Par(b, QStringLiteral("Nome:"), QStringLiteral("CliFANTASIA"), 0, y, 16, 80);
    Par(b, QStringLiteral("Data:"), QStringLiteral("DataVenda"), 100, y, 10, 24);
    // The quote variant has no seller here because its summary carries one, in QrVendedor.
    if (!orcamento) Par(b, QStringLiteral("Vendedor:"), QStringLiteral("QrVendedorCab"), 136, y, 16, 42);
    y += 4.5;
    Par(b, QStringLiteral("R.Social:"), QStringLiteral("CliNOME"), 0, y, 16, 80);
    Par(b, QStringLiteral("CPF/CNPJ:"), QStringLiteral("CpfCnpj"), 100, y, 17, 34);
    Par(b, QStringLiteral("Insc.Est.:"), QStringLiteral("CliINSCRICAOESTADUAL"), 152, y, 16, 26);
    y += 4.5;
    Par(b, orcamento ? QStringLiteral("Endereço:") : QStringLiteral("End:"), QStringLiteral("CliENDERECO"), 0, y, 16, 70);
    Par(b, QStringLiteral("n."), QStringLiteral("CliNUMERO"), 86, y, 5, 12);
    Par(b, orcamento ? QStringLiteral("Bairro:") : QStringLiteral("Bai:"), QStringLiteral("CliBAIRRO"), 104, y, 12, 40);
    Par(b, QStringLiteral("CEP:"), QStringLiteral("CliCEP"), 158, y, 9, 27);
    y += 4.5;
    Par(b, QStringLiteral("Cid:"), QStringLiteral("CliCIDADE"), 0, y, 16, 60);
    Par(b, QStringLiteral("UF:"), QStringLiteral("CliUFIMPRESSA"), 78, y, 6, 10);
    Par(b, QStringLiteral("Fone Com."), QStringLiteral("CliFONECOMERCIAL"), 96, y, 17, 30);
    Par(b, orcamento ? QStringLiteral("Cel:") : QStringLiteral("Res:"), QStringLiteral("CliFONERESIDENCIAL"), 146, y,
        9, 30);
    y += 4.5;
    Par(b, QStringLiteral("FAX:"), QStringLiteral("CliFAX"), 0, y, 16, 40);
    Par(b, QStringLiteral("Email:"), QStringLiteral("CliEMAIL"), 60, y, 11, 70);
    if (orcamento) Par(b, QStringLiteral("Insc.Munic.:"), QStringLiteral("CliINSCRICAOMUNICIPAL"), 146, y, 19, 29);
    else Par(b, QStringLiteral("Referência:"), QStringLiteral("CliREFERENCIA"), 146, y, 19, 29);
    // This extra row moves y from 45 to 49.5 and the closing line from 50 to 54.5, within the
    // band's height of 66; without it the line stays inside 62.
    if (orcamento) {
        y += 4.5;
        Par(b, QStringLiteral("Atenção de:"), QStringLiteral("QrApelido"), 0, y, 19, 80);
    }
    b.AdicionarLinha(QStringLiteral("Linha2"), 0, y + 5, 194, 0);
}

// The item band also carries the captions of the raw materials at its foot, so they are printed
// again with each item, directly above its materials in the sub-detail band. The summary holds one
// free memo.
void TNotaA4::MontarProducao() {
    Banda &item = m_relatorio.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("RLBand2"), 22);
    const double t = 0;
    // The list takes its type from the first entry, so that entry writes its position and width as
    // 0.0 and 10.0; the others may then use whole numbers and still become doubles.
    for (const auto &[nome, texto, x, w] : {std::tuple{"TtItem", "Ítem", 0.0, 10.0}, {"TtCodigo", "Código", 10, 24},
                                            {"TtDescricao", "Descrição", 34, 96}, {"TtUn", "UN", 130, 10},
                                            {"LbQtde", "Qtde", 140, 26}, {"TtEntrega", "Data da Entrega", 166, 28}})
        item.AdicionarTexto(QLatin1String(nome), QString::fromUtf8(texto), x, t, w, 4).fonte = Tamanho(8, true);
    item.AdicionarCampo(QStringLiteral("QrItem"), QStringLiteral("ITEM"), 0, 4.5, 10, 4);
    item.AdicionarCampo(QStringLiteral("QrCodigo"), QStringLiteral("CODIGO"), 10, 4.5, 24, 4);
    // The memo prints DETALHADA alone, so items whose detailed text is blank depend on
    // DetalhadaOuDescricao having run on the rows.
    item.AdicionarMemo(QStringLiteral("QrDetalhada"), QStringLiteral("DETALHADA"), 34, 4.5, 96, 8);
    item.AdicionarCampo(QStringLiteral("QrUnidade"), QStringLiteral("UNIDADE"), 130, 4.5, 10, 4);
    item.AdicionarCampo(QStringLiteral("QrQtdeUn"), QStringLiteral("QTDE"), 140, 4.5, 26, 4);
    // Width, height and length share the space under the quantity in three columns of 9 mm. They
    // start hidden and appear when Mostrar turns them on by name.
    for (const auto &[nome, campo, x] : {std::tuple{"QrQtdeLargura", "largura", 140.0}, {"QrQtdeAltura", "altura", 149},
                                         {"QrQtdeComprimento", "comprimento", 158}}) {
        Elemento &e = item.AdicionarCampo(QLatin1String(nome), QLatin1String(campo), x, 8.5, 9, 4);
        e.visivel = false;
    }
    item.AdicionarCampo(QStringLiteral("QrEntregaItem"), QStringLiteral("DATAENTREGA"), 166, 4.5, 28, 4).formato =
        QStringLiteral("dd/MM/yyyy");
    for (const auto &[nome, texto, x, w] :
         {std::tuple{"MpItem", "Ítem", 4.0, 10.0}, {"MpCodigo", "Código", 14, 24},
          {"MpDescricao", "Descrição da Matéria Prima", 38, 92}, {"MpQtde", "Qtde", 168, 26}, {"MpUnd", "Und", 130, 10},
          {"MpTotal", "Total", 140, 28}})
        item.AdicionarTexto(QLatin1String(nome), QString::fromUtf8(texto), x, 17, w, 4).fonte = Tamanho(7, true);
    // Bound to MatPrima and not to the items. When that source has a command function, its
    // Primeiro queries again, which is how the materials can follow the item being printed.
    Banda &mp = m_relatorio.AdicionarBanda(TipoBanda::SubDetalhe, QStringLiteral("RLBand1"), 4.5);
    mp.fonteDados = QStringLiteral("MatPrima");
    mp.AdicionarCampo(QStringLiteral("MpSequencia"), QStringLiteral("sequencia"), 4, 0, 10, 4);
    mp.AdicionarCampo(QStringLiteral("MpCodigoV"), QStringLiteral("CODIGO"), 14, 0, 24, 4);
    mp.AdicionarCampo(QStringLiteral("MpDescricaoV"), QStringLiteral("DESCRICAO"), 38, 0, 70, 4);
    // The measures are left out when both are zero, and one is enough to show them: a width of 2
    // and no height prints "2 X 0", while the area beside it stays blank because its product is
    // zero.
    mp.AdicionarCampo(QStringLiteral("MpMedidas"), QString(), 108, 0, 22, 4).aoObterTexto = [](const Contexto &c) {
        const double l = c.Valor(QStringLiteral("LARGURA")).toDouble(), a = c.Valor(QStringLiteral("ALTURA")).toDouble();
        return l != 0 || a != 0 ? FormatarGeral(l) + " X " + FormatarGeral(a) : QString();
    };
    mp.AdicionarCampo(QStringLiteral("MpUnidade"), QStringLiteral("UNIDADE"), 130, 0, 10, 4);
    mp.AdicionarCampo(QStringLiteral("QrTot"), QString(), 140, 0, 28, 4).aoObterTexto = [](const Contexto &c) {
        return TextoArea(c.Valor(QStringLiteral("ALTURA")).toDouble(), c.Valor(QStringLiteral("LARGURA")).toDouble(),
                         c.Valor(QStringLiteral("QTDE")).toDouble());
    };
    mp.AdicionarCampo(QStringLiteral("MpQtdeV"), QString(), 168, 0, 26, 4).aoObterTexto = [](const Contexto &c) {
        return "Qt=" + FormatarGeral(c.Valor(QStringLiteral("QTDE")).toDouble());
    };
    // The observation stands in the description's place when there is one.
    mp.antesImprimir = [](Banda &b, const Contexto &c) {
        // The field is set in both cases because the element is reused from row to row; setting it
        // just for rows with an observation would leave the next material reading OBSERVACAO too.
        const QString obs = c.Valor(QStringLiteral("OBSERVACAO")).toString().trimmed();
        if (Elemento *e = b.BuscarElemento(QStringLiteral("MpDescricaoV"))) {
            e->campo = obs.isEmpty() ? QStringLiteral("DESCRICAO") : QStringLiteral("OBSERVACAO");
        }
        return true;
    };
    // The free memo is RLMemo1 here and in the costed order, but QrMemo1 in the quote and
    // QrDetalhada in the photo layout. A fill under the wrong name does nothing.
    Banda &rodape = m_relatorio.AdicionarBanda(TipoBanda::Sumario, QStringLiteral("Rodape"), 30);
    rodape.AdicionarMemo(QStringLiteral("RLMemo1"), QString(), 0, 2, 194, 26);
}

// The materials can be shown by value or by area. The area elements LbMetragem, RlMetragem and
// TotM2 start hidden, and their visibility also steers the sums: RlMetragem visible adds up the
// area, LbTotProduto hidden prints and clears it. Changing the view means switching all of these
// together.
void TNotaA4::MontarLucro() {
    Banda &item = m_relatorio.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("RLBand2"), 19);
    for (const auto &[nome, texto, x, w] :
         {std::tuple{"TtItem", "Ítem", 0.0, 10.0}, {"TtCodigo", "Código", 10, 22}, {"TtDescricao", "Descrição", 32, 78},
          {"LbCusto", "Custo", 110, 18}, {"TtUnd", "Und", 128, 10}, {"TtQtde", "Qtde", 138, 16},
          {"LbPrecoCusto", "R$ Custo", 154, 20}, {"LbTotProduto", "Total", 174, 20}})
        item.AdicionarTexto(QLatin1String(nome), QString::fromUtf8(texto), x, 0, w, 4).fonte = Tamanho(8, true);
    item.AdicionarCampo(QStringLiteral("QrItem"), QStringLiteral("ITEM"), 0, 4.5, 10, 4);
    item.AdicionarCampo(QStringLiteral("QrCodigo"), QStringLiteral("CODIGO"), 10, 4.5, 22, 4);
    item.AdicionarMemo(QStringLiteral("QrDetalhadaItem"), QStringLiteral("DETALHADA"), 32, 4.5, 78, 8);
    // Treats precocusto as the cost of the whole line and divides it by the quantity: 30 for 4
    // units shows 7,50 here, while QrPrecoCusto prints the undivided 30,00. A quantity of zero or
    // less shows 0,00 and avoids the division.
    item.AdicionarCampo(QStringLiteral("QrCusto"), QString(), 110, 4.5, 18, 4).aoObterTexto = [](const Contexto &c) {
        const double q = c.Valor(QStringLiteral("QTDE")).toDouble();
        return q > 0 ? FormatarNumero(c.Valor(QStringLiteral("precocusto")).toDouble() / q, 2) : QStringLiteral("0,00");
    };
    item.AdicionarCampo(QStringLiteral("QrUnidade"), QStringLiteral("UNIDADE"), 128, 4.5, 10, 4);
    item.AdicionarCampo(QStringLiteral("QrQtde"), QStringLiteral("QTDE"), 138, 4.5, 16, 4);
    Elemento &pc = item.AdicionarCampo(QStringLiteral("QrPrecoCusto"), QStringLiteral("precocusto"), 154, 4.5, 20, 4);
    pc.formato = QStringLiteral("#,##0.00");
    Elemento &tt = item.AdicionarCampo(QStringLiteral("DbTotProduto"), QStringLiteral("total"), 174, 4.5, 20, 4);
    tt.formato = QStringLiteral("#,##0.00");
    for (const auto &[nome, texto, x, w] :
         {std::tuple{"MpCodigo", "Código", 4.0, 22.0}, {"LbDescricao", "Descrição da Matéria Prima", 26, 70},
          {"LbMetragem", "L x A x Qtde", 96, 44}, {"MpUnd", "Und", 140, 10}, {"MpQtde", "Qtde", 150, 14},
          {"MpValor", "Valor", 164, 15}, {"MpTotal", "Total", 179, 15}}) {
        Elemento &e = item.AdicionarTexto(QLatin1String(nome), QString::fromUtf8(texto), x, 14.5, w, 4);
        e.fonte = Tamanho(7, true);
        // Of these captions just the area one starts hidden, matching RlMetragem and TotM2 in the
        // bands below.
        e.visivel = QLatin1String(nome) != QLatin1String("LbMetragem");
    }
    Banda &mp = m_relatorio.AdicionarBanda(TipoBanda::SubDetalhe, QStringLiteral("RLBand1"), 4.5);
    mp.fonteDados = QStringLiteral("MatPrima");
    mp.AdicionarCampo(QStringLiteral("MpCodigoV"), QStringLiteral("CODIGO"), 4, 0, 22, 4);
    mp.AdicionarCampo(QStringLiteral("QrDescricao"), QStringLiteral("DESCRICAO"), 26, 0, 70, 4);
    mp.AdicionarTexto(QStringLiteral("RlMetragem"), QString(), 96, 0, 44, 4).visivel = false;
    mp.AdicionarCampo(QStringLiteral("MpUnidade"), QStringLiteral("UNIDADE"), 140, 0, 10, 4);
    mp.AdicionarCampo(QStringLiteral("MpQtdeV"), QStringLiteral("QTDE"), 150, 0, 14, 4);
    mp.AdicionarCampo(QStringLiteral("MpValorV"), QStringLiteral("PRECOVENDA"), 164, 0, 15, 4).formato =
        QStringLiteral("#,##0.00");
    mp.AdicionarCampo(QStringLiteral("MpTotalV"), QStringLiteral("TOTAL"), 179, 0, 15, 4).formato =
        QStringLiteral("#,##0.00");
    // Runs before each material row. It captures the form because the running area lives in
    // AreaAcumulada, which the footer band reads later.
    mp.antesImprimir = [this](Banda &b, const Contexto &c) {
        const QString obs = c.Valor(QStringLiteral("OBSERVACAO")).toString().trimmed();
        // The element is used without a test, relying on its having been added to this band above;
        // renaming QrDescricao or RlMetragem there means renaming it here.
        b.BuscarElemento(QStringLiteral("QrDescricao"))->campo =
            obs.isEmpty() ? QStringLiteral("DESCRICAO") : QStringLiteral("OBSERVACAO");
        Elemento *m = b.BuscarElemento(QStringLiteral("RlMetragem"));
        if (m->visivel) {
            const double a = c.Valor(QStringLiteral("ALTURA")).toDouble(), l = c.Valor(QStringLiteral("LARGURA")).toDouble(),
                         q = c.Valor(QStringLiteral("QTDE")).toDouble();
            // Spells out the calculation, for example 2 x 1.5 x 4 = 12, with the numbers as
            // FormatarGeral writes them. The same product then goes into the running sum, so the
            // footer agrees with the rows shown.
            m->texto = FormatarGeral(a) + " x " + FormatarGeral(l) + " x " + FormatarGeral(q) + " = " +
                       FormatarGeral(l * a * q);
            AreaAcumulada += l * a * q;
        }
        return true;
    };
    // Closes the materials with their totals. Quantity and value are summed by the report from the
    // MatPrima rows, whereas the area total comes from the form's own sum, since no column holds
    // it.
    Banda &tot = m_relatorio.AdicionarBanda(TipoBanda::RodapeSubDetalhe, QStringLiteral("RLBand3"), 5);
    tot.fonteDados = QStringLiteral("MatPrima");
    tot.AdicionarTexto(QStringLiteral("TotM2"), QString(), 96, 0.5, 44, 4).visivel = false;
    tot.AdicionarTexto(QStringLiteral("TtTotal"), QStringLiteral("Total = "), 130, 0.5, 20, 4).fonte = Tamanho(8, true);
    Elemento &tq = tot.AdicionarCampo(QStringLiteral("TotQtde"), QStringLiteral("QTDE"), 150, 0.5, 14, 4);
    tq.agregacao = Agregacao::Soma;
    Elemento &tv = tot.AdicionarCampo(QStringLiteral("TotTotal"), QStringLiteral("TOTAL"), 174, 0.5, 20, 4);
    tv.agregacao = Agregacao::Soma;
    tv.formato = QStringLiteral("#,##0.00");
    tot.antesImprimir = [this](Banda &b, const Contexto &) {
        Elemento *m2 = b.BuscarElemento(QStringLiteral("TotM2"));
        // LbTotProduto belongs to the item band, so it is looked up in the whole report and not in
        // b. The sum goes back to zero after it is written; otherwise the next item's area would
        // start from this one's.
        if (!E(QStringLiteral("LbTotProduto"))->visivel) {
            m2->texto = FormatarGeral(AreaAcumulada);
            AreaAcumulada = 0;
        }
        return true;
    };
    Banda &rodape = m_relatorio.AdicionarBanda(TipoBanda::Sumario, QStringLiteral("Rodape"), 40);
    rodape.AdicionarMemo(QStringLiteral("RLMemo1"), QString(), 0, 2, 194, 36);
}

// A flat list: captions, one line per item and a summary, with no band for raw materials.
// MontarFotoX builds on this result and finds A4Band, Rodape, QrVendedor and other elements by
// name, so renaming them here affects that layout too.
void TNotaA4::MontarOrcamento() {
    Banda &cab = m_relatorio.AdicionarBanda(TipoBanda::CabecalhoColunas, QStringLiteral("Colunas"), 5);
    for (const auto &[nome, texto, x, w] :
         {std::tuple{"LbItem", "Ítem", 0.0, 8.0}, {"LbCodigo", "Código", 8, 22}, {"LbDescricao", "Descrição", 30, 88},
          {"LbUnidade", "Und", 118, 10}, {"LbQtde", "Qtde", 128, 14}, {"LbPreco", "Preço R$", 142, 18},
          {"LbDesconto", "% Des", 160, 12}, {"LbPagar", "Total R$", 172, 22}}) {
        Elemento &e = cab.AdicionarTexto(QLatin1String(nome), QString::fromUtf8(texto), x, 0.5, w, 4);
        e.fonte = Tamanho(8, true);
        e.bordas = BordaEsquerda | BordaBase;
        // The item number's caption is hidden here and its field below as well, leaving the first
        // 8 mm empty; MontarFotoX turns both on.
        e.visivel = QLatin1String(nome) != QLatin1String("LbItem");
    }
    Banda &d = m_relatorio.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("A4Band"), 4.5);
    d.AdicionarCampo(QStringLiteral("QrItem"), QStringLiteral("ITEM"), 0, 0, 8, 4).visivel = false;
    d.AdicionarCampo(QStringLiteral("QrCodigo"), QStringLiteral("CODIGO"), 8, 0, 22, 4);
    d.AdicionarMemo(QStringLiteral("QrDetalhada"), QStringLiteral("DETALHADA"), 30, 0, 88, 4);
    d.AdicionarCampo(QStringLiteral("QrUnidade"), QStringLiteral("UNIDADE"), 118, 0, 10, 4);
    d.AdicionarCampo(QStringLiteral("QrQtde"), QStringLiteral("QTDE"), 128, 0, 14, 4);
    d.AdicionarCampo(QStringLiteral("QrPrecoVenda"), QStringLiteral("PRECOVENDA"), 142, 0, 18, 4).formato =
        QStringLiteral("#,##0.00");
    d.AdicionarCampo(QStringLiteral("QrDesconto"), QStringLiteral("DESCONTO"), 160, 0, 12, 4).formato =
        QStringLiteral("#,##0.00");
    d.AdicionarCampo(QStringLiteral("QrTotal"), QStringLiteral("TOTAL"), 172, 0, 22, 4).formato =
        QStringLiteral("#,##0.00");
    Banda &r = m_relatorio.AdicionarBanda(TipoBanda::Sumario, QStringLiteral("Rodape"), 62);
    r.AdicionarMemo(QStringLiteral("QrMemo1"), QString(), 0, 2, 194, 20);
    const double y = 24;
    Par(r, QStringLiteral("Contato:"), QStringLiteral("QrVendedor"), 0, y, 14, 60);
    Par(r, QStringLiteral("Tel:"), QStringLiteral("QrFoneVendedor"), 0, y + 5, 14, 60);
    Par(r, QStringLiteral("Qtde Itens"), QStringLiteral("QtdeItens"), 0, y + 10, 18, 30);
    Par(r, QStringLiteral("Total  da Nota R$ :"), QStringLiteral("Soma"), 120, y, 36, 38);
    Par(r, QStringLiteral("Total de Ipi R$:"), QStringLiteral("Ipi"), 120, y + 5, 36, 38);
    Par(r, QStringLiteral("Outros Desc. R$ :"), QStringLiteral("DescontoTotal"), 120, y + 10, 36, 38);
    Par(r, QStringLiteral("Total  a Pagar R$ :"), QStringLiteral("TotalPagar"), 120, y + 15, 36, 38);
    // Right alignment lines the amounts up at the page's edge, since each value runs from 156 to
    // 194. The four must already have been added, as E's result is used directly.
    for (const QString &n : {QStringLiteral("Soma"), QStringLiteral("Ipi"), QStringLiteral("DescontoTotal"),
                             QStringLiteral("TotalPagar")})
        E(n)->alinhamento = Alinhamento::Direita;
    r.AdicionarTexto(QStringLiteral("Aceite"), QStringLiteral("Aceite do Cliente:____________________________________"),
                     0, y + 26, 110, 4);
    r.AdicionarTexto(QStringLiteral("AceiteData"), QStringLiteral("Data:  _____/_____/_____"), 120, y + 26, 60, 4);
}

// Hands the company heading routine a set of callbacks that write into this report. Without linhas
// the text callbacks stay empty and just the logo is passed. The orders need that, because their
// title "Ordem de Produção" sits in EmpresaVenda, the element the first company line would
// overwrite.
void TNotaA4::CabecalhoEmpresa(const QString &empresa, bool linhas) {
    const AlvoFigura logo = [this](const QImage &im) { E(QStringLiteral("Imagem"))->imagem = im; };
    CabecalhoRelatorio textos;
    if (linhas)
        textos = {[this](const QString &t) { DefinirTexto(QStringLiteral("EmpresaVenda"), t); },
                  [this](const QString &t) { DefinirTexto(QStringLiteral("QrDados"), t); },
                  [this](const QString &t) { DefinirTexto(QStringLiteral("QrMensagem"), t); }, {}};
    MontarCabecalhoEmpresa(empresa, textos, {}, {logo});
}

// Replaces both the picture and its mode, so the stretch choice of an earlier call does not
// remain. A name the model lacks is ignored.
void TNotaA4::Foto(const QString &nome, const QImage &imagem, bool esticar) {
    if (Elemento *e = E(nome)) {
        e->imagem = imagem;
        e->modoImagem = esticar ? ModoImagem::Esticar : ModoImagem::Normal;
    }
}

// Adds twelve caption and value pairs, all hidden, so unused ones leave no trace on paper. Whoever
// fills a pair also has to show its two elements.
void TNotaA4::Caracteristicas(Banda &b, double y, bool emLinhas) {
    for (int i = 0; i < 12; ++i) {
        // The number is padded to two digits, giving QrLb01 and QrDb01 up to QrLb12 and QrDb12; a
        // fill that asks for "QrLb1" finds nothing.
        const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        // Two columns of six pairs side by side, or two rows of six label-over-value pairs.
        const double x = emLinhas ? (i % 6) * 32.0 : (i / 6) * 97.0;
        // The whole-number division picks the group of six and the remainder the place in it. The
        // eighth pair, i = 7, lands in columns at x 97 and 4.5 below y, and in rows at x 32 and 9
        // below y.
        const double yy = emLinhas ? y + (i / 6) * 9.0 : y + (i % 6) * 4.5;
        Elemento &lb = b.AdicionarTexto("QrLb" + n, "Ítem " + n, x, yy, emLinhas ? 31 : 30, 4);
        lb.fonte = Tamanho(8, true);
        lb.visivel = false;
        // In columns the value follows its caption, 30 + 66 = 96 of the 97 available. In rows it
        // sits 4 mm under the caption, making a pair 8 mm high within a step of 9.
        Elemento &db = b.AdicionarTexto("QrDb" + n, QString(), emLinhas ? x : x + 30, emLinhas ? yy + 4 : yy,
                                        emLinhas ? 31 : 66, 4);
        db.visivel = false;
    }
}

// The item is drawn in the title band with plain texts, to be set by name and not read from a row.
// That leaves the main source free for the raw materials, so in this model Itens has to hold
// materials.
void TNotaA4::MontarFoto() {
    // The item, its characteristics and its photo take the first page; the raw materials follow.
    Banda &t = m_relatorio.AdicionarBanda(TipoBanda::Titulo, QStringLiteral("ItemFoto"), 150);
    // Captions for quantity and for the three dimensions occupy the same 130 to 160, so they are
    // alternatives: showing the dimensions means hiding LbQtde.
    for (const auto &[nome, texto, x, w] :
         {std::tuple{"LbItem", "Ítem", 0.0, 8.0}, {"LbCodigo", "Código", 8, 22}, {"LbDescricao", "Descrição", 30, 90},
          {"LbUnidade", "UN", 120, 10}, {"LbQtde", "Qtde", 130, 30}, {"LbLargura", "Larg", 130, 10},
          {"LbAltura", "Altu", 140, 10}, {"LbComprimento", "Comp", 150, 10}, {"LbPagar", "Data Entrega", 166, 28}}) {
        Elemento &e = t.AdicionarTexto(QLatin1String(nome), QString::fromUtf8(texto), x, 0, w, 4);
        e.fonte = Tamanho(8, true);
        const QLatin1String n(nome);
        e.visivel = n != QLatin1String("LbItem") && n != QLatin1String("LbLargura") && n != QLatin1String("LbAltura") &&
                    n != QLatin1String("LbComprimento");
    }
    for (const auto &[nome, x, w] :
         {std::tuple{"QrItem", 0.0, 8.0}, {"QrCodigo", 8, 22}, {"QrDescricao", 30, 90}, {"QrUnidade", 120, 10},
          {"QrQuantidade", 130, 30}, {"QrLargura", 160, 10}, {"QrAltura", 170, 10}, {"QrComprimento", 180, 10},
          {"QrEntregaItem", 166, 28}}) {
        Elemento &e = t.AdicionarTexto(QLatin1String(nome), QString(), x, 4.5, w, 4);
        const QLatin1String n(nome);
        e.visivel = n != QLatin1String("QrItem") && n != QLatin1String("QrLargura") && n != QLatin1String("QrAltura") &&
                    n != QLatin1String("QrComprimento");
    }
    // Six rows from 10 end at 10 + 5 x 4.5 + 4 = 36.5, just above the photo at 39.
    Caracteristicas(t, 10, false);
    const double fx = MmDePixels(561), fy = MmDePixels(375);
    // Two picture elements of the same size lie at the same centred position and the second starts
    // hidden; with both visible, one would cover the other.
    t.Adicionar(TipoElemento::Imagem, QStringLiteral("QrFoto"), (194 - fx) / 2, 39, fx, fy);
    t.Adicionar(TipoElemento::Imagem, QStringLiteral("QrFotoTmp"), (194 - fx) / 2, 39, fx, fy).visivel = false;
    Banda &cab = m_relatorio.AdicionarBanda(TipoBanda::CabecalhoColunas, QStringLiteral("BandMateriaPrima"), 5);
    cab.AdicionarTexto(QStringLiteral("TtMateriaPrima"), QStringLiteral("Matéria Prima"), 0, 0.5, 60, 4).fonte =
        Tamanho(9, true);
    Banda &d = m_relatorio.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("A4Band"), 4.5);
    d.AdicionarCampo(QStringLiteral("MpItem"), QStringLiteral("ITEM"), 0, 0, 10, 4);
    d.AdicionarCampo(QStringLiteral("MpCodigo"), QStringLiteral("CODIGO"), 10, 0, 24, 4);
    d.AdicionarMemo(QStringLiteral("MpDescricao"), QStringLiteral("DESCRICAO"), 34, 0, 80, 4);
    // Prints the measures without testing them, so a material without dimensions reads "0 X 0"
    // here, where the production order leaves the space blank.
    d.AdicionarCampo(QStringLiteral("MpMedidas"), QString(), 114, 0, 24, 4).aoObterTexto = [](const Contexto &c) {
        return FormatarGeral(c.Valor(QStringLiteral("LARGURA")).toDouble()) + " X " +
               FormatarGeral(c.Valor(QStringLiteral("ALTURA")).toDouble());
    };
    d.AdicionarCampo(QStringLiteral("MpUnidade"), QStringLiteral("UNIDADE"), 138, 0, 10, 4);
    d.AdicionarCampo(QStringLiteral("QrTot"), QString(), 148, 0, 24, 4).aoObterTexto = [](const Contexto &c) {
        return TextoArea(c.Valor(QStringLiteral("ALTURA")).toDouble(), c.Valor(QStringLiteral("LARGURA")).toDouble(),
                         c.Valor(QStringLiteral("QTDE")).toDouble());
    };
    d.AdicionarCampo(QStringLiteral("MpQtde"), QString(), 172, 0, 22, 4).aoObterTexto = [](const Contexto &c) {
        return "Qt=" + FormatarGeral(c.Valor(QStringLiteral("QTDE")).toDouble());
    };
    Banda &r = m_relatorio.AdicionarBanda(TipoBanda::Sumario, QStringLiteral("Rodape"), 30);
    // Not bound to a field here, so its text has to be set by name. In the production order and
    // the quote the same name belongs to a memo that reads DETALHADA from the row.
    r.AdicionarMemo(QStringLiteral("QrDetalhada"), QString(), 0, 2, 194, 26);
}

// Builds the quote first and then alters it, so a change to the quote's items or summary carries
// over to this layout.
void TNotaA4::MontarFotoX() {
    MontarOrcamento();
    // From here on the item band answers to RLBand1, and a search for A4Band finds nothing in this
    // model.
    m_relatorio.BuscarBanda(QStringLiteral("A4Band"))->nome = QStringLiteral("RLBand1");
    Mostrar(QStringLiteral("QrItem"), true);
    Mostrar(QStringLiteral("LbItem"), true);
    // Par made two elements for the item count, so both the value and its caption have to be
    // hidden.
    Mostrar(QStringLiteral("QtdeItens"), false);
    Mostrar(QStringLiteral("QtdeItensRotulo"), false);
    // The summary grows a photo strip and the characteristics above the memo and the totals.
    Banda &r = *m_relatorio.BuscarBanda(QStringLiteral("Rodape"));
    // Room for the photo plus 24 mm. The photo starts at 1 and the characteristics 3 mm below its
    // height; their second row ends 20 mm below it, and the memo, moved from 2, begins at 26.
    const double alto = MmDePixels(215) + 24;
    // The existing elements are moved before the new ones are added; in the opposite order the
    // photos and characteristics would be pushed down as well. The band grows by the same amount,
    // so the space under the totals is unchanged.
    for (auto &e : r.elementos) e->y += alto;
    r.altura += alto;
    const double fx = MmDePixels(737), fy = MmDePixels(215);
    // The width is capped at 150 so the picture ends before the second one, which takes 154 to
    // 194.
    r.Adicionar(TipoElemento::Imagem, QStringLiteral("QrFotoTmp"), 0, 1, std::min(fx, 150.0), fy);
    r.Adicionar(TipoElemento::Imagem, QStringLiteral("QrFoto"), 154, 1, 40, fy);
    Caracteristicas(r, fy + 3, true);
    // Reads the seller's position after the shift, so the delivery date stays on that line
    // wherever the summary has moved. The name QrEntrega is free in this model because its header
    // variant does not add one.
    Par(r, QStringLiteral("Entrega:"), QStringLiteral("QrEntrega"), 70, r.BuscarElemento(QStringLiteral("QrVendedor"))->y,
        14, 30);
}

}  // namespace zv
