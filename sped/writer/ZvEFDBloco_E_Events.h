#pragma once
// Write events of block E. A handler set here goes at once into the block E writer.
#include "sped/writer/ZvEFDBloco_0_Events.h"
#include "sped/writer/ZvEFDBloco_E_Class.h"

namespace zv::sped {

class TEventsBloco_E : public QObject {
public:
    explicit TEventsBloco_E(TZvSPEDFiscal *owner);
    ~TEventsBloco_E() override;
    TZvSPEDFiscal *Owner() const { return m_owner; }

    ZV_EVENTO_COPIADO(TBloco_E, OnBeforeWriteRegistroE990)
    ZV_EVENTO_COPIADO(TBloco_E, OnWriteRegistroE990)
    ZV_EVENTO_COPIADO(TBloco_E, OnAfterWriteRegistroE990)

private:
    TBloco_E *BlocoDestino() const;
    TZvSPEDFiscal *m_owner;
};

}  // namespace zv::sped
