#pragma once
#include "engine/ui/RawImage.h"

namespace Lorq {

// The framework's raw image (a texture or a render texture such as a video's target).
class URawImage : public Eng::RawImage {
public:
    const char* TypeName() const override { return "URawImage"; }
};

} // namespace Lorq
