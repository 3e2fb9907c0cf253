/*
 * Ties the event object to its TZvSPEDFiscal owner and finds through it the block 0 writer that
 * receives the handlers.
 */
#include "sped/writer/ZvEFDBloco_0_Events.h"

#include "sped/writer/ZvSpedFiscal.h"

namespace zv::sped {

TEventsBloco_0::TEventsBloco_0(TZvSPEDFiscal *owner) : QObject(owner), m_owner(owner) {
    setObjectName(QStringLiteral("EventsBloco_0"));
}

TEventsBloco_0::~TEventsBloco_0() { m_owner = nullptr; }

TBloco_0 *TEventsBloco_0::BlocoDestino() const { return m_owner ? m_owner->Bloco_0() : nullptr; }

}  // namespace zv::sped
