/*
 * Gives libxml2 a Windows-1252 converter built on the project's code-page table, and alias names
 * for encodings that libxml2 already converts. The two converters follow libxml2's convention:
 * they convert character by character until the input ends, the output is full or a character has
 * no counterpart, and they report how far they got through the length pointers.
 * RegisterMissingCodePages installs the handler and the aliases once per process, each only where
 * libxml2 does not already resolve that name, so its own converters stay in use.
 */
#include "formats/xml/CodePages.h"

#include <libxml/encoding.h>

#include <mutex>
#include <string>

#include "text/Windows1252.h"

namespace enlazora::formats {
namespace {

// libxml2's converter interface: returns the bytes written, or -2 when the
// input holds what the other side lacks; *inLength and *outLength tell how
// much was read and written up to there.
int Windows1252ToUtf8(unsigned char* out, int* outLength, const unsigned char* in, int* inLength) {
  // A byte that the table leaves undefined gives -2, with the lengths covering the bytes before
  // it. For example, code point 0xE9 takes two bytes, 0xC3 and 0xA9.
  int read = 0, written = 0;
  int status = 0;
  while (read < *inLength) {
    const auto codePoint = text::DefinedCodePoint(in[read]);
    if (!codePoint) {
      status = -2;
      break;
    }
    const int size = *codePoint < 0x80 ? 1 : *codePoint < 0x800 ? 2 : 3;
    // A character that would not fit whole stops the loop without an error; read counts only the
    // bytes converted, so libxml2 passes the rest again.
    if (written + size > *outLength) break;
    if (size == 1) {
      out[written] = static_cast<unsigned char>(*codePoint);
    } else if (size == 2) {
      out[written] = static_cast<unsigned char>(0xC0 | (*codePoint >> 6));
      out[written + 1] = static_cast<unsigned char>(0x80 | (*codePoint & 0x3F));
    } else {
      out[written] = static_cast<unsigned char>(0xE0 | (*codePoint >> 12));
      out[written + 1] = static_cast<unsigned char>(0x80 | ((*codePoint >> 6) & 0x3F));
      out[written + 2] = static_cast<unsigned char>(0x80 | (*codePoint & 0x3F));
    }
    written += size;
    ++read;
  }
  *inLength = read;
  *outLength = written;
  return status == 0 ? written : status;
}

int Utf8ToWindows1252(unsigned char* out, int* outLength, const unsigned char* in, int* inLength) {
  int read = 0, written = 0;
  int status = 0;
  // Each character gives one output byte, so a full output buffer ends the loop.
  while (read < *inLength && written < *outLength) {
    const unsigned char lead = in[read];
    // The size comes from the lead byte's high bits: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx
    // gives 3 and 11110xxx gives 4. A continuation byte or any other lead gives 0, which returns
    // -2.
    const int size = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (size == 0) {
      status = -2;
      break;
    }
    // A character cut at the end of the piece is left unread, without an error.
    if (read + size > *inLength) break;  // the rest of the character comes with the next piece
    // The mask keeps the lead byte's payload bits (0x1F for two bytes, 0x0F for three, 0x07 for
    // four): C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t codePoint = size == 1 ? lead : lead & (0x3F >> (size - 1));
    for (int i = 1; i < size; ++i) codePoint = (codePoint << 6) | (in[read + i] & 0x3F);
    const auto byte = text::DefinedByte(codePoint);
    if (!byte) {
      status = -2;
      break;
    }
    out[written++] = *byte;
    read += size;
  }
  *inLength = read;
  *outLength = written;
  return status == 0 ? written : status;
}

// This only asks whether the name resolves; the handler found is closed at once.
bool Known(const char* name) {
  xmlCharEncodingHandlerPtr handler = xmlFindCharEncodingHandler(name);
  if (handler == nullptr) return false;
  xmlCharEncCloseFunc(handler);
  return true;
}

void AliasWhereUnknown(const char* alias, const char* name) {
  // A name that libxml2 already resolves is never pointed elsewhere.
  if (!Known(alias)) xmlAddEncodingAlias(name, alias);
}

}  // namespace

void RegisterMissingCodePages() {
  // The first call does the work; a call made meanwhile from another thread waits for it, and any
  // later call returns at once.
  static std::once_flag once;
  std::call_once(once, [] {
    // The handler is registered only when libxml2 has no converter under this name.
    if (!Known("WINDOWS-1252"))
      xmlRegisterCharEncodingHandler(xmlNewCharEncodingHandler("WINDOWS-1252", Windows1252ToUtf8, Utf8ToWindows1252));
    for (const char* alias : {"CP1252", "MS-ANSI"}) AliasWhereUnknown(alias, "WINDOWS-1252");
    for (const char* alias : {"LATIN1", "L1", "ISO8859-1", "ISO_8859-1", "ISO88591", "ISO_8859-1:1987", "CP819",
                              "IBM819", "ISO-IR-100", "CSISOLATIN1"})
      AliasWhereUnknown(alias, "ISO-8859-1");
    // Parts are aliased only where libxml2 knows "ISO-8859-n"; part 5 gives "ISO8859-5",
    // "ISO_8859-5" and "ISO88595".
    for (int part = 2; part <= 16; ++part) {
      const std::string name = "ISO-8859-" + std::to_string(part);
      if (!Known(name.c_str())) continue;
      const std::string number = std::to_string(part);
      for (const std::string& alias : {"ISO8859-" + number, "ISO_8859-" + number, "ISO8859" + number})
        AliasWhereUnknown(alias.c_str(), name.c_str());
    }
    for (const char* alias : {"LATIN2", "L2"}) AliasWhereUnknown(alias, "ISO-8859-2");
    for (const char* alias : {"LATIN9", "LATIN-9"}) AliasWhereUnknown(alias, "ISO-8859-15");
    for (const char* alias : {"ASCII", "US-ASCII", "ANSI_X3.4-1968", "ISO646-US", "CP367", "IBM367", "US",
                              "CSASCII", "ISO-IR-6"})
      AliasWhereUnknown(alias, "ASCII");
  });
}

}  // namespace enlazora::formats
