#include "ui/base/qt_settings_store.h"

#include <QFileInfo>
#include <QLockFile>
#include <chrono>

#include "core/base/number_text.h"

namespace {

// A lock file with no holder's process id in it is stale once this old: its holder writes the id
// at once after making the file.
constexpr std::chrono::milliseconds kIdlessLockStale{100};

// QSettings holds "<file>.lock" while it writes and otherwise waits for it. A holder that is
// gone is seen at once from the process id in the file, but one killed before it wrote its id
// leaves an empty file, which would count as stale only after 30 s: the first write of the run
// would stall that long. Such a lock is cleared here. A live holder keeps a lock on the file
// itself, which QLockFile respects: its lock is never taken away.
void ClearStaleLock(const QString& settings_file) {
  const QString name = settings_file + QStringLiteral(".lock");
  if (!QFileInfo::exists(name)) return;
  QLockFile lock(name);
  lock.setStaleLockTime(kIdlessLockStale);
  if (lock.tryLock(3 * kIdlessLockStale)) lock.unlock();
}

}  // namespace

QtSettingsStore::QtSettingsStore(const QString& ini_path) {
  // Reading takes no lock; only writes do.
  if (ini_path.isEmpty()) {
    settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            "Harvelt Technologies", "Nimbrel");
  } else {
    settings_ = std::make_unique<QSettings>(ini_path, QSettings::IniFormat);
  }
  ClearStaleLock(settings_->fileName());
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

// A value the file already holds is not set again: setting it would write the whole file.
void QtSettingsStore::SetInt(std::string_view key, int32_t value) {
  const QString name = Key(key);
  const QVariant held = settings_->value(name);
  if (held.isValid() && held.toString() == QString::number(value)) return;
  settings_->setValue(name, value);
}

void QtSettingsStore::SetString(std::string_view key, std::string_view value) {
  const QString name = Key(key);
  const QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
  const QVariant held = settings_->value(name);
  if (held.isValid() && held.typeId() == QMetaType::QString && held.toString() == text) return;
  settings_->setValue(name, text);
}

void QtSettingsStore::Remove(std::string_view key) { settings_->remove(Key(key)); }

bool QtSettingsStore::Contains(std::string_view key) const { return settings_->contains(Key(key)); }
