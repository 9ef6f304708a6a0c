#pragma once
// Colours. An attribute byte is background << 4 | foreground, 0x80 = blink
// (PC text colours: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta,
// 6 brown, 7 light grey, 8 dark grey, ... 15 white).
//
// Palettes chain: a view's colour index n (1-based) is looked up in its own
// palette, which gives an index into its owner's palette, and so on up to the
// application palette, whose entries are attributes. A view without a palette
// of its own passes its index on unchanged, so such a view's colour 1 is its
// owner's colour 1 (in a dialog: the dialog's entry 1 = frame colour 0x70;
// on the desktop: the desktop colour 0x71). Index 0 or one beyond a palette
// gives kErrorAttribute.
//
// Application palette (ApplicationPalette(), entries = attributes):
//   1      desktop background
//   2- 7   menu bar, menu boxes, status line: 2 normal, 3 disabled, 4 hot key,
//          5 selected, 6 selected disabled, 7 selected hot key
//   8-15   blue window (WindowPalette::kBlue)    } entries as a dialog's 1..8
//  16-23   cyan window (WindowPalette::kCyan)    }
//  24-55   dialog (Dialog's palette maps its 1..32 here)
//
// Dialog palette, the index a control inside a dialog names:
//   1 frame passive      2 frame active       3 frame icons (close box)
//   4 scroll bar page    5 scroll bar arrows  6 static text
//   7 label normal       8 label of the focused control   9 label hot key
//  10 button normal     11 button default    12 button focused
//  13 button disabled   14 button hot key    15 button shadow
//  16 cluster normal    17 cluster focused item   18 cluster hot key
//  19 input line        20 input line selected text   21 input line arrows
//  22 history arrow     23 history sides
//  24 history list scroll bar page   25 history list scroll bar arrows
//  26 list normal       27 list focused item (list focused)
//  28 list focused item (list not focused)    29 list column divider
//  30 info text         31 cluster disabled   32 reserved
// A window's palette has the same meaning for its entries 1..8 (frame
// passive, frame active, frame icons, scroll bar page, scroll bar arrows,
// text normal, text selected, reserved).
#include <cstdint>
#include <span>

namespace vk::tv {

using Palette = std::span<const std::uint8_t>;

constexpr std::uint8_t kErrorAttribute = 0xCF;  // blinking white on red: a colour index out of range
constexpr std::uint8_t kBlinkBit = 0x80;

Palette ApplicationPalette();
// The application palette's roles for a terminal without colours. Its
// attributes are monochrome ones, which the terminal driver shows as: a
// background other than black = reverse, foreground bit 3 = bold, foreground
// 1 = underline.
Palette MonochromePalette();

}  // namespace vk::tv
