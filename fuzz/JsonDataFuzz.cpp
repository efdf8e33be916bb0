// Eng::Json reading plain data objects (preferences, saves, templates, scenes): any text either
// reads or raises JsonError, and whatever reads and writes back reads again to the same text.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "fuzz/FuzzHost.h"

namespace {

// Nested record used by Doc both alone and in a list, so objects inside objects and arrays are
// covered.
struct Inner {
    std::int64_t all = 0;
    unsigned int count = 0;
    double ratio = 0;
};
ENG_JSON_FIELDS(Inner, all, count, ratio)

struct Doc {
    // The fields mix narrow and wide integers, floats, text, lists and a map, and each has a
    // default for a document that leaves it out.
    int small = 0;
    std::uint8_t tiny = 0;
    float scale = 1;
    bool flag = false;
    std::string name;
    std::vector<float> floats;
    std::vector<std::int64_t> longs;
    std::map<std::string, int> byName;
    std::vector<Inner> items;
    Inner one;
};
ENG_JSON_FIELDS(Doc, small, tiny, scale, flag, name, floats, longs, byName, items, one)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize) {
    const std::string_view text(reinterpret_cast<const char*>(pData), pSize);
    Doc doc;
    try {
        Eng::Json::FromText(text, doc);
    } catch (const Eng::JsonError&) {
        // Refused input is a valid outcome; from here on, any JsonError from the first write or
        // the second read is a finding.
        return 0;
    }
    std::string written;
    try {
        written = Eng::Json::ToText(doc);
    } catch (const Eng::JsonError&) {
        LorqFuzz::Require(false, "a document that read could not be written");
    }
    Doc again;
    try {
        Eng::Json::FromText(written, again);
    } catch (const Eng::JsonError&) {
        LorqFuzz::Require(false, "a written document did not read back");
    }
    // The texts are compared rather than the input, whose spacing or key order may differ from
    // what the writer produces.
    LorqFuzz::Require(Eng::Json::ToText(again) == written, "a round trip changed the document");
    return 0;
}
