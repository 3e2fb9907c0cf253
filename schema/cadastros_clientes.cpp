// Customer table and its look-ups.
#include "schema/genericodb.h"

#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "core/tabelastemporarias.h"
#include "core/variaveis.h"
#include "database/esquema.h"
#include "database/funcoessql.h"

namespace zv {

namespace {
// Separators that mobile numbers were typed with.
constexpr const char *SeparadoresFone[] = {"(", ")", " ", "-", "/", "\\", "."};
}  // namespace

// Creates the customer table and then brings its rows into a usable state on each call: a sample
// row if there are none, an id, an active flag, a time stamp and plain mobile numbers. The order
// matters, since the later steps work on the sample row as well and the phone clean-up finds its
// rows by id_cliente.
void TGenericoDb::CriaCliente(ConexaoBanco *conexao) {
    // Fantasia is more than a label: ocorreu is linked to its customer through this text, and the
    // contacts carry it too. Its 60 characters match theirs, and a change of width has to be made
    // in those tables as well.
    DefineCampos({{"Recno", "int"}, {"Atualizado", "datetime"}, {"ativo", "varchar", "1"},
                  {"id_Cliente", "int"}, {"CertificadoRenovado", "date"},
                  {"CertificadoTipo", "varchar", "2"}, {"id_Convenio", "int"},
                  {"Fantasia", "varchar", "60"}, {"Nome", "varchar", "60"}, {"Empresa", "varchar", "15"},
                  {"Apelido", "varchar", "20"}, {"TipoCli", "varchar", "10"}, {"Historico", "blob"},
                  {"Identidade", "varchar", "20"}, {"identificaestrangeiro", "varchar", "20"},
                  {"CPF", "varchar", "14"}, {"Nascimento", "date"}, {"Aniversario", "varchar", "5"},
                  {"CGC", "varchar", "20"}, {"Vencimento", "tinyint", "0"}, {"Id_vendedor", "int"},
                  {"vendedorArquivo", "int"}, {"Vendedor", "varchar", "40"}, {"VendedorAdicional", "blob"},
                  {"Atividade", "varchar", "20"}, {"FoneResidencial", "varchar", "40"},
                  {"Celular", "varchar", "30"}, {"Endereco", "varchar", "60"}, {"Zona", "varchar", "20"},
                  {"Logradouro", "varchar", "10"}, {"Numero", "varchar", "10"},
                  {"Referencia", "varchar", "50"}, {"Bairro", "varchar", "30"},
                  {"Cidade", "varchar", "30"}, {"id_pais", "int"}, {"Pais", "varchar", "30"},
                  {"UF", "varchar", "2"}, {"Estado", "varchar", "40"}, {"CEP", "varchar", "12"},
                  {"FoneComercial", "varchar", "40"}, {"EnderecoComercial", "varchar", "60"},
                  {"ComplementoComercial", "varchar", "50"}, {"BairroComercial", "varchar", "30"},
                  {"CEPComercial", "varchar", "12"}, {"CidadeComercial", "varchar", "30"},
                  {"Fax", "varchar", "20"}, {"EnderecoCob", "varchar", "60"},
                  {"FoneCobranca", "varchar", "40"}, {"ComplementoCobranca", "varchar", "50"},
                  {"BairroCob", "varchar", "30"}, {"CidadeCob", "varchar", "30"},
                  {"CEPCob", "varchar", "12"}, {"UFCob", "varchar", "2"}, {"CelularCob", "varchar", "30"},
                  {"EnderecoCobrar", "varchar", "20"}, {"Ciente", "varchar", "20"},
                  {"FormaPagamento", "varchar", "30"}, {"ClienteDesde", "date"},
                  {"InscricaoEstadual", "varchar", "20"}, {"InscricaoMunicipal", "varchar", "20"},
                  {"Extra1", "varchar", "20"}, {"Extra2", "varchar", "20"}, {"Juros", "double", "5,2"},
                  {"Multa", "double", "5,2"}, {"DiasPagar1", "smallint", "0"},
                  {"DiasPagar2", "smallint", "0"}, {"DiasPagar3", "smallint", "0"},
                  {"DiasPagar4", "smallint", "0"}, {"DiasPagar5", "smallint", "0"},
                  {"DiasPagar6", "smallint", "0"}, {"DiasPagar7", "smallint", "0"},
                  {"VendaProibida", "char", "1"}, {"Indicacao", "char", "60"},
                  {"PlanoSaude", "varchar", "20"}, {"CarteiraPlano", "varchar", "20"},
                  {"CarteiraValidade", "date"}, {"Dentista", "varchar", "50"}, {"Sexo", "varchar", "1"},
                  {"Foto", "longblob"}, {"Assinatura", "longblob"}, {"historicocomercial", "longblob"},
                  {"LimiteCredito", "double", "10,2"}, {"LimiteDisponivel", "double", "10,2"},
                  {"Profissao", "varchar", "20"}, {"SalarioBruto", "double", "10,2"},
                  {"SalarioLiquido", "double", "10,2"}, {"EmpresaTrabalho", "varchar", "60"},
                  {"DataAdmissao", "date"}, {"Conta", "varchar", "15"}, {"Agencia", "varchar", "15"},
                  {"Contribuinte", "char", "1"}, {"TabelaPreco", "int"}, {"facebook", "varchar", "60"},
                  {"twitter", "varchar", "60"}, {"whatsapp", "varchar", "20"}, {"Pai", "varchar", "60"},
                  {"Mae", "varchar", "60"}, {"Credito", "double", "10,2"}, {"Preco", "varchar", "1"},
                  {"DiasBloqueio", "int"}, {"DiasJuros", "int"}, {"Civil", "varchar", "25"},
                  {"Codigo", "varchar", "10"}, {"Matriz", "varchar", "60"}, {"digital", "blob"},
                  {"Email", "varchar", "100"}, {"EmailConfirmadoquem", "varchar", "40"},
                  {"EmailConfirmadoquando", "datetime"}, {"Email1", "varchar", "100"},
                  {"Email1Confirmadoquem", "varchar", "40"}, {"Email1Confirmadoquando", "datetime"},
                  {"Email1Pergunta1", "varchar", "200"}, {"Email1Pergunta2", "varchar", "200"},
                  {"Email1Pergunta3", "varchar", "200"}, {"Email1Resposta1", "varchar", "50"},
                  {"Email1Resposta2", "varchar", "50"}, {"Email1Resposta3", "varchar", "50"},
                  {"suframa", "varchar", "12"}, {"codigoparticipante", "varchar", "60"},
                  {"md5", "varchar", "255"}, {"Precohora", "double", "10,2"}, {"tipovoveraro", "int"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("Cliente"), conexao);
    IndiceCadastro("cliente", "clientefantasia", "Fantasia", conexao);
    IndiceCadastro("cliente", "clienteemail", "email", conexao);
    // Serves the updates that address a customer by id_cliente, such as those of LimpaFoneCliente
    // and the history links.
    IndiceCadastro("cliente", "id_cliente", "id_cliente", conexao);

    // The sample customer appears only while the table has no rows, so it comes back if a user
    // deletes the last customer. Its id_cliente is left out here and filled by the next statement.
    if (TabelaVazia(QStringLiteral("cliente"), QStringLiteral("recno"), {}, {}, false, conexao))
        ExecutaSql(QStringLiteral("insert into cliente (fantasia,nome,ativo,tipocli,cidade,id_pais,pais,uf,estado) "
                                  "VALUES (") +
                       ColocarAspas(QStringLiteral("CLIENTE EXEMPLO")) + "," +
                       ColocarAspas(QStringLiteral("CLIENTE EXEMPLO")) + "," + ColocarAspas(QStringLiteral("S")) +
                       "," + ColocarAspas(QStringLiteral("BOM")) + "," +
                       ColocarAspas(QStringLiteral("SÃO PAULO")) + ",1," + ColocarAspas(QStringLiteral("BRASIL")) +
                       "," + ColocarAspas(QStringLiteral("SP")) + "," + ColocarAspas(QStringLiteral("SÃO PAULO")) +
                       ")",
                   conexao);
    // A customer without an id takes its own recno: recno 12 with a null or 0 id becomes
    // id_cliente 12. Ids already set are kept, even where they differ from recno.
    ExecutaSql(QStringLiteral("update cliente set id_cliente=recno where id_cliente is null or id_cliente=0"), conexao);
    ExecutaSql(QStringLiteral("update cliente set ativo='S' where ativo='' or ativo is null"), conexao);
    // MySQL compares this text column with 0 as a number: "0" or "-3" becomes null, "15" stays.
    ExecutaSql(QStringLiteral("update cliente set codigoparticipante=null where codigoparticipante<=0"), conexao);
    // Stamped once per call: without a server time the rows stay unstamped until a later call
    // (running the definition again would not change that).
    ExecutaSql(QStringLiteral("update cliente set atualizado=") + FormatarDataHoraSql(DataHoraServidorTexto) +
                   " where atualizado is null",
               conexao);
    // Must come after the ids are filled: the clean-up writes each number back by id_cliente and
    // would not reach a row whose id is null.
    LimpaFoneCliente(QStringLiteral("celular"), conexao);
    LimpaFoneCliente(QStringLiteral("celularcob"), conexao);
}

// Strips typed separators from one phone column of cliente. coluna goes into the statements
// unquoted, as a column name, so it must be a fixed name from the code and not user input.
void TGenericoDb::LimpaFoneCliente(const QString &coluna, ConexaoBanco *conexao) {
    QStringList padroes;
    // Builds one LIKE test for each separator, such as celular like '%(%'. The escaping matters
    // for the backslash, which is itself the escape character of LIKE.
    for (const char *s : SeparadoresFone)
        padroes.append(coluna + " like " + ColocarAspas("%" + EscaparLike(QString::fromLatin1(s)) + "%"));
    QSqlQuery q;
    // Only rows with at least one separator are read, so numbers already cleaned are not written
    // again on later calls.
    if (!AbreSql(q, conexao,
                 QStringLiteral("select id_cliente,") + coluna + " from cliente where " + padroes.join(" or ")))
        return;
    // The rows are copied and the query finished before the updates start, because those change
    // the same column the query filters on.
    QList<QPair<QString, QString>> fones;
    while (q.next()) fones.append({q.value(0).toString(), q.value(1).toString()});
    q.finish();
    // "(11) 5555-0100" becomes "1155550100". The limit of 30 is the width of both celular and
    // celularcob. A value made only of separators ends up empty.
    for (const auto &[id, fone] : fones)
        ExecutaSql(QStringLiteral("update cliente set ") + coluna + "=" + ColocarAspas(Aparar(FiltrarDigitos(fone, 30))) +
                       " where id_cliente=" + ColocarAspas(id),
                   conexao, true);
}

// A member of the class, unlike the file-local lists used for other tables, so another method of
// TGenericoDb can build a table with the same columns. A contact names its customer by Fantasia;
// there is no id_cliente here.
void TGenericoDb::DefineCamposContato() {
    DefineCampos({{"Recno", "int"}, {"Setor", "varchar", "30"}, {"Fantasia", "varchar", "60"},
                  {"Cargo", "varchar", "30"}, {"Contato", "varchar", "50"},
                  {"Aniversario", "varchar", "5"}, {"Telefone", "varchar", "30"},
                  {"Email", "varchar", "100"}, {"EmailConfirmadoquem", "varchar", "40"},
                  {"EmailConfirmadoquando", "datetime"}, {"Endereco", "varchar", "60"},
                  {"Bairro", "varchar", "30"}, {"Cep", "varchar", "12"}, {"inclusao", "datetime"},
                  {"msg", "char", "1"}});
}

void TGenericoDb::CriaContat(ConexaoBanco *conexao) {
    DefineCamposContato();
    CriaArquivoSql(NomeConexao, QStringLiteral("contat"), conexao);
}

void TGenericoDb::CriaTipoCli(ConexaoBanco *conexao) {
    // Tipo has the ten characters of cliente.TipoCli; the longest seed, "POTENCIAL", needs nine.
    // "BOM" must stay among the seeds because the sample customer of CriaCliente uses it.
    DefineCampos({{"Recno", "int"}, {"Tipo", "varchar", "10"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("tipocli"), conexao);
    SemeiaLista("tipocli", "tipo", "recno",
                {"ATRASA", "BOM", "DEVEDOR", "INTERNET", "OFICIAL", "OTIMO", "POTENCIAL", "REGULAR", "RUIM"}, conexao);
}

// Fills a new list from what the customers already contain instead of from fixed texts. It needs
// the customer table for that; without it the list stays empty and a later call tries again.
void TGenericoDb::CriaAtividad(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Atividade", "varchar", "20"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("atividad"), conexao);
    // Once the list has a row, activities typed into customers later are no longer picked up here.
    if (!TabelaVazia(QStringLiteral("atividad"), QStringLiteral("recno"), {}, {}, false, conexao)) return;
    // The customers' activities through a scratch table, dropped afterwards.
    const QString apoio = GerarTabelaTemporaria();
    // A table left over under the same name would make the create below fail, and the copy would
    // be skipped.
    ExecutaSql(QStringLiteral("drop table if exists ") + apoio, conexao);
    // Without the scratch table (no customers table yet) there is nothing to copy.
    if (!ExecutaSql(QStringLiteral("create table ") + apoio +
                        " select atividade from cliente where atividade<>'' and atividade is not null group by "
                        "atividade",
                    conexao))
        return;
    QSqlQuery q;
    QStringList atividades;
    if (AbreSql(q, conexao, QStringLiteral("select * from ") + apoio))
        while (q.next()) atividades.append(q.value(0).toString());
    // Ends the read before the scratch table is dropped; an open result could still hold on to it.
    q.finish();
    // The grouping already gives each activity once. The look-up also covers texts that the target
    // table treats as equal to one just inserted.
    for (const QString &atividade : atividades)
        if (BuscaCamposSql2(QStringLiteral("atividad"), conexao, QStringLiteral("atividade"), atividade,
                            QStringLiteral("atividade"))
                .isEmpty())
            ExecutaSql(QStringLiteral("insert into atividad (Atividade) VALUES (") + ColocarAspas(atividade) + ")",
                       conexao);
    ExecutaSql(QStringLiteral("drop table if exists ") + apoio, conexao);
}

void TGenericoDb::CriaCiente(ConexaoBanco *conexao) {
    // Descricao is as wide as cliente.Ciente, 20 characters.
    DefineCampos({{"Recno", "int"}, {"id_MidiaIndicacao", "int"}, {"Descricao", "varchar", "20"},
                  {"Ativo", "varchar", "1"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("ciente"), conexao);
    SemeiaLista("ciente", "descricao", "Descricao",
                {"JORNAL", "OUTDOOR", "REVISTA", "AMIGO", "BUSDOOR", "FOLDER", "CONGRESSO"}, conexao);
    // Comes after the seeds because they fill only Descricao: this gives them their id, equal to
    // recno, in the same call. Ids that are already set do not change.
    ExecutaSql(QStringLiteral("update ciente set id_MidiaIndicacao=recno where id_MidiaIndicacao=0 or "
                              "id_MidiaIndicacao is null"),
               conexao);
}

void TGenericoDb::CriaIndica(ConexaoBanco *conexao) {
    // Indicacao has the 60 characters of cliente.Indicacao, so a name from this table fits there.
    DefineCampos({{"Recno", "int"}, {"id_indica", "int"}, {"Indicacao", "varchar", "60"},
                  {"Comissao", "double", "16,4"}, {"Telefone", "varchar", "40"},
                  {"Celular", "varchar", "40"}, {"Email", "varchar", "100"},
                  {"EmailConfirmadoquem", "varchar", "40"}, {"EmailConfirmadoquando", "datetime"},
                  {"Aniversario", "varchar", "5"}, {"ContaDeposito", "varchar", "50"},
                  {"Ativo", "varchar", "1"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("indica"), conexao);
    // Only a null id is replaced by recno; an id of 0 is left alone, unlike in CriaCiente and
    // CriaCliente.
    ExecutaSql(QStringLiteral("update indica set id_indica=recno where id_indica is null"), conexao, true);
    ExecutaSql(QStringLiteral("update indica set ativo='S' where ativo is null"), conexao, true);
    IndiceCadastro("indica", "Indicacao", "Indicacao", conexao);
    IndiceCadastro("indica", "id_indica", "id_indica", conexao);
}

void TGenericoDb::CriaDescConvenio(ConexaoBanco *conexao) {
    // Both discounts keep four decimals and reach 999999.9999. id_convenio is not filled from
    // recno here, so a row inserted without it keeps it unset.
    DefineCampos({{"Recno", "int"}, {"id_convenio", "int"}, {"descricao", "varchar", "40"},
                  {"descontoavista", "double", "10,4"}, {"descontoaprazo", "double", "10,4"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("descconvenio"), conexao);
    IndiceCadastro("descconvenio", "id_convenio", "id_convenio", conexao);
    IndiceCadastro("descconvenio", "descricao", "descricao", conexao);
}

void TGenericoDb::CriaCliapoio(ConexaoBanco *conexao) {
    DefineCampos({{"Recno", "int"}, {"Fantasia", "varchar", "60"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("cliapoio"), conexao);
    IndiceCadastro("cliapoio", "cliapoiofantasia", "Fantasia", conexao);
    // The emptiness test uses recno while the texts go into fantasia, so a row with an empty name
    // also counts and holds the seeds back.
    SemeiaLista("cliapoio", "fantasia", "recno", {"Transferência entre contas", "Saida Matéria Prima"}, conexao);
}

void TGenericoDb::CriaAmigos(ConexaoBanco *conexao) {
    // These people have no id column besides Recno and no link to cliente; the index on Nome is
    // for finding them by name.
    DefineCampos({{"Recno", "int"}, {"Nome", "varchar", "40"}, {"Email", "varchar", "100"},
                  {"EmailConfirmadoquem", "varchar", "40"}, {"EmailConfirmadoquando", "datetime"},
                  {"Endereco", "varchar", "60"}, {"Bairro", "varchar", "30"}, {"CEP", "varchar", "12"},
                  {"FoneResidencial", "varchar", "40"}, {"FoneComercial", "varchar", "40"},
                  {"Cidade", "varchar", "30"}, {"Uf", "varchar", "2"}, {"Fax", "varchar", "20"},
                  {"Nascimento", "date"}});
    CriaArquivoSql(NomeConexao, QStringLiteral("amigos"), conexao);
    IndiceCadastro("amigos", "nome", "Nome", conexao);
}
}  // namespace zv
