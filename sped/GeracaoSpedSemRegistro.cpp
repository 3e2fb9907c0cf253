// Documents of the period that reached no register: each is named in the criticisms with the
// reason, so that nothing the user entered leaves the file without a word.
#include "sped/GeracaoSpedFiscal.h"
#include "sped/GeracaoSpedSql.h"

#include "base/funcoestexto.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"

#include <QtSql/QSqlQuery>

namespace zv {

namespace {

// The number is folded to one case and the origin is not, so a document registered as V with
// number "a10" and read back as "A10" both give "V|a10". Insertion and lookup must both build the
// key here, or a registered document would be reported as left out.
QString Chave(const QString &origem, const QString &numero) {
    return origem + QLatin1Char('|') + numero.toCaseFolded();
}

// One document without a register, as read.
struct SemRegistro {
    QString origem, numero, nf, cupom, modelo, serie, tipo, tiponota;
    // Kept apart from the text because the two cases differ: an empty series passes the "D1,02"
    // test below, as it does with locate in the statements, and a null one must not.
    bool serieNula = false;
};

// Compares the model as a number, so "02", "2" and " 2 " all match, while "2D" or an empty text
// fails the conversion and does not.
bool ModeloConsumidor(const QString &modelo) {
    bool ok = false;
    return modelo.trimmed().toInt(&ok) == 2 && ok;
}

}  // namespace

// Registering the same document twice is harmless, as the keys form a set. The origin must be the
// letter the statement below gives for the table (V, O or M), or the lookup misses it.
void TGeracaoSpedFiscal::DocumentoRegistrado(const QString &origem, const QString &numero) {
    m_registrados.insert(Chave(origem, numero));
}

void TGeracaoSpedFiscal::DocumentosSemRegistro() {
    // Whatever is absent from m_registrados at this point is reported, so the sections that
    // register documents must have run before, and the type letters, period and company conditions
    // must be set.
    if ((!BlocoC && !BlocoD) || !ZvDb) return;
    // Asked only of the few notes that reach the question: a test of every document of the period
    // inside the statement lets the server join the NF-e records by the company alone, every
    // record for every document, as soon as its statistics lag behind a month just entered.
    const auto TemDanfe = [this](const QString &numero) {
        // A row gives the text of the constant 1, so an empty answer means no record.
        // CondicaoEmpresa brings its own leading " and " and trailing blank, which is why "limit
        // 1" can follow it directly.
        return !RetornaValorSql(QStringLiteral("select 1 from danfe where numero=") + ColocarAspas(numero) +
                                    CondicaoEmpresa + QStringLiteral("limit 1"),
                                &ZvDb->Rede)
                    .isEmpty();
    };
    // Both lists are compared by exact text with the trimmed model: "07" is found here, "7" is
    // not.
    static const QStringList transporte = {"07", "08", "09", "10", "11", "26", "27", "57"};
    static const QStringList comunicacao = {"21", "22"};
    const QString periodo = QStringLiteral(" and ") + CondicaoPeriodoIni + QStringLiteral(" and ") + CondicaoPeriodoFim;
    auto documentos = [&](const QString &tabela, const char *origem) {
        // A type is selected when it is found in the ticked letters: with "S2", types S and 2
        // pass, and so does an empty one, but not a null. The last condition drops documents with
        // neither a note nor a coupon number, null included.
        return QStringLiteral("select '") + QLatin1String(origem) +
               QStringLiteral("',numero,nf,cupomfiscal,modelo,serie,tipo,ifnull(tiponota,''),serie is null from ") +
               tabela +
               QStringLiteral(" where ") + sql_sped::Contido(QStringLiteral("tipo"), TiposMovimento) + periodo +
               CondicaoEmpresa + QStringLiteral(" and (nf<>'' or cupomfiscal<>'')");
    };
    QString sql = documentos(QStringLiteral("venda"), "V") + QStringLiteral(" union all ") +
                  documentos(QStringLiteral("os"), "O");
    // Naming a table the company does not keep would make the whole union fail, so the third
    // select joins only after the probe. It fills model and note type with '' to keep the nine
    // columns in the positions read below.
    if (ExisteTabela(QStringLiteral("moviment")))
        sql += QStringLiteral(" union all select 'M',numero,nf,cupom,'',serie,tipo,'',serie is null from moviment "
                              "where locate('2',tipo)>0") +
               periodo + CondicaoEmpresa + QStringLiteral(" and (nf<>'' or cupom<>'')");
    QSqlQuery q;
    if (!AbreSql(q, &ZvDb->Rede, sql + QStringLiteral(" order by 1,2"))) return;
    while (q.next()) {
        SemRegistro d;
        d.origem = TextoValorSql(q.value(0));
        d.numero = TextoValorSql(q.value(1));
        if (m_registrados.contains(Chave(d.origem, d.numero))) continue;
        d.nf = TextoValorSql(q.value(2));
        d.cupom = TextoValorSql(q.value(3));
        d.modelo = TextoValorSql(q.value(4)).trimmed();
        d.serie = TextoValorSql(q.value(5));
        d.tipo = TextoValorSql(q.value(6));
        d.tiponota = TextoValorSql(q.value(7));
        d.serieNula = q.value(8).toInt() != 0;

        const bool deTransporte = d.origem != u"M" && transporte.contains(d.modelo);
        const bool deComunicacao = d.origem != u"M" && comunicacao.contains(d.modelo);
        // A block not ticked is not generated at all: its documents are not missing from it.
        if ((deTransporte || deComunicacao) ? !BlocoD : !BlocoC) continue;
        // The statement let the row in by its note or its coupon number, so a blank note number
        // means that the coupon is what identifies it.
        const bool soCupom = d.nf.trimmed().isEmpty();
        QString motivo;
        if (d.origem == u"M") {
            motivo = soCupom ? QStringLiteral("tem só o número do cupom, sem o da nota")
                             : QStringLiteral("não gerou registro");
        } else if (deTransporte) {
            // D100 and D500 read sales only: a service order of the right type is left out by that.
            if (d.tipo != u"S")
                motivo = QStringLiteral("modelo de transporte: só o tipo Frete/Remessa (S) gera o D100");
            else if (d.origem == u"O")
                motivo = QStringLiteral("modelo de transporte numa OS: só as vendas geram o D100");
            else if (soCupom)
                motivo = QStringLiteral("sem o número da nota");
        } else if (deComunicacao) {
            if (d.tipo != u"2")
                motivo = QStringLiteral("modelo de comunicação: só o tipo Compra (2) gera o D500");
            else if (d.origem == u"O")
                motivo = QStringLiteral("modelo de comunicação numa OS: só as vendas geram o D500");
            else if (soCupom)
                motivo = QStringLiteral("tem só o número do cupom, sem o da nota");
        } else if (ModeloConsumidor(d.modelo) && !soCupom) {
            // The first reason that applies is the one named. The series is looked for inside the
            // text, without case: "D1", "d1", "1" and an empty series pass, "D2" does not. The
            // NF-e record is queried last, after the tests that need no statement.
            if (!d.cupom.trimmed().isEmpty())
                motivo = QStringLiteral("nota de modelo 02 com número de cupom fiscal");
            else if (d.tiponota == u"E")
                motivo = QStringLiteral("nota de modelo 02 de entrada (tipo de nota E)");
            else if (d.serieNula || !QStringLiteral("D1,02").contains(d.serie, Qt::CaseInsensitive))
                motivo = QStringLiteral("nota de modelo 02 de série fora de \"D1,02\"");
            else if (Opcoes.PerfilA && TemDanfe(d.numero))
                motivo = QStringLiteral("nota de modelo 02 com registro de NF-e");
            else if (!Opcoes.PerfilA)
                motivo = QStringLiteral("nota de modelo 02 sem itens");
        } else if (soCupom) {
            motivo = d.tipo == u"2" && QStringLiteral("06,28,29").contains(d.modelo)
                         ? QStringLiteral("conta de consumo sem o número da nota")
                         : QStringLiteral("cupom fiscal sem nota: o arquivo não traz os registros C400 do cupom");
        } else if (d.modelo.isEmpty()) {
            motivo = QStringLiteral("modelo do documento não informado");
        } else if (!ModeloConsumidor(d.modelo)) {
            motivo = QStringLiteral("o modelo não é de nenhum registro do arquivo");
        }
        // Reached with no reason by documents that pass the tests of their branch and still got no
        // register, such as a type S sale of model 57 with a note number.
        if (motivo.isEmpty()) motivo = QStringLiteral("não se enquadra em nenhum registro do arquivo");
        AdicionarCritica(QStringLiteral("Documento [") + d.numero + QStringLiteral("] nota [") + d.nf +
                         QStringLiteral("] cupom [") + d.cupom + QStringLiteral("] modelo [") + d.modelo +
                         QStringLiteral("] série [") + d.serie + QStringLiteral("] tipo [") + d.tipo +
                         QStringLiteral("] fora do arquivo: ") + motivo + QLatin1Char('.'));
    }
}

}  // namespace zv
