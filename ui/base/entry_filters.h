#pragma once

class QLineEdit;

// Typed characters other than digits are refused; the text set by the program may still hold a
// decimal point ("2400.0"), and editing keys work as usual.
void AcceptDigitsOnly(QLineEdit* field);

// Typed letters become upper case.
void TypeUpperCase(QLineEdit* field);
