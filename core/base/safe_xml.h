#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// XML read with expat, set up for files from anywhere: a document type declaration is refused
// (so no entity is ever declared, expanded or fetched), parameter entities are never parsed,
// elements nest at most kXmlMaxDepth deep and the text is at most the caller's limit. Names come
// with their namespace; text reaches the handler as UTF-8 whatever encoding expat read (UTF-8,
// UTF-16, ISO-8859-1 or US-ASCII; any other is refused).

inline constexpr size_t kXmlMaxDepth = 64;

// An element's namespace and local name.
struct XmlName {
  std::string_view uri;
  std::string_view local;
};

// The attributes of a start tag as expat gives them: name, value, ..., null.
class XmlAttributes {
 public:
  explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
  // The value of the attribute without a namespace named `name`.
  std::optional<std::string_view> Find(std::string_view name) const;

 private:
  const char** pairs_;
};

// Receives the parse. A handler stops it with Fail, which keeps the first reason with the line
// and column where the parser stood.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void Start(const XmlName& name, const XmlAttributes& attributes) = 0;
  virtual void End(const XmlName& name) = 0;
  // Character data of the current element, in pieces.
  virtual void Text(std::string_view text) = 0;

 protected:
  void Fail(const std::string& what);
  bool failed() const { return !error_.empty(); }
  // The depth of the element being started or ended: 1 for the root.
  size_t depth() const { return depth_; }

 private:
  friend class XmlParseRun;
  void* parser_ = nullptr;
  std::string error_;
  size_t depth_ = 0;
};

struct XmlParse {
  bool ok = false;
  // The text ends inside the root element (a file cut short).
  bool cut_short = false;
  std::string error;  // "line 3, column 7: ..." when not ok
};

// Parses `text` whole; a text over `max_bytes` is refused before parsing with
// "larger than N MB: not read".
XmlParse ParseXml(std::string_view text, XmlHandler& handler, size_t max_bytes);

// The bytes of a file for ParseXml: refused (with `error`) when it is not a regular file or is
// larger than `max_bytes`, checked before it is read.
std::optional<std::string> ReadXmlFile(const std::string& path, size_t max_bytes,
                                       std::string* error);

// "larger than 10 MB: not read" for 10 MiB.
std::string TooLargeMessage(size_t max_bytes);
