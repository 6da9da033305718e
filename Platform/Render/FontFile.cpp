/*
 * Opens each font file once by name and lends the same bytes to FreeType, for drawing, and to
 * HarfBuzz, for shaping.
 */
#include "Platform/Render/FontFile.h"

#include <map>

#include "Platform/Base/Log.h"
#include "Platform/Storage/Files.h"

namespace platform {

FT_Library FontFile::library() {
    static FT_Library instance = [] {
        FT_Library made = nullptr;
        FT_Init_FreeType(&made);
        return made;
    }();
    return instance;
}

FontFile* FontFile::open(const std::string& name) {
    static auto& byName = *new std::map<std::string, FontFile*>;
    // Null is entered before reading, so a failure is remembered and reported once.
    const auto [entry, isNew] = byName.try_emplace(name, nullptr);
    if (!isNew) return entry->second;
    hb_blob_t* bytes = hb_blob_create_from_file_or_fail(files::resourcePath(name).c_str());
    unsigned size = 0;
    const char* data = bytes ? hb_blob_get_data(bytes, &size) : nullptr;
    FT_Face face = nullptr;
    // FreeType does not copy the bytes, so the blob must live as long as the face.
    if (!data || FT_New_Memory_Face(library(), reinterpret_cast<const FT_Byte*>(data), size, 0, &face) != 0) {
        hb_blob_destroy(bytes);
        reportMissingResource(name);
        return nullptr;
    }
    entry->second = new FontFile(bytes, face);
    return entry->second;
}

hb_font_t* FontFile::shaper() {
    if (!shaper_) {
        hb_face_t* face = hb_face_create(bytes_, 0);
        // The font takes its own reference to the face. No scale is set, so shaping works in units
        // of the face.
        shaper_ = hb_font_create(face);
        hb_face_destroy(face);
    }
    return shaper_;
}

}  // namespace platform
