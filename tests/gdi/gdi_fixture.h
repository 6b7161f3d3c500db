// A fresh drawing engine per test, and small helpers to look at pixels.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/objects.h"
#include "gdi/state.h"
#include "win16/gdi.h"

class GdiTest : public ::testing::Test {
  protected:
    void SetUp() override { orv::gdi::reset_module(); }
    void TearDown() override { orv::gdi::reset_module(); }

    // A memory DC holding a new w x h bitmap of the given depth, filled with white.
    HDC memory_dc(int w, int h, int bpp = 32) {
        HDC dc = CreateCompatibleDC(0);
        HBITMAP bm = CreateBitmap(w, h, 1, static_cast<UINT>(bpp), nullptr);
        SelectObject(dc, bm);
        orv::gdi::Bitmap& b = target(dc);
        b.fill(b.value_of(RGB(255, 255, 255)));
        return dc;
    }
    orv::gdi::Bitmap& target(HDC dc) { return *orv::gdi::dc_from_handle(dc)->target; }

    // The DC's pixels as text, one string a row, with one letter a colour (see letter_of).
    std::vector<std::string> picture(HDC dc) {
        orv::gdi::Bitmap& b = target(dc);
        std::vector<std::string> rows;
        for (int y = 0; y < b.height(); ++y) {
            std::string row;
            for (int x = 0; x < b.width(); ++x)
                row += letter_of(b.pixel(x, y));
            rows.push_back(row);
        }
        return rows;
    }
    static char letter_of(COLORREF c) {
        switch (c) {
            case RGB(255, 255, 255): return '.';
            case RGB(0, 0, 0): return '#';
            case RGB(255, 0, 0): return 'r';
            case RGB(0, 255, 0): return 'g';
            case RGB(0, 0, 255): return 'b';
            case RGB(192, 192, 192): return 'l';
            case RGB(128, 128, 128): return 'm';
            case RGB(255, 255, 0): return 'y';
            case RGB(0, 255, 255): return 'c';
            case RGB(255, 0, 255): return 'p';
            default: return '?';
        }
    }
};
