# The browser build (scripts/web-build.sh configures it with emcmake): the game alone, from the
# same sources, on the wasm libraries scripts/web-deps.sh built into LORQ_WEB_PREFIX. A web/X.cpp
# in a room replaces that room's X.cpp: HTTP through the browser's fetch, worker jobs on the main
# thread, no video decoding or recording (libav is left out). No tests, tools or benchmarks here.
if(NOT LORQ_WEB_PREFIX)
  message(FATAL_ERROR "LORQ_WEB_PREFIX: the folder scripts/web-deps.sh prints")
endif()
set(WEB ${LORQ_WEB_PREFIX})
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Header-only libraries from the host's Debian packages, copied so no other host header is seen.
file(COPY /usr/include/CLI /usr/include/nlohmann /usr/include/stb DESTINATION ${CMAKE_BINARY_DIR}/host-include)

# Emscripten 3.1.6's libc++ has coroutines only as <experimental/coroutine>; clang 14 accepts
# them under std as well (and warns that it will stop, which this toolchain never reaches).
add_compile_options(-Wno-deprecated-experimental-coroutine)
file(WRITE ${CMAKE_BINARY_DIR}/host-include/coroutine [=[
#pragma once
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}
]=])

# Nor does it parse floating point with std::from_chars: strtod, held to from_chars' grammar
# (no leading space or '+', no hex prefix), with the C locale the web build never changes.
file(WRITE ${CMAKE_BINARY_DIR}/host-include/charconv [=[
#pragma once
#include_next <charconv>
#include <cerrno>
#include <cstdlib>
#include <string>
namespace std {
inline from_chars_result __lorq_from_chars_fp(const char* pFirst, const char* pLast, long double& pValue) {
    const char* p = pFirst;
    if (p != pLast && *p == '-') ++p;
    if (p == pLast || *p == '+' || *p == ' ' || *p == '\t' || *p == '\n' ||
        (pLast - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')))
        return {pFirst, errc::invalid_argument};
    const string text(pFirst, pLast);
    char* end = nullptr;
    errno = 0;
    pValue = strtold(text.c_str(), &end);
    if (end == text.c_str()) return {pFirst, errc::invalid_argument};
    return {pFirst + (end - text.c_str()), errno == ERANGE ? errc::result_out_of_range : errc()};
}
template <class T>
inline from_chars_result __lorq_from_chars_to(const char* pFirst, const char* pLast, T& pValue) {
    long double value = 0;
    const from_chars_result result = __lorq_from_chars_fp(pFirst, pLast, value);
    if (result.ec == errc()) pValue = static_cast<T>(value);
    return result;
}
inline from_chars_result from_chars(const char* pFirst, const char* pLast, float& pValue) { return __lorq_from_chars_to(pFirst, pLast, pValue); }
inline from_chars_result from_chars(const char* pFirst, const char* pLast, double& pValue) { return __lorq_from_chars_to(pFirst, pLast, pValue); }
}
]=])

# And std::bit_cast is clang's builtin there.
file(WRITE ${CMAKE_BINARY_DIR}/host-include/bit [=[
#pragma once
#include_next <bit>
#include <type_traits>
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& pFrom) noexcept { return __builtin_bit_cast(To, pFrom); }
}
]=])

function(lorq_web_layer target dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(src IN LISTS srcs)
    if(src MATCHES "^(.*)/web/([^/]+)$")
      list(REMOVE_ITEM srcs ${CMAKE_MATCH_1}/${CMAKE_MATCH_2})
    endif()
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/engine/video/Video(De|En)coderLibav\\.cpp$")  # the desktop's libav module
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_include_directories(${target} SYSTEM PUBLIC ${WEB}/include ${WEB}/include/SDL2 ${CMAKE_BINARY_DIR}/host-include)
endfunction()

lorq_web_layer(eng engine)
target_compile_definitions(eng PRIVATE LORQ_BUNDLE_ID="com.lorq.fruit" LORQ_VERSION_NAME="1.0.0" LORQ_VERSION_CODE=1)
target_link_libraries(eng PUBLIC ${WEB}/lib/libSDL2_ttf.a ${WEB}/lib/libfreetype.a ${WEB}/lib/libSDL2_image.a
                                 ${WEB}/lib/libSDL2_mixer.a ${WEB}/lib/libSDL2.a ${WEB}/lib/libbox2d.a
                                 ${WEB}/lib/libfmt.a ${WEB}/lib/libcrypto.a)
lorq_web_layer(lorq framework)
target_link_libraries(lorq PUBLIC eng)
lorq_web_layer(fruitgame game)
target_link_libraries(fruitgame PUBLIC lorq)

# The page: fruit.js, fruit.wasm, fruit.data (the bundles and the font) and the hand-written
# index.html, all in one folder.
set(LORQ_WEB_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB_RECURSE FRUIT_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/apps/fruit/*.cpp)
add_executable(fruit ${FRUIT_SRCS})
target_link_libraries(fruit PRIVATE fruitgame)
target_include_directories(fruit PRIVATE ${CMAKE_SOURCE_DIR}/apps/fruit)
target_compile_definitions(fruit PRIVATE LORQ_VERSION="${PROJECT_VERSION}")
set_target_properties(fruit PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LORQ_WEB_SITE} SUFFIX ".js")
# The DejaVu fonts cut down to the scripts the game's languages can use (Latin, Greek, Cyrillic,
# punctuation, symbols), each glyph, hint and kerning pair kept as it is: the same text, in about
# a third of the bytes.
find_program(PYFTSUBSET pyftsubset REQUIRED)
set(FONTS ${CMAKE_BINARY_DIR}/fonts)
set(FONT_RANGES "U+0020-024F,U+0370-03FF,U+0400-04FF,U+1E00-1EFF,U+2000-206F,U+20A0-20CF,U+2100-214F,U+2190-22FF,U+2460-24FF,U+25A0-26FF,U+2700-27BF,U+FFFD")
set(FONT_FILES)
foreach(font DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT ${FONTS}/${font}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FONTS}
    COMMAND ${PYFTSUBSET} /usr/share/fonts/truetype/dejavu/${font}.ttf --unicodes=${FONT_RANGES} --layout-features=*
            --legacy-kern --output-file=${FONTS}/${font}.ttf
    DEPENDS /usr/share/fonts/truetype/dejavu/${font}.ttf
    COMMENT "Cutting ${font} down to the game's scripts"
    VERBATIM)
  list(APPEND FONT_FILES ${FONTS}/${font}.ttf)
endforeach()
add_custom_target(web_fonts DEPENDS ${FONT_FILES})
# SDL's audio resumes the browser's audio context on the first gesture through these.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
add_dependencies(fruit web_fonts)
set_property(TARGET fruit APPEND PROPERTY LINK_DEPENDS ${FONT_FILES})
target_link_options(fruit PRIVATE $<$<CONFIG:MinSizeRel>:-Oz>
  -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=2MB -sMIN_WEBGL_VERSION=2
  -sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString] -sEXPORTED_FUNCTIONS=[_main,_malloc,_free] -sENVIRONMENT=web -lidbfs.js
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
  "SHELL:--preload-file ${LORQ_WEB_STREAMING}@/StreamingAssets"
  "SHELL:--preload-file ${FONTS}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${FONTS}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
add_custom_command(TARGET fruit POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/apps/fruit/web/index.html ${LORQ_WEB_SITE}/index.html)
