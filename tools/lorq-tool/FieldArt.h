#pragma once
#include <filesystem>
#include <functional>
#include <string>

namespace LorqTool {

// The play field's art: the eleven fruits (and their small pictures for the main window's next
// fruit), the explosion's frames and the container's pieces.
// Each fruit's disc is sized from its template's circle collider (content folder
// thing/packed/fruit/<k>.prefab), at 100 pixels per unit, so sprite and collider match exactly;
// a fruit without its template is not drawn (pWarn says so).
class FieldArt {
public:
    static constexpr double kPixelsPerUnit = 100;
    static constexpr double kNextFruitRadius = 32; // pixels: the next fruit's picture is 64 across
    using Save = std::function<void(const std::string& pRel, const std::string& pPng)>;
    using Warn = std::function<void(const std::string& pText)>;
    // The number of sprites drawn.
    static int Draw(const std::filesystem::path& pContent, const Save& pSave, const Warn& pWarn);
};

} // namespace LorqTool
