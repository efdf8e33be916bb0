#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Eng {

// Desktop stand-in for the phone's native host plug-in: static methods of named host classes,
// called as a game would call them on the phone, and a message channel back into named objects.
//
// Host classes answered on Linux:
//   "com.tovlin.plugin.DeviceUtil": GetLanguage (from the locale), GetTimeZone (from the system),
//     GetBundleID, GetVersionName, GetVersionCode (from the build), GetUUID and GetAndroidId (a
//     stable id created once and kept in the data folder as "device_id"), GetMacAddress (the fixed
//     "02:00:00:00:00:00" a phone gives apps), StartLocation (""), GetGAID (sends
//     {"cmd":2,"gaid":...} to "[Velqor]".OnReceiveAndroidData a frame later; the id is created once
//     and kept as "advertising_id").
//   "com.tovlin.plugin.TovlinTool": OpenEmail(to, content) opens a mailto: address through the URL
//     opener; ShakePhone(ms, amplitude) is logged.
// Unknown classes or methods are logged and answer empty.
class NativeHost {
public:
    using Arg = std::variant<std::int64_t, int, std::string>;
    using Receiver = std::function<void(const std::string&)>;

    static constexpr const char* kRootObject = "[Velqor]";
    static constexpr const char* kAndroidReceiver = "OnReceiveAndroidData";
    static constexpr const char* kIosReceiver = "OnReceiveIosData";

    static std::string CallStaticString(const std::string& pClass, const std::string& pMethod);
    static int CallStaticInt(const std::string& pClass, const std::string& pMethod);
    static void CallStatic(const std::string& pClass, const std::string& pMethod, const std::vector<Arg>& pArgs = {});

    // Queues a message for pObject's receiver pMethod; delivered at the start of the next frame
    // (the host's messages never arrive inside a call into it). Safe from the main thread only.
    static void SendMessage(const std::string& pObject, const std::string& pMethod, std::string pText);
    // Where messages to (pObject, pMethod) go; an empty receiver removes it.
    static void SetReceiver(const std::string& pObject, const std::string& pMethod, Receiver pReceiver);
    static int pendingMessageCount();

    // The build's identity, overridable (tests, other games).
    struct Identity {
        std::string bundleId;
        std::string versionName;
        int versionCode = 0;
    };
    static const Identity& identity();
    static void SetIdentity(Identity pIdentity);

    // The stable device id and advertising id, created on first use in the data folder.
    static std::string DeviceId();
    static std::string AdvertisingId();

    // Back to a fresh host: no receivers, no queued messages, build identity.
    static void Reset();
};

} // namespace Eng
