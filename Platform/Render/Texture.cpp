#include "Platform/Render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Render/GpuTime.h"
#include "Platform/Render/Renderer.h"
#include "Platform/Render/Surface.h"
#include "Platform/Storage/Files.h"

namespace platform {
namespace {

// Hands the picture over when its pixels are first wanted.
std::function<Image()> handingOver(Image image) {
    return [image = std::move(image)]() mutable { return std::move(image); };
}

}  // namespace

// A picture on its way in, a band at a time: read on either thread under the lock, uploaded on the main one.
struct Texture::Bands {
    std::mutex lock;
    std::function<std::unique_ptr<ImageReader>()> open;
    std::unique_ptr<ImageReader> reader;
    std::optional<Image> readAhead;
    bool allRead = false;

    // True while there may be more.
    bool readNext() {
        const std::lock_guard hold(lock);
        if (!reader) reader = std::exchange(open, nullptr)();
        if (!readAhead && !allRead) readAhead = reader->next();
        allRead = allRead || !readAhead;
        return !allRead;
    }
};

Texture::Texture(Image image) : size_(image.size()), makeImage_(handingOver(std::move(image))) {}

Texture::Texture(Size pixels, std::function<Image()> makeImage)
    : size_(pixels), makeImage_(std::move(makeImage)) {}

Texture::Texture(Size pixels, std::function<std::unique_ptr<ImageReader>()> openReader)
    : size_(pixels), bands_(std::make_shared<Bands>()) {
    bands_->open = std::move(openReader);
}

Texture::Texture(Size pixels, std::vector<Ref<Node>> subjects)
    : size_(pixels), subjects_(std::move(subjects)) {
    if (Surface::isOpen()) handle();  // while the subjects are as the caller left them
}

Ref<Texture> Texture::coverage(Size pixels) {
    const auto texture = make<Texture>(pixels, std::function<Image()>{});  // made when first patched
    texture->coverage_ = true;
    return texture;
}

Texture::~Texture() {
    if (handle_ && Surface::isOpen()) glDeleteTextures(1, &handle_);
}

// Without pixels the content is undefined.
void Texture::upload(Size size, const Color* pixels) {
    const GpuTime timer;
    glGenTextures(1, &handle_);
    glBindTexture(GL_TEXTURE_2D, handle_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const GLenum format = coverage_ ? GL_LUMINANCE_ALPHA : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, format, static_cast<GLsizei>(size.width),
                 static_cast<GLsizei>(size.height), 0, format, GL_UNSIGNED_BYTE, pixels);
}

// The first band that is not the whole picture makes room for all of it.
void Texture::uploadBand(const Image& band) {
    opaque_ = (handle_ == 0 || opaque_) && band.isOpaque();
    if (!handle_ && band.size() == size_) {
        upload(size_, band.pixels.data());
    } else {
        if (!handle_) upload(size_, nullptr);
        const GpuTime timer;
        glBindTexture(GL_TEXTURE_2D, handle_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, bandsTop_, band.width, band.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        band.pixels.data());
    }
    bandsTop_ += band.height;
}

std::function<bool()> Texture::bandReader() {
    if (!bands_) return nullptr;
    return [bands = bands_] { return bands->readNext(); };
}

bool Texture::uploadReadBands() {
    if (!bands_) return true;
    const std::lock_guard hold(bands_->lock);
    if (bands_->readAhead) uploadBand(*std::exchange(bands_->readAhead, std::nullopt));
    if (!bands_->allRead) return false;
    if (!handle_) {
        upload({1, 1}, Image(1, 1).pixels.data());  // no picture after all
    } else if (bandsTop_ < size_.height) {
        uploadBand(
            Image(static_cast<int>(size_.width), static_cast<int>(size_.height) - bandsTop_));  // cut short
    }
    bands_ = nullptr;
    return true;
}

unsigned Texture::handle() {
    if (bands_) {
        // Drawn before it was read ahead in full: the rest is read now.
        do bands_->readNext();
        while (!uploadReadBands());
        return handle_;
    }
    if (handle_) return handle_;
    if (makeImage_) {
        const Image image = std::exchange(makeImage_, nullptr)();
        opaque_ = image.isOpaque();
        upload(image.size(), image.pixels.data());
    } else {
        upload(size_, nullptr);
        if (!subjects_.empty()) Renderer::paint(handle_, size_, std::exchange(subjects_, {}));
    }
    return handle_;
}

void Texture::replaceImage(Image image) {
    if (handle_ && Surface::isOpen()) glDeleteTextures(1, &handle_);
    handle_ = 0;
    makeImage_ = handingOver(std::move(image));
}

void Texture::patch(int x, int y, const Image& image) {
    glBindTexture(GL_TEXTURE_2D, handle());
    const GpuTime timer;
    if (!coverage_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.pixels.data());
        return;
    }
    // A glyph is patched whole with its cell, and a text of many letters patches thousands of them: a plain
    // loop over the pixels takes a small share of the time that growing the bytes pixel by pixel takes.
    std::vector<std::uint8_t> luminanceAndAlpha(2 * image.pixels.size());
    const Color* pixel = image.pixels.data();
    std::uint8_t* bytes = luminanceAndAlpha.data();
    for (std::size_t i = 0; i < image.pixels.size(); ++i) bytes[2 * i] = bytes[2 * i + 1] = pixel[i].a;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of two bytes a pixel need not fill whole words
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                    luminanceAndAlpha.data());
}

namespace textures {
namespace {

constexpr const char* kMaskedSuffix = "|masked";
// Where a picture declares its size: a PNG at once, a JPEG after its markers of metadata.
constexpr std::size_t kBytesNearStart = 64 << 10;
// For a picture from outside whose shown size is not told: no screen shows one larger.
constexpr int kShownSide = 1024;

auto& cache() {
    static auto& byName = *new std::map<std::string, Ref<Texture>>;
    return byName;
}

// Decoded ahead, for the showing under way.
auto& prepared() {
    static auto& pictures = *new std::deque<std::pair<std::string, Decoded>>;
    return pictures;
}

bool isFromOutside(const std::string& file) {
    return file.starts_with('/');
}

std::optional<Decoded> takePrepared(const std::string& file) {
    const auto found = std::ranges::find(prepared(), file, &std::pair<std::string, Decoded>::first);
    if (found == prepared().end()) return std::nullopt;
    Decoded picture = std::move(found->second);
    prepared().erase(found);
    return picture;
}

void forgetPrepared(const std::string& file) {
    takePrepared(file);
}

// The game's own art needs no bound of its time, but stops when the game closes.
Reading ownArt() {
    return {.abandoned = &isClosing(), .mostTime = Reading::kUntimed};
}

std::optional<Image> decodeFile(const std::string& file) {
    return Image::decode(files::read(files::resourcePath(file)).value_or(""), ownArt());
}

Image decodeOrBlank(const std::string& file) {
    auto image = decodeFile(file);
    return image ? std::move(*image) : Image(1, 1);
}

// Decoded once, since every head is cut with the same mask.
const Image& maskImage(const std::string& file) {
    static auto& byFile = *new std::map<std::string, Image>;
    const auto [entry, isNew] = byFile.try_emplace(file);
    if (isNew) entry->second = decodeOrBlank(file);
    return entry->second;
}

}  // namespace

std::optional<Decoded> decodeFromOutside(std::string bytes, int keptSide,
                                         const std::atomic<bool>* abandoned) {
    ImageReader reader{std::move(bytes),
                       {.keptSide = keptSide > 0 ? keptSide : kShownSide, .abandoned = abandoned}};
    auto image = reader.rest();
    if (!image) return std::nullopt;
    return Decoded{std::move(*image), reader.size()};
}

std::size_t costOfReading(const std::string& file) {
    std::error_code unknown;
    const auto bytes = static_cast<std::size_t>(std::filesystem::file_size(file, unknown));
    if (unknown) return 0;
    std::string start(std::min(bytes, kBytesNearStart), '\0');
    std::ifstream(file, std::ios::binary).read(start.data(), static_cast<std::streamsize>(start.size()));
    const auto declared = Image::measure(start);
    constexpr auto kLargest = static_cast<std::size_t>(Reading::kLongestSide) * Reading::kLongestSide;
    if (!declared) return std::max(bytes, kLargest);
    if (!Reading::allows(*declared)) return bytes;
    return std::max(bytes,
                    static_cast<std::size_t>(declared->width) * static_cast<std::size_t>(declared->height));
}

void readInTurn(const std::string& file, Task work, Task done) {
    runInBackgroundByCost([file] { return costOfReading(file); }, std::move(work), std::move(done));
}

namespace {

// Read and decoded on the background thread, unless the work is abandoned first. A stored file that is no
// longer taken, damaged or beyond a newer limit, goes, so that its next showing fetches it again.
std::optional<Decoded> readFromOutside(const std::string& file, int keptSide,
                                       const std::atomic<bool>& abandoned = isClosing()) {
    if (abandoned) return std::nullopt;
    auto picture = decodeFromOutside(files::read(file).value_or(""), keptSide, &abandoned);
    if (!picture && !abandoned) files::removeFile(file);
    return picture;
}

// At the size that it declares, with the pixels that it is held at.
Ref<Texture> textureOf(Decoded picture) {
    return make<Texture>(picture.size, handingOver(std::move(picture.image)));
}

Image blank() {
    return Image(1, 1);
}

// A texture that shows blank at once, of that size, and whose pixels `read` makes on the background thread,
// from the file from outside when one is named. When it makes none, the texture shows what `instead` makes
// there, and leaves the cache under `key`, so that the next showing looks again.
Ref<Texture> filledInBackground(Size size, const std::string& key, const std::string& readFile,
                                std::function<std::optional<Image>()> read,
                                std::function<Image()> instead = blank) {
    const auto texture = make<Texture>(size, blank);
    struct Outcome {
        bool isRead = false;
        Image image;
    };
    auto outcome = std::make_shared<Outcome>();
    Task work = [outcome, read = std::move(read), instead = std::move(instead)] {
        auto pixels = read();
        outcome->isRead = pixels.has_value();
        outcome->image = pixels ? std::move(*pixels) : isClosing() ? blank() : instead();
    };
    Task done = [texture, key, outcome] {
        const auto found = cache().find(key);
        if (!outcome->isRead && found != cache().end() && found->second.get() == texture.get())
            cache().erase(found);
        texture->replaceImage(std::move(outcome->image));
    };
    if (readFile.empty()) {
        runInBackground(std::move(work), std::move(done));
    } else {
        readInTurn(readFile, std::move(work), std::move(done));
    }
    return texture;
}

// A stored picture cut to the mask's shape shows at once at the mask's size, and its pixels follow from the
// background thread, where it is read and decoded: nine large heads do not hold up a frame. A picture that
// was decoded ahead is only masked there. One that turns out no picture shows the resource `insteadFile`, cut
// the same way, or else nothing. Null when there is no such file.
Ref<Texture> openMasked(const std::string& file, const Image& mask, const std::string& insteadFile) {
    auto picture = takePrepared(file);
    if (!picture && !files::fileExists(file)) return nullptr;
    const std::string readFile = picture ? "" : file;
    return filledInBackground(
        mask.size(), file + kMaskedSuffix, readFile,
        [&mask, file, picture = std::move(picture)]() mutable -> std::optional<Image> {
            if (!picture) picture = readFromOutside(file, std::max(mask.width, mask.height));
            if (!picture) return std::nullopt;
            return picture->image.maskedBy(mask);
        },
        [&mask, insteadFile] {
            return insteadFile.empty() ? blank() : decodeOrBlank(insteadFile).maskedBy(mask);
        });
}

// A picture decoded ahead, or else one that is read and measured now: for the few that cannot wait.
Ref<Texture> openFromOutside(const std::string& file) {
    if (auto picture = takePrepared(file)) return textureOf(std::move(*picture));
    const auto declared = Image::measure(files::read(file).value_or(""));
    if (!declared || !Reading::allows(*declared)) return nullptr;
    return filledInBackground(*declared, file, file, [file]() -> std::optional<Image> {
        auto picture = readFromOutside(file, 0);
        if (!picture) return std::nullopt;
        return std::move(picture->image);
    });
}

// Resources are trusted and only measured now; they are read in bands when they are drawn.
Ref<Texture> open(const std::string& file) {
    if (isFromOutside(file)) return openFromOutside(file);
    const auto size = Image::measure(files::readResource(file).value_or(""));
    if (!size) return nullptr;
    return make<Texture>(*size, [file] {
        return std::make_unique<ImageReader>(files::read(files::resourcePath(file)).value_or(""), ownArt());
    });
}

struct PendingLoad {
    std::string file;
    Ref<Texture> texture;
    std::function<void(Texture*)> done;
};

std::deque<PendingLoad>& pendingLoads() {
    static auto& loads = *new std::deque<PendingLoad>;
    return loads;
}

// One picture and one band at a time, so that no frame gets more than one band's upload and only one band
// waits in memory.
void readNext() {
    const auto read = pendingLoads().front().texture->bandReader();
    runInBackground(
        [read] {
            if (read && !isClosing()) read();
        },
        [] {
            if (Surface::isOpen() && !pendingLoads().front().texture->uploadReadBands()) return readNext();
            const PendingLoad load = std::move(pendingLoads().front());
            pendingLoads().pop_front();
            if (Surface::isOpen()) load.texture->handle();
            if (!pendingLoads().empty()) readNext();
            load.done(load.texture);
        });
}

template <class Maker>
Ref<Texture> cached(const std::string& key, Maker makeTexture) {
    if (const auto found = cache().find(key); found != cache().end()) return found->second;
    const Ref<Texture> texture = makeTexture();
    if (texture) cache()[key] = texture;
    return texture;
}

}  // namespace

void showPrepared(const std::string& file, Decoded picture, const std::function<void()>& show) {
    prepared().emplace_back(file, std::move(picture));
    show();
    forgetPrepared(file);
}

Ref<Texture> load(const std::string& file) {
    return cached(file, [&] { return open(file); });
}

void loadFromOutside(const std::string& file, int keptSide, AbandonFlag abandoned,
                     std::function<void(Texture*)> done) {
    if (const auto found = cache().find(file); found != cache().end()) {
        return postToMainThread([texture = found->second, done = std::move(done)] { done(texture); });
    }
    auto picture = std::make_shared<std::optional<Decoded>>();
    readInTurn(
        file,
        [picture, file, keptSide, abandoned = std::move(abandoned)] {
            *picture = readFromOutside(file, keptSide, *abandoned);
        },
        [picture, file, done = std::move(done)] {
            if (!*picture) return done(nullptr);
            // Only its showing holds it, so that it goes with the node that showed it.
            const auto found = cache().find(file);
            done(found != cache().end() ? found->second : textureOf(std::move(**picture)));
        });
}

void loadAsync(const std::string& file, std::function<void(Texture*)> done) {
    const Ref<Texture> texture = load(file);
    if (!texture || texture->isUploaded() || !Surface::isOpen()) {
        return postToMainThread([=] { done(texture); });
    }
    pendingLoads().push_back({file, texture, std::move(done)});
    if (pendingLoads().size() == 1) readNext();
}

Ref<Texture> loadMasked(const std::string& file, const std::string& maskFile,
                        const std::string& insteadFile) {
    return cached(file + kMaskedSuffix, [&]() -> Ref<Texture> {
        const Ref<Texture> mask = load(maskFile);
        if (!mask) return nullptr;
        if (isFromOutside(file)) return openMasked(file, maskImage(maskFile), insteadFile);
        auto picture = decodeFile(file);
        if (!picture) return nullptr;
        return make<Texture>(mask->size(), [picture = std::move(*picture), maskFile] {
            return picture.maskedBy(maskImage(maskFile));
        });
    });
}

void remove(const std::string& file) {
    forgetPrepared(file);
    cache().erase(file);
    cache().erase(file + kMaskedSuffix);
}

void removeUnused(const std::string& keyword, const std::string& secondKeyword) {
    std::erase_if(cache(), [&](const auto& entry) {
        const auto& [name, texture] = entry;
        const bool goes = texture->referenceCount() == 1 && name.find(keyword) != name.npos &&
                          name.find(secondKeyword) != name.npos;
        if (goes) log("releasing the unused texture %s", name.c_str());
        return goes;
    });
}

void removeAll() {
    prepared().clear();
    cache().clear();
}

bool isCached(const std::string& file) {
    return cache().contains(file);
}

}  // namespace textures
}  // namespace platform
