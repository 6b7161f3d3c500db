// The clipboard history's work on the real layer, wall time: capturing 1,000 texts of 1 KB as
// they pass through the clipboard (each change put on by another window, then taken into a stack
// of the deepest depth, 99, so that most captures recycle an entry), and saving a full stack of
// 1 KB texts in the settings file (write to the drive included).
//
//   bench_clipboard [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include <orvrc/orvantex.h>

#include "clipboard/clip_stack.h"
#include "clipboard/clip_transfer.h"
#include "core/core_state.h"
#include "core/resource_table.h"
#include "dos/drives.h"
#include "dos/state.h"
#include "frame/frame_state.h"
#include "gdi/state.h"
#include "session/modules.h"
#include "settings/settings_file.h"
#include "support/temp_folder.h"
#include "win16/windows.h"

namespace {

using namespace orvantex;

constexpr HINSTANCE kInstance = 0x0480;
constexpr int kTexts = 1000;
constexpr std::size_t kTextBytes = 1024;
constexpr INT16 kDeepest = 99;

// A fresh layer with drive C: on a temporary folder and the program's resources.
class Layer {
  public:
    Layer() {
        reset();
        orv::dos::mount('C', folder_.path(), orv::dos::DriveKind::Fixed, "SYSTEM");
        orv::dos::ensure_windows_directory();
        orv::core::attach_resources(kInstance, orv::resources::orvantex());
        frameState().appInstance = kInstance;
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.hInstance = kInstance;
        wc.lpszClassName = "BenchOwner";
        RegisterClass(&wc);
        owner = CreateWindow("BenchOwner", "Notepad - NOTES.TXT", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0,
                             kInstance, nullptr);
    }
    ~Layer() { reset(); }
    static void reset() {
        ResetFrameState();
        orv::session::reset_module();
        orv::gdi::reset_module();
        orv::dos::reset_module();
        orv::core::reset_module();
    }
    HWND owner = 0;

  private:
    orv_test::TempFolder folder_;
};

std::string Text(int i) {
    std::string text(kTextBytes - 1, 'a' + static_cast<char>(i % 26));
    std::memcpy(text.data(), std::to_string(i).c_str(), std::to_string(i).size());
    return text;
}

// Another program's copy: the clipboard emptied and a shareable text block set.
void PutText(HWND owner, const std::string& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(text.size() + 1));
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    OpenClipboard(owner);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

void BM_Capture1000Texts(benchmark::State& state) {
    Layer layer;
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i)
        texts.push_back(Text(i));
    ClipEntry* head = nullptr;
    for (auto _ : state) {
        for (const std::string& text : texts) {
            PutText(layer.owner, text);
            OpenClipboard(layer.owner);
            CaptureClipboard({head, kDeepest}, layer.owner);
            CloseClipboard();
        }
        state.PauseTiming();
        // A run that kept nothing measured nothing.
        if (!EntryByNumber({head, kDeepest}, kDeepest)) state.SkipWithError("the captures were not kept");
        ReleaseAllEntries({head, kDeepest});
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
    state.SetBytesProcessed(state.iterations() * kTexts * static_cast<std::int64_t>(kTextBytes));
}
BENCHMARK(BM_Capture1000Texts)->Unit(benchmark::kMillisecond);

void BM_SaveSettingsWithAFullStack(benchmark::State& state) {
    Layer layer;
    HighlightColors colours;
    SettingsRecord record;
    const auto loaded = LoadSettingsFile(record, colours, [] { return false; });
    for (auto _ : state) {
        state.PauseTiming();
        record.stackDepth = kDeepest;
        for (int n = 1; n <= kDeepest; ++n) {
            const std::string text = Text(n);
            AddLoadedEntry(ClipStackOf(record), n, text.c_str(), text.size() + 1, "Notepad - NOTES.TXT<<",
                           kClipText);
        }
        // The save releases the stack and the path block; without the block it finds the file
        // from the Windows directory again.
        state.ResumeTiming();
        if (!SaveSettingsFile(record, colours, loaded.patterns, loaded.paths).written)
            state.SkipWithError("the file was not written");
    }
    ReleaseAllEntries(ClipStackOf(record));
    if (record.settingsPath) GlobalFree(record.settingsPath);
    state.SetItemsProcessed(state.iterations() * kDeepest);
}
BENCHMARK(BM_SaveSettingsWithAFullStack)->Unit(benchmark::kMillisecond);

} // namespace
