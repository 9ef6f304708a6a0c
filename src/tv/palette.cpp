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

// The same roles for a terminal without colours, in monochrome attributes
// (see palette.h): 0x07 plain, 0x0F bold, 0x70 reverse, 0x01 underline.
// Whatever has the focus or is selected is drawn in reverse, hot keys and
// default buttons in bold or underlined, so that nothing depends on colour.
constexpr std::uint8_t kMonochrome[] = {
    // 1 desktop
    0x07,
    // 2-7 menus and status line: normal, disabled, hot key; selected (reverse)
    0x07, 0x07, 0x0F, 0x70, 0x70, 0x7F,
    // 8-15 blue window
    0x07, 0x0F, 0x0F, 0x07, 0x07, 0x07, 0x70, 0x07,
    // 16-23 cyan window
    0x07, 0x0F, 0x0F, 0x07, 0x07, 0x07, 0x70, 0x07,
    // 24-55 dialog
    0x07, 0x0F, 0x0F, 0x07, 0x07, 0x07,  // frames, scroll bar, static text
    0x07, 0x0F, 0x01,                    // label: normal, of the focused control, hot key
    0x07, 0x0F, 0x70, 0x07, 0x01, 0x07,  // button: normal, default, focused, disabled, hot key, shadow
    0x07, 0x70, 0x01,                    // cluster: normal, focused item, hot key
    0x70, 0x07, 0x0F,                    // input line: field, selected text, arrows
    0x70, 0x07,                          // history icon
    0x07, 0x07,                          // history list scroll bar
    0x07, 0x70, 0x0F, 0x07,              // list viewer: normal, focused item, item of an unfocused list, divider
    0x07, 0x07, 0x07,                    // info, cluster disabled, reserved
};
static_assert(sizeof(kMonochrome) == sizeof(kApplication));
}  // namespace

Palette ApplicationPalette() { return Palette(kApplication); }
Palette MonochromePalette() { return Palette(kMonochrome); }

}  // namespace vk::tv
