// The veterinary clinic's settings row and its defaults.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

namespace {

// Creates the one-row configpet table and fills in whatever defaults are still blank. The two
// reference lists drive both steps: ColunasReferencia turns them into column names with texts,
// which CriaConfigPet uses to declare the columns and PopularPet uses to fill them. Because both
// read the same list, a new entry gets its column and its default together. PopularPet must run
// after the table exists, and it tests columns for blanks before writing, so texts already entered
// survive later runs.
struct Referencia {
    // sufixo is the tail of a column name, and cao and gato are the default texts of the dog and
    // cat columns built from it.
    const char *sufixo, *cao, *gato;
};

// Reference ranges printed beside the blood count and the biochemistry, blanks included.
constexpr Referencia ReferenciasHemograma[] = {
    {"Referitrocitos", "Ref: 5,5 a 8,5 ", "Ref: 5,1 a 10,0 "},
    {"Refhematocrito", "Ref: 37 a 55 ", "Ref: 24 a 45 "},
    {"RefHemoglobina", "Ref: 12 a 18 ", "Ref: 8,0 a 18,0 "},
    {"RefVcm", "Ref: 60 a 67 ", "Ref: 39 a 55 "},
    {"RefHcm", "Ref: 19,0 a 23,0 ", "Ref: 13,0 a 17,0 "},
    {"RefChcm", "Ref: 32,0 a 36,0 ", "Ref: 30,0 a 36,0 "},
    {"Refproteinas", "Ref: 6,0 a 8,0 ", "Ref: 6,0 a 8,0 "},
    {"RefPlaquetas", "Ref: 175.000 a 500.000 ", "Ref: 175.000 a 500.000 "},
    {"RefLeucocitos", "Ref: 6.000 a 17.000 ", "Ref: 5.500 a 19.500 "},
    {"RefMetamielocitos", "Ref: raros ", "Ref: raros "},
    {"RefBastonetes", "Ref: 0 a 30 ", "Ref: 0 a 30,0 "},
    {"Refsegmentados", "Ref: 3.000 a 11.500 ", "Ref: 2.500 a 12.500 "},
    {"RefLinfocitos", "Ref: 1.000 a 4.800 ", "Ref: 1.500 a 7.000 "},
    {"RefLinfocitosatipicos", "Ref: raros ", "Ref: raros "},
    {"RefMonocitos", "Ref: 150 a 1.350 ", "Ref: 0 a 850 "},
    {"RefEosinofilos", "Ref: 100 a 1.250 ", "Ref: 0 a 1.500 "},
    {"RefBasofilos", "Ref: raros ", "Ref: raros "},
    {"RefHemacias", "", " "},
};

// The suffixes are used exactly as spelled here, including Refbilirrubinadiret, so respelling one
// would declare a different column and leave the stored text behind in the old one. Each text has
// to fit the 80 characters given to these columns.
constexpr Referencia ReferenciasBioquimica[] = {
    {"Refcreatina", "Ref: 0,5 a 1,5 mg/dL  met: Cinética ", "Ref: 0,8 a 1,8 mg/dL  met: Cinética "},
    {"Refureia", "Ref: 21,4 a 59,92 mg/dL  met: Cinética ", "Ref: 42,8 a 64,2 mg/dL  met: Cinética "},
    {"Reffosforo", "Ref: 0,84 a 2,00 mmol/L  met: UV ", "Ref: 1,45 a 2,61 mmol/L  met: UV "},
    {"Refsodio", " Ref: 141,1 a 152,3 mmol/L  met: Fotometria de Chama ",
     "Ref: 147 a 156 mmol/L  met: Fotometria de Chama "},
    {"Refpotassio", "Ref: 4,37 a 5,65 mmol/L   met: Fotometria de Chama ",
     "Ref: 4,0 a 4,5 mmol/L   met: Fotometria de Chama "},
    {"Refglicose", "Ref: 70 a 110 mg/dL  met: Enzimático ", "Ref: 70 a 110 mg/dL  met: Enzimático "},
    {"Refcolesterol", "Ref: 135 a 270 md/dL  met: Enzimático ", "Ref: 95 a 130 md/dL  met: Enzimático "},
    {"RefAlbumina", "Ref: 2,6 a 3,3 g/dL  met: Verde de Bromocresol ",
     "Ref: 2,1 a 3,3 g/dL  met: Verde de Bromocresol "},
    {"Refalt", "Ref: 4,8 a 24 Ul/L   met: Cinética ", "Ref: 6 a 83 Ul/L   met: Cinética "},
    {"Refast", "Ref: 6,2 a 19,2 Ul/L  met: Cinética ", "Ref: 6 a 83 Ul/L  met: Cinética "},
    {"Reffosfatase", "Ref: 20 a 156 Ul/L  met: Cinética ", "Ref: 25 a 93 Ul/L  met: Cinética "},
    {"Refbilirrubinatotal", "Ref: 0,10 a 0,30 mg/dL  met: Sims-Horn ",
     "Ref: 0,15 a 0,20 mg/dL  met: Sims-Horn "},
    {"Refbilirrubinadiret", "Ref: 0,06 a 0,12  met: Sims-Horn ", "Ref: 0 a 0,06  met: Sims-Horn "},
    {"Refbilirrubinaindireta", "Ref: 0,01 a 0,49 mg/dL  met: Sims-Horn ",
     "Ref: 0 a 0,23 mg/dL  met: Sims-Horn "},
};

// The 64 reference columns in declaration order: dog and cat blood count, dog and cat
// biochemistry, with their default texts.
QList<std::pair<QString, QString>> ColunasReferencia() {
    // Builds names as prefix, species and suffix: "Hemo", "Cao" and "RefVcm" give HemoCaoRefVcm
    // with "Ref: 60 a 67 ", and later HemoGatoRefVcm with "Ref: 39 a 55 ".
    QList<std::pair<QString, QString>> colunas;
    // The list is taken by reference to keep its array size, since the two lists differ in length:
    // 18 entries and 14.
    auto juntar = [&colunas](const char *prefixo, const auto &lista) {
        // Species is the outer loop, so all dog columns of a list come before its cat columns.
        // With both lists that makes 2 x 18 + 2 x 14 = 64.
        for (bool cao : {true, false})
            for (const Referencia &r : lista)
                colunas.append(
                    {QString::fromUtf8(prefixo) + (cao ? "Cao" : "Gato") + QString::fromUtf8(r.sufixo),
                     QString::fromUtf8(cao ? r.cao : r.gato)});
    };
    juntar("Hemo", ReferenciasHemograma);
    juntar("Bio", ReferenciasBioquimica);
    return colunas;
}

// True when the first row's column reads empty (null, blanks, or no row at all).
bool ConfigPetVazio(const char *coluna) {
    return BuscaCamposSql(QStringLiteral("configpet"), nullptr, {}, {}, QString::fromUtf8(coluna)).isEmpty();
}

}  // namespace

// Queues the fixed columns, then the reference columns, and only then creates the table, which
// takes everything queued so far. The defaults come last because they update columns that must
// already exist.
void TGenericoDb::CriaConfigPet(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"},
                  {"caminhofotoexame", "varchar", "200"},
                  {"perfilservico", "longblob"},
                  {"situacaopadrao", "varchar", "20"},
                  {"situacaoconclusao", "varchar", "20"},
                  {"textoresponsabilidadegeral", "longblob"},
                  {"textoatestadosaude", "longblob"},
                  {"textoresponsabilidadecirurgia", "longblob"},
                  {"textoresponsabilidadeinternacao", "longblob"},
                  {"textoatestadocomparecimento", "longblob"},
                  {"textorequisicaodeexame", "longblob"},
                  {"textorelatoriomedico", "longblob"},
                  {"textoeutanasia", "longblob"},
                  {"qtdevacinaanual", "int"}});
    // These add to the columns queued above rather than replacing them, so the loop has to stay
    // between DefineCampos and the table's creation.
    for (const auto &coluna : ColunasReferencia())
        DefineCampo(coluna.first, QStringLiteral("varchar"), QStringLiteral("80"));
    CriaTabelaSegmento("configpet", conexao);
    PopularPet();
}

// Makes sure the row exists, then fills it group by group, testing one column as the marker for
// its group. The service profile is skipped while Variaveis is null and is tried again on the next
// run. With two services A and B the stored profile is A, line break, B, line break.
void TGenericoDb::PopularPet() {
    // The update has no where clause because the table is meant to hold a single row. The text
    // goes in as a hex literal, as these columns are blobs.
    auto texto = [](const char *coluna, const char *valor) {
        ExecutaSql(QStringLiteral("update configpet set ") + QString::fromUtf8(coluna) + "=" +
                   TextoBlobSegmento(QString::fromUtf8(valor)));
    };
    // Every later step is an update, which would change nothing in a table without rows.
    if (TabelaVazia(QStringLiteral("configpet"), QStringLiteral("recno")))
        ExecutaSql(QStringLiteral("insert into configpet (caminhofotoexame) VALUES ('')"));
    // The memo's text: every line ends with a line break.
    if (Variaveis && ConfigPetVazio("perfilservico"))
        ExecutaSql(
            "update configpet set perfilservico=" +
            TextoBlobSegmento(Variaveis->PetServico.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    // textoatestadosaude stands for all three texts here: when it is blank the other two are
    // rewritten as well, even if they were filled in.
    if (ConfigPetVazio("textoatestadosaude")) {
        texto("textoatestadosaude", "Atesto para os devidos fins que examinei o referido animal abaixo:");
        texto("textoresponsabilidadeinternacao",
              "Declaro como proprietário do animal abaixo citado que autorizo sua internação nesta clínica.");
        texto("textoresponsabilidadecirurgia",
              "Declaro como proprietário do animal abaixo citado que autorizo a cirurgia a ser realizada no "
              "animal.");
    }
    // Here textorequisicaodeexame is the marker, and it is written last, so a run that stops
    // between the two updates repeats both next time.
    if (ConfigPetVazio("textorequisicaodeexame")) {
        texto("textorelatoriomedico", "Atesto para os devidos fins que examinei o referido animal abaixo.");
        texto("textorequisicaodeexame",
              "Solicito exames do animal abaixo citado que autorizo a cirurgia a ser realizada no animal.");
    }
    if (ConfigPetVazio("textoatestadocomparecimento"))
        texto("textoatestadocomparecimento",
              "Atesto para os devidos fins que compareceu na clínica o referido animal abaixo:");
    if (ConfigPetVazio("textoeutanasia"))
        texto("textoeutanasia",
              "Para fins ordem legal, declaro por minha livre iniciativa, autorizo a eutanásia do animal de "
              "minha propriedade abaixo especificado, nada havendo que possa reclamar em qualquer "
              "oportunidade.");
    // The first reference column answers for all 64. While it holds text none of the others is
    // touched, so a blank in another column stays blank.
    if (ConfigPetVazio("HemoCaoReferitrocitos")) {
        QStringList atribuicoes;
        // Each column adds one assignment, such as HemoCaoRefVcm='Ref: 60 a 67 ', and all of them
        // go out in one update, so the ranges are set together.
        for (const auto &coluna : ColunasReferencia())
            atribuicoes << coluna.first + "=" + ColocarAspas(coluna.second);
        ExecutaSql("update configpet set " + atribuicoes.join(QLatin1Char(',')));
    }
    // Null needs its own test because in SQL a null never equals 0. Numbers already set, such as
    // 2, are kept.
    ExecutaSql(QStringLiteral(
        "update configpet set qtdevacinaanual=1 where qtdevacinaanual=0 or qtdevacinaanual is null"));
}

}  // namespace zv
