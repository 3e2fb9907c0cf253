#pragma once
// Base of the block writers: the period, the written flag and the lifecycle of a block's records.
#include "sped/writer/ZvTXTClass.h"

namespace zv::sped {

class EZvSPEDException : public std::runtime_error {
public:
    explicit EZvSPEDException(const QString &mensagem);
};

// Raised by the file component and the code converters.
class EZvSPEDFiscalException : public EZvSPEDException {
public:
    explicit EZvSPEDFiscalException(const QString &mensagem);
};

// A host may see, change or add lines while a register is written (empty result: no line).
// The counts follow: the block's closing line, the 9900 entries and 9999 take the lines as written.
using TWriteRegistroEvent = std::function<void(QString &ALinha)>;

class TZvSPED : public TZvTXTClass {
public:
    TDateTime DT_INI = 0;
    TDateTime DT_FIN = 0;
    bool BlocoGravado = false;

    virtual void MontarRegistros() {}
    virtual void DescartarRegistros() {}
    // Free the records, drop the pending lines, create empty records.
    virtual void ReiniciarRegistros();

protected:
    // A before/after event: a non-empty answer is added as a line and counted like any other.
    void LinhaDeEvento(const TWriteRegistroEvent &evento);
    // The register's own line, passed through its write event when one is assigned.
    void AdicionarRegistro(QString linha, const TWriteRegistroEvent &evento);
};

}  // namespace zv::sped
