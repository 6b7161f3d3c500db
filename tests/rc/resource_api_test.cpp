// FindResource and friends, LoadString, module attachment and the instance resolver.
#include <gtest/gtest.h>

#include <cstring>

#include "core/memory.h"
#include "core/resource_table.h"
#include "rc_test_support.h"
#include "win16/kernel.h"
#include "win16/resource.h"

using namespace orv::core;

namespace {

constexpr HMODULE kModule = 0x0100;

const char* const kScript = R"(
2 DIALOG 0, 0, 10, 10
BEGIN
    LTEXT "x", 1, 0, 0, 5, 5
END
COPYDLG DIALOG 0, 0, 20, 20
BEGIN
END
80 MENU
BEGIN
    MENUITEM "a", 1
END
STRINGTABLE
BEGIN
    0, "zero"
    1, "Orvantex"
    2, ""
    31, "end of the second block"
END
)";

class ResourceApi : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_resources();
        auto c = orv::rctest::compile_text(dir_, kScript);
        ASSERT_TRUE(c.result) << c.error;
        blob_ = c.result->blob;
        ASSERT_TRUE(attach_resources(kModule, blob_));
    }
    void TearDown() override { reset_resources(); }

    orv::rctest::TempDir dir_;
    std::vector<std::uint8_t> blob_;
};

TEST_F(ResourceApi, FindsByNumberNameAndHashNumber) {
    HRSRC by_number = FindResource(kModule, MAKEINTRESOURCE(2), RT_DIALOG);
    ASSERT_NE(by_number, 0);
    EXPECT_EQ(FindResource(kModule, "#2", RT_DIALOG), by_number); // the same entry, the same handle
    EXPECT_EQ(FindResource(kModule, MAKEINTRESOURCE(2), "#5"), by_number);
    HRSRC by_name = FindResource(kModule, "CopyDlg", RT_DIALOG);
    ASSERT_NE(by_name, 0);
    EXPECT_NE(by_name, by_number);
    EXPECT_EQ(FindResource(kModule, "COPYDLG", RT_DIALOG), by_name);

    // Misses: wrong type, unknown name, no such module, null and empty names.
    EXPECT_EQ(FindResource(kModule, MAKEINTRESOURCE(2), RT_MENU), 0);
    EXPECT_EQ(FindResource(kModule, "PASTEDLG", RT_DIALOG), 0);
    EXPECT_EQ(FindResource(kModule, "#3", RT_DIALOG), 0);
    EXPECT_EQ(FindResource(0x0200, MAKEINTRESOURCE(2), RT_DIALOG), 0);
    EXPECT_EQ(FindResource(kModule, nullptr, RT_DIALOG), 0);
    EXPECT_EQ(FindResource(kModule, "", RT_DIALOG), 0);
    EXPECT_EQ(FindResource(kModule, MAKEINTRESOURCE(2), nullptr), 0);
}

TEST_F(ResourceApi, LoadLockUnlockFreeCount) {
    HRSRC found = FindResource(kModule, MAKEINTRESOURCE(80), RT_MENU);
    ASSERT_NE(found, 0);
    auto data = resource_handle_data(found);
    ASSERT_TRUE(data);
    EXPECT_EQ(SizeofResource(kModule, found), data->size());

    HGLOBAL loaded = LoadResource(kModule, found);
    ASSERT_NE(loaded, 0);
    EXPECT_EQ(GlobalSize(loaded), data->size());     // a global memory block, as on the target
    EXPECT_EQ(LoadResource(kModule, found), loaded); // loaded twice: one handle, two loads
    auto* bytes = static_cast<std::uint8_t*>(LockResource(loaded));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, data->data(), data->size()), 0);
    bytes[0] ^= 0xFF; // a program may write into its copy; the blob is untouched
    EXPECT_NE((*data)[0], bytes[0]);
    EXPECT_EQ(LockResource(loaded), bytes);

    EXPECT_EQ(UnlockResource(loaded), TRUE); // one lock left
    EXPECT_EQ(UnlockResource(loaded), FALSE);
    EXPECT_EQ(UnlockResource(loaded), FALSE); // not locked at all

    EXPECT_EQ(FreeResource(loaded), FALSE); // one load left: still usable
    EXPECT_NE(LockResource(loaded), nullptr);
    EXPECT_EQ(FreeResource(loaded), FALSE);
    EXPECT_EQ(LockResource(loaded), nullptr); // gone
    EXPECT_EQ(FreeResource(loaded), TRUE);

    // A new load after the last free is a fresh copy.
    HGLOBAL again = LoadResource(kModule, found);
    ASSERT_NE(again, 0);
    EXPECT_EQ(static_cast<std::uint8_t*>(LockResource(again))[0], (*data)[0]);
}

TEST_F(ResourceApi, LoadingFailsWhenMemoryRunsOut) {
    HRSRC found = FindResource(kModule, MAKEINTRESOURCE(2), RT_DIALOG);
    fail_allocation_number(1);
    EXPECT_EQ(LoadResource(kModule, found), 0);
    clear_allocation_failures();
    HGLOBAL loaded = LoadResource(kModule, found);
    ASSERT_NE(loaded, 0);
    // A program that frees the block itself gets a fresh one from the next load.
    EXPECT_EQ(GlobalFree(loaded), 0);
    HGLOBAL again = LoadResource(kModule, found);
    ASSERT_NE(again, 0);
    EXPECT_EQ(GlobalSize(again), SizeofResource(kModule, found));
}

TEST_F(ResourceApi, BadHandlesFailQuietly) {
    EXPECT_EQ(LoadResource(kModule, 0), 0);
    EXPECT_EQ(LoadResource(kModule, 0xFFF0), 0);
    EXPECT_EQ(SizeofResource(kModule, 0xFFF0), 0u);
    EXPECT_EQ(LockResource(0), nullptr);
    EXPECT_EQ(UnlockResource(0), FALSE);
    EXPECT_EQ(FreeResource(0), TRUE);
    // An HRSRC is no loaded resource and the other way round.
    HRSRC found = FindResource(kModule, MAKEINTRESOURCE(2), RT_DIALOG);
    EXPECT_EQ(LockResource(found), nullptr);
    HGLOBAL loaded = LoadResource(kModule, found);
    EXPECT_EQ(SizeofResource(kModule, loaded), 0u);
}

TEST_F(ResourceApi, DetachingMakesHandlesStale) {
    HRSRC found = FindResource(kModule, MAKEINTRESOURCE(2), RT_DIALOG);
    HGLOBAL loaded = LoadResource(kModule, found);
    ASSERT_NE(LockResource(loaded), nullptr);
    EXPECT_TRUE(detach_resources(kModule));
    EXPECT_FALSE(detach_resources(kModule));
    EXPECT_EQ(LoadResource(kModule, found), 0);
    EXPECT_EQ(LockResource(loaded), nullptr);
    EXPECT_EQ(FindResource(kModule, MAKEINTRESOURCE(2), RT_DIALOG), 0);
}

TEST_F(ResourceApi, AttachRefusesMalformedBlobsAndKeepsTheOldOne) {
    std::vector<std::uint8_t> junk(blob_.begin(), blob_.begin() + 30);
    EXPECT_FALSE(attach_resources(kModule, junk));
    EXPECT_FALSE(attach_resources(0, blob_));
    EXPECT_NE(FindResource(kModule, MAKEINTRESOURCE(2), RT_DIALOG), 0);
}

TEST_F(ResourceApi, InstancesReachModulesThroughTheResolver) {
    constexpr HINSTANCE kInstance = 0x0900;
    EXPECT_EQ(FindResource(kInstance, MAKEINTRESOURCE(2), RT_DIALOG), 0);
    set_instance_module_resolver([](HINSTANCE h) -> HMODULE { return h == kInstance ? kModule : 0; });
    EXPECT_NE(FindResource(kInstance, MAKEINTRESOURCE(2), RT_DIALOG), 0);
    char text[16];
    EXPECT_EQ(LoadString(kInstance, 1, text, sizeof text), 8);
    EXPECT_TRUE(find_dialog_template(kInstance, MAKEINTRESOURCE(2)));
    EXPECT_EQ(FindResource(kModule, MAKEINTRESOURCE(2), RT_DIALOG), 0); // the module is no instance now
    set_instance_module_resolver(nullptr);
    EXPECT_NE(FindResource(kModule, MAKEINTRESOURCE(2), RT_DIALOG), 0);
}

TEST_F(ResourceApi, LoadStringCopiesAtMostMaxMinusOne) {
    struct Case {
        UINT id;
        int max;
        int result;
        const char* text; // what the buffer holds afterwards
    };
    const Case cases[] = {
        {1, 64, 8, "Orvantex"}, {1, 9, 8, "Orvantex"}, // exactly room for the text and its zero
        {1, 8, 7, "Orvante"},                          // truncated to seven characters and the zero
        {1, 2, 1, "O"},         {1, 1, 0, ""},
        {0, 64, 4, "zero"},     {31, 64, 23, "end of the second block"},
        {2, 64, 0, ""},   // an empty string reads as missing, as on the target
        {3, 64, 0, ""},   // no string with this id in a block that exists
        {500, 64, 0, ""}, // no block at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("id " + std::to_string(c.id) + " max " + std::to_string(c.max));
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(LoadString(kModule, c.id, buffer, c.max), c.result);
        EXPECT_EQ(std::string(buffer), c.text);
        EXPECT_EQ(buffer[c.result + 1], '#'); // nothing written past the zero
    }
    // No room at all: the buffer is not touched.
    char untouched[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(LoadString(kModule, 1, untouched, 0), 0);
    EXPECT_EQ(untouched[0], '#');
    EXPECT_EQ(LoadString(kModule, 1, nullptr, 10), 0);
}

} // namespace
