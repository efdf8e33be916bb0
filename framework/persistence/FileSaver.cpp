/*
 * Moves one save object between memory and its file. Saving turns the object into bytes on the
 * calling thread and passes them to the writer for this path, which writes in a worker or at once.
 * Loading reads the whole file as text, sets an unreadable file aside, and then runs the object's
 * hooks. Serialising relies on the converter that Load installs along with the data.
 */
#include "framework/persistence/FileSaver.h"
#include "engine/base/AtomicFile.h"

#include <filesystem>

#include "framework/persistence/BoardUtil.h"
#include "framework/persistence/SaverManager.h"

namespace Lorq {

// mFilePath is declared before mFileName and so is initialised first; with the members reordered,
// GetDestPath would read a name already moved from.
FileSaver::FileSaver(std::string pFileName) : mFilePath(GetDestPath(pFileName)), mFileName(std::move(pFileName)) {
    mWriter = SaveFileWriter::ForPath(mFilePath);
}

std::string FileSaver::GetDestPath(const std::string& pBaseFileName) {
    const std::string folder = SaverManager::savePath();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        // A failure is only logged and the path is still returned; the trouble then shows when the
        // file is written.
        if (ec) TLogger::Error("Cannot create the save folder " + folder + ": " + ec.message());
    }
    return folder + "/" + pBaseFileName + ".jss";
}

void FileSaver::Checker() {
    // While a write is under way the save stays dirty, and a later check picks it up.
    if (mWriter->isDirty() && !mWriter->busy()) SaveImmediately();
}

std::string FileSaver::MakeSaveBytes() { return mToText ? mToText(*mCurData) : std::string(); }

void FileSaver::SaveImmediately() {
    // Without loaded data nothing is written, so saving before Load cannot replace the file with
    // an empty one.
    std::string bytes;
    if (mCurData && MakeBytesOrKeepFile(bytes)) mWriter->WriteInWorker(std::move(bytes));
}

void FileSaver::SaveImmediatelyInMain() {
    std::string bytes;
    if (mCurData && MakeBytesOrKeepFile(bytes)) mWriter->WriteNow(std::move(bytes));
}

// Data that cannot be written as readable JSON (a non-finite number) leaves the stored file as it is.
bool FileSaver::MakeBytesOrKeepFile(std::string& pBytes) {
    try {
        pBytes = MakeSaveBytes();
        return true;
    } catch (const Eng::JsonError& e) {
        TLogger::Error("Save '" + mFileName + "' not written, the stored file is kept: " + e.what());
        return false;
    }
}

std::string FileSaver::LoadImmediately() {
    std::string text, error;
    // Load catches this exception and sets the file aside.
    if (!Eng::AtomicFile::ReadAll(mFilePath, text, error)) TLogger::ToEx(error);
    return text;
}

bool FileSaver::FileExists() const {
    std::error_code ec;
    return std::filesystem::exists(mFilePath, ec);
}

void FileSaver::SetAside() {
    std::string error;
    const std::string aside = Eng::AtomicFile::MoveAside(mFilePath, error);
    if (aside.empty()) {
        // The file could not be moved, so writing is blocked: Load saves a fresh object right
        // after this, which would overwrite the only copy.
        mWriter->Block();
        TLogger::Error("Save file " + mFilePath + " cannot be read and " + error + "; it is left as it is and this save is not written.");
    } else {
        TLogger::Error("Save file " + mFilePath + " cannot be read; it is kept as " + aside + " and a fresh save takes its place.");
    }
}

// The new-player and new-day answers are fixed for the process, so each save loaded in it gets the
// same hooks, in this order.
void FileSaver::AfterLoad() {
    mCurData->OnEachLoaded();
    if (BoardUtil::isNewPlayer()) mCurData->OnNewPlayer();
    if (BoardUtil::isNewDay()) mCurData->OnNewDay();
}

void FileSaver::Delete() {
    // Pending writes go first, or one could bring the file back after its removal.
    mWriter->CancelAndForget();
    std::error_code ec;
    std::filesystem::remove(mFilePath, ec);
    // Removing a file that does not exist is no error, so it lifts the block too. After a real
    // failure the block stays as it was.
    if (ec) TLogger::Error("Cannot delete the save file " + mFilePath + ": " + ec.message());
    else mWriter->Unblock();
}

void FileSaver::InitData() {
    if (mCurData) mCurData->OnFirstBorn();
}

} // namespace Lorq
