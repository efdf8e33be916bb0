#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "framework/base/ExList.h"
#include "framework/persistence/FileSaver.h"

namespace Lorq {

// Local position, rotation (x, y, z; w is not stored) and scale of a list of transforms, as
// little-endian binary: a 32-bit count, then nine 32-bit floats per transform. The values are
// taken on the main thread; only the bytes go to the worker.
class TransformSaver : public FileSaver {
public:
    static constexpr int kRecordSize = 9 * 4;

    using FileSaver::FileSaver;

    ExList<Eng::Handle<Eng::Transform>> mAllData; // the transforms to save
    int mCount = 0;                               // the count read from the file

    // Remembers pData for saving and returns the records of the file, in file order (empty
    // without a file; an unreadable file is moved aside). Nothing is applied to the transforms.
    ExList<SaverTranformData> Load(const ExList<Eng::Transform*>& pData);

    void SaveImmediately() override;
    void SaveImmediatelyInMain() override;

protected:
    std::string MakeSaveBytes() override;
    bool holdsData() const override { return false; }

private:
    static void WriteTrasform(std::string& pWriter, const Eng::Transform* pTransform);
    static SaverTranformData ReadTrasformData(const std::string& pReader, std::size_t pOffset);
};

} // namespace Lorq
