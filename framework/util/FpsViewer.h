#pragma once
#include "engine/core/Component.h"

namespace Lorq {

// Debug frame-rate meter on the root object: a smoothed frames-per-second figure.
class FpsViewer : public Eng::Component {
public:
    const char* TypeName() const override { return "FpsViewer"; }
    void Update() override;
    float fps() const { return mFps; }

private:
    float mFps = 0;
};

} // namespace Lorq
