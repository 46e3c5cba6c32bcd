/*
 * Loads an exchange document in one pass through RootContentReader and keeps only what that reader
 * hands back: the document without its root element, the records of the kept blocks, and the text
 * of the first data child. Both load overloads go through read, which passes null to keep every
 * block or the address of the caller's list. The object owns the xmlDoc, and Deleter frees it with
 * xmlFreeDoc.
 */
#include "formats/xml/StreamedDocument.h"

#include <libxml/tree.h>

#include "formats/xml/DocumentMessages.h"
#include "formats/xml/RootContentReader.h"

namespace enlazora::formats {

StreamedDocument StreamedDocument::load(const std::filesystem::path& file) { return read(file, nullptr); }

StreamedDocument StreamedDocument::load(const std::filesystem::path& file, const std::vector<std::string>& blocks) {
  return read(file, &blocks);
}

StreamedDocument StreamedDocument::read(const std::filesystem::path& file, const std::vector<std::string>* blocks) {
  RootContentReader reader(blocks);
  // parse runs on its own statement so the blocks and the text are taken only after the whole file
  // has been read, because the order in which constructor arguments are evaluated is unspecified.
  xmlDoc* doc = reader.parse(file);
  return StreamedDocument(doc, reader.takeBlocks(), reader.takeFirstDataChildText());
}

// doc must not be null, since its standalone field is read here.
StreamedDocument::StreamedDocument(xmlDoc* doc, Blocks blocks, std::optional<std::string> firstDataChildText)
    : doc_(doc),
      // libxml2 keeps standalone -1 only when the file has no XML declaration.
      hadDeclaration_(doc->standalone != -1),
      blocks_(std::move(blocks)),
      firstDataChildText_(std::move(firstDataChildText)) {}

StreamedDocument::StreamedDocument(StreamedDocument&&) noexcept = default;
StreamedDocument& StreamedDocument::operator=(StreamedDocument&&) noexcept = default;
StreamedDocument::~StreamedDocument() = default;

void StreamedDocument::Deleter::operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }

const std::vector<Record>& StreamedDocument::records(std::string_view block) const {
  // A missing or unkept block gets this one shared static empty vector, so the returned reference
  // stays valid.
  static const std::vector<Record> kNone;
  // The transparent std::less<> comparator lets find take the string_view without building a
  // std::string.
  const auto found = blocks_.find(block);
  return found == blocks_.end() ? kNone : found->second;
}

std::optional<std::string> StreamedDocument::firstDataChildText() const { return firstDataChildText_; }

void StreamedDocument::requireExchangeContent(const std::filesystem::path& file) const {
  if (!firstDataChildText_) throw DocumentError(messages::NotExchangeDocument(file));
}

}  // namespace enlazora::formats
