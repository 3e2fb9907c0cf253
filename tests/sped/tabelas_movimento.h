#pragma once
// Tables the tax-file generation reads that the catalogue does not create: the fixtures of the
// SPED tests and the generation bench build them the same way.
namespace zv::teste {

inline constexpr const char *SqlTabelaMovdet =
    "create table if not exists movdet (recno int auto_increment primary key, numero varchar(20), "
    "empresa varchar(15), tipo varchar(1), data date, maquina varchar(2), tanque varchar(30), "
    "qtde double(16,4), totallitros double(16,4), valorfrete double(16,4), total double(16,4), "
    "natureza varchar(5), sittrib varchar(4), icms double(16,4), ipi double(16,4), "
    "vldesconto double(16,4), ReducaoBase double(16,4), ValorBCIcms double(16,4), "
    "ValorIcms double(16,4), ValorBCIcmsST double(16,4), ValorIcmsST double(16,4), "
    "icmssubstituicao double(16,7), reducaoicmssubstituicao double(16,4), mva double(16,7), "
    "vlipi double(16,4), ipicst varchar(4), index NumEmp (numero,empresa))";
inline constexpr const char *SqlTabelaCfblob =
    "create table if not exists cfblob (id_cfblob int auto_increment primary key, nome varchar(60), "
    "status varchar(1))";
inline constexpr const char *SqlTabelaTanque =
    "create table if not exists tanque (recno int auto_increment primary key, codigo varchar(11), "
    "nome varchar(30), empresa varchar(15), capacidade double(16,4))";

}  // namespace zv::teste
