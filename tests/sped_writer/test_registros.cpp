// Register model: converters, owning lists, creation under the last parent, field checks.
#include "apoio.h"

using namespace zv::sped;
using namespace zv::sped::teste;

// The Texto converters take an ordinal and treat one without a code in two ways: TextoCOD_VER(20)
// and TextoTIPO_MOV(9) give an empty string, while TextoFinalidadeEmissao and
// TextoFinEmissaoFatura throw for 4. The code often differs from the ordinal: TextoCOD_VER(13) is
// 014 and TextoZeroUmDoisNove(3) is 9.
TEST(Conversores, TabelasDeCodigos) {
    // The converters run while this array is being built, so one that throws ends the test before
    // the first comparison.
    const struct {
        QString obtido;
        const char *esperado;
    } casos[] = {
        {TextoCOD_VER(0), "001"}, {TextoCOD_VER(13), "014"}, {TextoCOD_VER(17), "018"},
        {TextoCOD_VER(19), "020"}, {TextoCOD_VER(20), ""},
        {TextoIND_PERFIL(0), "A"}, {TextoIND_PERFIL(3), "D"}, {TextoIND_PERFIL(4), ""},
        {TextoOrdinal(2), "2"}, {TextoOrdinalMaisUm(0), "1"},
        {TextoDoisDigitos(3), "03"}, {TextoDoisDigitosOuVazio(0), ""}, {TextoDoisDigitosOuVazio(12), "12"},
        {TextoTIPO_MOV(0), "SI"}, {TextoTIPO_MOV(8), "OT"}, {TextoTIPO_MOV(9), ""},
        {TextoZeroUmDoisNove(3), "9"}, {TextoZeroUmDoisNove(4), ""}, {TextoZeroUmDois(2), "2"}, {TextoZeroUmDois(3), ""},
        {TextoOPER_C105(1), "1"},
        {TextoMotivoC176(0), ""}, {TextoMotivoC176(6), "6"}, {TextoMotivoC176(7), ""}, {TextoMotivoC176(9), "9"},
        {TextoFinalidadeEmissao(0), ""}, {TextoFinalidadeEmissao(3), "3"},
        {TextoFinEmissaoFatura(0), ""}, {TextoFinEmissaoFatura(1), "0"}, {TextoFinEmissaoFatura(2), "3"},
        {TextoFinEmissaoFatura(3), "4"},
        {TextoTipoItem(tiMercadoriaRevenda), "00"}, {TextoTipoItem(tiOutrosInsumos), "10"}, {TextoTipoItem(tiOutras), "99"},
    };
    for (const auto &c : casos) EXPECT_EQ(c.obtido, QString::fromUtf8(c.esperado));

    // These return numbers. ValorTipoLigacao falls back to 0 for 4, whereas
    // ValorIndicadorDestinatario maps 0 to 1 and 2 to 9, and throws for 3 below.
    EXPECT_EQ(ValorTipoLigacao(3), 3);
    EXPECT_EQ(ValorTipoLigacao(4), 0);
    EXPECT_EQ(ValorIndicadorDestinatario(0), 1);
    EXPECT_EQ(ValorIndicadorDestinatario(2), 9);
    // The way back from code to ordinal: 99 gives 11, and text that is no number gives 0 instead
    // of an exception.
    EXPECT_EQ(ConverterTipoItem(QStringLiteral("99")), 11);
    EXPECT_EQ(ConverterTipoItem(QStringLiteral("07")), 7);
    EXPECT_EQ(ConverterTipoItem(QStringLiteral("ab")), 0);

    // Messages are compared whole, so the third one, which ends without a full stop, has to stay
    // that way.
    EXPECT_EQ(MensagemDe<EZvSPEDFiscalException>([] { TextoFinalidadeEmissao(4); }),
              QStringLiteral("TZvFinalidadeEmissaoDocumentoEletronico com valor inválido."));
    EXPECT_EQ(MensagemDe<EZvSPEDFiscalException>([] { ValorIndicadorDestinatario(3); }),
              QStringLiteral("TZvIndicadorDestinatarioAcessante com valor inválido."));
    EXPECT_EQ(MensagemDe<EZvSPEDFiscalException>([] { TextoFinEmissaoFatura(4); }),
              QStringLiteral("TZvFinEmissaoFaturaEletronica com valor inválido"));
}

TEST(Registros, ListasCriamNoFimEFilhosVaoParaOUltimoPai) {
    TBloco_0 bloco;
    TRegistro0150 *primeiro = bloco.CriarRegistro0150();
    primeiro->COD_PART = QStringLiteral("P1");
    TRegistro0150 *segundo = bloco.CriarRegistro0150();
    // Taken by reference, so the pointers compared below are the objects the creators returned;
    // adding the second record must not move the first.
    TRegistro0150List &lista = bloco.ObterRegistro0001()->Registro0150;
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.ObterItem(0), primeiro);
    EXPECT_EQ(lista.ObterItem(1), segundo);
    EXPECT_THROW(lista.ObterItem(2), std::out_of_range);

    // A child creator takes the parent created last.
    UltimoPai(lista, "0175", "0150").Registro0175.CriarItem();
    // Both parents are counted, so a child attached to the first one, or to both, would fail here.
    EXPECT_EQ(segundo->Registro0175.Count(), 1);
    EXPECT_EQ(primeiro->Registro0175.Count(), 0);

    TZvRegistroList<TRegistro0150> vazia;
    // Handlers are tried in order, so the component's exception must come before
    // std::runtime_error; the other way round, one derived from it would pass as the standard
    // kind.
    try {
        UltimoPai(vazia, "K200", "K100");
        FAIL() << "sem exceção";
    } catch (const EZvSPEDException &) {
        FAIL() << "deve ser a exceção padrão, não a do componente";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(MensagemErro(e),
                  QStringLiteral("O registro K200 deve ser filho do registro K100, e não existe nenhum K100 pai!"));
    }

    // COD_ITEM is filled in after the list created the record, so the lookup must see the current
    // value. X is only the beginning of X1 and must not match.
    bloco.CriarRegistro0200()->COD_ITEM = QStringLiteral("X1");
    EXPECT_TRUE(bloco.ObterRegistro0001()->Registro0200.ContemCodItem(QStringLiteral("X1")));
    EXPECT_FALSE(bloco.ObterRegistro0001()->Registro0200.ContemCodItem(QStringLiteral("X")));
}

TEST(Registros, AberturaNasceSemDadosExcetoBloco9) {
    TZvSPEDFiscal sped;
    EXPECT_EQ(sped.Bloco_0()->ObterRegistro0001()->IND_MOV, imSemDados);
    EXPECT_EQ(sped.Bloco_H()->ObterRegistroH001()->IND_MOV, imSemDados);
    // Block 9 holds the record counts, so it has data even when the other blocks are empty.
    EXPECT_EQ(sped.Bloco_9()->ObterRegistro9001()->IND_MOV, imComDados);
}

TEST(Checagens, DocumentosECodigos) {
    // Without a validator the document checks cannot judge and accept.
    EXPECT_TRUE(ValidarCNPJ(QStringLiteral("123")));
    {
        // The inner braces bound the life of validador, and the array is filled while it is alive.
        // An empty CNPJ or CPF passes, an empty UF does not, and a CEP is judged against the state
        // passed with it.
        ComValidador validador;
        const struct {
            bool obtido, esperado;
        } casos[] = {
            {ValidarCNPJ(QString()), true},
            {ValidarCPF(QString()), true},
            {ValidarCNPJ(QStringLiteral("11222333000181")), true},
            {ValidarCNPJ(QStringLiteral("11222333000182")), false},
            {ValidarCPF(QStringLiteral("52998224725")), true},
            {ValidarCPF(QStringLiteral("52998224724")), false},
            {ValidarUF(QStringLiteral("SP")), true},
            {ValidarUF(QStringLiteral("XX")), false},
            {ValidarUF(QString()), false},
            {ValidarIE(QString(), QStringLiteral("SP")), false},  // empty goes to the validator
            {ValidarIE(QStringLiteral("110042490114"), QStringLiteral("SP")), true},
            {ValidarCEP(QStringLiteral("01310100"), QStringLiteral("SP")), true},
            {ValidarCEP(QStringLiteral("20040002"), QStringLiteral("SP")), false},
        };
        // The index is printed because two bools would not tell which case failed.
        for (size_t i = 0; i < std::size(casos); ++i) EXPECT_EQ(casos[i].obtido, casos[i].esperado) << i;
    }
    EXPECT_TRUE(ValidarCodMunicipio(3550308));
    EXPECT_TRUE(ValidarCodMunicipio(5300108));
    EXPECT_TRUE(ValidarCodMunicipio(1100015));  // the first
    EXPECT_TRUE(ValidarCodMunicipio(9999999));
    EXPECT_FALSE(ValidarCodMunicipio(0));
    EXPECT_FALSE(ValidarCodMunicipio(3550307));
    // Length and content both count: 5 is too short, and 5a has two characters but is not numeric.
    EXPECT_FALSE(ValidarCodigoDoisDigitos(QStringLiteral("5")));
    EXPECT_TRUE(ValidarCodigoDoisDigitos(QStringLiteral("05")));
    EXPECT_FALSE(ValidarCodigoDoisDigitos(QStringLiteral("5a")));
    // The first code decides what the second may be: 08 passes with 06 but not with 29, and 66
    // accepts even xx.
    EXPECT_TRUE(ValidarCodConsumo(QStringLiteral("06"), QStringLiteral("08")));
    EXPECT_FALSE(ValidarCodConsumo(QStringLiteral("28"), QStringLiteral("09")));
    EXPECT_TRUE(ValidarCodConsumo(QStringLiteral("29"), QStringLiteral("99")));
    EXPECT_FALSE(ValidarCodConsumo(QStringLiteral("29"), QStringLiteral("08")));
    EXPECT_TRUE(ValidarCodConsumo(QStringLiteral("66"), QStringLiteral("xx")));
    // The width is a minimum: 5 is filled to 05, while 123 is longer than 2 and is kept uncut.
    EXPECT_EQ(CompletarZeros(QStringLiteral("5"), 2), QStringLiteral("05"));
    EXPECT_EQ(CompletarZeros(QStringLiteral("123"), 2), QStringLiteral("123"));
}
