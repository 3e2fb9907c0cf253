#pragma once
// The production tests' fixture: a throw-away database with the production tables, a few
// products and an activity, a user with the usual rights, scripted messages and the screen.
#include "../schema/catalogo.h"

#include "core/variaveis.h"
#include "database/funcoessql.h"
#include "platform/sql/dataset.h"
#include "platform/sql/field.h"
#include "platform/sql/gridmodel.h"
#include "production/PdArq.h"
#include "production/PdMov.h"
#include "support/roteiro.h"
#include "support/usuario.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <memory>

namespace zv::teste {

class Producao : public CatalogoZv {
protected:
    void SetUp() override {
        CatalogoZv::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        if (!motorTabelas.isEmpty()) {
            // The tables are created on this engine from here on.
            MotorTabelas = motorTabelas;
            ASSERT_TRUE(ExecutaSql("set default_storage_engine=" + motorTabelas, &db->Rede));
        }
        for (auto cria : {&TGenericoDb::CriaProducao, &TGenericoDb::CriaProdutos, &TGenericoDb::CriaMatPrima,
                          &TGenericoDb::CriaProcesso, &TGenericoDb::CriaProdHst, &TGenericoDb::CriaProdtHst,
                          &TGenericoDb::CriaMatPHst, &TGenericoDb::CriaProcHst, &TGenericoDb::CriaRecPag,
                          &TGenericoDb::CriaHstConta, &TGenericoDb::CriaTipoImp, &TGenericoDb::CriaConfigProducao,
                          &TGenericoDb::CriaEstoque, &TGenericoDb::CriaProdAtiv, &TGenericoDb::CriaMaquina,
                          &TGenericoDb::CriaOperador, &TGenericoDb::CriaVendedor, &TGenericoDb::CriaCfBlob,
                          &TGenericoDb::CriaContador, &TGenericoDb::CriaEmpresa, &TGenericoDb::CriaImpressaoTipo,
                          &TGenericoDb::CriaOs, &TGenericoDb::CriaDestino, &TGenericoDb::CriaTabOcor,
                          &TGenericoDb::CriaGradeMovimento, &TGenericoDb::CriaKitPrima,
                          &TGenericoDb::CriaProdComplexidade})
            (catalogo.get()->*cria)(nullptr);
        Preparar("delete from cfblob");
        Preparar("insert into tipoimp (tipo,financeiro) values ('CLIENTE','S'),('PRODUCAO','N')");
        Preparar("insert into estoque (codigo,empresa,descricao,unidade,precocusto,tipoproduto) values "
                 "('P1','LOJA','PORTA','UN',50,'Produto'),('MP1','LOJA','CHAPA','M2',12.5,'Matéria Prima'),"
                 "('MP2','FILIAL','TINTA','LT',3,'Matéria Prima')");
        Preparar("insert into prodativ (id_prodativ,atividade,custo) values (1,'CORTE',4)");
        LeDataServidor(&db->Rede);  // 14/03/2025
        variaveis = std::make_unique<TVariaveis>();
        Variaveis = variaveis.get();
        variaveis->EmpresaVisivel = {"LOJA", "FILIAL"};
        variaveis->EmpresaGrupo = {"LOJA", "FILIAL"};
        Direitos({"producaover", "orproducaover", "producaocanceladaver", "producaoalterar", "orproducaoalterar",
                  "produtosalterar", "materiaprimaalterar", "orcamentomateriaprimaalterar", "producaoverhistorico",
                  "producaovervalores", "orproducaovervalores", "produtosvervalores"});
        ApelidoUsuario = "ANA";
        EmpresaAtual = "LOJA";
        CriaTabelaLogMinima();
        roteiro = std::make_unique<RoteiroMensagens>();
        executor = ui::ZvForm::DefinirExecutorModal([this](ui::ZvForm *f) {
            if (auto *tela = qobject_cast<TMovimentoProducao *>(f)) modais << tela->windowTitle();
            else outros << f->windowTitle();
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override {
        delete form.data();
        delete ProducaoDb;
        ui::ZvForm::DefinirExecutorModal(executor);
        roteiro.reset();
        Variaveis = nullptr;
        variaveis.reset();
        CatalogoZv::TearDown();
    }
    void Direitos(const QStringList &direitos) { variaveis->ListaDireitos = direitos; }
    void Opcao(const char *nome) {
        Preparar(QStringLiteral("insert into cfblob (nome,status) values ('%1','T')").arg(QLatin1String(nome)));
    }
    // A new screen; the data module stays from an earlier opening unless it was deleted.
    void Abrir() {
        delete form.data();
        form = new TMovimentoProducao;
        form->resize(1280, 800);
        form->FormShow();  // the module opener's call
        Mostrar(form);
    }
    sql::Dataset *Ds(const char *nome) const { return ProducaoDb->findChild<sql::Dataset *>(QLatin1String(nome)); }
    // The view chosen in the combo's list.
    void Tipo(const char *tipo) { Escolher(form->CbTipo, QString::fromUtf8(tipo)); }
    // The values of a column of a dataset, in the list's order; the dataset stays where it is.
    QStringList Valores(const char *ds, const char *campo) const {
        QStringList v;
        const sql::Field *f = Ds(ds)->FindField(QLatin1String(campo));
        for (int i = 0; f && i < Ds(ds)->RecordCount(); ++i) v << Ds(ds)->ValueAt(i, f).toString();
        return v;
    }
    // The grid's row of the record whose field holds the value (-1: none); the dataset stays.
    int Linha(const char *ds, const char *campo, const QVariant &valor) const {
        const sql::Dataset *d = Ds(ds);
        const sql::Field *f = d->FindField(QLatin1String(campo));
        for (int i = 0; f && i < d->RecordCount(); ++i)
            if (d->ValueAt(i, f).toString() == valor.toString()) return i;
        return -1;
    }
    // A click on the grid's row of that record, in the grid's current column.
    void ClicarLinha(QTableView *g, const char *ds, const char *campo, const QVariant &valor) {
        const int l = Linha(ds, campo, valor);
        ASSERT_GE(l, 0) << ds << "." << campo << "=" << valor.toString().toStdString() << " in " << Ds(ds)->RecordCount() << " " << Ds(ds)->ValueAt(0, Ds(ds)->FindField(QLatin1String(campo))).toString().toStdString() << form->CbTipo->currentText().toStdString();
        ClicarCelula(g, l);
    }
    void ClicarLinha(QTableView *g, const char *ds, const char *campo, const char *valor) {
        ClicarLinha(g, ds, campo, QVariant(QString::fromUtf8(valor)));
    }
    // The focus into a grid as a click on its empty part below the rows gives it.
    void Entrar(QTableView *g) {
        QWidget *v = g->viewport();
        ClicarEm(v, QPoint(v->width() - 2, v->height() - 2));
    }
    // A double click on the field's cell of the grid's highlighted row.
    void DuploClique(QTableView *g, const char *campo) {
        ASSERT_GE(Coluna(g, campo), 0) << campo;
        ClicarDuasVezes(g, std::max(0, LinhaDestacada(g)), Coluna(g, campo));
    }
    // The user replaces an edit's text: a click, Ctrl+A and the new text typed.
    void Preencher(QLineEdit *e, const QString &texto) { DigitarNoCampo(e, texto); }
    // The user empties an edit: a click, Ctrl+A and Backspace.
    void Apagar(QLineEdit *e) { DigitarNoCampo(e, QString()); }
    // A new row as the user makes one: Down on the grid's last row (or on the empty grid).
    void NovaLinha(QTableView *g) {
        if (const int n = g->model()->rowCount(); n > 0) ClicarCelula(g, n - 1);
        else Entrar(g);
        Tecla(form, Qt::Key_Down);
    }
    sql::Field *F(const char *ds, const char *campo) const { return Ds(ds)->FieldByName(QLatin1String(campo)); }
    int Coluna(QTableView *g, const char *campo) {
        return static_cast<sql::DatasetModel *>(g->model())->columnOf(QLatin1String(campo));
    }
    bool Visivel(const char *ds, const char *campo) const {
        const sql::Field *f = Ds(ds)->FindField(QLatin1String(campo));
        return f && f->Visible();
    }
    // A head, one item, one raw material and one step, as the user makes them.
    QString NovoDocumento(const QString &cliente) {
        NovaLinha(form->DbgProducao);
        F("Producao", "Cliente")->SetValue(cliente);
        F("Producao", "PrazoEntrega")->SetValue(QDate(2025, 3, 20));
        Entrar(form->DbgProdutos);  // entering the items writes the head
        const QString numero = F("Producao", "Numero")->AsString();
        NovaLinha(form->DbgProdutos);
        for (const auto &[campo, valor] : {std::pair{"Codigo", "P1"}, {"Descricao", "PORTA"}, {"Qtde", "2"},
                                           {"PrecoVenda", "150"}})
            F("Produtos", campo)->SetText(QLatin1String(valor));
        NovaLinha(form->DbgMateriaPrima);
        F("MatPrima", "Codigo")->SetText("MP1");
        F("MatPrima", "Qtde")->SetText("3");
        TrocarAba(form->PgRodape, form->PgRodape->indexOf(form->PgProcesso));
        NovaLinha(form->DbgProcesso);
        F("Processo", "id_prodativ")->SetValue(1);
        F("Processo", "Qtde")->SetValue(2.0);
        Ds("Processo")->Post();
        TrocarAba(form->PgRodape, form->PgRodape->indexOf(form->PgMateriaPrima));
        return numero;
    }

    QString motorTabelas;  // set before SetUp: the engine of the tables; empty: the installation's
    std::unique_ptr<TVariaveis> variaveis;
    std::unique_ptr<RoteiroMensagens> roteiro;
    ui::ZvForm::ExecutorModal executor;
    QPointer<TMovimentoProducao> form;
    QStringList modais, outros;
};

}  // namespace zv::teste
