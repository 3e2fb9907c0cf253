#pragma once
// Write events of block D. A handler set here goes at once into the block D writer.
#include "sped/writer/ZvEFDBloco_0_Events.h"
#include "sped/writer/ZvEFDBloco_D_Class.h"

namespace zv::sped {

class TEventsBloco_D : public QObject {
public:
    explicit TEventsBloco_D(TZvSPEDFiscal *owner);
    ~TEventsBloco_D() override;
    TZvSPEDFiscal *Owner() const { return m_owner; }

    ZV_EVENTO_COPIADO(TBloco_D, OnBeforeWriteRegistroD100)
    ZV_EVENTO_COPIADO(TBloco_D, OnBeforeWriteRegistroD110)
    ZV_EVENTO_COPIADO(TBloco_D, OnBeforeWriteRegistroD510)
    ZV_EVENTO_COPIADO(TBloco_D, OnWriteRegistroD100)
    ZV_EVENTO_COPIADO(TBloco_D, OnWriteRegistroD110)
    ZV_EVENTO_COPIADO(TBloco_D, OnWriteRegistroD510)
    ZV_EVENTO_COPIADO(TBloco_D, OnAfterWriteRegistroD100)
    ZV_EVENTO_COPIADO(TBloco_D, OnAfterWriteRegistroD110)
    ZV_EVENTO_COPIADO(TBloco_D, OnAfterWriteRegistroD510)

private:
    TBloco_D *BlocoDestino() const;
    TZvSPEDFiscal *m_owner;
};

}  // namespace zv::sped
