/*
 * Gives access to the installed fuel clock, or to a static default, and turns seconds into
 * countdown text. SetTime writes what TimeText returns, so both share one format.
 */
#include "framework/ports/OilAdder.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Text.h"
#include "framework/ports/PortProvider.h"

namespace {
ports::PortProvider<OilAdder>& OilAdderProvider() {
    static ports::PortProvider<OilAdder> p;
    return p;
}
std::string TwoDigits(long long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", v < 0 ? -v : v);
    return (v < 0 ? "-" : "") + std::string(buf);
}
}  // namespace

OilAdder* OilAdder::GetSington() {
    static OilAdder defaultClock;
    return OilAdderProvider().Get(defaultClock);
}

void OilAdder::Register(std::function<OilAdder*()> provider) { OilAdderProvider().Register(std::move(provider)); }

std::string OilAdder::TimeText(float seconds) {
    char buf[48];
    // NaN and infinity have no integer value to convert to, so they are shown as 00:00.
    if (!std::isfinite(seconds)) seconds = 0;
    // 3599.9 still falls in this branch and gives 59:59; 3600 gives 01:00:00.
    if (seconds < 3600) {
        // Both parts truncate toward zero; a negative part keeps its sign in front ("-05").
        const long long m = static_cast<long long>(seconds / 60);
        const long long s = static_cast<long long>(seconds - 60.0f * static_cast<float>(m));
        return TwoDigits(m) + ":" + TwoDigits(s);
    } else {
        // The span's hours, minutes and seconds components; whole days are not shown.
        const long long total = static_cast<long long>(seconds);
        // 90000 seconds are 25 hours, which the remainder by 24 shows as 01:00:00.
        const long long h = (total / 3600) % 24, m = (total / 60) % 60, s = total % 60;
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, m, s);
    }
    return buf;
}

void OilAdder::SetTime(engine::Text* text, float seconds) {
    if (text) text->set_text(TimeText(seconds));
}
