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

// The bank's record over the generic one: a generic field the bank's fields overlap gives way.
Tabela TabelaDoBanco(const QStringList &doBanco, const QStringList &generica) {
    Tabela banco, base;
    for (const QString &a : doBanco)
        if (QFile::exists(Tabelas + "/" + a)) {
            banco = LerTabela(Tabelas + "/" + a);
            break;
        }
    for (const QString &a : generica)
        if (QFile::exists(Tabelas + "/" + a)) {
            base = LerTabela(Tabelas + "/" + a);
            break;
        }
    Tabela r = banco;
    for (const CampoTabela &g : base) {
        bool coberto = false;
        for (const CampoTabela &b : banco) coberto = coberto || !(g.ate < b.de || g.de > b.ate);
        if (!coberto) r.push_back(g);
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
    return {{"vencimento", Data(t.Vencimento)},
            {"valor_titulo", Dinheiro(t.ValorDocumento)},
            {"data_emissao", Data(t.DataDocumento)},
            {"numero_documento", Txt(t.NumeroDocumento)},
            {"sacado_codigo_inscricao", Txt(tipo)},
            {"sacado_numero_inscricao", Txt(s.CNPJCPF)},
            {"numero_inscricao", Txt(b.Cedente.CNPJCPF)},
            {"nome", Txt(s.NomeSacado)},
            {"logradouro", Txt(s.Logradouro + ", " + s.Numero)},
            {"bairro", Txt(s.Bairro)},
            {"cep", Txt(s.CEP)},
            {"cidade", Txt(s.Cidade)},
            {"estado", Txt(s.UF)}};
}

struct Par {
    int banco;
    TLayoutRemessa layout;
    QString pasta;  // the bank's folder under cnab240/ or cnab400/
    // A pair's own values of each detail record, by title; `segmento` is P, Q, R or the 400 detail.
    std::function<void(Valores &, const ZvBoleto &, const Titulo &, const QString &segmento)> proprios;
    // Defaults of the bank's tables that are only suggestions, each set apart with its reason.
    QSet<QString> padroesSugeridos;
};

QString Dias(const Titulo &t) { return QString::number(t.Vencimento.daysTo(t.DataProtesto)); }

const std::vector<Par> &Pares() {
    using L = TLayoutRemessa;
    static const std::vector<Par> pares = {
        {756, L::c400, "756",
         [](Valores &v, const ZvBoleto &b, const Titulo &t, const QString &) {
             v["nosso_numero"] = Txt(b.NossoNumeroImpresso(t).section('-', 0, 0).rightJustified(11, '0') +
                                     b.NossoNumeroImpresso(t).section('-', 1));
             v["numero_parcela"] = Txt(QString::number(t.Parcela));
             v["juros_um_dia"] = Taxa(t.PercentualJurosMes);
             v["multa"] = Taxa(t.PercentualMulta);
             v["prazo"] = Txt(t.DataProtesto.isValid() ? Dias(t).rightJustified(2, '0') : "00");
             v["numero_carteira"] = Txt("01");
             v["agencia_cobradora"] = Txt("12345");
             v["aceite"] = Txt(t.Aceite ? "1" : "0");
             v["agencia_dv"] = Txt(b.Cedente.AgenciaDigito);
         },
         // Without a protest, "07" (do not protest) in place of the cooperative's default days.
         {"instrucao1"}},
        {104, L::c400, "104/sigcb",
         [](Valores &v, const ZvBoleto &b, const Titulo &t, const QString &) {
             v["codigo_cedente"] = Txt(b.Cedente.CodigoCedente);
             v["numero_carteira"] = Txt("14");
             v["nosso_numero"] = Txt(t.NossoNumero);
             v["mensagem"] = Txt(t.Mensagem.value(0));
             v["juros_um_dia"] = Dinheiro(t.ValorMoraJuros);
             v["data_multa"] = Data(t.PercentualMulta > 0 ? t.DataMulta : QDate());
             v["valor_multa"] = Dinheiro(qRound64(double(t.ValorDocumento) * t.PercentualMulta / 100));
             v["prazo"] = Txt(t.DataProtesto.isValid() ? Dias(t).rightJustified(2, '0') : "00");
             v["uso_empresa"] = Txt(t.NumeroDocumento);
         },
         // Distribution by the beneficiary itself (0), as our 240 file says; the header's 237 is a slip.
         {"tipo_distribuicao", "instrucao1"}},
        {33, L::c400, "033",
         [](Valores &v, const ZvBoleto &b, const Titulo &t, const QString &) {
             const bool multa = t.PercentualMulta > 0;
             v["codigo_inscricao"] = Txt("2");
             v["codigo_transmissao"] = Txt(b.Cedente.CodigoTransmissao);
             v["uso_empresa"] = Txt(t.NumeroDocumento);
             v["nosso_numero"] = Txt(b.NossoNumeroImpresso(t).remove('-').right(8));
             v["data_seg_desconto"] = Data({});
             v["info_multa"] = Txt(multa ? "4" : "0");
             v["pct_multa_atraso"] = Taxa(t.PercentualMulta);
             v["data_multa"] = Data(multa ? t.DataMulta : QDate());
             v["numero_carteira"] = Txt("5");
             v["agencia_cobradora"] = Txt("12345");
             v["juros_um_dia"] = Dinheiro(t.ValorMoraJuros);
             v["complemento_conta"] = Txt("56");
             v["prazo"] = Txt(t.DataProtesto.isValid() ? Dias(t).rightJustified(2, '0') : "00");
         },
         {}},
    };
    return pares;
}

QString Arquivo400(const QString &pasta, const QString &registro) {
    return "cnab400/" + pasta + "/remessa/" + registro + ".yml";
}

// Checks one record against its table: pictures everywhere, the expected values, the defaults.
void ConferirRegistro(const QString &registro, const Tabela &tabela, const Valores &valores,
                      const QSet<QString> &sugeridos, const QString &onde) {
    ASSERT_FALSE(tabela.empty()) << S(onde);
    for (const CampoTabela &c : tabela) {
        SCOPED_TRACE(S(onde + " " + c.nome + " " + QString::number(c.de) + "-" + QString::number(c.ate)));
        ASSERT_GT(c.de, 0);
        const QString v = registro.mid(c.de - 1, c.tamanho());
        if (c.numerico) {
            EXPECT_EQ(Digitos(v).size(), v.size()) << "[" << S(v) << "] not a number";
        } else {
            bool ok = true;
            for (QChar ch : v) ok = ok && ch.unicode() >= 32 && ch.unicode() < 127 && !ch.isLower();
            EXPECT_TRUE(ok) << "[" << S(v) << "] not upper-case text";
        }
        if (auto e = valores.find(c.nome); e != valores.end()) {
            EXPECT_EQ(S(v), S(e->second(c)));
        } else if (c.temPadrao && !sugeridos.contains(c.nome)) {
            EXPECT_EQ(S(v), S(PadraoFormatado(c))) << "default";
        }
    }
}

}  // namespace

// The CNAB 400 files of Sicoob, Caixa and Santander: header, one detail per title, trailer, record by record.
TEST(BoletoTabelas, Remessa400PelaTabelaDoBanco) {
    const QDateTime agora(QDate(2026, 12, 12), QTime(10, 20, 30));
    for (const Par &p : Pares()) {
        if (p.layout != TLayoutRemessa::c400) continue;
        SCOPED_TRACE(S(p.pasta));
        const ZvBoleto b = Conta(p.banco, p.layout);
        QStringList l;
        QString erro;
        ASSERT_TRUE(b.LinhasRemessa(7, agora, l, &erro)) << S(erro);
        ASSERT_EQ(l.size(), int(b.ListadeBoletos.size()) + 2);
        for (int i = 0; i < l.size(); ++i) {
            ASSERT_EQ(l[i].size(), 400) << i;
            EXPECT_EQ(S(l[i].right(6)), S(QString::number(i + 1).rightJustified(6, '0'))) << i;
        }
        const QString pastaGenerica = QStringLiteral("generic");
        const QString trailer = p.pasta == QLatin1String("104/sigcb") ? "cnab400/104/sigcb/remessa/trailer_arquivo.yaml"
                                                                      : Arquivo400(p.pasta, "trailer_arquivo");
        Valores cabecalho = {{"nome_empresa", Txt(b.Cedente.Nome)}, {"data_geracao", Data(agora.date())},
                             {"sequencial_remessa", Txt("7")}, {"sequencial_remessas", Txt("7")},
                             {"agencia", Txt(b.Cedente.Agencia)}, {"codigo_banco", Txt(QString::number(p.banco))}};
        if (p.banco == 756) {
            cabecalho["codigo_cliente"] = Txt("456789");
            cabecalho["codigo_cliente_dv"] = Txt("0");
            cabecalho["agencia_dv"] = Txt(b.Cedente.AgenciaDigito);
        } else if (p.banco == 104) {
            cabecalho["codigo_cedente"] = Txt(b.Cedente.CodigoCedente);
        } else if (p.banco == 33) {
            cabecalho["codigo_transmissao"] = Txt(b.Cedente.CodigoTransmissao);
            cabecalho["numero_sequencial"] = Txt("1");
        }
        ConferirRegistro(l[0],
                         TabelaDoBanco({Arquivo400(p.pasta, "header_arquivo")}, {Arquivo400(pastaGenerica, "header_arquivo")}),
                         cabecalho, p.padroesSugeridos, "header");
        for (size_t i = 0; i < b.ListadeBoletos.size(); ++i) {
            const Titulo &t = b.ListadeBoletos[i];
            Valores v = DoTitulo(b, t);
            p.proprios(v, b, t, QString());
            v["numero_sequencial"] = Txt(QString::number(i + 2));
            ConferirRegistro(l[int(i) + 1], TabelaDoBanco({Arquivo400(p.pasta, "detalhe")}, {Arquivo400(pastaGenerica, "detalhe")}),
                             v, p.padroesSugeridos, "detail " + QString::number(i + 1));
        }
        qint64 total = 0;
        for (const Titulo &t : b.ListadeBoletos) total += t.ValorDocumento;
        // Santander's trailer counts the file's records and adds the titles' values.
        ConferirRegistro(l.last(), TabelaDoBanco({trailer}, {Arquivo400(pastaGenerica, "trailer_arquivo")}),
                         {{"numero_sequencial", Txt(QString::number(l.size()))},
                          {"qtd_documentos", Txt(QString::number(l.size()))},
                          {"valor_total", Dinheiro(total)}},
                         p.padroesSugeridos, "trailer");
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
    const QTemporaryDir pasta;
    QFile f(pasta.filePath("retorno.ret"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((linhas.join("\r\n") + "\r\n").toLatin1());
    f.close();
    ZvBoleto b = Conta(756, TLayoutRemessa::c400);
    b.DirArqRetorno = pasta.path();
    b.NomeArqRetorno = "retorno.ret";
    std::vector<TituloRetorno> t;
    QString erro;
    ASSERT_TRUE(b.LerRetorno(t, &erro)) << S(erro);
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
    QFile caixa(pasta.filePath("caixa.ret"));
    ASSERT_TRUE(caixa.open(QIODevice::WriteOnly));
    QString h(400, ' ');
    h.replace(0, 1, "0").replace(76, 3, "104");
    caixa.write((h + "\r\n").toLatin1());
    caixa.close();
    ZvBoleto c = Conta(104, TLayoutRemessa::c400);
    c.DirArqRetorno = pasta.path();
    c.NomeArqRetorno = "caixa.ret";
    EXPECT_FALSE(c.LerRetorno(t, &erro));
    EXPECT_NE(erro.indexOf("o arquivo de retorno CNAB 400 (SIGCB) não é suportado"), -1) << S(erro);
}
