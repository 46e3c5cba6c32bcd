/*
 * Parses an exchange file with libxml2 under guards. A one-time setup installs an entity loader
 * that refuses every external resource while this thread parses an exchange file. The context
 * stops the parse at any entity declaration, and fatal faults are collected rather than printed.
 * ParseExchangeFile checks the file's head, lets the caller adapt the handlers and parses from a
 * FileSource. It turns any recorded fault into one DocumentError by a fixed precedence. A
 * well-formed result then passes RequireSystemConverter and loses blank text between elements
 * before the caller takes it.
 */
#include "formats/xml/SafeParser.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <memory>
#include <mutex>
#include <optional>

#include "formats/xml/BlankText.h"
#include "formats/xml/DocumentMessages.h"
#include "formats/xml/CodePages.h"
#include "formats/xml/EncodingNames.h"
#include "formats/xml/ExchangeDocument.h"
#include "formats/xml/FileSource.h"
#include "formats/xml/ParseFault.h"
#include "formats/xml/ScopedErrorHandler.h"

namespace enlazora::formats {
namespace {

// No network, no DTD loading, no entity substitution, no XInclude, and no
// XML_PARSE_HUGE: libxml2's limits on nesting and text size stay in force.
// Faults are collected through the error handler below, not printed.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// What one parse has met, reached from libxml2's callbacks.
struct ParseState {
  // First fatal fault that is not about the encoding.
  std::optional<ParseFault> firstFault;
  // First encoding fault, reported ahead of the fault it causes later.
  std::optional<ParseFault> encodingFault;
  // Line of the first entity declaration met.
  std::optional<int> entityLine;
  bool reachedOutside = false;
};

// Set while this thread parses an exchange file: the entity loader then
// refuses every external resource.
thread_local ParseState* tParsing = nullptr;
// The loader present before setup, used by parses on threads where no exchange file is being read.
xmlExternalEntityLoader gOtherLoader = nullptr;

std::string textOf(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

xmlParserInputPtr refuseExternalResources(const char* url, const char* id, xmlParserCtxtPtr context) {
  if (tParsing != nullptr) {
    tParsing->reachedOutside = true;
    return nullptr;
  }
  return gOtherLoader != nullptr ? gOtherLoader(url, id, context) : nullptr;
}

void prepareLibxml2() {
  static std::once_flag once;
  // Runs once per process, even when several threads begin parsing together.
  std::call_once(once, [] {
    xmlInitParser();
    RegisterMissingCodePages();
    gOtherLoader = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(refuseExternalResources);
  });
}

ParseFault faultOf(const xmlError& error) {
  ParseFault fault;
  fault.domain = error.domain;
  fault.code = error.code;
  fault.line = error.line;
  fault.column = error.int2;
  fault.relatedLine = error.int1;
  fault.subject = textOf(error.str1);
  fault.otherName = textOf(error.str2);
  fault.parserText = textOf(error.message);
  return fault;
}

bool nestingLimitReached(const xmlError& error) {
  const auto* context = static_cast<const xmlParserCtxt*>(error.ctxt);
  // Nesting past libxml2's limit is reported as an internal error. The open-element count at that
  // limit tells it apart from other internal errors.
  return error.code == XML_ERR_INTERNAL_ERROR && context != nullptr &&
         static_cast<unsigned>(context->nameNr) >= xmlParserMaxDepth;
}

void collectFault(void* data, xmlErrorPtr error) {
  auto* state = static_cast<ParseState*>(data);
  // Warnings and recoverable errors are ignored; only fatal faults are kept.
  if (error == nullptr || error->level != XML_ERR_FATAL) return;
  ParseFault fault = faultOf(*error);
  fault.tooDeep = nestingLimitReached(*error);
  if (IsEncodingFault(fault)) {
    if (!state->encodingFault) state->encodingFault = std::move(fault);
  } else if (!state->firstFault) {
    state->firstFault = std::move(fault);
  }
}

void stopAtEntity(xmlParserCtxtPtr context) {
  auto* state = static_cast<ParseState*>(context->_private);
  // Only the first declaration's line is kept; 0 when there is no input. Stopping the parser reads
  // no further.
  if (!state->entityLine) state->entityLine = context->input != nullptr ? context->input->line : 0;
  xmlStopParser(context);
}

void refuseEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  stopAtEntity(static_cast<xmlParserCtxtPtr>(context));
}

void refuseUnparsedEntity(void* context, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {
  stopAtEntity(static_cast<xmlParserCtxtPtr>(context));
}

// While it lives, this thread's libxml2 faults go to the parse state and the
// entity loader refuses every external resource.
class ParseGuard {
 public:
  // tParsing is set only once the error handler is in place.
  explicit ParseGuard(ParseState& state) : errors_(&state, collectFault) { tParsing = &state; }
  ~ParseGuard() { tParsing = nullptr; }
  ParseGuard(const ParseGuard&) = delete;
  ParseGuard& operator=(const ParseGuard&) = delete;

 private:
  ScopedErrorHandler errors_;
};

struct ContextDeleter {
  void operator()(xmlParserCtxtPtr context) const { xmlFreeParserCtxt(context); }
};
struct DocDeleter {
  void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
using ContextHandle = std::unique_ptr<xmlParserCtxt, ContextDeleter>;
using DocHandle = std::unique_ptr<xmlDoc, DocDeleter>;

ContextHandle newGuardedContext(ParseState& state) {
  ContextHandle context(xmlNewParserCtxt());
  // A context without SAX handlers cannot take the guards, so it is raised as an allocation
  // failure.
  if (!context || context->sax == nullptr) throw std::bad_alloc();
  context->sax->entityDecl = refuseEntityDeclaration;
  context->sax->unparsedEntityDecl = refuseUnparsedEntity;
  // Lets stopAtEntity find this parse's state from the context.
  context->_private = &state;
  return context;
}

void rejectFaults(const std::filesystem::path& file, const ParseState& state, const FileSource& source) {
  // Precedence: an entity declaration, then a read error, then an external resource, then the
  // fault that made the file not well-formed.
  if (state.entityLine) throw DocumentError(messages::DeclaresEntities(file, *state.entityLine));
  if (source.readErrorNumber() != 0) throw DocumentError(messages::FileNotReadable(file, source.readErrorNumber()));
  if (state.reachedOutside) throw DocumentError(messages::ReachesOutside(file));
  // A byte that does not fit the encoding makes the parser stop further on
  // with a fault of its own; the encoding is the reason to report, at the
  // position where the parser stopped.
  ParseFault fault = state.encodingFault.value_or(state.firstFault.value_or(ParseFault{}));
  if (fault.line == 0 && state.firstFault) {
    fault.line = state.firstFault->line;
    fault.column = state.firstFault->column;
  }
  throw DocumentError(messages::NotWellFormed(file, fault.line, fault.column, ParseFaultReason(fault)));
}

}  // namespace

xmlDoc* ParseExchangeFile(const std::filesystem::path& file, AdaptHandlers adapt) {
  prepareLibxml2();
  FileSource source(file);
  // Empty and binary files are caught before parsing, each with its own message.
  if (source.empty()) throw DocumentError(messages::FileEmpty(file));
  if (source.looksBinary()) throw DocumentError(messages::FileBinary(file));
  if (const auto encoding = DeclaredEncoding(source.head())) PreferSystemConverter(*encoding);

  ParseState state;
  ContextHandle context = newGuardedContext(state);
  // adaptHandlers in RootContentReader leaves entityDecl and unparsedEntityDecl alone, so the
  // entity guards stay.
  if (adapt != nullptr) adapt(*context->sax);
  DocHandle doc;
  {
    // The guard covers only the read call.
    ParseGuard guard(state);
    // No close callback is given: the FileSource lives in this frame and its destructor closes the
    // stream.
    doc.reset(xmlCtxtReadIO(context.get(), FileSource::Read, nullptr, &source, nullptr, nullptr, kParseOptions));
  }
  const bool wellFormed = doc && context->wellFormed != 0;
  // Any recorded fault rejects the file, even when a document came back.
  if (!wellFormed || state.entityLine || state.reachedOutside || state.encodingFault || source.readErrorNumber() != 0)
    rejectFaults(file, state, source);
  RequireSystemConverter(file, doc.get());
  RemoveBlankTextBetweenElements(doc.get());
  return doc.release();
}

}  // namespace enlazora::formats
