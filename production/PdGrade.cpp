// The size and colour grid reports: the grid movements of a document (or of every document
// in the list) laid flat in a work table with their cell descriptions, the document head and
// the raw material, summed per product and cell, and shown on the company's grid templates.
#include "core/direitos.h"
#include "base/funcoesdata.h"
#include "database/consultadataset.h"
#include "core/tabelasmaquina.h"
#include "base/funcoestexto.h"
#include "core/tabelastemporarias.h"
#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "output/cabecalhoempresa.h"
#include "output/preimprimefast.h"
#include "platform/sql/dataset.h"
#include "platform/ui/tela.h"
#include "production/PdArq.h"
#include "production/PdInterno.h"
#include "production/PdMov.h"

#include <QtCore/QFile>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTableView>

namespace zv {

using namespace producao;

namespace {

// Fixed name used by ImpProducaoGrade, which builds the table anew on each run and drops it at the
// end; the photo report takes a generated name instead.
const char *const kTabelaGrade = "ImpProducaoGradetemp";

// The work table's columns, in their order.
QString ColunasGrade(bool foto) {
    // qtde is the quantity of one grid movement, while qtdeitem is the quantity of the whole
    // product line. MontarTabelaGrade inserts by column name, so a column renamed here must be
    // renamed there too. The photo variant gains fotoproduto, loses qtdeitem and dataconclusao,
    // and keeps only the day of dataentrega.
    QString c = QStringLiteral(
        "recno int(11) not null auto_increment primary key, empresa varchar(15), numero varchar(15), "
        "cliente varchar(60), vendedor varchar(40), comissao double(16,4), titulo varchar(60), "
        "ocorrencia varchar(40), tipoimptipo varchar(30), id_grade int(11), codigo varchar(11), "
        "descricao varchar(80), detalhada blob, ");
    if (foto) c += QStringLiteral("fotoproduto longblob, ");
    c += QStringLiteral("unidade varchar(3), precovenda double(16,4), precocusto double(16,4), totalitem double(16,4), ");
    if (!foto) c += QStringLiteral("qtdeitem double(10,4), ");
    c += QStringLiteral("desconto double(16,4), acrescimo double(16,4), ");
    c += foto ? QStringLiteral("dataentrega date, ") : QStringLiteral("dataentrega datetime, dataconclusao datetime, ");
    c += QStringLiteral(
        "data date, prazoentrega date, totalvenda double(16,4), qtde double(10,4), gradedesc1 varchar(30), "
        "gradedesc2 varchar(30), matprimacodigo varchar(11), matprimadescricao varchar(80), matprimadetalhada blob, "
        "matprimaunidade varchar(3), matprimaprecovenda double(16,4), matprimaprecocusto double(16,4), "
        "matprimatotalitem double(16,4), matprimaqtdeitem double(10,4), index NewIndex (codigo, empresa)");
    return c;
}

// Turns a value read from one connection into the text that stands for it in an insert on another.
// The type of the variant picks the form, so a value must arrive with its database type and not
// already converted to text.
QString Sql(const QVariant &v) {
    // Must come before the switch: a null variant can still carry a type, and would otherwise be
    // written as a zero or an empty text.
    if (v.isNull()) return QStringLiteral("null");
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return Q(v.toDouble());
    // A fixed year-month-day order keeps dates independent of the regional settings of the
    // machine.
    case QMetaType::QDate: return Q(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QDateTime: return Q(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // Binary data travels as a hexadecimal literal, so the bytes 01 FF become 0x01ff and no byte
    // needs escaping.
    case QMetaType::QByteArray: return QStringLiteral("0x") + QString::fromLatin1(v.toByteArray().toHex());
    default: return Q(v.toString());
    }
}

// The values each work row takes besides the movement: cell, head and raw material.
struct Enriquecer {
    // One cache per lookup, filled on first use and kept as long as the object lives, which is one
    // run of MontarTabelaGrade. Many movements share a cell or a document, so each distinct key
    // costs one query. A lookup that finds nothing is stored as nulls too and is not repeated.
    QHash<QString, QVariantList> celulas, cabecas, materias;
    // Gives exactly two values, the two grid descriptions, in every case. The inner joins need
    // both descriptions to exist; if one is missing, both come back null.
    QVariantList Celula(const QString &idGrade) {
        if (!celulas.contains(idGrade)) {
            QSqlQuery q;
            QVariantList r{QVariant(), QVariant()};
            if (AbreSql(q, Rede(),
                        "SELECT gradedesc1, gradedesc2 FROM grade  inner join gradedesc1 on "
                        "gradedesc1.recno=grade.id_gradedesc1 inner join gradedesc2 on "
                        "gradedesc2.recno=grade.id_gradedesc2 WHERE grade.recno=" +
                            Q(idGrade)) &&
                q.next())
                r = {q.value(0), q.value(1)};
            celulas.insert(idGrade, r);
        }
        return celulas.value(idGrade);
    }
    // The eight values come in the order of the select, and MontarTabelaGrade appends them in that
    // order without naming them. Changing the select list means changing the column list there.
    QVariantList Cabeca(const QString &empresa, const QString &numero) {
        // The control character keeps the parts of the key apart: without it, company A1 with
        // number 23 and company A with number 123 would share one entry.
        const QString k = empresa + QChar(1) + numero;
        if (!cabecas.contains(k)) {
            QSqlQuery q;
            QVariantList r(8);
            if (AbreSql(q, Rede(),
                        "SELECT cliente,data,prazoentrega,titulo,ocorrencia,total,comissao,vendedor FROM producao  "
                        "where numero=" +
                            Q(numero) + " and empresa=" + Q(empresa)) &&
                q.next())
                for (int i = 0; i < 8; ++i) r[i] = q.value(i);
            cabecas.insert(k, r);
        }
        return cabecas.value(k);
    }
    // At most one raw material row is taken per product of a document, so a product with several
    // shows just one of them. The key includes the product code because the same document asks
    // again for each of its products.
    QVariantList Materia(const QString &empresa, const QString &numero, const QString &codigo) {
        const QString k = empresa + QChar(1) + numero + QChar(1) + codigo;
        if (!materias.contains(k)) {
            QSqlQuery q;
            QVariantList r(7);
            if (AbreSql(q, Rede(),
                        "SELECT descricao,codigo,observacao,unidade,precovenda,total,qtde FROM matprima  where numero=" +
                            Q(numero) + " and codigorelacao=" + Q(codigo) + " and empresa=" + Q(empresa) +
                            " limit 0,1") &&
                q.next())
                for (int i = 0; i < 7; ++i) r[i] = q.value(i);
            materias.insert(k, r);
        }
        return materias.value(k);
    }
};

}  // namespace

// True means the caller must stop, and the user has already been told why. A query that fails
// counts as no movement. One row is enough for the answer, hence the limit.
bool TMovimentoProducao::GradeSemMovimento(const QString &empresa, const QString &numero) {
    QSqlQuery q;
    if (AbreSql(q, Rede(), "select recno from grademovimento where empresa=" + Q(empresa) + " and numero=" + Q(numero) +
                               " limit 0,1") &&
        q.next())
        return false;
    MostrarMensagem(ApelidoUsuario + QStringLiteral(" não existe movimentação de grade ") +
                        QStringLiteral("relacionado a esse registro !!!"),
                    QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"), Cor::Vermelho, DbgProdutos);
    return true;
}

// Reads movements through Rede() and writes the work table through conexao, one insert per
// movement, with nothing summed yet; MostrarGrade does the grouping. A type ending in Listagem
// expects condicao without the word where, while the others pass it with its own leading where.
// False means the table is missing or incomplete and must not be shown.
bool TMovimentoProducao::MontarTabelaGrade(ConexaoBanco *conexao, const QString &tabela, const QString &tipo,
                                           const QString &destino, const QString &condicao, bool foto) {
    QSqlQuery w(conexao->BancoSql());
    // The error message is shown here, so a caller that gets false only has to pass it on.
    auto executar = [&](const QString &sql) {
        if (w.exec(sql)) return true;
        MostrarMensagem(ApelidoUsuario + ", não foi possível montar o relatório de grade: " + w.lastError().text(),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
        return false;
    };
    // The old table has to go first, since its columns may belong to an earlier layout and create
    // would fail on an existing name.
    if (!executar("DROP TABLE IF EXISTS " + tabela) ||
        !executar("CREATE TABLE " + tabela + " (" + ColunasGrade(foto) + ")"))
        return false;
    const bool listagem = tipo.endsWith(QStringLiteral("Listagem"));
    // The columns are read by position below, from 0 for empresa to 16 for recnoitem. A new column
    // belongs at the end, or every later index shifts.
    QString sql =
        "select grademovimento.empresa,grademovimento.numero,grademovimento.codigo,grademovimento.id_grade,"
        "grademovimento.qtde as qtdegrade," +
        TabelaProdutos + ".descricao," + TabelaProdutos + ".detalhada," + TabelaProdutos + ".unidade," + TabelaProdutos +
        ".precovenda," + TabelaProdutos + ".precocusto," + TabelaProdutos + ".total," + TabelaProdutos + ".qtde," +
        TabelaProdutos + ".desconto," + TabelaProdutos + ".acrescimo," + TabelaProdutos + ".dataentrega," +
        TabelaProdutos + ".dataconclusao," + TabelaProdutos + ".recno as recnoitem from grademovimento inner join " +
        TabelaProdutos + " on " + TabelaProdutos + ".numero=grademovimento.numero and " + TabelaProdutos +
        ".codigo=grademovimento.codigo and " + TabelaProdutos + ".empresa=grademovimento.empresa";
    if (listagem)
        sql += " inner join " + TabelaProducao + " on " + TabelaProducao + ".numero=grademovimento.numero and " +
               TabelaProducao + ".empresa=grademovimento.empresa where " + condicao;
    else
        sql += condicao;
    // The join matches number, code and company, so a code entered twice in one document would
    // return each of its movements twice. Grouping by the movement's recno brings that back to one
    // row, which keeps the later sum of qtde right.
    sql += " group by grademovimento.recno";
    QSqlQuery q;
    if (!AbreSql(q, Rede(), sql)) return false;
    Enriquecer e;
    // Raw material is looked up only for this exact type; the others get seven nulls, so the
    // insert keeps the same shape.
    const bool materia = tipo == QStringLiteral("Produção");
    while (q.next()) {
        const QString empresa = q.value(0).toString(), numero = q.value(1).toString(), codigo = q.value(2).toString();
        const QVariantList cel = e.Celula(q.value(3).toString()), cab = e.Cabeca(empresa, numero);
        const QVariantList mp = materia ? e.Materia(empresa, numero, codigo) : QVariantList(7);
        // Names and values are paired by position alone. The 32 names match 5 movement values, 7
        // product values, 5 mixed ones (acrescimo, dataentrega, the destination and two
        // descriptions), 8 from the head and 7 from the raw material. A name added or moved here
        // needs the same change in the values.
        QStringList colunas{"empresa",   "numero",      "codigo",      "id_grade",  "qtde",       "descricao",
                            "detalhada", "unidade",     "precovenda",  "precocusto", "totalitem", "desconto",
                            "acrescimo", "dataentrega", "tipoimptipo", "gradedesc1", "gradedesc2", "cliente",
                            "data",      "prazoentrega", "titulo",     "ocorrencia", "totalvenda", "comissao",
                            "vendedor",  "matprimadescricao", "matprimacodigo", "matprimadetalhada", "matprimaunidade",
                            "matprimaprecocusto", "matprimatotalitem", "matprimaqtdeitem"};
        QStringList valores;
        // Positions 0 to 4 are the movement itself, so qtde receives qtdegrade and not the
        // product's quantity.
        for (int i = 0; i < 5; ++i) valores << Sql(q.value(i));
        // descricao .. totalitem, then the discount (the item's own quantity goes to qtdeitem).
        for (int i = 5; i < 12; ++i) valores << Sql(q.value(i == 11 ? 12 : i));
        // The photo table declares dataentrega as a date, so the time is cut off before writing.
        valores << Sql(q.value(13)) << Sql(foto ? QVariant(q.value(14).toDate()) : q.value(14)) << Q(destino)
                << Sql(cel.value(0)) << Sql(cel.value(1));
        for (const QVariant &v : cab) valores << Sql(v);
        for (const QVariant &v : mp) valores << Sql(v);
        // These two columns exist only in the table built without photos, so naming them in the
        // other one would make the insert fail.
        if (!foto) {
            colunas << "qtdeitem" << "dataconclusao";
            valores << Sql(q.value(11)) << Sql(q.value(15));
        } else {
            // The stored picture, else the item's picture file; a missing file stops the print.
            QSqlQuery f;
            QByteArray bytes;
            // The picture is fetched apart from the main query, by the product's recno at position
            // 16, and is repeated in each movement row of that product.
            if (AbreSql(f, Rede(), "select fotoproduto,caminhofoto from " + TabelaProdutos +
                                       " where recno=" + Q(q.value(16).toString())) &&
                f.next()) {
                bytes = f.value(0).toByteArray();
                const QString caminho = f.value(1).toString().trimmed();
                if (bytes.isEmpty() && !caminho.isEmpty()) {
                    QFile arq(caminho);
                    if (!arq.open(QIODevice::ReadOnly)) {
                        // The message leaves out the first three characters of the path, so
                        // Z:\fotos\a.jpg appears as fotos\a.jpg.
                        MostrarMensagem(ApelidoUsuario + ", Arquivo [" + caminho.mid(3) + "]" +
                                            " não existe, ou não é possível reconectar a unidade mapeada." +
                                            " Verifique!!!)",
                                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
                        return false;
                    }
                    // The file goes in as raw bytes, without being decoded, so its picture format
                    // is kept.
                    bytes = arq.readAll();
                }
            }
            colunas << "fotoproduto";
            // An empty array would come out of Sql as 0x with no digits, so no picture is written
            // as null.
            valores << (bytes.isEmpty() ? QStringLiteral("null") : Sql(bytes));
        }
        if (!executar("insert into " + tabela + " (" + colunas.join(',') + ") values (" + valores.join(',') + ")"))
            return false;
    }
    return true;
}

// Expects the table to be already built on conexao and leaves dropping it to the caller. The
// window is minimized while the report runs and comes back maximized on both paths, whatever its
// state was before.
void TMovimentoProducao::MostrarGrade(ConexaoBanco *conexao, const QString &tabela, bool listagem,
                                      const QString &modelo, const QString &titulo) {
    TProducaoDb *db = ProducaoDb;
    showMinimized();
    GerenciarDbFrp(QStringLiteral("1"));
    TDbFrp *f = DbFrp;
    // A listing covers several documents, so the number joins the key and keeps equal products of
    // different documents apart; a single document needs only product and cell.
    const QString chave = listagem ? QStringLiteral("numero,codigo,gradedesc1,gradedesc2")
                                   : QStringLiteral("codigo,gradedesc1,gradedesc2");
    // One row per product and cell, the repeated cells summed.
    QString colunas;
    {
        QSqlQuery c(conexao->BancoSql());
        // The limit of 0 returns the column names without any row, so the list follows whichever
        // variant of the table was built.
        if (c.exec("select * from " + tabela + " limit 0")) {
            const QSqlRecord r = c.record();
            for (int i = 0; i < r.count(); ++i) {
                const QString n = r.fieldName(i);
                // Only qtde is added up: two rows of one cell with 3 and 2 become one row with 5.
                // Every other column needs some aggregate under the grouping, and min returns the
                // common value when the rows agree. It works column by column, so where rows
                // differ the values may come from different rows.
                colunas += (colunas.isEmpty() ? QString() : QStringLiteral(",")) +
                           (n.compare(QLatin1String("qtde"), Qt::CaseInsensitive) == 0 ? QStringLiteral("sum(qtde) as qtde")
                                                                                        : "min(" + n + ") as " + n);
            }
        }
    }
    AbreSql(*f->Zq(1), conexao, "SELECT " + colunas + " FROM " + tabela + " group by " + chave + " order by " + chave);
    AbreSql(*f->Zq(2), Rede(), "select * from vendedor where apelido=" + Q(ApelidoUsuario));
    // The client name comes from the first row of the grouped result, so that query must be opened
    // before this one. In a listing this is the client of the first document only.
    AbreSql(*f->Zq(3), Rede(), "select * from cliente where fantasia=" + Q(Texto(f->Zq(1), "cliente")));
    if (f->Zq(1)->IsEmpty()) {
        GerenciarDbFrp(QStringLiteral("0"));
        MostrarMensagem(listagem ? QStringLiteral("Não foi encontrado registro para os dados informados!!!)")
                                 : QStringLiteral("Não foi encontrado registro para os dados informados!!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    } else {
        QString l1, l2;
        // The header routine hands its text back through callbacks; the first two are caught in l1
        // and l2 for the report, and the others are left empty.
        MontarCabecalhoEmpresa(Texto(db->Producao, "EMPRESA"),
                               {[&](const QString &t) { l1 = t; }, [&](const QString &t) { l2 = t; }, {}, {}}, {});
        CarregarRelatorioFast(modelo, l1, l2, titulo, CbTipoListagem, QString());
        GerenciarDbFrp(QStringLiteral("0"));
    }
    showMaximized();
}

void TMovimentoProducao::ImpProducaoGrade(const QString &tipo, const QString &destino, const QString &empresa,
                                          const QString &numero) {
    const bool listagem = tipo.endsWith(QStringLiteral("Listagem"));
    // A listing has no single document to check, so an empty one is noticed only in MostrarGrade.
    if (!listagem && GradeSemMovimento(empresa, numero)) return;
    ConexaoBanco *local = ConexaoPorTipo(QStringLiteral("local"));
    const QString tabela = QLatin1String(kTabelaGrade);
    // CondicaoLista goes in without where because MontarTabelaGrade adds it for listings, whereas
    // the single document brings its own.
    const QString condicao = listagem ? CondicaoLista
                                      : " where " + TabelaProdutos + ".numero=" + Q(numero) + " and " + TabelaProdutos +
                                            ".empresa=" + Q(empresa);
    if (MontarTabelaGrade(local, tabela, tipo, destino, condicao, false)) {
        const QString modelo = listagem ? QStringLiteral("producaolistagemgrade.fr3")
                                        : QStringLiteral("producaoorcamentograde.fr3");
        const QString titulo = listagem                              ? QStringLiteral("Listagem de grade a produzir")
                               : tipo == QStringLiteral("Produção") ? QStringLiteral("Ordem de Produção Grade")
                                                                    : QStringLiteral("Orçamento");
        MostrarGrade(local, tabela, listagem, modelo, titulo);
    }
    // Also runs when the build failed halfway, so no partial table stays behind; after a report it
    // runs only once MostrarGrade has returned.
    QSqlQuery(local->BancoSql()).exec("DROP TABLE IF EXISTS " + tabela);
}

void TMovimentoProducao::ImpProducaoGradeFoto(const QString &tipo, const QString &destino, const QString &empresa,
                                              const QString &numero) {
    TProducaoDb *db = ProducaoDb;
    QString condicao = " where grademovimento.empresa=" + Q(empresa) + " and grademovimento.numero=" + Q(numero);
    // The items the user marked, at most ten; none marked takes them all.
    QStringList marcas;
    // Without a marking table the list stays empty, which means the same as nothing marked.
    if (ConexaoBanco *tmp = ConexaoPorTipo(QStringLiteral("tmp")); tmp && !TabelaMarca.isEmpty()) {
        QSqlQuery m(tmp->BancoSql());
        if (m.exec("select marca from " + TabelaMarca))
            while (m.next()) marcas << Q(m.value(0).toString());
    }
    if (marcas.isEmpty()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", será exibido todos os registros !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("OK"), Cor::Vermelho);
    } else if (marcas.size() > 10) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", selecione apenas dez registros !!!"), QStringLiteral("Atenção"),
                        QStringLiteral("OK"), Cor::Vermelho, CbTipoListagem);
        return;
    } else {
        condicao += " and " + TabelaProdutos + ".recno in (" + marcas.join(',') + ")";
    }
    QString copia;
    if (!ProximoDestino(copia)) return;
    // This looks at the whole document, not at the marks. If only products without grid movements
    // are marked, it lets the print go on and MostrarGrade reports the empty result.
    if (GradeSemMovimento(empresa, numero)) return;
    ConexaoBanco *tmp = ConexaoPorTipo(QStringLiteral("tmp"));
    const QString tabela = GerarTabelaTemporaria();
    // The photo flag here must agree with the templates chosen below, which are separate from
    // those of ImpProducaoGrade.
    if (!MontarTabelaGrade(tmp, tabela, tipo, destino, condicao, true)) return;
    // FINANCEIRO set to S on the print type picks the gradevalor template; any other content,
    // including none, picks the plain one.
    const QString modelo = Texto(db->TipoImp, "FINANCEIRO") == QLatin1String("S")
                               ? QStringLiteral("producaoorcamentogradevalor-16052017.fr3")
                               : QStringLiteral("producaoorcamentograde-16052017.fr3");
    MostrarGrade(tmp, tabela, false, modelo,
                 tipo == QStringLiteral("Produção") ? QStringLiteral("Ordem de Produção Grade") : QStringLiteral("Orçamento"));
}

}  // namespace zv
