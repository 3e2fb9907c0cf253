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
QString Seq(int n, int tamanho);   // a counter, zero-padded
QString Ddmmaa(const QDate &d);    // zeros for no date
QString Ddmmaaaa(const QDate &d);
QString Percentual(double p, int tamanho, int decimais = 2);  // implied decimals, zero-padded
QString TipoInscricao(const QString &documento);  // 1 for a CPF, 2 for a CNPJ
QStringList Motivos(const QString &campo);        // two-digit motive codes of a return
// Days from the due date to the protest; 0 when there is no protest.
int DiasProtesto(const Titulo &t);
QString CaracteristicaFebraban(TCaracTitulo c);
// Title-kind codes, each layout by its own table; an unknown kind goes as a trade bill.
enum class TabelaEspecie { Bradesco400, Itau400, Febraban240 };
QString Especie(const QString &especie, TabelaEspecie tabela);
// Descriptions of the occurrences of a return file; the code itself when not listed.
QString DescricaoOcorrencia(int banco, const QString &codigo);
// Itaú's check digit of the nosso número (8 digits given).
QString DacItau(const ZvBoleto &b, const Titulo &t, const QString &nn);
// The nosso número as the bank's files carry it: Sicredi's year, byte, sequence and digit, Banrisul's
// number and double digit; the padded number itself for the other banks.
QString NossoNumeroBanco(const ZvBoleto &b, const Titulo &t);

QStringList RemessaBradesco400(const ZvBoleto &b, int numero, const QDateTime &agora);
QStringList RemessaItau400(const ZvBoleto &b, int numero, const QDateTime &agora);
// The FEBRABAN CNAB 240 frame with each bank's own fields: false for a bank not written in it.
bool Escreve240(int banco);
bool Remessa240(const ZvBoleto &b, int numero, const QDateTime &agora, QStringList &linhas, QString *erro);
// Bradesco's or Itaú's CNAB 400 return.
std::vector<TituloRetorno> Retorno400(const QStringList &linhas, int banco);
// Segments T and U; `tamanhoNumero`: the digits of the system's own number in the bank's field.
std::vector<TituloRetorno> Retorno240(const ZvBoleto &b, const QStringList &linhas, int tamanhoNumero);

// Regional banks issued by their own rules (Banco do Nordeste): the nosso número's digits, 0 for
// a bank that is not one of them; the printed number and the free field take it padded.
int TamanhoNossoNumeroRegional(int banco);
QString NossoNumeroImpressoRegional(const ZvBoleto &b, const QString &nn);
QString CampoLivreRegional(const ZvBoleto &b, const Titulo &t, const QString &nn);

// The CNAB 400 files of every bank: empty when the layout is written for the account, else the
// message naming bank and layout; a title the layout cannot carry is refused by name too.
QString Recusa400(const ZvBoleto &b);
QString RecusaRetorno400(const ZvBoleto &b);  // the return files read, by the same rule
QString RecusaTitulo400(const ZvBoleto &b, const Titulo &t);
QStringList Remessa400(const ZvBoleto &b, int numero, const QDateTime &agora);
void Fechar400(QStringList &linhas);  // the trailer that only counts
std::vector<TituloRetorno> LerRetorno400(const ZvBoleto &b, const QStringList &linhas, int banco);

}  // namespace zv::boleto
