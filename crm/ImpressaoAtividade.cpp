#include "crm/ImpressaoAtividade.h"

#include "core/mensagens.h"
#include "core/variaveis.h"
#include "crm/QaGestaoAtividade.h"
#include "database/consultadataset.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "output/fontedataset.h"
#include "output/generico.h"
#include "platform/report/relatorio.h"
#include "platform/sql/dataset.h"
#include "platform/ui/zvform.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace zv {

ListagemAtividade::ListagemAtividade() = default;
ListagemAtividade::~ListagemAtividade() {
    delete relatorio;
}

QStringList TiposImpressaoAtividade() {
    return {QStringLiteral("Listagem Sintética"), QStringLiteral("Listagem Sintética com assunto"),
            QStringLiteral("Listagem Sintética com Resumo da Atividade")};
}

QString SqlListagemAtividade(const QString &tabelaDada, const QString &filtro, bool comAssunto) {
    // Only the two activity tables; the columns the progress table also has are qualified.
    const QString t = tabelaDada.compare(QLatin1String("concluid"), Qt::CaseInsensitive) == 0 ? QStringLiteral("concluid")
                                                                                               : QStringLiteral("atendcli");
    return QStringLiteral("select distinct ") + t + ".setor," + t + ".recno," + t + ".fim,sistema," + t +
           ".responsavel," + t + ".numero," + t + ".inicio,versao,prazoconclusao,contato,empresa," +
           (comAssunto ? t + "." : QString()) + "assunto,cliente," + t +
           ".atendente,problema,resumoproblema from " + t + filtro;
}

bool MontarListagemAtividade(TParlivoOrganizerGestaoAtividade *f, int tipo, ListagemAtividade &l) {
    l.dados = std::make_unique<sql::Dataset>();
    if (!AbreSql(*l.dados, ZvDb ? &ZvDb->Rede : nullptr,
                 SqlListagemAtividade(f->TabelaAtividade, f->FiltroAtividade, tipo == 1)))
        return false;
    l.fonte = std::make_unique<FonteDataset>(l.dados.get());
    delete l.relatorio;
    l.relatorio = new TGenerico01(f);
    l.relatorio->setAttribute(Qt::WA_DeleteOnClose, false);
    l.relatorio->DefinirFonte(l.fonte.get());
    const QString titulo = tipo == 0 ? QStringLiteral("Registro de Atividades Sintético") : TiposImpressaoAtividade().at(tipo);
    l.relatorio->DefinirTitulos(titulo, NomeEmpresaCompleto, f->TextoFiltro);
    if (Variaveis && !Variaveis->LogoEmpresa.isNull())
        if (relatorio::Elemento *logo = l.relatorio->Elemento(QStringLiteral("Imagem"))) logo->imagem = Variaveis->LogoEmpresa;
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
    static const Coluna assunto[] = {{"Assunto", "assunto", 126, ""},  {"Responsável", "responsavel", 70, ""},
                                     {"Número", "numero", 70, ""},     {"Setor", "setor", 64, ""},
                                     {"início", "inicio", 50, "DD/MM/AA"}, {"Cliente", "cliente", 150, ""},
                                     {"Contato", "contato", 102, ""},  {"Prazo", "prazoconclusao", 80, "DD/MM/AA"}};
    const Coluna *colunas = tipo == 1 ? assunto : tipo == 2 ? resumo : sintetica;
    const int quantas = tipo == 1 ? 8 : 9;
    double esquerda = 0;
    for (int n = 1; n <= quantas; ++n) {
        const Coluna &c = colunas[n - 1];
        l.relatorio->DefinirColuna(n, QString::fromUtf8(c.titulo), QString::fromLatin1(c.campo), esquerda, c.largura,
                                   QString::fromLatin1(c.formato));
        if (relatorio::Elemento *db = l.relatorio->Elemento(QStringLiteral("Db%1").arg(n, 2, 10, QLatin1Char('0'))))
            db->fonte = relatorio::Fonte{QStringLiteral("Arial"), 7};
        esquerda += c.largura + 2;
    }
    return true;
}

void BtPreviewClick(TParlivoOrganizerGestaoAtividade *f) {
    ui::ZvForm painel(f);
    painel.setObjectName(QStringLiteral("PnImprimir"));
    painel.setWindowTitle(QStringLiteral("   Impressão"));
    auto *raiz = new QVBoxLayout(&painel);
    raiz->addWidget(new QLabel(QStringLiteral("   Impressão")));
    auto *CbTipoListagem = new QComboBox;
    CbTipoListagem->setObjectName(QStringLiteral("CbTipoListagem"));
    CbTipoListagem->addItems(TiposImpressaoAtividade());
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
    ListagemAtividade listagem;
    if (!MontarListagemAtividade(f, tipo, listagem)) return;
    listagem.relatorio->Imprimir(QStringLiteral("V"));
}

}  // namespace zv
