/*
 * Turns the organizer's activities into printed output: three listings, a two-copy service note
 * and a template-driven external order. BtPreviewClick is the entry point; the index picked in its
 * small modal panel decides the route. Kinds 0 to 2 query the filtered table and lay columns out
 * in a generic report, kind 3 collects plain values and then draws them into a note form, and kind
 * 4 fills the shared DbFrp queries and hands over to a named template. The order of the list in
 * TiposImpressaoAtividade is therefore a code that the listing builder also uses for titles and
 * columns.
 */
#include "crm/ImpressaoAtividade.h"

#include "platform/report/medidas.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "crm/QaGestaoAtividade.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "output/fontedataset.h"
#include "output/generico.h"
#include "output/preimprimefast.h"
#include "output/preimprimenovo.h"
#include "shell/cascas.h"
#include "platform/report/relatorio.h"
#include "platform/sql/dataset.h"
#include "platform/ui/zvform.h"

#include <QtCore/QScopeGuard>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace zv {

// Constructor and destructor stand here because the header only forward-declares the dataset and
// source types, and unique_ptr needs them complete to destroy them.
ListagemAtividade::ListagemAtividade() = default;
ListagemAtividade::~ListagemAtividade() {
    // The body runs before the members are destroyed, so the report goes before the source and the
    // dataset it reads. The organizer must still exist, as it is the report's parent and would
    // already have deleted it.
    delete relatorio;
}

QStringList TiposImpressaoAtividade(bool ordemExterna) {
    QStringList tipos{QStringLiteral("Listagem Sintética"), QStringLiteral("Listagem Sintética com assunto"),
                      QStringLiteral("Listagem Sintética com Resumo da Atividade"), QStringLiteral("Nota de Serviço")};
    // Appended last, so its index is 4 and the other four keep theirs whether or not the option is
    // on.
    if (ordemExterna) tipos << QStringLiteral("Ordem de serviço externa");
    return tipos;
}

// Text fields come through ValorAtividade; the deadline and the total are read typed from the
// dataset, because they are formatted here. With no activity loaded `d` is left untouched.
bool LerNotaServico(TParlivoOrganizerGestaoAtividade *f, DadosNotaServico &d) {
    if (!f->TemAtividade()) return false;
    const auto v = [f](const char *campo) { return f->ValorAtividade(QString::fromLatin1(campo)); };
    d.cliente = v("cliente"), d.criador = v("atendente"), d.responsavel = v("responsavel");
    d.numero = v("numero"), d.problema = v("problema"), d.solucao = v("solucao");
    const QDateTime prazo = f->AtendCli->FieldByName(QStringLiteral("prazoconclusao"))->AsDateTime();
    d.prazo = prazo.isValid() ? prazo.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
    d.total = SimboloMoeda + " " + FormatarNumero(f->AtendCli->FieldByName(QStringLiteral("total"))->AsFloat(), 2);
    // The customer register first, then the prospects. A prospect's "contato" is the date of
    // the last contact: the contact person is his nickname, as in the register.
    for (const char *tabela : {"cliente", "clipot"}) {
        QSqlQuery q;
        // A failed query and a name not found are treated alike: the next table is tried. When
        // neither has the name, contact, address and phone keep what the caller passed, which is
        // empty in BtPreviewClick.
        if (!AbreSql(q, ZvDb ? &ZvDb->Rede : nullptr,
                     QStringLiteral("select endereco,bairro,referencia,fonecomercial,foneresidencial,apelido from ") +
                         QString::fromLatin1(tabela) +
                         " where fantasia=" + ColocarAspas(d.cliente) + " limit 1") ||
            !q.next())
            continue;
        // The index follows the select list: 0 is endereco and 5 is apelido. Changing the columns
        // means changing the numbers below.
        const auto t = [&q](int i) { return q.value(i).toString().trimmed(); };
        d.contato = t(5);
        d.endereco = t(0) + " " + t(1) + ", " + t(2);
        d.fone = t(3) + " " + t(4);
        // The first table holding the name wins, so a prospect never overrides a registered
        // customer of the same name.
        break;
    }
    return true;
}

// Draws straight into RLBand1: the designed elements are hidden and two identical sets are added.
// Each named element carries its copy number, as in Total1 and Total2. Without the band nothing is
// drawn. It is meant to run once per form, since a second run would hide the first set and add
// another with the same names.
void MontarNotaServico(TZvNotaServico &nota, const DadosNotaServico &d) {
    relatorio::Banda *banda = nota.PrNotaServico->BuscarBanda(QStringLiteral("RLBand1"));
    if (!banda) return;
    for (auto &e : banda->elementos) e->visivel = false;  // the form's own labels give way to the copies
    banda->altura = 270;
    for (int copia = 1; copia <= 2; ++copia) {
        // Copy 1 starts at 0 and copy 2 at 135, half of the band's 270. The last line starts at
        // 127 and is 5 high, so it ends at 132, inside its half.
        const double oy = (copia - 1) * 135.0;
        const QString n = QString::number(copia);
        // An empty name stays empty, so the fixed labels carry no copy number; x and y are
        // relative to the copy being drawn.
        const auto texto = [&](const QString &nome, const QString &valor, double x, double y, double largura) {
            return &banda->AdicionarTexto(nome.isEmpty() ? QString() : nome + n, valor, x, oy + y, largura, 5);
        };
        const auto memo = [&](const QString &nome, const QString &valor, double y, double altura) {
            relatorio::Elemento &e = banda->Adicionar(relatorio::TipoElemento::Memo, nome + n, 5, oy + y, 190, altura);
            e.texto = valor;
        };
        relatorio::Elemento *empresa = texto(QStringLiteral("Empresa"), NomeEmpresaCompleto, 5, 1, 150);
        empresa->fonte = relatorio::Fonte{QStringLiteral("Arial"), 10, true};
        if (Variaveis && !Variaveis->LogoEmpresa.isNull())
            banda->Adicionar(relatorio::TipoElemento::Imagem, QStringLiteral("Logo") + n, 165, oy, 30, 12).imagem =
                Variaveis->LogoEmpresa;
        texto({}, QStringLiteral("Emissão:"), 5, 9, 18);
        // Prints the global text as it stands; this function does not read the server clock
        // itself.
        texto(QStringLiteral("Emissao"), DataHoraServidorTexto, 23, 9, 50);
        // The printed "Responsável" is the activity's creator and "Solucionador" is its
        // responsible, so label and field name cross here. The values are references into `d`,
        // which outlives the loop.
        const struct {
            const char *rotulo, *nome;
            const QString &valor;
        } direita[] = {{"Número:", "Numero", d.numero},
                       {"Responsável:", "Responsavel", d.criador},
                       {"Solucionador:", "Solucionador", d.responsavel},
                       {"Data Visita:", "DataVisita", d.prazo}};
        // The four rows start at 9, 14.5, 20 and 25.5; the last ends at 30.5, just above the
        // customer line at 32. A fifth row would run into it.
        double y = 9;
        for (const auto &r : direita) {
            texto({}, QString::fromUtf8(r.rotulo), 120, y, 24);
            texto(QString::fromLatin1(r.nome), r.valor, 145, y, 55);
            y += 5.5;
        }
        texto({}, QStringLiteral("Nome:"), 5, 32, 12);
        texto(QStringLiteral("Nome"), d.cliente, 17, 32, 80);
        texto({}, QStringLiteral("Contato:"), 98, 32, 16);
        texto(QStringLiteral("Contato"), d.contato, 114, 32, 40);
        texto({}, QStringLiteral("Fone:"), 155, 32, 10);
        texto(QStringLiteral("Fone"), d.fone, 165, 32, 35);
        texto({}, QStringLiteral("Endereço:"), 5, 38, 18);
        texto(QStringLiteral("Endereco"), d.endereco, 23, 38, 177);
        // The heights are fixed because everything below has a fixed position: the description
        // takes 45 to 71, the solution 72 to 92, and the questions start at 94.
        memo(QStringLiteral("Descricao"), d.problema, 45, 26);
        memo(QStringLiteral("Solucao"), d.solucao, 72, 20);
        texto({}, QStringLiteral("A visita foi satisfatória S/N ?  (     )       Os objetivos desta visita foram "
                                 "atingidos S/N ? (     )       Boleto foi entregue S/N ?  (     )"),
              5, 94, 195);
        texto({}, QStringLiteral("O Técnico demonstrou conhecer bem o serviço S/N ?  (      ) "), 5, 100, 195);
        texto({}, QStringLiteral("Técnico foi pontual S/N ?  (     ) Hora chegada: ____:____  Saída ____:____"), 5, 106,
              195);
        texto({}, QStringLiteral("Observações:"), 5, 112, 40);
        texto({}, QStringLiteral("Total  a Pagar R$ :"), 5, 119, 35);
        texto(QStringLiteral("Total"), d.total, 40, 119, 50);
        texto({}, QStringLiteral("Ass Técnico : ____________________________        Ass Cliente:"
                                 "____________________________"),
              5, 127, 195);
    }
}

// The filter is appended right after the table name, so it must bring its own leading blank and
// keywords; an empty one lists the whole table. "distinct" folds repeated rows should the clause
// join another table, while recno in the list keeps different activities apart. Any table name
// other than concluid means atendcli.
QString SqlListagemAtividade(const QString &tabelaDada, const QString &filtro, bool comAssunto) {
    // Only the two activity tables; the columns the progress table also has are qualified.
    const QString t = tabelaDada.compare(QLatin1String("concluid"), Qt::CaseInsensitive) == 0 ? QStringLiteral("concluid")
                                                                                               : QStringLiteral("atendcli");
    // The subject is selected either way; comAssunto only puts the table name before it.
    return QStringLiteral("select distinct ") + t + ".setor," + t + ".recno," + t + ".fim,sistema," + t +
           ".responsavel," + t + ".numero," + t + ".inicio,versao,prazoconclusao,contato,empresa," +
           (comAssunto ? t + "." : QString()) + "assunto,cliente," + t +
           ".atendente,problema,resumoproblema from " + t + filtro;
}

// Builds dataset, source and report in that order, since each refers to the one before, and leaves
// all three in `l`. The kind must be 0 to 2. A failed query returns false before a report is
// created.
bool MontarListagemAtividade(TParlivoOrganizerGestaoAtividade *f, int tipo, ListagemAtividade &l) {
    l.dados = std::make_unique<sql::Dataset>();
    if (!AbreSql(*l.dados, ZvDb ? &ZvDb->Rede : nullptr,
                 SqlListagemAtividade(f->TabelaAtividade, f->FiltroAtividade, tipo == 1)))
        return false;
    l.fonte = std::make_unique<FonteDataset>(l.dados.get());
    delete l.relatorio;
    l.relatorio = new TGenerico01(f);
    // Closing the preview must not free the report: ListagemAtividade deletes it, and a widget
    // already freed on close would be deleted twice.
    l.relatorio->setAttribute(Qt::WA_DeleteOnClose, false);
    l.relatorio->DefinirFonte(l.fonte.get());
    const QString titulo = tipo == 0 ? QStringLiteral("Registro de Atividades Sintético") : TiposImpressaoAtividade(false).at(tipo);
    l.relatorio->DefinirTitulos(titulo, NomeEmpresaCompleto, f->TextoFiltro);
    if (Variaveis && !Variaveis->LogoEmpresa.isNull())
        if (relatorio::Elemento *logo = l.relatorio->Elemento(QStringLiteral("Imagem"))) logo->imagem = Variaveis->LogoEmpresa;
    // Widths are pixels at 96 to the inch. On prazoconclusao an empty format also marks the column
    // as showing date and time, which the width calculation below tests.
    struct Coluna {
        const char *titulo, *campo;
        double largura;
        const char *formato;
    };
    static const Coluna sintetica[] = {{"Número", "numero", 72, ""},     {"Responsável", "responsavel", 64, ""},
                                       {"Setor", "setor", 56, ""},       {"início", "inicio", 64, "DD/MM/AA"},
                                       {"Criador", "atendente", 78, ""}, {"Cliente", "cliente", 150, ""},
                                       {"Contato", "contato", 90, ""},   {"Tipo", "resumoproblema", 80, ""},
                                       {"Prazo", "prazoconclusao", 52, ""}};
    static const Coluna resumo[] = {{"Número", "numero", 74, ""},     {"Responsável", "responsavel", 60, ""},
                                    {"Setor", "setor", 60, ""},       {"início", "inicio", 54, "DD/MM/AA"},
                                    {"Criador", "atendente", 80, ""}, {"Cliente", "cliente", 150, ""},
                                    {"Contato", "contato", 102, ""},  {"Tipo", "resumoproblema", 80, ""},
                                    {"Prazo", "prazoconclusao", 60, ""}};
    // Eight columns only: the subject comes in, creator and type are left out. Its deadline has a
    // date format, so it shrinks like the others.
    static const Coluna assunto[] = {{"Assunto", "assunto", 126, ""},  {"Responsável", "responsavel", 70, ""},
                                     {"Número", "numero", 70, ""},     {"Setor", "setor", 64, ""},
                                     {"início", "inicio", 50, "DD/MM/AA"}, {"Cliente", "cliente", 150, ""},
                                     {"Contato", "contato", 102, ""},  {"Prazo", "prazoconclusao", 80, "DD/MM/AA"}};
    const Coluna *colunas = tipo == 1 ? assunto : tipo == 2 ? resumo : sintetica;
    // Must match the lengths of the arrays above, because the loops index them with it.
    const int quantas = tipo == 1 ? 8 : 9;
    // The deadline shows its time whole, and the row stays inside the printable width: the
    // other columns give up what it lacks.
    const relatorio::Fonte fonteLinha{QStringLiteral("Arial"), 7};
    const auto pixels = [](double mm) { return mm * 96.0 / 25.4; };
    const relatorio::Relatorio &rel = l.relatorio->Relatorio();
    // Landscape takes the paper's longer side as its width. A side of 297 mm with margins of 10 mm
    // leaves 277 mm, about 1047 pixels.
    const double util =
        pixels((rel.papel.orientacao == relatorio::Orientacao::Paisagem ? rel.papel.altura : rel.papel.largura) -
               rel.margens.esquerda - rel.margens.direita);
    std::vector<double> larguras;
    double prazo = 0, outras = 0;
    for (int n = 0; n < quantas; ++n) {
        double largura = colunas[n].largura;
        if (QLatin1String(colunas[n].campo) == QLatin1String("prazoconclusao") && !*colunas[n].formato) {
            // A sample of the full date-time measured in the row's own font sets the minimum
            // width, with 6 pixels to spare.
            largura = std::max(largura, pixels(relatorio::LarguraTexto(QStringLiteral("00/00/0000 00:00"), fonteLinha)) + 6);
            prazo += largura;
        } else {
            outras += largura;
        }
        larguras.push_back(largura);
    }
    const double folgas = 2.0 * (quantas - 1);
    // Only a row that is too wide is scaled; a narrow one is not stretched. In listing 0 the other
    // columns add up to 654; with a deadline of 80 and gaps of 16 the row needs 750. If 718 are
    // usable, the factor is 622/654, about 0.95, and the customer column goes from 150 to about
    // 143.
    const double fator = prazo + outras + folgas > util && outras > 0 ? (util - prazo - folgas) / outras : 1.0;
    double esquerda = 0;
    for (int n = 1; n <= quantas; ++n) {
        const Coluna &c = colunas[n - 1];
        double largura = larguras[n - 1];
        // The same test as in the summing loop, reversed. If the two differed, the deadline would
        // shrink or the row would miss its computed width.
        if (QLatin1String(c.campo) != QLatin1String("prazoconclusao") || *c.formato) largura *= fator;
        l.relatorio->DefinirColuna(n, QString::fromUtf8(c.titulo), QString::fromLatin1(c.campo), esquerda, largura,
                                   QString::fromLatin1(c.formato));
        // The cells are named with two digits, so column 3 is Db03.
        if (relatorio::Elemento *db = l.relatorio->Elemento(QStringLiteral("Db%1").arg(n, 2, 10, QLatin1Char('0')))) {
            db->fonte = relatorio::Fonte{QStringLiteral("Arial"), 7};
            // Dates and the deadline stand centred under their headers.
            if (*c.formato || QLatin1String(c.campo) == QLatin1String("prazoconclusao"))
                db->alinhamento = relatorio::Alinhamento::Centro;
        }
        // The 2 is the gap already counted in `folgas`.
        esquerda += largura + 2;
    }
    // The two longer listings print the activity's description under each row.
    if (tipo != 0) l.relatorio->Elemento(QStringLiteral("MbDetalhada"))->campo = QStringLiteral("problema");
    return true;
}

// Switches DbFrp on before its queries are used; after a true result the caller has to switch it
// off again with "0". After false nothing was opened. The query results are not tested, so true
// means only that an activity was loaded.
bool AbrirOrdemServicoExterna(TParlivoOrganizerGestaoAtividade *f) {
    if (!f->TemAtividade()) return false;
    GerenciarDbFrp(QStringLiteral("1"));
    // Only the view's own tables are ever read.
    const bool arquivo = f->TabelaAtividade.compare(QLatin1String("concluid"), Qt::CaseInsensitive) == 0;
    ConexaoBanco *rede = ZvDb ? &ZvDb->Rede : nullptr;
    AbreSql(*DbFrp->Zq01, rede,
            "select * from cliente where fantasia=" + ColocarAspas(f->ValorAtividade(QStringLiteral("cliente"))));
    AbreSql(*DbFrp->Zq02, rede,
            QStringLiteral("select * from ") + (arquivo ? "concluid" : "atendcli") +
                " where recno=" + ColocarAspas(f->ValorAtividade(QStringLiteral("recno"))));
    AbreSql(*DbFrp->Zq03, rede,
            QStringLiteral("select * from ") + (arquivo ? "andamhs" : "andamat") +
                " where numero=" + ColocarAspas(f->ValorAtividade(QStringLiteral("numero"))) + " order by recno");
    // The numbers go with Zq01 to Zq03. The names stay the same for archived activities, so one
    // template serves both pairs of tables.
    DbFrp->NomearFonte(1, QStringLiteral("frxDBCliente"));
    DbFrp->NomearFonte(2, QStringLiteral("frxDBDatendcli"));
    DbFrp->NomearFonte(3, QStringLiteral("frxDBDandamat"));
    return true;
}

void ImprimirOrdemServicoExterna(TParlivoOrganizerGestaoAtividade *f, QWidget *lista) {
    if (!AbrirOrdemServicoExterna(f)) {
        MostrarMensagem(ApelidoUsuario + " você precisa entrar no Atendimento que quer imprimir !!!",
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        f->TreeAtividade->setFocus();
        return;
    }
    f->showMinimized();
    // Set up only after the refusal above, when DbFrp is on and the window is minimized. It undoes
    // both on every way out, an exception included, so the preview must be done with the datasets
    // when the call below returns.
    const auto fim = qScopeGuard([f] {
        GerenciarDbFrp(QStringLiteral("0"));
        f->showMaximized();
    });
    CarregarRelatorioFast(QStringLiteral("brevan.fr3"), NomeEmpresaCompleto, EnderecoEmpresa1, EnderecoEmpresa2, lista,
                          QString());
}

// Asks for the kind of print and dispatches on its index. The panel lives on the stack until this
// function ends, which is why the combo can still be read after exec() has returned.
void BtPreviewClick(TParlivoOrganizerGestaoAtividade *f) {
    ui::ZvForm painel(f);
    painel.setObjectName(QStringLiteral("PnImprimir"));
    painel.setWindowTitle(QStringLiteral("   Impressão"));
    auto *raiz = new QVBoxLayout(&painel);
    raiz->addWidget(new QLabel(QStringLiteral("   Impressão")));
    auto *CbTipoListagem = new QComboBox;
    CbTipoListagem->setObjectName(QStringLiteral("CbTipoListagem"));
    CbTipoListagem->addItems(TiposImpressaoAtividade(f->OrdemServicoExterna));
    CbTipoListagem->setCurrentIndex(0);
    raiz->addWidget(CbTipoListagem);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    auto *SigaImprimir = new QPushButton(QStringLiteral("Siga"));
    SigaImprimir->setObjectName(QStringLiteral("SigaImprimir"));
    auto *SaidaImprimir = new QPushButton(QStringLiteral("Esc"));
    SaidaImprimir->setObjectName(QStringLiteral("SaidaImprimir"));
    botoes->addWidget(SigaImprimir);
    botoes->addWidget(SaidaImprimir);
    raiz->addLayout(botoes);
    QObject::connect(SaidaImprimir, &QPushButton::clicked, &painel, [&painel] { painel.reject(); });
    QObject::connect(SigaImprimir, &QPushButton::clicked, &painel, [&painel] { painel.accept(); });
    CbTipoListagem->setFocus();
    const bool siga = painel.exec() == QDialog::Accepted;
    const int tipo = CbTipoListagem->currentIndex();
    if (!siga) {
        f->DbgAcompanhamento->setFocus();
        return;
    }
    if (tipo == 3) {
        DadosNotaServico dados;
        if (!LerNotaServico(f, dados)) {
            MostrarMensagem(ApelidoUsuario + " você precisa entrar no Atendimento " + "que quer imprimir !!!",
                            QStringLiteral("Atenção"), QStringLiteral("OK"));
            f->TreeAtividade->setFocus();
            return;
        }
        // The note form keeps the preview alive; it goes with the organizer.
        auto *nota = new TZvNotaServico(f);
        MontarNotaServico(*nota, dados);
        ImprimirRelatorioFortes(nota, nota->PrNotaServico.get(), QString(), false, QStringLiteral("V"), 1,
                                QStringLiteral("N"), dados.cliente);
        return;
    }
    if (tipo == 4) {
        // There is no list on this route that could take the focus back, hence the null.
        ImprimirOrdemServicoExterna(f, nullptr);
        return;
    }
    // Local on purpose of lifetime: dataset, source and report are released together when this
    // function returns, so Imprimir has to be finished with them by then.
    ListagemAtividade listagem;
    if (!MontarListagemAtividade(f, tipo, listagem)) return;
    listagem.relatorio->Imprimir(QStringLiteral("V"));
}

}  // namespace zv
