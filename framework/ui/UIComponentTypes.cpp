#include "framework/ui/UIComponentTypes.h"

#include <stdexcept>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "framework/ui/GUIUniversalComp.h"
#include "framework/ui/effect/UWinDownAnim.h"
#include "framework/ui/effect/UWinEaseAnim.h"
#include "framework/ui/effect/UWinSimpleMove.h"
#include "framework/ui/effect/UWinTipsAnim.h"
#include "framework/ui/widget/U2DAdapterScaler.h"
#include "framework/ui/widget/U2DMatchScreenScaler.h"
#include "framework/ui/widget/UEmptyGraphic.h"
#include "framework/ui/widget/UIphoneXAdapter.h"
#include "framework/ui/widget/UImage.h"
#include "framework/ui/widget/UImageLight.h"
#include "framework/ui/widget/URawImage.h"
#include "framework/ui/widget/URotateAnim.h"
#include "framework/ui/widget/UScale.h"
#include "framework/ui/widget/UText.h"
#include "framework/ui/widget/UToggle.h"
#include "framework/ui/widget/UToggleGroup.h"

namespace Lorq {

namespace {

using Json = Eng::ComponentRegistry::Json;

[[noreturn]] void Bad(const std::string& pField, const std::string& pWhat) { throw std::runtime_error(pField + ": " + pWhat); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] in 0..1.
Eng::Color ReadColor(const Json& pValue, const std::string& pField) {
    if (pValue.is_string()) {
        const std::string s = pValue.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                if (hi < 0 || lo < 0) Bad(pField, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
                c[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            return {c[0], c[1], c[2], c[3]};
        }
    } else if (pValue.is_array() && (pValue.size() == 3 || pValue.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < pValue.size(); ++i) {
            if (!pValue[i].is_number()) Bad(pField, "expected numbers from 0 to 1");
            c[i] = pValue[i].get<float>();
        }
        return {c[0], c[1], c[2], c[3]};
    }
    Bad(pField, "expected \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

Eng::Vector2 ReadVector2(const Json& pValue, const std::string& pField) {
    if (!pValue.is_array() || pValue.size() != 2 || !pValue[0].is_number() || !pValue[1].is_number())
        Bad(pField, "expected [x, y]");
    return {pValue[0].get<float>(), pValue[1].get<float>()};
}

template <class E, std::size_t N>
E ReadEnum(const Json& pValue, const std::string& pField, const char* const (&pNames)[N]) {
    if (pValue.is_string())
        for (std::size_t i = 0; i < N; ++i)
            if (pValue.get<std::string>() == pNames[i]) return static_cast<E>(i);
    std::string names;
    for (std::size_t i = 0; i < N; ++i) names += (i ? ", " : "") + std::string(pNames[i]);
    Bad(pField, "expected one of " + names);
}

template <class T>
void Get(const Json& pData, const char* pKey, T& pOut) {
    auto it = pData.find(pKey);
    if (it == pData.end()) return;
    try {
        pOut = it->get<T>();
    } catch (const std::exception&) {
        Bad(pKey, "wrong kind of value");
    }
}

void ReadGraphic(Eng::Graphic& pGraphic, const Json& pData) {
    if (auto it = pData.find("color"); it != pData.end()) pGraphic.color = ReadColor(*it, "color");
    Get(pData, "raycastTarget", pGraphic.raycastTarget);
}

// "sprite" names a sprite of the window's module; the window loader sets it.
void ReadImage(Eng::Image& pImage, const Json& pData) {
    ReadGraphic(pImage, pData);
    static const char* const kTypes[] = {"Simple", "Filled"};
    static const char* const kFills[] = {"Horizontal", "Vertical", "Radial360"};
    if (auto it = pData.find("imageType"); it != pData.end()) pImage.type = ReadEnum<Eng::Image::Type>(*it, "imageType", kTypes);
    if (auto it = pData.find("fillMethod"); it != pData.end())
        pImage.fillMethod = ReadEnum<Eng::Image::FillMethod>(*it, "fillMethod", kFills);
    Get(pData, "fillOrigin", pImage.fillOrigin);
    Get(pData, "fillAmount", pImage.fillAmount);
    Get(pData, "fillClockwise", pImage.fillClockwise);
    Get(pData, "preserveAspect", pImage.preserveAspect);
}

void ReadText(Eng::Text& pText, const Json& pData) {
    ReadGraphic(pText, pData);
    static const char* const kAnchors[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                           "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    static const char* const kStyles[] = {"Normal", "Bold", "Italic", "BoldAndItalic"};
    static const char* const kHorizontal[] = {"Wrap", "Overflow"};
    static const char* const kVertical[] = {"Truncate", "Overflow"};
    Get(pData, "text", pText.text);
    Get(pData, "fontSize", pText.fontSize);
    Get(pData, "lineSpacing", pText.lineSpacing);
    Get(pData, "richText", pText.supportRichText);
    Get(pData, "bestFit", pText.resizeTextForBestFit);
    Get(pData, "minSize", pText.resizeTextMinSize);
    Get(pData, "maxSize", pText.resizeTextMaxSize);
    if (auto it = pData.find("alignment"); it != pData.end()) pText.alignment = ReadEnum<Eng::TextAnchor>(*it, "alignment", kAnchors);
    if (auto it = pData.find("fontStyle"); it != pData.end()) pText.fontStyle = ReadEnum<Eng::FontStyle>(*it, "fontStyle", kStyles);
    if (auto it = pData.find("horizontalOverflow"); it != pData.end())
        pText.horizontalOverflow = ReadEnum<Eng::HorizontalWrapMode>(*it, "horizontalOverflow", kHorizontal);
    if (auto it = pData.find("verticalOverflow"); it != pData.end())
        pText.verticalOverflow = ReadEnum<Eng::VerticalWrapMode>(*it, "verticalOverflow", kVertical);
}

void ReadShadow(Eng::Shadow& pShadow, const Json& pData) {
    if (auto it = pData.find("effectColor"); it != pData.end()) pShadow.effectColor = ReadColor(*it, "effectColor");
    if (auto it = pData.find("effectDistance"); it != pData.end()) pShadow.effectDistance = ReadVector2(*it, "effectDistance");
    Get(pData, "useGraphicAlpha", pShadow.useGraphicAlpha);
}

template <class T>
void RegisterWithJson(const char* pName) {
    Eng::ComponentRegistry::Register<T>(pName, [](T& pComp, const Json& pData) { pComp.FromJson(pData); });
}

template <class T>
void RegisterWith(const char* pName, void (*pRead)(T&, const Json&)) {
    Eng::ComponentRegistry::Register<T>(pName, [pRead](T& pComp, const Json& pData) { pRead(pComp, pData); });
}

template <class T, class Base>
void RegisterAs(const char* pName, void (*pRead)(Base&, const Json&)) {
    Eng::ComponentRegistry::Register<T>(pName, [pRead](T& pComp, const Json& pData) { pRead(pComp, pData); });
}

} // namespace

void UIComponentTypes::Register() {
    // The engine's UI kinds, with the fields a window template may set.
    Eng::ComponentRegistry::Register<Eng::Canvas>("Canvas", [](Eng::Canvas& c, const Json& d) {
        Get(d, "overrideSorting", c.overrideSorting);
        Get(d, "sortingOrder", c.sortingOrder);
    });
    Eng::ComponentRegistry::Register<Eng::CanvasGroup>("CanvasGroup", [](Eng::CanvasGroup& g, const Json& d) {
        Get(d, "alpha", g.alpha);
        Get(d, "interactable", g.interactable);
        Get(d, "blocksRaycasts", g.blocksRaycasts);
        Get(d, "ignoreParentGroups", g.ignoreParentGroups);
    });
    Eng::ComponentRegistry::Register<Eng::GraphicRaycaster>("GraphicRaycaster");
    Eng::ComponentRegistry::Register<Eng::RectMask2D>("RectMask2D");
    RegisterWith<Eng::Image>("Image", &ReadImage);
    RegisterWith<Eng::Text>("Text", &ReadText);
    RegisterAs<Eng::RawImage, Eng::Graphic>("RawImage", &ReadGraphic);
    RegisterWith<Eng::Shadow>("Shadow", &ReadShadow);
    RegisterAs<Eng::Outline, Eng::Shadow>("Outline", &ReadShadow);

    // The framework's own.
    RegisterWithJson<GUIUniversalComp>("GUIUniversalComp");
    RegisterAs<UImage, Eng::Image>("UImage", &ReadImage);
    RegisterAs<URawImage, Eng::Graphic>("URawImage", &ReadGraphic);
    RegisterAs<UText, Eng::Text>("UText", &ReadText);
    RegisterAs<UEmptyGraphic, Eng::Graphic>("UEmptyGraphic", &ReadGraphic);
    RegisterWithJson<UToggle>("UToggle");
    Eng::ComponentRegistry::Register<UToggleGroup>("UToggleGroup");
    RegisterWithJson<UScale>("UScale");
    RegisterWithJson<URotateAnim>("URotateAnim");
    RegisterWithJson<UImageLight>("UImageLight");
    RegisterWithJson<U2DAdapterScaler>("U2DAdapterScaler");
    RegisterWithJson<U2DMatchScreenScaler>("U2DMatchScreenScaler");
    RegisterWithJson<UIphoneXAdapter>("UIphoneXAdapter");
    RegisterWithJson<UWinEaseAnim>("UWinEaseAnim");
    RegisterWithJson<UWinTipsAnim>("UWinTipsAnim");
    RegisterWithJson<UWinDownAnim>("UWinDownAnim");
    RegisterWithJson<UWinSimpleMove>("UWinSimpleMove");
}

} // namespace Lorq
