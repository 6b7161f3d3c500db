// The modal option dialogs, opened from the main window's and the detail window's menus and used
// as a user would: OK stores, Cancel keeps, the number boxes put the stored value back when they
// are given one outside their range, and a colour chosen in HiLight Options stays after Cancel.
#include <vector>

#include "options_fixture.h"

namespace options_test {

TEST_F(OptionsRun, ClipboardOptionsFromBothWindowsStoreOnOkOnly) {
    start();
    settings().stackDepth = 20;
    settings().minimizeOnUse = 0;
    // Any non-zero value shows as checked; after OK a box is stored as 0 or 1, as the end of this
    // test shows.
    settings().slashConvert = 8; // a menu's check value counts as set
    settings().copyPathOnly = 0;

    HWND dialog = from_main(CMD_CLIPBOARD_OPTIONS, "Clipboard Options");
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(text_of(dialog, IDC_CLIPOPT_DEPTH), "20");
    // OK is already enabled when the dialog opens, because filling the depth box counts as the
    // box's first change.
    EXPECT_TRUE(ok_enabled(dialog)) << "filling the box is its first change";
    EXPECT_FALSE(checked(dialog, IDC_CLIPOPT_MINIMIZE));
    EXPECT_TRUE(checked(dialog, IDC_CLIPOPT_SLASH));
    shot("options-clipboard.png");
    type_into(dialog, IDC_CLIPOPT_DEPTH, "7");
    click(dialog, IDC_CLIPOPT_MINIMIZE);
    click(dialog, IDC_CLIPOPT_SLASH);
    // Cancel discards the typed depth and both clicks: all three stored values stay as they were
    // before the dialog.
    ASSERT_EQ(a.answer("Cancel"), "");
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(settings().stackDepth, 20);
    EXPECT_EQ(settings().minimizeOnUse, 0);
    EXPECT_EQ(settings().slashConvert, 8);

    open_detail();
    dialog = from_detail(CMD_DETAIL_CLIPBOARD_OPTIONS, "Clipboard Options");
    ASSERT_NE(dialog, 0);
    type_into(dialog, IDC_CLIPOPT_DEPTH, "7");
    click(dialog, IDC_CLIPOPT_MINIMIZE);
    click(dialog, IDC_CLIPOPT_SLASH);
    click(dialog, IDC_CLIPOPT_PATH_ONLY);
    // After OK each box is stored as 0 or 1: minimizeOnUse goes from 0 to 1, and slashConvert goes
    // from 8, shown checked, to 0.
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(settings().stackDepth, 7);
    EXPECT_EQ(settings().minimizeOnUse, 1);
    EXPECT_EQ(settings().slashConvert, 0);
    EXPECT_EQ(settings().copyPathOnly, 1);
}

TEST_F(OptionsRun, ClipboardDepthTakesOneToNinetyNine) {
    start();
    settings().stackDepth = 20;
    HWND dialog = from_main(CMD_CLIPBOARD_OPTIONS, "Clipboard Options");
    ASSERT_NE(dialog, 0);
    struct Case {
        const char* typed;
        const char* shown;
    };
    // A depth of 0, an empty box, a negative number or letters puts the stored 20 back at once;
    // the bounds 1 and 99 are kept as typed.
    const Case cases[] = {
        {"0", "20"}, {"1", "1"}, {"99", "99"}, {"", "20"}, {"-5", "20"}, {"x", "20"},
    };
    for (const Case& c : cases) {
        type_into(dialog, IDC_CLIPOPT_DEPTH, c.typed);
        EXPECT_EQ(text_of(dialog, IDC_CLIPOPT_DEPTH), c.shown) << "typed \"" << c.typed << "\"";
        EXPECT_TRUE(ok_enabled(dialog));
    }
    // The box takes two characters from the keyboard; a pasted 100 is put back too.
    type_into(dialog, IDC_CLIPOPT_DEPTH, "123");
    EXPECT_EQ(text_of(dialog, IDC_CLIPOPT_DEPTH), "12");
    // SetDlgItemText gets past the two-character limit, so 100 reaches the range check and 20 is
    // put back.
    SetDlgItemText(dialog, IDC_CLIPOPT_DEPTH, "100");
    EXPECT_EQ(text_of(dialog, IDC_CLIPOPT_DEPTH), "20");
    ASSERT_EQ(a.answer("OK"), "");
    // The last text in the box is the 20 that was put back, so OK stores 20 again.
    EXPECT_EQ(settings().stackDepth, 20);
}

TEST_F(OptionsRun, ClipboardDepthOutsideTheRangeInTheRecordDoesNotLoop) {
    start();
    // The stored 0 is outside 1 to 99; the box shows it unchanged instead of putting it back again
    // and again, and OK stays disabled until a valid depth is typed.
    settings().stackDepth = 0; // only an edited settings file gives this
    HWND dialog = from_main(CMD_CLIPBOARD_OPTIONS, "Clipboard Options");
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(text_of(dialog, IDC_CLIPOPT_DEPTH), "0");
    EXPECT_FALSE(ok_enabled(dialog)) << "no depth from 1 to 99 yet";
    type_into(dialog, IDC_CLIPOPT_DEPTH, "5");
    EXPECT_TRUE(ok_enabled(dialog));
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(settings().stackDepth, 5);
}

TEST_F(OptionsRun, FileManipulationOptionsStoreOnesAndZeros) {
    start();
    // The defaults are the menus' 8.
    HWND dialog = from_main(CMD_FILE_OPTIONS, "File Manipulation  Options");
    ASSERT_NE(dialog, 0);
    for (int id : {IDC_FILEOPT_PROMPT_DELETE, IDC_FILEOPT_PROMPT_DIRECTORY, IDC_FILEOPT_PROMPT_OVERWRITE,
                   IDC_FILEOPT_SELECTED_ONLY, IDC_FILEOPT_PRESERVE_DATE})
        EXPECT_TRUE(checked(dialog, id)) << id;
    shot("options-file-manipulation.png");
    click(dialog, IDC_FILEOPT_PROMPT_DELETE);
    ASSERT_EQ(a.answer("Cancel"), "");
    // Cancel keeps the 8 that was stored before; only OK rewrites the values.
    EXPECT_EQ(settings().promptOnDelete, 8);

    open_detail();
    dialog = from_detail(CMD_DETAIL_FILE_OPTIONS, "File Manipulation  Options");
    ASSERT_NE(dialog, 0);
    click(dialog, IDC_FILEOPT_PROMPT_DELETE);
    click(dialog, IDC_FILEOPT_SELECTED_ONLY);
    ASSERT_EQ(a.answer("OK"), "");
    // After OK every box is stored as 0 or 1: the two clicked boxes become 0, and the untouched
    // ones, which held 8, become 1.
    EXPECT_EQ(settings().promptOnDelete, 0);
    EXPECT_EQ(settings().promptOnDirectoryDelete, 1);
    EXPECT_EQ(settings().promptOnOverwrite, 1);
    EXPECT_EQ(settings().showSelectedOnly, 0);
    EXPECT_EQ(settings().preserveDate, 1);
}

TEST_F(OptionsRun, MouseOptionsKeepTheChoiceAndTheEditorUntilOk) {
    start();
    // With 103 stored, the dialog opens with the Run button checked, as the next check shows.
    settings().mouseAction = 103;
    lstrcpyn(settings().editorPath, "notepad.exe", kEditorPathSize);
    HWND dialog = from_main(CMD_MOUSE_OPTIONS, "Mouse Options");
    ASSERT_NE(dialog, 0);
    EXPECT_TRUE(checked(dialog, IDC_MOUSE_RUN));
    EXPECT_EQ(text_of(dialog, IDC_MOUSE_EDITOR_PATH), "notepad.exe");
    shot("options-mouse.png");
    click(dialog, IDC_MOUSE_VIEW);
    type_into(dialog, IDC_MOUSE_EDITOR_PATH, "c:\\tools\\ed.exe");
    ASSERT_EQ(a.answer("Cancel"), "");
    EXPECT_EQ(settings().mouseAction, 103);
    EXPECT_STREQ(settings().editorPath, "notepad.exe");

    open_detail();
    dialog = from_detail(CMD_DETAIL_MOUSE_OPTIONS, "Mouse Options");
    ASSERT_NE(dialog, 0);
    // The path typed before Cancel is gone; the box is filled from the stored setting each time
    // the dialog opens.
    EXPECT_EQ(text_of(dialog, IDC_MOUSE_EDITOR_PATH), "notepad.exe") << "the kept text starts afresh";
    click(dialog, IDC_MOUSE_EDITOR);
    EXPECT_TRUE(checked(dialog, IDC_MOUSE_EDITOR));
    EXPECT_FALSE(checked(dialog, IDC_MOUSE_RUN));
    type_into(dialog, IDC_MOUSE_EDITOR_PATH, "c:\\tools\\ed.exe /r");
    ASSERT_EQ(a.answer("OK"), "");
    // mouseAction stores the control ID of the chosen radio button.
    EXPECT_EQ(settings().mouseAction, IDC_MOUSE_EDITOR);
    EXPECT_STREQ(settings().editorPath, "c:\\tools\\ed.exe /r");
}

TEST_F(OptionsRun, MouseOptionsKeepAtMost95Characters) {
    start();
    HWND dialog = from_main(CMD_MOUSE_OPTIONS, "Mouse Options");
    ASSERT_NE(dialog, 0);
    const std::string longer(120, 'e');
    SetDlgItemText(dialog, IDC_MOUSE_EDITOR_PATH, longer.c_str());
    ASSERT_EQ(a.answer("OK"), "");
    // Of the 120 characters set in the box, only the first 95 are stored in editorPath.
    EXPECT_EQ(std::string(settings().editorPath), std::string(95, 'e'));
}

TEST_F(OptionsRun, SortOptionsChangeTheDetailListsOrder) {
    put("WORK/BIG.DAT", 3000);
    put("WORK/AAA.TXT", 10);
    put("WORK/MID.DOC", 500);
    start();
    settings().sortType = IDC_SORT_ALPHABETIC;
    settings().sortDescending = 0;
    open_detail();
    HWND list = GetDlgItem(DetailWindow(), IDC_DETAIL_LIST);
    // Collects the names of the listed files in order and skips bracketed entries, so only the
    // order of the files is compared.
    auto files = [list] {
        std::vector<std::string> out;
        const LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            const DetailEntry* e = EntryOf(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
            if (e && e->name[0] != '[') out.emplace_back(e->name);
        }
        return out;
    };
    // Alphabetic and ascending gives the names' order.
    ASSERT_EQ(files(), (std::vector<std::string>{"aaa.txt", "big.dat", "mid.doc"}));

    HWND dialog = from_detail(CMD_DETAIL_SORT_OPTIONS, "Sort Options");
    ASSERT_NE(dialog, 0);
    EXPECT_TRUE(checked(dialog, IDC_SORT_ALPHABETIC));
    EXPECT_FALSE(checked(dialog, IDC_SORT_REVERSE));
    shot("options-sort.png");
    click(dialog, IDC_SORT_SIZE);
    click(dialog, IDC_SORT_REVERSE);
    ASSERT_EQ(a.answer("Cancel"), "");
    EXPECT_EQ(settings().sortType, IDC_SORT_ALPHABETIC);
    EXPECT_EQ(settings().sortDescending, 0);

    // This time from the button bar's Sort button.
    HWND sortButton = GetDlgItem(detailState().buttonBar, CMD_DETAIL_SORT_OPTIONS);
    ASSERT_NE(sortButton, 0);
    RECT r;
    GetWindowRect(sortButton, &r);
    orv::user::mouse_move((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    orv::user::mouse_button(orv::user::MouseButton::Left, true);
    orv::user::mouse_button(orv::user::MouseButton::Left, false);
    a.idle();
    dialog = FindWindow(nullptr, "Sort Options");
    ASSERT_NE(dialog, 0);
    click(dialog, IDC_SORT_SIZE);
    click(dialog, IDC_SORT_REVERSE);
    // The sort types are radio buttons, so choosing Size clears Alphabetic.
    EXPECT_FALSE(checked(dialog, IDC_SORT_ALPHABETIC));
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(settings().sortType, IDC_SORT_SIZE);
    EXPECT_EQ(settings().sortDescending, 1);
    // Size descending lists 3000, 500 and then 10 bytes, so the list is sorted again right after
    // OK.
    EXPECT_EQ(files(), (std::vector<std::string>{"big.dat", "mid.doc", "aaa.txt"}));
}

TEST_F(OptionsRun, DateTimeSamplesShowTheTimeInEachFormat) {
    start();
    // With 99 stored, the dialog opens with the Default button checked, as the check below shows.
    settings().dateTimeOption = 99;
    open_detail();
    HWND dialog = from_detail(CMD_DETAIL_DATE_TIME_OPTIONS, "Date/Time Display Option");
    ASSERT_NE(dialog, 0);
    EXPECT_TRUE(checked(dialog, IDC_DATETIME_DEFAULT));
    // The clock stands at 15:04:08 on 7 January 1994; WIN.INI has no [intl] values.
    EXPECT_EQ(text_of(dialog, IDC_DATETIME_DEFAULT_SAMPLE), "01/07/1994   03:04:08 PM");
    // Every sample formats the same fixed clock: month first or day first, with a 24-hour clock or
    // a 12-hour one with AM/PM.
    EXPECT_EQ(text_of(dialog, IDC_DATETIME_MONTH_FIRST_24), "01/07/1994   15:04:08");
    EXPECT_EQ(text_of(dialog, IDC_DATETIME_MONTH_FIRST_12), "01/07/1994   03:04:08 PM");
    EXPECT_EQ(text_of(dialog, IDC_DATETIME_DAY_FIRST_24), "07/01/1994   15:04:08");
    EXPECT_EQ(text_of(dialog, IDC_DATETIME_DAY_FIRST_12), "07/01/1994   03:04:08 PM");
    shot("options-date-time.png");
    click(dialog, IDC_DATETIME_DAY_FIRST_24);
    ASSERT_EQ(a.answer("Cancel"), "");
    EXPECT_EQ(settings().dateTimeOption, 99);

    dialog = from_detail(CMD_DETAIL_DATE_TIME_OPTIONS, "Date/Time Display Option");
    ASSERT_NE(dialog, 0);
    click(dialog, IDC_DATETIME_DAY_FIRST_24);
    EXPECT_FALSE(checked(dialog, IDC_DATETIME_DEFAULT));
    ASSERT_EQ(a.answer("OK"), "");
    EXPECT_EQ(settings().dateTimeOption, IDC_DATETIME_DAY_FIRST_24);
}

TEST_F(OptionsRun, DateTimeDefaultSampleFollowsWinIni) {
    WriteProfileString("intl", "iDate", "2");
    WriteProfileString("intl", "sDate", "-");
    WriteProfileString("intl", "iTime", "1");
    start();
    open_detail();
    HWND dialog = from_detail(CMD_DETAIL_DATE_TIME_OPTIONS, "Date/Time Display Option");
    ASSERT_NE(dialog, 0);
    // WIN.INI's iDate 2 puts the year first, its sDate uses "-" as separator and its iTime 1 gives
    // a 24-hour clock; the trailing space stands where AM or PM would be.
    EXPECT_EQ(text_of(dialog, IDC_DATETIME_DEFAULT_SAMPLE), "1994-01-07   15:04:08 ");
    ASSERT_EQ(a.answer("Cancel"), "");
}

} // namespace options_test
