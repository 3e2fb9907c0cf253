// Field rules of the editor's datasets beyond the plain text ones: values chosen by F3 or from
// a pick list, dates, numbers, and the validators that check a value against other tables or
// clear the columns it excludes. The named datasets get theirs when they open.
#include "core/avisos.h"
#include "core/direitos.h"
#include "base/funcoesdata.h"
#include "base/funcoestexto.h"
#include "base/mensagens.h"
#include "core/variaveis.h"
#include "database/zvdb.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "tables/tabdb.h"
#include "tables/tabelasadmin.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QTableView>

#include <optional>

namespace zv {

namespace {

// The way from a field to its editor runs through the dataset's parent, which must be a TTabela. A
// dataset with another parent, or a field without a dataset, gives null, and callers have to
// accept that.
TTabelasAdmin *EditorDe(const sql::Field &f) {
    auto *dados = f.DataSet() ? qobject_cast<TTabela *>(f.DataSet()->parent()) : nullptr;
    return dados ? dados->Editor : nullptr;
}
QWidget *Grade(const sql::Field &f) {
    TTabelasAdmin *e = EditorDe(f);
    return e ? e->Grid1 : nullptr;
}
// A missing dataset or column is passed over silently, here and in the two helpers below, so a
// rule can name a column that the opened dataset does not carry.
void Limpar(sql::Dataset *ds, const char *coluna) {
    if (sql::Field *c = ds ? ds->FindField(QString::fromUtf8(coluna)) : nullptr) c->Clear();
}
void Definir(sql::Dataset *ds, const char *coluna, const QVariant &valor) {
    if (sql::Field *c = ds ? ds->FindField(QString::fromUtf8(coluna)) : nullptr) c->SetValue(valor);
}
QString Texto(const sql::Dataset *ds, const char *coluna) {
    const sql::Field *c = ds ? ds->FindField(QString::fromUtf8(coluna)) : nullptr;
    return c ? c->AsString() : QString();
}
// Selects the column of the field's row in the main grid.
void SelecionarColuna(const sql::Field &f, const QString &coluna) {
    TTabelasAdmin *e = EditorDe(f);
    auto *m = e ? qobject_cast<sql::DatasetModel *>(e->Grid1->model()) : nullptr;
    if (!m) return;
    // With no current cell the row is -1, and qMax turns it into row 0; otherwise the row is kept
    // and only the column moves.
    if (const int c = m->columnOf(coluna); c >= 0) e->Grid1->setCurrentIndex(m->index(qMax(0, e->Grid1->currentIndex().row()), c));
}
// Control never comes back from here, so whatever a rule must do on a refusal, such as clearing
// the field or moving the grid to a column, has to be done before this call.
[[noreturn]] void Recusar(const QString &texto, QWidget *foco, const QString &tipo = QStringLiteral("OK")) {
    MostrarMensagem(texto, QStringLiteral("Atenção"), tipo, Cor::Vermelho, foco);
    Abortar();
}

// The first value of a one-row look-up of the shared database by bound values; nothing when
// there is no row, and a refusal when the look-up cannot run (nothing proves the value right).
std::optional<QString> Buscar(const QString &sql, const QVariantList &valores, QWidget *foco) {
    // The optional keeps "no row" apart from "a row whose value is empty", so callers test the
    // optional itself for existence. Values are bound by position and must be listed in the order
    // of the question marks.
    if (!ZvDb || !ZvDb->Rede.Conectar())
        Recusar(ApelidoUsuario + QStringLiteral(", não foi possível verificar o valor digitado !!!"), foco, QStringLiteral("ERRO"));
    QSqlQuery q(ZvDb->Rede.BancoSql());
    q.prepare(sql);
    for (const QVariant &v : valores) q.addBindValue(v);
    if (!q.exec())
        Recusar(ApelidoUsuario + QStringLiteral(", não foi possível verificar o valor digitado !!!"), foco, QStringLiteral("ERRO"));
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

// A date typed as d/m/y that exists as written: the 31st of February is no date.
bool DataExiste(const QString &texto) {
    const QStringList partes = texto.trimmed().split(QLatin1Char('/'));
    if (partes.size() != 3) return false;
    bool ok[3];
    const int d = partes[0].trimmed().toInt(&ok[0]), m = partes[1].trimmed().toInt(&ok[1]);
    int a = partes[2].trimmed().toInt(&ok[2]);
    // The year may have at most four characters, so "1/2/20245" is refused before QDate sees it.
    if (!ok[0] || !ok[1] || !ok[2] || partes[2].trimmed().size() > 4) return false;
    // One or two year digits mean this century: "5/3/24" becomes 2024 and "5/3/99" becomes 2099. A
    // three-digit year is taken literally.
    if (partes[2].trimmed().size() <= 2) a += 2000;
    return QDate(a, m, d).isValid();
}

void CodigoDeKitUnico(sql::Field &f, const char *tabela) {
    const QString codigo = f.AsString();
    if (codigo.isEmpty()) return;
    // The search is by code and company together, so the same product code may have one kit in
    // each company.
    const auto existe = Buscar(QStringLiteral("select 1 from ") + QString::fromLatin1(tabela) +
                                   QStringLiteral(" where codigoproduto=? and empresa=? limit 1"),
                               {codigo, Texto(f.DataSet(), "empresa")}, Grade(f));
    if (!existe) return;
    // The field is emptied and its column selected first, since Recusar does not return.
    f.Clear();
    SelecionarColuna(f, f.FieldName());
    Recusar(ApelidoUsuario + QStringLiteral(", já existe um kit pra esse código de produto verifique !!!"), Grade(f),
            QStringLiteral("ERRO"));
}

// The account's flag is switched only with its right; a new account sets it freely.
void FlagDeConta(sql::Field &f, const char *coluna) {
    if (VerificarDireito(QStringLiteral("cpralterardesativarconta"), false)) return;
    const QString recno = Texto(f.DataSet(), "recno");
    // An empty or zero recno marks an account not yet stored, which has no saved flag to compare
    // with.
    if (recno.isEmpty() || recno == QLatin1String("0")) return;
    const auto gravado = Buscar(QStringLiteral("select ") + QString::fromLatin1(coluna) +
                                    QStringLiteral(" from conta where recno=?"),
                                {recno.toLongLong()}, Grade(f));
    // The comparison is with the value in the database, not with what the field held before. If
    // "S" is stored, changing to "N" is refused but going back to "S" passes. An account no longer
    // found in the table passes too.
    if (gravado && *gravado != f.AsString())
        Recusar(ApelidoUsuario + QStringLiteral(" você não tem direito a alterar esse campo !!!"), Grade(f));
}

// A PIS or COFINS value and its rate exclude each other; typing one makes the rule taxed.
void PisCofins(sql::Field &f, const char *outra) {
    // The early return also ends the chain between paired fields: should clearing the other column
    // run its own validator, that one finds an empty value and stops here, without clearing the
    // value just typed.
    if (f.AsString().isEmpty()) return;
    Definir(f.DataSet(), "isento", QStringLiteral("N"));
    Limpar(f.DataSet(), outra);
}

using Regra = std::function<void(sql::Field &)>;

// These three builders return a rule that, when applied to a field, installs the given function in
// one of its handlers. Each handler is assigned, not added to, so a second rule using the same
// handler of a field takes the place of the first, while rules on different handlers work side by
// side.
Regra AoDigitar(std::function<void(sql::Field &, const QString &)> tratar) {
    return [tratar = std::move(tratar)](sql::Field &campo) { campo.OnSetText = tratar; };
}
Regra Validacao(std::function<void(sql::Field &)> validar) {
    return [validar = std::move(validar)](sql::Field &campo) { campo.OnValidate = validar; };
}
Regra Mudanca(std::function<void(sql::Field &)> mudar) {
    return [mudar = std::move(mudar)](sql::Field &campo) { campo.OnChange = mudar; };
}

// The typed text is ignored and nothing is written, so the field keeps the value it had.
const auto usarF3 = [](sql::Field &f, const QString &) {
    Recusar(ApelidoUsuario + QStringLiteral(", este campo só pode ser alterado por F3 !!!"), Grade(f));
};

}  // namespace

// The test looks for the text anywhere inside the joined options, with both sides passed through
// ConverterMaiusculas, so part of an option is enough: "xo" is accepted when "FIXO" is listed. The
// line break keeps a match from running from the end of one option into the start of the next. An
// empty text matches any list.
bool ValorNaListaEscolha(const QString &texto, const QStringList &lista) {
    return ConverterMaiusculas(lista.join(QLatin1Char('\n'))).contains(ConverterMaiusculas(texto));
}

// Rules are stored under a name and reach a field only when VincularRegraCampo is called with that
// name. The names here must therefore stay equal to those in the table of
// VincularRegrasDeclaradas; renaming one side alone breaks the link.
void RegistrarRegrasValidacao() {
    const auto R = [](const char *nome, Regra r) { RegistrarRegraCampo(QString::fromLatin1(nome), std::move(r)); };
    R("UseF3", AoDigitar(usarF3));
    R("UseDuploClick", AoDigitar(usarF3));
    R("ExigePickup", AoDigitar([](sql::Field &f, const QString &texto) {
          if (!texto.isEmpty()) {
              TTabelasAdmin *e = EditorDe(f);
              // The options are those of the grid column that shows this field. Without an editor
              // the list is empty, and every text that is not empty is refused.
              const QStringList lista = e ? e->Grid1Editor->PickList(f.FieldName()) : QStringList();
              if (!ValorNaListaEscolha(texto, lista)) {
                  MostrarAlerta(QString(), 0);
                  Recusar(ApelidoUsuario + QStringLiteral(" [") + texto +
                              QStringLiteral("] está incorreto, esse campo só pode ser alterado clicando e escolhendo "
                                             "entre as opções disponíveis !!!"),
                          Grade(f));
              }
          }
          // Empty text skips the check, so the choice can be erased. Accepted text is stored as
          // typed, not in the spelling of the option it matched.
          f.SetAsString(texto);
      }));
    R("DataValida", AoDigitar([](sql::Field &f, const QString &texto) {
          // A leading blank counts as no date, as in a mask left unfilled ("  /  /    "), and
          // clears the field without a message.
          if (texto.isEmpty() || texto.front() == QLatin1Char(' ')) return f.Clear();
          if (!DataExiste(texto)) {
              f.Clear();
              MostrarMensagem(ApelidoUsuario + QStringLiteral(", data invalida !!!"), QStringLiteral("Atenção"),
                              QStringLiteral("OK"), Cor::Vermelho);
              // Unlike most refusals here, this one returns normally after the message: the entry
              // is not aborted, and the field is left empty.
              return;
          }
          f.SetAsString(texto.trimmed());
      }));
    R("DataHoraValida", AoDigitar([](sql::Field &f, const QString &texto) {
          // Only the day's two positions are examined: when they are blank, the whole entry counts
          // as empty.
          if (texto.left(2).trimmed().isEmpty()) return f.Clear();
          // The date part must exist in the calendar and the whole text, time included, must
          // convert. A refusal comes before any write, so the field keeps its earlier value.
          if (!DataExiste(ExtrairDataTexto(texto.trimmed())) || !ConverterTextoDataHora(texto).isValid())
              Recusar(QStringLiteral("Data Hora Invalida Invalida !!!"), Grade(f));
          f.SetAsString(texto.trimmed());
      }));
    R("Numerico", AoDigitar([](sql::Field &f, const QString &texto) {
          bool ok = false;
          const qlonglong n = texto.trimmed().toLongLong(&ok);
          // Zero is refused like text, and so are an empty entry, "12,5" and a number too large
          // for 64 bits. The field is cleared before the refusal.
          if (!ok || n == 0) {
              f.Clear();
              Recusar(ApelidoUsuario + QStringLiteral(", só é permitido utilização de números !!!"), nullptr);
          }
          // Writing the number back normalizes the text: "007" is stored as "7".
          f.SetAsString(QString::number(n));
      }));
    R("ForcaDecimal", AoDigitar([](sql::Field &f, const QString &texto) {
          // Blank input leaves before the conversion, so an erased value stays empty instead of
          // being formatted as a number.
          if (texto.isEmpty() || texto.front() == QLatin1Char(' ')) return f.Clear();
          f.SetAsString(FormatarNumero(ConverterTextoReal(texto), 2, true, 10));
      }));
    // This rule installs two handlers at once, the text conversion and the check that clears
    // tipopreco, so the valor column needs no separate validator in the table below.
    R("KitVALORSetText", [](sql::Field &campo) {
        campo.OnSetText = [](sql::Field &f, const QString &texto) {
            if (texto.isEmpty()) return f.Clear();
            f.SetValue(ConverterTextoReal(texto));
        };
        campo.OnValidate = [](sql::Field &f) {
            if (f.AsFloat() > 0) Limpar(f.DataSet(), "tipopreco");
        };
    });
    R("KitVALORValidate", Validacao([](sql::Field &f) {
          if (f.AsFloat() > 0) Limpar(f.DataSet(), "tipopreco");
      }));
    // Counterpart of the valor check: a kit has either a price or a price type, and the last one
    // filled clears the other. Clearing does not bounce back, because each side reacts only to a
    // filled value, or to one above zero in the case of valor.
    R("KittipoprecoValidate", Validacao([](sql::Field &f) {
          if (!f.AsString().isEmpty()) Limpar(f.DataSet(), "valor");
      }));
    R("KitCODIGOPRODUTOValidate", Validacao([](sql::Field &f) {
          const sql::Field *empresa = f.DataSet()->FindField(QStringLiteral("empresa"));
          // The company is demanded only when its column exists and is visible, since the user
          // could not fill a hidden one.
          if (f.AsString().isEmpty() || !empresa || !empresa->Visible() || !empresa->AsString().isEmpty()) return;
          SelecionarColuna(f, QStringLiteral("empresa"));
          Recusar(ApelidoUsuario + QStringLiteral(", defina primeiro qual a empresa !!!"), Grade(f), QStringLiteral("ERRO"));
      }));
    R("KitPrimaCODIGOPRODUTOValidate", Validacao([](sql::Field &f) { CodigoDeKitUnico(f, "kitprima"); }));
    R("KitProcessoCODIGOPRODUTOValidate", Validacao([](sql::Field &f) { CodigoDeKitUnico(f, "kitprocesso"); }));
    R("ConvenioTABELAPROCEDIMENTOValidate", Validacao([](sql::Field &f) {
          if (f.AsString().isEmpty()) return;
          if (Buscar(QStringLiteral("select 1 from procede where planosaude=? limit 1"), {f.AsString()}, Grade(f))) return;
          f.Clear();
          SelecionarColuna(f, f.FieldName());
          Recusar(ApelidoUsuario + QStringLiteral(", convênio não tem tabela de procedimento associada Verifique !!!"), Grade(f));
      }));
    R("ConvenioINDICERELACIONADOValidate", Validacao([](sql::Field &f) {
          // The value is copied because the field is cleared before the message that quotes it is
          // built.
          const QString indice = f.AsString();
          if (indice.isEmpty()) return;
          if (Buscar(QStringLiteral("select 1 from convenious where planosaude=? limit 1"), {indice}, Grade(f))) return;
          f.Clear();
          SelecionarColuna(f, f.FieldName());
          Recusar(ApelidoUsuario + QStringLiteral(", Índice [ ") + indice + QStringLiteral(" ] não existe Verifique !!!"), Grade(f));
      }));
    R("Sint60AEMPRESAValidate", Validacao([](sql::Field &f) {
          if (f.AsString().isEmpty()) return;
          // An unknown company is not refused here: the rule just ends, and the serial and
          // sequential numbers keep what they had.
          if (!Buscar(QStringLiteral("select 1 from empresa where descricao=? limit 1"), {f.AsString()}, Grade(f))) return;
          Definir(f.DataSet(), "numeroserie",
                  Buscar(QStringLiteral("select serial from empresa where descricao=? limit 1"), {f.AsString()}, Grade(f))
                      .value_or(QString()));
          Definir(f.DataSet(), "numerosequencial",
                  Buscar(QStringLiteral("select numerosequencial from empresa where descricao=? limit 1"), {f.AsString()},
                         Grade(f))
                      .value_or(QString()));
      }));
    R("PetVacinaid_estoqueValidate", Validacao([](sql::Field &f) {
          // An id without a stock row empties the description, so the text of a previously chosen
          // item does not remain beside the new id. Only a look-up that cannot run is refused.
          const auto d = Buscar(QStringLiteral("select descricao from estoque where recno=?"), {f.AsLargeInt()}, Grade(f));
          Definir(f.DataSet(), "descricao", d.value_or(QString()));
      }));
    // Each column names its partner: the value clears the rate and the rate clears the value,
    // within the same tax. PIS and COFINS do not touch each other.
    R("TribPisCofinsvalorpisValidate", Validacao([](sql::Field &f) { PisCofins(f, "aliquotapis"); }));
    R("TribPisCofinsaliquotapisValidate", Validacao([](sql::Field &f) { PisCofins(f, "valorpis"); }));
    R("TribPisCofinsvalorcofinsValidate", Validacao([](sql::Field &f) { PisCofins(f, "aliquotacofins"); }));
    R("TribPisCofinsaliquotacofinsValidate", Validacao([](sql::Field &f) { PisCofins(f, "valorcofins"); }));
    R("TribPisCofinsisentoValidate", Validacao([](sql::Field &f) {
          if (f.AsString() != QLatin1String("S")) return;
          // Exemption empties all four columns. PisCofins ignores empty values, so this clearing
          // cannot switch isento back to "N".
          for (const char *c : {"aliquotapis", "valorpis", "aliquotacofins", "valorcofins"}) Limpar(f.DataSet(), c);
      }));
    R("contaativaChange", Mudanca([](sql::Field &f) { FlagDeConta(f, "ativa"); }));
    R("contaativavendasChange", Mudanca([](sql::Field &f) { FlagDeConta(f, "ativavendas"); }));
    R("AuxGenkitPrimaCalculaCusto", [](sql::Field &) {});
    R("AuxGenkitPrimaqtdeSetText", AoDigitar([](sql::Field &f, const QString &texto) {
          const double qtde = ConverterTextoReal(texto);
          if (qtde <= 0) {
              TTabelasAdmin *e = EditorDe(f);
              // The refusal hands over the DbgQuery grid as its focus widget, not the main grid
              // used by the other rules.
              Recusar(ApelidoUsuario + QStringLiteral(" quantidade tem que ser maior que zero !!!"), e ? e->DbgQuery : nullptr);
          }
          f.SetValue(qtde);
      }));
}

// The rules the data module declares on its named datasets, by dataset and column.
void VincularRegrasDeclaradas(sql::Dataset &ds) {
    // Each entry joins one dataset and one rule to a list of columns. The list is split at commas
    // without trimming, so a space after a comma would become part of the column name. Entries
    // apply from top to bottom, which matters if two rules set the same handler of a column.
    static const struct {
        const char *dataset, *regra, *colunas;
    } declaradas[] = {
        {"ccustop", "Maiusculas", "master,ativo"},
        {"ccustop", "PriMaiuscula", "descricao"},
        {"Convenio", "Maiusculas", "planosaude,tabelaprocedimento,indicerelacionado"},
        {"Convenio", "ExigePickup", "tipo,regrafaturamento"},
        {"Convenio", "ConvenioTABELAPROCEDIMENTOValidate", "tabelaprocedimento"},
        {"Convenio", "ConvenioINDICERELACIONADOValidate", "indicerelacionado"},
        {"Sint60A", "Maiusculas", "empresa"},
        {"Sint60A", "Sint60AEMPRESAValidate", "empresa"},
        {"Rateio", "Maiusculas", "secundario,empresa,principalratiar,secundarioratiar"},
        {"Kit", "Maiusculas", "kitcodigo,codigoproduto,descricao"},
        {"Kit", "ExigePickup", "tipopreco"},
        {"Kit", "KittipoprecoValidate", "tipopreco"},
        {"Kit", "KitVALORSetText", "valor"},
        {"Kit", "KitCODIGOPRODUTOValidate", "codigoproduto"},
        {"SindicatoDespesa", "Maiusculas", "associado"},
        {"Departamento", "FirstUpper", "descricao"},
        {"bordero", "ReadOnly", "dataemissao,datavencimento,datapagamento"},
        {"Sincronia", "ReadOnly", "quandoorigem,escreveuservidor,microorigem"},
        {"PetVacina", "UseF3", "codigo"},
        {"PetVacina", "ExigePickup", "tipo"},
        {"PetVacina", "PetVacinaid_estoqueValidate", "id_estoque"},
        {"PetMedicamento", "UseF3", "id_estoque"},
        {"PetMedicamento", "ExigePickup", "uso"},
        {"SindicatoDocumento", "ExigePickup", "modelo,tipo"},
        {"NucleoPerfil", "ExigePickup", "ativo"},
        {"SindicatoHomologacao", "DataValida", "avisoprevio,data"},
        {"SindicatoDocumento", "DataValida", "data"},
        {"PetDoseVacina", "DataValida", "dataprevista,dataefetivada"},
    };
    // The dataset's object name picks its entries, ignoring case, so a dataset renamed without
    // changing the table loses these rules silently.
    const QString nome = ds.objectName();
    for (const auto &d : declaradas) {
        // The loop goes on to the end because a dataset may have several entries, not always
        // adjacent: those of SindicatoDocumento are separated by other datasets.
        if (nome.compare(QLatin1String(d.dataset), Qt::CaseInsensitive) != 0) continue;
        // The fields must already exist when this runs; a column not found at that moment is
        // skipped and gets no rule.
        for (const QString &c : QString::fromLatin1(d.colunas).split(QLatin1Char(',')))
            if (sql::Field *f = ds.FindField(c)) VincularRegraCampo(QString::fromLatin1(d.regra), *f);
    }
}

}  // namespace zv
