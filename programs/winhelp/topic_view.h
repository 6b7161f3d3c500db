// The topic view: the child window under the buttons that shows the current topic, scrolls it,
// and follows its links (a click, or Tab to a link and Enter).
#pragma once

#include "win16/windows.h"

namespace winhelp {

bool RegisterTopicClass(HINSTANCE instance);
HWND CreateTopicView(HWND frame, HINSTANCE instance);

// The link's first piece, in the view's client coordinates; an empty rectangle when the topic
// has no such link. For tests and the automation, which click links as a user does.
RECT LinkRect(int link);

} // namespace winhelp
