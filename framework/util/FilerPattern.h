#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Lorq {

// File-name suffixes separated by '|' (".jss|.json"). Empty suffixes are dropped, so an empty
// pattern matches nothing rather than every file.
class FilerPattern {
public:
    explicit FilerPattern(std::string_view pPattern);
    bool Contains(std::string_view pText) const;
    int count() const { return mCount; }

private:
    std::vector<std::string> mAllPattern;
    int mCount = 0;
};

} // namespace Lorq
