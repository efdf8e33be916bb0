#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/ExDictionary.h"

namespace Lorq {

// The patch folder and the one answer to "where is this bundle": the patch copy when the
// committed patch set holds it, else the built-in file.
//
// A new set never changes the folder file by file. Its bundles are staged in the patch temporary
// folder (each flushed to disk); then a journal naming the whole set is written atomically and
// rolled forward: every staged file is renamed into the patch folder, the set record and the
// local version file are replaced, bundles of the old set that the new one does not list are
// removed, and the journal goes. A kill before the journal exists leaves the old set; a kill after
// it is finished by the next start (Rescan), so a start always sees one whole set.
//
// At every rescan each patch bundle is checked (against the set record's size and MD5, or at least
// its own table); a bundle that fails, or that fails to open later, is moved aside as
// "<file>.corrupt-<UTC time>" and its whole set is dropped, so the game runs on the built-in set
// until the next update fetches it again. Main thread only.
class PatchFolder {
public:
    struct Entry {
        std::string fileName; // bundle file name with extension
        std::string md5;      // lower-case hex
        std::int64_t size = 0;
    };

    static constexpr const char* kJournalName = "respatch.journal";
    static constexpr const char* kSetName = "respatch.set";

    // Finishes a pending switch, checks the committed set and lists the folder again.
    static void Rescan();
    // The patch copy when the listing holds it, else the built-in file; "" (logged) for a name
    // that is not a bundle file name.
    static std::string GetLoadPath(std::string_view pAbNameWithExt);
    static bool Contains(std::string_view pAbNameWithExt);
    static const ExDictionary<std::string, bool>& listing() { return sListing; }

    // Writes one bundle of a set in transit to the temporary folder, flushed to disk.
    [[nodiscard]] static bool Stage(const std::string& pFileName, const std::string& pBytes, std::string& pError);
    // Forgets staged files of a set that will not be committed.
    static void DiscardStaged(const std::vector<std::string>& pFileNames);
    // Switches to the staged bundles in one step (see above); pVersionFileName/pVersionBytes
    // become the local version file. pWholeSet: the entries are the whole new set (patch bundles
    // they do not list go); otherwise they join the committed set (a lazy update's group).
    // False (with pError) when the journal cannot be written: nothing changed then.
    [[nodiscard]] static bool Commit(const std::vector<Entry>& pEntries, bool pWholeSet, const std::string& pVersionFileName,
                                     const std::string& pVersionBytes, std::string& pError);
    // A patch bundle that cannot be used: moved aside, logged once, and its set dropped.
    static void SetAside(const std::string& pAbNameWithExt, const std::string& pReason);
    // Whether pPath is this folder's copy of a bundle (so a failure there can fall back).
    static bool IsPatchPath(std::string_view pPath);

private:
    static bool RollForward();
    static void CheckSet();
    static void DropSet(const std::string& pExcept);
    static void List();

    static inline ExDictionary<std::string, bool> sListing;
    static inline std::string sListedFolder;
};

} // namespace Lorq
