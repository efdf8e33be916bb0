/*
 * Packs a content folder into bundle files, a manifest of their dependencies and a version file of
 * their hashes, and registers the command that does so. The catalogue decides which files form a
 * bundle; each bundle's plan then gathers its checked assets and the bundles it depends on.
 * Builder runs the stages in a fixed order over shared maps keyed by bundle file name, and holds
 * the results in memory until the last stage. Errors in the content therefore end the build before
 * the output folder is touched.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetDecoder.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/MaterialAsset.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/crypto/Digest.h"
#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "framework/base/GameConst.h"
#include "framework/persistence/MixTool.h"
#include "framework/platform/GameSettingsObject.h"
#include "framework/resources/LoadConfigSheet.h"
#include "framework/resources/LoadHelper.h"
#include "tools/lorq-tool/TemplateCheck.h"
#include "tools/lorq-tool/ToolCommands.h"

namespace LorqTool {

namespace {

namespace fs = std::filesystem;
using Eng::AssetKind;

// One bundle to be built: where its files come from and what goes in.
struct BundlePlan {
    std::string fileName; // "<digest>.mn"
    std::string source;   // content-relative folder or file, for messages
    Lorq::AssetSubType subType{};
    std::string module;
    // Candidates only: Pack still drops hidden files and kinds that the catalogue row doesn't
    // list.
    std::vector<fs::path> files;
    Eng::BundleWriter writer{Lorq::GameConst::kBundleOffset};
    std::set<std::string> dependencies; // bundle file names
};

// Reads in binary mode so that the packed bytes equal the file's bytes. An empty file gives an
// empty string.
std::string Slurp(const fs::path& pPath) {
    std::ifstream in(pPath, std::ios::binary);
    if (!in) throw ToolError("cannot read " + pPath.string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Folds ASCII letters only and independently of the locale; bytes of UTF-8 text pass through
// unchanged.
std::string Lower(std::string pText) {
    for (char& c : pText)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return pText;
}

// Names the catalogue turns into bundle names: after case folding only a-z, 0-9, '_', '-', '.'.
void CheckModuleName(const std::string& pModule, const std::string& pSource) {
    std::string folded = Lower(pModule);
    // "Main_Menu" passes, while "My Icons" fails on the space. An empty name or one with a leading
    // dot fails before any letter is looked at.
    bool ok = !folded.empty() && folded.front() != '.';
    for (char c : folded) ok = ok && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.');
    if (!ok)
        throw ToolError("\"" + pSource + "\": the name \"" + pModule +
                        "\" breaks the catalogue's naming rules (letters, digits, '_', '-' and '.' only)");
}

// Directory iteration has no defined order, so sorting keeps plan order, and with it messages and
// packing, the same from run to run.
std::vector<fs::path> SortedEntries(const fs::path& pDir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(pDir)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// Descends into subfolders and returns files alone, hidden ones included; Accepts filters those
// out later.
std::vector<fs::path> SortedFilesBelow(const fs::path& pDir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(pDir))
        if (e.is_regular_file()) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

bool Hidden(const fs::path& pPath) { return pPath.filename().string().starts_with("."); }

// Gives the extension in lower case without its dot, "Icon.PNG" becoming "png", or an empty string
// when there is none. KindOf and the catalogue comparison rely on this form.
std::string ExtOf(const fs::path& pPath) {
    std::string ext = pPath.extension().string();
    return Lower(ext.empty() ? ext : ext.substr(1));
}

// The same image file becomes a texture under UITexture and a sprite under any other sub-type.
// Extensions not named here are packed as text.
AssetKind KindOf(Lorq::AssetSubType pType, const std::string& pExt) {
    if (pExt == "prefab") return AssetKind::Template;
    if (pExt == "png" || pExt == "jpg" || pExt == "tga")
        return pType == Lorq::AssetSubType::UITexture ? AssetKind::Texture : AssetKind::Sprite;
    if (pExt == "wav" || pExt == "mp3" || pExt == "ogg") return AssetKind::AudioClip;
    if (pExt == "ttf") return AssetKind::Font;
    if (pExt == "scene") return AssetKind::Scene;
    if (pExt == "mat") return AssetKind::Material;
    return AssetKind::Text;
}

class Builder {
public:
    Builder(fs::path pContent, fs::path pOut) : mContent(std::move(pContent)), mOut(std::move(pOut)) {}

    // The order matters. Plan must finish first because template checks look up images in other
    // bundles; Pack collects the dependencies that ResolveDependencies turns into the manifest;
    // Write comes last so that a content error in an earlier stage leaves the output folder as it
    // was.
    void Run() {
        if (!fs::is_directory(mContent)) throw ToolError("content folder " + mContent.string() + " does not exist");
        Plan();
        for (auto& plan : mPlans) Pack(*plan);
        ReportTemplateFaults();
        ResolveDependencies();
        PackResources();
        Write();
    }

private:
    // Forward slashes on every platform, for use in messages and as a plan's source.
    std::string Rel(const fs::path& pPath) const { return fs::relative(pPath, mContent).generic_string(); }

    void Warn(const std::string& pText) { fmt::print(stderr, "lorq-tool: warning: {}\n", pText); }

    BundlePlan& AddPlan(Lorq::AssetSubType pType, const std::string& pModule, const fs::path& pSource) {
        auto plan = std::make_unique<BundlePlan>();
        plan->subType = pType;
        plan->module = pModule;
        plan->source = Rel(pSource);
        plan->fileName = Lorq::LoadHelper::GetAbFullName(pType, pModule);
        // Two sources with one bundle name would otherwise overwrite each other in mByName and
        // again among the files Write collects, losing one bundle silently.
        if (auto it = mByName.find(plan->fileName); it != mByName.end())
            throw ToolError("\"" + it->second->source + "\" and \"" + plan->source + "\" map to one bundle name (" + plan->fileName + ")");
        // The raw pointer, like the reference returned below, stays valid when mPlans grows,
        // because the vector moves the owning pointers and not the plans.
        mByName[plan->fileName] = plan.get();
        mPlans.push_back(std::move(plan));
        return *mPlans.back();
    }

    // Groups each catalogue folder into bundles by its pack type.
    void Plan() {
        using P = Lorq::BundlePackType;
        for (const auto& [type, row] : Lorq::LoadConfigSheet::subAsset()) {
            fs::path folder = mContent / row.path();
            // A catalogue folder missing from the content is passed over without a message, so a
            // content tree may hold just some of them.
            if (!fs::is_directory(folder)) continue;
            const P pack = row.packType();
            if (pack == P::AllFilesInOneBundle || pack == P::TopFilesInOneBundle) {
                BundlePlan& plan = AddPlan(type, row.path(), folder);
                // AllFilesInOneBundle takes the whole tree, TopFilesInOneBundle just the files
                // directly in the folder. Either way the folder's catalogue path serves as module
                // name, and a plan is made even when no file is found.
                plan.files = pack == P::AllFilesInOneBundle ? SortedFilesBelow(folder) : std::vector<fs::path>();
                if (pack == P::TopFilesInOneBundle)
                    for (const auto& e : SortedEntries(folder))
                        if (fs::is_regular_file(e)) plan.files.push_back(e);
                continue;
            }
            for (const auto& entry : SortedEntries(folder)) {
                if (Hidden(entry)) continue;
                const bool isDir = fs::is_directory(entry);
                if (pack == P::TopFilesEachBundle) {
                    if (isDir) {
                        Warn("\"" + Rel(entry) + "\" is a folder where each file is a bundle; skipped");
                        continue;
                    }
                    // Tested before planning, so that a file the folder doesn't take gets no
                    // bundle at all. Pack repeats the test, but sees only files that passed here.
                    if (!Accepts(row, entry)) continue;
                    CheckModuleName(entry.filename().string(), Rel(entry));
                    // The module name keeps the file's extension, so "a.png" and "a.jpg" are two
                    // different modules.
                    AddPlan(type, entry.filename().string(), entry).files.push_back(entry);
                } else { // DirOfDirInOneBundle
                    if (!isDir) {
                        Warn("\"" + Rel(entry) + "\" lies outside a bundle folder; skipped");
                        continue;
                    }
                    CheckModuleName(entry.filename().string(), Rel(entry));
                    AddPlan(type, entry.filename().string(), entry).files = SortedFilesBelow(entry);
                }
            }
        }
    }

    // Hidden files are refused silently, other unsuitable ones with a warning. Both are skipped
    // and do not stop the build.
    bool Accepts(const Lorq::LoadConfigData& pRow, const fs::path& pFile) {
        if (Hidden(pFile)) return false;
        const std::string ext = ExtOf(pFile);
        for (const auto& e : pRow.ext())
            if (!e.empty() && e == ext) return true;
        Warn("\"" + Rel(pFile) + "\" is not a kind of file its folder takes; skipped");
        return false;
    }

    void Pack(BundlePlan& pPlan) {
        const auto& row = Lorq::LoadConfigSheet::GetLoadData(pPlan.subType);
        // Assets are looked up by name alone, so one name may appear once per bundle, whatever its kind.
        std::map<std::string, std::pair<AssetKind, std::string>> names;
        for (const fs::path& file : pPlan.files) {
            if (!Accepts(row, file)) continue;
            const std::string rel = Rel(file);
            // The name drops both folder and extension, so a/icon.png and b/icon.ogg collide when
            // one bundle packs both.
            const std::string name = file.stem().string();
            const AssetKind kind = KindOf(pPlan.subType, ExtOf(file));
            if (name.empty() || name.size() > Eng::BundleFormat::kMaxNameLength)
                throw ToolError("\"" + rel + "\": the asset name is empty or longer than 255 bytes");
            for (char c : name)
                if (static_cast<unsigned char>(c) < 0x20 || c == '\\')
                    throw ToolError("\"" + rel + "\": the asset name holds a control character or backslash");
            // emplace leaves an existing entry alone, so on a clash it->second still describes the
            // first file and the message can name both.
            auto [it, added] = names.emplace(name, std::make_pair(kind, rel));
            if (!added) {
                const AssetKind other = it->second.first;
                const std::string kinds = other == kind
                    ? std::string(Eng::AssetKindName(kind)) + " "
                    : std::string(Eng::AssetKindName(other)) + " and " + std::string(Eng::AssetKindName(kind)) + " ";
                throw ToolError("\"" + it->second.second + "\" and \"" + rel + "\" give two " + kinds + "assets named \"" + name +
                                "\" in one bundle");
            }
            std::string bytes = Slurp(file);
            // Must come before Add, which is given the bytes by move.
            Check(rel, name, kind, bytes, pPlan);
            pPlan.writer.Add(name, kind, std::move(bytes));
        }
    }

    // A template's or scene's "dependencies" ("SubType/module"): bundles opened before this one.
    void AddDependencies(const std::string& pRel, const std::string& pName, const std::string& pBytes, BundlePlan& pPlan) {
        for (const std::string& dep : Eng::ObjectTemplate::ReadDependencies(pName, pBytes)) {
            // Splits at the first slash, so in "SubType/a/b" the module is "a/b".
            const std::size_t slash = dep.find('/');
            Lorq::AssetSubType type{};
            if (!Lorq::TryParseAssetSubType(dep.substr(0, slash), type))
                throw ToolError("\"" + pRel + "\": dependency \"" + dep + "\" names no asset sub-type");
            const std::string file = Lorq::LoadHelper::GetAbFullName(type, dep.substr(slash + 1));
            // A bundle that names itself is left out, since it would count as a cycle. The set
            // merges repeats from several assets.
            if (file != pPlan.fileName) pPlan.dependencies.insert(file);
            // Kept for the message in ResolveDependencies, as the target bundle may not have been
            // packed yet. If several files name the same dependency, the last one is reported.
            mDependencySource[pPlan.fileName + ">" + file] = pRel + " (\"" + dep + "\")";
        }
    }

    // The asset must load at run time: images and clips decode, templates parse.
    void Check(const std::string& pRel, const std::string& pName, AssetKind pKind, const std::string& pBytes, BundlePlan& pPlan) {
        try {
            if (pKind == AssetKind::Template) {
                auto parsed = Eng::ObjectTemplate::Parse(pName, pBytes, false);
                const bool window = pPlan.subType == Lorq::AssetSubType::UIModule;
                // Faults gather in mTemplates instead of ending the build at the first one. Only
                // window templates, those of UIModule, are given their own bundle's images; the
                // others pass nullptr.
                mTemplates.Check(pRel, parsed->root(), "root", window ? &ImagesOf(pPlan) : nullptr);
                AddDependencies(pRel, pName, pBytes, pPlan);
            } else if (pKind == AssetKind::Scene) {
                Eng::AssetDecoder::Decode(pName, AssetKind::Text, pBytes);
                CheckScene(pRel, pName, pBytes);
                AddDependencies(pRel, pName, pBytes, pPlan); // the bundles its objects draw from
            } else if (pKind == AssetKind::Material) {
                auto material = Eng::MaterialAsset::Parse(pName, pBytes);
                // A material without a main texture is accepted. One that names a texture needs an
                // image of that stem in its own bundle.
                if (!material->mainTextureName().empty() && !HasImage(pPlan, material->mainTextureName()))
                    throw ToolError("\"" + pRel + "\": field \"mainTexture\": \"" + material->mainTextureName() +
                                    "\" is no image of this bundle (a .png, .jpg or .tga beside the material)");
            } else {
                // The decoded result is dropped: this only proves that the bytes load, and the
                // original bytes are what gets packed.
                Eng::AssetDecoder::Decode(pName, pKind, pBytes);
            }
        } catch (const Eng::AssetError& e) {
            throw ToolError("\"" + pRel + "\": " + e.what());
        }
    }

    // A scene as the engine builds it: an object whose "roots" are object trees.
    void CheckScene(const std::string& pRel, const std::string& pName, const std::string& pBytes) {
        Eng::OrderedJson doc;
        try {
            doc = Eng::Json::Parse(pBytes);
        } catch (const Eng::JsonError& e) {
            throw ToolError("\"" + pRel + "\": scene \"" + pName + "\": " + e.what());
        }
        if (!doc.is_object()) throw ToolError("\"" + pRel + "\": scene \"" + pName + "\": not a JSON object");
        auto roots = doc.find("roots");
        // A scene without "roots" is accepted as it is; one with "roots" must hold an array there.
        if (roots == doc.end()) return;
        if (!roots->is_array()) throw ToolError("\"" + pRel + "\": scene \"" + pName + "\": \"roots\" is not an array");
        for (std::size_t i = 0; i < roots->size(); ++i) {
            auto root = Eng::ObjectTemplate::FromJson(pName, (*roots)[i], false);
            // The index goes into the label, so a fault in the second tree is reported under
            // "roots[1]".
            mTemplates.Check(pRel, root->root(), "roots[" + std::to_string(i) + "]", nullptr);
        }
    }

    // The images a bundle packs, by asset name: what sprite and texture names may point at.
    const std::set<std::string>& ImagesOf(const BundlePlan& pPlan) {
        // Filled on the first call for a bundle and reused after that, even when empty, so a
        // plan's files must be final by then. References handed out stay valid as other bundles
        // are added, because std::map does not move its entries.
        auto [it, added] = mImages.try_emplace(pPlan.fileName);
        if (added) {
            const auto& row = Lorq::LoadConfigSheet::GetLoadData(pPlan.subType);
            for (const fs::path& f : pPlan.files) {
                const std::string ext = ExtOf(f);
                // The same catalogue test as in Accepts, repeated here without the warning, which
                // Pack gives for the same file.
                const bool taken = std::find(row.ext().begin(), row.ext().end(), ext) != row.ext().end();
                if (taken && !Hidden(f) && (ext == "png" || ext == "jpg" || ext == "tga")) it->second.insert(f.stem().string());
            }
        }
        return it->second;
    }

    // Every template and scene is read before anything is written; their faults are listed together.
    void ReportTemplateFaults() {
        const auto& faults = mTemplates.faults();
        if (faults.empty()) return;
        // A single fault becomes the error itself; several are printed one by one and the error
        // gives their count.
        if (faults.size() == 1) throw ToolError(faults.front());
        for (const std::string& fault : faults) fmt::print(stderr, "lorq-tool: error: {}\n", fault);
        throw ToolError(fmt::format("{} faults in templates and scenes; nothing was written", faults.size()));
    }

    static bool HasImage(const BundlePlan& pPlan, const std::string& pName) {
        for (const fs::path& f : pPlan.files)
            if (const std::string ext = ExtOf(f); (ext == "png" || ext == "jpg" || ext == "tga") && f.stem().string() == pName) return true;
        return false;
    }

    void ResolveDependencies() {
        for (const auto& plan : mPlans) {
            // Creates the entry even for a bundle without dependencies, so the manifest lists
            // every planned bundle.
            auto& deps = mManifest[plan->fileName];
            for (const std::string& d : plan->dependencies) {
                // Can be judged only now: a dependency may point at any planned bundle, whatever
                // the packing order.
                if (!mByName.count(d))
                    throw ToolError(mDependencySource[plan->fileName + ">" + d] + " names a bundle that no content builds");
                deps.push_back(d);
            }
        }
        if (std::string cycle = Eng::AssetBundleManifest::FindCycle(mManifest); !cycle.empty()) {
            // The cycle text holds bundle file names, which say nothing to the user, so each is
            // replaced by its content path.
            for (auto& [name, plan] : mByName) {
                std::string pos = name;
                std::size_t at;
                while ((at = cycle.find(pos)) != std::string::npos) cycle.replace(at, pos.size(), plan->source);
            }
            throw ToolError("bundle dependency cycle: " + cycle);
        }
    }

    // content/resources: the built-in resources (settings and the like), one text asset per file,
    // in their own bundle outside the manifest and the version file (a patch never replaces them).
    void PackResources() {
        const fs::path folder = mContent / "resources";
        if (!fs::is_directory(folder)) return;
        std::set<std::string> names;
        for (const fs::path& file : SortedFilesBelow(folder)) {
            if (Hidden(file)) continue;
            const std::string rel = Rel(file), name = file.stem().string();
            // Names are unique over the whole tree, whatever the subfolder or extension: "a.json"
            // and "sub/a.txt" clash.
            if (!names.insert(name).second) throw ToolError("\"" + rel + "\": a second resource named \"" + name + "\"");
            std::string bytes = Slurp(file);
            if (ExtOf(file) == "json") {
                try {
                    // The settings file goes through its own parser, so that more than its syntax
                    // is checked. Other JSON is parsed with exceptions off, and the discarded
                    // result is turned into a JsonError to share the handler below.
                    if (name == Lorq::GameSettingsObject::kSettingSaveName) Lorq::GameSettingsObject::Parse(bytes);
                    else if (nlohmann::json::parse(bytes, nullptr, false).is_discarded()) throw Eng::JsonError("malformed JSON text");
                } catch (const Eng::JsonError& e) {
                    throw ToolError("\"" + rel + "\": " + e.what());
                }
            }
            mResources.Add(name, AssetKind::Text, std::move(bytes));
        }
        // Set even when the folder holds no files; Write then still puts out a resources bundle.
        mHasResources = true;
    }

    void Write() {
        const std::string indexName = Lorq::LoadHelper::AbNameWithExtention(Lorq::LoadHelper::PathToAbName(Lorq::GameConst::kAbIndex));
        const std::string versionName = Lorq::LoadHelper::AbNameWithExtention(Lorq::LoadHelper::EnMixAbName(Lorq::GameConst::kVersionName));
        // These two names are reserved, as a content bundle using one would share its output file
        // with the manifest or the version file.
        if (mByName.count(indexName) || mByName.count(versionName))
            throw ToolError("a content bundle takes the name of the manifest or the version file");

        std::map<std::string, std::string> files; // file name → bytes
        for (const auto& plan : mPlans) {
            try {
                files[plan->fileName] = plan->writer.Bytes();
            } catch (const Eng::AssetError& e) {
                throw ToolError("\"" + plan->source + "\": " + e.what());
            }
        }
        Eng::BundleWriter index(Lorq::GameConst::kBundleOffset);
        index.Add(Eng::AssetBundleManifest::kAssetName, AssetKind::Manifest, Eng::AssetBundleManifest::Write(mManifest));
        // The manifest joins the other bundles here so that it too gets a line in the version
        // text. The version file can't, since it would have to contain its own hash.
        files[indexName] = index.Bytes();

        std::string version;
        for (const auto& [name, bytes] : files) {
            auto md5 = Eng::Digest::Md5(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
            // One line per file in name order: the name without its three-character ".mn", the MD5
            // in hex and the size in bytes. A file ab12.mn of 1024 bytes starts with "ab12|" and
            // ends with "|1024".
            version += name.substr(0, name.size() - 3) + "|" + Eng::Digest::ToHex(md5) + "|" + std::to_string(bytes.size()) + "\n";
        }

        std::error_code ec;
        // The error code is not looked at, because the folder check that follows decides; a folder
        // that already exists is fine.
        fs::create_directories(mOut, ec);
        if (!fs::is_directory(mOut)) throw ToolError("cannot create the output folder " + mOut.string());
        const bool tty = ::isatty(STDOUT_FILENO) == 1;
        int done = 0;
        try {
            for (const auto& [name, bytes] : files) {
                Eng::BundleWriter::WriteFileAtomic((mOut / name).string(), bytes);
                // The carriage return redraws one progress line, and the flush shows it although
                // no newline was written. Output to a file or pipe gets only the final summary.
                if (tty) fmt::print("\r[{}/{}] {}", ++done, files.size(), name), std::fflush(stdout);
            }
            // Written after the bundles it lists, so a failure among them leaves the previous
            // version file in place.
            Eng::BundleWriter::WriteFileAtomic((mOut / versionName).string(), Lorq::MixTool::EncodeBaseStr(version));
            if (mHasResources) Eng::BundleWriter::WriteFileAtomic((mOut / Eng::Resources::kBundleFile).string(), mResources.Bytes());
        } catch (const Eng::AssetError& e) {
            throw ToolError(e.what());
        }
        if (tty) fmt::print("\n");
        // Bundles of an earlier build that this content no longer makes.
        int removed = 0;
        for (const auto& entry : fs::directory_iterator(mOut)) {
            const std::string name = entry.path().filename().string();
            const bool resources = name == Eng::Resources::kBundleFile && mHasResources;
            // Only names that look like bundle files are candidates, so other files in the folder
            // are left alone. The version file and the resources bundle are not in files and need
            // their own exceptions; without a resources folder, an old resources bundle loses its
            // exception.
            if (Lorq::LoadHelper::IsBundleFileName(name) && !files.count(name) && name != versionName && !resources) {
                fs::remove(entry.path(), ec);
                ++removed;
            }
        }
        fmt::print("built {} bundles and the manifest into {}{}\n", mPlans.size(), mOut.string(),
                   removed ? fmt::format(" (removed {} stale)", removed) : "");
    }

    fs::path mContent, mOut;
    // The lookup captures this, so a Builder must stay where it was constructed. It reads mByName,
    // which is declared further down, and so may run only after construction; an unknown bundle
    // gives nullptr.
    TemplateCheck mTemplates{[this](Lorq::AssetSubType pType, const std::string& pModule) -> const std::set<std::string>* {
        auto it = mByName.find(Lorq::LoadHelper::GetAbFullName(pType, pModule));
        return it == mByName.end() ? nullptr : &ImagesOf(*it->second);
    }};
    std::map<std::string, std::set<std::string>> mImages; // bundle file name → its image names
    Eng::BundleWriter mResources{Eng::Resources::kDataOffset};
    bool mHasResources = false;
    std::vector<std::unique_ptr<BundlePlan>> mPlans;
    // Points into the plans that mPlans owns.
    std::map<std::string, BundlePlan*> mByName;
    // Keyed by the two bundle file names joined with ">", first the dependent one, then the one it
    // needs.
    std::map<std::string, std::string> mDependencySource;
    Eng::AssetBundleManifest::DependencyMap mManifest;
};

} // namespace

void AddBundleBuildCommand(CLI::App& pApp) {
    auto* bundle = pApp.add_subcommand("bundle", "asset bundles");
    bundle->require_subcommand(1);
    auto* build = bundle->add_subcommand("build", "pack a content folder into the catalogue's bundles, the manifest and the version file");
    struct Args {
        std::string content;
        std::string out;
    };
    // The options write into this struct when the command line is parsed, after this function has
    // returned. The callback's copy of the shared pointer keeps it alive until then.
    auto args = std::make_shared<Args>();
    build->add_option("content-dir", args->content, "content folder (mirrors the art root: ui/modules/..., music/bg/...)")->required();
    build->add_option("out-dir", args->out, "output folder (the streaming assets' res folder)")->required();
    build->callback([args] { Builder(args->content, args->out).Run(); });
}

} // namespace LorqTool
