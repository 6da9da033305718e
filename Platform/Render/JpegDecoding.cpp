#include <algorithm>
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
// The work of all the scans together, counted in coefficients: each scan goes over those of its band in every
// block of its components, at up to 11 ns each (refining noise), and over each block at up to 30 ns (a scan
// of one coefficient), which counts as three. A file of one scan goes over each coefficient once, 67 million
// in the largest of four components, and a progressive file as encoders write it about twice. This lets the
// most blocks that fit in the working memory be gone over five times, in up to 0.9 s; each further scan of
// refinement would cost about a fifth more.
constexpr int kTimesOverTheMostBlocks = 5;
constexpr std::int64_t kMostScanWork =
    std::int64_t{Reading::kWorkingBytes} / (DCTSIZE2 * sizeof(JCOEF)) * DCTSIZE2 * kTimesOverTheMostBlocks;
constexpr int kWorkABlock = 3;
// Segments after the first scan's header: a progressive file brings a table or two with each scan.
constexpr int kMostSegmentsAfterPixels = 4 * kMostScans;
// Between the segments before the pixels, which the library skips a byte at a time when it measures. Cameras
// write a few.
constexpr std::size_t kMostStrayBytes = 64 << 10;
constexpr int kJpegEighths = 8;  // the JPEG decoder scales by a number of eighths
// The library is handed the file in pieces of this many bytes, so that the decode can be stopped between
// them.
constexpr std::size_t kPieceBytes = 4 << 10;

// Markers that stand alone, without a length after them.
constexpr int kFirstRestart = 0xD0;
constexpr int kLastRestart = 0xD7;
constexpr int kStartOfImage = 0xD8;
constexpr int kEndOfImage = 0xD9;
constexpr int kStartOfScan = 0xDA;
constexpr int kTemporary = 0x01;
// Handed to the library once the file has ended, as a writer that stopped just short of it leaves it out.
constexpr JOCTET kEndMark[] = {0xFF, kEndOfImage};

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
    JpegDecoding(std::string_view bytes, const Reading& reading) : Decoding(reading), bytes_(bytes) {
        jpeg_.err = jpeg_std_error(&failure_.manager);
        failure_.manager.error_exit = &fail;
        failure_.manager.emit_message = &warn;
        failure_.manager.output_message = [](j_common_ptr) {};
        if (setjmp(failure_.jump)) return;
        jpeg_create_decompress(&jpeg_);
        created_ = true;
        source_.manager = {.next_input_byte = nullptr,
                           .bytes_in_buffer = 0,
                           .init_source = [](j_decompress_ptr) {},
                           .fill_input_buffer = &nextPiece,
                           .skip_input_data = &skip,
                           .resync_to_restart = &jpeg_resync_to_restart,
                           .term_source = [](j_decompress_ptr) {}};
        source_.owner = this;
        jpeg_.src = &source_.manager;
        progress_.manager.progress_monitor = &watchScans;
        progress_.owner = this;
        jpeg_.progress = &progress_.manager;
    }
    ~JpegDecoding() override {
        if (created_) jpeg_destroy_decompress(&jpeg_);
    }
    JpegDecoding(const JpegDecoding&) = delete;
    JpegDecoding& operator=(const JpegDecoding&) = delete;

private:
    bool doReadHeader(int longestSide) override {
        if (!created_ || countSegments(bytes_, false).tooManyBeforePixels()) return false;
        if (setjmp(failure_.jump)) return false;
        if (jpeg_read_header(&jpeg_, TRUE) != JPEG_HEADER_OK) return false;
        declared = {static_cast<float>(jpeg_.image_width), static_cast<float>(jpeg_.image_height)};
        return std::max(jpeg_.image_width, jpeg_.image_height) <= static_cast<unsigned>(longestSide);
    }

    bool doStart(int keptSide) override {
        if (countSegments(bytes_, true).afterPixels > kMostSegmentsAfterPixels) return false;
        // Arithmetic coding, which browsers do not show and web pictures do not use, costs the library about
        // thirty steps for each large coefficient.
        if (jpeg_.arith_code) return false;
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

    bool doReadRow(Color* row) override {
        return rows_->next(row, [this](Color* source) { return readSourceRow(source); });
    }

    // A file that lacks only its end mark shows: every scan that it has is whole, as a scan cut short is
    // refused where its data runs out, and nothing of the picture is left for a further scan to bring.
    bool doFinish() override {
        if (setjmp(failure_.jump)) return false;
        // A file of several scans has been read to its end before its first row, and what the library knows
        // of them goes with the decode; one of a single scan has every component in it.
        const bool whole = !endMarkAdded_ || everyCoefficientScanned();
        return jpeg_finish_decompress(&jpeg_) && whole;
    }

    struct Failure {
        jpeg_error_mgr manager;  // first, so that the library's pointer to it is one to the whole
        std::jmp_buf jump;
    };
    struct Progress {
        jpeg_progress_mgr manager;  // first, as above
        JpegDecoding* owner;
    };
    struct Source {
        jpeg_source_mgr manager;  // first, as above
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

    // Each component in a scan of its own, or each coefficient of each component refined to its last bit.
    bool everyCoefficientScanned() const {
        const int components = jpeg_.num_components;
        if (!jpeg_.progressive_mode) return scannedComponents_ == (1u << components) - 1;
        return std::ranges::all_of(std::span(jpeg_.coef_bits, components), [](const auto& bits) {
            return std::ranges::all_of(bits, [](int lowBit) { return lowBit == 0; });
        });
    }

    bool readSourceRow(Color* row) {
        if (mustStop()) return false;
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
    static JpegDecoding& ownerOf(j_decompress_ptr jpeg) {
        return *reinterpret_cast<Source*>(jpeg->src)->owner;
    }
    // Past the end, the end mark, again whenever it is asked for.
    static boolean nextPiece(j_decompress_ptr jpeg) {
        JpegDecoding& self = ownerOf(jpeg);
        if (self.mustStop()) fail(reinterpret_cast<j_common_ptr>(jpeg));
        if (self.handedOver_ == self.bytes_.size()) {
            self.endMarkAdded_ = true;
            jpeg->src->next_input_byte = kEndMark;
            jpeg->src->bytes_in_buffer = sizeof kEndMark;
            return TRUE;
        }
        const std::size_t piece = std::min(kPieceBytes, self.bytes_.size() - self.handedOver_);
        jpeg->src->next_input_byte = reinterpret_cast<const JOCTET*>(self.bytes_.data() + self.handedOver_);
        jpeg->src->bytes_in_buffer = piece;
        self.handedOver_ += piece;
        return TRUE;
    }
    // A segment that would go on past the end is cut short.
    static void skip(j_decompress_ptr jpeg, long count) {
        if (count <= 0) return;
        jpeg_source_mgr& source = *jpeg->src;
        if (static_cast<unsigned long>(count) <= source.bytes_in_buffer) {
            source.next_input_byte += count;
            source.bytes_in_buffer -= count;
            return;
        }
        JpegDecoding& self = ownerOf(jpeg);
        const std::size_t beyond = count - source.bytes_in_buffer;
        if (self.endMarkAdded_ || beyond > self.bytes_.size() - self.handedOver_)
            fail(reinterpret_cast<j_common_ptr>(jpeg));
        self.handedOver_ += beyond;
        source.bytes_in_buffer = 0;
    }
    // Called before each row of each scan is read: each new scan is counted, with the work of going over its
    // blocks.
    static void watchScans(j_common_ptr common) {
        const auto* jpeg = reinterpret_cast<j_decompress_ptr>(common);
        JpegDecoding& self = *reinterpret_cast<Progress*>(jpeg->progress)->owner;
        if (self.mustStop()) fail(common);
        if (jpeg->input_scan_number == self.scansCounted_) return;
        self.scansCounted_ = jpeg->input_scan_number;
        for (const jpeg_component_info* component : std::span(jpeg->cur_comp_info, jpeg->comps_in_scan))
            self.scannedComponents_ |= 1u << component->component_index;
        // A scan of a sequential file goes over every coefficient, whatever band its header names.
        const int band = jpeg->progressive_mode ? jpeg->Se - jpeg->Ss + 1 : DCTSIZE2;
        self.scanWork_ += std::int64_t{jpeg->MCUs_per_row} * jpeg->MCU_rows_in_scan * jpeg->blocks_in_MCU *
                          (band + kWorkABlock);
        if (self.scansCounted_ > kMostScans || self.scanWork_ > kMostScanWork) fail(common);
    }

    std::string_view bytes_;
    jpeg_decompress_struct jpeg_{};
    Failure failure_{};
    Source source_{};
    Progress progress_{};
    std::size_t handedOver_ = 0;  // of the bytes, to the library
    bool endMarkAdded_ = false;
    unsigned scannedComponents_ = 0;  // one bit each
    bool created_ = false;
    bool cmyk_ = false;
    int scansCounted_ = 0;
    std::int64_t scanWork_ = 0;
    std::optional<RowReduction> rows_;
};

}  // namespace

std::unique_ptr<Decoding> openJpeg(std::string_view bytes, const Reading& reading) {
    return std::make_unique<JpegDecoding>(bytes, reading);
}

}  // namespace platform
