/*
 * Converts fuel plan settings between the table in memory, the text of the settings file and the
 * texts of a dialog. File text is split into lines and fields, and each policy then passes
 * ValidateFuelPolicy; the dialog's values end in the same check, so both sources obey the same
 * limits. One bad line makes the whole file Damaged. Formatting checks nothing, so a policy must
 * be validated before it enters the table, or the written file can be refused when it is read
 * back.
 */
#include "core/aircraft/fuel_policy.h"

#include <cmath>

#include "core/aircraft/loading_text.h"
#include "core/base/file_io.h"
#include "core/base/format.h"
#include "core/base/number_text.h"

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::string_view kTypeKey = "Type";
// 1 << 20 is 1048576 bytes; a file of exactly that size is still accepted.
constexpr size_t kMaxFileBytes = 1 << 20;

// An empty identifier passes, which keeps "no alternate" valid. Lower-case letters fail, so text
// must be upper-cased first. A comma fails too, so an alternate cannot split its own line in the
// file.
bool IdentifierChars(std::string_view id) {
  for (char c : id) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Keeps empty parts: "7,,45" gives three, and a text without a comma gives one. The parts are
// views into the caller's buffer and must not outlive it.
std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  while (true) {
    const size_t comma = text.find(',');
    parts.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return parts;
    text = text.substr(comma + 1);
  }
}

}  // namespace

// Returns a copy, so changes to it reach the table only through Set.
TypeFuelPolicy FuelPolicyTable::For(int32_t type_id) const {
  for (const TypeFuelPolicy& p : policies) {
    if (p.type_id == type_id) return p;
  }
  TypeFuelPolicy defaults;
  defaults.type_id = type_id;
  return defaults;
}

// Replacing in place keeps one entry per type, which matters because ParseFuelPolicies refuses a
// file that holds a type twice.
void FuelPolicyTable::Set(const TypeFuelPolicy& policy) {
  for (TypeFuelPolicy& p : policies) {
    if (p.type_id == policy.type_id) {
      p = policy;
      return;
    }
  }
  policies.push_back(policy);
}

double TaxiFuel(const TypeFuelPolicy& policy, const AircraftType& type) {
  // A taxi fuel set to 0 is still a setting and wins over the tanks. Without one, start-up fuels
  // of 1.5 and 2 give 3.5.
  if (policy.taxi_fuel) return *policy.taxi_fuel;
  double startup = 0;
  for (int i = 0; i < TankCount(type); ++i) startup += type.tanks[i].startup_fuel;
  return startup;
}

std::string BurnOrderWord(BurnOrder order) {
  return order == BurnOrder::Sequence ? "sequence" : "proportional";
}

std::string BurnOrderName(BurnOrder order) {
  return order == BurnOrder::Sequence ? "Tanks in sequence" : "All tanks in proportion";
}

Status ValidateFuelPolicy(const TypeFuelPolicy& p) {
  // The range checks are written as negated "inside the range" tests so that NaN, which fails both
  // comparisons, is refused as well.
  if (p.taxi_fuel && !(*p.taxi_fuel >= 0 && *p.taxi_fuel <= kMaxLoadingNumber)) {
    return Status::Fail(Format("Please enter a taxi fuel from 0 to %.0f.", kMaxLoadingNumber));
  }
  if (!(p.reserve_minutes >= 0 && p.reserve_minutes <= kMaxReserveMinutes)) {
    return Status::Fail(
        Format("Please enter a reserve from 0 to %.0f minutes.", kMaxReserveMinutes));
  }
  if (!(p.contingency_percent >= 0 && p.contingency_percent <= kMaxContingencyPercent)) {
    return Status::Fail(
        Format("Please enter a contingency from 0 to %.0f%%.", kMaxContingencyPercent));
  }
  if (p.alternate.size() > kMaxAlternateChars || !IdentifierChars(p.alternate)) {
    return Status::Fail(
        Format("The alternate must be an identifier of at most %zu letters and "
               "digits.",
               kMaxAlternateChars));
  }
  // An enum can hold a value outside its names after a cast, and BurnOrderWord would write such a
  // value as "proportional".
  if (p.burn_order != BurnOrder::Proportional && p.burn_order != BurnOrder::Sequence) {
    return Status::Fail("Unknown tank burn order.");
  }
  return Status::Ok();
}

std::string FormatFuelPolicies(const FuelPolicyTable& table) {
  std::string text = std::string(kFuelPolicyHeader) + kLineEnd;
  for (const TypeFuelPolicy& p : table.policies) {
    // Type 7 with no taxi fuel, a reserve of 45, a contingency of 5 and no alternate becomes
    // "Type=7,,45.0,5.0,,proportional". The empty taxi field means "not set", while a set 0 is
    // written as 0.0.
    text += std::string(kTypeKey) + "=" + std::to_string(p.type_id) + "," +
            (p.taxi_fuel ? Format("%.1f", *p.taxi_fuel) : std::string()) + "," +
            Format("%.1f", p.reserve_minutes) + "," + Format("%.1f", p.contingency_percent) + "," +
            p.alternate + "," + BurnOrderWord(p.burn_order) + kLineEnd;
  }
  return text;
}

FuelPolicyRead ParseFuelPolicies(std::string_view text) {
  FuelPolicyRead out;
  // Damaged is assumed until the last line has passed, so each early return reports a failure.
  // Policies read before the bad line stay in the table, so callers must look at `kind` first.
  out.kind = FuelPolicyRead::Kind::Damaged;
  // Lines end in CR LF, the last one included.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    if (end == std::string_view::npos) {
      out.message = "line " + std::to_string(lines.size() + 1) + " is cut short";
      return out;
    }
    lines.push_back(text.substr(0, end));
    text = text.substr(end + 2);
  }
  if (lines.empty() || lines[0] != kFuelPolicyHeader) {
    out.message = "the first line is not \"" + std::string(kFuelPolicyHeader) + "\"";
    return out;
  }
  const std::string key = std::string(kTypeKey) + "=";
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string where = "line " + std::to_string(i + 1);
    // Blank lines are passed over but still counted, so the line numbers in messages match the
    // file.
    if (lines[i].empty()) continue;
    if (lines[i].substr(0, key.size()) != key) {
      out.message = where + " is not a \"Type=\" line";
      return out;
    }
    const std::string_view value = lines[i].substr(key.size());
    const std::vector<std::string_view> f = SplitCommas(value);
    if (f.size() != 6) {
      out.message = where + " does not hold 6 values";
      return out;
    }
    TypeFuelPolicy p;
    double taxi = 0;
    if (!ParseWholeInt32(f[0], &p.type_id) || p.type_id <= 0) {
      out.message = where + ": the type id is not a positive whole number";
      return out;
    }
    if (!f[1].empty()) {
      if (!ParseWholeNumber(f[1], &taxi)) {
        out.message = where + ": the taxi fuel is not a number";
        return out;
      }
      p.taxi_fuel = taxi;
    }
    if (!ParseWholeNumber(f[2], &p.reserve_minutes) ||
        !ParseWholeNumber(f[3], &p.contingency_percent)) {
      out.message = where + ": the reserve or the contingency is not a number";
      return out;
    }
    p.alternate = std::string(f[4]);
    // "proportional" needs no assignment, as a new policy already starts with it.
    if (f[5] == "sequence") {
      p.burn_order = BurnOrder::Sequence;
    } else if (f[5] != "proportional") {
      out.message = where + ": the burn order is neither proportional nor sequence";
      return out;
    }
    const Status valid = ValidateFuelPolicy(p);
    if (!valid) {
      out.message = where + ": " + valid.message;
      return out;
    }
    // A second entry for a type would never be found, because For stops at the first match.
    for (const TypeFuelPolicy& q : out.table.policies) {
      if (q.type_id == p.type_id) {
        out.message = where + ": the type " + std::to_string(p.type_id) + " appears twice";
        return out;
      }
    }
    out.table.policies.push_back(p);
  }
  out.kind = FuelPolicyRead::Kind::Ok;
  return out;
}

FuelPolicyRead ReadFuelPolicyFile(const std::string& path) {
  const FileBytes file = ReadWholeFile(path);
  FuelPolicyRead out;
  // `kind` starts as Missing and the table is empty, so For then gives every type its defaults.
  if (file.missing) return out;
  if (!file.ok) {
    out.kind = FuelPolicyRead::Kind::Damaged;
    out.message = file.error;
    return out;
  }
  if (file.bytes.size() > kMaxFileBytes) {
    out.kind = FuelPolicyRead::Kind::Damaged;
    out.message = "the file is larger than any fuel plan settings";
    return out;
  }
  // The view points into `file`, which lives until the return; the result holds its own strings
  // and numbers.
  return ParseFuelPolicies(
      std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
}

Status WriteFuelPolicyFile(const std::string& path, const FuelPolicyTable& table) {
  return WriteFileAtomic(path, FormatFuelPolicies(table));
}

FuelPolicyForm MakeFuelPolicyForm(const TypeFuelPolicy& p) {
  FuelPolicyForm f;
  f.taxi = p.taxi_fuel ? Format("%.1f", *p.taxi_fuel) : std::string();
  f.reserve = Format("%.0f", p.reserve_minutes);
  f.contingency = Format("%.0f", p.contingency_percent);
  f.alternate = p.alternate;
  f.burn_order = p.burn_order;
  return f;
}

// On failure the policy may be only partly filled, so it is usable only when the status is OK.
FuelPolicyFormRead ReadFuelPolicyForm(int32_t type_id, const FuelPolicyForm& form) {
  FuelPolicyFormRead out;
  TypeFuelPolicy& p = out.policy;
  p.type_id = type_id;
  p.burn_order = form.burn_order;
  auto blank = [](const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; };
  // Blank text counts as 0 here. The taxi fuel is therefore tested for blanks before the call,
  // since there blank must leave the setting absent.
  auto number = [&](const std::string& text, double* value, const char* what) {
    if (blank(text)) {
      *value = 0;
      return true;
    }
    if (ParseWholeNumber(text, value)) return true;
    out.status = Status::Fail(std::string("The ") + what + " is not a number.");
    return false;
  };
  double taxi = 0;
  if (!blank(form.taxi)) {
    if (!number(form.taxi, &taxi, "taxi fuel")) return out;
    p.taxi_fuel = taxi;
  }
  if (!number(form.reserve, &p.reserve_minutes, "reserve")) return out;
  if (!number(form.contingency, &p.contingency_percent, "contingency")) return out;
  std::string alternate;
  // Inner blanks are dropped too, so "ab 1" becomes "AB1". Other characters pass through unchanged
  // and are left for the validation to refuse.
  for (char c : form.alternate) {
    if (c == ' ' || c == '\t') continue;
    alternate += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  p.alternate = alternate;
  out.status = ValidateFuelPolicy(p);
  return out;
}
