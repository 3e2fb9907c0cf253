#pragma once
// Records of the CNAB files: fields placed by their 1-based positions, and the bank writers and
// readers the boleto layer dispatches to.
#include "platform/boleto/boleto.h"

namespace zv::boleto {

// Puts `valor` (already formatted to the field's width) at positions de..ate of the record.
void Colocar(QString &registro, int de, int ate, const QString &valor);
QString Pegar(const QString &registro, int de, int ate);
qint64 PegarValor(const QString &registro, int de, int ate);  // cents in the file, 1/10000 back
QDate PegarData(const QString &registro, int de, int ate);     // DDMMAA or DDMMAAAA; invalid for zeros
// Days from the due date to the protest; 0 when there is no protest.
int DiasProtesto(const Titulo &t);
// Itaú's check digit of the nosso número (8 digits given).
QString DacItau(const ZvBoleto &b, const Titulo &t, const QString &nn);

QStringList RemessaBradesco400(const ZvBoleto &b, int numero, const QDateTime &agora);
QStringList RemessaItau400(const ZvBoleto &b, int numero, const QDateTime &agora);
QStringList RemessaBancoBrasil240(const ZvBoleto &b, int numero, const QDateTime &agora);
// Bradesco's or Itaú's CNAB 400 return.
std::vector<TituloRetorno> Retorno400(const QStringList &linhas, int banco);
// `tamanhoNumero`: the digits of the system's own number after the agreement prefix.
std::vector<TituloRetorno> RetornoBancoBrasil240(const QStringList &linhas, const QString &convenio, int tamanhoNumero);

// Regional banks issued by their own rules (Banco do Nordeste): the nosso número's digits, 0 for
// a bank that is not one of them; the printed number and the free field take it padded.
int TamanhoNossoNumeroRegional(int banco);
QString NossoNumeroImpressoRegional(const ZvBoleto &b, const QString &nn);
QString CampoLivreRegional(const ZvBoleto &b, const Titulo &t, const QString &nn);

}  // namespace zv::boleto
