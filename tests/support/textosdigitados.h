#pragma once
// What a user may type into a memo or a long text; each must come back exactly as typed.
#include <QtCore/QStringList>

namespace zv::teste {

inline QStringList TextosDigitados() {
    QString longo;  // a 5,000-character memo over many lines
    for (int n = 1; longo.size() < 4999; ++n)
        longo += QStringLiteral("Linha %1: ação à prova, 100% \"certa\" d'água\n").arg(n);
    longo.truncate(4999);
    longo += QLatin1Char('.');
    return {QStringLiteral("Ação concluída às 15h, pôr em dúvida"),
            QStringLiteral("ç Ç º ª ã õ é ü Á"),
            QStringLiteral("€ 1.234,56 – “aspas” ‘simples’"),
            QStringLiteral("d'água \"duplas\" `crase` ''"),
            QStringLiteral("C:\\temp\\novo \\' \\\\ fim\\"),
            QStringLiteral("100% de _desconto_ %1 %d"),
            longo,
            QStringLiteral("emoji 😀 e ✓")};
}

}  // namespace zv::teste
