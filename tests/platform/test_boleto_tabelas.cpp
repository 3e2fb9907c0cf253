// Every remittance this layer writes, read back through its bank's own position tables (the
// bank's fields over the generic record where the bank's folder gives only some of them): each
// field's picture, the title's values where the table names them, the defaults the tables fix,
// the record lengths, sequences, counts and totals. Return files built from the bank's tables are
// read back too.
#include "platform/boleto/boleto.h"
#include "support/boletoteste.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <array>
#include <map>
#include <optional>

using namespace zv::boleto;

namespace {

std::string S(const QString &s) { return s.toStdString(); }

const QString Tabelas = QStringLiteral(ZV_LAYOUTS_BANCOS);

// One field of a table: positions, picture 9(n)V9(m) or X(n), the default when given.
struct CampoTabela {
    QString nome, padrao;
    int de = 0, ate = 0, inteiros = 0, decimais = 0;
    bool numerico = false, temPadrao = false, data = false;
    int tamanho() const { return ate - de + 1; }
};
using Tabela = std::vector<CampoTabela>;

QString SemAspas(QString v) {
    v = v.trimmed();
    if (v.size() >= 2 && (v.startsWith('\'') || v.startsWith('"')) && v.endsWith(v[0])) return v.mid(1, v.size() - 2);
    const qsizetype comentario = v.indexOf(QStringLiteral(" #"));
    return comentario >= 0 ? v.left(comentario).trimmed() : v;
}

// The tables' YAML: top-level names, each with indented `pos`, `picture`, `default`, `date_format`.
Tabela LerTabela(const QString &arquivo) {
    Tabela t;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return t;
    static const QRegularExpression pos(QStringLiteral("^\\[\\s*(\\d+)\\s*,\\s*(\\d+)\\s*\\]"));
    static const QRegularExpression picture(QStringLiteral("^([9X])\\((\\d+)\\)(?:V9\\((\\d+)\\))?$"));
    for (QString linha : QString::fromUtf8(f.readAll()).split('\n')) {
        linha.remove('\r');
        const QString limpa = linha.trimmed();
        if (limpa.isEmpty() || limpa.startsWith('#')) continue;
        if (!linha[0].isSpace()) {
            t.push_back({});
            t.back().nome = limpa.chopped(1);
            continue;
        }
        if (t.empty()) continue;
        CampoTabela &c = t.back();
        const QString chave = limpa.section(':', 0, 0).trimmed(), valor = SemAspas(limpa.section(':', 1));
        if (chave == QLatin1String("pos")) {
            const auto m = pos.match(valor);
            c.de = m.captured(1).toInt();
            c.ate = m.captured(2).toInt();
        } else if (chave == QLatin1String("picture")) {
            const auto m = picture.match(valor);
            c.numerico = m.captured(1) == QLatin1String("9");
            c.inteiros = m.captured(2).toInt();
            c.decimais = m.captured(3).toInt();
        } else if (chave == QLatin1String("default")) {
            c.temPadrao = true;
            c.padrao = valor;
        } else if (chave == QLatin1String("date_format")) {
            c.data = true;
        }
    }
    return t;
}

// The bank's records over the generic one: a field of a later table that an earlier one overlaps
// gives way (the bank's remittance record, then its record of both directions, then the generic).
Tabela TabelaDoBanco(const QStringList &doBanco, const QStringList &generica) {
    QStringList camadas;
    for (const QString &a : doBanco)
        if (QFile::exists(Tabelas + "/" + a)) camadas << a;
    for (const QString &a : generica)
        if (QFile::exists(Tabelas + "/" + a)) {
            camadas << a;
            break;
        }
    Tabela r;
    for (const QString &a : camadas) {
        const size_t antes = r.size();
        for (const CampoTabela &g : LerTabela(Tabelas + "/" + a)) {
            bool coberto = false;
            for (size_t i = 0; i < antes; ++i) coberto = coberto || !(g.ate < r[i].de || g.de > r[i].ate);
            if (!coberto) r.push_back(g);
        }
    }
    return r;
}

// Text as the pictures want it: upper case, no accents, blank-padded on the right.
QString Texto(const QString &v, int n) {
    QString r;
    for (QChar ch : v.normalized(QString::NormalizationForm_D))
        if (ch.category() != QChar::Mark_NonSpacing) r += ch.toUpper();
    return r.left(n).leftJustified(n, ' ');
}
QString Digitos(const QString &v) {
    QString r;
    for (QChar ch : v)
        if (ch.isDigit()) r += ch;
    return r;
}
QString Numero(const QString &v, int n) { return Digitos(v).right(n).rightJustified(n, '0'); }

// What the title puts in a field, formatted by the field's picture.
using Esperado = std::function<QString(const CampoTabela &)>;
Esperado Txt(const QString &v) {
    return [v](const CampoTabela &c) { return c.numerico ? Numero(v, c.tamanho()) : Texto(v, c.tamanho()); };
}
Esperado Data(const QDate &d) {
    return [d](const CampoTabela &c) {
        if (!d.isValid()) return QString(c.tamanho(), '0');
        return d.toString(c.tamanho() == 8 ? QStringLiteral("ddMMyyyy") : QStringLiteral("ddMMyy"));
    };
}
// Money of 1/10000 in the file's cents.
Esperado Dinheiro(qint64 v) {
    return [v](const CampoTabela &c) { return Numero(QString::number((v + 50) / 100), c.tamanho()); };
}
// A rate with the picture's implied decimals.
Esperado Taxa(double p) {
    return [p](const CampoTabela &c) { return Numero(QString::number(qRound64(p * std::pow(10.0, c.decimais))), c.tamanho()); };
}

QString PadraoFormatado(const CampoTabela &c) {
    if (c.numerico) return Numero(c.padrao.isEmpty() ? QStringLiteral("0") : c.padrao, c.tamanho());
    return Texto(c.padrao, c.tamanho());
}

// The two titles of every pair: a CPF payer with interest, a CNPJ payer with a fine and a protest.
ZvBoleto Conta(int banco, TLayoutRemessa layout) {
    ZvBoleto b;
    b.BancoTipoCobranca = TipoPorNumero(banco);
    b.LayoutRemessa = layout;
    b.Cedente = zv::teste::BeneficiarioExemplo();
    b.Cedente.CodigoCedente = "456789";
    b.Cedente.CodigoTransmissao = "123400456789";
    b.Cedente.Convenio = "1234567";
    b.Cedente.Modalidade = "019";
    if (banco == 756) {
        b.Cedente.CodigoCedente = "4567890";
        b.Cedente.Modalidade = "01";
        b.Cedente.DigitoVerificadorAgenciaConta = "0";
    }
    Titulo t;
    t.Vencimento = QDate(2026, 12, 12);
    t.DataDocumento = QDate(2026, 11, 12);
    t.NumeroDocumento = "1234567";
    t.NossoNumero = "126";
    t.ValorDocumento = 12345600;
    t.ValorMoraJuros = 8200;
    t.PercentualJurosMes = 2;
    t.DataMoraJuros = QDate(2026, 12, 13);
    t.Carteira = banco == 33 ? "101" : banco == 1 ? "17" : banco == 237 ? "09" : banco == 341 ? "109" : "1";
    t.Sacado = zv::teste::PagadorExemplo();
    t.Mensagem = QStringList{"Nota Fiscal 55"};
    b.ListadeBoletos.push_back(t);
    t.Vencimento = QDate(2027, 1, 31);
    t.DataDocumento = QDate(2026, 12, 30);
    t.NumeroDocumento = "1234568";
    t.NossoNumero = "9876";
    t.ValorDocumento = 5000100;
    t.ValorMoraJuros = 0;
    t.PercentualJurosMes = 0;
    t.PercentualMulta = 2.5;
    t.DataMulta = QDate(2027, 2, 1);
    t.DataProtesto = QDate(2027, 2, 10);
    t.Parcela = 2;
    t.Sacado.NomeSacado = "Padaria Pão Quente Ltda";
    t.Sacado.CNPJCPF = "12.345.678/0001-95";
    t.Sacado.Bairro = "Vila Mariana";
    b.ListadeBoletos.push_back(t);
    return b;
}

using Valores = std::map<QString, Esperado>;
// The title's values by the names the tables give their fields; each pair adds its own.
Valores DoTitulo(const ZvBoleto &b, const Titulo &t) {
    const TSacado &s = t.Sacado;
    const QString tipo = Digitos(s.CNPJCPF).size() == 11 ? "1" : "2";
    const bool juros = t.ValorMoraJuros > 0, multa = t.PercentualMulta > 0;
    return {{"vencimento", Data(t.Vencimento)},
            {"valor_titulo", Dinheiro(t.ValorDocumento)},
            {"data_emissao", Data(t.DataDocumento)},
            {"numero_documento", Txt(t.NumeroDocumento)},
            {"sacado_codigo_inscricao", Txt(tipo)},
            {"sacado_numero_inscricao", Txt(s.CNPJCPF)},
            {"numero_inscricao", Txt(b.Cedente.CNPJCPF)},
            {"codigo_inscricao", Txt("2")},
            {"nome", Txt(s.NomeSacado)},
            {"logradouro", Txt(s.Logradouro + ", " + s.Numero)},
            {"bairro", Txt(s.Bairro)},
            {"cep", Txt(s.CEP)},
            {"cidade", Txt(s.Cidade)},
            {"estado", Txt(s.UF)},
            {"codigo_ocorrencia", Txt("01")},
            {"agencia", Txt(b.Cedente.Agencia)},
            {"conta", Txt(b.Cedente.Conta)},
            {"conta_dv", Txt(b.Cedente.ContaDigito)},
            {"codigo_juros_mora", Txt(juros ? "1" : "3")},
            {"data_juros_mora", Data(juros ? t.DataMoraJuros : QDate())},
            {"valor_juros_mora", Dinheiro(t.ValorMoraJuros)},
            {"juros_um_dia", Dinheiro(t.ValorMoraJuros)},
            {"codigo_multa", Txt("2")},
            {"data_multa", Data(multa ? t.DataMulta : QDate())},
            {"valor_multa", Taxa(t.PercentualMulta)},
            {"uso_empresa", Txt(t.NumeroDocumento)},
            {"codigo_protesto", Txt(t.DataProtesto.isValid() ? "1" : "3")},
            {"prazo_protesto", Txt(t.DataProtesto.isValid() ? QString::number(t.Vencimento.daysTo(t.DataProtesto)) : "0")},
            {"prazo", Txt(t.DataProtesto.isValid() ? QString::number(t.Vencimento.daysTo(t.DataProtesto)).rightJustified(2, '0') : "00")}};
}

struct Par {
    int banco;
    TLayoutRemessa layout;
    QString pasta;  // the bank's folder under cnab240/ or cnab400/
    QString convenio;  // the agreement, where the pair depends on its length
    // A pair's own values of a record: the header's and trailers' with no title, each detail's
    // (the 400 detail, or segment P, Q or R) with its title.
    std::function<void(Valores &, const ZvBoleto &, const Titulo *, const QString &registro)> proprios;
    // Fields (by name, or record.name) whose table default is only a suggestion or whose table is
    // not the bank's; each set apart with its reason where the pair is listed.
    QSet<QString> isentos;
};

QString Dias(const Titulo &t) { return QString::number(t.Vencimento.daysTo(t.DataProtesto)); }

// Sicoob's 20 places of segment P: number and digit, instalment, modality, slip form (4: A4 sheet).
QString NossoSicoob240(const ZvBoleto &b, const Titulo &t) {
    return Numero(b.NossoNumeroImpresso(t), 10) + Numero(QString::number(t.Parcela), 2) + Numero(b.Cedente.Modalidade, 2) + "4";
}

const std::vector<Par> &Pares() {
    using L = TLayoutRemessa;
    static const std::vector<Par> pares = {
        {756, L::c400, "756", {},
         [](Valores &v, const ZvBoleto &b, const Titulo *t, const QString &r) {
             if (r == QLatin1String("header_arquivo")) {
                 v["codigo_cliente"] = Txt("456789");
                 v["codigo_cliente_dv"] = Txt("0");
                 v["agencia_dv"] = Txt(b.Cedente.AgenciaDigito);
             }
             if (!t) return;
             v["nosso_numero"] = Txt(b.NossoNumeroImpresso(*t).section('-', 0, 0).rightJustified(11, '0') +
                                     b.NossoNumeroImpresso(*t).section('-', 1));
             v["numero_parcela"] = Txt(QString::number(t->Parcela));
             v["uso_empresa"] = Txt("");
             v["juros_um_dia"] = Taxa(t->PercentualJurosMes);
             v["multa"] = Taxa(t->PercentualMulta);
             v["numero_carteira"] = Txt("01");
             v["agencia_cobradora"] = Txt("12345");
             v["aceite"] = Txt(t->Aceite ? "1" : "0");
             v["agencia_dv"] = Txt(b.Cedente.AgenciaDigito);
         },
         // Without a protest, "07" (do not protest) in place of the cooperative's default days.
         {"instrucao1"}},
        {104, L::c400, "104/sigcb", {},
         [](Valores &v, const ZvBoleto &b, const Titulo *t, const QString &) {
             v["codigo_cedente"] = Txt(b.Cedente.CodigoCedente);
             if (!t) return;
             v["numero_carteira"] = Txt("14");
             v["nosso_numero"] = Txt(t->NossoNumero);
             v["mensagem"] = Txt(t->Mensagem.value(0));
             v["valor_multa"] = Dinheiro(qRound64(double(t->ValorDocumento) * t->PercentualMulta / 100));
         },
         // Distribution by the beneficiary itself (0), as our 240 file says; the header's 237 is a slip.
         {"tipo_distribuicao", "instrucao1"}},
        {33, L::c400, "033", {},
         [](Valores &v, const ZvBoleto &b, const Titulo *t, const QString &r) {
             v["codigo_transmissao"] = Txt(b.Cedente.CodigoTransmissao);
             if (r == QLatin1String("header_arquivo")) v["numero_sequencial"] = Txt("1");
             if (!t) return;
             const bool multa = t->PercentualMulta > 0;
             v["nosso_numero"] = Txt(b.NossoNumeroImpresso(*t).remove('-').right(8));
             v["data_seg_desconto"] = Data({});
             v["info_multa"] = Txt(multa ? "4" : "0");
             v["pct_multa_atraso"] = Taxa(t->PercentualMulta);
             v["numero_carteira"] = Txt("5");
             v["agencia_cobradora"] = Txt("12345");
             v["complemento_conta"] = Txt("56");
         },
         {}},
        {1, L::c400, "001", "1234567",
         [](Valores &v, const ZvBoleto &b, const Titulo *t, const QString &) {
             v["convenio_lider"] = Txt(b.Cedente.Convenio);
             v["numero_convenio"] = Txt(b.Cedente.Convenio);
             if (!t) return;
             v["nosso_numero"] = Txt(b.NossoNumeroImpresso(*t));
             v["numero_carteira"] = Txt(t->Carteira);
             v["variacao_carteira"] = Txt(b.Cedente.Modalidade);
             v["especie"] = Txt("01");
             v["instrucao1"] = Txt(t->DataProtesto.isValid() ? "06" : "00");
             v["nome"] = Txt(t->Sacado.NomeSacado);
         },
         {}},
        // The bank's folder has the 7-digit agreement's records only: with 6 digits the header's
        // 41-46 and 130-136 are the agreement's and blank, and the detail is record 1, not 7.
        {1, L::c400, "001", "123456",
         [](Valores &, const ZvBoleto &, const Titulo *, const QString &) {},
         {"header_arquivo.zeros01", "header_arquivo.convenio_lider", "detalhe"}},
        {237, L::c400, "237", {},
         [](Valores &v, const ZvBoleto &b, const Titulo *t, const QString &r) {
             v["codigo_cedente"] = Txt(b.Cedente.CodigoCedente);
             if (!t || r != QLatin1String("detalhe")) return;
             v["codigo_banco"] = Txt("0");  // the bank to debit: none
             v["numero_carteira"] = Txt(t->Carteira);
             v["nosso_numero"] = Txt(t->NossoNumero);
             v["multa"] = Txt(t->PercentualMulta > 0 ? "2" : "0");
             v["instrucao1"] = Txt(t->DataProtesto.isValid() ? "06" : "00");
             v["instrucao2"] = Txt(t->DataProtesto.isValid() ? Dias(*t) : "00");
         },
         {}},
        // Itaú's own 400 tables are the generic ones (its folder's detail is inconsistent).
        {341, L::c400, "generic", {},
         [](Valores &v, const ZvBoleto &, const Titulo *t, const QString &) {
             if (!t) return;
             v["data_mora"] = Data(t->ValorMoraJuros > 0 ? t->DataMoraJuros : QDate());
             v["instrucao1"] = Txt(t->DataProtesto.isValid() ? "09" : "00");  // 09: protest
             v["instrucao2"] = Txt("00");
         },
         {}},
        {1, L::c240, "001", {},
         [](Valores &v, const ZvBoleto &b, const Titulo *t, const QString &) {
             v["codigo_convenio"] = Txt(b.Cedente.Convenio);
             v["carteira"] = Txt("17");
             v["variacao_carteira"] = Txt(b.Cedente.Modalidade);
             if (t) v["nosso_numero"] = Txt(b.NossoNumeroImpresso(*t));
         },
         // Layout versions: the defaults are suggestions; we write the 083/042 pair of the bank's
         // later guide, as the version list in its lot header pairs them. "CSP" marks the bank's
         // paperless service, which these files do not ask for. The header's 192-211, the segment R
         // and the file trailer are the generic (Caixa's) records, not the bank's.
         {"versao_layout_arquivo", "versao_layout_lote", "identificacao_cobranca_sem_papel", "header_arquivo.uso_reservado_empresa",
          "detalhe_segmento_r.uso_exclusivo_febraban_02", "detalhe_segmento_r.uso_exclusivo_febraban_03",
          "trailer_arquivo.uso_exclusivo_febraban02"}},
        {33, L::c240, "033", {},
         [](Valores &v, const ZvBoleto &b, const Titulo *t, const QString &) {
             v["codigo_transmissao"] = Txt(b.Cedente.CodigoTransmissao);
             if (!t) return;
             v["conta_cobranca"] = Txt(b.Cedente.Conta);
             v["conta_cobranca_dv"] = Txt(b.Cedente.ContaDigito);
             v["nosso_numero"] = Txt(b.NossoNumeroImpresso(*t).remove('-'));
             v["prazo_baixa"] = Txt("0");
         },
         // The bank's folder leaves these to the generic (Caixa's) records: the document kind at
         // 60, the currency at 228-229 (the bank's "00"), 230-239 and the lot trailer's simple,
         // pledged and discounted counts and totals, which the bank's record keeps blank.
         {"detalhe_segmento_p.tipo_documento", "detalhe_segmento_p.codigo_moeda", "detalhe_segmento_p.uso_exclusivo_banco_03",
          "trailer_lote.qtde_titulo_cobranca_simples", "trailer_lote.valor_total_titulo_simples",
          "trailer_lote.qtde_titulo_cobranca_caucionada", "trailer_lote.valor_total_titulo_caucionada",
          "trailer_lote.qtde_titulo_cobranca_descontada", "trailer_lote.valor_total_titulo_descontada"}},
        {104, L::c240, "104/sigcb", {},
         [](Valores &v, const ZvBoleto &b, const Titulo *t, const QString &) {
             v["codigo_cedente"] = Txt(b.Cedente.CodigoCedente);
             if (!t) return;
             v["modalidade_carteira"] = Txt("14");
             v["nosso_numero"] = Txt(t->NossoNumero);
             v["numero_documento"] = Txt(t->NumeroDocumento);
         },
         // The header names 65-71 twice: we follow its numeric zero-filled field. Versions are
         // suggestions (we write SIGCB's 101/060). Distribution by the beneficiary (0). The lot
         // header's 12-13, segment Q's 210-212 and segment R's 180-240 come from the generic record.
         // The file header's 33-49 describes the older agency-operation-account code of 16 digits:
         // in this layout the beneficiary code is at 59-64 and these places stay zero.
         {"header_arquivo.codigo_convenio", "header_arquivo.uso_exclusivo_banco_01", "versao_layout_arquivo", "versao_layout_lote",
          "detalhe_segmento_p.identificacao_distribuicao", "header_lote.forma_lancamento", "detalhe_segmento_q.uso_exclusivo_febraban_02",
          "detalhe_segmento_r.uso_exclusivo_febraban_03"}},
        {756, L::c240, "756", {},
         [](Valores &v, const ZvBoleto &b, const Titulo *t, const QString &) {
             if (!t) return;
             v["nosso_numero"] = Txt(NossoSicoob240(b, *t));
             v["codigo_juros_mora"] = Txt(t->ValorMoraJuros > 0 ? "1" : "0");
         },
         // From the generic (Caixa's) records only: the lot header's 12-13, 225-227 (blank after the
         // write-off code 0), segment Q's 210-212 and the file trailer's 30-35. Without interest
         // the code is Sicoob's 0 (exempt from interest), not the generic record's 3.
         {"header_lote.forma_lancamento", "detalhe_segmento_p.prazo_baixa", "detalhe_segmento_q.uso_exclusivo_febraban_02",
          "trailer_arquivo.uso_exclusivo_febraban02"}},
    };
    return pares;
}

// The table file of a record: the bank's folder first, then the generic one; remittance records
// first, then those that serve both directions.
QStringList Arquivos(TLayoutRemessa layout, const QString &pasta, const QString &registro) {
    const QString base = QString(layout == TLayoutRemessa::c400 ? "cnab400/" : "cnab240/") + pasta + "/";
    return {base + "remessa/" + registro + ".yml", base + "remessa/" + registro + ".yaml", base + registro + ".yml"};
}

// The record a line is, by its type (and segment in CNAB 240); empty where no table describes it.
QString Registro(const QString &l, TLayoutRemessa layout, bool ultima) {
    if (layout == TLayoutRemessa::c400) {
        if (l.startsWith('0')) return QStringLiteral("header_arquivo");
        if (ultima) return QStringLiteral("trailer_arquivo");
        if (l.startsWith('1') || l.startsWith('7')) return QStringLiteral("detalhe");
        if (l.startsWith('2')) return QStringLiteral("detalhe_multa");
        return {};
    }
    switch (l.at(7).toLatin1()) {
    case '0': return QStringLiteral("header_arquivo");
    case '1': return QStringLiteral("header_lote");
    case '3': return "detalhe_segmento_" + l.mid(13, 1).toLower();
    case '5': return QStringLiteral("trailer_lote");
    case '9': return QStringLiteral("trailer_arquivo");
    default: return {};
    }
}

// Checks one record against its table: pictures everywhere, the expected values, the defaults.
void ConferirRegistro(const QString &registro, const Tabela &tabela, const Valores &valores,
                      const QSet<QString> &isentos, const QString &onde) {
    ASSERT_FALSE(tabela.empty()) << S(onde);
    for (const CampoTabela &c : tabela) {
        SCOPED_TRACE(S(onde + " " + c.nome + " " + QString::number(c.de) + "-" + QString::number(c.ate)));
        ASSERT_GT(c.de, 0);
        const QString v = registro.mid(c.de - 1, c.tamanho());
        if (isentos.contains(c.nome) || isentos.contains(onde.section(' ', 0, 0) + "." + c.nome)) continue;
        if (c.numerico) {
            EXPECT_EQ(Digitos(v).size(), v.size()) << "[" << S(v) << "] not a number";
        } else {
            bool ok = true;
            for (QChar ch : v) ok = ok && ch.unicode() >= 32 && ch.unicode() < 127 && !ch.isLower();
            EXPECT_TRUE(ok) << "[" << S(v) << "] not upper-case text";
        }
        if (auto e = valores.find(c.nome); e != valores.end()) {
            EXPECT_EQ(S(v), S(e->second(c)));
        } else if (c.temPadrao) {
            EXPECT_EQ(S(v), S(PadraoFormatado(c))) << "default";
        }
    }
}

// The first field of a table among the names a quantity takes in the banks' tables.
std::optional<CampoTabela> Campo(const Tabela &t, std::initializer_list<const char *> nomes) {
    for (const char *n : nomes)
        for (const CampoTabela &c : t)
            if (c.nome == QLatin1String(n)) return c;
    return std::nullopt;
}

// A title as a return file gives it back.
struct Devolvido {
    QString nosso;  // as the table's field holds it
    qint64 numero;  // as our number comes back
    QString ocorrencia;
    QDate data, credito;
    qint64 pago, juros, tarifa;  // in 1/10000
};

// Writes a quantity into a record where the record's table has one of its names; values and dates
// by the field's length (dates of 8 places with the century), amounts in cents.
void Por(QString &r, const Tabela &t, std::initializer_list<const char *> nomes, const QString &valor, const QString &onde) {
    const auto c = Campo(t, nomes);
    if (!c) {
        ADD_FAILURE() << S(onde) << ": no field " << *nomes.begin();
        return;
    }
    r.replace(c->de - 1, c->tamanho(), valor.size() == c->tamanho() ? valor : valor.right(c->tamanho()).rightJustified(c->tamanho(), '0'));
}
void PorData(QString &r, const Tabela &t, std::initializer_list<const char *> nomes, const QDate &d, const QString &onde) {
    const auto c = Campo(t, nomes);
    Por(r, t, nomes, !d.isValid() ? QString() : d.toString(c && c->tamanho() == 8 ? "ddMMyyyy" : "ddMMyy"), onde);
}
QString Centavos(qint64 v) { return QString::number(v / 100); }

// Reads the lines as the account's return file; empty, with the error, when refused.
std::vector<TituloRetorno> LerComoRetorno(ZvBoleto b, const QStringList &linhas, QString *erro) {
    const QTemporaryDir pasta;
    QFile f(pasta.filePath("retorno.ret"));
    std::vector<TituloRetorno> t;
    if (!f.open(QIODevice::WriteOnly)) return t;
    f.write((linhas.join("\r\n") + "\r\n").toLatin1());
    f.close();
    b.DirArqRetorno = pasta.path();
    b.NomeArqRetorno = "retorno.ret";
    if (!b.LerRetorno(t, erro)) t.clear();
    return t;
}

}  // namespace

// Every remittance we write, record by record through its bank's tables: two titles, the header,
// the details, the trailers; record lengths, sequences, counts and totals.
TEST(BoletoTabelas, RemessaPelaTabelaDoBanco) {
    const QDateTime agora(QDate(2026, 12, 12), QTime(10, 20, 30));
    for (const Par &p : Pares()) {
        const bool c400 = p.layout == TLayoutRemessa::c400;
        SCOPED_TRACE(S(QString(c400 ? "cnab400/" : "cnab240/") + p.pasta + " " + p.convenio));
        ZvBoleto b = Conta(p.banco, p.layout);
        if (!p.convenio.isEmpty()) b.Cedente.Convenio = p.convenio;
        QStringList l;
        QString erro;
        EXPECT_TRUE(b.LinhasRemessa(7, agora, l, &erro)) << S(erro);
        const int tamanho = c400 ? 400 : 240;
        qint64 total = 0;
        for (const Titulo &t : b.ListadeBoletos) total += t.ValorDocumento;
        int titulo = -1, noLote = 0;
        for (int i = 0; i < l.size(); ++i) {
            ASSERT_EQ(l[i].size(), tamanho) << i;
            if (c400) {
                EXPECT_EQ(S(l[i].right(6)), S(QString::number(i + 1).rightJustified(6, '0'))) << i;
            }
            const QString registro = Registro(l[i], p.layout, i == l.size() - 1);
            const bool detalhe = registro == QLatin1String("detalhe") || registro.startsWith("detalhe_segmento");
            if (registro == QLatin1String("detalhe") || registro == QLatin1String("detalhe_segmento_p")) ++titulo;
            if (detalhe) ++noLote;
            const Titulo *t = detalhe || registro == QLatin1String("detalhe_multa") ? &b.ListadeBoletos.at(titulo) : nullptr;
            Valores v = t ? DoTitulo(b, *t) : Valores{};
            v["codigo_banco"] = Txt(QString::number(p.banco));
            v["nome_empresa"] = Txt(b.Cedente.Nome);
            v["razao_social"] = Txt(b.Cedente.Nome);
            v["numero_inscricao"] = Txt(b.Cedente.CNPJCPF);
            v["codigo_inscricao"] = Txt("2");
            v["agencia"] = Txt(b.Cedente.Agencia);
            v["agencia_dv"] = Txt(b.Cedente.AgenciaDigito);
            v["agencia_mais_cedente_dv"] = Txt(b.Cedente.DigitoVerificadorAgenciaConta);
            v["agencia_mais_conta_dv"] = Txt(b.Cedente.DigitoVerificadorAgenciaConta);
            v["conta"] = Txt(b.Cedente.Conta);
            v["conta_dv"] = Txt(b.Cedente.ContaDigito);
            v["data_geracao"] = Data(agora.date());
            v["hora_geracao"] = Txt("102030");
            v["sequencial_remessa"] = Txt("7");
            v["sequencial_remessas"] = Txt("7");
            v["numero_sequencial_arquivo"] = Txt("7");
            // 400: the record's sequence at 395-400; the header's other one is the remittance's number.
            v["numero_sequencial"] = [i](const CampoTabela &c) { return Numero(QString::number(c.de == 395 ? i + 1 : 7), c.tamanho()); };
            v["numero_sequencial_lote"] = Txt(QString::number(noLote));
            if (!c400 && i > 0) v["lote_servico"] = Txt(registro == QLatin1String("trailer_arquivo") ? "9999" : "1");
            v["qtde_registro_lote"] = Txt(QString::number(noLote + 2));
            v["qtde_titulo_cobranca_simples"] = Txt(QString::number(b.ListadeBoletos.size()));
            v["valor_total_titulo_simples"] = Dinheiro(total);
            v["qtde_lotes"] = Txt("1");
            v["qtde_registros"] = Txt(QString::number(l.size()));
            v["qtd_documentos"] = Txt(QString::number(l.size()));
            v["valor_total"] = Dinheiro(total);
            p.proprios(v, b, t, registro);
            if (registro.isEmpty() || p.isentos.contains(registro)) continue;
            ConferirRegistro(l[i], TabelaDoBanco(Arquivos(p.layout, p.pasta, registro), Arquivos(p.layout, "generic", registro)),
                             v, p.isentos, registro + " " + QString::number(i + 1));
        }
        ASSERT_EQ(titulo, int(b.ListadeBoletos.size()) - 1);
    }
}

// A return file of each pair whose return we read, built field by field from the bank's tables
// (over the generic record where the bank's folder lacks a field): our number, the occurrence, its
// date, the credit date, the value paid, the interest and the fee come back as built. Sicoob's 400
// is the test below; Sicredi has no table at hand. Santander's 400 amounts have pictures of 9 decimals in 13 places: by places, cents.
TEST(BoletoTabelas, RetornoPelaTabelaDoBanco) {
    using L = TLayoutRemessa;
    const QDate d1(2026, 12, 14), c1(2026, 12, 15), d2(2026, 12, 1);
    const auto casos = [&](const QString &n1, qint64 e1, const QString &n2, qint64 e2) {
        return std::array<Devolvido, 2>{Devolvido{n1, e1, "06", d1, c1, 12345600, 16400, 25000},
                                        Devolvido{n2, e2, "02", d2, {}, 0, 0, 0}};
    };
    struct Caso {
        int banco;
        L layout;
        QString pasta, convenio, tipo;
        std::array<Devolvido, 2> t;
    };
    const Caso lista[] = {
        {1, L::c400, "001", "1234567", "7", casos("12345670000000126", 126, "12345670000009876", 9876)},
        {237, L::c400, "237", {}, "1", casos("00000000126", 126, "00000009876", 9876)},
        {341, L::c400, "341", {}, "1", casos("00000126", 126, "00009876", 9876)},
        {33, L::c400, "033", {}, "1", casos("00001264", 126, "00098762", 9876)},
        // The bank's 20 places hold the agreement and our number left-aligned, as its segment P.
        {1, L::c240, "001", "1234567", {}, casos("12345670000000126   ", 126, "12345670000009876   ", 9876)},
        {33, L::c240, "033", {}, {}, casos("0000000001264", 126, "0000000098762", 9876)},
        {104, L::c240, "104/sigcb", {}, {}, casos("140000000000126", 140000000000126, "140000000009876", 140000000009876)},
        {756, L::c240, "756", {}, {}, casos("000000126301014     ", 126, "000009876401014     ", 9876)},
    };
    for (const Caso &c : lista) {
        const bool c400 = c.layout == L::c400;
        const QString onde = QString(c400 ? "cnab400/" : "cnab240/") + c.pasta;
        SCOPED_TRACE(S(onde));
        const auto tabela = [&](const QString &registro) {
            const QString base = onde + "/", generica = QString(c400 ? "cnab400/" : "cnab240/") + "generic/";
            return TabelaDoBanco({base + "retorno/" + registro + ".yml", base + registro + ".yml"},
                                 {generica + "retorno/" + registro + ".yml", generica + registro + ".yml"});
        };
        const int tamanho = c400 ? 400 : 240;
        const QString banco = QString::number(c.banco).rightJustified(3, '0');
        QStringList linhas;
        QString h(tamanho, ' ');
        if (c400) h.replace(0, 1, "0").replace(76, 3, banco);
        else h.replace(0, 3, banco).replace(7, 1, "0");
        linhas << h;
        for (const Devolvido &t : c.t) {
            if (c400) {
                const Tabela d = tabela("detalhe");
                QString r(400, ' ');
                Por(r, d, {"tipo_registro", "tipo_de_registro", "codigo_registro"}, c.tipo, onde);
                Por(r, d, {"nosso_numero"}, t.nosso, onde);
                Por(r, d, {"codigo_ocorrencia", "codigo_de_ocorrencia", "comando_movimento"}, t.ocorrencia, onde);
                PorData(r, d, {"data_ocorrencia", "data_de_ocorrencia", "data_liquidacao"}, t.data, onde);
                PorData(r, d, {"data_credito"}, t.credito, onde);
                Por(r, d, {"valor_recebido", "valor_principal"}, Centavos(t.pago), onde);
                Por(r, d, {"juros_mora", "valor_juros", "valor_mora_multa"}, Centavos(t.juros), onde);
                Por(r, d, {"valor_tarifa"}, Centavos(t.tarifa), onde);
                linhas << r;
                continue;
            }
            const Tabela st = tabela("detalhe_segmento_t"), su = tabela("detalhe_segmento_u");
            QString rt(240, ' '), ru(240, ' ');
            for (QString *r : {&rt, &ru}) r->replace(0, 3, banco).replace(3, 5, "00013");
            rt.replace(13, 1, "T");
            ru.replace(13, 1, "U");
            Por(rt, st, {"nosso_numero"}, t.nosso, onde);
            Por(rt, st, {"codigo_movimento"}, t.ocorrencia, onde);
            Por(rt, st, {"valor_tarifa"}, Centavos(t.tarifa), onde);
            Por(ru, su, {"codigo_movimento"}, t.ocorrencia, onde);
            Por(ru, su, {"valor_acrescimos"}, Centavos(t.juros), onde);
            Por(ru, su, {"valor_pago"}, Centavos(t.pago), onde);
            PorData(ru, su, {"data_ocorrencia"}, t.data, onde);
            PorData(ru, su, {"data_credito"}, t.credito, onde);
            linhas << rt << ru;
        }
        QString f(tamanho, ' ');
        f.replace(0, 1, "9");
        if (!c400) f = QString(f).replace(0, 3, banco).replace(3, 5, "99999");
        linhas << f;
        ZvBoleto b = Conta(c.banco, c.layout);
        if (!c.convenio.isEmpty()) b.Cedente.Convenio = c.convenio;
        QString erro;
        const std::vector<TituloRetorno> lidos = LerComoRetorno(b, linhas, &erro);
        EXPECT_TRUE(erro.isEmpty()) << S(erro);
        ASSERT_EQ(lidos.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const Devolvido &t = c.t[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(lidos[i].NossoNumero.toLongLong(), t.numero) << S(lidos[i].NossoNumero);
            EXPECT_EQ(S(lidos[i].CodigoOcorrencia), S(t.ocorrencia));
            EXPECT_EQ(lidos[i].DataOcorrencia, t.data);
            EXPECT_EQ(lidos[i].DataCredito, t.credito);
            EXPECT_EQ(lidos[i].ValorRecebido, t.pago);
            EXPECT_EQ(lidos[i].ValorMoraJuros, t.juros);
            EXPECT_EQ(lidos[i].ValorDespesaCobranca, t.tarifa);
        }
    }
}

// Sicoob's CNAB 400 return built from its table: our number, the occurrence, its date, the credit
// date, the fee, the value received and the interest come back as built. Caixa's is refused by name.
TEST(BoletoTabelas, RetornoSicoob400PelaTabela) {
    const auto campo = [](const char *arquivo, const char *nome) {
        for (const CampoTabela &c : LerTabela(Tabelas + "/cnab400/756/retorno/" + arquivo))
            if (c.nome == QLatin1String(nome)) return c;
        ADD_FAILURE() << nome;
        return CampoTabela{};
    };
    const auto registro = [&](const char *arquivo, std::initializer_list<std::pair<const char *, QString>> valores) {
        QString r(400, ' ');
        for (const auto &[nome, valor] : valores) {
            const CampoTabela c = campo(arquivo, nome);
            r.replace(c.de - 1, c.tamanho(), valor.rightJustified(c.tamanho(), '0'));
        }
        return r;
    };
    const QStringList linhas = {
        registro("header_arquivo.yml", {{"tipo_de_registro", "0"}, {"codigo_banco", "756"}}),
        registro("detalhe.yml", {{"tipo_de_registro", "1"}, {"nosso_numero", "126"}, {"nosso_numero_dv", "3"},
                                 {"comando_movimento", "06"}, {"data_liquidacao", "141226"}, {"data_credito", "151226"},
                                 {"valor_tarifa", "250"}, {"valor_recebido", "123456"}, {"juros_mora", "164"}}),
        registro("detalhe.yml", {{"tipo_de_registro", "1"}, {"nosso_numero", "9876"}, {"comando_movimento", "02"},
                                 {"data_liquidacao", "011226"}}),
        registro("trailer_arquivo.yml", {{"tipo_registro", "9"}})};
    QString erro;
    std::vector<TituloRetorno> t = LerComoRetorno(Conta(756, TLayoutRemessa::c400), linhas, &erro);
    EXPECT_TRUE(erro.isEmpty()) << S(erro);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].NossoNumero.toLongLong(), 126);
    EXPECT_EQ(S(t[0].CodigoOcorrencia), "06");
    EXPECT_EQ(S(t[0].DescricaoOcorrencia), "Liquidação Normal");
    EXPECT_EQ(t[0].DataOcorrencia, QDate(2026, 12, 14));
    EXPECT_EQ(t[0].DataCredito, QDate(2026, 12, 15));
    EXPECT_EQ(t[0].ValorDespesaCobranca, 25000);
    EXPECT_EQ(t[0].ValorRecebido, 12345600);
    EXPECT_EQ(t[0].ValorMoraJuros, 16400);
    EXPECT_EQ(t[1].NossoNumero.toLongLong(), 9876);
    EXPECT_EQ(S(t[1].DescricaoOcorrencia), "Confirmação Entrada Título");
    EXPECT_EQ(t[1].ValorRecebido, 0);

    // Caixa's 400 return at hand is another layout: refused by name, nothing read.
    QString h(400, ' ');
    h.replace(0, 1, "0").replace(76, 3, "104");
    EXPECT_TRUE(LerComoRetorno(Conta(104, TLayoutRemessa::c400), {h}, &erro).empty());
    EXPECT_NE(erro.indexOf("o arquivo de retorno CNAB 400 (SIGCB) não é suportado"), -1) << S(erro);
}
