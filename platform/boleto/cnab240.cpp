// CNAB 240: the FEBRABAN frame (file header, lot header, segments P, Q and R, lot and file trailers;
// segments T and U on return) and, per bank, the fields its own collection layout places apart.
#include "platform/boleto/registros.h"

#include <algorithm>

namespace zv::boleto {

namespace {

// What a bank changes in the frame. Each hook runs after the frame has written its record and
// overwrites only the bank's own fields.
struct Perfil240 {
    int banco;
    const char *nome, *versaoArquivo, *versaoLote;
    // Remessa240 calls arquivo, lote and titulo, and Retorno240 calls numeroRetorno, without a
    // null test, so a profile has to supply all four.
    void (*arquivo)(QString &h, const ZvBoleto &b);
    void (*lote)(QString &l, const ZvBoleto &b);
    void (*titulo)(QString &p, const ZvBoleto &b, const Titulo &t);
    void (*pagador)(QString &q);                             // null: the frame's segment Q
    void (*multa)(QString &r);                               // null: the frame's segment R
    void (*rodapes)(QString &lote, QString &arquivo);        // null: the frame's totals
    // The largest count the bank's write-off field holds: three digits give 999 for Caixa, two
    // give 99 for Santander. Remessa240 refuses a title above it before writing any record,
    // because titulo formats the days in that fixed width. At 0 the check is skipped.
    int maximoDiasBaixa;                                     // 0: no write-off days written
    // First positions only: Retorno240 reads 15 positions for the charge and 10 for the reasons,
    // so 199 and 214 stand for 199-213 and 214-223.
    int tarifaRetorno, motivosRetorno;                       // segment T positions
    QString (*numeroRetorno)(const QString &t, const ZvBoleto &b, int tamanho);
};

// Only the hyphen is taken out; the characters after it, the check digit among them, stay in the
// result.
QString NossoNumeroSemDigito(const ZvBoleto &b, const Titulo &t) { return b.NossoNumeroImpresso(t).remove('-'); }
// Days from the due date to the last payment date: due on the 1st and payable until the 11th gives
// 10. A missing date or a limit before the due date gives 0, which the callers take as no
// write-off. The explicit qint64 is needed because daysTo returns one and the literal 0 is an int.
int DiasBaixa(const Titulo &t) {
    return t.DataLimitePagto.isValid() && t.Vencimento.isValid() ? int(std::max<qint64>(0, t.Vencimento.daysTo(t.DataLimitePagto))) : 0;
}
QString Brancos(int n) { return QString(n, ' '); }
QString Zeros(int n) { return QString(n, '0'); }

// Banco do Brasil (FEBRABAN 10.7 as the bank's 2022 guide gives it): agreement, product 0014,
// portfolio and variation; the account with digits in the FEBRABAN places.
void ContaBB(QString &r, const TCedente &c, int agencia) {
    // The block takes 19 positions from agencia: 5 for the agency, its digit, 12 for the account,
    // its digit. From 53 it ends at 71, from 54 at 72 and from 18 at 36, so Sicoob's
    // agency-and-account digit goes in the position right after it.
    Colocar(r, agencia, agencia + 4, Num(c.Agencia, 5));
    Colocar(r, agencia + 5, agencia + 5, Alfa(c.AgenciaDigito, 1));
    Colocar(r, agencia + 6, agencia + 17, Num(c.Conta, 12));
    Colocar(r, agencia + 18, agencia + 18, Alfa(c.ContaDigito, 1));
}
// Builds exactly 20 characters (9 + 4 + 2 + 3 + 2), the width of 33-52 in the file header and
// 34-53 in the lot header. The portfolio is read from the first title and stands for the lot; the
// empty test keeps front() from being called on an empty list.
QString ConvenioBB(const ZvBoleto &b) {
    const QString carteira = b.ListadeBoletos.empty() ? QString() : b.ListadeBoletos.front().Carteira;
    return Num(b.Cedente.Convenio, 9) + "0014" + Num(carteira, 2) + Num(b.Cedente.Modalidade, 3) + "  ";
}
// The profiles are filled by position, so a member added to Perfil240 needs its value at the same
// place in all four. The lambdas capture nothing, which lets them convert to plain function
// pointers.
const Perfil240 BancoBrasil = {
    1, "BANCO DO BRASIL S.A.", "083", "042",
    [](QString &h, const ZvBoleto &b) {
        Colocar(h, 33, 52, ConvenioBB(b));
        ContaBB(h, b.Cedente, 53);
        Colocar(h, 226, 240, Zeros(15));  // VANs control, service and occurrences: numeric in the bank's table
    },
    [](QString &l, const ZvBoleto &b) {
        // The lot header runs one position to the right of the file header here, because its
        // CPF/CNPJ takes 15 digits instead of 14.
        Colocar(l, 34, 53, ConvenioBB(b));
        ContaBB(l, b.Cedente, 54);
    },
    [](QString &p, const ZvBoleto &b, const Titulo &t) {
        ContaBB(p, b.Cedente, 18);
        Colocar(p, 38, 57, NossoNumeroSemDigito(b, t));
    },
    nullptr, nullptr,
    // The bank's lot trailer keeps only the record count.
    [](QString &lote, QString &) { Colocar(lote, 24, 240, Brancos(217)); },
    0, 199, 214,
    [](const QString &t, const ZvBoleto &b, int tamanho) {
        // The agreement prefix and the check digit are the bank's; the system's number lies between.
        QString nn = Pegar(t, 38, 57).trimmed();
        const QString prefixo = Num(b.Cedente.Convenio, 0);
        // With agreement 123456 and tamanho 5, the field 123456000429 gives 00042: mid skips the 6
        // digits of the prefix and the length cuts off the check digit. A field that does not
        // start with the agreement, or holds nothing beyond it, is returned whole.
        if (!prefixo.isEmpty() && nn.startsWith(prefixo) && nn.size() > prefixo.size())
            nn = nn.mid(prefixo.size(), tamanho);
        return nn;
    },
};

// Caixa, SIGCB CNAB 240 (layout version 67: file 101, lot 060): the beneficiary code of 6 digits
// in place of the account; the 17-digit nosso número (modality 14/24 and 15 digits) without digit.
void AgenciaCaixa(QString &r, const ZvBoleto &b, int de) {
    Colocar(r, de, de + 4, Num(b.Cedente.Agencia, 5));
    Colocar(r, de + 5, de + 5, Num(b.Cedente.AgenciaDigito, 1));
}
const Perfil240 Caixa = {
    104, "CAIXA ECONOMICA FEDERAL", "101", "060",
    [](QString &h, const ZvBoleto &b) {
        Colocar(h, 33, 52, Zeros(20));
        AgenciaCaixa(h, b, 53);
        Colocar(h, 59, 64, Num(b.Cedente.CodigoCedente, 6));
        Colocar(h, 65, 72, Zeros(8));
        Colocar(h, 192, 211, "REMESSA-PRODUCAO");
    },
    [](QString &l, const ZvBoleto &b) {
        Colocar(l, 34, 39, Num(b.Cedente.CodigoCedente, 6));
        Colocar(l, 40, 53, Zeros(14));
        AgenciaCaixa(l, b, 54);
        Colocar(l, 60, 65, Num(b.Cedente.CodigoCedente, 6));
        Colocar(l, 66, 73, Zeros(8));
    },
    [](QString &p, const ZvBoleto &b, const Titulo &t) {
        AgenciaCaixa(p, b, 18);
        Colocar(p, 24, 29, Num(b.Cedente.CodigoCedente, 6));
        Colocar(p, 30, 40, Zeros(11));
        // The cut at 17 characters leaves out the check digit that follows the number in its
        // printed form.
        Colocar(p, 41, 57, b.NossoNumeroImpresso(t).left(17));
        Colocar(p, 58, 62, "11220");  // simple, registered, book-entry, issued and posted by the beneficiary
        Colocar(p, 63, 77, Alfa(t.NumeroDocumento, 11));
        Colocar(p, 106, 106, "0");
        const int dias = DiasBaixa(t);
        // 30 days give 1030 and no days give 2000. Only 224-227 are replaced, so 228-229 keep the
        // 09 that the frame wrote.
        Colocar(p, 224, 227, dias > 0 ? "1" + Seq(dias, 3) : QStringLiteral("2000"));
    },
    nullptr, nullptr,
    [](QString &lote, QString &arquivo) {
        Colocar(lote, 93, 240, Brancos(148));
        Colocar(arquivo, 30, 35, Brancos(6));
    },
    999, 199, 214,
    [](const QString &t, const ZvBoleto &, int) { return Pegar(t, 42, 56); },
};

// Santander, CNAB 240 (layout version 8.4, file 040, lot 030): the transmission code in place of
// the agreement, current and collection accounts of 9 digits, the 13-digit nosso número with its digit.
void ContaSantander(QString &r, const ZvBoleto &b, int de) {
    Colocar(r, de, de + 3, Num(b.Cedente.Agencia, 4));
    Colocar(r, de + 4, de + 4, Num(b.Cedente.AgenciaDigito, 1));
    Colocar(r, de + 5, de + 13, Num(b.Cedente.Conta, 9));
    Colocar(r, de + 14, de + 14, Num(b.Cedente.ContaDigito, 1));
}
const Perfil240 Santander = {
    33, "BANCO SANTANDER", "040", "030",
    [](QString &h, const ZvBoleto &b) {
        // The blanks have to come first: they wipe the frame's inscription at 18-32, which this
        // bank takes one position earlier, with the type at 17 and 15 digits from 18. The
        // transmission code then goes into the cleared area.
        Colocar(h, 9, 72, Brancos(64));
        Colocar(h, 17, 17, TipoInscricao(b.Cedente.CNPJCPF));
        Colocar(h, 18, 32, Num(b.Cedente.CNPJCPF, 15));
        Colocar(h, 33, 47, Num(b.Cedente.CodigoTransmissao, 15));
        Colocar(h, 152, 157, Brancos(6));
        Colocar(h, 167, 171, Brancos(5));
    },
    [](QString &l, const ZvBoleto &b) {
        // Clears the whole range before the transmission code is set inside it at 54-68; in the
        // other order the code would be lost.
        Colocar(l, 34, 73, Brancos(40));
        Colocar(l, 54, 68, Num(b.Cedente.CodigoTransmissao, 15));
        Colocar(l, 200, 207, Brancos(8));
    },
    [](QString &p, const ZvBoleto &b, const Titulo &t) {
        ContaSantander(p, b, 18);
        Colocar(p, 33, 41, Num(b.Cedente.Conta, 9));  // the collection account
        Colocar(p, 42, 42, Num(b.Cedente.ContaDigito, 1));
        Colocar(p, 43, 44, Brancos(2));
        Colocar(p, 45, 57, NossoNumeroSemDigito(b, t));
        Colocar(p, 59, 62, "11  ");
        Colocar(p, 101, 106, "00000 ");
        const int dias = DiasBaixa(t);
        // The count has two digits here, so 30 days give 1030, and 100 days would not fit;
        // maximoDiasBaixa is 99 for this reason.
        Colocar(p, 224, 227, dias > 0 ? "10" + Seq(dias, 2) : QStringLiteral("2000"));
        Colocar(p, 228, 240, "00" + Brancos(11));
    },
    // Instalment, count and plan of a booklet: numeric in the bank's table, none here.
    [](QString &q) { Colocar(q, 213, 221, Zeros(9)); },
    [](QString &r) {
        // The frame has zero-filled 18-65 and parts of 200-231; after these two writes only 18-41
        // of those zeros remain.
        Colocar(r, 42, 65, Brancos(24));
        Colocar(r, 200, 240, Brancos(41));
    },
    [](QString &lote, QString &arquivo) {
        Colocar(lote, 24, 240, Brancos(217));
        // Has to follow the blanking of 24-240, which covers these positions too.
        Colocar(lote, 53, 69, Zeros(17));  // total of the pledged titles, zero-filled by the bank's table
        Colocar(arquivo, 30, 35, Brancos(6));
    },
    99, 194, 209,
    [](const QString &t, const ZvBoleto &, int) { return Pegar(t, 41, 52); },
};

// Sicoob, CNAB 240 (layout of 2019, file 081, lot 040): cooperative and account in the FEBRABAN
// places; the nosso número with its digit, the instalment, the modality and the slip form.
const Perfil240 Sicoob = {
    756, "SICOOB", "081", "040",
    [](QString &h, const ZvBoleto &b) {
        Colocar(h, 33, 52, Brancos(20));
        ContaBB(h, b.Cedente, 53);
        Colocar(h, 72, 72, Alfa(b.Cedente.DigitoVerificadorAgenciaConta, 1));
    },
    [](QString &l, const ZvBoleto &b) {
        Colocar(l, 34, 53, Brancos(20));
        ContaBB(l, b.Cedente, 54);
        Colocar(l, 73, 73, Alfa(b.Cedente.DigitoVerificadorAgenciaConta, 1));
    },
    [](QString &p, const ZvBoleto &b, const Titulo &t) {
        ContaBB(p, b.Cedente, 18);
        Colocar(p, 37, 37, Alfa(b.Cedente.DigitoVerificadorAgenciaConta, 1));
        Colocar(p, 38, 47, Num(NossoNumeroSemDigito(b, t), 10));
        Colocar(p, 48, 49, Num(QString::number(t.Parcela), 2));
        Colocar(p, 50, 51, Num(b.Cedente.Modalidade, 2));
        Colocar(p, 52, 57, "4" + Brancos(5));  // A4 sheet
        Colocar(p, 58, 62, "10 22");
        Colocar(p, 106, 106, "0");  // the collecting agency's digit, zero as its zero-filled agency
        // The frame marks a title without interest with 3, and this layout takes 0 instead; with
        // interest the frame's 1 stays.
        if (t.ValorMoraJuros <= 0) Colocar(p, 118, 118, "0");
        Colocar(p, 224, 227, "0" + Brancos(3));
    },
    nullptr, nullptr,
    // The pledged titles' count is text in the bank's table, left blank.
    [](QString &lote, QString &) { Colocar(lote, 47, 52, Brancos(6)); },
    0, 199, 214,
    [](const QString &t, const ZvBoleto &, int) { return Pegar(t, 38, 46); },
};

// Escreve240, Remessa240 and Retorno240 all ask here, so a bank added to the switch is at once
// accepted for writing and for reading. The pointers are to constants of this file and are not to
// be freed.
const Perfil240 *Perfil(int banco) {
    switch (banco) {
    case 1: return &BancoBrasil;
    case 104: return &Caixa;
    case 33: return &Santander;
    case 756: return &Sicoob;
    default: return nullptr;
    }
}

// Starts from 240 blanks, so a position that neither the frame nor a hook writes stays blank. The
// lot is 0000 in the file header, 0001 within the lot and 9999 in the file trailer.
QString Cabecalho(const Perfil240 &perfil, const QString &lote, const QString &tipo) {
    QString r(240, ' ');
    Colocar(r, 1, 3, Seq(perfil.banco, 3));
    Colocar(r, 4, 7, lote);
    Colocar(r, 8, 8, tipo);
    return r;
}

}  // namespace

bool Escreve240(int banco) { return Perfil(banco) != nullptr; }

// Returns false with linhas empty in two cases: the bank has no profile, and then erro is left as
// it was, or a title has too many write-off days, and then erro says which. All titles are checked
// before the first record, so a refusal never leaves half a file.
bool Remessa240(const ZvBoleto &b, int numero, const QDateTime &agora, QStringList &linhas, QString *erro) {
    linhas.clear();
    const Perfil240 *perfil = Perfil(NumeroBanco(b.BancoTipoCobranca));
    if (!perfil) return false;
    for (const Titulo &t : b.ListadeBoletos)
        if (perfil->maximoDiasBaixa > 0 && DiasBaixa(t) > perfil->maximoDiasBaixa) {
            if (erro)
                *erro = QStringLiteral("Título [%1]: %2 dias para baixa não cabem na remessa CNAB 240 do banco %3 "
                                       "(no máximo %4 dias).")
                            .arg(t.NumeroDocumento)
                            .arg(DiasBaixa(t))
                            .arg(NomeBanco(b.BancoTipoCobranca))
                            .arg(perfil->maximoDiasBaixa);
            return false;
        }
    const TCedente &c = b.Cedente;
    QString h = Cabecalho(*perfil, "0000", "0");
    Colocar(h, 18, 18, TipoInscricao(c.CNPJCPF));
    Colocar(h, 19, 32, Num(c.CNPJCPF, 14));
    Colocar(h, 73, 102, Alfa(c.Nome, 30));
    Colocar(h, 103, 132, Alfa(QString::fromLatin1(perfil->nome), 30));
    Colocar(h, 143, 143, "1");
    Colocar(h, 144, 151, Ddmmaaaa(agora.date()));
    Colocar(h, 152, 157, agora.time().toString(QStringLiteral("HHmmss")));
    Colocar(h, 158, 163, Seq(numero, 6));
    Colocar(h, 164, 166, QString::fromLatin1(perfil->versaoArquivo));
    Colocar(h, 167, 171, "00000");
    perfil->arquivo(h, b);
    linhas << h;

    QString l = Cabecalho(*perfil, "0001", "1");
    Colocar(l, 9, 9, "R");
    Colocar(l, 10, 11, "01");
    Colocar(l, 14, 16, QString::fromLatin1(perfil->versaoLote));
    Colocar(l, 18, 18, TipoInscricao(c.CNPJCPF));
    Colocar(l, 19, 33, Num(c.CNPJCPF, 15));
    Colocar(l, 74, 103, Alfa(c.Nome, 30));
    Colocar(l, 184, 191, Seq(numero, 8));
    Colocar(l, 192, 199, Ddmmaaaa(agora.date()));
    Colocar(l, 200, 207, "00000000");
    perfil->lote(l, b);
    linhas << l;

    int registro = 0;
    qint64 total = 0;
    // Each call takes the next record number of the lot, so call it once per segment and append
    // the records in the order of the calls. The numbering runs on from title to title and does
    // not restart.
    auto detalhe = [&](const QString &segmento) {
        QString r = Cabecalho(*perfil, "0001", "3");
        Colocar(r, 9, 13, Seq(++registro, 5));
        Colocar(r, 14, 14, segmento);
        Colocar(r, 16, 17, "01");
        return r;
    };
    for (const Titulo &t : b.ListadeBoletos) {
        total += t.ValorDocumento;
        QString p = detalhe("P");
        Colocar(p, 58, 58, CaracteristicaFebraban(c.CaracTitulo));
        Colocar(p, 59, 62, "1122");
        Colocar(p, 63, 77, Alfa(t.NumeroDocumento, 15));
        Colocar(p, 78, 85, Ddmmaaaa(t.Vencimento));
        Colocar(p, 86, 100, Valor(t.ValorDocumento, 15));
        Colocar(p, 101, 105, "00000");
        Colocar(p, 107, 108, Especie(t.EspecieDoc, TabelaEspecie::Febraban240));
        Colocar(p, 109, 109, t.Aceite ? "A" : "N");
        Colocar(p, 110, 117, Ddmmaaaa(t.DataDocumento));
        Colocar(p, 118, 118, t.ValorMoraJuros > 0 ? "1" : "3");
        Colocar(p, 119, 126, t.ValorMoraJuros > 0 ? Ddmmaaaa(t.DataMoraJuros) : Zeros(8));
        Colocar(p, 127, 141, Valor(t.ValorMoraJuros, 15));
        Colocar(p, 142, 142, "0");
        Colocar(p, 143, 195, Zeros(53));
        Colocar(p, 196, 220, Alfa(t.NumeroDocumento, 25));
        const int dias = DiasProtesto(t);
        // 5 days give 105, and no protest gives 300.
        Colocar(p, 221, 223, dias > 0 ? "1" + Seq(dias, 2) : QStringLiteral("300"));
        Colocar(p, 224, 229, "000009");
        Colocar(p, 230, 239, Zeros(10));
        // Has to stay after the frame's writes to segment P: the hooks overwrite fields such as
        // 58-62 and 224-227, and an earlier call would have its values replaced.
        perfil->titulo(p, b, t);
        linhas << p;

        QString q = detalhe("Q");
        Colocar(q, 18, 18, TipoInscricao(t.Sacado.CNPJCPF));
        Colocar(q, 19, 33, Num(t.Sacado.CNPJCPF, 15));
        Colocar(q, 34, 73, Alfa(t.Sacado.NomeSacado, 40));
        Colocar(q, 74, 113, Alfa(t.Sacado.Logradouro + (t.Sacado.Numero.isEmpty() ? "" : ", " + t.Sacado.Numero), 40));
        Colocar(q, 114, 128, Alfa(t.Sacado.Bairro, 15));
        Colocar(q, 129, 136, Num(t.Sacado.CEP, 8));
        Colocar(q, 137, 151, Alfa(t.Sacado.Cidade, 15));
        Colocar(q, 152, 153, Alfa(t.Sacado.UF, 2));
        Colocar(q, 154, 169, Zeros(16));
        Colocar(q, 210, 212, "000");
        if (perfil->pagador) perfil->pagador(q);
        linhas << q;

        if (t.PercentualMulta > 0) {
            QString r = detalhe("R");
            Colocar(r, 18, 65, Zeros(48));
            Colocar(r, 66, 66, "2");  // a percentage
            Colocar(r, 67, 74, Ddmmaaaa(t.DataMulta));
            Colocar(r, 75, 89, Percentual(t.PercentualMulta, 15));
            Colocar(r, 200, 215, Zeros(16));
            Colocar(r, 217, 228, Zeros(12));
            Colocar(r, 231, 231, "0");
            if (perfil->multa) perfil->multa(r);
            linhas << r;
        }
    }
    QString tl = Cabecalho(*perfil, "0001", "5");
    // The lot header and this trailer are added to the details. Two titles, one of them with a
    // fine, make 5 segments and a count of 7.
    Colocar(tl, 18, 23, Seq(registro + 2, 6));
    Colocar(tl, 24, 29, Seq(int(b.ListadeBoletos.size()), 6));
    Colocar(tl, 30, 46, Valor(total, 17));
    Colocar(tl, 47, 115, Zeros(69));

    QString ta = Cabecalho(*perfil, "9999", "9");
    Colocar(ta, 18, 23, Seq(1, 6));
    // Neither trailer is in linhas yet, hence the 2. In the same example linhas holds 2 headers
    // and 5 segments, so the file counts 9 records.
    Colocar(ta, 24, 29, Seq(int(linhas.size()) + 2, 6));
    Colocar(ta, 30, 35, Zeros(6));
    // Runs before the trailers are appended, because linhas keeps its own copies and a later
    // change to tl or ta would not reach them.
    if (perfil->rodapes) perfil->rodapes(tl, ta);
    linhas << tl << ta;
    return true;
}

// Each segment T opens a title in the result and the segment U after it fills in the amounts and
// dates, so the lines have to be in file order. A bank without a profile gives an empty result.
std::vector<TituloRetorno> Retorno240(const ZvBoleto &b, const QStringList &linhas, int tamanhoNumero) {
    std::vector<TituloRetorno> r;
    const int banco = NumeroBanco(b.BancoTipoCobranca);
    const Perfil240 *perfil = Perfil(banco);
    if (!perfil) return r;
    for (const QString &l : linhas) {
        if (Pegar(l, 8, 8) != QLatin1String("3")) continue;
        const QString segmento = Pegar(l, 14, 14);
        if (segmento == QLatin1String("T")) {
            TituloRetorno t;
            t.NossoNumero = perfil->numeroRetorno(l, b, tamanhoNumero).trimmed();
            t.CodigoOcorrencia = Pegar(l, 16, 17);
            t.DescricaoOcorrencia = DescricaoOcorrencia(banco, t.CodigoOcorrencia);
            t.ValorDespesaCobranca = PegarValor(l, perfil->tarifaRetorno, perfil->tarifaRetorno + 14);
            t.DescricaoMotivo = Motivos(Pegar(l, perfil->motivosRetorno, perfil->motivosRetorno + 9));
            r.push_back(t);
        } else if (segmento == QLatin1String("U") && !r.empty()) {
            // The pair is matched by position alone, no number is compared. A segment U before the
            // first T is passed over by the test above, since back() needs a title to refer to.
            TituloRetorno &t = r.back();
            t.ValorMoraJuros = PegarValor(l, 18, 32);
            t.ValorRecebido = PegarValor(l, 78, 92);
            t.DataOcorrencia = PegarData(l, 138, 145);
            t.DataCredito = PegarData(l, 146, 153);
        }
    }
    return r;
}

}  // namespace zv::boleto
