#include <algorithm>
#include <climits>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AtomicFile.h"
#include "engine/crypto/CryptoError.h"
#include "engine/crypto/Digest.h"
#include "framework/resources/LoadHelper.h"
#include "framework/update/VersionFile.h"
#include "tools/lorq-tool/ToolCommands.h"

namespace fs = std::filesystem;

namespace LorqTool {

namespace {

// version build: one entry per bundle file of the folder (name, MD5, size), in name order.
void BuildVersionFile(const fs::path& pBundleDir, const fs::path& pOut) {
    std::error_code ec;
    if (!fs::is_directory(pBundleDir, ec)) throw ToolError("not a folder: " + pBundleDir.string());
    const std::string versionName = Lorq::VersionFile::versionNameWithExt();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(pBundleDir, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != versionName && Lorq::LoadHelper::IsBundleFileName(name)) files.push_back(entry.path());
    }
    if (ec) throw ToolError("cannot list " + pBundleDir.string() + ": " + ec.message());
    if (files.empty()) throw ToolError("no bundle files (*.mn of the catalogue's names) in " + pBundleDir.string());
    std::sort(files.begin(), files.end());

    Lorq::VersionFile::VersionMap entries;
    for (const fs::path& file : files) {
        const auto size = fs::file_size(file, ec);
        if (ec) throw ToolError("cannot read " + file.string() + ": " + ec.message());
        if (size > static_cast<std::uintmax_t>(INT_MAX)) throw ToolError(file.string() + " is larger than a version entry can describe");
        std::string md5;
        try {
            md5 = Eng::Digest::ToHex(Eng::Digest::Md5File(file));
        } catch (const Eng::CryptoError& e) {
            throw ToolError("cannot digest " + file.string() + ": " + e.what());
        }
        const std::string name = file.stem().string();
        entries.Add(name, {name, md5, static_cast<int>(size), false, false});
    }
    std::string error;
    if (pOut.has_parent_path()) fs::create_directories(pOut.parent_path(), ec);
    if (!Eng::AtomicFile::Write(pOut.string(), Lorq::VersionFile::Format(entries), error))
        throw ToolError("cannot write " + pOut.string() + ": " + error);
    fmt::print("wrote {} entries to {}\n", entries.Count(), pOut.string());
}

// version show: the entries readably; skipped lines make the command fail.
void ShowVersionFile(const fs::path& pFile) {
    std::string text, error;
    if (!Eng::AtomicFile::ReadAll(pFile.string(), text, error)) throw ToolError("cannot read " + pFile.string() + ": " + error);
    Lorq::VersionFile::VersionMap entries;
    const int skipped = Lorq::VersionFile::ParseBytes(text, entries);
    // Sizes are ints but their sum can pass the int range: two entries of 2000000000 bytes give
    // 4000000000, hence the 64-bit total.
    std::int64_t total = 0;
    for (const auto& [name, data] : entries) {
        fmt::print("{}  {}  {}\n", data.abName, data.md5Value, data.size);
        total += data.size;
    }
    fmt::print("{} entries, {} bytes\n", entries.Count(), total);
    // Thrown last, so the entries that did parse are already printed when the command fails.
    if (skipped > 0) throw ToolError(fmt::format("{}: {} malformed lines skipped (see above)", pFile.string(), skipped));
}

} // namespace

void AddVersionCommands(CLI::App& pApp) {
    auto* version = pApp.add_subcommand("version", "hot-update version files");
    version->require_subcommand(1);
    {
        auto* cmd = version->add_subcommand("build", "write the scrambled version file (name, MD5, size per bundle) of a bundle folder");
        auto args = std::make_shared<std::pair<std::string, std::string>>();
        cmd->add_option("bundle-dir", args->first, "folder of bundle files")->required();
        cmd->add_option("out-file", args->second, "version file to write (default: the version file's own name in bundle-dir)");
        cmd->callback([args] {
            BuildVersionFile(
                args->first,
                args->second.empty() ? fs::path(args->first) / Lorq::VersionFile::versionNameWithExt() : fs::path(args->second));
        });
    }
    {
        auto* cmd = version->add_subcommand("show", "print a version file's entries");
        auto file = std::make_shared<std::string>();
        cmd->add_option("file", *file, "version file")->required();
        cmd->callback([file] { ShowVersionFile(*file); });
    }
}

} // namespace LorqTool
