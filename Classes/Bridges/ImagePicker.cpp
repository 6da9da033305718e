/*
 * Runs one photo pick at a time through a single picker object and hands its outcome to the
 * running screen. PickFromSource() starts the Java side; its event comes back through
 * OnEventOccurred(), which fetches the bytes and calls SendEvent().
 */
#include "Classes/Bridges/ImagePicker.h"

#include "Classes/Bridges/BridgedGame.h"
#include "Platform/Base/Log.h"
#include "Platform/Java/JavaSide.h"

using namespace platform;

namespace {

// The picker that works through the Java side.
class XImagePickerAndroid : public ImagePicker {
public:
    // The source is ignored here. The local copy of the pointer keeps the Java picker alive should
    // this object be destroyed during startPick().
    bool PickFromSource(int, int size, int kind) override {
        log("XImagePickerAndroid PickFromSource!");
        const auto picker = picker_;
        return picker && picker->startPick(size, kind);
    }

    // Sending may destroy this object, so it comes last.
    void OnEventOccurred(int code) override {
        if (code == java::kPhotoPicked) {
            log("Image pick done!");
            // A local copy, so the bytes outlive this object if the receiver destroys it. Without
            // data nothing is sent, while data of length zero still sends the picked message.
            const auto bytes = picker_ ? picker_->imageData() : std::nullopt;
            if (bytes) SendEvent(kPickedMessage, *bytes);
        } else if (code == java::kPhotoPickCancelled) {
            log("Image pick canceled!");
            SendEvent(kCancelledMessage, {});
        }
    }

private:
    // Shared with a running startPick(), inside which the result may already arrive.
    std::shared_ptr<java::PhotoPicker> picker_ = java::side().makePhotoPicker();
};

std::unique_ptr<ImagePicker>& instance() {
    // The holder is never freed, so no destructor runs for it at process exit.
    static auto& holder = *new std::unique_ptr<ImagePicker>;
    return holder;
}

}  // namespace

ImagePicker* ImagePicker::CreateImagePicker() {
    if (!instance()) instance() = std::make_unique<XImagePickerAndroid>();
    return getInstance();
}

ImagePicker* ImagePicker::getInstance() {
    return instance().get();
}

void ImagePicker::destroyInstance() {
    instance().reset();
}

void ImagePicker::SendEvent(int message, std::string_view bytes) {
    log(bytes.empty() ? "ImagePicker::SendEvent2" : "ImagePicker::SendEvent1");
    PickedImage image{static_cast<int>(bytes.size()), bytes.data()};
    bridgedGame().sendToRunningScreen(message, bytes.empty() ? nullptr : &image);
    log("ImagePicker::SendEvent3");
}
