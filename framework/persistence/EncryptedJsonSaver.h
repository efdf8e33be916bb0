#pragma once
#include "framework/persistence/FileSaver.h"

namespace Lorq {

// The same JSON as FileSaver, every byte XOR-ed with the save key (MixKeys' saveFileKey, a
// setting that is never logged). No header, length or marker.
class EncryptedJsonSaver : public FileSaver {
public:
    using FileSaver::FileSaver;

    std::string LoadImmediately() override;

protected:
    std::string MakeSaveBytes() override;
};

} // namespace Lorq
