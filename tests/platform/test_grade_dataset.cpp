// The table model, its delegate and the field binders over a dataset on the test server.
#include "platform/comum/eabort.h"
#include "platform/sql/dataset.h"
#include "platform/sql/fieldbinder.h"
#include "platform/sql/gridmodel.h"
#include "support/testdb.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleOptionViewItem>
#include <gtest/gtest.h>

#include <memory>

using namespace zv::sql;

namespace {

// Each test gets its own table with two clients and an open dataset that stands on the first.
// Situacao exists in the dataset but not in the table, so its value comes from the handler alone.
class GradeDataset : public ::testing::Test {
protected:
    void SetUp() override {
        ZV_REQUER_SERVIDOR();
        banco = std::make_unique<zv::teste::BancoTeste>("grade");
        QSqlQuery q(banco->conexao());
        ASSERT_TRUE(q.exec("create table cliente (Recno int not null auto_increment primary key, "
                           "Nome varchar(40), Cep varchar(8), Limite decimal(12,2), Ativo char(1)) "
                           "default charset=latin1"));
        ASSERT_TRUE(q.exec("insert into cliente (Nome, Cep, Limite, Ativo) values "
                           "('Ana', '01310100', 1234.5, 'S'), ('Bruno', '', -20, 'N')"));
        // The reporter captures this fixture, so the earlier one is kept and has to be put back
        // before the fixture is destroyed.
        anterior = SetErrorReporter([this](const QString &t) { erros << t; });
        ds = std::make_unique<Dataset>(banco->conexao());
        ds->SetSql("select * from cliente order by Recno");
        ds->AddCalcField("Situacao", FieldType::String, 10);
        // Works the text out from Ativo of the same record: S gives ativo, and any other value,
        // empty included, gives inativo.
        ds->OnCalcFields = [](Dataset &d) {
            d.FieldByName("Situacao")->SetValue(d.FieldByName("Ativo")->AsString() == "S" ? "ativo" : "inativo");
        };
        ASSERT_TRUE(ds->Open()) << ds->LastError().text().toStdString();
        ds->FieldByName("Recno")->SetVisible(false);
        ds->FieldByName("Nome")->SetDisplayLabel("Nome do Cliente");
        ds->FieldByName("Cep")->SetEditMask("00000-000;0;_");
        ds->FieldByName("Limite")->SetDisplayFormat("#,##0.00");
    }
    // TearDown also runs when SetUp stopped early, so banco may still be null here. The dataset
    // goes first because it works on the connection that banco holds.
    void TearDown() override {
        ds.reset();
        if (banco) SetErrorReporter(anterior);
    }
    // Asks the table itself, past the dataset, so an edit not yet posted does not show. A failed
    // query and one without rows both give <nada>, which keeps them apart from an empty column.
    QString noBanco(const QString &sql) {
        QSqlQuery q(banco->conexao());
        return q.exec(sql) && q.next() ? q.value(0).toString() : QString("<nada>");
    }

    std::unique_ptr<zv::teste::BancoTeste> banco;
    std::unique_ptr<Dataset> ds;
    QStringList erros;
    ErrorReporter anterior;
};

TEST_F(GradeDataset, ModeloMostraOsCamposComoODatasetDizEEditaPorEle) {
    DatasetModel m(ds.get());
    ASSERT_EQ(m.columnCount(), 5);  // Recno hidden
    EXPECT_EQ(m.rowCount(), 2);
    QStringList titulos;
    for (int c = 0; c < m.columnCount(); ++c) titulos << m.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Nome do Cliente", "Cep", "Limite", "Ativo", "Situacao"}));

    // Column names are found in any case: the field is called Limite.
    const int limite = m.columnOf("limite");
    EXPECT_EQ(m.index(0, limite).data().toString(), "1.234,50");
    EXPECT_EQ(m.index(1, limite).data().toString(), "-20,00");
    // The edit text drops the mask and its thousands point, but keeps the decimal comma a user
    // would type.
    EXPECT_EQ(m.index(0, limite).data(Qt::EditRole).toString(), "1234,5");
    EXPECT_TRUE(m.index(0, limite).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_EQ(m.index(1, m.columnOf("Situacao")).data().toString(), "inativo");
    EXPECT_FALSE(m.flags(m.index(0, m.columnOf("Situacao"))) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);

    // Editing a cell of the second row moves there, edits, and the submit writes.
    ASSERT_TRUE(m.setData(m.index(1, m.columnOf("Ativo")), "S"));
    // setData only reaches the dataset's record. The calculated column already follows the new
    // value, while the table keeps N until submit posts the record.
    EXPECT_EQ(ds->State(), DatasetState::Edit);
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(m.index(1, m.columnOf("Situacao")).data().toString(), "ativo");
    EXPECT_EQ(noBanco("select Ativo from cliente where Nome='Bruno'"), "N");
    ASSERT_TRUE(m.submit());
    EXPECT_EQ(noBanco("select Ativo from cliente where Nome='Bruno'"), "S");

    // A refusing handler leaves the cell as it was.
    ds->FieldByName("Nome")->OnValidate = [](Field &f) {
        // The handler refuses by throwing; setData has to turn that into false, as the exception
        // must not escape into the view that called it.
        if (f.AsString().isEmpty()) throw zv::EAbort();
    };
    EXPECT_FALSE(m.setData(m.index(0, 0), ""));
    EXPECT_EQ(m.index(0, 0).data().toString(), "Ana");

    // Rows inserted and cancelled in the dataset come and go in the model.
    ds->Cancel();
    ds->Append();
    // The appended row counts before it is posted: two stored rows and the new one.
    EXPECT_EQ(m.rowCount(), 3);
    ds->Cancel();
    EXPECT_EQ(m.rowCount(), 2);
    // Visibility is followed while the model is alive: the five columns become four.
    ds->FieldByName("Ativo")->SetVisible(false);
    EXPECT_EQ(m.columnCount(), 4);
    // Rows changed with the controls off reach the model when they are back on; closed
    // fields leave the model at once, so it never holds a field that is gone.
    ds->DisableControls();
    ds->Append();
    // The dataset has a third row by now, but with the controls off the model still answers two.
    EXPECT_EQ(m.rowCount(), 2);
    ds->Cancel();
    ds->Close();
    EXPECT_EQ(m.columnCount(), 0);
    EXPECT_EQ(m.rowCount(), 0);
    ASSERT_TRUE(ds->Open());
    // Opening reaches the model too, before the controls are back on.
    EXPECT_EQ(m.rowCount(), 2);
    ds->EnableControls();
}

TEST_F(GradeDataset, DelegadoUsaAMascaraDeEdicao) {
    DatasetModel m(ds.get());
    DatasetDelegate delegado;
    QWidget pai;
    const QModelIndex cep = m.index(0, m.columnOf("Cep"));
    // The editor has both an owner here and a parent widget. Declared after pai, it is deleted
    // first and leaves its parent's list of children, so it is not deleted twice.
    std::unique_ptr<QWidget> editor(delegado.createEditor(&pai, QStyleOptionViewItem(), cep));
    auto *e = qobject_cast<QLineEdit *>(editor.get());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->inputMask(), "99999-999;_");
    delegado.setEditorData(e, cep);
    EXPECT_EQ(e->displayText(), "01310-100");
    // Insert replaces the selection and passes through the input mask, as typing does, so the
    // eight digits fall around the dash.
    e->selectAll();
    e->insert("04567890");
    delegado.setModelData(e, &m, cep);
    EXPECT_EQ(ds->FieldByName("Cep")->AsString(), "04567890");  // stored without the dash
    ASSERT_TRUE(m.submit());
    EXPECT_EQ(noBanco("select Cep from cliente where Nome='Ana'"), "04567890");

    // The list is tied to the field name and has to be set before the editor is created, as that
    // is when the kind of widget is chosen.
    delegado.SetPickList("Ativo", {"S", "N"});
    std::unique_ptr<QWidget> combo(delegado.createEditor(&pai, QStyleOptionViewItem(), m.index(0, m.columnOf("Ativo"))));
    EXPECT_NE(qobject_cast<QComboBox *>(combo.get()), nullptr);
}

TEST_F(GradeDataset, LigacoesDeControlesSeguemALinhaEGravam) {
    QLineEdit nome;
    QCheckBox ativo;
    BindField(&nome, ds.get(), "Nome");
    BindField(&ativo, ds.get(), "Ativo");
    EXPECT_EQ(nome.text(), "Ana");
    EXPECT_TRUE(ativo.isChecked());
    ds->Next();
    EXPECT_EQ(nome.text(), "Bruno");
    EXPECT_FALSE(ativo.isChecked());

    nome.setText("Bruna");
    // setText clears the modified flag, so the flag is set by hand to stand for typing. The signal
    // is emitted by hand too, because no focus change or Return key happens here.
    nome.setModified(true);
    Q_EMIT nome.editingFinished();
    EXPECT_EQ(ds->State(), DatasetState::Edit);
    // A click, unlike setChecked, also emits clicked, as a user's action would. The edit begun by
    // the name goes on, and one Post writes both fields.
    ativo.click();
    EXPECT_EQ(ds->FieldByName("Ativo")->AsString(), "S");
    ds->Post();
    EXPECT_EQ(noBanco("select concat(Nome, Ativo) from cliente where Recno=2"), "BrunaS");

    ds->SetReadOnly(true);
    // Moving to the first record also brings the controls up to date. A check box has no read-only
    // mode, so it is disabled instead of locked like the line edit.
    ds->First();
    EXPECT_TRUE(nome.isReadOnly());
    EXPECT_FALSE(ativo.isEnabled());
}

}  // namespace
