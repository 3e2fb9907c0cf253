#pragma once
// The schema catalogue: one definition per table. Each definition declares its columns, has
// the engine create or upgrade the table, adds its indexes, seeds an empty table and runs its
// repairs; it can be called at any time, as often as needed. The single instance GenericoDb is
// made at start-up after the settings holder.
//
// The definitions are declared by business area in the decl_*.inc fragments below, and listed
// with their table, kind, groups and column count in the area's Definicoes*() table, which the
// structure driver and the tests walk.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <span>

namespace zv {

class ConexaoBanco;
class TGenericoDb;

namespace sql {
class Dataset;
class Field;
}  // namespace sql

using CriaTabela = void (TGenericoDb::*)(ConexaoBanco *conexao);

// One table of the catalogue. A definition that makes two tables appears twice.
struct DefinicaoTabela {
    const char *metodo;  // "CriaVendedor"
    const char *tabela;  // as declared; per-machine tables by their base name
    const char *tipo;    // "rede", "redetmp", "tmp" or "local"
    const char *grupos;  // groups of the structure driver, comma-separated ("Básico", "tmp", "maq",
                         // "Produção", "Sindicato", "Pet", "Clínica", "Cindora"); "" when no caller
    int colunas;         // columns declared
    CriaTabela cria;
    bool porMaquina = false;  // the table is base + machine code
};

class TGenericoDb {
public:
    TGenericoDb();
    ~TGenericoDb();
    TGenericoDb(const TGenericoDb &) = delete;
    TGenericoDb &operator=(const TGenericoDb &) = delete;

    // Start-up checks of the core tables, run by the constructor's caller once the module exists.
    void DataModuleCreate();
    // The old rights text of one user (vendedor.id_vendedor) into vensenblob rows; a right
    // that has its row already is left alone.
    void TransfereDireitoAntigo(const QString &idVendedor);

    // Field text handlers. AjusteEmpresaSetText and ReadOnly refuse any typed value with a
    // message; Maiusculas stores the text upper-cased.
    static void AjusteEmpresaSetText(sql::Field &campo, const QString &texto);
    static void ReadOnly(sql::Field &campo, const QString &texto);
    static void Maiusculas(sql::Field &campo, const QString &texto);
    // Moviment shows the movements of MoviTot's current description (tempmoviment<m>).
    void MoviTotScroll(sql::Dataset &dataset);

    // Scratch datasets lent to the rest of the program: a borrower sets the connection and
    // the statement (AbreSql), reads and closes; nothing they held before is relied on.
    std::unique_ptr<sql::Dataset> QueryRede, QueryBusca, QueryTmp, QueryLocal, ArqFree, ArqRedeFree,
        ClienteFree, ConfigFree, DetalheFree, EstoqueFree, FormaFree, ParlivoFree, RecPagFree,
        SerieFree, TmpFree, VendaFree, VendedorFree;
    // The login's logo query (fields logomarca, logodefinida, EnderecoServidorLoginRede).
    std::unique_ptr<sql::Dataset> ConfigSenha;
    // Movement totals by description and the movements of the current one.
    std::unique_ptr<sql::Dataset> MoviTot, Moviment;

    // Every table of the catalogue, area by area.
    static std::span<const DefinicaoTabela> Definicoes();

    // The definitions, by area. conexao: the connection for a "rede" table (none: Rede).
#include "schema/decl_configuracao.inc"
#include "schema/decl_comercial.inc"
#include "schema/decl_cadastros.inc"
#include "schema/decl_fiscal.inc"
#include "schema/decl_segmentos.inc"
#include "schema/decl_estacao.inc"
};

// The area tables, concatenated by Definicoes().
std::span<const DefinicaoTabela> DefinicoesConfiguracao();
std::span<const DefinicaoTabela> DefinicoesComercial();
std::span<const DefinicaoTabela> DefinicoesCadastros();
std::span<const DefinicaoTabela> DefinicoesFiscal();
std::span<const DefinicaoTabela> DefinicoesSegmentos();
std::span<const DefinicaoTabela> DefinicoesEstacao();

extern TGenericoDb *GenericoDb;

// Routines of other units that the start-up checks run; each is skipped until its unit
// installs it.
struct ServicosCatalogo {
    std::function<void()> instalarImagensBotoes;       // picture package on a first run
    std::function<void()> instalarModelosFastReport;   // report templates on a first run
    std::function<void()> apagaTabelasTemp;            // leftover "tmp" tables
};
ServicosCatalogo &ServicosGenericoDb();

}  // namespace zv
