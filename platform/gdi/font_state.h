// The font code's process-wide state, reached through font_state() only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/handle_table.h"
#include "gdi/font_catalog.h"
#include "gdi/font_face.h"
#include "gdi/font_object.h"
#include "win16/gdi_text.h"

namespace orv::gdi {

// A font object. Stock fonts are pinned to one file and carry the name they answer to.
struct Font {
    LOGFONT logfont;
    bool stock = false;
    std::string pinned_path;     // stock fonts: the file, relative to the bitmap font root
    std::string stock_face_name; // stock fonts: "System", "Fixedsys", ...
    RealizedFont* realized = nullptr;
};

struct FontState {
    core::HandleTable<Font> fonts{core::HandleKind::Font};
    // Stock-object index -> handle, made on first request. Index 0 is unused.
    std::map<int, HFONT> stock;
    HFONT dialog = 0;
    std::optional<FontCatalog> catalog;
    // Opened faces and realisations, keyed by everything that tells them apart.
    std::map<std::string, std::unique_ptr<FontFace>> faces;
    std::map<std::string, std::unique_ptr<RealizedFont>> realized;
    std::set<std::string> reported_missing;

    FontCatalog& font_catalog();
};

FontState& font_state();

} // namespace orv::gdi
