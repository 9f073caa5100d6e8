#pragma once

class QLineEdit;

// Typed characters other than digits are refused; the text set by the program may still hold a
// decimal point ("2400.0"), and editing keys work as usual.
void AcceptDigitsOnly(QLineEdit* field);

// A field that takes numbers: typed or pasted text that holds anything but digits, a decimal point
// and a minus sign is refused, so a text of letters never gets in (nor into a setting).
void AcceptNumberCharsOnly(QLineEdit* field);

// A field that takes a time "h:mm" or a number: as AcceptNumberCharsOnly, with ':' as well.
void AcceptTimeCharsOnly(QLineEdit* field);

// Typed letters become upper case.
void TypeUpperCase(QLineEdit* field);
