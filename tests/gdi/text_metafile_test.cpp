// Text calls recorded into a metafile and played back draw what the calls draw directly.
#include <cstring>

#include "gdi_fixture.h"
#include "win16/gdi_text.h"
#include "win16/metafile.h"

namespace {

using TextMetafileTest = GdiTest;

// The drawing under test, made once on a recording DC and once on a memory DC.
void draw_sample(HDC dc) {
    const RECT box{2, 20, 150, 40};
    ExtTextOut(dc, 4, 22, ETO_OPAQUE | ETO_CLIPPED, &box, "clipped and opaque text that runs on", 36,
               nullptr);
    TextOut(dc, 3, 2, "Orvantex", 8);
    const int stops[] = {40, 90};
    TabbedTextOut(dc, 5, 44, "a\tbb\tccc", 8, 2, stops, 5);
    SetTextAlign(dc, TA_RIGHT);
    SetTextCharacterExtra(dc, 1);
    TextOut(dc, 190, 2, "right", 5);
    SetTextCharacterExtra(dc, 0);
    SetTextAlign(dc, TA_LEFT);
    RECT para{10, 62, 130, 120};
    DrawText(dc, "DrawText breaks this line between words\tand tabs", -1, &para,
             DT_WORDBREAK | DT_CENTER | DT_EXPANDTABS);
}

} // namespace

TEST_F(TextMetafileTest, PlayedTextMatchesDirectText) {
    HDC recording = CreateMetaFile(nullptr);
    ASSERT_NE(recording, 0);
    draw_sample(recording);
    HMETAFILE picture_bits = CloseMetaFile(recording);
    ASSERT_NE(picture_bits, 0);

    HDC played = memory_dc(200, 124);
    ASSERT_TRUE(PlayMetaFile(played, picture_bits));
    HDC direct = memory_dc(200, 124);
    draw_sample(direct);
    EXPECT_EQ(picture(played), picture(direct));
    DeleteMetaFile(picture_bits);
}
