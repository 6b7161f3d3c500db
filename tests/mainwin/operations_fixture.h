// ORVANTEX.EXE driven through its operation modes as a user would: files on a temporary drive
// C:, clicks on the window's buttons and list items, answers to its boxes and dialogs.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "program/program_fixture.h"

namespace program_test {

using Strings = std::vector<std::string>;

class Operations : public ProgramRun {
  protected:
    Strings list(int id) const {
        Strings out;
        HWND l = GetDlgItem(main, id);
        for (LRESULT i = 0, n = SendMessage(l, LB_GETCOUNT, 0, 0); i < n; ++i)
            out.push_back(item_text(l, i));
        return out;
    }
    Strings selected(int id) const {
        Strings out;
        HWND l = GetDlgItem(main, id);
        for (LRESULT i = 0, n = SendMessage(l, LB_GETCOUNT, 0, 0); i < n; ++i)
            if (SendMessage(l, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) out.push_back(item_text(l, i));
        return out;
    }
    std::string text(int id) const {
        char buffer[160] = {};
        GetDlgItemText(main, id, buffer, sizeof buffer);
        return buffer;
    }
    std::string menu_text(int id) const {
        char buffer[80] = {};
        GetMenuString(GetMenu(main), static_cast<UINT>(id), buffer, sizeof buffer, MF_BYCOMMAND);
        return buffer;
    }
    bool visible(int id) const { return IsWindowVisible(GetDlgItem(main, id)) != 0; }
    bool enabled(int id) const { return IsWindowEnabled(GetDlgItem(main, id)) != 0; }
    int window_width() const {
        RECT r;
        GetWindowRect(main, &r);
        return r.right - r.left;
    }

    void put(const std::string& relative, const std::string& content = "x") {
        fs::path p = drive / relative;
        fs::create_directories(p.parent_path());
        write_bytes(p, content);
    }
    // Names on the drive compare without case, as DOS names do: the program writes the names
    // of its lists, which are lower case.
    bool exists(const std::string& relative) const { return fs::exists(host_path(relative)); }
    std::string content(const std::string& relative) const { return read_bytes(host_path(relative)); }
    fs::path host_path(const std::string& relative) const {
        fs::path at = drive;
        for (const fs::path& part : fs::path(relative)) {
            fs::path next = at / part;
            if (!fs::exists(next) && fs::is_directory(at))
                for (const auto& e : fs::directory_iterator(at))
                    if (same_name(e.path().filename().string(), part.string())) next = e.path();
            at = next;
        }
        return at;
    }
    // Every file below `relative`, as upper-case paths relative to it.
    Strings files_below(const std::string& relative) const {
        Strings out;
        const fs::path top = host_path(relative);
        for (const auto& e : fs::recursive_directory_iterator(top)) {
            if (!e.is_regular_file()) continue;
            std::string name = fs::relative(e.path(), top).generic_string();
            for (char& ch : name)
                ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            out.push_back(name);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Types into the File box and presses OK.
    void enter(const std::string& entry) {
        ASSERT_EQ(a.click(target("\"Orvantex\"/307")), "");
        SetDlgItemText(main, 307, "");
        ASSERT_EQ(a.type(entry), "");
        ASSERT_EQ(a.click(target("\"Orvantex\"/1")), "");
    }
    // Clicks the file list's items with Ctrl held after the first, as a user picks several.
    void pick(const Strings& names) {
        bool first = true;
        for (const std::string& name : names) {
            ASSERT_EQ(a.item(target("\"Orvantex\"/302"), name, false, !first, false), "") << name;
            first = false;
        }
    }
    void press(int id) { ASSERT_EQ(a.click(target("\"Orvantex\"/" + std::to_string(id))), ""); }
    void menu(int id) { ASSERT_EQ(a.command(target("\"Orvantex\""), id), ""); }
    // The text of the message box waiting for an answer, "" when none is up.
    static std::string open_box() {
        const auto& log = orv::user::message_box_log();
        return !log.empty() && log.back().answer == 0 ? log.back().text : std::string();
    }

  private:
    static bool same_name(const std::string& x, const std::string& y) {
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) {
                   return std::toupper(static_cast<unsigned char>(p)) ==
                          std::toupper(static_cast<unsigned char>(q));
               });
    }
    static std::string item_text(HWND l, LRESULT i) {
        char buffer[128] = {};
        SendMessage(l, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
};

} // namespace program_test
