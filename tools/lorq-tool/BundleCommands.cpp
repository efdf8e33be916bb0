/*
 * Registers the command that turns an asset sub-type and a module name into a bundle file name and
 * prints it. Parsing fills a shared Args, and the callback reads it afterwards.
 */
#include <memory>
#include <string>

#include "framework/resources/AssetSubType.h"
#include "framework/resources/LoadHelper.h"
#include "tools/lorq-tool/ToolCommands.h"

namespace LorqTool {

namespace {

std::string SubTypeNames() {
    std::string names;
    // The separator goes in front of the name from the second value on, so the list has no
    // trailing comma.
    for (int v = 1; v <= 14; ++v) names += (v > 1 ? ", " : "") + std::string(Lorq::AssetSubTypeName(static_cast<Lorq::AssetSubType>(v)));
    return names;
}

} // namespace

void AddBundleCommands(CLI::App& pApp) {
    auto* cmd = pApp.add_subcommand("bundle-name", "print the bundle file name the catalogue gives a sub-type and module");
    struct Args {
        std::string subType;
        std::string module;
    };
    // Shared ownership keeps the strings alive after this function returns, when CLI11 writes to
    // them and runs the callback.
    auto args = std::make_shared<Args>();
    cmd->add_option("sub-type", args->subType, "asset sub-type: " + SubTypeNames() + " (or its number)")->required();
    cmd->add_option("module", args->module, "module name (window, file or folder name)")->required();
    cmd->callback([args] {
        Lorq::AssetSubType type{};
        if (!Lorq::TryParseAssetSubType(args->subType, type))
            throw ToolError("unknown sub-type \"" + args->subType + "\"; one of: " + SubTypeNames());
        WriteStdout(Lorq::LoadHelper::GetAbFullName(type, args->module) + "\n");
    });
}

} // namespace LorqTool
