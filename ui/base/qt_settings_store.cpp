#include "ui/base/qt_settings_store.h"

#include "core/base/number_text.h"

QtSettingsStore::QtSettingsStore(const QString& ini_path) {
  if (ini_path.isEmpty()) {
    settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            "Harvelt Technologies", "Nimbrel");
  } else {
    settings_ = std::make_unique<QSettings>(ini_path, QSettings::IniFormat);
  }
}

QString QtSettingsStore::Key(std::string_view key) {
  return QStringLiteral("Settings/") +
         QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

int32_t QtSettingsStore::GetInt(std::string_view key, int32_t def) const {
  const QVariant v = settings_->value(Key(key));
  if (!v.isValid()) return def;
  if (v.typeId() == QMetaType::Int) return v.value<int32_t>();
  int32_t n = 0;
  return ParseWholeInt32(v.toString().toStdString(), &n) ? n : def;
}

std::string QtSettingsStore::GetString(std::string_view key, std::string_view def) const {
  const QVariant v = settings_->value(Key(key));
  if (!v.isValid()) return std::string(def);
  return v.toString().toStdString();
}

void QtSettingsStore::SetInt(std::string_view key, int32_t value) {
  settings_->setValue(Key(key), value);
}

void QtSettingsStore::SetString(std::string_view key, std::string_view value) {
  settings_->setValue(Key(key),
                      QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

void QtSettingsStore::Remove(std::string_view key) { settings_->remove(Key(key)); }

bool QtSettingsStore::Contains(std::string_view key) const { return settings_->contains(Key(key)); }
