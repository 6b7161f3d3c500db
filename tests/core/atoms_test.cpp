/*
 * Tests the emulated atom tables: global atoms that every caller shares and local ones kept per
 * current task, both case-insensitive and reference-counted, where "#n" names and MAKEINTATOM
 * values stand for integer atoms below 0xC000. Each test starts and ends with reset_module, so no
 * atoms carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "core/memory.h"
#include "win16/kernel.h"

using namespace orv::core;

namespace {
class Atoms : public ::testing::Test {
protected:
    void SetUp() override { reset_module(); }
    void TearDown() override { reset_module(); }
};

std::string global_name(ATOM a, int size = 101) {
    // The buffer is prefilled with 'X' so that the check below catches a copy that leaves no
    // terminator at the returned length.
    std::string buf(static_cast<std::size_t>(size), 'X');
    UINT n = GlobalGetAtomName(a, buf.data(), size);
    EXPECT_EQ(buf[n], '\0');
    return buf.substr(0, n);
}
}  // namespace

TEST_F(Atoms, CaseInsensitiveAndCounted) {
    ATOM a = GlobalAddAtom("Progman");
    // String atoms take values from 0xC000 up, which leaves the lower values to integer atoms.
    ASSERT_GE(a, 0xC000);
    EXPECT_EQ(GlobalAddAtom("PROGMAN"), a);
    EXPECT_EQ(GlobalFindAtom("progman"), a);
    EXPECT_EQ(global_name(a), "Progman") << "the first spelling is kept";
    ATOM accented = GlobalAddAtom("\xC9t\xE9");  // "Été"
    EXPECT_EQ(GlobalFindAtom("\xE9T\xC9"), accented);
    EXPECT_NE(accented, a);

    // Deleting returns 0 on success and the atom itself on failure. "Progman" was added twice, so
    // this first delete only drops its count from 2 to 1.
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtom("Progman"), a) << "one reference is left";
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtom("Progman"), 0);
    EXPECT_EQ(GlobalDeleteAtom(a), a) << "a deleted atom cannot be deleted again";
    EXPECT_EQ(global_name(a), "");
}

TEST_F(Atoms, IntegerAtoms) {
    struct Row { const char* name; ATOM expected; };
    // An integer name is "#" followed by decimal digits, and leading zeros are allowed. The value
    // must lie in 1..0xBFFF, so 49151 is the largest, while 49152, 0 and a bare "#" all give 0.
    const Row rows[] = {{"#123", 123}, {"#00042", 42}, {"#49151", 0xBFFF}, {"#49152", 0}, {"#0", 0}, {"#", 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(GlobalAddAtom(r.name), r.expected) << r.name;
        EXPECT_EQ(AddAtom(r.name), r.expected) << r.name;
    }
    EXPECT_EQ(GlobalAddAtom(MAKEINTATOM(77)), 77);
    EXPECT_EQ(GlobalFindAtom(MAKEINTATOM(77)), 77);
    EXPECT_EQ(GlobalDeleteAtom(77), 0);
    EXPECT_EQ(global_name(123), "#123");
    EXPECT_GE(GlobalAddAtom("#12x"), 0xC000) << "not all digits: an ordinary name";
    EXPECT_EQ(GlobalAddAtom(""), 0);
    EXPECT_EQ(GlobalAddAtom(std::string(256, 'a').c_str()), 0) << "names are at most 255 characters";
}

TEST_F(Atoms, NameIsCutToTheBuffer) {
    ATOM a = GlobalAddAtom("Kelvadin");
    // A buffer of 4 holds three characters and the terminator.
    EXPECT_EQ(global_name(a, 4), "Kel");
    EXPECT_EQ(global_name(a, 1), "");
    EXPECT_EQ(GlobalGetAtomName(a, nullptr, 10), 0u);
}

TEST_F(Atoms, LocalTablesBelongToTasks) {
    set_current_task(0x10);
    ATOM mine = AddAtom("Topic");
    ASSERT_NE(mine, 0);
    EXPECT_EQ(GlobalFindAtom("Topic"), 0) << "local and global tables are separate";
    set_current_task(0x11);
    EXPECT_EQ(FindAtom("Topic"), 0) << "another task has its own table";
    char buf[16];
    EXPECT_EQ(GetAtomName(mine, buf, sizeof buf), 0u);
    set_current_task(0x10);
    EXPECT_EQ(GetAtomName(mine, buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "Topic");
    free_task_memory(0x10);
    EXPECT_EQ(FindAtom("Topic"), 0) << "a task's atoms end with it";
}

TEST_F(Atoms, TableFillsAndValuesAreReused) {
    std::vector<ATOM> atoms;
    // 0x4000 names fill the whole string range from 0xC000 through 0xFFFF. One more add then fails
    // until a delete frees a value, and the next add reuses that value.
    for (int i = 0; i < 0x4000; ++i) {
        ATOM a = GlobalAddAtom(std::string("n").append(std::to_string(i)).c_str());
        ASSERT_NE(a, 0) << i;
        atoms.push_back(a);
    }
    EXPECT_EQ(GlobalAddAtom("one too many"), 0);
    EXPECT_EQ(GlobalDeleteAtom(atoms[5]), 0);
    EXPECT_EQ(GlobalAddAtom("one too many"), atoms[5]);
}
