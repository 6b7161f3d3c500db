// Scripts compiled end to end and read back through the runtime: every statement kind, the
// preprocessor, and the dependency list the build relies on.
#include <gtest/gtest.h>

#include <cstring>

#include "core/resource_table.h"
#include "rc_test_support.h"
#include "win16/resource.h"

using namespace orv::core;
using orv::rctest::compile_text;
using orv::rctest::TempDir;

namespace {

// An arbitrary handle; resources are attached under it and looked up by it.
constexpr HMODULE kModule = 0x4321;

// Attached resources are reset before and after each test, so no blob from one test reaches
// another.
class Compile : public ::testing::Test {
  protected:
    void SetUp() override { reset_resources(); }
    void TearDown() override { reset_resources(); }

    // Compiles and attaches the script; the blob stays alive in the fixture.
    void load(const std::string& script) {
        auto c = compile_text(dir_, script);
        ASSERT_TRUE(c.result) << c.error;
        blob_ = c.result->blob;
        // The dependencies are kept for the tests that check which files were read.
        dependencies_ = c.result->dependencies;
        ASSERT_TRUE(attach_resources(kModule, blob_));
    }

    TempDir dir_;
    std::vector<std::uint8_t> blob_;
    std::vector<std::filesystem::path> dependencies_;
};

TEST_F(Compile, DialogHeaderCarriesEveryStatement) {
    load(R"(
40 DIALOG DISCARDABLE 10, 20, 200, -5
STYLE WS_POPUP | WS_SYSMENU | DS_MODALFRAME
EXSTYLE WS_EX_DLGMODALFRAME
CAPTION "Copy ""File"""
CLASS "bordlg"
FONT 8, "Helv"
MENU 80
BEGIN
END
MAINDLG DIALOG 0, 0, 50, 40
MENU MainMenu
BEGIN
END
)");
    // The lookup is by ordinal. The negative height -5 is kept as given.
    auto d = find_dialog_template(kModule, MAKEINTRESOURCE(40));
    ASSERT_TRUE(d);
    // A caption adds WS_CAPTION and FONT adds DS_SETFONT to the given style.
    EXPECT_EQ(d->style, 0x80000000u | 0x00080000u | 0x80u | 0x00C00000u | 0x40u);
    // WS_EX_DLGMODALFRAME is 1.
    EXPECT_EQ(d->exstyle, 1u);
    EXPECT_EQ(d->x, 10);
    EXPECT_EQ(d->y, 20);
    EXPECT_EQ(d->cx, 200);
    EXPECT_EQ(d->cy, -5);
    // Doubled quotes inside a string become a single quote.
    EXPECT_EQ(d->caption, "Copy \"File\"");
    EXPECT_EQ(d->class_name.text, "bordlg");
    EXPECT_TRUE(d->menu.is_ordinal);
    EXPECT_EQ(d->menu.ordinal, 80);
    EXPECT_TRUE(d->has_font);
    EXPECT_EQ(d->point_size, 8);
    EXPECT_EQ(d->face, "Helv");
    EXPECT_TRUE(d->items.empty());

    // Without STYLE: a bordered popup with a system menu, no caption bar, no font.
    auto plain = find_dialog_template(kModule, "maindlg");
    ASSERT_TRUE(plain);
    // 0x80880000 is WS_POPUP | WS_BORDER | WS_SYSMENU.
    EXPECT_EQ(plain->style, 0x80880000u);
    EXPECT_FALSE(plain->has_font);
    EXPECT_TRUE(plain->class_name.empty());
    EXPECT_EQ(plain->caption, "");
    EXPECT_FALSE(plain->menu.is_ordinal);
    // A named menu reference is stored in upper case too.
    EXPECT_EQ(plain->menu.text, "MAINMENU");
}

TEST_F(Compile, ControlsGetTheDefaultStylesOfTheirKeyword) {
    load(R"(
#define IDC_LIST 102
1 DIALOG 0, 0, 300, 200
BEGIN
    LTEXT "&Name:", -1, 1, 2, 3, 4
    RTEXT "r", 2, 0, 0, 1, 1
    CTEXT "c", 3, 0, 0, 1, 1, SS_NOPREFIX
    PUSHBUTTON "Go", 10, 0, 0, 1, 1
    DEFPUSHBUTTON "OK", IDOK, 0, 0, 1, 1
    CHECKBOX "c", 11, 0, 0, 1, 1
    AUTOCHECKBOX "a", 12, 0, 0, 1, 1
    RADIOBUTTON "r", 13, 0, 0, 1, 1, WS_GROUP
    AUTORADIOBUTTON "a", 14, 0, 0, 1, 1, NOT WS_TABSTOP
    GROUPBOX "Group", 15, 0, 0, 1, 1
    EDITTEXT 101, 0, 0, 1, 1, ES_AUTOHSCROLL
    LISTBOX IDC_LIST, 0, 0, 1, 1, LBS_SORT | NOT WS_BORDER
    COMBOBOX 103, 0, 0, 1, 1, CBS_DROPDOWNLIST | WS_VSCROLL
    SCROLLBAR 104, 0, 0, 1, 1, SBS_VERT
    ICON ICNSETUP, -1, 150, 20
    ICON 11, 105, 150, 40, 32, 32, SS_NOPREFIX
    CONTROL "", 106, "BorShade", 0x0001 | WS_GROUP, 5, 6, 7, 8, WS_EX_TRANSPARENT
    CONTROL "Push", 107, BUTTON, BS_PUSHBUTTON | NOT WS_VISIBLE, 0, 0, 1, 1
    CONTROL "x", 108, "Edit", ES_MULTILINE, 0, 0, 1, 1
END
)");
    auto d = find_dialog_template(kModule, MAKEINTRESOURCE(1));
    ASSERT_TRUE(d);
    // For each control in script order: class, whether it is a built-in class, full style, id and
    // text.
    struct Expected {
        const char* cls;
        bool predefined;
        DWORD style;
        WORD id;
        const char* text;
        WORD text_ordinal; // when nonzero the text is this ordinal
    };
    // Every style holds WS_CHILD | WS_VISIBLE, 0x50000000, plus the keyword's defaults. LTEXT adds
    // WS_GROUP 0x00020000, the buttons add WS_TABSTOP 0x00010000, and an explicit WS_GROUP on
    // RADIOBUTTON gives 0x00030000. NOT removes bits, as WS_TABSTOP from AUTORADIOBUTTON or
    // WS_VISIBLE from item 17. CONTROL adds nothing beyond child and visible, and an id of -1
    // becomes 0xFFFF.
    const Expected expected[] = {
        {"static", true, 0x50020000, 0xFFFF, "&Name:", 0},
        {"static", true, 0x50020002, 2, "r", 0},
        {"static", true, 0x50020081, 3, "c", 0},
        {"button", true, 0x50010000, 10, "Go", 0},
        {"button", true, 0x50010001, 1, "OK", 0},
        {"button", true, 0x50010002, 11, "c", 0},
        {"button", true, 0x50010003, 12, "a", 0},
        {"button", true, 0x50030004, 13, "r", 0},
        {"button", true, 0x50000009, 14, "a", 0},
        {"button", true, 0x50000007, 15, "Group", 0},
        {"edit", true, 0x50810080, 101, "", 0},
        {"listbox", true, 0x50200003, 102, "", 0},
        {"combobox", true, 0x50210003, 103, "", 0},
        {"scrollbar", true, 0x50000001, 104, "", 0},
        {"static", true, 0x50000003, 0xFFFF, "ICNSETUP", 0},
        {"static", true, 0x50000083, 105, "", 11},
        {"BorShade", false, 0x50020001, 106, "", 0},
        {"button", true, 0x40000000, 107, "Push", 0},
        {"edit", true, 0x50000004, 108, "x", 0},
    };
    ASSERT_EQ(d->items.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("control " + std::to_string(i));
        const auto& item = d->items[i];
        const auto& e = expected[i];
        EXPECT_EQ(item.class_name, e.cls);
        EXPECT_EQ(item.predefined_class, e.predefined);
        EXPECT_EQ(item.style, e.style);
        EXPECT_EQ(item.id, e.id);
        EXPECT_EQ(item.text.is_ordinal, e.text_ordinal != 0);
        // ICON with a number stores its text as that ordinal, while ICNSETUP stays a name.
        if (e.text_ordinal)
            EXPECT_EQ(item.text.ordinal, e.text_ordinal);
        else
            EXPECT_EQ(item.text.text, e.text);
    }
    EXPECT_EQ(d->items[0].x, 1);
    EXPECT_EQ(d->items[0].y, 2);
    EXPECT_EQ(d->items[0].cx, 3);
    EXPECT_EQ(d->items[0].cy, 4);
    EXPECT_EQ(d->items[14].cx, 0); // an icon without a size takes the picture's
    EXPECT_EQ(d->items[15].cx, 32);
    // WS_EX_TRANSPARENT, 0x20, comes from the argument after the size.
    EXPECT_EQ(d->items[16].exstyle, 0x20u);
    EXPECT_EQ(d->items[16].x, 5);
    EXPECT_EQ(d->items[16].cy, 8);
}

TEST_F(Compile, MenuTreeKeepsPopupsFlagsAndSeparators) {
    load(R"(
80 MENU
BEGIN
    POPUP "&File"
    BEGIN
        MENUITEM "&Open\tEnter", 101
        MENUITEM SEPARATOR
        MENUITEM "&Grey", 103, GRAYED, CHECKED
        POPUP "&More"
        BEGIN
            MENUITEM "Deep", 104 INACTIVE MENUBREAK
        END
        MENUITEM "Last", 105, MENUBARBREAK
    END
    MENUITEM " ", 0
    POPUP "&Help", HELP
    BEGIN
        MENUITEM "&About", 200
    END
END
)");
    auto m = find_menu_template(kModule, MAKEINTRESOURCE(80));
    ASSERT_TRUE(m);
    // Three top-level items: the File popup, the blank item and the Help popup.
    ASSERT_EQ(m->items.size(), 3u);
    const auto& file = m->items[0];
    EXPECT_TRUE(file.is_popup());
    EXPECT_EQ(file.text, "&File");
    ASSERT_EQ(file.children.size(), 5u);
    EXPECT_EQ(file.children[0].text, "&Open\tEnter");
    EXPECT_EQ(file.children[0].id, 101);
    EXPECT_EQ(file.children[0].flags, 0);
    EXPECT_TRUE(file.children[1].is_separator());
    // GRAYED and CHECKED are 0x0001 and 0x0008. INACTIVE and MENUBREAK combine to 0x0002 | 0x0040
    // even without commas.
    EXPECT_EQ(file.children[2].flags, 0x0001 | 0x0008);
    EXPECT_FALSE(file.children[2].is_separator());
    ASSERT_EQ(file.children[3].children.size(), 1u);
    EXPECT_EQ(file.children[3].children[0].flags, 0x0002 | 0x0040);
    EXPECT_EQ(file.children[3].children[0].id, 104);
    // MENUBARBREAK is 0x0020.
    EXPECT_EQ(file.children[4].flags, 0x0020);
    // A top-level item of one blank with id 0 is an item, not a separator.
    EXPECT_FALSE(m->items[1].is_separator());
    EXPECT_EQ(m->items[1].text, " ");
    // A popup carries 0x0010, and HELP adds 0x4000.
    EXPECT_EQ(m->items[2].flags, 0x0010 | 0x4000);
    EXPECT_EQ(m->items[2].children.at(0).id, 200);
}

TEST_F(Compile, AcceleratorsTranslateKeysAndOptions) {
    load(R"(
80 ACCELERATORS
BEGIN
    "a", 3490, ALT
    "^C", 6
    "x", 7, VIRTKEY, SHIFT, CONTROL, NOINVERT
    VK_F1, 8, VIRTKEY
    65, 9, ASCII
END
EMPTY ACCELERATORS { }
)");
    auto t = find_accelerator_table(kModule, MAKEINTRESOURCE(80));
    ASSERT_TRUE(t);
    struct Row {
        BYTE flags;
        WORD key, command;
    };
    const Row expected[] = {
        {0x10, 'a', 3490},                   // the character "a" under Alt, not a virtual key
        {0x00, 3, 6},                        // "^C" is the control character 3
        {0x01 | 0x02 | 0x04 | 0x08, 'X', 7}, // a virtual key of a letter is its upper-case code
        {0x01, 0x70, 8},
        {0x00, 65, 9},
    };
    // The flag bits are 0x01 virtual key, 0x02 no invert, 0x04 Shift, 0x08 Control and 0x10 Alt.
    // VK_F1 is 0x70, and a number marked ASCII stays a character code.
    ASSERT_EQ(t->entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(t->entries[i].flags, expected[i].flags) << i;
        EXPECT_EQ(t->entries[i].key, expected[i].key) << i;
        EXPECT_EQ(t->entries[i].command, expected[i].command) << i;
    }
    // Braces work as BEGIN and END, and an empty block gives an empty table.
    auto empty = find_accelerator_table(kModule, "EMPTY");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->entries.empty());
}

TEST_F(Compile, StringTablesMergeAndDecodeEscapes) {
    load(R"(
STRINGTABLE
BEGIN
    1, "Say ""hi"""
    15 "tab\there\nnew line \\ \101\x42"
END
STRINGTABLE DISCARDABLE
BEGIN
    16, "next block"
    1013, "Cannot load the library"
END
)");
    const std::pair<UINT, const char*> expected[] = {
        {1, "Say \"hi\""},
        {15, "tab\there\nnew line \\ AB"},
        {16, "next block"},
        {1013, "Cannot load the library"},
    };
    for (auto [id, text] : expected) {
        char buffer[64];
        // LoadString returns the copied length without the terminator.
        EXPECT_EQ(LoadString(kModule, id, buffer, sizeof buffer), static_cast<int>(std::strlen(text))) << id;
        EXPECT_STREQ(buffer, text);
    }
}

TEST_F(Compile, UnicodeTextBecomesAnsi) {
    // The script is UTF-8; the programs read code page 1252.
    load("STRINGTABLE\nBEGIN\n  1, \"Gr\u00f6\u00dfe \u2013 \u20ac5 \u00a9\"\n  2, \"\\xE4 stays a "
         "byte\"\nEND\n");
    char buffer[32];
    // Each of the 12 characters, "Größe – €5 ©", becomes one byte of code page 1252.
    ASSERT_EQ(LoadString(kModule, 1, buffer, sizeof buffer), 12);
    EXPECT_EQ(std::string(buffer), "Gr\xF6\xDF"
                                   "e \x96 \x80"
                                   "5 \xA9");
    // A \x escape writes its byte as it is, without reading it as UTF-8.
    LoadString(kModule, 2, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), "\xE4 stays a byte");
}

TEST_F(Compile, PreprocessorFollowsHeadersConditionsAndExpressions) {
    // The header mixes directives with C++ that must be skipped: a quote in a char literal,
    // comment-like text in a string, digit separators and escapes.
    dir_.write("include/ids.h", R"(// ids shared with the program
#pragma once
#ifndef IDS_H
#define IDS_H
#define IDD_BASE 40
#define IDD_COPY (IDD_BASE + 2)
#define IDS_MASK (1 << 4 | 3)
#define NESTED IDD_COPY * 2
struct NotForTheCompiler { char quote = '"'; const char* text = "/* not a comment */"; };
inline constexpr int kIgnored = 5;
inline constexpr long kBig = 1'000'000; inline constexpr char kBell = '\a'; const char* kPath = "C:\\x\q";
#endif
)");
    dir_.write("include/more.h", "#include \"ids.h\"\n#define FROM_MORE 7\n");
    load(R"(
#include "include/ids.h"
#include "include/more.h"
/* a block comment
   over lines */
#if defined(IDD_BASE) && IDD_BASE > 30
#define CHOSEN 1
#elif 1
#define CHOSEN 2
#else
#error not reached
#endif
#ifdef UNDEFINED_NAME
#error not reached either
#endif
#define TEMP 9
#undef TEMP
#ifndef TEMP
STRINGTABLE
BEGIN
    IDD_COPY, "copy"
    IDS_MASK, "mask"
    NESTED "nested"
    CHOSEN "chosen"
    FROM_MORE "more"
    (2 + 3) * 4 - 2, "expression"
    ~0xFFF0 & 0xF | 0x100, "bits"
END
#endif
)");
    // 42 = 40 + 2 and 19 = (1 << 4) | 3. NESTED is (40 + 2) * 2 = 84 because IDD_COPY keeps its
    // parentheses. (2 + 3) * 4 - 2 = 18, and ~0xFFF0 & 0xF | 0x100 = 0xF | 0x100 = 0x10F.
    const std::pair<UINT, const char*> expected[] = {
        {42, "copy"}, {19, "mask"},       {84, "nested"},  {1, "chosen"},
        {7, "more"},  {18, "expression"}, {0x10F, "bits"},
    };
    for (auto [id, text] : expected) {
        char buffer[32];
        LoadString(kModule, id, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, text) << id;
    }
    char buffer[32];
    EXPECT_EQ(LoadString(kModule, 19, buffer, sizeof buffer), 4);
    // A header included twice is read once; every file read is a dependency of the build.
    ASSERT_EQ(dependencies_.size(), 3u);
    // The remaining entry, at index 0, is the script; the headers follow in the order they were
    // first read.
    EXPECT_EQ(dependencies_[1].filename(), "ids.h");
    EXPECT_EQ(dependencies_[2].filename(), "more.h");
}

TEST_F(Compile, CommandLineDefinesAndIncludeFolders) {
    dir_.write("shared/app_ids.h", "#define IDS_TITLE 5\n");
    orv::rc::CompileOptions options;
    // The angle-bracket include is found only through include_dirs. TITLE comes from the
    // command-line define, whose value is a quoted string.
    options.script = dir_.write("app.rc", "#include <app_ids.h>\nSTRINGTABLE { IDS_TITLE, TITLE }\n");
    options.include_dirs.push_back(dir_.path() / "shared");
    options.defines.emplace_back("TITLE", "\"Orvantex\"");
    auto result = orv::rc::compile(options);
    ASSERT_TRUE(attach_resources(kModule, result.blob));
    char buffer[16];
    // 8 is the length of "Orvantex".
    EXPECT_EQ(LoadString(kModule, 5, buffer, sizeof buffer), 8);
    EXPECT_STREQ(buffer, "Orvantex");
}

TEST_F(Compile, ProgramTypesCarryFileBytesAndNames) {
    // 21 bytes with CRLF pairs and an embedded NUL, so the file must be copied byte for byte.
    dir_.write("readme.txt", std::string("line one\r\nline two\0!", 21));
    load("readme TEXT \"readme.txt\"\n300 RCDATA \"readme.txt\"\n");
    // A user-defined type is looked up by its name, and the resource name readme is stored as
    // README.
    HRSRC by_name = FindResource(kModule, "README", "text");
    ASSERT_NE(by_name, 0);
    EXPECT_EQ(SizeofResource(kModule, by_name), 21u);
    HRSRC by_number = FindResource(kModule, MAKEINTRESOURCE(300), RT_RCDATA);
    ASSERT_NE(by_number, 0);
    HGLOBAL loaded = LoadResource(kModule, by_number);
    auto* bytes = static_cast<const char*>(LockResource(loaded));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes, 21), std::string("line one\r\nline two\0!", 21));
    EXPECT_EQ(dependencies_.size(), 3u); // the script and the data file twice
}

} // namespace
