/*
 * Ties the block B event holder to its owner, which deletes it as its QObject parent.
 */
#include "sped/writer/ZvEFDBloco_B_Events.h"

#include "sped/writer/ZvSpedFiscal.h"

namespace zv::sped {

TEventsBloco_B::TEventsBloco_B(TZvSPEDFiscal *owner) : QObject(owner), m_owner(owner) {
    setObjectName(QStringLiteral("EventsBloco_B"));
}

TEventsBloco_B::~TEventsBloco_B() { m_owner = nullptr; }

}  // namespace zv::sped
