#pragma once
// A group frame's mnemonic ("&Date") puts the focus in a control of the group: the frames of a
// template are decoration and hold no controls of their own to give it to.

#include <string_view>

class CTemplateDialog;

// The frame titled `title` (as in the template, '&' included) focuses control `targetId`.
void FocusOnGroupMnemonic(CTemplateDialog& dialog, std::string_view title, int targetId);
