/*
 * Abstract interface that lets callers read a sound's settings and change its volume and looping
 * without knowing the class behind it.
 */
#pragma once
#include <string>

#include "framework/resources/AssetSubType.h"
#include "framework/sound/SoundType.h"

namespace Lorq {

// The read side of a sound player.
class ISoundData {
public:
    virtual ~ISoundData() = default;
    virtual float Volumn() const = 0;
    virtual void SetVolumn(float pVolume) = 0;
    virtual bool Loop() const = 0;
    virtual void SetLoop(bool pLoop) = 0;
    virtual Lorq::SoundPlayMode PlayMode() const = 0;
    // Qualified because the method's name hides the type inside the class.
    virtual Lorq::SoundType SoundType() const = 0;
    virtual Lorq::AssetSubType AssetSubType() const = 0;
    virtual const std::string& Name() const = 0;
};

} // namespace Lorq
