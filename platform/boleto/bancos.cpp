// What this layer knows of each bank: the nosso número, the free field of the bar code and which
// remittance layouts it writes. Banks and layouts not listed here are refused by name.
#include "platform/boleto/boleto.h"
#include "platform/boleto/registros.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>

namespace zv::boleto {

TipoCobranca TipoPorNumero(int numero) {
    switch (numero) {
    case 1: return TipoCobranca::cobBancoDoBrasil;
    case 3: case 4: return TipoCobranca::cobBancoDoNordeste;
    case 21: return TipoCobranca::cobBanestes;
    case 33: case 353: case 8: return TipoCobranca::cobSantander;
    case 41: return TipoCobranca::cobBanrisul;
    case 70: return TipoCobranca::cobBRB;
    case 104: return TipoCobranca::cobCaixaEconomica;
    case 237: return TipoCobranca::cobBradesco;
    case 341: return TipoCobranca::cobItau;
    case 389: return TipoCobranca::cobBancoMercantil;
    case 748: return TipoCobranca::cobSicred;
    case 756: return TipoCobranca::cobBancoob;
    case 399: return TipoCobranca::cobHSBC;
    case 422: return TipoCobranca::cobBancoSafra;
    default: return TipoCobranca::cobNenhum;
    }
}

int NumeroBanco(TipoCobranca tipo) {
    using T = TipoCobranca;
    switch (tipo) {
    case T::cobBancoDoBrasil: return 1;
    case T::cobBancoDoNordeste: return 4;
    case T::cobBanestes: return 21;
    case T::cobSantander: return 33;
    case T::cobBanrisul: return 41;
    case T::cobBRB: return 70;
    case T::cobCaixaEconomica: return 104;
    case T::cobBradesco: return 237;
    case T::cobItau: return 341;
    case T::cobBancoMercantil: return 389;
    case T::cobSicred: return 748;
    case T::cobBancoob: return 756;
    case T::cobHSBC: return 399;
    case T::cobBancoSafra: return 422;
    case T::cobNenhum: break;
    }
    return 0;
}

QString NomeBanco(TipoCobranca tipo) {
    using T = TipoCobranca;
    switch (tipo) {
    case T::cobBancoDoBrasil: return QStringLiteral("Banco do Brasil");
    case T::cobBancoDoNordeste: return QStringLiteral("Banco do Nordeste");
    case T::cobBanestes: return QStringLiteral("Banestes");
    case T::cobSantander: return QStringLiteral("Santander");
    case T::cobBanrisul: return QStringLiteral("Banrisul");
    case T::cobBRB: return QStringLiteral("BRB");
    case T::cobCaixaEconomica: return QStringLiteral("Caixa Econômica Federal");
    case T::cobBradesco: return QStringLiteral("Bradesco");
    case T::cobItau: return QStringLiteral("Itaú");
    case T::cobBancoMercantil: return QStringLiteral("Banco Mercantil");
    case T::cobSicred: return QStringLiteral("Sicredi");
    case T::cobBancoob: return QStringLiteral("Bancoob");
    case T::cobHSBC: return QStringLiteral("HSBC");
    case T::cobBancoSafra: return QStringLiteral("Banco Safra");
    case T::cobNenhum: break;
    }
    return QStringLiteral("nenhum banco definido");
}

QString ZvBoleto::RecusaBanco() const {
    const int n = NumeroBanco(BancoTipoCobranca);
    if (n == 237 || n == 341 || n == 104 || n == 33 || n == 756 || n == 748 || n == 41 || TamanhoNossoNumeroRegional(n) > 0) return {};
    if (n == 1) {
        // The agreement's length fixes the nosso número: 4 + 7 and 6 + 5 digits with a check digit,
        // 7 + 10 digits without one.
        const qsizetype tamanho = Num(Cedente.Convenio, 0).size();
        if (tamanho != 4 && tamanho != 6 && tamanho != 7)
            return QStringLiteral("Banco do Brasil: só é emitido boleto com convênio de 4, 6 ou 7 dígitos (convênio [%1]).")
                .arg(Cedente.Convenio);
        return {};
    }
    // HSBC's Brazilian business passed to Bradesco; its collection portfolio issues no more titles.
    if (n == 399)
        return QStringLiteral("Banco HSBC (399): o banco não opera mais cobrança no Brasil; boleto e arquivos não são gerados.");
    return QStringLiteral("Banco %1 (%2) não é suportado na emissão de boletos.")
        .arg(NomeBanco(BancoTipoCobranca), n ? QString::number(n).rightJustified(3, '0') : QStringLiteral("sem código"));
}

QString ZvBoleto::RecusaRemessa() const {
    if (QString r = RecusaBanco(); !r.isEmpty()) return r;
    if (LayoutRemessa == TLayoutRemessa::c400) return Recusa400(*this);
    if (Escreve240(NumeroBanco(BancoTipoCobranca))) return {};
    // Name the other layout when this one is written for the account.
    ZvBoleto em400 = *this;
    em400.LayoutRemessa = TLayoutRemessa::c400;
    return QStringLiteral("Banco %1: o arquivo de remessa CNAB 240 não é suportado (%2).")
        .arg(NomeBanco(BancoTipoCobranca),
             Recusa400(em400).isEmpty() ? QStringLiteral("use CNAB 400") : QStringLiteral("só a emissão de boletos"));
}

QString DacItau(const ZvBoleto &b, const Titulo &t, const QString &nn) {
    // Portfolios of their own numbering check only the portfolio and the number.
    static const QStringList proprias = {"126", "131", "146", "150", "168"};
    const QString carteira = Num(t.Carteira, 3);
    if (proprias.contains(carteira)) return Modulo10(carteira + nn);
    return Modulo10(Num(b.Cedente.Agencia, 4) + Num(b.Cedente.Conta, 5) + carteira + nn);
}

namespace {
int TamanhoConvenioBB(const ZvBoleto &b) { return int(Num(b.Cedente.Convenio, 0).size()); }
int TamanhoNossoNumero(const ZvBoleto &b) {
    switch (NumeroBanco(b.BancoTipoCobranca)) {
    case 1: return TamanhoConvenioBB(b) == 4 ? 7 : TamanhoConvenioBB(b) == 6 ? 5 : 10;
    case 341: return 8;
    case 104: return 15;
    case 33: return 12;
    case 756: return 7;
    case 748: return 5;
    case 41: return 8;
    default: { const int regional = TamanhoNossoNumeroRegional(NumeroBanco(b.BancoTipoCobranca)); return regional > 0 ? regional : 11; }
    }
}
// Banco do Brasil's check digit: weights 9 down to 2 from the right, the remainder itself, X for 10.
QString DvBancoBrasil(const QString &numero) {
    const int r = (11 - RestoModulo11(numero, 9)) % 11;
    return r == 10 ? QStringLiteral("X") : QString::number(r);
}
// Caixa's check digits: weights 2 to 9 from the right, 11 - remainder, 0 above 9.
QString DvCaixa(const QString &numero) {
    const int d = 11 - RestoModulo11(numero, 9);
    return QString::number(d > 9 ? 0 : d);
}
// Sicoob's check digit: agency (4), client code (10) and number, weights 3, 1, 9, 7 from the left.
QString DvSicoob(const ZvBoleto &b, const QString &nn) {
    const QString numero = Num(b.Cedente.Agencia, 4) + Num(b.Cedente.CodigoCedente, 10) + nn;
    static const int pesos[] = {3, 1, 9, 7};
    int soma = 0;
    for (qsizetype i = 0; i < numero.size(); ++i) soma += numero[i].digitValue() * pesos[i % 4];
    const int r = soma % 11;
    return QString::number(r <= 1 ? 0 : 11 - r);
}
// Caixa's 17-digit nosso número: the modality (1 registered, 2 unregistered), 4 (issued by the
// beneficiary) and the 15 digits of our own.
QString NossoNumeroCaixa(const Titulo &t, const QString &nn) {
    const QString carteira = t.Carteira.trimmed().toUpper();
    const bool semRegistro = carteira == QLatin1String("SR") || carteira == QLatin1String("2");
    return (semRegistro ? QStringLiteral("24") : QStringLiteral("14")) + nn;
}
// Banrisul's double check digit: modulus 10, then modulus 11 (weights 2..7) over the number and the
// first digit; a remainder of 1 raises the first digit and the second is worked again.
QString NcBanrisul(const QString &numero) {
    int d1 = Modulo10(numero).toInt();
    for (;;) {
        const int r = RestoModulo11(numero + QString::number(d1), 7);
        if (r != 1) return QString::number(d1) + QString::number(r == 0 ? 0 : 11 - r);
        d1 = (d1 + 1) % 10;
    }
}
// Sicredi's nosso número: year (2), generation byte 2 (numbered by the beneficiary) and the
// sequence (5). The year is the title's issue date, so a reprint or a later file keeps the number.
QString NossoNumeroSicredi(const Titulo &t, const QString &nn) {
    const QDate data = t.DataDocumento.isValid() ? t.DataDocumento : t.DataProcessamento.date();
    return (data.isValid() ? data : QDate::currentDate()).toString(QStringLiteral("yy")) + "2" + nn;
}
// Its check digit over cooperative (4), post (2, kept as the agency's digit), beneficiary (5) and number.
QString DvSicredi(const ZvBoleto &b, const QString &numero) {
    return DvCaixa(Num(b.Cedente.Agencia, 4) + Num(b.Cedente.AgenciaDigito, 2) + Num(b.Cedente.CodigoCedente, 5) + numero);
}
}  // namespace

QString NossoNumeroBanco(const ZvBoleto &b, const Titulo &t) {
    const QString nn = b.NossoNumeroCompleto(t, nullptr);
    if (nn.isEmpty()) return {};
    switch (NumeroBanco(b.BancoTipoCobranca)) {
    case 748: {
        const QString numero = NossoNumeroSicredi(t, nn);
        return numero + DvSicredi(b, numero);
    }
    case 41: return nn + NcBanrisul(nn);
    default: return nn;
    }
}

QString ZvBoleto::NossoNumeroCompleto(const Titulo &t, QString *erro) const {
    const QString nn = t.NossoNumero.trimmed();
    const int tamanho = TamanhoNossoNumero(*this);
    bool soDigitos = !nn.isEmpty();
    // ASCII digits only: a digit of another script is no digit of the bank's file.
    for (QChar c : nn) soDigitos = soDigitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!soDigitos || nn.size() > tamanho) {
        if (erro)
            *erro = QStringLiteral("Nosso número [%1] inválido para o banco %2: no máximo %3 dígitos.")
                        .arg(nn, NomeBanco(BancoTipoCobranca))
                        .arg(tamanho);
        return {};
    }
    return nn.rightJustified(tamanho, '0');
}

QString ZvBoleto::NossoNumeroImpresso(const Titulo &t) const {
    const QString nn = NossoNumeroCompleto(t, nullptr);
    if (nn.isEmpty()) return {};
    if (NumeroBanco(BancoTipoCobranca) == 237) {
        const QString carteira = Num(t.Carteira, 2);
        const int r = RestoModulo11(carteira + nn, 7);
        return carteira + "/" + nn + "-" + (r == 0 ? QStringLiteral("0") : r == 1 ? QStringLiteral("P") : QString::number(11 - r));
    }
    if (NumeroBanco(BancoTipoCobranca) == 341) return Num(t.Carteira, 3) + "/" + nn + "-" + DacItau(*this, t, nn);
    if (NumeroBanco(BancoTipoCobranca) == 104) {
        const QString numero = NossoNumeroCaixa(t, nn);
        return numero + "-" + DvCaixa(numero);
    }
    if (NumeroBanco(BancoTipoCobranca) == 33) return nn + "-" + DvCaixa(nn);  // the same modulus 11
    if (NumeroBanco(BancoTipoCobranca) == 756) return nn + "-" + DvSicoob(*this, nn);
    if (NumeroBanco(BancoTipoCobranca) == 748) {
        const QString numero = NossoNumeroBanco(*this, t);
        return numero.left(2) + "/" + numero.mid(2, 6) + "-" + numero.right(1);
    }
    if (NumeroBanco(BancoTipoCobranca) == 41) return nn + "-" + NcBanrisul(nn);
    if (TamanhoNossoNumeroRegional(NumeroBanco(BancoTipoCobranca))) return NossoNumeroImpressoRegional(*this, nn);
    if (TamanhoConvenioBB(*this) == 7) return Num(Cedente.Convenio, 7) + nn;
    const QString numero = Num(Cedente.Convenio, 0) + nn;
    return numero + "-" + DvBancoBrasil(numero);
}

QString ZvBoleto::CampoLivre(const Titulo &t, QString *erro) const {
    if (QString r = RecusaBanco(); !r.isEmpty()) {
        if (erro) *erro = r;
        return {};
    }
    const QString nn = NossoNumeroCompleto(t, erro);
    if (nn.isEmpty()) return {};
    if (NumeroBanco(BancoTipoCobranca) == 237)
        return Num(Cedente.Agencia, 4) + Num(t.Carteira, 2) + nn + Num(Cedente.Conta, 7) + "0";
    if (NumeroBanco(BancoTipoCobranca) == 341) {
        const QString agenciaConta = Num(Cedente.Agencia, 4) + Num(Cedente.Conta, 5);
        return Num(t.Carteira, 3) + nn + DacItau(*this, t, nn) + agenciaConta + Modulo10(agenciaConta) + "000";
    }
    if (NumeroBanco(BancoTipoCobranca) == 104) {
        // Beneficiary code and its digit, then the number in three pieces with the two constants.
        const QString codigo = Num(Cedente.CodigoCedente, 6), numero = NossoNumeroCaixa(t, nn);
        const QString livre = codigo + DvCaixa(codigo) + numero.mid(2, 3) + numero.mid(0, 1) + numero.mid(5, 3) +
                              numero.mid(1, 1) + numero.mid(8, 9);
        return livre + DvCaixa(livre);
    }
    if (NumeroBanco(BancoTipoCobranca) == 33)
        // 9, beneficiary code (7), number and digit (13), IOF 0, portfolio (101, 102, 201).
        return "9" + Num(Cedente.CodigoCedente, 7) + nn + DvCaixa(nn) + "0" + Num(t.Carteira, 3);
    if (NumeroBanco(BancoTipoCobranca) == 756)
        // Portfolio (1), cooperative (4), modality (2), client code (7), number and digit (8), instalment (3).
        return Num(t.Carteira, 1) + Num(Cedente.Agencia, 4) + Num(Cedente.Modalidade, 2) + Num(Cedente.CodigoCedente, 7) +
               nn + DvSicoob(*this, nn) + Num(QString::number(t.Parcela), 3);
    if (NumeroBanco(BancoTipoCobranca) == 748) {
        // Registered (1), simple portfolio (1), number and digit (9), cooperative (4), post (2),
        // beneficiary (5), 1 when the value is printed, 0, then the field's modulus-11 digit.
        const QString livre = "11" + NossoNumeroBanco(*this, t) + Num(Cedente.Agencia, 4) + Num(Cedente.AgenciaDigito, 2) +
                              Num(Cedente.CodigoCedente, 5) + (t.ValorDocumento > 0 ? "1" : "0") + "0";
        return livre + DvCaixa(livre);
    }
    if (NumeroBanco(BancoTipoCobranca) == 41) {
        // Direct collection printed by the beneficiary (2), 1, agency (4), beneficiary (7), number (8),
        // 40, then the double digit of the 23 before it.
        const QString livre = "21" + Num(Cedente.Agencia, 4) + Num(Cedente.CodigoCedente, 7) + nn + "40";
        return livre + NcBanrisul(livre);
    }
    if (TamanhoNossoNumeroRegional(NumeroBanco(BancoTipoCobranca))) return CampoLivreRegional(*this, t, nn);
    if (TamanhoConvenioBB(*this) == 7) return QStringLiteral("000000") + Num(Cedente.Convenio, 7) + nn + Num(t.Carteira, 2);
    return Num(Cedente.Convenio, 0) + nn + Num(Cedente.Agencia, 4) + Num(Cedente.Conta, 8) + Num(t.Carteira, 2);
}

QString ZvBoleto::CodigoBarras(const Titulo &t, QString *erro) const {
    const QString livre = CampoLivre(t, erro);
    if (livre.size() != 25) return {};
    return MontarCodigoBarras(NumeroBanco(BancoTipoCobranca), t.Vencimento, t.ValorDocumento, livre);
}

QString ZvBoleto::AgenciaCodigoCedente() const {
    // Sicredi's slip shows cooperative, post and beneficiary code.
    if (NumeroBanco(BancoTipoCobranca) == 748)
        return Num(Cedente.Agencia, 4) + "." + Num(Cedente.AgenciaDigito, 2) + "." + Num(Cedente.CodigoCedente, 5);
    QString ag = Cedente.Agencia;
    if (!Cedente.AgenciaDigito.isEmpty()) ag += "-" + Cedente.AgenciaDigito;
    QString conta = Cedente.Conta;
    if (!Cedente.ContaDigito.isEmpty()) conta += "-" + Cedente.ContaDigito;
    return ag + " / " + conta;
}

bool ZvBoleto::LinhasRemessa(int numero, const QDateTime &agora, QStringList &linhas, QString *erro) const {
    linhas.clear();
    if (QString r = RecusaRemessa(); !r.isEmpty()) {
        if (erro) *erro = r;
        return false;
    }
    for (const Titulo &t : ListadeBoletos) {
        if (NossoNumeroCompleto(t, erro).isEmpty()) return false;
        if (QString r = LayoutRemessa == TLayoutRemessa::c400 ? RecusaTitulo400(*this, t) : QString(); !r.isEmpty()) {
            if (erro) *erro = r;
            return false;
        }
        // Every layout written here keeps the protest days in two digits; more is refused, never cut.
        if (DiasProtesto(t) > 99) {
            if (erro)
                *erro = QStringLiteral("Título [%1]: %2 dias para protesto não cabem na remessa do banco %3 "
                                       "(no máximo 99 dias).")
                            .arg(t.NumeroDocumento)
                            .arg(DiasProtesto(t))
                            .arg(NomeBanco(BancoTipoCobranca));
            return false;
        }
    }
    if (LayoutRemessa == TLayoutRemessa::c400)
        linhas = Remessa400(*this, numero, agora);
    else if (!Remessa240(*this, numero, agora, linhas, erro))
        return false;
    return true;
}

bool ZvBoleto::GerarRemessa(int numero, QString *erro, const QDateTime &agora) {
    QStringList linhas;
    if (!LinhasRemessa(numero, agora, linhas, erro)) return false;
    if (!QDir().mkpath(DirArqRemessa)) {
        if (erro) *erro = QStringLiteral("Não foi possível criar a pasta %1.").arg(DirArqRemessa);
        return false;
    }
    QSaveFile arquivo(QDir(DirArqRemessa).filePath(NomeArqRemessa));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write((linhas.join("\r\n") + "\r\n").toLatin1()) < 0 ||
        !arquivo.commit()) {
        if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo de remessa %1.").arg(arquivo.fileName());
        return false;
    }
    return true;
}

bool ZvBoleto::LerRetorno(std::vector<TituloRetorno> &titulos, QString *erro) {
    titulos.clear();
    QFile arquivo(QDir(DirArqRetorno).filePath(NomeArqRetorno));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        if (erro) *erro = QStringLiteral("Arquivo de retorno %1 não encontrado ou ilegível.").arg(arquivo.fileName());
        return false;
    }
    QStringList linhas;
    for (const QByteArray &l : arquivo.readAll().split('\n')) {
        QString s = QString::fromLatin1(l);
        while (s.endsWith('\r')) s.chop(1);
        if (!s.trimmed().isEmpty()) linhas << s;
    }
    if (linhas.isEmpty()) {
        if (erro) *erro = QStringLiteral("Arquivo de retorno %1 vazio.").arg(arquivo.fileName());
        return false;
    }
    const int tamanho = int(linhas.first().size());
    const int banco = tamanho == 400 ? linhas.first().mid(76, 3).toInt() : linhas.first().left(3).toInt();
    if (tamanho != 400 && tamanho != 240) {
        if (erro) *erro = QStringLiteral("Arquivo de retorno %1 fora do padrão CNAB 240/400.").arg(arquivo.fileName());
        return false;
    }
    // The file names its bank; a file of another bank never settles this account's titles.
    if (BancoTipoCobranca == TipoCobranca::cobNenhum) BancoTipoCobranca = TipoPorNumero(banco);
    if (banco != NumeroBanco(BancoTipoCobranca)) {
        if (erro) *erro = QStringLiteral("Arquivo de retorno do banco %1 e a conta é do banco %2.")
                              .arg(banco).arg(NumeroBanco(BancoTipoCobranca));
        return false;
    }
    LayoutRemessa = tamanho == 400 ? TLayoutRemessa::c400 : TLayoutRemessa::c240;
    if (QString r = tamanho == 400 && RecusaBanco().isEmpty() ? RecusaRetorno400(*this) : RecusaRemessa(); !r.isEmpty()) {
        if (erro) *erro = r;
        return false;
    }
    BancoNumeroRetorno = banco;
    for (const QString &l : linhas)
        if (l.size() != tamanho) {
            if (erro) *erro = QStringLiteral("Arquivo de retorno %1: linha com %2 posições.").arg(arquivo.fileName()).arg(l.size());
            return false;
        }
    titulos = tamanho == 400 ? LerRetorno400(*this, linhas, banco) : Retorno240(*this, linhas, TamanhoNossoNumero(*this));
    return true;
}

}  // namespace zv::boleto
