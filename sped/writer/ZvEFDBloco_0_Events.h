/*
 * Keeps its own copy of the block 0 write events listed below and passes them on to the writer.
 * ZV_EVENTO_COPIADO generates a getter, a setter and a private field for one event; the setter
 * stores the handler first and then asks BlocoDestino() for the writer. When that gives null, the
 * handler stays in this object alone. The getter reads the stored copy, not the writer's slot.
 */
#pragma once
// Write events of block 0. A handler set here goes at once into the block 0 writer, which
// calls it while it writes; handlers outlive the records of every generation.
#include "sped/writer/ZvEFDBloco_0_Class.h"

#include <QtCore/QObject>

// A read-write event property whose setter also fills the writer's slot of the same name.
#define ZV_EVENTO_COPIADO(Bloco, Nome)                                                                 \
public:                                                                                               \
    const TWriteRegistroEvent &Nome() const { return m_##Nome; }                                      \
    void Set##Nome(const TWriteRegistroEvent &evento) {                                               \
        m_##Nome = evento;                                                                            \
        if (Bloco *bloco = BlocoDestino()) bloco->Nome = evento;                                      \
    }                                                                                                 \
                                                                                                      \
private:                                                                                              \
    TWriteRegistroEvent m_##Nome;

namespace zv::sped {

// A declaration is enough here, since the inline setters reach the owner only through
// BlocoDestino(), whose body is in the .cpp.
class TZvSPEDFiscal;

class TEventsBloco_0 : public QObject {
public:
    explicit TEventsBloco_0(TZvSPEDFiscal *owner);
    ~TEventsBloco_0() override;
    TZvSPEDFiscal *Owner() const { return m_owner; }

    // The name must also be a member of TBloco_0, because the macro assigns bloco->Nome; a name
    // unknown there does not compile. The macro ends in a private section, so a member added after
    // the list is private unless it gets its own label.
    ZV_EVENTO_COPIADO(TBloco_0, OnBeforeWriteRegistro0000)
    ZV_EVENTO_COPIADO(TBloco_0, OnBeforeWriteRegistro0200)
    ZV_EVENTO_COPIADO(TBloco_0, OnBeforeWriteRegistro0206)
    ZV_EVENTO_COPIADO(TBloco_0, OnBeforeWriteRegistro0500)
    ZV_EVENTO_COPIADO(TBloco_0, OnBeforeWriteRegistro0600)
    ZV_EVENTO_COPIADO(TBloco_0, OnBeforeWriteRegistro0990)
    ZV_EVENTO_COPIADO(TBloco_0, OnWriteRegistro0000)
    ZV_EVENTO_COPIADO(TBloco_0, OnWriteRegistro0200)
    ZV_EVENTO_COPIADO(TBloco_0, OnWriteRegistro0206)
    ZV_EVENTO_COPIADO(TBloco_0, OnWriteRegistro0500)
    ZV_EVENTO_COPIADO(TBloco_0, OnWriteRegistro0600)
    ZV_EVENTO_COPIADO(TBloco_0, OnWriteRegistro0990)
    ZV_EVENTO_COPIADO(TBloco_0, OnAfterWriteRegistro0000)
    ZV_EVENTO_COPIADO(TBloco_0, OnAfterWriteRegistro0200)
    ZV_EVENTO_COPIADO(TBloco_0, OnAfterWriteRegistro0206)
    ZV_EVENTO_COPIADO(TBloco_0, OnAfterWriteRegistro0500)
    ZV_EVENTO_COPIADO(TBloco_0, OnAfterWriteRegistro0600)
    ZV_EVENTO_COPIADO(TBloco_0, OnAfterWriteRegistro0990)

private:
    // Looked up again at each set, so no writer pointer is kept here.
    TBloco_0 *BlocoDestino() const;
    TZvSPEDFiscal *m_owner;
};

}  // namespace zv::sped
