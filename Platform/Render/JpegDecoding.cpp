#include <csetjmp>
#include <cstdint>
#include <optional>
#include <span>

// clang-format off
#include <cstdio>  // which the JPEG library's header needs first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "Platform/Render/Decoding.h"
#include "Platform/Render/Reduction.h"

namespace platform {
namespace {

// A progressive JPEG may repeat its scans without end, and each goes over the whole picture.
constexpr int kMostScans = 100;
// The coefficients that all the scans go over together, each scan those of its band in every block of its
// components. A file of one scan goes over each once, 67 million in the largest of four components, and a
// progressive file as encoders write it about three times. This lets the most blocks that fit in the working
// memory be gone over five times; each further scan of refinement would cost about as much as the rest.
constexpr std::int64_t kMostScannedCoefficients = 96'000'000;
// Segments after the first scan's header: a progressive file brings a table or two with each scan.
constexpr int kMostSegmentsAfterPixels = 4 * kMostScans;
// Between the segments before the pixels, which the library skips a byte at a time when it measures. Cameras
// write a few.
constexpr std::size_t kMostStrayBytes = 64 << 10;
constexpr int kJpegEighths = 8;  // the JPEG decoder scales by a number of eighths
// Arithmetic coding, which browsers do not show and web pictures do not use, is decoded at about 5 MB a
// second, and a larger file would take the background thread for longer than a second.
constexpr std::size_t kMostArithmeticBytes = 3 << 20;

// Markers that stand alone, without a length after them.
constexpr int kFirstRestart = 0xD0;
constexpr int kLastRestart = 0xD7;
constexpr int kStartOfImage = 0xD8;
constexpr int kEndOfImage = 0xD9;
constexpr int kStartOfScan = 0xDA;
constexpr int kTemporary = 0x01;

// The smallest number of eighths that keeps the longer side at least keptSide.
int eighthsToKeep(int longer, int keptSide) {
    if (keptSide <= 0) return kJpegEighths;
    for (int eighths = 1; eighths < kJpegEighths; ++eighths) {
        if ((longer * eighths + kJpegEighths - 1) / kJpegEighths >= keptSide) return eighths;
    }
    return kJpegEighths;
}

// Counts the segments as the library finds them: bytes before a marker that are not 0xFF are skipped, 0xFF
// bytes before one are fill, and in a scan's data 0xFF 0x00 is a data byte and restart markers are part of
// the data. Stops after the first scan's header when asked, else at the end mark or the end of the bytes,
// and once a count passes its most.
struct Segments {
    int beforePixels = 0;
    int afterPixels = 0;
    std::size_t strayBytesBeforePixels = 0;

    bool tooManyBeforePixels() const {
        return beforePixels > Reading::kMostSegmentsBeforePixels || strayBytesBeforePixels > kMostStrayBytes;
    }
};
Segments countSegments(std::string_view bytes, bool wholeFile) {
    Segments count;
    std::size_t at = 2;  // past the start of image
    bool inScans = false;
    for (std::size_t found = 0; (found = bytes.find('\xFF', at)) != bytes.npos;) {
        if (!inScans) count.strayBytesBeforePixels += found - at;
        at = found;
        while (at < bytes.size() && bytes[at] == '\xFF') ++at;
        if (at == bytes.size()) break;
        const int marker = static_cast<unsigned char>(bytes[at++]);
        if (marker == 0 || (marker >= kFirstRestart && marker <= kLastRestart)) continue;
        ++(inScans ? count.afterPixels : count.beforePixels);
        if (marker == kEndOfImage || count.tooManyBeforePixels() ||
            count.afterPixels > kMostSegmentsAfterPixels)
            break;
        if (marker == kStartOfImage || marker == kTemporary || at + 2 > bytes.size()) continue;
        at += static_cast<unsigned char>(bytes[at]) << 8 | static_cast<unsigned char>(bytes[at + 1]);
        if (marker == kStartOfScan) {
            if (!wholeFile) break;
            inScans = true;
        }
    }
    return count;
}

// Warnings that mean that data is missing, which the library would fill with grey.
bool meansDataIsMissing(int code) {
    return code == JWRN_HIT_MARKER || code == JWRN_JPEG_EOF || code == JWRN_MUST_RESYNC;
}

class JpegDecoding final : public Decoding {
public:
    JpegDecoding(std::string_view bytes, const std::atomic<bool>* abandoned)
        : Decoding(abandoned), bytes_(bytes) {
        jpeg_.err = jpeg_std_error(&failure_.manager);
        failure_.manager.error_exit = &fail;
        failure_.manager.emit_message = &warn;
        failure_.manager.output_message = [](j_common_ptr) {};
        if (setjmp(failure_.jump)) return;
        jpeg_create_decompress(&jpeg_);
        created_ = true;
        source_ = {.next_input_byte = reinterpret_cast<const JOCTET*>(bytes.data()),
                   .bytes_in_buffer = bytes.size(),
                   .init_source = [](j_decompress_ptr) {},
                   .fill_input_buffer = &pastTheEnd,
                   .skip_input_data = &skip,
                   .resync_to_restart = &jpeg_resync_to_restart,
                   .term_source = [](j_decompress_ptr) {}};
        jpeg_.src = &source_;
        progress_.manager.progress_monitor = &watchScans;
        progress_.owner = this;
        jpeg_.progress = &progress_.manager;
    }
    ~JpegDecoding() override {
        if (created_) jpeg_destroy_decompress(&jpeg_);
    }
    JpegDecoding(const JpegDecoding&) = delete;
    JpegDecoding& operator=(const JpegDecoding&) = delete;

    bool readHeader(int longestSide) override {
        if (!created_ || countSegments(bytes_, false).tooManyBeforePixels()) return false;
        if (setjmp(failure_.jump)) return false;
        if (jpeg_read_header(&jpeg_, TRUE) != JPEG_HEADER_OK) return false;
        declared = {static_cast<float>(jpeg_.image_width), static_cast<float>(jpeg_.image_height)};
        return std::max(jpeg_.image_width, jpeg_.image_height) <= static_cast<unsigned>(longestSide);
    }

    bool start(int keptSide) override {
        if (countSegments(bytes_, true).afterPixels > kMostSegmentsAfterPixels) return false;
        if (jpeg_.arith_code && bytes_.size() > kMostArithmeticBytes) return false;
        if (setjmp(failure_.jump)) return false;
        cmyk_ = jpeg_.num_components == 4;
        jpeg_.out_color_space = cmyk_ ? JCS_CMYK : JCS_EXT_RGBA;
        jpeg_.scale_num = eighthsToKeep(std::max(jpeg_.image_width, jpeg_.image_height), keptSide);
        jpeg_.scale_denom = kJpegEighths;
        jpeg_calc_output_dimensions(&jpeg_);
        if (jpeg_.output_components != static_cast<int>(sizeof(Color))) return false;
        const auto rowsWidth = static_cast<int>(jpeg_.output_width);
        const auto rowsHeight = static_cast<int>(jpeg_.output_height);
        rows_.emplace(rowsWidth, rowsHeight, keptSide);
        width = rows_->width();
        height = rows_->height();
        const std::size_t ours = rows_->heldPixels() * sizeof(Color) + RowReduction::bytesFor(*rows_);
        if (ours + coefficientBytes() > Reading::kWorkingBytes) return false;
        jpeg_.mem->max_memory_to_use = static_cast<long>(Reading::kWorkingBytes - ours);
        jpeg_start_decompress(&jpeg_);
        return true;
    }

    bool readRow(Color* row) override {
        return rows_->next(row, [this](Color* source) { return readSourceRow(source); });
    }

    bool finish() override {
        if (setjmp(failure_.jump)) return false;
        return jpeg_finish_decompress(&jpeg_);
    }

private:
    struct Failure {
        jpeg_error_mgr manager;  // first, so that the library's pointer to it is one to the whole
        std::jmp_buf jump;
    };
    struct Progress {
        jpeg_progress_mgr manager;  // first, as above
        JpegDecoding* owner;
    };

    // A file of several scans keeps every coefficient of the picture until the last, however far it is
    // scaled.
    std::size_t coefficientBytes() const {
        if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&jpeg_))) return 0;
        std::size_t blocks = 0;
        for (const jpeg_component_info& component : std::span(jpeg_.comp_info, jpeg_.num_components)) {
            const auto roundUp = [](std::size_t count, int multiple) {
                return (count + multiple - 1) / multiple * multiple;
            };
            blocks += roundUp(component.width_in_blocks, component.h_samp_factor) *
                      roundUp(component.height_in_blocks, component.v_samp_factor);
        }
        return blocks * DCTSIZE2 * sizeof(JCOEF);
    }

    bool readSourceRow(Color* row) {
        if (abandoned()) return false;
        if (setjmp(failure_.jump)) return false;
        auto* samples = reinterpret_cast<JSAMPROW>(row);
        if (jpeg_read_scanlines(&jpeg_, &samples, 1) != 1) return false;
        if (cmyk_) fromInvertedCmyk(std::span(row, jpeg_.output_width));
        return true;
    }

    // As such files are written, each ink is stored inverted.
    static void fromInvertedCmyk(std::span<Color> row) {
        for (Color& pixel : row) {
            const int key = pixel.a;
            pixel = {scaled(pixel.r, key), scaled(pixel.g, key), scaled(pixel.b, key), kOpaque};
        }
    }

    [[noreturn]] static void fail(j_common_ptr jpeg) {
        std::longjmp(reinterpret_cast<Failure*>(jpeg->err)->jump, 1);
    }
    // Other warnings, such as stray bytes before a marker, which cameras write, leave the picture whole.
    static void warn(j_common_ptr jpeg, int level) {
        constexpr int kWarning = -1;
        if (level == kWarning && meansDataIsMissing(jpeg->err->msg_code)) fail(jpeg);
    }
    static boolean pastTheEnd(j_decompress_ptr jpeg) { fail(reinterpret_cast<j_common_ptr>(jpeg)); }
    static void skip(j_decompress_ptr jpeg, long count) {
        if (count <= 0) return;
        if (static_cast<unsigned long>(count) > jpeg->src->bytes_in_buffer)
            fail(reinterpret_cast<j_common_ptr>(jpeg));
        jpeg->src->next_input_byte += count;
        jpeg->src->bytes_in_buffer -= count;
    }
    // Called before each row of each scan is read: each new scan is counted, with the coefficients it goes
    // over.
    static void watchScans(j_common_ptr common) {
        const auto* jpeg = reinterpret_cast<j_decompress_ptr>(common);
        JpegDecoding& self = *reinterpret_cast<Progress*>(jpeg->progress)->owner;
        if (self.abandoned()) fail(common);
        if (jpeg->input_scan_number == self.scansCounted_) return;
        self.scansCounted_ = jpeg->input_scan_number;
        // A scan of a sequential file goes over every coefficient, whatever band its header names.
        const int band = jpeg->progressive_mode ? jpeg->Se - jpeg->Ss + 1 : DCTSIZE2;
        self.scannedCoefficients_ +=
            std::int64_t{jpeg->MCUs_per_row} * jpeg->MCU_rows_in_scan * jpeg->blocks_in_MCU * band;
        if (self.scansCounted_ > kMostScans || self.scannedCoefficients_ > kMostScannedCoefficients)
            fail(common);
    }

    std::string_view bytes_;
    jpeg_decompress_struct jpeg_{};
    Failure failure_{};
    jpeg_source_mgr source_{};
    Progress progress_{};
    bool created_ = false;
    bool cmyk_ = false;
    int scansCounted_ = 0;
    std::int64_t scannedCoefficients_ = 0;
    std::optional<RowReduction> rows_;
};

}  // namespace

std::unique_ptr<Decoding> openJpeg(std::string_view bytes, const std::atomic<bool>* abandoned) {
    return std::make_unique<JpegDecoding>(bytes, abandoned);
}

}  // namespace platform
