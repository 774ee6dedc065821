#pragma once
// Real values in dialog edits. A value is shown in the shortest text that reads back as exactly
// the same value, and a field whose text still is that text keeps the value it holds, bit for
// bit (whatever it is: NaN, an infinity, -0): what the clock sent and the user did not touch goes
// back to it unchanged.

#include <string>

class CTemplateDialog;

std::string RealText(double value);
std::string RealText(float value);

// Reads edit `id` into `value` unless its text is still RealText(*value). A changed text must be
// a number ("Please enter a number." otherwise, as GetDouble shows it); for a float it must also
// fit one. False when refused.
bool ReadReal(CTemplateDialog& dialog, int id, double* value);
bool ReadReal(CTemplateDialog& dialog, int id, float* value);
