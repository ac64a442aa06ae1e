/*
 * Answers questions about the device through static functions, with the unique id as the only
 * state. The id comes from the profile's file when that holds a valid one; otherwise a new one is
 * drawn and written there. A copy in memory serves when there is no profile folder or the write
 * fails.
 */
#include "services/hub/DeviceInfo.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/AndroidServices.h"
#include "engine/platform/PlatformIdentity.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

namespace {

std::string& MemoryId() {
    static std::string id;
    return id;
}

std::string NewRandomId() {
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string id;
    // The mask keeps the low four bits, 0 to 15, as one hex digit: 0x2B & 15 is 11, giving 'b'.
    for (int i = 0; i < 32; ++i) id += hex[device() & 15];
    return id;
}

// Upper-case digits fail too; a file that fails this test is overwritten with a new id.
bool IsIdText(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string DeviceInfo::GetUniqueIdentifier() {
    std::filesystem::path profile = PlayerPrefs::ProfileDir();
    if (profile.empty()) {
        if (MemoryId().empty()) MemoryId() = NewRandomId();
        return MemoryId();
    }
    std::filesystem::path file = profile / kIdFileName;
    {
        // The inner scope closes the reader before the same file is opened for truncation.
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id) && IsIdText(id)) return id;
    }
    std::string id = NewRandomId();
    std::ofstream out(file, std::ios::trunc);
    out << id << "\n";
    if (!out) Log::Error("DeviceInfo: the device id could not be kept in the profile folder; it lasts this run only");
    // While writes keep failing, each call draws a new id but returns the first one remembered, so
    // callers see one id for the run.
    if (MemoryId().empty()) MemoryId() = id;
    return out ? id : MemoryId();
}

SystemLanguage DeviceInfo::GetLanguage() { return CurrentSystemLanguage(); }

std::string DeviceInfo::GetLocationZoneName() {
    if (!PlatformIdentity::IsAndroid()) {
        Log::Error(std::string("GetCountryZone. UnSupport platform:(") + PlatformIdentity::Name(PlatformIdentity::current()) +
                   "), return empty");
        return {};
    }
    try {
        return AndroidServices::LocationZoneName();
    } catch (const std::exception& e) {
        Log::Error(std::string("GetLocal Exption: ") + e.what());
        return {};
    }
}

void DeviceInfo::ForgetMemoryId() { MemoryId().clear(); }
