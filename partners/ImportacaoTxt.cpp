// Text-file import: reading the definition, cutting the lines, and writing the rows.
#include "partners/ImportacaoTxt.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/consultadataset.h"
#include "database/buscaexata.h"
#include "database/funcoessql.h"
#include "database/transacao.h"
#include "partners/RegrasCliente.h"
#include "platform/comum/cp1252.h"
#include "platform/sql/dataset.h"
#include "platform/sql/formatocampo.h"

#include <QtCore/QFile>

namespace zv {

namespace {
constexpr int MaximoDefinicao = 101;

// The three-digit number at a position of a definition line; 0 when it is none.
int NumeroDefinicao(const QString &linha, qsizetype posicao) {
    // A position past the line's end gives an empty text, so a short definition line yields 0, and
    // TrechoDaLinha then returns nothing for that field.
    bool ok = false;
    const int n = linha.mid(posicao, 3).trimmed().toInt(&ok);
    return ok ? n : 0;
}
}  // namespace

// Each line is tried first as a discard list and then as a field. A line holding the word
// "descartar" anywhere is therefore not read as a field.
DefinicaoImportacao LerDefinicaoImportacao(const QStringList &linhas, const QString &colunaChave) {
    DefinicaoImportacao d;
    for (qsizetype i = 0; i < linhas.size() && i < MaximoDefinicao; ++i) {
        const QString &linha = linhas[i];
        if (linha.contains(QLatin1String("descartar"), Qt::CaseInsensitive)) {
            QString lista = linha;
            // "descartar[TOT, #]" becomes "TOT, #]", then "TOT, #" once cut at the bracket, and
            // ends as the prefixes "TOT" and "#".
            lista.remove(QLatin1String("descartar["), Qt::CaseInsensitive);
            lista = lista.trimmed();
            if (const qsizetype fim = lista.indexOf(QLatin1Char(']')); fim >= 0) lista.truncate(fim);
            const QStringList partes = lista.split(QLatin1Char(','));
            for (qsizetype p = 0; p < partes.size(); ++p) {
                QString prefixo = partes[p];
                // Each prefix starts at its first non-blank; the last one loses its end blanks too.
                qsizetype inicio = 0;
                while (inicio < prefixo.size() && prefixo.at(inicio).isSpace()) ++inicio;
                prefixo = prefixo.mid(inicio);
                if (p == partes.size() - 1) prefixo = prefixo.trimmed();
                // An empty prefix must not get in: every text starts with the empty text, so
                // LinhaDescartada would skip the whole file.
                if (prefixo.trimmed().isEmpty() || d.descartes.size() >= MaximoDefinicao) continue;
                d.descartes << prefixo;
            }
            continue;
        }
        // In "(codigo)[xxxx001xxxxx011]" the bracket is at index 8, so the start is read at 13 and
        // the length at 21: the field begins at character 1 and takes 11.
        const qsizetype fecha = linha.indexOf(QLatin1Char(')')), abre = linha.indexOf(QLatin1Char('['));
        if (fecha < 1 || abre < 0) continue;
        CampoImportacao c;
        c.nome = linha.mid(1, fecha - 1).trimmed();
        c.inicio = NumeroDefinicao(linha, abre + 1 + 4);
        c.tamanho = NumeroDefinicao(linha, abre + 1 + 4 + 3 + 5);
        if (c.nome.isEmpty()) continue;
        // The size before the append is the index this field is about to get. If the key column is
        // defined twice, the later one counts.
        if (c.nome.compare(colunaChave, Qt::CaseInsensitive) == 0) d.chave = int(d.campos.size());
        d.campos << c;
    }
    return d;
}

// The comparison is case-sensitive and starts at the line's first character, so a line indented
// with blanks does not match the prefix "TOT".
bool LinhaDescartada(const DefinicaoImportacao &definicao, const QString &linha) {
    for (const QString &p : definicao.descartes)
        if (linha.startsWith(p)) return true;
    return false;
}

// The guard is needed because mid() reads a negative length as "to the end" and accepts a negative
// start. For "ABCDEF", start 3 and length 2 give "CD".
QString TrechoDaLinha(const QString &linha, int inicio, int tamanho) {
    if (inicio < 1 || tamanho < 1) return {};
    return linha.mid(inicio - 1, tamanho);
}

namespace {
// What differs between the imports: the table, its key column, and the column values a new row
// starts with.
struct Alvo {
    const char *tabela, *chave;
    QList<QPair<const char *, const char *>> padroes;
};
Alvo AlvoDe(TipoImportacao tipo) {
    switch (tipo) {
    case TipoImportacao::Estoque:
        return {"estoque", "codigo", {{"tipoproduto", "Produto"}, {"unidade", "UND"}, {"ativo", "S"}}};
    case TipoImportacao::Cliente: return {"cliente", "fantasia", {{"tipocli", "BOM"}}};
    case TipoImportacao::Fornecedor: break;
    }
    return {"fornec", "fantasia", {{"tipocli", "BOM"}}};
}

// A product code: its first 11 characters with every blank a zero.
QString SemBrancos(QString codigo) { return codigo.replace(QLatin1Char(' '), QLatin1Char('0')); }
}  // namespace

// Works in two passes over the same lines: the first only tests values against the column types,
// the second writes inside a transaction. The single dataset is opened without rows for the first
// pass and reopened for each record in the second.
ResultadoImportacao ImportarLinhasTxt(TipoImportacao tipo, const DefinicaoImportacao &definicao,
                                      const QStringList &linhas) {
    ResultadoImportacao r;
    const Alvo alvo = AlvoDe(tipo);
    const bool produto = tipo == TipoImportacao::Estoque;
    const QString tabela = QLatin1String(alvo.tabela), colunaChave = QLatin1String(alvo.chave);
    // Without the key column a line could not be matched to an existing row, and the index below
    // would be -1.
    if (definicao.chave < 0) {
        r.erro = QStringLiteral("a definição não tem a coluna ") + colunaChave;
        return r;
    }
    const CampoImportacao &campoChave = definicao.campos[definicao.chave];
    sql::Dataset ds;
    ds.SetUpdateTable(tabela);
    ds.SetKeyField(QStringLiteral("recno"));
    // The whole file is checked against the columns first: a value a column cannot take names
    // its line and column before anything is written.
    if (!AbreSql(ds, RedeCliente(), QStringLiteral("select * from ") + tabela + QStringLiteral(" limit 0"))) {
        r.erro = QStringLiteral("não foi possível ler a tabela ") + tabela;
        return r;
    }
    for (qsizetype n = 0; n < linhas.size(); ++n) {
        if (LinhaDescartada(definicao, linhas[n])) continue;
        // Columns the table lacks are passed over here and in the writing pass. Numbers with
        // decimals and dates are not tested, because the writing pass converts them with its own
        // functions.
        for (const CampoImportacao &c : definicao.campos) {
            const sql::Field *f = ds.FindField(c.nome);
            if (!f || f->DataType() == sql::FieldType::Float || f->DataType() == sql::FieldType::Date ||
                f->DataType() == sql::FieldType::DateTime)
                continue;
            const QString texto = TrechoDaLinha(linhas[n], c.inicio, c.tamanho);
            QVariant valor;
            if (!sql::ConverterValor(texto, f->DataType(), valor)) {
                // Counts from 1 and includes skipped lines, so it is the line's number in the
                // file.
                r.linhas = int(n + 1);
                r.erro = QStringLiteral("linha %1, coluna %2 (%3): '%4' não é um valor válido.")
                             .arg(n + 1)
                             .arg(c.inicio)
                             .arg(c.nome, texto);
                return r;
            }
        }
    }
    // Then every row and the clean-up as one unit: a write refused half-way leaves the table as
    // it was.
    const bool feito = ExecutaTransacao(RedeCliente(), [&] {
        r.linhas = 0;
        try {
            for (const QString &linha : linhas) {
                // Counted before the discard test, so the number in an error message is also the
                // line's position in the file.
                ++r.linhas;
                if (LinhaDescartada(definicao, linha)) continue;
                QString chave = TrechoDaLinha(linha, campoChave.inicio, campoChave.tamanho);
                // " 1234" is looked up as "01234". The stored codes get the same change further
                // down; done in one place only, the search and the stored code would disagree.
                if (produto) chave = SemBrancos(chave.left(11));
                // At most one row is fetched: when several rows share the key, a single one is
                // updated.
                AbreSql(ds, RedeCliente(), QStringLiteral("select * from ") + tabela + " where " + colunaChave + "=" +
                                               ColocarAspas(chave) + " limit 0,1");
                if (!ds.Active()) {
                    r.erro = QStringLiteral("não foi possível ler a tabela ") + tabela;
                    return false;
                }
                if (ds.IsEmpty()) {
                    // The defaults go in before the file's values, so a column present in both
                    // ends with the file's value. An existing row gets no defaults.
                    ds.Append();
                    for (const auto &[campo, valor] : alvo.padroes)
                        if (sql::Field *f = ds.FindField(QLatin1String(campo))) f->SetValue(QLatin1String(valor));
                } else {
                    ds.Edit();
                }
                for (const CampoImportacao &c : definicao.campos) {
                    sql::Field *f = ds.FindField(c.nome);
                    if (!f) continue;
                    const QString texto = TrechoDaLinha(linha, c.inicio, c.tamanho);
                    switch (f->DataType()) {
                    case sql::FieldType::Float: f->SetValue(ConverterTextoReal(texto)); break;
                    case sql::FieldType::Date:
                    case sql::FieldType::DateTime: {
                        const QDate data = ConverterTextoData(texto);
                        // A text that gives no valid date empties the column and does not stop the
                        // import.
                        if (data.isValid()) f->SetValue(data);
                        else f->Clear();
                        break;
                    }
                    default: f->SetValue(texto); break;
                    }
                }
                // Has to come after the loop above, which sets these columns from the raw text
                // with its blanks.
                if (produto)
                    for (const char *c : {"codigo", "CodigoFornecedor"})
                        if (sql::Field *f = ds.FindField(QLatin1String(c)); f && !f->AsString().isEmpty())
                            f->SetValue(SemBrancos(f->AsString()));
                ds.Post();
            }
        } catch (const std::exception &e) {
            if (ds.Active()) ds.Cancel();
            r.erro = QStringLiteral("linha %1: ").arg(r.linhas) + QString::fromUtf8(e.what());
            return false;
        }
        // Runs inside the transaction and on the whole table, so rows that had an empty key before
        // this import go too. If it fails, the written rows are undone with it.
        if (!ExecutaSql(QStringLiteral("delete from ") + tabela + " where " + colunaChave + "='' or " + colunaChave +
                            " is null",
                        RedeCliente())) {
            r.erro = UltimoErroExecutaSql();
            return false;
        }
        return true;
    });
    ds.Close();
    // The generic text is used only when no step left a more exact reason.
    if (!feito && r.erro.isEmpty()) r.erro = QStringLiteral("a gravação em ") + tabela + QStringLiteral(" foi desfeita");
    r.ok = feito;
    return r;
}

bool ImportarTxt(TipoImportacao tipo, QWidget *foco, ResultadoImportacao *resultado) {
    struct Texto {
        const char *coluna, *chave, *arquivo, *nomeMensagem, *definicao;
    };
    // Indexed by the enum's number, so the rows must keep the order of TipoImportacao. The first
    // text is the column of migratxt, not the target table: suppliers use "fornecedor" here and
    // the table "fornec" in AlvoDe.
    static const Texto textos[] = {
        {"estoque", "codigo", "estoque.txt", "Estoque.txt", "do estoque"},
        {"cliente", "fantasia", "cliente.txt", "Cliente.txt", "de cliente"},
        {"fornecedor", "fantasia", "fornecedor.txt", "fornecedor.txt", "de fornecedor"},
    };
    const Texto &t = textos[int(tipo)];
    const QString atencao = QStringLiteral("Atenção");
    const QString definicao = PrimeiroValor(QStringLiteral("select ") + QLatin1String(t.coluna) + " from migratxt limit 0,1");
    if (definicao.trimmed().isEmpty()) {
        MostrarMensagem(QStringLiteral("Não existe definição dos campos para importação ") + QLatin1String(t.definicao) +
                            ", defina isso em Configuração Global !!!",
                        atencao, QStringLiteral("OK"), Cor::Vermelho, foco);
        return false;
    }
    QFile arquivo(CaminhoSistema(QStringLiteral("txt/") + QLatin1String(t.arquivo)));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        MostrarMensagem(QStringLiteral("Não foi encontrado o arquivo [") + QLatin1String(t.nomeMensagem) + "] na pasta " +
                            CaminhoSistema(QStringLiteral("txt")) + " impossível fazer importação !!!",
                        atencao, QStringLiteral("OK"), Cor::Vermelho, foco);
        return false;
    }
    QStringList linhas = DeCp1252(arquivo.readAll()).split(QLatin1Char('\n'));
    for (QString &l : linhas)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // A file ending in a line break leaves one empty element after the split, which would count as
    // a record. Blank lines elsewhere stay and are counted.
    if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
    QString texto = definicao;
    // Without this each definition line would keep a carriage return at its end.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const ResultadoImportacao r = ImportarLinhasTxt(
        tipo, LerDefinicaoImportacao(texto.split(QLatin1Char('\n')), QLatin1String(t.chave)), linhas);
    // Copied before the test, so the caller also gets the line count and the reason of a failed
    // import.
    if (resultado) *resultado = r;
    if (!r.ok) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a importação parou: ") + r.erro, atencao,
                        QStringLiteral("ERRO"), Cor::Vermelho, foco);
        return false;
    }
    return true;
}

}  // namespace zv
