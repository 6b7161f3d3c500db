// The blob that orv_add_resources compiled from fixtures/sample.rc at build time and linked into
// this test: the CMake function, the generated source and the runtime meet here.
#include <gtest/gtest.h>

#include <orvrc/sample.h>

#include "core/resource_table.h"
#include "win16/resource.h"

using namespace orv::core;

namespace {

constexpr HMODULE kSample = 0x0777;

class GeneratedBlob : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_resources();
        ASSERT_TRUE(attach_resources(kSample, orv::resources::sample()));
    }
    void TearDown() override { reset_resources(); }
};

TEST_F(GeneratedBlob, HoldsTheScriptsResources) {
    auto d = find_dialog_template(kSample, MAKEINTRESOURCE(40));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->caption, "Sample");
    ASSERT_EQ(d->items.size(), 2u);
    EXPECT_EQ(d->items[0].id, 101); // from the shared header found through HEADER
    EXPECT_EQ(d->items[1].id, 1);

    char text[64];
    EXPECT_EQ(LoadString(kSample, 1, text, sizeof text), 20);
    EXPECT_STREQ(text, "Hello from the build");
}

TEST_F(GeneratedBlob, PicturesKeepDepthMasksAndHotSpot) {
    auto tile = find_picture(kSample, MAKEINTRESOURCE(20), PictureKind::Bitmap);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->bpp, 4); // a 16-colour PNG stays 4 bits per pixel
    EXPECT_EQ(tile->width, 16);
    EXPECT_EQ(tile->height, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(tile->index_at(x, y), (x + y) % 16) << x << "," << y;
    EXPECT_EQ(tile->palette.at(7), RGB(192, 192, 192));

    auto drag = find_picture(kSample, MAKEINTRESOURCE(71), PictureKind::Cursor);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->hotspot.x, 2); // from arrow.png.hotspot
    EXPECT_EQ(drag->hotspot.y, 3);
    EXPECT_FALSE(drag->transparent_at(5, 5));
    EXPECT_TRUE(drag->transparent_at(5, 4));

    auto icon = find_picture(kSample, "icnsetup", PictureKind::Icon);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->transparent_at(0, 0));
    EXPECT_EQ(icon->color_at(0, 0), RGB(0, 0, 0)); // transparent pixels draw black into the XOR
    EXPECT_FALSE(icon->transparent_at(1, 1));
    EXPECT_EQ(icon->color_at(1, 1), RGB(255, 0, 0));
}

} // namespace
