/*
 * Connects libxml2's SAX events to a RootContentReader reached through a thread-local pointer that
 * CurrentReader sets for the length of parse. Element events never reach the tree builder, so the
 * returned document lacks the root. Comments and instructions outside the root go on to the tree
 * builder's saved handlers. Inside the root, a stack of roles picks out SERVICIO, BLOQUE_DATOS,
 * blocks, records and dato values. Each value's text is gathered by TextContent and turned into
 * Windows-1252 when it is complete.
 */
#include "formats/xml/RootContentReader.h"

#include <libxml/parser.h>

#include <algorithm>

#include "formats/xml/SafeParser.h"
#include "text/Windows1252.h"

namespace enlazora::formats {
namespace {

// The reader of the parse running on this thread, and the tree builder's own
// handlers for what stands outside the root.
thread_local RootContentReader* tReader = nullptr;
thread_local commentSAXFunc tTreeComment = nullptr;
thread_local processingInstructionSAXFunc tTreeInstruction = nullptr;

std::string_view viewOf(const xmlChar* text) {
  return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// A null pointer or a length of zero or less gives empty text.
std::string_view viewOf(const xmlChar* text, int length) {
  return text != nullptr && length > 0
             ? std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length))
             : std::string_view();
}

// A written attribute value that held a reference reaches us with each "&"
// still as "&#38;"; the tree builder reads that back as "&". A value filled in
// from the document type's default is taken as it stands, as the tree gives
// it.
std::string attributeValue(const xmlChar* begin, const xmlChar* end, bool defaulted) {
  std::string value(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
  // Text without "&", or a defaulted value, is returned unchanged. Otherwise "a&#38;b" becomes
  // "a&b".
  if (defaulted || value.find('&') == std::string::npos) return value;
  static constexpr std::string_view kAmpersand = "&#38;";
  std::string decoded;
  for (std::size_t at = 0; at < value.size();) {
    if (std::string_view(value).substr(at).starts_with(kAmpersand)) {
      decoded += '&';
      at += kAmpersand.size();
    } else {
      decoded += value[at++];
    }
  }
  return decoded;
}

// The value of the attribute seq in no namespace; libxml2 lists each
// attribute as five pointers (name, prefix, namespace, value, end of value),
// those filled in from defaults last.
std::optional<std::string> seqOf(int count, int defaulted, const xmlChar** attributes) {
  // Defaulted attributes come last: with count 3 and defaulted 1, only index 2 counts as
  // defaulted. The first unprefixed seq wins.
  for (int k = 0; k < count; ++k) {
    const xmlChar** attribute = attributes + 5 * k;
    if (attribute[1] == nullptr && viewOf(attribute[0]) == "seq")
      return attributeValue(attribute[3], attribute[4], k >= count - defaulted);
  }
  return std::nullopt;
}

void onStartElement(void*, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri, int, const xmlChar**,
                    int attributeCount, int defaultedCount, const xmlChar** attributes) {
  // An element with a prefix or a namespace URI, even a default namespace, is never plain, so it
  // takes no role but Ignored.
  const bool plain = uri == nullptr && prefix == nullptr;
  const std::string_view name = viewOf(localName);
  std::optional<std::string> seq;
  if (plain && name == "grupo_datos") seq = seqOf(attributeCount, defaultedCount, attributes);
  tReader->startElement(plain, name, std::move(seq));
}

void onEndElement(void*, const xmlChar*, const xmlChar*, const xmlChar*) { tReader->endElement(); }

// Text outside the root element is dropped.
void onCharacters(void*, const xmlChar* text, int length) {
  if (tReader->depth() > 0) tReader->characters(viewOf(text, length));
}

void onCData(void*, const xmlChar* text, int length) {
  if (tReader->depth() > 0) tReader->cdata(viewOf(text, length));
}

void onComment(void* context, const xmlChar* text) {
  if (tReader->depth() > 0)
    tReader->otherNode(viewOf(text));
  else if (tTreeComment != nullptr)
    tTreeComment(context, text);
}

void onInstruction(void* context, const xmlChar* target, const xmlChar* data) {
  // An instruction inside the root passes its data as text content, not its target.
  if (tReader->depth() > 0)
    tReader->otherNode(viewOf(data));
  else if (tTreeInstruction != nullptr)
    tTreeInstruction(context, target, data);
}

void onReference(void*, const xmlChar*) {
  // Only an entity that was never declared can be met (declarations are
  // refused): it holds no text.
  if (tReader->depth() > 0) tReader->otherNode({});
}

// The tree builder's handlers must be saved before they are overwritten below.
void adaptHandlers(xmlSAXHandler& handlers) {
  tTreeComment = handlers.comment;
  tTreeInstruction = handlers.processingInstruction;
  handlers.startElementNs = onStartElement;
  handlers.endElementNs = onEndElement;
  // One handler for both, so that the parser never weighs which white space
  // is ignorable: all text reaches us, as it reaches the tree builder.
  handlers.characters = onCharacters;
  handlers.ignorableWhitespace = onCharacters;
  handlers.cdataBlock = onCData;
  handlers.comment = onComment;
  handlers.processingInstruction = onInstruction;
  handlers.reference = onReference;
}

class CurrentReader {
 public:
  explicit CurrentReader(RootContentReader* reader) { tReader = reader; }
  // Clears all three thread-locals even when parsing throws, so a later parse on this thread finds
  // no stale reader or handlers.
  ~CurrentReader() {
    tReader = nullptr;
    tTreeComment = nullptr;
    tTreeInstruction = nullptr;
  }
  CurrentReader(const CurrentReader&) = delete;
  CurrentReader& operator=(const CurrentReader&) = delete;
};

}  // namespace

xmlDoc* RootContentReader::parse(const std::filesystem::path& file) {
  CurrentReader current(this);
  xmlDoc* doc = ParseExchangeFile(file, adaptHandlers);
  // Releases the spare capacity each block's record list gained while growing.
  for (auto& [name, records] : blocks_) records.shrink_to_fit();
  return doc;
}

bool RootContentReader::keeps(std::string_view block) const {
  // A null list keeps every block.
  return keptBlocks_ == nullptr || std::find(keptBlocks_->begin(), keptBlocks_->end(), block) != keptBlocks_->end();
}

// Example: SERVICIO > BLOQUE_DATOS > grupo_datos seq="A" > grupo_datos > dato gives Root,
// FirstContainer, Block, Record and Value. A later BLOQUE_DATOS is Container, and anything under
// an Ignored element is Ignored.
RootContentReader::Role RootContentReader::roleOf(bool plain, std::string_view name,
                                                  const std::optional<std::string>& seq) {
  if (roles_.empty()) return plain && name == "SERVICIO" ? Role::Root : Role::Ignored;
  switch (roles_.back()) {
    case Role::Root:
      if (!plain || name != "BLOQUE_DATOS") return Role::Ignored;
      if (containerSeen_) return Role::Container;
      containerSeen_ = true;
      return Role::FirstContainer;
    case Role::Container:
    case Role::FirstContainer:
      if (!plain || name != "grupo_datos" || !seq || !keeps(*seq)) return Role::Ignored;
      // The map creates an entry on first sight, so a kept block with no records still appears.
      // Blocks sharing a seq add to one list, and block_ stays valid because map entries never
      // move.
      block_ = &blocks_[*seq];
      return Role::Block;
    case Role::Block:
      return plain && name == "grupo_datos" ? Role::Record : Role::Ignored;
    case Role::Record:
      return plain && name == "dato" ? Role::Value : Role::Ignored;
    default:
      return Role::Ignored;
  }
}

void RootContentReader::startElement(bool plain, std::string_view name, std::optional<std::string> seq) {
  // An open value or first-child element hears of nested elements first, since those belong to its
  // text content.
  if (value_) value_->startElement();
  if (firstChildElement_) firstChildElement_->startElement();
  // An element directly in the first container ends any pending text run and marks that the
  // container holds elements. The first such element sets found and collects its text through
  // firstChildElement_.
  if (!roles_.empty() && roles_.back() == Role::FirstContainer) {
    firstChild_.endText();
    firstChild_.holdsElements = true;
    if (!firstChild_.found) {
      firstChild_.found.emplace();
      firstChildElement_.emplace();
    }
  }
  const Role role = roleOf(plain, name, seq);
  roles_.push_back(role);
  if (role == Role::Record) {
    values_.clear();
    lostCharacters_.clear();
  }
  if (role == Role::Value) value_.emplace();
}

void RootContentReader::endElement() {
  const Role role = roles_.back();
  roles_.pop_back();
  // Once the value's TextContent reports it complete, it is converted. A value with characters
  // Windows-1252 lacks also keeps its UTF-8 text with its position.
  if (value_ && value_->endElement()) {
    bool lost = false;
    values_.push_back(text::Utf8ToAnsi(value_->text(), lost));
    if (lost) lostCharacters_.emplace_back(values_.size() - 1, value_->text());
    value_.reset();
  }
  if (firstChildElement_ && firstChildElement_->endElement()) {
    firstChild_.found = std::move(firstChildElement_->text());
    firstChildElement_.reset();
  }
  // The lists are reset after the move, so the next record starts from empty lists.
  if (role == Role::Record) {
    block_->emplace_back(std::move(values_), std::move(lostCharacters_));
    values_ = {};
    lostCharacters_ = {};
  } else if (role == Role::FirstContainer) {
    if (auto text = firstChild_.result()) firstDataChildText_ = text::Utf8ToAnsi(*text);
  }
}

void RootContentReader::characters(std::string_view utf8) {
  if (value_) value_->characters(utf8);
  if (firstChildElement_) firstChildElement_->characters(utf8);
  // Text directly in the first container is joined over several calls, as libxml2 may split one
  // text node.
  if (roles_.back() == Role::FirstContainer) {
    firstChild_.pendingText += utf8;
    firstChild_.inText = true;
  }
}

void RootContentReader::cdata(std::string_view utf8) {
  if (value_) value_->cdata(utf8);
  if (firstChildElement_) firstChildElement_->cdata(utf8);
  // A CDATA section is a node of its own: it ends any pending text and counts as found even when
  // blank.
  if (roles_.back() == Role::FirstContainer) {
    firstChild_.endText();
    if (!firstChild_.found) firstChild_.found.emplace(utf8);
  }
}

void RootContentReader::otherNode(std::string_view textContent) {
  if (value_) value_->otherNode();
  if (firstChildElement_) firstChildElement_->otherNode();
  if (roles_.back() == Role::FirstContainer) {
    firstChild_.endText();
    if (!firstChild_.found) firstChild_.found.emplace(textContent);
  }
}

// Example: "\n  " then an element puts the blank in firstBlank; the element sets holdsElements, so
// result gives the element's text. A non-blank run becomes found only if nothing came before it.
void RootContentReader::FirstChild::endText() {
  if (!inText) return;
  if (!IsBlankText(pendingText)) {
    if (!found) found = pendingText;
  } else if (!found && !firstBlank) {
    firstBlank = pendingText;
  }
  pendingText.clear();
  inText = false;
}

std::optional<std::string> RootContentReader::FirstChild::result() {
  endText();
  // A blank run is the child only when the container holds no element and nothing else was found.
  if (holdsElements || !firstBlank) return found;
  return firstBlank;
}

}  // namespace enlazora::formats
