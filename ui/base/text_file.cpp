/*
 * Converts between the program's UTF-8 and the file's Windows-1252 at the moment of writing or
 * reading, and reports a failure to the user before returning it to the caller.
 */
#include "ui/base/text_file.h"

#include <QString>

#include "core/base/file_io.h"
#include "core/base/text_codec.h"
#include "ui/base/message_box.h"

namespace {

const QString kProgramTitle = QStringLiteral("Nimbrel");

}  // namespace

bool SaveTextFile(QWidget* parent, const std::string& path, std::string_view text) {
  const Status saved = WriteFileAtomic(path, Utf8ToCp1252(text));
  if (!saved) {
    ShowMessage(parent, kProgramTitle, QString::fromStdString(saved.message), MessageStyle::Plain);
  }
  return saved.ok;
}

std::optional<std::string> LoadTextFile(QWidget* parent, const std::string& path) {
  const FileBytes file = ReadWholeFile(path);
  if (!file.ok) {
    ShowMessage(
        parent, kProgramTitle,
        QStringLiteral("Error, Unable to open file.\n") + QString::fromStdString(file.error),
        MessageStyle::Plain);
    return std::nullopt;
  }
  // The length is passed along because the bytes have no terminating zero; an empty file still
  // returns a text, not nullopt.
  return Cp1252ToUtf8(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}
