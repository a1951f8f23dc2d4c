// Reads the pictures of a video file in presentation order; the FFmpeg one lives in the video module.
#pragma once

#include <string>

#include "platform/video/VideoFrame.h"

namespace platform {

// Keeps at most two pictures: the one taken to show and the one decoded ahead of it. Times are seconds from
// the stream's first picture. Opened through VideoModule, and destroyed before it.
class VideoDecoder {
public:
    virtual ~VideoDecoder() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The length the file's header gives, in seconds; 0 when it gives none.
    virtual double Length() const = 0;

    // True while a picture is decoded ahead; false once the stream ended (or broke off: see Error()).
    virtual bool HasAhead() const = 0;
    virtual double AheadStart() const = 0;
    // Where the picture ahead stops showing: its own duration, else one frame at the stream's rate, else the
    // rest of the header's length.
    virtual double AheadEnd() const = 0;
    // Takes the picture ahead as the one to show and decodes the next one ahead.
    virtual void TakeAhead() = 0;
    // Converts the taken picture to RGBA into `frame` (size and pixels; the serial is left alone). False
    // when no picture was taken yet.
    virtual bool ConvertTaken(VideoFrame& frame) = 0;
    // Why the stream broke off before its end; empty while it is fine or when it ended cleanly.
    virtual const std::string& Error() const = 0;
};

}  // namespace platform
