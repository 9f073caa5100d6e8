#include "ui/gps/gps_link.h"

#include "core/gps/gps_fix.h"

CGpsLink::CGpsLink(GpsFix& fix, QObject* parent) : QObject(parent), fix_(fix) {}

CGpsLink::~CGpsLink() { Stop(); }

QString CGpsLink::Start(const GpsEndpoint&) { return QStringLiteral("Error: not available"); }

void CGpsLink::Stop() {
  running_ = false;
  fix_.Clear();
}
