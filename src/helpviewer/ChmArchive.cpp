/*
 * Opens a compiled help file with chmlib and copies its stored files into byte arrays, decoding
 * texts from Windows-1252. Open reads /#SYSTEM once to fill the title and the paths of the default
 * topic, contents and index. topicOfContext reads /#IVB and /#STRINGS again on every call. Numbers
 * in these files are little-endian and are read by Dword and Word. The archive owns the chmFile
 * handle and closes it when destroyed, and copying is deleted so the handle is closed only once.
 */
#include "helpviewer/ChmArchive.h"

#include <chm_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "text/Windows1252.h"

namespace enlazora::helpviewer {
namespace {

// Little-endian: bytes 01 02 03 04 give 0x04030201. The caller must keep at + 3 inside the bytes,
// because nothing is checked here.
std::uint32_t Dword(const QByteArray& bytes, qsizetype at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Low byte first: bytes 34 12 give 0x1234.
std::uint16_t Word(const QByteArray& bytes, qsizetype at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// A zero-ended text inside a stored file.
QString TextAt(const QByteArray& bytes, qsizetype at) {
  // An offset outside the bytes gives an empty text.
  if (at < 0 || at >= bytes.size()) return {};
  const qsizetype end = bytes.indexOf('\0', at);
  // Without a closing zero, the text runs to the end of the bytes.
  return FromHelpText(bytes.mid(at, (end < 0 ? bytes.size() : end) - at));
}

// A path inside the help file, with its leading slash.
QString Rooted(const QString& path) { return path.startsWith(u'/') ? path : QStringLiteral("/") + path; }

}  // namespace

QString FromHelpText(const QByteArray& bytes) {
  return QString::fromStdString(text::AnsiToUtf8(std::string_view(bytes.constData(), bytes.size())));
}

std::unique_ptr<ChmArchive> ChmArchive::Open(const std::filesystem::path& file) {
  chmFile* opened = chm_open(file.c_str());
  // Gives null when chmlib cannot open the file.
  if (!opened) return nullptr;
  std::unique_ptr<ChmArchive> archive(new ChmArchive(opened));
  // The system file is read only here. If the file is missing, the four getters stay empty.
  archive->readSystemFile();
  return archive;
}

ChmArchive::ChmArchive(chmFile* file) : file_(file) {}

ChmArchive::~ChmArchive() { chm_close(file_); }

std::optional<QByteArray> ChmArchive::read(const QString& path) const {
  const QByteArray name = path.toUtf8();
  chmUnitInfo unit;
  if (chm_resolve_object(file_, name.constData(), &unit) != CHM_RESOLVE_SUCCESS) return std::nullopt;
  // Objects over 64 MiB are refused before any buffer is allocated.
  if (unit.length > 64u * 1024u * 1024u) return std::nullopt;
  QByteArray bytes(static_cast<qsizetype>(unit.length), '\0');
  const LONGINT64 got = chm_retrieve_object(file_, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                            static_cast<LONGINT64>(unit.length));
  // A negative count means the read failed. A short read is trimmed to the bytes actually
  // retrieved.
  if (got < 0) return std::nullopt;
  bytes.truncate(static_cast<qsizetype>(got));
  return bytes;
}

// The system file: a version, then entries of a code, a length and a value.
void ChmArchive::readSystemFile() {
  const std::optional<QByteArray> system = read(QStringLiteral("/#SYSTEM"));
  if (!system) return;
  // The first four bytes, the version, are skipped. For example, code 3 and length 6 at offset 4
  // put the value at 8..13, and the next entry starts at 14.
  qsizetype at = 4;
  while (at + 4 <= system->size()) {
    const std::uint16_t code = Word(*system, at);
    const std::uint16_t length = Word(*system, at + 2);
    const qsizetype value = at + 4;
    // An entry that runs past the end stops the loop, and the entries already read are kept.
    if (value + length > system->size()) break;
    // Cutting the bytes at the entry's end keeps TextAt from reading into the next entry when the
    // value has no closing zero.
    const QString text = TextAt(system->left(value + length), value);
    switch (code) {
      // Codes 0 to 2 are paths and get a leading slash. Code 3 is the title, kept as it is. Other
      // codes are ignored.
      case 0: contentsFile_ = Rooted(text); break;
      case 1: indexFile_ = Rooted(text); break;
      case 2: defaultTopic_ = Rooted(text); break;
      case 3: title_ = text; break;
      default: break;
    }
    at = value + length;
  }
}

// The context map: a size, then pairs of a context number and the offset of
// its topic's path in the strings file.
std::optional<QString> ChmArchive::topicOfContext(int context) const {
  const std::optional<QByteArray> map = read(QStringLiteral("/#IVB"));
  const std::optional<QByteArray> strings = read(QStringLiteral("/#STRINGS"));
  if (!map || !strings || map->size() < 4) return std::nullopt;
  // The first dword counts the bytes after it. The end is clamped to the file size, so a count of
  // 16 gives end 20 and pairs at offsets 4 and 12.
  const qsizetype end = std::min<qsizetype>(map->size(), 4 + static_cast<qsizetype>(Dword(*map, 0)));
  // A trailing pair shorter than 8 bytes is skipped.
  for (qsizetype at = 4; at + 8 <= end; at += 8) {
    if (Dword(*map, at) != static_cast<std::uint32_t>(context)) continue;
    const QString topic = TextAt(*strings, static_cast<qsizetype>(Dword(*map, at + 4)));
    // A match whose string is empty does not end the search, and later pairs can still answer.
    if (!topic.isEmpty()) return Rooted(topic);
  }
  return std::nullopt;
}

}  // namespace enlazora::helpviewer
