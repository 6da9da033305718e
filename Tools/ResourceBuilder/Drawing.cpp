/*
 * Draws SVG markup onto cairo canvases, saves canvases as PNG or JPEG, and measures text.
 * drawSvg() prints the element tree as text, and on the way print() has lower() turn the tool's
 * own elements into plain SVG; librsvg then renders the whole. Emoji take a detour through Pango
 * and an embedded PNG. The sizes from measureWords() use the same typeface that lower() gives to
 * words by default.
 */
#include "Tools/ResourceBuilder/Drawing.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

#include <sstream>

#include "Tools/ResourceBuilder/Output.h"

using layouts::Markup;

namespace {

constexpr const char* kIconNames = "/usr/share/fonts-materialdesignicons-webfont/css/materialdesignicons.css";
constexpr float kIconBaselineInEms = 0.375f;  // under the middle of an icon
constexpr float kWordsBaselineInEms = 0.355f;
constexpr int kEmojiPixels = 160;

// Owns one GObject reference. unique_ptr does not call the deleter for null, so a failed creation
// needs no extra care.
template <class T>
using Object = std::unique_ptr<T, decltype(&g_object_unref)>;
using Painter = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Object<PangoLayout> layOut(cairo_t* painter, const std::string& text, const char* font, double pixels) {
    Object<PangoLayout> layout(pango_cairo_create_layout(painter), g_object_unref);
    PangoFontDescription* description = pango_font_description_from_string(font);
    // An absolute size is independent of the screen resolution. Pango counts in units of
    // 1/PANGO_SCALE pixel.
    pango_font_description_set_absolute_size(description, pixels * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), description);
    // The layout keeps its own copy of the description.
    pango_font_description_free(description);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

std::string pngOf(const Canvas& canvas) {
    std::string bytes;
    // Without captures the lambda converts to the C callback that cairo takes; the target string
    // travels through the closure pointer instead.
    const auto append = [](void* target, const unsigned char* data, unsigned length) {
        static_cast<std::string*>(target)->append(data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_write_to_png_stream(canvas.get(), append, &bytes);
    return bytes;
}

// The SVG library draws colour glyphs black, so an emoji goes in as an embedded picture.
std::string emojiAsUrl(const Markup& emoji) {
    const Canvas canvas = makeCanvas(kEmojiPixels, kEmojiPixels);
    const Painter painter(cairo_create(canvas.get()), cairo_destroy);
    // The font is set at 128 pixels on a canvas of 160, which leaves room round the glyph.
    const auto layout =
        layOut(painter.get(), emoji.required("text"), "Noto Color Emoji", kEmojiPixels / 1.25);
    if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0)
        emoji.fail("the emoji font lacks this emoji");
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
    // Centres the inked area and not the line box. Ink 140 wide that begins at 5 is moved by (160
    // - 140) / 2 - 5 = 5, which leaves 10 free on both sides.
    cairo_move_to(painter.get(), (kEmojiPixels - ink.width) / 2.0 - ink.x,
                  (kEmojiPixels - ink.height) / 2.0 - ink.y);
    pango_cairo_show_layout(painter.get(), layout.get());

    const std::string png = pngOf(canvas);
    const std::unique_ptr<char, decltype(&g_free)> base64(
        g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size()), g_free);
    return std::string("data:image/png;base64,") + base64.get();
}

std::string iconAsEntity(const Markup& icon) {
    // Read once, at the first icon, and kept for the later ones.
    static const std::string names = readFile(kIconNames);
    // The ":before" ends the name, so "home" does not find "home-variant".
    const std::size_t rule = names.find(".mdi-" + icon.required("name") + ":before");
    if (rule == names.npos) icon.fail("there is no icon \"" + icon.required("name") + "\" in " + kIconNames);
    // Takes the four characters behind the next backslash: \F123 gives &#xF123;. The result must
    // not be escaped again, or the entity would show as text.
    return "&#x" + names.substr(names.find('\\', rule) + 1, 4) + ";";
}

std::string escaped(const std::string& text) {
    const std::unique_ptr<char, decltype(&g_free)> safe(g_markup_escape_text(text.c_str(), -1), g_free);
    return safe.get();
}

// Turns one of our three elements, each centred on "at", into plain SVG. Gives its text content.
std::string lower(Markup& element) {
    const std::vector<float> at = numbersOf(element, "at", 2);
    const float size = numbersOf(element, "size", 1)[0];
    const auto setNumber = [&](const char* name, float value) { element.set(name, std::to_string(value)); };
    if (element.tag == "Emoji") {
        element.set("href", emojiAsUrl(element));
        element.tag = "image";
        // An SVG image is placed by its upper left corner, hence half the size off: centre 50 and
        // size 20 give 40.
        setNumber("x", at[0] - size / 2);
        setNumber("y", at[1] - size / 2);
        setNumber("width", size);
        setNumber("height", size);
        return {};
    }
    // Remembered now, because the next line overwrites the tag.
    const bool isIcon = element.tag == "Icon";
    element.tag = "text";
    setNumber("x", at[0]);
    // SVG places text by its baseline, so it is moved down from the centre. For y = 50 and size 20
    // an icon goes to 57.5 and words to 57.1.
    setNumber("y", at[1] + size * (isIcon ? kIconBaselineInEms : kWordsBaselineInEms));
    setNumber("font-size", size);
    element.set("font-family", isIcon ? "Material Design Icons" : "Roboto");
    // Unlike the family, the weight and the anchor are defaults that the source may override.
    element.set("font-weight", element.valueOr("font-weight", isIcon ? "normal" : "bold"));
    element.set("text-anchor", element.valueOr("text-anchor", "middle"));
    // Draws the outline beneath the fill, so a thick stroke does not eat into the letters.
    element.set("paint-order", "stroke");
    return isIcon ? iconAsEntity(element) : escaped(element.required("text"));
}

void print(Markup& element, std::string& svg) {
    const bool isOurs = element.tag == "Icon" || element.tag == "Words" || element.tag == "Emoji";
    // A capital letter marks the tool's own elements, so a misspelled one fails here and does not
    // reach the SVG library.
    if (!isOurs && g_ascii_isupper(element.tag[0])) element.fail("unknown element <" + element.tag + ">");
    // Must run before anything is printed, since lower() changes both the tag and the attributes.
    const std::string content = isOurs ? lower(element) : "";
    svg += "<" + element.tag;
    for (const auto& [name, value] : element.attributes) svg += " " + name + "=\"" + escaped(value) + "\"";
    svg += ">" + content;
    for (Markup& child : element.children) print(child, svg);
    svg += "</" + element.tag + ">";
}

bool saveJpeg(const Canvas& canvas, const std::string& path) {
    const std::string png = pngOf(canvas);
    // The stream reads from `png` without copying it, so the string must live longer; it does,
    // being declared first.
    const Object<GInputStream> stream(g_memory_input_stream_new_from_data(png.data(), png.size(), nullptr),
                                      g_object_unref);
    const Object<GdkPixbuf> pixels(gdk_pixbuf_new_from_stream(stream.get(), nullptr, nullptr),
                                   g_object_unref);
    return pixels && gdk_pixbuf_save(pixels.get(), path.c_str(), "jpeg", nullptr, "quality", "98", nullptr);
}

}  // namespace

std::vector<float> numbersOf(const Markup& element, const std::string& attribute, std::size_t count) {
    std::istringstream words(element.required(attribute));
    std::vector<float> numbers;
    for (float number; words >> number;) numbers.push_back(number);
    // One number stands for all of them: "5" with a count of 4 gives 5 5 5 5.
    if (numbers.size() == 1) numbers.resize(count, numbers[0]);
    // Reading stops short of the end at a word that is no number, so "10 x" fails, as do an empty
    // value and a wrong count.
    if (!words.eof() || numbers.size() != count)
        element.fail("\"" + attribute + "\" needs " + std::to_string(count) + " numbers");
    return numbers;
}

Canvas makeCanvas(int width, int height) {
    // A new image surface starts out fully transparent.
    return {cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy};
}

void saveCanvas(const Canvas& canvas, const std::string& path) {
    const bool saved = path.ends_with(".jpg")
                           ? saveJpeg(canvas, path)
                           : cairo_surface_write_to_png(canvas.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
    // There is no element to blame here, so the error names the path.
    if (!saved) throw std::runtime_error(path + ": cannot be written");
}

// Takes a copy, because print() rewrites the tree while the markup passed in must stay as written.
Canvas drawSvg(Markup svg, int width, int height) {
    std::string text;
    print(svg, text);
    GError* error = nullptr;
    const Object<RsvgHandle> drawing(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error),
        g_object_unref);
    const Canvas canvas = makeCanvas(width, height);
    const Painter painter(cairo_create(canvas.get()), cairo_destroy);
    // The viewport is the whole canvas, and the SVG's own view box is mapped onto it.
    const RsvgRectangle whole{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // Either step leaves its reason in `error`, and a failed load skips the rendering.
    if (!drawing || !rsvg_handle_render_document(drawing.get(), painter.get(), &whole, &error))
        svg.fail(error->message);
    return canvas;
}

float measureWords(const std::string& text, float size) {
    constexpr int kEnlargement = 16;  // against rounding to pixels
    // Pango reports whole pixels here. At size 20 the text is laid out at 320, and a width of 187
    // becomes 11.6875.
    const Canvas canvas = makeCanvas(1, 1);
    const Painter painter(cairo_create(canvas.get()), cairo_destroy);
    int width = 0;
    pango_layout_get_pixel_size(layOut(painter.get(), text, "Roboto Bold", size * kEnlargement).get(), &width,
                                nullptr);
    return static_cast<float>(width) / kEnlargement;
}
