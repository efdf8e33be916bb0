#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentFields.h"
#include "engine/render/Sprite.h"

namespace Eng {
class SpriteRenderer;
}

namespace Lorq {

// A number drawn in the world from digit sprites: one child sprite renderer per character (made
// as needed from the first child, or new "SpriteText" objects on the own renderer's layer and
// sorting order), laid out side by side and centred on the object, neighbours mGap world units
// closer. Only digits, "." and "," are shown; a text with anything else changes nothing.
class USpriteRendererText : public Eng::Component {
public:
    const char* TypeName() const override { return "USpriteRendererText"; }

    std::vector<std::shared_ptr<Eng::Sprite>> mAllSprite; // index = digit value
    std::shared_ptr<Eng::Sprite> mPoint;
    std::shared_ptr<Eng::Sprite> mComma;
    float mGap = 0;

    void SetText(const std::string& pNumber);
    const std::string& text() const { return mNumberArr; }
    float totalLength() const { return mTotalLen; }

    void Awake() override;
    static const Eng::ComponentFields& Fields();
    std::shared_ptr<Eng::Component> Clone() const override { return Fields().Clone(*this); }

private:
    std::shared_ptr<Eng::Sprite> SpriteOf(char pChar) const;

    std::string mNumberArr;
    float mTotalLen = 0;
    Eng::SpriteRenderer* mTargetRenderer = nullptr;
};

} // namespace Lorq
