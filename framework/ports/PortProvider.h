#pragma once
// The holder of a port whose implementation a higher layer installs: a provider registered at
// start-up (app wiring), and the port's own default for as long as none is registered or the
// provider has nothing to give.
//
//   ports::PortProvider<OilAdder>& Provider();   // one per port, in the port's source
//   OilAdder* OilAdder::GetSington() { static OilAdder defaultClock; return Provider().Get(defaultClock); }
#include <functional>
#include <utility>

namespace ports {

template <class Port>
class PortProvider {
public:
    // nullptr restores the default.
    void Register(std::function<Port*()> provider) { provider_ = std::move(provider); }

    // The registered provider's answer, else `fallback`.
    Port* Get(Port& fallback) const {
        if (provider_)
            if (Port* provided = provider_()) return provided;
        return &fallback;
    }

private:
    std::function<Port*()> provider_;
};

}  // namespace ports
