#include "crm/AgendaProfissionaisTela.h"

#include "core/avisos.h"
#include "core/direitos.h"
#include "core/funcoesdata.h"
#include "core/mensagens.h"
#include "core/variaveis.h"
#include "crm/AgendaProfissionais.h"
#include "database/conexaobanco.h"
#include "database/zvdb.h"
#include "shell/frames.h"

#include <QtCore/QDateTime>
#include <QtCore/QTime>
#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace zv {

namespace {

const char *const Tabelas[] = {"segunda", "terca", "quarta", "quinta", "sexta", "sabado", "domingo"};
const char *const Prefixos[] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sab", "Dom"};
const char *const NomesDia[] = {"Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado", "Domingo"};
const char *const PeriodosCol[] = {"Man", "Tar", "Noi"};
const char *const NomesPeriodo[] = {"Manhã", "Tarde", "Noite"};
const char *const Sufixos[] = {"Ini", "Fim", "Int", "Cad"};

ConexaoBanco *Rede() { return ZvDb ? &ZvDb->Rede : nullptr; }

QPointer<TTabelaDentista> Aberta;

const char *const Campos[] = {"Nome", "CRO", "Especialidade", "Cpf", "Identidade", "email", "ResidencialTelefone",
                              "ComercialTelefone"};

}  // namespace

EdicaoProfissionais EdicaoAtualProfissionais() {
    EdicaoProfissionais e;
    if (NomeModulo.text().compare(QLatin1String("DENTALZELVAR"), Qt::CaseInsensitive) == 0) {
        e = {QStringLiteral("Destista"), QStringLiteral("Destistas"), QStringLiteral("DentistaVer"),
             QStringLiteral("DentistaIncluir"), QStringLiteral("DentistaAlterar"), QStringLiteral("DentistaExcluir"),
             QStringLiteral("CRO"), QStringLiteral(", você não tem direito a ver a tabela de dentistas !!!"), true};
        return e;
    }
    e.um = QStringLiteral("Doutor");
    e.varios = QStringLiteral("Doutores");
    e.ver = QStringLiteral("doutorver");
    e.incluir = QStringLiteral("DoutorIncluir");
    e.alterar = QStringLiteral("DoutorAlterar");
    e.excluir = QStringLiteral("DoutorExcluir");
    e.conselho = NomeModulo.text().toLower().contains(QLatin1String("otica")) ? QStringLiteral("CRM") : QStringLiteral("Doc");
    e.recusaVer = QStringLiteral(", você não tem direito a ver a tabela de médicos !!!");
    return e;
}

TTabelaDentista::TTabelaDentista(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TTabelaDentista"));
    setAttribute(Qt::WA_DeleteOnClose);
    Edicao = EdicaoAtualProfissionais();
    auto *raiz = new QVBoxLayout(this);
    auto *botoes = new QHBoxLayout;
    const auto botao = [&](QPushButton *&b, const char *nome, const QString &texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        botoes->addWidget(b);
    };
    botao(Saida, "Saida", QStringLiteral("Sair"));
    botao(Montar, "Montar", QStringLiteral("Montar Agenda"));
    botao(Gravar, "Gravar", QStringLiteral("Gravar"));
    botao(Incluir, "Incluir", QStringLiteral("Incluir"));
    botao(ImEditar, "ImEditar", QStringLiteral("Editar"));
    botao(Cancelar, "Cancelar", QStringLiteral("Cancelar"));
    botao(Excluir, "Excluir", QStringLiteral("Excluir"));
    botoes->addStretch();
    raiz->addLayout(botoes);
    connect(Saida, &QPushButton::clicked, this, &QWidget::close);
    connect(Montar, &QPushButton::clicked, this, &TTabelaDentista::MontarClick);
    connect(Gravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    connect(Incluir, &QPushButton::clicked, this, &TTabelaDentista::IncluirClick);
    connect(ImEditar, &QPushButton::clicked, this, &TTabelaDentista::ImEditarClick);
    connect(Cancelar, &QPushButton::clicked, this, &TTabelaDentista::CancelarClick);
    connect(Excluir, &QPushButton::clicked, this, &TTabelaDentista::ExcluirClick);

    DbgCliente = new QTableWidget(0, 4, this);
    DbgCliente->setObjectName(QStringLiteral("DbgCliente"));
    DbgCliente->setHorizontalHeaderLabels(
        {QStringLiteral("Registro"), QStringLiteral("Nome"), Edicao.conselho, QStringLiteral("Especialidade [F3]")});
    DbgCliente->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgCliente->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgCliente->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgCliente->verticalHeader()->hide();
    DbgCliente->setMinimumHeight(120);
    DbgCliente->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    raiz->addWidget(DbgCliente, 1);
    connect(DbgCliente, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (Modo.isEmpty()) MostrarRegistro(linha);
    });

    Abas = new QTabWidget(this);
    raiz->addWidget(Abas, 2);
    auto *dados = new QWidget(Abas);
    auto *form = new QFormLayout(dados);
    QLineEdit **campos[] = {&Nome, &Cro, &Especialidade, &Cpf, &Identidade, &Email, &ResidencialTelefone,
                            &ComercialTelefone};
    const QString rotulos[] = {QStringLiteral("Nome"), Edicao.conselho, QStringLiteral("Especialidade"),
                               QStringLiteral("CPF"), QStringLiteral("Identidade"), QStringLiteral("E-mail"),
                               QStringLiteral("Telefone Residencial"), QStringLiteral("Telefone Comercial")};
    for (int i = 0; i < 8; ++i) {
        *campos[i] = new QLineEdit(dados);
        (*campos[i])->setObjectName(QLatin1String(Campos[i]));
        form->addRow(rotulos[i], *campos[i]);
    }
    Cpf->setInputMask(QStringLiteral("999.999.999-99"));
    Abas->addTab(dados, QStringLiteral("Dados Complementares"));

    auto *horario = new QWidget(Abas);
    auto *grade = new QGridLayout(horario);
    for (int p = 0; p < 3; ++p)
        grade->addWidget(new QLabel(QLatin1String(NomesPeriodo[p]) +
                                        (Edicao.cadeiras ? QStringLiteral(" (Início, Fim, Int., Cad.)")
                                                         : QStringLiteral(" (Início, Fim, Int.)")),
                                    horario),
                         0, 1 + p * 4, 1, 4);
    for (int d = 0; d < 7; ++d) {
        grade->addWidget(new QLabel(QLatin1String(NomesDia[d]), horario), d + 1, 0);
        for (int p = 0; p < 3; ++p)
            for (int s = 0; s < 4; ++s) {
                auto *c = new QLineEdit(horario);
                c->setObjectName(QLatin1String(Prefixos[d]) + QLatin1String(PeriodosCol[p]) + QLatin1String(Sufixos[s]));
                c->setMaximumWidth(60);
                if (s < 2) {
                    c->setInputMask(QStringLiteral("99:99"));
                    connect(c, &QLineEdit::editingFinished, this, [this, c] { HoraBranca(c); });
                }
                if (s == 3) {
                    c->setToolTip(QStringLiteral("Cadeiras"));
                    c->setVisible(Edicao.cadeiras);
                }
                Horario[size_t(d)][size_t(p)][size_t(s)] = c;
                grade->addWidget(c, d + 1, 1 + p * 4 + s);
            }
    }
    Abas->addTab(horario, QStringLiteral("Hórario de Atendimento"));

    Semana = new QTabWidget(Abas);
    for (int d = 0; d < 7; ++d) {
        auto *pagina = new QWidget(Semana);
        auto *v = new QVBoxLayout(pagina);
        auto *lista = new QTableWidget(0, 4, pagina);
        lista->setObjectName(QStringLiteral("Agenda") + QLatin1String(NomesDia[d]));
        lista->setHorizontalHeaderLabels({QStringLiteral("Data e Hora da Consulta"), QStringLiteral("Paciente Marcado"),
                                          QStringLiteral("Quem Gerou"), QStringLiteral("Data Hora Gerou")});
        lista->setEditTriggers(QAbstractItemView::NoEditTriggers);  // slots are read-only here
        lista->setSelectionBehavior(QAbstractItemView::SelectRows);
        lista->verticalHeader()->hide();
        Agenda[size_t(d)] = lista;
        v->addWidget(lista);
        auto *exclui = new QPushButton(QStringLiteral("Excluir"), pagina);
        connect(exclui, &QPushButton::clicked, this, &TTabelaDentista::ExcluirAgenda);
        v->addWidget(exclui, 0, Qt::AlignLeft);
        Semana->addTab(pagina, QLatin1String(NomesDia[d]));
    }
    Abas->addTab(Semana, QStringLiteral("Agenda Total"));
    connect(Abas, &QTabWidget::currentChanged, this, &TTabelaDentista::SemanaChange);
    connect(Semana, &QTabWidget::currentChanged, this, &TTabelaDentista::SemanaChange);

    PnMontar = new QWidget(this);
    PnMontar->setObjectName(QStringLiteral("PnMontar"));
    auto *montar = new QHBoxLayout(PnMontar);
    LbMontar = new QLabel(PnMontar);
    montar->addWidget(LbMontar);
    montar->addWidget(new QLabel(QStringLiteral("Início"), PnMontar));
    MontarInicio = new QLineEdit(PnMontar);
    MontarInicio->setInputMask(QStringLiteral("99/99/9999"));
    montar->addWidget(MontarInicio);
    montar->addWidget(new QLabel(QStringLiteral("Fim"), PnMontar));
    MontarFim = new QLineEdit(PnMontar);
    MontarFim->setInputMask(QStringLiteral("99/99/9999"));
    montar->addWidget(MontarFim);
    auto *siga = new QPushButton(QStringLiteral("Enter"), PnMontar);
    auto *esc = new QPushButton(QStringLiteral("Esc"), PnMontar);
    montar->addWidget(siga);
    montar->addWidget(esc);
    connect(siga, &QPushButton::clicked, this, [this] { SigaMontagemClick(); });
    connect(esc, &QPushButton::clicked, PnMontar, &QWidget::hide);
    PnMontar->hide();
    raiz->addWidget(PnMontar);
    Status = new QLabel(this);
    raiz->addWidget(Status);

    Incluir->setEnabled(VerificarDireito(Edicao.incluir, false));
    ImEditar->setEnabled(VerificarDireito(Edicao.alterar, false));
    Excluir->setEnabled(VerificarDireito(Edicao.excluir, false));
    for (QPushButton *b : {Incluir, ImEditar, Excluir})
        if (!b->isEnabled()) b->setToolTip(b->text() + QStringLiteral(" [você não tem direito]"));
    Editavel(false);
    resize(1100, 700);
}

void TTabelaDentista::EditarDentista() {
    const EdicaoProfissionais edicao = EdicaoAtualProfissionais();
    if (!VerificarDireito(edicao.ver, false)) {
        MostrarMensagem(ApelidoUsuario + edicao.recusaVer, QStringLiteral("Atenção"), QStringLiteral("ERRO"));
        return;
    }
    if (!Aberta) Aberta = new TTabelaDentista(FormPrincipal);
    Aberta->LerLista();
    Aberta->show();
    Aberta->raise();
    Aberta->DbgCliente->setFocus();
}

void TTabelaDentista::Editavel(bool sim) {
    for (QLineEdit *c : {Nome, Cro, Especialidade, Cpf, Identidade, Email, ResidencialTelefone, ComercialTelefone})
        c->setReadOnly(!sim);
    for (auto &dia : Horario)
        for (auto &periodo : dia)
            for (QLineEdit *c : periodo) c->setReadOnly(!sim);
    Gravar->setEnabled(sim);
    Cancelar->setEnabled(sim);
}

void TTabelaDentista::LerLista() {
    const int atual = DbgCliente->currentRow();
    DbgCliente->setRowCount(0);
    QSqlQuery q;
    if (Rede() && Rede()->Conectar()) {
        q = QSqlQuery(Rede()->BancoSql());
        if (q.exec(QStringLiteral("select recno, id_dentista, Nome, CRO, Especialidade from dentista order by nome")))
            while (q.next()) {
                const int linha = DbgCliente->rowCount();
                DbgCliente->insertRow(linha);
                for (int c = 0; c < 4; ++c) DbgCliente->setItem(linha, c, new QTableWidgetItem(q.value(c + 1).toString()));
                DbgCliente->item(linha, 0)->setData(Qt::UserRole, q.value(0));
            }
    }
    const int n = DbgCliente->rowCount();
    setWindowTitle(QString::number(n) + QLatin1Char(' ') + (n < 2 ? Edicao.um : Edicao.varios));
    if (n > 0) DbgCliente->setCurrentCell(std::clamp(atual, 0, n - 1), 0);
    MostrarRegistro(DbgCliente->currentRow());
}

void TTabelaDentista::MostrarRegistro(int linha) {
    m_recno = linha >= 0 && DbgCliente->item(linha, 0) ? DbgCliente->item(linha, 0)->data(Qt::UserRole).toInt() : 0;
    QSqlQuery q(Rede() ? Rede()->BancoSql() : QSqlDatabase());
    q.prepare(QStringLiteral("select * from dentista where recno=?"));
    q.addBindValue(m_recno);
    const bool achou = m_recno && q.exec() && q.next();
    const QLineEdit *const campos[] = {Nome, Cro, Especialidade, Cpf, Identidade, Email, ResidencialTelefone,
                                       ComercialTelefone};
    for (int i = 0; i < 8; ++i)
        const_cast<QLineEdit *>(campos[i])->setText(achou ? q.value(QLatin1String(Campos[i])).toString() : QString());
    for (size_t d = 0; d < 7; ++d)
        for (size_t p = 0; p < 3; ++p)
            for (size_t s = 0; s < 4; ++s) {
                QLineEdit *c = Horario[d][p][s];
                const QVariant v = achou ? q.value(c->objectName()) : QVariant();
                c->setText(s < 2 ? (v.isNull() ? QString() : v.toTime().toString(QStringLiteral("HH:mm"))) : v.toString());
            }
    SemanaChange();
}

void TTabelaDentista::SemanaChange() {
    const int d = Semana->currentIndex();
    if (d < 0 || d > 6) return;
    QTableWidget *lista = Agenda[size_t(d)];
    lista->setRowCount(0);
    if (!Rede() || Nome->text().isEmpty() || !Modo.isEmpty()) return;
    QSqlQuery q(Rede()->BancoSql());
    q.prepare(QStringLiteral("select recno, Data, Paciente, QuemGerou, DataHoraGerou from ") + QLatin1String(Tabelas[d]) +
              QStringLiteral(" where Dentista=? order by data"));
    q.addBindValue(Nome->text());
    if (!q.exec()) return;
    while (q.next()) {
        const int linha = lista->rowCount();
        lista->insertRow(linha);
        lista->setItem(linha, 0, new QTableWidgetItem(q.value(1).toDateTime().toString(QStringLiteral("dd/MM/yy HH:mm"))));
        lista->item(linha, 0)->setData(Qt::UserRole, q.value(0));
        lista->setItem(linha, 1, new QTableWidgetItem(q.value(2).toString()));
        lista->setItem(linha, 2, new QTableWidgetItem(q.value(3).toString()));
        lista->setItem(linha, 3, new QTableWidgetItem(q.value(4).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
    }
}

bool TTabelaDentista::HoraBranca(QLineEdit *campo) {
    if (Modo.isEmpty()) return true;
    for (auto &dia : Horario)
        for (auto &periodo : dia) {
            if (campo != periodo[0] && campo != periodo[1]) continue;
            const QString aceita = HoraAceita(campo->text());
            if (aceita.isEmpty()) campo->clear();
            if (campo == periodo[0]) {
                if (aceita.isEmpty()) periodo[1]->clear();  // no start, no end
                return true;
            }
            if (!aceita.isEmpty() && FimNaoPosteriorAoInicio(periodo[0]->text(), aceita)) {
                MostrarMensagem(ApelidoUsuario + QStringLiteral(", A Hora Fim não Pose ser menor ou igual a Inicial !!!"),
                                QStringLiteral("Erro"), QStringLiteral("OK"));
                campo->clear();  // the refused end is not kept
                campo->setFocus();
                return false;
            }
            return true;
        }
    return true;
}

void TTabelaDentista::IncluirClick() {
    if (!Incluir->isEnabled()) return;
    Modo = QStringLiteral("Inclusão");
    m_recno = 0;
    m_nomeAntes.clear();
    for (QLineEdit *c : {Nome, Cro, Especialidade, Cpf, Identidade, Email, ResidencialTelefone, ComercialTelefone})
        c->clear();
    for (auto &dia : Horario)
        for (auto &periodo : dia)
            for (QLineEdit *c : periodo) c->clear();
    Editavel(true);
    Status->setText(Modo);
    Nome->setFocus();
}

void TTabelaDentista::ImEditarClick() {
    if (!ImEditar->isEnabled()) {
        MostrarMensagem(QStringLiteral(" Você não tem Direito a Alterar este arquivo, operação Abortada !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return;
    }
    if (!m_recno) return;
    Modo = QStringLiteral("Alteração");
    m_nomeAntes = Nome->text();
    Editavel(true);
    Status->setText(Modo);
}

void TTabelaDentista::CancelarClick() {
    Modo.clear();
    Editavel(false);
    Status->clear();
    MostrarRegistro(DbgCliente->currentRow());
}

bool TTabelaDentista::GravarClick() {
    if (Modo.isEmpty() || !Rede() || !Rede()->Conectar()) return false;
    QSqlDatabase banco = Rede()->BancoSql();
    bool especialidade = false;
    {
        QSqlQuery q(banco);
        q.prepare(QStringLiteral("select 1 from espdente where descricao=? limit 1"));
        q.addBindValue(Especialidade->text().trimmed());
        especialidade = q.exec() && q.next();
    }
    const QString mensagem = ConferirDentista(ApelidoUsuario, Nome->text(), especialidade, Cpf->text());
    if (!mensagem.isEmpty()) {
        MostrarMensagem(mensagem, QStringLiteral("Atenção"), QStringLiteral("OK"));
        return false;
    }
    QStringList colunas;
    QVariantList valores;
    const QLineEdit *const campos[] = {Nome, Cro, Especialidade, Cpf, Identidade, Email, ResidencialTelefone,
                                       ComercialTelefone};
    for (int i = 0; i < 8; ++i) {
        colunas << QLatin1String(Campos[i]);
        valores << campos[i]->text().trimmed();
    }
    for (auto &dia : Horario)
        for (auto &periodo : dia)
            for (size_t s = 0; s < 4; ++s) {
                colunas << periodo[s]->objectName();
                const QString t = s < 2 ? HoraAceita(periodo[s]->text()) : periodo[s]->text().trimmed();
                valores << (t.isEmpty() ? (s < 2 ? QVariant() : QVariant(0)) : QVariant(t));
            }
    QSqlQuery grava(banco);
    if (Modo == QStringLiteral("Inclusão")) {
        // The next register number, as the list proposes it.
        QSqlQuery ultimo(banco);
        if (!ultimo.exec(QStringLiteral("select coalesce(max(id_dentista),0)+1 from dentista")) || !ultimo.next()) return false;
        colunas.prepend(QStringLiteral("id_dentista"));
        valores.prepend(ultimo.value(0));
        grava.prepare(QStringLiteral("insert into dentista (") + colunas.join(QLatin1Char(',')) + QStringLiteral(") values (?") +
                      QString(QStringLiteral(",?")).repeated(int(colunas.size()) - 1) + QStringLiteral(")"));
    } else {
        grava.prepare(QStringLiteral("update dentista set ") + colunas.join(QStringLiteral("=?,")) +
                      QStringLiteral("=? where recno=?"));
    }
    for (const QVariant &v : valores) grava.addBindValue(v);
    if (Modo != QStringLiteral("Inclusão")) grava.addBindValue(m_recno);
    if (!grava.exec() || grava.numRowsAffected() < 0) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível gravar o registro."), QStringLiteral("Erro"),
                        QStringLiteral("OK"));
        return false;
    }
    const QString novo = Nome->text().trimmed();
    if (Modo == QStringLiteral("Alteração") && !m_nomeAntes.isEmpty() && m_nomeAntes != novo) {
        MostrarAlerta(QStringLiteral("Alterando Nome do Dentistas nos Agendamentos, Aguarde..."), 0);
        const bool ok = RenomearDentista(Rede(), m_nomeAntes, novo);
        MostrarAlerta(QString(), 0);
        if (!ok)
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", o nome não pôde ser trocado em todos os agendamentos."),
                            QStringLiteral("Erro"), QStringLiteral("OK"));
    }
    Modo.clear();
    Editavel(false);
    LerLista();
    for (int i = 0; i < DbgCliente->rowCount(); ++i)
        if (DbgCliente->item(i, 1)->text() == novo) DbgCliente->setCurrentCell(i, 0);
    Status->setText(QStringLiteral("Gravado"));
    return true;
}

void TTabelaDentista::ExcluirClick() {
    if (!Excluir->isEnabled()) return;
    if (DbgCliente->rowCount() == 0 || !m_recno) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Impossível Excluir, Arquivo Vazio !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return;
    }
    if (MostrarMensagem(ApelidoUsuario + QStringLiteral(", Deseja Excluir este Registro ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?")) != QLatin1String("SIM"))
        return;
    if (DentistaTemAgenda(Rede(), Nome->text())) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", Impossível Excluir, Pois existem dados em Marcação de Agenda, "
                                                        "exclua primeiro estes depois volte e exclua !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return;
    }
    QSqlQuery apaga(Rede()->BancoSql());
    apaga.prepare(QStringLiteral("delete from dentista where recno=?"));
    apaga.addBindValue(m_recno);
    if (!apaga.exec()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível excluir o registro."), QStringLiteral("Erro"),
                        QStringLiteral("OK"));
        return;
    }
    LerLista();
}

void TTabelaDentista::ExcluirAgenda() {
    const int d = Semana->currentIndex();
    if (d < 0 || d > 6) return;
    QTableWidget *lista = Agenda[size_t(d)];
    const int linha = lista->currentRow();
    if (linha < 0 || !lista->item(linha, 0)) return;
    if (MostrarMensagem(ApelidoUsuario + QStringLiteral(", Deseja Excluir este Registro ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?")) != QLatin1String("SIM"))
        return;
    QSqlQuery apaga(Rede()->BancoSql());
    apaga.prepare(QStringLiteral("delete from ") + QLatin1String(Tabelas[d]) + QStringLiteral(" where recno=?"));
    apaga.addBindValue(lista->item(linha, 0)->data(Qt::UserRole));
    if (!apaga.exec())
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", não foi possível excluir o registro."), QStringLiteral("Erro"),
                        QStringLiteral("OK"));
    SemanaChange();
}

void TTabelaDentista::MontarClick() {
    const QString hoje = (DataServidor.isValid() ? DataServidor : QDate::currentDate()).toString(QStringLiteral("dd/MM/yyyy"));
    MontarInicio->setText(hoje);
    MontarFim->setText(hoje);
    LbMontar->setText(QStringLiteral("Dentista: ") + Nome->text());
    PnMontar->show();
    MontarInicio->setFocus();
}

bool TTabelaDentista::SigaMontagemClick() {
    const QDate inicio = QDate::fromString(MontarInicio->text(), QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(MontarFim->text(), QStringLiteral("dd/MM/yyyy"));
    if (!inicio.isValid() || !fim.isValid()) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", ") +
                            (inicio.isValid() ? QStringLiteral("a data Fim") : QStringLiteral("a data Início")) +
                            QStringLiteral(" não é uma data válida !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return false;
    }
    if (Nome->text().trimmed().isEmpty() || !Modo.isEmpty()) return false;
    if (!GerarAgenda(Rede(), Nome->text(), inicio, fim, ApelidoUsuario)) {
        MostrarMensagem(ApelidoUsuario + QStringLiteral(", a geração da agenda falhou."), QStringLiteral("Erro"),
                        QStringLiteral("OK"));
        return false;
    }
    MostrarMensagem(ApelidoUsuario + QStringLiteral(", Geração de Agenda realizada com Sucesso !!!"),
                    QStringLiteral("Sucesso"), QStringLiteral("OK"));
    SemanaChange();
    DbgCliente->setFocus();
    return true;
}

void TTabelaDentista::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Escape) {
        if (PnMontar->isVisible()) {
            PnMontar->hide();
            return;
        }
        if (Modo.isEmpty()) close();
        return;
    }
    if (e->key() == Qt::Key_Insert && Incluir->isVisible()) {
        IncluirClick();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace zv
