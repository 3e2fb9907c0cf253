// Veterinary records and settings.
#include "schema/genericodb.h"

#include "base/funcoestexto.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

// Creates the tables for animals, their visits, vaccines and exams, plus the lists these draw on,
// and repairs rows on the way. Most methods pass a column list through the object from
// DefineCampos to CriaTabelaSegmento, which gets the indexes too. Four split that step into
// CriaArquivoSql and IndexaSegmento, so that rows are deleted, updated or seeded between creation
// and indexing. Clinical rows hang mainly from id_animal, which petanimal fills from recno when it
// is missing. The repair statements pick out just the rows that still need them, so running the
// methods again leaves finished rows alone.
void TGenericoDb::CriaPetAnimal(ConexaoBanco *conexao) {
    // especie, raca and pelagem are stored as text, with the same 30 characters as descricao in
    // petespecie, petraca and petpelagem. Renaming an entry in those lists does not change animals
    // already saved. The dwelling, by contrast, is held by id.
    DefineCampos({{"Recno", "int"},
                  {"id_animal", "int"},
                  {"id_Cliente", "int"},
                  {"id_veterinario", "int"},
                  {"codigo", "varchar", "10"},
                  {"nome", "varchar", "60"},
                  {"sexo", "varchar", "1"},
                  {"raca", "varchar", "30"},
                  {"id_habitacao", "int"},
                  {"chip", "varchar", "30"},
                  {"pelagem", "varchar", "30"},
                  {"pedigree", "varchar", "30"},
                  {"especie", "varchar", "30"},
                  {"foto", "longblob"},
                  {"nascimento", "date"},
                  {"falecimento", "date"},
                  {"servicoperfil", "longblob"},
                  {"Atualizado", "datetime"},
                  {"Inclusao", "datetime"},
                  {"observacao", "longblob"},
                  {"id_rep", "int"}});
    // Creation stands apart from indexing here because the cleanup below needs the table to exist,
    // and runs before the indexes are requested.
    CriaArquivoSql(NomeConexao, QStringLiteral("petanimal"), conexao);
    // An animal without a name is a row left by an abandoned register: it goes every time.
    ExecutaSql(QStringLiteral("delete from petanimal where nome='' or nome is null"), conexao);
    // Gives an animal its own id from the row number: recno 57 with id_animal 0 becomes 57, while
    // a row that already has id 12 keeps 12. That matters because the clinical tables refer to
    // id_animal. It follows the delete, so nameless rows are gone before ids are handed out.
    ExecutaSql(QStringLiteral("update petanimal set id_animal=recno where id_animal is null or id_animal=0"),
               conexao);
    // clianimal holds id_cliente and then nome, so one customer's animals can be read in name
    // order straight from the index. The index petanimal covers nome alone, for searches without a
    // customer.
    IndexaSegmento("petanimal", {{"petanimal", "nome"},
                                 {"codigo", "codigo"},
                                 {"chip", "chip"},
                                 {"id_cliente", "id_cliente"},
                                 {"clianimal", "id_cliente,nome"},
                                 {"id_animal", "id_animal"}});
}

void TGenericoDb::CriaPetMedicamento(ConexaoBanco *conexao) {
    // id_medicamento is separate from Recno, and petreceitadet has a column of the same name to
    // refer to it. Changing it on a stored medicine would cut prescriptions loose from it.
    DefineCampos({{"Recno", "int"},
                  {"id_medicamento", "int"},
                  {"id_estoque", "int"},
                  {"NomeComercial", "varchar", "30"},
                  {"NomeQuimico", "varchar", "30"},
                  {"Apresentacao", "longblob"},
                  {"indicacao", "longblob"},
                  {"posologia", "longblob"},
                  {"laboratorio", "varchar", "65"},
                  {"observacao", "longblob"},
                  {"dosagem", "longblob"},
                  {"Atencao", "varchar", "30"},
                  {"uso", "varchar", "10"}});
    // The indexes are requested together with the table, so the update below also has to maintain
    // the one on id_medicamento.
    CriaTabelaSegmento("petmedicamento", conexao,
                       {{"petmedicamento", "id_medicamento"},
                        {"NomeComercial", "NomeComercial"},
                        {"NomeQuimico", "NomeQuimico"}});
    // Fills only missing ids: a medicine at recno 8 with a null or 0 id gets 8, and one that
    // already has an id keeps it. Later runs therefore do not renumber medicines that
    // prescriptions refer to.
    ExecutaSql(
        QStringLiteral("update petmedicamento set id_medicamento=recno where id_medicamento is null or "
                       "id_medicamento=0"),
        conexao);
}

void TGenericoDb::CriaPetVacina(ConexaoBanco *conexao) {
    // dose and peridodias are whole numbers here, whereas petdosevacina keeps its dose as text of
    // up to 5 characters, so comparing the two needs a conversion.
    DefineCampos({{"Recno", "int"},
                  {"id_estoque", "int"},
                  {"Descricao", "varchar", "80"},
                  {"dose", "int"},
                  {"peridodias", "int"},
                  {"aplicacao", "longblob"},
                  {"tipo", "varchar", "10"},
                  {"codigo", "varchar", "80"}});
    // The table has to be there with its tipo column before the next statement can fill it.
    CriaArquivoSql(NomeConexao, QStringLiteral("petvacina"), conexao);
    // Touches null only: a row with an empty tipo keeps it, and any type already chosen stays.
    // Without this, a filter on tipo would pass over the null rows, since null equals nothing in
    // SQL.
    ExecutaSql(QStringLiteral("update petvacina set tipo='Adulto' where tipo is null"), conexao);
    IndexaSegmento("petvacina", {{"petvacina", "id_estoque"}});
}

void TGenericoDb::CriaPetLaboratorio(ConexaoBanco *conexao) {
    // Carries its own id_laboratorio beside Recno; petdosevacina has a column of the same name for
    // the link.
    DefineCampos({{"Recno", "int"}, {"id_laboratorio", "int"}, {"descricao", "varchar", "30"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("petlaboratorio"), conexao);
    // Seeding names only descricao, so the new rows come without an id_laboratorio. This step must
    // therefore stay ahead of the update that supplies it.
    if (TabelaVazia(QStringLiteral("petlaboratorio"), QStringLiteral("descricao"), {}, {}, false, conexao))
        SemeiaTextos("petlaboratorio", "descricao", conexao, {"Pfizer", "Virbac", "Basken"});
    // Completes the seeded rows as well as older ones: a laboratory at recno 2 whose id is null
    // becomes 2. Put before the seeding, it would leave the new rows without an id until the next
    // run.
    ExecutaSql(QStringLiteral("update petlaboratorio set id_laboratorio=recno where id_laboratorio is null"),
               conexao);
    IndexaSegmento("petlaboratorio", {{"petlaboratorio", "id_laboratorio"}});
}

void TGenericoDb::CriaPetExame(ConexaoBanco *conexao) {
    // Recno is the only int column, so it is what id_exame in petexaanimal has to match.
    DefineCampos({{"Recno", "int"},
                  {"descricao", "varchar", "60"},
                  {"aplicacao", "longblob"},
                  {"mascara", "longblob"}});
    CriaTabelaSegmento("petexame", conexao, {{"petexame", "descricao"}});
}

void TGenericoDb::CriaPetConsulta(ConexaoBanco *conexao) {
    // data and hora are separate columns, so putting visits of the same day in order needs both.
    DefineCampos({{"Recno", "int"},
                  {"operador", "varchar", "40"},
                  {"id_animal", "int"},
                  {"id_cliente", "int"},
                  {"id_veterinario", "int"},
                  {"data", "date"},
                  {"hora", "time"},
                  {"anamenese", "longblob"},
                  {"observacao", "longblob"},
                  {"obsreceita", "longblob"},
                  {"id_rep", "int"}});
    // Indexed by animal, for reading one animal's history; a search by customer or date gets no
    // help from this index.
    CriaTabelaSegmento("petconsulta", conexao, {{"petconsulta", "id_animal"}});
}

void TGenericoDb::CriaPetReceitaDet(ConexaoBanco *conexao) {
    // remedio keeps the medicine's name as text beside id_medicamento, so the line can still be
    // read if the medicine is later renamed or removed. qtde is text too, with room for wording
    // such as 2 caixas, so it cannot simply be summed.
    DefineCampos({{"Recno", "int"},
                  {"operador", "varchar", "40"},
                  {"id_consulta", "int"},
                  {"id_estoque", "int"},
                  {"id_medicamento", "int"},
                  {"remedio", "varchar", "100"},
                  {"qtde", "varchar", "20"},
                  {"posologia", "blob"},
                  {"uso", "varchar", "10"},
                  {"ondecomprar", "varchar", "20"},
                  {"id_rep", "int"}});
    CriaTabelaSegmento("petreceitadet", conexao, {{"petreceitadet", "id_consulta"}});
}

void TGenericoDb::CriaPetDoseVacina(ConexaoBanco *conexao) {
    // dataprevista and dataefetivada share a row, so a planned dose and its application can be one
    // record rather than two.
    DefineCampos({{"Recno", "int"},
                  {"operador", "varchar", "40"},
                  {"id_animal", "int"},
                  {"id_cliente", "int"},
                  {"id_vacina", "int"},
                  {"dose", "varchar", "5"},
                  {"dataprevista", "date"},
                  {"dataefetivada", "date"},
                  {"id_laboratorio", "int"},
                  {"lote", "varchar", "20"},
                  {"id_rep", "int"}});
    CriaTabelaSegmento("petdosevacina", conexao, {{"petdosevacina", "id_animal"}});
}

void TGenericoDb::CriaPetExaAnimal(ConexaoBanco *conexao) {
    // Joins an animal to an exam from petexame and holds the opinion in parecer. Files belonging
    // to it are in petfotoexame, which refers back through id_exaanimal.
    DefineCampos({{"Recno", "int"},
                  {"operador", "varchar", "40"},
                  {"id_animal", "int"},
                  {"id_cliente", "int"},
                  {"id_exame", "int"},
                  {"data", "date"},
                  {"parecer", "longblob"},
                  {"id_rep", "int"}});
    CriaTabelaSegmento("petexaanimal", conexao, {{"petexaanimal", "id_animal"}});
}

void TGenericoDb::CriaPetFotoExame(ConexaoBanco *conexao) {
    // Holds a path of up to 100 characters, not the picture itself, unlike foto in petanimal,
    // which is a longblob. A copy of the database therefore does not include what caminho points
    // to.
    DefineCampos({{"Recno", "int"},
                  {"operador", "varchar", "40"},
                  {"id_exaanimal", "int"},
                  {"caminho", "varchar", "100"},
                  {"diagnostico", "longblob"},
                  {"paginas", "int"},
                  {"id_rep", "int"}});
    // Indexed by the animal's exam, not by the animal: getting from an animal to its files goes
    // through petexaanimal.
    CriaTabelaSegmento("petfotoexame", conexao, {{"petfotoexame", "id_exaanimal"}});
}

void TGenericoDb::CriaPetHemograma(ConexaoBanco *conexao) {
    // The blood figures are numeric with four decimals, so they can be compared and charted
    // directly. data and Terminou are separate dates, as in the urine, faeces, blood chemistry and
    // heart tables.
    DefineCampos({{"Recno", "int"},
                  {"id_animal", "int"},
                  {"id_Cliente", "int"},
                  {"id_veterinario", "int"},
                  {"data", "date"},
                  {"Terminou", "date"},
                  {"hemacias", "double", "16,4"},
                  {"hemoglobina", "double", "16,4"},
                  {"hematocrito", "double", "16,4"},
                  {"proteinas", "double", "16,4"},
                  {"plaquetas", "double", "16,4"},
                  {"leucocitos", "double", "16,4"},
                  {"metamielocitos", "double", "16,4"},
                  {"bastonetes", "double", "16,4"},
                  {"segmentados", "double", "16,4"},
                  {"eosinofilos", "double", "16,4"},
                  {"basofilos", "double", "16,4"},
                  {"linfocitos", "double", "16,4"},
                  {"monocitos", "double", "16,4"},
                  {"eritrocitos", "double", "16,4"},
                  {"linfocitosatipicos", "double", "16,4"},
                  {"VCM", "double", "16,4"},
                  {"HCM", "double", "16,4"},
                  {"CHCM", "double", "16,4"},
                  {"observacao", "longblob"},
                  {"id_rep", "int"}});
    CriaTabelaSegmento("pethemograma", conexao, {{"pethemograma", "id_animal"}});
    // The engine never compares a double's precision.
    AlterarTipoColuna(QStringLiteral("pethemograma"), QStringLiteral("plaquetas"), QStringLiteral("DOUBLE(16,4)"), conexao);
    // Must follow the creation, since it alters an existing column. The type is written both here
    // and in the field list: with another precision in the list alone, this call would set the
    // column back to 16,4. The same goes for plaquetas.
    AlterarTipoColuna(QStringLiteral("pethemograma"), QStringLiteral("leucocitos"), QStringLiteral("DOUBLE(16,4)"), conexao);
}

void TGenericoDb::CriaPetUrina(ConexaoBanco *conexao) {
    // hemacias and leucocitos are text here but numbers in pethemograma, so code that reads both
    // tables cannot treat the shared names alike. densidade is an int: 1.025 would be rounded to
    // 1, so the density has to be given in whole form, as 1025.
    DefineCampos({{"Recno", "int"},
                  {"id_animal", "int"},
                  {"id_Cliente", "int"},
                  {"id_veterinario", "int"},
                  {"data", "date"},
                  {"Terminou", "date"},
                  {"volume", "double", "16,4"},
                  {"colheita", "varchar", "30"},
                  {"aspecto", "varchar", "30"},
                  {"cor", "varchar", "30"},
                  {"odor", "varchar", "30"},
                  {"densidade", "int"},
                  {"ph", "double", "16,4"},
                  {"proteinas", "double", "16,4"},
                  {"glicose", "double", "16,4"},
                  {"corposcetonicos", "varchar", "30"},
                  {"bilirrubina", "varchar", "30"},
                  {"urobilinogenio", "varchar", "30"},
                  {"sangueoculto", "varchar", "30"},
                  {"nitritos", "varchar", "30"},
                  {"hemacias", "varchar", "30"},
                  {"leucocitos", "varchar", "30"},
                  {"cilindros", "varchar", "30"},
                  {"celulasdescamat", "varchar", "30"},
                  {"cristais", "varchar", "30"},
                  {"outros", "varchar", "30"},
                  {"observacao", "longblob"},
                  {"id_rep", "int"}});
    CriaTabelaSegmento("peturina", conexao, {{"peturina", "id_animal"}});
}

void TGenericoDb::CriaPetFezes(ConexaoBanco *conexao) {
    // Each parasite has its own text column of 30 characters, so a result can be worded rather
    // than just marked yes or no. Looking for another parasite takes a new column here.
    DefineCampos({{"Recno", "int"},
                  {"id_animal", "int"},
                  {"id_Cliente", "int"},
                  {"id_veterinario", "int"},
                  {"data", "date"},
                  {"Terminou", "date"},
                  {"ancylostoma", "varchar", "30"},
                  {"dipillidium", "varchar", "30"},
                  {"spirocerca", "varchar", "30"},
                  {"toxocara", "varchar", "30"},
                  {"trichuris", "varchar", "30"},
                  {"giardia", "varchar", "30"},
                  {"isospora", "varchar", "30"},
                  {"observacao", "longblob"},
                  {"id_rep", "int"}});
    CriaTabelaSegmento("petfezes", conexao, {{"petfezes", "id_animal"}});
}

void TGenericoDb::CriaPetSangue(ConexaoBanco *conexao) {
    // Total, direct and indirect bilirubin are three stored columns, and nothing here derives one
    // from the others. Code that changes one has to keep the rest consistent itself. The direct
    // one is spelled bilirrubinadiret, and queries must use that form.
    DefineCampos({{"Recno", "int"},
                  {"id_animal", "int"},
                  {"id_Cliente", "int"},
                  {"id_veterinario", "int"},
                  {"data", "date"},
                  {"Terminou", "date"},
                  {"albumina", "double", "16,4"},
                  {"proteinas", "double", "16,4"},
                  {"globulinas", "double", "16,4"},
                  {"fibrinogenio", "double", "16,4"},
                  {"bilirrubinatotal", "double", "16,4"},
                  {"bilirrubinadiret", "double", "16,4"},
                  {"ast", "double", "16,4"},
                  {"alt", "double", "16,4"},
                  {"fosfatase", "double", "16,4"},
                  {"ureia", "double", "16,4"},
                  {"creatina", "double", "16,4"},
                  {"glicose", "double", "16,4"},
                  {"colesterol", "double", "16,4"},
                  {"observacao", "longblob"},
                  {"bilirrubinaindireta", "double", "16,4"},
                  {"potassio", "double", "16,4"},
                  {"sodio", "double", "16,4"},
                  {"fosforo", "double", "16,4"},
                  {"id_rep", "int"}});
    CriaTabelaSegmento("petsangue", conexao, {{"petsangue", "id_animal"}});
}

void TGenericoDb::CriaPetCoracao(ConexaoBanco *conexao) {
    // All readings are text, even velocidade and frequencia, so sorting them puts 90 after 120.
    // The first three allow 10 characters and the rest 30.
    DefineCampos({{"Recno", "int"},
                  {"id_animal", "int"},
                  {"id_Cliente", "int"},
                  {"id_veterinario", "int"},
                  {"data", "date"},
                  {"Terminou", "date"},
                  {"sensibilidade", "varchar", "10"},
                  {"velocidade", "varchar", "10"},
                  {"frequencia", "varchar", "10"},
                  {"eixo", "varchar", "30"},
                  {"ritmo", "varchar", "30"},
                  {"der_d2_onda_p", "varchar", "30"},
                  {"der_d2_qrs", "varchar", "30"},
                  {"der_d2_onda_r", "varchar", "30"},
                  {"der_d2_espaco_pr", "varchar", "30"},
                  {"der_cv6lu_onda_r", "varchar", "30"},
                  {"der_cv6lu_onda_s", "varchar", "30"},
                  {"der_cv6ll_onda_r", "varchar", "30"},
                  {"der_cv6ll_onda_s", "varchar", "30"},
                  {"der_cv5rl_onda_t", "varchar", "30"},
                  {"der_v10_qrs", "varchar", "30"},
                  {"observacao", "longblob"},
                  {"id_rep", "int"}});
    CriaTabelaSegmento("petcoracao", conexao, {{"petcoracao", "id_animal"}});
}

void TGenericoDb::CriaPetMontado(ConexaoBanco *conexao) {
    // Has a title and free text in place of fixed result columns, so an exam without a table of
    // its own can still be recorded.
    DefineCampos({{"Recno", "int"},
                  {"id_animal", "int"},
                  {"id_Cliente", "int"},
                  {"id_veterinario", "int"},
                  {"data", "date"},
                  {"titulo", "varchar", "60"},
                  {"observacao", "longblob"},
                  {"id_rep", "int"}});
    CriaTabelaSegmento("petmontado", conexao, {{"petmontado", "id_animal"}});
}

void TGenericoDb::CriaPetOcorrencia(ConexaoBanco *conexao) {
    // Unlike most of the clinical tables, this one has no id_cliente: the owner is reached through
    // the animal, and so is whoever owns it now.
    DefineCampos({{"Recno", "int"},
                  {"id_animal", "int"},
                  {"codigo", "varchar", "10"},
                  {"Operador", "varchar", "40"},
                  {"data", "date"},
                  {"Hora", "time"},
                  {"ocorrencia", "longblob"},
                  {"id_rep", "int"}});
    CriaTabelaSegmento("petocorrencia", conexao, {{"petocorrencia", "id_animal"}});
}

void TGenericoDb::CriaPetPeso(ConexaoBanco *conexao) {
    // peso has 8 digits, 3 of them decimals, so it reaches 99999.999 and 4.2567 is stored as
    // 4.257. Each weighing can be a row with its own date, which keeps the earlier weights.
    DefineCampos({{"Recno", "int"},
                  {"operador", "varchar", "40"},
                  {"id_animal", "int"},
                  {"id_cliente", "int"},
                  {"data", "date"},
                  {"peso", "double", "8,3"},
                  {"id_rep", "int"}});
    CriaTabelaSegmento("petpeso", conexao, {{"petpeso", "id_animal"}});
}

void TGenericoDb::CriaPetHabitacao(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"id_habitacao", "int"}, {"descricao", "varchar", "20"}});
    // Creates the table and its index in one call; the seeding and the update below both write to
    // it, so they have to come later.
    CriaTabelaSegmento("pethabitacao", conexao, {{"id_habitacao", "id_habitacao"}});
    if (TabelaVazia(QStringLiteral("pethabitacao"), QStringLiteral("Recno"), {}, {}, false, conexao))
        SemeiaTextos("pethabitacao", "descricao", conexao, {"Apartamento", "Casa", "Fazenda"});
    // Runs after the seeding, which writes only descricao. If Casa lands on recno 2, its
    // id_habitacao becomes 2, the kind of value petanimal keeps in its own id_habitacao. Ids
    // already set are left alone.
    ExecutaSql(QStringLiteral(
                   "update pethabitacao set id_habitacao=recno where id_habitacao is null or id_habitacao=0"),
               conexao);
}

void TGenericoDb::CriaPetPatologia(ConexaoBanco *conexao) {
    // codigo has 6 characters and is what the index covers, so looking up a pathology by its
    // descricao gets no help from it.
    DefineCampos({{"Recno", "int"},
                  {"codigo", "varchar", "6"},
                  {"descricao", "varchar", "60"},
                  {"observacao", "longblob"}});
    CriaTabelaSegmento("petpatologia", conexao, {{"petpatologia", "codigo"}});
}

void TGenericoDb::CriaPetEspecie(ConexaoBanco *conexao) {
    // The index is on descricao, the text that animals store; the 3-character codigo is not
    // indexed.
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "30"}, {"codigo", "varchar", "3"}});
    CriaTabelaSegmento("petespecie", conexao, {{"petespecie", "descricao"}});
}

void TGenericoDb::CriaPetPelagem(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "30"}, {"codigo", "varchar", "3"}});
    CriaTabelaSegmento("petpelagem", conexao, {{"petpelagem", "descricao"}});
}

void TGenericoDb::CriaPetRaca(ConexaoBanco *conexao) {
    // fotoraca sits in the same row as the name, so a query that only fills a list should name its
    // columns rather than load every picture.
    DefineCampos({{"Recno", "int"},
                  {"descricao", "varchar", "30"},
                  {"fotoraca", "longblob"},
                  {"codigo", "varchar", "3"}});
    CriaTabelaSegmento("petraca", conexao, {{"petraca", "descricao"}});
}

void TGenericoDb::CriaPetSituacao(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"descricao", "varchar", "20"}});
    // Created without indexes at first, so that the starting rows go in before IndexaSegmento is
    // called.
    CriaArquivoSql(NomeConexao, QStringLiteral("petsituacao"), conexao);
    // Checked on every run, but the list goes in only while the table has no rows, so situations
    // the user added or removed are respected as long as one remains.
    if (TabelaVazia(QStringLiteral("petsituacao"), QStringLiteral("recno"), {}, {}, false, conexao))
        SemeiaTextos("petsituacao", "descricao", conexao,
                     {"Em Atendimento", "Concluído", "Finalizado", "Pendente de Pagamento", "Hora Marcada",
                      "Aguardando Dono", "Leva e Traz", "Pendente Produto"});
    IndexaSegmento("petsituacao", {{"petsituacao", "descricao"}});
}

}  // namespace zv
