// Matching texts against patterns, and the width of texts.
#include "soak/text_pattern.h"

#include "console/text_width.h"
#include "match/remarks.h"

namespace soak {
namespace {

// Matches a whole text against a pattern by recursion, and measures texts in columns and
// characters. At compares one literal character or hands a placeholder to a helper, which consumes
// its piece and calls At for the rest. A helper therefore succeeds only if everything after it
// matches too. The views and the name are borrowed, so they must outlive the matcher.
struct Matcher {
  std::string_view text;
  std::string_view pattern;
  const std::string& name;
  std::vector<std::int64_t> numbers;

  bool At(std::size_t t, std::size_t p) {
    // The pattern's end must meet the text's end, so extra words after a full match make it fail.
    if (p == pattern.size()) {
      return t == text.size();
    }
    const std::string_view rest = pattern.substr(p);
    if (rest.substr(0, 3) == "{#}") {
      return Number(t, p + 3);
    }
    if (rest.substr(0, 3) == "{N}") {
      return Literal(t, name, p + 3);
    }
    if (rest.substr(0, 3) == "{T}") {
      return Opening(t, kTaunts, p + 3);
    }
    if (rest.substr(0, 3) == "{L}") {
      return Opening(t, kLaments, p + 3);
    }
    return t < text.size() && text[t] == pattern[p] && At(t + 1, p + 1);
  }

  bool Literal(std::size_t t, std::string_view piece, std::size_t p) {
    // The position moves on only after an equal piece, so it never passes the text's end, where
    // substr would throw.
    return text.substr(t, piece.size()) == piece && At(t + piece.size(), p);
  }

  template <std::size_t kCount>
  bool Opening(std::size_t t, const Remark (&remarks)[kCount], std::size_t p) {
    // A remark that fits but leaves a mismatch behind it does not end the search; the next one is
    // tried from the same position.
    for (const Remark& remark : remarks) {
      const std::string opening = std::string(remark.text) + (remark.nameFollows ? name : "");
      if (Literal(t, opening, p)) {
        return true;
      }
    }
    return false;
  }

  // The digits are taken greedily: no pattern puts a digit right after a number.
  bool Number(std::size_t t, std::size_t p) {
    std::size_t end = t;
    const bool negative = end < text.size() && text[end] == '-';
    if (negative) {
      ++end;
    }
    std::int64_t value = 0;
    const std::size_t firstDigit = end;
    // Eighteen digits stay within 64 bits. A longer number leaves digits over for the rest of the
    // pattern to meet.
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - firstDigit < 18) {
      value = value * 10 + (text[end] - '0');
      ++end;
    }
    if (end == firstDigit) {
      return false;
    }
    numbers.push_back(negative ? -value : value);
    if (At(end, p)) {
      return true;
    }
    // Takes back the number when the rest fails, so another attempt does not inherit it.
    numbers.pop_back();
    return false;
  }
};

}  // namespace

std::optional<std::vector<std::int64_t>> MatchText(std::string_view text, std::string_view pattern,
                                                   const std::string& name) {
  Matcher matcher{text, pattern, name, {}};
  if (!matcher.At(0, 0)) {
    return std::nullopt;
  }
  return matcher.numbers;
}

int TextWidth(std::string_view text) {
  Utf8Decoder decoder;
  int width = 0;
  for (const char byte : text) {
    // True once a character is complete, so a wide one of three bytes adds its two columns once.
    // Widths of zero or less add nothing.
    if (FeedUtf8(decoder, static_cast<unsigned char>(byte))) {
      const int columns = CharacterWidth(decoder.codepoint);
      width += columns > 0 ? columns : 0;
    }
  }
  return width;
}

// Counts characters whatever their width, so a wide one counts as 1 here and 2 in TextWidth.
int CharacterCount(std::string_view text) {
  Utf8Decoder decoder;
  int count = 0;
  for (const char byte : text) {
    if (FeedUtf8(decoder, static_cast<unsigned char>(byte))) {
      ++count;
    }
  }
  return count;
}

}  // namespace soak
