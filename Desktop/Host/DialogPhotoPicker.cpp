/*
 * Asks another program for a picture file and turns the path it prints into a square JPEG.
 * Loading, cropping, scaling and encoding happen in the callback that runs after the dialog
 * program has ended. The result is put into the shared Pick before the event is raised, so that a
 * listener can read imageData() at once.
 */
#include "Desktop/Host/DialogPhotoPicker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "Desktop/Host/Programs.h"
#include "Platform/Base/Log.h"

using namespace platform;

namespace desktop {
namespace {

constexpr int kJpegQuality = 88;
// The memory stream cannot grow, so its buffer is the size of the raw pixels plus this room. For a
// tiny picture the JPEG headers can outweigh the pixels.
constexpr std::size_t kJpegHeaderRoom = 4096;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface makeSquare(int edge) {
    return {SDL_CreateRGBSurfaceWithFormat(0, edge, edge, 32, SDL_PIXELFORMAT_RGB888), SDL_FreeSurface};
}

Surface middleSquare(SDL_Surface& picture) {
    const int edge = std::min(picture.w, picture.h);
    Surface square = makeSquare(edge);
    if (!square) return square;
    // A picture of 1000 x 600 gives an edge of 600 and a corner at (200, 0).
    const SDL_Rect middle{(picture.w - edge) / 2, (picture.h - edge) / 2, edge, edge};
    // A JPEG has no transparency. See-through parts of the picture are blended over this white
    // instead of the black of a new surface.
    SDL_FillRect(square.get(), nullptr, SDL_MapRGB(square->format, 255, 255, 255));
    SDL_BlitSurface(&picture, &middle, square.get(), nullptr);
    return square;
}

// By halves, because one long step would skip most pixels and look grainy.
Surface scaled(Surface square, int edge) {
    // From 1000 to 200 the edges are 500, 250 and 200. A picture that is too small grows in one
    // step. If a surface cannot be made, `square` becomes null and ends the loop.
    while (square && square->w != edge) {
        Surface next = makeSquare(std::max(edge, square->w / 2));
        if (next) SDL_SoftStretchLinear(square.get(), nullptr, next.get(), nullptr);
        square = std::move(next);
    }
    return square;
}

std::optional<std::string> toJpeg(SDL_Surface& picture) {
    std::string bytes(static_cast<std::size_t>(picture.pitch) * picture.h + kJpegHeaderRoom, '\0');
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 keeps the stream open, because its position is read next as the length of the JPEG.
    const bool saved = IMG_SaveJPG_RW(&picture, stream, 0, kJpegQuality) == 0;
    bytes.resize(SDL_RWtell(stream));
    SDL_RWclose(stream);
    return saved ? std::optional(bytes) : std::nullopt;
}

std::optional<std::string> squarePhoto(const std::string& path, int edge) {
    const Surface picture(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (picture) {
        if (const Surface square = scaled(middleSquare(*picture), edge)) return toJpeg(*square);
    }
    log("%s cannot be used as a photo: %s", path.c_str(), SDL_GetError());
    return std::nullopt;
}

bool openFileDialog(const ProgramResult& onEnd) {
    const std::string patterns = "*.png *.jpg *.jpeg *.webp *.bmp *.PNG *.JPG *.JPEG";
    const char* home = std::getenv("HOME");
    const std::string folder = std::string(home ? home : "") + "/";
    // kdialog is tried only when zenity cannot be started, not when the player cancels zenity.
    return startProgram({"zenity", "--file-selection", "--title=Choose a picture", "--filename=" + folder,
                         "--file-filter=Pictures | " + patterns},
                        onEnd) ||
           startProgram({"kdialog", "--getopenfilename", folder, patterns}, onEnd);
}

}  // namespace

bool DialogPhotoPicker::startPick(int size, int) {
    // A second call while the dialog is open joins the first pick, and its size is ignored.
    if (pick_->dialogIsOpen) return true;
    pick_->dialogIsOpen = openFileDialog([weak = std::weak_ptr(pick_), size](const std::string& output) {
        const auto pick = weak.lock();
        if (!pick) return;
        // A dialog that fails or is cancelled with an error status gives empty output, hence an
        // empty path. That also clears the picture of an earlier pick.
        const std::string path = output.substr(0, output.find('\n'));
        pick->dialogIsOpen = false;
        pick->image = path.empty() ? std::nullopt : squarePhoto(path, size);
        java::raiseEvent(pick->image ? java::kPhotoPicked : java::kPhotoPickCancelled);
    });
    if (!pick_->dialogIsOpen) log("Choosing a picture needs zenity or kdialog");
    return pick_->dialogIsOpen;
}

}  // namespace desktop
