// Code page conversions through the Windows API.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "console/windows/code_pages.h"

// Both conversions ask the Windows API twice: first with no output buffer, to learn the length,
// then with a string of exactly that length to fill. A conversion that reports no length gives an
// empty string.
std::wstring WideFromCodePage(std::string_view bytes, unsigned codePage) {
  if (bytes.empty()) {
    return {};
  }
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) {
    MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
  }
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  // The API treats a source length of zero as an error, so empty text is answered here.
  if (text.empty()) {
    return {};
  }
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  }
  return bytes;
}
