/*
 * Plays frame clips on a small fixed set of tracks and puts the resulting sprite on a
 * SpriteRenderer. Setting, emptying or clearing a track rewrites its slot and refreshes the
 * renderer at once; Update then advances the playing slots, reports completions and refreshes
 * again. The track slots hold raw pointers into the component's own clip list, so changes to that
 * list have to keep them in step. The renderer is looked up on first use, and its own sprite is
 * remembered so it can come back when no track has a frame to show.
 */
#include "engine/anim/SpriteAnimation.h"

#include <cmath>
#include <stdexcept>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/UIComponents.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Eng {

namespace {
// Outlives every entry, so animationName can return a reference even when there is no clip.
const std::string kEmptyName;
}

const std::string& TrackEntry::animationName() const { return mClip ? mClip->name : kEmptyName; }
float TrackEntry::duration() const { return mClip ? mClip->duration() : 0; }

// Looping time wraps and single-play time stops at the duration. With 4 frames at 10 fps (0.4 s)
// and 0.95 s played, a loop wraps to 0.15 s and gives frame 1. A single play is held at 0.4 s,
// which works out as frame 4, and the final cap brings it back to 3.
int TrackEntry::frame() const {
    if (!mClip || mClip->frameCount <= 0) return 0;
    const float d = mClip->duration();
    const float t = mLoop && d > 0 ? std::fmod(mTime, d) : std::min(mTime, d);
    return std::min(static_cast<int>(t * mClip->frameRate), mClip->frameCount - 1);
}

void SpriteAnimation::AddClip(SpriteClip pClip) {
    for (SpriteClip& c : mClips)
        if (c.name == pClip.name) {
            // Overwriting in place keeps the clip's address, so a track playing it carries on at
            // its current time with the new frames.
            c = std::move(pClip);
            return;
        }
    // Entries point into the list: adding a clip restarts nothing but must not move them.
    std::string playing[kMaxTracks];
    // The names are copied out before the push, because growing the vector can move the clips and
    // leave mClip dangling.
    for (int i = 0; i < kMaxTracks; ++i)
        if (mTracks[i].mClip) playing[i] = mTracks[i].mClip->name;
    mClips.push_back(std::move(pClip));
    for (int i = 0; i < kMaxTracks; ++i)
        if (!playing[i].empty()) mTracks[i].mClip = FindClip(playing[i]);
}

const SpriteClip* SpriteAnimation::FindClip(const std::string& pName) const {
    for (const SpriteClip& c : mClips)
        if (c.name == pName) return &c;
    return nullptr;
}

bool SpriteAnimation::ValidTrack(int pTrack) const {
    if (pTrack >= 0 && pTrack < kMaxTracks) return true;
    Log::Error("SpriteAnimation: no track " + std::to_string(pTrack));
    return false;
}

TrackEntry* SpriteAnimation::SetAnimation(int pTrack, const std::string& pName, bool pLoop) {
    if (!ValidTrack(pTrack)) return nullptr;
    // Looked up before the slot is touched, so an unknown name leaves the track playing what it
    // had.
    const SpriteClip* clip = FindClip(pName);
    if (!clip) {
        Log::Error("SpriteAnimation on '" + (gameObject() ? gameObject()->name : std::string()) + "': no animation \"" + pName + "\"");
        return nullptr;
    }
    TrackEntry& e = mTracks[pTrack];
    // A fresh entry zeroes time and completions, so setting the name already playing restarts it.
    e = TrackEntry();
    e.mTrack = pTrack;
    e.mClip = clip;
    e.mLoop = pLoop;
    e.mActive = true;
    ShowFrame();
    return &e;
}

TrackEntry* SpriteAnimation::SetEmptyAnimation(int pTrack, float /*pMixDuration*/) {
    if (!ValidTrack(pTrack)) return nullptr;
    TrackEntry& e = mTracks[pTrack];
    e = TrackEntry();
    e.mTrack = pTrack;
    // Active without a clip: GetCurrent returns the entry, while Update and CurrentFrame pass over
    // it.
    e.mActive = true;
    ShowFrame();
    return &e;
}

void SpriteAnimation::ClearTrack(int pTrack) {
    if (!ValidTrack(pTrack)) return;
    mTracks[pTrack] = TrackEntry();
    ShowFrame();
}

void SpriteAnimation::ClearTracks() {
    for (TrackEntry& e : mTracks) e = TrackEntry();
    ShowFrame();
}

// A finished single play is still returned, since its slot stays active until it is set again or
// cleared. An index out of range gives null without an error line.
TrackEntry* SpriteAnimation::GetCurrent(int pTrack) {
    if (pTrack < 0 || pTrack >= kMaxTracks || !mTracks[pTrack].mActive) return nullptr;
    return &mTracks[pTrack];
}

// The lowest track whose clip has sprites wins; a clip without sprites lets a higher track show.
// The result points into the clip's sprite list. Null means no track has a frame, whereas a
// pointer to an empty sprite is a real frame that shows nothing.
const std::shared_ptr<Sprite>* SpriteAnimation::CurrentFrame() const {
    for (const TrackEntry& e : mTracks) {
        if (!e.mActive || !e.mClip || e.mClip->sprites.empty()) continue;
        const int f = e.frame();
        if (f < static_cast<int>(e.mClip->sprites.size())) return &e.mClip->sprites[f];
    }
    return nullptr;
}

const Sprite* SpriteAnimation::currentSprite() const {
    const std::shared_ptr<Sprite>* frame = CurrentFrame();
    return frame ? frame->get() : nullptr;
}

SpriteRenderer* SpriteAnimation::renderer() {
    // While the handle still yields a renderer it is reused, so a later change of rendererPath has
    // no effect until it stops doing so.
    if (auto* r = static_cast<SpriteRenderer*>(mRenderer.Get())) return r;
    GameObject* go = gameObject();
    if (!go) return nullptr;
    Transform* at = rendererPath.empty() ? go->transform() : go->transform()->Find(rendererPath);
    std::shared_ptr<SpriteRenderer> r = at ? at->gameObject()->GetComponentShared<SpriteRenderer>() : nullptr;
    if (!r) return nullptr;
    mRenderer = Handle<Component>(std::static_pointer_cast<Component>(r));
    // A newly found renderer has a sprite of its own, which ShowFrame must record before covering
    // it.
    mHasRest = false;
    return r.get();
}

void SpriteAnimation::ShowFrame() {
    SpriteRenderer* r = renderer();
    if (!r) return;
    const std::shared_ptr<Sprite>* frame = CurrentFrame();
    if (!mHasRest) {
        if (!frame) return; // nothing shown yet: the renderer keeps its own sprite
        mHasRest = true;
        mRestSprite = r->sprite;
    }
    const std::shared_ptr<Sprite>& show = frame ? *frame : mRestSprite;
    if (r->sprite != show) r->sprite = show;
}

void SpriteAnimation::Update() {
    const float dt = Time::deltaTime();
    for (TrackEntry& e : mTracks) {
        if (!e.mActive || !e.mClip || (!e.mLoop && e.mCompletions > 0)) continue; // a finished play holds its last frame
        const float d = e.mClip->duration();
        const float before = e.mTime;
        e.mTime += dt;
        // A loop completes when the step crosses a multiple of the duration. Several crossings in
        // one step count once: with d 0.5, going from 0.4 to 1.6 raises the floor from 0 to 3 and
        // calls Complete one time.
        const bool completed = e.mLoop ? d > 0 && std::floor(e.mTime / d) > std::floor(before / d) : e.mTime >= d;
        if (!completed) continue;
        // Counted before the call, so the handler sees isComplete as true. The handler may refill
        // this slot, so the entry isn't read again afterwards.
        ++e.mCompletions;
        if (Complete) Complete(e);
        if (!isActiveAndEnabled()) return; // the handler switched the object off
    }
    ShowFrame();
}

// Playback isn't copied, because the entries point into this object's clip list. The copy starts
// with nothing playing and no Complete handler, and looks up its own renderer; the sprites
// themselves are shared.
std::shared_ptr<Component> SpriteAnimation::Clone() const {
    auto copy = std::make_shared<SpriteAnimation>();
    copy->mClips = mClips;
    copy->rendererPath = rendererPath;
    return copy;
}

void SpriteAnimation::RegisterComponent() {
    using Json = ComponentRegistry::Json;
    ComponentRegistry::Register<SpriteAnimation>("SpriteAnimation", [](SpriteAnimation& a, const Json& j) {
        if (auto path = j.find("renderer"); path != j.end()) {
            if (!path->is_string()) throw std::runtime_error("\"renderer\" must be a path");
            a.rendererPath = path->get<std::string>();
        }
        auto clips = j.find("clips");
        if (clips == j.end()) return;
        if (!clips->is_array()) throw std::runtime_error("\"clips\" must be a list");
        for (const Json& c : *clips) {
            if (!c.is_object()) throw std::runtime_error("\"clips\" must be a list of clips");
            SpriteClip clip;
            // Types are checked ahead of value(), which would otherwise throw the JSON library's
            // own error instead of this message.
            if (auto n = c.find("name"); n != c.end() && !n->is_string()) throw std::runtime_error("a clip's \"name\" must be text");
            clip.name = c.value("name", std::string());
            const auto sprites = c.find("sprites");
            if (sprites != c.end() && !sprites->is_array()) throw std::runtime_error("\"sprites\" must be a list of sprite names");
            const int named = sprites != c.end() ? static_cast<int>(sprites->size()) : 0;
            if (auto f = c.find("frames"); f != c.end() && !f->is_number_integer())
                throw std::runtime_error("a clip's \"frames\" must be a whole number");
            if (auto f = c.find("fps"); f != c.end() && !f->is_number()) throw std::runtime_error("a clip's \"fps\" must be a number");
            // Three sprites and no "frames" give 3 frames; with neither, the clip has 1.
            clip.frameCount = c.value("frames", named > 0 ? named : 1);
            clip.frameRate = c.value("fps", 30.0f);
            if (clip.name.empty() || clip.frameCount <= 0 || !(clip.frameRate > 0))
                throw std::runtime_error("a clip needs a name, frames above 0 and fps above 0");
            // Keeps a clip at either no sprites or one per frame, so a frame number can index the
            // list directly.
            if (named > 0 && named != clip.frameCount)
                throw std::runtime_error("clip \"" + clip.name + "\" has " + std::to_string(clip.frameCount) + " frames but " +
                                         std::to_string(named) + " sprites");
            for (int i = 0; i < named; ++i) {
                const Json& name = (*sprites)[static_cast<std::size_t>(i)];
                if (!name.is_string()) throw std::runtime_error("\"sprites\" must be a list of sprite names");
                clip.sprites.push_back(UIComponents::FindSprite(name.get<std::string>()));
            }
            // When two clips share a name, the later one takes over the earlier one's place.
            a.AddClip(std::move(clip));
        }
    });
}

} // namespace Eng
