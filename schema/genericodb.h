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

#include <span>

namespace zv {

class ConexaoBanco;
class TGenericoDb;

namespace sql {
class Dataset;
}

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
    // Old text rights of every user into vensenblob rows.
    void TransfereDireitoAntigo();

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

}  // namespace zv
