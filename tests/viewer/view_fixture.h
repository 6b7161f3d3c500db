// The view window beside a real main window on a temporary drive C:. Files are put in C:\V, the
// main window lists that directory, a file is selected in its list as a user clicks it, and the
// view is opened on it as the main window's View command opens it. A headless screen takes the
// pictures.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "display/compositor.h"
#include "frame/entry/window_classes.h"
#include "session/automation.h"
#include "viewer/window/view_state.h"
#include "viewer/window/view_window.h"
#include "zip_fixture.h"

namespace viewer_test {

class ViewWindow : public ZipArchives {
  protected:
    void SetUp() override {
        ZipArchives::SetUp();
        ResetViewState();
        RegisterWindowClasses(mainwin_test::kInstance);
        folder("V");
    }
    void TearDown() override {
        if (view && IsWindow(view)) DestroyWindow(view);
        ResetViewState();
        ZipArchives::TearDown();
    }

    // Opens the main window on C:\V with `name` selected, then the view on it.
    void openOn(const std::string& name, int width = 500, int height = 300) {
        open();
        enter("c:\\v");
        select_files({name});
        // At the screen's right edge, wholly on the screen, where its pixels can be read.
        view = CreateViewWindow(mainwin_test::kInstance, std::max(0, 800 - width), 0, width, height);
        ASSERT_NE(view, 0);
        idle();
        UpdateWindow(view);
    }
    // Selects another file while the view is open: the main window tells the view.
    void selectOther(const std::string& name) {
        select_files({name});
        idle();
        UpdateWindow(view);
    }
    // Presses a key on the keyboard while the view has the focus.
    void key(int vk) {
        static const std::map<int, std::string> kNames = {
            {VK_HOME, "Home"}, {VK_END, "End"},   {VK_PRIOR, "PageUp"}, {VK_NEXT, "PageDown"}, {VK_UP, "Up"},
            {VK_DOWN, "Down"}, {VK_LEFT, "Left"}, {VK_RIGHT, "Right"},  {VK_ESCAPE, "Esc"},    {'A', "A"}};
        SetFocus(view);
        ASSERT_EQ(automation.key(kNames.at(vk)), "");
        idle();
    }
    void menu(int id) {
        SendMessage(view, WM_COMMAND, static_cast<WPARAM>(id), 0);
        idle();
        if (IsWindow(view)) UpdateWindow(view);
    }
    // The text rows as the view holds them.
    std::vector<std::string> rows() const {
        const ViewState& v = viewState();
        std::vector<std::string> out;
        const char* p = v.buffer;
        for (int r = 0; r < v.rows; ++r) {
            out.emplace_back(p);
            p += out.back().size() + 1;
        }
        return out;
    }
    // The view as the automation engine addresses it: by its caption.
    orv::session::Target viewTarget() const {
        orv::session::Target t;
        std::string error;
        std::string quoted = "\"";
        for (char c : caption()) {
            if (c == '\\' || c == '"') quoted += '\\';
            quoted += c;
        }
        EXPECT_TRUE(orv::session::parse_target(quoted + "\"", &t, &error)) << error;
        return t;
    }
    std::string caption() const {
        char text[128] = {};
        GetWindowText(view, text, sizeof text);
        return text;
    }
    // The colour of a pixel of the view's client area, as painted.
    COLORREF pixel(int x, int y) const {
        HDC dc = GetDC(view);
        const COLORREF c = GetPixel(dc, x, y);
        ReleaseDC(view, dc);
        return c;
    }
    // Whether any pixel of the client rectangle [x0, x1) x [y0, y1) differs from the background.
    bool inked(int x0, int y0, int x1, int y1) const {
        const COLORREF background = orvantex::Highlights().viewBackColor;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixel(x, y) != background) return true;
        return false;
    }
    void screenshot(const std::string& file) {
        const char* folder = std::getenv("ORV_DOC_IMAGES");
        const fs::path shot = folder ? fs::path(folder) / file : tmp.path() / file;
        ASSERT_EQ(automation.screenshot(shot), "");
        EXPECT_GT(fs::file_size(shot), 1000u);
    }

    HWND view = 0;
    std::unique_ptr<orv::display::Backend> backend = orv::display::make_headless_backend();
    orv::display::Compositor compositor{*backend};
    orv::session::Automation automation{&compositor};
};

} // namespace viewer_test
