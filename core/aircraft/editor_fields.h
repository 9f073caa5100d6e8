#pragma once
#include <optional>
#include <string>
#include <string_view>

// Pieces shared by the aircraft editors' forms: what a record is opened for, where a check
// failed, and how a field's text becomes a number.

// Why an editor opened a record: a new record, an existing one, or a copy to add as new.
enum class EditMode { New, Edit, Copy };

// A failed check: the message to show and the control holding the failing entry.
struct FieldProblem {
  std::string message;
  int tab = 0;      // tab of the type editor holding the control (0 in the small dialogs)
  int field = 0;    // the control, numbered by each form's field enumeration
  int row = -1;     // grid row counted from 0, for grid cells
  int column = -1;  // grid column as shown (column 0 is the "#" column where a grid has one)
  bool operator==(const FieldProblem&) const = default;
};
using FormCheck = std::optional<FieldProblem>;

// "%.1f".
std::string OneDecimal(double value);
// "%.1f", or "" for 0 (a field left for the user to fill).
std::string OneDecimalOrEmpty(double value);
// Blank texts (only spaces and tabs) count as empty.
bool IsBlank(std::string_view text);
// Surrounding blanks removed.
std::string Trimmed(std::string_view text);

// A field's value. While its text is still the text shown for the stored value, the stored value
// is kept, so that opening an editor and confirming never rounds what was stored. Otherwise the
// text is read as a decimal number (ReadDecimal) or as its leading whole number (ReadWhole).
double ReadDecimal(std::string_view text, std::string_view shown, double stored);
double ReadWhole(std::string_view text, std::string_view shown, double stored);
