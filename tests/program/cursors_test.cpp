// The program's own cursors come from its resources: the three drag cursors and the view cursor.
#include <orvrc/orvantex.h>

#include "core/resource_table.h"
#include "program_fixture.h"
#include "resources/orvantex_ids.h"

namespace program_test {
namespace {

TEST_F(ProgramRun, TheDragAndViewCursorsAreInTheProgramsResources) {
    constexpr HINSTANCE kInstance = 0x0480;
    ASSERT_TRUE(orv::core::attach_resources(kInstance, orv::resources::orvantex()));
    for (int id : {CURSOR_DRAG_MANY, CURSOR_DRAG_ELSEWHERE, CURSOR_DRAG_ONE, CURSOR_VIEW}) {
        SCOPED_TRACE(id);
        EXPECT_NE(FindResource(kInstance, MAKEINTRESOURCE(id), RT_CURSOR), 0);
        EXPECT_NE(LoadCursor(kInstance, MAKEINTRESOURCE(id)), 0);
    }
}

} // namespace
} // namespace program_test
