#pragma once
// Entry points of the administration tables and of the detail lists of transport documents,
// and the tool-bar commands that belong to one table (envelope numbering, user blocking, the
// validation of the system messages, the organizer link, the CSV panel).
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zv {

class TTabelasAdmin;

// Creates an envelope row ('n', 'N') for every number of the range that has none; the numbers
// that had one go into `existentes`. Each number is one conditional insert under a lock, so
// two stations never create the same number twice. False when a write failed or the lock was
// not obtained (then `erro` says why).
bool GerarNumeracaoEnvelope(qint64 inicial, qint64 final, QStringList &existentes, QString &erro);

// The numbering sheet of the filter panel ("Gerar Números").
void BtGeraNumeroClick(TTabelasAdmin &e);
// "Filtrar" on the numbering sheet: true when the sheet was the active one (the click is done).
bool SigaNumeracaoEnvelope(TTabelasAdmin &e);

// Blocking and unblocking the current user row ("S", or a single blank); a supervisor's task.
void BtBloqueioClick(TTabelasAdmin &e, bool bloquear);
void BtValidarClick(TTabelasAdmin &e);
void BtParlivoClick(TTabelasAdmin &e);
void BtImportarClick(TTabelasAdmin &e);
void ImportarCsvSaidaClick(TTabelasAdmin &e);

// The organizer's reference and description of a union row of the named dataset; empty
// reference when the dataset has no link.
struct ReferenciaParlivo {
    QString referencia, descricao;
};
ReferenciaParlivo MontarReferenciaParlivo(const QString &dataset, const QString &recno, const QString &numero,
                                          const QString &assunto, const QString &empresa, const QString &trabalhador);

// Administration tables.
void EditarUsuarios(TTabelasAdmin &e);
void EditarSysInt(TTabelasAdmin &e, const QString &modo);
void EditarModulosNuvens(TTabelasAdmin &e);
void EditarVersao(TTabelasAdmin &e);
void EditarEqpt(TTabelasAdmin &e);
void EditarTipoVoveraro(TTabelasAdmin &e, const QString &modo);
void EditarDskNuvStatus(TTabelasAdmin &e, const QString &modo);
void EditarWebHospedagem(TTabelasAdmin &e, const QString &modo);
void EditarEmailPergunta(TTabelasAdmin &e);
void EditarEnvelope(TTabelasAdmin &e);

// The child lists of one fiscal or transport document, by its id and kind.
void Editarlocalcargadescarga(TTabelasAdmin &e, const QString &id, const QString &tipo, const QString &cargaDescarga);
void EditarRelacaoReboque(TTabelasAdmin &e, const QString &id, const QString &tipo);
void EditarCondutores(TTabelasAdmin &e, const QString &id, const QString &tipo);
void EditarValePedagio(TTabelasAdmin &e, const QString &id, const QString &tipo);
void EditarunidadeTransporteCarga(TTabelasAdmin &e, const QString &id, const QString &tipo, const QString &destino);
void EditarLacres(TTabelasAdmin &e, const QString &id, const QString &tipo, const QString &destino);
void EditarUfPercurso(TTabelasAdmin &e, const QString &id, const QString &tipo);
void EditarReferenciada(TTabelasAdmin &e, const QString &id, const QString &tipo);
void EditarCpfCnpjAutorizado(TTabelasAdmin &e, const QString &id, const QString &tipo);
void EditarVeiculoFiscal(TTabelasAdmin &e);

// The parent document of the list is kept on the editor in IdReferencia, TipoReferencia,
// CargaDescarga and DestinoReferencia, which the save rules of the lists read.

}  // namespace zv
