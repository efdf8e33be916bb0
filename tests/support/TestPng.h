#pragma once
#include <string>

namespace LorqTest {

// A w × h PNG of one colour (RGBA), encoded with stb_image_write.
std::string SolidPng(int pWidth, int pHeight, unsigned pRgba);

} // namespace LorqTest
