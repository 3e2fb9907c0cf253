/*
 * Fixes, mostly by tables of inputs and expected texts, how dates and times are formatted, read,
 * repaired, turned into SQL literals and measured as durations. Most tests call pure functions and
 * share nothing. Those that refuse a date depend on the global user name, and those on elapsed
 * time on a replaceable clock, so their fixtures set or reset these around each test. The tests on
 * fields build a real window and drive it with clicks and keys, where focus and the order of
 * events decide the outcome.
 */
#include "base/funcoesdata.h"

#include "core/variaveis.h"
#include "core/displayzelvar.h"
#include "core/funcoesform.h"
#include "support/roteiro.h"
#include "support/usuario.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace zv;

namespace {
// D(1, 1, 1) is used all over these tables as the value given for a text that holds something but
// cannot be read as a date. It differs from the null QDate(), which stands for no text.
QDate D(int a, int m, int d) { return QDate(a, m, d); }
// Builds a local time, as no time zone is named. Milliseconds matter just to the rounding cases
// near the end.
QDateTime DH(int a, int m, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(a, m, d), QTime(h, mi, s, ms));
}
}  // namespace

TEST(FuncoesData, FormatacaoDeDataEHora) {
    const QDateTime dh = DH(2025, 3, 5, 8, 5, 9);
    EXPECT_EQ(FormatarData(dh.date()), "05/03/2025");
    EXPECT_EQ(FormatarDataNormalizada(dh.date()), "05/03/2025");
    EXPECT_EQ(FormatarDataHora(dh), "05/03/2025 08:05:09");
    EXPECT_EQ(FormatarHora(dh), "08:05:09");
    EXPECT_EQ(FormatarDataAnoCurto(dh.date()), "05/03/25");
    // The one format here without leading zeros in the time: 08:05 gives "8:5", while day and
    // month keep theirs.
    EXPECT_EQ(FormatarDiaMesHora(dh), "05/03 8:5");
    EXPECT_EQ(FormatarData(D(1, 1, 1)), "01/01/0001");
    EXPECT_EQ(FormatarDataAnoCurto(D(2007, 12, 31)), "31/12/07");
}

// A missing date is an ordinary value for these functions: the texts come out empty, the day count
// is 0 and the last day is a null date. Callers can pass an unfilled field without testing it
// first.
TEST(FuncoesData, SemDataDaTextoVazio) {
    EXPECT_EQ(FormatarData(QDate()), "");
    EXPECT_EQ(FormatarData(D(10000, 1, 1)), "");  // beyond what a date text can hold
    EXPECT_EQ(FormatarDataHora(QDateTime()), "");
    EXPECT_EQ(FormatarHora(QDateTime()), "");
    EXPECT_EQ(ExtrairAno(QDate()), "");
    EXPECT_EQ(ObterNomeMes(QDate()), "");
    EXPECT_EQ(ContarDiasMes(QDate()), 0);
    EXPECT_TRUE(CalcularUltimoDiaMes(QDate()).isNull());
}

// Year 25 is moved to 2025 before anything else is worked out, so the weekday is that of
// 28/02/2025, a Friday, and not of the year 25. The short year is not padded: 2005 gives "5".
TEST(FuncoesData, PartesENomes) {
    const struct {
        QDate data;
        const char *dia, *mes, *ano, *anoCurto, *semana, *extenso;
    } casos[] = {
        {D(2025, 3, 5), "05", "03", "2025", "25", "Quarta", "05 de Março de 2025"},
        {D(2025, 3, 9), "09", "03", "2025", "25", "Domingo", "09 de Março de 2025"},
        {D(2025, 3, 8), "08", "03", "2025", "25", "Sábado", "08 de Março de 2025"},
        {D(2024, 12, 31), "31", "12", "2024", "24", "Terça", "31 de Dezembro de 2024"},
        // A short year, as repairing "31/02/25" gives, is read as 20yy.
        {D(25, 2, 28), "28", "02", "2025", "25", "Sexta", "28 de Fevereiro de 2025"},
        {D(5, 1, 1), "01", "01", "2005", "5", "Sábado", "01 de Janeiro de 2005"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ExtrairDia(c.data), c.dia);
        EXPECT_EQ(ExtrairDiaNumero(c.data), QString(c.dia).toInt());
        EXPECT_EQ(ExtrairMes(c.data), c.mes);
        EXPECT_EQ(ExtrairAno(c.data), c.ano);
        EXPECT_EQ(ExtrairAnoCurto(c.data), c.anoCurto);
        EXPECT_EQ(ObterDiaSemana(c.data), QString::fromUtf8(c.semana));
        EXPECT_EQ(EscreverDataExtenso(c.data), QString::fromUtf8(c.extenso));
    }
    // The hour is cut, not rounded: 07:59 still gives "07".
    EXPECT_EQ(ExtrairHora(DH(2025, 3, 5, 7, 59, 0)), "07");
}

// 1900 is there for the century rule: divisible by 100 but not by 400, it has 28 days in February.
// The last row shows that a short year comes back as a full one, 2025, in the result as well.
TEST(FuncoesData, DiasEUltimoDiaDoMes) {
    const struct { QDate data; int dias; QDate ultimo; } casos[] = {
        {D(2024, 2, 1), 29, D(2024, 2, 29)},  {D(2024, 2, 29), 29, D(2024, 2, 29)},
        {D(2025, 2, 14), 28, D(2025, 2, 28)}, {D(2025, 4, 30), 30, D(2025, 4, 30)},
        {D(2025, 5, 2), 31, D(2025, 5, 31)},  {D(1900, 2, 10), 28, D(1900, 2, 28)},
        {D(25, 2, 3), 28, D(2025, 2, 28)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ContarDiasMes(c.data), c.dias);
        EXPECT_EQ(CalcularUltimoDiaMes(c.data), c.ultimo);
    }
}

// The repair walks the day back until the date exists: 31/02/2025 tries 30 and 29 and stops at 28,
// three days back. A month that does not exist cannot be mended this way and gives 01/01/0001.
// Blank text gives a null date, but an empty mask, which still has its slashes, counts as
// unreadable.
TEST(FuncoesData, ConverterTextoDataReparaODia) {
    const struct { const char *texto; QDate data; } casos[] = {
        {"05/03/2025", D(2025, 3, 5)},
        {" 5/3/2025 ", D(2025, 3, 5)},
        {"05/03/25", D(2025, 3, 5)},
        {"31/02/2024", D(2024, 2, 29)},
        {"31/02/2025", D(2025, 2, 28)},
        {"30/02/2025", D(2025, 2, 28)},
        {"31/04/2025", D(2025, 4, 30)},
        {"31/02/  2025", D(2025, 2, 28)},  // the year pushed two places right is still found
        // A short year is 20yy, as the normal reading takes it, also when the day is repaired.
        {"31/02/25", D(2025, 2, 28)},
        {"29/02/24", D(2024, 2, 29)},
        {"30/02/24", D(2024, 2, 29)},
        {"31/04/25", D(2025, 4, 30)},
        {"31/02/5", D(2005, 2, 28)},
        {"31/02/0025", D(25, 2, 28)},       // four digits are the year as typed
        // A one-digit month or day is split as the normal reading splits it.
        {"31/2/2025", D(2025, 2, 28)},
        {"31/4/25", D(2025, 4, 30)},
        {"30/2/24", D(2024, 2, 29)},
        {"31/6/2025", D(2025, 6, 30)},
        {"32/13/25", D(1, 1, 1)},
        {"45/13/2025", D(1, 1, 1)},
        {"35/02/2025", D(1, 1, 1)},         // four days back is not tried
        {"aa/bb/cccc", D(1, 1, 1)},
        {"00/00/0000", D(1, 1, 1)},
        {"  /  /    ", D(1, 1, 1)},
        {"", QDate()},
        {"   ", QDate()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ConverterTextoData(c.texto), c.data) << '"' << c.texto << '"';
    // And the repaired year is the one that reaches SQL.
    EXPECT_EQ(FormatarDataSql("31/2/2025"), "'2025-02-28'");
    // Short year, one-digit month and impossible day together: 31/4/25 becomes 30/04/2025 before
    // it is written in SQL order.
    EXPECT_EQ(FormatarDataSql("31/4/25"), "'2025-04-30'");
}

TEST(FuncoesData, ConverterTextoDataHora) {
    EXPECT_EQ(ConverterTextoDataHora("10/03/2025 08:30:15"), DH(2025, 3, 10, 8, 30, 15));
    EXPECT_EQ(ConverterTextoDataHora("10/03/2025  8:30"), DH(2025, 3, 10, 8, 30, 0));
    EXPECT_EQ(ConverterTextoDataHora("10/03/2025"), DH(2025, 3, 10, 0, 0, 0));
    // Unlike the reading of a date alone, this one repairs nothing: 31/02/2025 with a time is
    // invalid, not 28/02. A time without a date is refused too, while a date without a time is
    // taken as midnight.
    for (const char *ruim :
         {"", "31/02/2025 08:00:00", "10/03/2025 25:00", "10/03/2025 xx", "08:30"})
        EXPECT_FALSE(ConverterTextoDataHora(ruim).isValid()) << ruim;
}

TEST(FuncoesData, TextosDeDataEHora) {
    // Only the first two separators are exchanged, so a third one stays, as in "01/02/2025-x". A
    // text that already has a slash is left alone, even when its other separator is a dash.
    const struct { const char *in, *out; } separador[] = {
        {"1-2-2025", "1/2/2025"}, {"01.02.2025", "01/02/2025"}, {"01-02-2025-x", "01/02/2025-x"},
        {"01/02-2025", "01/02-2025"}, {"20250102", "20250102"}, {"", ""},
    };
    for (const auto &c : separador) EXPECT_EQ(NormalizarSeparadorData(c.in), c.out) << c.in;

    // The day decides: "  /02/2025" counts as empty although month and year are filled in, and "
    // 1/02/2025" does not.
    for (const char *vazia : {"  /  /    ", "", "//", "  /02/2025"}) EXPECT_TRUE(VerificarDataVazia(vazia)) << vazia;
    for (const char *cheia : {" 1/02/2025", "1/2/2025", "2025-01-02"}) EXPECT_FALSE(VerificarDataVazia(cheia)) << cheia;

    EXPECT_EQ(ExtrairDataTexto("10/03/2025 08:30:00"), "10/03/2025");
    EXPECT_EQ(ExtrairDataTexto("10/03/2025\t"), "10/03/2025");
    // The piece taken is six characters long, so a time with seconds keeps its second colon. Code
    // that uses the result has to expect "08:30:" and not "08:30".
    EXPECT_EQ(ExtrairHoraTexto("10/03/2025 08:30:00"), "08:30:");
    EXPECT_EQ(ExtrairHoraTexto("10/03/2025"), "");
    EXPECT_EQ(NormalizarDataHoraTexto("5/3/2025 08:30:00"), "05/03/2025 08:30:00");
    // The date part goes through the same day repair as a date alone, and what follows the seconds
    // is dropped.
    EXPECT_EQ(NormalizarDataHoraTexto("31/04/2025 23:59:59 resto"), "30/04/2025 23:59:59");
    EXPECT_EQ(NormalizarDataHoraTexto("31/04/2025"), "30/04/2025");

    // Hours times 60 plus minutes, with no limit at 24 hours: "100:30" gives 100 * 60 + 30 = 6030.
    // A text without a colon is read as whole hours, and an empty mask as 0.
    const struct { const char *texto; qint64 minutos; } horas[] = {
        {"01:30", 90}, {"10:05", 605}, {"00:00", 0}, {"100:30", 6030}, {"  :  ", 0}, {"2", 120},
    };
    for (const auto &c : horas) EXPECT_EQ(ConverterHoraMinutos(c.texto), c.minutos) << c.texto;
}

TEST(FuncoesData, AjustarHoraZero) {
    // Midnight and a missing time, an unfilled mask included, are both moved to 00:01 and written
    // without seconds. One second past midnight is already a real time and stays as typed.
    const struct { const char *in, *out; } casos[] = {
        {"10/03/2025 00:00:00", "10/03/2025 00:01"},
        {"10/03/2025 00:00", "10/03/2025 00:01"},
        {"10/03/2025", "10/03/2025 00:01"},
        {"10/03/2025   :  :  ", "10/03/2025 00:01"},
        {"10/03/2025 08:00:00", "10/03/2025 08:00:00"},
        {"10/03/2025 00:00:01", "10/03/2025 00:00:01"},
    };
    for (const auto &c : casos) EXPECT_EQ(AjustarHoraZero(c.in), c.out) << c.in;
}

// The refusal message opens with the user's name from a global, so the tests give it a known value
// and empty it again afterwards.
class FuncoesDataValidar : public ::testing::Test {
protected:
    void SetUp() override { ApelidoUsuario = QStringLiteral("Ana"); }
    void TearDown() override { ApelidoUsuario.clear(); }
};

TEST_F(FuncoesDataValidar, AceitaDatasReais) {
    for (const char *texto : {"29/02/2024", "01/02/25", "1/2/2025", "31/12/9999"}) {
        // A new message script for each text, so that its list starts empty and a message can be
        // tied to the text that caused it.
        teste::RoteiroMensagens roteiro;
        EXPECT_FALSE(teste::Cancelou([&] { ValidarData(texto, "Data", nullptr); })) << texto;
        EXPECT_TRUE(roteiro.mostradas.isEmpty()) << texto;
    }
}

TEST_F(FuncoesDataValidar, RecusaComAvisoECancela) {
    // The check does not repair: 29/02/2025 and 31/04/2025 are refused here, although the reading
    // function would turn them into the last day of the month. Empty text and a date followed by a
    // time are refused as well.
    for (const char *texto : {"29/02/2025", "31/04/2025", "", "  /  /    ", "10/03/2025 08:00"}) {
        teste::RoteiroMensagens roteiro;
        EXPECT_TRUE(teste::Cancelou([&] { ValidarData(texto, "Data de Entrega", nullptr); }))
            << texto;
        ASSERT_EQ(roteiro.mostradas.size(), 1) << texto;
        const PedidoMensagem &m = roteiro.mostradas.first();
        EXPECT_EQ(m.texto,
                  QString::fromUtf8("Ana Data de Entrega está Incorreta, por favor Verifique."));
        EXPECT_EQ(m.titulo, QString::fromUtf8("Atenção"));
        EXPECT_EQ(m.tipo, "OK");
        EXPECT_EQ(m.cor, 255u);
    }
}

TEST_F(FuncoesDataValidar, FocaOCampoAntesDeCancelar) {
    QWidget janela;
    auto *outro = new QLineEdit(&janela);
    auto *campo = new QLineEdit(&janela);
    auto *layout = new QVBoxLayout(&janela);
    layout->addWidget(outro);
    layout->addWidget(campo);
    janela.show();
    // Without an active window Qt reports no focus widget, and the checks below would have nothing
    // to compare. The other field takes the focus first, so that finding it in campo later proves
    // that it was moved there.
    QApplication::setActiveWindow(&janela);
    outro->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), outro);

    teste::RoteiroMensagens roteiro;
    EXPECT_TRUE(teste::Cancelou([&] { ValidarData("31/02/2025", "Data", campo); }));
    EXPECT_EQ(roteiro.mostradas.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), campo);
}

// An impossible date refused as its field is left names the field by the words beside it (its
// label before it on its line, or above it), not by a name the user never sees.
TEST_F(FuncoesDataValidar, DataImpossivelNomeiaOCampoPeloQueSeLe) {
    AjustarResolucao(nullptr);
    QWidget janela;
    auto *grade = new QGridLayout(&janela);
    // The object names are unlike the words on the screen, so a message built from them instead of
    // the labels would fail the comparison.
    const auto data = [&](const char *nome) {
        auto *e = new QLineEdit(&janela);
        e->setObjectName(nome);
        e->setInputMask(QStringLiteral("99/99/9999"));
        return e;
    };
    QLineEdit *dia = data("DataInicial"), *vencimento = data("EdVencimento"), *solta = data("EdSolta");
    // "Setor" is a decoy: it stands on the same line as the date, but another field and a nearer
    // label lie between them.
    grade->addWidget(new QLabel(QStringLiteral("Setor"), &janela), 0, 0);
    grade->addWidget(new QLineEdit(&janela), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Escolher dia"), &janela), 0, 2);
    grade->addWidget(dia, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Vencimento"), &janela), 1, 3);
    grade->addWidget(vencimento, 2, 3);
    grade->addWidget(solta, 3, 0);
    // This field has no label before or above it, so its accessible name is what is left to name
    // it.
    solta->setAccessibleName(QStringLiteral("data da Entrega"));
    // A form row: its label names the box of the edit and its calendar button.
    auto *linha = new QWidget(&janela);
    auto *prazo = new QLineEdit(linha);
    prazo->setInputMask(QStringLiteral("99/99/9999 99:99"));
    auto *caixa = new QHBoxLayout(linha);
    caixa->addWidget(prazo);
    caixa->addWidget(new QPushButton(QStringLiteral("..."), linha));
    auto *formulario = new QFormLayout;
    // The form makes the label for the whole box, not for the edit inside, so the name has to be
    // looked up from the edit's parent.
    formulario->addRow(QStringLiteral("Prazo"), linha);
    grade->addLayout(formulario, 5, 0, 1, 4);
    auto *outro = new QLineEdit(&janela);
    grade->addWidget(outro, 4, 3);
    teste::Mostrar(&janela);

    const struct { QLineEdit *campo; const char *nome; } casos[] = {
        {dia, "Escolher dia"}, {vencimento, "Vencimento"}, {solta, "data da Entrega"}, {prazo, "Prazo"},
    };
    for (const auto &c : casos) {
        teste::RoteiroMensagens roteiro;
        teste::Clicar(c.campo);
        // A click puts the cursor where the mouse was; Home takes it to the first place of the
        // mask, so that the digits fill it from the start.
        teste::Tecla(&janela, Qt::Key_Home);
        // Eight digits fill the date mask with 31/02/2026; the field with a time takes all twelve
        // and reads 31/02/2026 10:00.
        teste::Digitar(&janela, QStringLiteral("310220261000").left(c.campo == prazo ? 12 : 8));
        teste::Clicar(outro);
        ASSERT_EQ(roteiro.mostradas.size(), 1) << c.nome;
        EXPECT_EQ(roteiro.mostradas.first().texto,
                  QString::fromUtf8("Ana %1 está Incorreta, por favor Verifique.").arg(QString::fromUtf8(c.nome)));
        // The refused field may still hold its impossible date, and moving on to the next one
        // would have it refused again and add a second message. An empty mask lets the focus
        // leave.
        c.campo->clear();
    }
}

// A refused impossible date keeps the focus in its field however it was left (a click on another
// field, Tab), and the keys typed while the refusal is up are the correction, typed there; only a
// screen's exit rule that puts the focus elsewhere on purpose keeps it where it put it.
TEST_F(FuncoesDataValidar, DataImpossivelVoltaAoCampoComAsTeclasDigitadas) {
    AjustarResolucao(nullptr);
    QWidget janela;
    auto *layout = new QVBoxLayout(&janela);
    auto *data = new QLineEdit(&janela);
    data->setInputMask(QStringLiteral("99/99/9999"));
    data->setAccessibleName(QStringLiteral("Vencimento"));
    auto *outro = new QLineEdit(&janela), *escolhido = new QLineEdit(&janela);
    for (QWidget *w : {static_cast<QWidget *>(data), static_cast<QWidget *>(outro), static_cast<QWidget *>(escolhido)})
        layout->addWidget(w);
    bool regraMove = false;
    // Stands for a screen's own rule on leaving the field. editingFinished is sent when the focus
    // goes, so with the flag set the rule moves the focus while the date is being checked.
    QObject::connect(data, &QLineEdit::editingFinished, &janela, [&] {
        if (regraMove) escolhido->setFocus();
    });
    teste::Mostrar(&janela);
    // The refusal shown as the user sees it; what is typed over it is the correction.
    QStringList avisos;
    // Shows the program's real message window instead of a scripted answer, because the test is
    // about the keys typed over it: a correct date and then Return, which answers the message.
    const auto anterior = DefinirApresentadorMensagem([&](const PedidoMensagem &p) {
        avisos << p.texto;
        TDisplayZelvar d;
        d.Preparar(p.texto, p.titulo, p.tipo, p.codigoEspecial, p.cor, 0, p.largura, p.topo);
        teste::Mostrar(&d);
        teste::Digitar(&d, QStringLiteral("28022026"));
        teste::Tecla(&d, Qt::Key_Return);
        return d.Resposta->text();
    });
    // foco is the field that must end up with the focus, and with it the typed keys: the date
    // itself after a click or Tab, the field chosen by the rule in the last case.
    const struct {
        const char *caso;
        std::function<void()> sair;
        bool regraMove;
        QLineEdit *foco;
    } casos[] = {
        {"click", [&] { teste::Clicar(outro); }, false, data},
        {"Tab", [&] { teste::Tecla(&janela, Qt::Key_Tab); }, false, data},
        {"exit rule moves the focus", [&] { teste::Clicar(outro); }, true, escolhido},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        avisos.clear();
        data->clear();
        escolhido->clear();
        regraMove = c.regraMove;
        teste::Clicar(data);
        teste::Tecla(&janela, Qt::Key_Home);
        teste::Digitar(&janela, QStringLiteral("31022026"));
        c.sair();
        teste::Processar();
        teste::Mostrar(&janela);
        // Exactly one refusal: the corrected date must not raise another, and leaving the field
        // must not report the same date twice.
        EXPECT_EQ(avisos, QStringList{QString::fromUtf8("Ana Vencimento está Incorreta, por favor Verifique.")});
        EXPECT_EQ(QApplication::focusWidget(), c.foco);
        EXPECT_EQ(outro->text(), "");
        if (c.foco == data) {
            EXPECT_EQ(data->text(), "28/02/2026");
        } else {
            // Here the keys followed the focus to the chosen field, so the impossible date stays
            // as it was typed.
            EXPECT_EQ(data->text(), "31/02/2026");
            EXPECT_EQ(escolhido->text(), "28022026");
        }
    }
    // The rule is switched off and the field emptied before the window goes, so that losing the
    // focus at the end finds nothing to refuse. The presenter holds references to local variables
    // and has to be replaced before they end.
    regraMove = false;
    data->clear();
    DefinirApresentadorMensagem(anterior);
}

TEST(FuncoesDataSql, DataLiteral) {
    // Day 00 and an empty mask become null, without quotes even in the quoted form. A date that
    // cannot be read is not null: it goes out as 0001-01-01.
    const struct { const char *texto, *comAspas, *semAspas; } casos[] = {
        {"05/03/2025", "'2025-03-05'", "2025-03-05"},
        {"31/04/2025", "'2025-04-30'", "2025-04-30"},
        {"31/02/25", "'2025-02-28'", "2025-02-28"},
        {"31/04/25", "'2025-04-30'", "2025-04-30"},
        {"5/3/2025", "'2025-03-05'", "2025-03-05"},
        {"00/03/2025", "null", "null"},
        {"  /  /    ", "null", "null"},
        {"", "null", "null"},
        {"45/13/2025", "'0001-01-01'", "0001-01-01"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(FormatarDataSql(c.texto), c.comAspas) << c.texto;
        EXPECT_EQ(FormatarDataSqlSemAspas(c.texto), c.semAspas) << c.texto;
    }
}

TEST(FuncoesDataSql, DataHoraLiteral) {
    // Readable text is brought to full form, so "10/3/2025 8:30" gains its zeros and seconds. Hour
    // 99 makes the whole text unreadable; then the date is still turned round, with 25 taken as
    // 2025, and the time is copied as it stands.
    const struct { const char *texto, *comAspas, *semAspas; } casos[] = {
        {"10/03/2025 08:30:00", "'2025-03-10 08:30:00'", "2025-03-10 08:30:00"},
        {"10/03/25 08:30:00", "'2025-03-10 08:30:00'", "2025-03-10 08:30:00"},
        {"10/03/2025", "'2025-03-10 00:00:00'", "2025-03-10 00:00:00"},
        {"10/3/2025 8:30", "'2025-03-10 08:30:00'", "2025-03-10 08:30:00"},
        // Not readable: taken apart by position as typed.
        {"10/03/25 99:30:00", "'2025-03-10 99:30:00'", "2025-03-10 99:30:00"},
        {"", "null", "null"},
        {"   ", "null", "null"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(FormatarDataHoraSql(c.texto), c.comAspas) << c.texto;
        EXPECT_EQ(FormatarDataHoraSqlSemAspas(c.texto), c.semAspas) << c.texto;
    }
}

TEST(FuncoesDataSql, TextoIlegivelNaoFechaOLiteral) {
    // What cannot be read is copied in as typed; a quote in it must stay inside the literal.
    EXPECT_EQ(FormatarDataHoraSql("01/01/2025 x' OR 1=1 -- "), "'2025-01-01 x\\' OR 1='");
    // The eight characters where the time would be are cut first and escaped afterwards: x' OR 1=
    // becomes x\' OR 1=, and the rest of the text is dropped. Escaping before the cut could split
    // the backslash from its quote.
    EXPECT_EQ(FormatarDataHoraSqlSemAspas("01/01/2025 x' OR 1=1 -- "), "2025-01-01 x\\' OR 1=");
    EXPECT_EQ(FormatarHoraSql("1'; x"), "'1\\'; x'");
}

TEST(FuncoesDataSql, HoraLiteralSemSegundos) {
    // Seconds are dropped and not rounded, so 08:05:59 stays 08:05, and a one-digit hour gets its
    // zero.
    const struct { const char *texto, *literal; } casos[] = {
        {"8:05", "'08:05'"}, {"08:05:59", "'08:05'"}, {" 23:59 ", "'23:59'"},
        {"", "null"}, {"   ", "null"}, {"  :  ", "null"},
        {"25:61", "'25:61'"},  // not a time: kept as typed
    };
    for (const auto &c : casos) EXPECT_EQ(FormatarHoraSql(c.texto), c.literal) << c.texto;
}

TEST(FuncoesDataDuracao, ConverterEmSegundos) {
    const QDateTime t = DH(2025, 3, 10, 8, 30, 0);
    // 2025 years of 365 days overflow 32 bits: the sum wraps and keeps its sign.
    EXPECT_EQ(ConverterEmSegundos(t), -555179640);
    // The total is not a true count of seconds. It fits 2025 * 365 + 3 * 31 + 10 = 739228 days
    // plus 30600 s, that is 63869329800, less 15 * 2^32. What callers can rely on is the
    // difference between two near moments, checked here within one month.
    EXPECT_EQ(ConverterEmSegundos(t.addSecs(1)) - ConverterEmSegundos(t), 1);
    EXPECT_EQ(ConverterEmSegundos(t.addSecs(3661)) - ConverterEmSegundos(t), 3661);
    EXPECT_EQ(ConverterEmSegundos(t.addDays(2)) - ConverterEmSegundos(t), 2 * 86400);
    EXPECT_EQ(ConverterEmSegundos(QDateTime()), 0);
}

TEST(FuncoesDataDuracao, DescreverPeriodo) {
    // Years count 365 days and months 30: 438 days are 365 + 2 * 30 + 13. Below one month the text
    // changes to days, hours and minutes. A missing start, an equal end or an end before the start
    // gives an empty text.
    const struct { QDate inicio, fim; const char *texto; } casos[] = {
        {D(2025, 1, 1), D(2026, 3, 15), "01a 02m 13d "},  // 438 days
        {D(2025, 1, 1), D(2026, 1, 1), "01a 00m 00d "},
        {D(2025, 1, 1), D(2025, 2, 10), "01m 10d "},
        {D(2025, 1, 1), D(2025, 1, 6), "05d 00h 00m "},
        {D(2025, 1, 1), D(2025, 1, 1), ""},
        {D(2025, 3, 1), D(2025, 1, 1), ""},
        {QDate(), D(2025, 1, 1), ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DescreverPeriodo(c.inicio, c.fim), c.texto)
            << c.inicio.toString(Qt::ISODate).toStdString() << " to "
            << c.fim.toString(Qt::ISODate).toStdString();

    EXPECT_EQ(DescreverPeriodo(DH(2025, 1, 1, 9, 0, 0), DH(2025, 1, 6, 9, 0, 0)), "05d 00h 00m ");
    EXPECT_EQ(DescreverPeriodo(DH(2025, 1, 1, 9, 0, 0), DH(2025, 1, 6, 21, 0, 0)), "");
}

TEST(FuncoesDataDuracao, FormatarSegundosEDuracao) {
    // Larger units appear once they are reached: 3599 still shows minutes and seconds, 3600 adds
    // the hours, 86400 the days. 90061 is 86400 + 3600 + 60 + 1, one of each. Days have no upper
    // limit and may take three digits.
    const struct { qint64 s; const char *segundos, *duracao; } casos[] = {
        {0, "00:00", "00s"},
        {59, "00:59", "59s"},
        {60, "01:00", "01m 00s"},
        {3599, "59:59", "59m 59s"},
        {3600, "01:00:00", "01h 00m 00s"},
        {86399, "23:59:59", "23h 59m 59s"},
        {86400, "01.00:00:00", "01d 00h 00m 00s"},
        {90061, "01.01:01:01", "01d 01h 01m 01s"},
        {100 * 86400 + 5, "100.00:00:05", "100d 00h 00m 05s"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(FormatarSegundos(c.s), c.segundos) << c.s;
        EXPECT_EQ(FormatarDuracao(c.s), c.duracao) << c.s;
    }
}

TEST(FuncoesDataDuracao, FormatarMinutos) {
    // The sign is written apart from the hours. -30 needs it, as its hour part is 0 and cannot
    // carry a minus, and -90 must give -01:30, counted from the absolute value.
    const struct { int minutos; const char *texto; } casos[] = {
        {-90, "-01:30"}, {75, "01:15"}, {0, "00:00"}, {-30, "-00:30"},
        {-60, "-01:00"}, {600, "10:00"}, {6000, "100:00"},
    };
    for (const auto &c : casos) EXPECT_EQ(FormatarMinutos(c.minutos), c.texto) << c.minutos;
}

class FuncoesDataRelogio : public ::testing::Test {
protected:
    // A null time gives the real clock back. Without it the fixed time would stay in force for the
    // tests that run after this one.
    void TearDown() override { DefinirRelogioTeste(QDateTime()); }
};

TEST_F(FuncoesDataRelogio, DescreverTempoDecorridoUsaORelogio) {
    DefinirRelogioTeste(DH(2025, 3, 10, 10, 0, 0));
    EXPECT_EQ(AgoraLocal(), DH(2025, 3, 10, 10, 0, 0));
    EXPECT_EQ(DescreverTempoDecorrido(DH(2025, 3, 10, 9, 59, 1)), "00:59");
    // From 08:59:59.4 of the day before to 10:00:00 is 90000.6 s, rounded up to 90001: one day,
    // one hour and one second.
    EXPECT_EQ(DescreverTempoDecorrido(DH(2025, 3, 9, 8, 59, 59, 400)), "01.01:00:01");  // rounded
    // Here 3599.4 s are rounded down to 3599, so the text stays below the hour.
    EXPECT_EQ(DescreverTempoDecorrido(DH(2025, 3, 10, 9, 0, 0, 600)), "59:59");
    EXPECT_EQ(DescreverTempoDecorrido(QDateTime()), "");

    DefinirRelogioTeste(QDateTime());
    // Shows that the system clock is in use again; the 5 seconds allow for a slow machine between
    // the two readings.
    EXPECT_LE(qAbs(AgoraLocal().secsTo(QDateTime::currentDateTime())), 5);
}
