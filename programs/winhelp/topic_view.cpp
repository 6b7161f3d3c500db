/*
 * Draws the current topic's layout in the topic view and handles its scrolling, link highlighting
 * and link clicks. The view reaches the shared state through Help(); its WM_CREATE records its
 * handle and makes the three fonts, WM_DESTROY deletes them, and Relayout measures text with those
 * fonts whenever the size or the topic changes. Scroll positions stay between 0 and MaxScroll, and
 * every piece is drawn at its topic y minus the scroll. LinkRect reports where a link's first
 * piece now sits in the view.
 */
#include "topic_view.h"

#include <algorithm>

#include "help_state.h"
#include "winhelp_ids.h"

namespace winhelp {

namespace {

constexpr COLORREF kLinkColour = RGB(0, 128, 0);

HFONT FontFor(const HelpWindow& h, TextKind kind) {
    switch (kind) {
        case TextKind::Title: return h.titleFont;
        case TextKind::Link: return h.linkFont;
        default: return h.bodyFont;
    }
}

void MakeFonts(HelpWindow& h) {
    // A negative height asks for a character height rather than a cell height; the link font is
    // the body font underlined, the title font is larger and bold.
    h.bodyFont = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                            VARIABLE_PITCH | FF_SWISS, "Helv");
    h.linkFont = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 1, 0, ANSI_CHARSET, 0, 0, 0,
                            VARIABLE_PITCH | FF_SWISS, "Helv");
    h.titleFont =
        CreateFont(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Helv");
}

void DeleteFonts(HelpWindow& h) {
    for (HFONT* f : {&h.bodyFont, &h.linkFont, &h.titleFont}) {
        // Handles are zeroed so a later look at them finds no font.
        if (*f) DeleteObject(*f);
        *f = 0;
    }
}

int PageHeight(HWND view) {
    RECT r;
    GetClientRect(view, &r);
    return r.bottom - r.top;
}

// 0 when the whole topic fits, so short topics cannot scroll.
int MaxScroll(const HelpWindow& h) {
    return std::max(0, h.layout.height - PageHeight(h.topicView));
}

void ScrollTo(HelpWindow& h, int position) {
    const int to = std::clamp(position, 0, MaxScroll(h));
    // No repaint when the clamped position does not change, as at either end.
    if (to == h.scroll) return;
    h.scroll = to;
    SetScrollPos(h.topicView, SB_VERT, to, TRUE);
    InvalidateRect(h.topicView, nullptr, TRUE);
}

void Paint(HelpWindow& h) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h.topicView, &ps);
    SetBkMode(dc, TRANSPARENT);
    const HFONT old = static_cast<HFONT>(SelectObject(dc, h.bodyFont));
    for (const Piece& p : h.layout.pieces) {
        const int y = p.y - h.scroll;
        // Pieces entirely outside the update rectangle are skipped.
        if (y + p.height < ps.rcPaint.top || y > ps.rcPaint.bottom) continue;
        SelectObject(dc, FontFor(h, p.kind));
        const bool focused = p.link >= 0 && p.link == h.focusLink;
        // The highlighted link is drawn on the highlight colour with the highlight text colour.
        if (focused) {
            RECT r{p.x - 1, y, p.x + p.width + 1, y + p.height};
            HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, &r, highlight);
            DeleteObject(highlight);
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        } else {
            SetTextColor(dc, p.kind == TextKind::Link ? kLinkColour : GetSysColor(COLOR_WINDOWTEXT));
        }
        TextOut(dc, p.x, y, p.text.c_str(), static_cast<int>(p.text.size()));
    }
    // The original font is put back before the DC is returned.
    SelectObject(dc, old);
    EndPaint(h.topicView, &ps);
}

void Follow(HelpWindow& h, int link) {
    // -1, from a click outside any link or Enter with nothing highlighted, does nothing.
    if (link < 0 || link >= static_cast<int>(h.layout.targets.size())) return;
    if (!ShowTopic(h, h.layout.targets[static_cast<std::size_t>(link)]))
        QueueMessage(h, LoadText(h.instance, STR_NO_TOPIC));
}

// Tab and Shift+Tab step through the links; the highlighted one is scrolled into view.
void StepLink(HelpWindow& h, int step) {
    const int count = static_cast<int>(h.layout.targets.size());
    if (count == 0) return;
    // From no highlight, Tab starts at the first link and Shift+Tab at the last; otherwise it
    // wraps: 3 links, link 0, step -1 gives (0 - 1 + 3) % 3 = 2.
    h.focusLink = h.focusLink < 0 ? (step > 0 ? 0 : count - 1) : (h.focusLink + step + count) % count;
    for (const Piece& p : h.layout.pieces)
        if (p.link == h.focusLink) {
            // Only the link's first piece is checked; when it is out of view it is scrolled to
            // kMargin below the top, clamped by ScrollTo.
            if (p.y < h.scroll || p.y + p.height > h.scroll + PageHeight(h.topicView))
                ScrollTo(h, p.y - kMargin);
            break;
        }
    InvalidateRect(h.topicView, nullptr, TRUE);
}

void OnKey(HelpWindow& h, WPARAM key) {
    const int line = 14;
    // A page keeps one line of overlap, but is at least a line: a 200-pixel view pages by 186.
    const int page = std::max(line, PageHeight(h.topicView) - line);
    switch (key) {
        case VK_TAB: StepLink(h, GetKeyState(VK_SHIFT) < 0 ? -1 : 1); break;
        case VK_RETURN: Follow(h, h.focusLink); break;
        case VK_UP: ScrollTo(h, h.scroll - line); break;
        case VK_DOWN: ScrollTo(h, h.scroll + line); break;
        case VK_PRIOR: ScrollTo(h, h.scroll - page); break;
        case VK_NEXT: ScrollTo(h, h.scroll + page); break;
        case VK_HOME: ScrollTo(h, 0); break;
        case VK_END: ScrollTo(h, MaxScroll(h)); break;
        default: break;
    }
}

void OnScroll(HelpWindow& h, WPARAM code, LPARAM lParam) {
    const int line = 14;
    const int page = std::max(line, PageHeight(h.topicView) - line);
    switch (code) {
        case SB_LINEUP: ScrollTo(h, h.scroll - line); break;
        case SB_LINEDOWN: ScrollTo(h, h.scroll + line); break;
        case SB_PAGEUP: ScrollTo(h, h.scroll - page); break;
        case SB_PAGEDOWN: ScrollTo(h, h.scroll + page); break;
        case SB_THUMBPOSITION:
        // The thumb position arrives in the low word of lParam.
        case SB_THUMBTRACK: ScrollTo(h, LOWORD(lParam)); break;
        case SB_TOP: ScrollTo(h, 0); break;
        case SB_BOTTOM: ScrollTo(h, MaxScroll(h)); break;
        default: break;
    }
}

LRESULT TopicProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HelpWindow* h = Help();
    if (h && msg == WM_CREATE) {
        // This runs inside CreateTopicView, before CreateWindow returns, so the handle is recorded
        // here.
        h->topicView = hwnd;
        MakeFonts(*h);
        return 0;
    }
    if (!h || h->topicView != hwnd) return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg) {
        case WM_DESTROY: DeleteFonts(*h); return 0;
        case WM_SIZE: Relayout(*h); return 0;
        case WM_PAINT: Paint(*h); return 0;
        case WM_LBUTTONDOWN:
            SetFocus(hwnd);
            // Coordinates are read as signed shorts and shifted by the scroll into topic
            // coordinates for LinkAt.
            Follow(*h, LinkAt(h->layout, static_cast<short>(LOWORD(lParam)),
                              static_cast<short>(HIWORD(lParam)) + h->scroll));
            return 0;
        case WM_KEYDOWN: OnKey(*h, wParam); return 0;
        case WM_VSCROLL: OnScroll(*h, wParam, lParam); return 0;
        // All keys, Tab and Enter included, come to this window instead of moving between
        // controls.
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
        default: return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

} // namespace

void Relayout(HelpWindow& h) {
    if (!h.topicView) return;
    RECT client;
    GetClientRect(h.topicView, &client);
    // The layout is cleared first, so with no file or topic the view is empty.
    h.layout = TopicLayout{};
    if (h.file && h.current >= 0) {
        HDC dc = GetDC(h.topicView);
        const HFONT old = static_cast<HFONT>(SelectObject(dc, h.bodyFont));
        TextMetrics m;
        // Each measurement selects the font of its kind, so title, body and link text are measured
        // in the fonts that draw them.
        m.width = [&](std::string_view text, TextKind kind) {
            SelectObject(dc, FontFor(h, kind));
            return static_cast<int>(LOWORD(GetTextExtent(dc, text.data(), static_cast<int>(text.size()))));
        };
        TEXTMETRIC tm;
        SelectObject(dc, h.titleFont);
        GetTextMetrics(dc, &tm);
        // One extra pixel under the body line and two under the title line.
        m.titleHeight = tm.tmHeight + 2;
        SelectObject(dc, h.bodyFont);
        GetTextMetrics(dc, &tm);
        m.lineHeight = tm.tmHeight + 1;
        h.layout =
            LayoutTopic(h.file->topics[static_cast<std::size_t>(h.current)], client.right - client.left, m);
        SelectObject(dc, old);
        ReleaseDC(h.topicView, dc);
    }
    const int max = MaxScroll(h);
    // A new, shorter layout pulls the scroll back to its new maximum.
    h.scroll = std::min(h.scroll, max);
    SetScrollRange(h.topicView, SB_VERT, 0, max, FALSE);
    SetScrollPos(h.topicView, SB_VERT, h.scroll, TRUE);
    InvalidateRect(h.topicView, nullptr, TRUE);
}

bool RegisterTopicClass(HINSTANCE instance) {
    WNDCLASS wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = TopicProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kTopicClass;
    return RegisterClass(&wc) != 0;
}

HWND CreateTopicView(HWND frame, HINSTANCE instance) {
    // Created with no size; the frame's OnSize gives it its place.
    return CreateWindow(kTopicClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER, 0, 0, 0, 0, frame,
                        static_cast<HMENU>(ID_TOPIC), instance, nullptr);
}

// The rectangle of the link's first piece in view coordinates; an empty rectangle when there is no
// state or no such link.
RECT LinkRect(int link) {
    RECT r{0, 0, 0, 0};
    const HelpWindow* h = Help();
    if (!h) return r;
    for (const Piece& p : h->layout.pieces)
        if (p.link == link) return RECT{p.x, p.y - h->scroll, p.x + p.width, p.y - h->scroll + p.height};
    return r;
}

} // namespace winhelp
