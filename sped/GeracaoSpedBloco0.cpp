// Driver of a run and the block 0 builders.
#include "sped/GeracaoSpedFiscal.h"
#include "sped/GeracaoSpedSql.h"

#include "core/avisos.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/manutencao.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/esperaservidor.h"
#include "database/funcoessql.h"
#include "database/zvdb.h"
#include "platform/comum/diasdata.h"
#include "platform/fiscal/validadorsped.h"
#include "sped/writer/ZvTXTUtils.h"

#include <QtCore/QDir>
#include <QtSql/QSqlRecord>

namespace zv {

namespace {


// Reads a column of the current row by name. A column the query lacks and a null one both come
// back as empty text, so a caller cannot tell them apart, and a misspelt column name shows up as
// missing data rather than as an error.
QString CampoBloco0(const QSqlQuery &q, const QSqlRecord &colunas, const char *nome) {
    // A null number reads as "0" through QVariant: null is an empty text here.
    const int i = colunas.indexOf(QLatin1String(nome));
    // indexOf gives -1 for an unknown column, so that test has to come before isNull and value,
    // which take the index.
    return i < 0 || q.isNull(i) ? QString() : q.value(i).toString();
}

// Builds the query's record on each call, which suits a few fields of one row. A loop over many
// rows can take q.record() once and use the three-argument form.
QString CampoBloco0(const QSqlQuery &q, const char *nome) { return CampoBloco0(q, q.record(), nome); }

// Same rule for a row kept after its query is gone, such as the partner and product rows held in
// m_parceiros and m_produtos.
QString CampoBloco0(const QSqlRecord &r, const char *nome) {
    const int i = r.indexOf(QLatin1String(nome));
    return i < 0 || r.isNull(i) ? QString() : r.value(i).toString();
}

QString Digitos(const QString &texto) { return FiltrarDigitos(texto, 0).trimmed(); }

int Inteiro(const QString &texto) { return int(ConverterTextoInteiro(texto)); }

// A participant in Brazil whose city has no IBGE code would be written with COD_MUN 0000000,
// which the validator refuses: "Obs" names it, with the city it has.
QString CriticaMunicipio(const sped::TRegistro0150 &r, const QString &uf, const QString &cidade) {
    // Empty text means there is nothing to criticise. Participants outside Brazil leave at the
    // first test, whatever their COD_MUN, so COD_PAIS and COD_MUN must both be filled before this
    // is called.
    if (!sped::PaisBrasil(r.COD_PAIS) || sped::ValidarCodMunicipio(r.COD_MUN)) return QString();
    // The participant is named as code and name when it has a code, by the name alone otherwise.
    // City and state go in brackets so that a blank one is visible in the message.
    return QStringLiteral("Registro 0150, campo COD_MUN: o participante ") +
           (r.COD_PART.isEmpty() ? r.NOME : r.COD_PART + QStringLiteral(" - ") + r.NOME) + QStringLiteral(" (cidade [") + cidade.trimmed() + QStringLiteral("] UF [") + uf.trimmed() +
           QStringLiteral("]) não tem código IBGE de município válido na tabela cidade");
}

// Stops the run after telling the user why.
[[noreturn]] void Parar(const QString &texto) {
    MostrarMensagem(texto, QStringLiteral("ERRO"), QStringLiteral("OK"), Cor::Vermelho);
    // Parar is declared noreturn and its callers go on as if the condition they tested were
    // settled, so Abortar must leave by something other than a normal return.
    Abortar();
}

// Picks the item type in three steps: the product's own code when it has one, then the product
// type's text, then resale goods for whatever matched neither, an empty text included. The text
// must match whole and in the same case: "Produto" gives tiProdutoAcabado, "produto" gives
// tiMercadoriaRevenda.
sped::TZvTipoItem TipoItem(const QString &tipoProd, const QString &tipoProduto) {
    if (!tipoProd.trimmed().isEmpty()) {
        // ConverterTipoItem is handed a code of at least two digits, so the number is padded on
        // the left: "4" becomes "04", and "10" stays "10".
        const QString dois = QStringLiteral("%1").arg(Inteiro(tipoProd), 2, 10, QLatin1Char('0'));
        return sped::TZvTipoItem(sped::ConverterTipoItem(dois));
    }
    static const struct {
        const char16_t *texto;
        sped::TZvTipoItem tipo;
    } mapa[] = {{u"Matéria Prima", sped::tiMateriaPrima}, {u"Produto", sped::tiProdutoAcabado},
                {u"Consumo", sped::tiMaterialUsoConsumo}, {u"Serviço", sped::tiServicos},
                {u"Locação", sped::tiOutras}};
    for (const auto &m : mapa)
        if (tipoProduto == QStringView(m.texto)) return m.tipo;
    return sped::tiMercadoriaRevenda;
}

}  // namespace

// Chooses the index that Executar casts straight to TZvVersaoLeiaute, so these numbers must stay
// in step with the order of that enumeration. Starts from 2008 to 2014 are decided by the first
// day alone, later ones by the last day. A period ending in March 2018 passes 2016 (9) and 2017
// (10) and returns 11, as long as 11 is below vl020.
int TGeracaoSpedFiscal::IndiceVersao(const QDate &inicio, const QDate &fim) {
    switch (inicio.year()) {
    case 2008: return 0;
    case 2009: return 1;
    case 2010: return 2;
    case 2011: return 3;
    // The layout changes inside 2012: a period starting on 29 June gets 4, one starting on 30 June
    // gets 5.
    case 2012: return inicio < QDate(2012, 6, 30) ? 4 : 5;
    case 2013: return 6;
    case 2014: return 7;
    default: break;
    }
    // Both ends have to fit here. A period from December 2015 to January 2016 fails the second
    // test and takes 9 from the loop below.
    if (inicio > QDate(2014, 1, 1) && fim <= QDate(2015, 12, 31)) return 8;
    // Later periods follow the layout of their year, up to the newest one the writer knows.
    for (int ano = 2016, indice = 9; indice < sped::vl020; ++ano, ++indice)
        if (fim <= QDate(ano, 12, 31)) return indice;
    return sped::vl020;
}

// Turns the ticked items into the letters that the queries compare with the "tipo" column. Letters
// come out in the table's order, not the order of ticking: "Compra" and "Venda" give "12" either
// way. An item the table lacks adds nothing, and an empty result makes Executar stop before its
// first document query.
QString TGeracaoSpedFiscal::LetrasTipos(const QStringList &marcados) {
    static const struct {
        const char16_t *item;
        char letra;
    } tabela[] = {{u"Compra consignada", 'F'}, {u"Venda", '1'},           {u"Compra", '2'},
                  {u"Devolução Fornecedor", '8'}, {u"Devolução Cliente", '7'}, {u"Entrada Interna", '4'},
                  {u"Saída Interna", '5'},      {u"Ordem de Serviço", '0'}, {u"Frete/Remessa", 'S'},
                  {u"Nota Fiscal Cancelada", 'C'}, {u"Consignação", 'A'},    {u"Consumo", 'U'},
                  {u"Perdas", 'P'},             {u"Pré-Pedido", 'D'}};
    QString letras;
    // The list is searched for whole items, so ticking "Compra consignada" adds F without also
    // adding the 2 of "Compra".
    for (const auto &t : tabela)
        if (marcados.contains(QString::fromUtf16(t.item))) letras += QLatin1Char(t.letra);
    return letras;
}

// The text is compared whole with the ticked labels, so it must be written just as the option list
// has it, "Bloco 0" for example.
bool TGeracaoSpedFiscal::BlocoMarcado(const QString &texto) const { return Opcoes.BlocosMarcados.contains(texto); }

// Runs a whole generation and returns the full name of the file written. The order matters: state
// is cleared, options become SQL conditions, duplicates are put to the user, block 0 gathers the
// company and its participants, the documents are opened, the ticked sections run, and only then
// is the file written. A run that cannot go on leaves through Abortar or an exception, so a
// returned name means that GravarArquivo was reached.
QString TGeracaoSpedFiscal::Executar() {
    sped::TZvSPEDFiscal &escritor = *Escritor;
    const QString empresa = Opcoes.Empresa;

    // 1. Once-per-run state.
    ContaContabil = BuscaCamposSql(QStringLiteral("empresa"), Rede(), QStringLiteral("descricao"), empresa,
                                   QStringLiteral("spedcod_cta"));
    // These lists and caches decide what counts as already written or already read. Left over from
    // an earlier run on the same object, they would suppress registers that the restarted writer
    // no longer holds.
    Naturezas.clear();
    Unidades.clear();
    Itens.clear();
    m_produtos.clear();
    m_recnoUnidades.clear();
    m_unidadesSemCodigo.clear();
    m_parceiros.clear();
    m_paises.clear();
    m_municipios.clear();
    m_registrados.clear();
    Participantes.clear();
    CnpjEmpresa.clear();
    UfEmpresa.clear();
    Totais = TotaisApuracao();
    // The flags stay off until step 6 reads the options, so a run stopped at the company check
    // leaves no block marked from the run before.
    Bloco0 = BlocoC = BlocoD = BlocoE = BlocoH = Bloco1 = Bloco9 = BlocoK = false;
    if (Etapa) Etapa(0, 20);
    DefinirProgresso(0);
    // The writer's own criticisms join the run's; it checks CNPJ, CPF, state, registration and
    // postal code through the document validator.
    escritor.SetOnError([this](const QString &mensagem) { AdicionarCritica(mensagem); });
    // Static because the writer is given its address: the object has to outlive this call.
    static const TZvValidadorSped validador;
    sped::DefinirValidadorDocumentos(&validador);

    // 2. Output. The registers start fresh; the last file stays until this run writes a new one.
    const QString pasta = CaminhoSistema(QStringLiteral("txt"));
    // Creates missing parent folders too, and does no harm when the folder is already there.
    QDir().mkpath(pasta);
    escritor.SetPath(pasta);
    escritor.SetArquivo(QStringLiteral("SpedFiscal.txt"));
    escritor.Reiniciar();

    // 3. The company.
    if (empresa.trimmed().isEmpty()) Parar(QStringLiteral("Selecione uma empresa para continuar!"));

    // 4, 5. Company condition and type letters.
    CondicaoEmpresa = QStringLiteral(" and empresa=") + ColocarAspas(empresa) + QStringLiteral(" ");
    // Prepared before the duplicate check and the participants' query, which both filter "tipo" by
    // these letters.
    TiposMovimento = LetrasTipos(Opcoes.TiposMarcados);

    // 6. Blocks.
    Bloco0 = BlocoMarcado(QStringLiteral("Bloco 0"));
    BlocoC = BlocoMarcado(QStringLiteral("Bloco C"));
    BlocoD = BlocoMarcado(QStringLiteral("Bloco D"));
    BlocoE = BlocoMarcado(QStringLiteral("Bloco E"));
    BlocoH = BlocoMarcado(QStringLiteral("Bloco H"));
    Bloco1 = BlocoMarcado(QStringLiteral("Bloco 1"));
    Bloco9 = BlocoMarcado(QStringLiteral("Bloco 9"));
    BlocoK = BlocoMarcado(QStringLiteral("Bloco K"));
    // The inventory date is asked for only when block H is ticked, and before any document query,
    // so that the user is not kept waiting just to be refused.
    if (BlocoH && !DataInventarioValida())
        Parar(QStringLiteral("Informe a data do inventário para continuar!"));

    // 7. Period.
    if (Opcoes.Emissao) {
        // Emission is compared with a time of day, so the limits run from the first second of the
        // first day to the last second of the last one. Without 23:59:59, a document issued at
        // 18:00 on the closing day would be left out.
        CondicaoPeriodoIni = QStringLiteral("emissao>=") + FormatarDataHoraSql(Opcoes.Inicio + " 00:00:00");
        CondicaoPeriodoFim = QStringLiteral("emissao<=") + FormatarDataHoraSql(Opcoes.Fim + " 23:59:59");
    } else {
        // The "data" column is compared by day alone, so the closing day is included with no time
        // added.
        CondicaoPeriodoIni = QStringLiteral("data>=") + FormatarDataSql(Opcoes.Inicio);
        CondicaoPeriodoFim = QStringLiteral("data<=") + FormatarDataSql(Opcoes.Fim);
    }

    // 8. Movement types and duplicated documents (of every company).
    if (TiposMovimento.isEmpty()) Parar(QStringLiteral("Selecione pelo menos um dos Dados a Processar!"));
    static const struct {
        const char *tabela, *titulo;
        const char16_t *pergunta;
    } duplicidades[] = {
        {"venda", "Arquivo VENDA",
         u"foram encontrados registros duplicados no arquivo de venda. Deseja abortar o processo e verificar?"},
        {"os", "Arquivo OS",
         u"Foram encontrados registros duplicados no arquivo de Ordem de Serviço. Deseja abortar o processo e "
         u"verificar?"},
    };
    // Sales and service orders are examined one after the other, each with its own question. The
    // duplicates found are recorded as criticisms before the user answers, so they remain listed
    // even when the run goes on.
    for (const auto &d : duplicidades) {
        QSqlQuery q;
        // Counts the rows that share number and company among those with an invoice or receipt
        // number. CondicaoEmpresa is left out on purpose, since the check covers each company, and
        // the company is part of the grouping so that equal numbers in two companies do not count
        // as a repeat.
        const QString sql = QStringLiteral("select count(*) as qtde,numero,empresa FROM ") +
                            QLatin1String(d.tabela) + QStringLiteral(" where ") + sql_sped::Contido(QStringLiteral("tipo"), TiposMovimento) +
                            QStringLiteral(" and ") + CondicaoPeriodoIni +
                            QStringLiteral(" and ") + CondicaoPeriodoFim +
                            QStringLiteral(" and (nf<>'' or cupomfiscal<>'') group by numero,empresa having qtde>1");
        // A failed query is treated like one without duplicates. The test has already moved to the
        // first row, which is why the loop below is a do-while: a plain while would skip that row.
        if (!AbreSql(q, Rede(), sql) || !q.next()) continue;
        MostrarAlerta(QStringLiteral("Verificando registros aguarde..."), 0);
        AdicionarCritica(QString::fromLatin1(d.titulo));
        do {
            AdicionarCritica(QStringLiteral("duplicidade de registro: ") + CampoBloco0(q, "empresa") +
                             QStringLiteral(" - ") + CampoBloco0(q, "numero") + QStringLiteral(" Repete ") +
                             CampoBloco0(q, "qtde") + QStringLiteral(" vezes"));
        } while (q.next());
        MostrarAlerta(QString(), 0);
        // Only the answer "SIM" stops the run; anything else carries on to the next table with the
        // criticisms kept.
        if (MostrarMensagem(QString::fromUtf16(d.pergunta), QStringLiteral("Responda"), QStringLiteral("?"),
                            Cor::Amarelo) == QLatin1String("SIM")) {
            // The page is an optional callback. It is called before Abortar because nothing after
            // that line is reached.
            if (MostrarPaginaValidacao) MostrarPaginaValidacao();
            Abortar();
        }
    }

    // 9. Scratch tables of this workstation, filled by block C and read by block E.
    CriarTabelasTemporarias();

    const QDate inicio = ConverterTextoData(Opcoes.Inicio);
    const QDate fim = ConverterTextoData(Opcoes.Fim);

    // 10. Block 0 header and the period's participants.
    if (Bloco0) {
        sped::TBloco_0 &b0 = *escritor.Bloco_0();
        sped::TRegistro0000 &r0000 = *b0.ObterRegistro0000();
        // A plain cast with no check: IndiceVersao has to return a value the enumeration knows.
        r0000.COD_VER = sped::TZvVersaoLeiaute(IndiceVersao(inicio, fim));
        r0000.COD_FIN = Opcoes.RemessaSubstituta ? sped::cfRemessaSubstituta : sped::cfRemessaOriginal;
        QSqlQuery q;
        const bool achou = LocalizaSql(
            q, Rede(), QStringLiteral("empresa"), QStringLiteral("descricao"), empresa,
            QStringLiteral("suframa,cnpj,fantasia,InscricaoEstadual,inscricaomunicipal,RazaoSocial,Cidade,"
                           "SiglaEstado,Endereco,numero,complemento,bairro,cep,telefone,recno"));
        // When the company's row is not found, the header keeps what the writer gave it,
        // CnpjEmpresa and UfEmpresa stay empty, and the tests below mark the block as having no
        // data. The run itself still goes on to the sections.
        if (achou) {
            r0000.NOME = FiltrarCaracteresPermitidos(CampoBloco0(q, "RazaoSocial"));
            r0000.CNPJ = CampoBloco0(q, "cnpj").isEmpty() ? QString() : Digitos(CampoBloco0(q, "cnpj"));
            r0000.CPF.clear();
            r0000.UF = CampoBloco0(q, "SiglaEstado");
            r0000.IE = Digitos(CampoBloco0(q, "InscricaoEstadual"));
            // The cleaned name misses cities whose name has an apostrophe ("Herval d'Oeste"): then
            // the name as stored.
            const QString cidade = CampoBloco0(q, "Cidade");
            // BuscaCamposSql returns the field as text, and an empty text sends the search on to
            // the stored name.
            QString codigo = BuscaCamposSql(QStringLiteral("cidade"), Rede(), QStringLiteral("cidade"),
                                            FiltrarCaracteresPermitidos(cidade), QStringLiteral("cidadecodigo"));
            if (codigo.isEmpty())
                codigo = BuscaCamposSql(QStringLiteral("cidade"), Rede(), QStringLiteral("cidade"), cidade,
                                        QStringLiteral("cidadecodigo"));
            r0000.COD_MUN = Inteiro(codigo);
            r0000.IM = CampoBloco0(q, "inscricaomunicipal");
            r0000.SUFRAMA = CampoBloco0(q, "suframa");
            // The profiles are tested in the order A, B, C, so the first one ticked wins; with
            // none ticked the writer's present value is kept.
            r0000.IND_PERFIL = Opcoes.PerfilA   ? sped::ipPerfilA
                               : Opcoes.PerfilB ? sped::ipPerfilB
                               : Opcoes.PerfilC ? sped::ipPerfilC
                                                : r0000.IND_PERFIL;
            r0000.IND_ATIV = Opcoes.AtividadeOutros ? sped::iaOutros : sped::iaIndustrial;
            // Kept as digits only, the same text that goes into the header.
            CnpjEmpresa = r0000.CNPJ;
        }
        // The row counts as data only if it also has a recno. This one flag decides what 0001
        // declares and whether 0005, 0100 and the participants are built, so the opening register
        // agrees with what follows it.
        const bool comDados = achou && !CampoBloco0(q, "recno").isEmpty();
        b0.ObterRegistro0001()->IND_MOV = comDados ? sped::imComDados : sped::imSemDados;
        if (comDados) {
            QSqlQuery q5;
            if (LocalizaSql(q5, Rede(), QStringLiteral("empresa"), QStringLiteral("descricao"), empresa,
                            QStringLiteral("cnpj,fantasia,InscricaoEstadual,inscricaomunicipal,RazaoSocial,Cidade,"
                                           "SiglaEstado,Endereco,numero,complemento,bairro,cep,telefone,"
                                           "faxestado"))) {
                UfEmpresa = CampoBloco0(q5, "SiglaEstado");
                sped::TRegistro0005 &r = *b0.ObterRegistro0005();
                r.FANTASIA = CampoBloco0(q5, "RazaoSocial");
                r.CEP = FiltrarDigitos(CampoBloco0(q5, "cep"), 0);
                r.END = CampoBloco0(q5, "Endereco");
                r.NUM = CampoBloco0(q5, "numero");
                r.COMPL = CampoBloco0(q5, "complemento");
                r.BAIRRO = CampoBloco0(q5, "bairro");
                r.FONE = FiltrarDigitos(CampoBloco0(q5, "telefone"), 0);
                r.FAX = FiltrarDigitos(CampoBloco0(q5, "faxestado"), 0);
                r.EMAIL.clear();
            }
            // The accountant.
            sped::TRegistro0100 &c = *b0.ObterRegistro0100();
            // The values are left in CamposBusca, numbered from 1 in the order of the column list:
            // SpedContadorNome is 1 and SpedContadorNum is 7. Adding or moving a column shifts the
            // indexes used below.
            BuscaCamposSql(QStringLiteral("empresa"), Rede(), QStringLiteral("descricao"), empresa,
                           QStringLiteral("SpedContadorNome,SpedContadorCpf,SpedContadorCrc,SpedContadorCnpj,"
                                          "SpedContadorCep,SpedContadorEndereco,SpedContadorNum"));
            c.NOME = CamposBusca[1];
            c.CPF = Digitos(CamposBusca[2]);
            c.CRC = CamposBusca[3];
            c.CNPJ = Digitos(CamposBusca[4]);
            c.CEP = Digitos(CamposBusca[5]);
            c.END = CamposBusca[6];
            c.NUM = CamposBusca[7];
            // This second read reuses CamposBusca, so the first seven values had to be copied into
            // the register before it. Numbering starts again at 1: index 6 was the address above
            // and is the city code here.
            BuscaCamposSql(QStringLiteral("empresa"), Rede(), QStringLiteral("descricao"), empresa,
                           QStringLiteral("SpedContadorComplemento,spedcontadorbairro,SpedContadorfone,"
                                          "SpedContadorFax,SpedContadorEmail,SpedContadorCidadecodigo"));
            c.COMPL = CamposBusca[1];
            c.BAIRRO = CamposBusca[2];
            c.FONE = Digitos(CamposBusca[3]);
            c.FAX = Digitos(CamposBusca[4]);
            c.EMAIL = CamposBusca[5].trimmed();
            c.COD_MUN = Inteiro(CamposBusca[6]);

            // Needs the type letters and period conditions built in steps 5 to 7, and runs only
            // for a company with data.
            ParticipantesDoPeriodo();
        }
    }

    // The writer knows the period before the sections, so that block C can be handed over in
    // portions as it is gathered.
    escritor.SetDT_INI(DiasDeData(inicio));
    escritor.SetDT_FIN(DiasDeData(fim));

    // 11. The period's documents, whatever blocks are ticked.
    AbrirDocumentos();
    AvancarEtapa();

    // 12. Sections; block E reads what C, D and 1 gathered.
    const struct {
        // Taken from the flags of step 6 when the table is built; changing a flag inside a section
        // would not change which sections run.
        bool marcado;
        const char *texto;
        void (TGeracaoSpedFiscal::*secao)();
    } secoes[] = {
        {BlocoC, "Gerando Bloco C", &TGeracaoSpedFiscal::GerarBlocoC},
        {BlocoD, "Gerando Bloco D", &TGeracaoSpedFiscal::GerarBlocoD},
        {BlocoK, "Gerando Bloco K", &TGeracaoSpedFiscal::GerarBlocoK},
        {Bloco1, "Gerando Bloco 1", &TGeracaoSpedFiscal::GerarBloco1},
        {BlocoE, "Gerando Bloco E", &TGeracaoSpedFiscal::GerarBlocoE},
        {BlocoH, "Gerando Bloco H", &TGeracaoSpedFiscal::GerarBlocoH},
        {Bloco9, "Gerando Bloco 9", &TGeracaoSpedFiscal::GerarBloco9},
    };
    try {
        // Sections run in the table's order, which is not the alphabetical one: C, D, K, 1, E, H,
        // 9. Moving E above C, D or 1 would make it work from totals not yet gathered.
        for (const auto &s : secoes) {
            if (!s.marcado) continue;
            MostrarStatus(QString::fromLatin1(s.texto));
            (this->*s.secao)();
        }
        // Comes after the sections, once those that were ticked have had their chance to write
        // registers.
        DocumentosSemRegistro();
        // No file from a run one of whose reads was given up, whatever step went on after it.
        ConferirTarefa();
    } catch (...) {
        escritor.Reiniciar();  // no portion of a stopped run is left behind
        // Passed on so that the caller still learns of the stop, and so that GravarArquivo below
        // is not reached with the writer just emptied.
        throw;
    }

    // 13, 14. Period and file; the file replaces the last one only once complete.
    escritor.SetDT_INI(DiasDeData(inicio));
    escritor.SetDT_FIN(DiasDeData(fim));
    escritor.GravarArquivo();
    MostrarAlerta(QString(), 0);
    DefinirProgresso(0);
    if (Etapa) Etapa(0, -1);
    // The two parts are joined as they are, so Path() has to end with its own separator.
    return escritor.Path() + escritor.Arquivo();
}

// Builds the 0150 registers of the period in two passes. The first collects partner names from
// sales, service orders and, where it exists, "moviment"; the second writes one register per
// partner. Between them LerParceiros reads the rows in bulk, so that most of the second pass can
// be served from memory.
void TGeracaoSpedFiscal::ParticipantesDoPeriodo() {
    const QString tipos = sql_sped::Contido(QStringLiteral("tipo"), TiposMovimento);
    // Keeps documents of these two models from bringing their partners in. It applies to the sales
    // and service order tables; the "moviment" query has no such filter.
    const QString foraModelos =
        sql_sped::NaoContido(QStringLiteral("modelo"), QStringLiteral(",02,65,"));
    const QString periodo = QStringLiteral(" and ") + CondicaoPeriodoIni + QStringLiteral(" and ") + CondicaoPeriodoFim;
    const QString daEmpresa = QStringLiteral(" and empresa=") + ColocarAspas(Opcoes.Empresa);
    // Grouping leaves one row per partner name within a table. The same name can still come from
    // two tables, since "union all" drops no repeats; the test on Participantes below takes care
    // of that.
    const auto documentos = [&](const QString &tabela) {
        return QStringLiteral("(select empresa,cliente,tipo from ") + tabela +
               QStringLiteral(" where nf<>'' and ") + foraModelos + QStringLiteral(" and ") + tipos +
               periodo + daEmpresa + QStringLiteral(" group by cliente) ");
    };
    QString sql = documentos(QStringLiteral("venda")) + QStringLiteral(" union all ") + documentos(QStringLiteral("os"));
    // The table is looked for first because naming one that does not exist would fail the whole
    // union and lose the other two sources as well. Its period is taken from "data" even when the
    // run goes by emission.
    if (ExisteTabela(QStringLiteral("moviment")))
        sql += QStringLiteral(" union all (select empresa,cliente,tipo from moviment where nf<>'' and ") + tipos +
               QStringLiteral(" and data>=") + FormatarDataSql(Opcoes.Inicio) +
               QStringLiteral(" and data<=") + FormatarDataSql(Opcoes.Fim) + daEmpresa + QStringLiteral(" group by cliente) ");
    QSqlQuery q;
    AbreSql(q, Rede(), sql);
    AvancarEtapa();
    // size() is -1 when the driver cannot tell the number of rows, so anything not above zero
    // becomes 0.
    DefinirProgresso(0, q.isActive() && q.size() > 0 ? q.size() : 0);

    // The names first, then each table's rows in one read.
    struct Nome {
        QString nome, tabela;
    };
    // Keeps the order of the query, which is the order in which the registers are written; the
    // hash below has no order to rely on.
    QList<Nome> nomes;
    QHash<QString, QStringList> porTabela;
    while (q.isActive() && q.next()) {
        const QString tipo = CampoBloco0(q, "tipo");
        // The document type says which table holds the partner: 1 (sale) and 7 (customer return)
        // go to "cliente", 2 (purchase) and 8 (supplier return) to "fornec". The empty test is
        // needed because contains() is true for an empty text, which would send a document without
        // type to "cliente".
        const QString tabela = !tipo.isEmpty() && QStringLiteral("D156AUPLH07").contains(tipo)
                                   ? QStringLiteral("cliente")
                                   : QStringLiteral("fornec");
        nomes.append({CampoBloco0(q, "cliente").trimmed(), tabela});
        porTabela[tabela] << nomes.last().nome;
    }
    for (auto it = porTabela.constBegin(); it != porTabela.constEnd(); ++it) LerParceiros(it.value(), it.key());

    Participantes.clear();
    // The empty first entry makes a blank name count as already present, so no register is made
    // for a document without partner.
    Participantes << QString();
    sped::TBloco_0 &b0 = *Escritor->Bloco_0();
    int lidos = 0;
    for (const Nome &n : std::as_const(nomes)) {
        QSqlRecord p;
        // False means that the bulk read gave no answer for this spelling, and only then is the
        // name read alone. A name known to be missing returns true with an empty row and costs no
        // second query.
        if (!ParceiroLido(n.tabela, n.nome, p)) {
            QSqlQuery um;
            if (AbreSql(um, Rede(), QStringLiteral("select * from ") + n.tabela + QStringLiteral(" where fantasia =") +
                                        ColocarAspas(n.nome)) &&
                um.next())
                p = um.record();
        }
        // Tested before CriarRegistro0150 is called, because a register once created stays in the
        // block: a missing, nameless or repeated partner must not leave an empty one.
        if (!p.isEmpty() && !CampoBloco0(p, "fantasia").trimmed().isEmpty() && !Participantes.contains(n.nome)) {
            PreencherParticipante(b0.CriarRegistro0150(), p, n.nome);
            Participantes << n.nome;
        }
        DefinirProgresso(++lidos);
    }
}

// Fills m_parceiros, under keys such as "cliente|NAME", with the rows of many names in one query.
// It only saves time: when any step fails it returns without an error, and the callers read name
// by name whatever is not in the cache.
void TGeracaoSpedFiscal::LerParceiros(const QStringList &nomes, const QString &tabela) {
    // Only the two partner tables may be named here.
    if (!ZvDb || (tabela != QLatin1String("cliente") && tabela != QLatin1String("fornec"))) return;
    const QString prefixo = tabela + QLatin1Char('|');
    // Names already cached are left out, and so are repeats within the list, which keeps later
    // calls of the same run short.
    QStringList novos;
    QSet<QString> vistos;
    for (const QString &n : nomes)
        if (!m_parceiros.contains(prefixo + n) && !vistos.contains(n)) {
            vistos.insert(n);
            novos << n;
        }
    if (novos.isEmpty()) return;
    // The names in a table of the session, in the name column's own collation, so that the server
    // matches them as it matches one name; a name that is another spelling of one already sent is
    // left to its own read.
    const QString temporaria = QStringLiteral("zvspedparceiros");
    // The drop clears what an earlier call in the same session may have left. Selecting with
    // "where 1=0" copies the type and collation of the column but no rows, and the primary key
    // then treats as equal what that collation treats as equal.
    if (!ExecutaSql("drop temporary table if exists " + temporaria, Rede()) ||
        !ExecutaSql("create temporary table " + temporaria + " (primary key (zvsped_nome)) engine=memory "
                        "select fantasia as zvsped_nome from " + tabela + " where 1=0",
                    Rede()))
        return;
    // Sent in groups of 500 to keep each statement to a moderate length: 1200 names go as 500, 500
    // and 200.
    for (qsizetype i = 0; i < novos.size(); i += 500) {
        QStringList valores;
        for (qsizetype j = i; j < qMin(novos.size(), i + 500); ++j) valores << "(" + ColocarAspas(novos[j]) + ")";
        // "ignore" is needed since two spellings that differ here may be equal to the server; the
        // second is skipped instead of failing the whole group.
        if (!ExecutaSql("insert ignore into " + temporaria + " (zvsped_nome) values " + valores.join(QLatin1Char(',')),
                        Rede())) {
            // A half-filled table is not used. None of these names enters the cache, so each one
            // falls back to its own read.
            ExecutaSql("drop temporary table if exists " + temporaria, Rede());
            return;
        }
    }
    // Only the columns a partner's register and its bills read, those the table has: a partner
    // row is hundreds of columns, and each kept whole cost more than all the month's reads.
    QString colunas = QStringLiteral("p.*");
    QSqlQuery q;
    // "limit 0" brings no rows, only the column names, which is enough to learn what this table
    // has.
    if (AbreSql(q, Rede(), "select * from " + tabela + " limit 0")) {
        // Whatever PreencherParticipante reads must be listed here. A column left out raises no
        // error: CampoBloco0 returns empty text for it, and the field would be blank for partners
        // read in bulk but filled for those read alone.
        static const char *const lidas[] = {"recno",    "fantasia", "uf",       "cgc",      "cpf",
                                            "codigoparticipante",   "pais",     "inscricaoestadual",
                                            "cidade",   "endereco", "numero",   "referencia", "bairro"};
        const QSqlRecord todas = q.record();
        QStringList existentes;
        for (const char *c : lidas)
            if (todas.indexOf(QLatin1String(c)) >= 0) existentes << QStringLiteral("p.") + QLatin1String(c);
        // The list is narrowed only if recno is among the columns, because the loop below uses it
        // to tell a partner found from one that is missing.
        if (todas.indexOf(QLatin1String("recno")) >= 0) colunas = existentes.join(QLatin1Char(','));
    }
    // Each name's first row, as the read of one name gives it.
    if (AbreSql(q, Rede(),
                "select k.zvsped_nome," + colunas + " from " + temporaria + " k left join " + tabela +
                    " p on p.fantasia=k.zvsped_nome order by k.zvsped_nome,p.recno")) {
        // The left join returns a row for names without a partner too, with recno null. They are
        // stored as an empty record, which marks the name as looked up and absent.
        const int recno = q.record().indexOf(QStringLiteral("recno"));
        while (q.next()) {
            const QString chave = prefixo + q.value(0).toString();
            // Rows come ordered by recno within each name, so the first one stays and later ones
            // with the same name are passed over.
            if (m_parceiros.contains(chave)) continue;
            m_parceiros.insert(chave, recno < 0 || q.isNull(recno) ? QSqlRecord() : q.record());
        }
    }
    ExecutaSql("drop temporary table if exists " + temporaria, Rede());
}

// The result says whether the name was looked up, not whether the partner exists. False leaves the
// row untouched and the caller should read it; true with an empty row means there is no such
// partner.
bool TGeracaoSpedFiscal::ParceiroLido(const QString &tabela, const QString &nome, QSqlRecord &linha) const {
    const auto it = m_parceiros.constFind(tabela + QLatin1Char('|') + nome);
    if (it == m_parceiros.constEnd()) return false;
    linha = *it;
    return true;
}

// Looks up each country text once per run. The look-up goes through BuscaCamposSql, so a caller
// still needing values from CamposBusca must copy them first.
QString TGeracaoSpedFiscal::CodigoPais(const QString &pais) {
    auto it = m_paises.constFind(pais);
    if (it == m_paises.constEnd()) {
        const QString codigo = BuscaCamposSql(QStringLiteral("pais"), Rede(), QStringLiteral("pais"), pais,
                                              QStringLiteral("codigo"));
        // A blank code is replaced before it is stored, so the default too is remembered and an
        // unknown country is not searched again.
        it = m_paises.insert(pais, codigo.trimmed().isEmpty() ? QStringLiteral("1058") : codigo);
    }
    return *it;
}

// Returns the city's code as a number, cached by state and city together because different states
// have cities of the same name. A look-up that finds nothing is cached like any other.
int TGeracaoSpedFiscal::CodigoMunicipio(const QString &uf, const QString &cidade) {
    const QString chave = uf + QLatin1Char('|') + cidade;
    auto it = m_municipios.constFind(chave);
    if (it == m_municipios.constEnd()) {
        QString codigo;
        it = m_municipios.insert(chave, Inteiro(ObterCodigoCidade(uf, cidade, codigo)));
    }
    return *it;
}

// Register 0150 from a customer or supplier row; the criticism when it carries CPF and CNPJ.
void TGeracaoSpedFiscal::PreencherParticipante(sped::TRegistro0150 *r, const QSqlRecord &p, const QString &nome) {
    // The lambda hides the function of the same name so that the lines below need not repeat the
    // row. The zv:: prefix is required inside it; without it the name would refer to the lambda
    // itself.
    const auto CampoBloco0 = [&](const char *coluna) { return zv::CampoBloco0(p, coluna); };
    // "EX" in the state column marks a partner abroad; blanks around it and the case of the
    // letters do not matter.
    const bool exterior = CampoBloco0("uf").trimmed().compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0;
    const QString cnpj = Digitos(CampoBloco0("cgc"));
    const QString cpf = Digitos(CampoBloco0("cpf"));
    r->COD_PART = CampoBloco0("codigoparticipante");
    r->NOME = nome;
    r->COD_PAIS = CodigoPais(CampoBloco0("pais"));
    // A partner abroad gets neither document in the register. The local values are kept, so the
    // check for both being filled still applies to it.
    r->CNPJ = exterior ? QString() : cnpj;
    r->CPF = exterior ? QString() : cpf;
    r->IE = Digitos(CampoBloco0("inscricaoestadual"));
    r->COD_MUN = CodigoMunicipio(CampoBloco0("uf"), CampoBloco0("cidade"));
    r->SUFRAMA.clear();
    r->END = CampoBloco0("endereco").trimmed();
    r->NUM = CampoBloco0("numero").trimmed();
    // A table without this column gives "RUA", while a column that is there but null gives empty
    // text. This is why LerParceiros leaves absent columns out of its list rather than supplying
    // blanks.
    r->COMPL = p.indexOf(QLatin1String("referencia")) < 0 ? QStringLiteral("RUA") : CampoBloco0("referencia").trimmed();
    r->BAIRRO = CampoBloco0("bairro").trimmed();
    // Has to follow the assignments of COD_PAIS, COD_MUN, COD_PART and NOME, all of which it reads
    // from the register.
    if (const QString critica = CriticaMunicipio(*r, CampoBloco0("uf"), CampoBloco0("cidade")); !critica.isEmpty())
        AdicionarCritica(critica);
    if (!cnpj.isEmpty() && !cpf.isEmpty())
        AdicionarCritica(nome + QStringLiteral(" - Registro com CPF(") + cpf + QStringLiteral(") e CNPJ(") + cnpj +
                         QStringLiteral(") preeenchido "));
}

// Adds one participant, by one of two routes chosen by the table word. "formapag" builds the
// register from the supplier's fields and the CNPJ passed in; "cliente" and "fornec" use the
// partner's row, cached or read here. The list is added to but not consulted, so a caller that
// must not repeat a name has to test it before calling.
void TGeracaoSpedFiscal::AdicionarParticipante(const QString &nome, const QString &empresa,
                                               const QString &palavraTabela, ListaSemCaixa &participantes,
                                               const QString &cnpj, const QString &) {
    const QString aparado = nome.trimmed();
    const QString tabela = palavraTabela.trimmed().toLower();
    sped::TBloco_0 &b0 = *Escritor->Bloco_0();
    if (tabela == QLatin1String("formapag")) {
        // A card operator: always a participant, with what the supplier table knows of it.
        sped::TRegistro0150 *r = b0.CriarRegistro0150();
        participantes << aparado;
        // Two columns and two values, joined by semicolons in the same order: the operator is
        // searched among the suppliers of the given company.
        BuscaCamposSql(QStringLiteral("fornec"), Rede(), QStringLiteral("fantasia;empresa"),
                       aparado + QStringLiteral(";") + empresa,
                       QStringLiteral("endereco,numero,logradouro,bairro,uf,cidade,pais,codigoparticipante"));
        // Kept apart: the country's look-up below reads into the same shared array.
        const auto fornecedor = CamposBusca;
        // Indexes follow the column list from 1, so codigoparticipante, the last of eight, is 8,
        // and the country is 7.
        r->COD_PART = fornecedor[8];
        r->NOME = aparado;
        r->COD_PAIS = CodigoPais(fornecedor[7]);
        r->CNPJ = Digitos(cnpj);
        r->CPF.clear();
        r->IE.clear();
        r->SUFRAMA.clear();
        r->COD_MUN = CodigoMunicipio(fornecedor[5], fornecedor[6]);
        r->END = fornecedor[1];
        r->NUM = fornecedor[2];
        r->COMPL = fornecedor[3].trimmed();
        r->BAIRRO = fornecedor[4];
        if (const QString critica = CriticaMunicipio(*r, fornecedor[5], fornecedor[6]); !critica.isEmpty())
            AdicionarCritica(critica);
        return;
    }
    // Only the two partner tables may be named here.
    if (tabela != QLatin1String("cliente") && tabela != QLatin1String("fornec")) return;
    QSqlRecord p;
    // Same arrangement as in ParticipantesDoPeriodo: the cache first, a single read only for a
    // name it has no answer for.
    if (!ParceiroLido(tabela, aparado, p)) {
        QSqlQuery um;
        if (AbreSql(um, Rede(), QStringLiteral("select * from ") + tabela + QStringLiteral(" where fantasia =") +
                                    ColocarAspas(aparado)) &&
            um.next())
            p = um.record();
    }
    // Leaves before the register and the list entry are made, so an unknown partner appears in
    // neither.
    if (p.isEmpty() || CampoBloco0(p, "fantasia").trimmed().isEmpty()) return;
    sped::TRegistro0150 *r = b0.CriarRegistro0150();
    participantes << aparado;
    PreencherParticipante(r, p, aparado);
}

namespace {

// Shared by the bulk and the single read, so that a product has the same fields whichever way it
// came. LerProdutos splits the text at the commas and puts "e." before each piece, so it must hold
// plain column names with no spaces.
const char *const kColunasProduto =
    "cest,empresa,codigo,codigofornecedor,descricao,unidade,bloco0200tipoprod,icms,ncm,codexipi,tipoproduto,codigoanp";

}  // namespace

// Reads many products at once into m_produtos, from which AdicionarProduto takes them. Calling it
// is optional, and on failure it returns in silence: a code that is not in the cache is read alone
// later. Codes already in Itens are skipped because AdicionarProduto would ignore them.
void TGeracaoSpedFiscal::LerProdutos(const QStringList &codigos) {
    QStringList novos;
    QSet<QString> vistos;
    for (const QString &c : codigos)
        if (!Itens.contains(c) && !m_produtos.contains(c) && !vistos.contains(c)) {
            vistos.insert(c);
            novos << c;
        }
    if (novos.isEmpty() || !ZvDb) return;
    // The codes in a table of the session, in the column's own collation, so that the server
    // matches them as it matches one code.
    const QString tabela = QStringLiteral("zvspedprodutos");
    // Dropping first also clears a table left behind by a call that stopped during its inserts.
    if (!ExecutaSql("drop temporary table if exists " + tabela, Rede()) ||
        !ExecutaSql("create temporary table " + tabela +
                        " (primary key (codigo)) engine=memory select codigo from estoque where 1=0",
                    Rede()))
        return;
    for (qsizetype i = 0; i < novos.size(); i += 500) {
        QStringList valores;
        for (qsizetype j = i; j < qMin(novos.size(), i + 500); ++j) valores << "(" + ColocarAspas(novos[j]) + ")";
        if (!ExecutaSql("insert ignore into " + tabela + " (codigo) values " + valores.join(QLatin1Char(',')), Rede()))
            return;
    }
    QSqlQuery q;
    QStringList colunas;
    for (const QString &c : QString::fromLatin1(kColunasProduto).split(QLatin1Char(','))) colunas << "e." + c;
    // Each code's first row, as the read of one code gives it.
    if (AbreSql(q, Rede(),
                "select k.codigo as chave,e.recno as linha," + colunas.join(QLatin1Char(',')) + " from " + tabela +
                    " k left join estoque e on e.codigo=k.codigo and e.empresa=" + ColocarAspas(Opcoes.Empresa) +
                    " order by k.codigo,e.recno")) {
        while (q.next()) {
            const QString chave = q.value(0).toString();
            if (m_produtos.contains(chave)) continue;
            // Column 1 is the product's recno, null when the join found no product in this
            // company. An empty record is stored then, so that AdicionarProduto knows the code is
            // missing without asking the server again.
            m_produtos.insert(chave, q.isNull(1) ? QSqlRecord() : q.record());
        }
    }
    ExecutaSql("drop temporary table if exists " + tabela, Rede());
}

// Writes register 0200 for a product the first time its code appears, and the 0190 registers for
// the units it needs. Later calls with the same code return at once, so a different unit given
// with them is not declared here.
void TGeracaoSpedFiscal::AdicionarProduto(const QString &codigo, const QString &unidade, bool) {
    if (Itens.contains(codigo)) return;
    // Recorded before the read: a code the product table lacks is not read again in the run.
    Itens << codigo;
    QSqlRecord p;
    if (auto lido = m_produtos.constFind(codigo); lido != m_produtos.constEnd()) {
        p = *lido;
        // Itens already holds the code, so this row will not be asked for again in the run;
        // removing it frees the memory as the products are written.
        m_produtos.erase(lido);
    } else {
        QSqlQuery q;
        AbreSql(q, Rede(),
                QStringLiteral("select ") + QLatin1String(kColunasProduto) + QStringLiteral(" from estoque where codigo =") +
                    ColocarAspas(codigo) + QStringLiteral(" and empresa =") + ColocarAspas(Opcoes.Empresa));
        if (q.isActive() && q.next()) p = q.record();
    }
    // Covers both a code cached as missing and a single read that found nothing. No register has
    // been created yet, so none is left empty.
    if (p.isEmpty()) return;
    sped::TBloco_0 &b0 = *Escritor->Bloco_0();
    // One the unit table lacks would go without a code, which the validator refuses: "Obs" names
    // it once, with the item it came with.
    const auto recnoUnidade = [this, &codigo](const QString &u) {
        const QString recno = RecnoUnidade(u);
        if (recno.isEmpty() && !m_unidadesSemCodigo.contains(u)) {
            m_unidadesSemCodigo.insert(u);
            AdicionarCritica(QStringLiteral("Registros 0190 (campo UNID) e 0200 (campo UNID_INV): a unidade [") + u +
                             QStringLiteral("] do item ") + codigo +
                             QStringLiteral(" não está na tabela de unidades e sai sem código"));
        }
        return recno;
    };
    sped::TRegistro0200 *r = b0.CriarRegistro0200();
    QString descricao = CampoBloco0(p, "descricao");
    // The file holds one register per line, so a line break inside the description would cut this
    // one in two.
    descricao.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    const QString ncm = CampoBloco0(p, "ncm");
    r->COD_ITEM = CampoBloco0(p, "codigo");
    r->DESCR_ITEM = descricao.trimmed();
    r->COD_BARRA = CampoBloco0(p, "codigofornecedor");
    r->COD_ANT_ITEM.clear();
    // UNID_INV carries the recno of the unit's row, not its text, and 0190 below uses that same
    // value in UNID. The two must go on coming from the same look-up, or 0200 would refer to a
    // unit that is not declared.
    r->UNID_INV = recnoUnidade(CampoBloco0(p, "unidade"));
    r->TIPO_ITEM = TipoItem(CampoBloco0(p, "bloco0200tipoprod"), CampoBloco0(p, "tipoproduto"));
    r->COD_NCM = ncm;
    r->EX_IPI = CampoBloco0(p, "codexipi");
    // The genre is the first two digits of the NCM: "84713012" gives "84". A shorter or empty NCM
    // is taken as it is.
    r->COD_GEN = ncm.left(2);
    r->COD_LST.clear();
    r->ALIQ_ICMS = ConverterTextoReal(CampoBloco0(p, "icms"));
    r->CEST = CampoBloco0(p, "cest");

    // One 0190 per unit code: the item row's unit and the product's own, which 0200 refers to.
    // "UN" and "un" find the same row of `unidade`, so they are one unit.
    const auto declarar = [&](const QString &texto) {
        if (texto.trimmed().isEmpty()) return;
        const QString codigo = recnoUnidade(texto);
        // The bars on both sides make the search match whole codes: with "|12|" recorded, a search
        // for "|1|" finds nothing, whereas a bare "1" would be found inside 12.
        const QString marca = QStringLiteral("|") + codigo + QStringLiteral("|");
        if (Unidades.contains(marca)) return;
        Unidades += marca;
        sped::TRegistro0190 *u = b0.CriarRegistro0190();
        u->UNID = codigo;
        u->DESCR = texto;
    };
    // The item row's unit goes first, so its spelling becomes the description when both texts lead
    // to the same row: "un" on the item and "UN" on the product, both with recno 7, give a single
    // 0190 described as "un".
    declarar(unidade);
    declarar(CampoBloco0(p, "unidade"));
}

// Gives the code of a unit text, or empty text when the unit table lacks it. The empty answer is
// cached too, so an unknown unit costs one query per run; telling the user about it is left to
// AdicionarProduto.
QString TGeracaoSpedFiscal::RecnoUnidade(const QString &unidade) {
    // A unit text gives the same row all run long.
    auto it = m_recnoUnidades.constFind(unidade);
    if (it == m_recnoUnidades.constEnd())
        it = m_recnoUnidades.insert(unidade, BuscaCamposSql(QStringLiteral("unidade"), Rede(), QStringLiteral("descricao"),
                                                            unidade, QStringLiteral("recno")));
    return *it;
}

// Writes register 0400 once per operation code. With bloco0 false it returns before touching
// Naturezas, so the code is not marked as written and a later call with true can still add it.
void TGeracaoSpedFiscal::AdicionarNatureza(const QString &codigo, bool bloco0) {
    if (!bloco0 || codigo.trimmed().isEmpty()) return;
    const QString digitos = FiltrarDigitos(codigo, 4);
    // Whole codes only: "5102" is not taken for part of "51021".
    if (Naturezas.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(digitos)) return;
    // Each code is added with a comma before it, giving ",5102,1102"; the split above skips the
    // empty piece this leaves at the start.
    Naturezas += QLatin1Char(',') + digitos;
    sped::TRegistro0400 *r = Escritor->Bloco_0()->CriarRegistro0400();
    r->COD_NAT = digitos.trimmed();
    // The description is searched by the code as it was received, not by the filtered digits that
    // go into COD_NAT.
    r->DESCR_NAT = BuscaCamposSql(QStringLiteral("natureza"), Rede(), QStringLiteral("codigo"), codigo,
                                  QStringLiteral("descricao"));
}

}  // namespace zv
