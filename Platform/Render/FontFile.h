#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <string>

namespace platform {

// A font file of the resources, mapped once, from which FreeType draws and HarfBuzz shapes: a face of
// pictures holds megabytes, which two mappings would each bring into memory as they are read.
class FontFile {
public:
    // Kept for good, as is a file that cannot be read, which is reported as missing and gives null.
    static FontFile* open(const std::string& name);
    static FT_Library library();

    FT_Face face() const { return face_; }
    // Made at the first call.
    hb_font_t* shaper();

private:
    FontFile(hb_blob_t* bytes, FT_Face face) : bytes_(bytes), face_(face) {}

    hb_blob_t* bytes_;  // which the face reads
    FT_Face face_;
    hb_font_t* shaper_ = nullptr;
};

}  // namespace platform
