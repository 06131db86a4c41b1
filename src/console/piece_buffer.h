// The stream buffer every console installs on std::cout: it holds nothing back and hands
// each piece on the moment it is written, so prompts show before the read that follows.
// Each console says where the pieces go.
#pragma once

#include <streambuf>
#include <string_view>

class PieceBuffer : public std::streambuf {
 protected:
  virtual void WritePiece(std::string_view piece) = 0;

  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      const char byte = traits_type::to_char_type(c);
      WritePiece(std::string_view(&byte, 1));
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    WritePiece(std::string_view(bytes, static_cast<std::size_t>(count)));
    return count;
  }
};
