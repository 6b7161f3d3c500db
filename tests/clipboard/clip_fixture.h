// The clipboard history over the real layer: drive C: in a temporary folder, the program's real
// resources on its instance, plain top-level and child windows to stand for clipboard owners, and
// a stack of the default depth that each case releases again.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <orvrc/orvantex.h>

#include "clipboard/clip_stack.h"
#include "clipboard/clip_transfer.h"
#include "core/core_state.h"
#include "core/memory.h"
#include "core/resource_table.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "frame/frame_state.h"
#include "gdi/state.h"
#include "session/modules.h"
#include "support/temp_folder.h"
#include "user/msgbox.h"
#include "win16/windows.h"

using namespace orvantex; // the program under test

namespace clipboard_test {

inline constexpr HINSTANCE kInstance = 0x0480;

// One entry as the cases compare them, in stack order.
struct Entry {
    int number;
    int format;
    std::string data; // all bytes, the added zero included
    std::string source;
    bool operator==(const Entry&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "#" << e.number << " format " << e.format << " [" << e.source << "] \"" << e.data.c_str()
              << "\" (" << e.data.size() << " bytes)";
}

class ClipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_all();
        ASSERT_TRUE(orv::dos::mount('C', tmp.path(), orv::dos::DriveKind::Fixed, "SYSTEM"));
        orv::dos::ensure_windows_directory();
        ASSERT_TRUE(orv::core::attach_resources(kInstance, orv::resources::orvantex()));
        frameState().appInstance = kInstance;
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = kInstance;
        wc.lpszClassName = "ClipOwner";
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    void TearDown() override {
        orv::core::clear_allocation_failures();
        ReleaseAllEntries(stack());
        reset_all();
    }
    static void reset_all() {
        ResetFrameState();
        orv::user::reset_message_boxes();
        orv::session::reset_module();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
    }

    ClipStackRef stack() { return {head, depth}; }

    HWND top(const char* title) {
        return CreateWindow("ClipOwner", title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0, kInstance,
                            nullptr);
    }
    HWND child(HWND parent, const char* title) {
        return CreateWindow("ClipOwner", title, WS_CHILD, 0, 0, 50, 20, parent, 0, kInstance, nullptr);
    }

    // A movable block holding `bytes` exactly.
    static HGLOBAL block(const std::string& bytes) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
        if (!bytes.empty()) std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
        return h;
    }
    // Pushes `text` with its terminating zero, as a capture of a text would hand it over.
    int push_text(const std::string& text, HWND owner = 0) {
        HGLOBAL h = block(std::string(text.c_str(), text.size() + 1));
        const int result = PushEntry(stack(), owner, h, kClipText);
        GlobalFree(h);
        return result;
    }

    static std::string bytes_of(HGLOBAL h) {
        const auto* p = static_cast<const char*>(GlobalLock(h));
        std::string out = p ? std::string(p, GlobalSize(h)) : std::string();
        GlobalUnlock(h);
        return out;
    }

    // The visible stack, entry 1 first.
    std::vector<Entry> entries() {
        std::vector<Entry> out;
        for (int n = 1; n <= depth; ++n) {
            for (ClipEntry* e = head; e; e = e->next) {
                if (e->number != n) continue;
                std::string source = bytes_of(e->source);
                out.push_back({n, e->format, bytes_of(e->data), source.c_str()});
            }
        }
        return out;
    }
    // The entries' numbers in list order (creation order).
    std::vector<int> list_numbers() const {
        std::vector<int> out;
        for (ClipEntry* e = head; e; e = e->next)
            out.push_back(e->number);
        return out;
    }
    static int boxes_saying(const std::string& text) {
        int n = 0;
        for (const auto& b : orv::user::message_box_log())
            n += b.text == text;
        return n;
    }

    orv_test::TempFolder tmp;
    ClipEntry* head = nullptr;
    INT16 depth = 20;
};

// "text" and its zero as a pushed text entry holds it: the text's zero, then the added one.
inline std::string held(const std::string& text) {
    return text + std::string(2, '\0');
}

} // namespace clipboard_test
