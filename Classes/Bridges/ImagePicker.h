#pragma once

#include <string_view>

#include "Classes/Engine/MsgSystem/LocalMsgType.h"

// The data of ImagePicker::kPickedMessage. The bytes are freed when the handler returns. An empty pick sends
// that message without data: its receiver treats it as cancelled.
struct PickedImage {
    int size = 0;
    const char* bytes = nullptr;
};

// Lets the player choose a picture of the device, and posts the result to the running screen's main layer.
// The receiver may destroy the picker while it handles the message.
class ImagePicker {
public:
    static constexpr int kPickedMessage = LOCAL_IMAGE_DATA;
    static constexpr int kCancelledMessage = LOCAL_IMAGE_NONE;
    static constexpr int kAnySource = 3;
    static constexpr int kDefaultKind = 0;

    static ImagePicker* CreateImagePicker();  // the same object until it is destroyed
    static ImagePicker* getInstance();        // null when there is none
    static void destroyInstance();

    virtual ~ImagePicker() = default;

    // `size` is the wanted edge in pixels. After false no result follows.
    virtual bool PickFromSource(int source, int size, int kind) = 0;
    virtual void OnEventOccurred(int code) = 0;

    static void SendEvent(int message, std::string_view bytes);
};
