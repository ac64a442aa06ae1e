#include "framework/ports/OilAdder.h"

namespace {
std::function<OilAdder*()>& Provider() {
    static std::function<OilAdder*()> p;
    return p;
}
}  // namespace

OilAdder* OilAdder::GetSington() {
    if (auto& p = Provider()) {
        if (OilAdder* clock = p()) return clock;
    }
    static OilAdder defaultClock;
    return &defaultClock;
}

void OilAdder::Register(std::function<OilAdder*()> provider) { Provider() = std::move(provider); }
