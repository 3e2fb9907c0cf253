/*
 * Maps table keys to column presentations and carries a presentation out on a dataset. A look-up
 * first runs the area registration functions, so the registry fills itself at first need. A
 * presentation reaches the dataset in two stages: DeclararColunas creates the declared fields,
 * then AplicarPassos changes the fields it finds, so declared columns must exist before the steps
 * that name them. Names that match nothing are logged and collected in a list for the caller,
 * while the remaining steps go on.
 */
#include "tables/montatabela.h"

#include "core/direitos.h"
#include "core/listas.h"
#include "database/zvdb.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "tables/tabdb.h"

#include <QtCore/QHash>
#include <QtCore/QLoggingCategory>

namespace zv {

namespace {

// A static inside the function is built at first use, so a registration works whatever order the
// program's static objects start in.
QHash<QString, Apresentacao> &Registro() {
    static QHash<QString, Apresentacao> registro;
    return registro;
}

// The flag is set before the calls, so a look-up made from inside a registration function returns
// at once instead of starting the whole round again.
void RegistrarTodas() {
    static bool feito = false;
    if (feito) return;
    feito = true;
    RegistrarApresentacoesCadastros();
    RegistrarApresentacoesFiscais();
    RegistrarApresentacoesAdministracao();
    RegistrarApresentacoesFinancas();
    RegistrarApresentacoesClinicas();
    RegistrarApresentacoesProdutos();
}

// A null text gives an empty list, and blank parts are dropped after trimming: "centro; ;leitura "
// gives "centro" and "leitura".
QStringList Partes(const char *texto, QChar separador) {
    QStringList r;
    for (const QString &p : QString::fromUtf8(texto ? texto : "").split(separador, Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty()) r << p.trimmed();
    return r;
}

// With SimboloMoeda "R$" and NomePrecoVenda empty, "{TituloPrecoVenda}" becomes "R$ Venda"; a
// configured name replaces the whole marker, symbol included. The early return spares titles
// without a brace the four replacements.
QString TituloComposto(const char *titulo) {
    QString t = QString::fromUtf8(titulo);
    if (!t.contains(QLatin1Char('{'))) return t;
    // The price titles fall back on the currency symbol as the global settings do.
    const auto preco = [](const QString &configurado, const char *resto) {
        return configurado.isEmpty() ? SimboloMoeda + QString::fromUtf8(resto) : configurado;
    };
    t.replace(QStringLiteral("{SimboloMoeda}"), SimboloMoeda);
    t.replace(QStringLiteral("{TituloPrecoVenda}"), preco(NomePrecoVenda, " Venda"));
    t.replace(QStringLiteral("{TituloPrecoPromocao}"), preco(NomePrecoPromocao, " Promoção"));
    t.replace(QStringLiteral("{TituloPrecoRevenda}"), preco(NomePrecoRevenda, " Revenda"));
    return t;
}

// The column of a row: by name, or by position for "#n".
sql::Field *Coluna(sql::Dataset &ds, const QString &nome) {
    // "#0" is the first field. A text that is no number, or a position at or past FieldCount,
    // gives null like an unknown name, so callers need one check for both forms.
    if (nome.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const int i = nome.mid(1).toInt(&ok);
        return ok && i >= 0 && i < ds.FieldCount() ? ds.Fields(i) : nullptr;
    }
    return ds.FindField(nome);
}

// Records the miss without stopping the caller. The text goes to qWarning as an argument, not as
// the format, so a percent sign in a column name is printed as it stands.
void Faltou(QStringList &faltas, const sql::Dataset &ds, const QString &coluna, const QString &oque) {
    faltas << coluna;
    const QString texto = QStringLiteral("Apresentação de ") + TTabela::TabelaDoDataset(ds) + QStringLiteral(": ") +
                          oque + QStringLiteral(" [") + coluna + QStringLiteral("] não existe");
    qWarning("%s", qUtf8Printable(texto));
    RegistrarLog(QStringLiteral("Apresentação de Tabela"), texto);
}

// Heights and widths of raw materials are kept only by the production editions with the option on.
bool MedidasDaProducao() {
    const QString modulo = NomeModulo.text().trimmed().toUpper();
    return (modulo == QLatin1String("PRODUCAO") || modulo == QLatin1String("ZELVAR NUVENS PRODUCAO")) &&
           VerificarConfigRede(QStringLiteral("producaoprodutoscomprimento"));
}

// A look-up over "tabela.coluna" of the shared database: only a value it lists is stored.
sql::TipoEntrada ConsultaColuna(const QString &tabelaColuna) {
    // The split is at the first dot: "a.b" asks for column b of table a, and "a.b.c" for column
    // "b.c" of table a.
    return ConsultaTabela(tabelaColuna.section(QLatin1Char('.'), 0, 0), tabelaColuna.section(QLatin1Char('.'), 1));
}

// Steps run from left to right on the same field, so a later one overrides an earlier one:
// "leitura; editavel" leaves the column editable.
void Outros(sql::Field &f, const char *outros, QStringList &faltas) {
    for (const QString &passo : Partes(outros, QLatin1Char(';'))) {
        // The cut is at the first space, so a value may hold spaces itself. It cannot hold a
        // semicolon, because the steps were already split there.
        const qsizetype espaco = passo.indexOf(QLatin1Char(' '));
        const QString palavra = espaco < 0 ? passo : passo.left(espaco);
        const QString valor = espaco < 0 ? QString() : passo.mid(espaco + 1).trimmed();
        if (palavra == QLatin1String("centro")) f.SetAlignment(Qt::AlignCenter);
        else if (palavra == QLatin1String("leitura")) f.SetReadOnly(true);
        else if (palavra == QLatin1String("editavel")) f.SetReadOnly(false);
        else if (palavra == QLatin1String("oculta")) f.SetVisible(false);
        else if (palavra == QLatin1String("mostra")) f.SetVisible(true);
        else if (palavra == QLatin1String("medidaproducao")) f.SetVisible(MedidasDaProducao());
        else if (palavra == QLatin1String("formato")) f.SetDisplayFormat(valor);
        else if (palavra == QLatin1String("mascara")) {
            // The month test below compares the mask as written in the presentation, before the
            // ";1;_" ending added here.
            f.SetEditMask(MascaraApresentacao(valor));
            // A month of a year: 13/2026 is no month and is refused, not stored.
            if (valor == QLatin1String("99/9999")) f.SetTipo(sql::TipoEntrada::MesAno());
        }
        else if (palavra == QLatin1String("lista"))
            f.SetTipo(sql::TipoEntrada::Lista(Partes(valor.toUtf8().constData(), QLatin1Char(','))));
        else if (palavra == QLatin1String("consulta")) f.SetTipo(ConsultaColuna(valor));
        else if (palavra == QLatin1String("valor")) f.SetTipo(sql::TipoEntrada::Valor(f.Scale()));
        else if (palavra == QLatin1String("quantidade")) f.SetTipo(sql::TipoEntrada::Quantidade(f.Scale()));
        else if (palavra == QLatin1String("taxa")) f.SetTipo(sql::TipoEntrada::Taxa(f.Scale()));
        else if (palavra == QLatin1String("inteiro")) f.SetTipo(sql::TipoEntrada::Inteiro(false, valor.toInt()));
        else if (palavra == QLatin1String("email")) f.SetTipo(sql::TipoEntrada::Email(f.Size()));
        else if (palavra == QLatin1String("cep")) f.SetTipo(sql::TipoEntrada::Cep());
        else if (palavra == QLatin1String("diames")) f.SetTipo(sql::TipoEntrada::DiaMes());
        else if (palavra == QLatin1String("obrigatoria")) f.SetRequired(true);
        else if (palavra == QLatin1String("chave")) continue;  // read by the save's checks
        else if (palavra == QLatin1String("regra")) {
            // A rule that cannot be bound counts as missing, under the rule's name rather than the
            // column's.
            if (!VincularRegraCampo(valor, f)) Faltou(faltas, *f.DataSet(), valor, QStringLiteral("a regra"));
        } else {
            // An unknown word is reported with its whole step, value included, and the steps after
            // it still run.
            Faltou(faltas, *f.DataSet(), passo, QStringLiteral("o passo"));
        }
    }
}

// A calculated kind has the same field type as its data counterpart; DeclararColunas tells them
// apart by how it adds them. A new TipoColuna needs a case here or it ends as Unknown.
sql::FieldType TipoCampo(TipoColuna t) {
    switch (t) {
    case TipoColuna::Inteiro: return sql::FieldType::Integer;
    case TipoColuna::Texto: case TipoColuna::CalcTexto: return sql::FieldType::String;
    case TipoColuna::Data: return sql::FieldType::Date;
    case TipoColuna::DataHora: return sql::FieldType::DateTime;
    case TipoColuna::Real: case TipoColuna::CalcReal: return sql::FieldType::Float;
    case TipoColuna::TextoLongo: return sql::FieldType::Memo;
    }
    return sql::FieldType::Unknown;
}

}  // namespace

// Inserting under a key already present replaces the earlier presentation. This does not trigger
// RegistrarTodas, being the call meant for the area functions themselves.
void RegistrarApresentacao(const QString &chave, Apresentacao apresentacao) {
    Registro().insert(chave, std::move(apresentacao));
}

// The pointer leads into the hash itself. A later RegistrarApresentacao can move the entries, so
// use it before registering more.
const Apresentacao *ProcurarApresentacao(const QString &chave) {
    RegistrarTodas();
    const auto it = Registro().constFind(chave);
    return it == Registro().cend() ? nullptr : &*it;
}

// The mark must be a step of its own: "centro; chave" counts, "chave x" does not. An unknown table
// key gives an empty list.
QStringList ColunasChave(const QString &chave) {
    QStringList chaves;
    if (const Apresentacao *a = ProcurarApresentacao(chave))
        for (const ColunaApresentacao &c : a->colunas)
            if (Partes(c.outros, QLatin1Char(';')).contains(QLatin1String("chave"))) chaves << QString::fromUtf8(c.coluna);
    return chaves;
}

// The hidden list goes first, so a column's own row can show it again with "mostra".
QStringList AplicarPassos(const char *ocultas, const std::vector<ColunaApresentacao> &colunas,
                          sql::Dataset &ds) {
    QStringList faltas;
    for (const QString &c : Partes(ocultas, QLatin1Char(','))) {
        if (sql::Field *f = Coluna(ds, c)) f->SetVisible(false);
        else Faltou(faltas, ds, c, QStringLiteral("a coluna"));
    }
    for (const ColunaApresentacao &linha : colunas) {
        const QString nome = QString::fromUtf8(linha.coluna);
        sql::Field *f = Coluna(ds, nome);
        if (!f) {
            Faltou(faltas, ds, nome, QStringLiteral("a coluna"));
            continue;
        }
        if (linha.titulo) f->SetDisplayLabel(TituloComposto(linha.titulo));
        // Each number is a separate move, made in the order written: "1, 2" moves the column to 1
        // and then to 2. An empty list leaves it where it stands.
        for (const QString &p : Partes(linha.posicoes, QLatin1Char(','))) f->SetIndex(p.toInt());
        if (linha.largura >= 0) f->SetDisplayWidth(linha.largura);
        Outros(*f, linha.outros, faltas);
    }
    return faltas;
}

bool DeclararColunas(const std::vector<ColunaDeclarada> &colunas, sql::Dataset &ds, QStringList &faltas) {
    // The columns the query returns, known while it is open: a declared data column it does
    // not return is left out rather than making the opening fail.
    const bool estavaAberta = ds.Active();
    QStringList existentes;
    if (estavaAberta)
        for (const sql::Field *f : ds.FieldList())
            if (!f->Calculated()) existentes << f->FieldName().toLower();
    // The returned names are copied as strings before this close, since the fields are redefined
    // while the dataset is closed.
    ds.Close();
    for (const ColunaDeclarada &c : colunas) {
        const QString nome = QString::fromUtf8(c.nome);
        const bool calculada = c.tipo == TipoColuna::CalcTexto || c.tipo == TipoColuna::CalcReal;
        // Calculated columns are added without the check, as the query does not supply them.
        if (calculada) {
            ds.AddCalcField(nome, TipoCampo(c.tipo), c.tamanho);
        } else if (!estavaAberta || existentes.contains(nome.toLower())) {
            ds.AddField(nome, TipoCampo(c.tipo), c.tamanho);
        } else {
            Faltou(faltas, ds, nome, QStringLiteral("a coluna declarada"));
        }
    }
    // A dataset that came in closed stays closed and counts as success; one that came in open has
    // to open again with its new fields.
    return !estavaAberta || ds.Open();
}

// "99/9999" becomes "99/9999;1;_". An empty mask stays empty, so that no bare ending is taken for
// a mask.
QString MascaraApresentacao(const QString &mascara) {
    if (mascara.isEmpty()) return QString();
    return mascara + QStringLiteral(";1;_");
}

// Ten characters of 7 pixels need 74 with the 4 spare ones; under a title of 90 pixels the column
// takes 90.
int LarguraColunaPixels(int caracteres, int mediaCaractere, int larguraTitulo) {
    return qMax(caracteres * mediaCaractere + 4, larguraTitulo);
}

}  // namespace zv
