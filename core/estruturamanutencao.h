#pragma once
// Structure upkeep between schema passes: leftover scratch tables, this workstation's own
// tables and option rows, the neighbourhood and counter-sale tables, the restaurant tables'
// states and the CEST code of products. The monthly audit table is core/zvlog.h CriaTabelaLog.
#include <QtCore/QString>

namespace zv {

class ConexaoBanco;

// Start-up: drops the tables whose name begins with "tmp" from this machine's temporary
// database and from the company database on this machine.
void ApagaTabelasTemp();
// Start-up and login: usuario up to date, configgrl<m> and cfgrlblob<m> names, configgrl<m>
// created when it lacks its columns, every per-machine name set.
void VerificaConfigMaquina();
// Login and structure passes: the workstation's tables that a probe finds missing are
// recreated; the machine options are synced when older than the catalogue.
void VerificaTabelasMaquina();
// The network options synced when older than the catalogue; ibptax rebuilt when it lacks codigo.
void VerificaCfBlob();
// The local tables of the structure passes (rotulo: shown after the machine code).
void EstruturaTabelasLocais(const QString &rotulo = QString());

// Table bairro, filled from the postal codes of the company's city and the customers.
void CriaBairro(ConexaoBanco *conexao);
// This machine's counter-sale work table cfbalcao<m>, recreated with one empty row.
void CriaCfBalcao(ConexaoBanco *conexao);
// The states of the restaurant tables from today's open sales.
void AtualizaMesas();
// CEST codes padded to 7 digits, and filled from the NCM for the products without one
// (restricted to a company and a product code when given).
void PreencheCestPeloNcm(const QString &empresa, const QString &codigo);

}  // namespace zv
