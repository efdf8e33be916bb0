#include "engine/platform/NativeHost.h"

#include <deque>
#include <filesystem>
#include <map>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/UrlOpener.h"

#ifndef LORQ_BUNDLE_ID
#define LORQ_BUNDLE_ID "com.lorq.fruit"
#endif
#ifndef LORQ_VERSION_NAME
#define LORQ_VERSION_NAME "1.0.0"
#endif
#ifndef LORQ_VERSION_CODE
#define LORQ_VERSION_CODE 1
#endif

namespace Eng {

namespace {

constexpr const char* kDeviceUtil = "com.tovlin.plugin.DeviceUtil";
constexpr const char* kTovlinTool = "com.tovlin.plugin.TovlinTool";

struct Message {
    std::int64_t frame = 0; // queued in this frame, delivered in a later one
    std::string object, method, text;
};

struct HostState {
    NativeHost::Identity identity{LORQ_BUNDLE_ID, LORQ_VERSION_NAME, LORQ_VERSION_CODE};
    std::map<std::string, NativeHost::Receiver> receivers;
    std::deque<Message> queue;
    // The boot in which Deliver was last registered; Join compares it with the current one.
    std::uint64_t joinedBoot = 0;
};

// Built on first use, so it is ready even for calls made during static initialisation.
HostState& H() {
    static HostState state;
    return state;
}

// The line break keeps pairs apart that would otherwise join to the same text, such as ("ab", "c")
// and ("a", "bc").
std::string Key(const std::string& pObject, const std::string& pMethod) { return pObject + "\n" + pMethod; }

void Deliver() {
    HostState& h = H();
    const std::int64_t frame = Time::frameCount();
    while (!h.queue.empty() && h.queue.front().frame < frame) {
        Message message = std::move(h.queue.front());
        h.queue.pop_front();
        auto it = h.receivers.find(Key(message.object, message.method));
        if (it == h.receivers.end()) {
            Log::Warning("NativeHost: no receiver " + message.object + "." + message.method + "; message dropped");
            continue;
        }
        NativeHost::Receiver receiver = it->second; // it may remove itself
        PlayerLoop::Guard("native message", nullptr, [&] { receiver(message.text); });
    }
}

void Join() {
    HostState& h = H();
    if (h.joinedBoot == Application::bootId()) return;
    h.joinedBoot = Application::bootId();
    h.queue.clear();
    PlayerLoop::AddLoopCallback(LoopPhase::Input, Deliver);
}

std::string RandomHex(int pBytes) {
    std::random_device device;
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < pBytes; ++i) {
        // One byte gives two digits, high half first: 0xAB becomes "ab". So pBytes of 16 gives 32
        // characters.
        const unsigned v = device() & 0xff;
        out += kHex[v >> 4];
        out += kHex[v & 15];
    }
    return out;
}

// An id kept in a file of the data folder, made by pMake the first time.
std::string StoredId(const char* pFile, std::string (*pMake)()) {
    const std::string path = (std::filesystem::path(Paths::persistentDataPath()) / pFile).string();
    std::string id, error;
    // An unreadable file, or one holding nothing but line ends, counts as no id, and a new one is
    // made.
    if (AtomicFile::ReadAll(path, id, error)) {
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
        if (!id.empty()) return id;
    }
    id = pMake();
    // A failed write is only logged. The caller still gets an id, but with nothing stored the next
    // call makes another.
    if (!AtomicFile::Write(path, id + "\n", error)) Log::Warning(std::string("NativeHost: cannot keep ") + pFile + ": " + error);
    return id;
}

std::string MakeDeviceId() { return RandomHex(16); }

std::string MakeAdvertisingId() {
    std::string hex = RandomHex(16);
    hex[12] = '4'; // a version-4 UUID, as phones make them
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" + hex.substr(20);
}

// A missing argument or one of another type reads as empty text, so callers need no check of their
// own.
std::string Text(const std::vector<NativeHost::Arg>& pArgs, std::size_t pIndex) {
    if (pIndex >= pArgs.size()) return "";
    if (const auto* s = std::get_if<std::string>(&pArgs[pIndex])) return *s;
    return "";
}

std::int64_t Number(const std::vector<NativeHost::Arg>& pArgs, std::size_t pIndex) {
    if (pIndex >= pArgs.size()) return 0;
    if (const auto* l = std::get_if<std::int64_t>(&pArgs[pIndex])) return *l;
    // A plain int literal lands in the int alternative of Arg, so both integer types must be
    // tried.
    if (const auto* i = std::get_if<int>(&pArgs[pIndex])) return *i;
    return 0;
}

// Plain e-mail address characters only: no '?', '&' or '%' that would add headers or a body of its own.
bool IsMailAddress(const std::string& pTo) {
    const std::size_t at = pTo.find('@');
    if (pTo.empty() || pTo.size() > 254 || at == 0 || at == std::string::npos || at + 1 >= pTo.size()) return false;
    for (char c : pTo) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '@' || c == '.' || c == '-' ||
            c == '_' || c == '+';
        if (!ok) return false;
    }
    return pTo.find('@', at + 1) == std::string::npos;
}

void OpenEmail(const std::string& pTo, const std::string& pContent) {
    if (!IsMailAddress(pTo)) {
        Log::Warning("NativeHost: OpenEmail refused an address that is not a plain e-mail address");
        return;
    }
    // The content may hold any characters, so it is encoded; the address has passed the check
    // above and goes in as it is.
    UrlOpener::Open("mailto:" + pTo + "?body=" + UrlOpener::Encode(pContent));
}

} // namespace

// An unknown method of a known class falls through to the same warning as an unknown class.
std::string NativeHost::CallStaticString(const std::string& pClass, const std::string& pMethod) {
    if (pClass == kDeviceUtil) {
        if (pMethod == "GetLanguage") return SystemInfo::language();
        if (pMethod == "GetTimeZone") return SystemInfo::timeZone();
        if (pMethod == "GetBundleID") return identity().bundleId;
        if (pMethod == "GetVersionName") return identity().versionName;
        if (pMethod == "GetUUID" || pMethod == "GetAndroidId") return DeviceId();
        if (pMethod == "GetMacAddress") return "02:00:00:00:00:00";
        if (pMethod == "StartLocation") return "";
    }
    Log::Warning("NativeHost: no string method " + pClass + "." + pMethod);
    return "";
}

int NativeHost::CallStaticInt(const std::string& pClass, const std::string& pMethod) {
    if (pClass == kDeviceUtil && pMethod == "GetVersionCode") return identity().versionCode;
    Log::Warning("NativeHost: no int method " + pClass + "." + pMethod);
    return 0;
}

void NativeHost::CallStatic(const std::string& pClass, const std::string& pMethod, const std::vector<Arg>& pArgs) {
    if (pClass == kDeviceUtil && pMethod == "GetGAID") {
        // The id is not returned to the caller but arrives as a message, such as
        // {"cmd":2,"gaid":"..."}, at the receiver for kRootObject and kAndroidReceiver.
        const nlohmann::json message = {{"cmd", 2}, {"gaid", AdvertisingId()}};
        SendMessage(kRootObject, kAndroidReceiver, message.dump());
        return;
    }
    if (pClass == kTovlinTool && pMethod == "OpenEmail") {
        OpenEmail(Text(pArgs, 0), Text(pArgs, 1));
        return;
    }
    if (pClass == kTovlinTool && pMethod == "ShakePhone") {
        Log::Info("NativeHost: ShakePhone " + std::to_string(Number(pArgs, 0)) + " ms, amplitude " + std::to_string(Number(pArgs, 1)));
        return;
    }
    Log::Warning("NativeHost: no method " + pClass + "." + pMethod);
}

void NativeHost::SendMessage(const std::string& pObject, const std::string& pMethod, std::string pText) {
    // Joining comes first, since it may clear the queue and would take the new message with it.
    Join();
    H().queue.push_back({Time::frameCount(), pObject, pMethod, std::move(pText)});
}

void NativeHost::SetReceiver(const std::string& pObject, const std::string& pMethod, Receiver pReceiver) {
    // A second receiver for the same pair replaces the first.
    if (pReceiver) H().receivers[Key(pObject, pMethod)] = std::move(pReceiver);
    else H().receivers.erase(Key(pObject, pMethod));
}

int NativeHost::pendingMessageCount() { return static_cast<int>(H().queue.size()); }

const NativeHost::Identity& NativeHost::identity() { return H().identity; }
void NativeHost::SetIdentity(Identity pIdentity) { H().identity = std::move(pIdentity); }

std::string NativeHost::DeviceId() { return StoredId("device_id", MakeDeviceId); }
std::string NativeHost::AdvertisingId() { return StoredId("advertising_id", MakeAdvertisingId); }

// joinedBoot is kept, because Deliver is still registered for this boot and must not be added
// again.
void NativeHost::Reset() {
    HostState& h = H();
    h.identity = {LORQ_BUNDLE_ID, LORQ_VERSION_NAME, LORQ_VERSION_CODE};
    h.receivers.clear();
    h.queue.clear();
}

} // namespace Eng
