// The lower bound of the start benchmark: a bare C++ program that writes the bytes of a file
// (the game's title, as the game wrote it) through std::cout, then waits for a key.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::cout << bytes << std::flush;
  char key;
  return read(STDIN_FILENO, &key, 1) < 0 ? 1 : 0;
}
