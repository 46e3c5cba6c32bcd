/*
 * Plans, reads and rebuilds a table's single production-index tag. PlanProductionIndex checks the
 * one tag asked for a new table and marks its key field in the layout. For an open table,
 * ReadKeptIndex loads the .MDX found by IndexFileOf and keeps its tag only when the tag keys a
 * whole-number field of the layout. IndexEntriesOf then turns every record's key value into
 * entries in index order for that tag. Bad plans throw, while an index that cannot be kept is
 * reported as text in KeptIndex.problem and is not thrown.
 */
#include "formats/dbf/TableIndex.h"

#include <algorithm>
#include <system_error>

#include "formats/dbf/FieldValues.h"
#include "formats/dbf/ProductionIndex.h"
#include "formats/dbf/TableFiles.h"
#include "formats/dbf/TableMessages.h"
#include "platform/FileLock.h"
#include "text/Clipper.h"

namespace enlazora::formats::dbf {
namespace fs = std::filesystem;
namespace {
// The same bound is checked by IsValidTagName: a tag name has from 1 to this many characters.
constexpr std::size_t kMaxTagNameLength = 10;

// Only these kinds can key the index: level-7 long integers, or numeric fields without decimals,
// so a numeric field with 2 decimals is refused.
bool IsWholeNumberField(const FieldLayout& field) {
  return field.kind == FieldKind::Level7Long || (field.kind == FieldKind::Numeric && field.def.decimals == 0);
}

bool IsValidTagName(const std::string& name) {
  if (name.empty() || name.size() > kMaxTagNameLength) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The position of a field, its name compared without regard to case.
std::optional<std::size_t> FieldNamed(const TableLayout& layout, std::string_view name) {
  for (std::size_t i = 0; i < layout.fields.size(); ++i)
    if (text::UpperAsciiLetters(layout.fields[i].def.name) == text::UpperAsciiLetters(name)) return i;
  return std::nullopt;
}
}  // namespace

fs::path IndexFileOf(const fs::path& table) {
  const auto extension = table.extension().string();
  // lowerCase is true when upper-casing changes the extension, so ".dbf" and ".Dbf" give ".mdx",
  // while ".DBF" or no extension give ".MDX".
  const bool lowerCase = !extension.empty() && text::UpperAsciiLetters(extension) != extension;
  return fs::path(table).replace_extension(lowerCase ? ".mdx" : ".MDX");
}

void PlanProductionIndex(TableLayout& layout, const std::vector<IndexDef>& tags, std::string_view table) {
  if (tags.empty()) return;
  // Zero tags leave the layout untouched, and more than one tag is refused before any of them is
  // checked.
  if (tags.size() > 1) throw TableNotCreated(table, "solo se sabe crear un índice por tabla");
  const IndexDef& tag = tags.front();
  if (!IsValidTagName(tag.tag))
    throw TableNotCreated(table, "el nombre de índice '" + tag.tag + "' no es válido (de 1 a 10 letras sin acento, "
                                 "cifras o _)");
  const auto key = FieldNamed(layout, tag.field);
  if (!key) throw TableNotCreated(table, "el índice " + tag.tag + " es de un campo que no tiene");
  if (!IsWholeNumberField(layout.fields[*key]))
    throw TableNotCreated(table, "el índice " + tag.tag + " ha de ser de un campo de números enteros");
  // Both marks are needed because Level7Header writes the field flag and the table flag into
  // different header bytes.
  layout.fields[*key].indexed = true;
  layout.productionIndex = true;
}

KeptIndex ReadKeptIndex(const fs::path& table, const TableLayout& layout) {
  KeptIndex kept;
  const auto indexFile = IndexFileOf(table);
  std::string bytes;
  try {
    // A missing or unreadable index file is not thrown; it becomes the problem, and tag stays
    // empty.
    bytes = platform::ReadWholeFile(indexFile);
  } catch (const std::system_error& error) {
    kept.problem = "no se puede leer su índice " + indexFile.filename().string() + " (" +
                   DescribeFileError(error.code()) + ")";
    return kept;
  }
  auto tag = ReadMaintainableTag(bytes, kept.problem);
  // With no tag, the problem is whatever ReadMaintainableTag left in kept.problem.
  if (!tag) return kept;
  // The tag's field is matched without regard to case, as in PlanProductionIndex. A field that is
  // missing or not a whole number leaves tag empty and gets the problem below.
  if (const auto key = FieldNamed(layout, tag->field); key && IsWholeNumberField(layout.fields[*key])) {
    kept.tag = std::move(tag);
    kept.field = *key;
    return kept;
  }
  kept.problem = "su índice no es de un campo de números enteros de la tabla";
  return kept;
}

std::vector<IndexEntry> IndexEntriesOf(const TableData& data, std::size_t field) {
  const auto& layout = data.layout().fields[field];
  const std::size_t total = data.recordTotal();
  std::vector<long long> values(total);
  for (std::size_t record = 0; record < total; ++record)
    values[record] = IntegerValue(layout, data.recordFieldBytes(record, field)).value_or(0);
  std::vector<std::uint32_t> order(total);
  for (std::size_t record = 0; record < total; ++record) order[record] = static_cast<std::uint32_t>(record);
  // stable_sort keeps equal keys in record order: values 5, 3, 5 give the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; });
  std::vector<IndexEntry> entries;
  entries.reserve(total);
  // Record numbers in the entries are one-based, so values 5, 3, 5 give the entries (3, 2), (5,
  // 1), (5, 3).
  for (const std::uint32_t record : order) entries.push_back({NumericKeyOf(values[record]), record + 1});
  return entries;
}

}  // namespace enlazora::formats::dbf
