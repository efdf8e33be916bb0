#pragma once
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "framework/platform/PluginCmd.h"

namespace Lorq {

// Decodes the JSON messages the native host sends to the root object and acts on the ones it
// knows: only the advertising id delivery (cmd 2 with "gaid").
//
// Messages longer than kMaxMessageBytes, messages that are not JSON objects and messages whose
// fields have the wrong type are logged as refused and dropped; an advertising id that does not
// have the usual 8-4-4-4-12 hexadecimal shape is refused too. Ids never appear in full in a log line.
class PluginMessageHandler {
public:
    static constexpr std::size_t kMaxMessageBytes = 64 * 1024;

    static void OnReceiveAndroidMessage(const std::string& pData);
    static void OnReceiveiOSMessage(const std::string& pData);

    // The decoded object, or the empty message ("cmd" = "None", "result" = "").
    static nlohmann::json GetData(const std::string& pMsg);
    // The value's text as a decimal integer; None (with a log line) when it is not one.
    static PluginCmd ParseCmd(const nlohmann::json& pValue);

    static bool IsAdvertisingIdShape(std::string_view pId);
    // The text with ids cut to their first four characters, fit for a log line.
    static std::string Redact(std::string_view pText);
    // An id cut to its first four characters.
    static std::string MaskId(std::string_view pId);

    // Routes the root object's receivers here (the plug-in module does it at Init).
    static void Attach();
};

} // namespace Lorq
