#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

// Persistent named values of the section "Settings": 32-bit integers and strings.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual int32_t GetInt(std::string_view key, int32_t def) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view def) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void Remove(std::string_view key) = 0;
  virtual bool Contains(std::string_view key) const = 0;
};

// In-memory store for tests and tools.
class MemorySettingsStore : public SettingsStore {
 public:
  int32_t GetInt(std::string_view key, int32_t def) const override;
  std::string GetString(std::string_view key, std::string_view def) const override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void Remove(std::string_view key) override;
  bool Contains(std::string_view key) const override;
  // Number of writes so far (lets tests see that nothing was written).
  int write_count() const { return writes_; }

 private:
  std::map<std::string, std::variant<int32_t, std::string>, std::less<>> values_;
  int writes_ = 0;
};
