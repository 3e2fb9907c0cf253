#pragma once
// An edit box that evaluates its own text as an arithmetic expression: numbers, + - * / ^,
// brackets, postfix factorial, named functions and [NAME] variables from a grid. Nothing
// raises: a problem is an error code and the value 0.
#include <QtWidgets/QLineEdit>

class QTableWidget;

namespace zv {

// Evaluates the formula. erro: 0 none, 1 character not allowed, 2 syntax, 3 bracket not
// closed, 4 bad number, 5 unknown name, 6 factorial domain, 7 overflow, 8 domain,
// 9 division by zero. posicao: where the error was found (0 without one).
double AvaliarExpressao(const QString &formula, int &erro, int &posicao);

class TEditExp : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditExp(QWidget *pai = nullptr);

    QString Mask;                     // number format of the result ("0.00", "#,##0.00"; empty: shortest)
    QTableWidget *VarGrid = nullptr;  // row 0 header; column 1 the name, column 2 the value
    bool UseVar = false;

    void Calcular();
    QString FormatarResultado();
    void SubstituirVariaveis();

    const QString &Expressao() const { return m_expressao; }
    double Valor() const { return m_valor; }
    int Erro() const { return m_erro; }

private:
    QString m_expressao;
    double m_valor = 0;
    int m_erro = 0;
};

}  // namespace zv
