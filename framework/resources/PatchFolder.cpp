/*
 * Answers where a bundle is loaded from and moves the patch folder from one set of bundles to the
 * next. Bundles arrive through Stage, Commit writes the journal, and RollForward carries it out;
 * Rescan runs the same RollForward for a journal found on disk, so its steps tolerate having been
 * done before. Lookups go to an in-memory listing, which is why Rescan, SetAside and a Commit that
 * wrote its journal end in List. CheckSet compares the folder with its set record and, through
 * SetAside and DropSet, gives up the whole set when one bundle is bad.
 */
#include "framework/resources/PatchFolder.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <system_error>
#include <unistd.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/BundleFormat.h"
#include "engine/base/AtomicFile.h"
#include "engine/base/Paths.h"
#include "engine/crypto/Digest.h"
#include "framework/base/EditorUtil.h"
#include "framework/base/GameConst.h"
#include "framework/base/TLogger.h"
#include "framework/resources/GamePath.h"
#include "framework/resources/LoadHelper.h"

namespace fs = std::filesystem;

namespace Lorq {

namespace {

// RollForward compares the first journal line with this text in full. Changing it makes a journal
// still pending on disk count as damaged, so its switch is abandoned.
constexpr std::string_view kJournalHead = "lorq-patch-journal 1";

// The journal, the set record and the local version file live here, beside the patch folder's
// bundles rather than in the listing. A switch therefore changes two folders, and both have to be
// synced.
std::string DataPath(std::string_view pName) { return Eng::Paths::persistentDataPath() + "/" + std::string(pName); }
// RollForward moves staged files with a plain rename, which cannot cross file systems, so this
// folder and the patch folder must be on the same one.
std::string StagedPath(std::string_view pName) { return GamePath::patchTempAssetsPath() + "/" + std::string(pName); }
// DropSet deletes the version file under this name, while RollForward writes it under the name the
// journal carries. The two must agree, or a dropped set would still look up to date.
std::string LocalVersionName() { return LoadHelper::AbNameWithExtention(LoadHelper::EnMixAbName(GameConst::kVersionName)); }

// Names that the journal and the set record may carry: bundle file names, or the version file.
bool IsPlainName(std::string_view pName) { return LoadHelper::IsBundleFileName(pName); }

// A rename or removal is durable only once the directory itself is flushed; flushing the file does
// not cover its directory entry. This is best effort: a folder that cannot be opened is skipped
// without an error.
void SyncFolder(const std::string& pFolder) {
    const int fd = ::open(pFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The journal (after "bundle ") and the set record share this format, so it must change together
// with ParseEntry. A file a.mn with MD5 ab12 and 300 bytes becomes "a.mn|ab12|300".
std::string EntryLine(const PatchFolder::Entry& pEntry) { return pEntry.fileName + "|" + pEntry.md5 + "|" + std::to_string(pEntry.size); }

// Splits at the first two bars and needs the rest to be one whole number: "300" passes, "300x"
// fails because parsing stops before the end, and "-1" parses but is refused by the range test.
// The MD5 text is not checked here; a wrong one shows up later in CheckAgainst. On false pOut may
// be partly filled.
bool ParseEntry(std::string_view pLine, PatchFolder::Entry& pOut) {
    const std::size_t a = pLine.find('|');
    const std::size_t b = a == std::string_view::npos ? a : pLine.find('|', a + 1);
    if (b == std::string_view::npos) return false;
    pOut.fileName = std::string(pLine.substr(0, a));
    pOut.md5 = std::string(pLine.substr(a + 1, b - a - 1));
    const std::string_view size = pLine.substr(b + 1);
    auto [ptr, ec] = std::from_chars(size.data(), size.data() + size.size(), pOut.size);
    return ec == std::errc() && ptr == size.data() + size.size() && pOut.size >= 0 && IsPlainName(pOut.fileName);
}

// The views point into pText, so the text must outlive the result. A final newline adds no empty
// line: "a\nb\n" gives a and b, while "a\n\nb" gives a, an empty line and b.
std::vector<std::string_view> Lines(std::string_view pText) {
    std::vector<std::string_view> lines;
    while (!pText.empty()) {
        const std::size_t end = pText.find('\n');
        lines.push_back(pText.substr(0, end));
        pText = end == std::string_view::npos ? std::string_view{} : pText.substr(end + 1);
    }
    return lines;
}

// The set record: one entry per line.
bool ReadSet(std::vector<PatchFolder::Entry>& pOut, std::string& pError) {
    std::string text;
    if (!Eng::AtomicFile::ReadAll(DataPath(PatchFolder::kSetName), text, pError)) return false;
    for (std::string_view line : Lines(text)) {
        PatchFolder::Entry entry;
        if (line.empty()) continue;
        // One bad line rejects the whole record. pOut may by then hold the entries before it, so
        // it is usable only when the result is true.
        if (!ParseEntry(line, entry)) {
            pError = "malformed line in " + DataPath(PatchFolder::kSetName);
            return false;
        }
        pOut.push_back(std::move(entry));
    }
    return true;
}

// "" when the file is a whole bundle as far as its own table tells, else why not.
std::string CheckBundleShape(const std::string& pPath) {
    try {
        const std::uint64_t offset = EditorUtil::IsMix ? GameConst::kBundleOffset : 0;
        const Eng::BundleFormat::Table table = Eng::BundleFormat::ReadTable(pPath, offset);
        // Finds the furthest byte the table lays claim to. With dataStart 100 and entries at
        // offset 0 size 50 and offset 50 size 30, end is 180, so a file of 170 bytes is truncated.
        // A longer file passes, and the content itself is not verified.
        std::uint64_t end = table.dataStart;
        for (const auto& entry : table.entries) end = std::max(end, table.dataStart + entry.offset + entry.size);
        std::error_code ec;
        const std::uint64_t size = fs::file_size(pPath, ec);
        if (ec) return "cannot read its size: " + ec.message();
        if (size < end) return "truncated: " + std::to_string(size) + " bytes of " + std::to_string(end);
        return "";
    } catch (const Eng::AssetError& e) {
        return e.what();
    }
}

// Reads the whole file into memory. The size is compared before the digest, so a file of the wrong
// length is reported by its byte counts and not hashed. The digests are compared as text, so the
// recorded one must use the same letter case as ToHex.
std::string CheckAgainst(const PatchFolder::Entry& pEntry) {
    const std::string path = GamePath::GetPatchPath(pEntry.fileName);
    std::string bytes, error;
    if (!Eng::AtomicFile::ReadAll(path, bytes, error)) return "missing from the set (" + error + ")";
    if (static_cast<std::int64_t>(bytes.size()) != pEntry.size)
        return "size " + std::to_string(bytes.size()) + " bytes, the set says " + std::to_string(pEntry.size);
    const std::string md5 = Eng::Digest::ToHex(
        Eng::Digest::Md5(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
    if (md5 != pEntry.md5) return "MD5 " + md5 + ", the set says " + pEntry.md5;
    return "";
}

// Staged in this process and neither committed nor discarded yet, with the MD5 of what was staged
// (the set record describes the files as written, also when a caller skipped the digest check).
std::map<std::string, std::string> sInTransit;

} // namespace

// The order matters: a pending journal is finished first because it needs the staged files that
// the cleanup deletes, and the set is checked before it is listed because the check may remove
// files.
void PatchFolder::Rescan() {
    std::error_code ec;
    if (fs::exists(DataPath(kJournalName), ec)) RollForward();
    // Staged files of a set that never got its journal (a kill, a failed batch) are of no use.
    if (sInTransit.empty() && !fs::exists(DataPath(kJournalName), ec)) {
        // The journal is looked for a second time because a switch that RollForward could not
        // finish still needs its staged files. A non-empty sInTransit likewise protects a set that
        // this process is still staging.
        for (fs::directory_iterator it(GamePath::patchTempAssetsPath(), ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code fileEc;
            fs::remove(it->path(), fileEc);
        }
    }
    CheckSet();
    List();
}

std::string PatchFolder::GetLoadPath(std::string_view pAbNameWithExt) {
    if (!LoadHelper::IsBundleFileName(pAbNameWithExt)) {
        TLogger::Error("T_ASSET=Refused Bundle File Name: \"" + std::string(pAbNameWithExt) + "\"");
        return "";
    }
    if (Contains(pAbNameWithExt)) return GamePath::GetPatchPath(pAbNameWithExt);
    return GamePath::GetInterPath(pAbNameWithExt);
}

bool PatchFolder::Contains(std::string_view pAbNameWithExt) {
    // The data folder moved (a test, a tool): the listing of the old one says nothing here.
    if (sListedFolder != GamePath::patchAssetsPath()) List();
    return sListing.ContainsKey(std::string(pAbNameWithExt));
}

// Compares text only, without normalizing the path. The slash belongs to the prefix, so with the
// folder /d/patch the path /d/patch/a.mn matches, but /d/patch2/a.mn and the bare /d/patch/ do
// not.
bool PatchFolder::IsPatchPath(std::string_view pPath) {
    const std::string folder = GamePath::patchAssetsPath() + "/";
    return pPath.size() > folder.size() && pPath.substr(0, folder.size()) == folder;
}

// The name is checked first because it becomes part of a path. The digest is recorded only after
// the write succeeded, and staging a name again replaces both file and digest. As long as the name
// stays in sInTransit, Rescan leaves the temporary folder alone.
bool PatchFolder::Stage(const std::string& pFileName, const std::string& pBytes, std::string& pError) {
    if (!IsPlainName(pFileName)) {
        pError = "not a bundle file name: \"" + pFileName + "\"";
        return false;
    }
    if (!Eng::AtomicFile::Write(StagedPath(pFileName), pBytes, pError)) return false;
    sInTransit[pFileName] = Eng::Digest::ToHex(
        Eng::Digest::Md5(std::span(reinterpret_cast<const std::uint8_t*>(pBytes.data()), pBytes.size())));
    return true;
}

// An abandoned set has to pass through here, since names left in sInTransit keep Rescan from
// emptying the temporary folder. Removal errors are ignored; a file that stays behind is picked up
// by a later Rescan.
void PatchFolder::DiscardStaged(const std::vector<std::string>& pFileNames) {
    for (const std::string& name : pFileNames) {
        if (!IsPlainName(name)) continue;
        std::error_code ec;
        fs::remove(StagedPath(name), ec);
        sInTransit.erase(name);
    }
}

// Stage each listed bundle before calling this, because RollForward takes a missing staged file
// for one that was already moved. The result is true as soon as the journal is on disk, even if
// the renames then fail; in that case List leaves the listing empty and the built-in bundles serve
// until the switch is finished.
bool PatchFolder::Commit(const std::vector<Entry>& pEntries, bool pWholeSet, const std::string& pVersionFileName,
                         const std::string& pVersionBytes, std::string& pError) {
    // The version file travels with the set: staged first, renamed by the same journal.
    if (!Eng::AtomicFile::Write(StagedPath(pVersionFileName), pVersionBytes, pError)) return false;
    std::string journal = std::string(kJournalHead) + "\n";
    // The entry is taken by value so that its MD5 can be replaced by that of the staged bytes
    // without changing the caller's list.
    for (Entry entry : pEntries) {
        if (auto staged = sInTransit.find(entry.fileName); staged != sInTransit.end()) entry.md5 = staged->second;
        journal += "bundle " + EntryLine(entry) + "\n";
    }
    // pVersionFileName must itself be a bundle file name, as RollForward refuses the journal
    // otherwise. The closing "end" line lets it recognize a journal that was cut short.
    journal += "version " + pVersionFileName + "\n";
    journal += pWholeSet ? "whole\n" : "join\n";
    journal += "end\n";
    std::error_code ec;
    fs::create_directories(GamePath::patchAssetsPath(), ec);
    // The one step that switches: before it the old set stands, after it the new one.
    if (!Eng::AtomicFile::Write(DataPath(kJournalName), journal, pError)) {
        // Only the version file is taken back. The bundles stay staged and in sInTransit, so the
        // caller can commit again or hand them to DiscardStaged.
        std::error_code rmEc;
        fs::remove(StagedPath(pVersionFileName), rmEc);
        return false;
    }
    for (const Entry& entry : pEntries) sInTransit.erase(entry.fileName);
    if (!RollForward()) TLogger::Error("T_UPDATE=the new patch set is committed and will be finished at the next start");
    List();
    return true;
}

// Returns true only when the journal was carried out to the end. A failed move or record write
// returns early and leaves the journal in place, so the next Rescan goes through the same steps
// again.
bool PatchFolder::RollForward() {
    const std::string journalPath = DataPath(kJournalName);
    std::string text, error;
    if (!Eng::AtomicFile::ReadAll(journalPath, text, error)) {
        TLogger::Error("T_ASSET=Patch journal unreadable: " + error);
        return false;
    }
    std::vector<Entry> entries;
    std::string versionName;
    bool complete = false;
    bool wholeSet = true;
    const std::vector<std::string_view> lines = Lines(text);
    bool wellFormed = !lines.empty() && lines.front() == kJournalHead;
    // A line of no known form, a blank one included, invalidates the whole journal, because acting
    // on part of it would mix two sets. Nothing on disk has been touched up to this point.
    for (std::size_t i = 1; wellFormed && i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        Entry entry;
        if (line == "end") complete = true;
        else if (line.starts_with("bundle ") && ParseEntry(line.substr(7), entry)) entries.push_back(std::move(entry));
        else if (line.starts_with("version ") && IsPlainName(line.substr(8))) versionName = std::string(line.substr(8));
        else if (line == "whole" || line == "join") wholeSet = line == "whole";
        else wellFormed = false;
    }
    std::error_code ec;
    if (!wellFormed || !complete || versionName.empty()) {
        // Written atomically, so this is damage from outside: the old set stays.
        TLogger::Error("T_ASSET=Patch journal damaged, the switch is abandoned: " + journalPath);
        std::string asideError;
        // A damaged journal that cannot be renamed is deleted, since one left in place would make
        // CheckSet skip its work and List keep the listing empty at each start.
        if (Eng::AtomicFile::MoveAside(journalPath, asideError).empty()) fs::remove(journalPath, ec);
        return false;
    }
    for (const Entry& entry : entries) sInTransit.erase(entry.fileName);
    const std::string patchDir = GamePath::patchAssetsPath();
    fs::create_directories(patchDir, ec);
    auto move = [&](const std::string& pFrom, const std::string& pTo) {
        std::error_code moveEc;
        if (!fs::exists(pFrom, moveEc)) return true; // moved by an earlier, interrupted run
        fs::rename(pFrom, pTo, moveEc);
        if (moveEc) TLogger::Error("T_ASSET=Patch switch cannot move " + pFrom + " to " + pTo + ": " + moveEc.message());
        return !moveEc;
    };
    for (const Entry& entry : entries)
        if (!move(StagedPath(entry.fileName), GamePath::GetPatchPath(entry.fileName))) return false;
    // The version file moves after the bundles, so it does not announce the new set while some of
    // its bundles are still in the temporary folder.
    if (!move(StagedPath(versionName), DataPath(versionName))) return false;
    // The renames must be durable before the journal goes; otherwise a power loss could keep the
    // journal's removal but lose a rename, with nothing left to repeat it.
    SyncFolder(patchDir);
    SyncFolder(Eng::Paths::persistentDataPath());

    // A joining group keeps the committed entries it does not replace.
    std::vector<Entry> recorded = entries;
    // With a and b committed and a group of b and c joining, the record becomes b, c, a, with the
    // new entry for b. Running this again after a kill reads b, c, a and yields the same record.
    if (!wholeSet) {
        std::vector<Entry> before;
        std::string readError;
        if (fs::exists(DataPath(kSetName), ec) && ReadSet(before, readError))
            for (Entry& old : before)
                if (std::none_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.fileName == old.fileName; }))
                    recorded.push_back(std::move(old));
    }
    std::string record;
    for (const Entry& entry : recorded) record += EntryLine(entry) + "\n";
    if (!Eng::AtomicFile::Write(DataPath(kSetName), record, error)) {
        TLogger::Error("T_ASSET=Patch switch cannot write its set record: " + error);
        return false;
    }
    // Bundles of the old set that the new one does not list fall back to the built-in copies.
    std::set<std::string> listed;
    for (const Entry& entry : entries) listed.insert(entry.fileName);
    // For a joining group wholeSet is false, so the loop ends before its first step and nothing is
    // removed. The name test also spares files that were moved aside, as their names no longer end
    // in ".mn".
    for (fs::directory_iterator it(patchDir, ec), end; wholeSet && !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fileEc;
        if (LoadHelper::IsBundleFileName(name) && !listed.contains(name)) fs::remove(it->path(), fileEc);
    }
    SyncFolder(patchDir);
    // The journal goes last, after the removals are synced, so a kill at an earlier step still
    // finds it and repeats the work.
    fs::remove(journalPath, ec);
    SyncFolder(Eng::Paths::persistentDataPath());
    return true;
}

// With a set record, each listed file must exist and match, and files the record does not list are
// not examined. Without one, only the shape of each bundle is tested. Either way the first bad
// bundle ends the check, because SetAside has by then dropped the rest of the set.
void PatchFolder::CheckSet() {
    std::error_code ec;
    const std::string patchDir = GamePath::patchAssetsPath();
    if (!fs::is_directory(patchDir, ec)) return;
    if (fs::exists(DataPath(kJournalName), ec)) return; // an unfinished switch: checked once it is done
    if (fs::exists(DataPath(kSetName), ec)) {
        std::vector<Entry> entries;
        std::string error;
        if (!ReadSet(entries, error)) {
            TLogger::Error("T_ASSET=Patch set record unreadable (" + error + "); the built-in bundles are used");
            std::string asideError;
            (void)Eng::AtomicFile::MoveAside(DataPath(kSetName), asideError);
            DropSet("");
            return;
        }
        for (const Entry& entry : entries) {
            if (const std::string why = CheckAgainst(entry); !why.empty()) {
                SetAside(entry.fileName, why);
                return;
            }
        }
        return;
    }
    // Patch files without a set record (written by hand or by an older build): each must at least
    // be a whole bundle by its own table.
    std::vector<std::string> names;
    // The names are collected before checking because SetAside changes the folder, which must not
    // happen in the middle of this iteration. Sorting makes the bundle that gets reported
    // independent of the file system's order.
    for (fs::directory_iterator it(patchDir, ec), end; !ec && it != end; it.increment(ec))
        if (LoadHelper::IsBundleFileName(it->path().filename().string())) names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (const std::string why = CheckBundleShape(GamePath::GetPatchPath(name)); !why.empty()) {
            SetAside(name, why);
            return;
        }
    }
}

// Also handles a bundle that is already missing: there is nothing to move, but the set is dropped
// all the same. List runs last, so the next GetLoadPath no longer relies on the old listing.
void PatchFolder::SetAside(const std::string& pAbNameWithExt, const std::string& pReason) {
    if (!LoadHelper::IsBundleFileName(pAbNameWithExt)) return;
    const std::string path = GamePath::GetPatchPath(pAbNameWithExt);
    std::error_code ec;
    std::string where = "it is gone";
    if (fs::exists(path, ec)) {
        std::string error;
        const std::string aside = Eng::AtomicFile::MoveAside(path, error);
        where = aside.empty() ? error : "moved aside as " + aside;
        // When renaming fails the file is deleted, so that List does not pick it up again under
        // its bundle name.
        if (aside.empty()) fs::remove(path, ec);
    }
    TLogger::Error("T_ASSET=Patch bundle " + pAbNameWithExt + " cannot be used (" + pReason + "); " + where +
                   "; the game uses the built-in bundles until the next update fetches them again");
    DropSet(pAbNameWithExt);
    List();
}

// pExcept names the bundle that SetAside has just dealt with. The listing is not refreshed here;
// SetAside does that itself, and after CheckSet it is Rescan that does.
void PatchFolder::DropSet(const std::string& pExcept) {
    std::error_code ec;
    // The rest of the set would not match the built-in copy that takes the bad bundle's place.
    for (fs::directory_iterator it(GamePath::patchAssetsPath(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fileEc;
        if (name != pExcept && LoadHelper::IsBundleFileName(name)) fs::remove(it->path(), fileEc);
    }
    // If the record stayed, the next CheckSet would find its files missing and report the same set
    // as bad once more.
    fs::remove(DataPath(kSetName), ec);
    // With the local version file gone, the next update counts every bundle as changed.
    fs::remove(DataPath(LocalVersionName()), ec);
    SyncFolder(GamePath::patchAssetsPath());
    SyncFolder(Eng::Paths::persistentDataPath());
}

void PatchFolder::List() {
    // The listing is what the folder holds now: files deleted since the last look are forgotten.
    sListing.Clear();
    // Set before the early returns below, so that Contains does not list the folder again on each
    // lookup when the listing stays empty.
    sListedFolder = GamePath::patchAssetsPath();
    const fs::path folder = sListedFolder;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) TLogger::Error("T_ASSET=Patch Folder Not Created: " + folder.string() + " (" + ec.message() + ")");
        return;
    }
    // A switch that could not be finished leaves the folder between two sets: none of it is used.
    if (fs::exists(DataPath(kJournalName), ec)) {
        TLogger::Error("T_ASSET=Patch switch unfinished (see above): the built-in bundles are used until it can be finished");
        return;
    }
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const std::string name = it->path().filename().string();
        if (LoadHelper::IsBundleFileName(name)) sListing.Set(name, true);
    }
    if (ec) TLogger::Error("T_ASSET=Patch Folder Not Read: " + folder.string() + " (" + ec.message() + ")");
}

} // namespace Lorq
