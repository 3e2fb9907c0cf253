/*
 * Drives the writing of the whole file: it owns the block writers, passes options and period on to
 * them, and writes the blocks in the order 0, B, C, D, E, G, H, K, 1, 9. Each block step first
 * makes sure that the block before it is written, so asking for a late block pulls in the earlier
 * ones. Block 0 is the end of that chain and needs IniciaGeracao to have run. Closing a block
 * turns its line tallies into 9900 entries, which block 9 writes last. Output goes to a temporary
 * file that is renamed to the target only when complete, and GravarArquivo resets everything
 * afterwards, on success or failure.
 */
#include "sped/writer/ZvSpedFiscal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstdio>

namespace zv::sped {

namespace {

// The start-up folder: $ZELVAR_HOME when set, else the folder of the running program.
QString PastaDoPrograma() {
    // An empty variable counts as unset. Without an application object there is no program folder
    // to ask for, so the current folder is used.
    const QString home = qEnvironmentVariable("ZELVAR_HOME");
    if (!home.isEmpty()) return home;
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

}  // namespace

// Passes the entries of one block on to the 9900 list and remembers their codes, so that
// FecharBloco can tell which written registers the block did not declare.
class TZvSPEDFiscal::Contagem : public TZvContagem9900 {
public:
    explicit Contagem(TZvSPEDFiscal &componente) : m_componente(componente) {}
    void Adicionar(const QString &registro, int quantidade) override {
        m_componente.AdicionarRegistro9900(registro, quantidade);
        m_informados << registro;
    }
    bool Informado(const QString &registro) const { return m_informados.contains(registro); }

private:
    TZvSPEDFiscal &m_componente;
    QStringList m_informados;
};

TZvSPEDFiscal::TZvSPEDFiscal(QObject *owner) : QObject(owner) {
    m_txt.SetLinhasBuffer(1000);
    m_bloco0 = std::make_unique<TBloco_0>();
    m_bloco1 = std::make_unique<TBloco_1>();
    m_blocoB = std::make_unique<TBloco_B>();
    m_blocoC = std::make_unique<TBloco_C>(this);
    m_blocoD = std::make_unique<TBloco_D>();
    m_blocoE = std::make_unique<TBloco_E>();
    m_blocoG = std::make_unique<TBloco_G>();
    m_blocoH = std::make_unique<TBloco_H>();
    m_blocoK = std::make_unique<TBloco_K>();
    m_bloco9 = std::make_unique<TBloco_9>();
    // Block 0 must exist before this loop. Block 9 is not a TBlocoEFD and takes no part in it.
    for (TBlocoEFD *bloco : std::initializer_list<TBlocoEFD *>{m_bloco0.get(), m_bloco1.get(), m_blocoB.get(),
                                                               m_blocoC.get(), m_blocoD.get(), m_blocoE.get(),
                                                               m_blocoG.get(), m_blocoH.get(), m_blocoK.get()})
        bloco->Bloco_0 = m_bloco0.get();
    m_path = PastaDoPrograma();
    // File names are made by plain concatenation with m_path, so it must end in a slash.
    if (!m_path.endsWith(u'/')) m_path += u'/';
    // The setters go through Blocos() and dereference every writer, so they may run only once all
    // ten exist.
    SetDelimitador(QStringLiteral("|"));
    SetReplaceDelimitador(false);
    SetCurMascara(QStringLiteral("#0.00"));
    SetTrimString(true);
    m_eventsBloco0 = new TEventsBloco_0(this);
    m_eventsBlocoB = new TEventsBloco_B(this);
    m_eventsBlocoD = new TEventsBloco_D(this);
    m_eventsBlocoE = new TEventsBloco_E(this);
}

TZvSPEDFiscal::~TZvSPEDFiscal() = default;

// All writers, block 9 included, for steps where order does not matter; block 1 comes second here
// but is next to last in the file.
std::vector<TZvSPED *> TZvSPEDFiscal::Blocos() const {
    return {m_bloco0.get(), m_bloco1.get(), m_blocoB.get(), m_blocoC.get(), m_blocoD.get(),
            m_blocoE.get(), m_blocoG.get(), m_blocoH.get(), m_blocoK.get(), m_bloco9.get()};
}

// --- options ---------------------------------------------------------------------------------

void TZvSPEDFiscal::SetPath(const QString &pasta) {
    // A folder of blanks only would become the root folder.
    const QString limpa = pasta.trimmed();
    if (limpa.isEmpty()) throw EZvSPEDFiscalException(QStringLiteral("Campo não pode ser vazio!"));
    m_path = limpa.endsWith(u'/') ? limpa : limpa + u'/';
}

// A name with a folder is split at its last slash: "/tmp/efd.txt" sets the name "efd.txt" and the
// path "/tmp/". The slash stays in the folder part, so "/efd.txt" gives "/" and not an empty path.
// A name without a slash leaves the path alone.
void TZvSPEDFiscal::SetArquivo(const QString &nome) {
    if (nome == m_arquivo) return;
    const qsizetype barra = nome.lastIndexOf(u'/');
    m_arquivo = nome.mid(barra + 1);
    if (barra >= 0) SetPath(nome.left(barra + 1));
}

void TZvSPEDFiscal::SetDelimitador(const QString &delimitador) {
    // Checked before anything is stored, so a refused value leaves the component and the blocks as
    // they were.
    if (delimitador.isEmpty()) throw EZvSPEDFiscalException(QStringLiteral("Campo não pode ser vazio!"));
    m_delimitador = delimitador;
    // Each writer keeps its own setting, so a change here has to reach all of them.
    for (TZvSPED *bloco : Blocos()) bloco->Delimitador = delimitador;
}

void TZvSPEDFiscal::SetReplaceDelimitador(bool valor) {
    m_replaceDelimitador = valor;
    for (TZvSPED *bloco : Blocos()) bloco->SetReplaceDelimitador(valor);
}

void TZvSPEDFiscal::SetTrimString(bool valor) {
    m_trimString = valor;
    for (TZvSPED *bloco : Blocos()) bloco->TrimString = valor;
}

void TZvSPEDFiscal::SetCurMascara(const QString &mascara) {
    if (mascara.isEmpty())
        throw EZvSPEDFiscalException(QStringLiteral("Campo não pode ser vazio! Para deixar sem mascara digite #"));
    m_curMascara = mascara;
    for (TZvSPED *bloco : Blocos()) bloco->CurMascara = mascara;
}

void TZvSPEDFiscal::SetOnError(const TErrorEvent &evento) {
    m_onError = evento;
    // The file object reports errors of its own, such as the period checks, so it needs the event
    // as well as the blocks.
    m_txt.OnError = evento;
    for (TZvSPED *bloco : Blocos()) bloco->OnError = evento;
}

void TZvSPEDFiscal::SetDT_INI(TDateTime data) {
    m_dtIni = data;
    for (TZvSPED *bloco : Blocos()) bloco->DT_INI = data;
    // Register 0000 carries the period as data, apart from the date each writer uses for its own
    // decisions.
    m_bloco0->ObterRegistro0000()->DT_INI = data;
}

void TZvSPEDFiscal::SetDT_FIN(TDateTime data) {
    m_dtFin = data;
    for (TZvSPED *bloco : Blocos()) bloco->DT_FIN = data;
    m_bloco0->ObterRegistro0000()->DT_FIN = data;
}

// Kept in the target's folder, so the final rename does not have to cross file systems.
QString TZvSPEDFiscal::NomeArquivoTemporario() const { return m_path + m_arquivo + QStringLiteral(".tmp"); }

QString TZvSPEDFiscal::NomeArquivoPorcoes() const { return m_path + m_arquivo + QStringLiteral(".c.tmp"); }

// --- generation ------------------------------------------------------------------------------

void TZvSPEDFiscal::IniciaGeracao() {
    // A portion may have started the run already; a second start would empty the file and lose the
    // lines written so far.
    if (m_geracaoIniciada) return;
    // Zero stands for a date not given. These checks come before any file is touched.
    if (m_dtIni == 0)
        throw EZvSPEDFiscalException(QStringLiteral("Informe a data inicial das informações contidas no arquivo!"));
    if (m_dtFin == 0)
        throw EZvSPEDFiscalException(QStringLiteral("Informe a data final das informações contidas no arquivo!"));
    if (m_arquivo.trimmed().isEmpty() || m_path.trimmed().isEmpty())
        throw EZvSPEDFiscalException(QStringLiteral("Caminho ou nome do arquivo não informado!"));

    m_txt.SetNomeArquivo(NomeArquivoTemporario());
    m_txt.ReiniciarArquivo();
    // A portions file left behind by an earlier run must not end up in this one.
    QFile::remove(NomeArquivoPorcoes());
    m_porcoesBlocoC = false;
    for (TZvSPED *bloco : std::initializer_list<TZvSPED *>{m_bloco0.get(), m_blocoB.get(), m_blocoC.get(),
                                                           m_blocoD.get(), m_blocoE.get(), m_blocoG.get(),
                                                           m_blocoH.get(), m_blocoK.get(), m_bloco1.get(),
                                                           m_bloco9.get()}) {
        // All blocks write to the same temporary file, each through its own pending lines, so a
        // block has to flush before the next one starts.
        bloco->SetNomeArquivo(m_txt.NomeArquivo());
        bloco->SetLinhasBuffer(m_txt.LinhasBuffer());
        bloco->BlocoGravado = false;
        bloco->DescartarLinhasPendentes();
        bloco->ZerarContagem();
    }

    const QDate inicio = DataDeDias(m_dtIni), fim = DataDeDias(m_dtFin);
    // The period is meant to cover whole months, for instance 01/02/2024 to 29/02/2024;
    // daysInMonth takes care of leap years.
    m_txt.Verificar(inicio.day() == 1,
                    QStringLiteral("CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês "
                                   "informado!"));
    m_txt.Verificar(m_dtFin >= m_dtIni,
                    QStringLiteral("CHECAGEM INICIAL: A data final deve se maior que a data inicial!"));
    m_txt.Verificar(fim.day() == fim.daysInMonth(),
                    QStringLiteral("CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês "
                                   "informado!"));

    for (TBlocoEFD *bloco : std::initializer_list<TBlocoEFD *>{m_bloco0.get(), m_bloco1.get(), m_blocoB.get(),
                                                               m_blocoC.get(), m_blocoD.get(), m_blocoE.get(),
                                                               m_blocoG.get(), m_blocoH.get(), m_blocoK.get()})
        bloco->QuantidadeLinhas() = 0;
    m_bloco9->Registro9990()->QTD_LIN_9 = 0;
    m_bloco9->Registro9999()->QTD_LIN = 0;
    // Entries are appended as blocks close, so the list has to start empty.
    m_bloco9->Registro9900()->Clear();
    // Set last: when a step above raises, the run does not count as started and the next call
    // begins again.
    m_geracaoIniciada = true;
}

// Frees the records of every block and forgets the run, so the next generation needs its data
// filled in again. After a complete run the temporary file has already been renamed, and the
// removal below finds nothing.
void TZvSPEDFiscal::Reiniciar() {
    for (TZvSPED *bloco : Blocos()) bloco->ReiniciarRegistros();
    m_txt.DescartarLinhasPendentes();
    if (m_porcoesBlocoC) {
        m_blocoC->SetNomeArquivo(QString());  // closes the portions' file before it goes
        QFile::remove(NomeArquivoPorcoes());
        m_porcoesBlocoC = false;
    }
    // A run stopped half-way leaves no part of its file beside the last complete one.
    if (m_geracaoIniciada && !m_txt.NomeArquivo().isEmpty()) QFile::remove(m_txt.NomeArquivo());
    m_geracaoIniciada = false;
}

void TZvSPEDFiscal::GravarArquivo() {
    auto finalizar = [this] { Reiniciar(); };
    // Both ways out go through Reiniciar. On failure the temporary file is removed once more,
    // because Reiniciar leaves it in place when the run had not been marked as started.
    try {
        IniciaGeracao();
        EscreverBloco0();
        EscreverBlocoB();
        EscreverBlocoC(true);
        EscreverBlocoD();
        EscreverBlocoE();
        EscreverBlocoG();
        EscreverBlocoH();
        EscreverBlocoK();
        EscreverBloco1();
        EscreverBloco9();
    } catch (...) {
        finalizar();
        // The incomplete file never takes the target's place.
        if (!m_txt.NomeArquivo().isEmpty()) QFile::remove(m_txt.NomeArquivo());
        throw;
    }
    finalizar();
}

void TZvSPEDFiscal::AdicionarRegistro9900(const QString &registro, int quantidade) {
    TRegistro9900 *item = m_bloco9->Registro9900()->CriarItem();
    item->REG_BLC = registro;
    item->QTD_REG_BLC = quantidade;
}

void TZvSPEDFiscal::FecharBloco(TBlocoEFD &bloco) {
    // Closed first, so that every entry takes the lines as written, its write events included.
    bloco.WriteEncerramento();
    // One collector per block: the codes it remembers are compared only with this block's own
    // lines.
    Contagem contagem(*this);
    bloco.ContarRegistros(contagem);
    // Codes the block does not declare (lines a write event added), then the closing line.
    const QString encerramento = bloco.Bloco() + QStringLiteral("990");
    // The closing code is held back here and added after the loop, which keeps it last among the
    // block's entries.
    for (const TZvTXTClass::TLinhasRegistro &r : bloco.LinhasPorRegistro())
        if (r.Registro != encerramento && !contagem.Informado(r.Registro)) contagem.Adicionar(r.Registro, r.Quantidade);
    contagem.AdicionarSeMaiorQueZero(encerramento, bloco.LinhasDoRegistro(encerramento));
}

// Writes one block from opening to closing line; a first date of 0 means that the block has no
// starting period. With 01/01/2016 given, a period starting on 01/12/2015 gets no line of the
// block, not even its opening register.
void TZvSPEDFiscal::EscreverBloco(TBlocoEFD &bloco, TDateTime primeiraData) {
    // A block that did not exist yet in the period writes nothing and is not counted.
    if (primeiraData != 0 && bloco.DT_INI < primeiraData) {
        bloco.DescartarLinhasPendentes();
        bloco.ZerarContagem();
        // Marked as written all the same, so the blocks after it do not ask for it again.
        bloco.BlocoGravado = true;
        return;
    }
    bloco.WriteAbertura();
    FecharBloco(bloco);
    // Flushed after closing, so the file holds the whole block before the next one adds lines.
    bloco.GravarLinhas();
    bloco.DescartarLinhasPendentes();
    bloco.BlocoGravado = true;
}

void TZvSPEDFiscal::EscreverBloco0() {
    // Every step returns at once for a block already written, so the steps may be called singly or
    // through GravarArquivo.
    if (m_bloco0->BlocoGravado) return;
    if (!m_geracaoIniciada)
        throw EZvSPEDFiscalException(QStringLiteral("Métodos \"IniciaGeracao\" não foi executado"));
    EscreverBloco(*m_bloco0, 0);
}

void TZvSPEDFiscal::EscreverBlocoB() {
    if (m_blocoB->BlocoGravado) return;
    if (!m_bloco0->BlocoGravado) EscreverBloco0();
    EscreverBloco(*m_blocoB, Dias(2019, 1, 1));
}

// Tests the same values that IniciaGeracao requires, without raising, so a caller can ask before
// it starts a portion.
bool TZvSPEDFiscal::PodeEscreverPorcoes() const {
    return m_dtIni != 0 && m_dtFin != 0 && !m_arquivo.trimmed().isEmpty() && !m_path.trimmed().isEmpty();
}

// Writes the block C records gathered so far while the run goes on. With block B already in the
// file they go straight there and the block stays open. Otherwise blocks 0 and B still have to
// come first, so the lines wait in a file of their own.
void TZvSPEDFiscal::EscreverPorcaoBlocoC() {
    // Has to come first: it sets the block's file name and clears the portions flag, which would
    // undo the steps below.
    IniciaGeracao();
    TBloco_C &bloco = *m_blocoC;
    if (bloco.BlocoGravado || bloco.RegistroAbertura().IND_MOV == imSemDados) return;
    if (m_blocoB->BlocoGravado) {
        EscreverBlocoC(false);
        return;
    }
    bloco.SetNomeArquivo(NomeArquivoPorcoes());
    m_porcoesBlocoC = true;
    bloco.WriteAbertura();
    bloco.GravarLinhas();
    bloco.DescartarLinhasPendentes();
    // Pointed back at the main file once the portion has been flushed to its own.
    bloco.SetNomeArquivo(m_txt.NomeArquivo());
}

// The portions written so far follow block B in the file.
void TZvSPEDFiscal::AnexarPorcoesBlocoC() {
    if (!m_porcoesBlocoC) return;
    AnexarArquivo(NomeArquivoPorcoes(), m_txt.NomeArquivo());
    // Cleared so that a later call for block C does not append the same lines twice.
    m_porcoesBlocoC = false;
}

// Writes what block C holds now; with fecha false the block stays open for further calls, and its
// closing line and 9900 entries wait for the last one.
void TZvSPEDFiscal::EscreverBlocoC(bool fecha) {
    TBloco_C &bloco = *m_blocoC;
    if (bloco.BlocoGravado) return;
    if (!m_blocoB->BlocoGravado) EscreverBlocoB();
    // Block B is flushed by now and the new lines of C are not yet written, so the earlier
    // portions land between them.
    AnexarPorcoesBlocoC();
    bloco.SetNomeArquivo(m_txt.NomeArquivo());
    bloco.WriteAbertura();
    // Without data there is nothing to continue, so the block closes at once.
    if (bloco.RegistroAbertura().IND_MOV == imSemDados) fecha = true;
    if (fecha) FecharBloco(bloco);
    bloco.GravarLinhas();
    bloco.DescartarLinhasPendentes();
    bloco.BlocoGravado = fecha;
}

void TZvSPEDFiscal::EscreverPorcaoBlocoD() {
    // May be the first call of the run, so it starts the generation itself.
    IniciaGeracao();
    if (m_blocoD->BlocoGravado) return;
    m_blocoD->EscreverPorcao(m_path + m_arquivo + QStringLiteral(".d"));
}

void TZvSPEDFiscal::EscreverBlocoD() {
    if (m_blocoD->BlocoGravado) return;
    // Closes block C for good, even when it was left open by portions.
    if (!m_blocoC->BlocoGravado) EscreverBlocoC(true);
    EscreverBloco(*m_blocoD, 0);
}

void TZvSPEDFiscal::EscreverBlocoE() {
    if (m_blocoE->BlocoGravado) return;
    if (!m_blocoD->BlocoGravado) EscreverBlocoD();
    EscreverBloco(*m_blocoE, 0);
}

void TZvSPEDFiscal::EscreverBlocoG() {
    if (m_blocoG->BlocoGravado) return;
    if (!m_blocoE->BlocoGravado) EscreverBlocoE();
    EscreverBloco(*m_blocoG, Dias(2011, 1, 1));
}

void TZvSPEDFiscal::EscreverBlocoH() {
    if (m_blocoH->BlocoGravado) return;
    if (!m_blocoG->BlocoGravado) EscreverBlocoG();
    EscreverBloco(*m_blocoH, 0);
}

void TZvSPEDFiscal::EscreverBlocoK() {
    if (m_blocoK->BlocoGravado) return;
    if (!m_blocoH->BlocoGravado) EscreverBlocoH();
    // The start of the period decides, so one beginning on 01/01/2016 already has the block.
    EscreverBloco(*m_blocoK, Dias(2016, 1, 1));
}

void TZvSPEDFiscal::EscreverBloco1() {
    if (m_bloco1->BlocoGravado) return;
    if (!m_blocoK->BlocoGravado) EscreverBlocoK();
    EscreverBloco(*m_bloco1, 0);
}

void TZvSPEDFiscal::EscreverBloco9() {
    TBloco_9 &bloco = *m_bloco9;
    if (bloco.BlocoGravado) return;
    if (!m_bloco1->BlocoGravado) EscreverBloco1();

    // The closing register counts itself through its own entries, so those for block 9 are added
    // by hand; they must all exist before WriteRegistro9900.
    AdicionarRegistro9900(QStringLiteral("9001"), 1);
    bloco.WriteRegistro9001();
    // The 9900 entry counts every 9900 line, its own and those of 9990 and 9999 included.
    AdicionarRegistro9900(QStringLiteral("9900"), bloco.Registro9900()->Count() + 1 + 2);
    AdicionarRegistro9900(QStringLiteral("9990"), 1);
    AdicionarRegistro9900(QStringLiteral("9999"), 1);
    bloco.WriteRegistro9900();
    bloco.WriteRegistro9990();

    // Every line of the file, 9999 included; a block left out of the period has none.
    int total = 1;
    for (const TZvSPED *b : Blocos()) total += b->LinhasAceitas();
    bloco.Registro9999()->QTD_LIN = total;
    bloco.WriteRegistro9999();
    bloco.GravarLinhas();
    bloco.DescartarLinhasPendentes();
    bloco.BlocoGravado = true;

    // Complete: the file takes the target's place in one step.
    const QString destino = m_path + m_arquivo;
    // The last lines must be flushed by now. A failed rename raises, and GravarArquivo then
    // removes the temporary file.
    if (std::rename(QFile::encodeName(m_txt.NomeArquivo()).constData(), QFile::encodeName(destino).constData()) != 0)
        throw EZvArquivoErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(destino));
}

}  // namespace zv::sped
