#pragma once
// The data module that owns every database connection, and the routines that point the
// connections at their databases from the start-up folder, the station role and the
// settings files, and that connect with retries.
#include "database/arquivosbanco.h"
#include "database/conexaobanco.h"

#include <QtCore/QString>

namespace zv {

class TZvDb {
public:
    TZvDb();
    ~TZvDb();  // DataModuleDestroy
    TZvDb(const TZvDb &) = delete;
    TZvDb &operator=(const TZvDb &) = delete;

    // Where this machine's server and the shared server listen: "localhost" and 3306.
    // The program's own local server and the tests point them elsewhere.
    void DefinirServidor(const QString &hostLocal, int porta);

    void CarregaSenha();  // reads both settings files and points the main connections by role
    void LerIP();         // zelvar.ini -> IpServidor, TipoEstacao
    void LerSenha();      // zelsql.ini -> the credential globals
    void RedeAfterConnect();
    [[noreturn]] void FecharModulo();  // timers off, run marker deleted, program ended
    void CargaHostVostin();
    void DataModuleDestroy();

    // Per-machine configuration tables (core/tabelasmaquina.cpp).
    void CriaConfigVersao(ConexaoBanco *conexao = nullptr);
    void CriaConfigMaq(ConexaoBanco *conexao = nullptr);
    void EfetivaCriacaoConfigLocal();
    void CriaMaqCfGrlBlob(ConexaoBanco *conexao = nullptr);

    ConexaoBanco Rede{QStringLiteral("Rede")};
    ConexaoBanco RedeTmp{QStringLiteral("RedeTmp")};
    ConexaoBanco Local{QStringLiteral("Local")};
    ConexaoBanco Tmp{QStringLiteral("Tmp")};
    ConexaoBanco zCriar{QStringLiteral("zCriar")};
    ConexaoBanco zComparador{QStringLiteral("zComparador")};
    ConexaoBanco ArqCaptura{QStringLiteral("ArqCaptura")};
    ConexaoBanco Google{QStringLiteral("Google")};  // the maker's central database
    ConexaoBanco Net{QStringLiteral("Net")};
    ConexaoBanco ConexaoBrisol{QStringLiteral("ConexaoBrisol")};
    ConexaoBanco Enterprize{QStringLiteral("Enterprize")};
    ConexaoBanco Veziza{QStringLiteral("Veziza")};
    ConexaoBanco Viravo{QStringLiteral("Viravo")};
    ConexaoBanco SoNuvem{QStringLiteral("SoNuvem")};
    ConexaoBanco SoLocal{QStringLiteral("SoLocal")};
    ConexaoBanco zReplicacao{QStringLiteral("zReplicacao")};
    ConexaoBanco Cliente{QStringLiteral("Cliente")};
    ConexaoBanco Desktop{QStringLiteral("Desktop")};
};

// The one data module, from its creation to the end of the program.
extern TZvDb *ZvDb;
// The shared company database; none before the data module exists.
inline ConexaoBanco *Rede() { return ZvDb ? &ZvDb->Rede : nullptr; }

// The server address of zelvar.ini: "host", or "host:port" ("[v6 address]:port" for IPv6).
// The port is 3306 when the address names none.
QString HostServidorRede(const QString &endereco);
int PortaServidorRede(const QString &endereco);
// An address the user typed: a host, and after ':' (an IPv6 host in brackets) a port of digits
// from 1 to 65535. A port with letters is refused, not read as the default.
bool EnderecoServidorValido(const QString &endereco);
// A port typed into a field: digits only, 1 to 65535.
bool PortaValida(const QString &texto);

// Workstation only: points Rede and RedeTmp at the server and proves that Rede connects.
void TestaConexaoRede();
// Why a connection to the network's server failed, in Portuguese, naming its address: nobody
// answers, something that is no database server answers, or the server refused (the login,
// or the company's database), with the server's own words at the end.
QString MotivoFalhaServidorRede(const ConexaoBanco &conexao);
// Once a run, when zelvar.ini exists: connects Local to this machine's copy of the database.
void ConectaBancoLocal(const QString &rotulo = QString());
// Up to 9 connect attempts 1 s apart (3 when nothing answers at the address); the last error
// text, empty when connected.
QString ConectaComTentativas(ConexaoBanco &conexao);
// Connects with retries and asks whether to go on; empty when connected, "erro" when the
// user gave up. The first question of an outage answers "SIM" by itself after 5 seconds, the
// later ones wait for the user (ContagemReconexao); an unattended machine stops asking once
// LimiteEsperaConexao of waiting has gone by without a connect. A server that took a
// connection and said nothing is not sent another until it speaks (NotarServidorCalado).
// The question speaks of the server not answering, in plain words; the statement goes to the
// program's output only.
QString ConectaMySql(ConexaoBanco &conexao, const QString &rotulo, const QString &sql = QString());
// Whether the user answered "Não" to the question during the action under way: until the
// user's next key or click, ConectaMySql gives "erro" at once, so the action stops there.
bool DesistiuDeConectar();
// The countdown of a question "Devo continuar tentando ?": 5 seconds for the first of an
// outage, none (the user answers) for the later ones, until a connect works again or a new
// action begins.
int ContagemReconexao();
// The server at host:porta took a connection and did not answer (stopped, or a call on it was
// given up): one connection of its own is left waiting for its greeting, and no other connect
// is tried there until that greeting (or a refusal) comes; so a stalled server finds one
// connection of this station queued, not one per try.
void NotarServidorCalado(const QString &host, int porta);
// The user gave up the action under way (as that "Não"): until the next key or click.
void Desistir();
// A new action, as at the user's next key or click: the "Não" and the timers' pause are
// forgotten. Tests call it at the end of each script of answers.
void EsquecerDesistencia();
// ConectaMySql for an action, with a second series when the first gave up by itself; the
// user's "Não" ends the attempts at once. True when connected.
bool ConectarParaAcao(ConexaoBanco &conexao, const QString &rotulo, const QString &sql = QString());
// While one lives, the work is a timer's (the messenger, the clock): a server that does not
// answer is tried once, without pauses or questions, and then left alone for 30 seconds.
class ConsultaDeFundo {
public:
    ConsultaDeFundo();
    ~ConsultaDeFundo();
    ConsultaDeFundo(const ConsultaDeFundo &) = delete;
    ConsultaDeFundo &operator=(const ConsultaDeFundo &) = delete;
};
bool EmConsultaDeFundo();
// A timer's call gave up on a server that did not answer: the timers' work leaves it alone for
// the same pause as after a connect that failed.
void PausarConsultasDeFundo();
void CopiaConexaoRede(ConexaoBanco &conexao);

// Waiting allowed across one outage (connect pauses and countdowns), in milliseconds;
// counted from the first failed connect and cleared by the next connect that works.
extern int LimiteEsperaConexao;

}  // namespace zv
