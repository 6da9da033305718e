/*
 * Builds sprite sheets, single pictures, bitmap fonts and emitter files from a folder of markup.
 * ArtBuilder reads the shared definitions first, then each other source; pictures for a sheet are
 * gathered by sheet name, while the rest are written at once. Sheets can be packed and drawn only
 * after the last source is read, since any source may add to them. Letters of a font become
 * ordinary pictures on the way. The index of frames grows as lists are written, so it is saved
 * last.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "Tools/LayoutCompiler/Expansion.h"
#include "Tools/ResourceBuilder/Drawing.h"
#include "Tools/ResourceBuilder/Output.h"
#include "Tools/ResourceBuilder/Steps.h"

using layouts::Markup;
namespace fs = std::filesystem;

namespace {

constexpr float kSheetDensity = 1.25f;  // pixels a point
constexpr int kGutter = 2;              // pixels round a frame, so that filtering never picks up a neighbour
constexpr int kLargestSheet = 4096;

// Width and height are pixels. The position is the corner of the picture itself, inside its
// gutter; packInto() sets it, and a picture in a file of its own keeps 0, 0.
struct Frame {
    std::string name;
    Markup svg;
    std::vector<float> size;  // points, like the insets
    std::vector<float> insets;
    int width, height;
    int x = 0, y = 0;
};

struct Sheet {
    std::vector<Frame> frames;
    int width = 0, height = 0;
};

// Drops the frames, in their order, each into the highest gap of a sheet of that width.
void packInto(Sheet& sheet, int width) {
    // The entry at `width` is a sentinel that ends both loops below before they reach end(). Each
    // other entry holds from its x up to the next entry.
    std::map<int, int> skyline{{0, 0}, {width, 0}};  // from each x on, how far down the sheet is filled
    sheet.width = width;
    sheet.height = 0;
    for (Frame& frame : sheet.frames) {
        const int room = frame.width + 2 * kGutter;
        int left = 0, top = std::numeric_limits<int>::max();
        // Needs a sheet at least as wide as the room, or no start qualifies; pack() sees to that.
        for (auto start = skyline.begin(); start->first + room <= width; ++start) {
            int filled = 0;
            for (auto under = start; under->first < start->first + room; ++under)
                filled = std::max(filled, under->second);
            // The strict comparison keeps the leftmost of equally high gaps.
            if (filled < top) left = start->first, top = filled;
        }
        frame.x = left + kGutter;
        frame.y = top + kGutter;
        const int bottom = frame.y + frame.height + kGutter;
        // Splits the segment under the frame's right edge, so that what lies beyond keeps its
        // height. This must precede the erase, which may remove the entry that holds that height.
        // In an empty sheet 100 wide, a frame of 26x36 needs 30 and ends at 40: the skyline
        // becomes 0:40, 30:0, 100:0.
        skyline.try_emplace(left + room, std::prev(skyline.upper_bound(left + room))->second);
        skyline.erase(skyline.find(left), skyline.find(left + room));
        skyline[left] = bottom;
        sheet.height = std::max(sheet.height, bottom);
    }
}

// Tries widths round that of a square, and keeps the one that wastes least.
void pack(Sheet& sheet) {
    // Tall frames first leave fewer gaps. The stable sort keeps frames of equal height in source
    // order, so the same input gives the same sheet.
    std::ranges::stable_sort(sheet.frames, std::greater(), &Frame::height);
    double area = 0;
    int widest = 0;
    for (const Frame& frame : sheet.frames) {
        area += (frame.width + 2 * kGutter) * (frame.height + 2 * kGutter);
        widest = std::max(widest, frame.width + 2 * kGutter);
    }
    std::map<int, int> widthByArea;
    for (int percent = 80; percent <= 140; percent += 5) {
        // For a total area of 10000 this tries widths 80 to 140, but never less than the widest
        // frame needs.
        packInto(sheet, std::max(widest, static_cast<int>(std::sqrt(area) * percent / 100)));
        // The map sorts by area, so the best width comes first; for equal areas the later, wider
        // one replaces the earlier.
        widthByArea[sheet.width * sheet.height] = sheet.width;
    }
    // Packs again, because the frames still hold the positions of the last attempt.
    packInto(sheet, widthByArea.begin()->second);
    // After the sort the first frame is the tallest, and the failure is reported at its source.
    if (std::max(sheet.width, sheet.height) > kLargestSheet)
        sheet.frames.front().svg.fail("its sheet is too large");
}

void drawSheet(const Sheet& sheet, const std::string& path) {
    const Canvas canvas = makeCanvas(sheet.width, sheet.height);
    cairo_t* painter = cairo_create(canvas.get());
    for (const Frame& frame : sheet.frames) {
        cairo_set_source_surface(painter, drawSvg(frame.svg, frame.width, frame.height).get(), frame.x,
                                 frame.y);
        // Applies to the current source pattern, so it must be set anew after each change of
        // source.
        cairo_pattern_set_extend(cairo_get_source(painter),
                                 CAIRO_EXTEND_PAD);  // repeats the edge into the gutter
        // Fills one pixel of the gutter on each side. Neighbours are at least four pixels apart,
        // so two clear ones remain between them.
        cairo_rectangle(painter, frame.x - 1, frame.y - 1, frame.width + 2, frame.height + 2);
        cairo_fill(painter);
    }
    cairo_destroy(painter);
    saveCanvas(canvas, path);
}

class ArtBuilder {
public:
    ArtBuilder(const fs::path& folder, Output& output) : folder_(folder), output_(output) {
        const Markup shared = layouts::readMarkup(folder / kSharedFile);
        // Collected before the expansion, which may already use these definitions.
        shared_.collect(shared, folder);
        sharedDefs_ = layouts::expandChildren(shared, shared_);
    }

    std::set<std::string> build() {
        for (const fs::path& source : filesUnder(folder_)) {
            // The constructor has already read the shared file.
            if (source != folder_ / kSharedFile) read(layouts::readMarkup(source));
        }
        for (auto& [name, sheet] : sheets_) {
            pack(sheet);
            writeSheet(sheet, "Image/" + name + ".png", "Image/" + name + ".plist");
        }
        output_.write("Image/frames.index", index_);
        return names_;
    }

private:
    static constexpr const char* kSharedFile = "Shared.xml";

    void read(const Markup& root) {
        // Holds a pointer to shared_, so definitions of one file do not leak into the next.
        layouts::Definitions definitions(&shared_);
        definitions.collect(root, folder_);
        // Starts again for each file, or one file's defs would end up in the pictures of the next.
        defs_ = sharedDefs_;
        for (Markup& element : layouts::expandChildren(root, definitions)) {
            // The element's own sheet wins over that of the root. With neither it is empty, which
            // means a file of its own.
            if (!element.find("sheet")) element.set("sheet", root.valueOr("sheet"));
            if (element.tag == "defs") {
                // Pictures copy defs_ when they are added, so a <defs> serves those that come
                // after it in the file.
                defs_.push_back(element);
            } else if (element.tag == "Picture") {
                addPicture(element);
            } else if (element.tag == "BitmapFont") {
                addBitmapFont(element);
            } else if (element.tag == "Emitter") {
                addEmitter(element);
            } else {
                element.fail("<" + element.tag + "> must be inside a <Picture>");
            }
        }
    }

    void addPicture(const Markup& picture) {
        picture.allowOnly({"name", "size", "slice", "sheet"});
        const std::string &name = picture.required("name"), &sheetName = picture.required("sheet");
        // Names are shared by all sources and sheets, and letters of fonts count as well.
        if (!names_.insert(name).second) picture.fail("\"" + name + "\" is made twice");
        const auto size = numbersOf(picture, "size", 2);
        const float density = sheetName.empty() ? 1 : kSheetDensity;

        // Width and height are rounded separately, so the drawing must be free to stretch: 41x30
        // points become 51.25 and 37.5, thus 51x38 pixels.
        Markup svg{"svg",
                   {{"xmlns", "http://www.w3.org/2000/svg"}, {"preserveAspectRatio", "none"}},
                   defs_,
                   picture.file,
                   picture.line};
        // The view box stays in points, so sources need not know the density of their sheet.
        svg.set("viewBox", "0 0 " + std::to_string(size[0]) + " " + std::to_string(size[1]));
        svg.children.insert(svg.children.end(), picture.children.begin(), picture.children.end());
        const Frame frame{name,
                          svg,
                          size,
                          picture.find("slice") ? numbersOf(picture, "slice", 4) : std::vector<float>(4),
                          static_cast<int>(std::lround(size[0] * density)),
                          static_cast<int>(std::lround(size[1] * density))};
        // Catches small sizes that round to nothing: 0.3 points in a sheet are 0.375 pixels, thus
        // 0.
        if (frame.width < 1 || frame.height < 1) picture.fail("the picture has no size");

        if (!sheetName.empty()) {
            sheets_[sheetName].frames.push_back(frame);
        } else {
            // A file of its own is a sheet of one frame; it needs the list of frames only for its insets.
            writeSheet({{frame}, frame.width, frame.height}, name,
                       picture.find("slice") ? name + ".plist" : "");
        }
    }

    // Takes a copy, because the attributes of the font itself are removed and the remaining ones,
    // such as the size, pass to each letter.
    void addBitmapFont(Markup font) {
        const std::string file = font.take("file"), letters = font.take("letters"),
                          sheet = font.take("sheet");
        const float size = numbersOf(font, "size", 1)[0];
        const float margin = std::ceil(size / 6);
        // Rounding the half and doubling it gives an even height, so the centre is a whole number.
        // Size 30 has a margin of 5 and a height of 2 * (15 + 5) = 40.
        const float lineHeight = 2 * std::ceil(size / 2 + margin);
        std::string text = std::to_string(lineHeight) + "\n";
        for (const char letter : letters) {
            // The letter's numeric code names its frame, so 'A' in the font "f" is "f/65".
            const std::string name = file + "/" + std::to_string(letter);
            const float advance = measureWords({letter}, size);
            // The picture is wider than the advance, which leaves room for outlines. An advance of
            // 17 with margin 5 gives 2 * ceil(13.5) = 28.
            const float width = 2 * std::ceil(advance / 2 + margin);
            Markup words = font;
            words.tag = "Words";
            words.set("text", {letter});
            words.set("at", std::to_string(width / 2) + " " + std::to_string(lineHeight / 2));
            addPicture({"Picture",
                        {{"name", name},
                         {"sheet", sheet},
                         {"size", std::to_string(width) + " " + std::to_string(lineHeight)}},
                        {words},
                        font.file,
                        font.line});
            // The true advance is listed apart from the frame, so the margin does not push letters
            // apart.
            text += std::to_string(letter) + " " + name + " " + std::to_string(advance) + "\n";
        }
        output_.write(file, text);
    }

    void addEmitter(Markup emitter) {
        emitter.allowOnly({"file", "sheet", "picture", "rate", "burst", "duration", "life", "speed", "angle",
                           "spread", "ring", "gravity", "size", "growth", "spin", "from", "to", "additive",
                           "trail"});
        // Names are known once their picture has been read, so the order of elements and of source
        // files matters.
        if (!names_.contains(emitter.required("picture"))) emitter.fail("its picture must be made before it");
        // read() gives every element a sheet; here it is dropped so that it stays out of the
        // emitter's file.
        emitter.take("sheet");
        const std::string file = emitter.take("file");
        std::string text;
        for (const auto& [name, value] : emitter.attributes) text += name + " " + value + "\n";
        output_.write(file, text);
    }

    void writeSheet(const Sheet& sheet, const std::string& pictureFile, const std::string& listFile) {
        std::ostringstream list;
        std::string drawings;
        list << "sheet " << pictureFile << ' ' << sheet.width << ' ' << sheet.height << '\n';
        for (const Frame& frame : sheet.frames) {
            list << frame.name << ' ' << frame.x << ' ' << frame.y << ' ' << frame.width << ' '
                 << frame.height;
            list << ' ' << frame.size[0] << ' ' << frame.size[1];
            for (const float inset : frame.insets) list << ' ' << inset;
            list << '\n';
            // The source of each drawing joins the list in what makeIfChanged() receives, so that
            // both a moved frame and an altered drawing show up as a change.
            drawings += toXml(frame.svg);
            if (!listFile.empty()) index_ += frame.name + " " + listFile + "\n";
        }
        if (!listFile.empty()) output_.write(listFile, list.str());
        // Captures the sheet by value, so the function does not depend on the lifetime of the
        // argument.
        output_.makeIfChanged(pictureFile, list.str() + drawings,
                              [sheet](const std::string& path) { drawSheet(sheet, path); });
    }

    fs::path folder_;
    Output& output_;
    layouts::Definitions shared_;
    std::vector<Markup> sharedDefs_;
    std::vector<Markup> defs_;  // of the file being read, after the shared ones
    std::map<std::string, Sheet> sheets_;
    std::set<std::string> names_;
    std::string index_;
};

}  // namespace

std::set<std::string> buildArt(const fs::path& folder, Output& output) {
    return ArtBuilder(folder, output).build();
}
