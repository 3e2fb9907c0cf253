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
QString Seq(int n, int tamanho);
QString Ddmmaa(const QDate &d);    // zeros for no date
QString Ddmmaaaa(const QDate &d);  // zeros for no date
QString Percentual(double p, int tamanho);
QString TipoInscricao(const QString &doc);  // 1 CPF, 2 CNPJ
QString CaracteristicaFebraban(TCaracTitulo c);
// Title-kind codes, each layout by its own table; an unknown kind goes as a trade bill.
enum class TabelaEspecie { Bradesco400, Itau400, Febraban240 };
QString Especie(const QString &especie, TabelaEspecie tabela);
// Descriptions of the occurrences of a return file; the code itself when not listed.
QString DescricaoOcorrencia(int banco, const QString &codigo);
// Motive codes, two digits each; blanks and zeros carry none.
QStringList Motivos(const QString &campo);
// Itaú's check digit of the nosso número (8 digits given).
QString DacItau(const ZvBoleto &b, const Titulo &t, const QString &nn);

QStringList RemessaBradesco400(const ZvBoleto &b, int numero, const QDateTime &agora);
QStringList RemessaItau400(const ZvBoleto &b, int numero, const QDateTime &agora);
// The FEBRABAN CNAB 240 frame with each bank's own fields: false for a bank not written in it.
bool Escreve240(int banco);
bool Remessa240(const ZvBoleto &b, int numero, const QDateTime &agora, QStringList &linhas, QString *erro);
// Bradesco's or Itaú's CNAB 400 return.
std::vector<TituloRetorno> Retorno400(const QStringList &linhas, int banco);
// Segments T and U; `tamanhoNumero`: the digits of the system's own number in the bank's field.
std::vector<TituloRetorno> Retorno240(const ZvBoleto &b, const QStringList &linhas, int tamanhoNumero);

}  // namespace zv::boleto
