// The system cursors, drawn from small pictures: '#' black, '.' white, ' ' transparent.
#include <cstring>

#include "gdi/icon.h"
#include "user/window.h"

namespace orv::user {

namespace {

// A hot spot and up to 19 rows ended by nullptr. A row may be shorter than the 32-pixel image.
struct Picture {
    WORD id;
    POINT hot;
    const char* rows[20];
};

// The order does not matter; system_cursor searches the table by id.
const Picture kPictures[] = {
    {IDC_ARROW,
     {0, 0},
     {"#", "##", "#.#", "#..#", "#...#", "#....#", "#.....#", "#......#", "#.......#", "#........#",
      "#.....#####", "#..#..#", "#.# #..#", "##  #..#", "#    #..#", "     #..#", "      #..#", "      ##",
      nullptr}},
    {IDC_IBEAM,
     {4, 8},
     {"### ###", "   #", "   #", "   #", "   #", "   #", "   #", "   #", "   #", "   #", "   #", "   #",
      "   #", "   #", "   #", "### ###", nullptr}},
    {IDC_WAIT,
     {7, 10},
     {"###############", "#.............#", " #...........#", "  #.........#", "   #.......#", "    #.....#",
      "     #...#", "      #.#", "      #.#", "     #...#", "    #.....#", "   #.......#", "  #.........#",
      " #...........#", "#.............#", "###############", nullptr}},
    {IDC_SIZEWE,
     {9, 4},
     {"    #        #", "   ##        ##", "  #.##########.#", " #..............#", "#................#",
      " #..............#", "  #.##########.#", "   ##        ##", "    #        #", nullptr}},
    {IDC_SIZENS,
     {4, 9},
     {"    #", "   #.#", "  #...#", " #.....#", "#########", "   #.#", "   #.#", "   #.#", "   #.#", "   #.#",
      "   #.#", "   #.#", "#########", " #.....#", "  #...#", "   #.#", "    #", nullptr}},
    {IDC_SIZENWSE,
     {6, 6},
     {"#######", "#....#", "#...#", "#....#", "#.#...#", "##  #...#", "     #...#", "      #...#.#",
      "       #....#", "        #...#", "       #....#", "      #######", nullptr}},
    {IDC_SIZENESW,
     {6, 6},
     {"      #######", "       #....#", "        #...#", "       #....#", "      #...#.#", "     #...#  ##",
      "    #...#", "#.#...#", "#....#", "#...#", "#....#", "#######", nullptr}},
    {IDC_SIZE,
     {8, 8},
     {"       #", "      #.#", "     #...#", "    ###.###", "  #   #.#   #", " ##   #.#   ##",
      "#.#####.#####.#", "#.............#", "#.#####.#####.#", " ##   #.#   ##", "  #   #.#   #",
      "    ###.###", "     #...#", "      #.#", "       #", nullptr}},
};

// Starts fully transparent (AND 1, XOR 0 leaves the screen as it is). Each '#' or '.' sets AND to
// 0 and XOR to black or white, so '.' at (3,2) gives AND 0 and XOR 0xFFFFFF.
HCURSOR make_cursor(const Picture& p) {
    gdi::IconImage img;
    img.and_mask = gdi::Bitmap(32, 32, 1);
    img.xor_image = gdi::Bitmap(32, 32, 32);
    img.and_mask.fill(1); // transparent everywhere first
    img.xor_image.fill(0);
    // Stops at the nullptr row. It never reads past rows[19].
    for (int y = 0; y < 20 && p.rows[y]; ++y) {
        const char* row = p.rows[y];
        // Characters beyond column 31 are ignored.
        for (int x = 0; row[x] && x < 32; ++x) {
            if (row[x] == ' ') continue;
            img.and_mask.set_value(x, y, 0);
            img.xor_image.set_value(x, y, row[x] == '.' ? 0xFFFFFF : 0x000000);
        }
    }
    img.hot_spot = p.hot;
    return gdi::add_cursor(std::move(img));
}

} // namespace

// Each cursor is built once and cached in state().sys_cursors, so repeated calls return the same
// handle. An id without a picture gets the arrow; the arrow's own id returns 0 if missing, which
// ends the recursion.
HCURSOR system_cursor(WORD id) {
    auto& s = state();
    for (auto& [k, h] : s.sys_cursors)
        if (k == id) return h;
    for (const Picture& p : kPictures)
        if (p.id == id) {
            HCURSOR h = make_cursor(p);
            s.sys_cursors.emplace_back(id, h);
            return h;
        }
    return id == IDC_ARROW ? 0 : system_cursor(IDC_ARROW);
}

// Side borders map to horizontal or vertical arrows and corners to the matching diagonal. Every
// other hit code, caption and client included, gets the arrow.
HCURSOR system_cursor_for_hit(int hit) {
    switch (hit) {
        case HTLEFT:
        case HTRIGHT: return system_cursor(IDC_SIZEWE);
        case HTTOP:
        case HTBOTTOM: return system_cursor(IDC_SIZENS);
        case HTTOPLEFT:
        case HTBOTTOMRIGHT: return system_cursor(IDC_SIZENWSE);
        case HTTOPRIGHT:
        case HTBOTTOMLEFT: return system_cursor(IDC_SIZENESW);
        default: return system_cursor(IDC_ARROW);
    }
}

} // namespace orv::user
