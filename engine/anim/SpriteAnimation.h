#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/SpriteClip.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Eng {

class SpriteRenderer;

// Plays named frame animations on numbered tracks, as a skeletal animation player does: set an
// animation on a track (once or looping), learn when it completes, set the empty animation or
// clear the track. Time is scaled game time, advanced in Update.
//
// The frames show through a SpriteRenderer: the one on this object, or on the child that
// rendererPath names. While a track plays a clip with sprites, the renderer shows that clip's
// current frame; when nothing plays, it shows the sprite it had before the first play (often
// none), so an ended burst leaves nothing behind.
class SpriteAnimation : public Component {
public:
    using CompleteCallback = std::function<void(TrackEntry&)>;
    static constexpr int kMaxTracks = 4;

    const char* TypeName() const override { return "SpriteAnimation"; }

    // Adds or replaces a clip by name.
    void AddClip(SpriteClip pClip);
    const SpriteClip* FindClip(const std::string& pName) const;
    const std::vector<SpriteClip>& clips() const { return mClips; }

    // Starts pName on pTrack from its first frame. Null (with an error line) for an unknown
    // animation or track.
    TrackEntry* SetAnimation(int pTrack, const std::string& pName, bool pLoop);
    // Replaces the track's animation by the empty one (pMixDuration is accepted for the skeletal
    // player's signature; frame animations cut at once).
    TrackEntry* SetEmptyAnimation(int pTrack, float pMixDuration);
    void ClearTrack(int pTrack);
    void ClearTracks();
    // The track's entry, or null when nothing plays on it.
    TrackEntry* GetCurrent(int pTrack);

    // Called when an animation completes: once for a single play, at the end of each loop for a
    // looping one. The handler may set, empty or clear tracks, or disable the object.
    CompleteCallback Complete;

    // The sprite of the frame shown on the lowest playing track, or null.
    const Sprite* currentSprite() const;

    // Path of the renderer's object below this one; empty: this object.
    std::string rendererPath;
    // The renderer that shows the frames, or null when there is none.
    SpriteRenderer* renderer();

    void Update() override;
    std::shared_ptr<Component> Clone() const override;

    // Registers "SpriteAnimation" for object templates:
    //   { "type": "SpriteAnimation", "renderer": "",
    //     "clips": [ { "name": "boom", "fps": 30, "sprites": ["Thing/fruit:boom-0", "Thing/fruit:boom-1"] } ] }
    // "frames" defaults to the number of sprites (1 without any); with sprites it must match.
    // Sprite names resolve as the SpriteRenderer's do; a missing one is logged and shows nothing.
    static void RegisterComponent();

private:
    bool ValidTrack(int pTrack) const;
    const std::shared_ptr<Sprite>* CurrentFrame() const;
    // Puts the current frame (or the rest sprite) on the renderer.
    void ShowFrame();

    std::vector<SpriteClip> mClips;
    TrackEntry mTracks[kMaxTracks];
    Handle<Component> mRenderer;
    bool mHasRest = false;
    std::shared_ptr<Sprite> mRestSprite; // the renderer's sprite before the first frame shown
};

} // namespace Eng
