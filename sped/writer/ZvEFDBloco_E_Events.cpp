/*
 * Links the block E event holder to its owner and looks up the writer through that owner on each
 * call.
 */
#include "sped/writer/ZvEFDBloco_E_Events.h"

#include "sped/writer/ZvSpedFiscal.h"

namespace zv::sped {

TEventsBloco_E::TEventsBloco_E(TZvSPEDFiscal *owner) : QObject(owner), m_owner(owner) {
    setObjectName(QStringLiteral("EventsBloco_E"));
}

TEventsBloco_E::~TEventsBloco_E() { m_owner = nullptr; }

TBloco_E *TEventsBloco_E::BlocoDestino() const { return m_owner ? m_owner->Bloco_E() : nullptr; }

}  // namespace zv::sped
