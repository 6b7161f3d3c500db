/*
 * Loads texts from the program's string table and shows them in message boxes. ShowMessage takes
 * the instance from the owner window, fills the string's "%s" with the name and captions the box
 * with STR_APP_NAME.
 */
#include "messages.h"

#include "notepad_ids.h"

namespace notepad {

// An unknown id leaves the buffer empty; a longer string is cut to 255 characters.
std::string LoadText(HINSTANCE instance, UINT id) {
    char text[256] = {};
    LoadString(instance, id, text, sizeof text);
    return text;
}

// Only the first "%s" is replaced; a string without one comes back unchanged.
std::string FormatText(HINSTANCE instance, UINT id, std::string_view name) {
    std::string text = LoadText(instance, id);
    const std::size_t mark = text.find("%s");
    if (mark != std::string::npos) text.replace(mark, 2, name);
    return text;
}

int ShowMessage(HWND owner, UINT id, std::string_view name, UINT style) {
    const auto instance = static_cast<HINSTANCE>(GetWindowWord(owner, GWW_HINSTANCE));
    const std::string text = FormatText(instance, id, name);
    const std::string caption = LoadText(instance, STR_APP_NAME);
    const int answer = MessageBox(owner, text.c_str(), caption.c_str(), style);
    ReactivateOwner(owner);
    return answer;
}

void ReactivateOwner(HWND owner) {
    if (IsWindow(owner) && IsWindowVisible(owner) && GetActiveWindow() == 0) SetActiveWindow(owner);
}

} // namespace notepad
