#include "core/app/nimbrel_doc.h"

#include "core/app/key_value_text.h"
#include "core/app/settings_keys.h"

CNimbrelDoc::CNimbrelDoc(SettingsStore& store, const AppSettings& settings, DataPaths paths)
    : store_(store), settings_(settings), paths_(std::move(paths)) {
  recent_airports_ = ParseRecentList(store_.GetString(keys::kAirports, ""));
  recent_navaids_ = ParseRecentList(store_.GetString(keys::kNav, ""));
}

bool CNimbrelDoc::OnNewDocument() {
  airport_path_ = store_.GetString(keys::kAirportFile, "");
  if (airport_path_.empty()) airport_path_ = paths_.default_airport_file;
  return true;
}

std::vector<UserMessage> CNimbrelDoc::TakeMessages() {
  std::vector<UserMessage> out;
  out.swap(messages_);
  return out;
}

void CNimbrelDoc::Report(UserMessage::Icon icon, std::string text) {
  messages_.push_back({icon, std::move(text)});
}
