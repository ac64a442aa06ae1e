/*
 * Answers launch queries from one process-wide State that the setters fill and Reset replaces.
 */
#include "engine/platform/InstalledPackages.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
struct State {
    std::vector<std::string> ids;
    std::string failure;
    int queries = 0;
};
// Built on first use, so it is ready even for callers running during static initialisation.
State& S() {
    static State s;
    return s;
}
}  // namespace

bool InstalledPackages::HasLaunchIntent(const std::string& packageId) {
    ++S().queries;
    if (!S().failure.empty()) throw std::runtime_error(S().failure);
    return std::find(S().ids.begin(), S().ids.end(), packageId) != S().ids.end();
}

int InstalledPackages::queryCount() { return S().queries; }
void InstalledPackages::Set(const std::vector<std::string>& packageIds) { S().ids = packageIds; }
const std::vector<std::string>& InstalledPackages::List() { return S().ids; }
void InstalledPackages::SetQueryFailure(const std::string& message) { S().failure = message; }
// Assigns in place, so a reference from List() stays valid and then sees an empty list.
void InstalledPackages::Reset() { S() = State(); }

}  // namespace engine
