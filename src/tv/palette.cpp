#include "tv/palette.h"

namespace vk::tv {

namespace {
constexpr std::uint8_t kApplication[] = {
    // 1 desktop: blue on grey, drawn with the shaded pattern
    0x71,
    // 2-7 menus and status line: black on grey, dark grey, red hot key; selected green
    0x70, 0x78, 0x74, 0x20, 0x28, 0x24,
    // 8-15 blue window
    0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x00,
    // 16-23 cyan window
    0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x00,
    // 24-55 dialog
    0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70,  // frames, scroll bar, static text
    0x70, 0x7F, 0x7E,                    // label
    0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70,  // button: normal, default, focused, disabled, hot key, shadow
    0x30, 0x3F, 0x3E,                    // cluster
    0x1F, 0x2F, 0x1A,                    // input line
    0x20, 0x72,                          // history icon
    0x31, 0x31,                          // history list scroll bar
    0x30, 0x2F, 0x3E, 0x31,              // list viewer
    0x13, 0x38, 0x00,                    // info, cluster disabled, reserved
};
static_assert(sizeof(kApplication) == 55);
}  // namespace

Palette ApplicationPalette() { return Palette(kApplication); }

}  // namespace vk::tv
