#pragma once
// Block B offers no write events; the holder exists so that every block's hooks have a place.
#include <QtCore/QObject>

namespace zv::sped {

class TZvSPEDFiscal;

class TEventsBloco_B : public QObject {
public:
    explicit TEventsBloco_B(TZvSPEDFiscal *owner);
    ~TEventsBloco_B() override;
    TZvSPEDFiscal *Owner() const { return m_owner; }

private:
    TZvSPEDFiscal *m_owner;
};

}  // namespace zv::sped
