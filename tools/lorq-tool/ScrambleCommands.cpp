#include <memory>
#include <string>
#include <vector>

#include "engine/crypto/Base64.h"
#include "framework/persistence/MixKeys.h"
#include "framework/persistence/MixTool.h"
#include "framework/persistence/Utf8Text.h"
#include "tools/lorq-tool/ToolCommands.h"

namespace LorqTool {

namespace {

using Bytes = std::vector<std::uint8_t>;
using Lorq::MixTool;

// xor:     byte XOR with the key (the save-file scrambler), its own inverse
// save:    xor with the save-file key from the keys settings
// text:    the version-file text scrambler (key: the keys settings' text key), its own inverse
// trailer: the trailer-marked whole-buffer XOR
// stream:  the additive character stream; unscramble is the subtractive one
// aes:     AES-256-ECB with PKCS#7; scrambled form is Base64 text
const char* kModeHelp = "xor | save | text | trailer | stream | aes";

const std::vector<std::string> kModes = {"xor", "save", "text", "trailer", "stream", "aes"};

struct Args {
    std::string mode;
    std::string key;
    bool hasKey = false;
    bool force = false;
};

// The stream cipher maps ASCII letters and leaves underscores; anything else does not come back.
void CheckStreamAlphabet(const std::string& pInput) {
    for (std::size_t i = 0; i < pInput.size(); ++i) {
        const char c = pInput[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') continue;
        throw ToolError("stream mode scrambles only ASCII letters and underscores, and byte " + std::to_string(i) + " (code " +
                        std::to_string(static_cast<unsigned char>(c)) +
                        ") is neither: its scrambled form would not unscramble to it (--force scrambles anyway)");
    }
}

std::string KeyFor(const Args& pArgs) {
    if (pArgs.hasKey) {
        if (pArgs.key.empty()) throw ToolError("--key is empty");
        return pArgs.key;
    }
    EnsureKeysLoaded();
    if (pArgs.mode == "save") return Lorq::MixKeys::Current().saveFileKey;
    if (pArgs.mode == "text") return Lorq::MixKeys::Current().base64MixKey;
    throw ToolError("mode " + pArgs.mode + " needs --key");
}

std::string Run(const Args& pArgs, bool pScramble, const std::string& pInput) {
    const std::string& mode = pArgs.mode;
    const std::string key = KeyFor(pArgs);
    if (mode == "xor" || mode == "save" || mode == "text") {
        Bytes data(pInput.begin(), pInput.end());
        MixTool::StreamMixByteData(data, key);
        // The text scrambler hands back UTF-8 text, so broken sequences turn into U+FFFD there.
        if (mode == "text") return Lorq::Utf8Text::Sanitize(data);
        return {data.begin(), data.end()};
    }
    if (mode == "trailer") {
        Bytes data(pInput.begin(), pInput.end());
        Bytes out = pScramble ? MixTool::EncodeByteAll(data, static_cast<int>(data.size()), key)
                              : MixTool::DecodeByteAll(data, static_cast<int>(data.size()), key);
        return {out.begin(), out.end()};
    }
    if (mode == "stream") {
        if (!pScramble) return MixTool::StreamSubCrypt(pInput, key);
        const std::string text = TrimLineEnd(pInput);
        if (!pArgs.force) CheckStreamAlphabet(text);
        return MixTool::StreamAddCrypt(text, key);
    }
    if (mode == "aes") {
        if (pScramble) {
            Bytes data(pInput.begin(), pInput.end());
            return Eng::Base64::Encode(MixTool::Encrypt(data, 0, static_cast<int>(data.size()), key));
        }
        Bytes cipher = Eng::Base64::Decode(TrimLineEnd(pInput));
        Bytes out = MixTool::Decrypt(cipher, 0, static_cast<int>(cipher.size()), key);
        return {out.begin(), out.end()};
    }
    throw ToolError("unknown mode \"" + mode + "\"; one of: " + kModeHelp);
}

void Add(CLI::App& pApp, const char* pName, bool pScramble, const char* pHelp) {
    auto* cmd = pApp.add_subcommand(pName, pHelp);
    auto args = std::make_shared<Args>();
    cmd->add_option("mode", args->mode, std::string("scrambler: ") + kModeHelp)->required()->check(CLI::IsMember(kModes));
    auto* keyOption = cmd->add_option("--key", args->key, "key text (save and text modes default to the keys settings)");
    if (pScramble) cmd->add_flag("--force", args->force, "stream mode: scramble input outside its alphabet anyway");
    cmd->callback([args, keyOption, pScramble] {
        args->hasKey = keyOption->count() > 0;
        WriteStdout(Run(*args, pScramble, ReadStdin()));
    });
}

} // namespace

void AddScrambleCommands(CLI::App& pApp) {
    Add(pApp, "scramble", true, "scramble standard input to standard output");
    Add(pApp, "unscramble", false, "unscramble standard input to standard output");
}

} // namespace LorqTool
