// The checks of what output does to a terminal: a scan for bytes the game never sends, and a
// replay through libvterm that records the terminal's state.
#include "e2e/terminal_effects.h"

#include <vterm.h>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

// The game's own escape sequences, besides cursor placement and moves.
constexpr std::string_view kGameSequences[] = {
    "\x1b[?1049h", "\x1b[?1049l", "\x1b[1;25r", "\x1b[r", "\x1b[?25h",
    "\x1b[?25l",   "\x1b[H",      "\x1b[2J",    "\x1b[K",
};

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

// The length of the game's sequence at the start of `rest`, or 0.
std::size_t GameSequenceLength(std::string_view rest) {
  // The fixed sequences go first, as the parser below refuses a bare ESC [ H for want of a row. A
  // sequence cut off by the end of the output matches nothing.
  for (std::string_view sequence : kGameSequences) {
    if (rest.substr(0, sequence.size()) == sequence) {
      return sequence.size();
    }
  }
  // Cursor placement, CSI row ; column H or CSI row H, and cursor moves, CSI n A/B/C/D.
  std::size_t at = 2;
  if (rest.substr(0, 2) != "\x1b[") {
    return 0;
  }
  const auto digits = [&] {
    const std::size_t first = at;
    while (at < rest.size() && IsDigit(rest[at])) {
      ++at;
    }
    return at > first;
  };
  const bool row = digits();
  // The count is optional here, so ESC [ A has length 3 and ESC [ 12C length 5.
  if (at < rest.size() && rest[at] >= 'A' && rest[at] <= 'D') {
    return at + 1;
  }
  // A semicolon needs a row before it and a column after it: ESC [ ;5H and ESC [ 5;H both give 0.
  if (row && at < rest.size() && rest[at] == ';') {
    ++at;
    if (!digits()) {
      return 0;
    }
  }
  // For ESC [ 12;40H `at` stops at 7, on the H, and the length is 8. Any other final byte, such as
  // the m of a colour change, gives 0.
  return row && at < rest.size() && rest[at] == 'H' ? at + 1 : 0;
}

// The length of the valid UTF-8 character at the start of `rest` that is no C1 control, or 0.
std::size_t PrintableCharacterLength(std::string_view rest) {
  const auto lead = static_cast<unsigned char>(rest[0]);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  // Refuses a continuation byte in front, a lead that could only encode values above 0x10FFFF, and
  // a character cut off by the end of the output.
  if (length == 0 || lead > 0xF4 || rest.size() < length) {
    return 0;
  }
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. The bytes
  // E2 82 AC go 0x2, 0x82, 0x20AC.
  std::uint32_t codepoint = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(rest[i]);
    if ((next & 0xC0) != 0x80) {
      return 0;
    }
    codepoint = (codepoint << 6) | (next & 0x3F);
  }
  // Indexed by length, to refuse overlong forms: C1 81 decodes to 0x41, which is below 0x80 and
  // belongs in one byte.
  constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool malformed = codepoint < kSmallest[length] || codepoint > 0x10FFFF ||
                         (codepoint >= 0xD800 && codepoint <= 0xDFFF);
  // C2 9B is well-formed UTF-8 but stands for U+009B, the one-character CSI, so it could start a
  // sequence without an ESC.
  const bool c1Control = codepoint >= 0x80 && codepoint <= 0x9F;
  return malformed || c1Control ? 0 : length;
}

std::string Shown(std::string_view bytes) {
  std::string shown;
  for (const char byte : bytes.substr(0, 12)) {
    const auto value = static_cast<unsigned char>(byte);
    if (value >= 0x20 && value < 0x7F) {
      shown += byte;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", value);
      shown += escaped;
    }
  }
  return shown;
}

// What the libvterm replay records through its callbacks.
int OnProperty(VTermProp property, VTermValue* value, void* user) {
  TerminalEffects& effects = *static_cast<TerminalEffects*>(user);
  switch (property) {
    case VTERM_PROP_TITLE:
      effects.title = value->string != nullptr ? value->string : "";
      break;
    case VTERM_PROP_ICONNAME:
      effects.iconName = value->string != nullptr ? value->string : "";
      break;
    case VTERM_PROP_CURSORVISIBLE:
      effects.cursorVisible = value->boolean != 0;
      break;
    case VTERM_PROP_REVERSE:
      effects.reverseVideo = value->boolean != 0;
      break;
    case VTERM_PROP_MOUSE:
      effects.mouseMode = value->number;
      break;
    default:
      break;  // the alternate screen is the game's own; its switch resets the cursor's shape
  }
  // Nonzero accepts the change; on 0 libvterm would not store the property's new value.
  return 1;
}

int OnBell(void* user) {
  ++static_cast<TerminalEffects*>(user)->bells;
  return 1;
}

// A cell without text counts too if its background is coloured. The macros test a flag in the
// colour, so an explicitly set colour counts whatever its shade.
bool IsStyled(const VTermScreenCell& cell) {
  const VTermScreenCellAttrs& attrs = cell.attrs;
  return attrs.bold || attrs.underline || attrs.italic || attrs.blink || attrs.reverse ||
         attrs.strike || attrs.font || !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) ||
         !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
}

// Attributes left on at the end of the output mark no cell until more text comes, so the pen is
// asked apart from the cells.
bool PenIsStyled(const VTermState* state) {
  constexpr VTermAttr kFlags[] = {VTERM_ATTR_BOLD,  VTERM_ATTR_UNDERLINE, VTERM_ATTR_ITALIC,
                                  VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE,   VTERM_ATTR_STRIKE,
                                  VTERM_ATTR_FONT};
  for (const VTermAttr attr : kFlags) {
    VTermValue value{};
    vterm_state_get_penattr(state, attr, &value);
    // `boolean` and `number` are both ints in the VTermValue union, so this one test serves the
    // flags and the numbered attributes.
    if (value.number != 0) {
      return true;
    }
  }
  VTermValue foreground{};
  VTermValue background{};
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
  return !VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) ||
         !VTERM_COLOR_IS_DEFAULT_BG(&background.color);
}

}  // namespace

std::string ForeignOutput(std::string_view output) {
  for (std::size_t at = 0; at < output.size();) {
    const std::string_view rest = output.substr(at);
    const auto byte = static_cast<unsigned char>(rest[0]);
    std::size_t length = 0;
    if (byte == 0x1B) {
      length = GameSequenceLength(rest);
    } else if (byte == '\r' || byte == '\n' || byte == '\b' || (byte >= 0x20 && byte < 0x7F)) {
      length = 1;
    } else if (byte >= 0x80) {
      length = PrintableCharacterLength(rest);
    }
    // A length of 0 has to end the loop, since `at` would not move. For the letters ab and then a
    // bell, the text is "\x07" at byte 2 of 3.
    if (length == 0) {
      return "\"" + Shown(rest) + "\" at byte " + std::to_string(at) + " of " +
             std::to_string(output.size());
    }
    at += length;
  }
  return "";
}

// Names each field, so a field added to the struct is ignored by comparisons until it is added
// here.
bool operator==(const TerminalEffects& a, const TerminalEffects& b) {
  return a.title == b.title && a.iconName == b.iconName && a.cursorVisible == b.cursorVisible &&
         a.reverseVideo == b.reverseVideo && a.mouseMode == b.mouseMode && a.bells == b.bells &&
         a.styledCells == b.styledCells && a.penStyled == b.penStyled;
}

void PrintTo(const TerminalEffects& effects, std::ostream* out) {
  *out << "{title \"" << effects.title << "\", icon name \"" << effects.iconName << "\", cursor "
       << (effects.cursorVisible ? "visible" : "hidden")
       << (effects.reverseVideo ? ", reverse video" : "") << ", mouse mode " << effects.mouseMode
       << ", " << effects.bells << " bells, " << effects.styledCells << " styled cells"
       << (effects.penStyled ? ", styled pen" : "") << "}";
}

TerminalEffects EffectsOf(std::string_view output, int columns, int rows) {
  const std::unique_ptr<VTerm, void (*)(VTerm*)> terminal(vterm_new(rows, columns), vterm_free);
  vterm_set_utf8(terminal.get(), 1);
  VTermScreen* screen = vterm_obtain_screen(terminal.get());
  vterm_screen_enable_altscreen(screen, 1);
  vterm_screen_reset(screen, 1);
  // Set after the reset, so that only what the output does is recorded.
  TerminalEffects effects;
  // libvterm keeps pointers to the callbacks and the effects, so both have to outlive the write
  // below.
  VTermScreenCallbacks callbacks{};
  callbacks.settermprop = OnProperty;
  callbacks.bell = OnBell;
  vterm_screen_set_callbacks(screen, &callbacks, &effects);
  // The cells are read after the whole output, so styled text later overwritten by plain text is
  // not counted, while bells add up as they come.
  vterm_input_write(terminal.get(), output.data(), output.size());
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
      effects.styledCells += IsStyled(cell) ? 1 : 0;
    }
  }
  effects.penStyled = PenIsStyled(vterm_obtain_state(terminal.get()));
  return effects;
}
