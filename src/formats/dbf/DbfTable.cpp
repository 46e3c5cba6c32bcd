/*
 * Opens, reads, appends to and creates dBASE level 7 tables, keeping a production index file in
 * step with the records. open reads the whole file into TableData, under an exclusive lock when
 * asked. It wraps the data in a State with field names, row lookups and the kept index, and every
 * read passes State's checks for an open table, an existing row and a known field. A record is
 * appended in steps: append, then set calls, then post or another append. close writes the index
 * first and then the table with its appended records, and releases the lock.
 */
#include "formats/dbf/DbfTable.h"

#include <algorithm>
#include <system_error>

#include "formats/Clock.h"
#include "formats/dbf/FieldNames.h"
#include "formats/dbf/FieldValues.h"
#include "formats/dbf/ProductionIndex.h"
#include "formats/dbf/RowLookups.h"
#include "formats/dbf/TableData.h"
#include "formats/dbf/TableFiles.h"
#include "formats/dbf/TableIndex.h"
#include "formats/dbf/TableLayout.h"
#include "formats/dbf/TableMessages.h"
#include "platform/PathText.h"

namespace enlazora::formats {
namespace fs = std::filesystem;
using namespace dbf;
using platform::FileLock;
using platform::HeldElsewhere;
using platform::IsSharingViolation;
using platform::ReadWholeFile;

namespace {

// Whether storing the text in a field this wide loses more than blanks.
bool IsCut(std::string_view text, int width) {
  // A text no longer than the width fits. A longer one counts as cut only when a non-blank follows
  // the width, so "ab  " in a field of width 2 is not cut.
  if (text.size() <= static_cast<std::size_t>(width)) return false;
  return text.find_first_not_of(' ', static_cast<std::size_t>(width)) != std::string_view::npos;
}

// A table named without extension is its .DBF file.
fs::path TableFile(const fs::path& file) {
  // A name with an extension, or an existing file without one, is used as given.
  if (file.has_extension()) return file;
  std::error_code ignored;
  if (fs::exists(file, ignored)) return file;
  // Upper-case .DBF is tried before .dbf. When neither exists, the name gets .DBF, which is what
  // create then makes.
  for (const char* extension : {".DBF", ".dbf"}) {
    auto candidate = file;
    candidate += extension;
    if (fs::exists(candidate, ignored)) return candidate;
  }
  auto withExtension = file;
  withExtension += ".DBF";
  return withExtension;
}

std::vector<std::string> NamesOf(const std::vector<FieldDef>& fields) {
  std::vector<std::string> names;
  names.reserve(fields.size());
  for (const auto& field : fields) names.push_back(field.name);
  return names;
}

std::vector<FieldDef> DefsOf(const TableLayout& layout) {
  std::vector<FieldDef> defs;
  defs.reserve(layout.fields.size());
  for (const auto& field : layout.fields) defs.push_back(field.def);
  return defs;
}

// The file's bytes, read through an exclusive lock when asked for.
std::string ReadTableBytes(const fs::path& file, const std::string& name, Access access,
                           std::optional<FileLock>& lock) {
  try {
    // Shared access reads without a lock, so lock stays empty.
    if (access == Access::Shared) return ReadWholeFile(file);
    lock = FileLock::tryExclusive(file);
    if (lock) return ReadWholeFile(*lock);
    // The lock failed. If another holder is detected, the table is reported as held elsewhere;
    // otherwise the plain read raises the real error.
    if (HeldElsewhere(file)) throw TableHeldElsewhere(name);
    return ReadWholeFile(file);  // raises the reason it cannot be opened
  } catch (const std::system_error& error) {
    // A sharing violation during the read is also reported as held elsewhere. Any other system
    // error becomes TableNotReadable with its code.
    if (IsSharingViolation(error.code())) throw TableHeldElsewhere(name);
    throw TableNotReadable(name, error.code());
  }
}
}  // namespace

struct DbfTable::State {
  // Member order matters: defs is built from data's layout and names from defs, which works only
  // because both are declared after data.
  State(fs::path file_, std::string name_, std::optional<FileLock> lock_, TableData data_, KeptIndex index_)
      : file(std::move(file_)),
        name(std::move(name_)),
        lock(std::move(lock_)),
        data(std::move(data_)),
        productionIndex(std::move(index_)),
        defs(DefsOf(data.layout())),
        names(NamesOf(defs)),
        lookups(data) {}

  // The production index of the records as they will be written.
  void writeIndex(const std::tm& date) {
    // Without a usable tag the table is not written at all, and productionIndex.problem gives the
    // reason.
    if (!productionIndex.tag) throw TableNotWritten(name, productionIndex.problem);
    // The index is rebuilt from the key of every record, appended ones included, and dated with
    // the same moment close uses for the table.
    const auto bytes = ProductionIndexFile(file.stem().string(), *productionIndex.tag,
                                           IndexEntriesOf(data, productionIndex.field), date);
    // The index file is replaced without a held lock, unlike the table itself.
    std::optional<FileLock> notHeld;
    try {
      ReplaceWholeFile(IndexFileOf(file), bytes, notHeld);
    } catch (const std::system_error& error) {
      throw TableNotWritten(name, "su índice " + IndexFileOf(file).filename().string() + ": " +
                                      DescribeFileError(error.code()));
    }
  }

  const FieldLayout& layoutOf(std::size_t field) const { return data.layout().fields[field]; }

  // An unknown field is an error for both reads and writes; hasField asks the same question
  // without throwing.
  std::size_t fieldIndex(std::string_view field) const {
    if (const auto found = names.find(field)) return *found;
    throw FieldMissing(name, field);
  }

  void requireOpen() const {
    if (!open) throw TableClosed(name);
  }

  void requireRow(std::size_t row) const {
    requireOpen();
    // Rows are numbered from 0, so row == rowCount() is already missing.
    if (row >= data.rowCount()) throw RowMissing(name, row);
  }

  // The stored bytes of a field in a row, checked.
  std::string_view valueBytes(std::size_t row, std::string_view field, std::size_t& index) const {
    requireRow(row);
    index = fieldIndex(field);
    return data.fieldBytes(row, index);
  }

  std::string trimmedText(std::size_t row, std::size_t index) const {
    std::string text;
    data.appendText(row, index, text);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Trims blanks on both sides for error messages: "  12a " becomes "12a", and an all-blank
    // value becomes empty.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  }

  // The record being appended, and the slice of one of its fields.
  char* pendingField(std::string_view field, const FieldLayout*& layout) {
    requireOpen();
    if (!pending) throw NoRecordBeingAppended(name);
    const auto index = fieldIndex(field);
    layout = &layoutOf(index);
    // Returns a pointer into the pending string, which stays valid only until the record is posted
    // or replaced.
    return pending->data() + layout->offset;
  }

  fs::path file;
  std::string name;
  std::optional<FileLock> lock;
  TableData data;
  KeptIndex productionIndex;
  std::vector<FieldDef> defs;
  FieldNames names;
  RowLookups lookups;
  // The record being appended, recordLength bytes long; empty while no record is in hand.
  std::optional<std::string> pending;
  CutListener cutListener;
  std::vector<CutText> pendingCuts;  // of the record in hand, while a listener hears
  bool open = true;
  std::vector<std::size_t> locateFields;  // reused by locate
};

void DbfTable::create(const fs::path& given, const std::vector<FieldDef>& fields,
                      const std::vector<IndexDef>& indexes) {
  const auto file = TableFile(given);
  const auto name = file.filename().string();
  auto layout = PlanLevel7Layout(fields, name);
  PlanProductionIndex(layout, indexes, name);
  std::error_code status;
  // A table is not created where a folder stands, or inside a folder that does not exist. A bare
  // file name means the current folder.
  if (fs::is_directory(file, status)) throw TableNotCreated(name, "en su lugar hay una carpeta");
  const auto folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (!fs::is_directory(folder, status))
    throw TableNotCreated(name, "no existe la carpeta " + platform::ShownPath(folder));

  std::optional<FileLock> held;
  if (fs::exists(file, status)) {
    // An existing table is locked before it is replaced. If it cannot be locked but no other
    // holder is detected, it is replaced without the lock.
    held = FileLock::tryExclusive(file);
    if (!held && HeldElsewhere(file)) throw TableNotCreated(name, "está abierta en otro programa");
  }
  const auto date = Now();
  // A header counting zero records, followed by the 0x1A end-of-file byte, makes up the empty
  // table.
  auto bytes = Level7Header(layout, date, 0);
  bytes.push_back(0x1A);
  try {
    // The index first: a table that announces an index never stands without it.
    if (layout.productionIndex) {
      std::optional<FileLock> notHeld;
      // The new index holds only the first IndexDef's tag, with no entries.
      ReplaceWholeFile(IndexFileOf(file), ProductionIndexFile(file.stem().string(), indexes.front(), {}, date),
                       notHeld);
    }
    ReplaceWholeFile(file, bytes, held);
  } catch (const std::system_error& error) {
    throw TableNotCreated(name, DescribeFileError(error.code()));
  }
}

DbfTable DbfTable::open(const fs::path& given, Access access) {
  const auto file = TableFile(given);
  auto name = file.filename().string();
  std::error_code status;
  // These checks run before the read, so their messages name the table instead of a raw file
  // error.
  if (fs::is_directory(file, status)) throw FolderInPlaceOfTable(name);
  if (!fs::exists(file, status)) throw TableNotFound(name);

  std::optional<FileLock> lock;
  auto bytes = ReadTableBytes(file, name, access, lock);
  auto layout = ReadLayout(bytes, name);
  KeptIndex index;
  // The kept index is read only when the layout says the table has one.
  if (layout.productionIndex) index = ReadKeptIndex(file, layout);
  TableData data(std::move(layout), std::move(bytes));
  return DbfTable(
      std::make_unique<State>(file, std::move(name), std::move(lock), std::move(data), std::move(index)));
}

DbfTable::DbfTable(std::unique_ptr<State> state) : state_(std::move(state)) {}
DbfTable::DbfTable(DbfTable&&) noexcept = default;
DbfTable& DbfTable::operator=(DbfTable&&) noexcept = default;
DbfTable::~DbfTable() = default;

const std::string& DbfTable::name() const { return state_->name; }
const std::vector<FieldDef>& DbfTable::fields() const { return state_->defs; }
bool DbfTable::hasField(std::string_view field) const { return state_->names.find(field).has_value(); }

std::size_t DbfTable::size() const {
  // name, fields and hasField still work on a closed table, while size and every row read throw
  // TableClosed.
  state_->requireOpen();
  return state_->data.rowCount();
}

std::string DbfTable::text(std::size_t row, std::string_view field) const {
  std::size_t index = 0;
  const auto bytes = state_->valueBytes(row, field, index);
  std::string text;
  AppendText(state_->layoutOf(index), bytes, text);
  return text;
}

long long DbfTable::integer(std::size_t row, std::string_view field) const {
  std::size_t index = 0;
  const auto bytes = state_->valueBytes(row, field, index);
  const auto& layout = state_->layoutOf(index);
  if (const auto value = IntegerValue(layout, bytes)) return *value;
  // The message carries the value's trimmed text, the table and the field name.
  throw NotAnInteger(state_->trimmedText(row, index), state_->name, layout.def.name);
}

double DbfTable::number(std::size_t row, std::string_view field) const {
  std::size_t index = 0;
  const auto bytes = state_->valueBytes(row, field, index);
  const auto& layout = state_->layoutOf(index);
  if (const auto value = NumberValue(layout, bytes)) return *value;
  throw NotANumber(state_->trimmedText(row, index), state_->name, layout.def.name);
}

bool DbfTable::logical(std::size_t row, std::string_view field) const {
  std::size_t index = 0;
  const auto bytes = state_->valueBytes(row, field, index);
  return LogicalValue(state_->layoutOf(index), bytes);
}

bool DbfTable::isBlank(std::size_t row, std::string_view field) const {
  std::size_t index = 0;
  const auto bytes = state_->valueBytes(row, field, index);
  return IsBlankValue(state_->layoutOf(index), bytes);
}

void DbfTable::append() {
  state_->requireOpen();
  if (state_->pending) post();  // like a data set, appending again posts the record in hand
  const auto& layout = state_->data.layout();
  // Every field is stored blank first, so fields that are never set are posted as blanks.
  std::string record(layout.recordLength, ' ');
  for (const auto& field : layout.fields) StoreBlank(field, record.data() + field.offset);
  state_->pending = std::move(record);
  // Cuts noticed for a record that was replaced without being posted are dropped.
  state_->pendingCuts.clear();
}

void DbfTable::set(std::string_view field, std::string_view text) {
  const FieldLayout* layout = nullptr;
  char* at = state_->pendingField(field, layout);
  StoreText(*layout, at, text, state_->name);
  // Only character fields are checked for cuts, and only while a listener is set; with no
  // listener, nothing is gathered.
  if (state_->cutListener && layout->kind == FieldKind::Character && IsCut(text, layout->def.length))
    state_->pendingCuts.push_back({layout->def.name, std::string(text)});
}

void DbfTable::setInteger(std::string_view field, long long value) {
  const FieldLayout* layout = nullptr;
  char* at = state_->pendingField(field, layout);
  StoreInteger(*layout, at, value, state_->name);
}

void DbfTable::setNumber(std::string_view field, double value) {
  const FieldLayout* layout = nullptr;
  char* at = state_->pendingField(field, layout);
  StoreNumber(*layout, at, value, state_->name);
}

void DbfTable::setLogical(std::string_view field, bool value) {
  const FieldLayout* layout = nullptr;
  char* at = state_->pendingField(field, layout);
  StoreLogical(*layout, at, value, state_->name);
}

void DbfTable::post() {
  state_->requireOpen();
  if (!state_->pending) throw NoRecordBeingAppended(state_->name);
  // The record joins the data in memory only; the file changes at close.
  state_->data.appendRecord(*state_->pending);
  state_->pending.reset();
  // The lookups are told of the new row so that locate and rowsWhere include it.
  state_->lookups.rowAppended();
  if (state_->pendingCuts.empty()) return;
  const std::size_t row = state_->data.rowCount() - 1;
  // The cuts are moved out before any listener runs, so a listener that appends again starts a
  // fresh list without losing these.
  const auto cuts = std::move(state_->pendingCuts);
  state_->pendingCuts.clear();
  // row is the posted record's index from 0: after the fourth record is posted into an empty
  // table, row is 3.
  for (const auto& cut : cuts) state_->cutListener(*this, row, cut);
}

void DbfTable::onCutText(CutListener listener) {
  state_->requireOpen();
  state_->cutListener = std::move(listener);
}

void DbfTable::close() {
  auto& state = *state_;
  // Closing a second time does nothing.
  if (!state.open) return;
  // A table with no appended records is left on disk untouched, index included.
  if (state.data.hasAppendedRecords()) {
    const auto date = Now();
    // The index is written before the table, as in create.
    if (state.data.layout().productionIndex) state.writeIndex(date);
    try {
      ReplaceWholeFile(state.file, state.data.fileWithAppendedRecords(date), state.lock);
    } catch (const std::system_error& error) {
      throw TableNotWritten(state.name, DescribeFileError(error.code()));
    }
  }
  // A record that was appended but not posted is discarded, not written.
  state.pending.reset();
  // The lock is released only after a successful write. A failed write throws before this point,
  // leaving the table open and locked.
  state.lock.reset();
  state.open = false;
}

std::optional<std::size_t> DbfTable::locate(const std::vector<std::string>& fields,
                                            const std::vector<std::string>& values) const {
  auto& state = *state_;
  state.requireOpen();
  // fields and values are paired by position; an empty list or lists of unequal length throw.
  if (fields.empty() || fields.size() != values.size()) throw LocateNeedsOneValuePerField(state.name);
  // locateFields is cleared and refilled on each call, so it never carries fields over from an
  // earlier locate.
  state.locateFields.clear();
  for (const auto& field : fields) state.locateFields.push_back(state.fieldIndex(field));
  return state.lookups.firstRow(state.locateFields, values);
}

const std::vector<std::size_t>& DbfTable::rowsWhere(std::string_view field, std::string_view value) const {
  auto& state = *state_;
  state.requireOpen();
  return state.lookups.rowsWhere(state.fieldIndex(field), value);
}

std::vector<std::size_t> DbfTable::rowsInOrderOf(std::string_view field) const {
  auto& state = *state_;
  state.requireOpen();
  const auto index = state.fieldIndex(field);
  const auto& layout = state.layoutOf(index);
  const auto count = state.data.rowCount();
  // Every row's key must be numeric: one blank or non-number throws before any sorting.
  std::vector<double> keys(count);
  for (std::size_t row = 0; row < count; ++row) {
    const auto key = NumberValue(layout, state.data.fieldBytes(row, index));
    if (!key) throw NotANumber(state.trimmedText(row, index), state.name, layout.def.name);
    keys[row] = *key;
  }
  std::vector<std::size_t> rows(count);
  for (std::size_t row = 0; row < count; ++row) rows[row] = row;
  // The stable sort keeps equal keys in record order: keys 3, 1, 3 give rows 1, 0, 2.
  std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  return rows;
}

}  // namespace enlazora::formats
