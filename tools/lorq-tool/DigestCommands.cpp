/*
 * Adds two small commands that pass bytes between the tool's input and output helpers and the
 * engine's digest and Base64 code. The option checks limit the algorithm and the direction to two
 * words each, so the callbacks test for one and take the other as given.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"
#include "tools/lorq-tool/ToolCommands.h"

namespace LorqTool {

void AddDigestCommands(CLI::App& pApp) {
    {
        auto* cmd = pApp.add_subcommand("digest", "print a file's digest as lower-case hexadecimal");
        struct Args {
            std::string algorithm;
            std::string file;
        };
        // The callback's copy of the pointer keeps the values alive until parsing, which happens
        // after this function returns.
        auto args = std::make_shared<Args>();
        cmd->add_option("algorithm", args->algorithm, "md5 | sha1")->required()->check(CLI::IsMember({"md5", "sha1"}));
        cmd->add_option("file", args->file, "file to digest")->required();
        cmd->callback([args] {
            auto digest = args->algorithm == "md5" ? Eng::Digest::Md5File(args->file) : Eng::Digest::Sha1File(args->file);
            WriteStdout(Eng::Digest::ToHex(digest) + "\n");
        });
    }
    {
        auto* cmd = pApp.add_subcommand("base64",
                                        "Base64 of standard input (encode), or back (decode; strict, a final line end is ignored)");
        auto direction = std::make_shared<std::string>();
        cmd->add_option("direction", *direction, "encode | decode")->required()->check(CLI::IsMember({"encode", "decode"}));
        cmd->callback([direction] {
            // Input is read whole before converting. Encoded text is written without a line end,
            // unlike the digest.
            std::string input = ReadStdin();
            if (*direction == "encode") {
                WriteStdout(Eng::Base64::Encode(std::vector<std::uint8_t>(input.begin(), input.end())));
            } else {
                std::vector<std::uint8_t> out = Eng::Base64::Decode(TrimLineEnd(input));
                WriteStdout(std::string(out.begin(), out.end()));
            }
        });
    }
}

} // namespace LorqTool
