// The session's host folders follow the XDG base directory conventions: a variable that is set to
// an absolute path wins, anything else falls back to the default under $HOME. The last case runs
// the orvantex command on a fresh set of folders and looks where everything landed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

#include "packaging/run_command.h"
#include "session/options.h"
#include "session/paths.h"
#include "session/session_log.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using orv::session::HostFolder;

// Sets (or, with nullopt, removes) an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

struct FolderCase {
    HostFolder kind;
    const char* variable;
    const char* default_under_home;
};

const FolderCase kFolders[] = {
    {HostFolder::Config, "XDG_CONFIG_HOME", ".config"},
    {HostFolder::Data, "XDG_DATA_HOME", ".local/share"},
    {HostFolder::State, "XDG_STATE_HOME", ".local/state"},
    {HostFolder::Cache, "XDG_CACHE_HOME", ".cache"},
};

} // namespace

TEST(XdgFolders, VariableWhenAbsoluteElseTheDefaultUnderHome) {
    ScopedEnv home("HOME", "/home/someone");
    struct ValueCase {
        std::optional<std::string> value;
        bool taken;
    };
    const ValueCase values[] = {
        {"/srv/xdg", true},
        {std::nullopt, false},
        {"", false},
        {"relative/xdg", false}, // relative paths are to be ignored
    };
    for (const FolderCase& f : kFolders) {
        for (const ValueCase& v : values) {
            SCOPED_TRACE(std::string(f.variable) + "=" + v.value.value_or("(unset)"));
            ScopedEnv var(f.variable, v.value);
            const fs::path expected =
                v.taken ? fs::path(*v.value) : fs::path("/home/someone") / f.default_under_home;
            EXPECT_EQ(orv::session::xdg_base(f.kind), expected);
            EXPECT_EQ(orv::session::orvantex_folder(f.kind), expected / "orvantex");
        }
    }
}

TEST(XdgFolders, WithoutHomeTheyStayOutOfTheRuntimeFolder) {
    ScopedEnv home("HOME", std::nullopt);
    for (const FolderCase& f : kFolders) {
        SCOPED_TRACE(f.variable);
        ScopedEnv var(f.variable, std::nullopt);
        const fs::path base = orv::session::xdg_base(f.kind);
        EXPECT_TRUE(base.is_absolute()) << base;
        EXPECT_EQ(base.filename(), fs::path(f.default_under_home).filename());
        // /tmp/orvantex-UID is the lock folder, which must stay private: the defaults go beside it.
        EXPECT_EQ(base.string().find("/orvantex-" + std::to_string(::geteuid()) + "/"), std::string::npos)
            << base;
    }
}

TEST(XdgFolders, ConfigurationFileIsInTheConfigFolder) {
    ScopedEnv var("XDG_CONFIG_HOME", "/srv/conf");
    EXPECT_EQ(orv::session::default_config_path(), fs::path("/srv/conf/orvantex/session.ini"));
}

// A headless session on fresh folders: the configuration is made in the config folder, the system
// drive in the data folder, the log in the state folder, and nothing lands in HOME's defaults.
TEST(XdgFolders, SessionKeepsEachKindOfFileInItsFolder) {
    orv_test::TempFolder root;
    const fs::path home = root.path() / "home", config = root.path() / "config", data = root.path() / "data",
                   state = root.path() / "state", cache = root.path() / "cache",
                   runtime = root.path() / "run";
    for (const fs::path& p : {home, runtime})
        fs::create_directories(p);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path script = root.path() / "empty.script";
    std::ofstream(script) << "# nothing to do: the session starts and ends\n";

    const std::string line = "env HOME=" + orv_test::quoted(home.string()) +
                             " XDG_CONFIG_HOME=" + orv_test::quoted(config.string()) +
                             " XDG_DATA_HOME=" + orv_test::quoted(data.string()) +
                             " XDG_STATE_HOME=" + orv_test::quoted(state.string()) +
                             " XDG_CACHE_HOME=" + orv_test::quoted(cache.string()) +
                             " XDG_RUNTIME_DIR=" + orv_test::quoted(runtime.string()) + " " +
                             orv_test::quoted(ORV_ORVANTEX) + " --headless --script " +
                             orv_test::quoted(script.string()) + " 2>&1";
    const orv_test::CommandResult r = orv_test::run_command(line);
    ASSERT_EQ(r.status, 0) << r.out;

    EXPECT_TRUE(fs::is_regular_file(config / "orvantex" / "session.ini"));
    EXPECT_TRUE(fs::is_regular_file(data / "orvantex" / "drive_c" / "WINDOWS" / "WIN.INI"));
    EXPECT_TRUE(fs::is_directory(data / "orvantex" / "drive_a"));
    const std::string log = orv_test::read_bytes(state / "orvantex" / "session.log");
    EXPECT_NE(log.find("] start: orvantex --headless --script "), std::string::npos) << log;
    EXPECT_NE(log.find("] end: status 0\n"), std::string::npos) << log;
    // The defaults under HOME stay untouched: only the D: drive (HOME itself) is mounted there.
    for (const char* under_home : {".config", ".local", ".cache"})
        EXPECT_FALSE(fs::exists(home / under_home)) << under_home;
    EXPECT_FALSE(fs::exists(cache)) << "nothing is cached yet";
}

TEST(XdgFolders, SessionLogStartsAgainWhenFull) {
    orv_test::TempFolder root;
    ScopedEnv var("XDG_STATE_HOME", root.path().string());
    const fs::path log = orv::session::session_log_path();
    ASSERT_EQ(log, root.path() / "orvantex" / "session.log");
    fs::create_directories(log.parent_path());
    orv_test::write_bytes(log, std::string(orv::session::kSessionLogLimit, 'x'));
    orv::session::log_session_line("after the rotation");
    EXPECT_EQ(fs::file_size(fs::path(log.string() + ".1")), orv::session::kSessionLogLimit);
    const std::string fresh = orv_test::read_bytes(log);
    EXPECT_NE(fresh.find("] after the rotation\n"), std::string::npos) << fresh;
    EXPECT_LT(fresh.size(), 100u);
}
