#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "framework/base/ExList.h"

namespace Lorq {

// Debug overlay data: the most recent error lines, with where and how to show them.
class ExceptionLogWatcher : public Eng::Component {
public:
    const char* TypeName() const override { return "ExceptionLogWatcher"; }

    static constexpr int kMaxLines = 20;

    Eng::Vector2 position{10, 10};
    int fontSize = 18;
    Eng::Color textColor{1, 0.3f, 0.3f, 1};

    // Keeps the newest kMaxLines lines.
    void Add(const std::string& pLine);
    const ExList<std::string>& lines() const { return mLines; }

private:
    ExList<std::string> mLines;
};

// Placeholder for console commands typed into a debug build.
class TCmdDebugger {};

} // namespace Lorq
