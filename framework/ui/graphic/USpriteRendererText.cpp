/*
 * Shows a number by giving each character one child, matched by child index. SetText checks the
 * text, brings the children up to its length, then makes two passes: the first sets sprites and
 * measures them, the second places them, since centring needs the full width first. Widths are
 * summed in pixels and laid out at 0.01 world units a pixel. Any child of this object counts as a
 * character slot.
 */
#include "framework/ui/graphic/USpriteRendererText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/util/TransUtil.h"

namespace Lorq {

void USpriteRendererText::Awake() { mTargetRenderer = gameObject()->GetComponent<Eng::SpriteRenderer>(); }

std::shared_ptr<Eng::Sprite> USpriteRendererText::SpriteOf(char pChar) const {
    if (pChar == '.') return mPoint;
    if (pChar == ',') return mComma;
    // A character below '0' wraps to a huge value, so the one range check covers both sides and a
    // digit without a sprite gives null.
    const std::size_t digit = static_cast<std::size_t>(pChar - '0');
    return digit < mAllSprite.size() ? mAllSprite[digit] : nullptr;
}

void USpriteRendererText::SetText(const std::string& pNumber) {
    mTotalLen = 0;
    mNumberArr = pNumber;
    // The whole text is checked before any child is touched, so a refused text leaves the old
    // digits on show.
    for (char c : pNumber)
        if (!(c >= '0' && c <= '9') && c != '.' && c != ',') return;
    if (!mTargetRenderer) mTargetRenderer = gameObject()->GetComponent<Eng::SpriteRenderer>();
    Eng::Transform* self = transform();
    const int n = static_cast<int>(pNumber.size());
    // The first child serves as the pattern for further ones. The loop ends only because each copy
    // lands under this same parent and raises childCount.
    while (self->childCount() < n) {
        if (self->childCount() > 0) {
            TransUtil::InstantiateSame(self->GetChild(0)->gameObject());
            continue;
        }
        auto go = Eng::GameObject::Create("SpriteText", self);
        go->layer = gameObject()->layer;
        TransUtil::ResetTransform(go->transform());
        auto renderer = go->AddComponent<Eng::SpriteRenderer>();
        if (mTargetRenderer) renderer->sortingOrder = mTargetRenderer->sortingOrder;
    }
    std::vector<float> widths;
    widths.reserve(pNumber.size());
    for (int i = 0; i < self->childCount(); ++i) {
        Eng::GameObject* child = self->GetChild(i)->gameObject();
        if (i >= n) {
            // Spare children are hidden, not destroyed, so a longer text can use them again.
            child->SetActive(false);
            continue;
        }
        child->SetActive(true);
        std::shared_ptr<Eng::Sprite> sprite = SpriteOf(pNumber[static_cast<std::size_t>(i)]);
        if (auto* renderer = child->GetComponent<Eng::SpriteRenderer>()) renderer->sprite = sprite;
        // A character without a sprite has no width but keeps its slot, so widths stays in step
        // with the child indices.
        const float pixels = sprite ? sprite->rect().width : 0;
        mTotalLen += pixels;
        widths.push_back(pixels * 0.01f);
    }
    // The drawn width is the sprites' less a gap between each two neighbours.
    float x = -(mTotalLen * 0.01f - mGap * static_cast<float>(n > 0 ? n - 1 : 0)) / 2;
    // x is the left edge of the next character. Three sprites of 100 pixels with a gap of 0.1
    // start at -1.4 and get their centres at -0.9, 0 and 0.9.
    for (int i = 0; i < n; ++i) {
        Eng::Transform* child = self->GetChild(i);
        const float width = widths[static_cast<std::size_t>(i)];
        const Eng::Vector3 p = child->localPosition();
        child->SetLocalPosition({x + width / 2, p.y, p.z});
        x += width - mGap;
    }
}

const Eng::ComponentFields& USpriteRendererText::Fields() {
    static const Eng::ComponentFields sFields = Eng::ComponentFields::Of<USpriteRendererText>(
        "USpriteRendererText", nullptr,
        {
            {"sprites", &USpriteRendererText::mAllSprite},
            {"point", &USpriteRendererText::mPoint},
            {"comma", &USpriteRendererText::mComma},
            {"gap", &USpriteRendererText::mGap},
        });
    return sFields;
}

} // namespace Lorq
