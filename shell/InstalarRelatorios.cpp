#include "shell/InstalarRelatorios.h"

#include "core/variaveis.h"
#include "output/rotinasimpressao.h"
#include "output/showmemo.h"
#include "output/visualizar.h"
#include "output/zvcontrato.h"
#include "shell/frames.h"

namespace zv {

void InstalarRelatorios() {
    ServicosDeSaida().mostrarMemo = ExecutarMostrarMemo;
    // The viewer on the text of the last text report.
    FormulariosModulos().insert(QStringLiteral("TShowMemoForm"), [] {
        const QStringList vazio;
        MostrarMemo(Variaveis ? &Variaveis->MemoApoio : &vazio, QString(), QStringLiteral("E"),
                    QStringLiteral("Relatório"));
    });
    // The enlarged view of a memo field, read only when nothing says where it is stored.
    FormulariosModulos().insert(QStringLiteral("TVisualizar"), [] {
        VisualizarTexto(QString(), QStringLiteral("Visualizar"), nullptr, {}, {}, {}, nullptr);
    });
    // Opened by the customer register and the customer account with the customer's recno.
    FormulariosModulos().insert(QStringLiteral("TZelvarContrato"), [] { AtivarContrato(QString()); });
}

}  // namespace zv
