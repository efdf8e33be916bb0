/*
 * Writes the local position, rotation and scale of a list of transforms as fixed-size binary
 * records and reads such records back. Load has to come first: it fills the handle list from which
 * both save methods build their bytes, and while that list is empty neither of them writes.
 * Writing and reading share one field order, so a change on one side needs the same change on the
 * other and in kRecordSize.
 */
#include "framework/persistence/TransformSaver.h"
#include "engine/base/AtomicFile.h"

#include <bit>
#include <cstdint>
#include <filesystem>

namespace Lorq {

namespace {

// Shifting puts the low byte first whatever the byte order of the machine: 258 (0x0102) becomes 02
// 01 00 00.
void PutU32(std::string& pOut, std::uint32_t pValue) {
    for (int i = 0; i < 4; ++i) pOut.push_back(static_cast<char>((pValue >> (8 * i)) & 0xFF));
}

std::uint32_t GetU32(const std::string& pIn, std::size_t pOffset) {
    std::uint32_t value = 0;
    // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended into
    // the higher bits. The caller guarantees that pOffset + 3 lies inside pIn.
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(static_cast<unsigned char>(pIn[pOffset + i])) << (8 * i);
    return value;
}

void PutFloat(std::string& pOut, float pValue) { PutU32(pOut, std::bit_cast<std::uint32_t>(pValue)); }
float GetFloat(const std::string& pIn, std::size_t pOffset) { return std::bit_cast<float>(GetU32(pIn, pOffset)); }

} // namespace

ExList<SaverTranformData> TransformSaver::Load(const ExList<Eng::Transform*>& pData) {
    mAllData.Clear();
    // A null entry becomes an empty handle instead of being skipped, so index i here stays index i
    // of pData.
    for (Eng::Transform* t : pData)
        mAllData.Add(t ? Eng::Handle<Eng::Transform>(std::static_pointer_cast<Eng::Transform>(t->weak_from_this().lock()))
                       : Eng::Handle<Eng::Transform>());
    ExList<SaverTranformData> out;
    mCount = 0;
    std::error_code ec;
    if (!std::filesystem::exists(mFilePath, ec)) return out;
    mWriter->WaitIdle();
    std::string bytes, error;
    if (!Eng::AtomicFile::ReadAll(mFilePath, bytes, error)) {
        TLogger::Error("Transform save " + mFileName + ": " + error);
        SetAside();
        return out;
    }
    // A file too short for the count gives -1 and ends in the malformed branch, as does a stored
    // count with its top bit set. The 64-bit type keeps the multiplication below from overflowing.
    // Two records need 4 + 2 * 36 = 76 bytes; extra bytes at the end are ignored.
    const std::int64_t count = bytes.size() >= 4 ? static_cast<std::int32_t>(GetU32(bytes, 0)) : -1;
    if (count < 0 || static_cast<std::int64_t>(bytes.size()) < 4 + count * kRecordSize) {
        TLogger::Error("Transform save " + mFileName + " is truncated or malformed (" + std::to_string(bytes.size()) + " bytes).");
        SetAside();
        return out;
    }
    mCount = static_cast<int>(count);
    for (int i = 0; i < mCount; ++i) out.Add(ReadTrasformData(bytes, 4 + static_cast<std::size_t>(i) * kRecordSize));
    return out;
}

void TransformSaver::SaveImmediately() {
    if (!mAllData.Empty()) mWriter->WriteInWorker(MakeSaveBytes());
}

// Also at quit, so the transforms moved since the last pause are kept.
void TransformSaver::SaveImmediatelyInMain() {
    if (!mAllData.Empty()) mWriter->WriteNow(MakeSaveBytes());
}

std::string TransformSaver::MakeSaveBytes() {
    std::string bytes;
    bytes.reserve(4 + static_cast<std::size_t>(mAllData.Count()) * kRecordSize);
    PutU32(bytes, static_cast<std::uint32_t>(mAllData.Count()));
    for (const auto& handle : mAllData) WriteTrasform(bytes, handle.Get());
    return bytes;
}

// A destroyed transform keeps its place in the list with default values, so the records still
// line up with the caller's list.
void TransformSaver::WriteTrasform(std::string& pWriter, const Eng::Transform* pTransform) {
    const Eng::Vector3 position = pTransform ? pTransform->localPosition() : Eng::Vector3{};
    const Eng::Quaternion rotation = pTransform ? pTransform->localRotation() : Eng::Quaternion::identity();
    const Eng::Vector3 scale = pTransform ? pTransform->localScale() : Eng::Vector3::one();
    for (float v : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, scale.x, scale.y, scale.z})
        PutFloat(pWriter, v);
}

SaverTranformData TransformSaver::ReadTrasformData(const std::string& pReader, std::size_t pOffset) {
    SaverTranformData data;
    float v[9];
    for (int i = 0; i < 9; ++i) v[i] = GetFloat(pReader, pOffset + static_cast<std::size_t>(i) * 4);
    data.postion = {v[0], v[1], v[2]};
    data.rotation = {v[3], v[4], v[5]};
    data.scale = {v[6], v[7], v[8]};
    return data;
}

} // namespace Lorq
