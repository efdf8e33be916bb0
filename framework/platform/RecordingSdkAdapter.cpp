#include "framework/platform/RecordingSdkAdapter.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/base/Paths.h"
#include "engine/platform/NativeHost.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/EventId.h"
#include "framework/base/TLogger.h"
#include "framework/events/EventManager.h"
#include "framework/persistence/PersistHelper.h"
#include "framework/platform/SdkManager.h"
#include "framework/platform/SettingManager.h"
#include "framework/scheduling/MonoManager.h"

namespace Lorq {

namespace {

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Raises a framework event on the next frame, as an SDK's callback would arrive.
void RaiseLater(int pId, std::optional<std::string> pText) {
    // The text is captured by value because the call runs after this function has returned.
    TovlinApp::Mono()->RunInQuarnThread(
        [pId, pText] {
            // Without a text the event carries no arguments at all, which differs from one empty
            // string.
            if (pText) TovlinApp::Event()->Dispatch(pId, {*pText});
            else TovlinApp::Event()->Dispatch(pId, {});
        },
        0);
}

// A string gives its bare content, anything else its JSON text, so a conversion may be scripted as
// an object or as a ready-made string.
std::string TextOf(const Eng::OrderedJson& pValue) { return pValue.is_string() ? pValue.get<std::string>() : pValue.dump(); }

} // namespace

std::string RecordingSdkAdapter::recordPath() const {
    return (std::filesystem::path(Eng::Paths::persistentDataPath()) / "analytics" / (mSdk + ".jsonl")).string();
}

void RecordingSdkAdapter::Append(const std::string& pCall, Eng::OrderedJson pFields) {
    Eng::OrderedJson line = {{"time", NowMs()}, {"sdk", mSdk}, {"call", pCall}};
    // The call's members are copied last, so one named "time", "sdk" or "call" would replace the
    // standard value.
    for (auto& [key, value] : pFields.items()) line[key] = value;
    std::error_code ec;
    // The error code is not read here: if the folder is missing, the open below fails and the
    // check after the write logs it.
    std::filesystem::create_directories(std::filesystem::path(recordPath()).parent_path(), ec);
    std::ofstream out(recordPath(), std::ios::app | std::ios::binary);
    // The -1 keeps the record on one line. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default one would throw.
    out << line.dump(-1, ' ', false, Eng::OrderedJson::error_handler_t::replace) << '\n';
    if (!out) TLogger::Error("SDK stand-in " + mSdk + ": cannot append to " + recordPath());
}

void RecordingSdkAdapter::Init() {
    // Recorded before the script is looked up, so the call leaves a line even when the settings
    // hold no section for this SDK.
    Append("init", Eng::OrderedJson::object());
    const Eng::OrderedJson& all = TovlinApp::Setting()->settings().sdkStandIns;
    if (!all.is_object()) return;
    auto it = all.find(mSdk);
    if (it == all.end() || !it->is_object()) return;
    const Eng::OrderedJson& script = *it;
    // The stored value is reversed: organic true is saved as 0 and false as 1. It is written at
    // once, so it is already in place when the conversion event arrives.
    if (auto organic = script.find("organic"); organic != script.end() && organic->is_boolean())
        PersistHelper::SetInt(SdkManager::kOrganicKey, organic->get<bool>() ? 0 : 1);
    if (auto conversion = script.find("conversion"); conversion != script.end())
        RaiseLater(EventId::kAppsflyerConversion, TextOf(*conversion));
    if (auto pushUser = script.find("pushUserId"); pushUser != script.end())
        RaiseLater(EventId::kReceiveOneSignalUserId, TextOf(*pushUser));
    // Only a boolean true raises this event; false or the string "true" does nothing.
    if (auto pushOpen = script.find("pushOpen"); pushOpen != script.end() && pushOpen->is_boolean() && pushOpen->get<bool>())
        RaiseLater(EventId::kPushOpen, std::nullopt);
}

void RecordingSdkAdapter::SetTag(const std::string& pTag) { Append("tag", {{"tag", pTag}}); }

} // namespace Lorq
