/*
 * Turns the bytes of a whole MP4 file into a flat list of samples with their place, size and time.
 * Boxes are handled as views into the caller's bytes, narrowed step by step from the movie to the
 * first video track and its tables, and the codec settings and samples are copied out, so the
 * result outlives the file's bytes. Sizes must be filled in before places, because a sample's
 * offset is the sum of the sizes before it in its chunk. Counts and box sizes are checked against
 * the bytes left before they are relied on, which is why many later reads are dereferenced without
 * a test.
 */
#include "platform/video/Mp4VideoTrack.h"

#include <initializer_list>
#include <string_view>

namespace platform {
namespace {

using Bytes = std::span<const std::uint8_t>;

// Big-endian reads that fail instead of running past the end.
class Reader {
public:
    explicit Reader(Bytes bytes) : bytes_(bytes) {}

    // `offset_` never passes the end, so the subtraction cannot wrap; adding `count` to `offset_`
    // instead could overflow for a huge count.
    bool Has(std::size_t count) const { return bytes_.size() - offset_ >= count; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }
    bool Skip(std::size_t count) {
        if (!Has(count)) {
            return false;
        }
        offset_ += count;
        return true;
    }
    // Takes `count` up to 8, what the result can hold. A read that fails leaves the position where
    // it was.
    std::optional<std::uint64_t> Read(int count) {
        if (!Has(static_cast<std::size_t>(count))) {
            return std::nullopt;
        }
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = (value << 8) | bytes_[offset_++];
        }
        return value;
    }
    // The part is a view into the same bytes, not a copy, and is valid as long as they are.
    std::optional<Bytes> Take(std::size_t count) {
        if (!Has(count)) {
            return std::nullopt;
        }
        const Bytes part = bytes_.subspan(offset_, count);
        offset_ += count;
        return part;
    }

private:
    Bytes bytes_;
    std::size_t offset_ = 0;
};

// The body of the first box of `type` directly inside `parent`.
std::optional<Bytes> Child(Bytes parent, std::string_view type) {
    Reader reader(parent);
    while (reader.Has(8)) {
        std::uint64_t size = *reader.Read(4);
        const std::optional<Bytes> name = reader.Take(4);
        std::uint64_t header = 8;
        if (size == 1) {
            const std::optional<std::uint64_t> large = reader.Read(8);
            if (!large) {
                return std::nullopt;
            }
            size = *large;
            header = 16;
        } else if (size == 0) {
            // The 8 header bytes are already consumed, so what remains is exactly the body.
            size = header + reader.Remaining();
        }
        // The first test must come first: it keeps `size - header` from wrapping. Together they
        // guarantee that the Take below succeeds.
        if (size < header || size - header > reader.Remaining()) {
            return std::nullopt;
        }
        const Bytes body = *reader.Take(static_cast<std::size_t>(size - header));
        if (std::string_view(reinterpret_cast<const char*>(name->data()), 4) == type) {
            return body;
        }
    }
    return std::nullopt;
}

// Once a box on the path is missing, the result stays empty through the remaining steps, so
// callers test only the end.
std::optional<Bytes> Descend(Bytes parent, std::initializer_list<std::string_view> path) {
    std::optional<Bytes> box = parent;
    for (std::string_view type : path) {
        box = box ? Child(*box, type) : std::nullopt;
    }
    return box;
}

// The time scale and duration of a movie or media header ("mvhd", "mdhd").
struct Timing {
    std::uint32_t scale = 0;
    std::uint64_t duration = 0;
};

std::optional<Timing> ReadTiming(Bytes header) {
    Reader reader(header);
    const std::optional<std::uint64_t> version = reader.Read(1);
    if (!version) {
        return std::nullopt;
    }
    const int timeBytes = *version == 1 ? 8 : 4;
    // Passes the 3 bytes of flags and the creation and modification times: 11 bytes in version 0,
    // 19 in version 1.
    if (!reader.Skip(3 + 2 * static_cast<std::size_t>(timeBytes))) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> scale = reader.Read(4);
    const std::optional<std::uint64_t> duration = reader.Read(timeBytes);
    if (!scale || !duration) {
        return std::nullopt;
    }
    return Timing{static_cast<std::uint32_t>(*scale), *duration};
}

// The handler's four letters come after 4 bytes of version and flags and 4 pre-defined ones, hence
// offset 8 and at least 12 bytes.
bool IsVideo(Bytes track) {
    const std::optional<Bytes> handler = Descend(track, {"mdia", "hdlr"});
    return handler && handler->size() >= 12 &&
           std::string_view(reinterpret_cast<const char*>(handler->data()) + 8, 4) == "vide";
}

// An MPEG-4 descriptor's length: up to four bytes of seven bits each.
std::optional<std::size_t> DescriptorLength(Reader& reader) {
    std::size_t length = 0;
    for (int i = 0; i < 4; ++i) {
        const std::optional<std::uint64_t> byte = reader.Read(1);
        if (!byte) {
            return std::nullopt;
        }
        // The high bit says that another byte follows. The bytes 0x81 0x05 give (1 << 7) | 5 =
        // 133.
        length = (length << 7) | (*byte & 0x7f);
        if ((*byte & 0x80) == 0) {
            return length;
        }
    }
    // A fourth byte that still announces another is refused.
    return std::nullopt;
}

// The descriptor of `tag` next in `reader`: its body.
std::optional<Bytes> Descriptor(Reader& reader, std::uint64_t tag) {
    const std::optional<std::uint64_t> found = reader.Read(1);
    const std::optional<std::size_t> length = found ? DescriptorLength(reader) : std::nullopt;
    if (!length || *found != tag) {
        return std::nullopt;
    }
    return reader.Take(*length);
}

// The decoder's configuration of an "esds" box: the elementary stream's decoder-specific information.
std::vector<std::uint8_t> ElementaryStreamConfig(Bytes esds) {
    Reader reader(esds);
    // The descriptors nest: tag 3 is the elementary stream, tag 4 in it the decoder's
    // configuration, and tag 5 in that the specific information wanted here. The 4 bytes skipped
    // are the box's version and flags.
    const std::optional<Bytes> stream = reader.Skip(4) ? Descriptor(reader, 3) : std::nullopt;
    if (!stream) {
        return {};
    }
    Reader inStream(*stream);
    // After the stream's 2-byte id, the flags' top three bits tell which optional fields precede
    // the next descriptor; they must be passed in this order to land on its tag.
    const std::optional<std::uint64_t> flags = inStream.Skip(2) ? inStream.Read(1) : std::nullopt;
    if (!flags) {
        return {};
    }
    if ((*flags & 0x80) != 0 && !inStream.Skip(2)) {  // the stream it depends on
        return {};
    }
    if ((*flags & 0x40) != 0) {  // a URL
        const std::optional<std::uint64_t> url = inStream.Read(1);
        if (!url || !inStream.Skip(static_cast<std::size_t>(*url))) {
            return {};
        }
    }
    if ((*flags & 0x20) != 0 && !inStream.Skip(2)) {  // the clock reference stream
        return {};
    }
    const std::optional<Bytes> config = Descriptor(inStream, 4);
    if (!config) {
        return {};
    }
    Reader inConfig(*config);
    // The 13 bytes are fixed fields: object type (1), stream type (1), buffer size (3), and the
    // maximum and average bit rates (4 each).
    const std::optional<Bytes> specific = inConfig.Skip(13) ? Descriptor(inConfig, 5) : std::nullopt;
    return specific ? std::vector<std::uint8_t>(specific->begin(), specific->end())
                    : std::vector<std::uint8_t>{};
}

// Reads the first entry of the "stsd" table alone; the 8 bytes skipped are its version, flags and
// entry count. A missing or unreadable configuration is no failure here: `decoderConfig` just
// stays empty.
bool ReadSampleEntry(Bytes table, Mp4VideoTrack& track) {
    Reader reader(table);
    const std::optional<std::uint64_t> size = reader.Skip(8) ? reader.Read(4) : std::nullopt;
    const std::optional<Bytes> type = reader.Take(4);
    // After the type: reserved bytes and the data reference (8), pre-defined and reserved (16), the size.
    if (!size || !type || *size < 8 + 78 || *size - 8 > reader.Remaining() || !reader.Skip(24)) {
        // Past this check the 78 fixed bytes are known to be there, 24 of them already skipped, so
        // the reads below need no tests. It also keeps `*size - 8 - 78` from wrapping.
        return false;
    }
    track.codec.assign(reinterpret_cast<const char*>(type->data()), 4);
    track.width = static_cast<int>(*reader.Read(2));
    track.height = static_cast<int>(*reader.Read(2));
    // 28 of the 78 bytes are behind: the 24 skipped and 4 of width and height. The child boxes
    // start after the other 50.
    reader.Skip(78 - 28);  // resolutions, frame count, compressor name, depth
    const Bytes children = *reader.Take(static_cast<std::size_t>(*size - 8 - 78));
    if (const std::optional<Bytes> esds = Child(children, "esds")) {
        track.decoderConfig = ElementaryStreamConfig(*esds);
    } else {
        // These boxes are handed over whole, while "esds" wraps its configuration in descriptors
        // that have to be peeled off.
        for (std::string_view config : {"avcC", "hvcC", "av1C", "vpcC"}) {
            if (const std::optional<Bytes> body = Child(children, config)) {
                track.decoderConfig.assign(body->begin(), body->end());
                break;
            }
        }
    }
    return true;
}

// A full box's entry count, and a reader at its first entry when the entries of `entryBytes` each fit.
std::optional<std::pair<std::uint64_t, Reader>> Entries(Bytes table, std::size_t headerBytes,
                                                        std::size_t entryBytes) {
    // `headerBytes` includes the count itself: with 8, the version and flags are skipped and the
    // next 4 bytes are the count.
    Reader reader(table);
    if (!reader.Skip(headerBytes - 4)) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> count = reader.Read(4);
    // Dividing avoids the overflow that `*count * entryBytes` could meet. This check is what lets
    // callers dereference each field of an entry untested.
    if (!count || *count > reader.Remaining() / entryBytes) {
        return std::nullopt;
    }
    return std::pair{*count, reader};
}

// Sizes ("stsz"), times ("stts", "ctts") and places ("stsc", "stco" or "co64") of every sample.
const char* ReadSamples(Bytes tables, std::size_t fileSize, Mp4VideoTrack& track) {
    const std::optional<Bytes> sizes = Child(tables, "stsz");
    // A missing table becomes an empty reader, whose reads fail, so absent and broken tables end
    // in the same error below.
    Reader sizeReader(sizes.value_or(Bytes{}));
    const std::optional<std::uint64_t> fixedSize = sizeReader.Skip(4) ? sizeReader.Read(4) : std::nullopt;
    const std::optional<std::uint64_t> count = sizeReader.Read(4);
    // Every sample takes a byte of the file at least, which bounds a count no table holds.
    if (!fixedSize || !count || *count > fileSize ||
        (*fixedSize == 0 && *count > sizeReader.Remaining() / 4)) {
        return "its sample sizes are missing or broken";
    }
    track.samples.resize(static_cast<std::size_t>(*count));
    for (Mp4VideoTrack::Sample& sample : track.samples) {
        // A non-zero fixed size holds for every sample and no list follows; otherwise there is one
        // 4-byte size per sample, already checked to fit.
        sample.size = static_cast<std::uint32_t>(*fixedSize != 0 ? *fixedSize : *sizeReader.Read(4));
    }

    auto times = Entries(Child(tables, "stts").value_or(Bytes{}), 8, 8);
    if (!times) {
        return "its sample times are missing or broken";
    }
    std::size_t next = 0;
    // Sums the durations in decoding order. A run of 3 samples with a delta of 512 starts them at
    // 0, 512 and 1024 and leaves the clock at 1536 for the next run.
    std::int64_t clock = 0;
    for (std::uint64_t run = 0; run < times->first; ++run) {
        const std::uint64_t samples = *times->second.Read(4);
        const auto delta = static_cast<std::int64_t>(*times->second.Read(4));
        // A run may claim more samples than exist; the bound on `next` stops it at the last one.
        for (std::uint64_t i = 0; i < samples && next < track.samples.size(); ++i, ++next) {
            track.samples[next].start = clock;
            track.samples[next].duration = delta;
            clock += delta;
        }
    }
    if (next < track.samples.size()) {
        return "its sample times do not cover every sample";
    }
    // This table is optional: without it pictures are shown in decoding order. With it, `start`
    // moves from decoding time to presentation time, and samples its runs do not reach keep the
    // unshifted time.
    if (const std::optional<Bytes> shifts = Child(tables, "ctts")) {
        auto offsets = Entries(*shifts, 8, 8);
        if (!offsets) {
            return "its sample time offsets are broken";
        }
        next = 0;
        for (std::uint64_t run = 0; run < offsets->first; ++run) {
            const std::uint64_t samples = *offsets->second.Read(4);
            // The offset is read as signed, so a picture can move earlier: 0xFFFFFE00 becomes -512
            // rather than a huge delay.
            const auto shift =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(*offsets->second.Read(4)));
            for (std::uint64_t i = 0; i < samples && next < track.samples.size(); ++i, ++next) {
                track.samples[next].start += shift;
            }
        }
    }

    const std::optional<Bytes> narrow = Child(tables, "stco");
    // The 64-bit table is looked for only when the 32-bit one is absent; `offsetBytes` has to
    // match the choice.
    const std::optional<Bytes> wide = narrow ? std::nullopt : Child(tables, "co64");
    const int offsetBytes = narrow ? 4 : 8;
    auto chunks =
        Entries(narrow ? *narrow : wide.value_or(Bytes{}), 8, static_cast<std::size_t>(offsetBytes));
    auto runs = Entries(Child(tables, "stsc").value_or(Bytes{}), 8, 12);
    if (!chunks || !runs) {
        return "its sample places are missing or broken";
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> perChunk;  // first chunk (from 1), samples in each
    for (std::uint64_t run = 0; run < runs->first; ++run) {
        const std::uint64_t first = *runs->second.Read(4);
        const std::uint64_t samples = *runs->second.Read(4);
        // The third field, the index of the sample description, is not used, but must be passed to
        // reach the next run.
        runs->second.Skip(4);
        perChunk.emplace_back(first, samples);
    }
    next = 0;
    std::size_t run = 0;
    for (std::uint64_t chunk = 1; chunk <= chunks->first && next < track.samples.size(); ++chunk) {
        // A run holds until the first chunk of the next one. With runs (1, 3) and (3, 2), chunks 1
        // and 2 have 3 samples each and chunk 3 onward has 2.
        while (run + 1 < perChunk.size() && perChunk[run + 1].first <= chunk) {
            ++run;
        }
        // Read even for a chunk that gets no samples, so that the table stays in step with
        // `chunk`.
        std::uint64_t offset = *chunks->second.Read(offsetBytes);
        const std::uint64_t samples =
            run < perChunk.size() && perChunk[run].first <= chunk ? perChunk[run].second : 0;
        // Samples lie back to back in a chunk: sizes 100 and 50 in a chunk at 4000 put them at
        // 4000 and 4100, and a third would be at 4150.
        for (std::uint64_t i = 0; i < samples && next < track.samples.size(); ++i, ++next) {
            track.samples[next].offset = offset;
            offset += track.samples[next].size;
        }
    }
    if (next < track.samples.size()) {
        return "its sample places do not cover every sample";
    }
    // Null means success; the other returns are string literals that the caller copies into its
    // error.
    return nullptr;
}

}  // namespace

std::optional<Mp4VideoTrack> Mp4VideoTrack::Read(std::span<const std::uint8_t> file, std::string& error) {
    const std::optional<Bytes> movie = Child(file, "moov");
    if (!movie) {
        error = "it is not an MP4 file (no movie box)";
        return std::nullopt;
    }
    std::optional<Bytes> video;
    for (Bytes rest = *movie; !video;) {
        const std::optional<Bytes> track = Child(rest, "trak");
        if (!track) {
            break;
        }
        if (IsVideo(*track)) {
            video = track;
        }
        // Child finds just the first match, so the search resumes right behind this track's body.
        // All these views share the file's bytes, which makes the pointer difference valid.
        rest = rest.subspan(static_cast<std::size_t>(track->data() + track->size() - rest.data()));
    }
    if (!video) {
        error = "it has no video stream";
        return std::nullopt;
    }
    Mp4VideoTrack track;
    const std::optional<Bytes> mediaHeader = Descend(*video, {"mdia", "mdhd"});
    const std::optional<Timing> media = mediaHeader ? ReadTiming(*mediaHeader) : std::nullopt;
    // A scale of 0 would make the ticks meaningless and the division below invalid.
    if (!media || media->scale == 0) {
        error = "its video track has no time scale";
        return std::nullopt;
    }
    track.timeScale = media->scale;
    const std::optional<Bytes> movieHeader = Child(*movie, "mvhd");
    const std::optional<Timing> whole = movieHeader ? ReadTiming(*movieHeader) : std::nullopt;
    // The two durations are in different ticks, so each is divided by its own header's scale. When
    // neither is usable, the length stays 0 and reading goes on.
    if (media->duration > 0) {
        track.length = static_cast<double>(media->duration) / media->scale;
    } else if (whole && whole->scale > 0) {
        track.length = static_cast<double>(whole->duration) / whole->scale;
    }
    const std::optional<Bytes> tables = Descend(*video, {"mdia", "minf", "stbl"});
    const std::optional<Bytes> entries = tables ? Child(*tables, "stsd") : std::nullopt;
    if (!entries || !ReadSampleEntry(*entries, track)) {
        error = "its video track does not say how it is coded";
        return std::nullopt;
    }
    // The file's size goes along as the upper limit for the sample count, checked before the list
    // is allocated.
    if (const char* broken = ReadSamples(*tables, file.size(), track)) {
        error = broken;
        return std::nullopt;
    }
    return track;
}

}  // namespace platform
