#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>

#include "Classes/Public/Sound/XAudioFormat.h"

// Raw sound input, collected in a buffer. While it records, its owner calls Update() every frame.
class XAudioRecorder {
public:
    static std::unique_ptr<XAudioRecorder> CreateRecorder();
    virtual ~XAudioRecorder() = default;

    virtual bool Open(XAudioFormat format) = 0;
    virtual bool Record() = 0;  // empties the buffer; false while it records
    virtual void Stop() = 0;
    virtual float GetAudioLevel() const = 0;  // 0 for silence and while idle; no upper bound
    virtual void Update(float seconds) = 0;

    // The bytes that have not been taken yet. Taking some moves none.
    std::string_view GetData() const { return std::string_view(pcm_).substr(taken_); }
    std::size_t GetDataSize() const { return pcm_.size() - taken_; }
    void RemoveData(std::size_t bytes) { taken_ += std::min(bytes, GetDataSize()); }

protected:
    explicit XAudioRecorder(std::size_t capacity) { pcm_.reserve(capacity); }

    void append(std::string_view bytes) { pcm_ += bytes; }
    void clear() {
        pcm_.clear();
        taken_ = 0;
    }

private:
    std::string pcm_;
    std::size_t taken_ = 0;
};
