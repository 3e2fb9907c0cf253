#pragma once
// Configuration kept per installation (configversao, shared database) and per workstation
// (configgrl<m> and cfgrlblob<m>, this machine's local database). The routines themselves are
// members of TZvDb: CriaConfigVersao, CriaConfigMaq, EfetivaCriacaoConfigLocal, CriaMaqCfGrlBlob.
// Also the names of every per-machine table, derived from the machine code.
#include <QtCore/QString>

#include <span>

namespace zv {

// Per-machine table names: base name + machine code ("configgrl" + "a0"). Set by the
// workstation-number routines; empty until then.
extern QString TabelaConfigGrl;
extern QString TabelaCfGrlBlob;
extern QString TabelaVenTp;
// The other per-machine names, set by DefinirTabelasMaquina.
extern QString TabelaTempMoviment;
extern QString TabelaTempMoviTot;
extern QString TabelaGradeMovimento;
extern QString TabelaImpDup;
extern QString TabelaIcTarefa;
extern QString TabelaDadosNf;
extern QString TabelaItBalcao;
extern QString TabelaItPet;
extern QString TabelaPetServico;
extern QString TabelaAjuste;
extern QString TabelaAjustePreco;
extern QString TabelaCfBalcao;
extern QString TabelaBrisolAlerta;
extern QString TabelaTempEmpresaV;
extern QString TabelaTempDre;
extern QString TabelaMarca;
extern QString TabelaTempAnalitic;
extern QString TabelaTempSangria;
extern QString TabelaTempGeral;
extern QString TabelaTempRecPag;
extern QString TabelaTempVidro;
extern QString TabelaTempPagar;
extern QString TabelaTempTermPizza;
extern QString TabelaTempPizza;
extern QString TabelaTempSysFun;
extern QString TabelaTempFimDia;
extern QString TabelaTempGraficoMes;
extern QString TabelaTempTotGrafico;
extern QString TabelaTempGrafico;
extern QString TabelaTempTexto;
extern QString TabelaTempCodBarra;
extern QString TabelaTempEtiqueta;
extern QString TabelaTempBoleto;
extern QString TabelaTempSaldo;
extern QString TabelaTempGrafExtrat;
extern QString TabelaTempExtrato;
extern QString TabelaTempParcela;
extern QString TabelaTempSerial;
extern QString TabelaTempDiaSemana;
extern QString TabelaTempDistr;
extern QString TabelaTempVelocidade;
extern QString TabelaTempResumoRevenda;
extern QString TabelaTempKit;
extern QString TabelaTempImpTab;
extern QString TabelaTempSangriaOf;
extern QString TabelaTempFormaPagar;
extern QString TabelaTempReceber;
extern QString TabelaTemp61R;
extern QString TabelaTemp61;
extern QString TabelaTempSintegra;
extern QString TabelaTempFluxo;
extern QString TabelaTempCustos;
extern QString TabelaTempTotPri;
extern QString TabelaTempMaster;
extern QString TabelaTempAgenda;
extern QString TabelaTempTotMes;
extern QString TabelaTempRadio;
extern QString TabelaTempIcExe;
extern QString TabelaTempMkt;
extern QString TabelaTempTabSal;
extern QString TabelaTempTotAnali;
extern QString TabelaTempDetalhe;
extern QString TabelaTempVenda;
extern QString TabelaTempVendaDet;
extern QString TabelaTempTotalMkt;
extern QString TabelaTempProd;
extern QString TabelaTempMatPrima;
extern QString TabelaTempGiro;
extern QString TabelaTempTree;

// The per-machine tables in the order their names are set: base name and its global.
struct TabelaMaquina {
    const char *base;
    QString *global;
};
inline constexpr int QuantidadeTabelasMaquina = 72;
std::span<const TabelaMaquina, QuantidadeTabelasMaquina> TabelasMaquina();
// The current name of a per-machine table by its base name ("marca" -> "marcaa0"); empty for
// a base that is not per-machine.
QString NomeTabelaMaquina(const QString &base);

// A machine code goes into table names, so only a letter and a digit are accepted ("a0").
bool CodigoMaquinaValido(const QString &codigo);

// Lower-cases CodigoMaquina, sets every per-machine name and makes sure this machine's grid
// movement table exists. An invalid code empties the names and touches no table.
void DefinirTabelasMaquina();

// Declares the 199 columns of configgrl<m>.
void DefineCamposConfigGrl();

}  // namespace zv
