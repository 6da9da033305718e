#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Base/MainThread.h"
#include "Platform/Base/Ref.h"
#include "Platform/Render/Image.h"

namespace platform {

class Node;

// A picture for drawing. Its pixels are made and handed to OpenGL only when it is first drawn, so frames can
// be stepped with no OpenGL at all.
class Texture : public Counted {
public:
    explicit Texture(Image image);
    Texture(Size pixels, std::function<Image()> makeImage);
    // A picture that is read a band at a time, so that it is never held whole beside its texture.
    Texture(Size pixels, std::function<std::unique_ptr<ImageReader>()> openReader);
    // A render target: the nodes, drawn once and in order on transparent black, a point to a pixel. Without
    // nodes it is left for patch() to fill.
    Texture(Size pixels, std::vector<Ref<Node>> subjects);
    // Coverage alone, for patch() to fill: it is drawn as white with that alpha, at half the memory.
    static Ref<Texture> coverage(Size pixels);
    ~Texture() override;

    Size size() const { return size_; }
    bool isOpaque() const { return opaque_; }  // known once it has been drawn
    bool isUploaded() const { return handle_ != 0 && !bands_; }

    // New pixels for the whole, of any number: the texture keeps its size.
    void replaceImage(Image image);
    // Replaces a part; needs OpenGL. A coverage texture takes the alpha.
    void patch(int x, int y, const Image& image);

    // For a picture that is read in bands: a function for any thread that reads the next band ahead of its
    // upload, and is false once there is none; null for any other texture.
    std::function<bool()> bandReader();
    // Uploads what was read ahead; true once the whole picture is in.
    bool uploadReadBands();

    // The OpenGL name, uploading first if need be.
    unsigned handle();

private:
    struct Bands;

    void upload(Size size, const Color* pixels);
    void uploadBand(const Image& band);

    Size size_;
    std::function<Image()> makeImage_;
    std::shared_ptr<Bands> bands_;
    int bandsTop_ = 0;
    std::vector<Ref<Node>> subjects_;
    unsigned handle_ = 0;
    bool opaque_ = false;
    bool coverage_ = false;
};

// Textures by the name of their file: a resource, or an absolute path. A file with an absolute path came from
// outside: it is held reduced as far as its on-screen size allows, and read and decoded on the background
// thread.
namespace textures {

// A picture from outside, at the size that it is held at, and the size that it shows at.
struct Decoded {
    Image image;
    Size size;
};

// For any thread: nothing when the bytes are no picture that may come from outside, or when the flag is set
// before the decode ends. It is held reduced towards `keptSide` pixels, the size that it shows at, or towards
// a screen's size for 0.
std::optional<Decoded> decodeFromOutside(std::string bytes, int keptSide, const std::atomic<bool>* abandoned);
// For any thread: the cost of reading and decoding a file from outside, so that cheap ones need not wait
// behind costly ones. It is the larger of the file's bytes and the pixels that it declares near its start;
// one that declares none there counts as the largest that is taken, and one that is too large as its bytes,
// since it is refused at once.
std::size_t costOfReading(const std::string& file);
// Runs work that reads and decodes the file on the background thread, in its turn by that cost.
void readInTurn(const std::string& file, Task work, Task done);
// Runs `show`, whose load of the file takes this picture in place of decoding the file again. It is not kept
// after: when the file had a texture already, the picture goes.
void showPrepared(const std::string& file, Decoded picture, const std::function<void()>& show);

// Null when the file is missing or no picture; a missing resource is reported.
Ref<Texture> load(const std::string& file);
// Decodes on the background thread. `done` always comes, in a later frame, with null on failure.
void loadAsync(const std::string& file, std::function<void(Texture*)> done);
// For a picture from outside whose size is not known yet: it is read, measured and decoded on the background
// thread, held reduced towards `keptSide` pixels, and `done` comes in a later frame, with null when the file
// is missing or no picture, or when the work was abandoned. The texture is not kept after `done`: it goes
// with what shows it.
void loadFromOutside(const std::string& file, int keptSide, AbandonFlag abandoned,
                     std::function<void(Texture*)> done);
// The picture fitted into the mask and cut to its shape. One from outside that turns out no picture once it
// is read shows the resource `insteadFile` in its place, cut the same way.
Ref<Texture> loadMasked(const std::string& file, const std::string& maskFile,
                        const std::string& insteadFile = {});

// Forgets the file, also its masked form. Sprites that show it keep it.
void remove(const std::string& file);
// Forgets the textures that nothing shows and whose names hold both keywords.
void removeUnused(const std::string& keyword = {}, const std::string& secondKeyword = {});
void removeAll();
bool isCached(const std::string& file);

}  // namespace textures
}  // namespace platform
