/*
 * Keeps the owning TZvSPEDFiscal and finds the block D writer through it, giving null when there
 * is no owner.
 */
#include "sped/writer/ZvEFDBloco_D_Events.h"

#include "sped/writer/ZvSpedFiscal.h"

namespace zv::sped {

TEventsBloco_D::TEventsBloco_D(TZvSPEDFiscal *owner) : QObject(owner), m_owner(owner) {
    setObjectName(QStringLiteral("EventsBloco_D"));
}

TEventsBloco_D::~TEventsBloco_D() { m_owner = nullptr; }

TBloco_D *TEventsBloco_D::BlocoDestino() const { return m_owner ? m_owner->Bloco_D() : nullptr; }

}  // namespace zv::sped
