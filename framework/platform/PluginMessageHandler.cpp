/*
 * Checks the JSON messages of the native host and acts on one command, the delivery of an
 * advertising id, which it passes to the plugin module. Attach sets this up: it binds the host's
 * two receivers to the MonoAgent and sets the agent's static hooks to the functions here. Message
 * text and ids go through Redact or MaskId before this code logs them.
 */
#include "framework/platform/PluginMessageHandler.h"

#include <cctype>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/platform/NativeHost.h"
#include "framework/app/ModuleHub.h"
#include "framework/app/TovlinApp.h"
#include "framework/base/TLogger.h"
#include "framework/platform/PluginManager.h"
#include "framework/scheduling/MonoAgent.h"
#include "framework/scheduling/MonoManager.h"

namespace Lorq {

namespace {

void Refuse(const std::string& pWhy) { TLogger::Error("Native message refused: " + pWhy); }

// The cast matters because isalnum is undefined for negative values, which bytes of 0x80 and above
// can be as plain char.
bool IsIdChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

} // namespace

// "abcdef12" becomes "abcd****"; the fixed number of stars hides the real length. An id of up to
// four characters turns wholly into stars, since its first four would be all of it.
std::string PluginMessageHandler::MaskId(std::string_view pId) {
    if (pId.size() <= 4) return std::string(pId.size(), '*');
    return std::string(pId.substr(0, 4)) + "****";
}

// Splits the text into runs of id characters, masks the long runs and copies the rest unchanged. A
// dash counts as an id character, so a dashed 36-character id is one run and is masked as a whole.
// Text over the limit is cut, with its full size appended.
std::string PluginMessageHandler::Redact(std::string_view pText) {
    constexpr std::size_t kMaxShown = 512;
    constexpr std::size_t kIdLength = 12; // runs this long could be an id
    std::string out;
    const std::string_view shown = pText.substr(0, kMaxShown);
    for (std::size_t i = 0; i < shown.size();) {
        std::size_t j = i;
        while (j < shown.size() && IsIdChar(shown[j])) ++j;
        if (j - i >= kIdLength) {
            out += MaskId(shown.substr(i, j - i));
            i = j;
        } else if (j > i) {
            out.append(shown.substr(i, j - i));
            i = j;
        } else {
            out += shown[i++];
        }
    }
    if (pText.size() > kMaxShown) out += "... (" + std::to_string(pText.size()) + " bytes)";
    return out;
}

bool PluginMessageHandler::IsAdvertisingIdShape(std::string_view pId) {
    if (pId.size() != 36) return false;
    for (std::size_t i = 0; i < pId.size(); ++i) {
        // Groups of 8, 4, 4, 4 and 12 hex digits, in either case, put the dashes at these indexes.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? pId[i] != '-' : !std::isxdigit(static_cast<unsigned char>(pId[i]))) return false;
    }
    return true;
}

nlohmann::json PluginMessageHandler::GetData(const std::string& pMsg) {
    // The false argument makes parse return a discarded value instead of throwing. Broken JSON and
    // JSON that is not an object both yield a substitute whose command "None" is not numeric, so
    // ParseCmd turns it into PluginCmd::None.
    nlohmann::json doc = nlohmann::json::parse(pMsg, nullptr, false);
    if (doc.is_discarded()) {
        Eng::Log::Info("ZK____Parse OC/Android Data ERROR " + Redact(pMsg));
        return {{"cmd", "None"}, {"result", ""}};
    }
    if (!doc.is_object()) return {{"cmd", "None"}, {"result", ""}};
    return doc;
}

// Takes 2 and "2" alike, because dump writes an integer as its digits. Text that is only partly a
// number, such as "2x", gives None. A number that names no member is cast as it is, so callers
// compare with the members they handle.
PluginCmd PluginMessageHandler::ParseCmd(const nlohmann::json& pValue) {
    const std::string text = pValue.is_string() ? pValue.get<std::string>() : pValue.dump();
    int number = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
        Eng::Log::Info("ZK___Parse CMD Error input string \"" + Redact(text) + "\" was not in a correct format");
        return PluginCmd::None;
    }
    return static_cast<PluginCmd>(number);
}

void PluginMessageHandler::OnReceiveAndroidMessage(const std::string& pData) {
    if (pData.size() > kMaxMessageBytes) {
        Refuse(std::to_string(pData.size()) + " bytes, more than " + std::to_string(kMaxMessageBytes));
        return;
    }
    // Separates valid JSON of the wrong kind, refused here, from broken JSON, which goes on to
    // GetData and is logged there. GetData alone would give the same substitute for both.
    const nlohmann::json probe = nlohmann::json::parse(pData, nullptr, false);
    if (!probe.is_discarded() && !probe.is_object()) {
        Refuse(std::string("a JSON ") + probe.type_name() + ", not an object");
        return;
    }
    const nlohmann::json data = GetData(pData);
    auto cmdIt = data.find("cmd");
    if (cmdIt == data.end()) return;
    // ParseCmd would dump whatever type it is given, so the type is settled first; a fraction such
    // as 2.0 is refused too.
    if (!cmdIt->is_number_integer() && !cmdIt->is_string()) {
        Refuse(std::string("\"cmd\" is a ") + cmdIt->type_name());
        return;
    }
    if (auto result = data.find("result"); result != data.end() && !result->is_string() && !result->is_null()) {
        Refuse(std::string("\"result\" is a ") + result->type_name());
        return;
    }
    const PluginCmd cmd = ParseCmd(*cmdIt);
    // Other commands, and None from a failed parse, end here without an error.
    if (cmd != PluginCmd::Idfa) return;
    auto gaid = data.find("gaid");
    if (gaid == data.end() || !gaid->is_string()) {
        Refuse(gaid == data.end() ? std::string("\"gaid\" is missing") : std::string("\"gaid\" is a ") + gaid->type_name());
        return;
    }
    const std::string id = gaid->get<std::string>();
    if (!IsAdvertisingIdShape(id)) {
        Refuse("\"gaid\" " + MaskId(id) + " does not have the shape of an advertising id");
        return;
    }
    TovlinApp::Plugin()->SetIdfa(id);
    TLogger::Sdk("advertising id received: " + MaskId(id));
}

void PluginMessageHandler::OnReceiveiOSMessage(const std::string& pData) {
    if (pData.size() > kMaxMessageBytes) {
        Refuse(std::to_string(pData.size()) + " bytes, more than " + std::to_string(kMaxMessageBytes));
        return;
    }
    const nlohmann::json data = GetData(pData);
    // A command of another type is passed over silently, unlike on the Android path, which reports
    // it as refused.
    if (auto cmd = data.find("cmd"); cmd != data.end() && (cmd->is_string() || cmd->is_number_integer())) ParseCmd(*cmd);
}

void PluginMessageHandler::Attach() {
    MonoAgent::sAndroidMessageHandler = &OnReceiveAndroidMessage;
    MonoAgent::sIosMessageHandler = &OnReceiveiOSMessage;
    MonoAgent::sMessageLogFilter = &Redact;
    // The host addresses the root object's receivers by name.
    Eng::NativeHost::SetReceiver(Eng::NativeHost::kRootObject, Eng::NativeHost::kAndroidReceiver, [](const std::string& pText) {
        // The agent is looked up for each message instead of being captured, so no old pointer is
        // kept, and a message that finds no agent is dropped.
        if (MonoAgent* agent = ModuleHub::Mono()->mono()) agent->OnReceiveAndroidData(pText);
    });
    Eng::NativeHost::SetReceiver(Eng::NativeHost::kRootObject, Eng::NativeHost::kIosReceiver, [](const std::string& pText) {
        if (MonoAgent* agent = ModuleHub::Mono()->mono()) agent->OnReceiveIosData(pText);
    });
}

} // namespace Lorq
