/*
 * Supplies the table definitions for settings, users and rights, provider administration,
 * companies and per-machine pick lists as one constant array. Each row ties a creation routine's
 * name and a table name to a database word, a further text, a number and a pointer to the
 * TGenericoDb method of that same name. Nothing is created here: a caller walks the span and
 * decides when to invoke a method, for which it needs a TGenericoDb object.
 */
#include "schema/genericodb.h"

namespace zv {

std::span<const DefinicaoTabela> DefinicoesConfiguracao() {
    using G = TGenericoDb;
    // Static storage keeps the rows alive after the return, which the span depends on because it
    // owns nothing. Routine and table names cannot be derived from each other: CriaMaqVenTp goes
    // with ventp and CriaTmpMarca with marca. Only the three pick lists at the end set the last
    // field to true; the other rows leave it at its default.
    static const DefinicaoTabela tabelas[] = {
        // Settings
        {"CriaConfigGeral", "configgeral", "rede", "Básico", 138, &G::CriaConfigGeral},
        {"CriaCfBlob", "cfblob", "rede", "Básico", 12, &G::CriaCfBlob},
        {"CriaConfigMaroki", "configmaroki", "rede", "Básico", 65, &G::CriaConfigMaroki},
        {"CriaConfigSumavia", "configsumavia", "rede", "Básico", 75, &G::CriaConfigSumavia},
        {"CriaConfigTablet", "configtablet", "rede", "Básico", 6, &G::CriaConfigTablet},
        {"CriaMaquinaRede", "maquinarede", "rede", "Básico", 6, &G::CriaMaquinaRede},
        {"CriaMaq", "maq", "local", "maq", 2, &G::CriaMaq},
        {"CriaMigraTxt", "migratxt", "rede", "Básico", 4, &G::CriaMigraTxt},
        {"CriaRandomico", "randomico", "rede", "Básico", 4, &G::CriaRandomico},
        {"CriaDadosFtp", "DadosFtp", "rede", "", 3, &G::CriaDadosFtp},
        // Users, rights and sessions
        {"CriaVendedor", "vendedor", "rede", "Básico", 120, &G::CriaVendedor},
        {"CriaVenSenBlob", "vensenblob", "rede", "Básico", 12, &G::CriaVenSenBlob},
        {"CriaRevSenBlob", "revsenblob", "rede", "", 12, &G::CriaRevSenBlob},
        {"CriaVisiEmp", "visiemp", "rede", "Básico", 3, &G::CriaVisiEmp},
        {"CriaUsuario", "usuario", "rede", "Básico", 24, &G::CriaUsuario},
        {"CriaUsuTmp", "usutmp", "rede", "Básico", 7, &G::CriaUsuTmp},
        {"CriaSenhaPerfil", "senhaperfil", "rede", "Básico", 4, &G::CriaSenhaPerfil},
        {"CriaPerfilGrupo", "perfilgrupo", "rede", "", 2, &G::CriaPerfilGrupo},
        // A service provider's own administration (the signed requests of the database
        // "veziza" and the older layout of usuario are made only when called)
        {"CriaImplantacaoAndamento", "implantacaoandamento", "rede", "", 4, &G::CriaImplantacaoAndamento},
        {"CriaImplantacaoTreinamento", "implantacaotreinamento", "rede", "", 5, &G::CriaImplantacaoTreinamento},
        {"CriaTreinamento", "treinamento", "rede", "", 6, &G::CriaTreinamento},
        {"CriaWebHospedagem", "webhospedagem", "rede", "", 4, &G::CriaWebHospedagem},
        {"CriaWebServidor", "webservidor", "rede", "", 8, &G::CriaWebServidor},
        {"CriaTipoVoveraro", "tipovoveraro", "rede", "", 2, &G::CriaTipoVoveraro},
        {"CriaZvRenovar", "ZvRenovar", "rede", "", 16, &G::CriaZvRenovar},
        // Company and grid movements
        {"CriaEmpresa", "empresa", "rede", "Básico", 170, &G::CriaEmpresa},
        {"CriaGradeMovimento", "grademovimento", "rede", "Básico", 9, &G::CriaGradeMovimento},
        // Per-machine pick lists
        {"CriaMaqVenTp", "ventp", "tmp", "maq,tmp", 3, &G::CriaMaqVenTp, true},
        {"CriaTmpEmpresaV", "tempempresav", "tmp", "tmp", 3, &G::CriaTmpEmpresaV, true},
        {"CriaTmpMarca", "marca", "tmp", "tmp", 2, &G::CriaTmpMarca, true},
    };
    // The array converts to a span that carries its own length, so a row added above needs no
    // count updated elsewhere.
    return tabelas;
}

}  // namespace zv
