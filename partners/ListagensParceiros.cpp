// E-mail list files and label rows of the partner registers.
#include "partners/ListagensParceiros.h"

#include "platform/report/medidas.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/arquivosbanco.h"
#include "database/buscaexata.h"
#include "database/funcoessql.h"
#include "core/tabelasmaquina.h"
#include "database/consultadataset.h"
#include "database/esperaservidor.h"
#include "output/fontedataset.h"
#include "output/preimprime.h"
#include "output/preimprimefast.h"
#include "output/rotinasimpressao.h"
#include "partners/RegrasCliente.h"
#include "platform/sql/dataset.h"
#include "platform/comum/cp1252.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtSql/QSqlQuery>

#include <tuple>

namespace zv {

// Reduces a typed name to its last path part and places it under txt/: "..\x\lista" becomes
// "../x/lista", then "lista", and gives txt/lista.txt. The result is empty when no usable name is
// left, so a caller has to test for that before writing.
QString ArquivoListaEmail(const QString &nome) {
    // A typed path never leaves the folder.
    QString base = nome.trimmed();
    // Qt takes the backslash for a separator only on Windows; turned into a slash first, it lets
    // fileName() cut the folders off on every platform.
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    base = QFileInfo(base).fileName().trimmed();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..")) return {};
    // The test ignores case, so "LISTA.TXT" keeps its own ending and gets no second one.
    if (!base.contains(QLatin1String(".txt"), Qt::CaseInsensitive)) base += QStringLiteral(".txt");
    return CaminhoSistema(QStringLiteral("txt/") + base);
}

// The closing ";" belongs to the entry itself, which is why GravarListaEmail can run entries
// together without adding a separator.
QString EntradaListaEmail(const QString &nome, const QString &email) {
    return nome + QLatin1Char('<') + email + QStringLiteral(">;");
}

// On false, `erro` holds the reason to show; on success it is left as the caller passed it.
bool GravarListaEmail(const QString &caminho, const QStringList &entradas, bool umPorLinha, QString &erro) {
    // A list without one address is no list: nothing is written, and no file is said to be made.
    if (entradas.isEmpty()) {
        erro = QStringLiteral("nenhum endereço de email para gerar o arquivo, nada foi gravado");
        return false;
    }
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(pasta)) {
        erro = QStringLiteral("não foi possível criar a pasta ") + pasta;
        return false;
    }
    // The whole list is built in memory and handed over in one write, so the file is not touched
    // while entries are still being converted.
    QByteArray bytes;
    for (const QString &e : entradas) {
        AnexarCp1252(bytes, e);
        // Without this break the entries stand on a single line, parted only by the ";" each one
        // should end with.
        if (umPorLinha) bytes += "\r\n";
    }
    if (!GravarArquivoAtomico(caminho, bytes)) {
        erro = QStringLiteral("não foi possível gravar ") + caminho;
        return false;
    }
    return true;
}

// Cuts the labels into rows of equal length, in their given order: five labels at three per row
// give (1,2,3) and (4,5,empty). An empty list gives no rows.
QList<QStringList> LinhasDeEtiquetas(const QStringList &etiquetas, int porLinha) {
    // The lower bound keeps the loop advancing, since a step of zero would never end; the upper
    // one matches the six Etiqueta columns written by GravarLinhasEtiquetas and printed by
    // TMalaDireta.
    porLinha = qBound(1, porLinha, 6);
    QList<QStringList> linhas;
    for (qsizetype i = 0; i < etiquetas.size(); i += porLinha) {
        // mid() returns fewer items at the end of the list, and the loop below fills that last row
        // with empty labels.
        QStringList linha = etiquetas.mid(i, porLinha);
        while (linha.size() < porLinha) linha.append(QString());
        linhas.append(linha);
    }
    return linhas;
}

// Falls back to the default-constructed LayoutEtiqueta when the query fails or the table has no
// row; the caller gets no sign of which happened.
LayoutEtiqueta LerLayoutEtiqueta() {
    LayoutEtiqueta l;
    QSqlQuery q;
    if (!AbreSql(q, ConexaoPorTipo(QStringLiteral("local")),
                 QStringLiteral("select etqcoluna,etqaltura,etqcomprimento,etqdistlat,etqdistalt,etqtopo,etqmargem,"
                                "etqalturapapel,etqlargurapapel from ") +
                     TabelaConfigGrl + " limit 0,1") ||
        !q.next())
        return l;
    // The order of these pointers must follow the first seven columns of the select, because
    // values are read by position. A column added or moved there has to be moved here too.
    int *medidas[] = {&l.colunas, &l.altura, &l.comprimento, &l.distLat, &l.distAlt, &l.topo, &l.margem};
    for (int i = 0; i < 7; ++i) *medidas[i] = q.value(i).toInt();
    l.alturaPapel = q.value(7).toDouble();
    l.larguraPapel = q.value(8).toDouble();
    return l;
}

namespace {
bool GravarLinhasEtiquetas(const QList<QStringList> &linhas, QString &erro);
}  // namespace

// Wraps the actual writing so that an abandoned wait comes out as false with a message, the same
// way as a refused statement, and no ETarefaAbandonada reaches the caller.
bool GravarEtiquetas(const QList<QStringList> &linhas, QString &erro) {
    // A row the server did not take, or a wait given up, leaves no labels to print: the caller
    // says so, once.
    try {
        // Declared inside the try, so it covers the delete and all the inserts and is already gone
        // when the handler runs.
        TarefaServidor tarefa;
        return GravarLinhasEtiquetas(linhas, erro);
    } catch (const ETarefaAbandonada &e) {
        erro = MotivoAbandono(e, QStringLiteral("a gravação das etiquetas")) + QStringLiteral("; nenhuma etiqueta foi impressa");
        return false;
    }
}

namespace {
// Replaces the previous contents of the label table, then inserts one record per row. It stops at
// the first statement refused; rows inserted before that stay until the delete of the next run.
bool GravarLinhasEtiquetas(const QList<QStringList> &linhas, QString &erro) {
    if (!ExecutaSqlTmp(QStringLiteral("delete from ") + TabelaTempEtiqueta)) {
        erro = UltimoErroExecutaSql();
        return false;
    }
    int recno = 0;
    for (const QStringList &linha : linhas) {
        // Recno counts the rows from 1 in list order. A row of two labels fills Recno, Etiqueta1
        // and Etiqueta2 and names no further columns.
        QString colunas = QStringLiteral("Recno"), valores = QString::number(++recno);
        for (qsizetype i = 0; i < linha.size() && i < 6; ++i) {
            colunas += QStringLiteral(",Etiqueta%1").arg(i + 1);
            valores += QLatin1Char(',') + ColocarAspas(linha[i]);
        }
        if (!ExecutaSqlTmp(QStringLiteral("insert into ") + TabelaTempEtiqueta + " (" + colunas + ") values (" +
                           valores + ")")) {
            erro = UltimoErroExecutaSql();
            return false;
        }
    }
    return true;
}
}  // namespace

namespace {
// Design units (screen pixels at 100 %) to the report's millimetres.
double Mm(int unidades) { return unidades * 25.4 / 96.0; }
}  // namespace

// Builds only the structure: bands and labels have zero size here, so MontaEtiqueta must run
// before the report is printed.
TMalaDireta::TMalaDireta() {
    using namespace relatorio;
    QuickRep.nome = QStringLiteral("MalaDireta");
    QuickRep.imprimirSeVazio = false;
    QuickRep.margens = Margens{0, 0, 0, 0};
    MargemSuperior = &QuickRep.AdicionarBanda(TipoBanda::CabecalhoPagina, QStringLiteral("MargemSuperior"), 0);
    MargemSuperior->naPrimeiraPagina = true;
    EtiquetaBanda = &QuickRep.AdicionarBanda(TipoBanda::Detalhe, QStringLiteral("EtiquetaBanda"), 0);
    for (int i = 0; i < 6; ++i) {
        Elemento &e = EtiquetaBanda->AdicionarMemo(QStringLiteral("Etiqueta%1").arg(i + 1),
                                                  QStringLiteral("ETIQUETA%1").arg(i + 1), 0, 0, 0, 0);
        e.fonte = Fonte{QStringLiteral("Arial"), 8};
        e.visivel = i == 0;
        // The lines of a label are separated by a bare carriage return.
        const QString campo = e.campo;
        // The field name is captured by value because the function is called during printing, long
        // after this loop step has ended.
        e.aoObterTexto = [campo](const Contexto &c) {
            QString t = c.Valor(campo).toString();
            // The pair is replaced before the single return; the other way round, each "\r\n"
            // would turn into two line breaks.
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            return t;
        };
        Etiqueta[size_t(i)] = &e;
    }
    Rodape = &QuickRep.AdicionarBanda(TipoBanda::RodapePagina, QStringLiteral("Rodape"), 0);
}

// Applies the configured measures to the bands and the six labels. The paper size is overridden
// only when a height is configured; otherwise the report keeps its own.
void TMalaDireta::MontaEtiqueta(const LayoutEtiqueta &l) {
    if (l.alturaPapel > 0) {
        QuickRep.papel.altura = l.alturaPapel;
        QuickRep.papel.largura = l.larguraPapel;
    }
    MargemSuperior->altura = Mm(l.topo);
    // The gap between rows follows each row of labels.
    EtiquetaBanda->altura = Mm(l.altura) + Mm(l.distAlt);
    for (int k = 0; k < 6; ++k) {
        relatorio::Elemento *e = Etiqueta[size_t(k)];
        // The first label shows even when the configured column count is zero.
        e->visivel = k == 0 || l.colunas > k;
        // Each column is shifted by one label width plus the side gap: with margin 10, width 300
        // and gap 20, the third label (k = 2) starts at 10 + 2 * 320 = 650 units, about 172 mm.
        e->x = Mm(l.margem + k * (l.comprimento + l.distLat));
        e->y = 0;
        e->largura = Mm(l.comprimento);
        e->altura = Mm(l.altura);
    }
}

// Previews what GravarEtiquetas left in the label table, so that has to succeed first. The caller
// must hold the returned pointer for as long as the preview may be shown.
std::shared_ptr<void> PreverEtiquetas(QWidget *dono, const LayoutEtiqueta &layout) {
    auto mala = std::make_shared<TMalaDireta>();
    auto linhas = std::make_shared<sql::Dataset>();
    AbreSql(*linhas, ConexaoPorTipo(QStringLiteral("tmp")), QStringLiteral("select * from ") + TabelaTempEtiqueta);
    auto fonte = std::make_shared<FonteDataset>(linhas.get());
    mala->QuickRep.DefinirFonte(fonte.get());
    mala->MontaEtiqueta(layout);
    // The source was given a raw pointer to the dataset, and the report a raw pointer to the
    // source; holding the three together keeps those pointers valid.
    auto guarda = std::make_shared<std::tuple<std::shared_ptr<TMalaDireta>, std::shared_ptr<sql::Dataset>,
                                             std::shared_ptr<FonteDataset>>>(mala, linhas, fonte);
    ImprimirQuickRep(dono, &mala->QuickRep, nullptr, nullptr, nullptr, QStringLiteral("V"));
    return guarda;
}

// Fills the card listing from the table of pairs. `dono` is handed to the listing as its owner,
// while `dados` remains the caller's and must outlive the listing, whose source points at it.
TImpGenerico03 *PreverCartoes(QWidget *dono, sql::Dataset *dados, const QString &titulo, const QString &terciario,
                              int alturaBanda, const ParCartao *pares, size_t quantos) {
    // Card units to the report's millimetres: the widest pair ends at the printable width.
    const auto mm = [](int unidades) { return unidades * 190.0 / 780.0; };
    auto *listagem = new TImpGenerico03(dono);
    listagem->TituloPrincipal->texto = titulo;
    listagem->TituloSecundario->texto = NomeEmpresaCompleto;
    listagem->TituloTerciario->texto = terciario;
    if (Variaveis) listagem->Imagem->imagem = Variaveis->LogoEmpresa;
    listagem->BandaDados->altura = mm(alturaBanda);
    // Pairs beyond the label slots of the listing are ignored.
    for (size_t i = 0; i < quantos && i < listagem->Lb.size(); ++i) {
        const ParCartao &par = pares[i];
        relatorio::Elemento *rotulo = listagem->Lb[i], *campo = listagem->Db[i];
        rotulo->texto = QString::fromUtf8(par.rotulo);
        rotulo->x = mm(par.esquerdaRotulo);
        rotulo->largura = mm(par.larguraRotulo);
        campo->campo = QString::fromLatin1(par.campo).toLower();
        campo->x = mm(par.esquerdaCampo);
        campo->largura = mm(par.larguraCampo);
        rotulo->y = campo->y = mm(par.topo);
        // A label wider in our font than the card's room grows, and its field starts after it
        // and ends where it did.
        const double precisa =
            relatorio::LarguraTexto(rotulo->texto, rotulo->fonte.value_or(listagem->QuickRep.fontePadrao)) + 0.5;
        if (precisa > rotulo->largura) {
            // The right edge is taken before the field moves. With a label at 0 needing 26 and a
            // field at 22 that is 60 wide, the edge is 82, so the field becomes 56 wide starting
            // at 26.
            const double fimCampo = campo->x + campo->largura;
            rotulo->largura = precisa;
            if (campo->x < rotulo->x + precisa) {
                campo->x = rotulo->x + precisa;
                // A label reaching past the field's old end leaves a width of zero, not a negative
                // one.
                campo->largura = std::max(0.0, fimCampo - campo->x);
            }
        }
    }
    auto *fonte = new FonteDataset(dados);
    // Ties the source's life to the listing, so it stays valid while the report may still read
    // from it.
    QObject::connect(listagem, &QObject::destroyed, [fonte] { delete fonte; });
    listagem->QuickRep.DefinirFonte(fonte);
    dados->First();
    ImprimirQuickRep(dono, &listagem->QuickRep, listagem->TituloPrincipal, listagem->TituloSecundario, nullptr,
                     QStringLiteral("V"));
    // The caller's dataset is left on its first record, not on the one it had before the call.
    dados->First();
    return listagem;
}

// Looks up the form name by its title and does nothing when there is none.
void ImprimirTipoImpressao(QWidget *dono, const QString &titulo, const QString &sqlLista, QWidget *grade) {
    const QString modelo = PrimeiroValor(
        QStringLiteral("select nomeformulario from impressaotipo where tituloformulario=") + ColocarAspas(titulo) +
        " limit 0,1");
    if (modelo.trimmed().isEmpty()) return;
    FormularioRetornoRelatorio = dono;
    // The "1" call comes before DbFrp is used and the "0" call after the report has been loaded;
    // the query and the report belong between the two.
    GerenciarDbFrp(QStringLiteral("1"));
    if (DbFrp) AbreSql(*DbFrp->Zq01, RedeCliente(), sqlLista);
    CarregarRelatorioFast(modelo.trimmed(), titulo, QString(), QString(), grade, QString());
    GerenciarDbFrp(QStringLiteral("0"));
}

// Titles of the module's active print types in alphabetical order, in the form
// ImprimirTipoImpressao looks them up by. A failed query gives an empty list, the same as a module
// without types.
QStringList TiposImpressao(const QString &modulo) {
    QStringList titulos;
    QSqlQuery q;
    if (AbreSql(q, RedeCliente(),
                QStringLiteral("select tituloformulario from impressaotipo where modulo=") + ColocarAspas(modulo) +
                    QStringLiteral(" and ativo='S' order by tituloformulario")))
        while (q.next()) titulos << TextoValorSql(q.value(0));
    return titulos;
}

}  // namespace zv
