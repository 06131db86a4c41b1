// The game's screen as a transcript of lines, for output that is no console.
#include "console/windows/transcript.h"

void TranscribeText(Transcript& transcript, std::string_view shown, std::string& out) {
  for (const char byte : shown) {
    if (byte == '\r') {
      continue;  // every line end comes as CR LF
    }
    if (byte == '\n') {
      TranscribeLineEnd(transcript, out);
    } else if (byte == ' ') {
      transcript.blanks += byte;
    } else {
      out += transcript.blanks;
      out += byte;
      transcript.blanks.clear();
      transcript.lineOpen = true;
    }
  }
}

void TranscribeLineEnd(Transcript& transcript, std::string& out) {
  if (transcript.lineOpen) {
    out += "\r\n";
  }
  transcript.lineOpen = false;
  transcript.blanks.clear();
}
