// One session per system drive on the host: the lock, the hand-over of a command line to the
// running session, and the runtime folder's checks. Real files, sockets and locks in temporary
// folders; the second process is played by a thread with its own descriptors (flock locks
// belong to open files, so two opens in one process exclude each other as two processes do).
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "program_fixture.h"
#include "session/host_instance.h"

namespace program_test {
namespace {

using orv::session::HostInstance;
using Outcome = HostInstance::Outcome;

class HostClaim : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old) saved_runtime = old;
        had_runtime = old != nullptr;
        runtime = tmp.path() / "run";
        ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        drive = tmp.path() / "drive_c";
        fs::create_directories(drive);
    }
    void TearDown() override {
        if (had_runtime)
            ::setenv("XDG_RUNTIME_DIR", saved_runtime.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    TempFolder tmp;
    fs::path runtime;
    fs::path drive;
    std::string saved_runtime;
    bool had_runtime = false;
};

TEST_F(HostClaim, OneSessionHoldsADriveUntilItEnds) {
    std::unique_ptr<HostInstance> first, second, other;
    std::string message;
    ASSERT_EQ(HostInstance::claim(drive, "", &first, &message), Outcome::First) << message;
    EXPECT_EQ(orv::session::active_host_instance(), first.get());
    struct stat st;
    ASSERT_EQ(::stat(first->socket_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((runtime / "orvantex").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A script session (nothing to hand over) is refused, naming the holder.
    EXPECT_EQ(HostInstance::claim(drive, "", &second, &message), Outcome::Busy);
    EXPECT_NE(message.find(std::to_string(::getpid())), std::string::npos) << message;
    EXPECT_EQ(second, nullptr);
    // The same folder named another way is the same drive.
    EXPECT_EQ(HostInstance::claim(drive / "." / "", "", &second, &message), Outcome::Busy);
    // Another drive is free.
    fs::create_directories(tmp.path() / "drive_other");
    EXPECT_EQ(HostInstance::claim(tmp.path() / "drive_other", "", &other, &message), Outcome::First)
        << message;

    fs::path socket = first->socket_path();
    first.reset();
    EXPECT_FALSE(fs::exists(socket));
    EXPECT_EQ(HostInstance::claim(drive, "", &second, &message), Outcome::First) << message;
}

TEST_F(HostClaim, ASecondStartHandsItsCommandLineToTheRunningSession) {
    std::unique_ptr<HostInstance> first;
    std::string message;
    ASSERT_EQ(HostInstance::claim(drive, "", &first, &message), Outcome::First) << message;

    Outcome second_outcome = Outcome::Failed;
    std::string second_message;
    std::thread second([&] {
        std::unique_ptr<HostInstance> none;
        second_outcome = HostInstance::claim(drive, "ORVANTEX.EXE", &none, &second_message);
    });
    std::vector<std::string> started;
    int answered = 0;
    for (int round = 0; round < 5 && answered == 0; ++round) {
        answered = first->serve(
            [&](const std::string& line) {
                started.push_back(line);
                return UINT{42};
            },
            5000);
    }
    second.join();
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(started, std::vector<std::string>{"ORVANTEX.EXE"});
    EXPECT_EQ(second_outcome, Outcome::HandedOver) << second_message;
    EXPECT_NE(second_message.find("42"), std::string::npos) << second_message;
    EXPECT_EQ(first->serve([](const std::string&) { return UINT{0}; }), 0) << "nobody else is waiting";
}

TEST_F(HostClaim, ARuntimeFolderOthersMayEnterIsRefused) {
    ASSERT_EQ(::mkdir((runtime / "orvantex").c_str(), 0755), 0);
    ASSERT_EQ(::chmod((runtime / "orvantex").c_str(), 0755), 0);
    std::unique_ptr<HostInstance> claim;
    std::string message;
    EXPECT_EQ(HostInstance::claim(drive, "", &claim, &message), Outcome::Failed);
    EXPECT_NE(message.find("not private"), std::string::npos) << message;

    // A file where the folder should be is refused as well.
    fs::remove(runtime / "orvantex");
    write_bytes(runtime / "orvantex", "x");
    EXPECT_EQ(HostInstance::claim(drive, "", &claim, &message), Outcome::Failed);
    EXPECT_EQ(claim, nullptr);
}

// The whole path: a second orvantex process for the drive of a running session hands over, and
// the running Orvantex restores its main window and beeps once.
class HandOverToProgram : public ProgramRun {
  protected:
    void SetUp() override {
        ProgramRun::SetUp();
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        had_runtime = old != nullptr;
        if (old) saved_runtime = old;
        fs::path runtime = tmp.path() / "run";
        ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override {
        claim.reset();
        if (had_runtime)
            ::setenv("XDG_RUNTIME_DIR", saved_runtime.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        ProgramRun::TearDown();
    }
    std::unique_ptr<HostInstance> claim;
    std::string saved_runtime;
    bool had_runtime = false;
};

TEST_F(HandOverToProgram, TheRunningCopyIsRestoredWithOneBeep) {
    std::string message;
    ASSERT_EQ(HostInstance::claim(drive, "", &claim, &message), Outcome::First) << message;
    start();
    ShowWindow(main, SW_MINIMIZE);
    a.idle();
    orv::user::take_beeps();

    std::atomic<bool> done{false};
    Outcome outcome = Outcome::Failed;
    std::thread second([&] {
        std::unique_ptr<HostInstance> none;
        outcome = HostInstance::claim(drive, "ORVANTEX.EXE", &none, &message);
        done = true;
    });
    // The program serves hand-overs on a timer of its task: let the session's clock run.
    for (int step = 0; step < 2000 && !done; ++step)
        ASSERT_EQ(a.advance(250), "");
    second.join();
    a.idle();
    EXPECT_EQ(outcome, Outcome::HandedOver) << message;
    EXPECT_FALSE(IsIconic(main));
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(orv::user::take_beeps(), std::vector<UINT>{0});
    EXPECT_EQ(FindWindow(nullptr, "Orvantex"), main);
}

} // namespace
} // namespace program_test
