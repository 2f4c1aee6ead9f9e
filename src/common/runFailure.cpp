/*
 * Builds the messages for failed reads, picks the exception type from errno and makes file text
 * printable.
 */
#include "common/runFailure.hpp"

#include <cerrno>
#include <cstdio>

namespace solbound {

std::string quoted(std::string_view text) {
  constexpr std::size_t kShown = 24;
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    // Unsigned, so byte 0xE9 prints as \xE9; a negative char would widen to FFFFFFE9.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  // The limit counts input bytes: 24 escaped ones give 96 characters, and exactly 24 get no dots.
  if (text.size() > kShown) out += "...";
  return out + "\"";
}

InputFailure unreadableInput(const char* fileName, std::string_view reason) {
  std::string message = fileName;
  message += ": cannot be read: ";
  message += reason;
  return InputFailure(message);
}

void raiseUnreadableInput(const char* fileName, std::string_view reason, int error) {
  // EMFILE is the process's limit on open files, ENFILE the system's; error 0 counts as unreadable
  // input.
  if (error == EMFILE || error == ENFILE || error == ENOMEM) {
    throw OutputFailure(std::string(fileName) + ": cannot be read: " + std::string(reason) +
                        "; nothing was replaced");
  }
  throw unreadableInput(fileName, reason);
}

}  // namespace solbound
