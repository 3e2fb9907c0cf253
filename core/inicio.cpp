#include "core/inicio.h"
#include "core/backupdados.h"
#include "core/estrutura.h"

#include "core/aplicacao.h"
#include "core/configuracao.h"
#include "core/configuracaobanco.h"
#include "core/direitos.h"
#include "core/funcoesform.h"
#include "base/funcoestexto.h"
#include "core/icones.h"
#include "core/maquina.h"
#include "base/mensagens.h"
#include "core/senhasseladas.h"
#include "core/sessoes.h"
#include "core/temporizadores.h"
#include "core/variaveis.h"
#include "core/versao.h"
#include "core/zvfundo.h"
#include "core/zvlog.h"
#include "database/arquivosbanco.h"
#include "database/conexaobanco.h"
#include "database/esquema.h"
#include "database/tabelascriadas.h"
#include "database/travabanco.h"
#include "database/funcoessql.h"
#include "database/ganchosbanco.h"
#include "database/servidorlocal.h"
#include "core/tabelasmaquina.h"
#include "database/zvdb.h"
#include "platform/ui/trabalho.h"
#include "platform/ui/controles.h"
#include "platform/ui/zvform.h"
#include "platform/ui/censo.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "base/segredos.h"
#include "core/catalogoestrutura.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <QtCore/QSocketNotifier>
#include <QtCore/QThread>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QDialog>
#include "database/transacao.h"
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace zv {

QString ParametroInicial;

ServicosInicio &ServicosIniciar() {
    static ServicosInicio s;
    return s;
}

namespace {

const QString TituloModulo = QStringLiteral("Zelvar Desktop Zoza Fiscal");


void Passo() {
    if (Servicos().Passo) Servicos().Passo();
    else QCoreApplication::processEvents();
}

QString legendaAtual;
void Legenda(const QString &texto) {
    legendaAtual = texto;
    if (Servicos().LegendaSplash) Servicos().LegendaSplash(texto);
}

bool ExisteNoSistema(const QString &arquivo) { return QFile::exists(CaminhoSistema(arquivo)); }

bool IdentificadorValido(const QString &nome) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    return re.match(nome).hasMatch();
}

void ConferirConfigMaquina() {
    if (ServicosNumeroMaquina().verificaConfigMaquina) ServicosNumeroMaquina().verificaConfigMaquina();
    else DefinirTabelasMaquina();
}

void Passe(bool rede, bool local, bool tmp, bool estrutura, bool desassistido) {
    PasseEstrutura p;
    p.CkRede = rede;
    p.CkLocal = local;
    p.CkTmp = tmp;
    p.CkEstrutura = estrutura;
    p.desassistido = desassistido;
    if (ServicosIniciar().passeEstrutura) ServicosIniciar().passeEstrutura(p);
    else qWarning("zelvar: a structure pass is due, but the pass window is not part of this build");
}

// ---- Splash: a caption and the gauge of 14 steps ----
class SplashInicio : public QWidget {
public:
    SplashInicio() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
        setObjectName(QStringLiteral("TMarketing"));
        auto *caixa = new QVBoxLayout(this);
        Legenda = new QLabel(this);
        Legenda->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
        Gauge = new ui::ZvGauge(ui::ZvGauge::Tipo::Horizontal, this);
        Gauge->DefinirMaximo(14);
        Gauge->setMinimumHeight(18);
        caixa->addStretch();
        caixa->addWidget(Legenda);
        caixa->addWidget(Gauge);
        setStyleSheet(QStringLiteral("background-color: #000080;"));
        resize(520, 200);
    }
    QLabel *Legenda;
    QImage Fundo;  // the module's background, stretched; none: the plain colour

protected:
    void paintEvent(QPaintEvent *e) override {
        if (Fundo.isNull()) return QWidget::paintEvent(e);
        QPainter(this).drawImage(rect(), Fundo);
    }

public:
    ui::ZvGauge *Gauge;
};

std::unique_ptr<SplashInicio> splash;
std::unique_ptr<TZvDb> dataModuloDb;
std::unique_ptr<TZvTempo> dataModuloTempo;
std::unique_ptr<TVariaveis> variaveis;
std::unique_ptr<TFrmFundo> frmFundo;
std::unique_ptr<QWidget> avisoLogin;

}  // namespace

// ---------------------------------------------------------------- versions

VersaoTupla LerVersao(const QString &versao) {
    const QString v = versao.trimmed();
    if (v.isEmpty()) return {};
    static const QRegularExpression texto(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)(?:-(\\d{1,5}))?$"));
    const auto m = texto.match(v);
    if (m.hasMatch())
        return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt()};
    // The digit form: major, minor in 2 digits, release in 3, build in 3 (500001002).
    static const QRegularExpression digitos(QStringLiteral("^\\d{7,10}$"));
    if (digitos.match(v).hasMatch()) {
        const qint64 n = v.toLongLong();
        return {int(n / 100000000), int(n / 1000000 % 100), int(n / 1000 % 1000), int(n % 1000)};
    }
    return {};
}

qint64 VersaoNumerica(const QString &versao) {
    try {
        const QString digitos = FiltrarDigitos(NormalizarVersao(versao), 0);
        bool ok = false;
        const int n = digitos.toInt(&ok);  // a signed 32-bit number, as stored
        return ok ? n : 0;
    } catch (const std::exception &) {
        return 0;
    }
}

int ProcurarModulo(const QString &nome) {
    const QString chave = RemoverDigitosBarras(ConverterMaiusculas(nome));
    for (int i = 0; i < 24; ++i)
        if (TabelaModulosNome[static_cast<size_t>(i)] == chave) return i;
    return 24;
}

// ---------------------------------------------------------------- identity and connection

void NomeModuloChange() {}

void DefinirIdentidade() {
    QCoreApplication::setApplicationName(TituloModulo);
    ModoNuvem.clear();
    TipoModulo = QStringLiteral("relatorio");
    NomeArquivoAtualizacao = QStringLiteral("zelvardesktopsped");
    NomeModulo.aoMudar = NomeModuloChange;
    for (CampoTexto *c : {&SistemaAtivo, &NomeVariavelVersaoConfig, &NomeVariavelVersaoRede})
        c->aoMudar = SistemaAtivoChange;
    NomeModulo.setText(TituloModulo);
    SistemaAtivo.setText(QStringLiteral("Zoza"));  // connects the program
    NomeModuloCentral = QStringLiteral("SpedDesktop");
    NomeVariavelVersaoConfig.setText(QStringLiteral("versaosped"));
    NomeVariavelVersaoRede.setText(QStringLiteral("versaosped"));
}

void SistemaAtivoChange() {
    if (SistemaAtivoAplicado) return;
    SistemaAtivoAplicado = true;
    if (ModoNuvem.isEmpty()) RotinaMySql();
    const QString sistema = SistemaAtivo.text();
    if (Variaveis && (sistema == QLatin1String("Zoza") || sistema == QLatin1String("Sintegra"))) {
        TipoModulo = QStringLiteral("frentedecaixa");
        Variaveis->CorLetraDegradee.corFonte = Cor::Branco;
        Variaveis->CorSolida = {Cor::Marinho, Cor::Branco};
    }
    TextoSplash = legendaAtual;
    if (Variaveis) Variaveis->CriarBotoesFaltantes();
}

void RotinaMySql() {
    if (!ZvDb) return;
    TZvDb &db = *ZvDb;
    const QString banco = NomeBancoEmpresa();
    db.Local.NomeBanco = banco;
    db.Rede.NomeBanco = banco;
    db.Tmp.NomeBanco = NomeBancoTemporario();
    // No settings file yet: where the database lives is asked before anything reaches it.
    // An unreadable or empty one is told as such and asked again, never taken as "server".
    const EstadoZelvarIni zelvar = LerZelvarIni();
    if (zelvar == EstadoZelvarIni::Ilegivel || zelvar == EstadoZelvarIni::Vazio)
        MostrarMensagem(MensagemZelvarIni(zelvar), QStringLiteral("Atenção"), QStringLiteral("ERRO"), Cor::Vermelho);
    const bool conectadoAntes = BancoConectado;
    if (zelvar != EstadoZelvarIni::Valido) AbrirConfiguracaoMySql();
    if (BancoConectado) {
        // The setup form started and reached this machine's server: the start goes on from the
        // settings it wrote, as any start with them does.
        if (!conectadoAntes && LerZelvarIni() == EstadoZelvarIni::Valido) AtivaBancoSql();
        return;
    }
    db.LerIP();
    ApontarServidorLocal(db);
    if (ExisteNoSistema(QStringLiteral("mysqlon.ini"))) {
        ConectaBancoLocal(QStringLiteral("Rotina my sql"));
        if (BancoConectado) AtivaBancoSql();
    } else {
        InstalaArquivosMySql(false);
    }
    if (BancoConectado) return;
    InstalaServicoMySql();
    // Every station runs a server of its own (a workstation for its local databases).
    if (IniciaServicoMySql()) {
        ApontarServidorLocal(db);
        ConectaBancoLocal(QStringLiteral("Rotina my sql 2"));
    }
    if (BancoConectado) {
        AtivaBancoSql();
        return;
    }
    TConfiguracaoMySql aviso;
    aviso.AtivacaoMySql();
}

void LimparCapturaInterrompida(ConexaoBanco &rede) {
    const QString captura = NomeBancoCaptura(NomeBancoEmpresa());
    if (!NomeSqlValido(captura)) return;
    TravaBanco trava(QLatin1String(TravaIntercambio), 0);
    if (!trava.Obtida()) return;
    for (const QString &banco : {captura + QStringLiteral("tmp"), captura}) {
        if (RetornaValorSql(QStringLiteral("select count(*) from information_schema.schemata where schema_name=") +
                                ColocarAspas(banco),
                            &rede) != QLatin1String("1"))
            continue;
        if (ExecutaSql(QStringLiteral("drop database if exists `") + banco + QLatin1Char('`'), &rede, false))
            RegistrarLog(QStringLiteral("Capturar HD"),
                         QStringLiteral("banco de trabalho de uma captura interrompida removido: ") + banco);
    }
}

void AtivaBancoSql() {
    TZvDb &db = *ZvDb;
    Legenda(QStringLiteral(" Zelvar Voveraro Company - Senha ") + VersaoPrograma);
    if (ModoNuvem.isEmpty()) {
        MotorTabelas = LerMotorTabelas();  // engene.ini, written with "innodb" when missing
        const QString unidade = UnidadeExisteMysql();
        UnidadeMySql = unidade.isEmpty() ? UnidadeSistema : unidade;
        Passo();
        if (LerZelvarIni() == EstadoZelvarIni::Valido) {
            db.CarregaSenha();
            ApontarServidorLocal(db);
            Passo();
            TestaConexaoRede();
        } else {
            AbrirConfiguracaoMySql();
            db.CarregaSenha();
            ApontarServidorLocal(db);
            Passo();
            TestaConexaoRede();
            db.Local.Desconectar();
            db.Local.NomeBanco = NomeBancoEmpresa();
            db.Local.Host = QStringLiteral("localhost");
            db.Local.Usuario = QStringLiteral("root");
        }
        if (LeInfoServidor(&db.Rede, QStringLiteral("versao")).isEmpty()) ServidorSemVersao();
        AtivaSqlClient();
        // A restore killed half-way leaves a scratch database on the server it ran against.
        LimparRestauracoesInterrompidas(ContaDaConexao(db.Local));
        if (db.Rede.HostEfetivo() != db.Local.HostEfetivo() || db.Rede.Porta != db.Local.Porta)
            LimparRestauracoesInterrompidas(ContaDaConexao(db.Rede));
        LimparCapturaInterrompida(db.Rede);
        // What the server's start met while nothing could be logged (a port found taken).
        for (const QString &ocorrencia : OcorrenciasServidorLocal())
            GravarLog(QStringLiteral("Servidor de dados"), ocorrencia);
        Passo();
    }
    Legenda(QStringLiteral(" Zelvar Voveraro Company - Impressora ") + VersaoPrograma);
    Passo();
    QDir::setCurrent(CaminhoSistema());
    if (CodigoMaquina.isEmpty()) CodigoMaquina = QStringLiteral("a0");
    Passo();
}

// ---------------------------------------------------------------- configuration version

bool VerificarVersaoConfiguracao(const QString &versao, const QString &tabelaMaquina,
                                 const QString &colunaMaquina, const QString &tabelaRede,
                                 const QString &colunaRede, int /*naoUsado*/, const QString &completo) {
    static const QString modulosRelatorio =
        QStringLiteral("sped,sintegra,spedpiscofins,grafico,relatorio,relatório,maroki");
    const QString modulo = ConverterMinusculas(NomeModulo.text());
    if (!modulo.isEmpty() && modulosRelatorio.contains(modulo)) ModuloRelatorio = QStringLiteral("S");
    const VersaoTupla programa = LerVersao(versao);
    const QString tabela = tabelaMaquina.toLower();
    const QString coluna = colunaMaquina.toLower();
    const QString tabelaR = tabelaRede.toLower();
    const QString colunaR = colunaRede.toLower();
    // Table and column names reach the statements: plain names only.
    for (const QString &nome : {tabela, coluna, tabelaR, colunaR})
        if (!IdentificadorValido(nome)) {
            qWarning("zelvar: version check skipped: invalid name %s", qUtf8Printable(nome));
            return true;
        }
    const bool cheio = completo == QLatin1String("S") || !ParametroInicial.isEmpty();
    TZvDb &db = *ZvDb;

    // 2-3. This machine's settings table, its number and stored version.
    if (!ExisteArquivoMySql(db.Local, QStringLiteral("select enviarcaixapapel from ") + tabela + " limit 0,1") ||
        !ExisteArquivoMySql(db.Local,
                            QStringLiteral("select numerocaixa,") + coluna + " from " + tabela + " limit 0,1"))
        db.CriaConfigMaq(&db.Local);
    QString numero, guardada;
    {
        QSqlQuery q;
        if (AbreSql(q, &db.Local, QStringLiteral("select numerocaixa,") + coluna + " from " + tabela) && q.next()) {
            numero = q.value(0).toString().trimmed();
            guardada = q.value(1).toString().trimmed();
        }
    }
    CodigoMaquina = numero.isEmpty() ? QStringLiteral("A0") : numero;
    ConferirConfigMaquina();
    const VersaoTupla s = LerVersao(guardada);
    const VersaoTupla zero{};
    const bool desatualizada = s < programa;
    const bool marcador = ExisteNoSistema(QStringLiteral("nuv/desktop5.txt"));

    CopiaConexaoRede(db.ConexaoBrisol);
    if (TipoEstacao != QLatin1String("ESTACAO")) {
        // 4. Server or single machine.
        if (cheio) {
            Passe(true, true, true, false, true);
            ConferirConfigMaquina();
        } else if (marcador) {
            if (s == zero) Passe(true, true, true, false, true);
            else if (desatualizada) Passe(false, false, false, true, true);
            ConferirConfigMaquina();
        } else if (desatualizada) {
            Passe(true, true, true, false, true);
            ConferirConfigMaquina();
        }
        return true;
    }

    // 5. Workstation.
    if (!ExisteArquivoMySql(db.Local, QStringLiteral("select ") + coluna + " from configversao limit 0,1"))
        db.CriaConfigVersao(&db.Local);
    if (!ExisteArquivoMySql(db.Local, QStringLiteral("select recno,") + coluna + " from " + tabela + " limit 0,1"))
        db.CriaConfigMaq(&db.Local);
    if (!ExisteArquivoMySql(db.Rede, QStringLiteral("select ") + colunaR + " from " + tabelaR + " limit 0,1")) {
        db.CriaConfigVersao(&db.Rede);
    } else {
        QSqlQuery q;
        if (!AbreSql(q, &db.Rede, QStringLiteral("select ") + colunaR + " from " + tabelaR + " limit 0,1") ||
            !q.next()) {
            GravarLog(QStringLiteral("Arquivo corrompido"), QStringLiteral(" arquivo de configuração global corrompido"));
            MostrarMensagem(ApelidoUsuario + QStringLiteral(", o arquivo de configuração de rede ") +
                                "pode estar corrompido tente novamente acessar o sistema mas se essa " +
                                "mensagem persistir será necessário recriar esse arquivo e depois " +
                                "restaurar backup !!! Tecle (Enter)",
                            QStringLiteral("Atenção"), QStringLiteral("OK"), 255);
            return false;
        }
    }
    bool passou = true;
    if (cheio) Passe(false, true, false, false, true);
    else if (marcador && desatualizada) Passe(false, false, false, true, false);
    else if (!marcador && desatualizada) Passe(false, true, false, false, true);
    else passou = false;
    if (passou) {
        ConferirConfigMaquina();
        GravarTiposImpressao();
    }
    return true;
}

void GravarTiposImpressao() {
    if (!Variaveis) return;
    Variaveis->GravaImpressao.clear();
    QSqlQuery q;
    if (!AbreSql(q, Rede(), QStringLiteral("select TipoImpressao from configgeral limit 0,1"))) return;
    const QString atual = q.next() ? q.value(0).toString() : QString();
    if (!atual.isEmpty()) return;
    ExecutaSql(QStringLiteral("update configgeral set TipoImpressao=") +
                   ColocarAspas(Variaveis->TotalImpressao.join(QStringLiteral("\r\n"))),
               Rede());
    Variaveis->GravaImpressao = Variaveis->TotalImpressao;
}

// ---------------------------------------------------------------- login

void CarregarConfiguracaoModulo() {
    if (Variaveis) Variaveis->SetConfiguracaoLocal();
    CarregarOpcoesModulo(QStringLiteral("todos"));
    CarregarOpcoesModulo(QStringLiteral("fiscal"));
    const QString modulo = NomeModulo.text();
    const auto tem = [&](const char *palavra) { return modulo.contains(QString::fromUtf8(palavra)); };
    // "Financeiro" reads only the network option "producaoprojeto" into its own flag.
    if (!tem("Financeiro")) {
        if (tem("Produção")) CarregarOpcoesModulo(QStringLiteral("producao"));
        else if (tem("Caixa") || tem("Ótica") || tem("Virel")) CarregarOpcoesModulo(QStringLiteral("caixa"));
        else if (tem("Cindora")) CarregarOpcoesModulo(QStringLiteral("cindora"));
        else if (tem("Pet")) CarregarOpcoesModulo(QStringLiteral("pet"));
        else if (tem("Reruderezo")) CarregarOpcoesModulo(QStringLiteral("zelvar"));
    }
    if (Variaveis) Variaveis->SetConfiguracaoGlobal();
}

void MostrarAvisoInicial(const QString &modulo, const QString &tipo) {
    if (tipo != QLatin1String("Primeiro")) return;
    MostrarMensagem(QStringLiteral("  Bem Vindo ao ") + modulo + " da Zelvar Voveraro Company , este é seu primeiro " +
                        "acesso ao Sistema. É necessário criar uma senha inicial, " +
                        "digite o Usuário e a (Senha com 10 dígitos no máximo) , " +
                        "esta será sua chave de acesso. Antes de começar a " +
                        "usar o programa olhe o Help ele mostra como funciona tudo no " +
                        "Sistema. Para Acionar o Help click com o Botão direito do " +
                        "mouse sobre aquilo que deseja saber explicações.",
                    QStringLiteral("Atenção !!!"), QStringLiteral("ERRO"), 65535);
}

void IniciarBrisolUsuario() {
    if (NomeModulo.text().contains(QLatin1String("Maroki"))) return;
    if (ExisteNoSistema(QStringLiteral("nobs.ini")) || !MensageiroAtivo) return;
    if (ServicosIniciar().abrirMensageiro) ServicosIniciar().abrirMensageiro();
    if (ZvTempo) ZvTempo->TempoAlerta->start();
    if (!TabelaVazia(QStringLiteral("atendcli"), {}, {}, {}, false, Rede())) {
        if (IdentificadorValido(TabelaBrisolAlerta))
            ExecutaSqlLocal(QStringLiteral("delete from ") + TabelaBrisolAlerta);
        if (ZvTempo) ZvTempo->TempoAlertaTimer();
    }
}

void FecharBrisolUsuario() {
    if (!MensageiroAtivo) return;
    try {
        if (ServicosIniciar().fecharMensageiro) ServicosIniciar().fecharMensageiro();
    } catch (...) {
    }
}

void ApagarArquivosAtualizacao() {
    for (const char *arquivo : {"zelvarsped.zip", "zelvarsped.exe", "sped.zip", "sped.exe"})
        QFile::remove(CaminhoSistema(QLatin1String(arquivo)));
}

// ---------------------------------------------------------------- exit

QString ArquivoDigitadosEncerramento() { return CaminhoSistema(QStringLiteral("digitados.log")); }

QString ArquivoMarcaExecucao() {
    QString marca = NomeModulo.text().toLower();
    marca.remove(QLatin1Char(' '));
    return CaminhoSistema(marca + QStringLiteral(".txt"));
}

void SugerirBackupExterno() {
    const QString resposta = MostrarMensagem(
        QStringLiteral("A Zelvar recomenda que seja feito Backup também fora do micro em Pen Drive ou Hd "
                       "externo ou CD, crie uma pasta para cada dia da semana, se você usa o Sistema em rede "
                       "o Backup tem que ser feito pelo Servidor de Dados !!!, Gostaria de fazer backup para "
                       "fora do computador Agora ?"),
        QStringLiteral("Responda-me"), QStringLiteral("?"), 255);
    if (resposta == QLatin1String("SIM") && ServicosTemporizadores().backupGenerico)
        ServicosTemporizadores().backupGenerico(1, CaminhoSistema());
}

void EncerrarModulo() {
    QFile::remove(ArquivoMarcaExecucao());
    if (ModuloRelatorio != QLatin1String("S")) {
        if (BackupNaSaida && ServicosTemporizadores().backupGenerico)
            ServicosTemporizadores().backupGenerico(3, CaminhoSistema());
        SugerirBackupExterno();
    }
    if (ZvTempo) ZvTempo->TmRelogio->stop();
    if (ZvDb) FecharSessaoUsuario(NomeModulo.text().trimmed());
}

void SairDoPrograma() {
    EncerrarModulo();
    DesligarTimers();
    dataModuloTempo.reset();
    QCoreApplication::exit(0);
}

namespace {
// Generation of the shutdown under way: a watchdog of an earlier one (a test's) does nothing.
std::atomic<int> geracaoEncerramento{0};
int prazoEncerramentoMs = 3000;
// The signal's own deadline, armed in its handler (an alarm), so a main thread held by a call
// that has not returned yet still ends in time.
volatile std::sig_atomic_t prazoSinalSegundos = 3;
// The signal that ends the program: its exit says so (128 + the signal), as a shell reports it.
volatile std::sig_atomic_t sinalRecebido = SIGTERM;
int CodigoSaidaSinal() { return 128 + int(sinalRecebido); }
// The screens that held typed, unsaved data when the signal came: the audit log names them.
QStringList telasComDigitados;

// Whether what an input or a grid column holds stays out of every record of typed data: a
// secret column of the program's list, by any name it goes by (field, control, title).
bool SegredoNoRegistro(std::initializer_list<QString> nomes) {
    return std::any_of(nomes.begin(), nomes.end(), [](const QString &n) { return ColunaSecreta(n); });
}

// What an input holds, as its user sees it. A password field's content is never read out.
bool ConteudoParaRegistro(const QWidget *w, QString &texto) {
    if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        if (e->echoMode() != QLineEdit::Normal) return false;
        texto = e->text();
    } else if (auto *c = qobject_cast<const QComboBox *>(w)) {
        texto = c->currentText();
    } else if (auto *n = qobject_cast<const QAbstractSpinBox *>(w)) {
        texto = n->text();
    } else if (auto *t = qobject_cast<const QTextEdit *>(w)) {
        texto = t->toPlainText();
    } else if (auto *pt = qobject_cast<const QPlainTextEdit *>(w)) {
        texto = pt->toPlainText();
    } else if (auto *g = qobject_cast<const QAbstractItemView *>(w); g && g->model() && g->currentIndex().isValid()) {
        // A grid: its current row, where the typing was, by column title; empty cells left out.
        QStringList celulas;
        const QModelIndex atual = g->currentIndex();
        for (int c = 0; c < g->model()->columnCount(atual.parent()); ++c) {
            const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
            const QString campo = g->model()->headerData(c, Qt::Horizontal, sql::DatasetModel::FieldNameRole).toString();
            const QString valor = g->model()->index(atual.row(), c, atual.parent()).data().toString();
            if (!valor.trimmed().isEmpty() && !SegredoNoRegistro({campo, titulo}))
                celulas << titulo + QStringLiteral(" = ") + valor;
        }
        texto = celulas.join(QStringLiteral(" / "));
    } else {
        return false;
    }
    return true;
}

// The field a control shows, else the control's own name.
QString NomeDaEntrada(const QWidget *w) {
    if (auto *ligacao = w->findChild<sql::FieldLink *>(QString(), Qt::FindDirectChildrenOnly))
        return ligacao->fieldName();
    return w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
}

// "[Caption] (field: text | ...)" for each open screen holding typed, unsaved data; the audit
// log keeps no semicolon, so none separates.
QStringList TelasComDadosDigitados() {
    QStringList telas;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *f = qobject_cast<ui::ZvForm *>(w);
        if (!f || !f->isVisible() || f->Fechada()) continue;
        bool digitado = false;
        try {
            digitado = f->DadosDigitados();
        } catch (...) {
        }
        if (!digitado) continue;
        QStringList itens;
        for (const ui::EntradaCenso &e : ui::Entradas(f)) {
            QString texto;
            if (!e.controle || !e.dados || !e.digitada || !ConteudoParaRegistro(e.controle, texto)) continue;
            const QString nome = NomeDaEntrada(e.controle);
            if (SegredoNoRegistro({nome, e.controle->objectName()})) continue;  // by its names, too
            itens << nome + QStringLiteral(": ") + texto;
        }
        telas << QLatin1Char('[') +
                     (f->windowTitle().trimmed().isEmpty() ? QLatin1String(f->metaObject()->className())
                                                           : f->windowTitle().trimmed()) +
                     QLatin1Char(']') + (itens.isEmpty() ? QString() : QStringLiteral(" (") + itens.join(QStringLiteral(" | ")) + ')');
    }
    return telas;
}

// The station's own record of an end by signal: written at once, whether or not the server
// answers (it may be the reason the user ended the program), readable by this user alone.
void RegistrarDigitadosNaEstacao(const QStringList &telas) {
    if (telas.isEmpty()) return;
    const QString arquivo = ArquivoDigitadosEncerramento();
    const QByteArray linha = (QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                              QLatin1Char(' ') + ApelidoUsuario + QStringLiteral(": ") + NomeModulo.text().trimmed() +
                              QStringLiteral(" encerrado pelo sistema operacional (sinal %1); dados digitados e não "
                                             "gravados nas telas ")
                                  .arg(int(sinalRecebido)) +
                              telas.join(QStringLiteral(", ")) + QLatin1Char('\n'))
                                 .toUtf8();
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const bool ok = fd >= 0 && ::fchmod(fd, 0600) == 0 && ::write(fd, linha.constData(), size_t(linha.size())) == linha.size();
    if (fd >= 0) ::close(fd);
    std::fprintf(stderr, "zelvar: %s %s\n", ok ? "dados digitados e não gravados registrados em" : "não consegui registrar os dados digitados em",
                 qUtf8Printable(arquivo));
}

// Whether the server answers at all within a short time: a station whose server is down or
// frozen does not wait on it to end.
bool ServidorRespondeLogo(const ConexaoBanco &conexao) {
    QTcpSocket s;
    s.connectToHost(conexao.HostEfetivo(), quint16(conexao.Porta));
    if (!s.waitForConnected(800)) return false;
    // The server speaks first (its greeting): a frozen one accepts the connection but says nothing.
    return s.bytesAvailable() > 0 || s.waitForReadyRead(800);
}

void FecharPorSinal() {
    try {
        if (ZvDb && !ApelidoUsuario.isEmpty() &&
            (ZvDb->Rede.HostEfetivo().startsWith(QLatin1Char('/')) || ServidorRespondeLogo(ZvDb->Rede))) {
            QString texto = QStringLiteral("Saída do Módulo ") + NomeModulo.text() +
                            QStringLiteral(" encerrado pelo sistema operacional");
            if (!telasComDigitados.isEmpty())
                texto += QStringLiteral("; dados digitados e não gravados nas telas ") + telasComDigitados.join(QStringLiteral(", "));
            GravarLog(QStringLiteral("Saída"), texto);
            FecharSessaoUsuario(NomeModulo.text().trimmed());
        }
    } catch (const EAbort &) {
    }
    ++geracaoEncerramento;
    QCoreApplication::exit(CodigoSaidaSinal());
}

// The work in hand ends first: a question up is answered "Não" (closed), a unit of work or a
// nested loop runs to its end; then the session closes from the main loop.
void EncerrarQuandoLivre() {
    if (QThread::currentThread()->loopLevel() > 1 || UnidadeAberta() || QApplication::activeModalWidget() ||
        QApplication::activePopupWidget()) {
        if (QWidget *w = QApplication::activePopupWidget()) w->close();
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) d->reject();
        else if (QWidget *m = QApplication::activeModalWidget()) m->close();
        QTimer::singleShot(50, QCoreApplication::instance(), EncerrarQuandoLivre);
        return;
    }
    FecharPorSinal();
}
}  // namespace

void DefinirPrazoEncerramento(int milissegundos) {
    prazoEncerramentoMs = milissegundos;
    prazoSinalSegundos = std::max(1, (milissegundos + 999) / 1000);
}

// The system ends the program (shutdown, logout, `kill`): the run marker goes, so the next
// start tells of no power failure; nobody answers, so no question is asked; the session closes
// once the work in hand has ended, or is left open when the server does not answer. Should the
// work not end in time, the program ends anyway: an open unit is rolled back by the server.
void EncerrarPorSinal() {
    if (EncerramentoPedido()) return;
    // What is typed is named before any window closes (closing drops it: nobody is there to ask).
    telasComDigitados = TelasComDadosDigitados();
    RegistrarDigitadosNaEstacao(telasComDigitados);
    PedirEncerramento();
    QFile::remove(ArquivoMarcaExecucao());
    DesligarTimers();
    const int geracao = geracaoEncerramento.load();
    std::thread([geracao, prazo = prazoEncerramentoMs, codigo = CodigoSaidaSinal()] {
        std::this_thread::sleep_for(std::chrono::milliseconds(prazo));
        if (geracaoEncerramento.load() == geracao) {
            std::fflush(nullptr);
            ::_exit(codigo);
        }
    }).detach();
    EncerrarQuandoLivre();
}

namespace {
int paresSinal[2] = {-1, -1};
volatile std::sig_atomic_t emLacoPrincipal = 0;
extern "C" void AoReceberSinal(int sinal) {
    sinalRecebido = sinal;
    // Before the event loop runs (the start-up) there is no session to close and nothing
    // would read the byte: the program ends here, as it always did.
    if (!emLacoPrincipal) ::_exit(128 + sinal);
    // The end within the deadline even while the main thread is held by a call (a server that
    // does not answer): the alarm ends the program where the event loop could not.
    ::alarm(unsigned(prazoSinalSegundos));
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(paresSinal[0], &c, 1);
}
extern "C" void AoEsgotarPrazoSinal(int) { ::_exit(128 + int(sinalRecebido)); }
}  // namespace

void MarcarLacoPrincipal(bool ativo) {
    emLacoPrincipal = ativo ? 1 : 0;
    if (!ativo) ::alarm(0);  // the loop ended on its own: no forced end after it
}

void InstalarEncerramentoPorSinal() {
    // The handler only writes a byte; the exit runs in the event loop, where it is safe.
    if (paresSinal[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paresSinal) != 0) return;
    static QSocketNotifier *aviso = nullptr;
    if (!aviso) {
        aviso = new QSocketNotifier(paresSinal[1], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(aviso, &QSocketNotifier::activated, [] {
            char c;
            [[maybe_unused]] const auto n = ::read(paresSinal[1], &c, 1);
            EncerrarPorSinal();
        });
    }
    struct sigaction acao {};
    acao.sa_handler = AoReceberSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (int sinal : {SIGTERM, SIGHUP}) ::sigaction(sinal, &acao, nullptr);
    struct sigaction alarme {};
    alarme.sa_handler = AoEsgotarPrazoSinal;
    sigemptyset(&alarme.sa_mask);
    ::sigaction(SIGALRM, &alarme, nullptr);
}

// ---------------------------------------------------------------- main block

namespace {

// Until the main form and its login arrive, the start-up ends here and says so.
void AvisoSemLogin() {
    std::printf("zelvar: start-up complete (database %s on port %d); the login form is not part of this "
                "build yet\n",
                qPrintable(NomeBancoEmpresa()), PortaServidorLocal());
    std::fflush(stdout);
    auto *janela = new QWidget;
    janela->setObjectName(QStringLiteral("AvisoLogin"));
    janela->setWindowTitle(TituloModulo + QStringLiteral(" - Versão ") + VersaoPrograma);
    auto *caixa = new QVBoxLayout(janela);
    auto *texto = new QLabel(QStringLiteral("O sistema foi iniciado e o banco de dados \"") + NomeBancoEmpresa() +
                                 QStringLiteral("\" está pronto.\nA tela de login ainda não faz parte desta versão."),
                             janela);
    auto *sair = new QPushButton(QStringLiteral("&Sair"), janela);
    caixa->addWidget(texto);
    caixa->addWidget(sair);
    QObject::connect(sair, &QPushButton::clicked, janela, [] { SairDoPrograma(); });
    janela->resize(460, 140);
    janela->show();
    avisoLogin.reset(janela);
}

// The station's own server makes its company's tables once: while the first start makes and
// seeds them, a commit need not wait for the log to reach the disk. The value to give back is
// written in the server's folder before the setting changes, and the file stays until the
// creation has ended: a start cut anywhere (a kill, a crash, a power cut) leaves it, and the next
// start gives the setting back from it and finishes the creation.
QString ArquivoPrimeiraCriacao() { return PastaServidorLocal() + QStringLiteral("/primeiracriacao.pendente"); }

const QString SqlDescarga = QStringLiteral("set global innodb_flush_log_at_trx_commit=");

bool EstacaoComServidorProprio() { return ZvDb && TipoEstacao != QLatin1String("ESTACAO"); }

// The value a file of a cut start holds; 1 (the server's default) when it holds none, cut
// while it was being written.
int ValorArquivoDescarga() {
    QFile f(ArquivoPrimeiraCriacao());
    bool ok = false;
    const int valor = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.read(16)).trimmed().toInt(&ok) : 1;
    return ok && valor >= 0 && valor <= 2 ? valor : 1;
}

// Under the first start's guard: the setting a cut first start left changed is given back and
// its file removed, whatever state the company is in; true when there was such a file (the
// creation it began is to be finished). A value other than 1 is logged.
bool DevolverDescargaPendente() {
    const bool pendente = QFileInfo::exists(ArquivoPrimeiraCriacao());
    if (pendente) {
        const int valor = ValorArquivoDescarga();
        // Given back, the file goes; else it stays for the next start to try again.
        if (ExecutaSql(SqlDescarga + QString::number(valor), &ZvDb->Rede, false)) {
            QFile::remove(ArquivoPrimeiraCriacao());
            GravarLog(QStringLiteral("Aviso"),
                      QStringLiteral("A criação das tabelas da primeira partida foi interrompida; "
                                     "innodb_flush_log_at_trx_commit devolvido a ") +
                          QString::number(valor) + QStringLiteral(" e a criação retomada"));
        }
    }
    const QString atual = RetornaValorSql(QStringLiteral("select @@global.innodb_flush_log_at_trx_commit"), &ZvDb->Rede);
    if (!atual.isEmpty() && atual != QLatin1String("1"))
        qWarning("zelvar: o servidor do banco grava com innodb_flush_log_at_trx_commit=%s: uma queda de energia "
                 "perde o último segundo de gravações",
                 qPrintable(atual));
    return pendente;
}

class DescargaAdiada {
public:
    // Every start of a station with its own server. One start at a time holds the guard: only
    // it reads and writes the file and changes the setting, so another start at once (which
    // makes the tables at the usual durability) never takes its file away, and a start killed
    // anywhere leaves the file for the next start that gets the guard.
    DescargaAdiada() {
        if (!EstacaoComServidorProprio()) return;
        m_guarda = std::make_unique<TravaBanco>(QStringLiteral("primeiracriacao"), 0);
        if (!m_guarda->Obtida()) {
            m_guarda.reset();
            return;
        }
        // A cut first start is to be finished, its tables partly there.
        const bool pendente = DevolverDescargaPendente();
        if (!pendente && ExisteArquivoMySql(ZvDb->Rede, QStringLiteral("select recno from vendedor limit 0"))) {
            m_guarda.reset();
            return;
        }
        m_criando = true;
        bool lido = false;
        int valor = RetornaValorSql(QStringLiteral("select @@global.innodb_flush_log_at_trx_commit"), &ZvDb->Rede)
                        .toInt(&lido);
        // The file also marks the creation under way, read or not the setting.
        const ResultadoExclusivo gravado = GravarArquivoExclusivo(
            ArquivoPrimeiraCriacao(), QByteArray::number(lido ? valor : 1) + '\n', 0600);
        if (gravado == ResultadoExclusivo::Falhou) return;  // without the file, the setting stays
        m_arquivo = true;
        // A cut start's file that could not be given back: its value is the one to give back
        // (this start would read the 0 it set).
        if (gravado == ResultadoExclusivo::JaExistia) valor = ValorArquivoDescarga();
        else if (!lido) return;
        m_antes = valor;
        if (ExecutaSql(SqlDescarga + QLatin1Char('0'), &ZvDb->Rede, false)) m_mudou = true;
    }
    // The creation, the seeding and the first structure pass have ended.
    void Concluir() { m_concluida = true; }
    bool Criando() const { return m_criando; }
    ~DescargaAdiada() {
        if (!ZvDb) return;
        const bool devolvido = !m_mudou || ExecutaSql(SqlDescarga + QString::number(m_antes), &ZvDb->Rede, false);
        if (m_arquivo && m_concluida && devolvido) QFile::remove(ArquivoPrimeiraCriacao());
    }
    DescargaAdiada(const DescargaAdiada &) = delete;
    DescargaAdiada &operator=(const DescargaAdiada &) = delete;

private:
    std::unique_ptr<TravaBanco> m_guarda;
    bool m_criando = false, m_arquivo = false, m_mudou = false, m_concluida = false;
    int m_antes = 1;
};

// A company database without its tables (the first start, or one cut half-way): the whole
// catalogue is created before the network settings are read, as the unattended structure pass
// would; what a cut start made already is kept.
void PrimeiraEstrutura(bool criando) {
    const ServicosCatalogoEstrutura &catalogo = CatalogoEstrutura();
    if (!ZvDb || !catalogo.existe || !catalogo.existe() || !catalogo.definicoes ||
        (!criando && ExisteArquivoMySql(ZvDb->Rede, QStringLiteral("select recno from vendedor limit 0"))))
        return;
    // The longest step of a first start: the gauge counts its tables instead of standing full.
    const int maximo = splash ? splash->Gauge->Maximo() : 0, posicao = splash ? splash->Gauge->Posicao() : 0;
    // The count lets the window system run between tables: the splash takes no command meanwhile.
    std::optional<ui::TrabalhoEmCurso> trabalho;
    if (splash) trabalho.emplace(splash.get());
    CriarCatalogoContando(catalogo.definicoes(), splash ? splash->Gauge : nullptr, Legenda);
    if (splash) {
        splash->Gauge->DefinirMaximo(maximo);
        splash->Gauge->DefinirPosicao(posicao);
    }
}

}  // namespace

void InstalarServicosInicio() {
    Servicos().Passo = [] {
        if (splash) splash->Gauge->Avancar();
        QCoreApplication::processEvents();
    };
    Servicos().LegendaSplash = [](const QString &texto) {
        if (splash) splash->Legenda->setText(texto);
    };
    Servicos().LeIpLocal = LeIpLocal;
    Servicos().CriarFundo = [](const QString &nome) {
        if (!frmFundo) frmFundo = std::make_unique<TFrmFundo>();
        if (splash) {
            splash->Fundo = frmFundo->Figura(nome);
            splash->update();
        }
    };
    Servicos().CriarSubPasta = [] { TFrmIcones().CriarSubPasta(); };
    Servicos().CriarIcones = [] { TFrmIcones().CriarIcones(); };
    Servicos().CriarConexoes = [] {
        dataModuloDb = std::make_unique<TZvDb>();
        ApontarServidorLocal(*dataModuloDb);
    };
    Servicos().CriarTempo = [](bool ligarTm14) {
        dataModuloTempo = std::make_unique<TZvTempo>();
        dataModuloTempo->DataModuleCreate();
        if (ligarTm14) dataModuloTempo->Tm14->start();
    };
    Servicos().Encerrar = [](int codigo) { EncerrarPrograma(codigo); };
    Servicos().VersaoSplash = [] { return ObterVersaoPrograma(); };
    ServicosIniciar().temporizadorAlerta = [] {
        if (ZvTempo) ZvTempo->TempoAlertaTimer();
    };
    Ganchos().desligarTimers = DesligarTimers;
    Ganchos().abrirConfiguracaoMySql = AbrirConfiguracaoMySql;
    ServicosConfig().LigarTempoMemoria = [] {
        if (ZvTempo) ZvTempo->TempoMemoria->start();
    };
}

int ExecutarPrograma(QApplication &app) {
    const QStringList argumentos = app.arguments();
    ParametroInicial = argumentos.value(1);
    InstalarServicosInicio();
    InstalarEncerramentoPorSinal();
    try {
        // 1. Title and splash.
        QCoreApplication::setApplicationName(TituloModulo);
        splash = std::make_unique<SplashInicio>();
        Legenda(QLatin1Char(' ') + TituloModulo + QLatin1Char(' ') + ObterVersaoPrograma());
        splash->show();
        splash->Gauge->DefinirPosicao(2);
        QCoreApplication::processEvents();
        // 2. The main form arrives with the main shell; nothing to create here yet.
        // 3. The settings holder.
        variaveis = std::make_unique<TVariaveis>();
        variaveis->FormCreate();
        // 4. Identity: connects the program to its databases.
        DefinirIdentidade();
        // 5. The schema catalogue and its start-up checks.
        Legenda(QLatin1Char(' ') + TituloModulo + QStringLiteral(" - Versão ") + VersaoPrograma +
                QStringLiteral(" [Arquivos]"));
        // What this start creates, the structure pass that follows it need not compare again.
        struct Lembrar {
            Lembrar() { LembrarTabelasCriadas(true); }
            ~Lembrar() { LembrarTabelasCriadas(false); }
        } lembrar;
        std::optional<DescargaAdiada> descarga;
        descarga.emplace();
        if (CatalogoEstrutura().criar) {
            // The core tables of a first start, each made with its indexes in one change.
            struct Agrupar {
                Agrupar() { AgruparIndices(true); }
                ~Agrupar() { AgruparIndices(false); }
            } agrupar;
            CatalogoEstrutura().criar();
        }
        PrimeiraEstrutura(descarga->Criando());
        // 6-7.
        ApagarArquivosAtualizacao();
        variaveis->SetConfiguracaoGlobal();
        // 9. What the main form runs when it is first shown.
        if (ModoNuvem.isEmpty()) {
            VerificarVersaoConfiguracao(VersaoPrograma, TabelaConfigGrl, NomeVariavelVersaoConfig.text(),
                                        QStringLiteral("configversao"), NomeVariavelVersaoRede.text(), 550,
                                        QStringLiteral("N"));
            if (ServicosIniciar().atualizarEstrutura) ServicosIniciar().atualizarEstrutura();
        }
        // Seals of earlier versions sealed again where they stand, once, before anything reads them.
        if (ZvDb) ResselarSelosAntigos(ZvDb->Rede);
        LembrarTabelasCriadas(false);
        descarga->Concluir();
        descarga.reset();
        splash.reset();
        // 10. The login screen: the clock starts with it.
        DesligarTimers();
        if (ZvTempo) {
            ZvTempo->TmRelogio->start();
            ZvTempo->TmRelogioTimer();
        }
        if (ServicosIniciar().mostrarLogin) ServicosIniciar().mostrarLogin();
        else AvisoSemLogin();
    } catch (const EAbort &) {
        std::fprintf(stderr, "zelvar: start-up cancelled\n");
        return 1;
    }
    // 8. The event loop.
    MarcarLacoPrincipal(true);
    const int codigo = app.exec();
    MarcarLacoPrincipal(false);
    avisoLogin.reset();
    if (CatalogoEstrutura().liberar) CatalogoEstrutura().liberar();
    dataModuloTempo.reset();
    variaveis.reset();
    frmFundo.reset();
    dataModuloDb.reset();
    return codigo;
}

}  // namespace zv
