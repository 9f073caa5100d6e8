#pragma once
#include <QSettings>
#include <memory>

#include "core/base/settings_store.h"

// SettingsStore on QSettings (INI format), group "Settings".
class QtSettingsStore : public SettingsStore {
 public:
  // An empty path gives the user's store: organization "Harvelt Technologies", application
  // "Nimbrel".
  explicit QtSettingsStore(const QString& ini_path = {});

  int32_t GetInt(std::string_view key, int32_t def) const override;
  std::string GetString(std::string_view key, std::string_view def) const override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void Remove(std::string_view key) override;
  bool Contains(std::string_view key) const override;

  QString fileName() const { return settings_->fileName(); }
  void Sync() { settings_->sync(); }

 private:
  static QString Key(std::string_view key);
  std::unique_ptr<QSettings> settings_;
};
