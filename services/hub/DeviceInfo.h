#pragma once
// What the services know of the device: a unique id, the system language and the location zone.
// The unique id is a random id made once per profile and kept in it ("device_id"), never a
// machine id and never logged. The zone takes the platform branch: Android asks the stand-in's
// device-information class (the time-zone name); the desktop has none ("GetCountryZone.
// UnSupport platform:(desktop), return empty" as an error line) and gives empty text.
#include <string>

#include "engine/platform/SystemLanguage.h"

class DeviceInfo {
public:
    static constexpr const char* kIdFileName = "device_id";

    static std::string GetUniqueIdentifier();
    static engine::SystemLanguage GetLanguage();
    static std::string GetLocationZoneName();
    // Tests: forget the id kept for a profile without a folder.
    static void ForgetMemoryId();
};
