/*
 * Runs expat over a text held in memory and passes its events to an XmlHandler. ParseXml checks
 * the size, then XmlParseRun::Run creates the parser, resets the handler's base state, parses in a
 * single call and turns the outcome into an XmlParse. The static callbacks reach the handler
 * through a State on Run's stack. Once an error is recorded, by the handler or by a callback, the
 * remaining element and text events are dropped. ReadXmlFile is a separate step that loads a file
 * under the same kind of size limit.
 */
#include "core/base/safe_xml.h"

#include <expat.h>

#include <filesystem>

#include "core/base/file_io.h"
#include "core/base/format.h"

namespace {

constexpr char kSeparator = '|';

// With the namespace parser a name arrives as "urn:a|trk", giving uri "urn:a" and local "trk";
// without a namespace the uri is empty. The views point into expat's memory, so a handler must
// copy what it keeps beyond the callback.
XmlName Split(const XML_Char* name) {
  const std::string_view s(name);
  const size_t bar = s.find(kSeparator);
  if (bar == std::string_view::npos) return {{}, s};
  return {s.substr(0, bar), s.substr(bar + 1)};
}

}  // namespace

std::optional<std::string_view> XmlAttributes::Find(std::string_view name) const {
  for (size_t i = 0; pairs_[i]; i += 2) {
    // An attribute with a namespace arrives with its uri in front, so it does not equal a plain
    // name.
    if (name == pairs_[i]) return std::string_view(pairs_[i + 1]);
  }
  return std::nullopt;
}

void XmlHandler::Fail(const std::string& what) {
  // Keeps the first reason; a later call would replace it with a consequence.
  if (!error_.empty()) return;
  auto* parser = static_cast<XML_Parser>(parser_);
  // Expat counts columns from 0, hence the 1 added.
  error_ =
      Format("line %lu, column %lu: ", static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
             static_cast<unsigned long>(XML_GetCurrentColumnNumber(parser) + 1)) +
      what;
  // Stops for good (not resumable), but expat may still deliver a few callbacks, which is why they
  // test failed() first.
  XML_StopParser(parser, XML_FALSE);
}

// The expat callbacks, with access to the handler's parse state.
class XmlParseRun {
 public:
  static XmlParse Run(std::string_view text, XmlHandler& handler) {
    XmlParse out;
    XML_Parser parser = XML_ParserCreateNS(nullptr, kSeparator);
    if (!parser) {
      out.error = "out of memory";
      return out;
    }
    handler.parser_ = parser;
    // Lets one handler serve several parses; whatever a derived class stores itself is not reset
    // here.
    handler.error_.clear();
    handler.depth_ = 0;
    bool root_started = false;
    State state{&handler, &root_started};
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(parser, &OnStart, &OnEnd);
    XML_SetCharacterDataHandler(parser, &OnText);
    XML_SetStartDoctypeDeclHandler(parser, &OnDoctype);
    XML_SetEntityDeclHandler(parser, &OnEntity);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    const XML_Status status =
        XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
    // Tested before the status: after Fail, expat's own error only says that parsing was aborted.
    if (!handler.error_.empty()) {
      out.error = handler.error_;
    } else if (status != XML_STATUS_OK) {
      const XML_Error code = XML_GetErrorCode(parser);
      out.error = Format("line %lu, column %lu: %s",
                         static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
                         static_cast<unsigned long>(XML_GetCurrentColumnNumber(parser) + 1),
                         XML_ErrorString(code));
      // An empty text also ends with XML_ERROR_NO_ELEMENTS, so these codes mean a cut file only
      // once the root has started.
      out.cut_short = root_started &&
                      (code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN ||
                       code == XML_ERROR_PARTIAL_CHAR || code == XML_ERROR_UNCLOSED_CDATA_SECTION);
      if (out.cut_short) out.error += " (the file is cut short)";
    } else {
      out.ok = true;
    }
    // Fail uses this pointer, so it must not outlive the parser.
    handler.parser_ = nullptr;
    XML_ParserFree(parser);
    return out;
  }

 private:
  struct State {
    XmlHandler* handler;
    bool* root_started;
  };

  static XmlHandler& H(void* data) { return *static_cast<State*>(data)->handler; }

  static void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                                int) {
    H(data).Fail("a document type declaration (DTD) is not accepted");
  }
  static void XMLCALL OnEntity(void* data, const XML_Char*, int, const XML_Char*, int,
                               const XML_Char*, const XML_Char*, const XML_Char*, const XML_Char*) {
    H(data).Fail("an entity declaration is not accepted");
  }
  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    XmlHandler& h = H(data);
    *static_cast<State*>(data)->root_started = true;
    if (h.failed()) return;
    // Raised before Start and lowered after End, so depth() is the same in both calls for one
    // element. The 64th level is accepted, the 65th fails.
    if (++h.depth_ > kXmlMaxDepth) {
      h.Fail(Format("elements nested more than %zu deep", kXmlMaxDepth));
      return;
    }
    h.Start(Split(name), XmlAttributes(attributes));
  }
  static void XMLCALL OnEnd(void* data, const XML_Char* name) {
    XmlHandler& h = H(data);
    if (h.failed()) return;
    h.End(Split(name));
    --h.depth_;
  }
  static void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    XmlHandler& h = H(data);
    if (h.failed()) return;
    h.Text(std::string_view(text, static_cast<size_t>(length)));
  }
};

std::string TooLargeMessage(size_t max_bytes) {
  return Format("larger than %zu MB: not read", max_bytes / (1024 * 1024));
}

XmlParse ParseXml(std::string_view text, XmlHandler& handler, size_t max_bytes) {
  if (text.size() > max_bytes) {
    XmlParse out;
    out.error = TooLargeMessage(max_bytes);
    return out;
  }
  return XmlParseRun::Run(text, handler);
}

std::optional<std::string> ReadXmlFile(const std::string& path, size_t max_bytes,
                                       std::string* error) {
  std::error_code ec;
  // A path that does not exist goes on to the read below, whose error is then reported.
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    *error = "not a file";
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(path, ec);
  // When the size cannot be told, the check after reading decides.
  if (!ec && size > max_bytes) {
    *error = TooLargeMessage(max_bytes);
    return std::nullopt;
  }
  const FileBytes file = ReadWholeFile(path);
  if (!file.ok) {
    *error = file.error;
    return std::nullopt;
  }
  // The file may have grown since its size was taken.
  if (file.bytes.size() > max_bytes) {
    *error = TooLargeMessage(max_bytes);
    return std::nullopt;
  }
  return std::string(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
}
